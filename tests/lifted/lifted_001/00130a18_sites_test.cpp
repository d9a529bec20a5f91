// Tests of the call sites of the computer pilot's double-precision tests (generated/guest/
// lifted_001/00130a18.cpp): with every callee a stand-in and the comparisons scripted, each call
// returns to the site of its own call instruction, entry + 8 + 8n for the routine's n-th written
// call, on each path; an absolute value or a facing test is three or four written calls of the
// routine that uses it, in the order it stands there.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The comparison's replies, one a call: below (-1) or not (1).
StandIns::Behaviour Comparisons(std::vector<i32> signs) {
  std::vector<StandIns::Behaviour> replies;
  for (i32 v : signs) replies.push_back(StandIns::Returns(static_cast<u64>(static_cast<i64>(v))));
  return StandIns::Script(replies);
}

void Pilot() {
  Poison(game::kCpuPilotRecords, 12368, 0);
  Put32(game::kCurrentRecord, game::kCpuPilotRecords);
  Put32(game::kDriven, game::kOwn);
  Put32(game::kCurrentMachine, game::kMachine0);
  Put32(game::kOpponent, game::kMachine0);
}

std::vector<u32> Returns(u32 entry, const std::vector<u32>& calls) {
  std::vector<u32> out;
  for (u32 n : calls) out.push_back(entry + 16 + 8 * n);
  return out;
}

TEST(PilotSites, TheTurnTowardsAHeadingCallsFromItsOwnSites) {
  struct Case {
    const char* name;
    std::vector<i32> comparisons;
    std::vector<u32> calls;  // the written calls made, by their place n
  } cases[] = {
      // The wrap, prediction and difference; |e1| (conversion, comparison, its negation), |e0|;
      // their comparison; then the long reach's |e0|, conversion and comparison.
      {"not closer", {1, 1, 1}, {0, 1, 2, 3, 4, 6, 7, 15}},
      {"closer, negated, the long reach presses", {-1, 1, -1, 1, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 15, 9, 10, 16, 17}},
      // The long reach falls short: the pending test, then the short reach's three calls.
      {"closer, the short reach",
       {1, 1, -1, 1, -1, 1, 1},
       {0, 1, 2, 3, 4, 6, 7, 15, 9, 10, 16, 17, 18, 12, 13, 19, 20}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    Rows rows({game::kTurnTowards});
    Pilot();
    StandIns s;
    s.Add(game::kWrappedSum, StandIns::ReturnsFloat(1));
    s.Add(game::kDiff, StandIns::ReturnsFloat(1));
    for (u32 a : {game::kPredictYaw, game::kToDouble, game::kDoubleSub}) s.Add(a);
    s.Add(game::kPendingTest, StandIns::Returns(0));
    s.Add(game::kCompare, Comparisons(k.comparisons));
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kTurnTowards);
    EXPECT_EQ(ReturnAddresses(s), Returns(game::kTurnTowards, k.calls));
  }
}

TEST(PilotSites, TheTestsOfTheTacticsCallFromTheirOwnSites) {
  struct Case {
    const char* name;
    u32 entry;
    std::vector<i32> comparisons;
    std::vector<u32> calls;
  } cases[] = {
      // Each facing test: conversion, sign, negation, comparison with the tolerance; then the
      // probe, the sine, the cosine and the side test.
      {"head-on", game::kHeadOn, {-1, -1, 1, -1}, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
      // |dy| (three calls), the widening, the comparison; |bearing|, its widening, the comparison.
      {"window test", game::kWindowTest, {-1, -1, 1, -1}, {0, 1, 2, 3, 4, 5, 6, 8, 9}},
      // The difference, the angles, the wrap; |elevation|, widening, comparison; |heading|, ...
      {"cone test", game::kConeTest, {1, -1, -1, -1}, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}},
      // The cone, the ramp, its conversion, |yaw offset|, the division, difference, product and
      // the conversion back.
      {"opponent threat", game::kOpponentThreat, {1}, {0, 1, 2, 3, 4, 6, 7, 8, 9}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    Rows rows({k.entry});
    Pilot();
    Put16(game::kMachine0 + 0x0c, 13);          // the opponent's state, for the head-on test
    Put32(game::kCpuPilotRecords + 0x280c, 1);  // in sight, for the window test
    Put32(game::kStageData, 0x01000000);
    StandIns s;
    s.Add(game::kRelativeProbe, StandIns::ReturnsFloat(100));
    if (k.entry != game::kConeTest) s.Add(game::kConeTest, StandIns::Returns(1));
    s.Add(game::kSides, StandIns::Returns(0));
    for (u32 a : {game::kToDouble, game::kDoubleSub, game::kSine, game::kCos, game::kVectorSub, game::kAngles,
                  game::kWrappedSum, game::kFalling, game::kDiv, game::kDoubleMul, game::kToFloat}) {
      s.Add(a);
    }
    s.Add(game::kCompare, Comparisons(k.comparisons));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01000000});
    SetFloatArg(ctx, 2, 100);  // the window test's greatest distance
    CallGuest(ctx, k.entry);
    EXPECT_EQ(ReturnAddresses(s), Returns(k.entry, k.calls));
  }
}

}  // namespace
}  // namespace zo2zori::testing
