#!/usr/bin/env bash
# The page's game work per frame against the native game's (bench/page_ratio.mjs), with
# playwright-core installed into WORK_DIR as the browser test pins it (tools/web/browser_setup.sh).
#   page_ratio.sh PAGE_DIR AUTOPLAY_BENCH WORK_DIR
set -euo pipefail
page="${1:?page folder (build/web)}" bench="${2:?autoplay_bench of a release build}" work="${3:?work folder}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/tools/web/browser_setup.sh"
browser_setup "$work"
cp "$here/bench/page_ratio.mjs" "$here/tools/web/page_server.mjs" "$work/"
exec node "$work/page_ratio.mjs" --page "$page" --bench "$bench" --browser "$browser"
