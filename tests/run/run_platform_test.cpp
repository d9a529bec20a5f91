// The desktop around the program: the choosers and the folder opener with fake tools on PATH
// that record their arguments, the log's rotation, what is no log and an incomplete log, the
// data folder rules and the disc search.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/disc/disc.h"
#include "host/run/host.h"
#include "host/run/platform.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets (or, with nullopt, removes) environment variables for the object's life.
class Env {
 public:
  Env(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  ~Env() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::FreshTestFolder("run_platform_test");
    fs::create_directories(folder_ / "bin");
  }
  void TearDown() override { testing::RemoveTestFolder(folder_); }

  // A fake tool that writes its arguments, one a line, to <name>.argv, prints output and exits.
  // The list goes in whole, by a rename: once it is there, it is complete.
  void FakeTool(const std::string& name, const std::string& output, int status) {
    const fs::path script = folder_ / "bin" / name;
    const std::string argv = (folder_ / (name + ".argv")).string();
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << argv
                          << ".part'\n/bin/mv '" << argv << ".part' '" << argv << "'\nprintf '" << output
                          << "'\nexit " << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  // What the fake tool received, or nullopt when it never ran.
  std::optional<std::vector<std::string>> Argv(const std::string& name) {
    const fs::path file = folder_ / (name + ".argv");
    if (!fs::exists(file)) return std::nullopt;
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Bin() const { return (folder_ / "bin").string(); }

  fs::path folder_;
};

const std::vector<std::string> kZenityArgs(const std::string& title) {
  return {"--file-selection", "--title=" + title,
          "--file-filter=Disc images | *.iso *.ISO *.chd *.CHD *.cue *.CUE *.bin *.BIN"};
}

const std::vector<std::string> kKdialogArgs(const std::string& start, const std::string& title) {
  return {"--getopenfilename", start, "*.iso *.chd *.cue *.bin|Disc images", "--title", title};
}

TEST_F(DesktopTest, RunToolTellsAMissingToolFromOneThatFailed) {
  Env env({{"PATH", Bin()}});
  std::string answer = "untouched";
  EXPECT_FALSE(RunTool({"absent-tool"}, &answer));
  EXPECT_EQ(answer, "untouched");
  FakeTool("answers", "/x/y.iso\\r\\n\\n", 0);
  EXPECT_TRUE(RunTool({"answers", "a b", ""}, &answer));
  EXPECT_EQ(answer, "/x/y.iso");
  EXPECT_EQ(Argv("answers"), (std::vector<std::string>{"a b", ""}));
  FakeTool("fails", "/x/y.iso\\n", 1);
  EXPECT_TRUE(RunTool({"fails"}, &answer));
  EXPECT_EQ(answer, "");
  FakeTool("inside", "a\\rb\\n", 0);
  EXPECT_TRUE(RunTool({"inside"}, &answer));
  EXPECT_EQ(answer, "a\rb");
}

// The pipe descriptors of this process without close-on-exec (/proc/self/fdinfo).
std::vector<int> InheritablePipes() {
  std::vector<int> found;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (error || target.rfind("pipe:", 0) != 0) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    for (std::string line; std::getline(info, line);) {
      if (line.rfind("flags:", 0) == 0 && (std::stoul(line.substr(6), nullptr, 8) & O_CLOEXEC) == 0) {
        found.push_back(std::stoi(entry.path().filename().string()));
      }
    }
  }
  return found;
}

TEST_F(DesktopTest, TheChoosersPipeIsNotInheritedByOtherPrograms) {
  // A program another thread starts while the chooser is open must not get the pipe's ends: with
  // the write end it would keep the answer from ending. The chooser stays open until the test has
  // looked 20 times.
  Env env({{"PATH", Bin()}});
  const fs::path go = folder_ / "go";
  const fs::path script = folder_ / "bin" / "slow";
  std::ofstream(script) << "#!/bin/sh\nwhile [ ! -e '" << go.string()
                        << "' ]; do /usr/bin/sleep 0.01; done\nprintf /x.iso\n";
  fs::permissions(script, fs::perms::owner_all);
  const std::vector<int> before = InheritablePipes();
  std::atomic<bool> running{true};
  std::string answer;
  std::thread chooser([&] {
    RunTool({"slow"}, &answer);
    running = false;
  });
  std::vector<int> leaked = before;
  for (int looks = 0; looks < 20; ++looks) {
    if (const std::vector<int> now = InheritablePipes(); now != before) leaked = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(running) << "the chooser ended before the test let it";
  std::ofstream(go).put('\n');
  chooser.join();
  EXPECT_EQ(leaked, before);
  EXPECT_EQ(answer, "/x.iso");
}

TEST_F(DesktopTest, BrowseAsksZenityFirstAndTakesItsAnswerWhateverItIs) {
  Env env({{"PATH", Bin()}, {"HOME", "/home/player"}});
  FakeTool("zenity", "/x/y.iso\\r\\n", 0);
  FakeTool("kdialog", "/k.iso\\n", 0);
  EXPECT_EQ(BrowseForDisc("Pick"), "/x/y.iso");
  EXPECT_EQ(Argv("zenity"), kZenityArgs("Pick"));
  EXPECT_FALSE(Argv("kdialog"));

  FakeTool("zenity", "", 1);  // the player cancelled
  EXPECT_EQ(BrowseForDisc(""), "");
  EXPECT_EQ(Argv("zenity"), kZenityArgs("Choose your disc image"));
  EXPECT_FALSE(Argv("kdialog")) << "kdialog must not be started after zenity ran";
}

TEST_F(DesktopTest, BrowseFallsBackToKdialogStartingAtHome) {
  FakeTool("kdialog", "/k/disc.chd\\n", 0);
  struct Case {
    std::optional<std::string> home;
    std::string start;
  };
  const Case cases[] = {{"/home/player", "/home/player"}, {"", "."}, {std::nullopt, "."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Env env({{"PATH", Bin()}, {"HOME", c.home}});
    EXPECT_EQ(BrowseForDisc("Pick"), "/k/disc.chd");
    EXPECT_EQ(Argv("kdialog"), kKdialogArgs(c.start, "Pick"));
  }
  Env env({{"PATH", (folder_ / "nothing").string()}});
  EXPECT_EQ(BrowseForDisc("Pick"), "");
}

// The start-up chooser goes through the shell: the same tools, the title in quotes, $HOME
// expanded by the shell (empty when unset), the tool's status not looked at.
std::vector<std::string> g_boxes;

bool RecordBox(MessageBoxKind kind, const std::string& title, const std::string& text) {
  g_boxes.push_back(std::string(kind == MessageBoxKind::kWarning ? "warning " : "information ") + title + ": " + text);
  return true;
}

TEST_F(DesktopTest, TheStartUpChooserRunsTheToolsThroughTheShell) {
  const std::string game = "Karvath 2 (KRVX-31907)";
  const std::string title = "Choose your Karvath 2 (KRVX-31907) disc image";
  g_boxes.clear();
  SetMessageBoxFunction(RecordBox);
  {
    Env env({{"PATH", Bin()}});
    FakeTool("zenity", "/x/y.iso\\r\\n", 0);
    FakeTool("kdialog", "/k.iso\\n", 0);
    EXPECT_EQ(StartupChooseDisc(game), "/x/y.iso");
    EXPECT_EQ(Argv("zenity"), kZenityArgs(title));
    EXPECT_FALSE(Argv("kdialog"));
    FakeTool("zenity", "/half/chosen.iso", 1);
    EXPECT_EQ(StartupChooseDisc(game), "/half/chosen.iso");
    FakeTool("zenity", "", 1);
    EXPECT_EQ(StartupChooseDisc(game), "");
    EXPECT_FALSE(Argv("kdialog"));
    fs::remove(folder_ / "bin" / "zenity");
  }
  struct Case {
    std::optional<std::string> home;
    std::string start;
  };
  const Case cases[] = {{"/home/a b", "/home/a b"}, {std::nullopt, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Env env({{"PATH", Bin()}, {"HOME", c.home}});
    EXPECT_EQ(StartupChooseDisc(game), "/k.iso");
    EXPECT_EQ(Argv("kdialog"), kKdialogArgs(c.start, title));
  }
  EXPECT_TRUE(g_boxes.empty());
  Env env({{"PATH", (folder_ / "nothing").string()}});
  EXPECT_EQ(StartupChooseDisc(game), "");
  EXPECT_EQ(g_boxes, std::vector<std::string>{
                         "information Karvath 2 (KRVX-31907): Put an image of your Karvath 2 (KRVX-31907) disc (.iso, "
                         ".chd, or .cue with its .bin) in the folder beside this program, or start it with --disc "
                         "<image>."});
  SetMessageBoxFunction(nullptr);
}

TEST_F(DesktopTest, OpeningAFolderCreatesItAndHandsItToXdgOpen) {
  Env env({{"PATH", Bin()}});
  FakeTool("xdg-open", "", 0);
  const fs::path target = folder_ / "new" / "dir";
  EXPECT_FALSE(OpenFolderWithOs(""));
  ASSERT_TRUE(OpenFolderWithOs(target.string()));
  EXPECT_TRUE(fs::is_directory(target));
  std::optional<std::vector<std::string>> argv;
  // xdg-open runs on its own: the test waits for its list.
  while (!(argv = Argv("xdg-open"))) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(argv, std::vector<std::string>{target.string()});
  // A relative folder goes over absolute: a name starting with "-" is no option.
  const fs::path was = fs::current_path();
  fs::current_path(folder_);
  fs::remove(folder_ / "xdg-open.argv");
  const bool opened = OpenFolderWithOs("-n");
  fs::current_path(was);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(fs::is_directory(folder_ / "-n"));
  while (!(argv = Argv("xdg-open"))) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(argv, std::vector<std::string>{(folder_ / "-n").string()});
}

// In a child process, since the log takes over standard output and error.
void LogInChild(const fs::path& log, const std::string& line) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LogTo(log.string());
    std::fprintf(stdout, "out %s\n", line.c_str());
    std::fprintf(stderr, "err %s\n", line.c_str());
    _exit(0);  // unflushed output would be lost: the log must be unbuffered
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DesktopTest, TheLogTakesBothStreamsAndMovesTheLastOneAside) {
  const fs::path log = folder_ / "game.log";
  const fs::path previous = folder_ / "game.prev.log";
  const mode_t mask = umask(022);
  LogInChild(log, "one");
  EXPECT_EQ(ReadText(log), "out one\nerr one\n");
  EXPECT_EQ(fs::status(log).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(fs::exists(previous));
  LogInChild(log, "two");
  EXPECT_EQ(ReadText(log), "out two\nerr two\n");
  EXPECT_EQ(ReadText(previous), "out one\nerr one\n");
  LogInChild(log, "three");
  EXPECT_EQ(ReadText(previous), "out two\nerr two\n") << "an older previous log is replaced";
  umask(mask);
}

// A FIFO or a symbolic link left under the log's name where it cannot be moved aside (the
// previous log's name holds a folder that is not empty), or under the log of another program
// still running, is no log: it is refused at once, said so, and the messages stay on standard
// error. A link is never followed: the file of the player's it names (in a folder elsewhere, as a
// folder handed over may hold) is neither emptied nor written, nor made when it is not there.
TEST_F(DesktopTest, OnlyARegularFileIsTheLog) {
  const fs::path log = folder_ / "game.log";
  const fs::path players = folder_ / "elsewhere" / "notes.txt";
  fs::create_directories(folder_ / "game.prev.log" / "kept");
  fs::create_directories(players.parent_path());
  const std::string fifo_line = " is not a regular file: no log is written, the messages stay on standard error\n";
  const std::string link_line = " is a symbolic link: no log is written, the messages stay on standard error\n";
  struct Case {
    const char* what;
    std::function<void()> make;
    bool after_another;
    fs::file_type type;
    std::string line;
  } const cases[] = {
      {"a FIFO", [&log] { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }, false, fs::file_type::fifo, fifo_line},
      {"a link to /dev/full", [&log] { fs::create_symlink("/dev/full", log); }, false, fs::file_type::character,
       link_line},
      {"a link to a file of the player's", [&] { fs::create_symlink(players, log); }, false, fs::file_type::regular,
       link_line},
      {"a link to a file of the player's, after another program", [&] { fs::create_symlink(players, log); }, true,
       fs::file_type::regular, link_line},
      {"a link to a file not there", [&] { fs::create_symlink(folder_ / "elsewhere" / "new.txt", log); }, false,
       fs::file_type::not_found, link_line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(log);
    std::ofstream(players) << "the player's\n";
    c.make();
    int status = 0;
    const std::string out = testing::ChildOutput(
        [&] {
          alarm(10);  // an open that waits ends the child
          const bool logged = LogTo(log.string(), c.after_another);
          std::fprintf(stderr, "err\n");
          return logged ? 1 : 0;
        },
        &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(out, "[port] " + log.string() + c.line + "err\n");
    EXPECT_EQ(fs::status(log).type(), c.type);
    EXPECT_EQ(ReadText(players), "the player's\n");
    EXPECT_FALSE(fs::exists(folder_ / "elsewhere" / "new.txt"));
  }
}

// The log's turn: an old log is moved to the previous log's name whatever it is, a link
// included (the link moves, what it names is not opened), and whatever is under the previous
// log's name is replaced, a link itself and never the file it names. Each start then has a log of
// its own, and the player's files stay as they were.
TEST_F(DesktopTest, TheLogsTurnNeverWritesThroughALink) {
  const fs::path log = folder_ / "game.log";
  const fs::path previous = folder_ / "game.prev.log";
  const fs::path mine = folder_ / "elsewhere" / "mine.txt";
  const fs::path other = folder_ / "elsewhere" / "other.txt";
  fs::create_directories(mine.parent_path());
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string previous_text;  // what the previous log's name leads to afterwards
  } const cases[] = {
      // clang-format off
      {"the log a link", [&] { fs::create_symlink(mine, log); }, "the player's\n"},
      {"the previous log a link", [&] { std::ofstream(log) << "old log\n"; fs::create_symlink(other, previous); },
       "old log\n"},
      {"both links", [&] { fs::create_symlink(mine, log); fs::create_symlink(other, previous); }, "the player's\n"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(log);
    fs::remove(previous);
    std::ofstream(mine) << "the player's\n";
    std::ofstream(other) << "the player's too\n";
    c.make();
    LogInChild(log, "new");
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(log)));
    EXPECT_EQ(ReadText(log), "out new\nerr new\n");
    EXPECT_EQ(ReadText(previous), c.previous_text);
    EXPECT_EQ(ReadText(mine), "the player's\n");
    EXPECT_EQ(ReadText(other), "the player's too\n");
  }
}

// A log name that is a second name of a file of the player's (a hard link, as a folder handed
// over may hold) never has the log emptied or written into that file, whatever comes first: moved
// aside as an old log is, it leaves a new log in its place; where it stays (the previous log's
// name cannot be replaced, or it is the same file's other name, or the log belongs to another
// program still running) no log is written, and the line says so. The file keeps its bytes and
// its own name.
TEST_F(DesktopTest, ALogWithOtherNamesIsNeverWritten) {
  const fs::path log = folder_ / "game.log";
  const fs::path previous = folder_ / "game.prev.log";
  const fs::path players = folder_ / "elsewhere" / "notes.txt";
  fs::create_directories(players.parent_path());
  const std::string refused =
      "[port] " + log.string() + " has other names: no log is written, the messages stay on standard error\n";
  struct Case {
    const char* what;
    std::function<void()> make;  // after the log's name became a second name of the player's file
    bool after_another;
    bool logged;
  } const cases[] = {
      {"moved aside", [] {}, false, true},
      {"the previous log's name holds a folder", [&] { fs::create_directories(previous / "kept"); }, false, false},
      {"the previous log the same file's other name", [&] { fs::create_hard_link(players, previous); }, false, false},
      {"after another program", [] {}, true, false},
  };
  const std::string text = "the player's notes\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(log);
    fs::remove_all(previous);
    std::ofstream(players, std::ios::trunc) << text;
    fs::create_hard_link(players, log);
    c.make();
    int status = 0;
    const std::string out = testing::ChildOutput(
        [&] {
          const bool logged = LogTo(log.string(), c.after_another);
          std::fprintf(stdout, "out\n");
          std::fprintf(stderr, "err\n");
          return logged ? 1 : 0;
        },
        &status);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.logged ? 1 : 0);
    EXPECT_EQ(ReadText(players), text);
    EXPECT_TRUE(fs::is_regular_file(players));
    if (c.logged) {
      EXPECT_EQ(out, "");
      EXPECT_EQ(ReadText(log), "out\nerr\n");
      EXPECT_EQ(fs::hard_link_count(log), 1u);
      // The next start's turn replaces the previous log's name, which was the file's: the file
      // keeps its bytes under its own name.
      LogInChild(log, "next");
      EXPECT_EQ(ReadText(previous), "out\nerr\n");
      EXPECT_EQ(ReadText(players), text);
      EXPECT_EQ(fs::hard_link_count(players), 1u);
    } else {
      EXPECT_EQ(out, refused + "out\nerr\n");
    }
  }
}

// Once a write to the log has failed, the log says why it is incomplete: under a file-size limit
// (its signal ignored, as the program ignores it), whichever of the two streams lost the write,
// and on a disk that fills (a small tmpfs in a mount namespace of the child's own, which needs
// root); a log that got every line says nothing.
TEST_F(DesktopTest, AnIncompleteLogSaysWhy) {
  struct Case {
    const char* what;
    bool small_disk;
    rlim_t limit;  // RLIM_INFINITY: none set
    std::string reason;
    std::vector<FILE*> streams;  // where the lines go, in turn
  } const cases[] = {
      {"every line written", false, RLIM_INFINITY, "", {stderr, stdout}},
      {"a file-size limit", false, 4096, "it reached the largest file size allowed", {stderr, stdout}},
      {"a file-size limit, standard error alone", false, 4096, "it reached the largest file size allowed", {stderr}},
      {"a file-size limit, standard output alone", false, 4096, "it reached the largest file size allowed", {stdout}},
      {"a full disk", true, RLIM_INFINITY, "the disk is full", {stderr, stdout}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path disk = folder_ / "disk";
    fs::remove_all(disk);
    fs::create_directories(disk);
    int status = 0;
    const std::string out = testing::ChildOutput(
        [&] {
          if (c.small_disk &&
              (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
               mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=65536") != 0)) {
            std::printf("no disk of its own: %s", std::strerror(errno));
            return 77;
          }
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit limit{c.limit, c.limit};
          if (c.limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
          if (!LogTo((disk / "game.log").string())) return 2;
          const std::string line = std::string(99, 'x') + "\n";
          for (size_t i = 0; i < 2000; ++i) std::fputs(line.c_str(), c.streams[i % c.streams.size()]);
          WriteToPlayer("[" + LogIncomplete() + "]\n");
          return 0;
        },
        &status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
      if (testing::FixturesRequired()) {
        ADD_FAILURE() << out;
      } else {
        [&out] { GTEST_SKIP() << out; }();
      }
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << out;
    EXPECT_EQ(out, "[" + c.reason + "]\n");
  }
}

TEST_F(DesktopTest, TheDataFolderIsBesideTheProgramOrPerUser) {
  const fs::path program = fs::read_symlink("/proc/self/exe");
  struct Case {
    const char* what;
    std::optional<std::string> appimage, appdir, xdg, home;
    fs::path expected;  // empty: the program's folder
  };
  // clang-format off
  const Case cases[] = {
      {"plain", std::nullopt, std::nullopt, (folder_ / "xdg").string(), (folder_ / "home").string(), {}},
      {"AppImage with XDG_DATA_HOME", (folder_ / "a" / "x.AppImage").string(), std::nullopt,
       (folder_ / "xdg").string(), (folder_ / "home").string(), folder_ / "xdg" / "kv2"},
      {"AppDir with HOME", std::nullopt, (folder_ / "appdir").string(), std::string(""), (folder_ / "home").string(),
       folder_ / "home" / ".local" / "share" / "kv2"},
      {"empty AppImage", std::string(""), std::string(""), (folder_ / "xdg").string(), std::nullopt, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env({{"APPIMAGE", c.appimage}, {"APPDIR", c.appdir}, {"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}});
    fs::path exe, program_dir, data_dir;
    ResolvePlayerPaths("kv2", &exe, &program_dir, &data_dir);
    EXPECT_EQ(exe, program);
    EXPECT_EQ(program_dir, program.parent_path());
    EXPECT_EQ(data_dir, c.expected.empty() ? program.parent_path() : c.expected);
    if (!c.expected.empty()) {
      EXPECT_TRUE(fs::is_directory(c.expected));
    }
  }
}

// The disc search on the fixture images, which the disc image reader must open.
class DiscSearchTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    test_iso_ = testing::RequireFixture("run/test.iso");
    other_iso_ = testing::RequireFixture("run/other.iso");
    const std::string digest_file = testing::RequireFixture("boot/KRVX_319.07.sha256");
    if (test_iso_.empty() || other_iso_.empty() || digest_file.empty()) return;
    Disc probe;
    ASSERT_TRUE(probe.Open(test_iso_)) << "the disc image reader cannot open " << test_iso_;
    SetGameIdentity("zo2zori test game", "0.0", "KRVX_319.07", ReadText(digest_file).substr(0, 64), "", "");
  }
  std::string test_iso_, other_iso_;
};

TEST_F(DiscSearchTest, AcceptsOnlyTheGamesDiscAndFindsItBesideTheProgram) {
  if (test_iso_.empty()) return;
  std::string why;
  EXPECT_TRUE(IsGameDisc(test_iso_, &why)) << why;
  EXPECT_FALSE(IsGameDisc(other_iso_, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(IsGameDisc((folder_ / "absent.iso").string(), &why));
  EXPECT_EQ(why, "cannot be read as a disc image");

  const fs::path data = folder_ / "data", program = folder_ / "program", appimage = folder_ / "a";
  for (const fs::path& p : {data, program, appimage}) fs::create_directories(p);
  fs::copy_file(other_iso_, data / "other.iso");
  fs::copy_file(other_iso_, program / "also.ISO");
  fs::copy_file(test_iso_, program / "game.iSo");
  fs::copy_file(test_iso_, program / "game.img");  // not an image name
  EXPECT_EQ(FindDiscBeside(data, program), (program / "game.iSo").string());
  fs::remove(program / "game.iSo");
  EXPECT_EQ(FindDiscBeside(data, program), "");
  fs::copy_file(test_iso_, appimage / "disc.cue.iso");
  {
    Env env({{"APPIMAGE", (appimage / "x.AppImage").string()}});
    EXPECT_EQ(FindDiscBeside(data, program), (appimage / "disc.cue.iso").string());
  }
  EXPECT_EQ(FindDiscBeside(data, program), "");
}

// A FIFO or a link to a device under an image's name is named and passed by: the search neither
// waits on it nor reads it, and finds the game's disc beside it.
TEST_F(DiscSearchTest, FifosAndDevicesUnderImageNamesAreSkippedAndNamed) {
  if (test_iso_.empty()) return;
  const fs::path program = folder_ / "program";
  fs::create_directories(program);
  ASSERT_EQ(::mkfifo((program / "a.iso").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", program / "b.cue");
  const auto search = [&] {
    testing::OutputCapture err(2);
    const std::string disc = FindDiscBeside(program, program);  // one that waits on the FIFO hangs the test
    return disc + "\n" + err.Text();
  };
  const std::string text = search();
  EXPECT_EQ(text.substr(0, text.find('\n')), "");
  EXPECT_NE(text.find("[port] skipped " + (program / "a.iso").string() + ": not a regular file\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("[port] skipped " + (program / "b.cue").string() + ": not a regular file\n"), std::string::npos)
      << text;
  fs::copy_file(test_iso_, program / "z.iso");
  const std::string again = search();
  EXPECT_EQ(again.substr(0, again.find('\n')), (program / "z.iso").string());
}

}  // namespace
}  // namespace zo2zori
