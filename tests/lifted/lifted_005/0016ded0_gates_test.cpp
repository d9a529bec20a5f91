// Tests of the shared aim-point and fire routines, the action level and the chance gates
// (generated/guest/lifted_005/0016ded0.cpp). Float expectations are exact in single precision
// (small integers and halves) unless a comment says how they were computed.
#include <gtest/gtest.h>

#include <bit>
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

// Entry addresses of routines called directly by number in the tests below.
constexpr u32 kPutWord = 0x00171A60, kSwap = 0x00171A70;
constexpr u32 kLevel = 0x00171148, kCounterRating = 0x00171288, kArmourRating = 0x00171320;

// Blocks spaced 0x400 apart; the largest snapshot of a unit is 0x180 bytes, so neighbouring blocks
// cannot overlap in it.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kTarget = 0x01000800, kOther = 0x01000c00;
constexpr u32 kParams = 0x01001000, kBlock = 0x01001400;

// Reads the little-endian word at byte offset `at` of captured window `w`. Both indexes go through
// at(), so an offset beyond the captured bytes throws instead of reading stray memory.
u32 WindowWord(const RecordedCall& call, size_t w, size_t at) {
  const std::vector<u8>& b = call.windows.at(w);
  return static_cast<u32>(b.at(at)) | static_cast<u32>(b.at(at + 1)) << 8 | static_cast<u32>(b.at(at + 2)) << 16 |
         static_cast<u32>(b.at(at + 3)) << 24;
}

// ---- fire and aim point ----

TEST(FireAt, AimsAtTheBodysCentreAndPassesTheUnitsTarget) {
  struct Case {
    const char* name;
    // Address of the body to aim at, passed in a3; 0 asks for a shot without an aim point.
    u32 at;
  };
  const std::vector<Case> cases = {{"at the unit's target", kTarget}, {"at another body", kOther}, {"no aim point", 0}};
  Rows rows({game::kUnitFire, game::kCopyQuadword});  // the real vector copy builds the aim point
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kFire, StandIns::Returns(0xFFFFFFFF80000002ull));
    // The aim point is a temporary in a guest frame, so its 16 bytes are copied during the call.
    s.Capture(game::kFire, {StandIns::AtRegister(lifted::kA3, 16)});
    Put32(kUnit + 304, kTarget);
    // The target's y of 10 and height of 4 give a centre at 10 - 0.5 x 4 = 8; the other body gives
    // -6 - 0.5 x 3 = -7.5. The lanes x, z and w are taken over as they are.
    PutVec(kTarget + 16, {1.0f, 10.0f, 3.0f, 1.0f});
    PutF32(kTarget + 216, 4.0f);
    PutVec(kOther + 16, {-2.0f, -6.0f, 8.0f, 0.5f});
    PutF32(kOther + 216, 3.0f);
    // Taken after the set-up and compared at the end: halving the height must happen on a copy, so
    // neither body's position may change.
    MemorySnapshot snap({{kUnit, 0x180}, {kTarget, 0x100}, {kOther, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, 3, k.at});
    const GuestResult r = CallGuest(ctx, game::kUnitFire, Returns::kWord);
    EXPECT_EQ(r.v0, 0xFFFFFFFF80000002ull) << "the fire routine's v0 unchanged";
    ASSERT_TRUE(CallsAre(s, {game::kFire}));
    const RecordedCall& f = s.Calls(game::kFire)[0];
    EXPECT_EQ(f.Arg(0), kUnit);
    EXPECT_EQ(f.Arg(1), kBody);
    EXPECT_EQ(f.Arg(2), 3u);
    EXPECT_EQ(f.Arg(4), kTarget) << "t0 is always word +304";
    EXPECT_EQ(f.Ra(), game::kUnitFire + 24) << "the fire call's one site, after the aim point's copy";
    // A null body must reach the fire routine as a null pointer, not as the address of an unfilled
    // aim point.
    if (k.at == 0) {
      EXPECT_EQ(f.Arg(3), 0u);
    } else {
      // centre: y - 0.5 x height
      const float y = k.at == kTarget ? 8.0f : -7.5f;
      const float x = k.at == kTarget ? 1.0f : -2.0f, z = k.at == kTarget ? 3.0f : 8.0f;
      const float w = k.at == kTarget ? 1.0f : 0.5f;
      EXPECT_EQ(WindowWord(f, 0, 0), Bits(x));
      EXPECT_EQ(WindowWord(f, 0, 4), Bits(y));
      EXPECT_EQ(WindowWord(f, 0, 8), Bits(z));
      EXPECT_EQ(WindowWord(f, 0, 12), Bits(w));
      EXPECT_LT(f.Arg(3), f.Sp() + 0x100) << "the aim point lives in the caller's frame";
      EXPECT_GE(f.Arg(3), f.Sp());
    }
    EXPECT_EQ(snap.Describe(), "");
  }
}

// The new aim point is centre + f x (centre - old aim) in x, y and z. With f = 0.5, x is 4 + 0.5 x
// (4 - 1) = 5.5 and z is 6 + 0.5 x (6 - 1) = 8.5. With f = 0 it is the centre, and with f = -1 the
// old x, y and z come back.
TEST(LeadCorrection, MovesTheAimPointBeyondTheTargetsCentre) {
  struct Case {
    float f;
    std::vector<float> aim;  // x, y, z, w after
  };
  // centre (4, 2, 6, 1) from position (4, 5, 6, 1) and height 6; old aim (1, 1, 1, 9).
  const std::vector<Case> cases = {
      {0.0f, {4.0f, 2.0f, 6.0f, 1.0f}},
      {0.5f, {5.5f, 2.5f, 8.5f, 1.0f}},
      {-1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
      {2.0f, {10.0f, 4.0f, 16.0f, 1.0f}},
  };
  Rows rows({game::kLead, game::kCentre, game::kCopyQuadword, game::kVectorSub,
             game::kAdd});  // chain: the real centre and vector routines
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "f " << k.f);
    Put32(kUnit + 304, kTarget);
    PutVec(kTarget + 16, {4.0f, 5.0f, 6.0f, 1.0f});
    PutF32(kTarget + 216, 6.0f);
    // The old w of 9 differs from the centre's 1, so the expected w of 1 shows that this lane is
    // replaced by the centre's and not blended.
    PutVec(kUnit + 272, {1.0f, 1.0f, 1.0f, 9.0f});
    MemorySnapshot snap({{kUnit, 0x180}, {kTarget, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    SetFloatArg(ctx, 0, k.f);
    CallGuest(ctx, game::kLead);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(GetF32(kUnit + 272 + 4 * i), k.aim[i]) << "lane " << i;
    }
    // Just the aim point's 16 bytes may change; the target's position stays as it was although its
    // centre is derived from it.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 272, 16}}), "");
  }
}

// Checks how the temporaries are threaded through the calls. The fakes calculate nothing, so the
// pointers alone matter here.
TEST(LeadCorrection, CallsInOrderWithTheCentreInTheFrame) {
  Rows rows({game::kLead});
  StandIns s;
  s.Add(game::kCentre);
  s.Add(game::kVectorSub);
  s.Add(game::kAdd);
  Put32(kUnit + 304, kTarget);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit});
  SetFloatArg(ctx, 0, 1.0f);
  CallGuest(ctx, game::kLead);
  ASSERT_TRUE(CallsAre(s, {game::kCentre, game::kVectorSub, game::kAdd}));
  const RecordedCall& c = s.Calls(game::kCentre)[0];
  const RecordedCall& sub = s.Calls(game::kVectorSub)[0];
  const RecordedCall& add = s.Calls(game::kAdd)[0];
  EXPECT_EQ(c.Arg(1), kTarget);
  // The difference is centre minus old aim. It has to be taken before the add, whose output
  // overwrites the old aim at +272.
  EXPECT_EQ(sub.Arg(1), c.Arg(0));
  EXPECT_EQ(sub.Arg(2), kUnit + 272);
  EXPECT_EQ(add.Arg(0), kUnit + 272);
  EXPECT_EQ(add.Arg(1), c.Arg(0));
  // The add takes the buffer the subtraction wrote, so the difference must already be scaled by f
  // there.
  EXPECT_EQ(add.Arg(2), sub.Arg(0));
}

// The first block covers a store that skips a null object, the second an exchange that also
// returns both words.
TEST(WordRoutines, StoreIntoAnObjectAndExchange) {
  Rows rows({kPutWord, kSwap});
  {
    Poison(kOther, 0x100);
    // The snapshot includes the first 0x400 bytes of guest memory, so a store through a null
    // object, which would land at address 200, would be seen.
    MemorySnapshot snap({{kOther, 0x100}, {0, 0x400}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0x12345678});
    CallGuest(ctx, kPutWord);
    SetArgs(ctx, {kOther, 0x87654321});
    CallGuest(ctx, kPutWord);
    EXPECT_EQ(Get32(kOther + 200), 0x87654321u);
    EXPECT_EQ(snap.ChangesOutside({{kOther + 200, 4}}), "") << "a0 = 0 writes nothing";
  }
  {
    // Bit 31 is set in one word so that the returned registers show sign extension: v0 is the word
    // now at a0, v1 the word now at a1, widened to 64 bits.
    Put32(kUnit, 0x80000001);
    Put32(kUnit + 8, 0x00000002);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kUnit + 8});
    const GuestResult r = CallGuest(ctx, kSwap, Returns::kWordPair);
    EXPECT_EQ(Get32(kUnit), 2u);
    EXPECT_EQ(Get32(kUnit + 8), 0x80000001u);
    EXPECT_EQ(r.v0, 2u);
    EXPECT_EQ(r.v1, 0xFFFFFFFF80000001ull);
    // Both pointers name one word. The value must survive, which an exchange by repeated
    // exclusive-or would not manage: it would leave 0.
    SetArgs(ctx, {kUnit, kUnit});
    const GuestResult same = CallGuest(ctx, kSwap, Returns::kWordPair);
    EXPECT_EQ(Get32(kUnit), 2u);
    EXPECT_EQ(same.v0, 2u);
    EXPECT_EQ(same.v1, 2u);
  }
}

// ---- ratings and the action level ----

TEST(Ratings, BandsOfThePercentage) {
  // Both ratings fall as the percentage rises. The counter cases give 4 up to 30 percent, 2 at 50
  // and 55, 1 from 60 to 79 and 0 from 80. The armour cases give 3 below 30, 1 from 30 to 60 and 0
  // from 70.
  Rows rows({kCounterRating, kArmourRating});
  struct Case {
    // Signed on purpose: a negative numerator gets the worst rating, while a denominator of 0 or
    // below counts as full and gets 0.
    i32 num, den;
    u32 counter, armour;
  };
  // Percentages: 25, 30, 50, 55, 60, 70, 79, 80, 100; a bound falls into the band above.
  // clang-format off
  const std::vector<Case> cases = {
      {1, 4, 4, 3},    {3, 10, 4, 1},  {1, 2, 2, 1},   {11, 20, 2, 1}, {3, 5, 1, 1}, {7, 10, 1, 0},
      {79, 100, 1, 0}, {4, 5, 0, 0},   {5, 5, 0, 0},   {-1, 2, 4, 3},  // negative: below every bound
      {1, 0, 0, 0},    {0, -3, 0, 0},  // denominator not above 0: 100 percent
      {299, 1000, 4, 3},               // 29.9
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.num << "/" << k.den);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {static_cast<u32>(k.num), static_cast<u32>(k.den)});
    EXPECT_EQ(CallGuest(ctx, kCounterRating, Returns::kWord).v0, k.counter);
    // The arguments are set again because a call may overwrite the argument registers, and the
    // same context is reused.
    SetArgs(ctx, {static_cast<u32>(k.num), static_cast<u32>(k.den)});
    EXPECT_EQ(CallGuest(ctx, kArmourRating, Returns::kWord).v0, k.armour);
  }
}

// The level is the larger of the counter and armour ratings. For the first case 11/20 is 55
// percent, rating 2, and 29/100 rates 3, so the level is 3.
TEST(ActionLevel, TheHigherOfTheTwoRatings) {
  struct Case {
    const char* name;
    // Any nonzero byte forces level 0, whatever the ratings would give.
    i8 off;
    // The counters are signed halfwords: -5 over 10 gives -50 percent and level 4. Read unsigned,
    // 65531 over 10 would rate 0.
    i16 num, den;
    i32 armour, full;
    u32 level;
  };
  const std::vector<Case> cases = {
      {"armour below 30, counters 55", 0, 11, 20, 29, 100, 3},
      {"counters 40, armour full", 0, 2, 5, 100, 100, 4},
      {"all well", 0, 9, 10, 80, 100, 0},
      {"switched off", 1, 1, 10, 1, 100, 0},
      {"switched off (negative byte)", -1, 1, 10, 1, 100, 0},
      {"no denominators", 0, 1, 0, 0, 0, 0},
      {"counters 70, armour 50", 0, 7, 10, 50, 100, 1},
      {"counters over 16 bits read signed", 0, -5, 10, 100, 100, 4},
  };
  Rows rows({kLevel});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put8(game::kLevelOff, static_cast<u8>(k.off));
    Put16(0x003B8C8E, static_cast<u16>(k.num));
    Put16(0x003B8C8C, static_cast<u16>(k.den));
    Put32(0x002BB8F4, static_cast<u32>(k.armour));
    Put32(0x002BC0F0, static_cast<u32>(k.full));
    // Junk in both result words, so an expected 0 proves a store and not memory that was never
    // touched.
    Put32(game::kDifficultyLevel, 0xAAAAAAAA);
    Put32(game::kLevelNext, 0xBBBBBBBB);
    MemorySnapshot snap({{0x00440900, 0x20}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, kLevel);
    EXPECT_EQ(Get32(game::kDifficultyLevel), k.level);
    EXPECT_EQ(Get32(game::kLevelNext), 0u);
    // Within the 32 bytes watched, only the eight from 0x00440908 may change.
    EXPECT_EQ(snap.ChangesOutside({{0x00440908, 8}}), "");
  }
}

// Chain: the level the routine computes divides the odds of the real chance roll. J = 50 and a
// draw r = 120 x 16384: level 0 gives (r % 1638400) >> 14 = 20 < 50 (success), level 3 gives
// (r % 6553600) >> 14 = 120 (failure).
TEST(ActionLevel, DividesTheOddsOfTheChanceRoll) {
  Rows rows({kLevel, game::kChance});
  for (const bool low_armour : {false, true}) {
    SCOPED_TRACE(low_armour ? "level 3" : "level 0");
    StandIns s;
    // One fixed draw serves both runs, so the level is the sole cause of the different outcomes.
    s.Add(game::kRandom, StandIns::Returns(120u * 16384u));
    // Counters at 90 percent rate 0, which leaves the armour to decide: 10 of 100 gives level 3,
    // 100 of 100 gives level 0.
    Put16(0x003B8C8E, 9);
    Put16(0x003B8C8C, 10);
    Put32(0x002BB8F4, low_armour ? 10 : 100);
    Put32(0x002BC0F0, 100);
    Put32(kBody + 220, kParams);
    // The odds byte of action 2: the table starts at +268 of the parameters, which word +220 of
    // the body points to, and its entries are 16 bytes apart.
    Put8(kParams + 268 + 16 * 2, 50);
    Context ctx = NewGuestContext();
    // The level has to be computed first, because the chance roll reads the word this call stores.
    CallGuest(ctx, kLevel);
    SetArgs(ctx, {kUnit, kBody, 2});
    EXPECT_EQ(CallGuest(ctx, game::kChance, Returns::kWord).v0, low_armour ? 0u : 1u);
    EXPECT_EQ(s.Calls(game::kRandom).size(), 1u);
  }
}

// ---- gates ----

TEST(BoxGate, RollsOnlyInsideTheStrictBox) {
  struct Case {
    const char* name;
    // The half-widths go in as the first and second float arguments, elevation before bearing.
    float elev, bearing, he, hb;
    // Any nonzero value counts as a win. The value ending in 00 catches a test of the low byte
    // alone, and the gate still returns exactly 1.
    u64 roll;  // the chance routine's v0
    u32 result;
    bool rolls;
  };
  // The gate needs -he < elevation < he and -hb < bearing < hb. With zero or negative half-widths
  // nothing fits, not even angle 0. The case with elevation 0.7 and half-widths 0.5 and 2 would
  // pass if the two were swapped.
  const std::vector<Case> cases = {
      {"inside, roll wins", 0.1f, -0.2f, 0.5f, 0.5f, 1, 1, true},
      {"inside, roll any nonzero", 0.1f, -0.2f, 0.5f, 0.5f, 0xFFFFFFFFFFFFFF00ull, 1, true},
      {"inside, roll fails", 0.1f, -0.2f, 0.5f, 0.5f, 0, 0, true},
      {"bearing on the edge", 0.1f, 0.5f, 0.5f, 0.5f, 1, 0, false},
      {"bearing on the lower edge", 0.1f, -0.5f, 0.5f, 0.5f, 1, 0, false},
      {"elevation on the edge", -0.5f, 0.0f, 0.5f, 0.5f, 1, 0, false},
      {"elevation outside", 0.7f, 0.0f, 0.5f, 2.0f, 1, 0, false},
      {"zero half-widths", 0.0f, 0.0f, 0.0f, 0.0f, 1, 0, false},
      {"negative half-width", 0.0f, 0.0f, 0.5f, -1.0f, 1, 0, false},
  };
  Rows rows({game::kWindowAndChance});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(k.roll));
    // The angles sit at the same block offsets, +44 and +48, that the look-ahead routine fills for
    // the decision handlers.
    PutF32(kBlock + 44, k.elev);
    PutF32(kBlock + 48, k.bearing);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, kBlock, 3});
    SetFloatArg(ctx, 0, k.he);
    SetFloatArg(ctx, 1, k.hb);
    EXPECT_EQ(CallGuest(ctx, game::kWindowAndChance, Returns::kWord).v0, k.result);
    // Outside the box the chance routine must not run at all, so a miss does not use up a random
    // draw.
    ASSERT_EQ(s.Calls(game::kChance).size(), k.rolls ? 1u : 0u);
    if (k.rolls) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), 3u) << "a2 = the action index";
    }
  }
}

// Bit 0x40 of byte +90 ends the routine before the roll, and its result is that bit alone: 0xC0
// also returns 0x40. Bit 0x80 by itself does not block. A won roll hands 0x400 to the flag routine
// and returns that routine's v0 in full.
TEST(FlaggedRoll, RaisesBit0x400OnSuccess) {
  struct Case {
    const char* name;
    u8 flags;
    u64 roll;
    u64 result;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {"out of action", 0x40, 1, 0x40, {}},
      {"out of action and released", 0xC0, 1, 0x40, {}},
      {"release done only: the roll decides", 0x80, 0, 0, {game::kChance}},
      {"roll fails", 0x00, 0, 0, {game::kChance}},
      {"roll wins", 0x00, 1, 0xFFFFFFFF80000401ull, {game::kChance, game::kOrFlags}},
  };
  Rows rows({game::kPlainFire});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(k.roll));
    s.Add(game::kOrFlags, StandIns::Returns(0xFFFFFFFF80000401ull));
    Put8(kUnit + 90, k.flags);
    MemorySnapshot snap({{kUnit, 0x180}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, 0});
    EXPECT_EQ(CallGuest(ctx, game::kPlainFire, Returns::kWord).v0, k.result);
    ASSERT_EQ(s.Order(), k.calls);
    if (!s.Calls(game::kChance).empty()) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), 0u);
    }
    if (!s.Calls(game::kOrFlags).empty()) {
      EXPECT_EQ(s.Calls(game::kOrFlags)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kOrFlags)[0].Arg(1), 0x400u);
    }
    // The routine leaves the unit untouched itself; setting the flag is left to the called
    // routine, which is faked here.
    EXPECT_EQ(snap.Describe(), "");
  }
}

// The result is the old value minus 1 in every case, but it is stored only when the old value was
// above 0. So 1 gives 0 and stores it, while 0 returns -1 and stays 0, which keeps the counter
// from running below zero.
TEST(CountdownTick, LowersWhilePositive) {
  struct Case {
    i32 before, after, result;
  };
  const std::vector<Case> cases = {{5, 4, 4}, {1, 0, 0}, {0, 0, -1}, {-3, -3, -4}};
  Rows rows({game::kCountdown});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.before);
    Put32(game::kFireGate, static_cast<u32>(k.before));
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kCountdown, Returns::kWord).Word(), k.result);
    EXPECT_EQ(static_cast<i32>(Get32(game::kFireGate)), k.after);
  }
}

}  // namespace
