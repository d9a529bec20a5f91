// Key bindings: for each of the 16 PS2 pad buttons, the host key (a keyboard table) or the host
// controller's button slot (a controller table) that produces it; the names of the bindable keys,
// which are also the values written to the settings file; the button names in the PlayStation and
// the Xbox style; and tables loaded from, saved to and edited for the settings store, one key per
// button ("bind.keyboard.game.cross").
//
// Keys are Windows virtual-key codes, as HostKeyDown takes them (host/window/window.h).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zo2zori::bindings {

// 16 entries by button slot, in the pad data's order (0 SELECT, 1 L3, 2 R3, 3 START, 4 UP,
// 5 RIGHT, 6 DOWN, 7 LEFT, 8 L2, 9 R2, 10 L1, 11 R1, 12 TRIANGLE, 13 CIRCLE, 14 CROSS,
// 15 SQUARE): virtual-key codes (0 unbound) or controller button slots 0-15 (-1 unbound).
using Table = std::array<int, 16>;

enum Device : int { Keyboard = 0, Controller = 1 };
enum Style : int { PlayStation = 0, Xbox = 1 };

struct KeyRow {
  int code;
  const char* name;
};
// The 90 bindable keys in their order. Escape, Tab, F1, F9, F10 and F12 are not among them.
extern const KeyRow kKeys[90];

// The settings word of a slot ("cross"); "?" outside 0-15.
std::string InputKey(int slot);
// The 90 codes of kKeys in order.
const std::vector<int>& BindableKeys();
// The name of a key ("ENTER"); null for a key that cannot be bound.
const char* KeyName(int code);
// Any bindable key, or Escape, is held.
bool AnyKeyDown();
// A slot's button name in the style ("TRIANGLE", "Y"); "NONE" outside 0-15.
std::string ButtonName(int slot, Style style);
// The slot whose PlayStation name is exactly this text; -1 for any other.
int ButtonByName(const std::string& name);
bool Same(const Table& a, const Table& b);
// "bind.keyboard.<table>.<word>" ("controller" for any other device); empty for a slot outside
// 0-15, which has no key.
std::string SettingKey(Device device, const std::string& table, int slot);
// The stored bindings over the defaults; log: each slot the settings changed is printed.
Table Load(Device device, const std::string& table, const Table& defaults, bool log);
// Stores all 16 bindings; an entry that names no key or button is stored as "NONE".
void Save(Device device, const std::string& table, const Table& entries);
// Puts key into the slot; a slot that held the key already gets the slot's old entry (a swap).
// A slot outside 0-15 changes nothing.
void Bind(Table& table, int slot, int key);

}  // namespace zo2zori::bindings
