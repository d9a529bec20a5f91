// Tests of the grid paint screen (generated/guest/lifted_016/00234dd0.cpp): the init's record,
// display bytes and hold latch; the screen run frame by frame as the 2D layer's walk calls the
// handler word of a live cell, with scripted pad counts: the opening wait, strokes painted and
// erased along the cursor's path (the picture against the independent model of the line steps,
// 00234dd0_line_model.py, through the real line plotter), the backup once per stroke, the end
// path and the join points charged. The picture routines are stand-ins that work on a picture
// fixture as the routines do.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kCell = 0x01C00000, kItem = 0x01C01000, kLabel = 0x01C02000, kCursor = 0x01C03000, kAux = 0x01C04000,
              kMenu = 0x01C05000, kColumnWord = 0x01C06000, kRowWord = 0x01C06004, kPicture = 0x01D00000;
constexpr u32 kCount = kMenu + 160, kPosition = kMenu + 164, kColour = kMenu + 176;

std::string Model() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00234dd0_line_model.py"; }

// The fixture: the cell the allocator hands out, the item, label and cursor cells, the aux input,
// the picture, and stand-ins for the callees (the picture routines doing their work on it).
struct Screen {
  StandIns s;
  explicit Screen(u32 take = kCell) {
    Poison(kCell, 256, 0xEE);
    Poison(kItem, 256, 0);
    Poison(kCursor, 256, 0);
    Poison(kAux, 128, 0);
    Poison(kMenu, 256, 0);
    Poison(kPicture, 0x4420, 0);
    Put32(game::kGridWord, kPicture);
    Put32(game::kAuxWord, kAux);
    PutRecord(kCursor, {U32(132, kColumnWord), U32(136, kRowWord)});
    Put8(game::kPadCross, 0);
    Put8(game::kPadCircle, 0);
    Put32(kColour, 0x2A);
    s.Add(game::kTakeCell, [take](Context& c) {
      if (take != 0) PutRecord(take, {U8(0, 0xFF), U8(1, 1), U8(2, 0), U8(3, 1), U32(4, 0), U32(8, 0)});
      c.gpr[lifted::kV0] = take;
    });
    s.Add(game::kItemSlots);
    s.Add(game::kLabelText);
    s.Add(game::kSound);
    s.Add(game::kBackUp);
    s.Add(game::kFlushCache);
    s.Add(game::kGridGet, [](Context& c) {
      c.gpr[lifted::kV0] =
          Get8(kPicture + 32 + 128 * static_cast<u32>(c.gpr[lifted::kA1]) + static_cast<u32>(c.gpr[lifted::kA0]));
    });
    s.Add(game::kGridPut, [](Context& c) {
      Put8(kPicture + 32 + 128 * static_cast<u32>(c.gpr[lifted::kA1]) + static_cast<u32>(c.gpr[lifted::kA0]),
           static_cast<u8>(c.gpr[lifted::kA2]));
    });
  }
  void Init(u32 mode) {
    Call(game::kPaintInit, {kItem, kLabel, kCount, kPosition, kCursor, mode == 0 ? kColour : 0, mode}, Returns::kWord);
  }
  // One frame of the 2D layer's walk over this cell: its handler runs while it is live.
  void Frame(u8 cross, u8 circle, i32 column, i32 row) {
    Put8(game::kPadCross, cross);
    Put8(game::kPadCircle, circle);
    Put32(kColumnWord, static_cast<u32>(column));
    Put32(kRowWord, static_cast<u32>(row));
    if (Get8(kCell + 1) == 1 && Get8(kCell + 2) == 0 && Get32(kCell + 4) != 0) Call(Get32(kCell + 4), {kCell});
  }
  // Opened: the item shown, one frame for the opening state.
  void Open() {
    Put8(kItem + 49, 1);
    Frame(0, 0, 0, 0);
  }
};

std::set<std::pair<i32, i32>> Painted(u8 value) {
  std::set<std::pair<i32, i32>> out;
  for (u32 k = 0; k < 16384; ++k)
    if (Get8(kPicture + 32 + k) == value) out.insert({static_cast<i32>(k % 128), static_cast<i32>(k / 128)});
  return out;
}

// The pixels of the model's lines joining the points one after another.
std::set<std::pair<i32, i32>> ModelStroke(const std::vector<std::pair<i32, i32>>& path) {
  std::set<std::pair<i32, i32>> out = {path[0]};
  std::vector<std::string> commands;
  for (size_t n = 1; n < path.size(); ++n)
    commands.push_back(std::to_string(path[n - 1].first) + " " + std::to_string(path[n - 1].second) + " " +
                       std::to_string(path[n].first) + " " + std::to_string(path[n].second));
  for (const std::vector<u32>& row : ModelRows(Model(), commands))
    for (size_t k = 0; k + 1 < row.size(); k += 2) out.insert({static_cast<i32>(row[k]), static_cast<i32>(row[k + 1])});
  return out;
}

TEST(GridPaint, InitFillsTheRecord) {
  Rows rows({game::kPaintInit});
  struct Case {
    u32 mode;
    u8 cross, aux80;
    u32 count;
    u8 latch;
    std::vector<u64> slots;
  };
  const u64 m1 = ~u64{0};
  for (const Case& k : {Case{0, 1, 0, 0, 1, {6, 1, 3, 4, m1}}, Case{0, 0, 1, 1, 1, {6, 1, 3, 4, 5}},
                        Case{0, 0, 0, 2, 0, {6, 1, 3, 4, 5}}, Case{1, 0, 0, 0xFFFFFFFF, 0, {m1, 1, 3, m1, m1}}}) {
    SCOPED_TRACE(k.mode * 10 + k.cross);
    Screen screen;
    Put8(game::kPadCross, k.cross);
    Put8(kAux + 80, k.aux80);
    Put32(kCount, k.count);
    const MemorySnapshot cell({{kCell, 256}});
    const CallResult r = Call(game::kPaintInit,
                              {kItem, kLabel, kCount, kPosition, kCursor, k.mode == 0 ? kColour : 0, k.mode},
                              Returns::kWord);
    EXPECT_EQ(r.v0, kCell);
    EXPECT_EQ(Get8(kCell + 0), 0u);
    EXPECT_EQ(Get32(kCell + 4), game::kPaintState);
    EXPECT_EQ(GetWords(kCell + 16, 4), (std::vector<u32>{kItem, kLabel, kCount, kPosition}));
    EXPECT_EQ(Get16(kCell + 32), k.mode == 0 ? 4u : 5u);
    EXPECT_EQ(Get16(kCell + 34), 0xFFFFu);
    EXPECT_EQ(GetBytes(kCell + 36, 5), (std::vector<u8>{0, 0, 0, static_cast<u8>(k.mode == 0 ? 1 : 0), 1}));
    EXPECT_EQ(Get32(kCell + 52), kCursor);
    EXPECT_EQ(Get32(kCell + 56), k.mode == 0 ? kColour : 0u);
    EXPECT_EQ(Get32(kCell + 60), 0xBF800000u);
    EXPECT_EQ(Get32(kCell + 64), 0xBF800000u);
    EXPECT_EQ(Get32(kCell + 68), k.mode);
    EXPECT_EQ(Get8(kCell + 72), k.latch);
    EXPECT_EQ(cell.ChangesOutside({{kCell + 0, 12}, {kCell + 16, 28}, {kCell + 52, 24}}),
              "");  // with the allocator's header
    ASSERT_TRUE(CallsAre(screen.s, {game::kTakeCell, game::kItemSlots}));
    EXPECT_EQ(screen.s.Calls(game::kTakeCell)[0].Arg(0), 0u);
    const RecordedCall& item = screen.s.Calls(game::kItemSlots)[0];
    EXPECT_EQ(item.Arg(0), kItem);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(item.Arg(n + 1), k.slots[static_cast<size_t>(n)]) << n;
  }
}

TEST(GridPaint, InitWithPoolZeroFull) {
  Rows rows({game::kPaintInit});
  Screen screen(0);
  const MemorySnapshot memory({{kCell, 256}, {kItem, 256}});
  const CallResult r = Call(game::kPaintInit, {kItem, kLabel, kCount, kPosition, kCursor, kColour, 0}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(memory.Describe(), "");
  EXPECT_TRUE(CallsAre(screen.s, {game::kTakeCell}));
}

TEST(GridPaint, OpeningWaitsForTheItemThenShowsTheLabel) {
  Rows rows({game::kPaintInit, game::kPaintState});
  for (u32 mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    Screen screen;
    screen.Init(mode);
    Put8(kItem + 49, 2);
    screen.Frame(0, 1, 0, 0);  // a Circle press while opening is lost
    EXPECT_EQ(Get8(kCell + 36), 0u);
    EXPECT_TRUE(screen.s.Calls(game::kLabelText).empty());
    Put8(kItem + 49, 1);
    screen.Frame(0, 1, 0, 0);
    EXPECT_EQ(Get8(kCell + 36), 1u);
    ASSERT_EQ(screen.s.Calls(game::kLabelText).size(), 1u);
    const RecordedCall& label = screen.s.Calls(game::kLabelText)[0];
    EXPECT_EQ(label.Arg(0), kLabel);
    EXPECT_EQ(label.Arg(1), mode == 0 ? 4u : 5u);
    EXPECT_EQ(label.Arg(2), 1u);
    EXPECT_EQ(label.Ra(), kReturnSentinel);  // the last act, a jump
    screen.Frame(0, 2, 0, 0);                // Circle still held: no press
    EXPECT_EQ(Get8(kCell + 36), 1u);
  }
}

TEST(GridPaint, StrokesFollowTheCursorPath) {
  Rows rows({game::kPaintInit, game::kPaintState, game::kPlotter});
  Screen screen;
  Put8(game::kPadCross, 1);  // the selector's Cross press is still held: the latch
  screen.Init(0);
  screen.Open();
  screen.s.Add(game::kBackUp);  // from here on
  const size_t backups_before = screen.s.Calls(game::kBackUp).size();
  screen.Frame(2, 0, 5, 5);  // held since the start: nothing
  screen.Frame(3, 0, 6, 6);
  EXPECT_TRUE(Painted(0x2A).empty());
  screen.Frame(0, 0, 6, 6);  // released: the stroke reset clears the latch
  EXPECT_EQ(Get8(kCell + 72), 0u);
  const std::vector<std::pair<i32, i32>> path = {{10, 10}, {14, 12}, {14, 20}, {3, 25}, {3, 25}, {40, 0}};
  u8 cross = 1;
  for (const auto& [x, y] : path) screen.Frame(cross++, 0, x, y);
  EXPECT_EQ(Painted(0x2A), ModelStroke(path));
  ASSERT_EQ(screen.s.Calls(game::kBackUp).size(), backups_before + 1);  // one copy per stroke
  EXPECT_EQ(screen.s.Calls(game::kBackUp).back().Arg(0), kCount);
  EXPECT_EQ(screen.s.Calls(game::kBackUp).back().Arg(1), kPosition);
  size_t single = 0;  // the stroke's first frame: one pixel written by the screen itself
  for (const RecordedCall& put : screen.s.Calls(game::kGridPut)) single += put.Ra() == game::kPaintState + 64 ? 1 : 0;
  EXPECT_EQ(single, 1u);
  // The count word was 0: the first change set the item's display first.
  const RecordedCall& item = screen.s.Calls(game::kItemSlots).back();
  EXPECT_EQ(std::vector<u64>({item.Arg(1), item.Arg(2), item.Arg(3), item.Arg(4), item.Arg(5)}),
            (std::vector<u64>{6, 1, 3, 4, 5}));
  EXPECT_EQ(GetF32(kCell + 60), 40.0f);
  EXPECT_EQ(GetF32(kCell + 64), 0.0f);
  EXPECT_EQ(Get8(kCursor + 154), 1u);
  // A new stroke after a release saves a new copy; with the count word set, no display call.
  Put32(kCount, 1);
  const size_t items = screen.s.Calls(game::kItemSlots).size();
  screen.Frame(0, 0, 40, 0);
  EXPECT_EQ(Get32(kCell + 60), 0xBF800000u);
  screen.Frame(1, 0, 50, 50);
  EXPECT_EQ(Get8(kPicture + 32 + 128 * 50 + 50), 0x2Au);
  EXPECT_EQ(screen.s.Calls(game::kBackUp).size(), backups_before + 2);
  EXPECT_EQ(screen.s.Calls(game::kItemSlots).size(), items);
  EXPECT_EQ(screen.s.Calls(game::kFlushCache).back().Arg(0), 0u);
}

TEST(GridPaint, EraseOnlyChangesPaintedPixels) {
  Rows rows({game::kPaintInit, game::kPaintState, game::kPlotter});
  Screen screen;
  screen.Init(1);
  screen.Open();
  // Over pixels already 0: no copy, no write, but the position is kept for the next line.
  screen.Frame(1, 0, 20, 20);
  screen.Frame(2, 0, 24, 20);
  EXPECT_TRUE(screen.s.Calls(game::kBackUp).empty());
  EXPECT_EQ(GetF32(kCell + 60), 24.0f);
  // A painted run from (24, 20) to (30, 20): the next frame's line erases it from (24, 20) on.
  for (u32 x = 20; x <= 34; ++x) Put8(kPicture + 32 + 128 * 20 + x, 9);
  screen.Frame(3, 0, 30, 20);
  EXPECT_EQ(screen.s.Calls(game::kBackUp).size(), 1u);
  for (u32 x = 20; x <= 34; ++x) EXPECT_EQ(Get8(kPicture + 32 + 128 * 20 + x), x >= 24 && x <= 30 ? 0u : 9u) << x;
  const RecordedCall& item = screen.s.Calls(game::kItemSlots).back();
  const u64 m1 = ~u64{0};
  EXPECT_EQ(std::vector<u64>({item.Arg(1), item.Arg(2), item.Arg(3), item.Arg(4), item.Arg(5)}),
            (std::vector<u64>{m1, 1, 3, m1, 5}));
}

TEST(GridPaint, PaintOverTheSameColourAndACursorThatStops) {
  Rows rows({game::kPaintInit, game::kPaintState, game::kPlotter});
  Screen screen;
  screen.Init(0);
  screen.Open();
  Put8(kPicture + 32 + 128 * 7 + 7, 0x2A);
  screen.Frame(1, 0, 7, 7);  // already the colour: nothing written, position kept
  EXPECT_TRUE(screen.s.Calls(game::kBackUp).empty());
  EXPECT_EQ(GetF32(kCell + 60), 7.0f);
  // Byte +155 of the cursor cell: no writes and the stroke is reset every such frame.
  Put8(kCursor + 155, 1);
  screen.Frame(2, 0, 9, 9);
  EXPECT_EQ(Get32(kCell + 60), 0xBF800000u);
  EXPECT_EQ(Get8(kPicture + 32 + 128 * 9 + 9), 0u);
  Put8(kCursor + 155, 0);
  screen.Frame(3, 0, 9, 9);
  EXPECT_EQ(Painted(0x2A), (std::set<std::pair<i32, i32>>{{7, 7}, {9, 9}}));  // one pixel, no line from (7, 7)
}

TEST(GridPaint, CircleEndsTheScreen) {
  Rows rows({game::kPaintInit, game::kPaintState});
  for (bool aux : {false, true}) {
    SCOPED_TRACE(aux);
    Screen screen;
    screen.Init(0);
    screen.Open();
    Put32(kCount, 3);
    if (aux) Put8(kAux + 81, 1);
    screen.Frame(1, aux ? 0 : 1, 5, 5);  // Cross on the same frame: the end wins
    EXPECT_TRUE(Painted(0x2A).empty());
    EXPECT_EQ(Get8(kCell + 36), 3u);
    EXPECT_EQ(Get8(kCell + 37), 1u);
    EXPECT_EQ(Get8(kCursor + 154), 0u);
    ASSERT_EQ(screen.s.Calls(game::kSound).size(), 1u);
    EXPECT_EQ(screen.s.Calls(game::kSound)[0].Arg(0), 1003u);
    EXPECT_EQ(screen.s.Calls(game::kSound)[0].Arg(1), 127u);
    const RecordedCall& item = screen.s.Calls(game::kItemSlots).back();
    EXPECT_EQ(std::vector<u64>({item.Arg(1), item.Arg(2), item.Arg(3), item.Arg(4), item.Arg(5)}),
              (std::vector<u64>{6, 0, 3, ~u64{0}, 5}));
    const size_t calls = screen.s.Order().size();
    screen.Frame(1, 1, 6, 6);  // ended: returns at once
    EXPECT_EQ(screen.s.Order().size(), calls);
    Put8(kCell + 36, 7);  // suspended by the menu: returns at once too
    screen.Frame(1, 1, 6, 6);
    EXPECT_EQ(screen.s.Order().size(), calls);
  }
}

TEST(GridPaint, JoinPointsCharged) {
  Rows rows({game::kPaintInit, game::kPaintState, game::kPlotter});
  Screen screen;
  screen.Init(0);
  screen.Open();
  struct Step {
    u8 cross;
    i32 x;
    std::vector<std::pair<u32, size_t>> heads;
  };
  // A reset frame, a first change, a frame with no change, the end.
  for (const Step& k :
       {Step{0, 1, {{0x00238230, 1}, {0x00238238, 1}}},
        Step{1, 1, {{0x00238238, 1}, {0x002382FC, 1}, {0x00238358, 1}, {0x0023838C, 1}, {0x00238460, 1}}},
        Step{2, 1, {{0x00238238, 1}, {0x002382FC, 1}, {0x00238358, 1}, {0x00238460, 1}}}}) {
    SCOPED_TRACE(k.cross);
    Put8(game::kPadCross, k.cross);
    Put32(kColumnWord, static_cast<u32>(k.x));
    Put32(kRowWord, 1);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kCell});
    CallGuest(ctx, game::kPaintState);
    size_t all = 0;
    for (const auto& [head, count] : k.heads) {
      EXPECT_EQ(heads.Count(head), count) << std::hex << head;
      all += count;
    }
    EXPECT_EQ(heads.Heads().size(), all);
  }
}

}  // namespace
