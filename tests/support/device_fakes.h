// Fakes of the EE device registers that translated code polls and writes, over
// zo2zori::Memory::OnRead / OnWrite: part of the guest test kit (guest_kit.h). Each fake owns the
// handlers of its register words while it lives (and removes them when it ends), answers reads
// from a script, and logs every access in order with the store's width.
//
//  - ScriptedRegister: any register word: a list of values to read in turn, or "busy for k reads
//    after each write that starts it".
//  - DmaChannelFake: a DMA channel's CHCR; a write with STR (bit 8) set reads back with STR set
//    for k reads, then clear (the transfer has ended).
//  - GifStatFake: GIF_STAT, whose path-active bits (10-11) read set for k reads, then clear.
//  - DStatFake: D_STAT, read from a script.
//  - IpuFake: IPU_CMD, IPU_CTRL, IPU_BP and IPU_TOP, each read from a script (64-bit values;
//    the busy bits are bit 63 of IPU_CMD and IPU_TOP and bit 31 of IPU_CTRL).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing {

inline constexpr u32 kDmaChannelBase[10] = {0x10008000, 0x10009000, 0x1000A000, 0x1000B000, 0x1000B400,
                                            0x1000C000, 0x1000C400, 0x1000C800, 0x1000D000, 0x1000D400};
inline constexpr u32 kDStat = 0x1000E010;
inline constexpr u32 kGifStat = 0x10003020;
inline constexpr u32 kIpuCmd = 0x10002000;
inline constexpr u32 kIpuCtrl = 0x10002010;
inline constexpr u32 kIpuBp = 0x10002020;
inline constexpr u32 kIpuTop = 0x10002030;

// One access of a faked register: 'R' a read (value as the guest saw it), 'W' a write.
struct RegisterAccess {
  char kind;
  u32 address;  // a write of 1 or 2 bytes: the address stored to; otherwise the register word's
  u64 value;    // a write: the bytes stored, from the lowest
  u32 width;    // bytes of a write; 0 for a read
};

// The accesses of every fake alive, in order (cleared when the runtime is reset).
const std::vector<RegisterAccess>& DeviceLog();
// The log as lines "W 0x10009000 = 0x00000145 (4)", "R 0x10009000 -> 0x00000045".
std::string DescribeDeviceLog();

class ScriptedRegister {
 public:
  // Takes over the handlers of the register word at address (its value starts as it is now).
  explicit ScriptedRegister(u32 address);
  ~ScriptedRegister();
  ScriptedRegister(const ScriptedRegister&) = delete;
  ScriptedRegister& operator=(const ScriptedRegister&) = delete;

  // Reads return these in turn; the last one repeats. Writes still land and are logged.
  ScriptedRegister& Reads(std::vector<u64> values);
  // After each write with any of start_bits set, the next `reads` reads show busy_bits set and
  // later reads show them clear (also in register memory); reads before any write show the
  // register as it is.
  ScriptedRegister& BusyAfterWrite(u64 start_bits, u64 busy_bits, u32 reads);
  // From now on the next `reads` reads show busy_bits set, later ones clear.
  ScriptedRegister& BusyFor(u64 busy_bits, u32 reads);

  u32 address() const { return address_; }
  u32 ReadCount() const { return reads_; }
  std::vector<RegisterAccess> Writes() const;

 private:
  u64 OnRead(u32 address, u64 value);
  void OnWrite(u32 address, u64 value);

  u32 address_;
  std::vector<u64> script_;
  size_t next_ = 0;
  u64 start_bits_ = 0;
  u64 busy_bits_ = 0;
  u32 busy_reads_ = 0;   // reads a start keeps busy
  i64 busy_left_ = -1;   // reads still busy; -1 before any start
  u32 reads_ = 0;
};

class DmaChannelFake {
 public:
  // Channel 0-9; the transfer a write starts ends after `reads` reads of CHCR.
  explicit DmaChannelFake(int channel, u32 reads = 1);
  ScriptedRegister& Chcr() { return chcr_; }
  u32 ChcrAddress() const { return chcr_.address(); }

 private:
  ScriptedRegister chcr_;
};

class GifStatFake {
 public:
  explicit GifStatFake(u32 busy_reads) : stat_(kGifStat) { stat_.BusyFor(0xC00, busy_reads); }
  ScriptedRegister& Stat() { return stat_; }

 private:
  ScriptedRegister stat_;
};

class DStatFake {
 public:
  explicit DStatFake(std::vector<u64> reads) : stat_(kDStat) { stat_.Reads(std::move(reads)); }
  ScriptedRegister& Stat() { return stat_; }

 private:
  ScriptedRegister stat_;
};

class IpuFake {
 public:
  IpuFake() : cmd_(kIpuCmd), ctrl_(kIpuCtrl), bp_(kIpuBp), top_(kIpuTop) {}
  ScriptedRegister& Cmd() { return cmd_; }
  ScriptedRegister& Ctrl() { return ctrl_; }
  ScriptedRegister& Bp() { return bp_; }
  ScriptedRegister& Top() { return top_; }

 private:
  ScriptedRegister cmd_, ctrl_, bp_, top_;
};

}  // namespace zo2zori::testing
