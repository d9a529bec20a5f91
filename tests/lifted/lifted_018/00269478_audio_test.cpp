// Tests of the movie's audio stream (generated/guest/lifted_018/00269478.cpp): the record's
// creation with its IOP buffer, the stream's put routines, the preload test, sound on and off
// through the sound remote, the transfer step into the IOP play buffer with its writable
// stretches, the two-into-two copy and the one SIF DMA transfer, on cases worked out by hand.
// The sound remote, the IOP heap, the prints and the SIF calls are recording stand-ins.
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

// Guest addresses the cases share: the ring the movie fills on the EE side and the play buffer in
// IOP memory. Expected addresses are built from these bases, so 0x00120000 in a table is the same
// value as kIop.
constexpr u32 kRing = 0x00900000, kIop = 0x00120000;
// Scratch words that take the results of routines that write through pointers; the tests read four
// words back from here.
constexpr u32 kWords = 0x00500000;

// The record with the player's sizes and the given counters.
void Stream(u32 state, u32 put, u32 fill, u32 iop_put, u32 sent, u32 header_count = 40) {
  // The header's 40 bytes at +0x04 are not written here, so header_count alone says how much of
  // the header counts as received; 40 means complete.
  Put32(game::kFmvAudioStream + 0x00, state);
  Put32(game::kFmvAudioStream + 0x2C, header_count);
  // Nine words from +0x30: ring address, put offset, fill, ring size, bytes received, IOP buffer,
  // IOP size, IOP put offset, bytes sent. The received count starts at 0x777 rather than zero, so
  // a case can tell an addition from an overwrite.
  PutWords(game::kFmvAudioStream + 0x30, {kRing, put, fill, 0xC000, 0x777, kIop, 0x6000, iop_put, sent});
}

// Keeps the full 64-bit argument registers, so a comparison also covers their upper halves.
std::vector<u64> Args(const RecordedCall& c, int n) {
  std::vector<u64> out;
  for (int i = 0; i < n; ++i) out.push_back(c.Arg(i));
  return out;
}

TEST(MovieAudio, CreationClearsTheCountersAndAllocatesTheIopBuffer) {
  // The second value is the allocator's failure result, -1 as a word. Creation then returns 0, but
  // the record is filled in just the same, with 0xFFFFFFFF as its IOP address.
  for (u32 iop : {0x00120000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(iop);
    Rows rows({game::kAudioCreate});
    StandIns s;
    s.Add(game::kIopAlloc, StandIns::Returns(Arg32(iop)));
    s.Add(game::kDebugPrint);
    Poison(game::kFmvAudioStream, 84);
    const CallResult r = Call(game::kAudioCreate, {game::kFmvAudioStream, kRing, 0xC000, 0x6000}, Returns::kWord);
    EXPECT_EQ(r.v0, iop == kIop ? 1u : 0u);
    EXPECT_EQ(Get32(game::kFmvAudioStream), 0u);
    EXPECT_EQ(GetWords(game::kFmvAudioStream + 0x2C, 10),
              (std::vector<u32>{0, kRing, 0, 0, 0xC000, 0, iop, 0x6000, 0, 0}));
    // Poison filled the record beforehand, so an unchanged first header byte shows that creation
    // resets the header count but does not clear the header bytes.
    EXPECT_EQ(Get8(game::kFmvAudioStream + 4), 0xCD) << "the header is left";
    EXPECT_EQ(s.Calls(game::kIopAlloc)[0].Arg(0), 0x6000u);
    const RecordedCall& p = s.Calls(game::kDebugPrint)[0];
    if (iop == kIop) {
      EXPECT_EQ(p.Arg(0), 0x00438470u);
      EXPECT_EQ(p.Arg(1), kIop);
    } else {
      EXPECT_EQ(p.Arg(0), 0x00438450u);
    }
  }
}

TEST(MovieAudio, WhereTheNextBytesGo) {
  Rows rows({game::kWhere});
  struct Case {
    // Two address and length pairs, in the order of the four result pointers: the stretch to fill
    // first, then the one that follows it.
    u32 state, header_count, put, fill;
    std::vector<u32> words;
  };
  // State 0 offers the rest of the header first, 40 - 12 = 28 bytes, then the whole ring. Later
  // states split the ring's free room at its end: with put 0xB000 and fill 0x1000, 0xB000 bytes
  // are free, 0x1000 up to the end and 0xA000 from the start. Room that ends before the ring does
  // leaves the second pair zero, and a full ring still gives the put address, with length 0.
  const Case cases[] = {
      {0, 12, 0, 0, {game::kFmvAudioStream + 4 + 12, 28, kRing, 0xC000}},
      {1, 40, 0xB000, 0x1000, {kRing + 0xB000, 0x1000, kRing, 0xA000}},
      {1, 40, 0x2000, 0x1000, {kRing + 0x2000, 0xA000, kRing, 0x1000}},
      {1, 40, 0x1000, 0xB000, {kRing + 0x1000, 0x1000, 0, 0}},
      {2, 40, 0x2000, 0xC000, {kRing + 0x2000, 0, 0, 0}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.state << " " << t.put << " " << t.fill);
    Stream(t.state, t.put, t.fill, 0, 0, t.header_count);
    MemorySnapshot rec({{game::kFmvAudioStream, 84}});
    Call(game::kWhere, {game::kFmvAudioStream, kWords, kWords + 4, kWords + 8, kWords + 12});
    EXPECT_EQ(GetWords(kWords, 4), t.words);
    // The query must leave the whole record unchanged; only the take-back routine moves the
    // counters.
    EXPECT_EQ(rec.Describe(), "");
  }
}

TEST(MovieAudio, TakeBackFillsTheHeaderFirst) {
  Rows rows({game::kTakeBack});
  struct Case {
    u32 state, header_count, put, fill, n;
    u32 state_after, header_after, put_after, fill_after, received_after;
  };
  // From an empty header, 100 bytes split into 40 for the header and 60 for the ring, and only the
  // 60 count as put, fill and received. State 1 follows as soon as the header is complete, even
  // when nothing is left for the ring. In the last case put wraps: 0xBF00 + 0x300 - 0xC000 =
  // 0x200.
  const Case cases[] = {
      {0, 0, 0, 0, 100, 1, 40, 60, 60, 0x777 + 60},
      {0, 30, 0, 0, 10, 1, 40, 0, 0, 0x777},
      {0, 30, 0, 0, 4, 0, 34, 0, 0, 0x777},
      {1, 40, 0xBF00, 0x100, 0x300, 1, 40, 0x200, 0x400, 0x777 + 0x300},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.state << " " << t.header_count << " " << t.n);
    Stream(t.state, t.put, t.fill, 0, 0, t.header_count);
    Call(game::kTakeBack, {game::kFmvAudioStream, t.n});
    EXPECT_EQ(Get32(game::kFmvAudioStream), t.state_after);
    EXPECT_EQ(Get32(game::kFmvAudioStream + 0x2C), t.header_after);
    EXPECT_EQ(Get32(game::kFmvAudioStream + 0x34), t.put_after);
    EXPECT_EQ(Get32(game::kFmvAudioStream + 0x38), t.fill_after);
    EXPECT_EQ(Get32(game::kFmvAudioStream + 0x40), t.received_after);
  }
}

TEST(MovieAudio, PreloadedOnceSentReachesTheIopSize) {
  Rows rows({game::kPreloaded});
  // The threshold is the IOP size, 0x6000, and reaching it exactly is enough. 0xFFFFFFFF expects 0
  // because the count is compared as a signed word, where it is -1.
  for (const auto& [sent, expected] : {std::pair{0x5E00u, 0u}, {0x6000u, 1u}, {0x6200u, 1u}, {0xFFFFFFFFu, 0u}}) {
    Stream(1, 0, 0, 0, sent);
    EXPECT_EQ(Call(game::kPreloaded, {game::kFmvAudioStream}, Returns::kWord).v0, expected) << sent;
  }
}

TEST(MovieAudio, SoundOnAndOffThroughTheSoundRemote) {
  Rows rows({game::kSoundOn, game::kSoundOff});
  StandIns s;
  s.Add(game::kSoundRemote);
  Stream(1, 0x100, 0x200, 0x400, 0x6000);
  // An IOP size that is not a round block count, to show that the length handed to the sound
  // remote has its low bits cut off.
  Put32(game::kFmvAudioStream + 0x48, 0x61FF);
  Call(game::kSoundOn, {game::kFmvAudioStream});
  std::vector<std::vector<u64>> on;
  for (const RecordedCall& c : s.Calls(game::kSoundRemote)) on.push_back(Args(c, 6));
  const std::vector<std::vector<u64>> expected_on = {
      {1, 0x8010, 0x0F80, 0x7FFF, 0, 0}, {1, 0x8010, 0x1080, 0x7FFF, 0, 0}, {1, 0x8010, 0x0D81, 0x7FFF, 0, 0},
      {1, 0x8010, 0x0E81, 0x7FFF, 0, 0}, {1, 0x8010, 0x0800, 0xC0, 0, 0},   {1, 0x8010, 0x0801, 0x0C, 0, 0},
      {1, 0x80E0, 0, 0x10, kIop, 0x6000}};
  ASSERT_EQ(on.size(), expected_on.size());
  // The first six calls are compared on four arguments only; the last two are checked just for the
  // call that passes the buffer address and length.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ((std::vector<u64>(on[i].begin(), on[i].begin() + 4)),
                                          (std::vector<u64>(expected_on[i].begin(), expected_on[i].begin() + 4)));
  EXPECT_EQ(on[6], expected_on[6]) << "0x61ff bytes handed over as 0x6000";
  EXPECT_EQ(Get32(game::kFmvAudioStream), 2u);
  // The recorder keeps the calls of the sound-on run, so the sound-off calls are those from this
  // index onward.
  const size_t before = s.Calls(game::kSoundRemote).size();
  Call(game::kSoundOff, {game::kFmvAudioStream});
  std::vector<std::vector<u64>> off;
  for (size_t i = before; i < s.Calls(game::kSoundRemote).size(); ++i)
    off.push_back(Args(s.Calls(game::kSoundRemote)[i], 6));
  ASSERT_EQ(off.size(), 6u);
  EXPECT_EQ((std::vector<u64>(off[0].begin(), off[0].begin() + 4)), (std::vector<u64>{1, 0x8010, 0x0980, 0}));
  EXPECT_EQ((std::vector<u64>(off[1].begin(), off[1].begin() + 4)), (std::vector<u64>{1, 0x8010, 0x0A80, 0}));
  EXPECT_EQ((std::vector<u64>(off[2].begin(), off[2].begin() + 4)), (std::vector<u64>{1, 0x8010, 0x0981, 0}));
  EXPECT_EQ((std::vector<u64>(off[3].begin(), off[3].begin() + 4)), (std::vector<u64>{1, 0x8010, 0x0A81, 0}));
  EXPECT_EQ(off[4], (std::vector<u64>{1, 0x80E0, 0, 2, 0, 0}));
  EXPECT_EQ(off[5], (std::vector<u64>{1, 0x80E0, 1, 2, 0, 0}));
  EXPECT_EQ(Get32(game::kFmvAudioStream), 0u);
  // Sound off returns the stream to state 0 with its header count, offsets and byte counts
  // cleared, while the ring, the IOP buffer and both sizes stay for another run. The size is still
  // 0x61FF, so the rounding touched only the argument, not the record.
  EXPECT_EQ(GetWords(game::kFmvAudioStream + 0x2C, 10),
            (std::vector<u32>{0, kRing, 0, 0, 0xC000, 0, kIop, 0x61FF, 0, 0}));
}

TEST(MovieAudio, FreeReleasesTheIopBuffer) {
  Rows rows({game::kAudioFree});
  StandIns s;
  s.Add(game::kIopFree, StandIns::Returns(0));
  Stream(0, 0, 0, 0, 0);
  EXPECT_EQ(Call(game::kAudioFree, {game::kFmvAudioStream}, Returns::kWord).v0, 1u);
  EXPECT_EQ(s.Calls(game::kIopFree)[0].Arg(0), kIop);
}

TEST(MovieAudio, WritableStretchesKeep512BytesBehindThePlayPosition) {
  Rows rows({game::kStretches});
  struct Case {
    u32 iop_put, play;
    std::vector<u32> words;
  };
  // The play offset is first rounded down to 512 bytes, so 0x31FF gives the same answer as 0x3000.
  // Room is the distance from put forward to play, round the 0x6000 buffer, less 512. Equal
  // offsets count as a whole buffer free: 0x6000 - 0x200 = 0x5E00, split into 0x3000 up to the end
  // and 0x2E00 from the start. Put 0x5E00 with play 0 is 0x200 apart, which leaves no room.
  const Case cases[] = {
      {0x3000, 0x3000, {kIop + 0x3000, 0x3000, kIop, 0x2E00}},
      {0x3000, 0x31FF, {kIop + 0x3000, 0x3000, kIop, 0x2E00}},
      {0x5E00, 0, {kIop + 0x5E00, 0, 0, 0}},
      {0x0000, 0x3000, {kIop, 0x2E00, 0, 0}},
      {0x1000, 0x3000, {kIop + 0x1000, 0x1E00, 0, 0}},
      {0x3000, 0x0200, {kIop + 0x3000, 0x3000, 0, 0}},  // room equal to the tail: one stretch
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.iop_put << " " << t.play);
    Stream(2, 0, 0, t.iop_put, 0);
    Call(game::kStretches, {kWords, kWords + 4, kWords + 8, kWords + 12, game::kFmvAudioStream, t.play});
    EXPECT_EQ(GetWords(kWords, 4), t.words);
  }
}

using Copy = std::tuple<u32, u32, u32>;  // destination, source, count

// Narrows each argument to 32 bits so the recorded calls compare directly with the tables; order
// is kept, and so are calls with a count of 0.
std::vector<Copy> Copies(const StandIns& s) {
  std::vector<Copy> out;
  for (const RecordedCall& c : s.Calls(game::kIopTransfer))
    out.emplace_back(static_cast<u32>(c.Arg(0)), static_cast<u32>(c.Arg(1)), static_cast<u32>(c.Arg(2)));
  return out;
}

TEST(MovieAudio, TwoIntoTwoCopyClampsToTheRoom) {
  Rows rows({game::kTwoIntoTwo});
  // Destinations and sources lie far apart, so each expected copy shows by its addresses alone
  // which stretch it came from and went to.
  constexpr u32 d1 = 0x1000, d2 = 0x5000, s1 = 0x00900000, s2 = 0x00910000;
  struct Case {
    u32 l1, l2, c1, c2;
    std::vector<Copy> copies;
    u32 v0;
  };
  // First case: the room is 0x600 + 0xA00 = 0x1000 for 0x1400 bytes offered. The first source
  // fills d1 with 0x600 and puts its other 0x200 into d2, and the second source is cut from 0xC00
  // to the 0x800 still free. The return value is the number of bytes copied.
  const Case cases[] = {
      {0x600, 0xA00, 0x800, 0xC00, {{d1, s1, 0x600}, {d2, s1 + 0x600, 0x200}, {d2 + 0x200, s2, 0x800}}, 0x1000},
      {0x1000, 0, 0x200, 0x300, {{d1, s1, 0x200}, {d1 + 0x200, s2, 0x300}}, 0x500},
      {0x400, 0x1000, 0x200, 0x400, {{d1, s1, 0x200}, {d1 + 0x200, s2, 0x200}, {d2, s2 + 0x200, 0x200}}, 0x600},
      // Excess beyond the second source: the first alone fills the room.
      {0x200, 0x200, 0x800, 0x100, {{d1, s1, 0x200}, {d2, s1 + 0x200, 0x200}, {d2 + 0x200, s2, 0}}, 0x400},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.l1 << " " << t.l2 << " " << t.c1 << " " << t.c2);
    StandIns s;
    s.Add(game::kIopTransfer);
    const CallResult r = Call(game::kTwoIntoTwo, {d1, t.l1, d2, t.l2, s1, t.c1, s2, t.c2}, Returns::kWord);
    EXPECT_EQ(Copies(s), t.copies);
    EXPECT_EQ(r.v0, t.v0);
  }
}

TEST(MovieAudio, OneTransferBuildsItsRecordAndWaitsForTheEnd) {
  Rows rows({game::kIopTransfer});
  {
  StandIns s;
  s.Add(game::kFlushCache);
  s.Add(game::kSifSetDma, StandIns::Returns(0x2C));
  // Copies the 16-byte transfer record at the moment of the call, from the address in the first
  // argument register, so later changes to that memory cannot affect the check.
  s.Capture(game::kSifSetDma, {StandIns::AtRegister(lifted::kA0, 16)});
  // The status call gives 1, then 0, then -1. Only the negative value ends the wait, hence three
  // status calls and three loop passes.
  s.Add(game::kSifDmaStat,
        StandIns::Script({StandIns::Returns(1), StandIns::Returns(0), StandIns::Returns(Arg32(0xFFFFFFFF))}));
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kIop + 0x200, kRing + 0x40, 0x200});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kIopTransfer);
  ASSERT_TRUE(
      CallsAre(s, {game::kFlushCache, game::kSifSetDma, game::kSifDmaStat, game::kSifDmaStat, game::kSifDmaStat}));
  EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
  // The record holds source, destination, size and a zero mode word, so the source comes first
  // although the routine itself takes the destination first.
  EXPECT_EQ(WordsOf(s.Calls(game::kSifSetDma)[0].windows[0]), (std::vector<u32>{kRing + 0x40, kIop + 0x200, 0x200, 0}));
  EXPECT_EQ(s.Calls(game::kSifSetDma)[0].Arg(1), 1u);
  for (const RecordedCall& c : s.Calls(game::kSifDmaStat)) EXPECT_EQ(c.Arg(0), 0x2Cu);
  EXPECT_EQ(heads.Count(game::kIopTransfer), 3u);
  }
  StandIns none;
  none.Add(game::kFlushCache);
  Call(game::kIopTransfer, {kIop, kRing, 0});
  EXPECT_TRUE(none.Order().empty()) << "a count below 1 does nothing";
}

struct StepRun {
  StandIns s;
  CallResult r;
  // play_status is what the sound remote answers when asked for the play position. Transfers are
  // recorded without moving data, so cases check addresses and counts, not contents.
  StepRun(u32 play_status = 0) {
    s.Add(game::kSoundRemote, StandIns::Returns(Arg32(play_status)));
    s.Add(game::kIopTransfer);
  }
  u32 Step() {
    r = Call(game::kAudioStep, {game::kFmvAudioStream}, Returns::kWord);
    return static_cast<u32>(r.v0);
  }
};

TEST(MovieAudio, TransferStepOnHandWorkedCases) {
  struct Case {
    const char* what;
    u32 state, put, fill, iop_put, sent, status;
    std::vector<Copy> copies;
    u32 sent_now, fill_after, sent_after, iop_put_after;
  };
  // clang-format off
  const Case cases[] = {
      {"preload to the end", 1, 0x1000, 0x1000, 0x5E00, 0x5E00, 0,
       {{kIop + 0x5E00, kRing, 0x200}, {0, kRing + 0x200, 0}, {0, kRing, 0}}, 0x200, 0xE00, 0x6000, 0},
      {"511 bytes held", 1, 0x1FF, 0x1FF, 0, 0, 0, {}, 0, 0x1FF, 0, 0},
      {"preload done", 1, 0x1000, 0x1000, 0, 0x6000, 0, {}, 0, 0x1000, 0x6000, 0},
      {"ring wrap", 1, 0x300, 0x400, 0, 0, 0,
       {{kIop, kRing + 0xBF00, 0x100}, {kIop + 0x100, kRing, 0x300}}, 0x400, 0, 0x400, 0x400},
      {"playing, wrapping the play buffer", 2, 0x4000, 0x4000, 0x5000, 0x8000, 0x01000000 | (kIop + 0x3000),
       {{kIop + 0x5000, kRing, 0x1000}, {kIop, kRing + 0x1000, 0x2E00}, {kIop + 0x2E00, kRing, 0}}, 0x3E00, 0x200,
       0xBE00, 0x2E00},
      {"playing, no room", 2, 0x4000, 0x4000, 0x5E00, 0x8000, kIop, {}, 0, 0x4000, 0x8000, 0x5E00},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kAudioStep, game::kStretches, game::kTwoIntoTwo});
    StepRun run(t.status);
    Stream(t.state, t.put, t.fill, t.iop_put, t.sent);
    EXPECT_EQ(run.Step(), t.sent_now);
    EXPECT_EQ(Copies(run.s), t.copies);
    EXPECT_EQ(Get32(game::kFmvAudioStream + 0x38), t.fill_after);
    EXPECT_EQ(Get32(game::kFmvAudioStream + 0x50), t.sent_after);
    EXPECT_EQ(Get32(game::kFmvAudioStream + 0x4C), t.iop_put_after);
    EXPECT_EQ(Get32(game::kFmvAudioStream + 0x34), t.put) << "the put offset is the writer's";
    // The play position is asked for once per step while playing, even if there turns out to be no
    // room; the preload needs no position and never asks.
    if (t.state == 2) {
      ASSERT_EQ(run.s.Calls(game::kSoundRemote).size(), 1u);
      EXPECT_EQ(Args(run.s.Calls(game::kSoundRemote)[0], 4), (std::vector<u64>{1, 0x8100, 0, 0}));
    } else {
      EXPECT_TRUE(run.s.Calls(game::kSoundRemote).empty());
    }
  }
}

TEST(MovieAudio, StateZeroStepTouchesNothing) {
  Rows rows({game::kAudioStep});
  StepRun run;
  // The fill of 0x1000 would be enough to send in state 1, so the empty call list is due to the
  // state and not to a lack of data.
  Stream(0, 0x1000, 0x1000, 0, 0, 12);
  MemorySnapshot rec({{game::kFmvAudioStream, 84}});
  EXPECT_EQ(run.Step(), 0u);
  EXPECT_EQ(rec.Describe(), "");
  EXPECT_TRUE(run.s.Order().empty());
}

}  // namespace
