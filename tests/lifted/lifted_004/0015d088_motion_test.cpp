// Tests of the line blocking test against bodies, the second-channel track evaluation, the root
// motion of a unit's body and the aim orientation and angle extraction
// (generated/guest/lifted_004/0015d088.cpp). The vector routines run for real; the body test, the
// Hermite blend, the root change, the matrix update, the arc tangent and the matrix angles are
// recording stand-ins. Inexact EE values come from tests/oracle/ee_float_oracle.py through
// 0015d088_model.py (mul, div, sqrt with round toward zero).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <vector>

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

constexpr u32 kHitFlag = 0x70000050, kBlock = 0x00615000;
// The records sit at least 0x1000 bytes apart. The largest one laid out here, five bodies of 384
// bytes, takes 1920 bytes, so filling or snapshotting one record cannot touch another.
constexpr u32 kBodies = 0x00620000, kUnit = 0x00610000, kBody = 0x00611000, kVec = 0x00613000;
constexpr u32 kTrack = 0x00616000, kKeys = 0x00617000, kParts = 0x00618000, kHeader = 0x00619000;

using V4 = std::array<float, 4>;

void PutV(u32 at, const V4& v) {
  for (u32 i = 0; i < 4; ++i) PutF32(at + 4 * i, v[i]);
}
V4 GetV(u32 at) { return {GetF32(at), GetF32(at + 4), GetF32(at + 8), GetF32(at + 12)}; }
// Takes bit patterns instead of float values, so rounded results compare bit for bit. Bytes go
// lowest first, as they lie in guest memory: 0x41500000 becomes 00 00 50 41.
std::vector<u8> Floats(std::initializer_list<u32> words) {
  std::vector<u8> out;
  for (u32 w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(w >> (8 * i)));
  }
  return out;
}

// Body 0 counts as the walker's own because its address is passed as the first argument. For the
// others, flag bit 0x2 or 0x4 excludes a body before the segment test is called. The walk goes up
// by index and returns 1 at the first contact, so with bodies 3 and 4 both in hits, body 4 must
// not be tested.
TEST(LineBlocking, WalkStopsAtTheFirstBlockingBody) {
  // Bodies: 0 own, 1 flag 0x4, 2 flag 0x2, 3 and 4 plain.
  struct Case {
    const char* name;
    // The walk is bounded by this count and not by the five bodies laid out: with a count of 3 the
    // plain bodies 3 and 4 stay out of reach.
    u16 count;
    std::set<u32> hits;  // bodies the stand-in reports as met
    std::vector<u32> tested;
    u64 v0;
  } cases[] = {
      // clang-format off
      {"no units", 0, {3}, {}, 0},
      {"own and flagged bodies never tested", 3, {0, 1, 2}, {}, 0},
      {"nothing met", 5, {}, {3, 4}, 0},
      {"lower index ends the walk", 5, {3, 4}, {3}, 1},
      {"last body met", 5, {4}, {3, 4}, 1},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kProbe);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    StandIns s;
    const std::set<u32> hits = k.hits;
    s.Add(game::kSegmentTest, [hits](Context& ctx) {
      // The segment test gets the address of the body's position, 16 bytes into the record. For a0
      // = 0x00620490 the subtraction leaves 0x00620480, which is 1152 bytes past kBodies, and 1152
      // / 384 gives index 3.
      const u32 body = static_cast<u32>(ctx.gpr[lifted::kA0]) - 16;
      if (hits.count((body - kBodies) / 384)) Put32(kHitFlag, 1);
    });
    s.Capture(game::kSegmentTest, {StandIns::At(kHitFlag, 4), StandIns::AtRegister(lifted::kA2, 16)});
    Put32(game::kStageData, kBlock);
    Put16(kBlock + 4, k.count);
    Put32(game::kBodyTableWord, kBodies);
    // Fields that are not set below hold poison, so a result that depended on one of them would
    // differ from the expected value.
    Poison(kBodies, 384 * 5);
    for (u32 i = 0; i < 5; ++i) {
      // 0xFFF9 has every bit set except 0x2 and 0x4, which shows that no other flag bit excludes a
      // body. Body 0 carries it too, so only its being the caller's own body keeps it out.
      Put16(kBodies + 384 * i + 2, i == 1 ? 0x0004 : i == 2 ? 0x0002 : 0xFFF9);
      // Both fields vary with the index, so the floats seen in a call also tell which body they
      // were read from.
      PutF32(kBodies + 384 * i + 212, 1.5f + static_cast<float>(i));
      PutF32(kBodies + 384 * i + 216, 10.0f + static_cast<float>(i));
    }
    // The flag starts as nonzero garbage. The walk must clear it before a test, and must still
    // return 0 when no body is tested at all.
    Put32(kHitFlag, 0xCDCDCDCD);
    PutV(kVec, {1, 2, 3, 1});
    PutV(kVec + 16, {4, 6, 15, 7});  // D = (3, 4, 12), L = 13
    MemorySnapshot snapshot({{kBodies, 384 * 5}, {kVec, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBodies, kVec, kVec + 16});
    // The margin is added to the field at +212: body 3 holds 1.5 + 3 = 4.5 and is tested with
    // 4.75. The field at +216 is passed on without it.
    ctx.fpr[12] = Bits(0.25f);
    const GuestResult r = CallGuest(ctx, game::kProbe, Returns::kWord);
    const auto& calls = s.Calls(game::kSegmentTest);
    ASSERT_EQ(calls.size(), k.tested.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      const u32 body = kBodies + 384 * k.tested[i];
      EXPECT_EQ(calls[i].Arg(0), body + 16);
      EXPECT_EQ(calls[i].Arg(1), kVec);
      // The direction is a temporary in the walk's own frame, 32 bytes below the stack pointer at
      // entry, so the caller's two points stay unchanged.
      EXPECT_EQ(calls[i].Arg(2), kTestSp - 32);
      EXPECT_EQ(calls[i].Ra(), 0x0015D810u);
      EXPECT_EQ(Float(calls[i].fpr[0]), 1.75f + static_cast<float>(k.tested[i]));
      EXPECT_EQ(Float(calls[i].fpr[1]), 10.0f + static_cast<float>(k.tested[i]));
      EXPECT_EQ(calls[i].fpr[2], 0x41500000u);  // 13
      EXPECT_EQ(calls[i].windows[0], Floats({0}));
      // (3, 4, 12) x div(1, 13) = 0x3d9d89d8, w of the end point.
      EXPECT_EQ(calls[i].windows[1], Floats({0x3e6c4ec4, 0x3e9d89d8, 0x3f6c4ec4, Bits(7)}));
    }
    // An empty description means that neither the bodies nor the two end points were written.
    EXPECT_EQ(snapshot.Describe(), "");
    EXPECT_EQ(r.v0, k.v0);
  }
}

// With equal end points the difference and the length are both 0, and 1 / length has no useful
// value. The walk is expected to hand on the zero vector and the length 0 and still make the test.
TEST(LineBlocking, ZeroLengthPassedOnUnnormalised) {
  GuestTable table;
  AddGameRow(table, game::kProbe);
  AddGameRow(table, game::kVectorSub);
  table.Register();
  StandIns s;
  // No behaviour is given, so the hit flag is not raised and the walk ends with 0.
  s.Add(game::kSegmentTest);
  s.Capture(game::kSegmentTest, {StandIns::AtRegister(lifted::kA2, 12)});
  Put32(game::kStageData, kBlock);
  Put16(kBlock + 4, 1);
  Put32(game::kBodyTableWord, kBodies);
  Poison(kBodies, 384);
  Put16(kBodies + 2, 0);
  PutF32(kBodies + 212, 2.0f);
  PutV(kVec, {1, 2, 3, 1});
  Context ctx = NewGuestContext();
  // A null own body matches no table entry, so body 0 is tested here, unlike in the cases above.
  SetArgs(ctx, {0, kVec, kVec});
  // The sum is 2.0 - 0.5 = 1.5.
  ctx.fpr[12] = Bits(-0.5f);  // a negative margin shrinks the body
  const GuestResult r = CallGuest(ctx, game::kProbe, Returns::kWord);
  ASSERT_EQ(s.Calls(game::kSegmentTest).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSegmentTest)[0].windows[0], Floats({0, 0, 0}));
  EXPECT_EQ(Float(s.Calls(game::kSegmentTest)[0].fpr[0]), 1.5f);
  EXPECT_EQ(s.Calls(game::kSegmentTest)[0].fpr[2], 0u);
  EXPECT_EQ(r.v0, 0u);
}

// A key takes 128 bytes. Only the frame and the span are filled in, because they decide the key
// and the blend parameter; the vectors further in are checked by address alone.
void PutKey(u32 j, u16 frame, u16 span) {
  Put16(kKeys + 128 * j, frame);
  Put16(kKeys + 128 * j + 2, span);
}

// The parameter is (frame - key frame) / span. Frame 15 falls on key 1, which starts at 10 with
// span 20, so t = 5 / 20 = 0.25. A key's own frame belongs to the segment it opens: frame 10 gives
// key 1 with t = 0, not key 0 with t = 1.
TEST(TrackSecondChannel, KeySearchAndBlendParameter) {
  // Keys at frames 0, 10, 30 with spans 10, 20, 5.
  struct Case {
    const char* name;
    u16 count;
    // Signed, because a frame below the first key is not clamped: -5 with key 0 and span 10 gives
    // t = -0.5.
    i32 frame;
    // The hint sets where the search begins and does not change the outcome. Hint 2 for frame 5
    // still ends on key 0, since key 2 starts at frame 30, past the wanted one.
    u32 hint, key;
    // On the last key there is no following key, so that key serves as both ends and t is 1
    // whatever its span says. Frame 99 on key 2 therefore gives 1, not (99 - 30) / 5.
    bool last;
    float t;
  } cases[] = {
      {"inside the first segment", 3, 5, 0, 0, false, 0.5f},
      {"at a key's frame", 3, 10, 0, 1, false, 0.0f},
      {"from the hint", 3, 15, 1, 1, false, 0.25f},
      {"hint beyond the frame restarts", 3, 5, 2, 0, false, 0.5f},
      {"at the last key", 3, 30, 0, 2, true, 1.0f},
      {"past the last key", 3, 99, 1, 2, true, 1.0f},
      {"below the first key extrapolates", 3, -5, 0, 0, false, -0.5f},
      {"one key", 1, 7, 0, 0, true, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kTrackSecond);
    table.Register();
    StandIns s;
    s.Add(game::kHermite126E10);
    Put16(kTrack, k.count);
    Put32(kTrack + 4, kKeys);
    PutKey(0, 0, 10);
    PutKey(1, 10, 20);
    PutKey(2, 30, 5);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kVec, kTrack, static_cast<u32>(k.frame), k.hint});
    CallGuest(ctx, game::kTrackSecond);
    ASSERT_EQ(s.Calls(game::kHermite126E10).size(), 1u);
    const auto& call = s.Calls(game::kHermite126E10)[0];
    // For frame 15 a is 0x00617080 and b is 0x00617100. The blend then gets 0x006170C0 and
    // 0x00617140 from +64 of the two keys, 0x006170E0 from +96 of the first and 0x00617150 from
    // +80 of the second.
    const u32 a = kKeys + 128 * k.key, b = k.last ? a : a + 128;
    EXPECT_EQ(call.Arg(0), kVec);
    EXPECT_EQ(call.Arg(1), a + 64);
    EXPECT_EQ(call.Arg(2), b + 64);
    EXPECT_EQ(call.Arg(3), a + 96);
    EXPECT_EQ(call.Arg(4), (k.last ? a : b) + 80);
    EXPECT_EQ(Float(call.fpr[0]), k.t);
    EXPECT_EQ(call.Ra(), kReturnSentinel);  // entered as the last step
    // Nothing runs in the evaluator after the blend, so the stack pointer must already be back at
    // its entry value.
    EXPECT_EQ(call.Sp(), kTestSp);
  }
}

// Links the unit to its body and gives the velocity at +144 the value 7 throughout, so that a
// velocity left unwritten is noticed. The matrix rows start at body + 64 and the position is at
// body + 16.
void PutRootUnit(const std::array<V4, 4>& matrix) {
  Poison(kUnit, 384);
  Poison(kBody, 256);
  Put32(kUnit, kBody);
  PutV(kUnit + 144, {7, 7, 7, 7});
  PutV(kBody + 16, {10, 20, 30, 1});
  for (u32 i = 0; i < 4; ++i) PutV(kBody + 64 + 16 * i, matrix[i]);
}

// The change is turned by the matrix, x and z are negated to give the velocity, and the position
// moves by minus the velocity. In the half turn (1, 0, 2) becomes (-1, 0, -2), the velocity is (1,
// 0, 2) and the position goes from (10, 20, 30) to (9, 20, 28). A change in y is dropped, and the
// matrix's translation row must not leak into the velocity.
TEST(RootMotion, TranslationChangeThroughTheBodysMatrix) {
  const std::array<V4, 4> identity = {V4{1, 0, 0, 0}, V4{0, 1, 0, 0}, V4{0, 0, 1, 0}, V4{10, 20, 30, 1}};
  const std::array<V4, 4> half_turn = {V4{-1, 0, 0, 0}, V4{0, 1, 0, 0}, V4{0, 0, -1, 0}, V4{10, 20, 30, 1}};
  struct Case {
    const char* name;
    std::array<V4, 4> matrix;
    // False means that the root change returns without touching its output. The velocity must
    // still come out as zero, so the mover has to clear that buffer before the call.
    bool writes;
    V4 change, velocity, position;
  } cases[] = {
      {"identity", identity, true, {1, 5, 2, 1}, {-1, 0, -2, 0}, {11, 20, 32, 1}},
      {"half turn", half_turn, true, {1, 0, 2, 1}, {1, 0, 2, 0}, {9, 20, 28, 1}},
      {"empty track", identity, true, {0, 0, 0, 1}, {0, 0, 0, 0}, {10, 20, 30, 1}},
      {"no motion: zero change", identity, false, {}, {0, 0, 0, 0}, {10, 20, 30, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kRootMove);
    AddGameRow(table, game::kTransform);
    table.Register();
    StandIns s;
    const V4 change = k.change;
    const bool writes = k.writes;
    s.Add(game::kRootChange, [change, writes](Context& ctx) {
      if (writes) PutV(static_cast<u32>(ctx.gpr[lifted::kA1]), change);
    });
    s.Add(game::kMatrixUpdate);
    PutRootUnit(k.matrix);
    // As floats these bytes read about 785, far from any expected value, so an uncleared buffer
    // shows up at once in the case without motion.
    Poison(kTestSp - 48, 48, 0x44);  // stale frame bytes
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    CallGuest(ctx, game::kRootMove);
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kRootChange, game::kMatrixUpdate}));
    EXPECT_EQ(s.Calls(game::kRootChange)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kRootChange)[0].Ra(), 0x00160080u);
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Arg(0), kBody);
    EXPECT_EQ(GetV(kUnit + 144), k.velocity);
    EXPECT_EQ(GetV(kBody + 16), k.position);
    // The velocity is written whole, but only x, y and z of the position may change; its w at +28
    // is left alone.
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 144, 16}, {kBody + 16, 12}}), "");
  }
}

// Each call subtracts the held velocity again: x goes 10, 11, 12 and z goes 30, 32, 34. The
// velocity's y of 5 is ignored, and the velocity itself stays as it was.
TEST(RootMotion, RepeatStepMovesByTheHeldVelocity) {
  GuestTable table;
  AddGameRow(table, 0x0015FEA0);
  table.Register();
  // The rows are all zero, so the movement can come only from the held velocity and not from a
  // fresh pass through the matrix.
  PutRootUnit({});
  PutV(kUnit + 144, {-1, 5, -2, 0});
  MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}});
  for (int i = 0; i < 2; ++i) {
    // A new context for each call leaves guest memory as the only state carried from one step to
    // the next.
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    CallGuest(ctx, 0x0015FEA0);
  }
  EXPECT_EQ(GetV(kBody + 16), (V4{12, 20, 34, 1}));
  EXPECT_EQ(snapshot.ChangesOutside({{kBody + 16, 12}}), "");
}

// The change is next - now per axis, and a change above T is lowered by that axis's fix. It is
// then added to the angle, and a sum above T is lowered by a second fix. For y in the first case
// 4.5 - 1 = 3.5 is above 3, so it becomes -3, and with the angle 1 the result is -2. The
// comparison is strict: a value of exactly 3 stays.
TEST(RootMotion, RotationChangeAddedAndBounded) {
  // T = 3; change fixes 6, 6.5, 7; angle fixes 8, 8.5, 9.
  struct Case {
    const char* name;
    u16 keys;
    u8 motion;
    // The angles carry 9 in w, which must survive because only three floats are written back.
    V4 next, now, angles, after;
  } cases[] = {
      // clang-format off
      {"change exactly T stays, above T fixed, large negative stays", 2, 1, {3, 4.5f, -10, 0}, {0, 1, 0, 0},
       {0, 1, 0.5f, 9}, {3, 3.5f - 6.5f + 1, -9.5f, 9}},
      {"angle just above T fixed", 2, 1, {3.25f, 0, 0, 0}, {0.5f, 0, 0, 0}, {0.5f, 0, 0, 9}, {3.25f - 8, 0, 0, 9}},
      {"angle below -T stays", 2, 1, {-2, 0, 0, 0}, {0, 0, 0, 0}, {-2.5f, 0, 0, 9}, {-4.5f, 0, 0, 9}},
      {"empty track", 0, 1, {1, 1, 1, 0}, {0, 0, 0, 0}, {0, 1, 0.5f, 9}, {0, 1, 0.5f, 9}},
      {"no motion", 2, 255, {1, 1, 1, 0}, {0, 0, 0, 0}, {0, 1, 0.5f, 9}, {0, 1, 0.5f, 9}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x0015FEF8);
    AddGameRow(table, game::kVectorSub);
    AddGameRow(table, game::kAdd);
    table.Register();
    StandIns s;
    const V4 next = k.next, now = k.now;
    // The first evaluation supplies the later pose and the second the current one. Swapping the
    // calls would reverse the sign of the change.
    s.Add(game::kTrackSecond,
          StandIns::Script({[next](Context& ctx) { PutV(static_cast<u32>(ctx.gpr[lifted::kA0]), next); },
                            [now](Context& ctx) { PutV(static_cast<u32>(ctx.gpr[lifted::kA0]), now); }}));
    PutF32(0x0043DFD4, 3.0f);
    const float fixes[] = {6, 6.5f, 7, 8, 8.5f, 9};
    // The change fixes for x, y and z are followed directly by the three angle fixes. All six
    // values differ, so a fix taken from the wrong axis or the wrong group gives a different
    // angle.
    for (u32 i = 0; i < 6; ++i) PutF32(0x0043DFD8 + 4 * i, fixes[i]);
    PutRootUnit({});
    PutV(kBody + 32, k.angles);
    Put32(kBody + 160, kParts);
    Put32(kBody + 164, kHeader);
    Poison(kParts, 256);
    // Motion 1 leads to the track pointer at header + 380. The value 255 stands for no motion, and
    // then the track must not be evaluated.
    Put8(kParts + 185, k.motion);
    // The current frame is 41, so the two evaluations are expected at 42 and then 41, both with
    // the 3 stored at +172 as the search hint.
    Put16(kParts + 188, 41);
    Put32(kParts + 172, 3);
    Poison(kHeader, 768);
    Put8(kHeader + 752, 2);
    Put32(kHeader + 376 + 4, kTrack);
    Put16(kTrack, k.keys);
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}, {kParts, 256}, {kHeader, 768}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    CallGuest(ctx, 0x0015FEF8);
    const auto& calls = s.Calls(game::kTrackSecond);
    const bool runs = k.keys != 0 && k.motion == 1;
    ASSERT_EQ(calls.size(), runs ? 2u : 0u);
    if (runs) {
      EXPECT_EQ(calls[0].Arg(1), kTrack);
      EXPECT_EQ(calls[0].Arg(2), 42u);
      EXPECT_EQ(calls[0].Arg(3), 3u);
      EXPECT_EQ(calls[1].Arg(2), 41u);
      EXPECT_EQ(calls[1].Arg(3), 3u);
      // Both poses are needed for the subtraction, so they must go to separate buffers.
      EXPECT_NE(calls[0].Arg(0), calls[1].Arg(0));
    }
    EXPECT_EQ(GetV(kBody + 32), k.after);
    EXPECT_EQ(snapshot.ChangesOutside({{kBody + 32, 12}}), "");
  }
}

// The pitch comes from the arc tangent of -y over the horizontal length, the yaw from that of x
// over z. For (3, 2, 4) the horizontal length is sqrt(9 + 16) = 5, so the pitch operands are -2
// and 5 and the yaw operands 3 and 4.
TEST(AimAngles, PitchAndYawOfADirection) {
  struct Case {
    V4 v;
    float pitch_y, pitch_h;  // the arc tangent's operands of the pitch; the yaw's are x and z
  } cases[] = {{{0, 0, 1, 0}, 0, 1}, {{1, 0, 0, 0}, 0, 1}, {{0, -1, 0, 0}, 1, 0}, {{3, 2, 4, 0}, -2, 5}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kAngles);
    table.Register();
    StandIns s;
    // Two different results show where each one is stored: the first call's goes to +0 as the
    // pitch, the second's to +4 as the yaw.
    s.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(0.5f)}));
    Poison(kVec, 32);
    PutV(kVec + 16, k.v);
    MemorySnapshot snapshot({{kVec, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kVec, kVec + 16});
    CallGuest(ctx, game::kAngles);
    const auto& calls = s.Calls(game::kAtan2);
    ASSERT_EQ(calls.size(), 2u);
    // Compared as floats, so a negated zero of either sign matches the expected 0.
    EXPECT_EQ(Float(calls[0].fpr[0]), k.pitch_y);
    EXPECT_EQ(Float(calls[0].fpr[1]), k.pitch_h);
    EXPECT_EQ(Float(calls[1].fpr[0]), k.v[0]);
    EXPECT_EQ(Float(calls[1].fpr[1]), k.v[2]);
    EXPECT_EQ(calls[0].Ra(), 0x0015FAE8u);
    EXPECT_EQ(calls[1].Ra(), 0x0015FAF0u);
    EXPECT_EQ(GetF32(kVec), 0.25f);
    EXPECT_EQ(GetF32(kVec + 4), 0.5f);
    EXPECT_EQ(snapshot.ChangesOutside({{kVec, 8}}), "");
  }
}

// The scales are the lengths of the first three rows: (3, -4, 0) gives 5 and a row of zeros gives
// 0. The position is a copy of row 3.
TEST(AimAngles, MatrixToPositionAnglesAndScales) {
  struct Case {
    const char* name;
    std::array<V4, 4> m;
    float k;
    V4 scales;  // +12 left alone (the poison)
  } cases[] = {
      {"identity", {V4{1, 0, 0, 0}, V4{0, 1, 0, 0}, V4{0, 0, 1, 0}, V4{5, 6, 7, 1}}, 1, {1, 1, 1, 0}},
      {"scaled by 2", {V4{2, 0, 0, 0}, V4{0, 2, 0, 0}, V4{0, 0, 2, 0}, V4{5, 6, 7, 1}}, 4, {2, 2, 2, 0}},
      {"row 0 below the horizon", {V4{3, -4, 0, 0}, V4{0, 0, 0, 0}, V4{0, 0, 2, 0}, V4{5, 6, 7, 1}}, -6, {5, 0, 2, 0}},
  };
  // The matrix and the three outputs are adjacent inside the 128 snapshotted bytes, with 16 spare
  // bytes after the scales to catch a write that runs too far.
  constexpr u32 kM = kVec, kPos = kVec + 64, kAngles = kVec + 80, kScales = kVec + 96;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x0015F948);
    AddGameRow(table, game::kCopyQuadword);
    table.Register();
    StandIns s;
    s.Add(game::kMatrixAngles, [](Context& ctx) {
      // The z written here is 0 while k is expected at that place afterwards, so the routine must
      // store k after this call returns.
      PutV(static_cast<u32>(ctx.gpr[lifted::kA0]), {0.125f, 0.25f, 0, 1});
    });
    for (u32 i = 0; i < 4; ++i) PutV(kM + 16 * i, k.m[i]);
    Poison(kPos, 64, 0);
    MemorySnapshot snapshot({{kM, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kPos, kAngles, kScales});
    CallGuest(ctx, 0x0015F948);
    ASSERT_EQ(s.Calls(game::kMatrixAngles).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMatrixAngles)[0].Arg(1), kM);
    EXPECT_EQ(GetV(kPos), (V4{5, 6, 7, 1}));
    EXPECT_EQ(GetV(kAngles), (V4{0.125f, 0.25f, k.k, 1}));
    EXPECT_EQ(GetV(kScales), k.scales);
    EXPECT_EQ(snapshot.ChangesOutside({{kPos, 16}, {kAngles, 16}, {kScales, 12}}), "");
  }
}

// With a null range record the limit must not be called. The forward row at +32 is the mount point
// less the target, (0, 0, 0) - (0, 0, -1) = (0, 0, 1). Together with the reference (0, 1, 0) it
// gives the side row (0, 1, 0) x (0, 0, 1) = (1, 0, 0) at +0, and the up row lies at +16.
TEST(AimOrientation, RowsFromMountAimPointAndTarget) {
  GuestTable table;
  for (u32 a : {0x0015F698u, game::kTransform, game::kVectorSub, game::kScale, game::kCross, game::kNormalise,
                game::kTranspose, game::kMatrixCopy})
    AddGameRow(table, a);
  table.Register();
  StandIns s;
  s.Add(game::kLimitAim);
  constexpr u32 kOut = kVec, kM = kVec + 64, kP = kVec + 128, kT = kVec + 144;
  Poison(kOut, 64);
  PutV(kM, {1, 0, 0, 0});
  PutV(kM + 16, {0, 1, 0, 0});
  PutV(kM + 32, {0, 0, 1, 0});
  PutV(kM + 48, {0, 0, 0, 1});
  PutV(kP, {0, 0, 0, 1});
  PutV(kT, {0, 0, -1, 1});  // D of length 1: the VU0 normalisation is exact
  // The reference up direction is read from this fixed guest address, so a test has to fill it
  // before the call.
  PutV(0x003CA400, {0, 1, 0, 0});
  MemorySnapshot snapshot({{kOut, 64}, {kM, 96}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut, kM, kP, kT, 0});
  CallGuest(ctx, 0x0015F698);
  EXPECT_TRUE(s.Calls(game::kLimitAim).empty());
  EXPECT_EQ(GetV(kOut + 32), (V4{0, 0, 1, 1}));  // w: D.w = P.w = 1 through the transpose
  EXPECT_EQ(GetV(kOut + 16), (V4{0, 1, 0, 0}));
  EXPECT_EQ(GetV(kOut), (V4{1, 0, 0, 0}));
  // The fourth row at +48 is not part of the result and must keep its poison.
  EXPECT_EQ(snapshot.ChangesOutside({{kOut, 48}}), "");
}

// The limit works in place on the forward row, before normalisation, and the other two rows are
// built from what it leaves there.
TEST(AimOrientation, RangeRecordHandedToTheLimit) {
  GuestTable table;
  for (u32 a : {0x0015F698u, game::kTransform, game::kVectorSub, game::kScale, game::kCross, game::kNormalise,
                game::kTranspose, game::kMatrixCopy})
    AddGameRow(table, a);
  table.Register();
  StandIns s;
  // The limit stand-in turns the forward row to (0, 0, 4): after normalising (0, 0, 1).
  s.Add(game::kLimitAim, [](Context& ctx) { PutV(static_cast<u32>(ctx.gpr[lifted::kA0]), {0, 0, 4, 0}); });
  s.Capture(game::kLimitAim, {StandIns::AtRegister(lifted::kA1, 16)});
  constexpr u32 kOut = kVec, kM = kVec + 64, kP = kVec + 128, kT = kVec + 144, kRange = kVec + 160;
  PutV(kM, {1, 0, 0, 0});
  PutV(kM + 16, {0, 1, 0, 0});
  PutV(kM + 32, {0, 0, 1, 0});
  PutV(kM + 48, {1, 2, 3, 1});
  PutV(kP, {0, 0, 0, 1});
  PutV(kT, {-3, 2, -1, 1});  // P = (1, 2, 3): D = (4, 0, 4, 1)
  // Four different values, so that the order in which the record is loaded into the float
  // arguments is checked as well.
  PutV(kRange, {-0.25f, 0.25f, -0.5f, 0.5f});
  PutV(0x003CA400, {0, 1, 0, 0});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut, kM, kP, kT, kRange});
  CallGuest(ctx, 0x0015F698);
  ASSERT_EQ(s.Calls(game::kLimitAim).size(), 1u);
  const auto& call = s.Calls(game::kLimitAim)[0];
  EXPECT_EQ(call.Arg(0), kOut + 32);
  EXPECT_EQ(call.Arg(1), kOut + 32);
  // F = D through the transpose: (4, 0, 4, 4 + 0 + 12 + 1) with the translation in row 3's column.
  EXPECT_EQ(call.windows[0], Floats({Bits(4), Bits(0), Bits(4), Bits(17)}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Float(call.fpr[i]), (std::array<float, 4>{-0.25f, 0.25f, -0.5f, 0.5f}[i]));
  }
  EXPECT_EQ(GetV(kOut + 32), (V4{0, 0, 1, 0}));
  // w of up: the reference (0, 1, 0, 0) dotted with M's translation row (1, 2, 3, 1); side keeps it.
  EXPECT_EQ(GetV(kOut + 16), (V4{0, 1, 0, 2}));
  EXPECT_EQ(GetV(kOut), (V4{1, 0, 0, 2}));
}

}  // namespace
