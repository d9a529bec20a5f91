// The rewrite's intent checked on pictures: HUD-like packets (squares in the nine cells in each
// vertex form the game uses, a strip of text, a scissored element, full-screen quads) are drawn by
// the software GS as the game wrote them and as the layer rewrote them at 16:9, 21:9, 32:9, 1:1 and
// 1:2, and the rewritten picture is measured as the window shows it, stretched to the aspect: the
// squares are square, every element keeps its distance to its edge or to the middle as at 4:3, the
// untextured full-screen quad still covers the screen, a textured one is narrowed like any other
// element, and the scissor still holds its element. The expectations come from the shapes' own
// geometry and the aspect, not from the rewrite.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/gs/gs.h"
#include "tests/game/widescreen_kit.h"
#include "tests/gs/draw_kit.h"

namespace kv2::test {
namespace {

namespace dk = zo2zori::testing::draw_kit;

constexpr u32 kWidth = 640, kHeight = 224;
constexpr u32 kBackground = 0x80102030;
constexpr u32 kTexel = 0x80C0A040;
constexpr u32 kTextureBlock = 0x1000;

u32 Px(int x) { return static_cast<u32>(0x6c00 + 16 * x); }
u32 Ln(int y) { return static_cast<u32>(0x7900 + 16 * y); }
u64 Xy(int x, int y) { return Px(x) | static_cast<u64>(Ln(y)) << 16; }
u64 Colour(u32 rgba) {
  return (rgba & 0xff) | (rgba >> 8 & 0xff) << 8 | (rgba >> 16 & 0xff) << 16 | static_cast<u64>(rgba >> 24) << 24;
}

enum Form { kPacked, kPackedFog, kAddressData, kRegList, kText, kScissored };

// A shape of the HUD: its rectangle in pixels and field lines, the slot whose default anchoring
// places it, and how its packet writes its vertices.
struct Shape {
  const char* name;
  Form form;
  u32 slot;
  char anchor;  // 'L', 'R', 'C': where the slot's default anchoring puts it
  int x0, y0, x1, y1;
  u32 colour;
};

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  const int columns[3][2] = {{56, 112}, {264, 320}, {528, 584}};
  const int rows[3][2] = {{16, 72}, {80, 136}, {152, 208}};
  const u32 slots[3] = {kApSlot, kTimerSlot, kRadarSlot};
  const char anchors[3] = {'L', 'C', 'R'};
  u32 colour = 0x80000100;
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      shapes.push_back({"square", kPacked, slots[c], anchors[c], columns[c][0], rows[r][0], columns[c][1], rows[r][1],
                        colour += 0x101});
    }
  }
  shapes.push_back({"REGLIST square", kRegList, kApSlot, 'L', 168, 80, 224, 136, colour += 0x101});
  shapes.push_back({"A+D square", kAddressData, kRadarSlot, 'R', 416, 152, 472, 208, colour += 0x101});
  shapes.push_back({"XYZF2 square", kPackedFog, kTimerSlot, 'C', 320, 16, 376, 72, colour += 0x101});
  shapes.push_back({"scissored square", kScissored, kRadarSlot, 'R', 416, 80, 472, 136, colour += 0x101});
  shapes.push_back({"text strip", kText, kApSlot, 'L', 168, 16, 224, 32, colour += 0x101});
  return shapes;
}

std::vector<u32> Packet(const Shape& s) {
  Gif g;
  switch (s.form) {
    case kPacked:
      g.AD({{0x00, 6}, {0x01, Colour(s.colour)}});
      g.TagQ(2, 0, 1, Regs({5}), true).Xyz2(Px(s.x0), Ln(s.y0), 0).Xyz2(Px(s.x1), Ln(s.y1), 0);
      break;
    case kPackedFog:
      g.AD({{0x00, 6}, {0x01, Colour(s.colour)}});
      g.TagQ(2, 0, 1, Regs({4}), true).Xyzf2(Px(s.x0), Ln(s.y0), 0, 0).Xyzf2(Px(s.x1), Ln(s.y1), 0, 0);
      break;
    case kAddressData:
      g.AD({{0x00, 6}, {0x01, Colour(s.colour)}, {0x05, Xy(s.x0, s.y0)}, {0x05, Xy(s.x1, s.y1)}}, true);
      break;
    case kRegList:
      g.TagQ(1, 1, 4, Regs({0, 1, 5, 5}), true);
      g.Q(6, Colour(s.colour)).Q(Xy(s.x0, s.y0), Xy(s.x1, s.y1));
      break;
    case kScissored: {
      const u64 inner = static_cast<u64>(s.x0) | static_cast<u64>(s.x1 - 1) << 16 | static_cast<u64>(s.y0) << 32 |
                        static_cast<u64>(s.y1 - 1) << 48;
      const u64 full = 639ull << 16 | 223ull << 48;
      g.AD({{0x40, inner}, {0x00, 6}, {0x01, Colour(s.colour)}, {0x05, Xy(s.x0, s.y0)}, {0x05, Xy(s.x1, s.y1)},
            {0x40, full}},
           true);
      break;
    }
    case kText:
      // Seven glyphs, 6 pixels wide at a pitch of 8, the last one reaching the strip's end.
      g.AD({{0x00, 6}, {0x01, Colour(s.colour)}});
      g.TagQ(14, 0, 1, Regs({5}), true);
      for (int k = 0; k < 7; ++k) {
        const int left = s.x0 + 8 * k;
        g.Xyz2(Px(left), Ln(s.y0), 0).Xyz2(Px(k == 6 ? s.x1 : left + 6), Ln(s.y1), 0);
      }
      break;
  }
  return g.w;
}

std::vector<u32> FullScreenQuad(bool textured) {
  Gif g;
  if (textured) {
    g.AD({{0x06, dk::Tex0(kTextureBlock, 1, 0, 6, 6, 1, 1)},
          {0x00, 0x116},  // a sprite, textured, UV coordinates
          {0x03, 0},
          {0x05, Xy(0, 0)},
          {0x03, 64 << 4 | (64 << 4) << 16},
          {0x05, Xy(640, 224)}},
         true);
  } else {
    g.AD({{0x00, 6}, {0x01, Colour(kBackground)}, {0x05, Xy(0, 0)}, {0x05, Xy(640, 224)}}, true);
  }
  return g.w;
}

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // x1, y1: one past
  u64 pixels = 0;
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
};

// Draws the packets on a fresh 640 x 224 frame with the game's drawing offset; every colour's box.
std::map<u32, Box> Render(const std::vector<std::vector<u32>>& packets) {
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  gs.FreshDecode();
  dk::Canvas(kWidth / 64, kWidth, kHeight);
  dk::Regs({{0x18, 0x6c00 | 0x7900ull << 32}});
  for (const std::vector<u32>& p : packets) gs.Words(3, p.data(), static_cast<u32>(p.size()), 0xFFFFFFFFu);
  gs.FinishJobs();
  std::map<u32, Box> boxes;
  for (int y = 0; y < static_cast<int>(kHeight); ++y) {
    for (int x = 0; x < static_cast<int>(kWidth); ++x) {
      Box& b = boxes[gs.memory.Read(0, kWidth / 64, x, y, 0)];
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x + 1);
      b.y1 = std::max(b.y1, y + 1);
      ++b.pixels;
    }
  }
  return boxes;
}

class WidescreenRender : public WidescreenTest {
 protected:
  void SetUp() override {
    WidescreenTest::SetUp();
    for (u32 y = 0; y < 64; ++y) {
      for (u32 x = 0; x < 64; ++x) zo2zori::gs::TheGs().memory.Write(kTextureBlock, 1, x, y, 0, kTexel);
    }
  }
};

TEST_F(WidescreenRender, HudShapesKeepTheirProportionsAndDistancesAtEveryAspect) {
  const std::vector<Shape> shapes = Shapes();
  std::vector<std::vector<u32>> written = {FullScreenQuad(false)};
  for (const Shape& s : shapes) written.push_back(Packet(s));

  // As the game wrote them, at 4:3: the fixture itself.
  const std::map<u32, Box> original = Render(written);
  for (const Shape& s : shapes) {
    const Box& b = original.at(s.colour);
    EXPECT_EQ(std::vector<int>({b.x0, b.y0, b.x1, b.y1}), std::vector<int>({s.x0, s.y0, s.x1, s.y1})) << s.name;
  }

  struct Picture {
    const char* aspect;
    int width, height;  // the window, for auto
    double ratio;
  };
  const Picture pictures[] = {{"16:9", 0, 0, 16.0 / 9.0}, {"21:9", 0, 0, 21.0 / 9.0}, {"32:9", 0, 0, 32.0 / 9.0},
                              {"1:1", 0, 0, 1.0},          {"auto", 400, 800, 0.5}};
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.aspect);
    Aspect(p.aspect);
    if (p.width != 0) WindowSize(p.width, p.height);
    const AspectScale scale = CurrentAspectScale();
    std::vector<std::vector<u32>> rewritten;
    std::vector<u32> quad = FullScreenQuad(false);
    Rewrite(quad, scale, HudScope(kTimerSlot));
    EXPECT_EQ(quad, FullScreenQuad(false)) << "the untextured full-screen quad";
    rewritten.push_back(quad);
    for (const Shape& s : shapes) {
      std::vector<u32> packet = Packet(s);
      Rewrite(packet, scale, HudScope(s.slot));
      rewritten.push_back(packet);
    }
    const std::map<u32, Box> shown = Render(rewritten);

    // The window stretches the picture by e across (wider) or 1/e down (taller).
    const double e = p.ratio / (4.0 / 3.0);
    const double across = e > 1 ? e : 1, down = e < 1 ? 1 / e : 1;
    u64 covered = shown.at(kBackground).pixels;
    for (const Shape& s : shapes) {
      SCOPED_TRACE(s.name + std::string(" at ") + std::to_string(s.x0) + "," + std::to_string(s.y0));
      ASSERT_TRUE(shown.count(s.colour));
      const Box& b = shown.at(s.colour);
      covered += b.pixels;
      // Shapes keep their proportions: squares stay square as shown.
      EXPECT_LE(std::fabs(b.Width() * across * (s.y1 - s.y0) - b.Height() * down * (s.x1 - s.x0)),
                1.0 * (s.y1 - s.y0))
          << b.Width() << " x " << b.Height();
      // Each keeps its distance to its edge or to the middle, across and down.
      const double left = b.x0 * across, right = (kWidth - b.x1) * across, middle = (320 - b.x0) * across;
      if (s.anchor == 'L') { EXPECT_LE(std::fabs(left - s.x0), 1.0); }
      if (s.anchor == 'R') { EXPECT_LE(std::fabs(right - (640 - s.x1)), 1.0); }
      if (s.anchor == 'C') { EXPECT_LE(std::fabs(middle - (320 - s.x0)), 1.0); }
      const char row = s.y0 + s.y1 < 2 * 224 / 3 ? 'T' : s.y0 + s.y1 < 4 * 224 / 3 ? 'M' : 'B';
      if (row == 'T') { EXPECT_LE(std::fabs(b.y0 * down - s.y0), 1.0); }
      if (row == 'B') { EXPECT_LE(std::fabs((224 - b.y1) * down - (224 - s.y1)), 1.0); }
      if (row == 'M') { EXPECT_LE(std::fabs((112 - b.y0) * down - (112 - s.y0)), 1.0); }
      if (s.form == kScissored) {
        EXPECT_EQ(b.pixels, static_cast<u64>(b.Width()) * static_cast<u64>(b.Height())) << "not cut by its scissor";
        EXPECT_LE(std::fabs(b.Width() * across - (s.x1 - s.x0)), 1.0);
        EXPECT_LE(std::fabs(b.Height() * down - (s.y1 - s.y0)), 1.0);
      }
    }
    // Whatever no shape covers, the full-screen quad does.
    EXPECT_EQ(covered, static_cast<u64>(kWidth) * kHeight);
    EXPECT_EQ(shown.size(), shapes.size() + 1);
    const Box& background = shown.at(kBackground);
    EXPECT_EQ(std::vector<int>({background.x0, background.y0, background.x1, background.y1}),
              std::vector<int>({0, 0, 640, 224}));

    // A textured full-screen picture is an element like any other: narrowed about the middle.
    std::vector<u32> picture = FullScreenQuad(true);
    Rewrite(picture, scale, HudScope(kTimerSlot));
    const std::map<u32, Box> pictured = Render({FullScreenQuad(false), picture});
    const Box& t = pictured.at(kTexel);
    EXPECT_LE(std::fabs(t.Width() * across - 640), 1.0 * across);
    EXPECT_LE(std::fabs(t.Height() * down - 224), 1.0 * down);
    EXPECT_LE(std::fabs((320 - t.x0) * across - 320), 1.0 * across);
    EXPECT_LE(std::fabs((112 - t.y0) * down - 112), 1.0 * down);
  }
}

}  // namespace
}  // namespace kv2::test
