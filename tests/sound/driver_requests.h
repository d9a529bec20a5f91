// Requests to the native sound driver's RPC front end (game/sound/tq.h) as the game sends them: a
// first word the driver does not read, then the arguments a1, a2, ... as little-endian words.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "game/sound/tq.h"

namespace zo2zori::testing::driver {

inline std::vector<u8> Request(std::initializer_list<u32> args) {
  std::vector<u8> out(4, 0);
  for (u32 a : args) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(a >> (8 * i)));
  }
  return out;
}

// The i32 result at the start of a reply (0 for a reply shorter than 4 bytes).
inline i32 Result(const std::vector<u8>& reply) {
  i32 r = 0;
  if (reply.size() >= 4) std::memcpy(&r, reply.data(), 4);
  return r;
}

// A call of procedure type with the arguments; its reply must be the 16-byte one.
inline i32 Tq(u32 type, std::initializer_list<u32> args = {}) {
  const std::vector<u8> reply = kv2::sound::tq::Rpc(type, Request(args));
  EXPECT_EQ(reply.size(), 16u) << std::hex << type;
  return Result(reply);
}

}  // namespace zo2zori::testing::driver
