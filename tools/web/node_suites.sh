#!/usr/bin/env bash
# The test suites built for the web (build/web-tests), each run whole under node: the same code
# as natively, compiled by emscripten, on the same fixtures.
#   node_suites.sh SUITES_BUILD_DIR
# Exit 77 (skipped) only when no folder is named; a named folder without suites fails.
set -euo pipefail
dir="${1:-}"
if [ -z "$dir" ]; then
  echo "skipped: the web suites are not configured (HALVION_WEB_SUITES_DIR is empty; tools/halvion.sh test sets it)"
  exit 77
fi
shopt -s nullglob
suites=("$dir"/tests/*_tests.js)
[ ${#suites[@]} -gt 0 ] || { echo "no suites in $dir/tests (tools/halvion.sh test builds them)" >&2; exit 1; }
# A real window is the page's to show (the browser test checks the canvas).
filter="-WindowedRenderer.*"
status=0
shim="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/node_shim.cjs"
for suite in "${suites[@]}"; do
  echo "== $(basename "$suite" .js) under node"
  # Node's own fetch cannot read the .wasm beside the script; emscripten's loader can.
  node --no-experimental-fetch --require "$shim" "$suite" --gtest_filter="$filter" --gtest_brief=1 || status=1
done
exit $status
