// The menu mode's GS work at its interface: the GS local copy sender's packet from a request
// worked out by hand and from requests whose fields run over their GS fields, its flush, channel wait and
// channel programming in order, its jump to the path wait, and real copies through the GS
// library's wait, DMA channel 2 and the software GS checked pixel by pixel against a rectangle
// model; the menu double buffer's set-up call and clear colours, and the view set-up's call with
// its stack word, the index words and the cache write-back, with the real GS library and the
// real view-screen matrix routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRequest = 0x01C80000;
constexpr u32 kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020, kD2Tadr = 0x1000A030;

struct Request {
  u32 sbp = 0x30C0, dbp = 0x1180;
  i32 spsm = 0x14;
  u32 dpsm = 0x2C;
  i32 sx = 0, sy = 16;
  u32 dx = 0, dy = 64;
  i32 w = 128;
  u32 h = 8;
  i8 sbw = 4, dbw = 4;
};

void LayRequest(const Request& r) {
  Poison(kRequest, 48);
  PutRecord(kRequest, {U32(0, r.sbp), U32(4, r.dbp), U32(8, static_cast<u32>(r.spsm)), U32(12, r.dpsm),
                       U32(16, static_cast<u32>(r.sx)), U32(20, static_cast<u32>(r.sy)), U32(24, r.dx),
                       U32(28, r.dy), U32(32, static_cast<u32>(r.w)), U32(36, r.h), U8(40, static_cast<u8>(r.sbw)),
                       U8(41, static_cast<u8>(r.dbw))});
}

std::vector<u32> PacketOf(u64 bitbltbuf, u64 trxpos, u64 trxreg) {
  std::vector<u32> w = {0x00008004, 0x10004000, 0xE, 0};
  const u64 values[4] = {bitbltbuf, trxpos, trxreg, 2};
  for (u32 k = 0; k < 4; ++k) {
    w.push_back(static_cast<u32>(values[k]));
    w.push_back(static_cast<u32>(values[k] >> 32));
    w.push_back(0x50 + k);
    w.push_back(0);
  }
  return w;
}

TEST(MenuGsCopy, ThePacketOfEachRequest) {
  Rows rows({game::kCopySender});
  StandIns s;
  s.Add(game::kFlushCache);
  s.Add(game::kSync);
  struct Case {
    const char* name;
    Request r;
    u64 bitbltbuf, trxpos, trxreg;
  };
  // clang-format off
  const Case cases[] = {
      {"the fixture's request", {}, 0x2C041180140430C0ull, 0x0040000000100000ull, 0x0000000800000080ull},
      {"destination y 2048", {.dy = 2048}, 0x2C041180140430C0ull, 0x0800000000100000ull, 0x0000000800000080ull},
      {"negative width", {.w = -1}, 0x2C041180140430C0ull, 0x0040000000100000ull, 0xFFFFFFFFFFFFFFFFull},
      {"negative source x and buffer width",
       {.sbp = 0x10, .spsm = 0, .sx = -2, .sbw = -1},
       0xFFFFFFFFFFFF0010ull, 0xFFFFFFFFFFFFFFFEull, 0x0000000800000080ull},
      {"wide fields run over", {.dpsm = 0x1FF, .dy = 0x1FFFF}, 0xFF041180140430C0ull, 0xFFFF000000100000ull,
       0x0000000800000080ull},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    LayRequest(t.r);
    Poison(game::kCopyPacket, 80);
    Put32(kD2Chcr, 0);
    Call(game::kCopySender, {kRequest}, Returns::kWord);
    EXPECT_EQ(GetWords(game::kCopyPacket, 20), PacketOf(t.bitbltbuf, t.trxpos, t.trxreg));
  }
}

TEST(MenuGsCopy, FlushWaitProgramAndTheJumpToThePathWait) {
  Rows rows({game::kCopySender});
  StandIns s;
  s.Add(game::kFlushCache);
  s.Add(game::kSync, StandIns::Returns(static_cast<u64>(-1)));
  LayRequest({});
  ScriptedRegister chcr(kD2Chcr);
  chcr.BusyFor(0x100, 3);
  ScriptedRegister qwc(kD2Qwc), madr(kD2Madr), tadr(kD2Tadr);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kRequest});
  const GuestResult r = CallGuest(ctx, game::kCopySender, Returns::kWord);
  EXPECT_EQ(r.Word(), -1);
  ASSERT_TRUE(CallsAre(s, {game::kFlushCache, game::kSync}));
  EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kFlushCache)[0].Ra(), 0x001EA32Cu);
  EXPECT_EQ(s.Calls(game::kSync)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kSync)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kSync)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x001EA338, 0x001EA338, 0x001EA338, 0x001EA338}));
  EXPECT_EQ(DescribeDeviceLog(),
            "R 0x1000A000 -> 0x00000100\nR 0x1000A000 -> 0x00000100\nR 0x1000A000 -> 0x00000100\n"
            "R 0x1000A000 -> 0x00000000\nW 0x1000A020 = 0x00000005 (4)\nW 0x1000A010 = 0x01D21920 (4)\n"
            "W 0x1000A030 = 0x00000000 (4)\nW 0x1000A000 = 0x00000105 (4)\n");
  // The packet is rewritten before the wait: laid whole by the time of the first read.
  EXPECT_EQ(GetWords(game::kCopyPacket, 4), (std::vector<u32>{0x00008004, 0x10004000, 0xE, 0}));
}

// A PSMCT32 pattern of GS memory at base, buffer width bw, over w x h pixels.
u32 Pattern(u32 x, u32 y, u32 seed) { return (x * 0x01010101u + y * 0x00370013u) ^ seed; }

TEST(MenuGsCopy, CopiesReachTheSoftwareGsInCallOrder) {
  gslib::UseEveryRow();
  InstallDevices();
  gs::Gs& gs = gs::TheGs();
  for (u32 y = 0; y < 64; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(0x3000, 4, x, y, 0, Pattern(x, y, 0x5A5A5A5A));
  }
  for (u32 y = 0; y < 128; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(0x1000, 4, x, y, 0, 0xDEADBEEF);
  }
  // Two copies: the second overwrites part of the first's rectangle.
  const Request first = {.sbp = 0x3000, .dbp = 0x1000, .spsm = 0, .dpsm = 0, .sx = 8, .sy = 4, .dx = 40, .dy = 20,
                         .w = 64, .h = 16};
  const Request second = {.sbp = 0x3000, .dbp = 0x1000, .spsm = 0, .dpsm = 0, .sx = 100, .sy = 30, .dx = 72,
                          .dy = 28, .w = 16, .h = 4};
  for (const Request& r : {first, second}) {
    LayRequest(r);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRequest});
    EXPECT_EQ(CallGuest(ctx, game::kCopySender, Returns::kWord).Word(), 0);
  }
  gs.Finish();
  // The model: destination pixels inside a rectangle come from the source at the same offset,
  // the later copy on top; the rest keeps the fill.
  auto inside = [](const Request& r, u32 x, u32 y) {
    return x >= r.dx && x < r.dx + static_cast<u32>(r.w) && y >= r.dy && y < r.dy + r.h;
  };
  u32 mismatches = 0;
  for (u32 y = 0; y < 64; ++y) {
    for (u32 x = 0; x < 128; ++x) {
      u32 expected = 0xDEADBEEF;
      for (const Request& r : {first, second}) {
        if (inside(r, x, y))
          expected = Pattern(x - r.dx + static_cast<u32>(r.sx), y - r.dy + static_cast<u32>(r.sy), 0x5A5A5A5A);
      }
      if (gs.memory.Read(0x1000, 4, x, y, 0) != expected && ++mismatches < 5) {
        ADD_FAILURE() << x << "," << y;
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

TEST(MenuBuffers, TheDoubleBufferCallAndTheClearColours) {
  Rows rows({game::kBuffers});
  StandIns s;
  s.Add(game::kDoubleBufferSetUp, [](lifted::Context&) {
    PutBytes(0x003EFB60, {1, 2, 3, 4, 0, 0, 0x80, 0x3F});
    PutBytes(0x003EFC50, {5, 6, 7, 8, 0, 0, 0x80, 0x3F});
  });
  Call(game::kBuffers);
  ASSERT_EQ(s.Calls(game::kDoubleBufferSetUp).size(), 1u);
  const RecordedCall& call = s.Calls(game::kDoubleBufferSetUp)[0];
  for (int i = 0; i < 7; ++i) {
    const u32 expected[7] = {0x003EFA60, 0, 640, 224, 3, 0x31, 1};
    EXPECT_EQ(call.Arg(i), expected[i]) << i;
  }
  EXPECT_EQ(call.Ra(), 0x001EA404u);
  EXPECT_EQ(GetBytes(0x003EFB60, 8), (std::vector<u8>{0, 0, 0, 0x80, 0, 0, 0x80, 0x3F}));
  EXPECT_EQ(GetBytes(0x003EFC50, 8), (std::vector<u8>{0, 0, 0, 0x80, 0, 0, 0x80, 0x3F}));
}

TEST(MenuBuffers, WithTheRealGsLibrary) {
  gslib::UseEveryRow();
  Poison(game::kDoubleBuffer, 560);
  Call(game::kBuffers);
  EXPECT_EQ(Get32(0x003EFB60), 0x80000000u);
  EXPECT_EQ(Get32(0x003EFB64), 0x3F800000u);
  EXPECT_EQ(Get32(0x003EFC50), 0x80000000u);
  EXPECT_EQ(Get32(0x003EFC54), 0x3F800000u);
  // XYOFFSET_1 of both draw environments: (0x6c00, 0x7900).
  u32 found = 0;
  for (u32 a = 0x003EFA60 + 80; a < 0x003EFA60 + 560; a += 16) {
    if (Get32(a + 8) == 0x18 && Get32(a) == 0x6C00 && Get32(a + 4) == 0x7900) ++found;
  }
  EXPECT_EQ(found, 2u);
}

TEST(MenuView, TheMatrixCallItsStackWordAndTheWriteBack) {
  Rows rows({game::kMenuBaseView});
  StandIns s;
  s.Add(game::kProjection);
  s.Add(game::kCacheRange);
  PutF32(0x0043FDDC, 16777215.0f);
  Put32(game::kFlipIndex, 1);
  Put32(0x003EFCFC, 7);
  Call(game::kMenuBaseView);
  ASSERT_TRUE(CallsAre(s, {game::kProjection, game::kCacheRange}));
  const RecordedCall& m = s.Calls(game::kProjection)[0];
  EXPECT_EQ(m.Arg(0), 0x003EFD00u);
  EXPECT_EQ(m.Ra(), 0x001EA490u);
  const u32 floats[8] = {Bits(512), Bits(1), Bits(0.5f), Bits(2048), Bits(2048), Bits(1), Bits(16777215.0f), Bits(1)};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m.fpr[i], floats[i]) << i;
  EXPECT_EQ(m.Word(0), 0x47800000u);
  EXPECT_EQ(Get32(game::kFlipIndex), 0u);
  EXPECT_EQ(Get32(0x003EFCFC), 0u);
  const RecordedCall& w = s.Calls(game::kCacheRange)[0];
  EXPECT_EQ(w.Arg(0), 0x003EFA60u);
  EXPECT_EQ(w.Arg(1), 0x003EFDC0u);
  EXPECT_EQ(w.Ra(), kReturnSentinel);
}

TEST(MenuView, TheBaseMatrixFromTheRealRoutine) {
  // Expected elements: a table worked by hand; m22 and m32 exact for these Z maxima.
  struct Case {
    float zmax;
    float m22, m32;
  };
  const Case cases[] = {{65536.0f, 0.0f, 65536.0f}, {1.0f, 1.0f, 0.0f}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.zmax);
    Rows rows({game::kMenuBaseView, game::kProjection, game::kCacheRange, 0x00283910});
    PutF32(0x0043FDDC, t.zmax);
    Poison(game::kViewScreen, 64);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1000);  // the write-back's cache loop
    CallGuest(ctx, game::kMenuBaseView);
    const std::vector<float> expected = {512, 0, 0, 0, 0, 256, 0, 0, 2048, 2048, t.m22, 1, 0, 0, t.m32, 0};
    std::vector<float> m;
    for (u32 i = 0; i < 16; ++i) m.push_back(GetF32(game::kViewScreen + 4 * i));
    EXPECT_EQ(m, expected);
  }
}

}  // namespace
}  // namespace zo2zori::testing
