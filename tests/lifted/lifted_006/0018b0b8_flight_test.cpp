// Tests of the straight projectile flight handler of the slice 0x18b0b8-0x18eb18
// (generated/guest/lifted_006/0018b0b8.cpp), frame by frame as the effect driver calls it, with
// the real vector add and copy, and stand-ins for the timed entry table and the end with child.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using lifted::Context;

// The flight handler is called by its address, once for each simulated frame, with the effect
// record in a0.
constexpr u32 kFlight = 0x0018C9D0;
constexpr u32 kRecordSize = 256;

// Turns the expected floats into little-endian bytes, so vectors are compared bit for bit with
// guest memory and a w that changed by accident counts as a failure.
std::vector<u8> Floats(std::initializer_list<float> values) {
  std::vector<u8> out;
  for (float f : values) {
    u32 b;
    std::memcpy(&b, &f, 4);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<u8>(b >> (8 * k)));
  }
  return out;
}

// Wrap words at 0x43f3cc: X (180, 360, -180, 360), Y (100, 200, -100, 200), Z (10, 20, -10, 20).
void LayWrap() {
  // The first pair of an axis is the upper limit and the amount taken off beyond it. X 170 + 100 =
  // 270 is above 180 and becomes 270 - 360 = -90; Z 9 + 7 = 16 is above 10 and becomes -4. The
  // axes have different limits so that a mix-up between them shows in the result.
  const float w[3][4] = {{180, 360, -180, 360}, {100, 200, -100, 200}, {10, 20, -10, 20}};
  for (u32 axis = 0; axis < 3; ++axis) {
    for (u32 k = 0; k < 4; ++k) PutF32(0x0043F3CC + 16 * axis + 4 * k, w[axis][k]);
  }
}

// The three frames run on one record, so each starts from the position and angles the last one
// left. The final frame takes Z from 3 to exactly 10, the upper limit, and it stays 10: the wrap
// applies only beyond the limit.
TEST(StraightFlight, FliesSpinsWrapsCarriesTheChildAndEndsOnTheLastFrame) {
  GuestTable table;
  for (u32 a : {kFlight, game::kAdd, game::kCopyQuadword}) AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kTimedEntry, StandIns::Returns(1));
  // Captures the 16 bytes at the address in a2 during the call, to show that the entry sees the
  // position after this frame's motion.
  stand_ins.Capture(game::kTimedEntry, {StandIns::AtRegister(lifted::kA2, 16)});
  stand_ins.Add(game::kEndWithChild);
  LayWrap();
  FixtureHeap heap;
  // The 55 at +140 follows the spin angles and must not be added to the w of 0.5 at effect +156.
  // The 66 after the motion vector at effect +124 likewise must not reach the position's w of 4.
  const u32 descriptor = heap.Record(160, {F32(128, 100.0f), F32(136, 7.0f), F32(140, 55.0f), F32(144, 1.5f)});
  const u32 child = heap.Record(kRecordSize, {U16(8, 9)});
  const u32 e = heap.Record(kRecordSize, {U32(68, descriptor), F32(112, 1.0f), F32(116, -2.0f), F32(120, 0.5f),
                                          F32(124, 66.0f), F32(140, 4.0f), F32(144, 170.0f), F32(148, -99.0f),
                                          F32(152, 9.0f), F32(156, 0.5f), F32(176, 0.25f), F32(180, 0.5f),
                                          F32(184, 0.75f), U32(208, child)});
  // Expected by hand: position += (1, -2, 0.5); angles += (100, 0, 7), wrapped by the words.
  struct Frame {
    u16 life;
    float position[3], angles[3];
    bool ends;
  };
  const Frame frames[] = {{3, {1, -2, 0.5f}, {-90, -99, -4}, false},
                          {2, {2, -4, 1}, {10, -99, 3}, false},
                          {1, {3, -6, 1.5f}, {110, -99, 10}, true}};
  std::vector<u8> child_position = GetBytes(child + 128, 16);
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.life);
    Put16(e + 8, f.life);
    // The child's life goes back to 9 before the call, so a 3 found afterwards was written by this
    // frame, and a 9 on the last frame means it was left alone.
    Put16(child + 8, 9);
    MemorySnapshot snapshot({{e, kRecordSize}, {child, kRecordSize}, {descriptor, 160}});
    // The recorded calls pile up over the frames, so the test checks for exactly one more than
    // before.
    const size_t entries = stand_ins.Calls(game::kTimedEntry).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    CallGuest(ctx, kFlight);
    EXPECT_EQ(GetBytes(e + 128, 16), Floats({f.position[0], f.position[1], f.position[2], 4.0f}));
    EXPECT_EQ(GetBytes(e + 144, 16), Floats({f.angles[0], f.angles[1], f.angles[2], 0.5f}));
    ASSERT_EQ(stand_ins.Calls(game::kTimedEntry).size(), entries + 1);
    const RecordedCall& entry = stand_ins.Calls(game::kTimedEntry).back();
    EXPECT_EQ(entry.Arg(0), 3u);
    EXPECT_EQ(entry.Arg(1), 0u);
    EXPECT_EQ(entry.Arg(2), e + 128);
    EXPECT_EQ(entry.Arg(3), 1u);
    EXPECT_EQ(entry.windows[0], GetBytes(e + 128, 16)) << "the position after this frame's motion";
    // The float arguments are the entry size from descriptor +144, followed by the three floats at
    // effect +176, +180 and +184. The registers hold raw bits, hence the bit_cast.
    EXPECT_EQ(Floats({1.5f, 0.25f, 0.5f, 0.75f}),
              Floats({std::bit_cast<float>(entry.fpr[0]), std::bit_cast<float>(entry.fpr[1]),
                      std::bit_cast<float>(entry.fpr[2]), std::bit_cast<float>(entry.fpr[3])}));
    if (f.ends) {
      ASSERT_EQ(stand_ins.Calls(game::kEndWithChild).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kEndWithChild)[0].Arg(0), e);
      EXPECT_EQ(GetBytes(child + 128, 16), child_position) << "not moved on the last frame";
      EXPECT_EQ(Get16(child + 8), 9u);
      // The windows are 12 bytes long, so the w words at +140 and +156 count as forbidden changes.
      EXPECT_EQ(snapshot.ChangesOutside({{e + 128, 12}, {e + 144, 12}}), "");
    } else {
      EXPECT_TRUE(stand_ins.Calls(game::kEndWithChild).empty());
      // Remembers where this frame put the child, which is where the last frame has to leave it.
      child_position = GetBytes(e + 128, 16);
      EXPECT_EQ(GetBytes(child + 128, 16), child_position);
      EXPECT_EQ(Get16(child + 8), 3u);
      EXPECT_EQ(snapshot.ChangesOutside({{e + 128, 12}, {e + 144, 12}, {child + 128, 16}, {child + 8, 2}}), "");
    }
  }
}

// The mode byte at +12 decides where the entry is made. With bit 0x80 set the handler passes the
// address of the matrix's translation row; with 0x40 alone it passes the position transformed by
// the matrix. Mode 0xC0 shows that 0x80 takes precedence. A size of 0 or below makes no entry at
// all.
TEST(StraightFlight, EntryPointByModeAndNoEntryWithoutASize) {
  struct Case {
    u8 mode;
    float size;
    bool entry;
  };
  const Case cases[] = {{0xC0, 2.0f, true}, {0x40, 2.0f, true}, {0x00, 0.0f, false}, {0x40, -1.0f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int{k.mode} << " " << k.size);
    ResetRuntime();
    GuestTable table;
    for (u32 a : {kFlight, game::kAdd, game::kCopyQuadword}) AddGameRow(table, a);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kTimedEntry);
    stand_ins.Capture(game::kTimedEntry, {StandIns::AtRegister(lifted::kA2, 16)});
    stand_ins.Add(game::kEndWithChild);
    LayWrap();
    FixtureHeap heap;
    // The identity matrix with the translation row (5, 6, 7, 1).
    const u32 matrix = heap.Record(64, {F32(0, 1.0f), F32(20, 1.0f), F32(40, 1.0f), F32(48, 5.0f), F32(52, 6.0f),
                                        F32(56, 7.0f), F32(60, 1.0f)});
    const u32 descriptor = heap.Record(160, {F32(144, k.size)});
    // The position's w of 8 must not take part in the transform: x would become 2 + 8 * 5 = 42
    // instead of 2 + 5 = 7. Life 5 keeps the handler away from its ending.
    const u32 e = heap.Record(kRecordSize, {U16(8, 5), U8(12, k.mode), U32(32, matrix), U32(68, descriptor),
                                            F32(112, 1.0f), F32(128, 1.0f), F32(132, 2.0f), F32(136, 3.0f),
                                            F32(140, 8.0f)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    CallGuest(ctx, kFlight);
    ASSERT_EQ(stand_ins.Calls(game::kTimedEntry).size(), k.entry ? 1u : 0u);
    if (!k.entry) continue;
    const RecordedCall& entry = stand_ins.Calls(game::kTimedEntry)[0];
    if (k.mode & 0x80) {
      EXPECT_EQ(entry.Arg(2), matrix + 48);
      EXPECT_EQ(entry.windows[0], Floats({5, 6, 7, 1}));
    } else {
      // (2, 2, 3) after the motion, through the identity plus (5, 6, 7): w = 1.
      EXPECT_EQ(entry.windows[0], Floats({7, 8, 10, 1}));
    }
  }
}

// The order within a frame is blend, motion, entry, spin, and on life 1 the end with child. The
// entry therefore gets the new position but the old angles: in the first frame X is still 170 when
// the entry is made and -90 when the handler returns.
TEST(BlendFlight, BlendsTheChildMovesMakesTheEntryBeforeTheSpinAndEndsOnLifeOne) {
  GuestTable table;
  for (u32 a : {0x0018DF08u, game::kAdd, game::kCopyQuadword}) AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kBlendCycle);
  stand_ins.Add(game::kTimedEntry);
  stand_ins.Add(game::kEndWithChild);
  // Wrap words at 0x43f47c: X (180, 360, -180, 360), Y (100, 200, -100, 200), Z (10, 20, -10, 20).
  const float w[3][4] = {{180, 360, -180, 360}, {100, 200, -100, 200}, {10, 20, -10, 20}};
  for (u32 axis = 0; axis < 3; ++axis) {
    // The handler reads its own wrap table at this address; the values work as in LayWrap, with 16
    // bytes to an axis.
    for (u32 k = 0; k < 4; ++k) PutF32(0x0043F47C + 16 * axis + 4 * k, w[axis][k]);
  }
  FixtureHeap heap;
  const u32 descriptor = heap.Record(160, {F32(128, 100.0f), F32(136, 7.0f), F32(144, 1.5f)});
  const u32 child = heap.Record(kRecordSize, {U16(8, 9)});
  const u32 e = heap.Record(kRecordSize, {U32(68, descriptor), F32(112, 1.0f), F32(116, -2.0f), F32(120, 0.5f),
                                          F32(140, 4.0f), F32(144, 170.0f), F32(148, -99.0f), F32(152, 9.0f),
                                          U32(208, child)});
  // The effect's three angles are captured at the moment of the entry, since by the time the
  // handler returns they have already been spun.
  stand_ins.Capture(game::kTimedEntry, {StandIns::At(e + 144, 12)});
  struct Frame {
    u16 life;
    float position[3], angles[3], angles_at_entry[3];
    bool ends;
  };
  const Frame frames[] = {{2, {1, -2, 0.5f}, {-90, -99, -4}, {170, -99, 9}, false},
                          {1, {2, -4, 1}, {10, -99, 3}, {-90, -99, -4}, true}};
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.life);
    Put16(e + 8, f.life);
    // Order() runs on over both frames, so the calls of this frame are those after the count taken
    // here.
    const size_t before = stand_ins.Order().size();
    MemorySnapshot snapshot({{e, kRecordSize}, {child, kRecordSize}, {descriptor, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    CallGuest(ctx, 0x0018DF08);
    const std::vector<u32> order(stand_ins.Order().begin() + static_cast<long>(before), stand_ins.Order().end());
    // The first entry has to be the address behind game::kBlendCycle, whose call is checked next.
    // The blend runs on the last frame too, before the end with child.
    std::vector<u32> expected = {0x0018E300, game::kTimedEntry};
    if (f.ends) expected.push_back(game::kEndWithChild);
    EXPECT_EQ(order, expected);
    // The effect goes in as the source of the blend and its child as the target, so the child's
    // record is the one the blend is to fill.
    const RecordedCall& blend = stand_ins.Calls(game::kBlendCycle).back();
    EXPECT_EQ(blend.Arg(0), e);
    EXPECT_EQ(blend.Arg(1), child);
    EXPECT_EQ(stand_ins.Calls(game::kTimedEntry).back().windows[0],
              Floats({f.angles_at_entry[0], f.angles_at_entry[1], f.angles_at_entry[2]}))
        << "the entry comes before the spin";
    EXPECT_EQ(GetBytes(e + 128, 16), Floats({f.position[0], f.position[1], f.position[2], 4.0f}));
    EXPECT_EQ(GetBytes(e + 144, 12), Floats({f.angles[0], f.angles[1], f.angles[2]}));
    if (f.ends) {
      // The child's life is not reset between these frames, so the 3 and the position (1, -2, 0.5,
      // 4) both date from the first frame.
      EXPECT_EQ(Get16(child + 8), 3u) << "left as the frame before";
      EXPECT_EQ(GetBytes(child + 128, 16), Floats({1, -2, 0.5f, 4}));
      EXPECT_EQ(snapshot.ChangesOutside({{e + 128, 12}, {e + 144, 12}}), "");
    } else {
      EXPECT_EQ(Get16(child + 8), 3u);
      EXPECT_EQ(GetBytes(child + 128, 16), GetBytes(e + 128, 16));
      EXPECT_EQ(snapshot.ChangesOutside({{e + 128, 12}, {e + 144, 12}, {child + 128, 16}, {child + 8, 2}}), "");
    }
  }
}

// Bit 1 of byte +2 selects the ending state, whatever bit 0 holds. In flight the fly step runs and
// the child is moved and kept alive. While ending, the hold step runs and the handler then reads
// the scale at +168: above 0 it sets the life to 2 so that the effect goes on, at 0 or below it
// leaves the life at 5. A child still linked at that point is ended and unlinked.
TEST(StretchingFlight, FliesAndGrowsOrHoldsAndShrinksByTheEndingState) {
  struct Case {
    const char* what;
    u8 flags;
    float scale_after;  // what the hold stand-in leaves in +168
    bool child;
    std::vector<u32> calls;
    u16 life_after;
    bool unlinked;
  };
  // clang-format off
  const Case cases[] = {
      {"flight", 0x01, 0, true, {game::kTimedEntry, game::kStretchFly}, 5, false},
      {"ending, length left", 0x02, 0.5f, true, {game::kTimedEntry, game::kStretchHold}, 2, false},
      {"ending, length gone, child linked", 0x03, 0.0f, true, {game::kTimedEntry, game::kStretchHold, game::kEffectEnd},
       5, true},
      {"ending, length gone, no child", 0x02, -1.0f, false, {game::kTimedEntry, game::kStretchHold}, 5, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    for (u32 a : {0x0018D140u, game::kAdd, game::kCopyQuadword}) AddGameRow(table, a);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kTimedEntry);
    stand_ins.Capture(game::kTimedEntry, {StandIns::AtRegister(lifted::kA2, 16)});
    // Moving the record from x 4 to x 5 inside the fly step tells the two readers apart: the entry
    // must see 4, and the child must be given 5.
    stand_ins.Add(game::kStretchFly, [](Context& c) {  // moves the record by (1, 0, 0)
      const u32 a0 = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(a0 + 128, GetF32(a0 + 128) + 1.0f);
    });
    const float scale = k.scale_after;
    // Plays the part of the shrinking by leaving the case's scale in +168, so the handler has to
    // read that word after the hold step and not before it.
    stand_ins.Add(game::kStretchHold,
                  [scale](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA0]) + 168, scale); });
    stand_ins.Add(game::kEffectEnd);
    for (u32 axis = 0; axis < 3; ++axis) {
      // Limits this wide keep the angles from wrapping, so the spin is the plain sum 10 + 1 = 11.
      const float w[4] = {1000, 2000, -1000, 2000};
      for (u32 n = 0; n < 4; ++n) PutF32(0x0043F40C + 16 * axis + 4 * n, w[n]);
    }
    FixtureHeap heap;
    const u32 descriptor = heap.Record(160, {F32(128, 1.0f), F32(132, 2.0f), F32(136, 3.0f), F32(144, 1.0f)});
    const u32 child = heap.Record(kRecordSize, {U16(8, 9)});
    // The pattern at +192 shows whether the word was cleared. That must happen together with the
    // unlinking of a child and not in the other cases, the one with no child included.
    const u32 e = heap.Record(kRecordSize, {U8(2, k.flags), U16(8, 5), U32(68, descriptor), F32(128, 4.0f),
                                            F32(140, 1.0f), F32(144, 10.0f), U32(192, 0x5A5A5A5A),
                                            U32(208, k.child ? child : 0)});
    MemorySnapshot snapshot({{e, kRecordSize}, {child, kRecordSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    CallGuest(ctx, 0x0018D140);
    // The full call order is compared, so an extra call fails as well as a missing one.
    ASSERT_EQ(stand_ins.Order(), k.calls);
    EXPECT_EQ(stand_ins.Calls(game::kTimedEntry)[0].windows[0], Floats({4, 0, 0, 1}))
        << "the position before the motion";
    EXPECT_EQ(GetBytes(e + 144, 12), Floats({11, 2, 3}));
    EXPECT_EQ(Get16(e + 8), k.life_after);
    if (k.flags & 2) {
      EXPECT_EQ(Get16(child + 8), 9u) << "the child is not kept alive while holding";
    } else {
      EXPECT_EQ(GetBytes(child + 128, 16), Floats({5, 0, 0, 1}));
      EXPECT_EQ(Get16(child + 8), 3u);
    }
    if (k.unlinked) {
      EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(0), child);
      // The end routine gets the child in a0 and 0 in a1; afterwards both +192 and the child link
      // at +208 must be zero.
      EXPECT_EQ(stand_ins.Calls(game::kEffectEnd)[0].Arg(1), 0u);
      EXPECT_EQ(Get32(e + 192), 0u);
      EXPECT_EQ(Get32(e + 208), 0u);
    } else {
      EXPECT_EQ(Get32(e + 192), 0x5A5A5A5Au);
    }
    // This list joins the windows of all four cases. What a single case may change is therefore
    // settled by the checks above it, and this one catches writes elsewhere.
    EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}, {e + 128, 4}, {e + 144, 12}, {e + 168, 4}, {e + 192, 4},
                                       {e + 208, 4}, {child + 8, 2}, {child + 128, 16}}),
              "");
  }
}

// The length at +224 grows by the speed at effect +20 and stops at the maximum from the
// descriptor, so 6 + 3 = 9 becomes 7. While ending it shrinks by the same speed, and 1 - 3 = -2
// becomes 0. The z scale is the length divided by the model length: 3 / 2 = 1.5. Reaching 0
// triggers the end with child, and the life is then left as it was.
TEST(GrowingFlight, GrowsToTheMaximumThenHoldsAndShrinksToNothing) {
  GuestTable table;
  for (u32 a : {0x0018D7D0u, game::kAdd, game::kCopyQuadword}) AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kTimedEntry);
  stand_ins.Add(game::kEndWithChild);
  for (u32 axis = 0; axis < 3; ++axis) {
    const float w[4] = {1000, 2000, -1000, 2000};
    for (u32 n = 0; n < 4; ++n) PutF32(0x0043F444 + 16 * axis + 4 * n, w[n]);
  }
  FixtureHeap heap;
  // Speed 3, maximum length 7, model length 2; no entry (size 0).
  const u32 descriptor = heap.Record(160, {F32(104, 2.0f), F32(120, 7.0f), F32(128, 0.5f)});
  const u32 child = heap.Record(kRecordSize, {U16(8, 9)});
  // The vector at +80 is the place the effect is held at while ending: x jumps from 3 in the last
  // flight frame to 50 and stays there. The scales of 99 at +160 and +164 have to be overwritten
  // from the first frame on.
  const u32 e = heap.Record(kRecordSize, {U16(8, 5), U32(68, descriptor), F32(20, 3.0f), F32(80, 50.0f), F32(84, 60.0f),
                                          F32(88, 70.0f), F32(92, 1.0f), F32(112, 1.0f), F32(140, 1.0f),
                                          F32(160, 99.0f), F32(164, 99.0f), U32(208, child)});
  struct Frame {
    bool ending;
    float length, z, x, position;
    u16 life;
    bool ends;
  };
  // By hand: flight 3, 6, 7 (capped); ending 4, 1, 0 (not below), z = length / 2, x = 2 z.
  const Frame frames[] = {{false, 3, 1.5f, 3, 1, 5, false}, {false, 6, 3, 6, 2, 5, false},
                          {false, 7, 3.5f, 7, 3, 5, false}, {true, 4, 2, 4, 50, 2, false},
                          {true, 1, 0.5f, 1, 50, 2, false}, {true, 0, 0, 0, 50, 5, true}};
  float angle = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.length);
    Put8(e + 2, f.ending ? 2 : 0);
    // The life is put back to 5 before each frame, so a 2 afterwards comes from this frame's hold.
    Put16(e + 8, 5);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    CallGuest(ctx, 0x0018D7D0);
    // The spin goes on at 0.5 a frame in both states, so the expected angle is summed over all six
    // frames.
    angle += 0.5f;
    EXPECT_EQ(GetF32(e + 224), f.length);
    EXPECT_EQ(GetF32(e + 168), f.z);
    EXPECT_EQ(GetF32(e + 160), f.x);
    EXPECT_EQ(GetF32(e + 164), f.x);
    EXPECT_EQ(GetF32(e + 128), f.position);
    EXPECT_EQ(GetF32(e + 144), angle);
    EXPECT_EQ(Get16(e + 8), f.life);
    // The count covers the whole run, so it must stay at 0 until the length has reached 0.
    ASSERT_EQ(stand_ins.Calls(game::kEndWithChild).size(), f.ends ? 1u : 0u);
    if (!f.ending) {
      EXPECT_EQ(GetBytes(child + 128, 16), GetBytes(e + 128, 16));
      EXPECT_EQ(Get16(child + 8), 3u);
      // Puts the child's life back to 9, so that the next flight frame has to write its own 3 and
      // the ending frames can show that they write none.
      Put16(child + 8, 9);
    } else {
      EXPECT_EQ(Get16(child + 8), 9u) << "not kept alive while ending";
      EXPECT_EQ(GetBytes(e + 128, 16), Floats({50, 60, 70, 1}));
    }
  }
  EXPECT_TRUE(stand_ins.Calls(game::kTimedEntry).empty());
  EXPECT_EQ(stand_ins.Calls(game::kEndWithChild)[0].Arg(0), e);
}

// The animation step x is the counter at +64 divided by the descriptor's step without remainder,
// so 3 / 2 gives 1; with counter 0 a step of 0 gives 0. The scale is keyed only while x is below
// the span n, at t = x / (n - 1): x 3 with span 5 gives 0.75, or 0x3F400000. A span of 1 leads to
// 0 / 0, and 0x7F7FFFFF is expected. The division uses the counter before it is raised.
TEST(AnimatedFlight, AnimatesTheModelKeysTheScaleInTheSpanAndEndsOnLifeOne) {
  struct Case {
    u16 counter, step, span, life;
    u32 x;
    bool keyed;
    u32 t;  // f12 bits: x / (n - 1); 0 / 0 gives the largest float
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 5, 2, 0, true, 0x00000000},     {3, 1, 5, 2, 3, true, 0x3F400000},  {3, 2, 5, 2, 1, true, 0x3E800000},
      {4, 1, 5, 2, 4, true, 0x3F800000},     {5, 1, 5, 2, 5, false, 0},          {0, 1, 1, 2, 0, true, 0x7F7FFFFF},
      {65535, 1, 0, 1, 65535, false, 0},     {6, 3, 9, 1, 2, true, 0x3E800000},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.counter << " / " << k.step << " span " << k.span << " life " << k.life);
    ResetRuntime();
    GuestTable table;
    for (u32 a : {0x0018E6D0u, game::kAdd, game::kCopyQuadword}) AddGameRow(table, a);
    table.Register();
    StandIns stand_ins;
    // Returning the argument plus 100 separates the result from x, so a handler that used x
    // directly as the model index would store the wrong address.
    stand_ins.Add(game::kModelIndex, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA1] + 100; });
    stand_ins.Add(game::kKeyed);
    stand_ins.Add(game::kTimedEntry);
    stand_ins.Add(game::kEndWithChild);
    for (u32 axis = 0; axis < 3; ++axis) {
      const float w[4] = {1000, 2000, -1000, 2000};
      for (u32 n = 0; n < 4; ++n) PutF32(0x0043F4B4 + 16 * axis + 4 * n, w[n]);
    }
    FixtureHeap heap;
    const u32 descriptor = heap.Record(160, {U16(8, k.span), U16(10, k.step), F32(128, 0.5f), F32(144, 1.0f)});
    const u32 child = heap.Record(kRecordSize, {U16(8, 9)});
    const u32 e = heap.Record(kRecordSize, {U16(8, k.life), U16(64, k.counter), U32(68, descriptor), F32(112, 2.0f),
                                            F32(140, 1.0f), U32(208, child)});
    MemorySnapshot snapshot({{e, kRecordSize}, {child, kRecordSize}, {descriptor, 160}});
    // Fills the stack area below the call first, so that a stack argument the handler failed to
    // write would not pass by chance for the 0 expected in the keyed call.
    Poison(kTestSp - 0x400, 0x400);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    CallGuest(ctx, 0x0018E6D0);
    // The calls come in a fixed order: model lookup, keying if x is within the span, entry, and
    // the end with child on life 1.
    std::vector<u32> order = {game::kModelIndex};
    if (k.keyed) order.push_back(game::kKeyed);
    order.push_back(game::kTimedEntry);
    if (k.life == 1) order.push_back(game::kEndWithChild);
    ASSERT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(stand_ins.Calls(game::kModelIndex)[0].Arg(0), descriptor);
    EXPECT_EQ(stand_ins.Calls(game::kModelIndex)[0].Arg(1), k.x);
    // Models lie 384 bytes apart. For x = 3 the index is 103, and the address is 0x002F4D00 +
    // 39552 = 0x002FE780.
    EXPECT_EQ(Get32(e + 4), 0x002F4D00u + 384 * (k.x + 100));
    // The counter is a halfword and wraps, so 65535 goes to 0; the cast gives the expected value
    // the same wrap.
    EXPECT_EQ(Get16(e + 64), static_cast<u16>(k.counter + 1));
    EXPECT_EQ(GetF32(e + 128), 2.0f);
    EXPECT_EQ(GetF32(e + 144), 0.5f);
    if (k.keyed) {
      const RecordedCall& keyed = stand_ins.Calls(game::kKeyed)[0];
      // The keyed routine is told to write the scale at effect +160. Descriptor +24, +80, +96 and
      // +112 follow as addresses, then the span, 0 and 3.
      const u64 args[8] = {e + 160, descriptor + 24, descriptor + 80, descriptor + 96, descriptor + 112, k.span, 0, 3};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(keyed.Arg(n), args[n]) << n;
      EXPECT_EQ(keyed.Word(0), 0u);
      EXPECT_EQ(keyed.fpr[0], k.t);
    }
    EXPECT_EQ(stand_ins.Calls(game::kTimedEntry)[0].windows.size(), 0u);
    EXPECT_EQ(stand_ins.Calls(game::kTimedEntry)[0].Arg(2), e + 128);
    // On life 1 the child is neither moved nor kept alive, but the animation, motion and spin of
    // the effect itself still take place.
    if (k.life == 1) {
      EXPECT_EQ(Get16(child + 8), 9u);
      EXPECT_EQ(snapshot.ChangesOutside({{e + 4, 4}, {e + 64, 2}, {e + 128, 12}, {e + 144, 12}}), "");
    } else {
      EXPECT_EQ(Get16(child + 8), 3u);
      EXPECT_EQ(GetBytes(child + 128, 16), GetBytes(e + 128, 16));
      EXPECT_EQ(snapshot.ChangesOutside({{e + 4, 4}, {e + 64, 2}, {e + 128, 12}, {e + 144, 12}, {child + 8, 2},
                                         {child + 128, 16}}),
                "");
    }
  }
}

}  // namespace
