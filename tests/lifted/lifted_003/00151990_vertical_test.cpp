// Tests of the two vertical point-to-triangle probes (generated/guest/lifted_003/00151990.cpp),
// up along +y and down along -y, with the game's own vector difference and copy. The flat
// triangle P0 = (4, 0, 0), P1 = (0, 0, 0), P2 = (0, 0, 4) has N = (0, -16, 0), t = -Q.y (up) or
// Q.y (down), weights u = Q.z / 4 (of P2) and v = Q.x / 4 (of P0), all exact. The rounded case was
// computed with a numpy float32 model of the probes' steps (each EE operation formed exactly, then
// truncated toward zero): P0 = (4, 1, 0), P1 = (0, 0.5, 0), P2 = (0, 0, 4), Q = (0.7, -1.3, 1.1)
// up: t = 0x3FDFFFFF, height 0x3EE66664; Q = (0.7, 2.3, 1.1) down: t = 0x3FECCCCA, height
// 0x3EE66670; u = 0.275, v = 0.175.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kDown = 0x00151E38;
// The point, the hit flag, t and the limit H all lie in the first 128 bytes from kScratch, so one
// poison fill and one snapshot range cover them.
constexpr u32 kScratch = 0x70000000, kHit = 0x70000050, kT = 0x70000054, kH = 0x7000005C;
constexpr u32 kTri = 0x00660000, kQ = 0x00660100;
constexpr u32 kPoison = 0xCDCDCDCD;

// With the defaults the triangle is flat and its normal component of size 16 is far outside the
// band of -0.5 to 0.5, so a case need only set what it varies. Nonzero p0y or p1y tilt the
// triangle.
struct Probe {
  float qx, qy, qz;
  float l = 0, h = 10, band_low = -0.5f, band_high = 0.5f;
  float p0y = 0, p1y = 0;
};

// Results are kept as raw bits, so that poison, the sign of a zero and a difference in the last
// place all show up in a comparison.
struct Seen {
  u32 flag, t, x, y, z, w, f0;
  u64 v0;
  RecordList<u32> heads;
};

// Each probe has its own addresses for the band and for L, so the direction picks where these go.
// H is read from the scratchpad by both.
Seen RunProbe(u32 routine, const Probe& p) {
  const bool up = routine == game::kVerticalTest;
  GuestTable table;
  for (u32 a : {routine, game::kVectorSub, game::kCopyQuadword}) AddGameRow(table, a);
  table.Register();
  PutRecord(kTri, {F32(0, 4), F32(4, p.p0y), F32(8, 0), F32(12, 1), F32(0x14, p.p1y), F32(0x1C, 2), F32(0x28, 4),
                   F32(0x2C, 3)});
  PutRecord(kQ, {F32(0, p.qx), F32(4, p.qy), F32(8, p.qz), F32(12, 9)});
  PutF32(up ? 0x0043DC70 : 0x0043DC78, p.band_low);
  PutF32(up ? 0x0043DC74 : 0x0043DC7C, p.band_high);
  PutF32(up ? 0x004408AC : 0x004408B0, p.l);
  // The fill has to come before the flag and H are written, since both lie inside it.
  Poison(kScratch, 128, 0xCD);
  // The flag starts at 1, so a miss passes only if the probe itself clears it.
  Put32(kHit, 1);
  PutF32(kH, p.h);
  const u32 frame = kTestSp - (up ? 0xC0 : 0x60);
  // Marks a word of the frame the probe is about to open below kTestSp. The downward probe copies
  // its point from the frame's first quadword, so this word turns up as the point's w.
  Put32(frame + 12, 0x5EED0002);
  MemorySnapshot snap({{kScratch, 128}, {kTri, 0x110}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTri, kTri + 0x10, kTri + 0x20, kQ});
  Seen s{};
  {
    LoopHeads heads(ctx);
    heads.Refill(kTestBudget);
    CallGuest(ctx, routine);
    s.heads = heads.Heads();
  }
  s.flag = Get32(kHit);
  s.t = Get32(kT);
  s.x = Get32(kScratch);
  s.y = Get32(kScratch + 4);
  s.z = Get32(kScratch + 8);
  s.w = Get32(kScratch + 12);
  s.f0 = ctx.fpr[0];
  s.v0 = ctx.gpr[lifted::kV0];
  if (s.flag == 1) {
    // On a hit the upward probe may write only the height, the downward one the whole quadword.
    // The 8 bytes from kHit are the flag and t.
    EXPECT_EQ(snap.ChangesOutside({{up ? kScratch + 4 : kScratch, up ? 4u : 16u}, {kHit, 8}}), "");
  } else {
    EXPECT_EQ(snap.ChangesOutside({{kHit, 8}}), "");
  }
  if (up) {
    EXPECT_EQ(Get32(frame + 0xB0), FloatCanary(20)) << "f20 saved";
  }
  return s;
}

// Q lies 2 below or above the flat triangle, so t is 2 in every case and only Q.x, Q.z and the
// limits decide. For Q.x = 3.5 and Q.z = 1, v = 0.875 and u = 0.25 add up to 1.125, a miss, while
// a sum of exactly 1 still hits.
TEST(TriangleVerticalProbes, InsideTestAndRange) {
  struct Case {
    float qx, qz, l, h;
    bool passes, hit;
  } cases[] = {
      {1, 1, 0, 10, true, true},       // u = v = 0.25
      {3, 1, 0, 10, true, true},       // u + v = 1 exactly
      {3.5f, 1, 0, 10, true, false},   // u + v = 1.125
      {1, 0, 0, 10, true, true},       // u = L
      {0, 1, 0, 10, true, true},       // v = L
      {-0.5f, 1, 0, 10, true, false},  // v < L
      {1, 1, 0, 2, true, true},        // t = H
      {1, 1, 0, 1.99f, false, false},  // t > H
      {1, 1, 2, 10, true, false},      // t = L passes; L also bounds u and v
      {1, 1, 2.5f, 10, false, false},  // t < L
  };
  for (u32 routine : {game::kVerticalTest, kDown}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << routine << std::dec << " " << k.qx << " " << k.qz << " L "
                                      << k.l << " H " << k.h);
      const float qy = routine == game::kVerticalTest ? -2.0f : 2.0f;
      const Seen s = RunProbe(routine, {.qx = k.qx, .qy = qy, .qz = k.qz, .l = k.l, .h = k.h});
      EXPECT_EQ(s.flag, k.hit ? 1u : 0u);
      // t is stored once it lies between L and H, even if the weights then reject the point. Out
      // of range, the poison stays.
      EXPECT_EQ(s.t, k.passes ? Bits(2) : kPoison);
      if (k.hit) {
        EXPECT_EQ(s.v0, 1u);
        EXPECT_EQ(s.y, Bits(0));
        if (routine == game::kVerticalTest) {
          EXPECT_EQ(s.f0, Bits(0)) << "Q.y + t";
          EXPECT_EQ(s.x, kPoison) << "only the height written";
          EXPECT_EQ(s.z, kPoison);
        } else {
          EXPECT_EQ(s.f0, Bits(1));
          EXPECT_EQ(s.x, Bits(k.qx));
          EXPECT_EQ(s.z, Bits(k.qz));
          EXPECT_EQ(s.w, 0x5EED0002u) << "the frame word at sp+12";
        }
      }
    }
  }
}

// A component strictly between the bounds stops the probe, and one equal to either bound goes on.
// With -16, the band -20 to 20 rejects, while -16 to 20 and -20 to -16 both pass.
TEST(TriangleVerticalProbes, BandOnTheNormalsVerticalComponent) {
  // Up tests ny = -16, down tests -ny = 16.
  struct Case {
    u32 routine;
    float low, high;
    bool goes_on, charged;
  } cases[] = {
      // clang-format off
      {game::kVerticalTest, -20, 20, false, false},  {game::kVerticalTest, -16, 20, true, false},
      {game::kVerticalTest, -20, -16, true, true},
      {game::kVerticalTest, -0.5f, 0.5f, true, false}, {kDown, -20, 20, false, false}, {kDown, 16, 20, true, false},
      {kDown, -20, 16, true, true},  {kDown, -0.5f, 0.5f, true, true},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << std::dec << " " << k.low << " " << k.high);
    const float qy = k.routine == game::kVerticalTest ? -2.0f : 2.0f;
    const Seen s = RunProbe(k.routine, {.qx = 1, .qy = qy, .qz = 1, .band_low = k.low, .band_high = k.high});
    EXPECT_EQ(s.flag, k.goes_on ? 1u : 0u);
    EXPECT_EQ(s.t, k.goes_on ? Bits(2) : kPoison);
    const u32 head = k.routine == game::kVerticalTest ? 0x00151CCC : 0x00151EC8;
    // Passing at or above the high bound charges one loop head, while passing at or below the low
    // bound charges none. For 16, the band -20 to 16 charges and 16 to 20 does not.
    EXPECT_EQ(s.heads, k.charged ? std::vector<u32>{head} : std::vector<u32>{});
  }
}

TEST(TriangleVerticalProbes, RoundedSlopeAgainstTheFloatModel) {
  const Seen up = RunProbe(game::kVerticalTest, {.qx = 0.7f, .qy = -1.3f, .qz = 1.1f, .p0y = 1, .p1y = 0.5f});
  EXPECT_EQ(up.flag, 1u);
  EXPECT_EQ(up.t, 0x3FDFFFFFu);
  EXPECT_EQ(up.y, 0x3EE66664u);
  const Seen down = RunProbe(kDown, {.qx = 0.7f, .qy = 2.3f, .qz = 1.1f, .p0y = 1, .p1y = 0.5f});
  EXPECT_EQ(down.flag, 1u);
  EXPECT_EQ(down.t, 0x3FECCCCAu);
  EXPECT_EQ(down.y, 0x3EE66670u);
}

TEST(TriangleVerticalProbes, CallSites) {
  for (u32 routine : {game::kVerticalTest, kDown}) {
    SCOPED_TRACE(testing::Message() << std::hex << routine);
    GuestTable table;
    for (u32 a : {routine, game::kVectorSub, game::kCopyQuadword}) AddGameRow(table, a);
    table.Register();
    PutRecord(kTri, {F32(0, 4), F32(0x28, 4)});
    PutRecord(kQ, {F32(0, 1), F32(4, routine == game::kVerticalTest ? -2.0f : 2.0f), F32(8, 1)});
    PutF32(0x0043DC70, -0.5f);
    PutF32(0x0043DC74, 0.5f);
    PutF32(0x0043DC78, -0.5f);
    PutF32(0x0043DC7C, 0.5f);
    PutF32(kH, 10);
    StandIns s;
    s.Add(game::kVectorSub, [](Context& c) {
      PutRecord(static_cast<u32>(c.gpr[lifted::kA0]), {F32(0, 1), F32(8, 1)});  // R = (1, _, 1)
    });
    s.Add(game::kCopyQuadword);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTri, kTri + 0x10, kTri + 0x20, kQ});
    CallGuest(ctx, routine);
    EXPECT_EQ(Get32(kHit), 1u);
    if (routine == game::kVerticalTest) {
      // The upward probe calls only the difference and the downward one only the copy. The
      // assertion stops the test before a missing call would be indexed.
      ASSERT_EQ(s.Order(), std::vector<u32>{game::kVectorSub});
      const RecordedCall& call = s.Calls(game::kVectorSub)[0];
      // A MIPS call leaves the address after its delay slot in ra, so this value pins down the
      // call site.
      EXPECT_EQ(call.Ra(), 0x00151D74u);
      EXPECT_EQ(call.Arg(0), kTestSp - 0xC0 + 0x30);
      EXPECT_EQ(call.Arg(1), kTestSp - 0xC0);
      EXPECT_EQ(call.Arg(2), kTri + 0x10u);
    } else {
      ASSERT_EQ(s.Order(), std::vector<u32>{game::kCopyQuadword});
      const RecordedCall& call = s.Calls(game::kCopyQuadword)[0];
      EXPECT_EQ(call.Ra(), 0x00152030u);
      EXPECT_EQ(call.Arg(0), 0x70000000u);
      EXPECT_EQ(call.Arg(1), kTestSp - 0x60);
    }
  }
}

}  // namespace
