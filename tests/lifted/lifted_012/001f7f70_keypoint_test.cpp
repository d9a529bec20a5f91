// Tests of the key-point search 0x1f8ba8 and the attachment matrix 0x1f8ac8 / 0x1f8b38
// (generated/guest/lifted_012/001f7f70.cpp) on hand-built MenuPartGeometry blocks: the match
// rules as a table of entries (expected verdicts from the search's rules, the EE bounds k - 0.5 and
// k + 0.5 from a numpy float32 model truncating toward zero, run at authoring time: for k = 8388609
// the window is (8388608, 8388609), so the key itself does not match, where round-to-nearest would
// give (8388608, 8388610)), the walk over records and groups with its loop heads, the calls in
// order with stand-ins, and chain runs with the real vector and matrix routines (the scaled
// centroid's bits from the same numpy model: Q = 1 / 3 = 0x3eaaaaaa, each product truncated).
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

// Held to the same expectations as game::kMarkerMatrix: the attachment tests run both entry points
// through one loop, so a change to one has to be made to the other.
constexpr u32 kAttachCopy = 0x001F8B38;
// kS lies 16 bytes into the block. The table offsets at record + 60 and + 68 count from kS,
// whereas the group offset at record + 52 counts from kBlock.
constexpr u32 kBlock = 0x00600000, kS = kBlock + 16;
// The outputs are 0x20 apart with a 16-byte gap after each, so the 64 bytes poisoned from
// kCentroid cover both and also show a write past either one.
constexpr u32 kCentroid = 0x00610000, kSecond = 0x00610020;
// Loop heads from the outermost to the innermost. Their recorded sequence shows how far the walk
// went, including over groups that hold no entries.
constexpr u32 kRecordHeads = 0x001F8C08, kGroupHeads = 0x001F8C48, kEntryHeads = 0x001F8C60;

// One 32-byte guest entry: the indices at + 0 and + 2, the four words at + 16 to + 28. The words
// are bit patterns so that NaNs and next-representable neighbours of a bound reach the guest
// exactly.
struct Entry {
  u16 first, second;  // table indices, from 1
  u32 key, e20, e24, e28;  // bit patterns
};
struct Group {
  std::vector<Entry> entries;
};
struct Record {
  std::vector<Group> groups;
};

// Lays the block: the records at S, then each record's groups, then its two vector tables
// (element i at 16 (i - 1)): first table x = 100 r + i, second table x = 1000 + 100 r + i.
void LayGeometry(i32 count, const std::vector<Record>& records) {
  // The zero fill matters: fields not written below would otherwise keep values from the geometry
  // laid by an earlier case.
  Poison(kBlock, 0x4000, 0x00);
  // The count sits in the block's own header, before S.
  Put32(kBlock + 8, static_cast<u32>(count));
  u32 at = 80 * static_cast<u32>(records.size());
  for (u32 r = 0; r < records.size(); ++r) {
    const u32 rec = kS + 80 * r;
    Put16(rec + 48, static_cast<u16>(records[r].groups.size()));
    // Here 'at' counts from S, so adding 16 turns it into an offset from the block. For a single
    // record the value is 96, and kBlock + 96 is the group header at S + 80.
    Put32(rec + 52, at + 16);
    for (const Group& g : records[r].groups) {
      // A group with no entries still takes its 32-byte header, so the next group follows directly
      // after it.
      Put16(kS + at, static_cast<u16>(g.entries.size()));
      at += 32;
      for (const Entry& e : g.entries) {
        PutRecord(kS + at, {U16(0, e.first), U16(2, e.second), U32(16, e.key), U32(20, e.e20), U32(24, e.e24),
                            U32(28, e.e28)});
        at += 32;
      }
    }
    Put32(rec + 60, at);
    // The x value names both record and element: 205 can only be element 5 of record 2. The w of
    // 0.5 i differs by element too, which shows whose w survives a sum.
    for (u32 i = 1; i <= 8; ++i) PutVec(kS + at + 16 * (i - 1), 100.0f * r + i, 2.0f * i, 3.0f * i, 0.5f * i);
    at += 128;
    Put32(rec + 68, at);
    for (u32 i = 1; i <= 8; ++i) PutVec(kS + at + 16 * (i - 1), 1000.0f + 100.0f * r + i, -1.0f, -2.0f, -3.0f);
    at += 128;
  }
}

// Matches for k = 2: the key is in the middle of the window from 1.5 to 2.5, both truncated words
// are 0, and the last word, 1.0, exceeds the threshold of 0.5 set by the fixtures.
Entry Match(u16 first, u16 second = 1, float key = 2.0f) {
  return {first, second, Bits(key), Bits(0.0f), Bits(0.0f), Bits(1.0f)};
}

class KeyPoints : public ::testing::Test {
 protected:
  KeyPoints() {
    PutF32(game::kKeyThreshold, 0.5f);
    for (u32 f : {game::kCopyQuadword, game::kAdd, game::kDivideRow}) s_.Add(f);
  }
  Rows rows_{game::kKeyPointSearch, game::kMarkerMatrix, kAttachCopy};
  StandIns s_;
};

// A match needs the key strictly inside the window, + 20 and + 24 both truncating to 0, and + 28
// strictly above the threshold. Each case departs from a matching entry in one respect.
TEST_F(KeyPoints, AnEntryMatchesByItsKeyWindowItsTwoTruncationsAndTheThreshold) {
  struct Case {
    const char* name;
    float k;
    u32 key, e20, e24, e28;
    bool match;
  };
  // 0.75 clears the 0.5 threshold, so a rejection in a case using it must come from another rule.
  const u32 zero = Bits(0.0f), above = Bits(0.75f);
  // 0x3FC00001 and 0x401FFFFF are the floats next to 1.5 and 2.5 on the inner side. For k =
  // 16777216 the sum k + 0.5 truncates back to 16777216, so the key equals the excluded upper
  // bound. 2^32 is a useful value for + 20 because its low 32 bits are 0: a conversion that
  // wrapped would wrongly accept it.
  const std::vector<Case> cases = {
      {"key at k", 2.0f, Bits(2.0f), zero, zero, above, true},
      {"key at k - 0.5", 2.0f, Bits(1.5f), zero, zero, above, false},
      {"key at k + 0.5", 2.0f, Bits(2.5f), zero, zero, above, false},
      {"key just inside below", 2.0f, 0x3FC00001, zero, zero, above, true},
      {"key just inside above", 2.0f, 0x401FFFFF, zero, zero, above, true},
      {"k = 80: 80.49", 80.0f, Bits(80.49f), zero, zero, above, true},
      {"k = 8388609: the key itself (EE bound 8388609)", 8388609.0f, 0x4B000001, zero, zero, above, false},
      {"k = 16777216: the key itself", 16777216.0f, 0x4B800000, zero, zero, above, false},
      {"+28 equal to the threshold", 2.0f, Bits(2.0f), zero, zero, Bits(0.5f), false},
      {"+28 a NaN", 2.0f, Bits(2.0f), zero, zero, 0x7FC00000, false},
      {"+20 = 0.999", 2.0f, Bits(2.0f), 0x3F7FBE77, zero, above, true},
      {"+20 = -0.999", 2.0f, Bits(2.0f), 0xBF7FBE77, zero, above, true},
      {"+20 = 1.0", 2.0f, Bits(2.0f), Bits(1.0f), zero, above, false},
      {"+20 = -1.0", 2.0f, Bits(2.0f), Bits(-1.0f), zero, above, false},
      {"+20 = 2^32", 2.0f, Bits(2.0f), 0x4F800000, zero, above, false},
      {"+20 a NaN", 2.0f, Bits(2.0f), 0x7FC00000, zero, above, false},
      {"+24 = 1.0", 2.0f, Bits(2.0f), zero, Bits(1.0f), above, false},
      {"+24 = 0.5", 2.0f, Bits(2.0f), zero, Bits(0.5f), above, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayGeometry(1, {{{{{{3, 4, k.key, k.e20, k.e24, k.e28}}}}}});
    const size_t mark = s_.Order().size();
    Call(game::kKeyPointSearch, {kBlock, kCentroid, kSecond}, Returns::kNothing, {k.k});
    if (k.match) {
      ASSERT_EQ(s_.Order().size(), mark + 1);
      const RecordedCall& copy = s_.Calls(game::kCopyQuadword).back();
      EXPECT_EQ(copy.Arg(0), kCentroid);
      EXPECT_EQ(copy.Arg(1), Get32(kS + 60) + kS + 16 * 2) << "element 3 of the first table";
    } else {
      EXPECT_EQ(s_.Order().size(), mark);
    }
  }
}

// The match count has to carry over from record 0 to record 2. Match(2) is the first, Match(5) the
// second and Match(6, 7) the third, after which Match(8) must not be examined: the last group
// shows three entry heads, not four.
TEST_F(KeyPoints, TheWalkCountsAcrossRecordsAndGroupsAndStopsAtTheThirdMatch) {
  Entry miss = Match(1);
  miss.key = Bits(7.0f);
  LayGeometry(3, {
                     // clang-format off
                     {{{}, {{Match(2), miss}}}},         // an empty group, then one match
                     {},                                  // no groups
                     {{{{miss, Match(5), Match(6, 7), Match(8)}}}},
                     // clang-format on
                 });
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kBlock, kCentroid, kSecond});
  // The key k is the float argument and goes in f12, apart from the three addresses set above.
  ctx.fpr[12] = Bits(2.0f);
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kKeyPointSearch);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{kRecordHeads, kGroupHeads, kGroupHeads, kEntryHeads, kEntryHeads,
                                             kRecordHeads, kRecordHeads, kGroupHeads, kEntryHeads, kEntryHeads,
                                             kEntryHeads}));
  ASSERT_EQ(s_.Order(),
            (std::vector<u32>{game::kCopyQuadword, game::kAdd, game::kAdd, game::kCopyQuadword, game::kDivideRow}));
  // Record 2 starts at S + 160, two records of 80 bytes along. Its tables are found through its
  // own offsets, not those of record 0.
  const u32 t0 = kS + Get32(kS + 60), t2 = kS + Get32(kS + 160 + 60), u2 = kS + Get32(kS + 160 + 68);
  const auto& copies = s_.Calls(game::kCopyQuadword);
  EXPECT_EQ((std::vector<u64>{copies[0].Arg(0), copies[0].Arg(1)}), (std::vector<u64>{kCentroid, t0 + 16}));
  const auto& adds = s_.Calls(game::kAdd);
  EXPECT_EQ((std::vector<u64>{adds[0].Arg(0), adds[0].Arg(1), adds[0].Arg(2)}),
            (std::vector<u64>{kCentroid, kCentroid, t2 + 16 * 4}));
  EXPECT_EQ(adds[1].Arg(2), t2 + 16 * 5);
  EXPECT_EQ((std::vector<u64>{copies[1].Arg(0), copies[1].Arg(1)}), (std::vector<u64>{kSecond, u2 + 16 * 6}))
      << "the third match's second-table vector, before the scale";
  const RecordedCall& scale = s_.Calls(game::kDivideRow)[0];
  EXPECT_EQ((std::vector<u64>{scale.Arg(0), scale.Arg(1), scale.fpr[0]}),
            (std::vector<u64>{kCentroid, kCentroid, Bits(3.0f)}));
  // Sites entry + 8 (first copy), + 16 (adds), + 24 (second copy), + 32 (scale).
  EXPECT_EQ((std::vector<u32>{copies[0].Ra(), adds[0].Ra(), adds[1].Ra(), copies[1].Ra(), scale.Ra()}),
            (std::vector<u32>{game::kKeyPointSearch + 16, game::kKeyPointSearch + 24, game::kKeyPointSearch + 24,
                              game::kKeyPointSearch + 32, game::kKeyPointSearch + 40}));
}

// A count of -1 must end the walk as 0 does, so the count has to be tested as signed. A matching
// entry is laid regardless, so that a search that ignored the count would make calls and be
// noticed.
TEST_F(KeyPoints, NoRecordsWritesNothing) {
  for (i32 count : {0, -1}) {
    SCOPED_TRACE(count);
    LayGeometry(count, {{{{{Match(1)}}}}});
    Poison(kCentroid, 64, 0x5A);
    MemorySnapshot memory({{kCentroid, 64}, {kBlock, 0x1000}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kBlock, kCentroid, kSecond});
    ctx.fpr[12] = Bits(2.0f);
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kKeyPointSearch);
    EXPECT_TRUE(heads.Heads().empty());
    EXPECT_TRUE(s_.Order().empty());
    EXPECT_EQ(memory.Describe(), "");
  }
}

// The chain runs: the real vector and matrix routines.
class KeyPointChain : public ::testing::Test {
 protected:
  KeyPointChain() { PutF32(game::kKeyThreshold, 0.5f); }
  Rows rows_{game::kKeyPointSearch, game::kMarkerMatrix, kAttachCopy, game::kCopyQuadword, game::kAdd,
             game::kDivideRow,      game::kMatrixCopy};
};

// Runs the search on one, two and then three matches. Only the third match triggers the scale, so
// with two the output is a plain sum: x = 2 + 5 = 7, and w stays 0.5 x 2 = 1 from the first point.
TEST_F(KeyPointChain, OneTwoAndThreeMatchesLeaveTheOutputsThePartSays) {
  // Record 0's first table holds (100 r + i, 2 i, 3 i, 0.5 i).
  Poison(kCentroid, 64, 0x5A);
  LayGeometry(1, {{{{{Match(2)}}}}});
  Call(game::kKeyPointSearch, {kBlock, kCentroid, kSecond}, Returns::kNothing, {2.0f});
  EXPECT_EQ(GetVec(kCentroid), (std::vector<float>{2, 4, 6, 1})) << "one match: the point unchanged";
  EXPECT_EQ(GetBytes(kSecond, 16), std::vector<u8>(16, 0x5A)) << "the second output only at the third match";

  LayGeometry(1, {{{{{Match(2), Match(5)}}}}});
  Call(game::kKeyPointSearch, {kBlock, kCentroid, kSecond}, Returns::kNothing, {2.0f});
  EXPECT_EQ(GetVec(kCentroid), (std::vector<float>{7, 14, 21, 1})) << "two: the sum, the first point's w";

  // Three points: (1, 2, 3, 0.25), (10, 20, 30, 9), (100.5, -7.25, 0.125, 8) summed to (111.5,
  // 14.75, 33.125) and scaled by Q = 0x3eaaaaaa, each product truncated.
  LayGeometry(1, {{{{{Match(1), Match(2), Match(3, 5)}}}}});
  // The points are written over elements 1 to 3 after the layout, since laying the geometry would
  // overwrite them.
  const u32 t = kS + Get32(kS + 60);
  PutVec(t, 1.0f, 2.0f, 3.0f, 0.25f);
  PutVec(t + 16, 10.0f, 20.0f, 30.0f, 9.0f);
  PutVec(t + 32, 100.5f, -7.25f, 0.125f, 8.0f);
  Call(game::kKeyPointSearch, {kBlock, kCentroid, kSecond}, Returns::kNothing, {2.0f});
  EXPECT_EQ(GetWords(kCentroid, 4), (std::vector<u32>{0x4214AAAA, 0x409D5554, 0x4130AAA9, Bits(0.25f)}));
  // The third match's second index is 5, hence x = 1000 + 5. The vector is stored as it stands,
  // without the scale by a third.
  EXPECT_EQ(GetVec(kSecond), (std::vector<float>{1005, -1, -2, -3}));
}

TEST_F(KeyPointChain, TheAttachmentMatrixTakesRows0To2FromTheTableAndRow3FromTheCentroid) {
  for (u32 routine : {game::kMarkerMatrix, kAttachCopy}) {
    SCOPED_TRACE(routine);
    // Sixteen distinct values make a swapped or shifted row visible. The base matrix's own row 3,
    // 12.5 to 15.5, must not appear in the result.
    for (u32 i = 0; i < 16; ++i) PutF32(game::kBaseMatrix + 4 * i, 0.5f + static_cast<float>(i));
    LayGeometry(1, {{{{{Match(1), Match(2), Match(3)}}}}});
    const u32 t = kS + Get32(kS + 60);
    // Three points with equal x, y and z sum to (9, 18, 27). Their w values differ, so the 0.75
    // expected in row 3 can come only from the first point, neither summed nor scaled.
    PutVec(t, 3.0f, 6.0f, 9.0f, 0.75f);
    PutVec(t + 16, 3.0f, 6.0f, 9.0f, 5.0f);
    PutVec(t + 32, 3.0f, 6.0f, 9.0f, 5.0f);
    const u32 d = 0x00620000;
    Poison(d - 16, 128, 0x3C);
    MemorySnapshot memory({{d - 16, 128}});
    Call(routine, {d, kBlock}, Returns::kNothing, {2.0f});
    // The matrix is written 16 bytes past the address passed in, and the bytes on both sides of
    // its 64 must keep their poison.
    EXPECT_EQ(memory.ChangesOutside({{d + 16, 64}}), "");
    EXPECT_EQ(GetBytes(d + 16, 48), GetBytes(game::kBaseMatrix, 48));
    // 9 x Q = 2.9999998 (0x403fffff), 18 x Q = 5.9999995, 27 x Q = 8.999999: the truncated products.
    EXPECT_EQ(GetWords(d + 64, 4), (std::vector<u32>{0x403FFFFF, 0x40BFFFFF, 0x410FFFFF, Bits(0.75f)}));
  }
}

// With all three callees replaced, this checks the glue alone: both search outputs are temporaries
// in the routine's 80-byte frame, the centroid at sp and the second vector at sp + 16, and only
// the centroid is copied on, to row 3 at d + 64.
TEST(KeyPointAttach, TheSearchRunsOnTheFrameThenTheMatrixThenRow3) {
  Rows rows({game::kMarkerMatrix, kAttachCopy});
  StandIns s;
  for (u32 f : {game::kKeyPointSearch, game::kMatrixCopy, game::kCopyQuadword}) s.Add(f);
  for (u32 routine : {game::kMarkerMatrix, kAttachCopy}) {
    SCOPED_TRACE(routine);
    const size_t mark = s.Order().size();
    const CallResult r = Call(routine, {0x00620000, kBlock}, Returns::kNothing, {6.0f});
    ASSERT_EQ(s.Order().size(), mark + 3);
    const RecordedCall& search = s.Calls(game::kKeyPointSearch).back();
    const u32 sp = search.Sp();
    EXPECT_EQ(sp, kTestSp - 80);
    EXPECT_EQ((std::vector<u64>{search.Arg(0), search.Arg(1), search.Arg(2), search.fpr[0]}),
              (std::vector<u64>{kBlock, sp, sp + 16, Bits(6.0f)}));
    const RecordedCall& matrix = s.Calls(game::kMatrixCopy).back();
    EXPECT_EQ((std::vector<u64>{matrix.Arg(0), matrix.Arg(1)}), (std::vector<u64>{0x00620010, game::kBaseMatrix}));
    const RecordedCall& row = s.Calls(game::kCopyQuadword).back();
    EXPECT_EQ((std::vector<u64>{row.Arg(0), row.Arg(1)}), (std::vector<u64>{0x00620040, sp}));
    // A return address is its call site plus 8, past the jump and its delay slot, so the calls sit
    // at entry + 8, + 16 and + 24 in both routines.
    EXPECT_EQ((std::vector<u32>{search.Ra(), matrix.Ra(), row.Ra()}),
              (std::vector<u32>{routine + 16, routine + 24, routine + 32}));
    (void)r;
  }
}

}  // namespace
