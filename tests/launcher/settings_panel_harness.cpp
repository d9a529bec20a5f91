// The in-game settings panel in a real SDL window, driven as the game drives it: each frame the pad
// frame advances, a fixed game picture is presented and the window is pumped, which calls the
// panel's update hook once. The keys come from the input script, as kv2's --key gives them.
//
//   settings_panel_harness --folder DIR --frames N [--key KEY@FROM[-TO]]... [--mouse FRAME:X,Y[,L|R]]...
//                          [--resize FRAME:WxH]...
//
// DIR holds the settings file. After each frame one line on standard output:
// "frame F open O shown S" (O: the PC menu counts as open, S: the panel's picture is on the window).
// Exit status 0, or 2 for a bad argument or no window.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/launcher/settings_panel.h"
#include "gpu/display/window_display.h"
#include "host/base/settings.h"
#include "host/kernel/timers.h"
#include "host/window/dbc.h"
#include "host/window/pc_menu.h"
#include "host/window/window.h"

namespace {

bool ScriptKeyArgument(const std::string& text) {
  const size_t at = text.find('@');
  if (at == std::string::npos) return false;
  const std::string rest = text.substr(at + 1);
  const size_t dash = rest.find('-');
  const u64 from = std::strtoull(rest.substr(0, dash).c_str(), nullptr, 10);
  const u64 to = dash != std::string::npos ? std::strtoull(rest.substr(dash + 1).c_str(), nullptr, 10) : from + 5;
  return zo2zori::ScriptKey(text.substr(0, at), from, to);
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "settings_panel_harness: %s\n", what.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  u64 frames = 0;
  std::map<u64, std::pair<int, int>> resizes;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Fail(option + " needs a value");
    const std::string value = argv[++i];
    if (option == "--folder") {
      folder = value;
    } else if (option == "--frames") {
      frames = std::strtoull(value.c_str(), nullptr, 10);
    } else if (option == "--key") {
      if (!ScriptKeyArgument(value)) return Fail("--key " + value);
    } else if (option == "--mouse") {
      if (!zo2zori::ScriptMouse(value)) return Fail("--mouse " + value);
    } else if (option == "--resize") {
      unsigned long long frame = 0;
      int w = 0, h = 0;
      if (std::sscanf(value.c_str(), "%llu:%dx%d", &frame, &w, &h) != 3) return Fail("--resize " + value);
      resizes[frame] = {w, h};
    } else {
      return Fail("unknown option " + option);
    }
  }
  if (folder.empty() || frames == 0) return Fail("--folder and --frames are needed");
  zo2zori::LoadSettings(folder + "/pc_settings.ini");
  zo2zori::SetSetting("renderer", "sdl");
  zo2zori::g_virtual_clock = 1;
  if (!zo2zori::OpenWindow(L"Settings panel", 1280, 720)) return Fail("no window");
  zo2zori::SetPictureSource([](std::vector<u32>* pixels, u32* w, u32* h) {
    pixels->assign(640 * 448, 0xff305070);
    *w = 640;
    *h = 448;
    return true;
  });
  kv2::RegisterSettingsPanel();
  for (u64 i = 0; i < frames; ++i) {
    zo2zori::DbcFrame();
    const u64 frame = zo2zori::PadFrame();
    if (const auto resize = resizes.find(frame); resize != resizes.end()) {
      auto* display = dynamic_cast<ps2gpu::SdlWindowDisplay*>(zo2zori::g_display.load());
      if (display == nullptr) return Fail("not an SDL window");
      SDL_SetWindowSize(display->Window(), resize->second.first, resize->second.second);
    }
    zo2zori::PresentFrame();
    zo2zori::PumpWindow();
    std::printf("frame %llu open %d shown %d\n", static_cast<unsigned long long>(frame), zo2zori::PcMenuOpen() ? 1 : 0,
                kv2::testing::PanelShown() ? 1 : 0);
    std::fflush(stdout);
  }
  return 0;
}
