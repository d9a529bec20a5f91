# Turns the vendored font files into the C++ byte arrays the font bank opens (cmake -P):
#   cmake -DOUTPUT=file.cpp -DFONTS=name=path|name=path... -P embed_fonts.cmake
# Each name becomes `const unsigned char name[]` and `const std::size_t nameSize` in kv2::ui, as
# game/launcher/font_data.h declares them.
if(NOT OUTPUT OR NOT FONTS)
  message(FATAL_ERROR "embed_fonts.cmake: OUTPUT and FONTS are required")
endif()
string(REPLACE "|" ";" FONTS "${FONTS}")
set(text "// Made at build time by game/launcher/fonts/embed_fonts.cmake from the vendored font files.\n")
string(APPEND text "#include \"game/launcher/font_data.h\"\n\nnamespace kv2::ui {\n")
foreach(entry IN LISTS FONTS)
  if(NOT entry MATCHES "^([A-Za-z0-9_]+)=(.+)$")
    message(FATAL_ERROR "embed_fonts.cmake: '${entry}' is not name=path")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(path ${CMAKE_MATCH_2})
  file(SIZE ${path} size)
  if(size EQUAL 0)
    message(FATAL_ERROR "embed_fonts.cmake: ${path} is empty")
  endif()
  file(READ ${path} hex HEX)
  # Sixteen bytes to a line, each as 0xNN.
  string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(APPEND text "\nconst unsigned char ${name}[] = {\n${hex}};\nconst std::size_t ${name}Size = ${size};\n")
endforeach()
string(APPEND text "\n}  // namespace kv2::ui\n")
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
