// What the block-by-block tests of this folder share: the expected image of a guest block (poison
// 0xCD, then the values laid by offset) and the first offsets where a block differs from it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/guest_fixtures.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::block_image {

struct Image {
  explicit Image(u32 size) : bytes(size, 0xCD) {}
  void W(u32 at, u32 v) {
    for (u32 i = 0; i < 4; ++i) bytes[at + i] = static_cast<u8>(v >> (8 * i));
  }
  void F(u32 at, float v) { W(at, Bits(v)); }
  void B(u32 at, u8 v) { bytes[at] = v; }
  std::vector<u8> bytes;
};

// The first (at most 12) differing offsets of the block at `block` against `want`.
inline std::string Differences(u32 block, const Image& want) {
  const std::vector<u8> got = GetBytes(block, static_cast<u32>(want.bytes.size()));
  std::string out;
  int shown = 0;
  for (size_t i = 0; i < got.size() && shown < 12; ++i) {
    if (got[i] == want.bytes[i]) continue;
    char line[64];
    std::snprintf(line, sizeof line, "+0x%03zx: %02x want %02x\n", i, got[i], want.bytes[i]);
    out += line;
    ++shown;
  }
  return out;
}

}  // namespace zo2zori::testing::block_image
