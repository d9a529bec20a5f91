// Tests of the scanning sentry and the range-keeping unit (generated/guest/lifted_019/
// 00270df0.cpp): the inits (the game-mode-19 hand-over included), the state routines' order and
// hand-over, the sentry's released test, search period, engagement with its height window and
// loop charge, refire in attack mode and its behaviour step; the range-keeper's wake-up roll and
// its band rules, and its mount pass's two call sites.
#include <gtest/gtest.h>

#include <bit>
#include <string>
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

// Guest addresses of the sentry's routines, with the range-keeper's on the next line. Each state
// routine is handed to kSetState by its init and runs its unit's behaviour routine while the unit
// is active.
constexpr u32 kSentryInit = 0x00272978, kSentryState = 0x00272A28, kSentry = 0x00272A88;
constexpr u32 kKeeperInit = 0x00272D78, kKeeperState = 0x00272EB8, kKeeperMounts = 0x00272F28, kKeeper = 0x00272FF8;
constexpr u32 kAction = 0x00123450;

// Checks the init's writes first, then runs the state routine on the same record, once active and
// once inactive.
TEST(Sentry, InitAndStateRoutine) {
  GuestTable table;
  AddGameRow(table, kSentryInit);
  AddGameRow(table, kSentryState);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kSetState);
  // Two different results show where each goes: the first spawned mount to +28, the second to +32.
  // The second is also what v0 still holds when the init returns.
  stand_ins.Add(game::kSpawnMount, StandIns::Script({StandIns::Returns(0xB100), StandIns::Returns(0xB200)}));
  stand_ins.Add(kSentry);
  stand_ins.Add(game::kUpdateStart);
  FixtureHeap heap;
  const u32 body = heap.Record(256, {U16(140, 0x0100)});
  // The fields start with values the init must change, so a skipped write cannot pass by chance: 5
  // at +11 must become 0 and 0x37 at +91 must become 8.
  const u32 record = heap.Record(384, {U32(0, body), U8(11, 5), U8(91, 0x37), U64(112, 0x0028000000000003ull)});
  MemorySnapshot snap({{record, 384}, {body, 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record, body});
  const GuestResult r = CallGuest(ctx, kSentryInit, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0xB200u);
  EXPECT_EQ(r.v1, 0x00274688u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kSetState, game::kSpawnMount, game::kSpawnMount}));
  EXPECT_EQ(stand_ins.Calls(game::kSetState)[0].Ra(), 0x00272994u);
  EXPECT_EQ(stand_ins.Calls(game::kSetState)[0].Arg(1), kSentryState);
  EXPECT_EQ(stand_ins.Calls(game::kSpawnMount)[0].Ra(), 0x002729F0u);
  EXPECT_EQ(stand_ins.Calls(game::kSpawnMount)[0].Arg(3), body);
  EXPECT_EQ(stand_ins.Calls(game::kSpawnMount)[1].Ra(), 0x00272A04u);
  EXPECT_EQ(stand_ins.Calls(game::kSpawnMount)[1].Arg(2), 17u);
  EXPECT_EQ(Get8(record + 91), 8);
  // In the top bits 0x28 becomes 0x18: 0x20 is cleared, 0x10 is set and 0x08 is kept, as are the
  // low bits holding 3. Writing the whole word anew would lose those.
  EXPECT_EQ(Get64(record + 112), 0x0018000000000003ull);
  EXPECT_EQ(Get16(body + 140), 0x0101);
  EXPECT_EQ(Get8(record + 11), 0);
  EXPECT_EQ(Get32(record + 28), 0xB100u);
  EXPECT_EQ(Get32(record + 32), 0xB200u);
  EXPECT_EQ(Get32(record + 376), 0x00274688u);
  EXPECT_EQ(snap.ChangesOutside({{record + 11, 1}, {record + 28, 8}, {record + 91, 1}, {record + 112, 8},
                                 {record + 376, 4}, {body + 140, 2}}),
            "");
  // State routine, active and inactive.
  for (const u64 flags : {0x0008000000000000ull, 0ull}) {
    Put64(record + 112, flags);
    Put16(record + 124, 0x4321);
    const size_t before = stand_ins.Order().size();
    Context c2 = NewGuestContext();
    SetArgs(c2, {record, body});
    // The routine gives back the command word it found. It also moves that word to +126 and clears
    // +124, so the next frame starts empty and can compare with this one.
    EXPECT_EQ(CallGuest(c2, kSentryState, Returns::kWord).v0, 0x4321u);
    const std::vector<u32> calls(stand_ins.Order().begin() + static_cast<long>(before), stand_ins.Order().end());
    const std::vector<u32> want = flags ? std::vector<u32>{kSentry, game::kUpdateStart}
                                        : std::vector<u32>{game::kUpdateStart};
    EXPECT_EQ(calls, want);
    EXPECT_EQ(stand_ins.Calls(game::kUpdateStart).back().Ra(), 0x00272A68u);
    if (flags) {
      EXPECT_EQ(stand_ins.Calls(kSentry).back().Ra(), 0x00272A5Cu);
    }
    EXPECT_EQ(Get16(record + 124), 0);
    EXPECT_EQ(Get16(record + 126), 0x4321);
  }
}

// Guest addresses of the linked fixtures. The area is the object the released test looks into, and
// found is what the search may report.
struct Sentry {
  u32 record, body, block, found, area;
};
// Lays out a sentry with its body, block, possible find and watched area. Callers set the mode at
// +11, the counter at +108, the band at +9, the refire countdown and the action entry at +248.
Sentry PutSentry(FixtureHeap& heap, i8 mode, i16 counter, i8 band, u16 countdown, u32 entry, bool released) {
  Sentry s{};
  s.area = heap.Record(36000);
  // The sentry counts as released when the watched words are zero, so a single non-zero word is
  // enough to keep it held.
  if (!released) Put32(s.area + 35252, 1);
  Put32(game::kObjectTableWord, s.area);
  // Distinct values make the arguments traceable: 1.5 and 2.5 go to the search after its range of
  // 300, and 0.125 goes twice to the window and chance test.
  PutF32(0x00440474, 1.5f);
  PutF32(0x00440478, 2.5f);
  PutF32(0x0044047C, 0.125f);
  // The byte at +178 is the refire period. After a shot the countdown is expected to restart at
  // 33.
  s.block = heap.Record(320, {U8(178, 33)});
  s.body = heap.Record(256, {F32(20, 100), U32(220, s.block)});
  s.found = heap.Record(64, {F32(20, 120)});
  // Two action entries 32 bytes apart, both with kAction at +28: 0x0042AD10 is the one chosen
  // without an engagement, 0x0042AD30 the one chosen with it. Since both lead to the same routine,
  // the entry address at +248 is what tells them apart.
  const u32 action_entry = 0x0042AD10;
  Put32(action_entry + 28, kAction);
  Put32(0x0042AD30 + 28, kAction);
  // The values at +304 and +368 differ so that a copy between them is visible: a release is
  // expected to bring 0x6660 over to +304.
  s.record = heap.Record(384, {U32(0, s.body), U8(9, static_cast<u8>(band)), U8(11, static_cast<u8>(mode)),
                               U16(108, static_cast<u16>(counter)), U16(116, countdown), U16(124, 0x0001),
                               U32(248, entry), U32(304, 0x5550), U32(368, 0x6660)});
  Put32(s.record + 112, 0);
  // The countdown at +116 is the low half of the upper word of the 64-bit flags at +112, so both
  // are written in one go. Shifting 2 by 20 sets bit 21 of this word, which is bit 53 of the full
  // flags.
  Put32(s.record + 116, (2u << 20) | countdown);
  return s;
}

// In mode 0 the sentry searches when the counter is a multiple of 60, negative ones included; 61
// goes straight to the action. A find is engaged if the line of fire is clear and its height is
// within 20 of the body's, else the idle entry is taken. Mode 2 does no search at all.
TEST(Sentry, SearchEngagementAndTheBehaviourStep) {
  GuestTable table;
  AddGameRow(table, kSentry);
  table.Register();
  // The call list carries most of the meaning: the context is filled when no engagement was made,
  // while an engagement runs the window test between two line-of-fire checks. The charged flag
  // marks a find that was turned down, not an empty search.
  struct Case {
    const char* name;
    i8 mode;
    i16 counter;
    bool found;
    u32 line;
    float found_y;  // the body's y is 100
    u8 band_after;
    u32 entry_after;
    std::vector<u32> calls;
    bool charged;
  } cases[] = {
      // clang-format off
      {"tick 0, nothing found", 0, 0, false, 0, 0, 0, 0x0042AD10, {game::kSearch, game::kFillContext, kAction}, false},
      {"tick 60, found, 20 below", 0, 60, true, 0, 120, 1, 0x0042AD30,
       {game::kSearch, game::kLineOfFire, game::kWindowAndChance, game::kLineOfFire, kAction}, false},
      {"tick -60, found, 20 above", 0, -60, true, 0, 80, 1, 0x0042AD30,
       {game::kSearch, game::kLineOfFire, game::kWindowAndChance, game::kLineOfFire, kAction}, false},
      {"found, just over 20", 0, 120, true, 0, 120.00001f, 0, 0x0042AD10,
       {game::kSearch, game::kLineOfFire, game::kFillContext, kAction}, true},
      {"found, line blocked", 0, 0, true, 1, 120, 0, 0x0042AD10,
       {game::kSearch, game::kLineOfFire, game::kFillContext, kAction}, true},
      {"tick 61: no search", 0, 61, true, 0, 120, 7, 0x0042AD30, {kAction}, false},
      {"released mode", 2, 0, true, 0, 120, 0, 0x0042AD30, {game::kFillContext, kAction}, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    FixtureHeap heap;
    // Band 7 is a value the sentry is not expected to choose, so the tick 61 case can show that
    // the band was left alone. The watched word is non-zero, which keeps the release out of these
    // cases.
    const Sentry s = PutSentry(heap, k.mode, k.counter, 7, 0, 0x0042AD30, false);
    // With the body at 100, both 120 and 80 are allowed, so the window includes its ends. The case
    // at 120.00001 is the next float above 120 and must already be refused.
    PutF32(s.found + 20, k.found_y);
    stand_ins.Add(game::kSearch, StandIns::Returns(k.found ? s.found : 0));
    // A non-zero result means the line is blocked. The same result serves both checks of a case,
    // so the second one, made after the window test, is clear wherever the first was.
    stand_ins.Add(game::kLineOfFire, StandIns::Returns(k.line));
    stand_ins.Add(game::kFillContext);
    stand_ins.Add(game::kWindowAndChance, StandIns::Returns(1));
    stand_ins.Add(kAction, StandIns::Returns(0x99));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {s.record, s.body});
    LoopHeads hook(ctx);
    const GuestResult r = CallGuest(ctx, kSentry, Returns::kWord);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    // The action's result is passed through as the sentry's own.
    EXPECT_EQ(r.v0, 0x99u);
    EXPECT_EQ(Get8(s.record + 9), k.band_after);
    EXPECT_EQ(Get32(s.record + 248), k.entry_after);
    const std::vector<u32> heads = k.charged ? std::vector<u32>{0x00272BF4} : std::vector<u32>{};
    EXPECT_EQ(hook.Heads(), heads);
    // The situation is a local in the sentry's stack frame, 160 bytes below the entry stack
    // pointer. Its bytes can still be read at that address after the call.
    const u32 situation = kTestSp - 160;
    const RecordedCall& action = stand_ins.Calls(kAction)[0];
    EXPECT_EQ(action.Ra(), 0x00272D54u);
    EXPECT_EQ(action.Arg(0), s.record);
    EXPECT_EQ(action.Arg(1), situation);
    if (!stand_ins.Calls(game::kSearch).empty()) {
      const RecordedCall& search = stand_ins.Calls(game::kSearch)[0];
      // The search gets the body's position at +16, the vector at +32 and a place in the record at
      // +64, followed by two zeros.
      EXPECT_EQ(search.Ra(), 0x00272B70u);
      EXPECT_EQ(search.Arg(0), s.body + 16);
      EXPECT_EQ(search.Arg(1), s.body + 32);
      EXPECT_EQ(search.Arg(2), 2u);
      EXPECT_EQ(search.Arg(3), s.record + 64);
      EXPECT_EQ(search.Arg(4), 0u);
      EXPECT_EQ(search.Arg(5), 0u);
      EXPECT_EQ(search.fpr[0], Bits(300));
      EXPECT_EQ(search.fpr[1], Bits(1.5f));
      EXPECT_EQ(search.fpr[2], Bits(2.5f));
    }
    if (!stand_ins.Calls(game::kFillContext).empty()) {
      EXPECT_EQ(stand_ins.Calls(game::kFillContext)[0].Ra(), 0x00272CC0u);
      EXPECT_EQ(stand_ins.Calls(game::kFillContext)[0].Arg(2), Get32(s.record + 304));
      // Without an engagement the two target fields must agree afterwards, and the context must
      // have been filled for that same target.
      EXPECT_EQ(Get32(s.record + 368), Get32(s.record + 304));
      // The stood-in context routine writes nothing, so this 1.0 has to come from the sentry
      // itself.
      EXPECT_EQ(GetF32(situation + 68), 1.0f);
    }
    if (!stand_ins.Calls(game::kWindowAndChance).empty()) {
      const RecordedCall& w = stand_ins.Calls(game::kWindowAndChance)[0];
      EXPECT_EQ(w.Ra(), 0x00272D0Cu);
      EXPECT_EQ(w.Arg(2), situation);
      EXPECT_EQ(w.Arg(3), 0u);
      EXPECT_EQ(w.fpr[0], Bits(0.125f));
      EXPECT_EQ(w.fpr[1], Bits(0.125f));
      EXPECT_EQ(stand_ins.Calls(game::kLineOfFire)[1].Ra(), 0x00272D20u);
      // The word held 0x0001 before the call. Exactly 0x8000 afterwards means the old bit was
      // dropped, not joined with the fire bit.
      EXPECT_EQ(Get16(s.record + 124), 0x8000);  // the word rebuilt, the fire bit set
    }
  }
}

// Covers the attack mode 1 and the behaviour step's handling of odd entries. A countdown of 1
// drops to 0 without a shot; a countdown of 0 fires and restarts at 33. On a release the mode
// becomes 2, the target is taken from +368 and the countdown stays at 9.
TEST(Sentry, AttackRefireReleaseAndEntryRepair) {
  GuestTable table;
  AddGameRow(table, kSentry);
  table.Register();
  // Mode 3 is used for the entry cases because it takes neither the search nor the attack path
  // there. An empty entry is replaced by 0x0042AD10, which is also the result, and its action does
  // not run in that call.
  struct Case {
    const char* name;
    i8 mode;
    i16 counter;
    u16 countdown;
    bool released;
    u32 entry;
    u16 countdown_after;
    i8 mode_after;
    bool fires;
    u32 entry_after;
    u64 v0;
    u32 target_after;
  } cases[] = {
      {"attack, countdown 1", 1, 5, 1, false, 0x0042AD30, 0, 1, false, 0x0042AD30, 0x99, 0x5550},
      {"attack, countdown 0 fires", 1, 5, 0, false, 0x0042AD30, 33, 1, true, 0x0042AD30, 0x99, 0x5550},
      {"attack tick engages the target", 1, 0, 0xFFFF, false, 0x0042AD10, 33, 1, true, 0x0042AD30, 0x99, 0x5550},
      {"all watched words 0: released", 1, 7, 9, true, 0x0042AD30, 9, 2, false, 0x0042AD30, 0x99, 0x6660},
      {"empty entry repaired", 3, 7, 9, false, 0, 9, 3, false, 0x0042AD10, 0x0042AD10, 0x5550},
      {"entry without action", 3, 7, 9, false, 0x0042AD50, 9, 3, false, 0x0042AD50, 0, 0x5550},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    for (u32 a : {game::kLineOfFire, game::kFillContext, game::kWindowAndChance}) stand_ins.Add(a);
    stand_ins.Add(game::kFire);
    stand_ins.Add(kAction, StandIns::Returns(0x99));
    FixtureHeap heap;
    const Sentry s = PutSentry(heap, k.mode, k.counter, 3, k.countdown, k.entry, k.released);
    // This entry exists but has no action: the step must give 0 and leave the entry in place,
    // unlike the empty entry, which is filled in.
    Put32(0x0042AD50 + 28, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {s.record, s.body});
    const GuestResult r = CallGuest(ctx, kSentry, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(Get16(s.record + 116), k.countdown_after);
    EXPECT_EQ(static_cast<i8>(Get8(s.record + 11)), k.mode_after);
    EXPECT_EQ(Get32(s.record + 248), k.entry_after);
    EXPECT_EQ(Get32(s.record + 304), k.target_after);
    // The count is asserted first so that the argument checks below have a recorded shot to read.
    ASSERT_EQ(stand_ins.Calls(game::kFire).size(), k.fires ? 1u : 0u);
    if (k.fires) {
      const RecordedCall& f = stand_ins.Calls(game::kFire)[0];
      EXPECT_EQ(f.Ra(), 0x00272C74u);
      EXPECT_EQ(f.Arg(0), s.record);
      EXPECT_EQ(f.Arg(1), s.body);
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), 0u);
      EXPECT_EQ(f.Arg(4), 0u);
    }
    EXPECT_EQ(stand_ins.Calls(kAction).size(), k.v0 == 0x99 ? 1u : 0u);
  }
}

// Mode 19 hands the unit over and stops there; mode 18 stands for the ordinary set-up with part
// masks and two mounts. The flag word and the body's bit at +140 are changed on both ways, before
// they can differ.
TEST(RangeKeeper, InitBothWays) {
  GuestTable table;
  AddGameRow(table, kKeeperInit);
  table.Register();
  for (const i32 mode : {19, 18}) {
    SCOPED_TRACE(mode);
    Put32(game::kMissionNumber, static_cast<u32>(mode));
    StandIns stand_ins;
    stand_ins.Add(game::kSetState, StandIns::Returns(0x44));
    stand_ins.Add(game::kHandOver);
    stand_ins.Add(game::kPartMask);
    stand_ins.Add(game::kSpawnMount, StandIns::Script({StandIns::Returns(0xC100), StandIns::Returns(0xC200)}));
    FixtureHeap heap;
    const u32 body = heap.Record(256);
    // In the top bits 0x68 becomes 0x18: 0x40 and 0x20 are cleared, 0x10 is set and 0x08 is kept.
    const u32 record = heap.Record(384, {U32(0, body), U64(112, 0x0068000000000000ull)});
    // Bytes 11 to 14 are filled with 0x77 before the snapshot. Zeros found later must therefore
    // have been written by the init, and on the hand-over path the bytes must stay as they are.
    Poison(record + 11, 4, 0x77);
    MemorySnapshot snap({{record, 384}, {body, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    const GuestResult r = CallGuest(ctx, kKeeperInit, Returns::kNothing);
    EXPECT_EQ(Get64(record + 112), 0x0018000000000000ull);
    EXPECT_EQ(Get16(body + 140), 1);
    if (mode == 19) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kHandOver, game::kSetState}));
      EXPECT_EQ(stand_ins.Calls(game::kHandOver)[0].Ra(), 0x00272E08u);
      EXPECT_EQ(stand_ins.Calls(game::kHandOver)[0].Arg(0), record);
      // The hand-over path jumps into the state setter with another state routine, so the setter
      // returns to the test directly and its 0x44 becomes the init's result.
      EXPECT_EQ(stand_ins.Calls(game::kSetState)[0].Ra(), kReturnSentinel);
      EXPECT_EQ(stand_ins.Calls(game::kSetState)[0].Arg(1), 0x0017C160u);
      EXPECT_EQ(r.v0, 0x44u);
      EXPECT_EQ(snap.ChangesOutside({{record + 112, 8}, {body + 140, 2}}), "");
      continue;
    }
    ASSERT_TRUE(
        CallsAre(stand_ins, {game::kSetState, game::kPartMask, game::kPartMask, game::kSpawnMount, game::kSpawnMount}));
    const u32 ras[] = {0x00272E38, 0x00272E60, 0x00272E70, 0x00272E80, 0x00272E94};
    const u32 order[] = {game::kSetState, game::kPartMask, game::kPartMask, game::kSpawnMount, game::kSpawnMount};
    // Two routines are called twice, so each needs its own running index into its calls; the state
    // setter has one call and uses index 0. With that, the return addresses are checked in program
    // order.
    size_t seen[2] = {0, 0};
    for (int i = 0; i < 5; ++i) {
      const auto& calls = stand_ins.Calls(order[i]);
      const size_t n = order[i] == game::kPartMask ? seen[0]++ : order[i] == game::kSpawnMount ? seen[1]++ : 0;
      EXPECT_EQ(calls[n].Ra(), ras[i]) << i;
    }
    EXPECT_EQ(stand_ins.Calls(game::kSetState)[0].Arg(1), kKeeperState);
    EXPECT_EQ(stand_ins.Calls(game::kPartMask)[1].Arg(1), 6u);
    EXPECT_EQ(stand_ins.Calls(game::kPartMask)[1].Arg(2), 5u);
    EXPECT_EQ(r.v0, 0xC200u);
    EXPECT_EQ(r.v1, 0x00274688u);
    for (u32 b = 11; b <= 14; ++b) EXPECT_EQ(Get8(record + b), 0);
    EXPECT_EQ(Get32(record + 28), 0xC100u);
    EXPECT_EQ(Get32(record + 32), 0xC200u);
    EXPECT_EQ(Get32(record + 376), 0x00274688u);
  }
}

// The mount pass is not stood in, so the state routine runs the real one down to the mount walk.
TEST(RangeKeeper, StateRoutineAndMountPass) {
  GuestTable table;
  AddGameRow(table, kKeeperState);
  AddGameRow(table, kKeeperMounts);
  table.Register();
  // Numbered words show which places of the table are read: the two mounts must get the words at
  // index 0 and 4.
  for (u32 i = 0; i < 8; ++i) Put32(0x0043A260 + 4 * i, 0x9000 + i);
  // Two conditions change together. Band 1 comes with the active flag, so the behaviour routine
  // runs; band 2 comes without it, yet the update start and the mount walk still follow.
  for (const i8 band : {i8{1}, i8{2}}) {
    SCOPED_TRACE(static_cast<int>(band));
    StandIns stand_ins;
    stand_ins.Add(kKeeper);
    stand_ins.Add(game::kUpdateStart);
    stand_ins.Add(game::kMountWalk);
    // The walk receives its entries by address, so 32 bytes are copied at the call: two entries of
    // four words, matching the count of 2 in its fourth argument.
    stand_ins.Capture(game::kMountWalk, {StandIns::AtRegister(lifted::kA2, 32)});
    FixtureHeap heap;
    const u32 body = heap.Record(256);
    const u32 record = heap.Record(384, {U32(0, body), U8(9, static_cast<u8>(band)),
                                         U64(112, band == 1 ? 0x0008000000000000ull : 0), U16(124, 0x0050)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    EXPECT_EQ(CallGuest(ctx, kKeeperState, Returns::kWord).v0, 0x50u);
    if (band == 1) {
      ASSERT_TRUE(CallsAre(stand_ins, {kKeeper, game::kUpdateStart, game::kMountWalk}));
      EXPECT_EQ(stand_ins.Calls(kKeeper)[0].Ra(), 0x00272EECu);
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kUpdateStart, game::kMountWalk}));
    }
    EXPECT_EQ(stand_ins.Calls(game::kUpdateStart)[0].Ra(), 0x00272EF8u);
    const RecordedCall& w = stand_ins.Calls(game::kMountWalk)[0];
    // The pass has two call sites for the walk. Band 1 uses the first with a last argument of 1,
    // the other band the second with 0.
    EXPECT_EQ(w.Ra(), band == 1 ? 0x00272FCCu : 0x00272FE8u);
    EXPECT_EQ(w.Arg(3), 2u);
    EXPECT_EQ(w.Arg(4), band == 1 ? 1u : 0u);
    const std::vector<u8>& e = w.windows[0];
    auto word = [&](int i) { return u32(e[4 * i] | e[4 * i + 1] << 8 | e[4 * i + 2] << 16 | e[4 * i + 3] << 24); };
    // An entry holds a table word and the addresses of three record fields. The byte fields at +11
    // to +14 are the ones the init clears, two for each mount, so both mounts keep separate state.
    const u32 expect[] = {0x9000, record + 11, record + 12, record + 20, 0x9004, record + 13, record + 14, record + 24};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(word(i), expect[i]) << i;
    EXPECT_EQ(Get16(record + 124), 0);
    EXPECT_EQ(Get16(record + 126), 0x0050);
  }
}

// A sleeping unit makes one random roll and does nothing else in that frame, even when the roll
// wakes it. An awake one evaluates its aim, then the band decides the weapon at +9, the command
// bits and the order of fire and sideways steps.
TEST(RangeKeeper, WakeUpRollAndBands) {
  GuestTable table;
  AddGameRow(table, kKeeper);
  table.Register();
  PutF32(0x00440480, 0.75f);
  // Rolls 0 and 120 wake the unit while 59 and 61 do not, so the roll is tested for a multiple and
  // not against a threshold. Bands 3 and -1 behave alike: weapon 0, direction 0x10 and no fire
  // roll.
  struct Case {
    const char* name;
    u16 awake;
    u32 random;
    i8 band;
    bool found;
    u16 awake_after;
    i8 weapon;
    u16 command;
    std::vector<u32> calls;
  } cases[] = {
      // clang-format off
      {"asleep, roll 0", 0, 0, 0, false, 1, 0, 0, {game::kRandom}},
      {"asleep, roll 120", 0, 120, 0, false, 1, 0, 0, {game::kRandom}},
      {"asleep, roll 59", 0, 59, 0, false, 0, 0, 0, {game::kRandom}},
      {"asleep, roll 61", 0, 61, 0, false, 0, 0, 0, {game::kRandom}},
      {"band 0 with target", 1, 0, 0, true, 1, 1, 0x40, {game::kAimEvaluation, game::kFireRoll}},
      {"band 0 without", 1, 0, 0, false, 1, 1, 0, {game::kAimEvaluation, game::kFireRoll}},
      {"band 1 with target", 1, 0, 1, true, 1, 1, 0x40,
       {game::kAimEvaluation, game::kFireRoll, game::kSideways, game::kBackSteer}},
      {"band 1 without", 1, 0, 1, false, 1, 1, 0, {game::kAimEvaluation, game::kFireRoll, game::kSideways}},
      {"band 2", 1, 0, 2, true, 1, 2, 0, {game::kAimEvaluation, game::kSideways, game::kFireRoll}},
      {"band 3", 1, 0, 3, true, 1, 0, 0x10, {game::kAimEvaluation, game::kSideways}},
      {"band -1", 1, 0, -1, false, 1, 0, 0x10, {game::kAimEvaluation, game::kSideways}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    FixtureHeap heap;
    const u32 body = heap.Record(256);
    const u32 found = heap.Record(64);
    // Weapon 7 and target 0x5550 are start values that show whether the fields were written: a
    // sleeping unit must still have 7 afterwards.
    const u32 record = heap.Record(384, {U32(0, body), U8(9, 7), U16(110, k.awake), U32(304, 0x5550)});
    stand_ins.Add(game::kRandom, StandIns::Returns(k.random));
    const i8 band = k.band;
    const u32 aim = k.found ? found : 0;
    stand_ins.Add(game::kAimEvaluation, [band, aim](Context& c) {
      const u32 r = static_cast<u32>(c.gpr[lifted::kA0]);
      Put32(r + 368, aim);
      Put8(r + 372, static_cast<u8>(band));
    });
    for (u32 a : {game::kFireRoll, game::kSideways, game::kBackSteer}) stand_ins.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    CallGuest(ctx, kKeeper);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    EXPECT_EQ(Get16(record + 110), k.awake_after);
    EXPECT_EQ(Get16(record + 124), k.command);
    if (k.awake == 0) {
      EXPECT_EQ(stand_ins.Calls(game::kRandom)[0].Ra(), 0x00273020u);
      EXPECT_EQ(Get8(record + 9), 7);
      continue;
    }
    EXPECT_EQ(static_cast<i8>(Get8(record + 9)), k.weapon);
    // A found target replaces the one at +304, but an evaluation without a target leaves the old
    // one there.
    EXPECT_EQ(Get32(record + 304), k.found ? found : 0x5550u);
    const RecordedCall& eval = stand_ins.Calls(game::kAimEvaluation)[0];
    EXPECT_EQ(eval.Ra(), 0x00273064u);
    EXPECT_EQ(eval.Arg(2), 0x0042AD60u);
    EXPECT_EQ(eval.Arg(3), 3u);
    if (!stand_ins.Calls(game::kFireRoll).empty()) {
      const RecordedCall& ch = stand_ins.Calls(game::kFireRoll)[0];
      // The fire roll's third argument is 1 in band 2 and 0 in bands 0 and 1, one less than the
      // weapon number stored at +9.
      EXPECT_EQ(ch.Arg(2), k.band == 2 ? 1u : 0u);
      EXPECT_EQ(ch.Ra(), k.band == 0 ? 0x002730B8u : k.band == 1 ? 0x002730E4u : 0x00273130u);
    }
    if (!stand_ins.Calls(game::kSideways).empty()) {
      // Band 1 makes the sideways step after the fire roll and band 2 before it, from separate
      // call sites; bands 3 and -1 share the last one.
      EXPECT_EQ(stand_ins.Calls(game::kSideways)[0].Ra(), k.band == 1   ? 0x002730F0u
                                                          : k.band == 2 ? 0x00273120u
                                                                        : 0x00273144u);
    }
    // Steering back needs both band 1 and a target. Its float argument is the 0.75 placed at
    // 0x00440480 above.
    if (!stand_ins.Calls(game::kBackSteer).empty()) {
      EXPECT_EQ(stand_ins.Calls(game::kBackSteer)[0].Ra(), 0x00273108u);
      EXPECT_EQ(stand_ins.Calls(game::kBackSteer)[0].fpr[0], Bits(0.75f));
    }
  }
}

}  // namespace
