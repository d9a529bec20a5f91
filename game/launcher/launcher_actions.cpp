// What the launcher's items do, the notice, and the workers: the disc check, the desktop file
// chooser and the count of custom texture files, with the taking of their results (the update
// check's and the install's acted on in launcher_updates.cpp).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "game/launcher/launcher.h"
#include "game/launcher/settings_catalog.h"
#include "game/launcher/ui_strings.h"
#include "host/base/settings.h"
#include "host/run/platform.h"

namespace kv2 {
namespace {

namespace fs = std::filesystem;

// CountTextures stops here, so a folder holding more files than this is reported as exactly
// 100000.
constexpr int kTextureCountCap = 100000;
// RefreshTextureCount compares with a strict greater-than, so an unforced recount of the same
// folder becomes due once 5000000000 ns, five full seconds, have passed since the last count was
// published.
constexpr u64 kTextureRecountNs = 4999999999;

u64 Now() { return testing::LauncherNeighbours().now_ns(); }

bool IsTextureFile(const fs::path& path) {
  std::string extension = path.extension().string();
  // tolower takes an int that must fit an unsigned char; a plain char can be negative for
  // non-ASCII bytes, hence the inner cast.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".png" || extension == ".dds";
}

// Regular files (links followed) named .png or .dds under dir, unreadable folders skipped; the
// walk ends at its first error, when stop is set, or at the cap.
int CountTextures(const fs::path& dir, const std::atomic<bool>& stop) {
  int count = 0;
  std::error_code error;
  // A folder that can't be opened sets error and leaves the iterator at the end, so the loop is
  // skipped and the count is 0.
  fs::recursive_directory_iterator entry(dir, fs::directory_options::skip_permission_denied, error);
  for (const fs::recursive_directory_iterator end; !error && entry != end && !stop; entry.increment(error)) {
    // The file's own error has its own variable: an entry whose type can't be read is passed over,
    // while an error of the walk itself ends the loop.
    std::error_code kind;
    if (!entry->is_regular_file(kind) || !IsTextureFile(entry->path())) continue;
    if (++count >= kTextureCountCap) break;
  }
  return count;
}

}  // namespace

std::string ResolveTextureDir(const zo2zori::LauncherContext& context) {
  const std::string setting = zo2zori::Setting("texture_pack_dir", "");
  if (setting.empty()) return (fs::path(context.data_dir) / "texture pack").lexically_normal().string();
  // An absolute setting is returned exactly as written; the other two forms are normalised.
  // RefreshTextureCount compares these strings, so a different spelling of the same folder counts
  // as a change.
  if (fs::path(setting).is_absolute()) return setting;
  return (fs::path(context.program_dir) / setting).lexically_normal().string();
}

void VelloranLauncher::PostNotice(const std::string& text, bool problem, u64 frames) {
  notice = text;
  notice_is_problem = problem;
  // BandText shows the notice while notice_until is at least frame. Posted at frame 100 for 300
  // frames, it lasts through frame 400 unless it is cleared or replaced.
  notice_until = frame + frames;
}

std::string VelloranLauncher::NextStepText(bool* problem) const {
  *problem = false;
  switch (disc.state) {
    case DiscState::NotSet: return "Choose your disc image in ASSEMBLY to get started.";
    case DiscState::Checking: return "Checking your disc image...";
    case DiscState::Verified: return "Ready for sortie. Your disc image is verified.";
    default:
      *problem = true;
      return !disc.message.empty() ? disc.message : "The disc image can't be used. Choose it again in ASSEMBLY.";
  }
}

// A start just sets the two flags, which end the loop; in any other disc state the press turns
// into a notice carrying the same text the title band shows.
void VelloranLauncher::TriggerSortie() {
  if (disc.state == DiscState::Verified) {
    done = true;
    start_game = true;
    return;
  }
  bool problem = false;
  const std::string text = NextStepText(&problem);
  PostNotice(text, problem);
}

void VelloranLauncher::ActivateTitleItem(int item) {
  switch (item) {
    case 0:
      TriggerSortie();
      return;
    case 1:
      screen = LauncherScreen::Setup;
      ClearNotice();
      // Items 2 and 3 of the setup screen are drawn only for a verified disc, so the selection
      // starts on MAIN MENU then and on BROWSE otherwise.
      setup_item = disc.state == DiscState::Verified ? 2 : 0;
      return;
    case 2:
      screen = LauncherScreen::Mods;
      ClearNotice();
      mods_item = 0;
      RefreshTextureCount(true);
      return;
    case 3:
      screen = LauncherScreen::Settings;
      ClearNotice();
      settings.capture = -1;
      settings.dragging = false;
      settings.status.clear();
      return;
    case 4: {
      screen = LauncherScreen::Update;
      ClearNotice();
      // UPDATE NOW has index 2 only in the three-button layout, so it is preselected under the
      // conditions that bring that layout up; while installing, the single CANCEL button is index
      // 0.
      const bool offered = checked && check.update_available && !check.release.asset_name.empty() &&
                           !check.release.asset_url.empty() && can_install;
      update_item = installing ? 0 : offered ? 2 : 0;
      // Opening the screen checks by itself just while no check has finished or is running, a
      // repository is set and no screen dumps were asked for.
      if (!checked && !checking && !config.repository.empty() && dump_folder.empty()) StartUpdateCheck();
      return;
    }
    case 5:
      done = true;
      start_game = false;
      return;
    default:
      return;
  }
}

void VelloranLauncher::ActivateSetupItem(int item) {
  switch (item) {
    case 0:
      if (!browsing) StartBrowseDisc();
      return;
    case 1:
      if (!disc.path.empty()) {
        StartVerifyDisc(disc.path, true);
      } else {
        PostNotice("Use BROWSE to choose your disc image.", true);
      }
      return;
    case 2:
      if (disc.state != DiscState::Verified) return;
      // Clearing touched lets TakeResults move the title selection again when a later disc check
      // ends.
      touched = false;
      screen = LauncherScreen::Title;
      ClearNotice();
      if (title_item == 1) title_item = 0;
      return;
    case 3:
      if (disc.state == DiscState::Verified) TriggerSortie();
      return;
    default:
      return;
  }
}

void VelloranLauncher::ActivateModsItem(int item) {
  // The switches change their settings through the catalog, as the SYSTEM screen does.
  const auto toggle = [](const char* key) {
    if (const ui::CatalogRow* row = ui::FindCatalogRow(key)) {
      ui::ApplySetting(*row, ui::IsOnValue(ui::CurrentSettingValue(*row, true)) ? "off" : "on", true);
    }
  };
  switch (item) {
    case 0:
      toggle("hd_textures");
      return;
    case 1: {
      const ui::CatalogRow* scale = ui::FindCatalogRow("hd_texture_scale");
      const ui::CatalogRow* upscale = ui::FindCatalogRow("hd_textures");
      // The factor stays fixed while the upscaler is off, matching the dimmed row in RenderMods. A
      // missing hd_textures row counts as on, as in SettingIsOn.
      if (scale == nullptr || (upscale != nullptr && !ui::IsOnValue(ui::CurrentSettingValue(*upscale, true)))) return;
      // Every value other than 4x, an unexpected one included, becomes 4x.
      ui::ApplySetting(*scale, ui::CurrentSettingValue(*scale, true) == "4x" ? "2x" : "4x", true);
      return;
    }
    case 2:
      toggle("texture_pack");
      return;
    case 3:
      break;
    default:
      return;
  }
  const std::string folder = ResolveTextureDir(*context);
  if (zo2zori::OpenFolderWithOs(folder)) {
    PostNotice("Opened texture pack folder.", false);
  } else {
    PostNotice("Could not open folder: " + folder, true);
  }
  RefreshTextureCount(true);
}

void VelloranLauncher::StartVerifyDisc(const std::string& path, bool remember) {
  // Assigning to a thread that is still joinable terminates the program, so the earlier check is
  // waited for. The mutex must not be held here, because that worker needs it to publish.
  if (verify_thread.joinable()) verify_thread.join();
  // The serial advances even for an empty path. A worker publishes only while its own number is
  // the latest, so a result for a replaced path is dropped.
  const u64 serial = verify_serial.fetch_add(1) + 1;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Discards a result that was published for the previous path but not yet taken.
    verify_ready = false;
  }
  disc.path = path;
  disc.state = path.empty() ? DiscState::NotSet : DiscState::Checking;
  disc.message = path.empty() ? kChooseDiscMessage : "Checking disc image...";
  if (path.empty()) return;
  // The worker gets its own copies of the path and boot values, and inspects the disc without the
  // mutex, so the loop can go on drawing meanwhile.
  verify_thread = std::thread([this, path, boot_name = context->boot_file, boot_sha256 = context->boot_sha256,
                               remember, serial] {
    DiscInfo outcome = testing::LauncherNeighbours().inspect_disc(path, boot_name, boot_sha256);
    std::lock_guard<std::mutex> lock(mutex);
    if (verify_serial.load() != serial) return;
    verify_result = std::move(outcome);
    verify_remember = remember;
    verify_ready = true;
  });
}

void VelloranLauncher::StartBrowseDisc() {
  if (browse_thread.joinable()) browse_thread.join();
  // Stays true until TakeResults takes the answer; ActivateSetupItem tests it so that a second
  // chooser isn't opened.
  browsing = true;
  {
    std::lock_guard<std::mutex> lock(mutex);
    browse_ready = false;
    browse_result.clear();
  }
  browse_thread = std::thread([this, title = "Choose your " + context->title + " disc image"] {
    std::string path = zo2zori::BrowseForDisc(title);
    std::lock_guard<std::mutex> lock(mutex);
    browse_result = std::move(path);
    browse_ready = true;
  });
}

void VelloranLauncher::RefreshTextureCount(bool force) {
  const std::string dir = ResolveTextureDir(*context);
  const u64 now = Now();
  std::lock_guard<std::mutex> lock(mutex);
  // Even a forced refresh gives way to a walk in progress; otherwise it takes force, a changed
  // folder or an old count to start one.
  if (texture_counting || !(force || dir != texture_dir || now - texture_counted_at > kTextureRecountNs)) return;
  texture_counting = true;
  texture_dir = dir;
  // The previous walk has published (texture_counting was false) and only ends now.
  if (texture_thread.joinable()) texture_thread.join();
  texture_thread = std::thread([this, dir] {
    std::error_code error;
    const bool exists = fs::is_directory(dir, error);
    const int count = exists ? CountTextures(dir, stop) : 0;
    std::lock_guard<std::mutex> publish(mutex);
    texture_dir_exists = exists;
    texture_count = count;
    // Stamped when the walk ends, so a long walk doesn't make its own result count as old.
    texture_counted_at = Now();
    texture_counting = false;
  });
}

// Results are moved out under the lock and acted on after it is released, because StartVerifyDisc
// locks the same non-recursive mutex and would deadlock inside the section.
void VelloranLauncher::TakeResults() {
  bool verified = false, remember = false, chosen = false, check_taken = false, install_taken = false;
  DiscInfo outcome;
  std::string path;
  updater::CheckResult checked_outcome;
  updater::InstallResult installed_outcome;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (check_ready) {
      check_ready = false;
      check_taken = true;
      checked_outcome = std::move(check_result);
    }
    if (install_ready) {
      install_ready = false;
      install_taken = true;
      installed_outcome = std::move(install_result);
    }
    if (verify_ready) {
      verify_ready = false;
      verified = true;
      outcome = std::move(verify_result);
      remember = verify_remember;
    }
    if (browse_ready) {
      browse_ready = false;
      chosen = true;
      path = std::move(browse_result);
    }
  }
  // The finished check is applied before the chosen file: the other way round, the old outcome
  // would overwrite the Checking state that StartVerifyDisc sets for the new path.
  if (verified) {
    disc = std::move(outcome);
    if (disc.state == DiscState::Verified) {
      // An unremembered check writes the setting only when the path differs from the stored one.
      if (remember || zo2zori::Setting("disc", "") != disc.path) zo2zori::SetSetting("disc", disc.path);
      if (screen == LauncherScreen::Title && title_item == 1 && !touched) title_item = 0;
    } else if (screen == LauncherScreen::Title && title_item == 0 && !touched) {
      title_item = 1;
    }
  }
  if (chosen) {
    browsing = false;
    if (!path.empty()) {
      ClearNotice();
      StartVerifyDisc(path, true);
    } else {
      PostNotice("No file chosen.", false);
    }
  }
  if (check_taken) TakeCheckResult(std::move(checked_outcome));
  if (install_taken) TakeInstallResult(installed_outcome);
}

}  // namespace kv2
