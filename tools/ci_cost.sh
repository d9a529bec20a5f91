#!/usr/bin/env bash
# The build cost of the translated game code and its tests, for a developer to run before landing
# a large batch of slices: compiles the slices (generated/guest/lifted_NNN/) and the tests of
# tests/lifted/ afresh, without the compiler cache, in the two configurations of CI that build
# them (the plain one and AddressSanitizer with UndefinedBehaviorSanitizer), and prints their
# processor time, per translated row, and projected to the table's 4809 rows together with the
# rest of CI (the reference figures below), against CI's bounds: a cold-cache .ci/run within 60
# minutes on 8 cores, the plain build within 120 processor-minutes, the build folders under 20 GB.
#
#   tools/ci_cost.sh [--jobs N] [--only plain|sanitize]
#
# What it needs besides is built first in build-cost/ and build-cost-sanitize/ (from the cache when
# it has it). Environment: ZO2ZORI_JOBS (default 6), as tools/dev.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${ZO2ZORI_JOBS:-6}"
only=""
while (($#)); do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    *) sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "[cost] --jobs must be a whole number above 0, not \"$jobs\"" >&2
  exit 2
fi

# The rest of CI, which does not grow with the translated rows (processor and wall time in
# hundredths of a second, sizes in MB): each build's processor time besides the slices and the
# tests of tests/lifted/, each test stage's wall time on 8 cores with the part of it the tests of
# tests/lifted/ took (which grows with the rows), the three configure steps, and the build
# folders' peak sizes together besides the slices' objects and the programs of tests/lifted/ with
# their objects. All of them from the cold-cache .ci/run of 2026-12-30 (CCACHE_DISABLE=1, 8 jobs
# on 15 cores shared with eight helpers' builds, load about 12; 4630 rows): its builds' rest (plain
# 48:01 of 77:39, sanitizer 42:17 of 84:18, ThreadSanitizer 12:40 of 15:57), its test stages
# (plain 5:03, sanitizer 16:50, ThreadSanitizer 2:10; the lifted tests' parts estimates of
# 2026-12-29), its configure steps (0:20 together) and its build folders at their peak, 13.4 GB
# together (the plain folder 5.9 GB since its test programs are linked without debug
# information, 0.85 GB of it the translated code and its tests; the sanitizer folder 6.1 GB, 3.2
# GB of it; release 0.7 GB, ThreadSanitizer 0.6 GB).
# Processor time grows with the machine's load: the slices compiled under the sanitizers took 1.5
# times as long at a load of 35 as at 12. Replace them by the closing figures of a later
# cold-cache .ci/run when there is one.
rest_cpu_plain=288100 rest_cpu_sanitize=253700 rest_cpu_tsan=76000
tests_wall_plain=30300 lifted_wall_plain=8700
tests_wall_sanitize=101000 lifted_wall_sanitize=13500
tests_wall_tsan=13000
configure_wall=2000
rest_disk=9300

# As .ci/run builds: its flags, and the cache hashing paths relative to the checkout.
export CFLAGS="${CFLAGS:-} -gz" CXXFLAGS="${CXXFLAGS:-} -gz" LDFLAGS="${LDFLAGS:-} -gz"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 ZO2ZORI_REQUIRE_FIXTURES=1

written=$(python3 tools/guest_slices.py list | awk '{ split($3, r, "/"); n += r[1] } END { print n + 0 }')
total_rows=4809
if ((written == 0)); then
  echo "[cost] no translated rows" >&2
  exit 1
fi

minutes() { printf '%d:%02d' $(($1 / 6000)) $(($1 / 100 % 60)); }
scaled() { echo $(($1 * total_rows / written)); }

# measure <folder> <cmake options...>: prints "<slices> <lifted tests>" in hundredths of a second.
measure() {
  local folder="$1" log programs slices lifted needs target
  shift
  log="$root/$folder/cost-cpu.log"
  mkdir -p "$folder"
  cmake -S "$root" -B "$folder" -G Ninja -DZO2ZORI_WERROR=ON "$@" > "$folder/cost-configure.log" 2>&1 ||
    { cat "$folder/cost-configure.log" >&2; return 1; }
  mapfile -t programs < <(sed -n 's/^build \(tests\/lifted_[0-9]*_test\): .*/\1/p' "$folder/build.ninja")
  mapfile -t slices < <(sed -n 's/^build \([^ :]*\/generated\/guest\/lifted_[0-9]*\/[^ :]*\.o\): .*/\1/p' \
    "$folder/build.ninja")
  mapfile -t lifted < <(sed -n 's/^build \(tests\/lifted\/[^ :]*\.\(o\|gch\)\): .*/\1/p' "$folder/build.ninja")
  echo "[cost] $folder: ${#slices[@]} slice files, ${#lifted[@]} compilations of the tests of tests/lifted/," \
    "${#programs[@]} programs" >&2
  # What the programs link besides: the libraries, and the objects of the game and of its test
  # library but the slices (whose libraries would wait for the slices).
  mapfile -t needs < <(
    for target in zo2zori_runtime zo2zori_processor_check ps2gpu kv2_sound kv2_launcher kv2_layer kv2_vu \
        kv2_guest_slices zo2zori_test_support zo2zori_test_fixtures \
        cmake_object_order_depends_target_zo2zori_lifted_pch; do
      if grep -q "^build $target: phony" "$folder/build.ninja"; then
        echo "$target"
      fi
    done
    sed -n 's/^build \(\(tests\/\)\{0,1\}CMakeFiles\/\(kv2_game\|zo2zori_test_game\)\.dir\/[^ :]*\.o\): .*/\1/p' \
      "$folder/build.ninja" | grep -v '/generated/guest/lifted_')
  echo "[cost] $folder: building what they need (from the cache where it has it)" >&2
  if ! ninja -C "$folder" -j "$jobs" "${needs[@]}" > "$folder/cost-build.log" 2>&1; then
    tail -30 "$folder/cost-build.log" >&2
    return 1
  fi
  echo "[cost] $folder: compiling the slices and their tests afresh" >&2
  (cd "$folder" && rm -f "${slices[@]}" "${lifted[@]}" "${programs[@]}")
  rm -f "$log"
  CCACHE_DISABLE=1 ZO2ZORI_CPU_LOG="$log" ninja -C "$folder" -j "$jobs" "${slices[@]}" "${programs[@]}" \
    > "$folder/cost-build.log" 2>&1 || { tail -30 "$folder/cost-build.log" >&2; return 1; }
  awk '
    $2 ~ /\/generated\/guest\/lifted_[0-9]+\// { s += $1; next }
    $2 ~ /(^|\/)tests\/lifted\// || $2 ~ /(^|\/)lifted_[0-9]+_test$/ { l += $1 }
    END { print s + 0, l + 0 }' "$log"
}

# lifted_disk <folder>: the size in MB of the slices' objects and of the programs of
# tests/lifted/ with their objects.
lifted_disk() {
  (cd "$1" && du -cs --block-size=1M CMakeFiles/kv2_game.dir/generated tests/lifted tests/lifted_*_test 2> /dev/null |
    tail -1 | cut -f1)
}

# line <config> <slices> <lifted tests> <rest cpu> <tests wall> <lifted tests' part of it>:
# prints the figures of one configuration and sets wall (on 8 cores) and cpu, at the full table.
line() {
  local name="$1" s="$2" l="$3" rest="$4" tests="$5" lifted_tests="$6"
  cpu=$(($(scaled "$s") + $(scaled "$l") + rest))
  local test_wall=$((tests - lifted_tests + $(scaled "$lifted_tests")))
  wall=$((cpu / 8 + test_wall))
  printf '[cost]   %-9s build %8s processor time (slices %s, their tests %s, the rest %s): %s on 8 cores; tests %s\n' \
    "$name" "$(minutes "$cpu")" "$(minutes "$(scaled "$s")")" "$(minutes "$(scaled "$l")")" "$(minutes "$rest")" \
    "$(minutes $((cpu / 8)))" "$(minutes "$test_wall")"
}

echo "[cost] $written of $total_rows rows translated; $jobs jobs"
plain_s=0 plain_l=0 plain_disk=0 sanitize_s=0 sanitize_l=0 sanitize_disk=0
if [[ "$only" != sanitize ]]; then
  read -r plain_s plain_l < <(measure build-cost)
  plain_disk=$(lifted_disk build-cost)
  printf '[cost] plain:    slices %s (%s per 100 rows), tests of tests/lifted/ %s (%s per 100 rows), %s MB\n' \
    "$(minutes "$plain_s")" "$(minutes $((plain_s * 100 / written)))" "$(minutes "$plain_l")" \
    "$(minutes $((plain_l * 100 / written)))" "$plain_disk"
fi
if [[ "$only" != plain ]]; then
  read -r sanitize_s sanitize_l < <(measure build-cost-sanitize -DZO2ZORI_SANITIZE=address,undefined)
  sanitize_disk=$(lifted_disk build-cost-sanitize)
  printf '[cost] sanitize: slices %s (%s per 100 rows), tests of tests/lifted/ %s (%s per 100 rows), %s MB\n' \
    "$(minutes "$sanitize_s")" "$(minutes $((sanitize_s * 100 / written)))" "$(minutes "$sanitize_l")" \
    "$(minutes $((sanitize_l * 100 / written)))" "$sanitize_disk"
fi
if [[ -n "$only" ]]; then
  exit 0
fi
echo "[cost] at $total_rows rows, with the rest of CI as a cold-cache run had it:"
line plain "$plain_s" "$plain_l" "$rest_cpu_plain" "$tests_wall_plain" "$lifted_wall_plain"
plain_cpu=$cpu total_wall=$((configure_wall + wall))
line sanitize "$sanitize_s" "$sanitize_l" "$rest_cpu_sanitize" "$tests_wall_sanitize" "$lifted_wall_sanitize"
total_wall=$((total_wall + wall))
# The ThreadSanitizer build compiles the slices once, as the sanitizer build does, in 42 hundredths
# of its processor time (the 75 slices of 2026-12-30 compiled both ways side by side).
line tsan $((sanitize_s * 42 / 100)) 0 "$rest_cpu_tsan" "$tests_wall_tsan" 0
total_wall=$((total_wall + wall))
disk=$((rest_disk + $(scaled "$plain_disk") + $(scaled "$sanitize_disk")))
verdict() { if (($1 <= $2)); then echo within; else echo "OVER"; fi; }
printf '[cost] .ci/run on 8 cores %s (bound 60:00, %s); plain build %s processor time (bound 120:00, %s);' \
  "$(minutes "$total_wall")" "$(verdict "$total_wall" 360000)" "$(minutes "$plain_cpu")" \
  "$(verdict "$plain_cpu" 720000)"
printf ' build folders %d MB (bound 20480, %s)\n' "$disk" "$(verdict "$disk" 20479)"
