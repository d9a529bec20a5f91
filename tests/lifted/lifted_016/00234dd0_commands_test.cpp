// Tests of the picture editor's commands that act at once (generated/guest/lifted_016/00234dd0.cpp):
// zoom (the cycle, the window around the cursor by worked cases, the renewed and released display
// cells, the calls and the last jump), mode (the cycle, both display cells renewed with the new
// layout) and clear (the pixels zeroed and nothing else, the backup call, the item cell's slots,
// the loop head), with recording stand-ins for the cell, view and item routines.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kMenu = 0x01C00000, kOld = 0x01C01000, kOldB = 0x01C01100, kNew = 0x01C02000, kNewB = 0x01C02100,
              kCursor = 0x01C03000, kView = 0x01C03100, kItem = 0x01C04000;

// A display cell whose record bytes +16 .. +47 name the cell, with Z 1004096 and value shown.
void PutDisplay(u32 cell, u32 shows) {
  Poison(cell, 256, 0x33);
  for (u32 k = 16; k < 48; k += 4) Put32(cell + k, cell + k);
  Put32(cell + 20, shows);
  Put32(cell + 40, 1004096);
  Put8(cell + 45, 0);
}

std::vector<u8> RecordOf(u32 cell, u32 shows) {
  std::vector<u8> out = GetBytes(cell + 16, 32);
  for (u32 k = 0; k < 4; ++k) out[4 + k] = static_cast<u8>(shows >> (8 * k));
  return out;
}

void PutMenu(u8 zoom, i32 column, i32 row) {
  Poison(kMenu, 256, 0);
  const u32 size = zoom == 0 ? 128 : 128 / zoom;
  PutRecord(kMenu, {U32(24, size), U32(28, size), U32(116, kCursor), U32(140, kOld), U32(168, static_cast<u32>(column)),
                    U32(172, static_cast<u32>(row)), U8(180, zoom), U8(181, 0)});
  Poison(kCursor, 256, 0);
  Put32(kCursor + 112, kView);
  PutDisplay(kOld, zoom);
}

TEST(ZoomCommand, CycleAndWindowAroundTheCursor) {
  Rows rows({game::kZoom});
  struct Case {
    u8 zoom;
    i32 column, row;
    u8 to;
    u32 size, left, top;
  };
  for (const Case& k : {Case{8, 100, 90, 1, 128, 0, 0}, Case{1, 0, 0, 2, 64, 0, 0}, Case{1, 127, 127, 2, 64, 64, 64},
                        Case{1, 40, 100, 2, 64, 8, 64}, Case{4, 60, 60, 8, 16, 52, 52}, Case{2, 15, 16, 4, 32, 0, 0},
                        Case{2, 111, 112, 4, 32, 95, 96}, Case{0, 64, 64, 0, 64, 32, 32}}) {
    SCOPED_TRACE(k.zoom * 1000 + k.column);
    PutMenu(k.zoom, k.column, k.row);
    StandIns s;
    s.Add(game::kValueCell, StandIns::Returns(kNew));
    s.Capture(game::kValueCell, {StandIns::AtRegister(lifted::kA1, 32)});
    s.Add(game::kViewZoom);
    s.Add(game::kLook);
    const std::vector<u8> record = RecordOf(kOld, k.to);
    const MemorySnapshot memory({{kMenu, 256}, {kOld, 256}, {kCursor, 256}});
    Call(game::kZoom, {kMenu});
    EXPECT_EQ(Get8(kMenu + 180), k.to);
    EXPECT_EQ(Get32(kMenu + 24), k.size);
    EXPECT_EQ(Get32(kMenu + 28), k.size);
    EXPECT_EQ(Get32(kMenu + 16), k.left);
    EXPECT_EQ(Get32(kMenu + 20), k.top);
    EXPECT_EQ(Get32(kMenu + 140), kNew);
    ASSERT_TRUE(CallsAre(s, {game::kValueCell, game::kViewZoom, game::kLook}));
    const RecordedCall& make = s.Calls(game::kValueCell)[0];
    EXPECT_EQ(make.Arg(0), 1u);
    EXPECT_EQ(make.Arg(1), kTestSp - 96);
    EXPECT_EQ(make.windows[0], record);  // the old cell's record, showing the new zoom
    EXPECT_EQ(s.Calls(game::kViewZoom)[0].Arg(0), kCursor);
    EXPECT_EQ(s.Calls(game::kViewZoom)[0].Arg(1), k.to);
    // The last step is a jump: the widget look sees the caller's ra and sp.
    const RecordedCall& look = s.Calls(game::kLook)[0];
    EXPECT_EQ(look.Arg(0), kMenu);
    EXPECT_EQ(look.Ra(), kReturnSentinel);
    EXPECT_EQ(look.Sp(), kTestSp);
    // The old cell: released, one Z lower, still showing the old zoom.
    EXPECT_EQ(Get8(kOld + 45), 1u);
    EXPECT_EQ(Get32(kOld + 40), 1004095u);
    EXPECT_EQ(Get32(kOld + 20), k.zoom);
    EXPECT_EQ(memory.ChangesOutside(
                  {{kMenu + 16, 16}, {kMenu + 140, 4}, {kMenu + 180, 1}, {kOld + 40, 4}, {kOld + 45, 1}}),
              "");
  }
}

void PutModeMenu(u8 mode) {
  Poison(kMenu, 256, 0);
  PutRecord(kMenu, {U32(116, kCursor), U32(128, kOld), U32(132, kOldB), U8(181, mode)});
  Poison(kCursor, 256, 0);
  Put32(kCursor + 112, kView);
  Poison(kView, 64, 0x44);
  PutDisplay(kOld, mode);
  PutDisplay(kOldB, mode);
  Poison(kNew, 256, 0);
  Poison(kNewB, 256, 0);
}

TEST(ModeCommand, CycleRenewsBothDisplayCells) {
  Rows rows({game::kRunMode});
  struct Case {
    u8 mode, to;
  };
  for (const Case& k : {Case{0, 1}, Case{1, 4}, Case{4, 8}, Case{8, 0}, Case{2, 2}, Case{0xFF, 0xFF}}) {
    SCOPED_TRACE(k.mode);
    PutModeMenu(k.mode);
    StandIns s;
    s.Add(game::kValueCell, StandIns::Script({StandIns::Returns(kNew), StandIns::Returns(kNewB)}));
    s.Capture(game::kValueCell, {StandIns::AtRegister(lifted::kA1, 32)});
    // The look writes the new cells' layout words.
    s.Add(game::kLook, [](Context&) {
      Put32(kNew + 32, 210);
      Put32(kNewB + 32, 211);
    });
    const u32 shown = static_cast<u32>(static_cast<i32>(static_cast<i8>(k.to)));
    const std::vector<u8> record_a = RecordOf(kOld, shown), record_b = RecordOf(kOldB, shown);
    Call(game::kRunMode, {kMenu});
    EXPECT_EQ(Get8(kMenu + 181), k.to);
    EXPECT_EQ(Get32(kView + 32), shown);
    EXPECT_EQ(Get32(kMenu + 128), kNew);
    EXPECT_EQ(Get32(kMenu + 132), kNewB);
    ASSERT_TRUE(CallsAre(s, {game::kValueCell, game::kValueCell, game::kLook}));
    EXPECT_EQ(s.Calls(game::kValueCell)[0].Arg(1), kTestSp - 176);
    EXPECT_EQ(s.Calls(game::kValueCell)[1].Arg(1), kTestSp - 176 + 32);
    EXPECT_EQ(s.Calls(game::kValueCell)[0].windows[0], record_a);
    EXPECT_EQ(s.Calls(game::kValueCell)[1].windows[0], record_b);
    EXPECT_EQ(s.Calls(game::kLook)[0].Arg(0), kMenu);
    // The old cells fade out with the new cells' layout, one Z lower.
    EXPECT_EQ(Get8(kOld + 45), 1u);
    EXPECT_EQ(Get8(kOldB + 45), 1u);
    EXPECT_EQ(Get32(kOld + 40), 1004095u);
    EXPECT_EQ(Get32(kOldB + 40), 1004095u);
    EXPECT_EQ(Get32(kOld + 32), 210u);
    EXPECT_EQ(Get32(kOldB + 32), 211u);
  }
}

TEST(ClearCommand, ZeroesThePixelsOnly) {
  Rows rows({game::kClear});
  constexpr u32 kBlock = 0x01D00000, kBackup = 0x01D10000;
  Put32(game::kGridWord, kBlock);
  Put32(game::kWorkArea1, kBackup);
  for (u32 k = 0; k < 0x4420; k += 4) Put32(kBlock + k, 0x01010101u * (k & 0xFF) + 1);
  Poison(kBackup, 0x4420, 0x99);
  Poison(kMenu, 256, 0);
  Put32(kMenu + 100, kItem);
  const std::vector<u8> header = GetBytes(kBlock, 32), tail = GetBytes(kBlock + 0x4020, 1024);
  const MemorySnapshot memory({{kMenu, 256}, {kBackup, 0x4420}, {kBlock - 64, 64}, {kBlock + 0x4420, 64}});
  StandIns s;
  s.Add(game::kBackUp);
  s.Add(game::kItemSlots, StandIns::Returns(0x1234));
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kMenu});
  const GuestResult result = CallGuest(ctx, game::kClear);
  EXPECT_EQ(GetBytes(kBlock + 32, 16384), std::vector<u8>(16384, 0));
  EXPECT_EQ(GetBytes(kBlock, 32), header);
  EXPECT_EQ(GetBytes(kBlock + 0x4020, 1024), tail);
  EXPECT_EQ(memory.Describe(), "");
  ASSERT_TRUE(CallsAre(s, {game::kBackUp, game::kItemSlots}));
  EXPECT_EQ(s.Calls(game::kBackUp)[0].Arg(0), kMenu + 160);
  EXPECT_EQ(s.Calls(game::kBackUp)[0].Arg(1), kMenu + 164);
  const RecordedCall& slots = s.Calls(game::kItemSlots)[0];
  EXPECT_EQ(slots.Arg(0), kItem);
  EXPECT_EQ(slots.Arg(1), 6u);
  EXPECT_EQ(slots.Arg(2), 0u);
  EXPECT_EQ(slots.Arg(3), 3u);
  EXPECT_EQ(slots.Arg(4), ~u64{0});  // -1, sign-extended
  EXPECT_EQ(slots.Arg(5), 5u);
  EXPECT_EQ(slots.Ra(), kReturnSentinel);  // the jump hands the caller's ra on
  EXPECT_EQ(slots.Sp(), kTestSp);
  EXPECT_EQ(result.v0, 0x1234u);
  EXPECT_EQ(heads.Count(0x00236BD8), 16384u);
  EXPECT_EQ(heads.Heads().size(), 16384u);
}

}  // namespace
