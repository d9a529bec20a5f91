// The memory accessors of translated code. Every guest load and store goes through these (or
// through code that behaves exactly like them). The fast path is inline: a direct host pointer
// into RAM (guest addresses below 0x2000000) or the scratchpad (0x70000000-0x70003FFF); anything
// else goes out of line to the mirrors and then to zo2zori::Memory.
//
// Addresses are neither masked nor aligned: an unaligned access is served with the bytes at the
// given address. Values are little-endian.
#pragma once

#include <cstring>

#include "zo2zori/types.h"

namespace generated {

// EE RAM (32 MiB) and the scratchpad (16 KiB) live at fixed host addresses for the whole life of
// the process, so the direct paths need no load of a base and no null test.
extern u8 ram_storage[];
extern u8 scratchpad_storage[];
inline u8* const ram_base = ram_storage;
inline u8* const scratchpad_base = scratchpad_storage;
// True while watched writes exist: every store then goes through zo2zori::Memory::Write.
extern bool ram_watched;

// Direct host pointer for [a, a + length) when it lies in RAM seen through a fold or a mirror
// (0x80000000, 0xA0000000, 0x20000000, 0x30000000) or in the scratchpad; null otherwise.
u8* RamPointerElsewhere(u32 a, u32 length);

// Device accesses known to the translation: always zo2zori::Memory, never a direct path.
u64 PortRead(u32 a, u32 length, bool sign);
void PortWrite(u32 a, u64 value, u32 length);

namespace detail {

// Out of line: RamPointerElsewhere, then zo2zori::Memory (with its handlers, waits and faults).
u64 LoadSlow(u32 a, u32 length);
void StoreSlow(u32 a, u64 value, u32 length);

template <u32 N>
inline u64 LoadHost(const u8* p) {
  if constexpr (N == 1) {
    return *p;
  } else if constexpr (N == 2) {
    u16 v;
    std::memcpy(&v, p, 2);
    return v;
  } else if constexpr (N == 4) {
    u32 v;
    std::memcpy(&v, p, 4);
    return v;
  } else {
    u64 v;
    std::memcpy(&v, p, 8);
    return v;
  }
}

template <u32 N>
inline void StoreHost(u8* p, u64 value) {
  if constexpr (N == 1) {
    *p = static_cast<u8>(value);
  } else if constexpr (N == 2) {
    const u16 v = static_cast<u16>(value);
    std::memcpy(p, &v, 2);
  } else if constexpr (N == 4) {
    const u32 v = static_cast<u32>(value);
    std::memcpy(p, &v, 4);
  } else {
    std::memcpy(p, &value, 8);
  }
}

template <u32 N>
inline u64 Load(u32 a) {
  if (a <= 0x2000000u - N) [[likely]] return LoadHost<N>(ram_base + a);
  if (a - 0x70000000u <= 0x4000u - N) return LoadHost<N>(scratchpad_base + (a - 0x70000000u));
  return LoadSlow(a, N);
}

template <u32 N>
inline void Store(u32 a, u64 value) {
  if (!ram_watched) [[likely]] {
    if (a <= 0x2000000u - N) [[likely]] {
      StoreHost<N>(ram_base + a, value);
      return;
    }
    if (a - 0x70000000u <= 0x4000u - N) {
      StoreHost<N>(scratchpad_base + (a - 0x70000000u), value);
      return;
    }
  }
  StoreSlow(a, value, N);
}

}  // namespace detail

// Loads return the 64-bit register value.
inline u64 ReadU8(u32 a) { return detail::Load<1>(a); }                                      // LBU
inline u64 ReadS8(u32 a) { return static_cast<u64>(static_cast<i8>(detail::Load<1>(a))); }  // LB
inline u64 ReadU16(u32 a) { return detail::Load<2>(a); }                                     // LHU
inline u64 ReadS16(u32 a) { return static_cast<u64>(static_cast<i16>(detail::Load<2>(a))); } // LH
inline u64 ReadU32(u32 a) { return detail::Load<4>(a); }                                     // LWU
inline u64 ReadS32(u32 a) { return static_cast<u64>(static_cast<i32>(detail::Load<4>(a))); } // LW
inline u64 ReadU64(u32 a) { return detail::Load<8>(a); }                                     // LD

// Stores take the low 1, 2, 4 or 8 bytes of value.
inline void Write8(u32 a, u32 value) { detail::Store<1>(a, value); }   // SB
inline void Write16(u32 a, u32 value) { detail::Store<2>(a, value); }  // SH
inline void Write32(u32 a, u32 value) { detail::Store<4>(a, value); }  // SW
inline void Write64(u32 a, u64 value) { detail::Store<8>(a, value); }  // SD

}  // namespace generated

namespace lifted {

// LD under the name used by translated code of the C library and the menus.
inline u64 Read64(u32 a) { return generated::ReadU64(a); }

// LWL: the bytes from the start of the aligned word up to a fill the low word from the top;
// the result is sign-extended.
inline u64 LoadWordLeft(u32 a, u64 rt) {
  const u32 word = static_cast<u32>(generated::ReadU32(a & ~3u));
  const u32 s = 24 - 8 * (a & 3);
  const u32 keep = s == 0 ? 0 : (1u << s) - 1;
  const u32 r = (word << s) | (static_cast<u32>(rt) & keep);
  return static_cast<u64>(static_cast<i32>(r));
}

// LWR: the bytes from a to the end of the aligned word fill the low word from the bottom.
inline u64 LoadWordRight(u32 a, u64 rt) {
  const u32 word = static_cast<u32>(generated::ReadU32(a & ~3u));
  const u32 k = a & 3;
  const u32 s = 8 * k;
  const u32 r = (word >> s) | (static_cast<u32>(rt) & ~(0xFFFFFFFFu >> s));
  if (k == 0) return static_cast<u64>(static_cast<i32>(r));
  return (rt & 0xFFFFFFFF00000000ull) | r;
}

// LDL.
inline u64 LoadDoubleLeft(u32 a, u64 rt) {
  const u64 d = generated::ReadU64(a & ~7u);
  const u32 k = a & 7;
  if (k == 7) return d;
  const u32 s = 56 - 8 * k;
  return (d << s) | (rt & ((1ull << s) - 1));
}

// LDR.
inline u64 LoadDoubleRight(u32 a, u64 rt) {
  const u64 d = generated::ReadU64(a & ~7u);
  const u32 s = 8 * (a & 7);
  return (d >> s) | (rt & ~(~0ull >> s));
}

// SWL (width 4) and SDL (width 8): the most significant k + 1 bytes of the register go to the
// aligned unit from its start up to a, one byte store at a time.
inline void StoreLeft(u32 a, u64 rt, u32 width) {
  const u32 k = a & (width - 1);
  u64 v = width == 8 ? rt : (rt & 0xFFFFFFFFull);
  v >>= 8 * (width - k - 1);
  const u32 start = a - k;
  for (u32 i = 0; i <= k; ++i) generated::Write8(start + i, static_cast<u32>(v >> (8 * i)) & 0xFF);
}

// SWR (width 4) and SDR (width 8): the width - k lowest bytes of the register go from a to the
// end of the aligned unit, one byte store at a time.
inline void StoreRight(u32 a, u64 rt, u32 width) {
  const u32 k = a & (width - 1);
  for (u32 i = 0; i < width - k; ++i) generated::Write8(a + i, static_cast<u32>(rt >> (8 * i)) & 0xFF);
}

}  // namespace lifted
