# Performance: callgrind instruction counts with limits (label perf), and Google Benchmark
# programs for timings by hand (run once, briefly, so that they keep working). No test is timed.

set(_perf_src ${CMAKE_CURRENT_LIST_DIR})
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# What the programs measure is the plain build's code: a sanitizer build makes them only when
# asked for by name.
function(_zo2zori_perf_program program)
  if(ZO2ZORI_SANITIZE)
    set_property(TARGET ${program} PROPERTY EXCLUDE_FROM_ALL TRUE)
  endif()
endfunction()

# zo2zori_add_benchmark(<program> SOURCES <files...> [TEST <name>]): a Google Benchmark program,
# run once, briefly, as the perf test perf_benchmarks_<name>_once (perf_benchmarks_once without
# a name) so that it keeps building and running. Nothing without Google Benchmark.
function(zo2zori_add_benchmark program)
  cmake_parse_arguments(B "" "TEST" "SOURCES" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${program} ${B_SOURCES})
  _zo2zori_perf_program(${program})
  target_link_libraries(${program} PRIVATE zo2zori_runtime benchmark::benchmark)
  target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR})
  if(B_TEST)
    set(test perf_benchmarks_${B_TEST}_once)
  else()
    set(test perf_benchmarks_once)
  endif()
  add_test(NAME ${test} COMMAND ${program} --benchmark_min_time=0.01)
  set_tests_properties(${test} PROPERTIES LABELS perf TIMEOUT 120)
endfunction()

# zo2zori_add_callgrind_checks(<area> SCRIPT <check.py> CHECKS <names...>): the count program
# <area>_perf_counts from <area>_perf_counts.cpp, and per check the perf test
# perf_callgrind_<area>_<check>, which runs the script on it (skipped without valgrind).
function(zo2zori_add_callgrind_checks area)
  cmake_parse_arguments(C "" "SCRIPT" "CHECKS" ${ARGN})
  set(program ${area}_perf_counts)
  add_executable(${program} ${CMAKE_CURRENT_SOURCE_DIR}/${program}.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/allocations.cpp)
  _zo2zori_perf_program(${program})
  target_link_libraries(${program} PRIVATE zo2zori_runtime)
  target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR})
  foreach(check ${C_CHECKS})
    add_test(NAME perf_callgrind_${area}_${check}
      COMMAND ${Python3_EXECUTABLE} ${C_SCRIPT} --program $<TARGET_FILE:${program}>
              --valgrind=${ZO2ZORI_VALGRIND} ${check})
    set_tests_properties(perf_callgrind_${area}_${check} PROPERTIES LABELS perf SKIP_RETURN_CODE 77 TIMEOUT 600)
  endforeach()
endfunction()

add_executable(perf_counts ${_perf_src}/perf_counts.cpp ${_perf_src}/../support/allocations.cpp)
_zo2zori_perf_program(perf_counts)
target_link_libraries(perf_counts PRIVATE zo2zori_runtime)
target_include_directories(perf_counts PRIVATE ${PROJECT_SOURCE_DIR})
# Translated code makes one access per guest load: compare scalar loops with scalar loops.
set_source_files_properties(${_perf_src}/perf_counts.cpp PROPERTIES COMPILE_OPTIONS -fno-tree-vectorize)

find_program(ZO2ZORI_VALGRIND valgrind)
foreach(_check dispatch read-u32 device-read fiber-switch thread-switch loop-head)
  add_test(NAME perf_callgrind_${_check}
    COMMAND ${Python3_EXECUTABLE} ${_perf_src}/check_counts.py --program $<TARGET_FILE:perf_counts>
            --valgrind=${ZO2ZORI_VALGRIND} ${_check})
  set_tests_properties(perf_callgrind_${_check} PROPERTIES LABELS perf SKIP_RETURN_CODE 77 TIMEOUT 600)
endforeach()

if(NOT benchmark_FOUND)
  zo2zori_dependency_missing("Google Benchmark (libbenchmark-dev)" "the benchmark programs are not built")
endif()
zo2zori_add_benchmark(zo2zori_benchmarks SOURCES ${_perf_src}/benchmarks.cpp)
