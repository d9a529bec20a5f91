// Tests of the video input ring (generated/guest/lifted_018/00269478.cpp): creation and reset with
// the DMA tag chain and channel 4's set-up, the tag writer, the two suspended CHCR writers with
// their register accesses in order, the block of an address, and the writer's free regions and
// commit on cases worked out by hand and over random states against a small model. The
// semaphore calls are recording stand-ins.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// D_ENABLER is the read side and D_ENABLEW the write side of one DMA controller state. A routine
// that changes a bit must therefore read at one address and store at the other, and the tests
// expect the two addresses in that order.
constexpr u32 kDEnableR = 0x1000F520, kDEnableW = 0x1000F590, kD3Chcr = 0x1000B000, kD4Chcr = 0x1000B400,
              kD4Madr = 0x1000B410, kD4Tadr = 0x1000B430;
// A ring of 128 blocks of 2048 bytes spans 0x40000 bytes, so the data area that starts at kData
// ends at 0x00880000, which is kStamps. The tests check addresses computed from kData and put no
// stream data there.
constexpr u32 kData = 0x00840000, kTags = 0x00850000, kStamps = 0x00880000;

// The low word is the tag id in bits 28 to 30 plus the quadword count: 3 << 28 | 0x80 gives
// 0x30000080. The high word is the data address. A count of 0x80 quadwords of 16 bytes is 2048
// bytes, one ring block.
TEST(VideoRing, TagWriterStoresOnlyTheLowerEightBytes) {
  Rows rows({game::kTag});
  Poison(0x00500000, 16);
  Call(game::kTag, {0x00500000, 0x00840800, 3, 0x80});
  EXPECT_EQ(Get64(0x00500000), 0x0084080030000080ull);
  EXPECT_EQ(Get64(0x00500008), 0xCDCDCDCDCDCDCDCDull);
}

// A channel's CHCR is written while bit 16 of D_ENABLEW holds the DMA controller suspended. The
// order is read, suspend, write CHCR, read again, release, and both channels must follow it.
TEST(VideoRing, ControlWritersSuspendTheControllerAroundTheOneWrite) {
  for (u32 routine : {game::kD3Write, game::kD4Write}) {
    Rows rows({routine});
    ScriptedRegister enabler(kDEnableR), enablew(kDEnableW), chcr(routine == game::kD3Write ? kD3Chcr : kD4Chcr);
    // The second scripted read already has bit 16 set, as the register would after the suspend.
    // The last write of 0x1201 thus proves that the routine clears the bit in what it reads.
    enabler.Reads({0x00001201, 0x00011201});
    // The device log runs on across both passes of the loop, so the pass looks at the entries
    // added after this point.
    const size_t from = DeviceLog().size();
    Call(routine, {0x105});
    std::vector<std::pair<char, u32>> log;
    std::vector<u64> written;
    for (size_t k = from; k < DeviceLog().size(); ++k) {
      const RegisterAccess& a = DeviceLog()[k];
      log.push_back({a.kind, a.address});
      // Five accesses are expected but three values: an entry of width 0 adds its address to the
      // log and no value, which leaves the two suspend register writes and the CHCR write.
      if (a.width != 0) written.push_back(a.value);
    }
    const u32 ch = chcr.address();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].second, kDEnableR);
    EXPECT_EQ(log[1].second, kDEnableW);
    EXPECT_EQ(log[2].second, ch);
    EXPECT_EQ(log[3].second, kDEnableR);
    EXPECT_EQ(log[4].second, kDEnableW);
    EXPECT_EQ(written, (std::vector<u64>{0x00011201, 0x105, 0x00001201}));
  }
}

struct CreateRun {
  StandIns s;
  CreateRun() {
    s.Add(game::kCreateSema, StandIns::Returns(9));
    // The parameter block lies on the routine's own stack, so its first 12 bytes are copied at the
    // moment of the call. Read after the return, the words could already be something else.
    s.Capture(game::kCreateSema, {StandIns::AtRegister(lifted::kA0, 12)});
    s.Add(game::kD4Write);
  }
};

TEST(VideoRing, CreateFillsTheRecordStampsChainAndChannel) {
  Rows rows({game::kVideoRingCreate, game::kTag});
  CreateRun run;
  Poison(game::kFmvVideoInputRing, 0x60);
  // 128 block tags and the closing tag take 129 * 16 = 0x810 bytes. The last 16 poisoned bytes are
  // a guard against a tag too many, as the extra 24 bytes are for the stamps below.
  Poison(kTags, 0x820);
  Poison(kStamps, 640 * 24 + 24);
  const CallResult r =
      Call(game::kVideoRingCreate, {game::kFmvVideoInputRing, kData, kTags, 128, kStamps, 640}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  // The tag address is kept with 0x20000000 added, the uncached view of the same memory, so that
  // tags stored by the CPU reach the DMA controller without a cache flush. The seventh word is the
  // data size, 128 * 2048 = 0x40000.
  EXPECT_EQ(GetWords(game::kFmvVideoInputRing, 8),
            (std::vector<u32>{kData, 0x20850000, 128, 0, 0, 0, 0x40000, 0xCDCDCDCD}));
  EXPECT_EQ(GetWords(game::kFmvVideoInputRing + 0x40, 8), (std::vector<u32>{9, 1, 0, 0, kStamps, 640, 0, 0}));
  EXPECT_EQ(GetWords(game::kFmvVideoInputRing + 0x1C, 9), std::vector<u32>(9, 0xCDCDCDCD))
      << "the saved registers are left";
  EXPECT_EQ(Get64(kTags), (static_cast<u64>(kData) << 32) | 0x30000080u);
  EXPECT_EQ(Get64(kTags + 127 * 16), (static_cast<u64>(kData + 127 * 2048) << 32) | 0x30000080u);
  // The closing tag has id 2, which continues the chain at the address it holds. That address is
  // the first tag, so the chain is a ring. It is the plain address, without the uncached bit of
  // the record's copy.
  EXPECT_EQ(Get64(kTags + 0x800), (static_cast<u64>(kTags) << 32) | 0x20000000u);
  EXPECT_EQ(Get64(kTags + 8), 0xCDCDCDCDCDCDCDCDull);
  EXPECT_EQ(Get32(kTags + 0x810), 0xCDCDCDCDu) << "nothing past the last tag";
  // A stamp takes 24 bytes: two doublewords of -1 and then a zero doubleword. The first, the
  // second and the last of the 640 are looked at.
  for (u32 i : {0u, 1u, 639u}) {
    EXPECT_EQ(GetWords(kStamps + i * 24, 6), (std::vector<u32>{~0u, ~0u, ~0u, ~0u, 0, 0})) << i;
  }
  EXPECT_EQ(Get32(kStamps + 640 * 24), 0xCDCDCDCDu);
  const std::vector<u32> sema = WordsOf(run.s.Calls(game::kCreateSema)[0].windows[0]);
  // The second and third words of the kernel's semaphore parameters are the maximum and the
  // initial count. Both being 1 makes a lock that starts out free.
  EXPECT_EQ(sema[1], 1u);
  EXPECT_EQ(sema[2], 1u);
  EXPECT_EQ(run.s.Calls(game::kCreateSema)[0].Arg(0), run.s.Calls(game::kCreateSema)[0].Sp());
  EXPECT_EQ(kTestSp - run.s.Calls(game::kCreateSema)[0].Sp(), 128u);
  EXPECT_EQ(Get32(kD4Madr), kData);
  EXPECT_EQ(Get32(kD4Tadr), kTags);
  ASSERT_EQ(run.s.Calls(game::kD4Write).size(), 1u);
  // CHCR value 5 is direction from memory (bit 0) with chain mode (bit 2). The start bit 0x100 is
  // clear, so creation sets the channel up without starting a transfer.
  EXPECT_EQ(run.s.Calls(game::kD4Write)[0].Arg(0), 5u);
}

// With a count of 0 the closing tag lands at index 0 and points at itself. The tag address is
// passed in its uncached form here: the record keeps it as it came, while the tag still holds the
// plain address.
TEST(VideoRing, CreateWithNoBlocksAndNoStampsWritesOnlyTheSelfTag) {
  Rows rows({game::kVideoRingCreate, game::kTag});
  CreateRun run;
  Poison(kTags, 0x40);
  Poison(kStamps, 48);
  Call(game::kVideoRingCreate, {game::kFmvVideoInputRing, kData, 0x20850000, 0, kStamps, 0});
  EXPECT_EQ(Get64(kTags), (static_cast<u64>(kTags) << 32) | 0x20000000u);
  EXPECT_EQ(Get32(kTags + 16), 0xCDCDCDCDu);
  EXPECT_EQ(GetBytes(kStamps, 48), std::vector<u8>(48, 0xCD));
  EXPECT_EQ(Get32(game::kFmvVideoInputRing + 4), 0x20850000u);
}

TEST(VideoRing, ResetKeepsTheSavedChannelThreeAndIpuWords) {
  Rows rows({game::kVideoRingReset, game::kTag});
  StandIns s;
  s.Add(game::kD4Write);
  PutWords(game::kFmvVideoInputRing, {kData, 0x20850000, 128, 7, 3, 0x500, 0x40000});
  // Eleven words from 0x1C to 0x47. Reset clears the first four, which creation leaves as they
  // were, and keeps the next five. The semaphore id 0x11 at 0x40 also stays, so no second
  // semaphore is made, and the word at 0x44 goes to 1.
  PutWords(game::kFmvVideoInputRing + 0x1C, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x11, 0});
  Put64(game::kFmvVideoInputRing + 0x48, 0x123456);
  PutWords(game::kFmvVideoInputRing + 0x50, {kStamps, 640, 12, 34});
  // The chain is poisoned so that the tags checked below must come from reset itself, rebuilt from
  // the addresses and the block count in the record.
  Poison(kTags, 0x820);
  EXPECT_EQ(Call(game::kVideoRingReset, {game::kFmvVideoInputRing}, Returns::kWord).v0, 1u);
  EXPECT_EQ(GetWords(game::kFmvVideoInputRing, 7), (std::vector<u32>{kData, 0x20850000, 128, 0, 0, 0, 0x40000}));
  EXPECT_EQ(GetWords(game::kFmvVideoInputRing + 0x1C, 11), (std::vector<u32>{0, 0, 0, 0, 5, 6, 7, 8, 9, 0x11, 1}));
  EXPECT_EQ(Get64(game::kFmvVideoInputRing + 0x48), 0u);
  EXPECT_EQ(GetWords(game::kFmvVideoInputRing + 0x50, 4), (std::vector<u32>{kStamps, 640, 12, 34}));
  EXPECT_EQ(Get64(kTags + 5 * 16), (static_cast<u64>(kData + 5 * 2048) << 32) | 0x30000080u);
  EXPECT_EQ(Get64(kTags + 0x800), (static_cast<u64>(kTags) << 32) | 0x20000000u);
  EXPECT_EQ(Get32(kD4Madr), kData);
  EXPECT_EQ(Get32(kD4Tadr), kTags);
  EXPECT_EQ(s.Calls(game::kD4Write)[0].Arg(0), 5u);
}

TEST(VideoRing, BlockOfAnAddress) {
  Rows rows({game::kBlockOf});
  PutWords(game::kFmvVideoInputRing, {kData, 0x20850000, 128});
  struct Case {
    u32 address, block;
  };
  // The address just past the closing tag is answered with 0 by a case of its own: dividing its
  // distance from kData, 0x10810, by 0x800 would give 33. The last case shows that the division is
  // unsigned: 0xFFFFF800 >> 11 is 0x1FFFFF.
  for (const Case t : {Case{kTags + 129 * 16, 0}, Case{kData, 0}, Case{kData + 0x800, 1}, Case{kData + 0x3F800, 127},
                       Case{kData + 0x7FF, 0}, Case{kData - 0x800, 0x1FFFFF}}) {
    const CallResult r = Call(game::kBlockOf, {game::kFmvVideoInputRing, t.address}, Returns::kWordPair);
    EXPECT_EQ(r.v0, t.block) << std::hex << t.address;
    EXPECT_EQ(r.v1, kTags + 129 * 16);
  }
}

// A model of the free regions.
struct Regions {
  u32 address0, length0, address1, length1;
  bool operator==(const Regions&) const = default;
};
// f and c are in blocks, p in bytes. Writing starts after the c blocks from f and the p bytes
// behind them, wrapped to the data size. Two blocks are held back from the free space, so an empty
// ring of 128 offers 126 * 2048 = 0x3F000 bytes.
Regions Model(i32 f, i32 c, i32 p, i32 n) {
  const i32 size = n * 2048;
  const i32 w = ((f + c) * 2048 + p) % size;
  const i32 free = (n - (c + 2)) * 2048 - p;
  // The comparison is strict: when the room up to the area's end equals the free space, one region
  // covers it all and the second stays zero rather than becoming a region of length 0 at kData.
  if (size - w < free) {
    return {kData + static_cast<u32>(w), static_cast<u32>(size - w), kData, static_cast<u32>(free - (size - w))};
  }
  return {kData + static_cast<u32>(w), static_cast<u32>(free), 0, 0};
}

struct FreeRun {
  StandIns s;
  FreeRun() {
    s.Add(game::kWaitSema);
    s.Add(game::kSignalSema, StandIns::Returns(9));
    PutWords(game::kFmvVideoInputRing, {kData, 0x20850000, 128});
    Put32(game::kFmvVideoInputRing + 0x18, 0x40000);
    Put32(game::kFmvVideoInputRing + 0x40, 9);
  }
  Regions Run(i32 f, i32 c, i32 p) {
    PutWords(game::kFmvVideoInputRing + 0x0C, {static_cast<u32>(f), static_cast<u32>(c), static_cast<u32>(p)});
    constexpr u32 w = 0x00500000;
    // The four results start as different nonzero values, so the zeros of an absent second region
    // must really be stored.
    PutWords(w, {0xAAAA, 0xBBBB, 0xCCCC, 0xDDDD});
    const CallResult r =
        Call(game::kVideoRingFree, {game::kFmvVideoInputRing, w, w + 4, w + 8, w + 12}, Returns::kWord);
    EXPECT_EQ(r.v0, 9u);
    return {Get32(w), Get32(w + 4), Get32(w + 8), Get32(w + 12)};
  }
};

TEST(VideoRing, FreeRegionsOnHandWorkedCases) {
  Rows rows({game::kVideoRingFree});
  FreeRun run;
  struct Case {
    i32 f, c, p;
    Regions expected;
  };
  // For 120, 4, 0x300 the write offset is 124 * 2048 + 0x300 = 0x3E300 and the free space 122 *
  // 2048 - 0x300 = 0x3CD00. 0x1D00 bytes fit before the end, and 0x3B000 remain at the start. With
  // 126 blocks in use nothing is free, yet the write address is still given.
  const Case cases[] = {
      {0, 0, 0, {kData, 0x3F000, 0, 0}},
      {120, 4, 0x300, {kData + 0x3E300, 0x1D00, kData, 0x3B000}},
      {60, 4, 0, {kData + 0x20000, 0x20000, kData, 0x1D000}},
      {10, 126, 0, {kData + 0x44000 - 0x40000, 0, 0, 0}},
      // S - w equal to free: one region to the data area's end.
      {2, 0, 0, {kData + 0x1000, 0x3F000, 0, 0}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.f << " " << t.c << " " << t.p);
    EXPECT_EQ(run.Run(t.f, t.c, t.p), t.expected);
  }
  ASSERT_EQ(run.s.Calls(game::kWaitSema).size(), std::size(cases));
  EXPECT_EQ(run.s.Calls(game::kWaitSema)[0].Arg(0), 9u);
  EXPECT_EQ(run.s.Calls(game::kSignalSema)[0].Arg(0), 9u);
  // Run itself stores the three state words at 0x0C after the snapshot is taken, so those 12 bytes
  // are left out of the comparison.
  MemorySnapshot ring({{game::kFmvVideoInputRing, 0x60}});
  run.Run(5, 6, 7);
  EXPECT_EQ(ring.ChangesOutside({{game::kFmvVideoInputRing + 0x0C, 12}}), "") << "the ring is not changed";
}

TEST(VideoRing, FreeRegionsFollowTheModelOverRandomStates) {
  Rows rows({game::kVideoRingFree});
  FreeRun run;
  std::mt19937 rng(130);
  for (int k = 0; k < 300; ++k) {
    const i32 f = static_cast<i32>(rng() % 128), c = static_cast<i32>(rng() % 127);
    // The bound keeps the free space at 0 or more: c is at most 126, and p at most fills what c
    // leaves. The + 1 lets the completely full ring come up and avoids a remainder by 0 when c is
    // 126.
    const i32 p = static_cast<i32>(rng() % static_cast<u32>((126 - c) * 2048 + 1));
    SCOPED_TRACE(::testing::Message() << f << " " << c << " " << p);
    ASSERT_EQ(run.Run(f, c, p), Model(f, c, p, 128));
  }
}

TEST(VideoRing, CommitAddsToPendingAndTheSixtyFourBitTotal) {
  Rows rows({game::kVideoRingCommit});
  StandIns s;
  s.Add(game::kWaitSema);
  s.Add(game::kSignalSema, StandIns::Returns(9));
  Put32(game::kFmvVideoInputRing + 0x40, 9);
  struct Case {
    u32 pending;
    u64 total;
    u32 bytes;
    u32 pending_after;
    u64 total_after;
  };
  // The second case carries into the total's upper word. In the third the byte count acts as
  // -0x800: the pending count drops to 0x800 and the total borrows from its upper word. Adding the
  // count as unsigned would give a total of 0x1FFFFF800.
  const Case cases[] = {
      {0x100, 0x5000, 0, 0x100, 0x5000},
      {0x100, 0xFFFFFC00, 0x800, 0x900, 0x100000400ull},
      {0x1000, 0x100000000ull, 0xFFFFF800, 0x800, 0xFFFFF800ull},
  };
  for (const Case& t : cases) {
    Put32(game::kFmvVideoInputRing + 0x14, t.pending);
    Put64(game::kFmvVideoInputRing + 0x48, t.total);
    EXPECT_EQ(Call(game::kVideoRingCommit, {game::kFmvVideoInputRing, Arg32(t.bytes)}, Returns::kWord).v0, 9u);
    EXPECT_EQ(Get32(game::kFmvVideoInputRing + 0x14), t.pending_after);
    EXPECT_EQ(Get64(game::kFmvVideoInputRing + 0x48), t.total_after);
  }
  // Each commit takes and gives back the semaphore once, the one of 0 bytes included.
  EXPECT_EQ(s.Order(), (std::vector<u32>{game::kWaitSema, game::kSignalSema, game::kWaitSema, game::kSignalSema,
                                         game::kWaitSema, game::kSignalSema}));
}

}  // namespace
