// Tests of the body motion restart, the model part aiming, the rotation angles from a matrix,
// the twelve-entry table lookup and the screen lines (generated/guest/lifted_002/0013f608.cpp).
// The angles run with the game's own matrix copy, vector transform, rotations and two-argument
// arc tangent; their fixtures are the public single-float arc tangent coefficients and the sine
// Taylor terms. Expected angles are the angles the test matrices are built from (computed with
// numpy in double precision, then rounded to float), within a tolerance that covers the
// polynomial sine of the rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/gs/gs_thread.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/lifted/lifted_021/math_tables.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kFixedFrame = 0x0015F698, kPitch = 0x0015C6C8, kEase = 0x0015CAD0;
constexpr u32 kM = game::kMachine0, kBody = 0x01C10000, kParts = 0x01C20000;
constexpr u32 kOut = 0x01C30000, kMat = 0x01C30100, kA = 0x01C30200, kB = 0x01C30300, kC = 0x01C30400;

TEST(MotionRestart, StopsTheMaskedPartsAndRestartsOnThePartsMotion) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u16 count;
    u32 mask;
    u32 want_motion;
  } cases[] = {
      {"part 1 not driven by the mask", 3, 0x2, 0x21},
      {"part 1 itself stopped first", 3, 0x8, 255},
      {"no parts counted", 0, 0x8, 0x21},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put32(kM + 3140, kBody);
    Put32(kM + 3144, kParts);
    Put16(kBody + 4, k.count);
    const u8 drives[4] = {0x2, 0x8, 0xA, 0x2};  // part 3 lies past the count
    for (u32 i = 0; i < 4; ++i) {
      const u32 p = kParts + 256 * i;
      Put8(p + 184, 7);
      Put8(p + 185, 0x20 + i);
      Put8(p + 186, drives[i]);
      Put8(p + 187, 0x30 + i);
      Put16(p + 188, 0x400 + i);
    }
    MemorySnapshot snap({{kParts, 4 * 256}, {kBody, 384}});
    StandIns s;
    s.Add(game::kMotionAt, StandIns::Returns(0x99));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, 1, k.mask, 60});
    const GuestResult r = CallGuest(ctx, game::kHandBack);
    ASSERT_TRUE(CallsAre(s, {game::kMotionAt}));
    const RecordedCall& call = s.Calls(game::kMotionAt)[0];
    EXPECT_EQ(call.Arg(0), kBody);
    EXPECT_EQ(call.Arg(1), k.mask);
    EXPECT_EQ(call.Arg(2), k.want_motion);
    EXPECT_EQ(call.Arg(3), 0x401u);
    EXPECT_EQ(call.Arg(4), 60u);
    EXPECT_EQ(call.Arg(5), 0x31u);
    EXPECT_EQ(r.v0, 0x99u);
    for (u32 i = 0; i < 4; ++i) {
      const u32 p = kParts + 256 * i;
      const bool stopped = i < k.count && (drives[i] & k.mask) != 0;
      EXPECT_EQ(Get8(p + 184), stopped ? 0u : 7u) << i;
      EXPECT_EQ(Get8(p + 185), stopped ? 255u : 0x20u + i) << i;
    }
    EXPECT_EQ(snap.ChangesOutside({{kParts + 184, 2}, {kParts + 440, 2}, {kParts + 696, 2}}), "");
  }
}

// The public single-float arc tangent tables at the game's data addresses, and the sine Taylor
// terms.
void PutMathTables() {
  math_tables::PutArcTangentTables();
  PutVec(game::kCoefficients, {1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6});
}

// Wrap bounds (upper, step, lower, step) of the three angles.
void PutWrap(u32 k, float upper, float down, float lower, float up) {
  PutVec(0x0043DAE0 + 16 * k, {upper, down, lower, up});
}
void WideWraps() {
  for (u32 k = 0; k < 3; ++k) PutWrap(k, 100.0f, 1.0f, -100.0f, 1.0f);
}

void PutRows(u32 at, std::initializer_list<std::initializer_list<float>> rows) {
  u32 i = 0;
  for (const auto& r : rows) PutVec(at + 16 * i++, r);
}

TEST(RotationAngles, TakesTheMatrixApartAndWrapsEachAngle) {
  UseGameFunctions();
  PutMathTables();
  // Rows from numpy: cos/sin of 0.5, 0.75, 0.3 (double, rounded to float).
  const float c5 = 0.87758255f, s5 = 0.47942555f, c75 = 0.73168887f, s75 = 0.68163878f;
  const float c3 = 0.95533649f, s3 = 0.29552022f;
  struct Case {
    const char* name;
    std::vector<std::vector<float>> rows;
    int wrap;  // -1: wide bounds; else which case of bounds
    float want[3];
    float tolerance;  // of Y and Z, which come straight from the arc tangent
  } cases[] = {
      // clang-format off
      {"about X", {{1, 0, 0, 0}, {0, c5, s5, 0}, {0, -s5, c5, 0}, {5, 6, 7, 1}}, -1, {0.5f, 0, 0}, 2e-6f},
      {"about Y", {{c75, 0, -s75, 0}, {0, 1, 0, 0}, {s75, 0, c75, 0}, {9, 9, 9, 9}}, -1, {0, 0.75f, 0}, 2e-6f},
      {"about Z", {{c3, s3, 0, 0}, {-s3, c3, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, -1, {0, 0, 0.3f}, 2e-6f},
      {"X above its bound: stepped twice", {{1, 0, 0, 0}, {0, c5, s5, 0}, {0, -s5, c5, 0}, {0, 0, 0, 1}}, 0,
       {0.0f, 0, 0}, 2e-6f},
      {"X below its bound: stepped twice", {{1, 0, 0, 0}, {0, c5, -s5, 0}, {0, s5, c5, 0}, {0, 0, 0, 1}}, 1,
       {0.0f, 0, 0}, 2e-6f},
      {"Y stepped until at the bound, which stays", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 2,
       {0, -1.0f, 0}, 0.0f},
      {"Z exactly at its bounds", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 3, {0, 0, 0.0f}, 0.0f},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WideWraps();
    if (k.wrap == 0) PutWrap(0, 0.1f, 0.25f, -100.0f, 1.0f);
    if (k.wrap == 1) PutWrap(0, 100.0f, 1.0f, -0.1f, 0.25f);
    if (k.wrap == 2) PutWrap(1, -1.0f, 0.5f, -3.0f, 1.0f);
    if (k.wrap == 3) PutWrap(2, 0.0f, 1.0f, 0.0f, 1.0f);
    for (u32 r = 0; r < 4; ++r) {
      for (u32 i = 0; i < 4; ++i) PutF32(kMat + 16 * r + 4 * i, k.rows[r][i]);
    }
    Poison(kOut, 16);
    MemorySnapshot snap({{kMat, 64}, {kOut, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, kMat});
    CallGuest(ctx, game::kAngles142D18);
    // X comes from the matrix turned back by the game's rotations, whose polynomial sine and
    // cosine are not exact even for a turn of 0.
    EXPECT_NEAR(GetF32(kOut), k.want[0], 1e-3f);
    for (u32 i = 1; i < 3; ++i) EXPECT_NEAR(GetF32(kOut + 4 * i), k.want[i], k.tolerance) << i;
    EXPECT_EQ(snap.ChangesOutside({{kOut, 12}}), "") << "the source matrix is only read";
  }
}

TEST(PartAiming, FixedUpVariantConvertsTheLimitsAndPassesThePitchAndDivisor) {
  UseGameFunctions();
  constexpr u32 kAimed = 0x01C40000, kRef = 0x01C40100, kPoint = 0x01C40200, kLimits = 0x01C40300;
  PutF32(0x0043DB10, 90.0f);
  PutF32(0x0043DB14, 36.0f);
  PutVec(kLimits, {-30.0f, 45.0f, -90.0f, 90.0f});
  StandIns s;
  AddAll(s, {kFixedFrame, kPitch, kEase});
  s.Capture(kFixedFrame, {StandIns::AtRegister(lifted::kT0, 16)});
  MemorySnapshot snap({{kLimits, 16}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kAimed, kRef, kPoint, kLimits});
  SetFloatArg(ctx, 0, 4.0f);
  SetFloatArg(ctx, 1, 10.0f);
  CallGuest(ctx, game::kAimJoint);
  ASSERT_TRUE(CallsAre(s, {kFixedFrame, kPitch, kEase}));
  const RecordedCall& f = s.Calls(kFixedFrame)[0];
  const u32 a = static_cast<u32>(f.Arg(0));
  EXPECT_EQ(f.Arg(1), kRef + 64);
  EXPECT_EQ(f.Arg(2), kAimed + 128);
  EXPECT_EQ(f.Arg(3), kPoint);
  // (degrees x 90) / 180, exact.
  const float want[4] = {-15.0f, 22.5f, -45.0f, 45.0f};
  for (u32 i = 0; i < 4; ++i) {
    float v;
    std::memcpy(&v, f.windows[0].data() + 4 * i, 4);
    EXPECT_EQ(v, want[i]);
  }
  EXPECT_EQ(s.Calls(kPitch)[0].Arg(0), a);
  EXPECT_EQ(s.Calls(kPitch)[0].Arg(1), a);
  EXPECT_EQ(Float(s.Calls(kPitch)[0].fpr[0]), 2.0f) << "(10 x 36) / 180";
  EXPECT_EQ(s.Calls(kEase)[0].Arg(0), kAimed + 144);
  EXPECT_EQ(s.Calls(kEase)[0].Arg(1), a);
  EXPECT_EQ(Float(s.Calls(kEase)[0].fpr[0]), 4.0f);
  EXPECT_EQ(snap.Describe(), "") << "the caller's limits stay in degrees";
}

TEST(PartAiming, FrameFromPivotAimAndUpReference) {
  UseGameFunctions();
  // M identity or translated by row 3; pivot X, aim point T, up U; rows 0-2 expected by hand.
  struct Case {
    const char* name;
    std::vector<float> row3, pivot, target, up;
    std::vector<float> want0, want1, want2;
  } cases[] = {
      // clang-format off
      {"straight along z", {0, 0, 0, 1}, {0, 0, 5, 1}, {0, 0, 0, 1}, {0, 1, 0, 0},
       {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}},
      {"the up reference's part along the direction removed", {0, 0, 0, 1}, {0, 0, 5, 1}, {0, 0, 0, 1},
       {0, 2, 2, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}},
      {"row 3 moves the pivot", {10, 20, 30, 1}, {0, 0, 5, 1}, {10, 20, 30, 1}, {0, 1, 0, 0},
       {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}},
      {"along x", {0, 0, 0, 1}, {4, 0, 0, 1}, {0, 0, 0, 1}, {0, 1, 0, 0},
       {0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 1}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutRows(kMat, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}});
    for (u32 i = 0; i < 4; ++i) {
      PutF32(kMat + 48 + 4 * i, k.row3[i]);
      PutF32(kA + 4 * i, k.pivot[i]);
      PutF32(kB + 4 * i, k.target[i]);
      PutF32(kC + 4 * i, k.up[i]);
    }
    Poison(kOut, 64);
    MemorySnapshot snap({{kMat, 64}, {kA, 16}, {kB, 16}, {kC, 16}, {kOut, 64}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, kMat, kC, kA, kB, 0});
    CallGuest(ctx, game::kAimingFrame);
    for (u32 i = 0; i < 3; ++i) {  // only x, y and z of the rows carry meaning
      // The game's normalisation is within a few units in the last place.
      EXPECT_NEAR(GetF32(kOut + 4 * i), k.want0[i], 1e-6f) << i;
      EXPECT_NEAR(GetF32(kOut + 16 + 4 * i), k.want1[i], 1e-6f) << i;
      EXPECT_NEAR(GetF32(kOut + 32 + 4 * i), k.want2[i], 1e-6f) << i;
    }
    EXPECT_EQ(snap.ChangesOutside({{kOut, 48}}), "") << "row 3 is never written";
  }
  // With limits: the four radians go to the limiter on row 2, in place.
  PutVec(kA + 0, {0, 0, 5, 1});
  PutVec(kB + 0, {0, 0, 0, 1});
  PutVec(kC + 0, {0, 1, 0, 0});
  constexpr u32 kLim = 0x01C30500;
  PutVec(kLim, {-0.5f, 0.25f, -1.0f, 1.5f});
  StandIns s;
  s.Add(game::kLimitAim);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut, kMat, kC, kA, kB, kLim});
  CallGuest(ctx, game::kAimingFrame);
  ASSERT_EQ(s.Calls(game::kLimitAim).size(), 1u);
  const RecordedCall& l = s.Calls(game::kLimitAim)[0];
  EXPECT_EQ(l.Arg(0), kOut + 32);
  EXPECT_EQ(l.Arg(1), kOut + 32);
  EXPECT_EQ(Float(l.fpr[0]), -0.5f);
  EXPECT_EQ(Float(l.fpr[1]), 0.25f);
  EXPECT_EQ(Float(l.fpr[2]), -1.0f);
  EXPECT_EQ(Float(l.fpr[3]), 1.5f);
}

TEST(PartAiming, UpReferenceVariantEasesThePartOntoTheAimAngles) {
  // The frame, the easing, the angles and the arc tangent for real; the extra pitch (0 here)
  // stands in. Aim from the pivot (4, 0, 0) at the origin: row 2 = x, row 0 = -z, a quarter
  // turn about Y (numpy: pi/2 = 1.5707963705062866 as a float).
  UseGameFunctions();
  PutMathTables();
  WideWraps();
  constexpr u32 kAimed = 0x01C40000, kLimits = 0x01C40300;
  PutF32(0x0043DB18, 3.0f);
  PutF32(0x0043DB1C, 5.0f);
  PutVec(kLimits, {-180.0f, 180.0f, -180.0f, 180.0f});  // x 3 / 180: +-3 radians, no clamp
  PutRows(kMat, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  PutVec(kAimed + 128, {4, 0, 0, 1});
  PutVec(kAimed + 144, {0.25f, 0.25f, 0.25f});
  PutVec(kB, {0, 0, 0, 1});
  PutVec(kC, {0, 1, 0, 0});
  StandIns s;
  s.Add(kPitch);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kAimed, kMat, kC, kB, kLimits});
  SetFloatArg(ctx, 0, 1.0f);
  SetFloatArg(ctx, 1, 0.0f);
  CallGuest(ctx, game::kAimPart);
  ASSERT_EQ(s.Calls(kPitch).size(), 1u);
  EXPECT_EQ(Float(s.Calls(kPitch)[0].fpr[0]), 0.0f);
  EXPECT_NEAR(GetF32(kAimed + 144), 0.0f, 1e-3f);
  EXPECT_NEAR(GetF32(kAimed + 148), 1.5707963705062866f, 4e-6f);
  EXPECT_NEAR(GetF32(kAimed + 152), 0.0f, 4e-6f);
}

TEST(TableLookup, TwelveEntriesOfFiftyTwoBytes) {
  UseGameFunctions();
  struct Case {
    u32 kind;
    u32 want;
  } cases[] = {{0, 0x003C79E0}, {1, 0x003C7A14}, {11, 0x003C79E0 + 572}, {12, 0}, {255, 0},
               {256 + 3, 0x003C79E0 + 156}, {0xFFFFFF0B, 0x003C79E0 + 572}};
  for (const Case& k : cases) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(k.kind)});
    EXPECT_EQ(CallGuest(ctx, game::kSurfaceEntry, Returns::kWord).Word(), static_cast<i32>(k.want)) << k.kind;
  }
}

TEST(ScreenLines, VerticesInTwelveFourFixedPointAndTheLineTag) {
  UseGameFunctions();
  constexpr u32 kColour = 0x01C50000;
  struct Case {
    const char* name;
    u32 routine;
    i32 x, y, extent;
    i32 x2, y2;
  } cases[] = {
      {"horizontal", game::kHorizontal, 10, 20, 30, 40, 20},
      {"horizontal of length 0", game::kHorizontal, 10, 20, 0, 10, 20},
      {"horizontal to the left", game::kHorizontal, 10, 20, -15, -5, 20},
      {"vertical, up the screen", game::kVertical, 10, 20, 5, 10, 15},
      {"vertical downwards", game::kVertical, 10, 20, -5, 10, 25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutVec(kColour, {1, 2, 3, 4});
    StandIns s;
    s.Add(game::kLine);
    s.Capture(game::kLine, {StandIns::AtRegister(lifted::kA1, 32)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.x)), Arg32(static_cast<u32>(k.y)), Arg32(static_cast<u32>(k.extent)),
                  kColour});
    CallGuest(ctx, k.routine);
    ASSERT_TRUE(CallsAre(s, {game::kLine}));
    const RecordedCall& call = s.Calls(game::kLine)[0];
    EXPECT_EQ(call.Arg(0), kColour);
    EXPECT_EQ(call.Arg(2), 0x2020C000u);
    std::vector<u32> words(8);
    std::memcpy(words.data(), call.windows[0].data(), 32);
    const std::vector<u32> want = {static_cast<u32>(k.x * 16 + 0x8000), static_cast<u32>(k.y * 16 + 0x8000),
                                   0x7FFFFFFF, 1, static_cast<u32>(k.x2 * 16 + 0x8000),
                                   static_cast<u32>(k.y2 * 16 + 0x8000), 0x7FFFFFFF, 1};
    EXPECT_EQ(words, want);
  }
}

TEST(ScreenLines, DrawnByTheSoftwareGs) {
  // The game's vertex copy and 2D primitive packet for real; the packet's send hands its words
  // to the software GS as PATH3 data. Context 1: a 64-pixel CT32 frame at page 0, the 2048
  // offset, no Z write, blending Cs over Cd by As (0x80: the colour itself).
  UseGameFunctions();
  constexpr u32 kColour = 0x01C50000;
  zo2zori::gs::Gs& g = zo2zori::gs::TheGs();
  g.WriteRegister(0x4C, 1ull << 16);                                                    // FRAME_1
  g.WriteRegister(0x40, 63ull << 16 | 63ull << 48);                                     // SCISSOR_1
  g.WriteRegister(0x18, 0x8000ull | 0x8000ull << 32);                                   // XYOFFSET_1
  g.WriteRegister(0x47, 0);                                                             // TEST_1
  g.WriteRegister(0x4E, 1ull << 32);                                                    // ZBUF_1, ZMSK
  g.WriteRegister(0x42, 0ull | 1ull << 2 | 0ull << 4 | 1ull << 6);                       // ALPHA_1
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, 0x70001000);
  Put32(0x004407A4, 0x70002000);
  PutVec(kColour, {});
  Put32(kColour, 0x40);
  Put32(kColour + 4, 0x80);
  Put32(kColour + 8, 0xC0);
  Put32(kColour + 12, 0x80);
  StandIns s;
  s.Add(game::kGifSend, [](Context& c) {
    const u32 at = static_cast<u32>(c.gpr[lifted::kA0]), quadwords = static_cast<u32>(c.gpr[lifted::kA1]);
    std::vector<u32> words(4 * quadwords);
    for (u32 i = 0; i < words.size(); ++i) words[i] = Get32(at + 4 * i);
    zo2zori::GsWords(3, words.data(), static_cast<u32>(words.size()), 0xFFFFFFFF);
  });
  struct Line {
    u32 routine;
    i32 x, y, extent;
  } lines[] = {{game::kHorizontal, 10, 20, 30}, {game::kVertical, 50, 20, 5}};
  for (const Line& l : lines) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(l.x)), Arg32(static_cast<u32>(l.y)), Arg32(static_cast<u32>(l.extent)),
                  kColour});
    CallGuest(ctx, l.routine);
  }
  ASSERT_EQ(s.Calls(game::kGifSend).size(), 2u);
  zo2zori::SyncGs();
  g.FinishJobs();
  auto pixel = [&](u32 x, u32 y) { return g.memory.Read(0, 1, x, y, 0); };
  constexpr u32 kDrawn = 0x80C08040;
  for (u32 x = 11; x <= 38; ++x) EXPECT_EQ(pixel(x, 20), kDrawn) << x;
  for (u32 y = 17; y <= 19; ++y) EXPECT_EQ(pixel(50, y), kDrawn) << y;
  const std::pair<u32, u32> blank[] = {{5, 20}, {45, 20}, {20, 19}, {20, 21}, {50, 25}, {50, 12}, {51, 18}, {49, 18}};
  for (const auto& [x, y] : blank) EXPECT_EQ(pixel(x, y), 0u) << x << "," << y;
}

}  // namespace
