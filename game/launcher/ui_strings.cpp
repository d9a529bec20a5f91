// The shared text functions of the UI.
#include "game/launcher/ui_strings.h"

#include <cctype>

namespace kv2::ui {

// An exact match on a lower-cased copy, with no trimming: "TRUE" passes, " on" does not.
bool IsOnValue(const std::string& text) {
  std::string lower = text;
  // The cast keeps bytes above 0x7F from reaching tolower as negative values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "on" || lower == "1" || lower == "true" || lower == "yes";
}

std::string ToUpper(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace kv2::ui
