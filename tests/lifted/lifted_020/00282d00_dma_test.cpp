// The SDK slice's DMA controller library at its interface: the start routines' register
// accesses in order, the channel wait with its poll limit, time-out message and forced stop, the
// controller reset, the settings record and its copy, the stall address, the address watch, the
// stops and the message routines. Device registers are plain register memory or scripted
// registers whose every access is logged; the library's tables are fixtures laid by the EE's
// channel numbering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace sdk;

// Drives guest DMA routines by address on one channel, whose CHCR, MADR, QWC and TADR sit at
// offsets 0, 0x10, 0x20 and 0x30 from this base. Each test lays registers and tables in guest
// memory, puts arguments in a new context, runs the routine through CallGuest and compares its
// result with what it left in registers and memory. Where the order or number of accesses matters,
// a ScriptedRegister logs them; where polling matters, LoopHeads counts the passes and can change
// a register between two polls.
constexpr u32 kVif1 = 0x10009000;
constexpr u32 kChcr = kVif1, kMadr = kVif1 + 0x10, kQwc = kVif1 + 0x20, kTadr = kVif1 + 0x30;
constexpr u32 kDCtrl = 0x1000E000, kDStat = 0x1000E010, kDPcr = 0x1000E020, kDSqwc = 0x1000E030,
              kDRbsr = 0x1000E040, kDRbor = 0x1000E050, kDStadr = 0x1000E060;

// The library's channel table as the EE numbers its channels.
void ChannelTable() {
  // One 32-bit base address for each channel number, 0 to 9. Tests whose routines look a channel
  // up by number must lay it after any ResetRuntime call.
  for (u32 n = 0; n < 10; ++n) Put32(game::kChannelTable + 4 * n, kDmaChannelBase[n]);
}

// CHCR bit 8 (0x100) is the busy and start bit, bit 0 the direction (1 is from memory) and bits 2
// and 3 the mode: 0 normal, 4 chain, 8 interleave. A start replaces the direction and mode and
// keeps the other bits. Chain to memory shows the clearing: 0x0D loses bits 0, 2 and 3, then gains
// 4 and 0x100, giving 0x104.
TEST(DmaStart, EachStartWaitsWritesItsAddressQwcAndChcrInThatOrder) {
  struct Case {
    const char* what;
    u32 routine;
    u32 chcr;     // as read
    u32 address;  // the address register as read
    std::string log;
    u32 written;
  };
  // CHCR is read twice, once for the idle poll and once to compose the new value, and is written
  // last because that write starts the transfer. An address register that reads 0xFFFFFFFF is left
  // unwritten. The chain starts write 0 to QWC although 0x10 is passed, since the count then comes
  // from the chain's tags.
  const Case cases[] = {
      {"source chain", 0x00287C98, 0x40, 0,
       "R 0x10009000 -> 0x00000040\nR 0x10009030 -> 0x00000000\nW 0x10009030 = 0x00300000 (4)\n"
       "R 0x10009000 -> 0x00000040\nW 0x10009020 = 0x00000000 (4)\nW 0x10009000 = 0x00000145 (4)\n",
       0x145},
      {"source chain, TADR reading 0xFFFFFFFF", 0x00287C98, 0x40, 0xFFFFFFFF,
       "R 0x10009000 -> 0x00000040\nR 0x10009030 -> 0xFFFFFFFF\n"
       "R 0x10009000 -> 0x00000040\nW 0x10009020 = 0x00000000 (4)\nW 0x10009000 = 0x00000145 (4)\n",
       0x145},
      {"normal from memory, every other bit kept", 0x00287D70, 0xFFFFFEF2, 0,
       "R 0x10009000 -> 0xFFFFFEF2\nR 0x10009010 -> 0x00000000\nW 0x10009010 = 0x00300000 (4)\n"
       "R 0x10009000 -> 0xFFFFFEF2\nW 0x10009020 = 0x00000010 (4)\nW 0x10009000 = 0xFFFFFFF3 (4)\n",
       0xFFFFFFF3},
      {"interleave from memory", 0x00287E58, 0, 0,
       "R 0x10009000 -> 0x00000000\nR 0x10009010 -> 0x00000000\nW 0x10009010 = 0x00300000 (4)\n"
       "R 0x10009000 -> 0x00000000\nW 0x10009020 = 0x00000010 (4)\nW 0x10009000 = 0x00000109 (4)\n",
       0x109},
      {"chain to memory", 0x00287F40, 0x0D, 0,
       "R 0x10009000 -> 0x0000000D\nR 0x10009000 -> 0x0000000D\nW 0x10009020 = 0x00000000 (4)\n"
       "W 0x10009000 = 0x00000104 (4)\n",
       0x104},
      {"normal to memory, MADR reading 0xFFFFFFFF", 0x00288008, 0, 0xFFFFFFFF,
       "R 0x10009000 -> 0x00000000\nR 0x10009010 -> 0xFFFFFFFF\n"
       "R 0x10009000 -> 0x00000000\nW 0x10009020 = 0x00000010 (4)\nW 0x10009000 = 0x00000100 (4)\n",
       0x100},
      {"interleave to memory", 0x002880F8, 0, 0,
       "R 0x10009000 -> 0x00000000\nR 0x10009010 -> 0x00000000\nW 0x10009010 = 0x00300000 (4)\n"
       "R 0x10009000 -> 0x00000000\nW 0x10009020 = 0x00000010 (4)\nW 0x10009000 = 0x00000108 (4)\n",
       0x108},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The whole device log is compared below, so each case has to begin with an empty one.
    ResetRuntime();
    GuestTable table;
    UseRows(table, {k.routine});
    StandIns stand_ins;
    stand_ins.Add(game::kPrintf);
    ScriptedRegister chcr(kChcr), madr(kMadr), qwc(kQwc), tadr(kTadr);
    chcr.Reads({k.chcr});
    // MADR and TADR get the same value; the log shows which of the two the routine reads, and that
    // chain to memory reads neither.
    madr.Reads({k.address});
    tadr.Reads({k.address});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kVif1, 0x00300000, 0x10});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).v0, R(k.written));
    EXPECT_EQ(DescribeDeviceLog(), k.log);
    EXPECT_TRUE(heads.Heads().empty()) << "an idle channel is polled once";
    EXPECT_TRUE(stand_ins.Order().empty());
  }
}

// A limit of n gives n + 1 passes of the poll loop before the time-out: limit 1 makes two, limit 2
// makes three. The forced stop then clears only bit 8, turning 0x145 into 0x45.
TEST(DmaWait, ABusyChannelIsPolledToTheLimitThenReportedAndStopped) {
  struct Case {
    const char* what;
    u32 routine;
    u64 mode;
    u64 limit;
    u32 ends_after;  // the channel stops by itself at this poll (0: never)
    size_t heads;
    size_t messages;
    u32 chcr_after;
  };
  // With limit 0 the channel ends at poll 5, so the case shows that 0 is not taken as an immediate
  // time-out. In the last row the start routine finds 0x45 once the channel ends and writes 0x145
  // to start it again.
  const Case cases[] = {
      {"limit 1, a channel that stays busy", 0x002881F8, 0, 1, 0, 2, 1, 0x00000045},
      {"limit 2, a channel that stays busy", 0x002881F8, 0, 2, 0, 3, 1, 0x00000045},
      {"limit 0 is 0x1000000: no message for a channel that ends", 0x002881F8, 0, 0, 5, 5, 0, 0x00000045},
      {"a start routine waits for a channel that ends", 0x00287C98, 0, 0, 3, 3, 0, 0x00000145},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {k.routine});
    StandIns stand_ins;
    stand_ins.Add(game::kPrintf);
    Put32(kChcr, 0x145);  // busy; plain register memory: it reads what was written last
    Context ctx = NewGuestContext();
    // The second argument is the mode for the wait routine but the chain address for the start
    // routine, so the start case cannot take it from the mode column.
    SetArgs(ctx, {kVif1, k.routine == 0x002881F8 ? k.mode : 0x00300000, k.limit});
    LoopHeads heads(ctx);
    // The change is made at the loop head, before that pass reads CHCR, so the same pass sees the
    // idle channel and the head count equals ends_after.
    if (k.ends_after != 0) heads.At(k.ends_after, [](Context&) { Put32(kChcr, 0x45); });
    CallGuest(ctx, k.routine, Returns::kWord);
    // The start routine's heads carry its own address, so its wait loop is its own and not a call
    // to 0x002881F8.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.heads, k.routine));
    ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), k.messages);
    for (const RecordedCall& call : stand_ins.Calls(game::kPrintf)) EXPECT_EQ(call.Arg(0), game::kDmaTimeOutMessage);
    EXPECT_EQ(Get32(kChcr), k.chcr_after);
  }
}

// Mode 1 returns the busy bit as 1 or 0 and must leave CHCR unwritten, even for a busy channel
// with a limit of 1. The scripted register has no values queued, so it reads what Put32 laid in
// memory.
TEST(DmaWait, ModeOneOnlyTellsWhetherTheChannelIsBusy) {
  GuestTable table;
  UseRows(table, {0x002881F8});
  for (const u32 chcr : {0x145u, 0x45u}) {
    Put32(kChcr, chcr);
    ScriptedRegister watch(kChcr);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kVif1, 1, 1});
    EXPECT_EQ(CallGuest(ctx, 0x002881F8, Returns::kWord).Word(), chcr == 0x145 ? 1 : 0);
    EXPECT_TRUE(watch.Writes().empty());
  }
}

// The wait lasts while MADR is below the address, and mode 1 returns that comparison without
// entering the loop. In mode 0 the result is 0 both when the address is reached and after a
// time-out, so only the message and the cleared busy bit tell the two apart.
TEST(DmaWait, TheAddressWatchWaitsForMadrAndGivesUpOnceItHasStoppedTheChannel) {
  struct Case {
    const char* what;
    u32 madr;
    u64 address;
    u64 mode;
    u64 limit;
    u32 reaches_at;  // the head at which MADR is moved to the address (0: never)
    i32 result;
    size_t heads;
    size_t messages;
  };
  // MADR 0x80000000 counts as past 0x00300100, so the comparison is unsigned; a signed one would
  // see a negative number below the address and return 1. The limit counts as in the channel wait:
  // 2 gives three passes, then one message.
  const Case cases[] = {
      {"mode 1, below", 0x00300000, 0x00300100, 1, 0, 0, 1, 0, 0},
      {"mode 1, reached", 0x00300100, 0x00300100, 1, 0, 0, 0, 0, 0},
      {"mode 1, MADR sign-extended", 0x80000000, 0x00300100, 1, 0, 0, 0, 0, 0},
      {"reached at the third poll", 0x00300000, 0x00300100, 0, 0, 3, 0, 3, 0},
      {"never reached, limit 2", 0x00300000, 0x00300100, 0, 2, 0, 0, 3, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x002882C0});
    StandIns stand_ins;
    stand_ins.Add(game::kPrintf);
    Put32(kChcr, 0x145);
    Put32(kMadr, k.madr);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kVif1, k.address, k.mode, k.limit});
    LoopHeads heads(ctx);
    // Moving MADR at the third head lets the third pass see it, so three heads are counted and the
    // channel keeps running.
    if (k.reaches_at != 0) heads.At(k.reaches_at, [&](Context&) { Put32(kMadr, static_cast<u32>(k.address)); });
    EXPECT_EQ(CallGuest(ctx, 0x002882C0, Returns::kWord).Word(), k.result);
    EXPECT_EQ(heads.Heads().size(), k.heads);
    EXPECT_EQ(stand_ins.Calls(game::kPrintf).size(), k.messages);
    EXPECT_EQ(Get32(kChcr), k.messages != 0 ? 0x45u : 0x145u) << "stopped only after the time-out";
  }
}

// The reset clears the registers of the channels marked in a table, then D_STAT, then applies an
// all-zero settings record through the settings routine. It returns D_CTRL bit 0 as it was on
// entry.
TEST(DmaReset, TheControllerResetClearsTheMarkedChannelsStatusAndSettings) {
  for (const u64 enable : {u64{0}, u64{1}}) {
    SCOPED_TRACE(enable);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00287970, 0x00287910, 0x00287A60});
    ChannelTable();
    // Channels 3 to 7 stay unmarked and must keep their register contents.
    for (const u32 n : {0u, 1u, 2u, 8u, 9u}) Put32(game::kDmaResetChannels + 4 * n, 1);
    Put8(0x0042FAB8, 2);  // channel 0's stall source, stall drain and MFIFO drain codes
    Put8(0x0042FAC8, 1);
    Put8(0x0042FAD8, 3);
    for (u32 n = 0; n < 10; ++n) {
      for (const u32 off : {0x00u, 0x10u, 0x20u, 0x30u, 0x40u, 0x50u, 0x80u}) {
        // Each register gets its own value, such as 0xAA000950 for channel 9 at offset 0x50, so a
        // clear that hits the wrong channel or offset shows up in the comparison.
        Put32(kDmaChannelBase[n] + off, 0xAA000000 | n << 8 | off);
      }
    }
    // Bit 0 starts as the opposite of enable. With enable 1 the reset has to set it; with enable 0
    // it is already set and must survive, so both runs end with the same D_CTRL.
    const u32 ctrl = enable == 1 ? 0x12345F02 : 0x12345F03;
    PutWords(kDCtrl, {ctrl});
    for (const u32 r : {kDPcr, kDSqwc, kDRbsr, kDRbor}) Put32(r, 0x5555);
    Poison(game::kDmaSettingsCopy, 20);
    // Channel 1's registers and D_STAT scripted and logged.
    ScriptedRegister d_stat(kDStat);
    d_stat.Reads({0x00E700E7});
    // Held by pointer so that the registers stay in place while the vector grows and live until
    // the end of the pass.
    std::vector<std::unique_ptr<ScriptedRegister>> channel;
    for (const u32 off : {0x00u, 0x10u, 0x20u, 0x30u, 0x40u, 0x50u, 0x80u}) {
      channel.push_back(std::make_unique<ScriptedRegister>(kVif1 + off));
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, {enable});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, 0x00287970, Returns::kWord).Word(), enable == 1 ? 0 : 1) << "D_CTRL bit 0 on entry";
    std::string writes;
    for (const RegisterAccess& a : DeviceLog()) {
      if (a.kind == 'W') writes += Hex32(a.address) + "=" + Hex32(static_cast<u32>(a.value)) + " ";
    }
    // QWC at offset 0x20 is missing because the reset leaves it alone. In D_STAT, writing 1 clears
    // a status bit in the low half and flips a mask bit in the high half. The first write
    // therefore clears status, leaving out bits 5 to 7. The second flips off only masks that read
    // as set: 0x00E7 without bits 5 to 7 is 0x0007, written as 0x00070000.
    EXPECT_EQ(writes,
              "0x10009080=0x00000000 0x10009000=0x00000000 0x10009030=0x00000000 0x10009010=0x00000000 "
              "0x10009050=0x00000000 0x10009040=0x00000000 0x1000E010=0x0000FF1F 0x1000E010=0x00070000 ");
    for (u32 n = 0; n < 10; ++n) {
      // Channel 1 is covered by the write log above.
      if (n == 1) continue;
      const bool marked = n == 0 || n == 2 || n == 8 || n == 9;
      for (const u32 off : {0x00u, 0x10u, 0x20u, 0x30u, 0x40u, 0x50u, 0x80u}) {
        const u32 expected = marked && off != 0x20 ? 0 : 0xAA000000 | n << 8 | off;
        EXPECT_EQ(Get32(kDmaChannelBase[n] + off), expected) << "channel " << n << " +" << off;
      }
    }
    // The zero record selects channel 0 three times: MFIFO drain code 3 in bits 2 and 3 gives
    // 0x0C, stall source code 2 in bits 4 and 5 gives 0x20, and stall drain code 1 in bits 6 and 7
    // gives 0x40. With bit 0 that makes 0x6D. Release 0 clears bit 1 but leaves the cycle field in
    // bits 8 to 10 as it was.
    EXPECT_EQ(Get32(kDCtrl), 0x12345F6Du) << "codes of channel 0, bit 1 cleared, bit 0 set or kept";
    for (const u32 r : {kDPcr, kDSqwc, kDRbsr, kDRbor}) EXPECT_EQ(Get32(r), 0u);
    EXPECT_EQ(GetBytes(game::kDmaSettingsCopy, 20), std::vector<u8>(20, 0));
    EXPECT_EQ(GetBytes(kTestSp - 80, 20), std::vector<u8>(20, 0)) << "the record at the bottom of the frame";
    EXPECT_EQ(heads.Count(0x00287970), 10u) << "each channel a yield point";
    EXPECT_EQ(heads.Count(0x00287910), 20u) << "each byte cleared a yield point";
  }
}

// The four head bytes are stall source, stall drain, MFIFO drain and release cycle. They are
// checked in that order before anything is written, so the first bad byte picks the error code and
// a refused record changes neither registers nor copy. Channel numbers must be below 10, and the
// release cycle below 7.
TEST(DmaSettings, TheRecordIsCheckedComposedIntoTheRegistersAndCopied) {
  struct Case {
    const char* what;
    std::vector<u8> head;  // bytes +0 to +3
    i32 result;
    u32 ctrl;  // D_CTRL afterwards (0x00000701 before)
  };
  // clang-format off
  const Case cases[] = {
      {"release cycle 6", {1, 2, 3, 6}, 0, 0x000005D7},
      {"release cycle 2", {0, 0, 0, 2}, 0, 0x0000014B},
      {"release off", {9, 9, 9, 0}, 0, 0x0000079D},
      {"stall source 10, release 7", {10, 0, 0, 7}, -1, 0x00000701},
      {"stall drain 10", {0, 10, 0, 0}, -2, 0x00000701},
      {"MFIFO drain 10", {0, 0, 10, 0}, -3, 0x00000701},
      {"release 7", {0, 0, 0, 7}, -4, 0x00000701},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00287A60, 0x00287C38});
    // Code tables: channel n's codes are n mod 4, (n + 1) mod 4 and (n + 2) mod 4.
    for (u32 n = 0; n < 10; ++n) {
      // The three tables give different codes for the same channel, so a lookup in the wrong table
      // changes D_CTRL.
      Put8(0x0042FAB8 + n, static_cast<u8>(n % 4));
      Put8(0x0042FAC8 + n, static_cast<u8>((n + 1) % 4));
      Put8(0x0042FAD8 + n, static_cast<u8>((n + 2) % 4));
    }
    Put32(kDCtrl, 0x00000701);
    for (const u32 r : {kDPcr, kDSqwc, kDRbsr, kDRbor}) Put32(r, 0x5555);
    // Four bytes more than the 20-byte record, to catch a copy that runs too far.
    Poison(game::kDmaSettingsCopy, 24);
    const u32 record = 0x00300004;  // word-aligned, not 8-byte aligned
    PutBytes(record, k.head);
    PutWords(record + 4, {0x22221111, 0x44443333, 0x00080000, 0x0000FFFF});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    EXPECT_EQ(CallGuest(ctx, 0x00287A60, Returns::kWord).Word(), k.result);
    EXPECT_EQ(Get32(kDCtrl), k.ctrl);
    if (k.result != 0) {
      for (const u32 r : {kDPcr, kDSqwc, kDRbsr, kDRbor}) EXPECT_EQ(Get32(r), 0x5555u);
      EXPECT_EQ(GetBytes(game::kDmaSettingsCopy, 20), std::vector<u8>(20, 0xCD));
      continue;
    }
    // The halfwords at +4 and +6 are swapped on the way: 0x1111 from +4 goes to the high half and
    // 0x2222 from +6 to the low half. The other three words go over unchanged, +12 to D_RBOR and
    // +16 to D_RBSR.
    EXPECT_EQ(Get32(kDPcr), 0x11112222u);
    EXPECT_EQ(Get32(kDSqwc), 0x44443333u);
    EXPECT_EQ(Get32(kDRbor), 0x00080000u);
    EXPECT_EQ(Get32(kDRbsr), 0x0000FFFFu);
    EXPECT_EQ(GetBytes(game::kDmaSettingsCopy, 24), [&] {
      std::vector<u8> v = GetBytes(record, 20);
      v.insert(v.end(), {0xCD, 0xCD, 0xCD, 0xCD});
      return v;
    }());
    // And back out to another word-aligned record, nothing around it touched.
    const u32 out = 0x00310004;
    // Covers one guard word before the record, its 20 bytes and one guard word after it.
    Poison(out - 4, 28);
    Context back = NewGuestContext();
    SetArgs(back, {out});
    EXPECT_EQ(CallGuest(back, 0x00287C38, Returns::kWord).v0, out);
    EXPECT_EQ(GetBytes(out, 20), GetBytes(record, 20));
    EXPECT_EQ(Get32(out - 4), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(out + 20), 0xCDCDCDCDu);
  }
}

TEST(DmaSmallRoutines, HandlesModeWordStallAddressClearsAndStops) {
  GuestTable table;
  UseRows(table, {game::kChannel, 0x00287A50, 0x00287C70, 0x00287910, 0x002883C8, 0x002883E8, 0x00288430});
  ChannelTable();
  // A new context for each call keeps registers from leaking between calls, while guest memory
  // carries over, which the read-back checks rely on.
  auto call = [](u32 routine, std::initializer_list<u64> args) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, args);
    return CallGuest(ctx, routine, Returns::kWord).v0;
  };
  EXPECT_EQ(call(game::kChannel, {9}), 0x1000D400u);
  EXPECT_EQ(call(game::kChannel, {10}), 0u);
  // Taken as unsigned, -1 is far above the last channel number and gives 0 like 10 does.
  EXPECT_EQ(call(game::kChannel, {~u64{0}}), 0u);
  Put32(0x0042FA78, 0x80000001);
  // The routine swaps: it stores the new word and returns the old one.
  EXPECT_EQ(call(0x00287A50, {7}), R(0x80000001));
  EXPECT_EQ(Get32(0x0042FA78), 7u);
  Put32(kDStadr, 0x90000000);
  EXPECT_EQ(call(0x00287C70, {~u64{0}}), R(0x90000000));
  EXPECT_EQ(Get32(kDStadr), 0x90000000u) << "-1 only reads";
  EXPECT_EQ(call(0x00287C70, {0x1234}), R(0x90000000));
  EXPECT_EQ(Get32(kDStadr), 0x1234u);
  Poison(0x00300000, 8);
  // The result is -1 whatever the count, and a count of 0 has to end at once. The next call clears
  // five bytes from the odd address 0x00300001, and the byte on each side must keep its fill.
  EXPECT_EQ(call(0x00287910, {0x00300001, 0}), ~u64{0});
  EXPECT_EQ(call(0x00287910, {0x00300001, 0x100000005ull}), ~u64{0}) << "the low 32 bits of the count";
  EXPECT_EQ(GetBytes(0x00300000, 8), (std::vector<u8>{0xCD, 0, 0, 0, 0, 0, 0xCD, 0xCD}));
  for (const u32 stop : {0x002883C8u, 0x002883E8u}) {
    Put32(kChcr, 0x145);
    EXPECT_EQ(call(stop, {kVif1}), 1u);
    EXPECT_EQ(Get32(kChcr), 0x45u);
    // The log keeps growing within this test, so the accesses of the idle stop are counted from
    // here.
    const size_t logged = DeviceLog().size();
    ScriptedRegister idle(kChcr);
    EXPECT_EQ(call(stop, {kVif1}), 0u);
    ASSERT_EQ(DeviceLog().size(), logged + 2) << "one read, one write";
    EXPECT_EQ(DeviceLog().back().value, 0x45u) << "written back unchanged";
  }
  EXPECT_EQ(call(0x00288430, {}), 0u);
}

// Two routines jump into printf and two call it. A jump leaves the caller's return address in ra,
// so printf returns straight to the caller with its own result; a call runs in a 16-byte frame and
// the routine then returns 0.
TEST(DmaMessages, TheMessageRoutinesPrintTheirFixedMessages) {
  struct Case {
    u32 routine;
    u32 message;
    bool tail;  // continues into printf: a1-a3 and printf's result pass through
  };
  // clang-format off
  const Case cases[] = {
      {0x002881E8, 0x0043B398, true}, {0x00288390, 0x0043B3C0, false},
      {0x002883B8, 0x0043B3E8, true}, {0x00288408, 0x0043B418, false},
  };
  // clang-format on
  GuestTable table;
  UseRows(table, {0x002881E8, 0x00288390, 0x002883B8, 0x00288408});
  StandIns stand_ins;
  // A nonzero result separates a routine that passes printf's value through from one that returns
  // 0.
  stand_ins.Add(game::kPrintf, StandIns::Returns(23));
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 2, 3, 4});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), k.tail ? 23 : 0);
    const RecordedCall& call = stand_ins.Calls(game::kPrintf).back();
    EXPECT_EQ(call.Arg(0), k.message);
    if (k.tail) {
      // Only a0 is replaced, by the message address; a1 to a3 still hold 2, 3 and 4.
      EXPECT_EQ(call.Arg(1), 2u);
      EXPECT_EQ(call.Arg(3), 4u);
      EXPECT_EQ(call.Ra(), kReturnSentinel);
    } else {
      EXPECT_EQ(call.Sp(), kTestSp - 16);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
