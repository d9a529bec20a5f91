// Shared fixtures of the machine routines' tests (generated/guest/lifted_002/0013f608.cpp): the
// two machine records at their guest addresses, float bit patterns and the game-mode bytes.
#pragma once

#include <bit>
#include <initializer_list>

#include "lifted/context.h"
#include "tests/support/guest_fixtures.h"
#include "zo2zori/types.h"

namespace machine_kit {

using zo2zori::testing::Get32;
using zo2zori::testing::Put32;
using zo2zori::testing::Put8;

constexpr u32 kMachine1 = 0x002bb8f0, kMachine2 = 0x002bf1d0, kMachineSize = 14560;
constexpr u32 kCurrentMachine = 0x0044072c;
constexpr u32 kSuspendAll = 0x002b68ed, kGameMode = 0x002b6902, kSuspendOnePlayer = 0x002b68ec;

inline u32 Bits(float f) { return std::bit_cast<u32>(f); }
inline float Float(u32 b) { return std::bit_cast<float>(b); }
inline void PutF(u32 at, float f) { Put32(at, Bits(f)); }
inline float GetF(u32 at) { return Float(Get32(at)); }
inline void PutVec(u32 at, std::initializer_list<float> v) {
  u32 i = 0;
  for (float f : v) PutF(at + 4 * i++, f);
}

// The three game-mode bytes that gate hits.
inline void PutGates(u8 suspend_all, u8 mode, u8 suspend_one) {
  Put8(kSuspendAll, suspend_all);
  Put8(kGameMode, mode);
  Put8(kSuspendOnePlayer, suspend_one);
}

}  // namespace machine_kit
