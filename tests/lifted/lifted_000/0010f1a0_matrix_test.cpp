// Tests of the part and object matrix builders and the scale-free lighting-pair copy of
// generated/guest/lifted_000/0010f1a0.cpp: the rotations in each builder's order with the angles
// reduced as an independent model of the EE float rules gives them (each step in double
// precision, rounded toward zero to single precision, the integer conversion saturating), the
// frames they keep, the jumps into the translation add; then the builders over the SDK's own
// VU0 rotation routines, against a double-precision model of the matrices.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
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

// Addresses a constant pair in guest memory: c1 sits at the address itself and c2 four bytes after
// it, the layout PutPairs writes. Reduced adds c1 before the division by c2 and takes it off again
// at the end.
struct Pair {
  u32 at;
  float c1, c2;
};
// The pairs have different values so that a builder reading another builder's constants gives a
// different angle. An input of 4.0 reduces to about -2.28 with this pair, to -1 with kFacePair, to
// 1 with kAxisPair and to -2 with kScaledPair.
constexpr Pair kPartPair{0x0043D498, 3.14159274f, 6.28318548f};
constexpr Pair kFacePair{0x0043D4A0, 2.0f, 5.0f};
constexpr Pair kAxisPair{0x0043D4A8, 1.0f, 3.0f};
constexpr Pair kScaledPair{0x0043D4B0, 3.0f, 6.0f};  // reduced angles within half a turn

void PutPairs() {
  for (const Pair& p : {kPartPair, kFacePair, kAxisPair, kScaledPair}) {
    PutF32(p.at, p.c1);
    PutF32(p.at + 4, p.c2);
  }
}

// ---- the independent model of the EE single-precision steps ----

float TowardZero(double d) {
  // A NaN becomes zero here, so Truncate, which has no branch for one, does not receive it from
  // Reduced.
  if (std::isnan(d)) return 0.0f;
  const double kMax = std::numeric_limits<float>::max();
  // A value past the largest float is held at that float instead of turning into an infinity.
  if (d > kMax) return std::numeric_limits<float>::max();
  if (d < -kMax) return -std::numeric_limits<float>::max();
  float f = static_cast<float>(d);
  // The cast follows the host's rounding and may land further from zero than d. One step back
  // toward zero then gives the truncated value, for either sign.
  if (std::fabs(static_cast<double>(f)) > std::fabs(d)) f = std::nextafter(f, 0.0f);
  // A result below the smallest normal float becomes zero but keeps its sign, which matters
  // because ExpectRotations compares angles by their bits.
  if (std::fabs(f) < std::numeric_limits<float>::min()) f = std::copysign(0.0f, f);
  return f;
}
i32 Truncate(float q) {
  if (q >= 2147483648.0f) return std::numeric_limits<i32>::max();
  if (q <= -2147483648.0f) return std::numeric_limits<i32>::min();
  return static_cast<i32>(q);
}
// Each step is rounded by itself, since one rounding at the end would give other bits. For a = 4
// with kFacePair (2, 5): s = 6, q = 1.2, n = 1, m = 5, t = 1, result -1. For a = -4: s = -2, q =
// -0.4, n = 0, and the angle comes back as -4.
float Reduced(float a, const Pair& p) {
  const float s = TowardZero(static_cast<double>(a) + p.c1);
  const float q = TowardZero(static_cast<double>(s) / p.c2);
  // The integer goes back through TowardZero because large counts do not fit a float: a saturated
  // 2147483647 becomes 2147483520. The subtraction then takes off far less than the angle, so a
  // huge input stays huge.
  const float n = TowardZero(static_cast<double>(Truncate(q)));
  const float m = TowardZero(static_cast<double>(p.c2) * n);
  const float t = TowardZero(static_cast<double>(s) - m);
  return TowardZero(static_cast<double>(t) - p.c1);
}

TEST(AngleModel, TheModelKeepsItsRanges) {
  // a + C1 >= 0 lands in [-C1, C2 - C1); below, in (-C1 - C2, -C1].
  for (float a : {0.0f, 4.0f, 100.0f, 1.0e6f}) {
    const float r = Reduced(a, kPartPair);
    EXPECT_GE(r, -kPartPair.c1 - 1e-3f) << a;
    EXPECT_LT(r, kPartPair.c2 - kPartPair.c1 + 1e-3f) << a;
  }
  // A negative sum truncates up to zero, not down to the next lower count. For -4 the sum is about
  // -0.86 and the count 0, so -4 is returned although it lies below -C1.
  for (float a : {-4.0f, -100.0f}) {
    const float r = Reduced(a, kPartPair);
    EXPECT_GT(r, -kPartPair.c1 - kPartPair.c2) << a;
    EXPECT_LE(r, -kPartPair.c1 + 1e-3f) << a;
  }
}

// ---- calls with stand-ins ----

struct Rotation {
  u32 routine;
  u32 a0, a1;
  float angle;
};
// Checks the sequence first and the arguments second. Calls to routines other than the three
// rotations are dropped from the order, so a test has to check its copies, products and
// translations separately.
void ExpectRotations(const StandIns& s, const std::vector<Rotation>& want) {
  std::vector<u32> order;
  for (u32 a : s.Order()) {
    if (a == game::kRotateX || a == game::kRotateY || a == game::kRotZ) order.push_back(a);
  }
  std::vector<u32> want_order;
  for (const Rotation& r : want) want_order.push_back(r.routine);
  // A mismatch returns from this helper only, and the calling test goes on. The indexing below
  // relies on this check, because equal sequences mean that a recorded call exists for each
  // expected one.
  ASSERT_EQ(order, want_order);
  // Recorded calls are looked up per routine, so a separate counter for X, Y and Z pairs the nth
  // expected rotation of a kind with the nth call of that kind.
  size_t n[3] = {0, 0, 0};
  for (const Rotation& r : want) {
    const int i = r.routine == game::kRotateX ? 0 : r.routine == game::kRotateY ? 1 : 2;
    const RecordedCall& got = s.Calls(r.routine)[n[i]++];
    EXPECT_EQ(got.Arg(0), r.a0);
    EXPECT_EQ(got.Arg(1), r.a1);
    // The bits are compared, not the float values, so a difference in the last place or between 0
    // and -0 fails.
    EXPECT_EQ(got.fpr[0], std::bit_cast<u32>(r.angle)) << std::hex << r.routine << " angle " << r.angle << " got "
                                                        << std::bit_cast<float>(got.fpr[0]);
  }
}

// The sets cover a zero angle, angles that wrap, a negative sum, and quotients past both ends of
// the integer range. In the last set -1.0e-3 is negative but still gives a positive sum, and
// 1.0e20 is so large that adding C1 does not change it.
const float kAngles[][3] = {{0.0f, 0.0f, 0.0f},  {4.0f, -4.0f, 0.25f},   {-100.0f, 1.0e6f, -0.5f},
                            {3.0e10f, -3.0e10f, 7.5f}, {-1.0e-3f, 1.0e20f, 2.5f}};

constexpr u32 kObject = 0x00200000, kPart = 0x00201000, kDest = 0x00202000;

// The pointer returned is the caller's own object, so nothing is handed over. Routines added this
// way are recorded but do no matrix work, which is why tests that need a result in memory put it
// there or give the routine a body.
StandIns* AddMatrixStandIns(StandIns& s) {
  for (u32 a : {game::kMatrixCopy, game::kRotateX, game::kRotateY, game::kRotZ, game::kTranslate, game::kDivideRow,
                game::kProduct})
    s.Add(a);
  return &s;
}

TEST(PartBuilder, RotatesXThenZThenYFromTheUnitMatrixAndJumpsIntoTheTranslation) {
  for (const auto& ang : kAngles) {
    SCOPED_TRACE(testing::Message() << ang[0] << " " << ang[1] << " " << ang[2]);
    GuestTable table;
    AddGameRow(table, game::kPartMatrix);
    table.Register();
    StandIns s;
    AddMatrixStandIns(s);
    PutPairs();
    PutF32(kPart + 144, ang[0]);
    PutF32(kPart + 148, ang[1]);
    PutF32(kPart + 152, ang[2]);
    Context ctx = NewGuestContext();
    // The first argument is a junk value that appears in none of the expected calls. The part
    // address comes second and the destination third.
    SetArgs(ctx, {0xDEAD0000, kPart, kDest});
    // The return address is saved before the call so that it can be compared with the one the
    // translation routine sees.
    const u64 ra = ctx.gpr[lifted::kRa];
    CallGuest(ctx, game::kPartMatrix);
    // The first rotation reads the base matrix and writes the destination, so no separate copy is
    // needed. The later ones work in place. The angles lie in memory as X, Y, Z but are used as X,
    // Z, Y.
    ExpectRotations(s, {{game::kRotateX, kDest, game::kBaseMatrix, Reduced(ang[0], kPartPair)},
                        {game::kRotZ, kDest, kDest, Reduced(ang[2], kPartPair)},
                        {game::kRotateY, kDest, kDest, Reduced(ang[1], kPartPair)}});
    ASSERT_EQ(s.Calls(game::kTranslate).size(), 1u);
    const RecordedCall& t = s.Calls(game::kTranslate)[0];
    EXPECT_EQ(s.Order().back(), game::kTranslate);
    EXPECT_EQ((std::array<u64, 3>{t.Arg(0), t.Arg(1), t.Arg(2)}), (std::array<u64, 3>{kDest, kDest, kPart + 128}));
    EXPECT_EQ(t.Ra(), static_cast<u32>(ra)) << "a tail call";
    EXPECT_EQ(t.Sp(), kTestSp) << "the frame is closed before the jump";
  }
}

TEST(ObjectBuilder, TheAxisPathRotatesXYZAndTheFacingPathTurnsTheCameraAboutZ) {
  // Bit 2 alone chooses the path: 0xFFFB has every other bit set and must still take the axis
  // path, while 0x0105 has bit 2 among others and must take the facing path.
  for (u16 flags : {u16{0}, u16{0xFFFB}, u16{4}, u16{0x0105}}) {
    for (const auto& ang : kAngles) {
      SCOPED_TRACE(testing::Message() << "flags " << flags << " angles " << ang[0] << " " << ang[1] << " " << ang[2]);
      GuestTable table;
      AddGameRow(table, game::kObjectBuilder);
      table.Register();
      StandIns s;
      AddMatrixStandIns(s);
      PutPairs();
      PutF32(kObject + 32, ang[0]);
      PutF32(kObject + 36, ang[1]);
      PutF32(kObject + 40, ang[2]);
      Put16(kObject + 170, flags);
      // This neighbouring halfword has bit 2 set in every run, so a builder that read it instead
      // of the one at +170 would face the camera when flags is 0.
      Put16(kObject + 168, 4);  // the model flags are another field
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kObject});
      const u64 ra = ctx.gpr[lifted::kRa];
      CallGuest(ctx, game::kObjectBuilder);
      const u32 m = kObject + 64;
      if (flags & 4) {
        // On the facing path the X and Y angles have no effect. Z is reduced with a different pair
        // from the one the axis path uses.
        ExpectRotations(s, {{game::kRotZ, m, game::kBaseMatrix, Reduced(ang[2], kFacePair)}});
        ASSERT_EQ(s.Calls(game::kProduct).size(), 1u);
        const RecordedCall& mul = s.Calls(game::kProduct)[0];
        // The product takes the destination, then the right factor, then the left one, so this
        // call computes m x inverse view and writes it over m.
        EXPECT_EQ((std::array<u64, 3>{mul.Arg(0), mul.Arg(1), mul.Arg(2)}),
                  (std::array<u64, 3>{m, game::kInverseView, m}));
      } else {
        ExpectRotations(s, {{game::kRotateX, m, game::kBaseMatrix, Reduced(ang[0], kAxisPair)},
                            {game::kRotateY, m, m, Reduced(ang[1], kAxisPair)},
                            {game::kRotZ, m, m, Reduced(ang[2], kAxisPair)}});
        EXPECT_TRUE(s.Calls(game::kProduct).empty());
      }
      const RecordedCall& t = s.Calls(game::kTranslate).at(0);
      EXPECT_EQ((std::array<u64, 3>{t.Arg(0), t.Arg(1), t.Arg(2)}), (std::array<u64, 3>{m, m, kObject + 16}));
      EXPECT_EQ(t.Ra(), static_cast<u32>(ra));
      EXPECT_EQ(t.Sp(), kTestSp);
    }
  }
}

// Enters the object builder partway through, at the point where the axis path starts. That code
// closes a frame it did not open, so the test has to lay the frame and the saved registers by
// hand.
TEST(ObjectBuilder, TheAxisEntryFinishesOnTheFrameItsCallerBuilt) {
  GuestTable table;
  AddGameRow(table, game::kAxisEntry);
  table.Register();
  StandIns s;
  AddMatrixStandIns(s);
  PutPairs();
  PutF32(kObject + 32, 0.5f);
  PutF32(kObject + 36, -0.25f);
  PutF32(kObject + 40, 2.0f);
  Context ctx = NewGuestContext();
  // The object builder's frame: the caller's s0, s1, ra, f20, f21 at +0, +16, +32, +48, +56.
  const u32 frame = kTestSp - 64;
  // Each slot gets a different value, so a register reloaded from the wrong offset shows up in the
  // checks at the end.
  Put64(frame + 0, 0x1111111122222222ull);
  Put64(frame + 16, 0x3333333344444444ull);
  Put64(frame + 32, 0x00123458);
  Put32(frame + 48, 0x3F800000);
  Put32(frame + 56, 0x40000000);
  ctx.gpr[lifted::kSp] = frame;
  // The entry expects s0 to hold the address of the object's matrix and s1 the object itself, as
  // the builder would have set them before this point.
  ctx.gpr[lifted::kS0] = kObject + 64;
  ctx.gpr[lifted::kS1] = kObject;
  // Dispatch runs the entry on the context as prepared, with sp already 64 below kTestSp. Closing
  // the frame must bring it back to kTestSp.
  zo2zori::Dispatch(ctx, game::kAxisEntry);
  ExpectRotations(s, {{game::kRotateX, kObject + 64, game::kBaseMatrix, Reduced(0.5f, kAxisPair)},
                      {game::kRotateY, kObject + 64, kObject + 64, Reduced(-0.25f, kAxisPair)},
                      {game::kRotZ, kObject + 64, kObject + 64, Reduced(2.0f, kAxisPair)}});
  const RecordedCall& t = s.Calls(game::kTranslate).at(0);
  EXPECT_EQ(t.Ra(), 0x00123458u) << "ra reloaded from the frame before the jump";
  EXPECT_EQ(t.Sp(), kTestSp);
  EXPECT_EQ(ctx.gpr[lifted::kS0], 0x1111111122222222ull);
  EXPECT_EQ(ctx.gpr[lifted::kS1], 0x3333333344444444ull);
  EXPECT_EQ(ctx.fpr[20], 0x3F800000u);
  EXPECT_EQ(ctx.fpr[21], 0x40000000u);
}

TEST(ScaledBuilder, PutsTheScaleOnTheDiagonalThenRotatesXYZAndAddsThePosition) {
  GuestTable table;
  AddGameRow(table, game::kScaledBuilder);
  table.Register();
  StandIns s;
  AddMatrixStandIns(s);
  // The copy stand-in copies, so the diagonal is seen over the unit matrix.
  s.Add(game::kMatrixCopy, [](Context& c) {
    for (u32 i = 0; i < 64; i += 4)
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + i, Get32(static_cast<u32>(c.gpr[lifted::kA1]) + i));
  });
  const u32 pos = 0x00203000, ang = 0x00203010, scale = 0x00203020;
  PutPairs();
  // Indices 0, 5, 10 and 15 are the multiples of 5 and form the diagonal of a 4 x 4 matrix stored
  // row after row.
  for (u32 i = 0; i < 16; ++i) PutF32(game::kBaseMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  // The fourth word must not reach the matrix: element 15 is expected to keep the 1.0 of the unit
  // matrix.
  PutWords(scale, {0x40000000, 0xC0400000, 0x00000001, 0x12345678});  // 2, -3, a denormal word copied raw
  PutF32(ang + 0, 4.0f);
  PutF32(ang + 4, -4.0f);
  PutF32(ang + 8, 3.0e10f);
  // The 64 bytes at a1 are saved at the moment of the call. The scratch matrix lies in the
  // routine's stack frame, so its contents cannot be relied on after the return.
  s.Capture(game::kRotateX, {StandIns::AtRegister(lifted::kA1, 64)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, pos, ang, scale});
  CallGuest(ctx, game::kScaledBuilder);
  const u32 m = kObject + 64;
  const RecordedCall& x = s.Calls(game::kRotateX).at(0);
  // The source address is taken from the recorded call itself, so this check says nothing about
  // it. The comparison with the stack pointer below is what fixes its place.
  ExpectRotations(s, {{game::kRotateX, m, static_cast<u32>(x.Arg(1)), Reduced(4.0f, kScaledPair)},
                      {game::kRotateY, m, m, Reduced(-4.0f, kScaledPair)},
                      {game::kRotZ, m, m, Reduced(3.0e10f, kScaledPair)}});
  EXPECT_EQ(x.Arg(1), x.Sp()) << "the scratch matrix at the bottom of the frame";
  EXPECT_EQ(x.Sp(), kTestSp - 160);
  std::vector<u32> scratch(16);
  std::memcpy(scratch.data(), x.windows[0].data(), 64);
  EXPECT_EQ(scratch, (std::vector<u32>{0x40000000, 0, 0, 0, 0, 0xC0400000, 0, 0, 0, 0, 0x00000001, 0, 0, 0, 0,
                                       0x3F800000}));
  const RecordedCall& t = s.Calls(game::kTranslate).at(0);
  EXPECT_EQ((std::array<u64, 3>{t.Arg(0), t.Arg(1), t.Arg(2)}), (std::array<u64, 3>{m, m, pos}));
  EXPECT_EQ(s.Order().back(), game::kTranslate);
  // Unlike the part and object builders, this one calls the translation and returns afterwards, so
  // the return address lies inside its own code and not at the caller.
  EXPECT_GE(t.Ra(), game::kScaledBuilder) << "a call from inside the routine";
  EXPECT_LT(t.Ra(), game::kScaledBuilder + 336);
}

TEST(LightCopy, CopiesTheDirectionMatrixDividesItsRowsByTheScaleAndCopiesTheColourMatrix) {
  GuestTable table;
  AddGameRow(table, game::kLightCopy);
  table.Register();
  StandIns s;
  AddMatrixStandIns(s);
  const u32 node = 0x00204000, pair = 0x00205000, dir = 0x00206000, col = 0x00206100;
  // The matrices are reached through two pointers: the object's word at +192 gives the node, and
  // the node's word at +48 gives the pair. The direction matrix comes first and the colour matrix
  // 64 bytes after it.
  Put32(kObject + 192, node);
  Put32(node + 48, pair);
  PutF32(kObject + 48, 2.0f);
  // A zero scale is passed to the divide routine as it is, so the copy itself neither skips the
  // row nor substitutes another divisor.
  PutF32(kObject + 52, 0.0f);
  PutF32(kObject + 56, -0.5f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, dir, col});
  const u64 ra = ctx.gpr[lifted::kRa];
  CallGuest(ctx, game::kLightCopy);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kMatrixCopy, game::kDivideRow, game::kDivideRow, game::kDivideRow,
                                         game::kMatrixCopy}));
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(0), dir);
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(1), pair);
  const float scales[3] = {2.0f, 0.0f, -0.5f};
  // Rows are 16 bytes apart and each is divided in place in the copy, so the source matrix is not
  // touched by these calls.
  for (u32 i = 0; i < 3; ++i) {
    const RecordedCall& d = s.Calls(game::kDivideRow)[i];
    EXPECT_EQ(d.Arg(0), dir + 16 * i);
    EXPECT_EQ(d.Arg(1), dir + 16 * i);
    EXPECT_EQ(d.fpr[0], std::bit_cast<u32>(scales[i]));
  }
  const RecordedCall& last = s.Calls(game::kMatrixCopy)[1];
  EXPECT_EQ(last.Arg(0), col);
  EXPECT_EQ(last.Arg(1), pair + 64);
  EXPECT_EQ(last.Ra(), static_cast<u32>(ra)) << "the colour matrix is copied in a jump";
  EXPECT_EQ(last.Sp(), kTestSp);
}

// ---- over the SDK's own rotation routines ----

using M4 = std::array<double, 16>;
// Matrices are stored by rows and multiply row vectors from the right, so in Mul(a, b) a is
// applied first and a translation sits in elements 12 to 14. The result starts at zero because the
// loop adds into it.
M4 Mul(const M4& a, const M4& b) {
  M4 r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) r[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    }
  }
  return r;
}
M4 Unit() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
// The signs follow the row-vector convention: the Y axis goes to (0, cos a, sin a). With the sines
// swapped the matrix would turn the other way.
M4 Rx(double a) { return {1, 0, 0, 0, 0, std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1}; }
M4 Ry(double a) { return {std::cos(a), 0, -std::sin(a), 0, 0, 1, 0, 0, std::sin(a), 0, std::cos(a), 0, 0, 0, 0, 1}; }
M4 Rz(double a) { return {std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
void PutM4(u32 at, const M4& m) {
  for (int i = 0; i < 16; ++i) PutF32(at + 4 * i, static_cast<float>(m[i]));
}
// The tolerance grows with the expected value, as float error does: 2e-5 for an expected 0 and
// about 6.2e-4 for an expected 30.
void ExpectNear(u32 at, const M4& m) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(GetF32(at + 4 * i), m[i], 2e-5 * (1 + std::fabs(m[i]))) << "element " << i;
}

class RealRotations : public ::testing::Test {
 protected:
  void SetUp() override {
    // These routines run for real. The product is the exception and gets a body below, so the
    // final matrices depend on the translated rotations and on the double-precision product.
    for (u32 a : {game::kPartMatrix, game::kObjectBuilder, game::kScaledBuilder, game::kLightCopy, game::kMatrixCopy,
                  game::kRotateX, game::kRotateY, game::kRotZ, game::kTranslate, game::kDivideRow, game::kSineCosine}) {
      AddGameRow(table_, a);
    }
    table_.Register();
    // The matrix product of the VU0 routines' slice, not translated here: A x B in doubles.
    s_.Add(game::kProduct, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), b = static_cast<u32>(c.gpr[lifted::kA1]),
                a = static_cast<u32>(c.gpr[lifted::kA2]);
      // Both factors are read in full before anything is written, because the facing path passes
      // the same address as destination and left factor.
      M4 ma, mb;
      for (int i = 0; i < 16; ++i) {
        ma[i] = GetF32(a + 4 * i);
        mb[i] = GetF32(b + 4 * i);
      }
      PutM4(d, Mul(ma, mb));
    });
    PutPairs();
    PutM4(game::kBaseMatrix, Unit());
    // The sine series of the rotation routines: e + k3 e^3 + k2 e^5 + k1 e^7 + k0 e^9.
    PutF32(game::kCoefficients, 1.0f / 362880);
    PutF32(0x0042FB54, -1.0f / 5040);
    PutF32(0x0042FB58, 1.0f / 120);
    PutF32(0x0042FB5C, -1.0f / 6);
  }
  GuestTable table_;
  StandIns s_;
};

TEST_F(RealRotations, TheBuildersGiveTheModelsMatrices) {
  // An X angle of 4 becomes 1 with kAxisPair. Since 3 is not a full turn, that is a different
  // rotation and not an equal one, so a wrong pair or a skipped reduction changes the matrix.
  const float ax = 4.0f, ay = -2.5f, az = 0.75f;
  const double px = 10, py = -20, pz = 30;
  // The part: unit x Rx x Rz x Ry, the position in row 3.
  PutF32(kPart + 144, ax);
  PutF32(kPart + 148, ay);
  PutF32(kPart + 152, az);
  PutF32(kPart + 128, static_cast<float>(px));
  PutF32(kPart + 132, static_cast<float>(py));
  PutF32(kPart + 136, static_cast<float>(pz));
  Call(game::kPartMatrix, {0, kPart, kDest});
  M4 want = Mul(Mul(Rx(Reduced(ax, kPartPair)), Rz(Reduced(az, kPartPair))), Ry(Reduced(ay, kPartPair)));
  // The rotations leave row 3 at (0, 0, 0, 1), so the position can be assigned instead of added.
  want[12] = px, want[13] = py, want[14] = pz;
  {
    SCOPED_TRACE("part");
    ExpectNear(kDest, want);
  }

  // The object, axis path: unit x Rx x Ry x Rz.
  PutF32(kObject + 32, ax);
  PutF32(kObject + 36, ay);
  PutF32(kObject + 40, az);
  PutF32(kObject + 16, static_cast<float>(px));
  PutF32(kObject + 20, static_cast<float>(py));
  PutF32(kObject + 24, static_cast<float>(pz));
  Put16(kObject + 170, 0);
  Call(game::kObjectBuilder, {kObject});
  want = Mul(Mul(Rx(Reduced(ax, kAxisPair)), Ry(Reduced(ay, kAxisPair))), Rz(Reduced(az, kAxisPair)));
  want[12] = px, want[13] = py, want[14] = pz;
  {
    SCOPED_TRACE("axis");
    ExpectNear(kObject + 64, want);
  }

  // Facing the camera: Rz x the inverse camera rotation.
  const M4 camera = Mul(Ry(0.3), Rx(-0.2));
  PutM4(game::kInverseView, camera);
  // The object keeps the angles and position laid for the axis path, and setting bit 2 alone
  // switches the builder to the facing form.
  Put16(kObject + 170, 4);
  Call(game::kObjectBuilder, {kObject});
  want = Mul(Rz(Reduced(az, kFacePair)), camera);
  want[12] += px, want[13] += py, want[14] += pz;
  {
    SCOPED_TRACE("facing");
    ExpectNear(kObject + 64, want);
  }

  // Scaled: diag(scale) x Rx x Ry x Rz.
  const u32 pos = 0x00203000;  // the position, then the angles, then the scale
  // One block of 16 floats holds all three inputs, 16 bytes apart: position at +0, angles at +16
  // and scale at +32. The scales differ, and the negative one mirrors Z, so a swapped axis or a
  // lost sign is seen.
  PutM4(pos, {px, py, pz, 0, ax, ay, az, 0, 2, 0.5, -1, 0, 0, 0, 0, 0});
  Call(game::kScaledBuilder, {kObject, pos, pos + 16, pos + 32});
  M4 d = Unit();
  d[0] = 2, d[5] = 0.5, d[10] = -1;
  want = Mul(Mul(Mul(d, Rx(Reduced(ax, kScaledPair))), Ry(Reduced(ay, kScaledPair))), Rz(Reduced(az, kScaledPair)));
  want[12] = px, want[13] = py, want[14] = pz;
  {
    SCOPED_TRACE("scaled");
    ExpectNear(kObject + 64, want);
  }
}

TEST_F(RealRotations, TheLightCopyDividesRowsZeroToTwoOnly) {
  const u32 node = 0x00204000, pair = 0x00205000, dir = 0x00206000, col = 0x00206100;
  Put32(kObject + 192, node);
  Put32(node + 48, pair);
  M4 a, b;
  for (int i = 0; i < 16; ++i) a[i] = 1 + i, b[i] = -1 - i;
  PutM4(pair, a);
  PutM4(pair + 64, b);
  PutF32(kObject + 48, 2.0f);
  PutF32(kObject + 52, 4.0f);
  PutF32(kObject + 56, 0.5f);
  Call(game::kLightCopy, {kObject, dir, col});
  M4 want = a;
  const double scale[3] = {2, 4, 0.5};
  for (int r = 0; r < 3; ++r) {
    // The fourth column is left undivided. Row 0 is (1, 2, 3, 4) with scale 2, so it must become
    // (0.5, 1, 1.5, 4), and row 3 stays (13, 14, 15, 16).
    for (int k = 0; k < 3; ++k) want[4 * r + k] /= scale[r];
  }
  ExpectNear(dir, want);
  ExpectNear(col, b);
}

// ---- the object matrix with scale, and the direction transform ----

constexpr u32 kWork = 0x70000000;
// The ordinary and facing forms read separate pairs. A Z angle of 4.0 reduces to -2 with this one
// and to -1.5 with kFacingPair.
constexpr Pair kOrdinaryPair{0x0043D4C0, 3.0f, 6.0f};
constexpr Pair kFacingPair{0x0043D4B8, 2.5f, 5.5f};

class ScaledObject : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kObjectMatrix, game::kPointTransform, game::kMatrixCopy, game::kRotateX, game::kRotateY,
                  game::kRotZ, game::kTranslate, game::kSineCosine}) {
      AddGameRow(table_, a);
    }
    table_.Register();
    // The VU0 routines' slice is not translated here: A x B and v x M in doubles.
    s_.Add(game::kProduct, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), b = static_cast<u32>(c.gpr[lifted::kA1]),
                a = static_cast<u32>(c.gpr[lifted::kA2]);
      M4 ma, mb;
      for (int i = 0; i < 16; ++i) ma[i] = GetF32(a + 4 * i), mb[i] = GetF32(b + 4 * i);
      PutM4(d, Mul(ma, mb));
    });
    s_.Add(game::kTransform, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), m = static_cast<u32>(c.gpr[lifted::kA1]),
                v = static_cast<u32>(c.gpr[lifted::kA2]);
      // The sums are collected first and stored afterwards, so the destination may overlap the
      // vector or the matrix.
      double r[4] = {0, 0, 0, 0};
      for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k) r[j] += GetF32(v + 4 * k) * GetF32(m + 16 * k + 4 * j);
      }
      for (int j = 0; j < 4; ++j) PutF32(d + 4 * j, static_cast<float>(r[j]));
    });
    // The work matrix is saved when the transform is entered, since that is the state the routine
    // must have prepared.
    s_.Capture(game::kTransform, {StandIns::At(kWork, 64)});
    for (const Pair& p : {kOrdinaryPair, kFacingPair}) {
      PutF32(p.at, p.c1);
      PutF32(p.at + 4, p.c2);
    }
    PutF32(game::kCoefficients, 1.0f / 362880);
    PutF32(0x0042FB54, -1.0f / 5040);
    PutF32(0x0042FB58, 1.0f / 120);
    PutF32(0x0042FB5C, -1.0f / 6);
    PutM4(game::kObjectBaseMatrix, base_);
  }
  // A base with off-diagonal elements, all of which enter the result.
  const M4 base_ = {9, 0.25, 0, 0, 0.5, 9, 0, 0, 0, 0.125, 9, 0, 0, 0, 0, 1};
  GuestTable table_;
  StandIns s_;
};

TEST_F(ScaledObject, TheOrdinaryFormScalesTheBaseThenRotatesXYZ) {
  for (u16 flags : {u16{0}, u16{0xFFFB}}) {
    SCOPED_TRACE(flags);
    const u32 pos = 0x00203000;  // position, angles, scale
    PutM4(pos, {1, 2, 3, 0, 4.0f, -2.5f, 0.75f, 0, 2, 0.5, 0, 0, 0, 0, 0, 0});
    Put16(kObject + 170, flags);
    Call(game::kObjectMatrix, {kObject, pos, pos + 16, pos + 32});
    M4 b = base_;
    b[0] = 2, b[5] = 0.5, b[10] = 0;  // the scale's raw words on the diagonal: a zero flattens Z
    M4 want = Mul(Mul(Mul(b, Rx(Reduced(4.0f, kOrdinaryPair))), Ry(Reduced(-2.5f, kOrdinaryPair))),
                  Rz(Reduced(0.75f, kOrdinaryPair)));
    want[12] += 1, want[13] += 2, want[14] += 3;
    ExpectNear(kObject + 64, want);
    // Rows 0 to 2 of the work matrix must already equal the finished rotation. Row 3 is left out,
    // because the position is checked in the object's matrix alone.
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(GetF32(kWork + 4 * i), want[i], 2e-5 * (1 + std::fabs(want[i])));
  }
}

TEST_F(ScaledObject, TheFacingFormTurnsTheCameraByTheObjectsOwnZAngleAndPosition) {
  for (u16 flags : {u16{4}, u16{0xFFFF}}) {
    SCOPED_TRACE(flags);
    const M4 camera = Mul(Ry(-0.4), Rx(0.3));
    PutM4(game::kInverseView, camera);
    const u32 pos = 0x00203000;
    // a1 and a2 hold values the form must not read.
    PutM4(pos, {100, 200, 300, 0, 1.0f, 1.0f, 1.0f, 0, 1, 2, 3, 0, 0, 0, 0, 0});
    PutF32(kObject + 16, -5);
    PutF32(kObject + 20, 6);
    PutF32(kObject + 24, -7);
    PutF32(kObject + 32, 1.5f);
    PutF32(kObject + 36, -1.5f);
    PutF32(kObject + 40, 4.0f);
    Put16(kObject + 170, flags);
    Call(game::kObjectMatrix, {kObject, pos, pos + 16, pos + 32});
    M4 b = base_;
    b[0] = 1, b[5] = 2, b[10] = 3;
    M4 want = Mul(Mul(b, Rz(Reduced(4.0f, kFacingPair))), camera);
    want[12] += -5, want[13] += 6, want[14] += -7;
    ExpectNear(kObject + 64, want);
  }
}

TEST_F(ScaledObject, TheDirectionTransformLeavesTheTranslationOut) {
  const u32 m = 0x00207000, v = 0x00207100, d = 0x00207200;
  const M4 mat = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  struct Case {
    std::array<float, 4> source, want;
  };
  // The second case has w alone set and gives only the corner element, 16, so row 3's x, y and z
  // are gone. In the third, x is 1 + 5 + 9 = 15 without the 13, while w is 4 + 8 + 12 + 16 = 40.
  const Case cases[] = {
      {{1, 0, 0, 0}, {1, 2, 3, 4}},
      {{0, 0, 0, 1}, {0, 0, 0, 16}},
      {{1, 1, 1, 1}, {15, 18, 21, 40}},
  };
  for (const Case& k : cases) {
    PutM4(m, mat);
    for (int i = 0; i < 4; ++i) PutF32(v + 4 * i, k.source[i]);
    Call(game::kPointTransform, {d, m, v});
    // Exact comparison is possible because the inputs are small whole numbers, which floats hold
    // without rounding.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetF32(d + 4 * i), k.want[i]) << i;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(GetF32(m + 4 * i), mat[i]) << "the caller's matrix is kept";
    // Calls from earlier cases stay recorded in the fixture, so the newest one has to be taken
    // from the end.
    const RecordedCall& t = s_.Calls(game::kTransform).back();
    EXPECT_EQ(t.Arg(0), d);
    EXPECT_EQ(t.Arg(1), kWork);
    EXPECT_EQ(t.Arg(2), v);
    EXPECT_EQ(t.Sp(), kTestSp) << "the frame is closed before the jump";
    std::vector<u32> w(16);
    std::memcpy(w.data(), t.windows[0].data(), 64);
    // Row 3 is (0, 0, 0, 16) by the time of the call: its first three words are cleared and the
    // corner keeps the caller's value.
    EXPECT_EQ((std::vector<u32>{w[12], w[13], w[14], w[15]}), (std::vector<u32>{0, 0, 0, 0x41800000}));
  }
  // On W itself the matrix loses its row 3's x, y and z.
  PutM4(kWork, mat);
  for (int i = 0; i < 4; ++i) PutF32(v + 4 * i, 1);
  Call(game::kPointTransform, {d, kWork, v});
  EXPECT_EQ(GetF32(kWork + 48), 0.0f);
  EXPECT_EQ(GetF32(kWork + 60), 16.0f);
}

// ---- the draw-list object matrices ----

struct ListCase {
  const char* name;
  u32 routine;
  Pair pair;
  bool facing, carried, zyx;
};
const ListCase kListCases[] = {
    {"Z X Y", 0x001117E8, {0x0043D4C8, 3.0f, 6.0f}, false, false, false},
    {"Z Y X", 0x00111948, {0x0043D4D0, 2.0f, 5.0f}, false, false, true},
    {"facing", 0x00111AA8, {0x0043D4D8, 2.5f, 6.0f}, true, false, false},
    {"carried", 0x00111B88, {0x0043D4E0, 3.0f, 6.5f}, false, true, false},
};
constexpr u32 kEffect = 0x00208000, kPlace = 0x003B9780 + 64 * 3, kOwner = 0x00209000;

// The effect holds pointers to its object at +4 and its owner's matrix at +32. The scale is passed
// as raw words, so a test can lay patterns such as a negative zero or a denormal and check that
// they are copied unchanged.
void LayEffect(float ax, float ay, float az, std::array<u32, 3> scale, float depth) {
  Put32(kEffect + 4, kObject);
  Put32(kEffect + 32, kOwner);
  PutF32(kEffect + 16, depth);
  PutF32(kEffect + 128, 10);
  PutF32(kEffect + 132, -20);
  PutF32(kEffect + 136, 30);
  PutF32(kEffect + 144, ax);
  PutF32(kEffect + 148, ay);
  PutF32(kEffect + 152, az);
  for (u32 i = 0; i < 3; ++i) Put32(kEffect + 160 + 4 * i, scale[i]);
}

TEST(DrawListMatrices, EachKindRotatesInItsOrderAndProjectsWithItsMatrix) {
  for (const ListCase& k : kListCases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns s;
    AddMatrixStandIns(s);
    PutF32(k.pair.at, k.pair.c1);
    PutF32(k.pair.at + 4, k.pair.c2);
    // The scale words are a negative zero, the largest float and the smallest denormal, which
    // would probably not all survive arithmetic. The Z angle makes the sum with C1 exactly zero,
    // the edge between the two ranges of the reduction.
    LayEffect(4.0f, -4.0f, -k.pair.c1, {0x80000000, 0x7F7FFFFF, 0x00000001}, 0.0f);
    Put32(kPlace + 40, 0xAAAAAAAA);  // the copy's value (its stand-in copies nothing)
    Put32(kPlace + 56, 0x41200000);  // what the projection leaves in [3][2]: 10.0
    // The snapshot comes after the inputs are laid, so the comparison at the end shows just what
    // the routine wrote.
    const MemorySnapshot memory({{0x00100000, 0x1C00000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect, kPlace, 0x12345678});
    CallGuest(ctx, k.routine);
    const float x = -4.0f;  // the X angle is negated before its reduction
    std::vector<Rotation> want = {{game::kRotZ, kPlace, kPlace, Reduced(-k.pair.c1, k.pair)}};
    EXPECT_EQ(Reduced(-k.pair.c1, k.pair), -k.pair.c1) << "s = 0 gives -C1";
    if (k.zyx) {
      want.push_back({game::kRotateY, kPlace, kPlace, Reduced(-4.0f, k.pair)});
      want.push_back({game::kRotateX, kPlace, kPlace, Reduced(x, k.pair)});
    } else if (!k.facing) {
      // The effect has 4.0 for X and -4.0 for Y, yet both are expected as -4.0 before reduction,
      // since X alone changes sign.
      want.push_back({game::kRotateX, kPlace, kPlace, Reduced(x, k.pair)});
      want.push_back({game::kRotateY, kPlace, kPlace, Reduced(-4.0f, k.pair)});
    }
    ExpectRotations(s, want);
    const RecordedCall& copy = s.Calls(game::kMatrixCopy).at(0);
    EXPECT_EQ(copy.Arg(0), kPlace);
    EXPECT_EQ(copy.Arg(1), game::kBaseMatrix);
    const RecordedCall& t = s.Calls(game::kTranslate).at(0);
    EXPECT_EQ((std::array<u64, 3>{t.Arg(0), t.Arg(1), t.Arg(2)}),
              (std::array<u64, 3>{kObject + 64, kPlace, kEffect + 128}));
    std::vector<std::array<u64, 3>> muls;
    for (const RecordedCall& m : s.Calls(game::kProduct)) muls.push_back({m.Arg(0), m.Arg(1), m.Arg(2)});
    std::vector<std::array<u64, 3>> want_muls;
    // The order of the products matters: the camera enters the matrix at kPlace before the
    // position is added, whereas the owner's matrix is applied to the finished world matrix. The
    // projection comes last and overwrites kPlace.
    if (k.facing) want_muls.push_back({kPlace, game::kInverseView, kPlace});
    if (k.carried) want_muls.push_back({kObject + 64, kOwner, kObject + 64});
    want_muls.push_back({kPlace, k.carried ? game::kViewProjectionMatrix : game::kFrameWorldToScreen, kObject + 64});
    EXPECT_EQ(muls, want_muls);
    // The scale words raw on the diagonal (the facing kind leaves [2][2] to the copy), seen by the
    // first rotation.
    EXPECT_EQ(Get32(kPlace + 0), 0x80000000u);
    EXPECT_EQ(Get32(kPlace + 20), 0x7F7FFFFFu);
    // The facing kind does not write this element, so the marker laid before the call must still
    // be there. The other kinds store the third scale word in it.
    EXPECT_EQ(Get32(kPlace + 40), k.facing ? 0xAAAAAAAAu : 1u);
    EXPECT_EQ(GetF32(kPlace + 56), 10.0f) << "a zero depth offset leaves the key";
    EXPECT_EQ(memory.ChangesOutside({{kPlace, 64}, {kTestStackLow, kTestSp - kTestStackLow}}), "");
  }
}

class RealDrawList : public ::testing::TestWithParam<ListCase> {
 protected:
  void SetUp() override {
    for (u32 a : {GetParam().routine, game::kMatrixCopy, game::kRotateX, game::kRotateY, game::kRotZ, game::kTranslate,
                  0x0028A888u})
      AddGameRow(table_, a);
    table_.Register();
    s_.Add(game::kProduct, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), b = static_cast<u32>(c.gpr[lifted::kA1]),
                a = static_cast<u32>(c.gpr[lifted::kA2]);
      M4 ma, mb;
      for (int i = 0; i < 16; ++i) ma[i] = GetF32(a + 4 * i), mb[i] = GetF32(b + 4 * i);
      PutM4(d, Mul(ma, mb));
    });
    PutF32(game::kCoefficients, 1.0f / 362880);
    PutF32(0x0042FB54, -1.0f / 5040);
    PutF32(0x0042FB58, 1.0f / 120);
    PutF32(0x0042FB5C, -1.0f / 6);
    PutM4(game::kBaseMatrix, Unit());
  }
  GuestTable table_;
  StandIns s_;
};
// GoogleTest accepts only letters, digits and underscores in the names of parameterised tests, so
// "Z X Y" becomes "Z_X_Y".
INSTANTIATE_TEST_SUITE_P(Kinds, RealDrawList, ::testing::ValuesIn(kListCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) {
    if (ch == ' ') ch = '_';
  }
  return n;
});

TEST_P(RealDrawList, TheWorldAndScreenMatricesFollowTheModel) {
  const ListCase& k = GetParam();
  PutF32(k.pair.at, k.pair.c1);
  PutF32(k.pair.at + 4, k.pair.c2);
  // None of these angles wraps with any of the four pairs, so this test turns on the order of the
  // steps and the sign of X. The wrapping is covered by the tests above.
  const float ax = 0.5f, ay = -1.25f, az = 2.0f;
  LayEffect(ax, ay, az, {std::bit_cast<u32>(2.0f), std::bit_cast<u32>(0.5f), std::bit_cast<u32>(3.0f)}, 0.25f);
  const M4 camera = Mul(Ry(0.7), Rx(-0.3));
  // The owner both turns and moves, so multiplying by it before the position is added would give a
  // different world matrix.
  const M4 owner = Mul(Rz(0.4), M4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
  M4 screen = Unit(), frame_screen = Unit();
  // A routine using the wrong projection is off by 100 in depth and has another X scale. Without
  // an owner, the position (10, -20, 30) ends up as (30, -20, 230), before the depth offset.
  screen[14] = 100, frame_screen[14] = 200;  // the two projections differ in their depth
  screen[0] = 2, frame_screen[0] = 3;
  PutM4(game::kInverseView, camera);
  PutM4(kOwner, owner);
  PutM4(game::kViewProjectionMatrix, screen);
  PutM4(game::kFrameWorldToScreen, frame_screen);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEffect, kPlace, 0});
  CallGuest(ctx, k.routine);
  M4 sc = Unit();
  sc[0] = 2, sc[5] = 0.5;
  // The facing kind ignores the third scale, so its expected Z row keeps the 1 of the unit matrix
  // although the effect holds 3.
  if (!k.facing) sc[10] = 3;
  M4 world = Mul(sc, Rz(Reduced(az, k.pair)));
  const double rx = Reduced(-ax, k.pair), ry = Reduced(ay, k.pair);
  if (k.facing) world = Mul(world, camera);
  else if (k.zyx) world = Mul(Mul(world, Ry(ry)), Rx(rx));
  else world = Mul(Mul(world, Rx(rx)), Ry(ry));
  world[12] += 10, world[13] += -20, world[14] += 30;
  // The owner is applied after the position, so the position is turned with the owner and then
  // moved by (5, 6, 7).
  if (k.carried) world = Mul(world, owner);
  {
    SCOPED_TRACE("world");
    ExpectNear(kObject + 64, world);
  }
  M4 place = Mul(world, k.carried ? screen : frame_screen);
  // The depth offset is added after the projection and to [3][2] alone, so it shifts the depth and
  // leaves the world matrix as it was.
  place[14] += 0.25;
  SCOPED_TRACE("screen");
  ExpectNear(kPlace, place);
}

}  // namespace
