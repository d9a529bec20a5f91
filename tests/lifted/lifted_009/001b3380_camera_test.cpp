// The menu camera and its matrices at their interface: the identity on poisoned memory; the
// projection over a table of parameters (the standard menu projection, others, f = n) against the
// independent EE float model (001b3380_camera_model.py) and the worked values; the rotation with
// scripted cosines and sines, its calls in order and the matrix it hands the product, against the
// model; then the rotation and the camera update with the real math and VU0 matrix routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/widescreen.h"
#include "generated/guest/names.h"
#include "host/base/settings.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The two matrices take 64 bytes each and lie back to back, with the angles right behind them.
constexpr u32 kOut = 0x00800000, kIn = 0x00800040, kAngles = 0x00800080;
// The largest finite single. The EE has no infinity, so a division by zero gives this value with
// the sign of the quotient.
constexpr u32 kFltMax = 0x7F7FFFFF;

// Puts a space before every word, so the result can be joined straight to a command name: "proj"
// with {0x3F800000, 0} becomes "proj 3f800000 0". Passing bits instead of decimals keeps the
// values exact.
std::string Words(const std::vector<u32>& words) {
  std::string s;
  char b[16];
  for (u32 w : words) {
    std::snprintf(b, sizeof b, " %x", w);
    s += b;
  }
  return s;
}

std::vector<std::vector<u32>> Model(const std::vector<std::string>& commands) {
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_009/001b3380_camera_model.py", commands);
}

std::vector<u32> Identity() {
  std::vector<u32> m(16, 0);
  // Steps of five walk the diagonal of a matrix stored by rows: words 0, 5, 10 and 15.
  for (int i = 0; i < 4; ++i) m[5 * i] = Bits(1.0f);
  return m;
}

TEST(MenuMatrices, IdentityWritesAllSixteenWords) {
  Rows rows({game::kIdentity});
  // Covers 16 bytes before the matrix, its 64 bytes and 16 after it, so the words next to both
  // ends can be checked as untouched.
  Poison(kOut - 16, 96, 0xA5);
  Call(game::kIdentity, {kOut});
  EXPECT_EQ(GetWords(kOut, 16), Identity());
  EXPECT_EQ(Get32(kOut - 4), 0xA5A5A5A5u);
  EXPECT_EQ(Get32(kOut + 64), 0xA5A5A5A5u);
}

TEST(MenuMatrices, ProjectionFromNineParametersTheNinthOnTheStack) {
  Rows rows({game::kProjection});
  struct Case {
    const char* name;
    std::vector<float> p;  // d kx ky ox oy zf zn n f
  };
  const Case cases[] = {
      {"standard menu projection", {512, 1, 0.5f, 2048, 2048, 1, 0.25f, 1, 65536}},
      {"scaled and moved", {300.5f, 0.75f, 0.62f, 1700.3f, 2100, 0.9f, 0.1f, 3.7f, 9000}},
      {"f = n", {512, 1, 0.5f, 2048, 2048, 1, 0.25f, 8, 8}},
      {"far below near", {100, 2, 2, 0, 0, 1, 16777215, 50, 10}},
  };
  // The commands are collected first and sent to the model together, so row i of its answer
  // belongs to case i.
  std::vector<std::string> commands;
  for (const Case& k : cases) {
    std::vector<u32> bits;
    for (float f : k.p) bits.push_back(Bits(f));
    commands.push_back("proj" + Words(bits));
  }
  const auto model = Model(commands);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.name);
    // A fresh poison for each case, so a word the routine leaves out cannot pass with the value of
    // the case before.
    Poison(kOut, 64, 0x77);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut});
    for (int r = 0; r < 8; ++r) SetFloatArg(ctx, r, k.p[r]);
    // The upper half of the stack slot is filled with junk, since a float argument takes up just
    // the low word and the routine must ignore the rest.
    SetStackArg(ctx, 0, Bits(k.p[8]) | 0xDEAD000000000000ull);
    CallGuest(ctx, game::kProjection);
    EXPECT_EQ(GetWords(kOut, 16), model[i]);
  }
  // The worked values of the standard projection and of f = n.
  EXPECT_EQ(model[0][0], Bits(512.0f));
  EXPECT_EQ(model[0][5], Bits(256.0f));
  EXPECT_EQ(model[0][8], Bits(2048.0f));
  EXPECT_EQ(model[0][9], Bits(2048.0f));
  EXPECT_EQ(model[0][11], Bits(1.0f));
  EXPECT_EQ(model[0][15], 0u);
  EXPECT_EQ(model[2][10], kFltMax);
  // With zn = 0.25, zf = 1 and n = f = 8 the dividend is -0.75 x 64 = -48, so the clamped quotient
  // is the negative maximum.
  EXPECT_EQ(model[2][14], kFltMax | 0x80000000u) << "(zn - zf) n f / 0: negative";
}

TEST(MenuMatrices, RotationCallsCosinesThenSinesAndHandsTheProductItsMatrix) {
  Rows rows({game::kRotate1B3C40});
  StandIns s;
  // Each pair satisfies c x c + s x s = 1, as 0.64 + 0.36 does, but none belongs to the angles
  // passed in, so the matrix can be right only if it is built from the scripted answers.
  const float cosines[] = {0.8f, -0.28f, 0.96f}, sines[] = {0.6f, 0.96f, -0.28f};
  s.Add(game::kCos, StandIns::Script({StandIns::ReturnsFloat(cosines[0]), StandIns::ReturnsFloat(cosines[1]),
                                   StandIns::ReturnsFloat(cosines[2])}));
  s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(sines[0]), StandIns::ReturnsFloat(sines[1]),
                                 StandIns::ReturnsFloat(sines[2])}));
  s.Add(game::kProduct);
  // The matrix lies on the rotation's own stack frame, so its 64 bytes are copied at the moment of
  // the product call.
  s.Capture(game::kProduct, {StandIns::AtRegister(lifted::kA1, 64)});
  // The fourth word, 9, is no angle; the call list below would show a fourth cosine if it were
  // used as one.
  PutVec(kAngles, 0.5f, -1.25f, 3.0f, 9.0f);
  Call(game::kRotate1B3C40, {kOut, kIn, kAngles});
  ASSERT_TRUE(CallsAre(s, {game::kCos, game::kCos, game::kCos, game::kSine, game::kSine, game::kSine, game::kProduct}));
  const float angles[] = {0.5f, -1.25f, 3.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.Calls(game::kCos)[i].fpr[0], Bits(angles[i])) << "cosine " << i;
    EXPECT_EQ(s.Calls(game::kSine)[i].fpr[0], Bits(angles[i])) << "sine " << i;
    // The seven calls return to addresses 8 bytes apart: cosines to 0x001B3C50, 58 and 60, sines
    // to 68, 70 and 78, the product to 80.
    EXPECT_EQ(s.Calls(game::kCos)[i].Ra(), 0x001B3C50u + 8 * i);
    EXPECT_EQ(s.Calls(game::kSine)[i].Ra(), 0x001B3C68u + 8 * i);
  }
  const RecordedCall& product = s.Calls(game::kProduct)[0];
  EXPECT_EQ(product.Arg(0), kOut);
  EXPECT_EQ(product.Arg(2), kIn);
  EXPECT_EQ(product.Ra(), 0x001B3C80u);
  EXPECT_EQ(product.Arg(1), product.Sp()) << "R on the rotation's frame at sp + 0";
  const auto model = Model({"rot" + Words({Bits(cosines[0]), Bits(sines[0]), Bits(cosines[1]), Bits(sines[1]),
                                          Bits(cosines[2]), Bits(sines[2])})});
  EXPECT_EQ(WordsOf(product.windows[0]), model[0]);
}

TEST(MenuMatrices, RealRotationOfZeroAnglesAndOfAnXAngleAlone) {
  UseGameFunctions();
  // Zero angles: R = identity, so M x R = M, in place (a0 = a1).
  PutVec(kAngles, 0, 0, 0, 0);
  const std::vector<float> m = {1, 2, 3, 4, 5, 6, 7, 8, -9, 10, 11, 12, 13, 14, 15, 16};
  for (int r = 0; r < 4; ++r) PutVec(kIn + 16 * r, m[4 * r], m[4 * r + 1], m[4 * r + 2], m[4 * r + 3]);
  // Output and input are the same matrix here, so a product that wrote its result before it had
  // read all of its input would spoil the later rows.
  Call(game::kRotate1B3C40, {kIn, kIn, kAngles});
  std::vector<u32> want;
  for (float f : m) want.push_back(Bits(f));
  EXPECT_EQ(GetWords(kIn, 16), want);
  // ax alone, from the identity: rows (1 0 0 0), (0 c s 0), (0 -s c 0), (0 0 0 1), c and s
  // what the guest cosine and sine give for ax.
  PutVec(kAngles, 0.7f, 0, 0, 0);
  Call(game::kIdentity, {kIn});
  Call(game::kRotate1B3C40, {kOut, kIn, kAngles});
  // The expected values come from the guest routines themselves, so the comparison can be bit for
  // bit and does not depend on the host's cosine and sine.
  const u32 c = Call(game::kCos, {}, Returns::kFloat, {0.7f}).f0, s = Call(game::kSine, {}, Returns::kFloat, {0.7f}).f0;
  // Flipping the top bit negates the sine without arithmetic. The zeros must all be positive
  // zeros, as the words are compared as integers.
  EXPECT_EQ(GetWords(kOut, 16), (std::vector<u32>{Bits(1.0f), 0, 0, 0, 0, c, s, 0, 0, s ^ 0x80000000u, c, 0, 0, 0, 0,
                                                  Bits(1.0f)}));
}

TEST(MenuCameraUpdate, CallsItsStepsWithTheNegatedCameraAndItsFrame) {
  Rows rows({game::kCamera});
  StandIns s;
  for (u32 a : {game::kIdentity, game::kRotate1B3C40, game::kTransform, game::kTranslate, game::kProduct}) s.Add(a);
  // The vector at sp + 0 is used twice, first for the negated angles and then for the negated
  // position, so it has to be captured at both calls.
  s.Capture(game::kRotate1B3C40, {StandIns::AtRegister(lifted::kA2, 16)});
  s.Capture(game::kTransform, {StandIns::AtRegister(lifted::kA2, 16)});
  PutVec(game::kMenuCamera, 0.5f, -0.25f, 2.0f, 77.0f);
  PutVec(game::kMenuCamera + 16, 10.0f, -20.0f, 0.0f, 88.0f);
  Call(game::kCamera);
  ASSERT_TRUE(CallsAre(s, {game::kIdentity, game::kRotate1B3C40, game::kTransform, game::kTranslate, game::kProduct}));
  const u32 sp = static_cast<u32>(s.Calls(game::kIdentity)[0].Sp());
  // The 128-byte frame holds the vector in its first 16 bytes and the rotation matrix from sp + 16
  // on.
  EXPECT_EQ(sp, kTestSp - 128);
  EXPECT_EQ(s.Calls(game::kIdentity)[0].Arg(0), sp + 16);
  const RecordedCall& rotate = s.Calls(game::kRotate1B3C40)[0];
  EXPECT_EQ(rotate.Arg(0), sp + 16);
  EXPECT_EQ(rotate.Arg(1), sp + 16);
  EXPECT_EQ(rotate.Arg(2), sp);
  // Three words change sign and the fourth passes through as it is: 0.5, -0.25, 2 and 77 become
  // -0.5, 0.25, -2 and 77.
  EXPECT_EQ(WordsOf(rotate.windows[0]), (std::vector<u32>{Bits(-0.5f), Bits(0.25f), Bits(-2.0f), Bits(77.0f)}));
  const RecordedCall& transform = s.Calls(game::kTransform)[0];
  EXPECT_EQ(transform.Arg(0), sp);
  EXPECT_EQ(transform.Arg(1), sp + 16);
  EXPECT_EQ(transform.Arg(2), sp);
  // Negating the zero gives -0.0, whose bits differ from 0; Bits(0.0f) would fail here.
  EXPECT_EQ(WordsOf(transform.windows[0]), (std::vector<u32>{Bits(-10.0f), Bits(20.0f), Bits(-0.0f), Bits(88.0f)}));
  const RecordedCall& add = s.Calls(game::kTranslate)[0];
  EXPECT_EQ(add.Arg(0), game::kWorldView);
  EXPECT_EQ(add.Arg(1), sp + 16);
  EXPECT_EQ(add.Arg(2), sp);
  const RecordedCall& product = s.Calls(game::kProduct)[0];
  // The product's arguments are destination, view-to-screen, world-to-view. The last of them is
  // what the translate call before it has just written, so the two calls cannot change places.
  EXPECT_EQ(product.Arg(0), game::kWorldToScreen);
  EXPECT_EQ(product.Arg(1), game::kViewScreen);
  EXPECT_EQ(product.Arg(2), game::kWorldView);
  u32 ra = 0x001B3B20;
  for (u32 a : {game::kIdentity, game::kRotate1B3C40, game::kTransform, game::kTranslate, game::kProduct}) {
    EXPECT_EQ(s.Calls(a)[0].Ra(), ra);
    ra += 8;
  }
}

TEST(MenuCameraUpdate, WithTheRealRoutinesACameraAtRestGivesVIdentityAndWP) {
  UseGameFunctions();
  std::vector<u32> p;
  // The values are 0.5, 2, 3.5 and so on, all halves, which a float holds exactly, so the products
  // below have no rounding.
  for (int i = 0; i < 16; ++i) p.push_back(Bits(static_cast<float>(i * 3 + 1) * 0.5f));
  PutWords(game::kViewScreen, p);
  // Two different poisons, so neither matrix can pass by keeping its old contents or by being
  // copied from the other.
  Poison(game::kWorldView, 64, 0x11);
  Poison(game::kWorldToScreen, 64, 0x22);
  // The fourth words carry along and change nothing.
  PutVec(game::kMenuCamera, 0, 0, 0, 123.0f);
  PutVec(game::kMenuCamera + 16, 0, 0, 0, -5.0f);
  Call(game::kCamera);
  std::vector<u32> v = Identity();
  // Compared as integers, so the zeros must be positive even though the camera's zeros were
  // negated on the way in.
  EXPECT_EQ(GetWords(game::kWorldView, 16), v);
  EXPECT_EQ(GetWords(game::kWorldToScreen, 16), p);
  // A camera moved along x alone: V's fourth row (-x, 0, 0, 1), W = V x P.
  PutVec(game::kMenuCamera + 16, 5.0f, 0, 0, 0);
  Call(game::kCamera);
  v[12] = Bits(-5.0f);
  v[13] = 0;
  v[14] = 0;
  const std::vector<u32> got = GetWords(game::kWorldView, 16);
  EXPECT_EQ(std::vector<u32>(got.begin(), got.begin() + 12), std::vector<u32>(v.begin(), v.begin() + 12));
  EXPECT_EQ(got[12], Bits(-5.0f));
  // A zero of either sign is accepted here, so the sign bit is masked off before comparing.
  EXPECT_EQ(got[13] & 0x7FFFFFFF, 0u);
  EXPECT_EQ(got[14] & 0x7FFFFFFF, 0u);
  EXPECT_EQ(got[15], Bits(1.0f));
  // W's fourth row: -5 x P0 + P3.
  for (int c = 0; c < 4; ++c) {
    // For column 0 this is -5 x 0.5 + 18.5 = 16.
    EXPECT_EQ(Get32(game::kWorldToScreen + 48 + 4 * c), Bits(-5.0f * Float(p[c]) + Float(p[12 + c]))) << "column " << c;
  }
}

TEST(MenuMatrices, TheGameLayersProjectionOverrideRunsThisTranslationOnItsCorrectedArguments) {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  zo2zori::SetSetting("aspect", "16:9");  // u = (16/9) / (4/3): sx = 0.75, sy = 1
  Poison(kOut, 64, 0x77);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut});
  const std::vector<float> p = {2, 400, 200, 2048, 2048, 1, 0.25f, 1};
  // Eight parameters go in registers and the ninth, f = 65536, goes on the stack, the same way as
  // in the direct test of the projection.
  for (int r = 0; r < 8; ++r) SetFloatArg(ctx, r, p[r]);
  SetStackArg(ctx, 0, Bits(65536.0f));
  CallGuest(ctx, game::kProjection);
  // The corrected f13 is 400 x sx, sx about 0.75 as the layer computes it; with f12 = 2 the
  // product m00 is exact, so the corrected f13 is m00 / 2.
  const float kx = GetF32(kOut + 0x00) / 2.0f;
  EXPECT_NEAR(kx, 300.0f, 0.001f) << "m00 = f12 x the corrected f13";
  EXPECT_EQ(GetF32(kOut + 0x14), 2.0f * 200.0f) << "m11 = f12 x f14";
  EXPECT_EQ(GetF32(kOut + 0x20), 2048.0f) << "a centre within 0.5 of 2048 stays";
  EXPECT_EQ(GetF32(kOut + 0x24), 2048.0f);
  // The model is given the recovered kx and not 300, because the layer's factor is close to 0.75
  // but need not equal it to the last bit. The whole matrix can then be compared exactly.
  const auto model = Model({"proj" + Words({Bits(2.0f), Bits(kx), Bits(200.0f), Bits(2048.0f), Bits(2048.0f),
                                            Bits(1.0f), Bits(0.25f), Bits(1.0f), Bits(65536.0f)})});
  EXPECT_EQ(GetWords(kOut, 16), model[0]) << "the translation's whole matrix on the corrected arguments";
  // The setting is not tied to this test's scope, so it is put back to 4:3 for the tests that run
  // after it.
  zo2zori::SetSetting("aspect", "4:3");
}

}  // namespace
}  // namespace zo2zori::testing
