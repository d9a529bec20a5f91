// SDL2's virtual joysticks with the standard game-controller layout, standing in for the PC's
// controllers (SDL reads them like any other): what each one receives (rumble, effect packets)
// is kept for the test. The joystick subsystem must be initialised first.
#pragma once

#include <utility>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing {

// What one virtual controller received.
struct VirtualPadLog {
  std::vector<std::pair<u16, u16>> rumbles;  // (low-frequency motor, high-frequency motor)
  std::vector<std::vector<u8>> effects;
};

inline constexpr u16 kSony = 0x054C, kDualSense = 0x0CE6, kMicrosoft = 0x045E, kXboxOne = 0x02EA;

// Attaches a virtual controller of this vendor and product whose output goes to log (which must
// outlive it); its device index, or -1 with SDL's error.
int AttachVirtualPad(u16 vendor, u16 product, VirtualPadLog* log);

}  // namespace zo2zori::testing
