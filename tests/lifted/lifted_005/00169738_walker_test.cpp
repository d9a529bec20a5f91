// Tests of the jumping walker update (generated/guest/lifted_005/00169738.cpp), in the
// per-instruction form: per movement state and command, the movement byte it leaves, the motion
// descriptor row it starts, the calls in order and every budget unit charged (budget 0, the
// recording hook), with jump tables laid from the routine's case bodies, motion cases and
// movement bodies.
#include <gtest/gtest.h>

#include <bit>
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

// Start addresses of the routine's named stretches, in ascending order. UnitsOf takes the next
// entry as the end of a stretch, so a new name must go in at its address position; a misplaced one
// would make the expected charges too long, too short or empty.
const std::vector<u32> kNamed = {game::kUpdA,   game::kACommands, game::kACaseA, game::kACaseB, game::kACaseC,
                                 game::kACaseD, game::kAMotion,   game::kAMA,    game::kAMB,    game::kAMC,
                                 game::kAMD,    game::kAME,       game::kAMF,    game::kAMG,    game::kAV1,
                                 game::kAV2,    game::kAV3,       game::kAV4,    game::kATurn};

constexpr u32 kThrust = 0x0016A9E8, kForward = 0x0016AB18, kScale = 0x0016AC10;
constexpr u32 kAttached = 0x00171A60, kStartMotion = 0x00200000;

// Three guest records linked by pointers: word 0 of the unit points to the body, and the body's
// word at +220 points to the parameter block. They lie 0x400 bytes apart, so a field offset of
// 0x400 or more would run into the next record.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kBlock = 0x01000800;

// Narrows argument register n of a recorded call to 32 bits; n counts from 0, so 1 means a1.
u32 A(const RecordedCall& r, int n) { return static_cast<u32>(r.Arg(n)); }

// Expands stretch names into the address of each 4-byte instruction from the start of a stretch up
// to, but not including, the next named one. The result does not depend on branches taken inside:
// walking and jumping both expect the whole of kACommands.
std::vector<u32> UnitsOf(const std::vector<u32>& stretches) {
  std::vector<u32> pcs;
  for (u32 s : stretches) {
    // The inner loop stops one short of the last name, so kATurn keeps this default and runs to
    // the end of the routine. An address that is not in kNamed would do the same.
    u32 end = game::kUpdAEnd;
    for (size_t i = 0; i + 1 < kNamed.size(); ++i) {
      if (kNamed[i] == s) end = kNamed[i + 1];
    }
    for (u32 pc = s; pc < end; pc += 4) pcs.push_back(pc);
  }
  return pcs;
}

// Lays the three jump tables, the motion descriptors, the float constants and the parameter block.
// The tables are indexed by the upper four bits of the movement byte: the first by the state on
// entry, the other two by the state after the command step. Byte 0x48 enters at index 4, kACaseB;
// once its motion has ended the byte is 0x08, so index 0 gives kAMA and then kAV1. State 9 lies
// past the nine entries and skips all three tables.
void LayTables() {
  PutJumpTable(0x00433DC0, {game::kACommands, game::kACommands, game::kACaseA, game::kACommands, game::kACaseB,
                            game::kACaseB, game::kACommands, game::kACaseC, game::kACaseD});
  PutJumpTable(0x00433DF0, {game::kAMA, game::kAMA, game::kAMC, game::kAME, game::kAMD, game::kAMA, game::kAMB,
                            game::kAMF, game::kAMG});
  PutJumpTable(0x00433E20, {game::kAV1, game::kATurn, game::kATurn, game::kAV2, game::kATurn, game::kATurn,
                            game::kATurn, game::kAV3, game::kAV4});
  // Each 16-byte descriptor carries its own index in the first word, which is how the tests tell
  // which row was started. Row 23, for example, lies at 0x003CAD48 + 0x170 = 0x003CAEB8.
  for (u32 k = 0; k < 28; ++k) {
    const u32 d = 0x003CAD48 + 16 * k;
    Put32(d, k);
    Put32(d + 4, 0x44);
    Put32(d + 8, 0x88);
    Put32(d + 12, kStartMotion);
  }
  // These constants and the block's floats are exact in binary, so the sums in the tests come out
  // without rounding and can be compared with EXPECT_EQ. Replacing one with a value such as 0.1
  // would lose that.
  PutF32(0x0043E544, 0.125f);
  PutF32(0x0043E548, 0.25f);
  PutF32(0x0043E54C, 0.5f);
  PutF32(0x0043E550, 1.0f);
  PutF32(0x0043E554, 0.75f);
  PutF32(0x0043E558, 3.0f);
  PutF32(0x0043E55C, 6.0f);
  PutF32(0x0043E560, -3.0f);
  PutF32(0x0043E564, 6.0f);
  PutRecord(kBlock, {F32(44, 2.0f), F32(68, 4.0f), F32(80, 0.25f), F32(84, 5.0f), F32(88, 0.125f), F32(92, 6.0f),
                     F32(96, 2.0f), F32(100, 2.0f), U16(120, 0x0321), U8(122, 0x11), U8(123, 0x22),
                     F32(124, 9.0f)});
}

// Input of one RunW call. The defaults describe a unit standing on the ground with no command, and
// a case names just the fields in which it differs.
struct WSetup {
  // Unit +91. The upper four bits are the state; in the walking and airborne cases the lower four
  // are 0 for forward, 4 for backward and 8 for neither. 0x34 is therefore state 3 steering
  // backward.
  u8 move = 0x08;
  // Unit +124 and +126: the command word of this frame and of the one before. A bit set in both
  // counts as held, not newly pressed, which is what separates air thrust from a fresh jump.
  u16 cmd = 0, prev = 0;
  // 0 means airborne. From state 3, a value of 1 gives the soft landing (0x08) and 2 the hard one
  // (0x48).
  u32 contacts = 1;
  u16 fire = 0;       // parameter block +240
  float hop = 4.0f;   // parameter block +68
  float vspeed = 0.0f;
  u64 motion_end = 1;
  i32 action_timer = 0;
};

// What one run leaves for checking apart from guest memory: the callees in call order, the charged
// instruction addresses, and the descriptor row, which stays -1 when no motion was started.
struct Seen {
  RecordList<u32> calls;
  RecordList<u32> heads;
  i32 row = -1;
  std::vector<u32> attached;  // a0, a1 of the two setter calls
};

Seen RunW(const WSetup& k) {
  GuestTable table;
  AddGameRow(table, game::kUpdA);
  table.Register();
  StandIns s;
  for (u32 a :
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot, game::kStartLoopSound,
        game::kSoundStart, kThrust, kForward, kScale, game::kYawRate, game::kStageMove, kAttached, kStartMotion}) {
    s.Add(a);
  }
  s.Add(game::kChannel0Finished, StandIns::Returns(k.motion_end));
  // Must come before the writes below: it lays the parameter block with 4.0 at +68, and a later
  // call would overwrite the hop speed of the case.
  LayTables();
  PutRecord(kUnit, {U32(0, kBody), U32(16, static_cast<u32>(k.action_timer)), U32(20, 0x01100000),
                    U32(24, 0x01200000)});
  Put8(kUnit + 91, k.move);
  // The contact count sits in the top byte of this 64-bit word, so a count of 2 is stored as
  // 0x0200000000000000.
  Put64(kUnit + 112, static_cast<u64>(k.contacts) << 56);
  Put16(kUnit + 124, k.cmd);
  Put16(kUnit + 126, k.prev);
  PutF32(kUnit + 160, k.vspeed);
  PutF32(kUnit + 176, 0.5f);
  Put32(kBody + 220, kBlock);
  PutF32(kBody + 20, 10.0f);
  Put16(kBlock + 240, k.fire);
  PutF32(kBlock + 68, k.hop);
  Context ctx = NewGuestContext();
  Seen seen;
  {
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kUpdA);
    // Copied out while the recording hook is still alive, since heads ends with this block.
    seen.heads = heads.Heads();
  }
  seen.calls = s.Order();
  // The second argument of the motion start is the descriptor's first word, which LayTables set to
  // the row index.
  if (!s.Calls(kStartMotion).empty()) seen.row = static_cast<i32>(A(s.Calls(kStartMotion)[0], 1));
  for (const RecordedCall& r : s.Calls(kAttached)) {
    seen.attached.push_back(A(r, 0));
    seen.attached.push_back(A(r, 1));
  }
  return seen;
}

// Each case checks the movement byte, the row, the call order and the charges together, so a wrong
// branch shows up in more than one place. In "hop motion ends", 0x28 enters kACaseA, the finished
// motion turns the byte into 0x38, and state 3 then selects kAME, row 24 and kAV2. Cases with row
// -1 have no motion body among their stretches.
TEST(Walker, PerStateAndCommandTheMoveTheMotionTheCallsAndTheUnitsCharged) {
  struct Case {
    const char* name;
    WSetup setup;
    u8 move;
    i32 row;
    std::vector<u32> calls;  // the two attached-object setter calls end every list
    // Named stretches in the order they run; UnitsOf turns them into single instruction addresses.
    std::vector<u32> stretches;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"walk forward from standing", {.move = 0x08, .cmd = 0x10}, 0x00, 0,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAMA, game::kAV1, game::kATurn}},
      {"standing still brakes", {.move = 0x08}, 0x08, -1,
       {game::kCopyQuadword, game::kStopLoop, kScale, game::kStageMove},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAV1, game::kATurn}},
      {"turn in place", {.move = 0x08, .cmd = 0x80}, 0x68, 27,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, game::kYawRate},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAMB, game::kATurn}},
      {"jump while moving", {.move = 0x00, .cmd = 0x4010}, 0x30, 11,
       {game::kCopyQuadword, game::kOneShot, game::kStartLoopSound, kStartMotion},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAME, game::kAV2, game::kATurn}},
      {"hop take-off", {.move = 0x08, .cmd = 0x4000}, 0x28, 23, {game::kCopyQuadword, kScale, kStartMotion},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAMC, game::kATurn}},
      {"standing jump without hop speed", {.move = 0x08, .cmd = 0x4000, .hop = 0.0f}, 0x38, 24,
       {game::kCopyQuadword, game::kOneShot, kStartMotion},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAME, game::kAV2, game::kATurn}},
      {"a turning unit does not jump", {.move = 0x08, .cmd = 0x4020}, 0x68, 26,
       {game::kCopyQuadword, kStartMotion, game::kYawRate},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAMB, game::kATurn}},
      {"hard landing", {.move = 0x38, .contacts = 2}, 0x48, 22,
       {game::kCopyQuadword, game::kStopLoop, game::kSoundStart, kScale, kStartMotion},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAMD, game::kATurn}},
      {"soft landing", {.move = 0x38, .contacts = 1}, 0x08, 8,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kScale, game::kStageMove},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAMA, game::kAV1, game::kATurn}},
      {"airborne steering", {.move = 0x38, .cmd = 0x40, .contacts = 0}, 0x34, 15,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAME, game::kAV2, game::kATurn}},
      {"air thrust", {.move = 0x38, .cmd = 0x4000, .prev = 0x4000, .contacts = 0, .vspeed = 1.0f}, 0x38, 24,
       {game::kCopyQuadword, game::kStartLoopSound, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAME, game::kAV2, game::kATurn}},
      {"walking off a ledge", {.move = 0x00, .cmd = 0x10, .contacts = 0}, 0x30, 11,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAME, game::kAV2, game::kATurn}},
      {"fire and jump while moving", {.move = 0x00, .cmd = 0x6010, .fire = 1}, 0x30, 11,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot, game::kStartLoopSound,
        kStartMotion},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAME, game::kAV2, game::kATurn}},
      {"fire standing: the action timer of 15 thrusts forward", {.move = 0x08, .cmd = 0x2000, .fire = 1}, 0x78, 20,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kStopLoop, kStartMotion, kForward,
        game::kStageMove},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAMF, game::kAV3, game::kATurn}},
      {"fire in the air", {.move = 0x38, .cmd = 0x2000, .contacts = 0, .fire = 1}, 0x88, 21,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kStopLoop, kStartMotion, kForward,
        game::kStageMove},
       {game::kUpdA, game::kACommands, game::kAMotion, game::kAMG, game::kAV4, game::kATurn}},
      {"hop motion ends", {.move = 0x28}, 0x38, 24, {game::kCopyQuadword, game::kChannel0Finished, kStartMotion},
       {game::kUpdA, game::kACaseA, game::kAMotion, game::kAME, game::kAV2, game::kATurn}},
      {"landing motion ends", {.move = 0x48}, 0x08, 8,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, kScale, game::kStageMove},
       {game::kUpdA, game::kACaseB, game::kAMotion, game::kAMA, game::kAV1, game::kATurn}},
      {"landing motion plays", {.move = 0x48, .motion_end = 0}, 0x48, -1, {game::kCopyQuadword, game::kChannel0Finished},
       {game::kUpdA, game::kACaseB, game::kAMotion, game::kATurn}},
      {"ground firing runs", {.move = 0x73, .motion_end = 0, .action_timer = 3}, 0x73, -1,
       {game::kCopyQuadword, game::kChannel0Finished, kForward, game::kStageMove},
       {game::kUpdA, game::kACaseC, game::kAMotion, game::kAV3, game::kATurn}},
      {"air firing ends: movement 2 steers for entry state 8", {.move = 0x88, .action_timer = 1}, 0x38, 24,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, kThrust, game::kStageMove},
       {game::kUpdA, game::kACaseD, game::kAMotion, game::kAME, game::kAV2, game::kATurn}},
      {"movement state 9", {.move = 0x98, .cmd = 0x4010}, 0x98, -1, {game::kCopyQuadword},
       {game::kUpdA, game::kAMotion, game::kATurn}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Seen seen = RunW(k.setup);
    EXPECT_EQ(Get8(kUnit + 91), k.move);
    EXPECT_EQ(seen.row, k.row);
    // The expected list is copied because the cases are const, then completed with the two setter
    // calls that close the update.
    std::vector<u32> calls = k.calls;
    calls.push_back(kAttached);
    calls.push_back(kAttached);
    EXPECT_EQ(seen.calls, calls);
    EXPECT_EQ(seen.heads, UnitsOf(k.stretches));
  }
}

TEST(Walker, FieldsItWritesAndTheThrustFlagOfTheAttachedObjects) {
  {
    SCOPED_TRACE("jump speed of the jump, then movement 2 on the same frame");
    RunW({.move = 0x00, .cmd = 0x4010});
    EXPECT_EQ(GetF32(kUnit + 160), -2.0f) << "-10 x 2.0 from the jump, then -(2.0) from movement 2";
  }
  {
    SCOPED_TRACE("hop lift");
    // The default motion_end of 1 ends the hop at once. The vertical speed becomes the negated hop
    // speed of 4.0: upward is negative here, which is also why the lift lowers the value at body
    // +20.
    RunW({.move = 0x28});
    EXPECT_EQ(GetF32(kBody + 20), 7.5f) << "10 - (2.0 + 0.5)";
    EXPECT_EQ(GetF32(kUnit + 160), -4.0f);
  }
  {
    SCOPED_TRACE("thrust held at the ceiling; the attached objects get 1 and -1");
    // Starts at -1.0 with a newly pressed jump bit and no contact; the speed must stop at -2.0.
    // The setters take signed values, so the -1 for the second object reads as 0xFFFFFFFF.
    const Seen seen = RunW({.move = 0x38, .cmd = 0x4000, .contacts = 0, .vspeed = -1.0f});
    EXPECT_EQ(GetF32(kUnit + 160), -2.0f);
    EXPECT_EQ(seen.attached, (std::vector<u32>{0x01100000, 1, 0x01200000, 0xFFFFFFFF}));
  }
  {
    SCOPED_TRACE("without thrust 0 and 0");
    const Seen seen = RunW({.move = 0x08});
    EXPECT_EQ(seen.attached, (std::vector<u32>{0x01100000, 0, 0x01200000, 0}));
  }
  {
    SCOPED_TRACE("firing sets the action timer; the air firing case counts it down");
    RunW({.move = 0x08, .cmd = 0x2000, .fire = 1});
    EXPECT_EQ(Get32(kUnit + 16), 15u);
    // motion_end 0 keeps the unit in the firing state, so the countdown is what gets tested. An
    // unguarded decrement would leave 0xFFFFFFFF instead of 0.
    RunW({.move = 0x88, .motion_end = 0, .action_timer = 0});
    EXPECT_EQ(Get32(kUnit + 16), 0u) << "a timer at 0 is left alone";
  }
}

// Covers the steps that run whatever the movement state is. Each case uses state 9, which has no
// entry in the jump tables, so neither a command case nor a movement body can disturb pitch, band
// or heading.
TEST(Walker, AimPitchBandStepAndHeadingWrap) {
  struct Case {
    const char* name;
    u16 cmd, prev;
    // Unit +9. A new press of 0x1000 adds one, and 5 goes back to 0. 127 must give 128, so the
    // reset cannot be written as an unsigned "above 5" test; 255 comes to 0.
    u8 band;
    float rate, heading;
    float pitch_out;
    u8 band_out;
    float heading_out;
    // Repeats of the heading wrap beyond the first, each charged as one more kATurn address. In
    // the last case the rate of -10 contributes -7.5: -7 - 7.5 = -14.5, the first pass gives -8.5
    // and the second -2.5, so one extra pass is expected. A heading of exactly -3.0 is still in
    // range and is not wrapped.
    u32 extra_passes;
  };
  const std::vector<Case> cases = {
      {"both pitch bits zero the pitch", 0x0300, 0, 0, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0},
      {"pitch up", 0x0100, 0, 0, 0.0f, 0.0f, 1.125f, 0, 0.0f, 0},
      {"pitch down", 0x0200, 0, 0, 0.0f, 0.0f, 0.75f, 0, 0.0f, 0},
      {"band 4 steps to 5", 0x1000, 0, 4, 0.0f, 0.0f, 1.0f, 5, 0.0f, 0},
      {"band 5 becomes 0", 0x1000, 0, 5, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0},
      {"band 127 steps to 128", 0x1000, 0, 127, 0.0f, 0.0f, 1.0f, 128, 0.0f, 0},
      {"band 255 becomes 0", 0x1000, 0, 255, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0},
      {"held band does not step", 0x1000, 0x1000, 2, 0.0f, 0.0f, 1.0f, 2, 0.0f, 0},
      {"heading at the lower bound stays", 0, 0, 0, 0.0f, -3.0f, 1.0f, 0, -3.0f, 0},
      {"heading far below wraps twice", 0, 0, 0, -10.0f, -7.0f, 1.0f, 0, -2.5f, 1},  // -7 - 7.5 + 6 + 6
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RecordList<u32> heads;
    {
      GuestTable table;
      AddGameRow(table, game::kUpdA);
      table.Register();
      StandIns s;
      s.Add(game::kCopyQuadword);
      s.Add(kAttached);
      LayTables();
      Put32(kUnit, kBody);
      Put32(kBody + 220, kBlock);
      Put8(kUnit + 91, 0x98);
      Put16(kUnit + 124, k.cmd);
      Put16(kUnit + 126, k.prev);
      Put8(kUnit + 9, k.band);
      PutF32(kUnit + 312, 1.0f);
      PutF32(kUnit + 172, k.rate);
      PutF32(kBody + 36, k.heading);
      Context ctx = NewGuestContext();
      LoopHeads lh(ctx);
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kUpdA);
      heads = lh.Heads();
    }
    EXPECT_EQ(GetF32(kUnit + 312), k.pitch_out);
    EXPECT_EQ(Get8(kUnit + 9), k.band_out);
    EXPECT_EQ(GetF32(kBody + 36), k.heading_out);
    std::vector<u32> want = UnitsOf({game::kUpdA, game::kAMotion, game::kATurn});
    for (u32 i = 0; i < k.extra_passes; ++i) want.push_back(game::kATurn);
    EXPECT_EQ(heads, want);
  }
}

// Changes the first table's word for state 0 to check that the update follows whatever address the
// guest table holds: a later stretch, the middle of a case body, or code outside the routine.
TEST(Walker, TableWordsThatSkipAStepOrLeaveTheRoutine) {
  struct Case {
    const char* name;
    u32 word;  // the state entry table word of entry state 0
    std::vector<u32> stretches;
    // Address expected to receive control when the word leaves the routine; 0 means the update
    // runs to its own end.
    u32 tail;
  };
  const std::vector<Case> cases = {
      {"0x16a398 skips the command case", game::kAMotion, {game::kUpdA, game::kAMotion, game::kAV1, game::kATurn}, 0},
      {"inside the motion-end case B", game::kACaseB + 8, {game::kUpdA}, 0},
      {"outside the routine", 0x00300000, {game::kUpdA}, 0x00300000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kUpdA);
    table.Register();
    StandIns s;
    for (u32 a : {game::kCopyQuadword, game::kChannel0Finished, kThrust, kScale, game::kStageMove, kAttached,
                  kStartMotion, game::kStopLoop})
      s.Add(a);
    if (k.tail != 0) s.Add(k.tail);
    LayTables();
    // Replaces just the first entry, so it has to follow LayTables, which would put kACommands
    // back.
    PutJumpTable(0x00433DC0, {k.word});
    Put32(kUnit, kBody);
    Put8(kUnit + 91, 0x08);
    // A forward command that the command step would turn into movement byte 0x00 and a motion
    // start. That no kAMA stretch is charged shows the step was skipped.
    Put16(kUnit + 124, 0x10);
    Put64(kUnit + 112, u64{1} << 56);
    Put32(kBody + 220, kBlock);
    Context ctx = NewGuestContext();
    RecordList<u32> heads;
    {
      LoopHeads lh(ctx);
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kUpdA);
      heads = lh.Heads();
    }
    std::vector<u32> want = UnitsOf(k.stretches);
    if (k.word == game::kACaseB + 8) {
      // Entered two instructions into case B: charged from there, then the motion step (the byte
      // unchanged: no motion), movement 1 and the turning step.
      want.clear();
      const std::vector<u32> first = UnitsOf({game::kUpdA});
      want = first;
      for (u32 pc = game::kACaseB + 8; pc < game::kACaseC; pc += 4) want.push_back(pc);
      const std::vector<u32> rest = UnitsOf({game::kAMotion, game::kAV1, game::kATurn});
      want.insert(want.end(), rest.begin(), rest.end());
    }
    EXPECT_EQ(heads, want);
    // Leaving the routine is a jump, not a call: the target sees the return address of the
    // update's own caller, and nothing after the jump runs, so the attached-object setters are not
    // reached.
    if (k.tail != 0) {
      ASSERT_EQ(s.Calls(k.tail).size(), 1u);
      EXPECT_EQ(s.Calls(k.tail)[0].Ra(), kReturnSentinel);
      EXPECT_TRUE(s.Calls(kAttached).empty());
    }
  }
}

// Interrupts the update at its budget units and resumes it, for three inputs: firing and jumping
// while moving, a landing with two contacts under turn and jump commands, and the end of a hop.
TEST(Walker, StoppedAtAnyUnitAndResumedItLeavesWhatOneRunLeaves) {
  GuestTable table;
  AddGameRow(table, game::kUpdA);
  table.Register();
  for (const WSetup& k : std::vector<WSetup>{{.move = 0x00, .cmd = 0x6410, .fire = 1},
                                             {.move = 0x38, .cmd = 0x4020, .contacts = 2},
                                             {.move = 0x28}}) {
    const auto run = [&](Context& ctx) {
      StandIns s;
      for (u32 a : {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot,
                    game::kStartLoopSound, game::kSoundStart, kThrust, kForward, kScale, game::kYawRate,
                    game::kStageMove, kAttached, kStartMotion}) {
        s.Add(a);
      }
      s.Add(game::kChannel0Finished, StandIns::Returns(1));
      LayTables();
      PutRecord(kUnit, {U32(0, kBody), U32(16, 0), U32(20, 0x01100000), U32(24, 0x01200000)});
      Put8(kUnit + 91, k.move);
      Put64(kUnit + 112, static_cast<u64>(k.contacts) << 56);
      Put16(kUnit + 124, k.cmd);
      Put16(kUnit + 126, 0);
      PutF32(kUnit + 160, 0.0f);
      PutF32(kUnit + 172, 0.5f);
      PutF32(kUnit + 176, 0.5f);
      Put32(kBody + 220, kBlock);
      PutF32(kBody + 20, 10.0f);
      // Close under the upper heading bound of 3.0: a step of 0.5 x 0.75 = 0.375 would reach 3.125
      // and bring in the wrap.
      PutF32(kBody + 36, 2.75f);
      Put16(kBlock + 240, k.fire);
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kUpdA);
      std::string out;
      for (u32 a : s.Order()) out += std::to_string(a) + " ";
      // Floats are read as raw words, so the comparison is bit for bit. The word at 88 includes
      // the movement byte at 91.
      for (u32 o : {16u, 88u, 160u, 172u}) out += std::to_string(Get32(kUnit + o)) + " ";
      out += std::to_string(Get32(kBody + 20)) + " " + std::to_string(Get32(kBody + 36));
      return out;
    };
    const auto units = BudgetSweep(run, game::kUpdA, game::kUpdAEnd);
    // Has to be fatal, because front() on an empty result is undefined.
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kUpdA);
  }
}

TEST(Walker, TheSearchingKindsFrameRunsTheUpdateAndAimsItsMounts) {
  // The frame routine with the real update and mount routines; the decision flag clear.
  GuestTable table;
  for (u32 a : {0x00169990u, game::kUpdA, 0x00169D38u, 0x0016A948u, 0x0016A7C8u}) AddGameRow(table, a);
  table.Register();
  StandIns s;
  for (u32 a :
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot, game::kStartLoopSound,
        game::kSoundStart, kThrust, kForward, kScale, game::kYawRate, game::kStageMove, kAttached, kStartMotion,
        game::kChannel0Finished, game::kHeightPoint, game::kPartMask, game::kAimPart}) {
    s.Add(a);
  }
  LayTables();
  PutRecord(kUnit, {U32(0, kBody), U8(9, 1), U32(368, 0x01300000)});
  Put8(kUnit + 91, 0x08);
  Put64(kUnit + 112, u64{1} << 56);
  Put16(kUnit + 124, 0x0040);
  Put32(kBody + 220, kBlock);
  Put32(kBody + 160, 0x01400000);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(1 << 20);
  SetArgs(ctx, {kUnit, kBody});
  const GuestResult r = CallGuest(ctx, 0x00169990, Returns::kWord);
  EXPECT_EQ(Get8(kUnit + 91), 0x04) << "backward from the command word";
  // The frame hands back the command word it acted on, moves it to the previous-command field and
  // clears the current one. The next frame can then tell a held bit from a new press.
  EXPECT_EQ(r.v0, 0x0040u);
  EXPECT_EQ(Get16(kUnit + 126), 0x0040u);
  EXPECT_EQ(Get16(kUnit + 124), 0u);
  EXPECT_EQ(s.Calls(game::kAimPart).size(), 2u) << "band 1: both mount groups aimed";
  EXPECT_EQ(A(s.Calls(game::kHeightPoint).at(0), 1), 0x01300000u);
}

}  // namespace
