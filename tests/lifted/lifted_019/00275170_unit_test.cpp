// Tests of the command-driven unit state F_00275170 (generated/guest/lifted_019/00275170.cpp): the
// direction codes and the turn of the command word, the stepped value and the weapon selector, the
// fire cooldown, the phase changes of the input handler with their sounds, the motion-end handlers,
// the movement handlers and their calls, the turn rate and the heading wrap, the attached objects
// and v0, phases beyond the tables, a table word outside the routine, and the per-instruction
// budget. Every callee is stood in for; both handler tables are fixture words holding the
// routine's entry addresses.
#include <gtest/gtest.h>

#include <bit>
#include <map>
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

constexpr u32 kCallees[] = {game::kCopyQuadword, game::kFireSelected,   game::kDrive,     game::kScaleStep,
                            game::kTurnRate,     game::kStepSound,      game::kStageMove, game::kMotionMove,
                            game::kStopLoop,     game::kStartLoopSound, game::kChannel0Finished, game::kSoundStart};
// The fixture records hang together by pointers that Lay writes: the record points to the body at
// +0 and to the two objects at +28 and +32, and the body points to the parts at +160 and to the
// block at +220.
constexpr u32 kRec = 0x00600000, kBody = 0x00610000, kBlock = 0x00620000, kParts = 0x00630000,
              kObjA = 0x00640000, kObjB = 0x00640400;

// Phase handlers: 0, 1, 3, 6 the input handler, 2 -> 0x27568C, 4 -> 0x275668, 5 -> 0x2756AC,
// 7 -> 0x2756CC, 8 the end. Movement: 0 and 6 W, 1 X, 2 and 7 Y, 3 Z, the rest none.
struct Tables {
  // The index is the high nibble of the phase byte, so 0x58 picks word 5. The tables are a member
  // of Unit so that a case can swap a single word without touching the next case.
  u32 phase[9] = {game::kInput27524C, game::kInput27524C, game::kEndTo0,      game::kInput27524C, game::kEndTo3,
                  game::kEndActTo0,   game::kInput27524C, game::kEndCountTo3, game::kPhaseDone};
  // Looked up with the phase the first handler leaves behind, not the one the run came in with: a
  // run entering in phase 5 whose motion has finished moves to phase 0 and takes word 0 here.
  u32 move[9] = {game::kMoveW,    game::kMoveX, game::kMoveY, game::kMoveZ,   game::kMoveDone,
                 game::kMoveDone, game::kMoveW, game::kMoveY, game::kMoveDone};
};

// The inputs a case may vary; Lay turns them into guest memory. The defaults describe a unit on
// the ground, in phase 0 with no direction, no command bits, no cooldown and a heading of 0.
struct Unit {
  // High nibble the phase, low nibble the direction code. Codes 0 to 7 are directions and 8 means
  // none, so 0x08 is phase 0 without a direction.
  u8 phase = 0x08;
  // cmd is the word of this frame and cmd2 that of the frame before; comparing the two is what
  // tells a new press from a held button.
  u16 cmd = 0, cmd2 = 0;
  u16 counter = 0;   // +122
  u8 field = 1;      // ground contact, bits 0-1 of +119
  i16 cooldown = 0;  // +116
  u8 selector = 1;   // +9
  i32 countdown = 0; // +16
  // The phase 3 cases use push together with the block's thrust: a vspeed of 0 becomes 0 - (1 + 2)
  // = -3, and rise limits how far below zero it may go.
  float vspeed = 0, push = 1, turn = 0, heading = 0;  // +160, +176, +172, body +36
  float thrust = 2, rise = 10;                        // block +96, +100
  // The routine compares +376 with this very address before it writes to the attached objects; a
  // different value leaves both of them alone.
  u32 release = 0x00274688;                           // +376
  Tables tables;
};

// Writes the complete fixture anew, so nothing a previous run left in these fields survives. A
// test that follows a value over several runs has to copy it back into the Unit before the next
// call.
void Lay(const Unit& u) {
  // Byte 8 starts as 0xEE, a marker that no expected write produces, so a case can tell that the
  // field was left alone. The stepped value at +312 starts at 4.0.
  PutRecord(kRec, {U32(0, kBody), U8(8, 0xEE), U8(9, u.selector), U32(16, static_cast<u32>(u.countdown)),
                   U32(28, kObjA), U32(32, kObjB), U8(91, u.phase), U16(116, static_cast<u16>(u.cooldown)),
                   U8(119, u.field), U16(122, u.counter), U16(124, u.cmd), U16(126, u.cmd2), F32(160, u.vspeed),
                   F32(172, u.turn), F32(176, u.push), F32(312, 4.0f), U32(368, 0x00650000), U32(376, u.release)});
  // The quadword at +16 is the position that the copy and the landing sound are given by address;
  // +36 is the heading.
  PutRecord(kBody, {F32(16, 1.0f), F32(20, 2.0f), F32(24, 3.0f), F32(36, u.heading), U32(160, kParts),
                    U32(220, kBlock)});
  // The values differ enough to show where an argument came from: 0.75 and 8.0 at +88 and +92
  // reach the drive call of Z, and the halfword and bytes from +120 with the float at +124 become
  // the arguments of the landing sound.
  PutRecord(kBlock, {F32(72, 0.125f), F32(76, 1.0f), F32(80, 0.5f), F32(84, 6.0f), F32(88, 0.75f), F32(92, 8.0f),
                     F32(96, u.thrust), F32(100, u.rise), U16(112, 0x0031), U16(120, 0x0123), U8(122, 0x45),
                     U8(123, 0x67), F32(124, 250.0f)});
  // An angle of -1.0 cannot come from the direction table, whose entries run from 0.25 to 2.25, so
  // finding it afterwards proves that W did not run.
  PutRecord(kParts, {F32(148, -1.0f)});
  // Both objects start with marker words, so a flag written as 0 can be told from a field that was
  // skipped.
  PutRecord(kObjA, {U32(200, 0xAAAAAAAA)});
  PutRecord(kObjB, {U32(200, 0xBBBBBBBB)});
  // Nine words for each table: the phases 0 to 8 and, in the angle table, the codes 0 to 8 with 8
  // for no direction. Multiples of 0.25 are exact in binary, so the angles can be compared for
  // equality.
  for (u32 k = 0; k < 9; ++k) {
    Put32(game::kPhaseTable + 4 * k, u.tables.phase[k]);
    Put32(game::kMoveTable + 4 * k, u.tables.move[k]);
    PutF32(game::kDirectionAngles + 4 * k, 0.25f * static_cast<float>(k + 1));
  }
  // Step up and down of +312, walk scale, damping, the move scales, the heading bounds and steps.
  const float constants[] = {0.5f, 0.25f, 2.0f, 0.9f, 1.5f, 2.5f, 3.0f, 6.0f, -3.0f, 6.0f};
  // Ten consecutive floats, in the order of the list above: the upper heading bound 3.0 comes
  // before its step 6.0, then the lower bound -3.0 and its step. Changing the order hands the
  // routine the wrong constant without any error.
  for (u32 k = 0; k < 10; ++k) PutF32(0x00440570 + 4 * k, constants[k]);
}

struct Result {
  u8 phase = 0;
  u32 act_a = 0, act_b = 0;
  u64 v0 = 0;
  RecordList<u32> order;
  std::map<u32, RecordList<RecordedCall>> calls;
  std::vector<std::string> slips;
  // Reports a missing or repeated call as a failure but lets the test go on. The reference points
  // into this Result, so the Result must be kept alive while it is used.
  const RecordedCall& Only(u32 a) const {
    // Static because it is returned by reference; the caller can go on reading arguments from an
    // empty record instead of from a destroyed one.
    static const RecordedCall none{};
    const auto it = calls.find(a);
    if (it == calls.end() || it->second.size() != 1) {
      ADD_FAILURE() << "expected one call of " << std::hex << a;
      return none;
    }
    return it->second[0];
  }
};

Result Step(const Unit& u, std::vector<u64> motion_done = {0}) {
  Lay(u);
  StandIns in;
  for (const u32 a : kCallees) in.Add(a);
  std::vector<StandIns::Behaviour> script;
  for (const u64 v : motion_done) script.push_back(StandIns::Returns(v));
  // This callee was already added in the loop above with plain behaviour, so the scripted version
  // has to come afterwards to take effect.
  in.Add(game::kChannel0Finished, StandIns::Script(script));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRec, kBody});
  Result r;
  // slips receives the breaches of the calling convention that the checked call notices, such as
  // saved registers that are not restored. v0 is read all the same, since some tests pin the value
  // left in it.
  r.v0 = CallGuestChecked(ctx, game::kUnitState, Returns::kNothing, &r.slips).v0;
  r.phase = Get8(kRec + 91);
  r.act_a = Get32(kObjA + 200);
  r.act_b = Get32(kObjB + 200);
  r.order = in.Order();
  // Runs over all callees, not just those reached, which is what makes calls.at() valid for each
  // of them.
  for (const u32 a : kCallees) r.calls[a] = in.Calls(a);
  return r;
}

// The calls of the given callees, in order.
std::vector<u32> Only(const Result& r, std::initializer_list<u32> which) {
  std::vector<u32> out;
  for (const u32 a : r.order) {
    // Keeps the order of the calls and their repeats: two stops in one run give two entries. An
    // address listed twice in which would be counted twice.
    for (const u32 w : which) {
      if (a == w) out.push_back(a);
    }
  }
  return out;
}

class UnitState : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kUnitState);
    table_.Register();
  }
  GuestTable table_;
};

// The codes go round in eight steps: 0x10 is 0, 0x10 with 0x400 is 1, 0x400 alone is 2, and so on
// to 0x10 with 0x800, which is 7. When opposite bits are set together, 0x10 beats 0x40 and 0x400
// beats 0x800, so 0x0C50 gives 1. Of the turn bits, 0x80 beats 0x20.
TEST_F(UnitState, CommandWordGivesTheDirectionTurnAndTurnPhase) {
  // Entry phase 0 (or 6): the direction code into the low nibble; a turn bit with no direction
  // turns in phase 6, phase 6 ends with a direction or without a turn bit. Movement W then sets
  // the first part's angle from the direction's table entry (0.25 * (d + 1)).
  struct Case {
    const char* name;
    u8 entry;
    u16 cmd;
    u8 phase;
    // The factor handed to the turn rate call: 1 for 0x20, -1 for 0x80.
    float sign;  // 0: no turn call
  } cases[] = {
      // clang-format off
      {"0x10 with 0x400", 0x08, 0x0410, 0x01, 0}, {"0x10 with 0x800", 0x08, 0x0810, 0x07, 0},
      {"0x10 alone", 0x08, 0x0010, 0x00, 0},      {"both groups, both sides", 0x08, 0x0C50, 0x01, 0},
      {"0x40 with 0x400", 0x08, 0x0440, 0x03, 0}, {"0x40 with 0x800", 0x08, 0x0840, 0x05, 0},
      {"0x40 alone", 0x08, 0x0040, 0x04, 0},      {"0x400 alone", 0x08, 0x0400, 0x02, 0},
      {"0x800 alone", 0x08, 0x0800, 0x06, 0},     {"nothing", 0x03, 0x0000, 0x08, 0},
      {"turn + with no direction", 0x00, 0x0020, 0x68, 1},
      {"turn - with no direction", 0x00, 0x0080, 0x68, -1},
      {"both turn bits", 0x00, 0x00A0, 0x68, -1},
      {"turning with a direction", 0x00, 0x0090, 0x00, -1},
      {"phase 6 keeps turning", 0x68, 0x0020, 0x68, 1},
      {"phase 6 with a direction", 0x68, 0x0420, 0x02, 1},
      {"phase 6 without a turn bit", 0x68, 0x0000, 0x08, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Unit u;
    u.phase = k.entry;
    u.cmd = k.cmd;
    u.turn = 2.0f;
    const Result r = Step(u);
    EXPECT_TRUE(r.slips.empty());
    EXPECT_EQ(r.phase, k.phase);
    // Each case ends in phase 0 or 6, and both of these move with W, which stores the angle. For
    // 0x01 the expected value is 0.25 * 2 = 0.5, and for no direction it is 0.25 * 9 = 2.25.
    EXPECT_EQ(GetF32(kParts + 148), 0.25f * static_cast<float>((k.phase & 15) + 1));
    if (k.sign != 0) {
      const RecordedCall& t = r.Only(game::kTurnRate);
      EXPECT_EQ(t.Arg(0), Arg32(kRec));
      EXPECT_EQ(t.Arg(1), Arg32(kBody));
      EXPECT_EQ(t.Arg(2), Arg32(kBlock));
      EXPECT_EQ(t.fpr[0], Bits(k.sign));
      // The return address ties the call to one place in the routine, so a call with the right
      // arguments from elsewhere would still fail.
      EXPECT_EQ(t.Ra(), 0x275814u);
      EXPECT_EQ(GetF32(kRec + 172), 2.0f) << "the turn rate is the callee's";
      EXPECT_EQ(GetF32(kBody + 36), 2.0f);
    } else {
      EXPECT_TRUE(r.calls.at(game::kTurnRate).empty());
      EXPECT_EQ(GetF32(kRec + 172), 1.5f) << "three quarters";
      EXPECT_EQ(GetF32(kBody + 36), 1.5f);
    }
  }
}

// 0x0100 raises the value and has priority over 0x0200, which lowers it. The selector advances
// when 0x1000 is set in this frame's word and clear in the last one, and a result of 6 goes back
// to 0.
TEST_F(UnitState, SteppedValueAndWeaponSelector) {
  struct Case {
    const char* name;
    u16 cmd, cmd2;
    // The limit is tested on a signed byte: 5 steps to 6 and wraps, while 0x7F steps to 0x80,
    // which reads as -128, is below 6 and is therefore stored.
    u8 selector, expected_selector;
    float value;  // +312 after, from 4.0 with steps +0.5 and -0.25
  } cases[] = {
      {"raise", 0x0100, 0, 1, 1, 4.5f},
      {"lower", 0x0200, 0, 1, 1, 3.75f},
      {"both: raise only", 0x0300, 0, 1, 1, 4.5f},
      {"newly pressed", 0x1000, 0, 0, 1, 4.0f},
      {"five wraps to none", 0x1000, 0, 5, 0, 4.0f},
      {"held since last frame", 0x1000, 0x1000, 2, 2, 4.0f},
      {"released", 0, 0x1000, 2, 2, 4.0f},
      {"0x7F steps to 0x80, below 6 as a signed byte", 0x1000, 0, 0x7F, 0x80, 4.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Unit u;
    u.cmd = k.cmd;
    u.cmd2 = k.cmd2;
    u.selector = k.selector;
    const Result r = Step(u);
    EXPECT_EQ(Get8(kRec + 9), k.expected_selector);
    EXPECT_EQ(GetF32(kRec + 312), k.value);
    // The copy is made once in each of these runs, whatever the command. Its stack pointer shows
    // the frame of 96 bytes that the routine has open while it calls.
    const RecordedCall& copy = r.Only(game::kCopyQuadword);
    EXPECT_EQ(copy.Arg(0), Arg32(kRec + 256));
    EXPECT_EQ(copy.Arg(1), Arg32(kBody + 16));
    EXPECT_EQ(copy.Ra(), 0x275178u);
    EXPECT_EQ(copy.Sp(), kTestSp - 96);
  }
}

// A positive cooldown is lowered by one and the shot is skipped in that same frame, even when it
// reaches 0. Zero and negative values are left as they are and let the fire bit 0x8000 through.
TEST_F(UnitState, FireWaitsOutTheCooldown) {
  struct Case {
    const char* name;
    i16 cooldown;
    u16 cmd;
    i16 after;
    bool fired;
  } cases[] = {
      // clang-format off
      {"cooling", 3, 0x8000, 2, false}, {"last frame of it", 1, 0x8000, 0, false},
      {"ready", 0, 0x8000, 0, true},    {"negative: not counted, fires", -1, 0x8000, -1, true},
      {"ready, no fire bit", 0, 0, 0, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Unit u;
    u.cooldown = k.cooldown;
    u.cmd = k.cmd;
    const Result r = Step(u);
    EXPECT_EQ(static_cast<i16>(Get16(kRec + 116)), k.after);
    // Has to be fatal, because the lines below index the first recorded call.
    ASSERT_EQ(r.calls.at(game::kFireSelected).size(), k.fired ? 1u : 0u);
    if (k.fired) {
      EXPECT_EQ(r.calls.at(game::kFireSelected)[0].Arg(0), Arg32(kRec));
      EXPECT_EQ(r.calls.at(game::kFireSelected)[0].Arg(1), Arg32(kBody));
      EXPECT_EQ(r.calls.at(game::kFireSelected)[0].Ra(), 0x2753F4u);
    }
  }
}

// Follows the count through 3, 2, 1 and 0: the first three runs lower it without firing and the
// fourth finds it at 0.
TEST_F(UnitState, ACooldownOfThreeFiresInTheFourthRun) {
  Unit u;
  u.cooldown = 3;
  u.cmd = 0x8000;
  std::vector<size_t> fired;
  for (int run = 0; run < 4; ++run) {
    const Result r = Step(u);
    fired.push_back(r.calls.at(game::kFireSelected).size());
    // The next Step lays the record from the Unit, so the lowered count has to be carried over by
    // hand or each run would start at 3 again.
    u.cooldown = static_cast<i16>(Get16(kRec + 116));
  }
  EXPECT_EQ(fired, (std::vector<size_t>{0, 0, 0, 1}));
}

// Covers the phases 0, 1 and 3 of the shared input handler. In phase 1 the bit 0x4000 decides
// between staying, counting and leaving; in phase 3 it thrusts while the contact bits decide the
// landing: 1 goes to phase 0, 2 to phase 4 with a sound, and 0 or 3 stay in phase 3.
TEST_F(UnitState, InputHandlerPhaseChangesAndSounds) {
  struct Case {
    const char* name;
    u8 entry;
    u16 cmd, counter;
    u8 field;
    float thrust, vspeed;
    u8 phase;
    u16 counter_after;
    // When written, it gets the direction the run came in with and not the new one: entry 0x13
    // with command 0x0010 stores 3 here although the phase byte ends with direction 0.
    u8 byte8;  // 0xEE: left
    // The flag as the first object shows it; the second object and v0 get its negative, so 1
    // appears there as 0xFFFFFFFF, sign-extended in v0.
    u32 act;
    std::vector<u32> sounds;
    float vspeed_after;
  } cases[] = {
      // clang-format off
      {"0: take off with a direction", 0x08, 0x4010, 0, 1, 2, 0, 0x10, 0, 0xEE, 0, {game::kStartLoopSound}, 0},
      {"0: no direction, no turn", 0x08, 0x4000, 0, 1, 2, 0, 0x28, 0, 0xEE, 0, {}, 0},
      {"0: no direction, turning", 0x08, 0x4020, 0, 1, 2, 0, 0x68, 0, 0xEE, 0, {}, 0},
      {"0: no contact", 0x08, 0x0000, 0, 0, 2, 0, 0x38, 0, 0xEE, 0, {}, 0},
      {"1: counting", 0x10, 0x0010, 5, 1, 2, 0, 0x10, 4, 0xEE, 0, {}, 0},
      {"1: count runs out", 0x10, 0x0010, 1, 1, 2, 0, 0x50, 0, 0xEE, 0, {game::kStopLoop}, 0},
      {"1: pressed while counting", 0x10, 0x4010, 5, 1, 2, 0, 0x30, 0, 0xEE, 0, {game::kStopLoop}, 0},
      {"1: released, count starts", 0x13, 0x0010, 0, 1, 2, 0, 0x10, 13, 0x03, 1, {}, 0},
      {"1: held, no direction", 0x17, 0x4000, 0, 1, 2, 0, 0x58, 0, 0x07, 1, {game::kStopLoop}, 0},
      {"1: held with a direction", 0x17, 0x4010, 0, 1, 2, 0, 0x10, 0, 0xEE, 1, {}, 0},
      {"1: released, no contact", 0x13, 0x0010, 0, 0, 2, 0, 0x30, 13, 0x03, 1, {game::kStopLoop}, 0},
      {"3: thrust", 0x38, 0x4000, 0, 0, 2, 0, 0x38, 0, 0xEE, 1, {game::kStartLoopSound}, -3},
      {"3: thrust stops at the rise", 0x38, 0x4000, 0, 0, 2, -8, 0x38, 0, 0xEE, 1, {game::kStartLoopSound}, -10},
      {"3: no thrust in the block", 0x38, 0x4000, 0, 0, 0, 0, 0x38, 0, 0xEE, 0, {}, 0},
      {"3: released in the air", 0x38, 0x0000, 0, 0, 2, 0, 0x38, 0, 0xEE, 0, {game::kStopLoop}, 0},
      {"3: lands", 0x38, 0x0000, 0, 1, 2, 0, 0x08, 0, 0xEE, 0, {game::kStopLoop, game::kStopLoop}, 0},
      {"3: lands fast", 0x38, 0x0000, 0, 2, 2, 0, 0x48, 0, 0xEE, 0,
       {game::kStopLoop, game::kStopLoop, game::kSoundStart}, 0},
      {"3: field 3", 0x38, 0x0000, 0, 3, 2, 0, 0x38, 0, 0xEE, 0, {game::kStopLoop, game::kStopLoop}, 0},
      {"3: thrust and landing", 0x38, 0x4000, 0, 1, 2, 0, 0x08, 0, 0xEE, 1, {game::kStartLoopSound, game::kStopLoop},
       -3},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Unit u;
    u.phase = k.entry;
    u.cmd = k.cmd;
    u.counter = k.counter;
    u.field = k.field;
    u.thrust = k.thrust;
    u.vspeed = k.vspeed;
    // Phase 3 would otherwise move with Z. Without it, Z takes no part in the vertical speed read
    // back from +160.
    u.tables.move[3] = game::kMoveDone;
    const Result r = Step(u);
    EXPECT_TRUE(r.slips.empty());
    EXPECT_EQ(r.phase, k.phase);
    EXPECT_EQ(Get16(kRec + 122), k.counter_after);
    EXPECT_EQ(Get8(kRec + 8), k.byte8);
    EXPECT_EQ(r.act_a, k.act);
    EXPECT_EQ(r.act_b, 0u - k.act);
    EXPECT_EQ(r.v0, Arg32(0u - k.act));
    // Compares order as well as number: a landing with thrust starts the loop sound and then stops
    // it, and a landing without thrust stops it twice.
    EXPECT_EQ(Only(r, {game::kStartLoopSound, game::kStopLoop, game::kSoundStart}), k.sounds);
    EXPECT_EQ(GetF32(kRec + 160), k.vspeed_after) << "0 - (1 + 2), not below -10";
    for (const RecordedCall& s : r.calls.at(game::kStartLoopSound)) {
      EXPECT_EQ(s.Arg(0), Arg32(kRec));
      EXPECT_EQ(s.Arg(1), Arg32(kBody));
    }
    for (const RecordedCall& s : r.calls.at(game::kStopLoop)) EXPECT_EQ(s.Arg(0), Arg32(kRec));
    if (!r.calls.at(game::kSoundStart).empty()) {
      const RecordedCall& p = r.calls.at(game::kSoundStart)[0];
      EXPECT_EQ(p.Arg(0), 0x0123u);
      EXPECT_EQ(p.Arg(1), 0x670045u);
      // Two bytes of the block packed into one argument: 0x67 from +123 goes to bit 16 and up,
      // 0x45 from +122 stays at the bottom.
      EXPECT_EQ(p.Arg(2), Arg32(kBody + 16));
      EXPECT_EQ(p.fpr[0], Bits(250.0f));
    }
  }
}

TEST_F(UnitState, PhaseOneCountsThirteenFramesAfterRelease) {
  // Frame 1 with 0x4000 released sets the count; it reaches 0 in the thirteenth frame after.
  Unit u;
  // Direction 0 is held and 0x4000 is not, with the count at 0, so the first run is the one that
  // sets the count to 13.
  u.phase = 0x10;
  u.cmd = 0x0010;
  Step(u);
  EXPECT_EQ(Get16(kRec + 122), 13u);
  int frames = 0;
  // The limit of 20 ends the loop should the phase get stuck; the frame count below then fails
  // instead of the test hanging.
  while (Get8(kRec + 91) >> 4 == 1 && frames < 20) {
    // Phase and count are the state that passes from frame to frame; everything else is laid
    // afresh with the same values.
    u.phase = Get8(kRec + 91);
    u.counter = Get16(kRec + 122);
    const Result r = Step(u);
    ++frames;
    EXPECT_EQ(r.act_a, 0u) << "only the frame with the count at 0 acts";
  }
  EXPECT_EQ(frames, 13);
  EXPECT_EQ(Get8(kRec + 91) >> 4, 5);
}

// The four handlers ask whether the motion has finished and change phase on a nonzero answer.
// Those of phases 5 and 7 also lower the count at +16 while it is positive, so 2 becomes 1 but 0
// and -1 stay. Phase 5 raises the act flag whether or not the motion is over.
TEST_F(UnitState, MotionEndHandlers) {
  struct Case {
    const char* name;
    u8 entry;
    u64 done;
    i32 countdown;
    u8 phase;
    i32 countdown_after;
    // site is the handler's entry. The query is its first instruction, so the return address lies
    // 8 bytes on, past the call and its delay slot.
    u32 act, site;
  } cases[] = {
      {"to 0, running", 0x23, 0, 2, 0x23, 2, 0, game::kEndTo0},
      {"to 0, finished", 0x23, 1, 2, 0x03, 2, 0, game::kEndTo0},
      {"to 3, finished", 0x43, 1, 2, 0x33, 2, 0, game::kEndTo3},
      {"acting, running", 0x53, 0, 2, 0x53, 1, 1, game::kEndActTo0},
      {"acting, finished", 0x53, 1, 0, 0x03, 0, 1, game::kEndActTo0},
      {"counting to 3, finished", 0x73, 1, 2, 0x33, 1, 0, game::kEndCountTo3},
      {"counting to 3, negative count", 0x73, 0, -1, 0x73, -1, 0, game::kEndCountTo3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Unit u;
    u.phase = k.entry;
    u.countdown = k.countdown;
    // Movement is looked up with the phase just set, so the words of the phases these cases arrive
    // in are replaced to keep W, Z and Y out of the run.
    u.tables.move[0] = u.tables.move[3] = u.tables.move[7] = game::kMoveDone;
    const Result r = Step(u, {k.done});
    EXPECT_TRUE(r.slips.empty());
    EXPECT_EQ(r.phase, k.phase);
    EXPECT_EQ(static_cast<i32>(Get32(kRec + 16)), k.countdown_after);
    EXPECT_EQ(r.act_a, k.act);
    const RecordedCall& m = r.Only(game::kChannel0Finished);
    EXPECT_EQ(m.Arg(0), Arg32(kBody));
    EXPECT_EQ(m.Ra(), k.site + 8);
    EXPECT_TRUE(r.calls.at(game::kStopLoop).empty());
  }
}

// X and Y share their ending, which is why their stage move has the same return address 0x2757B8,
// while Z makes its own at 0x2757EC. The case that enters Y one instruction late checks that a
// table word may point inside a handler.
TEST_F(UnitState, MovementHandlersAndTheirCalls) {
  struct Call {
    u32 address;
    std::vector<u32> args;
    std::vector<float> floats;
    u32 ra;
  };
  struct Case {
    const char* name;
    u32 handler;
    std::vector<Call> calls;
  } cases[] = {
      // clang-format off
      {"W", game::kMoveW,
       {{game::kMotionMove, {kRec, kParts}, {2.0f, 1.0f}, game::kMoveW + 8},
        {game::kStepSound, {kBody, kBlock + 112}, {}, 0x27576C}}},
      {"X", game::kMoveX,
       {{game::kDrive, {kRec, kBody}, {0.5f, 6.0f}, 0x27578C},
        {game::kStageMove, {kRec, kBody, kRec + 144}, {1.5f}, 0x2757B8}}},
      {"Y", game::kMoveY,
       {{game::kScaleStep, {kRec, kBody}, {0.9f}, 0x2757A4},
        {game::kStageMove, {kRec, kBody, kRec + 144}, {1.5f}, 0x2757B8}}},
      {"Y entered at its second instruction", game::kMoveY + 4,
       {{game::kScaleStep, {kRec, kBody}, {0.9f}, 0x2757A4},
        {game::kStageMove, {kRec, kBody, kRec + 144}, {1.5f}, 0x2757B8}}},
      {"Z", game::kMoveZ,
       {{game::kDrive, {kRec, kBody}, {0.75f, 8.0f}, 0x2757D8},
        {game::kStageMove, {kRec, kBody, kRec + 144}, {2.5f}, 0x2757EC}}},
      {"none", game::kMoveDone, {}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Unit u;
    u.phase = 0x85;  // phase 8: straight to the movement table, direction 5
    // Phase 8 has no work of its own in the phase table, so whichever handler is placed here is
    // the sole source of the calls compared below.
    u.tables.move[8] = k.handler;
    const Result r = Step(u);
    EXPECT_TRUE(r.slips.empty());
    EXPECT_EQ(GetF32(kParts + 148), k.handler == game::kMoveW ? 1.5f : -1.0f) << "direction 5's angle";
    RecordList<u32> order;
    for (const u32 a : r.order) {
      // The position copy is made in each run before any handler, so it is left out of the
      // comparison.
      if (a != game::kCopyQuadword) order.push_back(a);
    }
    // Fatal on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(order.size(), k.calls.size());
    for (size_t i = 0; i < k.calls.size(); ++i) {
      const Call& want = k.calls[i];
      EXPECT_EQ(order[i], want.address);
      const RecordedCall& got = r.Only(want.address);
      for (size_t a = 0; a < want.args.size(); ++a) EXPECT_EQ(got.Arg(static_cast<int>(a)), Arg32(want.args[a]));
      for (size_t a = 0; a < want.floats.size(); ++a) EXPECT_EQ(got.fpr[a], Bits(want.floats[a]));
      EXPECT_EQ(got.Ra(), want.ra);
    }
  }
}

// The bounds themselves are allowed: 3.0 and -3.0 stay. Beyond them the step is repeated until the
// value fits, so 20.0 goes through 14.0 and 8.0 to 2.0. With a turn of 1.0 the heading 2.0 becomes
// 2.0 + 0.75 = 2.75.
TEST_F(UnitState, HeadingWrapsIntoItsBoundsStepByStep) {
  // Bounds 3.0 and -3.0, steps 6.0; no turn bit, so +172 is scaled by 0.75 before it is added.
  struct Case {
    float heading, turn, after;
  } cases[] = {
      // clang-format off
      {1.0f, 0.0f, 1.0f},   {2.0f, 1.0f, 2.75f},  {3.0f, 0.0f, 3.0f},    {3.5f, 0.0f, -2.5f},
      {20.0f, 0.0f, 2.0f},  {-3.0f, 0.0f, -3.0f}, {-3.5f, 0.0f, 2.5f},   {-20.0f, 0.0f, -2.0f},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.heading);
    Unit u;
    // Phase 9 is one past the last table entry. The routine skips both lookups but still makes the
    // copy and updates the heading.
    u.phase = 0x98;  // no handler runs
    u.heading = k.heading;
    u.turn = k.turn;
    const Result r = Step(u);
    EXPECT_TRUE(r.slips.empty());
    EXPECT_EQ(GetF32(kBody + 36), k.after);
    EXPECT_EQ(r.order, std::vector<u32>{game::kCopyQuadword}) << "beyond the tables";
  }
}

TEST_F(UnitState, AttachedObjectsShowTheActFlagOnlyForTheirReleaseRoutine) {
  struct Case {
    const char* name;
    u32 release, a, b;
    u8 entry;
    u32 act_a, act_b;
    // v0 is pinned because it shows how far the last part went: the negated flag when the release
    // routine matches, even with both pointers null, and otherwise the address it was compared
    // with.
    u64 v0;
  } cases[] = {
      {"acting", 0x00274688, kObjA, kObjB, 0x53, 1, 0xFFFFFFFF, ~0ull},
      {"idle", 0x00274688, kObjA, kObjB, 0x23, 0, 0, 0},
      {"other release routine", 0x00274000, kObjA, kObjB, 0x53, 0xAAAAAAAA, 0xBBBBBBBB, 0x274688},
      {"no objects", 0x00274688, 0, 0, 0x53, 0xAAAAAAAA, 0xBBBBBBBB, ~0ull},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Unit u;
    u.phase = k.entry;
    u.release = k.release;
    u.tables.move[2] = u.tables.move[5] = game::kMoveDone;
    Lay(u);
    // Must follow Lay, which writes the default pointers. Null pointers stand for a unit with
    // nothing attached, and the markers in both objects then have to survive.
    Put32(kRec + 28, k.a);
    Put32(kRec + 32, k.b);
    // Step lays the unit again: keep the pointers through its own fixture.
    StandIns in;
    for (const u32 a : kCallees) in.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRec, kBody});
    const GuestResult g = CallGuest(ctx, game::kUnitState);
    EXPECT_EQ(g.v0, k.v0);
    EXPECT_EQ(Get32(kObjA + 200), k.act_a);
    EXPECT_EQ(Get32(kObjB + 200), k.act_b);
  }
}

// A word that is no address inside the routine is treated as a jump: control goes there with the
// frame still open and does not come back to finish the routine.
TEST_F(UnitState, ATableWordOutsideTheRoutineIsJumpedTo) {
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "movement table" : "phase table");
    Unit u;
    // Phase 5, no direction. When the movement word is replaced, the normal phase 5 handler runs
    // first, finds the motion finished and sets phase 0, which selects word 0. When the phase word
    // is replaced, the jump comes before the motion query.
    u.phase = 0x58;
    (second ? u.tables.move[0] : u.tables.phase[5]) = game::kUpdateStart;
    Lay(u);
    StandIns in;
    for (const u32 a : kCallees) in.Add(a);
    in.Add(game::kChannel0Finished, StandIns::Returns(1));  // phase 5 -> 0 in the first case
    in.Add(game::kUpdateStart);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRec, kBody});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kUnitState, Returns::kNothing, &slips);
    ASSERT_EQ(in.Calls(game::kUpdateStart).size(), 1u);
    const RecordedCall& j = in.Calls(game::kUpdateStart)[0];
    // The target sees the routine's own state: its lowered stack pointer, the record, the body,
    // the phase and the whole phase byte as they were on entry. In the movement run s2 is still 5
    // although the phase has already become 0.
    EXPECT_EQ(j.Sp(), kTestSp - 96);
    EXPECT_EQ(j.gpr[lifted::kS0], Arg32(kRec));
    EXPECT_EQ(j.gpr[lifted::kS1], Arg32(kBody));
    EXPECT_EQ(j.gpr[lifted::kS2], 5u);
    EXPECT_EQ(j.gpr[lifted::kS3], 0x58u);
    EXPECT_EQ(in.Calls(game::kChannel0Finished).size(), second ? 1u : 0u);
    EXPECT_TRUE(in.Calls(game::kTurnRate).empty());
    EXPECT_FALSE(slips.empty()) << "the jump does not restore the caller's registers";
  }
}

TEST_F(UnitState, EveryInstructionIsOneBudgetUnit) {
  struct Case {
    const char* name;
    u8 entry;
    u16 cmd;
    // 14.0 comes down by two steps of 6.0 to 2.0, and -10.0 goes up by two to the same value, so
    // both wrapping loops are run more than once.
    float heading;
  } cases[] = {
      {"input, fire, take off, walk, turn", 0x08, 0xC0B0, 0.0f},
      {"thrust, landing, Z, heading wrapped twice", 0x38, 0x4000, 14.0f},
      {"motion end, Z", 0x73, 0x0000, -10.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Everything is built inside the lambda, so each run starts from the same guest memory and its
    // text depends on the context it was handed.
    const auto run = [&k](Context& ctx) {
      Unit u;
      u.phase = k.entry;
      u.cmd = k.cmd;
      u.heading = k.heading;
      u.field = 2;
      Lay(u);
      StandIns in;
      for (const u32 a : kCallees) in.Add(a);
      in.Add(game::kChannel0Finished, StandIns::Returns(1));
      SetArgs(ctx, {kRec, kBody});
      CallGuest(ctx, game::kUnitState);
      // A digest for comparing runs. The heading goes in as its raw word, so a difference in the
      // last bit counts too, and the callees follow in the order they were reached.
      std::string out = std::to_string(Get8(kRec + 91)) + " " + std::to_string(Get32(kBody + 36)) + " " +
                        std::to_string(Get32(kObjA + 200));
      for (const u32 a : in.Order()) out += " " + std::to_string(a);
      return out;
    };
    const auto units = BudgetSweep(run, game::kUnitState, game::kMountWalk);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kUnitState);
  }
}

}  // namespace
