// The GS library's path synchronisation and image transfers at their interface: the wait for
// DMA channels 1 and 2, VIF1 and the GIF with its shared poll bound and its time-out report; the
// upload packet with its pixel-size table and its send on channel 2; the download packet and the
// download with its DMA and FIFO split, its TRXREG rewrite, its interrupt mask and its time-outs.
// Uploads and downloads also run on the real DMA channels, VIF1 and the software GS, checked
// against GS memory and against each other in round trips of every pixel size.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace gslib;

std::vector<u64> Doublewords(u32 address, u32 count) {
  std::vector<u64> out;
  for (u32 i = 0; i < count; ++i) out.push_back(Get64(address + 8 * i));
  return out;
}

// The units of a stretch charged whole: one at each instruction from from up to to.
void Charged(std::vector<u32>& units, u32 from, u32 to) {
  for (u32 at = from; at < to; at += 4) units.push_back(at);
}

// The named addresses of the two routines in the per-instruction form and their stretches' ends.
constexpr u32 kUploadNamed[] = {0x00281FBC, 0x00281FC8, 0x00281FDC, 0x00281FE8, 0x00281FF4, 0x00281FFC};
constexpr u32 kUploadEnd = 0x00281F50 + 488;
constexpr u32 kDownloadNamed[] = {0x00282494, 0x002824CC, 0x0028251C, 0x00282554, 0x00282588, 0x002825D4};
constexpr u32 kDownloadEnd = 0x002823F8 + 1688;
u32 NextNamed(const u32 (&cases)[6], u32 at, u32 end) {
  for (const u32 c : cases) {
    if (c > at) return c;
  }
  return end;
}

// ---- path synchronisation ----

TEST(PathSync, ReportsWhatIsBusyReadingEachRegisterOnce) {
  struct Case {
    u32 d1, d2, vif1, gif;
    u64 mask;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0x400, 16},
      {0, 0, 0, 0x800, 16},
      {0, 0, 0x01000000, 0, 4},  // FQC only
      {0, 0, 0x00000002, 0, 4},  // VPS only
      {0x100, 0x100, 0, 0, 3},
      {0xFFFFFEFF, 0xFFFFFEFF, 0xE0FFFFFC, 0xFFFFF3FF, 0},  // everything but the tested bits
      {0x145, 0x101, 0x1F000003, 0xC00, 23},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.mask);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kSync});
    ScriptedRegister d1(kD1Chcr), d2(kD2Chcr), vif1(kVif1Stat), gif(kGifStat);
    d1.Reads({t.d1});
    d2.Reads({t.d2});
    vif1.Reads({t.vif1});
    gif.Reads({t.gif});
    for (const u64 a0 : {u64{1}, u64{0x100000000ull}}) {  // the whole register is tested
      const size_t before = DeviceLog().size();
      Context ctx = NewGuestContext();
      SetArgs(ctx, {a0});
      EXPECT_EQ(CallGuest(ctx, game::kSync, Returns::kWord).v0, t.mask);
      std::vector<u32> read;
      for (size_t i = before; i < DeviceLog().size(); ++i) read.push_back(DeviceLog()[i].address);
      EXPECT_EQ(read, (std::vector<u32>{kD1Chcr, kD2Chcr, kVif1Stat, kGifStat}));
    }
  }
}

TEST(PathSync, WaitsForTheFourPathsInTurnChargingEachReRead) {
  GuestTable table;
  UseRows(table, {game::kSync});
  ScriptedRegister d1(kD1Chcr), d2(kD2Chcr), vif1(kVif1Stat), gif(kGifStat);
  d1.BusyFor(0x100, 2);
  vif1.BusyFor(0x1F000003, 3);
  gif.BusyFor(0xC00, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});  // mode 0: wait
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kSync, Returns::kWord).v0, 0u);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(6, game::kSync)) << "2 + 0 + 3 + 1 re-reads";
  std::string order;
  for (const RegisterAccess& a : DeviceLog())
    order += a.address == kD1Chcr ? '1' : a.address == kD2Chcr ? '2' : a.address == kVif1Stat ? 'V' : 'G';
  EXPECT_EQ(order, "1112VVVVGG");
}

TEST(PathSync, TheBoundIsSharedByTheWaitsAndATimeOutPrintsElevenLines) {
  struct Case {
    const char* what;
    u64 d1_busy, d2_busy, vif1_busy, gif_busy;  // reads that show busy
    u32 format;
    u64 a2;                                     // as the registers stand at the first message
    u64 d1_reads, d2_reads, vif1_reads, gif_reads;  // the waits' and the report's
  };
  const u64 forever = BusyRegister::kForever;
  const Case cases[] = {
      // D1 takes 0x1000000 re-reads; one is left, and D2 is still busy at its second read.
      {"the GIF DMA wait", 0x1000000, 2, 0, 0, 0x0043AD90, 0xABC, 0x1000002, 3, 1, 1},
      {"the VIF1 wait", 0, 0, forever, 0, 0x0043ADC0, 0x1000000, 2, 2, 1 + kPollBound + 1, 1},
      {"the GIF wait", 0, 0, 0, forever, 0x0043AE18, 0, 2, 2, 2, 1 + kPollBound + 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kSync});
    StandIns stand_ins;
    stand_ins.Add(game::kPrintf);
    BusyRegister d1(kD1Chcr, 0x100, t.d1_busy), d2(kD2Chcr, 0x100, t.d2_busy), vif1(kVif1Stat, 0x01000000, t.vif1_busy),
        gif(kGifStat, 0x400, t.gif_busy);
    const u32 registers[] = {kD1Chcr + kTadr, kD1Chcr + kMadr, kD1Chcr + kQwc, kD2Chcr + kTadr, kD2Chcr + kMadr,
                             kD2Chcr + kQwc};
    for (u32 i = 0; i < 6; ++i) Put32(registers[i], 0x80000000 + i);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0, 0xABC});
    EXPECT_EQ(CallGuest(ctx, game::kSync, Returns::kWord).Word(), -1);
    EXPECT_EQ(std::vector<u64>({d1.Reads(), d2.Reads(), vif1.Reads(), gif.Reads()}),
              std::vector<u64>({t.d1_reads, t.d2_reads, t.vif1_reads, t.gif_reads}))
        << "0x1000001 re-reads in all, then one read of each for the report";
    const auto& prints = stand_ins.Calls(game::kPrintf);
    ASSERT_EQ(prints.size(), 11u);
    EXPECT_EQ(prints[0].Arg(0), t.format);
    EXPECT_EQ(prints[0].Arg(1), 0x1000002u);
    EXPECT_EQ(prints[0].Arg(2), t.a2);
    const u32 formats[] = {0x0043ACE0, 0x0043ACF0, 0x0043AD00, 0x0043AD10, 0x0043AD20,
                           0x0043AD30, 0x0043AD40, 0x0043AD50, 0x0043AD60, 0x0043AD78};
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(prints[1 + i].Arg(0), formats[i]) << i;
    EXPECT_EQ(prints[2].Arg(1), 0xFFFFFFFF80000000ull) << "D1_TADR as a signed word";
    EXPECT_EQ(prints[3].Arg(1), 0xFFFFFFFF80000001ull) << "D1_MADR";
    EXPECT_EQ(prints[8].Arg(1), 0xFFFFFFFF80000005ull) << "D2_QWC";
    EXPECT_EQ(prints[0].Sp(), kTestSp - 16);
  }
}

// ---- image upload ----

struct UploadCase {
  const char* what;
  u64 base, width, psm, x, y, w, h;
  u64 bitbltbuf, trxpos, trxreg, image_tag;
};

constexpr u64 kImageTag = 0x8000 | u64{2} << 58;

// clang-format off
const UploadCase kUploadCases[] = {
    {"32-bit 256 x 128", 0x2000, 4, 0, 0, 0, 256, 128, FieldAt(0x2000, 32) | FieldAt(4, 48), 0, 256 | FieldAt(128, 32),
     kImageTag | 8192},
    {"24-bit 10 x 10", 0x100, 1, 1, 5, 7, 10, 10, FieldAt(0x100, 32) | FieldAt(1, 48) | FieldAt(1, 56),
     FieldAt(5, 32) | FieldAt(7, 48),
     10 | FieldAt(10, 32), kImageTag | 18},
    {"16-bit", 0, 2, 10, 0, 0, 64, 4, FieldAt(2, 48) | FieldAt(10, 56), 0, 64 | FieldAt(4, 32), kImageTag | 32},
    {"8-bit", 0, 2, 19, 0, 0, 64, 4, FieldAt(2, 48) | FieldAt(19, 56), 0, 64 | FieldAt(4, 32), kImageTag | 16},
    {"4-bit 3 x 3: nothing whole", 0, 1, 20, 0, 0, 3, 3, FieldAt(1, 48) | FieldAt(20, 56), 0, 3 | FieldAt(3, 32),
     kImageTag},
    {"a format without a size", 0, 1, 5, 0, 0, 64, 64, FieldAt(1, 48) | FieldAt(5, 56), 0, 64 | FieldAt(64, 32),
     kImageTag},
    {"a format of 59 or more", 0, 1, 63, 0, 0, 64, 64, FieldAt(1, 48) | FieldAt(63, 56), 0, 64 | FieldAt(64, 32),
     kImageTag},
    {"a negative format is not below 59", 0, 1, 0xFFFF, 0, 0, 64, 64, FieldAt(1, 48) | (~u64{0} << 56), 0,
     64 | FieldAt(64, 32), kImageTag},
    {"negative sizes spill", 0, 0, 0, 0, 0, 0xFFFF, 1, 0, 0, ~u64{0}, kImageTag | 0x7FFF},
};
// clang-format on

TEST(UploadPacket, AnnouncesTheTransferAndItsQuadwordsBySize) {
  for (const UploadCase& t : kUploadCases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kFillUpload});
    PutUploadTable();
    const u32 packet = 0x00200000;
    Poison(packet - 16, 128);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {packet, t.base, t.width, t.psm, t.x, t.y, t.w, t.h});
    EXPECT_EQ(CallGuest(ctx, game::kFillUpload, Returns::kWord).v0, 6u);
    EXPECT_EQ(Doublewords(packet, 12), (std::vector<u64>{0x1000000000000004ull, 0xE, t.bitbltbuf, 0x50, t.trxpos, 0x51,
                                                         t.trxreg, 0x52, 0, 0x53, t.image_tag, 0}));
    EXPECT_EQ(GetBytes(packet - 16, 16), std::vector<u8>(16, 0xCD));
    EXPECT_EQ(GetBytes(packet + 96, 16), std::vector<u8>(16, 0xCD));
    // Each instruction of the entry's stretch, of the size case the table names (none for 59 and
    // more) and of the size test's stretch, at its address.
    const u32 psm = static_cast<u16>(t.psm);
    std::vector<u32> expected;
    Charged(expected, game::kFillUpload, kUploadNamed[0]);
    const u32 size_case = psm < 59 ? Get32(kUploadTable + 4 * psm) : 0x00281FFC;
    if (size_case != 0x00281FFC) Charged(expected, size_case, NextNamed(kUploadNamed, size_case, kUploadEnd));
    Charged(expected, 0x00281FFC, kUploadEnd);
    EXPECT_EQ(heads.Heads(), expected);
  }
}

TEST(UploadPacket, DataOfMoreThan32767QuadwordsIsRefusedWithAMessage) {
  GuestTable table;
  UseRows(table, {game::kFillUpload});
  StandIns stand_ins;
  stand_ins.Add(game::kPrintf);
  PutUploadTable();
  const u32 packet = 0x00200000;
  Poison(packet, 96);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {packet, 0x1A40, 10, 0, 0, 0, 640, 448});
  EXPECT_EQ(CallGuest(ctx, game::kFillUpload, Returns::kWord).v0, 0u);
  ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), 1u);
  const RecordedCall& print = stand_ins.Calls(game::kPrintf)[0];
  EXPECT_EQ(print.Arg(0), 0x0043AE40u);
  EXPECT_EQ(print.Arg(1), 0x1A400000u) << "the base shifted left by 16";
  EXPECT_EQ(print.Arg(2), 71680u) << "q";
  EXPECT_EQ(print.Arg(3), 0x1A40u);
  EXPECT_EQ(print.Sp(), kTestSp - 16);
  EXPECT_EQ(GetBytes(packet, 96), std::vector<u8>(96, 0xCD)) << "the packet is not touched";
}

TEST(UploadPacket, ATableWordPastTheRoutineIsATailJumpAndAnyInsideItAnEntry) {
  GuestTable table;
  UseRows(table, {game::kFillUpload});
  StandIns stand_ins;
  stand_ins.Add(0x00F10000, StandIns::Returns(0x99));
  PutUploadTable();
  Put32(kUploadTable + 4 * 3, 0x00F10000);
  Put32(kUploadTable + 4 * 4, 0x00281FD0);  // inside the 24-bit case (0x281fc8-0x281fdb)
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x00200000, 0, 1, 3, 0, 0, 8, 8});
  EXPECT_EQ(CallGuest(ctx, game::kFillUpload, Returns::kWord).v0, 0x99u);
  ASSERT_EQ(stand_ins.Calls(0x00F10000).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(0x00F10000)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(stand_ins.Calls(0x00F10000)[0].Arg(3), 3u);
  // The 24-bit case entered at 0x281fd0: its count, charged from there.
  Context entered = NewGuestContext();
  LoopHeads heads(entered);
  SetArgs(entered, {0x00200000, 0, 1, 4, 0, 0, 10, 10});
  EXPECT_EQ(CallGuest(entered, game::kFillUpload, Returns::kWord).v0, 6u);
  EXPECT_EQ(Get64(0x00200000 + 80), kImageTag | 18) << "(3 x 100) >> 4";
  std::vector<u32> expected;
  Charged(expected, game::kFillUpload, kUploadNamed[0]);
  Charged(expected, 0x00281FD0, 0x00281FDC);
  Charged(expected, 0x00281FFC, kUploadEnd);
  EXPECT_EQ(heads.Heads(), expected);
}

// Any of the 122 instructions as the table word: no word stops the run (an entry that loops for
// ever ends at the limit).
TEST(UploadPacket, EveryInstructionIsAnEntry) {
  GuestTable table;
  UseRows(table, {game::kFillUpload});
  StandIns stand_ins;
  stand_ins.Add(game::kPrintf);
  PutUploadTable();
  for (u32 index = 0; index < 122; ++index) {
    Put32(kUploadTable + 4 * 4, game::kFillUpload + 4 * index);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00200000, 0, 1, 4, 0, 0, 8, 8});
    LoopHeads heads(ctx);
    heads.Refill(500).Limit(8);
    std::vector<std::string> slips;
    const std::string outcome = Outcome([&] { CallGuestChecked(ctx, game::kFillUpload, Returns::kWord, &slips); });
    EXPECT_EQ(outcome.find("has no entry for"), std::string::npos)
        << Hex32(game::kFillUpload + 4 * index) << ": " << outcome;
  }
}

// The budget sweep: stopped at any one unit and resumed, the builder builds what one run builds.
TEST(UploadPacket, StoppedAtAnyUnitAndResumedItBuildsAsInOneRun) {
  GuestTable table;
  UseRows(table, {game::kFillUpload});
  StandIns stand_ins;
  stand_ins.Add(game::kPrintf);
  PutUploadTable();
  for (const UploadCase& t : kUploadCases) {
    SCOPED_TRACE(t.what);
    const auto run = [&](Context& ctx) -> std::string {
      Poison(0x00200000, 96);
      SetArgs(ctx, {0x00200000, t.base, t.width, t.psm, t.x, t.y, t.w, t.h});
      std::string out = std::to_string(CallGuest(ctx, game::kFillUpload, Returns::kWord).v0);
      for (const u64 d : Doublewords(0x00200000, 12)) out += " " + std::to_string(d);
      return out;
    };
    BudgetSweep(run, game::kFillUpload, kUploadEnd);
  }
}

TEST(UploadSend, SendsThePacketThenTheDataWithTheImageTagsCountAtSendTime) {
  struct Case {
    u32 packet, data, packet_madr, data_madr;
  };
  for (const Case& t : {Case{0x00200000, 0x00300000, 0x00200000, 0x00300000},
                        Case{0x20200000, 0x20300000, 0x00200000, 0x00300000},
                        Case{0x70000100, 0x70000200, 0x80000100, 0x80000200}}) {
    SCOPED_TRACE(Hex32(t.packet));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kRunLoadImage});
    Put64(t.packet + 80, 0x0800000000008000ull | 0x12345);  // the builder's tag, NLOOP changed to 0x2345
    ScriptedRegister chcr(kD2Chcr), madr(kD2Chcr + kMadr), qwc(kD2Chcr + kQwc);
    chcr.BusyAfterWrite(0x100, 0x100, 1);  // the packet's transfer busy at one read
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {t.packet, t.data});
    EXPECT_EQ(CallGuest(ctx, game::kRunLoadImage, Returns::kWord).v0, 0u);
    EXPECT_EQ(DescribeDeviceLog(), "R 0x1000A000 -> 0x00000000\n"
                                   "W 0x1000A020 = 0x00000006 (4)\n"
                                   "W 0x1000A010 = " + Hex32(t.packet_madr) + " (4)\n"
                                   "W 0x1000A000 = 0x00000101 (4)\n"
                                   "R 0x1000A000 -> 0x00000101\n"
                                   "R 0x1000A000 -> 0x00000001\n"
                                   "W 0x1000A020 = 0x00002345 (4)\n"
                                   "W 0x1000A010 = " + Hex32(t.data_madr) + " (4)\n"
                                   "W 0x1000A000 = 0x00000101 (4)\n");
    EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kRunLoadImage}) << "the one re-read";
  }
}

TEST(UploadSend, TimesOutBeforeThePacketOrBeforeTheData) {
  for (const bool at_data : {false, true}) {
    SCOPED_TRACE(at_data ? "before the data" : "before the packet");
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kRunLoadImage});
    StandIns stand_ins;
    stand_ins.Add(game::kPrintf);
    BusyRegister chcr(kD2Chcr, 0x100, at_data ? 0 : BusyRegister::kForever);
    Put32(kD2Chcr + kQwc, 0xAAAA);
    if (at_data) {
      GuestMemory().OnWrite(kD2Chcr, [&](u32, u64) { chcr.BusyFor(BusyRegister::kForever); });
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00200000, 0x00300000});
    EXPECT_EQ(CallGuest(ctx, game::kRunLoadImage, Returns::kWord).Word(), -1);
    GuestMemory().OnWrite(kD2Chcr, {});
    EXPECT_EQ(chcr.Reads(), (at_data ? 2 : 1) + kPollBound) << "the waits share one bound";
    EXPECT_EQ(Get32(kD2Chcr + kQwc), at_data ? 6u : 0xAAAAu) << "the packet went out only when the first wait ended";
    ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), 1u);
    const RecordedCall& print = stand_ins.Calls(game::kPrintf)[0];
    EXPECT_EQ(print.Arg(0), 0x0043AF60u);
    EXPECT_EQ(print.Arg(1), at_data ? 6u : 0x00300000u);
    EXPECT_EQ(print.Arg(2), 0x1000002u);
    EXPECT_EQ(print.Arg(3), 0x00200000u);
    EXPECT_EQ(print.Arg(4), 0x00300000u);
  }
}

// ---- image download ----

TEST(DownloadPacket, ProgramsALocalToHostTransferBehindFinish) {
  struct Case {
    u64 base, width, psm, x, y, w, h;
    u64 bitbltbuf, trxpos, trxreg;
  };
  // clang-format off
  const Case cases[] = {
      {0x1A40, 10, 0, 0, 0, 640, 448, 0x00000000000A1A40ull, 0, 0x000001C000000280ull},
      {0xFFFF, 0, 0, 0, 0, 1, 1, 0xFFFFFFFFFFFFFFFFull, 0, 1 | FieldAt(1, 32)},
      {0x100, 2, 0x13, 7, 9, 64, 32, 0x100 | FieldAt(2, 16) | FieldAt(0x13, 24), 7 | FieldAt(9, 16),
       64 | FieldAt(32, 32)},
      {0x10100, 0x10002, 0x10013, 0x10007, 0x10009, 0x10040, 0x10020, 0x100 | FieldAt(2, 16) | FieldAt(0x13, 24),
       7 | FieldAt(9, 16), 64 | FieldAt(32, 32)},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(Hex32(static_cast<u32>(t.base)));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kFillStore});
    const u32 packet = 0x00200000;
    Poison(packet - 16, 144);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {packet, t.base, t.width, t.psm, t.x, t.y, t.w, t.h});
    EXPECT_EQ(CallGuest(ctx, game::kFillStore, Returns::kWord).v0, 7u);
    EXPECT_EQ(Doublewords(packet, 14),
              (std::vector<u64>{0x0600800000000000ull, 0x5000000613000000ull, 0x1000000000008005ull, 0xE, t.bitbltbuf,
                                0x50, t.trxpos, 0x51, t.trxreg, 0x52, 0, 0x61, 1, 0x53}));
    EXPECT_EQ(GetBytes(packet - 16, 16), std::vector<u8>(16, 0xCD));
    EXPECT_EQ(GetBytes(packet + 112, 16), std::vector<u8>(16, 0xCD));
  }
}

// A download's sizes, from the packet's w, h and pixel size.
struct Sizes {
  u32 dma, fifo, tail, surplus_reads, height;
};

// The download with stand-ins for the interrupt mask and fakes for every register it touches:
// D1 ends each transfer at once, FINISH is there at the first read, the FIFO always has a
// quadword, each FIFO read gives the next of a counting pattern.
struct DownloadRig {
  DownloadRig() : d1(kD1Chcr), madr(kD1Chcr + kMadr), qwc(kD1Chcr + kQwc), csr(kCsr), busdir(kBusDir),
                  vif1(kVif1Stat), fifo_low(kVif1Fifo), fifo_high(kVif1Fifo + 8), gif(kGifCtrl), fbrst(kVif1Fbrst) {
    d1.BusyAfterWrite(0x100, 0x100, 0);
    csr.Reads({0x2});
    vif1.Reads({0x01000000});
    std::vector<u64> low, high;
    for (u64 i = 0; i < 64; ++i) {
      low.push_back(0x0706050403020100ull + 0x1010101010101010ull * i);
      high.push_back(0x0F0E0D0C0B0A0908ull + 0x1010101010101010ull * i);
    }
    fifo_low.Reads(low);
    fifo_high.Reads(high);
    stand_ins.Add(kGsGetImr, StandIns::Returns(0x55));
    stand_ins.Add(kGsPutImr, StandIns::Returns(0x77));
    stand_ins.Add(game::kPrintf);
  }
  StandIns stand_ins;
  ScriptedRegister d1, madr, qwc, csr, busdir, vif1, fifo_low, fifo_high, gif, fbrst;
};

TEST(Download, SplitsTheImageIntoDmaFifoTailAndSurplusAsTabled) {
  struct Case {
    const char* what;
    u64 psm, w, h;
    Sizes sizes;
    u64 trxreg_after;
  };
  const Case cases[] = {
      {"32-bit 640 x 448: one DMA", 0, 640, 448, {71680, 0, 0, 0, 448}, 640 | FieldAt(448, 32)},
      {"24-bit 10 x 10", 1, 10, 10, {16, 2, 12, 11, 16}, 10 | FieldAt(16, 32)},
      {"24-bit 10 x 16 (the same packet again)", 1, 10, 16, {24, 6, 0, 0, 16}, 10 | FieldAt(16, 32)},
      {"32-bit 3 x 3", 0, 3, 3, {0, 2, 4, 0, 4}, 3 | FieldAt(4, 32)},
      {"4-bit 1 x 3: one read past the tail", 20, 1, 3, {0, 0, 1, 1, 8}, 1 | FieldAt(8, 32)},
      {"16-bit 5 x 5", 2, 5, 5, {0, 3, 2, 1, 8}, 5 | FieldAt(8, 32)},
      {"8-bit 17 x 1", 19, 17, 1, {0, 1, 1, 6, 8}, 17 | FieldAt(8, 32)},
      {"a format without a size", 5, 64, 64, {0, 0, 0, 0, 64}, 64 | FieldAt(64, 32)},
      {"format 63", 63, 64, 64, {0, 0, 0, 0, 64}, 64 | FieldAt(64, 32)},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kDownload});
    PutDownloadTable();
    Put128(game::kDownloadClose, 0x0600000000000000ull, 0x1122334455667788ull);
    const u32 packet = 0x00200000, destination = 0x00300000;
    Poison(packet, 112);
    Put64(packet + 32, t.psm << 24);
    Put64(packet + 64, t.w | FieldAt(t.h, 32) | 0xFFFFF000FFFFF000ull);  // bits above the fields do not count
    Poison(destination, 0x2000);
    DownloadRig rig;
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {packet, destination});
    EXPECT_EQ(CallGuest(ctx, game::kDownload, Returns::kWord).v0, 0u);
    const bool rewritten = t.sizes.tail != 0;
    EXPECT_EQ(Get64(packet + 64), rewritten ? t.trxreg_after : t.w | FieldAt(t.h, 32) | 0xFFFFF000FFFFF000ull);
    // The register writes, in order.
    std::vector<std::pair<u32, u64>> writes;
    for (const RegisterAccess& a : DeviceLog()) {
      if (a.kind == 'W') writes.emplace_back(a.address, a.value);
    }
    std::vector<std::pair<u32, u64>> expected = {{kCsr, 2}, {kD1Chcr + kQwc, 7}, {kD1Chcr + kMadr, packet},
                                                 {kD1Chcr, 0x101}, {kVif1Stat, 0x800000}, {kBusDir, 1}};
    if (t.sizes.dma != 0) {
      expected.insert(expected.end(),
                      {{kD1Chcr + kQwc, t.sizes.dma}, {kD1Chcr + kMadr, destination}, {kD1Chcr, 0x100}});
    }
    expected.insert(expected.end(), {{kVif1Stat, 0}, {kBusDir, 0}, {kCsr, 2}, {kVif1Fifo, 0x0600000000000000ull},
                                     {kVif1Fifo + 8, 0x1122334455667788ull}});
    EXPECT_EQ(writes, expected) << DescribeDeviceLog();
    // The FIFO quadwords: F stored after the DMA's part, the tail bytes of the next, the surplus dropped.
    const u32 reads = t.sizes.fifo + (t.sizes.tail != 0 ? 1 : 0) + t.sizes.surplus_reads;
    EXPECT_EQ(rig.fifo_low.ReadCount(), reads);
    EXPECT_EQ(rig.fifo_high.ReadCount(), reads);
    const u32 stored = 16 * (t.sizes.dma + t.sizes.fifo) + t.sizes.tail;
    std::vector<u8> expected_bytes(0x2000, 0xCD);
    for (u32 i = 0; i < 16 * t.sizes.fifo + t.sizes.tail; ++i) {
      const u32 q = i / 16, b = i % 16;
      if (16 * t.sizes.dma + i < 0x2000) expected_bytes[16 * t.sizes.dma + i] = static_cast<u8>(b + 0x10 * q);
    }
    if (16 * t.sizes.dma < 0x2000) {
      EXPECT_EQ(GetBytes(destination, 0x2000), expected_bytes) << stored << " bytes stored";
    }
    // The interrupt mask: FINISH masked for the transfer, the earlier mask put back.
    ASSERT_TRUE(CallsAre(rig.stand_ins, {kGsGetImr, kGsPutImr, kGsPutImr}));
    EXPECT_EQ(rig.stand_ins.Calls(kGsPutImr)[0].Arg(0), 0x255u);
    EXPECT_EQ(rig.stand_ins.Calls(kGsPutImr)[1].Arg(0), 0x77u);
    EXPECT_EQ(rig.stand_ins.Calls(kGsGetImr)[0].Sp(), kTestSp - 144);
    // Charged: each instruction of the entry's stretch, of the size case and of the stretch after
    // it, then one unit at 0x2825d4 for each further pass of the FIFO, tail and surplus loops.
    std::vector<u32> charged;
    Charged(charged, game::kDownload, kDownloadNamed[0]);
    const u32 psm = static_cast<u32>(t.psm);
    const u32 size_case = psm < 59 ? Get32(kDownloadTable + 4 * psm) : 0x002825D4;
    if (size_case != 0x002825D4) Charged(charged, size_case, NextNamed(kDownloadNamed, size_case, kDownloadEnd));
    Charged(charged, 0x002825D4, kDownloadEnd);
    const u32 passes = (t.sizes.fifo > 0 ? t.sizes.fifo - 1 : 0) + (t.sizes.tail > 0 ? t.sizes.tail - 1 : 0) +
                       (t.sizes.surplus_reads > 0 ? t.sizes.surplus_reads - 1 : 0);
    charged.insert(charged.end(), passes, 0x002825D4);
    EXPECT_EQ(heads.Heads(), charged);
  }
}

// Any of the 422 instructions as the table word: no word stops the run (an entry that loops for
// ever ends at the limit).
TEST(Download, EveryInstructionIsAnEntry) {
  GuestTable table;
  UseRows(table, {game::kDownload});
  PutDownloadTable();
  for (u32 index = 0; index < 422; ++index) {
    Put32(kDownloadTable + 4 * 1, game::kDownload + 4 * index);
    const u32 packet = 0x00200000;
    Put64(packet + 32, u64{1} << 24);
    Put64(packet + 64, 10 | FieldAt(10, 32));
    DownloadRig rig;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {packet, 0x00300000});
    LoopHeads heads(ctx);
    heads.Refill(500).Limit(8);
    std::vector<std::string> slips;
    const std::string outcome = Outcome([&] { CallGuestChecked(ctx, game::kDownload, Returns::kWord, &slips); });
    EXPECT_EQ(outcome.find("has no entry for"), std::string::npos)
        << Hex32(game::kDownload + 4 * index) << ": " << outcome;
  }
}

// The budget sweep: stopped at any one unit and resumed, the download reads and leaves what one
// run does (with a wait that polls, the FIFO loops, the tail and the surplus).
TEST(Download, StoppedAtAnyUnitAndResumedItDownloadsAsInOneRun) {
  GuestTable table;
  UseRows(table, {game::kDownload});
  PutDownloadTable();
  Put128(game::kDownloadClose, 0x0600000000000000ull, 0x1122334455667788ull);
  for (const auto& [psm, w, h] :
       std::vector<std::tuple<u64, u64, u64>>{{1, 10, 10}, {20, 1, 3}, {0, 640, 448}, {63, 8, 8}}) {
    SCOPED_TRACE(psm);
    const auto run = [&](Context& ctx) -> std::string {
      const u32 packet = 0x00200000, destination = 0x00300000;
      Poison(packet, 112);
      Put64(packet + 32, psm << 24);
      Put64(packet + 64, w | FieldAt(h, 32));
      Poison(destination, 0x400);
      for (const u32 r : {kD1Chcr, kD1Chcr + kMadr, kD1Chcr + kQwc, kVif1Stat, kGifCtrl, kVif1Fbrst}) Put32(r, 0);
      Put64(kCsr, 0);
      Put64(kBusDir, 0);
      DownloadRig rig;
      rig.csr.Reads({0, 0, 0x2});  // FINISH at the third read: two re-reads
      const size_t log_from = DeviceLog().size();
      SetArgs(ctx, {packet, destination});
      std::string out = std::to_string(CallGuest(ctx, game::kDownload, Returns::kWord).v0);
      for (size_t i = log_from; i < DeviceLog().size(); ++i) {
        const RegisterAccess& a = DeviceLog()[i];
        out += " " + std::string(1, a.kind) + Hex32(a.address) + "=" + std::to_string(a.value);
      }
      for (const u64 d : Doublewords(packet, 14)) out += " " + std::to_string(d);
      for (const u8 b : GetBytes(destination, 0x400)) out += std::to_string(b) + ",";
      return out;
    };
    BudgetSweep(run, game::kDownload, kDownloadEnd);
  }
}

TEST(Download, ReadsIntoTheScratchpadAndFromAPacketInTheUncachedMirror) {
  GuestTable table;
  UseRows(table, {game::kDownload});
  PutDownloadTable();
  const u32 packet = 0x20200000;
  Put64(packet + 32, 0);
  Put64(packet + 64, 64 | FieldAt(64, 32));
  DownloadRig rig;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {packet, 0x70000000});
  EXPECT_EQ(CallGuest(ctx, game::kDownload, Returns::kWord).v0, 0u);
  ASSERT_EQ(rig.madr.Writes().size(), 2u);
  EXPECT_EQ(rig.madr.Writes()[0].value, 0x00200000u);
  EXPECT_EQ(rig.madr.Writes()[1].value, 0x80000000u);
  EXPECT_EQ(rig.qwc.Writes()[1].value, 1024u);
}

TEST(Download, EachTimeOutPrintsItsMessageAndLeavesThePathsAsTabled) {
  struct Case {
    const char* what;
    u32 format;
    bool closing_quadword, reset_path;
  };
  const Case cases[] = {
      {"A: channel 1 busy before the packet", 0x0043AFA0, false, false},
      {"A: the packet's transfer not ending", 0x0043AFA0, false, false},
      {"B: no FINISH event", 0x0043AFD8, true, false},
      {"C: the read-back DMA not ending", 0x0043B008, false, true},
      {"D: the FIFO staying empty", 0x0043B048, false, true},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& t = cases[k];
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kDownload});
    PutDownloadTable();
    Put128(game::kDownloadClose, 0x0600000000000000ull, 0x1122334455667788ull);
    const u32 packet = 0x00200000;
    Put64(packet + 32, 0);
    Put64(packet + 64, 40 | FieldAt(1, 32));  // 32-bit 40 x 1: 8 quadwords by DMA, 2 from the FIFO
    StandIns stand_ins;
    stand_ins.Add(kGsGetImr, StandIns::Returns(0));
    stand_ins.Add(kGsPutImr, StandIns::Returns(0));
    stand_ins.Add(game::kPrintf);
    std::vector<std::pair<u32, u64>> after;  // writes after the message
    bool printed = false;
    stand_ins.Add(game::kPrintf, [&](Context&) { printed = true; });
    const auto log = [&](u32 address) {
      GuestMemory().OnWrite(address, [&, address](u32, u64 v) {
        if (printed) after.emplace_back(address, v);
      });
    };
    for (const u32 a : {kCsr, kBusDir, kGifCtrl, kVif1Fbrst, kVif1Fifo, kVif1Fifo + 8, kVif1Stat}) log(a);
    // Channel 1 ends each transfer at once, except where the case keeps it busy (before the
    // packet, after the packet's start, after the read-back's start); FINISH is there unless
    // the case keeps it away; VIF1_STAT reads as stored, so FQC stays 0.
    BusyRegister d1(kD1Chcr, 0x100, k == 0 ? BusyRegister::kForever : 0);
    u32 d1_starts = 0;
    GuestMemory().OnWrite(kD1Chcr, [&, k](u32, u64) {
      if (++d1_starts == (k == 1 ? 1u : k == 3 ? 2u : 0u)) d1.BusyFor(BusyRegister::kForever);
    });
    std::unique_ptr<BusyRegister> no_finish;
    if (k == 2) {
      no_finish = std::make_unique<BusyRegister>(kCsr, 0x2, 0);
    } else {
      GuestMemory().OnRead(kCsr, [](u32, u64) -> u64 { return 2; });
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, {packet, 0x00300000});
    EXPECT_EQ(CallGuest(ctx, game::kDownload, Returns::kWord).Word(), -1);
    ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(0), t.format);
    std::vector<std::pair<u32, u64>> expected;
    if (t.closing_quadword) expected = {{kVif1Fifo, 0x0600000000000000ull}, {kVif1Fifo + 8, 0x1122334455667788ull}};
    if (t.reset_path) expected = {{kCsr, 0x100}, {kBusDir, 0}, {kGifCtrl, 1}, {kVif1Fbrst, 1}};
    EXPECT_EQ(after, expected);
    EXPECT_EQ(stand_ins.Calls(kGsPutImr).size(), k == 0 ? 0u : 1u) << "the mask is not put back after a time-out";
    for (const u32 a : {kCsr, kBusDir, kGifCtrl, kVif1Fbrst, kVif1Fifo, kVif1Fifo + 8, kVif1Stat, kD1Chcr}) {
      GuestMemory().OnWrite(a, {});
    }
    if (!no_finish) GuestMemory().OnRead(kCsr, {});
  }
}

// ---- uploads and downloads on the real devices ----

// Pixels of a w x h rectangle in the format's packed transfer layout, from a seeded generator.
std::vector<u8> Pixels(u32 bits, u32 w, u32 h, u32 seed) {
  std::mt19937 random(seed);
  std::vector<u8> out(static_cast<size_t>(w) * h * bits / 8);
  for (u8& b : out) b = static_cast<u8>(random());
  return out;
}

// Uploads pixels through the builder and the send on the real channel 2 into GS memory.
void Upload(Context& ctx, u32 base, u32 width, u32 psm, u32 x, u32 y, u32 w, u32 h, const std::vector<u8>& pixels) {
  const u32 packet = 0x00200000, data = 0x00210000;
  PutBytes(data, pixels);
  SetArgs(ctx, {packet, base, width, psm, x, y, w, h});
  ASSERT_EQ(CallGuest(ctx, game::kFillUpload, Returns::kWord).v0, 6u);
  SetArgs(ctx, {packet, data});
  ASSERT_EQ(CallGuest(ctx, game::kRunLoadImage, Returns::kWord).v0, 0u);
}

// Downloads the rectangle through the builder and the download on the real channel 1 and VIF1.
std::vector<u8> Download(Context& ctx, u32 base, u32 width, u32 psm, u32 x, u32 y, u32 w, u32 h, u32 bytes,
                         u32 destination = 0x00400000) {
  const u32 packet = 0x00220000;
  Poison(destination, bytes + 64);
  SetArgs(ctx, {packet, base, width, psm, x, y, w, h});
  EXPECT_EQ(CallGuest(ctx, game::kFillStore, Returns::kWord).v0, 7u);
  SetArgs(ctx, {packet, destination});
  EXPECT_EQ(CallGuest(ctx, game::kDownload, Returns::kWord).v0, 0u);
  EXPECT_EQ(GetBytes(destination + bytes, 64), std::vector<u8>(64, 0xCD)) << "nothing stored past the image";
  return GetBytes(destination, bytes);
}

class RealTransfers : public ::testing::Test {
 protected:
  void SetUp() override {
    UseEveryRow();
    InstallDevices();
    PutUploadTable();
    PutDownloadTable();
    Put128(game::kDownloadClose, 0x0600000000000000ull, 0);  // NOP, MSKPATH3 off
  }
};

TEST_F(RealTransfers, AnUploadLandsInGsMemoryPixelByPixel) {
  Context ctx = NewGuestContext();
  const std::vector<u8> pixels = Pixels(32, 64, 32, 1);
  Upload(ctx, 0x2000, 2, 0, 16, 8, 64, 32, pixels);
  const gs::Gs& gs = gs::TheGs();
  gs.Finish();
  for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{63u, 0u}, std::pair{5u, 17u}, std::pair{63u, 31u}}) {
    u32 expected;
    std::memcpy(&expected, pixels.data() + 4 * (y * 64 + x), 4);
    EXPECT_EQ(gs.memory.Read(0x2000, 2, 16 + x, 8 + y, 0), expected) << x << "," << y;
  }
  EXPECT_EQ(gs.memory.Read(0x2000, 2, 15, 8, 0), 0u) << "beside the rectangle";
  EXPECT_EQ(gs.memory.Read(0x2000, 2, 80, 8, 0), 0u);
  EXPECT_EQ(Get32(kD2Chcr + kQwc), 0u);
  EXPECT_EQ(Get32(kD2Chcr + kMadr), 0x00210000u + 512 * 16) << "the data's 512 quadwords taken";
}

TEST_F(RealTransfers, DownloadsGiveBackWhatWasUploadedInEveryPixelSize) {
  struct Case {
    const char* what;
    u32 psm, bits, w, h;
    u32 upload_h;  // rows uploaded (a whole number of quadwords)
  };
  // clang-format off
  const Case cases[] = {
      {"32-bit, all by DMA", 0, 32, 64, 32, 32},        {"32-bit 3 x 3: FIFO and tail", 0, 32, 3, 3, 4},
      {"24-bit 16 x 10", 1, 24, 16, 10, 10},            {"16-bit 40 x 8", 2, 16, 40, 8, 8},
      {"16-bit S 24 x 8", 10, 16, 24, 8, 8},            {"8-bit 64 x 8", 19, 8, 64, 8, 8},
      {"4-bit 64 x 8", 20, 4, 64, 8, 8},                {"Z 32 16 x 16", 48, 32, 16, 16, 16},
      {"8-bit 24 x 5: tail and surplus", 19, 8, 24, 5, 8},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Context ctx = NewGuestContext();
    const u32 base = 0x1000, width = 2;
    const std::vector<u8> pixels = Pixels(t.bits, t.w, t.upload_h, t.psm + 7);
    Upload(ctx, base, width, t.psm, 8, 4, t.w, t.upload_h, pixels);
    const u32 bytes = t.w * t.h * t.bits / 8;
    const std::vector<u8> expected(pixels.begin(), pixels.begin() + bytes);
    EXPECT_EQ(Download(ctx, base, width, t.psm, 8, 4, t.w, t.h, bytes), expected);
    EXPECT_EQ(Get64(kBusDir), 0u);
    EXPECT_EQ(Get32(kVif1Stat) & 0x800000, 0u) << "FDR clear again";
  }
}

TEST_F(RealTransfers, ADownloadWithATailRewritesTheHeightAndDropsTheSurplus) {
  // 24-bit 10 x 10: 300 bytes, of which 16 quadwords by DMA, 2 from the FIFO, 12 tail bytes,
  // and the 11 quadwords after them dropped; the packet's height becomes 16.
  Context ctx = NewGuestContext();
  const std::vector<u8> rows16 = Pixels(24, 10, 16, 3);
  Upload(ctx, 0x1800, 1, 1, 0, 0, 10, 16, rows16);
  const std::vector<u8> first(rows16.begin(), rows16.begin() + 300);
  EXPECT_EQ(Download(ctx, 0x1800, 1, 1, 0, 0, 10, 10, 300), first);
  EXPECT_EQ(Get64(0x00220000 + 64), 10 | FieldAt(16, 32));
  // The same packet again: now 10 x 16, 480 bytes, no tail.
  Poison(0x00400000, 544);
  SetArgs(ctx, {0x00220000, 0x00400000});
  EXPECT_EQ(CallGuest(ctx, game::kDownload, Returns::kWord).v0, 0u);
  EXPECT_EQ(GetBytes(0x00400000, 480), rows16);
  EXPECT_EQ(GetBytes(0x00400000 + 480, 64), std::vector<u8>(64, 0xCD));
}

TEST_F(RealTransfers, ADownloadIntoTheScratchpad) {
  Context ctx = NewGuestContext();
  const std::vector<u8> pixels = Pixels(32, 32, 16, 9);
  Upload(ctx, 0x800, 1, 0, 0, 0, 32, 16, pixels);
  EXPECT_EQ(Download(ctx, 0x800, 1, 0, 0, 0, 32, 16, 2048, 0x70000000), pixels);
}

}  // namespace
}  // namespace zo2zori::testing
