// Tests of the movie's picture field chains and the field kick (generated/guest/lifted_018/
// 00269478.cpp): both chains built with the real packet writers from the player's display values,
// checked quadword by quadword at the game's offsets (1120 blocks, a field A chain of 107744 bytes
// with its end tag at 0x1a440 and its UV words at 0x1a4a0 and 0x1a4c0, a 160-byte field B chain),
// the textured sprite, and the kick's two register stores in order.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kElement = 0x00A00000, kPicture = 0x20C00000;
// One queue element holds its state word at +0, field A's chain at +0x40 and field B's at
// +0x1AB40. Field A's 0x1A4E0 bytes end at +0x1A520, short of field B's start.
constexpr u32 kFieldA = kElement + 0x40, kFieldB = kElement + 0x1AB40;

// The words from +0x28 are the two frame buffer pages, the origin, the display size and the
// picture size. The upload is sized by the picture, which is why a test can narrow it alone.
void Display(u32 picture_width = 640, u32 picture_height = 448) {
  PutWords(game::kFmvDisplay + 0x28, {0, 70, 0, 0, 640, 448, picture_width, picture_height});
}

// Registers the chain builder, the sprite and the packet writers they use as real code, so the
// tests check the finished bytes and not a list of calls.
struct ChainRows {
  GuestTable table;
  ChainRows() {
    for (u32 a : {game::kFieldChain, game::kTexturedSprite, game::kDmaTagWrite, game::kGifTagWrite, game::kAdWrite,
                  game::kTexflushWrite, game::kTex1Write, game::kTex0Write, game::kPrimWrite, game::kUvWrite,
                  game::kXyz2Write, game::kBitbltbufWrite, game::kTrxposWrite, game::kTrxregWrite, game::kTrxdirWrite})
      AddGameRow(table, a);
    table.Register();
  }
};

std::vector<u32> Ad(u64 value, u32 reg) { return {static_cast<u32>(value), static_cast<u32>(value >> 32), reg, 0}; }
// NLOOP is bits 0-14 and EOP bit 15 of the first word; FLG and NREG sit in bits 26 and 28 of the
// second. The default REGS value 0xE is A+D, one register write per quadword.
std::vector<u32> Gif(u32 nloop, u32 eop, u32 flg = 0, u32 regs = 0xE, u32 nreg = 1) {
  return {eop << 15 | nloop, flg << 26 | nreg << 28, regs, 0};
}
// A DMA tag's first 8 bytes (the next 8 are left as they were: 0xCD from the poison).
std::vector<u32> Tag(u32 id, u32 qwc, u32 addr = 0) { return {id << 28 | qwc, addr, 0xCDCDCDCD, 0xCDCDCDCD}; }
std::vector<u32> Q(u32 at) { return GetWords(at, 4); }

// The draw part for a first Y and first V.
std::vector<std::vector<u32>> DrawPart(u32 y, u32 v) {
  // Texture base 4480 is 140 pages of 32 blocks, just behind the two 70-page frame buffers. The
  // other fields are a buffer width of 10 (640 pixels), a size of 1024 by 1024 and the decal
  // function.
  const u64 tex0 = 4480 | 10 << 14 | 10ull << 26 | 10ull << 30 | 1ull << 35;
  // UV and XYZ2 count in sixteenths, so U 8 is half a texel. The sprite squeezes 448 texel rows
  // into 224 lines, and the start value of V decides which rows a field shows.
  return {Gif(8, 1),
          Ad(0, 0x3F),
          Ad(tex0, 0x06),
          Ad(1 << 5 | 1 << 6, 0x14),
          Ad(6 | 1 << 4 | 1 << 8, 0x00),
          Ad(v << 16 | 8, 0x03),
          Ad(y << 16, 0x05),
          Ad((v + 448 * 16) << 16 | (8 + 640 * 16), 0x03),
          Ad((y + 224 * 16) << 16 | 640 * 16, 0x05)};
}

TEST(MovieFieldChains, FieldAUploadsTheWholePictureThenDraws) {
  ChainRows rows;
  Display();
  Poison(kElement, 0x1AB40 + 0x200);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kFmvDisplay, kFieldA, kPicture, 0});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kFieldChain);
  // A 640 by 448 picture is 40 columns of 28 blocks, each 16 by 16 pixels.
  EXPECT_EQ(heads.Count(game::kFieldChain), 40u + 1120u) << "each column and each block";
  EXPECT_EQ(Q(kFieldA + 0x00), Tag(1, 3));
  EXPECT_EQ(Q(kFieldA + 0x10), Gif(2, 0));
  EXPECT_EQ(Q(kFieldA + 0x20), Ad(4480ull << 32 | 10ull << 48, 0x50));
  EXPECT_EQ(Q(kFieldA + 0x30), Ad(16ull << 32 | 16, 0x52));
  struct Block {
    u32 k, cx, cy;
  };
  // Blocks run down a column before moving right, so k = 28 * cx + cy: 29 is column 1, row 1, and
  // 1119 is 39 * 28 + 27.
  for (const Block b : {Block{0, 0, 0}, Block{1, 0, 1}, Block{28, 1, 0}, Block{29, 1, 1}, Block{1119, 39, 27}}) {
    SCOPED_TRACE(b.k);
    // Each block takes 96 bytes of chain after the 64-byte header. The pixels are not copied; a
    // ref tag points at them.
    const u32 at = kFieldA + 0x40 + 96 * b.k;
    EXPECT_EQ(Q(at + 0x00), Tag(1, 4));
    EXPECT_EQ(Q(at + 0x10), Gif(2, 0));
    EXPECT_EQ(Q(at + 0x20), Ad(u64{16 * b.cx} << 32 | u64{16 * b.cy} << 48, 0x51));
    EXPECT_EQ(Q(at + 0x30), Ad(0, 0x53));
    // FLG 2 is IMAGE mode, and 64 quadwords are the 1024 bytes of 16 by 16 pixels at 4 bytes each.
    EXPECT_EQ(Q(at + 0x40), Gif(64, 0, 2, 0, 0));
    EXPECT_EQ(Q(at + 0x50), Tag(3, 64, (kPicture & 0x0FFFFFFF) + 1024 * b.k));
  }
  EXPECT_EQ(Get32(kFieldA + 0x40 + 96 * 29 + 0x54), 0x00C00000u + 29696u);
  EXPECT_EQ(Get32(kFieldA + 0x40 + 96 * 1119 + 0x54), 0x00C00000u + 1145856u);
  EXPECT_EQ(Q(kFieldA + 0x1A440), Tag(7, 9)) << "the end tag after 1120 blocks";
  // Field A draws 224 lines down, which is seven pages of 32 lines and so the start of the buffer
  // at page 70. Its V starts at 1.5 texels against field B's 0.5, one picture row lower.
  const auto draw = DrawPart(7 * 32 * 16, 0x18);
  for (u32 i = 0; i < draw.size(); ++i) EXPECT_EQ(Q(kFieldA + 0x1A450 + 16 * i), draw[i]) << "draw quadword " << i;
  EXPECT_EQ(Get32(kFieldA + 0x1A4A0), 0x00180008u) << "V = 0x18";
  EXPECT_EQ(Get32(kFieldA + 0x1A4C0), 0x1C182808u) << "V = 0x1c18";
  EXPECT_EQ(Get32(kFieldA + 0x1A4E0), 0xCDCDCDCDu) << "the chain ends at 107744 bytes";
  EXPECT_EQ(Get32(kElement), 0xCDCDCDCDu) << "the state word is not the chain's";
}

// Field B reuses the texture field A uploaded, so field A's chain has to be sent first. Its 160
// bytes are the end tag, the GIF tag and eight register writes.
TEST(MovieFieldChains, FieldBDrawsOnlyInto160Bytes) {
  ChainRows rows;
  Display();
  // The poison starts 16 bytes early so that a write before the chain shows as well as one past
  // its end.
  Poison(kFieldB - 16, 0x200);
  Call(game::kFieldChain, {game::kFmvDisplay, kFieldB, kPicture, 1});
  EXPECT_EQ(Q(kFieldB), Tag(7, 9));
  const auto draw = DrawPart(0, 8);
  for (u32 i = 0; i < draw.size(); ++i) EXPECT_EQ(Q(kFieldB + 16 + 16 * i), draw[i]) << "draw quadword " << i;
  EXPECT_EQ(Get32(kFieldB + 160), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(kFieldB - 16), 0xCDCDCDCDu);
}

// Only whole blocks count: 15 / 16 gives no columns, so the end tag follows the header at +0x40
// directly.
TEST(MovieFieldChains, ANarrowPictureGivesOnlyTheHeaderTheEndAndTheDraw) {
  ChainRows rows;
  Display(15, 448);
  Poison(kElement, 0x400);
  Call(game::kFieldChain, {game::kFmvDisplay, kFieldA, kPicture, 0});
  EXPECT_EQ(Q(kFieldA + 0x00), Tag(1, 3));
  EXPECT_EQ(Q(kFieldA + 0x40), Tag(7, 9));
  EXPECT_EQ(Q(kFieldA + 0x50), Gif(8, 1));
  EXPECT_EQ(Get32(kFieldA + 0x50 + 9 * 16), 0xCDCDCDCDu);
}

// Both arguments are origin and size, so the second corner is a sum: 0x10 + 0x100 = 0x110 and 0x20
// + 0x200 = 0x220. The returned pointer is just past the 80 bytes, where the next packet part
// goes.
TEST(MovieFieldChains, TexturedSpriteWritesFiveQuadwords) {
  ChainRows rows;
  constexpr u32 p = 0x00500000, rect = 0x00500100, tex = 0x00500200;
  PutWords(rect, {0x10, 0x20, 0x100, 0x200});
  PutWords(tex, {8, 0x18, 0x2800, 0x1C00});
  EXPECT_EQ(Call(game::kTexturedSprite, {p, rect, tex}, Returns::kWord).v0, p + 80);
  EXPECT_EQ(GetWords(p, 20), ([] {
              std::vector<u32> out;
              for (const auto& q : {Ad(6 | 1 << 4 | 1 << 8, 0), Ad(0x18 << 16 | 8, 3), Ad(0x20 << 16 | 0x10, 5),
                                    Ad(0x1C18u << 16 | 0x2808, 3), Ad(0x220 << 16 | 0x110, 5)})
                out.insert(out.end(), q.begin(), q.end());
              return out;
            }()));
}

// TADR must be stored first, because the start bit in 0x105 makes the channel fetch its first tag
// from there. The uncached bit is removed, 0x20A00040 becoming 0x00A00040, and the full list of
// writes shows that QWC is not touched.
TEST(MovieFieldChains, KickStoresTadrThenChcr) {
  Rows rows({game::kFieldKick});
  ScriptedRegister tadr(0x1000A030), chcr(0x1000A000), qwc(0x1000A020);
  const size_t from = DeviceLog().size();
  EXPECT_EQ(Call(game::kFieldKick, {0x20A00040}, Returns::kWord).v0, 0x105u);
  std::vector<std::pair<u32, u64>> writes;
  for (size_t k = from; k < DeviceLog().size(); ++k)
    if (DeviceLog()[k].width != 0) writes.emplace_back(DeviceLog()[k].address, DeviceLog()[k].value);
  EXPECT_EQ(writes, (std::vector<std::pair<u32, u64>>{{0x1000A030, 0x00A00040}, {0x1000A000, 0x105}}));
}

}  // namespace
