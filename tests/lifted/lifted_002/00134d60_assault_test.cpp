// The close-assault update and the small behaviour routines. The aim and boost routines are
// recording stand-ins that press their own bits; the yaw bands are fixture constants, the
// expected pads follow the game's bands and thresholds.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

constexpr u32 kEntry = game::kCpuPilotRecords + 304;

// The defaults keep the optional branches idle, so a case names just what it turns on: near 500 is
// out of boost and circle range, w is negative so no rise is weighed, and 2 x spare = 800 stays
// below energy 1000. A case that lowers near must also mind the boost and circle tests.
struct Scene {
  float yaw = 0.0f;
  u32 aim_bits = 0x0020;
  float far = 100.0f, near = 500.0f;  // lock-on distance condition off
  u32 target = 0;
  float lateral = 0.5f;
  float w = -1.0f, g = 1.0f;  // vertical speed and step
  float own_y = 0.0f, other_y = 0.0f, limit = 0.0f;
  i32 energy = 1000, spare = 400, floor = 1000;
  float close = 4.9f;
};
struct Result {
  u32 pad;
  size_t boosts;
};

class Assault : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kAssault);
    table_.Register();
  }
  // Lays the whole scene again on each call, so nothing leaks from one case into the next: the pad
  // word at 12 goes back to 0 and the word at 10208 to 0x10.
  Result Run(const Scene& k) {
    LayRecords(true);
    PutF32(0x0043D8F8, 0.8f);
    PutF32(0x0043D8FC, 0.7f);
    PutF32(0x0043D900, 0.3f);
    PutF32(0x0043D904, 0.35f);
    PutF32(0x0043D908, 0.1f);
    PutF32(0x0043D90C, -0.1f);
    PutF32(0x0043D910, 0.2f);
    PutF32(0x0043D914, 0.25f);
    PutRecord(game::kCpuPilotRecords, {U32(12, 0), U64(10208, 0x10), F32(256, k.yaw), F32(10248, k.far),
                                       F32(204, k.near), F32(264, k.lateral), F32(68, k.limit), F32(228, k.close)});
    PutRecord(game::kOwn, {U32(8, static_cast<u32>(k.energy)), F32(84, k.own_y), F32(148, k.w),
                           U32(2884, static_cast<u32>(k.floor)), U32(2916, static_cast<u32>(k.spare)), F32(2976, k.g)});
    PutRecord(kOther, {F32(84, k.other_y), U32(304, k.target)});
    StandIns s;
    const u32 aim_bits = k.aim_bits;
    // The bits are ORed in during the call, after the pad was zeroed, so the update has to merge
    // its choice with them. An aim_bits of 0x0820 thus plays an R1 already pressed.
    s.Add(game::kAim,
          [aim_bits](Context&) { Put32(game::kCpuPilotRecords + 12, Get32(game::kCpuPilotRecords + 12) | aim_bits); });
    // The 0x4000 also lands in the pad, so a test that compares pads fails on an unexpected boost
    // too.
    s.Add(game::kBoost,
          [](Context&) { Put32(game::kCpuPilotRecords + 12, Get32(game::kCpuPilotRecords + 12) | 0x4000); });
    // Must follow the last fixture write and precede the call; otherwise the set-up itself would
    // count as a change.
    MemorySnapshot snap({{game::kCpuPilotRecords, 12368}, {game::kOwn, 4000}, {kOther, 4000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kEntry + 80});
    CallGuest(ctx, game::kAssault);
    // 0x10 goes in and 0x12 comes out: bit 0x2 is added and the bit already there is kept.
    EXPECT_EQ(Get64(game::kCpuPilotRecords + 10208), 0x12u);
    EXPECT_EQ(snap.ChangesOutside({{game::kCpuPilotRecords + 12, 4}, {game::kCpuPilotRecords + 10208, 8}}), "");
    EXPECT_EQ(s.Order().front(), game::kAim);
    return {Get32(game::kCpuPilotRecords + 12), s.Calls(game::kBoost).size()};
  }
  GuestTable table_;
};

// The expected pad is the aim's bits plus the update's choice. Yaw 0.2 lies between -0.7 and 0.8,
// which adds 0x0010, and between 0.1 and 0.3, which adds 0x0400, so 0x0020 becomes 0x0430. The
// limits themselves are outside: at exactly 0.8 the update adds 0x0040 instead of 0x0010.
TEST_F(Assault, UpDownAndSideStepsByTheWantedYaw) {
  // clang-format off
  const std::vector<std::pair<Scene, u32>> cases = {
      {{.yaw = 0.0f}, 0x0030},
      {{.yaw = -0.0f}, 0x0030},
      {{.yaw = 0.8f}, 0x0060},    // on the forward limit: down
      {{.yaw = -0.7f}, 0x0060},
      {{.yaw = -0.69f}, 0x0030},  // outside the side band below
      {{.yaw = 0.2f}, 0x0430},
      {{.yaw = 0.1f}, 0x0030},    // on the L1 threshold
      {{.yaw = -0.2f}, 0x0830},
      {{.yaw = -0.1f}, 0x0030},   // on the R1 threshold
      {{.yaw = 0.3f}, 0x0030},    // on the side band's limit
      {{.yaw = -0.34f}, 0x0830},
      {{.yaw = 0.2f, .aim_bits = 0x0820}, 0x0430},  // replaces an earlier R1
      {{.yaw = 0.5f, .aim_bits = 0x0820}, 0x0830},  // outside the side band: left as it is
  };
  // clang-format on
  for (const auto& [scene, pad] : cases) EXPECT_EQ(Run(scene).pad, pad) << scene.yaw;
}

TEST_F(Assault, LockOnSideStepReplacesTheChoice) {
  // The yaw alone would press 0x0400; the negative lateral value must clear that bit and press
  // 0x0800.
  EXPECT_EQ(Run({.yaw = 0.2f, .far = 300.0f, .near = 200.0f, .target = 1, .lateral = -0.5f}).pad, 0x0830u);
  // Negative zero compares equal to zero, so it takes the non-negative side, 0x0400.
  EXPECT_EQ(Run({.yaw = -0.2f, .far = 300.0f, .near = 200.0f, .target = 1, .lateral = -0.0f}).pad, 0x0430u);
  // far equal to near is not enough, so the yaw's own choice stands.
  EXPECT_EQ(Run({.yaw = -0.2f, .far = 200.0f, .near = 200.0f, .target = 1, .lateral = 0.5f}).pad, 0x0830u);
  // The distances would allow the replacement, but a zero target word blocks it.
  EXPECT_EQ(Run({.yaw = -0.2f, .far = 300.0f, .near = 200.0f, .target = 0, .lateral = 0.5f}).pad, 0x0830u);
}

// With n = w / g, t = n(n + 1) / 2 and h = n x w - t x g, a boost needs h above e = other_y -
// own_y - 10. For w = 4 and g = 1, h = 16 - 10 = 6: an opponent at 16 gives e = 6 and no boost,
// one at 15.5 gives 5.5 and a boost.
TEST_F(Assault, RiseTestByFramesOfRiseAndEnergy) {
  struct Case {
    Scene scene;
    size_t boosts;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // n = 3, t = 6, h = 3; the opponent 50 above: e = -0.0.
      {{.w = 3.0f, .g = 1.0f, .own_y = 40.0f, .other_y = 50.0f}, 1},
      {{.w = 3.0f, .g = 1.0f, .own_y = 0.0f, .other_y = 50.0f}, 0},          // e = 40
      {{.w = 3.0f, .g = 1.0f, .own_y = 40.0f, .other_y = 50.0f, .limit = 50.0f}, 0},  // not above the limit
      {{.w = 3.0f, .g = 1.0f, .own_y = 40.0f, .other_y = 50.0f, .energy = 800}, 0},   // 2 x 400 not below 800
      {{.w = 3.0f, .g = 1.0f, .own_y = 40.0f, .other_y = 50.0f, .floor = 2000}, 0},   // energy not above 1000
      // n = 4, t = 10, h = 6 against e = 6: not above.
      {{.w = 4.0f, .g = 1.0f, .own_y = 0.0f, .other_y = 16.0f}, 0},
      {{.w = 4.0f, .g = 1.0f, .own_y = 0.0f, .other_y = 15.5f}, 1},
      // n = 5, t = 15, h = 10 against e = 10 and 9.5.
      {{.w = 5.0f, .g = 1.0f, .own_y = 0.0f, .other_y = 20.0f}, 0},
      {{.w = 5.0f, .g = 1.0f, .own_y = 0.0f, .other_y = 19.5f}, 1},
      // A zero step: n = 2147483647, the second product 0, h = float(n) * W.
      {{.w = 1.0f, .g = 0.0f, .own_y = -1.0e9f, .other_y = 1.0e9f}, 1},
      {{.w = 1.0f, .g = 0.0f, .own_y = -3.0e9f, .other_y = 1.0e9f}, 0},
      // Not rising: close, not below the opponent less 10.
      {{.near = 99.0f, .w = 0.0f, .own_y = -9.0f, .other_y = 0.0f}, 1},
      {{.near = 100.0f, .w = 0.0f, .own_y = -9.0f, .other_y = 0.0f}, 0},
      {{.near = 99.0f, .w = -2.0f, .own_y = -10.0f, .other_y = 0.0f}, 0},
      {{.near = 99.0f, .w = 0.0f, .own_y = -9.0f, .other_y = 0.0f, .energy = 800}, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    Scene s = k.scene;
    s.close = 9.0f;  // no circle
    EXPECT_EQ(Run(s).boosts, k.boosts) << s.w << " " << s.own_y << " " << s.other_y;
  }
}

TEST_F(Assault, CircleAtCloseRange) {
  // near 40 is also within boost range, so own_y is put at -100, far below the opponent less 10,
  // to keep 0x4000 out of the pad. The circle adds 0x2000 to 0x0430.
  const Scene base{.yaw = 0.15f, .near = 40.0f, .own_y = -100.0f, .other_y = 0.0f, .close = 4.9f};
  EXPECT_EQ(Run(base).pad, 0x2430u);
  Scene s = base;
  s.close = -5.0f;
  EXPECT_EQ(Run(s).pad, 0x0430u);
  s = base;
  s.near = 50.0f;
  EXPECT_EQ(Run(s).pad, 0x0430u);
  s = base;
  // Twice 1000 is not below the energy of 1000, so the energy test holds the circle back.
  s.spare = 1000;
  EXPECT_EQ(Run(s).pad, 0x0430u);
  s = base;
  s.yaw = 0.2f;
  EXPECT_EQ(Run(s).pad, 0x0430u);
  s = base;
  // The yaw band for the circle is lopsided, from -0.25 to 0.2: -0.24 still passes although 0.2
  // just failed.
  s.yaw = -0.24f;
  EXPECT_EQ(Run(s).pad, 0x2830u);
}

// ---- small routines ----

void ExpectSameRegisters(const Context& a, const Context& b) {
  for (int r = 0; r < 32; ++r) EXPECT_EQ(a.gpr[r], b.gpr[r]) << "r" << r;
  // Float registers are held as raw words, so this also tells 0.0 from -0.0 and compares NaN
  // patterns exactly.
  for (int r = 0; r < 32; ++r) EXPECT_EQ(a.fpr[r], b.fpr[r]) << "f" << r;
}

class Small : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {0x00136658u, 0x00136980u, 0x00136C38u, 0x00136E48u, 0x00136E50u, 0x00136E58u, 0x00136E68u})
      AddGameRow(table_, a);
    table_.Register();
    Poison(game::kCpuPilotRecords, 12368);
    // Routines called without arguments find the record through this pointer.
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
  }
  GuestTable table_;
};

// The weight is 1 - |x| / divisor, with 2.0 for positive x and 4.0 for negative x, times the base.
// For x = -1 that is 1 - 0.25 = 0.75, and for x = 3 it is 1 - 1.5 = -0.5, with no clamp at zero.
TEST_F(Small, LateralWeight) {
  PutF32(0x0043D934, 2.0f);
  PutF32(0x0043D938, 4.0f);
  // clang-format off
  const std::tuple<float, float, u32, u32> cases[] = {
      {0.0f, 0.6f, Bits(0.6f), Bits(1.0f)},
      {1.0f, 0.6f, 0x3E99999A, Bits(0.5f)},   // 0.6 x 0.5
      {-1.0f, 0.8f, 0x3F199999, Bits(0.75f)},  // 0.8 x 0.75 (truncated)
      {3.0f, 1.0f, Bits(-0.5f), Bits(-0.5f)},  // beyond its divisor: negative
  };
  // clang-format on
  for (auto [x, base, f0, f1] : cases) {
    PutRecord(game::kCpuPilotRecords, {F32(264, x), F32(280, base)});
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, 0x00136C38, Returns::kFloat).f0, f0) << x;
    EXPECT_EQ(ctx.fpr[1], f1);
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kV0]), game::kCpuPilotRecords);
  }
}

TEST_F(Small, ConstantTargetAndEmptyRoutines) {
  PutF32(0x0043D950, 0.35f);
  {
    Context ctx = NewGuestContext();
    Context before = ctx;
    EXPECT_EQ(CallGuest(ctx, 0x00136E48, Returns::kFloat).f0, Bits(0.35f));
    // f0 is the one register allowed to differ, so it is put back before the full comparison.
    ctx.fpr[0] = before.fpr[0];
    ExpectSameRegisters(ctx, before);
  }
  {
    Context ctx = NewGuestContext();
    // A nonzero start value shows that the routine really writes the zero.
    ctx.fpr[0] = 0x12345678;
    EXPECT_EQ(CallGuest(ctx, 0x00136E58, Returns::kFloat).f0, 0u);
  }
  // The word is tested as an integer: 1 and 0x00400000 are denormal as floats, yet both must give
  // 1.0.
  for (auto [t, f0] : {std::pair<u32, u32>{0, 0}, {0x00400000, Bits(1.0f)}, {1, Bits(1.0f)}}) {
    Put32(game::kCpuPilotRecords + 12336, t);
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, 0x00136980, Returns::kFloat);
    EXPECT_EQ(r.f0, f0);
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kV0]), t);
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kV1]), game::kCpuPilotRecords);
  }
  {
    Context ctx = NewGuestContext();
    ctx.fpr[0] = 0x0BADBEEF;
    SetArgs(ctx, {1, 2, 3, 4});
    Context before = ctx;
    CallGuest(ctx, 0x00136658);
    ExpectSameRegisters(ctx, before);
  }
}

TEST_F(Small, AimStepAndReferencePointMove) {
  {
    StandIns s;
    s.Add(game::kAim);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, 9});
    CallGuest(ctx, 0x00136E50);
    ASSERT_EQ(s.Calls(game::kAim).size(), 1u);
    // The caller's return address reaches the aim unchanged, so the routine jumps there instead of
    // calling it.
    EXPECT_EQ(s.Calls(game::kAim)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(s.Calls(game::kAim)[0].Arg(1), 9u);
  }
  const u32 point = game::kCpuPilotRecords + 10272 + 64;
  PutRecord(point, {F32(0, 1.5f), F32(4, 2.5f), F32(8, -3.5f)});
  Put32(game::kCpuPilotRecords + 12320, point);
  // Four distinct words show which of them survive: the first three are overwritten by the point's
  // coordinates and the fourth is passed on.
  PutWords(0x00433AE0, {0x11111111, 0x22222222, 0x33333333, 0x44444444});
  StandIns s;
  s.Add(game::kMoveToPoint);
  // The vector lies in the routine's own stack frame, so its 16 bytes are captured at the moment
  // of the call.
  s.Capture(game::kMoveToPoint, {StandIns::AtRegister(lifted::kA0, 16)});
  Context ctx = NewGuestContext();
  CallGuest(ctx, 0x00136E68);
  ASSERT_EQ(s.Calls(game::kMoveToPoint).size(), 1u);
  EXPECT_EQ(s.Calls(game::kMoveToPoint)[0].Arg(0), kTestSp - 16);
  const std::vector<u8>& v = s.Calls(game::kMoveToPoint)[0].windows[0];
  auto word = [&](u32 off) { return u32(v[off] | v[off + 1] << 8 | v[off + 2] << 16 | u32(v[off + 3]) << 24); };
  EXPECT_EQ(word(0), Bits(1.5f));
  EXPECT_EQ(word(4), Bits(2.5f));
  EXPECT_EQ(word(8), Bits(-3.5f));
  EXPECT_EQ(word(12), 0x44444444u);
}

}  // namespace
}  // namespace zo2zori::testing
