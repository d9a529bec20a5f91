// The player's start of the test game as a player starts it (the program copied into a folder of
// its own, no argument but the road, no display, no chooser unless the test puts a fake zenity on
// the path): how the disc images beside it that the start refuses reach the box (the terminal,
// without a display) and the log. A name is one line there whatever bytes it holds, and a folder
// of many images costs the log a few lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;

const char kGame[] = "zo2zori test game (TEST-00000)";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines that begin so.
std::vector<std::string> LinesOf(const std::string& text, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : Lines(text)) {
    if (line.rfind(start, 0) == 0) found.push_back(line);
  }
  return found;
}

// The images the log's "[port] refused disc image <path>: <reason>" lines name, in their order.
const char kRefusedLine[] = "[port] refused disc image ";
std::vector<std::string> RefusedNames(const std::string& log) {
  std::vector<std::string> names;
  for (const std::string& line : LinesOf(log, kRefusedLine)) {
    const size_t start = sizeof kRefusedLine - 1;
    names.push_back(line.substr(start, line.find(": ", start) - start));
  }
  return names;
}

enum class Road { kGame, kLauncher };

class StartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::FreshTestFolder("run_start_test");
    game_ = folder_ / "game";
    tools_ = folder_ / "tools";
    fs::create_directories(game_);
    fs::create_directories(tools_);
    program_ = game_ / "zo2zori-testgame";
    fs::copy_file(ZO2ZORI_TESTGAME, program_);
  }
  void TearDown() override { testing::RemoveTestFolder(folder_); }

  // Starts the program on the road from its folder, as a player does, with only the test's tools
  // on the path; its standard output and error (the terminal) come back, its status in *status.
  std::string Start(Road road, int* status) {
    return testing::ChildOutput(
        [&] {
          if (chdir(game_.c_str()) != 0) return 126;
          for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "APPIMAGE", "APPDIR", "XDG_DATA_HOME"}) {
            ::unsetenv(name);
          }
          ::setenv("PATH", tools_.c_str(), 1);
          ::setenv("ZO2ZORI_NO_LAUNCHER", "1", 1);
          alarm(60);  // kept across the exec: a start that hangs ends
          const char* road_argument = road == Road::kGame ? "--no-launcher" : "--launcher";
          execl(program_.c_str(), program_.c_str(), road_argument, static_cast<char*>(nullptr));
          return 127;
        },
        status);
  }

  // A file beside the program that is no disc image, under an image's name.
  fs::path NotADisc(const std::string& name) {
    const fs::path path = game_ / name;
    std::ofstream(path, std::ios::binary) << "not a disc image\n";
    return path;
  }

  // A fake zenity: the chooser answers the image, and whatever else it is asked (SDL shows its
  // boxes through zenity when no display opens) goes into zenity.asked.
  void ChooserAnswers(const std::string& image) {
    const fs::path script = tools_ / "zenity";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                          << (folder_ / "zenity.asked").string()
                          << "'\n[ \"$1\" = --file-selection ] && printf '%s\\n' '" << image << "'\nexit 0\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  // The test disc, out of the program's folder (the chooser names it); empty when it is missing.
  std::string GoodDisc() {
    const std::string iso = testing::RequireFixture("run/test.iso");
    if (iso.empty()) return {};
    const fs::path good = folder_ / "elsewhere" / "test.iso";
    fs::create_directories(good.parent_path());
    fs::copy_file(iso, good);
    return good.string();
  }

  std::string Log() const { return ReadText(game_ / "zo2zori-testgame.log"); }

  fs::path folder_, game_, tools_, program_;
};

// A name with a line break and a terminal escape in it: the line break followed by a line of the
// form the log gives the disc in use, and the escape that clears a terminal's screen.
const char kHostileName[] = "evil\n[port] disc forged\x1b[2J.iso";
const char kShownName[] = "evil\\n[port] disc forged\\x1b[2J.iso";

// Neither a control byte but the line feed nor a line that passes for the disc in use.
void ExpectOneLinePerName(const std::string& text, const std::string& real_disc_line) {
  EXPECT_EQ(std::count_if(text.begin(), text.end(),
                          [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F; }),
            0)
      << text;
  const std::vector<std::string> disc_lines = LinesOf(text, "[port] disc ");
  if (real_disc_line.empty()) {
    EXPECT_TRUE(disc_lines.empty()) << text;
  } else {
    EXPECT_EQ(disc_lines, std::vector<std::string>{real_disc_line}) << text;
  }
}

// Where a refused image's name is shown: the box of a game start (on the terminal, as no display
// opens) and the log of a launcher start, which has no image to start from, and the log of a game
// start that the chooser then gives the test disc. Each shows the name escaped, on its one line.
TEST_F(StartTest, AnImageNameIsShownEscapedInTheBoxAndTheLog) {
  const std::string shown = (game_ / kShownName).string();
  NotADisc(kHostileName);

  // The game road without a chooser: the box names the image, then says where to put one.
  int status = -1;
  const std::string terminal = Start(Road::kGame, &status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ": " << terminal;
  const std::string box_start = std::string("[port] ") + kGame + ": This disc image cannot be used for " + kGame;
  EXPECT_EQ(terminal.rfind(box_start, 0), 0u) << terminal;
  EXPECT_NE(terminal.find("\n\n" + shown + "\n"), std::string::npos) << terminal;
  ExpectOneLinePerName(terminal, "");
  EXPECT_FALSE(fs::exists(game_ / "zo2zori-testgame.log")) << "no log without an image";

  // The launcher road: the log names the image.
  const std::string launcher_terminal = Start(Road::kLauncher, &status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 64) << status << ": " << launcher_terminal;
  EXPECT_EQ(RefusedNames(Log()), std::vector<std::string>{shown}) << Log();
  ExpectOneLinePerName(Log(), "");
  ExpectOneLinePerName(launcher_terminal, "");

  // The game road with the chooser's image: the box (through zenity) and the log name the refused
  // image, and the log's one disc line is the disc the game started from.
  const std::string good = GoodDisc();
  if (good.empty()) return;
  ChooserAnswers(good);
  const std::string chosen_terminal = Start(Road::kGame, &status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ": " << chosen_terminal;
  const std::string box = chosen_terminal + ReadText(folder_ / "zenity.asked");
  EXPECT_NE(box.find("\n\n" + shown + "\n"), std::string::npos) << box;
  ExpectOneLinePerName(box, "");
  EXPECT_EQ(RefusedNames(Log()), std::vector<std::string>{shown}) << Log();
  ExpectOneLinePerName(Log(), "[port] disc " + good);
}

// A start's log names the first ten refused images, one line each, then counts the rest on one
// line; the launcher road (which names them when it finds none it takes) and the game road (which
// names those its boxes named, here before the chooser gave the test disc) alike.
TEST_F(StartTest, TheLogNamesTheFirstTenRefusedImagesAndCountsTheRest) {
  struct Case {
    const char* what;
    Road road;
    size_t images;
    std::string more;  // the line after the ten, empty when there is none
  } const cases[] = {
      {"one image", Road::kLauncher, 1, ""},
      {"ten images", Road::kLauncher, 10, ""},
      {"eleven images", Road::kLauncher, 11, "[port] ... and 1 more refused disc image"},
      {"a thousand images", Road::kLauncher, 1000, "[port] ... and 990 more refused disc images"},
      {"twelve images, then the test disc", Road::kGame, 12, "[port] ... and 2 more refused disc images"},
  };
  std::string good;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.road == Road::kGame) {
      if (good.empty()) good = GoodDisc();
      if (good.empty()) return;
      ChooserAnswers(good);
    }
    for (const auto& entry : fs::directory_iterator(game_)) {
      if (entry.path().extension() == ".iso") fs::remove(entry.path());
    }
    std::set<std::string> made;
    for (size_t i = 0; i < c.images; ++i) {
      made.insert(NotADisc("image" + std::to_string(i) + ".iso").string());
    }
    int status = -1;
    const std::string terminal = Start(c.road, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (c.road == Road::kGame ? 0 : 64))
        << status << ": " << terminal;
    const std::string log = Log();
    const std::vector<std::string> lines = Lines(log);
    std::set<std::string> named;
    for (const std::string& path : RefusedNames(log)) {
      EXPECT_TRUE(made.count(path)) << "not an image of the folder: " << path;
      EXPECT_TRUE(named.insert(path).second) << "named twice: " << path;
    }
    EXPECT_EQ(named.size(), std::min<size_t>(c.images, 10)) << log.substr(0, 4000);
    // The named images' lines follow one another.
    size_t first = lines.size(), last = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind(kRefusedLine, 0) != 0) continue;
      first = std::min(first, i);
      last = i;
    }
    ASSERT_LE(first, last);
    EXPECT_EQ(last - first + 1, named.size());
    const std::vector<std::string> more = LinesOf(log, "[port] ... and ");
    if (c.more.empty()) {
      EXPECT_TRUE(more.empty()) << log.substr(0, 4000);
    } else {
      EXPECT_EQ(more, std::vector<std::string>{c.more}) << log.substr(0, 4000);
      ASSERT_LT(last + 1, lines.size());
      EXPECT_EQ(lines[last + 1], c.more) << "the count comes right after the names";
    }
  }
}

}  // namespace
}  // namespace zo2zori
