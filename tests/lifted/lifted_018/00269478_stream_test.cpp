// Tests of the demultiplexer's stream callbacks (generated/guest/lifted_018/00269478.cpp): the
// two-piece copy with its copies in order, the video callback into the video input ring with its
// time stamp, and the sound callback into the audio stream, at their edge cases. The memory
// copy, the rings' routines, the time-stamp queueing and the message print are recording
// stand-ins.
#include <gtest/gtest.h>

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

constexpr u32 kReadRing = 0x01000000, kPacket = 0x00500000;

using Copy = std::tuple<u32, u32, u32>;  // destination, source, count
// Keeps the call order, so that comparing the lists also checks the sequence of the copies.
std::vector<Copy> Copies(const StandIns& s, u32 routine) {
  std::vector<Copy> out;
  for (const RecordedCall& c : s.Calls(routine))
    out.emplace_back(static_cast<u32>(c.Arg(0)), static_cast<u32>(c.Arg(1)), static_cast<u32>(c.Arg(2)));
  return out;
}

TEST(MovieStreams, TwoPieceCopyFillsTheDestinationPiecesInOrder) {
  constexpr u32 a0 = 0x100, a2 = 0x900, t0 = 0x5000, t2 = 0x6000;
  struct Case {
    u32 d0, d1, s0, s1;
    std::vector<Copy> copies;
    u32 v0;
  };
  // With pieces of 8 and 100 and sources of 5 and 10, the first source leaves 3 bytes free, so the
  // second is cut into 3 and 7. A first source of exactly 8 gives a copy of count 0 into the
  // second piece. In the last row 10 + 9 = 19 bytes exceed the 18 free, so nothing is copied, not
  // even a part that would fit.
  const Case cases[] = {
      {10, 100, 5, 3, {{a0, t0, 5}, {a0 + 5, t2, 3}}, 8},
      {8, 100, 5, 10, {{a0, t0, 5}, {a0 + 5, t2, 3}, {a2, t2 + 3, 7}}, 15},
      {8, 100, 8, 10, {{a0, t0, 8}, {a2, t0 + 8, 0}, {a2, t2, 10}}, 18},
      {8, 100, 20, 10, {{a0, t0, 8}, {a2, t0 + 8, 12}, {a2 + 12, t2, 10}}, 30},
      {8, 10, 10, 9, {}, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.d0 << " " << t.d1 << " " << t.s0 << " " << t.s1);
    Rows rows({game::kTwoPieceCopy});
    StandIns s;
    s.Add(game::kMemCopy);
    const CallResult r = Call(game::kTwoPieceCopy, {a0, t.d0, a2, t.d1, t0, t.s0, t2, t.s1}, Returns::kWord);
    EXPECT_EQ(Copies(s, game::kMemCopy), t.copies);
    EXPECT_EQ(r.v0, t.v0);
  }
}

// The video callback with a read ring of 0x50000 bytes, the video input ring's regions
// (0x00840000 + 0x3000, 0x1000), (0x00840000, 0x2000) and a scripted copy result.
struct VideoRun {
  StandIns s;
  // copied is the scripted result of the two-piece copy and does not depend on the lengths passed
  // to it; stamped is the answer of the time-stamp call, where 0 means that its queue is full.
  VideoRun(u32 copied, u32 stamped = 1) {
    // Answers through four pointers, in the order address 0, size 0, address 1, size 1.
    s.Add(game::kFreeRegions, [](lifted::Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x00843000);
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), 0x1000);
      Put32(static_cast<u32>(c.gpr[lifted::kA3]), 0x00840000);
      Put32(static_cast<u32>(c.gpr[lifted::kT0]), 0x2000);
    });
    s.Add(game::kTwoPieceCopy, StandIns::Returns(copied));
    s.Add(game::kStamp, StandIns::Returns(stamped));
    s.Add(game::kRingCommit);
    s.Add(game::kMovieMessage);
    // The ring's size word, which the callback needs to find where a payload wraps.
    Put32(kReadRing + 0x50008, 0x50000);
  }
  u32 Run(u32 payload, u32 length) {
    PutWords(kPacket + 8, {payload, length});
    // Does not fit in 32 bits, and its low word has the top bit set, so cutting it short or
    // sign-extending the low word would change it.
    Put64(kPacket + 0x10, 0x0000000180000000ull);
    Put64(kPacket + 0x18, 0xFFFFFFFFFFFFFFFFull);
    return static_cast<u32>(Call(game::kVideoCallback, {0x00428930, kPacket, kReadRing}, Returns::kWord).v0);
  }
};

TEST(MovieStreams, VideoPayloadAcrossTheReadRingsEndIsQueuedWithItsTimeStamps) {
  Rows rows({game::kVideoCallback});
  VideoRun run(0x800);
  // The payload starts 0x300 bytes before the ring's end, so its 0x800 bytes split into 0x300
  // there and 0x500 at the ring's start.
  EXPECT_EQ(run.Run(kReadRing + 0x50000 - 0x300, 0x800), 1u);
  ASSERT_TRUE(CallsAre(run.s, {game::kFreeRegions, game::kTwoPieceCopy, game::kStamp, game::kRingCommit}));
  const RecordedCall& f = run.s.Calls(game::kFreeRegions)[0];
  EXPECT_EQ(f.Arg(0), 0x00428930u);
  const RecordedCall& copy = run.s.Calls(game::kTwoPieceCopy)[0];
  std::vector<u64> args;
  for (int i = 0; i < 8; ++i) args.push_back(copy.Arg(i));
  // The copy's two destinations are the returned addresses with 0x20000000 added, the uncached
  // view of the same memory.
  EXPECT_EQ(args, (std::vector<u64>{0x20843000, 0x1000, 0x20840000, 0x2000, kReadRing + 0x4FD00, 0x300, kReadRing,
                                    0x500}));
  const RecordedCall& stamp = run.s.Calls(game::kStamp)[0];
  EXPECT_EQ(stamp.Arg(0), 0x00428930u);
  EXPECT_EQ(stamp.Arg(1), 0x0000000180000000ull) << "the packet's pts, 64 bits";
  EXPECT_EQ(stamp.Arg(2), 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(stamp.Arg(3), 0x00843000u) << "address 0 as returned, cached";
  EXPECT_EQ(stamp.Arg(4), 0x800u);
  EXPECT_EQ(run.s.Calls(game::kRingCommit)[0].Arg(0), 0x00428930u);
  EXPECT_EQ(run.s.Calls(game::kRingCommit)[0].Arg(1), 0x800u);
}

// 0x4000 bytes do not fit into 0x1000 + 0x2000. The copy's result of 0 decides the rest: no time
// stamp is queued, the commit still runs with a count of 0, and the callback returns 0.
TEST(MovieStreams, VideoPayloadLargerThanTheRoomIsNotTaken) {
  Rows rows({game::kVideoCallback});
  VideoRun run(0);
  EXPECT_EQ(run.Run(kReadRing + 0x100, 0x4000), 0u);
  ASSERT_TRUE(CallsAre(run.s, {game::kFreeRegions, game::kTwoPieceCopy, game::kRingCommit}));
  EXPECT_EQ(run.s.Calls(game::kRingCommit)[0].Arg(1), 0u);
  const RecordedCall& copy = run.s.Calls(game::kTwoPieceCopy)[0];
  EXPECT_EQ(copy.Arg(5), 0x4000u) << "the payload lies before the ring's end";
  EXPECT_EQ(copy.Arg(7), 0u);
}

TEST(MovieStreams, VideoTimeStampQueueFullPrintsAndStillCommits) {
  Rows rows({game::kVideoCallback});
  // The second argument makes the time-stamp call answer 0; the callback still returns 1, so the
  // payload counts as taken.
  VideoRun run(0x200, 0);
  EXPECT_EQ(run.Run(kReadRing, 0x200), 1u);
  ASSERT_TRUE(
      CallsAre(run.s, {game::kFreeRegions, game::kTwoPieceCopy, game::kStamp, game::kMovieMessage, game::kRingCommit}));
  EXPECT_EQ(run.s.Calls(game::kMovieMessage)[0].Arg(0), 0x00438490u);
}

TEST(MovieStreams, SoundPayloadSkipsItsFirstFourBytes) {
  struct Case {
    u32 payload, length;
    u32 start, first, second;
  };
  // Start and length are both moved by 4 before the split. In the second row the skip ends exactly
  // at the ring's end, so the start wraps to the ring's first byte and the data stays in one
  // piece. In the third, 0x200 bytes start 0x100 before the end and split evenly.
  const Case cases[] = {
      {kReadRing + 0x100, 0x404, kReadRing + 0x104, 0x400, 0},
      {kReadRing + 0x50000 - 4, 0x204, kReadRing, 0x200, 0},
      {kReadRing + 0x50000 - 0x104, 0x204, kReadRing + 0x50000 - 0x100, 0x100, 0x100},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.payload);
    Rows rows({game::kAudioCallback});
    StandIns s;
    s.Add(game::kWhere, [](lifted::Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x00910000);
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), 0x800);
      Put32(static_cast<u32>(c.gpr[lifted::kA3]), 0x00900000);
      Put32(static_cast<u32>(c.gpr[lifted::kT0]), 0x100);
    });
    // Answers that the whole payload was copied, the count expected at the last call.
    s.Add(game::kTwoPieceCopy, StandIns::Returns(t.first + t.second));
    s.Add(game::kTakeBack);
    Put32(kReadRing + 0x50008, 0x50000);
    PutWords(kPacket + 8, {t.payload, t.length});
    EXPECT_EQ(Call(game::kAudioCallback, {0x00428930, kPacket, kReadRing}, Returns::kWord).v0, 1u);
    ASSERT_TRUE(CallsAre(s, {game::kWhere, game::kTwoPieceCopy, game::kTakeBack}));
    EXPECT_EQ(s.Calls(game::kWhere)[0].Arg(0), 0x004289E8u);
    const RecordedCall& copy = s.Calls(game::kTwoPieceCopy)[0];
    std::vector<u64> args;
    for (int i = 0; i < 8; ++i) args.push_back(copy.Arg(i));
    // Unlike the video callback, this one passes the destination addresses on unchanged.
    EXPECT_EQ(args, (std::vector<u64>{0x00910000, 0x800, 0x00900000, 0x100, t.start, t.first, kReadRing, t.second}));
    EXPECT_EQ(s.Calls(game::kTakeBack)[0].Arg(0), 0x004289E8u);
    EXPECT_EQ(s.Calls(game::kTakeBack)[0].Arg(1), t.first + t.second);
  }
}

TEST(MovieStreams, SoundPayloadShorterThanItsSkipTakesNothing) {
  Rows rows({game::kAudioCallback});
  StandIns s;
  s.Add(game::kWhere);
  // The copy must not run here; 0x77 would stand out if its result were used as the count.
  s.Add(game::kTwoPieceCopy, StandIns::Returns(0x77));
  s.Add(game::kTakeBack);
  Put32(kReadRing + 0x50008, 0x50000);
  // A length of 2 is less than the 4 bytes to skip, so no data is left. The closing call is still
  // made, with a count of 0.
  PutWords(kPacket + 8, {kReadRing, 2});
  EXPECT_EQ(Call(game::kAudioCallback, {0x00428930, kPacket, kReadRing}, Returns::kWord).v0, 0u);
  ASSERT_TRUE(CallsAre(s, {game::kWhere, game::kTakeBack}));
  EXPECT_EQ(s.Calls(game::kTakeBack)[0].Arg(1), 0u);
}

}  // namespace
