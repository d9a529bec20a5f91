// The pad tests' shared kit (see dbc_kit.h).
#include "tests/window/dbc_kit.h"

#include <cstdio>

namespace zo2zori::dbc_test {

using sif_test::Build;
using sif_test::W;

std::string Hex(const u8* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    // Room for a space, two digits and the terminator, the longest piece written.
    char byte[4];
    std::snprintf(byte, sizeof byte, "%s%02X", i == 0 ? "" : " ", bytes[i]);
    text += byte;
  }
  return text;
}

std::string Hex(const std::vector<u8>& bytes) { return Hex(bytes.data(), bytes.size()); }

// Reads port 0 without running a pad frame, so a test can change the held keys and read again
// within the same frame.
std::string PadText() {
  u8 pad[18];
  PadData(0, pad);
  return Hex(pad, 18);
}

std::vector<u8> PadOpen(u32 port, u32 slot, u32 area) {
  return Build(128, {W(0, 1), W(4, port), W(8, slot), W(16, area)});
}

std::vector<u8> PadClose(u32 port, u32 slot) { return Build(128, {W(0, 14), W(4, port), W(8, slot)}); }

// The answer is dropped; a test that checks it has to call Padman itself.
void OpenArea(u32 port, u32 slot, u32 area) { Padman(0, PadOpen(port, slot, area)); }

i32 OpenSocket(u32 port, u32 first, u32 second) {
  const std::vector<u8> reply = dbc::Server(0x80001301, Build(48, {W(8, port), W(40, first), W(44, second)}));
  // The socket number is the word at offset 36 of the reply.
  return static_cast<i32>(sif_test::WordOf(reply, 36));
}

std::vector<u8> Motor(u32 socket, u8 low, u8 high) {
  std::vector<u8> request = Build(24, {W(0, socket), W(12, 1), W(16, 2)});
  // The motor bytes go in after the words, into the last four bytes of the 24-byte request.
  request[20] = low;
  request[21] = high;
  request[22] = 3;
  return request;
}

// The parentheses make a vector of count copies of value; braces would mean a list of two
// elements.
void Fill(u32 address, u32 count, u8 value) { sif_test::PutBytes(address, std::vector<u8>(count, value)); }

}  // namespace zo2zori::dbc_test
