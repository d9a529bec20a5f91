// The launcher's entry, its start-up, the frame loop with its input handling per screen, and its
// end.
#include "game/launcher/launcher.h"

#include <time.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/launcher/brand_art.h"
#include "game/launcher/settings_screen.h"
#include "game/launcher/updater_check.h"
#include "game/launcher/updater_install.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/window/window.h"

#ifndef KV2_UPDATE_REPOSITORY
// Runs the launcher from set-up until the game starts or the player leaves. RunKv2Launcher builds
// one VelloranLauncher, calls Begin once, then Pass until it returns false, then Finish, whose
// result says whether to start the game. Each pass pumps the window, turns the inputs into presses
// and repeats, hands them to the current screen, draws, presents and sleeps out the frame. The
// clock, the sleep and the repository name come from g_calls, which tests can replace. With the
// empty repository name defined here, Begin starts no update check.
#define KV2_UPDATE_REPOSITORY ""
#endif

namespace kv2 {
namespace {

// The shortest time a pass takes, 16 ms, which caps the loop at about 62 passes a second.
constexpr u64 kFrameNs = 16000000;
// A held input fires when pressed, again after 340 ms and then every 95 ms: at about 0, 340, 435
// and 530 ms, each rounded up to the next pass.
constexpr u64 kRepeatDelayNs = 340000000;
constexpr u64 kRepeatEveryNs = 95000000;

u64 SteadyNs() {
  // The monotonic clock keeps a change of the system time from disturbing repeats and frame
  // lengths.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<u64>(now.tv_sec) * 1000000000u + static_cast<u64>(now.tv_nsec);
}

// Sleeps the whole time, resuming after a signal.
void SleepNs(u64 ns) {
  // Split because tv_nsec must stay below one billion. nanosleep writes the unslept rest back into
  // left, so a resumed call sleeps only what remains.
  timespec left{static_cast<time_t>(ns / 1000000000u), static_cast<long>(ns % 1000000000u)};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

testing::LauncherCalls RealCalls() {
  return {SteadyNs, SleepNs, InspectDisc, updater::CheckForUpdates, updater::DownloadAndInstall,
          KV2_UPDATE_REPOSITORY};
}

testing::LauncherCalls g_calls = RealCalls();

const zo2zori::testing::ResetHook kReset("launcher", 90, [] {
  g_calls = RealCalls();
});

u64 Now() { return g_calls.now_ns(); }

std::string NonEmptyEnv(const char* name) {
  // getenv gives null for an unset name, from which a std::string must not be built; unset and
  // empty both read as empty.
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The right and bottom edges are outside, so rectangles that touch can't both match.
bool Inside(const LauncherPointer& p, float x, float y, float w, float h) {
  return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
}

struct Rect {
  float x, y, w, h;
};

// The BACK hint of the footer.
constexpr Rect kBackButton{1148, 672, 96, 30};
// Indexed by setup_item. Until a disc is verified SetupButtonCount gives 2 and only the first two
// entries are used, so the order matters.
constexpr Rect kSetupButtons[4] = {
    {996, 148, 114, 42}, {1118, 148, 100, 42}, {866, 542, 204, 42}, {1082, 542, 136, 42}};
constexpr Rect kModsRows[4] = {{476, 148, 742, 64}, {476, 214, 742, 52}, {476, 316, 742, 64}, {1018, 540, 200, 42}};
// The button layouts for one, two and three buttons, chosen by UpdateButtonCount.
constexpr Rect kUpdateOne[1] = {{1058, 542, 160, 42}};
constexpr Rect kUpdateTwo[2] = {{824, 542, 178, 42}, {1014, 542, 204, 42}};
constexpr Rect kUpdateThree[3] = {{640, 542, 178, 42}, {830, 542, 194, 42}, {1036, 542, 182, 42}};

bool Inside(const LauncherPointer& p, const Rect& r) { return Inside(p, r.x, r.y, r.w, r.h); }

// The second remainder handles negative values: Wrap(-1, 4) is (-1 + 4) % 4 = 3. count must not be
// 0.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

testing::LauncherCalls& testing::LauncherNeighbours() { return g_calls; }

const char* LauncherScreenName(LauncherScreen screen) {
  switch (screen) {
    case LauncherScreen::Title: return "title";
    case LauncherScreen::Setup: return "setup";
    case LauncherScreen::Mods: return "mods";
    case LauncherScreen::Settings: return "settings";
    case LauncherScreen::Update: return "update";
  }
  return "";
}

void RegisterLauncher() { zo2zori::SetCustomLauncher(zo2zori::CustomLauncher{RunKv2Launcher}); }

bool RunKv2Launcher(zo2zori::LauncherContext* context) {
  // With no context there is nothing to show or fill in; the result is the one that starts the
  // game.
  if (context == nullptr) return true;
  VelloranLauncher launcher(context);
  launcher.Begin();
  while (launcher.Pass()) {
  }
  return launcher.Finish();
}

// Only the pointer is kept and Finish writes through it, so the context must outlive the launcher.
VelloranLauncher::VelloranLauncher(zo2zori::LauncherContext* context) : context(context) {}

VelloranLauncher::~VelloranLauncher() {
  // Both flags are set before the first join, so that a worker watching them can end early. Every
  // worker has to be joined, as destroying a joinable std::thread ends the program.
  stop = true;
  cancel_install = true;
  for (std::thread* worker : {&verify_thread, &browse_thread, &texture_thread, &check_thread, &install_thread}) {
    if (worker->joinable()) worker->join();
  }
}

void VelloranLauncher::Begin() {
  DecodeBrandArt();
  // The defaults come first because config copies these values below and FindDiscAtStart checks
  // images against boot_file.
  if (context->title.empty()) context->title = "Karvath 2";
  if (context->version.empty()) context->version = "0.0.1-dev";
  if (context->boot_file.empty()) context->boot_file = "KRVX_319.07";

  config.title = context->title;
  config.current_version = context->version;
  config.product = "kv2";
  config.repository = g_calls.repository;
  config.asset_prefix = "KV2-PC";
  config.install_dir = context->program_dir;
  config.appimage_path = NonEmptyEnv("APPIMAGE");
  // The AppImage runtime sets APPIMAGE to the path of the running image, which tells the two
  // package kinds apart.
  package_kind = !config.appimage_path.empty() ? updater::PackageKind::LinuxAppImage : updater::PackageKind::LinuxTarGz;
  can_install = updater::CanInstallInPlace(config, &install_blocker);
  updater::TidyUpdateLeftovers(config);

  DiscInfo refused;
  const std::string image = FindDiscAtStart(*context, &refused);
  if (!image.empty()) {
    // The search returns only a path, and a configured one comes back unexamined, so the image is
    // checked from here in either case.
    StartVerifyDisc(image, false);
  } else {
    // An image the search refused is shown with its check (which image, and why it cannot be
    // used) rather than a request for an image: the player would otherwise be asked for one that
    // is there. The game still starts only from a verified image.
    if (!refused.path.empty()) disc = std::move(refused);
    title_item = 1;
  }
  RefreshTextureCount(true);
  // Read before the update test, since a run that dumps its screens makes no update check.
  dump_folder = NonEmptyEnv("ZO2ZORI_LAUNCHER_DUMP");
  if (dump_folder.empty() && !config.repository.empty() && zo2zori::SettingOn("update_check", true)) {
    StartUpdateCheck();
  }
  zo2zori::BeginLauncherWindow("Orvane \xC2\xB7 Velloran Launcher", 16.0f / 9.0f);
  loop_start = Now();
  picture.assign(static_cast<size_t>(kLauncherWidth) * kLauncherHeight, 0);
}

bool VelloranLauncher::Pass() {
  if (done) return false;
  // One reading serves the whole pass: the repeats, the animation and the time left to sleep.
  const u64 now = Now();
  ++frame;
  settings.tick = frame;
  if (!zo2zori::PumpLauncherWindow()) {
    // Cleared so that Finish returns false when the window goes away, even if a start was already
    // chosen.
    start_game = false;
    return false;
  }
  TakeResults();

  const std::array<bool, ui::kNavInputCount> active = ui::ReadNavInputs();
  std::array<bool, ui::kNavInputCount> pressed{}, fired{};
  for (int i = 0; i < ui::kNavInputCount; ++i) {
    // True only in the pass where the input goes down. Accept and back use pressed, so holding
    // them doesn't act again; moving the selection uses fired, which repeats.
    pressed[i] = active[i] && !previous_inputs[i];
    if (pressed[i]) {
      fired[i] = true;
      next_repeat[i] = now + kRepeatDelayNs;
    } else if (active[i] && now >= next_repeat[i]) {
      fired[i] = true;
      // Counted from now and not from the time that was due, so a slow pass gives one repeat and
      // not a burst.
      next_repeat[i] = now + kRepeatEveryNs;
    }
  }
  // Updated while browsing too, so a button still held when browsing ends isn't taken for a new
  // press.
  previous_inputs = active;
  const LauncherPointer pointer = ReadPointer();
  if (!browsing) HandleScreenInput(pressed, fired, pointer);

  const double t = static_cast<double>(now - loop_start) / 1e9;
  // The first value runs from 0 to 1 every 1.8 s; the second is true for the first half of each
  // 1.6 s. At 4.5 s they are 0.5 and false. The remainders are taken in double, before narrowing,
  // so the motion stays smooth in a long session.
  RenderFrame(&picture, static_cast<float>(std::fmod(t / 1.8, 1.0)), std::fmod(t, 1.6) < 0.8);
  // Waits until the disc check is over, so the dumps don't show a passing state, and happens once.
  if (!dump_folder.empty() && !dumped && disc.state != DiscState::Checking) {
    dumped = true;
    WriteScreenDumps();
  }
  if (!zo2zori::PresentLauncherFrame(picture.data(), kLauncherWidth, kLauncherHeight)) {
    start_game = false;
    return false;
  }
  if (screen == LauncherScreen::Title || screen == LauncherScreen::Mods) RefreshTextureCount(false);
  const u64 spent = Now() - now;
  // The test also guards the unsigned subtraction, which would wrap after a pass longer than a
  // frame. A pass of 5 ms sleeps 11.
  if (spent < kFrameNs) g_calls.sleep_ns(kFrameNs - spent);
  return true;
}

bool VelloranLauncher::Finish() {
  if (start_game) {
    context->disc = disc.path;
    // Written only when it differs from the stored value; FindDiscAtStart reads this setting at
    // the next start.
    if (!disc.path.empty() && disc.path != zo2zori::Setting("disc", "")) zo2zori::SetSetting("disc", disc.path);
  }
  return start_game;
}

LauncherPointer VelloranLauncher::ReadPointer() const {
  LauncherPointer pointer;
  u32 w = 0, h = 0;
  zo2zori::PanelMouseState mouse;
  if (!zo2zori::WindowPixelSize(&w, &h) || w == 0 || h == 0 || !zo2zori::TakePanelMouse(&mouse)) return pointer;
  // Buttons and wheel are passed on even when the mouse is outside; present and the position then
  // keep their defaults.
  pointer.held = mouse.held;
  pointer.clicks = mouse.pressed;
  pointer.wheel = mouse.wheel;
  pointer.moved = mouse.moved;
  if (!mouse.inside) return pointer;
  constexpr float kAspect = 16.0f / 9.0f;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Finds the 16:9 area centred in the window. A 1920 x 1200 window shows 1920 x 1080 with bars of
  // 60, so a mouse y of 600 maps to 540 / 1080, half the picture's height.
  float shown_w = fw, shown_h = fw / kAspect;
  if (fw > fh * kAspect) {
    shown_w = fh * kAspect;
    shown_h = fh;
  }
  pointer.present = true;
  pointer.x = (mouse.x - (fw - shown_w) / 2) * kLauncherWidth / std::max(shown_w, 1.0f);
  pointer.y = (mouse.y - (fh - shown_h) / 2) * kLauncherHeight / std::max(shown_h, 1.0f);
  return pointer;
}

void VelloranLauncher::BackToTitle() {
  screen = LauncherScreen::Title;
  ClearNotice();
  if (disc.state == DiscState::Verified) {
    // Moves the selection to item 0 once the disc is verified, but not after the player has chosen
    // an item.
    if (title_item == 1 && !touched) title_item = 0;
  } else if (title_item == 0) {
    title_item = 1;
  }
}

int VelloranLauncher::SetupButtonCount() const { return disc.state == DiscState::Verified ? 4 : 2; }

int VelloranLauncher::UpdateButtonCount() const {
  if (installing) return 1;
  // An offer needs a finished check and a release with both an asset name and a URL. The third
  // button also needs an install folder that can be updated in place.
  const bool offered = !checking && checked && check.update_available && !check.release.asset_name.empty() &&
                       !check.release.asset_url.empty();
  return offered && can_install ? 3 : 2;
}

void VelloranLauncher::HandleScreenInput(const std::array<bool, ui::kNavInputCount>& pressed,
                                         const std::array<bool, ui::kNavInputCount>& fired,
                                         const LauncherPointer& pointer) {
  using namespace ui;
  const bool left_click = (pointer.clicks & 1u) != 0;
  const bool right_click = (pointer.clicks & 4u) != 0;
  // Activating an item can change the screen. The comparisons with here then end the handling, so
  // that the same pass's click doesn't also act on the old screen's buttons.
  const LauncherScreen here = screen;
  switch (screen) {
    case LauncherScreen::Title: {
      if (fired[kNavUp]) {
        // Adding 5 steps back by one without going negative: 0 becomes 5.
        title_item = (title_item + 5) % 6;
        touched = true;
      }
      if (fired[kNavDown]) {
        title_item = (title_item + 1) % 6;
        touched = true;
      }
      if (pressed[kNavAccept]) ActivateTitleItem(title_item);
      if (screen != here || done) return;
      for (int i = 0; i < 6; ++i) {
        // Rows are 68 apart and 60 high, leaving gaps of 8 that match nothing: row 2 covers y 280
        // to 340.
        if (!Inside(pointer, 52, 144.0f + 68.0f * i, 380, 60)) continue;
        // A resting pointer doesn't select, so it can't undo a move made with the keys or the pad.
        if (pointer.moved || left_click) {
          title_item = i;
          touched = true;
        }
        if (left_click) ActivateTitleItem(i);
        break;
      }
      return;
    }
    case LauncherScreen::Setup: {
      const int count = SetupButtonCount();
      // The count can drop from 4 to 2 between passes when the disc's state changes; item 3 then
      // becomes 1.
      setup_item = std::min(std::max(setup_item, 0), count - 1);
      if (pressed[kNavBack] || (right_click && pointer.present)) {
        BackToTitle();
        return;
      }
      if (fired[kNavUp] || fired[kNavLeft]) setup_item = Wrap(setup_item - 1, count);
      if (fired[kNavDown] || fired[kNavRight]) setup_item = Wrap(setup_item + 1, count);
      if (pressed[kNavAccept]) ActivateSetupItem(setup_item);
      if (screen != here || done) return;
      if (left_click && Inside(pointer, kBackButton)) {
        BackToTitle();
        return;
      }
      for (int i = 0; i < count; ++i) {
        if (!Inside(pointer, kSetupButtons[i])) continue;
        if (pointer.moved || left_click) setup_item = i;
        if (left_click) ActivateSetupItem(i);
        break;
      }
      return;
    }
    case LauncherScreen::Mods: {
      if (pressed[kNavBack] || right_click) {
        BackToTitle();
        return;
      }
      if (fired[kNavUp]) mods_item = (mods_item + 3) % 4;
      if (fired[kNavDown]) mods_item = (mods_item + 1) % 4;
      // Left and right also activate rows 0 to 2, but not the button at 3. As one if-else chain,
      // accept and a direction pressed together activate the row once.
      if (pressed[kNavAccept]) {
        ActivateModsItem(mods_item);
      } else if ((pressed[kNavLeft] || pressed[kNavRight]) && mods_item >= 0 && mods_item <= 2) {
        ActivateModsItem(mods_item);
      }
      if (screen != here || done) return;
      if (left_click && Inside(pointer, kBackButton)) {
        BackToTitle();
        return;
      }
      for (int i = 0; i < 4; ++i) {
        if (!Inside(pointer, kModsRows[i])) continue;
        if (pointer.moved || left_click) mods_item = i;
        if (left_click) ActivateModsItem(i);
        break;
      }
      return;
    }
    case LauncherScreen::Settings:
      if (ui::HandleSettingsInput(settings, true, pressed, fired, pointer.present, pointer.x, pointer.y, pointer.held,
                                  pointer.clicks, pointer.wheel, pointer.moved, kLauncherWidth, kLauncherHeight)) {
        BackToTitle();
      }
      return;
    case LauncherScreen::Update: {
      const int count = UpdateButtonCount();
      update_item = std::min(std::max(update_item, 0), count - 1);
      if (pressed[kNavBack] || right_click || (left_click && Inside(pointer, kBackButton))) {
        // During an install, going back asks the worker to cancel and stays on this screen.
        if (installing) {
          cancel_install = true;
          PostNotice("Cancelling download...", false);
        } else {
          BackToTitle();
        }
        return;
      }
      if (count >= 2) {
        if (fired[kNavUp] || fired[kNavLeft]) update_item = Wrap(update_item - 1, count);
        if (fired[kNavDown] || fired[kNavRight]) update_item = Wrap(update_item + 1, count);
        if (pressed[kNavAccept]) ActivateUpdateItem(update_item);
        if (screen != here || done) return;
      }
      // UpdateButtonCount gives only 1, 2 or 3, so the chosen table holds exactly count entries
      // and the loop stays within it.
      const Rect* buttons = count == 1 ? kUpdateOne : count == 2 ? kUpdateTwo : kUpdateThree;
      for (int i = 0; i < count; ++i) {
        if (!Inside(pointer, buttons[i])) continue;
        if (pointer.moved || left_click) update_item = i;
        if (left_click) ActivateUpdateItem(i);
        break;
      }
      return;
    }
  }
}

}  // namespace kv2
