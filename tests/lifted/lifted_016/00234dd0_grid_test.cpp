// Tests of the grid line packet builder (generated/guest/lifted_016/00234dd0.cpp): the packets it
// sends, walked by an independent GIF decoder (00234dd0_gif_decoder.py), against the lines the
// routine places for elements laid by hand: the vertical and the single or doubled horizontal
// pass, the phases, colours and alphas, packets split at 3072 bytes, empty passes, the divisors,
// the call sites and the loop heads. The rectangle conversion and the colour copy are the real
// routines; the two senders are stand-ins that keep each packet and flip the index.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "tests/lifted/lifted_016/00234dd0_gif_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBufferIndex = game::kGifHalfIndex;
constexpr u32 kBuffer0 = kGifBuffer0, kBuffer1 = kGifBuffer1;
constexpr u32 kElement = 0x01C00010;

struct Grid {
  float x0, y0, x1, y1;
  i32 u = 1, w = 8, h = 8, s = 1, px = 0, py = 0, colour = 32, alpha = 0, z = 1005000;
};

void PutGrid(const Grid& g) {
  Poison(kElement - 16, 256, 0x77);
  PutRecord(kElement, {F32(0, g.x0), F32(4, g.y0), F32(8, g.x1), F32(12, g.y1), U32(16, static_cast<u32>(g.u)),
                       U32(20, static_cast<u32>(g.w)), U32(24, static_cast<u32>(g.h)), U32(28, static_cast<u32>(g.s)),
                       U32(32, static_cast<u32>(g.px)), U32(36, static_cast<u32>(g.py)),
                       U32(40, static_cast<u32>(g.colour)), U32(44, static_cast<u32>(g.alpha)),
                       U32(48, static_cast<u32>(g.z))});
}

// The senders with the frame's double-buffer index word set.
struct Gs : GifSenders {
  explicit Gs(u32 flip) { Put32(game::kFlipIndex, flip); }
};

// Line ends in GS coordinates, as the routine maps menu pixels.
u32 VerticalX(i32 x) { return static_cast<u32>((x + 1728) * 16 - 16); }
u32 HorizontalX(i32 x) { return static_cast<u32>(x * 16 + 0x6C00); }
u32 LineY(i32 y, u32 add) { return static_cast<u32>(y * 8) + add; }

TEST(GridBuilder, WorkedGridSinglePass) {
  Rows rows({game::kGrid, game::kToInt, game::kCopyQuad});
  Gs gs(0);
  const Grid g{10.0f, 20.0f, 74.9f, 52.0f};  // X1 truncates to 74
  PutGrid(g);
  Call(game::kGrid, {kElement});
  ASSERT_EQ(gs.packets.size(), 2u);
  EXPECT_TRUE(gs.registers.empty());
  // Vertical: DX = 8, NX = 64 / 8 = 8, lines at x = 10, 18, ..., 74 from y 20 to y 52.
  const DecodedGif vertical = DecodeGif(gs.packets[0].words);
  EXPECT_EQ(gs.packets[0].ra, 0x00235394u);
  ASSERT_EQ(vertical.tags.size(), 1u);
  EXPECT_EQ(vertical.tags[0], (std::vector<u32>{18, 1, 1, 0x141, 0, 2, 1, 5}));
  EXPECT_EQ(vertical.walked, vertical.given);
  std::vector<std::vector<u32>> want;
  for (i32 x = 10; x <= 74; x += 8) {
    want.push_back(GifVertex(32, 32, 32, 0, VerticalX(x), LineY(20, 0x7900), 1005000));
    want.push_back(GifVertex(32, 32, 32, 0, VerticalX(x), LineY(52, 0x7900), 1005000));
  }
  EXPECT_EQ(vertical.vertices, want);
  // Horizontal, once each: DY = 8, NY = 4, lines at y = 20 ... 52 from x 10 to x 74.
  const DecodedGif horizontal = DecodeGif(gs.packets[1].words);
  EXPECT_EQ(gs.packets[1].ra, 0x00235584u);
  EXPECT_EQ(horizontal.tags[0], (std::vector<u32>{10, 1, 1, 0x141, 0, 2, 1, 5}));
  want.clear();
  for (i32 y = 20; y <= 52; y += 8) {
    want.push_back(GifVertex(32, 32, 32, 0, HorizontalX(10), LineY(y, 0x78F8), 1005000));
    want.push_back(GifVertex(32, 32, 32, 0, HorizontalX(74), LineY(y, 0x78F8), 1005000));
  }
  EXPECT_EQ(horizontal.vertices, want);
  EXPECT_EQ(Get32(kBufferIndex), 0u);  // flipped twice
}

TEST(GridBuilder, DoubledPassOnIndexOneFrames) {
  Rows rows({game::kGrid, game::kToInt, game::kCopyQuad});
  Gs gs(1);
  Grid g{0.0f, 0.0f, 16.0f, 16.0f};
  g.alpha = 128;  // no blending in the vertical pass, the fixed blend in the doubled one
  g.colour = 0x123456;
  PutGrid(g);
  Call(game::kGrid, {kElement});
  ASSERT_EQ(gs.packets.size(), 2u);
  ASSERT_EQ(gs.registers.size(), 2u);
  EXPECT_EQ(gs.registers[0], (std::pair<u32, u64>{0x002355A0, 0x0000004000000021ull}));
  EXPECT_EQ(gs.registers[1], (std::pair<u32, u64>{0x00235780, 0x44}));
  const DecodedGif vertical = DecodeGif(gs.packets[0].words);
  EXPECT_EQ(vertical.tags[0], (std::vector<u32>{6, 1, 1, 0x101, 0, 2, 1, 5}));
  EXPECT_EQ(vertical.vertices[0], GifVertex(0x12, 0x34, 0x56, 128, VerticalX(0), LineY(0, 0x7900), 1005000));
  const DecodedGif doubled = DecodeGif(gs.packets[1].words);
  EXPECT_EQ(gs.packets[1].ra, 0x00235774u);
  EXPECT_EQ(doubled.tags[0], (std::vector<u32>{12, 1, 1, 0x141, 0, 2, 1, 5}));
  std::vector<std::vector<u32>> want;
  for (i32 y = 0; y <= 16; y += 8)
    for (u32 add : {0x78F0u, 0x7900u}) {
      want.push_back(GifVertex(0x12, 0x34, 0x56, 128, HorizontalX(0), LineY(y, add), 1005000 - 2));
      want.push_back(GifVertex(0x12, 0x34, 0x56, 128, HorizontalX(16), LineY(y, add), 1005000 - 2));
    }
  EXPECT_EQ(doubled.vertices, want);
}

TEST(GridBuilder, PhasesColoursAndScale) {
  Rows rows({game::kGrid, game::kToInt, game::kCopyQuad});
  struct Case {
    i32 u, w, h, s, px, py, colour, alpha;
    u32 r, g, b, prim;
  };
  for (const Case& k : {Case{1, 8, 8, 1, 1, 1, -5, 64, 0xFB, 0xFB, 0xFB, 0x141},
                        Case{2, 4, 3, 2, 1, 2, 255, 128, 255, 255, 255, 0x101},
                        Case{1, 6, 5, 1, 0, 3, 0xFF0080, 1, 0xFF, 0x00, 0x80, 0x141}}) {
    SCOPED_TRACE(k.w);
    Gs gs(0);
    Grid g{5.0f, 7.0f, 101.0f, 67.0f, k.u, k.w, k.h, k.s, k.px, k.py, k.colour, k.alpha, 99};
    PutGrid(g);
    Call(game::kGrid, {kElement});
    const i32 dx = k.u * k.s * k.w, dy = k.h * k.s * k.u;
    const i32 nx = 96 / dx - (k.px != 0), ny = 60 / dy - (k.py != 0);
    std::vector<std::vector<u32>> vertical, horizontal;
    for (i32 i = 0; i <= nx; ++i) {
      const i32 x = 5 + k.px * k.w * k.s + i * dx;
      vertical.push_back(
          GifVertex(k.r, k.g, k.b, static_cast<u32>(k.alpha) & 0xFF, VerticalX(x), LineY(7, 0x7900), 99));
      vertical.push_back(
          GifVertex(k.r, k.g, k.b, static_cast<u32>(k.alpha) & 0xFF, VerticalX(x), LineY(67, 0x7900), 99));
    }
    for (i32 i = 0; i <= ny; ++i) {
      const i32 y = 7 + k.py * k.h * k.s + i * dy;
      horizontal.push_back(
          GifVertex(k.r, k.g, k.b, static_cast<u32>(k.alpha) & 0xFF, HorizontalX(5), LineY(y, 0x78F8), 99));
      horizontal.push_back(
          GifVertex(k.r, k.g, k.b, static_cast<u32>(k.alpha) & 0xFF, HorizontalX(101), LineY(y, 0x78F8), 99));
    }
    ASSERT_EQ(gs.packets.size(), 2u);
    const DecodedGif v = DecodeGif(gs.packets[0].words), h = DecodeGif(gs.packets[1].words);
    EXPECT_EQ(v.tags[0][3], k.prim);
    EXPECT_EQ(h.tags[0][3], k.prim);
    EXPECT_EQ(v.vertices, vertical);
    EXPECT_EQ(h.vertices, horizontal);
    // The colour block in the frame: R, G, B as words (R by an arithmetic shift), then A.
    EXPECT_EQ(Get32(kTestSp - 224 + 0), k.colour < 256 ? static_cast<u32>(k.colour) : static_cast<u32>(k.colour >> 16));
    EXPECT_EQ(Get32(kTestSp - 224 + 12), static_cast<u32>(k.alpha));
  }
}

TEST(GridBuilder, LongPassesSplitIntoFullPackets) {
  Rows rows({game::kGrid, game::kToInt, game::kCopyQuad});
  struct Case {
    u32 flip;
    i32 lines;
    std::vector<u32> nloops;  // of each packet, in order
    std::vector<u32> sites;
  };
  // 100 vertical lines: 48 + 48 + 4; then 30 doubled lines: 24 pairs, then 6; or 30 single lines.
  for (const Case& k : {Case{1, 100, {96, 96, 8, 96, 24}, {0x002352FC, 0x002352FC, 0x00235394, 0x002356EC, 0x00235774}},
                        Case{0, 100, {96, 96, 8, 60}, {0x002352FC, 0x002352FC, 0x00235394, 0x00235584}},
                        Case{0, 48, {96, 60}, {0x002352FC, 0x00235584}}}) {
    SCOPED_TRACE(k.lines);
    Gs gs(k.flip);
    Grid g{0.0f, 0.0f, static_cast<float>(k.lines - 1), 29.0f, 1, 1, 1, 1};
    PutGrid(g);
    Call(game::kGrid, {kElement});
    ASSERT_EQ(gs.packets.size(), k.nloops.size());
    u32 line = 0;
    for (size_t n = 0; n < gs.packets.size(); ++n) {
      SCOPED_TRACE(n);
      const DecodedGif d = DecodeGif(gs.packets[n].words);
      ASSERT_EQ(d.tags.size(), 1u);
      EXPECT_EQ(d.tags[0][0], k.nloops[n]);
      EXPECT_EQ(d.walked, d.given);
      EXPECT_LE(d.given, 193u);
      EXPECT_EQ(gs.packets[n].ra, k.sites[n]);
      if (n < 3 && k.nloops.size() > 3) {
        // The vertical lines go on across packets: x = 0, 1, 2, ...
        EXPECT_EQ(d.vertices.front()[4], VerticalX(static_cast<i32>(line)));
        line += k.nloops[n] / 2;
      }
    }
  }
}

TEST(GridBuilder, EmptyPassesAndDivisors) {
  Rows rows({game::kGrid, game::kToInt, game::kCopyQuad});
  {
    // X1 < X0 and Y1 < Y0 on an index-1 frame: no packet, the two register writes still.
    Gs gs(1);
    PutGrid(Grid{50.0f, 50.0f, 10.0f, 10.0f});
    Call(game::kGrid, {kElement});
    EXPECT_TRUE(gs.packets.empty());
    EXPECT_EQ(gs.registers.size(), 2u);
  }
  {
    // H = 0: DY = 0 without a trap; Y1 >= Y0 gives the quotient -1 (no horizontal line) ...
    Gs gs(0);
    Grid g{0.0f, 0.0f, 8.0f, 8.0f};
    g.h = 0;
    PutGrid(g);
    Call(game::kGrid, {kElement});
    ASSERT_EQ(gs.packets.size(), 1u);
    EXPECT_EQ(gs.packets[0].ra, 0x00235394u);
  }
  {
    // ... and Y1 < Y0 the quotient 1: two lines, both at Y0.
    Gs gs(0);
    Grid g{0.0f, 8.0f, 8.0f, 0.0f};
    g.h = 0;
    PutGrid(g);
    Call(game::kGrid, {kElement});
    ASSERT_EQ(gs.packets.size(), 2u);
    const DecodedGif h = DecodeGif(gs.packets[1].words);
    ASSERT_EQ(h.vertices.size(), 4u);
    EXPECT_EQ(h.vertices[0][5], LineY(8, 0x78F8));
    EXPECT_EQ(h.vertices[2][5], LineY(8, 0x78F8));
  }
  {
    // W = 0: DX = 0 traps at 0x23510c before anything is written.
    Gs gs(0);
    Grid g{0.0f, 0.0f, 8.0f, 8.0f};
    g.w = 0;
    PutGrid(g);
    try {
      Call(game::kGrid, {kElement});
      ADD_FAILURE() << "no trap";
    } catch (const lifted::Abort& a) {
      EXPECT_EQ(a.address, 0x0023510Cu);
    }
    EXPECT_TRUE(gs.packets.empty());
  }
}

TEST(GridBuilder, CallsAndLoopHeads) {
  Rows rows({game::kGrid, game::kToInt, game::kCopyQuad});
  // 3 vertical lines and 2 horizontal ones, doubled on an index-1 frame, single on an index-0 one.
  struct Case {
    u32 flip;
    std::vector<std::pair<u32, size_t>> counts;
    size_t all;
  };
  for (const Case& k :
       {Case{1, {{0x00235230, 3}, {0x00235240, 6}, {0x00235600, 2}, {0x00235610, 4}, {0x00235618, 8}}, 23},
        Case{0, {{0x00235230, 3}, {0x00235240, 6}, {0x00235428, 2}, {0x00235438, 4}}, 15}}) {
    SCOPED_TRACE(k.flip);
    Gs gs(k.flip);
    PutGrid(Grid{0.0f, 0.0f, 16.0f, 8.0f});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kElement});
    CallGuest(ctx, game::kGrid);
    for (const auto& [head, count] : k.counts) EXPECT_EQ(heads.Count(head), count) << std::hex << head;
    EXPECT_EQ(heads.Heads().size(), k.all);
  }
}

TEST(GridBuilder, ColourCopyAndConversionCalls) {
  Rows rows({game::kGrid});
  Gs gs(0);
  gs.s.Add(game::kToInt, [](Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]);
    for (u32 k = 0; k < 4; ++k) Put32(to + 4 * k, k == 2 ? 8 : 0);
  });
  gs.s.Add(game::kCopyQuad);
  PutGrid(Grid{0.0f, 0.0f, 8.0f, 0.0f});
  Call(game::kGrid, {kElement});
  const auto& convert = gs.s.Calls(game::kToInt);
  ASSERT_EQ(convert.size(), 1u);
  EXPECT_EQ(convert[0].Arg(0), kTestSp - 224 + 16);
  EXPECT_EQ(convert[0].Arg(1), kElement);
  EXPECT_EQ(convert[0].Ra(), 0x002350D4u);
  const auto& copies = gs.s.Calls(game::kCopyQuad);
  ASSERT_EQ(copies.size(), 6u);  // two vertical lines, one horizontal
  for (size_t n = 0; n < copies.size(); ++n) {
    EXPECT_EQ(copies[n].Arg(0), n < 4 ? kBuffer0 + 16 + 32 * n : kBuffer1 + 16 + 32 * (n - 4));  // the index flipped
    EXPECT_EQ(copies[n].Arg(1), kTestSp - 224);
    EXPECT_EQ(copies[n].Ra(), n < 4 ? 0x0023524Cu : 0x00235444u);
  }
}

}  // namespace
