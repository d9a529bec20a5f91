// The single-ramp updates of the panel palettes, with the real colour ramp and a recording
// stand-in for the queued image transfer: which cache colour is built where, the band queued
// for it, and the rest of the panel buffer and the cache left alone. Ramps from the model of
// 001d8d90_ramp_model.py.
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

// Cache word n holds 7 * n - 20 (every colour different, some negative).
void Fixture() {
  // The arithmetic is signed and then stored as u32, so n = 0 gives -20 and n = 38 gives 246.
  // ModelRamp has to cast back to i32 before converting to float, or the first three words would
  // turn into huge positive colours.
  for (u32 n = 0; n < 64; ++n) Put32(game::kColourTableA + 4 * n, static_cast<u32>(static_cast<i32>(7 * n) - 20));
  // The eight block numbers rise by 4 and are used two per group: the even entry for columns 0 to
  // 3, the odd one for column 4. Group word 3 with column 2 thus reads entry 4, 0x3D50.
  const u16 halves[8] = {0x3D40, 0x3D44, 0x3D48, 0x3D4C, 0x3D50, 0x3D54, 0x3D58, 0x3D5C};
  for (u32 i = 0; i < 8; ++i) Put16(game::kClutTable + 2 * i, halves[i]);
  // 5120 bytes are four groups of 0x500, each five ramps of 256 bytes. Refilling them for each
  // case removes the ramp of the case before, which ExpectOnlyRampAt would otherwise report as a
  // stray write.
  Poison(game::kPanelBuffer, 5120);
}

// The model's ramp of the three cache words at offset (each + 30).
std::vector<u32> ModelRamp(u32 offset) {
  char line[64];
  // The 30 is added as an integer before the conversion to float. Offset 0x98 is word 38, so its
  // three channels are 246, 253 and 260 and the ramp bases 276, 283 and 290. The words come from
  // guest memory, so Fixture has to run first.
  const auto base = [&](u32 ch) {
    return Bits(static_cast<float>(static_cast<i32>(Get32(game::kColourTableA + offset + 4 * ch)) + 30));
  };
  std::snprintf(line, sizeof line, "%08x %08x %08x", base(0), base(1), base(2));
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001d8d90_ramp_model.py",
                   std::vector<std::string>{line})[0];
}

// Only the 256 bytes at dest differ from the poison in the panel buffer, and they hold ramp.
void ExpectOnlyRampAt(const std::vector<u32>& ramp, std::initializer_list<u32> dests) {
  // A fatal assertion in this helper ends only the helper, and the calling test goes on. The size
  // check keeps the index into ramp, at most 63, inside the vector.
  ASSERT_EQ(ramp.size(), 64u);
  for (u32 a = game::kPanelBuffer; a < game::kPanelBuffer + 5120; a += 4) {
    bool in = false;
    for (u32 d : dests) {
      if (a >= d && a < d + 256) {
        in = true;
        ASSERT_EQ(Get32(a), ramp[(a - d) / 4]) << std::hex << a;
      }
    }
    if (!in) {
      ASSERT_EQ(Get32(a), 0xCDCDCDCDu) << std::hex << a;
    }
  }
}

TEST(MenuSingleRamp, OneGroup) {
  struct Case {
    u32 group_word, k, cache_offset, dest, block, t1, ra;
  };
  // Offsets follow 0x40 * (group word - 1) + 0x0C * column: group 3, column 2 gives 0x80 + 0x18 =
  // 0x98. Destinations step 0x500 per group and 0x100 per column, here 0xA00 + 0x200 = 0xC00. t1
  // is 4 * column for columns 0 to 3, while column 4 has t1 0, the odd block entry and its own
  // call site.
  const Case cases[] = {
      {3, 2, 0x98, game::kPanelBuffer + 0xC00, 0x3D50, 8, 0x001D8EB4},
      {1, 4, 0x30, 0x01D20840, 0x3D44, 0, 0x001D8F08},
      {4, 0, 0xC0, game::kPanelBuffer + 0xF00, 0x3D58, 0, 0x001D8EB4},
      {2, 3, 0x64, game::kPanelBuffer + 0x800, 0x3D48, 12, 0x001D8EB4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.group_word << " " << k.k);
    Rows rows({game::kItemPicture, game::kRamp});
    StandIns s;
    s.Add(game::kLinkPicture, StandIns::Returns(0x77));
    Fixture();
    Put32(game::kItemWord, k.group_word);
    Put32(game::kColumnWord, k.k);
    // Taken after Fixture, so that the fixture's own writes do not count as changes.
    MemorySnapshot cache({{game::kColourTableA, 256}});
    EXPECT_EQ(Call(game::kItemPicture, {}, Returns::kWord).v0, 0x77u) << "v0 as the transfer left it";
    ExpectOnlyRampAt(ModelRamp(k.cache_offset), {k.dest});
    EXPECT_TRUE(cache.Changes().empty());
    ASSERT_EQ(s.Calls(game::kLinkPicture).size(), 1u);
    const RecordedCall& q = s.Calls(game::kLinkPicture)[0];
    EXPECT_EQ(q.Arg(0), k.dest);
    EXPECT_EQ(q.Arg(1), k.block);
    EXPECT_EQ(q.Arg(2), 1u);
    EXPECT_EQ(q.Arg(3), 0u);
    EXPECT_EQ(q.Arg(4), 0u);
    EXPECT_EQ(q.Arg(5), k.t1);
    EXPECT_EQ(q.Arg(6), 16u);
    EXPECT_EQ(q.Arg(7), 4u);
    EXPECT_EQ(q.Ra(), k.ra);
  }
}

TEST(MenuSingleRamp, OneGroupBuildsFromItsSite) {
  Rows rows({game::kItemPicture});
  StandIns s;
  s.Add(game::kRamp);
  s.Add(game::kLinkPicture);
  Fixture();
  Put32(game::kItemWord, 3);
  Put32(game::kColumnWord, 2);
  Call(game::kItemPicture);
  ASSERT_EQ(s.Calls(game::kRamp).size(), 1u);
  EXPECT_EQ(s.Calls(game::kRamp)[0].Ra(), 0x001D8E54u);
  EXPECT_EQ(s.Calls(game::kRamp)[0].Arg(0), kTestSp - 0x30);
  EXPECT_EQ(s.Calls(game::kRamp)[0].Arg(1), game::kPanelBuffer + 0xC00);
}

TEST(MenuSingleRamp, AllGroupsTakeTheFirstGroupsColour) {
  struct Case {
    u32 k, cache_offset, first_dest, first_block, t1, ra;
  };
  // Both offsets lie in the first group's 0x40 bytes of the cache. Each later group adds 0x500 to
  // the destination and 8, two table entries, to the block, so column 1 queues 0x3D40, 0x3D48,
  // 0x3D50 and 0x3D58.
  const Case cases[] = {
      {1, 0x0C, game::kPanelBuffer + 0x100, 0x3D40, 4, 0x001D907C},
      {4, 0x30, 0x01D20840, 0x3D44, 0, 0x001D90B4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.k);
    Rows rows({game::kItemZeroPicture, game::kRamp});
    StandIns s;
    s.Add(game::kLinkPicture);
    Fixture();
    Put32(game::kItemWord, 0);
    Put32(game::kColumnWord, k.k);
    MemorySnapshot cache({{game::kColourTableA, 256}});
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    EXPECT_EQ(CallGuest(ctx, game::kItemZeroPicture, Returns::kWord).v0, 0u);
    ExpectOnlyRampAt(ModelRamp(k.cache_offset),
                     {k.first_dest, k.first_dest + 0x500, k.first_dest + 0xA00, k.first_dest + 0xF00});
    EXPECT_TRUE(cache.Changes().empty()) << "groups 1-3 keep their own colours in the cache";
    ASSERT_EQ(s.Calls(game::kLinkPicture).size(), 4u);
    for (u32 j = 0; j < 4; ++j) {
      const RecordedCall& q = s.Calls(game::kLinkPicture)[j];
      EXPECT_EQ(q.Arg(0), k.first_dest + 0x500 * j);
      EXPECT_EQ(q.Arg(1), k.first_block + 8 * j);
      EXPECT_EQ(q.Arg(2), 1u);
      EXPECT_EQ(q.Arg(3), 0u);
      EXPECT_EQ(q.Arg(4), 0u);
      EXPECT_EQ(q.Arg(5), k.t1);
      EXPECT_EQ(q.Arg(6), 16u);
      EXPECT_EQ(q.Arg(7), 4u);
      EXPECT_EQ(q.Ra(), k.ra);
    }
    // One pass per group plus one per copied entry: 4 + 4 * 64 = 260.
    EXPECT_EQ(heads.Count(game::kItemZeroPicture), 4u + 4u * 64u);
  }
}

TEST(MenuSingleRamp, AllGroupsCopyColourBytesAndSetAlpha) {
  // A stand-in ramp with alpha bytes other than 0x80 shows that the copy sets them itself.
  Rows rows({game::kItemZeroPicture});
  StandIns s;
  s.Add(game::kRamp, [](lifted::Context& ctx) {
    const u32 out = static_cast<u32>(ctx.gpr[lifted::kA1]);
    for (u32 i = 0; i < 256; ++i) Put8(out + i, static_cast<u8>(i));
  });
  s.Add(game::kLinkPicture);
  Fixture();
  Put32(game::kColumnWord, 0);
  Call(game::kItemZeroPicture, {}, Returns::kWord);
  // Unlike the one-group update, this one builds the ramp in a stack buffer and then copies it to
  // the four groups.
  EXPECT_EQ(s.Calls(game::kRamp)[0].Arg(1), kTestSp - 0x1A0 + 0x10);
  EXPECT_EQ(s.Calls(game::kRamp)[0].Ra(), 0x001D8FBCu);
  for (u32 j = 0; j < 4; ++j)
    for (u32 e = 0; e < 64; ++e) {
      const u32 a = game::kPanelBuffer + 0x500 * j + 4 * e;
      ASSERT_EQ(Get32(a), (4 * e) | (4 * e + 1) << 8 | (4 * e + 2) << 16 | 0x80u << 24) << j << " " << e;
    }
}

}  // namespace
}  // namespace zo2zori::testing
