// Tests of the movie player's entry (generated/guest/lifted_018/00269478.cpp): the work arena and
// its carve, the entry that carves the eleven buffers of the player's work memory, and the
// playback routine that formats the path and runs set-up, play loop and teardown. Callees of
// other slices and the player's later steps are recording stand-ins; the carved addresses are
// the buffer table's, worked out by hand (start + 0x0, +0x800, ... +0x9a3980, next at +0x9f398c).
#include <gtest/gtest.h>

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

// The arena is three words: start, next free address and last byte. The last byte belongs to the
// arena, so 0x00800000 + 0x00A00000 gives 0x011FFFFF. The snapshot takes in 16 bytes before the
// arena and 20 after it, to catch a store outside the three words.
TEST(MovieArena, InitCoversTheWorkMemoryInclusive) {
  Rows rows({game::kArenaInit});
  MemorySnapshot before({{game::kFmvArena - 16, 48}});
  Call(game::kArenaInit, {0x00800000, 0x00A00000});
  EXPECT_EQ(GetWords(game::kFmvArena, 3), (std::vector<u32>{0x00800000, 0x00800000, 0x011FFFFF}));
  EXPECT_EQ(before.ChangesOutside({{game::kFmvArena, 12}}), "");
}

TEST(MovieArena, CarveAlignsUpAndFailsOnlyPastTheLastByte) {
  struct Case {
    u32 next, last, size, align;
    u32 v0, v1, next_after;
    bool printed;
  };
  // The next address is rounded up to the alignment before it is compared with the last byte:
  // 0x00800001 at 64 becomes 0x00800040, and 0x800 bytes later the next address is 0x00800840.
  // 0x011FFFC1 rounds up to 0x01200000, past the last byte, so the carve returns 0 and leaves the
  // next address as it was. The size plays no part in this test, so even 0 bytes fail there.
  const Case cases[] = {
      {0x00800000, 0x011FFFFF, 0x800, 64, 0x00800000, 0x00800800, 0x00800800, false},
      {0x00800001, 0x011FFFFF, 0x800, 64, 0x00800040, 0x00800840, 0x00800840, false},
      {0x0080003F, 0x011FFFFF, 16, 16, 0x00800040, 0x00800050, 0x00800050, false},
      // The start fits; the buffer runs past the end and is carved all the same.
      {0x011FFFC0, 0x011FFFFF, 0x1000, 64, 0x011FFFC0, 0x01200FC0, 0x01200FC0, false},
      {0x011FFFC1, 0x011FFFFF, 0x10, 64, 0, 0x011FFFC1, 0x011FFFC1, true},
      {0x01200000, 0x011FFFFF, 0, 64, 0, 0x01200000, 0x01200000, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.next << " " << t.size);
    Rows rows({game::kCarve});
    StandIns s;
    s.Add(game::kDebugPrint);
    PutWords(game::kFmvArena, {0x00800000, t.next, t.last});
    // Both result registers are compared: v0 is the carved address or 0, and v1 the next free
    // address after the call, moved or not.
    const CallResult r = Call(game::kCarve, {t.size, t.align}, Returns::kWordPair);
    EXPECT_EQ(static_cast<u32>(r.v0), t.v0);
    EXPECT_EQ(static_cast<u32>(r.v1), t.v1);
    EXPECT_EQ(Get32(game::kFmvArena + 4), t.next_after);
    ASSERT_EQ(s.Calls(game::kDebugPrint).size(), t.printed ? 1u : 0u);
    if (t.printed) {
      const RecordedCall& p = s.Calls(game::kDebugPrint)[0];
      EXPECT_EQ(p.Arg(0), 0x00438408u);
      EXPECT_EQ(p.Arg(1), t.align);
      EXPECT_EQ(p.Arg(2), game::kFmvArena);
      EXPECT_EQ(p.Ra(), game::kCarve + 16);
    }
  }
}

// The alignment is used as a divisor, so 0 does not come back as a failed carve but leaves the
// call as an Abort with reason 1.
TEST(MovieArena, ZeroAlignmentIsTheDivideTrap) {
  Rows rows({game::kCarve});
  PutWords(game::kFmvArena, {0x00800000, 0x00800000, 0x011FFFFF});
  try {
    Call(game::kCarve, {16, 0});
    ADD_FAILURE() << "no trap";
  } catch (const lifted::Abort& a) {
    EXPECT_EQ(a.reason, 1u);
  }
}

// The entry with the real arena routines and a stand-in playback.
struct EntryRun {
  StandIns s;
  CallResult r;
  // Runs the entry at once, so the test must have its Rows in place before building this. The last
  // argument goes on to the playback.
  explicit EntryRun(u32 memory, u32 a3 = 1) {
    s.Add(game::kGetThreadId, StandIns::Returns(0x17));
    s.Add(game::kChangeThreadPriority);
    s.Add(game::kDebugPrint);
    // A result other than 0, because the entry must return 0 and not what the playback gave.
    s.Add(game::kPlayback, StandIns::Returns(0x55));
    r = Call(game::kMoviePlayer, {0x00300000, memory, 0x00A00000, a3}, Returns::kWord);
  }
};

TEST(MovieEntry, CarvesTheElevenBuffersInSlotOrder) {
  Rows rows({game::kMoviePlayer, game::kArenaInit, game::kCarve});
  const u32 start = 0x00800000;
  EntryRun run(start);
  // Offsets from the first buffer, each already including the rounding for its alignment. They
  // hold for any start that needs no rounding itself.
  const std::vector<u32> offsets = {0x0,      0x800,    0x4800,   0x140000, 0x14C000, 0x18C000,
                                    0x18C840, 0x704840, 0x99FC80, 0x9A3880, 0x9A3980};
  for (size_t i = 0; i < offsets.size(); ++i)
    EXPECT_EQ(Get32(game::kFmvBufferTable + 4 * i), start + offsets[i]) << "slot " << i;
  EXPECT_EQ(Get32(game::kFmvArena), start);
  // The last buffer starts at 0x9A3980 and ends at 0x9F398C, so it takes 0x5000C bytes, and the
  // whole carve stays below the 0xA00000 bytes given.
  EXPECT_EQ(Get32(game::kFmvArena + 4), start + 0x9F398Cu);
  EXPECT_EQ(Get32(game::kFmvArena + 8), start + 0xA00000u - 1);
  EXPECT_TRUE(run.s.Calls(game::kDebugPrint).empty());
  EXPECT_EQ(run.r.v0, 0u) << "whatever the playback returns";
  // The thread id is kept in memory as well as being used for the priority change, which sets
  // priority 0.
  EXPECT_EQ(Get32(game::kCallerThreadId), 0x17u);
  ASSERT_TRUE(CallsAre(run.s, {game::kGetThreadId, game::kChangeThreadPriority, game::kPlayback}));
  const RecordedCall& p = run.s.Calls(game::kChangeThreadPriority)[0];
  EXPECT_EQ(p.Arg(0), 0x17u);
  EXPECT_EQ(p.Arg(1), 0u);
  const RecordedCall& play = run.s.Calls(game::kPlayback)[0];
  EXPECT_EQ(play.Arg(0), 0x00300000u);
  EXPECT_EQ(play.Arg(1), 1u);
  EXPECT_EQ(run.s.Calls(game::kGetThreadId)[0].Ra(), game::kMoviePlayer + 16);
  // The playback after the arena's set-up and the eleven carves (run, not stand-ins), each a call
  // of its own.
  EXPECT_EQ(ReturnAddresses(run.s),
            (std::vector<u32>{game::kMoviePlayer + 16, game::kMoviePlayer + 24, game::kMoviePlayer + 128}));
}

TEST(MovieEntry, WorkMemoryOnePastABoundaryStartsSlotZero63BytesIn) {
  Rows rows({game::kMoviePlayer, game::kArenaInit, game::kCarve});
  // Rounding 0x00800001 up to 64 skips 63 bytes, and every later buffer moves along with slot 0.
  // The end, 0x009F398C + 0x00800040, is still inside the memory given.
  EntryRun run(0x00800001, 0);
  EXPECT_EQ(Get32(game::kFmvBufferTable), 0x00800040u);
  EXPECT_EQ(Get32(game::kFmvBufferTable + 40), 0x00800040u + 0x9A3980u);
  EXPECT_EQ(run.s.Calls(game::kPlayback)[0].Arg(1), 0u) << "the pad-skip enable passes as given";
}

TEST(MoviePlayback, FormatsThePathThenSetUpPlayLoopAndTeardown) {
  Rows rows({game::kPlayback});
  StandIns s;
  s.Add(game::kSprintf);
  // The playback gets the descriptor and the size from these two words, not from a return value,
  // so it has to read them after the set-up has run.
  s.Add(game::kSetUp2698F8, [](lifted::Context&) {
    Put32(game::kFileDescriptor, 3);
    Put32(game::kSizeWord, 0x123456);
  });
  s.Add(game::kPlayLoop, StandIns::Returns(1));
  s.Add(game::kTeardown, StandIns::Returns(0));
  // Slot 10 of the buffer table, the last one, whose address the play loop receives as its second
  // argument.
  Put32(game::kFmvBufferTable + 40, 0x01000000);
  // This is -100 as a signed word. The playback returns it sign-extended, in place of the loop's 1
  // or the teardown's 0.
  Put32(game::kResultWord, 0xFFFFFF9C);
  const CallResult r = Call(game::kPlayback, {0x00300000, 1}, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {game::kSprintf, game::kSetUp2698F8, game::kPlayLoop, game::kTeardown}));
  EXPECT_EQ(r.v0, Arg32(0xFFFFFF9C));
  const RecordedCall& fmt = s.Calls(game::kSprintf)[0];
  EXPECT_EQ(fmt.Arg(1), 0x00438418u);
  EXPECT_EQ(fmt.Arg(2), 0x00300000u);
  EXPECT_EQ(fmt.Sp(), fmt.Arg(0)) << "the 288-byte buffer at the frame's base";
  // The frame is 304 bytes, of which the path buffer takes the lowest 288. The set-up gets the
  // same buffer, so the path must stay there until that call.
  EXPECT_EQ(kTestSp - fmt.Sp(), 0x130u);
  EXPECT_EQ(s.Calls(game::kSetUp2698F8)[0].Arg(0), fmt.Arg(0));
  const RecordedCall& loop = s.Calls(game::kPlayLoop)[0];
  EXPECT_EQ(loop.Arg(0), 0x00428930u);
  EXPECT_EQ(loop.Arg(1), 0x01000000u);
  EXPECT_EQ(loop.Arg(2), 3u) << "the descriptor the set-up stored";
  EXPECT_EQ(loop.Arg(3), 0x123456u);
  EXPECT_EQ(loop.Arg(4), 1u);
  EXPECT_EQ(s.Calls(game::kSprintf)[0].Ra(), game::kPlayback + 16);
  EXPECT_EQ(s.Calls(game::kTeardown)[0].Ra(), game::kPlayback + 40);
}

}  // namespace
