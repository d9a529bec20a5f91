// The settings store and the format of pc_settings.ini.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "host/base/settings.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;

constexpr char kHeader[] = "# The PC port's settings (PC SETTINGS in the main menu).\n";

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::FreshTestFolder("settings_test");
    path_ = (folder_ / "pc_settings.ini").string();
  }
  void TearDown() override {
    testing::RemoveTestFolder(folder_);
  }

  void WriteFile(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string ReadFile() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path folder_;
  std::string path_;
};

// The reading rules, one line at a time: what the key ends up holding (or that nothing is kept).
TEST_F(SettingsTest, ReadsEachLineByTheRules) {
  struct Case {
    const char* file;
    const char* key;
    const char* expected;  // null: the key is not set
  };
  // clang-format off
  const Case cases[] = {
      {"\xEF\xBB\xBFvsync=on\n", "vsync", "on"},                     // byte-order mark dropped
      {"a=1\n\xEF\xBB\xBFvsync=on\n", "\xEF\xBB\xBFvsync", "on"},    // ... on the first line only
      {"  # x=1\n", "# x", "1"},                                     // not a comment: '#' is not first
      {"# x=1\n", "# x", nullptr},                                   // a comment
      {"key = a = b \n", "key", "a = b"},                            // first '=' splits; trimmed
      {"=value\n", "", nullptr},                                     // empty key skipped
      {"novalue\n", "novalue", nullptr},                             // no '='
      {"empty=\n", "empty", ""},                                     // empty value kept
      {"k=1\nk=2\n", "k", "2"},                                      // the later line wins
      {"crlf=yes\r\n", "crlf", "yes"},                               // CR LF as LF
      {"\ttab\t=\tv\t\n", "tab", "v"},                               // tabs trimmed
      {"last=no newline", "last", "no newline"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(c.file);
    LoadSettings(path_);
    EXPECT_EQ(Setting(c.key, "<unset>"), c.expected != nullptr ? c.expected : "<unset>");
  }
}

TEST_F(SettingsTest, AMissingFileLeavesTheStoreEmptyAndTheFirstSaveCreatesIt) {
  WriteFile("renderer=vulkan\n");
  LoadSettings(path_);
  LoadSettings((folder_ / "absent.ini").string());
  EXPECT_EQ(Setting("renderer", "auto"), "auto");
  EXPECT_EQ(SettingsPath(), (folder_ / "absent.ini").string());
  SetSetting("disc", "/x/y.iso");
  std::ifstream in(folder_ / "absent.ini");
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header + "\n", kHeader);
}

// A save rewrites the whole file: the header, then the saved entries in key order, line feeds
// only; comments and run-only values are not written.
TEST_F(SettingsTest, SavingRewritesTheFileSortedWithItsHeader) {
  WriteFile("# mine\r\nvsync = on\r\n\r\naspect=4:3\n");
  LoadSettings(path_);
  RunSetting("resolution", "2x");
  ScheduleSetting("frame_rate", "144", 3);
  ApplyScheduledSettings(3);
  SetSetting("aspect", "16:9");
  EXPECT_EQ(ReadFile(), std::string(kHeader) + "aspect=16:9\nvsync=on\n");
  EXPECT_EQ(Setting("resolution", ""), "2x");
  EXPECT_EQ(Setting("frame_rate", ""), "144");
}

// A key or value with a NUL byte in it is written whole: cut short at the NUL, the key would read
// back as another one and take that one's value.
TEST_F(SettingsTest, SavingKeepsKeysAndValuesWithNulBytesWhole) {
  const std::string odd_key = std::string("resolution\0x", 12);
  WriteFile(odd_key + "=3x\nresolution=1x\nnote=" + std::string("a\0b", 3) + "\n");
  LoadSettings(path_);
  SetSetting("aspect", "16:9");
  EXPECT_EQ(ReadFile(), std::string(kHeader) + "aspect=16:9\nnote=" + std::string("a\0b", 3) + "\nresolution=1x\n" +
                            odd_key + "=3x\n");
  LoadSettings(path_);
  EXPECT_EQ(Setting("resolution", ""), "1x");
  EXPECT_EQ(Setting(odd_key, ""), "3x");
  EXPECT_EQ(Setting("note", ""), std::string("a\0b", 3));
}

TEST_F(SettingsTest, SavingTheValueTheFileHoldsWritesNothingButReplacesARunValue) {
  WriteFile("vsync=on\n");
  LoadSettings(path_);
  RunSetting("vsync", "off");
  std::ofstream(path_, std::ios::binary) << "changed behind the store's back\n";
  SetSetting("vsync", "on");
  EXPECT_EQ(ReadFile(), "changed behind the store's back\n");
  EXPECT_EQ(Setting("vsync", ""), "on");
}

TEST_F(SettingsTest, WithoutAPathNothingIsWritten) {
  SetSetting("disc", "a.iso");
  EXPECT_EQ(Setting("disc", ""), "a.iso");
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenSaysSoEvenAsRoot) {
  // A folder in place of the file cannot be opened for writing by anyone.
  LoadSettings(path_);
  fs::create_directories(path_);
  testing::OutputCapture err(2);
  SetSetting("disc", "a.iso");
  EXPECT_EQ(err.Text(), "[settings] cannot write " + path_ + "\n");
  EXPECT_EQ(Setting("disc", ""), "a.iso");
}

TEST_F(SettingsTest, SettingOnKnowsFourWordsExactly) {
  struct Case {
    const char* value;
    bool fallback;
    bool expected;
  };
  const Case cases[] = {{"on", false, true},   {"1", false, true},   {"true", false, true},
                        {"yes", false, true},  {"Yes", true, false}, {"ON", true, false},
                        {"", true, false},     {"off", true, false}, {nullptr, true, true},
                        {nullptr, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
    LoadSettings(path_);
    if (c.value != nullptr) RunSetting("fast_loading", c.value);
    EXPECT_EQ(SettingOn("fast_loading", c.fallback), c.expected);
  }
}

// Scheduled values apply at exactly their frame, in the order they were scheduled; a new load
// drops applied run values but keeps the schedule.
TEST_F(SettingsTest, ScheduledValuesApplyAtTheirFrameInOrder) {
  ScheduleSetting("k", "first", 12);
  ScheduleSetting("k", "second", 12);
  ScheduleSetting("k", "later", 20);
  ApplyScheduledSettings(11);
  EXPECT_EQ(Setting("k", "none"), "none");
  ApplyScheduledSettings(12);
  EXPECT_EQ(Setting("k", "none"), "second");
  LoadSettings(path_);
  EXPECT_EQ(Setting("k", "none"), "none");
  ApplyScheduledSettings(20);
  EXPECT_EQ(Setting("k", "none"), "later");
  EXPECT_FALSE(fs::exists(path_));
}


// ---- saving: what reads back, failed saves, unreadable files, threads ----

// The lines of a written file after its header, as a map: what a fresh store would read, by the
// reading rules (the test's own parse, not the store's).
std::map<std::string, std::string> SavedEntries(const std::string& text, bool* sorted) {
  std::map<std::string, std::string> entries;
  *sorted = text.rfind(kHeader, 0) == 0;
  std::string previous;
  size_t start = std::string(kHeader).size();
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      *sorted = false;  // every line ends with a line feed
      break;
    }
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
      *sorted = false;
      continue;
    }
    const std::string key = line.substr(0, equals);
    if (!previous.empty() && !(previous < key)) *sorted = false;
    previous = key;
    entries[key] = line.substr(equals + 1);
  }
  return entries;
}

// Hostile keys and values saved, then read back by a fresh store: what was saved reads back as
// itself (or as the reading rules make of it), and nothing else appears. A pair that could not
// read back as itself is in effect for the run but never written.
TEST_F(SettingsTest, HostileValuesSurviveAReloadOrAreNotWritten) {
  const std::string big(65536, 'v');
  std::string high;
  for (int b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
  const struct {
    const char* what;
    std::string key, value;
    bool saved;
    std::string read_key, read_value;  // as a fresh store reads it
  } kCases[] = {
      {"plain", "vsync", "on", true, "vsync", "on"},
      {"'=' and blanks inside", "key", "a = b", true, "key", "a = b"},
      {"blanks around", "  # x ", " 1 ", true, "# x", "1"},
      {"a byte-order mark leading a later line", "\xEF\xBB\xBFk", "1", true, "\xEF\xBB\xBFk", "1"},
      {"64 KiB", "big", big, true, "big", big},
      {"bytes 0x80-0xFF", "high", high, true, "high", high},
      {"NUL inside", std::string("n\0ul", 4), std::string("a\0b", 3), true, std::string("n\0ul", 4),
       std::string("a\0b", 3)},
      {"empty value", "empty", "", true, "empty", ""},
      {"LF in the value", "disc", "/x.iso\nrenderer=sdl", false, "", ""},
      {"CR in the value", "crlf", "x\r", false, "", ""},
      {"LF in the key", "a\nrenderer", "sdl", false, "", ""},
      {"CR in the key", "a\rb", "1", false, "", ""},
      {"'=' in the key", "a=b", "c", false, "", ""},
      {"empty key", "", "x", false, "", ""},
      {"key starting with '#'", "#k", "1", false, "", ""},
  };
  std::map<std::string, std::string> expected;
  testing::OutputCapture err(2);
  LoadSettings(path_);
  for (const auto& c : kCases) {
    SetSetting(c.key, c.value);
    EXPECT_EQ(Setting(c.key, "<unset>"), c.value) << c.what << ": in effect either way";
    if (c.saved) expected[c.read_key] = c.read_value;
  }
  bool sorted = false;
  const std::string text = ReadFile();
  EXPECT_EQ(SavedEntries(text, &sorted).size(), expected.size());
  EXPECT_TRUE(sorted) << "the header first, then one line per entry in byte order of the key";
  LoadSettings(path_);
  for (const auto& c : kCases) {
    EXPECT_EQ(Setting(c.read_key.empty() ? c.key : c.read_key, "<unset>"), c.saved ? c.read_value : "<unset>")
        << c.what;
  }
  EXPECT_EQ(Setting("renderer", "<unset>"), "<unset>") << "no line smuggled in";
  EXPECT_EQ(Setting("b", "<unset>"), "<unset>");
  // One note for each pair not saved, naming its key; again-saves do not repeat it.
  const std::string notes = err.Text();
  EXPECT_NE(notes.find("[host] setting disc: "), std::string::npos) << notes;
  EXPECT_NE(notes.find("[host] setting a\\nrenderer: "), std::string::npos) << notes;
  SetSetting("disc", "/y.iso\n");
  EXPECT_EQ(err.Text().find("setting disc:", notes.find("setting disc:") + 1), std::string::npos);
}

TEST_F(SettingsTest, SetSettingOnAndRemoveSetting) {
  WriteFile("b=1\n");
  LoadSettings(path_);
  SetSettingOn("vsync", true);
  SetSettingOn("vrr", false);
  EXPECT_EQ(ReadFile(), std::string(kHeader) + "b=1\nvrr=off\nvsync=on\n");
  RemoveSetting("vrr");
  EXPECT_EQ(ReadFile(), std::string(kHeader) + "b=1\nvsync=on\n");
  EXPECT_EQ(Setting("vrr", "default"), "default");
  // A key only a run value set goes from the values; the file is not touched.
  RunSetting("run_only", "1");
  std::ofstream(path_, std::ios::binary) << "untouched\n";
  RemoveSetting("run_only");
  RemoveSetting("never_set");
  EXPECT_EQ(Setting("run_only", "gone"), "gone");
  EXPECT_EQ(ReadFile(), "untouched\n");
}

// Real failures in a child process: a file size limit, then a path under a file. The old file
// stays byte for byte, the failure is said, the value holds, and the next save that can be made
// writes everything.
TEST_F(SettingsTest, AFailedSaveLosesNothing) {
  const std::string old = std::string(kHeader) + "aspect=16:9\nvsync=on\n";
  WriteFile(old);
  int status = 0;
  const std::string text = testing::ChildOutput(
      [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        LoadSettings(path_);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit saved = limit;
        limit.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SetSetting("disc", std::string(4096, 'd'));
        const bool held = Setting("disc", "") == std::string(4096, 'd');
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::fprintf(stderr, "held %d, old file kept %d\n", held ? 1 : 0, ReadFile() == old ? 1 : 0);
        SetSetting("renderer", "sdl");
        return 0;
      },
      &status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  EXPECT_EQ(text, "[settings] cannot write " + path_ + "\nheld 1, old file kept 1\n");
  EXPECT_EQ(ReadFile(), std::string(kHeader) + "aspect=16:9\ndisc=" + std::string(4096, 'd') +
                            "\nrenderer=sdl\nvsync=on\n")
      << "the next save wrote everything, the value that failed included";
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename(), "pc_settings.ini") << "no temporary file left behind";
  }

  // A path whose folder is a file: nothing can be made there, by anyone.
  const std::string under_a_file = path_ + "/pc_settings.ini";
  LoadSettings(under_a_file);
  testing::OutputCapture err(2);
  EXPECT_FALSE(SetSetting("vsync", "off"));
  EXPECT_EQ(err.Text(), "[settings] cannot write " + under_a_file + "\n");
  EXPECT_EQ(Setting("vsync", ""), "off");
}

// A settings file that is a symbolic link: the file it leads to (through further links, relative
// ones from the link's own folder) is replaced, beside itself, and every link stays as it was.
TEST_F(SettingsTest, ASymlinkedFileIsSavedThroughTheLink) {
  const std::string old = std::string(kHeader) + "vsync=on\n";
  const std::string saved = std::string(kHeader) + "disc=/x.iso\nvsync=on\n";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link (under the folder) -> what it names
    std::string target;                                      // the file that gets the settings, or empty
    bool exists;                                             // the target holds the old settings
  };
  const std::string real = (folder_ / "chosen" / "my.ini").string();
  // clang-format off
  const Case cases[] = {
      {"a relative link", {{"pc_settings.ini", "chosen/my.ini"}}, real, true},
      {"an absolute link", {{"pc_settings.ini", real}}, real, true},
      {"a link to a link in another folder",
       {{"pc_settings.ini", "hop/next.ini"}, {"hop/next.ini", "../chosen/my.ini"}}, real, true},
      {"a link to a file not made yet", {{"pc_settings.ini", "chosen/my.ini"}}, real, false},
      {"links in a circle", {{"pc_settings.ini", "hop/next.ini"}, {"hop/next.ini", "../pc_settings.ini"}}, "", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "chosen");
    fs::create_directories(folder_ / "hop");
    // Links in a circle cannot be read either: they are made after the load found no file.
    const auto make_links = [&] {
      for (const auto& [link, to] : c.links) fs::create_symlink(to, folder_ / link);
    };
    if (!c.target.empty()) make_links();
    if (c.exists) std::ofstream(c.target, std::ios::binary) << old;
    LoadSettings(path_);
    if (c.target.empty()) make_links();
    EXPECT_EQ(Setting("vsync", "<unset>"), c.exists ? "on" : "<unset>");
    testing::OutputCapture err(2);
    const bool ok = SetSetting("disc", "/x.iso");
    EXPECT_EQ(ok, !c.target.empty());
    if (c.target.empty()) {
      EXPECT_EQ(err.Text(), "[settings] cannot write " + path_ + "\n");
    } else {
      EXPECT_EQ(err.Text(), "");
      std::ifstream in(c.target, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(text.str(), c.exists ? saved : std::string(kHeader) + "disc=/x.iso\n");
    }
    for (const auto& [link, to] : c.links) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / link))) << link;
      std::error_code error;
      EXPECT_EQ(fs::read_symlink(folder_ / link, error), to) << link;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      if (!fs::is_symlink(entry.symlink_status()) && entry.is_regular_file()) files.push_back(entry.path().string());
    }
    EXPECT_EQ(files, c.target.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.target})
        << "only the target, no temporary file";
  }
}

// Temporaries that saves killed part-way left beside the settings file go at the next load: the
// regular files named as a save names them ('.', the file's name, ".kv2-tmp-", six letters or
// digits) that no running program holds locked, as a save in progress holds its own; for a
// linked settings file, those beside the file it leads to. Nothing else goes: not a player's
// "pc_settings.ini.backup" (nor one beside the file a link leads to), not a link of our form nor
// what it names, and nothing waits on a FIFO.
TEST_F(SettingsTest, LeftoverTemporariesGoAtTheLoad) {
  enum Kind { kFile, kLocked, kFifo, kFolder, kLink };
  struct Case {
    const char* name;  // under the folder
    Kind kind;
    bool removed;
  };
  const Case cases[] = {
      {".pc_settings.ini.kv2-tmp-Ab12Cd", kFile, true},
      {".pc_settings.ini.kv2-tmp-zz9900", kFile, true},
      {"chosen/.my.ini.kv2-tmp-Qw3rty", kFile, true},
      {".pc_settings.ini.kv2-tmp-Held00", kLocked, false},
      {"pc_settings.ini.backup", kFile, false},
      {"chosen/my.ini.backup", kFile, false},
      {"pc_settings.ini.Ab12Cd", kFile, false},
      {"pc_settings.ini.kv2-tmp-Ab12Cd", kFile, false},
      {".pc_settings.ini.kv2-tmp-abc", kFile, false},
      {".pc_settings.ini.kv2-tmp-Ab12C-", kFile, false},
      {".pc_settings.ini.kv2-tmp-Ab12Cde", kFile, false},
      {".other.ini.kv2-tmp-Ab12Cd", kFile, false},
      {".pc_settings.ini.kv2-tmpXAb12Cd", kFile, false},
      {".pc_settings.ini.kv2-tmp-Fifo00", kFifo, false},
      {".pc_settings.ini.kv2-tmp-Dir000", kFolder, false},
      {".pc_settings.ini.kv2-tmp-Link00", kLink, false},
      {"chosen/.my.ini.kv2-tmp-Link01", kLink, false},
      {"linked/.pc_settings.ini.kv2-tmp-Ab12Cd", kFile, false},
  };
  fs::create_directories(folder_ / "chosen");
  fs::create_directories(folder_ / "linked");
  fs::create_directories(folder_ / "player");
  std::ofstream(path_) << "vsync=on\n";
  std::ofstream(folder_ / "chosen" / "my.ini") << "aspect=4:3\n";
  std::ofstream(folder_ / "player" / "notes.txt") << "the player's\n";
  fs::create_symlink("../chosen/my.ini", folder_ / "linked" / "pc_settings.ini");
  std::vector<int> held;
  for (const Case& c : cases) {
    const fs::path path = folder_ / c.name;
    if (c.kind == kFile || c.kind == kLocked) std::ofstream(path) << "half a save\n";
    if (c.kind == kFifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    if (c.kind == kFolder) fs::create_directories(path);
    if (c.kind == kLink) fs::create_symlink(folder_ / "player" / "notes.txt", path);
    if (c.kind == kLocked) {
      held.push_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    }
  }
  LoadSettings(path_);
  LoadSettings((folder_ / "linked" / "pc_settings.ini").string());
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(fs::symlink_status(folder_ / c.name)), !c.removed) << c.name;
  }
  EXPECT_EQ(Setting("aspect", ""), "4:3");
  const auto text = [](const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(text(folder_ / "chosen" / "my.ini"), "aspect=4:3\n");
  EXPECT_EQ(text(folder_ / "pc_settings.ini.backup"), "half a save\n");
  EXPECT_EQ(text(folder_ / "player" / "notes.txt"), "the player's\n") << "what a link names is never touched";
  for (const int fd : held) ::close(fd);
}

// A save killed part-way leaves its temporary (a file-size limit with its signal at the default
// ends the program in the middle of the write): the next load removes it, so the temporaries a
// save makes are of the form the load takes away, and the old file is whole.
TEST_F(SettingsTest, TheTemporaryOfAKilledSaveGoesAtTheNextLoad) {
  const std::string old = std::string(kHeader) + "vsync=on\n";
  WriteFile(old);
  const auto names = [this] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  int status = 0;
  const std::string out = testing::ChildOutput(
      [&] {
        LoadSettings(path_);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SetSetting("disc", std::string(4096, 'd'));
        return 0;
      },
      &status);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status << ": " << out;
  const std::vector<std::string> left = names();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].substr(0, 25), ".pc_settings.ini.kv2-tmp-") << left[0];
  EXPECT_EQ(left[0].size(), 31u) << left[0];
  LoadSettings(path_);
  EXPECT_EQ(names(), std::vector<std::string>{"pc_settings.ini"});
  EXPECT_EQ(ReadFile(), old);
}

// A file that is there but cannot be read is said so and never rewritten in the run: what it
// holds would be lost.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNotRewritten) {
  fs::create_directories(path_);  // a folder opens, but reading it fails
  testing::OutputCapture err(2);
  LoadSettings(path_);
  SetSetting("vsync", "on");
  EXPECT_EQ(err.Text(), "[settings] cannot read " + path_ + "\n");
  EXPECT_EQ(Setting("vsync", ""), "on");
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_TRUE(fs::is_empty(path_));
}

// A FIFO, or a link to a device, under the settings file's name is neither read (the read would
// wait for a writer, or never end) nor replaced: the start goes on with the defaults at once.
TEST_F(SettingsTest, AFifoOrADeviceIsNeitherReadNorReplaced) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    fs::file_type type;
  } const cases[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       fs::file_type::character},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path_);
    c.make(path_);
    std::string loaded;
    {
      testing::OutputCapture err(2);
      LoadSettings(path_);  // one that waits on a FIFO hangs the test
      loaded = err.Text();
    }
    EXPECT_EQ(loaded, "[settings] " + path_ + " is not a regular file: it is neither read nor written\n");
    testing::OutputCapture err(2);
    EXPECT_FALSE(SetSetting("vsync", "on"));
    EXPECT_EQ(Setting("vsync", ""), "on");
    EXPECT_EQ(fs::status(path_).type(), c.type);
  }
}

// A file larger than any settings file (sparse: its settings first, then zeros) is not read: the
// start goes on at once with the defaults, saying so, and the file is never rewritten. One of the
// largest size still read (4 MiB, and the header line and last line feed a save may add) is read
// as usual.
TEST_F(SettingsTest, AFileLargerThanAnySettingsFileIsNeitherReadNorReplaced) {
  const std::string saved = std::string(kHeader) + "vsync=on\n";
  constexpr off_t kMost = (off_t{4} << 20) + off_t{sizeof kHeader};
  const struct {
    const char* what;
    off_t bytes;
    bool read;
  } cases[] = {
      {"4 MiB", off_t{4} << 20, true},
      {"4 MiB and what a save adds, the most read", kMost, true},
      {"one byte more", kMost + 1, false},
      {"6 GiB", off_t{6} << 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(saved);
    ASSERT_EQ(::truncate(path_.c_str(), c.bytes), 0);
    std::string said;
    {
      testing::OutputCapture err(2);
      LoadSettings(path_);
      said = err.Text();
    }
    EXPECT_EQ(Setting("vsync", "default"), c.read ? "on" : "default");
    testing::OutputCapture err(2);
    EXPECT_EQ(SetSetting("aspect", "16:9"), c.read);
    EXPECT_EQ(Setting("aspect", ""), "16:9");
    if (c.read) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(ReadFile(), std::string(kHeader) + "aspect=16:9\nvsync=on\n");
      continue;
    }
    EXPECT_EQ(said, "[settings] " + path_ +
                        " is larger than any settings file (4 MiB at most): it is neither read nor written\n");
    EXPECT_EQ(static_cast<off_t>(fs::file_size(path_)), c.bytes) << "the file is left as it is";
    std::ifstream in(path_, std::ios::binary);
    std::string head(saved.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, saved);
  }
}

// The bound holds both ways: every file the load reads is read again after a save. A file of
// 4 MiB without the header line and without a last line feed, which a save adds, stays readable
// after a save; a save that new values would take past what the load reads is not made: it says
// so, the file stays byte for byte, the value holds for the run, and a later save writes the file
// without it.
TEST_F(SettingsTest, EveryFileTheLoadReadsIsReadAgainAfterASave) {
  constexpr size_t k4MiB = size_t{4} << 20;
  // "big=", the value, "\nvsync=on" (no last line feed): 4 MiB, with the header when given.
  const auto file_of_4_mib = [](bool header) {
    std::string text = header ? std::string(kHeader) : std::string();
    const size_t rest = k4MiB - text.size() - std::string("big=\nvsync=on").size();
    return text + "big=" + std::string(rest, 'b') + "\nvsync=on";
  };
  const std::string too_large =
      "[settings] " + path_ +
      " would be larger than any settings file (4 MiB at most): the change holds for this run "
      "only, the file is kept as it is\n";
  struct Case {
    const char* what;
    bool header;
    std::string key, value;
    bool saved;
    std::string vsync, read_back;  // what the file holds after the saves ("<unset>": nothing)
  };
  const Case cases[] = {
      {"no header, a value changed", false, "vsync", "no", true, "no", "no"},
      {"the header, a key added", true, "aspect", "16:9", true, "on", "16:9"},
      // Not saved; then vsync=no is.
      {"no header, a value made longer past the bound", false, "vsync", "onon", false, "no", "no"},
      {"no header, a key added past the bound", false, "aspect", std::string(64, 'a'), false, "no", "<unset>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string old = file_of_4_mib(c.header);
    ASSERT_EQ(old.size(), k4MiB);
    WriteFile(old);
    LoadSettings(path_);
    ASSERT_EQ(Setting("vsync", ""), "on");
    {
      testing::OutputCapture err(2);
      EXPECT_EQ(SetSetting(c.key, c.value), c.saved);
      EXPECT_EQ(err.Text(), c.saved ? "" : too_large);
    }
    EXPECT_EQ(Setting(c.key, ""), c.value) << "in effect either way";
    if (!c.saved) {
      EXPECT_TRUE(ReadFile() == old) << "the old file is kept byte for byte";
      EXPECT_TRUE(SetSetting("vsync", "no")) << "a later save that fits is made";
    }
    std::string said;
    {
      testing::OutputCapture err(2);
      LoadSettings(path_);
      said = err.Text();
    }
    EXPECT_EQ(said, "") << "the saved file is read";
    EXPECT_EQ(Setting("big", "").size(), old.size() - (c.header ? sizeof kHeader - 1 : 0) - 13);
    EXPECT_EQ(Setting("vsync", ""), c.vsync);
    EXPECT_EQ(Setting(c.key, "<unset>"), c.read_back);
  }
}

// What the store says at a load and at a failed save is kept for start-up, which says it again
// once the log has taken over standard error; each line once, in order, and taken only once. A
// load that would say again what start-up gave the log (the run loads the same file) does not;
// failed saves are always said.
TEST_F(SettingsTest, WhatTheStoreSaysIsKeptForTheLog) {
  WriteFile("vsync=on\n");
  ASSERT_EQ(::truncate(path_.c_str(), (off_t{5} << 20)), 0);
  const std::string under_a_file = path_ + "/pc_settings.ini";  // nothing can be made there
  testing::OutputCapture err(2);
  LoadSettings(path_);
  LoadSettings(under_a_file);
  SetSetting("vsync", "off");
  const std::string said = TakeSettingsLines();
  EXPECT_EQ(said, err.Text());
  EXPECT_EQ(said, "[settings] " + path_ +
                      " is larger than any settings file (4 MiB at most): it is neither read nor written\n"
                      "[settings] cannot write " + under_a_file + "\n");
  EXPECT_EQ(TakeSettingsLines(), "");
  testing::OutputCapture again(2);
  LoadSettings(path_);
  SetSetting("vsync", "on");
  LoadSettings(under_a_file);
  SetSetting("vsync", "off");
  EXPECT_EQ(again.Text(), "[settings] cannot write " + under_a_file + "\n");
}

// Eight threads reading, saving and setting run values at once, on a file in memory (tmpfs): the
// file ends whole, holding each thread's last saved value.
TEST_F(SettingsTest, EightThreadsAtOnce) {
  const fs::path folder = fs::exists("/dev/shm") ? fs::path("/dev/shm") : folder_;
  const std::string path = (folder / ("zo2zori_settings_" + std::to_string(::getpid()) + ".ini")).string();
  fs::remove(path);
  LoadSettings(path);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      const std::string key = "thread" + std::to_string(t);
      for (int i = 0; i < 100; ++i) {
        SetSetting(key, std::to_string(i));
        RunSetting("run" + std::to_string(t), std::to_string(i));
        Setting("thread" + std::to_string((t + 1) % 8), "");
        SettingOn("run" + std::to_string((t + 3) % 8), false);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  bool sorted = false;
  const auto entries = SavedEntries(text.str(), &sorted);
  EXPECT_TRUE(sorted);
  ASSERT_EQ(entries.size(), 8u);
  for (const auto& [key, value] : entries) EXPECT_EQ(value, "99") << key;
  fs::remove(path);
}
}  // namespace
}  // namespace zo2zori
