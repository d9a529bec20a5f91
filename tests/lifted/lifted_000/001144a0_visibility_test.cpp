// Tests of the HUD element flag setters and the three visibility sets of
// generated/guest/lifted_000/001144a0.cpp: which records' shown bytes each set leaves at 1 for
// the option words, the player whose options it reads, the order of its show calls, and the six
// working words it zeroes. The sets run with the real flag setter.
#include <gtest/gtest.h>

#include <set>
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

constexpr u32 kOptions1 = 0x3b8f2c;
constexpr u32 kRecordWord = 0x00115C90;

class HudElements : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kHudShow, game::kSetShown, game::kSetSecondFlag, game::kHudPlain, game::kHudTimed,
                  game::kHudVersus, game::kConditions, kRecordWord}) {
      AddGameRow(table_, a);
    }
    table_.Register();
  }
  // Collects the indexes of the 34 records whose shown byte is non-zero, so any non-zero value
  // counts as shown.
  static std::set<u32> Shown() {
    std::set<u32> s;
    for (u32 e = 0; e < 34; ++e) {
      if (Get8(game::kHudElementRecords + 64 * e) != 0) s.insert(e);
    }
    return s;
  }
  // Runs a set on cleared records, with the working words poisoned; checks they come back 0 and
  // nothing but shown bytes and those words changed.
  static std::set<u32> RunSet(u32 routine) {
    // Clearing the shown bytes first means the returned set holds what this routine turned on and
    // nothing left by an earlier case.
    for (u32 e = 0; e < 34; ++e) Put8(game::kHudElementRecords + 64 * e, 0);
    Poison(game::kEvents, 24, 0x5A);
    // 2176 is 34 records of 64 bytes. The second range extends beyond the six working words,
    // 0x441318 up to 0x441330, on both sides, so a clear that runs over either end is caught.
    MemorySnapshot snap({{game::kHudElementRecords, 2176}, {0x441300, 0x60}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, routine);
    for (u32 a = 0x441318; a < 0x441330; a += 4) EXPECT_EQ(Get32(a), 0u) << std::hex << a;
    for (const auto& ch : snap.Changes()) {
      // The one-byte length matters: a word-sized store to the shown flag would also alter the
      // second flag beside it.
      const bool shown_byte = ch.address >= game::kHudElementRecords && ch.address < game::kHudElementRecords + 2176 &&
                              (ch.address - game::kHudElementRecords) % 64 == 0 && ch.after.size() == 1;
      const bool work = ch.address >= 0x441318 && ch.address + ch.after.size() <= 0x441330;
      EXPECT_TRUE(shown_byte || work) << snap.Describe();
    }
    return Shown();
  }
  GuestTable table_;
};

TEST_F(HudElements, FlagSettersWriteTheLowByteOfTheirRecord) {
  Poison(game::kHudElementRecords, 2176, 0xCD);
  MemorySnapshot snap({{game::kHudElementRecords, 2176}});
  Context ctx = NewGuestContext();
  // The setter stores the low byte as it is and does not reduce it to 0 or 1: 0x102 becomes 0x02
  // here, and 0x1FF becomes 0xFF below.
  SetArgs(ctx, {7, 0x102});
  CallGuest(ctx, game::kSetShown);
  EXPECT_EQ(Get8(game::kHudElementRecords + 64 * 7), 0x02);
  ctx = NewGuestContext();
  SetArgs(ctx, {21, 0x1FF});
  CallGuest(ctx, game::kSetSecondFlag);
  EXPECT_EQ(Get8(game::kHudElementRecords + 64 * 21 + 1), 0xFF);
  // A new context keeps the previous call's 0x1FF out of the argument registers, so the 1 stored
  // below has to come from the show routine itself.
  ctx = NewGuestContext();
  SetArgs(ctx, {33});
  CallGuest(ctx, game::kHudShow);
  EXPECT_EQ(Get8(game::kHudElementRecords + 64 * 33), 1);
  EXPECT_EQ(snap.ChangesOutside({{game::kHudElementRecords + 64 * 7, 1},
                                 {game::kHudElementRecords + 64 * 21 + 1, 1},
                                 {game::kHudElementRecords + 64 * 33, 1}}),
            "");
}

TEST_F(HudElements, VisibilitySetsShowTheirElementsAndTheOptionedOnes) {
  struct Case {
    const char* what;
    u32 routine;
    // These are the option words of player 0 and player 1. Giving them opposite values in a case
    // reveals which one the routine read.
    u32 options0, options1;
    i8 mode;
    u32 current, mode_player;
    std::set<u32> want;
  };
  const std::set<u32> mission{0, 1, 3, 4, 5, 6, 8, 20, 21, 22};
  // The optioned set starts from the mission's elements plus element 2.
  const std::set<u32> with_options{0, 1, 2, 3, 4, 5, 6, 8, 20, 21, 22};
  auto plus = [](std::set<u32> s, std::initializer_list<u32> more) {
    s.insert(more);
    return s;
  };
  // The mission row with every option has player 1 current but still reads player 0's word. The
  // optioned set follows the current player in mode 2 and the mode player in mode 1; in mode 0 the
  // rows read word 0. Bit 0x100 adds 12 and 13 together, bit 0x10 alone adds nothing, and the
  // fixed set ignores both words.
  for (const Case& k : std::vector<Case>{
           // clang-format off
           {"mission, no options", game::kHudPlain, 0, 0xFFFFFFFF, 0, 0, 0, mission},
           {"mission, every option", game::kHudPlain, 0xFFFFFFFF, 0, 0, 1, 1, plus(mission, {14, 15, 16, 18, 19, 33})},
           {"options, none", game::kHudTimed, 0, 0xFFFFFFFF, 0, 0, 1, with_options},
           {"options, bit 0x8", game::kHudTimed, 0x8, 0, 0, 0, 0, plus(with_options, {10})},
           {"options, bit 0x10 only", game::kHudTimed, 0x10, 0, 0, 0, 0, with_options},
           {"options, every bit", game::kHudTimed, 0xFFFFFFFF, 0, 0, 0, 0,
            plus(with_options, {9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 33})},
           {"options of the current player 1", game::kHudTimed, 0, 0x100, 2, 1, 0, plus(with_options, {12, 13})},
           {"mode 1 reads the mode player's options", game::kHudTimed, 0, 0x1, 1, 0, 1, plus(with_options, {10})},
           {"fixed", game::kHudVersus, 0xFFFFFFFF, 0xFFFFFFFF, 3, 0, 0,
            {0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 19, 20, 21, 22}},
           // clang-format on
       }) {
    SCOPED_TRACE(k.what);
    Put32(game::kOptionWord, k.options0);
    Put32(kOptions1, k.options1);
    Put8(game::kGameMode, static_cast<u8>(k.mode));
    Put32(game::kCurrentPlayer, k.current);
    Put32(game::kModePlayer, k.mode_player);
    EXPECT_EQ(RunSet(k.routine), k.want);
  }
}

TEST_F(HudElements, SetsShowThroughTheFlagSetterInTheirOrder) {
  StandIns stand_ins;
  stand_ins.Add(game::kSetShown);
  // Mode 0 with player 0 makes the sets read the option word that the cases below write.
  Put8(game::kGameMode, 0);
  Put32(game::kCurrentPlayer, 0);
  // The n-th show call written in a set (from 0) returns to the set's entry + 16 + 8 n, also
  // when the calls of options before it are left out.
  struct Case {
    const char* what;
    u32 routine;
    u32 options;
    std::vector<u32> order;
    // Entry i is the call site that order[i] comes from. With options 0x420, element 15 is the
    // eleventh call made but site 11, since site 10 for element 14 is skipped; its return address
    // is the entry + 16 + 8 * 11 = entry + 104.
    std::vector<u32> written;
  };
  // clang-format off
  for (const Case& k : std::vector<Case>{
           {"mission, every option", game::kHudPlain, 0xFFFFFFFF,
            {0, 1, 3, 4, 5, 6, 21, 22, 20, 8, 14, 15, 16, 18, 19, 33},
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
           {"mission, options 0x20 and 0x400", game::kHudPlain, 0x420,
            {0, 1, 3, 4, 5, 6, 21, 22, 20, 8, 15, 33},
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15}},
           {"options, every bit", game::kHudTimed, 0xFFFFFFFF,
            {0, 1, 2, 3, 4, 5, 6, 21, 22, 20, 8, 10, 11, 9, 15, 16, 18, 19, 33, 17, 13, 12},
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
           {"options 0x4 and 0x100", game::kHudTimed, 0x104,
            {0, 1, 2, 3, 4, 5, 6, 21, 22, 20, 8, 11, 13, 12},
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 20, 21}},
           {"fixed", game::kHudVersus, 0xFFFFFFFF,
            {0, 1, 3, 4, 11, 10, 5, 6, 21, 22, 20, 19, 7, 8},
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
       }) {
    // clang-format on
    SCOPED_TRACE(k.what);
    Put32(game::kOptionWord, k.options);
    // The log carries over from case to case, so this length marks where the current set's calls
    // begin.
    const size_t before = stand_ins.Calls(game::kSetShown).size();
    Context ctx = NewGuestContext();
    CallGuest(ctx, k.routine);
    const auto& calls = stand_ins.Calls(game::kSetShown);
    ASSERT_EQ(calls.size() - before, k.order.size());
    // Guards the indexing of written in the loop below if the two lists of a case ever differ in
    // length.
    ASSERT_EQ(k.written.size(), k.order.size());
    for (size_t i = 0; i < k.order.size(); ++i) {
      EXPECT_EQ(calls[before + i].Arg(0), k.order[i]) << "call " << i;
      EXPECT_EQ(calls[before + i].Arg(1), 1u) << "call " << i;
      EXPECT_EQ(calls[before + i].Ra(), k.routine + 16 + 8 * k.written[i]) << "call " << i;
    }
  }
}

TEST_F(HudElements, ConditionFlagsFollowTheCurrentMachine) {
  struct Case {
    u32 player;
    u8 extension;
    u16 area;
    u8 want20, want21;
  };
  // Flag 20 follows the extension byte and flag 21 the area halfword, both reduced to 0 or 1: 5
  // and 0xFF give 1. Area 0x100 has a zero low byte, so a test of that byte alone would wrongly
  // give 0.
  for (const Case& k : {Case{0, 5, 0, 1, 0}, Case{0, 0, 0x100, 0, 1}, Case{1, 0xFF, 1, 1, 1}, Case{1, 0, 0, 0, 0}}) {
    SCOPED_TRACE(k.player);
    const u32 m = k.player == 0 ? game::kMachine0 : game::kOwn, other = k.player == 0 ? game::kOwn : game::kMachine0;
    Put32(game::kCurrentPlayer, k.player);
    Put8(m + 0x1860, k.extension);
    Put16(m + 20, k.area);
    // The other machine has both conditions set in all cases, so reading the wrong machine fails
    // wherever a 0 is wanted.
    Put8(other + 0x1860, 1);
    Put16(other + 20, 1);
    // The 0xCD fill means an expected 0 must actually be written; a routine that only sets flags
    // and does not clear them would leave 0xCD.
    Poison(game::kHudElementRecords, 2176, 0xCD);
    MemorySnapshot snap({{game::kHudElementRecords, 2176}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kConditions);
    EXPECT_EQ(Get8(game::kHudElementRecords + 64 * 20 + 1), k.want20);
    EXPECT_EQ(Get8(game::kHudElementRecords + 64 * 21 + 1), k.want21);
    EXPECT_EQ(snap.ChangesOutside(
                  {{game::kHudElementRecords + 64 * 20 + 1, 1}, {game::kHudElementRecords + 64 * 21 + 1, 1}}),
              "");
  }
}

TEST_F(HudElements, RecordWordSetterWritesWordTwelve) {
  Poison(game::kHudElementRecords, 2176, 0xCD);
  MemorySnapshot snap({{game::kHudElementRecords, 2176}});
  Context ctx = NewGuestContext();
  // Unlike the flag setters, this one stores all 32 bits of its second argument, in a single word
  // of record 5.
  SetArgs(ctx, {5, 0x12345678});
  CallGuest(ctx, kRecordWord);
  EXPECT_EQ(Get32(0x3C2BEC), 0x12345678u);
  EXPECT_EQ(snap.ChangesOutside({{0x3C2BEC, 4}}), "");
}

}  // namespace
