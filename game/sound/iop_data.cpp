// IOP memory reads and writes of the native sound drivers.
#include "game/sound/iop_data.h"

#include <cstring>

#include "zo2zori/memory.h"

namespace kv2::sound {

// Turns an IOP address into a range-checked host pointer, on which the typed reads, the writes and
// the tag compare are built; each of them handles the null result itself, so their callers get a
// plain value or no effect.
u8* IopBlock(u32 address, u32 length) {
  const u32 offset = address & (kIopMemorySize - 1);
  // Only the low 21 bits count, so 0x200010 is offset 0x10. The sum is 64-bit so that a huge
  // length cannot wrap past the test.
  if (static_cast<u64>(offset) + length > kIopMemorySize) return nullptr;
  return zo2zori::GuestMemory().Translate(0x1C000000u | offset, length);
}

namespace {

template <typename T>
T Read(u32 address) {
  const u8* p = IopBlock(address, sizeof(T));
  if (p == nullptr) return 0;
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename T>
void Write(u32 address, T value) {
  u8* p = IopBlock(address, sizeof(T));
  if (p != nullptr) std::memcpy(p, &value, sizeof value);
}

}  // namespace

u8 IopRead8(u32 address) { return Read<u8>(address); }
u16 IopRead16(u32 address) { return Read<u16>(address); }
u32 IopRead32(u32 address) { return Read<u32>(address); }
void IopWrite8(u32 address, u8 value) { Write(address, value); }
void IopWrite32(u32 address, u32 value) { Write(address, value); }

bool IopMagic(u32 address, const char* tag) {
  const u8* p = IopBlock(address, 8);
  return p != nullptr && std::memcmp(p, tag, 8) == 0;
}

}  // namespace kv2::sound
