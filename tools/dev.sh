#!/usr/bin/env bash
# Set-up, build, run and test in one place: the README's commands and CI both come here.
#
#   tools/dev.sh run [program options...]   install what is missing, build, start kv2
#   tools/dev.sh test [ctest options...]    install what is missing, build, run the tests
#   tools/dev.sh build                      install what is missing, build
#   tools/dev.sh configure                  install what is missing, configure the build folder
#   tools/dev.sh check [ctest options...]   run the tests of the build folder as it was built
#   tools/dev.sh setup                      install what is missing
#   tools/dev.sh format [REVISION]          format the lines changed since REVISION (default: where the
#                                           branch left main), the working tree's changes included, new
#                                           files once added (git clang-format with .clang-format)
#   tools/dev.sh format --wrap FOLDER...    rewrap the lines over 120 columns in the C++ files under the
#                                           folders (tools/line_width.py wrap)
#
# Environment:
#   ZO2ZORI_BUILD_DIR   build folder (default: build in the checkout)
#   ZO2ZORI_SANITIZE    passed to CMake as ZO2ZORI_SANITIZE (e.g. address,undefined)
#   ZO2ZORI_CMAKE_ARGS  more CMake options, split at spaces
#   ZO2ZORI_TARGETS     what to build (default: everything; run builds only kv2)
#   ZO2ZORI_JOBS        jobs for the build and for ctest (default: the processor count)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZO2ZORI_BUILD_DIR:-$root/build}"
jobs="${ZO2ZORI_JOBS:-$(nproc 2>/dev/null || echo 4)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  printf '[dev] ZO2ZORI_JOBS must be a whole number above 0, not "%s"\n' "$jobs" >&2
  exit 2
fi

# Debian 12 packages, one group per line with what needs it (add a line of your own for a new
# need, so that additions never touch another's line).
packages=(
  cmake ninja-build g++ ccache python3               # the build
  lld                                                # the test programs' linker
  libgtest-dev libgmock-dev libbenchmark-dev         # the unit tests and benchmarks
  libsdl2-dev zlib1g-dev libzstd-dev liblzma-dev libflac-dev  # the program's libraries
  genisoimage xorriso mame-tools zstd                # disc image fixtures (ISO, CHD)
  gcc-mipsel-linux-gnu qemu-user                     # MIPS fixtures and their reference runs
  valgrind                                           # callgrind instruction counts
  clang libclang-rt-14-dev                           # the libFuzzer targets
  python3-pil python3-numpy imagemagick              # the GS's oracles and BMP checks
  binutils                                           # objdump reads the VU JIT's machine code
  ffmpeg sox                                         # independent ADPCM decoding, sound frequency checks
  libvulkan-dev libvulkan-volk-dev glslc             # the GPU layer: Vulkan headers, volk, the shader compiler
  mesa-vulkan-drivers vulkan-validationlayers        # GPU tests on lavapipe under the validation layer
  xvfb xauth x11-apps x11-utils xdotool              # the window tests: X server, xwd, xprop, key presses
  libmpg123-dev pkg-config                           # the test music player's MP3 decoding
  libxxhash-dev xxhash                               # XXH3 of GS memory; xxhsum as the tests' reference
  libstb-dev                                         # PNG decoding (stb_image.h compiled into the runtime), the
                                                     # launcher's fonts and art (stb_truetype, stb_image_write),
                                                     # the prompt art's golden PNGs
  libsquish-dev                                      # libsquish as the BC tests' reference
  mjpegtools mpeg2dec                                # MPEG-2 reference streams (dual prime) and libmpeg2's decoding
  xfonts-base                                        # the fonts SDL's message boxes draw with on an X server (Xvfb)
  python3-fonttools                                  # the launcher's fonts read independently (hhea, hmtx, GPOS)
  curl wget openssl util-linux coreutils             # the updater's requests against local HTTPS servers
                                                     # (unshare), sha256sum
  tar gzip                                           # the updater's packages made and unpacked
  strace                                             # the order of the settings' and the updater's syncs and renames
  git                                                # the word rule reads the files git tracks
  clang-format                                       # tools/dev.sh format and its rewrap of long lines
                                                     # (line_width_selftest)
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

configure() {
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
}

build() {
  configure
  say "building with $jobs jobs"
  # shellcheck disable=SC2086
  cmake --build "$build" --parallel "$jobs" ${ZO2ZORI_TARGETS:+--target $ZO2ZORI_TARGETS}
}

format() {
  if ! command -v clang-format >/dev/null || ! command -v git-clang-format >/dev/null; then
    say "missing package: clang-format"
    say "install it with:"
    printf '  sudo apt-get update && sudo apt-get install -y --no-install-recommends clang-format\n'
    exit 1
  fi
  cd "$root"
  if [[ "${1:-}" == --wrap ]]; then
    shift
    if (($# == 0)); then
      say "format --wrap: name the folders whose long lines to rewrap"
      exit 2
    fi
    exec python3 "$root/tools/line_width.py" --root "$root" wrap "$@"
  fi
  local base="${1:-}"
  if [[ -z "$base" ]]; then
    base="$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)"
  fi
  # --force: the working tree's changes are formatted where they are, staged or not
  exec git clang-format --style=file --force "$base"
}

check() {
  # Sanitizer findings stop the test that made them.
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
  cd "$build"
  exec ctest --output-on-failure --no-tests=error -j"$jobs" "$@"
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
  configure)
    setup
    configure
    ;;
  check)
    check "$@"
    ;;
  run)
    setup
    ZO2ZORI_TARGETS=kv2 build
    exec "$build/kv2" "$@"
    ;;
  test)
    setup
    build
    check "$@"
    ;;
  format)
    format "$@"
    ;;
  *)
    sed -n '2,21p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
