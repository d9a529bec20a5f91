// ShownPath: one pass over the bytes, UTF-8 decoded as the Unicode standard reads it (the
// continuation byte ranges of each lead byte), ill-formed parts replaced one maximal part at a time.
#include "host/base/shown_path.h"

#include <cstdio>

namespace zo2zori {
namespace {

// The replacement character, U+FFFD, in UTF-8.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The continuation bytes a lead byte takes and the range its first one must lie in (the later
// ones lie in 0x80-0xBF); none for a byte that starts no sequence.
struct Lead {
  int continuations;
  unsigned char low, high;
};

Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
  if (byte == 0xE0) return {2, 0xA0, 0xBF};  // below 0xA0 it would be a longer form of a shorter one
  if (byte == 0xED) return {2, 0x80, 0x9F};  // from 0xA0 on the UTF-16 surrogates
  if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
  if (byte == 0xF0) return {3, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
  if (byte == 0xF4) return {3, 0x80, 0x8F};  // from 0x90 on past U+10FFFF
  return {0, 0, 0};
}

void AppendEscape(std::string* shown, const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  *shown += text;
}

}  // namespace

std::string ShownPath(std::string_view path) {
  std::string shown;
  shown.reserve(path.size());
  size_t at = 0;
  while (at < path.size()) {
    const unsigned char byte = static_cast<unsigned char>(path[at]);
    if (byte < 0x80) {
      if (byte == '\n') {
        shown += "\\n";
      } else if (byte == '\r') {
        shown += "\\r";
      } else if (byte == '\t') {
        shown += "\\t";
      } else if (byte < 0x20 || byte == 0x7F) {
        AppendEscape(&shown, "\\x%02x", byte);
      } else {
        shown += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    const Lead lead = LeadOf(byte);
    size_t end = at + 1;
    bool whole = lead.continuations > 0;
    for (int i = 0; i < lead.continuations; ++i, ++end) {
      const unsigned char low = i == 0 ? lead.low : 0x80, high = i == 0 ? lead.high : 0xBF;
      const unsigned char next = end < path.size() ? static_cast<unsigned char>(path[end]) : 0;
      if (next < low || next > high) {  // the text's end reads as 0, below every range
        whole = false;
        break;
      }
    }
    if (!whole) {
      shown += kReplacement;  // the lead and the continuation bytes that fit it
      at = end;
      continue;
    }
    unsigned code = byte & (0xFF >> (lead.continuations + 2));
    for (size_t i = at + 1; i < end; ++i) code = code << 6 | (static_cast<unsigned char>(path[i]) & 0x3F);
    if (code <= 0x9F || code == 0x2028 || code == 0x2029) {
      AppendEscape(&shown, "\\u%04x", code);
    } else {
      shown.append(path.substr(at, end - at));
    }
    at = end;
  }
  return shown;
}

}  // namespace zo2zori
