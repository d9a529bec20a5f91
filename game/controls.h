// The game layer's controls: the keyboard binding tables "play" and "game" and the mapping of
// keyboard keys, mouse buttons and wheel and the modern twin-stick controller layout onto the
// game's own action masks; the mouse capture for the camera with its release in menus; the
// override of the player input routine that rewrites the first player's pad word; the raw mouse
// camera; the keyboard hook of pad port 0; and their registration with the PC menu's options and
// binding pages.
//
// Pad words are 16 bits, active high, in the PS2 pad's bit order (SELECT 0x0001, L3 0x0002,
// R3 0x0004, START 0x0008, UP 0x0010, RIGHT 0x0020, DOWN 0x0040, LEFT 0x0080, L2 0x0100,
// R2 0x0200, L1 0x0400, R1 0x0800, TRIANGLE 0x1000, CIRCLE 0x2000, CROSS 0x4000, SQUARE 0x8000),
// the order that also indexes a bindings::Table. Everything runs on the EE thread (inside
// overrides, the pad-data hooks and the PC menu's option functions), without locks; the
// registration runs once on the main thread before the run.
#pragma once

#include <array>

#include "host/window/bindings.h"
#include "host/window/window.h"
#include "zo2zori/types.h"

namespace kv2 {

// The game's 14 action masks of one player's button layout, read from the player's machine each
// frame: which pad bits mean each action.
using ActionMasks = std::array<u16, 14>;
enum Action : int {
  kMoveForward = 0,
  kMoveBack = 1,
  kTurnLeft = 2,
  kTurnRight = 3,
  kChangeWeapon = 4,
  kBoost = 5,
  kFire = 6,
  kBlade = 7,  // blade / event
  kStrafeLeft = 8,
  kStrafeRight = 9,
  kLookUp = 10,  // look up and look down together: the game's center camera
  kLookDown = 11,
  kExtension = 12,
  kOverBoost = 13,
};

// Mouse-wheel notches not yet turned into change-weapon presses.
struct MouseWheelState {
  float accumulated = 0;
  i32 pending = 0;     // changes still to press, 0..2
  bool pulse = false;  // the previous call pressed change weapon
};

// ---- key tables ----
// The defaults of the gameplay table "play" and the menu table "game".
zo2zori::bindings::Table DefaultGameplayKeys();
zo2zori::bindings::Table DefaultMenuKeys();
// The loaded tables, which the controls and the prompts read (loaded on first use).
extern zo2zori::bindings::Table g_play_keys;
extern zo2zori::bindings::Table g_menu_keys;
extern bool g_keys_loaded;
// After a binding changed or was reset: load the table again (the menu table also redraws the
// keyboard prompts).
void ReloadPlayKeys();
void ReloadMenuKeys();

// ---- mapping onto the action masks ----
// The gameplay key test: a bound key that is held while the window has focus or keys are
// scripted for the run.
bool GameplayKeyDown(int code);
// The pad bits the gameplay keys of table produce.
u16 MapNativeKeyboardGameplay(const zo2zori::bindings::Table& table, const ActionMasks& masks, bool (*key_down)(int));
// The pad bits of this frame's mouse: buttons bit 0 left, 1 middle, 2 right; wheel in notches.
u16 MapNativeMouseButtons(u32 buttons, float wheel, MouseWheelState& state, const ActionMasks& masks);
// The pad bits of the modern twin-stick layout for one controller state.
u16 MapModernController(const zo2zori::HostPadState& state, const ActionMasks& masks, bool invert);

// ---- mouse capture ----
// Gives the mouse back and drops whatever mouse input is pending.
void ReleaseMouseCapture();

// ---- registration ----
// The controller filter, the keyboard mapper, the four overrides, the "CONTROLS" options and the
// two keyboard binding pages.
void RegisterControlOverrides();

namespace testing {
// The hooks RegisterControlOverrides hands the host, and the state the tests look at.
u16 KeyboardMapper();
void CaptureController(zo2zori::HostPadState* state);
int MouseSensitivityPercent();
bool MouseCaptured();
}  // namespace testing

}  // namespace kv2
