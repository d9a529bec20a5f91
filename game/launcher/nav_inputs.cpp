// The navigation inputs: Windows-style key codes through the host's key state (or the key
// script), the first controller through the display.
#include "game/launcher/nav_inputs.h"

#include <algorithm>
#include <vector>

#include "gpu/display/display.h"
#include "host/window/dbc.h"
#include "host/window/window.h"

namespace kv2::ui {
namespace {

// Windows virtual-key codes.
constexpr int kVkBackspace = 0x08, kVkEnter = 0x0D, kVkEscape = 0x1B, kVkPageUp = 0x21, kVkPageDown = 0x22;
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkDelete = 0x2E;
constexpr int kVkE = 0x45, kVkQ = 0x51, kVkF9 = 0x78;

// PS2 pad button bits.
constexpr unsigned kL3 = 1u << 1, kR3 = 1u << 2, kUp = 1u << 4, kRight = 1u << 5, kDown = 1u << 6, kLeft = 1u << 7;
constexpr unsigned kL1 = 1u << 10, kR1 = 1u << 11, kTriangle = 1u << 12, kCircle = 1u << 13, kCross = 1u << 14;

}  // namespace

std::array<bool, kNavInputCount> ReadNavInputs() {
  std::array<bool, kNavInputCount> in{};
  // The keys pressed since the last read count as held once, so that a tap shorter than a frame
  // is not lost; taken in any case, so that none waits for a later read.
  const std::vector<int> presses = zo2zori::TakeHostKeyPresses();
  ps2gpu::Display* display = zo2zori::WindowDisplay();
  if ((display == nullptr || !display->Focused()) && !zo2zori::KeysScripted()) return in;
  const auto key = [&presses](int code) {
    return zo2zori::HostKeyDown(code) ||
           std::find(presses.begin(), presses.end(), zo2zori::KeyScancode(code)) != presses.end();
  };
  ps2gpu::Display::PadState pad;
  const bool has_pad = display != nullptr && display->Pad(&pad);
  const auto held = [&](unsigned bits) { return has_pad && (pad.buttons & bits) == bits; };
  in[kNavPanel] = key(kVkF9) || held(kL3 | kR3);
  in[kNavUp] = key(kVkUp) || held(kUp) || (has_pad && pad.left_y < 64);
  in[kNavDown] = key(kVkDown) || held(kDown) || (has_pad && pad.left_y >= 193);
  in[kNavLeft] = key(kVkLeft) || held(kLeft) || (has_pad && pad.left_x < 64);
  in[kNavRight] = key(kVkRight) || held(kRight) || (has_pad && pad.left_x >= 193);
  in[kNavAccept] = key(kVkEnter) || held(kCross);
  in[kNavBack] = key(kVkEscape) || held(kCircle);
  in[kNavReset] = key(kVkDelete) || key(kVkBackspace) || held(kTriangle);
  in[kNavPrevTab] = key(kVkPageUp) || key(kVkQ) || held(kL1);
  in[kNavNextTab] = key(kVkPageDown) || key(kVkE) || held(kR1);
  return in;
}

}  // namespace kv2::ui
