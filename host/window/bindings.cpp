// Key bindings (see bindings.h): the key and button vocabularies, the settings keys, and loading,
// saving and binding tables.
#include "host/window/bindings.h"

#include <cstdio>

#include "host/base/settings.h"
#include "host/window/window.h"

namespace zo2zori::bindings {
namespace {

// Settings key suffixes, indexed by slot 0-15. The two name arrays below and each binding table
// use the same slot order, so an entry moved here must move in all of them, and a changed word
// leaves bindings already saved under the old key unread.
const char* const kInputKeys[16] = {"select", "l3", "r3",  "start", "up",       "right",  "down",  "left",
                                    "l2",     "r2", "l1",  "r1",    "triangle", "circle", "cross", "square"};
// These names are also the stored form of controller bindings: Save writes them and ButtonByName
// reads them back, so they must stay distinct and stable.
const char* const kPlayStationNames[16] = {"SELECT", "L3", "R3", "START",    "DPAD UP", "DPAD RIGHT",
                                           "DPAD DOWN", "DPAD LEFT", "L2", "R2", "L1", "R1",
                                           "TRIANGLE", "CIRCLE", "CROSS", "SQUARE"};
// For display through ButtonName only; ButtonByName does not search this array, so "A" or "LT" in
// the settings is not recognised.
const char* const kXboxNames[16] = {"VIEW", "LS", "RS", "MENU", "DPAD UP", "DPAD RIGHT", "DPAD DOWN", "DPAD LEFT",
                                    "LT",   "RT", "LB", "RB",   "Y",       "B",          "A",         "X"};

// Kept out of kKeys so that it can't be bound; AnyKeyDown therefore tests it separately.
constexpr int kEscape = 27;

bool InRange(int slot) { return slot >= 0 && slot < 16; }

}  // namespace

// The one vocabulary for keys: it limits what can be bound, what AnyKeyDown polls and which names
// Load accepts. Save stores the name rather than the code, so renaming a row makes Load fall back
// to the default for bindings saved under the old name. No row may use code 0, which marks an
// unbound keyboard slot.
const KeyRow kKeys[90] = {
    {65, "A"}, {66, "B"}, {67, "C"}, {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"}, {72, "H"}, {73, "I"},
    {74, "J"}, {75, "K"}, {76, "L"}, {77, "M"}, {78, "N"}, {79, "O"}, {80, "P"}, {81, "Q"}, {82, "R"},
    {83, "S"}, {84, "T"}, {85, "U"}, {86, "V"}, {87, "W"}, {88, "X"}, {89, "Y"}, {90, "Z"},
    {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"}, {54, "6"}, {55, "7"}, {56, "8"},
    {57, "9"},
    {38, "UP ARROW"},     {40, "DOWN ARROW"},  {37, "LEFT ARROW"}, {39, "RIGHT ARROW"}, {32, "SPACE"},
    {13, "ENTER"},        {8, "BACKSPACE"},    {160, "LEFT SHIFT"}, {161, "RIGHT SHIFT"}, {162, "LEFT CTRL"},
    {163, "RIGHT CTRL"},  {164, "LEFT ALT"},   {165, "RIGHT ALT"}, {20, "CAPS LOCK"},    {45, "INSERT"},
    {46, "DELETE"},       {36, "HOME"},        {35, "END"},        {33, "PAGE UP"},      {34, "PAGE DOWN"},
    {113, "F2"},          {114, "F3"},         {115, "F4"},        {116, "F5"},          {117, "F6"},
    {118, "F7"},          {119, "F8"},         {122, "F11"},       {96, "NUM 0"},        {97, "NUM 1"},
    {98, "NUM 2"},        {99, "NUM 3"},       {100, "NUM 4"},     {101, "NUM 5"},       {102, "NUM 6"},
    {103, "NUM 7"},       {104, "NUM 8"},      {105, "NUM 9"},     {110, "NUM POINT"},   {107, "NUM PLUS"},
    {109, "NUM MINUS"},   {106, "NUM TIMES"},  {111, "NUM DIVIDE"}, {186, "SEMICOLON"},  {187, "EQUALS"},
    {188, "COMMA"},       {189, "MINUS"},      {190, "PERIOD"},    {191, "SLASH"},       {192, "BACKQUOTE"},
    {219, "LEFT BRACKET"}, {220, "BACKSLASH"}, {221, "RIGHT BRACKET"}, {222, "APOSTROPHE"},
};

std::string InputKey(int slot) { return InRange(slot) ? kInputKeys[slot] : "?"; }

// The list is built on the first call, in kKeys order, and the returned reference stays valid
// afterwards.
const std::vector<int>& BindableKeys() {
  static const std::vector<int> codes = [] {
    std::vector<int> list;
    for (const KeyRow& row : kKeys) list.push_back(row.code);
    return list;
  }();
  return codes;
}

// Null for a code outside kKeys, including 0 for unbound, so callers must test the result.
const char* KeyName(int code) {
  for (const KeyRow& row : kKeys) {
    if (row.code == code) return row.name;
  }
  return nullptr;
}

bool AnyKeyDown() {
  for (const KeyRow& row : kKeys) {
    if (HostKeyDown(row.code)) return true;
  }
  return HostKeyDown(kEscape);
}

std::string ButtonName(int slot, Style style) {
  if (!InRange(slot)) return "NONE";
  return style == Xbox ? kXboxNames[slot] : kPlayStationNames[slot];
}

// Exact, case-sensitive match; -1 when nothing fits, since 0 is a real slot (SELECT).
int ButtonByName(const std::string& name) {
  for (int slot = 0; slot < 16; ++slot) {
    if (name == kPlayStationNames[slot]) return slot;
  }
  return -1;
}

bool Same(const Table& a, const Table& b) { return a == b; }

// For example, Controller, table "x" and slot 14 give "bind.controller.x.cross".
std::string SettingKey(Device device, const std::string& table, int slot) {
  if (!InRange(slot)) return "";
  return std::string("bind.") + (device == Keyboard ? "keyboard" : "controller") + "." + table + "." + kInputKeys[slot];
}

// Starts from the defaults and overrides slot by slot, so a missing, empty or unknown entry costs
// only its own slot. Duplicates in the settings are kept as they are.
Table Load(Device device, const std::string& table, const Table& defaults, bool log) {
  Table result = defaults;
  for (int slot = 0; slot < 16; ++slot) {
    const std::string text = Setting(SettingKey(device, table, slot), "");
    if (text.empty()) continue;
    int entry = 0;
    if (text == "NONE") {
      // The unbound value differs by device: a controller entry is itself a slot number, where 0
      // means SELECT.
      entry = device == Keyboard ? 0 : -1;
    } else if (device == Controller) {
      entry = ButtonByName(text);
      if (entry < 0) continue;
    } else if (device == Keyboard) {
      const KeyRow* found = nullptr;
      for (const KeyRow& row : kKeys) {
        if (text == row.name) {
          found = &row;
          break;
        }
      }
      if (found == nullptr) continue;
      entry = found->code;
    } else {
      continue;
    }
    result[slot] = entry;
    if (log) {
      std::fprintf(stderr, "[controls] %s %s %s: %s (the settings')\n", device == Keyboard ? "keyboard" : "controller",
                   table.c_str(), kInputKeys[slot], text.c_str());
    }
  }
  return result;
}

// Writes all 16 slots, even those equal to the defaults, so later changes to the defaults don't
// reach a saved table.
void Save(Device device, const std::string& table, const Table& entries) {
  for (int slot = 0; slot < 16; ++slot) {
    const int entry = entries[slot];
    std::string text = "NONE";
    if (device == Keyboard) {
      if (entry != 0) {
        // A code without a name is stored as "NONE" and so loads as 0.
        if (const char* name = KeyName(entry)) text = name;
      }
    } else if (InRange(entry)) {
      text = kPlayStationNames[entry];
    }
    SetSetting(SettingKey(device, table, slot), text);
  }
}

// Swaps rather than duplicates: with slot 2 on 65 and slot 5 on 66, binding slot 2 to 66 leaves
// slot 5 on 65.
void Bind(Table& table, int slot, int key) {
  if (!InRange(slot)) return;
  const int old = table[slot];
  for (int other = 0; other < 16; ++other) {
    if (other != slot && table[other] == key) table[other] = old;
  }
  table[slot] = key;
}

}  // namespace zo2zori::bindings
