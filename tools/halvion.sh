#!/usr/bin/env bash
# Set-up, build and run on Debian or Ubuntu.
#   tools/halvion.sh play [game options]   install what is missing, build a release, start the game
#   tools/halvion.sh test                  install what is missing, build with sanitizers, run every test
#   tools/halvion.sh bench                 install what is missing, build a release, run the benchmarks
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-play}"
shift || true

packages=(cmake make g++ pkg-config clang-format
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libhowardhinnant-date-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipaexfont-gothic fonts-motoya-l-cedar)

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

jobs="$(nproc 2>/dev/null || echo 2)"

build() {  # build <folder> <cmake options...>
  local dir="$1"
  shift
  cmake -S "$root" -B "$root/$dir" "$@" >/dev/null
  cmake --build "$root/$dir" -j "$jobs"
}

install_missing
case "$mode" in
  play)
    build build/release -DCMAKE_BUILD_TYPE=Release -DHALVION_TESTS=OFF
    exec "$root/build/release/halvion" "$@"
    ;;
  test)
    build build/asan -DCMAKE_BUILD_TYPE=Debug -DHALVION_SANITIZE=ON -DHALVION_TESTS=ON
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" "$@"
    ;;
  bench)
    build build/bench -DCMAKE_BUILD_TYPE=Release -DHALVION_TESTS=OFF -DHALVION_BENCH=ON
    for b in "$root"/build/bench/bench/*_bench; do
      [ -x "$b" ] && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$b" "$@"
    done
    ;;
  *)
    echo "usage: $0 play|test|bench [arguments]" >&2
    exit 2
    ;;
esac
