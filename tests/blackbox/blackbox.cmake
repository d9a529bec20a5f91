# Black-box tests: a program run as a user runs it, checked from outside by tests/blackbox/run.py.
#
#   zo2zori_add_blackbox(NAME <test>
#                        COMMAND <program or target> [<args>...]
#                        [EXPECT_STATUS <n>]                       # default 0
#                        [STDOUT_LINE <text>...] [STDERR_LINE <text>...]
#                        [STDOUT_REGEX <re>...] [STDERR_REGEX <re>...]
#                        [NOT_STDOUT_LINE <text>...] [NOT_STDERR_LINE <text>...]
#                        [NOT_STDOUT_REGEX <re>...] [NOT_STDERR_REGEX <re>...]
#                        [FILES <path>...] [NOT_FILES <path>...]   # relative to WORKING_DIRECTORY
#                        [ENV <NAME=VALUE>...] [UNSET_ENV <NAME>...]
#                        [WORKING_DIRECTORY <dir>] [STDIN <file>]
#                        [TIMEOUT <seconds>]                       # default 60
#                        [LABELS <label>...])                      # blackbox is always added
#
# A COMMAND that names a target runs that target's program.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZO2ZORI_BLACKBOX_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run.py)

function(zo2zori_add_blackbox)
  cmake_parse_arguments(PARSE_ARGV 0 B ""
    "NAME;EXPECT_STATUS;TIMEOUT;WORKING_DIRECTORY;STDIN"
    "COMMAND;STDOUT_LINE;STDERR_LINE;STDOUT_REGEX;STDERR_REGEX;NOT_STDOUT_LINE;NOT_STDERR_LINE;\
NOT_STDOUT_REGEX;NOT_STDERR_REGEX;FILES;NOT_FILES;ENV;UNSET_ENV;LABELS")
  if(NOT B_NAME OR NOT B_COMMAND)
    message(FATAL_ERROR "zo2zori_add_blackbox: NAME and COMMAND are required")
  endif()
  if(B_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zo2zori_add_blackbox(${B_NAME}): unexpected ${B_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT DEFINED B_EXPECT_STATUS)
    set(B_EXPECT_STATUS 0)
  endif()
  if(NOT B_TIMEOUT)
    set(B_TIMEOUT 60)
  endif()

  # --option=value throughout, so that values starting with "-" stay values.
  set(_checks --status=${B_EXPECT_STATUS} --timeout=${B_TIMEOUT})
  foreach(_pair
      "STDOUT_LINE;stdout-line" "STDERR_LINE;stderr-line" "STDOUT_REGEX;stdout-regex"
      "STDERR_REGEX;stderr-regex" "NOT_STDOUT_LINE;no-stdout-line" "NOT_STDERR_LINE;no-stderr-line"
      "NOT_STDOUT_REGEX;no-stdout-regex" "NOT_STDERR_REGEX;no-stderr-regex" "FILES;file"
      "NOT_FILES;no-file" "ENV;env" "UNSET_ENV;unset-env")
    list(GET _pair 0 _key)
    list(GET _pair 1 _option)
    foreach(_value IN LISTS B_${_key})
      list(APPEND _checks "--${_option}=${_value}")
    endforeach()
  endforeach()
  if(B_WORKING_DIRECTORY)
    list(APPEND _checks "--cwd=${B_WORKING_DIRECTORY}")
  endif()
  if(B_STDIN)
    list(APPEND _checks "--stdin=${B_STDIN}")
  endif()

  list(POP_FRONT B_COMMAND _program)
  if(TARGET ${_program})
    set(_program $<TARGET_FILE:${_program}>)
  endif()

  add_test(NAME ${B_NAME}
    COMMAND ${Python3_EXECUTABLE} ${ZO2ZORI_BLACKBOX_RUNNER} ${_checks} -- ${_program} ${B_COMMAND})
  math(EXPR _ctest_timeout "${B_TIMEOUT} + 30")
  set(_labels blackbox ${B_LABELS})
  list(REMOVE_DUPLICATES _labels)
  set_tests_properties(${B_NAME} PROPERTIES LABELS "${_labels}" TIMEOUT ${_ctest_timeout})
endfunction()

# The runner itself: passing cases pass, and each kind of wrong outcome is a failure.
add_test(NAME blackbox_runner_selftest COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/selftest.py)
set_tests_properties(blackbox_runner_selftest PROPERTIES LABELS blackbox TIMEOUT 120)

# The checks reach the runner: a line the program never prints must fail the test.
zo2zori_add_blackbox(NAME blackbox_missing_line_fails
  COMMAND zo2zori-testgame
  EXPECT_STATUS 64
  STDERR_LINE "[host] a line this program never prints"
  TIMEOUT 30)
set_tests_properties(blackbox_missing_line_fails PROPERTIES WILL_FAIL TRUE)

# The command line, the run and the player's start-up.
include(${CMAKE_CURRENT_LIST_DIR}/run_cases.cmake)
