// The preview palette ramps at their interface: every byte of the four groups for colours whose
// ramps are exact ((11, 125, -65): steps 1, 4 and -1, highlight legs of 4), the over-range
// component 239 (stored as its low 8 bits), the CSM1 slot order, alpha 0x80 everywhere, the
// selected set index and nothing written past the 5120 bytes; and twenty colours whose steps
// round, against the EE model of 001ce6e8_ramp_model.py.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

// A colour word as the ramp model reads it.
std::string Hex(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(v));
  return text;
}

constexpr u32 kDataSize = 0xA500;

// The slot of shade e, from the game's table.
u32 SlotOf(u32 e) {
  if (e >= 8 && e <= 15) return e + 8;
  if (e >= 16 && e <= 23) return e - 8;
  if (e >= 40 && e <= 47) return e + 8;
  if (e >= 48 && e <= 55) return e - 8;
  return e;
}

// Shade e of a component whose ramp is exact: the first leg from 3 in steps of d1 up to shade 38,
// then from there in steps of d2.
int Shade(u32 e, int d1, int d2) {
  return e <= 38 ? 3 + d1 * static_cast<int>(e) : 3 + 38 * d1 + d2 * static_cast<int>(e - 38);
}

u32 LayColours(FixtureHeap& heap, i8 set, int red, int green, int blue) {
  const u32 data = heap.Alloc(kDataSize);
  Poison(data, kDataSize, 0x11);  // set 0 and everything else: colour words 0x11111111
  Put32(game::kDataWord, data);
  Put8(data + 0xA43A, static_cast<u8>(set));
  const u32 colours = data + 0x8DE0 + 768 * static_cast<u32>(static_cast<int>(set));
  for (u32 g = 0; g < 4; ++g)
    for (u32 c = 0; c < 5; ++c) {
      Put32(colours + 64 * g + 12 * c + 0, static_cast<u32>(red));
      Put32(colours + 64 * g + 12 * c + 4, static_cast<u32>(green));
      Put32(colours + 64 * g + 12 * c + 8, static_cast<u32>(blue));
    }
  return data;
}

TEST(Ramps, EveryByteOfTheFourGroupsForExactRamps) {
  Rows rows({game::kRamps});
  FixtureHeap heap;
  LayColours(heap, 1, 11, 125, -65);
  const u32 dest = heap.Alloc(5120 + 64);
  Poison(dest, 5120 + 64, 0xEE);
  Call(game::kRamps, {dest});
  for (u32 g = 0; g < 4; ++g)
    for (u32 c = 0; c < 5; ++c)
      for (u32 e = 0; e < 64; ++e) {
        SCOPED_TRACE(::testing::Message() << "group " << g << " colour " << c << " shade " << e);
        const u32 at = dest + 1280 * g + 256 * c + 4 * SlotOf(e);
        EXPECT_EQ(Get8(at + 0), static_cast<u8>(Shade(e, 1, 4)));
        EXPECT_EQ(Get8(at + 1), static_cast<u8>(Shade(e, 4, 4)));
        EXPECT_EQ(Get8(at + 2), static_cast<u8>(Shade(e, -1, 4)));
        EXPECT_EQ(Get8(at + 3), 0x80);
      }
  // Worked values: shade 8 (11) in slot 16, shade 16 (19) in slot 8; shade 63 of red 141; blue
  // shade 4 is 0xff and shade 38 0xdd.
  EXPECT_EQ(Get8(dest + 4 * 16), 11);
  EXPECT_EQ(Get8(dest + 4 * 8), 19);
  EXPECT_EQ(Get8(dest + 4 * 63), 141);
  EXPECT_EQ(Get8(dest + 4 * 4 + 2), 0xFF);
  EXPECT_EQ(Get8(dest + 4 * 38 + 2), 0xDD);
  EXPECT_EQ(Get8(dest + 4 * 63 + 1), 255);
  for (u32 o = 5120; o < 5120 + 64; ++o) {
    EXPECT_EQ(Get8(dest + o), 0xEE) << o;
  }
}

// Component 239: L = 269, step 7; shade 36 is 255, 37 (262) is stored as 6 and 38 (269) as 13.
TEST(Ramps, ComponentsBeyondTheByteKeepTheirLowBits) {
  Rows rows({game::kRamps});
  FixtureHeap heap;
  LayColours(heap, 0, 239, 239, 239);
  const u32 dest = heap.Alloc(5120);
  Call(game::kRamps, {dest});
  for (u32 e = 0; e <= 38; ++e)
    EXPECT_EQ(Get8(dest + 1280 * 3 + 256 * 4 + 4 * SlotOf(e)), static_cast<u8>(3 + 7 * e)) << e;
  EXPECT_EQ(Get8(dest + 4 * 36), 255);
  EXPECT_EQ(Get8(dest + 4 * 37), 6);
  EXPECT_EQ(Get8(dest + 4 * 38), 13);
}

// Twenty different colours (steps that round, negative and over-range components, a highlight
// capped and one not), set index 2 read signed, the other sets never read.
TEST(Ramps, TwentyColoursAgainstTheEeModel) {
  Rows rows({game::kRamps});
  FixtureHeap heap;
  const u32 data = heap.Alloc(kDataSize);
  Poison(data, kDataSize, 0x11);
  Put32(game::kDataWord, data);
  Put8(data + 0xA43A, 2);
  auto component = [](u32 g, u32 c, u32 k) { return static_cast<int>(53 * g + 29 * c + 71 * k) % 290 - 40; };
  std::vector<std::string> commands;
  for (u32 g = 0; g < 4; ++g)
    for (u32 c = 0; c < 5; ++c) {
      for (u32 k = 0; k < 3; ++k)
        Put32(data + 0x8DE0 + 768 * 2 + 64 * g + 12 * c + 4 * k, static_cast<u32>(component(g, c, k)));
      commands.push_back(Hex(component(g, c, 0)) + " " + Hex(component(g, c, 1)) + " " + Hex(component(g, c, 2)));
    }
  const std::vector<std::vector<u32>> model =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001ce6e8_ramp_model.py", commands);
  const u32 dest = heap.Alloc(5120);
  Call(game::kRamps, {dest});
  for (u32 n = 0; n < 20; ++n) {
    ASSERT_EQ(model[n].size(), 64u);
    for (u32 i = 0; i < 64; ++i) {
      ASSERT_EQ(Get32(dest + 1280 * (n / 5) + 256 * (n % 5) + 4 * i), model[n][i]) << "ramp " << n << " slot " << i;
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
