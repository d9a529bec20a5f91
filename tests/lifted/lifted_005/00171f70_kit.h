// What the tests of the gun units' and flyers' routines (generated/guest/lifted_005/00171f70.cpp)
// and of the turret kinds (generated/guest/lifted_005/0016ded0.cpp) share: the unit, body, target,
// parameter and parts records at fixed guest addresses, the shared routines they call, float and
// vector helpers (those of the unit-kind kit) and stand-ins that hand out draws in order.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "lifted/context.h"
#include "tests/lifted/lifted_005/00165088_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace gun_units {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kTarget = 0x01000800, kParams = 0x01001000;
constexpr u32 kParts = 0x01002000;

// The bytes of the given floats, as a stand-in's window holds them.
inline std::vector<u8> VecBytes(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float f : v) {
    u8 b[4];
    std::memcpy(b, &f, 4);
    out.insert(out.end(), b, b + 4);
  }
  return out;
}

// A stand-in that hands out the given v0 values in order.
inline StandIns::Behaviour Draws(std::vector<u32> values) {
  auto next = std::make_shared<size_t>(0);
  return [values, next](Context& c) { c.gpr[lifted::kV0] = values.at((*next)++); };
}

// A stand-in that hands out the given float results (f0) in order.
inline StandIns::Behaviour FloatDraws(std::vector<float> values) {
  auto next = std::make_shared<size_t>(0);
  return [values, next](Context& c) { c.fpr[0] = Bits(values.at((*next)++)); };
}

}  // namespace gun_units
