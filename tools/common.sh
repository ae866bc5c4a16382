# Shared by the set-up commands: install what is missing, then build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KENO_BUILD_DIR:-$ROOT/build/release}"

# What building the game and its tools needs; the tests, the benchmarks and the
# sanitizer and fuzzer runs need the rest.
PLAY_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
               libsdl2-image-dev libsodium-dev libzstd-dev)
PACKAGES=("${PLAY_PACKAGES[@]}" libgtest-dev libbenchmark-dev clang libclang-rt-dev)
# The game and the tools a player runs (README, "Tools").
PLAY_TARGETS=(keno keno-paytable keno-sim keno-verify)

# install_packages PKG...: installs those of them that are missing.
install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "keno: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Everything a developer or CI builds, and any extra packages named.
install_missing_packages() { install_packages "${PACKAGES[@]}" "$@"; }

configure_release() {
  local werror=OFF
  [ "${KENO_WERROR:-0}" = "1" ] && werror=ON
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DKENO_WERROR="$werror" "$@" >/dev/null
}

# Everything: the game, its tools, the tests and the benchmarks.
build_release() {
  configure_release -DKENO_TESTS=ON -DKENO_BENCH=ON "$@"
  cmake --build "$BUILD" -j"$(nproc)"
}

# The same targets built by clang++ with warnings as errors, in a folder of its
# own: CI builds the game with both compilers, since each warns about code the
# other lets through.
CLANG_BUILD="$ROOT/build/clang"
build_clang() {
  cmake -S "$ROOT" -B "$CLANG_BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
    -DKENO_WERROR=ON -DKENO_TESTS=ON -DKENO_BENCH=ON "$@" >/dev/null &&
    cmake --build "$CLANG_BUILD" -j"$(nproc)"
}

# run_tests [CTEST_ARGS...]: runs the ctest suite of the build folder it is
# called in, on every core. A folder without tests is an error (ctest alone
# would pass it), and with KENO_NO_SKIPS=1, which CI sets, so is a test that
# skipped itself: a safety test that could not set up its fault showed nothing.
run_tests() {
  local log status=0
  log="$(mktemp)"
  ctest --no-tests=error --output-on-failure -j"$(nproc)" "$@" | tee "$log" || status=$?
  if [ "${KENO_NO_SKIPS:-0}" = "1" ] && grep -q '(Skipped)$' "$log"; then
    echo "keno: tests may not skip here (KENO_NO_SKIPS=1), and these did:"
    grep '(Skipped)$' "$log"
    [ "$status" -ne 0 ] || status=1
  fi
  rm -f "$log"
  return "$status"
}

# Only what playing needs: the game and its tools, no tests or benchmarks (nor
# GoogleTest and Google Benchmark to find). Shares the folder with build_release.
build_for_play() {
  configure_release -DKENO_TESTS=OFF -DKENO_BENCH=OFF "$@"
  cmake --build "$BUILD" -j"$(nproc)" --target "${PLAY_TARGETS[@]}"
}
