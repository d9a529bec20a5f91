// Tests of the direct-fire (kind A) slot routines (generated/guest/lifted_003/001468c8.cpp):
// the installer's routine words, select and put-away, the ready routine, the use with its shots
// and the id-84 mount positions, the kicks, the background easing, the reload cycle and the
// count display, and the id-88 activation. Expected values from the game's steps.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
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

// Guest address of the machine record used by every test. The slot, its parameter record and the
// kick records all lie within its first 0x2200 bytes, so one fill and one snapshot of that length
// cover them.
constexpr u32 kMachine = 0x01C80000;

// kS is the slot and kP the parameter record that the slot's first word points to. Offsets from
// either are decimal byte offsets in guest memory.
constexpr u32 kS = kMachine + 6624, kP = kMachine + 2224;

// Fills the whole machine range with zero before linking slot and parameter record, so it must run
// before a test sets its own fields. Checks that a field is still 0 after a call rely on this
// fill.
void LaySlot(u32 id) {
  Poison(kMachine, 0x2200, 0);
  Put8(kMachine + 2864, 1);
  Put32(kS, kP);
  Put32(kP, id);
}

// Runs the installer for an ordinary id and for 88. Only the put-away word at +92 and the use word
// at +72 depend on the id; the other four are the same for both.
TEST(KindA, InstallerStoresTheRoutineWordsAndSetsMotionZero) {
  GuestTable table;
  AddGameRow(table, game::kInstallA);
  table.Register();
  for (u32 id : {5u, 88u}) {
    StandIns s;
    // The distinctive 0x31 shows that the installer hands back the result of its motion call.
    s.Add(game::kMotionNow, StandIns::Returns(0x31));
    LaySlot(id);
    MemorySnapshot snap({{kMachine, 0x2200}});
    EXPECT_EQ(Call(game::kInstallA, {kMachine, kS}, Returns::kWord).Word(), 0x31);
    EXPECT_EQ(Get32(kS + 68), game::kASelect);
    EXPECT_EQ(Get32(kS + 92), id == 88 ? game::kAPutAway88 : game::kAPutAway);
    EXPECT_EQ(Get32(kS + 84), game::kAReady);
    EXPECT_EQ(Get32(kS + 72), id == 88 ? game::kAUse88 : game::kAUse);
    EXPECT_EQ(Get32(kS + 76), game::kAKicks);
    EXPECT_EQ(Get32(kS + 96), game::kABackground);
    // The allowed window runs from +68 to +99 of the slot, so a write anywhere else in the machine
    // range fails the test.
    EXPECT_EQ(snap.ChangesOutside({{kS + 68, 32}}), "");
    ASSERT_EQ(s.Calls(game::kMotionNow).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMotionNow)[0].Arg(0), kS);
    EXPECT_EQ(s.Calls(game::kMotionNow)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kMotionNow)[0].Arg(2), 0u);
  }
}

// Runs four calls against one recorder, so the single call list checks the order within each
// routine as well as across them.
TEST(KindA, SelectPutAwayAndReadyInTheirOrder) {
  GuestTable table;
  AddGameRow(table, game::kASelect);
  AddGameRow(table, game::kAPutAway);
  AddGameRow(table, game::kAReady);
  table.Register();
  // An address that only this test gives a routine. Reaching it shows that the ready routine calls
  // through the slot's word at +72 and not a fixed use routine.
  constexpr u32 kUseWord = 0x00300000;
  StandIns s;
  s.Add(game::kACountDisplay);
  s.Add(game::kSetState14A720);
  s.Add(game::kStartHold);
  s.Add(game::kEndHold);
  s.Add(game::kMotionStart1482E0);
  s.Add(game::kLockOn);
  // The first ready call sees no trigger and must stop there; the second sees a nonzero result and
  // must go on to the use word.
  s.Add(game::kTrigger, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0x10)}));
  s.Add(kUseWord);
  LaySlot(5);
  // Select takes its motion from the byte at +14 and put-away from the byte at +15. A value with
  // the top bit set shows that the byte is read as signed.
  Put8(kP + 14, 0xFD);  // -3
  Put8(kP + 15, 6);
  Put32(kS + 72, kUseWord);
  EXPECT_EQ(Call(game::kASelect, {kMachine, kS}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Call(game::kAPutAway, {kMachine, kS}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Call(game::kAReady, {kMachine, kS}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Call(game::kAReady, {kMachine, kS}, Returns::kWord).Word(), 1);
  // Select accounts for the first four calls and put-away for the next two. Each ready call then
  // does lock-on before trigger, and only the second one adds the use.
  ASSERT_TRUE(CallsAre(s, {game::kACountDisplay, game::kSetState14A720, game::kStartHold, game::kMotionStart1482E0,
                           game::kEndHold, game::kMotionStart1482E0, game::kLockOn, game::kTrigger, game::kLockOn,
                           game::kTrigger, kUseWord}));
  EXPECT_EQ(s.Calls(game::kACountDisplay)[0].Arg(0), kS);
  EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(0), kS);
  EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), game::kAReady);
  EXPECT_EQ(s.Calls(game::kStartHold)[0].Arg(0), kMachine);
  EXPECT_EQ(s.Calls(game::kStartHold)[0].Arg(1), kS);
  const auto& motions = s.Calls(game::kMotionStart1482E0);
  EXPECT_EQ(motions[0].Arg(1), Arg32(static_cast<u32>(-3)));
  EXPECT_EQ(motions[1].Arg(1), 6u);
  for (const RecordedCall& m : motions) {
    EXPECT_EQ(m.Arg(0), kS);
    EXPECT_EQ(m.Arg(2), 10u);
    EXPECT_EQ(m.Arg(3), 0u);
  }
  EXPECT_EQ(s.Calls(kUseWord)[0].Arg(0), kMachine);
  EXPECT_EQ(s.Calls(kUseWord)[0].Arg(1), kS);
}

// The mount position routine runs for real here, because the use of id 84 takes its mount index
// from it. Payment, aiming, spawning, motion and kicks are recorded instead.
TEST(KindA, UseFiresUpToTheShotCountFromItsMountEntries) {
  GuestTable table;
  AddGameRow(table, game::kAUse);
  AddGameRow(table, game::kAMountPosition);
  table.Register();
  struct Case {
    const char* name;
    u32 id;
    u8 shots;
    u16 full, current;
    // A grant of 9 exceeds every shot count in the table, so those cases are never refused. With
    // 1, the first payment passes (0 < 1) and the second fails (1 < 1), leaving one shot out of
    // three.
    u32 granted;  // payments granted before the first refusal
    // Mount index expected for each shot, in order. Its length is also the expected number of
    // spawns and the expected return value. Other ids count up from 0, while id 84 derives the
    // index from its counts.
    std::vector<u32> mounts;
    // Times the reload state is set. Id 84 sets it twice for two shots, and still once when its
    // only shot is refused; id 5 never sets it.
    size_t reload_states;
  } cases[] = {
      // clang-format off
      {"three shots", 5, 3, 10, 10, 9, {0, 1, 2}, 0},
      {"no shots", 5, 0, 10, 10, 9, {}, 0},
      {"refused after one", 5, 3, 10, 10, 1, {0}, 0},
      {"refused at once", 5, 3, 10, 10, 0, {}, 0},
      {"id 84 after five uses", 84, 2, 8, 3, 9, {1, 1}, 2},  // (8 - 3) & 3; the count stands in
      {"id 84 refused still reloads", 84, 1, 8, 8, 0, {}, 1},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    u32 paid = 0;
    // Granting a payment does not lower the count at kP + 24, so both shots of the id 84 case see
    // 8 and 3 and use mount 1.
    s.Add(game::kPay, [&](Context& ctx) { ctx.gpr[lifted::kV0] = paid++ < k.granted ? 1 : 0; });
    s.Add(game::kAimPoint, [](Context& ctx) {
      PutF32(static_cast<u32>(ctx.gpr[lifted::kA0]), 7.0f);
      ctx.gpr[lifted::kV0] = 1;
    });
    // Copies the four bytes that register t1 points to at the moment of the spawn call. The aim
    // point is passed by address, so its contents are checked here and the pointer itself is not
    // compared.
    s.Capture(game::kSpawnAtMount, {StandIns::AtRegister(lifted::kT1, 4)});
    s.Add(game::kSpawnAtMount, StandIns::Returns(0x01D00000));
    s.Add(game::kSetState14A720);
    s.Add(game::kMotionNow);
    s.Add(game::kAKicks);
    LaySlot(k.id);
    // This byte and those at kP + 16 and kP + 20 have their top bit set, so the argument checks
    // tell sign extension from zero extension: 0xFE must arrive as -2, 0xFC as -4 and 0xFFF0 as
    // -16.
    Put8(kMachine + 0, 0xFE);
    Put8(kP + 7, k.shots);
    Put8(kP + 11, 9);
    Put8(kP + 16, 0xFC);
    Put16(kP + 20, 0xFFF0);
    Put16(kP + 26, k.full);
    Put16(kP + 24, k.current);
    ASSERT_EQ(static_cast<u32>(Call(game::kAUse, {kMachine, kS}, Returns::kWord).Word()), k.mounts.size());
    const auto& spawns = s.Calls(game::kSpawnAtMount);
    ASSERT_EQ(spawns.size(), k.mounts.size());
    for (u32 n = 0; n < spawns.size(); ++n) {
      EXPECT_EQ(spawns[n].Arg(0), Arg32(0xFFFFFFF0u));
      EXPECT_EQ(spawns[n].Arg(1), 2u);
      EXPECT_EQ(spawns[n].Arg(2), Arg32(0xFFFFFFFEu));
      EXPECT_EQ(spawns[n].Arg(3), kP + 44);
      // Mount entries are 80 bytes each and start at slot + 112, so mount 2 is at slot + 272.
      EXPECT_EQ(spawns[n].Arg(4), kS + 112 + 80 * k.mounts[n]);
      EXPECT_EQ(spawns[n].Arg(6), 0u);
      EXPECT_EQ(spawns[n].windows[0], (std::vector<u8>{0, 0, 0xE0, 0x40}));  // the aim point's 7.0
    }
    // The 9 from kP + 11 is copied to slot + 18 only if at least one shot was fired; a use refused
    // at once leaves the field alone.
    EXPECT_EQ(Get16(kS + 18), k.mounts.empty() ? 0 : 9);
    EXPECT_EQ(s.Calls(game::kSetState14A720).size(), k.reload_states);
    for (const RecordedCall& st : s.Calls(game::kSetState14A720)) {
      EXPECT_EQ(st.Arg(1), game::kAReload);
    }
    // Motion and kicks follow once per successful use, not once per shot: three shots still give
    // one of each.
    ASSERT_EQ(s.Calls(game::kMotionNow).size(), k.mounts.empty() ? 0u : 1u);
    EXPECT_EQ(s.Calls(game::kAKicks).size(), k.mounts.empty() ? 0u : 1u);
    if (!k.mounts.empty()) {
      EXPECT_EQ(s.Calls(game::kMotionNow)[0].Arg(1), Arg32(0xFFFFFFFCu));
      EXPECT_EQ(s.Calls(game::kMotionNow)[0].Arg(2), 0u);
    }
  }
}

// Follows the index at kP + 102 to a 16-byte table entry holding a count and a list address, then
// starts one kick for each 64-byte list entry. The kick record is chosen by the entry's joint
// number, not by its place in the list.
TEST(KindA, KicksStartedOnEachListedJoint) {
  GuestTable table;
  AddGameRow(table, game::kAKicks);
  table.Register();
  constexpr u32 kTable = 0x01D00000, kList = 0x01D00100, kParts = 0x01D10000;
  LaySlot(5);
  Put32(game::kDataPack, kTable);
  Put8(kP + 102, 2);
  Put16(kP + 104, 20);
  Put16(kP + 106, 7);
  PutF32(kMachine + 2184, 1.5f);
  Put32(kMachine + 3144, kParts);
  // Entry for index 2, at table + 2 x 16: two list entries, starting at kList.
  PutRecord(kTable + 16 + 16, {U32(0, 2), U32(4, kList)});
  PutRecord(kList, {U8(1, 3), F32(28, 12.0f)});
  PutRecord(kList + 64, {U8(1, 5), F32(28, -4.0f)});
  // The part's byte at +186 decides the kick's scale: with 0x05, joint 3 takes the machine's 1.5,
  // and with 0x02, joint 5 gets 1.0.
  Put8(kParts + 3 * 256 + 186, 0x05);
  Put8(kParts + 5 * 256 + 186, 0x02);
  // Filling the kick records with 0xEE makes the zero written at +0 visible, which the zero fill
  // from LaySlot would hide. It has to come before the snapshot, or the fill itself would count as
  // a change.
  Poison(kMachine + 5424, 32 * 8, 0xEE);
  MemorySnapshot snap({{kMachine, 0x2200}});
  Call(game::kAKicks, {kMachine, kS});
  for (auto [k, scale, angle] : {std::tuple<u32, float, float>{3, 1.5f, 12.0f}, {5, 1.0f, -4.0f}}) {
    const u32 kick = kMachine + 5424 + 32 * k;
    EXPECT_EQ(Get16(kick + 0), 0);
    // Both times use the machine's 1.5 for either joint, even for joint 5, whose stored scale is
    // 1.0. The second product, 10.5, is cut to 10 and not rounded up.
    EXPECT_EQ(Get16(kick + 2), 30);  // trunc(1.5 x 20)
    EXPECT_EQ(Get16(kick + 4), 10);  // trunc(1.5 x 7)
    EXPECT_EQ(GetF32(kick + 12), scale);
    EXPECT_EQ(GetF32(kick + 16), angle);
  }
  const u32 k3 = kMachine + 5424 + 96, k5 = kMachine + 5424 + 160;
  EXPECT_EQ(snap.ChangesOutside({{k3, 6}, {k3 + 12, 8}, {k5, 6}, {k5 + 12, 8}}), "");
  // No list, or an empty one: nothing.
  for (auto [index, count] : {std::pair<u8, u32>{0, 2}, {2, 0}}) {
    // The first pass has index 0 with a count of 2, the second a valid index with a count of 0;
    // either alone must stop the routine. The snapshot is taken after these writes so that they do
    // not show as changes.
    Put8(kP + 102, index);
    Put32(kTable + 32, count);
    MemorySnapshot none({{kMachine, 0x2200}});
    Call(game::kAKicks, {kMachine, kS});
    EXPECT_EQ(none.Describe(), "");
  }
}

// With selector 2 the routine flags two neighbouring parts, eases three floats in each and walks
// the parts once. With selector 1 it must make no call and leave the first part's flag at 0.
TEST(KindA, BackgroundEasesTwoPartsToRestOnlyForSelectorTwo) {
  GuestTable table;
  AddGameRow(table, game::kABackground);
  table.Register();
  constexpr u32 kModel = 0x01D00000, kParts = 0x01D10000;
  // The routine reads this float from a fixed guest address and passes it to the first ease only;
  // the other five get 0.
  PutF32(0x43DBDC, 0.75f);
  for (u8 selector : {2, 1}) {
    StandIns s;
    s.Add(game::kEase);
    s.Add(game::kWalk);
    LaySlot(5);
    Put8(kP + 5, selector);
    Put32(kS + 4, kModel);
    Put32(kModel + 160, kParts);
    Poison(kParts, 512, 0);
    Call(game::kABackground, {kMachine, kS});
    if (selector != 2) {
      ASSERT_TRUE(CallsAre(s, {}));
      EXPECT_EQ(Get8(kParts + 184), 0);
      continue;
    }
    EXPECT_EQ(Get8(kParts + 184), 1);
    EXPECT_EQ(Get8(kParts + 440), 1);
    const auto& eases = s.Calls(game::kEase);
    ASSERT_EQ(eases.size(), 6u);
    // Parts are 256 bytes apart, so the last three offsets are the first three plus 256, just as
    // flag 440 is 184 + 256.
    const u32 at[6] = {144, 148, 152, 400, 404, 408};
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(eases[i].Arg(0), kParts + at[i]);
      EXPECT_EQ(eases[i].fpr[0], i == 0 ? Bits(0.75f) : 0u);
      EXPECT_EQ(eases[i].fpr[1], Bits(10.0f));
    }
    ASSERT_EQ(s.Calls(game::kWalk).size(), 1u);
    EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(0), kParts);
    EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(1), kModel + 64);
  }
}

// Steps 0 and 2 wait for the frame count to pass 30 and then start a motion; steps 1 and 3 wait
// for that motion to end. The count display is refreshed between lowering and raising, and the end
// of step 3 returns the slot to the ready routine.
TEST(KindA, ReloadCycleStepsWithItsTimings) {
  GuestTable table;
  AddGameRow(table, game::kAReload);
  table.Register();
  struct Case {
    const char* name;
    u16 step, frames;
    // Result given by the motion-ended query, which only steps 1 and 3 make.
    i32 ended;
    std::vector<u32> calls;
    // The routine does not advance the frame count itself: 30 stays 30. Only the end of step 1
    // clears it, so that step 2 starts a new wait.
    u16 want_step, want_frames;
  } cases[] = {
      {"step 0 at 30 waits", 0, 30, 1, {}, 0, 30},
      {"step 0 at 31 lowers", 0, 31, 1, {game::kMotionStart1482E0}, 1, 31},
      {"step 1 playing", 1, 5, 0, {game::kEnded}, 1, 5},
      {"step 1 ended: display, cleared", 1, 5, 1, {game::kEnded, game::kACountDisplay}, 2, 0},
      {"step 2 at 31 raises", 2, 31, 1, {game::kMotionStart1482E0}, 3, 31},
      {"step 3 ended: ready", 3, 2, 1, {game::kEnded, game::kSetState14A720}, 3, 2},
      {"step 4: nothing", 4, 99, 1, {}, 4, 99},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMotionStart1482E0);
    s.Add(game::kEnded, StandIns::Returns(static_cast<u64>(k.ended)));
    s.Add(game::kACountDisplay);
    s.Add(game::kSetState14A720);
    LaySlot(84);
    Put8(kP + 14, 4);
    Put8(kP + 15, 0xFB);
    Put16(kS + 14, k.step);
    Put16(kS + 16, k.frames);
    Call(game::kAReload, {kMachine, kS});
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(Get16(kS + 14), k.want_step);
    EXPECT_EQ(Get16(kS + 16), k.want_frames);
    // Lowering uses the signed byte at kP + 15 (0xFB, -5) and raising the one at kP + 14. Steps 1
    // and 3 must ask about the same motion that the step before them started.
    const u64 lower = Arg32(0xFFFFFFFBu), raise = 4;
    if (!s.Calls(game::kMotionStart1482E0).empty()) {
      EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Arg(1), k.step == 0 ? lower : raise);
      EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Arg(2), 10u);
      EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Arg(3), 0u);
    }
    if (!s.Calls(game::kEnded).empty()) {
      EXPECT_EQ(s.Calls(game::kEnded)[0].Arg(1), k.step == 1 ? lower : raise);
    }
    if (!s.Calls(game::kSetState14A720).empty()) {
      EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), game::kAReady);
    }
  }
}

TEST(KindA, CountDisplayMasksAndMountPosition) {
  GuestTable table;
  AddGameRow(table, game::kACountDisplay);
  AddGameRow(table, game::kAMountPosition);
  table.Register();
  constexpr u32 kFirst = 0x01D00000, kSecond = 0x01D01000, kP1 = 0x01D10000, kP2 = 0x01D20000;
  // Four tables of five bytes, 8 bytes apart. Each has its own high digit, so a value taken from
  // the wrong table or the wrong index cannot match.
  for (u32 i = 0; i < 5; ++i) {
    Put8(0x3C8F00 + i, static_cast<u8>(0x10 + i));
    Put8(0x3C8F08 + i, static_cast<u8>(0x20 + i));
    Put8(0x3C8F10 + i, static_cast<u8>(0x30 + i));
    Put8(0x3C8F18 + i, static_cast<u8>(0x40 + i));
  }
  struct Case {
    u32 id, second;
    u16 full, current;
    // Uses so far, full minus current, capped at the last table index: 8 - 5 gives 3, while 8 - 2
    // = 6 gives 4. Another id, or no second model, means no write at all.
    i32 index;  // -1: nothing written
  } cases[] = {{84, kSecond, 8, 8, 0},
               {84, kSecond, 8, 5, 3},
               {84, kSecond, 8, 2, 4},
               {5, kSecond, 8, 5, -1},
               {84, 0, 8, 5, -1}};
  for (const Case& k : cases) {
    LaySlot(k.id);
    Put32(kS + 4, kFirst);
    Put32(kS + 8, k.second);
    Put32(kFirst + 160, kP1);
    Put32(kSecond + 160, kP2);
    Put16(kP + 26, k.full);
    Put16(kP + 24, k.current);
    MemorySnapshot snap({{kP1, 1024}, {kP2, 1024}});
    Call(game::kACountDisplay, {kS});
    if (k.index < 0) {
      EXPECT_EQ(snap.Describe(), "");
    } else {
      const u32 n = static_cast<u32>(k.index);
      // Offsets 442 and 698 are byte 186 of the second and third 256-byte parts, the same byte
      // that the kicks test sets on its joints.
      EXPECT_EQ(Get8(kP1 + 442), 0x10 + n);
      EXPECT_EQ(Get8(kP1 + 698), 0x20 + n);
      EXPECT_EQ(Get8(kP2 + 442), 0x30 + n);
      EXPECT_EQ(Get8(kP2 + 698), 0x40 + n);
      EXPECT_EQ(snap.ChangesOutside({{kP1 + 442, 1}, {kP1 + 698, 1}, {kP2 + 442, 1}, {kP2 + 698, 1}}), "");
    }
  }
  // Eight uses from a full count of 8 fire from 0, 1, 2, 3, 0, 1, 2, 3.
  for (u16 used = 0; used < 8; ++used) {
    Put16(kP + 26, 8);
    Put16(kP + 24, static_cast<u16>(8 - used));
    // The mount position routine takes the parameter record, not the slot, and returns two words:
    // the mount index and the current count. After five uses they are 5 & 3 = 1 and 3.
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kP});
    const GuestResult r = CallGuest(ctx, game::kAMountPosition, Returns::kWordPair);
    EXPECT_EQ(r.v0, used & 3u);
    EXPECT_EQ(r.v1, 8u - used);
  }
}

// Id 88 keeps a count at machine + 3220: a paid use sets it to 900 and enters the wait routine,
// the wait returns to ready once it is below 1, and put-away cuts it to at most 30.
TEST(KindA, ActivationUseWaitAndPutAwayOfId88) {
  GuestTable table;
  AddGameRow(table, game::kAUse88);
  AddGameRow(table, game::kAWait88);
  AddGameRow(table, game::kAPutAway88);
  table.Register();
  for (i32 granted : {1, 0}) {
    StandIns s;
    s.Add(game::kPay, StandIns::Returns(static_cast<u64>(granted)));
    s.Add(game::kSetState14A720);
    LaySlot(88);
    // Starting from 5 lets the refused case show that the count is left as it was.
    Put16(kMachine + 3220, 5);
    EXPECT_EQ(Call(game::kAUse88, {kMachine, kS}, Returns::kWord).Word(), granted);
    EXPECT_EQ(Get16(kS + 18), granted ? 1 : 0);
    EXPECT_EQ(Get16(kMachine + 3220), granted ? 900 : 5);
    ASSERT_EQ(s.Calls(game::kSetState14A720).size(), granted ? 1u : 0u);
    if (granted) {
      EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), game::kAWait88);
    }
    EXPECT_EQ(s.Calls(game::kPay)[0].Arg(1), kP);
  }
  // The slot and record laid for id 88 above stay in use for the loops below. A count of -1 must
  // also end the wait, which shows that the halfword is read as signed.
  for (i16 count : {2, 1, 0, -1}) {
    StandIns s;
    s.Add(game::kSetState14A720);
    Put16(kMachine + 3220, static_cast<u16>(count));
    EXPECT_EQ(Call(game::kAWait88, {kMachine, kS}, Returns::kWord).Word(), count);
    ASSERT_EQ(s.Calls(game::kSetState14A720).size(), count < 1 ? 1u : 0u);
    if (count < 1) {
      EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), game::kAReady);
    }
  }
  // Values above 30 come down to 30, while 30 and 4 stay, so putting away never lengthens the
  // remaining count.
  for (auto [before, after] : {std::pair<u16, u16>{900, 30}, {31, 30}, {30, 30}, {4, 4}}) {
    StandIns s;
    s.Add(game::kMotionStart1482E0, StandIns::Returns(0x66));
    Put8(kP + 15, 9);
    Put16(kMachine + 3220, before);
    EXPECT_EQ(Call(game::kAPutAway88, {kMachine, kS}, Returns::kWord).Word(), 0x66);
    EXPECT_EQ(Get16(kMachine + 3220), after);
    ASSERT_EQ(s.Calls(game::kMotionStart1482E0).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Arg(1), 9u);
    EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Arg(2), 10u);
  }
}

}  // namespace
