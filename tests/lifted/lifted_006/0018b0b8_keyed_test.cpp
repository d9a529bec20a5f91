// Tests of the linear keyed effect kinds of the slice 0x18b0b8-0x18eb18
// (generated/guest/lifted_006/0018b0b8.cpp): the init routines and the update handlers with
// stand-ins for the orientation set-up, the timed entry table, the animation services, the keyed
// vector evaluation and the spin step.
#include <gtest/gtest.h>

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

// Init routines of the two linear kinds. Each one's handler lies 0x20 further on: 0x0018BB58
// stores 0x0018BB78, and 0x0018BDF8 stores 0x0018BE18.
constexpr u32 kFixedInit = 0x0018BB58, kSequenceInit = 0x0018BDF8;
constexpr u32 kRecordSize = 256;

TEST(LinearKeyedKinds, InitsSetHandlerAndLifeThenPassOnToTheOrientationSetUp) {
  struct Case {
    u32 init, handler;
  };
  for (const Case& k : {Case{kFixedInit, 0x0018BB78}, Case{kSequenceInit, 0x0018BE18}}) {
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.init);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kAngleSetUp);
    FixtureHeap heap;
    // The two bytes of the life differ, so a copy that moves a single byte or swaps them shows up
    // in the captured window.
    const u32 descriptor = heap.Record(160, {U16(8, 0x0102)});
    const u32 e = heap.Record(kRecordSize, {U32(68, descriptor)});
    stand_ins.Capture(game::kAngleSetUp, {StandIns::At(e + 8, 2), StandIns::At(e + 48, 4)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    CallGuest(ctx, k.init);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kAngleSetUp}));
    const RecordedCall& call = stand_ins.Calls(game::kAngleSetUp)[0];
    EXPECT_EQ(call.Arg(0), e);
    EXPECT_EQ(call.Arg(1), descriptor);
    // The return address seen by the set-up is the one the test gave the init routine. The init
    // therefore ends by jumping there, and the set-up returns straight to the test.
    EXPECT_EQ(call.Ra(), kReturnSentinel) << "passed on as a jump";
    EXPECT_EQ(call.windows[0], (std::vector<u8>{0x02, 0x01}));
    EXPECT_EQ(Get32(e + 48), k.handler);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}, {e + 48, 4}}), "");
  }
}

TEST(LinearKeyedKinds, UpdateEvaluatesBothKeyedVectorsAtTheNormalisedAge) {
  struct Case {
    u32 routine;
    bool sequence;
    u8 first_frame, flags;
    u16 life;
    u32 frame, t;  // t: f / (L - 1), exact here; L = 1 divides by zero: the largest float
    // The record starts with a life of 3. Bit 0 of the flags raises it by one, so 3 becomes 4 and
    // the routine returns that 4; with the bit clear the life stays 3 and the result is 0.
    u16 life_after;
    u32 v0;
  };
  const Case cases[] = {
      {game::kLinearFixedUpdate, false, 1, 0x00, 5, 1, Bits(0.25f), 3, 0},
      {game::kLinearSequenceUpdate, true, 1, 0x00, 5, 3, Bits(0.75f), 3, 0},
      {game::kLinearFixedUpdate, false, 0, 0x01, 5, 4, Bits(1.0f), 4, 4},
      {game::kLinearSequenceUpdate, true, 0, 0x03, 3, 0, 0, 4, 4},
      {game::kLinearFixedUpdate, false, 0, 0x00, 1, 0, 0x7F7FFFFF, 3, 0},
  };
  // The divisor is the descriptor's life less one, not the record's remaining life, which is 3 in
  // all these cases. Life 5 at frame 1 gives 1 / 4 = 0.25, frame 4 reaches 1.0, and life 3 at
  // frame 0 gives 0 / 2 = 0.
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " life " << k.life << " frame " << k.frame);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kTimedEntry, game::kKeyed, game::kSpinStep}) stand_ins.Add(a);
    // The frame and the model index are scripted, so the expected age and model address follow
    // from the case alone and not from the real animation services.
    stand_ins.Add(game::kAnimationFrame, StandIns::Returns(k.frame));
    stand_ins.Add(game::kModelIndex, StandIns::Returns(21));
    FixtureHeap heap;
    const u32 descriptor =
        heap.Record(160, {U8(4, k.flags), U16(8, k.life), F32(32, 4.0f), F32(36, 5.0f), F32(40, 6.0f), F32(144, 1.5f)});
    const u32 e = heap.Record(kRecordSize, {U8(3, k.first_frame), U32(4, 0x002F4D00), U16(8, 3), U32(68, descriptor),
                                            F32(128, 1.0f), F32(132, 2.0f), F32(136, 3.0f)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    // Filling the stack below the pointer keeps a leftover zero from passing for the mode word,
    // which the routine has to write itself for the keyed calls.
    Poison(kTestSp - 0x400, 0x400);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).v0, k.v0);
    // The first-frame byte adds the timed entry in front, and the sequence kind adds the model
    // lookup after the frame. The two keyed calls and the spin step follow in either case.
    std::vector<u32> order;
    if (k.first_frame) order.push_back(game::kTimedEntry);
    order.push_back(game::kAnimationFrame);
    if (k.sequence) order.push_back(game::kModelIndex);
    for (u32 a : {game::kKeyed, game::kKeyed, game::kSpinStep}) order.push_back(a);
    ASSERT_EQ(stand_ins.Order(), order);
    if (k.first_frame) {
      // The entry is placed at the record's position, e + 128, and lasts for the descriptor's
      // life. Its size comes from descriptor + 144 and its parameters from the floats starting at
      // descriptor + 32.
      const RecordedCall& entry = stand_ins.Calls(game::kTimedEntry)[0];
      EXPECT_EQ(entry.Arg(2), e + 128);
      EXPECT_EQ(entry.Arg(3), k.life);
      EXPECT_EQ(entry.fpr[0], Bits(1.5f));
      EXPECT_EQ(entry.fpr[1], Bits(4.0f));
      EXPECT_EQ(entry.fpr[3], Bits(6.0f));
    }
    EXPECT_EQ(stand_ins.Calls(game::kAnimationFrame)[0].Arg(0), e);
    EXPECT_EQ(stand_ins.Calls(game::kAnimationFrame)[0].Arg(1), descriptor);
    if (k.sequence) {
      EXPECT_EQ(stand_ins.Calls(game::kModelIndex)[0].Arg(0), descriptor);
      EXPECT_EQ(stand_ins.Calls(game::kModelIndex)[0].Arg(1), k.frame);
    }
    // Models are 384 bytes apart, so index 21 gives 0x002F4D00 + 0x1F80 = 0x002F6C80. The fixed
    // kind makes no lookup and must leave the address already in the record.
    EXPECT_EQ(Get32(e + 4), k.sequence ? 0x002F4D00u + 384 * 21 : 0x002F4D00u);
    struct Keyed {
      u32 target, keys, starts, count;
    };
    // The first call keys three components at e + 160, the second four at e + 176. Each has three
    // parameter groups 16 bytes apart, so the second reads descriptor + 32, + 48 and + 64.
    const Keyed keyed[] = {{e + 160, 24, 80, 3}, {e + 176, 16, 32, 4}};
    for (int n = 0; n < 2; ++n) {
      const RecordedCall& call = stand_ins.Calls(game::kKeyed)[n];
      EXPECT_EQ(call.Arg(0), keyed[n].target) << n;
      EXPECT_EQ(call.Arg(1), descriptor + keyed[n].keys) << n;
      EXPECT_EQ(call.Arg(2), descriptor + keyed[n].starts) << n;
      EXPECT_EQ(call.Arg(3), descriptor + keyed[n].starts + 16) << n;
      EXPECT_EQ(call.Arg(4), descriptor + keyed[n].starts + 32) << n;
      EXPECT_EQ(call.Arg(5), k.life) << n;
      EXPECT_EQ(call.Arg(6), 0u) << n;
      EXPECT_EQ(call.Arg(7), keyed[n].count) << n;
      EXPECT_EQ(call.Word(0), 0u) << "linear mode";
      EXPECT_EQ(call.fpr[0], k.t) << n;
    }
    EXPECT_EQ(stand_ins.Calls(game::kSpinStep)[0].Arg(0), e);
    EXPECT_EQ(Get16(e + 8), k.life_after);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 4, 4}, {e + 8, 2}}), "");
  }
}

constexpr u32 kEasedInit = 0x0018C0C0;
constexpr u32 kFourthInit = 0x0018C438;

TEST(FurtherKeyedKinds, InitsSetLifeAndHandlerAroundTheOrientationSetUp) {
  struct Case {
    u32 init, handler;
    bool jump;
  };
  // The two inits differ in how they reach the set-up: the first calls it and gets control back,
  // the second leaves by a jump. Both must have stored the life before that point.
  for (const Case& k : {Case{kEasedInit, 0x0018C100, false}, Case{kFourthInit, 0x0018C458, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.init);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.init);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kAngleSetUp);
    FixtureHeap heap;
    const u32 descriptor = heap.Record(160, {U16(8, 0x0304)});
    const u32 e = heap.Record(kRecordSize, {U32(68, descriptor)});
    stand_ins.Capture(game::kAngleSetUp, {StandIns::At(e + 8, 2)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    CallGuest(ctx, k.init);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kAngleSetUp}));
    const RecordedCall& call = stand_ins.Calls(game::kAngleSetUp)[0];
    EXPECT_EQ(call.Arg(0), e);
    // A return address other than the sentinel means a linked call, after which the init still has
    // control.
    EXPECT_EQ(call.Ra() == kReturnSentinel, k.jump);
    EXPECT_EQ(call.windows[0], (std::vector<u8>{0x04, 0x03})) << "the life is set before";
    EXPECT_EQ(Get32(e + 48), k.handler);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}, {e + 48, 4}}), "");
  }
}

// The record's life starts at 5. With flag bit 0 set it becomes 6 and is also the result; with the
// bit clear it stays 5 and the result is 0.
TEST(FurtherKeyedKinds, EasedUpdateRunsItsStepAndHoldsTheLife) {
  for (u8 flags : {u8{0x00}, u8{0x01}}) {
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kEasedUpdate);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kTimedEntry);
    stand_ins.Add(game::kEasedStep);
    FixtureHeap heap;
    const u32 descriptor = heap.Record(160, {U8(4, flags), U16(8, 5), F32(144, 1.0f)});
    const u32 e = heap.Record(kRecordSize, {U8(3, 1), U16(8, 5), U32(68, descriptor)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    EXPECT_EQ(CallGuest(ctx, game::kEasedUpdate, Returns::kWord).v0, flags ? 6u : 0u);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kTimedEntry, game::kEasedStep}));
    EXPECT_EQ(stand_ins.Calls(game::kEasedStep)[0].Arg(0), e);
    EXPECT_EQ(stand_ins.Calls(game::kEasedStep)[0].Arg(1), descriptor);
    EXPECT_EQ(Get16(e + 8), flags ? 6u : 5u);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}}), "");
  }
}

// The keyed vector calls expected: target, keys, starts, first component, count, mode.
struct KeyedCall {
  // The target is a full guest address, while keys and starts are offsets from the descriptor. The
  // second and third parameter groups are taken to lie 16 and 32 bytes after starts.
  u32 target, keys, starts, first, count, mode;
};
// Checks the eight register arguments, then the mode as the first word after them, and the age in
// the first float register. The age is compared as bits, so it must match exactly and not merely
// come close.
void ExpectKeyed(const RecordedCall& call, const KeyedCall& k, u32 descriptor, u16 life, u32 t) {
  EXPECT_EQ(call.Arg(0), k.target);
  EXPECT_EQ(call.Arg(1), descriptor + k.keys);
  EXPECT_EQ(call.Arg(2), descriptor + k.starts);
  EXPECT_EQ(call.Arg(3), descriptor + k.starts + 16);
  EXPECT_EQ(call.Arg(4), descriptor + k.starts + 32);
  EXPECT_EQ(call.Arg(5), life);
  EXPECT_EQ(call.Arg(6), k.first);
  EXPECT_EQ(call.Arg(7), k.count);
  EXPECT_EQ(call.Word(0), k.mode);
  EXPECT_EQ(call.fpr[0], t);
}

TEST(FurtherKeyedKinds, EasedStepKeysItsVectorsThenPassesOnToTheSpinStep) {
  // Bit 2 of the record's byte 2 decides from which component the second vector is keyed: 0 when
  // clear, 3 when set.
  for (u8 own : {u8{0x00}, u8{0x04}}) {
    SCOPED_TRACE(int{own});
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kEasedStep);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kAnimationFrame, StandIns::Returns(2));
    stand_ins.Add(game::kModelIndex, StandIns::Returns(13));
    stand_ins.Add(game::kKeyed);
    stand_ins.Add(game::kSpinStep);
    FixtureHeap heap;
    const u32 descriptor = heap.Record(160, {U16(8, 9)});
    // OR with 0xFB sets all the other bits, giving 0xFB or 0xFF. The two runs thus differ in bit 2
    // alone, and a test of a wrong bit would give the same result in both.
    const u32 e = heap.Record(kRecordSize, {U8(2, static_cast<u8>(own | 0xFB)), U32(68, descriptor)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    Poison(kTestSp - 0x400, 0x400);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e, descriptor});
    CallGuest(ctx, game::kEasedStep);
    ASSERT_TRUE(
        CallsAre(stand_ins, {game::kAnimationFrame, game::kModelIndex, game::kKeyed, game::kKeyed, game::kSpinStep}));
    EXPECT_EQ(stand_ins.Calls(game::kModelIndex)[0].Arg(0), descriptor);
    EXPECT_EQ(stand_ins.Calls(game::kModelIndex)[0].Arg(1), 2u);
    // Index 13 gives 0x002F4D00 + 0x1380 = 0x002F6080.
    EXPECT_EQ(Get32(e + 4), 0x002F4D00u + 384 * 13);
    // t = 2 / 8.
    ExpectKeyed(stand_ins.Calls(game::kKeyed)[0], {e + 160, 24, 80, 0, 3, 2}, descriptor, 9, Bits(0.25f));
    // Both calls use mode 2, where the linear kinds pass 0. The start component affects this
    // second call; the first keeps 0 in both runs.
    ExpectKeyed(stand_ins.Calls(game::kKeyed)[1], {e + 176, 16, 32, own ? 3u : 0u, 4, 2}, descriptor, 9, Bits(0.25f));
    const RecordedCall& spin = stand_ins.Calls(game::kSpinStep)[0];
    EXPECT_EQ(spin.Arg(0), e);
    EXPECT_EQ(spin.Ra(), kReturnSentinel) << "passed on as a jump";
    // The stack pointer must be back at its entry value before the jump, because control doesn't
    // come back to the step to release its frame.
    EXPECT_EQ(spin.Sp(), kTestSp);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 4, 4}}), "");
  }
}

TEST(FurtherKeyedKinds, FourthComponentUpdateKeysTheScaleAndComponentThree) {
  for (u8 flags : {u8{0x00}, u8{0x01}}) {
    SCOPED_TRACE(int{flags});
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kFourthUpdate);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kTimedEntry);
    stand_ins.Add(game::kAnimationFrame, StandIns::Returns(3));
    stand_ins.Add(game::kKeyed);
    stand_ins.Add(game::kSpinStep);
    FixtureHeap heap;
    // A size of 0 suppresses the timed entry although the record's first-frame byte is set.
    const u32 descriptor = heap.Record(160, {U8(4, flags), U16(8, 5), F32(144, 0.0f)});
    const u32 e = heap.Record(kRecordSize, {U8(2, 0x04), U8(3, 1), U32(4, 0x002F4D00), U16(8, 2), U32(68, descriptor)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    Poison(kTestSp - 0x400, 0x400);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    EXPECT_EQ(CallGuest(ctx, game::kFourthUpdate, Returns::kWord).v0, flags ? 3u : 0u);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kAnimationFrame, game::kKeyed, game::kKeyed, game::kSpinStep}))
        << "no entry with size 0";
    // t = 3 / 4.
    ExpectKeyed(stand_ins.Calls(game::kKeyed)[0], {e + 160, 24, 80, 0, 3, 0}, descriptor, 5, Bits(0.75f));
    // This is the last component of the vector at e + 176: 176 + 3 * 4 = 188. Its starts move by
    // the same 12 bytes, 32 to 44, and its key by three halfwords, 16 to 22. As the addresses are
    // already shifted, the first component stays 0 with a count of 1, even with bit 2 of byte 2
    // set.
    ExpectKeyed(stand_ins.Calls(game::kKeyed)[1], {e + 188, 22, 44, 0, 1, 0}, descriptor, 5, Bits(0.75f));
    // The spin step can't be a closing jump here, since the update still has its own result to
    // return: 3 for a held life, otherwise 0.
    EXPECT_NE(stand_ins.Calls(game::kSpinStep)[0].Ra(), kReturnSentinel) << "a call";
    EXPECT_EQ(Get16(e + 8), flags ? 3u : 2u);
    // The model address at e + 4 isn't among the allowed changes, as this kind keeps the model it
    // was given.
    EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}}), "");
  }
}

}  // namespace
