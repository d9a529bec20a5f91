// The restart after an update with the real program at both ends: this process is the launcher
// of a player's start (it holds the memory card's lock as that start takes it, for the whole of
// its life, and runs the launcher's install worker over the real install against the tests'
// HTTPS server), and the program the restart starts is the real kv2 (a copy stripped of its
// symbols), with the player's data beside it. The restarted program must take the card and run:
// /proc/locks names it as the card folder's holder, util-linux's flock finds the folder taken,
// and its log goes on past the card. Once it holds the card it is killed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/launcher/launcher.h"
#include "game/launcher/updater_install.h"
#include "host/iop/mc_lock.h"
#include "host/run/host.h"
#include "tests/launcher/updater_kit.h"
#include "tests/support/capture.h"

namespace kv2::updater_test {
namespace {

using updater::Config;
using updater::ReleaseInfo;

constexpr char kAsset[] = "KV2-PC-1.2.0-linux-x64.tar.gz";

// The process (not this one) that holds a flock lock on the file or folder, from /proc/locks;
// 0 when none does.
pid_t LockHolder(const fs::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (words.size() < 6 || words[1] == "->" || words[1] != "FLOCK") continue;  // waiters and other kinds
    const std::string& where = words[5];  // major:minor:inode
    const pid_t pid = static_cast<pid_t>(std::atol(words[4].c_str()));
    if (where.substr(where.rfind(':') + 1) == std::to_string(info.st_ino) && pid != getpid()) return pid;
  }
  return 0;
}

// How the restarted program's start ended up: the holder of the card, or how it ended without.
struct Start {
  pid_t holder = 0;
  std::string ended;  // "exited N" / "died of signal N" when it ended without the card
};

// Waits until a program other than this one holds the card folder, or until a child of this
// process ends (the restarted program giving up): whichever comes first.
Start WaitForTheCard(const fs::path& card, pid_t other_child = -1) {
  for (;;) {
    Start start;
    start.holder = LockHolder(card);
    if (start.holder > 0) return start;
    int status = 0;
    const pid_t ended = waitpid(-1, &status, WNOHANG);
    if (ended > 0 && ended != other_child) {
      start.ended = WIFSIGNALED(status) ? "died of signal " + std::to_string(WTERMSIG(status))
                                        : "exited " + std::to_string(WEXITSTATUS(status));
      return start;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Stops the restarted program (whose launcher, with SDL's own handler of SIGTERM, would go on)
// and waits for its end.
void Stop(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

class RelaunchTest : public HttpsTest {
 protected:
  void SetUp() override {
    HttpsTest::SetUp();
    if (HasFatalFailure()) return;
    install_ = folder_ / "install";
    card_ = install_ / "memcard";
    fs::create_directories(card_);
    // The player's settings: no update check of the restarted program's launcher, which runs
    // without a display.
    std::ofstream(install_ / "pc_settings.ini") << "update_check=off\n";
    std::ofstream(install_ / "kv2") << "#!/bin/sh\n";
    fs::permissions(install_ / "kv2", fs::perms::owner_all);
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"SDL_VIDEODRIVER", "offscreen"},
             {"SDL_AUDIODRIVER", "dummy"},
             {"DISPLAY", nullptr},
             {"WAYLAND_DISPLAY", nullptr},
             {"ZO2ZORI_NO_LAUNCHER", nullptr},
             {"XDG_DATA_HOME", nullptr},
             {zo2zori::kRelaunchedVariable, nullptr}}) {
      const char* old = std::getenv(name);
      saved_.push_back({name, {old != nullptr, old != nullptr ? old : ""}});
      if (value != nullptr) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
    config_.title = "Karvath 2";
    config_.current_version = "1.0.0";
    config_.product = "kv2";
    config_.repository = "owner/kv2";
    config_.asset_prefix = "KV2-PC";
    config_.install_dir = install_.string();
    // The real program, stripped as a package carries it.
    const fs::path program = folder_ / "kv2";
    fs::copy_file(ZO2ZORI_KV2_PROGRAM, program);
    ASSERT_EQ(RunCapture({"strip", program.string()}, nullptr), 0);
    program_ = program;
  }
  void TearDown() override {
    (void)zo2zori::mc2::ReleaseCardFolders();
    for (const auto& [name, value] : saved_) {
      if (value.first) {
        setenv(name.c_str(), value.second.c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    HttpsTest::TearDown();
  }

  // What the restarted program logged, and whether its start went past the card.
  void ExpectItStarted() {
    const std::string log = ReadText(install_ / "kv2.log");
    EXPECT_NE(log.find(", version "), std::string::npos) << log;
    EXPECT_EQ(log.find("the game did not start"), std::string::npos) << log;
  }

  fs::path install_;
  fs::path card_;
  fs::path program_;
  Config config_;
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};

// The update as the player makes it: the launcher holds the card from its start, and the new
// program started by the install finds the card free (the launcher gave it up before the start;
// before, it found the card in use and did not start).
TEST_F(RelaunchTest, TheProgramAnUpdateStartsTakesTheCard) {
  std::string why;
  ASSERT_EQ(zo2zori::mc2::LockCardFolder(card_.string(), &why), zo2zori::mc2::LockState::kHeld) << why;
  const fs::path package = folder_ / "pkg" / "KV2-PC-1.2.0";
  fs::create_directories(package);
  fs::copy_file(program_, package / "kv2");
  fs::create_directories(folder_ / "root" / "files");
  const fs::path archive = folder_ / "root" / "files" / kAsset;
  ASSERT_EQ(RunCapture({"tar", "-I", "gzip -1", "-cf", archive.string(), "-C", (folder_ / "pkg").string(),
                        "KV2-PC-1.2.0"},
                       nullptr),
            0);
  zo2zori::LauncherContext context;
  context.version = "1.0.0";
  context.program_dir = install_.string();
  VelloranLauncher launcher(&context);
  ReleaseInfo release;
  release.tag = "v1.2.0";
  release.version = "1.2.0";
  release.asset_name = kAsset;
  release.asset_url = Url(0, std::string("/files/") + kAsset);
  release.asset_size = fs::file_size(archive);
  release.asset_sha256 = Sha256Sum(archive);
  InstallFromTheUpdateScreen(launcher, config_, release);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(launcher.done) << launcher.install_result.message;
  const Start start = WaitForTheCard(card_);
  ASSERT_GT(start.holder, 0) << "the restarted program " << start.ended << ": " << ReadText(install_ / "kv2.log");
  std::string status;
  RunCapture({"sh", "-c", "flock -n -s \"$0\" true; echo $?", card_.string()}, &status);
  EXPECT_EQ(status, "1\n") << "util-linux's flock took the card beside the restarted program";
  ExpectItStarted();
  Stop(start.holder);
}

// The program that started the restart still holds the card for a moment (it is ending): the
// start that the updater made says so and waits, and takes the card once it is free (before, it
// asked once and did not start).
TEST_F(RelaunchTest, AStartTheUpdaterMadeWaitsForTheCard) {
  fs::copy_file(program_, install_ / "kv2", fs::copy_options::overwrite_existing);
  // Locks of this process's own, which the restart does not give up: the card of a program still
  // ending, held as the program holds it (the folder and its lock file).
  std::ofstream(card_ / ".kv2-lock").close();
  const int ending[] = {open(card_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                        open((card_ / ".kv2-lock").c_str(), O_RDWR | O_CLOEXEC)};
  for (const int fd : ending) {
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  }
  zo2zori::testing::OutputCapture err;
  ASSERT_TRUE(updater::RelaunchPosix((install_ / "kv2").string(), false));
  const std::string waiting = "the memory card folder " + card_.string() +
                              " is in use by another program (the folder is locked): waiting up to 5 s for the "
                              "program this update replaces to end\n";
  for (;;) {
    if (err.Text().find(waiting) != std::string::npos) break;
    int status = 0;
    ASSERT_EQ(waitpid(-1, &status, WNOHANG), 0) << "the restarted program ended: " << err.Text();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (const int fd : ending) close(fd);
  const Start start = WaitForTheCard(card_);
  ASSERT_GT(start.holder, 0) << "the restarted program " << start.ended << ": " << err.Text();
  ExpectItStarted();
  Stop(start.holder);
}

}  // namespace
}  // namespace kv2::updater_test
