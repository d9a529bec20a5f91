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

constexpr u32 kUnit = 0x00324D80, kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kCaller = 0x00123450, kMission = 0x00440654;

// Shared routines the units call.
constexpr u32 kRand = 0x0029E1B8, kSetState = 0x0015FC30, kSin = 0x002973C0, kCos = 0x002972B8;
constexpr u32 kVecSub = 0x00276940, kVecCopy = 0x00276440, kArcTan = 0x002977B0, kWrap = 0x0024C630;
constexpr u32 kArcSin = 0x002976B0, kAngleDiff = 0x0024C6B8, kAngleDist = 0x0024C6F8, kTurnTo = 0x0024B7E0;
constexpr u32 kStepToward = 0x0024B680, kStageMove = 0x0015FC50, kDistance = 0x00160980, kProbe = 0x0015D7F8;
constexpr u32 kChance = 0x0015DEF8, kLineBlocked = 0x001618B0, kUnitFire = 0x00171B18, kLead = 0x00171A88;
constexpr u32 kStartMotion = 0x00128148, kSound = 0x0015E1A8, kCentre = 0x00159D50;
constexpr u32 kArena = 0x0017D570, kGunshipFire = 0x0017DA18, kVoiceStop = 0x00198708;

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
