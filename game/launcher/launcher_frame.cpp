// The launcher's frame: the backdrop copied, the rings over it, then the current screen, which ends
// with the footer; and the screen dumps, one 32-bit BMP file per screen.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/launcher/backdrop.h"
#include "game/launcher/decorations.h"
#include "game/launcher/launcher.h"
#include "game/launcher/settings_screen.h"
#include "game/launcher/text.h"

namespace kv2 {
namespace {

constexpr size_t kPixels = static_cast<size_t>(kLauncherWidth) * kLauncherHeight;

// The footer line (36, 672, 1208, 30) and the row its key hints are centred on.
constexpr float kFooterTop = 672;
constexpr float kFooterHeight = 30;
constexpr float kHintCentreY = 687;

// The baseline that centres a line of font at px in the footer line.
float FooterBaseline(ui::FontId font, int px) {
  float ascent = 0, descent = 0;
  ui::VerticalMetrics(font, px, &ascent, &descent);
  return kFooterTop + (kFooterHeight + ascent + descent / 2) / 2;
}

// One key hint from its left edge: the face-button badge, then its label.
void DrawHint(ui::Canvas& canvas, float x, char kind, const char* label) {
  ui::DrawFooterGlyph(canvas, x + 11, kHintCentreY, 11, kind, 1.0f);
  ui::DrawText(canvas, ui::FontId::Orbitron700, 13, 1.4f, label, x + 30, FooterBaseline(ui::FontId::Orbitron700, 13),
               {95, 224, 255, 255});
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
      RenderTitle(canvas, blink);
      return;
    case LauncherScreen::Setup:
      RenderSetup(canvas);
      return;
    case LauncherScreen::Mods:
      RenderMods(canvas);
      return;
    case LauncherScreen::Settings:
      ui::RenderSettingsOnCanvas(canvas, settings, true, nullptr);
      return;
    case LauncherScreen::Update:
      RenderUpdate(canvas);
      return;
  }
}

void VelloranLauncher::DrawFooter(ui::Canvas& canvas, const std::string& note, bool with_back) {
  ui::DrawText(canvas, ui::FontId::Rajdhani600, 15, 0.6f, note, 36, FooterBaseline(ui::FontId::Rajdhani600, 15),
               ui::kMute, 860);
  if (with_back) {
    DrawHint(canvas, 1038, 'x', "SELECT");
    DrawHint(canvas, 1152, 'o', "BACK");
  } else {
    DrawHint(canvas, 1134, 'x', "SELECT");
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
