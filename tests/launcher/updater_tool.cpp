// The updater's pieces for tests/launcher/updater_reference.py to compare with references of its
// own:
//   updater_tool sha FILE|- SEED    the streaming SHA-256 of the bytes fed in random chunks of 1 to
//                                   65536 bytes ("streaming <hex>"), and for a file the whole
//                                   file's through zo2zori::Sha256Hex ("whole <hex>")
//   updater_tool json FILE...       per file one line: "ERR" when the reader fails, else the value
//                                   as JSON with every string as the hexadecimal of its bytes:
//                                   {"s": hex}, {"a": [...]}, {"o": [[hex, value], ...]}, numbers
//                                   with 17 digits and always a fraction or exponent, true, false,
//                                   null
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/launcher/streaming_sha256.h"
#include "game/launcher/updater_json.h"
#include "host/disc/disc.h"

namespace {

using kv2::updater::Json;

std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char c : bytes) out += {kHex[c >> 4], kHex[c & 15]};
  return out;
}

void Dump(const Json& value, std::string* out) {
  switch (value.kind) {
    case Json::Kind::Null: *out += "null"; return;
    case Json::Kind::Bool: *out += value.boolean ? "true" : "false"; return;
    case Json::Kind::Number: {
      char text[64];
      std::snprintf(text, sizeof text, "%.17g", value.number);
      *out += text;
      if (std::strpbrk(text, ".eEn") == nullptr) *out += ".0";  // read back as a float, -0 included
      return;
    }
    case Json::Kind::String: *out += "{\"s\": \"" + Hex(value.text) + "\"}"; return;
    case Json::Kind::Array:
      *out += "{\"a\": [";
      for (size_t i = 0; i < value.items.size(); ++i) {
        if (i != 0) *out += ", ";
        Dump(value.items[i], out);
      }
      *out += "]}";
      return;
    case Json::Kind::Object:
      *out += "{\"o\": [";
      for (size_t i = 0; i < value.members.size(); ++i) {
        if (i != 0) *out += ", ";
        *out += "[\"" + Hex(value.members[i].first) + "\", ";
        Dump(value.members[i].second, out);
        *out += "]";
      }
      *out += "]}";
      return;
  }
}

std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int Sha(const char* path, unsigned seed) {
  const bool from_stdin = std::strcmp(path, "-") == 0;
  FILE* in = from_stdin ? stdin : std::fopen(path, "rb");
  if (in == nullptr) return 2;
  std::mt19937 random(seed);
  std::uniform_int_distribution<size_t> size(1, 65536);
  std::vector<unsigned char> piece(65536);
  kv2::updater::StreamingSha256 hash;
  for (;;) {
    const size_t want = size(random);
    const size_t got = std::fread(piece.data(), 1, want, in);
    hash.Update(piece.data(), got);
    if (got < want) break;
  }
  std::printf("streaming %s\n", hash.FinalHex().c_str());
  if (!from_stdin) {
    std::fclose(in);
    const std::string whole = ReadAll(path);
    std::printf("whole %s\n", zo2zori::Sha256Hex(reinterpret_cast<const u8*>(whole.data()), whole.size()).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "sha") == 0) return Sha(argv[2], static_cast<unsigned>(std::stoul(argv[3])));
  if (argc >= 2 && std::strcmp(argv[1], "json") == 0) {
    for (int i = 2; i < argc; ++i) {
      const std::string text = ReadAll(argv[i]);
      kv2::updater::JsonReader reader(text);
      const Json value = reader.Value(0);
      std::string line;
      if (reader.ok) Dump(value, &line);
      std::printf("%s\n", reader.ok ? line.c_str() : "ERR");
    }
    return 0;
  }
  std::fprintf(stderr, "usage: updater_tool sha FILE|- SEED | json FILE...\n");
  return 2;
}
