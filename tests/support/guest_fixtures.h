// Game-data fixtures in guest memory for tests of translated code: part of the guest test kit
// (guest_kit.h). Everything goes through zo2zori::GuestMemory, little-endian, so device
// handlers and faults behave as for the guest.
//
//  - Put8 ... Put128, PutF32 and the matching Get: single values;
//  - Bits / Float: a float's bit pattern and back; PutVec / GetVec: runs of floats (vectors);
//  - PutString / GetString, PutBytes / GetBytes, GetWords: texts (NUL-terminated), blobs and words;
//  - PutRecord with Fields built by U8 ... U64, F32, Text, Bytes: a record laid by offset;
//  - FixtureHeap: a bump allocator for fixtures in a RAM range;
//  - PutJumpTable: a table of case addresses;
//  - Poison: fill a range with one byte (0xCD by default) so untouched bytes show in a diff;
//  - MemorySnapshot: copies of ranges, and the runs of bytes that changed since.
#pragma once

#include <bit>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing {

void Put8(u32 address, u8 value);
void Put16(u32 address, u16 value);
void Put32(u32 address, u32 value);
void Put64(u32 address, u64 value);
void Put128(u32 address, u64 low, u64 high);
void PutF32(u32 address, float value);
u8 Get8(u32 address);
u16 Get16(u32 address);
u32 Get32(u32 address);
u64 Get64(u32 address);
std::pair<u64, u64> Get128(u32 address);  // {low, high}
float GetF32(u32 address);

// A float's bit pattern, and the float of a bit pattern (given a 64-bit register, its low word's).
inline u32 Bits(float value) { return std::bit_cast<u32>(value); }
inline float Float(u32 bits) { return std::bit_cast<float>(bits); }
// Floats one after another from address (PutF32 at address, address + 4, ...): a vector's x, y,
// z and w, or any run of them.
void PutVec(u32 address, std::initializer_list<float> values);
void PutVec(u32 address, float x, float y, float z, float w);
// The four floats of the vector at address.
std::vector<float> GetVec(u32 address);

void PutString(u32 address, const std::string& text);   // with its NUL
std::string GetString(u32 address, u32 limit = 4096);    // up to the NUL (or limit bytes)
void PutBytes(u32 address, const std::vector<u8>& bytes);
std::vector<u8> GetBytes(u32 address, u32 count);
std::vector<u32> GetWords(u32 address, u32 count);       // count words from address on
std::vector<u32> WordsOf(const std::vector<u8>& bytes);  // the whole little-endian words of bytes

// One field of a record: bytes at an offset.
struct Field {
  u32 offset;
  std::vector<u8> bytes;
};
Field U8(u32 offset, u8 value);
Field U16(u32 offset, u16 value);
Field U32(u32 offset, u32 value);
Field U64(u32 offset, u64 value);
Field F32(u32 offset, float value);
Field Text(u32 offset, const std::string& text);  // with its NUL
Field Bytes(u32 offset, std::vector<u8> bytes);
// Writes the fields at base + offset; bytes no field names are left as they are.
void PutRecord(u32 base, std::initializer_list<Field> fields);

// Fixtures allocated upwards in [base, base + size) of guest memory, each aligned (16 by
// default); running out fails the test and returns 0.
class FixtureHeap {
 public:
  static constexpr u32 kDefaultBase = 0x01C00000;
  static constexpr u32 kDefaultSize = 0x00100000;

  explicit FixtureHeap(u32 base = kDefaultBase, u32 size = kDefaultSize) : next_(base), end_(base + size) {}

  u32 Alloc(u32 size, u32 align = 16);
  // A zeroed record of size bytes with the fields laid.
  u32 Record(u32 size, std::initializer_list<Field> fields = {});
  u32 String(const std::string& text);
  u32 Words(std::initializer_list<u32> words);

 private:
  u32 next_;
  u32 end_;
};

// count words at address: each a case address (a jump table of guest code addresses).
void PutJumpTable(u32 address, std::initializer_list<u32> cases);

void Poison(u32 address, u32 length, u8 value = 0xCD);

// The bytes of some ranges now, and what changed later.
class MemorySnapshot {
 public:
  MemorySnapshot(std::initializer_list<std::pair<u32, u32>> ranges);  // {address, length}

  struct Change {
    u32 address;               // first byte of a run of changed bytes
    std::vector<u8> before;
    std::vector<u8> after;
  };
  std::vector<Change> Changes() const;
  // "0x00200010: 00 00 -> 12 34" lines, one per run.
  std::string Describe() const;
  // The changed runs that lie outside every allowed {address, length}, as Describe text (empty
  // when every change is allowed).
  std::string ChangesOutside(std::initializer_list<std::pair<u32, u32>> allowed) const;

 private:
  std::vector<std::pair<u32, std::vector<u8>>> ranges_;
};

}  // namespace zo2zori::testing
