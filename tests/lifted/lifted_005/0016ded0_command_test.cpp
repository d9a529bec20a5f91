// Tests of the command-driven update 0x16e7f8 (generated/guest/lifted_005/0016ded0.cpp), in the
// per-instruction form: per state byte and command, the state byte it leaves, the motion
// descriptor it starts, the calls in order and every budget unit charged (budget 0, the recording
// hook), with the three handler tables laid from the handler entries; the fields its steps write;
// table words inside a stretch and outside the routine; the budget sweep.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kUpd = 0x0016E7F8, kUpdEnd = 0x0016F2F8;
constexpr u32 kInput = 0x0016E934, kTakeOff = 0x0016ED54, kSettle = 0x0016ED78, kGround = 0x0016ED98;
constexpr u32 kAir = 0x0016EDF4, kEWalk = 0x0016EEA4, kETurn = 0x0016EEB8, kEBoost = 0x0016EEEC;
constexpr u32 kEBoostEnd = 0x0016EF14, kE390 = 0x0016EF2C, kE380 = 0x0016EF38, kEAir = 0x0016EF44;
constexpr u32 kE360 = 0x0016EF8C, kE370 = 0x0016EF98, kVWalk = 0x0016EFEC, kVBoost = 0x0016F034;
constexpr u32 kVCoast = 0x0016F054, kVAir = 0x0016F06C, kVAttack1 = 0x0016F108, kVAttack2 = 0x0016F158;
const std::vector<u32> kNamed = {kUpd,  kInput, kTakeOff, kSettle, kGround,  kAir,   kEWalk, kETurn,
                                 kEBoost, kEBoostEnd, kE390, kE380, kEAir, kE360, kE370,  kVWalk,
                                 kVBoost, kVCoast, kVAir, kVAttack1, kVAttack2};

constexpr u32 kCopy = 0x00276440, kFire = 0x00161608, kLanding = 0x0015E1A8, kMotionEnd = 0x00128330;
constexpr u32 kAttackSound = 0x00162FB8, kMove = 0x0015FC50, kPartMove = 0x00160120, kThrust = 0x0016BD08;
constexpr u32 kForward = 0x0016AB18, kScale = 0x0016AC10, kKeySound = 0x0016BE80, kTurnRate = 0x0016BE38;
constexpr u32 kLoop = 0x00162F50, kThrustStart = 0x00162FA0, kStopLoop = 0x00161460, kObject = 0x00171A60;
constexpr u32 kStartMotion = 0x00200000;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kBlock = 0x01000800, kParts = 0x01010000;
constexpr u32 kObjectA = 0x01020000, kObjectB = 0x01020400;

u32 A(const RecordedCall& r, int n) { return static_cast<u32>(r.Arg(n)); }

// The units of the stretches entered, in order, each from its named address to the next.
std::vector<u32> UnitsOf(const std::vector<u32>& stretches) {
  std::vector<u32> pcs;
  for (u32 s : stretches) {
    u32 end = kUpdEnd;
    for (size_t i = 0; i + 1 < kNamed.size(); ++i) {
      if (kNamed[i] == s) end = kNamed[i + 1];
    }
    for (u32 pc = s; pc < end; pc += 4) pcs.push_back(pc);
  }
  return pcs;
}

void LayTables(u32 logic0 = kInput) {
  Poison(0x00433FD0, 0x90);  // the words between and after the tables too
  PutJumpTable(0x00433FD0, {logic0, kInput, kTakeOff, kInput, kSettle, kSettle, kInput, kGround, kAir});
  PutJumpTable(0x00434000, {kEWalk, kEBoost, kE390, kEAir, kE380, kEBoostEnd, kETurn, kE360, kE370});
  PutJumpTable(0x00434030, {kVWalk, kVBoost, kVCoast, kVAir, kVCoast, kVCoast, kVCoast, kVAttack1, kVAttack2});
  auto descriptors = [](u32 base, u32 count) {
    for (u32 i = 0; i < count; ++i) {
      Put32(base + 16 * i, base + 16 * i);
      Put32(base + 16 * i + 4, 0x44);
      Put32(base + 16 * i + 8, 0x88);
      Put32(base + 16 * i + 12, kStartMotion);
    }
  };
  descriptors(0x003CB100, 9);
  descriptors(0x003CB1B0, 9);
  descriptors(0x003CB240, 9);
  descriptors(0x003CB2D0, 8);
  descriptors(0x003CB360, 8);
  for (u32 i = 0; i < 8; ++i) PutF32(0x003CB190 + 4 * i, 0.5f + static_cast<float>(i));
  PutF32(0x0043E7E0, 0.125f);
  PutF32(0x0043E7E4, 0.25f);
  PutF32(0x0043E7E8, 7.0f);
  PutF32(0x0043E7EC, 0.5f);
  PutF32(0x0043E7F0, 1.0f);
  PutF32(0x0043E7F4, 0.75f);
  PutF32(0x0043E7F8, 3.0f);
  PutF32(0x0043E7FC, 6.0f);
  PutF32(0x0043E800, -3.0f);
  PutF32(0x0043E804, 6.0f);
  PutRecord(kBlock, {F32(44, 2.0f), F32(68, 4.0f), F32(80, 0.25f), F32(84, 5.0f), F32(88, 0.125f), F32(92, 6.0f),
                     F32(96, 2.0f), F32(100, 2.0f)});
}

struct ESetup {
  u8 move = 0x08;
  u16 cmd = 0, prev = 0;
  u32 contacts = 1;  // bits 56-57
  u16 window = 0;
  u8 saved = 0;
  u16 weapon = 0;  // parameter block +240
  float vspeed = 0.0f;
  u64 motion_end = 1;
  i32 countdown = 0;
  u64 flags = 0;  // +248
  float heading = 0.0f, yaw = 0.0f, pitch = 0.0f;
  u8 group = 0;
  u32 logic0 = kInput;  // the logic table's word for state 0
};

struct Seen {
  std::vector<u32> calls;
  std::vector<u32> heads;
  u32 descriptor = 0;  // a1 of the motion starter, 0 when not called
};

void Lay(const ESetup& k) {
  LayTables(k.logic0);
  PutRecord(kUnit, {U32(0, kBody), U8(8, k.saved), U8(9, k.group), U32(16, static_cast<u32>(k.countdown)),
                    U32(20, kObjectA), U32(24, kObjectB)});
  Put8(kUnit + 91, k.move);
  Put64(kUnit + 112, static_cast<u64>(k.contacts) << 56);
  Put16(kUnit + 122, k.window);
  Put16(kUnit + 124, k.cmd);
  Put16(kUnit + 126, k.prev);
  PutF32(kUnit + 160, k.vspeed);
  PutF32(kUnit + 172, k.yaw);
  PutF32(kUnit + 176, 0.5f);
  Put64(kUnit + 248, k.flags);
  PutF32(kUnit + 312, k.pitch);
  Put32(kBody + 160, kParts);
  Put32(kBody + 220, kBlock);
  PutF32(kBody + 20, 10.0f);
  PutF32(kBody + 36, k.heading);
  Put16(kBlock + 240, k.weapon);
}

const std::vector<u32> kCallees = {kCopy,    kFire,     kLanding, kAttackSound, kMove, kPartMove,    kThrust,
                                   kForward, kScale,    kKeySound, kTurnRate,   kLoop, kThrustStart, kStopLoop,
                                   kObject,  kStartMotion};

Seen RunE(const ESetup& k, std::function<void(StandIns&)> check = {}) {
  GuestTable table;
  AddGameRow(table, kUpd);
  table.Register();
  StandIns s;
  for (u32 a : kCallees) s.Add(a);
  s.Add(kMotionEnd, StandIns::Returns(k.motion_end));
  s.Add(0x00300000);
  Lay(k);
  Context ctx = NewGuestContext();
  Seen seen;
  {
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kUpd);
    seen.heads = heads.Heads();
  }
  seen.calls = s.Order();
  if (!s.Calls(kStartMotion).empty()) {
    const RecordedCall& m = s.Calls(kStartMotion)[0];
    EXPECT_EQ(A(m, 0), kBody);
    EXPECT_EQ(A(m, 2), 0x44u);
    EXPECT_EQ(A(m, 3), 0x88u);
    seen.descriptor = A(m, 1);
  }
  if (check) check(s);
  return seen;
}

TEST(CommandUpdate, PerStateAndCommandTheStateTheMotionTheCallsAndTheUnitsCharged) {
  struct Case {
    const char* name;
    ESetup setup;
    u8 move;
    u32 descriptor;
    std::vector<u32> calls;  // before the thrust effects and the two scene-object calls
    std::vector<u32> stretches;
    bool thrust = false;        // the looping sound, else its stop
    bool thrust_start = false;  // the thrust start sound
  };
  const std::vector<Case> cases = {
      {"standing", {.move = 0x08}, 0x08, 0, {kCopy, kPartMove, kKeySound}, {kUpd, kInput, kVWalk}},
      {"walk forward", {.move = 0x08, .cmd = 0x10}, 0x00, 0x003CB100, {kCopy, kStartMotion, kPartMove, kKeySound},
       {kUpd, kInput, kEWalk, kVWalk}},
      {"0x10 with 0x40 and 0x400 with 0x800", {.move = 0x00, .cmd = 0x0C50}, 0x01, 0x003CB110,
       {kCopy, kStartMotion, kPartMove, kKeySound}, {kUpd, kInput, kEWalk, kVWalk}},
      {"turn from standing", {.move = 0x08, .cmd = 0x20}, 0x68, 0x003CB3C0,
       {kCopy, kStartMotion, kScale, kMove, kTurnRate}, {kUpd, kInput, kETurn, kVCoast}},
      {"0x80 with 0x20 turns by -1", {.move = 0x08, .cmd = 0xA0}, 0x68, 0x003CB3D0,
       {kCopy, kStartMotion, kScale, kMove, kTurnRate}, {kUpd, kInput, kETurn, kVCoast}},
      {"a turn bit while walking keeps walking", {.move = 0x00, .cmd = 0x90}, 0x00, 0,
       {kCopy, kPartMove, kKeySound, kTurnRate}, {kUpd, kInput, kVWalk}},
      {"the turn ends", {.move = 0x68}, 0x08, 0x003CB180, {kCopy, kStartMotion, kPartMove, kKeySound},
       {kUpd, kInput, kEWalk, kVWalk}},
      {"boost start", {.move = 0x00, .cmd = 0x4010}, 0x10, 0x003CB1B0, {kCopy, kStartMotion, kThrust, kMove},
       {kUpd, kInput, kEBoost, kVBoost}},
      {"boost held", {.move = 0x10, .cmd = 0x4010}, 0x10, 0, {kCopy, kThrust, kMove}, {kUpd, kInput, kVBoost}, true,
       true},
      {"boost held, thrust the frame before", {.move = 0x10, .cmd = 0x4010, .flags = u64{1} << 40}, 0x10, 0,
       {kCopy, kThrust, kMove}, {kUpd, kInput, kVBoost}, true},
      {"boost released: the window opens on the saved direction", {.move = 0x13}, 0x18, 0x003CB1B0 + 48,
       {kCopy, kStartMotion, kThrust, kMove}, {kUpd, kInput, kEBoost, kVBoost}, true, true},
      {"boost held standing with the window shut", {.move = 0x13, .cmd = 0x4000}, 0x58, 0x003CB240 + 48,
       {kCopy, kStartMotion, kScale, kMove}, {kUpd, kInput, kEBoostEnd, kVCoast}, true, true},
      {"the window runs out", {.move = 0x12, .window = 1, .saved = 2}, 0x58, 0x003CB240 + 32,
       {kCopy, kStartMotion, kScale, kMove}, {kUpd, kInput, kEBoostEnd, kVCoast}},
      {"the boost jump", {.move = 0x12, .cmd = 0x4000, .window = 5, .saved = 2}, 0x38, 0x003CB3A0,
       {kCopy, kStartMotion}, {kUpd, kInput, kEAir, kVAir}},
      {"boosting off a ledge", {.move = 0x10, .cmd = 0x4010, .contacts = 0}, 0x30, 0x003CB2D0,
       {kCopy, kStartMotion}, {kUpd, kInput, kEAir, kVAir}, true, true},
      {"jump start", {.move = 0x08, .cmd = 0x4000}, 0x28, 0x003CB390, {kCopy, kStartMotion, kScale, kMove},
       {kUpd, kInput, kE390, kVCoast}},
      {"0x4000 with a turn while standing", {.move = 0x08, .cmd = 0x4020}, 0x68, 0x003CB3C0,
       {kCopy, kStartMotion, kScale, kMove, kTurnRate}, {kUpd, kInput, kETurn, kVCoast}},
      {"take-off", {.move = 0x28}, 0x38, 0x003CB3A0, {kCopy, kMotionEnd, kStartMotion}, {kUpd, kTakeOff, kEAir, kVAir}},
      {"take-off motion playing", {.move = 0x28, .motion_end = 0}, 0x28, 0, {kCopy, kMotionEnd, kScale, kMove},
       {kUpd, kTakeOff, kVCoast}},
      {"landing on kind 57", {.move = 0x38, .contacts = 2}, 0x48, 0x003CB380,
       {kCopy, kLanding, kStartMotion, kScale, kMove}, {kUpd, kInput, kE380, kVCoast}},
      {"landing on kind 56", {.move = 0x38, .contacts = 1}, 0x08, 0x003CB180,
       {kCopy, kStartMotion, kPartMove, kKeySound}, {kUpd, kInput, kEWalk, kVWalk}},
      {"both contact bits in the air: still airborne", {.move = 0x38, .contacts = 3}, 0x38, 0x003CB3A0,
       {kCopy, kStartMotion, kThrust, kMove}, {kUpd, kInput, kEAir, kVAir}},
      {"airborne rising by vertical speed above 0", {.move = 0x38, .contacts = 0, .vspeed = 0.5f}, 0x38, 0x003CB3B0,
       {kCopy, kStartMotion, kThrust, kMove}, {kUpd, kInput, kEAir, kVAir}},
      {"airborne thrust", {.move = 0x38, .cmd = 0x4000, .contacts = 0, .vspeed = -1.0f}, 0x38, 0x003CB3A0,
       {kCopy, kStartMotion, kThrust, kMove}, {kUpd, kInput, kEAir, kVAir}, true, true},
      {"walking off a ledge", {.move = 0x00, .cmd = 0x10, .contacts = 0}, 0x30, 0x003CB2D0,
       {kCopy, kStartMotion, kThrust, kMove}, {kUpd, kInput, kEAir, kVAir}},
      {"settle", {.move = 0x58}, 0x08, 0x003CB180, {kCopy, kMotionEnd, kStartMotion, kPartMove, kKeySound},
       {kUpd, kSettle, kEWalk, kVWalk}},
      {"weapon 4 with the boost: state 1 wins", {.move = 0x00, .cmd = 0x6010, .weapon = 1}, 0x10, 0x003CB1B0,
       {kCopy, kFire, kStartMotion, kThrust, kMove}, {kUpd, kInput, kEBoost, kVBoost}},
      {"weapon 4 standing", {.move = 0x08, .cmd = 0x2000, .weapon = 1}, 0x78, 0x003CB360,
       {kCopy, kFire, kStartMotion, kForward, kMove}, {kUpd, kInput, kE360, kVAttack1}},
      {"weapon 4 in the air", {.move = 0x38, .cmd = 0x2000, .contacts = 0, .weapon = 1}, 0x88, 0x003CB370,
       {kCopy, kFire, kStartMotion, kForward, kMove}, {kUpd, kInput, kE370, kVAttack2}},
      {"no weapon 4", {.move = 0x08, .cmd = 0x2000}, 0x08, 0, {kCopy, kPartMove, kKeySound}, {kUpd, kInput, kVWalk}},
      {"ground attack at countdown 6: the attack sound", {.move = 0x78, .motion_end = 0, .countdown = 6}, 0x78, 0,
       {kCopy, kMotionEnd, kAttackSound, kForward, kMove}, {kUpd, kGround, kVAttack1}, true, true},
      {"ground attack ends", {.move = 0x73, .countdown = 0}, 0x03, 0x003CB130,
       {kCopy, kMotionEnd, kStartMotion, kPartMove, kKeySound}, {kUpd, kGround, kEWalk, kVWalk}, true, true},
      {"air attack lands", {.move = 0x88, .contacts = 1, .motion_end = 0, .countdown = 4}, 0x08, 0x003CB180,
       {kCopy, kMotionEnd, kStartMotion, kPartMove, kKeySound}, {kUpd, kAir, kEWalk, kVWalk}},
      {"air attack runs", {.move = 0x88, .contacts = 0, .motion_end = 0, .countdown = 0}, 0x88, 0,
       {kCopy, kMotionEnd, kScale, kMove}, {kUpd, kAir, kVAttack2}},
      {"air attack ends", {.move = 0x88, .contacts = 0}, 0x38, 0x003CB3A0, {kCopy, kMotionEnd, kStartMotion, kThrust,
       kMove}, {kUpd, kAir, kEAir, kVAir}},
      {"major 9 runs no handler", {.move = 0x98, .cmd = 0x4010}, 0x98, 0, {kCopy}, {kUpd}},
      {"a table word inside a stretch enters it there", {.move = 0x08, .logic0 = kInput + 8}, 0x08, 0,
       {kCopy, kPartMove, kKeySound}, {kInput + 8, kVWalk}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Seen seen = RunE(k.setup);
    EXPECT_EQ(Get8(kUnit + 91), k.move);
    EXPECT_EQ(seen.descriptor, k.descriptor);
    std::vector<u32> calls = k.calls;
    if (k.thrust) {
      calls.push_back(kLoop);
      if (k.thrust_start) calls.push_back(kThrustStart);
    } else {
      calls.push_back(kStopLoop);
    }
    calls.push_back(kObject);
    calls.push_back(kObject);
    EXPECT_EQ(seen.calls, calls);
    std::vector<u32> stretches = k.stretches;
    std::vector<u32> units = UnitsOf(stretches);
    if (stretches.front() != kUpd) {
      units = UnitsOf({kUpd});
      for (u32 pc = stretches.front(); pc < kTakeOff; pc += 4) units.push_back(pc);
      for (u32 pc : UnitsOf({stretches.begin() + 1, stretches.end()})) units.push_back(pc);
    }
    EXPECT_EQ(seen.heads, units);
  }
}

TEST(CommandUpdate, ATableWordOutsideTheRoutineIsATailJump) {
  GuestTable table;
  AddGameRow(table, kUpd);
  table.Register();
  StandIns s;
  for (u32 a : kCallees) s.Add(a);
  s.Add(kMotionEnd, StandIns::Returns(1));
  s.Add(0x00300000);
  Lay({.move = 0x08, .logic0 = 0x00300000});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, kUpd);
  EXPECT_EQ(s.Order(), (std::vector<u32>{kCopy, 0x00300000}));
  EXPECT_EQ(Get8(kUnit + 91), 0x08u);
}

TEST(CommandUpdate, TheFieldsItsStepsWriteAndTheRegistersOfItsCalls) {
  {
    SCOPED_TRACE("the float +312: both bits reset it, 0x100 adds, 0x200 alone subtracts");
    struct Pitch { u16 cmd; float after; };
    for (const Pitch& p : {Pitch{0x0100, 1.125f}, Pitch{0x0200, 0.75f}, Pitch{0x0300, 0.0f}, Pitch{0, 1.0f}}) {
      RunE({.cmd = p.cmd, .pitch = 1.0f});
      EXPECT_EQ(GetF32(kUnit + 312), p.after) << p.cmd;
    }
  }
  {
    SCOPED_TRACE("weapon group: a new press steps it, 5 goes to 0, a held bit does nothing");
    struct Group { u8 before; u16 prev; u8 after; };
    for (const Group& g : {Group{0, 0, 1}, Group{5, 0, 0}, Group{2, 0x1000, 2}}) {
      RunE({.cmd = 0x1000, .prev = g.prev, .group = g.before});
      EXPECT_EQ(Get8(kUnit + 9), g.after);
    }
  }
  {
    SCOPED_TRACE("thrust flags: bit 40 moves to bit 41 and is set again by the thrust");
    RunE({.move = 0x10, .cmd = 0x4010, .flags = u64{1} << 40 | 0x55});
    EXPECT_EQ(Get64(kUnit + 248), u64{3} << 40 | 0x55);
    RunE({.move = 0x08, .flags = u64{3} << 40});
    EXPECT_EQ(Get64(kUnit + 248), u64{1} << 41);
  }
  {
    SCOPED_TRACE("the scene objects: on with the thrust, off without");
    RunE({.move = 0x10, .cmd = 0x4010}, [](StandIns& s) {
      ASSERT_EQ(s.Calls(kObject).size(), 2u);
      EXPECT_EQ(A(s.Calls(kObject)[0], 0), kObjectA);
      EXPECT_EQ(A(s.Calls(kObject)[0], 1), 1u);
      EXPECT_EQ(A(s.Calls(kObject)[1], 0), kObjectB);
      EXPECT_EQ(A(s.Calls(kObject)[1], 1), 0xFFFFFFFFu);
      EXPECT_EQ(A(s.Calls(kLoop)[0], 0), kUnit);
      EXPECT_EQ(A(s.Calls(kLoop)[0], 1), kBody);
    });
    RunE({.move = 0x08}, [](StandIns& s) {
      EXPECT_EQ(A(s.Calls(kObject)[0], 1), 0u);
      EXPECT_EQ(A(s.Calls(kObject)[1], 1), 0u);
      EXPECT_EQ(A(s.Calls(kStopLoop)[0], 0), kUnit);
    });
  }
  {
    SCOPED_TRACE("the take-off from state 2 and the boost jump lift the body");
    RunE({.move = 0x28});
    EXPECT_EQ(GetF32(kBody + 20), 7.5f) << "10 - (2.0 + 0.5)";
    EXPECT_EQ(GetF32(kUnit + 160), -4.0f);
    RunE({.move = 0x12, .cmd = 0x4000, .window = 5});
    EXPECT_EQ(GetF32(kBody + 20), 7.5f);
    EXPECT_EQ(GetF32(kUnit + 160), -20.0f);
    EXPECT_EQ(Get16(kUnit + 122), 0u);
  }
  {
    SCOPED_TRACE("the thrust in the air stops at -(P+100)");
    RunE({.move = 0x38, .cmd = 0x4000, .contacts = 0, .vspeed = -1.0f});
    EXPECT_EQ(GetF32(kUnit + 160), -2.0f) << "-1 - 2.5 held at -2";
    RunE({.move = 0x38, .cmd = 0x4000, .contacts = 0, .vspeed = 2.0f});
    EXPECT_EQ(GetF32(kUnit + 160), -0.5f);
  }
  {
    SCOPED_TRACE("the window and the saved direction");
    RunE({.move = 0x13});
    EXPECT_EQ(Get16(kUnit + 122), 13u);
    EXPECT_EQ(Get8(kUnit + 8), 3u);
    RunE({.move = 0x12, .window = 5, .saved = 2});
    EXPECT_EQ(Get16(kUnit + 122), 4u);
  }
  {
    SCOPED_TRACE("the fire countdown: 15 on a shot, down to 0 and no further, cleared on a landing");
    RunE({.move = 0x08, .cmd = 0x2000, .weapon = 1}, [](StandIns& s) {
      const RecordedCall& fire = s.Calls(kFire)[0];
      EXPECT_EQ(std::vector<u32>({A(fire, 0), A(fire, 1), A(fire, 2), A(fire, 3), A(fire, 4)}),
                std::vector<u32>({kUnit, kBody, 4, 0, 0}));
      const RecordedCall& forward = s.Calls(kForward)[0];
      EXPECT_EQ(forward.fpr[0], Bits(3.0f));
      EXPECT_EQ(forward.fpr[1], Bits(3.0f));
    });
    EXPECT_EQ(Get32(kUnit + 16), 15u);
    RunE({.move = 0x78, .motion_end = 0, .countdown = 1});
    EXPECT_EQ(Get32(kUnit + 16), 0u);
    RunE({.move = 0x78, .motion_end = 0, .countdown = 0}, [](StandIns& s) {
      EXPECT_EQ(s.Calls(kScale)[0].fpr[0], Bits(0.0f));
      EXPECT_EQ(s.Calls(kMove)[0].fpr[0], Bits(1.0f));
    });
    EXPECT_EQ(Get32(kUnit + 16), 0u);
    RunE({.move = 0x88, .motion_end = 0, .countdown = 9});
    EXPECT_EQ(Get32(kUnit + 16), 0u);
    RunE({.move = 0x88, .contacts = 0, .motion_end = 0, .countdown = 9},
         [](StandIns& s) { EXPECT_EQ(s.Calls(kMove)[0].fpr[0], Bits(0.75f)); });
    EXPECT_EQ(Get32(kUnit + 16), 8u);
  }
  {
    SCOPED_TRACE("the landing sound, the walk, the boost and the airborne steering");
    RunE({.move = 0x38, .contacts = 2}, [](StandIns& s) {
      const RecordedCall& l = s.Calls(kLanding)[0];
      EXPECT_EQ(std::vector<u32>({A(l, 0), A(l, 1), A(l, 2), l.fpr[0]}),
                std::vector<u32>({kBlock + 120, kBody + 16, 0, Bits(1.0f)}));
      const RecordedCall& copy = s.Calls(kCopy)[0];
      EXPECT_EQ(A(copy, 0), kUnit + 256);
      EXPECT_EQ(A(copy, 1), kBody + 16);
      EXPECT_EQ(copy.Ra(), kUpd + 16);
    });
    RunE({.move = 0x08}, [](StandIns& s) {
      const RecordedCall& p = s.Calls(kPartMove)[0];
      EXPECT_EQ(std::vector<u32>({A(p, 0), A(p, 1), p.fpr[0], p.fpr[1]}),
                std::vector<u32>({kUnit, kParts, Bits(7.0f), Bits(1.0f)}));
      const RecordedCall& k = s.Calls(kKeySound)[0];
      EXPECT_EQ(A(k, 0), kBody);
      EXPECT_EQ(A(k, 1), kBlock + 112);
    });
    EXPECT_EQ(Get32(kParts + 148), 0x003CB1B0u) << "the word at 0x3cb190 + 4 x 8, the first of 0x3cb1b0";
    RunE({.move = 0x00, .cmd = 0x4010}, [](StandIns& s) {
      const RecordedCall& t = s.Calls(kThrust)[0];
      EXPECT_EQ(std::vector<u32>({A(t, 0), A(t, 1), t.fpr[0], t.fpr[1]}),
                std::vector<u32>({kUnit, kBody, Bits(0.25f), Bits(5.0f)}));
      const RecordedCall& m = s.Calls(kMove)[0];
      EXPECT_EQ(std::vector<u32>({A(m, 0), A(m, 1), A(m, 2), m.fpr[0]}),
                std::vector<u32>({kUnit, kBody, kUnit + 144, Bits(1.0f)}));
    });
    RunE({.move = 0x38, .contacts = 0}, [](StandIns& s) {
      EXPECT_EQ(s.Calls(kThrust)[0].fpr[0], Bits(0.125f));
      EXPECT_EQ(s.Calls(kThrust)[0].fpr[1], Bits(6.0f));
    });
    RunE({.move = 0x68, .cmd = 0x20}, [](StandIns& s) {
      EXPECT_EQ(s.Calls(kScale)[0].fpr[0], Bits(0.5f));
      const RecordedCall& t = s.Calls(kTurnRate)[0];
      EXPECT_EQ(std::vector<u32>({A(t, 0), A(t, 1), A(t, 2), t.fpr[0]}),
                std::vector<u32>({kUnit, kBody, kBlock, Bits(1.0f)}));
    });
  }
  {
    SCOPED_TRACE("yaw decay and the heading wrap, each further pass one unit at 0x16f158");
    struct Heading { float heading, yaw, after_heading, after_yaw; u32 passes; };
    for (const Heading& h : {Heading{2.5f, 1.0f, -2.75f, 0.75f, 0}, Heading{3.0f, 0.0f, 3.0f, 0.0f, 0},
                             Heading{-3.0f, 0.0f, -3.0f, 0.0f, 0}, Heading{-8.0f, 0.0f, -2.0f, 0.0f, 0},
                             Heading{14.0f, 0.0f, 2.0f, 0.0f, 1}, Heading{-16.0f, 0.0f, 2.0f, 0.0f, 2}}) {
      SCOPED_TRACE(h.heading);
      const Seen seen = RunE({.heading = h.heading, .yaw = h.yaw});
      EXPECT_EQ(GetF32(kBody + 36), h.after_heading);
      EXPECT_EQ(GetF32(kUnit + 172), h.after_yaw);
      std::vector<u32> units = UnitsOf({kUpd, kInput, kVWalk});
      for (u32 i = 0; i < h.passes; ++i) units.push_back(kVAttack2);
      EXPECT_EQ(seen.heads, units);
    }
  }
}

TEST(CommandUpdate, StoppedAtAnyUnitAndResumedACallLeavesWhatOneRunLeaves) {
  GuestTable table;
  AddGameRow(table, kUpd);
  table.Register();
  for (const ESetup& k : std::vector<ESetup>{{.move = 0x00, .cmd = 0x6010, .weapon = 1},
                                             {.move = 0x38, .contacts = 2, .heading = 14.0f},
                                             {.move = 0x28}}) {
    const auto run = [&](Context& ctx) {
      StandIns s;
      for (u32 a : kCallees) s.Add(a);
      s.Add(kMotionEnd, StandIns::Returns(1));
      Lay(k);
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, kUpd);
      std::string out;
      for (u32 a : s.Order()) out += std::to_string(a) + " ";
      for (u32 o : {8u, 16u, 88u, 120u, 160u, 172u, 248u, 252u}) out += std::to_string(Get32(kUnit + o)) + " ";
      out += std::to_string(Get32(kBody + 20)) + " " + std::to_string(Get32(kBody + 36));
      return out;
    };
    const std::vector<u32> units = BudgetSweep(run, kUpd, kUpdEnd);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), kUpd);
  }
}

}  // namespace
