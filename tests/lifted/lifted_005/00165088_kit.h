// The shared fixture of the unit-kind tests (generated/guest/lifted_005/00165088.cpp): the
// records at fixed guest addresses, float helpers and the table rows under test.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <map>
#include <vector>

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

// The return addresses of one stand-in's calls, oldest first.
inline std::vector<u32> ReturnAddresses(const RecordList<RecordedCall>& calls) {
  std::vector<u32> ras;
  for (const RecordedCall& call : calls) ras.push_back(call.Ra());
  return ras;
}

// The return address of every stand-in call, in the order the calls were made.
inline std::vector<u32> ReturnAddresses(const StandIns& s) {
  std::map<u32, size_t> seen;
  std::vector<u32> ras;
  for (u32 a : s.Order()) ras.push_back(s.Calls(a)[seen[a]++].Ra());
  return ras;
}

// Calls made each from a place of its own in the routine at entry (size code bytes), one after
// another: every return address lies inside the routine, each further on than the one before.
inline void ExpectOwnSites(const std::vector<u32>& ras, u32 entry, u32 size) {
  for (size_t i = 0; i < ras.size(); ++i) {
    EXPECT_GT(ras[i], entry) << "call " << i;
    EXPECT_LT(ras[i], entry + size) << "call " << i;
    if (i > 0) {
      EXPECT_LT(ras[i - 1], ras[i]) << "call " << i;
    }
  }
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
