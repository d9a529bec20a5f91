// Tests of the GS local-to-local copies and the texture wrap-around scrolls of the slice
// generated/guest/lifted_001/00128350.cpp: the copy packets as composed from the arguments (the
// tile example, a DSAY that reaches the direction bits), the GIF wait on scripted D2_CHCR and
// GIF_STAT, and, over the real GIF channel, GS library and software GS, the pixels a copy and
// each scroll leave in GS memory against a model of the rectangle rolled by the step, with the
// pixels beside the texture left alone.
#include <gtest/gtest.h>

#include <random>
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

namespace zo2zori::testing {
namespace {

using lifted::Context;

struct CopyArgs {
  u64 sbp, sbw, spsm, ssax, ssay, rrw, rrh, dbp;
  u32 dbw, dpsm, dsax, dsay;
};

void SetCopyArgs(Context& ctx, const CopyArgs& a) {
  SetArgs(ctx, {a.sbp, a.sbw, a.spsm, a.ssax, a.ssay, a.rrw, a.rrh, a.dbp});
  SetStackArg(ctx, 0, a.dbw);
  SetStackArg(ctx, 1, a.dpsm);
  SetStackArg(ctx, 2, a.dsax);
  SetStackArg(ctx, 3, a.dsay);
}

TEST(GsLocalCopy, ThePacketCarriesTheFourRegistersComposedFromTheArguments) {
  struct Case {
    const char* what;
    u32 routine, packet;
    CopyArgs args;
    u64 bitbltbuf, trxpos, trxreg;
  };
  // The 64 x 32 tile at (128, 64) of a 640-pixel-wide 24-bit picture at block 0 copied to the
  // same place of the buffer at block 4480; a DSAY of 2048 sets bit 59, the first bit of DIR.
  const CopyArgs tile{0, 10, 1, 128, 64, 64, 32, 4480, 10, 1, 128, 64};
  const u64 tile_bitbltbuf = 10ull << 16 | 1ull << 24 | 4480ull << 32 | 10ull << 48 | 1ull << 56;
  const u64 tile_trxpos = 128 | 64ull << 16 | 128ull << 32 | 64ull << 48;
  const u64 tile_trxreg = 64 | 32ull << 32;
  // clang-format off
  const std::vector<Case> cases = {
      {"the tile, lower right first", game::kLocalCopy, 0x1C80F10, tile, tile_bitbltbuf, tile_trxpos | 3ull << 59,
       tile_trxreg},
      {"the tile, upper left first", game::kLocalCopyUp, 0x1C81010, tile, tile_bitbltbuf, tile_trxpos, tile_trxreg},
      {"DSAY 2048 reaches DIR", game::kLocalCopyUp, 0x1C81010, {1, 2, 0x13, 3, 4, 5, 6, 7, 8, 0x13, 9, 2048},
       1 | 2ull << 16 | 0x13ull << 24 | 7ull << 32 | 8ull << 48 | 0x13ull << 56,
       3 | 4ull << 16 | 9ull << 32 | 1ull << 59,
       5 | 6ull << 32},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSendMain);
    stand_ins.Strict({k.routine});
    Poison(0x1C80F00, 0x200, 0xEE);
    MemorySnapshot snap({{0x1C80F00, 0x200}});
    Context ctx = NewGuestContext();
    SetCopyArgs(ctx, k.args);
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).v0, 0u);
    EXPECT_EQ(Get64(k.packet), 0x1000400000008004ull);
    EXPECT_EQ(Get64(k.packet + 8), 0xEull);
    EXPECT_EQ(Get64(k.packet + 16), k.bitbltbuf);
    EXPECT_EQ(Get64(k.packet + 24), 0x50ull);
    EXPECT_EQ(Get64(k.packet + 32), k.trxpos);
    EXPECT_EQ(Get64(k.packet + 40), 0x51ull);
    EXPECT_EQ(Get64(k.packet + 48), k.trxreg);
    EXPECT_EQ(Get64(k.packet + 56), 0x52ull);
    EXPECT_EQ(Get64(k.packet + 64), 2ull);
    EXPECT_EQ(Get64(k.packet + 72), 0x53ull);
    EXPECT_EQ(snap.ChangesOutside({{k.packet, 80}}), "");
    const auto& sends = stand_ins.Calls(game::kSendMain);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].Arg(0), k.packet);
    EXPECT_EQ(sends[0].Arg(1), 5u);
    EXPECT_EQ(sends[0].Sp(), kTestSp - 48) << "the send is called from the 48-byte frame";
  }
}

TEST(GsLocalCopy, TheWaitHoldsUntilChannel2HasStoppedAndNoPathIsActive) {
  for (u32 routine : {game::kLocalCopy, game::kLocalCopyUp}) {
    SCOPED_TRACE(::testing::Message() << std::hex << routine);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, routine);
    table.Register();
    DmaChannelFake channel(2, 3);
    GifStatFake gif(2);
    StandIns stand_ins;
    stand_ins.Add(game::kSendMain, [](Context&) { Put32(0x1000A000, 0x100); });
    stand_ins.Strict({routine});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetCopyArgs(ctx, {0, 1, 0, 0, 0, 8, 8, 32, 1, 0, 0, 0});
    CallGuest(ctx, routine);
    EXPECT_EQ(gif.Stat().ReadCount(), 3u) << "two busy reads of GIF_STAT, then an idle one";
    EXPECT_GE(channel.Chcr().ReadCount(), 5u) << "D2_CHCR read again after each busy GIF_STAT";
    EXPECT_EQ(heads.Count(routine), channel.Chcr().ReadCount()) << "one unit at the entry per D2_CHCR read";
    EXPECT_EQ(heads.Heads().size(), heads.Count(routine));
  }
}

TEST(TextureScroll, TheBandTransfersAndTheCopyTakeThePartsOfTheRectangle) {
  struct Case {
    const char* what;
    u32 routine;
    std::vector<u64> args;
    std::vector<u64> store, copy, load;  // a1-t3 of the store build, a0-t3 of the copy, a1-t3 of the load build
    std::vector<u32> copy_words;         // DBW, DPSM, DSAX, DSAY
    u32 copy_routine;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"down, re-addressed: band (64, 63, 64 x 1)", game::kRotateDown, {13744, 64, 64, 0x13, 1},
       {13728, 2, 0x13, 64, 63, 64, 1}, {13728, 2, 0x13, 64, 0, 64, 63, 13728}, {13728, 2, 0x13, 64, 0, 64, 1},
       {2, 0x13, 64, 1}, game::kLocalCopy},
      {"up: band (0, 0, 128 x 1) back at row 127", game::kRotateUp, {12992, 128, 128, 0x13, 1},
       {12992, 2, 0x13, 0, 0, 128, 1}, {12992, 2, 0x13, 0, 1, 128, 127, 12992}, {12992, 2, 0x13, 0, 127, 128, 1},
       {2, 0x13, 0, 0}, game::kLocalCopyUp},
      {"left: band (0, 0, 32 x 64) back at column 224", game::kRotateLeft, {14080, 256, 64, 0x13, 32},
       {14080, 4, 0x13, 0, 0, 32, 64}, {14080, 4, 0x13, 32, 0, 256, 64, 14080}, {14080, 4, 0x13, 224, 0, 32, 64},
       {4, 0x13, 0, 0}, game::kLocalCopy},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    for (u32 a :
         {game::kFillStore, game::kFlushCache, game::kDownload, game::kFillUpload, game::kRunLoadImage, k.copy_routine})
      stand_ins.Add(a);
    stand_ins.Strict({k.routine});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.args[0], k.args[1], k.args[2], k.args[3], k.args[4]});
    CallGuest(ctx, k.routine);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kFillStore, game::kFlushCache, game::kDownload, k.copy_routine,
                                     game::kFillUpload, game::kFlushCache, game::kRunLoadImage}));
    // The store's three calls, the copy and the load's three, each at a site of its own.
    std::vector<u32> returns;
    for (u32 n = 0; n < 7; ++n) returns.push_back(k.routine + 16 + 8 * n);
    EXPECT_EQ(ReturnAddresses(stand_ins), returns);
    const u32 sp = kTestSp - 416;
    const auto args_of = [](const RecordedCall& c, int from, int n) {
      std::vector<u64> out;
      for (int i = from; i < from + n; ++i) out.push_back(c.Arg(i));
      return out;
    };
    const RecordedCall& build_store = stand_ins.Calls(game::kFillStore)[0];
    EXPECT_EQ(build_store.Arg(0), sp + 128);
    EXPECT_EQ(args_of(build_store, 1, 7), k.store);
    EXPECT_EQ(stand_ins.Calls(game::kDownload)[0].Arg(0), sp + 128);
    EXPECT_EQ(stand_ins.Calls(game::kDownload)[0].Arg(1), 0x70000000u);
    for (const RecordedCall& c : stand_ins.Calls(game::kFlushCache)) EXPECT_EQ(c.Arg(0), 0u);
    const RecordedCall& copy = stand_ins.Calls(k.copy_routine)[0];
    EXPECT_EQ(args_of(copy, 0, 8), k.copy);
    EXPECT_EQ(copy.Sp(), sp);
    EXPECT_EQ((std::vector<u32>{copy.Word(0), copy.Word(2), copy.Word(4), copy.Word(6)}), k.copy_words);
    const RecordedCall& build_load = stand_ins.Calls(game::kFillUpload)[0];
    EXPECT_EQ(build_load.Arg(0), sp + 32);
    EXPECT_EQ(args_of(build_load, 1, 7), k.load);
    EXPECT_EQ(stand_ins.Calls(game::kRunLoadImage)[0].Arg(0), sp + 32);
    EXPECT_EQ(stand_ins.Calls(game::kRunLoadImage)[0].Arg(1), 0x70000000u);
  }
}

// ---- on the real GIF channel and software GS ----

class RealGs : public ::testing::Test {
 protected:
  void SetUp() override {
    gslib::UseEveryRow();
    InstallDevices();
    gslib::PutUploadTable();
    gslib::PutDownloadTable();
    Put128(game::kDownloadClose, 0x0600000000000000ull, 0);  // NOP, MSKPATH3 off
    Put128(0x3B9760, u64{7} << 28, 0);  // an end tag where the main-memory send points TADR
    Put128(0, u64{7} << 28, 0);         // and where TADR stands at reset
  }
  gs::Gs& Gs() { return gs::TheGs(); }
};

// Random pixels of the format's width in a buffer's w x h rectangle at (x0, 0); the values as
// written, row by row.
std::vector<u32> Fill(gs::Gs& gs, u32 base, u32 bw, u32 psm, u32 x0, u32 w, u32 h, u32 mask, u32 seed) {
  std::mt19937 random(seed);
  std::vector<u32> pixels(w * h);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      pixels[w * y + x] = static_cast<u32>(random()) & mask;
      gs.memory.Write(base, bw, x0 + x, y, psm, pixels[w * y + x]);
    }
  }
  return pixels;
}

TEST_F(RealGs, TheTileCopyReachesTheDestinationBuffer) {
  // A 24-bit 640-wide picture at block 0 and the same place of the buffer at block 4480.
  const std::vector<u32> source = Fill(Gs(), 0, 10, 1, 0, 256, 128, 0xFFFFFF, 7);
  Fill(Gs(), 4480, 10, 1, 0, 256, 128, 0, 0);
  Gs().Finish();
  Context ctx = NewGuestContext();
  SetCopyArgs(ctx, {0, 10, 1, 128, 64, 64, 32, 4480, 10, 1, 128, 64});
  CallGuest(ctx, game::kLocalCopy);
  Gs().Finish();
  for (u32 y = 0; y < 128; ++y) {
    for (u32 x = 0; x < 256; ++x) {
      const bool inside = x >= 128 && x < 192 && y >= 64 && y < 96;
      ASSERT_EQ(Gs().memory.Read(4480, 10, x, y, 1) & 0xFFFFFF, inside ? source[256 * y + x] : 0u) << x << "," << y;
    }
  }
  EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u);
}

TEST_F(RealGs, EachScrollRollsTheTextureByItsStepWithWrapAround) {
  struct Case {
    const char* what;
    u32 routine;
    u32 a0, a1, a2, a3, t0;
    u32 base, bw, x0;  // where the texture lies in GS memory
    int down, left;    // the roll
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"down 1, a 64-wide texture re-addressed at x 64", game::kRotateDown, 13744, 64, 64, 0x13, 1, 13728, 2, 64, 1, 0},
      {"down 1, a 64-wide texture on a page start, at x 128", game::kRotateDown, 13152, 64, 64, 0x13, 1, 13120, 3, 128,
       1, 0},
      {"down 2, 256 x 256 in the high byte", game::kRotateDown, 13120, 256, 256, 0x1B, 2, 13120, 4, 0, 2, 0},
      {"down 1, 128 wide: no re-addressing", game::kRotateDown, 13888, 128, 16, 0x13, 1, 13888, 2, 0, 1, 0},
      {"up 1", game::kRotateUp, 12992, 128, 128, 0x13, 1, 12992, 2, 0, -1, 0},
      {"left 32: a 2 KiB band through the scratchpad", game::kRotateLeft, 14080, 256, 64, 0x13, 32, 14080, 4, 0, 0, 32},
      {"left 8", game::kRotateLeft, 13632, 256, 128, 0x13, 8, 13632, 4, 0, 0, 8},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    // The texture, and the buffer's columns beside it (re-addressed textures), with other pixels.
    const u32 buffer_w = 64 * k.bw;
    const std::vector<u32> before = Fill(Gs(), k.base, k.bw, k.a3, 0, buffer_w, k.a2, 0xFF, 11);
    Gs().Finish();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0, k.a1, k.a2, k.a3, k.t0});
    CallGuest(ctx, k.routine);
    Gs().Finish();
    u32 wrong = 0;
    for (u32 y = 0; y < k.a2; ++y) {
      for (u32 x = 0; x < buffer_w; ++x) {
        u32 expected = before[buffer_w * y + x];
        if (x >= k.x0 && x < k.x0 + k.a1) {
          const int h = static_cast<int>(k.a2);
          const u32 from_y = static_cast<u32>(((static_cast<int>(y) - k.down) % h + h) % h);
          const u32 from_x = k.x0 + (x - k.x0 + static_cast<u32>(k.left)) % k.a1;
          expected = before[buffer_w * from_y + from_x];
        }
        const u32 got = Gs().memory.Read(k.base, k.bw, x, y, k.a3);
        if (got != expected && wrong++ < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << got << " not " << expected;
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
