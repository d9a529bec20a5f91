// Tests of the decoded-frame queue and the decode thread (generated/guest/lifted_018/
// 00269478.cpp): the queue's nine routines at their worked examples and over random sequences of
// commits and releases against a small model, the commit's interrupt masking, the decode thread's
// body and picture loop, the end code and the drained test, and the two-part copy. The MPEG
// library, the ring routines and the interrupt enables are recording stand-ins.
#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kCreate = 0x0026CB20, kDelete = 0x0026CB68, kReset = 0x0026CB70, kFull = 0x0026CB80,
              kCommit = 0x0026CB98, kSlot = 0x0026CC20, kEmpty = 0x0026CC68, kOldest = 0x0026CC78,
              kRelease = 0x0026CCE0;
constexpr u32 kEndCode = 0x0026CF50, kDrained = 0x0026D020, kThread = 0x0026D068, kLoop = 0x0026D0D8,
              kTwoPart = 0x0026D2C0;
constexpr u32 kDisableDmac = 0x00283C50, kDisableIntc = 0x00283B80, kEnableDmac = 0x00283CB8,
              kEnableIntc = 0x00283BE8;
constexpr u32 kRingReset = 0x0026BCC8, kStopSwap = 0x0026CEA8, kStopRead = 0x0026CEA0, kIsEnd = 0x0028EE60,
              kGetPicture = 0x0028ED48, kMpegReset = 0x0028EE80, kIsRefIErr = 0x0028EE70, kYield = 0x002698F0,
              kMessage = 0x00269CD0, kFreeRegions = 0x0026CE40, kRingCommit = 0x0026CE48, kLastBlock = 0x0026C5F0,
              kHeld = 0x0026CEF8, kMemcpy = 0x0029DF98;
constexpr u32 kQueue = 0x004288D0, kFrames = 0x20860000, kElements = 0x00870000, kState = 0x00428930;
constexpr u32 kElement = 0x85740, kFrame = 0x118000;

struct QueueRun {
  Rows rows{{kCreate, kDelete, kReset, kFull, kCommit, kSlot, kEmpty, kOldest, kRelease}};
  StandIns s;
  QueueRun() {
    for (u32 a : {kDisableDmac, kDisableIntc, kEnableDmac}) s.Add(a);
    s.Add(kEnableIntc, StandIns::Returns(0x5A));
  }
  u32 V0(u32 routine) { return static_cast<u32>(Call(routine, {kQueue}, Returns::kWord).v0); }
};

TEST(FrameQueue, CreateAndAFreshQueue) {
  QueueRun q;
  Poison(kElements, 6 * kElement);
  Put32(kQueue + 8, 3);
  Put32(kQueue + 12, 4);
  Call(kCreate, {kQueue, kFrames, kElements, 5});
  EXPECT_EQ(GetWords(kQueue, 5), (std::vector<u32>{kFrames, kElements, 0, 0, 5}));
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(Get32(kElements + i * kElement), 0u) << i;
  EXPECT_EQ(Get32(kElements + 5 * kElement), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(kElements + 4), 0xCDCDCDCDu) << "only the state words";
  EXPECT_EQ(q.V0(kEmpty), 1u);
  EXPECT_EQ(q.V0(kFull), 0u);
  EXPECT_EQ(q.V0(kSlot), kFrames);
  EXPECT_EQ(q.V0(kOldest), 0u);
  Poison(kElements, 16);
  Call(kCreate, {kQueue, kFrames, kElements, 0});
  EXPECT_EQ(Get32(kQueue + 16), 0u);
  EXPECT_EQ(Get32(kElements), 0xCDCDCDCDu) << "capacity 0 clears no state word";
}

TEST(FrameQueue, CommitMasksTheTwoDisplayInterrupts) {
  QueueRun q;
  Call(kCreate, {kQueue, kFrames, kElements, 5});
  PutWords(kQueue + 8, {4, 1});
  EXPECT_EQ(q.V0(kCommit), 0x5Au) << "the last call's v0";
  ASSERT_TRUE(CallsAre(q.s, {kDisableDmac, kDisableIntc, kEnableDmac, kEnableIntc}));
  for (u32 a : {kDisableDmac, kDisableIntc, kEnableDmac, kEnableIntc}) EXPECT_EQ(q.s.Calls(a)[0].Arg(0), 2u);
  EXPECT_EQ(Get32(kElements + 4 * kElement), 2u);
  EXPECT_EQ(Get32(kQueue + 8), 0u);
  EXPECT_EQ(Get32(kQueue + 12), 2u);
}

TEST(FrameQueue, WorkedSequences) {
  QueueRun q;
  Call(kCreate, {kQueue, kFrames, kElements, 5});
  for (int i = 0; i < 5; ++i) q.V0(kCommit);
  EXPECT_EQ(q.V0(kFull), 1u);
  EXPECT_EQ(q.V0(kSlot), 0u);
  EXPECT_EQ(Get32(kQueue + 8), 0u);
  EXPECT_EQ(q.V0(kOldest), kElements);
  EXPECT_EQ(q.V0(kRelease), 4u);
  EXPECT_EQ(q.V0(kRelease), 3u);
  q.V0(kCommit);
  EXPECT_EQ(Get32(kQueue + 12), 4u);
  EXPECT_EQ(Get32(kQueue + 8), 1u);
  EXPECT_EQ(q.V0(kOldest), kElements + 2 * kElement);
  Put32(kElements + 2 * kElement, 1);
  Call(kReset, {kQueue});
  EXPECT_EQ(GetWords(kQueue + 8, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Get32(kElements + 2 * kElement), 1u) << "reset keeps the state words";
  EXPECT_EQ(q.V0(kRelease), 0u) << "release on an empty queue";
  EXPECT_EQ(Get32(kQueue + 12), 0u);
  MemorySnapshot all({{kQueue, 20}});
  Call(kDelete, {kQueue});
  EXPECT_EQ(all.Describe(), "");
}

TEST(FrameQueue, RandomCommitsAndReleasesFollowTheModel) {
  QueueRun q;
  Call(kCreate, {kQueue, kFrames, kElements, 5});
  std::mt19937 rng(150);
  i32 write = 0, count = 0;
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE(step);
    const u32 slot = q.V0(kSlot);
    ASSERT_EQ(slot == 0, count == 5);
    if (rng() % 2 == 0 && slot != 0) {
      ASSERT_EQ(slot, kFrames + static_cast<u32>(write) * kFrame);
      q.V0(kCommit);
      ASSERT_EQ(Get32(kElements + static_cast<u32>(write) * kElement), 2u);
      write = (write + 1) % 5;
      ++count;
    } else {
      if (count > 0) --count;
      ASSERT_EQ(q.V0(kRelease), static_cast<u32>(count));
    }
    ASSERT_EQ(q.V0(kFull), count == 5 ? 1u : 0u);
    ASSERT_EQ(q.V0(kEmpty), count == 0 ? 1u : 0u);
    ASSERT_EQ(q.V0(kOldest), count == 0 ? 0u : kElements + static_cast<u32>((write + 5 - count) % 5) * kElement);
    ASSERT_EQ(static_cast<i32>(Get32(kQueue + 8)), write);
  }
}

using Copy = std::tuple<u32, u32, u32>;

TEST(MovieDecode, TwoPartCopyAtTheWorkedExamples) {
  constexpr u32 a0 = 0x100, a2 = 0x900, t0 = 0x5000, t2 = 0x6000;
  struct Case {
    u32 l0, l1, n0, n1;
    std::vector<Copy> copies;
    u32 v0;
  };
  const Case cases[] = {
      {2, 100, 4, 0, {{a0, t0, 2}, {a2, t0 + 2, 2}, {a2 + 2, t2, 0}}, 4},
      {4, 100, 4, 3, {{a0, t0, 4}, {a2, t0 + 4, 0}, {a2, t2, 3}}, 7},
      {10, 0, 4, 0, {{a0, t0, 4}, {a0 + 4, t2, 0}}, 4},
      {3, 0, 4, 0, {}, 0},
  };
  for (const Case& t : cases) {
    Rows rows({kTwoPart});
    StandIns s;
    s.Add(kMemcpy);
    const CallResult r = Call(kTwoPart, {a0, t.l0, a2, t.l1, t0, t.n0, t2, t.n1}, Returns::kWord);
    std::vector<Copy> copies;
    for (const RecordedCall& c : s.Calls(kMemcpy))
      copies.emplace_back(static_cast<u32>(c.Arg(0)), static_cast<u32>(c.Arg(1)), static_cast<u32>(c.Arg(2)));
    EXPECT_EQ(copies, t.copies) << t.l0 << " " << t.n0;
    EXPECT_EQ(r.v0, t.v0);
  }
}

TEST(MovieDecode, EndCodeIsCopiedCommittedAndPadded) {
  struct Case {
    u32 l0, l1, stop;
    u32 v0, stop_after;
  };
  for (const Case t : {Case{0x800, 0, 0, 1, 2}, Case{2, 2, 1, 1, 1}, Case{2, 1, 0, 0, 0}, Case{0, 3, 0, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << t.l0 << " " << t.l1 << " " << t.stop);
    Rows rows({kEndCode});
    StandIns s;
    s.Add(kFreeRegions, [t](lifted::Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x00841000);
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), t.l0);
      Put32(static_cast<u32>(c.gpr[lifted::kA3]), 0x00840000);
      Put32(static_cast<u32>(c.gpr[lifted::kT0]), t.l1);
    });
    s.Add(kTwoPart, StandIns::Returns(4));
    s.Capture(kTwoPart, {StandIns::AtRegister(lifted::kT0, 4)});
    s.Add(kRingCommit);
    s.Add(kLastBlock);
    Put32(0x004411C0, 0xB7010000);
    Put32(kState + 0xA8, t.stop);
    EXPECT_EQ(Call(kEndCode, {kState}, Returns::kWord).v0, t.v0);
    EXPECT_EQ(Get32(kState + 0xA8), t.stop_after);
    if (t.v0 == 0) {
      ASSERT_TRUE(CallsAre(s, {kFreeRegions}));
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {kFreeRegions, kTwoPart, kRingCommit, kLastBlock}));
    const RecordedCall& copy = s.Calls(kTwoPart)[0];
    std::vector<u64> args;
    for (int i = 0; i < 8; ++i) args.push_back(copy.Arg(i));
    EXPECT_EQ(args, (std::vector<u64>{0x20841000, t.l0, 0x20840000, t.l1, copy.Arg(4), 4, 0, 0}));
    EXPECT_EQ(copy.windows[0], (std::vector<u8>{0x00, 0x00, 0x01, 0xB7})) << "the end code's bytes as stored";
    EXPECT_EQ(s.Calls(kRingCommit)[0].Arg(0), kState);
    EXPECT_EQ(s.Calls(kRingCommit)[0].Arg(1), 4u);
    EXPECT_EQ(s.Calls(kLastBlock)[0].Arg(0), kState + 0x48);
  }
}

TEST(MovieDecode, DrainedOnlyWhenTheRingIsEmptyAndTheLibrarySaysSo) {
  struct Case {
    u32 held, ref;
    u32 v0;
    size_t asked;
  };
  for (const Case t : {Case{0, 1, 1, 1}, Case{0, 0, 0, 1}, Case{0x800, 1, 0, 0}, Case{1, 0, 0, 0}}) {
    Rows rows({kDrained});
    StandIns s;
    s.Add(kHeld, StandIns::Returns(t.held));
    s.Add(kIsRefIErr, StandIns::Returns(t.ref));
    EXPECT_EQ(Call(kDrained, {kState}, Returns::kWord).v0, t.v0);
    EXPECT_EQ(s.Calls(kIsRefIErr).size(), t.asked);
    EXPECT_EQ(s.Calls(kHeld)[0].Arg(0), kState);
  }
}

TEST(MovieDecode, PictureLoopDecodesUntilTheEndFlagOrAStop) {
  // Pass 1: the queue is full twice, then a frame; the decode fails. Pass 2: the stop word
  // becomes 1 while waiting, the picture is still decoded. Pass 3 stops.
  Rows rows({kLoop});
  {
  StandIns s;
  s.Add(kIsEnd, StandIns::Returns(0));
  s.Add(kStopRead, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
  s.Add(kSlot, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(kFrames),
                                 StandIns::Returns(0), StandIns::Returns(kFrames + kFrame)}));
  s.Add(kYield);
  s.Add(kGetPicture, StandIns::Script({StandIns::Returns(Arg32(0xFFFFFFFF)), StandIns::Returns(0)}));
  s.Add(kMessage);
  s.Add(kCommit);
  s.Add(kMpegReset, StandIns::Returns(0x33));
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kState});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, kLoop, Returns::kWord).v0, 0x33u);
  ASSERT_EQ(s.Order(), (std::vector<u32>{kIsEnd, kStopRead, kSlot, kYield, kSlot, kYield, kSlot, kGetPicture, kMessage,
                                         kCommit, kYield, kIsEnd, kStopRead, kSlot, kYield, kSlot, kGetPicture,
                                         kCommit, kYield, kIsEnd, kStopRead, kMpegReset}));
  EXPECT_EQ(s.Calls(kGetPicture)[0].Arg(0), kState);
  EXPECT_EQ(s.Calls(kGetPicture)[0].Arg(1), kFrames);
  EXPECT_EQ(s.Calls(kGetPicture)[0].Arg(2), 1120u);
  EXPECT_EQ(s.Calls(kGetPicture)[1].Arg(1), kFrames + kFrame);
  EXPECT_EQ(s.Calls(kMessage)[0].Arg(0), 0x00438568u);
  EXPECT_EQ(s.Calls(kCommit)[0].Arg(0), kQueue);
  EXPECT_EQ(s.Calls(kSlot)[0].Ra(), s.Calls(kSlot)[1].Ra()) << "the repeated ask keeps its site";
  EXPECT_EQ(heads.Count(kLoop), 6u) << "three passes and three waits";
  }

  StandIns ended;
  ended.Add(kIsEnd, StandIns::Returns(1));
  ended.Add(kMpegReset);
  Call(kLoop, {kState});
  EXPECT_TRUE(CallsAre(ended, {kIsEnd, kMpegReset}));
}

TEST(MovieDecode, ThreadBodyResetsDecodesWaitsForTheDisplayAndSignalsThree) {
  Rows rows({kThread});
  StandIns s;
  s.Add(kRingReset);
  s.Add(kReset);
  s.Add(kLoop, [](lifted::Context&) { Put32(kQueue + 12, 3); });
  s.Add(kStopSwap);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kState});
  LoopHeads heads(ctx);
  heads.At(2, [](lifted::Context&) { Put32(kQueue + 12, 1); });
  heads.At(3, [](lifted::Context&) { Put32(kQueue + 12, 0); });
  CallGuest(ctx, kThread);
  ASSERT_TRUE(CallsAre(s, {kRingReset, kReset, kLoop, kStopSwap}));
  EXPECT_EQ(s.Calls(kRingReset)[0].Arg(0), kState + 0x48);
  EXPECT_EQ(s.Calls(kReset)[0].Arg(0), kQueue);
  EXPECT_EQ(s.Calls(kLoop)[0].Arg(0), kState);
  EXPECT_EQ(s.Calls(kStopSwap)[0].Arg(0), kState);
  EXPECT_EQ(s.Calls(kStopSwap)[0].Arg(1), 3u);
  EXPECT_EQ(heads.Count(kThread), 3u) << "polls of the count until it reads 0";
}

}  // namespace
