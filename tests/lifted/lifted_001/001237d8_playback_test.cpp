// Tests of the current-slot motion playback and the blend into a slot in the geometry slice
// (generated/guest/lifted_001/001237d8.cpp): starting a slot, the finished test, one frame of
// play (the key search from the stored index, the segment's parameter, the Hermite calls, the
// counter and its wrap), and the easing steps toward a slot's first key with and without the
// clamped rotation step. The Hermite segment and the slot start are recording stand-ins where a
// routine calls them; expected values are worked out by hand, the segment parameter by exact
// rational division rounded toward zero.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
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

constexpr u32 kEaseClamped = 0x001272D8;
constexpr u32 kObject = 0x00700000, kTable = 0x00701000, kBlock = 0x00702000, kTracks = 0x00703000,
              kKeys = 0x00704000, kParts = 0x00710000;

u32 Part(u32 i) { return kParts + 256 * i; }
u32 Key(u32 k) { return kKeys + 128 * k; }
u32 Track(u32 j) { return kTracks + 48 * j; }

// a / b as the EE divides two small positive integers: the exact quotient rounded toward zero.
u32 Quotient(u32 a, u32 b) {
  if (a == 0) return 0;
  float q = static_cast<float>(a) / static_cast<float>(b);
  // q·b is exact in double (24 + 16 bits): step down when nearest rounding went up.
  if (static_cast<double>(q) * b > a) q = std::bit_cast<float>(std::bit_cast<u32>(q) - 1);
  return Bits(q);
}

// Two parts, slot 2 current with frame count 20; part 1's track uses the same keys. Keys at
// frames 0, 10, 20 with spans 10, 10, 0.
void LayObject(u16 parts = 2) {
  Poison(kObject, 512, 0);
  Put16(kObject + 4, parts);
  Put32(kObject + 160, kParts);
  Put32(kObject + 164, kTable);
  Poison(kTable, 768, 0);
  Put8(kTable + 752, 3);
  Put8(kTable + 753, 2);
  Put32(kTable + 8, kBlock);
  Put32(kTable + 376 + 8, kTracks);
  Poison(kBlock, 64, 0);
  Put32(kBlock + 12, 20);
  Poison(kParts, 256 * 3, 0x11);
  for (u32 j = 0; j < 3; ++j) {
    Put8(Part(j) + 184, 0);
    Put32(Part(j) + 172, 0);
    Put16(Track(j), 3);
    Put32(Track(j) + 4, kKeys);
  }
  const u16 frames[3] = {0, 10, 20}, spans[3] = {10, 10, 0};
  for (u32 k = 0; k < 3; ++k) {
    Poison(Key(k), 128, static_cast<u8>(0x40 + k));
    Put16(Key(k), frames[k]);
    Put16(Key(k) + 2, spans[k]);
  }
}

TEST(SlotPlayback, StartingASlotRewindsEveryPart) {
  GuestTable table;
  AddGameRow(table, game::kStartSlot);
  table.Register();
  for (const u16 parts : {u16{3}, u16{0}}) {
    SCOPED_TRACE(parts);
    LayObject(parts);
    Put16(kTable + 754, 17);
    for (u32 j = 0; j < 3; ++j) Put32(Part(j) + 172, 5 + j);
    Put8(Part(1) + 184, 1);  // locked: its key index is cleared all the same
    MemorySnapshot snapshot({{kObject, 512}, {kTable, 768}, {kParts, 768}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, 0x105});
    CallGuest(ctx, game::kStartSlot);
    EXPECT_EQ(Get8(kTable + 753), 5u);
    EXPECT_EQ(Get16(kTable + 754), 0u);
    for (u32 j = 0; j < 3; ++j) EXPECT_EQ(Get32(Part(j) + 172), j < parts ? 0u : 5 + j) << j;
    EXPECT_EQ(snapshot.ChangesOutside({{kTable + 753, 3}, {Part(0) + 172, 4}, {Part(1) + 172, 4}, {Part(2) + 172, 4}}),
              "");
    EXPECT_EQ(heads.Count(0x126EB0), parts);
    EXPECT_EQ(heads.Heads().size(), parts);
  }
}

TEST(SlotPlayback, FinishedOnceTheCounterReachesTheFrameCount) {
  GuestTable table;
  AddGameRow(table, game::kSlotAtEnd);
  table.Register();
  struct Case {
    u16 frame;
    u32 length;
    u64 finished;
  } cases[] = {{19, 20, 0}, {20, 20, 1}, {21, 20, 1}, {0, 0, 1}, {65535, 0xFFFFFFFF, 0}, {5, 0x80000000, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    LayObject();
    Put16(kTable + 754, k.frame);
    Put32(kBlock + 12, k.length);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    const GuestResult r = CallGuest(ctx, game::kSlotAtEnd, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.finished);
    EXPECT_EQ(r.v1, Arg32(k.length));
    EXPECT_EQ(ctx.gpr[lifted::kA0], Arg32(kBlock));
    EXPECT_EQ(ctx.gpr[lifted::kA1], Arg32(kTable + 8));
  }
}

// Plays frames 0..21 of a three-key animation: keys 0-1 with t = f/10, keys 1-2 with t = (f-10)/10,
// frame 20 changes nothing and resets the key index, then frame 0 again.
TEST(SlotPlayback, OneFrameAtATimeThroughThreeKeys) {
  GuestTable table;
  AddGameRow(table, game::kMotionStepFrame);
  table.Register();
  LayObject();
  Put8(Part(1) + 184, 1);  // locked: never touched
  StandIns stand_ins;
  stand_ins.Add(game::kHermite126E10);
  size_t seen = 0;
  for (u32 call = 0; call < 22; ++call) {
    const u32 f = call <= 20 ? call : 0;
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_EQ(Get16(kTable + 754), f);
    MemorySnapshot snapshot({{kParts, 768}, {kTable, 768}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject});
    const GuestResult r = CallGuest(ctx, game::kMotionStepFrame, Returns::kWordPair);
    EXPECT_EQ(r.v0, f + 1);
    EXPECT_EQ(r.v1, f + 1);
    EXPECT_EQ(Get16(kTable + 754), f == 20 ? 0u : f + 1);
    EXPECT_EQ(heads.Count(0x126F58), 2u);
    const auto& calls = stand_ins.Calls(game::kHermite126E10);
    const std::vector<RecordedCall> now(calls.begin() + static_cast<long>(seen), calls.end());
    seen = calls.size();
    EXPECT_EQ(snapshot.ChangesOutside({{Part(0) + 172, 4}, {kTable + 754, 2}}), "");
    if (f == 20) {
      EXPECT_TRUE(now.empty());
      EXPECT_EQ(Get32(Part(0) + 172), 0u) << "the search ran off the end";
      EXPECT_EQ(heads.Count(0x126FBC), 2u) << "from the stored index 1 past keys 1 and 2";
      continue;
    }
    const u32 prev = f < 10 ? 0 : 1;
    EXPECT_EQ(Get32(Part(0) + 172), prev);
    ASSERT_EQ(now.size(), 2u);
    const u32 t = Quotient(f - 10 * prev, 10);
    const u32 expected[2][5] = {
        // clang-format off
        {Part(0) + 144, Key(prev) + 64, Key(prev + 1) + 64, Key(prev) + 96, Key(prev + 1) + 80},
        {Part(0) + 128, Key(prev) + 16, Key(prev + 1) + 16, Key(prev) + 48, Key(prev + 1) + 32}};
        // clang-format on
    for (u32 c = 0; c < 2; ++c) {
      for (int a = 0; a < 5; ++a) EXPECT_EQ(now[c].Arg(a), Arg32(expected[c][a])) << "call " << c << " arg " << a;
      EXPECT_EQ(now[c].fpr[0], t) << "call " << c;
    }
    EXPECT_NE(now[0].Ra(), now[1].Ra());
    // From the stored index: key 0 (index 0) or key 1 (index 0 at frame 10, 1 after) is passed.
    EXPECT_EQ(heads.Count(0x126FBC), f == 10 ? 2u : 1u);
  }
  EXPECT_EQ(Quotient(3, 10), 0x3E999999u) << "0.3 rounded toward zero";
}

TEST(SlotPlayback, TracksThatLeaveThePartAloneAndTheCounterItsWrap) {
  GuestTable table;
  AddGameRow(table, game::kMotionStepFrame);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kHermite126E10);
  struct Case {
    std::string what;
    void (*change)();
    u16 frame;
    u32 index_after;
    size_t hermite_calls;
    u32 t;
    u16 counter_after;
  } cases[] = {
      // clang-format off
      {"single key reached: index back to 0", [] { Put16(Track(0), 1); Put32(Part(0) + 172, 0); }, 3, 0, 0, 0, 4},
      {"single key not reached", [] { Put16(Track(0), 1); Put16(Key(0), 5); Put32(Part(0) + 172, 0); }, 3, 0, 0, 0, 4},
      {"frame before the first key", [] { Put16(Key(0), 5); Put32(Part(0) + 172, 0); }, 4, 0, 0, 0, 5},
      {"no keys", [] { Put16(Track(0), 0); }, 3, 7, 0, 0, 4},
      {"span 0: the largest float", [] { Put16(Key(0) + 2, 0); Put32(Part(0) + 172, 0); }, 3, 0, 2, 0x7F7FFFFF, 4},
      {"negative frame count: the counter wraps", [] { Put32(kBlock + 12, 0xFFFFFFFF); }, 65535, 7, 0, 0, 0},
      {"frame count 65535: no reset before the wrap", [] { Put32(kBlock + 12, 65535); }, 65535, 7, 0, 0, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayObject(1);
    Put32(Part(0) + 172, 7);  // where the case does not set it: a stale index past the keys
    Put16(Track(0), 3);
    k.change();
    if (k.frame == 65535) Put16(Track(0), 0);
    Put16(kTable + 754, k.frame);
    const size_t before = stand_ins.Calls(game::kHermite126E10).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    CallGuest(ctx, game::kMotionStepFrame);
    EXPECT_EQ(Get32(Part(0) + 172), k.index_after);
    const auto& calls = stand_ins.Calls(game::kHermite126E10);
    ASSERT_EQ(calls.size() - before, k.hermite_calls);
    if (k.hermite_calls != 0) {
      EXPECT_EQ(calls[before].fpr[0], k.t);
      EXPECT_EQ(calls[before + 1].fpr[0], k.t);
    }
    EXPECT_EQ(Get16(kTable + 754), k.counter_after);
  }
  // No parts: only the counter moves.
  LayObject(0);
  Put16(kTable + 754, 20);
  MemorySnapshot snapshot({{kParts, 768}, {kTable, 768}, {kObject, 512}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kObject});
  CallGuest(ctx, game::kMotionStepFrame);
  EXPECT_EQ(snapshot.ChangesOutside({{kTable + 754, 2}}), "");
  EXPECT_EQ(Get16(kTable + 754), 0u);
  EXPECT_TRUE(heads.Heads().empty());
}

// ---- the blend into a slot ----

// Part j at angles a and position p (w words 0x11111111), the first key at (1, 2, 3) angles and
// (10, 20, 30) position with w words 0xAAAAAAAA and 0xBBBBBBBB.
void LayEase(u16 parts, float a, float p) {
  LayObject(parts);
  for (u32 j = 0; j < 3; ++j) {
    PutRecord(Part(j), {F32(128, p), F32(132, p), F32(136, p), U32(140, 0x11111111), F32(144, a), F32(148, a),
                        F32(152, a), U32(156, 0x11111111)});
  }
  PutRecord(Key(0), {F32(16, 10), F32(20, 20), F32(24, 30), U32(28, 0xBBBBBBBB), F32(64, 1), F32(68, 2), F32(72, 3),
                     U32(76, 0xAAAAAAAA)});
  PutF32(0x0043D754, -0.01f);
  PutF32(0x0043D758, 0.01f);
  PutF32(0x0043D75C, -0.5f);
  PutF32(0x0043D760, 0.5f);
}

std::vector<float> Pose(u32 j) {
  std::vector<float> v;
  for (const u32 o : {144u, 148u, 152u, 128u, 132u, 136u}) v.push_back(GetF32(Part(j) + o));
  return v;
}

GuestResult Ease(u32 routine, float fraction, float low = 0, float high = 0) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, 0x302});
  SetFloatArg(ctx, 0, fraction);
  SetFloatArg(ctx, 1, low);
  SetFloatArg(ctx, 2, high);
  return CallGuest(ctx, routine, Returns::kWord);
}

TEST(SlotBlend, EasingStepsAndTheStartOfTheSlot) {
  GuestTable table;
  AddGameRow(table, game::kMotionBlend);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kStartSlot);
  // Half way: angles 0 -> 0.5, 1, 1.5; position 0 -> 5, 10, 15; not within tolerance.
  LayEase(2, 0, 0);
  Put8(Part(1) + 184, 1);
  MemorySnapshot snapshot({{kParts, 768}, {kTable, 768}});
  EXPECT_EQ(Ease(game::kMotionBlend, 0.5f).v0, 0u);
  EXPECT_EQ(Pose(0), (std::vector<float>{0.5f, 1, 1.5f, 5, 10, 15}));
  EXPECT_EQ(Get32(Part(0) + 156), 0xAAAAAAAAu) << "w words copied, not eased";
  EXPECT_EQ(Get32(Part(0) + 140), 0xBBBBBBBBu);
  EXPECT_EQ(snapshot.ChangesOutside({{Part(0) + 128, 32}}), "") << "the locked part is left alone";
  EXPECT_TRUE(stand_ins.Calls(game::kStartSlot).empty());
  // The whole way: every part on its key, the slot started with the low byte of a1.
  EXPECT_EQ(Ease(game::kMotionBlend, 1.0f).v0, 1u);
  EXPECT_EQ(Pose(0), (std::vector<float>{1, 2, 3, 10, 20, 30}));
  ASSERT_EQ(stand_ins.Calls(game::kStartSlot).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kStartSlot)[0].Arg(0), Arg32(kObject));
  EXPECT_EQ(stand_ins.Calls(game::kStartSlot)[0].Arg(1), 2u);
  EXPECT_GT(stand_ins.Calls(game::kStartSlot)[0].Ra(), game::kMotionBlend);
  EXPECT_LT(stand_ins.Calls(game::kStartSlot)[0].Ra(), kEaseClamped);

  struct Case {
    std::string what;
    void (*lay)();
    float fraction;
    u64 started;
  } cases[] = {
      // clang-format off
      {"no parts: started at once", [] { LayEase(0, 0, 0); }, 0.5f, 1},
      {"fraction 0, all on the key",
       [] { LayEase(1, 0, 0); PutRecord(Part(0),
                                        {F32(144, 1), F32(148, 2), F32(152, 3), F32(128, 10), F32(132, 20),
                                         F32(136, 30)}); }, 0, 1},
      {"on the key with a lower bound of 0",
       [] { LayEase(1, 0, 0); PutRecord(Part(0),
                                        {F32(144, 1), F32(148, 2), F32(152, 3), F32(128, 10), F32(132, 20),
                                         F32(136, 30)}); PutF32(0x0043D754, 0); }, 0, 0},
      {"position off by 0.5: within",
       [] { LayEase(1, 0, 0); PutRecord(Part(0),
                                        {F32(144, 1), F32(148, 2), F32(152, 3), F32(128, 10), F32(132, 20.5f),
                                         F32(136, 30)}); }, 0, 1},
      {"position off by 1.0: not within",
       [] { LayEase(1, 0, 0); PutRecord(Part(0),
                                        {F32(144, 1), F32(148, 2), F32(152, 3), F32(128, 10), F32(132, 20),
                                         F32(136, 29)}); }, 0, 0},
      {"angle off by 0.02: not within",
       [] { LayEase(1, 0, 0); PutRecord(Part(0),
                                        {F32(144, 1), F32(148, 2.02f), F32(152, 3), F32(128, 10), F32(132, 20),
                                         F32(136, 30)}); }, 0, 0},
      {"no key array, locked part", [] { LayEase(2, 0, 0); Put32(Track(0) + 4, 0); Put8(Part(1) + 184, 1); }, 0.25f, 1},
      {"key count 0 but a key array", [] { LayEase(1, 0, 0); Put16(Track(0), 0); }, 0.25f, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.lay();
    const size_t before = stand_ins.Calls(game::kStartSlot).size();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, 0x302});
    SetFloatArg(ctx, 0, k.fraction);
    EXPECT_EQ(CallGuest(ctx, game::kMotionBlend, Returns::kWord).v0, k.started);
    EXPECT_EQ(stand_ins.Calls(game::kStartSlot).size() - before, k.started);
    EXPECT_EQ(heads.Count(0x1270E0), Get16(kObject + 4));
  }
  EXPECT_EQ(Pose(0), (std::vector<float>{0.25f, 0.5f, 0.75f, 2.5f, 5, 7.5f})) << "eased toward the key all the same";
}

TEST(SlotBlend, ClampedRotationSteps) {
  GuestTable table;
  AddGameRow(table, kEaseClamped);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kStartSlot);
  struct Case {
    std::string what;
    float fraction, low, high;
    std::vector<float> pose;
    u64 started;
  } cases[] = {
      {"steps limited to 0.75", 1.0f, -0.75f, 0.75f, {0.75f, 0.75f, 0.75f, 10, 20, 30}, 0},
      {"within the bounds: unclamped", 0.25f, -1.0f, 1.0f, {0.25f, 0.5f, 0.75f, 2.5f, 5, 7.5f}, 0},
      {"equal bounds: every step that value", 0.0f, 0.125f, 0.125f, {0.125f, 0.125f, 0.125f, 0, 0, 0}, 0},
      {"low above high: high wins", 0.5f, 2.0f, 0.5f, {0.5f, 0.5f, 0.5f, 5, 10, 15}, 0},
      {"a raised step", 0.0f, 1.0f, 5.0f, {1, 1, 1, 0, 0, 0}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayEase(1, 0, 0);
    EXPECT_EQ(Ease(kEaseClamped, k.fraction, k.low, k.high).v0, k.started);
    EXPECT_EQ(Pose(0), k.pose);
  }
  // Tolerances of its own (±0.5 here): angles off by 0.25 count as within.
  LayEase(1, 0, 0);
  PutRecord(Part(0), {F32(144, 0.75f), F32(148, 1.75f), F32(152, 2.75f), F32(128, 10), F32(132, 20), F32(136, 30)});
  EXPECT_EQ(Ease(kEaseClamped, 0, 0, 0).v0, 1u);
  // The part count and the part array are read on every turn: a count that grows during the walk
  // takes the loop on.
  LayEase(1, 0, 0);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.At(1, [](Context&) { Put16(kObject + 4, 2); });
  SetArgs(ctx, {kObject, 2});
  SetFloatArg(ctx, 0, 1.0f);
  SetFloatArg(ctx, 1, -10.0f);
  SetFloatArg(ctx, 2, 10.0f);
  PutF32(0x0043D75C, -0.5f);
  EXPECT_EQ(CallGuest(ctx, kEaseClamped, Returns::kWord).v0, 1u);
  EXPECT_EQ(heads.Count(0x127308), 2u);
  EXPECT_EQ(Pose(1), (std::vector<float>{1, 2, 3, 10, 20, 30}));
}

}  // namespace
