// Tests on a real X server: the Xvfb that the CTest fixture `xvfb` starts for the run
// (tests/support/xvfb.py; declare the program with XVFB in zo2zori_add_gtest), the X tools the
// tests look through (xwd for screenshots, read with ImageMagick; xdotool for real key presses),
// and SDL's window from outside.
//
//   void SetUp() override { if (!UseXvfb()) return; }  // skipped (or failed, see below)
//
// Without the fixture's server or a tool, the test is skipped naming what is missing; under
// CI=true or ZO2ZORI_REQUIRE_FIXTURES=1 it fails instead.
#pragma once

#include <string>
#include <vector>

#include "zo2zori/types.h"

struct SDL_Window;
union SDL_Event;

namespace zo2zori::testing {

// Points DISPLAY at the fixture's Xvfb; false (the test skipped or failed) when none runs. The X
// tools are found with RequireTool (tests/fixtures/fixture.h).
bool UseXvfb();

// A picture of one X window as xwd takes it from the server.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<u8> rgb;  // width x height x 3
  // 0xRRGGBB at (x, y).
  u32 Pixel(int x, int y) const;
};
// The window's picture; empty (width 0) with a test failure when xwd or ImageMagick fail.
Screenshot CaptureWindow(SDL_Window* window);
// The same of any X window, by its id.
Screenshot CaptureXWindow(unsigned long id);
// The X window id of an SDL window (0 when it has none).
unsigned long XWindowOf(SDL_Window* window);
// A round trip on the SDL window's own X connection: every event the server sent it before (the
// key presses of an xdotool that has ended, say) is then in SDL's hands for the next pump,
// however slowly the server goes. A test failure when the window has no X connection.
void SyncX(SDL_Window* window);
// The id of the top-level window (a child of the root) named exactly so, as xwininfo lists the
// screen's windows; 0 when there is none.
unsigned long FindXWindow(const std::string& name);

// Events for a window as SDL would report them, put on SDL's queue stamped with the time now (a
// test failure when SDL refuses one); the caller pumps. A mouse button pressed or released at
// (x, y); a window event (SDL_WINDOWEVENT_ENTER, _LEAVE, _FOCUS_LOST ...).
void PushEvent(SDL_Event event);
void PushMouseButton(SDL_Window* window, bool down, u8 button, int x, int y);
void PushWindowEvent(SDL_Window* window, u8 what);

}  // namespace zo2zori::testing
