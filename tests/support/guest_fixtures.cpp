/*
 * Builds test data in guest memory and finds out what a call changed there. The Put and Get
 * functions are thin steps over GuestMemory, on which the rest stands: fields become little-endian
 * bytes that PutRecord lays at their offsets, and FixtureHeap hands out addresses upward from a
 * moving mark and fills them. MemorySnapshot copies ranges when it is made and compares them with
 * memory each time it is asked, so it must be made after the fixtures are written and before the
 * call.
 */
#include "tests/support/guest_fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>

#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {

namespace {

// Lowest byte first: Little(0x12345678, 4) gives 78 56 34 12. length may be at most 8, or the
// shift would pass the width of value.
std::vector<u8> Little(u64 value, u32 length) {
  std::vector<u8> out(length);
  for (u32 i = 0; i < length; ++i) out[i] = static_cast<u8>(value >> (8 * i));
  return out;
}

}  // namespace

void Put8(u32 address, u8 value) { GuestMemory().Write(address, value, 1); }
void Put16(u32 address, u16 value) { GuestMemory().Write(address, value, 2); }
void Put32(u32 address, u32 value) { GuestMemory().Write(address, value, 4); }
void Put64(u32 address, u64 value) { GuestMemory().Write(address, value, 8); }
// The low half goes to the lower address, and Get128 gives the pair back in the same order.
void Put128(u32 address, u64 low, u64 high) {
  Put64(address, low);
  Put64(address + 8, high);
}
// The bit pattern is stored, not a converted number, so -0.0 and NaN patterns reach the guest
// unchanged.
void PutF32(u32 address, float value) { Put32(address, std::bit_cast<u32>(value)); }
u8 Get8(u32 address) { return static_cast<u8>(GuestMemory().Read(address, 1)); }
u16 Get16(u32 address) { return static_cast<u16>(GuestMemory().Read(address, 2)); }
u32 Get32(u32 address) { return static_cast<u32>(GuestMemory().Read(address, 4)); }
u64 Get64(u32 address) { return GuestMemory().Read(address, 8); }
std::pair<u64, u64> Get128(u32 address) { return {Get64(address), Get64(address + 8)}; }
float GetF32(u32 address) { return std::bit_cast<float>(Get32(address)); }

void PutVec(u32 address, std::initializer_list<float> values) {
  for (const float value : values) {
    PutF32(address, value);
    address += 4;
  }
}

void PutVec(u32 address, float x, float y, float z, float w) { PutVec(address, {x, y, z, w}); }

std::vector<float> GetVec(u32 address) {
  return {GetF32(address), GetF32(address + 4), GetF32(address + 8), GetF32(address + 12)};
}

std::vector<u32> GetWords(u32 address, u32 count) {
  std::vector<u32> out;
  for (u32 k = 0; k < count; ++k) out.push_back(Get32(address + 4 * k));
  return out;
}

std::vector<u32> WordsOf(const std::vector<u8>& bytes) {
  std::vector<u32> out;
  // One to three bytes left at the end are dropped: 10 bytes give 2 words.
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    // The top byte is widened to u32 first, as a shift by 24 in int could run into the sign bit.
    out.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | u32{bytes[i + 3]} << 24);
  }
  return out;
}

void PutString(u32 address, const std::string& text) {
  // The extra byte is the terminating zero, which c_str() provides.
  GuestMemory().WriteBytes(address, reinterpret_cast<const u8*>(text.c_str()), text.size() + 1);
}

// Stops at the first zero or after limit bytes, so a string with no terminator comes back cut
// rather than read on without end.
std::string GetString(u32 address, u32 limit) {
  std::string out;
  for (u32 i = 0; i < limit; ++i) {
    const u8 c = Get8(address + i);
    if (c == 0) break;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

void PutBytes(u32 address, const std::vector<u8>& bytes) {
  GuestMemory().WriteBytes(address, bytes.data(), bytes.size());
}

std::vector<u8> GetBytes(u32 address, u32 count) {
  std::vector<u8> out(count);
  GuestMemory().ReadBytes(address, out.data(), count);
  return out;
}

Field U8(u32 offset, u8 value) { return {offset, Little(value, 1)}; }
Field U16(u32 offset, u16 value) { return {offset, Little(value, 2)}; }
Field U32(u32 offset, u32 value) { return {offset, Little(value, 4)}; }
Field U64(u32 offset, u64 value) { return {offset, Little(value, 8)}; }
Field F32(u32 offset, float value) { return {offset, Little(std::bit_cast<u32>(value), 4)}; }
Field Text(u32 offset, const std::string& text) {
  std::vector<u8> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return {offset, std::move(bytes)};
}
Field Bytes(u32 offset, std::vector<u8> bytes) { return {offset, std::move(bytes)}; }

// Fields are written in list order, so where two overlap the later one wins.
void PutRecord(u32 base, std::initializer_list<Field> fields) {
  for (const Field& f : fields) PutBytes(base + f.offset, f.bytes);
}

u32 FixtureHeap::Alloc(u32 size, u32 align) {
  // Rounds up to the next multiple of align, which must be a power of two: 0x1003 with align 16
  // gives 0x1010.
  const u32 at = (next_ + align - 1) & ~(align - 1);
  // The first test catches the rounding wrapping past the top of the address space, and the 64-bit
  // sum keeps at + size from doing the same. On failure the mark stays put and 0 means no block,
  // which the functions below test before writing.
  if (at < next_ || static_cast<u64>(at) + size > end_) {
    ADD_FAILURE() << "FixtureHeap: no room for " << size << " bytes";
    return 0;
  }
  next_ = at + size;
  return at;
}

u32 FixtureHeap::Record(u32 size, std::initializer_list<Field> fields) {
  const u32 at = Alloc(size);
  if (at == 0) return 0;
  // Zeroed first, so bytes no field names are 0 and not what an earlier test left. Fields must end
  // within size, since PutRecord does not know it.
  PutBytes(at, std::vector<u8>(size, 0));
  PutRecord(at, fields);
  return at;
}

u32 FixtureHeap::String(const std::string& text) {
  // Aligned to 4, so after a 5-byte string at 0x1000 the next one starts at 0x1008.
  const u32 at = Alloc(static_cast<u32>(text.size() + 1), 4);
  if (at != 0) PutString(at, text);
  return at;
}

u32 FixtureHeap::Words(std::initializer_list<u32> words) {
  const u32 at = Alloc(static_cast<u32>(4 * words.size()), 4);
  if (at != 0) PutWords(at, words);
  return at;
}

// Takes one word more than it has cases: three cases at 0x1000 put the poison at 0x100C, so the
// caller must leave room for it.
void PutJumpTable(u32 address, std::initializer_list<u32> cases) {
  PutWords(address, cases);
  // The word beyond the table, poisoned: a lookup that reads one past its end takes no zero.
  PutWords(address + 4 * static_cast<u32>(cases.size()), {kTablePoison});
}

void Poison(u32 address, u32 length, u8 value) { PutBytes(address, std::vector<u8>(length, value)); }

MemorySnapshot::MemorySnapshot(std::initializer_list<std::pair<u32, u32>> ranges) {
  for (const auto& [address, length] : ranges) ranges_.emplace_back(address, GetBytes(address, length));
}

// Each run of neighbouring changed bytes is one Change, and an unchanged byte splits it: 00 00 00
// 00 turned into 01 00 02 03 gives one at +0 and one at +2. Writing the value already there does
// not show. Ranges are compared one by one, so a run ends with its range.
std::vector<MemorySnapshot::Change> MemorySnapshot::Changes() const {
  std::vector<Change> out;
  for (const auto& [address, before] : ranges_) {
    const std::vector<u8> now = GetBytes(address, static_cast<u32>(before.size()));
    for (size_t i = 0; i < before.size();) {
      if (before[i] == now[i]) {
        ++i;
        continue;
      }
      Change c{address + static_cast<u32>(i), {}, {}};
      while (i < before.size() && before[i] != now[i]) {
        c.before.push_back(before[i]);
        c.after.push_back(now[i]);
        ++i;
      }
      out.push_back(std::move(c));
    }
  }
  return out;
}

namespace {

// One line for a run, such as "0x00100004: 5A 5A -> 00 01".
std::string Line(const MemorySnapshot::Change& c) {
  std::string text;
  char part[16];
  std::snprintf(part, sizeof part, "0x%08X:", c.address);
  text += part;
  for (const u8 b : c.before) {
    std::snprintf(part, sizeof part, " %02X", b);
    text += part;
  }
  text += " ->";
  for (const u8 b : c.after) {
    std::snprintf(part, sizeof part, " %02X", b);
    text += part;
  }
  return text + "\n";
}

}  // namespace

// Empty when nothing changed, which lets a test compare it with "".
std::string MemorySnapshot::Describe() const {
  std::string out;
  for (const Change& c : Changes()) out += Line(c);
  return out;
}

std::string MemorySnapshot::ChangesOutside(std::initializer_list<std::pair<u32, u32>> allowed) const {
  std::string out;
  for (const Change& c : Changes()) {
    // Split the run into the bytes outside every allowed range.
    Change outside{0, {}, {}};
    // Ends the piece gathered so far; with nothing gathered it writes nothing, so a stretch of
    // allowed bytes leaves no empty lines.
    const auto flush = [&] {
      if (!outside.before.empty()) out += Line(outside);
      outside = Change{0, {}, {}};
    };
    for (size_t i = 0; i < c.before.size(); ++i) {
      const u32 a = c.address + static_cast<u32>(i);
      bool ok = false;
      // Subtracting the base avoids base + length, which could wrap at the top of the address
      // space; a >= base keeps the difference from wrapping. With {0x1002, 4} allowed, a run over
      // 0x1000-0x1007 leaves two pieces, at 0x1000 and 0x1006.
      for (const auto& [base, length] : allowed) ok = ok || (a >= base && a - base < length);
      if (ok) {
        flush();
        continue;
      }
      if (outside.before.empty()) outside.address = a;
      outside.before.push_back(c.before[i]);
      outside.after.push_back(c.after[i]);
    }
    // Writes the piece that reaches the end of the run, which no allowed byte has closed.
    flush();
  }
  return out;
}

}  // namespace zo2zori::testing
