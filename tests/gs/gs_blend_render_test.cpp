// The picture between two recorded pictures against the ground truth, drawn by the software GS:
// a generator describes one synthetic scene in time (sprites and Gouraud triangles on linear
// paths with their colours changing, a textured quad moving in depth with perspective texture
// coordinates and depth, texture uploads whose content changes, state written with A+D that
// changes, a sprite whose PRIM changes, a texture scrolling by UV, packets that appear and
// disappear, a sprite that jumps) and records its pictures at times 0, 1/2 and 1. The blend of
// the pictures at 0 and 1 is drawn and compared with the picture the generator records itself
// for the same time; it may differ only on a few edge pixels, where the positions' 12.4 rounding
// differs. The blend at t = 0 and t = 1 meets the positions of the two ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/gs/gs_blend.h"
#include "tests/gs/blend_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/gs/gs_kit.h"

namespace zo2zori {
namespace {

using namespace testing::blend_kit;
using testing::draw_kit::Alpha;
using testing::draw_kit::Prim;
using testing::draw_kit::Scissor;
using testing::draw_kit::Tex0;
using testing::gs_kit::Gif;
using testing::gs_kit::Regs;

constexpr u32 kWidth = 640, kHeight = 448;
constexpr u32 kZbufPage = 140;
constexpr u32 kTexA = 300 * 32, kTexB = 302 * 32;  // block addresses
constexpr u32 kCentre = 0x8000;                   // the screen's centre in 12.4, both ways

// A value moving linearly from v0 (at 0) to v1 (at 1), rounded half up.
u32 Along(double tau, double v0, double v1) { return static_cast<u32>(std::floor(v0 + tau * (v1 - v0) + 0.5)); }
u32 Px(double x) { return X(x); }
u32 Py(double y) { return Y(y); }

void FlatSprite(Gif& g, u32 x0, u32 y0, u32 x1, u32 y1, u32 r, u32 gr, u32 b, u32 z, u32 prim = 0) {
  g.TagQ(1, 0, 3, Regs({1, 5, 5}), false, prim != 0, prim);
  g.Rgbaq(r, gr, b, 128).Xyz2(x0, y0, z).Xyz2(x1, y1, z);
}

// A 64 x 64 checker of 8-texel cells, or a 32 x 32 texture of stripes whose colours depend on
// `variant`, as an upload to block address tbp.
void Upload(Gif& g, u32 tbp, u32 size, int variant) {
  g.AD({{0x50, static_cast<u64>(tbp) << 32 | 1ull << 48}, {0x51, 0}, {0x52, size | static_cast<u64>(size) << 32},
        {0x53, 0}});
  g.TagQ(size * size / 4, 2, 1, 0);
  for (u32 y = 0; y < size; ++y) {
    for (u32 x = 0; x < size; ++x) {
      u32 c;
      if (variant < 0) {
        c = ((x / 8 + y / 8) & 1) ? 0x80C83C1Eu : 0x80E6E6E6u;
      } else {
        c = (x / 4) & 1 ? 0x80000000u | (variant == 0 ? 0x00A02020u : 0x0020A0F0u) : 0x80101010u * (1 + y % 3);
      }
      g.w.push_back(c);
    }
  }
}

// The scene at time tau; `later` gives the state of every change that happens at time 1/4 (the
// texture's content, the blend factor, the sprite's PRIM, the packets that appear, disappear or
// jump), so that the pictures at 1/2 and 1 have it and the one at 0 does not.
GsPicture Scene(double tau, bool later) {
  Picture pic;
  const u32 test = 1u << 16 | 2u << 17;  // ZTE, GEQUAL

  Gif setup;
  setup.AD({{0x4C, testing::draw_kit::Frame(0, 10)}, {0x4E, kZbufPage}, {0x40, Scissor(0, kWidth - 1, 0, kHeight - 1)},
            {0x18, kXyoffset}, {0x47, test}, {0x14, 0}, {0x08, 0}, {0x42, Alpha(0, 1, 2, 1, later ? 0x60 : 0x20)}});
  setup.AD({{0x00, Prim(6)}});
  FlatSprite(setup, Px(0), Py(0), Px(kWidth), Py(kHeight), 20, 30, 40, 0);
  pic.Run(3, setup);

  Gif uploads;
  Upload(uploads, kTexA, 64, -1);
  Upload(uploads, kTexB, 32, later ? 1 : 0);
  pic.Run(2, uploads);

  // Sprites on linear paths (their ends an even number of 12.4 units apart), their colours
  // changing; one with a PRIM of its own moves with the second; one moves far below the screen.
  struct Mover {
    double x, y, w, h, dx, dy;
    u32 r0, r1;
  } movers[] = {{40, 40, 40, 30, 24, 10, 200, 100}, {120, 40, 50, 40, 30, 6, 60, 160},
                {240, 40, 40, 30, 16, -8, 100, 240}, {320, 60, 30, 30, -20, 14, 250, 50},
                {400, 40, 40, 50, 12, 20, 10, 90}};
  Gif sprites;
  sprites.AD({{0x00, Prim(6)}});
  for (int i = 0; i < 5; ++i) {
    const Mover& m = movers[i];
    const u32 x0 = Along(tau, Px(m.x), Px(m.x + m.dx)), y0 = Along(tau, Py(m.y), Py(m.y + m.dy));
    FlatSprite(sprites, x0, y0, x0 + Px(m.w) - Px(0), y0 + Py(m.h) - Py(0), Along(tau, m.r0, m.r1), 90, 40,
               0x100 + i);
    if (i == 1) {
      const u32 px = Along(tau, Px(125), Px(155)), py = Along(tau, Py(45), Py(51));
      FlatSprite(sprites, px, py, px + 20 * 16, py + 15 * 16, 250, 250, 0, 0x200, later ? 6 | 64 : 6);
    }
  }
  FlatSprite(sprites, Along(tau, Px(10), Px(310)), Py(600), Along(tau, Px(30), Px(330)), Py(610), 255, 0, 0, 0x100);
  pic.Run(3, sprites);

  // Gouraud triangles on linear paths, and a strip turning about its centre.
  Gif triangles;
  triangles.AD({{0x00, Prim(3, true)}});
  struct Tri {
    double x[3], y[3], dx, dy;
  } tris[] = {{{60, 140, 90}, {150, 160, 230}, 20, -12},
              {{200, 280, 230}, {150, 170, 240}, -16, 22},
              {{330, 420, 350}, {160, 150, 250}, 8, 30}};
  for (const Tri& t : tris) {
    Corner c[3];
    for (int k = 0; k < 3; ++k) {
      c[k] = Corner{Along(tau, Px(t.x[k]), Px(t.x[k] + t.dx)), Along(tau, Py(t.y[k]), Py(t.y[k] + t.dy)), 0x300,
                    Along(tau, 40 + 60 * k, 200 - 40 * k), Along(tau, 200, 100), Along(tau, 30 * k, 250 - 30 * k)};
    }
    Triangle(triangles, c);
  }
  triangles.TagQ(6, 0, 2, Regs({1, 5}), false, true, 4 | 8);
  for (int k = 0; k < 6; ++k) {
    const double x = 480 + 30 * (k / 2), y = 160 + 50 * (k % 2), cx = 510, cy = 185, a = 0.2;
    const double x1 = cx + std::cos(a) * (x - cx) - std::sin(a) * (y - cy) + 10;
    const double y1 = cy + std::sin(a) * (x - cx) + std::cos(a) * (y - cy) + 6;
    // The far end rounded so that it lies an even number of units from the near one.
    const double ux = 2 * std::round((Px(x1) - double(Px(x))) / 2), uy = 2 * std::round((Py(y1) - double(Py(y))) / 2);
    triangles.Rgbaq(Along(tau, 50 + 30 * k, 230 - 20 * k), 120, Along(tau, 200, 20), 128)
        .Xyz2(Along(tau, Px(x), Px(x) + ux), Along(tau, Py(y), Py(y) + uy), 0x300);
  }
  pic.Run(3, triangles);

  // A textured quad moving in depth, as two triangles with perspective: each corner moves
  // linearly in view space from depth w to 2w, so that its screen position is (x / w) at each
  // time, its Q is 1 / w, its texture coordinates (s / w, t / w) and its depth A + B / w. The
  // corners' screen positions at 0 and 1 are chosen so that the one at 1/2, (d0 + 2 d1) / 3, lies
  // on a 12.4 unit. Then a sprite at a depth between the quad's two sides, drawn after it.
  struct View {
    double d0x, d0y, d1x, d1y, w, s, t;
  } corners[4] = {{-3600, -1200, -1800, -600, 1, 0, 0},
                  {-402, -1203, 300, -600, 2, 1, 0},
                  {-3600, 1200, -1800, 600, 1, 0, 1},
                  {-402, 1203, 300, 600, 2, 1, 1}};
  const double depth_a = 0x10000, depth_b = 0x60000;
  Textured view[4];
  for (int k = 0; k < 4; ++k) {
    const View& c = corners[k];
    const double w0 = c.w, w1 = 2 * c.w;
    const double x = (1 - tau) * c.d0x * w0 + tau * c.d1x * w1, y = (1 - tau) * c.d0y * w0 + tau * c.d1y * w1;
    const double w = (1 - tau) * w0 + tau * w1, q = 1 / w;
    view[k] = Textured{static_cast<float>(c.s * q),
                       static_cast<float>(c.t * q),
                       static_cast<float>(q),
                       static_cast<u32>(std::floor(kCentre + x / w + 0.5)),
                       static_cast<u32>(std::floor(kCentre + y / w + 0.5)),
                       static_cast<u32>(std::floor(depth_a + depth_b * q + 0.5))};
  }
  Gif quad;
  quad.AD({{0x00, Prim(3, false, true)}, {0x06, Tex0(kTexA, 1, 0, 6, 6, 0, 1)}});
  PerspectiveTriangle(quad, {view[0], view[1], view[2]});
  PerspectiveTriangle(quad, {view[1], view[3], view[2]});
  quad.AD({{0x00, Prim(6)}});
  FlatSprite(quad, kCentre - 2200, kCentre - 300, kCentre + 200, kCentre + 300, 240, 120, 0,
             static_cast<u32>(depth_a + depth_b / 2));
  pic.Run(3, quad);

  // A Gouraud triangle on PATH1.
  Gif path1;
  path1.AD({{0x00, Prim(3, true)}});
  Corner one[3];
  for (int k = 0; k < 3; ++k) {
    one[k] = Corner{Along(tau, Px(500 + 50 * (k == 1)), Px(540 + 50 * (k == 1))), Along(tau, Py(300 + 60 * (k == 2)),
                    Py(280 + 60 * (k == 2))), 0x400, Along(tau, 250, 100), Along(tau, 20 * k, 100), 60};
  }
  Triangle(path1, one);
  pic.Run(1, path1);

  // Textured sprites by UV: one still (its texture's content changes), one whose texture scrolls.
  Gif uv;
  uv.AD({{0x00, Prim(6, false, true, false, false, true)}, {0x06, Tex0(kTexB, 1, 0, 5, 5, 0, 1)}});
  uv.TagQ(1, 0, 5, Regs({1, 3, 5, 3, 5})).Rgbaq(128, 128, 128, 128).Uv(0, 0).Xyz2(Px(40), Py(300), 0x500);
  uv.Uv(32 * 16, 32 * 16).Xyz2(Px(104), Py(364), 0x500);
  const u32 u0 = Along(tau, 0, 12 * 16), v0 = Along(tau, 0, 6 * 16);
  uv.TagQ(1, 0, 5, Regs({1, 3, 5, 3, 5})).Rgbaq(128, 128, 128, 128).Uv(u0, v0).Xyz2(Px(140), Py(300), 0x500);
  uv.Uv(u0 + 32 * 16, v0 + 32 * 16).Xyz2(Px(204), Py(364), 0x500);
  pic.Run(3, uv);

  // A fan that appears, one that disappears, each in a group of its own, and a sprite that jumps.
  Gif changes;
  changes.AD({{0x47, test}});
  const u32 fan = Prim(5, true);
  if (later) {
    changes.TagQ(4, 0, 2, Regs({1, 5}), false, true, fan);
    const double xs[4] = {300, 340, 330, 290}, ys[4] = {330, 340, 390, 380};
    for (int k = 0; k < 4; ++k) changes.Rgbaq(200, 40 * k, 100, 128).Xyz2(Px(xs[k]), Py(ys[k]), 0x600);
  } else {
    changes.TagQ(5, 0, 2, Regs({1, 5}), false, true, fan);
    const double xs[5] = {420, 470, 470, 440, 410}, ys[5] = {330, 330, 380, 400, 370};
    for (int k = 0; k < 5; ++k) changes.Rgbaq(30, 200, 40 * k, 128).Xyz2(Px(xs[k]), Py(ys[k]), 0x600);
  }
  changes.AD({{0x47, test}});
  const double jx = later ? 100 : 560, jy = later ? 400 : 20;
  FlatSprite(changes, Px(jx), Py(jy), Px(jx + 30), Py(jy + 20), 0, 250, 250, 0x600, 6);
  pic.Run(3, changes);
  return pic.p;
}

std::vector<u32> Render(const GsPicture& p) {
  testing::ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline"});
  PlayGsPicture(p, GsCut{}, GsCut{p.packets.size(), 0});
  gs::Gs& g = gs::TheGs();
  g.FinishJobs();
  std::vector<u32> pixels(kWidth * kHeight);
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = g.memory.Read(0, 10, x, y, 0);
  }
  return pixels;
}

bool Edge(const std::vector<u32>& p, u32 x, u32 y) {
  const u32 c = p[y * kWidth + x];
  return (x > 0 && p[y * kWidth + x - 1] != c) || (x + 1 < kWidth && p[y * kWidth + x + 1] != c) ||
         (y > 0 && p[(y - 1) * kWidth + x] != c) || (y + 1 < kHeight && p[(y + 1) * kWidth + x] != c);
}

// The drawn blend against the drawn truth: every differing pixel an edge pixel of either, and at
// most 1 % of the truth's edge pixels differing.
void ExpectTruth(const std::vector<u32>& truth, const std::vector<u32>& got) {
  u32 edges = 0, differ = 0, inside = 0;
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) {
      const bool edge = Edge(truth, x, y);
      edges += edge;
      if (truth[y * kWidth + x] == got[y * kWidth + x]) continue;
      ++differ;
      if (!edge && !Edge(got, x, y)) {
        if (inside++ < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << " inside a surface: " << std::hex << got[y * kWidth + x]
                        << " for " << truth[y * kWidth + x];
      }
    }
  }
  EXPECT_EQ(inside, 0u);
  EXPECT_LE(differ * 100, edges) << differ << " of " << edges << " edge pixels differ";
  std::printf("[ blend    ] %u of %u edge pixels differ\n", differ, edges);
}

u32 Differing(const std::vector<u32>& a, const std::vector<u32>& b) {
  u32 n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(GsBlendTruth, TheBlendAtOneHalfDrawsTheSceneAtOneHalf) {
  const GsPicture p0 = Scene(0, false), half = Scene(0.5, true), p1 = Scene(1, true);
  GsPicture blended;
  const GsBlendStats s = BlendGsPictures(p0, p1, 0.5f, blended, GsBlendOptionsFor(kXyoffset));
  const std::vector<u32> truth = Render(half), got = Render(blended);
  // The scene moves: the ends differ from the middle in many pixels.
  EXPECT_GT(Differing(Render(p0), truth), 20000u);
  EXPECT_GT(Differing(Render(p1), truth), 20000u);
  ExpectTruth(truth, got);

  // The scene's packets: the background, a still and the quad's occluder are still; the sprite
  // with its own PRIM is carried; the fan that appears and the sprite that jumps are put back to
  // b's frame with their groups. Every vertex is counted once.
  EXPECT_EQ(s.still, 6u);
  EXPECT_EQ(s.carried, 1u);
  EXPECT_EQ(s.jumped, 1u);
  EXPECT_EQ(s.jumped_vertices, 2u);
  EXPECT_EQ(s.snapped, 6u);
  EXPECT_EQ(s.loose, 0u);
  EXPECT_EQ(s.added, 0u);
  EXPECT_EQ(s.vertices, s.blended + s.still + s.jumped_vertices + 2 /* carried */ + 4 /* appeared */);
  EXPECT_EQ(s.packets, s.matched + 2);
}

TEST(GsBlendTruth, TheEndsOfTheBlendAreTheEndsPositions) {
  const GsPicture p0 = Scene(0, false), p1 = Scene(1, true);
  for (const float t : {0.0f, 1.0f}) {
    SCOPED_TRACE(t);
    GsPicture blended;
    BlendGsPictures(p0, p1, t, blended, GsBlendOptionsFor(kXyoffset));
    // Every position of the time, with the later state (which comes from b).
    ExpectTruth(Render(Scene(t, true)), Render(blended));
  }
}

}  // namespace
}  // namespace zo2zori
