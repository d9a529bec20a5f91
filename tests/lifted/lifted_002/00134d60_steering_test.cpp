// The flanking, offset-point, held-movement and distance-keeping updates (aim, angle sum, sine,
// cosine, point steering and action routine as recording stand-ins), the further weights, the
// parameter set-up and the movement test. Expected floats from an EE single-precision model.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

// Runs the steering updates, weight routines, parameter set-up and movement test on hand-laid game
// memory and checks stored words, registers and call order. SetUp registers the routines and lays
// the records; a test then overwrites the fields it needs, adds recording callees where the
// routine makes calls, and calls by address. The entry lies 304 bytes into the pilot record and
// its work area 80 bytes further, so writes through these bases share one block. Loops reuse that
// memory: a field that a case leaves out keeps its earlier value, such as the distance of 50 from
// SetUp.
constexpr u32 kEntry = game::kCpuPilotRecords + 304, kWork = kEntry + 80;
constexpr u32 kPoint = game::kCpuPilotRecords + 10272 + 32 * 2;

// Joins four bytes, lowest first: {0x00, 0x00, 0x20, 0x42} gives 0x42200000, the bits of 40.0f.
// The top byte is cast before its shift because a byte promotes to int, where 0x80 or more would
// reach the sign bit. Nothing checks the bounds, so off + 3 must lie inside the captured window.
u32 WordOf(const std::vector<u8>& v, u32 off) {
  return u32(v[off] | v[off + 1] << 8 | v[off + 2] << 16 | u32(v[off + 3]) << 24);
}

class Steering : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {0x001351F0u, 0x001353B8u, 0x00135590u, 0x001356F8u, 0x00134D60u, 0x00135170u, 0x00135350u,
                  0x00135558u, 0x00135680u, 0x00135838u, game::kFalling})
      AddGameRow(table_, a);
    table_.Register();
    LayRecords();
    // With the distance of 50 and sine and cosine fixed at 0.6 and 0.8, the steered point is x =
    // 10 + 50 x 0.6 = 40 and z = 20 + 50 x 0.8 = 60. The y word reads as NaN in IEEE floats, so
    // the tests compare it as a word: a NaN does not equal itself as a float.
    PutRecord(kPoint, {F32(0, 10.0f), U32(4, 0x7FC00001), F32(8, 20.0f), F32(20, 0.5f)});
    PutRecord(game::kCpuPilotRecords, {U32(12, 0), F32(200, 50.0f), U32(12320, kPoint)});
  }
  // Stand-ins of the callees; the angle sum adds, sine and cosine give 0.6 and 0.8.
  void AddSteeringStandIns(StandIns& s) {
    s.Add(game::kAim);
    s.Add(game::kWrappedSum, [](Context& c) {
      c.fpr[0] = std::bit_cast<u32>(std::bit_cast<float>(c.fpr[12]) + std::bit_cast<float>(c.fpr[13]));
    });
    s.Add(game::kSine, StandIns::ReturnsFloat(0.6f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.8f));
    s.Add(game::kMoveToPoint);
    // The point is built in the caller's stack frame, so its bytes are copied during the call
    // rather than read after it.
    s.Capture(game::kMoveToPoint, {StandIns::AtRegister(lifted::kA0, 16)});
    s.Add(game::kActionChoice);
    // Forty bytes from the entry reach the weight at offset 36, which the offset-point routine
    // changes for the length of this call.
    s.Capture(game::kActionChoice, {StandIns::AtRegister(lifted::kA0, 40)});
  }
  GuestTable table_;
};

TEST_F(Steering, FlankingKeepsASideAndSteersAroundTheReferencePoint) {
  PutF32(0x0043D8AC, 0.25f);
  // In phase 1 a non-zero left counts down, and at 0 the side is chosen anew. With limit - count =
  // 11 (89 of 100) the side flips and left reloads to 120. At 10 or less (90 or 95) the side goes
  // against the lateral sign and left stays 0. A lateral of -0.0 counts as not negative and gives
  // -1.0, as 0.5 does.
  struct Case {
    u8 phase;
    u32 left;
    float side;
    u16 count;
    i32 limit;
    float lateral;
    u32 left_after;
    float side_after;
  };
  // clang-format off
  const Case cases[] = {
      {0, 999, -1.0f, 0, 100, 0.5f, 119, -1.0f},   // start: 120 counted down once
      {1, 5, 1.0f, 0, 100, 0.5f, 4, 1.0f},
      {1, 0, 1.0f, 0, 100, 0.5f, 120, -1.0f},      // time out: flip
      {1, 0, 1.0f, 90, 100, 0.5f, 0, -1.0f},       // count within 10 of the limit: by the lateral sign
      {1, 0, 1.0f, 90, 100, -0.0f, 0, -1.0f},
      {1, 0, -1.0f, 89, 100, -0.5f, 120, 1.0f},
      {1, 0, -1.0f, 95, 100, -0.5f, 0, 1.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(kEntry, {U8(2, k.phase)});
    PutRecord(kWork, {F32(0, k.side), U32(4, k.left)});
    PutRecord(game::kCpuPilotRecords, {U16(9934, k.count), U32(10256, static_cast<u32>(k.limit)), F32(264, k.lateral)});
    StandIns s;
    AddSteeringStandIns(s);
    Context ctx = NewGuestContext();
    ctx.fpr[20] = 0x31415926;
    SetArgs(ctx, {kEntry, kWork});
    CallGuest(ctx, 0x001351F0);
    EXPECT_EQ(ctx.fpr[20], 0x31415926u);
    EXPECT_EQ(Get8(kEntry + 2), 1u);
    EXPECT_EQ(Get32(kWork + 4), k.left_after) << int(k.phase) << " " << k.left;
    EXPECT_EQ(GetF32(kWork), k.side_after) << k.count;
    ASSERT_TRUE(
        CallsAre(s, {game::kAim, game::kWrappedSum, game::kSine, game::kCos, game::kMoveToPoint, game::kActionChoice}));
    // In a recorded call fpr[0] is the first float argument, f12, whereas ctx.fpr is indexed by
    // register number. A side of -1 turns the angle 0.5 into 0.25 for the sine, a side of 1 into
    // 0.75.
    EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kWrappedSum)[0].fpr[1], Bits(k.side_after * 0.25f));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.5f + k.side_after * 0.25f));
    const auto& mv = s.Calls(game::kMoveToPoint)[0];
    EXPECT_EQ(mv.Arg(0), kTestSp - 80);
    EXPECT_EQ(WordOf(mv.windows[0], 0), Bits(40.0f));
    EXPECT_EQ(WordOf(mv.windows[0], 4), 0x7FC00001u);
    EXPECT_EQ(WordOf(mv.windows[0], 8), Bits(60.0f));
    EXPECT_EQ(s.Calls(game::kActionChoice)[0].Arg(0), kEntry);
    EXPECT_EQ(s.Calls(game::kActionChoice)[0].Arg(1), 0u);
  }
  // A later phase: only the aim, then v0 = 1 and v1 = the phase.
  PutRecord(kEntry, {U8(2, 2)});
  StandIns s;
  AddSteeringStandIns(s);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEntry, kWork});
  CallGuest(ctx, 0x001351F0);
  EXPECT_TRUE(CallsAre(s, {game::kAim}));
  EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 2u);
}

TEST_F(Steering, OffsetPointSideStepsAndScalesTheWeightForTheAction) {
  PutF32(0x0043D8B8, 0.3f);
  PutF32(0x0043D8BC, 0.4f);
  PutF32(0x0043D8C0, 0.3f);
  PutF32(0x0043D8C4, 0.3f);
  PutF32(0x0043D8C8, 0.2f);
  PutF32(0x0043D8CC, 0.4f);
  // The side step needs far above near and both laterals strictly inside their limits: first = 0.3
  // and second = -0.3 sit on a limit and leave the pad alone, while first = -0.39 passes. A
  // positive first then ends with L1 (0x0400), a negative one with R1 (0x0800), and the 0x0010 bit
  // survives.
  struct Case {
    float far, near, first, second;
    u32 pad_before, pad_after;
  };
  // clang-format off
  const Case cases[] = {
      {300.0f, 200.0f, 0.1f, -0.2f, 0x0810, 0x0410},
      {300.0f, 200.0f, -0.39f, 0.0f, 0x0410, 0x0810},
      {300.0f, 200.0f, 0.3f, 0.0f, 0x0810, 0x0810},   // on its limit
      {300.0f, 200.0f, 0.1f, -0.3f, 0x0810, 0x0810},
      {200.0f, 200.0f, 0.1f, 0.0f, 0x0810, 0x0810},
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kCpuPilotRecords,
              {U32(12, k.pad_before), F32(10248, k.far), F32(204, k.near), F32(264, k.first), F32(268, k.second)});
    Put32(kEntry + 36, Bits(0.6f));
    StandIns s;
    AddSteeringStandIns(s);
    s.Add(game::kFalling, StandIns::ReturnsFloat(0.5f));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kWork});
    CallGuest(ctx, 0x001353B8);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.pad_after) << k.first << " " << k.second;
    // The action routine saw 0.3 in this word, yet it is 0.6 again afterwards. If the scaled value
    // stayed, repeated updates would shrink the weight to 0.15, 0.075 and on.
    EXPECT_EQ(Get32(kEntry + 36), Bits(0.6f));
    ASSERT_TRUE(
        CallsAre(s, {game::kAim, game::kSine, game::kCos, game::kMoveToPoint, game::kFalling, game::kActionChoice}));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kFalling)[0].fpr[0], Bits(k.first));
    EXPECT_EQ(s.Calls(game::kFalling)[0].fpr[1], Bits(0.2f));
    EXPECT_EQ(s.Calls(game::kFalling)[0].fpr[2], Bits(0.4f));
    EXPECT_EQ(WordOf(s.Calls(game::kMoveToPoint)[0].windows[0], 0), Bits(40.0f));
    EXPECT_EQ(WordOf(s.Calls(game::kMoveToPoint)[0].windows[0], 8), Bits(60.0f));
    EXPECT_EQ(WordOf(s.Calls(game::kActionChoice)[0].windows[0], 36), Bits(0.3f));  // 0.6 x 0.5
  }
}

TEST_F(Steering, HeldMovementRepeatsOrAddsOnePress) {
  // The first two rows repeat: the movement bits 0x0C50 are replaced by those of the previous pad,
  // so 0x8410 with 0x0840 becomes 0x8000 | 0x0840. The other rows have a random value divisible by
  // 60 and d204 below d200; they ignore the previous pad and add one bit to the present one. Here
  // a negative lateral gives L1, the reverse of the offset-point side step.
  struct Case {
    u32 random;
    float d200, d204, d212, lateral;
    u32 pad_before, previous, pad_after;
    u64 flags_after;
  };
  const Case cases[] = {
      {61, 100.0f, 100.0f, 50.0f, 1.0f, 0x8410, 0x0840, 0x8840, 1},
      {7, 100.0f, 100.5f, 50.0f, 1.0f, 0x0C50, 0x0000, 0x0000, 0},
      {120, 100.0f, 90.0f, 50.0f, 1.0f, 0x0010, 0x0800, 0x0050, 1},   // down
      {0, 100.0f, 90.0f, 100.0f, -0.5f, 0x0010, 0x0800, 0x0410, 1},   // L1 for a negative value
      {60, 100.0f, 90.0f, 100.0f, -0.0f, 0x0010, 0x0800, 0x0810, 1},  // R1
  };
  for (const Case& k : cases) {
    PutRecord(game::kCpuPilotRecords, {U32(12, k.pad_before), U32(16, k.previous), F32(200, k.d200), F32(204, k.d204),
                        F32(212, k.d212), F32(264, k.lateral), U64(10208, 0)});
    StandIns s;
    s.Add(game::kAim);
    s.Add(game::kRandom, StandIns::Returns(k.random));
    s.Add(game::kActionChoice);
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kS0] = 0x77777777;
    SetArgs(ctx, {kEntry, kWork});
    CallGuest(ctx, 0x00135590);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.pad_after) << k.random;
    EXPECT_EQ(Get64(game::kCpuPilotRecords + 10208), k.flags_after);
    EXPECT_EQ(ctx.hi, k.random % 60);
    EXPECT_EQ(ctx.lo, k.random / 60);
    ASSERT_TRUE(CallsAre(s, {game::kAim, game::kRandom, game::kActionChoice}));
    // s0 carries the entry across the random call and holds the caller's value again before the
    // action routine starts. The unchanged return address shows a tail jump, so the action routine
    // returns straight to the test.
    EXPECT_EQ(s.Calls(game::kRandom)[0].gpr[lifted::kS0], kEntry);
    const auto& act = s.Calls(game::kActionChoice)[0];
    EXPECT_EQ(act.Arg(0), kEntry);
    EXPECT_EQ(act.Arg(1), 1u);
    EXPECT_EQ(act.Ra(), kReturnSentinel);
    EXPECT_EQ(act.gpr[lifted::kS0], 0x77777777u);
  }
}

TEST_F(Steering, DistanceKeepingAndTheCrossPattern) {
  // State 5: a counter 0 presses cross and loads 20; 20 ... 2 press; 1 -> 0 does not.
  PutRecord(kEntry, {U8(2, 0)});
  PutRecord(kWork, {U32(0, 0x55), U32(8, 0)});
  PutRecord(game::kCpuPilotRecords, {F32(256, 0.5f), F32(200, 100.0f), F32(212, 101.0f), F32(264, -0.0f)});
  PutRecord(game::kOwn, {U16(12, 5)});
  std::vector<bool> crosses;
  // Counter and phase are laid once and carry over between frames. Frame 0 replaces the 0x55 and
  // loads 20, frames 1 to 19 press while it runs down, frame 20 is the gap and frame 21 loads
  // again: 20 presses in a cycle of 21.
  for (int frame = 0; frame < 23; ++frame) {
    Put32(game::kCpuPilotRecords + 12, 0);
    StandIns s;
    s.Add(game::kAim);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kWork});
    CallGuest(ctx, 0x001356F8);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12) & ~0x4000u, 0x0400u);  // on the band's edge: no up or down; L1
    crosses.push_back((Get32(game::kCpuPilotRecords + 12) & 0x4000) != 0);
    if (frame == 0) {
      EXPECT_EQ(GetF32(kWork + 8), -1.0f);
      EXPECT_EQ(Get8(kEntry + 2), 1u);
      EXPECT_EQ(ctx.fpr[0], Bits(-0.0f));
      EXPECT_EQ(ctx.fpr[1], 0u);
    }
  }
  std::vector<bool> want(20, true);
  want.push_back(false);
  want.push_back(true);
  want.push_back(true);
  EXPECT_EQ(crosses, want);
  // Up, down, R1, state 8 freezing the counter.
  const std::tuple<float, float, u16, u32, u32, u32> cases[] = {
      {100.0f, 101.5f, 8, 7, 0x0010 | 0x0800, 7},
      {100.0f, 98.5f, 8, 0, 0x0040 | 0x0800, 0},
      {100.0f, 100.0f, 3, 0, 0x4000 | 0x0800, 0},
      {100.0f, 100.0f, 3, 1, 0x0800, 0},
  };
  // The phase is still 1 from the loop above, so the laid counter is used as it stands. In state 3
  // a counter of 0 presses cross and stays 0, where state 5 loaded 20; in state 8 a counter of 0
  // presses no cross.
  for (auto [d, t, state, counter, pad, after] : cases) {
    PutRecord(game::kCpuPilotRecords, {U32(12, 0), F32(200, d), F32(212, t), F32(264, -1.0f)});
    PutRecord(game::kOwn, {U16(12, state)});
    PutRecord(kWork, {U32(0, counter)});
    StandIns s;
    s.Add(game::kAim);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kWork});
    CallGuest(ctx, 0x001356F8);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), pad) << t << " " << state;
    EXPECT_EQ(Get32(kWork), after);
  }
}

TEST_F(Steering, WeightsSetUpAndMovementTest) {
  PutF32(0x0043D8A4, 4.0f);
  PutF32(0x0043D8A8, 8.0f);
  PutF32(0x0043D8B0, 4.0f);
  PutF32(0x0043D8B4, 8.0f);
  const std::tuple<float, float, float, float, u32> falloff[] = {
      // clang-format off
      {0.0f, 0.9f, 0.4f, 0.9f, Bits(0.9f)}, {1.0f, 0.4f, 0.9f, 0.9f, 0x3F2CCCCC}, {-2.0f, 0.9f, 0.9f, 0.9f, 0x3F2CCCCC},
      {4.0f, 0.9f, 0.1f, 0.9f, 0}, {-8.0f, 0.3f, 0.2f, 0.9f, 0}};
      // clang-format on
  for (auto [x, p272, p276, base, want] : falloff) {
    PutRecord(game::kCpuPilotRecords, {F32(264, x), F32(272, p272), F32(276, p276), F32(280, base)});
    Context c1 = NewGuestContext();
    EXPECT_EQ(CallGuest(c1, 0x00135170, Returns::kFloat).f0, want) << x;
    EXPECT_EQ(static_cast<u32>(c1.gpr[lifted::kV0]), game::kCpuPilotRecords);
    Context c2 = NewGuestContext();
    EXPECT_EQ(CallGuest(c2, 0x00135350, Returns::kFloat).f0, want) << x;
  }
  // Distance ramp x 0.75: 110 across 100 +- 20.
  PutF32(0x0043D8D0, 0.2f);
  for (auto [d, want] : {std::pair<float, u32>{110.0f, 0x3E400000}, {79.0f, Bits(0.75f)}, {121.0f, 0}}) {
    PutRecord(game::kCpuPilotRecords, {F32(200, 100.0f), F32(212, d)});
    Context c = NewGuestContext();
    EXPECT_EQ(CallGuest(c, 0x00135558, Returns::kFloat).f0, want) << d;
    EXPECT_EQ(c.fpr[1], Bits(0.75f));
  }
  // Mode byte, energy quarter and height.
  // clang-format off
  const std::tuple<u8, i32, i32, float, float, u32, u32, u32> modes[] = {
      {1, 0, 0, 0.0f, 0.0f, 0, 3, 1},
      {3, 9, 40, 0.0f, 9.0f, Bits(1.0f), 10, 1},
      {0, 9, 40, 0.0f, 10.0f, Bits(0.5f), 10, 1},   // d exactly -10
      {0, 10, 40, 0.0f, 0.0f, Bits(0.5f), 10, 0},   // energy equal to the quarter
      {0, -3, -5, 0.0f, 0.0f, Bits(1.0f), 0xFFFFFFFE, 1},
  };
  // clang-format on
  for (auto [mode, energy, most, y, top, f0, v0, v1] : modes) {
    PutRecord(game::kOwn, {U8(1952, mode), U32(8, static_cast<u32>(energy)), U32(2880, static_cast<u32>(most)),
                           F32(84, y), F32(172, top)});
    Context c = NewGuestContext();
    EXPECT_EQ(CallGuest(c, 0x00135680, Returns::kFloat).f0, f0) << int(mode) << " " << most;
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kV0]), v0);
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kV1]), v1);
  }
  // Parameter set-up: defaults when not given.
  const u32 block = 0x003C3868 + 8, area = kWork;
  PutF32(0x0043D8D4, 3.14159f);
  PutRecord(block, {U8(1, 0), Bytes(28, {1, 2, 3, 4})});
  Poison(area, 16);
  Context c = NewGuestContext();
  SetArgs(c, {kEntry, block, area});
  EXPECT_EQ(CallGuest(c, 0x00135838, Returns::kWord).Word(), 1);
  EXPECT_EQ(GetBytes(block + 28, 4), (std::vector<u8>{45, 45, 60, 30}));
  EXPECT_EQ(Get32(area + 0), 0x3F490FCFu);
  EXPECT_EQ(Get32(area + 4), 0x3F490FCFu);
  EXPECT_EQ(Get32(area + 8), 0x3F199999u);
  EXPECT_EQ(Get32(area + 12), 0x3E999999u);
  EXPECT_EQ(c.fpr[0], 0x3E999999u);
  // A non-zero byte at offset 1 keeps the given bytes, the 0 included. The unequal angles show the
  // order: the first byte, 90, lands in the second word of the area.
  PutRecord(block, {U8(1, 7), Bytes(28, {90, 45, 100, 0})});
  Context c3 = NewGuestContext();
  SetArgs(c3, {kEntry, block, area});
  CallGuest(c3, 0x00135838, Returns::kWord);
  EXPECT_EQ(GetBytes(block + 28, 4), (std::vector<u8>{90, 45, 100, 0}));
  EXPECT_EQ(Get32(area + 4), 0x3FC90FCFu);
  EXPECT_EQ(Get32(area + 8), Bits(1.0f));
  // Movement test.
  const std::tuple<float, float, float, i32, u32> moves[] = {
      // clang-format off
      {0.5f, 0.0f, 0.0f, 1, Bits(0.5f)}, {0.0f, 99.0f, -0.5f, 1, Bits(0.5f)}, {0.3f, 0.0f, 0.39f, 0, 0x3EFBEC37},
      {0.0f, 1000.0f, 0.0f, 0, 0}};
      // clang-format on
  const u32 vec = 0x00310000;
  // The length covers x and z, so a y of 99 or 1000 changes nothing. The limit 0.5 is inclusive;
  // sqrt(0.09 + 0.1521) is about 0.492 and fails.
  for (auto [x, y, z, want, len] : moves) {
    PutRecord(vec, {F32(0, x), F32(4, y), F32(8, z)});
    Context m = NewGuestContext();
    SetArgs(m, {kEntry, vec});
    EXPECT_EQ(CallGuest(m, 0x00134D60, Returns::kWord).Word(), want) << x << " " << z;
    EXPECT_EQ(m.fpr[0], Bits(0.5f));
    EXPECT_EQ(m.fpr[1], len);
  }
}

}  // namespace
}  // namespace zo2zori::testing
