#!/usr/bin/env bash
# Screenshots of the built page at a few window sizes, to look at by eye (tools/web/page_screens.mjs).
#   page_screens.sh PAGE_DIR OUT_DIR [WORK_DIR] [SIZES, e.g. 800x600,1280x720,390x844]
set -euo pipefail
page="${1:?page folder (build/web)}" out="${2:?folder for the pictures}"
work="${3:-${TMPDIR:-/tmp}/halvion-page-screens}" sizes="${4:-800x600,1280x720,390x844}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$here/tools/web/browser_setup.sh"
browser_setup "$work"
cp "$here/tools/web/page_screens.mjs" "$here/tools/web/page_server.mjs" "$work/"
exec node "$work/page_screens.mjs" --page "$page" --browser "$browser" --out "$(realpath -m "$out")" --sizes "$sizes"
