// Tests of the WEAPON element of generated/guest/lifted_000/001144a0.cpp: the slot-count and shown
// tests, the chosen slot's bar, plate, label by kind and numbers, the list in slot order after the
// chosen slot with kind 5 left out, the colours by the count of uses left, the bar row offset of
// the second colour set, and the positions moved by the element position (the numbers fixed).
// The 16-byte copy runs for real; the part routines, sprintf and the number routines are
// recording stand-ins.
#include <gtest/gtest.h>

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

constexpr u32 kListNumber = 0x00113450;  // fixture words name these
constexpr u32 kRecord = 0x3C2BA0;

// One weapon slot as Slots writes it. The 16-bit counts can go up to 65535, which the colour test
// uses to catch sign extension.
struct Slot {
  u8 kind;
  u16 left, full;
};

u32 Word(const std::vector<u8>& w, size_t at) {
  return w[at] | w[at + 1] << 8 | w[at + 2] << 16 | static_cast<u32>(w[at + 3]) << 24;
}

class Weapon : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kWeapon, game::kCopyQuad}) AddGameRow(table_, a);
    table_.Register();
    for (u32 a : {game::kAlphaPreset, game::kWeaponBar, game::kNamePlate, game::kLabel1139A8, game::kSecondLabel,
                  game::kSprintf, game::kHudNumbers12, kListNumber}) {
      stand_ins_.Add(a);
      // The order of the two windows matters to the tests: windows[0] is the x and y pair at a1,
      // windows[1] the colour at a0. For sprintf those registers hold the format and the buffer
      // instead, so its windows are not read.
      stand_ins_.Capture(a, {StandIns::AtRegister(lifted::kA1, 8), StandIns::AtRegister(lifted::kA0, 16)});
    }
    Put32(game::kTextRoutine3, game::kHudNumbers12);
    Put32(game::kTextRoutine4, kListNumber);
    // Each colour has its own first word, so the low byte alone tells which one was picked.
    PutWords(game::kColourFixed, {0xE0, 0, 0, 0});  // empty
    PutWords(game::kChosenColour, {0xC0, 0, 0, 0});  // chosen
    PutWords(game::kListColour, {0x50, 0, 0, 0});  // list
    PutRecord(kRecord, {U8(0, 1), U32(16, 0), U32(20, 0)});
  }
  // Fills a machine's slot table: the count at 0xB30, the chosen index at 0x1D and 128 bytes a
  // slot from 0x8B0, so slot 2's kind lies at 0x9B6. Slots beyond the new count keep what an
  // earlier case wrote there.
  static void Slots(u32 m, u8 chosen, const std::vector<Slot>& slots) {
    Put8(m + 0xB30, static_cast<u8>(slots.size()));
    Put8(m + 0x1D, chosen);
    Put8(m + 0x1C, 0xEE);  // the slot in use is not what the element shows
    for (size_t j = 0; j < slots.size(); ++j) {
      const u32 q = m + 0x8B0 + 128 * static_cast<u32>(j);
      Put8(q + 6, slots[j].kind);
      Put16(q + 0x18, slots[j].left);
      Put16(q + 0x1A, slots[j].full);
    }
  }
  void Run() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, game::kWeapon);
  }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(Weapon, NoSlotsOrHiddenDrawNothing) {
  // The count is 0 while the element is shown; the second run has a slot but a cleared shown byte.
  // One check at the end covers both, as the recorded order is never cleared in between.
  Slots(game::kMachine0, 0, {});
  Run();
  Slots(game::kMachine0, 0, {{1, 3, 3}});
  Put8(kRecord, 0);
  Run();
  EXPECT_TRUE(stand_ins_.Order().empty());
}

TEST_F(Weapon, ListFollowsTheChosenSlotAndSkipsKindFive) {
  struct Case {
    u8 chosen;
    std::vector<Slot> slots;
    std::vector<u32> list_bar_rows;  // a2 of the list bars, in order
  };
  // The list starts after the chosen slot and wraps: with slot 1 chosen out of three, slot 2 comes
  // first and then slot 0. In the last case slot 1 is of kind 5 and drops out, leaving 2 and 3.
  // Bit 16 marks a list bar, with the slot number below it.
  const Case cases[] = {
      {0, {{1, 3, 3}}, {}},
      {1, {{1, 3, 3}, {2, 4, 4}, {3, 5, 5}}, {0x10002, 0x10000}},
      {0, {{1, 3, 3}, {5, 4, 4}, {3, 5, 5}, {2, 6, 6}}, {0x10002, 0x10003}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.slots.size());
    Slots(game::kMachine0, k.chosen, k.slots);
    const size_t order0 = stand_ins_.Order().size(), bars0 = stand_ins_.Calls(game::kWeaponBar).size();
    const size_t list0 = stand_ins_.Calls(kListNumber).size();
    Run();
    // The chosen slot alone gets a name plate and a label; a list row is just a bar and its
    // number.
    std::vector<u32> want = {game::kAlphaPreset, game::kWeaponBar, game::kNamePlate,
                             game::kLabel1139A8, game::kSprintf,   game::kHudNumbers12};
    for (size_t i = 0; i < k.list_bar_rows.size(); ++i)
      want.insert(want.end(), {game::kWeaponBar, game::kSprintf, kListNumber});
    EXPECT_EQ(std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(order0),
                               stand_ins_.Order().end()),
              want);
    const auto& bars = stand_ins_.Calls(game::kWeaponBar);
    EXPECT_EQ(bars[bars0].Arg(2), k.chosen);
    for (size_t r = 0; r < k.list_bar_rows.size(); ++r) {
      SCOPED_TRACE(r);
      // r counts the rows drawn, not the slots, so a skipped slot leaves no gap on the screen. The
      // chosen slot's bar comes first, hence the 1.
      const RecordedCall& bar = bars[bars0 + 1 + r];
      EXPECT_EQ(bar.Arg(2), k.list_bar_rows[r]);
      // Y = 0: the list rows at 8 (76 + 24 r) + 0x7900, x 0x6FC0; numbers at (552, 222 + 24 r).
      EXPECT_EQ(Word(bar.windows[0], 0), 0x6FC0u);
      // Row 0 gives 608 + 0x7900 = 0x7B60, and each further row adds 192.
      EXPECT_EQ(Word(bar.windows[0], 4), 8 * (76 + 24 * static_cast<u32>(r)) + 0x7900);
      const RecordedCall& number = stand_ins_.Calls(kListNumber)[list0 + r];
      EXPECT_EQ(Word(number.windows[0], 0), 552u);
      EXPECT_EQ(Word(number.windows[0], 4), 222 + 24 * static_cast<u32>(r));
    }
  }
}

TEST_F(Weapon, LabelByTheChosenSlotsKind) {
  // Kinds 4 and 5 share the second label routine with argument 1, and kind 6 uses it with 0; kinds
  // 7 and 0 go to the other routine with the kind itself. Kind 5 is left out of the list, yet it
  // still has a label when chosen.
  struct Case {
    u8 kind;
    u32 routine, a2;
  };
  for (const Case& k : {Case{4, game::kSecondLabel, 1}, Case{5, game::kSecondLabel, 1}, Case{6, game::kSecondLabel, 0},
                        Case{7, game::kLabel1139A8, 7}, Case{0, game::kLabel1139A8, 0}}) {
    SCOPED_TRACE(int{k.kind});
    Slots(game::kMachine0, 0, {{k.kind, 1, 1}});
    const size_t before = stand_ins_.Calls(k.routine).size();
    Run();
    ASSERT_EQ(stand_ins_.Calls(k.routine).size(), before + 1);
    EXPECT_EQ(stand_ins_.Calls(k.routine).back().Arg(2), k.a2);
  }
}

TEST_F(Weapon, ColoursByUsesLeftAndNumbersZeroExtended) {
  // The drawing order is slot 1, slot 2, slot 0, and the recorded calls below follow it. 65535 and
  // 32768 have the top bit set, so a signed load would pass sprintf different values.
  Slots(game::kMachine0, 1, {{1, 0, 9}, {2, 65535, 32768}, {3, 7, 8}});
  Run();
  // Chosen slot 1 has uses left: chosen colour; list slot 2 has: list colour; slot 0 has none.
  EXPECT_EQ(stand_ins_.Calls(game::kWeaponBar)[0].windows[1][0], 0xC0);
  EXPECT_EQ(stand_ins_.Calls(game::kWeaponBar)[1].windows[1][0], 0x50);
  EXPECT_EQ(stand_ins_.Calls(game::kWeaponBar)[2].windows[1][0], 0xE0);
  const auto& s = stand_ins_.Calls(game::kSprintf);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].Arg(1), 0x4407D8u);
  EXPECT_EQ(s[0].Arg(2), 65535u);
  EXPECT_EQ(s[0].Arg(3), 32768u);
  EXPECT_EQ(s[2].Arg(2), 0u);
  EXPECT_EQ(s[2].Arg(3), 9u);
  EXPECT_EQ(stand_ins_.Calls(game::kHudNumbers12)[0].Arg(2), s[0].Arg(0)) << "the text sprintf wrote";
  EXPECT_EQ(stand_ins_.Calls(game::kHudNumbers12)[0].Arg(0), stand_ins_.Calls(game::kWeaponBar)[0].Arg(0))
      << "the colour record";
}

TEST_F(Weapon, SecondColourSetOffsetsTheBarRows) {
  struct Case {
    u32 player;
    u8 mode;
    u32 mode_player, offset;
  };
  // In mode 0 player 1 gets the offset 4 and player 0 does not, whatever the mode player is. In
  // mode 1 it goes to the player who is not the mode player. In mode 2 player 0 has none.
  for (const Case& k : {Case{1, 0, 0, 4}, Case{1, 1, 1, 0}, Case{0, 1, 1, 4}, Case{0, 0, 1, 0}, Case{0, 2, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << k.player << " " << int{k.mode});
    Put32(game::kCurrentPlayer, k.player);
    Put8(game::kGameMode, k.mode);
    Put32(game::kModePlayer, k.mode_player);
    Slots(k.player == 0 ? game::kMachine0 : game::kOwn, 1, {{1, 1, 1}, {2, 1, 1}});
    const size_t bars0 = stand_ins_.Calls(game::kWeaponBar).size(), plates0 = stand_ins_.Calls(game::kNamePlate).size();
    Run();
    // The offset is added to the slot number: slot 1 in the second set is row 5, and slot 0 in the
    // list is 0x10004.
    EXPECT_EQ(stand_ins_.Calls(game::kWeaponBar)[bars0].Arg(2), 1 + k.offset);
    EXPECT_EQ(stand_ins_.Calls(game::kWeaponBar)[bars0 + 1].Arg(2), 0x10000 + k.offset);
    EXPECT_EQ(stand_ins_.Calls(game::kNamePlate)[plates0].Arg(2), 1u) << "the plate takes the slot alone";
  }
}

TEST_F(Weapon, PositionsFollowTheElementButNotTheNumbers) {
  Put32(kRecord + 16, 440);
  Put32(kRecord + 20, 180);
  Slots(game::kMachine0, 0, {{1, 1, 1}, {2, 1, 1}});
  Run();
  struct Want {
    u32 routine;
    size_t call;
    u32 x, y;
  };
  // With x = 440 the bar lies at 16 * 440 + 0x6C00 = 0x8780, and with y = 180 at 8 * 180 + 0x7900
  // = 0x7EA0. The plate is 80 and 12 units further, the label 80 and 44, the first list bar 60 and
  // 76. The numbers are in plain screen units and stay put.
  for (const Want& w : {Want{game::kWeaponBar, 0, 0x8780, 0x7EA0}, Want{game::kNamePlate, 0, 0x8C80, 0x7F00},
                        Want{game::kLabel1139A8, 0, 0x8C80, 0x8000}, Want{game::kWeaponBar, 1, 0x8B40, 0x8100},
                        Want{game::kHudNumbers12, 0, 516, 196}, Want{kListNumber, 0, 552, 222}}) {
    SCOPED_TRACE(testing::Message() << std::hex << w.routine << " " << w.call);
    const RecordedCall& call = stand_ins_.Calls(w.routine)[w.call];
    EXPECT_EQ(Word(call.windows[0], 0), w.x);
    EXPECT_EQ(Word(call.windows[0], 4), w.y);
  }
}

}  // namespace
