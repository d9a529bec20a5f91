// Button prompts that follow the device in use. The game shows PlayStation button art in its menus
// and on its key-assignment screen; "button_prompts" fixes the style (PlayStation, Xbox, Switch,
// keyboard) or leaves it automatic, when it follows the device last used and switches live. This
// is the style choice at every pad read of port 0, and the application of a style when it changed:
// the replacement of the game's prompt texture through the texture pack (drawn by prompts_atlas.h;
// PlayStation removes it, so the game's own art shows) and the labels of the key-assignment screen
// written into the game's label table. The "BUTTON PROMPTS" row of the PC menu's "CONTROLS" page
// sets the mode.
//
// Everything runs on the EE thread (the pad reads, the overrides, the PC menu's option functions),
// without locks; the texture pack locks itself.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/window/bindings.h"
#include "host/window/window.h"
#include "zo2zori/types.h"

namespace kv2 {

enum PromptStyle : int {
  kPromptPlayStation = 0,
  kPromptXbox = 1,
  kPromptSwitch = 2,
  kPromptKeyboard = 3,
};

// The style of a controller: PlayStation and Xbox families by their family, any other by the
// words of its name (Switch, then PlayStation, else Xbox).
PromptStyle DetectControllerStyle(zo2zori::ControllerFamily family, const std::string& name);

// A controller state the host read / keyboard or mouse input that reached the game.
void NotifyControllerActivity(const zo2zori::HostPadState& state);
void NotifyKeyboardMouseActivity();
// The style choice at every pad read of port 0, with the menu key table; applies a style only when
// it, a refresh request or (for the keyboard) the table changed.
void UpdateButtonPrompts(const zo2zori::bindings::Table& menu_keys);
// The menu key table changed: keyboard prompts are drawn again with it.
void NotifyMenuKeysChanged(const zo2zori::bindings::Table& menu_keys);
// The "BUTTON PROMPTS" row (once, from RegisterGameOverrides). It registers no override.
void RegisterPromptOverrides();

// The texture-pack name of the game's prompt texture.
inline constexpr char kPromptTextureName[] = "54d45c3933f86c95-3501a0753e54416f-00001994";

// The game's pointer to its key-assignment label table (it must point at the table before labels
// are written), and the 14 labels of 8 bytes, for the pad slots UP, DOWN, LEFT, RIGHT, L1, R1, L2,
// R2, CIRCLE, CROSS, TRIANGLE, SQUARE, L3, R3.
inline constexpr u32 kKeyAssignTablePointer = 0x428138;
extern const std::array<u32, 14> kKeyAssignSlotAddrs;
// The labels of a style; the keyboard's from the menu table's keys.
std::vector<std::string> KeyAssignLabels(PromptStyle style, const zo2zori::bindings::Table& menu_keys);
// Writes exactly 14 labels into the table (any other count writes nothing): up to 7 characters and
// zero bytes, every character but A-Z, 0-9, space, %, -, / and the game's glyph letters a-h
// written as "-".
void WriteKeyAssignLabels(const std::vector<std::string>& labels);

namespace testing {
// The choice's state, for tests.
struct PromptState {
  int device = 0;  // reported by the game layer: 0 none, 1 a controller, 2 keyboard or mouse
  u64 device_frame = 0;
  PromptStyle controller_style = kPromptXbox;
  bool has_controller_style = false;
  bool force_refresh = false;
  bool initialized = false;  // a style has been applied
  PromptStyle applied = kPromptPlayStation;
};
PromptState Prompts();
}  // namespace testing

}  // namespace kv2
