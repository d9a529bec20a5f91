// Tests of the IPU feed (generated/guest/lifted_018/00269478.cpp): the feed step that retires and
// appends blocks of the video input ring to channel 4's run, the feed stop that saves both
// channels and the IPU's position, the feed restart that rewinds channel 4 to the IPU's position
// in its three cases with the run repair, and the ring's deletion, queries and last-block
// completion, on cases worked out by hand. The semaphore calls, the CHCR writers, the tag writer
// and the message print are recording stand-ins; the DMA and IPU registers are scripted.
#include <gtest/gtest.h>

#include <tuple>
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

// Channel 3 carries the IPU's output to memory and channel 4 feeds its input. Channel 4 also has a
// TADR because it runs as a chain through the ring's tags.
constexpr u32 kD3Chcr = 0x1000B000, kD3Madr = 0x1000B010, kD3Qwc = 0x1000B020, kD4Chcr = 0x1000B400,
              kD4Madr = 0x1000B410, kD4Qwc = 0x1000B420, kD4Tadr = 0x1000B430, kIpuCmd = 0x10002000,
              kIpuCtrl = 0x10002010, kIpuBp = 0x10002020;
// The tag list is addressed through the uncached mirror at 0x20000000, while the DMA registers
// take physical addresses. Expected TADR values are therefore built from kTags & 0x0FFFFFFF, which
// is 0x00850000.
constexpr u32 kD = 0x00840000, kTags = 0x20850000;

// Lays out the ring record: data area, tag list, 128 blocks, first block of the run, number of
// blocks given to the channel, bytes pending, and the data size 0x40000 (128 blocks of 2048
// bytes). The word at +0x40 is the semaphore id and +0x44 the feed flag. The words from +0x1C to
// +0x3F, where the stop saves the registers, are left alone, so a restart test must fill them
// itself.
void Ring(u32 first, u32 channel, u32 pending, u32 feed_on = 1) {
  PutWords(game::kFmvVideoInputRing, {kD, kTags, 128, first, channel, pending, 0x40000});
  Put32(game::kFmvVideoInputRing + 0x40, 9);
  Put32(game::kFmvVideoInputRing + 0x44, feed_on);
}
u32 First() { return Get32(game::kFmvVideoInputRing + 0x0C); }
u32 Channel() { return Get32(game::kFmvVideoInputRing + 0x10); }
u32 Pending() { return Get32(game::kFmvVideoInputRing + 0x14); }

// The values written to the register word at address since the device log held `from` entries.
std::vector<u64> WritesSince(size_t from, u32 address) {
  std::vector<u64> out;
  for (size_t k = from; k < DeviceLog().size(); ++k) {
    const RegisterAccess& a = DeviceLog()[k];
    // Entries of width 0 are not stores, so they are passed over. Without that test the scripted
    // reads would be counted as writes.
    if (a.width != 0 && a.address == address) out.push_back(a.value);
  }
  return out;
}

using Tag = std::tuple<u32, u32, u32, u32>;  // tag address, ADDR, ID, QWC
// ID 3 (ref) sends its block and goes on to the next tag, while ID 0 (refe) sends its block and
// ends the chain. QWC 128 is one block of 2048 bytes. RefTag(2, 0) is the tag at 0x20850020 for
// data at 0x00841000.
Tag RefTag(u32 block, u32 id = 3) { return {kTags + block * 16, kD + block * 2048, id, 128}; }

// One row gives the ring before the step, the scripted D4_MADR, the tags expected in the order
// written, the ring afterwards and the D4_CHCR values in order.
struct StepCase {
  const char* what;
  u32 first, channel, pending, madr;
  std::vector<Tag> tags;
  u32 first_after, channel_after, pending_after;
  std::vector<u64> chcr_writes;
};

// With first 126, channel 2 and MADR inside block 127, block 126 is retired, leaving one block in
// the run. The 0x1000 pending bytes are blocks 0 and 1: tag 127 is rewritten from refe to ref so
// that the chain runs on, block 0 gets a ref and block 1 the closing refe. The run ends with first
// 127 and channel 3. Pending bytes short of a full block stay pending: 0x2900 gives five blocks
// and leaves 0x100.
TEST(IpuFeed, StepRetiresAndAppendsBlocks) {
  // Bits 28-30 of CHCR hold the ID of the last tag read, and 0x100 is the start bit. In this value
  // the ID is 0, a refe, on which the channel would stop after its current block.
  constexpr u32 kChcr = 0x80000045;
  // When blocks were appended the ID in CHCR must become 3, or the channel would still end at the
  // old last block. When nothing was appended and the run goes on, the value read is written back
  // with just the start bit added.
  constexpr u32 kRestarted = 0x30000145, kResumed = 0x80000145;
  // clang-format off
  const StepCase cases[] = {
      {"first step after a reset", 0, 0, 0x1800, kD, {RefTag(127), RefTag(0), RefTag(1), RefTag(2, 0)}, 0, 3, 0,
       {5, kRestarted}},
      {"inside block 127 of a wrapping run", 126, 2, 0x1000, kD + 127 * 2048 + 0x100,
       {RefTag(127), RefTag(0), RefTag(1, 0)}, 127, 3, 0, {5, kRestarted}},
      {"the run finished, nothing pending", 10, 3, 0, kD + 13 * 2048, {}, 13, 0, 0, {5}},
      {"a partial block and an empty run", 0, 0, 0x7FF, kD, {}, 0, 0, 0x7FF, {5}},
      {"a partial block and a run going on", 0, 2, 0x7FF, kD + 0x100, {}, 0, 2, 0x7FF, {5, kResumed}},
      {"five blocks and a rest", 0, 0, 0x2900, kD,
       {RefTag(127), RefTag(0), RefTag(1), RefTag(2), RefTag(3), RefTag(4, 0)}, 0, 5, 0x100, {5, kRestarted}},
      {"the chain went back past the last tag", 120, 8, 0, (kTags & 0x0FFFFFFF) + 129 * 16, {}, 0, 0, 0, {5}},
  };
  // clang-format on
  for (const StepCase& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kFeedStep, game::kBlockOf});
    StandIns s;
    s.Add(game::kWaitSema);
    // The 9 differs from the step's own result of 1, so a step that left the signal call's return
    // value in v0 would fail.
    s.Add(game::kSignalSema, StandIns::Returns(9));
    s.Add(game::kD4Write);
    s.Add(game::kTag);
    ScriptedRegister chcr(kD4Chcr), madr(kD4Madr);
    chcr.Reads({kChcr});
    madr.Reads({t.madr});
    Ring(t.first, t.channel, t.pending);
    EXPECT_EQ(Call(game::kFeedStep, {game::kFmvVideoInputRing}, Returns::kWord).v0, 1u);
    std::vector<Tag> tags;
    for (const RecordedCall& c : s.Calls(game::kTag))
      tags.emplace_back(static_cast<u32>(c.Arg(0)), static_cast<u32>(c.Arg(1)), static_cast<u32>(c.Arg(2)),
                        static_cast<u32>(c.Arg(3)));
    EXPECT_EQ(tags, t.tags);
    EXPECT_EQ(First(), t.first_after);
    EXPECT_EQ(Channel(), t.channel_after);
    EXPECT_EQ(Pending(), t.pending_after);
    std::vector<u64> writes;
    // The first value is 5 in each case, which has the start bit clear: the channel is stopped
    // before the tags are changed. A second value follows only if the run still holds blocks.
    for (const RecordedCall& c : s.Calls(game::kD4Write)) writes.push_back(static_cast<u32>(c.Arg(0)));
    EXPECT_EQ(writes, t.chcr_writes);
    // The semaphore must enclose the other recorded calls, since the ring's counts and tags change
    // together.
    EXPECT_EQ(s.Order().front(), game::kWaitSema);
    EXPECT_EQ(s.Order().back(), game::kSignalSema);
  }
}

// With the flag at +0x44 clear the step returns 0 and touches neither channel nor ring, although
// 0x1800 bytes, three whole blocks, are pending. They stay there for a step after the feed is on
// again.
TEST(IpuFeed, StepWithTheFeedOffOnlyPrints) {
  Rows rows({game::kFeedStep});
  StandIns s;
  s.Add(game::kWaitSema);
  s.Add(game::kSignalSema, StandIns::Returns(9));
  s.Add(game::kMovieMessage);
  s.Add(game::kD4Write);
  Ring(3, 2, 0x1800, 0);
  // The snapshot spans 0x60 bytes, past the feed flag at +0x44, and an empty description below
  // means that no byte changed.
  MemorySnapshot ring({{game::kFmvVideoInputRing, 0x60}});
  EXPECT_EQ(Call(game::kFeedStep, {game::kFmvVideoInputRing}, Returns::kWord).v0, 0u);
  ASSERT_TRUE(CallsAre(s, {game::kWaitSema, game::kMovieMessage, game::kSignalSema}));
  EXPECT_EQ(s.Calls(game::kMovieMessage)[0].Arg(0), 0x00438520u);
  EXPECT_EQ(ring.Describe(), "");
}

// Channel 4 is stopped first so that no more input arrives, then the output FIFO is left to drain
// through channel 3, and only then is that channel stopped. The saved registers go to +0x1C
// onwards in the order the restart test fills them.
TEST(IpuFeed, StopWaitsForTheOutputFifoBeforeStoppingChannelThree) {
  Rows rows({game::kFeedStop});
  StandIns s;
  s.Add(game::kWaitSema);
  s.Add(game::kSignalSema, StandIns::Returns(9));
  s.Add(game::kD4Write);
  ScriptedRegister d4madr(kD4Madr), d4tadr(kD4Tadr), d4qwc(kD4Qwc), d4chcr(kD4Chcr), d3madr(kD3Madr), d3qwc(kD3Qwc),
      d3chcr(kD3Chcr), bp(kIpuBp), ctrl(kIpuCtrl);
  d4madr.Reads({0x00841230});
  d4tadr.Reads({0x00850130});
  d4qwc.Reads({0x3D});
  d4chcr.Reads({0x30000005});
  d3madr.Reads({0x01100000});
  d3qwc.Reads({0x40});
  d3chcr.Reads({0x00000001});
  bp.Reads({0x00010325});
  // OFC is bits 4-7 of IPU_CTRL: the first two reads show 3 quadwords in the output FIFO and the
  // third shows 0. That ends the wait although bit 31, BUSY, is set. The fourth read, 0x12340005,
  // is the value that gets saved.
  ctrl.Reads({0x30, 0x30, 0x80000000, 0x12340005});
  u32 ctrl_reads_at_d3 = 0;
  s.Add(game::kD3Write, [&](lifted::Context&) { ctrl_reads_at_d3 = ctrl.ReadCount(); });
  Ring(0, 2, 0);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kFmvVideoInputRing});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kFeedStop, Returns::kWord).v0, 1u);
  ASSERT_TRUE(CallsAre(s, {game::kWaitSema, game::kD4Write, game::kD3Write, game::kSignalSema}));
  EXPECT_EQ(s.Calls(game::kD4Write)[0].Arg(0), 5u);
  EXPECT_EQ(s.Calls(game::kD3Write)[0].Arg(0), 0u);
  EXPECT_EQ(ctrl_reads_at_d3, 3u) << "the third poll read OFC 0";
  EXPECT_EQ(heads.Count(game::kFeedStop), 3u);
  // Ten words are compared: nine saved registers and then the semaphore id at +0x40, which shows
  // that the save does not run over it.
  EXPECT_EQ(GetWords(game::kFmvVideoInputRing + 0x1C, 10),
            (std::vector<u32>{0x00841230, 0x00850130, 0x3D, 0x30000005, 0x01100000, 0x40, 1, 0x00010325, 0x12340005,
                              9}));
  EXPECT_EQ(Get32(game::kFmvVideoInputRing + 0x44), 0u);
}

// m and bp are the saved D4_MADR and IPU_BP. madr, qwc and tadr are the values expected in channel
// 4's registers, and d4_starts is empty where the channel must not be started.
struct RestartCase {
  const char* what;
  u32 m, bp, first, channel;
  u32 madr, qwc, tadr;
  std::vector<u64> d4_starts;
  u32 first_after, channel_after;
};

// The IPU still holds IFC (bits 8-11 of IPU_BP) plus FP (bits 16-17) quadwords that it has not
// used, so MADR goes back 16 bytes for each. With 0x00010325 that is 3 + 1 = 4: 0x1050 becomes
// 0x1010 and QWC grows by 4. With 0x400, 0x1020 becomes 0xFE0 in block 1, so QWC is the 2
// quadwords left there, TADR is block 2's tag, and block 1 rejoins the run. Going below the data
// area wraps: 0x20 - 0x50 gives 0x3FFD0.
TEST(IpuFeed, RestartRewindsChannelFourToTheIpusPosition) {
  // These fit a position of 0x1050: five quadwords of block 2 are gone, 128 - 5 = 0x7B remain, and
  // the next tag is block 3's at 0x00850030.
  constexpr u32 kSavedQwc = 0x7B, kSavedTadr = 0x00850030, kSavedChcr = 0x80000045;
  constexpr u32 kTagPhys = kTags & 0x0FFFFFFF;
  // clang-format off
  const RestartCase cases[] = {
      {"nothing held", kD + 0x1050, 0x00000025, 2, 1, kD + 0x1050, kSavedQwc, kSavedTadr, {kSavedChcr | 0x100}, 2, 1},
      {"same block", kD + 0x1050, 0x00010325, 2, 1, kD + 0x1010, kSavedQwc + 4, kSavedTadr, {kSavedChcr | 0x100}, 2,
       1},
      {"previous block, run goes on", kD + 0x1020, 0x00000400, 2, 3, kD + 0xFE0, 2, kTagPhys + 32, {0x30000145}, 1,
       4},
      {"previous block at the run's end", kD + 0x1000, 0x00000400, 2, 0, kD + 0xFC0, 4, kTagPhys + 32, {0x00000145},
       1, 1},
      {"wrap into block 127", kD + 0x20, 0x00000500, 0, 2, kD + 0x3FFD0, 3, kTagPhys, {0x30000145}, 127, 3},
      {"wrap, the run already holds block 127", kD + 0x20, 0x00000500, 127, 2, kD + 0x3FFD0, 3, kTagPhys,
       {0x30000145}, 127, 2},
      {"wrap from the data area's start", kD, 0x00000200, 0, 2, kD + 0x3FFE0, 2, kTagPhys, {0x00000145}, 127, 3},
      {"empty run", kD + 0x1050, 0x00010325, 2, 0, kD + 0x1010, kSavedQwc + 4, kSavedTadr, {}, 2, 0},
  };
  // clang-format on
  for (const RestartCase& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kFeedRestart, game::kBlockOf});
    StandIns s;
    s.Add(game::kWaitSema);
    s.Add(game::kSignalSema, StandIns::Returns(9));
    s.Add(game::kD3Write);
    s.Add(game::kD4Write);
    ScriptedRegister madr(kD4Madr), tadr(kD4Tadr), qwc(kD4Qwc), cmd(kIpuCmd), ctrl(kIpuCtrl), d3madr(kD3Madr),
        d3qwc(kD3Qwc);
    // BUSY is bit 31. The first wait ends on the second read and the next one on the fifth, which
    // gives the five loop passes counted below.
    ctrl.Reads({0x80000000, 0x00000000, 0x80000000, 0x80000000, 0x00000000});
    // The flag starts at 0, as the stop leaves it, so the 1 checked at the end must come from the
    // restart.
    Ring(t.first, t.channel, 0, 0);
    PutWords(game::kFmvVideoInputRing + 0x1C, {t.m, kSavedTadr, kSavedQwc, kSavedChcr, 0, 0x40, 1, t.bp, 0x00ABC000});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kFmvVideoInputRing});
    LoopHeads heads(ctx);
    const size_t from = DeviceLog().size();
    EXPECT_EQ(CallGuest(ctx, game::kFeedRestart, Returns::kWord).v0, 1u);
    EXPECT_EQ(WritesSince(from, madr.address()), (std::vector<u64>{t.madr}));
    EXPECT_EQ(WritesSince(from, tadr.address()), (std::vector<u64>{t.tadr}));
    EXPECT_EQ(WritesSince(from, qwc.address()), (std::vector<u64>{t.qwc}));
    std::vector<u64> starts;
    for (const RecordedCall& c : s.Calls(game::kD4Write)) starts.push_back(static_cast<u32>(c.Arg(0)));
    EXPECT_EQ(starts, t.d4_starts);
    EXPECT_EQ(First(), t.first_after);
    EXPECT_EQ(Channel(), t.channel_after);
    if (t.channel_after != 0) {
      // BCLR is command code 0, so the command word is just the bit position in bits 0-6 of
      // IPU_BP: 0x25 for 0x00010325.
      EXPECT_EQ(WritesSince(from, cmd.address()), (std::vector<u64>{t.bp & 0x7F})) << "BCLR with the saved bit pointer";
      EXPECT_EQ(heads.Count(game::kFeedRestart), 5u) << "two polls of BUSY, then three";
    } else {
      // With no block to send, the IPU gets no command and channel 4 no start, although its
      // address registers are still written.
      EXPECT_TRUE(WritesSince(from, kIpuCmd).empty());
    }
    EXPECT_EQ(WritesSince(from, ctrl.address()), (std::vector<u64>{0x00ABC000})) << "the saved IPU_CTRL";
    EXPECT_TRUE(s.Calls(game::kD3Write).empty()) << "a saved D3_MADR of 0 is not resumed";
    EXPECT_TRUE(WritesSince(from, kD3Madr).empty());
    EXPECT_EQ(Get32(game::kFmvVideoInputRing + 0x44), 1u);
    EXPECT_EQ(s.Order().front(), game::kWaitSema);
    EXPECT_EQ(s.Order().back(), game::kSignalSema);
  }
}

// A nonzero saved D3_MADR means an output transfer was cut short. It is resumed with the saved
// address and count and the start bit added to the saved CHCR, 0x001 becoming 0x101. The output
// channel is started before the input channel.
TEST(IpuFeed, RestartResumesAPendingChannelThreeTransfer) {
  Rows rows({game::kFeedRestart, game::kBlockOf});
  StandIns s;
  s.Add(game::kWaitSema);
  s.Add(game::kSignalSema, StandIns::Returns(9));
  s.Add(game::kD3Write);
  s.Add(game::kD4Write);
  ScriptedRegister madr(kD4Madr), tadr(kD4Tadr), qwc(kD4Qwc), cmd(kIpuCmd), ctrl(kIpuCtrl), d3madr(kD3Madr),
      d3qwc(kD3Qwc);
  ctrl.Reads({0});
  Ring(2, 1, 0, 0);
  PutWords(game::kFmvVideoInputRing + 0x1C,
           {kD + 0x1050, 0x00850030, 0x7B, 0x80000045, 0x01100000, 0x40, 0x00000001, 0, 0});
  const size_t from = DeviceLog().size();
  Call(game::kFeedRestart, {game::kFmvVideoInputRing});
  EXPECT_EQ(WritesSince(from, d3madr.address()), (std::vector<u64>{0x01100000}));
  EXPECT_EQ(WritesSince(from, d3qwc.address()), (std::vector<u64>{0x40}));
  ASSERT_EQ(s.Calls(game::kD3Write).size(), 1u);
  EXPECT_EQ(s.Calls(game::kD3Write)[0].Arg(0), 0x101u);
  EXPECT_EQ(s.Order(), (std::vector<u32>{game::kWaitSema, game::kD3Write, game::kD4Write, game::kSignalSema}));
}

// The held size is the channel's blocks plus the pending bytes: 3 * 2048 + 100 = 6244.
TEST(IpuFeed, DeletionQueriesAndLastBlockCompletion) {
  Rows rows({game::kVideoRingDelete, game::kFeedOn, game::kVideoRingHeld, game::kLastBlock});
  StandIns s;
  s.Add(game::kWaitSema);
  s.Add(game::kSignalSema, StandIns::Returns(9));
  s.Add(game::kDeleteSema);
  s.Add(game::kD4Write);
  Ring(0, 3, 100);
  EXPECT_EQ(Call(game::kVideoRingHeld, {game::kFmvVideoInputRing}, Returns::kWord).v0, 6244u);
  EXPECT_EQ(Call(game::kFeedOn, {game::kFmvVideoInputRing}, Returns::kWord).v0, 1u);
  struct Case {
    u32 pending, after;
  };
  // Pending is rounded up to a whole block, so that the step will take the last, short one: 1
  // becomes 2048, 2049 becomes 4096, and an exact 2048 stays. The sum is 32 bits wide, so
  // 0xFFFFFFFF + 2047 wraps to 0x7FE and rounds down to 0.
  for (const Case t : {Case{0, 0}, Case{1, 2048}, Case{2048, 2048}, Case{2049, 4096}, Case{0xFFFFFFFF, 0}}) {
    Put32(game::kFmvVideoInputRing + 0x14, t.pending);
    // The 9 is the signal call's return value, which comes through as the result.
    EXPECT_EQ(Call(game::kLastBlock, {game::kFmvVideoInputRing}, Returns::kWord).v0, 9u);
    EXPECT_EQ(Pending(), t.after) << t.pending;
  }
  // Two queries and five completions make seven calls, with one wait and one signal for each.
  EXPECT_EQ(s.Calls(game::kWaitSema).size(), 7u);
  EXPECT_EQ(s.Calls(game::kSignalSema).size(), 7u);
  ScriptedRegister madr(kD4Madr), tadr(kD4Tadr), qwc(kD4Qwc);
  MemorySnapshot ring({{game::kFmvVideoInputRing, 0x60}});
  const size_t from = DeviceLog().size();
  EXPECT_EQ(Call(game::kVideoRingDelete, {game::kFmvVideoInputRing}, Returns::kWord).v0, 1u);
  // Deletion stops the channel, then clears MADR and TADR but leaves QWC. It frees the semaphore
  // by the id at +0x40 and leaves the record's own memory as it was.
  EXPECT_EQ(s.Calls(game::kD4Write).back().Arg(0), 5u);
  EXPECT_EQ(WritesSince(from, madr.address()), (std::vector<u64>{0}));
  EXPECT_EQ(WritesSince(from, tadr.address()), (std::vector<u64>{0}));
  EXPECT_TRUE(WritesSince(from, kD4Qwc).empty());
  EXPECT_EQ(s.Calls(game::kDeleteSema)[0].Arg(0), 9u);
  EXPECT_EQ(ring.Describe(), "");
  EXPECT_EQ(s.Calls(game::kWaitSema).size(), 7u) << "the deletion takes no semaphore";
}

}  // namespace
