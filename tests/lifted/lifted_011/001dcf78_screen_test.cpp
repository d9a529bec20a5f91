// The variant-0 machine screen's own routines (generated/guest/lifted_011/001dcf78.cpp): the
// picture file loader over the loading protocol's first step (the read started once, waited for
// over frames, every picture uploaded in order, the buffer freed and the step word raised), the
// pass-B teardown on the screen's end request (alone and through the real screen pass B), and the
// exit dialog's answer routine with the real fade-out request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001dcf78_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::Args;

constexpr u32 kBuffer = 0x01600000;

struct PictureFixture {
  StandIns stand_ins;
  explicit PictureFixture(i32 count) {
    stand_ins.Add(game::kAllocate, StandIns::Returns(kBuffer));
    stand_ins.Add(game::kReadFile, [](lifted::Context&) { Put32(game::kReadDone, 0); });
    stand_ins.Add(game::kFlushCache);
    // The count goes through i64 so that it is sign-extended in the 64-bit register: -2 arrives as
    // 0xFFFFFFFFFFFFFFFE, not as 0xFFFFFFFE.
    stand_ins.Add(game::kPackCount, StandIns::Returns(static_cast<u64>(static_cast<i64>(count))));
    // Entry i lies at kBuffer + 0x1000 * (i + 1), so entry 0 is 0x01601000 and entry 2 is
    // 0x01603000. The added 1 keeps entry 0 apart from the buffer address itself.
    stand_ins.Add(game::kPackEntry, [](lifted::Context& c) {
      c.gpr[lifted::kV0] = kBuffer + 0x1000 * (static_cast<u32>(c.gpr[lifted::kA1]) + 1);
    });
    // The upload answers -1, and the test below still expects all three uploads and the step to
    // advance, so the result must not stop the loop.
    stand_ins.Add(game::kUpload, StandIns::Returns(static_cast<u64>(-1)));
    stand_ins.Add(game::kHeapFree);
    Put32(game::kReadStarted440B20, 0);
    Put32(game::kPictureBuffer441528, 0);
    Put32(game::kReadDone, 7);
    Put32(game::kLoadCategory, 0);
  }
};

TEST(MachineScreenPictures, ReadsOnceWaitsThenUploadsEveryPicture) {
  Rows rows({game::kPictureStep});
  PictureFixture f(3);
  // The first call starts the read and waits; the next ones only wait.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const CallResult r = Call(game::kPictureStep, {}, Returns::kWordPair);
    EXPECT_EQ(r.Word(), -1);
    EXPECT_EQ(r.v1, 0u);
    EXPECT_EQ(Get32(game::kLoadCategory), 0u);
    EXPECT_EQ(Get32(game::kReadStarted440B20), 1u);
    EXPECT_EQ(Get32(game::kPictureBuffer441528), kBuffer);
  }
  // Checked after all three waiting frames: one allocation and one read in total mean that the
  // second and third calls started nothing again.
  ASSERT_TRUE(CallsAre(f.stand_ins, {game::kAllocate, game::kReadFile}));
  EXPECT_EQ(Args(f.stand_ins.Calls(game::kAllocate)[0], 2), (std::vector<u64>{0x48000, 1}));
  EXPECT_EQ(f.stand_ins.Calls(game::kAllocate)[0].Ra(), 0x001DD060u);
  EXPECT_EQ(Args(f.stand_ins.Calls(game::kReadFile)[0], 4), (std::vector<u64>{3104, kBuffer, 0, 0}));
  EXPECT_EQ(f.stand_ins.Calls(game::kReadFile)[0].Ra(), 0x001DD078u);
  // The read ends: one call uploads entries 0, 1, 2 in order, frees the buffer and raises the step.
  Put32(game::kReadDone, 1);
  // Starting from 5 instead of 0 shows that the step word is raised by one, not set to a fixed
  // value: 5 becomes 6, and v1 carries the same 6.
  Put32(game::kLoadCategory, 5);
  Context ctx = NewGuestContext();
  // The counter must be attached to the context before the call. It counts arrivals at the loop
  // head 0x001DD0B0, expected three times for three entries.
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, game::kPictureStep, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 6u);
  EXPECT_EQ(Get32(game::kLoadCategory), 6u);
  EXPECT_EQ(Get32(game::kPictureBuffer441528), 0u);
  EXPECT_EQ(Get32(game::kReadStarted440B20), 0u);
  ASSERT_TRUE(CallsAre(f.stand_ins, {game::kAllocate, game::kReadFile, game::kFlushCache, game::kPackCount,
                                     game::kPackEntry, game::kUpload, game::kPackEntry, game::kUpload, game::kPackEntry,
                                     game::kUpload, game::kHeapFree}));
  EXPECT_EQ(f.stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
  EXPECT_EQ(f.stand_ins.Calls(game::kFlushCache)[0].Ra(), 0x001DD098u);
  EXPECT_EQ(Args(f.stand_ins.Calls(game::kPackCount)[0], 1), (std::vector<u64>{kBuffer}));
  EXPECT_EQ(f.stand_ins.Calls(game::kPackCount)[0].Ra(), 0x001DD0A0u);
  for (u32 i = 0; i < 3; ++i) {
    const RecordedCall& entry = f.stand_ins.Calls(game::kPackEntry)[i];
    EXPECT_EQ(Args(entry, 2), (std::vector<u64>{kBuffer, i}));
    EXPECT_EQ(entry.Ra(), 0x001DD0BCu);
    EXPECT_EQ(entry.gpr[lifted::kS0], i + 1) << "s0 is raised before the call";
    EXPECT_EQ(entry.gpr[lifted::kS1], 3u);
    // The caller's s0, s1 and ra in the frame at sp+0, sp+16, sp+32.
    EXPECT_EQ(entry.StackSlot(0), Canary(lifted::kS0));
    // Stack slots are 8 bytes wide, so slot 2 is sp+16 and slot 4 is sp+32. The canaries prove
    // that the caller's registers were saved before the loop reused s0 and s1.
    EXPECT_EQ(entry.StackSlot(2), Canary(lifted::kS1));
    EXPECT_EQ(static_cast<u32>(entry.StackSlot(4)), kReturnSentinel);
    const RecordedCall& upload = f.stand_ins.Calls(game::kUpload)[i];
    EXPECT_EQ(Args(upload, 5), (std::vector<u64>{kBuffer + 0x1000 * (i + 1), 0, 1, 0, 0}));
    EXPECT_EQ(upload.Ra(), 0x001DD0D4u);
  }
  EXPECT_EQ(Args(f.stand_ins.Calls(game::kHeapFree)[0], 1), (std::vector<u64>{kBuffer}));
  EXPECT_EQ(f.stand_ins.Calls(game::kHeapFree)[0].Ra(), 0x001DD0E8u);
  EXPECT_EQ(heads.Count(0x001DD0B0), 3u);
  // A following call starts a new read.
  Call(game::kPictureStep);
  // The count over the whole test goes from 1 to 2, because the finished step put the started word
  // back to 0.
  EXPECT_EQ(f.stand_ins.Calls(game::kReadFile).size(), 2u);
}

// The count has to be tested as a signed number before the first pass of the loop. With 0 or -2 no
// entry is looked up and nothing is uploaded, yet the buffer is freed and the step goes from 0 to
// 1.
TEST(MachineScreenPictures, AnEmptyPackStillFreesAndAdvances) {
  Rows rows({game::kPictureStep});
  for (const i32 count : {0, -2}) {
    SCOPED_TRACE(count);
    PictureFixture f(count);
    // These words go in after the fixture, whose constructor resets them. They describe a read
    // that has already ended, so the step skips the allocation and the read.
    Put32(game::kReadStarted440B20, 1);
    Put32(game::kPictureBuffer441528, kBuffer);
    Put32(game::kReadDone, 1);
    const CallResult r = Call(game::kPictureStep, {}, Returns::kWordPair);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(r.v1, 1u);
    EXPECT_TRUE(CallsAre(f.stand_ins, {game::kFlushCache, game::kPackCount, game::kHeapFree}));
    EXPECT_EQ(Get32(game::kLoadCategory), 1u);
  }
}

constexpr u32 kState = 0x01360000;

TEST(MachineScreenTeardown, TearsDownOnlyOnTheEndRequest) {
  Rows rows({game::kMachineScreen0Close});
  StandIns stand_ins;
  stand_ins.Add(game::kRepeatOff);
  stand_ins.Add(game::kHeapFree);
  Poison(kState, 0x790, 0x3C);
  // The record names its own slot: 4 here, so the words to clear lie at 4 * 4 = 16 bytes into each
  // pass table.
  Put32(kState + 0x738, 4);
  Put8(kState + 0x784, 0);
  Put32(game::kRecordWord440B14, kState);
  // Each slot gets a value of its own, such as 0x104 and 0x204 for slot 4, so a cleared or
  // overwritten neighbour shows up in the snapshot.
  for (u32 s = 0; s < 10; ++s) {
    Put32(game::kMenuScreenPassA + 4 * s, 0x100 + s);
    Put32(game::kMenuScreenPassB + 4 * s, 0x200 + s);
  }
  {
    MemorySnapshot snap({{kState, 0x790}, {game::kMenuScreenPassA, 80}, {game::kRecordWord440B14, 4}});
    const CallResult r = Call(game::kMachineScreen0Close, {4}, Returns::kWordPair);
    EXPECT_EQ(r.v0, kState);
    EXPECT_EQ(r.v1, 0u);
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_TRUE(stand_ins.Order().empty());
  }
  Put8(kState + 0x784, 1);
  MemorySnapshot snap({{kState, 0x790}, {game::kMenuScreenPassA, 80}});
  // The argument is 9 while the record says 4. The words at +16 are the ones expected to clear, so
  // the slot comes from the record and not from a0.
  Call(game::kMachineScreen0Close, {9});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
  EXPECT_EQ(Args(stand_ins.Calls(game::kRepeatOff)[0], 3), (std::vector<u64>{0, 0, 0x10}));
  EXPECT_EQ(stand_ins.Calls(game::kRepeatOff)[0].Ra(), 0x001DCF9Cu);
  EXPECT_EQ(Args(stand_ins.Calls(game::kRepeatOff)[1], 3), (std::vector<u64>{0, 0, 0x40}));
  EXPECT_EQ(stand_ins.Calls(game::kRepeatOff)[1].Ra(), 0x001DCFACu);
  EXPECT_EQ(Args(stand_ins.Calls(game::kHeapFree)[0], 1), (std::vector<u64>{kState}));
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[0].Ra(), 0x001DCFDCu);
  EXPECT_EQ(Get32(game::kRecordWord440B14), 0u);
  // The OR of the two words is 0 only when both are 0.
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 16) | Get32(game::kMenuScreenPassB + 16), 0u);
  EXPECT_EQ(snap.ChangesOutside({{game::kMenuScreenPassA + 16, 4}, {game::kMenuScreenPassB + 16, 4}}), "")
      << "the other slots are kept";
  Put32(game::kRecordWord440B14, 0);
  const MemorySnapshot before({{game::kMenuScreenPassA, 0x60}, {game::kRecordWord440B14, 4}});
  // One free is already on record from the teardown above, so the stop is checked against this
  // count instead of against an empty list.
  const size_t freed = stand_ins.Calls(game::kHeapFree).size();
  EXPECT_THROW(Call(game::kMachineScreen0Close, {4}), Unimplemented) << "no screen state";
  EXPECT_EQ(before.Describe(), "") << "nothing is written before the stop";
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree).size(), freed);
}

TEST(MachineScreenExitAnswer, TheFirstChoiceEndsMenuModeAndFadesTheModel) {
  Rows rows({game::kExitAnswer, game::kCloseRequestSetter});
  LayWork();
  LayModel();
  // The 0x66 fill makes the screen state non-zero, so the 0 expected after the first choice has to
  // be written by the routine.
  Poison(game::kScreenState, 0x320, 0x66);
  // Only answer 0 acts. 0xFF is among the others because it would be -1 if the byte were read as
  // signed, and it must be ignored as well.
  for (const u8 answer : {u8{1}, u8{0xFF}, u8{2}}) {
    Put8(game::kAnswer, answer);
    MemorySnapshot snap({{0x003F8640, 0x320}, {kModel, 9152}});
    const CallResult r = Call(game::kExitAnswer, {0x1234});
    EXPECT_EQ(snap.Describe(), "") << static_cast<int>(answer);
    EXPECT_EQ(r.ctx.gpr[lifted::kA0], 0x1234u) << "a0 left as it was";
  }
  Put8(game::kAnswer, 0);
  MemorySnapshot snap({{0x003F8640, 0x320}, {kModel, 9152}});
  Call(game::kExitAnswer);
  EXPECT_EQ(Get32(game::kDecided), 1u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(game::kInitFlag), 0u);
  EXPECT_EQ(Get32(game::kExitWord), 1u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
  EXPECT_EQ(Get8(kModel + 0x23B2), 1u) << "the model's closeRequest";
  EXPECT_EQ(snap.ChangesOutside({{0x003F88F0, 4}, {game::kScreenState, 4}, {game::kInitFlag, 1}, {game::kExitWord, 4},
                                 {game::kSignal, 4}, {game::kMenuWordE4, 4}, {kModel + 0x23B2, 1}}),
            "");
}

// The teardown as the menu frame reaches it: the real screen pass B calls it from slot 4 while
// the screen runs, and on the end request it clears that slot so the pass stops calling it.
TEST(MachineScreenTeardown, ThroughTheScreenPassOnTheEndRequest) {
  constexpr u32 kState = 0x01360000;
  Rows rows({game::kMachineScreen0Close, game::kScreenPassB});
  StandIns stand_ins;
  stand_ins.Add(game::kRepeatOff);
  stand_ins.Add(game::kHeapFree);
  Poison(kState, 0x790, 0);
  Put32(kState + 0x738, 4);
  Put32(game::kRecordWord440B14, kState);
  for (u32 s = 0; s < 10; ++s) {
    Put32(game::kMenuScreenPassA + 4 * s, 0);
    Put32(game::kMenuScreenPassB + 4 * s, 0);
  }
  // Pass A is not run here. Its word is filled so that the teardown's clearing of both tables can
  // be seen.
  Put32(game::kMenuScreenPassA + 16, 0x001DC098);
  Put32(game::kMenuScreenPassB + 16, game::kMachineScreen0Close);
  Call(game::kScreenPassB);
  Call(game::kScreenPassB);
  EXPECT_TRUE(stand_ins.Order().empty()) << "no end request: nothing";
  Put8(kState + 0x784, 1);
  Call(game::kScreenPassB);
  EXPECT_TRUE(CallsAre(stand_ins, {game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 16) | Get32(game::kMenuScreenPassB + 16) | Get32(game::kRecordWord440B14),
            0u);
  // The record word is 0 by now, and the teardown stops with Unimplemented in that state, so this
  // call passes only if the emptied slot is really skipped.
  Call(game::kScreenPassB);
  EXPECT_EQ(stand_ins.Order().size(), 3u) << "the slot is free: the pass calls nothing more";
}

}  // namespace
}  // namespace zo2zori::testing
