// Guest memory (zo2zori/memory.h): the RAM and scratchpad storage, the map from folded guest
// addresses to host bytes, reads and writes with the device registers' handlers and access counts,
// write watching, and the wait for the VIF1 worker before the EE thread touches what it owns.
#include "zo2zori/memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "generated/accessors.h"
#include "host/base/reset.h"
#include "host/guest/memory_hooks.h"
#include "host/kernel/threads.h"
#include "zo2zori/errors.h"

namespace generated {

alignas(4096) u8 ram_storage[zo2zori::Memory::kRamSize];
alignas(4096) u8 scratchpad_storage[zo2zori::Memory::kScratchpadSize];
bool ram_watched = false;

}  // namespace generated

namespace zo2zori {

__thread bool t_on_vif1_worker = false;

namespace {

__thread u32 t_store_address = 0;
__thread u32 t_store_length = 0;

}  // namespace

namespace {

constexpr u32 kGifStat = 0x10003020;

MemoryHooks g_memory_hooks;

inline bool InRange(u32 e, u32 first, u32 last) { return e - first <= last - first; }

// Slot of the register word that holds e, or -1.
inline int SlotOf(u32 e) {
  const u32 w = e & ~3u;
  if (w - 0x10000000u < Memory::kRegistersSize) return static_cast<int>((w - 0x10000000u) >> 2);
  if (w - 0x12000000u < Memory::kGsRegistersSize) return 16384 + static_cast<int>((w - 0x12000000u) >> 2);
  return -1;
}

// A doubleword read over two register words that each have a read handler (the VIF1 FIFO):
// each word goes through its own handler, the lower first, as a store reaches the handler of
// each word it covers. low may be empty (that word reads as it stands).
u64 ReadTwoWords(const Memory::ReadHandler& low, const Memory::ReadHandler& high, u32 e, u64 value) {
  const u64 low_word = low ? low(e, value & 0xFFFFFFFFu) : value;
  const u64 high_word = high(e + 4, value >> 32);
  return (low_word & 0xFFFFFFFFu) | high_word << 32;
}

inline u32 SlotAddress(u32 slot) {
  return slot < 16384 ? 0x10000000u + 4 * slot : 0x12000000u + 4 * (slot - 16384);
}

// Region state the VIF1 worker may own: GIF_STAT's word, the VIF1/GIF FIFO window, VU1 memory.
inline bool WorkerOwnedForRead(u32 e) {
  return (e & ~3u) == kGifStat || InRange(e, 0x10005000, 0x10006FFF) || InRange(e, 0x11008000, 0x1100FFFF);
}

inline bool WorkerOwnedForWrite(u32 e) {
  if (InRange(e, 0x10005000, 0x10005FFF)) return false;
  return (e & ~3u) == kGifStat || InRange(e, 0x10003C00, 0x10003FFF) || InRange(e, 0x10006000, 0x10006FFF) ||
         InRange(e, 0x11008000, 0x1100FFFF);
}

inline bool InVu1Data(u32 e) { return InRange(e, 0x1100C000, 0x1100FFFF); }

inline u64 LoadLittle(const u8* p, u32 length) {
  if (length == 4) [[likely]] {
    u32 v;
    std::memcpy(&v, p, 4);
    return v;
  }
  switch (length) {
    case 1: return *p;
    case 2: { u16 v; std::memcpy(&v, p, 2); return v; }
    default: { u64 v; std::memcpy(&v, p, 8); return v; }
  }
}

inline void StoreLittle(u8* p, u64 value, u32 length) {
  switch (length) {
    case 1: *p = static_cast<u8>(value); break;
    case 2: { const u16 v = static_cast<u16>(value); std::memcpy(p, &v, 2); break; }
    case 4: { const u32 v = static_cast<u32>(value); std::memcpy(p, &v, 4); break; }
    default: std::memcpy(p, &value, 8); break;
  }
}

void ResetMemory() { GuestMemory().Reset(); }

const testing::ResetHook kReset("memory", 0, ResetMemory);

}  // namespace

Memory::Memory()
    : ram(generated::ram_storage, kRamSize),
      scratchpad(generated::scratchpad_storage, kScratchpadSize),
      registers(kRegistersSize),
      vu(kVuSize),
      gs_registers(kGsRegistersSize),
      iop_ram(kIopRamSize),
      bios(kBiosSize),
      read_handlers_(kSlots),
      write_handlers_(kSlots),
      read_counts_(kSlots),
      write_counts_(kSlots) {}

// The map, on an already folded address.
inline u8* Memory::TranslateFolded(u32 e, u32 length) {
  const u64 last = static_cast<u64>(e) + (length == 0 ? 0 : length - 1);
  // Other regions: both the first and the last byte inside [base, base + size).
  const auto inside = [&](u32 base, u32 size) { return e >= base && last < static_cast<u64>(base) + size; };
  switch (e >> 24) {
    case 0x00: case 0x01: case 0x20: case 0x21: case 0x30: case 0x31:
      // RAM and its mirrors: the last byte must lie in the first byte's 32 MiB segment (a length
      // that reaches another segment, or past 4 GiB, changes bits 25 and up).
      if ((last >> 25) != (e >> 25)) return nullptr;
      return ram.data() + (e & 0x0FFFFFFFu);
    case 0x10:
      return inside(0x10000000, kRegistersSize) ? registers.data() + (e - 0x10000000u) : nullptr;
    case 0x11:
      return inside(0x11000000, kVuSize) ? vu.data() + (e - 0x11000000u) : nullptr;
    case 0x12:
      return inside(0x12000000, kGsRegistersSize) ? gs_registers.data() + (e - 0x12000000u) : nullptr;
    case 0x1C:
      return inside(0x1C000000, kIopRamSize) ? iop_ram.data() + (e - 0x1C000000u) : nullptr;
    case 0x1F:
      return inside(0x1FC00000, kBiosSize) ? bios.data() + (e - 0x1FC00000u) : nullptr;
    case 0x70:
      return inside(0x70000000, kScratchpadSize) ? scratchpad.data() + (e - 0x70000000u) : nullptr;
    default:
      return nullptr;
  }
}

u8* Memory::Translate(u32 address, u32 length) { return TranslateFolded(FoldAddress(address), length); }

// Before the EE thread touches what the VIF1 worker owns: a settled guess of GIF_STAT answers a
// status read at once (true, *value set); otherwise the worker's jobs are waited for, and VU1
// data memory gets the deferred unpacks.
bool Memory::BeforeWorkerState(u32 e, u32 length, bool write, u64* value) {
  const MemoryHooks& hooks = g_memory_hooks;
  const bool on_worker = t_on_vif1_worker;
  const bool owned = write ? WorkerOwnedForWrite(e) : WorkerOwnedForRead(e);
  if (owned && hooks.worker_busy != nullptr && hooks.worker_busy()) {
    u32 guess = 0;
    if (!write && length == 4 && e == kGifStat && !on_worker && hooks.guess(kGifStat, &guess)) {
      *value = guess;
      return true;
    }
    hooks.join_worker(write ? "write" : "read", e);
  }
  if (InVu1Data(e) && !on_worker && hooks.flush_deferred != nullptr) hooks.flush_deferred();
  return false;
}

u64 Memory::Read(u32 address, u32 length) {
  const u32 e = FoldAddress(address);
  // The common case first, without a frame: a register of the device block that the VIF1 worker
  // does not own (so not GIF_STAT and not the FIFO window).
  const u32 offset = e - 0x10000000u;
  if (offset <= kRegistersSize - length && e - 0x10003020u >= 4 && offset - 0x5000u >= 0x2000u) [[likely]] {
    const u64 value = LoadLittle(registers.data() + offset, length);
    const u32 slot = offset >> 2;
    if (!t_on_vif1_worker) ++read_counts_[slot];
    if (!read_handlers_[slot]) [[likely]] return value;
    if (length == 8 && (e & 3) == 0 && read_handlers_[slot + 1]) [[unlikely]] {
      if (!t_on_vif1_worker) ++read_counts_[slot + 1];
      return ReadTwoWords(read_handlers_[slot], read_handlers_[slot + 1], e, value);
    }
    return read_handlers_[slot](e, value);
  }
  return ReadAny(e, length);
}

// Every other read, in the order of its steps.
u64 Memory::ReadAny(u32 e, u32 length) {
  // GIF_STAT, the VIF1/GIF FIFO window and VU1 memory may be the worker's.
  if (e - 0x10003020u < 4 || e - 0x10005000u < 0x2000 || e - 0x11008000u < 0x8000) {
    u64 guessed;
    if (BeforeWorkerState(e, length, false, &guessed)) return guessed;
  }
  const u8* host = TranslateFolded(e, length);
  if (host == nullptr) throw MemoryFault{e, false};
  u64 value = LoadLittle(host, length);
  const int slot = SlotOf(e);
  if (slot < 0) return value;
  const bool on_worker = t_on_vif1_worker;
  if (!on_worker) ++read_counts_[slot];
  if (length == 8 && (e & 3) == 0 && read_handlers_[slot + 1]) [[unlikely]] {
    if (!on_worker) ++read_counts_[slot + 1];
    return ReadTwoWords(read_handlers_[slot], read_handlers_[slot + 1], e, value);
  }
  if (const ReadHandler& handler = read_handlers_[slot]) value = handler(e, value);
  if (e == kGifStat && length == 4 && !on_worker && g_memory_hooks.settled != nullptr) {
    g_memory_hooks.settled(kGifStat, static_cast<u32>(value));
  }
  return value;
}

// The write counts and handlers of the register words a store of `length` bytes at e reaches:
// the first byte's word and those after it, each handler given its word's part of the value.
inline void Memory::CountAndNotify(u32 e, u64 value, u32 length) {
  const u32 word = e & ~3u;
  const bool on_worker = t_on_vif1_worker;
  for (u32 k = 0; k < length; k += 4) {
    const int slot = SlotOf(word + k);
    if (slot < 0) continue;
    if (!on_worker) ++write_counts_[slot];
    if (const WriteHandler& handler = write_handlers_[slot]) {
      t_store_address = e;
      t_store_length = length;
      handler(word + k, value >> (8 * k));
    }
  }
}

void Memory::Write(u32 address, u64 value, u32 length) {
  const u32 e = FoldAddress(address);
  // Only the stored bytes reach watch lines and handlers (an SB of 0x1234 stores 0x34).
  if (length < 8) value &= (u64{1} << (8 * length)) - 1;
  // The common case first: a register of the device block that the VIF1 worker does not own (not
  // GIF_STAT, the VIF1 registers or the GIF FIFO), with no watch line; the same steps as below.
  const u32 offset = e - 0x10000000u;
  if (length != 0 && offset <= kRegistersSize - length && e - 0x10003020u >= 4 && e - 0x10003C00u >= 0x400 &&
      offset - 0x6000u >= 0x1000u && watched_.empty()) [[likely]] {
    StoreLittle(registers.data() + offset, value, length);
    CountAndNotify(e, value, length);
    return;
  }
  WriteAny(e, value, length);
}

// Every other write, in the order of its steps (value holds only the stored bytes).
void Memory::WriteAny(u32 e, u64 value, u32 length) {
  // GIF_STAT, the VIF1 registers, the GIF FIFO and VU1 memory may be the worker's.
  if (e - 0x10003020u < 4 || e - 0x10003C00u < 0x400 || e - 0x10006000u < 0x1000 || e - 0x11008000u < 0x8000)
      [[unlikely]] {
    BeforeWorkerState(e, length, true, nullptr);
  }
  if ((e & 0xFFFF4000u) == 0x11000000u && g_memory_hooks.code_written != nullptr) [[unlikely]] {
    g_memory_hooks.code_written(e <= 0x11007FFFu ? 0 : 1);
  }
  if (!watched_.empty()) [[unlikely]] PrintWatchLines(e, value, length);
  u8* host = TranslateFolded(e, length);
  if (host == nullptr) [[unlikely]] throw MemoryFault{e, true};
  if (e - 0x1FC00000u < kBiosSize) return;  // BIOS: stores are dropped
  StoreLittle(host, value, length);
  CountAndNotify(e, value, length);
}

void Memory::PrintWatchLines(u32 e, u64 value, u32 length) const {
  for (const u32 w : watched_) {
    if (w < e || static_cast<u64>(w) >= static_cast<u64>(e) + length) continue;
    const std::vector<u32>& calls = *CurrentCalls();
    const u32 innermost = calls.empty() ? 0 : calls.back();
    char chain[128];
    chain[0] = 0;
    size_t used = 0;
    int shown = 0;
    for (size_t i = calls.size() > 1 ? calls.size() - 1 : 0; i-- > 0 && shown < 10; ++shown) {
      const int n = std::snprintf(chain + used, sizeof chain - used, " < %08X", calls[i]);
      if (n < 0 || used + static_cast<size_t>(n) >= sizeof chain) break;
      used += static_cast<size_t>(n);
    }
    std::fprintf(stderr, "[write] 0x%08X <- 0x%llX (%u bytes) in 0x%08X%s\n", e,
                 static_cast<unsigned long long>(value), length, innermost, chain);
  }
}

void Memory::ReadBytes(u32 address, u8* out, u64 length) {
  if (length == 0) return;
  if (length < (1ull << 32)) {
    const u32 e = FoldAddress(address);
    const bool plain = e < 0x02000000u || InRange(e, 0x1C000000, 0x1C1FFFFF) || InRange(e, 0x70000000, 0x70003FFF);
    if (plain) {
      if (const u8* host = Translate(address, static_cast<u32>(length))) {
        std::memcpy(out, host, length);
        return;
      }
    }
  }
  for (u64 i = 0; i < length; ++i) out[i] = static_cast<u8>(Read(address + static_cast<u32>(i), 1));
}

void Memory::WriteBytes(u32 address, const u8* in, u64 length) {
  if (length == 0) return;
  if (length < (1ull << 32) && watched_.empty()) {
    const u32 e = FoldAddress(address);
    const bool plain = e < 0x02000000u || InRange(e, 0x1C000000, 0x1C1FFFFF) || InRange(e, 0x70000000, 0x70003FFF);
    if (plain) {
      if (u8* host = Translate(address, static_cast<u32>(length))) {
        std::memcpy(host, in, length);
        return;
      }
    }
  }
  for (u64 i = 0; i < length; ++i) Write(address + static_cast<u32>(i), in[i], 1);
}

void Memory::OnRead(u32 address, ReadHandler handler) {
  const int slot = SlotOf(FoldAddress(address));
  if (slot >= 0) read_handlers_[slot] = std::move(handler);
}

u32 Memory::StoreAddress() const { return t_store_address; }
u32 Memory::StoreLength() const { return t_store_length; }

void Memory::OnWrite(u32 address, WriteHandler handler) {
  const int slot = SlotOf(FoldAddress(address));
  if (slot >= 0) write_handlers_[slot] = std::move(handler);
}

void Memory::WatchWrites(const std::vector<u32>& addresses) {
  watched_ = addresses;
  generated::ram_watched = !watched_.empty();
}

std::map<u32, u64> Memory::RegisterCounts(bool writes) const {
  const std::vector<u64>& counts = writes ? write_counts_ : read_counts_;
  std::map<u32, u64> out;
  for (u32 slot = 0; slot < kSlots; ++slot) {
    if (counts[slot] != 0) out.emplace(SlotAddress(slot), counts[slot]);
  }
  return out;
}

void Memory::Reset() {
  std::fill(ram.begin(), ram.end(), 0);
  std::fill(scratchpad.begin(), scratchpad.end(), 0);
  for (std::vector<u8>* region : {&registers, &vu, &gs_registers, &iop_ram, &bios}) {
    std::fill(region->begin(), region->end(), 0);
  }
  for (ReadHandler& h : read_handlers_) h = nullptr;
  for (WriteHandler& h : write_handlers_) h = nullptr;
  std::fill(read_counts_.begin(), read_counts_.end(), 0);
  std::fill(write_counts_.begin(), write_counts_.end(), 0);
  watched_.clear();
  generated::ram_watched = false;
}

Memory& GuestMemory() {
  static Memory memory;
  return memory;
}

MemoryHooks& TheMemoryHooks() { return g_memory_hooks; }

}  // namespace zo2zori

namespace generated {

u8* RamPointerElsewhere(u32 a, u32 length) {
  const u32 e = zo2zori::FoldAddress(a);
  const u32 top = e >> 28;
  if (top == 7) {
    const u32 offset = e - 0x70000000u;
    if (offset + length <= 0x4000u && offset + length >= offset) return scratchpad_base + offset;
    return nullptr;
  }
  if ((top == 0 || top == 2 || top == 3) && static_cast<u64>(e & 0x0FFFFFFFu) + length <= 0x2000000u) {
    return ram_base + (e & 0x0FFFFFFFu);
  }
  return nullptr;
}

namespace detail {

u64 LoadSlow(u32 a, u32 length) {
  if (const u8* p = RamPointerElsewhere(a, length)) {
    u64 v = 0;
    std::memcpy(&v, p, length);
    return v;
  }
  return zo2zori::GuestMemory().Read(a, length);
}

void StoreSlow(u32 a, u64 value, u32 length) {
  if (!ram_watched) {
    if (u8* p = RamPointerElsewhere(a, length)) {
      std::memcpy(p, &value, length);
      return;
    }
  }
  zo2zori::GuestMemory().Write(a, value, length);
}

}  // namespace detail

u64 PortRead(u32 a, u32 length, bool sign) {
  const u64 value = zo2zori::GuestMemory().Read(a, length);
  if (!sign || length >= 8) return value;
  const u32 shift = 64 - 8 * length;
  return static_cast<u64>(static_cast<i64>(value << shift) >> shift);
}

void PortWrite(u32 a, u64 value, u32 length) { zo2zori::GuestMemory().Write(a, value, length); }

}  // namespace generated
