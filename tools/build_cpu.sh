#!/usr/bin/env bash
# The build's launcher of every compilation and link (CMAKE_<LANG>_COMPILER_LAUNCHER and
# _LINKER_LAUNCHER): runs the command given, and when ZO2ZORI_CPU_LOG names a file, appends to it
# one line "<processor time in hundredths of a second> <output file>" for the command (compiler,
# ccache and linker together), for .ci/run's closing figures and tools/ci_cost.sh.
if [[ -z "${ZO2ZORI_CPU_LOG:-}" ]]; then
  exec "$@"
fi
"$@"
status=$?
# The processor time of this shell's finished children: the fields cutime and cstime of
# /proc/<pid>/stat, after the command name.
read -r stat < "/proc/$$/stat"
read -r -a fields <<< "${stat##*) }"
output=""
previous=""
for argument in "$@"; do
  if [[ "$previous" == -o ]]; then
    output="$argument"
  fi
  previous="$argument"
done
# One short line per write: appends from parallel jobs do not interleave.
printf '%d %s\n' $((fields[13] + fields[14])) "${output:-?}" >> "$ZO2ZORI_CPU_LOG"
exit "$status"
