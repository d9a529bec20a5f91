// Tests of the BOOST IND and SUB WEAPON elements of generated/guest/lifted_000/001144a0.cpp: the
// shown test, the rows drawn for the current player's nonzero counters with their alpha (the fade
// of the boost rows, the 64-frame pulse of the sub-weapon rows), the two passes per row with their
// presets and colours, and the position pair. The presets and row routines are recording
// stand-ins; one chain draws boost rows through the real preset, row routine, self-contained
// sprite, PATH3 send and the software GS.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBoostRecord = 0x3C2BE0, kSubRecord = 0x3C2C20;

u32 Word(const std::vector<u8>& w, size_t at) {
  return w[at] | w[at + 1] << 8 | w[at + 2] << 16 | static_cast<u32>(w[at + 3]) << 24;
}

// One drawn row as the calls show it: the row, the grey record and the element colour's alpha.
struct Row {
  u32 row, shadow_alpha, colour_alpha;
  bool operator==(const Row&) const = default;
};

class Strips : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kBoostInd);
    AddGameRow(table_, game::kSubWeapon);
    table_.Register();
    stand_ins_.Add(game::kAlphaPreset);
    for (u32 a : {game::kBoostRow, game::kSubRow}) {
      stand_ins_.Add(a);
      stand_ins_.Capture(a, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 8)});
    }
    PutRecord(kBoostRecord, {U8(0, 1), U32(16, 100), U32(20, 50), U32(32, 0x11), U32(36, 0x22), U32(40, 0x33),
                             U32(44, 0x99)});
    PutRecord(kSubRecord, {U8(0, 1), U32(16, 100), U32(20, 200), U32(32, 0x11), U32(36, 0x22), U32(40, 0x33),
                           U32(44, 0x99)});
  }
  // The rows drawn by one call of routine, checked call by call: preset (2,0,0,1,0,1), the row
  // routine with the grey record, preset (0,2,0,1,0,1), the row routine with the element colour.
  std::vector<Row> Run(u32 routine, u32 record) {
    const u32 row_routine = routine == game::kBoostInd ? game::kBoostRow : game::kSubRow;
    const size_t order0 = stand_ins_.Order().size(), rows0 = stand_ins_.Calls(row_routine).size();
    const size_t presets0 = stand_ins_.Calls(game::kAlphaPreset).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    CallGuest(ctx, routine);
    const auto& order = stand_ins_.Order();
    const auto& rows = stand_ins_.Calls(row_routine);
    const auto& presets = stand_ins_.Calls(game::kAlphaPreset);
    std::vector<Row> out;
    EXPECT_EQ((order.size() - order0) % 4, 0u);
    for (size_t k = 0; 4 * k + order0 < order.size(); ++k) {
      EXPECT_EQ(order[order0 + 4 * k], game::kAlphaPreset);
      EXPECT_EQ(order[order0 + 4 * k + 1], row_routine);
      const RecordedCall& shadow = rows[rows0 + 2 * k];
      const RecordedCall& colour = rows[rows0 + 2 * k + 1];
      const RecordedCall& p0 = presets[presets0 + 2 * k];
      const RecordedCall& p1 = presets[presets0 + 2 * k + 1];
      EXPECT_EQ((std::vector<u64>{p0.Arg(0), p0.Arg(1), p0.Arg(2), p0.Arg(3), p0.Arg(4), p0.Arg(5)}),
                (std::vector<u64>{2, 0, 0, 1, 0, 1}));
      EXPECT_EQ((std::vector<u64>{p1.Arg(0), p1.Arg(1), p1.Arg(2), p1.Arg(3), p1.Arg(4), p1.Arg(5)}),
                (std::vector<u64>{0, 2, 0, 1, 0, 1}));
      EXPECT_EQ(shadow.Arg(2), colour.Arg(2));
      EXPECT_EQ(Word(shadow.windows[0], 0), 128u);
      EXPECT_EQ(Word(shadow.windows[0], 4), 128u);
      EXPECT_EQ(Word(shadow.windows[0], 8), 128u);
      EXPECT_EQ(static_cast<u32>(colour.Arg(0)), record + 32);
      EXPECT_EQ(Word(colour.windows[0], 0), 0x11u);
      EXPECT_EQ(Word(colour.windows[0], 8), 0x33u);
      out.push_back({static_cast<u32>(shadow.Arg(2)), Word(shadow.windows[0], 12), Word(colour.windows[0], 12)});
    }
    return out;
  }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(Strips, HiddenOrAllZeroDrawsNothingAndKeepsTheAlpha) {
  PutWords(game::kBoostRows, {0x00050000, 0, 0, 0});
  Put8(kBoostRecord, 0);
  Put8(kSubRecord, 0);
  EXPECT_TRUE(Run(game::kBoostInd, kBoostRecord).empty());
  EXPECT_TRUE(Run(game::kSubWeapon, kSubRecord).empty());
  Put8(kSubRecord, 1);
  Poison(game::kSubRows, 24, 0);
  EXPECT_TRUE(Run(game::kSubWeapon, kSubRecord).empty());
  EXPECT_EQ(Get32(kBoostRecord + 44), 0x99u);
  EXPECT_EQ(Get32(kSubRecord + 44), 0x99u);
}

TEST_F(Strips, BoostRowsFadeOverTheirLastSevenCounts) {
  struct Case {
    u32 player;
    std::vector<u16> counters;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {0, {0, 5, 8, 120, 0, 1, 7, 0}, {{1, 80, 80}, {2, 128, 128}, {3, 128, 128}, {5, 16, 16}, {6, 112, 112}}},
      {1, {0, 0, 0, 0, 0, 0, 0, 2}, {{7, 32, 32}}},
      {0, {0xFFFF, 0, 0, 0, 0, 0, 0, 0}, {{0, 0xFFFFFFF0u, 0xFFFFFFF0u}}},  // -1 is shown: 16 * -1
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.player);
    Poison(game::kBoostRows, 48, 0);
    for (size_t j = 0; j < k.counters.size(); ++j)
      Put16(game::kBoostRows + 24 * k.player + 2 * static_cast<u32>(j), k.counters[j]);
    Put32(game::kCurrentPlayer, k.player);
    EXPECT_EQ(Run(game::kBoostInd, kBoostRecord), k.rows);
    EXPECT_EQ(Get32(kBoostRecord + 44), k.rows.back().colour_alpha) << "the last drawn row's alpha";
  }
  // Element position (100, 50): the pair 0x7240, 0x7A90.
  const RecordedCall& last = stand_ins_.Calls(game::kBoostRow).back();
  EXPECT_EQ(Word(last.windows[1], 0), 0x7240u);
  EXPECT_EQ(Word(last.windows[1], 4), 0x7A90u);
}

TEST_F(Strips, SubWeaponRowsPulseWithTheFrameCounter) {
  // The sine table's entries the frames pick: (f mod 64) * 64.
  PutF32(game::kSineTable + 4 * 1024, 1.0f);
  PutF32(game::kSineTable + 4 * 320, 0.4714f);
  PutF32(game::kSineTable + 4 * 0, 0.0f);
  PutF32(game::kSineTable + 4 * 3072, -1.0f);
  struct Case {
    u32 player, frame;
    std::vector<u16> counters;
    std::vector<u32> rows;
    u32 alpha;
  };
  const Case cases[] = {
      {0, 16, {0, 1, 0, 0, 0xFFFF, 0}, {1, 4}, 128},
      {0, 5, {3, 0, 0, 0, 0, 0}, {0}, 94},  // trunc(1.4714 * 64) = 94
      {1, 64 + 0, {0, 0, 0, 0, 0, 9}, {5}, 64},
      {1, 48, {0, 0, 7, 0, 0, 0}, {2}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    Poison(game::kSubRows, 48, 0);
    for (size_t j = 0; j < k.counters.size(); ++j)
      Put16(game::kSubRows + 24 * k.player + 2 * static_cast<u32>(j), k.counters[j]);
    Put32(game::kCurrentPlayer, k.player);
    Put32(game::kFrameCounter, k.frame);
    std::vector<Row> want;
    for (u32 r : k.rows) want.push_back({r, k.alpha, k.alpha});
    EXPECT_EQ(Run(game::kSubWeapon, kSubRecord), want);
    EXPECT_EQ(Get32(kSubRecord + 44), k.alpha);
  }
  const RecordedCall& last = stand_ins_.Calls(game::kSubRow).back();
  EXPECT_EQ(Word(last.windows[1], 0), 0x7240u);
  EXPECT_EQ(Word(last.windows[1], 4), 0x7F40u);
}

// BOOST IND drawn for real: each shown row's strip, MODULATE of a grey texel (128) by the vertex
// colour, first subtracts the texel at the row alpha, then adds the element colour at that alpha:
// with fill (0xC0, 0xC0, 0xC0) and colour (0x40, 0, 0x80) a full row ends (0x80, 0x40, 0xC0) and a
// row at alpha 64 (0xA0, 0x80, 0xC0); a row whose counter is 0 keeps the fill.
TEST(BoostIndToGs, RowsSubtractThenAddAtTheirAlpha) {
  constexpr u32 kFill = 0x80C0C0C0, kTexel = 0x80808080;
  constexpr u64 kTex0 = 0x1000 | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34;  // CT32, MODULATE
  ResetRuntime();
  GuestTable table;
  for (u32 a :
       {game::kBoostInd, game::kAlphaPreset, game::kBoostRow, game::kSprite1144A0, game::kGifSend, game::kSendMain})
    AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kFlushCache);  // the cache flush before the preset's send
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  gs.WriteRegister(0x4C, 0 | u64{10} << 16);                                    // FRAME_1: page 0, 640 wide
  gs.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);                          // XYOFFSET_1
  gs.WriteRegister(0x40, 0 | u64{639} << 16 | u64{0} << 32 | u64{223} << 48);  // SCISSOR_1
  gs.WriteRegister(0x47, 0);                                                   // TEST_1: none
  for (u32 y = 0; y < 64; ++y) {
    for (u32 x = 0; x < 240; ++x) gs.memory.Write(0, 10, x, y, 0, kFill);
  }
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(0x1000, 4, x, y, 0, kTexel);
  }
  Put64(game::kHudSheet2, kTex0);
  PutF32(0x43D514, 1.0f);
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, 0x70000400);
  Put32(0x4407a4, 0x70001400);
  Put32(game::kCurrentPlayer, 0);
  Poison(game::kBoostRows, 48, 0);
  Put16(game::kBoostRows + 0, 100);  // row 0, full: GS lines 0-4
  Put16(game::kBoostRows + 4, 4);    // row 2, alpha 64: GS lines 12-16
  PutRecord(kBoostRecord, {U8(0, 1), U32(16, 0), U32(20, 0), U32(32, 0x40), U32(36, 0), U32(40, 0x80), U32(44, 0)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kBoostRecord});
  CallGuest(ctx, game::kBoostInd);
  gs.Finish();
  gs.FinishJobs();
  EXPECT_EQ(gs.memory.Read(0, 10, 10, 2, 0) & 0xFFFFFF, 0xC04080u) << "row 0";
  EXPECT_EQ(gs.memory.Read(0, 10, 160, 14, 0) & 0xFFFFFF, 0xC080A0u) << "row 2";
  EXPECT_EQ(gs.memory.Read(0, 10, 10, 8, 0), kFill) << "row 1 is hidden";
  EXPECT_EQ(gs.memory.Read(0, 10, 200, 2, 0), kFill) << "right of the 168-pixel strip";
  EXPECT_EQ(gs.contexts[0].alpha, 0x48u) << "the colour pass's preset last";
}

}  // namespace
