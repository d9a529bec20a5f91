# The disc images' fuzz target and benchmarks. Included from the disc images section of
# tests/CMakeLists.txt.

set(_disc_tests ${CMAKE_CURRENT_LIST_DIR})

# --- libFuzzer over Open, BootPath, Find, ReadFile and the reads (clang with libclang-rt) ---
# Built with clang beside the g++ build: the disc sources, the CHD reader and the reset registry
# are compiled into the target with the fuzzer's coverage and ASan/UBSan. It runs for a fixed
# time as a test, seeded with the small images of the disc fixtures.
find_program(ZO2ZORI_CLANGXX NAMES clang++-14 clang++)
set(_fuzz_ok FALSE)
if(ZO2ZORI_CLANGXX)
  set(_probe ${CMAKE_CURRENT_BINARY_DIR}/disc_fuzz_probe.cpp)
  file(WRITE ${_probe} "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${ZO2ZORI_CLANGXX} -fsanitize=fuzzer ${_probe} -o ${CMAKE_CURRENT_BINARY_DIR}/disc_fuzz_probe
                  RESULT_VARIABLE _probe_status OUTPUT_QUIET ERROR_QUIET)
  if(_probe_status EQUAL 0)
    set(_fuzz_ok TRUE)
  endif()
endif()

if(_fuzz_ok)
  set(_fuzz_sources
    ${PROJECT_SOURCE_DIR}/host/disc/disc.cpp
    ${PROJECT_SOURCE_DIR}/host/base/sha256.cpp
    ${PROJECT_SOURCE_DIR}/host/disc/chd.cpp
    ${PROJECT_SOURCE_DIR}/host/base/reset.cpp
    ${_disc_tests}/disc_fuzz.cpp)
  file(GLOB _fuzz_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/*.h ${PROJECT_SOURCE_DIR}/host/abi/zo2zori/*.h)
  set(_fuzz_program ${CMAKE_CURRENT_BINARY_DIR}/zo2zori-disc-fuzz)
  add_custom_command(
    OUTPUT ${_fuzz_program}
    COMMAND ${ZO2ZORI_CLANGXX} -std=c++20 -O1 -g -fno-omit-frame-pointer -msse4.1
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} -I${PROJECT_SOURCE_DIR}/host/abi
            ${_fuzz_sources} -o ${_fuzz_program} -lz -llzma -lzstd -lFLAC -lpthread
    DEPENDS ${_fuzz_sources} ${_fuzz_headers}
    COMMENT "libFuzzer target disc_fuzz (clang)"
    VERBATIM)
  add_custom_target(disc_fuzz ALL DEPENDS ${_fuzz_program})

  set(_seeds "")
  foreach(_seed mini.iso mini_raw2.bin mini.chd mini_raw2.chd)
    list(APPEND _seeds ${ZO2ZORI_FIXTURE_DIR}/disc/${_seed})
  endforeach()
  string(REPLACE ";" "," _seed_list "${_seeds}")
  set(_corpus ${CMAKE_CURRENT_BINARY_DIR}/disc_fuzz_corpus)
  add_test(NAME disc_fuzz_60s
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
            sh -c "rm -rf \"$0\" && mkdir -p \"$0\" && exec \"$@\"" ${_corpus}
            ${_fuzz_program} -max_total_time=60 -max_len=262144 -timeout=20 -rss_limit_mb=2560
            -seed_inputs=${_seed_list} -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/disc_fuzz_ -print_final_stats=1
            ${_corpus})
  set_tests_properties(disc_fuzz_60s PROPERTIES LABELS slow TIMEOUT 180)
elseif("$ENV{CI}" STREQUAL "true" OR "$ENV{ZO2ZORI_REQUIRE_FIXTURES}" STREQUAL "1")
  message(FATAL_ERROR "clang++ with libFuzzer (clang, libclang-rt-14-dev) is missing: the disc fuzz target cannot be built")
else()
  message(STATUS "clang++ with libFuzzer not found: the disc fuzz target is not built")
endif()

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
endif()
