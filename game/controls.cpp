// The game layer's controls (see controls.h): key tables and action mapping, mouse capture, the
// player input override, the mouse camera, the keyboard pad mapper and their registration.
#include "game/controls.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "game/guest_calls.h"
#include "game/prompts.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/kernel/pacing.h"
#include "host/window/dbc.h"
#include "host/window/hud.h"
#include "host/window/pc_menu.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace kv2 {

namespace bindings = zo2zori::bindings;

// A slot holds the virtual-key code bound to it, and 0 marks a slot with no key. The readers of
// both tables test for 0 before asking whether the key is down.
bindings::Table g_play_keys{};
bindings::Table g_menu_keys{};
bool g_keys_loaded = false;

namespace {

// ---- pad bits and slots ----
constexpr u16 kSelect = 0x0001;
constexpr u16 kStart = 0x0008;
constexpr u16 kUp = 0x0010;
constexpr u16 kRight = 0x0020;
constexpr u16 kDown = 0x0040;
constexpr u16 kLeft = 0x0080;
constexpr u16 kL2 = 0x0100;
constexpr u16 kR2 = 0x0200;
constexpr u16 kL1 = 0x0400;
constexpr u16 kR1 = 0x0800;
constexpr u16 kTriangle = 0x1000;
constexpr u16 kCircle = 0x2000;
constexpr u16 kCross = 0x4000;
constexpr u16 kL3 = 0x0002;
constexpr u16 kR3 = 0x0004;

// A slot number is also the position of its pad bit, so 1 << slot gives the button: slot 14 gives
// 0x4000, which is kCross. Kv2KeyboardMapper relies on this, so the numbers can't be reordered.
enum Slot : int {
  kSlotSelect = 0,
  kSlotL3 = 1,
  kSlotR3 = 2,
  kSlotStart = 3,
  kSlotUp = 4,
  kSlotRight = 5,
  kSlotDown = 6,
  kSlotLeft = 7,
  kSlotL2 = 8,
  kSlotR2 = 9,
  kSlotL1 = 10,
  kSlotR1 = 11,
  kSlotTriangle = 12,
  kSlotCircle = 13,
  kSlotCross = 14,
  kSlotSquare = 15,
};

// ---- virtual-key codes ----
constexpr int kKeyEscape = 0x1B;
constexpr int kKeySpace = 0x20;
constexpr int kKeyLeftArrow = 0x25;
constexpr int kKeyUpArrow = 0x26;
constexpr int kKeyRightArrow = 0x27;
constexpr int kKeyDownArrow = 0x28;
constexpr int kKeyA = 0x41;
constexpr int kKeyD = 0x44;
constexpr int kKeyS = 0x53;
constexpr int kKeyW = 0x57;

// ---- guest addresses ----
constexpr u32 kPauseMenu = 0x1030a0;
constexpr u32 kMapScreen = 0x102ac8;
constexpr u32 kPlayerInput = 0x138ab8;
constexpr u32 kPitchAndCamera = 0x13e9d0;
// The calls of the player input routine from the mission and arena frame loops.
constexpr u32 kInputCallSites[] = {0x108740, 0x1089dc, 0x109418, 0x109b78};
constexpr u32 kGameMode = 0x2b6902;    // u8: 3 when both pads are read
constexpr u32 kEventScene = 0x2b68ec;  // u8: non-zero during event scenes
constexpr u32 kSceneMode = 0x2b68ed;   // u8: 3, 4 and 5 are not gameplay
constexpr u32 kMachine0 = 0x2bb8f0;    // the first player's machine object
// Player 1's machine lies one stride on, at 0x2bb8f0 + 14560 = 0x2bf1d0. The camera records are
// reached in the same way with kCameraStride.
constexpr u32 kMachineStride = 14560;
constexpr u32 kArmour = 0x4;         // s32 in the machine object
constexpr u32 kActionMasks = 0x730;  // 14 u16 in the machine object
constexpr u32 kCamera0 = 0x2b6080;   // the first player's camera record
constexpr u32 kCameraStride = 256;
// The machine object's words the mouse camera writes.
constexpr u32 kPitch = 0x30;
constexpr u32 kYaw = 0x64;
constexpr u32 kClearedWithYaw = 0xA8;
constexpr u32 kClearedWithPitch1 = 0x24;
constexpr u32 kClearedWithPitch2 = 0x40;
constexpr u32 kClearedWithAngles = 0xCE4;
constexpr u32 kPitchLimitLow = 0x4299d8;
constexpr u32 kPitchLimitHigh = 0x4299dc;
// Fields of the camera record of player 0.
constexpr u32 kCameraSetUp = 0x2b6088;
constexpr u32 kEye = 0x2b6090;
constexpr u32 kTarget = 0x2b60b0;
constexpr u32 kTargetOffset = 0x2b60d4;

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// Limits in radians, about 67.5 degrees either way, kept as bit patterns and turned into floats
// with bit_cast. They stand in when the limits in guest memory fail the range check.
constexpr u32 kFallbackPitchLow = 0xBF96CBFB;   // -1.1781
constexpr u32 kFallbackPitchHigh = 0x3F96CBFB;  // 1.1781

// Settings keys and defaults, made once (the per-frame paths allocate nothing).
const std::string kLayoutKey = "controller_layout";
// The fallback for an unset layout. Any stored text other than "modern" counts as classic too.
const std::string kClassic = "classic";
const std::string kInvertLookKey = "invert_look_y";
const std::string kMouseLookKey = "mouse_look";
const std::string kSensitivityKey = "mouse_sensitivity";
const std::string kSensitivityDefault = "100";
const std::string kInvertMouseKey = "invert_mouse_y";

// ---- state ----
MouseWheelState g_wheel_state;

// Mouse capture.
bool g_mouse_captured = false;
// Counts down once for each mouse state taken while captured. While it is above 0, the motion,
// wheel and buttons of that state are thrown away.
i32 g_mouse_warmup_frames = 0;
// Buttons that were down when capture began, in the bit order of HostMouseState::held. A bit
// leaves the mask once its button is seen released and is not added again until the next warm-up.
u32 g_suppressed_mouse_buttons = 0;
// Motion handed from the player input override to the pitch and camera override. It is valid only
// during the guest input call that follows, and is zeroed afterwards.
float g_frame_mouse_dx = 0;
float g_frame_mouse_dy = 0;
bool g_was_focused = false;
bool g_in_pause_menu = false;
bool g_in_map_screen = false;

// Player input.
struct CapturedController {
  zo2zori::HostPadState state;
  u64 frame = 0;
  bool valid = false;
};
// Indexed by pad port, which is also the player index in the input override. The frame stamp lets
// a reader reject a state that has gone stale.
CapturedController g_captured[2];
// Frame 0 is a legal frame number, so g_seen_mission tells "never happened" apart from "happened
// at frame 0". The live gameplay pair below works the same way.
u64 g_last_mission_frame = 0;
bool g_seen_mission = false;
u64 g_last_live_gameplay_frame = 0;
bool g_seen_live_gameplay = false;
bool g_live_human_p0_active = false;

// Keyboard pad mapper.
u16 g_last_kb_menu_buttons = 0;
u64 g_last_kb_menu_frame = 0;

// Puts every control variable back to its starting value. A new global in this section needs a
// line here as well, or its value survives the reset.
void ResetControls() {
  g_play_keys = {};
  g_menu_keys = {};
  g_keys_loaded = false;
  g_wheel_state = {};
  g_mouse_captured = false;
  g_mouse_warmup_frames = 0;
  g_suppressed_mouse_buttons = 0;
  g_frame_mouse_dx = g_frame_mouse_dy = 0;
  g_was_focused = false;
  g_in_pause_menu = false;
  g_in_map_screen = false;
  g_captured[0] = g_captured[1] = CapturedController{};
  g_last_mission_frame = 0;
  g_seen_mission = false;
  g_last_live_gameplay_frame = 0;
  g_seen_live_gameplay = false;
  g_live_human_p0_active = false;
  g_last_kb_menu_buttons = 0;
  g_last_kb_menu_frame = 0;
}

const zo2zori::testing::ResetHook kReset("kv2 controls", 40, ResetControls);

// ---- small helpers ----
u32 Low32(u64 value) { return static_cast<u32>(value); }

u32 Read8(u32 address) { return static_cast<u32>(zo2zori::GuestMemory().Read(address, 1)); }
u32 Read16(u32 address) { return static_cast<u32>(zo2zori::GuestMemory().Read(address, 2)); }
u32 Read32(u32 address) { return static_cast<u32>(zo2zori::GuestMemory().Read(address, 4)); }
// The bits are reinterpreted, not converted: a guest word of 0x3F800000 reads as 1.0.
float ReadFloat(u32 address) { return std::bit_cast<float>(Read32(address)); }
void Write32(u32 address, u32 value) { zo2zori::GuestMemory().Write(address, value, 4); }
void WriteFloat(u32 address, float value) { Write32(address, std::bit_cast<u32>(value)); }

// Within `window` frames of `since`: 0 <= frame - since < window.
bool Within(u64 frame, u64 since, u64 window) { return frame >= since && frame - since < window; }

bool HostMenuOpen() { return zo2zori::PcMenuOpen(); }
bool HudEditorOpen() { return zo2zori::hud::EditorOn(); }

// An unbound slot holds 0, so asking for code 0 would match it. Callers pass fixed non-zero codes.
bool BoundAnywhere(const bindings::Table& table, int code) {
  return std::find(table.begin(), table.end(), code) != table.end();
}

// Called at the top of both the input override and the keyboard mapper, so whichever runs first
// loads the tables. Later calls cost one test.
void EnsureKeyTablesLoaded() {
  if (g_keys_loaded) return;
  g_play_keys = bindings::Load(bindings::Keyboard, "play", DefaultGameplayKeys(), false);
  g_menu_keys = bindings::Load(bindings::Keyboard, "game", DefaultMenuKeys(), false);
  g_keys_loaded = true;
}

bool ModernLayoutEnabled() { return zo2zori::Setting(kLayoutKey, kClassic) == "modern"; }
bool InvertLookYEnabled() { return zo2zori::SettingOn(kInvertLookKey, false); }

// Raises the pending change count by one step: a count above 0 becomes 1 first, so it stays at
// most 2.
void RaisePending(MouseWheelState& state) { state.pending = std::min(state.pending, 1) + 1; }

}  // namespace

// ---- key tables ----

bindings::Table DefaultGameplayKeys() {
  // Entries are in Slot order: 0x57 (kKeyW) is at index 4, kSlotUp. L2, R2 and R1 stay 0, and the
  // gameplay mapping does not look at those three slots.
  return {0x4D, 0xA0, 0x43, 0x0D, 0x57, 0x44, 0x53, 0x41, 0, 0, 0x52, 0, 0x51, 0x45, 0x20, 0x46};
}

bindings::Table DefaultMenuKeys() {
  // Also in Slot order, with the arrow keys on the D-pad and L3 and R3 unbound. W, A, S, D and
  // Space are absent, so the mapper's fallbacks for them are in effect with these defaults.
  return {0x08, 0, 0, 0x0D, 0x26, 0x27, 0x28, 0x25, 0x31, 0x33, 0x51, 0x45, 0x56, 0x43, 0x58, 0x5A};
}

void ReloadPlayKeys() {
  g_play_keys = bindings::Load(bindings::Keyboard, "play", DefaultGameplayKeys(), false);
  g_keys_loaded = true;
}

void ReloadMenuKeys() {
  g_menu_keys = bindings::Load(bindings::Keyboard, "game", DefaultMenuKeys(), false);
  g_keys_loaded = true;
  NotifyMenuKeysChanged(g_menu_keys);
}

// ---- mapping ----

bool GameplayKeyDown(int code) {
  // The test for 0 matters because the mapper passes table entries straight in, and an unbound
  // slot must read as not held.
  return code != 0 && (zo2zori::WindowFocused() || zo2zori::KeysScripted()) && zo2zori::HostKeyDown(code);
}

// Keys become the pad bits that the player's current button layout gives each action, so a key
// keeps its meaning when the game's layout changes. SELECT and START are fixed bits and bypass the
// masks. Key state comes through key_down, so the result depends only on the arguments and that
// function.
u16 MapNativeKeyboardGameplay(const bindings::Table& table, const ActionMasks& masks, bool (*key_down)(int)) {
  const auto held = [&](int slot) { return table[slot] != 0 && key_down(table[slot]); };
  u32 pad = 0;
  if (held(kSlotUp)) pad |= masks[kMoveForward];
  if (held(kSlotDown)) pad |= masks[kMoveBack];
  if (held(kSlotLeft)) pad |= masks[kStrafeLeft];
  if (held(kSlotRight)) pad |= masks[kStrafeRight];
  if (held(kSlotCross)) pad |= masks[kBoost];
  if (held(kSlotL3)) pad |= masks[kOverBoost];
  if (held(kSlotSquare)) pad |= masks[kFire];
  if (held(kSlotCircle)) pad |= masks[kBlade];
  if (held(kSlotTriangle)) pad |= masks[kChangeWeapon];
  if (held(kSlotL1)) pad |= masks[kExtension];
  // Both look masks at once is the game's centre camera command. Holding the up and down arrows
  // together therefore produces the same bits.
  if (held(kSlotR3)) pad |= masks[kLookUp] | masks[kLookDown];
  if (held(kSlotSelect)) pad |= kSelect;
  // Escape gives START whatever the table says, so pausing works even when the START slot is
  // unbound.
  if (held(kSlotStart) || key_down(kKeyEscape)) pad |= kStart;
  // The arrow keys turn and look while no slot of the table takes them.
  const auto arrow = [&](int code) { return !BoundAnywhere(table, code) && key_down(code); };
  // The test against the table keeps a rebound arrow to one job: with left arrow bound to strafe,
  // it strafes and does not turn as well.
  if (arrow(kKeyLeftArrow)) pad |= masks[kTurnLeft];
  if (arrow(kKeyRightArrow)) pad |= masks[kTurnRight];
  if (arrow(kKeyUpArrow)) pad |= masks[kLookUp];
  if (arrow(kKeyDownArrow)) pad |= masks[kLookDown];
  return static_cast<u16>(pad);
}

// Buttons act for as long as they are held, while the wheel is turned into separate presses
// through state. Call it once per frame with the same state object, since the press and release of
// change weapon are spread over successive calls.
u16 MapNativeMouseButtons(u32 buttons, float wheel, MouseWheelState& state, const ActionMasks& masks) {
  u32 pad = 0;
  if ((buttons & 1) != 0) pad |= masks[kFire];
  if ((buttons & 4) != 0) pad |= masks[kBlade];
  if ((buttons & 2) != 0) pad |= masks[kLookUp] | masks[kLookDown];
  // A wheel value that is not a finite number is no notch: it would leave the accumulator NaN (or
  // infinite) and the wheel dead from then on.
  if (wheel != 0 && std::isfinite(wheel)) state.accumulated += wheel;
  // Whole notches up, then down, each raising the pending count; the remainder stays in
  // [-0.5, 0.5). A remainder of exactly -0.5 is no notch down: counting it would turn it into
  // +0.5, a notch up at the next call, and so on at every call. The notches are counted at once
  // (only two are remembered), so an accumulator too large to step by 1.0 still ends in range.
  const double acc = state.accumulated;
  // Worked values: 0.6 gives floor(1.1) = 1 notch and leaves -0.4; -0.6 gives ceil(0.1) = 1 notch
  // and leaves 0.4; 1.5 gives 2 notches and leaves -0.5. Both directions count as positive
  // notches, because either way the wheel asks for a weapon change.
  double notches = 0;
  if (acc >= 0.5) {
    notches = std::floor(acc + 0.5);
    state.accumulated = static_cast<float>(acc - notches);
  } else if (acc < -0.5) {
    notches = std::ceil(-acc - 0.5);
    state.accumulated = static_cast<float>(acc + notches);
  }
  // The bound of 2 keeps a huge notch count from looping for long. More passes would change
  // nothing, as pending is capped at 2.
  for (double n = 0; n < notches && n < 2; ++n) RaisePending(state);
  // A press is followed by a call without one, so the game sees the button go up between two
  // changes. With pending at 2 the calls give press, nothing, press, nothing. Without the gap, two
  // notches would look like one long press.
  if (!state.pulse && state.pending > 0) {
    pad |= masks[kChangeWeapon];
    --state.pending;
    state.pulse = true;
  } else {
    state.pulse = false;
  }
  return static_cast<u16>(pad);
}

u16 MapModernController(const zo2zori::HostPadState& state, const ActionMasks& masks, bool invert) {
  // Sticks rest at 128, so 100 to 156 is the dead zone, 28 steps to each side. Opposite directions
  // of one axis can't both be set.
  constexpr int kLow = 100;   // below: pushed left / up
  constexpr int kHigh = 157;  // at or above: pushed right / down
  constexpr int kTrigger = 65;
  u32 pad = 0;
  if (state.left_y < kLow) pad |= masks[kMoveForward];
  if (state.left_y >= kHigh) pad |= masks[kMoveBack];
  if (state.left_x < kLow) pad |= masks[kStrafeLeft];
  if (state.left_x >= kHigh) pad |= masks[kStrafeRight];
  if (state.right_x < kLow) pad |= masks[kTurnLeft];
  if (state.right_x >= kHigh) pad |= masks[kTurnRight];
  if (state.right_y < kLow) pad |= masks[invert ? kLookDown : kLookUp];
  if (state.right_y >= kHigh) pad |= masks[invert ? kLookUp : kLookDown];
  const u16 b = state.buttons;
  // The trigger counts by pressure or by its digital bit, so a controller that reports only one of
  // the two still works. L2 is treated the same way.
  if (state.r2 >= kTrigger || (b & kR2) != 0) pad |= masks[kFire];
  if (state.l2 >= kTrigger || (b & kL2) != 0) pad |= masks[kBlade];
  if ((b & kTriangle) != 0) pad |= masks[kBlade];
  if ((b & kR1) != 0) pad |= masks[kChangeWeapon];
  if ((b & kL1) != 0) pad |= masks[kExtension];
  if ((b & (kCircle | kCross)) != 0) pad |= masks[kBoost];
  if ((b & kL3) != 0) pad |= masks[kOverBoost];
  if ((b & kR3) != 0) pad |= masks[kLookUp] | masks[kLookDown];
  // SELECT and START pass through unchanged. The D-pad and Square have no action here, so their
  // bits are dropped.
  pad |= b & (kSelect | kStart);
  return static_cast<u16>(pad);
}

// ---- mouse capture ----

namespace {

// Taking the host's mouse state and discarding it keeps motion and clicks gathered during a menu
// from reaching the game in one jump later.
void DropPendingMouse() {
  zo2zori::HostMouseState dropped;
  zo2zori::TakeHostMouse(&dropped);
}

// Resets what has been derived from the mouse but leaves g_mouse_captured alone; callers change
// that flag and tell the host themselves.
void ClearMouseInput() {
  g_mouse_warmup_frames = 0;
  g_suppressed_mouse_buttons = 0;
  g_frame_mouse_dx = g_frame_mouse_dy = 0;
  g_wheel_state = {};
}

// Decides once per live gameplay frame of the first player whether the mouse is captured.
void SyncMouseCapture() {
  // Read once, so that the decision below and the value stored in g_was_focused agree even if
  // focus changes during the call.
  const bool focused = zo2zori::WindowFocused();
  const bool wanted = zo2zori::SettingOn(kMouseLookKey, true) && focused && !HostMenuOpen() && !HudEditorOpen() &&
                      !g_in_pause_menu && !g_in_map_screen;
  bool warm_up = false;
  // The host is told only when the wanted state differs from the current one, so calling this
  // every frame does not repeat the request.
  if (wanted != g_mouse_captured) {
    g_mouse_captured = wanted;
    zo2zori::SetMouseCaptured(wanted);
    if (wanted) {
      warm_up = true;
    } else {
      ClearMouseInput();
    }
  } else if (g_mouse_captured && focused && !g_was_focused) {
    warm_up = true;
  }
  if (warm_up) {
    // The click that focused the window or started the mission neither fires nor turns the
    // camera: two frames are ignored, and the buttons held now until they are let go.
    g_wheel_state = {};
    g_mouse_warmup_frames = 2;
    zo2zori::HostMouseState pending;
    zo2zori::TakeHostMouse(&pending);
    g_suppressed_mouse_buttons = pending.held;
  }
  // While the mouse is free its input is thrown away each frame, so nothing has piled up when
  // capture starts.
  if (!g_mouse_captured) DropPendingMouse();
  g_was_focused = focused;
}

// Sets a flag for as long as the guest screen runs.
class ScreenFlag {
 public:
  // Holds a reference to the caller's flag. Clearing it in the destructor covers every way out of
  // the scope, including an exception thrown by the guest routine.
  explicit ScreenFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~ScreenFlag() { flag_ = false; }
  ScreenFlag(const ScreenFlag&) = delete;
  ScreenFlag& operator=(const ScreenFlag&) = delete;

 private:
  bool& flag_;
};

// The flag has to be set before the guest routine is entered: while that routine runs, the
// keyboard mapper reads it to choose the pause keys and SyncMouseCapture reads it to refuse
// capture.
void PauseMenuOverride(lifted::Context& ctx) {
  const ScreenFlag flag(g_in_pause_menu);
  ReleaseMouseCapture();
  guest::F_001030A0(ctx);
}

void MapScreenOverride(lifted::Context& ctx) {
  const ScreenFlag flag(g_in_map_screen);
  ReleaseMouseCapture();
  guest::F_00102AC8(ctx);
}

}  // namespace

// May be called every frame and when nothing is captured: the host call and the clearing happen
// only on a real release, while pending input is dropped each time.
void ReleaseMouseCapture() {
  const bool focused = zo2zori::WindowFocused();
  if (g_mouse_captured) {
    g_mouse_captured = false;
    zo2zori::SetMouseCaptured(false);
    ClearMouseInput();
  }
  DropPendingMouse();
  g_was_focused = focused;
}

// ---- player input ----

namespace {

// Runs as the host's controller filter and only records the state; the pad data itself is not
// altered. The input override reads the record when the modern layout is on. A null state or a
// port above 1 is ignored.
void CaptureController(zo2zori::HostPadState* state) {
  if (state == nullptr || state->port > 1) return;
  CapturedController& entry = g_captured[state->port];
  if (HostMenuOpen()) {
    // Clearing the entry also marks it invalid, so a stick held while the host menu opens can't go
    // on steering the machine.
    entry = CapturedController{};  // buttons 0, sticks at rest, no pressure, invalid
    return;
  }
  NotifyControllerActivity(*state);
  const u64 frame = zo2zori::FrameNumber();
  if (entry.valid && entry.frame == frame) {
    // Another controller on the same port in this frame: both count; a deflected stick of the
    // first one wins.
    zo2zori::HostPadState& kept = entry.state;
    kept.buttons |= state->buttons;
    kept.l2 = std::max(kept.l2, state->l2);
    kept.r2 = std::max(kept.r2, state->r2);
    // Within 16 steps of 128, so 112 to 144 counts as centred. The second controller's sticks are
    // used only if all four axes of the first are centred; the axes are never mixed between the
    // two.
    const auto centred = [](u8 axis) { return std::abs(static_cast<int>(axis) - 128) <= 16; };
    if (centred(kept.right_x) && centred(kept.right_y) && centred(kept.left_x) && centred(kept.left_y)) {
      kept.right_x = state->right_x;
      kept.right_y = state->right_y;
      kept.left_x = state->left_x;
      kept.left_y = state->left_y;
    }
    return;
  }
  entry.state = *state;
  entry.frame = frame;
  entry.valid = true;
}

// Read afresh on each call, so a changed button layout takes effect at once. For player 1 the
// first mask is at 0x2bf1d0 + 0x730 = 0x2bf900, and the others follow every 2 bytes.
ActionMasks ReadActionMasks(u32 player) {
  ActionMasks masks{};
  const u32 base = kMachine0 + kMachineStride * player + kActionMasks;
  for (u32 i = 0; i < masks.size(); ++i) masks[i] = static_cast<u16>(Read16(base + 2 * i));
  return masks;
}

// Clears the first player's mouse flags and motion once the game's routine is done with them.
class LiveMouseScope {
 public:
  // The pitch and camera override acts only while this flag is set, which ties the mouse to calls
  // made from inside the first player's input routine.
  explicit LiveMouseScope(bool active) { g_live_human_p0_active = active; }
  ~LiveMouseScope() {
    g_live_human_p0_active = false;
    g_frame_mouse_dx = g_frame_mouse_dy = 0;
  }
  LiveMouseScope(const LiveMouseScope&) = delete;
  LiveMouseScope& operator=(const LiveMouseScope&) = delete;
};

// Rewrites the pad word in register a1 and then runs the game's own routine, which decodes it as
// usual. For player 0 it also decides mouse capture and prepares the motion for the camera
// override. Every path calls the guest routine exactly once.
void KvInputUpdateOverride(lifted::Context& ctx) {
  EnsureKeyTablesLoaded();
  const u32 player = Low32(ctx.gpr[lifted::kA0]);
  // The return address tells which guest code made the call. Calls from outside the listed frame
  // loops go through with their pad word untouched.
  const u32 ra = Low32(ctx.gpr[lifted::kRa]);
  const bool call_site =
      std::find(std::begin(kInputCallSites), std::end(kInputCallSites), ra) != std::end(kInputCallSites);
  if (player > 1 || !call_site) {
    guest::F_00138AB8(ctx);
    return;
  }
  const u64 frame = zo2zori::FrameNumber();
  if (player == 0) {
    // Noted before the checks for event scenes and menus, so those moments still count as a
    // mission for the keyboard mapper.
    g_last_mission_frame = frame;
    g_seen_mission = true;
  }
  const u32 mode = Read8(kGameMode);
  const u32 event = Read8(kEventScene);
  const u32 scene = Read8(kSceneMode);
  const i32 armour = static_cast<i32>(Read32(kMachine0 + kMachineStride * player + kArmour));
  const u32 camera = Read8(kCamera0 + kCameraStride * player);
  // The first player is live in every mode but 1, the second only in mode 3, when both pads are
  // read.
  const bool live = player == 0 ? mode != 1 : mode == 3;
  const bool blocked = scene == 3 || scene == 4 || scene == 5;
  const bool in_play = live && event == 0 && !blocked && armour > 0;
  // Stricter than the test for keys and controller below: with armour at 0 or less, or a camera
  // byte above 1, the mouse is released but the other mappings still apply.
  const bool mouse_allowed = in_play && camera <= 1;
  const bool menu = HostMenuOpen();
  const bool editor = HudEditorOpen();

  if (player == 0) {
    if (mouse_allowed && !menu && !editor) {
      g_last_live_gameplay_frame = frame;
      g_seen_live_gameplay = true;
      SyncMouseCapture();
    } else {
      ReleaseMouseCapture();
    }
  }
  // Here the pad word stays as it came, so event scenes and non-gameplay scenes see ordinary pad
  // buttons, not action masks.
  if (event != 0 || !live || blocked || menu || editor) {
    guest::F_00138AB8(ctx);
    return;
  }

  const ActionMasks masks = ReadActionMasks(player);
  u16 pad = static_cast<u16>(ctx.gpr[lifted::kA1]);

  const CapturedController& entry = g_captured[player & 1];
  // The captured state may be up to two frames old: an entry from frame 10 is used in frames 10,
  // 11 and 12, and ignored from 13 on.
  if (ModernLayoutEnabled() && entry.valid && Within(frame, entry.frame, 3)) {
    // The controller's raw buttons are removed before the modern mapping is added. Otherwise L1,
    // for example, would act as Extension and also as whatever the game's own layout puts on L1.
    pad = static_cast<u16>(pad & ~entry.state.buttons);
    pad |= MapModernController(entry.state, masks, InvertLookYEnabled());
  }

  bool mouse_active = false;
  if (player == 0) {
    // Removes what the keyboard mapper placed on the pad, since these keys are mapped again just
    // below. START and SELECT come back from that mapping while their keys are held.
    if (Within(frame, g_last_kb_menu_frame, 3)) pad = static_cast<u16>(pad & ~g_last_kb_menu_buttons);
    const u16 keys = MapNativeKeyboardGameplay(g_play_keys, masks, GameplayKeyDown);
    if (keys != 0) NotifyKeyboardMouseActivity();
    pad |= keys;
    g_frame_mouse_dx = g_frame_mouse_dy = 0;
    if (mouse_allowed && g_mouse_captured) {
      mouse_active = true;
      zo2zori::HostMouseState mouse;
      if (zo2zori::TakeHostMouse(&mouse)) {
        // A button leaves the mask once it is no longer held. If left (bit 0) was down at capture,
        // the mask stays 1 until the release, and the next click counts normally.
        g_suppressed_mouse_buttons &= mouse.held;
        if (g_mouse_warmup_frames > 0) {
          --g_mouse_warmup_frames;
        } else {
          // Adding pressed catches a click that began and ended between two frames and so no
          // longer shows in held.
          const u32 buttons = (mouse.held & ~g_suppressed_mouse_buttons) | mouse.pressed;
          // NaN compares unequal to 0, so without this a bad wheel value would count as activity
          // in the test below.
          const float wheel = std::isfinite(mouse.wheel) ? mouse.wheel : 0.0f;
          g_frame_mouse_dx = mouse.dx;
          g_frame_mouse_dy = mouse.dy;
          // The threshold of 1 only decides whether this counts as keyboard and mouse use. Smaller
          // motion still turns the camera.
          if (buttons != 0 || wheel != 0 || std::fabs(mouse.dx) > 1.0f || std::fabs(mouse.dy) > 1.0f) {
            NotifyKeyboardMouseActivity();
          }
          pad |= MapNativeMouseButtons(buttons, wheel, g_wheel_state, masks);
        }
      }
    }
  }

  ctx.gpr[lifted::kA1] = pad;
  // Must stay alive across the guest call: the camera override runs inside it and reads the flag
  // and the motion, which the destructor then clears.
  const LiveMouseScope scope(mouse_active);
  guest::F_00138AB8(ctx);
}

// ---- mouse camera ----

int MouseSensitivityPercent() {
  const std::string text = zo2zori::Setting(kSensitivityKey, kSensitivityDefault);
  errno = 0;
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number, so "80%" gives the default of 100. A number too large for
  // long comes back from strtol as the largest long and is clamped to 200.
  if (end == nullptr || *end != '\0') return 100;
  const long v = std::clamp(parsed, 10L, 200L);
  // Rounds to the nearest ten with halves going up: 44 gives 49 - 9 = 40, and 45 gives 50 - 0 =
  // 50. The clamp to at least 10 keeps v - 5 positive, so the remainder is never negative.
  return static_cast<int>(v + 5 - (v - 5) % 10);
}

// Yaw into (-pi, pi].
float WrapYaw(float yaw) {
  // An infinite yaw would never leave the loops below, and NaN would be written back into the
  // machine object.
  if (!std::isfinite(yaw)) return 0;
  // A yaw too large for steps of 2 pi to move is brought near the range first.
  if (std::fabs(yaw) > 64 * kTwoPi)
    yaw = static_cast<float>(std::remainder(static_cast<double>(yaw), 2 * std::numbers::pi));
  while (yaw > kPi) yaw -= kTwoPi;
  while (yaw <= -kPi) yaw += kTwoPi;
  return yaw;
}

struct Vec3 {
  float x, y, z;
};

Vec3 ReadVec3(u32 address) { return {ReadFloat(address), ReadFloat(address + 4), ReadFloat(address + 8)}; }

void WriteVec3(u32 address, const Vec3& v) {
  WriteFloat(address, v.x);
  WriteFloat(address + 4, v.y);
  WriteFloat(address + 8, v.z);
}

// Moves the camera eye with the machine's angles in the same frame: it orbits the target by the
// yaw change and tilts about it by the pitch change, at the same distance.
void OrbitEye(float dyaw, float dpitch) {
  // The input override lets the mouse work with a camera byte of 0 or 1, but the eye is moved only
  // for 0. With 1 the machine's angles still change.
  if (Read8(kCamera0) != 0 || Read32(kCameraSetUp) == 0) return;
  const Vec3 eye = ReadVec3(kEye);
  const Vec3 target = ReadVec3(kTarget);
  // The pivot's height is the target's height less the stored offset; the eye's height h is
  // measured from there.
  const float base = target.y - ReadFloat(kTargetOffset);
  float ex = eye.x - target.x;
  float ez = eye.z - target.z;
  const float r = std::sqrt(ex * ex + ez * ez);
  // With the eye straight above or below the target there is no horizontal direction to turn, and
  // the tilt below would divide by almost 0.
  if (r < 0.001f) {
    WriteVec3(kEye, eye);
    return;
  }
  // A plain rotation in the horizontal plane: with dyaw at a quarter turn, an eye at (0, -10) from
  // the target moves to (-10, 0). The length stays r, so r can be used again for the tilt.
  if (dyaw != 0) {
    const float c = std::cos(dyaw);
    const float s = std::sin(dyaw);
    const float x = ex * c + ez * s;
    const float z = ez * c - ex * s;
    ex = x;
    ez = z;
  }
  float h = eye.y - base;
  if (dpitch != 0) {
    const float c = std::cos(dpitch);
    const float s = std::sin(dpitch);
    // The tilt rotates the pair (r, h) and so keeps r*r + h*h. With r = 4, h = 0 and dpitch = 0.5,
    // r2 is about 3.51 and h becomes about 1.92.
    const float r2 = r * c - h * s;
    // A tilt that would carry the eye over or onto the vertical through the target is skipped,
    // because a negative r2 would flip it to the other side.
    if (r2 > 0.001f) {
      h = h * c + r * s;
      ex *= r2 / r;
      ez *= r2 / r;
    }
  }
  WriteVec3(kEye, {target.x + ex, base + h, target.z + ez});
}

void KvPitchAndMouseCameraOverride(lifted::Context& ctx) {
  // Read before the guest call, which is free to overwrite the register. The game's routine goes
  // first so that the mouse is added to the angles it leaves behind.
  const u32 object = Low32(ctx.gpr[lifted::kA0]);
  guest::F_0013E9D0(ctx);
  if (!g_live_human_p0_active || object != kMachine0) return;
  const float dx = g_frame_mouse_dx;
  const float dy = g_frame_mouse_dy;
  if (dx == 0 && dy == 0) return;

  float lo = ReadFloat(kPitchLimitLow);
  float hi = ReadFloat(kPitchLimitHigh);
  // Written as a negated range test so that NaN fails it too. The limits must enclose 0 and lie
  // within pi on each side, or both are replaced.
  if (!(-kPi <= lo && lo < 0 && 0 < hi && hi <= kPi)) {
    lo = std::bit_cast<float>(kFallbackPitchLow);
    hi = std::bit_cast<float>(kFallbackPitchHigh);
  }
  const float yaw = ReadFloat(object + kYaw);
  const float pitch = ReadFloat(object + kPitch);
  // Radians per unit of motion: 0.0025 at 100 percent, so 400 units turn the view by 1 radian; at
  // 200 percent it takes 200 units.
  const float k = static_cast<float>(MouseSensitivityPercent()) / 100.0f * 0.0025f;

  const float dyaw = dx * k;
  const float new_yaw = WrapYaw(yaw + dyaw);
  const float v = zo2zori::SettingOn(kInvertMouseKey, false) ? dy : -dy;
  const float new_pitch = std::min(hi, std::max(lo, pitch + k * v));
  // The change left after clamping, not the one asked for. With pitch 1.17, a push of 0.05 and a
  // limit of 1.1781, it is 0.0081, and the eye tilts by just that much.
  const float dpitch = new_pitch - pitch;

  if (dyaw != 0) {
    WriteFloat(object + kYaw, new_yaw);
    Write32(object + kClearedWithYaw, 0);
  }
  if (dpitch != 0) {
    WriteFloat(object + kPitch, new_pitch);
    Write32(object + kClearedWithPitch1, 0);
    Write32(object + kClearedWithPitch2, 0);
  }
  // Reached with nothing to do when purely vertical motion pushes against a pitch limit. No word
  // is written then.
  if (dyaw == 0 && dpitch == 0) return;
  Write32(object + kClearedWithAngles, 0);
  OrbitEye(dyaw, dpitch);
}

// ---- keyboard pad mapper ----

u16 Kv2KeyboardMapper() {
  EnsureKeyTablesLoaded();
  UpdateButtonPrompts(g_menu_keys);
  const u64 frame = zo2zori::FrameNumber();
  const bool screen = g_in_pause_menu || g_in_map_screen;
  const bool live = g_seen_live_gameplay && Within(frame, g_last_live_gameplay_frame, 4) && !screen;
  // SyncMouseCapture runs only from the player input override, so once a mission stops calling
  // that routine nothing there would free the mouse. This releases it when the last live frame is
  // 4 or more frames old, or a pause or map screen is open.
  if (!live) ReleaseMouseCapture();

  u16 result = 0;
  if (!HostMenuOpen() && !HudEditorOpen()) {
    const auto key = GameplayKeyDown;
    // A mission counts as running until 5 frames have passed without an input call for player 0;
    // after that the menu table takes over.
    if (g_seen_mission && Within(frame, g_last_mission_frame, 5) && !screen) {
      // Missions: only START and SELECT; the other keys reach the game through the player input.
      if (key(kKeyEscape) || key(g_play_keys[kSlotStart])) result |= kStart;
      if (key(g_play_keys[kSlotSelect])) result |= kSelect;
    } else {
      for (int slot = 0; slot < 16; ++slot) {
        if (key(g_menu_keys[slot])) result |= static_cast<u16>(1u << slot);
      }
      // A fallback key yields as soon as it is bound to any menu slot, so W bound to Triangle does
      // not press Up as well.
      const auto fallback = [&](int code, u16 bit) {
        if (!BoundAnywhere(g_menu_keys, code) && key(code)) result |= bit;
      };
      fallback(kKeyW, kUp);
      fallback(kKeyS, kDown);
      fallback(kKeyA, kLeft);
      fallback(kKeyD, kRight);
      fallback(kKeySpace, kCross);
      if (g_in_pause_menu) {
        // Escape sends two buttons here, and the START key only its own. The map screen pairs
        // SELECT with CIRCLE in the same way.
        if (key(kKeyEscape)) result |= kStart | kCircle;
        if (key(g_play_keys[kSlotStart])) result |= kStart;
      } else if (g_in_map_screen) {
        if (key(kKeyEscape)) result |= kSelect | kCircle;
        if (key(g_play_keys[kSlotSelect])) result |= kSelect;
      } else if (key(kKeyEscape)) {
        result |= kCircle;
      }
    }
    // Only bits absent from the previous result count as activity, so a key held down reports once
    // and not every frame.
    if ((result & ~g_last_kb_menu_buttons) != 0) NotifyKeyboardMouseActivity();
  }
  // Stored even when the result is 0, so that the input override does not strip buttons whose keys
  // have since been released.
  g_last_kb_menu_buttons = result;
  g_last_kb_menu_frame = frame;
  return result;
}

// ---- registration ----

int LayoutGet() { return ModernLayoutEnabled() ? 1 : 0; }
void LayoutSet(int i) { zo2zori::SetSetting(kLayoutKey, i == 1 ? "modern" : "classic"); }
int InvertLookGet() { return InvertLookYEnabled() ? 1 : 0; }
void InvertLookSet(int i) { zo2zori::SetSetting(kInvertLookKey, i == 1 ? "on" : "off"); }
int MouseLookGet() { return zo2zori::SettingOn(kMouseLookKey, true) ? 1 : 0; }
void MouseLookSet(int i) {
  zo2zori::SetSetting(kMouseLookKey, i == 1 ? "on" : "off");
  // Switching the option off frees the mouse at once, without waiting for the next gameplay frame.
  if (i == 0) ReleaseMouseCapture();
}
// Inverse of SensitivitySet: 100 percent is index 9, and index 9 sets 10 + 90 = 100. The rounding
// in MouseSensitivityPercent makes the division exact.
int SensitivityGet() { return (MouseSensitivityPercent() - 10) / 10; }
void SensitivitySet(int i) {
  // Indices past either end are held at 10 and 200 percent. Index 19 is the last choice and
  // already gives 200.
  const int percent = i >= 20 ? 200 : i < 0 ? 10 : 10 + 10 * i;
  zo2zori::SetSetting(kSensitivityKey, std::to_string(percent));
}
int InvertMouseGet() { return zo2zori::SettingOn(kInvertMouseKey, false) ? 1 : 0; }
void InvertMouseSet(int i) { zo2zori::SetSetting(kInvertMouseKey, i == 1 ? "on" : "off"); }

std::vector<std::string> SensitivityChoices() {
  std::vector<std::string> choices;
  // Twenty entries, whose positions must match the arithmetic in SensitivityGet and
  // SensitivitySet; changing the step or the start here means changing both.
  for (int percent = 10; percent <= 200; percent += 10) choices.push_back(std::to_string(percent) + "%");
  return choices;
}

}  // namespace

void RegisterControlOverrides() {
  zo2zori::SetControllerFilter(CaptureController);
  zo2zori::SetKeyboardMapper(Kv2KeyboardMapper);
  zo2zori::Override(kPauseMenu, PauseMenuOverride, "KV2 pause menu: release mouse capture and Esc resume");
  zo2zori::Override(kMapScreen, MapScreenOverride, "KV2 map overlay: release mouse capture and Esc close");
  zo2zori::Override(kPlayerInput, KvInputUpdateOverride,
                    "KV2 native keyboard, mouse buttons, and Modern controller layout");
  zo2zori::Override(kPitchAndCamera, KvPitchAndMouseCameraOverride, "KV2 native raw mouse camera yaw/pitch control");

  const std::vector<std::string> off_on = {"OFF", "ON"};
  // In each entry the list of choices fixes what the indices of its get and set functions mean, so
  // the order of the texts matters.
  zo2zori::AddPortOptions({
      {"CONTROLS",
       "CONTROLLER LAYOUT",
       "Modern (KV6-style) twin-stick in missions/arena: L-Stick move/strafe, R-Stick look/turn, R2 fire, L2 blade, "
       "R1 swap, L1 ext, X/O boost, L3 overboost, R3 center camera. Menus stay normal.",
       {"CLASSIC", "MODERN"},
       LayoutGet,
       LayoutSet},
      {"CONTROLS", "INVERT LOOK Y",
       "Modern controller layout: invert right stick vertical look (up looks down, down looks up).", off_on,
       InvertLookGet, InvertLookSet},
      {"CONTROLS", "MOUSE CAMERA",
       "Native raw mouse camera in missions/arena: moves KV yaw and pitch directly, LMB fire, RMB blade/event, Wheel "
       "swap weapon, MMB center camera. Releases cursor in menus and pause.",
       off_on, MouseLookGet, MouseLookSet},
      {"CONTROLS", "MOUSE SENSITIVITY", "Native mouse camera speed (10% to 200%).", SensitivityChoices(),
       SensitivityGet, SensitivitySet},
      {"CONTROLS", "INVERT MOUSE Y", "Native mouse camera: invert vertical look (moving mouse up looks down).", off_on,
       InvertMouseGet, InvertMouseSet},
  });

  bindings::PanelPage play;
  play.name = "KEYBOARD (PLAY)";
  // Must be the same name that the load functions pass to bindings::Load, or the panel would edit
  // a table that the controls don't read.
  play.table = "play";
  play.device = bindings::Keyboard;
  play.defaults = DefaultGameplayKeys();
  // L2, R2 and R1 have no row because the gameplay mapping ignores those slots.
  play.rows = {{kSlotUp, "Move forward"},
               {kSlotDown, "Move back"},
               {kSlotLeft, "Strafe left"},
               {kSlotRight, "Strafe right"},
               {kSlotCross, "Boost / jump"},
               {kSlotL3, "Over boost"},
               {kSlotSquare, "Fire weapon (also LMB)"},
               {kSlotCircle, "Blade / event (also RMB)"},
               {kSlotTriangle, "Change weapon (also wheel)"},
               {kSlotL1, "Extension"},
               {kSlotR3, "Center camera (also MMB)"},
               {kSlotSelect, "Map"},
               {kSlotStart, "Pause (also Esc)"}};
  play.on_change = ReloadPlayKeys;
  bindings::AddPanelPage(play);

  bindings::PanelPage menus;
  menus.name = "KEYBOARD (MENUS)";
  menus.table = "game";
  menus.device = bindings::Keyboard;
  menus.defaults = DefaultMenuKeys();
  // All 16 slots appear here, since the mapper turns each menu slot into its pad bit.
  menus.rows = {{kSlotUp, "D-pad up"},
                {kSlotDown, "D-pad down"},
                {kSlotLeft, "D-pad left"},
                {kSlotRight, "D-pad right"},
                {kSlotCross, "Cross (confirm)"},
                {kSlotCircle, "Circle (back)"},
                {kSlotSquare, "Square"},
                {kSlotTriangle, "Triangle"},
                {kSlotL1, "L1"},
                {kSlotR1, "R1"},
                {kSlotL2, "L2"},
                {kSlotR2, "R2"},
                {kSlotL3, "L3"},
                {kSlotR3, "R3"},
                {kSlotStart, "Start"},
                {kSlotSelect, "Select"}};
  menus.on_change = ReloadMenuKeys;
  bindings::AddPanelPage(menus);
}

namespace testing {

u16 KeyboardMapper() { return Kv2KeyboardMapper(); }
// The kv2:: qualifier is needed: inside this namespace the plain name means this wrapper, which
// would call itself without end. The sensitivity wrapper below needs it for the same reason.
void CaptureController(zo2zori::HostPadState* state) { kv2::CaptureController(state); }
int MouseSensitivityPercent() { return kv2::MouseSensitivityPercent(); }
bool MouseCaptured() { return g_mouse_captured; }

}  // namespace testing

}  // namespace kv2
