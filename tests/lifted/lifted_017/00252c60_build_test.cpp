// Tests of the ranking list's load and build steps (generated/guest/lifted_017/00252c60.cpp): the
// read of the ranking file, the ordering of fixture lists into the row table in both rank modes,
// the layout of the row elements and the two boxes. Rows, positions and delays are worked out by
// hand from the steps' rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Guest entry addresses of the two steps. The Ra() values checked below lie inside these routines,
// so each one pins the call site a recorded call came from: 0x00253F78 is kStart + 0x30.
constexpr u32 kStart = 0x00253F48, kBuild = 0x00253F88;

// Fixture addresses for the work record, the entry list and the load buffer. The steps find them
// through the words kHubPreviewWork, kEntriesWord and kLoadBufferWord, so a test has to fill those
// words before the call. The 5120 bytes of entries at kT end well below kFile.
constexpr u32 kS = 0x00900000, kT = 0x00600000, kFile = 0x00610000;

TEST(RankingStartStep, ReadsTheFileInTheBackgroundOnlyWhenAsked) {
  for (u8 again : {0, 1}) {
    SCOPED_TRACE(again);
    Rows rows({kStart});
    StandIns s;
    s.Strict({kStart});
    s.Add(game::kReadFile, StandIns::Returns(0x77));
    Put32(game::kHubPreviewWork, kS);
    Put32(game::kLoadBufferWord, kFile);
    Put8(kS + 0x12, again);
    Context ctx = NewGuestContext();
    // A non-zero v1 going in, so the zero expected when nothing is read has to be written by the
    // step.
    ctx.gpr[lifted::kV1] = 0x55;
    const GuestResult r = CallGuest(ctx, kStart, Returns::kWord);
    EXPECT_EQ(r.v0, again);
    if (again == 0) {
      EXPECT_EQ(r.v1, 0u);
      EXPECT_TRUE(s.Order().empty());
    } else {
      ASSERT_EQ(s.Calls(game::kReadFile).size(), 1u);
      const RecordedCall& read = s.Calls(game::kReadFile)[0];
      EXPECT_EQ((std::vector<u64>{read.Arg(0), read.Arg(1), read.Arg(2), read.Arg(3)}),
                (std::vector<u64>{2199, kFile, 0, 0}));
      EXPECT_EQ(read.Ra(), 0x00253F78u);
    }
  }
}

// The stand-ins of the build step's callees; the byte copy copies, the measure writes the text's
// width and height.
struct BuildKit {
  StandIns s;
  // The defaults are the measured text size; only the message box test depends on them. The
  // routines added without a body just record their calls and leave guest memory alone, so
  // anything found in the record afterwards was written by the build step.
  explicit BuildKit(float width = 200.0f, float height = 24.0f) {
    s.Strict({kBuild, game::kStringLength});
    for (u32 a : {game::kCopyWords, game::kPictureUpload, game::kElementInit, game::kDigits, game::kSprintf,
                  game::kWindowInit, game::kPreviewUpload})
      s.Add(a);
    // This one has to copy for real: the tests read entry 0's name back from kT and look for the
    // terminator the step puts at byte 47.
    s.Add(game::kCopyBytes, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      PutBytes(d, GetBytes(from, static_cast<u32>(c.gpr[lifted::kA2])));
    });
    s.Add(game::kMeasure, [width, height](Context& c) {
      PutF32(static_cast<u32>(c.gpr[lifted::kA1]), width);
      PutF32(static_cast<u32>(c.gpr[lifted::kA2]), height);
    });
  }
};

// The entries: names[i] false gives an empty name; start[i] the byte +48.
void LayEntries(const std::vector<bool>& named, const std::vector<u8>& start) {
  // 5120 is 80 entries of 64 bytes. Zeroing first gives an entry that isn't named an empty string
  // at +0.
  Poison(kT, 5120, 0);
  for (u32 i = 0; i < 80; ++i) {
    if (named[i]) PutString(kT + 64 * i, "Entry" + std::to_string(i));
    Put8(kT + 64 * i + 48, start[i]);
  }
  // Entry 0 is the player's place. It gets this name whatever named[0] says, so a test can tell
  // whether the build step replaced it with the player's name.
  PutString(kT, "FileName0");
}

// Must run before the build call, since it also sets the three pointer words. read_again goes to
// +0x12 (take over a freshly read file) and placed to +0x31 (the cursor has already been set).
void LayState(u8 read_again, u8 placed) {
  Poison(kS, 0x6960, 0);
  // The 82 row words of four bytes start as 0xAB, not zero, so the tests can tell a cleared byte
  // from one the step never touched.
  Poison(kS + 0x6740, 4 * 82, 0xAB);
  Put8(kS + 0x12, read_again);
  Put8(kS + 0x31, placed);
  Put16(kS + 0x22, 1);
  Put32(game::kHubPreviewWork, kS);
  Put32(game::kEntriesWord, kT);
  Put32(game::kLoadBufferWord, kFile);
  // The string goes in before the fill, because the fill overwrites its terminator at byte 10. The
  // 48-byte field then holds 10 letters and 38 times 'A'.
  PutString(game::kPlayerName, "PlayerName");
  Poison(game::kPlayerName + 10, 38, 0x41);  // a name field without its own terminator up to byte 47
}

// One ordering fixture with its expected result. player goes to kPlayerRank, selected is the
// halfword expected at +0x22 and window_row the one at +0x20.
struct OrderCase {
  const char* name;
  bool all_ranks;
  i16 player;
  std::vector<std::pair<u32, u8>> table;   // RankTable bytes (others 255)
  std::vector<std::pair<u32, u8>> start;   // starting rank bytes (others 100)
  std::vector<u32> marked, empty;
  std::vector<std::pair<u8, u8>> rows;     // rows 1.. : kind, entry
  u16 selected, window_row;
};

// The cases pin these rules. Ranks run 1 to 50 from kRankTable, or 1 to 80 from the entry's byte
// +48 plus one. Ranks out of range and empty names give no row, and of two entries with one rank
// the lower index wins: entries 2 and 3 both have rank 2, and entry 2 gets the row. Entry 0 is
// ranked by kPlayerRank and has kind 1. With 50 ranks the row just above it has kind 2 even when
// marked; other rows have kind 3 if marked, else 1. With 80 ranks the others have 3 if marked,
// else 2.
TEST(RankingBuildStep, OrdersTheEntriesIntoTheRowTable) {
  // clang-format off
  const std::vector<OrderCase> cases = {
      {"50 ranks: ties, 255, 0, 51, an empty name, the marked row",
       false, 3,
       {{1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 255}, {6, 0}, {7, 51}, {8, 5}, {9, 6}},
       {}, {2, 8}, {9},
       {{1, 1}, {2, 2}, {1, 0}, {1, 4}, {3, 8}}, 3, 2},
      {"80 ranks: starting ranks plus one, marks give kind 3",
       true, 3,
       {{1, 2}},
       {{1, 0}, {2, 0}, {3, 0xFF}, {4, 79}, {5, 80}, {6, 1}}, {6}, {},
       {{2, 1}, {3, 6}, {1, 0}, {2, 4}}, 3, 2},
      {"the player far down the list sits on window row 8", false, 12,
       {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}},
       {}, {}, {},
       {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {2, 11}, {1, 0}}, 12, 8},
      {"no rank matches", false, 0, {}, {}, {}, {}, {}, 1, 0},
  };
  // clang-format on
  for (const OrderCase& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kBuild, game::kStringLength});
    BuildKit kit;
    std::vector<bool> named(80, true);
    for (u32 i : k.empty) named[i] = false;
    std::vector<u8> start(80, 100);
    for (auto [i, v] : k.start) start[i] = v;
    LayEntries(named, start);
    // 255 lies outside both rank ranges, so entries a case doesn't list stay out of the table.
    Poison(game::kRankTable, 80, 255);
    for (auto [i, v] : k.table) Put8(game::kRankTable + i, v);
    // 0xFE sets every bit except bit 0. Unlisted entries must still count as unmarked, which shows
    // that only bit 0 is the mark.
    Poison(game::kMarks, 80, 0xFE);
    for (u32 i : k.marked) Put8(game::kMarks + i, 1);
    Put16(game::kPlayerRank, static_cast<u16>(k.player));
    Put8(game::kRankMode, k.all_ranks ? 1 : 0);
    LayState(0, 0);
    Context ctx = NewGuestContext();
    // Counts how often given loop heads are reached, to check the number of passes apart from
    // their results.
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, kBuild, Returns::kWord).v0, 1u);
    ASSERT_EQ(Get32(game::kRowCount44161C), k.rows.size());
    // Rows are numbered from 1. Row 0 and the rows past the count get their kind byte cleared but
    // keep the old entry byte, so a reader has to go by the kind or the count. Bytes 2 and 3 of a
    // row are never written.
    for (u32 r = 0; r < 82; ++r) {
      SCOPED_TRACE(r);
      const bool used = r >= 1 && r <= k.rows.size();
      EXPECT_EQ(Get8(kS + 0x6740 + 4 * r), used ? k.rows[r - 1].first : 0u);
      EXPECT_EQ(Get8(kS + 0x6740 + 4 * r + 1), used ? k.rows[r - 1].second : 0xABu);
      EXPECT_EQ(Get16(kS + 0x6740 + 4 * r + 2), 0xABABu);
    }
    // The cursor goes to the player's row, and the window row is one less, up to 8: row 3 gives 2,
    // while row 12 gives 8 and not 11. With no player row the selection stays at 1 and the window
    // row is 0.
    EXPECT_EQ(Get16(kS + 0x22), k.selected);
    EXPECT_EQ(Get16(kS + 0x20), k.window_row);
    // Only a player rank within the mode's range places entry 0. Otherwise +0x31 stays 0 and the
    // name from the file is kept.
    const bool placed = k.player >= 1 && k.player <= (k.all_ranks ? 80 : 50);
    EXPECT_EQ(Get8(kS + 0x31), placed ? 1u : 0u);
    if (placed) {
      // 10 letters and 37 of the 38 'A's make 47 characters; the last byte of the field gives way
      // to the terminator.
      EXPECT_EQ(GetString(kT), "PlayerName" + std::string(37, 'A'));
      EXPECT_EQ(Get8(kT + 47), 0u);
    } else {
      EXPECT_EQ(GetString(kT), "FileName0");
    }
    EXPECT_EQ(heads.Count(0x00254050), 82u);
    // The rank loop goes through the whole range even when few or no rows come out of it.
    EXPECT_EQ(heads.Count(0x00254088), k.all_ranks ? 80u : 50u);
    EXPECT_EQ(heads.Count(0x002542E8), 80u);
    EXPECT_EQ(heads.Count(0x002543B8), 80u);
    EXPECT_TRUE(kit.s.Calls(game::kCopyWords).empty());
    EXPECT_TRUE(kit.s.Calls(game::kPictureUpload).empty());
    // The list's input fields.
    EXPECT_EQ(GetBytes(kS + 0x24, 2), (std::vector<u8>{0, 1}));
  }
}

// With +0x12 set, the step copies 1280 words (the 5120 bytes of entries) from the load buffer,
// uploads the picture that follows them at +0x1400, and clears the flag so the next build doesn't
// repeat this. With +0x31 already set, the cursor at +0x20 and +0x22 is left alone, though the
// fields at +0x28 and +0x30 are still reset.
TEST(RankingBuildStep, AFreshFileIsTakenOverAndALaterBuildKeepsTheCursor) {
  Rows rows({kBuild, game::kStringLength});
  BuildKit kit;
  LayEntries(std::vector<bool>(80, true), std::vector<u8>(80, 100));
  Poison(game::kRankTable, 80, 255);
  Put8(game::kRankTable + 1, 1);
  Put16(game::kPlayerRank, 2);
  Put8(game::kRankMode, 0);
  LayState(1, 1);
  Put16(kS + 0x20, 4);
  Put16(kS + 0x22, 7);
  Poison(kS + 0x28, 8, 0x66);
  Put8(kS + 0x30, 5);
  Call(kBuild, {}, Returns::kWord);
  // The copy is only recorded, so the entries at kT are still those of LayEntries when the rows
  // are built.
  ASSERT_EQ(kit.s.Calls(game::kCopyWords).size(), 1u);
  const RecordedCall& copy = kit.s.Calls(game::kCopyWords)[0];
  EXPECT_EQ((std::vector<u64>{copy.Arg(0), copy.Arg(1), copy.Arg(2)}), (std::vector<u64>{kT, kFile, 1280}));
  EXPECT_EQ(copy.Ra(), 0x00254018u);
  ASSERT_EQ(kit.s.Calls(game::kPictureUpload).size(), 1u);
  EXPECT_EQ(kit.s.Calls(game::kPictureUpload)[0].Arg(0), kFile + 0x1400);
  EXPECT_EQ(kit.s.Calls(game::kPictureUpload)[0].Ra(), 0x00254024u);
  EXPECT_EQ(Get8(kS + 0x12), 0u);
  EXPECT_EQ(Get16(kS + 0x20), 4u);
  EXPECT_EQ(Get16(kS + 0x22), 7u);
  EXPECT_EQ(GetBytes(kS + 0x28, 8), (std::vector<u8>(8, 0)));
  EXPECT_EQ(Get8(kS + 0x30), 0u);
  // Entry 1 with rank 1 and the player with rank 2.
  EXPECT_EQ(Get32(game::kRowCount44161C), 2u);
  const RecordedCall& name = kit.s.Calls(game::kCopyBytes)[0];
  EXPECT_EQ((std::vector<u64>{name.Arg(0), name.Arg(1), name.Arg(2)}), (std::vector<u64>{kT, game::kPlayerName, 48}));
  EXPECT_EQ(name.Ra(), 0x002540E0u);
}

TEST(RankingBuildStep, LaysOutTheRowElementsAroundTheSelectedRow) {
  // The halfword at +0x26 covers the two prize marks of the set-up: 1 sets byte 38 (money) and
  // 0x100 sets byte 39 (item). Either one alone must shift the delays.
  for (u16 prize : {0, 1, 0x100}) {
    SCOPED_TRACE(prize);
    Rows rows({kBuild, game::kStringLength});
    BuildKit kit;
    LayEntries(std::vector<bool>(80, true), std::vector<u8>(80, 100));
    Poison(game::kRankTable, 80, 255);
    Put16(game::kPlayerRank, 0);
    LayState(0, 1);
    // Window row 8 with row 12 selected makes row 4 the top one. That is element 3, which lands at
    // y = 46; the three elements above it start at 46 - 3 x 40.5 = -75.5.
    Put16(kS + 0x20, 8);
    Put16(kS + 0x22, 12);
    Put16(kS + 0x26, prize);
    Call(kBuild, {}, Returns::kWord);
    const auto& calls = kit.s.Calls(game::kElementInit);
    // Two elements for each of the 80 rows and one for the selection. The set at +0x3240 is laid
    // out first, then the one at +0x40. Each set takes 80 x 160 = 0x3200 bytes, so the first ends
    // where the second begins, and that one ends at the message box, +0x6440.
    ASSERT_EQ(calls.size(), 161u);
    struct Row {
      u32 element;
      float y;
      u32 delay;  // low byte
    };
    // Delays grow by 5 per element. Without a prize they count from element 0, so element 11 has
    // 55. With one they count from element 3, so element 11 has 40 and element 0 has -15, which is
    // 241 as a byte.
    const bool paid = prize != 0;
    const std::vector<Row> checked = {
        // clang-format off
        {0, -75.5f, paid ? 241u : 0u}, {3, 46.0f, paid ? 0u : 15u}, {11, 370.0f, paid ? 40u : 55u}};
        // clang-format on
    for (u32 set = 0; set < 2; ++set) {
      const u32 base = set == 0 ? kS + 0x3240 : kS + 0x40;
      for (u32 i = 0; i < 80; ++i) {
        const RecordedCall& e = calls[80 * set + i];
        ASSERT_EQ(e.Arg(0), base + 160 * i);
        EXPECT_EQ(e.Ra(), set == 0 ? 0x00254334u : 0x00254404u);
        EXPECT_EQ(e.fpr[1], Bits(-75.5f + 40.5f * static_cast<float>(i))) << i;  // exact in single
      }
      for (const Row& r : checked) {
        const RecordedCall& e = calls[80 * set + r.element];
        EXPECT_EQ(e.fpr[1], Bits(r.y));
        EXPECT_EQ(e.Arg(7) & 0xFF, r.delay);
      }
      const RecordedCall& e = calls[80 * set];
      EXPECT_EQ((std::vector<u32>{e.fpr[0], e.fpr[2], e.fpr[3], e.fpr[4]}),
                (std::vector<u32>{Bits(set == 0 ? 56.0f : 152.0f), Bits(set == 0 ? 88.0f : 420.0f), Bits(32.0f),
                                  Bits(4.0f)}));
      EXPECT_EQ((std::vector<u64>{e.Arg(1), e.Arg(2), e.Arg(3), e.Arg(4), e.Arg(5), e.Arg(6)}),
                (set == 0 ? std::vector<u64>{5, 125, 150, 255, 134, 45} : std::vector<u64>{2, 99, 119, 255, 134, 45}));
    }
    const RecordedCall& sel = calls[160];
    EXPECT_EQ(sel.Arg(0), kS + 0x68B0);
    EXPECT_EQ(sel.Ra(), 0x00254470u);
    EXPECT_EQ((std::vector<u32>{sel.fpr[0], sel.fpr[1], sel.fpr[2], sel.fpr[3], sel.fpr[4]}),
              (std::vector<u32>{Bits(16.0f), Bits(56.0f), Bits(88.0f), Bits(32.0f), Bits(4.0f)}));
    EXPECT_EQ((std::vector<u64>{sel.Arg(1), sel.Arg(2), sel.Arg(3), sel.Arg(4), sel.Arg(5), sel.Arg(6), sel.Arg(7)}),
              (std::vector<u64>{5, 125, 150, 0, 0, 0, 0}));
  }
}

// The prize is stored in hundreds, so 650 is printed as 65000. The text is built in the step's own
// stack frame: digits at sp + 16, formatted text at sp + 80, measured width and height at sp + 144
// and sp + 148.
TEST(RankingBuildStep, TheMessageBoxFitsTheFormattedPrizeTextAndThePanelIsFixed) {
  Rows rows({kBuild, game::kStringLength});
  BuildKit kit(200.0f, 24.0f);
  LayEntries(std::vector<bool>(80, true), std::vector<u8>(80, 100));
  Poison(game::kRankTable, 80, 255);
  LayState(0, 1);
  Put16(game::kPrizeMoney, 650);
  const CallResult r = Call(kBuild, {}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  ASSERT_EQ(kit.s.Calls(game::kDigits).size(), 1u);
  const RecordedCall& digits = kit.s.Calls(game::kDigits)[0];
  const u32 sp = digits.Sp();
  EXPECT_EQ(digits.Arg(0), 65000u);
  EXPECT_EQ(digits.Arg(1), sp + 16);
  EXPECT_EQ(digits.Ra(), 0x00254494u);
  EXPECT_EQ(sp, kTestSp - 368);
  const RecordedCall& format = kit.s.Calls(game::kSprintf)[0];
  EXPECT_EQ((std::vector<u64>{format.Arg(0), format.Arg(1), format.Arg(2), format.Arg(3)}),
            (std::vector<u64>{sp + 80, 0x00440EB8, sp + 16, 0x00437078}));
  EXPECT_EQ(format.Ra(), 0x002544B0u);
  const RecordedCall& measure = kit.s.Calls(game::kMeasure)[0];
  EXPECT_EQ((std::vector<u64>{measure.Arg(0), measure.Arg(1), measure.Arg(2)}),
            (std::vector<u64>{sp + 80, sp + 144, sp + 148}));
  EXPECT_EQ(measure.Ra(), 0x002544C0u);
  const auto& boxes = kit.s.Calls(game::kWindowInit);
  ASSERT_EQ(boxes.size(), 2u);
  // W = 248, H = 72, x = 320 - 124 = 196.
  EXPECT_EQ((std::vector<u64>{boxes[0].Arg(0), boxes[0].Arg(1), boxes[0].Arg(2), boxes[0].Arg(3)}),
            (std::vector<u64>{kS + 0x6440, 3, 0x00440EC0, sp + 80}));
  // The outer frame is 8 wider on each side: 196 - 8 = 188, 158 - 8 = 150 and 248 + 16 = 264.
  // Eight floats travel in registers; the ninth, the outer height 72 + 16 = 88, goes on the stack.
  EXPECT_EQ(std::vector<u32>(boxes[0].fpr.begin(), boxes[0].fpr.end()),
            (std::vector<u32>{Bits(196.0f), Bits(158.0f), Bits(248.0f), Bits(72.0f), Bits(0.0f), Bits(188.0f),
                              Bits(150.0f), Bits(264.0f)}));
  EXPECT_EQ(boxes[0].Word(0), Bits(88.0f));
  EXPECT_EQ(boxes[0].Ra(), 0x00254540u);
  EXPECT_EQ((std::vector<u64>{boxes[1].Arg(0), boxes[1].Arg(1), boxes[1].Arg(2), boxes[1].Arg(3)}),
            (std::vector<u64>{kS + 0x65C0, 5, 0x00440EC0, 0x00437090}));
  // The fixed panel has a margin of 12 instead: 156 - 12 = 144, 96 - 12 = 84, 328 + 24 = 352 and,
  // on the stack, 244 + 24 = 268.
  EXPECT_EQ(std::vector<u32>(boxes[1].fpr.begin(), boxes[1].fpr.end()),
            (std::vector<u32>{Bits(156.0f), Bits(96.0f), Bits(328.0f), Bits(244.0f), Bits(32.0f), Bits(144.0f),
                              Bits(84.0f), Bits(352.0f)}));
  EXPECT_EQ(boxes[1].Word(0), Bits(268.0f));
  EXPECT_EQ(boxes[1].Ra(), 0x002545A8u);
  EXPECT_EQ(Get8(kS + 0x6440 + 66), 15u);
  EXPECT_EQ(Get8(kS + 0x65C0 + 66), 15u);
  // The step adds 48 to the measured 200 and 24 in place, so the same two words end up holding the
  // box size.
  EXPECT_EQ(Get32(sp + 144), Bits(248.0f));
  EXPECT_EQ(Get32(sp + 148), Bits(72.0f));
  ASSERT_EQ(kit.s.Calls(game::kPreviewUpload).size(), 1u);
  EXPECT_EQ(kit.s.Calls(game::kPreviewUpload)[0].Ra(), 0x002545B4u);
  // The preview upload has to be the last call of the step.
  EXPECT_EQ(kit.s.Order().back(), game::kPreviewUpload);
}

}  // namespace
