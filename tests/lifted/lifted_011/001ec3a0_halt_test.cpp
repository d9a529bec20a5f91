// Tests of the halt routines, the machine screen start routine and the named file read
// (generated/guest/lifted_011/001ec3a0.cpp): the halts run under the recording loop-head hook
// until its limit; callees are recording stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Runs guest routines one at a time and judges them by recorded calls, return addresses and memory
// snapshots. The halt loops are entered with a zero condition and stopped by the loop-head limit,
// which surfaces as lifted::Abort; a non-zero condition must come straight back. The screen start
// and file read tests script their callees so that one input at a time decides the path. Guest
// words a check depends on are written before the snapshot is taken, so a later difference comes
// from the routine.
constexpr u32 kHalt = 0x001EEC60, kMachineStart = 0x001ED918;

TEST(HaltRoutines, NonZeroConditionReturnsAtOnce) {
  Rows rows({game::kHaltShow, kHalt});
  StandIns s;
  for (u32 a : {game::kFlushCache, game::kPrintf, game::kDebugPrint276FD8, game::kDebugDraw, game::kVsync,
                game::kDrawOffset, game::kFlip, game::kSync})
    s.Add(a);
  const MemorySnapshot before({{0x003EFA60, 0x300}});
  // 0x100000000 has an all-zero lower half, so it returns only if the whole 64-bit register is
  // tested.
  for (u64 cond : {1ull, 0x100000000ull, 0xFFFFFFFFFFFFFFFFull}) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {cond, 1, 2, 3});
    CallGuest(ctx, game::kHaltShow);
    Context ctx2 = NewGuestContext();
    SetArgs(ctx2, {cond});
    // Presets the result register, so the 0 expected below has to be written by the routine and
    // cannot be a leftover.
    ctx2.gpr[lifted::kV0] = 77;
    EXPECT_EQ(CallGuest(ctx2, kHalt, Returns::kWord).Word(), 0);
    EXPECT_TRUE(heads.Heads().empty());
  }
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(before.Describe(), "");
}

TEST(HaltRoutines, PlainHaltNeverReturns) {
  Rows rows({kHalt});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Limit(1000);
  SetArgs(ctx, {0});
  EXPECT_THROW(CallGuest(ctx, kHalt), lifted::Abort);
  EXPECT_TRUE(heads.LimitReached());
  // The two counts agree only if each recorded loop head belongs to kHalt.
  EXPECT_EQ(heads.Count(kHalt), heads.Heads().size());
}

TEST(HaltRoutines, HaltWithValuesPrintsOnceAndDrawsEveryFrameOnADarkScreen) {
  Rows rows({game::kHaltShow});
  StandIns s;
  for (u32 a : {game::kFlushCache, game::kPrintf, game::kDebugPrint276FD8, game::kDebugDraw, game::kDrawOffset,
                game::kFlip, game::kSync})
    s.Add(a);
  // The three results differ so that the field argument of the draw offset can be traced: 0, 5, 0
  // must give 1, 0, 1.
  s.Add(game::kVsync, StandIns::Script({StandIns::Returns(0), StandIns::Returns(5), StandIns::Returns(0)}));
  // The 0x77 fill makes the colour bytes written by the routine stand out from what was there
  // before.
  Poison(game::kDoubleBuffer, 0x300, 0x77);
  const MemorySnapshot before({{0x003EFA60, 0x300}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // With a limit of three the loop ends with three whole frames of calls recorded, which the order
  // check below relies on.
  heads.Limit(3);
  SetArgs(ctx, {0, 11, 0xFFFFFFF0, 33});
  EXPECT_THROW(CallGuest(ctx, game::kHaltShow), lifted::Abort);
  EXPECT_EQ(heads.Count(game::kHaltShow), 3u);
  // Each colour lies 0xA0 past the environment handed to the draw offset: 0x003EFAC0 + 0xA0 =
  // 0x003EFB60 and 0x003EFBB0 + 0xA0 = 0x003EFC50.
  EXPECT_EQ(GetBytes(0x003EFB60, 4), (std::vector<u8>{16, 16, 16, 255}));
  EXPECT_EQ(GetBytes(0x003EFC50, 4), (std::vector<u8>{16, 16, 16, 255}));
  EXPECT_EQ(before.ChangesOutside({{0x003EFB60, 4}, {0x003EFC50, 4}}), "");
  const auto& console = s.Calls(game::kPrintf);
  ASSERT_EQ(console.size(), 4u);
  const u32 formats[] = {0x435620, 0x435630, 0x435640, 0x435650};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(console[i].Arg(0), formats[i]);
    // The four calls follow each other directly, a jump and its delay slot being 8 bytes, so they
    // return at 24, 32, 40 and 48 past the entry.
    EXPECT_EQ(console[i].Ra(), game::kHaltShow + 16 + 8 * (i + 1));
  }
  EXPECT_EQ(console[1].Arg(1), 11u);
  // The argument went in as 0xFFFFFFF0 with a clear upper half and must reach the print
  // sign-extended to 64 bits.
  EXPECT_EQ(console[2].Arg(1), 0xFFFFFFFFFFFFFFF0ull);
  EXPECT_EQ(console[3].Arg(1), 33u);
  // Three frames: the three debug lines, draw, vertical blank, offset, flush, flip, flush, wait.
  std::vector<u32> frame = {game::kDebugPrint276FD8,
                            game::kDebugPrint276FD8,
                            game::kDebugPrint276FD8,
                            game::kDebugDraw,
                            game::kVsync,
                            game::kDrawOffset,
                            game::kFlushCache,
                            game::kFlip,
                            game::kFlushCache,
                            game::kSync};
  // The first flush and the four console prints come before the loop and so appear once, however
  // many frames follow.
  std::vector<u32> want = {game::kFlushCache, game::kPrintf, game::kPrintf, game::kPrintf, game::kPrintf};
  for (int f = 0; f < 3; ++f) want.insert(want.end(), frame.begin(), frame.end());
  ASSERT_EQ(s.Order(), want);
  const auto& offsets = s.Calls(game::kDrawOffset);
  const auto& flips = s.Calls(game::kFlip);
  // The environments alternate with the frame number, 0xF0 bytes apart; the field is 1 when the
  // vertical blank wait returned 0 and 0 when it returned 5.
  const u32 envs[] = {0x003EFAC0, 0x003EFBB0, 0x003EFAC0}, fields[] = {1, 0, 1};
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(offsets[n].Arg(0), envs[n]);
    EXPECT_EQ(offsets[n].Arg(1), 2048u);
    EXPECT_EQ(offsets[n].Arg(2), 2048u);
    EXPECT_EQ(offsets[n].Arg(3), fields[n]);
    EXPECT_EQ(flips[n].Arg(0), 0x003EFA60u);
    // The flip gets the running frame number, not its parity: the third frame passes 2.
    EXPECT_EQ(flips[n].Arg(1), n);
    EXPECT_EQ(flips[n].Ra(), game::kHaltShow + 112);
  }
  const auto& prints = s.Calls(game::kDebugPrint276FD8);
  // Three debug lines per frame make index 3 the first line of the second frame, which shows that
  // the values are still held after a full pass of the loop.
  EXPECT_EQ(prints[3].Arg(0), 0x435630u);
  EXPECT_EQ(prints[3].Arg(1), 11u);
  EXPECT_EQ(prints[5].Arg(0), 0x435650u);
  EXPECT_EQ(prints[5].Arg(1), 33u);
  EXPECT_EQ(s.Calls(game::kSync)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kSync)[0].Arg(1), 0u);
}

TEST(MachineScreenStart, StartsTheScreenUnlessTheSkipWordIsSet) {
  Rows rows({kMachineStart});
  for (u32 skip : {0u, 1u}) {
    SCOPED_TRACE(skip);
    StandIns s;
    std::vector<u32> ready_during;
    // Samples the flag at the moment of the call, to prove that it is set only after the init
    // routine has returned.
    s.Add(game::kMachineInit, [&](Context&) { ready_during.push_back(Get8(game::kInitFlag)); });
    // 9 is neither clear nor set, so a write of 0 or 1 shows up, and on the skipped path the 9
    // must survive.
    Put8(game::kInitFlag, 9);
    Put32(game::kEntryChoice, skip);
    Put32(game::kDecided, 0x12345678);
    const MemorySnapshot before({{0x003F8630, 0x330}});
    Call(kMachineStart);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    if (skip == 0) {
      ASSERT_EQ(s.Calls(game::kMachineInit).size(), 1u);
      EXPECT_EQ(s.Calls(game::kMachineInit)[0].Arg(0), 0u);
      EXPECT_EQ(s.Calls(game::kMachineInit)[0].Ra(), kMachineStart + 16);
      EXPECT_EQ(ready_during, (std::vector<u32>{9}));
      EXPECT_EQ(Get8(game::kInitFlag), 1);
      EXPECT_EQ(before.ChangesOutside({{0x003F88F0, 4}, {game::kInitFlag, 1}}), "");
    } else {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(before.ChangesOutside({{0x003F88F0, 4}}), "");
      EXPECT_EQ(Get8(game::kInitFlag), 9);
    }
  }
}

TEST(NamedFileRead, ByteCountFromTheCallerOrTheFileSize) {
  Rows rows({game::kNamedRead});
  const struct {
    u32 wanted;
    u64 fd;
    // The count the read must be asked for: the caller's when it is not 0, otherwise what the seek
    // to the end returned. The last case has both open and seek fail, so -2 becomes 0xFFFFFFFE.
    u32 count;
  } cases[] = {{0, 5, 300}, {100, 5, 100}, {8192, 5, 8192}, {0, 0xFFFFFFFFFFFFFFFEull, 0xFFFFFFFE}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.wanted);
    StandIns s;
    s.Add(game::kSprintf);
    s.Add(game::kFlushCache);
    s.Add(game::kFileOpen, StandIns::Returns(k.fd));
    // Origin 2 is the seek to the end and yields the size, 300, or -2 for the bad descriptor; the
    // seek back to the start yields 0.
    s.Add(game::kFileSeek, [&k](Context& c) {
      c.gpr[lifted::kV0] = c.gpr[lifted::kA2] == 2 ? (k.fd == 5 ? 300 : static_cast<u64>(-2)) : 0;
    });
    s.Add(game::kFileServerRead, [](Context& c) {
      const u64 fd = c.gpr[lifted::kA0];
      c.gpr[lifted::kV0] = fd == 5 ? std::min<u64>(c.gpr[lifted::kA2] & 0xFFFFFFFF, 300) : static_cast<u64>(-9);
    });
    s.Add(game::kFileClose);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01000000, 0x01100000, 0x55, 0x66, k.wanted});
    const GuestResult r = CallGuest(ctx, game::kNamedRead, Returns::kWord);
    // The result is what the read returned, not what was asked for: 8192 wanted from a 300-byte
    // file gives 300, and a failed read gives its -9.
    EXPECT_EQ(r.Word(), k.fd == 5 ? static_cast<i32>(std::min<u32>(k.count, 300)) : -9);
    // The order is the same in all four cases: both seeks run even when the caller gives a count,
    // and a failed open still goes through read and close.
    ASSERT_EQ(s.Order(),
              (std::vector<u32>{game::kSprintf, game::kFlushCache, game::kFileOpen, game::kFileSeek, game::kFileSeek,
                                game::kFileServerRead, game::kFileClose, game::kFlushCache}));
    const RecordedCall& format = s.Calls(game::kSprintf)[0];
    EXPECT_EQ(format.Arg(0), 0x01D219E0u);
    EXPECT_EQ(format.Arg(1), 0x00435660u);
    EXPECT_EQ(format.Arg(2), 0x01000000u);
    // The open must use the same buffer the formatted name was written to.
    EXPECT_EQ(s.Calls(game::kFileOpen)[0].Arg(0), 0x01D219E0u);
    EXPECT_EQ(s.Calls(game::kFileOpen)[0].Arg(1), 1u);
    const auto& seeks = s.Calls(game::kFileSeek);
    EXPECT_EQ(seeks[0].Arg(0), k.fd);
    EXPECT_EQ(seeks[0].Arg(1), 0u);
    EXPECT_EQ(seeks[0].Arg(2), 2u);
    EXPECT_EQ(seeks[1].Arg(2), 0u);
    const RecordedCall& read = s.Calls(game::kFileServerRead)[0];
    EXPECT_EQ(read.Arg(0), k.fd);
    EXPECT_EQ(read.Arg(1), 0x01100000u);
    // Only the lower half is compared, as the count is a 32-bit value and its upper half may hold
    // a sign extension.
    EXPECT_EQ(read.Arg(2) & 0xFFFFFFFF, k.count);
    EXPECT_EQ(read.Ra(), game::kNamedRead + 56);
    EXPECT_EQ(s.Calls(game::kFileClose)[0].Arg(0), k.fd);
  }
}

}  // namespace
