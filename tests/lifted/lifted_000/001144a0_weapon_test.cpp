// Tests of the WEAPON element of generated/guest/lifted_000/001144a0.cpp: the slot-count and shown
// tests, the chosen slot's bar, plate, label by kind and numbers, the list in slot order after the
// chosen slot with kind 5 left out, the colours by the count of uses left, the bar row offset of
// the second colour set, and the positions moved by the element position (the numbers fixed).
// The 16-byte copy runs for real; the part routines, sprintf and the number routines are
// recording stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kWeapon = 0x00116E30;
constexpr u32 kCopy = 0x00276450, kPreset = 0x001104A0, kBar = 0x001137A8, kPlate = 0x001138E8;
constexpr u32 kLabel = 0x001139A8, kSecondLabel = 0x00113B28, kSprintf = 0x0029E2B0;
constexpr u32 kChosenNumber = 0x00113300, kListNumber = 0x00113450;  // fixture words name these
constexpr u32 kCurrentPlayer = 0x440728, kGameMode = 0x2b6902, kModePlayer = 0x2b6910;
constexpr u32 kMachine0 = 0x2BB8F0, kMachine1 = 0x2BF1D0;
constexpr u32 kRecord = 0x3C2BA0;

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
    for (u32 a : {kWeapon, kCopy}) AddGameRow(table_, a);
    table_.Register();
    for (u32 a : {kPreset, kBar, kPlate, kLabel, kSecondLabel, kSprintf, kChosenNumber, kListNumber}) {
      stand_ins_.Add(a);
      stand_ins_.Capture(a, {StandIns::AtRegister(lifted::kA1, 8), StandIns::AtRegister(lifted::kA0, 16)});
    }
    Put32(0x3C2974, kChosenNumber);
    Put32(0x3C2978, kListNumber);
    PutWords(0x3C2910, {0xE0, 0, 0, 0});  // empty
    PutWords(0x3C2920, {0xC0, 0, 0, 0});  // chosen
    PutWords(0x3C2950, {0x50, 0, 0, 0});  // list
    PutRecord(kRecord, {U8(0, 1), U32(16, 0), U32(20, 0)});
  }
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
    CallGuest(ctx, kWeapon);
  }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(Weapon, NoSlotsOrHiddenDrawNothing) {
  Slots(kMachine0, 0, {});
  Run();
  Slots(kMachine0, 0, {{1, 3, 3}});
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
  const Case cases[] = {
      {0, {{1, 3, 3}}, {}},
      {1, {{1, 3, 3}, {2, 4, 4}, {3, 5, 5}}, {0x10002, 0x10000}},
      {0, {{1, 3, 3}, {5, 4, 4}, {3, 5, 5}, {2, 6, 6}}, {0x10002, 0x10003}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.slots.size());
    Slots(kMachine0, k.chosen, k.slots);
    const size_t order0 = stand_ins_.Order().size(), bars0 = stand_ins_.Calls(kBar).size();
    const size_t list0 = stand_ins_.Calls(kListNumber).size();
    Run();
    std::vector<u32> want = {kPreset, kBar, kPlate, kLabel, kSprintf, kChosenNumber};
    for (size_t i = 0; i < k.list_bar_rows.size(); ++i) want.insert(want.end(), {kBar, kSprintf, kListNumber});
    EXPECT_EQ(std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(order0), stand_ins_.Order().end()),
              want);
    const auto& bars = stand_ins_.Calls(kBar);
    EXPECT_EQ(bars[bars0].Arg(2), k.chosen);
    for (size_t r = 0; r < k.list_bar_rows.size(); ++r) {
      SCOPED_TRACE(r);
      const RecordedCall& bar = bars[bars0 + 1 + r];
      EXPECT_EQ(bar.Arg(2), k.list_bar_rows[r]);
      // Y = 0: the list rows at 8 (76 + 24 r) + 0x7900, x 0x6FC0; numbers at (552, 222 + 24 r).
      EXPECT_EQ(Word(bar.windows[0], 0), 0x6FC0u);
      EXPECT_EQ(Word(bar.windows[0], 4), 8 * (76 + 24 * static_cast<u32>(r)) + 0x7900);
      const RecordedCall& number = stand_ins_.Calls(kListNumber)[list0 + r];
      EXPECT_EQ(Word(number.windows[0], 0), 552u);
      EXPECT_EQ(Word(number.windows[0], 4), 222 + 24 * static_cast<u32>(r));
    }
  }
}

TEST_F(Weapon, LabelByTheChosenSlotsKind) {
  struct Case {
    u8 kind;
    u32 routine, a2;
  };
  for (const Case& k : {Case{4, kSecondLabel, 1}, Case{5, kSecondLabel, 1}, Case{6, kSecondLabel, 0},
                        Case{7, kLabel, 7}, Case{0, kLabel, 0}}) {
    SCOPED_TRACE(int{k.kind});
    Slots(kMachine0, 0, {{k.kind, 1, 1}});
    const size_t before = stand_ins_.Calls(k.routine).size();
    Run();
    ASSERT_EQ(stand_ins_.Calls(k.routine).size(), before + 1);
    EXPECT_EQ(stand_ins_.Calls(k.routine).back().Arg(2), k.a2);
  }
}

TEST_F(Weapon, ColoursByUsesLeftAndNumbersZeroExtended) {
  Slots(kMachine0, 1, {{1, 0, 9}, {2, 65535, 32768}, {3, 7, 8}});
  Run();
  // Chosen slot 1 has uses left: chosen colour; list slot 2 has: list colour; slot 0 has none.
  EXPECT_EQ(stand_ins_.Calls(kBar)[0].windows[1][0], 0xC0);
  EXPECT_EQ(stand_ins_.Calls(kBar)[1].windows[1][0], 0x50);
  EXPECT_EQ(stand_ins_.Calls(kBar)[2].windows[1][0], 0xE0);
  const auto& s = stand_ins_.Calls(kSprintf);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].Arg(1), 0x4407D8u);
  EXPECT_EQ(s[0].Arg(2), 65535u);
  EXPECT_EQ(s[0].Arg(3), 32768u);
  EXPECT_EQ(s[2].Arg(2), 0u);
  EXPECT_EQ(s[2].Arg(3), 9u);
  EXPECT_EQ(stand_ins_.Calls(kChosenNumber)[0].Arg(2), s[0].Arg(0)) << "the text sprintf wrote";
  EXPECT_EQ(stand_ins_.Calls(kChosenNumber)[0].Arg(0), stand_ins_.Calls(kBar)[0].Arg(0)) << "the colour record";
}

TEST_F(Weapon, SecondColourSetOffsetsTheBarRows) {
  struct Case {
    u32 player;
    u8 mode;
    u32 mode_player, offset;
  };
  for (const Case& k : {Case{1, 0, 0, 4}, Case{1, 1, 1, 0}, Case{0, 1, 1, 4}, Case{0, 0, 1, 0}, Case{0, 2, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << k.player << " " << int{k.mode});
    Put32(kCurrentPlayer, k.player);
    Put8(kGameMode, k.mode);
    Put32(kModePlayer, k.mode_player);
    Slots(k.player == 0 ? kMachine0 : kMachine1, 1, {{1, 1, 1}, {2, 1, 1}});
    const size_t bars0 = stand_ins_.Calls(kBar).size(), plates0 = stand_ins_.Calls(kPlate).size();
    Run();
    EXPECT_EQ(stand_ins_.Calls(kBar)[bars0].Arg(2), 1 + k.offset);
    EXPECT_EQ(stand_ins_.Calls(kBar)[bars0 + 1].Arg(2), 0x10000 + k.offset);
    EXPECT_EQ(stand_ins_.Calls(kPlate)[plates0].Arg(2), 1u) << "the plate takes the slot alone";
  }
}

TEST_F(Weapon, PositionsFollowTheElementButNotTheNumbers) {
  Put32(kRecord + 16, 440);
  Put32(kRecord + 20, 180);
  Slots(kMachine0, 0, {{1, 1, 1}, {2, 1, 1}});
  Run();
  struct Want {
    u32 routine;
    size_t call;
    u32 x, y;
  };
  for (const Want& w : {Want{kBar, 0, 0x8780, 0x7EA0}, Want{kPlate, 0, 0x8C80, 0x7F00}, Want{kLabel, 0, 0x8C80, 0x8000},
                        Want{kBar, 1, 0x8B40, 0x8100}, Want{kChosenNumber, 0, 516, 196}, Want{kListNumber, 0, 552, 222}}) {
    SCOPED_TRACE(testing::Message() << std::hex << w.routine << " " << w.call);
    const RecordedCall& call = stand_ins_.Calls(w.routine)[w.call];
    EXPECT_EQ(Word(call.windows[0], 0), w.x);
    EXPECT_EQ(Word(call.windows[0], 4), w.y);
  }
}

}  // namespace
