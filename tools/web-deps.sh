# Sourced by tools/build-web: SDL2 and the libraries the game draws and sounds
# with, and libsodium for its hashes, keyed hashes and random bytes, built for the browser from Debian's own source packages (emscripten's
# ports would be downloaded, and nothing but Debian's archive is reached).
# Everything is static and goes into $WEB_PREFIX; a stamp there says it is whole.

WEB_DEPS="${KENO_WEB_DEPS:-$ROOT/build/web-deps}"
WEB_PREFIX="$WEB_DEPS/prefix"
WEB_STAMP="$WEB_PREFIX/.keno-web-deps"
# The source packages, in build order (each needs those before it).
WEB_SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer libsodium)
# Changing how the libraries are built changes this, which rebuilds them.
WEB_DEPS_RECIPE=4
# How many compilers run at once (KENO_JOBS, as in tools/build-web).
WEB_JOBS="${KENO_JOBS:-$(nproc)}"
# Where pkg-config looks for the page's libraries (libsodium's libsodium.pc):
# there only, so that no native library's .pc file is ever read.
WEB_PKG_CONFIG_LIBDIR="$WEB_PREFIX/lib/pkgconfig"

# emscripten's optimiser loads acorn and friends from Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_web_tools() {
  local missing=()
  # The native SDL2 libraries too: title-art makes the title's pictures with
  # Debian's SDL_image, the same source the page's is built from (and the native
  # build it comes from links libsodium, as every build of the game does). libsodium's
  # source comes without its configure script: autoconf, automake and libtool
  # make it.
  for p in emscripten dpkg-dev cmake make librsvg2-bin brotli g++ pkg-config libsdl2-dev \
    libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libsodium-dev autoconf automake libtool; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "build-web: installing ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The machine's sources list only binary packages; the same archives, suites and
# keys serve the sources. Writes keno-src.sources (deb822 lists) or keno-src.list
# (a one-line sources.list) once.
enable_source_packages() {
  local dir=/etc/apt/sources.list.d
  if [ -f "$dir/keno-src.sources" ] || [ -f "$dir/keno-src.list" ]; then return 0; fi
  local tmp
  tmp="$(mktemp)"
  for f in "$dir"/*.sources; do
    [ -f "$f" ] || continue
    # Each stanza with Types: deb and a Debian archive, as a deb-src stanza.
    awk '
      BEGIN { RS = ""; ORS = "\n\n" }
      /Types:[ \t]*deb([ \t\n]|$)/ && /URIs:[^\n]*debian/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print
      }' "$f" >>"$tmp"
  done
  if [ -s "$tmp" ]; then
    as_root install -m 644 "$tmp" "$dir/keno-src.sources"
  elif [ -f /etc/apt/sources.list ] && grep -qE '^deb[[:space:]]' /etc/apt/sources.list; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp"
    as_root install -m 644 "$tmp" "$dir/keno-src.list"
  else
    echo "build-web: no Debian archive found in the apt sources" >&2
    rm -f "$tmp"
    return 1
  fi
  rm -f "$tmp"
}

fetch_web_sources() {
  mkdir -p "$WEB_DEPS/src"
  (cd "$WEB_DEPS/src" && rm -rf ./* && apt-get source -qq "${WEB_SOURCES[@]}" >/dev/null)
}

# The folder apt-get source unpacked a package into.
source_dir() {
  local dir
  dir="$(find "$WEB_DEPS/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)"
  [ -n "$dir" ] || { echo "build-web: no source of $1" >&2; return 1; }
  echo "$dir"
}

# Configures, builds and installs one source package into the prefix.
cmake_web_install() {
  local name="$1"
  shift
  local src
  src="$(source_dir "$name")"
  local build="$WEB_DEPS/build/$name"
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; return 1; }
  cmake --build "$build" -j"$WEB_JOBS" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; return 1; }
}

# libsodium builds with autotools, the way its own browser build does it
# (dist-build/emscripten.sh): static, no threads, no assembly, no stack
# protector, no PIE, -Os. Debian's source has no configure script: autoreconf
# makes one, as Debian's own build does. Its randombytes then asks the
# browser's crypto.getRandomValues for every byte (from sodium_init on).
libsodium_web_install() {
  local src
  src="$(source_dir libsodium)"
  local build="$WEB_DEPS/build/libsodium"
  rm -rf "$build"
  mkdir -p "$build"
  {
    (cd "$src" && autoreconf -fi) &&
      (cd "$build" && emconfigure "$src/configure" --host=wasm32-unknown-emscripten \
        --prefix="$WEB_PREFIX" --disable-shared --enable-static --without-pthreads \
        --disable-ssp --disable-asm --disable-pie --disable-dependency-tracking CFLAGS="-Os") &&
      emmake make -C "$build" -j"$WEB_JOBS" install
  } >"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; return 1; }
}

build_web_libraries() {
  cmake_web_install libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  cmake_web_install freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_web_install libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
  # stb reads PNG and JPEG; nanosvg, built in, draws the SVG art.
  cmake_web_install libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  # The game hands the mixer samples; no music codec is needed.
  cmake_web_install libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= \
    -DSDL2MIXER_WAVE=ON
  libsodium_web_install
}

web_stamp_text() {
  echo "recipe $WEB_DEPS_RECIPE"
  emcc --version 2>/dev/null | head -n 1
  for s in "${WEB_SOURCES[@]}"; do
    basename "$(source_dir "$s" 2>/dev/null || echo "$s-unknown")"
  done
}

web_deps_complete() {
  [ -f "$WEB_STAMP" ] && head -n 1 "$WEB_STAMP" | grep -qx "recipe $WEB_DEPS_RECIPE"
}

ensure_web_deps() {
  if web_deps_complete; then
    echo "build-web: libraries cached in $WEB_PREFIX"
    return 0
  fi
  local started=$SECONDS
  echo "build-web: building SDL2, freetype, SDL2_ttf, SDL2_image, SDL2_mixer and libsodium for the browser"
  enable_source_packages
  as_root apt-get update -qq
  fetch_web_sources
  rm -rf "$WEB_PREFIX" "$WEB_DEPS/build"
  mkdir -p "$WEB_PREFIX" "$WEB_DEPS/build"
  build_web_libraries
  web_stamp_text >"$WEB_STAMP"
  echo "build-web: libraries built in $((SECONDS - started)) s"
}
