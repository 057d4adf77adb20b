# Sourced by the scripts that drive the page in headless Chromium: finds Debian's chromium and
# installs playwright-core from npm into a work folder, as tests/web/package-lock.json pins it
# (again only when the lock changes).
#   source tools/web/browser_setup.sh; browser_setup WORK_DIR   # then "$browser" is chromium
browser_setup() {
  local work="${1:?work folder}" root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  browser="$(command -v chromium || true)"
  [ -n "$browser" ] || { echo "no chromium on PATH (apt-get install chromium)" >&2; return 1; }
  mkdir -p "$work"
  local lock="$root/tests/web/package-lock.json" stamp="$work/node_modules/.halvion-lock"
  if [ ! -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
    cp "$root/tests/web/package.json" "$lock" "$work/"
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error) || return 1
    cp "$lock" "$stamp"
  fi
}
