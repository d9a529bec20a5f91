// libFuzzer target: any bytes as "pc_settings.ini", its values then read as their readers use
// them and drawn as the launcher draws them: every row of the settings catalog's value in effect
// (for the launcher and for the game) and the text shown for it, the key tables reloaded from the
// bindings, the clamped numbers read (mouse sensitivity, HDR peak), and launcher frames of the
// title screen and of the settings screen on a tab chosen by the input's size. Every outcome is fine except a crash, a
// hang, a leak or a sanitizer report, or a value whose shown text is empty.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/controls.h"
#include "game/launcher/launcher.h"
#include "game/launcher/settings_catalog.h"
#include "host/base/settings.h"
#include "host/run/host.h"
#include "host/window/window.h"
#include "tests/support/fuzz_folder.h"

namespace {

void Fail(const std::string& what) {
  std::fprintf(stderr, "settings-values-fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = zo2zori::testing::MakeFuzzFolder("zo2zori-settings-values-fuzz");
  static const std::string path = folder + "/pc_settings.ini";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  zo2zori::LoadSettings(path);

  for (const kv2::ui::CatalogTab& tab : kv2::ui::kCatalogTabs) {
    for (int i = 0; i < tab.row_count; ++i) {
      const kv2::ui::CatalogRow& row = tab.rows[i];
      for (const bool launcher : {true, false}) {
        const std::string value = kv2::ui::CurrentSettingValue(row, launcher);
        if (kv2::ui::DisplaySettingLabel(row, value).empty() && !value.empty()) {
          Fail(std::string("no text shown for the value of ") + row.key);
        }
      }
    }
  }
  kv2::ReloadPlayKeys();
  kv2::ReloadMenuKeys();
  kv2::testing::MouseSensitivityPercent();
  zo2zori::WindowHdrPeakNits();

  // The title screen, and the settings screen on one tab (by the input's size): a frame is costly
  // under the sanitizers.
  static zo2zori::LauncherContext context = [] {
    zo2zori::LauncherContext c;
    c.data_dir = folder;
    c.program_dir = folder;
    c.title = "Karvath 2";
    c.version = "1.0.0";
    return c;
  }();
  static kv2::VelloranLauncher launcher(&context);
  std::vector<u32> frame;
  launcher.screen = kv2::LauncherScreen::Title;
  launcher.RenderFrame(&frame, 0.25f, true);
  launcher.screen = kv2::LauncherScreen::Settings;
  launcher.settings.tab = static_cast<int>(size % kv2::ui::kCatalogTabCount);
  launcher.settings.row = 0;
  launcher.RenderFrame(&frame, 0.25f, (size & 1) != 0);
  return 0;
}
