// IOP memory as the native sound drivers reach it: an IOP address a is the byte at guest address
// 0x1C000000 + (a AND 0x1FFFFF), mapped through the guest memory's Translate. A value or block
// that would pass the end of the 2 MiB is not touched: reads give 0, writes and copies do
// nothing. The drivers read the game's banks, sequences and buffers in place with these; nothing
// here ever reads outside IOP memory, whatever the address.
#pragma once

#include "zo2zori/types.h"

namespace kv2::sound {

constexpr u32 kIopMemorySize = 0x200000;

// The host bytes of [a, a + length) in IOP memory, or null when the range passes its end.
u8* IopBlock(u32 address, u32 length);

// Little-endian values at an IOP address; 0 when they cannot be read.
u8 IopRead8(u32 address);
u16 IopRead16(u32 address);
u32 IopRead32(u32 address);
// Stores; nothing when the value does not fit.
void IopWrite8(u32 address, u8 value);
void IopWrite32(u32 address, u32 value);

// True when the 8 bytes at the IOP address equal the 8-character tag; false when they cannot be
// mapped or the offset is above 0x1FFFF8.
bool IopMagic(u32 address, const char* tag);

}  // namespace kv2::sound
