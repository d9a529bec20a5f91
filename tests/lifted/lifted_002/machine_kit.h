// Shared fixtures of the player machine tests (generated/guest/lifted_002/001389f8.cpp): the
// machine's guest addresses, float bit patterns, the mode bytes and a strict table of the
// routines under test.
#pragma once

#include <bit>
#include <initializer_list>

#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::machine {

inline constexpr u32 kMachine0 = 0x002BB8F0, kMachine1 = 0x002BF1D0, kMachineSize = 14560;
inline constexpr u32 kCurrent = 0x0044072C;
inline constexpr u32 kSceneMode = 0x002B68ED, kDriven = 0x002B68EC, kGameMode = 0x002B6902;

inline void PutF(u32 at, float f) { Put32(at, Bits(f)); }

// The mode bytes: scene (0x2b68ed), game mode (0x2b6902), driven (0x2b68ec).
inline void Modes(u8 scene, u8 game, u8 driven) {
  Put8(kSceneMode, scene);
  Put8(kGameMode, game);
  Put8(kDriven, driven);
}

// Stand-ins for every address, doing nothing.
inline void AddAll(StandIns& s, std::initializer_list<u32> addresses) {
  for (u32 a : addresses) s.Add(a);
}

}  // namespace zo2zori::testing::machine
