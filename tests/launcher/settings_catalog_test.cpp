// The settings catalog on the real settings store (a fresh pc_settings.ini per test) and the window
// kit's recording fake display: the table's shape, the rows shown in the launcher and in the game,
// the values in effect and their texts, the apply table row by row in both contexts (the file, the
// display's calls in order, the running services and the log line), resets and the keyboard
// bindings stored only where they differ from the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/controls.h"
#include "game/launcher/settings_catalog.h"
#include "game/launcher/ui_strings.h"
#include "game/widescreen_hud.h"
#include "gpu/device/gpu.h"
#include "host/base/notes.h"
#include "host/base/settings.h"
#include "host/bridge/texture_pack.h"
#include "host/sound/audio.h"
#include "host/window/bindings.h"
#include "host/window/hud.h"
#include "host/window/window.h"
#include "tests/launcher/launcher_kit.h"
#include "tests/support/capture.h"

namespace kv2::launcher_test {
namespace {

namespace fs = std::filesystem;
namespace bindings = zo2zori::bindings;
using ui::CatalogRow;
using ui::RowKind;

const CatalogRow& Row(const char* key) {
  const CatalogRow* row = ui::FindCatalogRow(key);
  EXPECT_NE(row, nullptr) << key;
  return *row;
}

std::vector<std::string> Keys(const ui::ActiveTab& tab) {
  std::vector<std::string> keys;
  for (const CatalogRow* row : tab.rows) keys.push_back(row->key);
  return keys;
}

// The lines of the settings file that are not comments, in the file's order.
std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line[0] != '#') lines.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

class CatalogTest : public LauncherTest {
 protected:
  std::vector<std::string> Lines() { return FileLines(ReadSettingsFile()); }
  bool FileHas(const std::string& line) {
    for (const std::string& l : Lines()) {
      if (l == line) return true;
    }
    return false;
  }
  bool FileHasKey(const std::string& key) {
    for (const std::string& l : Lines()) {
      if (l.rfind(key + "=", 0) == 0) return true;
    }
    return false;
  }
};

TEST_F(CatalogTest, TheTableKeepsItsShape) {
  const int counts[ui::kCatalogTabCount] = {13, 7, 1, 6, 29, 9};
  const char* labels[ui::kCatalogTabCount] = {"DISPLAY", "GRAPHICS", "AUDIO", "CONTROLS", "KEYBOARD", "SYSTEM"};
  std::multiset<std::string> keys;
  int rows = 0;
  for (int t = 0; t < ui::kCatalogTabCount; ++t) {
    const ui::CatalogTab& tab = ui::kCatalogTabs[t];
    EXPECT_EQ(tab.row_count, counts[t]);
    EXPECT_STREQ(tab.label, labels[t]);
    EXPECT_EQ(ui::ToUpper(tab.id), tab.label);
    for (int i = 0; i < tab.row_count; ++i) {
      const CatalogRow& row = tab.rows[i];
      SCOPED_TRACE(row.key);
      ++rows;
      keys.insert(row.key);
      EXPECT_NE(row.label[0], '\0');
      EXPECT_NE(row.help[0], '\0');
      EXPECT_EQ(std::string(row.home_screen) == "mods",
                t == 1 && (std::string(row.key).rfind("hd_", 0) == 0 || std::string(row.key).rfind("texture", 0) == 0));
      switch (row.kind) {
        case RowKind::Choice: {
          ASSERT_GE(row.value_count, 1);
          bool found = false;
          std::set<std::string> values;
          for (int v = 0; v < row.value_count; ++v) {
            ASSERT_NE(row.values[v], nullptr);
            ASSERT_NE(row.value_labels[v], nullptr);
            values.insert(row.values[v]);
            found = found || std::string(row.values[v]) == row.default_value;
          }
          EXPECT_TRUE(found) << "the default " << row.default_value << " is not a value";
          EXPECT_EQ(values.size(), static_cast<size_t>(row.value_count)) << "a value twice";
          EXPECT_EQ(row.min, 0);
          EXPECT_EQ(row.max, 0);
          EXPECT_EQ(row.step, 1);
          break;
        }
        case RowKind::Number: {
          const long v = std::strtol(row.default_value, nullptr, 10);
          EXPECT_EQ(std::to_string(v), row.default_value);
          EXPECT_LT(row.min, row.max);
          ASSERT_GT(row.step, 0);
          EXPECT_GE(v, row.min);
          EXPECT_LE(v, row.max);
          EXPECT_EQ((v - row.min) % row.step, 0) << "the default is off the grid";
          EXPECT_EQ((row.max - row.min) % row.step, 0);
          EXPECT_EQ(row.value_count, 0);
          break;
        }
        case RowKind::KeyBinding: {
          // The row's default is the name of the family table's key, as the game layer has it.
          std::string family;
          int slot = -1;
          ASSERT_TRUE(ui::ParseBindKey(row.key, &family, &slot));
          EXPECT_EQ(t, 4);
          const int code = ui::DefaultKeysOf(family)[slot];
          EXPECT_STREQ(row.default_value, code == 0 ? "NONE" : bindings::KeyName(code));
          break;
        }
        case RowKind::Path:
          EXPECT_STREQ(row.key, "texture_pack_dir");
          EXPECT_STREQ(row.default_value, "");
          break;
      }
    }
  }
  EXPECT_EQ(rows, 65);
  for (const std::string& key : keys) EXPECT_EQ(keys.count(key), key == "renderer" ? 2u : 1u) << key;
  // "renderer" finds this system's row, with the three backends; the other platform's is never it.
  const CatalogRow& renderer = Row("renderer");
  EXPECT_EQ(renderer.platforms, 1);
  ASSERT_EQ(renderer.value_count, 3);
  EXPECT_EQ(std::vector<std::string>(renderer.values, renderer.values + 3),
            (std::vector<std::string>{"auto", "vulkan", "sdl"}));
  EXPECT_EQ(ui::kTab5Rows[1].platforms, 2);
  EXPECT_EQ(ui::FindCatalogRow(nullptr), nullptr);
  EXPECT_EQ(ui::FindCatalogRow("no_such_setting"), nullptr);
  EXPECT_EQ(ui::FindCatalogRow(""), nullptr);
  // The two default tables are the game layer's.
  EXPECT_EQ(ui::DefaultKeysOf("play"), DefaultGameplayKeys());
  EXPECT_EQ(ui::DefaultKeysOf("game"), DefaultMenuKeys());
  EXPECT_EQ(ui::DefaultKeysOf("anything"), DefaultMenuKeys());
}

TEST_F(CatalogTest, RowsShownInTheLauncherAndTheGame) {
  const auto counts = [](const std::vector<ui::ActiveTab>& tabs) {
    std::vector<int> n;
    for (const ui::ActiveTab& tab : tabs) n.push_back(static_cast<int>(tab.rows.size()));
    return n;
  };
  zo2zori::texture_pack::SetUpscaleAvailable(true);
  const std::vector<ui::ActiveTab> launcher = ui::BuildSettingsTabs(true);
  EXPECT_EQ(counts(launcher), (std::vector<int>{13, 3, 1, 6, 29, 8}));
  EXPECT_EQ(Keys(launcher[1]), (std::vector<std::string>{"antialiasing", "msaa", "gpu_boost"}));
  EXPECT_EQ(Keys(launcher[5])[0], "renderer");
  EXPECT_EQ(launcher[5].rows[0], &ui::kTab5Rows[0]);
  for (size_t t = 0; t < launcher.size(); ++t) EXPECT_EQ(launcher[t].tab, &ui::kCatalogTabs[t]);

  // In the game: the upscaler's rows when it can run here, the pack's switch while a pack is loaded,
  // the folder never.
  EXPECT_EQ(Keys(ui::BuildSettingsTabs(false)[1]),
            (std::vector<std::string>{"antialiasing", "msaa", "gpu_boost", "hd_textures", "hd_texture_scale"}));
  zo2zori::texture_pack::SetUpscaleAvailable(false);
  EXPECT_EQ(counts(ui::BuildSettingsTabs(false)), (std::vector<int>{13, 3, 1, 6, 29, 8}));
  const fs::path pack = folder_ / "pack";
  WriteFile(pack / "0123456789abcdef-00000000.png", "not read");
  ASSERT_EQ(zo2zori::texture_pack::Open(pack.string()), 1u);
  EXPECT_EQ(Keys(ui::BuildSettingsTabs(false)[1]),
            (std::vector<std::string>{"antialiasing", "msaa", "gpu_boost", "texture_pack"}));
  EXPECT_EQ(counts(ui::BuildSettingsTabs(true)), (std::vector<int>{13, 3, 1, 6, 29, 8}));
}

TEST_F(CatalogTest, ValuesInEffect) {
  struct Case {
    const char* key;
    const char* stored;  // null: absent
    const char* launcher;
    const char* game;
  } cases[] = {
      {"fps_counter", "TRUE", "on", "on"},
      {"fps_counter", nullptr, "off", "off"},
      {"fps_counter", "maybe", "off", "off"},
      {"vu_fast", nullptr, "on", "on"},
      {"vu_fast", "0", "off", "off"},
      {"update_check", "Yes", "on", "on"},
      {"mouse_look", "off", "off", "off"},
      {"invert_mouse_y", "1", "on", "on"},
      {"frame_pacing", nullptr, "on", "on"},
      {"vrr", "on", "on", "on"},
      {"hdr", nullptr, "off", "off"},
      {"fullscreen", "yes", "on", "on"},  // no display: the store
      {"vsync", nullptr, "off", "off"},
      {"gpu_boost", nullptr, "on", "on"},
      {"hdr_peak_nits", "5000", "5000", "5000"},
      {"hdr_peak_nits", "50", "200", "200"},         // the window's clamp
      {"hdr_peak_nits", "bright", "1000", "1000"},   // not a whole number: its default
      {"hdr_paper_white", "2000", "1000", "1000"},
      {"hdr_paper_white", nullptr, "200", "200"},
      {"aspect", "5:4", "5:4", "5:4"},
      {"aspect", nullptr, "4:3", "4:3"},
      {"resolution", "3x", "3x", "3x"},
      {"renderer", nullptr, "auto", "auto"},
      {"mouse_sensitivity", "abc", "abc", "abc"},  // the stored text; stepping reads it as 0
      {"hd_textures", "off", "off", "on"},         // the game: the upscaler's switch (on)
      {"hd_texture_scale", "2x", "2x", "4x"},      // the game: the upscaler's factor (4)
      {"texture_pack", "off", "off", "on"},        // the game: the pack's switch (on)
      {"master_volume", "150", "150", "100"},      // the game: the output's volume, clamped
      {"bind.keyboard.play.up", nullptr, "W", "W"},
      {"bind.keyboard.play.up", "NONE", "NONE", "NONE"},
      {"bind.keyboard.play.up", "F7", "F7", "F7"},
      {"bind.keyboard.play.up", "NO SUCH KEY", "W", "W"},  // an unknown name leaves the default
      {"bind.keyboard.game.l3", nullptr, "NONE", "NONE"},  // an unbound default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + (c.stored != nullptr ? c.stored : "(absent)"));
    zo2zori::RemoveSetting(c.key);
    if (c.stored != nullptr) zo2zori::SetSetting(c.key, c.stored);
    // The live states the game reads from: the upscaler on at 4x, the pack on, volume 50.
    zo2zori::texture_pack::SetUpscaleEnabled(true);
    zo2zori::texture_pack::SetUpscaleScale(4);
    zo2zori::texture_pack::SetEnabled(true);
    EXPECT_EQ(ui::CurrentSettingValue(Row(c.key), true), c.launcher);
    EXPECT_EQ(ui::CurrentSettingValue(Row(c.key), false), c.game);
  }
  // With a display, the window's own full-screen and v-sync states win over the store.
  zo2zori::testing::FakeDisplay* d = OpenDisplay();
  zo2zori::SetSetting("fullscreen", "off");
  zo2zori::SetSetting("vsync", "on");
  d->fullscreen = true;
  d->SetVsync(false);
  EXPECT_EQ(ui::CurrentSettingValue(Row("fullscreen"), true), "on");
  EXPECT_EQ(ui::CurrentSettingValue(Row("vsync"), false), "off");
}

TEST_F(CatalogTest, TextsShownForValues) {
  struct Case {
    const char* key;
    const char* value;
    const char* shown;
  } cases[] = {
      {"master_volume", "50", "50%"},
      {"hdr_peak_nits", "1000", "1000 nits"},
      {"resolution", "display", "Match the screen"},
      {"frame_rate", "120", "120"},
      {"aspect", "5:4", "5:4"},  // not among the values: itself
      {"aspect", "", ""},
      {"bind.keyboard.play.up", "SPACE", "SPACE"},
      {"bind.keyboard.play.up", "", "NONE"},
      {"texture_pack_dir", "", "NONE"},
      {"texture_pack_dir", "/packs/hd", "/packs/hd"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::DisplaySettingLabel(Row(c.key), c.value), c.shown) << c.key;
}

// Whether the HUD description anchors the first corner element (the "corners" layout's defaults).
bool CornerAnchored() {
  const zo2zori::hud::Anchoring anchoring = zo2zori::hud::AnchoringOf({0x115078, 0x1160E0, {'T', 'L', 0}});
  return anchoring.known && anchoring.anchor == zo2zori::hud::kLeft;
}

// What one apply must leave in one context: the display's calls in order, and a check of the
// running services (null: nothing to check).
struct Effect {
  std::vector<std::string> calls;
  std::function<bool()> service;
};

// One row of the apply table: the key and value, the file line that must follow, and the effects
// in the launcher and in the game.
struct Apply {
  const char* key;
  const char* value;
  const char* line;
  Effect launcher;
  Effect game;
};

TEST_F(CatalogTest, TheApplyTableInBothContexts) {
  zo2zori::testing::FakeDisplay* d = OpenDisplay();
  namespace pack = zo2zori::texture_pack;
  const Effect none;
  const auto same = [](std::vector<std::string> calls) { return Effect{std::move(calls), nullptr}; };
  const std::vector<Apply> table = {
      // Aspect and anti-aliasing are not pushed to the display while the launcher has the window.
      {"aspect", "16:9", "aspect=16:9", none, same({"SetAspect(1.7778)"})},
      // The HUD layout reaches the game's HUD description at once in the game only.
      {"hud_layout", "centered", "hud_layout=centered", {{}, [] { return g_last_hud_corners && CornerAnchored(); }},
       {{}, [] { return !g_last_hud_corners && !CornerAnchored(); }}},
      {"fullscreen", "TRUE", "fullscreen=on", same({"SetFullscreen(1)"}), same({"SetFullscreen(1)"})},
      {"fullscreen_mode", "exclusive", "fullscreen_mode=exclusive", same({"SetKeepRefresh(0)"}),
       same({"SetKeepRefresh(0)"})},
      {"vsync", "on", "vsync=on", same({"SetVsync(1)"}), same({"SetVsync(1)"})},
      {"vrr", "on", "vrr=on", same({"SetVrr(1)", "SetKeepRefresh(1)"}), same({"SetVrr(1)", "SetKeepRefresh(1)"})},
      {"hdr", "on", "hdr=on", same({"SetHdr(1,1000,200)"}), same({"SetHdr(1,1000,200)"})},
      {"hdr_peak_nits", "1500", "hdr_peak_nits=1500", same({"SetHdr(0,1500,200)"}), same({"SetHdr(0,1500,200)"})},
      {"hdr_peak_nits", "junk", "hdr_peak_nits=200", same({"SetHdr(0,200,200)"}), same({"SetHdr(0,200,200)"})},
      {"hdr_paper_white", "300", "hdr_paper_white=300", same({"SetHdr(0,1000,300)"}), same({"SetHdr(0,1000,300)"})},
      {"frame_rate", "144", "frame_rate=144", same({"SetKeepRefresh(1)"}), same({"SetKeepRefresh(1)"})},
      {"frame_pacing", "off", "frame_pacing=off", none, none},
      {"antialiasing", "fxaa", "antialiasing=fxaa", none, same({"SetAntiAliasing(1)"})},
      {"msaa", "4x", "msaa=4x", {{}, [] { return ps2gpu::GpuMsaa() == 1; }},
       {{}, [] { return ps2gpu::GpuMsaa() == 4; }}},
      {"gpu_boost", "off", "gpu_boost=off", same({"SetGpuBoost(0)"}), same({"SetGpuBoost(0)"})},
      // The texture switches, the volume, fast loading and native video reach their owners in the
      // game only.
      {"hd_textures", "off", "hd_textures=off", {{}, [] { return pack::UpscaleEnabled(); }},
       {{}, [] { return !pack::UpscaleEnabled(); }}},
      {"hd_texture_scale", "2x", "hd_texture_scale=2x", {{}, [] { return pack::UpscaleScale() == 4; }},
       {{}, [] { return pack::UpscaleScale() == 2; }}},
      {"texture_pack", "off", "texture_pack=off", {{}, [] { return pack::Enabled(); }},
       {{}, [] { return !pack::Enabled(); }}},
      {"master_volume", "35", "master_volume=35", none, {{}, [] { return zo2zori::AudioVolume() == 35; }}},
      {"master_volume", "135", "master_volume=135", none, none},  // in the game the output stores 100
      {"fast_loading", "on", "fast_loading=on", {{}, [] { return !zo2zori::FastDisc(); }},
       {{}, [] { return zo2zori::FastDisc(); }}},
      {"native_video", "off", "native_video=off", none, none},
      // Mouse camera off in the game also gives the mouse back, dropping the motion pending.
      {"mouse_look", "off", "mouse_look=off", {{}, [d] { return d->mouse.dx == 5; }},
       {{}, [d] { return d->mouse.dx == 0; }}},
      {"mouse_look", "on", "mouse_look=on", {{}, [d] { return d->mouse.dx == 5; }},
       {{}, [d] { return d->mouse.dx == 5; }}},
      {"fps_counter", "yes", "fps_counter=on", none, none},
      {"fps_detail", "on", "fps_detail=on", none, none},
      {"vu_fast", "off", "vu_fast=off", none, none},
      {"refresh_lock", "1", "refresh_lock=on", none, none},
      {"update_check", "off", "update_check=off", none, none},
      {"invert_look_y", "on", "invert_look_y=on", none, none},
      {"invert_mouse_y", "nope", "invert_mouse_y=off", none, none},
      {"resolution", "3x", "resolution=3x", none, none},
      {"menu_layout", "centered", "menu_layout=centered", none, none},
      {"controller_layout", "modern", "controller_layout=modern", none, none},
      {"mouse_sensitivity", "70", "mouse_sensitivity=70", none, none},
      {"button_prompts", "xbox", "button_prompts=xbox", none, none},
      {"renderer", "sdl", "renderer=sdl", none, none},
      {"texture_pack_dir", "/packs", "texture_pack_dir=/packs", none, none},
      {"bind.keyboard.play.up", "F7", "bind.keyboard.play.up=F7", none, none},
  };
  for (const Apply& a : table) {
    for (const bool launcher : {true, false}) {
      SCOPED_TRACE(std::string(a.key) + " = " + a.value + (launcher ? " in the launcher" : " in the game"));
      // Each case from the same start: the store without the key, the services at their defaults.
      for (const char* key : {a.key, "hdr", "hdr_peak_nits", "hdr_paper_white", "master_volume"}) {
        zo2zori::RemoveSetting(key);
      }
      zo2zori::SetSetting("fullscreen_mode", std::string(a.key) == "fullscreen_mode" ? "borderless" : "exclusive");
      pack::SetUpscaleEnabled(true);
      pack::SetUpscaleScale(4);
      pack::SetEnabled(true);
      zo2zori::SetFastDisc(false);
      ps2gpu::SetGpuMsaa(1);
      ApplyHudLayout();  // the corners layout ("hud_layout" absent) in the HUD's description
      d->mouse.dx = 5;
      zo2zori::g_launcher_active = launcher;
      const size_t before = d->Calls().size();
      zo2zori::testing::OutputCapture err;
      ui::ApplySetting(Row(a.key), a.value, launcher);
      const std::vector<std::string> lines = err.Lines();
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), std::string("[settings] ") + a.key + " = " + a.value);
      const bool clamped = std::string(a.key) == "master_volume" && !launcher && std::string(a.value) == "135";
      EXPECT_TRUE(FileHas(clamped ? "master_volume=100" : a.line)) << ReadSettingsFile();
      const auto all = d->Calls();
      const Effect& effect = launcher ? a.launcher : a.game;
      EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), effect.calls);
      if (effect.service) {
        EXPECT_TRUE(effect.service());
      }
      EXPECT_EQ(lines.size(), 1u) << err.Text();
    }
  }
  zo2zori::g_launcher_active = false;
}

TEST_F(CatalogTest, FrameRateHandsTheDisplayTheKeepRefreshAnswer) {
  zo2zori::testing::FakeDisplay* d = OpenDisplay();
  // With VRR off and the exclusive mode, KeepRefresh(false) is false and KeepRefresh(true) true; in
  // the borderless mode both are true.
  struct Case {
    const char* mode;
    const char* rate;
    const char* call;
  } cases[] = {
      {"exclusive", "120", "SetKeepRefresh(0)"},  {"exclusive", "144", "SetKeepRefresh(1)"},
      {"exclusive", "60", "SetKeepRefresh(0)"},   {"exclusive", "display", "SetKeepRefresh(1)"},
      {"exclusive", "unlocked", "SetKeepRefresh(1)"}, {"borderless", "120", "SetKeepRefresh(1)"},
  };
  for (bool launcher : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.mode) + " " + c.rate + (launcher ? " in the launcher" : " in the game"));
      zo2zori::SetSetting("fullscreen_mode", c.mode);
      const size_t before = d->Calls().size();
      ui::ApplySetting(Row("frame_rate"), c.rate, launcher);
      const auto all = d->Calls();
      EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
                std::vector<std::string>{c.call});
      EXPECT_EQ(zo2zori::Setting("frame_rate", ""), c.rate);
    }
  }
}

TEST_F(CatalogTest, ResettingASetting) {
  // A plain row applies and logs its default, then leaves the file.
  zo2zori::SetSetting("aspect", "21:9");
  {
    zo2zori::testing::OutputCapture err;
    ui::ResetSetting(Row("aspect"), true);
    EXPECT_EQ(err.Lines(), std::vector<std::string>{"[settings] aspect = 4:3"});
  }
  EXPECT_FALSE(FileHasKey("aspect")) << ReadSettingsFile();
  EXPECT_EQ(zo2zori::Setting("aspect", "none"), "none");
  // In the game the default reaches the running service too.
  zo2zori::SetAudioVolume(90);
  ui::ResetSetting(Row("master_volume"), false);
  EXPECT_EQ(zo2zori::AudioVolume(), 50);
  EXPECT_FALSE(FileHasKey("master_volume"));
  // A binding row leaves the file without a log line and reloads its family's live table.
  zo2zori::SetSetting("bind.keyboard.play.up", "F7");
  ReloadPlayKeys();
  ASSERT_EQ(g_play_keys[4], 0x76);
  zo2zori::testing::OutputCapture err;
  ui::ResetSetting(Row("bind.keyboard.play.up"), true);
  EXPECT_EQ(err.Text(), "");
  EXPECT_FALSE(FileHasKey("bind.keyboard.play.up"));
  EXPECT_EQ(g_play_keys[4], DefaultGameplayKeys()[4]);
  zo2zori::SetSetting("bind.keyboard.game.cross", "F7");
  ReloadMenuKeys();
  ui::ResetSetting(Row("bind.keyboard.game.cross"), false);
  EXPECT_EQ(g_menu_keys, DefaultMenuKeys());
}

TEST_F(CatalogTest, BindingKeysAndTheMinimalSave) {
  struct Parse {
    const char* key;
    bool ok;
    const char* family;
    int slot;
  } parses[] = {
      {"bind.keyboard.play.up", true, "play", 4},      {"bind.keyboard.game.select", true, "game", 0},
      {"bind.keyboard.play.square", true, "play", 15}, {"bind.keyboard.x.y.l1", false, "", -1},
      {"bind.controller.play.up", false, "", -1},      {"bind.keyboard.play.start2", false, "", -1},
      {"bind.keyboard.play", false, "", -1},           {"bind.keyboard.play.", false, "", -1},
      {"bind.keyboard..cross", true, "", 14},          {"fps_counter", false, "", -1},
  };
  for (const Parse& p : parses) {
    std::string family;
    int slot = -1;
    EXPECT_EQ(ui::ParseBindKey(p.key, &family, &slot), p.ok) << p.key;
    if (p.ok) {
      EXPECT_EQ(family, p.family) << p.key;
      EXPECT_EQ(slot, p.slot) << p.key;
    }
  }
  EXPECT_FALSE(ui::ParseBindKey(nullptr, nullptr, nullptr));

  // Only the slots that differ from the defaults are stored; one that came back to its default
  // leaves the file; a code without a name is stored as NONE. The live table follows.
  zo2zori::SetSetting("bind.keyboard.play.down", "F8");
  bindings::Table table = DefaultGameplayKeys();
  table[4] = 0x76;  // up: F7
  table[8] = 0x7B;  // L2: F12, which has no name
  ui::SaveBindTableMinimal("play", table, DefaultGameplayKeys());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"bind.keyboard.play.l2=NONE", "bind.keyboard.play.up=F7"}))
      << ReadSettingsFile();
  EXPECT_EQ(g_play_keys[4], 0x76);
  EXPECT_EQ(g_play_keys[6], DefaultGameplayKeys()[6]);
  ui::SaveBindTableMinimal("play", DefaultGameplayKeys(), DefaultGameplayKeys());
  EXPECT_EQ(Lines(), std::vector<std::string>{});
  // Bind swaps a key another slot holds, and the save stores both.
  bindings::Table menus = DefaultMenuKeys();
  bindings::Bind(menus, 14, 0x43);  // cross takes C, circle's key
  ui::SaveBindTableMinimal("game", menus, DefaultMenuKeys());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"bind.keyboard.game.circle=X", "bind.keyboard.game.cross=C"}));
  EXPECT_EQ(g_menu_keys, menus);
}

}  // namespace
}  // namespace kv2::launcher_test
