// The ten navigation inputs of the launcher and the settings screens, read from the keys and the
// first controller once per frame, the key presses between frames among them.
#pragma once

#include <array>

namespace kv2::ui {

// Indices into the navigation inputs.
enum NavInput : int {
  kNavPanel = 0,     // F9, or L3 and R3 together
  kNavUp = 1,        // Up arrow; Up, or the left stick's y below 64
  kNavDown = 2,      // Down arrow; Down, or the left stick's y 193 or more
  kNavLeft = 3,      // Left arrow; Left, or the left stick's x below 64
  kNavRight = 4,     // Right arrow; Right, or the left stick's x 193 or more
  kNavAccept = 5,    // Enter; Cross
  kNavBack = 6,      // Escape; Circle
  kNavReset = 7,     // Delete or Backspace; Triangle
  kNavPrevTab = 8,   // Page Up or Q; L1
  kNavNextTab = 9,   // Page Down or E; R1
  kNavInputCount = 10,
};

// This frame's inputs. All false when there is no display or its window lacks the focus, unless
// a key script (--key) drives the keys; without a controller only the keys count. A key counts
// while held and, once, when it was pressed since the previous call (a tap between two frames).
std::array<bool, kNavInputCount> ReadNavInputs();

}  // namespace kv2::ui
