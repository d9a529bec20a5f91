// The launcher's footer: the note at x 36 cut at 860 pixels on the footer line's baseline, the
// SELECT hint at 1134 alone or at 1038 beside BACK at 1152, BACK inside the rectangle the frame
// loop takes as the BACK button; and the frame drawing it on the screens that end with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/launcher/backdrop.h"
#include "game/launcher/launcher.h"
#include "game/launcher/settings_screen.h"
#include "game/launcher/text.h"

namespace kv2 {
namespace {

constexpr u32 kBlack = 0xFF000000u;
constexpr u32 kCrossMark = 0xFF5AB0FFu;  // (90, 176, 255)
constexpr u32 kCircleMark = 0xFFFF4B5Cu;  // (255, 75, 92)
constexpr u32 kBadgeFill = 0xFF0B1A28u;  // (11, 26, 40)

struct Frame {
  Frame() : pixels(1280u * 720u, kBlack), canvas(1280, 720, &pixels) {}
  u32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)]; }
  // The columns from x0 to x1 (exclusive) that hold a lit pixel in any row.
  bool AnyLit(int x0, int x1, int y0 = 0, int y1 = 720) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(x, y) != kBlack) return true;
    return false;
  }
  std::vector<u32> pixels;
  ui::Canvas canvas;
};

float Baseline(ui::FontId font, int px) {
  float ascent = 0, descent = 0;
  ui::VerticalMetrics(font, px, &ascent, &descent);
  return 672 + (30 + ascent + descent / 2) / 2;
}

TEST(Footer, HintsSitWhereTheLayoutPutsThem) {
  zo2zori::LauncherContext context;
  VelloranLauncher launcher(&context);
  {
    SCOPED_TRACE("SELECT alone");
    Frame f;
    launcher.DrawFooter(f.canvas, "", false);
    // The cross badge centred at (1134 + 11, 687): its centre pixel is on both arms.
    EXPECT_EQ(f.At(1145, 687), kCrossMark);
    EXPECT_FALSE(f.AnyLit(0, 1133));
    EXPECT_FALSE(f.AnyLit(0, 1280, 0, 672));
    EXPECT_FALSE(f.AnyLit(0, 1280, 702, 720));
    EXPECT_FALSE(f.AnyLit(1244, 1280));
  }
  {
    SCOPED_TRACE("SELECT and BACK");
    Frame f;
    launcher.DrawFooter(f.canvas, "", true);
    EXPECT_EQ(f.At(1049, 687), kCrossMark);
    // The circle badge at (1163, 687): the ring of radius 0.47 x 11 round a dark centre.
    EXPECT_EQ(f.At(1163, 687), kBadgeFill);
    EXPECT_EQ(f.At(1168, 687), kCircleMark);
    EXPECT_FALSE(f.AnyLit(0, 1037));
    // BACK lies in the BACK button's rectangle (1148, 672) to (1244, 702), with a gap before it.
    EXPECT_FALSE(f.AnyLit(1144, 1148));
    EXPECT_TRUE(f.AnyLit(1148, 1244, 672, 702));
    EXPECT_FALSE(f.AnyLit(1244, 1280));
    EXPECT_FALSE(f.AnyLit(1148, 1280, 0, 672));
    EXPECT_FALSE(f.AnyLit(1148, 1280, 702, 720));
    // The labels are Orbitron Bold 13 at x + 30, cyan, on the footer line's baseline.
    Frame labels;
    ui::DrawText(labels.canvas, ui::FontId::Orbitron700, 13, 1.4f, "BACK", 1182, Baseline(ui::FontId::Orbitron700, 13),
                 {95, 224, 255, 255});
    for (int y = 672; y < 702; ++y)
      for (int x = 1176; x < 1244; ++x) ASSERT_EQ(f.At(x, y), labels.At(x, y)) << x << "," << y;
  }
}

TEST(Footer, TheNoteStartsAt36AndIsCutAt860) {
  zo2zori::LauncherContext context;
  VelloranLauncher launcher(&context);
  std::string note = "The disc path is saved in pc_settings.ini beside the executable";
  while (ui::MeasureText(ui::FontId::Rajdhani600, 15, 0.6f, note) < 1200) note += " and more";
  Frame f;
  launcher.DrawFooter(f.canvas, note, false);
  Frame expected;
  const std::string cut = ui::TruncateText(ui::FontId::Rajdhani600, 15, 0.6f, note, 860);
  ASSERT_EQ(cut.substr(cut.size() - 3), "...");
  ui::DrawText(expected.canvas, ui::FontId::Rajdhani600, 15, 0.6f, cut, 36, Baseline(ui::FontId::Rajdhani600, 15),
               ui::kMute);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1000; ++x) ASSERT_EQ(f.At(x, y), expected.At(x, y)) << x << "," << y;
  EXPECT_FALSE(f.AnyLit(0, 33));
  EXPECT_FALSE(f.AnyLit(36 + 860 + 1, 1133));
  EXPECT_TRUE(f.AnyLit(36 + 800, 36 + 861));
}

TEST(Footer, TheFrameEndsTheFourLauncherScreensWithIt) {
  zo2zori::LauncherContext context;
  VelloranLauncher launcher(&context);
  struct Case {
    LauncherScreen screen;
    int select_centre;  // -1: no footer
  } cases[] = {{LauncherScreen::Title, 1145},
               {LauncherScreen::Setup, 1049},
               {LauncherScreen::Mods, 1049},
               {LauncherScreen::Update, 1049},
               {LauncherScreen::Settings, -1}};
  std::vector<u32> bare = ui::GetSpaceBackdrop(1280, 720);
  ui::Canvas rings(1280, 720, &bare);
  ui::DrawTunnelRings(rings, 0.25f);
  for (const Case& c : cases) {
    SCOPED_TRACE(LauncherScreenName(c.screen));
    launcher.screen = c.screen;
    std::vector<u32> picture;
    launcher.RenderFrame(&picture, 0.25f, true);
    ASSERT_EQ(picture.size(), 1280u * 720u);
    const auto at = [](const std::vector<u32>& p, int x, int y) { return p[static_cast<size_t>(y) * 1280 + x]; };
    if (c.select_centre < 0) {
      // The SYSTEM screen ends with the settings screen's own footer, not the launcher's.
      std::vector<u32> expected = bare;
      ui::Canvas over(1280, 720, &expected);
      ui::SettingsScreenState state = launcher.settings;
      ui::RenderSettingsOnCanvas(over, state, true, nullptr);
      EXPECT_EQ(picture, expected);
      continue;
    }
    EXPECT_EQ(at(picture, c.select_centre, 687), kCrossMark);
    if (c.select_centre == 1145) {
      EXPECT_EQ(at(picture, 1049, 687), at(bare, 1049, 687));  // no BACK hint, SELECT further right
    } else {
      EXPECT_EQ(at(picture, 1163, 687), kBadgeFill);  // the BACK badge's centre
    }
  }
}

}  // namespace
}  // namespace kv2
