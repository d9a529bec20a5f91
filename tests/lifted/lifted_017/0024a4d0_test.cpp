// Tests of generated/guest/lifted_017/0024a4d0.cpp at its routines' interfaces, on fresh guest
// memory with recording stand-ins for the callees of other slices:
//  - the angle wrap, difference and distance, the float approaches, the turns (with the real wrap
//    and approaches), the vector approaches (scripted trigonometry) and the three-angle turns as
//    tables of cases against the independent float32 model beside this test (0024a4d0_model.py,
//    EE rounding), with their call sites, loop heads and join points;
//  - the twelve integer approaches, the fills and copies on poisoned memory and the round-up as
//    tables of worked numbers;
//  - the element initialisers byte for byte, and the panel animator, the text box animation and
//    the sprite element step frame by frame from fixture records against the same model, with
//    worked numbers;
//  - the boxed element, framed window and framed sprite element drawers' packets through an
//    independent GIF decoder (0024a4d0_gif_decoder.py), with the sprite writer and the packet
//    sender of another slice as stand-ins doing what the routines do;
//  - the picture uploads' transfers, polls on scripted device registers and stops, and the TEX0
//    patchers word by word.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;

// The second and third angle turns; the first one, game::kTurnTo, comes from names.h. The three
// are used side by side in the arrays of the Turn tests, where index k also gives the number of
// step parameters, k + 1.
constexpr u32 kTurnProp = 0x0024B8A0, kTurnClamp = 0x0024B970;
// Held as float32 bit patterns, because they are laid into guest memory as words and results are
// compared bit for bit. A decimal literal rounded another way would shift the edge cases by one
// unit.
constexpr u32 kPi = 0x40490FDB, kTwoPi = 0x40C90FDB, kMinusPi = 0xC0490FDB;
// The float and integer tests poison 48 bytes from 16 below this address, so a store that is too
// wide or lands beside the value shows up in the snapshot.
constexpr u32 kValue = 0x00300000;  // the approached float or integer
constexpr u32 kArea = 0x00310000;   // fills and copies
constexpr u32 kRecord = 0x00320000;

// The path is built from the source directory given by the build, so the tests do not depend on
// the directory they are started from.
std::string Model() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/0024a4d0_model.py"; }

// Eight zero-padded digits, with no prefix. Floats travel to the model in this form as raw bits,
// which avoids any decimal rounding on the way, and HexBytes relies on the fixed length when it
// cuts off the first six digits.
std::string Hex(u32 v) {
  char b[12];
  std::snprintf(b, sizeof b, "%08x", v);
  return b;
}

// The wrap's bounds and periods, and each turn's thresholds and corrections: half and whole turns.
void LayAngleData() {
  // Two bound and period pairs: above pi a whole turn is taken off, below minus pi a whole turn is
  // added. The tests that run the real wrap need these words in guest memory first, since the
  // routine reads them from there.
  PutWords(0x00440184, {kPi, kTwoPi, kMinusPi, kTwoPi});
  // One block of four words for each of the three turns, 16 bytes apart: the two thresholds of
  // half a turn, then the two corrections of a whole turn, one for each direction of the seam.
  for (u32 base : {0x0044013Cu, 0x0044014Cu, 0x0044015Cu}) PutWords(base, {kPi, kPi, kTwoPi, kTwoPi});
}

// ---- angles ----

TEST(AngleWrap, MatchesTheModelAtBothEndsAndFarAway) {
  Rows rows({game::kWrap});
  LayAngleData();
  // The first four inputs are the two ends of the range and their neighbours one float32 unit
  // outside, where a wrong comparison or rounding shows first. 47.12389 is fifteen times pi, seven
  // and a half turns, so removing whole turns leaves it right at an end of the range.
  const std::vector<u32> inputs = {kPi,          kMinusPi,     0x40490FDC,   0xC0490FDC,   Bits(0.5f),
                                   Bits(-3.5f),  Bits(3.5f),   Bits(47.12389f), Bits(-47.12389f), Bits(100.0f),
                                   Bits(-1000.25f), Bits(6.2831855f), 0};
  std::vector<std::string> commands;
  for (u32 x : inputs) commands.push_back("wrap " + Hex(x));
  const auto want = ModelRows(Model(), commands);
  for (size_t i = 0; i < inputs.size(); ++i) {
    // The context is kept by hand rather than through Call, so that f12 and v0 can be compared
    // with what they held before the routine ran.
    lifted::Context ctx = NewGuestContext();
    SetFloatBits(ctx, 0, inputs[i]);
    const u64 v0 = ctx.gpr[lifted::kV0];
    const GuestResult r = CallGuest(ctx, game::kWrap, Returns::kFloat);
    EXPECT_EQ(r.f0, want[i][0]) << "wrap of " << Hex(inputs[i]);
    EXPECT_EQ(ctx.fpr[12], inputs[i]) << "f12 is left as it was";
    // In the range up to the rounding of the removed periods (seven and a half turns above ends
    // a few units beyond top, as the model finds too).
    const float f = Float(r.f0);
    EXPECT_TRUE(f > -3.1416f && f <= 3.1416f) << Hex(inputs[i]);
    // The limits lie just inside plus and minus pi, so this picks inputs that need no period
    // removed. For those the wrap has no count to produce and v0 must keep its old value;
    // otherwise v0 is the number of turns removed.
    if (Float(inputs[i]) > -3.1415f && Float(inputs[i]) <= 3.1415f) {
      EXPECT_EQ(ctx.gpr[lifted::kV0], v0);
    }
  }
}

// The range is open at the bottom and closed at the top: minus pi and pi are the same direction,
// and the wrap settles on pi for both. The angle difference depends on this to give one answer for
// exactly half a turn.
TEST(AngleWrap, TopStaysAndBottomBecomesTop) {
  Rows rows({game::kWrap});
  LayAngleData();
  EXPECT_EQ(Call(game::kWrap, {}, Returns::kFloat, {Float(kPi)}).f0, kPi);
  EXPECT_EQ(Call(game::kWrap, {}, Returns::kFloat, {Float(kMinusPi)}).f0, kPi);
  // Whole periods go in one call; v0 is the count removed: (20 + pi) / 2 pi truncates to 3.
  const CallResult r = Call(game::kWrap, {}, Returns::kFloat, {20.0f});
  EXPECT_EQ(r.ctx.gpr[lifted::kV0], 3u);
  // The wrapq command gives two words, the wrapped angle and the quotient that the routine leaves
  // in f1. For 20 that quotient is about 23.1416 / 6.2832 = 3.68, of which 3 turns are removed,
  // leaving about 1.15.
  const auto q = ModelRows(Model(), std::vector<std::string>{"wrapq " + Hex(Bits(20.0f))});
  EXPECT_EQ(r.f0, q[0][0]);
  EXPECT_EQ(r.ctx.fpr[1], q[0][1]) << "the quotient before truncation";
  // So far above that the count saturates: the result stays outside the range.
  const CallResult far = Call(game::kWrap, {}, Returns::kFloat, {1e11f});
  // 1e11 divided by a turn is about 1.6e10, beyond the largest signed word, so the conversion
  // stops at 0x7FFFFFFF. Removing that many turns takes off only about 1.35e10 and leaves some
  // 8.65e10, which is why the result is merely required to stay above 1e10.
  EXPECT_EQ(far.ctx.gpr[lifted::kV0], 0x7FFFFFFFu);
  EXPECT_GT(Float(far.f0), 1e10f);
  const CallResult below = Call(game::kWrap, {}, Returns::kFloat, {-1e11f});
  // The count is positive on this side too: below the range the turns are counted as a magnitude
  // and added, so v0 does not tell which direction was corrected.
  EXPECT_EQ(below.ctx.gpr[lifted::kV0], 0x7FFFFFFFu);
  EXPECT_LT(Float(below.f0), -1e10f);
}

TEST(AngleDifference, MatchesTheModelAndHalfATurnIsNeverNegative) {
  Rows rows({game::kWrap, game::kAngleDiff, game::kAngleDist});
  LayAngleData();
  // The pairs cover both directions over the seam, equal angles, half a turn in both orders, and
  // angles that must be wrapped before they are subtracted. For 3 and -3 the plain difference 6
  // comes back as 6 - 6.2832, about -0.283.
  const std::vector<std::pair<u32, u32>> pairs = {{Bits(3.0f), Bits(-3.0f)}, {Bits(-3.0f), Bits(3.0f)},
                                                  {Bits(1.0f), Bits(1.0f)},  {kPi, 0},
                                                  {0, kPi},                  {Bits(20.0f), Bits(-7.5f)},
                                                  {Bits(0.25f), Bits(2.0f)}};
  std::vector<std::string> commands;
  for (auto [a, b] : pairs) {
    // Two commands are pushed for each pair, so the model's row 2i belongs to the difference and
    // row 2i + 1 to the distance. Adding a command for a pair means changing this indexing below.
    commands.push_back("diff " + Hex(a) + " " + Hex(b));
    commands.push_back("dist " + Hex(a) + " " + Hex(b));
  }
  const auto want = ModelRows(Model(), commands);
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto [a, b] = pairs[i];
    const CallResult d = Call(game::kAngleDiff, {}, Returns::kFloat, {Float(a), Float(b)});
    EXPECT_EQ(d.f0, want[2 * i][0]) << Hex(a) << " " << Hex(b);
    const CallResult e = Call(game::kAngleDist, {}, Returns::kFloat, {Float(a), Float(b)});
    EXPECT_EQ(e.f0, want[2 * i + 1][0]) << Hex(a) << " " << Hex(b);
    // The distance leaves zero in f1 as a side effect. It is checked because these tests hold the
    // routine to its register state as well as to its result.
    EXPECT_EQ(e.ctx.fpr[1], 0u);
    EXPECT_EQ(Call(game::kAngleDist, {}, Returns::kFloat, {Float(b), Float(a)}).f0, e.f0) << "distance is symmetric";
  }
  // 0 - pi is minus pi, which the final wrap turns into pi, and pi - 0 is pi already. Swapping the
  // arguments therefore does not change the sign when the angles lie exactly opposite.
  EXPECT_EQ(Call(game::kAngleDiff, {}, Returns::kFloat, {0.0f, Float(kPi)}).f0, kPi);
  EXPECT_EQ(Call(game::kAngleDiff, {}, Returns::kFloat, {Float(kPi), 0.0f}).f0, kPi);
}

TEST(AngleDifference, CallsTheWrapThreeTimesFromItsSites) {
  Rows rows({game::kAngleDiff});
  StandIns s;
  s.Add(game::kWrap, [](lifted::Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Strict({game::kAngleDiff});
  Call(game::kAngleDiff, {}, Returns::kFloat, {1.0f, 0.25f});
  ASSERT_EQ(s.Calls(game::kWrap).size(), 3u);
  EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.0f));
  EXPECT_EQ(s.Calls(game::kWrap)[1].fpr[0], Bits(0.25f));
  EXPECT_EQ(s.Calls(game::kWrap)[2].fpr[0], Bits(0.75f));
  // The return address identifies the call site. Three distinct addresses, 8 apart and in this
  // order, show that each wrap was reached from its own place in the routine.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(s.Calls(game::kWrap)[k].Ra(), game::kAngleDiff + 16 + 8 * k);
}

// ---- float approaches and turns ----

struct FloatCase {
  const char* model;  // the model's routine
  u32 value;          // the float at a0 before
  u32 address;
  std::vector<u32> args;  // f12 on
};

// Builds the model's input line from the name, the stored value and the arguments in the order of
// the float registers, each as hexadecimal bits.
std::string Command(const FloatCase& k) {
  std::string s = std::string(k.model) + " " + Hex(k.value);
  for (u32 a : k.args) s += " " + Hex(a);
  return s;
}

// Sends the commands to the model in one go, then runs each case on freshly poisoned memory. A
// model row has three words: the result, the float left at a0 and f0. In these approaches a result
// of 1 means arrived, 0 still moving and -1 already at the target.
void RunFloatCases(const std::vector<FloatCase>& cases) {
  std::vector<std::string> commands;
  for (const FloatCase& k : cases) commands.push_back(Command(k));
  const auto want = ModelRows(Model(), commands);
  for (size_t i = 0; i < cases.size(); ++i) {
    const FloatCase& k = cases[i];
    Poison(kValue - 16, 48);
    Put32(kValue, k.value);
    const MemorySnapshot snap({{kValue - 16, 48}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kValue});
    for (size_t a = 0; a < k.args.size(); ++a) SetFloatBits(ctx, static_cast<int>(a), k.args[a]);
    const GuestResult r = CallGuest(ctx, k.address, Returns::kWord);
    ASSERT_EQ(want[i].size(), 3u);
    EXPECT_EQ(r.Word(), static_cast<i32>(want[i][0])) << commands[i];
    EXPECT_EQ(Get32(kValue), want[i][1]) << commands[i];
    // When a call arrives, f0 is compared only for the fixed step. For the other routines it is
    // compared only while they are still moving or were at the target from the start.
    if (r.Word() != 1 || k.address == game::kMoveToward) {
      EXPECT_EQ(r.f0, want[i][2]) << commands[i];
    }
    // Exactly the four bytes of the value may differ; the poisoned bytes around it must be as they
    // were.
    EXPECT_EQ(snap.ChangesOutside({{kValue, 4}}), "") << commands[i];
    EXPECT_EQ(ctx.gpr[lifted::kA0], kValue);
  }
}

TEST(FloatApproach, FixedStepAgainstTheModel) {
  Rows rows({game::kMoveToward});
  RunFloatCases({
      {"step", Bits(0.0f), game::kMoveToward, {Bits(1.0f), Bits(0.5f)}},    // one step up
      {"step", Bits(0.0f), game::kMoveToward, {Bits(1.0f), Bits(1.0f)}},    // exactly one step: arrives
      {"step", Bits(1.0f), game::kMoveToward, {Bits(0.0f), Bits(1.0f)}},    // exactly one step from above
      {"step", Bits(5.0f), game::kMoveToward, {Bits(1.0f), Bits(1.5f)}},    // one step down
      {"step", Bits(0.3f), game::kMoveToward, {Bits(0.1f), Bits(2.0f)}},    // within reach from above
      {"step", Bits(3.0f), game::kMoveToward, {Bits(3.0f), Bits(9.0f)}},    // already there
      {"step", Bits(0.0f), game::kMoveToward, {Bits(1.0f), 0}},             // zero step: stays
      {"step", Bits(0.0f), game::kMoveToward, {Bits(1.0f), Bits(-0.25f)}},  // negative step: moves away
      {"step", Bits(0.1f), game::kMoveToward, {Bits(100.0f), Bits(0.2f)}},  // truncating sum
  });
}

// The stored bits 0x80000000 differ from +0.0, yet the two compare equal as floats. An integer
// comparison would take a step or rewrite the word; here the result is -1, the sign bit stays in
// memory and f0 returns the stored bits.
TEST(FloatApproach, EqualMeansEqualAsTheFpuSeesIt) {
  Rows rows({game::kMoveToward, game::kApproachMin, game::kApproachClamp});
  for (u32 address : {game::kMoveToward, game::kApproachMin, game::kApproachClamp}) {
    Put32(kValue, 0x80000000);  // -0.0 against +0.0: equal, nothing written
    // Four floats are passed so that one call suits the three routines, which take two, three and
    // four of them. The ones a routine does not use have no effect.
    const CallResult r = Call(address, {kValue}, Returns::kWord, {0.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(r.Word(), -1);
    EXPECT_EQ(Get32(kValue), 0x80000000u);
    EXPECT_EQ(r.f0, 0x80000000u);
  }
}

TEST(FloatApproach, OnlyTheStepFromBelowPassesItsBackwardBranch) {
  Rows rows({game::kMoveToward});
  // Value, target and expected passes of the loop head, with a step of 1. Only 0 to 10 rises
  // without arriving and takes the backward branch; moving down, arriving exactly and being there
  // already do not.
  for (auto [value, target, heads] : std::vector<std::tuple<float, float, size_t>>{
           {0.0f, 10.0f, 1}, {10.0f, 0.0f, 0}, {0.0f, 1.0f, 0}, {1.0f, 1.0f, 0}}) {
    PutF32(kValue, value);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kValue});
    SetFloatArg(ctx, 0, target);
    SetFloatArg(ctx, 1, 1.0f);
    LoopHeads h(ctx);
    CallGuest(ctx, game::kMoveToward, Returns::kWord);
    EXPECT_EQ(h.Count(0x0024B6E8), heads) << value << " to " << target;
    EXPECT_EQ(h.Heads().size(), heads);
  }
}

TEST(FloatApproach, ProportionalStepsAgainstTheModelWithTheRealFixedStep) {
  Rows rows({game::kMoveToward, game::kApproachMin, game::kApproachClamp});
  // The step is the remaining distance times the factor, then limited. From 0 to 10 a factor of
  // 0.25 gives 2.5, above the minimum 0.5; a factor of 0.01 gives 0.1 and is raised to 1; a factor
  // of 0.5 with maximum 2 gives 5 and is cut to 2.
  RunFloatCases({
      // clang-format off
      {"prop", Bits(0.0f), game::kApproachMin, {Bits(10.0f), Bits(0.25f), Bits(0.5f)}},   // a quarter of the way
      {"prop", Bits(0.0f), game::kApproachMin, {Bits(10.0f), Bits(1.0f), 0}},             // factor 1 arrives
      {"prop", Bits(0.0f), game::kApproachMin, {Bits(10.0f), Bits(0.01f), Bits(1.0f)}},   // raised to the minimum
      {"prop", Bits(10.0f), game::kApproachMin, {Bits(-2.0f), Bits(0.3f), Bits(0.1f)}},   // from above
      {"prop", Bits(4.0f), game::kApproachMin, {Bits(4.0f), Bits(0.5f), Bits(0.1f)}},     // already there
      // cut to the maximum
      {"clamp", Bits(0.0f), game::kApproachClamp, {Bits(10.0f), Bits(0.5f), Bits(1.0f), Bits(2.0f)}},
      // minimum above maximum
      {"clamp", Bits(0.0f), game::kApproachClamp, {Bits(10.0f), Bits(0.1f), Bits(5.0f), Bits(3.0f)}},
      {"clamp", Bits(9.0f), game::kApproachClamp, {Bits(10.0f), Bits(0.5f), Bits(0.1f), Bits(4.0f)}},   // within reach
      // negative factor
      {"clamp", Bits(1.0f), game::kApproachClamp, {Bits(-1.0f), Bits(-0.5f), 0, Bits(0.75f)}},
      // clang-format on
  });
}

TEST(FloatApproach, ProportionalHandsTheStepToTheFixedStep) {
  Rows rows({game::kApproachMin, game::kApproachClamp});
  StandIns s;
  s.Add(game::kMoveToward, StandIns::Returns(0));
  s.Strict({game::kApproachMin, game::kApproachClamp});
  PutF32(kValue, 0.0f);
  // The distance 8 makes the handed step easy to check: 8 * 0.25 = 2 lies above the minimum and
  // passes as it is, while 8 * 0.5 = 4 in the next call is cut to the maximum 3. Target and
  // address must go on unchanged.
  Call(game::kApproachMin, {kValue}, Returns::kWord, {8.0f, 0.25f, 0.5f});
  Call(game::kApproachClamp, {kValue}, Returns::kWord, {8.0f, 0.5f, 0.5f, 3.0f});
  ASSERT_EQ(s.Calls(game::kMoveToward).size(), 2u);
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[0], Bits(8.0f));
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[1], Bits(2.0f));
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].Ra(), game::kApproachMin + 16);
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].Arg(0), kValue);
  EXPECT_EQ(s.Calls(game::kMoveToward)[1].fpr[1], Bits(3.0f));
  EXPECT_EQ(s.Calls(game::kMoveToward)[1].Ra(), game::kApproachClamp + 16);
}

TEST(Turn, AgainstTheModelWithTheRealWrapAndApproaches) {
  Rows rows(
      {game::kWrap, game::kMoveToward, game::kApproachMin, game::kApproachClamp, game::kTurnTo, kTurnProp, kTurnClamp});
  // The turns read their thresholds and the wrap reads its bounds from this data. For 3 to -3 the
  // difference is -6, beyond half a turn, so the target is moved up to about 3.283 and a step of
  // 0.1 goes up through the seam instead of back through zero.
  LayAngleData();
  RunFloatCases({
      // clang-format off
      {"turn", Bits(3.0f), game::kTurnTo, {Bits(-3.0f), Bits(0.1f)}},   // across the seam the short way
      {"turn", Bits(-3.0f), game::kTurnTo, {Bits(3.0f), Bits(0.1f)}},   // the other way across
      {"turn", Bits(3.1f), game::kTurnTo, {Bits(-3.1f), Bits(1.0f)}},   // arrives beyond top
      {"turn", Bits(0.5f), game::kTurnTo, {Bits(1.0f), Bits(0.2f)}},    // no seam
      {"turn", Bits(0.5f), game::kTurnTo, {Bits(0.6f), Bits(0.2f)}},    // arrives
      {"turn", Bits(2.0f * 6.2831855f + 1.0f), game::kTurnTo, {Bits(1.0f), Bits(0.2f)}},  // stored turns normalised
      {"turn", 0, game::kTurnTo, {kPi, Bits(0.5f)}},                    // exactly half a turn: no shift
      {"turn", Bits(1.0f), game::kTurnTo, {Bits(20.0f), Bits(0.3f)}},   // target far outside the range
      {"turnp", Bits(3.0f), kTurnProp, {Bits(-3.0f), Bits(0.5f), Bits(0.01f)}},
      {"turnp", Bits(-1.0f), kTurnProp, {Bits(1.0f), Bits(0.25f), Bits(0.01f)}},
      {"turnp", Bits(-3.0f), kTurnProp, {Bits(2.5f), Bits(0.1f), Bits(0.2f)}},
      {"turnc", Bits(3.0f), kTurnClamp, {Bits(-3.0f), Bits(0.5f), Bits(0.01f), Bits(0.05f)}},
      {"turnc", Bits(0.0f), kTurnClamp, {Bits(2.0f), Bits(0.5f), Bits(0.01f), Bits(0.3f)}},
      {"turnc", Bits(-2.0f), kTurnClamp, {Bits(2.9f), Bits(0.5f), Bits(2.0f), Bits(0.4f)}},
      // clang-format on
  });
}

TEST(Turn, StoresTheWrappedAngleEvenWhenThereAlready) {
  Rows rows({game::kWrap, game::kMoveToward, game::kTurnTo});
  LayAngleData();
  // Value and target are the same angle one turn out of range. The call reports -1, yet the memory
  // must hold about 1.0 afterwards, so a caller cannot take -1 to mean that nothing was written.
  PutF32(kValue, 1.0f + 6.2831855f);
  const CallResult r = Call(game::kTurnTo, {kValue}, Returns::kWord, {1.0f + 6.2831855f, 0.1f});
  EXPECT_EQ(r.Word(), -1);
  EXPECT_LT(GetF32(kValue), 1.01f);
  EXPECT_GT(GetF32(kValue), 0.99f);
}

TEST(Turn, CallsAndTheCrossingBlocksBackwardBranch) {
  const u32 approach[3] = {game::kMoveToward, game::kApproachMin, game::kApproachClamp};
  const u32 turns[3] = {game::kTurnTo, kTurnProp, kTurnClamp};
  const u32 crossing[3] = {0x0024B854, 0x0024B91C, 0x0024B9F4};
  for (int k = 0; k < 3; ++k) {
    Rows rows({turns[k], game::kWrap});
    LayAngleData();
    StandIns s;
    // The approach is replaced and the wrap stays real, so the recorded arguments show the target
    // after the seam correction and before any step is taken.
    s.Add(approach[k], StandIns::Returns(0));
    s.Strict({game::kWrap, turns[k]});
    // A non-negative difference across the seam passes the branch; a negative one falls in.
    for (auto [value, target, heads] : std::vector<std::tuple<float, float, size_t>>{
             // clang-format off
             {-3.0f, 3.0f, 1}, {3.0f, -3.0f, 0}, {0.0f, 1.0f, 0}}) {
             // clang-format on
      PutF32(kValue, value);
      lifted::Context ctx = NewGuestContext();
      SetArgs(ctx, {kValue});
      // f12 is the target and the next three floats are 0.125, 0.25 and 0.375. Distinct values let
      // the check below see that each step parameter reaches the approach in its own register.
      for (int f = 0; f < 4; ++f) SetFloatArg(ctx, f, f == 0 ? target : 0.125f * static_cast<float>(f));
      LoopHeads h(ctx);
      CallGuest(ctx, turns[k], Returns::kWord);
      EXPECT_EQ(h.Count(crossing[k]), heads) << k << ": " << value << " to " << target;
      EXPECT_EQ(h.Heads().size(), heads);
    }
    ASSERT_EQ(s.Calls(approach[k]).size(), 3u);
    const RecordedCall& first = s.Calls(approach[k])[0];
    EXPECT_EQ(first.Ra(), turns[k] + 32);
    EXPECT_EQ(first.Arg(0), kValue);
    EXPECT_EQ(first.fpr[0], Bits(3.0f - 6.2831855f)) << "the target moved down a turn";
    // The fixed step takes one parameter, the minimum variant two and the clamped one three, hence
    // k + 1. The seam correction must change only the target and pass these on untouched.
    for (int f = 1; f <= k + 1; ++f) EXPECT_EQ(first.fpr[f], Bits(0.125f * static_cast<float>(f)));
    EXPECT_EQ(s.Calls(approach[k])[1].fpr[0], Bits(6.2831855f + -3.0f)) << "moved up a turn";
  }
}

// ---- integer approaches ----

struct IntCase {
  u32 address;
  int width;  // bytes
  u32 before;
  i64 a0, a2, a3, t0;
  i64 v0, v1;
  u32 after;
};

TEST(IntegerApproach, TablesOfCases) {
  // The first routine works on unsigned bytes, the second on signed ones: 0x80 is -128 there, the
  // target 255 is -1, and a step of 10 gives -118, stored as 0x8A. In the percentage rows 10
  // percent of 9 truncates to 0 and is raised to the minimum 2. With minimum 20 above maximum 5
  // the maximum wins, since it is applied last.
  const std::vector<IntCase> cases = {
      // base routines
      {0x0024B368, 1, 200, 250, 10, 0, 0, 0, 200, 210},
      {0x0024B368, 1, 200, 205, 10, 0, 0, 1, 200, 205},
      {0x0024B368, 1, 200, 200, 10, 0, 0, -1, 200, 200},
      {0x0024B260, 1, 0xFB, 5, 10, 0, 0, 1, -5, 5},
      {0x0024B260, 1, 0x80, 255, 10, 0, 0, 0, -128, 0x8A},
      {0x0024B260, 1, 0x07, 7, 10, 0, 0, -1, 7, 7},
      {0x0024B260, 1, 0x10, 0, 16, 0, 0, 1, 16, 0},
      {0x0024B470, 2, 1000, -1000, 500, 0, 0, 0, 1000, 500},
      {0x0024B470, 2, 1000, -1000, 0, 0, 0, 0, 1000, 1000},
      {0x0024B470, 2, 0xFFFF, 0xFFFF, 0, 0, 0, 0, -1, 0xFFFF},
      {0x0024B578, 4, 0x7FFFFFF0, 0x7FFFFFFF, 100, 0, 0, 1, 0x7FFFFFF0, 0x7FFFFFFF},
      {0x0024B578, 4, 100, 0, 100, 0, 0, 1, 100, 0},
      {0x0024B578, 4, 0xFFFFFF00, -1000, 100, 0, 0, 0, -256, 0xFFFFFE9C},
      // percentage variants
      {0x0024B2B0, 1, 0, 9, 10, 2, 0, 0, 0, 2},
      {0x0024B2B0, 1, 0, 100, -50, 1, 0, 0, 0, 50},
      {0x0024B2B0, 1, 5, 5, 33, 1, 0, -1, 33, 5},
      {0x0024B308, 1, 0, 100, 10, 20, 5, 0, 0, 5},
      {0x0024B308, 1, 0xF6, 20, 50, 1, 100, 0, -10, 5},
      {0x0024B3B8, 1, 250, 0, 50, 1, 0, 0, 250, 125},
      {0x0024B410, 1, 10, 200, 100, 0, 50, 0, 10, 60},
      {0x0024B410, 1, 190, 200, 100, 0, 50, 1, 190, 200},
      {0x0024B4C0, 2, static_cast<u16>(-300), 300, 100, 0, 0, 1, -300, 300},
      {0x0024B518, 2, 0, 1000, 25, 10, 100, 0, 0, 100},
      {0x0024B5C8, 4, 42, 42, 33, 1, 0, -1, 33, 42},
      {0x0024B5C8, 4, 0, 9, 10, 1, 0, 0, 0, 1},
      {0x0024B620, 4, 1000, 0, 10, 1, 1000, 0, 1000, 900},
  };
  Rows rows({0x0024B260, 0x0024B2B0, 0x0024B308, 0x0024B368, 0x0024B3B8, 0x0024B410, 0x0024B470, 0x0024B4C0,
             0x0024B518, 0x0024B578, game::kMoveIntPercent, 0x0024B620});
  for (const IntCase& k : cases) {
    Poison(kValue - 16, 48);
    // The starting value is laid byte by byte, low byte first, and only as wide as the routine's
    // type, so the poison begins directly behind it and a store of the wrong width is caught.
    for (int b = 0; b < k.width; ++b) Put8(kValue + b, static_cast<u8>(k.before >> (8 * b)));
    const MemorySnapshot snap({{kValue - 16, 48}});
    const CallResult r = Call(k.address, {static_cast<u64>(k.a0), kValue, static_cast<u64>(k.a2),
                                          static_cast<u64>(k.a3), static_cast<u64>(k.t0)});
    const std::string what = Hex(k.address) + " from " + std::to_string(k.before) + " to " + std::to_string(k.a0);
    // v0 and v1 are compared as 64-bit numbers, so wrong sign or zero extension fails too. v1 is
    // the old value extended by its type; in the percentage rows that start at the target it is
    // the percentage instead.
    EXPECT_EQ(static_cast<i64>(r.v0), k.v0) << what;
    EXPECT_EQ(static_cast<i64>(r.v1), k.v1) << what;
    u32 after = 0;
    for (int b = 0; b < k.width; ++b) after |= static_cast<u32>(Get8(kValue + b)) << (8 * b);
    EXPECT_EQ(after, k.after) << what;
    EXPECT_EQ(snap.ChangesOutside({{kValue, static_cast<u32>(k.width)}}), "") << what;
    // At the target not even the same value may be stored again from a changed register: the
    // memory has to be identical to the snapshot.
    if (k.v0 == -1) {
      EXPECT_EQ(snap.Describe(), "") << what;
    }
    EXPECT_EQ(r.ctx.gpr[lifted::kA1], kValue);
  }
}

TEST(IntegerApproach, VariantsHandTheStepToTheirBase) {
  const u32 variants[8] = {0x0024B2B0, 0x0024B308, 0x0024B3B8, 0x0024B410,
                           0x0024B4C0, 0x0024B518, 0x0024B5C8, 0x0024B620};
  // Each base serves two neighbouring variants, the first with a minimum only and the second with
  // a maximum as well, which is why k / 2 selects the base and k % 2 the kind below.
  const u32 bases[4] = {0x0024B260, 0x0024B368, 0x0024B470, 0x0024B578};
  for (int k = 0; k < 8; ++k) {
    Rows rows({variants[k]});
    StandIns s;
    s.Add(bases[k / 2], StandIns::ReturnsPair(0, 77));
    s.Strict({variants[k]});
    Put32(kValue, 0);
    const CallResult r = Call(variants[k], {40, kValue, 50, 3, 7});
    ASSERT_EQ(s.Calls(bases[k / 2]).size(), 1u) << Hex(variants[k]);
    const RecordedCall& c = s.Calls(bases[k / 2])[0];
    EXPECT_EQ(c.Arg(0), 40u);
    EXPECT_EQ(c.Arg(1), kValue);
    // The distance is 40 and the percentage 50, so the step is 20. The variants with a maximum cut
    // it to 7; the others ignore the 7 in t0. The 77 checked afterwards shows that the base's
    // second result is passed through.
    EXPECT_EQ(c.Arg(2), k % 2 == 0 ? 20u : 7u) << Hex(variants[k]);
    EXPECT_EQ(c.Ra(), variants[k] + 16);
    EXPECT_EQ(r.v1, 77u);
  }
}

// ---- fills, copies and the round-up ----

TEST(FillsAndCopies, TablesOnPoisonedMemory) {
  struct Case {
    u32 address;
    u32 to, from, count;  // from unused by the fills
    u32 size;             // element bytes
    bool fill;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0x0024C750, kArea + 16, 0, 0, 4, true},     {0x0024C750, kArea + 16, 0, 1, 4, true},
      {0x0024C750, kArea + 16, 0, 5, 4, true},     {0x0024C788, kArea + 17, 0, 0, 1, true},
      {0x0024C788, kArea + 17, 0, 1, 1, true},     {0x0024C788, kArea + 19, 0, 7, 1, true},
      {0x0024C7C0, kArea + 16, kArea + 64, 0, 4, false}, {0x0024C7C0, kArea + 16, kArea + 64, 1, 4, false},
      {0x0024C7C0, kArea + 16, kArea + 64, 3, 4, false}, {0x0024C7F8, kArea + 17, kArea + 67, 0, 1, false},
      {0x0024C7F8, kArea + 17, kArea + 67, 1, 1, false}, {0x0024C7F8, kArea + 17, kArea + 67, 5, 1, false},
      {0x0024C830, kArea + 18, kArea + 66, 0, 2, false}, {0x0024C830, kArea + 18, kArea + 66, 3, 2, false},
  };
  // clang-format on
  Rows rows({game::kZeroFill, game::kFillZero, game::kCopyWords, game::kCopyBytes, 0x0024C830});
  // Many of these bytes have the top bit set, so the value a copy leaves in v0 tells sign
  // extension from zero extension. The zeros further on would hide such a mistake if they were the
  // last element copied.
  const std::vector<u8> source = {0x11, 0x82, 0x33, 0x84, 0x55, 0x86, 0x77, 0x88, 0x99, 0xAA,
                                  0xBB, 0xCC, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xEE};
  for (const Case& k : cases) {
    Poison(kArea, 128);
    PutBytes(kArea + 64, source);
    const MemorySnapshot snap({{kArea, 128}});
    lifted::Context ctx = NewGuestContext();
    if (k.fill) {
      SetArgs(ctx, {k.to, k.count});
    } else {
      SetArgs(ctx, {k.to, k.from, k.count});
    }
    const u64 v0 = ctx.gpr[lifted::kV0], v1 = ctx.gpr[lifted::kV1];
    LoopHeads h(ctx);
    const GuestResult r = CallGuest(ctx, k.address);
    const std::string what = Hex(k.address) + " count " + std::to_string(k.count);
    const u32 bytes = k.count * k.size;
    // With a count of zero the permitted range is empty, so the whole poisoned area has to be
    // untouched.
    EXPECT_EQ(snap.ChangesOutside({{k.to, bytes}}), "") << what;
    for (u32 b = 0; b < bytes; ++b) {
      EXPECT_EQ(Get8(k.to + b), k.fill ? 0 : source[k.from - kArea - 64 + b]) << what << " byte " << b;
    }
    // The loop head is the routine's own address and is passed once per element, so a count of
    // zero must leave it at zero.
    EXPECT_EQ(h.Count(k.address), k.count) << what;
    EXPECT_EQ(h.Heads().size(), k.count) << what;
    if (k.fill) {
      // The fills end with -1 in v0, also for a count of zero. v1 becomes -1 only if at least one
      // element was written; with none it keeps the caller's value.
      EXPECT_EQ(r.v0, ~u64{0}) << what;
      EXPECT_EQ(r.v1, k.count == 0 ? v1 : ~u64{0}) << what;
    } else {
      EXPECT_EQ(r.v1, ~u64{0}) << what;
      if (k.count == 0) {
        EXPECT_EQ(r.v0, v0) << what;
      } else {
        const u32 last = k.from + bytes - k.size;
        // A copy leaves its last loaded element in v0. Words are sign-extended to 64 bits,
        // halfwords and bytes are zero-extended: 0xFF as a byte gives 255, while a word with its
        // top bit set fills the upper half with ones.
        const u64 want = k.size == 4   ? static_cast<u64>(static_cast<i64>(static_cast<i32>(Get32(last))))
                         : k.size == 2 ? Get16(last)
                                       : Get8(last);
        EXPECT_EQ(r.v0, want) << what;
      }
    }
  }
}

TEST(FillsAndCopies, HandWorkedCases) {
  Rows rows({game::kCopyWords, game::kCopyBytes});
  PutWords(kArea, {1, 2, 0x80000000});
  EXPECT_EQ(Call(game::kCopyWords, {kArea + 32, kArea, 3}).v0, 0xFFFFFFFF80000000u);
  Put8(kArea + 64, 0xFF);
  EXPECT_EQ(Call(game::kCopyBytes, {kArea + 80, kArea + 64, 1}).v0, 255u);
  // Destination one word above the source: the first word repeats.
  PutWords(kArea, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5});
  // This fixes the order of the copy: upward, each word read only after the one before it was
  // stored. A copy that buffered the source first would give A1, A1, B2, C3, D4 here.
  Call(game::kCopyWords, {kArea + 4, kArea, 4});
  EXPECT_EQ(GetWords(kArea, 5), (std::vector<u32>{0xA1, 0xA1, 0xA1, 0xA1, 0xA1}));
}

TEST(RoundUp, TableAndTheZeroTrap) {
  Rows rows({game::kRoundUp, 0x0024C898});
  // Unless the number is already a multiple, the result is a 32-bit one, sign-extended. So
  // 0x100000001 rounds to 16 with its upper half dropped, and 0x7FFFFFF9 goes up to 0x80000000,
  // which reads as negative.
  const std::vector<std::tuple<u64, u64, u64>> cases = {
      {100, 16, 112},
      {112, 16, 112},
      {0xFFFFFFFFFFFFFFF1u, 16, 0},
      {0xFFFFFFFFFFFFFFFFu, 16, 0},
      {1, 128, 128},
      {0x1234567800000080u, 128, 0x1234567800000080u},  // already a multiple: all 64 bits kept
      {0x0000000100000001u, 16, 16},
      {0x7FFFFFF9u, 16, 0xFFFFFFFF80000000u},  // wraps into the sign
      {7, 3, 9},
  };
  for (auto [a0, a1, want] : cases) {
    EXPECT_EQ(Call(game::kRoundUp, {a0, a1}).v0, want) << Hex(static_cast<u32>(a0)) << " to " << a1;
  }
  // A unit of zero must stop in the guest's trap, seen here as lifted::Abort with reason 1,
  // instead of returning some number. Returning normally is the failure.
  try {
    Call(game::kRoundUp, {16, 0});
    ADD_FAILURE() << "no trap";
  } catch (const lifted::Abort& a) {
    EXPECT_EQ(a.reason, 1u);
  }
  lifted::Context ctx = NewGuestContext();
  const lifted::Context before = ctx;
  // This routine must leave the general registers exactly as it found them, which a byte
  // comparison of the whole array covers, upper halves of the 64-bit values included.
  CallGuest(ctx, 0x0024C898);
  EXPECT_EQ(std::memcmp(ctx.gpr, before.gpr, sizeof ctx.gpr), 0);
}

// ---- vector approaches and three-angle turns ----

constexpr u32 kVecProp = 0x0024BD08, kVecClamp = 0x0024BFD8;
constexpr u32 kTarget = 0x00330000, kPoint = 0x00330010;

// A case of the vector approaches. The two w values differ in most cases, because whether w is
// left or copied tells a step from a snap. The floats are the step, or the factor with its minimum
// and maximum, in register order.
struct VecCase {
  int mode;  // 0 fixed step, 1 minimum, 2 minimum and maximum
  std::vector<float> target, point;  // x, y, z, w
  std::vector<float> floats;         // f12 on
};

// Indexed by the mode of a case, in the same order as the tables of return addresses and join
// points.
constexpr u32 kVecAddress[3] = {game::kVecStep, kVecProp, kVecClamp};
// The return addresses of the six calls and the four join points of each routine.
constexpr u32 kVecReturns[3][6] = {{0x24BB7C, 0x24BB8C, 0x24BBA0, 0x24BBAC, 0x24BBC4, 0x24BBDC},
                                   {0x24BE4C, 0x24BE5C, 0x24BE70, 0x24BE7C, 0x24BE94, 0x24BEAC},
                                   {0x24C130, 0x24C140, 0x24C154, 0x24C160, 0x24C178, 0x24C190}};
constexpr u32 kVecJoins[3][4] = {{0x24BAE8, 0x24BC14, 0x24BC64, 0x24BCB4},
                                 {0x24BDA4, 0x24BEE4, 0x24BF34, 0x24BF84},
                                 {0x24C078, 0x24C1C8, 0x24C218, 0x24C268}};

// Target and point are neighbouring quadwords. The poisoned 64 bytes leave 16 on each side of the
// pair, so that stores before the target or behind the point are noticed.
void LayPoints(const VecCase& k) {
  Poison(kTarget - 16, 64);
  PutVec(kTarget, k.target[0], k.target[1], k.target[2], k.target[3]);
  PutVec(kPoint, k.point[0], k.point[1], k.point[2], k.point[3]);
}

lifted::Context VecContext(const VecCase& k) {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kTarget, kPoint});
  for (size_t f = 0; f < k.floats.size(); ++f) SetFloatArg(ctx, static_cast<int>(f), k.floats[f]);
  return ctx;
}

// With stand-ins for the arc tangent, cosine and sine (their replies chosen by the case), the
// point's coordinates, the calls and the joins against the model.
TEST(VectorApproach, StepArithmeticAgainstTheModelWithScriptedTrigonometry) {
  // clang-format off
  const std::vector<VecCase> cases = {
      {0, {0, 0, 0, 9}, {1, 1, 0, 2}, {0.5f}},          // a diagonal step; z residue clamped back
      {0, {0, 0, 0, 9}, {3, 0, 4, 2}, {1.0f}},          // a step of 1 of 5
      {0, {2, 2, 2, 9}, {0, 0, 0, 2}, {0.25f}},         // increasing coordinates
      {0, {0, 0, 0, 9}, {1, 0, 0, 2}, {0.0f}},          // a zero step: nothing moves
      {0, {0, 5, 0, 9}, {0, 0, 0, 2}, {1.0f}},          // vertical: dx = 0 passes the first join
      {1, {0, 0, 0, 9}, {3, 0, 4, 2}, {0.5f, 0.1f}},    // half the distance
      {1, {0, 0, 0, 9}, {3, 0, 4, 2}, {0.01f, 1.0f}},   // raised to the minimum
      {1, {0, 0, 0, 9}, {3, 0, 4, 2}, {1.5f, 0.1f}},    // past the target: clamped, v0 0
      {2, {0, 0, 0, 9}, {3, 0, 4, 2}, {0.5f, 0.1f, 1.0f}},  // cut to the maximum
      {2, {0, 0, 0, 9}, {3, 0, 4, 2}, {0.5f, 2.0f, 1.0f}},  // maximum below minimum
      {2, {1, 1, 1, 9}, {-2, 5, 1, 2}, {0.25f, 0.1f, 9.0f}},
  };
  // clang-format on
  std::vector<std::string> commands;
  std::vector<std::array<float, 4>> trig;
  for (const VecCase& k : cases) {
    const double dx = k.point[0] - k.target[0], dy = k.point[1] - k.target[1], dz = k.point[2] - k.target[2];
    // The angles describe the line from the target to the point. For a point at (3, 0, 4) the
    // pitch is 0 and the yaw has sine 0.6 and cosine 0.8, so a step of 1 moves it by (-0.6, 0,
    // -0.8) to about (2.4, 0, 3.2).
    const double pitch = std::atan2(dy, std::hypot(dx, dz)), yaw = std::atan2(dx, dz);
    trig.push_back({static_cast<float>(std::cos(pitch)), static_cast<float>(std::sin(yaw)),
                    static_cast<float>(std::cos(yaw)), static_cast<float>(std::sin(pitch))});
    std::string s = "vec " + std::to_string(k.mode);
    for (int i = 0; i < 3; ++i) s += " " + Hex(Bits(k.target[i]));
    for (int i = 0; i < 3; ++i) s += " " + Hex(Bits(k.point[i]));
    // Modes with fewer parameters are filled up with zeros, since the model's line has a fixed
    // number of fields and the trigonometry follows directly after them.
    for (int i = 0; i < 3; ++i) s += " " + Hex(Bits(i < static_cast<int>(k.floats.size()) ? k.floats[i] : 0.0f));
    for (float t : trig.back()) s += " " + Hex(Bits(t));
    commands.push_back(s);
  }
  const auto want = ModelRows(Model(), commands);
  for (size_t i = 0; i < cases.size(); ++i) {
    const VecCase& k = cases[i];
    const u32 routine = kVecAddress[k.mode];
    Rows rows({routine});
    StandIns s;
    // The two arc tangents are marker values and not the true angles. The cosine must then be
    // asked for 0.25 and the sine for -0.5, which shows which angle goes to which call; the
    // replies themselves do not depend on them.
    s.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(-0.5f)}));
    s.Add(game::kCos, StandIns::Script({StandIns::ReturnsFloat(trig[i][0]), StandIns::ReturnsFloat(trig[i][2])}));
    s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(trig[i][1]), StandIns::ReturnsFloat(trig[i][3])}));
    s.Strict({routine});
    LayPoints(k);
    const MemorySnapshot snap({{kTarget - 16, 64}});
    lifted::Context ctx = VecContext(k);
    LoopHeads h(ctx);
    const GuestResult r = CallGuest(ctx, routine, Returns::kWord);
    // Five words: the result, the three new coordinates and the length in the x-z plane, which the
    // first arc tangent gets as its second argument.
    ASSERT_EQ(want[i].size(), 5u) << commands[i];
    EXPECT_EQ(r.Word(), static_cast<i32>(want[i][0])) << commands[i];
    EXPECT_EQ(GetWords(kPoint, 3), (std::vector<u32>{want[i][1], want[i][2], want[i][3]})) << commands[i];
    EXPECT_EQ(GetF32(kPoint + 12), 2.0f) << "w is left";
    EXPECT_EQ(snap.ChangesOutside({{kPoint, 12}}), "") << commands[i];
    ASSERT_TRUE(CallsAre(s, {game::kAtan2, game::kAtan2, game::kCos, game::kSine, game::kCos, game::kSine}))
        << commands[i];
    const RecordedCall* calls[6] = {&s.Calls(game::kAtan2)[0], &s.Calls(game::kAtan2)[1], &s.Calls(game::kCos)[0],
                                    &s.Calls(game::kSine)[0],   &s.Calls(game::kCos)[1],   &s.Calls(game::kSine)[1]};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(calls[c]->Ra(), kVecReturns[k.mode][c]) << commands[i] << " call " << c;
    const u32 dx = Bits(k.point[0] - k.target[0]), dy = Bits(k.point[1] - k.target[1]),
              dz = Bits(k.point[2] - k.target[2]);
    EXPECT_EQ(calls[0]->fpr[0], dy);
    EXPECT_EQ(calls[0]->fpr[1], want[i][4]) << "the x-z length";
    EXPECT_EQ(calls[1]->fpr[0], dx);
    EXPECT_EQ(calls[1]->fpr[1], dz);
    EXPECT_EQ(calls[2]->fpr[0], Bits(0.25f)) << "cos(pitch)";
    EXPECT_EQ(calls[3]->fpr[0], Bits(-0.5f)) << "sin(yaw)";
    // Joins: the first when dx is 0; one per coordinate that rose but stayed within the target.
    size_t joins = Float(dx) == 0.0f ? 1 : 0;
    EXPECT_EQ(h.Count(kVecJoins[k.mode][0]), joins) << commands[i];
    for (int c = 0; c < 3; ++c) {
      const bool rose = Float(want[i][1 + c]) > k.point[c];
      const bool within = rose && Float(want[i][1 + c]) <= k.target[c];
      EXPECT_EQ(h.Count(kVecJoins[k.mode][1 + c]), within ? 1u : 0u) << commands[i] << " coordinate " << c;
      joins += within ? 1 : 0;
    }
    EXPECT_EQ(h.Heads().size(), joins) << commands[i];
    // The routines leave the target's whole quadword, w included, in vf17, and this is held to as
    // part of their register state.
    EXPECT_EQ(ctx.vf[17].d[0], Get64(kTarget));
    EXPECT_EQ(ctx.vf[17].d[1], Get64(kTarget + 8));
  }
}

TEST(VectorApproach, AlreadyThereAndSnap) {
  Rows rows({game::kVecStep, kVecProp, kVecClamp});
  StandIns s;
  s.Strict({game::kVecStep, kVecProp, kVecClamp});
  for (int mode = 0; mode < 3; ++mode) {
    // Equal in x, y and z, different in w: -1 and nothing written.
    VecCase same{mode, {1, 2, 3, 9}, {1, 2, 3, 4}, {0.5f, 0.5f, 0.5f}};
    LayPoints(same);
    MemorySnapshot snap({{kTarget - 16, 64}});
    lifted::Context ctx = VecContext(same);
    EXPECT_EQ(CallGuest(ctx, kVecAddress[mode], Returns::kWord).Word(), -1);
    EXPECT_EQ(snap.Describe(), "");
    // Distance 5 exactly at the snap distance: the whole target, w included, and 1.
    VecCase at{mode, {0, 0, 0, 9}, {3, 0, 4, 2}, {mode == 0 ? 5.0f : 0.01f, 5.0f, 0.5f}};
    LayPoints(at);
    ctx = VecContext(at);
    EXPECT_EQ(CallGuest(ctx, kVecAddress[mode], Returns::kWord).Word(), 1);
    EXPECT_EQ(GetVec(kPoint), (std::vector<float>{0, 0, 0, 9}));
    EXPECT_EQ(ctx.gpr[lifted::kA2], Get64(kTarget)) << "the copy went through a2";
    EXPECT_EQ(ctx.gpr_hi[lifted::kA2], Get64(kTarget + 8));
  }
  EXPECT_TRUE(s.Order().empty());
}

// The arc tangent, cosine and sine as stand-ins computing in host doubles (the library's own
// code needs its constant tables of the game's data): the step's geometry.
TEST(VectorApproach, MovesByTheStepTowardTheTarget) {
  Rows rows({game::kVecStep, kVecProp, kVecClamp});
  StandIns s;
  s.Add(game::kAtan2, [](lifted::Context& c) {
    c.fpr[0] = Bits(static_cast<float>(std::atan2(Float(c.fpr[12]), Float(c.fpr[13]))));
  });
  s.Add(game::kCos, [](lifted::Context& c) { c.fpr[0] = Bits(static_cast<float>(std::cos(Float(c.fpr[12])))); });
  s.Add(game::kSine, [](lifted::Context& c) { c.fpr[0] = Bits(static_cast<float>(std::sin(Float(c.fpr[12])))); });
  s.Strict({game::kVecStep, kVecProp, kVecClamp});
  // The animator's use: z = 0 in both; z stays exactly 0 and the point moves by the step.
  struct Case {
    int mode;
    std::vector<float> target, point, floats;
    float moved;  // the expected step
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, {100, 50, 0, 0}, {20, 10, 0, 0}, {4.0f}, 4.0f},
      {0, {-30, 0, 0, 0}, {10, 0, 0, 0}, {3.0f}, 3.0f},         // along one axis
      {0, {0, 7, 0, 0}, {0, -1, 0, 0}, {2.0f}, 2.0f},           // vertical
      {1, {5, 5, 5, 0}, {-5, 5, 5, 0}, {0.25f, 0.5f}, 2.5f},
      {2, {0, 0, 9, 0}, {0, 0, -9, 0}, {0.5f, 0.5f, 1.5f}, 1.5f},
      {1, {3, 4, 0, 0}, {0, 0, 0, 0}, {2.0f, 0.1f}, 5.0f},      // past the target: clamped on it
  };
  // clang-format on
  for (const Case& k : cases) {
    VecCase v{k.mode, k.target, k.point, k.floats};
    LayPoints(v);
    lifted::Context ctx = VecContext(v);
    // The last case also gives 0, although it ends on the target: its step is 5 * 2 = 10 for a
    // distance of 5, and the coordinates are clamped one by one. The result 1 belongs to the snap
    // by distance, so a caller sees such an arrival as still moving.
    EXPECT_EQ(CallGuest(ctx, kVecAddress[k.mode], Returns::kWord).Word(), 0);
    const std::vector<float> p = GetVec(kPoint);
    double before = 0, after = 0, moved = 0;
    for (int i = 0; i < 3; ++i) {
      before += (k.point[i] - k.target[i]) * (k.point[i] - k.target[i]);
      after += (p[i] - k.target[i]) * (p[i] - k.target[i]);
      moved += (p[i] - k.point[i]) * (p[i] - k.point[i]);
      // Rounding in the sines and cosines leaves tiny residues on an axis with no difference. The
      // clamp against the target has to remove them exactly, or the point would creep off its
      // line.
      if (k.point[i] == k.target[i]) {
        EXPECT_EQ(p[i], k.point[i]) << "an axis without difference stays exactly";
      }
    }
    EXPECT_NEAR(std::sqrt(moved), k.moved, 1e-4) << k.mode << ": " << p[0] << " " << p[1] << " " << p[2];
    // The first check measures how far the point moved, this one how much closer it came. Both
    // equal the step only if the movement points straight at the target.
    EXPECT_NEAR(std::sqrt(before) - std::sqrt(after), k.moved, 1e-4) << k.mode;
    if (k.point[2] == 0.0f && k.target[2] == 0.0f) {
      EXPECT_EQ(Get32(kPoint + 8), 0u) << "z stays exactly 0";
    }
  }
}

constexpr u32 kAngleTurn[3] = {0x0024C2B8, 0x0024C3D0, 0x0024C4F8};

TEST(ThreeAngleTurn, WrapsShiftsAndHandsBothSetsToItsApproach) {
  // Each of the three routines reads its own copy of half a turn and a whole turn, which is laid
  // separately from the data of the single-angle turns.
  const u32 constants[3] = {0x0044016C, 0x00440174, 0x0044017C};
  const u32 passes[3] = {0x0024C310, 0x0024C430, 0x0024C560};
  const u32 shifts[3] = {0x0024C360, 0x0024C480, 0x0024C5B0};
  const u32 approach_return[3] = {0x0024C39C, 0x0024C4C0, 0x0024C5F4};
  const u32 wrap_returns[3][2] = {{0x0024C318, 0x0024C324}, {0x0024C438, 0x0024C444}, {0x0024C568, 0x0024C574}};
  struct Case {
    std::vector<float> target, current;
    size_t shifts;  // shifts entered from a non-negative difference
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{3.0f, 0.5f, -3.0f}, {-3.0f, 0.25f, 3.0f}, 1},        // across the seam both ways
      {{10.0f, -10.0f, 1.0f}, {20.0f, 0.0f, 1.0f}, 0},       // outside the range on entry
      {{3.14159274f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},    // a difference of exactly T: no shift
      {{1.0f, 1.0f, 1.0f}, {1.0f + 6.2831855f, 1.0f, 1.0f}, 0},  // equal once wrapped
  };
  // clang-format on
  for (int k = 0; k < 3; ++k) {
    Rows rows({kAngleTurn[k], game::kWrap});
    LayAngleData();
    PutWords(constants[k], {kPi, kTwoPi});
    StandIns s;
    // The vector approach is replaced by one that returns -1 in 64 bits, so the angles in memory
    // stay as the routine prepared them and the result can be seen to pass through.
    s.Add(kVecAddress[k], StandIns::Returns(0xFFFFFFFFFFFFFFFFu));
    s.Strict({kAngleTurn[k], game::kWrap});
    for (const Case& c : cases) {
      std::string command = "angles " + Hex(kPi) + " " + Hex(kTwoPi);
      for (float f : c.target) command += " " + Hex(Bits(f));
      for (float f : c.current) command += " " + Hex(Bits(f));
      // The model gives six words, the three target angles and then the three current ones. Both
      // sets are wrapped and stored back, and a target angle more than half a turn away is moved
      // by a whole one, so the caller's target vector changes as well.
      const auto want = ModelRows(Model(), std::vector<std::string>{command});
      Poison(kTarget - 16, 64);
      PutVec(kTarget, c.target[0], c.target[1], c.target[2], 7.0f);
      PutVec(kPoint, c.current[0], c.current[1], c.current[2], 8.0f);
      const MemorySnapshot snap({{kTarget - 16, 64}});
      lifted::Context ctx = NewGuestContext();
      SetArgs(ctx, {kTarget, kPoint});
      for (int f = 0; f <= k; ++f) SetFloatArg(ctx, f, 0.5f + static_cast<float>(f));
      LoopHeads h(ctx);
      const GuestResult r = CallGuest(ctx, kAngleTurn[k], Returns::kWord);
      EXPECT_EQ(r.Word(), -1) << "the approach's v0";
      std::vector<u32> got = GetWords(kTarget, 3);
      for (u32 w : GetWords(kPoint, 3)) got.push_back(w);
      EXPECT_EQ(got, want[0]) << command;
      EXPECT_EQ(snap.ChangesOutside({{kTarget, 12}, {kPoint, 12}}), "") << command;
      EXPECT_EQ(h.Count(passes[k]), 3u);
      EXPECT_EQ(h.Count(shifts[k]), c.shifts) << command;
      // Three passes, one per angle, plus the shifts that are entered through a backward branch.
      // In the first case 3 - (-3) = 6 counts as one; the third angle has the difference -6 and
      // falls into its shift without such a branch.
      EXPECT_EQ(h.Heads().size(), 3 + c.shifts) << command;
      const RecordedCall& call = s.Calls(kVecAddress[k]).back();
      EXPECT_EQ(call.Ra(), approach_return[k]);
      EXPECT_EQ(call.Arg(0), kTarget);
      EXPECT_EQ(call.Arg(1), kPoint);
      for (int f = 0; f <= k; ++f) EXPECT_EQ(call.fpr[f], Bits(0.5f + static_cast<float>(f)));
    }
  }
  // The wrap's calls, target angle then current angle on each pass, from their sites.
  for (int k = 0; k < 3; ++k) {
    Rows rows({kAngleTurn[k]});
    StandIns s;
    s.Add(game::kWrap, [](lifted::Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(kVecAddress[k], StandIns::Returns(0));
    s.Strict({kAngleTurn[k]});
    PutVec(kTarget, 1.0f, 2.0f, 3.0f, 0.0f);
    PutVec(kPoint, 4.0f, 5.0f, 6.0f, 0.0f);
    Call(kAngleTurn[k], {kTarget, kPoint}, Returns::kWord, {0.5f, 0.5f, 0.5f});
    ASSERT_EQ(s.Calls(game::kWrap).size(), 6u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(s.Calls(game::kWrap)[i].Ra(), wrap_returns[k][i % 2]);
      // The inputs 1 to 6 name themselves: even calls take the target angles 1, 2, 3 and odd calls
      // the current angles 4, 5, 6, so the order must be 1, 4, 2, 5, 3, 6.
      EXPECT_EQ(s.Calls(game::kWrap)[i].fpr[0], Bits(static_cast<float>(i / 2 + 1 + 3 * (i % 2))));
    }
  }
}

// ---- the panel element animator ----

constexpr u32 kPanel = 0x00340000;

// The animator's constants: rise 16, fall 8, leftward growth 0.5, downward growth 1, alpha fade
// 16, highlight fade 32 (the model's PANEL_DATA).
void LayPanelData() {
  PutWords(0x00440194, {Bits(16.0f), Bits(8.0f), Bits(0.5f), Bits(1.0f), Bits(16.0f), Bits(32.0f)});
}

std::string HexBytes(const std::vector<u8>& bytes) {
  std::string s;
  // Hex gives eight digits, of which a byte needs only the last two.
  for (u8 b : bytes) s += Hex(b).substr(6);
  return s;
}

// A panel as the initialiser leaves it (state 0), its current position left from before.
void LayPanel(float x, float y, float w, float h, u8 delay, float speed) {
  Poison(kPanel - 16, 192);
  // After the delay of the register arguments the floats are the target rectangle and the glide
  // speed. The register arguments before it are two colours of three components each; the
  // initialiser sets both alphas to 0 itself.
  Call(game::kElementInit, {kPanel, 2, 99, 119, 255, 134, 45, delay}, Returns::kNothing, {x, y, w, h, speed});
  // The initialiser does not write the current position nor the working words from offset 128.
  // They would still be poison here, and the model has to start from the same ordinary numbers as
  // the guest.
  Put32(kPanel + 0, 0);
  Put32(kPanel + 4, 0);
  for (u32 o = 128; o < 160; o += 4) Put32(kPanel + o, 0);
}

// The glide's vector approach: the point set onto the target (x, y, z), v0 = 1.
void SnapGlide(lifted::Context& c) {
  const u32 t = static_cast<u32>(c.gpr[lifted::kA0]), p = static_cast<u32>(c.gpr[lifted::kA1]);
  for (u32 i = 0; i < 12; i += 4) Put32(p + i, Get32(t + i));
  c.gpr[lifted::kV0] = 1;
}

// Frames of the animator against the model, the whole record after each; before frame close the
// screen's state 2.
void RunPanelFrames(u32 frames, u32 close) {
  // The model is given the record's 160 bytes as they stand, the number of frames and the closing
  // frame, and returns one row of 40 words per frame. A closing frame beyond the last one, such as
  // 99, means that the element is not closed.
  std::vector<std::string> command = {"panel " + HexBytes(GetBytes(kPanel, 160)) + " " + std::to_string(frames) +
                                      " " + std::to_string(close)};
  const std::string text = ModelText(Model(), command[0] + "\n");
  const auto want = HexRows(text);
  ASSERT_EQ(want.size(), frames) << text;
  for (u32 f = 0; f < frames; ++f) {
    // The state byte is set before the snapshot, so this store by the test is not taken for one by
    // the animator.
    if (f == close) Put8(kPanel + 32, 2);
    const MemorySnapshot snap({{kPanel - 16, 192}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kPanel});
    CallGuest(ctx, game::kAnimate);
    EXPECT_EQ(GetWords(kPanel, 40), want[f]) << "frame " << f;
    EXPECT_EQ(snap.ChangesOutside({{kPanel, 160}}), "") << "frame " << f;
    // Each frame starts from the record the last one left, so after one mismatch the later frames
    // would only repeat it.
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(PanelAnimator, OpensSettlesAndClosesAgainstTheModel) {
  Rows rows({game::kElementInit, game::kAnimate, game::kMoveToward});
  LayAngleData();
  LayPanelData();
  StandIns s;
  s.Add(game::kVecStep, SnapGlide);
  s.Strict({game::kElementInit, game::kAnimate, game::kMoveToward});
  LayPanel(100.0f, 80.0f, 240.0f, 120.0f, 0, 4.0f);
  RunPanelFrames(30, 14);
}

TEST(PanelAnimator, DelayedZeroWidthAndHighlightPulseAgainstTheModel) {
  Rows rows({game::kElementInit, game::kAnimate, game::kMoveToward});
  LayPanelData();
  StandIns s;
  s.Add(game::kVecStep, SnapGlide);
  s.Strict({game::kElementInit, game::kAnimate, game::kMoveToward});
  LayPanel(408.0f, 80.0f, 0.0f, 160.0f, 3, 4.0f);
  RunPanelFrames(6, 99);
  // A running highlight from phase 1, pulsing; then with the pulse switch off.
  LayPanel(40.0f, 30.0f, 96.0f, 48.0f, 0, 2.0f);
  // The first call runs with the highlight phase still 0. Only afterwards is the phase set to 1,
  // so the following frames start with the highlight on an element that has already begun to open.
  Call(game::kAnimate, {kPanel});
  Put8(kPanel + 34, 1);
  RunPanelFrames(16, 99);
  Put8(kPanel + 44, 0);
  RunPanelFrames(3, 99);
  EXPECT_EQ(Get8(kPanel + 34), 2) << "put back to 1 and raised to 2 on every call";
  EXPECT_EQ(GetF32(kPanel + 36), 128.0f);
  // A closing element whose alpha is already 0 and a close with a delay.
  Put32(kPanel + 76, 0);
  Put8(kPanel + 35, 2);
  RunPanelFrames(5, 0);
}

TEST(PanelAnimator, WorkedNumbers) {
  Rows rows({game::kElementInit, game::kAnimate, game::kMoveToward});
  LayPanelData();
  StandIns s;
  s.Add(game::kVecStep, SnapGlide);
  s.Strict({game::kElementInit, game::kAnimate, game::kMoveToward});
  // Alpha from 0: 25, 50, 75, 100, 125, 128, then left alone.
  LayPanel(0.0f, 0.0f, 600.0f, 60.0f, 0, 4.0f);
  std::vector<u32> alphas;
  for (int f = 0; f < 7; ++f) {
    Call(game::kAnimate, {kPanel});
    alphas.push_back(Get32(kPanel + 76));
    // The second colour's alpha has to follow the first one at every frame, since the drawers may
    // pick either colour.
    EXPECT_EQ(Get32(kPanel + 92), Get32(kPanel + 76));
  }
  // The sixth step would go past 128 and is cut there; after that the alpha no longer changes. In
  // GS terms 128 stands for a factor of one, so this is full strength and not half.
  EXPECT_EQ(alphas, (std::vector<u32>{25, 50, 75, 100, 125, 128, 128}));
  // Delay 3: the start step on call 1, the first opening step on call 4.
  LayPanel(10.0f, 20.0f, 120.0f, 60.0f, 3, 4.0f);
  for (int f = 0; f < 3; ++f) {
    Call(game::kAnimate, {kPanel});
    // The delay byte reads 2, 1, 0 after the three calls. The element starts at the horizontal
    // centre, 10 + 120 / 2 = 70, and its width stays 0 until the delay is used up.
    EXPECT_EQ(Get8(kPanel + 35), 2 - f);
    EXPECT_EQ(Get32(kPanel + 8), 0u);
    EXPECT_EQ(GetF32(kPanel + 0), 70.0f) << "the target's horizontal centre";
  }
  Call(game::kAnimate, {kPanel});
  // One twelfth of 120 is 10, so the left edge goes from 70 to 60 while the width grows by twice
  // that, to 20. The element widens evenly to both sides of its centre.
  EXPECT_EQ(GetF32(kPanel + 0), 60.0f) << "one twelfth of the width left";
  EXPECT_EQ(GetF32(kPanel + 8), 20.0f);
  EXPECT_EQ(GetF32(kPanel + 4), 20.0f - 50.0f) << "50 / k above the top edge";
  EXPECT_EQ(Get32(kPanel + 76), 25u);
  // States 3 and above: nothing.
  Poison(kPanel, 160);
  Put8(kPanel + 32, 3);
  const MemorySnapshot snap({{kPanel - 16, 192}});
  Call(game::kAnimate, {kPanel});
  Put8(kPanel + 32, 255);
  Call(game::kAnimate, {kPanel});
  // The only difference is the state byte that the test itself changed between the two calls, so
  // neither state 3 nor 255 wrote anything.
  EXPECT_EQ(snap.Describe(), "0x00340020: 03 -> FF\n");
  EXPECT_TRUE(s.Calls(game::kVecStep).empty());
}

TEST(PanelAnimator, GlideCallAndTheFirstClosingFactor) {
  Rows rows({game::kAnimate});
  LayPanelData();
  StandIns s;
  s.Add(game::kVecStep, [](lifted::Context& c) {
    const u32 p = static_cast<u32>(c.gpr[lifted::kA1]);
    PutF32(p, 33.0f);
    PutF32(p + 4, 44.0f);
  });
  // The two vectors lie in the routine's stack frame, so their contents are captured at the moment
  // of the call; after the return the frame may hold something else.
  s.Capture(game::kVecStep, {StandIns::AtRegister(lifted::kA0, 12), StandIns::AtRegister(lifted::kA1, 12)});
  s.Add(game::kMoveToward);
  s.Strict({game::kAnimate});
  // Settled at its size, the target moved: one glide call with the two vectors and the speed.
  Poison(kPanel, 160);
  // Current and target size are equal and the settled counter is not 0, so the opening is over;
  // only the position differs from its target, which is what calls for the glide.
  PutRecord(kPanel, {F32(0, 10.0f), F32(4, 20.0f), F32(8, 64.0f), F32(12, 32.0f), F32(16, 50.0f), F32(20, 25.0f),
                     F32(24, 64.0f), F32(28, 32.0f), U8(32, 1), U8(33, 7), U8(34, 0), U8(35, 0), F32(40, 4.0f),
                     U8(44, 1), U32(76, 128)});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kPanel});
  LoopHeads h(ctx);
  CallGuest(ctx, game::kAnimate);
  ASSERT_EQ(s.Calls(game::kVecStep).size(), 1u);
  const RecordedCall& c = s.Calls(game::kVecStep)[0];
  EXPECT_EQ(c.Ra(), game::kAnimate + 24);
  EXPECT_EQ(c.fpr[0], Bits(4.0f));
  // The vector approach moves whole quadwords, so its arguments must lie on 16-byte boundaries in
  // the frame. The z words must be 0 so that the glide stays in the plane.
  EXPECT_EQ(c.Arg(0) % 16, 0u);
  EXPECT_EQ(c.Arg(1), c.Arg(0) + 16);
  EXPECT_EQ(c.Arg(0), kTestSp - 48) << "the frame's scratch vectors";
  EXPECT_EQ(WordsOf(c.windows[0]), (std::vector<u32>{Bits(50.0f), Bits(25.0f), 0}));
  EXPECT_EQ(WordsOf(c.windows[1]), (std::vector<u32>{Bits(10.0f), Bits(20.0f), 0}));
  EXPECT_EQ(GetF32(kPanel + 0), 33.0f);
  EXPECT_EQ(GetF32(kPanel + 4), 44.0f);
  EXPECT_EQ(Get8(kPanel + 33), 8);
  EXPECT_EQ(h.Count(0x0024CBE8), 1u);
  // The alpha is already 128 and the highlight phase is 0, so this call has nothing to fade.
  EXPECT_TRUE(s.Calls(game::kMoveToward).empty());
  // The first closing call: counter 1, factor (1 + 1)^2 = 4 of the leftward growth 0.5.
  Put8(kPanel + 32, 2);
  // 99 is a marker that the first closing call must replace. The new value is 4 * 0.5 = 2, and the
  // left edge moves by exactly that, from the glide's 33 to 31.
  PutF32(kPanel + 140, 99.0f);
  Put32(kPanel + 128, 0);  // as the start step leaves it
  Call(game::kAnimate, {kPanel});
  EXPECT_EQ(Get32(kPanel + 128), 1u);
  EXPECT_EQ(GetF32(kPanel + 140), 2.0f);
  EXPECT_EQ(GetF32(kPanel + 144), 1.0f);
  EXPECT_EQ(GetF32(kPanel + 0), 31.0f);
  ASSERT_EQ(s.Calls(game::kMoveToward).size(), 1u) << "the alpha fade; the highlight phase is 0";
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].Ra(), game::kAnimate + 32);
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[0], 0u);
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[1], Bits(16.0f));
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].Arg(0), kTestSp - 48 + 32);
}

// ---- the text box animation and the sprite element step ----

// Text box constants: leftward growth 0.5, downward growth 2, alpha step 10; the sprite's fade
// 25.6 as the truncating mode forms 128 / 5 (the model's TEXT_DATA and SPRITE_FADE).
void LayStepData() {
  PutWords(0x004401B8, {Bits(0.5f), Bits(2.0f), Bits(10.0f)});
  // This is the float32 number one unit below the nearest one to 25.6, the result of dividing 128
  // by 5 with the remainder cut off. With the nearest value the model and the guest could part in
  // the last bit.
  Put32(0x004401B4, 0x41CCCCCC);
}

// Frames of a step against the model's routine kind, the whole record (words) after each.
void RunStepFrames(const char* kind, u32 routine, u32 state_offset, u32 words, u32 frames, u32 close) {
  const std::string command = std::string(kind) + " " + HexBytes(GetBytes(kPanel, 4 * words)) + " " +
                              std::to_string(frames) + " " + std::to_string(close);
  const std::string text = ModelText(Model(), command + "\n");
  const auto want = HexRows(text);
  ASSERT_EQ(want.size(), frames) << text;
  for (u32 f = 0; f < frames; ++f) {
    if (f == close) Put8(kPanel + state_offset, 2);
    const MemorySnapshot snap({{kPanel - 16, 4 * words + 32}});
    Call(routine, {kPanel});
    EXPECT_EQ(GetWords(kPanel, words), want[f]) << kind << " frame " << f;
    EXPECT_EQ(snap.ChangesOutside({{kPanel, 4 * words}}), "") << kind << " frame " << f;
    if (::testing::Test::HasFailure()) return;
  }
}

// A text box as its initialiser leaves it (print stood in for), working words zero.
void LayTextBox(float x, float y, float w, float h, u8 delay) {
  Poison(kPanel - 16, 192);
  Call(game::kTextInit, {kPanel, 0x00431230, delay}, Returns::kWord, {x, y, w, h, 1.0f});
  // As with the panel, the initialiser leaves the current position and the working words alone,
  // and they are cleared so that the first frame does not calculate with poison.
  PutWords(kPanel, {0, 0});
  for (u32 o = 112; o < 144; o += 4) Put32(kPanel + o, 0);
}

TEST(TextBoxStep, OpensAndClosesAgainstTheModel) {
  Rows rows({game::kTextInit, game::kBoxAnimate, game::kMoveToward});
  LayStepData();
  StandIns s;
  s.Add(game::kSprintf);
  s.Strict({game::kTextInit, game::kBoxAnimate, game::kMoveToward});
  LayTextBox(200.0f, 40.0f, 240.0f, 32.0f, 2);
  RunStepFrames("textbox", game::kBoxAnimate, 32, 36, 40, 12);
  LayTextBox(100.0f, 100.0f, 0.0f, 20.0f, 0);
  RunStepFrames("textbox", game::kBoxAnimate, 32, 36, 4, 99);
  EXPECT_EQ(Get32(kPanel + 92), 25u) << "a zero width snaps at once; its alpha keeps the first fade-in";
}

TEST(TextBoxStep, WorkedNumbers) {
  Rows rows({game::kTextInit, game::kBoxAnimate, game::kMoveToward});
  LayStepData();
  StandIns s;
  s.Add(game::kSprintf);
  s.Strict({game::kTextInit, game::kBoxAnimate, game::kMoveToward});
  // Final width 24: step 2, numerator 100; widths 4 ... 24, the top edge 50 / k above +20.
  LayTextBox(0.0f, 100.0f, 24.0f, 10.0f, 0);
  const float widths[6] = {4, 8, 12, 16, 20, 24};
  const float above[5] = {50.0f, 25.0f, 100.0f / 6.0f, 12.5f, 10.0f};
  const u32 alphas[6] = {25, 50, 75, 100, 125, 128};
  for (int k = 0; k < 6; ++k) {
    Call(game::kBoxAnimate, {kPanel});
    EXPECT_EQ(GetF32(kPanel + 8), widths[k]) << k;
    if (k < 5) {
      EXPECT_NEAR(100.0f - GetF32(kPanel + 4), above[k], 1e-4) << k;
      // The height grows by twice the distance that the top edge still stands above its place. On
      // the first call the box reaches from 50 to 160, on the second from 75 to 135: it closes in
      // vertically around 105 while it widens.
      EXPECT_NEAR(GetF32(kPanel + 12), 10.0f + 2 * above[k], 1e-4) << k;
    }
    EXPECT_EQ(Get32(kPanel + 92), alphas[k]);
    EXPECT_EQ(Get32(kPanel + 108), alphas[k]);
  }
  // The start step keeps its results in the record: a twelfth of the final width, 24 / 12 = 2, by
  // which the left edge moves at each call, and the numerator for the height.
  EXPECT_EQ(GetF32(kPanel + 116), 2.0f);
  EXPECT_EQ(GetF32(kPanel + 132), 100.0f);
  EXPECT_EQ(Get8(kPanel + 33), 1);
  for (int k = 0; k < 300; ++k) Call(game::kBoxAnimate, {kPanel});
  // The counter is a byte and must stop at its largest value. If it wrapped to 0 the settled box
  // would look like one that is still opening.
  EXPECT_EQ(Get8(kPanel + 33), 255) << "the settled count holds at 255";
  // The first close call: counter 1, factor 4 of the leftward growth 0.5.
  Put8(kPanel + 32, 2);
  Call(game::kBoxAnimate, {kPanel});
  EXPECT_EQ(Get32(kPanel + 112), 1u);
  // The squared factor (1 + 1) * (1 + 1) = 4 times 0.5 gives 2. The counter goes up before it is
  // used, so the first closing call already works with 1.
  EXPECT_EQ(GetF32(kPanel + 124), 2.0f);
  EXPECT_EQ(GetF32(kPanel + 128), 2.0f);
  // The fixed step runs for real in this test, so it does not appear among the recorded calls.
  ASSERT_EQ(s.Calls(game::kMoveToward).size(), 0u);
  // States 3 and above leave the record.
  Put8(kPanel + 32, 3);
  const MemorySnapshot snap({{kPanel - 16, 192}});
  Call(game::kBoxAnimate, {kPanel});
  EXPECT_EQ(snap.Describe(), "");
}

TEST(TextBoxStep, FadeCallsFromTheirSitesWithTheFrameSlot) {
  Rows rows({game::kBoxAnimate});
  LayStepData();
  StandIns s;
  s.Add(game::kMoveToward);
  s.Strict({game::kBoxAnimate});
  Poison(kPanel, 144);
  PutRecord(kPanel, {F32(0, 10.0f), F32(4, 10.0f), F32(8, 8.0f), F32(12, 8.0f), F32(16, 0.0f), F32(20, 0.0f),
                     F32(24, 20.0f), F32(28, 20.0f), U8(32, 1), U8(33, 0), U8(34, 0), U32(92, 40),
                     F32(116, 1.0f), F32(124, 3.0f), F32(132, 50.0f)});
  Call(game::kBoxAnimate, {kPanel});
  Put8(kPanel + 32, 2);
  Put32(kPanel + 112, 0);
  Call(game::kBoxAnimate, {kPanel});
  ASSERT_EQ(s.Calls(game::kMoveToward).size(), 2u);
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].Ra(), game::kBoxAnimate + 16);
  // The alpha is an integer in the record, but the fixed step works on a float in memory. The
  // routine therefore hands over a slot in its own frame and not an address inside the record.
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].Arg(0), kTestSp - 16);
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[0], Bits(128.0f));
  // This step is divided at run time, so its last bit follows the rounding the code was generated
  // with: the nearest float, or one unit lower when it truncates. The fade from the data table
  // further down has no such difference.
  EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[1], Bits(128.0f / 5.0f) - (generated::kNearest ? 0 : 1));
  EXPECT_EQ(s.Calls(game::kMoveToward)[1].Ra(), game::kBoxAnimate + 24);
  EXPECT_EQ(s.Calls(game::kMoveToward)[1].fpr[0], 0u);
  EXPECT_EQ(s.Calls(game::kMoveToward)[1].fpr[1], Bits(10.0f));
}

// A sprite as its initialiser leaves it: full rectangle, ease factor, sound, delay.
void LaySprite(float x, float y, float w, float h, float ease, u16 sound, u8 delay) {
  Poison(kPanel - 16, 192);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kPanel, 180, 112, 64, 181, 113, 65, 0x30003});
  // The eight stack slots hold, in order, the blend setting, TEX0, the filter setting, the
  // primitive, the address of the UV record, the frame switch, the sound and the delay. The
  // initialiser takes the rest from registers.
  const std::vector<u64> slots = {72, 0x8007910625323040u, 96, 342, 0x427070, 1, sound, delay};
  for (int n = 0; n < 8; ++n) SetStackArg(ctx, n, slots[n]);
  const float floats[6] = {x, y, w, h, 1.0f, ease};
  for (int f = 0; f < 6; ++f) SetFloatArg(ctx, f, floats[f]);
  CallGuest(ctx, game::kSpriteInit);
  PutWords(kPanel, {0, 0});
}

TEST(SpriteStep, GrowsAndFadesAgainstTheModel) {
  Rows rows({game::kSpriteInit, game::kSpriteStep, game::kMoveToward, game::kApproachMin});
  LayStepData();
  StandIns s;
  s.Add(game::kSound);
  s.Strict({game::kSpriteInit, game::kSpriteStep, game::kMoveToward, game::kApproachMin});
  // With a delay of 2 and 24 frames, closing at frame 16, the record goes through the waiting,
  // growing, settled and fading phases in one run. Ease 0.25 makes the growth a proportional
  // approach instead of even steps.
  LaySprite(104.0f, 56.0f, 432.0f, 240.0f, 0.25f, 7, 2);
  RunStepFrames("sprite", game::kSpriteStep, 72, 32, 24, 16);
  LaySprite(10.0f, 20.0f, 30.0f, 12.0f, 0.0f, 0xFFFF, 0);
  RunStepFrames("sprite", game::kSpriteStep, 72, 32, 10, 99);
  LaySprite(10.0f, 20.0f, 0.0f, 12.0f, 0.5f, 0xFFFF, 0);
  RunStepFrames("sprite", game::kSpriteStep, 72, 32, 3, 99);
  EXPECT_EQ(Get8(kPanel + 73), 0) << "a zero full width never grows and a non-zero full height never settles";
  // Three sprites were started, but two of them carry the sound 0xFFFF, which reads as -1. The one
  // call left must come from the first sprite, once only and not again on later frames.
  ASSERT_EQ(s.Calls(game::kSound).size(), 1u) << "-1 plays nothing";
  EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), 7u);
  EXPECT_EQ(s.Calls(game::kSound)[0].Arg(1), 127u);
  EXPECT_EQ(s.Calls(game::kSound)[0].Ra(), game::kSpriteStep + 16);
}

TEST(SpriteStep, WorkedNumbers) {
  Rows rows({game::kSpriteInit, game::kSpriteStep, game::kMoveToward, game::kApproachMin});
  LayStepData();
  StandIns s;
  s.Add(game::kSound);
  s.Strict({game::kSpriteInit, game::kSpriteStep, game::kMoveToward, game::kApproachMin});
  // Ease 0: the width grows by exactly 4 a call; the last step lands on 18.
  LaySprite(0.0f, 0.0f, 18.0f, 9.0f, 0.0f, 0xFFFE, 1);
  Call(game::kSpriteStep, {kPanel});
  EXPECT_EQ(Get8(kPanel + 72), 1);
  EXPECT_EQ(Get8(kPanel + 75), 0);
  ASSERT_EQ(s.Calls(game::kSound).size(), 1u);
  // The sound is stored as a halfword and read with its sign, so 0xFFFE arrives as -2 in 64 bits.
  // Only -1 means silence.
  EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), 0xFFFFFFFFFFFFFFFEu) << "other negative numbers play";
  // With ease 0 the proportional step is 0 and is raised to the minimum of 4. The height keeps the
  // ratio of the full size, 9 to 18, and the left edge is (18 - w) / 2, so the sprite grows around
  // its centre.
  const float widths[5] = {4, 8, 12, 16, 18};
  for (float w : widths) {
    Call(game::kSpriteStep, {kPanel});
    EXPECT_EQ(GetF32(kPanel + 8), w);
    EXPECT_NEAR(GetF32(kPanel + 12), w / 2, 1e-5) << "in proportion";
    EXPECT_NEAR(GetF32(kPanel + 0), 9.0f - w / 2, 1e-5) << "centred";
  }
  EXPECT_EQ(Get8(kPanel + 73), 1);
  // Ease 1: full size on the first growing call.
  LaySprite(5.0f, 5.0f, 40.0f, 30.0f, 1.0f, 0xFFFF, 0);
  // With a delay of 0 the start and the first growing step happen in the same call. In the case
  // above, the delay of 1 used up the first call without any growth.
  Call(game::kSpriteStep, {kPanel});
  EXPECT_EQ(GetF32(kPanel + 8), 40.0f);
  EXPECT_EQ(GetF32(kPanel + 12), 30.0f);
  EXPECT_EQ(Get8(kPanel + 73), 1);
  // The fade from 128 by 25.6: 102, 76, 50, 24, 0.
  Put8(kPanel + 72, 2);
  // The alpha is stored as an integer and loses its fraction every time: 128 - 25.6 = 102.4 gives
  // 102, then 76.4 gives 76. The last step from 24 would go below 0 and stops there.
  const u32 alphas[5] = {102, 76, 50, 24, 0};
  for (u32 a : alphas) {
    Call(game::kSpriteStep, {kPanel});
    EXPECT_EQ(Get32(kPanel + 108), a);
    EXPECT_EQ(Get32(kPanel + 124), a);
  }
  // Fading does not reset the settled count, which still holds the 1 from reaching full size.
  EXPECT_EQ(Get8(kPanel + 73), 1);
  // State 3: nothing, no sound.
  Put8(kPanel + 72, 3);
  const MemorySnapshot snap({{kPanel - 16, 160}});
  Call(game::kSpriteStep, {kPanel});
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_EQ(s.Calls(game::kSound).size(), 1u);
}

TEST(SpriteStep, StartChargesItsLoopHeadWithOrWithoutTheSound) {
  Rows rows({game::kSpriteInit, game::kSpriteStep, game::kBoxAnimate});
  StandIns s;
  s.Add(game::kSound);
  s.Add(game::kApproachMin);
  s.Add(game::kMoveToward);
  s.Strict({game::kSpriteInit, game::kSpriteStep, game::kBoxAnimate});
  // Playing a sound is a branch inside the start step. The two cases show that the loop head after
  // it is passed once either way.
  for (u16 sound : {u16{3}, u16{0xFFFF}}) {
    LaySprite(0.0f, 0.0f, 8.0f, 8.0f, 0.5f, sound, 0);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kPanel});
    LoopHeads h(ctx);
    CallGuest(ctx, game::kSpriteStep);
    EXPECT_EQ(h.Heads(), (std::vector<u32>{0x0024DA54}));
    // The same recorder stays on the context, so a total still at 1 means that the second call,
    // with the sprite already started, did not pass the head again.
    SetArgs(ctx, {kPanel});
    CallGuest(ctx, game::kSpriteStep);
    EXPECT_EQ(h.Heads().size(), 1u) << ::testing::PrintToString(h.Heads());
  }
  Poison(kPanel, 144);
  PutRecord(kPanel, {U8(32, 0), U8(34, 1), F32(24, 8.0f), F32(28, 8.0f)});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kPanel});
  LoopHeads h(ctx);
  CallGuest(ctx, game::kBoxAnimate);
  EXPECT_EQ(h.Heads(), (std::vector<u32>{0x0024E100}));
}

// ---- the boxed element drawer ----

constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70001000;

std::string Decoder() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/0024a4d0_gif_decoder.py"; }

// The packet buffers (index 0, the scratchpad), the depths and the piece set-up records: piece k's
// UVs (16k, 16k + 1) and (16k + 2, 16k + 3).
void LayBoxData() {
  Put32(game::kBufferIndex, 0);
  PutWords(game::kBufferStarts, {kBuffer0, kBuffer1});
  Poison(kBuffer0, 0x400);
  PutWords(0x004401AC, {Bits(300.0f), Bits(400.0f)});
  for (u32 k = 0; k < 5; ++k) {
    // Every piece gets UV values of its own, so a decoded line shows which set-up record was used.
    // A swapped pair of pieces fails even when the rectangles are right.
    PutWords(game::kTopEdge + 32 * k, {16 * k, 16 * k + 1, 0, 0, 16 * k + 2, 16 * k + 3, 0, 0});
  }
}

// The decoded sprite line of a rectangle in menu units, its UV record k, colour and depth.
std::string SpriteLine(u32 k, std::array<u32, 4> rgba, float x, float y, float w, float h, float z) {
  auto hx = [](u32 v) {
    char b[12];
    std::snprintf(b, sizeof b, "%x", v);
    return std::string(b);
  };
  // The GS takes positions as fixed point with four fraction bits, offset to the middle of its
  // plane, and the menu's y is halved. So x = 100 becomes (100 + 1728) * 16 = 0x7240 and y = 50
  // becomes (25 + 1936) * 16 = 0x7A90.
  const u32 x0 = static_cast<u32>((x + 1728.0f) * 16), y0 = static_cast<u32>((y * 0.5f + 1936.0f) * 16);
  const u32 x1 = static_cast<u32>((x + 1728.0f + w) * 16), y1 = static_cast<u32>(((y + h) * 0.5f + 1936.0f) * 16);
  std::string s = "sprite " + hx(16 * k) + " " + hx(16 * k + 1);
  for (u32 c : rgba) s += " " + hx(c);
  s += " " + hx(x0) + " " + hx(y0) + " " + hx(static_cast<u32>(z)) + " " + hx(16 * k + 2) + " " + hx(16 * k + 3) +
       " " + hx(x1) + " " + hx(y1) + " " + hx(static_cast<u32>(z));
  return s;
}

// A model of the menu sprite writer (another slice's routine, not built here): [UV 1,] RGBAQ,
// XYZ2 1, [UV 2,] RGBAQ, XYZ2 2 from a0; v0 the next write pointer. The fixtures' coordinates
// are exact in single precision.
void SpriteWriterStandIn(lifted::Context& c) {
  u32 at = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u;
  const u32 uv = static_cast<u32>(c.gpr[lifted::kA1]), colour = static_cast<u32>(c.gpr[lifted::kA2]) & ~15u;
  const float x = Float(c.fpr[12]), y = Float(c.fpr[13]), w = Float(c.fpr[14]), h = Float(c.fpr[15]);
  const u32 z = static_cast<u32>(static_cast<i32>(Float(c.fpr[16])));
  const float xs[2] = {x + 1728.0f, (x + 1728.0f) + w}, ys[2] = {y * 0.5f + 1936.0f, (y + h) * 0.5f + 1936.0f};
  for (int v = 0; v < 2; ++v) {
    // Without a UV record a vertex takes two quadwords instead of three. The drawers tested here
    // pass one each time, so each sprite takes 2 * 48 = 96 bytes, the number behind the packet
    // sizes below.
    if (uv != 0) {
      const auto q = Get128((uv & ~15u) + 16 * v);
      Put128(at, q.first, q.second);
      at += 16;
    }
    const auto q = Get128(colour);
    Put128(at, q.first, q.second);
    const u32 gx = static_cast<u32>(static_cast<i32>(xs[v] * 16)), gy = static_cast<u32>(static_cast<i32>(ys[v] * 16));
    PutWords(at + 16, {gx, gy, z, 0});
    at += 32;
  }
  c.gpr[lifted::kV0] = at;
}

// One state of a boxed element and what is expected of it: whether a packet is sent at all, and
// whether it blends additively. The bytes follow the order of the record's fields from offset 32
// on.
struct BoxCase {
  const char* what;
  u8 state, settled, phase, delay, blend, style, shadow;
  i32 alpha;
  bool drawn;
  bool additive;
};

TEST(BoxDrawer, PacketsDecoded) {
  const std::vector<BoxCase> cases = {
      {"opening", 1, 0, 0, 0, 0, 0, 0, 128, true, true},
      {"settled", 1, 5, 0, 0, 0, 0, 0, 128, true, false},
      {"closing", 2, 0, 0, 0, 0, 0, 0, 64, true, true},
      {"closed and counting", 2, 1, 0, 0, 0, 0, 0, 0, true, false},
      {"idle state", 3, 0, 0, 0, 0, 0, 0, 100, true, false},
      {"blend switch", 1, 9, 0, 0, 1, 0, 0, 128, true, true},
      {"blend switch, alpha 1", 7, 0, 0, 0, 1, 0, 0, 1, true, true},
      {"highlight", 1, 3, 2, 0, 0, 0, 0, 128, true, false},
      {"highlight kept colour 1", 1, 3, 2, 0, 0, 1, 0, 128, true, false},
      {"shadow", 1, 3, 0, 0, 0, 0, 1, 96, true, false},
      {"shadow, blended", 2, 0, 1, 0, 1, 0, 1, 128, true, true},
      {"not started", 0, 0, 0, 0, 0, 0, 0, 128, false, false},
      {"delayed", 1, 0, 0, 4, 0, 0, 0, 128, false, false},
      {"delay ignored when closing", 2, 0, 0, 4, 0, 0, 0, 128, true, true},
  };
  Rows rows({game::kBoxDrawer});
  StandIns s;
  s.Add(game::kSpriteWriter, SpriteWriterStandIn);
  s.Add(game::kSender);
  s.Strict({game::kBoxDrawer});
  for (const BoxCase& k : cases) {
    LayBoxData();
    Poison(kPanel, 160);
    PutRecord(kPanel, {F32(0, 100.0f), F32(4, 50.0f), F32(8, 200.0f), F32(12, 30.0f), U8(32, k.state),
                       U8(33, k.settled), U8(34, k.phase), U8(35, k.delay), U8(45, k.blend), U8(46, k.style),
                       U8(47, k.shadow), U32(64, 11), U32(68, 12), U32(72, 13), U32(76, static_cast<u32>(k.alpha)),
                       U32(80, 21), U32(84, 22), U32(88, 23), U32(96, 31), U32(100, 32), U32(104, 33)});
    const MemorySnapshot snap({{kPanel - 16, 192}, {kBuffer0, 0x400}, {game::kBufferIndex, 4}});
    const size_t sent = s.Calls(game::kSender).size();
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kPanel});
    LoopHeads h(ctx);
    CallGuest(ctx, game::kBoxDrawer);
    // This head is passed only in state 1 with the delay used up. The other states reach their
    // decision by another way, as the closing case with a delay of 4 shows: it is drawn and does
    // not pass it.
    EXPECT_EQ(h.Count(0x0024CF44), k.state == 1 && k.delay == 0 ? 1u : 0u) << k.what;
    if (!k.drawn) {
      EXPECT_EQ(snap.Describe(), "") << k.what;
      ASSERT_EQ(s.Calls(game::kSender).size(), sent) << k.what;
      continue;
    }
    // The packet starts with a tag, four register writes and a second tag, 96 bytes. Then come 96
    // bytes for each sprite: five make 576, and the shadow as a sixth makes 672.
    const u32 bytes = k.shadow ? 672 : 576;
    EXPECT_EQ(snap.ChangesOutside({{kBuffer0, bytes}}), "") << k.what;
    ASSERT_EQ(s.Calls(game::kSender).size(), sent + 1) << k.what;
    EXPECT_EQ(s.Calls(game::kSender).back().Arg(0), kBuffer0 + bytes) << k.what;
    EXPECT_EQ(s.Calls(game::kSender).back().Ra(), game::kBoxDrawer + 64);
    // With the blend switch on, the alpha is cut to two thirds in whole numbers: 128 gives 85 and
    // 1 gives 0. A result of 0 still sends the packet.
    const i32 a = k.blend ? 2 * k.alpha / 3 : k.alpha;
    const u32 au = static_cast<u32>(a);
    // A running highlight changes the box to its second colour unless the style byte keeps the
    // first. The alpha comes from the first colour either way, hence the same au in both.
    const std::array<u32, 4> box = k.phase != 0 && k.style == 0 ? std::array<u32, 4>{21, 22, 23, au}
                                                                 : std::array<u32, 4>{11, 12, 13, au};
    // The primitive 156 has the blending bit set and 116 has not. ALPHA 48 means source times
    // alpha plus destination; the 46 written otherwise has no effect on the sprites, because
    // blending is off. The loop count is two vertices per sprite, so 10 or 12.
    std::string want = "tag 4 0 0 0 0 1 e\nad 47 30003\nad 42 " + std::string(k.additive ? "48" : "46") +
                       "\nad 14 0\nad 6 8007908621412b30\ntag " + (k.shadow ? "12" : "10") + " 1 1 " +
                       (k.additive ? "156" : "116") + " 0 3 315\n";
    // The shadow comes before the box, moved by 8 and 4, at depth 300 against 400, and uses the
    // interior's UV record. It takes its own colour but the box's alpha.
    if (k.shadow) want += SpriteLine(4, {31, 32, 33, au}, 108.0f, 54.0f, 200.0f, 30.0f, 300.0f) + "\n";
    // The box is cut into pieces that do not overlap: two full-width edges one unit high, two side
    // strips 30 - 2 = 28 high between them, and the interior of 198 x 28. With additive blending
    // an overlap would show as a brighter line.
    want += SpriteLine(0, box, 100, 50, 200, 1, 400) + "\n" + SpriteLine(1, box, 100, 79, 200, 1, 400) + "\n" +
            SpriteLine(2, box, 100, 51, 1, 28, 400) + "\n" + SpriteLine(3, box, 299, 51, 1, 28, 400) + "\n" +
            SpriteLine(4, box, 101, 51, 198, 28, 400) + "\nend\n";
    EXPECT_EQ(ModelText(Decoder(), HexBytes(GetBytes(kBuffer0, bytes)) + "\\n"), want) << k.what;
  }
  EXPECT_EQ(2 * 128 / 3, 85);
}

TEST(BoxDrawer, ZeroOrDenormalSizesDrawNothingAndTheWriterCalls) {
  Rows rows({game::kBoxDrawer});
  StandIns s;
  s.Add(game::kSpriteWriter, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + 96; });
  s.Add(game::kSender);
  s.Strict({game::kBoxDrawer});
  LayBoxData();
  // Plus zero, minus zero and the smallest denormal. The EE's FPU treats denormals as zero, so the
  // third must be refused like the others although its bits are not 0. Each is tried as the width
  // and then as the height.
  for (u32 bits : {0u, 0x80000000u, 0x00000001u}) {
    PutRecord(kPanel, {F32(0, 1.0f), F32(4, 1.0f), U32(8, bits), F32(12, 5.0f), U8(32, 1), U8(35, 0)});
    Call(game::kBoxDrawer, {kPanel});
    PutRecord(kPanel, {F32(8, 5.0f), U32(12, bits)});
    Call(game::kBoxDrawer, {kPanel});
  }
  EXPECT_TRUE(s.Order().empty());
  PutRecord(kPanel, {F32(0, 1.5f), F32(4, 2.5f), F32(8, 1.0f), F32(12, 1.0f), U8(32, 3), U8(45, 0), U8(47, 1),
                     U8(34, 0), U32(76, 50)});
  Put32(game::kBufferIndex, 1);
  Call(game::kBoxDrawer, {kPanel});
  ASSERT_EQ(s.Calls(game::kSpriteWriter).size(), 6u);
  // The first address equals the last one, because the shadow borrows the interior's UV record.
  // The other four are the edges and side strips, 32 bytes apart.
  const u32 pieces[6] = {0x427530, 0x4274B0, 0x4274D0, 0x4274F0, 0x427510, 0x427530};
  for (u32 i = 0; i < 6; ++i) {
    const RecordedCall& c = s.Calls(game::kSpriteWriter)[i];
    EXPECT_EQ(c.Ra(), game::kBoxDrawer + 16 + 8 * i);
    EXPECT_EQ(c.Arg(0), kBuffer1 + 96 + 96 * i) << "the second buffer, written back to back";
    EXPECT_EQ(c.Arg(1), pieces[i]);
    EXPECT_EQ(c.Arg(2), kTestSp - 16) << "the colour block in the frame";
  }
  // A size below 2: side strips and interior with negative sizes, as computed.
  EXPECT_EQ(s.Calls(game::kSpriteWriter)[5].fpr[2], Bits(-1.0f));
  EXPECT_EQ(s.Calls(game::kSpriteWriter)[5].fpr[3], Bits(-1.0f));
  // The sender is given the end of the packet, not its start: 96 bytes of head and six sprites of
  // 96 make 672. The start follows from the current buffer index.
  EXPECT_EQ(s.Calls(game::kSender)[0].Arg(0), kBuffer1 + 672);
  EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "the stand-in sender switches nothing";
}

// ---- TEX0 base patchers ----

constexpr u32 kPicture = 0x00350000, kTable = 0x00360000;
// TBP0 0x2B30, CBP 0x3C84 and every other field set: TBW 4, PSM 0x14, TW, TH 8, TCC, CPSM ... CLD 4.
constexpr u64 kTex0 = 0x8007908621412B30ull;

// The mask clears the two 14-bit base fields, bits 0 to 13 and 37 to 50, and keeps the rest of
// TEX0. The caller has to pass values already cut to 14 bits, since nothing is masked here.
u64 Tex0With(u64 tbp, u64 cbp) { return (kTex0 & 0xFFF8001FFFFFC000ull) | tbp | (cbp << 37); }

TEST(Tex0Patchers, PicturesWordByWord) {
  struct Case {
    u32 routine;
    u64 before;
    i64 a1, a2;
    u64 after;
  };
  // The bases are counted modulo 0x4000 without a carry into the next field: 0x3FF0 + 0x20 becomes
  // 0x10, 0x3FFF + 1 becomes 0, and 0x20 - 0x21 becomes 0x3FFF. The case with every bit set shows
  // that the other fields survive.
  const std::vector<Case> cases = {
      {game::kPictureSetTex, kTex0, 0x4005, 0x7FFF, Tex0With(0x0005, 0x3FFF)},
      {game::kPictureSetTex, ~u64{0}, 0, 0, 0xFFF8001FFFFFC000ull},
      {game::kPictureMoveTex, Tex0With(0x3FF0, 0x10), 0x20, 0, Tex0With(0x0010, 0x10)},
      {game::kPictureMoveTex, Tex0With(0x100, 0x3FFF), 0, 1, Tex0With(0x100, 0)},
      {game::kPictureMoveTex, Tex0With(0x100, 0x20), -64, -0x21, Tex0With(0x0C0, 0x3FFF)},
  };
  Rows rows({game::kPictureSetTex, game::kPictureMoveTex});
  StandIns s;
  s.Add(game::kFlushCache, StandIns::Returns(0));
  s.Strict({game::kPictureSetTex, game::kPictureMoveTex});
  for (const Case& k : cases) {
    Poison(kPicture, 48);
    Put64(kPicture + 16, k.before);
    const MemorySnapshot snap({{kPicture, 48}});
    const size_t flushes = s.Calls(game::kFlushCache).size();
    const CallResult r = Call(k.routine, {kPicture, static_cast<u64>(k.a1), static_cast<u64>(k.a2)}, Returns::kWord);
    EXPECT_EQ(Get64(kPicture + 16), k.after) << Hex(k.routine);
    EXPECT_EQ(snap.ChangesOutside({{kPicture + 16, 8}}), "");
    EXPECT_EQ(r.v0, kPicture);
    // TEX0 is changed in memory through the cache, so each patch ends with one FlushCache of mode
    // 0, which writes the data cache back for a later transfer that reads memory directly.
    ASSERT_EQ(s.Calls(game::kFlushCache).size(), flushes + 1);
    EXPECT_EQ(s.Calls(game::kFlushCache).back().Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kFlushCache).back().Ra(), k.routine + 16);
  }
}

TEST(Tex0Patchers, SpriteTablesRecordByRecord) {
  Rows rows({game::kModelMoveTex, game::kModelSetTex});
  StandIns s;
  s.Strict({game::kModelMoveTex, game::kModelSetTex});
  // Three entries: two records (the first with 3 further blocks), none (a wild offset), one.
  auto lay = [](i32 n) {
    Poison(kTable, 0x400);
    Put32(kTable + 8, static_cast<u32>(n));
    // An entry holds the number of its records at 48 and their offset from the table's start at
    // 52; entries are 80 bytes apart. The empty entry's offset points outside the table, so
    // following it before looking at the count would go wrong.
    PutRecord(kTable + 16, {U16(48, 2), U32(52, 0x200)});
    PutRecord(kTable + 96, {U16(48, 0), U32(52, 0xFFFFFFF0)});
    PutRecord(kTable + 176, {U16(48, 1), U32(52, 0x300)});
    PutRecord(kTable + 0x200, {U16(0, 3), U64(8, Tex0With(0x100, 0x200))});
    PutRecord(kTable + 0x280, {U16(0, 0), U64(8, Tex0With(0x3FFF, 0x10))});
    // The count of 9 would lead far beyond the table, but it only serves to find the next record.
    // This entry has just one, so it must not be used.
    PutRecord(kTable + 0x300, {U16(0, 9), U64(8, Tex0With(0, 0))});
  };
  lay(3);
  MemorySnapshot snap({{kTable, 0x400}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kTable, 0x10, static_cast<u64>(-0x20)});
  LoopHeads h(ctx);
  CallGuest(ctx, game::kModelMoveTex);
  // Adding 0x10 and taking off 0x20 gives 0x110 and 0x1E0 here. The next two records wrap around:
  // 0x3FFF + 0x10 is 0x000F, and 0x10 - 0x20 is 0x3FF0.
  EXPECT_EQ(Get64(kTable + 0x208), Tex0With(0x110, 0x1E0));
  EXPECT_EQ(Get64(kTable + 0x288), Tex0With(0x000F, 0x3FF0));
  EXPECT_EQ(Get64(kTable + 0x308), Tex0With(0x10, 0x3FE0));
  EXPECT_EQ(snap.ChangesOutside({{kTable + 0x208, 8}, {kTable + 0x288, 8}, {kTable + 0x308, 8}}), "");
  EXPECT_EQ(h.Count(game::kModelMoveTex), 3u + 3u) << "three entries and three records";
  lay(3);
  Call(game::kModelSetTex, {kTable, 0x4005, 0x7FFF});
  for (u32 r : {0x208u, 0x288u, 0x308u}) EXPECT_EQ(Get64(kTable + r), Tex0With(5, 0x3FFF));
  // An entry count of zero or below means no work. The negative case matters because an unsigned
  // comparison would run far through memory.
  for (i32 n : {0, -1}) {
    lay(n);
    MemorySnapshot none({{kTable, 0x400}});
    Call(game::kModelMoveTex, {kTable, 1, 1});
    Call(game::kModelSetTex, {kTable, 1, 1});
    EXPECT_EQ(none.Describe(), "") << n;
  }
  // Unlike the picture patchers, these two do not call FlushCache, so a caller must not count on
  // the changed words having been written back.
  EXPECT_TRUE(s.Order().empty());
}

// ---- strip-wise picture upload ----

constexpr u32 kPic = 0x00400000;

// A picture record: size, CLUT offset, TEX0 (PSM, TBW, TW, TH, CBP, CSM, CPSM) and CLUT count n.
void LayPicture(u32 psm, u32 tbw, u32 tw, u32 th, u32 tbp, u32 cbp, u32 csm, u32 n, u32 clut_offset) {
  Poison(kPic, 64);
  const u64 tex0 = tbp | static_cast<u64>(tbw) << 14 | static_cast<u64>(psm) << 20 | static_cast<u64>(tw) << 26 |
                   static_cast<u64>(th) << 30 | static_cast<u64>(cbp) << 37 | u64{0} << 51 |
                   static_cast<u64>(csm) << 55 | u64{1} << 34;
  // n stands in the word at 24 from bit 21 and is one less than the number of CLUTs, so 0 still
  // means one upload. The size at the start is how far the next picture lies from this one, not a
  // measure of the pixels.
  PutRecord(kPic, {U32(0, 0x12340), U32(4, clut_offset), U64(16, tex0), U32(24, n << 21 | 0x06)});
}

struct Transfer {
  u32 base, width, psm, w, h, data;
};

// The transfers the stand-ins saw, each set-up paired with the start that followed it.
std::vector<Transfer> Transfers(const StandIns& s, u32 record) {
  std::vector<Transfer> out;
  const auto& setups = s.Calls(game::kFillUpload);
  const auto& starts = s.Calls(game::kRunLoadImage);
  EXPECT_EQ(setups.size(), starts.size());
  for (size_t i = 0; i < setups.size() && i < starts.size(); ++i) {
    const RecordedCall& a = setups[i];
    EXPECT_EQ(a.Arg(0), record);
    EXPECT_EQ(a.Arg(4), 0u);
    EXPECT_EQ(a.Arg(5), 0u);
    EXPECT_EQ(starts[i].Arg(0), record);
    out.push_back({static_cast<u32>(a.Arg(1)), static_cast<u32>(a.Arg(2)), static_cast<u32>(a.Arg(3)),
                   static_cast<u32>(a.Arg(6)), static_cast<u32>(a.Arg(7)), static_cast<u32>(starts[i].Arg(1))});
  }
  return out;
}

// Compared field by field, as the type has no equality of its own. Together with PrintTo below,
// this lets EXPECT_EQ compare whole lists of transfers and print the differing ones readably.
bool operator==(const Transfer& a, const Transfer& b) {
  return a.base == b.base && a.width == b.width && a.psm == b.psm && a.w == b.w && a.h == b.h && a.data == b.data;
}
void PrintTo(const Transfer& t, std::ostream* os) {
  *os << "{base " << t.base << ", width " << t.width << ", psm " << t.psm << ", " << t.w << " x " << t.h
      << ", data 0x" << std::hex << t.data << std::dec << "}";
}

TEST(PictureUpload, StripsAndClutsOfWorkedCases) {
  struct Case {
    const char* what;
    u32 routine;
    u32 psm, tbw, tw, th, csm, n;
    u32 a1, a2;
    std::vector<Transfer> want;
  };
  // The pixels begin 32 bytes into the record, and the CLUT at the record's own offset counted
  // from there.
  const u32 d = kPic + 32, c = kPic + 32 + 0x10000;
  // clang-format off
  const std::vector<Case> cases = {
      {"PSMT8 256x256, CSM1 0, one CLUT", game::kPictureUpload, 0x13, 4, 8, 8, 0, 0, 0, 0,
       {{0x100, 4, 0x13, 256, 256, d}, {0x3000, 1, 0, 16, 16, c}}},
      {"PSMT4 512x512: two strips", game::kPictureUpload, 0x14, 8, 9, 9, 0, 0, 0, 0,
       {{0x100, 8, 0x14, 512, 256, d}, {0x200, 8, 0x14, 512, 256, d + 65536}, {0x3000, 1, 0, 8, 2, c}}},
      {"PSMT8 512x512: four strips, three CLUTs", game::kPictureUpload, 0x13, 8, 9, 9, 0, 2, 0, 0,
       {{0x100, 8, 0x13, 512, 128, d},
        {0x200, 8, 0x13, 512, 128, d + 65536},
        {0x300, 8, 0x13, 512, 128, d + 2 * 65536},
        {0x400, 8, 0x13, 512, 128, d + 3 * 65536},
        {0x3000, 1, 0, 16, 16, c},
        {0x3004, 1, 0, 16, 16, c + 1024},
        {0x3008, 1, 0, 16, 16, c + 2048}}},
      {"PSMT4, two CLUTs", game::kPictureUpload, 0x14, 1, 6, 5, 0, 1, 0, 0,
       {{0x100, 1, 0x14, 64, 32, d}, {0x3000, 1, 0, 8, 2, c}, {0x3001, 1, 0, 8, 2, c + 64}}},
      {"PSMT8 CSM2, two CLUTs from one place", game::kPictureUpload, 0x13, 1, 6, 5, 1, 1, 0, 0,
       {{0x100, 1, 0x13, 64, 32, d}, {0x3000, 4, 0, 256, 1, c}, {0x3001, 4, 0, 256, 1, c}}},
      {"PSMT4 CSM2", game::kPictureUpload, 0x14, 1, 6, 5, 1, 1, 0, 0,
       {{0x100, 1, 0x14, 64, 32, d}, {0x3000, 1, 0, 16, 1, c}, {0x3001, 1, 0, 16, 1, c}}},
      {"given bases", game::kUploadSync, 0x13, 4, 8, 8, 0, 1, 0x5000, 0x7FF0,
       {{0x5000, 4, 0x13, 256, 256, d}, {0x7FF0, 1, 0, 16, 16, c}, {0x7FF4, 1, 0, 16, 16, c + 1024}}},
      {"a CLUT base beyond 15 bits passes as a signed halfword", game::kUploadSync, 0x14, 1, 6, 5, 0, 0, 0x20, 0x8001,
       {{0x20, 1, 0x14, 64, 32, d}, {0xFFFF8001u, 1, 0, 8, 2, c}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    // Each routine sets up its transfer in a fixed record of its own, and Transfers checks that
    // the set-up and the start both use it.
    const u32 record = k.routine == game::kPictureUpload ? 0x01D25F10 : 0x01D25F70;
    Rows rows({k.routine});
    StandIns s;
    s.Add(game::kSync, StandIns::Returns(0));
    s.Add(game::kFillUpload, StandIns::Returns(6));
    s.Add(game::kFlushCache, StandIns::Returns(0));
    s.Add(game::kRunLoadImage, StandIns::Returns(0));
    s.Strict({k.routine});
    // Channel 2's control register and the GIF status are scripted to read as idle, so that the
    // waits end at their first look. Without this the polls would depend on whatever the registers
    // hold.
    ScriptedRegister chcr(0x1000A000);
    chcr.Reads({0});
    ScriptedRegister stat(0x10003020);
    stat.Reads({0});
    LayPicture(k.psm, k.tbw, k.tw, k.th, 0x100, 0x3000, k.csm, k.n, 0x10000);
    const MemorySnapshot snap({{kPic, 64}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kPic, k.a1, k.a2});
    LoopHeads h(ctx);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.v0, kPic + 0x12340) << k.what;
    // A strip holds at most 65536 bytes: 512 pixels of 8 bits allow 128 lines, of 4 bits 256. Each
    // further strip moves the source by 65536 and the GS base by 0x100 blocks of 256 bytes, which
    // is the same amount.
    EXPECT_EQ(Transfers(s, record), k.want) << k.what;
    EXPECT_EQ(snap.Describe(), "") << "the picture is only read";
    // Order: the path wait, then per transfer set-up, FlushCache, start, with the polls between.
    ASSERT_EQ(s.Calls(game::kSync).size(), 1u);
    EXPECT_EQ(s.Calls(game::kSync)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kSync)[0].Ra(), k.routine + 16);
    // The wanted list has the strips first and then n + 1 CLUTs, so the rest of its length is the
    // number of strips. The two groups come from different call sites, which the loop below tells
    // apart by this number.
    const size_t strips = k.want.size() - (k.n + 1);
    for (size_t i = 0; i < k.want.size(); ++i) {
      const u32 site = i < strips ? k.routine + 16 : k.routine + 40;
      EXPECT_EQ(s.Calls(game::kFillUpload)[i].Ra(), site + 8);
      EXPECT_EQ(s.Calls(game::kFlushCache)[i].Ra(), site + 16);
      EXPECT_EQ(s.Calls(game::kFlushCache)[i].Arg(0), 0u);
      EXPECT_EQ(s.Calls(game::kRunLoadImage)[i].Ra(), site + 24);
    }
    // Charges: each strip, each CLUT pass, and one D2_CHCR read per poll (all idle here).
    EXPECT_EQ(h.Count(k.routine), strips + 2 * (k.n + 1) + 1) << k.what;
  }
}

TEST(PictureUpload, SizeZeroSkipAndPolls) {
  Rows rows({game::kPictureUpload, game::kPictureNext, game::kUploadSync});
  StandIns s;
  s.Add(game::kSync);
  s.Add(game::kFillUpload);
  s.Add(game::kFlushCache);
  s.Add(game::kRunLoadImage);
  s.Strict({game::kPictureUpload, game::kPictureNext, game::kUploadSync});
  ScriptedRegister chcr(0x1000A000);
  chcr.Reads({0});
  ScriptedRegister stat(0x10003020);
  stat.Reads({0});
  Poison(kPic, 64);
  // A size of 0 ends a row of pictures: both uploads return 0 before they wait for anything or
  // touch a register, and the step to the next picture stays where it is.
  Put32(kPic, 0);
  EXPECT_EQ(Call(game::kPictureUpload, {kPic}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Call(game::kUploadSync, {kPic, 1, 2}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Call(game::kPictureNext, {kPic}, Returns::kWord).v0, kPic);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_TRUE(DeviceLog().empty()) << DescribeDeviceLog();
  Put32(kPic, 0xFFFFFFF0);
  // The size is added as a signed number, so 0xFFFFFFF0 leads 16 bytes back.
  EXPECT_EQ(Call(game::kPictureNext, {kPic}, Returns::kWord).v0, static_cast<u64>(kPic - 16));
  // A poll that sees the channel busy once and a path active once: it reads D2_CHCR again, then
  // starts over from D2_CHCR after GIF_STAT.
  chcr.Reads({0x100, 0});
  stat.Reads({0x400, 0});
  LayPicture(0x13, 1, 6, 5, 0x100, 0x3000, 0, 0, 0x1000);
  Call(game::kPictureUpload, {kPic});
  EXPECT_EQ(DescribeDeviceLog(),
            "R 0x1000A000 -> 0x00000100\nR 0x1000A000 -> 0x00000000\nR 0x10003020 -> 0x00000400\n"
            "R 0x1000A000 -> 0x00000000\nR 0x10003020 -> 0x00000000\n"
            "R 0x1000A000 -> 0x00000000\nR 0x10003020 -> 0x00000000\n");
}

TEST(PictureUpload, FormatsWithoutAStripHeightStop) {
  Rows rows({game::kPictureUpload});
  StandIns s;
  s.Add(game::kSync);
  s.Strict({game::kPictureUpload});
  // The first two formats have no strip rule, the other two have one but are only 2 and 1 pixels
  // wide, too narrow for any of its cases. They must stop loudly instead of uploading with an
  // unset strip height.
  for (auto [psm, tw] : std::vector<std::pair<u32, u32>>{{0x00, 6}, {0x02, 6}, {0x14, 1}, {0x13, 0}}) {
    LayPicture(psm, 1, tw, 3, 0, 0, 0, 0, 0x100);
    try {
      Call(game::kPictureUpload, {kPic});
      ADD_FAILURE() << "no stop for psm " << psm;
    } catch (const zo2zori::Unimplemented& u) {
      // The message carries the pixel format in decimal, so 0x14 is looked for as 20. This holds
      // for the narrow pictures too, where the width is what led to the stop.
      const std::string want = "case " + std::to_string(psm) + " of the translated function 0x0024A4D0";
      EXPECT_NE(u.text.find(want), std::string::npos)
          << u.text;
    }
  }
}

// ---- the framed window drawer ----

// The frame pieces' set-up records: the nine pieces as UV sets 0-8, the four corners as 10-13.
void LayFrameData() {
  LayBoxData();
  for (u32 k = 0; k < 9; ++k) PutWords(0x00427550 + 32 * k, {16 * k, 16 * k + 1, 0, 0, 16 * k + 2, 16 * k + 3, 0, 0});
  // The corners get the numbers 10 to 13, leaving a gap after the nine pieces, so a decoded corner
  // cannot be taken for a window piece.
  for (u32 k = 10; k < 14; ++k) {
    PutWords(0x00427A70 + 32 * (k - 10), {16 * k, 16 * k + 1, 0, 0, 16 * k + 2, 16 * k + 3, 0, 0});
  }
}

// The start of a window packet as the decoder prints it. Only the blend setting and the number of
// vertices change between the styles and passes, so these are the parameters.
std::string FrameHead(const char* alpha, const char* nloop) {
  return std::string("tag 4 0 0 0 0 1 e\nad 47 30003\nad 42 ") + alpha + "\nad 14 0\nad 6 8007910621312bb0\ntag " +
         nloop + " 1 1 156 0 3 315\n";
}

TEST(FrameDrawer, AWorkedRectangleInBothStylesDecoded) {
  Rows rows({game::kFrameDrawer});
  StandIns s;
  s.Add(game::kSpriteWriter, SpriteWriterStandIn);
  s.Add(game::kSender);
  s.Strict({game::kFrameDrawer});
  for (u8 style : {u8{0}, u8{1}}) {
    // The odd level shows the rounding: in the corner style the first pass takes half of it in
    // whole numbers, so 127 gives 63 while the second pass keeps 127.
    for (float level : {128.0f, 127.0f}) {
      LayFrameData();
      Poison(kPanel, 160);
      PutRecord(kPanel, {F32(0, 100.0f), F32(4, 50.0f), F32(8, 200.0f), F32(12, 100.0f), U8(32, 1), U8(33, 1),
                         U8(35, 0), F32(36, level), U8(44, 1), U8(46, style)});
      const MemorySnapshot snap({{kPanel - 16, 192}, {kBuffer0, 0x400}});
      lifted::Context ctx = NewGuestContext();
      SetArgs(ctx, {kPanel});
      LoopHeads h(ctx);
      CallGuest(ctx, game::kFrameDrawer);
      // Both styles end at 960 bytes by different ways: 96 of head and nine sprites of 96, or two
      // passes of 96 and four sprites each, 2 * 480.
      EXPECT_EQ(snap.ChangesOutside({{kBuffer0, 960}}), "");
      ASSERT_FALSE(s.Calls(game::kSender).empty());
      EXPECT_EQ(s.Calls(game::kSender).back().Arg(0), kBuffer0 + 960);
      const u32 a = static_cast<u32>(level);
      std::string want;
      if (style == 0) {
        const std::array<u32, 4> col{255, 160, 128, a};
        // The pieces are 8 units wide and lie half outside, so the window reaches from (96, 46) to
        // (304, 154). The edges between the corners are 200 - 8 = 192 long and the sides 100 - 8 =
        // 92.
        want = FrameHead("48", "18") + SpriteLine(0, col, 104, 46, 192, 8, 0) + "\n" +
               SpriteLine(1, col, 104, 146, 192, 8, 0) + "\n" + SpriteLine(2, col, 96, 54, 8, 92, 0) + "\n" +
               SpriteLine(3, col, 296, 54, 8, 92, 0) + "\n" + SpriteLine(4, col, 96, 46, 8, 8, 0) + "\n" +
               SpriteLine(5, col, 296, 46, 8, 8, 0) + "\n" + SpriteLine(6, col, 96, 146, 8, 8, 0) + "\n" +
               SpriteLine(7, col, 296, 146, 8, 8, 0) + "\n" + SpriteLine(8, col, 104, 54, 192, 92, 0) + "\nend\n";
        EXPECT_EQ(h.Heads().size(), 0u);
      } else {
        for (int pass = 0; pass < 2; ++pass) {
          // The first pass takes white away with ALPHA 42, the second adds the colour with 48. The
          // 28-unit corners stand 12 units outside the rectangle and 16 inside: 100 - 12 = 88 on
          // the left, 300 - 16 - 4 = 280 on the right.
          const std::array<u32, 4> col = pass == 0 ? std::array<u32, 4>{255, 255, 255, a / 2}
                                                   : std::array<u32, 4>{255, 200, 160, a};
          want += FrameHead(pass == 0 ? "42" : "48", "8") + SpriteLine(10, col, 88, 38, 28, 28, 0) + "\n" +
                  SpriteLine(11, col, 280, 38, 28, 28, 0) +
                  "\n" + SpriteLine(12, col, 88, 130, 28, 28, 0) + "\n" + SpriteLine(13, col, 280, 130, 28, 28, 0) +
                  "\n";
        }
        want += "end\n";
        EXPECT_EQ(h.Count(0x0024D748), 2u);
      }
      // The first pass's sprite tag has EOP set, so the decoder ends there; decode the second
      // pass on its own.
      std::string got = ModelText(Decoder(), HexBytes(GetBytes(kBuffer0, style == 0 ? 960 : 480)) + "\\n");
      if (style != 0) got += ModelText(Decoder(), HexBytes(GetBytes(kBuffer0 + 480, 480)) + "\\n");
      std::string expected = want;
      if (style != 0) {
        // The search starts at 10 to skip the tag at the very beginning and find the one of the
        // second pass. An end line goes in there, because two separate decodings each print their
        // own.
        const size_t second = expected.find("tag 4 0 0 0 0 1 e", 10);
        expected.insert(second, "end\n");
      }
      EXPECT_EQ(got, expected) << "style " << int{style} << " level " << level;
    }
  }
}

TEST(FrameDrawer, VisibilityTable) {
  struct Case {
    u8 state, settled, delay, pulse;
    u32 w, h;
    bool drawn;
  };
  const u32 one = Bits(10.0f);
  // clang-format off
  const std::vector<Case> cases = {
      {0, 1, 0, 1, one, one, false}, {3, 1, 0, 1, one, one, false},       {1, 1, 2, 1, one, one, false},
      {1, 0, 0, 1, one, one, false}, {1, 1, 0, 1, one, one, true},        {2, 0, 5, 1, one, one, true},
      {2, 1, 0, 1, 0, one, false},   {2, 1, 0, 1, 0x80000000u, one, false}, {2, 1, 0, 1, one, 1, false},
      {2, 1, 0, 0, one, one, false}, {255, 1, 0, 1, one, one, false},
  };
  // clang-format on
  Rows rows({game::kFrameDrawer});
  StandIns s;
  s.Add(game::kSpriteWriter, SpriteWriterStandIn);
  s.Add(game::kSender);
  s.Strict({game::kFrameDrawer});
  for (const Case& k : cases) {
    LayFrameData();
    PutRecord(kPanel, {F32(0, 20.0f), F32(4, 20.0f), U32(8, k.w), U32(12, k.h), U8(32, k.state), U8(33, k.settled),
                       U8(35, k.delay), F32(36, 64.0f), U8(44, k.pulse), U8(46, 0)});
    const MemorySnapshot snap({{kBuffer0, 0x400}, {game::kBufferIndex, 4}});
    const size_t sent = s.Calls(game::kSender).size();
    Call(game::kFrameDrawer, {kPanel});
    ASSERT_EQ(s.Calls(game::kSender).size(), sent + (k.drawn ? 1 : 0)) << int{k.state} << " " << int{k.settled};
    if (!k.drawn) {
      // An element that is not drawn must not leave a half-written packet either: the buffer and
      // its index have to be as before.
      EXPECT_EQ(snap.Describe(), "");
    }
  }
  // Sprite call sites, the frame's colour block, a narrow rectangle's negative sizes.
  LayFrameData();
  PutRecord(kPanel, {F32(0, 20.0f), F32(4, 20.0f), F32(8, 6.0f), F32(12, 6.0f), U8(32, 2), F32(36, 64.0f), U8(44, 1),
                     U8(46, 0)});
  const size_t before = s.Calls(game::kSpriteWriter).size();
  Call(game::kFrameDrawer, {kPanel});
  ASSERT_EQ(s.Calls(game::kSpriteWriter).size(), before + 9);
  for (u32 i = 0; i < 9; ++i) {
    const RecordedCall& c = s.Calls(game::kSpriteWriter)[before + i];
    EXPECT_EQ(c.Ra(), game::kFrameDrawer + 16 + 8 * i);
    EXPECT_EQ(c.Arg(2), kTestSp - 32);
    EXPECT_EQ(c.fpr[4], 0u) << "depth 0";
  }
  // The rectangle is only 6 wide, so the top edge comes out as 6 - 8 = -2. The drawer passes
  // negative sizes on as calculated and leaves it to the writer.
  EXPECT_EQ(s.Calls(game::kSpriteWriter)[before].fpr[2], Bits(-2.0f));
  EXPECT_EQ(s.Calls(game::kSender).back().Ra(), game::kFrameDrawer + 120);
}

// ---- the framed sprite element drawer ----

// A model of the packet sender for the index: a packet of one quadword or more switches the
// current buffer.
void SenderStandIn(lifted::Context& c) {
  const u32 index = Get32(game::kBufferIndex), start = Get32(game::kBufferStarts + 4 * index);
  // The length is taken from the end pointer as a signed number of quadwords, so an empty packet
  // does not switch. The body's 192 bytes count as 12 and move the frame's packet into the other
  // buffer.
  if (static_cast<i32>(static_cast<u32>(c.gpr[lifted::kA0]) - start) >> 4 >= 1)
    Put32(game::kBufferIndex, index == 0 ? 1 : 0);
}

void LaySpriteElement(u8 state, u8 delay, u8 framed, float w, float h) {
  LayBoxData();
  Poison(kBuffer1, 0x400);
  for (u32 k = 0; k < 8; ++k) PutWords(0x004277D0 + 32 * k, {16 * k, 16 * k + 1, 0, 0, 16 * k + 2, 16 * k + 3, 0, 0});
  // The body gets number 9 and the frame pieces 0 to 7, so the two cannot be confused in the
  // decoded text.
  PutWords(game::kBodyUv, {16 * 9, 16 * 9 + 1, 0, 0, 16 * 9 + 2, 16 * 9 + 3, 0, 0});
  Poison(kPanel, 128);
  // The GS settings of the body are in the record itself, written here in decimal: 72 is ALPHA 48
  // in the decoder's hexadecimal, 96 is TEX1 60 and 342 is the primitive 156.
  PutRecord(kPanel, {F32(0, 100.0f), F32(4, 50.0f), F32(8, w), F32(12, h), F32(24, 7.0f), U32(36, game::kBodyUv),
                     U64(40, 0x8007910625323040u), U64(48, 96), U64(56, 0x30003), U64(64, 72), U8(72, state),
                     U8(75, delay), U8(76, framed), U16(78, 342), U32(96, 180), U32(100, 112), U32(104, 64),
                     U32(108, 128), U32(112, 181), U32(116, 113), U32(120, 65), U32(124, 100)});
}

TEST(SpriteDrawer, BodyAndFrameOfAHandWorkedSpriteDecoded) {
  Rows rows({game::kSpriteDrawer});
  StandIns s;
  s.Add(game::kSpriteWriter, SpriteWriterStandIn);
  s.Add(game::kSender, SenderStandIn);
  s.Strict({game::kSpriteDrawer});
  for (u8 framed : {u8{0}, u8{1}}) {
    LaySpriteElement(1, 0, framed, 200.0f, 100.0f);
    const MemorySnapshot snap({{kPanel - 16, 160}, {kBuffer0, 0x400}, {kBuffer1, 0x400}});
    Call(game::kSpriteDrawer, {kPanel});
    // The body takes 96 bytes of head and one sprite of 96. The frame's head has only two register
    // writes, 64 bytes, and eight sprites follow: 64 + 768 = 832.
    EXPECT_EQ(snap.ChangesOutside({{kBuffer0, 192}, {kBuffer1, framed ? 832u : 0u}, {game::kBufferIndex, 4}}), "");
    EXPECT_EQ(Get32(game::kBufferIndex), framed ? 0u : 1u) << "one switch per packet";
    const std::string body = "tag 4 0 0 0 0 1 e\nad 47 30003\nad 42 48\nad 14 60\nad 6 8007910625323040\n"
                             "tag 2 1 1 156 0 3 315\n" +
                             SpriteLine(9, {180, 112, 64, 128}, 100, 50, 200, 100, 7) + "\nend\n";
    EXPECT_EQ(ModelText(Decoder(), HexBytes(GetBytes(kBuffer0, 192)) + "\\n"), body);
    if (framed) {
      const std::array<u32, 4> col{181, 113, 65, 100};
      // The frame's pieces are 16 units wide and stand 5 units outside the body, so they start at
      // 95 and 45. The long edges cover what the corners leave, 200 - 22 = 178 and 100 - 22 = 78.
      // There is no centre piece.
      const std::string frame = "tag 2 0 0 0 0 1 e\nad 14 0\nad 6 8007910621312bb0\ntag 16 1 1 156 0 3 315\n" +
                                SpriteLine(0, col, 95, 45, 16, 16, 7) + "\n" + SpriteLine(1, col, 111, 45, 178, 16, 7) +
                                "\n" + SpriteLine(2, col, 289, 45, 16, 16, 7) + "\n" +
                                SpriteLine(3, col, 95, 139, 16, 16, 7) + "\n" +
                                SpriteLine(4, col, 111, 139, 178, 16, 7) + "\n" +
                                SpriteLine(5, col, 289, 139, 16, 16, 7) + "\n" + SpriteLine(6, col, 95, 61, 16, 78, 7) +
                                "\n" + SpriteLine(7, col, 289, 61, 16, 78, 7) + "\nend\n";
      EXPECT_EQ(ModelText(Decoder(), HexBytes(GetBytes(kBuffer1, 832)) + "\\n"), frame);
    }
  }
  const auto& sends = s.Calls(game::kSender);
  // The unframed run sends one packet and the framed one two. In the same way the ten writes are
  // the two bodies first and then the eight frame pieces, which explains the indices below.
  ASSERT_EQ(sends.size(), 3u);
  EXPECT_EQ(sends[0].Arg(0), kBuffer0 + 192);
  EXPECT_EQ(sends[0].Ra(), game::kSpriteDrawer + 24);
  EXPECT_EQ(sends[2].Arg(0), kBuffer1 + 832);
  EXPECT_EQ(sends[2].Ra(), game::kSpriteDrawer + 96);
  const auto& writes = s.Calls(game::kSpriteWriter);
  ASSERT_EQ(writes.size(), 10u);
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(writes[2 + i].Ra(), game::kSpriteDrawer + 32 + 8 * i);
    // The colours are read directly from the record, the frame's at 112 and the body's at 96. The
    // box and window drawers pass a colour block in their own stack frame instead.
    EXPECT_EQ(writes[2 + i].Arg(2), kPanel + 112);
  }
  EXPECT_EQ(writes[1].Arg(2), kPanel + 96);
}

TEST(SpriteDrawer, VisibilityTable) {
  struct Case {
    u8 state, delay;
    float w, h;
    bool drawn;
  };
  // States 0 and 3 are not drawn and state 1 waits for its delay. Every other state listed is
  // drawn without regard to the delay, 4 and 255 included, so this is a test against certain
  // states and not a list of permitted ones.
  const std::vector<Case> cases = {{0, 0, 10, 10, false},  {3, 0, 10, 10, false},  {1, 3, 10, 10, false},
                                   {1, 0, 0, 10, false},   {1, 0, 10, -0.0f, false}, {2, 3, 10, 10, true},
                                   {4, 0, 10, 10, true},   {255, 9, 10, 10, true},  {1, 0, 10, 10, true}};
  Rows rows({game::kSpriteDrawer});
  StandIns s;
  s.Add(game::kSpriteWriter, SpriteWriterStandIn);
  s.Add(game::kSender, SenderStandIn);
  s.Strict({game::kSpriteDrawer});
  for (const Case& k : cases) {
    LaySpriteElement(k.state, k.delay, 1, k.w, k.h);
    const MemorySnapshot snap({{kBuffer0, 0x400}, {kBuffer1, 0x400}, {game::kBufferIndex, 4}});
    const size_t sent = s.Calls(game::kSender).size();
    Call(game::kSpriteDrawer, {kPanel});
    // The fixture switches the frame on for each case, so a drawn element must send two packets.
    EXPECT_EQ(s.Calls(game::kSender).size(), sent + (k.drawn ? 2 : 0)) << int{k.state};
    if (!k.drawn) {
      EXPECT_EQ(snap.Describe(), "") << int{k.state};
    }
  }
  // Width 10: the top and bottom edges get width -12.
  EXPECT_EQ(s.Calls(game::kSpriteWriter).back().fpr[3], Bits(-12.0f));
  // The last eight writes are the frame pieces of the final case. Seven from the end is the second
  // of them, the top edge, whose width is 10 - 22 = -12; the last is the right side, with the same
  // number as its height.
  EXPECT_EQ(s.Calls(game::kSpriteWriter)[s.Calls(game::kSpriteWriter).size() - 7].fpr[2], Bits(-12.0f));
}

// ---- element initialisers ----

// The record's expected bytes: the poison with the fields the initialiser writes laid on it.
std::vector<u8> Expected(u32 length, std::initializer_list<std::pair<u32, std::vector<u8>>> fields) {
  std::vector<u8> out(length, 0xCD);
  for (const auto& [offset, bytes] : fields) {
    for (size_t i = 0; i < bytes.size(); ++i) out[offset + i] = bytes[i];
  }
  return out;
}
// The bytes of a word, lowest first, as the guest's memory holds them; D below does the same for
// 64 bits.
std::vector<u8> W(u32 v) { return {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)}; }
std::vector<u8> D(u64 v) {
  std::vector<u8> out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
  return out;
}

TEST(ElementInitialisers, PanelStoresExactlyItsColumn) {
  Rows rows({game::kElementInit});
  Poison(kRecord - 16, 192);
  const MemorySnapshot snap({{kRecord - 16, 192}});
  // The delay of 260 does not fit its byte and must be stored as 260 - 256 = 4.
  Call(game::kElementInit, {kRecord, 2, 99, 119, 255, 134, 45, 260}, Returns::kNothing,
       {408.0f, 80.0f, 160.0f, 144.0f, 4.0f});
  EXPECT_EQ(snap.ChangesOutside({{kRecord, 160}}), "");
  // The words at 0 and 4 and the byte at 33 are missing from the list on purpose: the initialiser
  // does not set the current position or the settled count, and a caller finds there what was in
  // the memory before.
  const std::vector<u8> want = Expected(
      160, {{8, W(0)},         {12, W(0)},        {16, W(Bits(408.0f))}, {20, W(Bits(80.0f))}, {24, W(Bits(160.0f))},
            {28, W(Bits(144.0f))}, {32, {0}},     {34, {0, 4}},          {40, W(Bits(4.0f))},   {44, {1, 0, 0, 0, 0}},
            {52, W(0)},        {64, W(2)},        {68, W(99)},           {72, W(119)},          {76, W(0)},
            {80, W(255)},      {84, W(134)},      {88, W(45)},           {92, W(0)},            {112, W(2)},
            {116, W(77)},      {120, W(99)},      {124, W(0)}});
  EXPECT_EQ(GetBytes(kRecord, 160), want);
}

TEST(ElementInitialisers, SpriteStoresExactlyItsColumnFromRegistersAndStackSlots) {
  Rows rows({game::kSpriteInit});
  Poison(kRecord - 16, 160);
  const MemorySnapshot snap({{kRecord - 16, 160}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, 180, 112, 64, 181, 113, 65, 0x1234567800030003u});
  // The slots carry extra high bits to show how much of each is kept: 0xFFFF0156 is stored as the
  // halfword 0x0156, 0x101 as the byte 1 and 0x10A as the byte 0x0A. The last register argument,
  // on the other hand, keeps its full 64 bits.
  const std::vector<u64> slots = {72,       0x8007910625323040u, 96,   0xFFFF0156u,
                                  0x427070, 0x101,               ~0ull, 0x10A};
  for (int n = 0; n < 8; ++n) SetStackArg(ctx, n, slots[n]);
  // The fifth float goes to offset 24, between the position and the size, and the sixth is the
  // ease at 80. Different values for each make a swapped pair visible.
  const float floats[6] = {104.0f, 56.0f, 432.0f, 240.0f, 2.5f, 1.0f};
  for (int f = 0; f < 6; ++f) SetFloatArg(ctx, f, floats[f]);
  CallGuest(ctx, game::kSpriteInit);
  EXPECT_EQ(snap.ChangesOutside({{kRecord, 128}}), "");
  const std::vector<u8> want = Expected(
      128, {{8, W(0)},           {12, W(0)},          {16, W(Bits(104.0f))}, {20, W(Bits(56.0f))},
            {24, W(Bits(2.5f))}, {28, W(Bits(432.0f))}, {32, W(Bits(240.0f))}, {36, W(0x427070)},
            {40, D(0x8007910625323040u)}, {48, D(96)}, {56, D(0x1234567800030003u)}, {64, D(72)},
            {72, {0}},           {75, {0x0A, 0x01}},  {78, {0x56, 0x01}},    {80, W(Bits(1.0f))},
            {84, {0xFF, 0xFF}},  {96, W(180)},        {100, W(112)},         {104, W(64)},
            {108, W(128)},       {112, W(181)},       {116, W(113)},         {120, W(65)},
            {124, W(128)}});
  EXPECT_EQ(GetBytes(kRecord, 128), want);
}

TEST(ElementInitialisers, TextBoxFormatsItsTextBeforeTheState) {
  Rows rows({game::kTextInit});
  StandIns s;
  s.Add(game::kSprintf, StandIns::Returns(5));
  // The record is captured while the print is being called, which shows the order of the stores:
  // the alpha at 92 is already there and the state at 32 is still poison.
  s.Capture(game::kSprintf, {StandIns::At(kRecord, 144)});
  s.Strict({game::kTextInit});
  Poison(kRecord - 16, 176);
  const MemorySnapshot snap({{kRecord - 16, 176}});
  const CallResult r = Call(game::kTextInit, {kRecord, 0x00431230, 0x113}, Returns::kWord,
                            {200.0f, 40.0f, 240.0f, 32.0f, 16.0f});
  // The routine does not set v0 after the print, so its caller receives the print's return value.
  EXPECT_EQ(r.Word(), 5) << "v0 as the print left it";
  ASSERT_EQ(s.Calls(game::kSprintf).size(), 1u);
  const RecordedCall& c = s.Calls(game::kSprintf)[0];
  EXPECT_EQ(c.Arg(0), kRecord + 48);
  EXPECT_EQ(c.Arg(1), 0x00440E70u);
  EXPECT_EQ(c.Arg(2), 0x00431230u);
  EXPECT_EQ(c.Ra(), 0x0024DFA0u + 16);
  EXPECT_EQ(c.windows[0][32], 0xCD) << "the state is stored after the text";
  EXPECT_EQ(c.windows[0][92], 128) << "the alphas before it";
  EXPECT_EQ(snap.ChangesOutside({{kRecord, 136}}), "");
  const std::vector<u8> want = Expected(
      136, {{8, W(0)},  {12, W(0)},  {16, W(Bits(200.0f))}, {20, W(Bits(40.0f))}, {24, W(Bits(240.0f))},
            {28, W(Bits(32.0f))}, {32, {0}}, {34, {0x13}},  {38, {0}},            {64, W(Bits(16.0f))},
            {80, W(5)}, {84, W(125)}, {88, W(150)},         {92, W(128)},         {96, W(2)},
            {100, W(99)}, {104, W(119)}, {108, W(128)}});
  EXPECT_EQ(GetBytes(kRecord, 136), want);
}

}  // namespace
