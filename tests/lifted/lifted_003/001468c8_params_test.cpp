// Tests of the parameter-record routines (generated/guest/lifted_003/001468c8.cpp): the part sum
// limits and the ratings, the kind code, the copied part blocks, the percentage raises, the
// merged part block and the equipment entries. Expected values are worked by hand from the
// game's formulas with operands chosen so every float step is exact (no rounding involved).
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kSums = 0x001468C8, kRatingA = 0x00146C98, kRatingB = 0x00146D40, kRatingC = 0x00146DE8;
constexpr u32 kKind = 0x00146FB8, kCopy = 0x00147030, kBlock48 = 0x00147150, kFactor = 0x00147208;
constexpr u32 kRaise = 0x00147898, kMerged = 0x00146C10;

// Part-block words by position.
constexpr u32 kWords[14] = {0x44084c, 0x440850, 0x440858, 0x440854, 0x44086c, 0x440870, 0x440874,
                            0x440878, 0x44087c, 0x440880, 0x440860, 0x44085c, 0x440868, 0x440864};
constexpr u32 kBlocks = 0x01D00000;  // block of position p at kBlocks + 256 p
constexpr u32 kRecord = 0x01D10000;  // the MachineParamRecord (1280 bytes)

// The address depends only on the position, not on whether the pointer word is set. A test can
// therefore fill a block that is absent and show that its bytes are ignored.
u32 B(int p) { return kBlocks + 256 * static_cast<u32>(p); }

// Positions 0-3, 5, 6 present; the optional ones as given.
void LayBlocks(std::initializer_list<int> optional = {}) {
  // A block is present when its pointer word is nonzero. The optional words are zeroed before the
  // requested ones are set, so a call inside a loop also drops whatever the previous case had made
  // present.
  for (int p : {0, 1, 2, 3, 5, 6}) Put32(kWords[p], B(p));
  for (int p : {4, 7, 8, 9, 10, 11, 12, 13}) Put32(kWords[p], 0);
  for (int p : optional) Put32(kWords[p], B(p));
}

// The base b is half of n, 20 for n = 40. A doubled margin above b is averaged with it, (20 + 180)
// / 2 = 100, while a margin below b is stored unchanged, as the 3 and 1 of the negative case show.
TEST(PartSums, LimitsScaledClampedDoubledAndAveraged) {
  GuestTable table;
  AddGameRow(table, kSums);
  table.Register();
  PutF32(0x4291cc, 0.5f);  // C1
  PutF32(0x4291c8, 2.0f);  // C0
  PutF32(0x441370, 0.5f);  // addend of +1040
  struct Case {
    const char* name;
    u32 n, rating_byte;
    float floor;
    std::vector<int> optional;
    u16 pos4, pos10, pos10_flag;
    i32 w1048, w1052, w1056, w1072;
  } cases[] = {
      // S = 15: d1 = 10 + 100 - 15 - 5 = 90 -> 180; d2 = 85 -> 170; b = 20 averages both.
      {"plain", 40, 0, 3.0f, {}, 0, 0, 0, 20, 100, 95, -1},
      {"n = 0 gives 1", 0, 4, 3.0f, {}, 0, 0, 0, 1, 90, 85, -1},
      // doubled 360 and 340, b halved to 0: (0 + 360) / 2 and (0 + 340) / 2.
      {"byte +113 = 5 doubles and halves", 0, 5, 3.0f, {}, 0, 0, 0, 0, 180, 170, -1},
      // S = 215: d1 = -110 -> -220 -> floor 3; d2 = -115 -> 1; b = 20 is above both.
      {"negative margins, +1792 flagged, +1648 present", 40, 0, 3.0f, {4, 9, 10}, 200, 1000, 1, 20, 3, 1, 77},
      // S = 20: d1 = 85 -> 170 -> (20 + 170) / 2; d2 = 80 -> 160 -> 90.
      {"+1792 counted while its byte is 0", 40, 0, 3.0f, {10}, 0, 5, 0, 20, 95, 90, -1},
      {"floor above 384 gives 384", 40, 0, 500.0f, {}, 0, 0, 0, 20, 202, 95, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Zeroing all fourteen blocks keeps fields written for one case out of the sums of the next.
    Poison(kBlocks, 14 * 256, 0);
    LayBlocks({});
    // The case holds a vector, which cannot be passed as the initializer_list that LayBlocks
    // takes, so the optional pointers are set here by hand.
    for (int p : k.optional) Put32(kWords[p], B(p));
    // These five ones and the 10 of position 3 make the base sum S = 15. Position 4 adds its 200
    // in the negative case, giving 215.
    for (int p : {0, 1, 2, 5, 6}) Put16(B(p) + 116, 1);
    Put16(B(3) + 116, 10);
    Put16(B(3) + 150, 5);
    Put16(B(6) + 128, 100);
    Put16(B(6) + 130, 3);
    Put16(B(6) + 132, 7);
    Put16(B(1) + 144, 11);
    Put16(B(1) + 146, 9);
    Put16(B(4) + 116, k.pos4);
    Put16(B(10) + 116, k.pos10);
    // A nonzero byte here takes the block's +116 value out of the sum: the flagged 1000 leaves S
    // at 215, while the unflagged 5 raises S from 15 to 20.
    Put8(B(10) + 128, static_cast<u8>(k.pos10_flag));
    Put16(B(9) + 132, 77);
    // This bound acts on the first margin only and is itself held to 384. A floor of 500 therefore
    // gives (20 + 384) / 2 = 202, while the second margin still gives 95, its own lowest value
    // being 1.
    PutF32(0x429380, k.floor);
    Poison(kRecord, 1280, 0xEE);
    Put8(kRecord + 113, static_cast<u8>(k.rating_byte));
    MemorySnapshot snap({{kRecord, 1280}});
    Call(kSums, {kRecord, k.n});
    EXPECT_EQ(static_cast<i32>(Get32(kRecord + 1048)), k.w1048);
    EXPECT_EQ(static_cast<i32>(Get32(kRecord + 1052)), k.w1052);
    EXPECT_EQ(static_cast<i32>(Get32(kRecord + 1056)), k.w1056);
    EXPECT_EQ(Get32(kRecord + 1044), 7u);
    EXPECT_EQ(Get32(kRecord + 1068), 4u);  // trunc(0.5 x 9)
    EXPECT_EQ(Get32(kRecord + 1040), 3u);  // trunc(3 + 0.5)
    EXPECT_EQ(Get32(kRecord + 1064), 5u);  // trunc(0.5 x 11)
    if (k.w1072 >= 0) {
      EXPECT_EQ(Get32(kRecord + 1072), static_cast<u32>(k.w1072));
    }
    // Eight words from +1040 to +1068 may change. The ninth, at +1072, is allowed only when
    // position 9 is present, so a write to it without that block fails here.
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 1040, k.w1072 >= 0 ? 36u : 32u}}), "");
  }
}

// The rating is 45 less one for every started step of 50, held to 1 through 45. It works in fixed
// point with 12 fraction bits, 45 being 184320: t = 51 costs 4177, and 180143 >> 12 is 43.
TEST(Ratings, FortyFiveStepsOfFiftyFromTheSummedField) {
  GuestTable table;
  AddGameRow(table, kRatingA);
  AddGameRow(table, kRatingB);
  table.Register();
  LayBlocks();
  PutF32(0x441368, 1.0f);
  PutF32(0x429384, 0.0f);
  // The values sit on both sides of the step edges. 50 still costs one step and 51 costs two, and
  // 2151 is the first t here whose plain result, 45 - 44 = 1, meets the lower limit.
  struct Case {
    i32 t;
    i32 want;
  } cases[] = {{-5, 45},  {0, 45},    {1, 44},   {50, 44},  {51, 43}, {100, 43},
               {101, 42}, {1000, 25}, {2150, 2}, {2151, 1}, {9000, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.t);
    EXPECT_EQ(Call(kRatingA, {0, Arg32(static_cast<u32>(k.t))}, Returns::kWord).Word(), k.want);
  }
  // The field summed over the four blocks, the multiplier and the reference of the second one:
  // T = 4 + (1 + 2 + 3 + 4) = 14, t = trunc(14 x 2.5) - trunc(9.75) = 35 - 9 = 26 -> 44;
  // and T = 50 -> 125 - 9 = 116 -> 45 - 116/50 -> 42 (r = (184320 - 9502) >> 12).
  for (int p = 0; p < 4; ++p) Put16(B(p) + 132, static_cast<u16>(p + 1));
  for (int p = 0; p < 4; ++p) Put16(B(p) + 130, 500);  // the other field is not read
  PutF32(0x44136c, 2.5f);
  PutF32(0x429388, 9.75f);
  EXPECT_EQ(Call(kRatingB, {0, 4}, Returns::kWord).Word(), 44);
  EXPECT_EQ(Call(kRatingB, {0, 40}, Returns::kWord).Word(), 42);
}

// The product of the three factors is multiplied by 64 and held to 32 through 255. For example
// 0.25 gives 16 and is raised to 32, while 2 x 2 gives 256 and is cut to 255.
TEST(Ratings, ProductOfThreeClampedFactorsTimesSixtyFour) {
  GuestTable table;
  AddGameRow(table, kRatingC);
  table.Register();
  LayBlocks();
  Put16(B(3) + 146, 7);
  Put16(B(0) + 138, 12);
  Put32(kRecord + 216, static_cast<u32>(-6));
  PutF32(0x441374, 0.75f);
  const float consts[] = {4.0f, 0.1f, 0.2f, 0.3f, 8.0f, 0.4f, 0.5f, 0.6f};
  // The eight floats are consecutive in guest memory: a divisor and three bounds for the first
  // factor, then the same for the second. The third factor's divisor lies apart at 0x429190 and
  // its bounds follow at 0x42923c.
  for (u32 i = 0; i < 8; ++i) PutF32(0x42921c + 4 * i, consts[i]);
  PutF32(0x429190, 3.0f);
  PutF32(0x42923c, 0.7f);
  PutF32(0x429240, 0.8f);
  PutF32(0x429244, 0.9f);
  struct Case {
    float f1, f2, f3;
    i32 want;
  } cases[] = {{1, 1, 1, 64},  {0.5f, 1, 1, 32}, {0.25f, 1, 1, 32},   {1.5f, 1, 1, 96},
               {2, 2, 1, 255}, {4, 1, 1, 255},   {1, 0.5f, 0.5f, 32}, {2, 1, 1.5f, 192}};
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kRatio,
          StandIns::Script({StandIns::ReturnsFloat(k.f1), StandIns::ReturnsFloat(k.f2), StandIns::ReturnsFloat(k.f3)}));
    EXPECT_EQ(Call(kRatingC, {kRecord, 3}, Returns::kWord).Word(), k.want);
    const auto& calls = s.Calls(game::kRatio);
    ASSERT_EQ(calls.size(), 3u);
    // k = trunc((3 + 7) + 0.75) = 10 -> 10 / 4; 12 / 8; -6 / 3.
    const u32 want[3][4] = {{Bits(2.5f), Bits(0.1f), Bits(0.2f), Bits(0.3f)},
                            {Bits(1.5f), Bits(0.4f), Bits(0.5f), Bits(0.6f)},
                            {Bits(-2.0f), Bits(0.7f), Bits(0.8f), Bits(0.9f)}};
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 4; ++j) EXPECT_EQ(calls[i].fpr[j], want[i][j]) << i << "," << j;
      // The return addresses lie 16, 24 and 32 bytes past the routine's start, which ties each
      // argument set to its own call site as well as to its place in the order.
      EXPECT_EQ(calls[i].Ra(), kRatingC + 8 * (i + 1) + 8);
    }
  }
}

// With block 13 present its byte alone decides: 0, 1 and 2 are returned as they are and 7 becomes
// 3. Without it the third block's byte decides, 2 giving 0 and 1 giving 3.
TEST(KindCode, FromTheLastBlockOrTheThirdBlock) {
  GuestTable table;
  AddGameRow(table, kKind);
  table.Register();
  struct Case {
    bool last;
    u8 k, third;
    i32 want;
  } cases[] = {{true, 0, 2, 0}, {true, 1, 0, 1},  {true, 2, 0, 2}, {true, 2, 2, 2},
               {true, 7, 2, 3}, {false, 0, 2, 0}, {false, 0, 1, 3}};
  for (const Case& k : cases) {
    LayBlocks(k.last ? std::initializer_list<int>{13} : std::initializer_list<int>{});
    // Both bytes are written in every case. Where block 13 is absent only its pointer word is
    // zero, so the result must come from the third block.
    Put8(B(13) + 128, k.k);
    Put8(B(2) + 136, k.third);
    EXPECT_EQ(Call(kKind, {}, Returns::kWord).Word(), k.want);
  }
}

// Three 8-byte blocks are written one after another: the primary at +352, a derived copy with its
// u16 scaled again at +360, and the secondary at +368. With no source, only some of their bytes
// are cleared.
TEST(CopiedBlocks, SourceChoiceScalingAndTheDerivedBlock) {
  GuestTable table;
  AddGameRow(table, kCopy);
  table.Register();
  PutF32(0x441390, 1.0f);
  PutF32(0x42938c, 0.5f);
  const std::vector<u8> from_last = {1, 2, 150, 0, 5, 6, 7, 8}, last_secondary = {11, 12, 13, 14, 15, 16, 17, 18};
  const std::vector<u8> from_third = {21, 22, 150, 0, 25, 26, 27, 28},
                        third_secondary = {31, 32, 33, 34, 35, 36, 37, 38};
  struct Case {
    const char* name;
    bool last;
    u8 k, third;
    std::vector<u8> primary, secondary;
  } cases[] = {
      // u16 +354 = 150 x 80 / 100 = 120; derived +362 = trunc(120 x 0.5) = 60.
      {"last block k = 2, third kind 2: the third", true, 2, 2, {21, 22, 120, 0, 25, 26, 27, 28}, third_secondary},
      {"last block k = 1: the last", true, 1, 2, {1, 2, 120, 0, 5, 6, 7, 8}, last_secondary},
      // cleared +352, +354, +358; the rest of the record's bytes as they were.
      {"neither", false, 0, 1, {0, 0, 0, 0, 0xEE, 0xEE, 0, 0xEE}, {0, 0, 0, 0, 0xEE, 0xEE, 0, 0xEE}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayBlocks(k.last ? std::initializer_list<int>{13} : std::initializer_list<int>{});
    Put8(B(13) + 128, k.k);
    PutBytes(B(13) + 136, from_last);
    PutBytes(B(13) + 152, last_secondary);
    Put8(B(2) + 136, k.third);
    // This percentage comes from the third block even when the bytes are copied from the last one,
    // which is why both sources turn 150 into 120.
    Put16(B(2) + 138, 80);
    PutBytes(B(2) + 164, from_third);
    PutBytes(B(2) + 178, third_secondary);
    // The 0xEE fill shows which bytes the routine leaves alone. In the case without a source,
    // bytes 4, 5 and 7 of each block must still read 0xEE.
    Poison(kRecord, 1280, 0xEE);
    MemorySnapshot snap({{kRecord, 1280}});
    Call(kCopy, {kRecord});
    EXPECT_EQ(GetBytes(kRecord + 352, 8), k.primary);
    std::vector<u8> derived = k.primary;
    // The u16 is little-endian, low byte first. Halving it as an integer matches the truncated
    // product with 0.5: 120 becomes 60, and the cleared 0 stays 0.
    const u16 scaled = static_cast<u16>((derived[2] | derived[3] << 8) / 2);
    derived[2] = static_cast<u8>(scaled);
    derived[3] = static_cast<u8>(scaled >> 8);
    EXPECT_EQ(GetBytes(kRecord + 360, 8), derived);
    EXPECT_EQ(GetBytes(kRecord + 368, 8), k.secondary);
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 352, 24}}), "");
  }
}

// The fill routine is registered too, so the clear really runs. It has to come before the fields
// are stored, or it would wipe them.
TEST(AngleBlock, FilledAfterTheClearWithTheConvertedAngles) {
  GuestTable table;
  AddGameRow(table, kBlock48);
  AddGameRow(table, game::kFill);
  table.Register();
  LayBlocks();
  Put32(B(5) + 136, 0xA1B2C3D4);
  Put16(B(5) + 140, static_cast<u16>(-60));
  Put16(B(5) + 142, 90);
  PutF32(0x43dbc4, 3.0f);
  // The routine takes the address of the 48-byte block itself, not that of the record, so the
  // block's place inside the record is the caller's choice.
  const u32 blk = kRecord + 272;
  Poison(kRecord, 1280, 0xEE);
  MemorySnapshot snap({{kRecord, 1280}});
  Call(kBlock48, {blk});
  // Starting from zeros means every byte not set below must have been cleared from 0xEE. Each
  // converted angle is expected twice, eight bytes apart.
  std::vector<u8> want(48, 0);
  want[0] = 4;
  want[1] = 2;
  want[2] = 4;
  auto put32 = [&](u32 at, u32 v) {
    for (u32 i = 0; i < 4; ++i) want[at + i] = static_cast<u8>(v >> (8 * i));
  };
  put32(4, 0xA1B2C3D4);
  put32(8, Bits(-1.0f));   // 3 x -60 / 180
  put32(16, Bits(-1.0f));
  put32(12, Bits(1.5f));   // 3 x 90 / 180
  put32(20, Bits(1.5f));
  want[26] = 1;
  EXPECT_EQ(GetBytes(blk, 48), want);
  EXPECT_EQ(snap.ChangesOutside({{blk, 48}}), "");
}

// The ratio passed on is 6 divided by the block's u16. The 0.5 that comes back is multiplied by 3,
// and the 1.5 is stored at +1188.
TEST(KindTwoFactor, ScaledClampedFactorOfTheLastBlock) {
  GuestTable table;
  AddGameRow(table, kFactor);
  table.Register();
  LayBlocks({13});
  PutF32(0x42931c, 6.0f);
  PutF32(0x429320, 3.0f);
  PutF32(0x429324, 0.1f);
  PutF32(0x429328, 0.2f);
  PutF32(0x42932c, 0.3f);
  // A divisor of 4 gives 6 / 4 = 1.5. A zero divisor must give the largest finite float,
  // 0x7F7FFFFF, and not infinity.
  for (auto [divisor, x] : {std::pair<u16, u32>{4, Bits(1.5f)}, {0, 0x7F7FFFFFu}}) {
    StandIns s;
    s.Add(game::kRatio, StandIns::ReturnsFloat(0.5f));
    Put16(B(13) + 148, divisor);
    Call(kFactor, {kRecord});
    ASSERT_EQ(s.Calls(game::kRatio).size(), 1u);
    const auto& call = s.Calls(game::kRatio)[0];
    EXPECT_EQ(call.fpr[0], x);
    EXPECT_EQ(call.fpr[1], Bits(0.1f));
    EXPECT_EQ(call.fpr[2], Bits(0.2f));
    EXPECT_EQ(call.fpr[3], Bits(0.3f));
    EXPECT_EQ(Get32(kRecord + 1188), Bits(1.5f));
  }
}

// Flag 0x10 enables the first percentage and 0x20 the second. Each raise is (count x percent + 99)
// / 100 truncated toward zero, so 15 at 10% gives 249 / 100 = 2, and 10 at -50% gives -401 / 100 =
// -4.
TEST(PercentRaise, RoundedUpFromTheCountReadFirst) {
  GuestTable table;
  AddGameRow(table, kRaise);
  table.Register();
  const u32 e = kRecord + 384;
  // Both raises use the count as it stood at the start: 100 with 50% twice ends at 200, where
  // compounding would give 225. The result is also copied to the current count, unless both
  // percentages are zero.
  struct Case {
    const char* name;
    i32 p1, p2;
    u16 flags, full, current;
    u16 want_full, want_current;
  } cases[] = {
      {"10% of 15 rounds up to 2", 10, 0, 0x10, 15, 3, 17, 17},
      {"both from the first 100", 50, 50, 0x30, 100, 0, 200, 200},
      {"second only", 50, 7, 0x20, 100, 0, 107, 107},
      {"no totals: untouched", 0, 0, 0x30, 100, 40, 100, 40},
      {"no flag: still copied", 5, 0, 0, 100, 40, 100, 100},
      {"-100 of 1 raises 0", -100, 0, 0x10, 1, 0, 1, 1},
      {"-50 of 10 lowers by 4", -50, 0, 0x10, 10, 0, 6, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kRecord, 1280, 0xEE);
    Put16(e + 26, k.full);
    Put16(e + 24, k.current);
    Put16(e + 44, k.flags);
    MemorySnapshot snap({{kRecord, 1280}});
    Call(kRaise, {e, Arg32(static_cast<u32>(k.p1)), Arg32(static_cast<u32>(k.p2))});
    EXPECT_EQ(Get16(e + 26), k.want_full);
    EXPECT_EQ(Get16(e + 24), k.want_current);
    EXPECT_EQ(snap.ChangesOutside({{e + 24, 4}}), "");
  }
}

// The presets are zero for the maxima and 999 for the limits, and the merge routine then folds
// records in. Both routines are registered, so the first merge runs inside the preset routine.
TEST(MergedBlock, PresetsThenMergesEachRecord) {
  GuestTable table;
  AddGameRow(table, kMerged);
  AddGameRow(table, game::kMerge);
  table.Register();
  LayBlocks();
  const u32 p = B(0);
  // The fields from +144 on have the same layout as the separate records merged below: two floats,
  // two u16 limits, a flag byte and a tag byte.
  PutRecord(p, {U16(136, 0x1234), U16(138, 0x5678), U8(140, 0x3A), U8(141, 0x41), U8(142, 0x42), U8(143, 0x43),
                F32(144, 2.0f), F32(148, 3.0f), U16(152, 0), U16(154, 0), U8(156, 0x05), U8(157, 9)});
  Poison(kRecord, 1280, 0xEE);
  MemorySnapshot snap({{kRecord, 1280}});
  Call(kMerged, {kRecord});
  EXPECT_EQ(GetBytes(kRecord + 116, 7), (std::vector<u8>{0x0A, 0x42, 0x41, 9, 0x05, 1, 0x43}));
  EXPECT_EQ(Get8(kRecord + 123), 0xEE);
  EXPECT_EQ(Get16(kRecord + 124), 0x1234);
  EXPECT_EQ(Get16(kRecord + 126), 0x5678);
  EXPECT_EQ(Get16(kRecord + 128), 999);  // zero limits leave the presets
  EXPECT_EQ(Get16(kRecord + 130), 999);
  EXPECT_EQ(GetF32(kRecord + 132), 2.0f);
  EXPECT_EQ(GetF32(kRecord + 136), 3.0f);
  // Byte +123 lies between the two allowed ranges and must keep its fill value.
  EXPECT_EQ(snap.ChangesOutside({{kRecord + 116, 7}, {kRecord + 124, 16}}), "");

  // Further records one after another: maxima, equal maxima keep the first tag, smallest limits.
  struct Merge {
    float m0, m4;
    u16 m8, m10;
    u8 flags, tag;
    float w132, w136;
    u16 w130, w128;
    u8 w119, w120;
  } merges[] = {
      {2.0f, 1.0f, 50, 0, 0x10, 7, 2.0f, 3.0f, 50, 999, 9, 0x15},
      {5.0f, 4.0f, 60, 30, 0x20, 8, 5.0f, 4.0f, 50, 30, 8, 0x35},
      {5.0f, -1.0f, 0, 40, 0, 6, 5.0f, 4.0f, 50, 30, 8, 0x35},
      {-3.0f, 4.5f, 1, 1, 0x80, 5, 5.0f, 4.5f, 1, 1, 8, 0xB5},
  };
  const u32 m = 0x01D20000;
  // The rows build on each other and must stay in this order. Flags are ORed together, 0x05, 0x15,
  // 0x35, 0xB5. The tag follows the first maximum only, so the last row raises the second maximum
  // to 4.5 and leaves tag 8.
  for (const Merge& k : merges) {
    PutRecord(m, {F32(0, k.m0), F32(4, k.m4), U16(8, k.m8), U16(10, k.m10), U8(12, k.flags), U8(13, k.tag)});
    Call(game::kMerge, {kRecord, m});
    EXPECT_EQ(GetF32(kRecord + 132), k.w132);
    EXPECT_EQ(GetF32(kRecord + 136), k.w136);
    EXPECT_EQ(Get16(kRecord + 130), k.w130);
    EXPECT_EQ(Get16(kRecord + 128), k.w128);
    EXPECT_EQ(Get8(kRecord + 119), k.w119);
    EXPECT_EQ(Get8(kRecord + 120), k.w120);
  }
}

// The maxima start at zero and a record must exceed them to count. 0.0 and -2.0 do not, so tag 9
// is not taken over either.
TEST(MergedBlock, NonPositiveMaximaKeepZeroAndTag) {
  GuestTable table;
  AddGameRow(table, kMerged);
  AddGameRow(table, game::kMerge);
  table.Register();
  LayBlocks();
  PutRecord(B(0), {F32(144, 0.0f), F32(148, -2.0f), U8(157, 9)});
  Call(kMerged, {kRecord});
  EXPECT_EQ(Get32(kRecord + 132), 0u);
  EXPECT_EQ(Get32(kRecord + 136), 0u);
  EXPECT_EQ(Get8(kRecord + 119), 0);
}

// Entries are 128 bytes each from +384, with their count in the byte at +1024. The new entry's
// address is returned and the count raised only if the fill routine reports success; otherwise the
// result is 0.
TEST(Append, NextFreeEntryCountedOnlyWhenFilled) {
  GuestTable table;
  AddGameRow(table, game::kAppendEquipment);
  table.Register();
  for (u64 filled : {1ull, 0ull}) {
    StandIns s;
    s.Add(game::kFillEntry, StandIns::Returns(filled));
    Poison(kRecord, 1280, 0);
    // With two entries in use the next one starts at 384 + 2 x 128 = 640, the address the fill
    // routine must receive.
    Put8(kRecord + 1024, 2);
    EXPECT_EQ(static_cast<u32>(Call(game::kAppendEquipment, {kRecord, 0x1234, 5}, Returns::kWord).Word()),
              filled ? kRecord + 384 + 256 : 0u);
    EXPECT_EQ(Get8(kRecord + 1024), filled ? 3 : 2);
    ASSERT_EQ(s.Calls(game::kFillEntry).size(), 1u);
    const auto& call = s.Calls(game::kFillEntry)[0];
    EXPECT_EQ(call.Arg(0), kRecord);
    EXPECT_EQ(call.Arg(1), kRecord + 640);
    EXPECT_EQ(call.Arg(2), 0x1234u);
    EXPECT_EQ(call.Arg(3), 5u);
  }
}

constexpr u32 kTypes = 0x01D30000, kDescriptors = 0x01D40000;

// A type record for id 3 of object 2, its descriptor and the position-5 block's fields.
void LayEquipment(u8 kind, u8 row, u16 flag_word) {
  // Both words hold pointers to tables, so the tables can be placed anywhere. Type records are 128
  // bytes apart by id and descriptors 256 bytes apart by the object number in byte 1 of the type
  // record.
  Put32(game::kPartDataWord, kTypes);
  Put32(game::kDescriptorTable, kDescriptors);
  const u32 t = kTypes + 3 * 128;
  PutRecord(t, {U8(0, kind), U8(1, 2), U8(2, 0x22), U8(3, 0x33), U16(4, 12), U16(6, 10), U8(8, row), U8(9, 0x99),
                U8(10, 40), U8(11, 50), U8(12, 0xC1), U8(13, 0xC2), U8(14, 0xC3), U8(15, 0xC4), U8(16, 20),
                U8(17, 3), U8(18, 0xD1), U8(19, 0xD2), U8(20, 0xD3), U8(21, 1), U8(22, 1), U8(23, 0xD7),
                U16(24, flag_word), U16(26, 30), U16(28, 0x2828), U16(30, 0x3030), U16(32, 0x3232), U16(34, 0x3434)});
  PutRecord(kDescriptors + 2 * 256, {U16(34, 70), U32(36, 0xDE5C0036), F32(40, 5.0f)});
  // Rows of 16 bytes start at +144 and the type record's byte 8 picks one. Row 1 is at +160; row 4
  // would start at +208, just past the four rows, where only a single float is laid.
  PutRecord(B(5), {U8(40, 0xB0), U8(129, 0xB1), U8(130, 30), U8(131, 6), U8(132, 60),
                   F32(144 + 16, 7.0f), U16(144 + 16 + 4, 90), U16(144 + 16 + 6, static_cast<u16>(-180)),
                   U16(144 + 16 + 8, 45), U16(144 + 16 + 10, 360), U16(144 + 16 + 12, static_cast<u16>(-7)),
                   F32(208, 4.0f)});
  PutF32(0x43dbc8, 2.0f);   // a
  PutF32(0x441364, 1.5f);   // g
  PutF32(0x44139c, 2.0f);   // h
  PutF32(0x441388, 0.5f);   // s
  PutF32(0x441384, 0.5f);
  PutF32(0x441380, 2.0f);
  PutF32(0x44138c, 1.5f);
}

// The fill routine and the sub-block routine run together here. The sub-block starts at +52 of the
// entry, and its value at +76 is copied to +100 afterwards.
TEST(EquipmentEntry, FilledFromTypeDescriptorAndBlock) {
  GuestTable table;
  AddGameRow(table, game::kFillEntry);
  AddGameRow(table, game::kFillSubBlock);
  table.Register();
  struct Case {
    const char* name;
    u8 kind, row;
    u16 flag_word;
    u32 flag_copy;
    u8 third136;
  } cases[] = {{"row 1, unscaled", 1, 1, 0x0010, 0x1000, 0}, {"row 1, scaled", 1, 1, 0x0020, 0, 0},
               {"row 4, third block blocks bit 18", 1, 4, 0, 0x1000, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayBlocks();
    // The position-5 block is cleared before LayEquipment writes its fields, so that nothing from
    // other tests can reach the entry.
    Poison(B(5), 256, 0);
    LayEquipment(k.kind, k.row, k.flag_word);
    Put32(0x441360, k.flag_copy);
    Put8(B(2) + 136, k.third136);
    Poison(kRecord, 1280, 0);
    const u32 e = kRecord + 512;
    Put32(e + 16, 0xFFF80000);  // bits 19-31 kept
    MemorySnapshot snap({{kRecord, 1280}});
    EXPECT_EQ(Call(game::kFillEntry, {kRecord, e, 3, 0x106}, Returns::kWord).Word(), 1);
    // Bit 0x20 of the flag word turns on scaling of three values: 20 x 0.5 = 10 at +11, 10 x 1.5 =
    // 15 at +28 and 30 x 2 = 60 at +46.
    const bool scaled = k.flag_word & 0x20;
    EXPECT_EQ(Get32(e + 0), 3u);
    EXPECT_EQ(GetBytes(e + 4, 12), (std::vector<u8>{1, 0x33, 6, 0xC1, 0xC2, 0xC3, 0, static_cast<u8>(scaled ? 10 : 20),
                                                    30, 0xC4, 0xD1, 0xD2}));
    // The low half joins type bytes 2 and 20, 0x22 and 0xD3. Bit 16 is set in all three cases, bit
    // 17 follows the word at 0x441360, and bit 18 is set only while the third block's byte is
    // zero.
    const u32 bits = 0xFFF80000u | 0x10000u | (k.flag_copy ? 0x20000u : 0) | (k.third136 ? 0 : 0x40000u) | 0x22D3u;
    EXPECT_EQ(Get32(e + 16), bits);
    EXPECT_EQ(Get16(e + 20), 2);
    EXPECT_EQ(Get16(e + 22), 60);  // 70 capped by 60
    EXPECT_EQ(Get16(e + 24), 12);
    EXPECT_EQ(Get16(e + 26), 12);
    EXPECT_EQ(Get16(e + 28), scaled ? 15 : 10);
    EXPECT_EQ(Get32(e + 32), Bits(5.0f));
    EXPECT_EQ(Get32(e + 36), 0xDE5C0036u);
    EXPECT_EQ(Get32(e + 40), 0u);
    EXPECT_EQ(Get16(e + 44), k.flag_word);
    EXPECT_EQ(Get16(e + 46), scaled ? 60 : 30);
    EXPECT_EQ(Get16(e + 48), 0x2828);
    EXPECT_EQ(Get16(e + 50), 0x3030);
    EXPECT_EQ(GetBytes(e + 52, 4), (std::vector<u8>{1, 0xB0, 0x99, 0xB1}));
    // Row 1 reads its float, four angles and signed value from the block. Row 4 has no such row,
    // so the angles and the value at +80 are zero and only the float after the table is used.
    if (k.row == 1) {
      EXPECT_EQ(GetF32(e + 56), 5.0f);  // 7.0 capped by the descriptor's 5.0
      // ((2 x v) / 180) x 1.5, then x 2: 90 -> 3, -180 -> -6, 45 -> 1.5, 360 -> 12.
      EXPECT_EQ(GetF32(e + 60), 3.0f);
      EXPECT_EQ(GetF32(e + 64), -6.0f);
      EXPECT_EQ(GetF32(e + 68), 1.5f);
      EXPECT_EQ(GetF32(e + 72), 12.0f);
      EXPECT_EQ(Get16(e + 76), 3);   // trunc(0.5 x 6)
      EXPECT_EQ(Get16(e + 80), static_cast<u16>(-1));  // (-7 x 50) / 100 = -3, trunc(0.5 x -3) = -1
    } else {
      EXPECT_EQ(GetF32(e + 56), 4.0f);  // the word after the four rows, below 5.0
      EXPECT_EQ(GetBytes(e + 60, 16), std::vector<u8>(16, 0));
      EXPECT_EQ(Get16(e + 76), 1);
      EXPECT_EQ(Get16(e + 80), 0);
    }
    EXPECT_EQ(Get16(e + 78), 30);  // 40 capped by 30
    EXPECT_EQ(Get16(e + 100), Get16(e + 76));
    EXPECT_EQ(Get8(e + 102), 0xD7);
    EXPECT_EQ(Get16(e + 104), 0x3232);
    EXPECT_EQ(Get16(e + 106), 0x3434);
    // An entry takes up 128 bytes, but the fill may touch only the first 108.
    EXPECT_EQ(snap.ChangesOutside({{e, 108}}), "");
  }
}

// Id 0 must return before any store or call. For kind 2 the count routine's result goes to +40,
// and it is called before the sub-block routine.
TEST(EquipmentEntry, IdZeroWritesNothingAndKindTwoTakesTheCount) {
  GuestTable table;
  AddGameRow(table, game::kFillEntry);
  table.Register();
  LayBlocks();
  LayEquipment(2, 1, 0);
  StandIns s;
  s.Add(game::kEntryCount, StandIns::Returns(17));
  s.Add(game::kFillSubBlock, StandIns::Returns(0));
  Poison(kRecord, 1280, 0xEE);
  MemorySnapshot snap({{kRecord, 1280}});
  EXPECT_EQ(Call(game::kFillEntry, {kRecord, kRecord + 384, 0, 1}, Returns::kWord).Word(), 0);
  EXPECT_EQ(snap.Describe(), "");
  ASSERT_TRUE(CallsAre(s, {}));
  Put16(kRecord + 384 + 76, 0x4455);  // the sub-block's value is what +100 copies
  EXPECT_EQ(Call(game::kFillEntry, {kRecord, kRecord + 384, 3, 1}, Returns::kWord).Word(), 1);
  ASSERT_TRUE(CallsAre(s, {game::kEntryCount, game::kFillSubBlock}));
  EXPECT_EQ(s.Calls(game::kEntryCount)[0].Arg(0), kRecord);
  EXPECT_EQ(s.Calls(game::kEntryCount)[0].Arg(1), 3u);
  EXPECT_EQ(s.Calls(game::kFillSubBlock)[0].Arg(0), kRecord + 384 + 52);
  EXPECT_EQ(s.Calls(game::kFillSubBlock)[0].Arg(1), kTypes + 3 * 128);
  EXPECT_EQ(Get32(kRecord + 384 + 40), 17u);
  EXPECT_EQ(Get16(kRecord + 384 + 100), 0x4455);
}

// The count is k times three ratios, truncated and held to 1 through 64. The ratios use the same
// fields and constants as the three-factor rating, with numerator and divisor exchanged.
TEST(EquipmentCount, InvertedRatiosClampedOneToSixtyFour) {
  GuestTable table;
  AddGameRow(table, game::kEntryCount);
  table.Register();
  LayBlocks();
  PutF32(0x42922c, 8.0f);
  PutF32(0x42921c, 6.0f);
  PutF32(0x429190, 5.0f);
  PutF32(0x441378, 1.9f);  // truncated to 1 before the sum
  // The second ratio's divisor is this 2 plus the truncated 1, so 6 / 3 = 2. With 8 / 4 = 2 and 5
  // / 5 = 1 the product is 4k: 3 gives 12, and 17 gives 68, cut to 64.
  Put16(B(3) + 146, 2);
  struct Case {
    u16 j;
    i32 f, k, want;
  } cases[] = {// q1 = 8/4, q2 = 6/3, q3 = 5/5: p = 4k.
               // clang-format off
               {4, 5, 0, 1}, {4, 5, 3, 12}, {4, 5, 16, 64}, {4, 5, 17, 64}, {4, -5, 3, 1},
               {0, 5, 3, 64}};  // 8 / 0: the largest float, saturated to 0x7fffffff
               // clang-format on
  for (const Case& k : cases) {
    Put16(B(0) + 138, k.j);
    // The field is signed. With -5 the third ratio is -1 and k = 3 gives -12, which is raised to
    // 1, as is the 0 that k = 0 gives.
    Put32(kRecord + 216, static_cast<u32>(k.f));
    EXPECT_EQ(Call(game::kEntryCount, {kRecord, static_cast<u32>(k.k)}, Returns::kWord).Word(), k.want) << k.k;
  }
}

}  // namespace
