// The controller half of SdlWindowDisplay (see window_display.h): controllers opened and closed
// as SDL reports them, read into PS2 pad records, listed, kept rumbling while asked, and sent
// DualSense trigger effects; and the touch pad, a virtual controller that stands in when none is
// open.
#include "gpu/display/window_display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ps2gpu {
namespace {

std::atomic<bool> g_use_controllers{true};

// The touch pad.
std::mutex g_touch_lock;
Display::PadState g_touch;
u64 g_touch_down[16] = {};  // GetTicksNS of each button's last press, 0 = never
bool g_touch_shown = false;

// SetTouchPad stores the moment a button goes down and ReadTouchPad keeps its bit set for this
// long, so a tap that starts and ends between two reads is still seen. The window counts from the
// press: a button released after 80 ms gets no extra time.
constexpr u64 kTapNs = 60000000;  // a tap counts as pressed for 60 ms
// Measured in GetTicks milliseconds. It must stay below kRumbleMs: each command runs 400 ms and is
// renewed from 201 ms on, so a steady rumble has no gaps, yet it dies out by itself if the pump
// stops calling SendControllerOutput.
constexpr u64 kRumbleResendMs = 201;
constexpr u32 kRumbleMs = 400;

// The touch pad reports kind 1 as well, so it is presented like a PlayStation controller. A type
// not named here falls to 0.
u8 KindOf(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return 1;
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return 2;
    default:
      return 0;
  }
}

// Builds a whole pad record from the controller's current SDL state. Bits 8 and 9 are missing from
// the table because SDL reports the triggers as axes; they are derived from the axis values below.
// Callers hold pads_lock, so the controller cannot be closed during the read.
Display::PadState ReadGamepad(sdl::Gamepad* pad) {
  // PS2 bit, SDL button (SDL's A/B/X/Y are positional: south, east, west, north).
  static constexpr struct {
    u16 bit;
    SDL_GameControllerButton button;
  } kButtons[] = {
      {1 << 0, SDL_CONTROLLER_BUTTON_BACK},          {1 << 1, SDL_CONTROLLER_BUTTON_LEFTSTICK},
      {1 << 2, SDL_CONTROLLER_BUTTON_RIGHTSTICK},    {1 << 3, SDL_CONTROLLER_BUTTON_START},
      {1 << 4, SDL_CONTROLLER_BUTTON_DPAD_UP},       {1 << 5, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
      {1 << 6, SDL_CONTROLLER_BUTTON_DPAD_DOWN},     {1 << 7, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {1 << 10, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {1 << 11, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {1 << 12, SDL_CONTROLLER_BUTTON_Y},            {1 << 13, SDL_CONTROLLER_BUTTON_B},
      {1 << 14, SDL_CONTROLLER_BUTTON_A},            {1 << 15, SDL_CONTROLLER_BUTTON_X},
  };
  Display::PadState state;
  for (const auto& b : kButtons) {
    if (sdl::GetGamepadButton(pad, b.button)) state.buttons |= b.bit;
  }
  const i16 left_trigger = sdl::GetGamepadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  const i16 right_trigger = sdl::GetGamepadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  // The digital bit needs about a quarter of the travel, while the pressure byte starts much
  // earlier. A value of 8192 leaves the bit clear with pressure 64, and 8193 sets it.
  if (left_trigger > 8192) state.buttons |= 1 << 8;
  if (right_trigger > 8192) state.buttons |= 1 << 9;
  state.right_x = StickByte(sdl::GetGamepadAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX));
  state.right_y = StickByte(sdl::GetGamepadAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
  state.left_x = StickByte(sdl::GetGamepadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
  state.left_y = StickByte(sdl::GetGamepadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
  state.l2 = TriggerPressure(left_trigger);
  state.r2 = TriggerPressure(right_trigger);
  state.kind = KindOf(sdl::GetGamepadType(pad));
  return state;
}

// The touch pad as read, under g_touch_lock: a button pressed less than 60 ms ago still counts.
Display::PadState ReadTouchPad() {
  Display::PadState state = g_touch;
  const u64 now = sdl::GetTicksNS();
  for (int i = 0; i < 16; ++i) {
    if (g_touch_down[i] != 0 && now - g_touch_down[i] < kTapNs) state.buttons |= static_cast<u16>(1u << i);
  }
  // The touch pad's triggers are plain buttons, so a held or recently tapped one is given full
  // pressure. This has to follow the loop above, which may add bits 8 and 9 for a short tap.
  if ((state.buttons & (1 << 8)) != 0) state.l2 = 255;
  if ((state.buttons & (1 << 9)) != 0) state.r2 = 255;
  return state;
}

bool SameEffect(const Display::TriggerEffect& a, const Display::TriggerEffect& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

bool ControllersWanted() { return g_use_controllers.load(); }
// OpenWindow reads the flag when it decides whether to start the gamepad subsystem, so this has to
// be called before the window is opened to have an effect there.
void UseControllers(bool use) { g_use_controllers.store(use); }

// ---- pure steps ----

u8 StickByte(i16 value) {
  if (value >= -4095 && value <= 4095) return 128;
  return static_cast<u8>((value >> 8) + 128);
}

// Negative values count as released. The shift maps 32767 to 255 and 16384 to 128, so the result
// fits a byte without clamping.
u8 TriggerPressure(i16 value) { return static_cast<u8>(std::max<int>(value, 0) >> 7); }

// Encodes one trigger's effect as the 11 bytes that TriggerPacket places in the controller's
// report. The first byte selects the mode and the rest are its parameters; bytes a mode does not
// use stay zero.
std::array<u8, 11> TriggerBlock(const Display::TriggerEffect& e) {
  std::array<u8, 11> block{};
  switch (e.kind) {
    case 1:
      block[0] = 0x01;
      block[1] = e.start;
      block[2] = e.strength;
      break;
    case 2:
      block[0] = 0x06;
      block[1] = e.frequency;
      block[2] = e.strength;
      block[3] = e.start;
      break;
    case 3:
    case 4: {
      u16 mask = 0;
      u32 strengths = 0;
      // Each of the ten zones gets a bit in the mask and three bits of strength, stored as
      // strength minus one, with values over 8 treated as 8. Zone 0 at 3 and zone 9 at 8 give mask
      // 0x201 and strengths 0x38000002, written low byte first as 02 00 00 38.
      for (u32 i = 0; i < 10; ++i) {
        const u32 z = e.zones[i];
        if (z == 0) continue;
        mask |= static_cast<u16>(1u << i);
        strengths |= (std::min<u32>(z, 8) - 1) << (3 * i);
      }
      // With no active zone, or a kind 4 effect with zero frequency, there is nothing to play, so
      // the block becomes the same off block as in the default case.
      if (mask == 0 || (e.kind == 4 && e.frequency == 0)) {
        block[0] = 0x05;
        break;
      }
      block[0] = e.kind == 3 ? 0x21 : 0x26;
      block[1] = static_cast<u8>(mask);
      block[2] = static_cast<u8>(mask >> 8);
      for (int b = 0; b < 4; ++b) block[3 + b] = static_cast<u8>(strengths >> (8 * b));
      if (e.kind == 4) block[9] = e.frequency;
      break;
    }
    default:
      block[0] = 0x05;  // off
      break;
  }
  return block;
}

// The right trigger's block comes first, at bytes 10 to 20, and the left one follows at 21 to 31,
// the reverse of the parameter order. Swapping the offsets would send each effect to the wrong
// trigger.
std::array<u8, 47> TriggerPacket(const Display::TriggerEffect& left, const Display::TriggerEffect& right) {
  std::array<u8, 47> packet{};
  packet[0] = 0x0C;  // right-trigger and left-trigger effects present
  const std::array<u8, 11> r = TriggerBlock(right);
  const std::array<u8, 11> l = TriggerBlock(left);
  std::copy(r.begin(), r.end(), packet.begin() + 10);
  std::copy(l.begin(), l.end(), packet.begin() + 21);
  return packet;
}

// ---- the touch pad ----

void SetTouchPad(const Display::PadState& state) {
  std::lock_guard<std::mutex> lock(g_touch_lock);
  const u64 now = sdl::GetTicksNS();
  for (int i = 0; i < 16; ++i) {
    const u16 bit = static_cast<u16>(1u << i);
    if ((state.buttons & bit) != 0 && (g_touch.buttons & bit) == 0) g_touch_down[i] = now;
  }
  g_touch = state;
  g_touch.kind = 1;
}

void ShowTouchPad(bool on) {
  std::lock_guard<std::mutex> lock(g_touch_lock);
  g_touch_shown = on;
  if (!on) g_touch = Display::PadState{};
}

bool TouchPadShown() {
  std::lock_guard<std::mutex> lock(g_touch_lock);
  return g_touch_shown;
}

// ---- opening and closing ----

void SdlWindowDisplay::GamepadAdded(const SDL_ControllerDeviceEvent& added) {
  std::lock_guard<std::mutex> lock(pads_lock);
  const u32 id = sdl::GamepadAddedId(added);
  for (const Controller& c : controllers) {
    if (c.id == id) return;  // reported again: open already
  }
  sdl::Gamepad* pad = sdl::OpenAddedGamepad(added);
  if (pad == nullptr) return;
  Controller controller;
  controller.pad = pad;
  controller.id = id;
  controllers.push_back(controller);
  const char* name = sdl::GetGamepadName(pad);
  std::fprintf(stderr, "[window] controller %u: %s\n", id, name != nullptr ? name : "Controller");
}

void SdlWindowDisplay::GamepadRemoved(const SDL_ControllerDeviceEvent& removed) {
  std::lock_guard<std::mutex> lock(pads_lock);
  const u32 id = static_cast<u32>(removed.which);
  for (auto it = controllers.begin(); it != controllers.end(); ++it) {
    if (it->id != id) continue;
    std::fprintf(stderr, "[window] controller %u unplugged\n", id);
    sdl::CloseGamepad(it->pad);
    controllers.erase(it);
    return;
  }
}

// Called from the destructor before sdl::Quit, since the handles must be closed while SDL is still
// running.
void SdlWindowDisplay::CloseControllers() {
  std::lock_guard<std::mutex> lock(pads_lock);
  for (const Controller& c : controllers) sdl::CloseGamepad(c.pad);
  controllers.clear();
}

bool SdlWindowDisplay::GamepadHoldsBothSticks(u32 id) const {
  std::lock_guard<std::mutex> lock(pads_lock);
  for (const Controller& c : controllers) {
    if (c.id == id) {
      return sdl::GetGamepadButton(c.pad, SDL_CONTROLLER_BUTTON_LEFTSTICK) &&
             sdl::GetGamepadButton(c.pad, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    }
  }
  return false;
}

// ---- reading ----

bool SdlWindowDisplay::Pad(PadState* pad) const {
  {
    std::lock_guard<std::mutex> lock(pads_lock);
    if (!controllers.empty()) {
      *pad = ReadGamepad(controllers.front().pad);
      return true;
    }
  }
  std::lock_guard<std::mutex> lock(g_touch_lock);
  if (!g_touch_shown) return false;
  *pad = ReadTouchPad();
  return true;
}

bool SdlWindowDisplay::PadOf(u32 id, PadState* pad) const {
  if (id == kTouchPadId) {
    std::lock_guard<std::mutex> lock(g_touch_lock);
    if (!g_touch_shown) return false;
    *pad = ReadTouchPad();
    return true;
  }
  std::lock_guard<std::mutex> lock(pads_lock);
  for (const Controller& c : controllers) {
    if (c.id == id) {
      *pad = ReadGamepad(c.pad);
      return true;
    }
  }
  return false;
}

// The touch pad is appended after the real controllers, and only while shown, even if controllers
// are open. Its kTouchPadId is the id PadOf recognises.
std::vector<Display::ControllerInfo> SdlWindowDisplay::Controllers() const {
  std::vector<ControllerInfo> list;
  {
    std::lock_guard<std::mutex> lock(pads_lock);
    for (const Controller& c : controllers) {
      ControllerInfo info;
      info.id = c.id;
      const char* name = sdl::GetGamepadName(c.pad);
      info.name = name != nullptr ? name : "Controller";
      info.kind = KindOf(sdl::GetGamepadType(c.pad));
      const char* path = sdl::GetGamepadPath(c.pad);
      if (path != nullptr) info.path = path;
      list.push_back(std::move(info));
    }
  }
  if (TouchPadShown()) list.push_back(ControllerInfo{kTouchPadId, "Touch screen", 1, ""});
  return list;
}

// ---- output ----

void SdlWindowDisplay::SetRumble(u16 low, u16 high) {
  // Only records the wish; SendControllerOutput passes it to SDL on the next pump. The low motor
  // sits in the upper half of the word, so 0x1234 and 0x5678 become 0x12345678, and a single
  // comparison detects a change in either motor.
  std::lock_guard<std::mutex> lock(pads_lock);
  for (Controller& c : controllers) c.rumble = static_cast<u32>(low) << 16 | high;
}

void SdlWindowDisplay::SetRumbleOf(u32 id, u16 low, u16 high) {
  std::lock_guard<std::mutex> lock(pads_lock);
  for (Controller& c : controllers) {
    if (c.id == id) c.rumble = static_cast<u32>(low) << 16 | high;
  }
}

void SdlWindowDisplay::SetTriggerTargets(std::vector<u32> ids) {
  std::lock_guard<std::mutex> lock(trigger_lock);
  trigger_targets = std::move(ids);
}

void SdlWindowDisplay::SetTriggerEffects(TriggerEffect left, TriggerEffect right) {
  // Both sides are replaced under one lock, so SendControllerOutput cannot pair the left effect of
  // one call with the right effect of another.
  std::lock_guard<std::mutex> lock(trigger_lock);
  left_effect = left;
  right_effect = right;
}

// Runs on each pump and brings the controllers in line with the latest requests. The trigger
// settings are copied first, so trigger_lock is released before pads_lock is taken and the setters
// do not wait for controller I/O.
void SdlWindowDisplay::SendControllerOutput() {
  TriggerEffect left, right;
  std::vector<u32> targets;
  {
    std::lock_guard<std::mutex> lock(trigger_lock);
    left = left_effect;
    right = right_effect;
    targets = trigger_targets;
  }
  std::lock_guard<std::mutex> lock(pads_lock);
  const u64 now = sdl::GetTicks();
  for (Controller& c : controllers) {
    // An empty target list means all controllers. One that is not targeted is compared against a
    // default effect, so dropping it from the list counts as a change and replaces what it was
    // playing.
    const bool targeted = targets.empty() || std::find(targets.begin(), targets.end(), c.id) != targets.end();
    const TriggerEffect l = targeted ? left : TriggerEffect{};
    const TriggerEffect r = targeted ? right : TriggerEffect{};
    if (c.effects_dirty || !SameEffect(l, c.left_sent) || !SameEffect(r, c.right_sent)) {
      if (sdl::GetGamepadType(c.pad) == SDL_CONTROLLER_TYPE_PS5) {
        const std::array<u8, 47> packet = TriggerPacket(l, r);
        if (!sdl::SendGamepadEffect(c.pad, packet.data(), static_cast<int>(packet.size()))) {
          std::fprintf(stderr, "[window] trigger effects: %s\n", sdl::GetError());
        }
      }
      // Recorded for controllers of other types and after a failed send too, so the same effect is
      // not tried again, nor its error printed, on each pump.
      c.left_sent = l;
      c.right_sent = r;
      c.effects_dirty = false;
    }
    // A change is sent at once, including a change to zero, which stops the motors. An unchanged
    // nonzero rumble is renewed after kRumbleResendMs; an unchanged zero sends nothing.
    if (c.rumble != c.rumble_sent || (c.rumble != 0 && now - c.sent_at >= kRumbleResendMs)) {
      sdl::RumbleGamepad(c.pad, static_cast<u16>(c.rumble >> 16), static_cast<u16>(c.rumble),
                         c.rumble != 0 ? kRumbleMs : 0);
      c.rumble_sent = c.rumble;
      c.sent_at = now;
    }
  }
}

// Writes default trigger effects and a zero rumble straight to the controllers instead of waiting
// for the next SendControllerOutput.
void SdlWindowDisplay::ReleaseController() {
  std::lock_guard<std::mutex> lock(pads_lock);
  for (Controller& c : controllers) {
    if (sdl::GetGamepadType(c.pad) == SDL_CONTROLLER_TYPE_PS5) {
      const std::array<u8, 47> packet = TriggerPacket(TriggerEffect{}, TriggerEffect{});
      if (!sdl::SendGamepadEffect(c.pad, packet.data(), static_cast<int>(packet.size()))) {
        std::fprintf(stderr, "[window] trigger effects: %s\n", sdl::GetError());
      }
    }
    sdl::RumbleGamepad(c.pad, 0, 0, 0);
  }
}

}  // namespace ps2gpu
