// Tests of the bounding-sphere visibility test, the HUD texture sheet loaders and the pause
// picture save and restore of generated/guest/lifted_000/0010f1a0.cpp: the sphere's edges and
// depth bounds from worked numbers (through a projection stand-in that hands back chosen screen
// values), the six TEX0 values, and the 70 tile copies with their stack arguments and loop heads.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kProject = 0x00123D08;
constexpr u32 kObject = 0x00200000, kNode = 0x00201000;

// The four values sx, sy, sz and q are what the projection hands back, k is the depth range the
// routine reads from memory, and a result of 1 means the sphere is out of view.
struct SphereCase {
  const char* name;
  float sx, sy, sz, q, radius, k;
  u32 result;
};

TEST(SphereTest, EdgesAndDepthBoundsAreStrict) {
  // r = radius x 640 x q; with q = 1/128 the screen radius is 5 x the radius, exactly.
  const float q = 1.0f / 128;
  // The picture is 640 x 224 around (2048, 2048), so its edges are x 1728 and 2368, y 1936 and
  // 2160. With radius 6 r is 30: 1698 + 30 = 1728 just touches and stays visible, while 1697.5 +
  // 30 falls short. In the last case r is -10, which turns the near bound from -160 into +160, so
  // a depth of 100 is rejected.
  const SphereCase cases[] = {
      {"centre in the picture", 2048, 2048, 100, q, 2, 1000, 0},
      {"touching the left edge", 1698, 2048, 100, q, 6, 1000, 0},
      {"just left of it", 1697.5f, 2048, 100, q, 6, 1000, 1},
      {"right of the picture", 2400, 2048, 100, q, 6, 1000, 1},
      {"touching the right edge", 2398, 2048, 100, q, 6, 1000, 0},
      {"above", 2048, 1900, 100, q, 7, 1000, 1},
      {"touching the top edge", 2048, 1901, 100, q, 7, 1000, 0},
      {"below", 2048, 2200, 100, q, 7, 1000, 1},
      {"point at the bottom edge", 2048, 2160, 0, q, 0, 1000, 0},
      {"point just below it", 2048, 2160.5f, 0, q, 0, 1000, 1},
      {"beyond the depth range", 2048, 2048, 1161, q, 2, 1000, 1},  // 1161 > 1000 + 16 x 10
      {"at the far bound", 2048, 2048, 1160, q, 2, 1000, 0},
      {"in front of the near bound", 2048, 2048, -161, q, 2, 1000, 1},
      {"at the near bound: K does not widen it", 2048, 2048, -160, q, 2, 5000, 0},
      {"behind the camera: negative q, negative r", 2048, 2048, 100, -q, 2, 1000, 1},
  };
  for (const SphereCase& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kOnScreen);
    table.Register();
    StandIns s;
    s.Add(game::kCopyQuadword, [](Context& c) {
      for (u32 i = 0; i < 16; i += 4) {
        Put32((static_cast<u32>(c.gpr[lifted::kA0]) & ~15u) + i,
              Get32((static_cast<u32>(c.gpr[lifted::kA1]) & ~15u) + i));
      }
    });
    // Captured at the call, while the routine's frame still holds the point.
    s.Capture(kProject, {StandIns::AtRegister(lifted::kA0, 16)});
    s.Add(kProject, [&k](Context& c) {
      const u32 out = static_cast<u32>(c.gpr[lifted::kA1]);
      PutF32(out + 0, k.sx);
      PutF32(out + 4, k.sy);
      PutF32(out + 8, k.sz);
      PutF32(out + 12, k.q);
    });
    Put32(kObject + 192, kNode);
    // The stored w is -1 so that the check for 1.0 below can pass only if the routine sets w
    // itself.
    PutWords(kNode + 16, {0x41200000, 0x41A00000, 0x41F00000, 0xBF800000});  // (10, 20, 30), w -1
    PutF32(kNode + 52, k.radius);
    PutF32(0x0043D494, k.k);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    const GuestResult r = CallGuest(ctx, game::kOnScreen, Returns::kWord);
    EXPECT_EQ(r.v0, k.result);
    ASSERT_TRUE(CallsAre(s, {game::kCopyQuadword, kProject}));
    const RecordedCall& copy = s.Calls(game::kCopyQuadword)[0];
    EXPECT_EQ(copy.Arg(1), kNode + 16);
    // The frame is 80 bytes: the projection's result at its start and the point 16 bytes above.
    EXPECT_EQ(copy.Arg(0), kTestSp - 80 + 16);
    const RecordedCall& project = s.Calls(kProject)[0];
    EXPECT_EQ(project.Arg(0), kTestSp - 80 + 16);
    EXPECT_EQ(project.Arg(1), kTestSp - 80);
    const std::vector<u8>& point = project.windows[0];
    // The bytes are joined little-endian; the top one is widened to unsigned first so that its
    // shift cannot reach a sign bit.
    EXPECT_EQ(point[12] | point[13] << 8 | point[14] << 16 | static_cast<u32>(point[15]) << 24, 0x3F800000u)
        << "the projected point has w = 1.0";
  }
}

// ---- HUD texture sheets ----

TEST(HudSheets, EachLoaderUploadsTheArchiveAndWritesTheSixValues) {
  // The three loaders are held to the same upload and the same six values.
  for (u32 routine : {0x00112C18u, game::kHudSheets, 0x00112DB8u}) {
    SCOPED_TRACE(routine);
    GuestTable table;
    AddGameRow(table, routine);
    table.Register();
    StandIns s;
    s.Add(game::kArchiveUpload, StandIns::Returns(0x00300010));
    // Poisons eight bytes on either side of the 48 that the values take, so that a value left
    // unwritten shows up in the comparison.
    Poison(0x003C2980, 64);
    const MemorySnapshot memory({{0x00100000, 0x1C00000}});
    Context ctx = NewGuestContext();
    // The archive is the second argument; 0xDEAD marks the first, which must not reach the upload.
    SetArgs(ctx, {0xDEAD, 0x00300000});
    CallGuest(ctx, routine);
    ASSERT_TRUE(CallsAre(s, {game::kArchiveUpload}));
    EXPECT_EQ(s.Calls(game::kArchiveUpload)[0].Arg(0), 0x00300000u);
    EXPECT_EQ(s.Calls(game::kArchiveUpload)[0].Arg(1), 1u);
    // In TEX0 terms the first two values share base 0x1180 and differ only in pixel format, 0x24
    // against 0x2C, the two 4-bit formats kept in the upper byte of 32-bit texels. The next two
    // repeat this at base 0x1580.
    const u64 want[6] = {0x8007EC0622411180ull, 0x8007EC0622C11180ull, 0x8007EC0622411580ull,
                         0x8007EC0622C11580ull, 0x8007E085E13139C0ull, 0x8007ED05DD30B980ull};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(Get64(game::kHudSheet0 + 8 * i), want[i]) << i;
    EXPECT_EQ(memory.ChangesOutside({{0x003C2988, 48}, {kTestStackLow, kTestSp - kTestStackLow}}), "");
  }
}

// ---- pause picture ----

constexpr u32 kSave = 0x001129A8, kRestore = 0x00112AE0;

// Ten columns of 64 pixels by seven rows of 32 cover 640 x 224. At 32 bits a pixel that is 2240
// blocks of 256 bytes, so the save area at 4480 starts right behind the two frame buffers at 0 and
// 2240.
TEST(PausePicture, SeventyTilesColumnByColumnBetweenTheShownBufferAndTheSaveArea) {
  for (u32 index : {0u, 1u}) {
    for (bool save : {true, false}) {
      SCOPED_TRACE(testing::Message() << "index " << index << (save ? " save" : " restore"));
      const u32 routine = save ? kSave : kRestore;
      GuestTable table;
      AddGameRow(table, routine);
      table.Register();
      StandIns s;
      s.Add(game::kLocalCopy);
      s.Add(game::kSync);
      Put32(game::kDoubleBufferIndex1, index);
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      const u64 ra = ctx.gpr[lifted::kRa];
      CallGuest(ctx, routine);
      // A zero index picks the buffer at 2240 and a non-zero one the buffer at 0, for the save and
      // the restore alike.
      const u32 frame = index != 0 ? 0 : 2240;
      ASSERT_EQ(s.Calls(game::kLocalCopy).size(), 70u);
      EXPECT_EQ(s.Order().front(), game::kSync);
      EXPECT_EQ(s.Order().back(), game::kSync);
      // 70 copies and two waits: with a wait first and last, none can lie between the tiles.
      EXPECT_EQ(s.Order().size(), 72u);
      const RecordedCall& last_sync = s.Calls(game::kSync).back();
      EXPECT_EQ(last_sync.Ra(), static_cast<u32>(ra)) << "the closing wait is a tail call";
      EXPECT_EQ(last_sync.Sp(), kTestSp);
      for (u32 n = 0; n < 70; ++n) {
        // Rows run fastest: copy 8 is column 1, row 1, at (64, 32), and copy 69 is column 9, row
        // 6, at (576, 192), whose far corner is exactly (640, 224).
        const u32 column = n / 7, row = n % 7;
        const RecordedCall& k = s.Calls(game::kLocalCopy)[n];
        std::vector<u64> args;
        for (int a = 0; a < 8; ++a) args.push_back(k.Arg(a));
        const u32 from = save ? frame : 4480, to = save ? 4480 : frame;
        EXPECT_EQ(args, (std::vector<u64>{from, 10, 1, 64 * column, 32 * row, 64, 32, to})) << "copy " << n;
        // The last four arguments are on the stack in 8-byte slots, so their low words are every
        // second word. They repeat the source position, which puts a tile back where it came from.
        EXPECT_EQ((std::array<u32, 4>{k.Word(0), k.Word(2), k.Word(4), k.Word(6)}),
                  (std::array<u32, 4>{10, 1, 64 * column, 32 * row}))
            << "copy " << n;
      }
      // Every column head once, every row head once per tile.
      size_t columns = 0, rows = 0;
      for (u32 h : heads.Heads()) {
        // The outer loop's head lies 16 bytes into either routine and the inner one's 24 bytes in.
        // The total of 80 below rules out a visit to any other head.
        if (h == routine + 16) ++columns;
        if (h == routine + 24) ++rows;
      }
      EXPECT_EQ(columns, 10u);
      EXPECT_EQ(rows, 70u);
      EXPECT_EQ(heads.Heads().size(), 80u);
    }
  }
}

}  // namespace
