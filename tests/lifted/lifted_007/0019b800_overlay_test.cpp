// Tests of the overlay's set-up side and the small routines of the area-map slice
// (generated/guest/lifted_007/0019b800.cpp): the deferred disc load's states, the VU1 set-up
// switch, the overlay's set-up, the terrain block cylinder test, the eased point step, the
// positional sound's volume, pan and pitch and the empty entries. Expected values come from the
// game's rules worked out by hand, floats through an independent round-toward-zero model.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRecords = 0x00500000;
constexpr u32 kOne = 0x3F800000;

float Rz(double q) {
  float f = static_cast<float>(q);
  if (std::fabs(static_cast<double>(f)) > std::fabs(q)) f = std::nextafter(f, 0.0f);
  return f;
}

// ============================================================================================
// Deferred disc file load
// ============================================================================================

TEST(DeferredLoad, ARequestStartsAtOnceWhenTheDriveIsFreeAndIsQueuedOtherwise) {
  for (const u32 pending : {0u, 5u}) {
    SCOPED_TRACE(pending);
    GuestTable table;
    AddGameRow(table, 0x0019B800);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kReadFile, StandIns::Returns(0));
    Put32(game::kPending, pending);
    PutWords(game::kFileRequestState, {9, 9, 9});
    MemorySnapshot snap({{0x01CFFB00, 0x100}, {game::kArchiveRecord, 0x40}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {42, 0x00600000});
    const GuestResult r = CallGuest(ctx, 0x0019B800, Returns::kWord);
    EXPECT_EQ(Get32(game::kFileRequestState + 4), 42u);
    EXPECT_EQ(Get32(game::kFileRequestState + 8), 0x00600000u);
    EXPECT_EQ(snap.ChangesOutside({{game::kFileRequestState, 12}}), "");
    if (pending != 0) {
      EXPECT_EQ(Get32(game::kFileRequestState), 1u);
      EXPECT_EQ(r.Word(), 1);
      ASSERT_TRUE(CallsAre(stand_ins, {}));
    } else {
      EXPECT_EQ(Get32(game::kFileRequestState), 2u);
      EXPECT_EQ(r.Word(), 0);
      ASSERT_TRUE(CallsAre(stand_ins, {game::kReadFile}));
      const RecordedCall& read = stand_ins.Calls(game::kReadFile)[0];
      EXPECT_EQ(read.Arg(0), 42u);
      EXPECT_EQ(read.Arg(1), 0x00600000u);
      EXPECT_EQ(read.Arg(2), 0u);
      EXPECT_EQ(read.Arg(3), 0u);
      EXPECT_EQ(read.Ra(), kReturnSentinel);  // a tail call
    }
  }
}

TEST(DeferredLoad, ThePollStartsQueuedReadsAndReportsTheFileOnceItsReadHasEnded) {
  struct Case {
    const char* name;
    i32 state;
    u32 file, pending, ended;
    i32 result, state_after;
    bool starts;
  };
  const Case cases[] = {
      {"queued, drive free: started", 1, 7, 0, 0, 0, 2, true},
      {"queued, drive busy", 1, 7, 3, 0, 0, 1, false},
      {"started, still pending", 2, 7, 8, 8, 0, 2, false},
      {"started, this file ended", 2, 7, 0, 8, 7, 0, false},
      {"started, another file ended", 2, 7, 0, 5, 0, 2, false},
      {"file 0 ended reads as not finished", 2, 0, 0, 1, 0, 0, false},
      {"idle reports what +4 holds", 0, 9, 4, 0, 9, 0, false},
      {"state 3", 3, 9, 0, 10, 0, 3, false},
      {"state -1", -1, 9, 0, 10, 0, -1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x0019B840);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kReadFile, StandIns::Returns(1));
    PutWords(game::kFileRequestState, {static_cast<u32>(k.state), k.file, 0x00640000});
    Put32(game::kPending, k.pending);
    Put32(game::kReadDone, k.ended);
    Poison(kTestSp - 32, 32);
    MemorySnapshot snap({{0x01CFFB00, 0x100}, {game::kArchiveRecord, 0x40}, {kTestSp - 0x100, 0x100}});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, 0x0019B840, Returns::kWord);
    EXPECT_EQ(r.Word(), k.result);
    EXPECT_EQ(static_cast<i32>(Get32(game::kFileRequestState)), k.state_after);
    EXPECT_EQ(Get64(kTestSp - 16), kReturnSentinel);
    EXPECT_EQ(snap.ChangesOutside({{game::kFileRequestState, 4}, {kTestSp - 16, 8}}), "");
    if (k.starts) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kReadFile}));
      const RecordedCall& read = stand_ins.Calls(game::kReadFile)[0];
      EXPECT_EQ(read.Arg(0), k.file);
      EXPECT_EQ(read.Arg(1), 0x00640000u);
      EXPECT_EQ(read.Arg(2), 0u);
      EXPECT_EQ(read.Arg(3), 0u);
      EXPECT_EQ(read.Ra(), 0x19B8C4u);
    } else {
      EXPECT_TRUE(CallsAre(stand_ins, {}));
    }
  }
}

// ============================================================================================
// VU1 set-up switch
// ============================================================================================

TEST(VuSetUpSwitch, EachDirectionSendsItsPacketWithTagTransferAndPollsTheChannel) {
  struct Case {
    const char* name;
    u32 a0, packet, handle_ra, chain_ra, head;
  };
  for (const Case& k : {Case{"entering", 0, 0x432150, 0x19BB7C, 0x19BB9C, 0x19BBA8},
                        Case{"leaving", 1, 0x431430, 0x19BB24, 0x19BB44, 0x19BB50}}) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x0019BB10);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kChannel, StandIns::Returns(0x10009000));
    stand_ins.Add(game::kChainSend);
    stand_ins.Add(game::kSync);
    ScriptedRegister chcr(0x10009000);
    chcr.Reads({0x4, 0x104, 0x104, 0x4});
    const size_t earlier = chcr.Writes().size();  // the log runs over the whole test
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.a0});
    const GuestResult r = CallGuest(ctx, 0x0019BB10, Returns::kWordPair);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(3, k.head));
    const std::vector<RegisterAccess> writes = chcr.Writes();
    ASSERT_EQ(writes.size(), earlier + 1);
    EXPECT_EQ(writes.back().value, 0x44u);
    EXPECT_EQ(writes.back().width, 4u);
    EXPECT_EQ(stand_ins.Calls(game::kChannel)[0].Arg(0), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kChannel)[0].Ra(), k.handle_ra);
    ASSERT_EQ(stand_ins.Calls(game::kChainSend).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kChainSend)[0].Arg(0), 0x10009000u);
    EXPECT_EQ(stand_ins.Calls(game::kChainSend)[0].Arg(1), k.packet);
    EXPECT_EQ(stand_ins.Calls(game::kChainSend)[0].Ra(), k.chain_ra);
    if (k.a0 != 0) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kChannel, game::kChainSend}));
      EXPECT_EQ(r.Word(), 0);
      EXPECT_EQ(static_cast<u32>(r.v1), 0x10009000u);
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kChannel, game::kChainSend, game::kSync}));
      EXPECT_EQ(stand_ins.Calls(game::kSync)[0].Arg(0), 0u);
      EXPECT_EQ(stand_ins.Calls(game::kSync)[0].Ra(), kReturnSentinel);
      EXPECT_EQ(stand_ins.Calls(game::kSync)[0].Sp(), kTestSp);
    }
  }
}

// ============================================================================================
// The overlay's set-up
// ============================================================================================

TEST(OverlaySetUp, TheStateRecordTakesPlayerOnesPlaceAndTheChainAndEffectEntryAreMade) {
  constexpr u32 kSp = kTestSp - 208;
  GuestTable table;
  AddGameRow(table, 0x0019BBE0);
  AddGameRow(table, game::kCopyQuadword);
  AddGameRow(table, game::kTransform);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kFill);
  // The rotation writes a known matrix at a0: rows (1,0,0,0), (0,0.5,2,0), (0,-2,0.5,0), (0,0,0,1).
  const float m[16] = {1, 0, 0, 0, 0, 0.5f, 2, 0, 0, -2, 0.5f, 0, 0, 0, 0, 1};
  stand_ins.Add(game::kRotateX, [m](Context& c) {
    for (u32 i = 0; i < 16; ++i) PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * i, m[i]);
  });
  stand_ins.Add(game::kChainBuild);
  stand_ins.Add(game::kEffectRecord, StandIns::Returns(2));
  stand_ins.Add(game::kEffectSend);
  PutF32(0x0043F7F0, 0.75f);
  PutF32(0x0043F7F4, 1.5f);
  PutWords(game::kFirstPlayer, {Bits(100.0f), Bits(-20.0f), Bits(3.5f), 0x12345678});
  PutF32(game::kHeadings, 0.25f);
  Poison(game::kAreaMapState, 256);
  Poison(kSp, 208);
  MemorySnapshot snap({{game::kAreaMapState - 0x40, 0x180}, {0x00441300, 0x200}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x398580});
  const GuestResult r = CallGuest(ctx, 0x0019BBE0, Returns::kWord);
  EXPECT_EQ(r.Word(), 0x398680);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kFill, game::kRotateX, game::kRotateX, game::kChainBuild, game::kEffectRecord,
                                   game::kEffectSend}));
  const RecordedCall& fill = stand_ins.Calls(game::kFill)[0];
  EXPECT_EQ(fill.Arg(0), kSp + 96);
  EXPECT_EQ(fill.Arg(1), 0u);
  EXPECT_EQ(fill.Arg(2), 16u);
  EXPECT_EQ(fill.Ra(), 0x19BC14u);
  EXPECT_EQ(Get32(kSp + 108), kOne);
  const auto& rot = stand_ins.Calls(game::kRotateX);
  EXPECT_EQ(rot[0].Arg(0), kSp + 32);
  EXPECT_EQ(rot[0].Arg(1), 0x002AC180u);
  EXPECT_EQ(rot[0].fpr[0], Bits(0.75f));
  EXPECT_EQ(rot[0].Ra(), 0x19BC80u);
  EXPECT_EQ(rot[1].Arg(0), game::kAreaMapState + 64);
  EXPECT_EQ(rot[1].Arg(1), 0x002AC180u);
  EXPECT_EQ(rot[1].fpr[0], Bits(0.75f));
  EXPECT_EQ(rot[1].Ra(), 0x19BCE8u);
  EXPECT_EQ(stand_ins.Calls(game::kChainBuild)[0].Ra(), 0x19BCF0u);
  const RecordedCall& add = stand_ins.Calls(game::kEffectRecord)[0];
  for (int n = 0; n < 7; ++n)
    EXPECT_EQ(add.Arg(n), (std::vector<u64>{4, 0x2700, 0x2700, 120, 120, 0x2700, 0x2700}[n])) << n;
  EXPECT_EQ(add.Ra(), 0x19BD10u);
  EXPECT_EQ(stand_ins.Calls(game::kEffectSend)[0].Arg(0), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kEffectSend)[0].Ra(), 0x19BD20u);
  // The state record.
  EXPECT_EQ(Get32(0x004413E4), game::kAreaMapState);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(GetF32(game::kAreaMapState + 64 + 4 * i), m[i]) << i;
  EXPECT_EQ(GetF32(game::kAreaMapState + 192), -100.0f);
  EXPECT_EQ(GetF32(game::kAreaMapState + 196), 20.0f);
  EXPECT_EQ(GetF32(game::kAreaMapState + 200), -3.5f);
  EXPECT_EQ(Get32(game::kAreaMapState + 204), 0x12345678u);
  // (0, 100, 0, w) through the matrix: (0, 50, 200); w keeps what the stack held.
  EXPECT_EQ(GetF32(game::kAreaMapState + 208), 0.0f);
  EXPECT_EQ(GetF32(game::kAreaMapState + 212), 50.0f);
  EXPECT_EQ(GetF32(game::kAreaMapState + 216), 200.0f);
  EXPECT_EQ(Get32(game::kAreaMapState + 220), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kAreaMapState + 224), 0u);
  EXPECT_EQ(GetF32(game::kAreaMapState + 228), 1.25f);
  EXPECT_EQ(Get32(game::kAreaMapState + 240), 0u);
  EXPECT_EQ(Get32(game::kAreaMapState + 244), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(game::kAreaMapState + 248), 2u);
  EXPECT_EQ(snap.ChangesOutside({{0x004413E4, 4},
                                 {game::kAreaMapState + 64, 64},
                                 {game::kAreaMapState + 192, 40},
                                 {game::kAreaMapState + 240, 12}}),
            "");
}

// ============================================================================================
// Terrain block cylinder test
// ============================================================================================

TEST(CylinderTest, HeightBandWidenedByTenAndRadiusByThirtyAllBoundsStrict) {
  struct Case {
    const char* name;
    float bottom, top, bx, by, bz, radius;
    float px, py, pz;
    i32 inside;  // v0
  };
  const Case cases[] = {
      {"well inside", 0, 100, 0, 0, 0, 20, 10, 50, 10, 0},
      {"at top + 10", 0, 100, 0, 0, 0, 20, 0, 110, 0, 1},
      {"just below top + 10", 0, 100, 0, 0, 0, 20, 0, 109.5f, 0, 0},
      {"at bottom - 10", 0, 100, 0, 0, 0, 20, 0, -10, 0, 1},
      {"just above bottom - 10", 0, 100, 0, 0, 0, 20, 0, -9.5f, 0, 0},
      {"at radius + 30", 0, 100, 0, 0, 0, 20, 30, 50, 40, 1},
      {"inside radius + 30 around the block", 0, 100, 500, 0, -300, 20, 529, 50, -300, 0},
      {"height absolute, not relative to the block", 0, 100, 0, 1000, 0, 20, 0, 50, 0, 0},
      {"radius 0 gives 30", 0, 100, 0, 0, 0, 0, 29, 50, 0, 0},
      {"radius 0, beyond 30", 0, 100, 0, 0, 0, 0, 31, 50, 0, 1},
      {"radius -30 is empty", 0, 100, 0, 0, 0, -30, 0, 50, 0, 1},
      {"radius -40 gives 10", 0, 100, 0, 0, 0, -40, 9, 50, 0, 0},
      {"radius -40, beyond 10", 0, 100, 0, 0, 0, -40, 0, 50, 11, 1},
  };
  constexpr u32 kRecord = kRecords, kBlock = kRecords + 0x200, kPoint = kRecords + 0x300;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kZoneTest);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    PutRecord(kRecord, {U32(192, kBlock), F32(328, k.bottom), F32(332, k.top)});
    PutRecord(kBlock, {F32(16, k.bx), F32(20, k.by), F32(24, k.bz), F32(28, 1), F32(52, k.radius)});
    PutRecord(kPoint, {F32(0, k.px), F32(4, k.py), F32(8, k.pz), F32(12, 7)});
    MemorySnapshot snap({{kRecords, 0x400}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, kPoint});
    const GuestResult r = CallGuest(ctx, game::kZoneTest, Returns::kWordPair);
    EXPECT_EQ(r.Word(), k.inside);
    EXPECT_EQ(static_cast<u32>(r.v1), kBlock);
    EXPECT_EQ(GetF32(kTestSp - 64 + 12), 1.0f);
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(CylinderTest, TheDifferenceIsTakenIntoTheFrameFromThePointAndTheBlocksPosition) {
  GuestTable table;
  AddGameRow(table, game::kZoneTest);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kVectorSub);
  PutRecord(kRecords, {U32(192, kRecords + 0x200)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecords, kRecords + 0x300});
  CallGuest(ctx, game::kZoneTest, Returns::kWordPair);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kVectorSub}));
  const RecordedCall& sub = stand_ins.Calls(game::kVectorSub)[0];
  EXPECT_EQ(sub.Arg(0), kTestSp - 64);
  EXPECT_EQ(sub.Arg(1), kRecords + 0x300);
  EXPECT_EQ(sub.Arg(2), kRecords + 0x210);
  EXPECT_EQ(sub.Ra(), 0x19E070u);
}

// ============================================================================================
// Eased 2D point step
// ============================================================================================

TEST(EasedPoint, TheSineBranchPlacesThePointAndTheOtherCopiesTheEnd) {
  constexpr float kEnd = 1.5707964f;
  struct Case {
    const char* name;
    i32 sx, sy, ex, ey, step, steps;
    float sine;
    bool calls;
    float angle;
    i32 cx, cy;
  };
  const Case cases[] = {
      {"a third of the way", 10, 20, 110, 220, 1, 3, 0.5f, true, Rz(static_cast<double>(kEnd) / 3.0), 60, 120},
      {"step 0 sits at the start", 10, 20, 110, 220, 0, 3, 0.0f, true, 0.0f, 10, 20},
      {"truncated toward zero both ways", 0, 0, 10, -10, 1, 4, 0.3f, true, Rz(static_cast<double>(kEnd) / 4.0), 3, -3},
      {"negative steps", 0, 0, 100, 100, -6, -4, 0.25f, true, Rz(static_cast<double>(Rz(-6.0 * kEnd)) / -4.0), 25, 25},
      {"step at the count copies the end", 10, 20, 110, 220, 3, 3, 0.5f, false, 0, 110, 220},
      {"no steps copies the end", 1, 2, -7, -8, 0, 0, 0.5f, false, 0, -7, -8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x0019F288);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSine, StandIns::ReturnsFloat(k.sine));
    PutF32(0x0043F844, kEnd);
    const auto w = [](i32 v) { return static_cast<u32>(v); };
    PutWords(kRecords, {w(k.sx), w(k.sy), w(k.ex), w(k.ey), 0xAAAA, 0xBBBB, w(k.step), w(k.steps)});
    MemorySnapshot snap({{kRecords, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecords});
    CallGuest(ctx, 0x0019F288);
    EXPECT_EQ(static_cast<i32>(Get32(kRecords + 16)), k.cx);
    EXPECT_EQ(static_cast<i32>(Get32(kRecords + 20)), k.cy);
    EXPECT_EQ(snap.ChangesOutside({{kRecords + 16, 8}}), "");
    if (k.calls) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kSine}));
      EXPECT_EQ(stand_ins.Calls(game::kSine)[0].fpr[0], Bits(k.angle));
      EXPECT_EQ(stand_ins.Calls(game::kSine)[0].Ra(), 0x19F320u);
    } else {
      EXPECT_TRUE(CallsAre(stand_ins, {}));
    }
  }
}

// ============================================================================================
// Positional sound volume, pan and pitch
// ============================================================================================

TEST(PositionalSound, VolumeFalloffPanAndPitchFollowTheGamesRules) {
  constexpr u32 kPlace = kRecords + 0x100, kFrom = kRecords, kTo = kRecords + 0x40;
  struct Case {
    const char* name;
    float d, a, range;
    i32 base;
    u32 old;
    u32 mode;
    i32 volume, v1, pan, pitch;
  };
  // The camera heading (view 1) is 0, the fixed listener heading 90, the factor 1.0.
  const Case cases[] = {
      {"falloff halfway", 55, 180, 100, 100, 55000, 0, 50, 1, 63, 0},
      {"range below 11 passes the volume", 500, 180, 10.5f, 77, 500000, 0, 77, -8191, 63, 0},
      {"at the range: silent", 100, 180, 100, 100, 100000, 0, 0, -8191, 63, 0},
      {"closer than 10: unchanged", 5, 180, 100, 100, 5000, 0, 100, -8191, 63, 0},
      {"at 10: falloff branch, nothing off", 10, 180, 100, 100, 10000, 0, 100, 1, 63, 0},
      {"99.9 counts as 99", 99.9f, 180, 100, 100, 99900, 0, 2, 1, 63, 0},
      {"negative result clamps to 0", 55, 180, 100, -50, 55000, 0, 0, 1, 63, 0},
      {"pitch: 2/3 truncates", 3, 180, 5, 9, 3001, 0, 9, -8191, 63, 0},
      {"pitch: approach", 3, 180, 5, 9, 6000, 0, 9, -8191, 63, 666},
      {"pitch: retreat", 3, 180, 5, 9, 0, 0, 9, -8191, 63, -2000},
      {"pitch: fast approach", 3, 180, 5, 9, 43000, 0, 9, -8191, 63, 8191},
      {"pitch: fast retreat", 3, 180, 5, 9, static_cast<u32>(-37000), 0, 9, -8191, 63, -8191},
      {"pan: 90", 3, 90, 5, 9, 3000, 0, 9, -8191, 20, 0},
      {"pan: 270", 3, 270, 5, 9, 3000, 0, 9, -8191, 108, 0},
      {"pan: 0", 3, 0, 5, 9, 3000, 0, 9, -8191, 63, 0},
      {"pan: 360 is not folded", 3, 360, 5, 9, 3000, 0, 9, -8191, 66, 0},
      {"pan: 330", 3, 330, 5, 9, 3000, 0, 9, -8191, 87, 0},
      {"pan: -90 folds up once", 3, -90, 5, 9, 3000, 0, 9, -8191, 108, 0},
      {"pan: 450 folds down once", 3, 450, 5, 9, 3000, 0, 9, -8191, 20, 0},
      {"mode 2 takes the fixed heading", 3, 180, 5, 9, 3000, 2, 9, -8191, 20, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kAttenuation);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kDistance, StandIns::ReturnsFloat(k.d));
    stand_ins.Add(game::kHeadingTo, StandIns::ReturnsFloat(k.a));
    Put32(game::kViewMode, k.mode);
    PutF32(0x003C35A4, 90.0f);
    Put32(game::kCurrentPlayer, 1);
    PutF32(0x002B60A4, 45.0f);  // view 0's heading, not the current view's
    PutF32(0x002B61A4, 0.0f);
    PutF32(0x0043F848, 1.0f);
    PutWords(kPlace, {0x11, 0x22, 0x33, k.old});
    MemorySnapshot snap({{kRecords, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kFrom, kTo, static_cast<u32>(k.base), kPlace});
    SetFloatArg(ctx, 0, k.range);
    const GuestResult r = CallGuest(ctx, game::kAttenuation, Returns::kWordPair);
    EXPECT_EQ(r.Word(), k.volume);
    EXPECT_EQ(static_cast<i32>(r.v1), k.v1);
    EXPECT_EQ(static_cast<i32>(Get32(kPlace)), k.volume);
    EXPECT_EQ(static_cast<i32>(Get32(kPlace + 4)), k.pan);
    EXPECT_EQ(static_cast<i32>(Get32(kPlace + 8)), k.pitch);
    EXPECT_EQ(Get32(kPlace + 12), static_cast<u32>(Rz(static_cast<double>(k.d) * 1000.0)));
    EXPECT_EQ(snap.ChangesOutside({{kPlace, 16}}), "");
    ASSERT_TRUE(CallsAre(stand_ins, {game::kDistance, game::kDistance, game::kHeadingTo}));
    const u32 ras[3] = {0x19F3AC, 0x19F3CC, 0x19F414};
    for (int i = 0; i < 3; ++i) {
      const RecordedCall& call = stand_ins.Calls(i < 2 ? game::kDistance : game::kHeadingTo)[i < 2 ? i : 0];
      EXPECT_EQ(call.Arg(0), kFrom);
      EXPECT_EQ(call.Arg(1), kTo);
      EXPECT_EQ(call.Ra(), ras[i]);
    }
  }
}

// ============================================================================================
// Empty entries
// ============================================================================================

TEST(EmptyEntries, EachReturnsAtOnceLeavingMemoryAndRegisters) {
  for (u32 address : {0x0019F268u, 0x0019F270u, 0x0019F278u, 0x0019F280u, 0x0019F8A8u, 0x001A0000u}) {
    SCOPED_TRACE(testing::Message() << std::hex << address);
    GuestTable table;
    AddGameRow(table, address);
    table.Register();
    MemorySnapshot snap({{kTestSp - 0x100, 0x200}, {0x00440000, 0x2000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 2, 3, 4});
    ctx.gpr[lifted::kV0] = 0x55;
    ctx.gpr[lifted::kV1] = 0x66;
    const Context before = ctx;
    CallGuest(ctx, address);
    EXPECT_EQ(std::vector<u64>(ctx.gpr, ctx.gpr + 32), std::vector<u64>(before.gpr, before.gpr + 32));
    EXPECT_EQ(std::vector<u32>(ctx.fpr, ctx.fpr + 32), std::vector<u32>(before.fpr, before.fpr + 32));
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace
