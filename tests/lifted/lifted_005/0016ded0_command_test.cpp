// Tests of the command-driven update 0x16e7f8 (generated/guest/lifted_005/0016ded0.cpp), in the
// per-instruction form: per state byte and command, the state byte it leaves, the motion
// descriptor it starts, the calls in order and every budget unit charged (budget 0, the recording
// hook), with the three handler tables laid from the handler entries; the fields its steps write;
// table words inside a stretch and outside the routine; the budget sweep.
#include <gtest/gtest.h>

#include <functional>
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

// UnitsOf takes the end of a stretch from the next entry here, so the names must stay in rising
// address order with no stretch left out. An entry dropped or moved would give its neighbour the
// wrong length, and the expected unit lists would no longer match.
const std::vector<u32> kNamed = {game::kUpdE,     game::kELInput, game::kELTakeOff, game::kELSettle, game::kELGround,
                                 game::kELAir,    game::kEEWalk,  game::kEETurn,    game::kEEBoost,  game::kEEBoostEnd,
                                 game::kEE390,    game::kEE380,   game::kEEAir,     game::kEE360,    game::kEE370,
                                 game::kEVWalk,   game::kEVBoost, game::kEVCoast,   game::kEVAir,    game::kEVAttack1,
                                 game::kEVAttack2};

constexpr u32 kAttackSound = 0x00162FB8, kThrust = 0x0016BD08;
constexpr u32 kForward = 0x0016AB18, kScale = 0x0016AC10, kTurnRate = 0x0016BE38;
constexpr u32 kObject = 0x00171A60;
// The update does not reach this address by a fixed call. LayTables puts it in the fourth word of
// each motion descriptor, so a recorded call to it shows that a descriptor was picked and
// followed.
constexpr u32 kStartMotion = 0x00200000;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kBlock = 0x01000800, kParts = 0x01010000;
constexpr u32 kObjectA = 0x01020000, kObjectB = 0x01020400;

// Narrows a recorded argument to its low 32 bits, so it compares directly with guest addresses and
// can stand in a u32 list beside raw float bits.
u32 A(const RecordedCall& r, int n) { return static_cast<u32>(r.Arg(n)); }

// The units of the stretches entered, in order, each from its named address to the next.
std::vector<u32> UnitsOf(const std::vector<u32>& stretches) {
  std::vector<u32> pcs;
  for (u32 s : stretches) {
    // This end serves the last name, which has no successor. It also serves an address that is not
    // in kNamed, which would therefore run all the way to kChain; the case that enters a stretch
    // in the middle has to build its own list for that reason.
    u32 end = game::kChain;
    for (size_t i = 0; i + 1 < kNamed.size(); ++i) {
      if (kNamed[i] == s) end = kNamed[i + 1];
    }
    // Instructions are four bytes long and each is one unit, so a stretch gives one address per
    // word, with the end excluded because it belongs to the next stretch.
    for (u32 pc = s; pc < end; pc += 4) pcs.push_back(pc);
  }
  return pcs;
}

// Lays all constant data the update reads in these tests. The parameter replaces just the first
// table's word for state 0, so a test can send a standing unit to an address of its choice while
// the other states keep their handlers.
void LayTables(u32 logic0 = game::kELInput) {
  // Each table has nine words, 0x24 bytes, and starts 0x30 after the one before, so 0x0C bytes
  // stay poisoned behind each. An index past state 8 then meets poison and not a usable handler
  // address.
  Poison(0x00433FD0, 0x90);  // the words between and after the tables too
  // The high digit of the state byte indexes all three tables, but at different moments. This one
  // takes the state found on entry, the second the state just entered, the third the state that
  // results. The take-off from 0x28 reads word 2 here (kELTakeOff), changes to 0x38, then reads
  // word 3 of the others (kEEAir, kEVAir).
  PutJumpTable(0x00433FD0, {logic0, game::kELInput, game::kELTakeOff, game::kELInput, game::kELSettle, game::kELSettle,
                            game::kELInput, game::kELGround, game::kELAir});
  // Used when a state is entered or entered again, which is also when a motion starts. Cases that
  // expect descriptor 0 pass this table by and go straight from the first to the third.
  PutJumpTable(0x00434000, {game::kEEWalk, game::kEEBoost, game::kEE390, game::kEEAir, game::kEE380, game::kEEBoostEnd,
                            game::kEETurn, game::kEE360, game::kEE370});
  PutJumpTable(0x00434030, {game::kEVWalk, game::kEVBoost, game::kEVCoast, game::kEVAir, game::kEVCoast, game::kEVCoast,
                            game::kEVCoast, game::kEVAttack1, game::kEVAttack2});
  // Each 16-byte record holds its own address in the first word, so the a1 that reaches the motion
  // starter tells which record was chosen. The words 0x44 and 0x88 are markers that RunE expects
  // back as a2 and a3, and the last word is the routine to call.
  auto descriptors = [](u32 base, u32 count) {
    for (u32 i = 0; i < count; ++i) {
      Put32(base + 16 * i, base + 16 * i);
      Put32(base + 16 * i + 4, 0x44);
      Put32(base + 16 * i + 8, 0x88);
      Put32(base + 16 * i + 12, kStartMotion);
    }
  };
  // The first four tables are indexed by a direction. Walking in direction 1 takes 0x3CB100 + 16 =
  // 0x3CB110, and standing, direction 8, takes 0x3CB180, which is why this table needs nine
  // records.
  descriptors(0x003CB100, 9);
  descriptors(0x003CB1B0, 9);
  descriptors(0x003CB240, 9);
  descriptors(0x003CB2D0, 8);
  // These records belong to motions without a direction: 0 and 1 for the two attacks, 2 for the
  // landing, 3 for the jump start, 4 and 5 for the air, 6 and 7 for the two turns. Record 5, at
  // 0x3CB3B0, is the one for a vertical speed above 0.
  descriptors(0x003CB360, 8);
  // Eight floats from 0x3CB190 end exactly where the next descriptor table begins, at 0x3CB1B0.
  // Index 8 therefore reads that table's first word, and the walk check on kParts + 148 relies on
  // this layout.
  for (u32 i = 0; i < 8; ++i) PutF32(0x003CB190 + 4 * i, 0.5f + static_cast<float>(i));
  // The values laid here are exact in binary, as are the sums the tests make of them, so results
  // can be compared with plain equality. For example, 1.0 + 0.125 gives 1.125 and 1.0 - 0.25 gives
  // 0.75 for the float at +312.
  PutF32(0x0043E7E0, 0.125f);
  PutF32(0x0043E7E4, 0.25f);
  PutF32(0x0043E7E8, 7.0f);
  PutF32(0x0043E7EC, 0.5f);
  PutF32(0x0043E7F0, 1.0f);
  PutF32(0x0043E7F4, 0.75f);
  // The heading limits and steps: above 3 subtract 6, below -3 add 6. Both comparisons are strict,
  // so a heading of exactly 3 or -3 stays as it is.
  PutF32(0x0043E7F8, 3.0f);
  PutF32(0x0043E7FC, 6.0f);
  PutF32(0x0043E800, -3.0f);
  PutF32(0x0043E804, 6.0f);
  // The pair at +80 and +84 goes to kThrust during a boost, the pair at +88 and +92 in the air.
  // The four values differ from each other, so a routine that read the wrong pair would fail the
  // register checks.
  PutRecord(kBlock, {F32(44, 2.0f), F32(68, 4.0f), F32(80, 0.25f), F32(84, 5.0f), F32(88, 0.125f), F32(92, 6.0f),
                     F32(96, 2.0f), F32(100, 2.0f)});
}

// The defaults describe a unit standing on the ground with no command and its motion finished, so
// a case names just what differs. Cases use designated initializers, which C++ accepts only in
// declaration order; moving a field here would stop them from compiling.
struct ESetup {
  // The high digit is the state and the low digit the direction, 0 to 7, with 8 for none. So 0x08
  // is standing, 0x13 is boosting in direction 3, and 0x98 is state 9, beyond the nine table
  // words, for which no handler runs.
  u8 move = 0x08;
  u16 cmd = 0, prev = 0;
  // Lay shifts this up by 56, so 1 sets bit 56, 2 sets bit 57 and 0 means no contact. In the air
  // either bit alone is a landing, but both together still count as airborne.
  u32 contacts = 1;  // bits 56-57
  // Counts down while a released boost runs on. 0x4000 without a direction makes the boost jump if
  // this is above 0 and ends the boost if it is 0.
  u16 window = 0;
  u8 saved = 0;
  u16 weapon = 0;  // parameter block +240
  float vspeed = 0.0f;
  u64 motion_end = 1;
  i32 countdown = 0;
  u64 flags = 0;  // +248
  float heading = 0.0f, yaw = 0.0f, pitch = 0.0f;
  u8 group = 0;
  u32 logic0 = game::kELInput;  // the logic table's word for state 0
};

// What one run leaves besides guest memory. The unit list is kept apart from the calls because the
// two prove different things: which stretches were entered, and what their steps did.
struct Seen {
  RecordList<u32> calls;
  RecordList<u32> heads;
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

// Routines whose answers these tests do not script. They are recorded without running, so the
// update's own writes are all that changes the unit and the body. kChannel0Finished stays out
// because its answer decides the next state.
const std::vector<u32> kCallees = {game::kCopyQuadword,
                                   game::kFire,
                                   game::kSoundRecord,
                                   kAttackSound,
                                   game::kStageMove,
                                   game::kMotionMove,
                                   kThrust,
                                   kForward,
                                   kScale,
                                   game::kKeySound,
                                   kTurnRate,
                                   game::kStartLoopSound,
                                   game::kOneShot,
                                   game::kStopLoop,
                                   kObject,
                                   kStartMotion};

// Lays the setup, runs the update once and collects the result. Guest memory keeps its contents
// after the return, so callers read fields directly; the recorded calls die with the local
// StandIns, so register checks must come in through the callback.
Seen RunE(const ESetup& k, std::function<void(StandIns&)> check = {}) {
  GuestTable table;
  AddGameRow(table, game::kUpdE);
  table.Register();
  StandIns s;
  for (u32 a : kCallees) s.Add(a);
  s.Add(game::kChannel0Finished, StandIns::Returns(k.motion_end));
  s.Add(0x00300000);
  Lay(k);
  Context ctx = NewGuestContext();
  Seen seen;
  {
    // The recorder is confined to this block so that it listens during the one guest call, and its
    // list is copied out before it is destroyed.
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kUpdE);
    seen.heads = heads.Heads();
  }
  seen.calls = s.Order();
  // Looks at the first start alone. A second one would still be noticed, since the full call order
  // is compared as well.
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

// Each case follows one path: the common head, one logic stretch, an entry stretch if a state is
// entered, then the state's own stretch. For the boost jump, 0x12 with 0x4000 and window 5 goes
// through kELInput to state 3, so kEEAir starts 0x3CB3A0 and kEVAir follows.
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
  // clang-format off
  const std::vector<Case> cases = {
      {"standing", {.move = 0x08}, 0x08, 0, {game::kCopyQuadword, game::kMotionMove, game::kKeySound},
       {game::kUpdE, game::kELInput, game::kEVWalk}},
      {"walk forward", {.move = 0x08, .cmd = 0x10}, 0x00, 0x003CB100,
       {game::kCopyQuadword, kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kUpdE, game::kELInput, game::kEEWalk, game::kEVWalk}},
      {"0x10 with 0x40 and 0x400 with 0x800", {.move = 0x00, .cmd = 0x0C50}, 0x01, 0x003CB110,
       {game::kCopyQuadword, kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kUpdE, game::kELInput, game::kEEWalk, game::kEVWalk}},
      {"turn from standing", {.move = 0x08, .cmd = 0x20}, 0x68, 0x003CB3C0,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove, kTurnRate},
       {game::kUpdE, game::kELInput, game::kEETurn, game::kEVCoast}},
      {"0x80 with 0x20 turns by -1", {.move = 0x08, .cmd = 0xA0}, 0x68, 0x003CB3D0,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove, kTurnRate},
       {game::kUpdE, game::kELInput, game::kEETurn, game::kEVCoast}},
      {"a turn bit while walking keeps walking", {.move = 0x00, .cmd = 0x90}, 0x00, 0,
       {game::kCopyQuadword, game::kMotionMove, game::kKeySound, kTurnRate},
       {game::kUpdE, game::kELInput, game::kEVWalk}},
      {"the turn ends", {.move = 0x68}, 0x08, 0x003CB180,
       {game::kCopyQuadword, kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kUpdE, game::kELInput, game::kEEWalk, game::kEVWalk}},
      {"boost start", {.move = 0x00, .cmd = 0x4010}, 0x10, 0x003CB1B0,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEEBoost, game::kEVBoost}},
      {"boost held", {.move = 0x10, .cmd = 0x4010}, 0x10, 0, {game::kCopyQuadword, kThrust, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEVBoost}, true,
       true},
      {"boost held, thrust the frame before", {.move = 0x10, .cmd = 0x4010, .flags = u64{1} << 40}, 0x10, 0,
       {game::kCopyQuadword, kThrust, game::kStageMove}, {game::kUpdE, game::kELInput, game::kEVBoost}, true},
      {"boost released: the window opens on the saved direction", {.move = 0x13}, 0x18, 0x003CB1B0 + 48,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEEBoost, game::kEVBoost}, true, true},
      {"boost held standing with the window shut", {.move = 0x13, .cmd = 0x4000}, 0x58, 0x003CB240 + 48,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEEBoostEnd, game::kEVCoast}, true, true},
      {"the window runs out", {.move = 0x12, .window = 1, .saved = 2}, 0x58, 0x003CB240 + 32,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEEBoostEnd, game::kEVCoast}},
      {"the boost jump", {.move = 0x12, .cmd = 0x4000, .window = 5, .saved = 2}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, kStartMotion}, {game::kUpdE, game::kELInput, game::kEEAir, game::kEVAir}},
      {"boosting off a ledge", {.move = 0x10, .cmd = 0x4010, .contacts = 0}, 0x30, 0x003CB2D0,
       {game::kCopyQuadword, kStartMotion}, {game::kUpdE, game::kELInput, game::kEEAir, game::kEVAir}, true, true},
      {"jump start", {.move = 0x08, .cmd = 0x4000}, 0x28, 0x003CB390,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEE390, game::kEVCoast}},
      {"0x4000 with a turn while standing", {.move = 0x08, .cmd = 0x4020}, 0x68, 0x003CB3C0,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove, kTurnRate},
       {game::kUpdE, game::kELInput, game::kEETurn, game::kEVCoast}},
      {"take-off", {.move = 0x28}, 0x38, 0x003CB3A0, {game::kCopyQuadword, game::kChannel0Finished, kStartMotion},
       {game::kUpdE, game::kELTakeOff, game::kEEAir, game::kEVAir}},
      {"take-off motion playing", {.move = 0x28, .motion_end = 0}, 0x28, 0,
       {game::kCopyQuadword, game::kChannel0Finished, kScale, game::kStageMove},
       {game::kUpdE, game::kELTakeOff, game::kEVCoast}},
      {"landing on kind 57", {.move = 0x38, .contacts = 2}, 0x48, 0x003CB380,
       {game::kCopyQuadword, game::kSoundRecord, kStartMotion, kScale, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEE380, game::kEVCoast}},
      {"landing on kind 56", {.move = 0x38, .contacts = 1}, 0x08, 0x003CB180,
       {game::kCopyQuadword, kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kUpdE, game::kELInput, game::kEEWalk, game::kEVWalk}},
      {"both contact bits in the air: still airborne", {.move = 0x38, .contacts = 3}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEEAir, game::kEVAir}},
      {"airborne rising by vertical speed above 0", {.move = 0x38, .contacts = 0, .vspeed = 0.5f}, 0x38, 0x003CB3B0,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEEAir, game::kEVAir}},
      {"airborne thrust", {.move = 0x38, .cmd = 0x4000, .contacts = 0, .vspeed = -1.0f}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEEAir, game::kEVAir}, true, true},
      {"walking off a ledge", {.move = 0x00, .cmd = 0x10, .contacts = 0}, 0x30, 0x003CB2D0,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEEAir, game::kEVAir}},
      {"settle", {.move = 0x58}, 0x08, 0x003CB180,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kUpdE, game::kELSettle, game::kEEWalk, game::kEVWalk}},
      {"weapon 4 with the boost: state 1 wins", {.move = 0x00, .cmd = 0x6010, .weapon = 1}, 0x10, 0x003CB1B0,
       {game::kCopyQuadword, game::kFire, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEEBoost, game::kEVBoost}},
      {"weapon 4 standing", {.move = 0x08, .cmd = 0x2000, .weapon = 1}, 0x78, 0x003CB360,
       {game::kCopyQuadword, game::kFire, kStartMotion, kForward, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEE360, game::kEVAttack1}},
      {"weapon 4 in the air", {.move = 0x38, .cmd = 0x2000, .contacts = 0, .weapon = 1}, 0x88, 0x003CB370,
       {game::kCopyQuadword, game::kFire, kStartMotion, kForward, game::kStageMove},
       {game::kUpdE, game::kELInput, game::kEE370, game::kEVAttack2}},
      {"no weapon 4", {.move = 0x08, .cmd = 0x2000}, 0x08, 0, {game::kCopyQuadword, game::kMotionMove, game::kKeySound},
       {game::kUpdE, game::kELInput, game::kEVWalk}},
      {"ground attack at countdown 6: the attack sound", {.move = 0x78, .motion_end = 0, .countdown = 6}, 0x78, 0,
       {game::kCopyQuadword, game::kChannel0Finished, kAttackSound, kForward, game::kStageMove},
       {game::kUpdE, game::kELGround, game::kEVAttack1}, true, true},
      {"ground attack ends", {.move = 0x73, .countdown = 0}, 0x03, 0x003CB130,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kUpdE, game::kELGround, game::kEEWalk, game::kEVWalk}, true, true},
      {"air attack lands", {.move = 0x88, .contacts = 1, .motion_end = 0, .countdown = 4}, 0x08, 0x003CB180,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kUpdE, game::kELAir, game::kEEWalk, game::kEVWalk}},
      {"air attack runs", {.move = 0x88, .contacts = 0, .motion_end = 0, .countdown = 0}, 0x88, 0,
       {game::kCopyQuadword, game::kChannel0Finished, kScale, game::kStageMove},
       {game::kUpdE, game::kELAir, game::kEVAttack2}},
      {"air attack ends", {.move = 0x88, .contacts = 0}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, kThrust,
       game::kStageMove}, {game::kUpdE, game::kELAir, game::kEEAir, game::kEVAir}},
      {"major 9 runs no handler", {.move = 0x98, .cmd = 0x4010}, 0x98, 0, {game::kCopyQuadword}, {game::kUpdE}},
      {"a table word inside a stretch enters it there", {.move = 0x08, .logic0 = game::kELInput + 8}, 0x08, 0,
       {game::kCopyQuadword, game::kMotionMove, game::kKeySound}, {game::kELInput + 8, game::kEVWalk}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Seen seen = RunE(k.setup);
    EXPECT_EQ(Get8(kUnit + 91), k.move);
    EXPECT_EQ(seen.descriptor, k.descriptor);
    std::vector<u32> calls = k.calls;
    // The closing calls depend on the thrust, not on the state left behind. A thrust starts the
    // loop, plus the one-shot if bit 40 of the flags was clear beforehand; otherwise the loop is
    // stopped. Both scene objects are told in either case.
    if (k.thrust) {
      calls.push_back(game::kStartLoopSound);
      if (k.thrust_start) calls.push_back(game::kOneShot);
    } else {
      calls.push_back(game::kStopLoop);
    }
    calls.push_back(kObject);
    calls.push_back(kObject);
    EXPECT_EQ(seen.calls, calls);
    std::vector<u32> stretches = k.stretches;
    std::vector<u32> units = UnitsOf(stretches);
    // The stretch begins at kELInput + 8, which UnitsOf cannot bound. The list is put together by
    // hand: the whole common head, the rest of the logic stretch up to kELTakeOff, then the
    // remaining stretches as usual.
    if (stretches.front() != game::kUpdE) {
      units = UnitsOf({game::kUpdE});
      for (u32 pc = stretches.front(); pc < game::kELTakeOff; pc += 4) units.push_back(pc);
      for (u32 pc : UnitsOf({stretches.begin() + 1, stretches.end()})) units.push_back(pc);
    }
    // A stretch is charged for all its words in address order, whatever its steps decide inside,
    // so the expected list follows from the stretch names alone.
    EXPECT_EQ(seen.heads, units);
  }
}

TEST(CommandUpdate, ATableWordOutsideTheRoutineIsATailJump) {
  GuestTable table;
  AddGameRow(table, game::kUpdE);
  table.Register();
  StandIns s;
  for (u32 a : kCallees) s.Add(a);
  s.Add(game::kChannel0Finished, StandIns::Returns(1));
  s.Add(0x00300000);
  Lay({.move = 0x08, .logic0 = 0x00300000});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, game::kUpdE);
  // The sound and scene-object calls that close a normal update are absent, which shows that
  // control does not come back into the routine after the outside address returns.
  EXPECT_EQ(s.Order(), (std::vector<u32>{game::kCopyQuadword, 0x00300000}));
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
    // A press is new when 0x1000 is set in the command but clear in the previous one. The group
    // runs through 0 to 5, so 5 steps to 0, while 2 with the bit already held stays 2.
    for (const Group& g : {Group{0, 0, 1}, Group{5, 0, 0}, Group{2, 0x1000, 2}}) {
      RunE({.cmd = 0x1000, .prev = g.prev, .group = g.before});
      EXPECT_EQ(Get8(kUnit + 9), g.after);
    }
  }
  {
    SCOPED_TRACE("thrust flags: bit 40 moves to bit 41 and is set again by the thrust");
    // The old bit 40 is copied to bit 41 before the thrust sets bit 40 again, giving both bits,
    // and the low bits 0x55 pass through untouched. In the next run there is no thrust: bit 40
    // moves up, the old bit 41 is dropped, and bit 41 alone remains.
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
      // The second object gets -1 with the thrust where the first gets 1; as an unsigned word that
      // is 0xFFFFFFFF. Without the thrust both get 0.
      EXPECT_EQ(A(s.Calls(kObject)[1], 1), 0xFFFFFFFFu);
      EXPECT_EQ(A(s.Calls(game::kStartLoopSound)[0], 0), kUnit);
      EXPECT_EQ(A(s.Calls(game::kStartLoopSound)[0], 1), kBody);
    });
    RunE({.move = 0x08}, [](StandIns& s) {
      EXPECT_EQ(A(s.Calls(kObject)[0], 1), 0u);
      EXPECT_EQ(A(s.Calls(kObject)[1], 1), 0u);
      EXPECT_EQ(A(s.Calls(game::kStopLoop)[0], 0), kUnit);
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
    // The jump uses up the window: it goes from 5 straight to 0, not to 4 as on an ordinary frame.
    EXPECT_EQ(Get16(kUnit + 122), 0u);
  }
  {
    SCOPED_TRACE("the thrust in the air stops at -(P+100)");
    RunE({.move = 0x38, .cmd = 0x4000, .contacts = 0, .vspeed = -1.0f});
    EXPECT_EQ(GetF32(kUnit + 160), -2.0f) << "-1 - 2.5 held at -2";
    // From 2.0 the same step of 2.5 gives -0.5, which is above the limit of -2, so the value is
    // kept. Together the two runs cover both sides of the clamp.
    RunE({.move = 0x38, .cmd = 0x4000, .contacts = 0, .vspeed = 2.0f});
    EXPECT_EQ(GetF32(kUnit + 160), -0.5f);
  }
  {
    SCOPED_TRACE("the window and the saved direction");
    // With no command the boost is released: the window opens at 13 and the low digit of 0x13 is
    // saved as direction 3, since the state byte itself changes to 0x18 and loses it.
    RunE({.move = 0x13});
    EXPECT_EQ(Get16(kUnit + 122), 13u);
    EXPECT_EQ(Get8(kUnit + 8), 3u);
    RunE({.move = 0x12, .window = 5, .saved = 2});
    EXPECT_EQ(Get16(kUnit + 122), 4u);
  }
  {
    SCOPED_TRACE("the fire countdown: 15 on a shot, down to 0 and no further, cleared on a landing");
    RunE({.move = 0x08, .cmd = 0x2000, .weapon = 1}, [](StandIns& s) {
      const RecordedCall& fire = s.Calls(game::kFire)[0];
      EXPECT_EQ(std::vector<u32>({A(fire, 0), A(fire, 1), A(fire, 2), A(fire, 3), A(fire, 4)}),
                std::vector<u32>({kUnit, kBody, 4, 0, 0}));
      const RecordedCall& forward = s.Calls(kForward)[0];
      EXPECT_EQ(forward.fpr[0], Bits(3.0f));
      EXPECT_EQ(forward.fpr[1], Bits(3.0f));
    });
    // The full 15 is still there after the update that fired, so the countdown does not lose a
    // step on the frame of the shot.
    EXPECT_EQ(Get32(kUnit + 16), 15u);
    RunE({.move = 0x78, .motion_end = 0, .countdown = 1});
    EXPECT_EQ(Get32(kUnit + 16), 0u);
    // With the countdown at 0 the attack step calls kScale with 0 in place of kForward, and the
    // counter stays at 0 and does not wrap below it.
    RunE({.move = 0x78, .motion_end = 0, .countdown = 0}, [](StandIns& s) {
      EXPECT_EQ(s.Calls(kScale)[0].fpr[0], Bits(0.0f));
      EXPECT_EQ(s.Calls(game::kStageMove)[0].fpr[0], Bits(1.0f));
    });
    EXPECT_EQ(Get32(kUnit + 16), 0u);
    // The default contact bit makes this a landing, which clears 9 to 0 at once. The next run has
    // no contact, so the attack goes on and the counter drops by one, to 8.
    RunE({.move = 0x88, .motion_end = 0, .countdown = 9});
    EXPECT_EQ(Get32(kUnit + 16), 0u);
    RunE({.move = 0x88, .contacts = 0, .motion_end = 0, .countdown = 9},
         [](StandIns& s) { EXPECT_EQ(s.Calls(game::kStageMove)[0].fpr[0], Bits(0.75f)); });
    EXPECT_EQ(Get32(kUnit + 16), 8u);
  }
  {
    SCOPED_TRACE("the landing sound, the walk, the boost and the airborne steering");
    RunE({.move = 0x38, .contacts = 2}, [](StandIns& s) {
      const RecordedCall& l = s.Calls(game::kSoundRecord)[0];
      EXPECT_EQ(std::vector<u32>({A(l, 0), A(l, 1), A(l, 2), l.fpr[0]}),
                std::vector<u32>({kBlock + 120, kBody + 16, 0, Bits(1.0f)}));
      const RecordedCall& copy = s.Calls(game::kCopyQuadword)[0];
      EXPECT_EQ(A(copy, 0), kUnit + 256);
      EXPECT_EQ(A(copy, 1), kBody + 16);
      // On MIPS a call returns past its delay slot, eight bytes after the call itself, so this
      // return address places the copy at kUpdE + 8, ahead of any state handling.
      EXPECT_EQ(copy.Ra(), game::kUpdE + 16);
    });
    RunE({.move = 0x08}, [](StandIns& s) {
      const RecordedCall& p = s.Calls(game::kMotionMove)[0];
      EXPECT_EQ(std::vector<u32>({A(p, 0), A(p, 1), p.fpr[0], p.fpr[1]}),
                std::vector<u32>({kUnit, kParts, Bits(7.0f), Bits(1.0f)}));
      const RecordedCall& k = s.Calls(game::kKeySound)[0];
      EXPECT_EQ(A(k, 0), kBody);
      EXPECT_EQ(A(k, 1), kBlock + 112);
    });
    EXPECT_EQ(Get32(kParts + 148), 0x003CB1B0u) << "the word at 0x3cb190 + 4 x 8, the first of 0x3cb1b0";
    RunE({.move = 0x00, .cmd = 0x4010}, [](StandIns& s) {
      const RecordedCall& t = s.Calls(kThrust)[0];
      EXPECT_EQ(std::vector<u32>({A(t, 0), A(t, 1), t.fpr[0], t.fpr[1]}),
                std::vector<u32>({kUnit, kBody, Bits(0.25f), Bits(5.0f)}));
      const RecordedCall& m = s.Calls(game::kStageMove)[0];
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
    // The yaw decays before it is added: 1.0 becomes 0.75, 2.5 + 0.75 = 3.25 is above 3, and
    // subtracting 6 gives -2.75. The first wrap step is not counted as a pass, so -8 to -2 has
    // none, 14 to 8 to 2 has one, and -16 to -10 to -4 to 2 has two.
    for (const Heading& h : {Heading{2.5f, 1.0f, -2.75f, 0.75f, 0}, Heading{3.0f, 0.0f, 3.0f, 0.0f, 0},
                             Heading{-3.0f, 0.0f, -3.0f, 0.0f, 0}, Heading{-8.0f, 0.0f, -2.0f, 0.0f, 0},
                             Heading{14.0f, 0.0f, 2.0f, 0.0f, 1}, Heading{-16.0f, 0.0f, 2.0f, 0.0f, 2}}) {
      SCOPED_TRACE(h.heading);
      const Seen seen = RunE({.heading = h.heading, .yaw = h.yaw});
      EXPECT_EQ(GetF32(kBody + 36), h.after_heading);
      EXPECT_EQ(GetF32(kUnit + 172), h.after_yaw);
      std::vector<u32> units = UnitsOf({game::kUpdE, game::kELInput, game::kEVWalk});
      // The further passes come after the units of the walking stretch and are booked at the
      // address of kEVAttack2, although the unit is not in that state.
      for (u32 i = 0; i < h.passes; ++i) units.push_back(game::kEVAttack2);
      EXPECT_EQ(seen.heads, units);
    }
  }
}

TEST(CommandUpdate, StoppedAtAnyUnitAndResumedACallLeavesWhatOneRunLeaves) {
  GuestTable table;
  AddGameRow(table, game::kUpdE);
  table.Register();
  for (const ESetup& k : std::vector<ESetup>{{.move = 0x00, .cmd = 0x6010, .weapon = 1},
                                             {.move = 0x38, .contacts = 2, .heading = 14.0f},
                                             {.move = 0x28}}) {
    const auto run = [&](Context& ctx) {
      StandIns s;
      for (u32 a : kCallees) s.Add(a);
      s.Add(game::kChannel0Finished, StandIns::Returns(1));
      Lay(k);
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kUpdE);
      std::string out;
      for (u32 a : s.Order()) out += std::to_string(a) + " ";
      // The offsets are read as whole words and so cover smaller fields too: 8 takes in the saved
      // direction and the group, 88 the state byte at 91, 120 the window at 122, and 248 with 252
      // both halves of the flags.
      for (u32 o : {8u, 16u, 88u, 120u, 160u, 172u, 248u, 252u}) out += std::to_string(Get32(kUnit + o)) + " ";
      // The two body floats are read as raw bits, so a difference in the last place shows, which
      // printing them as decimals could hide.
      out += std::to_string(Get32(kBody + 20)) + " " + std::to_string(Get32(kBody + 36));
      return out;
    };
    const auto units = BudgetSweep(run, game::kUpdE, game::kChain);
    // This must stop the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kUpdE);
  }
}

}  // namespace
