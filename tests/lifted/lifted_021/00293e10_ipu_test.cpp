// The movie library's IPU control and DMA at its interface. On the runtime's IPU model with both
// IPU DMA channels: the start-up leaves the game's matrices, colour table and thresholds in the
// IPU; a picture's colour conversion in one transfer, and in two under the scheduler with the
// channel-3 handler installed through the real kernel call and run as the DMAC interrupt when
// the model ends the first transfer, the caller's buffer checked byte for byte against the same
// model converting the same macroblocks directly. With the registers scripted: the wait's modes,
// the ECD reset, the handler's cases, and the save and restart of the channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "host/movie/ipu_unit.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_021/mpeg_inner_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace mpeg;

constexpr u32 kFromChcr = 0x1000B000, kFromMadr = 0x1000B010, kFromQwc = 0x1000B020;
constexpr u32 kToChcr = 0x1000B400, kToMadr = 0x1000B410, kToQwc = 0x1000B420, kToTadr = 0x1000B430;
constexpr u32 kBusy = 0x80000000;

constexpr u32 kFrameMemory = 0x00800000;  // RAW8 macroblocks, up to 2046 of them
constexpr u32 kOutput = 0x00A00000;       // RGB32 output, up to 2046 KiB
constexpr u32 kReference = 0x01000000;    // the model's own conversion of the same input
constexpr u32 kGuard = 4096;

u8 MacroblockByte(u32 i) { return static_cast<u8>((i * 2246822519u) >> 25 ^ i); }

std::string Writes() {
  std::string out;
  for (const RegisterAccess& a : DeviceLog()) {
    if (a.kind == 'W') out += Hex32(a.address) + "=" + Hex32(static_cast<u32>(a.value)) + " ";
  }
  return out;
}

// ---- the start-up and the wait ----

TEST(IpuStartUp, LeavesTheGameMatricesColourTableAndThresholdsInTheIpu) {
  ResetRuntime();
  InstallDevices();
  GuestTable table;
  UseRows(table, {kIpuStartUp});
  std::vector<u8> intra(64), row(16), clut(32);
  for (u32 i = 0; i < 64; ++i) intra[i] = static_cast<u8>(8 + 3 * i);
  for (u32 i = 0; i < 16; ++i) row[i] = static_cast<u8>(16 + i);
  for (u32 i = 0; i < 32; ++i) clut[i] = static_cast<u8>(0xA0 + 5 * i);
  PutBytes(0x004306E0, intra);
  PutBytes(0x00430720, row);
  PutBytes(0x00430730, clut);
  // What a run before left in the IPU: thresholds, stray input and a command's bit position.
  Put32(kIpuCmd, 0x90000000 | 7 << 16 | 5);
  for (u32 q = 0; q < 3; ++q) {
    Put64(0x10007010, 0x1111111111111111u * q);
    Put64(0x10007018, 0);
  }
  Put32(kToChcr, 0x101);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, kIpuStartUp, Returns::kWord);
  const ipu::Ipu& unit = ipu::Unit();
  EXPECT_EQ(std::vector<u8>(unit.intra_matrix.begin(), unit.intra_matrix.end()), intra);
  std::vector<u8> non_intra;
  for (u32 k = 0; k < 4; ++k) non_intra.insert(non_intra.end(), row.begin(), row.end());
  EXPECT_EQ(std::vector<u8>(unit.non_intra_matrix.begin(), unit.non_intra_matrix.end()), non_intra);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(unit.vq_clut[i], clut[2 * i] | clut[2 * i + 1] << 8) << i;
  EXPECT_EQ(unit.th0, 0u);
  EXPECT_EQ(unit.th1, 0u);
  EXPECT_TRUE(unit.in_fifo.empty());
  EXPECT_EQ(unit.bp, 0u);
  EXPECT_EQ(Get32(kToChcr) & 0x1FF, 1u) << "IPU_TO stopped, its direction kept";
  EXPECT_EQ(static_cast<u32>(r.v0), Get32(kIpuCtrl)) << "the last IPU_CTRL read, idle";
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x002957D0, 0x00295800, 0x00295880, 0x002958B0, 0x00295900, 0x00295930,
                                             0x00295960, 0x00295990}));
}

TEST(IpuWait, WaitsOnlyInModeZeroAndReportsBusyOnlyInModeOne) {
  struct Case {
    u64 mode;
    std::vector<u64> ctrl;
    u64 result;
    u32 reads;
    u32 heads;
  };
  const Case cases[] = {
      {0, {kBusy | 0x4000, kBusy, 0x4000}, 0, 3, 3},
      {0, {0}, 0, 1, 1},
      {1, {kBusy | 0xF0}, 1, 1, 0},
      {1, {0x7FFFFFFF}, 0, 1, 0},
      {2, {kBusy}, 0, 0, 0},
      {~u64{0}, {kBusy}, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kIpuIdleWait});
    IpuFake ipu;
    ipu.Ctrl().Reads(k.ctrl);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.mode});
    const GuestResult r = CallGuest(ctx, kIpuIdleWait, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.result);
    EXPECT_EQ(r.v1, k.result);
    EXPECT_EQ(ipu.Ctrl().ReadCount(), k.reads);
    EXPECT_EQ(heads.Count(0x00295768), k.heads);
    EXPECT_EQ(Writes(), "");
  }
}

// ---- colour conversion on the IPU model ----

// The callbacks of the other half stood in for: the type of each (the word a1 points at), and
// the IPU command routine writing its word to IPU_CMD.
struct ConversionStandIns {
  explicit ConversionStandIns(StandIns& s) {
    s.Add(kRaiseCallback, [this](Context& c) {
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA0]), kDecoder);
      types.push_back(Get32(static_cast<u32>(c.gpr[lifted::kA1])));
      output_started.push_back((Get32(kFromChcr) & 0x100) != 0 || Get32(kFromQwc) == 0);
      if (types.back() == 4) {
        for (const Handler& h : DmacHandlers()) handlers_at_4.push_back(h.function);
      }
    });
    s.Add(kIpuCommand, [](Context& c) { Put32(kIpuCmd, static_cast<u32>(c.gpr[lifted::kA0])); });
    s.Add(kReportMessage);
  }
  std::vector<u32> types;
  std::vector<bool> output_started;
  std::vector<u32> handlers_at_4;  // the DMAC handlers installed while type 4 runs
};

// A picture of w x h macroblocks in the frame memory, the request's buffer at kOutput, and the
// model's own conversion of the same macroblocks (in pieces of at most 1023) at kReference.
void PutConversion(u32 w, u32 h) {
  const u32 n = w * h;
  std::vector<u8> input(384 * n);
  for (u32 i = 0; i < input.size(); ++i) input[i] = MacroblockByte(i);
  PutBytes(kFrameMemory, input);
  for (u32 done = 0; done < n;) {
    const u32 piece = std::min(n - done, 1023u);
    Put32(kIpuCmd, 0);
    Put32(kToMadr, kFrameMemory + 384 * done);
    Put32(kToQwc, 24 * piece);
    Put32(kToChcr, 0x101);
    Put32(kFromMadr, kReference + 1024 * done);
    Put32(kFromQwc, 64 * piece);
    Put32(kFromChcr, 0x100);
    Put32(kIpuCmd, 0x70000000 | piece);
    ASSERT_EQ(Get32(kFromQwc), 0u) << "the reference conversion finished";
    done += piece;
  }
  Put32(kIpuCtrl, 0x40000000);
  Poison(kOutput, 1024 * n + kGuard);
  PutDecoder();
  PutRecord(kState, {U32(kStRgb32, 1), U32(kStOutput, kOutput | 0x20000000)});
  PutRecord(Record(0), {U32(kPicFrameMemory, kFrameMemory | 0x20000000), U32(kPicMbWidth, w), U32(kPicMbHeight, h)});
}

void ExpectConverted(u32 n) {
  const std::vector<u8> got = GetBytes(kOutput, 1024 * n);
  const std::vector<u8> expected = GetBytes(kReference, 1024 * n);
  u32 first_difference = 0;
  while (first_difference < got.size() && got[first_difference] == expected[first_difference]) ++first_difference;
  EXPECT_EQ(first_difference, 1024 * n) << "the first byte that differs from the model's conversion";
  EXPECT_EQ(GetBytes(kOutput + 1024 * n, kGuard), std::vector<u8>(kGuard, 0xCD)) << "nothing past the picture";
}

TEST(ColourConversion, ConvertsPicturesBelow1024MacroblocksInOneTransfer) {
  struct Case {
    u32 w, h;
  };
  for (const Case& k : {Case{3, 2}, Case{31, 33}}) {  // 6, and 1023: the largest one transfer takes
    SCOPED_TRACE(k.w * k.h);
    ResetRuntime();
    InstallDevices();
    GuestTable table;
    UseRows(table, {game::kConvertPictureColours, game::kOneTransfer});
    StandIns stand_ins;
    ConversionStandIns callbacks(stand_ins);
    PutConversion(k.w, k.h);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Record(0)});
    CallGuest(ctx, game::kConvertPictureColours, Returns::kNothing);
    ExpectConverted(k.w * k.h);
    EXPECT_EQ(callbacks.types, (std::vector<u32>{2, 4, 3}));
    EXPECT_EQ(callbacks.output_started[1], true) << "type 4 after the output transfer and CSC started";
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00295278, 0x002952A8, 0x00294EE0, 0x00294F58, 0x00294F80}));
    const auto& commands = stand_ins.Calls(kIpuCommand);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Arg(0), 0u) << "BCLR 0";
    EXPECT_EQ(commands[1].Arg(0), 0x70000000u | k.w * k.h) << "CSC, RGB32";
    EXPECT_EQ(Get32(kToChcr) & 0x100, 0u);
    EXPECT_EQ(Get32(kFromChcr) & 0x100, 0u);
  }
}

TEST(ColourConversion, ResetsAnIpuThatReportsAnErrorBeforeClearingItsInput) {
  for (const bool ecd : {true, false}) {
    SCOPED_TRACE(ecd);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kConvertPictureColours});
    StandIns stand_ins;
    ConversionStandIns callbacks(stand_ins);
    stand_ins.Add(game::kOneTransfer);
    IpuFake ipu;
    ipu.Ctrl().Reads({ecd ? 0x4000u : 0x8000u, kBusy, 0});
    PutDecoder();
    PutRecord(kState, {U32(kStOutput, 0x20123440)});
    PutRecord(Record(0), {U32(kPicFrameMemory, 0x20654320), U32(kPicMbWidth, 5), U32(kPicMbHeight, 4)});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Record(0)});
    CallGuest(ctx, game::kConvertPictureColours, Returns::kNothing);
    EXPECT_EQ(Writes(), std::string(ecd ? "0x10002010=0x40000000 " : "") + "0x10002000=0x00000000 ");
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00295278, 0x00295278, 0x002952A8}));
    EXPECT_EQ(Get32(kToMadr), 0x00654320u);
    EXPECT_EQ(Get32(kToQwc), 20u * 24);
    EXPECT_EQ(Get32(kToChcr), 0x101u);
    ASSERT_EQ(stand_ins.Calls(game::kOneTransfer).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kOneTransfer)[0].Arg(0), 0x20123440u) << "the destination as the state holds it";
    EXPECT_EQ(stand_ins.Calls(game::kOneTransfer)[0].Arg(1), 20u);
    EXPECT_EQ(callbacks.types, (std::vector<u32>{2, 3}));
  }
}

// The picture output routines over the conversion on the model: a frame picture, and a field
// pair whose top-field record covers the whole frame memory once its height is doubled.
TEST(ColourConversion, PictureOutputDeliversFramesAndFieldPairsIntoTheCallersBuffer) {
  for (const bool pair : {false, true}) {
    SCOPED_TRACE(pair ? "field pair" : "frame");
    ResetRuntime();
    InstallDevices();
    GuestTable table;
    UseRows(table, {game::kOutputFrame, game::kOutputPair, game::kStampsAndFlags, game::kMultiply64, game::kSizeCheck,
                    kDeliveryMark, game::kConvertPictureColours, game::kOneTransfer});
    StandIns stand_ins;
    ConversionStandIns callbacks(stand_ins);
    PutConversion(5, 4);
    PutRecord(kState, {U32(kStCapacity, 20), U32(kStHeightLimit, 0), U32(kStBase, 0xFFFFFFFF)});
    PutRecord(Record(0), {U32(kPicWidth, 80), U32(kPicHeight, pair ? 32 : 64), U32(kPicDecoded, 1)});
    if (pair) {
      Put32(Record(0) + kPicMbHeight, 2);
      PutRecord(Record(1), {U32(kPicFrameMemory, (kFrameMemory + 10 * 384) | 0x20000000), U32(kPicWidth, 80),
                            U32(kPicHeight, 32), U32(kPicMbWidth, 5), U32(kPicMbHeight, 2), U32(kPicDecoded, 1)});
      Put32(game::kPictureStructure, 2);
    }
    Put32(game::kPictureComplete, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Record(0), pair ? Record(1) : 0, 0});
    CallGuest(ctx, pair ? game::kOutputPair : game::kOutputFrame, Returns::kNothing);
    ExpectConverted(20);
    EXPECT_EQ(Get32(game::kPictureComplete), 1u);
    EXPECT_EQ(callbacks.types, (std::vector<u32>{2, 4, 3}));
    EXPECT_EQ(Get32(Record(0) + kPicMbHeight), pair ? 2u : 4u);
  }
}

// Two transfers, under the scheduler: the routine installs the channel-3 handler through the
// kernel (AddDmacHandler, _EnableDmac), the model ends the first transfer, the handler runs at
// the poll's loop head and starts the second, and its second run ends the poll.
TEST(ColourConversion, ConvertsLargerPicturesInTwoTransfersTheHandlerStartingTheSecond) {
  struct Case {
    u32 w, h;
  };
  for (const Case& k : {Case{32, 32}, Case{31, 66}}) {  // 1024: a first transfer of 1; 2046: 1023 and 1023
    const u32 n = k.w * k.h;
    SCOPED_TRACE(n);
    ResetRuntime();
    // The library's code laid distinct, then the whole game's table.
    for (u32 a = kLibraryStart; a < kLibraryEnd; a += 4) GuestMemory().Write(a, a, 4);
    sdk::UseEveryRow();
    InstallDevices();
    Guest guest(kTestEntry + 0x100);
    ConversionStandIns callbacks(guest.Stands());
    PutConversion(k.w, k.h);
    const std::string outcome =
        guest.RunEntry([&](Context& c) { sdk::GuestCall(c, game::kConvertPictureColours, {Record(0)}); });
    EXPECT_EQ(outcome, "GuestExit 0");
    ExpectConverted(n);
    EXPECT_EQ(callbacks.types, (std::vector<u32>{2, 4, 3}));
    EXPECT_EQ(callbacks.handlers_at_4, (std::vector<u32>{game::kChannel3Handler})) << "installed for the conversion";
    EXPECT_TRUE(DmacHandlers().empty()) << "and removed after it";
    EXPECT_EQ(Get32(game::kTransfersEnded), 2u);
    EXPECT_EQ(Get32(game::kTransferError), 0u);
    EXPECT_EQ(Get32(game::kSecondDestination), (kOutput + (n - 1023) * 1024) & 0x0FFFFFFF);
    EXPECT_EQ(Get32(game::kSecondQwc), 0xFFC0u);
    EXPECT_EQ(Get32(game::kSecondMacroblocks), 0x3FFu);
    EXPECT_TRUE(guest.Stands().Calls(kReportMessage).empty());
    const auto& commands = guest.Stands().Calls(kIpuCommand);
    ASSERT_EQ(commands.size(), 1u) << "the CSC commands are written directly";
    EXPECT_EQ(commands[0].Arg(0), 0u);
  }
}

// ---- the channel-3 handler and the two-transfer routine's own steps ----

TEST(Channel3Handler, CountsAFinishedTransferAndStartsTheSecondAfterTheFirst) {
  struct Case {
    const char* what;
    u32 qwc, chcr, ended;
    std::string writes;
    u32 ended_after, error_after;
  };
  const Case cases[] = {
      {"the first transfer ended: the second starts, channel before command", 0, 0, 0,
       "0x1000E010=0x00000008 0x1000B010=0x00345600 0x1000B020=0x0000FFC0 0x1000B000=0x00000100 "
       "0x10002000=0x700003FF ",
       1, 0},
      {"the second ended: counted", 0, 0, 1, "0x1000E010=0x00000008 ", 2, 0},
      {"QWC left: flagged, not counted", 16, 0, 0, "0x1000E010=0x00000008 ", 0, 1},
      {"STR still set: flagged, not counted", 0, 0x100, 1, "0x1000E010=0x00000008 ", 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kChannel3Handler});
    Put32(game::kTransfersEnded, k.ended);
    Put32(game::kTransferError, 0);
    Put32(game::kSecondDestination, 0x00345600);
    Put32(game::kSecondQwc, 0xFFC0);
    Put32(game::kSecondMacroblocks, 0x3FF);
    ScriptedRegister d_stat(kDStat), from_madr(kFromMadr), from_qwc(kFromQwc), from_chcr(kFromChcr), cmd(kIpuCmd);
    from_qwc.Reads({k.qwc});
    from_chcr.Reads({k.chcr});
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kChannel3Handler, Returns::kWord).Word(), 0);
    EXPECT_EQ(Writes(), k.writes);
    EXPECT_EQ(Get32(game::kTransfersEnded), k.ended_after);
    EXPECT_EQ(Get32(game::kTransferError), k.error_after);
  }
}

// The two-transfer routine with its kernel calls stood in for and the handler's effect scripted
// at the poll: the words it prepares, the first transfer, the poll over two counted ends, and
// the report of a flagged transfer.
TEST(TwoTransfers, PreparesTheSecondTransferPollsForTwoEndsAndReportsAFlaggedOne) {
  for (const u32 error : {0u, 1u}) {
    SCOPED_TRACE(error);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kTwoTransfers});
    StandIns stand_ins;
    stand_ins.Add(game::kAddDmacHandler, StandIns::Returns(7));
    stand_ins.Add(game::kEnable);
    stand_ins.Add(game::kDisable);
    stand_ins.Add(game::kRemoveDmacHandler);
    stand_ins.Add(kRaiseCallback, [](Context& c) { EXPECT_EQ(Get32(static_cast<u32>(c.gpr[lifted::kA1])), 4u); });
    stand_ins.Add(kReportMessage);
    PutDecoder();
    Put32(game::kTransfersEnded, 5);
    Put32(game::kTransferError, 9);
    IpuFake ipu;
    ipu.Ctrl().Reads({kBusy, 0});
    ScriptedRegister d_stat(kDStat), from_madr(kFromMadr), from_qwc(kFromQwc), from_chcr(kFromChcr);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // The handler's two runs, as the poll sees them: one end at the second pass, the other (and
    // the error word) at the third.
    heads.At(4, [](Context&) { Put32(game::kTransfersEnded, 1); });
    heads.At(5, [error](Context&) {
      Put32(game::kTransferError, error);
      Put32(game::kTransfersEnded, 2);
    });
    SetArgs(ctx, {0x20A00040, 1500});
    CallGuest(ctx, game::kTwoTransfers, Returns::kNothing);
    EXPECT_EQ(Get32(game::kSecondMacroblocks), 0x3FFu);
    EXPECT_EQ(Get32(game::kSecondDestination), 0x00A00040u + 477 * 1024);
    EXPECT_EQ(Get32(game::kSecondQwc), 0xFFC0u);
    EXPECT_EQ(Writes(), "0x1000E010=0x00000008 0x1000B010=0x00A00040 0x1000B020=0x00007740 0x1000B000=0x00000100 "
                        "0x10002000=0x700001DD ");
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x002950C8, 0x002950C8, 0x00295178, 0x00295178, 0x00295178,
                                               0x002951B0}));
    std::vector<u32> order = {game::kAddDmacHandler, game::kEnable, kRaiseCallback};
    if (error != 0) order.push_back(kReportMessage);
    order.insert(order.end(), {game::kDisable, game::kRemoveDmacHandler});
    ASSERT_EQ(stand_ins.Order(), order);
    const RecordedCall& add = stand_ins.Calls(game::kAddDmacHandler)[0];
    EXPECT_EQ((std::vector<u64>{add.Arg(0), add.Arg(1), add.Arg(2), add.Arg(3)}),
              (std::vector<u64>{3, game::kChannel3Handler, 0, 0x00430000}));
    EXPECT_EQ(stand_ins.Calls(game::kEnable)[0].Arg(0), 3u);
    EXPECT_EQ(stand_ins.Calls(game::kDisable)[0].Arg(0), 3u);
    EXPECT_EQ(stand_ins.Calls(game::kRemoveDmacHandler)[0].Arg(0), 3u);
    EXPECT_EQ(stand_ins.Calls(game::kRemoveDmacHandler)[0].Arg(1), 7u) << "the id AddDmacHandler gave";
    if (error != 0) {
      EXPECT_EQ(stand_ins.Calls(kReportMessage)[0].Arg(0), game::kTransferMessage);
    }
  }
}

// ---- save and restart of the IPU's DMA ----

TEST(IpuDmaSave, StopsIpuToWaitsForTheOutputFifoToDrainAndSavesBothChannels) {
  ResetRuntime();
  GuestTable table;
  UseRows(table, {kDmaSave});
  ScriptedRegister to_chcr(kToChcr), to_madr(kToMadr), to_tadr(kToTadr), to_qwc(kToQwc);
  ScriptedRegister from_chcr(kFromChcr), from_madr(kFromMadr), from_qwc(kFromQwc);
  IpuFake ipu;
  to_chcr.Reads({0x00000005});
  to_madr.Reads({0x00812340});
  to_tadr.Reads({0x00456780});
  to_qwc.Reads({0x123});
  from_chcr.Reads({0x00000104});
  from_madr.Reads({0x00A00400});
  from_qwc.Reads({0x3C0});
  ipu.Bp().Reads({0x00023A15});
  ipu.Ctrl().Reads({0x800000F0, 0x80000010, 0x80000007});  // OFC drains; BUSY is not waited for
  constexpr u32 kSave = 0x00300400;
  Poison(kSave, 40);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kSave});
  CallGuest(ctx, kDmaSave, Returns::kNothing);
  EXPECT_EQ(GetWords(kSave, 10), (std::vector<u32>{0x00812340, 0x00456780, 0x123, 0x5, 0x00A00400, 0x3C0, 0x104,
                                                      0x00023A15, 0x80000007, 0xCDCDCDCD}));
  EXPECT_EQ(Writes(), "0x1000B400=0x00000001 0x1000B000=0x00000000 ");
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x002955B0, 0x002955B0, 0x002955B0}));
  // IPU_TO is stopped before it is read, IPU_FROM only once the FIFO has drained.
  std::vector<std::string> order;
  for (const RegisterAccess& a : DeviceLog()) order.push_back(std::string(1, a.kind) + Hex32(a.address));
  const std::vector<std::string> expected = {"W0x1000B400", "R0x1000B410", "R0x1000B430", "R0x1000B420", "R0x1000B400",
                                             "R0x10002010", "R0x10002010", "R0x10002010", "W0x1000B000", "R0x1000B010",
                                             "R0x1000B020", "R0x1000B000", "R0x10002020", "R0x10002010"};
  EXPECT_EQ(order, expected);
}

TEST(IpuDmaRestart, RestartsIpuFromClearsToTheSavedBitPositionAndRewindsIpuTo) {
  struct Case {
    const char* what;
    u32 to_madr, to_qwc, from_madr, from_qwc, bp;
    std::string writes;
  };
  // Saved IPU_TO TADR 0x456780, CHCR 0x105; IPU_FROM CHCR 0x4.
  const Case cases[] = {
      {"both channels: IPU_TO rewound by IFC 3 + FP 2 quadwords", 0x00812340, 0x123, 0x00A00400, 0x3C0, 0x00020315,
       "0x1000B010=0x00A00400 0x1000B020=0x000003C0 0x1000B000=0x00000104 0x10002000=0x00000015 "
       "0x1000B410=0x008122F0 0x1000B430=0x00456780 0x1000B420=0x00000128 0x1000B400=0x00000105 "},
      {"IPU_FROM's address 0: it stays stopped", 0x00812340, 0x123, 0, 0x3C0, 0x0000007F,
       "0x10002000=0x0000007F 0x1000B410=0x00812340 0x1000B430=0x00456780 0x1000B420=0x00000123 "
       "0x1000B400=0x00000105 "},
      {"IPU_FROM's count 0: it stays stopped", 0x00812340, 0x123, 0x00A00400, 0, 0x00000180,
       "0x10002000=0x00000000 0x1000B410=0x00812330 0x1000B430=0x00456780 0x1000B420=0x00000124 "
       "0x1000B400=0x00000105 "},
      {"a rewound address of 0: IPU_TO stays stopped", 0x00000050, 0x10, 0x00A00400, 0x3C0, 0x00010400,
       "0x1000B010=0x00A00400 0x1000B020=0x000003C0 0x1000B000=0x00000104 0x10002000=0x00000000 "},
      {"a rewound count of 0: IPU_TO stays stopped", 0x00812340, 0xFFFFFFFF, 0, 0, 0x00000140,
       "0x10002000=0x00000040 "},
      {"nothing taken ahead: IPU_TO as saved", 0x00812340, 0x123, 0, 0, 0x00000000,
       "0x10002000=0x00000000 0x1000B410=0x00812340 0x1000B430=0x00456780 0x1000B420=0x00000123 "
       "0x1000B400=0x00000105 "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kDmaRestart});
    constexpr u32 kSave = 0x00300400;
    PutRecord(kSave, {U32(0, k.to_madr), U32(4, 0x00456780), U32(8, k.to_qwc), U32(12, 0x105), U32(16, k.from_madr),
                      U32(20, k.from_qwc), U32(24, 0x4), U32(28, k.bp), U32(32, 0xDEADBEEF)});
    ScriptedRegister to_chcr(kToChcr), to_madr(kToMadr), to_tadr(kToTadr), to_qwc(kToQwc);
    ScriptedRegister from_chcr(kFromChcr), from_madr(kFromMadr), from_qwc(kFromQwc);
    IpuFake ipu;
    ipu.Ctrl().Reads({kBusy, 0});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kSave});
    CallGuest(ctx, kDmaRestart, Returns::kNothing);
    EXPECT_EQ(Writes(), k.writes) << "the saved IPU_CTRL is never written back";
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x002956A0, 0x002956A0, 0x002956D0}));
  }
}

}  // namespace
}  // namespace zo2zori::testing
