// Tests of the mounted-object kind's per-frame routine 0x185400
// (generated/guest/lifted_006/00183b10.cpp): the target choice over the unit records, the
// alternative command bits from the body's own heading, the aiming stage, the command bits from
// the heading difference and the distance band, their withdrawal near bodies of the body table,
// and the end of the frame. The vector subtraction is the real one; the angle routines are
// stood in for by small models: the arc tangent gives its x argument back, the wrap gives its
// argument back, the angle distance |f12 - f13| and the signed difference f12 - f13 (or the
// case's heading difference at the aiming stage's call), the arc sine gives its argument back.
// Every position is a short binary fraction, so these models are exact and the expected bearings,
// squared distances and bits follow from the case's numbers by hand.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kUnit = game::kUnitRecords;  // the unit is record 0, never a candidate
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kParts = 0x01002000, kMount = 0x01003000;
constexpr u32 kBodies = 0x01010000;  // candidate i's body at kBodies + 0x100 * i
constexpr u32 kTable = 0x01100000;
constexpr u32 kAimAt = 0x0018584C;
constexpr u32 kNone = 0x4F000000;  // 2147483648.0

// The game's constants as this fixture lays them.
struct Constant {
  u32 address;
  float value;
};
// clang-format off
constexpr Constant kConstants[] = {
    {0x0043F1A0, 0.5f},   {0x0043F1A4, 100.0f}, {0x0043F1A8, 0.3f},  {0x0043F1AC, 0.4f},   {0x0043F1B0, -0.25f},
    {0x0043F1B4, 0.5f},   {0x0043F1B8, 400.0f}, {0x0043F1BC, 64.0f}, {0x004409D0, 0.0f},   {0x0043F1C0, -0.2f},
    {0x0043F1C4, 0.2f},   {0x0043F1C8, 0.5f},   {0x0043F1CC, 0.6f},  {0x0043F1D0, 1.5f},   {0x0043F1D4, 1.6f},
    {0x0043F1D8, 0.7f},   {0x0043F1DC, 0.8f},   {0x0043F1E0, 1.0f},  {0x0043F1E4, 1.1f},   {0x0043F1E8, 900.0f},
    {0x0043F1EC, 0.5f},   {0x0043F1F0, 0.0f},   {0x0043F1F4, 0.125f}, {0x0043F1F8, -0.125f}, {0x0043F1FC, 9.0f},
    {0x0043F200, 9.0f},   {0x0043F204, 9.0f},   {0x0043F208, -1.0f}, {0x0043F20C, 1.0f},   {0x0043F210, -2.0f},
    {0x0043F214, 2.0f},   {0x0043F218, -3.0f},  {0x0043F21C, 3.0f},
};
// clang-format on

// One unit record as a candidate: its flags and its body's position relative to the unit.
struct Candidate {
  u32 index;
  float x, y, z;
  u64 flags = 0x000C000000000000ull;  // bits 50 and 51
  u8 byte90 = 0;
};
struct BodyAt {
  u32 index;
  float dx, dz;
};

struct Scene {
  std::vector<Candidate> candidates = {};
  std::vector<BodyAt> bodies = {};  // body-table entries near the unit (the others lie far off)
  float delta = 0.0f;               // the heading difference the aiming stage's call gives
  std::optional<float> pitch = {};  // what the arc sine gives (default: its argument)
  u8 alt = 0, model = 0;
  float heading = 0.5f, z = 0.0f;  // the body's heading and z
  u32 mount = kMount;
  i32 countdown0 = 5, countdown1 = 5;
  float r204 = 10.0f;
  std::vector<Constant> overrides = {};
  bool chain = false;  // the kind's own weapon routines and fire walk run for real
};

constexpr float kUnitY = 20.0f;

void Lay(const Scene& k) {
  for (const Constant& c : kConstants) PutF32(c.address, c.value);
  for (const Constant& c : k.overrides) PutF32(c.address, c.value);
  Put8(game::kAltFlag, k.alt);
  Put32(kUnit, kBody);
  Put8(kUnit + 6, k.model);
  Put32(kUnit + 16, static_cast<u32>(k.countdown0));
  Put32(kUnit + 20, static_cast<u32>(k.countdown1));
  Put32(kUnit + 24, k.mount);
  PutF32(kUnit + 48, 7.0f);
  PutF32(kUnit + 52, 8.0f);
  Put16(kUnit + 126, 0x5555);
  PutF32(kUnit + 204, k.r204);
  Put32(kUnit + 304, 0xEEEEEEEE);
  Put32(kMount + 200, 7);
  PutRecord(kBody, {F32(16, 0.0f), F32(20, kUnitY), F32(24, k.z), F32(28, 1.0f), F32(36, k.heading),
                    U32(160, kParts), U32(220, kParams)});
  PutF32(kParams + 76, 0.0625f);
  // Records 2, 6 and 7 are fully eligible and next to the unit, and so is the unit's own record
  // 0: they must never be taken.
  for (u32 i : {2u, 6u, 7u}) {
    Put32(game::kUnitRecords + 384 * i, kBodies + 0x100 * i);
    Put64(game::kUnitRecords + 384 * i + 112, 0x000C000000000000ull);
    PutF32(kBodies + 0x100 * i + 24, k.z + 1.0f);
  }
  Put64(kUnit + 112, 0x000C000000000000ull);
  for (const Candidate& c : k.candidates) {
    const u32 r = game::kUnitRecords + 384 * c.index, body = kBodies + 0x100 * c.index;
    Put32(r, body);
    Put8(r + 90, c.byte90);
    Put64(r + 112, c.flags);
    PutRecord(body, {F32(16, c.x), F32(20, kUnitY + c.y), F32(24, k.z + c.z), F32(28, 2.0f)});
  }
  Put32(game::kObjectTableWord, kTable);
  for (u32 i = 0; i < 29; ++i) PutF32(kTable + 384 * i + 16, 1000.0f);
  for (const BodyAt& b : k.bodies) {
    PutF32(kTable + 384 * b.index + 16, b.dx);
    PutF32(kTable + 384 * b.index + 24, k.z + b.dz);
  }
}

void Stand(StandIns& s, const Scene& k) {
  s.Add(game::kAtan2, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kAngleDist, [](Context& c) { c.fpr[0] = Bits(std::fabs(Float(c.fpr[12]) - Float(c.fpr[13]))); });
  const float delta = k.delta;
  s.Add(game::kAngleDiff, [delta](Context& c) {
    c.fpr[0] = static_cast<u32>(c.gpr[lifted::kRa]) == kAimAt ? Bits(delta) : Bits(Float(c.fpr[12]) - Float(c.fpr[13]));
  });
  const std::optional<float> pitch = k.pitch;
  s.Add(game::kArcSin, [pitch](Context& c) { c.fpr[0] = pitch ? Bits(*pitch) : c.fpr[12]; });
  for (u32 a : {game::kTurnTo, game::kLookAhead}) s.Add(a);
  s.Add(game::kCommandDrivenUpdate);
  s.Capture(game::kCommandDrivenUpdate, {StandIns::At(kUnit + 16, 8), StandIns::At(kUnit + 124, 4)});
  s.Capture(game::kLookAhead, {StandIns::At(kUnit + 124, 2), StandIns::At(kUnit + 368, 4)});
  const auto results = [](Context& c) {
    c.gpr[lifted::kV0] = 0x11;
    c.gpr[lifted::kV1] = 0x22;
    c.fpr[0] = 0x3F800000;
  };
  if (k.chain) {
    s.Add(game::kChance, StandIns::Returns(1));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(0x1234CCCD));
    s.Add(game::kMountWalk, results);
    return;
  }
  for (u32 a : {game::kBurstFire, game::kSingle}) s.Add(a);
  s.Add(game::kFireWalk, results);
}

// One run of the routine on fresh guest memory.
struct Fresh {
  Fresh() { ResetRuntime(); }
};
struct FrameRun {
  Fresh fresh;
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  RecordList<u32> heads;
  u32 sp = 0;
  explicit FrameRun(const Scene& k) {
    AddGameRow(table, game::kMountedFrame);
    AddGameRow(table, game::kVectorSub);
    if (k.chain) {
      for (u32 a : {game::kBurstFire, game::kSingle, game::kFireWalk}) AddGameRow(table, a);
    }
    table.Register();
    Lay(k);
    Stand(s, k);
  }
  void Go() {
    SetArgs(ctx, {kUnit, kBody});
    sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 320;
    LoopHeads h(ctx);
    CallGuest(ctx, game::kMountedFrame);
    heads = h.Heads();
  }
  // The command word the shared update was shown.
  u16 Command() const {
    const auto& w = s.Calls(game::kCommandDrivenUpdate).at(0).windows[1];
    return static_cast<u16>(w[0] | w[1] << 8);
  }
  std::vector<u32> HeadsIn(u32 from, u32 to) const {
    std::vector<u32> out;
    for (u32 h : heads) {
      if (h >= from && h < to) out.push_back(h);
    }
    return out;
  }
  std::vector<u32> Ras(u32 callee) const {
    std::vector<u32> out;
    for (const RecordedCall& r : s.Calls(callee)) out.push_back(r.Ra());
    return out;
  }
};

// ---- target choice ----

TEST(MountedFrame, TargetChoiceKeepsTheNearestBestAimedRecord) {
  constexpr u64 kBit50 = 0x0004000000000000ull, kBit51 = 0x0008000000000000ull;
  constexpr u32 h = 0x185480, pass = 0x18559C, t2 = 0x185538, t3 = 0x185568;
  struct Case {
    const char* what;
    std::vector<Candidate> candidates;
    int chosen;  // -1: none
    float a, d2;
    u32 pitch_arg;  // what the arc sine is given for the chosen record
    std::vector<u32> search_heads;
  };
  const std::vector<u32> eleven(11, h);
  // clang-format off
  const Case cases[] = {
      {"no eligible record",
       {{1, 0.25f, 0, 8, kBit50}, {3, 0.25f, 0, 8, kBit51}, {4, 0.25f, 0, 8, 0x000C000000000000ull, 0x80},
        {5, 0.25f, 0, 8, 0x000C000000000000ull, 0xFF}, {8, 0.25f, 0, 8, 0}},
       -1, 0, 0, 0, eleven},
      {"a byte +90 of 0x7f does not exclude",
       {{9, 0.25f, 0, 8, 0x000C000000000000ull, 0x7F}},
       9, 0.25f, 64.0625f, 0, {h, h, h, h, h, h, h, h, h, pass, h, h}},
      {"the first by the first test; the same again is not taken",
       {{3, 0.25f, 0, 8}, {4, 0.25f, 0, 8}},
       3, 0.25f, 64.0625f, 0, {h, h, h, pass, h, t3, h, h, h, h, h, h, h}},
      {"nearer and better aimed replaces",
       {{3, 0.5f, 0, 10}, {5, 0.25f, 0, 8}},
       5, 0.25f, 64.0625f, 0, {h, h, h, pass, h, h, pass, h, h, h, h, h, h}},
      {"second test: under twice as far, under two thirds the angle",
       {{3, 0.75f, 0, 4}, {4, 0.4375f, 0, 5}},
       4, 0.4375f, 25.19140625f, 0, {h, h, h, pass, h, pass, h, h, h, h, h, h, h}},
      {"third test: under half as far, under 1.5 times the angle",
       {{3, 0.25f, 0, 8}, {4, 0.3125f, 0, 4}},
       4, 0.3125f, 16.09765625f, 0, {h, h, h, pass, h, t2, t3, h, h, h, h, h, h, h}},
      {"third test: not under half as far",
       {{3, 0.25f, 0, 8}, {4, 0.3125f, 0, 6}},
       3, 0.25f, 64.0625f, 0, {h, h, h, pass, h, t2, t3, h, h, h, h, h, h, h}},
      {"third test at exactly 1.5 times the angle fails",
       {{3, 0.25f, 0, 8}, {4, 0.375f, 0, 4}},
       3, 0.25f, 64.0625f, 0, {h, h, h, pass, h, t2, t3, h, h, h, h, h, h, h}},
      // 3 / 5 rounded toward zero is 0x3F199999 (to nearest it would be 0x3F19999A).
      {"pitch from the quotient", {{10, 0, 3, 4}}, 10, 0, 16, 0x3F199999, {h, h, h, h, h, h, h, h, h, h, pass, h}},
      // dist = 0: 0 / 0 is the largest float.
      {"a record at the unit's own position", {{11, 0, 0, 0}}, 11, 0, 0, 0x7F7FFFFF,
       {h, h, h, h, h, h, h, h, h, h, h, pass}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FrameRun run(Scene{.candidates = k.candidates});
    MemorySnapshot snap({{game::kUnitRecords, 384 * 12}, {kBody, 256}, {kParams, 256}, {kBodies, 0x100 * 12}});
    run.Go();
    EXPECT_EQ(run.HeadsIn(0x185400, 0x185600), k.search_heads);
    const u32 chosen = k.chosen < 0 ? 0 : kBodies + 0x100 * static_cast<u32>(k.chosen);
    EXPECT_EQ(Get32(kUnit + 36), chosen);
    EXPECT_EQ(Get32(kUnit + 368), chosen);
    if (k.chosen < 0) {
      EXPECT_EQ(Get32(kUnit + 60), kNone);
      EXPECT_EQ(Get32(kUnit + 64), kNone);
      EXPECT_EQ(GetF32(kUnit + 48), 7.0f);
      EXPECT_EQ(GetF32(kUnit + 52), 8.0f);
      EXPECT_TRUE(run.s.Calls(game::kArcSin).empty());
      EXPECT_EQ(Get32(kUnit + 304), 0xEEEEEEEEu);  // no aiming stage
    } else {
      EXPECT_EQ(GetF32(kUnit + 60), k.a);
      EXPECT_EQ(GetF32(kUnit + 64), k.d2);
      float x = 0;
      for (const Candidate& c : k.candidates) {
        if (static_cast<int>(c.index) == k.chosen) x = c.x;
      }
      EXPECT_EQ(GetF32(kUnit + 48), x + 0.5f);  // the bearing plus the offset, wrapped
      ASSERT_FALSE(run.s.Calls(game::kArcSin).empty());
      EXPECT_EQ(run.s.Calls(game::kArcSin).back().fpr[0], k.pitch_arg);
      EXPECT_EQ(Get32(kUnit + 304), chosen);
    }
    // The heading turn and the look-ahead, with the command word cleared before it.
    ASSERT_EQ(run.s.Calls(game::kTurnTo).size(), k.chosen < 0 ? 1u : 4u);
    const RecordedCall& turn = run.s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Ra(), 0x185664u);
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], Get32(kUnit + 48));
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    ASSERT_EQ(run.s.Calls(game::kLookAhead).size(), 1u);
    const RecordedCall& look = run.s.Calls(game::kLookAhead)[0];
    EXPECT_EQ(look.Ra(), 0x185680u);
    EXPECT_EQ(look.Arg(0), kUnit);
    EXPECT_EQ(look.Arg(1), run.sp + 32);
    EXPECT_EQ(look.Arg(2), chosen);
    EXPECT_EQ(look.windows[0], (std::vector<u8>{0, 0}));
    // What the routine may change of the records, the bodies and the block.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 8},
                                   {kUnit + 36, 4},
                                   {kUnit + 48, 8},
                                   {kUnit + 60, 8},
                                   {kUnit + 124, 4},
                                   {kUnit + 304, 4},
                                   {kUnit + 368, 4}}),
              "");
  }
}

TEST(MountedFrame, TargetChoiceCallsPerRecordFromTheSameSites) {
  // Near enough for the turn bit alone, so that no walk rewrites the vector.
  FrameRun run(Scene{.candidates = {{3, 0.25f, 0, 7}, {4, 0.25f, 0, 7}}});
  run.Go();
  // Record 3: measured and taken; record 4: measured only.
  EXPECT_EQ(run.Ras(game::kAtan2), (std::vector<u32>{0x185418, 0x185438, 0x185418}));
  EXPECT_EQ(run.Ras(game::kWrap), (std::vector<u32>{0x185420, 0x185440, 0x185420}));
  EXPECT_EQ(run.Ras(game::kAngleDist), (std::vector<u32>{0x185428, 0x185428}));
  EXPECT_EQ(run.Ras(game::kArcSin), (std::vector<u32>{0x185430}));
  EXPECT_EQ(run.Command(), 0x0020u);
  // The measuring distance is against the body's heading; the bearing carries the offset 0.5.
  const RecordedCall& d = run.s.Calls(game::kAngleDist)[0];
  EXPECT_EQ(d.fpr[0], Bits(0.75f));
  EXPECT_EQ(d.fpr[1], Bits(0.5f));
  // The difference vector lies at sp + 0: the real subtraction left it there.
  EXPECT_EQ(GetF32(run.sp + 0), 0.25f);
  EXPECT_EQ(GetF32(run.sp + 4), 0.0f);
  EXPECT_EQ(GetF32(run.sp + 8), 7.0f);
  EXPECT_EQ(GetF32(run.sp + 12), 2.0f);  // w of the record's position
  EXPECT_EQ(GetF32(run.sp + 100), 1.0f);
  for (u32 off : {104u, 108u, 112u, 116u}) EXPECT_EQ(Get32(run.sp + off), 0u) << off;
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(Get32(run.sp + 256 + 8 * k), FloatCanary(20 + k)) << k;
}

// ---- the alternative branch ----

TEST(MountedFrame, AlternativeBranchBitsFromTheBodysOwnHeading) {
  struct Case {
    const char* what;
    float z, heading;
    u32 mount;
    u16 command;
    u32 flag;  // the mounted object's +200 afterwards
    u32 head;
  };
  const Case cases[] = {
      {"z at the threshold: no bits, flag cleared", 100.0f, 0.25f, kMount, 0, 0, 0x185A80},
      {"positive, under the first limit", 100.5f, 0.25f, kMount, 0x4410, 1, 0x185A68},
      {"positive, over the first limit", 100.5f, 0.375f, kMount, 0x4440, 1, 0x185A68},
      {"zero heading: 0x800, then -0 against the second limit", 100.5f, 0.0f, kMount, 0x4810, 1, 0x185A68},
      {"negative, over the second limit", 100.5f, -0.5f, kMount, 0x4840, 1, 0x185A68},
      {"no mounted object: the word still written", 100.5f, -0.25f, 0, 0x4810, 7, 0x185A68},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene set{.alt = 1, .heading = k.heading, .z = k.z, .mount = k.mount};
    FrameRun run(set);
    run.Go();
    EXPECT_EQ(run.HeadsIn(0x185A00, 0x185AA0), std::vector<u32>{k.head});
    EXPECT_EQ(run.Command(), k.command);
    EXPECT_EQ(Get16(kUnit + 126), k.command);
    EXPECT_EQ(Get16(kUnit + 124), 0u);
    EXPECT_EQ(Get32(kMount + 200), k.flag);
    // No record: the aim heading becomes 0 and the turn goes toward it; no aiming stage.
    EXPECT_EQ(Get32(kUnit + 48), 0u);
    EXPECT_EQ(run.s.Calls(game::kTurnTo).size(), 1u);
    EXPECT_TRUE(run.s.Calls(game::kBurstFire).empty());
    EXPECT_EQ(Get32(kUnit + 304), 0xEEEEEEEEu);
  }
}

TEST(MountedFrame, AlternativeBranchKeepsTheTarget) {
  FrameRun run(Scene{.candidates = {{5, 0.25f, 0, 8}}, .alt = 1, .heading = 0.25f, .z = 200.0f});
  run.Go();
  EXPECT_EQ(Get32(kUnit + 36), kBodies + 0x500);
  EXPECT_EQ(GetF32(kUnit + 48), 0.75f);
  EXPECT_EQ(run.Command(), 0x4410u);
  EXPECT_EQ(Get32(kUnit + 304), 0xEEEEEEEEu);
}

// ---- the aiming stage ----

TEST(MountedFrame, AimingStageLimitsThePitchTurnsThePartsAndPicksAWeapon) {
  struct Case {
    const char* what;
    float pitch, limited;
    i32 c0, c1;
    float z;  // the target's distance straight ahead: d2 = z * z
    u32 callee, ra;
  };
  const Case cases[] = {
      {"below the lower limit", -0.5f, -0.25f, 5, 5, 20, 0, 0},
      {"at the lower limit", -0.25f, -0.25f, 5, 5, 20, 0, 0},
      {"above the upper limit", 0.75f, 0.5f, 5, 5, 20, 0, 0},
      {"at the upper limit", 0.5f, 0.5f, 5, 5, 20, 0, 0},
      {"both ready, far: single shot", 0.0f, 0.0f, 0, 0, 21, game::kSingle, 0x185810},
      {"both ready, at the limit: burst", 0.0f, 0.0f, 0, 0, 20, game::kBurstFire, 0x185820},
      {"weapon 1 reloading: burst whatever the distance", 0.0f, 0.0f, 0, 3, 21, game::kBurstFire, 0x185840},
      {"weapon 0 reloading: nothing", 0.0f, 0.0f, 3, 0, 21, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene set{.candidates = {{3, 0, 0, k.z}}, .pitch = k.pitch};
    set.countdown0 = k.c0;
    set.countdown1 = k.c1;
    FrameRun run(set);
    run.Go();
    EXPECT_EQ(GetF32(kUnit + 52), k.limited);
    EXPECT_EQ(Get32(kUnit + 304), kBodies + 0x300);
    const auto& turns = run.s.Calls(game::kTurnTo);
    ASSERT_EQ(turns.size(), 4u);
    const u32 ras[3] = {0x1857A4, 0x1857BC, 0x1857D4};
    for (u32 p = 0; p < 3; ++p) {
      EXPECT_EQ(turns[p + 1].Arg(0), kParts + 656 + 256 * p);
      EXPECT_EQ(turns[p + 1].fpr[0], Bits(k.limited));
      EXPECT_EQ(turns[p + 1].fpr[1], Bits(0.0625f));
      EXPECT_EQ(turns[p + 1].Ra(), ras[p]);
    }
    const size_t bursts = run.s.Calls(game::kBurstFire).size(), singles = run.s.Calls(game::kSingle).size();
    EXPECT_EQ(bursts, k.callee == game::kBurstFire ? 1u : 0u);
    EXPECT_EQ(singles, k.callee == game::kSingle ? 1u : 0u);
    if (k.callee != 0) {
      const RecordedCall& w = run.s.Calls(k.callee)[0];
      EXPECT_EQ(w.Ra(), k.ra);
      EXPECT_EQ(w.Arg(0), kUnit);
      EXPECT_EQ(w.Arg(1), kBody);
      EXPECT_EQ(w.gpr[lifted::kV0], 0u);
    }
    // Then the heading difference toward the aim heading.
    ASSERT_EQ(run.Ras(game::kAngleDiff).at(0), kAimAt);
    EXPECT_EQ(run.s.Calls(game::kAngleDiff)[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(run.s.Calls(game::kAngleDiff)[0].fpr[1], Bits(0.5f));
  }
}

// ---- command bits from the heading difference ----

TEST(MountedFrame, CommandBitsFromTheHeadingDifferenceAndTheBand) {
  struct Case {
    const char* what;
    float delta, z;  // heading difference; the target straight ahead at z (d2 = z * z)
    u8 model;
    u16 command;
    u32 flag;  // the mounted object's +200 afterwards (7: untouched)
    std::vector<u32> heads;
    float r204 = 10.0f;
    u32 mount = kMount;
    std::vector<Constant> overrides = {};
  };
  // clang-format off
  const Case cases[] = {
      {"near, difference below the split: 0x80 only", -0.5f, 4, 0, 0x0080, 7, {}},
      {"near, difference at the split: 0x20 only", 0.0f, 4, 0, 0x0020, 7, {}},
      {"outside the band, small positive", 0.25f, 60, 0, 0x4810, 1, {}},
      {"outside the band, negative", -0.55f, 60, 0, 0x4410, 1, {}},
      {"outside the band, large: 0x40", 1.55f, 60, 0, 0x4840, 1, {}},
      {"outside the band, between: sideways only", 1.0f, 60, 0, 0x4800, 1, {}},
      {"outside the band, between the sideways limits", 0.125f, 60, 0, 0x4010, 1, {}},
      {"inside the band, zero: -0 against the second limit", 0.0f, 40, 0, 0x4040, 1, {}},
      {"inside the band, between", 0.75f, 40, 0, 0x4800, 1, {0x1859DC}},
      {"inside the band, large positive: 0x10", 1.25f, 40, 0, 0x4810, 1, {0x1859DC}},
      {"inside the band, large negative: 0x10", -1.25f, 40, 0, 0x4410, 1, {}},
      {"at the band square: inside", 0.5f, 50, 0, 0x4840, 1, {}},
      {"byte 255: far is inside", 0.5f, 1000, 255, 0x4840, 1, {}},
      {"byte 0: far is outside", 0.5f, 1000, 0, 0x4800, 1, {}},
      {"not above the 0x4000 distance: flag cleared", 0.25f, 30, 0, 0x0840, 0, {}},
      {"+204 above the body's y: flag cleared", 0.25f, 40, 0, 0x0840, 0, {0x185A80}, 20.5f},
      {"+204 at the body's y", 0.25f, 40, 0, 0x4840, 1, {}, kUnitY},
      {"no mounted object", 0.25f, 60, 0, 0x4810, 7, {}, 10.0f, 0},
      {"no movement bit: no 0x4000, flag cleared", 0.125f, 40, 0, 0x0000, 0, {0x1859DC, 0x185A80}, 10.0f, kMount,
       {{0x0043F1D8, -5.0f}, {0x0043F1E0, 5.0f}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene set{.candidates = {{3, 0, 0, k.z}}, .delta = k.delta, .model = k.model, .mount = k.mount};
    set.r204 = k.r204;
    set.overrides = k.overrides;
    FrameRun run(set);
    MemorySnapshot snap({{kMount, 256}});
    run.Go();
    EXPECT_EQ(run.Command(), k.command);
    EXPECT_EQ(Get16(kUnit + 126), k.command);
    EXPECT_EQ(Get32(kMount + 200), k.flag);
    EXPECT_EQ(snap.ChangesOutside({{kMount + 200, 4}}), "");
    EXPECT_EQ(run.HeadsIn(0x185900, 0x185AA0), k.heads);
    // The walk runs only with a movement bit (no body is near).
    const size_t walk = run.HeadsIn(0x185AC0, 0x185AC4).size();
    EXPECT_EQ(walk, (k.command & 0x0C50) != 0 ? 29u : 0u);
  }
}

// ---- withdrawal near bodies ----

TEST(MountedFrame, BitsWithdrawnByBodiesInTheWindows) {
  struct Case {
    const char* what;
    float delta, z;  // as above: the command word the walk starts from
    std::vector<BodyAt> bodies;
    u16 command;
    std::vector<float> bearings;  // the walk's signed differences, in order
    size_t second_window_clears;
  };
  // clang-format off
  const Case cases[] = {
      // 0x4810 is case A: window 1 (-1, 0] clears 0x400, window 2 (0, 1) clears 0x10.
      {"case A, window 2 clears 0x10", 0.25f, 60, {{5, 0.5f, 0}}, 0x4800, {0.5f}, 1},
      {"case A, window 1 clears 0x400", -0.55f, 60, {{5, -0.5f, 0}}, 0x4010, {-0.5f}, 0},
      {"case A, at the split: window 1; a body at the unit's position", -0.55f, 60, {{0, 0, 0}}, 0x4010, {0.0f}, 0},
      {"case A, at the lower bound: nothing", -0.55f, 60, {{5, -1.0f, 0}}, 0x4410, {-1.0f}, 0},
      {"case A, at the upper bound: nothing", 0.25f, 60, {{5, 1.0f, 0}}, 0x4810, {1.0f}, 0},
      // 0x4840 is case B: (-2, 0.125] clears 0x10, (0.125, 2) clears 0x800; then 0x4040 is case C:
      // (-3, -0.125] clears 0x40, (-0.125, 3) clears 0x400.
      {"case B then case C for the next body", 1.55f, 60, {{3, 1.0f, 0}, {10, -0.5f, 0}}, 0x4000, {1.0f, -0.5f}, 1},
      {"case C, window 2 clears 0x400, not 0x40", 0.0f, 40, {{4, 0.5f, 0}}, 0x4040, {0.5f}, 1},
      {"bodies measured after the bits are gone", 0.0f, 40, {{2, -0.5f, 0}, {4, -0.5f, 0}}, 0x4000, {-0.5f, -0.5f},
       0},
      {"index 21 skipped; 40 is near, beyond 40 is not, far negative is near", 0.25f, 60,
       {{21, 0.5f, 0}, {26, -100.0f, -100.0f}, {27, 0.5f, 40.5f}, {28, 40.0f, 40.0f}}, 0x4810, {-100.0f, 40.0f},
       0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FrameRun run(Scene{.candidates = {{3, 0, 0, k.z}}, .bodies = k.bodies, .delta = k.delta});
    run.Go();
    EXPECT_EQ(run.Command(), k.command);
    // The walk's calls: arc tangent of (dx, dz), the wrap of it plus 0.5, the difference from
    // the heading 0.5.
    std::vector<float> bearings;
    const auto& tans = run.s.Calls(game::kAtan2);
    const auto& wraps = run.s.Calls(game::kWrap);
    const auto& diffs = run.s.Calls(game::kAngleDiff);
    std::vector<const RecordedCall*> walk_tans, walk_wraps;
    for (const RecordedCall& r : tans) {
      if (r.Ra() == 0x185B1C) walk_tans.push_back(&r);
    }
    for (const RecordedCall& r : wraps) {
      if (r.Ra() == 0x185B24) walk_wraps.push_back(&r);
    }
    for (const RecordedCall& r : diffs) {
      if (r.Ra() == 0x185B30) {
        EXPECT_EQ(r.fpr[1], Bits(0.5f));
        bearings.push_back(Float(r.fpr[0]) - 0.5f);
      }
    }
    EXPECT_EQ(bearings, k.bearings);
    ASSERT_EQ(walk_tans.size(), k.bearings.size());
    ASSERT_EQ(walk_wraps.size(), k.bearings.size());
    for (size_t i = 0; i < walk_tans.size(); ++i) {
      EXPECT_EQ(Float(walk_tans[i]->fpr[0]), k.bearings[i]);
      EXPECT_EQ(Float(walk_wraps[i]->fpr[0]), k.bearings[i] + 0.5f);
    }
    EXPECT_EQ(run.HeadsIn(0x185AC0, 0x185AC4).size(), 29u);
    EXPECT_EQ(run.HeadsIn(0x185E14, 0x185E18).size(), k.second_window_clears);
  }
}

TEST(MountedFrame, NoWalkWithoutAMovementBit) {
  FrameRun run(Scene{.candidates = {{3, 0, 0, 4}}, .bodies = {{5, 0.5f, 0}}, .delta = 0.5f});
  run.Go();
  EXPECT_EQ(run.Command(), 0x0020u);
  EXPECT_TRUE(run.HeadsIn(0x185AC0, 0x185E20).empty());
  for (const RecordedCall& r : run.s.Calls(game::kAtan2)) EXPECT_NE(r.Ra(), 0x185B1Cu);
}

// ---- end of the frame ----

TEST(MountedFrame, EndOfFrameCountdownsUpdateHandOverAndFireWalk) {
  struct Case {
    i32 c0, c1, after0, after1;
  };
  const Case cases[] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {-5, 7, -6, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c0);
    Scene set;
    set.countdown0 = k.c0;
    set.countdown1 = k.c1;
    FrameRun run(set);
    // The shared update leaves its own word at +124: that is what moves to +126.
    run.s.Add(game::kCommandDrivenUpdate, [](Context&) { Put16(kUnit + 124, 0x1234); });
    MemorySnapshot snap({{kUnit, 384}, {kBody, 256}, {kParams, 256}, {kParts, 2048}});
    run.Go();
    ASSERT_TRUE(CallsAre(run.s, {game::kTurnTo, game::kLookAhead, game::kCommandDrivenUpdate, game::kFireWalk}));
    const RecordedCall& u = run.s.Calls(game::kCommandDrivenUpdate)[0];
    EXPECT_EQ(u.Ra(), 0x185E54u);
    EXPECT_EQ(u.Arg(0), kUnit);
    EXPECT_EQ(u.Arg(1), kBody);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.after0);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 20)), k.after1);
    // The countdowns were lowered before the update, the word cleared before the fire walk.
    const std::vector<u8>& c = u.windows[0];
    EXPECT_EQ(static_cast<i32>(c[0] | c[1] << 8 | c[2] << 16 | static_cast<u32>(c[3]) << 24), k.after0);
    EXPECT_EQ(u.windows[1], (std::vector<u8>{0, 0, 0x55, 0x55}));
    const RecordedCall& w = run.s.Calls(game::kFireWalk)[0];
    EXPECT_EQ(w.Ra(), 0x185E6Cu);
    EXPECT_EQ(w.Arg(0), kUnit);
    EXPECT_EQ(w.Arg(1), kBody);
    EXPECT_EQ(Get16(kUnit + 124), 0u);
    EXPECT_EQ(Get16(kUnit + 126), 0x1234u);
    EXPECT_EQ(run.ctx.gpr[lifted::kV0], 0x11u);
    EXPECT_EQ(run.ctx.gpr[lifted::kV1], 0x22u);
    EXPECT_EQ(run.ctx.fpr[0], 0x3F800000u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 8}, {kUnit + 36, 4}, {kUnit + 60, 8}, {kUnit + 124, 4},
                                   {kUnit + 368, 4}}),
              "");
  }
}

TEST(MountedFrame, TheSavedFloatRegistersComeBackFromTheFrame) {
  // A callee that rewrites the frame's slot of f21 changes what f21 comes back as.
  FrameRun run(Scene{});
  run.s.Add(game::kCommandDrivenUpdate,
            [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kSp]) + 264, 0x12345678); });
  SetArgs(run.ctx, {kUnit, kBody});
  std::vector<std::string> slips;
  CallGuestChecked(run.ctx, game::kMountedFrame, Returns::kNothing, &slips);
  EXPECT_EQ(run.ctx.fpr[21], 0x12345678u);
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_NE(slips[0].find("f21"), std::string::npos) << slips[0];
  for (u32 f : {20u, 22u, 23u, 24u, 25u, 26u, 27u}) EXPECT_EQ(run.ctx.fpr[f], FloatCanary(f)) << f;
}

// ---- one frame with the kind's own weapon routine and fire walk ----

TEST(MountedFrame, OneFrameFiresTheSingleShotAtTheChosenTargetAndReloads) {
  // Both countdowns out and the target at d2 = 441, beyond 400: the single-shot routine, whose
  // limits at 0x43f238 let the aim pass; its reload 5 * ((0xCCCD * 5) >> 16) + 30 = 50 is
  // lowered to 49 by the end of the same frame.
  Scene set{.candidates = {{4, 0, 0, 21}}, .delta = 0.25f};
  set.countdown0 = set.countdown1 = 0;
  set.overrides = {{0x0043F238, 10000.0f}, {0x0043F23C, 1.0f}, {0x0043F240, 1.0f}};
  set.chain = true;
  FrameRun run(set);
  Put8(kParams + 194, 30);
  run.Go();
  ASSERT_TRUE(CallsInclude(run.s, {game::kChance, game::kUnitFire, game::kRandom, game::kCommandDrivenUpdate,
                                   game::kMountWalk}));
  const RecordedCall& roll = run.s.Calls(game::kChance).at(0);
  EXPECT_EQ(roll.Arg(0), kUnit);
  EXPECT_EQ(roll.Arg(2), 1u);
  const RecordedCall& fire = run.s.Calls(game::kUnitFire).at(0);
  EXPECT_EQ(fire.Arg(0), kUnit);
  EXPECT_EQ(fire.Arg(1), kBody);
  EXPECT_EQ(fire.Arg(2), 1u);
  EXPECT_EQ(fire.Arg(3), kBodies + 0x400);  // the fire target is this frame's choice
  EXPECT_EQ(Get32(kUnit + 304), kBodies + 0x400);
  // The shared update saw the reload already lowered, and this frame's command word.
  const std::vector<u8>& c = run.s.Calls(game::kCommandDrivenUpdate)[0].windows[0];
  EXPECT_EQ(c, (std::vector<u8>{0, 0, 0, 0, 49, 0, 0, 0}));
  // Inside the band and not beyond 900: 0x800 and 0x40, no 0x4000, the mounted flag cleared.
  EXPECT_EQ(run.Command(), 0x0840u);
  EXPECT_EQ(Get32(kUnit + 20), 49u);
  EXPECT_EQ(Get32(kUnit + 16), 0u);
  EXPECT_EQ(Get32(kMount + 200), 0u);
  // The fire walk over the two mount entries in firing mode, its results the routine's.
  const RecordedCall& walk = run.s.Calls(game::kMountWalk).at(0);
  EXPECT_EQ(walk.Arg(0), kUnit);
  EXPECT_EQ(walk.Arg(1), kBody);
  EXPECT_EQ(walk.Arg(3), 2u);
  EXPECT_EQ(walk.Arg(4), 1u);
  EXPECT_EQ(run.ctx.gpr[lifted::kV0], 0x11u);
  EXPECT_EQ(run.ctx.gpr[lifted::kV1], 0x22u);
  EXPECT_EQ(run.ctx.fpr[0], 0x3F800000u);
}

}  // namespace
