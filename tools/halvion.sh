#!/usr/bin/env bash
# Set-up, build and run on Debian or Ubuntu.
#   tools/halvion.sh play [game options]   install what is missing, build a release, start the game
#   tools/halvion.sh test                  install what is missing, build with sanitizers (benchmarks built, not run), run every test
#   tools/halvion.sh bench                 install what is missing, build a release, run the benchmarks
#   tools/halvion.sh web-build             build the game for browsers into build/web/
#   tools/halvion.sh web [PORT]            the same, then serve it on 127.0.0.1 (default port 8080)
#   tools/halvion.sh fuzz [SECONDS]        build the fuzz targets with clang, run each for SECONDS (default 60)
#   tools/halvion.sh balance [SEEDS]       build a release, self-play every stage with every aircraft over SEEDS
#                                          seeds (default 10), write build/balance/balance.md and balance.png
# The test command builds the page too and runs the browser test on it, and runs each fuzz
# target for a short fixed time.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-play}"
shift || true

packages=(cmake make g++ pkg-config clang-format ccache
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev zlib1g-dev
  libbox2d-dev nlohmann-json3-dev libhowardhinnant-date-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipaexfont-gothic fonts-motoya-l-cedar)

# What the page's build and its browser test need on top.
web_packages=(emscripten chromium dpkg-dev python3 fonttools)
# The benchmarks' plot of the battle frame (bench/plot_battle_frame.py).
[ "$mode" = bench ] && packages+=(python3-matplotlib)
# The balance sweep's heat map (tools/balance.py), also drawn by the suite's check of its table.
case "$mode" in
  balance | test) packages+=(python3 python3-matplotlib) ;;
esac
case "$mode" in
  test | fuzz) packages+=(clang) ;;
esac
case "$mode" in
  test | web | web-build)
    packages+=("${web_packages[@]}")
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
esac

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Build jobs: every core unless HALVION_JOBS says otherwise.
jobs="${HALVION_JOBS:-$(nproc 2>/dev/null || echo 2)}"

build() {  # build <folder> <cmake options...>
  local dir="$1"
  shift
  cmake -S "$root" -B "$root/$dir" "$@" >/dev/null
  cmake --build "$root/$dir" -j "$jobs"
}

# apt-get source needs deb-src lines: the system's own archive entries, as deb-src, once.
ensure_sources() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && return 0
  local sudo="" lines=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list.d/ubuntu.sources; do
    [ -f "$f" ] && lines+="$(sed 's/^Types:.*/Types: deb-src/' "$f")"$'\n\n'
  done
  if [ -n "$lines" ]; then
    printf '%s' "$lines" | $sudo tee /etc/apt/sources.list.d/halvion-deb-src.sources >/dev/null
  elif grep -q '^deb ' /etc/apt/sources.list 2>/dev/null; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/halvion-deb-src.list >/dev/null
  else
    echo "no archive entries to copy as deb-src lines; add them for apt-get source" >&2
    return 1
  fi
  echo "added deb-src lines for apt-get source"
  $sudo apt-get update -qq
}

# The page: the libraries from Debian's sources (once per version), then the game.
web_jobs=$jobs
web_build() {
  ensure_sources
  local start=$SECONDS
  local deps="${HALVION_WEB_DEPS_DIR:-$root/build/web-deps}"
  bash "$root/tools/web/build_deps.sh" "$deps" "$web_jobs"
  # Debian's emscripten runs its JavaScript tools with Debian's node modules.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  emcmake cmake -S "$root" -B "$root/build/web-cmake" -DCMAKE_BUILD_TYPE=Release -DHALVION_TESTS=OFF \
    -DHALVION_WEB_DEPS="$deps/prefix" -DHALVION_WEB_OUT="$root/build/web" >/dev/null
  cmake --build "$root/build/web-cmake" -j "$web_jobs"
  echo "web build: $root/build/web/halvion.html ($((SECONDS - start)) s)"
}

# The test suites compiled for the web, run under node by the native build's tests.
web_suites_build() {
  local deps="${HALVION_WEB_DEPS_DIR:-$root/build/web-deps}" start=$SECONDS
  emcmake cmake -S "$root" -B "$root/build/web-tests" -DCMAKE_BUILD_TYPE=Release -DHALVION_TESTS=ON \
    -DHALVION_WEB_DEPS="$deps/prefix" -DHALVION_WEB_OUT="$root/build/web-tests/page" >/dev/null
  cmake --build "$root/build/web-tests" -j "$web_jobs" --target halvion_web_suites
  echo "web suites build: $root/build/web-tests/tests ($((SECONDS - start)) s)"
}

# The libFuzzer targets (tests/fuzz), in a clang build of their own.
fuzz_build() {
  build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DHALVION_FUZZ=ON -DHALVION_TESTS=OFF -DHALVION_BENCH=OFF
}
# Runs every target for $1 seconds on a copy of its seed corpus; a finding stops with its input
# kept in build/fuzz/findings/.
fuzz_run() {
  local seconds="$1" status=0 total=0
  mkdir -p "$root/build/fuzz/findings"
  for t in design_code record prefs input_script template scene; do
    local work="$root/build/fuzz/corpus/$t"
    mkdir -p "$work"
    cp -n "$root/tests/fuzz/corpus/$t/"* "$work/" 2>/dev/null || true
    local log="$root/build/fuzz/findings/$t.log"
    if ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" "$root/build/fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" \
      -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$root/build/fuzz/findings/$t-" -print_final_stats=1 \
      "$work" >"$log" 2>&1; then
      local runs
      runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
      total=$((total + ${runs:-0}))
      echo "fuzz $t: ${runs:-0} runs, nothing found"
    else
      echo "fuzz $t: FOUND a fault, see $log and build/fuzz/findings/$t-*" >&2
      status=1
    fi
  done
  echo "fuzz: $total runs in all"
  return $status
}

install_missing
case "$mode" in
  play)
    build build/release -DCMAKE_BUILD_TYPE=Release -DHALVION_TESTS=OFF
    exec "$root/build/release/halvion" "$@"
    ;;
  test)
    web_build
    web_suites_build
    build build/asan -DCMAKE_BUILD_TYPE=Debug -DHALVION_SANITIZE=ON -DHALVION_TESTS=ON -DHALVION_BENCH=ON \
      -DHALVION_WEB_DIR="$root/build/web" -DHALVION_WEB_SUITES_DIR="$root/build/web-tests"
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" "$@"
    fuzz_build
    fuzz_run "${HALVION_FUZZ_SECONDS:-15}"
    ;;
  fuzz)
    fuzz_build
    fuzz_run "${1:-60}"
    ;;
  bench)
    build build/bench -DCMAKE_BUILD_TYPE=Release -DHALVION_TESTS=OFF -DHALVION_BENCH=ON
    for b in "$root"/build/bench/bench/*_bench; do
      [ -x "$b" ] && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$b" "$@"
    done
    ;;
  balance)
    build build/release -DCMAKE_BUILD_TYPE=Release -DHALVION_TESTS=OFF -DHALVION_BENCH=ON
    /usr/bin/python3 "$root/tools/balance.py" run --game "$root/build/release/halvion" --content "$root/content" \
      --seeds "${1:-10}" --jobs "$jobs" --out "$root/build/balance"
    ;;
  web-build)
    web_build
    ;;
  web)
    web_build
    port="${1:-8080}"
    echo "HALVION in a browser: http://127.0.0.1:$port/halvion.html (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
    ;;
  *)
    echo "usage: $0 play|test|bench|balance|web-build|web|fuzz [arguments]" >&2
    exit 2
    ;;
esac
