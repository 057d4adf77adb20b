#!/usr/bin/env bash
# The page's game work per frame against the native game's (bench/page_ratio.mjs), with
# playwright-core installed into WORK_DIR as the browser test pins it.
#   page_ratio.sh PAGE_DIR AUTOPLAY_BENCH WORK_DIR
set -euo pipefail
page="${1:?page folder (build/web)}" bench="${2:?autoplay_bench of a release build}" work="${3:?work folder}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
browser="$(command -v chromium || true)"
[ -n "$browser" ] || { echo "no chromium on PATH (apt-get install chromium)" >&2; exit 1; }
mkdir -p "$work"
lock="$here/tests/web/package-lock.json"
stamp="$work/node_modules/.halvion-lock"
if [ ! -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
  cp "$here/tests/web/package.json" "$lock" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$lock" "$stamp"
fi
cp "$here/bench/page_ratio.mjs" "$work/"
exec node "$work/page_ratio.mjs" --page "$page" --bench "$bench" --browser "$browser"
