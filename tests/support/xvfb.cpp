/*
 * Ties a test to the X server named in a state file, then lets it look at an SDL window from
 * outside and feed SDL events. UseXvfb comes first, as it sets the environment from which SDL
 * picks its display. Pictures go from an SDL window to its X id, through a shell pipeline, into a
 * parsed Screenshot. Problems become gtest failures or skips at the point where they occur, and
 * the functions that return something then hand back false, 0 or an empty picture.
 */
#include "tests/support/xvfb.h"

#ifndef ZO2ZORI_MESA_SWRAST
#define ZO2ZORI_MESA_SWRAST "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"
#endif
#ifndef ZO2ZORI_XVFB_STATE
#error "ZO2ZORI_XVFB_STATE must name the state file of the tests' Xvfb"
#endif

#include <gtest/gtest.h>
// After gtest: the X11 headers under SDL_syswm.h define macros (None, Bool) that gtest's own
// headers would trip over.
#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

// GTEST_FAIL and GTEST_SKIP return from the function they stand in, which must be void, hence this
// helper. Only the helper is left, so the caller still has to return by itself.
void Missing(const std::string& text) {
  if (FixturesRequired()) {
    GTEST_FAIL() << text << " (required under CI=true or ZO2ZORI_REQUIRE_FIXTURES=1)";
  }
  GTEST_SKIP() << text;
}

}  // namespace

// Call it before SDL's video starts: SDL reads DISPLAY and SDL_VIDEODRIVER at that point, and
// later changes do not move an open connection.
bool UseXvfb() {
  const char* state = ZO2ZORI_XVFB_STATE;
  std::ifstream in(state);
  std::string line, display;
  while (std::getline(in, line)) {
    // "DISPLAY=:99" gives ":99"; if several such lines exist, the last one wins.
    if (line.rfind("DISPLAY=", 0) == 0) display = line.substr(8);
  }
  // A file that cannot be opened yields no lines, so it ends here too.
  if (display.empty()) {
    Missing(std::string("no Xvfb running (") + state +
            " is missing: Xvfb is not installed (package xvfb), or the test ran outside ctest, whose fixture "
            "test xvfb_start starts it)");
    return false;
  }
  ::setenv("DISPLAY", display.c_str(), 1);
  ::unsetenv("SDL_VIDEODRIVER");
  // Mesa's software GL driver keeps a few allocations to the end of the process and is unloaded
  // before LeakSanitizer looks: held open here, its name stays known to the leak suppressions.
  static void* const mesa = ::dlopen(ZO2ZORI_MESA_SWRAST, RTLD_NOW | RTLD_LOCAL);
  (void)mesa;
  return true;
}

// Outside the picture the result is 0xFFFFFFFF, which no real pixel can equal because those use
// only the low 24 bits. An empty Screenshot answers so everywhere.
u32 Screenshot::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
  // Rows are packed without padding: with width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 =
  // 27.
  const size_t at = (static_cast<size_t>(y) * width + x) * 3;
  return static_cast<u32>(rgb[at]) << 16 | static_cast<u32>(rgb[at + 1]) << 8 | rgb[at + 2];
}

unsigned long XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct before filling it in, and refuses the query if it is not
  // set.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}

void SyncX(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    ADD_FAILURE() << "the window has no X connection";
    return;
  }
  // SDL loads libX11 privately: the same library, opened here, gives its XSync.
  static void* const x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  using XSyncFunction = int (*)(void*, int);
  const auto sync = x11 != nullptr ? reinterpret_cast<XSyncFunction>(::dlsym(x11, "XSync")) : nullptr;
  if (sync == nullptr) {
    ADD_FAILURE() << "libX11's XSync could not be found";
    return;
  }
  // The 0 tells XSync not to discard queued events; otherwise the very events being waited for
  // would be lost.
  sync(info.info.x11.display, 0);
}

unsigned long FindXWindow(const std::string& name) {
  // Lines of the root's children: `     0x200002 "name": ("res" "class")  534x142+373+294  +373+294`.
  int status = 0;
  const std::string tree = CommandOutput("xwininfo -root -children 2>/dev/null", &status);
  if (status != 0) return 0;
  std::istringstream lines(tree);
  std::string line;
  // The blank before and the colon after make the match exact: the quoted "res" and "class"
  // strings further along the line lack them.
  const std::string quoted = " \"" + name + "\":";
  while (std::getline(lines, line)) {
    const size_t at = line.find(quoted);
    if (at == std::string::npos) continue;
    const size_t start = line.find("0x");
    // The id precedes the name, so a "0x" found only later, such as inside the title, is not an
    // id.
    if (start == std::string::npos || start > at) continue;
    return std::strtoul(line.c_str() + start, nullptr, 16);
  }
  return 0;
}

Screenshot CaptureWindow(SDL_Window* window) {
  const unsigned long id = XWindowOf(window);
  if (id == 0) {
    ADD_FAILURE() << "the SDL window has no X window";
    return Screenshot{};
  }
  return CaptureXWindow(id);
}

Screenshot CaptureXWindow(unsigned long id) {
  Screenshot shot;
  // P6 from ImageMagick: "P6", width, height and 255, blank-separated, "#" comments between them,
  // one blank, then the RGB bytes.
  int status = 0;
  const std::string ppm =
      CommandOutput("xwd -silent -id " + std::to_string(id) + " | convert xwd:- ppm:- 2>/dev/null", &status);
  size_t at = 0;
  // Loops because a comment can be followed by blanks or another comment. At the end of the data
  // it returns an empty string, which atoi turns into 0. It stops on the blank after a token
  // without consuming it.
  const auto token = [&] {
    for (;;) {
      while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
      if (at >= ppm.size() || ppm[at] != '#') break;
      while (at < ppm.size() && ppm[at] != '\n') ++at;
    }
    const size_t start = at;
    while (at < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
    return ppm.substr(start, at - start);
  };
  const std::string magic = token();
  shot.width = std::atoi(token().c_str());
  shot.height = std::atoi(token().c_str());
  const int maxval = std::atoi(token().c_str());
  // Skips exactly one blank: pixel bytes may themselves look like whitespace, so skipping more
  // could eat into the picture.
  const size_t start = at + 1;
  const size_t bytes = static_cast<size_t>(shot.width) * shot.height * 3;
  // A maxval of 255 means one byte per sample, which the size sum relies on: 534 x 142 needs
  // 227484 bytes after the header.
  if (status != 0 || magic != "P6" || maxval != 255 || shot.width <= 0 || ppm.size() < start + bytes) {
    ADD_FAILURE() << "xwd | convert failed (status " << status << ", " << ppm.size() << " bytes)";
    return Screenshot{};
  }
  shot.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start),
                  ppm.begin() + static_cast<std::ptrdiff_t>(start + bytes));
  return shot;
}

void PushEvent(SDL_Event event) {
  event.common.timestamp = SDL_GetTicks();
  // SDL returns 0 for an event that a filter dropped, so that fails as well as an error. The
  // assertion leaves only this function, and the caller carries on.
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushMouseButton(SDL_Window* window, bool down, u8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  PushEvent(e);
}

void PushWindowEvent(SDL_Window* window, u8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window);
  e.window.event = what;
  PushEvent(e);
}

}  // namespace zo2zori::testing
