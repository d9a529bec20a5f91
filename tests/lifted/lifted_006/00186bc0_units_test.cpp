// Tests of the tracking turret, volley launcher and arc-limited gun unit kinds
// (generated/guest/lifted_006/00186bc0.cpp). Every callee is a recording stand-in; the geometry
// stand-ins give chosen values (a difference vector (0, 3, 4) of length 5, identity wraps and arc
// sine), so the expected angles, delays and counts are the routines' arithmetic on them, worked
// by hand.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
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

// Runs the init and per-frame state routines of three unit kinds on a small hand-built guest
// world. The init tests check the fields written and the state address handed to kSetState; the
// frame tests then run that state routine directly from seeded fields. Most tests build a World,
// adjust its scripted results and the guest words, call Run, and compare the order of callees,
// their arguments and the fields left in the unit. Distance, angle error, delay, burst and roll
// decide how far a frame gets, so the order string shows where it stopped.
constexpr u32 kTurretInit = 0x00186BC0, kTurret = 0x00186CB8, kVolleyInit = 0x00187110, kVolley = 0x001871F0;

// Units and bodies are both 384-byte records: the unit under test is record 5 and its body is
// record 3.
constexpr u32 kUnit = 0x00324D80 + 384 * 5, kBodies = 0x01400000, kBody = kBodies + 384 * 3;
constexpr u32 kParams = 0x01480000, kParts = 0x01490000, kMounts = 0x014A0000, kMachineBody = 0x01410000;
// 8448 = 384 * 22 and 9984 = 384 * 26, so these are body records 22 and 26.
constexpr u32 kT22 = kBodies + 8448, kT26 = kBodies + 9984;

// 3 / 5 rounded toward zero, the pitch the identity arc sine hands back, and 1.0 minus it (exact).
const float kPitch = std::bit_cast<float>(0x3F199999u), kMirrored = std::bit_cast<float>(0x3ECCCCCEu);

// Order looks names up with at(), which throws for an absent key. A callee added to the recorder
// therefore needs an entry here before a test prints its calls.
const std::map<u32, std::string> kNames = {
    // clang-format off
    {game::kRandom, "rand"},   {game::kSetState, "state"}, {game::kSoundRecord, "sound"},
    {game::kTargetDistance, "dist"}, {game::kVectorSub, "sub"},
    {game::kArcSin, "asin"},   {game::kAtan2, "atan2"},    {game::kWrap, "wrap"},   {game::kTurnTo, "turn"},
    {game::kAngleDiff, "diff"},
    {game::kAngleDist, "abs"}, {game::kChance, "chance"},  {game::kUnitFire, "fire"},   {game::kSpawnAtMount, "mount"},
    {game::kCentre, "centre"},
    {game::kLead, "lead"}};
    // clang-format on

std::string Order(const StandIns& s) {
  std::string out;
  for (u32 a : s.Order()) out += (out.empty() ? "" : " ") + kNames.at(a);
  return out;
}

// The world of a unit: body table, own body, parameters, model parts, mounts, machine body.
struct World {
  // The defaults describe a near target, no angle error and a passing roll. The handlers read
  // these members when they are called, so a test can change them after construction, up to Run.
  float distance = 10.0f, abs_diff = 0.0f;
  u32 roll = 1;
  // Each draw takes the front value, and an empty queue yields 0. A test that needs particular
  // draws must list them in call order.
  std::deque<u32> rands;
  std::deque<float> diffs;  // results of the signed angle difference, in order
  GuestTable table;
  StandIns s;

  // Several handlers capture this, so a World must stay where it was built and must not be copied
  // or moved. Only the routine named by fn gets a game row; its callees are answered by the
  // handlers below.
  World(u32 fn) {
    AddGameRow(table, fn);
    table.Register();
    // Poison comes before the writes below, since the body pointer in the unit's first word would
    // otherwise be overwritten. Fields a test does not seed keep the poison byte 0xCD.
    Poison(kUnit, 384);
    // The guest finds body records through this word, which is why records 22 and 26 resolve to
    // kT22 and kT26.
    Put32(game::kObjectTableWord, kBodies);
    Put32(game::kMountTable, kMounts);
    Put32(game::kPlayerBody, kMachineBody);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    Put32(kUnit, kBody);
    // This byte is the fixed part of the delays: 10 + 4 * 5 = 30 when the draw is 0xCCCD.
    Put8(kParams + 178, 10);
    Put16(kParams + 176, 0xFFF3);  // object id -13
    PutF32(kParams + 76, 0.125f);
    s.Add(game::kRandom, [this](Context& c) {
      c.gpr[lifted::kV0] = rands.empty() ? 0 : rands.front();
      if (!rands.empty()) rands.pop_front();
    });
    s.Add(game::kTargetDistance, [this](Context& c) { c.fpr[0] = Bits(distance); });
    s.Add(game::kVectorSub, [](Context& c) {
      PutF32(static_cast<u32>(c.gpr[lifted::kA0]), 0.0f);
      PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 4, 3.0f);
      PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 8, 4.0f);
    });
    s.Add(game::kArcSin, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kAtan2, [](Context& c) { c.fpr[0] = Bits(1.0f); });
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kAngleDist, [this](Context& c) { c.fpr[0] = Bits(abs_diff); });
    s.Add(game::kAngleDiff, [this](Context& c) {
      c.fpr[0] = Bits(diffs.empty() ? 0.0f : diffs.front());
      if (!diffs.empty()) diffs.pop_front();
    });
    s.Add(game::kChance, [this](Context& c) { c.gpr[lifted::kV0] = roll; });
    // Only the low byte of 0x1207 fits the voice field at +121, so a started sound shows there as
    // 0x07.
    s.Add(game::kSoundRecord, StandIns::Returns(Arg32(0x1207)));
    for (u32 a : {game::kSetState, game::kTurnTo, game::kUnitFire, game::kSpawnAtMount, game::kCentre, game::kLead})
      s.Add(a);
  }
  void Run(u32 fn) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kUnit), Arg32(kBody)});
    CallGuest(ctx, fn);
  }
};

// r1 = 0x8000, r2 with k = 4 (0xCCCD * 5 >> 16): span 10 + 20 = 30, first delay 15.
constexpr u32 kR1 = 0x7FFF8000, kR2 = 0x0000CCCD;

TEST(TrackingTurret, InitDrawsTheFirstDelayInstallsAndSoundsExceptType6) {
  for (u32 type : {5u, 6u}) {
    SCOPED_TRACE(type);
    World w(kTurretInit);
    w.rands = {kR1, kR2};
    Put16(kUnit + 4, type);
    // All bits start set, so the expected value proves that bit 54 is cleared and the other 63 are
    // kept.
    Put64(kUnit + 112, 0xFFFFFFFFFFFFFFFFull);
    MemorySnapshot snap({{kUnit, 384}, {kParts, 512}});
    w.Run(kTurretInit);
    EXPECT_EQ(Order(w.s), type == 6 ? "rand rand state" : "rand rand state sound");
    EXPECT_EQ(Get32(kUnit + 192), 0x0015D260u);
    EXPECT_EQ(Get64(kUnit + 112), ~(u64{1} << 54));
    EXPECT_EQ(Get32(kUnit + 16), 15u);
    // Only the low half of the first draw counts: 30 * 0x8000 >> 16 = 15. Using the high half
    // 0x7FFF as well would give a far larger delay.
    EXPECT_EQ(Get32(kUnit + 28), 0u);
    EXPECT_EQ(w.s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(w.s.Calls(game::kSetState)[0].Arg(1), 0x00186CB8u);
    // Type 6 starts no sound, so its voice byte still holds the poison.
    EXPECT_EQ(Get8(kUnit + 121), type == 6 ? 0xCD : 0x07);
    if (type != 6) {
      const RecordedCall& c = w.s.Calls(game::kSoundRecord)[0];
      EXPECT_EQ(c.Arg(0), kParams + 112);
      EXPECT_EQ(c.Arg(1), kBody + 16);
      EXPECT_EQ(c.Arg(2), 1u);
      EXPECT_EQ(c.fpr[0], Bits(1.0f));
    }
    EXPECT_EQ(Get32(kUnit + 304), kMachineBody);
    EXPECT_EQ(Get8(kParts + 256 + 186), 0);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 28, 4}, {kUnit + 112, 8}, {kUnit + 121, 1},
                                   {kUnit + 192, 4}, {kUnit + 304, 4}, {kParts + 256 + 186, 1}}),
              "");
  }
}

TEST(TrackingTurret, StateFrames) {
  // The fields from distance to target22 are inputs and the rest are expectations. The yaw is the
  // body's own angle at +36, which types 85 and 86 hold against a bound before they roll; err is
  // what the angle distance callee returns.
  struct Case {
    const char* name;
    u32 type, model;
    float distance;
    i32 delay, burst;
    float err, yaw;
    u32 roll;
    bool target22;
    std::string order;
    i32 delay_after, burst_after;
  };
  // This is the part shared by all frames within range: measure, aim, then turn yaw and pitch. A
  // running delay ends the frame here, as in the case where 3 becomes 2, so the angle error is not
  // even asked for.
  const std::string turn = "dist sub asin atan2 wrap turn turn";
  // clang-format off
  const Case cases[] = {
      {"beyond the range", 5, 0, 2000.25f, 0, 0, 0, 0, 1, false, "dist", 0, 0},
      {"at the range", 5, 0, 2000.0f, 3, 0, 0, 0, 1, false, turn, 2, 0},
      {"type 6 beyond 100", 6, 0, 100.5f, 0, 0, 0, 0, 1, false, "dist", 0, 0},
      {"off target", 5, 0, 10, 0, 0, 0.25f, 0, 1, false, turn + " abs", 0, 0},
      {"error at the limit: roll arms 40", 5, 0, 10, 0, 0, 0.125f, 0, 1, false, turn + " abs chance centre", 0, 40},
      {"failed roll", 5, 0, 10, 0, 0, 0, 0, 0, false, turn + " abs chance centre", 0, 0},
      {"type 6 roll arms 80 with its sound", 6, 0, 10, 0, 0, 0, 0, 1, false, turn + " abs chance sound centre", 0, 80},
      {"burst 9 -> 8 shoots", 5, 0, 10, 0, 9, 0, 0, 1, false, turn + " abs fire centre", 0, 8},
      {"burst 8 -> 7 no shot", 5, 0, 10, 0, 8, 0, 0, 1, false, turn + " abs centre", 0, 7},
      {"burst 1 -> 0 shoots, new delay", 5, 0, 10, 0, 1, 0, 0, 1, false, turn + " abs fire rand centre", 30, 0},
      {"type 6 burst 5 -> 4 shoots", 6, 0, 10, 0, 5, 0, 0, 1, false, turn + " abs fire centre", 0, 4},
      {"85/6 outside", 85, 6, 10, 0, 0, 0, -0.75f, 1, false, turn + " abs", 0, 0},
      {"85/6 at the bound", 85, 6, 10, 0, 0, 0, -0.5f, 1, false, turn + " abs chance centre", 0, 40},
      {"85/7 positive short", 85, 7, 10, 0, 0, 0, 0.25f, 1, false, turn + " abs", 0, 0},
      {"85/7 positive at bound", 85, 7, 10, 0, 0, 0, 0.375f, 1, false, turn + " abs chance centre", 0, 40},
      {"85/7 negative short", 85, 7, 10, 0, 0, 0, -0.5f, 1, false, turn + " abs", 0, 0},
      {"85/7 negative at bound", 85, 7, 10, 0, 0, 0, -0.625f, 1, false, turn + " abs chance centre", 0, 40},
      {"86 inside", 86, 0, 10, 0, 0, 0, 0.5f, 1, false, turn + " abs", 0, 0},
      {"86 fires at the target", 86, 0, 10, 0, 0, 0, -0.875f, 1, false, turn + " abs chance fire rand rand centre", 30,
       0},
      {"86 spawns at record 22", 86, 0, 10, 0, 0, 0, 0.875f, 1, true, turn + " abs chance mount rand rand centre", 30,
       0},
      {"86 failed roll", 86, 0, 10, 0, 0, 0, 0.875f, 0, false, turn + " abs chance centre", 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w(kTurret);
    w.distance = k.distance;
    w.abs_diff = k.err;
    w.roll = k.roll;
    // The first draw is used for the delay at the end of a burst or after a type 86 shot. The
    // second is drawn only by type 86, to choose its next target.
    w.rands = {0x0000CCCD, 0x00000003};  // k = 4, delay 10 + 20; then odd: player 1's machine body
    Put16(kUnit + 4, k.type);
    Put8(kUnit + 6, k.model);
    Put32(kUnit + 16, static_cast<u32>(k.delay));
    Put32(kUnit + 28, static_cast<u32>(k.burst));
    Put32(kUnit + 304, k.target22 ? kT22 : 0x01420000);
    PutF32(kBody + 36, k.yaw);
    // These words hold the routine's angle limits, set to exact binary fractions so a case can sit
    // precisely on a bound. The case table meets 0.5 for 85/6, 0.375 and 0.625 for the two signs
    // of 85/7, and 0.875 for 86.
    PutF32(0x0043F280, 0.25f);
    PutF32(0x0043F284, -1.0f);
    PutF32(0x0043F288, 0.5f);
    PutF32(0x0043F28C, 0.125f);
    PutF32(0x0043F290, 0.5f);
    PutF32(0x0043F294, 0.375f);
    PutF32(0x0043F298, 0.625f);
    PutF32(0x0043F29C, 0.875f);
    w.Run(kTurret);
    EXPECT_EQ(Order(w.s), k.order);
    // The distance is stored before the range check, so it is expected even when the frame ends
    // there.
    EXPECT_EQ(GetF32(kUnit + 56), k.distance);
    // An out-of-range frame stops after the distance, so the aim, turn and target checks below do
    // not apply to it.
    if (k.order == "dist") continue;
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.delay_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 28)), k.burst_after);
    // asin(3 / 5) = 0.6 (identity stand-in) clamped to 0.5; yaw 1.0 + 0.25.
    EXPECT_EQ(GetF32(kUnit + 52), 0.5f);
    EXPECT_EQ(GetF32(kUnit + 48), 1.25f);
    const RecordedCall& asin = w.s.Calls(game::kArcSin)[0];
    EXPECT_EQ(asin.fpr[0], 0x3F199999u);  // 3 / 5 rounded toward zero (nearest would be 0x3F19999A)
    const auto& turns = w.s.Calls(game::kTurnTo);
    // Yaw is turned on the body at +36, while pitch is turned on the model part at +256, so the
    // body itself does not tilt.
    EXPECT_EQ(turns[0].Arg(0), kBody + 36);
    EXPECT_EQ(turns[0].fpr[0], Bits(1.25f));
    EXPECT_EQ(turns[0].fpr[1], Bits(0.125f));
    EXPECT_EQ(turns[1].Arg(0), kParts + 256 + 144);
    EXPECT_EQ(turns[1].fpr[0], Bits(0.5f));
    // Two draws in a row mark a finished type 86 shot, which picks a new target: the draw 3 is odd
    // and selects the machine body. In other cases the target word must stay as seeded.
    const u32 target_after = k.order.find("rand rand") != std::string::npos ? kMachineBody
                                                                            : (k.target22 ? kT22 : 0x01420000);
    EXPECT_EQ(Get32(kUnit + 304), target_after);
    if (!w.s.Calls(game::kCentre).empty()) {
      EXPECT_EQ(w.s.Calls(game::kCentre)[0].Arg(0), kUnit + 272);
      // Centre runs after the new target is chosen and so gets the new one, whereas the shot
      // before it still went to the old target.
      EXPECT_EQ(w.s.Calls(game::kCentre)[0].Arg(1), target_after);
    }
    if (!w.s.Calls(game::kUnitFire).empty()) {
      const RecordedCall& f = w.s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(f.Arg(0), kUnit);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), 0x01420000u);
    }
    if (!w.s.Calls(game::kSpawnAtMount).empty()) {
      const RecordedCall& m = w.s.Calls(game::kSpawnAtMount)[0];
      // The id is stored as the halfword 0xFFF3 and must arrive sign-extended as -13, not as
      // 65523.
      EXPECT_EQ(m.Arg(0), Arg32(0xFFFFFFF3));
      EXPECT_EQ(m.Arg(1), 1u);
      EXPECT_EQ(m.Arg(2), 0u);
      EXPECT_EQ(m.Arg(3), kParams + 184);
      EXPECT_EQ(m.Arg(4), kMounts);
      EXPECT_EQ(m.Arg(5), kT22 + 16);
      EXPECT_EQ(m.Arg(6), kT22);
    }
    if (k.type == 6 && !w.s.Calls(game::kSoundRecord).empty()) {
      // The arming sound of type 6 uses the parameter record at +120 with a third argument of 0;
      // the start sound in init uses +112 with 1.
      EXPECT_EQ(w.s.Calls(game::kSoundRecord)[0].Arg(0), kParams + 120);
      EXPECT_EQ(w.s.Calls(game::kSoundRecord)[0].Arg(2), 0u);
    }
  }
}

TEST(VolleyLauncher, InitTakesRecord26AndTheFirstDelay) {
  World w(kVolleyInit);
  w.rands = {kR1, kR2};
  // Bits 54 and 0 are set, and only bit 54 may be cleared, which leaves 1.
  Put64(kUnit + 112, 0x0040000000000001ull);
  MemorySnapshot snap({{kUnit, 384}});
  w.Run(kVolleyInit);
  EXPECT_EQ(Order(w.s), "rand rand state sound");
  // The volley launcher clears +192, where the turret's init stores an address.
  EXPECT_EQ(Get32(kUnit + 192), 0u);
  EXPECT_EQ(Get64(kUnit + 112), 1u);
  EXPECT_EQ(Get32(kUnit + 28), 0u);
  EXPECT_EQ(Get32(kUnit + 304), kT26);
  EXPECT_EQ(Get32(kUnit + 16), 15u);
  EXPECT_EQ(w.s.Calls(game::kSetState)[0].Arg(1), 0x001871F0u);
  EXPECT_EQ(w.s.Calls(game::kSoundRecord)[0].Arg(0), kParams + 112);
  EXPECT_EQ(w.s.Calls(game::kSoundRecord)[0].Arg(1), kBody + 16);
  EXPECT_EQ(w.s.Calls(game::kSoundRecord)[0].Arg(2), 1u);
  EXPECT_EQ(Get8(kUnit + 121), 0x07);
  EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 28, 4}, {kUnit + 112, 8}, {kUnit + 121, 1},
                                 {kUnit + 192, 4}, {kUnit + 304, 4}}),
            "");
}

TEST(VolleyLauncher, StateFrames) {
  // A shot needs both a shot frame and a burst above 0. On such a frame the delay is left alone,
  // as 7 stays 7; otherwise a positive delay counts down, and at 0 the chance is rolled. A passing
  // roll arms 5 only when no volley is running, so a burst of 3 stays 3.
  struct Case {
    const char* name;
    float distance;
    u32 frame;
    i32 delay, burst;
    u32 roll;
    std::string order;
    i32 delay_after, burst_after;
  };
  const Case cases[] = {
      {"beyond 2000", 2000.25f, 20, 0, 5, 1, "dist", 0, 5},
      {"first shot from mount 4", 2000.0f, 20, 7, 5, 1, "dist mount", 7, 4},
      {"last shot, new delay", 10, 30, 0, 1, 1, "dist rand mount", 30, 0},
      {"frame not divisible: delay counts", 10, 21, 3, 2, 1, "dist", 2, 2},
      {"delay 0: roll arms 5", 10, 21, 0, 0, 1, "dist chance", 0, 5},
      {"roll during a volley changes nothing", 10, 21, 0, 3, 1, "dist chance", 0, 3},
      {"no volley on a shot frame: roll", 10, 40, 0, 0, 0, "dist chance", 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w(kVolley);
    w.distance = k.distance;
    w.roll = k.roll;
    // A single draw is enough, because only the last shot of a volley asks for a new delay: 10 +
    // 20 = 30.
    w.rands = {0x0000CCCD};
    Put8(kUnit + 6, 2);
    Put32(game::kFrameCounter, k.frame);
    Put32(kUnit + 16, static_cast<u32>(k.delay));
    Put32(kUnit + 28, static_cast<u32>(k.burst));
    w.Run(kVolley);
    EXPECT_EQ(Order(w.s), k.order);
    EXPECT_EQ(GetF32(kUnit + 56), k.distance);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.delay_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 28)), k.burst_after);
    if (!w.s.Calls(game::kSpawnAtMount).empty()) {
      const RecordedCall& m = w.s.Calls(game::kSpawnAtMount)[0];
      EXPECT_EQ(m.Arg(0), Arg32(0xFFFFFFF3));
      EXPECT_EQ(m.Arg(1), 1u);
      EXPECT_EQ(m.Arg(2), 2u);
      EXPECT_EQ(m.Arg(3), kParams + 184);
      // Model 2 starts at 1920 * 2 = 3840, and the mount index is the burst after the shot. A
      // burst of 5 thus uses mount 4, at 3840 + 320 = 4160, and the last shot uses mount 0.
      EXPECT_EQ(m.Arg(4), kMounts + 1920 * 2 + 80 * static_cast<u32>(k.burst - 1));
      EXPECT_EQ(m.Arg(5), 0u);
      // The unit's own target word holds only poison here, so record 22 comes from the body table
      // and not from the unit.
      EXPECT_EQ(m.Arg(6), kT22);
    }
  }
}

// The arc-limited gun's init: the stretches of its named addresses and the join.
std::vector<u32> Units(u32 from, u32 to) {
  // Lists the address of each 4-byte instruction from the first up to, but not including, the
  // second. For example 0x00187398 to 0x001873A4 gives three.
  std::vector<u32> u;
  for (u32 a = from; a < to; a += 4) u.push_back(a);
  return u;
}

// Runs init in the caller's context and returns the calls and resulting fields as one line of
// text. The context comes from outside so a caller can attach its own instruction tracking first,
// and the game row must already be registered.
std::string RunArcInit(Context& ctx, u32 model, u32 entry) {
  Poison(kUnit, 384);
  Put32(kBody + 220, kParams);
  Put8(kParams + 178, 10);
  Put8(kUnit + 6, model);
  // All eight table words get the same entry, so the chosen stretch does not depend on which word
  // the model selects.
  for (u32 i = 0; i < 8; ++i) Put32(0x00434260 + 4 * i, entry);
  StandIns s;
  // Init draws exactly twice. The handler takes front() without testing for an empty queue, so the
  // list has to cover each draw.
  std::deque<u32> rands = {kR1, kR2};
  s.Add(game::kRandom, [&rands](Context& c) {
    c.gpr[lifted::kV0] = rands.front();
    rands.pop_front();
  });
  s.Add(game::kSetState);
  SetArgs(ctx, {Arg32(kUnit), Arg32(kBody)});
  CallGuest(ctx, game::kArcEntry);
  std::string out = Order(s);
  // Bytes print as decimal numbers, so a field that init left alone appears as 205, the poison
  // byte 0xCD.
  for (u32 at : {8u, 9u, 121u}) out += " " + std::to_string(Get8(kUnit + at));
  out += " " + std::to_string(Get32(kUnit + 16)) + " " + std::to_string(Get32(kUnit + 28)) + " " +
         std::to_string(Get32(kUnit + 192));
  return out;
}

TEST(ArcGun, InitThroughTheTableSetsTheArcBytes) {
  GuestTable table;
  AddGameRow(table, game::kArcEntry);
  table.Register();
  // Models 1 and 10 miss the table: their arc bytes stay at 205 and stretch_end is 0, meaning no
  // stretch is executed. Model 4 enters one instruction into the stretch at 0x0018738C and must
  // run only what remains of it.
  struct Case {
    u32 model, entry;
    std::string bytes;  // arc_side arc_turret voice
    u32 stretch_end;
  };
  // clang-format off
  const Case cases[] = {
      {2, 0x00187380, "1 0", 0x0018738C}, {9, 0x0018738C, "1 0", 0x00187398}, {5, 0x00187398, "0 0", 0x001873A4},
      {6, 0x001873A4, "0 1", 0x001873B4}, {3, 0x001873B4, "1 1", game::kArcJoin},      {1, 0x00187398, "205 205", 0},
      {10, 0x00187398, "205 205", 0},     {4, 0x00187390, "1 0", 0x00187398},  // inside a stretch: entered there
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.model << " " << std::hex << k.entry);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    EXPECT_EQ(RunArcInit(ctx, k.model, k.entry), "rand rand state " + k.bytes + " 80 15 0 0");
    // The expected path is built from three pieces in execution order: the common start, the
    // selected stretch if there is one, and the join up to the state routine. A skipped or
    // repeated instruction makes the lists differ.
    std::vector<u32> units = Units(game::kArcEntry, 0x00187380);
    if (k.stretch_end != 0) {
      for (u32 a : Units(k.entry, k.stretch_end)) units.push_back(a);
    }
    for (u32 a : Units(game::kArcJoin, game::kArcGunState)) units.push_back(a);
    EXPECT_EQ(heads.Heads(), units);
  }
}

TEST(ArcGun, InitTableWordOutsideTheRoutineIsAJump) {
  GuestTable table;
  AddGameRow(table, game::kArcEntry);
  table.Register();
  StandIns s;
  s.Add(0x00200000, StandIns::Returns(Arg32(77)));
  Poison(kUnit, 384);
  Put8(kUnit + 6, 2);
  // Model 2 selects the first word of the table, so this single word is enough to send the jump
  // away.
  Put32(0x00434260, 0x00200000);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kUnit), Arg32(kBody)});
  EXPECT_EQ(CallGuest(ctx, game::kArcEntry, Returns::kWord).Word(), 77);
  ASSERT_EQ(s.Calls(0x00200000).size(), 1u);
  // The target sees the return address, stack pointer and first argument as init's caller set
  // them. Its result 77 therefore goes straight back to that caller.
  EXPECT_EQ(s.Calls(0x00200000)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(s.Calls(0x00200000)[0].Sp(), kTestSp);
  EXPECT_EQ(s.Calls(0x00200000)[0].Arg(0), kUnit);
}

TEST(ArcGun, InitEveryInstructionIsOneBudgetUnit) {
  GuestTable table;
  AddGameRow(table, game::kArcEntry);
  table.Register();
  // Models 2 and 6 go through different stretches, while model 1 bypasses the table and never uses
  // the entry given to it.
  for (u32 model : {2u, 6u, 1u}) {
    SCOPED_TRACE(model);
    const auto units = BudgetSweep(
        [model](Context& ctx) { return RunArcInit(ctx, model, model == 2 ? 0x00187380 : 0x001873A4); }, game::kArcEntry,
        game::kArcGunState);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kArcEntry);
  }
}

TEST(ArcGun, StateFrames) {
  // The diffs are consumed one per candidate examined, so their number matches the scans in the
  // order string. Target 99 is not a candidate index; it marks the frame that ends at the range
  // check, before a target is chosen.
  struct Case {
    const char* name;
    u32 side, turret;
    float distance;
    std::vector<float> diffs;  // signed differences for the candidates examined
    u32 flags1;                // byte +90 of unit record 0 (candidate 1)
    i32 delay, burst;
    float err;
    u32 roll;
    std::string order;
    u32 target;  // candidate index left in the target word
    i32 delay_after, burst_after;
    float pitch;
  };
  // One pass of this sequence is spent on each candidate examined. A flagged candidate costs no
  // calls, which is why skipping candidate 1 gives two scans although candidate 2 wins.
  const std::string scan1 = "sub atan2 wrap diff wrap";
  const std::string scan2 = scan1 + " " + scan1, scan3 = scan2 + " " + scan1;
  // clang-format off
  const Case cases[] = {
      {"beyond 300", 0, 0, 300.25f, {}, 0, 0, 0, 0, 1, "dist", 99, 0, 0, 0},
      {"none inside", 0, 0, 300.0f, {5, 5, 5}, 0, 0, 0, 0, 1, "dist " + scan3, 2, 0, 0, 0},
      {"flagged candidate 1 skipped", 0, 0, 10, {5, 0.5f}, 0x80, 0, 0, 0, 1,
       "dist " + scan2 + " asin turn abs lead chance fire rand centre", 2, 30, 0, kPitch},
      {"first inside wins; delay counts; mirrored above 1.5", 1, 0, 10, {2.5f}, 0, 4, 0, 0, 1,
       "dist " + scan1 + " asin turn", 0, 3, 0, kMirrored},
      {"fixed gun mirrored pitch", 0, 0, 10, {1.75f}, 0, 0, 0, 0, 0,
       "dist " + scan1 + " asin turn abs lead chance centre", 0,
       0, 0, kMirrored},
      {"fixed gun off target", 0, 0, 10, {0.5f}, 0, 0, 0, 0.5f, 1, "dist " + scan1 + " asin turn abs", 0, 0, 0, kPitch},
      {"turret d = 0 side 1: re-arm", 1, 1, 10, {0}, 0, 0, 0, 0, 1,
       "dist " + scan1 + " asin turn turn abs abs lead rand", 0,
       30, 40, kPitch},
      {"turret armed, roll fails", 0, 1, 10, {0}, 0, 0, 40, 0, 0,
       "dist " + scan1 + " asin turn turn abs abs lead chance",
       0, 0, 40, kPitch},
      {"turret armed, roll passes", 0, 1, 10, {0}, 0, 0, 40, 0, 1,
       "dist " + scan1 + " asin turn turn abs abs lead chance",
       0, 0, 39, kPitch},
      {"turret burst 9 -> 8 shoots", 0, 1, 10, {0.25f}, 0, 0, 9, 0, 1,
       "dist " + scan1 + " asin turn turn abs abs lead fire centre", 0, 0, 8, kPitch},
      {"turret side 0 rejects negative", 0, 1, 10, {-0.25f, -0.25f, 0.25f}, 0, 0, 7, 0, 1,
       "dist " + scan3 + " asin turn turn abs abs lead", 2, 0, 6, kPitch},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w(game::kArcGunState);
    w.distance = k.distance;
    w.abs_diff = k.err;
    w.roll = k.roll;
    w.rands = {0x0000CCCD};
    w.diffs = {k.diffs.begin(), k.diffs.end()};
    Put8(kUnit + 6, 7);  // reference body 260 - 1 = 259
    Put8(kUnit + 8, k.side);
    Put8(kUnit + 9, k.turret);
    // Voice 3 counts as a sound already playing, so the start sound stays out of the expected
    // orders.
    Put8(kUnit + 121, 3);
    Put32(kUnit + 16, static_cast<u32>(k.delay));
    Put32(kUnit + 28, static_cast<u32>(k.burst));
    // Candidate 0 is the machine body that World stored in the player word. Candidates 1 and 2 are
    // the body words of unit records 0 and 1, and the bytes at +90 of those records are their
    // flags.
    const u32 candidates[] = {kMachineBody, 0x01420000, 0x01421000};
    Put32(game::kUnitRecords, candidates[1]);
    Put32(0x00324F00, candidates[2]);
    Put8(0x00324DDA, k.flags1);
    Put8(0x00324F5A, 0);
    PutF32(kBodies + 384 * 259 + 36, 0.125f);
    PutF32(0x0043F2A4, 0.5f);
    PutF32(0x0043F2A8, 0.0f);
    PutF32(0x0043F2AC, 1.75f);
    PutF32(0x0043F2B0, 2.0f);
    PutF32(0x0043F2B4, 3.0f);
    PutF32(0x0043F2B8, 1.5f);
    PutF32(0x0043F2BC, 1.5f);
    PutF32(0x0043F2C0, 1.0f);
    PutF32(0x0043F2C4, 0.25f);
    PutF32(0x0043F2C8, 0.25f);
    PutF32(0x0043F2CC, 4.0f);
    w.Run(game::kArcGunState);
    EXPECT_EQ(Order(w.s), k.order);
    EXPECT_EQ(GetF32(kUnit + 56), k.distance);
    if (k.target == 99) continue;
    EXPECT_EQ(Get32(kUnit + 304), candidates[k.target]);
    // heading = wrap(1.0 + 0.5) = 1.5; aim_yaw = 1.5 - 0.125.
    EXPECT_EQ(GetF32(kUnit + 48), 1.375f);
    const auto& diffs = w.s.Calls(game::kAngleDiff);
    ASSERT_FALSE(diffs.empty());
    // The routine compares the reference body's yaw of 0.125 with the heading 1.5. The handler
    // ignores both and returns the scripted difference, so the arguments need their own check.
    EXPECT_EQ(diffs[0].fpr[0], Bits(0.125f));
    EXPECT_EQ(diffs[0].fpr[1], Bits(1.5f));
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.delay_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 28)), k.burst_after);
    // No arc sine means that no candidate was accepted. The target and yaw of the last one
    // examined are still stored, but there is no pitch or turn to check.
    if (k.order.find("asin") == std::string::npos) continue;
    EXPECT_EQ(GetF32(kUnit + 52), k.pitch);
    const auto& turns = w.s.Calls(game::kTurnTo);
    EXPECT_EQ(turns[0].Arg(0), kBody + 32);
    EXPECT_EQ(turns[0].fpr[0], Bits(k.pitch));
    // Both forms pitch the body at +32, but only the turret also turns its yaw at +36; the fixed
    // gun has a single turn call.
    if (k.turret == 1) {
      EXPECT_EQ(turns[1].Arg(0), kBody + 36);
      EXPECT_EQ(turns[1].fpr[0], Bits(1.375f));
    }
    if (!w.s.Calls(game::kLead).empty()) {
      EXPECT_EQ(w.s.Calls(game::kLead)[0].fpr[0], Bits(2.5f));  // 10 / 4
    }
    if (!w.s.Calls(game::kUnitFire).empty()) {
      EXPECT_EQ(w.s.Calls(game::kUnitFire)[0].Arg(3), candidates[k.target]);
    }
  }
}

TEST(ArcGun, StartSoundOnlyWithoutVoiceAndWhenEnabled) {
  struct Case {
    u32 voice, enabled;
    bool sound;
  };
  // Voice 80 is the value init leaves, and here it means no sound is playing. The sound needs both
  // that and the enable byte, so each of the last two cases removes one condition.
  for (const Case& k : {Case{80, 1, true}, Case{80, 0, false}, Case{3, 1, false}}) {
    World w(game::kArcGunState);
    // The distance lies just past the limit of 300, so the frame ends after measuring it. The
    // sound comes earlier in the order and so starts even for a target out of range.
    w.distance = 300.5f;
    Put8(kUnit + 121, k.voice);
    Put8(0x002B6E94, k.enabled);
    w.Run(game::kArcGunState);
    EXPECT_EQ(Order(w.s), k.sound ? "sound dist" : "dist");
    EXPECT_EQ(Get8(kUnit + 121), k.sound ? 0x07 : k.voice);
  }
}

}  // namespace
