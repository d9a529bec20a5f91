// The settings store and the format of pc_settings.ini.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace zo2zori
