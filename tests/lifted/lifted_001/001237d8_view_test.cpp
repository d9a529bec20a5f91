// Tests of the view matrices of the geometry slice (generated/guest/lifted_001/001237d8.cpp): the
// two view-screen set-ups (the registers and stack word the SDK's view-screen routine and the
// game layer's replacement read, and the matrices the SDK routine then makes) and the camera's
// view matrices from an eye and a look-at point (its calls in order, with their registers and
// return addresses, and the camera record's fields).
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kViewScreens = 0x001248F0, kWideViewScreens = 0x001249C8;

struct Expected {
  u32 matrix, s, ky, dhi, ra;
};

// Each set-up calls the view-screen routine twice, main matrix first, with the table's registers;
// the far distance 65536.0 is the word at the caller's sp + 0; f20-f25 come back (CallGuest checks
// them) after being kept in the frame.
TEST(ViewScreens, PassTheRegistersTheViewScreenRoutineReads) {
  GuestTable table;
  AddGameRow(table, kViewScreens);
  AddGameRow(table, kWideViewScreens);
  table.Register();
  struct Case {
    u32 routine;
    u32 near_depth, wide_near_depth;  // laid at 0x43d748 and 0x43d74c
    Expected first, second;
  } cases[] = {
      // clang-format off
      {kViewScreens, Bits(16777215.0f), Bits(123.0f),
       {game::kViewToScreen, Bits(640.0f), Bits(0.5f), Bits(16777215.0f), 0x12496C},
       {game::kViewScreenBlock, Bits(640.0f), Bits(-1.0f), Bits(16777215.0f), 0x1249A0}},
      {kWideViewScreens, Bits(16777215.0f), Bits(123.0f),
       {game::kViewToScreen, Bits(480.0f), Bits(0.5f), Bits(123.0f), 0x124A44},
       {game::kViewScreenBlock, Bits(480.0f), Bits(-1.0f), Bits(123.0f), 0x124A78}},
      // A denormal near depth value is moved into f18 as a zero of its sign.
      {kViewScreens, 0x80000123, 0, {game::kViewToScreen, Bits(640.0f), Bits(0.5f), 0x80000000, 0x12496C},
       {game::kViewScreenBlock, Bits(640.0f), Bits(-1.0f), 0x80000000, 0x1249A0}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.routine) + " " + std::to_string(k.near_depth));
    Put32(game::kNearDepth, k.near_depth);
    Put32(game::kWideNearDepth, k.wide_near_depth);
    StandIns stand_ins;
    std::vector<std::vector<u32>> saved;  // the frame's f20-f25 slots at each call
    stand_ins.Add(game::kViewScreenMatrix, [&](Context& c) {
      const u32 sp = static_cast<u32>(c.gpr[lifted::kSp]);
      std::vector<u32> slots;
      for (u32 i = 0; i < 6; ++i) slots.push_back(Get32(sp + 32 + 8 * i));
      saved.push_back(slots);
    });
    Context ctx = NewGuestContext();
    CallGuest(ctx, k.routine);
    const auto& calls = stand_ins.Calls(game::kViewScreenMatrix);
    ASSERT_EQ(calls.size(), 2u);
    const Expected* expected[] = {&k.first, &k.second};
    for (size_t i = 0; i < 2; ++i) {
      const RecordedCall& call = calls[i];
      const Expected& e = *expected[i];
      EXPECT_EQ(call.Arg(0), Arg32(e.matrix)) << i;
      EXPECT_EQ(call.fpr[0], e.s) << "f12";
      EXPECT_EQ(call.fpr[1], Bits(1.0f)) << "f13";
      EXPECT_EQ(call.fpr[2], e.ky) << "f14";
      EXPECT_EQ(call.fpr[3], Bits(2048.0f)) << "f15";
      EXPECT_EQ(call.fpr[4], Bits(2048.0f)) << "f16";
      EXPECT_EQ(call.fpr[5], 0u) << "f17";
      EXPECT_EQ(call.fpr[6], e.dhi) << "f18";
      EXPECT_EQ(call.fpr[7], Bits(1.0f)) << "f19";
      EXPECT_EQ(call.Word(0), Bits(65536.0f)) << "far distance at sp + 0";
      EXPECT_EQ(call.Ra(), e.ra);
      EXPECT_EQ(call.Sp(), kTestSp - 80);
      for (u32 f = 0; f < 6; ++f) EXPECT_EQ(saved[i][f], FloatCanary(20 + f)) << "f" << 20 + f << " kept in the frame";
    }
  }
}

std::vector<float> Matrix(u32 at) {
  std::vector<float> m;
  for (u32 i = 0; i < 16; ++i) m.push_back(GetF32(at + 4 * i));
  return m;
}

// Through the SDK's own view-screen routine: the matrices map (x, y, z, 1) to
// (s·kx·x + cx·z, s·ky·y + cy·z, A + B·z, z); the wide set-up is undone by the normal one.
TEST(ViewScreens, BuildBothMatricesThroughTheSdkRoutine) {
  GuestTable table;
  AddGameRow(table, kViewScreens);
  AddGameRow(table, kWideViewScreens);
  AddGameRow(table, game::kViewScreenMatrix);
  AddGameRow(table, game::kIdentity4);  // its unit matrix
  AddGameRow(table, game::kMatrixProduct);  // and matrix product
  table.Register();
  PutF32(game::kNearDepth, 16777215.0f);
  PutF32(game::kWideNearDepth, 8388607.0f);
  struct Case {
    u32 routine;
    float s, dhi;
  } cases[] = {{kViewScreens, 640.0f, 16777215.0f},
               {kWideViewScreens, 480.0f, 8388607.0f},
               {kViewScreens, 640.0f, 16777215.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.s);
    Context ctx = NewGuestContext();
    CallGuest(ctx, k.routine);
    for (const u32 at : {game::kViewToScreen, game::kViewScreenBlock}) {
      const std::vector<float> m = Matrix(at);
      const float ky = at == game::kViewToScreen ? 0.5f : -1.0f;
      // Q0 = (s·kx, 0, 0, 0), Q1 = (0, s·ky, 0, 0), Q2 = (cx, cy, B, 1), Q3 = (0, 0, A, 0).
      const std::vector<float> fixed = {k.s, 0, 0, 0, 0, k.s * ky, 0, 0, 2048.0f, 2048.0f, m[10], 1.0f, 0, 0, m[14], 0};
      EXPECT_EQ(m, fixed) << std::hex << at;
      // The depth: A + B·n over n is close to dhi at the near distance 1, A + B·f over f to 0.
      EXPECT_NEAR((m[14] + m[10]) / 1.0f, k.dhi, k.dhi * 1e-5f);
      EXPECT_NEAR((m[14] + m[10] * 65536.0f) / 65536.0f, 0.0f, 1.0f);
    }
    EXPECT_EQ(Matrix(game::kViewToScreen)[10], Matrix(game::kViewScreenBlock)[10]) << "both share the depth range";
  }
}

// ---- view matrices from an eye and a look-at point ----

constexpr u32 kEye = 0x00500000, kTarget = 0x00500010;

TEST(LookAt, MakesItsCallsInOrderAndFillsTheCameraRecord) {
  GuestTable table;
  AddGameRow(table, game::kLookFrom);
  table.Register();
  const u32 frame = kTestSp - 112, d = frame, t = frame + 16;
  Poison(game::kSharedCameraRecord, 64, 0xC3);
  StandIns stand_ins;
  for (const u32 a : {game::kCopyQuadword, game::kVectorSub, game::kScale, game::kTransform, game::kMatrixProduct,
                      game::kRigidInverse, game::kTranslate, game::kRotateX, game::kRotateY})
    stand_ins.Add(a);
  // The unit vector d = (0.6, -0.8, 0.0) (a pattern in w).
  stand_ins.Add(game::kNormalise, [](Context& c) {
    const u32 at = static_cast<u32>(c.gpr[lifted::kA0]);
    Put32(at, Bits(0.6f));
    Put32(at + 4, Bits(-0.8f));
    Put32(at + 8, Bits(-0.0f));
    Put32(at + 12, 0x12345678);
  });
  stand_ins.Add(game::kAtan2, StandIns::ReturnsFloat(1.25f));
  stand_ins.Add(game::kArcSin, StandIns::ReturnsFloat(-0.5f));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kSharedCameraRecord, kEye, kTarget, game::kViewProjectionMatrix});
  CallGuest(ctx, game::kLookFrom);

  const std::vector<u32> order = {game::kCopyQuadword, game::kCopyQuadword, game::kVectorSub, game::kNormalise,
                                  game::kAtan2,        game::kArcSin,       game::kRotateY,   game::kRotateX,
                                  game::kScale,        game::kRigidInverse, game::kTransform, game::kTranslate,
                                  game::kMatrixProduct};
  ASSERT_EQ(stand_ins.Order(), order);
  struct Call {
    u32 target, ra, a0, a1, a2;  // a2 checked where the callee reads it
    bool has_a2;
  } calls[] = {
      // clang-format off
      {game::kCopyQuadword, 0x1247F8, game::kSharedCameraRecord + 16, kEye, 0, false},
      {game::kCopyQuadword, 0x124804, game::kSharedCameraRecord + 48, kTarget, 0, false},
      {game::kVectorSub, 0x124814, d, kTarget, kEye, true},          {game::kNormalise, 0x124820, d, d, 0, false},
      {game::kRotateY, 0x124860, 0x2B5A00, 0x2AC180, 0, false},
      {game::kRotateX, 0x124874, 0x2B5A00, 0x2B5A00, 0, false},
      {game::kScale, 0x12488C, t, kEye, 0, false},
      {game::kRigidInverse, 0x12489C, 0x2B5A80, 0x2B5A00, 0, false},
      {game::kTransform, 0x1248AC, t, 0x2B5A00, t, true},
      {game::kTranslate, 0x1248BC, 0x2B5A00, 0x2B5A00, t, true},
      {game::kMatrixProduct, 0x1248D0, game::kViewProjectionMatrix, 0x2B5880, 0x2B5A00, true},
      // clang-format on
  };
  for (const Call& k : calls) {
    SCOPED_TRACE(std::to_string(k.ra));
    const auto& recorded = stand_ins.Calls(k.target);
    const RecordedCall* match = nullptr;
    for (const RecordedCall& r : recorded)
      if (r.Ra() == k.ra) match = &r;
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->Arg(0), Arg32(k.a0));
    EXPECT_EQ(match->Arg(1), Arg32(k.a1));
    if (k.has_a2) { EXPECT_EQ(match->Arg(2), Arg32(k.a2)); }
  }
  const RecordedCall& atan = stand_ins.Calls(game::kAtan2)[0];
  EXPECT_EQ(atan.Ra(), 0x12482Cu);
  EXPECT_EQ(atan.fpr[0], Bits(0.6f)) << "f12 = d.x";
  EXPECT_EQ(atan.fpr[1], Bits(-0.0f)) << "f13 = d.z";
  const RecordedCall& asin = stand_ins.Calls(game::kArcSin)[0];
  EXPECT_EQ(asin.Ra(), 0x12483Cu);
  EXPECT_EQ(asin.fpr[0], Bits(0.8f)) << "f12 = -d.y";
  EXPECT_EQ(stand_ins.Calls(game::kRotateY)[0].fpr[0], Bits(-1.25f)) << "-yaw";
  EXPECT_EQ(stand_ins.Calls(game::kRotateX)[0].fpr[0], Bits(0.5f)) << "-pitch";
  EXPECT_EQ(stand_ins.Calls(game::kScale)[0].fpr[0], Bits(-1.0f));
  // The record: yaw and pitch written, everything else as it was (the copies are stand-ins).
  for (u32 i = 0; i < 64; i += 4) {
    const u32 expected = i == 32 ? Bits(-0.5f) : i == 36 ? Bits(1.25f) : 0xC3C3C3C3;
    EXPECT_EQ(Get32(game::kSharedCameraRecord + i), expected) << "record +" << i;
  }
}

// The rotations read the angles back from the record: a library result the record stores is what
// they get, negated (a denormal angle becomes a zero of the opposite sign).
TEST(LookAt, RotatesByTheStoredAnglesNegated) {
  GuestTable table;
  AddGameRow(table, game::kLookFrom);
  table.Register();
  struct Case {
    u32 yaw, pitch, neg_yaw, neg_pitch;
  } cases[] = {{Bits(3.0f), Bits(-1.5f), Bits(-3.0f), Bits(1.5f)}, {0x00000010, 0x80000001, 0x80000000, 0x00000000}};
  for (const Case& k : cases) {
    StandIns stand_ins;
    for (const u32 a : {game::kCopyQuadword, game::kVectorSub, game::kNormalise, game::kScale, game::kTransform,
                        game::kMatrixProduct, game::kRigidInverse, game::kTranslate, game::kRotateX, game::kRotateY})
      stand_ins.Add(a);
    stand_ins.Add(game::kAtan2, [&](Context& c) { c.fpr[0] = k.yaw; });
    stand_ins.Add(game::kArcSin, [&](Context& c) { c.fpr[0] = k.pitch; });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSharedCameraRecord, kEye, kTarget, game::kViewProjectionMatrix});
    CallGuest(ctx, game::kLookFrom);
    EXPECT_EQ(Get32(game::kSharedCameraRecord + 36), k.yaw);
    EXPECT_EQ(Get32(game::kSharedCameraRecord + 32), k.pitch);
    EXPECT_EQ(stand_ins.Calls(game::kRotateY)[0].fpr[0], k.neg_yaw);
    EXPECT_EQ(stand_ins.Calls(game::kRotateX)[0].fpr[0], k.neg_pitch);
  }
}

}  // namespace
