// Tests of the movie decoder control (generated/guest/lifted_018/00269478.cpp): the decoder's
// creation with its six library callbacks and the video input ring, the stream registration, the
// stop word, the wrappers of the video input ring and the library, and the six callbacks, each at
// its interface with recording stand-ins for the library and the ring routines.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// The decode mode routine is called by this local address, while the other routines come from the
// game namespace. It hands its four arguments on unchanged to the library.
constexpr u32 kDecodeMode = 0x0026CE18;

TEST(MovieDecoder, CreationRegistersTheSixCallbacksThenTheRing) {
  Rows rows({game::kDecoderCreate});
  StandIns s;
  // All callees return 0x99, so the 1 expected from the creation must be its own result and not
  // one left over from a call.
  for (u32 a : {game::kMpegCreate, game::kAddCallback, game::kStopClear, game::kVideoRingCreate})
    s.Add(a, StandIns::Returns(0x99));
  // The eight arguments split in two: the first three go to the library's creation, the last five
  // to the video ring's.
  const CallResult r = Call(game::kDecoderCreate,
                            {game::kFmvPlayerState, 0x01000000, 0x13B800, 0x01200000, 0x01240000, 128, 0x01250000, 640},
                            Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  ASSERT_TRUE(
      CallsAre(s, {game::kMpegCreate, game::kAddCallback, game::kAddCallback, game::kAddCallback, game::kAddCallback,
                   game::kAddCallback, game::kAddCallback, game::kStopClear, game::kVideoRingCreate}));
  const RecordedCall& create = s.Calls(game::kMpegCreate)[0];
  EXPECT_EQ(create.Arg(0), game::kFmvPlayerState);
  EXPECT_EQ(create.Arg(1), 0x01000000u);
  EXPECT_EQ(create.Arg(2), 0x13B800u);
  // The position in this list is the callback type, so the order matters: type 0 is the error
  // callback and type 5 the time stamp one.
  const std::vector<u32> routines = {game::kOnError,       game::kOnIpuWait,    game::kOnFeedStop,
                                     game::kOnFeedRestart, game::kOnConversion, game::kOnTimeStamp};
  for (u32 type = 0; type < 6; ++type) {
    const RecordedCall& add = s.Calls(game::kAddCallback)[type];
    EXPECT_EQ(add.Arg(0), game::kFmvPlayerState);
    EXPECT_EQ(add.Arg(1), type);
    EXPECT_EQ(add.Arg(2), routines[type]);
    // The callbacks are registered with 0 as their own data, so they get nothing of their own
    // through it.
    EXPECT_EQ(add.Arg(3), 0u);
  }
  EXPECT_EQ(s.Calls(game::kStopClear)[0].Arg(0), game::kFmvPlayerState);
  const RecordedCall& ring = s.Calls(game::kVideoRingCreate)[0];
  // The ring's address is supplied by the creation itself, and the caller's fourth to eighth
  // arguments move to places 1 to 5 behind it.
  EXPECT_EQ(ring.Arg(0), game::kFmvVideoInputRing);
  EXPECT_EQ(ring.Arg(1), 0x01200000u);
  EXPECT_EQ(ring.Arg(2), 0x01240000u);
  EXPECT_EQ(ring.Arg(3), 128u);
  EXPECT_EQ(ring.Arg(4), 0x01250000u);
  EXPECT_EQ(ring.Arg(5), 640u);
  // A MIPS call returns past its delay slot, 8 bytes after the call instruction, so this places
  // the library call at offset 8 of the routine.
  EXPECT_EQ(create.Ra(), game::kDecoderCreate + 16);
}

TEST(MovieDecoder, StreamRegistrationPassesItsFiveArgumentsOn) {
  Rows rows({game::kStream});
  StandIns s;
  // The library's answer differs from 1 because the wrapper must drop it and report 1 itself.
  s.Add(game::kAddStreamCallback, StandIns::Returns(0x26B000));
  EXPECT_EQ(Call(game::kStream, {game::kFmvPlayerState, 2, 0, 0x26B628, 0x01000000}, Returns::kWord).v0, 1u);
  const RecordedCall& add = s.Calls(game::kAddStreamCallback)[0];
  EXPECT_EQ(add.Arg(0), game::kFmvPlayerState);
  EXPECT_EQ(add.Arg(1), 2u);
  EXPECT_EQ(add.Arg(2), 0u);
  EXPECT_EQ(add.Arg(3), 0x26B628u);
  EXPECT_EQ(add.Arg(4), 0x01000000u);
}

TEST(MovieDecoder, StopWordRoutines) {
  Rows rows({game::kStopClear, game::kStopRequest, game::kStopRead, game::kStopSwap});
  // A start value that is neither 0 nor 1, so the clear has a visible effect.
  Put32(game::kStopWord, 7);
  Call(game::kStopClear, {game::kFmvPlayerState});
  EXPECT_EQ(Get32(game::kStopWord), 0u);
  EXPECT_EQ(Call(game::kStopRequest, {game::kFmvPlayerState}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get32(game::kStopWord), 1u);
  EXPECT_EQ(Call(game::kStopRead, {game::kFmvPlayerState}, Returns::kWord).v0, 1u);
  // The swap hands back the word it replaces: 1 from the request before comes out and 3 is stored.
  EXPECT_EQ(Call(game::kStopSwap, {game::kFmvPlayerState, 3}, Returns::kWord).v0, 1u) << "the old word";
  EXPECT_EQ(Get32(game::kStopWord), 3u);
  // The read loads the word as signed, so 0xFFFFFFFF fills the whole 64-bit register with ones
  // instead of leaving the upper half 0.
  Put32(game::kStopWord, 0xFFFFFFFF);
  EXPECT_EQ(Call(game::kStopRead, {game::kFmvPlayerState}, Returns::kWord).v0, Arg32(0xFFFFFFFF)) << "sign-extended";
}

TEST(MovieDecoder, WrappersReachTheRingAndTheLibrary) {
  Rows rows({game::kFreeRegions, game::kRingCommit, game::kDecoderDelete, game::kRingHeldBytes, kDecodeMode,
             game::kSendAudio});
  // The return values mostly differ from each other, which shows which callee's result each
  // wrapper passes on.
  StandIns s;
  s.Add(game::kVideoRingFree, StandIns::Returns(0x11));
  s.Add(game::kVideoRingCommit, StandIns::Returns(0x22));
  s.Add(game::kVideoRingDelete);
  s.Add(game::kMpegDelete, StandIns::Returns(1));
  s.Add(game::kVideoRingHeld, StandIns::Returns(0x3000));
  s.Add(game::kSetDecodeMode, StandIns::Returns(0x44));
  s.Add(game::kAudioStep, StandIns::Returns(0x55));
  EXPECT_EQ(Call(game::kFreeRegions, {game::kFmvPlayerState, 1, 2, 3, 4}, Returns::kWord).v0, 0x11u);
  const RecordedCall& f = s.Calls(game::kVideoRingFree)[0];
  EXPECT_EQ(f.Arg(0), game::kFmvVideoInputRing);
  EXPECT_EQ((std::vector<u64>{f.Arg(1), f.Arg(2), f.Arg(3), f.Arg(4)}), (std::vector<u64>{1, 2, 3, 4}));
  // The callee sees the outer caller's return address, which means the wrapper jumped to it and is
  // not returned to.
  EXPECT_EQ(f.Ra(), kReturnSentinel) << "a tail call";
  EXPECT_EQ(Call(game::kRingCommit, {game::kFmvPlayerState, 0x1800}, Returns::kWord).v0, 0x22u);
  EXPECT_EQ(s.Calls(game::kVideoRingCommit)[0].Arg(0), game::kFmvVideoInputRing);
  EXPECT_EQ(s.Calls(game::kVideoRingCommit)[0].Arg(1), 0x1800u);
  EXPECT_EQ(Call(game::kDecoderDelete, {game::kFmvPlayerState}, Returns::kWord).v0, 1u);
  EXPECT_EQ(s.Calls(game::kVideoRingDelete)[0].Arg(0), game::kFmvVideoInputRing);
  EXPECT_EQ(s.Calls(game::kMpegDelete)[0].Arg(0), game::kFmvPlayerState);
  EXPECT_EQ(Call(game::kRingHeldBytes, {game::kFmvPlayerState}, Returns::kWord).v0, 0x3000u);
  EXPECT_EQ(s.Calls(game::kVideoRingHeld)[0].Arg(0), game::kFmvVideoInputRing);
  EXPECT_EQ(Call(kDecodeMode, {game::kFmvPlayerState, 7, 8, 9}, Returns::kWord).v0, 0x44u);
  const RecordedCall& m = s.Calls(game::kSetDecodeMode)[0];
  EXPECT_EQ((std::vector<u64>{m.Arg(0), m.Arg(1), m.Arg(2), m.Arg(3)}),
            (std::vector<u64>{game::kFmvPlayerState, 7, 8, 9}));
  // Takes no argument: the routine itself supplies the audio stream's address for the transfer
  // step.
  EXPECT_EQ(Call(game::kSendAudio, {}, Returns::kWord).v0, 0x55u);
  EXPECT_EQ(s.Calls(game::kAudioStep)[0].Arg(0), game::kFmvAudioStream);
}

TEST(MovieDecoder, FreeTotalSumsTheTwoRegionLengths) {
  Rows rows({game::kFreeTotal});
  StandIns s;
  s.Add(game::kFreeRegions, [](lifted::Context& c) {
    Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x01200000);
    Put32(static_cast<u32>(c.gpr[lifted::kA2]), 0x3800);
    Put32(static_cast<u32>(c.gpr[lifted::kA3]), 0x01210000);
    Put32(static_cast<u32>(c.gpr[lifted::kT0]), 0x800);
  });
  const CallResult r = Call(game::kFreeTotal, {game::kFmvPlayerState}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0x4000u);
  // The first length is left in v1; comparing the register pair holds the routine to that as well.
  EXPECT_EQ(r.v1, 0x3800u);
  const RecordedCall& f = s.Calls(game::kFreeRegions)[0];
  EXPECT_EQ(f.Arg(0), game::kFmvPlayerState);
  // The four result words must lie next to each other, in the order address, length, address,
  // length.
  EXPECT_EQ(f.Arg(2), f.Arg(1) + 4);
  EXPECT_EQ(f.Arg(3), f.Arg(1) + 8);
  EXPECT_EQ(f.Arg(4), f.Arg(1) + 12);
}

TEST(MovieDecoder, TimeStampEntryHoldsTheOffsetInTheRingsData) {
  Rows rows({game::kStamp});
  struct Case {
    u32 data;
    u32 offset;
  };
  // The offset is the data address less the ring's first word: 0x01234560 - 0x01200000 = 0x34560.
  // Data at the very start of the ring gives 0.
  for (const Case t : {Case{0x01200000, 0}, Case{0x01234560, 0x34560}}) {
    StandIns s;
    s.Add(game::kTimeStampPut, StandIns::Returns(0x66));
    // The 24 bytes of the entry are taken at the time of the call, as they may be gone once the
    // routine has returned.
    s.Capture(game::kTimeStampPut, {StandIns::AtRegister(lifted::kA1, 24)});
    Put32(game::kFmvVideoInputRing, 0x01200000);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kFmvPlayerState, 0x0000000123456789ull, 0xFFFFFFFFFFFFFFFFull, t.data, 0x1000});
    const GuestResult r = CallGuest(ctx, game::kStamp, Returns::kWord);
    EXPECT_EQ(r.v0, 0x66u);
    const RecordedCall& put = s.Calls(game::kTimeStampPut)[0];
    EXPECT_EQ(put.Arg(0), game::kFmvVideoInputRing);
    const std::vector<u32> entry = WordsOf(put.windows[0]);
    // Both stamps are 64 bits wide with the low word first, so 0x123456789 becomes 0x23456789 and
    // 1. The all-ones second stamp passes through unchanged, followed by the offset and the last
    // argument.
    EXPECT_EQ(entry, (std::vector<u32>{0x23456789, 0x1, 0xFFFFFFFF, 0xFFFFFFFF, t.offset, 0x1000}));
  }
}

TEST(MovieDecoder, EveryCallbackReturnsOne) {
  Rows rows({game::kOnError, game::kOnIpuWait, game::kOnFeedStop, game::kOnFeedRestart, game::kOnConversion,
             game::kOnTimeStamp});
  StandIns s;
  // The callees return 0x7777, so a callback that passed on such a result instead of 1 would fail.
  for (u32 a : {game::kDebugPrint, game::kSendAudio, game::kYield, game::kFeedStep, game::kFeedStop, game::kFeedRestart,
                game::kPadPoll})
    s.Add(a, StandIns::Returns(0x7777));
  // Writes two 64-bit stamps through its second argument and returns 0, which must not become the
  // callback's result either.
  s.Add(game::kTimeStampGet, [](lifted::Context& c) {
    const u32 rec = static_cast<u32>(c.gpr[lifted::kA1]);
    Put64(rec, 0x1111222233334444ull);
    Put64(rec + 8, 0x5555666677778888ull);
    c.gpr[lifted::kV0] = 0;
  });
  const u32 data = 0x00500000;
  // One record serves all six callbacks: the error callback reads its second word, and the time
  // stamp callback fills the 16 bytes from offset 8. The first two words must survive.
  PutWords(data, {5, 0xE0E0, 0, 0, 0, 0, 0, 0});
  struct Case {
    u32 routine;
    std::vector<u32> order;
  };
  const Case cases[] = {
      {game::kOnError, {game::kDebugPrint}},
      {game::kOnIpuWait, {game::kSendAudio, game::kYield, game::kFeedStep}},
      {game::kOnFeedStop, {game::kFeedStop}},
      {game::kOnFeedRestart, {game::kFeedRestart}},
      {game::kOnConversion, {game::kPadPoll, game::kSendAudio}},
      {game::kOnTimeStamp, {game::kTimeStampGet}},
  };
  size_t seen = 0;
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.routine);
    EXPECT_EQ(Call(t.routine, {game::kFmvPlayerState, data, 0}, Returns::kWord).v0, 1u);
    const std::vector<u32> order(s.Order().begin() + static_cast<long>(seen), s.Order().end());
    seen = s.Order().size();
    EXPECT_EQ(order, t.order);
  }
  EXPECT_EQ(s.Calls(game::kDebugPrint)[0].Arg(0), 0x004411C8u);
  EXPECT_EQ(s.Calls(game::kDebugPrint)[0].Arg(1), 0xE0E0u);
  for (u32 a : {game::kFeedStep, game::kFeedStop, game::kFeedRestart, game::kTimeStampGet})
    EXPECT_EQ(s.Calls(a)[0].Arg(0), game::kFmvVideoInputRing);
  EXPECT_EQ(Get64(data + 8), 0x1111222233334444ull) << "pts";
  EXPECT_EQ(Get64(data + 16), 0x5555666677778888ull) << "dts";
  EXPECT_EQ(Get32(data), 5u);
  EXPECT_EQ(Get32(data + 4), 0xE0E0u);
}

}  // namespace
