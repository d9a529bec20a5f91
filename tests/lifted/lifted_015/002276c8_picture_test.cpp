// The submenu picture widget (generated/guest/lifted_015/002276c8.cpp): the widget and its frame
// and two picture cells as made in the real cell arena, the heap block and the background read
// (recording stand-ins), the table conversion as a table of rows, the entry lookup and the
// cross-fade, and the widget's states frame by frame to its close.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/002276c8_kit.h"

namespace zo2zori::testing {
namespace {

using namespace widget_kit;

// The read lands 64 bytes past the address the heap returns, so the widget has to keep both: the
// table is reached through kLoad, but the close must free kBlock.
constexpr u32 kBlock = 0x01200040, kLoad = 0x01200080;

void AddDisc(StandIns& s, u32 block = kBlock) {
  s.Add(game::kHeapAlloc, StandIns::Returns(block));
  s.Add(game::kReadFile, StandIns::Returns(0));
  s.Add(game::kPoll, StandIns::Returns(0));
  s.Add(game::kFlushCache, StandIns::Returns(0));
  s.Add(game::kFree);
}

u32 Make() {
  // The frame's rectangle is read from this address, so it must be filled before the widget is
  // made.
  PutVec(0x004364F0, {24.5f, 40.9f, 300.0f, 200.0f});
  return static_cast<u32>(Call(game::kPictureWidget, {}, Returns::kWord).v0);
}

TEST(PictureWidget, MakesTheWidgetStartsTheReadAndMakesItsCells) {
  Chain chain;
  StandIns s;
  AddDisc(s);
  LayArena();
  const u32 w = Make();
  ASSERT_EQ(w, CellOf(1, 0));
  const u32 box = CellOf(0, 0), a = CellOf(0, 1), b = CellOf(0, 2);
  EXPECT_EQ(Get8(w), 0u);
  EXPECT_EQ(Get32(w + 4), game::kPictureWidgetStep);
  // The later steps work through these words: the frame at 16, pictures A and B at 20 and 24, the
  // heap block at 28 and the table at 32.
  EXPECT_EQ(GetWords(w + 16, 5), (std::vector<u32>{box, a, b, kBlock, kLoad}));
  // Byte 36 takes the close request, 37 and 38 are raised by the step that finds the read done,
  // and 39 is the state, which runs from 0 to 3.
  EXPECT_EQ(GetBytes(w + 36, 4), (std::vector<u8>{0, 0, 0, 0}));
  ASSERT_TRUE(CallsAre(s, {game::kHeapAlloc, game::kReadFile}));
  EXPECT_EQ(s.Calls(game::kHeapAlloc)[0].Arg(0), 65536u);
  EXPECT_EQ(s.Calls(game::kHeapAlloc)[0].Arg(1), 1u);
  const RecordedCall& read = s.Calls(game::kReadFile)[0];
  EXPECT_EQ((std::vector<u64>{read.Arg(0), read.Arg(1), read.Arg(2), read.Arg(3)}),
            (std::vector<u64>{3801, kLoad, 0, 0}));
  EXPECT_EQ(read.Ra(), game::kPictureWidget + 32);
  EXPECT_EQ(Get8(box), 4u);
  EXPECT_EQ(GetVec(box + 48), (std::vector<float>{24.5f, 40.9f, 300.0f, 200.0f}));
  EXPECT_EQ(GetWords(box + 88, 2), (std::vector<u32>{0x57D96, 1000128}));
  EXPECT_EQ(GetBytes(box + 108, 5), (std::vector<u8>{0, 2, 0, 1, 1}));
  struct Picture {
    u32 cell, alpha, depth, phase, visible;
  };
  // A starts with byte 3 clear, and the first cross-fade sets it. B starts at alpha 0, ready to
  // fade in.
  for (const Picture& k : {Picture{a, 128, 1000140, 1, 0}, Picture{b, 0, 1000145, 0, 1}}) {
    EXPECT_EQ(Get8(k.cell), 2u);
    EXPECT_EQ(Get8(k.cell + 3), k.visible);
    // The fractional corner tells cutting off from rounding: with offsets of 16 and 4, 40.5
    // becomes 40 and 44.9 becomes 44, where rounding would give 45.
    EXPECT_EQ(Get16(k.cell + 16), 40u);
    EXPECT_EQ(Get16(k.cell + 18), 44u);
    EXPECT_EQ(GetWords(k.cell + 20, 4), (std::vector<u32>{0x004262E8, 210, k.alpha, k.depth}));
    EXPECT_EQ(GetBytes(k.cell + 36, 3), (std::vector<u8>{3, 0, static_cast<u8>(k.phase)}));
  }
}

TEST(PictureWidget, GivesUpWithoutACellOrAHeapBlock) {
  Chain chain;
  {
    StandIns s;
    AddDisc(s, 0);
    LayArena();
    EXPECT_EQ(Make(), 0u);
    EXPECT_TRUE(CallsAre(s, {game::kHeapAlloc}));
    // The widget's cell is taken before the heap is asked, so a failed allocation has to give it
    // back. The frame and pictures come later, which is why pool 0 is still unused.
    const u32 w = CellOf(1, 0);
    EXPECT_EQ(Get8(w + 2), 1u) << "the cell taken is released";
    EXPECT_EQ(Get32(w + 4), 0u);
    EXPECT_EQ(Get8(CellOf(0, 0) + 1), 0u);
  }
  StandIns s;
  AddDisc(s);
  LayArena();
  FillPool(1);
  EXPECT_EQ(Make(), 0u);
  EXPECT_TRUE(s.Order().empty());
}

TEST(PictureTable, ConvertsTheUsedEntriesAndZeroesTheRest) {
  Rows rows({game::kConvert});
  constexpr u32 kT = 0x01300000;
  // One count per row: none, some, exactly full, more than the 15 entries a row holds, and a value
  // that would be negative if compared as signed. The sixth row lies past the row count of 5 and
  // must stay as it is.
  const u32 counts[] = {0, 3, 15, 20, 0xFFFFFFFF, 1};
  auto lay = [&](u32 tag, u32 rows_n) {
    PutWords(kT, {tag, 0x77, rows_n, 0x88});
    for (u32 r = 0; r < 6; ++r) {
      Put32(kT + 16 + 64 * r, counts[r]);
      // The added 1 keeps every file value nonzero, so an entry that was zeroed differs from one
      // left alone.
      for (u32 k = 0; k < 15; ++k) Put32(kT + 20 + 64 * r + 4 * k, 0x100 * r + 4 * k + 1);
    }
  };
  {
    StandIns s;
    s.Add(game::kFlushCache);
    lay(16, 5);
    Call(game::kConvert, {kT});
    for (u32 r = 0; r < 6; ++r)
      for (u32 k = 0; k < 15; ++k) {
        const u32 file = 0x100 * r + 4 * k + 1;
        // In row 1, entry 2 holds 0x109 and becomes kT + 0x109, while entry 3 becomes 0. A count
        // of 20 must stop at 15, or the excess would reach row 4 and move its first entries twice.
        const u32 want = r >= 5 ? file : (k < counts[r] ? kT + file : 0);
        ASSERT_EQ(Get32(kT + 20 + 64 * r + 4 * k), want) << r << " " << k;
      }
    EXPECT_EQ(GetWords(kT, 4), (std::vector<u32>{16, 0x77, 5, 0x88}));
    ASSERT_EQ(s.Calls(game::kFlushCache).size(), 1u);
    EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
  }
  for (u32 tag : {15u, 0u}) {
    StandIns s;
    s.Add(game::kFlushCache);
    lay(tag, 5);
    const MemorySnapshot before({{kT, 16 + 64 * 6}});
    Call(game::kConvert, {kT});
    EXPECT_EQ(before.Describe(), "");
    EXPECT_TRUE(s.Order().empty()) << "no write-back for an unconverted table";
  }
  StandIns s;
  s.Add(game::kFlushCache);
  lay(16, 0);
  const MemorySnapshot before({{kT, 16 + 64 * 6}});
  Call(game::kConvert, {kT});
  EXPECT_EQ(before.Describe(), "");
  EXPECT_EQ(s.Calls(game::kFlushCache).size(), 1u) << "the write-back also with no rows";
}

TEST(PictureTable, LooksUpAnEntryAndCrossFadesToIt) {
  Rows rows({game::kTextEntry, game::kLabelText});
  constexpr u32 kW = 0x01300000, kA = 0x01300100, kB = 0x01300200, kT = 0x01310000;
  PutWords(kW + 20, {kA, kB, 0, kT});
  // Each value spells out its own place: row 2, entry 14 holds 0xA0000000 + 0x20 + 0xE, so a wrong
  // stride shows in the result.
  for (u32 r = 0; r < 6; ++r)
    for (u32 k = 0; k < 15; ++k) Put32(kT + 20 + 64 * r + 4 * k, 0xA0000000u + 16 * r + k);
  // The word comes back sign-extended to 64 bits, hence the upper half of ones.
  EXPECT_EQ(Call(game::kTextEntry, {kW, 4, 0}, Returns::kWord).v0, 0xFFFFFFFFA0000040ull);
  EXPECT_EQ(static_cast<u32>(Call(game::kTextEntry, {kW, 2, 14}, Returns::kWord).v0), 0xA000002Eu);
  std::vector<u8> record(24);
  for (u32 i = 0; i < 24; ++i) record[i] = static_cast<u8>(0x30 + i);
  PutBytes(kB + 16, record);
  // The fill 0x11 lies outside the record's values 0x30 to 0x47, so each copied byte shows up as a
  // change.
  Poison(kA, 256, 0x11);
  const MemorySnapshot before({{kA, 256}, {kB, 256}});
  EXPECT_EQ(static_cast<u32>(Call(game::kLabelText, {kW, 3, 5}, Returns::kWord).v0), 0xA0000035u);
  std::vector<u8> a = record;
  // Record byte 22 is cell byte 38, the fade phase. The copy must come before B is given its new
  // picture, or A would fade out the wrong one.
  a[22] = 2;
  EXPECT_EQ(GetBytes(kA + 16, 24), a) << "B's whole record, then fading out";
  EXPECT_EQ(Get8(kA + 3), 1u);
  EXPECT_EQ(Get32(kB + 20), 0xA0000035u);
  EXPECT_EQ(Get8(kB + 36), 4u);
  EXPECT_EQ(Get8(kB + 38), 0u);
  EXPECT_EQ(Get32(kB + 28), 0u);
  EXPECT_EQ(before.ChangesOutside({{kA + 3, 1}, {kA + 16, 24}, {kB + 20, 4}, {kB + 28, 4}, {kB + 36, 1}, {kB + 38, 1}}),
            "");
  // Twice in one frame: A takes the first picture at alpha 0.
  Call(game::kLabelText, {kW, 0, 1});
  EXPECT_EQ(Get32(kA + 20), 0xA0000035u);
  // B was reset to alpha 0 by the call before, so the picture that was fading out is replaced by
  // one that cannot be seen.
  EXPECT_EQ(Get32(kA + 28), 0u);
  EXPECT_EQ(Get32(kB + 20), 0xA0000001u);
}

TEST(PictureWidget, LoadsConvertsShowsAndCloses) {
  Chain chain;
  StandIns s;
  AddDisc(s);
  LayArena();
  PutWords(kLoad, {16, 0, 5, 0});
  for (u32 r = 0; r < 5; ++r) {
    Put32(kLoad + 16 + 64 * r, 2);
    // The entries are offsets from the start of the table: row 4 holds 0x1400 and 0x1440 until the
    // conversion adds kLoad.
    PutWords(kLoad + 20 + 64 * r, {0x1000 + 0x100 * r, 0x1040 + 0x100 * r});
  }
  Put32(game::kReadDone, 0);
  const u32 w = Make();
  const u32 box = Get32(w + 16), b = Get32(w + 24);
  Call(game::kPictureWidgetStep, {w});
  Call(game::kPictureWidgetStep, {w});
  EXPECT_EQ(s.Calls(game::kPoll).size(), 2u);
  EXPECT_EQ(Get8(w + 39), 0u);
  EXPECT_EQ(Get8(w + 38), 0u);
  // Close requests while loading wait.
  Put8(w + 36, 1);
  Put8(box + 112, 0);  // the frame not shown yet
  Put32(game::kReadDone, 3802);
  Call(game::kPictureWidgetStep, {w});
  EXPECT_EQ(Get8(w + 38), 1u);
  EXPECT_EQ(Get8(w + 37), 1u);
  EXPECT_EQ(Get8(w + 39), 0u);
  EXPECT_EQ(Get32(b + 20), kLoad + 0x1400) << "entry (4, 0), converted";
  EXPECT_EQ(s.Calls(game::kFlushCache).size(), 2u) << "before and after the conversion";
  Call(game::kPictureWidgetStep, {w});
  EXPECT_EQ(s.Calls(game::kPoll).size(), 3u) << "no second poll";
  EXPECT_EQ(s.Calls(game::kFlushCache).size(), 2u) << "no second conversion";
  // A second conversion would add kLoad again, so the unchanged value shows that the step ran it
  // once.
  EXPECT_EQ(Get32(kLoad + 20 + 64 * 4), kLoad + 0x1400);
  Put8(box + 112, 1);
  Call(game::kPictureWidgetStep, {w});
  // The close request set during loading is still 1 here, yet the state moves by one only; closing
  // needs a further step.
  EXPECT_EQ(Get8(w + 39), 1u);
  // Shown: a close request other than 1 is ignored; 1 closes.
  Put8(w + 36, 2);
  Call(game::kPictureWidgetStep, {w});
  EXPECT_EQ(Get8(w + 39), 1u);
  EXPECT_TRUE(s.Calls(game::kFree).empty());
  Put8(w + 36, 1);
  Call(game::kPictureWidgetStep, {w});
  EXPECT_EQ(Get8(w + 39), 2u);
  EXPECT_EQ(Get8(box + 113), 1u);
  EXPECT_EQ(Get8(Get32(w + 20) + 37), 1u);
  EXPECT_EQ(Get8(b + 37), 1u);
  ASSERT_EQ(s.Calls(game::kFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kFree)[0].Arg(0), kBlock);
  // The block was freed on entering state 2. This step ends the widget: its step word is cleared
  // and, as the request is still 1, its cell is marked for release.
  Call(game::kPictureWidgetStep, {w});
  EXPECT_EQ(Get8(w + 39), 3u);
  EXPECT_EQ(Get32(w + 4), 0u);
  EXPECT_EQ(Get8(w + 2), 1u);
}

TEST(PictureWidget, AClosingWithTheRequestTakenBackKeepsTheCellAndOtherStatesDoNothing) {
  Rows rows({game::kPictureWidgetStep});
  constexpr u32 kW = 0x01300000, kBox = 0x01300100;
  // State 3 is the end state, and -1 and 4 lie outside the range. The close request is set as
  // well, to show that it is not acted on in these states.
  for (i8 state : {i8{3}, i8{-1}, i8{4}}) {
    Poison(kW, 256, 0);
    Put32(kW + 16, kBox);
    Put8(kW + 39, static_cast<u8>(state));
    Put8(kW + 36, 1);
    const MemorySnapshot before({{kW, 512}});
    Call(game::kPictureWidgetStep, {kW});
    EXPECT_EQ(before.Describe(), "") << int(state);
  }
  Put8(kW + 39, 2);
  // With the request back at 0 the widget still ends, but byte 2 stays 0, so the cell is not
  // released.
  Put8(kW + 36, 0);
  Put32(kW + 4, game::kPictureWidgetStep);
  Call(game::kPictureWidgetStep, {kW});
  EXPECT_EQ(Get8(kW + 39), 3u);
  EXPECT_EQ(Get32(kW + 4), 0u);
  EXPECT_EQ(Get8(kW + 2), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
