// Tests of the dispenser effect and the shared hit routine (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): the init with and without a launch record or aim
// point, the release schedule over a whole life, the speed factor and angle wrap, one release
// with its scatter, search and spawn, and the hit codes. The vector routines run for real; the
// angle, scatter, search, block fill, object spawner and effect end routines are recording
// stand-ins.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kHitPlain = 0x00193858, kLaunchWords = 0x00196498, kRelease = 0x001964C8;
constexpr u32 kE = 0x00400000, kP = 0x00401000, kD = 0x00402000, kL = 0x00403000;

// Spells out the lanes as little-endian bytes, the layout of guest memory, so that they compare
// directly with a captured window: 1.0f, bits 0x3F800000, becomes 00 00 80 3F.
std::vector<u8> GetBytesOf(std::initializer_list<float> lanes) {
  std::vector<u8> bytes;
  for (float f : lanes) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<u8>(Bits(f) >> (8 * i)));
  }
  return bytes;
}

// E with its descriptor, parameter record and launch record; wide angle bounds.
void LayRecords() {
  // The 0x4000 bytes span all four records, which lie 0x1000 apart, so a field that a test does
  // not set reads as zero and nothing carries over from an earlier pass.
  PutBytes(kE, std::vector<u8>(0x4000, 0));
  Put32(kE + 68, kD);
  Put32(kE + 72, kP);
  Put32(kE + 76, kL);
  // One 16-byte row per angle: upper bound, step down, lower bound, step up. With bounds of 100
  // and -100 the small angles in these tests are never wrapped; the wrap test writes its own rows
  // over these.
  for (u32 i = 0; i < 3; ++i) {
    PutF32(0x43F680 + 16 * i, 100), PutF32(0x43F684 + 16 * i, 1);
    PutF32(0x43F688 + 16 * i, -100), PutF32(0x43F68C + 16 * i, 1);
  }
}

// The second pass leaves the launch record's first vector at zero, which init takes as having no
// aim point: it then keeps the angles already in E+144 and still derives direction and velocity
// from them.
TEST(Dispenser, InitAimsAtTheLaunchPointAndSetsUpTheFlight) {
  UseGameFunctions();
  for (bool aim : {true, false}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    // Writes a positive pitch of 0.5, so the -0.5 found afterwards proves that init negates it
    // after this call. The yaw of 1.25 must come through unchanged.
    stand_ins.Add(game::kAnglesOf, [](lifted::Context&) { PutVec(kE + 144, 0.5f, 1.25f, 0, 0); });
    stand_ins.Add(game::kDirectionOfAngles, [](lifted::Context&) { PutVec(kE + 96, 0.5f, 0, 0.75f, 9); });
    LayRecords();
    PutVec(kE + 128, 1, 2, 3, 1);
    PutVec(kE + 144, 0.1f, 0.2f, 0.3f, 0.4f);
    if (aim) PutVec(kL, 4, 6, 8, 0);
    Put32(kL + 80, 0x11), Put32(kL + 84, 0x22), Put32(kL + 88, 0x33);
    // Life, speed and release count have different values here, and each must arrive in its own
    // field: P+0 in E+8, P+4 in E+20, P+34 in E+66.
    Put16(kP + 0, 30), PutF32(kP + 4, 2.0f), Put16(kP + 34, 6);
    SetArgs(ctx, {kE});
    CallGuest(ctx, game::kDispenserInit);
    EXPECT_EQ(Get8(kE + 43), 1u);
    EXPECT_EQ(Get8(kE + 40), 3u);
    EXPECT_EQ(Get32(kE + 48), game::kDispenserUpdate);
    EXPECT_EQ(Get32(kE + 52), game::kSharedHit);
    EXPECT_EQ(Get16(kE + 8), 30u);
    EXPECT_EQ(GetF32(kE + 20), 2.0f);
    EXPECT_EQ(Get16(kE + 66), 6u);
    EXPECT_EQ(Get32(kE + 212), 0x11u);
    EXPECT_EQ(Get32(kE + 216), 0x22u);
    EXPECT_EQ(Get32(kE + 220), 0x33u);
    if (aim) {
      ASSERT_EQ(stand_ins.Calls(game::kAnglesOf).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kAnglesOf)[0].Arg(0), kE + 144);
      EXPECT_EQ(GetF32(kE + 144), -0.5f) << "pitch negated";
      EXPECT_EQ(GetF32(kE + 148), 1.25f);
    } else {
      EXPECT_TRUE(stand_ins.Calls(game::kAnglesOf).empty());
      EXPECT_EQ(GetF32(kE + 144), 0.1f) << "the spawner's angles stay";
    }
    // Velocity: the direction (0.5, 0, 0.75) times the speed 2.
    EXPECT_EQ(stand_ins.Calls(game::kDirectionOfAngles)[0].Arg(1), kE + 144);
    EXPECT_EQ(GetF32(kE + 112), 1.0f);
    EXPECT_EQ(GetF32(kE + 116), 0.0f);
    EXPECT_EQ(GetF32(kE + 120), 1.5f);
  }
  // No launch record: nothing at all; a launch record at 0xFFFFFFF0 copies no launch words.
  lifted::Context ctx = NewGuestContext();
  LayRecords();
  Put32(kE + 76, 0);
  // Taken after the launch pointer is cleared, so that write does not count. With no range allowed
  // below, any change init makes in these 0x100 bytes fails the test.
  MemorySnapshot snap({{kE, 0x100}});
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kDispenserInit);
  EXPECT_EQ(snap.ChangesOutside({}), "");
  // This pointer is not zero, so it is a separate case from the null record above. The copy
  // routine is called directly, and the 5 placed in E+212 would be overwritten if it copied.
  Put32(kE + 76, 0xFFFFFFF0u);
  Put32(kE + 212, 5);
  SetArgs(ctx, {kE});
  CallGuest(ctx, kLaunchWords);
  EXPECT_EQ(Get32(kE + 212), 5u);
}

// The length of releases also gives the expected drop of the count, so a row needs no separate
// field for what is left at the end.
struct Schedule {
  u16 life, start, count;
  std::vector<int> releases;  // frames flown (L - E+8) of the releases
};
// Releases fall on multiples of 4 frames flown, from the start frame on, while the count lasts.
// Start 5 therefore waits for frame 8, and a life of 20 ends at frame 19, so 8, 12 and 16 use
// three of nine. With life 1 the same update both releases and ends.
const Schedule kSchedules[] = {
    {.life = 20, .start = 0, .count = 3, .releases = {0, 4, 8}},
    {.life = 20, .start = 5, .count = 9, .releases = {8, 12, 16}},
    {.life = 1, .start = 0, .count = 2, .releases = {0}},
    {.life = 12, .start = 0, .count = 0, .releases = {}},
};

// The frames left are written to E+8 before each update, so the schedule is checked from the value
// the update reads, and frames flown are life minus left.
TEST(Dispenser, ReleasesEveryFourthFrameFromTheStartAndEndsOnTheLastUpdate) {
  UseGameFunctions();
  for (const Schedule& k : kSchedules) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(kRelease);
    stand_ins.Add(game::kSpawn);
    LayRecords();
    Put16(kP + 0, k.life), Put16(kP + 32, k.start);
    PutF32(kP + 16, 1.0f);
    Put16(kE + 66, k.count);
    // The top bit is set on purpose: the spawner must receive 0xFFFFFFFFFFFF8077, which shows that
    // the halfword is sign-extended to 64 bits.
    Put16(kE + 220, 0x8077);
    std::vector<int> releases;
    for (u32 left = k.life; left >= 1; --left) {
      Put16(kE + 8, static_cast<u16>(left));
      // Recorded calls pile up over the whole life, so a release in this update shows as a change
      // in the number.
      const size_t before = stand_ins.Calls(kRelease).size();
      SetArgs(ctx, {kE});
      CallGuest(ctx, game::kDispenserUpdate);
      if (stand_ins.Calls(kRelease).size() != before) releases.push_back(static_cast<int>(k.life - left));
      ASSERT_EQ(stand_ins.Calls(game::kSpawn).size(), left == 1 ? 1u : 0u) << "end object only on the last update";
    }
    EXPECT_EQ(releases, k.releases) << "life " << k.life;
    EXPECT_EQ(Get16(kE + 66), k.count - k.releases.size());
    const auto& end = stand_ins.Calls(game::kSpawn)[0];
    // The end object is placed at E+80, whereas a release passes E+128 to the same spawner; the
    // two addresses must not be swapped.
    const u64 args[] = {0xFFFFFFFFFFFF8077ull, 0, 0, 0, kE + 80, kE + 144, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(end.Arg(i), args[i]) << i;
    EXPECT_EQ(end.Word(0), 0u);
  }
}

TEST(Dispenser, UpdateMovesSpeedsUpAndWrapsItsAngles) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  LayRecords();
  // Bounds of every angle: upper 3 (step down 2), lower -3 (step up 2).
  for (u32 i = 0; i < 3; ++i) {
    PutF32(0x43F680 + 16 * i, 3), PutF32(0x43F684 + 16 * i, 2);
    PutF32(0x43F688 + 16 * i, -3), PutF32(0x43F68C + 16 * i, 2);
  }
  Put16(kP + 0, 10), Put16(kP + 32, 1), Put16(kE + 8, 5);
  // The factor multiplies the speed once per update: 2 × 1.5 = 3.
  PutF32(kP + 16, 1.5f);
  PutF32(kE + 20, 2.0f);
  PutVec(kE + 96, 0, 1, 0, 4);
  // The move uses this old velocity, 10 + 1, 10 + 2 and 10 + 3, before the new one is built from
  // direction and speed. In the other order x would stay at 10, because the direction has no x
  // part.
  PutVec(kE + 112, 1, 2, 3, 5);
  PutVec(kE + 128, 10, 10, 10, 1);
  PutVec(kE + 144, 6, -4, 1, 0.75f);
  // These rates are added to the angles before the bounds are tested, and a bound's step is
  // repeated until the angle is back inside.
  PutVec(kD + 128, 1, -1, 0.5f, 0);
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kDispenserUpdate);
  EXPECT_EQ(GetF32(kE + 128), 11.0f);
  EXPECT_EQ(GetF32(kE + 132), 12.0f);
  EXPECT_EQ(GetF32(kE + 136), 13.0f);
  EXPECT_EQ(GetF32(kE + 20), 3.0f);
  EXPECT_EQ(GetF32(kE + 116), 3.0f) << "velocity along the kept direction";
  // 6 + 1 = 7 -> 5 -> 3; -4 - 1 = -5 -> -3; 1.5 stays; w stays.
  EXPECT_EQ(GetF32(kE + 144), 3.0f);
  EXPECT_EQ(GetF32(kE + 148), -3.0f);
  EXPECT_EQ(GetF32(kE + 152), 1.5f);
  EXPECT_EQ(GetF32(kE + 156), 0.75f);
}

// The scheduled release and the hit's release do the same work from separate tables of ranges and
// limits. The first runs once per call; the second loops until the count is used up.
TEST(Dispenser, ReleaseScattersSearchesAndSpawnsWithTheTarget) {
  UseGameFunctions();
  struct Way {
    u32 routine, ranges, limit;
  };
  for (const Way& way : {Way{kRelease, 0x43F790, 0x43F798}, Way{game::kHitRelease, 0x43F6B0, 0x43F6B8}}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    // The 16 bytes are copied at the moment of the call, so the check sees the vector as it was
    // before the scatter result was written.
    stand_ins.Capture(game::kScatter, {StandIns::AtRegister(lifted::kA1, 16)});
    // Fills in pitch and yaw and leaves z and w alone, so the 0 and 1 that the spawner later sees
    // in those lanes come from the guest code.
    stand_ins.Add(game::kScatter, [](lifted::Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(v, 0.25f), PutF32(v + 4, -0.5f);
    });
    stand_ins.Add(game::kBlockFill);
    // A recognisable non-zero result, which must reach the spawner as its stack word.
    stand_ins.Add(game::kCandidates, StandIns::Returns(0x00390000));
    stand_ins.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kT1, 16)});
    stand_ins.Add(game::kSpawn);
    stand_ins.Add(game::kObjectAt);
    stand_ins.Add(game::kEndLinked);
    LayRecords();
    // Three different values keep the scatter's two ranges and the search limit apart. The one
    // limit must arrive in two float arguments of the search.
    PutF32(way.ranges, 0.7f), PutF32(way.ranges + 4, 0.9f), PutF32(way.limit, 0.3f);
    // 0xFE has its top bit set, so both the search and the spawner must receive it sign-extended,
    // while 3 passes unchanged.
    Put8(kE + 44, 0xFE), Put8(kE + 45, 3);
    Put16(kE + 216, 41);
    Put32(kE + 36, 0xABCD);
    // The hit's loop tests the count and lowers it in one go: 2 and 1 each give a release, 0 stops
    // the loop, and the halfword is left at 0xFFFF.
    Put16(kE + 66, 2);
    SetArgs(ctx, {kE});
    CallGuest(ctx, way.routine);
    const size_t n = way.routine == kRelease ? 1 : 2;
    ASSERT_EQ(stand_ins.Calls(game::kSpawn).size(), n);
    for (size_t i = 0; i < n; ++i) {
      const auto& scatter = stand_ins.Calls(game::kScatter)[i];
      EXPECT_EQ(scatter.fpr[0], Bits(0.7f));
      EXPECT_EQ(scatter.fpr[1], Bits(0.9f));
      EXPECT_EQ(scatter.windows[0], GetBytesOf({0.0f, 0.0f, 0.0f, 1.0f})) << "scattered around 0";
      EXPECT_EQ(stand_ins.Calls(game::kBlockFill)[i].Arg(0), 0x1C97510u);
      EXPECT_EQ(stand_ins.Calls(game::kBlockFill)[i].Arg(1), 2u);
      const auto& select = stand_ins.Calls(game::kCandidates)[i];
      EXPECT_EQ(select.Arg(0), kE + 128);
      // The scatter's output buffer is handed on by address, first to the search and then to the
      // spawner, so all three must name the same place.
      EXPECT_EQ(select.Arg(1), scatter.Arg(0));
      EXPECT_EQ(select.Arg(2), 1u);
      EXPECT_EQ(select.Arg(3), 0xFFFFFFFFFFFFFFFEull);
      EXPECT_EQ(select.Arg(4), 3u);
      EXPECT_EQ(select.fpr[0], Bits(300.0f));
      EXPECT_EQ(select.fpr[1], Bits(0.3f));
      EXPECT_EQ(select.fpr[2], Bits(0.3f));
      const auto& spawn = stand_ins.Calls(game::kSpawn)[i];
      const u64 args[] = {41, 0xFFFFFFFFFFFFFFFEull, 3, 0xABCD, kE + 128, scatter.Arg(0), 0, 0};
      for (int j = 0; j < 8; ++j) EXPECT_EQ(spawn.Arg(j), args[j]) << j;
      EXPECT_EQ(spawn.Word(0), 0x00390000u) << "the target word";
      EXPECT_EQ(spawn.windows[0], GetBytesOf({0.25f, -0.5f, 0.0f, 1.0f}));
      // A release's four calls from its own sites, the same on every pass of the hit's loop
      // (after its object and end calls).
      const u32 first = way.routine + (way.routine == kRelease ? 16 : 32);
      // The four values step by 8 in call order, so they pin the sequence as well as the sites:
      // scatter, block fill, search, spawn.
      EXPECT_EQ(scatter.Ra(), first);
      EXPECT_EQ(stand_ins.Calls(game::kBlockFill)[i].Ra(), first + 8);
      EXPECT_EQ(select.Ra(), first + 16);
      EXPECT_EQ(spawn.Ra(), first + 24);
    }
    if (way.routine == game::kHitRelease) {
      EXPECT_EQ(Get16(kE + 66), 0xFFFFu);
      // The hit places its object before it releases anything.
      EXPECT_EQ(stand_ins.Order().front(), game::kObjectAt);
      EXPECT_EQ(stand_ins.Calls(game::kObjectAt)[0].Arg(1), 57u);
      EXPECT_EQ(stand_ins.Calls(game::kEndLinked).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kObjectAt)[0].Ra(), game::kHitRelease + 16);
      EXPECT_EQ(stand_ins.Calls(game::kEndLinked)[0].Ra(), game::kHitRelease + 24);
    } else {
      // A single release does not count itself; lowering E+66 is left to the update that calls it.
      EXPECT_EQ(Get16(kE + 66), 2u);
    }
  }
}

// Code 0x101 has 1 in its low byte yet must take the release path, which shows that the whole
// value is compared.
TEST(Dispenser, HitCodesOneAndThreePlaceTheHitObjectTheOthersReleaseAll) {
  UseGameFunctions();
  for (u64 code : {u64{0}, u64{1}, u64{2}, u64{3}, u64{4}, u64{255}, u64{0x101}}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kSpawn);
    stand_ins.Add(game::kObjectAt);
    stand_ins.Add(game::kEndLinked);
    stand_ins.Add(kRelease);
    LayRecords();
    Put16(game::kImpactIdB, 0x8033);
    Put8(kE + 44, 1), Put8(kE + 45, 2);
    // With nothing left to release, the other path makes no spawn call, so a spawn in the call
    // list marks the plain path. The count then drops from 0 to 0xFFFF there and stays 0 on the
    // plain path.
    Put16(kE + 66, 0);
    SetArgs(ctx, {kE, code});
    CallGuest(ctx, game::kSharedHit);
    const bool plain = code == 1 || code == 3;
    // The result is 3 for every code in the list, whichever path was taken.
    EXPECT_EQ(ctx.gpr[lifted::kV0], 3u);
    if (plain) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kSpawn, game::kEndLinked})) << code;
      const auto& spawn = stand_ins.Calls(game::kSpawn)[0];
      const u64 args[] = {0xFFFFFFFFFFFF8033ull, 1, 2, 0, kE + 80, kE + 144, 0, 0};
      for (int j = 0; j < 8; ++j) EXPECT_EQ(spawn.Arg(j), args[j]) << j;
      EXPECT_EQ(spawn.Word(0), 0u);
      // The end routine sees the caller's own return sentinel, so control goes straight back to
      // the caller from there.
      EXPECT_EQ(stand_ins.Calls(game::kEndLinked)[0].Ra(), kReturnSentinel) << "a jump";
      EXPECT_EQ(Get16(kE + 66), 0u);
    } else {
      EXPECT_TRUE(CallsAre(stand_ins, {game::kObjectAt, game::kEndLinked})) << code;
      EXPECT_EQ(Get16(kE + 66), 0xFFFFu);
    }
  }
}

}  // namespace
