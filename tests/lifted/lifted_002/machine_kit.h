// Shared fixtures of the player machine tests (generated/guest/lifted_002/001389f8.cpp): the
// machine's guest addresses, float bit patterns, the mode bytes and a strict table of the
// routines under test.
#pragma once

#include <bit>
#include <initializer_list>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::machine {

inline constexpr u32 kMachineSize = 14560;

// The mode bytes: scene (0x2b68ed), game mode (0x2b6902), driven (0x2b68ec).
inline void Modes(u8 scene, u8 game, u8 driven) {
  Put8(game::kFadeState, scene);
  Put8(game::kGameMode, game);
  Put8(game::kInputBlock, driven);
}

// Stand-ins for every address, doing nothing.
inline void AddAll(StandIns& s, std::initializer_list<u32> addresses) {
  for (u32 a : addresses) s.Add(a);
}

}  // namespace zo2zori::testing::machine
