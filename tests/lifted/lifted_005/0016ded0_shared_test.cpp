// Tests of the shared command-driven update 0x170208 (generated/guest/lifted_005/0016ded0.cpp),
// built by its table of stages: per state byte and command, the state byte it leaves, the motion
// descriptor it starts, the calls in order with their registers and the one budget unit at the
// entry; the power mode of kind 49; the stops at the stages the pairing of its tables does not settle.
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
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using zo2zori::Unimplemented;

constexpr u32 kGroupFire = 0x0016A738;
constexpr u32 kSteer = 0x0016BD08, kForward = 0x0016AB18;
// kStartMotion is not called by a fixed address. It is stored in the descriptors' fourth word, so
// the update reaches it through the data it has selected.
constexpr u32 kScale = 0x0016AC10, kTurnRate = 0x0016BE38, kStartMotion = 0x00200000;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kBlock = 0x01000800, kParts = 0x01010000;
// The spawn routine answers with a different object for each id, which lets the tests tell from a
// stored pointer which spawn it came from.
constexpr u32 kObj140 = 0x01030000, kObj141 = 0x01030400, kObj142 = 0x01030800;

// Narrows a recorded argument to 32 bits, so that whole argument lists can be compared with lists
// of u32.
u32 A(const RecordedCall& r, int n) { return static_cast<u32>(r.Arg(n)); }

// Runs before every call of the update. The constants are small exact fractions, which lets the
// tests compare floats for equality.
void LayData() {
  Poison(0x004340A0, 0x90);  // the three tables of code addresses: not read
  // Each descriptor is 16 bytes and begins with its own address. The motion start receives that
  // word as its second argument, so the test can read off which descriptor was chosen; 0x44 and
  // 0x88 follow as the third and fourth.
  auto descriptors = [](u32 base, u32 count) {
    for (u32 i = 0; i < count; ++i) {
      Put32(base + 16 * i, base + 16 * i);
      Put32(base + 16 * i + 4, 0x44);
      Put32(base + 16 * i + 8, 0x88);
      Put32(base + 16 * i + 12, kStartMotion);
    }
  };
  // Nine descriptors take 0x90 bytes and end at 0x003CB190, where the eight floats below begin.
  // These end at 0x003CB1B0, the start of the next table, so an index one too high lands in the
  // neighbouring table.
  descriptors(0x003CB100, 9);
  descriptors(0x003CB1B0, 9);
  descriptors(0x003CB240, 9);
  descriptors(0x003CB2D0, 8);
  descriptors(0x003CB360, 8);
  for (u32 i = 0; i < 8; ++i) PutF32(0x003CB190 + 4 * i, 0.5f + static_cast<float>(i));
  PutF32(0x0043E87C, 0.125f);
  PutF32(0x0043E880, 0.25f);
  PutF32(0x0043E884, 0.375f);
  PutF32(0x0043E888, 7.0f);
  PutF32(0x0043E88C, 0.5f);
  PutF32(0x0043E890, 1.0f);
  PutF32(0x0043E894, 0.75f);
  PutF32(0x0043E898, 3.0f);
  PutF32(0x0043E89C, 6.0f);
  PutF32(0x0043E8A0, -3.0f);
  PutF32(0x0043E8A4, 6.0f);
  PutRecord(kBlock, {F32(44, 2.0f), F32(68, 4.0f), F32(80, 0.25f), F32(84, 5.0f), F32(88, 0.125f), F32(92, 6.0f),
                     F32(96, 2.0f), F32(100, 2.0f), U16(120, 0x0321), U8(122, 0x11), U8(123, 0x22),
                     F32(124, 9.0f)});
}

// The defaults describe a unit standing on the ground with no command, its motion finished and no
// power objects. A case names just what differs from that.
struct FSetup {
  u8 move = 0x08;
  u16 cmd = 0, prev = 0;
  u32 contacts = 1;
  u16 window = 0;
  u8 saved = 0;
  // Stored in the parameter block at +240. With 0 the command bit 0x2000 fires nothing, and the
  // attack states are not entered.
  u16 weapon = 0;
  float vspeed = 0.0f;
  u64 motion_end = 1;
  i32 countdown = 0;
  u16 refire = 0;
  u16 kind = 7;
  u8 level = 0;
  u32 power_a = 0, power_b = 0;
  // 0x80 is 128, which is not below the limit of 80, so by default there is no voice to fade.
  u8 voice = 0x80;
  float heading = 0.0f, yaw = 0.0f, pitch = 0.0f;
  u8 group = 0;
};

// What one run left behind. A descriptor of 0 means that no motion was started, and an empty stop
// means that the update ran to its end.
struct Seen {
  RecordList<u32> calls;
  RecordList<u32> heads;
  u32 descriptor = 0;
  std::string stop;
};

// Lays out fresh data, runs the update once and collects the result. The check runs inside,
// because the recorded calls belong to a local object; guest memory can still be read by the
// caller afterwards.
Seen RunF(const FSetup& k, std::function<void(StandIns&)> check = {}) {
  GuestTable table;
  AddGameRow(table, game::kCommandDrivenUpdate);
  table.Register();
  StandIns s;
  for (u32 a : {game::kCopyQuadword, game::kRelease, game::kVoiceStop, kGroupFire, game::kFire, game::kStopLoop,
                game::kOneShot, game::kStartLoopSound, game::kSoundStart, game::kMotionMove, game::kKeySound, kSteer,
                kForward, kScale, game::kStageMove, kTurnRate, kStartMotion}) {
    s.Add(a);
  }
  s.Add(game::kChannel0Finished, StandIns::Returns(k.motion_end));
  // The fixed result 5 is what the power mode must later be found to have kept as its voice.
  s.Add(game::kSoundRecord, StandIns::Returns(5));
  // Ids other than 140 and 141 get the third object, which is right for the 142 used at full size.
  s.Add(game::kSpawnMount, [](Context& c) {
    const u32 id = static_cast<u32>(c.gpr[lifted::kA1]);
    c.gpr[lifted::kV0] = id == 140 ? kObj140 : id == 141 ? kObj141 : kObj142;
  });
  LayData();
  PutRecord(kUnit, {U32(0, kBody), U16(4, k.kind), U8(8, k.saved), U8(9, k.group), U8(11, k.level),
                    U32(16, static_cast<u32>(k.countdown))});
  Put8(kUnit + 91, k.move);
  // The contact bits are the top byte of the doubleword, at +119. This write covers +112 to +119
  // and must come before the refire countdown at +116, which it would otherwise clear.
  Put64(kUnit + 112, static_cast<u64>(k.contacts) << 56);
  Put16(kUnit + 116, k.refire);
  Put16(kUnit + 122, k.window);
  Put16(kUnit + 124, k.cmd);
  // The previous frame's command. Bits such as 0x4000 and 0x1000 act when newly pressed, so a case
  // for a held button sets them both here and in the current command.
  Put16(kUnit + 126, k.prev);
  PutF32(kUnit + 160, k.vspeed);
  PutF32(kUnit + 172, k.yaw);
  PutF32(kUnit + 176, 0.5f);
  PutF32(kUnit + 312, k.pitch);
  Put32(kBody + 160, kParts);
  Put32(kBody + 220, kBlock);
  PutF32(kBody + 20, 10.0f);
  PutF32(kBody + 36, k.heading);
  Put16(kBlock + 240, k.weapon);
  Put32(game::kFPowerA, k.power_a);
  Put32(game::kFPowerB, k.power_b);
  Put8(game::kPowerVoice, k.voice);
  Context ctx = NewGuestContext();
  Seen seen;
  {
    // The recorder watches this context for the length of the block, so its list is copied out
    // before the block ends.
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    try {
      CallGuest(ctx, game::kCommandDrivenUpdate);
    } catch (const Unimplemented& stop) {
      // A stop is kept as text and not treated as a failure here. Each test then says whether it
      // expects one.
      seen.stop = stop.text;
    }
    seen.heads = heads.Heads();
  }
  // Read after a stop as well, so the calls made up to that point can still be checked.
  seen.calls = s.Order();
  // Looks at the first motion start alone. A second one would show up in the list of calls.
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

TEST(SharedCommandUpdate, PerStateAndCommandTheStateTheMotionAndTheCalls) {
  struct Case {
    const char* name;
    FSetup setup;
    // The high four bits are the major state and the low four the direction, with 8 for none. 0x13
    // is state 1 in direction 3. Command 0x10 gives direction 0 and 0x0400 gives 2; together they
    // give 1, and adding 0x40 and 0x800 changes nothing.
    u8 move;
    // For walking, boosting and settling this is a table's base plus 16 times the direction:
    // 0x003CB100 + 16 x 8 = 0x003CB180 for standing. The table at 0x003CB360 is indexed by the
    // kind of movement instead: entry 4 in the air, 5 when falling, 6 and 7 for the two turns.
    u32 descriptor;
    // The complete list in order. A call too many fails the case just as a missing one does, so
    // the rows also show which sounds and movements must not happen.
    std::vector<u32> calls;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"standing", {.move = 0x08}, 0x08, 0, {game::kCopyQuadword, game::kMotionMove, game::kKeySound}},
      {"walk forward", {.move = 0x08, .cmd = 0x10}, 0x00, 0x003CB100,
       {game::kCopyQuadword, kStartMotion, game::kMotionMove, game::kKeySound}},
      {"0x10 with 0x40 and 0x400 with 0x800", {.move = 0x00, .cmd = 0x0C50}, 0x01, 0x003CB110,
       {game::kCopyQuadword, kStartMotion, game::kMotionMove, game::kKeySound}},
      {"turn from standing", {.move = 0x08, .cmd = 0x20}, 0x68, 0x003CB3C0,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove,
       kTurnRate}},
      {"0x80 with 0x20 turns by -1", {.move = 0x08, .cmd = 0xA0}, 0x68, 0x003CB3D0,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove, kTurnRate}},
      {"turning held stays", {.move = 0x68, .cmd = 0x20}, 0x68, 0,
       {game::kCopyQuadword, kScale, game::kStageMove, kTurnRate}},
      {"the turn ends", {.move = 0x68}, 0x08, 0x003CB180,
       {game::kCopyQuadword, kStartMotion, game::kMotionMove, game::kKeySound}},
      {"boost start", {.move = 0x00, .cmd = 0x4010}, 0x10, 0x003CB1B0,
       {game::kCopyQuadword, game::kOneShot, game::kStartLoopSound, kStartMotion, kSteer,
       game::kStageMove}},
      {"boost held", {.move = 0x10, .cmd = 0x4010, .prev = 0x4000}, 0x10, 0,
       {game::kCopyQuadword, kSteer, game::kStageMove}},
      {"boost released: the window opens", {.move = 0x13}, 0x18, 0x003CB1B0 + 48,
       {game::kCopyQuadword, kStartMotion, kSteer, game::kStageMove}},
      {"0x4000 standing with the window shut", {.move = 0x13, .cmd = 0x4000}, 0x58, 0x003CB240 + 48,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kScale, game::kStageMove}},
      {"the window runs out", {.move = 0x12, .window = 1, .saved = 2}, 0x58, 0x003CB240 + 32,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kScale, game::kStageMove}},
      {"the boost jump", {.move = 0x12, .cmd = 0x4000, .window = 5}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion}},
      {"boosting off a ledge", {.move = 0x10, .cmd = 0x4010, .prev = 0x4000, .contacts = 0}, 0x30, 0x003CB2D0,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion}},
      {"0x4000 with a turn while standing", {.move = 0x08, .cmd = 0x4020}, 0x68, 0x003CB3C0,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove, kTurnRate}},
      {"take-off motion playing", {.move = 0x28, .motion_end = 0}, 0x28, 0,
       {game::kCopyQuadword, game::kChannel0Finished, kScale, game::kStageMove}},
      {"take-off", {.move = 0x28}, 0x38, 0x003CB3A0, {game::kCopyQuadword, game::kChannel0Finished, kStartMotion}},
      {"landing on contact 1", {.move = 0x33, .cmd = 0x0400, .contacts = 1}, 0x02, 0x003CB120,
       {game::kCopyQuadword, game::kStopLoop, game::kStopLoop, kStartMotion, game::kMotionMove, game::kKeySound}},
      {"both contact bits in the air", {.move = 0x38, .contacts = 3}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, game::kStopLoop, game::kStopLoop, kStartMotion, kSteer, game::kStageMove}},
      {"airborne falling", {.move = 0x38, .contacts = 0, .vspeed = 0.5f}, 0x38, 0x003CB3B0,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kSteer, game::kStageMove}},
      {"thrust newly pressed in the air", {.move = 0x38, .cmd = 0x4000, .contacts = 0}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, game::kOneShot, game::kStartLoopSound, kStartMotion, kSteer, game::kStageMove}},
      {"walking off a ledge", {.move = 0x00, .cmd = 0x10, .contacts = 0}, 0x30, 0x003CB2D0,
       {game::kCopyQuadword, kStartMotion, kSteer, game::kStageMove}},
      {"the power level holds the unit up", {.move = 0x00, .cmd = 0x10, .contacts = 0, .level = 3}, 0x00, 0,
       {game::kCopyQuadword, game::kMotionMove, game::kKeySound}},
      {"settle", {.move = 0x58}, 0x08, 0x003CB180,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, game::kMotionMove, game::kKeySound}},
      {"weapon 4 with the boost: state 1 wins", {.move = 0x00, .cmd = 0x6010, .weapon = 1}, 0x10, 0x003CB1B0,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot, game::kStartLoopSound,
        kStartMotion, kSteer, game::kStageMove}},
      {"no weapon 4", {.move = 0x08, .cmd = 0x2000}, 0x08, 0,
       {game::kCopyQuadword, game::kMotionMove, game::kKeySound}},
      {"the group fire at refire 0", {.move = 0x08, .cmd = 0x8000}, 0x08, 0,
       {game::kCopyQuadword, kGroupFire, game::kMotionMove, game::kKeySound}},
      {"the group fire waits for the refire countdown", {.move = 0x08, .cmd = 0x8000, .refire = 2}, 0x08, 0,
       {game::kCopyQuadword, game::kMotionMove, game::kKeySound}},
      {"ground attack ends", {.move = 0x73, .countdown = 3}, 0x03, 0x003CB130,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, game::kMotionMove, game::kKeySound}},
      {"air attack ends, on the ground or not", {.move = 0x88, .contacts = 1}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, kSteer, game::kStageMove}},
      {"major 9 runs no handler", {.move = 0x98, .cmd = 0x4010}, 0x98, 0, {game::kCopyQuadword}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Seen seen = RunF(k.setup);
    // Without this a run cut short by a stop could pass, as long as the calls made before it
    // matched.
    EXPECT_EQ(seen.stop, "");
    EXPECT_EQ(Get8(kUnit + 91), k.move);
    EXPECT_EQ(seen.descriptor, k.descriptor);
    EXPECT_EQ(seen.calls, k.calls);
    // The update must take its budget unit once, whichever handlers run and however many calls
    // they make.
    EXPECT_EQ(seen.heads, std::vector<u32>{game::kCommandDrivenUpdate}) << "one unit at the entry";
  }
}

// These cases reach stages where the update throws Unimplemented. The stop has to come at the
// right place, after the earlier steps have run, and its text has to lead back to the routine.
TEST(SharedCommandUpdate, TheStagesThePairingLeavesOpenStopNamingTheRoutineAndTheCase) {
  struct Case {
    const char* name;
    FSetup setup;
    // The number that the stop's text must contain. The search below adds a space behind it, so
    // that 12 is not found in a longer number such as 127.
    u32 stop_case;
    std::vector<u32> calls;
  };
  // clang-format off
  const Case cases[] = {
      {"the entry of the jump start", {.move = 0x08, .cmd = 0x4000}, 12, {game::kCopyQuadword}},
      {"the entry of the landing", {.move = 0x38, .contacts = 2}, 14,
       {game::kCopyQuadword, game::kStopLoop, game::kStopLoop, game::kSoundStart}},
      {"the entry of the ground attack", {.move = 0x08, .cmd = 0x2000, .weapon = 1}, 17,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord}},
      {"the entry of the air attack", {.move = 0x38, .cmd = 0x2000, .contacts = 0, .weapon = 1}, 18,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kStopLoop}},
      {"the movement of the ground attack", {.move = 0x78, .motion_end = 0, .countdown = 4}, 27,
       {game::kCopyQuadword, game::kChannel0Finished}},
      {"the movement of the air attack", {.move = 0x88, .motion_end = 0}, 28, {game::kCopyQuadword, game::kChannel0Finished}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Seen seen = RunF(k.setup);
    EXPECT_NE(seen.stop.find("case " + std::to_string(k.stop_case) + " "), std::string::npos) << seen.stop;
    EXPECT_NE(seen.stop.find("0x00170208"), std::string::npos) << seen.stop;
    // The calls made before the stop show how far the run got. The landing, for instance, has
    // already stopped the loop and started its sound.
    EXPECT_EQ(seen.calls, k.calls);
  }
}

// Each block sets up its own runs through RunF, and the trace names the block that failed. Fields
// are read from guest memory after the run, registers in the check during it.
TEST(SharedCommandUpdate, TheFieldsItsStepsWriteAndTheRegistersOfItsCalls) {
  {
    SCOPED_TRACE("+312: both bits only raise it");
    struct Pitch { u16 cmd; float after; };
    // All four runs start from 1.0. With both bits set the result equals that of 0x0100 alone,
    // 1.125, so the two do not add up, and with neither the value is kept.
    for (const Pitch& p : {Pitch{0x0100, 1.125f}, Pitch{0x0200, 0.75f}, Pitch{0x0300, 1.125f}, Pitch{0, 1.0f}}) {
      RunF({.cmd = p.cmd, .pitch = 1.0f});
      EXPECT_EQ(GetF32(kUnit + 312), p.after) << p.cmd;
    }
  }
  {
    SCOPED_TRACE("weapon group");
    struct Group { u8 before; u16 prev; u8 after; };
    // The groups run from 0 to 5 and go round, so 5 is followed by 0. In the last run 0x1000 was
    // already down in the frame before, and the group stays at 2.
    for (const Group& g : {Group{0, 0, 1}, Group{5, 0, 0}, Group{2, 0x1000, 2}}) {
      RunF({.cmd = 0x1000, .prev = g.prev, .group = g.before});
      EXPECT_EQ(Get8(kUnit + 9), g.after);
    }
  }
  {
    SCOPED_TRACE("the refire countdown counts down only in the input handler");
    RunF({.move = 0x08, .refire = 2});
    EXPECT_EQ(Get16(kUnit + 116), 1u);
    // State 5 with its motion still playing does not pass through the input handler, so the 2 is
    // kept. A refire time therefore lasts longer when such states fall into it.
    RunF({.move = 0x58, .motion_end = 0, .refire = 2});
    EXPECT_EQ(Get16(kUnit + 116), 2u);
  }
  {
    SCOPED_TRACE("weapon 4: the shot, its sound, the countdown; 0x2000 clears the power level either way");
    // The shot and the boost come in the same frame. The boost decides the state, but the
    // countdown of 15 and the cleared level written by the shot remain.
    RunF({.move = 0x00, .cmd = 0x6010, .weapon = 1, .kind = 7, .level = 7}, [](StandIns& s) {
      const RecordedCall& fire = s.Calls(game::kFire)[0];
      // The weapon number is 4. The last two arguments are 0, where the fire routine of the
      // multi-part unit passes an aimed point and a target.
      EXPECT_EQ(std::vector<u32>({A(fire, 0), A(fire, 1), A(fire, 2), A(fire, 3), A(fire, 4)}),
                std::vector<u32>({kUnit, kBody, 4, 0, 0}));
      const RecordedCall& sound = s.Calls(game::kSoundRecord)[0];
      EXPECT_EQ(std::vector<u32>({A(sound, 0), A(sound, 1), A(sound, 2), sound.fpr[0]}),
                std::vector<u32>({0x004409C0, kBody + 16, 0, Bits(1.0f)}));
    });
    EXPECT_EQ(Get32(kUnit + 16), 15u);
    EXPECT_EQ(Get8(kUnit + 11), 0u);
    // The block's weapon field is 0 here, so nothing is fired, and yet the level drops from 7 to
    // 0.
    RunF({.move = 0x08, .cmd = 0x2000, .level = 7});
    EXPECT_EQ(Get8(kUnit + 11), 0u);
  }
  {
    SCOPED_TRACE("the landing sound");
    RunF({.move = 0x38, .contacts = 2}, [](StandIns& s) {
      // The two bytes at +122 and +123 are packed into one word, the second in the upper half:
      // 0x11 and 0x22 become 0x00220011. The id 0x0321 comes from +120 and the float 9.0 from
      // +124.
      const RecordedCall& l = s.Calls(game::kSoundStart)[0];
      EXPECT_EQ(std::vector<u32>({A(l, 0), A(l, 1), A(l, 2), l.fpr[0]}),
                std::vector<u32>({0x0321, 0x00220011, kBody + 16, Bits(9.0f)}));
    });
    // The run ends with a stop, but the new state 4 with direction 8 was written before it, so the
    // state byte can still be checked.
    EXPECT_EQ(Get8(kUnit + 91), 0x48u);
  }
  {
    SCOPED_TRACE("the take-offs lift the body");
    RunF({.move = 0x28});
    // Up is the negative direction: the body goes from 10.0 to 7.5 and the vertical speed becomes
    // negative. The boost jump below lifts it by the same 2.5 but leaves with -20, five times the
    // speed.
    EXPECT_EQ(GetF32(kBody + 20), 7.5f);
    EXPECT_EQ(GetF32(kUnit + 160), -4.0f);
    RunF({.move = 0x12, .cmd = 0x4000, .window = 5});
    EXPECT_EQ(GetF32(kBody + 20), 7.5f);
    EXPECT_EQ(GetF32(kUnit + 160), -20.0f);
    // The jump uses up the window. If it stayed at 5, the remaining frames would still count after
    // the unit had left the ground.
    EXPECT_EQ(Get16(kUnit + 122), 0u);
  }
  {
    SCOPED_TRACE("the thrust stops at -(P+100)");
    // 0x4000 is set in both frames, so this is a held thrust. The block's value at +100 is 2.0,
    // and a speed of -1.0 ends exactly on the limit of -2.0.
    RunF({.move = 0x38, .cmd = 0x4000, .prev = 0x4000, .contacts = 0, .vspeed = -1.0f});
    EXPECT_EQ(GetF32(kUnit + 160), -2.0f);
  }
  {
    SCOPED_TRACE("the attack countdown counts down to 0");
    RunF({.move = 0x73, .countdown = 1});
    EXPECT_EQ(Get32(kUnit + 16), 0u);
    // At 0 the countdown must stay put. One more step would give 0xFFFFFFFF in the unsigned read
    // below.
    RunF({.move = 0x73, .countdown = 0});
    EXPECT_EQ(Get32(kUnit + 16), 0u);
  }
  {
    SCOPED_TRACE("the walk, the boost by kind and the moves");
    RunF({.move = 0x08}, [](StandIns& s) {
      const RecordedCall& p = s.Calls(game::kMotionMove)[0];
      EXPECT_EQ(std::vector<u32>({A(p, 0), A(p, 1), p.fpr[0], p.fpr[1]}),
                std::vector<u32>({kUnit, kParts, Bits(7.0f), Bits(1.0f)}));
      EXPECT_EQ(A(s.Calls(game::kKeySound)[0], 0), kBody);
      EXPECT_EQ(A(s.Calls(game::kKeySound)[0], 1), kBlock + 112);
      // The return address ties the quadword copy to its place at the very start of the routine.
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Ra(), game::kCommandDrivenUpdate + 16);
    });
    // The eight floats cover the directions 0 to 7. Direction 8 reads at 0x003CB190 + 4 x 8 =
    // 0x003CB1B0, and the word found there, the descriptor's own address, is stored as it is.
    EXPECT_EQ(Get32(kParts + 148), 0x003CB1B0u) << "direction 8: the first word of 0x3cb1b0";
    struct Boost { u16 kind; u8 level; float f13; };
    // Kind 49 boosts at 1.5 times the speed of the other kind, 7.5 against 5.0, even at level 0,
    // so this does not depend on the power mode being on.
    for (const Boost& b : {Boost{7, 0, 5.0f}, Boost{49, 0, 7.5f}}) {
      RunF({.move = 0x10, .cmd = 0x4010, .prev = 0x4000, .kind = b.kind, .level = b.level}, [&](StandIns& s) {
        // Takes the last steer call, which belongs to the state itself. At power level 50 another
        // steer call comes before it.
        const RecordedCall& t = s.Calls(kSteer).back();
        EXPECT_EQ(std::vector<u32>({A(t, 0), A(t, 1), t.fpr[0], t.fpr[1]}),
                  std::vector<u32>({kUnit, kBody, Bits(0.25f), Bits(b.f13)}));
        const RecordedCall& m = s.Calls(game::kStageMove).back();
        EXPECT_EQ(std::vector<u32>({A(m, 0), A(m, 1), A(m, 2), m.fpr[0]}),
                  std::vector<u32>({kUnit, kBody, kUnit + 144, Bits(1.0f)}));
      });
    }
    RunF({.move = 0x68, .cmd = 0x20}, [](StandIns& s) {
      EXPECT_EQ(s.Calls(kScale)[0].fpr[0], Bits(0.5f));
      const RecordedCall& t = s.Calls(kTurnRate)[0];
      EXPECT_EQ(std::vector<u32>({A(t, 0), A(t, 1), A(t, 2), t.fpr[0]}),
                std::vector<u32>({kUnit, kBody, kBlock, Bits(1.0f)}));
    });
  }
  {
    SCOPED_TRACE("yaw decay and the heading wrap");
    struct Heading { float heading, yaw, after_heading, after_yaw; };
    // The heading is kept between -3 and 3 by steps of 6. In the first run the yaw decays to 0.75
    // and is then added: 2.5 + 0.75 = 3.25, less 6 is -2.75. Exactly 3.0 stays. -16 takes three
    // steps: -10, -4, 2.
    for (const Heading& h : {Heading{2.5f, 1.0f, -2.75f, 0.75f}, Heading{3.0f, 0.0f, 3.0f, 0.0f},
                             Heading{-8.0f, 0.0f, -2.0f, 0.0f}, Heading{14.0f, 0.0f, 2.0f, 0.0f},
                             Heading{-16.0f, 0.0f, 2.0f, 0.0f}}) {
      SCOPED_TRACE(h.heading);
      const Seen seen = RunF({.heading = h.heading, .yaw = h.yaw});
      EXPECT_EQ(GetF32(kBody + 36), h.after_heading);
      EXPECT_EQ(GetF32(kUnit + 172), h.after_yaw);
      // The wrap may go round several times, as for -16, but its passes must not take further
      // budget units.
      EXPECT_EQ(seen.heads, std::vector<u32>{game::kCommandDrivenUpdate});
    }
  }
}

TEST(SharedCommandUpdate, ThePowerModeOfKind49) {
  {
    SCOPED_TRACE("switched on: the two growing objects and the sound; the first growth step in the same frame");
    // Switching on sets the level to 1, and the growth step that follows in the same frame raises
    // it to 2. That is why the objects start at 2 / 50 and not at 1 / 50.
    RunF({.cmd = 0x4, .kind = 49}, [](StandIns& s) {
      ASSERT_EQ(s.Order(), (std::vector<u32>{game::kCopyQuadword, game::kSpawnMount, game::kSpawnMount,
                                             game::kSoundRecord, game::kMotionMove, game::kKeySound}));
      EXPECT_EQ(std::vector<u32>({A(s.Calls(game::kSpawnMount)[0], 0), A(s.Calls(game::kSpawnMount)[0], 1),
                                  A(s.Calls(game::kSpawnMount)[0], 2)}),
                std::vector<u32>({kUnit, 140, 22}));
      EXPECT_EQ(std::vector<u32>({A(s.Calls(game::kSpawnMount)[1], 1), A(s.Calls(game::kSpawnMount)[1], 2)}),
                std::vector<u32>({141, 23}));
      const RecordedCall& on = s.Calls(game::kSoundRecord)[0];
      EXPECT_EQ(std::vector<u32>({A(on, 0), A(on, 1), A(on, 2), on.fpr[0]}),
                std::vector<u32>({kBlock + 128, kBody + 16, 0, Bits(1.0f)}));
    });
    EXPECT_EQ(Get8(kUnit + 11), 2u);
    EXPECT_EQ(Get32(game::kFPowerA), kObj140);
    EXPECT_EQ(Get32(game::kFPowerB), kObj141);
    // The size is written to three floats, one for each axis, of both objects.
    for (u32 o : {kObj140, kObj141}) {
      EXPECT_EQ(GetF32(o + 160), 2.0f / 50.0f);
      EXPECT_EQ(GetF32(o + 164), 2.0f / 50.0f);
      EXPECT_EQ(GetF32(o + 168), 2.0f / 50.0f);
    }
  }
  {
    SCOPED_TRACE("switched off: both objects released and the voice faded; the level-0 step does it again");
    // Switching off releases the objects and fades the voice, then sets the level to 0. The step
    // for level 0 runs next and finds both objects unmarked and the voice byte still 3, so it
    // repeats all three calls.
    RunF({.cmd = 0x4, .kind = 49, .level = 20, .power_a = kObj140, .power_b = kObj141, .voice = 3}, [](StandIns& s) {
      ASSERT_EQ(s.Order(),
                (std::vector<u32>{game::kCopyQuadword, game::kRelease, game::kRelease, game::kVoiceStop, game::kRelease,
                                  game::kRelease, game::kVoiceStop, game::kMotionMove, game::kKeySound}));
      EXPECT_EQ(A(s.Calls(game::kRelease)[0], 0), kObj140);
      EXPECT_EQ(A(s.Calls(game::kRelease)[1], 0), kObj141);
      EXPECT_EQ(A(s.Calls(game::kVoiceStop)[0], 0), 3u);
      EXPECT_EQ(A(s.Calls(game::kVoiceStop)[0], 1), 1u);
    });
    EXPECT_EQ(Get8(kUnit + 11), 0u);
    EXPECT_EQ(Get32(game::kFPowerA), kObj140) << "the globals keep their values";
  }
  {
    SCOPED_TRACE("at level 0 only objects not yet released go, and no voice means no fade");
    // A nonzero halfword at +28 marks an object as already released. RunF does not touch the
    // objects, so the mark lasts beyond this run; the block above needs both unmarked and has to
    // come first.
    Put16(kObj141 + 28, 1);
    RunF({.kind = 49, .power_a = kObj140, .power_b = kObj141}, [](StandIns& s) {
      ASSERT_EQ(s.Order(), (std::vector<u32>{game::kCopyQuadword, game::kRelease, game::kMotionMove, game::kKeySound}));
      EXPECT_EQ(A(s.Calls(game::kRelease)[0], 0), kObj140);
    });
  }
  {
    SCOPED_TRACE("full size at 50: the loop sound's voice kept and the id-142 pair");
    // The level goes from 49 to 50, and everything tied to full size happens in this one frame.
    // The third argument of the sound call is 1 for this loop, where the sound for switching on
    // passes 0.
    RunF({.kind = 49, .level = 49, .power_a = kObj140, .power_b = kObj141}, [](StandIns& s) {
      ASSERT_EQ(s.Order(), (std::vector<u32>{game::kCopyQuadword, game::kSoundRecord, game::kSpawnMount,
                                             game::kSpawnMount, game::kMotionMove, game::kKeySound}));
      const RecordedCall& loop = s.Calls(game::kSoundRecord)[0];
      EXPECT_EQ(std::vector<u32>({A(loop, 0), A(loop, 1), A(loop, 2), loop.fpr[0]}),
                std::vector<u32>({kBlock + 136, kBody + 16, 1, Bits(1.0f)}));
      EXPECT_EQ(std::vector<u32>({A(s.Calls(game::kSpawnMount)[0], 1), A(s.Calls(game::kSpawnMount)[0], 2),
                                  A(s.Calls(game::kSpawnMount)[1], 2)}),
                std::vector<u32>({142, 22, 23}));
    });
    EXPECT_EQ(Get8(kUnit + 11), 50u);
    EXPECT_EQ(Get8(game::kPowerVoice), 5u);
    // The word now holds the new id-142 object. The old one was still grown to 50 / 50 = 1.0, so
    // the growth comes before the replacement.
    EXPECT_EQ(Get32(game::kFPowerA), kObj142);
    EXPECT_EQ(GetF32(kObj140 + 160), 1.0f);
  }
  {
    SCOPED_TRACE("a spawn that gave 0 is left out of the growth");
    // The first word is 0 and must not be followed as a pointer. The other object still grows,
    // from level 10 to 11.
    RunF({.kind = 49, .level = 10, .power_a = 0, .power_b = kObj141});
    EXPECT_EQ(GetF32(kObj141 + 168), 11.0f / 50.0f);
  }
  {
    SCOPED_TRACE("at 50 the power movement, then the state's own");
    // Both movements run in one frame: the power mode steers and moves first, and the walk of the
    // standing state follows with its own calls.
    RunF({.kind = 49, .level = 50}, [](StandIns& s) {
      ASSERT_EQ(s.Order(),
                (std::vector<u32>{game::kCopyQuadword, kSteer, game::kStageMove, game::kMotionMove, game::kKeySound}));
      const RecordedCall& t = s.Calls(kSteer)[0];
      EXPECT_EQ(t.fpr[0], Bits(0.5f));
      EXPECT_EQ(t.fpr[1], Bits(10.0f));
      EXPECT_EQ(s.Calls(game::kStageMove)[0].fpr[0], Bits(0.375f));
    });
  }
  {
    SCOPED_TRACE("another kind has no power mode");
    // Neither the switch bit nor a level already above 0 has an effect for kind 48: nothing is
    // spawned and the level stays at 10.
    RunF({.cmd = 0x4, .kind = 48, .level = 10}, [](StandIns& s) {
      EXPECT_EQ(s.Order(), (std::vector<u32>{game::kCopyQuadword, game::kMotionMove, game::kKeySound}));
    });
    EXPECT_EQ(Get8(kUnit + 11), 10u);
  }
}

}  // namespace
