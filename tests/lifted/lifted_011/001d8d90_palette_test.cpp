// The palette builds of a colour set at their interface, with the real colour ramp beneath them
// and a recording stand-in for the queued image transfer: the built ramps against the model of
// 001d8d90_ramp_model.py, the eight queued transfers with their registers, the ramp colour cache
// and what is left alone.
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

// The set takes 256 bytes and the buffer 20 ramps of 0x100 bytes, 5120 in all. The gap of 0x1000
// between them keeps the guard bytes laid below the buffer clear of the set.
constexpr u32 kSet = 0x01C00000, kBuffer = 0x01C01000;

// A colour set whose 60 components are all different: group g, colour r, channel ch.
i32 Component(u32 g, u32 r, u32 ch) { return static_cast<i32>(9 * g + 40 * r + 3 * ch) - 5; }

// Five colours of 0xC bytes fill 0x3C of a group's 0x40, so the word at +0x3C keeps its poison.
// Group 2, colour 1, channel 1 lies at 0x80 + 0xC + 4 = 0x90 and holds 18 + 40 + 3 - 5 = 56.
void PutSet(u32 set) {
  Poison(set, 256);
  for (u32 g = 0; g < 4; ++g)
    for (u32 r = 0; r < 5; ++r)
      for (u32 ch = 0; ch < 3; ++ch) Put32(set + 0x40 * g + 0xC * r + 4 * ch, static_cast<u32>(Component(g, r, ch)));
}

// The model's 20 ramps of the set, base colour c + 30 for every component (exact as floats here).
std::vector<std::vector<u32>> ModelRamps() {
  // Commands go in as group * 5 + colour, the order in which the ramps lie in the buffer, so row n
  // of the result can be compared with ramp n.
  std::vector<std::string> commands;
  char line[64];
  for (u32 g = 0; g < 4; ++g)
    for (u32 r = 0; r < 5; ++r) {
      // The model takes float bit patterns, not decimal text, so nothing is lost on the way.
      // Component(0, 0, 0) is -5, giving 25.0 and the text 41c80000.
      std::snprintf(line, sizeof line, "%08x %08x %08x", Bits(static_cast<float>(Component(g, r, 0) + 30)),
                    Bits(static_cast<float>(Component(g, r, 1) + 30)),
                    Bits(static_cast<float>(Component(g, r, 2) + 30)));
      commands.push_back(line);
    }
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001d8d90_ramp_model.py", commands);
}

// A failed ASSERT here leaves this helper but not the test that called it, so the checks after the
// call still run.
void ExpectRamps(u32 buffer, const std::vector<std::vector<u32>>& model) {
  for (u32 n = 0; n < 20; ++n) {
    ASSERT_EQ(model[n].size(), 64u);
    for (u32 i = 0; i < 64; ++i)
      ASSERT_EQ(Get32(buffer + 0x100 * n + 4 * i), model[n][i]) << "ramp " << n << " slot " << i;
  }
}

void PutClutTable(std::initializer_list<u16> halves) {
  u32 a = game::kClutTable;
  for (u16 h : halves) {
    Put16(a, h);
    a += 2;
  }
}

TEST(MenuPaletteBuild, BuildsTheTwentyRampsIntoTheBufferAlone) {
  Rows rows({game::kBuildPalettes, game::kRamp});
  StandIns s;
  s.Strict({game::kBuildPalettes, game::kRamp});
  PutSet(kSet);
  Poison(kBuffer - 16, 5120 + 32);
  Poison(game::kColourTableA, 0x200);
  // The snapshot has to follow the two fills above, or their own writes would count as changes
  // made by the call.
  MemorySnapshot cache({{game::kColourTableA, 0x200}, {kSet, 256}});
  lifted::Context ctx = NewGuestContext();
  ctx.fpr[20] = 0x12345678;
  SetArgs(ctx, {kSet, kBuffer});
  const GuestResult r = CallGuest(ctx, game::kBuildPalettes, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(ctx.fpr[20], 0x12345678u);
  ExpectRamps(kBuffer, ModelRamps());
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(Get8(kBuffer - 16 + i), 0xCDu);
    EXPECT_EQ(Get8(kBuffer + 5120 + i), 0xCDu);
  }
  EXPECT_TRUE(cache.Changes().empty()) << "no static area and not the set";
}

TEST(MenuPaletteBuild, RampCallsComeFromTheirSiteWithThirtyAdded) {
  Rows rows({game::kBuildPalettes});
  StandIns s;
  s.Add(game::kRamp);
  // All 20 calls are expected to pass the same stack address, so the three floats must be copied
  // at the moment of each call; read afterwards, they would show the last colour alone.
  s.Capture(game::kRamp, {StandIns::AtRegister(lifted::kA0, 12)});
  PutSet(kSet);
  // Group 3, colour 4 is ramp 3 * 5 + 4 = 19, the last one built, which is why the window of call
  // 19 is examined below.
  Put32(kSet + 0x40 * 3 + 0xC * 4, 0);          // 0 -> 30.0
  Put32(kSet + 0x40 * 3 + 0xC * 4 + 4, 225);    // 225 -> 255.0
  Put32(kSet + 0x40 * 3 + 0xC * 4 + 8, static_cast<u32>(-300));  // -> -270.0, not clamped
  Call(game::kBuildPalettes, {kSet, kBuffer}, Returns::kWord);
  ASSERT_EQ(s.Calls(game::kRamp).size(), 20u);
  for (u32 n = 0; n < 20; ++n) {
    const RecordedCall& call = s.Calls(game::kRamp)[n];
    EXPECT_EQ(call.Ra(), 0x001D9504u);
    EXPECT_EQ(call.Arg(0), kTestSp - 0xA0);
    EXPECT_EQ(call.Arg(1), kBuffer + 0x100 * n);
  }
  const std::vector<u8>& last = s.Calls(game::kRamp)[19].windows[0];
  // Little-endian floats: 30.0 is 0x41F00000, 255.0 is 0x437F0000 and -270.0 is 0xC3870000.
  EXPECT_EQ(last, (std::vector<u8>{0, 0, 0xF0, 0x41, 0, 0, 0x7F, 0x43, 0, 0, 0x87, 0xC3}));
}

TEST(MenuPanelPalettes, BuildsQueuesEightTransfersAndCachesTheSet) {
  Rows rows({game::kPanelPictures, game::kRamp});
  StandIns s;
  s.Add(game::kLinkPicture);
  PutSet(kSet);
  // 16777217 is 2^24 + 1, the first whole number a single-precision float cannot hold, so the
  // expected cache word shows that the value passes through a float on its way there.
  Put32(kSet + 0x40 * 2 + 0xC * 1 + 4, 16777217);  // cached as 16777216
  // The last entry has its top bit set to tell a signed halfword load from an unsigned one: the
  // transfer must receive it sign-extended to 64 bits.
  PutClutTable({0x3D40, 0x3D44, 0x3D48, 0x3D4C, 0x3D50, 0x3D54, 0x3D58, 0x8000});
  Poison(game::kPanelBuffer - 16, 5120 + 32);
  Poison(game::kColourTableA - 16, 256 + 16);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  ctx.fpr[20] = 0x3F000000;
  SetArgs(ctx, {kSet});
  const GuestResult r = CallGuest(ctx, game::kPanelPictures, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(ctx.fpr[20], 0x3F000000u);

  // The ramps: the model's, but group 2 colour 1 built from 16777217 + 30 as the EE converts it.
  std::vector<std::vector<u32>> model = ModelRamps();
  // The sum 16777247 lies between two floats. Rounding toward zero gives 16777246, while the
  // host's usual round-to-even would give 16777248, so the expected value is written as a literal
  // and not computed like its neighbours.
  model[2 * 5 + 1] = ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001d8d90_ramp_model.py",
                               std::vector<std::string>{[] {
                                 char line[64];
                                 std::snprintf(line, sizeof line, "%08x %08x %08x",
                                               Bits(static_cast<float>(Component(2, 1, 0) + 30)), Bits(16777246.0f),
                                               Bits(static_cast<float>(Component(2, 1, 2) + 30)));
                                 return std::string(line);
                               }()})[0];
  ExpectRamps(game::kPanelBuffer, model);
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(Get8(game::kPanelBuffer - 16 + i), 0xCDu);
    EXPECT_EQ(Get8(game::kPanelBuffer + 5120 + i), 0xCDu);
    EXPECT_EQ(Get8(game::kColourTableA - 16 + i), 0xCDu);
  }

  const auto& q = s.Calls(game::kLinkPicture);
  ASSERT_EQ(q.size(), 8u);
  const u64 blocks[8] = {0x3D40, 0x3D44, 0x3D48, 0x3D4C, 0x3D50, 0x3D54, 0x3D58, 0xFFFFFFFFFFFF8000ull};
  for (u32 k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const RecordedCall& call = q[k];
    // Transfers come in pairs, two for a group: k = 5 is the second one of group 2.
    const u32 g = k / 2;
    const bool main = k % 2 == 0;
    // A group's five ramps take 0x500 bytes. The first transfer covers four of them, 16 * 16 words
    // = 0x400 bytes, and the second the fifth ramp, 16 * 4 words = 0x100 bytes. For k = 5 the
    // source is the buffer + 0xA00 + 0x400.
    EXPECT_EQ(call.Arg(0), game::kPanelBuffer + 0x500 * g + (main ? 0 : 0x400));
    EXPECT_EQ(call.Arg(1), blocks[k]);
    EXPECT_EQ(call.Arg(2), 1u);
    EXPECT_EQ(call.Arg(3), 0u);
    EXPECT_EQ(call.Arg(4), 0u);
    EXPECT_EQ(call.Arg(5), 0u);
    EXPECT_EQ(call.Arg(6), 16u);
    EXPECT_EQ(call.Arg(7), main ? 16u : 4u);
    EXPECT_EQ(call.Ra(), main ? 0x001D9684u : 0x001D96C8u);
  }

  // The cache: the set's words, word +0x3c of each group not copied.
  for (u32 g = 0; g < 4; ++g) {
    for (u32 r = 0; r < 5; ++r)
      for (u32 ch = 0; ch < 3; ++ch) {
        const u32 off = 0x40 * g + 0xC * r + 4 * ch;
        const u32 want = (g == 2 && r == 1 && ch == 1) ? 16777216u : static_cast<u32>(Component(g, r, ch));
        EXPECT_EQ(Get32(game::kColourTableA + off), want) << std::hex << off;
      }
    EXPECT_EQ(Get32(game::kColourTableA + 0x40 * g + 0x3C), 0xCDCDCDCDu);
  }
  // A pass a group and a ramp, building and caching: 2 * (4 + 20) units at the entry.
  EXPECT_EQ(heads.Count(game::kPanelPictures), 48u);
}

// Source and cache are the same memory here, so each component is written back onto itself. The
// values run from -5 to 188 and survive the trip through a float exactly, hence no change is
// expected.
TEST(MenuPanelPalettes, FromTheCacheItselfRebuildsAndKeepsTheCache) {
  Rows rows({game::kPanelPictures, game::kRamp});
  StandIns s;
  s.Add(game::kLinkPicture);
  PutSet(game::kColourTableA);
  PutClutTable({0x3D40, 0x3D44, 0x3D48, 0x3D4C, 0x3D50, 0x3D54, 0x3D58, 0x3D5C});
  MemorySnapshot cache({{game::kColourTableA, 256}});
  Call(game::kPanelPictures, {game::kColourTableA}, Returns::kWord);
  EXPECT_TRUE(cache.Changes().empty());
  ExpectRamps(game::kPanelBuffer, ModelRamps());
  EXPECT_EQ(s.Calls(game::kLinkPicture).size(), 8u);
}

}  // namespace
}  // namespace zo2zori::testing
