// What the tests of the sound, voice, message box and splash screen routines
// (generated/guest/lifted_007/00196580.cpp) share: the sound records at their fixed guest
// addresses, the rows under test, and readers of a stand-in's arguments and windows.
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

// The little-endian words of a window.
inline std::vector<u32> Words(const std::vector<u8>& b) {
  std::vector<u32> w;
  for (size_t k = 0; k + 3 < b.size(); k += 4)
    w.push_back(b[k] | b[k + 1] << 8 | b[k + 2] << 16 | static_cast<u32>(b[k + 3]) << 24);
  return w;
}

// The low words of a call's first n arguments.
inline std::vector<u32> Args(const RecordedCall& c, int n) {
  std::vector<u32> v;
  for (int k = 0; k < n; ++k) v.push_back(Lo32(c.Arg(k)));
  return v;
}

}  // namespace sound_kit
