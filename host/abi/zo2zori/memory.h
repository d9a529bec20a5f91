// Guest memory: every byte the guest can address, the map from guest addresses to host bytes,
// device-register handlers, register access counts and write watching.
//
// Address map (after folding 0x80000000-0xBFFFFFFF with AND 0x1FFFFFFF; other addresses stay):
//   0x00000000-0x01FFFFFF RAM;  0x20000000-0x21FFFFFF, 0x30000000-0x31FFFFFF RAM mirrors
//   0x10000000-0x1000FFFF device registers     0x11000000-0x1100FFFF VU memory
//   0x12000000-0x12001FFF GS privileged regs   0x1C000000-0x1C1FFFFF IOP RAM
//   0x1FC00000-0x1FFFFFFF BIOS (stores dropped) 0x70000000-0x70003FFF scratchpad
// A range maps only when all of it lies in one region; anything else is a MemoryFault.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// KSEG0/KSEG1 fold: addresses 0x80000000-0xBFFFFFFF lose their top three bits.
inline u32 FoldAddress(u32 address) {
  return address - 0x80000000u < 0x40000000u ? address & 0x1FFFFFFFu : address;
}

class Memory {
 public:
  static constexpr u32 kRamSize = 0x2000000;
  static constexpr u32 kScratchpadSize = 0x4000;
  static constexpr u32 kRegistersSize = 0x10000;
  static constexpr u32 kVuSize = 0x10000;
  static constexpr u32 kGsRegistersSize = 0x2000;
  static constexpr u32 kIopRamSize = 0x200000;
  static constexpr u32 kBiosSize = 0x400000;
  // Handler slots: 16384 device-register words, then 2048 GS privileged-register words.
  static constexpr u32 kSlots = 0x4800;

  // A read handler gets the folded address as accessed and the bytes read (zero-extended) and
  // returns what the guest reads; a doubleword read whose second word has a handler of its own goes
  // through each word's handler, the lower first, each with its word. A write handler gets its
  // word's aligned address and the stored value shifted right by 32 for each word of the store
  // before it; register memory already holds the new bytes.
  using ReadHandler = std::function<u64(u32 address, u64 value)>;
  using WriteHandler = std::function<void(u32 address, u64 value)>;

  Memory();
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  // Host address of [address, address + length) or null when it does not lie in one region.
  // A raw view: no handler, count, watch or wait.
  u8* Translate(u32 address, u32 length);

  // Guest loads and stores of 1, 2, 4 or 8 bytes, little-endian.
  u64 Read(u32 address, u32 length);
  void Write(u32 address, u64 value, u32 length);

  // Block copies; byte by byte through Read/Write where a block copy could bypass a register,
  // mirror, watch or fault.
  void ReadBytes(u32 address, u8* out, u64 length);
  void WriteBytes(u32 address, const u8* in, u64 length);

  // Install (or, with an empty function, remove) the handler of the register word that holds
  // address. Addresses outside the two register blocks are ignored.
  //
  // Inside a write handler, StoreAddress() and StoreLength() are the folded address and the byte
  // count (1, 2, 4 or 8) of the store that runs it (on the thread that stores); elsewhere they
  // mean nothing.
  void OnRead(u32 address, ReadHandler handler);
  void OnWrite(u32 address, WriteHandler handler);
  u32 StoreAddress() const;
  u32 StoreLength() const;

  // Replace the list of guest addresses whose writes print a "[write]" line.
  void WatchWrites(const std::vector<u32>& addresses);

  // Register word address -> count, for every word with a nonzero count.
  std::map<u32, u64> RegisterCounts(bool writes) const;

  // Back to the state at construction, in place: every region zero, no handlers, counts or
  // watches. The regions do not move. Only tests call it.
  void Reset();

  std::span<u8> ram;             // EE main RAM, 32 MiB (at generated::ram_base)
  std::span<u8> scratchpad;      // 16 KiB (at generated::scratchpad_base)
  std::vector<u8> registers;     // 0x10000000-0x1000FFFF
  std::vector<u8> vu;            // 0x11000000-0x1100FFFF
  std::vector<u8> gs_registers;  // 0x12000000-0x12001FFF
  std::vector<u8> iop_ram;       // 2 MiB at 0x1C000000
  std::vector<u8> bios;          // 4 MiB at 0x1FC00000, reads as zero

 private:
  u8* TranslateFolded(u32 folded, u32 length);
  bool BeforeWorkerState(u32 folded, u32 length, bool write, u64* value);
  u64 ReadAny(u32 folded, u32 length);
  void WriteAny(u32 folded, u64 value, u32 length);
  void CountAndNotify(u32 folded, u64 value, u32 length);
  void PrintWatchLines(u32 address, u64 value, u32 length) const;

  std::vector<ReadHandler> read_handlers_;
  std::vector<WriteHandler> write_handlers_;
  std::vector<u64> read_counts_;
  std::vector<u64> write_counts_;
  std::vector<u32> watched_;
};

// The one guest memory of the process, built on first use.
Memory& GuestMemory();

}  // namespace zo2zori
