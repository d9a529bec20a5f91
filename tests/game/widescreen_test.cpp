// The widescreen layer's core: the aspect scale from the settings and the window, the "DISPLAY"
// rows, the view-screen matrices (main, second, menu with its centre rule, cutscene field of view,
// submenu preview) on the stand-ins and on the game's own matrix routine, the live update of both
// projections, the movie pillarbox with its restore rules, the registration through the
// dispatcher's registry, the PATH2 filter as the device model calls it, and the layout editor's
// input run twice in one menu frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/guest_calls.h"
#include "host/base/settings.h"
#include "host/kernel/devices.h"
#include "host/movie/native_video.h"
#include "host/vu/vif.h"
#include "host/window/hud.h"
#include "host/window/pc_menu.h"
#include "host/window/window.h"
#include "tests/game/widescreen_kit.h"
#include "tests/kernel/devices_kit.h"
#include "tests/support/game_functions.h"
#include "tests/window/window_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace kv2::test {
namespace {

using zo2zori::testing::CallGuestFrom;
using zo2zori::testing::NewGuestContext;
using zo2zori::testing::SetArgs;
using zo2zori::testing::SetFloatArg;

constexpr u32 kMatrix = 0x28ad48;
constexpr u32 kMenuMatrix = 0x1b3d90;
constexpr u32 kFov = 0x1ab6e0;
constexpr u32 kMovie = 0x269500;
constexpr u32 kPreview = 0x2425b0;

// Guest float registers are held as raw 32-bit words, so the tests turn them into floats bit for
// bit. It also lets an expected value be named to the last bit, as with 0x3F400001.
float F(u32 bits) { return std::bit_cast<float>(bits); }

// Compares two views of one call: Matrix gives the context the caller gets back, while Got reads
// the arguments with which the game's routine was entered. A scaled value belongs in the second
// and not in the first, because the override must hand the caller's registers back as they were.
class WidescreenCore : public WidescreenTest {
 protected:
  // A matrix routine's call with a0 = matrix and f12 to f16; the context as it came back.
  lifted::Context Matrix(u32 routine, u32 matrix, float distance, float ax, float ay, float cx, float cy,
                         u32 ra = 0x100000) {
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {matrix});
    // The number n counts from f12, so 0 is the distance in f12, 1 and 2 are the two axis scales
    // in f13 and f14, and 3 and 4 are the centre in f15 and f16.
    for (const auto& [n, value] : {std::pair{0, distance}, {1, ax}, {2, ay}, {3, cx}, {4, cy}})
      SetFloatArg(ctx, n, value);
    CallGuestFrom(ctx, routine, ra);
    return ctx;
  }
  // f12 + n as the game's routine got it in its last call.
  float Got(u32 routine, int n) { return F(kit_->Calls(routine).back().entry.fpr[12 + n]); }
};

// The scale is 4:3 against the picture's ratio, and it shrinks one axis only. A wider picture
// shrinks x: 21:9 is 2.3333, and 1.3333 / 2.3333 = 0.5714. A narrower one shrinks y the other way
// up: 5:4 is 1.25, and 1.25 / 1.3333 = 0.9375. In auto mode the window gives the ratio, held
// between 0.5 and 5, so 2000x100 counts as 5 (x = 0.2667) and 100x1000 as 0.5 (y = 0.375).
// Settings that give no positive ratio fall back to 4:3.
TEST_F(WidescreenCore, TheAspectScaleCancelsTheWindowsStretch) {
  struct Case {
    const char* aspect;
    int width, height;  // the window, for "auto"
    float x, y;
    bool active;
  };
  // clang-format off
  const Case cases[] = {
      {"4:3", 640, 448, 1.0f, 1.0f, false},
      {"16:9", 640, 448, F(0x3F400001), 1.0f, true},  // 0.75000006
      {"32:9", 640, 448, 0.375f, 1.0f, true},
      {"21:9", 640, 448, 0.5714286f, 1.0f, true},
      {"1:1", 640, 448, 1.0f, 0.75f, true},
      {"5:4", 640, 448, 1.0f, 0.9375f, true},        // any W:H the player writes
      {"1920:800", 640, 448, 1.0f / 1.8f, 1.0f, true},
      {"auto", 1280, 720, F(0x3F400001), 1.0f, true},
      {"auto", 2000, 100, 0.26666668f, 1.0f, true},  // held to 5:1
      {"auto", 100, 1000, 1.0f, 0.375f, true},       // held to 1:2
      {"auto", 1280, 0, 1.0f, 1.0f, false},          // no size: 4:3
      {"auto", 1024, 768, 1.0f, 1.0f, false},
      {"-16:9", 640, 448, 1.0f, 1.0f, false},
      {"0:0", 640, 448, 1.0f, 1.0f, false},
      {"wide", 640, 448, 1.0f, 1.0f, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The window size is set for the fixed ratios too. Their rows use 640x448, which is not 4:3
    // itself, so a fixed ratio that wrongly took the window's shape would give a different scale.
    Aspect(c.aspect);
    WindowSize(c.width, c.height);
    const AspectScale s = CurrentAspectScale();
    EXPECT_FLOAT_EQ(s.x, c.x) << c.aspect << " " << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(s.y, c.y) << c.aspect << " " << c.width << "x" << c.height;
    EXPECT_EQ(s.active, c.active) << c.aspect << " " << c.width << "x" << c.height;
  }
  // 16:9 in single precision, to the bit.
  Aspect("16:9");
  // EXPECT_FLOAT_EQ allows a few units in the last place and could not tell this from 0.75. The
  // exact bits matter because later tests compare products of this scale with EXPECT_EQ.
  EXPECT_EQ(std::bit_cast<u32>(CurrentAspectScale().x), 0x3F400001u);
  // Within a relative 0.0001 of 4:3 the picture counts as 4:3; nothing positive counts as 4:3.
  EXPECT_FALSE(AspectScaleFor(1.3334f).active);
  // 1.3334 is about 0.00005 off 4:3 in relative terms and 1.3336 about 0.0002, so the two values
  // lie on either side of the 0.0001 tolerance.
  EXPECT_TRUE(AspectScaleFor(1.3336f).active);
  // NaN fails every ordered comparison, so a check written the wrong way round would let it
  // through into the scale and from there into the matrices.
  for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_FALSE(AspectScaleFor(bad).active) << bad;
  }
  // Infinity is positive, so it is not rejected like the values above but held to the 5:1 limit:
  // 1.3333 / 5 = 0.2667.
  EXPECT_EQ(AspectScaleFor(std::numeric_limits<float>::infinity()).x, 0.26666668f);
}

TEST_F(WidescreenCore, TheDisplayRowsShowAndChangeTheThreeSettings) {
  std::vector<zo2zori::PortOption> rows;
  // Other parts of the program may add rows to other pages, so the rows are picked by page. Their
  // order within the page is part of what is checked.
  for (const zo2zori::PortOption& row : zo2zori::testing::AddedPortOptions()) {
    if (row.page == "DISPLAY") rows.push_back(row);
  }
  // An ASSERT, because the lines below index rows 0 to 2 and would read past the end if one were
  // missing.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].label, "ASPECT RATIO");
  EXPECT_EQ(rows[0].help,
            "Screen ratio scaling: 4:3, 16:10, 16:9, 21:9, 32:9, or AUTO (fill any window aspect ratio). Any custom "
            "W:H "
            "also works in pc_settings.ini.");
  EXPECT_EQ(rows[0].values, (std::vector<std::string>{"4:3", "16:10", "16:9", "21:9", "32:9", "AUTO (FILL)"}));
  EXPECT_EQ(rows[1].label, "HUD LAYOUT");
  EXPECT_EQ(rows[1].help,
            "CORNERS pushes outer in-game HUD elements (AP, Energy, Radar, Weapon, Heat) to the screen corners; "
            "CENTERED keeps them in the 4:3 safe area. Press F10 in-game to customize individual elements.");
  EXPECT_EQ(rows[1].values, (std::vector<std::string>{"CORNERS", "CENTERED"}));
  EXPECT_EQ(rows[2].label, "MENU LAYOUT");
  EXPECT_EQ(rows[2].help,
            "EXTENDED stretches menu header/footer bars across the full width and anchors Garage/Assembly panels to "
            "the edges; CENTERED keeps menu panels in the 4:3 safe area.");
  EXPECT_EQ(rows[2].values, (std::vector<std::string>{"EXTENDED", "CENTERED"}));

  // The aspect row: the index of the value byte for byte, else AUTO.
  for (const auto& [value, index] : std::vector<std::pair<std::string, int>>{
           {"4:3", 0}, {"16:10", 1}, {"16:9", 2}, {"21:9", 3}, {"32:9", 4}, {"auto", 5}, {"AUTO", 5}, {"5:4", 5}}) {
    Aspect(value);
    EXPECT_EQ(rows[0].get(), index) << value;
  }
  rows[0].set(3);
  // Index 3 is the fourth entry of the value list, 21:9. One call of set has to reach three
  // places: the setting in memory, the settings file and the window, which gets 21 / 9 = 2.3333.
  EXPECT_EQ(zo2zori::Setting("aspect", ""), "21:9");
  EXPECT_NE(ReadSettingsFile().find("aspect=21:9"), std::string::npos) << "saved";
  EXPECT_EQ(display_->Calls().back(), "SetAspect(2.3333)") << "and applied";
  // The aspect row has indexes 0 to 5. One outside that range is ignored and the last choice
  // stays, unlike the two layout rows below, where an unknown index selects the default.
  for (const int outside : {6, -1}) {
    rows[0].set(outside);
    EXPECT_EQ(zo2zori::Setting("aspect", ""), "21:9");
  }

  // The HUD row applies the layout at once; the menu row needs nothing further.
  const zo2zori::hud::ElementId ap{kMissionHud, kApSlot, {'T', 'L', 0}};
  EXPECT_EQ(rows[1].get(), 0);
  // With corners the element is tied to the left edge, and with centered to the centre. Asking for
  // the anchor after each set shows that the layout took effect without waiting for a frame.
  EXPECT_EQ(zo2zori::hud::AnchorOf(ap), zo2zori::hud::kLeft);
  rows[1].set(1);
  EXPECT_EQ(zo2zori::Setting("hud_layout", ""), "centered");
  EXPECT_EQ(rows[1].get(), 1);
  EXPECT_EQ(zo2zori::hud::AnchorOf(ap), zo2zori::hud::kCentre);
  EXPECT_FALSE(g_last_hud_corners);
  for (const int other : {0, 2}) {
    // Goes back to centered before each try, so that reaching corners is a real change. Index 2 is
    // outside the row's two values and still gives corners.
    rows[1].set(1);
    rows[1].set(other);
    EXPECT_EQ(zo2zori::Setting("hud_layout", ""), "corners") << other;
    EXPECT_EQ(zo2zori::hud::AnchorOf(ap), zo2zori::hud::kLeft);
  }
  EXPECT_EQ(rows[2].get(), 0);
  rows[2].set(1);
  EXPECT_EQ(zo2zori::Setting("menu_layout", ""), "centered");
  EXPECT_EQ(rows[2].get(), 1);
  EXPECT_FALSE(MenuExtendedEnabled());
  // Index 4 has no value in this row. Starting from centered, it selects extended, just as an
  // unknown index in the HUD row selects corners.
  rows[2].set(4);
  EXPECT_EQ(zo2zori::Setting("menu_layout", ""), "extended");
  // Any value but "centered" means corners and extended.
  zo2zori::SetSetting("hud_layout", "Centered");
  zo2zori::SetSetting("menu_layout", "");
  EXPECT_TRUE(HudCornersEnabled());
  EXPECT_TRUE(MenuExtendedEnabled());
}

TEST_F(WidescreenCore, TheMainProjectionWidensAndOtherMatricesKeepTheirCentreInProportion) {
  Aspect("16:9");
  const float sx = F(0x3F400001);
  // 0x2b5880 is the main view's matrix. The tests read its first element there and its second
  // diagonal element 0x14 bytes on, at 0x2b5894. They are the distance times the x and y axis
  // scales: 2 * 300 = 600 and 2 * 150 = 300 before widening.
  lifted::Context back = Matrix(kMatrix, 0x2b5880, 2.0f, 300.0f, 150.0f, 2000.0f, 2100.0f);
  EXPECT_EQ(Got(kMatrix, 1), 300.0f * sx);
  EXPECT_EQ(Got(kMatrix, 2), 150.0f);
  EXPECT_EQ(Got(kMatrix, 3), 2000.0f) << "the main view's centre stays as the game sets it";
  EXPECT_EQ(Got(kMatrix, 4), 2100.0f);
  EXPECT_EQ(ReadFloat(0x2b5880), 2.0f * (300.0f * sx));
  EXPECT_EQ(ReadFloat(0x2b5894), 300.0f);
  EXPECT_EQ(F(back.fpr[13]), 300.0f) << "the caller's arguments come back";
  EXPECT_TRUE(g_proj_valid);
  // The base is kept without the aspect scale, 600 and not 450. The frame update multiplies it by
  // the current scale, so a base that was already scaled would shrink again with each change.
  EXPECT_EQ(g_proj_base_m00, 600.0f);
  EXPECT_EQ(g_proj_base_m11, 300.0f);
  EXPECT_EQ(g_proj_applied_sx, sx);

  // Another matrix: its centre moves towards the middle unless it is there already.
  Matrix(kMatrix, 0x400000, 2.0f, 300.0f, 150.0f, 1900.0f, 2048.3f);
  // The distance from 2048 is scaled: (1900 - 2048) * 0.75 + 2048 = 1937. A centre of 2048.3 is
  // near enough to the middle to be left alone, where the formula would give 2048.225.
  EXPECT_EQ(Got(kMatrix, 3), 1937.0f);
  EXPECT_EQ(Got(kMatrix, 4), 2048.3f);
  EXPECT_EQ(g_proj_base_m00, 600.0f);
  Aspect("1:1");
  Matrix(kMatrix, 0x400000, 2.0f, 300.0f, 150.0f, 1900.0f, 2100.0f);
  EXPECT_EQ(Got(kMatrix, 1), 300.0f);
  // A picture narrower than 4:3 scales the y side instead: 150 * 0.75 = 112.5, and the centre goes
  // to (2100 - 2048) * 0.75 + 2048 = 2087. The x values pass unchanged.
  EXPECT_EQ(Got(kMatrix, 2), 112.5f);
  EXPECT_EQ(Got(kMatrix, 3), 1900.0f);
  EXPECT_EQ(Got(kMatrix, 4), 2087.0f);

  // The second matrix the game builds is never changed, and records nothing.
  Matrix(kMatrix, 0x2b5900, 5.0f, 300.0f, 150.0f, 1900.0f, 2100.0f);
  // 1:1 is still set, so a scaled call would show 112.5 here. A recorded one would leave 5 * 300 =
  // 1500 as the base instead of 600.
  EXPECT_EQ(Got(kMatrix, 2), 150.0f);
  EXPECT_EQ(Got(kMatrix, 3), 1900.0f);
  EXPECT_EQ(g_proj_base_m00, 600.0f);

  // At 4:3 the base is recorded and nothing else changes.
  Aspect("4:3");
  Matrix(kMatrix, 0x2b5880, 3.0f, 300.0f, 150.0f, 1900.0f, 2100.0f);
  EXPECT_EQ(Got(kMatrix, 1), 300.0f);
  EXPECT_EQ(Got(kMatrix, 3), 1900.0f);
  // The base follows the game even when no scaling is active, 3 * 300 = 900, so that a later
  // change of aspect starts from the game's latest projection.
  EXPECT_EQ(g_proj_base_m00, 900.0f);
  EXPECT_EQ(g_proj_applied_sx, 1.0f);
}

TEST_F(WidescreenCore, TheSubmenuPreviewIsCentredOnItsOwnViewport) {
  kit_->Act(kPreview, [](lifted::Context& c) {
    lifted::Context inner = c;
    inner.gpr[lifted::kA0] = 0x400000;
    inner.fpr[15] = std::bit_cast<u32>(1956.0f);
    inner.fpr[16] = std::bit_cast<u32>(2196.0f);
    zo2zori::Dispatch(inner, kMatrix);
  });
  Aspect("16:9");
  Call(kPreview, {});
  // The preview scales about its own middle, 1856 by 2096, and not about 2048: 1856 + 100 * 0.75 =
  // 1931, where the general rule would give 1979. At 1:1 the y side becomes 2096 + 100 * 0.75 =
  // 2171.
  EXPECT_EQ(Got(kMatrix, 3), 1856.0f + 100.0f * F(0x3F400001));
  EXPECT_EQ(Got(kMatrix, 4), 2196.0f);
  Aspect("1:1");
  Call(kPreview, {});
  EXPECT_EQ(Got(kMatrix, 3), 1956.0f);
  EXPECT_EQ(Got(kMatrix, 4), 2171.0f);
  // The depth counter must be back at zero once the preview returns, or later matrices would be
  // taken for previews.
  EXPECT_EQ(g_submenu_3d_depth, 0);
}

TEST_F(WidescreenCore, TheMenuProjectionKeepsPanelsToTheirEdges) {
  Aspect("16:9");
  struct Case {
    const char* layout;
    float centre, moved;
  };
  // Extended scales about the nearer edge of the 640-wide picture, 1728 or 2368: (1900 - 1728) *
  // 0.75 + 1728 = 1857, and (2200 - 2368) * 0.75 + 2368 = 2242. A centre close to the middle uses
  // 2048 in this layout too, so 2050 becomes 2049.5, and 2048.3 is left as it is. Centered uses
  // 2048 throughout: 1900 becomes 1937 and 2200 becomes 2162.
  const Case cases[] = {{"extended", 1900, 1857},   {"extended", 2200, 2242}, {"extended", 2050, 2049.5f},
                        {"extended", 2048.3f, 2048.3f}, {"centered", 1900, 1937}, {"centered", 2200, 2162}};
  for (const Case& c : cases) {
    zo2zori::SetSetting("menu_layout", c.layout);
    Matrix(kMenuMatrix, 0x3efd00, 1.0f, 400.0f, 200.0f, c.centre, 2100.0f);
    EXPECT_EQ(Got(kMenuMatrix, 3), c.moved) << c.layout << " " << c.centre;
    EXPECT_EQ(ReadFloat(0x3efd20), c.moved) << "the routine's own store";
    EXPECT_EQ(Got(kMenuMatrix, 1), 400.0f * F(0x3F400001));
    EXPECT_EQ(Got(kMenuMatrix, 4), 2100.0f);
    // The centre is recorded as the game passed it. Its value before scaling decides which edge it
    // belongs to when the frame update works it out again.
    EXPECT_EQ(g_menu_proj_base_cx, c.centre);
  }
  Aspect("1:1");
  Matrix(kMenuMatrix, 0x3efd00, 1.0f, 400.0f, 200.0f, 1900.0f, 2100.0f);
  // The edge rule concerns x alone. At 1:1 the x centre stays, whatever the layout, and y is drawn
  // towards 2048 as in the main view.
  EXPECT_EQ(Got(kMenuMatrix, 3), 1900.0f);
  EXPECT_EQ(Got(kMenuMatrix, 4), 2087.0f);
  EXPECT_EQ(Got(kMenuMatrix, 2), 150.0f);
}

TEST_F(WidescreenCore, BothProjectionsFollowTheAspectWithoutTheGame) {
  // Both matrices are built once at 4:3, which records their bases. From here on the game's
  // routines are not called again, so later changes in memory come from WidescreenOnFrame.
  Matrix(kMatrix, 0x2b5880, 2.0f, 300.0f, 150.0f, 2048.0f, 2048.0f);
  Matrix(kMenuMatrix, 0x3efd00, 1.0f, 400.0f, 200.0f, 1900.0f, 2100.0f);
  ASSERT_EQ(ReadFloat(0x2b5880), 600.0f);

  Aspect("21:9");
  WidescreenOnFrame();
  EXPECT_EQ(ReadFloat(0x2b5880), 600.0f * 0.5714286f);
  EXPECT_EQ(ReadFloat(0x2b5894), 300.0f);
  EXPECT_EQ(ReadFloat(0x3efd00), 400.0f * 0.5714286f);
  EXPECT_EQ(ReadFloat(0x3efd14), 200.0f);
  // The layout is extended here and 1900 lies on the left, so the centre scales about 1728: 172 *
  // 0.5714 + 1728 is about 1826.3.
  EXPECT_EQ(ReadFloat(0x3efd20), (1900.0f - 1728.0f) * 0.5714286f + 1728.0f);
  EXPECT_EQ(ReadFloat(0x3efd24), 2100.0f);
  // Nothing changed: nothing is written.
  WriteFloat(0x2b5880, 1.0f);
  // The value 1.0 is a marker that no projection here would produce, so a needless write would
  // show. The marker in the main matrix also has to outlast the layout change below, which
  // concerns the menu only.
  WriteFloat(0x3efd20, 1.0f);
  WidescreenOnFrame();
  EXPECT_EQ(ReadFloat(0x2b5880), 1.0f);
  EXPECT_EQ(ReadFloat(0x3efd20), 1.0f);
  // The menu layout alone rewrites the menu's centre.
  zo2zori::SetSetting("menu_layout", "centered");
  WidescreenOnFrame();
  EXPECT_EQ(ReadFloat(0x2b5880), 1.0f);
  EXPECT_EQ(ReadFloat(0x3efd20), (1900.0f - 2048.0f) * 0.5714286f + 2048.0f);

  // The window's own shape, in auto mode.
  Aspect("auto");
  WindowSize(960, 960);
  WidescreenOnFrame();
  // The matrix still held the marker 1.0, so 600 can come only from the recorded base. A square
  // window scales y alone: 300 * 0.75 = 225.
  EXPECT_EQ(ReadFloat(0x2b5880), 600.0f);
  EXPECT_EQ(ReadFloat(0x2b5894), 225.0f);
  EXPECT_EQ(ReadFloat(0x3efd24), 2087.0f);
  WindowSize(1024, 768);
  WidescreenOnFrame();
  EXPECT_EQ(ReadFloat(0x2b5880), 600.0f);
  EXPECT_EQ(ReadFloat(0x2b5894), 300.0f);
  // Centered is still set, but at 4:3 the scale is 1 and the game's own centre comes back exactly.
  EXPECT_EQ(ReadFloat(0x3efd20), 1900.0f);
}

TEST_F(WidescreenCore, TheCutsceneFieldOfViewIsWidenedAtOnce) {
  const u32 block = 0x410000;
  // The routine takes its field of view value from offset 8 of the block. The 300 there becomes
  // the first diagonal element, and the second comes out as 150.
  WriteFloat(block + 8, 300.0f);
  Aspect("16:9");
  Call(kFov, {block});
  // The main matrix is already widened when the call returns, 300 * 0.75 = 225, with no frame
  // update in between. The base keeps the unscaled 300 and 150.
  EXPECT_EQ(ReadFloat(0x2b5880), 300.0f * F(0x3F400001));
  EXPECT_EQ(ReadFloat(0x2b5894), 150.0f);
  EXPECT_EQ(g_proj_base_m00, 300.0f);
  EXPECT_EQ(g_proj_base_m11, 150.0f);
  Aspect("4:3");
  Call(kFov, {block});
  EXPECT_EQ(ReadFloat(0x2b5880), 300.0f);
  EXPECT_EQ(ReadFloat(0x2b5894), 150.0f);
}

TEST_F(WidescreenCore, MoviesPlayAt43AndTheWindowReturnsToTheChosenAspect) {
  std::string during;
  bool shown_during = false;
  kit_->Act(kMovie, [&](lifted::Context&) {
    during = zo2zori::Setting("aspect", "");
    shown_during = zo2zori::HasNativeVideoFrame();
    Log().push_back("movie");
  });
  // A native movie picture on show: it goes when the movie player has returned.
  zo2zori::Yuv420Frame picture;
  // The smallest 4:2:0 picture: 2x2 luma samples need four bytes, and the two chroma planes need
  // one byte each.
  picture.width = picture.height = picture.y_stride = 2;
  picture.c_stride = 1;
  picture.y.assign(4, 16);
  picture.cb.assign(1, 128);
  picture.cr.assign(1, 128);
  zo2zori::PublishNativeVideoFrame(picture);
  Aspect("16:9");
  // The window's call list already holds the calls made by the set-up and by Aspect, so its length
  // is kept and only what follows is compared.
  const size_t calls = display_->Calls().size();
  StartLog();
  Call(kMovie, {0x400000});
  EXPECT_EQ(during, "4:3");
  EXPECT_EQ(zo2zori::Setting("aspect", ""), "16:9");
  EXPECT_EQ(Log(), (std::vector<std::string>{"movie"}));
  EXPECT_TRUE(shown_during);
  EXPECT_FALSE(zo2zori::HasNativeVideoFrame());
  const auto all = display_->Calls();
  const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(calls), all.end());
  // The window goes to 4:3 before the movie and back to 16:9 after it, once each. A further call
  // in either direction would show up here.
  EXPECT_EQ(shown, (std::vector<std::string>{"SetAspect(1.3333)", "SetAspect(1.7778)"}));
  EXPECT_NE(ReadSettingsFile().find("aspect=16:9"), std::string::npos);
  EXPECT_EQ(ReadSettingsFile().find("aspect=4:3"), std::string::npos) << "the movie's aspect is not saved";

  // The player's choice during the movie stays.
  kit_->Act(kMovie, [](lifted::Context&) { zo2zori::SetWindowAspect("21:9"); });
  Call(kMovie, {0x400000});
  EXPECT_EQ(zo2zori::Setting("aspect", ""), "21:9");

  // At 4:3 already nothing is changed or restored.
  Aspect("4:3");
  // An empty action takes the place of the one that chose 21:9, which would otherwise run again
  // and add a window call.
  kit_->Act(kMovie, {});
  StartLog();
  const size_t before = display_->Calls().size();
  Call(kMovie, {0x400000});
  EXPECT_EQ(display_->Calls().size(), before);
  EXPECT_TRUE(Log().empty());
}

// The 83 rows the widescreen layer installs, in order, with their names.
const std::vector<std::pair<u32, std::string>> kRows = {
    {0x28ad48, "KV2 arbitrary aspect 3D projection"},
    {0x1b3d90, "KV2 arbitrary aspect menu 3D projection"},
    {0x1ab6e0, "KV2 arbitrary aspect cutscene FOV"},
    {0x115ca8, "KV2 widescreen HUD slot"},
    {0x1160e0, "KV2 widescreen HUD slot"},
    {0x1164e0, "KV2 widescreen HUD slot"},
    {0x116908, "KV2 widescreen HUD slot"},
    {0x116e30, "KV2 widescreen HUD slot"},
    {0x117258, "KV2 widescreen HUD slot"},
    {0x1173e0, "KV2 widescreen HUD slot"},
    {0x117d80, "KV2 widescreen HUD slot"},
    {0x118050, "KV2 widescreen HUD slot"},
    {0x1182e0, "KV2 widescreen HUD slot"},
    {0x118568, "KV2 widescreen HUD slot"},
    {0x119438, "KV2 widescreen HUD slot"},
    {0x119780, "KV2 widescreen HUD slot"},
    {0x119990, "KV2 widescreen HUD slot"},
    {0x119ba8, "KV2 widescreen HUD slot"},
    {0x11a130, "KV2 widescreen HUD slot"},
    {0x11a498, "KV2 widescreen HUD slot"},
    {0x11aaf8, "KV2 widescreen HUD slot"},
    {0x11b160, "KV2 widescreen HUD slot"},
    {0x11b5c0, "KV2 widescreen HUD slot"},
    {0x117b30, "KV2 widescreen HUD slot"},
    {0x117550, "KV2 widescreen HUD slot"},
    {0x117938, "KV2 widescreen HUD slot"},
    {0x11c5c8, "KV2 widescreen HUD slot"},
    {0x11c9e0, "KV2 widescreen HUD slot"},
    {0x11cea0, "KV2 widescreen HUD slot"},
    {0x11d3d0, "KV2 widescreen HUD slot"},
    {0x11d838, "KV2 widescreen HUD slot"},
    {0x11dbd8, "KV2 widescreen HUD slot"},
    {0x11de08, "KV2 widescreen HUD slot"},
    {0x11e070, "KV2 widescreen HUD slot"},
    {0x11e308, "KV2 widescreen HUD slot"},
    {0x11e5c0, "KV2 widescreen HUD slot"},
    {0x11b7d0, "KV2 widescreen HUD slot"},
    {0x11f8e8, "KV2 widescreen VS HUD slot"},
    {0x11fa50, "KV2 widescreen VS HUD slot"},
    {0x120358, "KV2 widescreen VS HUD slot"},
    {0x1206c8, "KV2 widescreen VS HUD slot"},
    {0x120998, "KV2 widescreen VS HUD slot"},
    {0x120ad0, "KV2 widescreen VS HUD slot"},
    {0x120c38, "KV2 widescreen VS HUD slot"},
    {0x120ed0, "KV2 widescreen VS HUD slot"},
    {0x121060, "KV2 widescreen VS HUD slot"},
    {0x1212a8, "KV2 widescreen VS HUD slot"},
    {0x121690, "KV2 widescreen VS HUD slot"},
    {0x121888, "KV2 widescreen VS HUD slot"},
    {0x121e38, "KV2 widescreen VS HUD slot"},
    {0x11ea18, "KV2 widescreen radar blips and area bounds"},
    {0x115250, "KV2 widescreen VS split-screen HUD"},
    {0x1153f0, "KV2 widescreen VS shared HUD"},
    {0x115460, "KV2 widescreen replay HUD"},
    {0x123cc8, "KV2 widescreen 3D-to-2D reticle pivot capture"},
    {0x159080, "KV2 widescreen target lock-on reticles"},
    {0x1595d0, "KV2 widescreen secondary lock reticles"},
    {0x159c30, "KV2 widescreen 3D lock-on reticle sprites"},
    {0x198d80, "KV2 widescreen message box text"},
    {0x199098, "KV2 widescreen message box frame"},
    {0x1036e0, "KV2 widescreen pause menu"},
    {0x107410, "KV2 widescreen title screen"},
    {0x106b40, "KV2 widescreen title menu"},
    {0x19ede0, "KV2 widescreen splash and loading screens"},
    {0x269500, "KV2 native 4:3 pillarboxing during FMV playback"},
    {0x1144a0, "KV2 HUD: exact 1/256 ST divisor and CLAMP wrap"},
    {0x1146d8, "KV2 HUD: CLAMP wrap on 256x256 HUD sheets"},
    {0x114800, "KV2 HUD: exact 1/256 ST divisor for glyph sprites"},
    {0x114a98, "KV2 HUD: exact 1/256 ST divisor for scaled HUD sprites"},
    {0x232b90, "KV2 menu: fix +1 texel UV bleed on header text"},
    {0x10a980, "KV2 widescreen HUD/2D GIF PATH3 rewrite"},
    {0x232688, "KV2 widescreen menu GIF PATH3 rewrite"},
    {0x232440, "KV2 widescreen menu scissor rewrite"},
    {0x2425b0, "KV2 widescreen submenu 3D KV projection"},
    {0x242ed8, "KV2 widescreen submenu 3D KV submit"},
    {0x248778, "KV2 widescreen submenu 2D GIF PATH3 rewrite"},
    {0x1ec3a0, "KV2 widescreen menu frame start"},
    {0x1b57d0, "KV2 widescreen menu 3-slice window"},
    {0x1b6580, "KV2 widescreen menu bordered window"},
    {0x1b6ed8, "KV2 widescreen menu alt window"},
    {0x1feae0, "KV2 widescreen menu backdrop vignette"},
    {0x1feca0, "KV2 widescreen menu clipped backdrop vignette"},
    {0x1dfcb0, "KV2 widescreen garage 3D KV detection"},
};

TEST_F(WidescreenCore, TheLayerIsInstalledRowByRowInTheDispatchersRegistry) {
  StartLog();
  RegisterWidescreenOverrides();
  std::vector<std::pair<u32, std::string>> made;
  for (const std::string& entry : Entries("Override ")) {
    // An entry is "Override ", nine characters, then the address in ten, then a separator, so the
    // name starts at 20. Base 16 also accepts the 0x prefix.
    made.emplace_back(static_cast<u32>(std::stoul(entry.substr(9, 10), nullptr, 16)), entry.substr(20));
  }
  // Vector comparison checks the order as well as the contents, so adding, removing or moving an
  // override means changing kRows with it.
  EXPECT_EQ(made, kRows);
  for (const auto& [address, name] : kRows) {
    SCOPED_TRACE(zo2zori::Hex(address));
    EXPECT_TRUE(zo2zori::Overridden(address));
    // An ASSERT, because the next line compares the text and must not be given a null pointer.
    ASSERT_NE(zo2zori::FunctionName(address), nullptr);
    EXPECT_EQ(zo2zori::FunctionName(address), name);
    // A call of the address reaches the override, which runs the game's routine.
    const size_t before = kit_->Calls(address).size();
    Call(address, {0, 0});
    EXPECT_EQ(kit_->Calls(address).size(), before + 1);
  }
}

TEST_F(WidescreenCore, TheDeviceModelFiltersPath2DataOnWidePicturesOnly) {
  zo2zori::InstallDevices();
  zo2zori::testing::GsRecorder gs;
  for (const u32 routine : {kWindow3Slice}) Appends(routine, 736);
  StartFrame();
  PlaceWindow(0, 7, 0, 0, 250, 40);  // a header piece on the left
  const u32 address = DrawWindow(kWindow3Slice, 7)->begin;
  Gif g;
  g.TagQ(1, 0, 1, Regs({5}), true).Xyz2(0x7000, 0x8000, 0);
  zo2zori::testing::StoreWords(address, g.w);
  const u32* guest = reinterpret_cast<const u32*>(zo2zori::GuestMemory().Translate(address, 32));
  std::vector<u32> moved = g.w;
  // The GIF tag takes words 0 to 3, so word 4 is the vertex x, in sixteenths of a pixel. The piece
  // sits on the left and scales about 1728, which is 0x6c00: (0x7000 - 0x6c00) * 0.75 + 0x6c00 =
  // 0x6f00.
  moved[4] = 0x6f00;

  // The first call is made before the aspect is set, so the words must pass unchanged. The second,
  // at 16:9, has to send the moved vertex. The recorder collects both one after the other.
  zo2zori::Vif1().direct_block_hook(guest, 8, address);
  Aspect("16:9");
  zo2zori::Vif1().direct_block_hook(guest, 8, address);
  std::vector<u32> want = g.w;
  want.insert(want.end(), moved.begin(), moved.end());
  EXPECT_EQ(gs.Words(2), want);
  // The filter has to work on a copy. If it wrote to guest memory, data sent twice would be moved
  // twice.
  EXPECT_EQ(zo2zori::testing::Peek(address, 8), g.w) << "guest memory keeps the game's words";
}

// In a menu frame the layout editor's input runs twice: from the frame boundary and from the menu
// frame start. Each key acts once per press.
TEST_F(WidescreenCore, TheLayoutEditorActsOncePerPressWithTwoStepsInAFrame) {
  Aspect("16:9");
  constexpr int kF10 = 0x79, kPageDown = 0x22;
  const auto frame = [this](std::initializer_list<int> keys) {
    // The set holds the keys that are down for this whole frame. Passing the same key to two
    // frames in a row means it is held, and an empty list lets it go.
    display_->keys_down.clear();
    for (int key : keys) display_->keys_down.insert(zo2zori::KeyScancode(key));
    zo2zori::testing::NextFrame();
    // The HUD draws two elements, the editor lists them.
    for (const u32 slot : {kRadarSlot, kApSlot}) {
      std::vector<VertexForm> forms = VertexForms(slot == kApSlot ? 0x7000 : 0x9000, 0x7a00);
      Rewrite(forms[0].words, CurrentAspectScale(), HudScope(slot));
    }
    WidescreenOnFrame();  // the frame boundary
    StartFrame();         // the menu frame start
  };
  frame({kF10});
  EXPECT_TRUE(zo2zori::hud::EditorOn()) << "opened once, not opened and closed";
  // F10 is still held from the frame before, so this is no new press and the editor must stay
  // open.
  frame({kF10});
  EXPECT_TRUE(zo2zori::hud::EditorOn());
  frame({});
  EXPECT_EQ(zo2zori::hud::testing::Editor().seen, 2u);
  frame({kPageDown});
  // If both input steps acted on the one press, the selection would already be on the radar. The
  // radar is drawn first, yet AP is selected first, so the editor's order is not the drawing
  // order.
  EXPECT_EQ(zo2zori::hud::testing::Editor().selected.slot, kApSlot) << "the first element, not the second";
  // The key must be seen as up for a frame before the next press counts.
  frame({});
  frame({kPageDown});
  EXPECT_EQ(zo2zori::hud::testing::Editor().selected.slot, kRadarSlot);
  frame({});
  frame({kF10});
  EXPECT_FALSE(zo2zori::hud::EditorOn());
}

// The game's own matrix routine (translated), reached through the layer's override.
class WidescreenGameMatrix : public zo2zori::window_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The game's rows go into the table and are registered before the overrides, so that the
    // layer's override has the translated routine to run beneath it.
    for (const u32 address : {0x28ad48u, 0x28a570u, 0x28a860u}) zo2zori::testing::AddGameRow(table_, address);
    table_.Register();
    RegisterWidescreenOverrides();
  }
  zo2zori::testing::GuestTable table_;
};

TEST_F(WidescreenGameMatrix, TheGamesRoutineBuildsTheWidenedMatrix) {
  for (const auto& [aspect, m00] : {std::pair{"4:3", 600.0f}, {"16:9", 2.0f * (300.0f * F(0x3F400001))}}) {
    zo2zori::SetSetting("aspect", aspect);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {0x2b5880});
    // Eight floats fill f12 to f19, and the routine's ninth is passed on the stack, which is why
    // 65536 is set apart from the others.
    for (const auto& [n, value] : {std::pair{0, 2.0f}, {1, 300.0f}, {2, 150.0f}, {3, 2048.0f}, {4, 2048.0f},
                                   {5, 1.0f}, {6, 16777215.0f}, {7, 1.0f}}) {
      SetFloatArg(ctx, n, value);
    }
    zo2zori::testing::SetStackArg(ctx, 0, std::bit_cast<u32>(65536.0f));
    zo2zori::testing::CallGuest(ctx, 0x28ad48);
    EXPECT_EQ(F(static_cast<u32>(zo2zori::GuestMemory().Read(0x2b5880, 4))), m00) << aspect;
    EXPECT_EQ(F(static_cast<u32>(zo2zori::GuestMemory().Read(0x2b5894, 4))), 300.0f) << aspect;
    // The override scales f13 for the routine to 300 * 0.75 = 225 at 16:9 and must restore it,
    // since the game's code after the call may still use the register.
    EXPECT_EQ(F(ctx.fpr[13]), 300.0f) << "f13 comes back";
  }
}

}  // namespace
}  // namespace kv2::test
