// The climb behaviour (init, weights with the real ramps, update with stand-ins) and the
// target-circling update (atan2, angle sum, turn, movement and action as recording stand-ins).
// Expected weights from an EE single-precision model.
#include <bit>
#include <cmath>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

constexpr u32 kEntry = game::kCpuPilotRecords + 304, kWork = kEntry + 80;
constexpr u32 kTarget = 0x002C5000, kBlock = 0x003C3868 + 64 * 3;

class Climb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {0x00136660u, 0x00136758u, 0x00136800u, 0x001368A0u, 0x001369A8u, game::kRising, game::kCloseness})
      AddGameRow(table_, a);
    table_.Register();
    LayRecords();
  }
  GuestTable table_;
};

// Byte 1 at zero replaces the parameters by the defaults, in the block as well as in the work
// area; a nonzero byte leaves the block's values in force.
TEST_F(Climb, InitDefaultsAndConversions) {
  PutRecord(kBlock, {U8(1, 0), Bytes(28, {1, 2, 3, 4}), U16(36, 1), U16(38, 2), U16(40, 3)});
  Poison(kWork, 28);
  Context c1 = NewGuestContext();
  SetArgs(c1, {kEntry, kBlock, kWork});
  CallGuest(c1, 0x00136660);
  EXPECT_EQ(GetBytes(kBlock + 28, 4), (std::vector<u8>{70, 20, 30, 10}));
  EXPECT_EQ(Get16(kBlock + 36), 150u);
  // Four bytes divided by 100, then three halfwords as they are. The fractions are truncated, not
  // rounded, so 0.1 is 0x3DCCCCCC.
  const u32 want[] = {0x3F333333, 0x3E4CCCCC, 0x3E999999, 0x3DCCCCCC, Bits(150.0f), Bits(10.0f), Bits(50.0f)};
  for (u32 j = 0; j < 7; ++j) EXPECT_EQ(Get32(kWork + 4 * j), want[j]) << j;
  PutRecord(kBlock, {U8(1, 1), Bytes(28, {100, 50, 0, 255}), U16(36, 0xFFF6), U16(38, 7), U16(40, 0x8000)});
  Context c2 = NewGuestContext();
  SetArgs(c2, {kEntry, kBlock, kWork});
  CallGuest(c2, 0x00136660);
  // The bytes are unsigned, so 255 gives 2.55, while the halfwords are signed: 0xFFF6 gives -10
  // and 0x8000 gives -32768.
  const u32 given[] = {Bits(1.0f), Bits(0.5f), 0, 0x40233333, Bits(-10.0f), Bits(7.0f), Bits(-32768.0f)};
  for (u32 j = 0; j < 7; ++j) EXPECT_EQ(Get32(kWork + 4 * j), given[j]) << j;
}

// The weight is an energy ramp times a closeness to the wanted distance of 150. On entry, energy
// 0.8 over 0.7 +- 0.2 gives 0.75, and distance 155 with tolerance 10 gives 0.5, so the product is
// 0.375; the last bit comes from the truncating steps.
TEST_F(Climb, EntryAndRunningWeights) {
  PutRecord(kWork, {F32(0, 0.7f), F32(4, 0.2f), F32(8, 0.3f), F32(12, 0.1f), F32(16, 150.0f), F32(20, 10.0f),
                    F32(24, 50.0f)});
  PutF32(0x0043D924, 0.33f);
  // clang-format off
  const std::tuple<float, float, float, float, float, u32> entry_cases[] = {
      // h, M+3496, M+3120, energy, distance
      {40.0f, 100.0f, 45.0f, 0.8f, 155.0f, 0x3EC00001},
      {50.0f, 100.0f, 45.0f, 0.8f, 150.0f, Bits(0.75f) + 1},   // h equal to H: still weighed
      {50.5f, 100.0f, 45.0f, 0.8f, 150.0f, 0},                 // h above H
      {40.0f, 59.9f, 45.0f, 0.8f, 150.0f, 0},                  // 45 + 50 + 5 above 59.9 + 40
      {40.0f, 60.0f, 45.0f, 0.8f, 160.0f, 0},                  // the distance at the tolerance's end
  };
  // clang-format on
  for (auto [h, top, base, energy, distance, want] : entry_cases) {
    PutRecord(game::kCpuPilotRecords, {F32(228, h), F32(208, energy), F32(212, distance)});
    PutRecord(game::kOwn, {F32(3496, top), F32(3120, base)});
    Context c = NewGuestContext();
    SetArgs(c, {kEntry, kWork});
    c.fpr[20] = 0x2468ACE0;
    EXPECT_EQ(CallGuest(c, 0x00136758, Returns::kFloat).f0, want) << h << " " << top;
    EXPECT_EQ(c.fpr[20], 0x2468ACE0u);
  }
  // In phase 1 a count up to 120 gives the constant 0.33; after that the weight is 0 unless bit 0
  // is set. Otherwise the ramps decide: energy 0.35 over 0.3 +- 0.1 gives 0.75, times 0.8 for
  // distance 148, about 0.6.
  const std::tuple<i32, u8, u16, u32> running[] = {
      {120, 1, 0x0001, Bits(0.33f)}, {120, 2, 0, 0x3F199998}, {121, 1, 0x0000, 0}, {121, 1, 0x0001, 0x3F199998}};
  for (auto [count, phase, bits, want] : running) {
    PutRecord(game::kCpuPilotRecords, {U32(10220, static_cast<u32>(count)), F32(208, 0.35f), F32(212, 148.0f)});
    PutRecord(game::kOwn, {U16(14, bits)});
    Put8(kEntry + 2, phase);
    Context c = NewGuestContext();
    SetArgs(c, {kEntry, kWork});
    EXPECT_EQ(CallGuest(c, 0x00136800, Returns::kFloat).f0, want) << count << " " << int(phase);
  }
}

// The aim runs first in every phase. In phase 0 state 3 presses and waits, state 7 moves to phase
// 1, and a mode word with bit 16 clear goes straight to phase 2. Phase 1 waits for bit 0 and then
// rises within the same call; phase 3 does nothing beyond the aim.
TEST_F(Climb, UpdateByPhase) {
  struct Case {
    u8 phase;
    u16 bits, state;
    u64 mode;
    u8 phase_after;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {0, 0, 3, 0x10000, 0, {game::kAim, 0x00131178}},
      {0, 0, 7, 0x10000, 1, {game::kAim}},
      {0, 0, 3, 0xFFFEFFFF, 2, {game::kAim}},
      {1, 0, 3, 0x10000, 1, {game::kAim}},
      {1, 1, 3, 0x10000, 2, {game::kAim, 0x001311D8}},
      {2, 0, 3, 0, 2, {game::kAim, 0x001311D8}},
      {3, 0, 3, 0, 3, {game::kAim}},
  };
  for (const Case& k : cases) {
    Put8(kEntry + 2, k.phase);
    PutRecord(game::kOwn, {U16(14, k.bits), U16(12, k.state), U64(1952, k.mode)});
    PutF32(kWork + 24, 50.0f);
    StandIns s;
    s.Add(game::kAim);
    s.Add(game::kCrossPress);
    s.Add(game::kRise);
    Context ctx = NewGuestContext();
    // Markers for the saved registers: during the aim call they hold the entry and work addresses,
    // and by the final jump they must be back at these values.
    ctx.gpr[lifted::kS0] = 0x1111;
    ctx.gpr[lifted::kS1] = 0x2222;
    SetArgs(ctx, {kEntry, kWork});
    CallGuest(ctx, 0x001368A0);
    EXPECT_EQ(Get8(kEntry + 2), k.phase_after) << int(k.phase) << " " << k.state;
    ASSERT_EQ(s.Order(), k.calls) << int(k.phase);
    EXPECT_EQ(s.Calls(game::kAim)[0].gpr[lifted::kS0], kEntry);
    EXPECT_EQ(s.Calls(game::kAim)[0].gpr[lifted::kS1], kWork);
    for (u32 tail : {game::kCrossPress, game::kRise}) {
      for (const auto& call : s.Calls(tail)) {
        EXPECT_EQ(call.Ra(), kReturnSentinel);
        EXPECT_EQ(call.Sp(), kTestSp);
        EXPECT_EQ(call.gpr[lifted::kS0], 0x1111u);
        if (tail == 0x001311D8) {
          // Index 0 of a recorded call is the first float argument, here the height taken from
          // offset 24 of the work area.
          EXPECT_EQ(call.fpr[0], Bits(50.0f));
        }
      }
    }
  }
}

// ---- target circling ----

TEST_F(Climb, CirclingWithoutATargetResetsAndPrints) {
  // A zero target word takes the early way out. Phase 2 and the work word 0x1234 are stale on
  // purpose, to show that both are reset.
  PutRecord(game::kCpuPilotRecords, {U32(12336, 0), U32(12, 0x30), U64(10208, 0)});
  PutRecord(kEntry, {U8(2, 2), F32(28, 0.9f)});
  PutRecord(kWork, {U32(0, 0x1234)});
  StandIns s;
  s.Add(game::kPrintf);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEntry, kWork});
  CallGuest(ctx, 0x001369A8);
  EXPECT_EQ(Get32(kWork), 0u);
  EXPECT_EQ(Get8(kEntry + 2), 0u);
  // The entry's float at 28 and the flag word at 10208 stay untouched on this path, unlike in a
  // run with a target.
  EXPECT_EQ(GetF32(kEntry + 28), 0.9f);
  EXPECT_EQ(Get64(game::kCpuPilotRecords + 10208), 0u);
  ASSERT_EQ(s.Calls(game::kPrintf).size(), 1u);
  const auto& p = s.Calls(game::kPrintf)[0];
  EXPECT_EQ(p.Arg(0), 0x00433AC8u);
  EXPECT_EQ(p.Arg(1), kWork);
  EXPECT_EQ(p.Arg(2), game::kCpuPilotRecords);
  EXPECT_EQ(p.Ra(), kReturnSentinel);
}

// The side sets the sign of an offset added to a = 2.25: side 1 moves along 2.25 + 1.0 = 3.25,
// side 0 along 2.25 - 1.0 = 1.25. Being nearer than 10 in phase 1 flips the side once, enters
// phase 2 and halves the offset, giving 2.75; phase 2 does not flip again.
TEST_F(Climb, CirclingPicksAndChangesItsSide) {
  PutF32(0x0043D928, 0.25f);
  PutF32(0x0043D92C, 0.5f);
  PutF32(0x0043D930, 1.0f);
  PutF32(0x004290C8, 10.0f);
  struct Case {
    u8 phase;
    u32 side;
    float dx, heading;
    u16 state;
    u8 mode;
    u8 phase_after;
    u32 side_after;
    float move;
    float w32, w36;
  };
  // The machine at (dx, 0, 0) from the target; atan2 stand-in gives 2.0, the angle sum adds:
  // a = 2.25, turn at 2.5.
  // clang-format off
  const Case cases[] = {
      {0, 0, 20.0f, 3.0f, 0, 0, 1, 1, 3.25f, 0.75f, 0.0f},     // start: heading - a = 0.75 >= 0: side 1, offset 1.0
      {0, 1, 5.0f, 1.0f, 8, 0, 1, 0, 1.25f, 0.75f, 0.125f},    // inside R at the start: chosen, not flipped
      {1, 0, 5.0f, 1.0f, 8, 0, 2, 1, 2.75f, 0.75f, 0.125f},    // inside R in phase 1: flip, offset 0.5
      {1, 0, 10.0f, 1.0f, 0, 1, 1, 0, 1.25f, 0.25f, 0.5f},     // exactly on R: no change
      {2, 1, 5.0f, 1.0f, 0, 1, 2, 1, 2.75f, 0.75f, 0.125f},
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kCpuPilotRecords, {U32(12336, kTarget), U32(12, 0), U64(10208, 0x100)});
    PutRecord(kTarget, {F32(128, 1.0f), F32(132, 2.0f), F32(136, 3.0f), F32(148, k.heading)});
    // Only the first coordinate differs from the target's, so the distance is dx itself and the
    // other atan2 argument is zero.
    PutRecord(game::kOwn, {F32(80, 1.0f + k.dx), F32(84, 2.0f), F32(88, 3.0f), U16(12, k.state), U8(1952, k.mode)});
    PutRecord(kEntry, {U8(2, k.phase)});
    PutRecord(kWork, {U32(0, 0), U32(4, k.side)});
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(2.0f));
    // A plain sum without wrapping is enough for the small angles used here. Arguments arrive in
    // f12 and f13, and the result must be left in f0 as raw bits.
    s.Add(game::kWrappedSum, [](Context& c) {
      c.fpr[0] = std::bit_cast<u32>(std::bit_cast<float>(c.fpr[12]) + std::bit_cast<float>(c.fpr[13]));
    });
    s.Add(game::kTurnTowards);
    s.Add(game::kSteer);
    s.Add(game::kActionChoice);
    Context ctx = NewGuestContext();
    // A different pattern in each of f20 to f24 also exposes registers that are restored in the
    // wrong order.
    for (int r = 20; r <= 24; ++r) ctx.fpr[r] = 0x01010101u * static_cast<u32>(r);
    SetArgs(ctx, {kEntry, kWork});
    CallGuest(ctx, 0x001369A8);
    for (int r = 20; r <= 24; ++r) EXPECT_EQ(ctx.fpr[r], 0x01010101u * static_cast<u32>(r));
    EXPECT_EQ(Get8(kEntry + 2), k.phase_after) << int(k.phase) << " " << k.dx;
    EXPECT_EQ(Get32(kWork + 4), k.side_after) << int(k.phase) << " " << k.dx;
    // The work word started at 0, so this shows that the update stores the target it is circling.
    EXPECT_EQ(Get32(kWork), kTarget);
    EXPECT_EQ(Get64(game::kCpuPilotRecords + 10208), 0x102u);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(k.dx));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], 0u);
    EXPECT_EQ(s.Calls(game::kTurnTowards)[0].fpr[0], Bits(2.5f));
    EXPECT_EQ(s.Calls(game::kSteer)[0].fpr[0], Bits(k.move)) << int(k.phase) << " " << k.dx;
    EXPECT_EQ(GetF32(kEntry + 28), 0.25f);
    EXPECT_EQ(GetF32(kEntry + 32), k.w32);
    EXPECT_EQ(GetF32(kEntry + 36), k.w36);
    EXPECT_EQ(s.Calls(game::kActionChoice)[0].Arg(0), kEntry);
    EXPECT_EQ(s.Calls(game::kActionChoice)[0].Arg(1), 2u);
    // Phase 0 needs a second angle sum, the heading less a, to choose the first side; later phases
    // read the side from the work area.
    EXPECT_EQ(s.Calls(game::kWrappedSum).size(), k.phase == 0 ? 2u : 1u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
