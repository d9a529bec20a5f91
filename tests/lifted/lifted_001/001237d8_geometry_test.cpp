// Tests of the distance and direction helpers of the geometry slice
// (generated/guest/lifted_001/001237d8.cpp): distance, horizontal distance, heading, elevation
// and the step toward a reference, the nearest-object searches, and the smoothed field value at an
// object, at their interface on fresh guest memory. The VU0 subtraction
// is a recording stand-in that writes a chosen difference vector into the routine's frame; the
// library's arctangent and square root are recording stand-ins too (the table holds only the
// routines under test, so any other call fails). Expected floats
// come from the independent EE float model beside this test (001237d8_geometry_model.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kElevation = 0x00123C20, kStep = 0x00123C88;
constexpr u32 kP = 0x00500010, kQ = 0x00500030;
constexpr u32 kFrame = kTestSp - 32;  // the point routines' frame: d at its base

// Runs the model on the given lines; one line of hex words per input line.
std::vector<std::vector<u32>> Model(const std::string& input) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_001/001237d8_geometry_model.py";
  return ModelRows(script, input);
}

std::string Hex(u32 v) {
  char b[12];
  std::snprintf(b, sizeof b, "%08x", v);
  return b;
}

// The points P and Q (their contents are never read by the routines: the stand-in gives d).
void LayPoints() {
  Put128(kP, 0x1111111122222222ull, 0x3333333344444444ull);
  Put128(kQ, 0x5555555566666666ull, 0x7777777788888888ull);
}

// The VU0 subtraction stand-in: writes d = (dx, dy, dz, w) at a0.
StandIns::Behaviour WritesDifference(u32 dx, u32 dy, u32 dz, u32 w = 0x7FC00000) {
  return [=](Context& c) {
    const u32 at = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u;
    Put32(at, dx);
    Put32(at + 4, dy);
    Put32(at + 8, dz);
    Put32(at + 12, w);
  };
}

void ExpectSubtraction(const RecordedCall& call, u32 ra) {
  EXPECT_EQ(call.Arg(0), Arg32(kFrame)) << "a0 = the frame's base";
  EXPECT_EQ(call.Arg(1), Arg32(kP));
  EXPECT_EQ(call.Arg(2), Arg32(kQ));
  EXPECT_EQ(call.Ra(), ra);
}

struct Difference {
  u32 dx, dy, dz;
};

// Worked cases, the opposite vectors (P and Q swapped), denormals (read as zero), large values
// (clamped at FLT_MAX), values whose sums round toward zero and a case that tells the order of
// the sums.
// clang-format off
const std::vector<Difference> kDifferences = {
    {Bits(3), Bits(4), Bits(12)},         {Bits(-3), Bits(-4), Bits(-12)},
    {Bits(1), 0, 0},                      {0, Bits(1), Bits(1)},
    {0, 0, 0},                            {0x00000001, 0x80000005, Bits(2)},
    {Bits(1.1f), Bits(-2.3f), Bits(0.7f)}, {Bits(-1.1f), Bits(2.3f), Bits(-0.7f)},
    {Bits(3e38f), Bits(3e38f), Bits(1)},  {Bits(1e-20f), Bits(1e-20f), Bits(1e-20f)},
    {Bits(123.456f), Bits(-0.001f), Bits(98765.4f)},
    {Bits(-34.04f), Bits(29.71f), Bits(-36.12f)},  // (dx² + dy²) + dz² differs from dx² + (dy² + dz²)
};
// clang-format on

std::vector<std::vector<u32>> ModelDifferences() {
  std::string input;
  for (const Difference& d : kDifferences) input += "dist " + Hex(d.dx) + " " + Hex(d.dy) + " " + Hex(d.dz) + "\\n";
  auto rows = Model(input);
  EXPECT_EQ(rows.size(), kDifferences.size());
  return rows;
}

TEST(Distances, StraightAndHorizontalAgreeWithTheModel) {
  GuestTable table;
  AddGameRow(table, game::kDistance);
  AddGameRow(table, game::kFlatDistance);
  table.Register();
  const auto expected = ModelDifferences();
  ASSERT_EQ(expected.size(), kDifferences.size());
  for (size_t i = 0; i < kDifferences.size(); ++i) {
    const Difference& d = kDifferences[i];
    SCOPED_TRACE("case " + std::to_string(i));
    for (const u32 routine : {game::kDistance, game::kFlatDistance}) {
      StandIns stand_ins;
      // dy of the horizontal distance is a NaN pattern: it must not be read.
      stand_ins.Add(game::kVectorSub, WritesDifference(d.dx, routine == game::kFlatDistance ? 0x7FFFFFFF : d.dy, d.dz));
      stand_ins.Add(game::kSqrt);
      LayPoints();
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kP, kQ});
      const GuestResult r = CallGuest(ctx, routine, Returns::kFloat);
      const bool straight = routine == game::kDistance;
      EXPECT_EQ(Hex(r.f0), Hex(expected[i][straight ? 0 : 2])) << "f0";
      EXPECT_EQ(Hex(ctx.fpr[1]), Hex(expected[i][straight ? 1 : 3])) << "f1";
      ASSERT_EQ(stand_ins.Calls(game::kVectorSub).size(), 1u);
      ExpectSubtraction(stand_ins.Calls(game::kVectorSub)[0], straight ? 0x123B40 : 0x123BA8);
      EXPECT_TRUE(stand_ins.Calls(game::kSqrt).empty()) << "the library root is only the NaN fallback";
      EXPECT_EQ(ctx.gpr[lifted::kA0], Arg32(kFrame)) << "arguments left as set up for the subtraction";
      EXPECT_EQ(ctx.gpr[lifted::kA1], Arg32(kP));
      EXPECT_EQ(ctx.gpr[lifted::kA2], Arg32(kQ));
      EXPECT_EQ(Get128(kP), (std::pair<u64, u64>{0x1111111122222222ull, 0x3333333344444444ull}));
      EXPECT_EQ(Get128(kQ), (std::pair<u64, u64>{0x5555555566666666ull, 0x7777777788888888ull}));
    }
  }
}

TEST(Distances, HandWorkedCases) {
  GuestTable table;
  AddGameRow(table, game::kDistance);
  AddGameRow(table, game::kFlatDistance);
  table.Register();
  struct Case {
    u32 routine;
    Difference d;
    float f0, f1;
  } cases[] = {
      {game::kDistance, {Bits(3), Bits(4), Bits(12)}, 13.0f, 25.0f},
      {game::kDistance, {Bits(-3), Bits(4), Bits(-12)}, 13.0f, 25.0f},
      {game::kFlatDistance, {0, Bits(1), Bits(1)}, 1.0f, 0.0f},
      {game::kFlatDistance, {Bits(6), Bits(100), Bits(8)}, 10.0f, 36.0f},
      {game::kDistance, {0, 0, 0}, 0.0f, 0.0f},
  };
  for (const Case& k : cases) {
    StandIns stand_ins;
    stand_ins.Add(game::kVectorSub, WritesDifference(k.d.dx, k.d.dy, k.d.dz));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kP, kQ});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kFloat);
    EXPECT_EQ(r.f0, Bits(k.f0)) << std::hex << k.routine;
    EXPECT_EQ(ctx.fpr[1], Bits(k.f1)) << std::hex << k.routine;
  }
}

// The arctangent routines: what they pass to the library (f12, f13 and, for the elevation, f0
// and f1 at the call), from which site, and that its f0 is the result.
TEST(Directions, PassTheirComponentsToTheArctangent) {
  GuestTable table;
  AddGameRow(table, game::kHeadingTo);
  AddGameRow(table, kElevation);
  table.Register();
  const auto expected = ModelDifferences();
  ASSERT_EQ(expected.size(), kDifferences.size());
  for (size_t i = 0; i < kDifferences.size(); ++i) {
    const Difference& d = kDifferences[i];
    SCOPED_TRACE("case " + std::to_string(i));
    for (const u32 routine : {game::kHeadingTo, kElevation}) {
      StandIns stand_ins;
      stand_ins.Add(game::kVectorSub, WritesDifference(d.dx, d.dy, d.dz));
      u32 f0_at_call = 0, f1_at_call = 0;
      stand_ins.Add(game::kAtan2, [&](Context& c) {
        f0_at_call = c.fpr[0];
        f1_at_call = c.fpr[1];
        c.fpr[0] = 0x3F123456;
      });
      stand_ins.Add(game::kSqrt);
      LayPoints();
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kP, kQ});
      SetFloatBits(ctx, 1, 0xDEADBEEF);  // the caller's f13
      const GuestResult r = CallGuest(ctx, routine, Returns::kFloat);
      EXPECT_EQ(Hex(r.f0), "3f123456") << "the library's f0 is the result";
      ASSERT_EQ(stand_ins.Calls(game::kVectorSub).size(), 1u);
      ExpectSubtraction(stand_ins.Calls(game::kVectorSub)[0], routine == game::kHeadingTo ? 0x123C08 : 0x123C38);
      ASSERT_EQ(stand_ins.Calls(game::kAtan2).size(), 1u);
      const RecordedCall& atan = stand_ins.Calls(game::kAtan2)[0];
      EXPECT_TRUE(stand_ins.Calls(game::kSqrt).empty());
      if (routine == game::kHeadingTo) {
        EXPECT_EQ(atan.Ra(), 0x123C14u);
        EXPECT_EQ(Hex(atan.fpr[0]), Hex(d.dx)) << "f12 = dx as a raw word";
        EXPECT_EQ(Hex(atan.fpr[1]), Hex(d.dz)) << "f13 = dz as a raw word";
      } else {
        EXPECT_EQ(atan.Ra(), 0x123C7Cu);
        EXPECT_EQ(Hex(atan.fpr[0]), Hex(d.dy)) << "f12 = dy";
        EXPECT_EQ(Hex(atan.fpr[1]), Hex(expected[i][2])) << "f13 = h";
        EXPECT_EQ(Hex(f0_at_call), Hex(expected[i][2])) << "f0 = h at the call";
        EXPECT_EQ(Hex(f1_at_call), Hex(expected[i][3])) << "f1 = dx² at the call";
      }
      EXPECT_EQ(ctx.fpr[12], atan.fpr[0]) << "f12 as passed";
      EXPECT_EQ(ctx.fpr[13], atan.fpr[1]) << "f13 as passed";
    }
  }
}

// The step toward a reference: which branch, the stored value, f0, f1, v0 and f12.
TEST(StepTowardReference, TakesTheBranchTheThresholdGives) {
  GuestTable table;
  AddGameRow(table, kStep);
  table.Register();
  constexpr u32 kValue = 0x00500104;  // word-aligned, not quadword-aligned
  struct Case {
    float v, r, threshold, up, down;
  } cases[] = {
      // clang-format off
      {1.0f, 0.75f, 0.5f, 0.25f, 0.125f},    // t = 0.25 < 0.5: up
      {1.0f, 0.5f, 0.5f, 0.25f, 0.125f},     // t = 0.5 = threshold: down
      {1.0f, 0.25f, 0.5f, 0.25f, 0.125f},    // t = 0.75: down
      {-3.0f, 2.0f, -1.0f, 0.1f, 0.3f},      // t = -5 < -1: up
      {0.7f, 0.1f, 0.6f, 0.3f, 0.1f},        // t rounds toward zero below 0.6: up
      {5.0f, 5.0f, 1.4e-45f, 0.5f, 0.5f},    // t = 0, a denormal threshold reads as 0: down
      // clang-format on
  };
  std::string input;
  for (const Case& k : cases)
    input += "step " + Hex(Bits(k.v)) + " " + Hex(Bits(k.r)) + " " + Hex(Bits(k.threshold)) + " " + Hex(Bits(k.up)) +
             " " + Hex(Bits(k.down)) + "\\n";
  const auto expected = Model(input);
  ASSERT_EQ(expected.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    PutF32(0x00440818, k.threshold);
    PutF32(0x0043D720, k.up);
    PutF32(0x0043D724, k.down);
    Put32(kValue - 4, 0xA1A1A1A1);
    Put32(kValue + 4, 0xB2B2B2B2);
    PutF32(kValue, k.v);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kValue});
    SetFloatArg(ctx, 0, k.r);
    const GuestResult r = CallGuest(ctx, kStep, Returns::kWord);
    EXPECT_EQ(Hex(Get32(kValue)), Hex(expected[i][0]));
    EXPECT_EQ(Hex(r.f0), Hex(expected[i][0]));
    EXPECT_EQ(ctx.fpr[1], Bits(k.v)) << "f1 = old value";
    EXPECT_EQ(ctx.fpr[12], Bits(k.r)) << "f12 kept";
    EXPECT_EQ(r.v0, 0x440000u);
    EXPECT_EQ(Get32(kValue - 4), 0xA1A1A1A1u);
    EXPECT_EQ(Get32(kValue + 4), 0xB2B2B2B2u);
  }
  // The worked branches by hand: 1.0 + 0.25 and 1.0 - 0.125.
  EXPECT_EQ(expected[0][0], Bits(1.25f));
  EXPECT_EQ(expected[1][0], Bits(0.875f));
}

// ---- the nearest-object searches ----

constexpr u32 kNearestObject = 0x001237D8;
constexpr u32 kPoint = 0x00500400, kOut = 0x00500420, kBodies = 0x00520000, kListed = 0x00530000;

// The VU0 subtraction as a stand-in that subtracts (the fixtures' coordinates make it exact, or
// are the differences the model is given).
void Subtract(Context& c) {
  const u32 d = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, p = static_cast<u32>(c.gpr[lifted::kA1]) & ~15u,
            q = static_cast<u32>(c.gpr[lifted::kA2]) & ~15u;
  for (u32 j = 0; j < 3; ++j) PutF32(d + 4 * j, GetF32(p + 4 * j) - GetF32(q + 4 * j));
  Put32(d + 12, Get32(p + 12));
}

struct Candidate {
  float x, y, z;
};

// Object records at the given positions, units whose bodies lie at the given positions (field +100
// and body flags as given), the point at the origin.
void LaySearch(const std::vector<Candidate>& objects,
               const std::vector<std::pair<Candidate, std::pair<i16, u16>>>& units) {
  PutRecord(kPoint, {F32(0, 0), F32(4, 0), F32(8, 0), F32(12, 1.0f)});
  Put32(game::kMachineCount, static_cast<u32>(objects.size()));
  for (u32 i = 0; i < objects.size(); ++i) {
    PutRecord(game::kMachines + 384 * i, {F32(16, objects[i].x), F32(20, objects[i].y), F32(24, objects[i].z)});
  }
  Put32(game::kStageData, 0x00510000);
  Put16(0x00510004, static_cast<u16>(units.size()));
  for (u32 k = 0; k < units.size(); ++k) {
    const u32 body = kBodies + 64 * k;
    PutRecord(game::kUnitRecords + 384 * k, {U32(0, body), U16(100, static_cast<u16>(units[k].second.first))});
    PutRecord(body, {U16(2, units[k].second.second), F32(16, units[k].first.x), F32(20, units[k].first.y),
                     F32(24, units[k].first.z)});
  }
  PutF32(kOut, -7.0f);
}

TEST(NearestObject, ObjectsThenUnitsWithinTheRadius) {
  GuestTable table;
  AddGameRow(table, kNearestObject);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kVectorSub, Subtract);
  using Units = std::vector<std::pair<Candidate, std::pair<i16, u16>>>;
  const u32 o0 = 0x002C2B00, o1 = o0 + 384, o2 = o0 + 768;
  struct Case {
    std::string what;
    std::vector<Candidate> objects;
    Units units;
    u64 skip;
    float radius;
    u32 winner;
    Candidate at;  // the winner's offset, for the model's distance
  } cases[] = {
      // clang-format off
      {"nothing to scan", {}, {}, 0, 100, 0, {}},
      {"the nearest object", {{5, 0, 0}, {1.1f, 2.3f, 0.7f}, {0, 4, 0}}, {}, 7, 100, o1, {1.1f, 2.3f, 0.7f}},
      {"the left-out record", {{5, 0, 0}, {1.1f, 2.3f, 0.7f}, {0, 4, 0}}, {}, 1, 100, o2, {0, 4, 0}},
      {"a2 as a whole register", {{1, 0, 0}, {2, 0, 0}}, {}, 0x100000000ull, 100, o0, {1, 0, 0}},
      {"a2 = -1 leaves nothing out", {{1, 0, 0}}, {}, Arg32(0xFFFFFFFF), 100, o0, {1, 0, 0}},
      {"exactly at the radius: not found", {{0, 3, 0}}, {}, 7, 3, 0, {}},
      {"radius 0", {{0, 0, 0}}, {}, 7, 0, 0, {}},
      {"a negative radius as its size", {{0, -3, 0}}, {}, 7, -3.5f, o0, {0, -3, 0}},
      {"4096 away is never found", {{4096, 0, 0}, {0, 0, 4095}}, {}, 7, 10000, o1, {0, 0, 4095}},
      {"equal distances: the first", {{3, 0, 0}, {0, 3, 0}}, {{{0, 0, 3}, {1, 0}}}, 7, 10, o0, {3, 0, 0}},
      {"a unit by its body", {{9, 0, 0}}, {{{0, 2, 0}, {1, 0}}, {{0, 1.5f, 0}, {5, 0}}}, 7, 10, kBodies + 64,
       {0, 1.5f, 0}},
      {"units out of play or left out", {},
       {{{0, 1, 0}, {0, 0}}, {{0, 1, 0}, {-2, 0}}, {{0, 1, 0}, {3, 4}}, {{0, 5, 0}, {3, 0xFFFB}}}, 7, 10, kBodies + 192,
       {0, 5, 0}},
      {"a2 never touches the units", {}, {{{0, 5, 0}, {1, 0}}}, 0, 10, kBodies, {0, 5, 0}},
      // clang-format on
  };
  std::string input;
  for (const Case& k : cases)
    input += "dist " + Hex(Bits(-k.at.x)) + " " + Hex(Bits(-k.at.y)) + " " + Hex(Bits(-k.at.z)) + "\\n";
  const auto expected = Model(input);
  ASSERT_EQ(expected.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.what);
    LaySearch(k.objects, k.units);
    const size_t before = stand_ins.Calls(game::kVectorSub).size();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kPoint, kOut, k.skip});
    SetFloatArg(ctx, 0, k.radius);
    const u32 f0_before = ctx.fpr[0];
    const GuestResult r = CallGuest(ctx, kNearestObject, Returns::kWord);
    EXPECT_EQ(r.v0, Arg32(k.winner));
    if (k.winner != 0) {
      EXPECT_EQ(Hex(r.f0), Hex(expected[i][0]));
      EXPECT_EQ(Hex(Get32(kOut)), Hex(expected[i][0]));
    } else {
      EXPECT_EQ(GetF32(kOut), -7.0f) << "no winner: the float is not written";
      if (k.objects.empty() && k.units.empty()) {
        EXPECT_EQ(r.f0, f0_before);
      }
    }
    EXPECT_EQ(heads.Count(0x123840), k.objects.size());
    EXPECT_EQ(heads.Count(0x1238D8), k.units.size());
    const auto& calls = stand_ins.Calls(game::kVectorSub);
    for (size_t c = before; c < calls.size(); ++c) {
      EXPECT_EQ(calls[c].Arg(0), Arg32(kTestSp - 176));
      EXPECT_EQ(calls[c].Arg(1), Arg32(kPoint));
      const bool unit = calls[c].Arg(2) >= kBodies;
      EXPECT_EQ(calls[c].Ra(), unit ? 0x123904u : 0x123858u);
    }
  }
  // The object count is read on every turn: a count that grows during the walk takes it on.
  LaySearch({{9, 0, 0}, {1, 0, 0}}, {});
  Put32(game::kMachineCount, 1);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.At(1, [](Context&) { Put32(game::kMachineCount, 2); });
  SetArgs(ctx, {kPoint, kOut, 7});
  SetFloatArg(ctx, 0, 20.0f);
  EXPECT_EQ(CallGuest(ctx, kNearestObject, Returns::kWord).v0, Arg32(0x002C2B00 + 384));
  EXPECT_EQ(GetF32(kOut), 1.0f);
}

TEST(NearestListed, DrawListRecordsByMarkKindAndOwner) {
  GuestTable table;
  AddGameRow(table, game::kNearestModel);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kVectorSub, Subtract);
  struct Listed {
    u8 flags;
    i8 kind, owner;
    float y;
  };
  const auto e = [](u32 j) { return kListed + 256 * j; };
  struct Case {
    std::string what;
    std::vector<Listed> list;
    u64 owner;
    u32 winner;
    size_t second_heads;
  } cases[] = {
      {"empty list", {}, 0, 0, 0},
      {"not findable", {{0xFE, 0, 0, 1}, {1, 0, 0, 2}}, 0, e(1), 0},
      {"other kinds whatever the owner", {{1, 3, 5, 1}}, 5, e(0), 0},
      {"kind 2 of the caller's owner left out", {{1, 2, 5, 1}, {1, 2, 6, 2}}, 5, e(1), 1},
      {"owner byte sign-extended", {{1, 2, -1, 1}, {1, 2, 1, 2}}, Arg32(0xFFFFFFFF), e(1), 1},
      {"owner 255 is not the byte -1", {{1, 2, -1, 1}}, 255, e(0), 1},
      {"equal distances: the first", {{1, 0, 0, 3}, {1, 0, 0, -3}}, 0, e(0), 0},
      {"beyond the radius", {{1, 0, 0, 10}}, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutRecord(kPoint, {F32(0, 0), F32(4, 0), F32(8, 0), F32(12, 1.0f)});
    PutF32(kOut, -7.0f);
    Put32(game::kDrawCount, static_cast<u32>(k.list.size()));
    for (u32 j = 0; j < k.list.size(); ++j) {
      Poison(e(j), 256, 0);
      Put32(game::kDrawList + 4 * j, e(j));
      PutRecord(e(j), {U8(40, k.list[j].flags), U8(44, static_cast<u8>(k.list[j].kind)),
                       U8(45, static_cast<u8>(k.list[j].owner)), F32(132, k.list[j].y)});
    }
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kPoint, kOut, k.owner});
    SetFloatArg(ctx, 0, 5.0f);
    const GuestResult r = CallGuest(ctx, game::kNearestModel, Returns::kWord);
    EXPECT_EQ(r.v0, Arg32(k.winner));
    if (k.winner != 0) {
      const float y = GetF32(k.winner + 132);
      EXPECT_EQ(GetF32(kOut), y < 0 ? -y : y);
      EXPECT_EQ(r.f0, Get32(kOut));
    } else {
      EXPECT_EQ(GetF32(kOut), -7.0f);
    }
    EXPECT_EQ(heads.Count(0x123A28), k.list.size());
    EXPECT_EQ(heads.Count(0x123A54), k.second_heads);
    for (const RecordedCall& c : stand_ins.Calls(game::kVectorSub)) {
      EXPECT_EQ(c.Ra(), 0x123A60u);
      EXPECT_EQ(c.Arg(0), Arg32(kTestSp - 176));
      EXPECT_EQ(c.Arg(2) & 0xFF, 128u);
    }
  }
}

// The field value at an object: the base value through its stage record, the spheres 1..63 in
// use, the blend into the stored value. The vector copy and subtraction are stand-ins that copy
// and subtract (all coordinates are small integers, so the differences are exact).
TEST(FieldValue, BaseValueSpheresAndBlendAgreeWithTheModel) {
  GuestTable table;
  AddGameRow(table, game::kAmbientHeat);
  table.Register();
  constexpr u32 kObject = 0x00500200, kStages = 0x00510000, kBounds = 0x00518000, kBlock = 0x00600000;
  struct Sphere {
    u32 k;
    float x, y, z, r, w;
  };
  struct Case {
    std::string what;
    std::vector<Sphere> spheres;
  } cases[] = {
      {"no sphere in use", {}},
      {"at the centre: the full weight", {{1, 4, 5, 6, 3, 2.5f}}},
      {"on the surface: nothing", {{2, 7, 5, 6, 3, 2.5f}}},
      {"beyond the surface: nothing", {{63, 4, 5, 12, 3, 2.5f}}},
      {"between: 1 - D/R^2", {{5, 5, 6, 7, 7, 0.3f}}},
      {"radius 0 at the centre: 0/0 clamped to 1", {{6, 4, 5, 6, 0, 1.75f}}},
      {"radius 0 away from it: nothing", {{6, 4, 5, 7, 0, 1.75f}}},
      {"negative weight and two spheres", {{3, 4, 6, 6, 5, -0.7f}, {40, 3, 5, 6, 9, 0.1f}}},
      {"record 0 is never read", {{0, 4, 5, 6, 3, 100.0f}}},
  };
  const u32 base = Bits(0.6f), stored = Bits(1.3f), c1 = Bits(0.8f), c2 = Bits(0.2f);
  std::string input;
  for (const Case& k : cases) {
    input += "field " + Hex(base) + " " + Hex(stored) + " " + Hex(c1) + " " + Hex(c2);
    for (const Sphere& s : k.spheres) {
      if (s.k == 0) continue;
      for (const float v : {4 - s.x, 5 - s.y, 6 - s.z, s.r, s.w}) input += " " + Hex(Bits(v));
    }
    input += "\\n";
  }
  const auto expected = Model(input);
  ASSERT_EQ(expected.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.what);
    Poison(game::kZones, 64 * 64, 0);
    for (const Sphere& s : k.spheres) {
      PutRecord(game::kZones + 64 * s.k, {F32(0, s.x), F32(4, s.y), F32(8, s.z), F32(12, 1.0f), U8(16, 1),
                                      F32(20, s.r), F32(24, s.w)});
    }
    Put8(game::kZones + 64 * 9 + 16, 0);
    PutF32(game::kZones + 64 * 9 + 24, 50.0f);  // not in use: its weight is never added
    Poison(kObject, 384, 0xEE);
    PutRecord(kObject, {F32(16, 4.0f), F32(20, 5.0f), F32(24, 6.0f), F32(28, 1.0f), U32(156, stored), U16(280, 2)});
    Put32(game::kObjectTableWord, kStages);
    Put32(kStages + 384 * 2 + 192, kBounds);
    Put32(kBounds + 36, 7);
    Put32(game::kStageData, kBlock);
    Put32(kBlock + 0x79580 + 4 * 7, base);
    Put32(kBlock + 0x79580 + 4 * 6, Bits(99.0f));
    Put32(0x0043D730, c1);
    Put32(0x0043D734, c2);
    StandIns stand_ins;
    stand_ins.Add(game::kCopyQuadword, [](Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), 16));
    });
    stand_ins.Add(game::kVectorSub, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), p = static_cast<u32>(c.gpr[lifted::kA1]),
                q = static_cast<u32>(c.gpr[lifted::kA2]);
      for (u32 j = 0; j < 3; ++j) PutF32(d + 4 * j, GetF32(p + 4 * j) - GetF32(q + 4 * j));
      Put32(d + 12, Get32(p + 12));
    });
    MemorySnapshot snapshot({{kObject, 384}, {game::kZones, 64 * 64}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject});
    const GuestResult r = CallGuest(ctx, game::kAmbientHeat, Returns::kFloat);
    EXPECT_EQ(Hex(r.f0), Hex(expected[i][0]));
    EXPECT_EQ(Hex(Get32(kObject + 156)), Hex(expected[i][0]));
    EXPECT_EQ(Hex(Get32(kObject + 152)), Hex(expected[i][0]));
    EXPECT_EQ(snapshot.ChangesOutside({{kObject + 152, 8}}), "");
    EXPECT_EQ(heads.Count(0x124320), 63u);
    EXPECT_EQ(heads.Heads().size(), 63u);
    const u32 frame = kTestSp - 144;
    ASSERT_EQ(stand_ins.Calls(game::kCopyQuadword).size(), 1u);
    const RecordedCall& copy = stand_ins.Calls(game::kCopyQuadword)[0];
    EXPECT_EQ(copy.Arg(0), Arg32(frame + 16));
    EXPECT_EQ(copy.Arg(1), Arg32(kObject + 16));
    EXPECT_EQ(copy.Ra(), 0x124310u);
    std::vector<u64> spheres_asked;
    for (const RecordedCall& sub : stand_ins.Calls(game::kVectorSub)) {
      EXPECT_EQ(sub.Arg(0), Arg32(frame));
      EXPECT_EQ(sub.Arg(1), Arg32(frame + 16));
      EXPECT_EQ(sub.Ra(), 0x124338u);
      spheres_asked.push_back(sub.Arg(2));
    }
    std::vector<u64> in_use;
    for (const Sphere& s : k.spheres) {
      if (s.k != 0) in_use.push_back(Arg32(game::kZones + 64 * s.k));
    }
    std::sort(in_use.begin(), in_use.end());
    EXPECT_EQ(spheres_asked, in_use);
  }
  // On the surface and beyond it the sum is the base value alone, as with no sphere.
  EXPECT_EQ(expected[2][0], expected[0][0]);
  EXPECT_EQ(expected[3][0], expected[0][0]);
  EXPECT_EQ(expected[6][0], expected[0][0]);
  EXPECT_EQ(expected[8][0], expected[0][0]);
}

}  // namespace
