// Tests of the menu block copies, the id-list search and the two text metrics
// (generated/guest/lifted_011/001ec3a0.cpp), on cases worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kText = 0x01000000, kOut = 0x01000100, kSrc = 0x01001000, kDst = 0x01002000;

// Byte i is 7i + 3 modulo 256, so i = 37 gives 262 - 256 = 6. As 7 is odd, no value repeats within
// 256 bytes, and a byte copied from the wrong offset is noticed.
std::vector<u8> Pattern(u32 n) {
  std::vector<u8> v(n);
  for (u32 i = 0; i < n; ++i) v[i] = static_cast<u8>(i * 7 + 3);
  return v;
}

TEST(MenuBlockCopies, SixtyFourBytesBetweenQuadwordAddresses) {
  Rows rows({game::kCopyMatrix});
  PutBytes(kSrc, Pattern(96));
  Poison(kDst, 96, 0xEE);
  const MemorySnapshot before({{kDst, 96}});
  // Both addresses with low bits set: the quadword moves clear them.
  Call(game::kCopyMatrix, {kDst + 9, kSrc + 8});
  const std::vector<u8> p = Pattern(96);
  // kDst + 9 and kSrc + 8 both round down to a multiple of 16, so the copy starts at kDst and kSrc
  // themselves.
  EXPECT_EQ(GetBytes(kDst, 64), std::vector<u8>(p.begin(), p.begin() + 64));
  EXPECT_EQ(before.ChangesOutside({{kDst, 64}}), "");
}

TEST(MenuBlockCopies, SeventyThreeBytesAndNothingBeyond) {
  Rows rows({game::kCopyBlock});
  PutBytes(kSrc, Pattern(80));
  Poison(kDst, 96, 0xEE);
  const MemorySnapshot before({{kDst, 96}, {kSrc, 80}});
  Call(game::kCopyBlock, {kDst, kSrc});
  const std::vector<u8> p = Pattern(80);
  EXPECT_EQ(GetBytes(kDst, 73), std::vector<u8>(p.begin(), p.begin() + 73));
  EXPECT_EQ(GetBytes(kDst + 73, 23), std::vector<u8>(23, 0xEE));
  EXPECT_EQ(before.ChangesOutside({{kDst, 73}}), "");
}

TEST(MenuBlockCopies, SeventyThreeByteCopyMovesItsWordsInOrder) {
  // Destination one word into the source: each word is read after the one before was written,
  // so word +0 travels on to +16 (the fourth word's write lands in the first quadword).
  Rows rows({game::kCopyBlock});
  PutBytes(kSrc, Pattern(96));
  Call(game::kCopyBlock, {kSrc + 4, kSrc});
  const std::vector<u8> p = Pattern(96);
  // Four bytes of the original pattern, not of memory as the overlapping copy has left it.
  auto word = [&](u32 at) { return std::vector<u8>(p.begin() + at, p.begin() + at + 4); };
  EXPECT_EQ(GetBytes(kSrc + 4, 4), word(0));
  EXPECT_EQ(GetBytes(kSrc + 8, 4), word(0)) << "word +4 read after word +0 had been written there";
  EXPECT_EQ(GetBytes(kSrc + 12, 4), word(0));
  EXPECT_EQ(GetBytes(kSrc + 16, 4), word(0)) << "the fourth word, written after the quadword moves";
  // The quadword stores drop the low bits of kSrc + 4 and so write back onto kSrc, which leaves
  // these bytes as they were.
  EXPECT_EQ(GetBytes(kSrc + 20, 44), std::vector<u8>(p.begin() + 20, p.begin() + 64)) << "quadwords in place";
}

TEST(MenuIdList, SearchCases) {
  Rows rows({game::kFindEntry});
  const u32 rec = 0x01003000, full = 0x01003040;
  Poison(rec, 16, 0x33);
  // The 0xFF at index 2 ends a search, so the 9s behind it are found just from a later start.
  PutBytes(rec + 6, {5, 7, 0xFF, 9, 9, 9, 9, 9, 9, 9});
  // Ten ids without 0xFF, so a failed search ends by the length of the list. The 0x80 shows that a
  // set high bit alone does not end it.
  PutBytes(full + 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x80});
  const struct {
    u32 record;
    i64 start;
    // The low byte counts: 0x105 finds the 5 at index 4. The match is tested before the end mark,
    // so 0xFF is found at index 2.
    u32 id;
    // The index of the match counted from the list's start, -1 when 0xFF was met first, or -2 when
    // the search ran past the tenth id.
    i32 v0;
    // Ids looked at, counted as passes through the loop head; a start of 10 or more reads none.
    u32 reads;
  } cases[] = {
      // clang-format off
      {rec, 0, 7, 1, 2},         {rec, 0, 9, -1, 3},       {rec, 1, 5, -1, 2},  {rec, 0, 0xFF, 2, 3},
      {rec, 0, 0x1FF, 2, 3},     {rec, 3, 9, 3, 1},        {rec, 10, 5, -2, 0}, {rec, 1000, 5, -2, 0},
      {full, 0, 0x7F, -2, 10},   {full, 0, 0x80, 9, 10},   {full, 9, 1, -2, 1}, {full, 0, 0x105, 4, 5},
      // clang-format on
  };
  for (const auto& k : cases) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.record, static_cast<u64>(k.start), k.id});
    EXPECT_EQ(CallGuest(ctx, game::kFindEntry, Returns::kWord).Word(), k.v0) << k.start << " " << k.id;
    EXPECT_EQ(heads.Count(game::kFindEntry), k.reads) << k.start << " " << k.id;
  }
}

TEST(MenuTextMetrics, WidthAndCentring) {
  Rows rows({game::kTextWidth, game::kCentreText});
  const struct {
    std::string text;
    // The cases fit 4 units for a blank, '$' and 'I' and 12 for other characters: "AAIA" is 3 * 12
    // + 4 = 40.
    i32 width;
    // Centring does not halve the width above. It takes 3 from 320 for 'I', 'i' and 'l' and 6 for
    // other characters, blanks and '$' included: "Il i" gives 320 - (3 + 3 + 6 + 3) = 305.
    float x;
  } cases[] = {
      // clang-format off
      {"", 0, 320.0f},
      {"A$ B", 32, 296.0f},
      {" $I $", 20, 320.0f - 27.0f},
      {"i", 12, 317.0f},
      {"l", 12, 317.0f},
      {"AAIA", 40, 299.0f},
      {"\xC9", 12, 314.0f},
      {std::string(60, 'W'), 720, -40.0f},
      {"Il i", 32, 305.0f},
      // clang-format on
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    PutString(kText, k.text);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kText});
    EXPECT_EQ(CallGuest(ctx, game::kTextWidth, Returns::kWord).Word(), k.width);
    // One pass per character and one for the terminating zero, so empty text still takes one.
    EXPECT_EQ(heads.Count(game::kTextWidth), k.text.size() + 1);
    // Leaves four guard bytes on each side of the result word.
    Poison(kOut - 4, 12, 0xEE);
    const MemorySnapshot before({{kOut - 4, 12}, {kText, 0x80}});
    Call(game::kCentreText, {kText, kOut});
    // Compares the bit pattern, so the float must match exactly.
    EXPECT_EQ(Get32(kOut), Bits(k.x));
    EXPECT_EQ(before.ChangesOutside({{kOut, 4}}), "");
  }
}

}  // namespace
