// The settings catalog: the one fixed table of the settings the player changes from the launcher's
// SYSTEM screen and the in-game settings panel (key, label, kind, values with their texts, default,
// range, help), in six tabs, and the operations every settings screen uses: pick the rows to show,
// read a setting's value in effect, turn a value into its text, apply a value (store it and push it
// into the running system at once where that can be done), reset a setting, and store keyboard
// bindings.
//
// The launcher flag: true when the launcher calls (the game is not running), false when the
// in-game panel does. It decides which rows are shown, where a value in effect is read from and
// whether a change reaches the running game. Everything here runs on one thread at a time (the
// launcher's, or the EE thread in the game) and locks nothing; the settings store locks itself.
// Storing never reports a failure here: the store prints its own line and keeps the value for the
// run.
#pragma once

#include <string>
#include <vector>

#include "host/window/bindings.h"
#include "zo2zori/types.h"

namespace kv2::ui {

enum class RowKind : u8 { Choice = 0, Number = 1, KeyBinding = 2, Path = 3 };

// One setting; constant data, all text static.
struct CatalogRow {
  const char* key = "";
  const char* label = "";  // shown in the list and in status texts
  RowKind kind = RowKind::Choice;
  const char* const* values = nullptr;        // Choice: as stored, in stepping order
  const char* const* value_labels = nullptr;  // Choice: the text shown for each value
  i32 value_count = 0;                        // Choice: the number of values; 0 for the others
  i32 min = 0;                                // Number: the range and its step
  i32 max = 0;
  i32 step = 1;
  const char* suffix = "";  // Number: shown after the value
  const char* default_value = "";
  const char* help = "";
  const char* home_screen = "";  // "mods": the launcher shows the row there, not in its settings
  u8 platforms = 0xFF;           // bit 0: this system shows the row
};

struct CatalogTab {
  const char* id;     // lower case
  const char* label;  // shown on the tab
  const CatalogRow* rows;
  int row_count;
};

inline constexpr int kCatalogTabCount = 6;
extern const CatalogTab kCatalogTabs[kCatalogTabCount];
// DISPLAY, GRAPHICS, AUDIO, CONTROLS, KEYBOARD and SYSTEM.
extern const CatalogRow kTab0Rows[13];
extern const CatalogRow kTab1Rows[7];
extern const CatalogRow kTab2Rows[1];
extern const CatalogRow kTab3Rows[6];
extern const CatalogRow kTab4Rows[29];
extern const CatalogRow kTab5Rows[9];

// One tab as a screen shows it: its rows chosen for the context, in catalog order.
struct ActiveTab {
  const CatalogTab* tab = nullptr;
  std::vector<const CatalogRow*> rows;
};

// The first row with that key in catalog order (so "renderer" is this system's); null for a null
// key or one no row has.
const CatalogRow* FindCatalogRow(const char* key);
// The tabs and rows a settings screen shows: rows of this system, never a path row; in the
// launcher none with a home screen; in the game the upscaler's two rows when it can run here, the
// texture-pack row while a pack is loaded. Tabs left without a row are left out.
std::vector<ActiveTab> BuildSettingsTabs(bool launcher);
// The value in effect as stored text; on/off settings come back as "on" or "off".
std::string CurrentSettingValue(const CatalogRow& row, bool launcher);
// The text shown for a value: a number with its suffix, a choice's label (the value itself when it
// is not one of the row's), a key or path itself ("NONE" when empty).
std::string DisplaySettingLabel(const CatalogRow& row, const std::string& value);
// Stores the value and applies it; always ends with "[settings] <key> = <value>" on standard error.
void ApplySetting(const CatalogRow& row, const std::string& value, bool launcher);
// Back to the default and out of the settings file: a binding row is removed and its family
// reloaded (nothing logged); any other row applies its default, then is removed.
void ResetSetting(const CatalogRow& row, bool launcher);

// "bind.keyboard.<family>.<button>": the family and the button's pad slot (0-15). False for any
// other key (the family may be written already).
bool ParseBindKey(const char* key, std::string* family, int* slot);
// The default key table of a family: the gameplay keys for "play", the menu keys for every other.
zo2zori::bindings::Table DefaultKeysOf(const std::string& family);
// Stores a family's keyboard bindings, only those that differ from defaults (the others are
// removed from the file), then reloads the family's live table.
void SaveBindTableMinimal(const std::string& family, const zo2zori::bindings::Table& table,
                          const zo2zori::bindings::Table& defaults);

}  // namespace kv2::ui
