// Drawing through the GS as the game does: A+D register writes sent as a guest GIF packet over
// DMA channel 2, and the pixels of the 32-bit frame at block 0 read back.
#pragma once

#include <initializer_list>
#include <utility>

#include "host/gs/gs.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// The (data, register) writes as one A+D packet at scratchpad 0x70003800, started on channel 2.
inline void SendAd(std::initializer_list<std::pair<u64, u64>> writes) {
  constexpr u32 kPacket = 0x70003800;
  const u32 n = static_cast<u32>(writes.size());
  PutWords(kPacket, {0x8000 | n, 0x10000000, 0xE, 0});
  u32 at = kPacket + 16;
  for (const auto& [data, reg] : writes) {
    Put128(at, data, reg);
    at += 16;
  }
  zo2zori::GuestMemory().Write(0x1000A020, n + 1, 4);
  zo2zori::GuestMemory().Write(0x1000A010, kPacket | 0x80000000u, 4);
  zo2zori::GuestMemory().Write(0x1000A000, 0x101, 4);
}

// The pixel (x, y) of the 256-wide 32-bit frame at block 0.
inline u32 Pixel(u32 x, u32 y) { return zo2zori::gs::TheGs().memory.Read(0, 4, x, y, zo2zori::gs::kPsmCt32); }

}  // namespace zo2zori::testing
