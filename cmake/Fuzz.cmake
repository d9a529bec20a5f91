# libFuzzer targets of the outside inputs, built with clang beside the g++ build. Included from
# tests/CMakeLists.txt before the area folders, which declare their targets with zo2zori_add_fuzz.
#
# The runtime's sources are compiled once more with clang, with the fuzzer's coverage and
# ASan/UBSan (an archive in fuzz/ of the build); each target is its harness linked against it.
# Each runs as a test for a fixed time, seeded with its corpus. Without clang's libFuzzer the
# targets are not built, which fails the configuration under CI (zo2zori_dependency_missing). A sanitizer build
# (ZO2ZORI_SANITIZE) leaves them out: they carry their own sanitizers and run in the plain build.

find_program(ZO2ZORI_CLANGXX NAMES clang++-14 clang++)
set(ZO2ZORI_FUZZ_OK FALSE)
if(NOT ZO2ZORI_SANITIZE)
  if(ZO2ZORI_CLANGXX)
    set(_probe ${CMAKE_BINARY_DIR}/fuzz/probe.cpp)
    file(WRITE ${_probe} "#include <cstddef>\n#include <cstdint>\n"
                         "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(COMMAND ${ZO2ZORI_CLANGXX} -fsanitize=fuzzer ${_probe} -o ${CMAKE_BINARY_DIR}/fuzz/probe
                    RESULT_VARIABLE _probe_status OUTPUT_QUIET ERROR_QUIET)
    if(_probe_status EQUAL 0)
      set(ZO2ZORI_FUZZ_OK TRUE)
    endif()
  endif()
  if(NOT ZO2ZORI_FUZZ_OK)
    zo2zori_dependency_missing("clang++ with libFuzzer (clang, libclang-rt-14-dev)" "the fuzz targets are not built")
  endif()
endif()

get_property(_system_flags GLOBAL PROPERTY ZO2ZORI_SYSTEM_COMPILE_FLAGS)
# Sized deallocation as g++ has it by default (clang 14 leaves it off). Line tables only (-g1):
# the reports' stacks name their lines, and this second compilation of the runtime is an eighth
# of the plain build's processor time (full debug information added a tenth to it).
set(_fuzz_flags ${_system_flags} -std=c++20 -O1 -g1 -fno-omit-frame-pointer -msse4.1 -ffp-contract=off
    -fsized-deallocation
    -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -I${PROJECT_SOURCE_DIR} -I${PROJECT_SOURCE_DIR}/host/abi)
if(ZO2ZORI_WERROR)
  list(APPEND _fuzz_flags -Werror)
endif()
# The GPU layer's window includes SDL2's headers (cmake/Gpu.cmake found them).
foreach(_dir ${SDL2_INCLUDE_DIRS})
  list(APPEND _fuzz_flags -I${_dir})
endforeach()
# Through the build's launcher too, which notes each compilation's and link's processor time.
set(_fuzz_launcher ${ZO2ZORI_BUILD_CPU})
if(CCACHE_PROGRAM)
  list(APPEND _fuzz_launcher ${CCACHE_PROGRAM})
endif()

# One clang object of a source file, with its header dependencies (a C source as C).
function(_zo2zori_fuzz_object source object)
  set(_language)
  if(source MATCHES "\\.c$")
    set(_language -x c -std=c11)
  endif()
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${_fuzz_launcher} ${ZO2ZORI_CLANGXX} ${_fuzz_flags} ${_language} -fsanitize=fuzzer-no-link
            -MD -MF ${object}.d -c ${source} -o ${object}
    DEPENDS ${source} ${ZO2ZORI_SHADER_WORDS}
    DEPFILE ${object}.d
    COMMENT "fuzz: compiling ${source}"
    VERBATIM)
endfunction()

if(ZO2ZORI_FUZZ_OK)
  set(_objects)
  foreach(_source ${ZO2ZORI_RUNTIME_SOURCES} ${ZO2ZORI_GPU_SOURCES} ${ZO2ZORI_GPU_C_SOURCES}
                  ${ZO2ZORI_GPU_GENERATED_SOURCES})
    file(RELATIVE_PATH _relative ${PROJECT_SOURCE_DIR} ${_source})
    string(REPLACE "/" "_" _stem ${_relative})
    set(_object ${CMAKE_BINARY_DIR}/fuzz/runtime/${_stem}.o)
    _zo2zori_fuzz_object(${_source} ${_object})
    list(APPEND _objects ${_object})
  endforeach()
  set(ZO2ZORI_FUZZ_RUNTIME ${CMAKE_BINARY_DIR}/fuzz/libzo2zori_fuzz_runtime.a)
  add_custom_command(
    OUTPUT ${ZO2ZORI_FUZZ_RUNTIME}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${ZO2ZORI_FUZZ_RUNTIME}
    COMMAND ${CMAKE_AR} qc ${ZO2ZORI_FUZZ_RUNTIME} ${_objects}
    COMMAND ${CMAKE_RANLIB} ${ZO2ZORI_FUZZ_RUNTIME}
    DEPENDS ${_objects}
    COMMENT "fuzz: the runtime archive"
    VERBATIM)
  add_custom_target(zo2zori_fuzz_runtime DEPENDS ${ZO2ZORI_FUZZ_RUNTIME})
endif()

# One clang object of a source outside the runtime that a target links (game/ files, test kits),
# made once however many targets name it; its path in out.
function(_zo2zori_fuzz_extra source out)
  file(RELATIVE_PATH _relative ${PROJECT_SOURCE_DIR} ${source})
  string(REPLACE "/" "_" _stem ${_relative})
  set(_object ${CMAKE_BINARY_DIR}/fuzz/extra/${_stem}.o)
  get_property(_made GLOBAL PROPERTY ZO2ZORI_FUZZ_EXTRA_OBJECTS)
  if(NOT _object IN_LIST _made)
    _zo2zori_fuzz_object(${source} ${_object})
    set_property(GLOBAL APPEND PROPERTY ZO2ZORI_FUZZ_EXTRA_OBJECTS ${_object})
  endif()
  set(${out} ${_object} PARENT_SCOPE)
endfunction()

# zo2zori_add_fuzz(<name> SOURCE <harness> SEEDS <files or folders...> [SECONDS <n>] [MAX_LEN <n>]
#                  [SOURCES <more sources...>] [ENV <VAR=value...>])
# Builds build/tests/zo2zori-<name> (target <name>) and adds the test <name>_<n>s (label slow),
# which runs it for n seconds (default 30) on a fresh corpus seeded with the given files and
# every file of the given folders. SOURCES are compiled with clang as well and linked beside the
# runtime (the game layer's files a target needs); ENV is set for the run. A crash, a leak, a
# sanitizer report or an input that takes longer than 20 s fails it; the input is kept as
# build/tests/<name>_crash-... .
function(zo2zori_add_fuzz name)
  if(NOT ZO2ZORI_FUZZ_OK)
    return()
  endif()
  cmake_parse_arguments(F "" "SOURCE;SECONDS;MAX_LEN" "SEEDS;SOURCES;ENV" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 30)
  endif()
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 65536)
  endif()
  set(_object ${CMAKE_BINARY_DIR}/fuzz/${name}.o)
  _zo2zori_fuzz_object(${F_SOURCE} ${_object})
  set(_extra)
  foreach(_source ${F_SOURCES})
    _zo2zori_fuzz_extra(${_source} _extra_object)
    list(APPEND _extra ${_extra_object})
  endforeach()
  set(_program ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/zo2zori-${name})
  get_property(_libraries GLOBAL PROPERTY ZO2ZORI_SYSTEM_LIBRARIES)
  add_custom_command(
    OUTPUT ${_program}
    COMMAND ${ZO2ZORI_BUILD_CPU} ${ZO2ZORI_CLANGXX} -fsanitize=fuzzer,address,undefined ${_object} ${_extra}
            ${ZO2ZORI_FUZZ_RUNTIME} -o ${_program} ${_libraries}
    DEPENDS ${_object} ${_extra} ${ZO2ZORI_FUZZ_RUNTIME}
    COMMENT "fuzz: linking zo2zori-${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${_program})
  add_dependencies(${name} zo2zori_fuzz_runtime)

  set(_seeds)
  foreach(_seed ${F_SEEDS})
    if(IS_DIRECTORY ${_seed})
      file(GLOB _files ${_seed}/*)
      list(APPEND _seeds ${_files})
    else()
      list(APPEND _seeds ${_seed})
    endif()
  endforeach()
  string(REPLACE ";" "," _seed_list "${_seeds}")
  # The corpus starts fresh each run; the target's scratch files live in <corpus>.tmp (its
  # TMPDIR), removed when the run ends, whatever its outcome.
  set(_corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  add_test(NAME ${name}_${F_SECONDS}s
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1 ${F_ENV}
            sh -c "rm -rf \"$0\" \"$0.tmp\" && mkdir -p \"$0\" \"$0.tmp\" && \
                   TMPDIR=\"$0.tmp\" \"$@\"; s=$?; rm -rf \"$0.tmp\"; exit $s" ${_corpus}
            ${_program} -max_total_time=${F_SECONDS} -max_len=${F_MAX_LEN} -timeout=20 -rss_limit_mb=2560
            -seed_inputs=${_seed_list} -artifact_prefix=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}_ -print_final_stats=1
            ${_corpus})
  set_tests_properties(${name}_${F_SECONDS}s PROPERTIES LABELS slow TIMEOUT 180)
endfunction()
