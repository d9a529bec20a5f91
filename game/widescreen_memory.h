// Guest memory as the widescreen layer's own heuristics read and write it: at addresses taken from
// the game's tables and packet pointers, which may be stale. An address out of reach is skipped
// (the call answers false and changes nothing), never an error; a reachable one goes through guest
// memory's loads and stores like any other. The game's own routines still fault as they would.
#pragma once

#include <bit>

#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace kv2 {

inline bool GuestReachable(u32 address, u32 length) {
  return zo2zori::GuestMemory().Translate(address, length) != nullptr;
}

inline bool PeekU32(u32 address, u32* value) {
  if (!GuestReachable(address, 4)) return false;
  *value = static_cast<u32>(zo2zori::GuestMemory().Read(address, 4));
  return true;
}

inline bool PeekU64(u32 address, u64* value) {
  if (!GuestReachable(address, 8)) return false;
  *value = zo2zori::GuestMemory().Read(address, 8);
  return true;
}

inline bool PeekFloat(u32 address, float* value) {
  u32 bits = 0;
  if (!PeekU32(address, &bits)) return false;
  *value = std::bit_cast<float>(bits);
  return true;
}

inline bool PokeU64(u32 address, u64 value) {
  if (!GuestReachable(address, 8)) return false;
  zo2zori::GuestMemory().Write(address, value, 8);
  return true;
}

inline bool PokeFloat(u32 address, float value) {
  if (!GuestReachable(address, 4)) return false;
  zo2zori::GuestMemory().Write(address, std::bit_cast<u32>(value), 4);
  return true;
}

}  // namespace kv2
