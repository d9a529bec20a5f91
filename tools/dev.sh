#!/usr/bin/env bash
# Set-up, build, run and test in one place: the README's commands and CI both come here.
#
#   tools/dev.sh run [program options...]   install what is missing, build, start kv2
#   tools/dev.sh test [ctest options...]    install what is missing, build, run the tests
#   tools/dev.sh build                      install what is missing, build
#   tools/dev.sh setup                      install what is missing
#
# Environment:
#   ZO2ZORI_BUILD_DIR   build folder (default: build in the checkout)
#   ZO2ZORI_SANITIZE    passed to CMake as ZO2ZORI_SANITIZE (e.g. address,undefined)
#   ZO2ZORI_CMAKE_ARGS  more CMake options, split at spaces
#   ZO2ZORI_TARGETS     what to build (default: everything)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZO2ZORI_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 4)"

# Debian 12 packages: the compiler and build tools, the test and benchmark libraries, the
# libraries of the program, the tools that make the test fixtures, clang with libFuzzer for the
# disc fuzz target, Python PIL and ImageMagick that open the GS's BMP files, and for the GPU layer
# the Vulkan headers with volk, the shader compiler, Mesa's lavapipe driver and the validation
# layer its tests run under.
packages=(
  cmake ninja-build g++ ccache python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev zlib1g-dev libzstd-dev liblzma-dev libflac-dev
  genisoimage xorriso mame-tools gcc-mipsel-linux-gnu qemu-user valgrind zstd
  clang libclang-rt-14-dev
  python3-pil imagemagick
  libvulkan-dev libvulkan-volk-dev glslc mesa-vulkan-drivers vulkan-validationlayers
)

say() { printf '[dev] %s\n' "$*"; }

setup() {
  local missing=() p
  for p in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]]; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  if [[ "$(id -u)" != 0 ]]; then
    say "missing packages: ${missing[*]}"
    say "install them with:"
    printf '  sudo apt-get update && sudo apt-get install -y --no-install-recommends %s\n' "${missing[*]}"
    exit 1
  fi
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
  local args=(-S "$root" -B "$build" -G Ninja)
  if [[ -n "${ZO2ZORI_SANITIZE:-}" ]]; then
    args+=("-DZO2ZORI_SANITIZE=$ZO2ZORI_SANITIZE")
  fi
  if [[ -n "${ZO2ZORI_CMAKE_ARGS:-}" ]]; then
    # shellcheck disable=SC2206
    args+=($ZO2ZORI_CMAKE_ARGS)
  fi
  say "configuring $build"
  cmake "${args[@]}"
  say "building with $jobs jobs"
  # shellcheck disable=SC2086
  cmake --build "$build" --parallel "$jobs" ${ZO2ZORI_TARGETS:+--target $ZO2ZORI_TARGETS}
}

command="${1:-}"
shift || true
case "$command" in
  setup)
    setup
    ;;
  build)
    setup
    build
    ;;
  run)
    setup
    ZO2ZORI_TARGETS=kv2 build
    exec "$build/kv2" "$@"
    ;;
  test)
    setup
    build
    # Sanitizer findings stop the test that made them.
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
    cd "$build"
    exec ctest --output-on-failure --no-tests=error -j"$jobs" "$@"
    ;;
  *)
    sed -n '2,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
