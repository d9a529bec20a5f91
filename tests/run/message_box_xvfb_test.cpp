// Message boxes on the run's Xvfb as a player sees them: SDL's box appears with its title and the
// text's lines in its picture (an xwd screenshot), Return closes it; without a display the text
// goes to standard error. And a player's start that fails: the line that points to the log on the
// terminal it was started from, in the log, and in a box (the test game copied into a folder of
// its own and started as a player starts it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/run/platform.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/xvfb.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;
using testing::CommandOutput;
using testing::Screenshot;

// A band of screen rows holding something other than the box's background, with the columns it
// spans.
struct Band {
  int top = 0, bottom = 0, left = 0, right = 0;
};

// The bands of a box from the top; the last is its button, the ones before it the text's lines.
std::vector<Band> Bands(const Screenshot& shot) {
  const u32 background = shot.Pixel(1, 1);
  std::vector<Band> bands;
  bool inside = false;
  for (int y = 0; y < shot.height; ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < shot.width; ++x) {
      if (shot.Pixel(x, y) == background) continue;
      if (left < 0) left = x;
      right = x;
    }
    if (left < 0) {
      inside = false;
      continue;
    }
    if (!inside) bands.push_back(Band{y, y, left, right});
    inside = true;
    Band& b = bands.back();
    b.bottom = y;
    b.left = std::min(b.left, left);
    b.right = std::max(b.right, right);
  }
  return bands;
}

// Waits for the box's window to be mapped: one that never is hangs the test.
unsigned long WaitForWindow(const std::string& title) {
  for (;;) {
    if (const unsigned long id = testing::FindXWindow(title)) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The box's picture once the X server has drawn its text: text never drawn hangs the test.
Screenshot DrawnBox(unsigned long id, size_t lines) {
  for (;;) {
    const Screenshot shot = testing::CaptureXWindow(id);
    if (shot.width > 0 && Bands(shot).size() == lines + 1) return shot;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// The text's lines lie one band each, all from the same left margin, above the button; the
// widest band is the longest line's.
void ExpectTextLines(const Screenshot& shot, const std::vector<std::string>& lines) {
  const std::vector<Band> bands = Bands(shot);
  ASSERT_EQ(bands.size(), lines.size() + 1) << "one band per line of text and the button";
  size_t longest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() > lines[longest].size()) longest = i;
    EXPECT_NEAR(bands[i].left, bands[0].left, 2) << "line " << i;
    EXPECT_LT(bands[i].left, 30) << "line " << i;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i != longest) {
      EXPECT_LT(bands[i].right, bands[longest].right) << "line " << i;
    }
  }
  // The box is as wide as its longest line, with a margin on both sides.
  EXPECT_GT(bands[longest].right, shot.width * 3 / 4);
  const Band& button = bands.back();
  EXPECT_GT(button.left, bands[longest].left) << "the button is centred below the text";
  EXPECT_LT(button.right, bands[longest].right);
}

void CloseWithReturn(unsigned long id) {
  int status = 0;
  const std::string out =
      CommandOutput("xdotool windowfocus --sync " + std::to_string(id) + " key Return 2>&1", &status);
  ASSERT_EQ(status, 0) << out;
}

// A process of its own, in a process group of its own, with its standard error into a file and
// its standard output to nowhere. SDL's box runs in a process it forks, which would hold on to
// whatever pipes the test has open at that moment: with the box in a child of its own, the
// commands the test runs meanwhile keep theirs. The group goes when the object goes.
class Child {
 public:
  Child(const fs::path& errors, const std::function<int()>& body) : errors_(errors) {
    pid_ = fork();
    if (pid_ != 0) return;
    setpgid(0, 0);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err, 2);
    _exit(body());
  }
  ~Child() {
    if (pid_ > 0 && !ended_) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Running() {
    Reap(false);
    return !ended_;
  }
  // Waits for its end (one that never comes hangs the test); its exit status in *code (-1 for
  // a signal).
  void Wait(int* code) {
    while (Running()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    *code = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  std::string Errors() const {
    std::ifstream in(errors_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  void Reap(bool block) {
    if (pid_ <= 0 || ended_) return;
    if (waitpid(pid_, &status_, block ? 0 : WNOHANG) == pid_) {
      ended_ = true;
      kill(-pid_, SIGKILL);  // what the box left of its own
    }
  }
  fs::path errors_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::UseXvfb()) return;
    for (const auto& [tool, package] : {std::pair{"xwd", "x11-apps"}, std::pair{"convert", "imagemagick"},
                                        std::pair{"xdotool", "xdotool"}, std::pair{"xwininfo", "x11-utils"}}) {
      if (testing::RequireTool(tool, package).empty()) return;
    }
    folder_ = testing::FreshTestFolder("message_box_xvfb_test");
    ready_ = true;
  }
  void TearDown() override {
    if (!folder_.empty()) testing::RemoveTestFolder(folder_);
  }
  bool ready_ = false;
  fs::path folder_;
};

TEST_F(MessageBoxTest, ABoxShowsItsTitleAndTextAndReturnClosesIt) {
  if (!ready_) return;
  struct Case {
    MessageBoxKind kind;
    std::string title;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {MessageBoxKind::kWarning,
       "Karvath 2 (KRVX-31907)",
       {"This disc image cannot be used for Karvath 2 (KRVX-31907) (KRVX_319.07):", "cannot be read as a disc image",
        "", "/home/player/games/karvath.iso"}},
      {MessageBoxKind::kInformation,
       "Karvath 2 (KRVX-31907) information",
       {"Put an image of your Karvath 2 (KRVX-31907) disc (.iso, .chd, or .cue with its .bin) in the folder beside "
        "this program, or start it with --disc <image>."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::string text;
    for (size_t i = 0; i < c.lines.size(); ++i) text += (i > 0 ? "\n" : "") + c.lines[i];
    std::vector<std::string> shown;
    for (const std::string& line : c.lines) {
      if (!line.empty()) shown.push_back(line);
    }
    Child box(folder_ / "box.err", [&] { return ShowMessageBoxOnScreen(c.kind, c.title, text) ? 0 : 1; });
    const unsigned long id = WaitForWindow(c.title);
    ASSERT_NE(id, 0u) << "no window named " << c.title << "; " << box.Errors();
    EXPECT_TRUE(box.Running()) << "the box waits for the player";
    const Screenshot shot = DrawnBox(id, shown.size());
    ASSERT_GT(shot.width, 0);
    ExpectTextLines(shot, shown);
    CloseWithReturn(id);
    int code = -1;
    box.Wait(&code);  // a Return that does not close the box hangs the test
    EXPECT_EQ(code, 0) << "the box showed";
    EXPECT_EQ(testing::FindXWindow(c.title), 0u);
    EXPECT_EQ(box.Errors(), "") << "a box that showed writes nothing";
  }
}

TEST_F(MessageBoxTest, WithoutADisplayTheTextGoesToStandardError) {
  if (!ready_) return;
  const std::string display = std::getenv("DISPLAY");
  const std::string path = std::getenv("PATH");
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("PATH", folder_.c_str(), 1);  // no desktop dialog tool to fall back on either
  std::string written, alone;
  bool on_screen = true;
  {
    testing::OutputCapture errors;
    ShowMessageBox(MessageBoxKind::kWarning, "Karvath 2 (KRVX-31907)", "This disc image cannot be used:\nwhy");
    written = errors.Text();
  }
  {
    testing::OutputCapture errors;
    on_screen = ShowMessageBoxOnScreen(MessageBoxKind::kInformation, "Karvath 2 (KRVX-31907)", "text");
    alone = errors.Text();
  }
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(written, "[port] Karvath 2 (KRVX-31907): This disc image cannot be used:\nwhy\n");
  EXPECT_FALSE(on_screen);
  EXPECT_EQ(alone, "");
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The launcher road of the test game, which registers no launcher and names no disc: the run has
// nothing to do (status 64) after the streams went into the log.
TEST_F(MessageBoxTest, AFailedPlayersStartPointsToTheLogOnItsTerminalAndInABox) {
  if (!ready_) return;
  const fs::path game = folder_ / "game";
  fs::create_directories(game);
  const fs::path program = game / "zo2zori-testgame";
  fs::copy_file(ZO2ZORI_TESTGAME, program);
  const std::string line =
      "The game stopped because of an error. What happened is in zo2zori-testgame.log, beside the game.";
  const std::string title = "zo2zori test game (TEST-00000)";
  Child run(folder_ / "terminal.err", [&] {
    // As a player starts it: from its folder, no chooser tools on the path, no Wayland.
    if (chdir(game.c_str()) != 0) return 126;
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("PATH", game.c_str(), 1);
    ::setenv("ZO2ZORI_NO_LAUNCHER", "1", 1);
    execl(program.c_str(), program.c_str(), "--launcher", static_cast<char*>(nullptr));
    return 127;
  });
  const unsigned long id = WaitForWindow(title);
  ASSERT_NE(id, 0u) << "no box named " << title << "; the terminal got: " << run.Errors();
  EXPECT_TRUE(run.Running()) << "the box waits for the player";
  const Screenshot shot = DrawnBox(id, 1);
  ASSERT_GT(shot.width, 0);
  ExpectTextLines(shot, {line});
  CloseWithReturn(id);
  int code = -1;
  run.Wait(&code);  // a Return that does not end the program hangs the test
  EXPECT_EQ(code, 64);
  EXPECT_EQ(run.Errors(), line + "\n") << "the terminal gets the one line meant for it";
  const std::string log = ReadFile(game / "zo2zori-testgame.log");
  EXPECT_NE(log.find("usage: "), std::string::npos) << log;
  ASSERT_GE(log.size(), line.size() + 1);
  EXPECT_EQ(log.substr(log.size() - line.size() - 1), line + "\n") << log;
}

// A player's start whose run stops: the box says why, with the host report's own stop line (a
// long one cut to what the box shows) between the sentence and where the log is.
TEST_F(MessageBoxTest, AFailedRunsBoxSaysWhyItStopped) {
  if (!ready_) return;
  struct Case {
    const char* what;
    std::string disc;    // the "disc" setting
    std::string reason;  // the box's second line
  } cases[] = {
      {"a short reason", "nothere.iso", "cannot open the disc image "},
      {"a reason cut to the box", std::string(140, 'd') + ".iso", ""},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path game = folder_ / "game";
    fs::remove_all(game);
    fs::create_directories(game);
    const fs::path program = game / "zo2zori-testgame";
    fs::copy_file(ZO2ZORI_TESTGAME, program);
    std::ofstream(game / "pc_settings.ini") << "disc=" << c.disc << "\n";
    const std::string full = "cannot open the disc image " + (game / c.disc).string();
    c.reason = full.size() <= 96 ? full : full.substr(0, 93) + "...";
    const std::string title = "zo2zori test game (TEST-00000)";
    Child run(folder_ / "terminal.err", [&] {
      if (chdir(game.c_str()) != 0) return 126;
      ::unsetenv("WAYLAND_DISPLAY");
      ::setenv("PATH", game.c_str(), 1);
      execl(program.c_str(), program.c_str(), "--launcher", static_cast<char*>(nullptr));
      return 127;
    });
    const unsigned long id = WaitForWindow(title);
    ASSERT_NE(id, 0u) << "no box named " << title << "; the terminal got: " << run.Errors();
    const Screenshot shot = DrawnBox(id, 3);
    ASSERT_GT(shot.width, 0);
    ExpectTextLines(shot, {"The game stopped because of an error:", c.reason,
                           "What happened is in zo2zori-testgame.log, beside the game."});
    CloseWithReturn(id);
    int code = -1;
    run.Wait(&code);  // a Return that does not end the program hangs the test
    EXPECT_EQ(code, 2);
    const std::string log = ReadFile(game / "zo2zori-testgame.log");
    EXPECT_NE(log.find("stopped: " + full + "\n"), std::string::npos) << log;
    // The terminal and the log keep their one line.
    EXPECT_EQ(run.Errors(),
              "The game stopped because of an error. What happened is in zo2zori-testgame.log, beside the game.\n");
  }
}

}  // namespace
}  // namespace zo2zori
