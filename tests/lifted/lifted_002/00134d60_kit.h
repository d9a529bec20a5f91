// What the tests of the pilot behaviour routines (generated/guest/lifted_002/00134d60.cpp) share:
// the pilot record and the own and other machines at their fixed guest addresses, laid out
// poisoned behind the pointers the routines read them through, and float bit patterns.
#pragma once

#include <gtest/gtest.h>

#include <bit>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::pilot_kit {

inline constexpr u32 kOther = 0x002C1000;

// The pilot record and the own machine poisoned and pointed at (0x44081c, 0x440820); with_other
// also the other machine (0x440824).
inline void LayRecords(bool with_other = false) {
  Poison(game::kCpuPilotRecords, 12368);
  Poison(game::kOwn, 4000);
  if (with_other) Poison(kOther, 4000);
  Put32(game::kCurrentRecord, game::kCpuPilotRecords);
  Put32(game::kDriven, game::kOwn);
  if (with_other) Put32(game::kOpponent, kOther);
}

}  // namespace zo2zori::testing::pilot_kit
