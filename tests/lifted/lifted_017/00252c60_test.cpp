// Tests of the paged text box's set-up and page-marker scan, the ranking list's loader and rank
// update and the timed window creation step (generated/guest/lifted_017/00252c60.cpp). The ranks
// after an update come from the independent model 00252c60_rank_model.py.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kWindows = 0x002545F0;

// ---- the paged text box ----

constexpr u32 kRecord = 0x00500100, kText = 0x00500400;

// A model of the byte fill: a1 zero bytes from a0, v0 = -1.
void FillZero(Context& c) {
  // The address and length come from the registers as the set-up left them, so a wrong argument
  // would show in memory.
  const u32 at = static_cast<u32>(c.gpr[lifted::kA0]), n = static_cast<u32>(c.gpr[lifted::kA1]);
  for (u32 i = 0; i < n; ++i) Put8(at + i, 0);
  // The set-up does not write v0 itself, so this value comes out as its result and the test can
  // check it.
  c.gpr[lifted::kV0] = ~0ull;
}

TEST(PagedTextSetUp, ClearsTheRecordAndStoresTheTextPeriodAndHandlers) {
  Rows rows({game::kListInit});
  StandIns s;
  s.Strict({game::kListInit});
  s.Add(game::kFillZero, FillZero);
  // Sixteen bytes on each side of the 80-byte record are filled too, so a write beyond either end
  // is found by the snapshot.
  Poison(kRecord - 16, 112, 0x5A);
  const MemorySnapshot before({{kRecord - 16, 112}});
  // The period 0x105 is wider than its field, and the two handler addresses differ, so a cut value
  // or a swapped pair can be seen.
  const CallResult r = Call(game::kListInit, {kRecord, kText, 0x105, 0x00248360, 0x002483C8});
  ASSERT_EQ(s.Calls(game::kFillZero).size(), 1u);
  EXPECT_EQ(s.Calls(game::kFillZero)[0].Arg(0), kRecord);
  EXPECT_EQ(s.Calls(game::kFillZero)[0].Arg(1), 80u);
  EXPECT_EQ(s.Calls(game::kFillZero)[0].Ra(), game::kListInit + 16);
  EXPECT_EQ(before.ChangesOutside({{kRecord, 80}}), "");
  std::vector<u8> expected(80, 0);
  auto word = [&](u32 off, u32 v) {
    // Words are laid out with the low byte first, as the guest stores them.
    for (u32 b = 0; b < 4; ++b) expected[off + b] = static_cast<u8>(v >> (8 * b));
  };
  // The text address goes to three words: the text itself, the page start at +4 that the marker
  // scan reads, and the one at +8.
  word(0, kText);
  word(4, kText);
  word(8, kText);
  // The period is stored as one byte, so 0x105 leaves 5.
  expected[13] = 5;
  // The handlers are stored in the reverse of their argument order: the fifth argument at +60 and
  // the fourth at +64.
  word(60, 0x002483C8);
  word(64, 0x00248360);
  EXPECT_EQ(GetBytes(kRecord, 80), expected);
  EXPECT_EQ(r.v0, ~0ull);  // left by the fill
}

TEST(PagedTextSetUp, StoresItsOwnFieldsOverWhatTheFillLeft) {
  // A fill that writes nothing shows which bytes the set-up stores itself: the fields of the
  // table but +14, +15, +19, the inserted-string buffer and +76, which come from the fill.
  Rows rows({game::kListInit});
  StandIns s;
  s.Strict({game::kListInit});
  s.Add(game::kFillZero);
  Poison(kRecord, 80, 0x5A);
  // None of the bytes stored from these arguments equals 0x5A, so a remaining 0x5A marks a byte
  // that the set-up did not write.
  Call(game::kListInit, {kRecord, kText, 0, 0, 0});
  const std::vector<u8> got = GetBytes(kRecord, 80);
  std::vector<u32> from_fill;
  for (u32 off = 0; off < 80; ++off) {
    if (got[off] == 0x5A) from_fill.push_back(off);
  }
  std::vector<u32> expected = {14, 15, 19};
  for (u32 off = 32; off < 60; ++off) expected.push_back(off);
  for (u32 off = 76; off < 80; ++off) expected.push_back(off);
  EXPECT_EQ(from_fill, expected);
}

// A text with the expected result: v0 is 1 when a marker is found and 0 at the end of the text,
// and v1 is the last byte looked at. The two counts tell how the characters were stepped over,
// which v0 alone would not show.
struct ScanCase {
  const char* name;
  std::vector<u8> text;
  u32 page_offset;  // page start = kText + page_offset
  u64 v0, v1;
  size_t steps, ordinary;  // arrivals at 0x253390 and at 0x2533f8
};

TEST(PagedTextScan, FindsTheMarkerOfThePageOrTheEndOfText) {
  // The count of steps includes the marker or the ending zero. With x, 0x2A, 0x40, 0x2A the first
  // step takes two bytes, so the first 0x2A is not seen. 0x40 and the second 0x2A follow, which
  // makes 3 steps, 2 of them through the second check. In the escape case four pairs and the
  // ending zero make 5 steps, and the zeros inside the pairs do not end the text.
  const std::vector<ScanCase> cases = {
      {"two letters, a marker, two letters", {'A', 'B', 0x40, 0x2A, 'C', 'D', 0}, 0, 1, 0x2A, 4, 4},
      {"four letters and the end", {'A', 'B', 'C', 'D', 0}, 0, 0, 0, 5, 5},
      {"empty text", {0}, 0, 0, 0, 1, 1},
      {"x swallows the 0x2a after it", {'x', 0x2A, 0x40, 0x2A, 0}, 0, 1, 0x2A, 3, 2},
      {"each escape letter takes two bytes", {'g', 0, 'c', 0x2A, 'w', 0, 'x', 0, 0}, 0, 0, 0, 5, 1},
      {"a two-byte character hides its second byte", {0x82, 0x2A, 0xE0, 0x2A, 0xA0, 0, 0}, 0, 0, 0, 4, 1},
      {"a one-byte kana does not", {0xA1, 0x2A}, 0, 1, 0x2A, 2, 1},
      {"bytes from 0x79 up are stepped without the second check", {'y', 'z', 0x7F, 0}, 0, 0, 0, 4, 1},
      {"the scan starts at the page start", {0x40, 0x2A, 'A', 0}, 2, 0, 0, 2, 2},
  };
  for (const ScanCase& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kMarkerTest});
    // Bytes after the text are non-zero, so running past the ending zero would change the step
    // counts.
    Poison(kText, 64, 0xEE);
    PutBytes(kText, k.text);
    Poison(kRecord, 80, 0);
    Put32(kRecord + 0, kText);
    // The scan begins here and not at the text start in word 0. The last case sets it two bytes
    // in, past a marker that must then not be found.
    Put32(kRecord + 4, kText + k.page_offset);
    Put32(kRecord + 8, kText);
    const MemorySnapshot before({{kRecord, 80}, {kText, 64}});
    Context ctx = NewGuestContext();
    // A known value in v1 shows that the scan replaces it, in contrast to the finished text in the
    // next test.
    ctx.gpr[lifted::kV1] = 0x1234;
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecord});
    const GuestResult r = CallGuest(ctx, game::kMarkerTest, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
    EXPECT_EQ(heads.Count(0x00253390), k.steps);
    EXPECT_EQ(heads.Count(0x002533F8), k.ordinary);
    // The scan is a pure test: neither the record nor the text may change.
    EXPECT_EQ(before.Describe(), "");
  }
}

TEST(PagedTextScan, AFinishedTextGivesZeroWithoutAScanAndKeepsV1) {
  Rows rows({game::kMarkerTest});
  // The text begins with a marker, so a scan would return 1. The result 0 can come only from the
  // finished byte at +12.
  PutBytes(kText, {0x40, 0x2A, 0});
  Poison(kRecord, 80, 0);
  Put32(kRecord + 4, kText);
  Put8(kRecord + 12, 1);
  Context ctx = NewGuestContext();
  ctx.gpr[lifted::kV1] = 0x1234;
  LoopHeads heads(ctx);
  SetArgs(ctx, {kRecord});
  const GuestResult r = CallGuest(ctx, game::kMarkerTest, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(r.v1, 0x1234u);
  EXPECT_TRUE(heads.Heads().empty());
}

// ---- the ranking list ----

constexpr u32 kBuffer = 0x00600000;

// A ranking file: 80 records of 64 bytes; record i named "E<i>" with starting rank ranks[i], an
// empty name where names[i] is false; the picture record after them is left out.
std::vector<u8> RankingFile(const std::vector<u8>& ranks, const std::vector<bool>& named) {
  // 80 records of 64 bytes make 5120. The filler 0x33 stays in bytes 49 to 63 of each record,
  // which are not rank or name.
  std::vector<u8> file(5120, 0x33);
  for (u32 i = 0; i < 80; ++i) {
    u8* r = file.data() + 64 * i;
    const std::string name = named[i] ? "E" + std::to_string(i) : "";
    // The name field is 48 bytes, filled up with zeros, so an empty name is one whose first byte
    // is 0. The rank follows at byte 48.
    for (u32 b = 0; b < 48; ++b) r[b] = b < name.size() ? static_cast<u8>(name[b]) : 0;
    r[48] = ranks[i];
  }
  return file;
}

TEST(RankingLoad, ReadsTheFileAndTakesTheStartingRanks) {
  // The two halfwords are the player's rank before and after the load. It is taken from entry 0
  // and sign-extended from the byte: 200 is 0xC8 and becomes 0xFFC8. When record 0 has an empty
  // name the old halfword stays.
  struct LoadCase {
    const char* name;
    std::vector<u32> empty;  // records with an empty name
    u8 rank0;
    u16 half_before, half_after;
  };
  const std::vector<LoadCase> cases = {
      {"records 5 and 9 empty", {5, 9}, 7, 0x4444, 7},
      {"record 0 empty keeps the halfword", {0}, 7, 0x4444, 0x4444},
      {"rank 200 of entry 0 is sign-extended", {}, 200, 0x4444, 0xFFC8},
  };
  for (const LoadCase& k : cases) {
    SCOPED_TRACE(k.name);
    // The string length routine runs for real here, so the empty names are found from the file's
    // own bytes.
    Rows rows({game::kRanking, game::kStringLength});
    StandIns s;
    s.Strict({game::kRanking, game::kStringLength});
    std::vector<u8> ranks(80);
    std::vector<bool> named(80, true);
    for (u32 i = 0; i < 80; ++i) ranks[i] = static_cast<u8>(80 - i);
    ranks[0] = k.rank0;
    // In the table a rank above 127 stays the plain byte 200; the sign extension concerns the
    // halfword alone.
    ranks[3] = 200;
    for (u32 i : k.empty) named[i] = false;
    const std::vector<u8> file = RankingFile(ranks, named);
    // The file arrives in the buffer as the read's side effect, so the ranks below cannot be right
    // unless the read comes first.
    s.Add(game::kReadFile, StandIns::Writes(kBuffer, file, StandIns::Returns(1)));
    Put32(game::kLoadBufferWord, kBuffer);
    Put32(game::kEntriesWord, 0);
    // The filler shows that entries with empty names are set to 0 and not just skipped.
    Poison(game::kRankTable, 80, 0x99);
    Put16(game::kPlayerRank, k.half_before);
    Put32(game::kChosen, 0xFFFFFFFF);
    const MemorySnapshot before({{0x003B8C80, 656}, {game::kChosen, 4}, {game::kLoadBufferWord, 4}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {1});
    // Argument 1 chooses the load; the update tests pass 0.
    EXPECT_EQ(CallGuest(ctx, game::kRanking, Returns::kWord).v0, 0u);
    ASSERT_EQ(s.Calls(game::kReadFile).size(), 1u);
    const RecordedCall& read = s.Calls(game::kReadFile)[0];
    EXPECT_EQ(read.Arg(0), 2199u);
    EXPECT_EQ(read.Arg(1), kBuffer);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 1u);
    EXPECT_EQ(read.Ra(), 0x00253990u);
    EXPECT_EQ(Get32(game::kEntriesWord), kBuffer);
    std::vector<u8> expected = ranks;
    // The file holds a non-zero rank for these records too, so the 0 comes from the empty name.
    for (u32 i : k.empty) expected[i] = 0;
    EXPECT_EQ(GetBytes(game::kRankTable, 80), expected);
    EXPECT_EQ(Get32(game::kPlayerRank) & 0xFFFF, k.half_after);
    EXPECT_EQ(before.ChangesOutside({{game::kRankTable, 80}, {game::kPlayerRank, 2}}), "");
    EXPECT_EQ(heads.Count(game::kRanking), 80u);
  }
}

TEST(RankingLoad, MeasuresEachNameFromTheRecordsWordAtItsOwnReturnAddress) {
  Rows rows({game::kRanking});
  StandIns s;
  s.Strict({game::kRanking});
  s.Add(game::kReadFile);
  // Length 0 for each name makes the whole list empty, whatever the buffer holds, which is why the
  // table must end as 80 zeros.
  s.Add(game::kStringLength, StandIns::Returns(0));
  Put32(game::kLoadBufferWord, kBuffer);
  Call(game::kRanking, {1}, Returns::kWord);
  ASSERT_EQ(s.Calls(game::kStringLength).size(), 80u);
  for (u32 i = 0; i < 80; ++i) {
    EXPECT_EQ(s.Calls(game::kStringLength)[i].Arg(0), kBuffer + 64 * i) << i;
    EXPECT_EQ(s.Calls(game::kStringLength)[i].Ra(), 0x002539B0u) << i;
  }
  EXPECT_EQ(GetBytes(game::kRankTable, 80), std::vector<u8>(80, 0));
}

// The state before an update. `chosen` is -1 for no entry, `player` is the halfword kept beside
// the table, and bit 0 of `mark` permits the exchange.
struct UpdateCase {
  const char* name;
  i32 chosen;
  i16 player;
  u8 mark;
  std::vector<u8> ranks;  // 80 bytes
};

std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", v);
  return text;
}

// Entries not named take `rest`, and rank 0 stands for an empty place.
std::vector<u8> Ranks(std::initializer_list<u8> first, u8 rest = 0) {
  std::vector<u8> r(first);
  r.resize(80, rest);
  return r;
}

TEST(RankingUpdate, ExchangesWithTheChosenEntryAndClosesTheGapsAsTheModelDoes) {
  // `full` holds each rank from 1 to 80 once, since 37 and 80 have no common factor. `spread`
  // leaves each third entry empty and gives the others values from 1 to 250, some of them past 80.
  std::vector<u8> full(80), reversed(80), spread(80);
  for (u32 i = 0; i < 80; ++i) {
    full[i] = static_cast<u8>((i * 37) % 80 + 1);
    reversed[i] = static_cast<u8>(80 - i);
    spread[i] = static_cast<u8>(i % 3 == 0 ? 0 : (i * 7) % 250 + 1);
  }
  // Closing gaps turns 1 3 4 7 into 1 2 3 4. With the player at 5 and marked entry 7 at 2, the
  // exchange gives 2 1 3 4 6 7 8 5, which has no gap to close. Mark 2 in the next case has other
  // bits set but not bit 0. In the halfword case the player's 3 differs from the 4 in the table,
  // so the two sources can be told apart.
  std::vector<UpdateCase> cases = {
      {"gaps close: 1 3 4 7", -1, 1, 0, Ranks({1, 3, 4, 7})},
      {"an empty list", -1, 0, 0, Ranks({})},
      {"a full list", -1, static_cast<i16>(full[0]), 0, full},
      {"a full list, reversed, chosen entry marked", 79, 80, 1, reversed},
      {"ties: the lower index is renumbered", -1, 2, 0, Ranks({2, 5, 5, 9, 5})},
      {"255 keeps its place", -1, 1, 0, Ranks({1, 255, 2})},
      {"values past 80 are never matched", -1, 3, 0, Ranks({3, 200, 81, 6})},
      {"entry 0 ordered by its halfword", -1, 3, 0, Ranks({4, 1, 5, 2})},
      {"player 5, chosen entry 7 at 2, marked", 7, 5, 1, Ranks({5, 1, 3, 4, 6, 7, 8, 2})},
      {"the same, mark bit clear", 7, 5, 2, Ranks({5, 1, 3, 4, 6, 7, 8, 2})},
      {"chosen entry not better than the player", 3, 2, 1, Ranks({2, 1, 3, 4})},
      {"chosen entry with an empty rank", 3, 4, 1, Ranks({4, 1, 2, 0, 3})},
      {"spread ranks with gaps and empties", 10, 60, 1, spread},
  };
  std::vector<std::string> commands;
  for (const UpdateCase& k : cases) {
    // The casts keep the bit patterns, so -1 is sent as ffffffff and the player's rank as 16 bits.
    // A line holds three values and then the 80 ranks.
    std::string line = Hex(static_cast<u32>(k.chosen)) + " " + Hex(static_cast<u16>(k.player)) + " " + Hex(k.mark);
    for (u8 b : k.ranks) line += " " + Hex(b);
    commands.push_back(line);
  }
  // The model is asked once for all the cases, and its answers come back in the order of the
  // commands.
  const auto model =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/00252c60_rank_model.py", commands);
  for (size_t n = 0; n < cases.size(); ++n) {
    const UpdateCase& k = cases[n];
    SCOPED_TRACE(k.name);
    // 80 ranks, the player's halfword and the number of loop arrivals. A shorter answer must stop
    // the test before it is indexed.
    ASSERT_EQ(model[n].size(), 82u);
    Rows rows({game::kRanking});
    StandIns s;
    s.Strict({game::kRanking});
    PutBytes(game::kRankTable, k.ranks);
    Put16(game::kPlayerRank, static_cast<u16>(k.player));
    Put32(game::kChosen, static_cast<u32>(k.chosen));
    // 0xFE has bit 0 clear, so the other entries are unmarked although their bytes are not zero.
    Poison(game::kMarks, 80, 0xFE);
    // With -1 there is no mark to write, and the sum would point just before the table.
    if (k.chosen >= 0) Put8(game::kMarks + static_cast<u32>(k.chosen), k.mark);
    Put32(game::kProgressCounter, 0x01020304);
    const MemorySnapshot before({{0x003B8C80, 656}, {game::kChosen, 4}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {0});
    EXPECT_EQ(CallGuest(ctx, game::kRanking, Returns::kWord).v0, 0u);
    std::vector<u8> expected;
    for (u32 i = 0; i < 80; ++i) expected.push_back(static_cast<u8>(model[n][i]));
    EXPECT_EQ(GetBytes(game::kRankTable, 80), expected);
    EXPECT_EQ(Get32(game::kPlayerRank) & 0xFFFF, model[n][80]);
    // The number of passes must agree as well, not just the ranks that come out.
    EXPECT_EQ(heads.Count(game::kRanking), model[n][81]);
    EXPECT_EQ(before.ChangesOutside({{game::kRankTable, 80}, {game::kPlayerRank, 2}}), "");
    EXPECT_TRUE(s.Order().empty());
  }
}

TEST(RankingUpdate, TheWorkedExchangeOfRanksFiveAndTwo) {
  // The player at rank 5 and a marked chosen entry at rank 2, with ranks 1 to 5 all taken: the
  // two exchange and the renumbering keeps them (no gap).
  Rows rows({game::kRanking});
  // Entry 0 is the player at 5 and entry 3 the chosen one at 2. After the exchange they hold 2 and
  // 5, and the ranks are still 1 to 5, so the renumbering changes nothing.
  PutBytes(game::kRankTable, Ranks({5, 1, 3, 2, 4}));
  Put16(game::kPlayerRank, 5);
  Put32(game::kChosen, 3);
  Put8(game::kMarks + 3, 1);
  Call(game::kRanking, {0}, Returns::kWord);
  EXPECT_EQ(GetBytes(game::kRankTable, 5), (std::vector<u8>{2, 1, 3, 5, 4}));
  // The halfword must follow byte 0 of the table, while the choice itself stays as it was.
  EXPECT_EQ(Get32(game::kPlayerRank) & 0xFFFF, 2u);
  EXPECT_EQ(Get32(game::kChosen), 3u);
}

// ---- the timed window creation step ----

TEST(TimedWindows, OpensLayoutRecordZeroAtFrameFiveAndOneAtFrameEleven) {
  constexpr u32 kState = 0x00700000, kScreen = 0x00710000;
  struct WindowCase {
    i32 frames;
    std::vector<u32> made;  // a0 of each window creation
  };
  // Record 1 lies 80 bytes after record 0 and opens six frames later. Frame 17 would be the next
  // in that row and must open nothing, and the frames beside 5 and 11 show that the count has to
  // match exactly.
  const std::vector<WindowCase> cases = {
      {4, {}}, {5, {kScreen}}, {6, {}}, {10, {}}, {11, {kScreen + 80}}, {12, {}}, {17, {}}, {0, {}},
  };
  for (const WindowCase& k : cases) {
    SCOPED_TRACE(k.frames);
    Rows rows({kWindows});
    StandIns s;
    s.Strict({kWindows});
    s.Add(game::kWindow, StandIns::Returns(0x55));
    Put32(game::kHubPreviewWork, kState);
    Put32(game::kScreenRecord, kScreen);
    // The step reads its frame count from the work record it finds through kHubPreviewWork.
    Put32(kState + 0x14, static_cast<u32>(k.frames));
    const MemorySnapshot before({{kState, 64}, {kScreen, 192}, {game::kScreenRecord, 4}, {game::kHubPreviewWork, 4}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, kWindows, Returns::kWord);
    // The window's own result, 0x55, is not passed on.
    EXPECT_EQ(r.v0, 0u);
    std::vector<u32> made;
    for (const RecordedCall& call : s.Calls(game::kWindow)) {
      made.push_back(static_cast<u32>(call.Arg(0)));
      EXPECT_EQ(call.Ra(), 0x00254640u);
    }
    EXPECT_EQ(made, k.made);
    // The loop makes its 11 passes whether or not a window opens, and the second count shows that
    // no other loop runs.
    EXPECT_EQ(heads.Count(0x00254610), 11u);
    EXPECT_EQ(heads.Heads().size(), 11u);
    // The step changes neither its state nor the layout records, so the caller has to advance the
    // frame count.
    EXPECT_EQ(before.Describe(), "");
  }
}

}  // namespace
