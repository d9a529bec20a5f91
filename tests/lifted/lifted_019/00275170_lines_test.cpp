// Tests of the line tests against bodies (generated/guest/lifted_019/00275170.cpp): which bodies
// are tested, with what radius, height, start, unit direction and length, the hit flag cleared
// before each test, the first hit ending the walk, the walk's loop head, and the line of sight's
// null bodies, stage test and its two body points. The library's own difference routine runs;
// the segment, stage and body-point tests are stood in for.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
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

// The caller passes two bodies to leave out and the two ends of a line. It is not game::kSegment,
// which takes two points and a result address and stands in for the stage test in the second test.
constexpr u32 kSegment = 0x00275F98;
constexpr u32 kArray = 0x00650000, kHeader = 0x0064F000, kStart = 0x0064F100, kEnd = 0x0064F110;

// Bodies are 384 bytes apart, so Body(2) is 0x00650300. The tests use the halfword at +2, the
// position at +16, the radius at +212 and the height at +216.
u32 Body(u32 j) { return kArray + 384 * j; }

// Six bodies: 0 flag 4, 1 flag 2, 2 and 3 to be excluded, 4 and 5 tested.
void PutBodies(u16 count) {
  // The walk reaches its data through two pointers: one word holds the array's address, the other
  // the header's, and the header's halfword at +4 is the number of bodies.
  Put32(game::kBodyTableWord, kArray);
  Put32(game::kStageData, kHeader);
  Put16(kHeader + 4, count);
  // Bits 4 and 2 each make the walk skip a body. Bits 1 and 0x0100 must not, which is why bodies 4
  // and 5 carry them instead of zero.
  const u16 flags[] = {0x0004, 0x0002, 0, 0, 0x0001, 0x0100};
  for (u32 j = 0; j < 6; ++j) {
    Put16(Body(j) + 2, flags[j]);
    // Radius and height differ for each body, so a value read from the wrong one shows. Body 5 has
    // radius 6 and height 50.
    Put32(Body(j) + 212, Bits(1.0f + static_cast<float>(j)));
    Put32(Body(j) + 216, Bits(10.0f * static_cast<float>(j)));
  }
}

// The segment test as a stand-in: a hit (flag 1) for the body whose position is at hit.
StandIns::Behaviour HitAt(u32 hit) {
  return [hit](Context& c) {
    if (static_cast<u32>(c.gpr[lifted::kA0]) == hit) Put32(0x70000050, 1);
  };
}

// Turns the n-th captured window, in the order given to Capture, into words. The bytes are those
// present at the call, so they stay valid after the routine has reused its stack.
std::vector<u32> Window(const RecordedCall& call, size_t n) {
  std::vector<u32> out(call.windows[n].size() / 4);
  std::memcpy(out.data(), call.windows[n].data(), out.size() * 4);
  return out;
}

TEST(SegmentAgainstBodies, TestsTheRemainingBodiesUntilTheFirstHit) {
  GuestTable table;
  AddGameRow(table, kSegment);
  AddGameRow(table, game::kVectorSub);
  table.Register();
  struct Case {
    const char* name;
    u16 count;
    // Address of the position that counts as hit, that is the body plus 16, or 0 for no hit.
    u32 hit;
    std::vector<u32> tested;  // body numbers
    u64 v0;
    // The start is (1, 2, 3, 4), so an end of (4, 6, 3, 9) gives the difference (3, 4, 0) and the
    // length 5.
    std::vector<float> end;
  } cases[] = {
      {"no hit", 6, 0, {4, 5}, 0, {4, 6, 3, 9}},
      {"hit at the first tested", 6, Body(4) + 16, {4}, 1, {4, 6, 3, 9}},
      {"hit at the last", 6, Body(5) + 16, {4, 5}, 1, {4, 6, 3, 9}},
      {"empty array", 0, 0, {}, 0, {4, 6, 3, 9}},
      {"one point twice", 6, 0, {4, 5}, 0, {1, 2, 3, 9}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutBodies(k.count);
    for (u32 i = 0; i < 4; ++i) Put32(kStart + 4 * i, Bits(static_cast<float>(i + 1)));
    for (u32 i = 0; i < 4; ++i) Put32(kEnd + 4 * i, Bits(k.end[i]));
    // The flag starts raised, as if left by an earlier test. A routine that did not clear it would
    // report a hit at body 4 in the "no hit" case.
    Put32(0x70000050, 1);
    StandIns s;
    s.Add(game::kSegmentTest, HitAt(k.hit));
    s.Capture(game::kSegmentTest, {StandIns::AtRegister(lifted::kA2, 16), StandIns::At(0x70000050, 4)});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Body(2), Body(3), kStart, kEnd});
    SetFloatArg(ctx, 0, 0.5f);
    const GuestResult r = CallGuest(ctx, kSegment, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    const auto& calls = s.Calls(game::kSegmentTest);
    ASSERT_EQ(calls.size(), k.tested.size());
    // A line of no length must give a zero direction and length, not a division by zero. In both
    // forms w is the end's own 9, not the difference 9 - 4 = 5. The nearest floats to 0.6 and 0.8
    // would end in 9A and CD, so the words below also pin the rounding.
    const bool still = k.end[0] == 1;
    // (3, 4, 0) / 5 in EE arithmetic: 1.0 / 5 toward zero, then each lane times it.
    const std::vector<u32> dir = still ? std::vector<u32>{0, 0, 0, Bits(9)}
                                       : std::vector<u32>{0x3F199999, 0x3F4CCCCC, 0, Bits(9)};
    for (size_t i = 0; i < calls.size(); ++i) {
      const u32 j = k.tested[i];
      EXPECT_EQ(calls[i].Arg(0), Arg32(Body(j) + 16));
      EXPECT_EQ(calls[i].Arg(1), Arg32(kStart));
      EXPECT_EQ(calls[i].Arg(2), Arg32(kTestSp - 96));
      // The margin is the 0.5 passed in by the caller: body 4 has radius 5, so 5.5 is expected.
      EXPECT_EQ(calls[i].fpr[0], Bits(1.5f + static_cast<float>(j))) << "radius + margin";
      EXPECT_EQ(calls[i].fpr[1], Bits(10.0f * static_cast<float>(j)));
      EXPECT_EQ(calls[i].fpr[2], still ? 0u : Bits(5.0f)) << "length";
      EXPECT_EQ(calls[i].Ra(), 0x2760D0u);
      EXPECT_EQ(Window(calls[i], 0), dir);
      EXPECT_EQ(Window(calls[i], 1), std::vector<u32>{0}) << "the hit flag cleared first";
    }
    // Skipped bodies pass the loop head too. A hit at body 4 therefore means five passes, no hit
    // means all six, and an empty array never enters the loop.
    const size_t walked = k.count == 0 ? 0 : (k.v0 != 0 ? k.tested.back() + 1 : k.count);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(walked, 0x276080));
  }
}

TEST(LineOfSight, NullBodiesAndTheStageBlockTheBodiesAreWalkedOtherwise) {
  GuestTable table;
  AddGameRow(table, game::kSightLine);
  AddGameRow(table, game::kVectorSub);
  table.Register();
  struct Case {
    const char* name;
    u32 a, b;
    u64 stage;
    u32 hit;
    u64 v0;
    std::vector<u32> order;
  } cases[] = {
      // clang-format off
      {"first body missing", 0, Body(3), 0, 0, 1, {}},
      {"second body missing", Body(2), 0, 0, 0, 1, {}},
      {"the stage blocks", Body(2), Body(3), 1, 0, 1, {game::kHeightPoint, game::kHeightPoint, game::kSegment}},
      {"clear", Body(2), Body(3), 0, 0, 0,
       {game::kHeightPoint, game::kHeightPoint, game::kSegment, game::kSegmentTest, game::kSegmentTest}},
      {"a third body blocks", Body(2), Body(3), 0, Body(5) + 16, 1,
       {game::kHeightPoint, game::kHeightPoint, game::kSegment, game::kSegmentTest, game::kSegmentTest}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutBodies(6);
    StandIns s;
    // The body point: its position (j, 2j, 0) with the lowered y, as a stand-in.
    s.Add(game::kHeightPoint, [](Context& c) {
      const u32 out = static_cast<u32>(c.gpr[lifted::kA0]);
      // Body 2 gives (0, 1, 0) and the other body (6, 9, 0), so swapped ends would reverse the
      // direction.
      const bool first = static_cast<u32>(c.gpr[lifted::kA1]) == Body(2);
      Put32(out, Bits(first ? 0.0f : 6.0f));
      Put32(out + 4, Bits(first ? 1.0f : 9.0f));
      Put32(out + 8, 0);
      Put32(out + 12, Bits(1.0f));
    });
    s.Add(game::kSegment, StandIns::Returns(k.stage));
    s.Add(game::kSegmentTest, HitAt(k.hit));
    s.Capture(game::kSegmentTest, {StandIns::AtRegister(lifted::kA2, 16)});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.a, k.b});
    const GuestResult r = CallGuest(ctx, game::kSightLine, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    std::vector<u32> order;
    for (u32 a : s.Order()) order.push_back(a);
    EXPECT_EQ(order, k.order);
    // With a null body nothing was called, and indexing the recorded calls below would run past
    // their end.
    if (k.order.empty()) continue;
    // The frame is 128 bytes: the two points at +0 and +16, the stage test's result at +32 and the
    // direction at +48.
    const u32 sp = kTestSp - 128;
    const auto& p0 = s.Calls(game::kHeightPoint)[0];
    EXPECT_EQ(p0.Arg(0), Arg32(sp));
    EXPECT_EQ(p0.Arg(1), Arg32(Body(2)));
    EXPECT_EQ(p0.fpr[0], Bits(0.75f));
    EXPECT_EQ(p0.Ra(), 0x276170u);
    const auto& p1 = s.Calls(game::kHeightPoint)[1];
    EXPECT_EQ(p1.Arg(0), Arg32(sp + 16));
    EXPECT_EQ(p1.Arg(1), Arg32(Body(3)));
    EXPECT_EQ(p1.fpr[0], Bits(0.75f));
    EXPECT_EQ(p1.Ra(), 0x276184u);
    const auto& st = s.Calls(game::kSegment)[0];
    EXPECT_EQ(st.Arg(0), Arg32(sp));
    EXPECT_EQ(st.Arg(1), Arg32(sp + 16));
    EXPECT_EQ(st.Arg(2), Arg32(sp + 32));
    EXPECT_EQ(st.Ra(), 0x276194u);
    if (k.stage != 0) {
      EXPECT_TRUE(heads.Heads().empty());
      continue;
    }
    // B - A = (6, 8, 0): length 10, direction (0.6, 0.8, 0) toward zero.
    for (size_t i = 0; i < s.Calls(game::kSegmentTest).size(); ++i) {
      const auto& t = s.Calls(game::kSegmentTest)[i];
      // Bodies 0 and 1 are skipped by flag, 2 and 3 are the two ends, so the first call belongs to
      // body 4.
      const u32 j = 4 + static_cast<u32>(i);
      EXPECT_EQ(t.Arg(1), Arg32(sp));
      EXPECT_EQ(t.Arg(2), Arg32(sp + 48));
      EXPECT_EQ(t.fpr[0], Bits(2.0f + static_cast<float>(j))) << "radius + 1.0";
      EXPECT_EQ(t.fpr[2], Bits(10.0f));
      EXPECT_EQ(t.Ra(), 0x2762A8u);
      EXPECT_EQ(Window(t, 0), (std::vector<u32>{0x3F199999, 0x3F4CCCCC, 0, Bits(1.0f)}));
    }
    // Both cases that get here walk all six bodies, since the blocking body is the last one.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(6, 0x276258));
  }
}

}  // namespace
