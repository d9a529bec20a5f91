// What the tests of the strafing walker's and the gunship's routines
// (generated/guest/lifted_006/0017af30.cpp) share: the unit, body, parameter and target records at
// fixed guest addresses, the caller address the routines are run from, the shared routines they
// call and a vector subtraction stand-in that writes a fixed offset.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace gunship_kit {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kCaller = 0x00123450;

// A vector subtraction stand-in that writes (x, y, z) to its destination (a0).
inline StandIns::Behaviour WritesOffset(float x, float y, float z) {
  return [x, y, z](Context& c) {
    const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
    PutF32(v, x);
    PutF32(v + 4, y);
    PutF32(v + 8, z);
  };
}

}  // namespace gunship_kit
