// What the tests of the sound, voice, message box and splash screen routines
// (generated/guest/lifted_007/00196580.cpp) share: the sound records at their fixed guest
// addresses, the rows under test, and a reader of a stand-in's arguments.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace sound_kit {

using namespace zo2zori::testing;
using lifted::Context;

// The sound state, its voice slots (128 bytes each) and the sound request record.
constexpr u32 kStatePtr = 0x004413C4, kStartCount = 0x004409F4;

inline u32 Lo32(u64 v) { return static_cast<u32>(v); }

// The low words of a call's first n arguments.
inline std::vector<u32> Args(const RecordedCall& c, int n) {
  std::vector<u32> v;
  for (int k = 0; k < n; ++k) v.push_back(Lo32(c.Arg(k)));
  return v;
}

}  // namespace sound_kit
