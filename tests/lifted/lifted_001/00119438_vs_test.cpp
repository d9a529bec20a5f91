// Tests of the VS P1 and VS P2 elements of generated/guest/lifted_001/00119438.cpp: the shown test,
// the colour from the player's own part data, the label of either sheet and the tag, the packet
// around them, the share of the summed percentages (own or other, the player index swapping the
// records, the zero divisor) with its constant handed to the formatter, and the text routine named
// by its word with the position and the formatter's buffer. The 16-byte copy runs for real; the
// packet routines, the formatter and the text routine are recording stand-ins. Expected floats:
// an independent model of the EE rules (numpy, toward zero), run at authoring time.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kVsP1 = 0x00119780, kVsP2 = 0x00119990;
constexpr u32 kTextA = 0x00112ED8;  // routines the game's word may name
constexpr u64 kSheet0 = 0x1111222233334444ull, kSheet1 = 0x5555666677778888ull;
constexpr u32 kP1Record = 0x3C2DA0, kP2Record = 0x3C2DE0;
constexpr u32 kP1Constant = 0x3D4CCCCD, kP2Constant = 0x3E800000;  // 0.05, 0.25

struct Glyph {
  u32 x, y, w, h, u, v;
  u64 tex;
  bool operator==(const Glyph&) const = default;
};

class VsElements : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A reset runtime with the fixture laid again and no calls recorded.
  void Fresh() {
    stand_ins_.reset();
    table_.reset();
    ResetRuntime();
    table_ = std::make_unique<GuestTable>();
    for (u32 a : {kVsP1, kVsP2, game::kCopyQuad}) AddGameRow(*table_, a);
    table_->Register();
    stand_ins_ = std::make_unique<StandIns>();
    for (u32 a : {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kSend, game::kFormatter,
                  kTextA, game::kProportional})
      stand_ins_->Add(a);
    stand_ins_->Capture(game::kProportional, {StandIns::AtRegister(lifted::kA1, 8)});
    Put64(game::kHudSheet0, kSheet0);
    Put64(game::kHudSheet1, kSheet1);
    Put32(game::kTextRoutine2, game::kProportional);
    Put32(game::kApNumber, kTextA);
    Put32(0x43D564, kP1Constant);
    Put32(0x43D568, kP2Constant);
    Put8(game::kProgress + 23, 1);  // player 1: colour entry 1
    Put8(game::kPlayer2 + 23, 0xFE);  // player 2: colour entry -2
    PutWords(0x3C2A30, {0x10, 0x11, 0x12, 0x13});
    PutWords(game::kHudScale, {0x30, 0x31, 0x32, 0x33});
    for (u32 r : {kP1Record, kP2Record}) PutRecord(r, {U8(0, 1), U32(16, 100), U32(20, 200)});
    // Own sum 30 (record 0), other sum 90 (record 1).
    PutWords(game::kGaugeValues, {0x41200000, 0x41480000, 0x40F00000, 0x41F00000, 0x42200000, 0x41A00000});
  }
  Context Run(u32 routine) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {routine == kVsP1 ? kP1Record : kP2Record});
    CallGuest(ctx, routine);
    return ctx;
  }
  std::vector<Glyph> Glyphs(u32 colour) const {
    std::vector<Glyph> out;
    for (const RecordedCall& g : stand_ins_->Calls(game::kGlyph)) {
      float u, v;
      std::memcpy(&u, &g.fpr[0], 4);
      std::memcpy(&v, &g.fpr[1], 4);
      EXPECT_EQ(static_cast<u32>(g.Arg(5)), colour);
      out.push_back({static_cast<u32>(g.Arg(0)), static_cast<u32>(g.Arg(1)), static_cast<u32>(g.Arg(2)),
                     static_cast<u32>(g.Arg(3)), static_cast<u32>(u), static_cast<u32>(v), g.Arg(4)});
    }
    return out;
  }
  std::unique_ptr<GuestTable> table_;
  std::unique_ptr<StandIns> stand_ins_;
};

TEST_F(VsElements, HiddenCallsAndWritesNothing) {
  for (u32 routine : {kVsP1, kVsP2}) {
    const u32 record = routine == kVsP1 ? kP1Record : kP2Record;
    Put8(record, 0);
    Poison(record + 32, 16);
    MemorySnapshot snap({{record, 64}, {game::kGaugeValues, 24}, {0x00F00000, 0x100000}});
    Run(routine);
    EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
  }
  EXPECT_TRUE(stand_ins_->Order().empty());
}

TEST_F(VsElements, LabelOfEitherSheetTagAndTheCallsInOrder) {
  struct Case {
    u32 routine, variant;
    std::vector<Glyph> glyphs;
    std::vector<u64> sheets;
  };
  const Case cases[] = {
      {kVsP1, 1, {{196, 40, 60, 20, 4, 52, kSheet0}, {195, 62, 32, 8, 192, 248, kSheet0}}, {kSheet0, kSheet0}},
      {kVsP1, 0, {{196, 40, 60, 20, 128, 64, kSheet1}, {195, 62, 32, 8, 192, 248, kSheet0}}, {kSheet1, kSheet0}},
      {kVsP2, 7, {{384, 40, 60, 20, 4, 72, kSheet0}, {405, 62, 40, 8, 152, 248, kSheet0}}, {kSheet0, kSheet0}},
      {kVsP2, 0, {{384, 40, 60, 20, 128, 84, kSheet1}, {405, 62, 40, 8, 152, 248, kSheet0}}, {kSheet1, kSheet0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.routine);
    SCOPED_TRACE(k.variant);
    Fresh();
    Put32(game::kHudVariant, k.variant);
    const u32 record = k.routine == kVsP1 ? kP1Record : kP2Record;
    Poison(record + 32, 16);
    Run(k.routine);
    EXPECT_EQ(Get32(record + 32), 0x10u);
    EXPECT_EQ(Get32(record + 44), 0x13u);
    EXPECT_TRUE(
        CallsAre(*stand_ins_, {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kTexSetup,
                               game::kGlyph, game::kSend, game::kFormatter, game::kProportional}));
    EXPECT_EQ(Glyphs(record + 32), k.glyphs);
    std::vector<u64> sheets;
    for (const RecordedCall& t : stand_ins_->Calls(game::kTexSetup)) sheets.push_back(t.Arg(0));
    EXPECT_EQ(sheets, k.sheets);
    const RecordedCall& a = stand_ins_->Calls(game::kAlpha)[0];
    EXPECT_EQ((std::vector<u64>{a.Arg(0), a.Arg(1), a.Arg(2), a.Arg(3), a.Arg(4)}), (std::vector<u64>{0, 1, 0, 1, 0}));
    const RecordedCall& f = stand_ins_->Calls(game::kFormatter)[0];
    const RecordedCall& t = stand_ins_->Calls(game::kProportional)[0];
    EXPECT_EQ(t.Arg(0), record + 32);
    EXPECT_EQ(t.Arg(2), f.Arg(0)) << "the formatter's buffer";
    EXPECT_NE(t.Arg(1), t.Arg(2));
    const std::vector<u8>& at = t.windows[0];
    const u32 x = at[0] | at[1] << 8 | at[2] << 16 | static_cast<u32>(at[3]) << 24;
    const u32 y = at[4] | at[5] << 8 | at[6] << 16 | static_cast<u32>(at[7]) << 24;
    EXPECT_EQ(x, k.routine == kVsP1 ? 200u : 388u);
    EXPECT_EQ(y, 44u);
    EXPECT_TRUE(stand_ins_->Calls(kTextA).empty());
  }
}

TEST_F(VsElements, ShareOfTheSummedPercentagesPlusTheConstant) {
  struct Case {
    const char* what;
    u32 player;
    std::vector<u32> work;  // the six words
    u32 p1, p2;             // f12 handed to the formatter
  };
  // Sums 30 / 90: 25 + 0.05 = 25.049999 (0x41c86666), 75 + 0.25; equal sums 50.5: 50.049999
  // (0x42483333), 50.25; own 33.333332 and other 0: 100.04999 (0x42c81998), 0.25; both zero:
  // FLT_MAX, which the constant leaves there.
  // clang-format off
  const Case cases[] = {
      {"own 30, other 90", 0, {0x41200000, 0x41480000, 0x40F00000, 0x41F00000, 0x42200000, 0x41A00000},
       0x41C86666, 0x42968000},
      {"player 2 swaps the records", 1, {0x41F00000, 0x42200000, 0x41A00000, 0x41200000, 0x41480000, 0x40F00000},
       0x41C86666, 0x42968000},
      {"equal sums", 0, {0x41A00000, 0x41A20000, 0x41240000, 0x41A00000, 0x41A20000, 0x41240000}, 0x42483333,
       0x42490000},
      {"the other's sum zero", 0, {0x42055555, 0, 0, 0, 0, 0}, 0x42C81998, 0x3E800000},
      {"both zero", 0, {0, 0, 0, 0, 0, 0}, 0x7F7FFFFF, 0x7F7FFFFF},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh();
    Put32(game::kCurrentPlayer, k.player);
    PutWords(game::kGaugeValues, k.work);
    Run(kVsP1);
    Run(kVsP2);
    ASSERT_EQ(stand_ins_->Calls(game::kFormatter).size(), 2u);
    EXPECT_EQ(stand_ins_->Calls(game::kFormatter)[0].fpr[0], k.p1);
    EXPECT_EQ(stand_ins_->Calls(game::kFormatter)[1].fpr[0], k.p2);
    // Both in the colour of the drawn player's own part data.
    EXPECT_EQ(Get32(kP1Record + 32), k.player == 0 ? 0x10u : 0x30u);
    EXPECT_EQ(Get32(kP2Record + 32), k.player == 0 ? 0x10u : 0x30u);
  }
}

// An in-between picture draws again from the same state: the same calls with the same arguments,
// and no guest write outside the record's colour and the frame below sp.
TEST_F(VsElements, TwiceInARowTheSameCallsAndNoOtherWrites) {
  for (u32 routine : {kVsP1, kVsP2}) {
    SCOPED_TRACE(routine);
    const u32 record = routine == kVsP1 ? kP1Record : kP2Record;
    std::vector<std::vector<u64>> runs[2];
    for (int n = 0; n < 2; ++n) {
      Fresh();
      MemorySnapshot snap({{0x3C2000, 0x2000}, {0x440000, 0x2000}, {game::kGaugeValues, 0x100}});
      Run(routine);
      EXPECT_EQ(snap.ChangesOutside({{record + 32, 16}}), "");
      for (u32 a : stand_ins_->Order()) {
        const RecordedCall& c = stand_ins_->Calls(a).back();
        runs[n].push_back({a, c.Arg(0), c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4), c.Arg(5), c.fpr[0], c.fpr[1], c.Ra()});
      }
    }
    EXPECT_EQ(runs[0], runs[1]);
  }
}

// With the colour copy a stand-in too, each call returns to the site of its own written call,
// entry + 8 + 8n: the label's texture and glyph have their places in each layout whether the other
// layout's run or not.
TEST_F(VsElements, EachCallReturnsToTheSiteOfItsWrittenCall) {
  struct Case {
    u32 routine, variant;
    std::vector<u32> calls;  // the places n of the calls made, in order
  } cases[] = {
      {kVsP1, 1, {0, 1, 2, 3, 4, 7, 8, 9, 10, 11}},
      {kVsP1, 0, {0, 1, 2, 5, 6, 7, 8, 9, 10, 11}},
      {kVsP2, 1, {0, 1, 2, 3, 4, 7, 8, 9, 10, 11}},
      {kVsP2, 0, {0, 1, 2, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " variant " << k.variant);
    Fresh();
    stand_ins_->Add(game::kCopyQuad);
    Put32(game::kHudVariant, k.variant);
    Run(k.routine);
    std::vector<u32> returns;
    for (u32 n : k.calls) returns.push_back(k.routine + 16 + 8 * n);
    EXPECT_EQ(ReturnAddresses(*stand_ins_), returns);
  }
}

}  // namespace
