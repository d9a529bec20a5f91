# The disc images' fuzz target and benchmarks. Included from the disc images section of
# tests/CMakeLists.txt.

set(_disc_tests ${CMAKE_CURRENT_LIST_DIR})

# --- libFuzzer over Open, BootPath, Find, ReadFile and the reads (cmake/Fuzz.cmake) ---
# Seeded with the small images of the disc fixtures.
set(_seeds "")
foreach(_seed mini.iso mini_raw2.bin mini.chd mini_raw2.chd)
  list(APPEND _seeds ${ZO2ZORI_FIXTURE_DIR}/disc/${_seed})
endforeach()
zo2zori_add_fuzz(disc_fuzz SOURCE ${_disc_tests}/disc_fuzz.cpp SEEDS ${_seeds} SECONDS 60 MAX_LEN 262144)
# CUE sheets beside a small BIN (the FILE names, quoted and not, a descriptor's name and its
# /proc/self/fd path).
zo2zori_add_fuzz(cue_fuzz SOURCE ${_disc_tests}/cue_fuzz.cpp SEEDS ${_disc_tests}/fuzz_seeds/cue MAX_LEN 4096)

# --- benchmarks (timings by hand; run once, briefly, so that they keep working) ---
if(benchmark_FOUND)
  add_executable(disc_benchmarks ${_disc_tests}/disc_bench.cpp)
  target_link_libraries(disc_benchmarks PRIVATE zo2zori_runtime benchmark::benchmark)
  target_compile_definitions(disc_benchmarks PRIVATE ZO2ZORI_FIXTURE_DIR="${ZO2ZORI_FIXTURE_DIR}")
  add_dependencies(disc_benchmarks zo2zori_fixtures)
  add_test(NAME disc_benchmarks_once COMMAND disc_benchmarks --benchmark_min_time=0.01)
  set_tests_properties(disc_benchmarks_once PROPERTIES LABELS perf TIMEOUT 300)
endif()

# A sequential read of a CD CHD against chdman extractcd on the same file (default 200 MB by
# hand: tests/disc/chd_speed.py --tool build/tests/zo2zori-disc); here a small one, only so that
# the script keeps working. Its timings are printed, never checked.
find_program(ZO2ZORI_CHDMAN chdman)
find_program(ZO2ZORI_GENISOIMAGE genisoimage)
if(ZO2ZORI_CHDMAN AND ZO2ZORI_GENISOIMAGE)
  add_test(NAME disc_chd_speed_small
    COMMAND ${Python3_EXECUTABLE} ${_disc_tests}/chd_speed.py --tool $<TARGET_FILE:zo2zori-disc> --megabytes 8
            --runs 1 --work ${CMAKE_CURRENT_BINARY_DIR}/disc_chd_speed)
  set_tests_properties(disc_chd_speed_small PROPERTIES LABELS perf TIMEOUT 300)
else()
  zo2zori_tool_missing(disc_chd_speed_small "chdman (mame-tools) or genisoimage")
endif()
