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
browser="$(command -v chromium || true)"
[ -n "$browser" ] || { echo "no chromium on PATH (apt-get install chromium)" >&2; exit 1; }

# playwright-core from npm, as the lock file pins it, installed again only when the lock changes.
mkdir -p "$work"
lock="$here/tests/web/package-lock.json"
stamp="$work/node_modules/.halvion-lock"
if [ ! -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
  cp "$here/tests/web/package.json" "$lock" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$lock" "$stamp"
fi
cp "$here/tests/web/browser_test.mjs" "$work/"
exec node "$work/browser_test.mjs" --page "$page" --game "$game" --browser "$browser" --work "$work"
