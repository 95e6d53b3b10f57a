#!/usr/bin/env bash
# The game in a browser: installs emscripten and chromium from Debian, builds the libraries for wasm once from
# Debian's own sources, builds the game to build-web/ and serves it on 127.0.0.1.
#   tools/web.sh [all | deps | libs | build | serve] [--port N]
# all (the default) runs every step in order and serves at the end; each step runs the ones it needs.
# The libraries are built into ~/.cache/atelier-duo/wasm-<hash> (XDG_CACHE_HOME honoured), the hash taken from
# the Debian source versions and this script's recipe, so a new version or recipe builds a new prefix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
step="${1:-all}"
[[ $# -gt 0 ]] && shift
port=8080
while (( $# > 0 )); do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    *) echo "usage: tools/web.sh [all|deps|libs|build|serve] [--port N]" >&2; exit 2 ;;
  esac
done

cache="${XDG_CACHE_HOME:-$HOME/.cache}/atelier-duo"
jobs="${WEB_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
# Emscripten's JS optimiser needs Debian's node modules (acorn) at -O1 and above.
export NODE_PATH=/usr/share/nodejs

deps() { "$root/tools/deps.sh" --web; }

# Debian source packages through a private deb-src list: /etc/apt is never touched.
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer zlib libpng1.6 freetype sqlite3)
# Bump when a library's build flags below change: the prefix is rebuilt.
RECIPE=3
apt_src() {
  local dir="$cache/debsrc"
  mkdir -p "$dir/sources" "$dir/lists/partial" "$dir/cache/archives/partial"
  cat >"$dir/sources/bookworm-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/sources" \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" -qq "$@"
}

prefix_path() {
  local lists="$cache/debsrc/lists"
  if [[ ! -d "$lists" ]] || [[ -z "$(ls "$lists" 2>/dev/null | grep Sources || true)" ]]; then
    apt_src update >/dev/null
  fi
  local versions
  versions="$(apt_src source --print-uris "${SOURCES[@]}" 2>/dev/null | awk '/\.dsc /{print $2}' | sort)"
  [[ -n "$versions" ]] || { echo "web.sh: no Debian source versions found" >&2; exit 1; }
  echo "$cache/wasm-$(printf '%s\nrecipe %s\n' "$versions" "$RECIPE" | sha256sum | cut -c1-12)"
}

libs() {
  local prefix
  prefix="$(prefix_path)"
  if [[ -f "$prefix/.complete" ]]; then
    echo "$prefix"
    return 0
  fi
  local work="$prefix.work"
  rm -rf "$work" && mkdir -p "$work/src" "$prefix"
  echo "Building the wasm libraries into $prefix (SDL2 takes a few minutes; log: $work/build.log)" >&2
  (
    set -euo pipefail
    cd "$work/src"
    apt_src source "${SOURCES[@]}" >/dev/null 2>&1
    local cflags="-O2"
    local cm=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
              -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$cflags")
    build_cmake() { # name srcdir args...
      local name="$1" src="$2"; shift 2
      local t0=$SECONDS
      emcmake cmake -S "$src" -B "$work/build-$name" "${cm[@]}" "$@" >"$work/$name.log" 2>&1
      cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1
      cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1
      echo "$name: $((SECONDS - t0)) s"
    }
    # SDL2 first: it is the long one (its configure checks), and the others only need it at their turn.
    build_cmake sdl2 "$(ls -d libsdl2-2*/)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
      -DSDL_PTHREADS=OFF
    (
      cd "$(ls -d zlib-*/)"
      t0=$SECONDS
      CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" >"$work/zlib.log" 2>&1
      emmake make -j"$jobs" install >>"$work/zlib.log" 2>&1
      echo "zlib: $((SECONDS - t0)) s"
    )
    build_cmake libpng "$(ls -d libpng1.6-*/)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
    build_cmake freetype "$(ls -d freetype-2*/)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
      -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON
    build_cmake sdl2_image "$(ls -d libsdl2-image-2*/)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
      -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON \
      -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
      -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
      -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
      -DSDL2IMAGE_XV=OFF
    build_cmake sdl2_ttf "$(ls -d libsdl2-ttf-2*/)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
      -DSDL2TTF_SAMPLES=OFF
    build_cmake sdl2_mixer "$(ls -d libsdl2-mixer-2*/)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
      -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF
    (
      # Debian ships SQLite's full tree: make the amalgamation natively (tclsh), then compile it for wasm.
      cd "$(ls -d sqlite3-3*/)"
      t0=$SECONDS
      mkdir -p native && cd native
      ../configure >"$work/sqlite3.log" 2>&1
      make -j"$jobs" sqlite3.c >>"$work/sqlite3.log" 2>&1
      emcc $cflags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
        -c sqlite3.c -o sqlite3.o >>"$work/sqlite3.log" 2>&1
      emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
      cp sqlite3.h sqlite3ext.h "$prefix/include/"
      echo "sqlite3: $((SECONDS - t0)) s"
    )
    # nlohmann-json is header only: Debian's copy, beside the libraries (the host's include folder stays out).
    cp -r /usr/include/nlohmann "$prefix/include/"
    apt_src source --print-uris "${SOURCES[@]}" | awk '/\.dsc /{print $2}' | sort >"$prefix/versions.txt"
  ) >&2 || { echo "web.sh: the library build failed; see the logs in $work" >&2; exit 1; }
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "$prefix"
}

build() {
  local prefix
  prefix="$(libs)"
  cmake --preset web -DATELIER_WASM_PREFIX="$prefix" >/dev/null
  cmake --build --preset web -j"$jobs"
  echo "Built: $root/build-web/atelier-duo.html"
}

serve() {
  echo "Serving build-web/ on http://127.0.0.1:$port/ (Ctrl-C stops it)"
  exec node "$root/tools/web/serve.mjs" "$root/build-web" "$port"
}

case "$step" in
  deps) deps ;;
  libs) deps; libs ;;
  build) deps; build ;;
  serve) serve ;;
  all) deps; build; serve ;;
  *) echo "usage: tools/web.sh [all|deps|libs|build|serve] [--port N]" >&2; exit 2 ;;
esac
