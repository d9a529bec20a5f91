// Tests of the unit passes and the task routines of the script interpreter
// (generated/guest/lifted_008/001a7cc0.cpp): the hidden bits, voice stops and updates of the two
// unit passes; the task start with its operand slots; the count-down, run-script and stop tasks;
// and the scene-state tasks with each GameModeFlags byte they write, the fades against the
// scene render's rule, the bands' steps and the mission result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Guest addresses of the routines under test. The tests call each of them by address.
constexpr u32 kUnitPass = 0x001A7CC0, kUnitVoicePass = 0x001A7DE8;
constexpr u32 kEndTask = 0x001A9418, kWaitTask = 0x001A9420;
constexpr u32 kForever = 0x001A97A8, kForever2 = 0x001A97B0;
constexpr u32 kSceneOn = 0x001A9E00, kSceneOff = 0x001A9E18, kFade2 = 0x001A9E28, kFade1 = 0x001A9E78;
constexpr u32 kBandsIn = 0x001A9EC8, kBandsOut = 0x001A9F40, kFade6 = 0x001AA000, kResult = 0x001AA058;
// A slot is 12 bytes of header, 12 blocks of 192 bytes and 128 bytes more: 12 + 2304 + 128 = 2444.
// The lone task block at kTask is 192 bytes long, so it ends well before the statement at
// kStatement.
constexpr u32 kThreadSize = 2444, kTask = 0x01C00000, kStatement = 0x01C00400;
constexpr u32 kStage = 0x01C20000, kObjects = 0x01C30000, kBodies = 0x01C40000;
constexpr u32 kModeFlags = 0x002B68E0;

u32 Slot(u32 i) { return game::kScriptThreads + kThreadSize * i; }
// Valid for k from 0 to 11. Block 11 ends at offset 2316, where the slot's fields after the blocks
// begin.
u32 BlockOf(u32 slot, u32 k) { return slot + 12 + 192 * k; }

// Each call gets a new context, so whatever a task remembers from one call to the next has to be
// in guest memory: in its block or in the mode flags.
GuestResult RunTask(u32 routine, u32 task = kTask, Returns r = Returns::kNothing) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {task});
  return CallGuest(ctx, routine, r);
}

// ---- the unit passes ----

// A unit with its body and the stage object the body names.
struct Unit {
  // Byte +7 of the record. A unit with 0 here is neither updated nor has its voice stopped.
  u32 switch_on;
  u32 gone;            // byte +90
  // The tests rely on three bits: 0x20 is the hidden bit, 0x200 keeps a hidden unit updating, and
  // 4 is set once an update has made the unit gone.
  u32 body_flags;      // u16 +2 of the body
  u32 object_hidden;   // bit 0x20 of the object's flags
  // After a voice stop the pass writes 80 here, so 80 is what a stopped unit holds.
  u32 voice;           // byte +121
};

// Unit i gets body i but object 2 * i + 1, so a pass that used the unit's own index for the object
// would read the wrong record. An empty list only sets the count to 0 and leaves earlier records
// in memory.
void PutUnits(const std::vector<Unit>& units) {
  Put32(game::kStageData, kStage);
  Put16(kStage + 4, static_cast<u16>(units.size()));
  Put32(game::kObjectTableWord, kObjects);
  for (u32 i = 0; i < units.size(); ++i) {
    const u32 r = game::kUnitRecords + 384 * i, b = kBodies + 512 * i;
    Put32(r, b);
    Put8(r + 7, static_cast<u8>(units[i].switch_on));
    Put8(r + 90, static_cast<u8>(units[i].gone));
    Put8(r + 121, static_cast<u8>(units[i].voice));
    Put16(b + 2, static_cast<u16>(units[i].body_flags));
    Put16(b + 280, static_cast<u16>(2 * i + 1));
    // A visible object still has bit 0x40 set, so testing the flags for any nonzero value instead
    // of for bit 0x20 would fail.
    Put16(kObjects + 384 * (2 * i + 1) + 2, static_cast<u16>(units[i].object_hidden ? 0x20 : 0x40));
  }
}

TEST(UnitPass, HiddenBitsVoicesAndUpdates) {
  Rows rows({kUnitPass});
  StandIns stand_ins;
  stand_ins.Add(game::kCountdown);
  stand_ins.Add(game::kVoiceStop);
  // The update marks unit 4 as gone.
  stand_ins.Add(game::kUnitUpdate, [](Context& c) {
    const u32 r = static_cast<u32>(c.gpr[lifted::kA0]);
    if (r == game::kUnitRecords + 384 * 4) Put8(r + 90, 0x80);
  });
  PutUnits({
      // clang-format off
      {1, 0, 0x0020, 0, 80},      // 0: visible object: hidden bit cleared, updated
      {1, 0, 0x0000, 1, 12},      // 1: hidden object: bit set, voice stopped, not updated
      {1, 0, 0x0200, 1, 13},      // 2: hidden, keeps updating
      {1, 0x80, 0x0020, 0, 14},   // 3: gone: passed over
      {1, 0, 0x0000, 0, 80},      // 4: its update makes it gone: bit 4
      {0, 0, 0x0000, 0, 80},      // 5: switched off
      // clang-format on
  });
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, 0x1234);
  LoopHeads heads(ctx);
  CallGuest(ctx, kUnitPass);
  // Units that are gone or switched off still take a turn of the loop, so the count is 6 although
  // only three units are updated.
  EXPECT_EQ(heads.Count(0x001A7D10), 6u);
  EXPECT_EQ(stand_ins.Calls(game::kCountdown)[0].Arg(0), 0x1234u);
  EXPECT_EQ(stand_ins.Calls(game::kCountdown)[0].Ra(), 0x001A7CE4u);
  EXPECT_EQ(Get16(kBodies + 2), 0x0000u);
  EXPECT_EQ(Get16(kBodies + 512 + 2), 0x0020u);
  EXPECT_EQ(Get16(kBodies + 1024 + 2), 0x0220u);
  EXPECT_EQ(Get16(kBodies + 1536 + 2), 0x0020u);
  // The gone byte is looked at again after the update, which is how unit 4 gets bit 4 in the same
  // frame. Unit 3 was gone on entry, so its flags stay 0x0020, without that bit.
  EXPECT_EQ(Get16(kBodies + 2048 + 2), 0x0004u);
  EXPECT_EQ(Get8(game::kUnitRecords + 384 + 121), 80u);
  EXPECT_EQ(Get8(game::kUnitRecords + 768 + 121), 80u);
  EXPECT_EQ(Get8(game::kUnitRecords + 1152 + 121), 14u);
  // The order follows the units: 0 is updated, 1 only has its voice stopped, 2 has its voice
  // stopped and is then updated because of 0x0200, 3 is passed over, 4 is updated and 5 does
  // nothing.
  ASSERT_TRUE(CallsAre(stand_ins, {game::kCountdown, game::kUnitUpdate, game::kVoiceStop, game::kVoiceStop,
                                   game::kUnitUpdate, game::kUnitUpdate}));
  EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Arg(0), 12u);
  EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Arg(1), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Ra(), 0x001A7D6Cu);
  EXPECT_EQ(stand_ins.Calls(game::kUnitUpdate)[1].Arg(0), game::kUnitRecords + 768);
  EXPECT_EQ(stand_ins.Calls(game::kUnitUpdate)[0].Ra(), 0x001A7D98u);
  // The next frame: the voice stop gets 80; unit 4 is passed over.
  ctx.budget = kTestBudget;
  CallGuest(ctx, kUnitPass);
  // Calls 0 and 1 came from the first frame, so call 2 is unit 1 again. The stop is repeated every
  // frame while the object is hidden, now with the 80 stored by the frame before.
  EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[2].Arg(0), 80u);
  // Three updates in the first frame (units 0, 2 and 4) and two in the second (units 0 and 2).
  EXPECT_EQ(stand_ins.Calls(game::kUnitUpdate).size(), 5u);
}

TEST(UnitPass, TwoPadModeAndNoRecords) {
  Rows rows({kUnitPass, kUnitVoicePass});
  StandIns stand_ins;
  stand_ins.Add(game::kCountdown);
  stand_ins.Add(game::kVoiceStop);
  stand_ins.Add(game::kUnitUpdate);
  Put8(game::kGameMode, 3);
  // In mode 3 the pass leaves hidden bits and voices alone. Unit 0 has a hidden object but does
  // not get the bit, unit 1 has a visible object but keeps it, and both are updated.
  PutUnits({{1, 0, 0x0000, 1, 12}, {1, 0, 0x0020, 0, 80}});
  RunTask(kUnitPass);
  EXPECT_EQ(Get16(kBodies + 2), 0x0000u);
  EXPECT_EQ(Get16(kBodies + 512 + 2), 0x0020u);
  EXPECT_TRUE(CallsAre(stand_ins, {game::kCountdown, game::kUnitUpdate, game::kUnitUpdate}));
  // No records: nothing but the countdown, and the voice pass returns 0.
  PutUnits({});
  // The two records from above are still in place and only the count is 0. A voice pass that ran
  // one round too many would set the hidden bit of body 0 and show up here.
  MemorySnapshot snap({{game::kUnitRecords, 384 * 2}, {kBodies, 1024}});
  RunTask(kUnitPass);
  EXPECT_EQ(RunTask(kUnitVoicePass, 0, Returns::kWord).Word(), 0);
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_TRUE(CallsAre(stand_ins, {game::kCountdown, game::kUnitUpdate, game::kUnitUpdate, game::kCountdown}));
}

TEST(UnitVoicePass, HiddenBitAndVoiceOnly) {
  Rows rows({kUnitVoicePass});
  StandIns stand_ins;
  stand_ins.Add(game::kVoiceStop);
  Put8(game::kGameMode, 3);  // not read by this pass
  // The third unit has a hidden object and a voice, but it is gone, so its voice 9 must not be
  // stopped.
  PutUnits({{1, 0, 0x0200, 1, 12}, {1, 0, 0x0020, 0, 80}, {1, 0x80, 0, 1, 9}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, kUnitVoicePass);
  EXPECT_EQ(heads.Count(0x001A7E20), 3u);
  EXPECT_EQ(Get16(kBodies + 2), 0x0220u);
  EXPECT_EQ(Get16(kBodies + 512 + 2), 0x0000u);
  EXPECT_EQ(Get8(game::kUnitRecords + 121), 80u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kVoiceStop}));
  const RecordedCall& call = stand_ins.Calls(game::kVoiceStop)[0];
  EXPECT_EQ(call.Arg(0), 12u);
  EXPECT_EQ(call.Arg(1), 0u);
  // The voice stop also receives the address of the unit's body as its third argument.
  EXPECT_EQ(call.Arg(2), kBodies);
  EXPECT_EQ(call.Ra(), 0x001A7E70u);
}

// ---- the task start ----

TEST(TaskStart, OperandsIntoTheFreeBlock) {
  Rows rows({game::kTaskStart});
  StandIns stand_ins;
  // The result 3 is the block number within the thread, which is why the operands are expected in
  // BlockOf(thread, 3).
  stand_ins.Add(game::kFreeBlock, StandIns::Returns(3));
  // The decoder stand-in copies the operand as it is.
  stand_ins.Add(game::kDecode, [](Context& c) {
    // An operand is two words: a1 points to it in the statement and a2 to its slot in the block.
    Put32(static_cast<u32>(c.gpr[lifted::kA2]), Get32(static_cast<u32>(c.gpr[lifted::kA1])));
    Put32(static_cast<u32>(c.gpr[lifted::kA2]) + 4, Get32(static_cast<u32>(c.gpr[lifted::kA1]) + 4));
  });
  stand_ins.Add(game::kWordFill);
  const u32 thread = Slot(6), block = BlockOf(thread, 3);
  // 16 operands is the most a block can hold before its state words: 4 + 8 * 16 = 132, exactly
  // where the word fill starts.
  for (u32 n : {0u, 2u, 16u}) {
    SCOPED_TRACE(n);
    // The head word holds the task number in its upper half and the operand count below it. Only
    // the number 0x17 goes into the block's first word.
    std::vector<u32> words = {0x00170000u | n};
    for (u32 i = 0; i < n; ++i) {
      words.push_back(0x100 + i);
      words.push_back(0x200 + i);
    }
    PutWords(kStatement, words);
    Poison(block, 192);
    // The recorded calls pile up over the rounds, so this round's decodes are found from the count
    // before it.
    const size_t decodes = stand_ins.Calls(game::kDecode).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {thread, kStatement});
    LoopHeads heads(ctx);
    // The result is the address just after the statement: with 2 operands, 4 + 16 = 20 bytes
    // further on.
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kTaskStart, Returns::kWord).Word()), kStatement + 4 + 8 * n);
    EXPECT_EQ(heads.Count(0x001A9200), n);
    EXPECT_EQ(Get32(block), 0x17u);
    for (u32 i = 0; i < n; ++i) {
      EXPECT_EQ(Get32(block + 4 + 8 * i), 0x100 + i);
      EXPECT_EQ(Get32(block + 8 + 8 * i), 0x200 + i);
      EXPECT_EQ(stand_ins.Calls(game::kDecode)[decodes + i].Arg(0), thread);
    }
    // The slot after the last operand must keep its poison. With 16 operands that offset would be
    // 132, which is no longer an operand slot.
    if (n < 16) {
      EXPECT_EQ(Get32(block + 4 + 8 * n), 0xCDCDCDCDu);
    }
    const RecordedCall& fill = stand_ins.Calls(game::kWordFill).back();
    // The fill covers the state words up to the end of the block: 132 + 15 * 4 = 192. Tasks take a
    // 0 at +132 to mean their first call.
    EXPECT_EQ(fill.Arg(0), block + 132);
    EXPECT_EQ(fill.Arg(1), 15u);
    EXPECT_EQ(fill.Arg(2), 0u);
    EXPECT_EQ(stand_ins.Calls(game::kFreeBlock).back().Arg(0), thread);
    EXPECT_EQ(stand_ins.Calls(game::kFreeBlock).back().Sp(), kTestSp - 96);
  }
}

// ---- the basic tasks, run and stop ----

TEST(BasicTasks, CountDownEndAndForever) {
  Rows rows({kEndTask, kWaitTask, kForever, kForever2});
  struct Case {
    i32 start;
    std::vector<i32> left;  // the value after each call; the last call ends the task
  };
  // The task subtracts first and then ends if the result is 0 or less. A start of 3 therefore
  // lasts three calls, while 0 and -5 end on their first call with -1 and -6.
  for (const Case& k : {Case{3, {2, 1, 0}}, Case{1, {0}}, Case{0, {-1}}, Case{-5, {-6}}}) {
    SCOPED_TRACE(k.start);
    Put32(kTask, 10);
    Put32(kTask + 8, static_cast<u32>(k.start));
    for (size_t i = 0; i < k.left.size(); ++i) {
      EXPECT_EQ(Get32(kTask), 10u);
      EXPECT_EQ(RunTask(kWaitTask, kTask, Returns::kWord).Word(), k.left[i]);
      EXPECT_EQ(static_cast<i32>(Get32(kTask + 8)), k.left[i]);
    }
    EXPECT_EQ(Get32(kTask), 0u);
  }
  Put32(kTask, 11);
  RunTask(kEndTask);
  EXPECT_EQ(Get32(kTask), 0u);
  // These two write nothing at all, so the first word stays nonzero and the block stays taken
  // until something else clears it.
  for (u32 r : {kForever, kForever2}) {
    Put32(kTask, 14);
    MemorySnapshot snap({{kTask, 192}});
    RunTask(r);
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(RunScriptTask, StartsAndWaitsForTheScript) {
  Rows rows({game::kRunTask});
  StandIns stand_ins;
  stand_ins.Add(game::kScriptStart, StandIns::Returns(6));
  stand_ins.Add(game::kSlotInUse, StandIns::Script({StandIns::Returns(1), StandIns::Returns(0)}));
  // The waiting case runs last on purpose: the block it leaves behind is the one the polling calls
  // below continue with.
  for (u32 no_wait : {1u, 0u}) {
    SCOPED_TRACE(no_wait);
    Poison(kTask, 192, 0);
    Put32(kTask, 12);
    Put32(kTask + 8, 0x4321);
    Put32(kTask + 16, no_wait);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTask});
    CallGuest(ctx, game::kRunTask);
    const RecordedCall& start = stand_ins.Calls(game::kScriptStart).back();
    EXPECT_EQ(start.Arg(0), 0x4321u);
    EXPECT_EQ(start.Arg(1), 0u);
    EXPECT_EQ(start.Sp(), kTestSp - 48);
    // +132 marks the script as started and +136 keeps the start's result, which is the slot number
    // plus 1.
    EXPECT_EQ(Get32(kTask + 132), 1u);
    EXPECT_EQ(Get32(kTask + 136), 6u);
    EXPECT_EQ(Get32(kTask), no_wait == 1 ? 0u : 12u);
  }
  // Waiting: slot 5 (result 6) busy, then free.
  RunTask(game::kRunTask);
  EXPECT_EQ(stand_ins.Calls(game::kSlotInUse)[0].Arg(0), 5u);
  EXPECT_EQ(Get32(kTask), 12u);
  RunTask(game::kRunTask);
  EXPECT_EQ(Get32(kTask), 0u);
  // The two starts are those of the loop; the polling calls found +132 set and did not start the
  // script again.
  EXPECT_EQ(stand_ins.Calls(game::kScriptStart).size(), 2u);
}

TEST(StopScriptsTask, FreesEverySlotAndBlock) {
  Rows rows({game::kStopTask});
  for (u32 i = 0; i < 16; ++i) {
    Put16(Slot(i), static_cast<u16>(i + 1));
    Put32(Slot(i) + 4, 0x1111 * i);
    Put32(Slot(i) + 8, 0x2222);
    Put32(Slot(i) + 2316, 0x3333);
    for (u32 k = 0; k < 12; ++k) {
      Put32(BlockOf(Slot(i), k), 20 + k);
      Put32(BlockOf(Slot(i), k) + 8, 7);
    }
  }
  // The calling task's own block is in slot 2 and gets cleared along with the others.
  const u32 own = BlockOf(Slot(2), 4);
  MemorySnapshot snap({{game::kScriptThreads, 16 * kThreadSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {own});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kStopTask, Returns::kWord).Word(), 0);
  EXPECT_EQ(heads.Count(0x001A9540), 16u);
  EXPECT_EQ(heads.Count(0x001A9560), 16u * 12u);
  std::vector<std::pair<u32, u32>> allowed;
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(Get16(Slot(i)), 0u);
    for (u32 k = 0; k < 12; ++k) EXPECT_EQ(Get32(BlockOf(Slot(i), k)), 0u);
    // Offset 2316 needs this check of its own, because the rule in the loop below would let a
    // change there pass: (2316 - 12) % 192 is 0.
    EXPECT_EQ(Get32(Slot(i) + 2316), 0x3333u);
    EXPECT_EQ(Get32(BlockOf(Slot(i), 3) + 8), 7u);
  }
  for (const auto& change : snap.Changes()) {
    // Changes are folded to an offset within a slot. Only the slot's number at 0 and the first
    // word of a block may differ; the numbers 1 to 16 fit in one byte, so offset 1 never changes.
    const u32 at = (change.address - game::kScriptThreads) % kThreadSize;
    EXPECT_TRUE(at == 0 || (at >= 12 && (at - 12) % 192 < 4)) << std::hex << change.address;
  }
}

// ---- the scene-state tasks ----

TEST(SceneTasks, EventSceneFlag) {
  Rows rows({kSceneOn, kSceneOff});
  Poison(kModeFlags, 48, 0x11);
  MemorySnapshot snap({{kModeFlags, 48}});
  Put32(kTask, 30);
  GuestResult r = RunTask(kSceneOn, kTask, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 0x002B0000u);
  EXPECT_EQ(Get32(kTask), 0u);
  EXPECT_EQ(snap.Describe(), "0x002B68EC: 11 -> 01\n");
  Put32(kTask, 31);
  r = RunTask(kSceneOff, kTask, Returns::kWord);
  EXPECT_EQ(r.v0, 0x002B0000u);
  EXPECT_EQ(Get32(kTask), 0u);
  EXPECT_EQ(Get8(game::kInputBlock), 0u);
  // The snapshot dates from before both calls, so this covers the on task and the off task
  // together.
  EXPECT_EQ(snap.ChangesOutside({{0x002B68EC, 1}}), "");
}

// The scene render's fade step (run between the task's calls): the signed step added to the
// value; above 254 the value is 255 (and mode 1 goes back to 0).
void RenderFade() {
  const u32 mode = Get8(game::kFadeState);
  if (mode != 1 && mode != 2 && mode != 6) return;
  // The step is signed, so 0xFF counts as -1. With a step of 127 the value goes 127, 254, and only
  // then 255, because 254 is not yet above the limit: three frames.
  const i32 v = static_cast<i16>(Get16(game::kFadeValue)) + static_cast<i8>(Get8(game::kFadeStep));
  if (v > 254) {
    Put16(game::kFadeValue, 255);
    if (mode == 1) Put8(game::kFadeState, 0);
  } else {
    Put16(game::kFadeValue, static_cast<u16>(v));
  }
}

TEST(SceneTasks, FadesWaitForTheRendersValue) {
  Rows rows({kFade1, kFade2, kFade6});
  const u32 routines[3] = {kFade1, kFade2, kFade6}, modes[3] = {1, 2, 6};
  for (int m = 0; m < 3; ++m) {
    for (u32 step : {127u, 1u, 85u}) {
      SCOPED_TRACE(std::to_string(modes[m]) + " " + std::to_string(step));
      Poison(kTask, 192, 0);
      Put32(kTask, 40);
      // The upper bits are filler: only the low byte of the operand may reach the step.
      Put32(kTask + 8, 0xABCD0000 | step);
      Put16(game::kFadeValue, 0x1234);
      Poison(kModeFlags, 48, 0x33);
      // A leftover value, so the 0 expected after the first call must have been written by the
      // task.
      Put16(game::kFadeValue, 0x1234);
      MemorySnapshot snap({{kModeFlags, 48}});
      GuestResult r = RunTask(routines[m], kTask, Returns::kWordPair);
      EXPECT_EQ(Get8(game::kFadeState), modes[m]);
      EXPECT_EQ(Get16(game::kFadeValue), 0u);
      EXPECT_EQ(Get8(game::kFadeStep), step);
      EXPECT_EQ(Get32(kTask + 132), 1u);
      EXPECT_EQ(snap.ChangesOutside({{0x002B68ED, 4}}), "");
      EXPECT_EQ(r.v0, 1u);
      EXPECT_EQ(r.v1, 0x002B67D0u);
      // The task ends at its call ceil(255 / step) frames after the start.
      const u32 frames = (255 + step - 1) / step;
      for (u32 f = 1; f <= frames; ++f) {
        RenderFade();
        // Reaching 255 does not end the task by itself; it stays alive until its own next call
        // sees the value.
        EXPECT_EQ(Get32(kTask), 40u);
        r = RunTask(routines[m], kTask, Returns::kWordPair);
        EXPECT_EQ(r.v0, f == frames ? 0u : 1u);
      }
      EXPECT_EQ(Get32(kTask), 0u);
      // For mode 1 the 0 comes from RenderFade. Modes 2 and 6 stay set after their task has ended.
      EXPECT_EQ(Get8(game::kFadeState), m == 0 ? 0u : modes[m]);
    }
  }
}

TEST(SceneTasks, FadeWithStepZeroOrNegativeWaitsOn) {
  Rows rows({kFade2});
  for (u32 step : {0u, 0xFFu}) {
    Poison(kTask, 192, 0);
    Put32(kTask, 40);
    Put32(kTask + 8, step);
    RunTask(kFade2);
    // 300 frames is more than the 255 that a step of 1 needs. With 0 the value stays at 0 and with
    // -1 it falls, so 255 is never reached.
    for (int f = 0; f < 300; ++f) {
      RenderFade();
      RunTask(kFade2);
    }
    EXPECT_EQ(Get32(kTask), 40u);
  }
}

TEST(SceneTasks, BandsInStepsToTheHeights) {
  Rows rows({kBandsIn});
  struct Case {
    u32 top, bottom;
    i32 frames;
    std::vector<std::pair<u32, u32>> heights;  // after each call
  };
  // Each height is target * call / frames, multiplied before dividing: 50 over 3 frames gives 16,
  // 33, 50, where adding 50 / 3 each time would stop at 48. With -2 frames the first call gives 60
  // / -2 = -30, stored as 0xE2.
  const Case cases[] = {
      {48, 40, 4, {{12, 10}, {24, 20}, {36, 30}, {48, 40}}},
      {30, 0x150, 1, {{30, 0x50}}},  // heights above 255: the low byte
      {50, 25, 3, {{16, 8}, {33, 16}, {50, 25}}},
      {60, 20, -2, {{0xE2, 0xF6}}},  // a negative count: ends at once, heights from the count
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames);
    Poison(kTask, 192, 0);
    Put32(kTask, 41);
    Put32(kTask + 8, k.top);
    Put32(kTask + 16, k.bottom);
    Put32(kTask + 24, static_cast<u32>(k.frames));
    Poison(kModeFlags, 48, 0);
    MemorySnapshot snap({{kModeFlags, 48}});
    for (size_t i = 0; i < k.heights.size(); ++i) {
      EXPECT_EQ(Get32(kTask), 41u);
      const GuestResult r = RunTask(kBandsIn, kTask, Returns::kWordPair);
      EXPECT_EQ(Get8(game::kBandFlag), 1u);
      EXPECT_EQ(Get8(game::kTopBand), k.heights[i].first);
      EXPECT_EQ(Get8(game::kBottomBand), k.heights[i].second);
      // v0 is 1 while the task goes on and 0 on the call that ends it; v1 holds the frame count
      // throughout.
      EXPECT_EQ(r.v0, i + 1 < k.heights.size() ? 1u : 0u);
      EXPECT_EQ(static_cast<i32>(r.v1), k.frames);
    }
    EXPECT_EQ(Get32(kTask), 0u);
    EXPECT_EQ(snap.ChangesOutside({{0x002B68F3, 3}}), "");
  }
}

TEST(SceneTasks, BandsOutShrinkAndSwitchOff) {
  Rows rows({kBandsOut});
  Poison(kTask, 192, 0);
  Put32(kTask, 42);
  Put32(kTask + 8, 4);
  Put8(game::kBandFlag, 1);
  Put8(game::kTopBand, 48);
  Put8(game::kBottomBand, 40);
  // The heights are worked out from the captured start and the frames left: 48 * 3 / 4 = 36 and 40
  // * 3 / 4 = 30 on the first call.
  const std::pair<u32, u32> want[4] = {{36, 30}, {24, 20}, {12, 10}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    const GuestResult r = RunTask(kBandsOut, kTask, Returns::kWordPair);
    EXPECT_EQ(Get8(game::kTopBand), want[i].first);
    EXPECT_EQ(Get8(game::kBottomBand), want[i].second);
    // The registers are the other way round from the bands-in task: v0 holds the frame count and
    // v1 tells whether the task goes on.
    EXPECT_EQ(r.v0, 4u);
    EXPECT_EQ(r.v1, i < 3 ? 1u : 0u);
    EXPECT_EQ(Get8(game::kBandFlag), i < 3 ? 1u : 0u);
  }
  EXPECT_EQ(Get32(kTask), 0u);
  // The start heights stay in the block at +136 and +140, since the band bytes themselves are
  // overwritten on every call.
  EXPECT_EQ(Get32(kTask + 136), 48u);
  EXPECT_EQ(Get32(kTask + 140), 40u);
  // A top band of 0 at the start: both heights are captured again on the next call.
  Poison(kTask, 192, 0);
  Put32(kTask, 42);
  Put32(kTask + 8, 2);
  Put8(game::kTopBand, 0);
  Put8(game::kBottomBand, 40);
  RunTask(kBandsOut);
  EXPECT_EQ(Get8(game::kBottomBand), 20u);
  Put8(game::kTopBand, 0);
  RunTask(kBandsOut);
  // The second capture takes the 20 left by the first call instead of the original 40. The last
  // height is still 0, because no frames are left to multiply by.
  EXPECT_EQ(Get32(kTask + 140), 20u);
  EXPECT_EQ(Get8(game::kBottomBand), 0u);
}

TEST(SceneTasks, BandsWithNoFramesTrap) {
  Rows rows({kBandsIn, kBandsOut});
  for (u32 routine : {kBandsIn, kBandsOut}) {
    // The zeroed block leaves the frame count at 0, at +24 for the bands in and at +8 for the
    // bands out, so dividing the heights by it must raise the trap.
    Poison(kTask, 192, 0);
    Put32(kTask, 41);
    try {
      RunTask(routine);
      ADD_FAILURE() << "no trap";
    } catch (const lifted::Abort& abort) {
      EXPECT_EQ(abort.address, routine == kBandsIn ? 0x001A9EF8u : 0x001A9F88u);
      EXPECT_EQ(abort.reason, 1u);
    }
  }
}

TEST(SceneTasks, MissionResult) {
  Rows rows({kResult});
  struct Case {
    i32 current;
    u32 request;
    u32 result, own;  // 0x2b68f6 and 0x2b6908 afterwards
    i32 v0;
  };
  // With no outcome yet, request 6 becomes 1 and 5 becomes 3, both also setting the second byte;
  // other requests are stored as their low byte, so 0x107 gives 7. An outcome that is already set
  // is kept, and v0 returns it sign-extended.
  const Case cases[] = {{0, 6, 1, 1, 1},       {0, 5, 3, 1, 6},        {0, 4, 4, 0, 6}, {0, 0x107, 7, 0, 6},
                        {2, 6, 2, 0, 2},       {-1, 5, 0xFF, 0, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.request);
    Poison(kModeFlags, 48, 0);
    Put8(game::kOutcome, static_cast<u8>(k.current));
    Put32(kTask, 50);
    Put32(kTask + 8, k.request);
    MemorySnapshot snap({{kModeFlags, 48}});
    const GuestResult r = RunTask(kResult, kTask, Returns::kWordPair);
    EXPECT_EQ(r.Word(), k.v0);
    if (k.current == 0) {
      EXPECT_EQ(r.v1, 0x002B67D0u);
    }
    EXPECT_EQ(Get8(game::kOutcome), k.result);
    EXPECT_EQ(Get8(game::kPaused), k.own);
    // The task ends even when an earlier outcome made it ignore the request.
    EXPECT_EQ(Get32(kTask), 0u);
    EXPECT_EQ(snap.ChangesOutside({{0x002B68F6, 1}, {game::kPaused, 1}}), "");
  }
}

}  // namespace
