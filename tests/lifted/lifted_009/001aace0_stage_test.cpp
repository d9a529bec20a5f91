// Tests of the stage value fades and ramps, the music commands, the mission timer, mission end,
// map marker, stage flag and zone commands, and the random float, vector angle, projection and
// trivial handlers (generated/guest/lifted_009/001aace0.cpp), each run through the command
// handler table frame by frame. Values are worked out by hand, or powers of two whose sums are
// exact; the music fade's quotients come from a model of the EE division (the double quotient
// taken toward zero to single precision). The fade also runs as the game layer runs it, through
// its cutscene-skip override outside a skip.
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/cutscene_skip.h"
#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

constexpr u32 kMove = 0x001AB048, kChange = 0x001AB178, kRamp = 0x001AB0D8;
constexpr u32 kEnd = 0x001AAE98;
constexpr u32 kMarker = 0x001AB1F8, kFlags = 0x001AB360, kRelease = 0x001AB028;
constexpr u32 kEndNow = 0x001AB3C8, kNothing = 0x001AB578;
// Command blocks are 192 bytes apart; the tests use the sixth. Besides the operands they read the
// words at +132 and +140, where handlers keep counts between frames.
constexpr u32 kBlock = 0x01D00260 + 12 + 192 * 5, kCommand = 33;
// Where the stage data pointer is made to point, so the tables at fixed offsets from it fall in
// memory the test controls.
constexpr u32 kStage = 0x00800000;

void StartCommand(u32 handler, const std::vector<u32>& values) {
  StartCommandIn(kBlock, kCommand, 0x00000011, handler, values);
}

void Frame() { FrameOf(kBlock); }
bool Running() { return Get32(kBlock) == kCommand; }

// ---- stage values ----

TEST(StageFades, TheColourFadeStopsOneStepShortOfItsTargets) {
  // The targets are divided by 255, giving 1, 0 and 0.5. With n = 4 the first component moves by
  // (1 - 0) / 4 = 0.25, but the first frame adds nothing, so four frames make three steps and end
  // at 0.75. With n = 1 the colour does not move at all.
  struct Case {
    i32 n;
    std::vector<std::vector<float>> frames;  // the three components after each frame
  };
  // Components start at 0.0, 1.0, 0.5; targets 255, 0, 127.5 (on the 0-255 scale).
  const std::vector<Case> cases = {
      {4, {{0, 1, 0.5f}, {0.25f, 0.75f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.75f, 0.25f, 0.5f}}},
      {1, {{0, 1, 0.5f}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    Rows rows({game::kColourFade});
    Put32(game::kStageData, kStage);
    const u32 record = kStage + 0x76480 + 128 * 2;
    Poison(record, 128);
    PutWords(record + 112, {Bits(0), Bits(1), Bits(0.5f)});
    StartCommand(game::kColourFade, {2, Bits(255), Bits(0), Bits(127.5f), static_cast<u32>(k.n)});
    // The window takes in the records before and after this one, so a wrong index or stride shows
    // as a change outside the 12 colour bytes.
    MemorySnapshot snap({{record - 128, 384}});
    for (u32 f = 0; f < k.frames.size(); ++f) {
      SCOPED_TRACE(f);
      EXPECT_TRUE(Running());
      Frame();
      EXPECT_EQ(std::vector<float>({GetF32(record + 112), GetF32(record + 116), GetF32(record + 120)}), k.frames[f]);
    }
    EXPECT_FALSE(Running());
    EXPECT_EQ(Get32(kBlock + 132), static_cast<u32>(k.n));
    EXPECT_EQ(snap.ChangesOutside({{record + 112, 12}}), "");
  }
}

TEST(StageFades, TheMoveAndTheChangeAddTheirStepEveryFrameTheFirstIncluded) {
  struct Case {
    u32 handler;
    float operand;
    i32 n;
    std::vector<u32> values;  // the element after each frame
  };
  // The move's operand is a target: (10 - 2) / 4 = 2 per frame, from 2 up to 10. The change's
  // operand is an amount: 10 / 5 = 2 per frame, which ends at 12.
  const std::vector<Case> cases = {
      {kMove, 10, 4, {Bits(4), Bits(6), Bits(8), Bits(10)}},
      {kChange, 10, 5, {Bits(4), Bits(6), Bits(8), Bits(10), Bits(12)}},
      // No frames: the step is the largest finite float of the numerator's sign; 2 + it saturates.
      {kMove, 10, 0, {0x7F7FFFFF}},
      {kMove, -10, 0, {0xFF7FFFFF}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.handler + k.n);
    Rows rows({k.handler});
    Put32(game::kStageData, kStage);
    const u32 element = kStage + 0x79580 + 4 * 9;
    PutF32(element, 2.0f);
    StartCommand(k.handler, {9, Bits(k.operand), static_cast<u32>(k.n)});
    MemorySnapshot snap({{element - 64, 128}});
    for (u32 f = 0; f < k.values.size(); ++f) {
      SCOPED_TRACE(f);
      EXPECT_TRUE(Running());
      Frame();
      EXPECT_EQ(Get32(element), k.values[f]);
    }
    EXPECT_FALSE(Running());
    // The count ends one above n, unlike the colour fade's, which ends at n. With n = 0 the
    // command still runs one frame and the count is 1.
    EXPECT_EQ(Get32(kBlock + 132), static_cast<u32>(k.n + 1));
    EXPECT_EQ(snap.ChangesOutside({{element, 4}}), "");
  }
}

TEST(StageFades, TheRampAdvancesOutsideEventScenesAndIsPinnedAtItsLimit) {
  Rows rows({kRamp});
  Put32(game::kStageData, kStage);
  const u32 element = kStage + 0x79580 + 4 * 3;
  PutF32(element, 0.0f);
  // The margin within which a value counts as having reached its limit. At zero, the ramp has to
  // get there exactly.
  PutF32(0x0043FA38, 0.0f);
  Put8(game::kInputBlock, 0);
  // A limit of 1 over 8 frames gives steps of 0.125, which are exact in binary, so frame 8 lands
  // on 1.0 and frame 9 stays there.
  StartCommand(kRamp, {3, Bits(0), Bits(1), 8});
  for (int f = 1; f <= 9; ++f) {
    SCOPED_TRACE(f);
    Frame();
    EXPECT_EQ(GetF32(element), f < 8 ? 0.125f * static_cast<float>(f) : 1.0f);
    // Reaching the limit does not end the command: it goes on running and holds the value.
    EXPECT_TRUE(Running());
  }
  // An event scene holds the value; with the margin 0.25 a value of 0.75 is pinned all the same.
  Put8(game::kInputBlock, 1);
  PutF32(element, 0.5f);
  Frame();
  EXPECT_EQ(GetF32(element), 0.5f);
  // 0.75 is within 0.25 of the limit, so it is set to 1.0 even though the input byte still holds
  // back the steps.
  PutF32(0x0043FA38, 0.25f);
  PutF32(element, 0.75f);
  Frame();
  EXPECT_EQ(GetF32(element), 1.0f);
  // A limit below the value pins it at once.
  StartCommand(kRamp, {3, Bits(4), Bits(-2), 8});
  PutF32(0x0043FA38, 0.0f);
  Put8(game::kInputBlock, 0);
  PutF32(element, 3.0f);
  Frame();
  EXPECT_EQ(GetF32(element), -2.0f);
  // The count reads 8 + 1 = 9, the same end value as for the move and the change.
  EXPECT_EQ(Get32(kBlock + 132), 9u);
}

// ---- music ----

// The EE's single division: the double quotient taken toward zero.
float EeDiv(float a, float b) {
  const double d = static_cast<double>(a) / static_cast<double>(b);
  // The conversion rounds to nearest, so it can end up further from zero than the quotient. 1 / 3
  // becomes 0.33333334, too large, and is moved back by one float; an exact quotient such as 127 /
  // 127 is left alone.
  float f = static_cast<float>(d);
  if (std::fabs(static_cast<double>(f)) > std::fabs(d)) f = std::nextafter(f, 0.0f);
  return f;
}

struct FadeCase {
  u8 setting;
  // Each level is 15/16 of the one before, cut to a whole number: 127 gives 119.06 and so 119,
  // then 111.56 and so 111. Small levels lose 1 a frame, so 16 reaches 0 in its 17th frame and
  // stays there.
  std::vector<i32> levels;  // the first levels the fade works from
};

void RunFade(const FadeCase& k, u32 handler_address) {
  StandIns s;
  // The square root answers 0.5: the volume sent is 0.5 * K = 10240 every frame.
  s.Add(game::kSqrt, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kSoundCommand);
  s.Add(game::kStreamStop);
  PutF32(0x0043FA3C, 20480.0f);
  Put8(game::kMusicLevel, k.setting);
  StartCommand(handler_address, {});
  for (int f = 1; f <= 60; ++f) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(Running());
    Frame();
    ASSERT_EQ(s.Calls(game::kSqrt).size(), static_cast<size_t>(f));
    // The listed levels cover the first frames; later ones are checked for the volume and the stop
    // alone.
    if (static_cast<size_t>(f) <= k.levels.size()) {
      EXPECT_EQ(s.Calls(game::kSqrt).back().fpr[0], Bits(EeDiv(static_cast<float>(k.levels[f - 1]), 127.0f)));
    }
    const RecordedCall& v = s.Calls(game::kSoundCommand).back();
    EXPECT_EQ(std::vector<u64>({v.Arg(0), v.Arg(1), v.Arg(2), v.Arg(3), v.Arg(4)}),
              std::vector<u64>({1, 0x3070, 1, 10240, 10240}));
    // The stop must not come early, even when the level has long been 0, as with a setting of 0
    // from the start.
    EXPECT_EQ(s.Calls(game::kStreamStop).size(), f == 60 ? 1u : 0u);
  }
  EXPECT_FALSE(Running());
  EXPECT_EQ(Get32(kBlock + 132), 1u);
  // The frame count is kept at +140, while +132 stays at 1 through all sixty frames.
  EXPECT_EQ(Get32(kBlock + 140), 60u);
  const std::vector<u32> order(s.Order().end() - 3, s.Order().end());
  EXPECT_EQ(order, (std::vector<u32>{game::kSqrt, game::kSoundCommand, game::kStreamStop}));
  // The root, the volume and, in the last frame only, the stop from places of their own.
  const std::vector<u32> returns = ReturnAddresses(s);
  const u32 h = handler_address;
  // The three calls return to addresses 8 bytes apart, which shows that each was made from its own
  // place in the handler.
  EXPECT_EQ(std::vector<u32>(returns.end() - 3, returns.end()), (std::vector<u32>{h + 16, h + 24, h + 32}));
}

TEST(MusicCommands, TheFadeCutsTheLevelBySixteenthsAndStopsTheStreamInItsSixtiethFrame) {
  for (const FadeCase& k : {FadeCase{127, {127, 119, 111, 104, 97}},
                            FadeCase{16, {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}},
                            FadeCase{0, {0, 0, 0}}}) {
    SCOPED_TRACE(static_cast<int>(k.setting));
    Rows rows({game::kMusicFade});
    RunFade(k, game::kMusicFade);
  }
}

TEST(MusicCommands, TheGameLayerRunsTheFadeUnchangedOutsideASkip) {
  Rows rows({game::kMusicFade});
  // From here the handler address goes through the override, which must give the same calls,
  // counts and return addresses as the plain handler.
  kv2::RegisterCutsceneSkipOverrides();
  RunFade({127, {127, 119, 111}}, game::kMusicFade);
}

TEST(MusicCommands, TheStartPassesTheTrackOnAndEnds) {
  Rows rows({game::kMusicCommand});
  StandIns s;
  s.Add(game::kMusicStart);
  StartCommand(game::kMusicCommand, {3});
  Frame();
  ASSERT_TRUE(CallsAre(s, {game::kMusicStart}));
  EXPECT_EQ(s.Calls(game::kMusicStart)[0].Arg(0), 3u);
  EXPECT_EQ(s.Calls(game::kMusicStart)[0].Arg(1), 0u);
  EXPECT_FALSE(Running());
}

// ---- mission state ----

TEST(MissionCommands, TheTimerSetsTheTimeAndItsDisplayAndWaitsInMode1) {
  // Only mode 1 waits, for t frames, and a time of 1 or less still takes one frame. Mode 2 is the
  // one that hides the display. A negative time is stored as it is.
  struct Case {
    i32 mode, t;
    u32 shown;
    int frames;
  };
  for (const Case& k : {Case{1, 5, 1, 5}, Case{2, 5, 0, 1}, Case{0, 5, 1, 1}, Case{1, 1, 1, 1}, Case{1, -3, 1, 1}}) {
    SCOPED_TRACE(k.mode * 100 + k.t);
    Rows rows({game::kScriptSetTimer});
    StandIns s;
    s.Add(game::kSetShown);
    // A value none of the cases uses, so a missing store cannot pass.
    Put32(game::kTimerWord, 0xCDCDCDCD);
    StartCommand(game::kScriptSetTimer, {static_cast<u32>(k.t), static_cast<u32>(k.mode)});
    for (int f = 1; f <= k.frames; ++f) {
      ASSERT_TRUE(Running()) << f;
      Frame();
    }
    EXPECT_FALSE(Running());
    // The display is set once, in the first frame, and not again in the four frames of waiting
    // that follow.
    ASSERT_TRUE(CallsAre(s, {game::kSetShown}));
    EXPECT_EQ(s.Calls(game::kSetShown)[0].Arg(0), 7u);
    EXPECT_EQ(s.Calls(game::kSetShown)[0].Arg(1), k.shown);
    // The time is unchanged after the wait, so the command does not count it down itself.
    EXPECT_EQ(Get32(game::kTimerWord), static_cast<u32>(k.t));
  }
}

TEST(MissionCommands, TheFirstMissionEndRequestWins) {
  Rows rows({kEnd});
  Put8(game::kLeaveFlag, 0);
  Put32(game::kNextMode, 0);
  // The second request finds the first still standing. It leaves mode 4 in place, but its own
  // command must end all the same.
  for (u32 mode : {4u, 7u}) {
    StartCommand(kEnd, {mode});
    Frame();
    EXPECT_FALSE(Running());
  }
  EXPECT_EQ(Get32(game::kNextMode), 4u);
  EXPECT_EQ(Get8(game::kLeaveFlag), 1u);
}

TEST(MissionCommands, TheMarkerGoesAfterThoseAlreadyPlaced) {
  Rows rows({kMarker});
  Put32(game::kMarkerCount, 3);
  Poison(game::kMarkers3EAF50, 32 * 5);
  MemorySnapshot snap({{0x003EAF50, 32 * 5}});
  StartCommand(kMarker, {Bits(1.5f), Bits(-2), Bits(3), 0x1234});
  Frame();
  // Three markers of 32 bytes are already placed, so the new one starts at 3 * 32 = 96.
  const u32 m = 0x003EAF50 + 96;
  // Only the low byte of 0x1234 is kept. The 15 bytes between it and the coordinates must stay as
  // they were.
  EXPECT_EQ(Get8(m), 0x34u);
  EXPECT_EQ(GetF32(m + 16), 1.5f);
  EXPECT_EQ(GetF32(m + 20), -2.0f);
  EXPECT_EQ(GetF32(m + 24), 3.0f);
  EXPECT_EQ(GetF32(m + 28), 1.0f);
  EXPECT_EQ(Get32(game::kMarkerCount), 4u);
  EXPECT_EQ(snap.ChangesOutside({{m, 1}, {m + 16, 16}}), "");
  EXPECT_FALSE(Running());
}

TEST(MissionCommands, TheFlagCommandSetsTheNamedBitsOnly) {
  Rows rows({kFlags});
  for (u32 a = 0x003EB350; a < 0x003EB390; ++a) Put8(a, 0);
  // Byte 16 of the bitmap has bits set that no operand names; they must survive.
  Put8(0x003EB360, 0x81);
  std::vector<u32> ops = {0, 9, 511};
  // The command takes 16 operands, and 0xFFFFFFFF marks an unused one that must set nothing.
  ops.resize(16, 0xFFFFFFFF);
  MemorySnapshot snap({{0x003EB340, 96}});
  StartCommand(kFlags, ops);
  Frame();
  EXPECT_EQ(Get8(game::kBitmap), 0x01u);
  // Flag 9 is byte 9 / 8 = 1, bit 1. Flag 511, the last of the 64 bytes, is byte 63, bit 7.
  EXPECT_EQ(Get8(0x003EB351), 0x02u);
  EXPECT_EQ(Get8(0x003EB38F), 0x80u);
  EXPECT_EQ(Get8(0x003EB360), 0x81u);
  EXPECT_EQ(snap.ChangesOutside({{0x003EB350, 2}, {0x003EB38F, 1}}), "");
  EXPECT_FALSE(Running());
}

TEST(MissionCommands, ZonesAreHandedOutLowestFirstAndReleased) {
  Rows rows({game::kZoneAlloc, kRelease});
  StandIns s;
  s.Add(game::kStoreInt);
  const u32 zones = 0x00357580;
  for (u32 i = 0; i < 64; ++i) {
    Poison(zones + 64 * i, 64);
    // The byte at +16 tells a free record, 0, from one in use. The poison around it shows which
    // other fields the allocation writes.
    Put8(zones + 64 * i + 16, 0);
  }
  Put8(zones + 16, 77);  // record 0 is never handed out, whatever it holds
  const std::vector<u32> ops = {Bits(1), Bits(2), Bits(3), 0x0405, 0x11111111, 0x22222222};
  auto allocate = [&] {
    StartCommand(game::kZoneAlloc, ops);
    Frame();
    EXPECT_FALSE(Running());
    const RecordedCall& r = s.Calls(game::kStoreInt).back();
    // The zone number goes to the seventh operand, at 4 + 8 * 6 = 52.
    EXPECT_EQ(r.Arg(0), kBlock + 52);
    return static_cast<u32>(r.Arg(1));
  };
  MemorySnapshot snap({{zones, 128}, {zones + 128, 64 * 62}});
  EXPECT_EQ(allocate(), 1u);
  const u32 z = zones + 64;
  EXPECT_EQ(Get32(z + 0), Bits(1));
  EXPECT_EQ(Get32(z + 4), Bits(2));
  EXPECT_EQ(Get32(z + 8), Bits(3));
  EXPECT_EQ(Get8(z + 16), 1u);
  // 0x0405 is cut to its low byte; the bytes at +17 and +19 keep their poison.
  EXPECT_EQ(Get8(z + 18), 0x05u);
  EXPECT_EQ(Get32(z + 20), 0x11111111u);
  EXPECT_EQ(Get32(z + 24), 0x22222222u);
  EXPECT_EQ(snap.ChangesOutside({{z, 12}, {z + 16, 1}, {z + 18, 1}, {z + 20, 8}}), "");
  for (u32 i = 2; i <= 6; ++i) EXPECT_EQ(allocate(), i);
  StartCommand(kRelease, {5});
  Frame();
  EXPECT_FALSE(Running());
  // The release clears the in-use byte and leaves the other fields, so old values stay in the
  // record until it is handed out again.
  EXPECT_EQ(Get8(zones + 64 * 5 + 16), 0u);
  EXPECT_EQ(Get32(zones + 64 * 5 + 20), 0x11111111u);
  // The search starts from the lowest record each time, so the released 5 comes before 7, which
  // has not been used yet.
  EXPECT_EQ(allocate(), 5u);
  for (u32 i = 7; i < 64; ++i) EXPECT_EQ(allocate(), i);
  MemorySnapshot full({{zones, 64 * 64}});
  // With all records taken the answer is 0 and nothing is written. Since record 0 is never handed
  // out, 0 cannot be mistaken for a zone.
  EXPECT_EQ(allocate(), 0u);
  EXPECT_EQ(full.ChangesOutside({}), "");
}

// ---- computed values ----

TEST(ComputedValues, TheRandomFloatScalesTheDrawByTheRange) {
  // The draw counts as a fraction of 2^31: 0x40000000 is 0.5, so a range of 10 gives 5, and
  // 0x20000000 is 0.25, so -8 gives -2. A negative range is allowed and gives negative values.
  struct Case {
    float range;
    u32 draw;
    float want;
  };
  for (const Case& k : {Case{10, 0x40000000, 5}, Case{0, 0x40000000, 0}, Case{-8, 0x20000000, -2}}) {
    SCOPED_TRACE(k.range);
    Rows rows({game::kRandomFloat});
    StandIns s;
    s.Add(game::kRandom, StandIns::Returns(k.draw));
    s.Add(game::kStoreFloat);
    StartCommand(game::kRandomFloat, {Bits(k.range), 0});
    Frame();
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kStoreFloat}));
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].Arg(0), kBlock + 12);
    EXPECT_EQ(s.Calls(game::kStoreFloat)[0].fpr[0], Bits(k.want));
    EXPECT_FALSE(Running());
  }
}

TEST(ComputedValues, TheAngleTakesYThenXAndStoresTheLibrarysAngle) {
  Rows rows({game::kAngleCommand});
  StandIns s;
  // The answer is fixed, so the test covers the order of the two arguments and the passing on of
  // the result, not the angle itself.
  s.Add(game::kAtan2, StandIns::ReturnsFloat(1.5707964f));
  s.Add(game::kStoreFloat);
  StartCommand(game::kAngleCommand, {Bits(1.0f), Bits(0.0f), 0});
  Frame();
  ASSERT_TRUE(CallsAre(s, {game::kAtan2, game::kStoreFloat}));
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(1.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(0.0f));
  EXPECT_EQ(s.Calls(game::kStoreFloat)[0].Arg(0), kBlock + 20);
  EXPECT_EQ(s.Calls(game::kStoreFloat)[0].fpr[0], Bits(1.5707964f));
  EXPECT_FALSE(Running());
}

TEST(ComputedValues, TheProjectionStoresThreeOfTheFourResultWords) {
  Rows rows({game::kScriptScreenPoint});
  StandIns s;
  s.Add(game::kProject, [](Context& c) {
    const u32 out = static_cast<u32>(c.gpr[lifted::kA1]);
    // The fourth word has a value of its own, so storing it by mistake would be noticed.
    PutWords(out, {32768, 32768, 0x00012340, 0x99999999});
  });
  s.Capture(game::kProject, {StandIns::AtRegister(lifted::kA0, 16)});
  s.Add(game::kStoreInt);
  StartCommand(game::kScriptScreenPoint, {Bits(3), Bits(-4), Bits(5), 0, 0, 0});
  Frame();
  ASSERT_TRUE(CallsAre(s, {game::kProject, game::kStoreInt, game::kStoreInt, game::kStoreInt}));
  std::vector<u8> point(16);
  // The handler adds a fourth component of 1 to the three operands before it projects the point.
  const u32 words[4] = {Bits(3), Bits(-4), Bits(5), Bits(1)};
  std::memcpy(point.data(), words, 16);
  EXPECT_EQ(s.Calls(game::kProject)[0].windows.at(0), point);
  // The results go to the fourth, fifth and sixth operands, 8 bytes apart.
  const std::vector<std::pair<u32, u32>> want = {{kBlock + 28, 32768}, {kBlock + 36, 32768}, {kBlock + 44, 0x12340}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(s.Calls(game::kStoreInt)[i].Arg(0), want[i].first);
    EXPECT_EQ(s.Calls(game::kStoreInt)[i].Arg(1), want[i].second);
  }
  const u32 h = game::kScriptScreenPoint;
  EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{h + 16, h + 24, h + 32, h + 40}));
  EXPECT_FALSE(Running());
}

TEST(TrivialHandlers, OneEndsAtOnceTheOtherNeverEnds) {
  Rows rows({kEndNow, kNothing});
  StartCommand(kNothing, {});
  // Taken after the start, so the start's own writes to the block do not count as changes.
  MemorySnapshot snap({{kBlock, 192}});
  for (int f = 0; f < 3; ++f) Frame();
  EXPECT_EQ(snap.ChangesOutside({}), "");
  EXPECT_TRUE(Running());
  // The new command is started in the block where the other is still running and takes its place.
  StartCommand(kEndNow, {});
  Frame();
  EXPECT_FALSE(Running());
}

}  // namespace
