// The variant-0 machine screen's own routines (generated/guest/lifted_011/001dcf78.cpp): the
// picture file loader over the loading protocol's first step (the read started once, waited for
// over frames, every picture uploaded in order, the buffer freed and the step word raised), the
// pass-B teardown on the screen's end request (alone and through the real screen pass B), and the
// exit dialog's answer routine with the real fade-out request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lifted/lifted_011/001dcf78_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::Args;

constexpr u32 kReadStarted = 0x00440B20, kBufferWord = 0x00441528, kLoadCategory = 0x00440BD8,
              kReadDone = 0x002AD32C;
constexpr u32 kBuffer = 0x01600000;

struct PictureFixture {
  StandIns stand_ins;
  explicit PictureFixture(i32 count) {
    stand_ins.Add(kMenuAlloc, StandIns::Returns(kBuffer));
    stand_ins.Add(kDiscRead, [](lifted::Context&) { Put32(kReadDone, 0); });
    stand_ins.Add(kCacheWriteBack);
    stand_ins.Add(kPackCount, StandIns::Returns(static_cast<u64>(static_cast<i64>(count))));
    stand_ins.Add(kPackEntry, [](lifted::Context& c) {
      c.gpr[lifted::kV0] = kBuffer + 0x1000 * (static_cast<u32>(c.gpr[lifted::kA1]) + 1);
    });
    stand_ins.Add(kPictureUpload, StandIns::Returns(static_cast<u64>(-1)));
    stand_ins.Add(kMenuFree);
    Put32(kReadStarted, 0);
    Put32(kBufferWord, 0);
    Put32(kReadDone, 7);
    Put32(kLoadCategory, 0);
  }
};

TEST(MachineScreenPictures, ReadsOnceWaitsThenUploadsEveryPicture) {
  Rows rows({kPictures});
  PictureFixture f(3);
  // The first call starts the read and waits; the next ones only wait.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const CallResult r = Call(kPictures, {}, Returns::kWordPair);
    EXPECT_EQ(r.Word(), -1);
    EXPECT_EQ(r.v1, 0u);
    EXPECT_EQ(Get32(kLoadCategory), 0u);
    EXPECT_EQ(Get32(kReadStarted), 1u);
    EXPECT_EQ(Get32(kBufferWord), kBuffer);
  }
  ASSERT_TRUE(CallsAre(f.stand_ins, {kMenuAlloc, kDiscRead}));
  EXPECT_EQ(Args(f.stand_ins.Calls(kMenuAlloc)[0], 2), (std::vector<u64>{0x48000, 1}));
  EXPECT_EQ(f.stand_ins.Calls(kMenuAlloc)[0].Ra(), 0x001DD060u);
  EXPECT_EQ(Args(f.stand_ins.Calls(kDiscRead)[0], 4), (std::vector<u64>{3104, kBuffer, 0, 0}));
  EXPECT_EQ(f.stand_ins.Calls(kDiscRead)[0].Ra(), 0x001DD078u);
  // The read ends: one call uploads entries 0, 1, 2 in order, frees the buffer and raises the step.
  Put32(kReadDone, 1);
  Put32(kLoadCategory, 5);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, kPictures, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 6u);
  EXPECT_EQ(Get32(kLoadCategory), 6u);
  EXPECT_EQ(Get32(kBufferWord), 0u);
  EXPECT_EQ(Get32(kReadStarted), 0u);
  ASSERT_TRUE(CallsAre(f.stand_ins, {kMenuAlloc, kDiscRead, kCacheWriteBack, kPackCount, kPackEntry, kPictureUpload,
                                     kPackEntry, kPictureUpload, kPackEntry, kPictureUpload, kMenuFree}));
  EXPECT_EQ(f.stand_ins.Calls(kCacheWriteBack)[0].Arg(0), 0u);
  EXPECT_EQ(f.stand_ins.Calls(kCacheWriteBack)[0].Ra(), 0x001DD098u);
  EXPECT_EQ(Args(f.stand_ins.Calls(kPackCount)[0], 1), (std::vector<u64>{kBuffer}));
  EXPECT_EQ(f.stand_ins.Calls(kPackCount)[0].Ra(), 0x001DD0A0u);
  for (u32 i = 0; i < 3; ++i) {
    const RecordedCall& entry = f.stand_ins.Calls(kPackEntry)[i];
    EXPECT_EQ(Args(entry, 2), (std::vector<u64>{kBuffer, i}));
    EXPECT_EQ(entry.Ra(), 0x001DD0BCu);
    EXPECT_EQ(entry.gpr[lifted::kS0], i + 1) << "s0 is raised before the call";
    EXPECT_EQ(entry.gpr[lifted::kS1], 3u);
    // The caller's s0, s1 and ra in the frame at sp+0, sp+16, sp+32.
    EXPECT_EQ(entry.StackSlot(0), Canary(lifted::kS0));
    EXPECT_EQ(entry.StackSlot(2), Canary(lifted::kS1));
    EXPECT_EQ(static_cast<u32>(entry.StackSlot(4)), kReturnSentinel);
    const RecordedCall& upload = f.stand_ins.Calls(kPictureUpload)[i];
    EXPECT_EQ(Args(upload, 5), (std::vector<u64>{kBuffer + 0x1000 * (i + 1), 0, 1, 0, 0}));
    EXPECT_EQ(upload.Ra(), 0x001DD0D4u);
  }
  EXPECT_EQ(Args(f.stand_ins.Calls(kMenuFree)[0], 1), (std::vector<u64>{kBuffer}));
  EXPECT_EQ(f.stand_ins.Calls(kMenuFree)[0].Ra(), 0x001DD0E8u);
  EXPECT_EQ(heads.Count(0x001DD0B0), 3u);
  // A following call starts a new read.
  Call(kPictures);
  EXPECT_EQ(f.stand_ins.Calls(kDiscRead).size(), 2u);
}

TEST(MachineScreenPictures, AnEmptyPackStillFreesAndAdvances) {
  Rows rows({kPictures});
  for (const i32 count : {0, -2}) {
    SCOPED_TRACE(count);
    PictureFixture f(count);
    Put32(kReadStarted, 1);
    Put32(kBufferWord, kBuffer);
    Put32(kReadDone, 1);
    const CallResult r = Call(kPictures, {}, Returns::kWordPair);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(r.v1, 1u);
    EXPECT_TRUE(CallsAre(f.stand_ins, {kCacheWriteBack, kPackCount, kMenuFree}));
    EXPECT_EQ(Get32(kLoadCategory), 1u);
  }
}

constexpr u32 kStateWord = 0x00440B14, kState = 0x01360000;

TEST(MachineScreenTeardown, TearsDownOnlyOnTheEndRequest) {
  Rows rows({kTeardown});
  StandIns stand_ins;
  stand_ins.Add(kRepeatOff);
  stand_ins.Add(kMenuFree);
  Poison(kState, 0x790, 0x3C);
  Put32(kState + 0x738, 4);
  Put8(kState + 0x784, 0);
  Put32(kStateWord, kState);
  for (u32 s = 0; s < 10; ++s) {
    Put32(kPassAWords + 4 * s, 0x100 + s);
    Put32(kPassBWords + 4 * s, 0x200 + s);
  }
  {
    MemorySnapshot snap({{kState, 0x790}, {kPassAWords, 80}, {kStateWord, 4}});
    const CallResult r = Call(kTeardown, {4}, Returns::kWordPair);
    EXPECT_EQ(r.v0, kState);
    EXPECT_EQ(r.v1, 0u);
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_TRUE(stand_ins.Order().empty());
  }
  Put8(kState + 0x784, 1);
  MemorySnapshot snap({{kState, 0x790}, {kPassAWords, 80}});
  Call(kTeardown, {9});
  ASSERT_TRUE(CallsAre(stand_ins, {kRepeatOff, kRepeatOff, kMenuFree}));
  EXPECT_EQ(Args(stand_ins.Calls(kRepeatOff)[0], 3), (std::vector<u64>{0, 0, 0x10}));
  EXPECT_EQ(stand_ins.Calls(kRepeatOff)[0].Ra(), 0x001DCF9Cu);
  EXPECT_EQ(Args(stand_ins.Calls(kRepeatOff)[1], 3), (std::vector<u64>{0, 0, 0x40}));
  EXPECT_EQ(stand_ins.Calls(kRepeatOff)[1].Ra(), 0x001DCFACu);
  EXPECT_EQ(Args(stand_ins.Calls(kMenuFree)[0], 1), (std::vector<u64>{kState}));
  EXPECT_EQ(stand_ins.Calls(kMenuFree)[0].Ra(), 0x001DCFDCu);
  EXPECT_EQ(Get32(kStateWord), 0u);
  EXPECT_EQ(Get32(kPassAWords + 16) | Get32(kPassBWords + 16), 0u);
  EXPECT_EQ(snap.ChangesOutside({{kPassAWords + 16, 4}, {kPassBWords + 16, 4}}), "") << "the other slots are kept";
  Put32(kStateWord, 0);
  const MemorySnapshot before({{kPassAWords, 0x60}, {kStateWord, 4}});
  const size_t freed = stand_ins.Calls(kMenuFree).size();
  EXPECT_THROW(Call(kTeardown, {4}), Unimplemented) << "no screen state";
  EXPECT_EQ(before.Describe(), "") << "nothing is written before the stop";
  EXPECT_EQ(stand_ins.Calls(kMenuFree).size(), freed);
}

TEST(MachineScreenExitAnswer, TheFirstChoiceEndsMenuModeAndFadesTheModel) {
  Rows rows({kExitAnswer, kFadeRequest});
  constexpr u32 kAnswer = 0x00421978;
  LayWork();
  LayModel();
  Poison(0x003F8640, 0x320, 0x66);
  for (const u8 answer : {u8{1}, u8{0xFF}, u8{2}}) {
    Put8(kAnswer, answer);
    MemorySnapshot snap({{0x003F8640, 0x320}, {kModel, 9152}});
    const CallResult r = Call(kExitAnswer, {0x1234});
    EXPECT_EQ(snap.Describe(), "") << static_cast<int>(answer);
    EXPECT_EQ(r.ctx.gpr[lifted::kA0], 0x1234u) << "a0 left as it was";
  }
  Put8(kAnswer, 0);
  MemorySnapshot snap({{0x003F8640, 0x320}, {kModel, 9152}});
  Call(kExitAnswer);
  EXPECT_EQ(Get32(0x003F88F0), 1u);
  EXPECT_EQ(Get32(0x003F8640), 0u);
  EXPECT_EQ(Get8(0x003F8650), 0u);
  EXPECT_EQ(Get32(0x003F88F4), 1u);
  EXPECT_EQ(Get32(0x003F88E8), 1u);
  EXPECT_EQ(Get32(0x003F88E4), 0u);
  EXPECT_EQ(Get8(kModel + 0x23B2), 1u) << "the model's closeRequest";
  EXPECT_EQ(snap.ChangesOutside({{0x003F88F0, 4}, {0x003F8640, 4}, {0x003F8650, 1}, {0x003F88F4, 4},
                                 {0x003F88E8, 4}, {0x003F88E4, 4}, {kModel + 0x23B2, 1}}),
            "");
}

// The teardown as the menu frame reaches it: the real screen pass B calls it from slot 4 while
// the screen runs, and on the end request it clears that slot so the pass stops calling it.
TEST(MachineScreenTeardown, ThroughTheScreenPassOnTheEndRequest) {
  constexpr u32 kState = 0x01360000;
  Rows rows({kTeardown, kScreenPassB});
  StandIns stand_ins;
  stand_ins.Add(kRepeatOff);
  stand_ins.Add(kMenuFree);
  Poison(kState, 0x790, 0);
  Put32(kState + 0x738, 4);
  Put32(0x00440B14, kState);
  for (u32 s = 0; s < 10; ++s) {
    Put32(kPassAWords + 4 * s, 0);
    Put32(kPassBWords + 4 * s, 0);
  }
  Put32(kPassAWords + 16, 0x001DC098);
  Put32(kPassBWords + 16, kTeardown);
  Call(kScreenPassB);
  Call(kScreenPassB);
  EXPECT_TRUE(stand_ins.Order().empty()) << "no end request: nothing";
  Put8(kState + 0x784, 1);
  Call(kScreenPassB);
  EXPECT_TRUE(CallsAre(stand_ins, {kRepeatOff, kRepeatOff, kMenuFree}));
  EXPECT_EQ(Get32(kPassAWords + 16) | Get32(kPassBWords + 16) | Get32(0x00440B14), 0u);
  Call(kScreenPassB);
  EXPECT_EQ(stand_ins.Order().size(), 3u) << "the slot is free: the pass calls nothing more";
}

}  // namespace
}  // namespace zo2zori::testing
