// Tests of the GS page save and restore in the geometry slice
// (generated/guest/lifted_001/001237d8.cpp): the GS library calls with their arguments in order,
// the save areas read afresh before every transfer, the GIF wait's passes, GIF_MODE's path-3
// bit, the choice of page and area by a0, and round trips of both pages through the real GS
// library, DMA channels, VIF1 and the software GS with GS memory checked after each transfer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kHeap = 0x00600000, kArea0 = 0x00800000, kArea1 = 0x00900000;
constexpr u32 kD2Chcr = 0x1000A000, kGifStatus = 0x10003020, kGifMode = 0x10003010;

void LayHeap() {
  Put32(game::kHeapWord, kHeap);
  Put32(kHeap + 0x20, kArea0);
  Put32(kHeap + 0x24, kArea1);
}

std::vector<u64> Args(const RecordedCall& c, int n) {
  std::vector<u64> out;
  for (int i = 0; i < n; ++i) out.push_back(c.Arg(i));
  return out;
}

TEST(GsPages, SaveDownloadsBothPagesIntoTheChosenArea) {
  GuestTable table;
  AddGameRow(table, game::kRectSave);
  table.Register();
  struct Case {
    u64 a0;
    u32 area;
  } cases[] = {{0, kArea0}, {1, kArea1}, {5, kArea1}, {0x100000000ull, kArea1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.a0);
    LayHeap();
    StandIns stand_ins;
    for (const u32 a : {game::kFillStore, game::kFlushCache}) stand_ins.Add(a);
    // The area words are read afresh before the second download.
    stand_ins.Add(game::kDownload, [](Context&) {
      Put32(kHeap + 0x20, Get32(kHeap + 0x20) + 0x1000);
      Put32(kHeap + 0x24, Get32(kHeap + 0x24) + 0x1000);
    });
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.a0});
    CallGuest(ctx, game::kRectSave);
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kFillStore, game::kFlushCache, game::kDownload,
                                                   game::kFillStore, game::kFlushCache, game::kDownload}));
    const auto& fills = stand_ins.Calls(game::kFillStore);
    const auto& downloads = stand_ins.Calls(game::kDownload);
    EXPECT_EQ(Args(fills[0], 8), (std::vector<u64>{game::kStorePacket, 0x2640, 4, 0, 0, 0, 256, 256}));
    EXPECT_EQ(Args(fills[1], 8), (std::vector<u64>{game::kStorePacket, 0x2A40, 4, 0, 0, 0, 256, 256}));
    EXPECT_EQ(Args(downloads[0], 2), (std::vector<u64>{game::kStorePacket, k.area}));
    EXPECT_EQ(Args(downloads[1], 2), (std::vector<u64>{game::kStorePacket, k.area + 0x1000 + 0x40000}));
    for (const RecordedCall& f : stand_ins.Calls(game::kFlushCache)) EXPECT_EQ(f.Arg(0), 0u);
    std::vector<u32> ras;
    for (const auto& [a, n] :
         {std::pair{game::kFillStore, 0}, std::pair{game::kFlushCache, 0}, std::pair{game::kDownload, 0},
          std::pair{game::kFillStore, 1}, std::pair{game::kFlushCache, 1}, std::pair{game::kDownload, 1}}) {
      const u32 ra = stand_ins.Calls(a)[n].Ra();
      EXPECT_GT(ra, game::kRectSave);
      EXPECT_LT(ra, game::kBlockBack);
      ras.push_back(ra);
    }
    for (size_t i = 1; i < ras.size(); ++i) EXPECT_GT(ras[i], ras[i - 1]) << "calls from sites in order";
    EXPECT_EQ(heads.Heads().size(), 3u) << "a GIF wait before each download and after the last";
  }
}

TEST(GsPages, TheGifWaitStartsOverWhileTheChannelOrAPathIsBusy) {
  GuestTable table;
  AddGameRow(table, game::kRectSave);
  table.Register();
  LayHeap();
  StandIns stand_ins;
  for (const u32 a : {game::kFillStore, game::kFlushCache, game::kDownload}) stand_ins.Add(a);
  gslib::BusyRegister chcr(kD2Chcr, 0x100, 3);
  gslib::BusyRegister stat(kGifStatus, 0x400, 2);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kRectSave);
  ASSERT_EQ(heads.Heads().size(), 8u);
  // Three passes see the channel running, two more a path active, the sixth both idle; the later
  // waits pass at once.
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(heads.Heads()[i], heads.Heads()[0]);
  EXPECT_NE(heads.Heads()[6], heads.Heads()[0]);
  EXPECT_NE(heads.Heads()[7], heads.Heads()[6]);
  EXPECT_EQ(chcr.Reads(), 6u + 2u);
  EXPECT_EQ(stat.Reads(), 3u + 2u);
}

TEST(GsPages, RestoreChoosesPageAndAreaAndSetsIntermittentMode) {
  GuestTable table;
  AddGameRow(table, game::kBlockBack);
  table.Register();
  struct Case {
    u64 a0;
    bool restores;
    u32 base, source;
  } cases[] = {
      // clang-format off
      {0, true, 0x2640, kArea0}, {1, true, 0x2A40, kArea0 + 0x40000}, {2, true, 0x2640, kArea1},
      {3, true, 0x2A40, kArea1 + 0x40000}, {4, false, 0, 0}, {Arg32(0xFFFFFFFF), false, 0, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.a0);
    LayHeap();
    Put32(kGifMode, 0x1);
    StandIns stand_ins;
    stand_ins.Add(game::kFillUpload);
    stand_ins.Add(game::kFlushCache);
    stand_ins.Add(game::kRunLoadImage, StandIns::Returns(Arg32(0xFFFFFFFF)));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0});
    const GuestResult r = CallGuest(ctx, game::kBlockBack, Returns::kNothing);
    EXPECT_EQ(Get32(kGifMode) & 0x5u, 0x5u);
    if (!k.restores) {
      EXPECT_TRUE(stand_ins.Order().empty());
      continue;
    }
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kFillUpload, game::kFlushCache, game::kRunLoadImage}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kFillUpload)[0], 8),
              (std::vector<u64>{game::kLoadPacket, k.base, 4, 0, 0, 0, 256, 256}));
    EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
    const RecordedCall& start = stand_ins.Calls(game::kRunLoadImage)[0];
    EXPECT_EQ(Args(start, 2), (std::vector<u64>{game::kLoadPacket, k.source}));
    EXPECT_EQ(start.Ra(), kReturnSentinel) << "the jump returns straight to the caller";
    EXPECT_EQ(start.Sp(), kTestSp);
    EXPECT_EQ(r.v0, Arg32(0xFFFFFFFF)) << "the library's result passed on";
  }
}

// ---- round trips on the real devices ----

std::vector<u8> Pixels(u32 bytes, u32 seed) {
  std::mt19937 random(seed);
  std::vector<u8> out(bytes);
  for (u8& b : out) b = static_cast<u8>(random());
  return out;
}

u32 Pixel(const std::vector<u8>& page, u32 x, u32 y) {
  u32 v;
  std::memcpy(&v, page.data() + 4 * (256 * y + x), 4);
  return v;
}

TEST(GsPages, BothPagesRoundTripThroughGsMemory) {
  gslib::UseEveryRow();
  InstallDevices();
  gslib::PutUploadTable();
  gslib::PutDownloadTable();
  Put128(game::kDownloadClose, 0x0600000000000000ull, 0);  // NOP, MSKPATH3 off
  LayHeap();
  const std::vector<u8> first = Pixels(0x40000, 1), second = Pixels(0x40000, 2);
  PutBytes(kArea0, first);
  PutBytes(kArea0 + 0x40000, second);
  Poison(kArea1, 0x80000, 0);
  const gs::Gs& gs = gs::TheGs();
  const auto check_page = [&](u32 base, const std::vector<u8>& page) {
    gs.Finish();
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{255u, 0u}, std::pair{17u, 130u}, std::pair{255u, 255u}}) {
      EXPECT_EQ(gs.memory.Read(base, 4, x, y, 0), Pixel(page, x, y)) << std::hex << base << " " << x << "," << y;
    }
  };
  // Restores 0 and 1: both pages of area 0 into GS memory.
  for (const u32 which : {0u, 1u}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {which});
    EXPECT_EQ(CallGuest(ctx, game::kBlockBack, Returns::kWord).v0, 0u);
    check_page(which == 0 ? 0x2640 : 0x2A40, which == 0 ? first : second);
  }
  EXPECT_EQ(Get32(kGifMode) & 0x4u, 0x4u);
  // The save into area 1 gives back both pages byte for byte.
  {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1});
    CallGuest(ctx, game::kRectSave);
  }
  EXPECT_TRUE(GetBytes(kArea1, 0x40000) == first);
  EXPECT_TRUE(GetBytes(kArea1 + 0x40000, 0x40000) == second);
  // New contents in area 1, restored by 2 and 3 into the same two pages.
  const std::vector<u8> third = Pixels(0x40000, 3), fourth = Pixels(0x40000, 4);
  PutBytes(kArea1, third);
  PutBytes(kArea1 + 0x40000, fourth);
  for (const u32 which : {2u, 3u}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {which});
    EXPECT_EQ(CallGuest(ctx, game::kBlockBack, Returns::kWord).v0, 0u);
    check_page(which == 2 ? 0x2640 : 0x2A40, which == 2 ? third : fourth);
  }
  // And a save into area 0 brings those back.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kRectSave);
  EXPECT_TRUE(GetBytes(kArea0, 0x40000) == third);
  EXPECT_TRUE(GetBytes(kArea0 + 0x40000, 0x40000) == fourth);
}

}  // namespace
}  // namespace zo2zori::testing
