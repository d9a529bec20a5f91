// A player machine laid in fresh guest memory for the tests of the machine's action routines
// (generated/guest/lifted_002/0013bfb0.cpp): the MachineObject of player 1, made the current
// machine, with its model object, part array and blend table, and small helpers to read the
// stand-ins' float arguments.
#pragma once

#include <bit>
#include <cstring>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace machine_state_kit {

using namespace zo2zori::testing;

inline constexpr u32 kMachineSize = 14560;
inline constexpr u32 kModel = 0x01C80000;     // model object (384 bytes)
inline constexpr u32 kParts = 0x01C81000;     // ModelPart array, 256 bytes each
inline constexpr u32 kBlend = 0x01C90000;     // blend table (s16 entries)

inline float F12(const RecordedCall& r) { return Float(r.fpr[0]); }
inline float F13(const RecordedCall& r) { return Float(r.fpr[1]); }
inline float F14(const RecordedCall& r) { return Float(r.fpr[2]); }
inline u32 A(const RecordedCall& r, int n) { return static_cast<u32>(r.Arg(n)); }

// The machine, zeroed, current, with its model object and part array (30 parts).
// game::kMachine0: player 1's MachineObject
inline void LayMachine(u32 m = game::kMachine0) {
  PutBytes(m, std::vector<u8>(kMachineSize, 0));
  PutBytes(kModel, std::vector<u8>(384, 0));
  PutBytes(kParts, std::vector<u8>(30 * 256, 0));
  Put32(game::kCurrentMachine, m);
  Put32(m + 3140, kModel);
  Put32(m + 3144, kParts);
  Put32(kModel + 160, kParts);
  Put16(kModel + 4, 30);
  Put32(m + 1984, kBlend);
}

}  // namespace machine_state_kit
