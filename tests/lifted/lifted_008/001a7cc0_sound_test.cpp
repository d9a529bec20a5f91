// Tests of the later task routines of the script interpreter and the routines beside them
// (generated/guest/lifted_008/001a7cc0.cpp): the dialogue, message, music and button tasks, the
// stage point move, the sound tasks, the two sound lists with their stops and per-tick updates,
// the mode byte and item award, the overlay statement with its two tasks, and the small routines.
#include <gtest/gtest.h>

#include <cstring>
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

// The statement lies 0x400 past the task block, clear of the 192 bytes that PutTask resets.
constexpr u32 kTask = 0x01C00000, kStage = 0x01C20000, kStatement = 0x01C00400;

// The task block: type word 9 and the operand values (type words 0).
void PutTask(const std::vector<u32>& operands) {
  // Operand j has its value at +8 + 8j, so operand 3 is at +0x20 and at most 23 operands fit in
  // the 192 bytes. Zeroing the block first also resets the counters and steps that a task keeps
  // there between calls.
  Poison(kTask, 192, 0);
  Put32(kTask, 9);
  for (size_t j = 0; j < operands.size(); ++j) Put32(kTask + 8 + 8 * static_cast<u32>(j), operands[j]);
}

// Each run gets a new context with the task block in a0. What carries over from one call to the
// next is therefore guest memory, not registers.
GuestResult RunTask(u32 routine, Returns r = Returns::kNothing) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTask});
  return CallGuest(ctx, routine, r);
}

// ---- message, music and wait ----

TEST(MessageTasks, DialogueWaitsWhileAResultIsSet) {
  Rows rows({0x001A9DA8});
  StandIns stand_ins;
  stand_ins.Add(game::kQueueDialogue);  // queues nothing, as when the cutscene skip drops the line
  Put32(game::kStageData, kStage);
  PutTask({7, 3});
  // The byte 0xFE comes back sign-extended as -2. While it is non-zero the task keeps its type
  // word and queues nothing, so it will be tried again.
  Put8(game::kOutcome, 0xFE);
  const GuestResult busy = RunTask(0x001A9DA8, Returns::kWordPair);
  EXPECT_EQ(busy.Word(), -2);
  EXPECT_EQ(static_cast<u32>(busy.v1), 0x002B0000u);
  EXPECT_EQ(Get32(kTask), 9u);
  EXPECT_TRUE(stand_ins.Order().empty());
  Put8(game::kOutcome, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kTask});
  // The call is made from a chosen return address, so that the copy saved in the routine's frame
  // can be recognised in stack slot 2.
  CallGuestFrom(ctx, 0x001A9DA8, 0x00123458);
  EXPECT_EQ(Get32(kTask), 0u);
  ASSERT_EQ(stand_ins.Calls(game::kQueueDialogue).size(), 1u);
  const RecordedCall& call = stand_ins.Calls(game::kQueueDialogue)[0];
  // The second operand picks a 128-byte record in the stage data: 3 gives an offset of 384 from
  // the first one. The first operand is passed on as a1.
  EXPECT_EQ(call.Arg(0), kStage + 0x76D80 + 128 * 3);
  EXPECT_EQ(call.Arg(1), 7u);
  EXPECT_EQ(call.Sp(), kTestSp - 32);
  // The saved return address in the frame.
  EXPECT_EQ(call.StackSlot(2), 0x00123458u);
}

TEST(MessageTasks, MessagesAndMusicEndAtOnce) {
  Rows rows({0x001AA0E0, 0x001AA0B0, 0x001AA110, 0x001AA050});
  StandIns stand_ins;
  stand_ins.Add(game::kSystemMessage);
  stand_ins.Add(game::kMusicStart);
  stand_ins.Add(0x00196B08);
  struct Case {
    u32 routine, callee;
  };
  for (const Case& k : {Case{0x001AA0E0, 0x00199938}, Case{0x001AA0B0, 0x00197440}, Case{0x001AA110, 0x00196B08}}) {
    PutTask({41, 5});
    Context ctx = NewGuestContext();
    // a1 starts as 0x77, so the 0 that the music start gets in a1 must have been set by the
    // routine and can't be left over from the caller.
    SetArgs(ctx, {kTask, 0x77});
    CallGuest(ctx, k.routine);
    EXPECT_EQ(Get32(kTask), 0u);
    ASSERT_EQ(stand_ins.Calls(k.callee).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(k.callee)[0].Arg(0), 41u);
    EXPECT_EQ(stand_ins.Calls(k.callee)[0].Sp(), kTestSp - 32);
  }
  EXPECT_EQ(stand_ins.Calls(game::kMusicStart)[0].Arg(1), 0u);
  // This routine has no operands to read and simply clears the type word.
  PutTask({});
  RunTask(0x001AA050);
  EXPECT_EQ(Get32(kTask), 0u);
}

// One held button out of the mask is enough: 0x2010 & 0x0030 = 0x10 ends the wait. A mask of 0
// can't match, so that task goes on whatever is held.
TEST(MessageTasks, ButtonWaitOnHeldState) {
  Rows rows({0x001A9FE0});
  struct Case {
    u32 held, mask;
    bool ends;
  };
  for (const Case& k : {Case{0x2000, 0x2000, true}, Case{0x2010, 0x0030, true}, Case{0x2000, 0x4000, false},
                        Case{0xFFFF, 0, false}}) {
    PutTask({k.mask});
    Put32(game::kFrameLoopButtons, k.held);
    const GuestResult r = RunTask(0x001A9FE0, Returns::kWordPair);
    EXPECT_EQ(static_cast<u32>(r.v0), k.held & k.mask);
    EXPECT_EQ(static_cast<u32>(r.v1), k.mask);
    EXPECT_EQ(Get32(kTask), k.ends ? 0u : 9u);
  }
}

// ---- the stage point move ----

TEST(StagePointMove, StepsOverTheFrames) {
  Rows rows({0x001A9BE8});
  Put32(game::kStageData, kStage);
  // Stage point records are 32 bytes each, and operand 0 selects number 2, which is 64 bytes in.
  const u32 r = kStage + 0x76280 + 32 * 2;
  struct Case {
    u32 frames;
    std::vector<i32> ints;      // record +0 after each call
    std::vector<float> floats;  // record +0x18 after each call
  };
  // Over four frames both the integer at +0 and the float at +0x18 go up by 40 / 4 = 10 per call.
  // The integer is one step behind: it reads 0, 10, 20, 30 while the float reads 10, 20, 30, 40.
  // With a single frame it therefore still reads 0 when the float has reached 40.
  for (const Case& k : {Case{4, {0, 10, 20, 30}, {10, 20, 30, 40}}, Case{1, {0}, {40}}}) {
    Poison(r, 32, 0);
    Put32(r + 8, 5);
    PutF32(r + 0x1C, 2.0f);
    // The operands are the record index, two float targets, three integer targets (0xFFFFFFF0 is
    // -16) and the frame count. The third integer target equals the field's starting value 5, so
    // that field has no distance to cover.
    PutTask({2, Bits(40.0f), Bits(-2.0f), 40, 0xFFFFFFF0u, 5, k.frames});
    for (size_t i = 0; i < k.ints.size(); ++i) {
      EXPECT_EQ(Get32(kTask), 9u);
      const GuestResult res = RunTask(0x001A9BE8, Returns::kWordPair);
      EXPECT_EQ(static_cast<i32>(Get32(r)), k.ints[i]);
      EXPECT_EQ(GetF32(r + 0x18), k.floats[i]);
      EXPECT_EQ(res.Word(), static_cast<i32>(k.frames - 1 - i));
      EXPECT_EQ(static_cast<i32>(res.v1), 5);
    }
    EXPECT_EQ(Get32(kTask), 0u);
    // The frame operand at +0x38 is itself counted down to 0, while the word at +0x84 counts the
    // calls up to the original number.
    EXPECT_EQ(Get32(kTask + 0x38), 0u);
    EXPECT_EQ(Get32(kTask + 0x84), k.frames);
    EXPECT_EQ(GetF32(r + 0x1C), -2.0f);
    // The untouched middle of the record.
    EXPECT_EQ(Get32(r + 0x0C), 0u);
    EXPECT_EQ(Get32(r + 0x10), 0u);
    EXPECT_EQ(Get32(r + 0x14), 0u);
  }
  // The last move ran over one frame: the second integer field's step is the whole -16.
  EXPECT_EQ(Get32(kTask + 0xAC), Bits(-16.0f));
}

// ---- the sound tasks ----

TEST(SoundTasks, EachCallAndItsArguments) {
  Rows rows({0x001A9598, 0x001A95C8, 0x001A9608, 0x001A9650, 0x001A96A0, 0x001A96F0, 0x001A9718, 0x001A9758,
            0x001A9780});
  StandIns stand_ins;
  // The callees return different results, 81, 12 and 13, so the value handed to the store shows
  // which call it came from.
  for (u32 a : {game::kVoiceStop, game::kSound, game::kPlayOther, game::kMusicRelease, 0x00198A90u, game::kMusic,
                game::kSequenceFadeOut})
    stand_ins.Add(a, StandIns::Returns(81));
  stand_ins.Add(0x001989B0, StandIns::Returns(12));
  stand_ins.Add(0x00198A20, StandIns::Returns(13));
  stand_ins.Add(game::kStoreInt);
  // The floats are kept as raw bits, so arguments are compared bit by bit and no conversion can
  // hide a change.
  const std::vector<u32> ops = {120, 5, 70, Bits(1.5f), Bits(2.5f), Bits(-3.0f), Bits(0.25f), 0x13};
  struct Case {
    u32 routine, callee;
    std::vector<u32> args;    // a0, a1, a2 expected
    std::vector<u32> floats;  // f12 on
    u32 store_slot;           // 0: no result store
  };
  // Where a1 is 0x460005, operand 2 has been packed above operand 1: 70 is 0x46, shifted up 16
  // bits, plus 5. Rows that expect kTask show that a0 still holds the task block at the call.
  const std::vector<Case> cases = {
      {0x001A9598, 0x00198708, {120, 5}, {}, 0},
      {0x001A95C8, 0x00198770, {120, 0x460005}, {}, 0},
      {0x001A9608, 0x001988A8, {120, 0x460005}, {}, 28},
      {0x001A9650, 0x001989B0, {120, 5, 70}, {ops[3], ops[4], ops[5], ops[6]}, 60},
      {0x001A96A0, 0x00198A20, {120, 5, 70}, {ops[3], ops[4], ops[5], ops[6]}, 60},
      {0x001A96F0, 0x00196C30, {kTask}, {}, 0},
      {0x001A9718, 0x00198A90, {120}, {ops[1], ops[2], ops[3], ops[4]}, 0},
      {0x001A9758, 0x001970A0, {kTask}, {}, 0},
      {0x001A9780, 0x001970F8, {}, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.routine);
    PutTask(ops);
    const size_t stores = stand_ins.Calls(game::kStoreInt).size();
    RunTask(k.routine);
    EXPECT_EQ(Get32(kTask), 0u);
    ASSERT_EQ(stand_ins.Calls(k.callee).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(k.callee)[0];
    for (size_t i = 0; i < k.args.size(); ++i) EXPECT_EQ(static_cast<u32>(call.Arg(static_cast<int>(i))), k.args[i]);
    for (size_t i = 0; i < k.floats.size(); ++i) EXPECT_EQ(call.fpr[i], k.floats[i]);
    EXPECT_EQ(call.Sp(), kTestSp - 32);
    if (k.store_slot != 0) {
      ASSERT_EQ(stand_ins.Calls(game::kStoreInt).size(), stores + 1);
      const RecordedCall& store = stand_ins.Calls(game::kStoreInt).back();
      // The store gets an address, not a value: 28 and 60 are 4 + 8j for j = 3 and j = 7, the
      // words just before those operands' values.
      EXPECT_EQ(store.Arg(0), kTask + k.store_slot);
      EXPECT_EQ(store.Arg(1), k.callee == 0x001989B0 ? 12u : k.callee == 0x00198A20 ? 13u : 81u);
      // The result can be stored only after the sound call has returned it, so the store has to be
      // the latest call recorded.
      EXPECT_EQ(stand_ins.Order().back(), game::kStoreInt);
    } else {
      EXPECT_EQ(stand_ins.Calls(game::kStoreInt).size(), stores);
    }
  }
  // Priority 0: a1 is the parameter alone.
  PutTask({120, 5, 0});
  RunTask(0x001A95C8);
  // Index 1 is this second call; index 0 is the one made in the loop above.
  EXPECT_EQ(stand_ins.Calls(game::kSound)[1].Arg(1), 5u);
}

// ---- the sound lists ----

TEST(SoundLists, AddsAppendAndStopsEmpty) {
  Rows rows({0x001AA6B0, 0x001AA9E0, 0x001AAB50, 0x001AABB0});
  StandIns stand_ins;
  stand_ins.Add(game::kVoiceStop);
  // A marker in the first entry's word at +0x0C, which the add has to skip: it writes x, y, z at
  // +0 to +8, the slot at +0x10 and the radius at +0x14.
  Put32(game::kSphereList + 0x0C, 0x5A5A5A5A);
  // The first add is expected to land in entry 0, so both list counts have to be 0 when this test
  // starts.
  for (u32 i = 0; i < 3; ++i) {
    PutTask({10 + i, Bits(1.0f + i), Bits(2.0f), Bits(3.0f), Bits(4.0f)});
    MemorySnapshot snap({{game::kSphereList, 96}});
    const GuestResult r = RunTask(0x001AA6B0, Returns::kWordPair);
    EXPECT_EQ(static_cast<u32>(r.v0), game::kSphereList);
    // v1 comes back as the address of the entry just filled: the base, then 32 and 64 bytes on.
    EXPECT_EQ(static_cast<u32>(r.v1), game::kSphereList + 32 * i);
    EXPECT_EQ(Get32(game::kSphereCount), i + 1);
    EXPECT_EQ(Get32(kTask), 0u);
    const u32 e = game::kSphereList + 32 * i;
    EXPECT_EQ(Get32(e + 0x10), 10 + i);
    EXPECT_EQ(GetF32(e), 1.0f + i);
    EXPECT_EQ(GetF32(e + 4), 2.0f);
    EXPECT_EQ(GetF32(e + 8), 3.0f);
    EXPECT_EQ(GetF32(e + 0x14), 4.0f);
  }
  EXPECT_EQ(Get32(game::kSphereList + 0x0C), 0x5A5A5A5Au);
  for (u32 i = 0; i < 2; ++i) {
    // A band's operands are slot, height and range, but its 16-byte entry holds the height at +0,
    // the slot at +4 and the range at +8.
    PutTask({20 + i, Bits(7.0f), Bits(8.0f)});
    const GuestResult r = RunTask(0x001AA9E0, Returns::kWordPair);
    EXPECT_EQ(static_cast<u32>(r.v1), game::kBandList + 16 * i);
    EXPECT_EQ(Get32(game::kBandList + 16 * i + 4), 20 + i);
    EXPECT_EQ(GetF32(game::kBandList + 16 * i + 8), 8.0f);
    EXPECT_EQ(Get32(game::kBandCount), i + 1);
  }
  // The stops reset the counts and leave the entries in place. The 0x900 bytes equal 64 sphere
  // entries of 32 bytes plus 16 band entries of 16.
  MemorySnapshot lists({{game::kSphereList, 0x900}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, 0x001AAB50);
  CallGuest(ctx, 0x001AABB0);
  // The loop heads are entered once per entry: three times for the spheres, twice for the bands.
  EXPECT_EQ(heads.Count(0x001AAB78), 3u);
  EXPECT_EQ(heads.Count(0x001AABD8), 2u);
  EXPECT_EQ(lists.Describe(), "");
  EXPECT_EQ(Get32(game::kSphereCount), 0u);
  EXPECT_EQ(Get32(game::kBandCount), 0u);
  const auto& stops = stand_ins.Calls(game::kVoiceStop);
  // One stop per entry, in the order of the adds and with a1 = 0. The return address tells the two
  // loops apart.
  ASSERT_EQ(stops.size(), 5u);
  const u32 slots[] = {10, 11, 12, 20, 21};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(stops[i].Arg(0), slots[i]);
    EXPECT_EQ(stops[i].Arg(1), 0u);
    EXPECT_EQ(stops[i].Ra(), i < 3 ? 0x001AAB88u : 0x001AABE8u);
    EXPECT_EQ(stops[i].Sp(), kTestSp - 48);
  }
  // Empty lists: no call.
  CallGuest(ctx, 0x001AAB50);
  // The reference still points at the live record of calls, so an unchanged size shows that the
  // second stop made none.
  EXPECT_EQ(stops.size(), 5u);
}

// With 64 spheres or 16 bands already listed, an add drops its entry: neither the list nor the
// count changes. The task still ends, so a full list doesn't hold up the script.
TEST(SoundLists, AddPastTheCapacityStaysInside) {
  Rows rows({0x001AA6B0, 0x001AA9E0});
  Put32(game::kSphereCount, 64);
  Put32(game::kBandCount, 16);
  MemorySnapshot snap({{game::kSphereList, 0x1000}});
  PutTask({1, 2, 3, 4, 5});
  RunTask(0x001AA6B0);
  EXPECT_EQ(Get32(kTask), 0u);
  PutTask({1, 2, 3});
  RunTask(0x001AA9E0);
  EXPECT_EQ(Get32(kTask), 0u);
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_EQ(Get32(game::kSphereCount), 64u);
  EXPECT_EQ(Get32(game::kBandCount), 16u);
}

// ---- the per-tick updates ----

// The listener: camera of player 1 at (0, 0, 0), heading 0; the angle factor 1.
void PutListener() {
  // View mode 0 makes the update take the listener from the current player's camera record.
  // Records are 256 bytes apart, with the position at +0x10 and the heading at +0x24.
  Put32(game::kViewMode, 0);
  Put32(game::kCurrentPlayer, 1);
  Poison(game::kCameraRecords + 256, 256, 0);
  PutF32(game::kCameraRecords + 256 + 0x24, 0.0f);
  PutF32(0x0043FA34, 1.0f);
}

// The headings are handed out one per call, in order, so a test has to list one for each sphere it
// expects to be heard.
void AddListStandIns(StandIns& s, std::vector<float> headings) {
  // This copy really moves the 16 bytes, because the update measures distances from the listener
  // position it copies.
  s.Add(game::kCopyQuadword, [](Context& c) {
    for (u32 i = 0; i < 16; i += 4)
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + i, Get32(static_cast<u32>(c.gpr[lifted::kA1]) + i));
  });
  s.Add(game::kVectorSub, [](Context& c) {
    const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), a = static_cast<u32>(c.gpr[lifted::kA1]),
              b = static_cast<u32>(c.gpr[lifted::kA2]);
    for (u32 i = 0; i < 12; i += 4) PutF32(d + i, GetF32(a + i) - GetF32(b + i));
    Put32(d + 12, Get32(a + 12));
  });
  std::vector<StandIns::Behaviour> replies;
  for (float h : headings) replies.push_back(StandIns::ReturnsFloat(h));
  s.Add(game::kHeadingTo, StandIns::Script(replies));
  s.Add(game::kVoiceCommand);
}

// The height is left out: the test puts every sphere at y = 0, level with the listener, so
// distances follow from x and z.
struct Sphere {
  float x, z, radius;
  u32 slot;
};

TEST(SoundUpdate, SphereVolumeAndPan) {
  Rows rows({game::kScriptListA});
  // The expected volumes fall with the square of distance over radius: at 5 of 10 it is 127 x (1 -
  // 0.25) = 95.25, cut to 95, and at 10 of 20 with the same half ratio less... the same 95 applies
  // to 8 and 6 of 20.
  struct Case {
    const char* what;
    std::vector<Sphere> spheres;
    std::vector<float> headings;  // what the heading routine returns, per audible sphere
    u32 volume, pan;
  };
  const std::vector<Case> cases = {
      {"at the point", {{0, 0, 10, 4}}, {0}, 127, 63},
      {"distance 5", {{3, 4, 10, 4}}, {90}, 95, 20},
      {"distance 10", {{0, 10, 10, 4}}, {}, 0, 63},
      {"heading 180", {{0, 0, 10, 4}}, {180}, 127, 63},
      {"heading 270", {{0, 0, 10, 4}}, {270}, 127, 108},
      {"heading 350", {{0, 0, 10, 4}}, {350}, 127, 73},
      {"heading -10 wraps", {{0, 0, 10, 4}}, {-10}, 127, 73},
      {"heading 600 wraps once", {{0, 0, 10, 4}}, {600}, 127, 63 + 42},
      // Two at the listener: 254 capped to 127; pan the weighted mean (63 + 108) / 2; the last
      // entry's voice slot gets the commands.
      {"two", {{0, 0, 10, 4}, {0, 0, 10, 6}}, {0, 270}, 127, 85},
      {"one heard", {{0, 20, 10, 4}, {6, 8, 20, 6}}, {270}, 95, 108},
      {"radius 0", {{0, 0, 0, 4}}, {}, 0, 63},
  };
  // The halfword at +0x36 of a 128-byte voice slot is the voice number sent with the commands. It
  // is read as signed, so 0xFFFE arrives as 0xFFFFFFFE.
  Put16(game::kSoundVoiceSlots + 128 * 4 + 0x36, 40);
  Put16(game::kSoundVoiceSlots + 128 * 6 + 0x36, 0xFFFE);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    AddListStandIns(stand_ins, k.headings);
    PutListener();
    Put32(game::kSphereCount, static_cast<u32>(k.spheres.size()));
    for (u32 i = 0; i < k.spheres.size(); ++i) {
      const u32 e = game::kSphereList + 32 * i;
      PutF32(e, k.spheres[i].x);
      PutF32(e + 4, 0);
      PutF32(e + 8, k.spheres[i].z);
      Put32(e + 0x10, k.spheres[i].slot);
      PutF32(e + 0x14, k.spheres[i].radius);
    }
    Context ctx = NewGuestContext();
    // Each of f20 to f27 gets its own bit pattern. The routine uses these registers but has to
    // give them back, and a mix-up between two of them would show as well.
    for (u32 f = 20; f < 28; ++f) ctx.fpr[f] = 0x3F000000 + f;
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kScriptListA);
    ASSERT_EQ(heads.Count(0x001AA7F8), k.spheres.size());
    for (u32 f = 20; f < 28; ++f) EXPECT_EQ(ctx.fpr[f], 0x3F000000 + f);
    // A sphere out of range, exactly at its radius or with radius 0 isn't asked for a heading.
    EXPECT_EQ(stand_ins.Calls(game::kHeadingTo).size(), k.headings.size());
    const auto& cmds = stand_ins.Calls(game::kVoiceCommand);
    // However many spheres there are, the list ends in one volume command (0) and one pan command
    // (1). They are sent even when nothing is heard, with volume 0 and the middle pan 63.
    ASSERT_EQ(cmds.size(), 2u);
    const u32 driver = k.spheres.back().slot == 4 ? 40 : 0xFFFFFFFE;
    EXPECT_EQ(static_cast<u32>(cmds[0].Arg(0)), 0u);
    EXPECT_EQ(static_cast<u32>(cmds[0].Arg(1)), driver);
    EXPECT_EQ(static_cast<u32>(cmds[0].Arg(2)), k.volume);
    EXPECT_EQ(cmds[0].Ra(), 0x001AA994u);
    EXPECT_EQ(static_cast<u32>(cmds[1].Arg(0)), 1u);
    EXPECT_EQ(static_cast<u32>(cmds[1].Arg(2)), k.pan);
    EXPECT_EQ(cmds[1].Ra(), 0x001AA9A4u);
    // The listener copy comes first, from the camera of player 1.
    EXPECT_EQ(stand_ins.Order()[0], 0x00276440u);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), 0x002B6080u + 256 + 0x10);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Ra(), 0x001AA774u);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Sp(), kTestSp - 176);
    // The saved float registers in the frame.
    EXPECT_EQ(Get32(kTestSp - 176 + 112), 0x3F000000u + 20);
    // The eight saved registers are 8 bytes apart in the frame: 112 + 7 x 8 = 168.
    EXPECT_EQ(Get32(kTestSp - 176 + 168), 0x3F000000u + 27);
  }
}

TEST(SoundUpdate, ViewModeTwoAndEmptyList) {
  Rows rows({game::kScriptListA, game::kScriptListB});
  StandIns stand_ins;
  AddListStandIns(stand_ins, {0});
  PutListener();
  Put32(game::kSphereCount, 0);
  Put32(game::kBandCount, 0);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kScriptListA);
  CallGuest(ctx, game::kScriptListB);
  // With both counts at 0 the updates return before they even copy the listener.
  EXPECT_TRUE(stand_ins.Order().empty());
  // View mode 2 takes the listener from another place: position at 0x003C3590 and heading 0x14
  // bytes after it, the same distance as in a camera record.
  Put32(game::kViewMode, 2);
  PutF32(0x003C35A4, 90.0f);
  Put32(game::kSphereCount, 1);
  PutF32(game::kSphereList + 0x14, 10.0f);
  CallGuest(ctx, game::kScriptListA);
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), 0x003C3590u);
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Ra(), 0x001AA78Cu);
  // Heading 0 against the listener's 90: t = -90 + 360 = 270: pan 108.
  EXPECT_EQ(static_cast<u32>(stand_ins.Calls(game::kVoiceCommand)[1].Arg(2)), 108u);
}

TEST(SoundUpdate, BandVolumes) {
  Rows rows({game::kScriptListB});
  StandIns stand_ins;
  stand_ins.Add(game::kVoiceCommand);
  PutListener();
  // This is the y of the camera position, the one coordinate that the bands are compared with.
  PutF32(game::kCameraRecords + 256 + 0x14, 10.0f);
  struct Band {
    float height, range;
    u32 volume;
  };
  // The volume falls linearly with the height difference: 14 against 10 over a range of 8 gives
  // 127 x 0.5 = 63.5, cut to 63, and below the band works the same as above. At the full range it
  // is 0. A range of 0 gives 127 at exactly the band's height and 0 anywhere else.
  const std::vector<Band> bands = {{10, 8, 127}, {14, 8, 63}, {6, 8, 63}, {18, 8, 0}, {40, 8, 0}, {10, 0, 127},
                                   {11, 0, 0}};
  Put32(game::kBandCount, static_cast<u32>(bands.size()));
  for (u32 i = 0; i < bands.size(); ++i) {
    PutF32(game::kBandList + 16 * i, bands[i].height);
    Put32(game::kBandList + 16 * i + 4, i);
    PutF32(game::kBandList + 16 * i + 8, bands[i].range);
    Put16(game::kSoundVoiceSlots + 128 * i + 0x36, static_cast<u16>(100 + i));
  }
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kScriptListB);
  ASSERT_EQ(heads.Count(0x001AAAA0), bands.size());
  const auto& cmds = stand_ins.Calls(game::kVoiceCommand);
  // Unlike the spheres, each band gets its own volume command for its own voice, silent ones
  // included, and no pan command.
  ASSERT_EQ(cmds.size(), bands.size());
  for (u32 i = 0; i < bands.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cmds[i].Arg(0), 0u);
    EXPECT_EQ(cmds[i].Arg(1), 100u + i);
    EXPECT_EQ(static_cast<u32>(cmds[i].Arg(2)), bands[i].volume);
    EXPECT_EQ(cmds[i].Ra(), 0x001AAB18u);
    EXPECT_EQ(cmds[i].Sp(), kTestSp - 96);
  }
}

// The sound code's voice update and stop-all over the real list routines: the lists filled by
// their add tasks, one tick's commands, then the stop-all empties both lists first.
TEST(SoundUpdate, ThroughTheSoundTickAndStopAll) {
  // The list routines and the add tasks run for real here. Only the calls below them are replaced,
  // so the counts and entries written by one routine are what the next one reads.
  Rows rows({game::kVoiceUpdate, game::kStopAll, game::kScriptListA, game::kScriptListB, 0x001AAB50, 0x001AABB0,
             0x001AA6B0, 0x001AA9E0});
  StandIns stand_ins;
  AddListStandIns(stand_ins, {270, 270});
  stand_ins.Add(game::kVoiceStop);
  stand_ins.Add(game::kKeyOff);
  PutListener();
  Put16(game::kSoundVoiceSlots + 128 * 4 + 0x36, 40);
  Put16(game::kSoundVoiceSlots + 128 * 6 + 0x36, 41);
  // The sphere is 5 away with radius 10, which gives volume 95, and the band is at the listener's
  // height, which gives 127.
  PutTask({4, Bits(0.0f), Bits(0.0f), Bits(5.0f), Bits(10.0f)});
  RunTask(0x001AA6B0);
  PutTask({6, Bits(0.0f), Bits(8.0f)});
  RunTask(0x001AA9E0);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kVoiceUpdate);
  const auto& cmds = stand_ins.Calls(game::kVoiceCommand);
  ASSERT_EQ(cmds.size(), 3u);
  // Each row is command, voice number and value: the sphere's volume and pan on voice 40, then the
  // band's volume on voice 41.
  const u32 want[3][3] = {{0, 40, 95}, {1, 40, 108}, {0, 41, 127}};
  for (u32 i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(static_cast<u32>(cmds[i].Arg(j)), want[i][j]) << i << " " << j;
  CallGuest(ctx, game::kStopAll);
  ASSERT_EQ(stand_ins.Calls(game::kVoiceStop).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Arg(0), 4u);
  EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[1].Arg(0), 6u);
  EXPECT_EQ(Get32(game::kSphereCount), 0u);
  EXPECT_EQ(Get32(game::kBandCount), 0u);
  // After the stop-all both lists are empty, so another tick adds nothing to the three commands.
  CallGuest(ctx, game::kVoiceUpdate);
  EXPECT_EQ(cmds.size(), 3u);
}

// ---- mode byte and item award ----

TEST(ModeAndAward, ModeByte) {
  // The byte is the logical inverse of the operand: 0 stores 1, and 5 or 0xFFFFFFFF stores 0.
  // Starting it at 0x77 shows that both outcomes are really written.
  Rows rows({0x001AA698});
  for (u32 w : {0u, 5u, 0xFFFFFFFFu}) {
    PutTask({w});
    Put8(game::kHudHide, 0x77);
    const GuestResult r = RunTask(0x001AA698, Returns::kWordPair);
    EXPECT_EQ(Get8(game::kHudHide), w == 0 ? 1u : 0u);
    EXPECT_EQ(static_cast<u32>(r.v0), w == 0 ? 1u : 0u);
    EXPECT_EQ(static_cast<u32>(r.v1), 0x002B0000u);
    EXPECT_EQ(Get32(kTask), 0u);
  }
}

// The award table: selectors 0-3 to the four targets, the rest to the plain end.
void PutAwardTable() {
  // The routine jumps through this guest table, so it has to be filled before each run. Entries 3
  // to 13 share the address of the plain end.
  const u32 targets[] = {0x001AAC48, 0x001AAC60, 0x001AAC90, 0x001AACB8};
  for (u32 i = 0; i < 14; ++i) Put32(0x00434C60 + 4 * i, i < 4 ? targets[i] : 0x001AACB8);
}

TEST(ModeAndAward, ItemAwardThroughEachTarget) {
  Rows rows({0x001AAC10});
  StandIns stand_ins;
  stand_ins.Add(game::kGiveItem);
  PutAwardTable();
  struct Case {
    u32 selector, item;
    bool calls;
    u32 category, index, ra;
  };
  // The index passed on is the item number less one: 7 gives 6, and 0 gives 0xFFFFFFFF because
  // nothing stops it below 1. Selector 20 lies past the table's 14 entries and makes no call.
  for (const Case& k : {Case{0, 7, true, 0, 6, 0x001AAC88}, Case{1, 7, true, 2, 6, 0x001AAC88},
                        Case{2, 0, true, 3, 0xFFFFFFFF, 0x001AACB8}, Case{3, 129, false, 0, 0, 0},
                        Case{20, 7, false, 0, 0, 0}}) {
    SCOPED_TRACE(k.selector);
    PutTask({k.selector, k.item});
    Put32(game::kProgressCounter, 41);
    const size_t before = stand_ins.Calls(game::kGiveItem).size();
    const GuestResult r = RunTask(0x001AAC10, Returns::kWordPair);
    // The counter goes up by one in every case, with or without an item, and the new value is
    // returned.
    EXPECT_EQ(r.Word(), 42);
    EXPECT_EQ(static_cast<u32>(r.v1), 0x003B8C80u);
    EXPECT_EQ(Get32(game::kProgressCounter), 42u);
    EXPECT_EQ(Get32(kTask), 0u);
    ASSERT_EQ(stand_ins.Calls(game::kGiveItem).size(), before + (k.calls ? 1 : 0));
    if (k.calls) {
      const RecordedCall& call = stand_ins.Calls(game::kGiveItem).back();
      EXPECT_EQ(call.Arg(0), 1u);
      EXPECT_EQ(static_cast<u32>(call.Arg(1)), k.category);
      EXPECT_EQ(static_cast<u32>(call.Arg(2)), k.index);
      EXPECT_EQ(call.Ra(), k.ra);
      EXPECT_EQ(call.Sp(), kTestSp - 32);
      // s0 carries the task block's address across the call, so the type word can be cleared
      // afterwards.
      EXPECT_EQ(call.gpr[lifted::kS0], kTask);
    }
  }
  // Selector 3 through the first target gives category 3, item 6.
  Put32(0x00434C60 + 12, 0x001AAC48);
  PutTask({3, 7});
  RunTask(0x001AAC10);
  EXPECT_EQ(stand_ins.Calls(game::kGiveItem).back().Arg(1), 3u);
  EXPECT_EQ(stand_ins.Calls(game::kGiveItem).back().Arg(2), 6u);
}

TEST(ModeAndAward, ItemAwardBudgetSweep) {
  Rows rows({0x001AAC10});
  for (u32 selector : {0u, 1u, 2u, 3u, 20u}) {
    SCOPED_TRACE(selector);
    BudgetSweep(
        [&](Context& ctx) {
          StandIns stand_ins;
          stand_ins.Add(game::kGiveItem);
          PutAwardTable();
          PutTask({selector, 7});
          Put32(game::kProgressCounter, 0);
          SetArgs(ctx, {kTask});
          CallGuest(ctx, 0x001AAC10);
          std::string calls;
          for (const RecordedCall& call : stand_ins.Calls(game::kGiveItem))
            calls += std::to_string(call.Arg(1)) + "," + std::to_string(call.Arg(2)) + "," + std::to_string(call.Ra());
          return std::to_string(Get32(game::kProgressCounter)) + " " + std::to_string(Get32(kTask)) + " " + calls;
        },
        0x001AAC10, game::kColourFade);
  }
}

// ---- the overlay statement and tasks ----

TEST(OverlayScript, StatementLoadsTheBlock) {
  Rows rows({game::kOverlayStatement});
  struct Case {
    u32 state_before, n, state_after;
  };
  // A state of 0 or 2 becomes 1, even with no entries, while a state of 3 is kept.
  for (const Case& k : {Case{0, 2, 1}, Case{3, 2, 3}, Case{2, 2, 1}, Case{0, 0, 1}}) {
    SCOPED_TRACE(k.state_before);
    // The fill leaves 0xCDCDCDCD in words that the statement doesn't write; the checks on the word
    // after the last entry and on +0x0C rely on it.
    Poison(game::kOverlay, 0x240);
    Put32(game::kOverlay, k.state_before);
    // The first word has the entry count in its low half. The second is split, its high half
    // 0x0111 going to +8 and its low half 0x002D to +10. The entries follow and are copied to
    // +0x40 on.
    PutWords(kStatement, {(413u << 16) | k.n, 0x0111002Du, 0x00010041u, 0x00020005u});
    MemorySnapshot snap({{game::kOverlay, 0x240}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kStatement});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kOverlayStatement, Returns::kWordPair);
    // The return value is the address after the statement: two header words plus n entries, so 16
    // bytes on for n = 2.
    EXPECT_EQ(static_cast<u32>(r.v0), kStatement + 8 + 4 * k.n);
    EXPECT_EQ(r.v1, 0u);
    EXPECT_EQ(heads.Count(0x001A92B8), k.n);
    EXPECT_EQ(Get32(game::kOverlay), k.state_after);
    EXPECT_EQ(Get32(game::kOverlay + 4), k.n);
    EXPECT_EQ(Get16(game::kOverlay + 8), 0x0111u);
    EXPECT_EQ(Get16(game::kOverlay + 10), 0x002Du);
    if (k.n == 2) {
      EXPECT_EQ(Get32(game::kOverlay + 0x40), 0x00010041u);
      EXPECT_EQ(Get32(game::kOverlay + 0x44), 0x00020005u);
    }
    EXPECT_EQ(Get32(game::kOverlay + 0x40 + 4 * k.n), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(game::kOverlay + 0x0C), 0xCDCDCDCDu);
  }
}

TEST(OverlayScript, WaitAndCloseTasks) {
  Rows rows({0x001A94E8, 0x001A94B0});
  struct Case {
    u32 count, state;
    bool ends;
  };
  // The wait ends only when the count is 0 and the state is 0 or 3. A count of 2 holds it in
  // either of those states, and states 1 and 2 hold it with a count of 0.
  for (const Case& k : {Case{2, 0, false}, Case{2, 3, false}, Case{0, 1, false}, Case{0, 2, false},
                        Case{0, 0, true}, Case{0, 3, true}}) {
    PutTask({});
    Put32(game::kOverlay, k.state);
    Put32(game::kOverlay + 4, k.count);
    RunTask(0x001A94E8);
    EXPECT_EQ(Get32(kTask), k.ends ? 0u : 9u);
  }
  StandIns stand_ins;
  stand_ins.Add(game::kOverlayClear);
  PutTask({});
  Put32(game::kOverlay, 1);
  Put32(game::kOverlay + 4, 5);
  RunTask(0x001A94B0);
  EXPECT_EQ(Get32(game::kOverlay), 0u);
  EXPECT_EQ(Get32(game::kOverlay + 4), 0u);
  EXPECT_EQ(Get32(kTask), 0u);
  ASSERT_EQ(stand_ins.Calls(game::kOverlayClear).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kOverlayClear)[0].Arg(0), kTask);
  EXPECT_EQ(stand_ins.Calls(game::kOverlayClear)[0].Sp(), kTestSp - 32);
}

// ---- the small routines ----

TEST(SmallRoutines, ForwardAndWait) {
  Rows rows({0x001A7ED0, 0x001A7F80, 0x001A7EA0, 0x001A7EA8, 0x001A7EB0, 0x001A7EB8, 0x001A7EC0, 0x001A7EC8});
  constexpr u32 kObject = 0x01C10000, kRoutine = 0x00300000;
  StandIns stand_ins;
  stand_ins.Add(kRoutine, StandIns::Returns(77));
  // The array is in the forwarding routine's own frame, so its 48 bytes are captured during the
  // call, before the frame is gone.
  stand_ins.Capture(kRoutine, {StandIns::AtRegister(lifted::kA2, 48)});
  // The object holds the address of the routine to call at +132.
  Put32(kObject + 132, kRoutine);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, 1, 2, 3, 4, 5, 6, 7});
  ctx.gpr[lifted::kV0] = 0x55;
  EXPECT_EQ(CallGuest(ctx, 0x001A7ED0, Returns::kWord).Word(), 77);
  ASSERT_EQ(stand_ins.Calls(kRoutine).size(), 1u);
  const RecordedCall& call = stand_ins.Calls(kRoutine)[0];
  EXPECT_EQ(call.Arg(0), kObject);
  EXPECT_EQ(call.Arg(1), 1u);
  // a2 is replaced by a pointer to an array of the original a2 to t3, six 8-byte values holding 2
  // to 7. The other arguments pass through unchanged.
  EXPECT_EQ(call.Arg(2), kTestSp - 128 + 80);
  EXPECT_EQ(call.Arg(3), 3u);
  EXPECT_EQ(call.Arg(7), 7u);
  EXPECT_EQ(call.Ra(), 0x001A7F08u);
  const std::vector<u8>& array = call.windows[0];
  for (u32 i = 0; i < 6; ++i) {
    u64 w;
    std::memcpy(&w, array.data() + 8 * i, 8);
    EXPECT_EQ(w, 2u + i);
  }
  // No routine: v0 = 0; no object: v0 kept.
  Put32(kObject + 132, 0);
  SetArgs(ctx, {kObject});
  EXPECT_EQ(CallGuest(ctx, 0x001A7ED0, Returns::kWord).Word(), 0);
  SetArgs(ctx, {0});
  // v0 is set beforehand because a null object makes the routine return without touching it; an
  // object without a routine gives 0 instead.
  ctx.gpr[lifted::kV0] = 0x55;
  EXPECT_EQ(CallGuest(ctx, 0x001A7ED0, Returns::kWord).Word(), 0x55);
  EXPECT_EQ(stand_ins.Calls(kRoutine).size(), 1u);
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, 0x001A7F80, Returns::kWord).Word(), -1);
  // The wait loop runs 16 times before the routine returns -1.
  EXPECT_EQ(heads.Count(0x001A7F88), 16u);
  for (u32 a : {0x001A7EA0u, 0x001A7EA8u, 0x001A7EB0u, 0x001A7EB8u, 0x001A7EC0u, 0x001A7EC8u}) {
    // A new context and a copy of it for each routine, so the comparison covers the whole general
    // register array for that one call.
    Context empty = NewGuestContext();
    const Context before = empty;
    CallGuest(empty, a);
    EXPECT_EQ(std::memcmp(empty.gpr, before.gpr, sizeof(empty.gpr) - 8 * 0), 0) << a;
  }
}

}  // namespace
