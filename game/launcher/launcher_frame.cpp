// The launcher's frame: the backdrop copied, the rings over it, then the current screen; and the
// screen dumps, one 32-bit BMP file per screen.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/launcher/backdrop.h"
#include "game/launcher/launcher.h"

namespace kv2 {
namespace {

constexpr size_t kPixels = static_cast<size_t>(kLauncherWidth) * kLauncherHeight;

// The screens are drawn by their own renderers, which are not built yet: until then a screen
// shows the backdrop and the rings only, and says so once.
void ScreenNotDrawnYet(LauncherScreen screen) {
  SayOnce(std::string("[port] the launcher's ") + LauncherScreenName(screen) +
          " screen is not drawn yet: it shows the backdrop and the rings only");
}

void PutLe(u8* at, u32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<u8>(value >> (8 * i));
}

// A 54-byte header for a 1280 x 720 top-down 32-bit picture.
void BmpHeader(u8* header) {
  std::memset(header, 0, 54);
  header[0] = 'B';
  header[1] = 'M';
  PutLe(header + 2, 54 + kPixels * 4, 4);
  PutLe(header + 10, 54, 4);
  PutLe(header + 14, 40, 4);
  PutLe(header + 18, kLauncherWidth, 4);
  PutLe(header + 22, static_cast<u32>(-kLauncherHeight), 4);
  PutLe(header + 26, 1, 2);
  PutLe(header + 28, 32, 2);
  PutLe(header + 34, kPixels * 4, 4);
}

}  // namespace

void VelloranLauncher::RenderFrame(std::vector<u32>* target, float phase, bool blink) {
  const std::vector<u32>& backdrop = ui::GetSpaceBackdrop(kLauncherWidth, kLauncherHeight);
  *target = backdrop;
  ui::Canvas canvas(kLauncherWidth, kLauncherHeight, target);
  ui::DrawTunnelRings(canvas, phase);
  switch (screen) {
    case LauncherScreen::Title:
    case LauncherScreen::Setup:
    case LauncherScreen::Mods:
    case LauncherScreen::Settings:
    case LauncherScreen::Update:
      ScreenNotDrawnYet(screen);
      return;
  }
}

void VelloranLauncher::WriteScreenDumps() {
  const LauncherScreen shown = screen;
  std::vector<u32> dump;
  u8 header[54];
  BmpHeader(header);
  for (int i = 0; i < kLauncherScreenCount; ++i) {
    screen = static_cast<LauncherScreen>(i);
    RenderFrame(&dump, 0.25f, true);
    const std::string path = dump_folder + "/launcher_" + LauncherScreenName(screen) + ".bmp";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) continue;
    std::fwrite(header, 1, sizeof header, file);
    std::fwrite(dump.data(), sizeof(u32), dump.size(), file);
    std::fclose(file);
  }
  screen = shown;
}

}  // namespace kv2
