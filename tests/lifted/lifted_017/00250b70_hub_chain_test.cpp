// The hub gauge element's drawer F_00251048 (generated/guest/lifted_017/00250b70.cpp) with the
// translated sprite writer F_00248660 and sender F_00248778: every packet handed to the PATH3
// send (a recording stand-in) is read by the independent GIF reader (00231d48_gif_model.py) and
// compared line by line with the drawer's packets, the positions worked out from its steps. The
// text drawer stays a recording stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/lifted/lifted_017/0024e498_gs_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using menu2d::Line;

constexpr u32 kRecord = 0x00600000 + 0x7140 + 0x90 * 2;

// Set-up entry i: UVs (16 i, 8 i) and (16 i + 160, 8 i + 80); entries 38 to 44 carry width,
// height and pitch.
struct Piece {
  u32 entry, width, height, pitch;
};
const Piece kPieces[] = {{38, 12, 2, 3}, {39, 12, 20, 21}, {40, 12, 40, 41}, {41, 12, 2, 2},
                         {42, 16, 4, 0}, {43, 16, 0, 0},   {44, 16, 4, 0}};

void LayGuestData() {
  menu2d::LayBuffers(0);
  for (u32 i = 0; i < 45; ++i) PutWords(game::kTopEdge + 32 * i, {16 * i, 8 * i, 0, 0, 16 * i + 160, 8 * i + 80, 0, 0});
  for (const Piece& p : kPieces) {
    Put32(game::kTopEdge + 32 * p.entry + 8, p.width);
    Put32(game::kTopEdge + 32 * p.entry + 12, p.height);
    Put32(game::kTopEdge + 32 * p.entry + 24, p.pitch);
  }
  for (u32 i = 0; i < 8; ++i) PutF32(game::kDepths + 4 * i, 10.0f + i);
  PutWords(game::kTextColour, {0x80, 0x81, 0x82});
}

// One sprite of set-up entry i as the drawer places it: layout rectangle, depth, colour.
struct Drawn {
  u32 entry;
  double x, y, w, h;
  u32 z;
  std::array<u32, 4> c;
};
// One packet: the reader's lines in front of its sprites, the sprites, the quadwords walked, and
// whether its sprites blend (the track state's ALPHA_1 0x44: (Cs - Cd) x As / 128 + Cd).
struct Packet {
  std::vector<std::string> head;
  std::vector<Drawn> sprites;
  u32 quadwords;
  bool blended;
};

const std::string kTex0 = "ad 6 21412b30 80079086";

// The open element at rest: box and final box (200, 100, 160, 40), count 45 of k = 20 outside
// slot mode: the frame, the right-hand bar, the track, the lone state packet, two blocks of
// entry 40 and ten slots of entry 38.
std::vector<Packet> ExamplePackets() {
  const std::array<u32, 4> box = {5, 99, 119, 128}, track = {0, 0, 0, 32}, gauge = {211, 148, 76, 128};
  const std::vector<std::string> state = {"tag 2 0 0 0 0 1 e", "ad 47 3000f 0", "ad 42 44 0"};
  std::vector<Packet> p;
  // The bar: h = 40 > 14, so Y = 140 - 14 = 126, H = 14.
  p.push_back({{"tag 4 0 0 0 0 1 e", "ad 47 30003 0", "ad 42 46 0", "ad 14 0 0", kTex0, "tag a 1 1 116 0 3 513"},
               {{0, 200, 126, 136, 1, 10, box},
                {1, 200, 139, 160, 1, 10, box},
                {2, 200, 127, 1, 12, 10, box},
                {3, 359, 127, 1, 12, 10, box},
                {4, 201, 127, 158, 12, 11, box}},
               0x24,
               false});
  // The right-hand bar: 40 - 13 = 27 capped at 16, and 40 - 29 = 11.
  p.push_back({{"tag 1 0 0 0 0 1 e", kTex0, "tag 4 1 1 116 0 3 513"},
               {{36, 336, 100, 23, 16, 12, box}, {37, 336, 116, 23, 11, 12, box}},
               0xF,
               false});
  // The track: X = ((360 - 4) - 16) + 1 = 341, Y1 = (140 - 1) - 4 = 135, the middle 2 x 44 = 88.
  std::vector<std::string> head = state;
  head.push_back("tag 6 1 1 156 0 3 513");
  p.push_back({head,
               {{44, 341, 135, 16, 4, 12, track}, {43, 341, 47, 16, 88, 14, track}, {42, 341, 43, 16, 4, 14, track}},
               0x16,
               true});
  p.push_back({state, {}, 3, true});
  // Two blocks (45 = 2 x 20 + 5): X = (360 - 7) - 12 = 341, from Y = 137 - 40 = 97 up by 41.
  p.push_back({{"tag 4 1 1 156 0 3 513"}, {{40, 341, 97, 12, 40, 15, gauge}, {40, 341, 56, 12, 40, 15, gauge}}, 0xD,
               true});
  // Ten slots from 56 - 1 = 55 up by 3.
  for (u32 i = 0; i < 10; ++i)
    p.push_back({{"tag 2 1 1 156 0 3 513"}, {{38, 341, 55.0 - 3 * i, 12, 2, 16, gauge}}, 7, true});
  return p;
}

// The reader's lines of each packet.
std::vector<std::vector<std::string>> ExpectedLines(const std::vector<Packet>& packets) {
  std::vector<std::vector<std::string>> out;
  for (const Packet& p : packets) {
    out.push_back(p.head);
    for (const Drawn& d : p.sprites) {
      std::vector<std::string> lines;
      const u32 c[4] = {d.c[0], d.c[1], d.c[2], d.c[3]};
      menu2d::SpriteLines(lines, 16 * d.entry, 8 * d.entry, 16 * d.entry + 160, 8 * d.entry + 80, d.x, d.y, d.w, d.h,
                          d.z, c);
      out.back().insert(out.back().end(), lines.begin() + 1, lines.end());  // no tag of its own
    }
    out.back().push_back(Line("end %x", p.quadwords, 0));
  }
  return out;
}

void LayExampleRecord() {
  Poison(kRecord, 144, 0x5A);
  PutVec(kRecord, {200, 100, 160, 40, 200, 100, 160, 40});
  PutBytes(kRecord + 0x20, {3, 7, 0, 0});
  PutWords(kRecord + 0x24, {45, 60, 20});
  PutString(kRecord + 0x30, "ARMOUR");
  PutWords(kRecord + 0x50, {5, 99, 119, 128, 211, 148, 76, 128});
}

TEST(HubGaugeChain, PacketsReadByTheGifReader) {
  Rows rows({game::kTextPanel, game::kSpriteWriter, game::kSender});
  StandIns s;
  std::vector<menu2d::Sent> sent;
  menu2d::CatchSends(s, sent);
  s.Add(game::kTitleText);
  s.Strict({game::kTextPanel, game::kSpriteWriter, game::kSender});
  LayGuestData();
  LayExampleRecord();
  Call(game::kTextPanel, {kRecord});
  const auto packets = menu2d::ReadPackets(sent);
  const auto expected = ExpectedLines(ExamplePackets());
  ASSERT_EQ(packets.size(), expected.size());
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE("packet " + std::to_string(i));
    EXPECT_EQ(sent[i].address, menu2d::BufferOf(i % 2));
    EXPECT_EQ(packets[i], expected[i]);
  }
  EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "fifteen sends";
  ASSERT_EQ(s.Calls(game::kTitleText).size(), 1u);
  EXPECT_EQ(s.Calls(game::kTitleText)[0].Arg(0), kRecord + 0x30);
  EXPECT_EQ(Line("%x %x", s.Calls(game::kTitleText)[0].fpr[0], s.Calls(game::kTitleText)[0].fpr[1]),
            Line("%x %x", Bits(208.0f), Bits(129.0f)));
}

// The same element drawn for real: the game layer's send hands each packet over DMA channel 2 to
// the software GS. The frame holds the sprites of the packets above painted in turn over kFill
// (columns from the left edge up to, not with, the right one; rows from layout y / 2 up to, not
// with, (y + h) / 2): the opaque ones in their colour, the blended ones per channel
// ((Cs - Cd) x As >> 7) + Cd with the alpha As.
TEST(HubGaugeChain, DrawnOnTheSoftwareGs) {
  gs::Gs& gs = menugs::GsForTheMenu();
  StandIns s;
  s.Add(game::kTitleText);
  LayGuestData();
  LayExampleRecord();
  Call(game::kTextPanel, {kRecord});
  gs.Finish();
  EXPECT_EQ(Get32(direct2d::kD2Chcr) & 0x100, 0u) << "the transfers have ended";
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  const std::vector<Packet> packets = ExamplePackets();
  const auto expected = [&](u32 x, u32 y) {
    u32 want = direct2d::kFill;
    for (const Packet& p : packets)
      for (const Drawn& d : p.sprites) {
        if (!(x >= d.x && x < d.x + d.w && y >= d.y * 0.5 && y < (d.y + d.h) * 0.5)) continue;
        u32 out = d.c[3] << 24;
        for (u32 k = 0; k < 3; ++k) {
          const i32 cd = static_cast<i32>((want >> (8 * k)) & 0xFF), cs = static_cast<i32>(d.c[k]);
          const i32 v = p.blended ? ((cs - cd) * static_cast<i32>(d.c[3]) >> 7) + cd : cs;
          out |= static_cast<u32>(std::clamp(v, 0, 255)) << (8 * k);
        }
        want = out;
      }
    return want;
  };
  EXPECT_EQ(menugs::WrongPixels(gs, expected), 0u);
  // A few pixels by hand: the box's fill; the track's top, right of the slots, over kFill:
  // 0x44 - 17, 0x33 - 13 and 0x22 - 9 at alpha 32; a block.
  EXPECT_EQ(direct2d::FramePixel(gs, 250, 65), 0x80776305u);
  EXPECT_EQ(direct2d::FramePixel(gs, 355, 23), 0x20192633u);
  EXPECT_EQ(direct2d::FramePixel(gs, 345, 60), 0x804C94D3u);
}

}  // namespace
}  // namespace zo2zori::testing
