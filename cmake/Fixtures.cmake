# Test fixtures: files made at build time by real tools we did not write (a MIPS cross compiler,
# qemu-mipsel, sha256sum, genisoimage ...), into ${ZO2ZORI_FIXTURE_DIR}.
#
#   zo2zori_add_fixture(NAME <name>
#                       OUTPUT <file> [<file>...]     # relative to the fixture folder
#                       TOOLS <program>...            # looked up with find_program
#                       COMMAND <word>... [COMMAND <word>...]
#                       [DEPENDS <file>...])
#
# A COMMAND word equal to one of the TOOLS is replaced by the program found. A command whose
# last two words are "> <file>" writes its standard output to that file (relative to the
# folder of the first output, where every command runs); the file is replaced only when the
# command succeeds.
#
# When a tool is missing the fixture is not built; its outputs are still declared in
# ${ZO2ZORI_FIXTURE_DIR}/manifest.tsv (output, fixture name, missing tools) so that tests can
# say which tool is missing (tests/fixtures/fixture.h). After the call ZO2ZORI_FIXTURE_<name>_FOUND
# tells the caller whether the fixture is built.
#
# Every fixture is part of the target zo2zori_fixtures, which the default build makes.

set(ZO2ZORI_FIXTURE_DIR "${CMAKE_BINARY_DIR}/fixtures")
file(MAKE_DIRECTORY "${ZO2ZORI_FIXTURE_DIR}")

add_custom_target(zo2zori_fixtures ALL)
set_property(GLOBAL PROPERTY ZO2ZORI_FIXTURE_MANIFEST "")

function(zo2zori_add_fixture)
  # Parsed by hand: cmake_parse_arguments would merge the COMMAND groups into one.
  set(F_NAME "")
  set(F_OUTPUT "")
  set(F_TOOLS "")
  set(F_DEPENDS "")
  set(_key "")
  set(_count 0)
  foreach(_word IN LISTS ARGN)
    if(_word MATCHES "^(NAME|OUTPUT|TOOLS|DEPENDS)$")
      set(_key "${_word}")
    elseif(_word STREQUAL "COMMAND")
      math(EXPR _count "${_count} + 1")
      set(_command_${_count} "")
      set(_key COMMAND)
    elseif(_key STREQUAL "COMMAND")
      list(APPEND _command_${_count} "${_word}")
    elseif(_key)
      list(APPEND F_${_key} "${_word}")
    else()
      message(FATAL_ERROR "zo2zori_add_fixture: unexpected '${_word}'")
    endif()
  endforeach()
  if(NOT F_NAME OR NOT F_OUTPUT OR _count EQUAL 0)
    message(FATAL_ERROR "zo2zori_add_fixture(${F_NAME}): NAME, OUTPUT and a COMMAND are required")
  endif()

  # The tools.
  set(_missing "")
  foreach(_tool IN LISTS F_TOOLS)
    string(MAKE_C_IDENTIFIER "${_tool}" _id)
    find_program(ZO2ZORI_TOOL_${_id} NAMES "${_tool}")
    if(ZO2ZORI_TOOL_${_id})
      set(_path_${_id} "${ZO2ZORI_TOOL_${_id}}")
    else()
      list(APPEND _missing "${_tool}")
    endif()
  endforeach()

  string(REPLACE ";" " " _missing_text "${_missing}")
  set(_outputs "")
  foreach(_out IN LISTS F_OUTPUT)
    list(APPEND _outputs "${ZO2ZORI_FIXTURE_DIR}/${_out}")
    set_property(GLOBAL APPEND PROPERTY ZO2ZORI_FIXTURE_MANIFEST "${_out}\t${F_NAME}\t${_missing_text}")
  endforeach()
  list(GET _outputs 0 _first)
  get_filename_component(_workdir "${_first}" DIRECTORY)

  if(_missing)
    string(REPLACE ";" ", " _text "${_missing}")
    message(STATUS "Fixture ${F_NAME} not built: missing ${_text}")
    set(ZO2ZORI_FIXTURE_${F_NAME}_FOUND FALSE PARENT_SCOPE)
    return()
  endif()

  set(_args "")
  foreach(_i RANGE 1 ${_count})
    set(_words "")
    foreach(_word IN LISTS _command_${_i})
      string(MAKE_C_IDENTIFIER "${_word}" _id)
      if(_word IN_LIST F_TOOLS)
        list(APPEND _words "${_path_${_id}}")
      else()
        list(APPEND _words "${_word}")
      endif()
    endforeach()
    list(LENGTH _words _n)
    set(_redirect "")
    if(_n GREATER 2)
      math(EXPR _at "${_n} - 2")
      list(GET _words ${_at} _marker)
      if(_marker STREQUAL ">")
        math(EXPR _last "${_n} - 1")
        list(GET _words ${_last} _redirect)
        list(REMOVE_AT _words ${_at} ${_last})
      endif()
    endif()
    if(_redirect)
      # sh -c 'script' <file> <command...>: $0 is the file, "$@" the command.
      list(APPEND _args COMMAND sh -c "\"$@\" > \"$0.part\" && mv -f \"$0.part\" \"$0\"" "${_redirect}" ${_words})
    else()
      list(APPEND _args COMMAND ${_words})
    endif()
  endforeach()

  add_custom_command(
    OUTPUT ${_outputs}
    ${_args}
    DEPENDS ${F_DEPENDS}
    WORKING_DIRECTORY "${_workdir}"
    COMMENT "Fixture ${F_NAME}"
    VERBATIM)
  add_custom_target(zo2zori_fixture_${F_NAME} DEPENDS ${_outputs})
  add_dependencies(zo2zori_fixtures zo2zori_fixture_${F_NAME})
  file(MAKE_DIRECTORY "${_workdir}")
  set(ZO2ZORI_FIXTURE_${F_NAME}_FOUND TRUE PARENT_SCOPE)
endfunction()

# The manifest is written once every directory has declared its fixtures.
function(_zo2zori_write_fixture_manifest)
  get_property(_rows GLOBAL PROPERTY ZO2ZORI_FIXTURE_MANIFEST)
  set(_text "")
  foreach(_row IN LISTS _rows)
    string(APPEND _text "${_row}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${ZO2ZORI_FIXTURE_DIR}/manifest.tsv" CONTENT "${_text}" @ONLY)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _zo2zori_write_fixture_manifest)
