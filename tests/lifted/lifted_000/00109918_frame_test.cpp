// Tests of the frame boundary, its single-set twin and the GIF PATH3 sends of the slice
// generated/guest/lifted_000/00109918.cpp: the calls, parity and index words with stand-ins for
// the GS library; both double-buffer sets swapped under the scheduler with the real vertical
// blank, GS library, GIF DMA and software GS; the sends' register writes in order with scripted
// channel registers and their packets taken into the GS through the real channel 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// ---- with stand-ins ----

struct SwapCase {
  const char* what;
  u64 vsync;           // what the wait answers
  u32 index_a, index_b;
  u32 parity;          // the parity word expected
};

// The parity is 1 exactly when the whole 64-bit answer of the wait is zero. The last case has its
// low 32 bits clear and still expects 0, so a test of the low word alone would fail it.
const SwapCase kSwapCases[] = {
    {"not interlaced", 1, 0, 0, 0},
    {"interlaced, field bit clear", 0, 0, 0, 1},
    {"interlaced, field bit set", 1, 1, 1, 0},
    {"sets out of step", 0, 1, 0, 1},
    {"a result with high bits is not zero", 0xFFFFFFFF00000000ull, 0, 1, 0},
};

TEST(FrameBoundary, OffsetsBothSetsBeforeFlippingEachByItsOwnIndex) {
  for (const SwapCase& t : kSwapCases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kSwap);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kVsync, StandIns::Returns(t.vsync));
    for (u32 a : {game::kDrawOffset, game::kFlushCache, game::kFlip}) stand_ins.Add(a);
    Put32(game::kDoubleBufferIndex1, t.index_a);
    Put32(game::kDoubleBufferIndex2, t.index_b);
    // A value that is neither 0 nor 1 shows that the word is really written in each case.
    Put32(game::kParity, 0xDEAD);
    // The set-B index as the second flip sees it: toggled set A already, set B not yet.
    u32 a_at_second_flip = 0;
    // The body runs at both flips and overwrites the same variable, so what remains is the index
    // as it stood at the second flip.
    stand_ins.Add(game::kFlip, [&](Context&) { a_at_second_flip = Get32(game::kDoubleBufferIndex1); });
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kSwap);
    // Each set gets its offset and then a cache flush, and both sets are done before the first
    // flip. The flush writes the changed data back to main memory, where a DMA transfer reads it.
    ASSERT_TRUE(CallsAre(stand_ins, {game::kVsync, game::kDrawOffset, game::kFlushCache, game::kDrawOffset,
                                     game::kFlushCache, game::kFlip, game::kFlip}));
    EXPECT_EQ(stand_ins.Calls(game::kVsync)[0].Arg(0), 0u);
    EXPECT_EQ(Get32(game::kParity), t.parity);
    const auto& offsets = stand_ins.Calls(game::kDrawOffset);
    // Each set has two blocks 0xF0 bytes apart, chosen by that set's own index. Set B's pair lies
    // 0x230 = 560 bytes after set A's, so the out-of-step cases would show one index being used
    // for both.
    EXPECT_EQ(offsets[0].Arg(0), t.index_a == 0 ? 0x2b8ff0u : 0x2b90e0u);
    EXPECT_EQ(offsets[1].Arg(0), t.index_b == 0 ? 0x2b9220u : 0x2b9310u);
    for (const RecordedCall& o : offsets) {
      EXPECT_EQ(o.Arg(1), 2048u);
      EXPECT_EQ(o.Arg(2), 2048u);
      EXPECT_EQ(o.Arg(3), t.parity);
      EXPECT_EQ(o.Sp(), kTestSp - 16);
    }
    for (const RecordedCall& f : stand_ins.Calls(game::kFlushCache)) EXPECT_EQ(f.Arg(0), 0u);
    const auto& flips = stand_ins.Calls(game::kFlip);
    EXPECT_EQ(flips[0].Arg(0), game::kDoubleBufferSet1);
    // Each flip receives the index from before its toggle. The words then hold 1 minus that value,
    // so passing the new index would fail here.
    EXPECT_EQ(flips[0].Arg(1), t.index_a);
    EXPECT_EQ(flips[1].Arg(0), game::kDoubleBufferSet2);
    EXPECT_EQ(flips[1].Arg(1), t.index_b);
    EXPECT_EQ(a_at_second_flip, 1 - t.index_a);
    EXPECT_EQ(Get32(game::kDoubleBufferIndex1), 1 - t.index_a);
    EXPECT_EQ(Get32(game::kDoubleBufferIndex2), 1 - t.index_b);
    // Every call from a site of its own.
    std::vector<u32> ras;
    for (u32 a : {game::kVsync, game::kDrawOffset, game::kFlushCache, game::kFlip}) {
      for (const RecordedCall& r : stand_ins.Calls(a)) ras.push_back(r.Ra());
    }
    // adjacent_find compares neighbours, so the return addresses must be sorted for equal ones to
    // meet. Finding no pair means that the seven calls come from seven places.
    std::sort(ras.begin(), ras.end());
    EXPECT_EQ(std::adjacent_find(ras.begin(), ras.end()), ras.end());
  }
}

TEST(FrameBoundary, TheTwinSwapsSetAAloneAndLeavesSetBAsItWas) {
  for (const u32 index_a : {0u, 1u}) {
    SCOPED_TRACE(index_a);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kSwapA);
    table.Register();
    StandIns stand_ins;
    // A zero answer fixes the expected parity at 1 for both indexes, since the cases above already
    // cover how the parity is derived.
    stand_ins.Add(game::kVsync, StandIns::Returns(0));
    for (u32 a : {game::kDrawOffset, game::kFlushCache, game::kFlip}) stand_ins.Add(a);
    Put32(game::kDoubleBufferIndex1, index_a);
    Put32(game::kDoubleBufferIndex2, 1);
    // The fill covers the whole 560 bytes of set B, and its index is set to 1 just above. A write
    // to either one by the twin then shows.
    Poison(game::kDoubleBufferSet2, 560, 0x5A);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kSwapA);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kVsync, game::kDrawOffset, game::kFlushCache, game::kFlip}));
    EXPECT_EQ(stand_ins.Calls(game::kDrawOffset)[0].Arg(0), index_a == 0 ? 0x2b8ff0u : 0x2b90e0u);
    EXPECT_EQ(stand_ins.Calls(game::kDrawOffset)[0].Arg(3), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kFlip)[0].Arg(0), game::kDoubleBufferSet1);
    EXPECT_EQ(stand_ins.Calls(game::kFlip)[0].Arg(1), index_a);
    EXPECT_EQ(Get32(game::kParity), 1u);
    EXPECT_EQ(Get32(game::kDoubleBufferIndex1), 1 - index_a);
    EXPECT_EQ(Get32(game::kDoubleBufferIndex2), 1u);
    EXPECT_EQ(GetBytes(game::kDoubleBufferSet2, 560), std::vector<u8>(560, 0x5A));
  }
}

// ---- under the scheduler, on the real GS library and software GS ----

// Set B as the start-up leaves it: the 640 x 224 double buffer readdressed to context 2.
void ReaddressSetB() {
  // The blocks hold pairs of a data and a register-number doubleword, and these writes replace
  // just the number at +8 of a pair. The data stays, so the same values go to context 2, whose
  // registers are numbered one above those of context 1.
  for (const u32 block : {0x2b9220u, 0x2b9310u}) {
    Put64(block + 8, 0x4d);    // FRAME_2
    Put64(block + 24, 0x4f);   // ZBUF_2
    Put64(block + 40, 0x19);   // XYOFFSET_2
    Put64(block + 56, 0x41);   // SCISSOR_2
    Put64(block + 120, 0x48);  // TEST_2
  }
}

TEST(FrameBoundary, UnderTheSchedulerEachSwapShowsOneBufferAndDrawsIntoTheOtherOnBothContexts) {
  for (const i16 interlace : {i16{1}, i16{0}}) {
    SCOPED_TRACE(interlace);
    ResetRuntime();
    gslib::UseEveryRow();
    InstallDevices();
    gslib::PutSettings({.interlace = interlace});
    struct Seen {
      u32 index_a, index_b, parity;
      u64 dispfb2, frame1, frame2, xyoffset1, xyoffset2, scissor2;
    };
    std::vector<Seen> seen;
    Guest guest(kTestEntry + 0x100);
    const std::string outcome = guest.RunEntry([&](Context& c) {
      gslib::GuestCall(c, game::kGsReset, {0, static_cast<u64>(interlace), 2, 1});
      gslib::GuestCall(c, game::kDoubleBufferSetUp, {game::kDoubleBufferSet1, 0, 640, 224, 3, 49, 0});
      gslib::GuestCall(c, game::kDoubleBufferSetUp, {game::kDoubleBufferSet2, 0, 640, 224, 3, 49, 0});
      // This has to follow the set-up calls, which write the blocks it changes. Without it both
      // sets would load context 1, and the checks on context 2 would fail.
      ReaddressSetB();
      Put32(game::kDoubleBufferIndex1, 0);
      Put32(game::kDoubleBufferIndex2, 0);
      for (int i = 0; i < 4; ++i) {
        // Both indexes are read before the swap because the swap toggles them. The values recorded
        // are thus the ones that chose the buffers for this round.
        const u32 a = Get32(game::kDoubleBufferIndex1), b = Get32(game::kDoubleBufferIndex2);
        gslib::GuestCall(c, game::kSwap, {});
        const gs::Gs& gs = gs::TheGs();
        // The registers are read after the GS has finished its pending work, so they show what
        // this swap sent.
        gs.Finish();
        seen.push_back({a, b, Get32(game::kParity), gs.dispfb2, gs.contexts[0].frame, gs.contexts[1].frame,
                        gs.contexts[0].xyoffset, gs.contexts[1].xyoffset, gs.contexts[1].scissor});
      }
    });
    EXPECT_EQ(outcome, "GuestExit 0");
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(i);
      const Seen& s = seen[i];
      EXPECT_EQ(s.index_a, i % 2) << "the index alternates";
      // Buffer 0 lies at page 0, buffer 1 at page 70 (640 x 224 at 32 bits).
      const u64 shown = s.index_a == 0 ? 0 : 70, drawn = s.index_a == 0 ? 70 : 0;
      // The low nine bits of both registers hold the base in pages. The mask drops the width and
      // format fields above them.
      EXPECT_EQ(s.dispfb2 & 0x1ff, shown);
      EXPECT_EQ(s.frame1 & 0x1ff, drawn);
      EXPECT_EQ(s.frame2 & 0x1ff, (s.index_b == 0 ? 70u : 0u)) << "set B on context 2";
      // The upper half holds 0xDF = 223 as the last line and the lower half 0x27F = 639 as the
      // last column, with both first edges 0. This shows that the scissor reached context 2.
      EXPECT_EQ(s.scissor2, 0xDF0000027F0000u);
      // Centred on 2048: (2048 - 320) x 16 and (2048 - 112) x 16, half a line more for parity 1.
      const u64 offset = 0x6C00 | (u64{0x7900} + 8 * s.parity) << 32;
      EXPECT_EQ(s.xyoffset1, offset);
      EXPECT_EQ(s.xyoffset2, offset);
      if (interlace == 0) { EXPECT_EQ(s.parity, 0u) << "no half-pixel offset without interlace"; }
    }
    if (interlace == 1) {
      // The loop starts at the second swap because the first field can be either one. What is
      // tested is that each swap lands on the other field from the one before.
      for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].parity, 1 - seen[i - 1].parity) << "fields alternate";
    }
  }
}

// ---- GIF PATH3 sends ----

constexpr u32 kChcr = 0x1000A000, kMadr = 0x1000A010, kQwc = 0x1000A020, kTadr = 0x1000A030;

// Keeps the writes in the order they were made and drops the reads, so the number of polls does
// not affect the comparison. Polls are counted separately.
std::vector<std::pair<u32, u64>> Writes() {
  std::vector<std::pair<u32, u64>> out;
  for (const RegisterAccess& a : DeviceLog()) {
    if (a.kind == 'W') out.emplace_back(a.address, a.value);
  }
  return out;
}

struct SendCase {
  const char* what;
  u32 routine, a0, a1;
  // The address written depends on the kind of memory: a scratchpad address gets bit 31, so
  // 0x70001000 becomes 0xF0001000, while a main-memory address loses its segment bits. In the
  // control value, 0x100 starts the transfer and 0x4 selects chain mode.
  std::vector<std::pair<u32, u64>> writes;
  bool flushes;
};

// The control write must come last because it starts the channel, which then works from the count
// and addresses already in place.
TEST(Path3Send, WaitsForTheChannelThenWritesCountAddressTagAndControlLast) {
  // clang-format off
  const SendCase cases[] = {
      {"scratchpad, chain mode", 0x0010A980, 0x70001000, 3, {{kQwc, 3}, {kMadr, 0xF0001000}, {kChcr, 0x105}}, false},
      {"scratchpad, normal mode", 0x0010A9E0, 0x70003FF0, 1, {{kQwc, 1}, {kMadr, 0xF0003FF0}, {kChcr, 0x101}}, false},
      {"count 0 unchanged", 0x0010A980, 0x70000000, 0, {{kQwc, 0}, {kMadr, 0xF0000000}, {kChcr, 0x105}}, false},
      {"main memory", 0x0010AA50, 0x01C7D180, 8,
       {{kQwc, 8}, {kMadr, 0x01C7D180}, {kTadr, 0x3B9760}, {kChcr, 0x105}}, true},
      {"main memory, cached segment", 0x0010AA50, 0x81C7D180, 2,
       {{kQwc, 2}, {kMadr, 0x01C7D180}, {kTadr, 0x3B9760}, {kChcr, 0x105}}, true},
  };
  // clang-format on
  for (const SendCase& t : cases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, t.routine);
    table.Register();
    StandIns stand_ins;
    // The 99 can't be mistaken for the expected 0, so a flush body that never ran would fail the
    // check.
    size_t reads_at_flush = 99;
    ScriptedRegister chcr(kChcr), madr(kMadr), qwc(kQwc), tadr(kTadr);
    // Three busy answers and then a clear one make the send poll four times. The first read is not
    // a repeat, so three loop heads are expected.
    chcr.Reads({0x100, 0x100, 0x100, 0});
    stand_ins.Add(game::kFlushCache, [&](Context&) { reads_at_flush = chcr.ReadCount(); });
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Arg32(t.a0), t.a1});
    CallGuest(ctx, t.routine);
    EXPECT_EQ(Writes(), t.writes) << DescribeDeviceLog();
    EXPECT_EQ(chcr.ReadCount(), 4u) << "read until the start bit is clear";
    EXPECT_EQ(heads.Heads(), std::vector<u32>(3, t.routine)) << "each re-read charged at the entry";
    if (t.flushes) {
      ASSERT_EQ(stand_ins.Calls(game::kFlushCache).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
      EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Sp(), kTestSp - 48);
      EXPECT_EQ(reads_at_flush, 0u) << "the cache is written back before the wait";
    } else {
      EXPECT_TRUE(stand_ins.Calls(game::kFlushCache).empty());
    }
  }
}

TEST(Path3Send, TwoSendsInARowNeverWriteWhileTheFirstTransferRuns) {
  GuestTable table;
  AddGameRow(table, game::kGifSend);
  table.Register();
  DmaChannelFake channel(2, 3);  // a started transfer reads busy three times
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // The second send starts while the fake still reports the first transfer as busy, so it has to
  // wait. The counts differ to keep the two apart in the log.
  for (u32 q : {5u, 7u}) {
    SetArgs(ctx, {Arg32(0x70000100), q});
    CallGuest(ctx, game::kGifSend);
  }
  // Before the second send's first write the log shows the busy reads and then a clear one.
  std::vector<std::string> lines;
  bool started = false;
  u32 busy_reads_after_start = 0;
  bool clear_before_second = false;
  for (const RegisterAccess& a : DeviceLog()) {
    // The flag stays set from the first start on. The second start adds no reads, since the send
    // returns after writing the control register, so the busy reads counted are those of the
    // second send's wait.
    if (a.kind == 'W' && a.value == 0x105) started = true;
    if (started && a.kind == 'R') {
      if ((a.value & 0x100) != 0) ++busy_reads_after_start;
      else clear_before_second = true;
    }
  }
  EXPECT_EQ(busy_reads_after_start, 3u) << DescribeDeviceLog();
  EXPECT_TRUE(clear_before_second);
  // The first send finds the channel idle and adds no loop heads, so all three come from the
  // second send's wait.
  EXPECT_EQ(heads.Count(game::kGifSend), 3u);
}

// A GIF packet that sets SCISSOR_1 and XYOFFSET_1 with A+D.
void PutAdPacket(u32 at, u64 scissor, u64 xyoffset) {
  // The tag asks for two loops of one register, with the end-of-packet bit set, and descriptor 0xE
  // means A+D. Tag and two data entries make three quadwords, the count the send is given.
  Put128(at, 2 | u64{1} << 15 | u64{1} << 60, 0xE);
  Put128(at + 16, scissor, 0x40);
  Put128(at + 32, xyoffset, 0x18);
}

TEST(Path3Send, ThePacketsReachTheGsOverTheRealChannel) {
  struct Case {
    const char* what;
    u32 routine, packet;
  };
  for (const Case& t : {Case{"scratchpad, chain", 0x0010A980, 0x70000200},
                        Case{"scratchpad, normal", 0x0010A9E0, 0x70000400},
                        Case{"main memory after the write-back", 0x0010AA50, 0x01C7D180}}) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    gslib::UseEveryRow();
    InstallDevices();
    // In chain mode the channel goes on to read a tag at TADR once the count is used up. A tag
    // with id 7 and no data ends the transfer there. Without it, the chain would follow whatever
    // the memory holds.
    Put128(0x3B9760, u64{7} << 28, 0);  // an end tag where the main-memory send points TADR
    Put128(0, u64{7} << 28, 0);         // and where TADR stands at reset
    // The low byte of the routine's address goes into the left edge of the scissor: 0x80, 0xE0 and
    // 0x50 for the three cases. A value left over from another case can't pass.
    const u64 scissor = 0x00DF0000027F0000ull + (t.routine & 0xff);
    const u64 xyoffset = 0x0000790000006C00ull + 16 * (t.routine & 0xf);
    PutAdPacket(t.packet, scissor, xyoffset);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(t.packet), 3});
    CallGuest(ctx, t.routine);
    const gs::Gs& gs = gs::TheGs();
    // The packet has to be worked through before the context registers are compared, so the GS is
    // finished first.
    gs.Finish();
    EXPECT_EQ(gs.contexts[0].scissor, scissor);
    EXPECT_EQ(gs.contexts[0].xyoffset, xyoffset);
    EXPECT_EQ(Get32(kChcr) & 0x100, 0u) << "the transfer has ended when the send returns";
  }
}

}  // namespace
}  // namespace zo2zori::testing
