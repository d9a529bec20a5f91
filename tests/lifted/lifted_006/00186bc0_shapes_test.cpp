// Tests of the converging effect's init, the random initial angles and the beam draw matrix
// (generated/guest/lifted_006/00186bc0.cpp). Sine-table entries, full-turn words, ranges and
// bounds are fixtures of powers of two, so that the expected directions, offsets and wrapped
// angles are exact; the beam matrix's callees are stand-ins whose results are chosen so that
// every value handed on is worked out by hand from the routine's steps.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <deque>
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

constexpr u32 kConverge = 0x00189488, kBeam = 0x001882A0;
constexpr u32 kEffect = 0x002D4D00 + 256 * 70, kDescriptor = 0x01300000;

// The index is not wrapped for cosines: the cosine of entry 3996 is read at 5020, past the 4096
// entries of one turn, so fixtures have to fill that upper part as well.
void S(u32 i, float v) { PutF32(game::kSineTable + 4 * i, v); }  // cosine i is S(i + 1024)

// The init takes a direction from the angles, moves the position out along it, then reverses the
// angles and takes a second direction that points back. The distance is the value at +224 times
// n(n + 1) / 2, the sum 1 + 2 + ... + n. For n = 3 that is 2 * 6 = 12, which moves the position
// from (1, 2, 3) to (7, 5, 3).
TEST(ConvergingEffect, InitMovesOutAndTurnsTheAnglesRound) {
  Rows rows({kConverge, game::kScale, game::kAdd});
  struct Case {
    u32 n;  // the word at +192
    float yaw, yaw_after;
  };
  // H = 2048, T1 = T2 = 4096, L = -2048, M = -4096.
  for (const Case& k : {Case{3, 1024.0f, -1024.0f}, Case{0x00010003, 1024.0f, -1024.0f}, Case{0, 1024.0f, -1024.0f}}) {
    SCOPED_TRACE(k.n);
    Poison(kEffect, 256);
    PutF32(0x0043F2F4, 4096.0f);
    PutF32(0x0043F2F8, 2048.0f);
    PutF32(0x0043F2FC, -2048.0f);
    PutF32(0x0043F300, -4096.0f);
    PutF32(0x0043F304, 4096.0f);
    // First direction: p = 100, y = 1024: (S[1024] C[100], S[100], C[100] C[1024]) = (0.5, 0.25, 0).
    S(100, 0.25f), S(1124, 0.5f), S(1024, 1.0f), S(2048, 0.0f);
    // Second: p = -100 & 0xFFF = 3996, y = 3072: (-1 * 0.5, -0.25, 0.5 * 0).
    S(3996, -0.25f), S(5020, 0.5f), S(3072, -1.0f), S(4096, 0.0f);
    // Stale values here make sure that the first direction replaces all four components.
    PutVec(kEffect + 112, {9, 9, 9, 9});
    PutVec(kEffect + 128, {1.0f, 2.0f, 3.0f, 0.5f});
    PutVec(kEffect + 144, {100.0f, k.yaw, 7.0f, 1.0f});
    PutF32(kEffect + 108, 0.75f);
    Put32(kEffect + 192, k.n);
    PutF32(kEffect + 224, 2.0f);
    MemorySnapshot snap({{kEffect - 256, 768}});
    Call(kConverge, {Arg32(kEffect)});
    // The product is taken in 32 bits and wraps: for n = 0x10003, n * n leaves 393225, and adding
    // n gives 458764, which a float still holds exactly. The whole word enters the distance,
    // although only its low halfword, 3, becomes the life.
    const float d = 2.0f * static_cast<float>(k.n * k.n + k.n) * 0.5f;  // exact for these n
    EXPECT_EQ(Get32(kEffect + 48), 0x001896C0u);
    EXPECT_EQ(Get32(kEffect + 20), 0u);
    EXPECT_EQ(Get16(kEffect + 8), k.n & 0xFFFF);
    EXPECT_EQ(GetF32(kEffect + 112), 0.5f * d);
    EXPECT_EQ(GetF32(kEffect + 116), 0.25f * d);
    EXPECT_EQ(GetF32(kEffect + 120), 0.0f);
    // The fourth component comes from +108 and is not scaled by the distance.
    EXPECT_EQ(GetF32(kEffect + 124), 0.75f);  // w of the direction
    EXPECT_EQ(GetF32(kEffect + 128), 1.0f + 0.5f * d);
    EXPECT_EQ(GetF32(kEffect + 132), 2.0f + 0.25f * d);
    EXPECT_EQ(GetF32(kEffect + 136), 3.0f);
    EXPECT_EQ(GetF32(kEffect + 140), 0.5f);
    EXPECT_EQ(GetF32(kEffect + 144), -100.0f);
    EXPECT_EQ(GetF32(kEffect + 148), k.yaw_after);
    // With the pitch negated and the yaw half a turn on, this is the first direction with its
    // signs reversed, at unit scale. Its fourth component at +108 is not written, so the value
    // handed to +124 survives.
    EXPECT_EQ(GetF32(kEffect + 96), -0.5f);
    EXPECT_EQ(GetF32(kEffect + 100), -0.25f);
    EXPECT_EQ(GetF32(kEffect + 104), 0.0f);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 20, 4}, {kEffect + 48, 4}, {kEffect + 96, 12},
                                   {kEffect + 112, 16}, {kEffect + 128, 12}, {kEffect + 144, 8}}),
              "");
  }
}

// Half a turn is added to the yaw first and the sum is then compared with the bounds, so the table
// values below are judged after the addition.
TEST(ConvergingEffect, TurnedYawWrapsOnlyStrictlyOutsideTheBounds) {
  Rows rows({kConverge, game::kScale, game::kAdd});
  struct Case {
    float yaw, after;
  };
  // 0 -> 2048 (equal to H: kept); 1024 -> 3072 - 4096; -4500 -> -2452 - (-4096) = 1644; -3000 -> -952.
  for (const Case& k :
       {Case{0.0f, 2048.0f}, Case{1024.0f, -1024.0f}, Case{-4500.0f, 1644.0f}, Case{-3000.0f, -952.0f}}) {
    SCOPED_TRACE(k.yaw);
    Poison(kEffect, 256);
    PutF32(0x0043F2F4, 4096.0f);
    PutF32(0x0043F2F8, 2048.0f);
    PutF32(0x0043F2FC, -2048.0f);
    PutF32(0x0043F300, -4096.0f);
    PutF32(0x0043F304, 4096.0f);
    PutVec(kEffect + 144, {0.0f, k.yaw, 0, 0});
    Put32(kEffect + 192, 1);
    // A zero here makes the distance zero. Only the angles are checked, so neither the sine
    // entries nor the position are set up for these yaws.
    PutF32(kEffect + 224, 0.0f);
    Call(kConverge, {Arg32(kEffect)});
    EXPECT_EQ(GetF32(kEffect + 148), k.after);
    // The bits are compared because a float comparison takes -0.0 and 0.0 as equal and would miss
    // a pitch that was not negated.
    EXPECT_EQ(Get32(kEffect + 144), 0x80000000u);  // -0.0: the sign flipped
  }
}

// Bit 2 of the descriptor byte at +4 chooses the form. When clear, the vector at +128 is copied to
// +240 without a draw; when set, the same vector gives the ranges of three random angles stored at
// +144.
TEST(RandomAngles, CopyFormAndDrawnAnglesBroughtIntoTheBounds) {
  Rows rows({game::kAngleSetUp});
  {
    StandIns s;
    s.Add(game::kRandom);
    Poison(kEffect, 256);
    Poison(kDescriptor, 256);
    Put32(kEffect + 68, kDescriptor);
    // Every bit except bit 2 is set, so no other flag may lead to the drawing form.
    Put8(kDescriptor + 4, 0xFB);
    PutVec(kDescriptor + 128, {1.5f, 2.5f, 3.5f});
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect), Arg32(kDescriptor)});
    EXPECT_EQ(CallGuest(ctx, game::kAngleSetUp, Returns::kWord).Word(), 0);
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(GetF32(kEffect + 240), 1.5f);
    EXPECT_EQ(GetF32(kEffect + 244), 2.5f);
    EXPECT_EQ(GetF32(kEffect + 248), 3.5f);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 240, 12}}), "");
  }
  {
    StandIns s;
    // Only the low 16 bits of a draw count, as u = low / 65536, and the angle is range * (1 - 2u).
    // The high halves of the first two draws are filled to show that they are dropped.
    std::deque<u32> draws = {0x12340000, 0x7FFF8000, 0x0000FFFF};
    s.Add(game::kRandom, [&draws](Context& c) {
      c.gpr[lifted::kV0] = draws.front();
      draws.pop_front();
    });
    Poison(kEffect, 256);
    Put32(kEffect + 68, kDescriptor);
    Put8(kDescriptor + 4, 0x04);
    PutVec(kDescriptor + 128, {1.0f, 1.0f, 1.0f});
    // Each axis has its own four words: upper bound, amount taken off, lower bound, amount added.
    // The amounts are smaller than the overshoot, so an angle needs two steps to come back, which
    // a single correction would not manage.
    for (u32 i = 0; i < 3; ++i) PutVec(0x0043F33C + 16 * i, {0.5f, 0.25f, -0.5f, 0.25f});
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect), Arg32(kDescriptor)});
    // The result left in v0 is the low halfword of the last draw.
    EXPECT_EQ(CallGuest(ctx, game::kAngleSetUp, Returns::kWord).Word(), 0xFFFF);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kRandom}));
    // u = 0: 1.0 -> 0.75 -> 0.5 (not above 0.5); u = 0.5: 0; u = 65535/65536: 1 - 2u = -0.999969482421875,
    // then + 0.25 twice.
    EXPECT_EQ(GetF32(kEffect + 144), 0.5f);
    EXPECT_EQ(GetF32(kEffect + 148), 0.0f);
    EXPECT_EQ(GetF32(kEffect + 152), -0.499969482421875f);
    // The draws come from three separate call sites, whose return addresses lie 8 bytes apart.
    for (size_t n = 0; n < 3; ++n)
      EXPECT_EQ(s.Calls(game::kRandom)[n].Ra(), game::kAngleSetUp + 16 + 8 * static_cast<u32>(n));
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 144, 12}}), "");
  }
}

TEST(BeamMatrix, StepsInOrderWithTheirValues) {
  constexpr u32 kModel = 0x01310000, kSlot = 0x003B9780 + 64 * 3;
  Rows rows({kBeam});
  StandIns s;
  s.Add(game::kCos, [](Context& c) { c.fpr[0] = Bits(std::bit_cast<float>(c.fpr[12]) + 10.0f); });
  s.Add(game::kSine, [](Context& c) { c.fpr[0] = Bits(std::bit_cast<float>(c.fpr[12]) + 20.0f); });
  s.Add(game::kCross, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {1.0f, 2.0f, 0.5f, 7.0f}); });
  s.Add(game::kNormalise);
  s.Add(game::kToDouble, StandIns::Returns(0x1122334455667788ull));
  s.Add(game::kAcos, StandIns::Returns(0x0102030405060708ull));
  s.Add(game::kToFloat, [](Context& c) { c.fpr[0] = Bits(0.375f); });
  // Distinct entries 1 to 16 reveal a scale factor applied to the wrong element.
  s.Add(game::kMatrixCopy, [](Context& c) {
    for (u32 i = 0; i < 16; ++i) PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * i, static_cast<float>(i + 1));
  });
  for (u32 a : {game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}) s.Add(a);
  // Only the word at +56 of the destination is written, since the routine reads that one back to
  // adjust it.
  s.Add(game::kProduct, [](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 56, 5.0f); });
  // This is the base of the routine's stack frame: the working matrix lies at m, the two vectors
  // at m + 64 and m + 80, and the cross product at m + 96.
  const u32 m = kTestSp - 224;
  // The windows are copied at the moment of the call, because the frame no longer belongs to the
  // routine when the expectations run.
  s.Capture(game::kCross, {StandIns::At(m + 64, 16), StandIns::At(m + 80, 16)});
  s.Capture(game::kRotZ, {StandIns::At(m, 64)});
  Poison(kEffect, 256);
  Poison(kSlot, 64);
  PutF32(0x0043F2D0, 3.0f);
  PutF32(0x0043F2D4, 8.0f);
  Put32(kEffect + 4, kModel);
  PutF32(kEffect + 16, 0.25f);
  // pitch: -(-1) = 1: s = 4, n = 0, back to 1; yaw 6: s = 9, n = 1, 9 - 8 - 3 = -2.
  PutVec(kEffect + 144, {-1.0f, 6.0f, 0, 0});
  PutVec(kEffect + 160, {2.0f, 3.0f, 4.0f, 0});
  MemorySnapshot snap({{kEffect, 256}, {kSlot - 64, 192}});
  Call(kBeam, {Arg32(kEffect), Arg32(kSlot), Arg32(0x5555)});
  ASSERT_TRUE(CallsAre(s, {game::kCos, game::kSine, game::kCos, game::kSine, game::kCross, game::kNormalise,
                           game::kToDouble, game::kAcos, game::kToFloat, game::kMatrixCopy, game::kRotZ, game::kRotateX,
                           game::kRotateY, game::kTranslate, game::kProduct}));
  u32 site = kBeam + 16;
  // Call number k must return to kBeam + 16 + 8k. Cosine and sine run twice, alternating, so from
  // kBeam + 32 on their second recording is the one to look at; the other routines run once.
  for (u32 fn : s.Order()) {
    const size_t n = fn == game::kCos || fn == game::kSine ? (site >= kBeam + 32 ? 1 : 0) : 0;
    EXPECT_EQ(s.Calls(fn)[n].Ra(), site) << std::hex << fn;
    site += 8;
  }
  EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(1.0f));
  EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.0f));
  EXPECT_EQ(s.Calls(game::kCos)[1].fpr[0], Bits(-2.0f));
  EXPECT_EQ(s.Calls(game::kSine)[1].fpr[0], Bits(-2.0f));
  // cp 11, sp 21, cy 8, sy 18: R = (8, 0, -18, 1), F = (198, -21, 88, 1).
  auto vec = [](std::initializer_list<float> v) {
    std::vector<u8> out(4 * v.size());
    std::memcpy(out.data(), std::data(v), out.size());
    return out;
  };
  const RecordedCall& cross = s.Calls(game::kCross)[0];
  // The first vector is (cy, 0, -sy, 1) and the second (cp * sy, -sp, cp * cy, 1), so 198 is 11 *
  // 18 and 88 is 11 * 8.
  EXPECT_EQ(cross.windows[0], vec({8.0f, 0.0f, -18.0f, 1.0f}));
  EXPECT_EQ(cross.windows[1], vec({198.0f, -21.0f, 88.0f, 1.0f}));
  EXPECT_EQ(cross.Arg(0), m + 96);
  EXPECT_EQ(cross.Arg(1), 0x002B5AA0u);
  EXPECT_EQ(cross.Arg(2), m + 80);
  EXPECT_EQ(s.Calls(game::kNormalise)[0].Arg(0), m + 96);
  EXPECT_EQ(s.Calls(game::kNormalise)[0].Arg(1), m + 96);
  EXPECT_EQ(s.Calls(game::kToDouble)[0].fpr[0], Bits(-1.0f));  // (1 * 8 + 2 * 0) + 0.5 * -18
  // Doubles travel in integer registers, and all 64 bits have to be passed on unchanged from one
  // conversion to the next.
  EXPECT_EQ(s.Calls(game::kAcos)[0].gpr[lifted::kA0], 0x1122334455667788ull);
  EXPECT_EQ(s.Calls(game::kToFloat)[0].gpr[lifted::kA0], 0x0102030405060708ull);
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(0), m);
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(1), 0x002AC180u);
  std::vector<float> scaled(16);
  for (u32 i = 0; i < 16; ++i) scaled[i] = static_cast<float>(i + 1);
  // The scale at +160 multiplies only the diagonal, turning 1, 6 and 11 into 2, 18 and 44, and it
  // must be in place before the first rotation.
  scaled[0] *= 2.0f, scaled[5] *= 3.0f, scaled[10] *= 4.0f;
  std::vector<u8> want(64);
  std::memcpy(want.data(), scaled.data(), 64);
  EXPECT_EQ(s.Calls(game::kRotZ)[0].windows[0], want);
  // The roll from the arc cosine is applied first, then the pitch, then the yaw, each in place on
  // the working matrix.
  const float angles[] = {0.375f, 1.0f, -2.0f};
  const u32 rotations[] = {game::kRotZ, game::kRotateX, game::kRotateY};
  for (int i = 0; i < 3; ++i) {
    const RecordedCall& r = s.Calls(rotations[i])[0];
    EXPECT_EQ(r.Arg(0), m);
    EXPECT_EQ(r.Arg(1), m);
    EXPECT_EQ(r.fpr[0], Bits(angles[i]));
  }
  const RecordedCall& t = s.Calls(game::kTranslate)[0];
  EXPECT_EQ(t.Arg(0), kModel + 64);
  EXPECT_EQ(t.Arg(1), m);
  EXPECT_EQ(t.Arg(2), kEffect + 128);
  const RecordedCall& p = s.Calls(game::kProduct)[0];
  EXPECT_EQ(p.Arg(0), kSlot);
  EXPECT_EQ(p.Arg(1), 0x002B5D80u);
  EXPECT_EQ(p.Arg(2), kModel + 64);
  // The value at +16 of the effect, 0.25, is added to the 5.0 left by the product.
  EXPECT_EQ(GetF32(kSlot + 56), 5.25f);
  EXPECT_EQ(snap.ChangesOutside({{kSlot + 56, 4}}), "");
}

// The quotient (angle + 3) / 8 is cut towards zero, so a sum between -8 and 0 gives n = 0 and the
// angle comes back as it was. Rounding down would give n = -1 and turn the yaw -5 into 3.
TEST(BeamMatrix, NegativeSumsAreNotFolded) {
  Rows rows({kBeam});
  StandIns s;
  for (u32 a : {game::kCos, game::kSine, game::kCross, game::kNormalise, game::kToDouble, game::kAcos, game::kToFloat,
                game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate, game::kProduct}) {
    s.Add(a);
  }
  Poison(kEffect, 256);
  PutF32(0x0043F2D0, 3.0f);
  PutF32(0x0043F2D4, 8.0f);
  Put32(kEffect + 4, 0x01310000);
  // yaw -5: s = -2, n = 0, back to -5; pitch -(4) = -4: s = -1, back to -4.
  PutVec(kEffect + 144, {4.0f, -5.0f, 0, 0});
  Call(kBeam, {Arg32(kEffect), Arg32(0x003B9780), Arg32(0)});
  EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(-4.0f));
  EXPECT_EQ(s.Calls(game::kCos)[1].fpr[0], Bits(-5.0f));
}

}  // namespace
