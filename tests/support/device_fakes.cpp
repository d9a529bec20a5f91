/*
 * Stands in for device registers so that a test can choose what reads return and check the
 * accesses made. Each fake hooks one register word in guest memory; its read handler picks a value
 * from a script or a busy countdown, and its write handler can start that countdown. Both append
 * to one log shared by all fakes, so the order of accesses across registers is kept.
 */
#include "tests/support/device_fakes.h"

#include <cstdio>
#include <cstring>

#include "host/base/reset.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {

namespace {

std::vector<RegisterAccess>& Log() {
  static std::vector<RegisterAccess> log;
  return log;
}

void ClearLog() { Log().clear(); }

const ResetHook kReset("device fakes", 20, ClearLog);

// The register's bytes as they stand in register memory (no handler, no count).
u64 Raw(u32 address) {
  u64 v = 0;
  std::memcpy(&v, GuestMemory().Translate(address, 8), 8);
  return v;
}

void SetRaw(u32 address, u64 v) { std::memcpy(GuestMemory().Translate(address, 8), &v, 8); }

}  // namespace

const std::vector<RegisterAccess>& DeviceLog() { return Log(); }

std::string DescribeDeviceLog() {
  std::string out;
  char line[96];
  for (const RegisterAccess& a : Log()) {
    if (a.kind == 'W') {
      std::snprintf(line, sizeof line, "W 0x%08X = 0x%08llX (%u)\n", a.address,
                    static_cast<unsigned long long>(a.value), a.width);
    } else {
      std::snprintf(line, sizeof line, "R 0x%08X -> 0x%08llX\n", a.address, static_cast<unsigned long long>(a.value));
    }
    out += line;
  }
  return out;
}

// The handlers capture this, so the object must stay at its address until the destructor replaces
// them with empty ones.
ScriptedRegister::ScriptedRegister(u32 address) : address_(address & ~3u) {
  Memory& m = GuestMemory();
  m.OnRead(address_, [this](u32 a, u64 v) { return OnRead(a, v); });
  m.OnWrite(address_, [this](u32 a, u64 v) { OnWrite(a, v); });
}

ScriptedRegister::~ScriptedRegister() {
  Memory& m = GuestMemory();
  m.OnRead(address_, {});
  m.OnWrite(address_, {});
}

ScriptedRegister& ScriptedRegister::Reads(std::vector<u64> values) {
  script_ = std::move(values);
  next_ = 0;
  return *this;
}

ScriptedRegister& ScriptedRegister::BusyAfterWrite(u64 start_bits, u64 busy_bits, u32 reads) {
  start_bits_ = start_bits;
  busy_bits_ = busy_bits;
  busy_reads_ = reads;
  return *this;
}

// Busy starts at once here, without a write; the bits are shared with BusyAfterWrite, so the later
// call's bits apply.
ScriptedRegister& ScriptedRegister::BusyFor(u64 busy_bits, u32 reads) {
  busy_bits_ = busy_bits;
  busy_left_ = reads;
  return *this;
}

std::vector<RegisterAccess> ScriptedRegister::Writes() const {
  std::vector<RegisterAccess> out;
  for (const RegisterAccess& a : Log()) {
    if (a.kind == 'W' && (a.address & ~3u) == address_) out.push_back(a);
  }
  return out;
}

u64 ScriptedRegister::OnRead(u32 address, u64 value) {
  ++reads_;
  if (!script_.empty()) {
    value = script_[next_];
    // The last value repeats: a script of 1, 2 reads as 1, 2, 2. While a script is set, the busy
    // countdown stands still.
    if (next_ + 1 < script_.size()) ++next_;
  } else if (busy_left_ > 0) {
    --busy_left_;
    value |= busy_bits_;
  } else if (busy_left_ == 0) {
    // Clears the stored bits too, since a start bit written by the guest would otherwise stay set
    // in register memory.
    SetRaw(address_, Raw(address_) & ~busy_bits_);
    value &= ~busy_bits_;
  }
  Log().push_back({'R', address, value, 0});
  return value;
}

void ScriptedRegister::OnWrite(u32 address, u64 value) {
  const Memory& m = GuestMemory();
  const u32 width = m.StoreLength();
  // A store of part of the word: its own address; a store of more: the word's.
  const u32 at = width < 4 ? m.StoreAddress() : address;
  // A 2-byte store keeps the low 16 bits. Widths of 8 and up skip the mask, as shifting a u64 by
  // 64 is undefined.
  Log().push_back({'W', at, width >= 8 ? value : value & ((u64{1} << (8 * width)) - 1), width});
  if (start_bits_ != 0 && (value & start_bits_) != 0) busy_left_ = busy_reads_;
}

// With reads 2, writing 0x100 makes two reads show that bit set and the third show it clear.
DmaChannelFake::DmaChannelFake(int channel, u32 reads) : chcr_(kDmaChannelBase[channel]) {
  chcr_.BusyAfterWrite(0x100, 0x100, reads);
}

}  // namespace zo2zori::testing
