# Performance: callgrind instruction counts with limits (label perf), and Google Benchmark
# programs for timings by hand (run once, briefly, so that they keep working). No test is timed.

set(_perf_src ${CMAKE_CURRENT_LIST_DIR})
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_executable(perf_counts ${_perf_src}/perf_counts.cpp ${_perf_src}/../support/allocations.cpp)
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

if(benchmark_FOUND)
  add_executable(zo2zori_benchmarks ${_perf_src}/benchmarks.cpp)
  target_link_libraries(zo2zori_benchmarks PRIVATE zo2zori_runtime benchmark::benchmark)
  add_test(NAME perf_benchmarks_once COMMAND zo2zori_benchmarks --benchmark_min_time=0.01)
  set_tests_properties(perf_benchmarks_once PROPERTIES LABELS perf TIMEOUT 120)
elseif("$ENV{CI}" STREQUAL "true" OR "$ENV{ZO2ZORI_REQUIRE_FIXTURES}" STREQUAL "1")
  message(FATAL_ERROR "Google Benchmark (libbenchmark-dev) is missing")
else()
  message(STATUS "Google Benchmark not found: the benchmark programs are not built")
endif()
