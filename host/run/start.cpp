// The program's entry: the game's registration, the road, and the player's start-up (data
// folder, settings, the disc image, the log and the argument list of a player's run).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "host/base/settings.h"
#include "host/base/shown_path.h"
#include "host/guest/dispatch.h"
#include "host/iop/mc_lock.h"
#include "host/run/game_table.h"
#include "host/run/host.h"
#include "host/run/platform.h"
#include "host/sound/audio.h"
#include "host/vu/vu_jit.h"
#include "host/window/window.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;

// The ten years of a player's run, in seconds.
constexpr const char* kPlayerTimeout = "315360000";

// The log's file name (no folder) and where it was to go; set by a player's start.
std::string g_log_name;
std::string g_log_path;
bool g_logged = false;  // the log was opened: standard output and error are in it

enum class Road { kDirect, kLauncher, kGame };

Road ChooseRoad(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--no-launcher") == 0) return Road::kGame;
  if (argc == 2 && std::strcmp(argv[1], "--launcher") == 0) return Road::kLauncher;
  if (argc != 1) return Road::kDirect;
  const char* no_launcher = std::getenv("ZO2ZORI_NO_LAUNCHER");
  if (no_launcher != nullptr && no_launcher[0] != '\0' && no_launcher[0] != '0') return Road::kGame;
  return HasCustomLauncher() ? Road::kLauncher : Road::kGame;
}

// The "disc" setting; a relative one lies under the program's folder.
std::string DiscFromSettings(const fs::path& program_dir) {
  std::string candidate = Setting("disc", "");
  if (!candidate.empty() && !fs::path(candidate).has_root_directory()) {
    candidate = (program_dir / candidate).lexically_normal().string();
  }
  return candidate;
}

// after_another: the log there belongs to another program still running (LogTo). What the
// settings store said before (a settings file it refused, a save that failed) reached the
// terminal only: the log gets it too, since a player started from the desktop sees only the log.
void OpenLog(const fs::path& exe, const fs::path& data_dir, bool after_another = false) {
  g_log_name = exe.stem().string() + ".log";
  g_log_path = (data_dir / g_log_name).string();
  g_logged = LogTo(g_log_path, after_another);
  const std::string said = TakeSettingsLines();
  if (g_logged) std::fputs(said.c_str(), stderr);
}

// The most refused images the log names, and one warning box; the rest they count.
constexpr size_t kLogImages = 10;
constexpr size_t kBoxImages = 3;

// "N more <between>disc images", or "1 more <between>disc image".
std::string MoreImages(size_t count, const std::string& between) {
  return std::to_string(count) + " more " + between + (count == 1 ? "disc image" : "disc images");
}

// The images the start refused, in the log (a player who finds the game asking for an image that
// is there reads why it was not taken): the first few, then how many more; a folder of thousands
// of images would otherwise put as many lines in every start's log.
void LogRefused(const std::vector<RefusedImage>& refused) {
  for (size_t i = 0; i < refused.size() && i < kLogImages; ++i) {
    std::fprintf(stderr, "[port] refused disc image %s: %s\n", ShownPath(refused[i].path).c_str(),
                 ShownPath(refused[i].why).c_str());
  }
  if (refused.size() > kLogImages) {
    std::fprintf(stderr, "[port] ... and %s\n", MoreImages(refused.size() - kLogImages, "refused ").c_str());
  }
}

// The warning box's text for refused images: for each, that it cannot be used, why, and its path.
std::string RefusedText(const std::string& shown, const std::string& boot_file,
                        const std::vector<RefusedImage>& images) {
  std::string text;
  for (size_t i = 0; i < images.size() && i < kBoxImages; ++i) {
    if (i != 0) text += "\n\n";
    text += "This disc image cannot be used for " + shown + " (" + boot_file + ")";
    if (!images[i].why.empty()) text += ":\n" + ShownPath(images[i].why);
    text += "\n\n" + ShownPath(images[i].path);
  }
  if (images.size() > kBoxImages) {
    text += "\n\n... and " + MoreImages(images.size() - kBoxImages, "") + " that cannot be used.";
  }
  return text;
}

// How long a start that the updater made waits for the program it replaces to give up the card,
// and how often it asks meanwhile.
constexpr auto kRelaunchCardWait = std::chrono::seconds(5);
constexpr auto kRelaunchCardRetry = std::chrono::milliseconds(20);

// Whether the updater's restart started this program (kRelaunchedVariable); the mark is not
// passed on to what this program starts.
bool TakeRelaunchMark() {
  const char* value = std::getenv(kRelaunchedVariable);
  const bool marked = value != nullptr && value[0] != '\0';
  ::unsetenv(kRelaunchedVariable);
  return marked;
}

// Takes the memory-card folder's lock for the rest of the process (the run finds it held). When
// another program has the folder, the start ends before it writes anything else: the log says
// so, after the lines of the program that has the card (whose log it leaves where it is), and a
// box (the terminal without a display). A start that the updater made first waits a few seconds
// for the program it replaces, which may still be ending. A lock that cannot be taken at all is
// left to the run, which says so in the log and goes on.
void TakeCardOrStop(const std::string& memcard, const fs::path& exe, const fs::path& data_dir,
                    const std::string& shown, bool relaunched) {
  std::string why;
  mc2::LockState card = mc2::LockCardFolder(memcard, &why);
  if (card == mc2::LockState::kInUse && relaunched) {
    std::fprintf(stderr, "[port] %s: waiting up to %lld s for the program this update replaces to end\n",
                 ShownPath(why).c_str(), static_cast<long long>(kRelaunchCardWait.count()));
    const auto end = std::chrono::steady_clock::now() + kRelaunchCardWait;
    while (card == mc2::LockState::kInUse && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(kRelaunchCardRetry);
      card = mc2::LockCardFolder(memcard, &why);
    }
  }
  if (card != mc2::LockState::kInUse) return;
  OpenLog(exe, data_dir, true);
  std::fprintf(stderr, "[port] %s: the game did not start\n", ShownPath(why).c_str());
  ShowMessageBox(MessageBoxKind::kWarning, shown,
                 "The memory card folder is in use by another copy of the game, which may still be running:\n\n" +
                     ShownPath(memcard) + "\n\nClose it, then start the game again.");
  std::fflush(nullptr);
  std::_Exit(kCardInUseStatus);
}

// The last line of a player's run that failed says that the game stopped, then where to read
// what happened; the failure box puts the reason between the two.
const char kStoppedSentence[] = "The game stopped because of an error.";
std::string WhereTheLogIs() {
  if (g_logged) {
    const std::string name = ShownPath(g_log_name);
    const std::string incomplete = LogIncomplete();
    if (!incomplete.empty()) {
      return "What happened is in " + name + ", beside the game, but the log is incomplete: " + incomplete + ".";
    }
    return "What happened is in " + name + ", beside the game.";
  }
  return "The log " + ShownPath(g_log_path) +
         " could not be created, so what happened went to standard error, before this line.";
}

// The longest reason the failure box shows on its one line; a longer one is cut, with "..." after.
constexpr size_t kBoxReasonChars = 96;

// The failure box's text: the host report's stop line, when the run has one, between the
// sentence that something went wrong and where the log is, so that the player reads the reason
// without opening a file.
std::string FailureBoxText(const std::string& where, const std::string& stop) {
  const std::string prefix = "stopped: ";
  if (stop.compare(0, prefix.size(), prefix) != 0 || stop.size() == prefix.size()) {
    return std::string(kStoppedSentence) + " " + where;
  }
  std::string reason = stop.substr(prefix.size());
  const size_t newline = reason.find('\n');
  if (newline != std::string::npos) reason.resize(newline);
  reason = ShownPath(reason);
  if (reason.size() > kBoxReasonChars) {
    size_t cut = kBoxReasonChars - 3;
    // Never inside a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) --cut;
    reason = reason.substr(0, cut) + "...";
  }
  std::string sentence = kStoppedSentence;
  sentence.back() = ':';
  return sentence + "\n" + reason + "\n" + where;
}

}  // namespace

int ProgramMain(const GameTable& game, int argc, char** argv) {
  const bool relaunched = TakeRelaunchMark();
  std::signal(SIGPIPE, SIG_IGN);
  // A write past the file-size limit fails with EFBIG, which every writer reports, rather than
  // ending the program with the old file half replaced.
  std::signal(SIGXFSZ, SIG_IGN);
  // Standard output goes out line by line, as standard error does at once: on one terminal or in
  // one file the host report and the messages of the run keep the order they were written in.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  SetGameTitle(game.title);
  SetGameIdentity(game.title, game.version, game.boot_file, game.boot_sha256, "", "");
  RegisterFunctions(game.functions, game.function_count);
  RegisterOverlays(nullptr, 0);
  if (game.register_overrides != nullptr) game.register_overrides();

  const Road road = ChooseRoad(argc, argv);
  const std::string shown = std::string(game.title) + " (" + game.serial + ")";
  std::vector<std::string> args;
  if (road != Road::kDirect) {
    fs::path exe, program_dir, data_dir;
    ResolvePlayerPaths(game.data_folder, &exe, &program_dir, &data_dir);
    LoadSettings((data_dir / "pc_settings.ini").string());
    const std::string memcard = (data_dir / "memcard").string();
    std::string candidate = DiscFromSettings(program_dir);
    if (road == Road::kLauncher) {
      SetGameIdentity(game.title, game.version, game.boot_file, game.boot_sha256, data_dir.string(),
                      program_dir.string());
      std::vector<RefusedImage> refused;
      if (candidate.empty()) candidate = FindDiscBeside(data_dir, program_dir, &refused);
      TakeCardOrStop(memcard, exe, data_dir, shown, relaunched);
      OpenLog(exe, data_dir);
      if (!candidate.empty()) {
        std::fprintf(stderr, "[port] disc candidate %s\n", ShownPath(candidate).c_str());
      } else {
        LogRefused(refused);
      }
      args = {argv[0], "--launcher", "--memcard", memcard, "--window", "--gpu", "--audio", "--timeout", kPlayerTimeout};
      if (!candidate.empty()) {
        args.push_back("--disc");
        args.push_back(candidate);
      }
    } else {
      // The images beside the game that the search refused are named with their reasons (when it
      // found none it takes), in the first warning box and in the log.
      std::vector<RefusedImage> beside;
      if (!IsGameDisc(candidate, nullptr)) {
        const std::string found = FindDiscBeside(data_dir, program_dir, &beside);
        if (!found.empty()) {
          candidate = found;
          beside.clear();
        }
      }
      std::vector<RefusedImage> refused;  // every image a box named
      std::string why;
      while (!IsGameDisc(candidate, &why)) {
        std::vector<RefusedImage> images;
        std::error_code error;
        if (!candidate.empty() && fs::exists(fs::symlink_status(candidate, error))) images.push_back({candidate, why});
        for (const RefusedImage& image : beside) {
          if (images.empty() || fs::path(image.path).lexically_normal() != fs::path(candidate).lexically_normal()) {
            images.push_back(image);
          }
        }
        beside.clear();
        if (!images.empty()) {
          ShowMessageBox(MessageBoxKind::kWarning, shown, RefusedText(shown, game.boot_file, images));
          refused.insert(refused.end(), images.begin(), images.end());
        }
        candidate = StartupChooseDisc(shown);
        if (candidate.empty()) return 0;  // nothing chosen: no run and no log
      }
      TakeCardOrStop(memcard, exe, data_dir, shown, relaunched);
      // A save that fails says so, and the log repeats it (OpenLog).
      if (Setting("disc", "") != candidate) SetSetting("disc", candidate);
      OpenLog(exe, data_dir);
      LogRefused(refused);
      std::fprintf(stderr, "[port] disc %s\n", ShownPath(candidate).c_str());
      args = {argv[0], "--disc", candidate, "--memcard", memcard, "--window", "--gpu", "--audio", "--timeout",
              kPlayerTimeout};
    }
  }

  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  std::fprintf(stderr, "[port] %s, version %s\n", game.title, game.version);
  if (JitEnabled()) std::fprintf(stderr, "%s\n", JitBoundLine().c_str());
  const int rc = road == Road::kDirect ? Main(argc, argv) : Main(static_cast<int>(args.size()), pointers.data());
  const bool failed = road != Road::kDirect && rc != 0;
  const std::string where = failed ? WhereTheLogIs() : "";
  if (failed) {
    const std::string line = std::string(kStoppedSentence) + " " + where;
    std::fflush(nullptr);
    std::fprintf(stderr, "%s\n", line.c_str());
    // The player is not reading the log: the line goes where the player is, to the terminal the
    // game was started from and into a box.
    if (g_logged) WriteToPlayer(line + "\n");
  } else if (g_logged) {
    // A run that ended well still tells the player when its log lost lines.
    const std::string incomplete = LogIncomplete();
    if (!incomplete.empty()) {
      WriteToPlayer("The log " + ShownPath(g_log_path) + " is incomplete: " + incomplete + ".\n");
    }
  }
  CloseAudio();
  ReleaseController();
  std::fflush(nullptr);
  // After the sound and the controller's rumble stopped: the box waits for the player.
  if (failed) ShowMessageBoxOnScreen(MessageBoxKind::kWarning, shown, FailureBoxText(where, LastRunStop()));
  std::_Exit(rc);
}

}  // namespace zo2zori
