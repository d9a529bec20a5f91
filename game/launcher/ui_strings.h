// Two small text functions the launcher, its screens and the settings catalog share.
#pragma once

#include <string>

namespace kv2::ui {

// True when the text, lower-cased byte by byte with the C library's tolower, is "on", "1",
// "true" or "yes".
bool IsOnValue(const std::string& text);
// A copy with every byte passed through the C library's toupper.
std::string ToUpper(const std::string& text);

}  // namespace kv2::ui
