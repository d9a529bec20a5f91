// Tests of the decoded-frame queue and the decode thread (generated/guest/lifted_018/
// 00269478.cpp): the queue's nine routines on cases worked out by hand and over random sequences of
// commits and releases against a small model, the commit's interrupt masking, the decode thread's
// body and picture loop, the end code and the drained test, and the two-part copy. The MPEG
// library, the ring routines and the interrupt enables are recording stand-ins.
#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// No test here reads a picture out of the frame area; only the frame addresses that the queue
// hands out are compared. The element area is really written, because each element's first word is
// its state.
constexpr u32 kFrames = 0x20860000, kElements = 0x00870000;
// Strides between neighbours: element 2 lies at 0x00870000 + 2 * 0x85740 = 0x0097AE80, and frame 1
// at 0x20860000 + 0x118000 = 0x20978000. A frame and an element with the same index belong to the
// same queue slot.
constexpr u32 kElement = 0x85740, kFrame = 0x118000;

// Each queue test builds one of these first, so that the nine queue routines run for real while
// the four interrupt routines a commit calls are only recorded. The queue is five words: frames,
// elements, write index at +8, count at +12 and capacity at +16.
struct QueueRun {
  Rows rows{{game::kFrameQueueCreate, game::kFrameQueueEnd, game::kFrameQueueReset, game::kFrameQueueFull,
             game::kFrameQueueCommit, game::kFrameQueueSlot, game::kFrameQueueEmpty, game::kFrameQueueOldest,
             game::kFrameRelease}};
  StandIns s;
  QueueRun() {
    for (u32 a : {game::kDisable, game::kDisableIntc283B80, game::kEnable}) s.Add(a);
    // The last call of a commit gets a recognisable result, so a test can tell that this value is
    // what remains in v0 afterwards.
    s.Add(game::kEnableCause, StandIns::Returns(0x5A));
  }
  // Calls a routine with the queue's address as its only argument and keeps the low 32 bits of v0,
  // enough for the flags, counts and addresses compared here.
  u32 V0(u32 routine) { return static_cast<u32>(Call(routine, {game::kFmvFrameQueue}, Returns::kWord).v0); }
};

TEST(FrameQueue, CreateAndAFreshQueue) {
  QueueRun q;
  // One element more than the capacity is poisoned, so that a clear running past the fifth element
  // would show.
  Poison(kElements, 6 * kElement);
  // A stale write index and count, which creation has to replace with 0.
  Put32(game::kFmvFrameQueue + 8, 3);
  Put32(game::kFmvFrameQueue + 12, 4);
  Call(game::kFrameQueueCreate, {game::kFmvFrameQueue, kFrames, kElements, 5});
  EXPECT_EQ(GetWords(game::kFmvFrameQueue, 5), (std::vector<u32>{kFrames, kElements, 0, 0, 5}));
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(Get32(kElements + i * kElement), 0u) << i;
  EXPECT_EQ(Get32(kElements + 5 * kElement), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(kElements + 4), 0xCDCDCDCDu) << "only the state words";
  EXPECT_EQ(q.V0(game::kFrameQueueEmpty), 1u);
  EXPECT_EQ(q.V0(game::kFrameQueueFull), 0u);
  // With write index 0 the free slot is frame 0. The oldest element, in contrast, is the null
  // address while nothing has been committed.
  EXPECT_EQ(q.V0(game::kFrameQueueSlot), kFrames);
  EXPECT_EQ(q.V0(game::kFrameQueueOldest), 0u);
  Poison(kElements, 16);
  Call(game::kFrameQueueCreate, {game::kFmvFrameQueue, kFrames, kElements, 0});
  EXPECT_EQ(Get32(game::kFmvFrameQueue + 16), 0u);
  EXPECT_EQ(Get32(kElements), 0xCDCDCDCDu) << "capacity 0 clears no state word";
}

TEST(FrameQueue, CommitMasksTheTwoDisplayInterrupts) {
  QueueRun q;
  Call(game::kFrameQueueCreate, {game::kFmvFrameQueue, kFrames, kElements, 5});
  // Starting at the last index with one frame held makes the single commit show both the wrap, (4
  // + 1) % 5 = 0, and the count going from 1 to 2.
  PutWords(game::kFmvFrameQueue + 8, {4, 1});
  EXPECT_EQ(q.V0(game::kFrameQueueCommit), 0x5Au) << "the last call's v0";
  // Both disables come before both enables, so the change of the queue's words can be bracketed
  // against the display side that also uses them.
  ASSERT_TRUE(CallsAre(q.s, {game::kDisable, game::kDisableIntc283B80, game::kEnable, game::kEnableCause}));
  for (u32 a : {game::kDisable, game::kDisableIntc283B80, game::kEnable, game::kEnableCause})
    EXPECT_EQ(q.s.Calls(a)[0].Arg(0), 2u);
  // State 2 goes to the element at the index as it was before the step forward, so element 4 is
  // marked and not element 0.
  EXPECT_EQ(Get32(kElements + 4 * kElement), 2u);
  EXPECT_EQ(Get32(game::kFmvFrameQueue + 8), 0u);
  EXPECT_EQ(Get32(game::kFmvFrameQueue + 12), 2u);
}

TEST(FrameQueue, WorkedSequences) {
  QueueRun q;
  Call(game::kFrameQueueCreate, {game::kFmvFrameQueue, kFrames, kElements, 5});
  // Five commits fill the queue and bring the write index round to 0. The index alone therefore
  // cannot tell full from empty; the count does.
  for (int i = 0; i < 5; ++i) q.V0(game::kFrameQueueCommit);
  EXPECT_EQ(q.V0(game::kFrameQueueFull), 1u);
  EXPECT_EQ(q.V0(game::kFrameQueueSlot), 0u);
  EXPECT_EQ(Get32(game::kFmvFrameQueue + 8), 0u);
  EXPECT_EQ(q.V0(game::kFrameQueueOldest), kElements);
  // A release returns the number of frames still held: 5 becomes 4, then 3.
  EXPECT_EQ(q.V0(game::kFrameRelease), 4u);
  EXPECT_EQ(q.V0(game::kFrameRelease), 3u);
  q.V0(game::kFrameQueueCommit);
  EXPECT_EQ(Get32(game::kFmvFrameQueue + 12), 4u);
  EXPECT_EQ(Get32(game::kFmvFrameQueue + 8), 1u);
  // The oldest index is (write + capacity - count) % capacity, here (1 + 5 - 4) % 5 = 2, which
  // fits the two frames released before.
  EXPECT_EQ(q.V0(game::kFrameQueueOldest), kElements + 2 * kElement);
  // A value other than the 2 a commit leaves, so that either clearing or rewriting the state word
  // in the reset would be noticed.
  Put32(kElements + 2 * kElement, 1);
  Call(game::kFrameQueueReset, {game::kFmvFrameQueue});
  EXPECT_EQ(GetWords(game::kFmvFrameQueue + 8, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Get32(kElements + 2 * kElement), 1u) << "reset keeps the state words";
  EXPECT_EQ(q.V0(game::kFrameRelease), 0u) << "release on an empty queue";
  EXPECT_EQ(Get32(game::kFmvFrameQueue + 12), 0u);
  // Covers all five words of the queue; the end routine must leave them as they are.
  MemorySnapshot all({{game::kFmvFrameQueue, 20}});
  Call(game::kFrameQueueEnd, {game::kFmvFrameQueue});
  EXPECT_EQ(all.Describe(), "");
}

TEST(FrameQueue, RandomCommitsAndReleasesFollowTheModel) {
  QueueRun q;
  Call(game::kFrameQueueCreate, {game::kFmvFrameQueue, kFrames, kElements, 5});
  // The seed is fixed, so a failing step number can be reproduced.
  std::mt19937 rng(150);
  // The model needs just these two numbers; the oldest index is derived from them.
  i32 write = 0, count = 0;
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE(step);
    const u32 slot = q.V0(game::kFrameQueueSlot);
    ASSERT_EQ(slot == 0, count == 5);
    // A full queue turns the step into a release whatever the draw, so the test never commits
    // without a free slot. Releases are also made on an empty queue, where the count must stay at
    // 0.
    if (rng() % 2 == 0 && slot != 0) {
      ASSERT_EQ(slot, kFrames + static_cast<u32>(write) * kFrame);
      q.V0(game::kFrameQueueCommit);
      ASSERT_EQ(Get32(kElements + static_cast<u32>(write) * kElement), 2u);
      write = (write + 1) % 5;
      ++count;
    } else {
      if (count > 0) --count;
      ASSERT_EQ(q.V0(game::kFrameRelease), static_cast<u32>(count));
    }
    ASSERT_EQ(q.V0(game::kFrameQueueFull), count == 5 ? 1u : 0u);
    ASSERT_EQ(q.V0(game::kFrameQueueEmpty), count == 0 ? 1u : 0u);
    // Adding 5 before the subtraction keeps the dividend from going negative: write 1 and count 4
    // give 2, where 1 - 4 alone would give -3.
    ASSERT_EQ(q.V0(game::kFrameQueueOldest),
              count == 0 ? 0u : kElements + static_cast<u32>((write + 5 - count) % 5) * kElement);
    // Checked after releases too, since a release lowers the count and must not move the write
    // index.
    ASSERT_EQ(static_cast<i32>(Get32(game::kFmvFrameQueue + 8)), write);
  }
}

using Copy = std::tuple<u32, u32, u32>;

TEST(MovieDecode, TwoPartCopyOnHandWorkedCases) {
  constexpr u32 a0 = 0x100, a2 = 0x900, t0 = 0x5000, t2 = 0x6000;
  struct Case {
    // l0 and l1 are the room in the two destinations a0 and a2; n0 and n1 are the bytes in the two
    // sources t0 and t2.
    u32 l0, l1, n0, n1;
    std::vector<Copy> copies;
    u32 v0;
  };
  // In the first case 4 source bytes meet 2 bytes of room, so 2 go to a0 and 2 to a2, and the
  // empty second source follows at a2 + 2. Copies of length 0 are still made as calls. In the last
  // case the room, 3 + 0, is less than the 4 bytes to copy, so nothing is copied and the result is
  // 0; otherwise the result is n0 + n1.
  const Case cases[] = {
      {2, 100, 4, 0, {{a0, t0, 2}, {a2, t0 + 2, 2}, {a2 + 2, t2, 0}}, 4},
      {4, 100, 4, 3, {{a0, t0, 4}, {a2, t0 + 4, 0}, {a2, t2, 3}}, 7},
      {10, 0, 4, 0, {{a0, t0, 4}, {a0 + 4, t2, 0}}, 4},
      {3, 0, 4, 0, {}, 0},
  };
  for (const Case& t : cases) {
    Rows rows({game::kTwoPartCopy});
    StandIns s;
    s.Add(game::kMemCopy);
    const CallResult r = Call(game::kTwoPartCopy, {a0, t.l0, a2, t.l1, t0, t.n0, t2, t.n1}, Returns::kWord);
    std::vector<Copy> copies;
    for (const RecordedCall& c : s.Calls(game::kMemCopy))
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
  // The end code needs 4 free bytes over both regions together: 2 + 2 is just enough, 2 + 1 and 0
  // + 3 are not. On success a stop word of 0 becomes 2, while a 1 already there is kept; on
  // failure it is left alone.
  for (const Case t : {Case{0x800, 0, 0, 1, 2}, Case{2, 2, 1, 1, 1}, Case{2, 1, 0, 0, 0}, Case{0, 3, 0, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << t.l0 << " " << t.l1 << " " << t.stop);
    Rows rows({game::kEndCode});
    StandIns s;
    // Plays the free-region query, which gives its answer through four pointers: address and
    // length of the first region, then of the second.
    s.Add(game::kFreeRegions, [t](lifted::Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x00841000);
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), t.l0);
      Put32(static_cast<u32>(c.gpr[lifted::kA3]), 0x00840000);
      Put32(static_cast<u32>(c.gpr[lifted::kT0]), t.l1);
    });
    s.Add(game::kTwoPartCopy, StandIns::Returns(4));
    // The four source bytes are copied at the moment of the call, so the check does not depend on
    // what that memory holds later.
    s.Capture(game::kTwoPartCopy, {StandIns::AtRegister(lifted::kT0, 4)});
    s.Add(game::kRingCommit);
    s.Add(game::kLastBlock);
    // Little-endian storage turns this word into the bytes 00 00 01 B7, the MPEG sequence end
    // code.
    Put32(game::kEndCodeBytes, 0xB7010000);
    Put32(game::kFmvPlayerState + 0xA8, t.stop);
    EXPECT_EQ(Call(game::kEndCode, {game::kFmvPlayerState}, Returns::kWord).v0, t.v0);
    EXPECT_EQ(Get32(game::kFmvPlayerState + 0xA8), t.stop_after);
    if (t.v0 == 0) {
      ASSERT_TRUE(CallsAre(s, {game::kFreeRegions}));
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kFreeRegions, game::kTwoPartCopy, game::kRingCommit, game::kLastBlock}));
    const RecordedCall& copy = s.Calls(game::kTwoPartCopy)[0];
    std::vector<u64> args;
    for (int i = 0; i < 8; ++i) args.push_back(copy.Arg(i));
    // The region addresses arrive moved by 0x20000000, the EE's uncached view of the same RAM. The
    // source address is compared with itself, since only its contents matter; the second source is
    // empty.
    EXPECT_EQ(args, (std::vector<u64>{0x20841000, t.l0, 0x20840000, t.l1, copy.Arg(4), 4, 0, 0}));
    EXPECT_EQ(copy.windows[0], (std::vector<u8>{0x00, 0x00, 0x01, 0xB7})) << "the end code's bytes as stored";
    EXPECT_EQ(s.Calls(game::kRingCommit)[0].Arg(0), game::kFmvPlayerState);
    EXPECT_EQ(s.Calls(game::kRingCommit)[0].Arg(1), 4u);
    EXPECT_EQ(s.Calls(game::kLastBlock)[0].Arg(0), game::kFmvPlayerState + 0x48);
  }
}

TEST(MovieDecode, DrainedOnlyWhenTheRingIsEmptyAndTheLibrarySaysSo) {
  struct Case {
    u32 held, ref;
    u32 v0;
    size_t asked;
  };
  // Any held byte settles the answer as 0 without asking the library, hence the expected call
  // count of 0. With an empty ring the library's answer is the result.
  for (const Case t : {Case{0, 1, 1, 1}, Case{0, 0, 0, 1}, Case{0x800, 1, 0, 0}, Case{1, 0, 0, 0}}) {
    Rows rows({game::kDrained});
    StandIns s;
    s.Add(game::kRingHeldBytes, StandIns::Returns(t.held));
    s.Add(game::kIsRefIErr, StandIns::Returns(t.ref));
    EXPECT_EQ(Call(game::kDrained, {game::kFmvPlayerState}, Returns::kWord).v0, t.v0);
    EXPECT_EQ(s.Calls(game::kIsRefIErr).size(), t.asked);
    EXPECT_EQ(s.Calls(game::kRingHeldBytes)[0].Arg(0), game::kFmvPlayerState);
  }
}

TEST(MovieDecode, PictureLoopDecodesUntilTheEndFlagOrAStop) {
  // Pass 1: the queue is full twice, then a frame; the decode fails. Pass 2: the stop word
  // becomes 1 while waiting, the picture is still decoded. Pass 3 stops.
  Rows rows({game::kPictureLoop});
  {
  StandIns s;
  // The end flag stays 0 here, so only the stop word can end the loop.
  s.Add(game::kIsEnd, StandIns::Returns(0));
  // The stop word is read once at the head of a pass and not while waiting for a slot, which is
  // why pass 2 still finishes its picture.
  s.Add(game::kStopRead, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
  s.Add(game::kFrameQueueSlot, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(kFrames),
                                 StandIns::Returns(0), StandIns::Returns(kFrames + kFrame)}));
  s.Add(game::kYield);
  // The first picture fails with -1. That adds a message, but the frame is committed all the same
  // and the loop goes on.
  s.Add(game::kGetPicture, StandIns::Script({StandIns::Returns(Arg32(0xFFFFFFFF)), StandIns::Returns(0)}));
  s.Add(game::kMovieMessage);
  s.Add(game::kFrameQueueCommit);
  s.Add(game::kMpegReset, StandIns::Returns(0x33));
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kFmvPlayerState});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kPictureLoop, Returns::kWord).v0, 0x33u);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kIsEnd,          game::kStopRead,
                                         game::kFrameQueueSlot, game::kYield,
                                         game::kFrameQueueSlot, game::kYield,
                                         game::kFrameQueueSlot, game::kGetPicture,
                                         game::kMovieMessage,   game::kFrameQueueCommit,
                                         game::kYield,          game::kIsEnd,
                                         game::kStopRead,       game::kFrameQueueSlot,
                                         game::kYield,          game::kFrameQueueSlot,
                                         game::kGetPicture,     game::kFrameQueueCommit,
                                         game::kYield,          game::kIsEnd,
                                         game::kStopRead,       game::kMpegReset}));
  EXPECT_EQ(s.Calls(game::kGetPicture)[0].Arg(0), game::kFmvPlayerState);
  EXPECT_EQ(s.Calls(game::kGetPicture)[0].Arg(1), kFrames);
  EXPECT_EQ(s.Calls(game::kGetPicture)[0].Arg(2), 1120u);
  EXPECT_EQ(s.Calls(game::kGetPicture)[1].Arg(1), kFrames + kFrame);
  EXPECT_EQ(s.Calls(game::kMovieMessage)[0].Arg(0), 0x00438568u);
  EXPECT_EQ(s.Calls(game::kFrameQueueCommit)[0].Arg(0), game::kFmvFrameQueue);
  EXPECT_EQ(s.Calls(game::kFrameQueueSlot)[0].Ra(), s.Calls(game::kFrameQueueSlot)[1].Ra())
      << "the repeated ask keeps its site";
  EXPECT_EQ(heads.Count(game::kPictureLoop), 6u) << "three passes and three waits";
  }

  // With the end flag set at the start, the stop word is not even read and no slot is asked for,
  // yet the library reset still runs.
  StandIns ended;
  ended.Add(game::kIsEnd, StandIns::Returns(1));
  ended.Add(game::kMpegReset);
  Call(game::kPictureLoop, {game::kFmvPlayerState});
  EXPECT_TRUE(CallsAre(ended, {game::kIsEnd, game::kMpegReset}));
}

TEST(MovieDecode, ThreadBodyResetsDecodesWaitsForTheDisplayAndSignalsThree) {
  Rows rows({game::kDecodeThread});
  StandIns s;
  s.Add(game::kVideoRingReset);
  s.Add(game::kFrameQueueReset);
  // Leaves three frames for the display, so the body has something to wait for after decoding.
  s.Add(game::kPictureLoop, [](lifted::Context&) { Put32(game::kFmvFrameQueue + 12, 3); });
  s.Add(game::kStopSwap);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kFmvPlayerState});
  LoopHeads heads(ctx);
  // These hooks act as the display side, lowering the count from inside the wait. Nothing else in
  // the test changes it, so without them the loop would not end.
  heads.At(2, [](lifted::Context&) { Put32(game::kFmvFrameQueue + 12, 1); });
  heads.At(3, [](lifted::Context&) { Put32(game::kFmvFrameQueue + 12, 0); });
  CallGuest(ctx, game::kDecodeThread);
  ASSERT_TRUE(CallsAre(s, {game::kVideoRingReset, game::kFrameQueueReset, game::kPictureLoop, game::kStopSwap}));
  EXPECT_EQ(s.Calls(game::kVideoRingReset)[0].Arg(0), game::kFmvPlayerState + 0x48);
  EXPECT_EQ(s.Calls(game::kFrameQueueReset)[0].Arg(0), game::kFmvFrameQueue);
  EXPECT_EQ(s.Calls(game::kPictureLoop)[0].Arg(0), game::kFmvPlayerState);
  EXPECT_EQ(s.Calls(game::kStopSwap)[0].Arg(0), game::kFmvPlayerState);
  EXPECT_EQ(s.Calls(game::kStopSwap)[0].Arg(1), 3u);
  EXPECT_EQ(heads.Count(game::kDecodeThread), 3u) << "polls of the count until it reads 0";
}

}  // namespace
