#!/usr/bin/env bash
# Builds the libraries of the WebAssembly build from Debian's source packages with emscripten:
# freetype, SDL2, SDL2_ttf, SDL2_mixer, SDL2_image and Box2D, into one prefix.
#   tools/web/build_deps.sh PREFIX_ROOT [JOBS]
# A library is built once per source version: build/web-deps/stamps/NAME-VERSION marks it done,
# so a later run (or CI on the same machine) only checks the stamps.
set -euo pipefail

deps="${1:?usage: build_deps.sh FOLDER [JOBS]}"
jobs="${2:-4}"
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
prefix="$deps/prefix"
src="$deps/src"
stamps="$deps/stamps"
mkdir -p "$prefix" "$src" "$stamps"

# The source version apt would fetch, e.g. 2.26.5+dfsg-1.
source_version() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1; }

# Unpacks Debian's source of PACKAGE VERSION under src/ and prints its folder.
fetch() {
  local package="$1" version="$2" dir="$src/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$package=$version" >/dev/null 2>"$dir/apt.log") || {
      cat "$dir/apt.log" >&2
      echo "web deps: could not fetch the source of $package $version" >&2
      return 1
    }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Every library is a static CMake build for emscripten, found by the next through the prefix.
cmake_build() {  # cmake_build NAME SOURCE_DIR [cmake options...]
  local name="$1" dir="$2"
  shift 2
  local out="$deps/build/$name"
  rm -rf "$out"
  emcmake cmake -S "$dir" -B "$out" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$deps/$name.configure.log" 2>&1 || {
    tail -40 "$deps/$name.configure.log" >&2
    return 1
  }
  cmake --build "$out" -j "$jobs" >"$deps/$name.build.log" 2>&1 || {
    tail -40 "$deps/$name.build.log" >&2
    return 1
  }
  cmake --install "$out" >"$deps/$name.install.log" 2>&1
}

build_one() {  # build_one DEBIAN_SOURCE_PACKAGE NAME [cmake options...]
  local package="$1" name="$2"
  shift 2
  local version
  version="$(source_version "$package")"
  if [ -z "$version" ]; then
    echo "web deps: no source package $package (are deb-src lines set up?)" >&2
    return 1
  fi
  local stamp="$stamps/$name-$version"
  [ -f "$stamp" ] && return 0
  echo "web deps: building $name $version"
  local start=$SECONDS dir
  dir="$(fetch "$package" "$version")"
  cmake_build "$name" "$dir" "$@"
  rm -f "$stamps/$name-"*
  touch "$stamp"
  echo "web deps: $name built in $((SECONDS - start)) s"
}

build_one freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BROTLI=ON
build_one libsdl2 SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
build_one libsdl2-ttf SDL2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build_one libsdl2-mixer SDL2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build_one libsdl2-image SDL2_image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
build_one box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# A headers-only library: its installed Debian package's include folder copied into the prefix
# (which keeps the host's /usr/include out of the web build's search path), once per version.
copy_headers() {  # copy_headers DEBIAN_PACKAGE NAME INCLUDE_FOLDER
  local package="$1" name="$2" folder="$3"
  local version
  version="$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null || true)"
  if [ -z "$version" ]; then
    echo "web deps: $package is not installed" >&2
    exit 1
  fi
  if [ ! -f "$stamps/$name-$version" ]; then
    rm -rf "$prefix/include/$folder"
    cp -r "/usr/include/$folder" "$prefix/include/$folder"
    rm -f "$stamps/$name-"*
    touch "$stamps/$name-$version"
  fi
}

copy_headers nlohmann-json3-dev nlohmann-json nlohmann
# The date library: the record's date text and wall-clock arithmetic.
copy_headers libhowardhinnant-date-dev date date

# GoogleTest, for the test suites built for the web and run under node.
build_one googletest googletest -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
