// Tests of the start-up routines of the game's start-up slice (generated/guest/lifted_000/
// 00100008.cpp): the IOP reboot and module loading with the bind of the two RPC clients, the
// library and device start-up and the start-up clears, the display buffers and view matrices,
// the game-module start-up with its table pack and the work-area reset, and the pad start-up and
// edge update. Each is called through the dispatcher on fresh guest memory, with recording
// stand-ins for the routines of other slices and the real memory routines and GS library where a
// chain shows more; the expected calls, arguments and addresses are the routines' own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

std::vector<u32> Args(const RecordedCall& call, int n) {
  std::vector<u32> out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<u32>(call.Arg(i)));
  return out;
}

// ============================================================================================
// IOP reboot and module loading
// ============================================================================================

constexpr u32 kReboot = 0x00286E68, kRebootCheck = 0x00286E20, kHeapBind = 0x002864A8;
constexpr u32 kFileReset = 0x00285DD0, kExit = 0x0029A568;

// The first three words are the arguments expected in the load call, in that order; message is the
// address expected in the print call when that load fails.
struct Module {
  u32 path, length, arguments, message;
};
// The module table as the loading states it.
// clang-format off
constexpr Module kModules[15] = {
    {0x433248, 0, 0x440778, 0x433268}, {0x433280, 0, 0x440778, 0x4332a0}, {0x4332b8, 0, 0x440778, 0x4332d0},
    {0x4332e8, 0, 0x440778, 0x433308}, {0x433320, 0, 0x440778, 0x433338}, {0x433350, 0, 0x440778, 0x433370},
    {0x433388, 0, 0x440778, 0x4333a8}, {0x4333c0, 0, 0x440778, 0x4333e0}, {0x4333f8, 0, 0x440778, 0x433410},
    {0x433430, 0, 0x440778, 0x433450}, {0x433470, 0, 0x440778, 0x433490}, {0x4334a8, 5, 0x440780, 0x4334c0},
    {0x4334d8, 19, 0x4334f8, 0x433510}, {0x433528, 5, 0x440788, 0x433548}, {0x433560, 0, 0x440778, 0x433580},
};
// clang-format on

struct ModuleRun {
  Rows rows{{game::kIopStartUp}};
  StandIns stand_ins;
  // The scripts decide how often the routine goes round its loops, so the expected call order in
  // the tests depends on them. Load numbers count from 1, and a number outside 1 .. 15, such as 0,
  // makes all the loads succeed.
  explicit ModuleRun(int failing_load) {  // 1..15, 0 for none
    for (u32 a : {game::kRpcStart, game::kStartUp, game::kSCommand22, kHeapBind, kFileReset, game::kPrintf, kExit,
                  game::kBindClients}) {
      stand_ins.Add(a);
    }
    // Two zeros and then a one mean the reboot request is made three times; the check below
    // answers 0 and then 1, so it is made twice.
    stand_ins.Add(kReboot, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
    stand_ins.Add(kRebootCheck, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    std::vector<StandIns::Behaviour> loads;
    // Successful loads return 0 .. 14, so the first one shows that a result of zero is no failure.
    // The failing load returns -2, and the routine has to treat the negative value as an error.
    for (int k = 1; k <= 15; ++k) loads.push_back(StandIns::Returns(k == failing_load ? Arg32(0xFFFFFFFE) : k - 1));
    stand_ins.Add(game::kLoadModule, StandIns::Script(loads));
  }
};

TEST(ModuleLoading, RebootsRetryingThenLoadsTheFifteenModulesInOrderAndJumpsToTheClientBind) {
  ModuleRun run(0);
  Context ctx = NewGuestContext();
  // Records the passes through loop heads, which shows the retries independently of the recorded
  // calls.
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kIopStartUp);
  std::vector<u32> order = {game::kRpcStart, game::kStartUp, game::kSCommand22, kReboot, kReboot, kReboot, kRebootCheck,
                            kRebootCheck, game::kRpcStart, kHeapBind, game::kStartUp, game::kSCommand22, kFileReset};
  for (int k = 0; k < 15; ++k) order.push_back(game::kLoadModule);
  order.push_back(game::kBindClients);
  ASSERT_EQ(run.stand_ins.Order(), order);
  // Three passes of the reboot loop and two of the check loop, matching the scripted answers one
  // for one.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x101BA0, 0x101BA0, 0x101BA0, 0x101BB0, 0x101BB0}));
  for (const RecordedCall& call : run.stand_ins.Calls(kReboot)) EXPECT_EQ(call.Arg(0), 0x433230u);
  // The second start of the RPC library, made after the reboot, must be given a null argument.
  EXPECT_EQ(run.stand_ins.Calls(game::kRpcStart)[1].Arg(0), 0u);
  for (const RecordedCall& call : run.stand_ins.Calls(game::kSCommand22)) EXPECT_EQ(call.Arg(0), 2u);
  const auto& loads = run.stand_ins.Calls(game::kLoadModule);
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(Args(loads[k], 3), (std::vector<u32>{kModules[k].path, kModules[k].length, kModules[k].arguments}))
        << "load " << k + 1;
  }
  // The client bind is a jump: it sees the caller's return address and stack pointer.
  const RecordedCall& bind = run.stand_ins.Calls(game::kBindClients)[0];
  EXPECT_EQ(bind.Ra(), kReturnSentinel);
  EXPECT_EQ(bind.Sp(), kTestSp);
  // Every call from inside the routine returns into it.
  for (u32 a : {game::kRpcStart, kReboot, game::kLoadModule}) {
    for (const RecordedCall& call : run.stand_ins.Calls(a)) {
      // The return address has to lie within the 808 bytes from the routine's entry. The client
      // bind is left out of this check because it is reached by a jump and returns to the caller.
      EXPECT_GT(call.Ra(), game::kIopStartUp);
      EXPECT_LT(call.Ra(), game::kIopStartUp + 808);
    }
  }
}

TEST(ModuleLoading, AFailedLoadPrintsItsMessageOnceAndExitsWithoutLoadingTheRest) {
  // The choice covers the first and last loads and, with 12, 13 and 14, the three whose argument
  // length is not zero.
  for (int failing : {1, 2, 11, 12, 13, 14, 15}) {
    SCOPED_TRACE(testing::Message() << "load " << failing << " fails");
    ModuleRun run(failing);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kIopStartUp);
    // A failure of load n must leave exactly n load calls, so with 11 failing, loads 12 to 15 are
    // not attempted.
    EXPECT_EQ(run.stand_ins.Calls(game::kLoadModule).size(), static_cast<size_t>(failing));
    ASSERT_EQ(run.stand_ins.Calls(game::kPrintf).size(), 1u);
    EXPECT_EQ(run.stand_ins.Calls(game::kPrintf)[0].Arg(0), kModules[failing - 1].message);
    ASSERT_EQ(run.stand_ins.Calls(kExit).size(), 1u);
    EXPECT_EQ(run.stand_ins.Calls(kExit)[0].Arg(0), 0u);
    EXPECT_TRUE(run.stand_ins.Calls(game::kBindClients).empty());
    EXPECT_EQ(run.stand_ins.Order().back(), kExit);
  }
}

TEST(ModuleLoading, TheClientBindWaitsForEachClientAndPassesOnTheLastWait) {
  Rows rows({game::kBindClients});
  StandIns stand_ins;
  stand_ins.Add(0x00280DB8);
  // The two waits answer 0 and -9, so the result shows which one is passed on: -9 is the second.
  stand_ins.Add(game::kRpcWait, StandIns::Script({StandIns::Returns(0), StandIns::Returns(Arg32(0xFFFFFFF7))}));
  Context ctx = NewGuestContext();
  const GuestResult r = CallGuest(ctx, game::kBindClients, Returns::kWord);
  ASSERT_TRUE(CallsAre(stand_ins, {0x00280DB8, game::kRpcWait, 0x00280DB8, game::kRpcWait}));
  EXPECT_EQ(stand_ins.Calls(0x00280DB8)[0].Arg(0), 0u);
  EXPECT_EQ(stand_ins.Calls(0x00280DB8)[1].Arg(0), 1u);
  EXPECT_EQ(Args(stand_ins.Calls(game::kRpcWait)[0], 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Args(stand_ins.Calls(game::kRpcWait)[1], 2), (std::vector<u32>{0, 1}));
  EXPECT_EQ(stand_ins.Calls(game::kRpcWait)[1].Ra(), kReturnSentinel) << "the last wait is a jump";
  EXPECT_EQ(r.Word(), -9);
}

// ============================================================================================
// Library and device start-up
// ============================================================================================

TEST(DeviceStartup, ReadsTheArchiveTableThenResetsTheDevicesAndJumpsToTheHeapBind) {
  Rows rows({0x00100F98});
  StandIns stand_ins;
  const u32 callees[] = {game::kIopStartUp, 0x001ADDA0, 0x001ADE30, 0x00288D98, 0x00288448, 0x002890C8,
                         0x002888F8, 0x00287970, 0x00281238, 0x002810E8, 0x002959B8};
  for (u32 a : callees) stand_ins.Add(a);
  // The archive search leaves the archive's first sector in the disc file record.
  stand_ins.Add(game::kFind, StandIns::Writes(0x002AD300, {0x34, 0x12, 0, 0}));
  // The 7 must come back as the result of the whole start-up, because the heap bind is jumped to
  // and returns straight to the caller.
  stand_ins.Add(kHeapBind, StandIns::Returns(7));
  Context ctx = NewGuestContext();
  const GuestResult r = CallGuest(ctx, 0x00100F98);
  std::vector<u32> order(std::begin(callees), std::end(callees));
  order.push_back(kHeapBind);
  ASSERT_EQ(stand_ins.Order(), order);
  EXPECT_EQ(stand_ins.Calls(game::kFind)[0].Arg(0), 0x4331E0u);
  EXPECT_EQ(Args(stand_ins.Calls(game::kTocRead)[0], 2), (std::vector<u32>{0x1234, 0x2AD380}));
  EXPECT_EQ(stand_ins.Calls(0x00287970)[0].Arg(0), 1u);
  EXPECT_EQ(Args(stand_ins.Calls(game::kGsReset)[0], 4), (std::vector<u32>{0, 1, 2, 1}));
  EXPECT_EQ(stand_ins.Calls(kHeapBind)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(r.v0, 7u);
}

TEST(DeviceStartup, TheClearsUploadZerosOnlyOnceTheGifIsIdleAndThenSetTheAreas) {
  Rows rows({game::kStartupClears, game::kZeroWords, 0x00101A58});
  StandIns stand_ins;
  ScriptedRegister chcr(0x1000A000);
  ScriptedRegister gif_stat(0x10003020);
  // The channel register is busy for two passes. GIF_STAT is looked at once the channel is idle,
  // and its 0x400 and 0x800 hold up two more passes, one for each bit, so a wait that tested a
  // single bit would end early.
  chcr.Reads({0x100, 0x100, 0, 0, 0});
  gif_stat.Reads({0x400, 0x800, 0});
  size_t heads_at_upload = 0;
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // Notes how many loop passes had gone by when the upload packet was built; five means the whole
  // first wait came before it.
  stand_ins.Add(game::kFillUpload, [&](Context&) { heads_at_upload = heads.Heads().size(); });
  stand_ins.Add(game::kFlushCache);
  stand_ins.Add(game::kRunLoadImage, [&](Context&) {
    // The area words are still untouched while the data goes out.
    EXPECT_EQ(Get32(game::kSaveAreaWord), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(0x004406A4), 0xCDCDCDCDu);
  });
  Poison(game::kHeapWord, 0x50);
  Poison(0x00441880, 64);
  // The work memory runs from 0x441880 to 0x1A41880, which is 22 MiB, so just its two ends are
  // poisoned. This range straddles the end: the lower 64 bytes must be cleared and the upper 64
  // kept.
  Poison(0x01A41880 - 64, 128);
  // The size is the 131072-byte table plus 16 guard bytes on either side; the next line does the
  // same for the 49152-byte table.
  Poison(game::kEffects - 16, 0x20020);
  Poison(game::kUnitRecords - 16, 0xC020);
  CallGuest(ctx, game::kStartupClears);
  // Wait one: CHCR busy twice, then GIF_STAT busy twice, then idle: five passes; wait two: one.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x101758, 0x101758, 0x101758, 0x101758, 0x101758, 0x1017C8}));
  EXPECT_EQ(heads_at_upload, 5u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kFillUpload, game::kFlushCache, game::kRunLoadImage}));
  const RecordedCall& packet = stand_ins.Calls(game::kFillUpload)[0];
  EXPECT_EQ(packet.Arg(0), kTestSp - 128);
  // The packet is built in the routine's own stack frame, 128 bytes below the caller's stack
  // pointer. The 2 is the buffer width in units of 64 pixels, which suits the 128 by 64 upload.
  EXPECT_EQ(Args(packet, 8), (std::vector<u32>{kTestSp - 128, 0x3AC0, 2, 0, 0, 0, 128, 64}));
  // The pixels come from the start of the work memory, and 128 * 64 * 4 = 32768 bytes of it are
  // sent.
  EXPECT_EQ(Args(stand_ins.Calls(game::kRunLoadImage)[0], 2), (std::vector<u32>{kTestSp - 128, 0x441880}));
  EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
  // Work memory, both tables cleared; their neighbours kept.
  EXPECT_EQ(GetBytes(0x00441880, 64), std::vector<u8>(64, 0));
  EXPECT_EQ(GetBytes(0x01A41880 - 64, 64), std::vector<u8>(64, 0));
  EXPECT_EQ(GetBytes(0x01A41880, 64), std::vector<u8>(64, 0xCD));
  EXPECT_EQ(Get32(game::kEffects - 4), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kEffects), 0u);
  EXPECT_EQ(Get32(game::kModelRecords - 4), 0u);
  EXPECT_EQ(Get32(game::kModelRecords), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kUnitRecords - 4), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(0x00330D80 - 4), 0u);
  EXPECT_EQ(Get32(0x00330D80), 0xCDCDCDCDu);
  struct Word {
    u32 address, value;
  } words[] = {{0x440694, 0xF00000}, {0x440698, 0x80000},    {0x44069C, 0x100000},  {0x4406A0, 0x500000},
               {0x4406A4, 0x200000}, {0x4406C0, 0x941880},   {0x4406C4, 0x541880},  {0x4406D0, 0x1A41880},
               {0x4406D4, 0x1A41880}, {0x4406D8, 0x1AA1880}, {0x440690, 0x2AD250},  {0x4406B4, 0x841880}};
  // Printed in hexadecimal on failure, to match the table. The value 0x1A41880 found in two of the
  // words is the first address after the cleared work memory.
  for (const Word& w : words) EXPECT_EQ(Get32(w.address), w.value) << std::hex << w.address;
}

// The start-up clears against the real GS library, GIF channel and software GS: GS memory at
// block 0x3ac0 (128 by 64 pixels of 4 bytes) reads zero afterwards, its neighbours keep theirs.
TEST(DeviceStartup, TheClearsZeroTheGsBlockThroughTheRealGifChannel) {
  zo2zori::testing::gslib::UseEveryRow();
  zo2zori::InstallDevices();
  zo2zori::testing::gslib::PutUploadTable();
  StandIns stand_ins;
  stand_ins.Add(0x00101A58);
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  // The block and the 32 KiB areas just below and above it.
  for (u32 base : {0x3A40u, 0x3AC0u, 0x3B40u}) {
    for (u32 y = 0; y < 64; ++y) {
      // A nonzero fill is needed in the middle area as well, otherwise an upload that did nothing
      // would pass.
      for (u32 x = 0; x < 128; ++x) gs.memory.Write(base, 2, x, y, 0, 0xDEADBEEF);
    }
  }
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(1000);
  CallGuest(ctx, game::kStartupClears);
  gs.Finish();
  for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{127u, 0u}, std::pair{64u, 31u}, std::pair{127u, 63u}}) {
    EXPECT_EQ(gs.memory.Read(0x3AC0, 2, x, y, 0), 0u) << x << "," << y;
  }
  // The last pixel of the area below and the first of the area above are the ones next to the
  // block, where an upload that was too large or misplaced would show.
  EXPECT_EQ(gs.memory.Read(0x3A40, 2, 127, 63, 0), 0xDEADBEEFu) << "below the block";
  EXPECT_EQ(gs.memory.Read(0x3B40, 2, 0, 0, 0), 0xDEADBEEFu) << "above the block";
  EXPECT_TRUE(CallsAre(stand_ins, {0x00101A58}));
}

// ============================================================================================
// Display buffers and view matrices
// ============================================================================================

// The register numbers of the A+D pairs at +16, +32, +48, +64, +128, +144 and +224 of a packet.
std::vector<u64> RegisterNumbers(u32 packet) {
  std::vector<u64> out;
  // An A+D pair is 16 bytes, the data in the lower eight and the register number in the upper
  // eight, hence the + 8 on every offset.
  for (u32 off : {16u, 32u, 48u, 64u, 128u, 144u, 224u}) out.push_back(Get64(packet + off + 8));
  return out;
}

TEST(DisplaySetup, SetsBothBuffersInTheirContextsAndBuildsTheMatricesAgainOnEveryCall) {
  zo2zori::testing::gslib::UseEveryRow();
  StandIns stand_ins;
  stand_ins.Add(game::kViewScreenMatrix);
  stand_ins.Add(game::kSendVu1Microcode);
  Put32(0x0043D480, 0x461C4000);  // the far value of the game's data
  std::vector<u8> view(64);
  for (u32 i = 0; i < 64; ++i) view[i] = static_cast<u8>(0x40 + i);
  PutBytes(game::kBaseMatrix, view);
  // The three indices start at 1 so that the zeros expected later must have been written by the
  // routine; the loop's second pass finds them at zero already.
  Put32(game::kDoubleBufferIndex1, 1);
  Put32(game::kDoubleBufferIndex2, 1);
  Put32(game::kBufferIndex, 1);
  std::vector<u8> first;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(testing::Message() << "call " << pass + 1);
    Context ctx = NewGuestContext();
    // The routine works with floats and must hand these registers back as it found them, so each
    // gets its own marker value, checked after the call.
    for (unsigned f = 20; f < 26; ++f) ctx.fpr[f] = FloatCanary(f);
    CallGuest(ctx, game::kDisplaySetup);
    for (unsigned f = 20; f < 26; ++f) EXPECT_EQ(ctx.fpr[f], FloatCanary(f)) << "f" << f;
    const std::vector<u64> context1 = {0x4C, 0x4E, 0x18, 0x40, 0x47, 0x47, 0x47};
    // Each number is the context 1 number plus one, so a register sent to the wrong context gives
    // a mismatch at its place in the list.
    const std::vector<u64> context2 = {0x4D, 0x4F, 0x19, 0x41, 0x48, 0x48, 0x48};
    EXPECT_EQ(RegisterNumbers(game::kDoubleBufferSet1 + 80), context1);
    // A set holds two of these packets, 240 bytes apart at +80 and +320, and the second ends at
    // 560, the size compared at the end of the pass.
    EXPECT_EQ(RegisterNumbers(game::kDoubleBufferSet1 + 320), context1);
    EXPECT_EQ(RegisterNumbers(game::kDoubleBufferSet2 + 80), context2);
    EXPECT_EQ(RegisterNumbers(game::kDoubleBufferSet2 + 320), context2);
    // PRIM's context bit: clear in set 1, set once in set 2.
    EXPECT_EQ(Get64(game::kDoubleBufferSet1 + 80 + 160) & 0x200, 0u);
    // Comparing with set 1 plus the bit proves that the rest of the value is equal too, so set 2
    // draws the same primitive in the other context.
    EXPECT_EQ(Get64(game::kDoubleBufferSet2 + 80 + 160), Get64(game::kDoubleBufferSet1 + 80 + 160) | 0x200);
    EXPECT_EQ(Get64(game::kDoubleBufferSet2 + 320 + 160), Get64(game::kDoubleBufferSet1 + 320 + 160) | 0x200);
    for (u32 set : {game::kDoubleBufferSet1, game::kDoubleBufferSet2}) {
      EXPECT_EQ(Get64(set + 80 + 176), 0x100000000ull);
      EXPECT_EQ(Get64(set + 320 + 176), 0x100000000ull);
    }
    EXPECT_EQ(Get32(game::kDoubleBufferIndex1), 0u);
    EXPECT_EQ(Get32(game::kDoubleBufferIndex2), 0u);
    EXPECT_EQ(Get32(game::kBufferIndex), 0u);
    EXPECT_EQ(GetBytes(game::kWorldToView, 64), view);
    EXPECT_EQ(GetBytes(game::kInverseView, 64), view);
    // Set 1 comes out of the second call as out of the first.
    std::vector<u8> set1 = GetBytes(game::kDoubleBufferSet1, 560);
    if (pass == 0) first = set1;
    else EXPECT_EQ(set1, first) << "a second call rebuilds the same set 1";
  }
  const auto& matrices = stand_ins.Calls(game::kViewScreenMatrix);
  ASSERT_EQ(matrices.size(), 4u);
  // Looks at the first call's two matrices; the second call's pair is covered by the count and by
  // the order of calls below.
  for (size_t k = 0; k < 2; ++k) {
    const RecordedCall& m = matrices[k];
    EXPECT_EQ(m.Arg(0), k == 0 ? 0x2B5880u : 0x2B5900u);
    // The two argument lists differ in the third float alone, 0.5 for the first matrix and -1.0
    // for the second. The seventh is the 10000.0 that was stored at 0x43D480 above, so the routine
    // must read it from there.
    EXPECT_EQ(std::vector<u32>(m.fpr.begin(), m.fpr.end()),
              (std::vector<u32>{0x44200000, 0x3F800000, k == 0 ? 0x3F000000u : 0xBF800000u, 0x45000000, 0x45000000,
                                0, 0x461C4000, 0x3F800000}));
    // Eight floats fill the argument registers, so the ninth is passed on the stack.
    EXPECT_EQ(m.Word(0), 0x47800000u) << "65536.0 in the stack word";
  }
  // The VU1 packets go out after the matrices and before set 2 is set up.
  EXPECT_EQ(stand_ins.Order(), (std::vector<u32>{0x0028AD48, 0x0028AD48, 0x0010FF28, 0x0028AD48, 0x0028AD48,
                                                 0x0010FF28}));
}

// ============================================================================================
// Game-module start-up, table pack and work-area reset
// ============================================================================================

TEST(ModuleStartup, StartsTheModulesInOrderAndPublishesTheEffectEnd) {
  Rows rows({0x00102128});
  StandIns stand_ins;
  const u32 callees[] = {game::kStartupClears, 0x0019F5E0, 0x001021B0, 0x00187930, 0x00196E70,
                         0x00199E40,     0x00199728, 0x00197530, 0x001AE110};
  for (u32 a : callees) stand_ins.Add(a);
  stand_ins.Add(game::kEffectStartUp, StandIns::Returns(0x00ABC000));
  Put32(0x004406B8, 0x00441880);
  Put32(0x004406B4, 0x00841880);
  // Poisoned with a nonzero value so that the three zero bytes expected afterwards count as
  // written.
  Poison(0x002B68E8, 4, 0x77);
  Context ctx = NewGuestContext();
  const GuestResult r = CallGuest(ctx, 0x00102128, Returns::kWord);
  EXPECT_EQ(r.v0, 2u);
  ASSERT_EQ(stand_ins.Order(), std::vector<u32>(std::begin(callees), std::end(callees)));
  EXPECT_EQ(stand_ins.Calls(game::kLoadPack)[0].Arg(0), 0x1B41880u);
  // The argument is the content of the word at 0x4406B8, set up above, and not the address of that
  // word.
  EXPECT_EQ(stand_ins.Calls(game::kEffectStartUp)[0].Arg(0), 0x441880u);
  EXPECT_EQ(Get32(0x004406BC), 0x1B41880u);
  EXPECT_EQ(Get32(0x004406B4), 0x00ABC000u);
  EXPECT_EQ(GetBytes(0x002B68E8, 4), (std::vector<u8>{0, 0, 0, 2}));
}

// A pack of count entries whose entry i has its data at offset 0x1000 + 0x100 i.
void LayPack(u32 count) {
  Put32(game::kPackB41880 + 4, count);
  // A header takes 16 bytes, the first one starts at +16, and the data offset is its second word.
  // Entry 9 therefore has its header at +160 and its data at 0x1000 + 0x900 = 0x1900.
  for (u32 i = 0; i < count; ++i) Put32(game::kPackB41880 + 16 + 16 * i + 4, 0x1000 + 0x100 * i);
}

TEST(ModuleStartup, TheTablePackPublishesItsFirstTenEntries) {
  // Ten is just enough for the published entries; the larger counts show that further entries do
  // not change what is published.
  for (u32 count : {10u, 32u, 40u}) {
    SCOPED_TRACE(testing::Message() << count << " entries");
    Rows rows({game::kLoadPack});
    StandIns stand_ins;
    for (u32 a : {game::kReadFile, game::kRegisterTableBlock, game::kFlushCache, 0x00112C18u, game::kSync})
      stand_ins.Add(a);
    // The pack is laid out during the read call and not before, so a routine that looked at the
    // table before reading the file would find no entries.
    stand_ins.Add(game::kReadFile, [count](Context&) { LayPack(count); });
    Poison(kTestSp, 0x100, 0x5A);  // the caller's frame
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kPackB41880});
    CallGuest(ctx, game::kLoadPack);
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{0x001ADEC0, 0x001389F8, 0x002833A0, 0x00112C18, 0x00281C38}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kReadFile)[0], 4), (std::vector<u32>{10, game::kPackB41880, 0, 1}));
    // The published address is the start of the pack plus the entry's offset, so the routine has
    // to turn offsets into addresses.
    auto d = [](u32 i) { return game::kPackB41880 + 0x1000 + 0x100 * i; };
    EXPECT_EQ(stand_ins.Calls(game::kRegisterTableBlock)[0].Arg(0), d(4));
    // The 0 marks entry 4, which has no word of its own and goes to the table registration
    // instead. Entry 5 is both published here and passed on in the call checked below.
    const u32 words[] = {0x440758, 0x44075C, 0x440754, 0x440760, 0, 0x440708, 0x44070C, 0x440710, 0x440688, 0x44068C};
    for (u32 i = 0; i < 10; ++i) {
      if (words[i] != 0) { EXPECT_EQ(Get32(words[i]), d(i)) << "entry " << i; }
    }
    EXPECT_EQ(Args(stand_ins.Calls(0x00112C18)[0], 2), (std::vector<u32>{0, d(5)}));
    EXPECT_EQ(stand_ins.Calls(game::kSync)[0].Arg(0), 0u);
    // The local table lies at the frame's bottom; the caller's frame above is left alone.
    EXPECT_EQ(Get32(kTestSp - 160 + 4 * 9), game::kPackB41880 + 16 + 16 * 9);
    EXPECT_EQ(GetBytes(kTestSp, 0x100), std::vector<u8>(0x100, 0x5A));
  }
}

TEST(ModuleStartup, TheWorkAreaResetZeroesTheNineAreasAndNothingBeside) {
  Rows rows({0x001022D8, game::kZeroWords});
  struct Area {
    u32 start, bytes;
  } areas[] = {{0x2B6080, 256},   {0x2B67D0, 512},   {0x2B69D0, 6400}, {0x2B82D0, 3200}, {0x2D4D00, 131072},
               {0x324D00, 32},    {0x324D20, 32},    {0x324D80, 49152}, {0x333580, 131072}};
  Poison(0x2B6000, 0x90000, 0xCD);
  Context ctx = NewGuestContext();
  MemorySnapshot snap({{0x2B6000, 0x90000}});
  CallGuest(ctx, 0x001022D8);
  for (const Area& a : areas) {
    // The start address is printed on failure, because the areas are checked in a loop and would
    // otherwise look alike.
    EXPECT_EQ(GetBytes(a.start, a.bytes), std::vector<u8>(a.bytes, 0)) << std::hex << a.start;
  }
  // Adjoining areas may be merged here: the two 32-byte ones at 0x324D00 and 0x324D20 appear as a
  // single range of 64.
  EXPECT_EQ(snap.ChangesOutside({{0x2B6080, 256},
                                 {game::kModeRecord, 512},
                                 {0x2B69D0, 6400},
                                 {0x2B82D0, 3200},
                                 {game::kEffects, 131072},
                                 {0x324D00, 64},
                                 {game::kUnitRecords, 49152},
                                 {game::kSceneObjects, 131072}}),
            "");
}

// ============================================================================================
// Pad start-up and pad edge update
// ============================================================================================

constexpr u32 kPadOpen = 0x002773E8, kPadMode = 0x00277DA0;

TEST(PadStartup, OpensBothPortsAndClearsTheStateAndButtonWords) {
  Rows rows({game::kPadStartup, game::kZeroWords, 0x00102060});
  StandIns stand_ins;
  stand_ins.Add(0x00277380);
  stand_ins.Add(kPadOpen);
  // The 84 bytes are two 36-byte slots with a 12-byte gap between them. The slots must be cleared,
  // and the snapshot check makes sure that the gap is not.
  Poison(game::kPadPort0, 84, 0xCD);
  Poison(0x00440648, 4, 0xCD);
  Poison(game::kFrameLoopButtons, 16, 0xCD);
  MemorySnapshot snap({{game::kPadPort0, 84}, {game::kFrameCounter, 0x30}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kPadStartup);
  ASSERT_TRUE(CallsAre(stand_ins, {0x00277380, kPadOpen, kPadOpen}));
  EXPECT_EQ(stand_ins.Calls(0x00277380)[0].Arg(0), 0u);
  EXPECT_EQ(Args(stand_ins.Calls(kPadOpen)[0], 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Args(stand_ins.Calls(kPadOpen)[1], 2), (std::vector<u32>{1, 0}));
  // Start-up leaves this word at 1, and the separate routine called at the end of the test sets it
  // back to 0, so that call must come after this check.
  EXPECT_EQ(Get32(0x00440648), 1u);
  EXPECT_EQ(GetBytes(game::kPadPort0, 36), std::vector<u8>(36, 0));
  EXPECT_EQ(GetBytes(game::kPadState2, 36), std::vector<u8>(36, 0));
  EXPECT_EQ(GetBytes(game::kFrameLoopButtons, 16), std::vector<u8>(16, 0));
  EXPECT_EQ(snap.ChangesOutside(
                {{game::kPadPort0, 36}, {game::kPadState2, 36}, {0x00440648, 4}, {game::kFrameLoopButtons, 16}}),
            "");
  Context clear = NewGuestContext();
  CallGuest(clear, 0x00102060);
  EXPECT_EQ(Get32(0x00440648), 0u);
}

// Port p's button block: 36 bytes that tell port and offset.
constexpr u32 kBlock0 = 0x01D68A40, kBlock1 = 0x01D68A40 + 4 * 448 + 1;  // port 1's unaligned on purpose
std::vector<u8> Block(u8 port) {
  std::vector<u8> b(36);
  // Port 0 gives 1 .. 36 and port 1 gives 0x81 .. 0xA4. None of these is 0 or 0xCD, so a copied
  // slot differs from a cleared one and from an untouched one.
  for (u32 i = 0; i < 36; ++i) b[i] = static_cast<u8>(port * 0x80 + i + 1);
  return b;
}

TEST(PadEdges, CopiesPortZeroAndInTwoPlayerModePortOneByTheirStatus) {
  struct Case {
    u32 status0, status1;
    // Port 1 is handled when the whole byte equals 3. The last case, 0x83, has the same low bits
    // and must still leave port 1 alone.
    u8 mode;
    // Set by status 255 on port 0. The same status on port 1 does not clear the second slot, as
    // the case with 0 and 255 shows: port 1's block is copied there all the same.
    bool slot1_zero;      // player 1's slot reads zero
    bool slot2_copied;    // player 2's slot holds port 1's block
    // The status of the port handled last: with 2 and 0 in mode 3 it ends as 0, while in mode 2
    // port 0's status stays.
    u32 status_word;
    // A port with status 0 asks for the mode, provided that it is handled at all: in mode 2 port 1
    // also has status 0 but makes no request.
    std::vector<u32> mode_requests;  // ports asked for mode 3
  } cases[] = {
      // clang-format off
      {255, 0, 0, true, false, 255, {}},
      {0, 0, 0, false, false, 0, {0}},
      {1, 0, 2, false, false, 1, {}},
      {2, 0, 3, false, true, 0, {1}},
      {0, 255, 3, false, true, 255, {0}},
      {255, 1, 3, true, true, 1, {}},
      {1, 0, 0x83, false, false, 1, {}},
      // clang-format on
  };
  Rows rows({game::kPadEdge, game::kZeroWords, game::kWordCopy});
  StandIns stand_ins;
  u32 status[2] = {0, 0};
  stand_ins.Add(game::kPadStatus, [&](Context& c) { c.gpr[lifted::kV0] = status[c.gpr[lifted::kA0] & 1]; });
  stand_ins.Add(kPadMode, StandIns::Returns(1));
  stand_ins.Add(game::kPadBlock,
                [](Context& c) { c.gpr[lifted::kV0] = (c.gpr[lifted::kA0] & 1) != 0 ? kBlock1 : kBlock0; });
  size_t seen = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "status " << k.status0 << "/" << k.status1 << " mode " << int(k.mode));
    status[0] = k.status0;
    status[1] = k.status1;
    PutBytes(kBlock0, Block(0));
    PutBytes(kBlock1, Block(1));
    Poison(game::kPadPort0, 84, 0xCD);
    Put8(game::kGameMode, k.mode);
    // The routine must carry this byte over to 0x2B67DB, which starts at 0 so that the copy can be
    // seen.
    Put8(0x002B67D9, 0x42);
    Put8(0x002B67DB, 0x00);
    MemorySnapshot snap({{game::kPadPort0, 84}, {0x002B6470, 16}, {game::kModeRecord, 0x140}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kPadEdge);
    EXPECT_EQ(GetBytes(game::kPadPort0, 36), k.slot1_zero ? std::vector<u8>(36, 0) : Block(0));
    // When port 1 is not handled, its slot must keep the poison: it is neither copied nor cleared.
    EXPECT_EQ(GetBytes(game::kPadState2, 36), k.slot2_copied ? Block(1) : std::vector<u8>(36, 0xCD));
    EXPECT_EQ(GetBytes(game::kPadPort0 + 36, 12), std::vector<u8>(12, 0xCD)) << "the gap between the slots";
    EXPECT_EQ(Get32(0x002B6478), k.status_word);
    EXPECT_EQ(Get8(0x002B67DB), 0x42);
    std::vector<u32> asked;
    const auto& requests = stand_ins.Calls(kPadMode);
    for (size_t i = seen; i < requests.size(); ++i) {
      EXPECT_EQ(Args(requests[i], 3), (std::vector<u32>{static_cast<u32>(requests[i].Arg(0)), 0, 3}));
      asked.push_back(static_cast<u32>(requests[i].Arg(0)));
    }
    seen = requests.size();
    EXPECT_EQ(asked, k.mode_requests);
    EXPECT_EQ(snap.ChangesOutside({{game::kPadPort0, 36}, {game::kPadState2, 36}, {0x002B6478, 4}, {0x002B67DB, 1}}),
              "");
  }
}

}  // namespace
