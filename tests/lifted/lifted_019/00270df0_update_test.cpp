// Tests of the shared unit update (generated/guest/lifted_019/00270df0.cpp), in the per-instruction
// form, with fixture jump tables filled from the case addresses: the frame step, the command
// case's direction codes, turning, refire, weapon steps, boosts, dashes and contact changes, the
// motion-end and fire-state cases, the action records, the movement cases, the closing step's
// turn rate, heading wraps (charged at their heads) and attached objects, entries inside and
// outside the routine, the charges under a budget of 0 and the budget sweep.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr u32 kFixed = 0x002743D8;
// Two made-up targets outside the routine: the first is planted in the action records, the second
// in a per-state table entry. Both also stand in kCallees, so reaching them is recorded like any
// other call.
constexpr u32 kActionRoutine = 0x00123450, kOutside = 0x00123460;
const u32 kCallees[] = {
    // clang-format off
    game::kCopyQuadword, game::kFireSelected,   game::kFire,       game::kStopLoop,  game::kSoundRecord,
    game::kOneShot,      game::kStartLoopSound, game::kSoundStart, game::kChannel0Finished, game::kMotionMove,
    game::kStepSound,    game::kDrive,          game::kScaleStep,  kFixed,           game::kStageMove,
    game::kTurnRate,     kActionRoutine,        kOutside,          0x00275170};
    // clang-format on

constexpr u32 kCommandCase = 0x002747A0, kEndToAir = 0x00274C74, kEndToGround = 0x00274C98;
constexpr u32 kFireToGround = 0x00274CB8, kFireToAir = 0x00274CD8;

// The tables: the states that take commands (0, 1, 3, 6) to the command case, jump start to the
// motion end to airborne, landing and dash end to the motion end to ground, the fire states to
// their cases; the action and movement cases by state as the game's kinds use them.
void PutTables() {
  // Nine entries cover states 0 to 8, indexed by the high nibble of the mode: 0x38 takes entry 3,
  // the command case, and 0x48 entry 4, the motion end to ground. State 9 has no entry, which the
  // closing-step test uses to skip all three tables.
  PutJumpTable(0x0043A2A0, {kCommandCase, kCommandCase, kEndToAir, kCommandCase, kEndToGround, kEndToGround,
                            kCommandCase, kFireToGround, kFireToAir});
  PutJumpTable(0x0043A2D0, {0x00274D50, 0x00274D98, 0x00274DD8, 0x00274DF0, 0x00274DE4, 0x00274DC0, 0x00274D64,
                            0x00274E38, 0x00274E44});
  PutJumpTable(0x0043A300, {0x00274E98, 0x00274EE0, 0x00274F18, 0x00274F18, 0x00274F00, 0x00274F00, 0x00274F00,
                            0x00274FB4, 0x00275004});
  // Every action record names the action routine; its words +0..+8 tell the records apart.
  for (u32 a = 0x0042AD70; a < 0x0042B050; a += 16) {
    // The first word is the record's own address, so when the action routine receives it as
    // argument 1 the test can tell which record was picked.
    Put32(a, a);
    Put32(a + 4, 0x44);
    Put32(a + 8, 0x88);
    Put32(a + 12, kActionRoutine);
  }
  // The two steps for the float at +312 of the record: 0.5 up and 0.25 down. Their sizes differ,
  // so a result shows which one was applied.
  PutF32(0x00440548, 0.5f);
  PutF32(0x0044054C, 0.25f);
  // Plain values that floats hold exactly, so results can be compared for equality. The last four
  // are the heading wrap: an upper bound of 100 with a period of 200, then a lower bound of -100
  // with the same period.
  const float floats[] = {0.125f, 0.5f, 1.5f, 2.5f, 100, 200, -100, 200};  // 0x440550..0x44056C
  for (u32 i = 0; i < 8; ++i) PutF32(0x00440550 + 4 * i, floats[i]);
  // Nine angles, one for each direction and one for code 8. Direction 4 gets 14, the value the
  // walking case later expects in the part.
  for (u32 i = 0; i < 9; ++i) PutF32(game::kDirectionAngles + 4 * i, 10.0f + i);
}

struct Unit {
  u32 record, body, block, parts, first, second;
};
// Builds the body, block, parts and two attached objects before the record that points to them.
// The record holds the body at +0 and the objects at +28 and +32; the body holds the parts at +160
// and the block at +220. The word at +376 is the one with which the closing step writes to the
// attached objects.
Unit PutUnit(FixtureHeap& heap, u8 mode, u16 command, u16 previous, u8 contact) {
  Unit u{};
  u.block = heap.Record(320, {F32(44, 3), F32(68, 4), F32(80, 1.25f), F32(84, 2.25f), F32(88, 3.25f), F32(92, 4.25f),
                              F32(96, 2), F32(100, 1), U16(120, 0x0321), U8(122, 0x22), U8(123, 0x33), F32(124, 9)});
  u.parts = heap.Record(512);
  u.body = heap.Record(256, {F32(20, 50), F32(36, 1), U32(160, u.parts), U32(220, u.block)});
  u.first = heap.Record(256);
  u.second = heap.Record(256);
  u.record = heap.Record(384, {U32(0, u.body), U32(28, u.first), U32(32, u.second), U8(91, mode), U8(119, contact),
                               U16(124, command), U16(126, previous), F32(160, 1), F32(172, 1), F32(176, 0.5f),
                               U32(376, 0x00274688)});
  return u;
}

// The calls are in the order they were made. The heads are filled only by a starved run, so a test
// that looks at them must leave starve at true.
struct UpdateTrace {
  RecordList<u32> calls;
  RecordList<u32> heads;
};
UpdateTrace RunUpdate(StandIns& stand_ins, const Unit& u, bool starve = true) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {u.record, u.body});
  UpdateTrace r;
  if (starve) {
    // The hook has to exist before the call, since it collects the charged addresses while the
    // guest code runs, and its list is copied out before it goes out of scope.
    LoopHeads hook(ctx);
    const GuestResult g = CallGuest(ctx, game::kUpdateStart, Returns::kWord);
    EXPECT_EQ(g.v0, 0x00274688u);
    r.heads = hook.Heads();
  } else {
    CallGuest(ctx, game::kUpdateStart, Returns::kWord);
  }
  r.calls = stand_ins.Order();
  return r;
}
bool Has(const RecordList<u32>& v, u32 x) { return std::find(v.begin(), v.end(), x) != v.end(); }

void AddStandIns(StandIns& s, u32 motion_ended = 0) {
  for (u32 a : kCallees) s.Add(a);
  s.Add(game::kChannel0Finished, StandIns::Returns(motion_ended));
}

TEST(SharedUpdate, CommandCaseStates) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  PutTables();
  // Command bits 0x0010 and 0x0040 give directions 0 and 4, 0x0400 leans to the 1 to 3 side and
  // 0x0800 to the 5 to 7 side. So 0x0410 gives 1 and 0x0840 gives 5, while 0x0850 gives 7 because
  // 0x0010 beats 0x0040. Bit 0x4000 is the boost: with a direction it starts state 1, without one
  // the jump start, state 2. The one-shot sound needs the bit to be new, hence the row with 0x4000
  // in previous as well.
  struct Case {
    const char* name;
    u8 mode;
    u16 command, previous;
    u8 contact;  // byte +119: bit 0 = contact bit 56, bit 1 = bit 57
    u8 after;
    std::vector<u32> must, must_not;
  } cases[] = {
      {"0x0410: code 1", 0x08, 0x0410, 0, 1, 0x01, {}, {}},
      {"0x0C10: side A wins", 0x08, 0x0C10, 0, 1, 0x01, {}, {}},
      {"0x0850: forward wins", 0x08, 0x0850, 0, 1, 0x07, {}, {}},
      {"0x0840", 0x08, 0x0840, 0, 1, 0x05, {}, {}},
      {"no direction", 0x03, 0x0000, 0, 1, 0x08, {}, {}},
      {"turn in place", 0x08, 0x0080, 0, 1, 0x68, {game::kTurnRate}, {}},
      {"turn in place ends with a direction", 0x68, 0x0010, 0, 1, 0x00, {}, {game::kTurnRate}},
      {"turn in place ends without turning", 0x68, 0x0000, 0, 1, 0x08, {}, {}},
      {"boost dash with both sounds", 0x08, 0x4010, 0, 1, 0x10, {game::kOneShot, game::kStartLoopSound}, {}},
      {"boost dash held: looping sound only", 0x08, 0x4010, 0x4000, 1, 0x10, {game::kStartLoopSound}, {game::kOneShot}},
      {"jump start", 0x08, 0x4000, 0, 1, 0x28, {}, {game::kOneShot, game::kStartLoopSound}},
      {"boost while turning", 0x08, 0x4080, 0, 1, 0x68, {}, {game::kStartLoopSound}},
      {"no contact: airborne", 0x08, 0x0010, 0, 0, 0x30, {}, {}},
      {"airborne, bit 57 alone: landing", 0x38, 0x0000, 0, 2, 0x48, {game::kStopLoop, game::kSoundStart}, {}},
      {"airborne, bit 56 alone: ground", 0x38, 0x0000, 0, 1, 0x08, {game::kStopLoop}, {game::kSoundStart}},
      {"airborne, both bits", 0x38, 0x4000, 0, 3, 0x38, {game::kStopLoop}, {game::kSoundStart}},
      {"weapon entry 4 from airborne", 0x35, 0x2000, 0, 3, 0x88, {game::kFire, game::kSoundRecord}, {}},
      {"weapon entry 4 on the ground", 0x08, 0x2010, 0, 1, 0x70, {game::kFire, game::kSoundRecord}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, k.mode, k.command, k.previous, k.contact);
    Put16(u.block + 240, 7);
    const UpdateTrace r = RunUpdate(stand_ins, u);
    EXPECT_EQ(Get8(u.record + 91), k.after);
    for (u32 a : k.must) EXPECT_TRUE(Has(r.calls, a)) << std::hex << a;
    for (u32 a : k.must_not) EXPECT_FALSE(Has(r.calls, a)) << std::hex << a;
    EXPECT_TRUE(Has(r.heads, kCommandCase));
    // The position copy comes before the mode is looked at, so it is the first call whatever the
    // state: from +16 of the body to +256 of the record.
    EXPECT_EQ(r.calls.front(), game::kCopyQuadword);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), u.record + 256);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), u.body + 16);
    // The recorded return address is 8 past the call, because a MIPS call also runs its delay
    // slot. This one was made at 0x002746F4, which ties the record to a single call site.
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Ra(), 0x002746FCu);
    if (Has(r.calls, game::kSoundStart)) {
      const RecordedCall& s = stand_ins.Calls(game::kSoundStart)[0];
      EXPECT_EQ(s.Ra(), 0x00274C2Cu);
      EXPECT_EQ(s.Arg(0), 0x0321u);
      // Two bytes of the block packed into one word: 0x33 from +123 in the upper half and 0x22
      // from +122 in the lower half.
      EXPECT_EQ(s.Arg(1), 0x00330022u);
      EXPECT_EQ(s.Arg(2), u.body + 16);
      EXPECT_EQ(s.fpr[0], Bits(9));
    }
    if (Has(r.calls, game::kFire)) {
      const RecordedCall& f = stand_ins.Calls(game::kFire)[0];
      EXPECT_EQ(f.Ra(), 0x0027497Cu);
      EXPECT_EQ(f.Arg(2), 4u);
      // Entering a fire state loads the countdown at +16 with 15. It is still 15 after this frame
      // because the fire-state cases, which count it down, run only from the next update on.
      EXPECT_EQ(Get32(u.record + 16), 15u);
      const RecordedCall& p = stand_ins.Calls(game::kSoundRecord)[0];
      EXPECT_EQ(p.Arg(0), 0x004412D8u);
      EXPECT_EQ(p.Arg(1), u.body + 16);
      EXPECT_EQ(p.Arg(2), 0u);
      EXPECT_EQ(p.fpr[0], Bits(1));
    }
    if (Has(r.calls, game::kTurnRate)) {
      const RecordedCall& t = stand_ins.Calls(game::kTurnRate)[0];
      // The turn command 0x0080 asks for a rate of -1; the call is made from the closing step,
      // after the state has been settled.
      EXPECT_EQ(t.fpr[0], Bits(-1));
      EXPECT_EQ(t.Arg(2), u.block);
      EXPECT_EQ(t.Ra(), 0x00275074u);
    }
  }
}

TEST(SharedUpdate, FrameStepRefireWeaponAndAirBoost) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  PutTables();
  // Refire is a signed halfword: above 0 it counts down and blocks the shot, while 0 and -5
  // (0xFFFB) both fire and stay as they are. The weapon byte is signed too: 126 + 1 = 127 is above
  // 5 and becomes 0, but 200 is -56, so the step gives -55, stored as 201, with no wrap.
  struct Case {
    const char* name;
    u8 mode, weapon;
    u16 command, previous, refire;
    u8 weapon_after;
    u16 refire_after;
    bool fires;
    float v312;
  } cases[] = {
      {"refire 3: counts down", 0x08, 1, 0x8000, 0, 3, 1, 2, false, 0},
      {"refire 0: fires", 0x08, 1, 0x8000, 0, 0, 1, 0, true, 0},
      {"refire -5: fires", 0x08, 1, 0x8000, 0, 0xFFFB, 1, 0xFFFB, true, 0},
      {"weapon 5 wraps", 0x08, 5, 0x1000, 0, 0, 0, 0, false, 0},
      {"weapon 2 steps", 0x08, 2, 0x1000, 0, 0, 3, 0, false, 0},
      {"weapon 126 becomes 0", 0x08, 126, 0x1000, 0, 0, 0, 0, false, 0},
      {"weapon 200 steps on", 0x08, 200, 0x1000, 0, 0, 201, 0, false, 0},
      {"weapon held", 0x08, 5, 0x1000, 0x1000, 0, 5, 0, false, 0},
      {"0x0100 raises", 0x08, 0, 0x0300, 0, 0, 0, 0, false, 2.5f},
      {"0x0200 lowers", 0x08, 0, 0x0200, 0, 0, 0, 0, false, 1.75f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    // Contact 1 keeps the unit on the ground, so the weapon, refire and +312 steps are seen
    // without a change to airborne.
    const Unit u = PutUnit(heap, k.mode, k.command, k.previous, 1);
    Put8(u.record + 9, k.weapon);
    Put16(u.record + 116, k.refire);
    PutF32(u.record + 312, 2);
    RunUpdate(stand_ins, u, false);
    EXPECT_EQ(Get8(u.record + 9), k.weapon_after);
    EXPECT_EQ(Get16(u.record + 116), k.refire_after);
    ASSERT_EQ(stand_ins.Calls(game::kFireSelected).size(), k.fires ? 1u : 0u);
    if (k.fires) {
      EXPECT_EQ(stand_ins.Calls(game::kFireSelected)[0].Ra(), 0x0027494Cu);
    }
    // Here 0 means that the row makes no check of +312. Starting from 2, command 0x0300 gives 2.5
    // and not 2.25, so raising wins when both bits are set.
    if (k.v312 != 0) {
      EXPECT_EQ(GetF32(u.record + 312), k.v312);
    }
  }
  // Air boost: 1.0 - (0.5 + 2.0) = -1.5, kept to -1.0; with no boost strength nothing at all.
  for (const float strength : {2.0f, 0.0f}) {
    SCOPED_TRACE(strength);
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, 0x38, 0x4000, 0, 0);
    // Overrides the strength of 2 from PutUnit. At 0 the speed at +160 keeps its starting 1.0, and
    // neither the sounds nor the flag follow.
    PutF32(u.block + 96, strength);
    const UpdateTrace r = RunUpdate(stand_ins, u, false);
    EXPECT_EQ(GetF32(u.record + 160), strength > 0 ? -1.0f : 1.0f);
    EXPECT_EQ(Has(r.calls, game::kStartLoopSound), strength > 0);
    EXPECT_EQ(Has(r.calls, game::kOneShot), strength > 0);
    // The boost flag reaches the attached objects.
    EXPECT_EQ(Get32(u.first + 200), strength > 0 ? 1u : 0u);
    // The same flag reaches the second object as all ones, where the first gets 1.
    EXPECT_EQ(Get32(u.second + 200), strength > 0 ? 0xFFFFFFFFu : 0u);
  }
}

TEST(SharedUpdate, BoostDash) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  PutTables();
  // The halfword at +122 counts a dash. A value of 0 in state 1 means the first frame, which loads
  // 13 and saves the old direction at +8: mode 0x13 saves 3 even though command 0x0010 turns the
  // unit to direction 0. At 1 the count reaches 0 and the state becomes 5 with its direction kept,
  // so 0x10 ends as 0x50.
  struct Case {
    const char* name;
    u8 mode;
    u16 command, dash;
    u8 contact;
    u8 after;
    u16 dash_after;
    i8 saved;  // R+8 after (-1: left)
    bool stops;
  } cases[] = {
      {"first frame: counter 13, direction saved", 0x13, 0x0010, 0, 1, 0x10, 13, 3, false},
      {"first frame, boost without direction", 0x13, 0x4000, 0, 1, 0x58, 0, 3, true},
      {"first frame, no contact", 0x13, 0x0010, 0, 0, 0x30, 13, 3, true},
      {"counting", 0x10, 0x0010, 5, 1, 0x10, 4, -1, false},
      {"runs out", 0x10, 0x0010, 1, 1, 0x50, 0, -1, true},
      {"cut short by the boost bit", 0x10, 0x4010, 5, 1, 0x30, 0, -1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, k.mode, k.command, 0, k.contact);
    Put16(u.record + 122, k.dash);
    // A marker no direction code can equal, so a later frame of the dash that wrongly saved a
    // direction would show.
    Put8(u.record + 8, 0x7F);
    const UpdateTrace r = RunUpdate(stand_ins, u, false);
    EXPECT_EQ(Get8(u.record + 91), k.after);
    EXPECT_EQ(Get16(u.record + 122), k.dash_after);
    EXPECT_EQ(static_cast<i8>(Get8(u.record + 8)), k.saved == -1 ? 0x7F : k.saved);
    EXPECT_EQ(Has(r.calls, game::kStopLoop), k.stops);
    // The first frame of a dash sets the boost flag.
    EXPECT_EQ(Get32(u.first + 200), k.dash == 0 ? 1u : 0u);
  }
}

TEST(SharedUpdate, MotionEndAndFireStateCases) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  PutTables();
  // The countdown at +16 moves only in the two fire states and stops at 0, so the jump start and
  // landing rows keep their 3. The ground fire state sets the boost flag even at 0; the air one
  // does not.
  struct Case {
    const char* name;
    u8 mode;
    u32 ended;
    i32 countdown;
    u8 after;
    i32 countdown_after;
    u32 boost;
    u32 head;
  } cases[] = {
      {"jump start, motion goes on", 0x28, 0, 3, 0x28, 3, 0, kEndToAir},
      {"jump start, motion ended", 0x28, 1, 3, 0x38, 3, 0, kEndToAir},
      {"landing ended", 0x48, 1, 3, 0x08, 3, 0, kEndToGround},
      {"ground fire ended", 0x78, 1, 3, 0x08, 2, 1, kFireToGround},
      {"ground fire at 0", 0x78, 0, 0, 0x78, 0, 1, kFireToGround},
      {"air fire ended", 0x88, 1, 1, 0x38, 0, 0, kFireToAir},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    AddStandIns(stand_ins, k.ended);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, k.mode, 0, 0, 1);
    Put32(u.record + 16, static_cast<u32>(k.countdown));
    const UpdateTrace r = RunUpdate(stand_ins, u);
    EXPECT_EQ(Get8(u.record + 91), k.after);
    EXPECT_EQ(static_cast<i32>(Get32(u.record + 16)), k.countdown_after);
    EXPECT_EQ(Get32(u.first + 200), k.boost);
    EXPECT_TRUE(Has(r.heads, k.head));
    // These states never read the command, so a charge at the command case would mean that the
    // table sent them to the wrong place.
    EXPECT_FALSE(Has(r.heads, kCommandCase));
    const RecordedCall& e = stand_ins.Calls(game::kChannel0Finished)[0];
    EXPECT_EQ(e.Arg(0), u.body);
    // Three of the cases begin with the call itself, so the return address is their head plus 8.
    // The ground fire case has one instruction before it: the call is at 0x00274CBC and returns to
    // 0x00274CC4.
    EXPECT_EQ(e.Ra(), (k.head == kFireToGround ? 0x00274CBC : k.head) + 8);
  }
}

TEST(SharedUpdate, ActionRecords) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  PutTables();
  // Records are 16 bytes apart and picked by state and direction: direction 1 on the ground is
  // 0x0042AD70 + 16 = 0x0042AD80. For a dash, direction 2 gives 0x0042AE40 and direction 4 gives
  // 0x0042AE60, two records further on. A vertical speed above 0 means falling, since height
  // shrinks upwards here; 0 counts as rising.
  struct Case {
    const char* name;
    u8 mode;
    u16 command;
    float vertical;
    u16 dash;
    u8 saved;
    u32 record;  // 0: no action routine
  } cases[] = {
      {"no change: no motion", 0x00, 0x0010, 1, 0, 0, 0},
      {"direction 1 on the ground", 0x00, 0x0410, 1, 0, 0, 0x0042AD80},
      {"airborne unchanged, falling", 0x38, 0x0000, 0.5f, 0, 0, 0x0042B020},
      {"airborne unchanged, rising", 0x38, 0x0000, 0, 0, 0, 0x0042B010},
      {"airborne with direction 2", 0x38, 0x0400, 0, 0, 0, 0x0042AF60},
      {"dash counting uses the saved direction", 0x10, 0x0410, 1, 5, 2, 0x0042AE40},
      {"dash first frame with the boost uses the direction", 0x10, 0x4040, 1, 0, 2, 0x0042AE60},
      {"turn in place, -1", 0x08, 0x0080, 1, 0, 0, 0x0042B040},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    // An airborne unit gets both contact bits, since one alone would bring it to the ground or
    // into landing before the action step.
    const Unit u = PutUnit(heap, k.mode, k.command, 0, k.mode == 0x38 ? 3 : 1);
    PutF32(u.record + 160, k.vertical);
    Put16(u.record + 122, k.dash);
    Put8(u.record + 8, k.saved);
    RunUpdate(stand_ins, u, false);
    const auto& calls = stand_ins.Calls(kActionRoutine);
    if (k.record == 0) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Ra(), 0x00274E68u);
    EXPECT_EQ(calls[0].Arg(0), u.body);
    EXPECT_EQ(calls[0].Arg(1), k.record);
    EXPECT_EQ(calls[0].Arg(2), 0x44u);
    EXPECT_EQ(calls[0].Arg(3), 0x88u);
  }
  // A record whose routine word is 0 calls nothing.
  Put32(0x0042AD80 + 12, 0);
  StandIns stand_ins;
  AddStandIns(stand_ins);
  FixtureHeap heap;
  // The same mode and command as the second row, which did call the routine through this record,
  // so only the cleared word can account for the silence.
  const Unit u = PutUnit(heap, 0x00, 0x0410, 0, 1);
  RunUpdate(stand_ins, u, false);
  EXPECT_TRUE(stand_ins.Calls(kActionRoutine).empty());
}

TEST(SharedUpdate, MovementCases) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  PutTables();
  // The countdown splits the fire states: above 0 the unit is driven through kFixed, and at 0 the
  // ground state only scales its speed down. The ground row starts at 5 and is at 4 by the time
  // the movement step looks.
  struct Case {
    const char* name;
    u8 mode;
    u16 command;
    i32 countdown;
    std::vector<u32> movers;  // the movement calls in order
  } cases[] = {
      {"walking", 0x08, 0x0040, 0, {game::kMotionMove, game::kStepSound}},
      {"first-mode driving", 0x10, 0x0010, 0, {game::kDrive, game::kStageMove}},
      {"slow-down", 0x48, 0x0000, 0, {game::kScaleStep, game::kStageMove}},
      {"airborne steering", 0x38, 0x0000, 0, {game::kDrive, game::kStageMove}},
      {"jump start launch", 0x28, 0x0000, 0, {}},
      {"ground fire driving", 0x78, 0x0000, 5, {kFixed, game::kStageMove}},
      {"ground fire stopping", 0x78, 0x0000, 0, {game::kScaleStep, game::kStageMove}},
      {"air fire, own scale", 0x88, 0x0000, 5, {kFixed, game::kStageMove}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, k.mode, k.command, 0, k.mode == 0x38 ? 3 : 1);
    Put32(u.record + 16, static_cast<u32>(k.countdown));
    const UpdateTrace r = RunUpdate(stand_ins, u, false);
    // Keeps only the movement calls, so that sounds and other calls in the same frame do not
    // disturb the comparison of their order.
    std::vector<u32> movers;
    for (u32 a : r.calls) {
      if (a == game::kMotionMove || a == game::kStepSound || a == game::kDrive || a == game::kScaleStep ||
          a == kFixed || a == game::kStageMove)
        movers.push_back(a);
    }
    EXPECT_EQ(movers, k.movers);
    if (Has(r.calls, game::kMotionMove)) {
      // Direction 4: the walking value 14 into the first part's +148.
      EXPECT_EQ(GetF32(u.parts + 148), 14.0f);
      const RecordedCall& m = stand_ins.Calls(game::kMotionMove)[0];
      EXPECT_EQ(m.Ra(), 0x00274EC8u);
      EXPECT_EQ(m.Arg(1), u.parts);
      EXPECT_EQ(m.fpr[0], Bits(0.125f));
      EXPECT_EQ(m.fpr[1], Bits(1));
      EXPECT_EQ(stand_ins.Calls(game::kStepSound)[0].Arg(0), u.body);
      EXPECT_EQ(stand_ins.Calls(game::kStepSound)[0].Arg(1), u.block + 112);
    }
    if (Has(r.calls, game::kStageMove)) {
      const RecordedCall& w = stand_ins.Calls(game::kStageMove)[0];
      EXPECT_EQ(w.Arg(2), u.record + 144);
      // Air fire passes its own factor, 2.5, and from a separate call site; the other states that
      // reach this call share 1.5.
      EXPECT_EQ(w.fpr[0], Bits(k.mode == 0x88 ? 2.5f : 1.5f));
      EXPECT_EQ(w.Ra(), k.mode == 0x88 ? 0x0027504Cu : 0x00274FFCu);
    }
    if (Has(r.calls, game::kDrive)) {
      const RecordedCall& d = stand_ins.Calls(game::kDrive)[0];
      // The airborne state reads its pair of values from +88 and +92 of the block, state 1 from
      // +80 and +84.
      EXPECT_EQ(d.fpr[0], Bits(k.mode == 0x38 ? 3.25f : 1.25f));
      EXPECT_EQ(d.fpr[1], Bits(k.mode == 0x38 ? 4.25f : 2.25f));
    }
    if (Has(r.calls, kFixed)) {
      // Both arguments are the 3 put at +44 of the block.
      EXPECT_EQ(stand_ins.Calls(kFixed)[0].fpr[0], Bits(3));
      EXPECT_EQ(stand_ins.Calls(kFixed)[0].fpr[1], Bits(3));
    }
    if (k.mode == 0x48) {
      EXPECT_EQ(stand_ins.Calls(game::kScaleStep)[0].fpr[0], Bits(0.5f));
    }
    if (k.mode == 0x28) {
      // Lift: 50 - (3 + 0.5); vertical speed -4.
      EXPECT_EQ(GetF32(u.body + 20), 46.5f);
      EXPECT_EQ(GetF32(u.record + 160), -4.0f);
    }
  }
}

TEST(SharedUpdate, ClosingStepHeadingAndObjects) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  PutTables();
  // With no turn command the rate shrinks first and the new rate is then added: 1 becomes 0.75 and
  // heading 1 becomes 1.75. For 599.25 the sum is 600, which takes three passes of 200 to reach 0.
  // A sum of exactly 100 stays, as the bound itself is allowed. From -150 the sum is -150.75, and
  // one pass up gives 49.25.
  struct Case {
    const char* name;
    float heading, rate;
    float heading_after, rate_after;
    size_t down, up;
    u32 handler;
  } cases[] = {
      {"rate decays", 1, 1, 1.75f, 0.75f, 0, 0, 0x00274688},
      {"2.5 periods above", 599.25f, 1, 0, 0.75f, 3, 0, 0x00274688},
      {"exactly at the bound", 99.25f, 1, 100, 0.75f, 0, 0, 0x00274688},
      {"below the lower bound", -150, -1, 49.25f, -0.75f, 0, 1, 0x00274688},
      {"other release handler", 1, 1, 1.75f, 0.75f, 0, 0, 0x00274600},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, 0x98, 0, 0, 1);  // state 9: no per-state, action or movement step
    PutF32(u.body + 36, k.heading);
    PutF32(u.record + 172, k.rate);
    Put32(u.record + 376, k.handler);
    // A marker in place of 0, so that a flag written as 0 can be told from a field that was left
    // alone.
    Put32(u.first + 200, 0x55);
    Put32(u.second + 200, 0x55);
    const UpdateTrace r = RunUpdate(stand_ins, u);
    EXPECT_EQ(GetF32(u.body + 36), k.heading_after);
    EXPECT_EQ(GetF32(u.record + 172), k.rate_after);
    // Each pass of a wrap loop is charged at the loop's head, so counting that address counts the
    // passes: 0x002750B8 going down and 0x002750F8 going up.
    EXPECT_EQ(static_cast<size_t>(std::count(r.heads.begin(), r.heads.end(), 0x002750B8u)), k.down);
    EXPECT_EQ(static_cast<size_t>(std::count(r.heads.begin(), r.heads.end(), 0x002750F8u)), k.up);
    EXPECT_EQ(r.calls, std::vector<u32>{game::kCopyQuadword});
    // The objects are written only when +376 holds 0x00274688; with another value there both
    // markers must survive.
    EXPECT_EQ(Get32(u.first + 200), k.handler == 0x00274688 ? 0u : 0x55u);
    EXPECT_EQ(Get32(u.second + 200), k.handler == 0x00274688 ? 0u : 0x55u);
  }
}

TEST(SharedUpdate, EveryUnitInsideTheRoutineAndTheCaseBodiesCharged) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  PutTables();
  StandIns stand_ins;
  AddStandIns(stand_ins);
  FixtureHeap heap;
  // Walking in direction 1 with a heading of 0 goes through the command, action and movement steps
  // and needs no wrap, so no loop runs.
  const Unit u = PutUnit(heap, 0x08, 0x0410, 0, 1);
  const UpdateTrace r = RunUpdate(stand_ins, u);
  ASSERT_FALSE(r.heads.empty());
  EXPECT_EQ(r.heads.front(), game::kUpdateStart);
  for (u32 pc : r.heads) {
    // Instructions are four bytes long, so a charge at an address that is not a multiple of 4, or
    // at 0x00275170 and beyond, cannot belong to this routine.
    EXPECT_TRUE(pc >= game::kUpdateStart && pc < 0x00275170 && pc % 4 == 0) << std::hex << pc;
  }
  // Case starts, such as 0x00274D50, together with call sites: 0x00274E60 is 8 before the return
  // address that the action records test expects.
  for (u32 pc : {kCommandCase, 0x00274D50u, 0x00274E98u, 0x0027504Cu, 0x002746F4u, 0x00274798u, 0x00274D48u,
                 0x00274E60u, 0x00274E90u, 0x00274EC0u, 0x00274ED0u}) {
    EXPECT_TRUE(Has(r.heads, pc)) << std::hex << pc;
  }
  // Each unit is charged once: the trace never repeats an address on this loop-free path.
  std::vector<u32> sorted(r.heads.begin(), r.heads.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(SharedUpdate, TableEntriesInsideAndOutside) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  PutTables();
  // Per-state entry outside the routine: a tail call with the guest registers as they stand.
  {
    // Replaces only the entry for state 0, which mode 0x08 selects; the other entries stay as
    // PutTables left them.
    PutJumpTable(0x0043A2A0 + 4 * 0, {kOutside});
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, 0x08, 0, 0, 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {u.record, u.body});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kUpdateStart, Returns::kNothing, &slips);
    // Nothing may follow the outside target: as a tail call it ends the update, so the action,
    // movement and closing steps do not run.
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kCopyQuadword, kOutside}));
  }
  // The last instruction: on into the next routine.
  {
    PutJumpTable(0x0043A2A0 + 4 * 0, {0x0027516C});
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, 0x08, 0, 0, 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {u.record, u.body});
    LoopHeads hook(ctx);
    CallGuest(ctx, game::kUpdateStart);
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kCopyQuadword, 0x00275170}));
    // The next routine sees the sentinel and not an address inside this one, so when it returns it
    // goes back to the test.
    EXPECT_EQ(stand_ins.Calls(game::kUnitState)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(hook.Heads().back(), 0x0027516Cu);
  }
  // An entry inside the command case: the case runs from its start, charged from the entry on.
  {
    PutJumpTable(0x0043A2A0 + 4 * 0, {0x00274800});
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, 0x08, 0x0410, 0, 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {u.record, u.body});
    LoopHeads hook(ctx);
    CallGuest(ctx, game::kUpdateStart);
    EXPECT_EQ(Get8(u.record + 91), 0x01);
    // The effect is that of the whole case, as mode 0x01 shows, but the charge starts at
    // 0x00274800 and leaves out the case's own head.
    EXPECT_FALSE(Has(hook.Heads(), kCommandCase));
    EXPECT_TRUE(Has(hook.Heads(), 0x00274800u));
  }
  // The action step itself as a per-state entry: no command is read.
  {
    PutJumpTable(0x0043A2A0 + 4 * 0, {0x00274CE0});
    StandIns stand_ins;
    AddStandIns(stand_ins);
    FixtureHeap heap;
    const Unit u = PutUnit(heap, 0x08, 0x0410, 0, 1);
    RunUpdate(stand_ins, u, false);
    // The command asks for direction 1, yet the mode keeps 0x08. With the mode unchanged on the
    // ground the action step has no motion to start, so its routine is not called.
    EXPECT_EQ(Get8(u.record + 91), 0x08);
    EXPECT_TRUE(stand_ins.Calls(kActionRoutine).empty());
  }
}

TEST(SharedUpdate, BudgetSweep) {
  GuestTable table;
  AddGameRow(table, game::kUpdateStart);
  table.Register();
  for (const u8 mode : {u8{0x08}, u8{0x38}}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const auto run = [&](Context& ctx) {
      PutTables();
      StandIns stand_ins;
      AddStandIns(stand_ins);
      FixtureHeap heap;
      const Unit u = PutUnit(heap, mode, 0x4410, 0, 2);
      // Far enough above the bound of 100 for the downward wrap to take two passes, roughly 450 to
      // 250 to 50, which brings a loop into the sweep.
      PutF32(u.body + 36, 450);
      SetArgs(ctx, {u.record, u.body});
      CallGuest(ctx, game::kUpdateStart);
      std::string out;
      for (u32 a : stand_ins.Order()) out += std::to_string(a) + " ";
      // The heading and the speed at +160 go in as raw words, so two runs that differ in a single
      // bit give different strings.
      return out + std::to_string(Get8(u.record + 91)) + " " + std::to_string(Get32(u.body + 36)) + " " +
             std::to_string(Get32(u.record + 160));
    };
    const auto units = BudgetSweep(run);
    // Guards against a sweep that passes because it hardly charged anything.
    EXPECT_GT(units.size(), 100u);
  }
}

}  // namespace
