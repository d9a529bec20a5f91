// The message font and picture uploads through the real GS library and the real GIF channel into
// the software GS (generated/guest/lifted_007/00196580.cpp): GS memory holds the cell or picture
// and its colour table where the drawing's TEX0 words address them, and the text drawing has each
// glyph's cell in GS memory when its sprite is sent. Expected texels come from the 4-bit layout
// (pixel x of a row in byte x / 2, the low nibble first) of the fixture written here.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

std::vector<u8> Random(u32 n, u32 seed) {
  std::mt19937 random(seed);
  std::vector<u8> out(n);
  for (u8& b : out) b = static_cast<u8>(random());
  return out;
}

u32 Nibble(const std::vector<u8>& image, u32 row_bytes, u32 x, u32 y) {
  const u8 b = image[y * row_bytes + x / 2];
  return (x & 1) != 0 ? b >> 4 : b & 0xF;
}

class MessageUploads : public ::testing::Test {
 protected:
  void SetUp() override {
    gslib::UseEveryRow();
    InstallDevices();
    gslib::PutUploadTable();
  }
};

TEST_F(MessageUploads, CellAndPictureLandWhereTheTextureWordsReadThem) {
  struct Case {
    u32 routine, w, h, block, texture_width;  // texture width in 64-texel units of the TEX0 word
  };
  for (const Case& k : {Case{game::kUploadCell, 32, 24, 0x3A60, 1}, Case{game::kUploadPicture, 512, 64, 0x3C40, 8}}) {
    SCOPED_TRACE(k.routine);
    const std::vector<u8> image = Random(k.w * k.h / 2, k.routine);
    const std::vector<u8> table = Random(64, k.routine + 1);
    PutBytes(0x01200000, image);
    PutBytes(0x01210000, table);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01200000, 0x01210000});
    CallGuest(ctx, k.routine);
    const gs::Gs& gs = gs::TheGs();
    gs.Finish();
    for (u32 y = 0; y < k.h; y += 5) {
      for (u32 x = 0; x < k.w; x += 3) {
        ASSERT_EQ(gs.memory.Read(k.block, k.texture_width, x, y, 20), Nibble(image, k.w / 2, x, y)) << x << "," << y;
      }
    }
    for (u32 n = 0; n < 16; ++n) {
      const u32 want = table[4 * n] | table[4 * n + 1] << 8 | table[4 * n + 2] << 16 |
                       static_cast<u32>(table[4 * n + 3]) << 24;
      EXPECT_EQ(gs.memory.Read(0x3FFC, 1, n % 8, n / 8, 0), want) << n;
    }
  }
}

TEST_F(MessageUploads, EachGlyphsCellIsInGsMemoryWhenItsSpriteIsSent) {
  // Cells 0 ("!" and '"') and 1 ("#"), each 320 bytes of random texels.
  const std::vector<u8> cells = Random(640, 7);
  PutBytes(0x01CB7B40, cells);
  PutBytes(0x01CB7B00, Random(64, 8));
  PutString(0x01000000, "!#\"");
  StandIns s;
  std::vector<std::vector<u32>> seen;  // texels (0..19, row 3) at each sprite
  s.Add(game::kSetUpSprite, [&](Context&) {
    const gs::Gs& gs = gs::TheGs();
    gs.Finish();
    std::vector<u32> row;
    for (u32 x = 0; x < 20; ++x) row.push_back(gs.memory.Read(0x3A60, 1, x, 3, 20));
    seen.push_back(row);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {170, 167, 0x01000000, 40});
  CallGuest(ctx, game::kBoxText);
  ASSERT_EQ(seen.size(), 3u);
  for (size_t g = 0; g < 3; ++g) {
    const u32 cell = g == 1 ? 1 : 0;
    const std::vector<u8> image(cells.begin() + 320 * cell, cells.begin() + 320 * (cell + 1));
    std::vector<u32> want;
    for (u32 x = 0; x < 20; ++x) want.push_back(Nibble(image, 16, x, 3));
    EXPECT_EQ(seen[g], want) << g;
  }
}

}  // namespace
}  // namespace zo2zori::testing
