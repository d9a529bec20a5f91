// The launcher's item actions and the notice, going back to the title with its automatic
// selection, and the workers: the desktop file chooser (a fake zenity on PATH that sleeps, then
// prints a path), two disc checks in quick succession on real images, and the texture count with
// its folder rules, its 5 s recount and its cap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/launcher/backdrop.h"
#include "game/launcher/text.h"
#include "host/base/settings.h"
#include "tests/fixtures/fixture.h"
#include "tests/launcher/launcher_kit.h"
#include "tests/support/capture.h"

namespace kv2::launcher_test {
namespace {

namespace fs = std::filesystem;

constexpr int kVkEnter = 0x0D, kVkEscape = 0x1B;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The expected digest of the fixture disc's boot executable, from sha256sum of isoinfo's extract.
std::string BootDigest() {
  const std::string path = zo2zori::testing::RequireFixture("disc/KRVX_319.07.isoinfo.sha256");
  return path.empty() ? "" : ReadText(path).substr(0, 64);
}

TEST_F(LauncherTest, TitleItems) {
  VelloranLauncher l(&context);
  struct Case {
    const char* what;
    DiscState state;
    std::string message;
    int item;
    LauncherScreen screen;
    std::string notice;
    bool problem;
  } cases[] = {
      {"SORTIE without a disc", DiscState::NotSet, "", 0, LauncherScreen::Title,
       "Choose your disc image in ASSEMBLY to get started.", false},
      {"SORTIE while checking", DiscState::Checking, "Checking disc image...", 0, LauncherScreen::Title,
       "Checking your disc image...", false},
      {"SORTIE with another game's disc", DiscState::WrongDisc, "This is another game's disc (X).", 0,
       LauncherScreen::Title, "This is another game's disc (X).", true},
      {"SORTIE with a failure and no sentence", DiscState::BadDump, "", 0, LauncherScreen::Title,
       "The disc image can't be used. Choose it again in ASSEMBLY.", true},
      {"ASSEMBLY", DiscState::NotSet, "", 1, LauncherScreen::Setup, "", false},
      {"PARTS", DiscState::NotSet, "", 2, LauncherScreen::Mods, "", false},
      {"SYSTEM", DiscState::NotSet, "", 3, LauncherScreen::Settings, "", false},
      {"UPDATES", DiscState::NotSet, "", 4, LauncherScreen::Update, "", false},
      {"an item past the last", DiscState::NotSet, "", 6, LauncherScreen::Title, "stays", true},
      {"an item before the first", DiscState::NotSet, "", -1, LauncherScreen::Title, "stays", true},
  };
  for (const Case& c : cases) {
    l.screen = LauncherScreen::Title;
    l.frame = 1000;
    l.PostNotice("stays", true);
    l.notice_until = 0;
    l.disc.state = c.state;
    l.disc.message = c.message;
    l.ActivateTitleItem(c.item);
    EXPECT_EQ(l.screen, c.screen) << c.what;
    EXPECT_EQ(l.notice, c.notice) << c.what;
    if (!c.notice.empty()) {
      EXPECT_EQ(l.notice_is_problem, c.problem) << c.what;
    }
    if (c.item == 0) {
      EXPECT_EQ(l.notice_until, 1300u) << c.what;
    }
    EXPECT_FALSE(l.done) << c.what;
  }
  // ASSEMBLY puts the cursor on MAIN MENU with a verified disc, else on BROWSE; PARTS on its first
  // row; SYSTEM forgets a capture, a drag and its message and keeps the rest.
  l.disc.state = DiscState::Verified;
  l.setup_item = 1;
  l.ActivateTitleItem(1);
  EXPECT_EQ(l.setup_item, 2);
  l.disc.state = DiscState::BadDump;
  l.ActivateTitleItem(1);
  EXPECT_EQ(l.setup_item, 0);
  l.mods_item = 3;
  l.ActivateTitleItem(2);
  EXPECT_EQ(l.mods_item, 0);
  l.settings.tab = 2;
  l.settings.capture = 4;
  l.settings.dragging = true;
  l.settings.status = "saved";
  l.ActivateTitleItem(3);
  EXPECT_EQ(l.settings.tab, 2);
  EXPECT_EQ(l.settings.capture, -1);
  EXPECT_FALSE(l.settings.dragging);
  EXPECT_EQ(l.settings.status, "");
  // UPDATES: with no repository nothing is checked; the cursor on UPDATE NOW only when offered.
  l.update_item = 1;
  l.ActivateTitleItem(4);
  EXPECT_EQ(l.update_item, 0);
  EXPECT_FALSE(l.checking);
  // SORTIE with a verified disc ends the loop to start the game; EXIT ends it without.
  l.disc.state = DiscState::Verified;
  l.ActivateTitleItem(0);
  EXPECT_TRUE(l.done);
  EXPECT_TRUE(l.start_game);
  l.ActivateTitleItem(5);
  EXPECT_TRUE(l.done);
  EXPECT_FALSE(l.start_game);
}

TEST_F(LauncherTest, SetupAndModsItems) {
  VelloranLauncher l(&context);
  l.Begin();
  // CHECK without a path asks for BROWSE; MAIN MENU and SORTIE need a verified disc.
  l.screen = LauncherScreen::Setup;
  l.ActivateSetupItem(1);
  EXPECT_EQ(l.notice, "Use BROWSE to choose your disc image.");
  EXPECT_TRUE(l.notice_is_problem);
  l.ActivateSetupItem(2);
  l.ActivateSetupItem(3);
  l.ActivateSetupItem(4);
  EXPECT_EQ(l.screen, LauncherScreen::Setup);
  EXPECT_FALSE(l.done);
  l.disc.state = DiscState::Verified;
  l.touched = true;
  l.title_item = 1;
  l.ActivateSetupItem(2);
  EXPECT_EQ(l.screen, LauncherScreen::Title);
  EXPECT_FALSE(l.touched);
  EXPECT_EQ(l.title_item, 0);
  EXPECT_EQ(l.notice, "");
  l.screen = LauncherScreen::Setup;
  l.ActivateSetupItem(3);
  EXPECT_TRUE(l.done);
  EXPECT_TRUE(l.start_game);

  // The PARTS switches go through the catalog: the upscaler and the pack toggle; the scale turns
  // 4x into 2x and anything else into 4x, and only while the upscaler is on. Row 4 is none.
  struct Mods {
    int item;
    const char* key;
    const char* before;  // null: absent
    const char* upscaler;
    const char* after;  // null: unchanged, nothing logged
  } mods[] = {
      {0, "hd_textures", nullptr, nullptr, "off"}, {0, "hd_textures", "off", nullptr, "on"},
      {0, "hd_textures", "TRUE", nullptr, "off"},  {2, "texture_pack", nullptr, nullptr, "off"},
      {2, "texture_pack", "no", nullptr, "on"},    {1, "hd_texture_scale", nullptr, "on", "2x"},
      {1, "hd_texture_scale", "2x", "on", "4x"},   {1, "hd_texture_scale", "", nullptr, "4x"},
      {1, "hd_texture_scale", "8x", "on", "4x"},   {1, "hd_texture_scale", "2x", "off", nullptr},
      {4, "hd_textures", "on", nullptr, nullptr},  {-1, "texture_pack", "on", nullptr, nullptr},
  };
  for (const Mods& m : mods) {
    SCOPED_TRACE(std::string(m.key) + " from " + (m.before != nullptr ? m.before : "(absent)"));
    zo2zori::RemoveSetting(m.key);
    if (m.before != nullptr) zo2zori::SetSetting(m.key, m.before);
    if (std::string(m.key) != "hd_textures") zo2zori::RemoveSetting("hd_textures");
    if (m.upscaler != nullptr) zo2zori::SetSetting("hd_textures", m.upscaler);
    zo2zori::testing::OutputCapture err;
    l.ActivateModsItem(m.item);
    if (m.after == nullptr) {
      EXPECT_EQ(err.Text(), "");
      EXPECT_EQ(zo2zori::Setting(m.key, "absent"), m.before != nullptr ? m.before : "absent");
    } else {
      EXPECT_EQ(err.Lines(), std::vector<std::string>{std::string("[settings] ") + m.key + " = " + m.after});
      EXPECT_EQ(zo2zori::Setting(m.key, ""), m.after);
      // Stored in the settings file at once.
      const std::string file = ReadSettingsFile();
      EXPECT_NE(file.find(std::string(m.key) + "=" + m.after + "\n"), std::string::npos) << file;
    }
  }
  // The folder row opens the texture folder (made when missing), handed to xdg-open as one
  // absolute argument, and counts it again.
  const fs::path bin = folder_ / "bin";
  const fs::path argv = folder_ / "xdg-open.argv";
  WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + argv.string() + ".part'\nmv '" +
                                  argv.string() + ".part' '" + argv.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  const fs::path folder = folder_ / "data" / "texture pack";
  ASSERT_FALSE(fs::exists(folder));
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(l.mutex);
    return !l.texture_counting;
  }));
  l.ActivateModsItem(3);
  EXPECT_EQ(l.notice, "Opened texture pack folder.");
  EXPECT_FALSE(l.notice_is_problem);
  EXPECT_TRUE(fs::is_directory(folder));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(argv); }));
  EXPECT_EQ(ReadText(argv), "1\n" + folder.string() + "\n");
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(l.mutex);
    return !l.texture_counting;
  }));
  std::lock_guard<std::mutex> lock(l.mutex);
  EXPECT_TRUE(l.texture_dir_exists);
  EXPECT_EQ(l.texture_count, 0);
}

TEST_F(LauncherTest, TheModsNoteTellsTheBuiltInPackAndTheCustomFiles) {
  VelloranLauncher l(&context);
  struct Case {
    const char* hd;     // null: absent
    const char* scale;  // null: absent
    bool exists;
    int count;
    const char* note;
  } cases[] = {
      {nullptr, nullptr, false, 0, "Built-in HD Texture Pack (4x) active"},
      {"on", "2x", true, 0, "Built-in HD Texture Pack (2x) active"},
      {"TRUE", "2x", true, 1, "Built-in HD Texture Pack (2x) active \xC2\xB7 1 custom file"},
      {"off", "2x", true, 12, "Built-in HD Texture Pack off \xC2\xB7 12 custom files"},
      {"off", nullptr, false, 12, "Built-in HD Texture Pack off"},
  };
  for (const Case& c : cases) {
    zo2zori::RemoveSetting("hd_textures");
    zo2zori::RemoveSetting("hd_texture_scale");
    if (c.hd != nullptr) zo2zori::SetSetting("hd_textures", c.hd);
    if (c.scale != nullptr) zo2zori::SetSetting("hd_texture_scale", c.scale);
    {
      std::lock_guard<std::mutex> lock(l.mutex);
      l.texture_dir_exists = c.exists;
      l.texture_count = c.count;
    }
    EXPECT_EQ(l.ModsNote(), c.note);
  }
  // The mods screen ends with it, in the footer's place.
  std::vector<ui::testing::DrawnText> texts;
  ui::testing::RecordTexts(&texts);
  l.screen = LauncherScreen::Mods;
  std::vector<u32> frame;
  l.RenderFrame(&frame, 0.25f, true);
  ui::testing::RecordTexts(nullptr);
  float ascent = 0, descent = 0;
  ui::VerticalMetrics(ui::FontId::Rajdhani600, 15, &ascent, &descent);
  int notes = 0;
  for (const ui::testing::DrawnText& t : texts) {
    if (t.text != "Built-in HD Texture Pack off") continue;
    ++notes;
    EXPECT_FLOAT_EQ(t.x, 36);
    EXPECT_FLOAT_EQ(t.y, 672 + (30 + ascent + descent / 2) / 2);
    EXPECT_FLOAT_EQ(t.max_width, 860);
  }
  EXPECT_EQ(notes, 1);
}

TEST_F(LauncherTest, BackToTheTitleAndTheSelectionAfterACheck) {
  VelloranLauncher l(&context);
  struct Case {
    DiscState state;
    bool touched;
    int before, after;
  } back[] = {
      {DiscState::Verified, false, 1, 0}, {DiscState::Verified, true, 1, 1}, {DiscState::Verified, false, 3, 3},
      {DiscState::BadDump, false, 0, 1},  {DiscState::BadDump, true, 0, 1},  {DiscState::NotSet, true, 4, 4},
  };
  for (const Case& c : back) {
    l.screen = LauncherScreen::Mods;
    l.notice = "old";
    l.disc.state = c.state;
    l.touched = c.touched;
    l.title_item = c.before;
    l.BackToTitle();
    EXPECT_EQ(l.screen, LauncherScreen::Title);
    EXPECT_EQ(l.notice, "");
    EXPECT_EQ(l.title_item, c.after) << static_cast<int>(c.state) << " touched " << c.touched << " from " << c.before;
  }
  // A check's result moves the untouched title cursor: to SORTIE when verified, to ASSEMBLY
  // otherwise; not on another screen, and not once the player moved it.
  struct Result {
    DiscState state;
    LauncherScreen screen;
    bool touched;
    int before, after;
  } results[] = {
      // clang-format off
      {DiscState::Verified, LauncherScreen::Title, false, 1, 0},
      {DiscState::Verified, LauncherScreen::Title, true, 1, 1},
      {DiscState::Verified, LauncherScreen::Setup, false, 1, 1},
      {DiscState::NotFound, LauncherScreen::Title, false, 0, 1},
      {DiscState::NotFound, LauncherScreen::Title, true, 0, 0},
      {DiscState::Unreadable, LauncherScreen::Mods, false, 0, 0},
      // clang-format on
  };
  for (const Result& r : results) {
    l.screen = r.screen;
    l.touched = r.touched;
    l.title_item = r.before;
    {
      std::lock_guard<std::mutex> lock(l.mutex);
      l.verify_result = DiscInfo{};
      l.verify_result.state = r.state;
      l.verify_result.path = r.state == DiscState::Verified ? "/images/game.iso" : "/images/bad.iso";
      l.verify_ready = true;
    }
    l.TakeResults();
    EXPECT_EQ(l.disc.state, r.state);
    EXPECT_EQ(l.title_item, r.after) << static_cast<int>(r.state) << " on " << LauncherScreenName(r.screen);
  }
  // Only a verified disc reaches the setting "disc".
  EXPECT_EQ(zo2zori::Setting("disc", ""), "/images/game.iso");
}

// A zenity standing in for the desktop's: logs its start, sleeps, logs its end, prints the answer.
void FakeZenity(const fs::path& bin, const fs::path& log, const std::string& answer, const std::string& seconds) {
  LauncherTest::WriteFile(bin / "zenity", "#!/bin/sh\necho started >> '" + log.string() + "'\nsleep " + seconds +
                                              "\necho done >> '" + log.string() + "'\nprintf '%s\\n' '" + answer +
                                              "'\n");
  fs::permissions(bin / "zenity", fs::perms::owner_all);
  setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
}

TEST_F(LauncherTest, TheChosenImageIsCheckedAndRemembered) {
  const std::string image = zo2zori::testing::RequireFixture("disc/test.iso");
  const std::string digest = BootDigest();
  if (image.empty() || digest.empty()) return;
  OpenDisplay();
  const fs::path log = folder_ / "zenity.log";
  FakeZenity(folder_ / "bin", log, image, "1");
  context.boot_sha256 = digest;
  VelloranLauncher l(&context);
  l.Begin();
  l.ActivateTitleItem(1);
  l.ActivateSetupItem(0);
  l.ActivateSetupItem(0);  // the chooser is open: nothing more
  EXPECT_TRUE(l.browsing);
  // While it is open no screen takes input.
  Key(kVkEscape, true);
  ASSERT_TRUE(l.Pass());
  EXPECT_EQ(l.screen, LauncherScreen::Setup);
  Key(kVkEscape, false);
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.browse_ready;
  }));
  ASSERT_TRUE(l.Pass());
  EXPECT_FALSE(l.browsing);
  EXPECT_EQ(l.disc.state, DiscState::Checking);
  EXPECT_EQ(l.disc.path, image);
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.verify_ready;
  }));
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    EXPECT_TRUE(l.verify_remember) << "a chosen image is remembered";
  }
  ASSERT_TRUE(l.Pass());
  EXPECT_EQ(l.disc.state, DiscState::Verified) << l.disc.message;
  EXPECT_EQ(zo2zori::Setting("disc", ""), image);
  EXPECT_EQ(ReadText(log), "started\ndone\n");

  // A cancelled chooser: "No file chosen.", not a problem.
  FakeZenity(folder_ / "bin", log, "", "0");
  l.ActivateSetupItem(0);
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.browse_ready;
  }));
  ASSERT_TRUE(l.Pass());
  EXPECT_EQ(l.notice, "No file chosen.");
  EXPECT_FALSE(l.notice_is_problem);
  EXPECT_EQ(l.disc.state, DiscState::Verified);
}

TEST_F(LauncherTest, ClosingTheWindowWhileTheChooserIsOpenReturnsOnceItHasClosed) {
  OpenDisplay();
  const fs::path log = folder_ / "zenity.log";
  FakeZenity(folder_ / "bin", log, "/nowhere/game.iso", "1");
  // ASSEMBLY (the cursor starts there without a disc), then BROWSE, then the window closes.
  Key(kVkEnter, true);
  g_on_sleep = [&](u64 sleeps) {
    if (sleeps == 1) Key(kVkEnter, false);
    if (sleeps == 2) Key(kVkEnter, true);
    if (sleeps == 3) {
      EXPECT_TRUE(WaitFor([&] { return ReadText(log) == "started\n"; }));
      display->closed = true;
    }
  };
  EXPECT_FALSE(RunKv2Launcher(&context));
  EXPECT_EQ(ReadText(log), "started\ndone\n");
  EXPECT_EQ(zo2zori::Setting("disc", ""), "");
}

TEST_F(LauncherTest, OfTwoQuickChecksOnlyTheSecondIsShown) {
  const std::string changed = zo2zori::testing::RequireFixture("disc/changed.iso");
  const std::string good = zo2zori::testing::RequireFixture("disc/raw2.cue");
  const std::string digest = BootDigest();
  if (changed.empty() || good.empty() || digest.empty()) return;
  OpenDisplay();
  context.boot_sha256 = digest;
  VelloranLauncher l(&context);
  l.Begin();
  l.StartVerifyDisc(changed, false);
  l.StartVerifyDisc(good, true);
  EXPECT_EQ(l.disc.state, DiscState::Checking);
  std::vector<DiscState> seen;
  for (;;) {
    ASSERT_TRUE(l.Pass());
    seen.push_back(l.disc.state);
    if (l.disc.state != DiscState::Checking) break;
    ASSERT_TRUE(WaitFor([&] {
      std::lock_guard<std::mutex> lock(l.mutex);
      return l.verify_ready;
    }));
  }
  EXPECT_EQ(seen.back(), DiscState::Verified);
  for (const DiscState s : seen) EXPECT_NE(s, DiscState::BadDump);
  EXPECT_EQ(l.disc.path, good);
  // An empty path makes the disc not set again and starts nothing.
  l.StartVerifyDisc("", true);
  EXPECT_EQ(l.disc.state, DiscState::NotSet);
  EXPECT_EQ(l.disc.message, kChooseDiscMessage);
  EXPECT_FALSE(l.verify_thread.joinable());
}

// A start whose only image beside the game is refused shows that image and why, not a request
// for an image; the cursor goes to ASSEMBLY as without an image, and SORTIE does not start it.
TEST_F(LauncherTest, AnImageTheStartRefusesIsShownWithItsReason) {
  const std::string changed = zo2zori::testing::RequireFixture("disc/changed.iso");
  const std::string digest = BootDigest();
  if (changed.empty() || digest.empty()) return;
  OpenDisplay();
  context.boot_sha256 = digest;
  const std::string image = context.data_dir + "/game.iso";
  fs::copy_file(changed, image);
  VelloranLauncher l(&context);
  l.Begin();
  EXPECT_EQ(l.disc.path, image);
  EXPECT_EQ(l.disc.state, DiscState::BadDump);
  EXPECT_EQ(l.disc.message, InspectDisc(image, context.boot_file, digest).message);
  EXPECT_NE(l.disc.message, kChooseDiscMessage);
  EXPECT_EQ(l.title_item, 1);
  EXPECT_FALSE(l.verify_thread.joinable());
  l.ActivateTitleItem(0);
  EXPECT_FALSE(l.start_game);
}

TEST_F(LauncherTest, TheTextureFolderAndItsCount) {
  struct Case {
    std::string setting;
    std::string expected;
  } cases[] = {
      {"", context.data_dir + "/texture pack"},
      {"packs/hd", context.program_dir + "/packs/hd"},
      {"../shared/./hd/", (fs::path(context.program_dir).parent_path() / "shared/hd/").string()},
      {"/srv/packs", "/srv/packs"},
  };
  for (const Case& c : cases) {
    zo2zori::SetSetting("texture_pack_dir", c.setting);
    EXPECT_EQ(ResolveTextureDir(context), c.expected) << c.setting;
  }
  zo2zori::RemoveSetting("texture_pack_dir");

  // A missing folder counts 0 and does not exist.
  VelloranLauncher l(&context);
  const auto settled = [&] {
    return WaitFor([&] {
      std::lock_guard<std::mutex> lock(l.mutex);
      return !l.texture_counting;
    });
  };
  l.RefreshTextureCount(true);
  ASSERT_TRUE(settled());
  EXPECT_FALSE(l.texture_dir_exists);
  EXPECT_EQ(l.texture_count, 0);
  // PNG and DDS files in any case, in subfolders and through links; nothing else.
  const fs::path pack = folder_ / "data" / "texture pack";
  for (const char* name : {"a.png", "b.PNG", "sub/c.dds", "sub/deeper/d.Dds", "e.txt", "png", "f.png.bak"}) {
    WriteFile(pack / name, "x");
  }
  fs::create_directories(pack / "folder.png");
  fs::create_symlink(pack / "a.png", pack / "link.png");
  fs::create_symlink(folder_ / "nothing.png", pack / "dangling.png");
  const u64 counted = g_now;
  l.RefreshTextureCount(true);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(l.texture_dir_exists);
  EXPECT_EQ(l.texture_count, 5);
  // Not forced: no new count within 5 s of the last, one after.
  WriteFile(pack / "g.png", "x");
  g_now = counted + 4999999999ull;
  l.RefreshTextureCount(false);
  ASSERT_TRUE(settled());
  EXPECT_EQ(l.texture_count, 5);
  g_now = counted + 5000000000ull;
  l.RefreshTextureCount(false);
  ASSERT_TRUE(settled());
  EXPECT_EQ(l.texture_count, 6);
  // Another folder counts at once.
  zo2zori::SetSetting("texture_pack_dir", "elsewhere");
  l.RefreshTextureCount(false);
  ASSERT_TRUE(settled());
  EXPECT_EQ(l.texture_dir, context.program_dir + "/elsewhere");
  EXPECT_FALSE(l.texture_dir_exists);
}

TEST_F(LauncherTest, TheTextureCountStopsAt100000Files) {
  // 100001 empty files, in a tmpfs where there is one.
  char shm[] = "/dev/shm/kv2_textures_XXXXXX";
  const bool in_memory = fs::is_directory("/dev/shm") && mkdtemp(shm) != nullptr;
  const fs::path pack = in_memory ? fs::path(shm) : folder_ / "many";
  struct Remove {
    fs::path path;
    bool remove;
    ~Remove() {
      std::error_code error;
      if (remove) fs::remove_all(path, error);
    }
  } remove{pack, in_memory};
  fs::create_directories(pack);
  for (int i = 0; i < 100001; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "T%06d.PNG", i);
    const int fd = ::open((pack / name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  zo2zori::SetSetting("texture_pack_dir", pack.string());
  VelloranLauncher l(&context);
  l.RefreshTextureCount(true);
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(l.mutex);
    return !l.texture_counting;
  }));
  EXPECT_EQ(l.texture_count, 100000);
}

}  // namespace
}  // namespace kv2::launcher_test
