// Chain tests of hub submenu 2's picture upload and draws (generated/guest/lifted_017/
// 0025a3e0.cpp) over the real callees: the stream upload through the real GS picture upload,
// DMA channel 2 and the software GS, the two slots' pictures and colour tables read back from GS
// memory by the real read-back and compared byte for byte; and the stream picture sprite, the
// screen veil and the highlight badge with the real sprite writer and packet sender, the packets
// handed to the PATH3 send read by the independent GIF reader (00231d48_gif_model.py).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using Lines = std::vector<std::string>;

constexpr u32 kVeil = 0x0025C000;
constexpr u32 kWork = 0x01000040, kTable = 0x00C00000;
constexpr u32 kStream = kWork + 13968, kSlots = kWork + 14000, kSlotBytes = 17440;
constexpr u32 kPictureBase[2] = {0x2000, 0x2800}, kClutBase[2] = {0x3000, 0x3100};
constexpr u32 kBack = 0x00340000;
constexpr u32 kPictureBytes = 128 * 128, kClutBytes = 16 * 16 * 4;

std::vector<u8> Seeded(u32 bytes, u32 seed) {
  std::mt19937 random(seed);
  std::vector<u8> out(bytes);
  for (u8& b : out) b = static_cast<u8>(random());
  return out;
}

class Hub2UploadOnGs : public ::testing::Test {
 protected:
  void SetUp() override {
    gslib::UseEveryRow();
    InstallDevices();
    gslib::PutUploadTable();
    gslib::PutDownloadTable();
    Put128(game::kDownloadClose, 0x0600000000000000ull, 0);
  }
};

// Two uploads in a row: the start puts slot 0 in pair 0's areas, the next frame slot 1 in pair
// 1's; each slot's 128 x 128 8-bit picture (at +32) and 16 x 16 32-bit colour table (at +32 plus
// the slot's offset word +4, here 16384) come back from GS memory as laid. The slot's last word
// (+17436), the completion sentinel, is the colour table's last entry: 0 here.
TEST_F(Hub2UploadOnGs, TwoSlotsLandInTheTwoPairsOfAreas) {
  Put32(game::kWorkAreaWord, kWork);
  Put32(game::kEntryTableWord, kTable);
  Put64(0x00440F90, u64{kPictureBase[1]} << 32 | kPictureBase[0]);
  Put64(0x00440F98, u64{kClutBase[1]} << 32 | kClutBase[0]);
  Poison(kWork, 14000);
  PutRecord(kStream, {U8(0, 0), U8(1, 0), U16(2, 0)});
  Put32(kStream + 4, kSlots);
  Put32(kStream + 8, kSlots + 180 * kSlotBytes);
  Put32(kStream + 12, kSlots);
  std::vector<u8> pictures[2], cluts[2];
  for (u32 k = 0; k < 2; ++k) {
    const u32 slot = kSlots + kSlotBytes * k;
    pictures[k] = Seeded(kPictureBytes, 11 + k);
    cluts[k] = Seeded(kClutBytes, 21 + k);
    for (u32 b = kClutBytes - 4; b < kClutBytes; ++b) cluts[k][b] = 0;
    Put32(slot + 4, 16384);
    PutBytes(slot + 32, pictures[k]);
    PutBytes(slot + 32 + 16384, cluts[k]);
    EXPECT_EQ(Get32(slot + 17436), 0u) << "the sentinel: complete";
  }
  for (u32 k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Call(game::kStreamUpload, {0}, Returns::kWord).v0, 0u);
    EXPECT_EQ(Get32(gslib::kD2Chcr) & 0x100, 0u) << "the channel idle when the upload returns";
    EXPECT_EQ(Get8(kStream + 0), 1 - k) << "the other pair next";
    EXPECT_EQ(Get16(kStream + 2), k + 1);
    EXPECT_EQ(Get32(kStream + 12), kSlots + kSlotBytes * (k + 1));
  }
  for (u32 k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    Poison(kBack, kPictureBytes + 64);
    EXPECT_EQ(Call(game::kGsToMemory, {kBack, kPictureBase[k], 0, 0, 128, 128, 19}, Returns::kWord).v0, kPictureBytes);
    EXPECT_EQ(GetBytes(kBack, kPictureBytes), pictures[k]);
    EXPECT_EQ(GetBytes(kBack + kPictureBytes, 64), std::vector<u8>(64, 0xCD));
    Poison(kBack, kClutBytes + 64);
    EXPECT_EQ(Call(game::kGsToMemory, {kBack, kClutBase[k], 0, 0, 16, 16, 0}, Returns::kWord).v0, kClutBytes);
    EXPECT_EQ(GetBytes(kBack, kClutBytes), cluts[k]);
    // The colour table's words stand in GS memory where its rectangle says.
    const gs::Gs& gs = gs::TheGs();
    const u32 at = 4 * (9 * 16 + 5);  // entry (5, 9)
    const u32 entry = static_cast<u32>(cluts[k][at]) | cluts[k][at + 1] << 8 | cluts[k][at + 2] << 16 |
                      static_cast<u32>(cluts[k][at + 3]) << 24;
    EXPECT_EQ(gs.memory.Read(kClutBase[k], 1, 5, 9, 0), entry);
    EXPECT_EQ(gs.memory.Read(kClutBase[k], 1, 15, 15, 0), 0u);
  }
}

// ---- The draws with the real sprite writer and sender ----

using menu2d::Line;

// One call of a draw routine (its rows, the writer's and the sender's registered by the caller),
// the packets it sends as the reader reads them.
std::vector<Lines> Draw(u32 routine, u64 a0, u64 a1, float x, float y, std::vector<menu2d::Sent>& sent) {
  StandIns s;
  menu2d::CatchSends(s, sent);
  Context ctx = NewGuestContext();
  ctx.gpr[lifted::kA0] = a0;
  ctx.gpr[lifted::kA1] = a1;
  SetFloatArg(ctx, 0, x);
  SetFloatArg(ctx, 1, y);
  CallGuest(ctx, routine);
  return menu2d::ReadPackets(sent);
}

TEST(Hub2DrawChain, StreamPictureSpriteThroughTheRealWriterAndSender) {
  struct Case {
    const char* name;
    u64 alpha;
    u8 toggle;
    u32 index, prim;
    u64 tex0;
  };
  constexpr u64 kTex0Toggled = 0x1122334455667788ull, kTex0Plain = 0x0102030405060708ull;
  const Case cases[] = {
      {"opaque, toggle 1", 128, 1, 0, 0x116, kTex0Toggled},
      {"alpha 0, toggle 0", 0, 0, 1, 0x156, kTex0Plain},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kStreamPicture, game::kSpriteWriter, game::kSender});
    menu2d::LayBuffers(k.index);
    Put32(game::kWorkAreaWord, kWork);
    Put8(kWork + 13968, k.toggle);
    Put16(kWork + 13970, 5);
    Put64(0x004372C8, kTex0Toggled);
    Put64(0x004372D0, kTex0Plain);
    PutF32(game::kPictureDepth, 3.5f);
    // The picture's UV pair: the whole 128 x 128 picture.
    PutWords(0x00427FB0, {0, 0, 0, 0, 128 * 16, 128 * 16, 0, 0});
    std::vector<menu2d::Sent> sent;
    const std::vector<Lines> packets = Draw(game::kStreamPicture, k.alpha, 0, 424.0f, 96.5f, sent);
    ASSERT_EQ(packets.size(), 1u);
    Lines want = {"tag 5 0 0 0 0 1 e",
                  "ad 47 30003 0",
                  "ad 42 44 0",
                  "ad 14 60 0",
                  Line("ad 6 %x %x", static_cast<u32>(k.tex0), static_cast<u32>(k.tex0 >> 32)),
                  "ad 3f ffffffff 0"};
    const u32 colour[4] = {128, 128, 128, static_cast<u32>(k.alpha)};
    menu2d::SpriteLines(want, 0, 0, 2048, 2048, 424.0, 96.5, 128, 128, 3, colour);
    want[6] = Line("tag 2 1 1 %x 0 3 513", k.prim, 0);
    want.push_back("end d");
    EXPECT_EQ(packets[0], want);
    EXPECT_EQ(sent[0].address, menu2d::BufferOf(k.index));
    EXPECT_EQ(Get32(game::kBufferIndex), k.index == 0 ? 1u : 0u) << "the sender flips the buffers";
  }
}

TEST(Hub2DrawChain, ScreenVeilThroughTheRealWriterAndSender) {
  for (const u32 alpha : {128u, 64u}) {
    SCOPED_TRACE(alpha);
    Rows rows({kVeil, game::kFill, game::kSpriteWriter, game::kSender});
    menu2d::LayBuffers(1);
    PutF32(game::kVeilDepth, 7.25f);
    std::vector<menu2d::Sent> sent;
    const std::vector<Lines> packets = Draw(kVeil, alpha, 0, 0.0f, 0.0f, sent);
    ASSERT_EQ(packets.size(), 1u);
    const u32 prim = alpha == 128 ? 0x06 : 0x46;
    // Two untextured sprites: the black veil over the screen and the white band at y 144.
    const Lines want = {"tag 1 0 0 0 0 1 e",
                        "ad 47 30003 0",
                        Line("tag 4 1 1 %x 0 2 51", prim, 0),
                        Line("rgbaq 0 0 0 %x", alpha, 0),
                        Line("xyz2 %x %x 7 0", menu2d::Fx(1728), menu2d::Fx(1936)),
                        Line("rgbaq 0 0 0 %x", alpha, 0),
                        Line("xyz2 %x %x 7 0", menu2d::Fx(1728 + 640), menu2d::Fx(448 * 0.5 + 1936)),
                        Line("rgbaq ff ff ff %x", alpha, 0),
                        Line("xyz2 %x %x 7 0", menu2d::Fx(1728), menu2d::Fx(144 * 0.5 + 1936)),
                        Line("rgbaq ff ff ff %x", alpha, 0),
                        Line("xyz2 %x %x 7 0", menu2d::Fx(1728 + 640), menu2d::Fx(304 * 0.5 + 1936)),
                        "end b"};
    EXPECT_EQ(packets[0], want);
    EXPECT_EQ(sent[0].address, menu2d::kBuffer1);
    EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  }
}

TEST(Hub2DrawChain, HighlightBadgeThroughTheRealWriterAndSender) {
  struct Case {
    u64 a0;
    u32 counter, alpha;  // the pulse's alpha, worked by hand
  };
  const Case cases[] = {{128, 12, 96}, {128, 0, 64}, {101, 7, 101}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    Rows rows({game::kBadge, game::kSpriteWriter, game::kSender});
    menu2d::LayBuffers(1);
    // The badge's UV pair; words 2 and 3 of the first quadword are its width and height.
    PutWords(0x00427F90, {32 * 16, 8 * 16, 24, 16, 56 * 16, 24 * 16, 0, 0});
    PutF32(0x00440318, 9.0f);
    std::vector<menu2d::Sent> sent;
    const std::vector<Lines> packets = Draw(game::kBadge, k.a0, k.counter, 130.0f, 60.0f, sent);
    ASSERT_EQ(packets.size(), 1u);
    Lines want;
    for (u32 h = 0; h < 2; ++h) {
      want.push_back("tag 4 0 0 0 0 1 e");
      want.push_back("ad 47 30003 0");
      want.push_back(h == 0 ? "ad 42 42 0" : "ad 42 48 0");
      want.push_back("ad 14 0 0");
      want.push_back("ad 6 21312bb0 80079106");
      const u32 glow[4] = {255, 255, 255, k.alpha / 2}, face[4] = {255, 160, 144, k.alpha};
      menu2d::SpriteLines(want, 32 * 16, 8 * 16, 56 * 16, 24 * 16, 130, 60, 24, 16, 9, h == 0 ? glow : face);
      if (h == 0) want[5] = "tag 2 0 1 156 0 3 513";
    }
    want.push_back("end 18");
    EXPECT_EQ(packets[0], want);
    EXPECT_EQ(sent[0].address, menu2d::kBuffer1);
    EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
