// What the tests of the script command handlers and the archive and card routines
// (generated/guest/lifted_009/001aace0.cpp) share: the handler table and a script block's command
// start and frame call as the script walker makes them, the float helpers and the rows under test.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace script_commands {

using namespace zo2zori::testing;
using lifted::Context;

// The little-endian bytes of the given floats.
inline std::vector<u8> Vec(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float f : v) {
    const u32 b = Bits(f);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

// A started command in the script block at `block`: the handler in the table at the command
// number, the block poisoned, the command word, the operands (a tag word, then the value word; the
// tag is `kind | j << 8` for operand j, or 0 where kind is 0) and the block's tail cleared.
inline void StartCommandIn(u32 block, u32 command, u32 kind, u32 handler, const std::vector<u32>& values) {
  Put32(game::kHandlers + 4 * command, handler);
  Poison(block, 192);
  Put32(block, command);
  for (u32 j = 0; j < values.size(); ++j) PutWords(block + 4 + 8 * j, {kind == 0 ? 0u : kind | j << 8, values[j]});
  for (u32 a = block + 132; a < block + 192; a += 4) Put32(a, 0);
}

// One frame's call of the block's command, as the walker makes it.
inline Context FrameOf(u32 block) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(block)});
  CallGuest(ctx, Get32(game::kHandlers + 4 * Get32(block)));
  return ctx;
}

}  // namespace script_commands
