// Tests of the body mover (generated/guest/lifted_004/0015d088.cpp): the body and stage tests
// are stand-ins scripted per case (each writes the end point it is given and reports contact),
// the vector copy and sum are the real ones; the outcome table of contact codes and end points,
// the steps handed to each test, and the gate that skips every test.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kOwner = 0x00610000, kBody = 0x00611000, kVelocity = 0x00612000;

using Vec = std::array<float, 4>;

// Gives the 16 bytes as they lie in guest memory, so that captured windows compare bit for bit;
// unlike a float comparison this tells -0.0 from 0.0.
std::vector<u8> VecBytes(const Vec& v) {
  std::vector<u8> out(16);
  for (int i = 0; i < 4; ++i) {
    const u32 b = Bits(v[i]);
    std::memcpy(&out[4 * i], &b, 4);
  }
  return out;
}

// A test stand-in that writes `end` through the output register, returns `hit` and leaves a3
// changed.
StandIns::Behaviour Writes(unsigned out, Vec end, bool hit) {
  return [out, end, hit](Context& c) {
    const u32 at = static_cast<u32>(c.gpr[out]);
    for (int i = 0; i < 4; ++i) PutF32(at + 4 * i, end[i]);
    // Contact is reported as an address-like value, not as 1. The mover therefore has to test it
    // for nonzero and must not pass it on as its result code.
    c.gpr[lifted::kV0] = hit ? 0x00611400 : 0;
    c.gpr[lifted::kA3] = 0x0BAD0000;  // argument registers are the callee's scratch
  };
}

// With K = 1 at 0x0043dfd0 the tests start at y = 50 - 1 = 49 and get the height 8 - 1 = 7.
void PutBody(u16 flags, bool owner_without_tests) {
  Poison(kBody, 384);
  Poison(kOwner, 384);
  Put16(kBody + 2, flags);
  Put32(kBody + 12, kOwner);
  PutF32(kBody + 16, 10.0f);
  PutF32(kBody + 20, 50.0f);
  PutF32(kBody + 24, 20.0f);
  PutF32(kBody + 28, 0.5f);
  PutF32(kBody + 212, 2.0f);
  PutF32(kBody + 216, 8.0f);
  // Bits 52 and 53 are set in both variants, so bit 59 alone makes the difference at the gate.
  Put64(kOwner + 112, owner_without_tests ? (1ull << 59) | 0x00300000'00000000ull : 0x00300000'00000000ull);
  PutF32(0x0043dfd0, 1.0f);
  for (int i = 0; i < 4; ++i) PutF32(kVelocity + 4 * i, Vec{2.5f, 5.0f, -1.5f, 0.0f}[i]);
}

// The three end points differ in x and z, so the body's final place shows which test's result was
// used.
const Vec kFirst = {12.0f, 49.0f, 19.0f, 1.0f};   // the first body test's end point
const Vec kSwept = {11.5f, 49.0f, 18.5f, 1.0f};   // the sweep's
const Vec kSlid = {11.0f, 49.0f, 18.0f, 1.0f};    // the second body test's

// A body contact counts 2 and a stage contact 1, and the sum 3 leaves the body where it was. The
// second body test runs only after a stage contact without an earlier body contact: the sweep's
// slide may have pushed the step into another body. If that test meets one, the code rises from 1
// to 3.
TEST(BodyMover, OutcomesOfTheThreeTests) {
  struct Case {
    const char* name;
    bool first, stage, second;
    u64 code;
    int sweeps, body_tests;
    float x, z;  // where the body ends; for code 3 where it was
  } cases[] = {
      {"free step", false, false, false, 0, 1, 1, 11.5f, 18.5f},
      {"body met", true, false, false, 2, 1, 1, 11.5f, 18.5f},
      {"body and stage", true, true, false, 3, 1, 1, 10.0f, 20.0f},
      {"stage met, slide free", false, true, false, 1, 1, 2, 11.0f, 18.0f},
      {"stage met, body after the slide", false, true, true, 3, 1, 2, 10.0f, 20.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kStageMove);
    AddGameRow(table, game::kCopyQuadword);
    AddGameRow(table, game::kAdd);
    table.Register();
    StandIns s;
    // The script answers by call order: the first body test ends at kFirst, the one after the
    // slide at kSlid.
    s.Add(game::kBodyTest,
          StandIns::Script({Writes(lifted::kA3, kFirst, k.first), Writes(lifted::kA3, kSlid, k.second)}));
    s.Add(game::kStageSweep, Writes(lifted::kA2, kSwept, k.stage));
    s.Capture(game::kBodyTest, {StandIns::AtRegister(lifted::kA1, 16), StandIns::AtRegister(lifted::kA2, 16)});
    s.Capture(game::kStageSweep, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 16)});
    PutBody(0, false);
    MemorySnapshot snapshot({{kBody, 384}, {kOwner, 384}, {kVelocity, 16}});
    Context ctx = NewGuestContext();
    // The first argument is garbage that must not affect the outcome; the body is the second
    // argument.
    SetArgs(ctx, {0xABCD0000, kBody, kVelocity});
    ctx.fpr[12] = Bits(10.0f);
    const GuestResult r = CallGuest(ctx, game::kStageMove, Returns::kWord);
    EXPECT_EQ(r.v0, k.code);
    ASSERT_EQ(s.Calls(game::kBodyTest).size(), static_cast<size_t>(k.body_tests));
    ASSERT_EQ(s.Calls(game::kStageSweep).size(), static_cast<size_t>(k.sweeps));
    const Vec start = {10.0f, 49.0f, 20.0f, 0.5f};
    const auto& first = s.Calls(game::kBodyTest)[0];
    EXPECT_EQ(first.Arg(0), kBody);
    EXPECT_EQ(first.fpr[0], Bits(2.0f)) << "radius";
    EXPECT_EQ(first.fpr[1], Bits(7.0f)) << "height less K";
    EXPECT_EQ(first.windows[0], VecBytes(start));
    // The velocity's y of 5 is replaced by 0 and w by 1, so the tests see a purely horizontal
    // step.
    EXPECT_EQ(first.windows[1], VecBytes({2.5f, 0.0f, -1.5f, 1.0f}));
    const auto& sweep = s.Calls(game::kStageSweep)[0];
    EXPECT_EQ(sweep.Arg(0), first.Arg(1)) << "the same start point";
    EXPECT_EQ(sweep.Arg(2), first.Arg(3)) << "the same end point";
    EXPECT_EQ(sweep.Arg(3), sweep.Arg(2)) << "the further output is the end point";
    EXPECT_EQ(sweep.fpr[0], Bits(2.0f));
    EXPECT_EQ(sweep.fpr[1], Bits(7.0f));
    EXPECT_EQ(sweep.windows[0], VecBytes(start));
    // The step is rebuilt from the first test's end point: (12, 49, 19) - (10, 49, 20) = (2, 0,
    // -1). The sweep thus continues from the corrected movement and not from the velocity.
    EXPECT_EQ(sweep.windows[1], VecBytes({2.0f, 0.0f, -1.0f, 1.0f})) << "the step the body test left";
    if (k.body_tests == 2) {
      // Likewise from the sweep's end point: 11.5 - 10 = 1.5 and 18.5 - 20 = -1.5.
      EXPECT_EQ(s.Calls(game::kBodyTest)[1].windows[1], VecBytes({1.5f, 0.0f, -1.5f, 1.0f})) << "the slid step";
    }
    EXPECT_EQ(GetF32(kBody + 16), k.x);
    // The y lowered by K is used for the tests alone and must not be written back to the body.
    EXPECT_EQ(GetF32(kBody + 20), 50.0f);
    EXPECT_EQ(GetF32(kBody + 24), k.z);
    // A move stores the end point's w of 1, while a blocked step leaves the old 0.5 in place.
    EXPECT_EQ(GetF32(kBody + 28), k.code == 3 ? 0.5f : 1.0f);
    EXPECT_EQ(snapshot.ChangesOutside({{kBody + 16, 4}, {kBody + 24, 8}}), "");
    const u32 frame = static_cast<u32>(first.Arg(1));
    EXPECT_TRUE(frame < kTestSp && frame >= kTestSp - 64) << "the points live in the mover's frame";
  }
}

// Either the body's flag 0x2 or bit 59 of the owner's flags is enough to skip every test. The code
// is then 0, the same as for a free step.
TEST(BodyMover, ClosedGateMovesByTheVelocityWithoutTests) {
  struct Case {
    const char* name;
    u16 flags;
    bool owner_bit;
  } cases[] = {{"body flag 0x2", 0x0002, false}, {"owner bit 59", 0x0005, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kStageMove);
    AddGameRow(table, game::kCopyQuadword);
    AddGameRow(table, game::kAdd);
    table.Register();
    StandIns s;
    s.Add(game::kBodyTest);
    s.Add(game::kStageSweep);
    PutBody(k.flags, k.owner_bit);
    // The body flag has to be checked before the owner's flags are loaded, because this pointer
    // leads to no record set up here.
    if (k.flags & 0x2) Put32(kBody + 12, 0x1f000000);  // never read
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, kBody, kVelocity});
    const GuestResult r = CallGuest(ctx, game::kStageMove, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_TRUE(s.Order().empty());
    // The velocity is added as it stands: 10 + 2.5 = 12.5, and for z 20 - 1.5 = 18.5.
    EXPECT_EQ(GetF32(kBody + 16), 12.5f);
    EXPECT_EQ(GetF32(kBody + 20), 50.0f);
    EXPECT_EQ(GetF32(kBody + 24), 18.5f);
    EXPECT_EQ(GetF32(kBody + 28), 1.0f);
  }
}

}  // namespace
