// Paths as the log, the terminal and message boxes show them: one line of text whatever bytes the
// name holds.
#pragma once

#include <string>
#include <string_view>

namespace zo2zori {

// The path (or a text from outside that names one, such as a refusal's reason) as it is printed:
// a line feed, carriage return or tab as \n, \r or \t, any other control byte (below 0x20, and
// 0x7F) as \x and two lower-case hexadecimal digits, a C1 control character (U+0080-U+009F) and
// the line and paragraph separators (U+2028, U+2029) as \u and four digits, and each ill-formed
// UTF-8 sequence (its longest start that could still have been well formed) as U+FFFD. Everything
// else, valid UTF-8 and a backslash included, stays as it is. The text shown holds no line break
// and nothing a terminal takes as a command, and shown again it stays the same.
std::string ShownPath(std::string_view path);

}  // namespace zo2zori
