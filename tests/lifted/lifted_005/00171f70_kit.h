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
using unit_kinds::PutF;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kTarget = 0x01000800, kParams = 0x01001000;
constexpr u32 kParts = 0x01002000;

// Shared routines the units call.
constexpr u32 kRandom = 0x0029E1B8, kSetState = 0x0015FC30, kSound = 0x0015E1A8, kDistance = 0x00160980;
constexpr u32 kVecSub = 0x00276940, kVecCopy = 0x00276440, kAtan2 = 0x002977B0, kWrap = 0x0024C630;
constexpr u32 kSin = 0x002973C0, kCos = 0x002972B8, kAsin = 0x002976B0, kTurn = 0x0024B7E0;
constexpr u32 kApproach = 0x0024B680, kDiff = 0x0024C6B8, kDist = 0x0024C6F8, kFlight = 0x0024BA50;
constexpr u32 kMove = 0x0015FC50, kGround = 0x0015D260, kMotion = 0x00128148, kCentre = 0x00159D50;
constexpr u32 kLead = 0x00171A88, kChance = 0x0015DEF8, kFireAt = 0x00171B18, kBlocked = 0x001618B0;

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
