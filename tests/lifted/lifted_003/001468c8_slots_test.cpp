// Tests of the equipment slot set-up, selection, switching and the per-frame update
// (generated/guest/lifted_003/001468c8.cpp), at each routine's interface with recording
// stand-ins for the callees; expected values from the game's steps.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kSetUpAll = 0x00147920;
constexpr u32 kSwitch = 0x00147D30, kUpdate = 0x0014A3F8;
constexpr u32 kMachine = 0x01C80000;
constexpr u32 kRoutineA = 0x00300000, kRoutineB = 0x00300100, kRoutineC = 0x00300200;

// Slot records are 512 bytes apart and entries 128 bytes apart: Slot(2) is kMachine + 7648 and
// Entry(2) is kMachine + 2480. Word +0 of a slot record points to its entry.
u32 Slot(u32 i) { return kMachine + 6624 + 512 * i; }
u32 Entry(u32 i) { return kMachine + 2224 + 128 * i; }

// count slots whose records point at their entries, with mode and remaining count each.
void LaySlots(u32 count, std::vector<std::pair<u8, u16>> mode_count) {
  // Clears the selected slot, the pending slot, the put-away flag and the routine words as well,
  // so a test sets just what differs from zero. The 0x2200 bytes take in four whole slot records,
  // the most that is laid here.
  Poison(kMachine, 0x2200, 0);
  // The count is given apart from the list, so the two have to agree wherever a routine walks over
  // the slots.
  Put8(kMachine + 2864, static_cast<u8>(count));
  for (u32 i = 0; i < mode_count.size(); ++i) {
    Put32(Slot(i), Entry(i));
    Put8(Entry(i) + 6, mode_count[i].first);
    Put16(Entry(i) + 24, mode_count[i].second);
  }
}

// The 0xEE fill makes a written 0 or 1 stand out from an untouched byte. With a count of 0 no slot
// is set up, yet slot 0 is still selected, the put-away flag is still set and the result is still
// 1.
TEST(SlotSetUp, EverySlotThenSlotZeroSelectedAndPutAway) {
  GuestTable table;
  AddGameRow(table, kSetUpAll);
  table.Register();
  for (u32 count : {0u, 3u}) {
    StandIns s;
    s.Add(game::kSetUpSlot, StandIns::Returns(1));
    Poison(kMachine, 0x2200, 0xEE);
    // The count lies inside the filled block, so it is written after the fill and before the
    // snapshot.
    Put8(kMachine + 2864, static_cast<u8>(count));
    MemorySnapshot snap({{kMachine, 0x2200}});
    EXPECT_EQ(Call(kSetUpAll, {kMachine}, Returns::kWord).Word(), 1);
    ASSERT_EQ(s.Calls(game::kSetUpSlot).size(), count);
    for (u32 i = 0; i < count; ++i) {
      EXPECT_EQ(s.Calls(game::kSetUpSlot)[i].Arg(0), kMachine);
      EXPECT_EQ(s.Calls(game::kSetUpSlot)[i].Arg(1), i);
    }
    EXPECT_EQ(Get8(kMachine + 28), 0);
    EXPECT_EQ(Get8(kMachine + 29), 0);
    EXPECT_EQ(Get8(kMachine + 3308), 1);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 28, 2}, {kMachine + 3308, 1}}), "");
  }
}

// The vectors at +16 and +32 both become (0, 0, 0, 1), and each part within the model's count gets
// 0xFF at +185 and 1 at +186.
TEST(SlotSetUp, MountModelResetToRestPoseAndMotionZero) {
  GuestTable table;
  AddGameRow(table, game::kResetMountModel);
  table.Register();
  StandIns s;
  s.Add(game::kStartMotion, StandIns::Returns(1));
  const u32 model = 0x01CA0000, parts = 0x01CB0000;
  Poison(model, 256, 0xEE);
  // Four parts are filled although the model counts three; the fourth must keep its 0xEE, so a
  // loop that ran one part too far would show up in the snapshot.
  Poison(parts, 4 * 256, 0xEE);
  Put16(model + 4, 3);
  Put32(model + 160, parts);
  MemorySnapshot snap({{model, 256}, {parts, 4 * 256}});
  Call(game::kResetMountModel, {model});
  for (u32 v : {16u, 32u}) {
    EXPECT_EQ(Get32(model + v), 0u);
    EXPECT_EQ(Get32(model + v + 4), 0u);
    EXPECT_EQ(Get32(model + v + 8), 0u);
    EXPECT_EQ(Get32(model + v + 12), Bits(1.0f));
  }
  for (u32 p = 0; p < 3; ++p) {
    EXPECT_EQ(Get8(parts + 256 * p + 185), 0xFF);
    EXPECT_EQ(Get8(parts + 256 * p + 186), 1);
  }
  EXPECT_EQ(snap.ChangesOutside({{model + 16, 32}, {parts + 185, 2}, {parts + 256 + 185, 2}, {parts + 512 + 185, 2}}),
            "");
  ASSERT_EQ(s.Calls(game::kStartMotion).size(), 1u);
  EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(0), model);
  EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(2), 0u);
}

// Numbers are tried upward from 12, or from 62 in mode 3, and for each number the first model is
// asked before the second. The list ends at five entries: when both models carry everything it is
// 12, 12, 13, 13 and then 14 from the first model alone. If nothing is found, one entry is made
// from a fixed matrix.
TEST(SlotSetUp, MountPointsInTheOrderFoundWithTheFallback) {
  GuestTable table;
  AddGameRow(table, game::kSearchMounts);
  // The routine that adds an entry also runs for real, so the order and the count checked below
  // are the result of both together.
  AddGameRow(table, game::kAddMount);
  table.Register();
  constexpr u32 kFirst = 0x01CA0000, kSecond = 0x01CA1000;
  struct Case {
    const char* name;
    u8 mode;
    u32 first, second;
    bool first_has, second_has;
    std::vector<std::pair<u32, float>> want;  // (model, number) of the entries in order
    u32 fallback_parent;                      // 0: no fallback
  } cases[] = {
      // clang-format off
      {"both carry all", 0, kFirst, kSecond, true, true,
       {{kFirst, 12}, {kSecond, 12}, {kFirst, 13}, {kSecond, 13}, {kFirst, 14}}, 0},
      {"mode 3 from 62", 3, kFirst, kSecond, true, true,
       {{kFirst, 62}, {kSecond, 62}, {kFirst, 63}, {kSecond, 63}, {kFirst, 64}}, 0},
      {"only the second", 0, kFirst, kSecond, false, true,
       {{kSecond, 12}, {kSecond, 13}, {kSecond, 14}, {kSecond, 15}, {kSecond, 16}}, 0},
      {"neither: the first model's matrix", 0, kFirst, kSecond, false, false, {}, kFirst + 64},
      {"no model: the base matrix", 7, 0, 0, false, false, {}, 0x2AC180},
      // clang-format on
  };
  const u32 s = 0x01C90000, e = 0x01C90400;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand;
    // The lookup fills the matrix word +0 with the number and +64 with the model, when found.
    stand.Add(game::kFindMount, [&](Context& ctx) {
      // The lookup gets the destination in the first argument register, the model in the second
      // and the number as a float in fpr 12.
      const u32 model = static_cast<u32>(ctx.gpr[lifted::kA1]);
      const bool has = (model == kFirst && k.first_has) || (model == kSecond && k.second_has);
      if (has) {
        // The register holds the raw bits of the float, so they are stored as a word and later
        // compared with Bits of the expected number.
        Put32(static_cast<u32>(ctx.gpr[lifted::kA0]), ctx.fpr[12]);
        Put32(static_cast<u32>(ctx.gpr[lifted::kA0]) + 64, model);
      }
      ctx.gpr[lifted::kV0] = has ? 1 : 0;
    });
    stand.Add(game::kMatrixCopy);
    Poison(s, 512, 0xEE);
    Put32(s + 0, e);
    Put32(s + 4, k.first);
    Put32(s + 8, k.second);
    Put8(e + 6, k.mode);
    MemorySnapshot snap({{s, 512}});
    Call(game::kSearchMounts, {s});
    if (k.fallback_parent == 0) {
      ASSERT_EQ(Get16(s + 12), k.want.size());
      for (u32 n = 0; n < k.want.size(); ++n) {
        // An entry is 80 bytes, a 64-byte matrix followed by the word at +64, and the first one
        // starts at +112.
        EXPECT_EQ(Get32(s + 112 + 80 * n), Bits(k.want[n].second)) << n;
        EXPECT_EQ(Get32(s + 112 + 80 * n + 64), k.want[n].first) << n;
      }
      ASSERT_EQ(stand.Calls(game::kMatrixCopy).size(), 0u);
      // Five entries of 80 bytes fill +112 to +511, exactly the rest of the 512-byte record, so a
      // sixth would run into whatever follows it.
      EXPECT_EQ(snap.ChangesOutside({{s + 12, 2}, {s + 112, 400}}), "");
    } else {
      EXPECT_EQ(Get16(s + 12), 1);
      // 176 is 112 + 64, the parent word of entry 0. It points to the first model's matrix, or to
      // the base matrix when there is no model.
      EXPECT_EQ(Get32(s + 176), k.fallback_parent);
      ASSERT_EQ(stand.Calls(game::kMatrixCopy).size(), 1u);
      EXPECT_EQ(stand.Calls(game::kMatrixCopy)[0].Arg(0), s + 112);
      EXPECT_EQ(stand.Calls(game::kMatrixCopy)[0].Arg(1), 0x2AC180u);
      EXPECT_EQ(snap.ChangesOutside({{s + 12, 2}, {s + 176, 4}}), "");
    }
    // Lookups asked: first then second model for each number, none for an absent model.
    const u32 asked = (k.first ? 1 : 0) + (k.second ? 1 : 0);
    const u32 found = static_cast<u32>(k.want.size());
    // A full list ends the search early, so five numbers per model is an upper limit; it is
    // reached exactly when no lookup succeeds.
    EXPECT_LE(stand.Calls(game::kFindMount).size(), 5 * asked);
    if (found == 0) {
      EXPECT_EQ(stand.Calls(game::kFindMount).size(), 5 * asked);
    }
    for (const RecordedCall& call : stand.Calls(game::kFindMount)) {
      EXPECT_EQ(call.Arg(2), 0u);
    }
  }
}

// The order differs between the two. Selecting resets the lock-on first, then runs the routine at
// +68 and returns its result, or 0 without one. Putting away runs the routine at +92 first, then
// resets the lock-on and returns the result of that reset.
TEST(SlotSelection, SelectAndPutAwayRunTheRoutineWordsAndResetTheLockOn) {
  GuestTable table;
  AddGameRow(table, game::kSelect);
  AddGameRow(table, game::kSlotAway);
  table.Register();
  for (bool with_routine : {true, false}) {
    StandIns s;
    s.Add(game::kLockReset, StandIns::Returns(0x1234));
    s.Add(kRoutineA, StandIns::Returns(0x77));
    s.Add(kRoutineB, StandIns::Returns(0x99));
    LaySlots(3, {{0, 1}, {0, 1}, {0, 1}});
    // A zero routine word means there is nothing to call; the flag and the lock-on are still dealt
    // with.
    Put32(Slot(2) + 68, with_routine ? kRoutineA : 0);
    Put32(Slot(2) + 92, with_routine ? kRoutineB : 0);
    Put8(kMachine + 3308, 1);
    EXPECT_EQ(Call(game::kSelect, {kMachine, 2}, Returns::kWord).Word(), with_routine ? 0x77 : 0);
    EXPECT_EQ(Get8(kMachine + 28), 2);
    EXPECT_EQ(Get8(kMachine + 3308), 0);
    EXPECT_EQ(Call(game::kSlotAway, {kMachine, 2}, Returns::kWord).Word(), 0x1234);
    // Putting a slot away leaves it as the selected one; just the flag at +3308 tells the two
    // states apart.
    EXPECT_EQ(Get8(kMachine + 28), 2);
    EXPECT_EQ(Get8(kMachine + 3308), 1);
    if (with_routine) {
      ASSERT_TRUE(CallsAre(s, {game::kLockReset, kRoutineA, kRoutineB, game::kLockReset}));
      EXPECT_EQ(s.Calls(kRoutineA)[0].Arg(0), kMachine);
      EXPECT_EQ(s.Calls(kRoutineA)[0].Arg(1), Slot(2));
      EXPECT_EQ(s.Calls(kRoutineB)[0].Arg(1), Slot(2));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kLockReset, game::kLockReset}));
    }
    EXPECT_EQ(s.Calls(game::kLockReset)[0].Arg(0), kMachine + 240);
  }
}

// The step goes forward from the pending slot, wraps at the count and passes over slots of mode 5
// or with nothing remaining. From 0 in the third case, slot 1 has mode 5 and slot 2 is empty, so 3
// is taken. Coming back to the starting slot counts as no change and returns 0.
TEST(SlotSelection, PendingSlotStepsCyclicallyOverUsableSlots) {
  GuestTable table;
  AddGameRow(table, game::kStepPending);
  table.Register();
  struct Case {
    const char* name;
    u16 pressed;
    std::vector<std::pair<u8, u16>> slots;
    u8 pending;
    i32 want;
    u8 want_pending;
  } cases[] = {
      {"next", 0x8, {{0, 1}, {0, 1}, {0, 1}}, 0, 1, 1},
      {"wraps", 0x8, {{0, 1}, {0, 1}, {0, 1}}, 2, 1, 0},
      {"skips mode 5 and empty", 0x8, {{0, 1}, {5, 1}, {0, 0}, {0, 1}}, 0, 1, 3},
      {"only itself", 0x8, {{0, 1}, {5, 1}, {0, 0}}, 0, 0, 0},
      {"none usable", 0x8, {{0, 0}, {5, 1}}, 0, 0, 0},
      {"one slot", 0x8, {{0, 1}}, 0, 0, 0},
      {"no press", 0x4, {{0, 1}, {0, 1}}, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LaySlots(static_cast<u32>(k.slots.size()), k.slots);
    Put16(kMachine + 184, k.pressed);
    // The button is not fixed: the pressed bits at +184 are matched against the mask stored here,
    // so 0x8 steps and 0x4 does nothing.
    Put16(kMachine + 1848, 0x8);
    Put8(kMachine + 29, k.pending);
    MemorySnapshot snap({{kMachine, 0x2200}});
    EXPECT_EQ(Call(game::kStepPending, {kMachine}, Returns::kWord).Word(), k.want);
    EXPECT_EQ(Get8(kMachine + 29), k.want_pending);
    // Apart from the pending byte the machine must stay as it was; the selected slot in particular
    // is not changed by stepping.
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 29, 1}}), "");
  }
}

// The call list of each case shows how far the routine came. It steps the pending slot, plays the
// sound, checks the countdown, then the two motions, and at the end the action state and whether
// the pending slot differs from the selected one. A failed check ends the list at that point.
TEST(SlotSelection, SwitchWaitsForCountdownMotionsAndActionState) {
  GuestTable table;
  AddGameRow(table, kSwitch);
  table.Register();
  struct Case {
    const char* name;
    u32 count;
    i32 stepped, sound;
    u32 id;
    u16 hold, action;
    i32 motion1, motion2;
    u8 selected, pending;
    std::vector<u32> calls;
    u16 want_hold;
  } cases[] = {
      // clang-format off
      {"switches", 2, 1, 1, 5, 0, 0, 1, 1, 0, 1,
       {game::kStepPending, game::kPlaysSound, game::kSound, game::kEnded, game::kEnded, game::kSlotAway,
        game::kSelect}, 0},
      {"no sound for this machine", 2, 1, 0, 5, 0, 0, 1, 1, 0, 1,
       {game::kStepPending, game::kPlaysSound, game::kEnded, game::kEnded, game::kSlotAway, game::kSelect}, 0},
      {"countdown holds", 2, 1, 1, 5, 3, 0, 1, 1, 0, 1, {game::kStepPending, game::kPlaysSound, game::kSound}, 3},
      {"id 88 clears the countdown", 2, 1, 1, 88, 3, 0, 1, 1, 0, 1,
       {game::kStepPending, game::kPlaysSound, game::kSound, game::kEnded, game::kEnded, game::kSlotAway,
        game::kSelect}, 0},
      {"first motion playing", 2, 0, 0, 5, 0, 0, 0, 1, 0, 1, {game::kStepPending, game::kEnded}, 0},
      {"second motion playing", 2, 0, 0, 5, 0, 0, 1, 0, 0, 1, {game::kStepPending, game::kEnded, game::kEnded}, 0},
      {"action state 12", 2, 0, 0, 5, 0, 12, 1, 1, 0, 1, {game::kStepPending, game::kEnded, game::kEnded}, 0},
      {"pending is selected", 2, 0, 0, 5, 0, 0, 1, 1, 1, 1, {game::kStepPending, game::kEnded, game::kEnded}, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kStepPending, StandIns::Returns(static_cast<u64>(k.stepped)));
    s.Add(game::kPlaysSound, StandIns::Returns(static_cast<u64>(k.sound)));
    s.Add(game::kSound);
    // The two motion checks go through the same routine, so the script answers the first call with
    // motion1 and the second with motion2.
    s.Add(game::kEnded, StandIns::Script({StandIns::Returns(static_cast<u64>(k.motion1)),
                                          StandIns::Returns(static_cast<u64>(k.motion2))}));
    s.Add(game::kSlotAway);
    s.Add(game::kSelect);
    LaySlots(k.count, {{0, 1}, {0, 1}});
    Put32(Entry(k.selected), k.id);
    // The motion number is a signed byte: 0xFE has to reach the check as -2 and not as 254.
    Put8(Entry(k.selected) + 14, 0xFE);  // -2
    Put8(Entry(k.selected) + 15, 7);
    // The countdown of the selected slot. A value of 3 stops the switch before the motions are
    // looked at and is not lowered here; with id 88 in the entry it is set to 0 and the switch
    // goes on.
    Put16(Slot(k.selected) + 18, k.hold);
    Put16(kMachine + 12, k.action);
    Put8(kMachine + 28, k.selected);
    Put8(kMachine + 29, k.pending);
    // The result is 1 whether or not the switch took place; it is 0 for a machine without slots,
    // as checked after the loop.
    EXPECT_EQ(Call(kSwitch, {kMachine}, Returns::kWord).Word(), 1);
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(Get16(Slot(k.selected) + 18), k.want_hold);
    if (!s.Calls(game::kSound).empty()) {
      EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), 36u);
      EXPECT_EQ(s.Calls(game::kSound)[0].Arg(1), 127u);
    }
    const auto& ended = s.Calls(game::kEnded);
    if (!ended.empty()) {
      EXPECT_EQ(ended[0].Arg(0), Slot(k.selected));
      EXPECT_EQ(ended[0].Arg(1), Arg32(static_cast<u32>(-2)));
    }
    if (ended.size() > 1) {
      EXPECT_EQ(ended[1].Arg(1), 7u);
    }
    if (!s.Calls(game::kSlotAway).empty()) {
      // The old slot is put away before the pending one is selected, each with its own index.
      EXPECT_EQ(s.Calls(game::kSlotAway)[0].Arg(1), k.selected);
      EXPECT_EQ(s.Calls(game::kSelect)[0].Arg(1), k.pending);
    }
  }
  StandIns none;
  none.Add(game::kStepPending);
  LaySlots(0, {});
  // With a count of 0 the routine returns at once, before even the pending slot is stepped.
  EXPECT_EQ(Call(kSwitch, {kMachine}, Returns::kWord).Word(), 0);
  EXPECT_TRUE(CallsAre(none, {}));
}

// An empty count fails before any energy is asked for. With flag 0x20 the energy has to be granted
// first: 4 goes down to 3 if it is, and stays 4 with a result of 0 if it is not.
TEST(SlotUse, CountedDownAndPaidInEnergyWhenFlagged) {
  GuestTable table;
  AddGameRow(table, game::kPay);
  table.Register();
  struct Case {
    const char* name;
    u16 count, flags;
    i32 energy_ok;
    i32 want;
    u16 want_count;
    bool asks;
  } cases[] = {{"no count", 0, 0x20, 1, 0, 0, false}, {"counted only", 4, 0, 0, 1, 3, false},
               {"paid", 4, 0x20, 1, 1, 3, true}, {"too little energy", 4, 0x20, 0, 0, 4, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kUseEnergy, StandIns::Returns(static_cast<u64>(k.energy_ok)));
    const u32 e = Entry(0);
    Put16(e + 24, k.count);
    // The cost passed on to the energy routine, 250 in each case.
    Put16(e + 28, 250);
    Put16(e + 44, k.flags);
    EXPECT_EQ(Call(game::kPay, {kMachine, e}, Returns::kWord).Word(), k.want);
    EXPECT_EQ(Get16(e + 24), k.want_count);
    ASSERT_EQ(s.Calls(game::kUseEnergy).size(), k.asks ? 1u : 0u);
    if (k.asks) {
      EXPECT_EQ(s.Calls(game::kUseEnergy)[0].Arg(0), kMachine);
      EXPECT_EQ(s.Calls(game::kUseEnergy)[0].Arg(1), 250u);
    }
  }
}

// Control is allowed when the first byte is 0 and either the second is non-zero or the third is 0.
// The selected slot then runs its state step and its countdown goes from 3 to 2. Blocked, it does
// neither, and runs its background routine if it is put away.
TEST(SlotUpdate, EveryFrameRoutinesStateStepAndBackgrounds) {
  GuestTable table;
  AddGameRow(table, kUpdate);
  table.Register();
  constexpr u32 kEvery = 0x00300300, kBack = 0x00300400;
  struct Case {
    const char* name;
    u8 cut_ed, mode_02, cut_ec, put_away;
    std::vector<u32> calls;
    u16 want_hold;
  } cases[] = {
      // slot 0 selected, slot 1 other, slot 2 of mode 5.
      {"control allowed", 0, 1, 1, 0, {kEvery, game::kStateStep, kEvery, kBack, kEvery}, 2},
      {"allowed through the second byte", 0, 0, 0, 0, {kEvery, game::kStateStep, kEvery, kBack, kEvery}, 2},
      {"blocked, active: nothing of it", 0, 0, 1, 0, {kEvery, kEvery, kBack, kEvery}, 3},
      {"blocked by the cutscene, put away", 1, 1, 0, 1, {kEvery, kBack, kEvery, kBack, kEvery}, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(kEvery);
    s.Add(kBack);
    s.Add(game::kStateStep);
    // The fill leaves slot 0 as the selected one. Slot 1 runs its background routine in every
    // case, while slot 2, being of mode 5, gets the every-frame routine and nothing else.
    LaySlots(3, {{0, 1}, {0, 1}, {5, 1}});
    for (u32 i = 0; i < 3; ++i) {
      Put32(Slot(i) + 88, kEvery);
      Put32(Slot(i) + 96, kBack);
    }
    Put16(Slot(0) + 18, 3);
    Put8(game::kFadeState, k.cut_ed);
    Put8(game::kGameMode, k.mode_02);
    Put8(game::kInputBlock, k.cut_ec);
    Put8(kMachine + 3308, k.put_away);
    EXPECT_EQ(Call(kUpdate, {kMachine}, Returns::kWord).Word(), 0);
    EXPECT_EQ(s.Order(), k.calls);
    EXPECT_EQ(Get16(Slot(0) + 18), k.want_hold);
    const auto& every = s.Calls(kEvery);
    // The every-frame routine runs for each slot in index order, whether or not control is
    // allowed.
    ASSERT_EQ(every.size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(every[i].Arg(1), Slot(i));
    }
  }
}

// The frame count at +16 goes from 5 to 6 when the routine word at +80 and the step at +14 are the
// same after the call as before it. If either was changed, the count is left as the routine left
// it, so a new state does not start one frame late.
TEST(SlotUpdate, StateStepCountsFramesOnlyWhileRoutineAndStepStay) {
  GuestTable table;
  AddGameRow(table, game::kStateStep);
  table.Register();
  struct Case {
    const char* name;
    u32 routine;
    bool change_routine, change_step;
    u16 want;
  } cases[] = {{"stays", kRoutineA, false, false, 6}, {"no routine", 0, false, false, 6},
               {"routine changed", kRoutineA, true, false, 5}, {"step changed", kRoutineA, false, true, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    const u32 slot = Slot(0);
    // Plays a state routine that moves on by itself, changing the routine word or the step from
    // inside the call. It does not touch the count, so the 5 expected afterwards shows that no
    // frame was added.
    s.Add(kRoutineA, [&](Context&) {
      if (k.change_routine) Put32(slot + 80, kRoutineB);
      if (k.change_step) Put16(slot + 14, 3);
    });
    Put32(slot + 80, k.routine);
    Put16(slot + 14, 2);
    Put16(slot + 16, 5);
    Call(game::kStateStep, {kMachine, slot});
    EXPECT_EQ(Get16(slot + 16), k.want);
    if (k.routine != 0) {
      ASSERT_EQ(s.Calls(kRoutineA).size(), 1u);
      EXPECT_EQ(s.Calls(kRoutineA)[0].Arg(0), kMachine);
      EXPECT_EQ(s.Calls(kRoutineA)[0].Arg(1), slot);
    }
  }
}

}  // namespace

namespace {

// The set-up chain for real: every slot, its mount models and points and its kind's routine words.
TEST(SlotSetUp, ChainFromTheEntriesToTheRoutineWords) {
  GuestTable table;
  for (u32 a : {kSetUpAll, game::kSetUpSlot, game::kResetMountModel, game::kSearchMounts, game::kAddMount,
                game::kInstallA, game::kInstallB, game::kInstallC, game::kMotionNow}) {
    AddGameRow(table, a);
  }
  table.Register();
  StandIns s;
  // No lookup succeeds, so each slot ends with the single fallback entry.
  s.Add(game::kFindMount, StandIns::Returns(0));
  s.Add(game::kMatrixCopy);
  s.Add(game::kStartMotion);
  s.Add(game::kModelTest, StandIns::Returns(0));  // the model test: the slots have no models of their own
  // The jump table is data in guest memory that the routine reads for its branch targets, so it
  // has to be laid before the call.
  PutJumpTable(0x433C90, {0x1479EC, 0x1479F4, 0x1479FC, 0x147A04, 0x147A10, 0x1479EC, 0x147A10});
  Poison(kMachine, 0x2200, 0);
  constexpr u32 kMain = 0x01CA0000, kPart = 0x01CA1000;
  Put32(kMachine + 3140, kMain);
  Put32(kMachine + 3172, kPart);
  Put32(kPart + 160, 0x01CB0000);
  Put8(kMachine + 2864, 3);
  // Kinds and modes differ per slot, so both choices are covered: the routine words installed and
  // the model the mounts are searched on. The modes 0, 4 and 9 lead to the part model, the main
  // model and no model.
  const u8 kinds[3] = {0, 1, 2}, modes[3] = {0, 4, 9};
  for (u32 i = 0; i < 3; ++i) {
    Put8(Entry(i) + 4, kinds[i]);
    Put8(Entry(i) + 6, modes[i]);
    Put32(Entry(i), 86);
  }
  EXPECT_EQ(Call(kSetUpAll, {kMachine}, Returns::kWord).Word(), 1);
  const u32 select[3] = {0x00148A08, 0x00149128, 0x00149600};
  const u32 first[3] = {kPart, kMain, 0};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Get32(Slot(i)), Entry(i));
    EXPECT_EQ(Get32(Slot(i) + 4), first[i]);
    // This word is the same for all three kinds, while the select routine at +68 differs from kind
    // to kind.
    EXPECT_EQ(Get32(Slot(i) + 88), 0x001483B8u);
    EXPECT_EQ(Get32(Slot(i) + 68), select[i]);
    EXPECT_EQ(Get16(Slot(i) + 12), 1);  // nothing found: the fallback entry
    EXPECT_EQ(Get32(Slot(i) + 176), first[i] ? first[i] + 64 : 0x2AC180u);
  }
  // Only the part model is reset (the main model is not); five lookups per model present.
  ASSERT_EQ(s.Calls(game::kStartMotion).size(), 1u);
  EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(0), kPart);
  // Slots 0 and 1 have one model each and slot 2 has none: 2 x 5 = 10 lookups. The matrix copy
  // runs once per slot for the fallback entry, also for the slot without a model.
  EXPECT_EQ(s.Calls(game::kFindMount).size(), 10u);
  EXPECT_EQ(s.Calls(game::kMatrixCopy).size(), 3u);
  EXPECT_EQ(Get8(kMachine + 3308), 1);
}

}  // namespace
