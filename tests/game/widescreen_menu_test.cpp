// The menu frame layout: windows classified by position and size as the three window routines draw
// them, what leaves no record (unknown ids, empty draws, stale table entries), backdrops, the frame
// start, the garage flag; then the PATH2 filter over menu data: anchored by its window's kind, by
// the menu rules without one, scissors, what it leaves alone, and the frame it reads while the
// next one is being built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/settings.h"
#include "tests/game/widescreen_kit.h"

namespace kv2::test {
namespace {

class WidescreenMenu : public WidescreenTest {
 protected:
  void SetUp() override {
    WidescreenTest::SetUp();
    for (u32 routine : {kWindow3Slice, kWindowBorder, kWindowAlt}) Appends(routine, 736);
    Appends(kVignette, 1216);
    Appends(kVignetteClipped, 1216);
  }
  // A window placed in slot 0 with id 7 (top and bottom in field lines) and drawn.
  const MenuDrawRecord* Window(float left, float top, float right, float bottom, float reach_left = 0,
                               float reach_right = 0, u32 routine = kWindow3Slice) {
    PlaceWindow(0, 7, left, 2 * top, right, 2 * bottom, reach_left, reach_right);
    return DrawWindow(routine, 7);
  }
};

i32 Gs(float pixels) { return static_cast<i32>(pixels * 16) + 0x6c00; }

TEST_F(WidescreenMenu, WindowsAreClassifiedByPositionAndSize) {
  struct Case {
    const char* what;
    float left, top, right, bottom, reach_left, reach_right;
    u32 kind, side;
    bool wide;
    bool modal;
  };
  const Case cases[] = {
      {"a footer across the screen", 20, 200, 620, 220, 0, 0, 1, 0, true, false},
      {"its frame reaching the edge", 70, 200, 620, 220, 10, 0, 1, 0, true, false},
      {"a header across the middle", 20, 0, 620, 20, 0, 0, 1, 0, false, false},
      {"a header piece on the left", 0, 0, 250, 20, 0, 0, 2, 0, false, false},
      {"a header piece on the right", 330, 0, 640, 20, 0, 0, 3, 0, false, false},
      {"a header piece in the middle", 270, 0, 310, 20, 0, 0, 4, 0, false, false},
      {"a dialog over the middle", 100, 60, 540, 160, 0, 0, 4, 0, false, true},
      {"a left panel", 20, 40, 300, 180, 0, 0, 5, 1, false, false},
      {"a right panel", 330, 40, 620, 180, 0, 0, 5, 2, false, false},
      {"a panel at the middle", 290, 40, 340, 180, 0, 0, 5, 0, false, false},
      {"a panel whose frame reaches the middle", 30, 40, 290, 180, 20, 40, 5, 0, false, false},
      {"a window over the middle", 200, 40, 400, 180, 0, 0, 4, 0, false, true},
  };
  for (const u32 routine : {kWindow3Slice, kWindowBorder, kWindowAlt}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " drawn by " + std::to_string(routine));
      StartFrame();
      const u32 begin = Read32(kPacketPointer);
      const MenuDrawRecord* record = Window(c.left, c.top, c.right, c.bottom, c.reach_left, c.reach_right, routine);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->begin, begin);
      EXPECT_EQ(record->end, begin + 736);
      EXPECT_EQ(record->kind, c.kind);
      EXPECT_EQ(record->side, c.side);
      EXPECT_EQ(record->left, Gs(c.left));
      EXPECT_EQ(record->right, Gs(c.right));
      EXPECT_EQ(g_menu_frame.wide_window, c.wide);
      ASSERT_EQ(g_menu_frame.modals.size(), c.modal ? 1u : 0u);
      if (c.modal) {
        const ModalRect& m = g_menu_frame.modals[0];
        EXPECT_EQ(m.x0, c.left - c.reach_left);
        EXPECT_EQ(m.x1, c.right + c.reach_right);
        EXPECT_EQ(m.y0, c.top);
        EXPECT_EQ(m.y1, c.bottom);
      }
    }
  }
  // The dialog's rectangle holds points within 4 of it.
  StartFrame();
  Window(100, 60, 540, 160);
  EXPECT_TRUE(g_menu_frame.InsideModal(97, 57));
  EXPECT_FALSE(g_menu_frame.InsideModal(95, 57));
  EXPECT_TRUE(g_menu_frame.InsideModal(544, 164));
  EXPECT_FALSE(g_menu_frame.InsideModal(545, 100));
}

TEST_F(WidescreenMenu, UnknownWindowsEmptyDrawsAndStaleTableEntriesLeaveNoRecord) {
  StartFrame();
  PlaceWindow(0, 7, 20, 80, 300, 360);
  EXPECT_EQ(DrawWindow(kWindow3Slice, 8), nullptr) << "an id no window has";
  Appends(kWindowBorder, 0);
  EXPECT_EQ(DrawWindow(kWindowBorder, 7), nullptr) << "nothing written";
  EXPECT_EQ(kit_->Calls(kWindow3Slice).size(), 1u);
  EXPECT_EQ(kit_->Calls(kWindowBorder).size(), 1u);

  // Entries that lead nowhere are passed over, the first window with the id wins, and a window
  // whose fields cannot be read is not recorded; none of it stops the run.
  Write32(0x1d1da00, 0xDEAD0000);
  PlaceWindow(1, 7, 330, 80, 620, 360);
  PlaceWindow(2, 7, 20, 80, 300, 360);
  const MenuDrawRecord* record = DrawWindow(kWindow3Slice, 7);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->side, 2u);
  Write32(0x1d1da00 + 4, 0x01FFFFFC);
  Write32(0x01FFFFFC, 9);
  EXPECT_EQ(DrawWindow(kWindow3Slice, 9), nullptr);
  EXPECT_EQ(g_menu_frame.draws.size(), 1u);
}

TEST_F(WidescreenMenu, BackdropVignettesAreRecordedWhenTheyDrawSomething) {
  StartFrame();
  const u32 begin = Read32(kPacketPointer);
  Call(kVignette, {});
  Call(kVignetteClipped, {});
  Appends(kVignette, 0);
  Call(kVignette, {});
  ASSERT_EQ(g_menu_frame.draws.size(), 2u);
  const MenuDrawRecord& first = g_menu_frame.draws[0];
  EXPECT_EQ(first.begin, begin);
  EXPECT_EQ(first.end, begin + 1216);
  EXPECT_EQ(first.kind, kMenuBackdrop);
  EXPECT_EQ(first.left, 0x8000);
  EXPECT_EQ(first.right, 0x8000);
  EXPECT_EQ(g_menu_frame.draws[1].begin, begin + 1216);
}

TEST_F(WidescreenMenu, AFrameStartEmptiesTheFrameThenRunsTheFrameHookAndTheGamesRoutine) {
  // The main projection, built at 4:3.
  lifted::Context ctx = zo2zori::testing::NewGuestContext();
  zo2zori::testing::SetArgs(ctx, {0x2b5880});
  zo2zori::testing::SetFloatArg(ctx, 0, 2.0f);
  zo2zori::testing::SetFloatArg(ctx, 1, 300.0f);
  zo2zori::testing::SetFloatArg(ctx, 2, 150.0f);
  zo2zori::testing::CallGuestFrom(ctx, 0x28ad48, 0x100000);
  Window(100, 60, 540, 160);
  Window(20, 200, 620, 220);
  Call(kGarageModel, {});
  ASSERT_EQ(g_menu_frame.draws.size(), 2u);
  const size_t capacity = g_menu_frame.draws.capacity();
  bool empty_when_run = false;
  kit_->Act(kMenuFrameStart, [&](lifted::Context&) {
    empty_when_run = g_menu_frame.draws.empty() && g_menu_frame.modals.empty() && !g_menu_frame.garage &&
                     !g_menu_frame.wide_window;
  });
  Aspect("16:9");
  StartFrame();
  EXPECT_TRUE(empty_when_run);
  EXPECT_EQ(g_menu_frame.draws.capacity(), capacity) << "the storage stays";
  EXPECT_FLOAT_EQ(ReadFloat(0x2b5880), 450.0f) << "the frame hook brought the projection up to 16:9";
}

TEST_F(WidescreenMenu, TheGarageFlagComesFromTheModelAndThePreviewPanelsMatrices) {
  struct Case {
    u32 ra;
    bool garage;
  };
  const Case cases[] = {{0x216948, true},  {0x216c5f, true},  {0x216c60, false}, {0x216947, false},
                        {0x1c53b0, true},  {0x1c56ff, true},  {0x1c5700, false}, {0x1d9da0, true},
                        {0x1da6ff, true},  {0x1da700, false}, {0x100000, false}};
  for (const Case& c : cases) {
    StartFrame();
    Call(0x1b3d90, {0x400000}, c.ra);
    EXPECT_EQ(g_menu_frame.garage, c.garage) << std::hex << c.ra;
  }
  StartFrame();
  Call(kGarageModel, {});
  EXPECT_TRUE(g_menu_frame.garage);
  EXPECT_EQ(kit_->Calls(kGarageModel).size(), 1u);
}

// ---- the PATH2 filter ----

// Menu data of one sprite (PACKED XYZ2) from (x0, y0) to (x1, y1), GS units.
std::vector<u32> MenuSprite(u32 x0, u32 y0, u32 x1, u32 y1) {
  Gif g;
  g.TagQ(2, 0, 1, Regs({5}), true).Xyz2(x0, y0, 0).Xyz2(x1, y1, 0);
  return g.w;
}
u32 Px(u32 pixels) { return 0x6c00 + 16 * pixels; }
u32 Line(u32 line) { return 0x7900 + 16 * line; }

std::pair<u32, u32> Filtered(std::vector<u32> words, u32 address) {
  Path2MenuFilter(words.data(), static_cast<u32>(words.size()), address);
  return {words[4] & 0xffff, words[8] & 0xffff};
}

TEST_F(WidescreenMenu, MenuDataTakesItsWindowsAnchor) {
  Aspect("16:9");
  StartFrame();
  const MenuDrawRecord left_header = *Window(0, 0, 250, 20);
  const MenuDrawRecord right_header = *Window(330, 0, 640, 20);
  const MenuDrawRecord dialog = *Window(100, 60, 540, 160);
  const MenuDrawRecord left_panel = *Window(20, 40, 300, 180);
  const MenuDrawRecord right_panel = *Window(330, 40, 620, 180);
  const MenuDrawRecord footer = *Window(20, 200, 620, 220);
  const u32 backdrop = Read32(kPacketPointer);
  Call(kVignette, {});

  // x = 0x7000: left 0x6f00, right 0x7900, centre 0x7400.
  const std::vector<u32> sprite = MenuSprite(0x7000, Line(80), 0x7000, Line(90));
  EXPECT_EQ(Filtered(sprite, left_header.begin).first, 0x6f00u);
  EXPECT_EQ(Filtered(sprite, right_header.begin + 16).first, 0x7900u);
  EXPECT_EQ(Filtered(sprite, dialog.end - 16).first, 0x7400u);
  EXPECT_EQ(Filtered(sprite, left_panel.begin).first, 0x7400u) << "side panels stay centred outside the garage";
  EXPECT_EQ(Filtered(sprite, backdrop).first, 0x7000u) << "the backdrop stays stretched";

  // The full-width window's halves keep to their edges: G 0x6d40, H 0x92c0.
  EXPECT_EQ(Filtered(MenuSprite(Px(20), Line(200), Px(620), Line(220)), footer.begin),
            std::make_pair(0x6cf0u, 0x9310u));
  EXPECT_EQ(Filtered(MenuSprite(Px(20), Line(200), Px(21), Line(220)), footer.begin),
            std::make_pair(0x6cf0u, 0x6cfcu));
  EXPECT_EQ(Filtered(MenuSprite(Px(619), Line(200), Px(620), Line(220)), footer.begin),
            std::make_pair(0x9304u, 0x9310u));
  std::vector<u32> tall = MenuSprite(Px(20), Line(200), Px(620), Line(220));
  Path2MenuFilter(tall.data(), static_cast<u32>(tall.size()), footer.begin);
  EXPECT_EQ(tall[5], Line(200)) << "y stays";

  // In the garage the side panels go to their sides.
  Call(kGarageModel, {});
  EXPECT_EQ(Filtered(sprite, left_panel.begin).first, 0x6f00u);
  EXPECT_EQ(Filtered(sprite, right_panel.begin).first, 0x7900u);

  // With "centered" menus every window stays centred, the full-width one too.
  zo2zori::SetSetting("menu_layout", "centered");
  EXPECT_EQ(Filtered(sprite, left_header.begin).first, 0x7400u);
  EXPECT_EQ(Filtered(MenuSprite(Px(20), Line(200), Px(620), Line(220)), footer.begin),
            std::make_pair(0x71f0u, 0x8e10u));
}

TEST_F(WidescreenMenu, MenuDataOutsideAnyWindowFollowsTheMenuRules) {
  Aspect("16:9");
  StartFrame();
  const u32 outside = 0x00700000;
  struct Case {
    const char* what;
    u32 x0, y0, x1, y1;
    u32 moved;
  };
  // Without the wide window or the garage.
  const Case plain[] = {
      {"a top bar on the left", Px(40), Line(4), Px(100), Line(20), 0x6c00 + 30 * 16},
      {"a top bar on the right", Px(400), Line(4), Px(460), Line(20), 0x9400 - 180 * 16},
      {"the bottom, no wide window", Px(40), Line(196), Px(100), Line(210), 0x8000 - 280 * 12},
      {"the middle", Px(40), Line(60), Px(100), Line(100), 0x8000 - 280 * 12},
  };
  for (const Case& c : plain) EXPECT_EQ(Filtered(MenuSprite(c.x0, c.y0, c.x1, c.y1), outside).first, c.moved) << c.what;

  Window(20, 200, 620, 220);  // the wide window
  Window(200, 80, 440, 140);  // a dialog
  Call(kGarageModel, {});
  const Case garage[] = {
      {"a footer", Px(40), Line(196), Px(100), Line(210), 0x6c00 + 30 * 16},
      {"left of the middle", Px(40), Line(30), Px(100), Line(60), 0x6c00 + 30 * 16},
      {"right of it", Px(400), Line(30), Px(460), Line(60), 0x9400 - 180 * 16},
      {"across it", Px(300), Line(30), Px(330), Line(60), 0x8000 - 20 * 12},
      {"inside the dialog", Px(210), Line(100), Px(230), Line(110), 0x8000 - 110 * 12},
      {"too high for a panel", Px(40), Line(10), Px(100), Line(30), 0x8000 - 280 * 12},
  };
  for (const Case& c : garage) {
    EXPECT_EQ(Filtered(MenuSprite(c.x0, c.y0, c.x1, c.y1), outside).first, c.moved) << c.what;
  }
}

TEST_F(WidescreenMenu, MenuScissorsStayCentredExceptForGaragePanels) {
  Aspect("16:9");
  StartFrame();
  const auto scissor = [](u32 x0, u32 x1) {
    Gif g;
    g.AD({{0x40, x0 | x1 << 16 | 223ull << 48}});
    Path2MenuFilter(g.w.data(), static_cast<u32>(g.w.size()), 0x00700000);
    return std::make_pair(g.w[4] & 0x7ff, g.w[4] >> 16 & 0x7ff);
  };
  EXPECT_EQ(scissor(101, 198), std::make_pair(155u, 229u)) << "centre";
  Call(kGarageModel, {});
  EXPECT_EQ(scissor(101, 198), std::make_pair(75u, 149u)) << "a left panel's";
  EXPECT_EQ(scissor(441, 538), std::make_pair(490u, 564u)) << "a right panel's";
  EXPECT_EQ(scissor(300, 330), std::make_pair(305u, 328u)) << "across the middle: centre";
}

TEST_F(WidescreenMenu, TheFilterLeavesImagesFourThreePicturesAndShortDataAlone) {
  Aspect("16:9");
  StartFrame();
  const u32 xy = 0x7000 | 0x8000u << 16;
  Gif image;
  image.TagQ(2, 2, 0, 0, true).Words4(xy, xy, xy, xy).Words4(xy, xy, xy, xy);
  std::vector<u32> words = image.w;
  Path2MenuFilter(words.data(), static_cast<u32>(words.size()), 0x700000);
  EXPECT_EQ(words, image.w);
  // An image followed by more data is walked: the image is skipped, what follows moves.
  image.TagQ(1, 0, 1, Regs({5}), true).Xyz2(0x7000, 0x8000, 0);
  words = image.w;
  Path2MenuFilter(words.data(), static_cast<u32>(words.size()), 0x700000);
  EXPECT_EQ(words[8], xy);
  EXPECT_EQ(words[16] & 0xffff, 0x7400u);

  const std::vector<u32> sprite = MenuSprite(0x7000, Line(80), 0x7000, Line(90));
  words = sprite;
  Path2MenuFilter(words.data(), 3, 0x700000);
  EXPECT_EQ(words, sprite);
  Aspect("4:3");
  Path2MenuFilter(words.data(), static_cast<u32>(words.size()), 0x700000);
  EXPECT_EQ(words, sprite);
}

TEST_F(WidescreenMenu, TheFilterReadsTheFrameBeforeWhileTheNextOneStarts) {
  Aspect("16:9");
  const std::vector<u32> sprite = MenuSprite(0x7000, Line(80), 0x7000, Line(90));
  StartFrame();
  const u32 address = Window(0, 0, 250, 20)->begin;  // a left header
  EXPECT_EQ(Filtered(sprite, address).first, 0x6f00u);
  // The next frame has begun and drawn nothing yet: its data has not been sent, the last one's
  // may still be on its way.
  StartFrame();
  EXPECT_EQ(Filtered(sprite, address).first, 0x6f00u);
  // Once the new frame has a window there, its record wins.
  Window(330, 0, 640, 20);
  EXPECT_EQ(Filtered(sprite, address).first, 0x7900u);
  // Two starts later nothing holds the address any more.
  StartFrame();
  StartFrame();
  EXPECT_EQ(Filtered(sprite, address).first, 0x7400u);
}

}  // namespace
}  // namespace kv2::test
