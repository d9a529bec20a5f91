// The launcher's update screen in the states a player meets, each drawn as the launcher draws a
// frame (backdrop, rings at phase 0.25, the screen), presented in the launcher's real window and
// written as launcher_update_<state>.bmp (top-down 32-bit, as the launcher's own dumps):
// before any check, a failed check, an update with three buttons, an install at 37.5 % and a
// release with empty notes.
//
//   update_screen_harness --folder DIR
//
// Exit status 0, or 2 for a bad argument, no window or a file that could not be written.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "game/launcher/launcher.h"
#include "host/window/window.h"

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "update_screen_harness: %s\n", what.c_str());
  return 2;
}

void PutLe(unsigned char* at, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool WriteBmp(const std::string& path, const std::vector<u32>& pixels) {
  unsigned char header[54] = {'B', 'M'};
  const unsigned image = 1280 * 720 * 4;
  PutLe(header + 2, 54 + image, 4);
  PutLe(header + 10, 54, 4);
  PutLe(header + 14, 40, 4);
  PutLe(header + 18, 1280, 4);
  PutLe(header + 22, static_cast<unsigned>(-720), 4);
  PutLe(header + 26, 1, 2);
  PutLe(header + 28, 32, 2);
  PutLe(header + 34, image, 4);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                  std::fwrite(pixels.data(), 4, pixels.size(), file) == pixels.size();
  return std::fclose(file) == 0 && ok;
}

void Found(kv2::VelloranLauncher& l, const std::string& body) {
  l.checked = true;
  l.check = {};
  l.check.completed = true;
  l.check.has_release = true;
  l.check.update_available = true;
  l.check.current_version = "1.0.0";
  l.check.release.tag = "v1.2.0";
  l.check.release.version = "1.2.0";
  l.check.release.body = body;
  l.check.release.asset_name = "KV2-PC-1.2.0-linux-x64.tar.gz";
  l.check.release.asset_url = "https://github.com/owner/kv2/releases/download/v1.2.0/KV2-PC-1.2.0-linux-x64.tar.gz";
  l.check.release.asset_size = 48200000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--folder") != 0) return Fail("usage: update_screen_harness --folder DIR");
  const std::string folder = argv[2];
  zo2zori::LauncherContext context;
  context.title = "Karvath 2";
  context.version = "1.0.0";
  context.boot_file = "KRVX_319.07";
  kv2::VelloranLauncher launcher(&context);
  launcher.config.repository = "owner/kv2";
  launcher.package_kind = kv2::updater::PackageKind::LinuxTarGz;
  launcher.can_install = true;
  launcher.screen = kv2::LauncherScreen::Update;
  zo2zori::BeginLauncherWindow("Orvane \xC2\xB7 Velloran Launcher", 16.0f / 9.0f);
  struct State {
    const char* name;
    void (*set)(kv2::VelloranLauncher&);
  } states[] = {
      {"before", [](kv2::VelloranLauncher&) {}},
      {"failed",
       [](kv2::VelloranLauncher& l) {
         l.checked = true;
         l.check = {};
         l.check.error = "Could not reach GitHub: Connection timed out after 10001 milliseconds.";
       }},
      {"available",
       [](kv2::VelloranLauncher& l) {
         Found(l, "## What's new\n- Faster loading of the hangar\n- Fixes the radar in mission 4\n* Sound options");
         l.update_item = 2;
       }},
      {"installing",
       [](kv2::VelloranLauncher& l) {
         l.installing = true;
         l.update_item = 0;
         std::lock_guard<std::mutex> lock(l.mutex);
         l.install_progress.phase = kv2::updater::Progress::Phase::Downloading;
         l.install_progress.done = 18075000;
         l.install_progress.total = 48200000;
         l.install_progress.message = "Downloading v1.2.0... 18.1 / 48.2 MB";
       }},
      {"empty-notes",
       [](kv2::VelloranLauncher& l) {
         l.installing = false;
         Found(l, "");
         l.update_item = 2;
       }},
  };
  std::vector<u32> picture;
  for (const State& state : states) {
    state.set(launcher);
    launcher.RenderFrame(&picture, 0.25f, true);
    if (!zo2zori::PumpLauncherWindow() || !zo2zori::PresentLauncherFrame(picture.data(), 1280, 720)) {
      return Fail("no window to present in");
    }
    const std::string path = folder + "/launcher_update_" + state.name + ".bmp";
    if (!WriteBmp(path, picture)) return Fail("could not write " + path);
  }
  zo2zori::EndLauncherWindow(false);
  return 0;
}
