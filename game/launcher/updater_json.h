// The updater's JSON reader: enough of JSON for the release list, read once into values. Nesting
// deeper than 40 below the top value, a missing closing bracket, a bad escape or a text that ends
// early clear ok; text after the top value is not looked at. Numbers are read as the C library's
// strtod reads them (in the C locale); strings keep every byte that is not an escape, and \u
// escapes become UTF-8, a surrogate pair one code point.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kv2::updater {

struct Json {
  enum class Kind : int { Null = 0, Bool = 1, Number = 2, String = 3, Array = 4, Object = 5 };

  // Made in updater_json.cpp, where the pairs of members are whole types: a compiler that checks
  // the pair's traits while Json is still being defined (clang with libstdc++) refuses them here.
  Json();
  ~Json();
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;

  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;                            // an array's elements
  std::vector<std::pair<std::string, Json>> members;  // an object's members, in document order

  // The value of the first member named key; a shared Null when this is no object or has none.
  const Json& operator[](const char* key) const;
};

struct JsonReader {
  // The whole document (not owned).
  explicit JsonReader(const std::string& document) : text(document) {}

  // The value at pos after white space (space, tab, LF, CR); depth is its container's plus one,
  // 0 for the top value.
  Json Value(int depth);
  // A string at pos after white space; clears ok (and returns what it read) when there is none.
  std::string String();
  // Four hexadecimal digits at pos, read as the C library's strtoul reads them; 0 and ok cleared
  // when they are not there.
  unsigned Hex4();

  const std::string& text;
  size_t pos = 0;
  bool ok = true;  // turns false at the first error, never back
};

}  // namespace kv2::updater
