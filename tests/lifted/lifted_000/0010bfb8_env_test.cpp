// Tests of the terrain-pass draw environments, the frame's environment put-back and the VIF1
// chain kick of the draw-primitive slice (generated/guest/lifted_000/0010bfb8.cpp): their calls,
// packets, waits and register writes with stand-ins, then chains through the real GS library,
// the game's GIF send, DMA channels 1 and 2 and the software GS, with GS memory checked pixel by
// pixel: the cleared off-screen picture and its one-pixel border, flat, textured and line
// primitives and a fade drawn into it, the frame's environment put back, and a VIF1 chain's
// packet drawn into the frame.
#include <gtest/gtest.h>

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
#include "zo2zori/memory.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kD1Chcr = 0x10009000, kD1Madr = 0x10009010, kD1Qwc = 0x10009020, kD1Tadr = 0x10009030;

// ============================================================================================
// With stand-ins
// ============================================================================================

TEST(PictureEnvironment, PutsTwoEnvironmentsAroundOneClearSprite) {
  GuestTable table;
  AddGameRow(table, game::kOffscreenTarget);
  table.Register();
  StandIns stand_ins;
  // The fill stand-in writes a recognisable block: word k = 0x100 + k.
  stand_ins.Add(game::kFillDrawEnv, [](Context& c) {
    const u32 at = static_cast<u32>(c.gpr[lifted::kA0]);
    for (u32 k = 0; k < 32; ++k) Put32(at + 4 * k, 0x100 + k);
  });
  for (u32 a : {game::kSceGsPutDrawEnv, game::kSync, game::kFlushCache, game::kFlat}) stand_ins.Add(a);
  stand_ins.Capture(game::kSceGsPutDrawEnv, {StandIns::AtRegister(lifted::kA0, 144)});
  stand_ins.Capture(game::kFlat, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32)});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kOffscreenTarget);
  EXPECT_TRUE(heads.Heads().empty());
  ASSERT_TRUE(
      CallsAre(stand_ins, {game::kFillDrawEnv, game::kFlushCache, game::kSceGsPutDrawEnv, game::kSync, game::kFlat,
                           game::kSync, game::kFillDrawEnv, game::kFlushCache, game::kSceGsPutDrawEnv, game::kSync}));
  const u32 sp = kTestSp - 288;
  for (const RecordedCall& fill : stand_ins.Calls(game::kFillDrawEnv)) {
    std::vector<u64> args;
    for (int n = 0; n < 6; ++n) args.push_back(fill.Arg(n));
    EXPECT_EQ(args, (std::vector<u64>{sp + 16, 2, 256, 256, 0, 0}));
  }
  for (const RecordedCall& c : stand_ins.Calls(game::kSync)) EXPECT_EQ(c.Arg(0), 0u);
  for (const RecordedCall& c : stand_ins.Calls(game::kFlushCache)) EXPECT_EQ(c.Arg(0), 0u);
  const u64 scissors[2] = {0xFF000000FF0000ull, 0xFE000100FE0001ull};
  for (int put = 0; put < 2; ++put) {
    SCOPED_TRACE(put);
    const RecordedCall& c = stand_ins.Calls(game::kSceGsPutDrawEnv)[put];
    EXPECT_EQ(c.Arg(0), sp);
    std::vector<u32> want = {0x8008, 0x10000000, 0xE, 0};
    for (u32 k = 0; k < 32; ++k) want.push_back(0x100 + k);
    want[4] = 0x20401DA;  // FRAME_1
    want[5] = 0;
    want[16] = static_cast<u32>(scissors[put]);  // SCISSOR_1
    want[17] = static_cast<u32>(scissors[put] >> 32);
    EXPECT_EQ(WordsOf(c.windows[0]), want);
  }
  const RecordedCall& clear = stand_ins.Calls(game::kFlat)[0];
  EXPECT_EQ(clear.Arg(0), sp + 144);
  EXPECT_EQ(clear.Arg(1), sp + 160);
  EXPECT_EQ(clear.Arg(2), 0x20034000u);
  EXPECT_EQ(WordsOf(clear.windows[0]), (std::vector<u32>{0, 0, 0, 0}));
  EXPECT_EQ(WordsOf(clear.windows[1]), (std::vector<u32>{0x7800, 0x7800, 0xFFFFF0, 0, 0x8800, 0x8800, 0xFFFFF0, 0}));
}

TEST(FrameEnvironment, SendsTheBlockOfTheEnvironmentPutForTheFrame) {
  for (const auto& [index, block] :
       {std::pair{1u, 0x002B8FF0u}, std::pair{0u, 0x002B90E0u}, std::pair{5u, 0x002B8FF0u}}) {
    SCOPED_TRACE(index);
    GuestTable table;
    AddGameRow(table, game::kDrawEnvRestore);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kFlushCache);
    stand_ins.Add(game::kSceGsPutDrawEnv, StandIns::Returns(0));
    stand_ins.Capture(game::kSceGsPutDrawEnv, {StandIns::AtRegister(lifted::kA0, 144)});
    Put32(game::kDoubleBufferIndex1, index);
    for (u32 k = 0; k < 32; ++k) {
      Put32(game::kSetABlock0 + 4 * k, 0xA000 + k);
      Put32(game::kSetABlock1 + 4 * k, 0xB000 + k);
    }
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kDrawEnvRestore, Returns::kWord);
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(4, 0x10E098));
    ASSERT_TRUE(CallsAre(stand_ins, {game::kFlushCache, game::kSceGsPutDrawEnv}));
    EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
    EXPECT_EQ(stand_ins.Calls(game::kSceGsPutDrawEnv)[0].Arg(0), kTestSp - 160);
    std::vector<u32> want = {0x8008, 0x10000000, 0xE, 0};
    for (u32 k = 0; k < 32; ++k) want.push_back(Get32(block + 4 * k));
    EXPECT_EQ(WordsOf(stand_ins.Calls(game::kSceGsPutDrawEnv)[0].windows[0]), want);
  }
}

TEST(Vif1Kick, WaitsForTheChannelThenWritesOnlyTheTagAddressAndTheStart) {
  GuestTable table;
  AddGameRow(table, game::kKick);
  table.Register();
  StandIns stand_ins;
  ScriptedRegister chcr(kD1Chcr);
  ScriptedRegister madr(kD1Madr);
  ScriptedRegister qwc(kD1Qwc);
  ScriptedRegister tadr(kD1Tadr);
  chcr.Reads({0x145, 0x145, 0x45});
  size_t log_at_flush = 0;
  stand_ins.Add(game::kFlushCache, [&](Context&) { log_at_flush = DeviceLog().size(); });
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0x00712340});
  CallGuest(ctx, game::kKick);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(3, 0x10E1C8));
  EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
  EXPECT_EQ(log_at_flush, 3u);  // the three reads, nothing written before the write-back
  EXPECT_EQ(DescribeDeviceLog(),
            "R 0x10009000 -> 0x00000145\nR 0x10009000 -> 0x00000145\nR 0x10009000 -> 0x00000045\n"
            "W 0x10009030 = 0x00712340 (4)\nW 0x10009000 = 0x00000105 (4)\n");
}

// ============================================================================================
// Through the real GS library, DMA channels and the software GS
// ============================================================================================

constexpr u32 kPictureBlock = 0x1DA * 32;  // FBP 0x1DA in blocks

class DrawingOnTheGs : public ::testing::Test {
 protected:
  void SetUp() override {
    gslib::UseEveryRow();
    zo2zori::InstallDevices();
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, 0x70001000);
    Put32(game::kBufferStarts + 4, 0x70002000);
  }
  static void CallAndFinish(u32 routine, std::initializer_list<u64> args = {}) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1 << 20);
    SetArgs(ctx, args);
    CallGuest(ctx, routine);
    zo2zori::gs::TheGs().Finish();
  }
  static u32 Pixel16(u32 x, u32 y) { return zo2zori::gs::TheGs().memory.Read(kPictureBlock, 4, x, y, 2); }
  static u32 Rgb16(u32 r, u32 g, u32 b, u32 a) { return r >> 3 | (g >> 3) << 5 | (b >> 3) << 10 | (a >> 7) << 15; }
  // Pixels of the picture that differ from want inside [x0, x1) x [y0, y1).
  static u32 Wrong(u32 x0, u32 y0, u32 x1, u32 y1, u32 want) {
    u32 wrong = 0;
    for (u32 y = y0; y < y1; ++y) {
      for (u32 x = x0; x < x1; ++x) wrong += Pixel16(x, y) != want;
    }
    return wrong;
  }
};

TEST_F(DrawingOnTheGs, ThePictureIsClearedAndLaterDrawingKeepsItsBorder) {
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  for (u32 y = 0; y < 260; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(kPictureBlock, 4, x, y, 2, 0x7FFF);
  }
  CallAndFinish(game::kOffscreenTarget);
  EXPECT_EQ(Wrong(0, 0, 256, 256, 0), 0u);
  EXPECT_EQ(Pixel16(5, 256), 0x7FFFu);  // the rows below the picture are left alone
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);         // the clear went through the pair

  constexpr u32 kRecords = 0x00500000;
  // A fade: a blended sprite with ALPHA_1 = (Cs - Cd) x As / 128 + Cd over the cleared picture
  // gives half the colour at As = 0x40 (channel values whose dither stays inside their step).
  PutWords(0x70003800, {0x8001, 0x10000000, 0xE, 0, 0x44, 0, 0x42, 0});
  zo2zori::GuestMemory().Write(0x1000A020, 2, 4);
  zo2zori::GuestMemory().Write(0x1000A010, 0x70003800u | 0x80000000u, 4);
  zo2zori::GuestMemory().Write(0x1000A000, 0x101, 4);
  PutWords(kRecords, {0x88, 0xC8, 0x48, 0x40});
  PutWords(kRecords + 0x10,
           {(1920 + 100) * 16, (1920 + 100) * 16, 0x10, 0, (1920 + 120) * 16, (1920 + 110) * 16, 0x10, 0});
  CallAndFinish(game::kFlat, {kRecords, kRecords + 0x10, 0x20234000});
  EXPECT_EQ(Wrong(100, 100, 120, 110, Rgb16(0x44, 0x64, 0x24, 0)), 0u);
  EXPECT_EQ(Pixel16(99, 100), 0u);
  EXPECT_EQ(Pixel16(120, 109), 0u);
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  Put32(game::kBufferIndex, 1);

  // A flat sprite over the whole square: the second environment's scissor keeps the border.
  PutWords(kRecords, {0x84, 0x44, 0xF4, 0x80});
  PutWords(kRecords + 0x10, {0x7800, 0x7800, 0x10, 0, 0x8800, 0x8800, 0x10, 0});
  CallAndFinish(game::kFlat, {kRecords, kRecords + 0x10, 0x20034000});
  const u32 colour = Rgb16(0x84, 0x44, 0xF4, 0x80);
  EXPECT_EQ(Wrong(1, 1, 255, 255, colour), 0u);
  EXPECT_EQ(Wrong(0, 0, 256, 1, 0) + Wrong(0, 255, 256, 256, 0) + Wrong(0, 0, 1, 256, 0) + Wrong(255, 0, 256, 256, 0),
            0u);
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);

  // A textured sprite with nearest filtering: 16 x 16 texels, one pixel each, at (16, 16).
  constexpr u32 kTexture = 0x2000;
  auto texel = [](u32 x, u32 y) { return (0x04 + 8 * x) | (0x04 + 8 * y) << 8 | 0x84u << 16 | 0x80u << 24; };
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 16; ++x) gs.memory.Write(kTexture, 1, x, y, 0, texel(x, y));
  }
  const u64 tex0 = kTexture | 1u << 14 | 4u << 26 | u64{4} << 30 | u64{1} << 34 | u64{1} << 35;  // decal
  PutWords(kRecords + 0x40, {(1920 + 16) * 16, (1920 + 16) * 16, 0x10, 0, (1920 + 32) * 16, (1920 + 32) * 16, 0x10, 0});
  PutF32(kRecords + 0x60, 0.0f);
  PutF32(kRecords + 0x64, 0.0f);
  PutF32(kRecords + 0x68, 1.0f);
  PutF32(kRecords + 0x6C, 1.0f);
  CallAndFinish(game::kBlit, {kRecords, kRecords + 0x40, tex0, kRecords + 0x60, 0x300B4000});
  u32 wrong = 0;
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 16; ++x) wrong += Pixel16(16 + x, 16 + y) != Rgb16(0x04 + 8 * x, 0x04 + 8 * y, 0x84, 0x80);
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(Pixel16(15, 16), colour);
  EXPECT_EQ(Pixel16(32, 31), colour);

  // A flat line of the pixel layout: x lands at x - 192, line y at 16 + y / 2 of the picture.
  PutWords(kRecords + 0x80, {0x04, 0xF4, 0x04, 0x80});
  CallAndFinish(game::kLine10D2B8, {kRecords + 0x80, 200, 100, 260, 100, 0x10});
  const u32 line = Rgb16(0x04, 0xF4, 0x04, 0x80);
  EXPECT_EQ(Wrong(8, 66, 68, 67, line), 0u);
  EXPECT_EQ(Pixel16(8, 65), colour);
  EXPECT_EQ(Pixel16(8, 67), colour);
  EXPECT_EQ(Pixel16(69, 66), colour);
}

TEST_F(DrawingOnTheGs, TheFrameEnvironmentComesBackAndAVif1ChainDrawsIntoTheFrame) {
  // Environment 1's register block: a 640 x 224 32-bit frame at FBP 0 with the usual offset.
  // clang-format off
  const u64 block[8][2] = {
      {u64{10} << 16, 0x4C},                                       // FRAME_1
      {u64{1} << 32, 0x4E},                                        // ZBUF_1, depth writes masked
      {(2048 - 320) * 16 | u64{(2048 - 112) * 16} << 32, 0x18},    // XYOFFSET_1
      {u64{639} << 16 | u64{223} << 48, 0x40},                     // SCISSOR_1
      {1, 0x1A}, {1, 0x46}, {0, 0x45}, {0x30000, 0x47},            // PRMODECONT .. TEST_1
  };
  // clang-format on
  for (u32 k = 0; k < 8; ++k) Put128(game::kSetABlock1 + 16 * k, block[k][0], block[k][1]);
  Put32(game::kDoubleBufferIndex1, 0);
  CallAndFinish(game::kOffscreenTarget);  // the GS now draws into the picture
  CallAndFinish(game::kDrawEnvRestore);
  // A VIF1 chain of one end tag: VIF NOPs and a DIRECT of a five-quadword sprite packet.
  constexpr u32 kChain = 0x00700000;
  PutWords(kChain, {7u << 28 | 6, 0, 0, 0, 0, 0, 0, 0x50000000 | 5});
  PutWords(kChain + 32, {0x8002, 0x20034000, 0x41, 0, 0x10, 0x20, 0x30, 0x80,
                         (1728 + 10) * 16, (1936 + 5) * 16, 0, 0, 0x10, 0x20, 0x30, 0x80,
                         (1728 + 20) * 16, (1936 + 9) * 16, 0, 0});
  const zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  const u32 before = gs.memory.Read(0, 10, 12, 6, 0);
  CallAndFinish(game::kKick, {kChain});
  u32 wrong = 0;
  for (u32 y = 5; y < 9; ++y) {
    for (u32 x = 10; x < 20; ++x) wrong += gs.memory.Read(0, 10, x, y, 0) != 0x80302010u;
  }
  EXPECT_NE(before, 0x80302010u);
  EXPECT_EQ(wrong, 0u);
  EXPECT_NE(gs.memory.Read(0, 10, 20, 5, 0), 0x80302010u);  // the sprite's right edge is open
}

}  // namespace
