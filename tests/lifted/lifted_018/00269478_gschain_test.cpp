// The movie's field chains as a chain (generated/guest/lifted_018/00269478.cpp): both chains of a
// slot built by the real chain builder from a picture in the decoder's block layout, started by
// the field kick on the real GIF channel into the software GS, with GS memory checked: the field A
// chain uploads the picture into the texture area from block 4480 and draws it into frame buffer
// 1 sampling the odd lines, the field B chain draws frame buffer 0 from the even lines.
#include <gtest/gtest.h>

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

constexpr u32 kElement = 0x00A00000, kPicture = 0x00C00000;

// The picture: constant in 4 x 4 bands, so that a sample half a texel either way inside a band
// reads the band's colour.
u32 Colour(u32 x, u32 y) { return 0x80000000u | (y / 4) << 16 | (x / 4) << 4 | ((x / 4) & 0xF); }

TEST(MovieFieldChainsOnTheGs, FieldAUploadsAndDrawsOddLinesFieldBDrawsEvenLines) {
  GuestTable table;
  for (u32 a :
       {game::kFieldChain, game::kFieldKick, game::kTexturedSprite, game::kDmaTagWrite, game::kGifTagWrite,
        game::kAdWrite, game::kTexflushWrite, game::kTex1Write, game::kTex0Write, game::kPrimWrite, game::kUvWrite,
        game::kXyz2Write, game::kBitbltbufWrite, game::kTrxposWrite, game::kTrxregWrite, game::kTrxdirWrite})
    AddGameRow(table, a);
  table.Register();
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  // The environment the display set-up leaves: FRAME_1 page 0 width 10, no offset, no tests, the
  // clamp and the two frame buffers' scissor; the Z buffer is not written.
  gs.WriteRegister(0x4C, 0 | 10ull << 16);
  gs.WriteRegister(0x18, 0);
  gs.WriteRegister(0x47, 0);
  gs.WriteRegister(0x08, 1 | 1 << 2);
  gs.WriteRegister(0x1A, 1);
  gs.WriteRegister(0x40, 639ull << 16 | 447ull << 48);
  gs.WriteRegister(0x4E, 0x1C0ull | 1ull << 32);
  // The picture in 16 x 16 blocks of 1024 bytes, column by column.
  std::vector<u32> words(640 * 448);
  for (u32 cx = 0; cx < 40; ++cx) {
    for (u32 cy = 0; cy < 28; ++cy) {
      for (u32 r = 0; r < 16; ++r) {
        for (u32 col = 0; col < 16; ++col)
          words[256 * (cx * 28 + cy) + 16 * r + col] = Colour(16 * cx + col, 16 * cy + r);
      }
    }
  }
  std::vector<u8> bytes(words.size() * 4);
  for (size_t i = 0; i < words.size(); ++i)
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<u8>(words[i] >> (8 * b));
  PutBytes(kPicture, bytes);
  PutWords(game::kFmvDisplay + 0x28, {0, 70, 0, 0, 640, 448, 640, 448});
  Call(game::kFieldChain, {game::kFmvDisplay, kElement + 0x40, kPicture | 0x20000000, 0});
  Call(game::kFieldChain, {game::kFmvDisplay, kElement + 0x1AB40, kPicture | 0x20000000, 1});

  auto run_chain = [&](u32 chain) {
    Call(game::kFieldKick, {chain});
    gs.Finish();
    EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "the chain ended";
  };
  run_chain(kElement + 0x40);
  for (const auto& [x, y] : {std::pair{0u, 0u}, {15u, 15u}, {16u, 16u}, {333u, 222u}, {639u, 447u}, {624u, 432u}}) {
    EXPECT_EQ(gs.memory.Read(4480, 10, x, y, 0), Colour(x, y)) << "texture " << x << "," << y;
  }
  // Decal with TCC 0: the colour is the texel's, the alpha the GS's current vertex alpha.
  for (u32 j : {0u, 2u, 100u, 222u}) {
    for (u32 x : {1u, 321u, 637u}) {
      EXPECT_EQ(gs.memory.Read(0, 10, x, 224 + j, 0) & 0xFFFFFF, Colour(x, 2 * j + 1) & 0xFFFFFF)
          << "frame buffer 1 " << x << "," << j;
    }
  }
  run_chain(kElement + 0x1AB40);
  for (u32 j : {0u, 2u, 100u, 222u}) {
    for (u32 x : {1u, 321u, 637u}) {
      EXPECT_EQ(gs.memory.Read(0, 10, x, j, 0) & 0xFFFFFF, Colour(x, 2 * j) & 0xFFFFFF)
          << "frame buffer 0 " << x << "," << j;
    }
  }
}

}  // namespace
