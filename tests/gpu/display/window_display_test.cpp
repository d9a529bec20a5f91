// The SDL window and its input on a real X server (the run's Xvfb): hotkeys, the mouse records,
// relative mode and focus, closing, real key presses through xdotool, the title as X sees it,
// placement, and the game's pointer; and the SDL display's pictures as xwd reads them back from the
// server: letterboxing, the overlay's places, vsync and a movie frame. Events are injected with
// SDL_PushEvent, which reaches the window exactly as SDL's own events do but leaves SDL's keyboard
// state alone: KeyDown is checked with keys pressed on the X server.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gpu/display/display.h"
#include "gpu/display/window_display.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/xvfb.h"

namespace ps2gpu {
namespace {

using zo2zori::testing::CommandOutput;
using zo2zori::testing::OutputCapture;

// Fixture with a fresh 640 x 448 window per test, already focused and showing one black picture.
// The helpers inject an event and then pump once, so a test can check the result on the very next
// line.
class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // gtest runs TearDown after this early return too, which works because reset() on an empty
    // pointer does nothing.
    if (!zo2zori::testing::UseXvfb()) return;
    UseControllers(false);
    std::string why;
    display = CreateSdlDisplay("window test", 640, 448, &why);
    ASSERT_NE(display, nullptr) << why;
    // The window belongs to the display: it is borrowed here for event ids and SDL queries, and
    // the pointer is dead once TearDown resets the display.
    window = dynamic_cast<SdlWindowDisplay*>(display.get())->Window();
    ASSERT_NE(window, nullptr);
    // The picture fills the window's height: 597 x 448 at x 21 (4:3 in 640 x 448).
    const std::vector<u32> picture(640 * 448, 0xFF000000);
    // The position checks depend on this present, because the mouse is mapped onto the picture as
    // placed. The height gives a width of 448 x 4/3 = 597.33, cut to 597, and the left bar is (640
    // - 597) / 2 = 21.5, cut to 21.
    display->Present(picture.data(), 640, 448);
    // The X server grants focus asynchronously. Relative mode and the xdotool keys need it, so no
    // test body starts before it has arrived.
    ASSERT_TRUE(PumpUntil([&] { return display->Focused(); })) << "the window never had the focus";
  }
  void TearDown() override {
    display.reset();
    UseControllers(true);
  }

  // Pumps until `done` holds, however long the X server takes (what never comes hangs the
  // test); always true.
  template <typename Done>
  bool PumpUntil(Done done) {
    for (;;) {
      display->Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // The pump is part of the helper because a pushed event just sits in SDL's queue until the
  // display drains it.
  void Push(SDL_Event event) {
    zo2zori::testing::PushEvent(event);
    display->Pump();
  }
  // The modifiers travel inside the event, since a pushed event does not change SDL's own modifier
  // state. The keycode stays 0, so the hotkeys have to be recognised by scancode. No key-up is
  // sent: a second call with `repeat` false counts as a new press, and one with `repeat` true as
  // the key being held.
  void Key(SDL_Scancode code, u16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    Push(e);
  }
  void Button(bool down, u8 button, int x, int y) {
    zo2zori::testing::PushMouseButton(window, down, button, x, y);
    display->Pump();
  }
  // The position and the relative amounts are independent here, so a test can give values that
  // disagree and see which pair the display used.
  void Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
  }
  // This is an injected notice alone: X itself is not told, so a pushed focus loss leaves the real
  // focus where it was.
  void WindowEvent(u8 what) {
    zo2zori::testing::PushWindowEvent(window, what);
    display->Pump();
  }
  // Taking consumes: presses, motion and wheel start again from zero afterwards. A test that
  // checks several fields of one moment must keep the returned record and not take twice.
  Display::MouseState TakeMouse() {
    Display::MouseState m;
    EXPECT_TRUE(display->TakeMouse(&m));
    return m;
  }
  // The panel's record is filled from the same events as the game's but is taken separately, so
  // emptying one leaves the other whole. Its position is in window pixels, not a fraction of the
  // picture.
  Display::PanelMouse TakePanel() {
    Display::PanelMouse m;
    EXPECT_TRUE(display->TakePanelMouse(&m));
    return m;
  }

  std::unique_ptr<Display> display;
  SDL_Window* window = nullptr;
};

TEST_F(SdlWindow, HotkeysToggleAndLatchOnce) {
  // Alt + Enter toggles fullscreen once however long it is held, and sets no latch.
  EXPECT_FALSE(display->Fullscreen());
  Key(SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_TRUE(display->Fullscreen());
  Key(SDL_SCANCODE_RETURN, KMOD_LALT, true);
  Key(SDL_SCANCODE_RETURN, KMOD_LALT, true);
  EXPECT_TRUE(display->Fullscreen());
  // The other Alt key works too, and a new press, unlike the repeats above, toggles back.
  Key(SDL_SCANCODE_RETURN, KMOD_RALT);
  EXPECT_FALSE(display->Fullscreen());
  Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(display->Fullscreen()) << "Enter alone";
  EXPECT_FALSE(display->TakeCapture());
  EXPECT_FALSE(display->TakeTexturePackToggle());
  EXPECT_FALSE(display->TakeFpsToggle());

  // Each latch: true once, however often its key went down before the take; repeats never count.
  const struct {
    SDL_Scancode key;
    // A pointer to member lets one loop drive the three takes, each paired with its own key.
    bool (Display::*take)();
  } kLatches[] = {{SDL_SCANCODE_F12, &Display::TakeCapture},
                  {SDL_SCANCODE_TAB, &Display::TakeTexturePackToggle},
                  {SDL_SCANCODE_F1, &Display::TakeFpsToggle}};
  for (const auto& latch : kLatches) {
    Key(latch.key);
    // Two presses before one take must still give a single true: the latch is a flag, not a count.
    Key(latch.key);
    EXPECT_TRUE((display.get()->*latch.take)()) << latch.key;
    EXPECT_FALSE((display.get()->*latch.take)()) << latch.key;
    Key(latch.key, KMOD_NONE, true);
    EXPECT_FALSE((display.get()->*latch.take)()) << latch.key << " repeated";
  }
  EXPECT_FALSE(display->TakeCapture()) << "Tab and F1 set only their own latch";
}

TEST_F(SdlWindow, MouseButtonsWheelAndPosition) {
  Button(true, SDL_BUTTON_LEFT, 320, 224);
  Button(true, SDL_BUTTON_RIGHT, 320, 224);
  Button(true, SDL_BUTTON_X1, 320, 224);  // not one of the three
  Display::MouseState m = TakeMouse();
  EXPECT_TRUE(m.inside);
  EXPECT_TRUE(m.moved);
  // The bits are left 1, middle 2 and right 4, so left and right make 5; X1 adds nothing to either
  // field.
  EXPECT_EQ(m.held, 5u);
  EXPECT_EQ(m.pressed, 5u);
  // The window's centre is not quite the picture's: 299 / 597 is about 0.501, because the left bar
  // was cut down to 21.
  EXPECT_FLOAT_EQ(m.x, (320.0f - 21.0f) / 597.0f);
  EXPECT_FLOAT_EQ(m.y, 0.5f);
  Display::PanelMouse p = TakePanel();
  EXPECT_EQ(p.held, 5u);
  EXPECT_FLOAT_EQ(p.x, 320);
  EXPECT_FLOAT_EQ(p.y, 224);

  // Taken: presses and motion cleared, held buttons kept.
  Button(false, SDL_BUTTON_LEFT, 320, 224);
  m = TakeMouse();
  EXPECT_EQ(m.held, 4u);
  EXPECT_EQ(m.pressed, 0u);
  EXPECT_FALSE(m.moved);
  // The picture's left edge and the bottom end of its range: (21 - 21) / 597 = 0 and 448 / 448 =
  // 1.
  Button(true, SDL_BUTTON_MIDDLE, 21, 448);
  m = TakeMouse();
  EXPECT_EQ(m.pressed, 2u);
  EXPECT_FLOAT_EQ(m.x, 0);
  EXPECT_FLOAT_EQ(m.y, 1);

  // The wheel: the vertical amount, negated when SDL says the direction is flipped.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = SDL_GetWindowID(window);
  wheel.wheel.y = 1;
  wheel.wheel.preciseY = 1.5f;
  Push(wheel);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  // `y` is still 1 in this second event. The precise amounts add up to 1.5 - 0.5 = 1.0, while the
  // whole steps would cancel to 0, so the sum shows that `preciseY` is the one used.
  wheel.wheel.preciseY = 0.5f;
  Push(wheel);
  EXPECT_FLOAT_EQ(TakeMouse().wheel, 1.0f);
  EXPECT_FLOAT_EQ(TakePanel().wheel, 1.0f);
  EXPECT_FLOAT_EQ(TakeMouse().wheel, 0.0f);
}

TEST_F(SdlWindow, LeavingClearsBothLosingFocusOnlyTheGames) {
  Button(true, SDL_BUTTON_LEFT, 100, 100);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(TakeMouse().held, 0u);
  Display::PanelMouse p = TakePanel();
  // The panel keeps the button through a focus loss because the pointer is still over the window;
  // leaving is what drops it.
  EXPECT_EQ(p.held, 1u);
  EXPECT_TRUE(p.inside);
  WindowEvent(SDL_WINDOWEVENT_LEAVE);
  const Display::MouseState m = TakeMouse();
  p = TakePanel();
  EXPECT_FALSE(m.inside);
  EXPECT_FALSE(p.inside);
  EXPECT_EQ(p.held, 0u);
  Motion(50, 60, 1, 1);
  EXPECT_TRUE(TakeMouse().inside) << "back over the window";
}

TEST_F(SdlWindow, RelativeModeOnlyWhileFocused) {
  // Gives the position a known start, and the take clears the `moved` flag this motion set, so
  // that the check below sees relative motion alone.
  Motion(100, 100, 0, 0);
  TakeMouse();
  display->SetMouseCaptured(true);
  display->Pump();
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
  Motion(300, 200, 5, -3);
  Motion(310, 210, 2, 1);
  Display::MouseState m = TakeMouse();
  // Both motions are summed until the take: 5 + 2 = 7 and -3 + 1 = -2. Their absolute positions,
  // 300,200 and 310,210, are ignored.
  EXPECT_FLOAT_EQ(m.dx, 7);
  EXPECT_FLOAT_EQ(m.dy, -2);
  EXPECT_FALSE(m.moved) << "relative motion leaves the position alone";
  EXPECT_FLOAT_EQ(m.x, (100.0f - 21.0f) / 597.0f);
  Button(true, SDL_BUTTON_LEFT, 200, 100);
  m = TakeMouse();
  EXPECT_TRUE(m.moved) << "a button still places the pointer";
  EXPECT_FLOAT_EQ(m.x, (200.0f - 21.0f) / 597.0f);

  // Another window takes the focus: relative mode ends until the focus comes back.
  SDL_Window* other = SDL_CreateWindow("other", 0, 0, 100, 100, 0);
  ASSERT_NE(other, nullptr) << SDL_GetError();
  // A real focus change through X, not a pushed event, because relative mode follows the actual
  // focus.
  SDL_SetWindowInputFocus(other);
  ASSERT_TRUE(PumpUntil([&] { return !display->Focused(); }));
  // One more pump, so the check does not depend on whether a pump handles the focus before or
  // after it settles the relative mode.
  display->Pump();
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  EXPECT_EQ(TakeMouse().held, 0u) << "the focus loss took the game's buttons";
  // Without the focus the same kind of event counts as absolute again, although the capture is
  // still asked for.
  Motion(400, 224, 3, 0);
  m = TakeMouse();
  EXPECT_TRUE(m.moved);
  EXPECT_FLOAT_EQ(m.x, (400.0f - 21.0f) / 597.0f);
  // SetMouseCaptured is not called again: the wish outlives the focus loss and takes effect when
  // the focus returns.
  SDL_SetWindowInputFocus(window);
  ASSERT_TRUE(PumpUntil([&] { return display->Focused(); }));
  display->Pump();
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
  display->SetMouseCaptured(false);
  display->Pump();
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  SDL_DestroyWindow(other);
}

TEST_F(SdlWindow, ACloseIsReportedOnceAndSticks) {
  OutputCapture err;
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(display->Pump());
  // 0x200 is SDL_WINDOWEVENT and SDL_QUIT is 0x100, so the line comes from the first close, and
  // the quit that follows adds no second one.
  EXPECT_EQ(err.Text(), "[window] closed (SDL event 0x200)\n");
  const std::vector<u32> picture(64 * 64, 0);
  EXPECT_FALSE(display->Present(picture.data(), 64, 64));
  const std::vector<u8> plane(64 * 64, 16);
  // One buffer serves as all three planes: luma needs 64 x 64 = 4096 bytes and each chroma plane
  // 32 x 32 = 1024.
  EXPECT_FALSE(display->PresentYuv420(plane.data(), 64, plane.data(), plane.data(), 32, 64, 64, false));
  EXPECT_FALSE(display->Pump());
}

TEST_F(SdlWindow, KeyDownFollowsRealKeys) {
  if (zo2zori::testing::RequireTool("xdotool", "xdotool").empty()) return;
  EXPECT_FALSE(display->KeyDown(SDL_SCANCODE_A));
  CommandOutput("xdotool keydown a");
  // The press travels from xdotool through the X server to SDL, so its arrival has to be waited
  // for.
  ASSERT_TRUE(PumpUntil([&] { return display->KeyDown(SDL_SCANCODE_A); }));
  EXPECT_FALSE(display->KeyDown(SDL_SCANCODE_B));
  CommandOutput("xdotool keyup a");
  ASSERT_TRUE(PumpUntil([&] { return !display->KeyDown(SDL_SCANCODE_A); }));
  CommandOutput("xdotool key F12");
  // The condition consumes the latch, which is fine because the wait ends at the first true.
  ASSERT_TRUE(PumpUntil([&] { return display->TakeCapture(); })) << "a real F12 press";
  // Just below and just past the valid scancodes: both must answer false and not index SDL's key
  // array out of bounds.
  EXPECT_FALSE(display->KeyDown(-1));
  EXPECT_FALSE(display->KeyDown(SDL_NUM_SCANCODES));
}

TEST_F(SdlWindow, TitleAndPlacementAreAppliedByThePump) {
  if (zo2zori::testing::RequireTool("xprop", "x11-utils").empty()) return;
  const std::string id = std::to_string(zo2zori::testing::XWindowOf(window));
  display->SetTitle("PS2 port");
  EXPECT_EQ(CommandOutput("xprop -id " + id + " WM_NAME"), "WM_NAME(STRING) = \"window test\"\n")
      << "queued until the next pump";
  display->Pump();
  EXPECT_EQ(CommandOutput("xprop -id " + id + " WM_NAME"), "WM_NAME(STRING) = \"PS2 port\"\n");

  OutputCapture err;
  display->SetPlacement(40, 30, 800, 600, true);
  display->Raise();
  // X applies a resize in its own time, so the new size is awaited before the log line, aspect and
  // flags are checked.
  ASSERT_TRUE(PumpUntil([&] { return display->PixelWidth() == 800 && display->PixelHeight() == 600; }));
  EXPECT_NE(err.Text().find("[window] placed at 40,30, 800x600, borderless\n"), std::string::npos) << err.Text();
  EXPECT_FLOAT_EQ(display->WindowAspect(), 800.0f / 600.0f);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS, static_cast<Uint32>(SDL_WINDOW_BORDERLESS));
}

TEST_F(SdlWindow, TheGamesPointerFollowsThePictureAndTheOverlay) {
  OutputCapture err;
  std::vector<u32> art(32 * 32, 0xFF0000FF);
  display->SetCursorArt(art, 32, 32, 16, 8);
  display->ShowGameCursor(true);
  display->Pump();
  EXPECT_NE(err.Text().find("[display] the game's pointer at 20x20\n"), std::string::npos) << err.Text();
  SDL_Cursor* game = SDL_GetCursor();
  EXPECT_NE(game, SDL_GetDefaultCursor());
  display->Pump();
  const std::string text = err.Text();
  // First and last occurrence at the same place means exactly one. The earlier check has already
  // ruled out that both are missing.
  EXPECT_EQ(text.find("the game's pointer"), text.rfind("the game's pointer")) << "made once for a height";

  // A centred overlay (a host menu) brings the system arrow back; hiding the pointer hides it
  // unless a menu is up.
  display->SetOverlayCentred(true);
  display->Pump();
  EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
  // SDL_QUERY reports the visibility without changing it.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  display->HidePointer(true);
  display->Pump();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "a menu is up";
  // The hide asked for while the menu was up was remembered: ending the menu is enough to make it
  // act.
  display->SetOverlayCentred(false);
  display->Pump();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  display->HidePointer(false);
  display->Pump();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  // The game's pointer comes back without another ShowGameCursor call, since that wish was still
  // on under the menu.
  EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor());
  display->ShowGameCursor(false);
  display->Pump();
  EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
}


// ---- the SDL display's pictures, read back from the X server ----

class SdlPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!zo2zori::testing::UseXvfb()) return;
    if (zo2zori::testing::RequireTool("xwd", "x11-apps").empty()) return;
    if (zo2zori::testing::RequireTool("convert", "imagemagick").empty()) return;
    UseControllers(false);
    // The renderer starts with vsync on, so that the first present's switching it off shows.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    std::string why;
    display = CreateSdlDisplay("pictures", 1920, 1080, &why);
    ASSERT_NE(display, nullptr) << why;
    window = dynamic_cast<SdlWindowDisplay*>(display.get())->Window();
    // Nothing is presented in this set-up, unlike in SdlWindow, because the vsync test must see
    // the renderer before its first present.
    while (!(display->PixelWidth() == 1920 && display->Focused())) {
      display->Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(display->PixelWidth(), 1920);
    ASSERT_EQ(display->PixelHeight(), 1080);
  }
  void TearDown() override {
    display.reset();
    UseControllers(true);
  }

  // Presents a 640 x 448 picture of one colour and reads the window back.
  zo2zori::testing::Screenshot Show(u32 colour = kPicture) {
    // The colour constants carry no alpha so that they compare directly with what Pixel returns;
    // full opacity is added here.
    const std::vector<u32> picture(640 * 448, 0xFF000000 | colour);
    EXPECT_TRUE(display->Present(picture.data(), 640, 448));
    display->Pump();
    return zo2zori::testing::CaptureWindow(window);
  }
  // Asks SDL's renderer itself, not display->Vsync(), so the tests see what is in force and not
  // what was wished for. Should the query fail, the zeroed flags read as off.
  bool VsyncOn() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(window), &info);
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }

  // Three different bytes, so a picture read back with its channels swapped would not match.
  static constexpr u32 kPicture = 0x20C040;
  static constexpr u32 kOverlay = 0xFF00FF;
  std::unique_ptr<Display> display;
  SDL_Window* window = nullptr;
};

TEST_F(SdlPictures, LetterboxedToTheAspect) {
  EXPECT_EQ(display->Describe(), "SDL's opengl renderer (no GPU display)");
  auto shot = Show();
  ASSERT_EQ(shot.width, 1920);
  ASSERT_EQ(shot.height, 1080);
  // 4:3 in 1920 x 1080: 1440 x 1080 at x 240.
  EXPECT_EQ(shot.Pixel(239, 540), 0u);
  EXPECT_EQ(shot.Pixel(240, 540), kPicture);
  // The last picture column is 240 + 1440 - 1 = 1679. Each edge is checked on both sides, so a
  // shift of one pixel fails.
  EXPECT_EQ(shot.Pixel(1679, 540), kPicture);
  EXPECT_EQ(shot.Pixel(1680, 540), 0u);
  EXPECT_EQ(shot.Pixel(960, 0), kPicture);
  EXPECT_EQ(shot.Pixel(960, 1079), kPicture);

  // 2.0: 1920 x 960 at y 60.
  display->SetAspect(2.0f);
  shot = Show();
  EXPECT_EQ(shot.Pixel(960, 59), 0u);
  EXPECT_EQ(shot.Pixel(960, 60), kPicture);
  EXPECT_EQ(shot.Pixel(960, 1019), kPicture);
  EXPECT_EQ(shot.Pixel(960, 1020), 0u);
  EXPECT_EQ(shot.Pixel(0, 540), kPicture);

  // The mouse maps onto the picture as it was placed.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 960;
  // Row 60 is the picture's top under the new aspect, giving 0. The earlier full-height placement
  // would give 60 / 1080, about 0.056, so a stale mapping shows.
  e.motion.y = 60;
  SDL_PushEvent(&e);
  display->Pump();
  Display::MouseState m;
  display->TakeMouse(&m);
  EXPECT_FLOAT_EQ(m.x, 0.5f);
  EXPECT_FLOAT_EQ(m.y, 0.0f);
}

TEST_F(SdlPictures, TheOverlaysPlaces) {
  // Both placement flags are set on every call so that no case inherits the previous one's. A
  // non-zero `pixels` gives the buffer a length that need not match w x h.
  const auto overlay = [&](u32 w, u32 h, bool right, bool centred, size_t pixels = 0) {
    display->SetOverlayRight(right);
    display->SetOverlayCentred(centred);
    display->SetOverlay(std::vector<u32>(pixels != 0 ? pixels : size_t{w} * h, 0xFF000000 | kOverlay), w, h);
    return Show();
  };
  // The margin is 16. Right-aligned: 1920 - 16 - 300 = 1604. Centred: (1920 - 800) / 2 = 560 and
  // (1080 - 600) / 2 = 240. At 2000 wide, centring would start left of the window, and at 1890
  // right-aligning would give x 14, inside the margin; both fall back to 16,16.
  const struct {
    const char* what;
    u32 w, h;
    bool right, centred;
    int x, y;
  } kPlaces[] = {
      {"top left", 300, 200, false, false, 16, 16},
      {"right-aligned", 300, 200, true, false, 1604, 16},
      {"centred", 800, 600, false, true, 560, 240},
      {"centred but wider than the window", 2000, 100, false, true, 16, 16},
      {"right-aligned without room", 1890, 50, true, false, 16, 16},
  };
  for (const auto& c : kPlaces) {
    const auto shot = overlay(c.w, c.h, c.right, c.centred);
    ASSERT_EQ(shot.width, 1920) << c.what;
    // Clipped to the window: the 2000-wide overlay would end at column 2015, so its last visible
    // column is 1919.
    const int right = std::min<int>(c.x + static_cast<int>(c.w), 1920) - 1;
    const int bottom = c.y + static_cast<int>(c.h) - 1;
    EXPECT_EQ(shot.Pixel(c.x, c.y), kOverlay) << c.what;
    EXPECT_EQ(shot.Pixel(right, bottom), kOverlay) << c.what;
    EXPECT_NE(shot.Pixel(c.x - 1, c.y), kOverlay) << c.what;
    EXPECT_NE(shot.Pixel(c.x, c.y - 1), kOverlay) << c.what;
    // An overlay that reaches the window's last column has no pixel to its right to read.
    if (right < 1919) {
      EXPECT_NE(shot.Pixel(right + 1, bottom), kOverlay) << c.what;
    }
    EXPECT_NE(shot.Pixel(c.x, bottom + 1), kOverlay) << c.what;
  }
  // A picture shorter than its size is dropped: nothing drawn over the game picture.
  const auto shot = overlay(300, 200, false, false, 300 * 200 - 1);
  // This point is in the left bar, so black means that neither the short overlay nor the previous
  // case's, which also began at 16,16, is drawn. The next point lies inside both the would-be
  // overlay and the picture.
  EXPECT_EQ(shot.Pixel(16, 16), 0u);
  EXPECT_EQ(shot.Pixel(300, 100), kPicture);
}

TEST_F(SdlPictures, VsyncOffAtTheFirstPresentThenAsAsked) {
  EXPECT_TRUE(VsyncOn()) << "the renderer as made";
  Show();
  EXPECT_FALSE(VsyncOn()) << "the first present applies the wish (off)";
  display->SetVsync(true);
  EXPECT_FALSE(VsyncOn()) << "not before the next present";
  Show();
  EXPECT_TRUE(VsyncOn());
  EXPECT_TRUE(display->Vsync());
}

// A movie frame in BT.601 studio range: red (Y 81, Cb 90, Cr 240) on the left half, blue (Y 41,
// Cb 240, Cr 110) on the right; shown letterboxed like any picture.
TEST_F(SdlPictures, AMovieFrame) {
  // A 4:3 frame, so it is placed at x 240 and 1440 wide, and the colour split at column 32 lands
  // on window column 960.
  const u32 w = 64, h = 48;
  std::vector<u8> y(w * h), cb(w / 2 * h / 2), cr(w / 2 * h / 2);
  for (u32 row = 0; row < h; ++row) {
    for (u32 col = 0; col < w; ++col) y[row * w + col] = col < w / 2 ? 81 : 41;
  }
  for (u32 row = 0; row < h / 2; ++row) {
    for (u32 col = 0; col < w / 2; ++col) {
      // The chroma planes are half size both ways, 32 x 24, so their split is at column 16. `row *
      // w / 2` is exact because w is even.
      cb[row * w / 2 + col] = col < w / 4 ? 90 : 240;
      cr[row * w / 2 + col] = col < w / 4 ? 240 : 110;
    }
  }
  ASSERT_TRUE(display->PresentYuv420(y.data(), w, cb.data(), cr.data(), w / 2, w, h, false));
  display->Pump();
  const auto shot = zo2zori::testing::CaptureWindow(window);
  ASSERT_EQ(shot.width, 1920);
  // Compares channel by channel with a tolerance of 8, since the conversion from YCbCr rounds and
  // pure red or blue need not come back exactly.
  const auto near = [](u32 got, u32 want) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
      if (std::abs(a - b) > 8) return false;
    }
    return true;
  };
  // Columns 600 and 1320 are the middles of the two halves, 240 + 360 and 960 + 360, far from the
  // split where scaling may blend the colours.
  EXPECT_PRED2(near, shot.Pixel(600, 540), 0xFF0000u);
  EXPECT_PRED2(near, shot.Pixel(1320, 540), 0x0000FFu);
  EXPECT_EQ(shot.Pixel(239, 540), 0u);
  EXPECT_EQ(shot.Pixel(1680, 540), 0u);
}

}  // namespace
}  // namespace ps2gpu
