// Tests of the lock-on candidate test and the body and effect-object searches
// (generated/guest/lifted_003/00154540.cpp). Offsets are small integers and dyadic fractions, so
// every sum, square and square root is exact and the expected entries are worked by hand from
// the game's rules. The angles of a direction and the wrapped difference are recording stand-ins
// (the difference answers f12 - f13, exact for these operands); the vector copy runs for real.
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

constexpr u32 kEntry = 0x01C80000, kOrigin = 0x01C81000, kPoint = 0x01C81020;

// Lays each float out low byte first, as guest memory holds it, so expected vectors can be
// compared with GetBytes bit for bit. For example 1.0f is 0x3F800000 and becomes 00 00 80 3F.
std::vector<u8> FloatBytes(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float x : v) {
    const u32 b = Bits(x);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

// The candidate test with the angles stand-in answering (pitch, yaw) for the offset.
struct TestFixture {
  GuestTable table;
  StandIns s;
  TestFixture(float pitch, float yaw) {
    AddGameRow(table, game::kCandidateTest);
    AddGameRow(table, game::kCopyQuadword);
    table.Register();
    // The answer does not depend on the offset handed in, so a wrong offset would not disturb the
    // angles; the tests check the offset separately through the captured bytes.
    s.Add(game::kAnglesOf, [pitch, yaw](Context& ctx) {
      const u32 out = static_cast<u32>(ctx.gpr[lifted::kA0]);
      PutVec(out, {pitch, yaw, 0, 0});
    });
    // Takes the 16 bytes behind a1 as they stand at the call, which keeps the offset available
    // after the routine has returned.
    s.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kDifference, [](Context& ctx) { ctx.fpr[0] = Bits(Float(ctx.fpr[12]) - Float(ctx.fpr[13])); });
    // Registered so that a call would be recorded; the range test expects none, although distances
    // of 7 and 8 are produced.
    s.Add(game::kSqrt);
    PutVec(kOrigin, {10, 20, 30, 1});
    // Here this address serves as the reference direction: pitch 0.5 and yaw 1.0, which the
    // routine subtracts from the offset's angles.
    PutVec(game::kCopyPacketUp, {0.5f, 1.0f});
  }
};

// Every call uses range 8, pitch window 0.25 and yaw window 0.5. Offset (2, 3, 6) has length 7,
// and angles (0.25, 0.5) give differences -0.25 and -0.5, both exactly on their bounds. The circle
// case has each axis at 6.4, under 8, but 6.4 squared twice is 81.92, above 64, so it is rejected
// after the axis checks.
TEST(LockOnCandidateTest, RangeWindowsAndEntry) {
  // When the pitch fails, no yaw difference is computed and the routine stores whatever f21 held
  // on entry at +0x44. The context's canary for f21 is therefore the expected value there.
  const u32 f21 = FloatCanary(21);
  struct Case {
    const char* name;
    float dx, dy, dz;  // the point's offset from the origin
    float pitch, yaw;  // the offset's angles (stand-in)
    u64 v0;
    float dist;
    u16 flags;
    float d0;
    u32 d1;            // bits stored at +0x44
    // Calls to the difference routine: 0 when the range rejects the point, 1 when the pitch fails
    // (0.875 - 0.5 = 0.375, above 0.25), 2 once the pitch has passed and the yaw is looked at.
    size_t differences;
  } cases[] = {
      {"on the range along x", 8, 0, 0, 0.5f, 1.25f, 1, 8, 3, 0, Bits(0.25f), 2},
      {"on the range along -x", -8, 0, 0, 0.75f, 1.5f, 1, 8, 3, 0.25f, Bits(0.5f), 2},
      {"inside, 2-3-6", 2, 3, 6, 0.25f, 0.5f, 1, 7, 3, -0.25f, Bits(-0.5f), 2},
      {"pitch outside the window", 2, 3, 6, 0.875f, 1, 1, 7, 1, 0.375f, f21, 1},
      {"yaw outside the window", 2, 3, 6, 0.5f, 1.625f, 1, 7, 1, 0, Bits(0.625f), 2},
      {"circle fails though the cube passes", 6.4f, 0, 6.4f, 0, 0, 0, 0, 0, 0, 0, 0},
      {"beyond x", 8.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"beyond -x", -8.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"beyond y", 0, 8.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"beyond -y", 0, -8.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"beyond z", 0, 0, 8.5f, 0, 0, 0, 0, 0, 0, 0, 0},
      {"beyond -z", 0, 0, -8.5f, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFixture f(c.pitch, c.yaw);
    PutVec(kPoint, {10 + c.dx, 20 + c.dy, 30 + c.dz, 3});
    // A known fill over the whole 128-byte entry makes fields the routine leaves alone
    // distinguishable from fields it sets to zero.
    Poison(kEntry, 128, 0xCD);
    const std::vector<u8> before = GetBytes(kEntry, 128);
    // The first window covers the entry with 16 bytes on either side (16 + 128 + 16 = 160), so a
    // write past its ends is caught. The second covers both the origin and the point at +0x20,
    // which must stay unchanged.
    MemorySnapshot snap({{kEntry - 16, 160}, {kOrigin, 48}});
    Context ctx = NewGuestContext();
    // In order: the entry to fill, the origin, the reference angles, the candidate's address that
    // ends up at entry +0x00, and the candidate's point.
    SetArgs(ctx, {kEntry, kOrigin, game::kCopyPacketUp, 0x01C90000, kPoint});
    SetFloatArg(ctx, 0, 8);
    SetFloatArg(ctx, 1, 0.25f);
    SetFloatArg(ctx, 2, 0.5f);
    EXPECT_EQ(CallGuest(ctx, game::kCandidateTest, Returns::kWord).v0, c.v0);
    // The point is copied into the entry before the range decides, so this holds for rejected
    // candidates too, including the fourth component 3.
    EXPECT_EQ(GetBytes(kEntry + 0x30, 16), FloatBytes({10 + c.dx, 20 + c.dy, 30 + c.dz, 3}));
    // A rejected candidate leaves nothing but that copied point behind, and neither the angles nor
    // the differences are asked for.
    if (c.v0 == 0) {
      EXPECT_EQ(snap.ChangesOutside({{kEntry + 0x30, 16}}), "");
      EXPECT_TRUE(f.s.Order().empty());
      continue;
    }
    EXPECT_EQ(Get32(kEntry), 0x01C90000u);
    EXPECT_EQ(GetF32(kEntry + 4), c.dist);
    // Value 3 means in range and inside both windows; 1 means in range only. Failing a window does
    // not reject the candidate, as v0 is still 1.
    EXPECT_EQ(Get16(kEntry + 0x0e), c.flags);
    EXPECT_EQ(GetF32(kEntry + 0x40), c.d0);
    EXPECT_EQ(Get32(kEntry + 0x44), c.d1);
    // The last range is 24 bytes: the point at +0x30 and the two differences at +0x40 and +0x44.
    EXPECT_EQ(snap.ChangesOutside({{kEntry, 8}, {kEntry + 0x0e, 2}, {kEntry + 0x30, 24}}), "");
    EXPECT_EQ(GetBytes(kEntry + 0x08, 6), std::vector<u8>(before.begin() + 8, before.begin() + 14));
    ASSERT_EQ(f.s.Calls(game::kAnglesOf).size(), 1u);
    // The fourth component is 1, not the 3 - 1 = 2 that a subtraction over all four components
    // would give.
    EXPECT_EQ(f.s.Calls(game::kAnglesOf)[0].windows[0], FloatBytes({c.dx, c.dy, c.dz, 1}));
    // The pitch has to be compared first, since its failure suppresses the yaw call.
    const auto& d = f.s.Calls(game::kDifference);
    ASSERT_EQ(d.size(), c.differences);
    EXPECT_EQ(d[0].fpr[0], Bits(c.pitch));
    EXPECT_EQ(d[0].fpr[1], Bits(0.5f));
    if (c.differences == 2) {
      EXPECT_EQ(d[1].fpr[0], Bits(c.yaw));
      EXPECT_EQ(d[1].fpr[1], Bits(1.0f));
    }
    EXPECT_TRUE(f.s.Calls(game::kSqrt).empty());
  }
}

// Window bounds are inclusive on both sides.
TEST(LockOnCandidateTest, WindowBoundsAreInclusive) {
  for (float d : {-0.25f, 0.25f}) {
    SCOPED_TRACE(d);
    // The two angles move in opposite directions: -0.25 gives differences -0.25 and +0.5, and 0.25
    // gives +0.25 and -0.5. Two rounds thus touch both ends of both windows.
    TestFixture f(0.5f + d, 1.0f - 2 * d);
    PutVec(kPoint, {11, 20, 30, 1});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kOrigin, game::kCopyPacketUp, 0x01C90000, kPoint});
    SetFloatArg(ctx, 0, 8);
    SetFloatArg(ctx, 1, 0.25f);
    SetFloatArg(ctx, 2, 0.5f);
    EXPECT_EQ(CallGuest(ctx, game::kCandidateTest, Returns::kWord).v0, 1u);
    EXPECT_EQ(Get16(kEntry + 0x0e), 3u);
  }
}

// The searches with a recording stand-in for the candidate test that passes the candidates in
// `pass` and clobbers the registers it may change.
struct SearchFixture {
  GuestTable table;
  StandIns s;
  // The value of f21 at each candidate test. The real test may store it at entry +0x44, so the
  // search's use of that register is visible in the results and has to be kept.
  std::vector<u32> f21_seen;
  std::vector<u32> pass;
  explicit SearchFixture(u32 search) {
    AddGameRow(table, search);
    AddGameRow(table, game::kCopyQuadword);
    table.Register();
    // Decides by the candidate's address in a3 alone, so a case controls how the output slot
    // advances simply by filling the pass list.
    s.Add(game::kCandidateTest, [this](Context& ctx) {
      f21_seen.push_back(ctx.fpr[21]);
      const u32 candidate = static_cast<u32>(ctx.gpr[lifted::kA3]);
      bool ok = false;
      for (u32 p : pass) ok = ok || p == candidate;
      ctx.gpr[lifted::kV0] = ok ? 1 : 0;
      // Overwriting these argument registers forces the search to set them again for every
      // candidate; a search that relied on them surviving would fail Check at its second call.
      ctx.gpr[lifted::kA1] = ctx.gpr[lifted::kA2] = 0x55;
      ctx.fpr[12] = ctx.fpr[13] = ctx.fpr[14] = Bits(-1);
    });
    // Records the point behind the fifth argument at the time of the call, since the body search
    // passes a computed point and not the one in the record.
    s.Capture(game::kCandidateTest, {StandIns::AtRegister(lifted::kT0, 16)});
  }
  // Compares one recorded call with fixed arguments: range 8 and windows 0.25 and 0.5. A test must
  // pass exactly those floats to the search before it can use this.
  void Check(const RecordedCall& c, u32 out, u32 candidate) {
    EXPECT_EQ(c.Arg(0), out);
    EXPECT_EQ(c.Arg(1), kOrigin);
    EXPECT_EQ(c.Arg(2), game::kCopyPacketUp);
    EXPECT_EQ(c.Arg(3), candidate);
    EXPECT_EQ(c.fpr[0], Bits(8));
    EXPECT_EQ(c.fpr[1], Bits(0.25f));
    EXPECT_EQ(c.fpr[2], Bits(0.5f));
  }
};

constexpr u32 kHeader = 0x01C90000, kBodies = 0x01CA0000, kMachineBody = 0x01CB0000;
// Body records lie 384 bytes apart.
u32 Body(u32 i) { return kBodies + 384 * i; }

// Writes six records whatever the count, so a search that runs past the count finds plausible
// bodies and is caught. Height 4 at +0xd8 lowers y from 2 to 0 in the point handed on; the machine
// body with height 1 goes from 6 to 5.5.
void PutStage(u16 count) {
  Put32(game::kStageData, kHeader);
  Put16(kHeader + 4, count);
  Put32(game::kBodyTableWord, kBodies);
  for (u32 i = 0; i < 6; ++i) {
    PutVec(Body(i) + 0x10, {static_cast<float>(i), 2, 3, 7});
    PutF32(Body(i) + 0xd8, 4);
  }
  PutVec(kMachineBody + 0x10, {5, 6, 7, 8});
  PutF32(kMachineBody + 0xd8, 1);
}

// Of six bodies only 0 and 5 reach the candidate test: 1, 2 and 4 drop out by their flags and 3
// because kind 1 with index 3 names it. Body 0 passes and fills slot 0; body 5 fails, so the
// machine's body is tried in the same slot 1.
TEST(LockOnBodySearch, BodiesThenMachinesWithTheirSkips) {
  SearchFixture f(game::kBodySearch);
  PutStage(6);
  Put16(Body(1) + 0x02, 0x0004);  // not a candidate
  Put16(Body(2) + 0x8c, 0x1000);  // always excluded
  Put16(Body(4) + 0x8c, 0x0020);  // excluded by a3
  Put16(Body(5) + 0x8c, 0x0040);  // not in the mask
  Put32(game::kMachineCount, 2);
  Put32(game::kMachine0 + 0xc44, kMachineBody);
  // Machine 1 has a null body pointer and must be passed over without a call.
  Put32(game::kOwn + 0xc44, 0);
  f.pass = {Body(0), kMachineBody};
  Poison(game::kCand, 0x200, 0xCD);
  MemorySnapshot snap({{game::kCand, 0x200}, {kBodies, 384 * 6}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // Body 5 carries 0x0040 and is still examined, so the set high half of this mask must not
  // exclude it.
  SetArgs(ctx, {game::kCand, kOrigin, game::kCopyPacketUp, 0xFFFF0020, 1, 3});
  SetFloatArg(ctx, 0, 8);
  SetFloatArg(ctx, 1, 0.25f);
  SetFloatArg(ctx, 2, 0.5f);
  EXPECT_EQ(CallGuest(ctx, game::kBodySearch, Returns::kWord).v0, 2u);
  const auto& calls = f.s.Calls(game::kCandidateTest);
  ASSERT_EQ(calls.size(), 3u);  // body 0, body 5, machine 0's body
  f.Check(calls[0], game::kCand, Body(0));
  f.Check(calls[1], game::kCand + 0x80, Body(5));
  f.Check(calls[2], game::kCand + 0x80, kMachineBody);
  EXPECT_EQ(calls[0].windows[0], FloatBytes({0, 0, 3, 7}));  // y less half the height
  EXPECT_EQ(calls[1].windows[0], FloatBytes({5, 0, 3, 7}));
  EXPECT_EQ(calls[2].windows[0], FloatBytes({5, 5.5f, 7, 8}));
  for (u32 v : f.f21_seen) EXPECT_EQ(v, Bits(0.25f));
  // Skipped records still pass through the loop: six arrivals for six bodies, and below two for
  // two machines, although only three candidates are tested.
  EXPECT_EQ(heads.Count(0x00157898), 6u);
  EXPECT_EQ(heads.Count(0x00157950), 2u);
  EXPECT_EQ(snap.Describe(), "");  // the stand-in writes nothing; the search itself writes no entry
}

// Kind 1 leaves out the body with the given index, kind 2 the machine with it, and the other kinds
// tried, 0 and 3, leave out nothing. Each examined candidate is also made to pass, so the count
// equals the list's length and the output moves on by 0x80 per call.
TEST(LockOnBodySearch, SkipKindsAndCounts) {
  struct Case {
    const char* name;
    u16 bodies;
    i32 machines;
    u64 kind, index;
    std::vector<u32> examined;
  } cases[] = {
      {"skip body 1", 3, 0, 1, 1, {Body(0), Body(2)}},
      {"kind 2 skips machine 1 only", 3, 2, 2, 1, {Body(0), Body(1), Body(2), kMachineBody}},
      {"kind 2 index 0", 2, 2, 2, 0, {Body(0), Body(1), kMachineBody + 0x400}},
      {"other kinds skip nothing", 2, 1, 3, 0, {Body(0), Body(1), kMachineBody}},
      {"no bodies", 0, 1, 0, 0, {kMachineBody}},
      {"nothing", 0, 0, 0, 0, {}},
      {"negative machine count", 1, -1, 0, 0, {Body(0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SearchFixture f(game::kBodySearch);
    PutStage(c.bodies);
    // The count -1 is stored as 0xFFFFFFFF; the search has to read it as signed, or the machine
    // loop would run.
    Put32(game::kMachineCount, static_cast<u32>(c.machines));
    Put32(game::kMachine0 + 0xc44, kMachineBody);
    // The two machines get different bodies 0x400 apart, so the recorded address tells which one
    // was examined.
    Put32(game::kOwn + 0xc44, kMachineBody + 0x400);
    f.pass = c.examined;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kCand, kOrigin, game::kCopyPacketUp, 0, c.kind, c.index});
    SetFloatArg(ctx, 0, 8);
    SetFloatArg(ctx, 1, 0.25f);
    SetFloatArg(ctx, 2, 0.5f);
    ASSERT_EQ(CallGuest(ctx, game::kBodySearch, Returns::kWord).v0, c.examined.size());
    const auto& calls = f.s.Calls(game::kCandidateTest);
    ASSERT_EQ(calls.size(), c.examined.size());
    for (size_t i = 0; i < calls.size(); ++i)
      f.Check(calls[i], game::kCand + 0x80 * static_cast<u32>(i), c.examined[i]);
  }
}

// The counts are read again after each candidate: a count lowered during the search ends it.
TEST(LockOnBodySearch, CountsReadAfterEachCandidate) {
  SearchFixture f(game::kBodySearch);
  PutStage(5);
  Put32(game::kMachineCount, 2);
  Put32(game::kMachine0 + 0xc44, kMachineBody);
  Put32(game::kOwn + 0xc44, kMachineBody + 0x400);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // At the second arrival the body count drops from 5 to 2, so body 1 is the last. The third
  // arrival is machine 0, where the machine count drops from 2 to 1 and machine 1 is never
  // reached.
  heads.At(2, [](Context&) { Put16(kHeader + 4, 2); }).At(3, [](Context&) { Put32(game::kMachineCount, 1); });
  SetArgs(ctx, {game::kCand, kOrigin, game::kCopyPacketUp, 0, 0, 0});
  CallGuest(ctx, game::kBodySearch, Returns::kWord);
  const auto& calls = f.s.Calls(game::kCandidateTest);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Arg(3), Body(0));
  EXPECT_EQ(calls[1].Arg(3), Body(1));
  EXPECT_EQ(calls[2].Arg(3), kMachineBody);
}

// The body search with the real candidate test: an entry whose pitch difference falls outside the
// first window keeps flags 0x0001 and holds the search's first window (its f13) at +0x44, and the
// slot behind the last entry holds the point of the last rejected body.
TEST(LockOnBodySearch, ChainWithTheCandidateTest) {
  GuestTable table;
  for (u32 a : {game::kBodySearch, game::kCandidateTest, game::kCopyQuadword}) AddGameRow(table, a);
  table.Register();
  StandIns s;
  // Pitch 1.5 against the reference 0.5 is a difference of 1.0, far outside the window of 0.25,
  // while the yaw matches exactly.
  s.Add(game::kAnglesOf, [](Context& ctx) { PutVec(static_cast<u32>(ctx.gpr[lifted::kA0]), {1.5f, 1.0f, 0, 0}); });
  s.Add(game::kDifference, [](Context& ctx) { ctx.fpr[0] = Bits(Float(ctx.fpr[12]) - Float(ctx.fpr[13])); });
  s.Add(game::kSqrt);
  PutStage(2);
  PutVec(Body(0) + 0x10, {12, 25, 36, 1});  // centre (12, 23, 36): offset (2, 3, 6) from the origin
  PutVec(Body(1) + 0x10, {30, 22, 30, 1});  // offset (20, 0, 0): out of range
  Put32(game::kMachineCount, 0);
  PutVec(kOrigin, {10, 20, 30, 1});
  PutVec(game::kCopyPacketUp, {0.5f, 1.0f});
  Poison(game::kCand, 0x100, 0xCD);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kCand, kOrigin, game::kCopyPacketUp, 0, 0, 0});
  SetFloatArg(ctx, 0, 8);
  SetFloatArg(ctx, 1, 0.25f);
  SetFloatArg(ctx, 2, 0.5f);
  EXPECT_EQ(CallGuest(ctx, game::kBodySearch, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get32(game::kCand), Body(0));
  EXPECT_EQ(GetF32(game::kCand + 0x04), 7.0f);
  EXPECT_EQ(Get16(game::kCand + 0x0e), 1u);
  EXPECT_EQ(GetF32(game::kCand + 0x40), 1.0f);   // 1.5 - 0.5: outside 0.25
  EXPECT_EQ(GetF32(game::kCand + 0x44), 0.25f);  // the search's first window
  EXPECT_EQ(GetBytes(game::kCand + 0xb0, 16), FloatBytes({30, 20, 30, 1}));
  // The rejected body left its point in the second slot but not its address, so the fill is still
  // there at +0x00.
  EXPECT_EQ(Get32(game::kCand + 0x80), 0xCDCDCDCDu);
}

// An object is skipped only when both keys match, and it must have bit 0x40: 0xBF is every bit but
// that one, 0xC0 includes it. Key -1 is stored as the byte 0xFF, so the search has to compare it
// as signed for object 0 to be skipped.
TEST(LockOnEffectSearch, LockableObjectsWithOtherKeys) {
  SearchFixture f(game::kEffectSearch);
  constexpr u32 kObjects = 0x01CC0000;
  auto object = [](u32 i) { return kObjects + 0x100 * i; };
  struct Obj {
    u8 flags;
    i8 key1, key2;
  } objs[] = {
      {0x40, -1, 2},  // both keys match: skipped
      {0x40, -1, 3},  // one key matches: examined, passes
      {0xBF, 5, 6},   // not lockable
      {0xC0, 1, 2},   // examined, fails
      {0x40, 4, 2},   // examined, passes
  };
  for (u32 i = 0; i < 5; ++i) {
    Put8(object(i) + 0x02, objs[i].flags);
    Put8(object(i) + 0x2c, static_cast<u8>(objs[i].key1));
    Put8(object(i) + 0x2d, static_cast<u8>(objs[i].key2));
    PutVec(object(i) + 0x80, {static_cast<float>(i), 1, 2, 3});
    Put32(game::kDrawList + 4 * i, object(i));
  }
  Put32(game::kDrawCount, 5);
  f.pass = {object(1), object(4)};
  Poison(game::kCand, 0x180, 0xCD);
  MemorySnapshot snap({{game::kCand, 0x180}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {game::kCand, kOrigin, game::kCopyPacketUp, Arg32(0xFFFFFFFF), 2});
  SetFloatArg(ctx, 0, 8);
  SetFloatArg(ctx, 1, 0.25f);
  SetFloatArg(ctx, 2, 0.5f);
  EXPECT_EQ(CallGuest(ctx, game::kEffectSearch, Returns::kWord).v0, 2u);
  const auto& calls = f.s.Calls(game::kCandidateTest);
  ASSERT_EQ(calls.size(), 3u);
  f.Check(calls[0], game::kCand, object(1));
  f.Check(calls[1], game::kCand + 0x80, object(3));
  f.Check(calls[2], game::kCand + 0x80, object(4));
  // The effect search hands over the address of the point inside the object, whereas the body
  // search has to lower y first.
  EXPECT_EQ(calls[1].Arg(4), object(3) + 0x80);
  EXPECT_EQ(calls[2].windows[0], FloatBytes({4, 1, 2, 3}));
  for (u32 v : f.f21_seen) EXPECT_EQ(v, Bits(0.25f));
  // The search itself marks an entry at +0x12 after it passes. Object 3 fails in slot 1 and object
  // 4 then passes there, so two marks stand for three examined objects.
  EXPECT_EQ(Get8(game::kCand + 0x12), 1u);
  EXPECT_EQ(Get8(game::kCand + 0x92), 1u);
  EXPECT_EQ(snap.ChangesOutside({{game::kCand + 0x12, 1}, {game::kCand + 0x92, 1}}), "");
  EXPECT_EQ(heads.Count(0x00157ab8), 5u);
}

// Counts of 0 and -3 must both end the search before the loop's head is reached even once.
TEST(LockOnEffectSearch, EmptyListWritesNothing) {
  for (i32 count : {0, -3}) {
    SCOPED_TRACE(count);
    SearchFixture f(game::kEffectSearch);
    Put32(game::kDrawCount, static_cast<u32>(count));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {game::kCand, kOrigin, game::kCopyPacketUp, 0, 0});
    EXPECT_EQ(CallGuest(ctx, game::kEffectSearch, Returns::kWord).v0, 0u);
    EXPECT_TRUE(f.s.Order().empty());
    EXPECT_TRUE(heads.Heads().empty());
  }
}

}  // namespace
