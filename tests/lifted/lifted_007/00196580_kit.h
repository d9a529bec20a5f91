// What the tests of the sound, voice, message box and splash screen routines
// (generated/guest/lifted_007/00196580.cpp) share: the sound records at their fixed guest
// addresses, the rows under test, a reader of a stand-in's arguments and a check of the places
// the calls return to.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <sstream>
#include <utility>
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

// Each listed callee's calls, oldest first, returned to the routine at entry + the listed offsets:
// every call the routine's text writes stands at a place of its own.
inline ::testing::AssertionResult CallsReturnTo(const StandIns& s, u32 entry,
                                                std::initializer_list<std::pair<u32, std::vector<u32>>> sites) {
  for (const auto& [callee, offsets] : sites) {
    std::vector<u32> want;
    for (u32 o : offsets) want.push_back(entry + o);
    const std::vector<u32> got = ReturnAddresses(s.Calls(callee));
    if (got != want) {
      std::ostringstream text;
      text << std::hex << "the calls of 0x" << callee << " returned to";
      for (u32 a : got) text << " 0x" << a;
      text << ", not";
      for (u32 a : want) text << " 0x" << a;
      return ::testing::AssertionFailure() << text.str();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace sound_kit
