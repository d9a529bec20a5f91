// The JSON reader: one recursive descent over the document, values built as it goes.
#include "game/launcher/updater_json.h"

#include <locale.h>

#include <cstdlib>
#include <cstring>

namespace kv2::updater {

Json::Json() = default;
Json::~Json() = default;
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;

namespace {

// The top value has depth 0, so depth 40 is still read and depth 41 clears ok. The limit bounds
// the recursion in Value, which a long run of opening brackets would otherwise drive as deep as
// the document is long.
constexpr int kMaxDepth = 40;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The ranges pick one to four bytes, the lead byte carrying the top bits and each later byte six
// more: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string* out, unsigned code) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code <= 0xFFFF) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Four characters at pos that strtoul with base 16 reads completely.
bool ReadHex4(const std::string& text, size_t pos, unsigned* value) {
  // The first test keeps the unsigned subtraction from wrapping when pos is past the end.
  if (pos > text.size() || text.size() - pos < 4) return false;
  char digits[5];
  std::memcpy(digits, text.data() + pos, 4);
  digits[4] = '\0';
  if (std::memchr(digits, '\0', 4) != nullptr) return false;
  char* end = nullptr;
  const unsigned long read = std::strtoul(digits, &end, 16);
  // An end before the fourth character means strtoul met something that is no hexadecimal digit:
  // for 12G4 it stops after the 2.
  if (end != digits + 4) return false;
  *value = static_cast<unsigned>(read);
  return true;
}

// Made on first use and kept for the life of the program. It fixes the decimal point, so 1.5 reads
// the same under a locale that writes a comma.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

// Lookups can be chained without checks: a missing key gives kNull, which is no object and so
// answers the next lookup with itself. The reference points into members otherwise, so it must not
// outlive this value or a change to it.
const Json& Json::operator[](const char* key) const {
  static const Json kNull;
  if (kind != Kind::Object) return kNull;
  for (const auto& member : members) {
    if (member.first == key) return member.second;
  }
  return kNull;
}

// Moves pos only on success; after a failure it still stands where the digits should have begun.
unsigned JsonReader::Hex4() {
  unsigned value = 0;
  if (!ReadHex4(text, pos, &value)) {
    ok = false;
    return 0;
  }
  pos += 4;
  return value;
}

// Serves both string values and object keys. On success pos ends just after the closing quote.
std::string JsonReader::String() {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  std::string out;
  if (pos >= text.size() || text[pos] != '"') {
    ok = false;
    return out;
  }
  ++pos;
  for (;;) {
    size_t plain = pos;
    while (plain < text.size() && text[plain] != '"' && text[plain] != '\\') ++plain;
    // Everything up to the next quote or backslash is copied in one append, so multi-byte UTF-8
    // passes through unchanged.
    out.append(text, pos, plain - pos);
    pos = plain;
    if (pos >= text.size()) {
      ok = false;
      return out;
    }
    // The scan stopped at a quote or a backslash, so whatever is not the closing quote here starts
    // an escape.
    if (text[pos++] == '"') return out;
    if (pos >= text.size()) {
      ok = false;
      return out;
    }
    const char escaped = text[pos++];
    switch (escaped) {
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'u': {
        const unsigned first = Hex4();
        if (!ok) {
          out.push_back('\0');
          return out;
        }
        unsigned code = first;
        // A high surrogate takes the low one of a directly following escape; without one it
        // stands alone, and a following escape of anything else is read on its own.
        unsigned second = 0;
        if (first >= 0xD800 && first <= 0xDBFF && text.compare(pos, 2, "\\u") == 0 &&
            ReadHex4(text, pos + 2, &second) && second >= 0xDC00 && second <= 0xDFFF) {
          pos += 6;
          // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0x3D * 1024 + 0x200 =
          // 0x1F600.
          code = 0x10000 + (first - 0xD800) * 1024 + (second - 0xDC00);
        }
        AppendUtf8(&out, code);
        break;
      }
      // Quote, backslash and slash stand for themselves, and so does any other character without a
      // case above.
      default: out.push_back(escaped); break;
    }
  }
}

// The first character after the white space selects the kind. On an error the partly built value
// is returned, so callers must look at ok before using it.
Json JsonReader::Value(int depth) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  Json value;
  if (pos >= text.size() || depth > kMaxDepth) {
    ok = false;
    return value;
  }
  const char c = text[pos];
  if (c == '"') {
    value.kind = Json::Kind::String;
    value.text = String();
    return value;
  }
  if (c == '[') {
    value.kind = Json::Kind::Array;
    ++pos;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == ']') {
      ++pos;
      return value;
    }
    for (;;) {
      value.items.push_back(Value(depth + 1));
      if (!ok) return value;
      while (pos < text.size() && IsSpace(text[pos])) ++pos;
      if (pos >= text.size()) {
        ok = false;
        return value;
      }
      // Anything but a comma ends the elements; the test after the loop decides whether it was the
      // closing bracket. After a comma another value must follow, so [1,] fails in the nested
      // Value.
      if (text[pos] != ',') break;
      ++pos;
    }
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == ']') {
      ++pos;
    } else {
      ok = false;
    }
    return value;
  }
  if (c == '{') {
    value.kind = Json::Kind::Object;
    ++pos;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == '}') {
      ++pos;
      return value;
    }
    for (;;) {
      std::string key = String();
      if (!ok) return value;
      while (pos < text.size() && IsSpace(text[pos])) ++pos;
      if (pos >= text.size() || text[pos] != ':') {
        ok = false;
        return value;
      }
      ++pos;
      Json member = Value(depth + 1);
      // A repeated key is stored again, and operator[] finds the earlier one.
      value.members.emplace_back(std::move(key), std::move(member));
      if (!ok) return value;
      while (pos < text.size() && IsSpace(text[pos])) ++pos;
      if (pos >= text.size() || text[pos] != ',') break;
      ++pos;
    }
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == '}') {
      ++pos;
    } else {
      ok = false;
    }
    return value;
  }
  // compare shortens the range at the end of the text, so a remainder of fewer than four
  // characters is simply unequal.
  if (text.compare(pos, 4, "true") == 0) {
    value.kind = Json::Kind::Bool;
    value.boolean = true;
    pos += 4;
    return value;
  }
  if (text.compare(pos, 5, "false") == 0) {
    value.kind = Json::Kind::Bool;
    pos += 5;
    return value;
  }
  if (text.compare(pos, 4, "null") == 0) {
    pos += 4;
    return value;
  }
  const char* start = text.c_str() + pos;
  char* end = nullptr;
  const double number = strtod_l(start, &end, CLocale());
  // Nothing consumed means no number starts here, which also rejects every character that begins
  // no JSON value.
  if (end == start) {
    ok = false;
    return value;
  }
  value.kind = Json::Kind::Number;
  value.number = number;
  pos += static_cast<size_t>(end - start);
  return value;
}

}  // namespace kv2::updater
