// The shared fixture of the unit-kind tests (generated/guest/lifted_005/00165088.cpp): the
// records at fixed guest addresses, float helpers and the table rows under test.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace unit_kinds {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kOther = 0x01000C00;

inline void AddAll(StandIns& s, std::initializer_list<u32> addresses) {
  for (u32 a : addresses) s.Add(a);
}

// The unit record pointing at its body, the body at its parameter block.
inline void LayUnit() {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
}

inline GuestResult RunUnit(u32 routine, Returns r = Returns::kNothing) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  return CallGuest(ctx, routine, r);
}

// A stand-in that fills an aim record (a1) as the aim measurement would for this test.
struct Aim {
  float yaw = 0, pitch = 0, flat = 0;
  u32 sight = 1;
};
inline StandIns::Behaviour FillsAim(Aim a) {
  return [a](Context& c) {
    const u32 rec = static_cast<u32>(c.gpr[lifted::kA1]);
    PutF32(rec + 36, a.flat);
    PutF32(rec + 44, a.pitch);
    PutF32(rec + 48, a.yaw);
    Put32(rec + 60, a.sight);
  };
}

}  // namespace unit_kinds
