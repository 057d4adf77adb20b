#!/usr/bin/env bash
# The browser test: the page in headless Chromium against the native game.
#   browser_test.sh PAGE_DIR NATIVE_GAME WORK_DIR
# Exit 77 (skipped) only when no page is named; a named page that is missing fails.
set -euo pipefail
page="${1:-}" game="${2:?native game}" work="${3:?work folder}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ -z "$page" ]; then
  echo "skipped: the web build is not configured (HALVION_WEB_DIR is empty; tools/halvion.sh test sets it)"
  exit 77
fi
for f in halvion.html halvion.js halvion.wasm halvion.data content/scenes; do
  [ -e "$page/$f" ] || { echo "the page in $page is incomplete: no $f (tools/halvion.sh web-build)" >&2; exit 1; }
done
source "$here/tools/web/browser_setup.sh"
browser_setup "$work"
cp "$here/tests/web/browser_test.mjs" "$work/"
exec node "$work/browser_test.mjs" --page "$page" --game "$game" --browser "$browser" --work "$work"
