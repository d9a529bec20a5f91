// The settings catalog's operations over its rows (settings_catalog_rows.cpp): the rows a screen
// shows, the values in effect, their texts, applying with every side effect, resetting, and the
// keyboard bindings stored only where they differ from the defaults.
#include "game/launcher/settings_catalog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/controls.h"
#include "game/launcher/text.h"
#include "game/launcher/ui_strings.h"
#include "game/widescreen_hud.h"
#include "gpu/display/display.h"
#include "host/base/notes.h"
#include "host/base/settings.h"
#include "host/bridge/gpu_bridge.h"
#include "host/bridge/texture_pack.h"
#include "host/movie/native_video.h"
#include "host/sound/audio.h"
#include "host/window/window.h"

namespace kv2::ui {
namespace {

namespace bindings = zo2zori::bindings;

// The array's size counts the closing zero: sizeof gives 15 for 14 characters, hence the "- 1" in
// ParseBindKey.
constexpr char kBindPrefix[] = "bind.keyboard.";

// The pad slots by their settings word, in pad-bit order.
constexpr const char* kSlotWords[16] = {"select", "l3",   "r3", "start", "up", "right",    "down",   "left",
                                        "l2",     "r2",   "l1", "r1",    "triangle", "circle", "cross", "square"};

// Compares the text, not the pointers; a row's key is never null here, since the field defaults to
// "".
bool Is(const CatalogRow& row, const char* key) { return std::strcmp(row.key, key) == 0; }

template <size_t N>
bool IsAny(const CatalogRow& row, const char* const (&keys)[N]) {
  for (const char* key : keys) {
    if (Is(row, key)) return true;
  }
  return false;
}

// The stored text read as on or off ("TRUE" too), fallback when the setting is absent.
std::string OnOff(const char* key, bool fallback) {
  // The fallback goes in as text, so an absent setting takes the same path through IsOnValue as a
  // stored one. The result is one of the two words the choice lists hold, which
  // DisplaySettingLabel needs for its exact match.
  return IsOnValue(zo2zori::Setting(key, fallback ? "on" : "off")) ? "on" : "off";
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

// The on/off settings whose value is stored and read by their owners from the store alone.
constexpr const char* kPlainOffByDefault[] = {"fps_counter", "fps_detail", "fast_loading", "invert_look_y",
                                              "invert_mouse_y"};
// Which of the two lists a key is in must agree with default_value in its row: ResetSetting
// removes the entry, and later reads fall back to what the list says.
constexpr const char* kPlainOnByDefault[] = {"vu_fast", "native_video", "refresh_lock", "update_check", "mouse_look"};
// The on/off settings that applying only stores.
constexpr const char* kStoredOnOff[] = {"fps_counter",  "fps_detail",    "vu_fast",       "refresh_lock",
                                        "update_check", "invert_look_y", "invert_mouse_y"};

// The key code's name, "NONE" for 0 or a code the key-name table does not hold.
std::string KeyNameOrNone(int code) {
  // 0 means no key and is not looked up.
  const char* name = code != 0 ? bindings::KeyName(code) : nullptr;
  return name != nullptr ? name : "NONE";
}

void ReloadFamily(const std::string& family) {
  // Same split as DefaultKeysOf: every family but "play" counts as menu keys. Callers change the
  // store first, then reload.
  if (family == "play") {
    ReloadPlayKeys();
  } else {
    ReloadMenuKeys();
  }
}

// Text without a leading number gives 0, and text after the number is ignored: "50%" gives 50.
long Number(const std::string& value) { return std::strtol(value.c_str(), nullptr, 10); }

// A number for the int setters: strtol's long held to the int range first.
int ClampedInt(const std::string& value) {
  const long n = Number(value);
  // "5000000000" gives 2147483647 whether long has 32 or 64 bits. The row's min and max play no
  // part here.
  return n > 0x7FFFFFFFL ? 0x7FFFFFFF : n < -0x7FFFFFFFL ? -0x7FFFFFFF : static_cast<int>(n);
}

bool Shown(const CatalogRow& row, bool launcher) {
  // Only bit 0 counts: 0xFF and 1 pass, 2 does not, so one of the two "renderer" rows is dropped.
  if ((row.platforms & 1u) == 0 || row.kind == RowKind::Path) return false;
  if (launcher) return row.home_screen[0] == '\0';
  // These rows carry a home screen, so the last test would hide them in the game; they must be
  // decided before it.
  if (Is(row, "hd_textures") || Is(row, "hd_texture_scale")) return zo2zori::texture_pack::UpscaleAvailable();
  if (Is(row, "texture_pack")) return zo2zori::texture_pack::Count() != 0;
  return row.home_screen[0] == '\0';
}

}  // namespace

const CatalogRow* FindCatalogRow(const char* key) {
  if (key == nullptr) return nullptr;
  // The platforms are not looked at, so the order of rows sharing a key decides which one is
  // found.
  for (const CatalogTab& tab : kCatalogTabs) {
    for (int i = 0; i < tab.row_count; ++i) {
      if (std::strcmp(tab.rows[i].key, key) == 0) return &tab.rows[i];
    }
  }
  return nullptr;
}

std::vector<ActiveTab> BuildSettingsTabs(bool launcher) {
  std::vector<ActiveTab> tabs;
  for (const CatalogTab& tab : kCatalogTabs) {
    ActiveTab shown;
    // The tab and row pointers lead into the constant tables, so the result stays valid for the
    // whole run and owns no rows.
    shown.tab = &tab;
    for (int i = 0; i < tab.row_count; ++i) {
      if (Shown(tab.rows[i], launcher)) shown.rows.push_back(&tab.rows[i]);
    }
    if (!shown.rows.empty()) tabs.push_back(std::move(shown));
  }
  return tabs;
}

std::string CurrentSettingValue(const CatalogRow& row, bool launcher) {
  ps2gpu::Display* display = zo2zori::WindowDisplay();
  // With a display its own state counts, not the stored text; the store answers only when there is
  // none.
  if (Is(row, "fullscreen")) return display != nullptr ? OnOff(display->Fullscreen()) : OnOff("fullscreen", false);
  if (Is(row, "vsync")) return display != nullptr ? OnOff(display->Vsync()) : OnOff("vsync", false);
  if (Is(row, "vrr") || Is(row, "hdr")) return OnOff(row.key, false);
  if (Is(row, "hdr_peak_nits")) return std::to_string(zo2zori::WindowHdrPeakNits());
  if (Is(row, "hdr_paper_white")) return std::to_string(zo2zori::WindowHdrPaperWhite());
  if (Is(row, "frame_pacing")) return OnOff(row.key, true);
  if (Is(row, "gpu_boost")) return OnOff(zo2zori::WindowGpuBoost());
  // The launcher reads these from the store. Its scale and volume match nothing here and fall
  // through to the raw text at the end.
  if (launcher) {
    if (Is(row, "hd_textures") || Is(row, "texture_pack")) return OnOff(row.key, true);
  } else {
    if (Is(row, "hd_textures")) return OnOff(zo2zori::texture_pack::UpscaleEnabled());
    // Every scale but 2 reads as "4x", the mirror of ApplySetting, where every text but "2x" sets
    // 4.
    if (Is(row, "hd_texture_scale")) return zo2zori::texture_pack::UpscaleScale() == 2 ? "2x" : "4x";
    if (Is(row, "texture_pack")) return OnOff(zo2zori::texture_pack::Enabled());
    if (Is(row, "master_volume")) return std::to_string(zo2zori::AudioVolume());
  }
  if (IsAny(row, kPlainOffByDefault)) return OnOff(row.key, false);
  if (IsAny(row, kPlainOnByDefault)) return OnOff(row.key, true);
  std::string family;
  int slot = 0;
  if (row.kind == RowKind::KeyBinding && ParseBindKey(row.key, &family, &slot)) {
    // Only bindings that differ from the defaults are stored, so the family's defaults go in along
    // with the request.
    const bindings::Table table = bindings::Load(bindings::Keyboard, family, DefaultKeysOf(family), false);
    return KeyNameOrNone(table[slot]);
  }
  // Not checked against the row's values: an aspect typed into the file by hand comes back as it
  // stands.
  return zo2zori::Setting(row.key, row.default_value);
}

std::string DisplaySettingLabel(const CatalogRow& row, const std::string& value) {
  // A value from the settings file is shown no longer than a line can show (see ShownPart).
  const std::string shown(ShownPart(value));
  switch (row.kind) {
    case RowKind::Number:
      return shown + (row.suffix != nullptr ? row.suffix : "");
    case RowKind::KeyBinding:
    case RowKind::Path:
      // The test is on the whole value, not on its shortened part.
      return value.empty() ? "NONE" : shown;
    case RowKind::Choice:
      for (int i = 0; i < row.value_count; ++i) {
        // Needs an exact match, case included: "6x" gives "6x (3840x2688, 4K)", while "6X" would
        // be shown as itself.
        if (value == row.values[i]) return row.value_labels[i];
      }
      return shown;
  }
  return shown;
}

void ApplySetting(const CatalogRow& row, const std::string& value, bool launcher) {
  // Worked out for every row, but used only by the on/off branches; for "msaa" or "aspect" it
  // means nothing.
  const bool on = IsOnValue(value);
  const bool game = !launcher;
  if (Is(row, "aspect")) {
    zo2zori::SetWindowAspect(value);
  } else if (Is(row, "hud_layout")) {
    // Stored first, because ApplyHudLayout takes no argument and is not handed the new value.
    zo2zori::SetSetting("hud_layout", value);
    if (game) ApplyHudLayout();
  } else if (Is(row, "fullscreen")) {
    zo2zori::SetWindowFullscreen(on);
  } else if (Is(row, "fullscreen_mode")) {
    zo2zori::SetWindowFullscreenMode(value);
  } else if (Is(row, "vsync")) {
    zo2zori::SetWindowVsync(on);
  } else if (Is(row, "vrr")) {
    zo2zori::SetWindowVrr(on);
  } else if (Is(row, "hdr")) {
    zo2zori::SetWindowHdr(on);
  } else if (Is(row, "hdr_peak_nits")) {
    zo2zori::SetWindowHdrPeakNits(ClampedInt(value));
  } else if (Is(row, "hdr_paper_white")) {
    zo2zori::SetWindowHdrPaperWhite(ClampedInt(value));
  } else if (Is(row, "frame_rate")) {
    zo2zori::SetSetting("frame_rate", value);
    if (ps2gpu::Display* display = zo2zori::WindowDisplay()) {
      // "60" and "120" give false. This runs in the launcher too, as long as there is a display.
      const bool keeps = value == "144" || value == "display" || value == "unlocked";
      display->SetKeepRefresh(zo2zori::KeepRefresh(keeps));
    }
  } else if (Is(row, "frame_pacing")) {
    zo2zori::SetSettingOn("frame_pacing", on);
  } else if (Is(row, "antialiasing")) {
    zo2zori::SetWindowAntiAliasing(value);
  } else if (Is(row, "msaa")) {
    zo2zori::SetSetting("msaa", value);
    if (game) zo2zori::ApplyGraphicsEnhancements();
  } else if (Is(row, "gpu_boost")) {
    zo2zori::SetWindowGpuBoost(on);
  } else if (Is(row, "hd_textures")) {
    // The running game gets the change first, then the store; the launcher only stores it.
    if (game) zo2zori::texture_pack::SetUpscaleEnabled(on);
    zo2zori::SetSettingOn("hd_textures", on);
  } else if (Is(row, "hd_texture_scale")) {
    if (game) zo2zori::texture_pack::SetUpscaleScale(value == "2x" ? 2 : 4);
    zo2zori::SetSetting("hd_texture_scale", value);
  } else if (Is(row, "texture_pack")) {
    if (game) zo2zori::texture_pack::SetEnabled(on);
    zo2zori::SetSettingOn("texture_pack", on);
  } else if (Is(row, "master_volume")) {
    if (game) {
      // One call or the other, never both: the launcher stores the text as it came, the game
      // passes a number.
      zo2zori::SetAudioVolume(ClampedInt(value));
    } else {
      zo2zori::SetSetting("master_volume", value);
    }
  } else if (Is(row, "mouse_look")) {
    zo2zori::SetSettingOn("mouse_look", on);
    // Switching off in the game also lets go of a captured mouse; switching on captures nothing
    // here.
    if (game && !on) ReleaseMouseCapture();
  } else if (Is(row, "fast_loading")) {
    zo2zori::SetSettingOn("fast_loading", on);
    if (game) zo2zori::SetFastDisc(on);
  } else if (Is(row, "native_video")) {
    if (game) {
      zo2zori::SetNativeVideoEnabled(on);
    } else {
      zo2zori::SetSettingOn("native_video", on);
    }
  } else if (IsAny(row, kStoredOnOff)) {
    zo2zori::SetSettingOn(row.key, on);
  } else {
    // Rows without a branch end here, such as "resolution", "menu_layout" and "renderer". A
    // binding row would be stored as well, but its live table not reloaded; SaveBindTableMinimal
    // and ResetSetting do that.
    zo2zori::SetSetting(row.key, value);
  }
  std::fprintf(stderr, "[settings] %s = %s\n", row.key, value.c_str());
}

void ResetSetting(const CatalogRow& row, bool launcher) {
  std::string family;
  int slot = 0;
  if (row.kind == RowKind::KeyBinding && ParseBindKey(row.key, &family, &slot)) {
    // Removed before the reload, so that the reload no longer finds the old binding.
    zo2zori::RemoveSetting(row.key);
    ReloadFamily(family);
    return;
  }
  // Applying stores the default as well, so the removal must come second; the other way round the
  // default would stay in the file.
  ApplySetting(row, row.default_value, launcher);
  zo2zori::RemoveSetting(row.key);
}

bool ParseBindKey(const char* key, std::string* family, int* slot) {
  if (key == nullptr || std::strncmp(key, kBindPrefix, sizeof kBindPrefix - 1) != 0) return false;
  const char* rest = key + sizeof kBindPrefix - 1;
  // The family ends at the first dot: "bind.keyboard.play.l1" gives "play" and slot 10. The rest
  // must be a slot word exactly, so a further dot makes the key fail.
  const char* dot = std::strchr(rest, '.');
  if (dot == nullptr) return false;
  family->assign(rest, dot);
  for (int i = 0; i < 16; ++i) {
    if (std::strcmp(dot + 1, kSlotWords[i]) == 0) {
      *slot = i;
      return true;
    }
  }
  // The family has been written by now, the slot has not.
  return false;
}

bindings::Table DefaultKeysOf(const std::string& family) {
  return family == "play" ? DefaultGameplayKeys() : DefaultMenuKeys();
}

void SaveBindTableMinimal(const std::string& family, const bindings::Table& table, const bindings::Table& defaults) {
  for (int slot = 0; slot < 16; ++slot) {
    const std::string key = bindings::SettingKey(bindings::Keyboard, family, slot);
    // A slot cleared to 0 whose default is a key differs, so it is stored as "NONE"; removing it
    // would bring the default back.
    if (table[slot] == defaults[slot]) {
      zo2zori::RemoveSetting(key);
    } else {
      zo2zori::SetSetting(key, KeyNameOrNone(table[slot]));
    }
  }
  // Once, after all 16 slots, so the live table never sees a half-stored set.
  ReloadFamily(family);
}

}  // namespace kv2::ui
