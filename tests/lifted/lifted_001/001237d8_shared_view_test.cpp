// Tests of the shared view of both players in the geometry slice
// (generated/guest/lifted_001/001237d8.cpp): the set-up on the players' midpoint and the
// per-frame update (its calls in order with their return addresses and arguments, the swap of
// the line vector into the offset, the clamped camera distance, the offset forced downward, the
// lowered look-at point, the length of the stage test and the use of its stop point, the
// smoothing weights). The vector routines are stand-ins that do their arithmetic on the host
// (their results only flow on into other stand-ins); the values the routine computes itself are
// worked out by hand or by exact rational division rounded toward zero.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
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

// Entry addresses of the two routines under test. kPrepare sets the shared view up on the players'
// midpoint, and kUpdate moves it once per frame.
constexpr u32 kPrepare = 0x001243F8, kUpdate = 0x00124498;

// The low four address bits are dropped, as a quadword load or store does, so an argument of
// 0x00500048 reaches the quadword at 0x00500040.
u32 A0(const Context& c) { return static_cast<u32>(c.gpr[lifted::kA0]) & ~15u; }
u32 A1(const Context& c) { return static_cast<u32>(c.gpr[lifted::kA1]) & ~15u; }
u32 A2(const Context& c) { return static_cast<u32>(c.gpr[lifted::kA2]) & ~15u; }

void AddVectorStandIns(StandIns& s) {
  s.Add(game::kCopyQuadword, [](Context& c) { PutBytes(A0(c), GetBytes(A1(c), 16)); });
  s.Add(game::kAdd, [](Context& c) {
    const auto p = GetVec(A1(c)), q = GetVec(A2(c));
    PutVec(A0(c), {p[0] + q[0], p[1] + q[1], p[2] + q[2], p[3]});
  });
  s.Add(game::kVectorSub, [](Context& c) {
    const auto p = GetVec(A1(c)), q = GetVec(A2(c));
    PutVec(A0(c), {p[0] - q[0], p[1] - q[1], p[2] - q[2], p[3]});
  });
  s.Add(game::kScale, [](Context& c) {
    const auto p = GetVec(A1(c));
    // The factor arrives as a bit pattern in f12, the first float argument register, so it is
    // reinterpreted and not converted.
    const float f = std::bit_cast<float>(c.fpr[12]);
    PutVec(A0(c), {p[0] * f, p[1] * f, p[2] * f, p[3]});
  });
  s.Add(game::kCrossProduct, [](Context& c) {
    const auto u = GetVec(A1(c)), v = GetVec(A2(c));
    PutVec(A0(c), {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0], 0});
  });
  s.Add(game::kNorm, [](Context& c) {
    const auto p = GetVec(A1(c));
    const float l = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    PutVec(A0(c), {p[0] / l, p[1] / l, p[2] / l, 0});
  });
}

// The stand-in calls in order with the return addresses they were given.
std::vector<std::pair<u32, u32>> CallsWithRa(const StandIns& s) {
  // A missing key starts at 0, so next[a] counts the calls of a met so far. The second
  // kCopyQuadword in the order is thus paired with the second record kept for that address.
  std::map<u32, size_t> next;
  std::vector<std::pair<u32, u32>> out;
  for (const u32 a : s.Order()) out.emplace_back(a, s.Calls(a)[next[a]++].Ra());
  return out;
}

void LayPlayers() {
  PutVec(game::kFirstPlayer, {3, 1, 4, 1});
  PutVec(game::kSecondPlayer, {0, 1, 0, 1});
}

TEST(SharedView, SetUpPutsEveryPointOnTheMidpoint) {
  GuestTable table;
  AddGameRow(table, kPrepare);
  table.Register();
  StandIns stand_ins;
  AddVectorStandIns(stand_ins);
  LayPlayers();
  // All four points start with junk bytes, so a component the routine fails to write shows up in
  // the comparison below.
  for (const u32 p : {game::kSharedCamera, game::kSharedSmoothed, game::kSharedLookAt, game::kSharedLastLookAt})
    Poison(p, 16, 0x5A);
  Put32(game::kSharedFirstFrame, 0);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kPrepare, Returns::kWord).v0, 1u);
  for (const u32 p : {game::kSharedCamera, game::kSharedSmoothed, game::kSharedLookAt, game::kSharedLastLookAt}) {
    EXPECT_EQ(GetVec(p), (std::vector<float>{1.5f, 1, 2, 1})) << std::hex << p;
  }
  EXPECT_EQ(Get32(game::kSharedFirstFrame), 1u);
  // A return address lies 8 bytes past its call, after the delay slot, so each pair pins one call
  // site as well as the order. The first three calls form the midpoint, (3 + 0) × 0.5 = 1.5 in x,
  // and the three copies spread it to the other points.
  EXPECT_EQ(CallsWithRa(stand_ins), (std::vector<std::pair<u32, u32>>{{game::kCopyQuadword, 0x124424},
                                                                      {game::kAdd, 0x124434},
                                                                      {game::kScale, 0x124448},
                                                                      {game::kCopyQuadword, 0x124458},
                                                                      {game::kCopyQuadword, 0x124468},
                                                                      {game::kCopyQuadword, 0x124478}}));
  EXPECT_EQ(stand_ins.Calls(game::kScale)[0].fpr[0], Bits(0.5f));
}

// Each case runs the first-frame path, with the flag at 1. Distance × factor gives the camera
// distance, held to 15..250: 100 × 0.5 = 50 stays, 10 × 0.5 = 5 becomes 15, and 1000 × 0.5 = 500
// becomes 250. The stage length is X × ((X − 15) ÷ X), rounded toward zero at each step. For 50,
// 35 ÷ 50 is cut just below 0.7, so the product is 0x420BFFFF, one step under 35.0. For 20, 5 ÷ 20
// is exact and gives 5.0.
TEST(SharedView, PerFrameUpdate) {
  GuestTable table;
  AddGameRow(table, kUpdate);
  table.Register();
  struct Case {
    std::string what;
    // The height takes both signs, so the offset is seen to end at or below 0 from a positive
    // start as well as from a negative one.
    float distance, factor, height;
    u64 stopped;
    u32 x, length;  // camera distance and the stage test's length, bit patterns
  } cases[] = {
      {"between the bounds", 100, 0.5f, 0.3f, 0, Bits(50), 0x420BFFFF},
      {"close together: 15.0 and a line of 0", 10, 0.5f, 0.3f, 1, Bits(15), 0},
      {"exactly 15.0 passes", 30, 0.5f, -0.3f, 0, Bits(15), 0},
      {"far apart: 250.0", 1000, 0.5f, -0.3f, 1, Bits(250), 0x436AFFFF},
      {"exactly 250.0 passes", 500, 0.5f, 0.3f, 0, Bits(250), 0x436AFFFF},
      {"20: the line 5", 40, 0.5f, 0.3f, 1, Bits(20), Bits(5)},
  };
  // The stop point's place in the routine's 304-byte stack frame, 128 bytes above its lowered
  // stack pointer.
  const u32 h_point = kTestSp - 304 + 128;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    AddVectorStandIns(stand_ins);
    stand_ins.Add(game::kDistance, StandIns::ReturnsFloat(k.distance));
    // The stop point is written only when the line is reported as cut, and v0 carries that report.
    // The checks on the camera below tell the two outcomes apart by the values 7, 8, 9.
    stand_ins.Add(game::kStageLine, [&k](Context& c) {
      if (k.stopped != 0) PutVec(A2(c), {7, 8, 9, 1});
      c.gpr[lifted::kV0] = k.stopped;
    });
    stand_ins.Add(game::kLookFrom);
    // The operands are copied at the moment of the call, since the routine goes on working in the
    // same stack slots and memory read after it returns could differ. The windows are numbered in
    // the order listed, so windows[0] is a1 and windows[1] is a2.
    stand_ins.Capture(game::kCrossProduct,
                      {StandIns::AtRegister(lifted::kA1, 16), StandIns::AtRegister(lifted::kA2, 16)});
    stand_ins.Capture(game::kNorm, {StandIns::AtRegister(lifted::kA1, 16)});
    stand_ins.Capture(game::kAdd, {StandIns::AtRegister(lifted::kA1, 16), StandIns::AtRegister(lifted::kA2, 16)});
    stand_ins.Capture(game::kStageLine, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 16)});
    LayPlayers();
    // Only the y of -4 may survive in the offset: both 9s must be replaced by the line vector's z
    // and x.
    PutVec(0x00433910, {9, -4, 9, 0.5f});
    PutF32(0x0043D738, k.height);
    PutF32(0x0043D73C, k.factor);
    PutF32(0x0043D740, 0.75f);
    PutF32(0x0043D744, 0.25f);
    // These values differ from the midpoint, so the check at the end can tell the saved old
    // look-at point from the new one.
    PutVec(game::kSharedLookAt, {-1, -2, -3, 1});
    PutVec(game::kSharedSmoothed, {20, 20, 20, 1});
    Poison(game::kSharedLastLookAt, 16, 0);
    Put32(game::kSharedFirstFrame, 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kViewProjectionMatrix});
    CallGuest(ctx, kUpdate);
    const u32 sp = kTestSp - 304;
    std::vector<std::pair<u32, u32>> expected = {
        // clang-format off
        {game::kCopyQuadword, 0x12450C}, {game::kAdd, 0x12451C},   {game::kScale, 0x124530},
        {game::kCopyQuadword, 0x12453C},    {game::kCopyQuadword, 0x124564},
        {game::kAdd, 0x12457C},  {game::kScale, 0x124590}, {game::kDistance, 0x12459C}, {game::kCopyQuadword, 0x1245AC},
        {game::kVectorSub, 0x1245BC},
        {game::kNorm, 0x1245C8}, {game::kCrossProduct, 0x1245F0}, {game::kNorm, 0x1245FC},
        {game::kCopyQuadword, 0x12461C},    {game::kCopyQuadword, 0x124628},
        {game::kNorm, 0x124634}, {game::kScale, 0x124674}, {game::kAdd, 0x1246B4},  {game::kNorm, 0x1246C4},
        {game::kScale, 0x1246D8},
        {game::kAdd, 0x1246E8},  {game::kStageLine, 0x124710}};
        // clang-format on
    if (k.stopped != 0) expected.push_back({game::kCopyQuadword, 0x124724});
    // These calls follow in both outcomes. They are appended last because the copy of the stop
    // point, when there is one, falls between the stage test and the smoothing.
    for (const auto& e : std::vector<std::pair<u32, u32>>{{game::kCopyQuadword, 0x124738},
                                                          {game::kScale, 0x12474C},
                                                          {game::kScale, 0x12475C},
                                                          {game::kAdd, 0x12476C},
                                                          {game::kCopyQuadword, 0x124778},
                                                          {game::kLookFrom, 0x124790}}) {
      expected.push_back(e);
    }
    EXPECT_EQ(CallsWithRa(stand_ins), expected);
    EXPECT_EQ(Get32(game::kSharedFirstFrame), 0u);
    // The line vector's z and x go into the offset's x and z; its y is then 0.0.
    const RecordedCall& cross = stand_ins.Calls(game::kCrossProduct)[0];
    const auto& line = cross.windows[0];
    const auto& offset = cross.windows[1];
    // Compared as bytes, because the swap moves words without arithmetic and so must keep each
    // bit.
    EXPECT_EQ(std::vector<u8>(offset.begin(), offset.begin() + 4),
              std::vector<u8>(line.begin() + 8, line.begin() + 12));
    EXPECT_EQ(std::vector<u8>(offset.begin() + 8, offset.begin() + 12),
              std::vector<u8>(line.begin(), line.begin() + 4));
    EXPECT_EQ(std::vector<u8>(offset.begin() + 4, offset.begin() + 8), GetBytes(0x00433914, 4));
    EXPECT_EQ(std::vector<u8>(line.begin() + 4, line.begin() + 8), (std::vector<u8>{0, 0, 0, 0}));
    EXPECT_EQ(cross.Arg(0), Arg32(sp + 80));
    // The cross product's y replaced by the height before the third normalisation.
    const auto& third = stand_ins.Calls(game::kNorm)[2].windows[0];
    EXPECT_EQ(std::vector<u8>(third.begin() + 4, third.begin() + 8), GetBytes(0x0043D738, 4));
    // The camera distance, and the offset's y never above 0.
    EXPECT_EQ(stand_ins.Calls(game::kScale)[2].fpr[0], k.x);
    // Indices count the first-frame calls too. kAdd 0 and 1 build the midpoint twice, once in the
    // first-frame set-up and once in the ordinary path, so 2 places the camera, 3 gives S and 4 is
    // the smoothing sum. The kScale indices shift in the same way.
    const RecordedCall& place = stand_ins.Calls(game::kAdd)[2];
    EXPECT_EQ(place.Arg(0), Arg32(sp));
    EXPECT_EQ(place.Arg(1), Arg32(game::kSharedLookAt));
    EXPECT_EQ(place.Arg(2), Arg32(sp + 80));
    float offset_y;
    std::memcpy(&offset_y, place.windows[1].data() + 4, 4);
    EXPECT_LE(offset_y, 0.0f);
    float look_y;
    std::memcpy(&look_y, place.windows[0].data() + 4, 4);
    EXPECT_EQ(look_y, -6.0f) << "the midpoint's y 1.0 less 7.0";
    // U = unit of N; S = M + 15 U; the stage test from S along U over X × ((X − 15) ÷ X).
    EXPECT_EQ(stand_ins.Calls(game::kNorm)[3].Arg(0), Arg32(sp + 96));
    EXPECT_EQ(stand_ins.Calls(game::kScale)[3].fpr[0], Bits(15.0f));
    const RecordedCall& s_sum = stand_ins.Calls(game::kAdd)[3];
    EXPECT_EQ(s_sum.Arg(1), Arg32(sp + 32)) << "from the unlowered midpoint";
    // S already lies 15 out from the midpoint, so the test covers only what remains of the camera
    // distance: 35 of 50, or nothing at 15.
    const RecordedCall& stage = stand_ins.Calls(game::kStageLine)[0];
    EXPECT_EQ(stage.Arg(0), Arg32(sp + 112));
    EXPECT_EQ(stage.Arg(1), Arg32(sp + 96));
    EXPECT_EQ(stage.Arg(2), Arg32(h_point));
    EXPECT_EQ(stage.fpr[0], k.length);
    // The camera of this frame: the stop point when the stage cut the line.
    if (k.stopped != 0) {
      EXPECT_EQ(GetVec(game::kSharedCamera), (std::vector<float>{7, 8, 9, 1}));
    } else {
      EXPECT_NE(GetVec(game::kSharedCamera), (std::vector<float>{7, 8, 9, 1}));
      // Without a stop the camera is the lowered look-at point plus the offset, so its y is
      // exactly the sum of the two captured values.
      EXPECT_EQ(GetF32(game::kSharedCamera + 4), -6.0f + offset_y);
    }
    // Smoothing: the previous smoothed position × 0.75 plus this frame's × 0.25.
    EXPECT_EQ(stand_ins.Calls(game::kScale)[4].fpr[0], Bits(0.75f));
    EXPECT_EQ(stand_ins.Calls(game::kScale)[4].Arg(1), Arg32(game::kSharedSmoothed));
    EXPECT_EQ(stand_ins.Calls(game::kScale)[5].fpr[0], Bits(0.25f));
    EXPECT_EQ(stand_ins.Calls(game::kScale)[5].Arg(1), Arg32(game::kSharedCamera));
    // The midpoint (1.5, 1, 2) with y lowered by 7.
    EXPECT_EQ(GetVec(game::kSharedLookAt), (std::vector<float>{1.5f, -6, 2, 1}));
    EXPECT_EQ(GetVec(game::kSharedLastLookAt), (std::vector<float>{-1, -2, -3, 1})) << "the previous look-at point";
    const RecordedCall& look = stand_ins.Calls(game::kLookFrom)[0];
    EXPECT_EQ(look.Arg(0), Arg32(0x003C3580));
    EXPECT_EQ(look.Arg(1), Arg32(sp));
    EXPECT_EQ(look.Arg(2), Arg32(game::kSharedLookAt));
    EXPECT_EQ(look.Arg(3), Arg32(game::kViewProjectionMatrix));
  }
}

// With the flag at 0, the look-at point left by an earlier frame must be saved as it stands. Its y
// is already -6, and lowering it a second time would give -13.
TEST(SharedView, LaterFramesSkipTheFirstFrameSetUpAndKeepTheLoweredLookAt) {
  GuestTable table;
  AddGameRow(table, kUpdate);
  table.Register();
  StandIns stand_ins;
  AddVectorStandIns(stand_ins);
  stand_ins.Add(game::kDistance, StandIns::ReturnsFloat(100));
  stand_ins.Add(game::kStageLine, StandIns::Returns(0));
  stand_ins.Add(game::kLookFrom);
  LayPlayers();
  PutVec(0x00433910, {0, 0, 0, 0});
  PutF32(0x0043D73C, 0.5f);
  PutVec(game::kSharedLookAt, {1.5f, -6, 2, 1});
  PutVec(game::kSharedCamera, {40, 40, 40, 1});
  Put32(game::kSharedFirstFrame, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kViewProjectionMatrix});
  CallGuest(ctx, kUpdate);
  ASSERT_FALSE(stand_ins.Order().empty());
  // This is the fifth call of the first-frame list, so the four set-up calls before it were
  // skipped.
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Ra(), 0x124564u) << "no first-frame set-up";
  EXPECT_EQ(GetVec(game::kSharedLastLookAt), (std::vector<float>{1.5f, -6, 2, 1}));
  EXPECT_EQ(Get32(game::kSharedFirstFrame), 0u);
}

}  // namespace
