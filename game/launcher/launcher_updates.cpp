// The launcher's share of updating: the update check worker, the update screen's buttons, the
// install worker with its progress, and what their outcomes do to the launcher. The work itself
// is the updater's; both workers get copies of the configuration and the release.
#include <cstddef>
#include <string>
#include <utility>

#include "game/launcher/launcher.h"
#include "game/launcher/text.h"
#include "game/launcher/updater_https.h"

namespace kv2 {
namespace {

constexpr char kGitHubSite[] = "https://github.com/";
// The release notes the update screen reads its first lines from.
constexpr size_t kShownNotesBytes = 32 << 10;

bool HasPackage(const updater::ReleaseInfo& release) {
  return !release.asset_name.empty() && !release.asset_url.empty();
}

}  // namespace

void VelloranLauncher::StartUpdateCheck() {
  if (checking || installing) return;
  if (check_thread.joinable()) check_thread.join();
  checking = true;
  {
    std::lock_guard<std::mutex> lock(mutex);
    check_ready = false;
  }
  // The launcher's end (stop) ends a check that waits on the network, and its child with it, so
  // that EXIT never waits for the request's own time limit.
  check_thread = std::thread([this, copy = config] {
    updater::CheckResult outcome = testing::LauncherNeighbours().check_for_updates(copy, &stop);
    std::lock_guard<std::mutex> lock(mutex);
    check_result = std::move(outcome);
    check_ready = true;
  });
}

void VelloranLauncher::TakeCheckResult(updater::CheckResult outcome) {
  checking = false;
  checked = true;
  check = std::move(outcome);
  // The texts the releases service sent are cut once, here, to what the screens can show: the
  // screens build and measure them on every frame. The release notes keep room for their first
  // lines.
  const auto cut = [](std::string* text, size_t bytes) {
    if (text->size() > bytes) *text = std::string(ui::ShownPart(*text, bytes));
  };
  cut(&check.release.tag, ui::kShownBytes);
  cut(&check.release.version, ui::kShownBytes);
  cut(&check.release.name, ui::kShownBytes);
  cut(&check.error, ui::kShownBytes);
  cut(&check.release.body, kShownNotesBytes);
  if (check.update_available && screen == LauncherScreen::Update) {
    update_item = HasPackage(check.release) && can_install ? 2 : 1;
  }
}

void VelloranLauncher::ActivateUpdateItem(int item) {
  if (item < 0 || item >= UpdateButtonCount()) return;
  if (installing) {
    cancel_install.exchange(true);
    PostNotice("Cancelling download...", false);
    return;
  }
  switch (item) {
    case 0:
      if (checking) return;
      PostNotice("Checking GitHub for updates...", false);
      StartUpdateCheck();
      return;
    case 1: {
      std::string address;
      if (checked && !check.release.html_url.empty()) {
        address = check.release.html_url;
      } else if (!config.repository.empty()) {
        address = std::string(kGitHubSite) + config.repository + "/releases";
      }
      if (!address.empty() && updater::OpenUrlWithOs(address)) {
        PostNotice("Opened GitHub releases in your browser.", false);
      } else {
        PostNotice("Could not open browser for " + address, true);
      }
      return;
    }
    case 2:
      if (!checking && checked && check.update_available && HasPackage(check.release) && can_install) {
        StartUpdateInstall();
      }
      return;
    default:
      return;
  }
}

void VelloranLauncher::StartUpdateInstall() {
  if (install_thread.joinable()) install_thread.join();
  installing = true;
  cancel_install = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    install_ready = false;
    install_progress = {};
    install_progress.phase = updater::Progress::Phase::Downloading;
    install_progress.done = 0;
    install_progress.total = check.release.asset_size;
    install_progress.message = "Starting download...";
  }
  install_thread = std::thread([this, copy = config, release = check.release] {
    const auto report = [this](const updater::Progress& progress) {
      std::lock_guard<std::mutex> lock(mutex);
      install_progress = progress;
    };
    updater::InstallResult outcome = testing::LauncherNeighbours().download_and_install(copy, release, cancel_install,
                                                                                        report);
    std::lock_guard<std::mutex> lock(mutex);
    install_result = std::move(outcome);
    install_ready = true;
  });
}

void VelloranLauncher::TakeInstallResult(const updater::InstallResult& outcome) {
  installing = false;
  if (outcome.installed && outcome.relaunched) {
    // The new program runs: this one ends without starting the game.
    done = true;
    start_game = false;
  } else if (outcome.installed) {
    PostNotice(!outcome.message.empty() ? outcome.message : "Update installed. Restart the launcher.", false);
  } else if (outcome.cancelled) {
    PostNotice("Update download cancelled.", false);
  } else {
    PostNotice(!outcome.message.empty() ? outcome.message : "Update failed.", true, kProblemNoticeFrames);
  }
}

}  // namespace kv2
