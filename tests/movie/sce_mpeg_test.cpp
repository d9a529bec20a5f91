// The MPEG library's replacement: installation by name and by address, the fall-back to the
// game's own routines with native video off, the sessions, and the control routines, on the
// stand-in game (tests/movie/mpeg_game.h).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/movie/native_video.h"
#include "host/movie/sce_mpeg.h"
#include "tests/movie/ipu_test_kit.h"
#include "tests/movie/mpeg_game.h"
#include "tests/support/capture.h"
#include "tests/support/guest_call.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {
namespace {

class SceMpeg : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("ZO2ZORI_NATIVE_VIDEO"); }

  static void ShowAPicture() {
    Yuv420Frame f;
    f.width = f.height = f.y_stride = 2;
    f.c_stride = 1;
    f.y.assign(4, 100);
    f.cb.assign(1, 128);
    f.cr.assign(1, 128);
    PublishNativeVideoFrame(f);
  }
};

void Nothing(lifted::Context&) {}
void SetsV0To77(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 77; }

// ---- installation ----

TEST_F(SceMpeg, ByNameEveryRowNamedAfterARoutineOnceWithANote) {
  GuestTable table;
  table.Add(0x00200000, SetsV0To77, "sceMpegIsEnd")
      .Add(0x00200100, SetsV0To77, "sceMpegGetPictureRAW8")
      .Add(0x00200200, SetsV0To77, "sceMpegIsEndX")
      .Add(0x00200300, SetsV0To77, nullptr);
  OutputCapture err;
  table.Register();
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[host] SDK routine sceMpegIsEnd runs via native MPEG-2 video HLE",
                                                   "[host] SDK routine sceMpegGetPictureRAW8 runs via native MPEG-2 "
                                                   "video HLE"}));
  EXPECT_STREQ(FunctionName(0x00200000), "sceMpegIsEnd");
  EXPECT_FALSE(Overridden(0x00200200)) << "only exact names";
  EXPECT_FALSE(Overridden(0x00200300));
  lifted::Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, 0x00200000, Returns::kWord).v0, 0u) << "no session: not ended";
  EXPECT_EQ(CallGuest(ctx, 0x00200100, Returns::kWord).v0, ~u64{0}) << "the picture routine: no session";
  // With native video off, each runs the row's own function.
  setenv("ZO2ZORI_NATIVE_VIDEO", "off", 1);
  EXPECT_EQ(CallGuest(ctx, 0x00200000, Returns::kWord).v0, 77u);
}

TEST_F(SceMpeg, ByAddressFindsTheTablesRowLater) {
  GuestTable table;
  table.Add(0x0028EAC8, SetsV0To77).Add(0x0028EE60, SetsV0To77);
  OutputCapture err;
  table.Register();
  EXPECT_EQ(err.Text(), "") << "no row carries a routine's name: nothing installed, nothing said";
  EXPECT_FALSE(Overridden(0x0028EAC8));
  EXPECT_TRUE(RegisterSceMpegFunction("sceMpegCreate", 0x28eac8));
  EXPECT_TRUE(RegisterSceMpegFunction("sceMpegGetPictureRAW8", 0x28ee60));
  EXPECT_EQ(err.Text(), "") << "both found their row";
  EXPECT_STREQ(FunctionName(0x28ee60), "sceMpegGetPictureRAW8");
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {0x00400000});
  EXPECT_EQ(CallGuest(ctx, 0x28ee60, Returns::kWord).v0, ~u64{0})
      << "the picture routine, for a record without a session";
  setenv("ZO2ZORI_NATIVE_VIDEO", "0", 1);
  EXPECT_EQ(CallGuest(ctx, 0x28eac8, Returns::kWord).v0, 77u) << "the row's function found at registration";

  // Refused: no name, a name outside the table, the address 0.
  EXPECT_FALSE(RegisterSceMpegFunction(nullptr, 0x28ea78));
  EXPECT_FALSE(RegisterSceMpegFunction("sceMpegFoo", 0x28ea78));
  EXPECT_FALSE(RegisterSceMpegFunction("sceMpegInit", 0));
  EXPECT_FALSE(Overridden(0x28ea78));
}

// No translated routine at the address: the replacement is installed all the same, and runs even
// with native video off; one note per address says so.
TEST_F(SceMpeg, AnAddressWithoutARoutineToFallBackToIsNotedOnce) {
  GuestTable table;
  table.Add(0x00100000, Nothing);
  table.Register();
  OutputCapture err;
  EXPECT_TRUE(RegisterSceMpegFunction("sceMpegIsEnd", 0x28ee60));
  EXPECT_TRUE(RegisterSceMpegFunction("sceMpegIsEnd", 0x28ee60));
  EXPECT_TRUE(RegisterSceMpegFunction("sceMpegReset", 0x28ee80));
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{
                             "[host] native video: sceMpegIsEnd at 0x0028EE60 has no translated routine to fall back "
                             "to; it runs natively even with native video off",
                             "[host] native video: sceMpegReset at 0x0028EE80 has no translated routine to fall back "
                             "to; it runs natively even with native video off"}));
  setenv("ZO2ZORI_NATIVE_VIDEO", "0", 1);
  lifted::Context ctx = NewGuestContext();
  ctx.gpr[lifted::kV0] = 55;
  EXPECT_EQ(CallGuest(ctx, 0x28ee60, Returns::kWord).v0, 0u);
}

// ---- native video off ----

// Every replaced routine runs the game's routine of the address it was called through, on the
// caller's context, and leaves the results as that routine left them.
TEST_F(SceMpeg, OffEveryRoutineRunsTheGamesOwn) {
  MpegGame game;
  game.StartMovie();
  setenv("ZO2ZORI_NATIVE_VIDEO", "false", 1);
  game.Kit().Forget();
  const u32 routines[] = {kMpegInit,          kMpegCreate,  kMpegDelete,      kMpegGetPicture, kMpegGetPictureRaw8,
                          kMpegSetDecodeMode, kMpegIsEnd,   kMpegIsRefIErr,   kMpegReset,      kMpegAddCallback,
                          kMpegDemuxPss,      kMpegDemuxPssRing, kMpegAddStrCallback};
  for (const u32 routine : routines) {
    SCOPED_TRACE(Hex(routine));
    game.Kit().Act(routine, [](lifted::Context& c) { c.gpr[lifted::kV0] = 0x5A5A; });
    lifted::Context& ctx = game.Thread();
    SetArgs(ctx, {kRecord, 0x1110, 0x222, 0x333, 0x444});
    ctx.gpr[lifted::kRa] = kReturnSentinel;
    const lifted::Context caller = ctx;
    EXPECT_EQ(CallGuest(ctx, routine).v0, 0x5A5Au);
    ASSERT_EQ(game.Kit().Calls(routine).size(), 1u);
    const GuestStandIns::Call& call = game.Kit().Calls(routine).front();
    EXPECT_EQ(call.Arg(0), kRecord);
    EXPECT_TRUE(SameContext(call.entry, caller));
  }
  EXPECT_EQ(game.Kit().Order().size(), std::size(routines)) << "nothing else ran";
}

// ---- sessions ----

TEST_F(SceMpeg, CreateRunsTheGamesCreateFirstThenZeroesThePictureFields) {
  MpegGame game;
  for (u32 at = 0; at < 64; at += 4) GuestMemory().Write(kRecord + at, 0xEEEEEEEE, 4);
  std::string note;
  {
    OutputCapture err;
    EXPECT_EQ(game.Call(kMpegCreate, {kRecord, kWork, kWorkSize}), kRecord);
    note = err.Text();
  }
  EXPECT_NE(note.find("[host] native video: sceMpegCreate intercepted (GPU YUV420 path active)\n"), std::string::npos)
      << note;
  ASSERT_EQ(game.Kit().Calls(kMpegCreate).size(), 1u);
  EXPECT_EQ(game.Kit().Calls(kMpegCreate)[0].Arg(1), kWork);
  EXPECT_EQ(game.Read32(kRecord + 64), kWork) << "the game's create set up its state";
  for (const u32 at : {0u, 4u, 8u, 32u, 36u}) EXPECT_EQ(game.Read32(kRecord + at), 0u) << at;
  for (const u32 at : {12u, 16u, 24u, 40u, 48u}) EXPECT_EQ(game.Read32(kRecord + at), 0xEEEEEEEEu) << at;

  // Record 0: a session under 0, nothing written; a record with bit 31: v0 sign-extended.
  const std::vector<u8> low = GuestPeek(0, 64);
  EXPECT_EQ(game.Call(kMpegCreate, {0, kWork, kWorkSize}), 0u);
  EXPECT_EQ(GuestPeek(0, 40), std::vector<u8>(low.begin(), low.begin() + 40));
  EXPECT_EQ(game.Call(kMpegCreate, {Arg32(0x80420000), kWork, kWorkSize}), 0xFFFFFFFF80420000ull);
  EXPECT_EQ(game.Read32(0x00420000 + 8), 0u);
}

TEST_F(SceMpeg, TheLastSessionsDeleteEndsTheNativeMovie) {
  MpegGame game;
  EXPECT_FALSE(SceMpegNativeActive());
  game.Call(kMpegCreate, {kRecord, kWork, kWorkSize});
  game.Call(kMpegCreate, {kRecord, kWork, kWorkSize});  // the same record again: one session
  game.Call(kMpegCreate, {0x00480000, kWork, kWorkSize});
  ShowAPicture();
  EXPECT_TRUE(SceMpegNativeActive());
  EXPECT_EQ(game.Call(kMpegDelete, {kRecord}), 0u);
  EXPECT_TRUE(SceMpegNativeActive()) << "another session is left";
  EXPECT_TRUE(game.Kit().Calls(kMpegDelete).empty()) << "the game's delete is not run";
  EXPECT_EQ(game.Call(kMpegIsEnd, {kRecord}), 0u);
  game.Call(kMpegDelete, {0x00480000});
  EXPECT_FALSE(SceMpegNativeActive());
  EXPECT_FALSE(HasNativeVideoFrame());

  // A delete with no session at all clears the flag and the picture too.
  game.Call(kMpegCreate, {kRecord, kWork, kWorkSize});
  ShowAPicture();
  EXPECT_EQ(game.Call(kMpegDelete, {0x00490000}), 0u);
  EXPECT_TRUE(SceMpegNativeActive()) << "the record's session is still there";
  game.Call(kMpegDelete, {kRecord});
  ShowAPicture();
  game.Call(kMpegDelete, {0x00490000});
  EXPECT_FALSE(HasNativeVideoFrame());

  // The movie player's end, and native video switched off.
  game.Call(kMpegCreate, {kRecord, kWork, kWorkSize});
  ShowAPicture();
  setenv("ZO2ZORI_NATIVE_VIDEO", "0", 1);
  EXPECT_FALSE(SceMpegNativeActive());
  unsetenv("ZO2ZORI_NATIVE_VIDEO");
  EXPECT_TRUE(SceMpegNativeActive());
  OnFmvPlaybackEnd();
  EXPECT_FALSE(SceMpegNativeActive());
  EXPECT_FALSE(HasNativeVideoFrame());
  ShowAPicture();
  EXPECT_FALSE(SceMpegNativeActive()) << "the flag stays down until the next create";
}

// A routine that needs a session and finds none for a0 changes v0 alone.
TEST_F(SceMpeg, WithoutASessionOnlyV0IsWritten) {
  MpegGame game;
  game.Call(kMpegCreate, {kRecord, kWork, kWorkSize});
  const std::vector<u8> before = GuestPeek(0x00400000, 0x20000);
  struct Case {
    u32 routine;
    u64 v0;
  };
  for (const Case& c : {Case{kMpegAddCallback, 0}, Case{kMpegAddStrCallback, 0}, Case{kMpegIsEnd, 0},
                        Case{kMpegIsRefIErr, 0}, Case{kMpegSetDecodeMode, 0}, Case{kMpegGetPicture, ~u64{0}},
                        Case{kMpegGetPictureRaw8, ~u64{0}}, Case{kMpegDemuxPss, 0}, Case{kMpegDemuxPssRing, 0}}) {
    SCOPED_TRACE(Hex(c.routine));
    lifted::Context& ctx = game.Thread();
    SetArgs(ctx, {0x00470000, kStreamData, 64, kStreamData, 0x1000});
    ctx.gpr[lifted::kV0] = 0x1234;
    ctx.gpr[lifted::kRa] = kReturnSentinel;
    lifted::Context want = ctx;
    want.gpr[lifted::kV0] = c.v0;
    CallGuest(ctx, c.routine);
    EXPECT_TRUE(SameContext(ctx, want));
  }
  EXPECT_EQ(GuestPeek(0x00400000, 0x20000), before);
  EXPECT_TRUE(game.Kit().Order().size() == 1) << "only the create's own routine ran";
}

// sceMpegReset resets the IPU model (the queues and the command; its tables stay), also for a
// record without a session.
TEST_F(SceMpeg, ResetResetsTheIpuWithOrWithoutASession) {
  MpegGame game;
  for (const u32 record : {0x00470000u, kRecord}) {
    SCOPED_TRACE(Hex(record));
    if (record == kRecord) game.Call(kMpegCreate, {kRecord, kWork, kWorkSize});
    PushFifo(std::vector<u8>(48, 0x11));
    IpuCommand(0x40000000 | 5);  // FDEC: bits consumed
    ASSERT_NE(IpuBp(), 0u);
    EXPECT_EQ(game.Call(kMpegReset, {record}), 0u);
    EXPECT_EQ(IpuBp(), 0u);
    EXPECT_FALSE(IpuBusy());
  }
}

}  // namespace
}  // namespace zo2zori::testing
