// Tests of the GS image transfers, the boot archive preload and the debug print of a vector of
// the game's start-up slice (generated/guest/lifted_000/00100008.cpp): the transfers' packets,
// buffers, waits and loop heads with stand-ins, then store-and-load round trips through the real
// GS library, GIF and VIF1 channels and the software GS with GS memory compared word for word.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

struct Area {
  u32 base, width, psm, w, h, buffer;
};
// One store routine and its matching load, which take the same a0 and handle the areas in the
// listed order. The head lists hold one wait head per area, or two per area when waits is set.
struct TransferCase {
  const char* name;
  u32 store, load, a0;
  std::vector<Area> areas;
  std::vector<u32> store_heads, load_heads;
  bool waits;  // the wait before and the path wait after each transfer
};

// Width counts units of 64 pixels, so 4 stands for 256. At 4 bytes a pixel, 512 * 128 pixels take
// 0x40000, the step from 0x00601880 to 0x00641880. Format 0x1B takes one byte a pixel, so a 128 *
// 128 sheet needs 0x4000, the distance between slots 0 and 1. For the sheets a0 is the slot index;
// for the picture and screen cases it is the first buffer's address.
std::vector<TransferCase> Cases() {
  // clang-format off
  return {
      {"small areas", 0x001037A0, 0x001038A8, 0,
       {{0x2640, 4, 0, 256, 128, 0x358580}, {0x3C40, 4, 0, 256, 64, 0x378580}},
       {0x1037F8, 0x103870}, {0x103900, 0x103978}, false},
      {"picture", 0x001039B0, 0x00103A88, 0x00541880, {{0x3740, 4, 0, 256, 256, 0x00541880}},
       {0x1039D0, 0x103A40}, {0x103AA8, 0x103B18}, true},
      {"sheet slot 0", 0x00103B60, 0x00103C48, 0, {{0x1580, 4, 0x1B, 128, 128, 0x1C63180}},
       {0x103B80, 0x103C00}, {0x103C68, 0x103CE8}, true},
      {"sheet slot 1", 0x00103B60, 0x00103C48, 1, {{0x1580, 4, 0x1B, 128, 128, 0x1C67180}},
       {0x103B80, 0x103C00}, {0x103C68, 0x103CE8}, true},
      {"screen areas", 0x00103D30, 0x00103F88, 0x00601880,
       {{0x1A40, 8, 0, 512, 128, 0x00601880}, {0x1E40, 8, 0, 512, 128, 0x00641880},
        {0x1180, 10, 0x1B, 640, 224, 0x00681880}},
       {0x103D50, 0x103DC0, 0x103E08, 0x103E80, 0x103EC8, 0x103F40},
       {0x103FA8, 0x104018, 0x104060, 0x1040D8, 0x104120, 0x104198}, true},
  };
  // clang-format on
}

TEST(GsTransfers, BuildEachPacketInTheFrameAndWaitAtTheNamedHeads) {
  for (const TransferCase& k : Cases()) {
    for (bool store : {true, false}) {
      SCOPED_TRACE(testing::Message() << k.name << (store ? " store" : " load"));
      const u32 routine = store ? k.store : k.load;
      GuestTable table;
      AddGameRow(table, routine);
      table.Register();
      StandIns stand_ins;
      for (u32 a :
           {game::kFillStore, game::kFillUpload, game::kFlushCache, game::kDownload, game::kRunLoadImage, game::kSync})
        stand_ins.Add(a);
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      SetArgs(ctx, {k.a0});
      CallGuest(ctx, routine);
      EXPECT_EQ(heads.Heads(), store ? k.store_heads : k.load_heads);
      const u32 build = store ? game::kFillStore : game::kFillUpload;
      const u32 send = store ? game::kDownload : game::kRunLoadImage;
      std::vector<u32> order;
      for (size_t i = 0; i < k.areas.size(); ++i) {
        // The processor writes the packet through its data cache while DMA reads main memory, so
        // the flush has to fall between building and sending.
        order.insert(order.end(), {build, game::kFlushCache, send});
        if (k.waits) order.push_back(game::kSync);
      }
      ASSERT_EQ(stand_ins.Order(), order);
      ASSERT_EQ(stand_ins.Calls(build).size(), k.areas.size());
      for (size_t i = 0; i < k.areas.size(); ++i) {
        const Area& a = k.areas[i];
        const RecordedCall& packet = stand_ins.Calls(build)[i];
        const u32 at = packet.Sp();  // the packet lies at the bottom of the caller's frame
        std::vector<u64> args;
        for (int n = 0; n < 8; ++n) args.push_back(packet.Arg(n));
        EXPECT_EQ(args, (std::vector<u64>{at, a.base, a.width, a.psm, 0, 0, a.w, a.h})) << "transfer " << i;
        EXPECT_LT(at, kTestSp);
        EXPECT_EQ(stand_ins.Calls(send)[i].Arg(0), at);
        EXPECT_EQ(stand_ins.Calls(send)[i].Arg(1), a.buffer);
        EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[i].Arg(0), 0u);
        if (k.waits) { EXPECT_EQ(stand_ins.Calls(game::kSync)[i].Arg(0), 0u); }
      }
    }
  }
}

TEST(GsTransfers, AWaitStartsOverWhileEitherRegisterIsBusy) {
  GuestTable table;
  AddGameRow(table, 0x001039B0);
  table.Register();
  StandIns stand_ins;
  size_t heads_at_build = 0;
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  stand_ins.Add(game::kFillStore, [&](Context&) { heads_at_build = heads.Heads().size(); });
  for (u32 a : {game::kFlushCache, game::kDownload, game::kSync}) stand_ins.Add(a);
  ScriptedRegister chcr(0x1000A000);
  ScriptedRegister gif_stat(0x10003020);
  // A busy CHCR restarts the pass before GIF_STAT is read. Pass one reads 0x100; pass two reads 0
  // and then 0xC00; pass three reads 0 and 0 and goes on. The last two CHCR values serve the wait
  // after the transfer.
  chcr.Reads({0x100, 0, 0, 0x100, 0});
  gif_stat.Reads({0xC00, 0});
  SetArgs(ctx, {0x00541880});
  CallGuest(ctx, 0x001039B0);
  // Before: CHCR busy, GIF_STAT busy, idle (three passes); after: CHCR busy once more, idle.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x1039D0, 0x1039D0, 0x1039D0, 0x103A40, 0x103A40}));
  EXPECT_EQ(heads_at_build, 3u);
}

// ---- round trips through the real channels and the software GS ----

class RealGs : public ::testing::Test {
 protected:
  void SetUp() override {
    zo2zori::testing::gslib::UseEveryRow();
    zo2zori::InstallDevices();
    zo2zori::testing::gslib::PutUploadTable();
    zo2zori::testing::gslib::PutDownloadTable();
    Put128(game::kDownloadClose, 0x0600000000000000ull, 0);  // NOP, MSKPATH3 off
  }
  // The position terms do not depend on the seed, so seeds 1 and 2 differ by the constant
  // 0xA2598ACB at every position. None of its four bytes is zero, so a byte left from the other
  // fill cannot pass as restored.
  static u32 Pixel(u32 seed, u32 x, u32 y) { return (seed * 0x9E3779B9u) ^ (x * 0x10001u) ^ (y * 0x01000193u); }
  static void Fill(const Area& a, u32 seed) {
    zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
    for (u32 y = 0; y < a.h; ++y) {
      // Written as 32-bit pixels whatever the area's own format, so the bits an 8-bit transfer
      // must leave alone hold known values too.
      for (u32 x = 0; x < a.w; ++x) gs.memory.Write(a.base, a.width, x, y, 0, Pixel(seed, x, y));
    }
  }
  static void CallAndFinish(u32 routine, u32 a0) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1000);
    SetArgs(ctx, {a0});
    CallGuest(ctx, routine);
    zo2zori::gs::TheGs().Finish();
  }
};

TEST_F(RealGs, AStoreAndLoadGiveEachAreaBackItsBits) {
  for (const TransferCase& k : Cases()) {
    SCOPED_TRACE(k.name);
    for (const Area& a : k.areas) Fill(a, 1);
    CallAndFinish(k.store, k.a0);
    // The buffer holds the pixels packed: 4 bytes each, or the upper byte alone for PSMT8H.
    for (const Area& a : k.areas) {
      const bool t8h = a.psm == 0x1B;
      // The first pixel, the end of the first row and one in the last row; a wrong row length
      // would move the third. In a 256 * 128 area that is index 127 * 256 + 3 = 32515.
      for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{a.w - 1, 0u}, std::pair{3u, a.h - 1}}) {
        const u32 i = y * a.w + x;
        const u32 want = Pixel(1, x, y);
        if (t8h) { EXPECT_EQ(Get8(a.buffer + i), want >> 24) << x << "," << y; }
        else EXPECT_EQ(Get32(a.buffer + 4 * i), want) << x << "," << y;
      }
    }
    for (const Area& a : k.areas) Fill(a, 2);  // drawn over in between
    CallAndFinish(k.load, k.a0);
    const zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
    for (const Area& a : k.areas) {
      // For the 8-bit format the load may change just the upper byte, so the low 24 bits must
      // still come from the second fill.
      const u32 keep = a.psm == 0x1B ? 0xFF000000u : 0xFFFFFFFFu;
      u32 wrong = 0;
      for (u32 y = 0; y < a.h; ++y) {
        for (u32 x = 0; x < a.w; ++x) {
          const u32 want = (Pixel(1, x, y) & keep) | (Pixel(2, x, y) & ~keep);
          if (gs.memory.Read(a.base, a.width, x, y, 0) != want) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0u) << "area at block " << std::hex << a.base;
    }
  }
}

// ---- boot archive preload ----

TEST(BootArchive, ReadsFileZeroAboveTheWorkAreaAndKeepsItsEnd) {
  GuestTable table;
  AddGameRow(table, 0x001041E0);
  table.Register();
  StandIns stand_ins;
  Put32(game::kWorkAreaBase, 0x00941880);
  // The poison makes sure that the values seen during the read were written by this call.
  Poison(0x004406C8, 8);
  u32 seen_c8 = 0, seen_cc = 0;
  // Both words are sampled inside the read because they change afterwards: here they hold the work
  // area's base, and on return the first holds the archive's end, 0xA41890, and the second its
  // start, 0xA41880.
  stand_ins.Add(game::kFileRead, [&](Context& c) {
    seen_c8 = Get32(0x004406C8);
    seen_cc = Get32(0x004406CC);
    c.gpr[lifted::kV0] = 0x00941880 + 0x100000 + 16;  // an archive without pictures
  });
  Context ctx = NewGuestContext();
  const GuestResult r = CallGuest(ctx, 0x001041E0, Returns::kWord);
  const RecordedCall& call = stand_ins.Calls(game::kFileRead)[0];
  EXPECT_EQ(call.Arg(0), 0u);
  EXPECT_EQ(call.Arg(1), 0xA41880u);
  EXPECT_EQ(call.Arg(2), 0u);
  EXPECT_EQ(seen_c8, 0x941880u);
  EXPECT_EQ(seen_cc, 0x941880u);
  EXPECT_EQ(r.v0, 0xA41890u);
  EXPECT_EQ(Get32(0x004406C8), 0xA41890u);
  EXPECT_EQ(Get32(0x004406CC), 0xA41880u);
}

// ---- debug print of a vector ----

TEST(DebugPrint, ConvertsTheFourFloatsInOrderThroughTheSoftDoubleRoutine) {
  zo2zori::testing::gslib::UseEveryRow();  // the guest's own soft-double conversion runs
  StandIns stand_ins;
  stand_ins.Add(game::kPrintf);
  const float v[4] = {1.5f, -0.1f, 3.0e38f, -1.1754944e-38f};
  const u32 at = 0x00250000;
  for (u32 i = 0; i < 4; ++i) PutF32(at + 4 * i, v[i]);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {at});
  CallGuest(ctx, game::kPrintVector);
  ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), 1u);
  const RecordedCall& print = stand_ins.Calls(game::kPrintf)[0];
  EXPECT_EQ(print.Arg(0), 0x433598u);
  for (int i = 0; i < 4; ++i) {
    // Every one of these floats has an exact double, so the bits are compared without a tolerance.
    EXPECT_EQ(print.Arg(i + 1), std::bit_cast<u64>(static_cast<double>(v[i]))) << "component " << i;
  }
  // A jump leaves the return address of the test's own call in place, so the stack pointer must
  // already be back at its entry value.
  EXPECT_EQ(print.Ra(), kReturnSentinel) << "the print is a jump";
  EXPECT_EQ(print.Sp(), kTestSp);
}

}  // namespace
