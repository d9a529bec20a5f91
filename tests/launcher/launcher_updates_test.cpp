// The launcher's update tasks: the check worker and the selection its result moves, the update
// screen's buttons in every state, the install worker with its progress and cancel, and what each
// outcome does, down to the launcher ending without the game once the new program runs. The
// updater's check and install are replaced through the launcher's neighbours (the real ones are
// tested against local servers in updater_test); the browser is a fake xdg-open on PATH.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <string>

#include "tests/launcher/launcher_kit.h"

namespace kv2::launcher_test {
namespace {

namespace fs = std::filesystem;
using updater::CheckResult;
using updater::InstallResult;
using updater::Progress;

constexpr int kVkEnter = 0x0D;

std::string ReadFirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// What the fake check returns and the fake install does.
CheckResult g_check;
InstallResult g_install;
std::atomic<int> g_checks{0};
std::atomic<bool> g_hold_install{false};  // the fake install waits for the cancel flag
std::atomic<bool> g_install_saw_cancel{false};
updater::ReleaseInfo g_installed_release;

CheckResult FakeCheck(const updater::Config& config, const std::atomic<bool>*) {
  ++g_checks;
  CheckResult result = g_check;
  result.current_version = config.current_version;
  return result;
}

InstallResult FakeInstall(const updater::Config&, const updater::ReleaseInfo& release, const std::atomic<bool>& cancel,
                          const std::function<void(const Progress&)>& progress) {
  g_installed_release = release;
  Progress p;
  p.phase = Progress::Phase::Downloading;
  p.done = 375;
  p.total = 1000;
  p.message = "Downloading v1.2.0... 0.0 / 0.0 MB";
  progress(p);
  while (g_hold_install && !cancel) usleep(1000);
  g_install_saw_cancel = cancel.load();
  if (g_install_saw_cancel) {
    InstallResult cancelled;
    cancelled.cancelled = true;
    cancelled.message = "Update download cancelled.";
    return cancelled;
  }
  return g_install;
}

CheckResult Available(bool package) {
  CheckResult r;
  r.completed = true;
  r.has_release = true;
  r.update_available = true;
  r.release.tag = "v1.2.0";
  r.release.version = "1.2.0";
  r.release.html_url = "https://github.com/owner/kv2/releases/tag/v1.2.0";
  if (package) {
    r.release.asset_name = "KV2-PC-1.2.0-linux-x64.tar.gz";
    r.release.asset_url = "https://github.com/owner/kv2/releases/download/v1.2.0/KV2-PC-1.2.0-linux-x64.tar.gz";
    r.release.asset_size = 1000;
  }
  return r;
}

class UpdatesTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    testing::LauncherNeighbours().check_for_updates = FakeCheck;
    testing::LauncherNeighbours().download_and_install = FakeInstall;
    g_check = {};
    g_install = {};
    g_checks = 0;
    g_hold_install = false;
    g_install_saw_cancel = false;
    OpenDisplay();
    launcher_.Begin();
    launcher_.config.repository = "owner/kv2";
    launcher_.screen = LauncherScreen::Update;
  }
  // Passes of the loop until the worker's result was taken.
  bool Settle() {
    return WaitFor([this] {
      EXPECT_TRUE(launcher_.Pass());
      return !launcher_.checking && !launcher_.installing;
    });
  }
  // A fake xdg-open that notes its argument; PATH is its folder alone (or empty: no browser).
  fs::path Browser(bool present) {
    const fs::path bin = folder_ / "bin";
    fs::create_directories(bin);
    fs::remove(bin / "xdg-open");
    if (present) {
      std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" > " << (folder_ / "opened").string() << "\n";
      fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    }
    setenv("PATH", bin.c_str(), 1);
    return folder_ / "opened";
  }

  VelloranLauncher launcher_{&context};
};

TEST_F(UpdatesTest, TheCheckMovesTheSelectionByWhatItFound) {
  struct Case {
    const char* what;
    CheckResult found;
    bool can_install;
    LauncherScreen screen;
    int item;  // update_item after the result, from 0
  } cases[] = {
      {"a package that can be installed", Available(true), true, LauncherScreen::Update, 2},
      {"a package, the folder not writable", Available(true), false, LauncherScreen::Update, 1},
      {"no package", Available(false), true, LauncherScreen::Update, 1},
      {"no update", CheckResult{true, false, true, "", {}, ""}, true, LauncherScreen::Update, 0},
      {"a failed check", CheckResult{false, false, false, "", {}, "GitHub is down."}, true, LauncherScreen::Update, 0},
      {"an update found on another screen", Available(true), true, LauncherScreen::Title, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_check = c.found;
    launcher_.can_install = c.can_install;
    launcher_.screen = c.screen;
    launcher_.update_item = 0;
    const int checks = g_checks;
    launcher_.StartUpdateCheck();
    EXPECT_TRUE(launcher_.checking);
    launcher_.StartUpdateCheck();  // refused while one runs
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g_checks, checks + 1);
    EXPECT_TRUE(launcher_.checked);
    EXPECT_EQ(launcher_.check.error, c.found.error);
    EXPECT_EQ(launcher_.check.current_version, launcher_.config.current_version);
    EXPECT_EQ(launcher_.update_item, c.item);
    // A failed check posts no notice: the screen shows it.
    EXPECT_EQ(launcher_.notice, "");
  }
}

TEST_F(UpdatesTest, TheButtonsByState) {
  const fs::path opened = Browser(true);
  // CHECK NOW: a notice and a check, none while one runs.
  g_check = Available(true);
  launcher_.can_install = true;
  launcher_.ActivateUpdateItem(0);
  EXPECT_EQ(launcher_.notice, "Checking GitHub for updates...");
  EXPECT_FALSE(launcher_.notice_is_problem);
  EXPECT_TRUE(launcher_.checking);
  launcher_.ClearNotice();
  launcher_.ActivateUpdateItem(0);
  EXPECT_EQ(launcher_.notice, "");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(g_checks, 1);
  ASSERT_EQ(launcher_.UpdateButtonCount(), 3);

  struct Browse {
    const char* what;
    bool checked;
    std::string html_url, repository;
    bool browser;
    std::string notice;
    bool problem;
    std::string address;  // what xdg-open got
  } browses[] = {
      // clang-format off
      {"the release's page", true, "https://github.com/owner/kv2/releases/tag/v1.2.0", "owner/kv2", true,
       "Opened GitHub releases in your browser.", false, "https://github.com/owner/kv2/releases/tag/v1.2.0"},
      {"the releases page before a check", false, "https://github.com/owner/kv2/releases/tag/v1.2.0", "owner/kv2",
       true, "Opened GitHub releases in your browser.", false, "https://github.com/owner/kv2/releases"},
      {"no browser", true, "https://github.com/owner/kv2/releases/tag/v1.2.0", "owner/kv2", false,
       "Could not open browser for https://github.com/owner/kv2/releases/tag/v1.2.0", true, ""},
      {"nothing to open", false, "", "", true, "Could not open browser for ", true, ""},
      // clang-format on
  };
  const CheckResult kept = launcher_.check;
  for (const Browse& b : browses) {
    SCOPED_TRACE(b.what);
    fs::remove(opened);
    Browser(b.browser);
    launcher_.checked = b.checked;
    launcher_.check = kept;
    launcher_.check.release.html_url = b.html_url;
    launcher_.config.repository = b.repository;
    launcher_.ActivateUpdateItem(1);
    EXPECT_EQ(launcher_.notice, b.notice);
    EXPECT_EQ(launcher_.notice_is_problem, b.problem);
    if (!b.address.empty()) {
      ASSERT_TRUE(WaitFor([&] { return fs::exists(opened) && !ReadFirstLine(opened).empty(); }));
      EXPECT_EQ(ReadFirstLine(opened), b.address);
    }
  }
  launcher_.checked = true;
  launcher_.check = kept;
  launcher_.config.repository = "owner/kv2";

  // UPDATE NOW only when everything holds; out-of-range items do nothing.
  launcher_.can_install = false;
  launcher_.ActivateUpdateItem(2);
  EXPECT_FALSE(launcher_.installing);
  launcher_.can_install = true;
  launcher_.ActivateUpdateItem(3);
  launcher_.ActivateUpdateItem(-1);
  EXPECT_FALSE(launcher_.installing);
  g_hold_install = true;
  launcher_.update_item = 2;
  launcher_.ActivateUpdateItem(2);
  ASSERT_TRUE(launcher_.installing);
  EXPECT_EQ(launcher_.UpdateButtonCount(), 1);
  // While installing any button only cancels; a check is refused.
  launcher_.StartUpdateCheck();
  EXPECT_FALSE(launcher_.checking);
  launcher_.ActivateUpdateItem(0);
  EXPECT_TRUE(launcher_.cancel_install);
  EXPECT_EQ(launcher_.notice, "Cancelling download...");
  EXPECT_FALSE(launcher_.notice_is_problem);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(g_install_saw_cancel);
  EXPECT_EQ(g_installed_release.asset_name, "KV2-PC-1.2.0-linux-x64.tar.gz");
  EXPECT_EQ(launcher_.notice, "Update download cancelled.");
  EXPECT_EQ(launcher_.screen, LauncherScreen::Update);
}

TEST_F(UpdatesTest, TheInstallsOutcomes) {
  struct Case {
    const char* what;
    InstallResult result;
    bool done;
    std::string notice;
    bool problem;
    u64 frames;
  } cases[] = {
      // clang-format off
      {"installed, not restarted",
       {true, false, false, "Installed v1.2.0, but could not restart automatically. Launch it again."},
       false, "Installed v1.2.0, but could not restart automatically. Launch it again.", false, 300},
      {"installed without a message", {true, false, false, ""}, false, "Update installed. Restart the launcher.", false,
       300},
      {"cancelled", {false, true, false, "Update cancelled."}, false, "Update download cancelled.", false, 300},
      {"failed", {false, false, false, "SHA-256 checksum mismatch. The download may be corrupted."}, false,
       "SHA-256 checksum mismatch. The download may be corrupted.", true, 480},
      {"failed without a message", {false, false, false, ""}, false, "Update failed.", true, 480},
      // clang-format on
  };
  g_check = Available(true);
  launcher_.StartUpdateCheck();
  ASSERT_TRUE(Settle());
  launcher_.can_install = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_install = c.result;
    launcher_.ClearNotice();
    launcher_.ActivateUpdateItem(2);
    ASSERT_TRUE(launcher_.installing);
    {
      // The progress the worker reported, or the first one set at the start.
      std::lock_guard<std::mutex> lock(launcher_.mutex);
      EXPECT_EQ(launcher_.install_progress.phase, Progress::Phase::Downloading);
      EXPECT_EQ(launcher_.install_progress.total, 1000u);
    }
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(launcher_.done);
    EXPECT_EQ(launcher_.notice, c.notice);
    EXPECT_EQ(launcher_.notice_is_problem, c.problem);
    EXPECT_EQ(launcher_.notice_until, launcher_.frame + c.frames);
  }
}

TEST_F(UpdatesTest, AnInstallThatStartedTheNewProgramEndsTheLauncherWithoutTheGame) {
  g_check = Available(true);
  launcher_.StartUpdateCheck();
  ASSERT_TRUE(Settle());
  launcher_.can_install = true;
  ASSERT_EQ(launcher_.update_item, 2);
  g_install = {true, false, true, ""};
  // The accept key on UPDATE NOW, as the player gives it.
  Key(kVkEnter, true);
  ASSERT_TRUE(launcher_.Pass());
  Key(kVkEnter, false);
  EXPECT_TRUE(launcher_.installing || launcher_.done);
  ASSERT_TRUE(WaitFor([this] { return !launcher_.Pass(); }));
  EXPECT_TRUE(launcher_.done);
  EXPECT_FALSE(launcher_.start_game);
  EXPECT_FALSE(launcher_.Finish());
}

}  // namespace
}  // namespace kv2::launcher_test
