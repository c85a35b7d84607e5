#!/usr/bin/env bash
# Builds the libraries the browser build links, from the release's own source packages, with
# emscripten: SDL2, FreeType, SDL2_image, SDL2_ttf, SDL2_mixer and Box2D, each a static library in one
# prefix. Only what the game uses is built: no shared libraries, tests, samples or tools, and none of
# the image and sound formats that need further libraries.
#
# Everything lands in a cache outside the build folder, $TAILRUN_WEB_CACHE (default
# ~/.cache/tailrun-web): src/ the unpacked sources, build/ the build trees, prefix/ the result. A
# library whose version and recipe are unchanged is not built again, so a second run does nothing.
#
#   bash tools/web/build-deps.sh            prints the prefix when it is done
#   JOBS=2 bash tools/web/build-deps.sh     compile jobs per library (default: the cores)
#   bash tools/web/build-deps.sh --write-sdl2-seed
#       builds SDL2 again with all of its configure checks and writes their results to
#       tools/web/sdl2-checks.cmake, which later builds read instead of running the checks again
#
# SDL2's configure step runs some three hundred checks one after the other, each a compiler run: the
# seed file holds their results for this emscripten, so that a cold build takes two minutes instead of
# seven on two cores. It is used only with the emscripten it was made with.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
write_seed=0
[ "${1:-}" = "--write-sdl2-seed" ] && write_seed=1
seed=$here/sdl2-checks.cmake

cache=${TAILRUN_WEB_CACHE:-$HOME/.cache/tailrun-web}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
prefix=$cache/prefix
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}   # emscripten's tools find acorn there

# The versions of the release's main suite (the security suite's sources are not always reachable).
declare -A version=(
  [libsdl2]=2.26.5+dfsg-1
  [freetype]=2.12.1+dfsg-5+deb12u4
  [libsdl2-image]=2.6.3+dfsg-1
  [libsdl2-ttf]=2.20.1+dfsg-2
  [libsdl2-mixer]=2.6.2+dfsg-2
  [box2d]=2.4.1-3
)

for tool in emcmake emcc ninja apt-get dpkg-source; do
  command -v "$tool" >/dev/null || { echo "build-deps: $tool is missing: run tools/web/install-deps.sh" >&2; exit 1; }
done
mkdir -p "$cache/src" "$cache/build" "$prefix" "$cache/log"
emcc_version=$(emcc --version 2>/dev/null | sed -n 1p)

# The compile flags of every library: the game's exceptions model, and size-minded optimisation.
cflags="-O2 -fwasm-exceptions"

# The CMake options of each library, part of its recipe.
declare -A options=(
  [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=ON
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_LOCALE=ON -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF
    -DSDL_POWER=OFF -DSDL_FILESYSTEM=ON -DSDL_LOADSO=OFF -DSDL_CPUINFO=ON -DSDL_ATOMIC=ON"
  [freetype]="-DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  [libsdl2-image]="-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON
    -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  [libsdl2-ttf]="-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF"
  [libsdl2-mixer]="-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF"
  [box2d]="-DBUILD_SHARED_LIBS=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"
)

# Fetches and unpacks a source package (with the release's patches applied) once; prints its folder.
unpack() {
  local pkg=$1 ver=${version[$1]}
  local upstream=${ver#*:}
  upstream=${upstream%-*}
  local dir=$cache/src/$pkg-$upstream
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$cache/src/fetch-$pkg"
    mkdir -p "$cache/src/fetch-$pkg"
    (cd "$cache/src/fetch-$pkg" && apt-get source -qq --download-only "$pkg=$ver" >"$cache/log/$pkg-fetch.log" 2>&1) || {
      echo "build-deps: cannot fetch the source of $pkg $ver: tools/web/install-deps.sh adds the deb-src line;" \
        "'apt-cache showsrc $pkg' lists the versions offered, should the release have moved on" >&2
      cat "$cache/log/$pkg-fetch.log" >&2
      exit 1
    }
    (cd "$cache/src/fetch-$pkg" && dpkg-source -q -x --no-check ./*.dsc "$dir") >"$cache/log/$pkg-unpack.log" 2>&1
    rm -rf "$cache/src/fetch-$pkg" "$cache/src/${pkg}_"*
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Builds one library into the prefix unless the stamp says the same recipe was built already.
build() {
  local pkg=$1
  local recipe="$pkg ${version[$pkg]} $cflags $(echo ${options[$pkg]}) $emcc_version"
  local stamp=$prefix/.built-$pkg
  local seeding=()
  if [ "$pkg" = libsdl2 ]; then
    if [ $write_seed = 1 ]; then
      rm -f "$stamp"
    elif [ -f "$seed" ] && [ "$(sed -n 1p "$seed")" = "# $emcc_version" ]; then
      seeding=(-C "$seed")
    fi
  fi
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then return 0; fi
  local src
  src=$(unpack "$pkg")
  local tree=$cache/build/$pkg
  rm -rf "$tree"
  local start=$SECONDS
  # shellcheck disable=SC2086
  if ! { emcmake cmake "${seeding[@]}" -S "$src" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$cflags -DNDEBUG" \
           -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
           -DSDL2_DIR="$prefix/lib/cmake/SDL2" ${options[$pkg]} &&
         cmake --build "$tree" -j "$jobs" && cmake --install "$tree"; } >"$cache/log/$pkg.log" 2>&1; then
    echo "build-deps: building $pkg failed; the end of $cache/log/$pkg.log:" >&2
    tail -40 "$cache/log/$pkg.log" >&2
    exit 1
  fi
  echo "$recipe" >"$stamp"
  echo "build-deps: $pkg ${version[$pkg]} built in $((SECONDS - start)) s" >&2
  if [ "$pkg" = libsdl2 ] && [ $write_seed = 1 ]; then write_sdl2_seed "$tree/CMakeCache.txt"; fi
}

# The results of SDL2's configure checks (HAVE_..., the compiler's flags tested), from a build tree's
# cache; nothing that names a path of this machine.
write_sdl2_seed() {
  {
    echo "# $emcc_version"
    echo "# The results of SDL2's configure checks with this emscripten, written by build-deps.sh --write-sdl2-seed."
    grep -E '^[A-Za-z0-9_]+:INTERNAL=' "$1" | grep -vE '^(CMAKE_|FIND_PACKAGE_|_)|-ADVANCED:' |
      grep -vE '=.*/|^SDL_' | sort | sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$seed"
  echo "build-deps: wrote $seed" >&2
}

# SDL2, FreeType and Box2D need nothing of each other: their configure steps, which run one check at a
# time, overlap. The SDL2 add-ons follow once SDL2 (and, for the fonts, FreeType) is there.
build libsdl2 & sdl=$!
build freetype & ft=$!
build box2d & b2=$!
wait $sdl
build libsdl2-image & img=$!
build libsdl2-mixer & mix=$!
wait $ft
build libsdl2-ttf
wait $img
wait $mix
wait $b2
echo "$prefix"
