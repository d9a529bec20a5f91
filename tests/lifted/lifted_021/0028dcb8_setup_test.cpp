// The movie library's set-up at its interface: the IPU_TO chain over a buffer with its tags, the
// stop and reset of the IPU and its channels, the bitstream mode, the prediction job addresses,
// the default save and restore callbacks; sceMpegInit, sceMpegCreate, sceMpegReset, the
// reference clearing and the input buffer routine, over scripted device registers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;
using movie::kIpuCmd;
using movie::kIpuCtrl;

// Builds the line expected in the device log for one register write: the value in at least eight
// hex digits, then the access width in bytes. The closing newline lets expected lines be joined
// with + into a sequence, so a comparison checks the order of accesses as well as their values.
std::string W(u32 address, u64 value, u32 width = 4) {
  char line[96];
  std::snprintf(line, sizeof line, "W 0x%08X = 0x%08llX (%u)\n", address, static_cast<unsigned long long>(value),
                width);
  return line;
}
// The read counterpart of W; a logged read carries no width.
std::string Rd(u32 address, u64 value) {
  char line[96];
  std::snprintf(line, sizeof line, "R 0x%08X -> 0x%08llX\n", address, static_cast<unsigned long long>(value));
  return line;
}

// Scripted registers for every channel and IPU word the set-up routines touch.
struct Devices {
  // Holding the fakes through unique_ptr keeps each one at a fixed address while the vector grows,
  // so the raw ctrl pointer stays usable for as long as this struct lives.
  std::vector<std::unique_ptr<ScriptedRegister>> registers;
  ScriptedRegister* ctrl = nullptr;
  // The order of this list matters: the sceMpegInit test picks its registers by index, with 0 for
  // D3_CHCR and 3 for D4_CHCR. Insert new registers after those or adjust the indices there.
  Devices() {
    for (const u32 a :
         {kD3Chcr, kD3Madr, kD3Qwc, kD4Chcr, kD4Madr, kD4Qwc, kD4Tadr, kD9Chcr, kD9Qwc, kIpuCmd, kIpuCtrl}) {
      registers.push_back(std::make_unique<ScriptedRegister>(a));
      if (a == kIpuCtrl) ctrl = registers.back().get();
    }
  }
};

// ---- the IPU_TO chain ----

TEST(InputChain, OneTagPerChunkOfAtMost0xFFF40BytesThenTheChannelStartsInChainMode) {
  // The low half of a DMA tag holds the quadword count in its low 16 bits, the tag kind in bits 28
  // to 30 and the data address from bit 32 up. Kind 3 (0x30000000) is ref, which goes on to the
  // next tag; kind 0 is refe, which ends the chain. A full chunk of 0xFFF40 bytes is 0xFFF4
  // quadwords. Length 0xFFF50 therefore gives a ref tag of 0xFFF4 and a refe tag of 1, whose
  // address is 0xFFF40 further on.
  constexpr u32 kData = 0x00E12340;
  constexpr u64 kAddress = static_cast<u64>(kData) << 32;
  struct Case {
    u64 length;
    std::vector<u64> tags;
  };
  // clang-format off
  const Case cases[] = {
      {0x10, {kAddress | 1}},
      {0x19, {kAddress | 2}},  // the partial quadword counts
      {0xFFF40, {kAddress | 0xFFF4}},
      {0xFFF50, {0x30000000 | kAddress | 0xFFF4, static_cast<u64>(kData + 0xFFF40) << 32 | 1}},
      {3 * 0xFFF40, {0x30000000 | kAddress | 0xFFF4, 0x30000000 | static_cast<u64>(kData + 0xFFF40) << 32 | 0xFFF4,
                     static_cast<u64>(kData + 2 * 0xFFF40) << 32 | 0xFFF4}},
      // Past 2 GiB the bytes left turn negative as a 32-bit value: one ref tag with nothing after it.
      {0xFFFFFFF0, {0x30000000 | kAddress | 0xFFF4}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE("length " + std::to_string(k.length));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kStartInput});
    Devices devices;
    // Room for four tags and one quadword more. The longest chain here has three tags, so the word
    // after the last tag is always inside the poisoned range.
    Poison(game::kTagListDma, 16 * 4 + 16);
    MemorySnapshot snapshot({{game::kTagListDma, 16 * 4 + 16}});
    Context ctx = NewGuestContext();
    // The pointer passed is 0xA0E12340, while the tags must hold 0x00E12340. The length goes in as
    // a zero-extended 64-bit value, so 0xFFFFFFF0 counts as positive on entry and gets its first
    // tag.
    SetArgs(ctx, {0xA0000000u | kData, k.length});  // the address bits above 28 are dropped
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, kStartInput, Returns::kWord).v0, 0x105u);
    for (size_t i = 0; i < k.tags.size(); ++i) {
      EXPECT_EQ(Get64(game::kTagListDma + 16 * i), k.tags[i]) << "tag " << i;
      EXPECT_EQ(Get64(game::kTagListDma + 16 * i + 8), 0xCDCDCDCDCDCDCDCDull) << "the upper half is not written";
    }
    EXPECT_EQ(Get32(game::kTagListDma + 16 * k.tags.size()), 0xCDCDCDCDu) << "nothing past the last tag";
    // The start bit is in the value written to CHCR, so that write has to come last. QWC is zeroed
    // before it because a channel started in chain mode with a count left over would first move
    // that many quadwords before reading a tag.
    EXPECT_EQ(DescribeDeviceLog(), W(kD4Tadr, game::kTagListDma) + W(kD4Qwc, 0) + W(kD4Chcr, 0x105));
    EXPECT_EQ(heads.Count(kStartInput), k.tags.size()) << "one unit a pass";
  }
}

// The lengths are 0, -1 and the lowest 32-bit integer, the negative ones sign-extended to 64 bits.
// Unlike the zero-extended 0xFFFFFFF0 of the test above, these are already negative on entry, so
// the loop makes no pass at all.
TEST(InputChain, ALengthOfZeroOrLessWritesNoTagButStillStartsTheChannel) {
  // What the game's routine does; its callers never pass such a length.
  for (const u64 length : {u64{0}, ~u64{0}, u64{0xFFFFFFFF80000000}}) {
    SCOPED_TRACE(std::to_string(static_cast<i64>(length)));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kStartInput});
    Devices devices;
    Poison(game::kTagListDma, 32);
    MemorySnapshot snapshot({{game::kTagListDma, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00E12340, length});
    EXPECT_EQ(CallGuest(ctx, kStartInput, Returns::kWord).v0, 0x105u);
    // An empty description means that the poisoned tag list is unchanged.
    EXPECT_EQ(snapshot.Describe(), "");
    EXPECT_EQ(DescribeDeviceLog(), W(kD4Tadr, game::kTagListDma) + W(kD4Qwc, 0) + W(kD4Chcr, 0x105));
  }
}

// ---- stop, reset and modes ----

TEST(IpuReset, StopsTheThreeChannelsResetsTheIpuAndWaitsThroughTheBusyTest) {
  GuestTable table;
  UseRows(table, {kStopAndReset});
  StandIns stand_ins;
  stand_ins.Add(kIpuBusyTest, StandIns::Returns(0));
  Devices devices;
  // Both words start with values other than the expected ones, so the checks below can pass only
  // if the routine writes them.
  Put32(game::kStale, 0);
  Put32(game::kDcReset, 7);
  Context ctx = NewGuestContext();
  // Junk arguments: the zeros the busy test receives must then come from the routine itself and
  // not from its caller.
  SetArgs(ctx, {0x55, 0x66});
  EXPECT_EQ(CallGuest(ctx, kStopAndReset, Returns::kWord).v0, 0u);
  EXPECT_EQ(Get32(game::kStale), 1u) << "the bit cache is stale";
  EXPECT_EQ(Get32(game::kDcReset), 0u);
  // All three channels are stopped through CHCR before any count is cleared, and the IPU reset
  // bit, bit 30 of IPU_CTRL, is written once the channels are quiet.
  EXPECT_EQ(DescribeDeviceLog(), W(kD3Chcr, 0) + W(kD4Chcr, 0) + W(kD9Chcr, 0) + W(kD3Qwc, 0) + W(kD4Qwc, 0) +
                                     W(kD9Qwc, 0) + W(kIpuCtrl, 0x40000000));
  ASSERT_TRUE(CallsAre(stand_ins, {kIpuBusyTest}));
  const RecordedCall& wait = stand_ins.Calls(kIpuBusyTest)[0];
  EXPECT_EQ(wait.Arg(0), 0u) << "the waiting form";
  EXPECT_EQ(wait.Arg(1), 0u);
  EXPECT_EQ(wait.Ra(), kReturnSentinel) << "continued in, not called";
}

// MP1 is bit 23, 0x00800000. Each case expects one read and one write with the other 31 bits
// carried over: 0xFFFFFFFF in mode 0 becomes 0xFF7FFFFF, and 0x8F0000F0 in mode 1 becomes
// 0x8F8000F0.
TEST(IpuReset, TheBitstreamModeReplacesOnlyMp1) {
  struct Case {
    u32 before;
    u32 mode;
    u32 after;
  };
  for (const Case& k : {Case{0x00000000, 1, 0x00800000}, Case{0xFFFFFFFF, 0, 0xFF7FFFFF},
                        Case{0x8F0000F0, 1, 0x8F8000F0}, Case{0x00800000, 0, 0x00000000}}) {
    SCOPED_TRACE(Hex32(k.before) + " mode " + std::to_string(k.mode));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kBitstreamMode});
    ScriptedRegister ctrl(kIpuCtrl);
    ctrl.Reads({k.before});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.mode});
    CallGuest(ctx, kBitstreamMode);
    EXPECT_EQ(DescribeDeviceLog(), Rd(kIpuCtrl, k.before) + W(kIpuCtrl, k.after));
  }
}

TEST(IpuReset, Mpeg1ModeClearsTheMpeg2FlagAndSetsMp1) {
  GuestTable table;
  UseRows(table, {kMpeg1Mode, kBitstreamMode});
  ScriptedRegister ctrl(kIpuCtrl);
  // The two low bits set here must come back in the written value, 0x00800030, which shows that
  // the mode change keeps the rest of the register.
  ctrl.Reads({0x00000030});
  Put32(game::kMpeg2, 1);
  Context ctx = NewGuestContext();
  CallGuest(ctx, kMpeg1Mode);
  EXPECT_EQ(Get32(game::kMpeg2), 0u);
  EXPECT_EQ(DescribeDeviceLog(), Rd(kIpuCtrl, 0x30) + W(kIpuCtrl, 0x00800030));
}

TEST(IpuReset, ThePredictionJobsGetTheirWindowsFromTheBaseWord) {
  GuestTable table;
  UseRows(table, {kPredictionJobs, kBitstreamMode});
  ScriptedRegister ctrl(kIpuCtrl);
  ctrl.Reads({0});
  // A base other than the start of the scratchpad, so an address built from a fixed constant
  // instead of the base word would show.
  constexpr u32 B = 0x70000400;
  Put32(game::kPredictionBase, B);
  Put32(game::kJobIndex, 1);
  Poison(game::kPredictionJob0, 0x280);
  MemorySnapshot snapshot({{game::kPredictionJob0, 0x280}});
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kPredictionJobs, Returns::kWord).v0, R(B));
  // Each job holds two addresses 0x1800 apart, and the second job's pair lies 0x1B00 above the
  // first's: 0x1B00 + 0x1800 = 0x3300.
  EXPECT_EQ(Get32(game::kPredictionJob0 + 0), B);
  EXPECT_EQ(Get32(game::kPredictionJob0 + 4), B + 0x1800);
  EXPECT_EQ(Get32(game::kPredictionJob1 + 0), B + 0x1B00);
  EXPECT_EQ(Get32(game::kPredictionJob1 + 4), B + 0x3300);
  EXPECT_EQ(Get32(game::kJobIndex), 0u);
  // Only the first two words of each job may change; the rest of the 0x280 bytes must keep the
  // poison.
  EXPECT_EQ(snapshot.ChangesOutside({{game::kPredictionJob0, 8}, {game::kPredictionJob1, 8}}), "");
  EXPECT_EQ(DescribeDeviceLog(), Rd(kIpuCtrl, 0) + W(kIpuCtrl, 0x00800000)) << "MPEG-1 mode";
}

// Each callback gets the decoder record, loads the state address from its word 0x40 and passes on
// state + 0x4C, the save area that creation leaves unwritten. The routine's result, 0x77 here,
// goes straight back to the caller.
TEST(IpuReset, TheDefaultCallbacksContinueInTheSaveAndRestoreRoutinesWithTheSaveArea) {
  for (const auto& [callback, routine] :
       {std::pair{kSaveCallback, kSaveTransfers}, std::pair{kRestoreCallback, kRestoreTransfers}}) {
    SCOPED_TRACE(Hex32(callback));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {callback});
    StandIns stand_ins;
    stand_ins.Add(routine, StandIns::Returns(0x77));
    Put32(kRecord + 0x40, kWork);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    EXPECT_EQ(CallGuest(ctx, callback, Returns::kWord).v0, 0x77u);
    ASSERT_TRUE(CallsAre(stand_ins, {routine}));
    EXPECT_EQ(stand_ins.Calls(routine)[0].Arg(0), kWork + 0x4C);
    EXPECT_EQ(stand_ins.Calls(routine)[0].Ra(), kReturnSentinel);
  }
}

// ---- sceMpegInit ----

TEST(DecoderSetUp, InitStopsBothIpuChannelsByReadModifyWriteThenInitialisesTheIpu) {
  // Only the start bit, bit 8 of CHCR, is cleared: 0x145 becomes 0x45 and 0xFFFFFFFF becomes
  // 0xFFFFFEFF. For each channel QWC is zeroed first, and channel 3 is finished before channel 4.
  // The result of the IPU initialisation is returned as it is.
  GuestTable table;
  UseRows(table, {kInit});
  StandIns stand_ins;
  stand_ins.Add(kIpuInit, StandIns::Returns(R(0x80001234)));
  Devices devices;
  devices.registers[0]->Reads({0x00000145});  // D3_CHCR
  devices.registers[3]->Reads({0xFFFFFFFF});  // D4_CHCR
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kInit, Returns::kWord).v0, R(0x80001234));
  EXPECT_EQ(DescribeDeviceLog(), W(kD3Qwc, 0) + Rd(kD3Chcr, 0x145) + W(kD3Chcr, 0x45) + W(kD4Qwc, 0) +
                                     Rd(kD4Chcr, 0xFFFFFFFF) + W(kD4Chcr, 0xFFFFFEFF));
  ASSERT_TRUE(CallsAre(stand_ins, {kIpuInit}));
  EXPECT_EQ(stand_ins.Calls(kIpuInit)[0].Ra(), kReturnSentinel);
}

// ---- sceMpegCreate and sceMpegReset ----

// The rows of the creation chain, the IPU busy test of the other slice stood in for.
struct CreateChain {
  GuestTable table;
  StandIns stand_ins;
  Devices devices;
  // Everything from creation down to the bitstream mode runs for real, so these tests see the
  // combined effect and the device order of the whole chain. Only the busy test and the reporting
  // routine are replaced.
  CreateChain() {
    UseRows(table, {game::kMpegCreate, kPoolInit, kPoolAlloc, kPoolMark, game::kMpegReset, kClearReferences,
                    kPredictionJobs, kStopAndReset, kMpeg1Mode, kBitstreamMode});
    stand_ins.Add(kIpuBusyTest, StandIns::Returns(0));
    // The answer 1 differs from the 0 that a failed creation returns, so that 0 cannot be the
    // report's result passed along.
    stand_ins.Add(kReport, StandIns::Returns(1));
  }
};

// Returns the outcome of creation in v0: the pool mark on success, 0 when the work area cannot
// hold the state.
GuestResult Create(u32 area, u32 size) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, area, size});
  return CallGuest(ctx, game::kMpegCreate, Returns::kWord);
}

// The area is rounded up to a multiple of 4 and must then still hold the 280-byte state. From
// 0x00610001 that loses 3 bytes, so 282 leaves 279, one short. A size of 0 at 0x00610003 loses 1
// and leaves -1, which must be treated as signed to be refused.
TEST(DecoderSetUp, AWorkAreaTooSmallAfterRoundingIsReportedAndTouchesNothing) {
  struct Case {
    u32 area, size;
    u32 lost;
    i32 avail;
  };
  for (const Case& k : {Case{0x00610001, 282, 3, 279}, Case{0x00610000, 279, 0, 279}, Case{0x00610003, 0, 1, -1}}) {
    SCOPED_TRACE(Hex32(k.area) + " size " + std::to_string(k.size));
    ResetRuntime();
    CreateChain chain;
    Poison(kRecord, 0x48);
    Poison(0x00610000, 0x200);
    Put32(game::kCurrentDecoder, 0x00123450);
    // Besides the record and the area, the snapshot covers the current decoder word and the nine
    // descriptor pointers, so a refused creation must leave the shared state alone too.
    MemorySnapshot snapshot(
        {{kRecord, 0x48}, {0x00610000, 0x200}, {game::kCurrentDecoder, 4}, {game::kFrameSlot0, 36}});
    EXPECT_EQ(Create(k.area, k.size).v0, 0u);
    ASSERT_TRUE(CallsAre(chain.stand_ins, {kReport}));
    const RecordedCall& report = chain.stand_ins.Calls(kReport)[0];
    EXPECT_EQ(report.Arg(0), kAreaTooSmall);
    EXPECT_EQ(report.Arg(1), k.lost);
    EXPECT_EQ(report.Arg(2), R(static_cast<u32>(k.avail)));
    EXPECT_EQ(snapshot.Describe(), "");
    EXPECT_EQ(DescribeDeviceLog(), "");
  }
}

// The pool starts right behind the state, at state + 0x118, and the 1536-byte table has to begin
// on a multiple of 8. From 0x00610000 the pool base 0x00610118 already fits. From 0x00610004 the
// base is 0x0061011C, so alignment costs 4 bytes and 1536 no longer suffice.
TEST(DecoderSetUp, TheStreamCallbackTableAndTheMarkFollowTheStateWhenTheyFit) {
  struct Case {
    const char* what;
    u32 area, size;
    u32 state;
    u32 table;  // 0: the allocation fails
    u32 mark;
  };
  const Case cases[] = {
      {"a multiple of 8, exactly enough", 0x00610000, 280 + 1536, 0x00610000, 0x00610118, 0x00610118 + 1536},
      {"4 mod 8: four bytes short", 0x00610004, 280 + 1536, 0x00610004, 0, 0x0061011C},
      {"1 mod 4, size 283: an empty pool", 0x00610001, 283, 0x00610004, 0, 0x0061011C},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    CreateChain chain;
    Poison(0x00610000, 0x800);
    // A failed table allocation does not make creation fail: the mark is still returned, and it
    // then equals the pool base because nothing was taken.
    EXPECT_EQ(Create(k.area, k.size).v0, R(k.mark));
    EXPECT_EQ(Get32(kRecord + 0x40), k.state);
    EXPECT_EQ(Get32(k.state + 0x44), k.table);
    EXPECT_EQ(Get32(k.state + 0x108), k.state + 0x118) << "pool base";
    EXPECT_EQ(Get32(k.state + 0x10C), k.size - (k.state - k.area) - 280) << "pool size";
    EXPECT_EQ(Get32(k.state + 0x114), k.mark) << "the mark";
    // The full pool is reported before the reset reaches the busy test, which shows that creation
    // carries on to the end with a null table pointer.
    if (k.table == 0) {
      ASSERT_TRUE(CallsAre(chain.stand_ins, {kReport, kIpuBusyTest}));
      EXPECT_EQ(chain.stand_ins.Calls(kReport)[0].Arg(0), kPoolFull);
    } else {
      EXPECT_TRUE(CallsAre(chain.stand_ins, {kIpuBusyTest}));
    }
  }
}

TEST(DecoderSetUp, CreateLaysOutBothRecordsAndResetsTheDecoderAndIpu) {
  CreateChain chain;
  constexpr u32 S = kWork;
  Poison(kRecord, 0x48);
  // The state gets another fill byte than the record, so an untouched word tells which of the two
  // it belongs to.
  Poison(S, 0x800, 0xC3);
  // The descriptor table as the game's data held it: the reference clearing works on these.
  for (u32 k = 0; k < 9; ++k) Put32(game::kFrameSlot0 + 4 * k, k == 3 ? 0 : 0x00650000 + 0x100 * k);
  // Block 3 gets its marker too, although its table entry is 0, so the check below can tell that
  // the clearing skipped the null entry.
  for (u32 k = 0; k < 9; ++k) Put32(0x00650000 + 0x100 * k + 0x28, 0x2828);
  Put32(game::kPredictionBase, 0x70000000);
  Put32(game::kPictureCounter, 33);
  Put32(game::kMpeg2, 1);
  // The fake's reads are scripted: the log below expects 0 from the second read as well, although
  // 0x00800000 was written in between.
  chain.devices.ctrl->Reads({0x00000000});
  EXPECT_EQ(Create(S, 0x10000).v0, R(S + 0x118 + 1536));

  // The decoder record.
  EXPECT_EQ(Get32(kRecord + 0x00), 0u);
  EXPECT_EQ(Get32(kRecord + 0x04), 0u);
  EXPECT_EQ(Get32(kRecord + 0x08), 0u);
  EXPECT_EQ(Get32(kRecord + 0x0C), 0xCDCDCDCDu) << "not written";
  for (const u32 o : {0x10u, 0x18u, 0x28u, 0x30u}) EXPECT_EQ(Get64(kRecord + o), ~0ull) << Hex32(o);
  for (const u32 o : {0x20u, 0x38u}) EXPECT_EQ(Get64(kRecord + o), 0ull) << Hex32(o);
  EXPECT_EQ(Get32(kRecord + 0x40), S);
  // The state: the callbacks, with the default save and restore pair, their arguments untouched.
  const u32 functions[7] = {0, 0, 0x00290170, 0x00290180, 0, 0, 0};
  for (u32 t = 0; t < 7; ++t) {
    // The callback slots are pairs of function and argument, 8 bytes each from 0x0C. The save
    // callback is type 2 at 0x1C and the restore callback type 3 at 0x24.
    EXPECT_EQ(Get32(S + 0x0C + 8 * t), functions[t]) << "type " << t;
    EXPECT_EQ(Get32(S + 0x10 + 8 * t), 0xC3C3C3C3u) << "argument " << t;
  }
  EXPECT_EQ(Get32(S + 0x00), 0u);
  EXPECT_EQ(Get32(S + 0x04), 0u);
  EXPECT_EQ(Get32(S + 0x08), 0u);
  EXPECT_EQ(Get32(S + 0x44), S + 0x118);
  EXPECT_EQ(Get32(S + 0x48), 0u);
  for (u32 o = 0x4C; o < 0x70; o += 4) EXPECT_EQ(Get32(S + o), 0xC3C3C3C3u) << "save area " << Hex32(o);
  EXPECT_EQ(Get32(S + 0x70), 0u);
  EXPECT_EQ(Get32(S + 0x74), 0xC3C3C3C3u);
  EXPECT_EQ(Get64(S + 0x78), 0u);
  EXPECT_EQ(Get32(S + 0x80), 0xFFFFFFFFu);
  EXPECT_EQ(Get64(S + 0x88), 0u);
  EXPECT_EQ(Get32(S + 0x90), 0u);
  for (const u32 o : {0x94u, 0x98u, 0x9Cu}) EXPECT_EQ(Get32(S + o), 0xFFFFFFFFu) << "no limit " << Hex32(o);
  EXPECT_EQ(Get32(S + 0xAC), 0u);
  EXPECT_EQ(Get32(S + 0xB0), 1u);
  for (u32 o = 0xB4; o <= 0xE8; o += 4) EXPECT_EQ(Get32(S + o), 0u) << Hex32(o);
  EXPECT_EQ(Get64(S + 0xF0), ~0ull);
  EXPECT_EQ(Get32(S + 0xF8), 0u);
  for (const u32 o : {0xFCu, 0x100u, 0x104u}) EXPECT_EQ(Get32(S + o), 0u) << "no frame buffer " << Hex32(o);
  EXPECT_EQ(Get32(game::kCurrentDecoder), kRecord);
  // The reference clearing ran on the table as it stood, then the table points at the records.
  for (const u32 k : {0u, 6u, 1u, 4u, 7u}) EXPECT_EQ(Get32(0x00650000 + 0x100 * k + 0x28), 0u) << k;
  // Entries 2, 5 and 8, the last of each group of three, are left out of the reference clearing.
  for (const u32 k : {2u, 5u, 8u}) EXPECT_EQ(Get32(0x00650000 + 0x100 * k + 0x28), 0x2828u) << k;
  EXPECT_EQ(Get32(0x00650300 + 0x28), 0x2828u) << "entry 3 was 0";
  // Had the table been repointed before the clearing, the old blocks checked above would all have
  // kept 0x2828.
  for (u32 k = 0; k < 9; ++k) EXPECT_EQ(Get32(game::kFrameSlot0 + 4 * k), game::kDescriptors + 0x68 * k) << k;
  // Reset: counters, MPEG-1 mode, the prediction jobs.
  EXPECT_EQ(Get32(game::kPictureCounter), 0u);
  EXPECT_EQ(Get32(game::kMpeg2), 0u);
  EXPECT_EQ(Get32(game::kPredictionJob1 + 4), 0x70003300u);
  // The first read and write of IPU_CTRL come from the prediction job set-up. The stop and reset
  // follow, and MPEG-1 mode is then set again because the reset comes after the first setting.
  EXPECT_EQ(DescribeDeviceLog(), Rd(kIpuCtrl, 0) + W(kIpuCtrl, 0x00800000) + W(kD3Chcr, 0) + W(kD4Chcr, 0) +
                                     W(kD9Chcr, 0) + W(kD3Qwc, 0) + W(kD4Qwc, 0) + W(kD9Qwc, 0) +
                                     W(kIpuCtrl, 0x40000000) + Rd(kIpuCtrl, 0) + W(kIpuCtrl, 0x00800000));
}

TEST(DecoderSetUp, ResetClearsTheProgressAndKeepsCallbacksStreamsLimitsAndBuffers) {
  GuestTable table;
  UseRows(table, {game::kMpegReset, kStopAndReset, kMpeg1Mode, kBitstreamMode});
  StandIns stand_ins;
  stand_ins.Add(kIpuBusyTest, StandIns::Returns(0));
  Devices devices;
  devices.ctrl->Reads({0x00000000});
  constexpr u32 S = kWork;
  // With the whole state and record filled, any write outside the ranges listed below shows up as
  // a change.
  Poison(S, 0x118, 0x5A);
  Poison(kRecord, 0x48, 0x5A);
  Put32(kRecord + 0x40, S);
  Put32(game::kPictureCounter, 40);
  Put32(game::kMpeg2, 1);
  MemorySnapshot snapshot({{S, 0x118}, {kRecord, 0x48}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  EXPECT_EQ(CallGuest(ctx, game::kMpegReset, Returns::kWord).v0, 0x00800000u) << "the IPU_CTRL value written last";
  // The permitted changes are the first three words of the state, its words at 0x80 and 0xAC, and
  // the record's word at 0x08. The callbacks, the table pointer, the pool and the frame buffer
  // words lie outside and must survive a reset.
  EXPECT_EQ(snapshot.ChangesOutside({{S + 0x00, 12}, {S + 0x80, 4}, {S + 0xAC, 4}, {kRecord + 0x08, 4}}), "");
  for (const u32 o : {0x00u, 0x04u, 0x08u, 0xACu}) EXPECT_EQ(Get32(S + o), 0u) << Hex32(o);
  EXPECT_EQ(Get32(S + 0x80), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kRecord + 0x08), 0u);
  EXPECT_EQ(Get32(game::kPictureCounter), 0u);
  EXPECT_EQ(Get32(game::kMpeg2), 0u);
  EXPECT_EQ(Get32(game::kStale), 1u);
  ASSERT_TRUE(CallsAre(stand_ins, {kIpuBusyTest}));
  // MP1 is set only after the reset and its wait.
  EXPECT_EQ(DescribeDeviceLog(), W(kD3Chcr, 0) + W(kD4Chcr, 0) + W(kD9Chcr, 0) + W(kD3Qwc, 0) + W(kD4Qwc, 0) +
                                     W(kD9Qwc, 0) + W(kIpuCtrl, 0x40000000) + Rd(kIpuCtrl, 0) +
                                     W(kIpuCtrl, 0x00800000));
}

// The sum is size + 4, rounded up to a multiple of 16: 12 gives 16, while 13 gives 17 and so 32.
// For -20 the sum is -16 and the expected result is 0, as from (size + 19) / 16 * 16 with signed
// division towards zero. Masking the low four bits would give 0xFFFFFFF0 instead.
TEST(DecoderSetUp, TheInputBufferSizeGainsFourBytesAndRoundsUpToSixteen) {
  struct Case {
    u32 size;
    u32 rounded;
  };
  for (const Case& k : {Case{12, 16}, Case{13, 32}, Case{0x1000, 0x1010}, Case{0xFFFFFFEC /* -20 */, 0}}) {
    SCOPED_TRACE(std::to_string(static_cast<i32>(k.size)));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kInput});
    StandIns stand_ins;
    stand_ins.Add(kStartInput, StandIns::Returns(0x105));
    Context ctx = NewGuestContext();
    // The first argument is a junk value that must not reach the transfer; the buffer and the size
    // are the second and third.
    SetArgs(ctx, {0x555, 0x00E00000, R(k.size)});
    EXPECT_EQ(CallGuest(ctx, kInput, Returns::kWord).v0, 0x105u);
    EXPECT_EQ(Get32(game::kInputBuffer), 0x00E00000u);
    EXPECT_EQ(Get32(game::kInputSize), k.rounded);
    ASSERT_TRUE(CallsAre(stand_ins, {kStartInput}));
    // The transfer gets the rounded size, the same value that is stored in the size word, and its
    // result is what the input routine returns.
    const RecordedCall& call = stand_ins.Calls(kStartInput)[0];
    EXPECT_EQ(call.Arg(0), 0x00E00000u);
    EXPECT_EQ(call.Arg(1), R(k.rounded));
    EXPECT_EQ(call.Ra(), kReturnSentinel);
  }
}

}  // namespace
}  // namespace zo2zori::testing
