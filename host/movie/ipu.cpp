// The IPU's device side: the twelve register handlers, the input FIFO, bit buffer and output
// FIFO, IPU_TO (normal and chain mode) and IPU_FROM, the pump that advances the model inside
// every register access that lets it progress, and the host operations of the native movie path.
//
// The model keeps no clock: a command runs until it finishes or runs out of input or output
// room within the access, and no guest time passes meanwhile.
#include "host/movie/ipu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "host/movie/ipu_unit.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace ipu {
namespace {

constexpr u32 kMaxPumpPasses = 1000000;

[[gnu::always_inline]] inline u8* RegisterBytes(u32 address) {
  static u8* const registers = GuestMemory().registers.data();  // register memory never moves
  return registers + (address - 0x10000000u);
}

[[gnu::always_inline]] inline u32 Reg(u32 address) {
  u32 v;
  std::memcpy(&v, RegisterBytes(address), 4);
  return v;
}

[[gnu::always_inline]] inline void SetReg(u32 address, u32 value) { std::memcpy(RegisterBytes(address), &value, 4); }

u64 Busy(const Ipu& unit) { return unit.busy ? 1 : 0; }

// Whether the 32 bits at bp lie wholly in the bit buffer and the input FIFO.
bool TopAvailable(const Ipu& unit) {
  return unit.bp + 32 <= 128 * (unit.bit_buffer.size() + unit.in_fifo.size());
}

// The 32 bits at bp, the first stream bit as bit 31. Where fewer than 32 are left, the ones
// there from bit 31 down and zeros below them: the MPEG library counts the bits up to the next
// 32-bit boundary of bp as valid in an IPU_TOP that reads busy, and they lie in bp's own quadword.
u32 TopBits(const Ipu& unit) {
  const u64 held = 128 * static_cast<u64>(unit.bit_buffer.size() + unit.in_fifo.size());
  const u32 there = held > unit.bp ? static_cast<u32>(std::min<u64>(32, held - unit.bp)) : 0;
  u32 bits = 0;
  for (u32 i = 0; i < there; ++i) {
    const u32 at = unit.bp + i;
    const u32 q = at >> 7;
    const Quad& quad = q < unit.bit_buffer.size() ? unit.bit_buffer[q] : unit.in_fifo[q - unit.bit_buffer.size()];
    const u32 byte = (at & 127) >> 3;
    const u32 value = (quad[byte >> 2] >> (8 * (byte & 3))) & 0xFF;
    bits = bits << 1 | ((value >> (7 - (at & 7))) & 1);
  }
  return there == 0 ? 0 : bits << (32 - there);
}

// IPU_TO's control word written: start or stop the transfer.
void ToControl(Ipu& unit) {
  const u32 w = Reg(kToChcr);
  if ((w & kStr) != 0) {
    Source& to = unit.to;
    to.madr = Reg(kToMadr);
    to.qwc = Reg(kToQwc) & 0xFFFF;
    to.tadr = Reg(kToTadr);
    to.asr = {Reg(kToAsr0), Reg(kToAsr1)};
    // Bits 4-5 may hold 3, which names no entry of the two-entry stack: taken as the full depth.
    to.asp = std::min<u32>((w >> 4) & 3, 2);
    to.chain = ((w >> 2) & 3) == 1;
    to.done = !to.chain;
    to.tag_hi = w >> 16;
    to.tie = (w & 0x80) != 0;
    const u32 id = (w >> 28) & 7;
    if (to.chain && to.qwc != 0 && (id == 0 || id == 7 || ((w & 0x80) != 0 && (w & 0x80000000u) != 0))) {
      to.done = true;
    }
  }
  unit.to_active = (w & kStr) != 0;
}

void PrintIdecOnce();

bool g_idec_said = false;

void ResetIpu() {
  Unit() = Ipu{};
  g_idec_said = false;
}

const testing::ResetHook kReset("ipu", 6, ResetIpu);

}  // namespace

Ipu& Unit() {
  static Ipu unit;
  return unit;
}

namespace {

u32 DmaAddress(u32 address) {
  return (address & 0x80000000u) != 0 ? (address & 0x3FF0u) | 0x70000000u : address & 0x1FFFFF0u;
}

}  // namespace

namespace {

// The two windows the mapping selects: the scratchpad and main RAM, which the masks keep inside.
// Inlined where the channels move their quadwords one by one.
[[gnu::always_inline]] inline u8* MapQuad(u32 address) {
  static Memory& memory = GuestMemory();
  const bool scratchpad = (address & 0x80000000u) != 0;
  const std::span<u8>& region = scratchpad ? memory.scratchpad : memory.ram;
  const u32 offset = scratchpad ? address & 0x3FF0u : address & 0x1FFFFF0u;
  return offset + 16 <= region.size() ? region.data() + offset : nullptr;
}

// The quadwords from a mapped address on up to the end of its window (where the mask wraps) or
// of the memory behind it: a run that lies one after another in host memory.
[[gnu::always_inline]] inline u64 QuadsToWindowEnd(u32 address) {
  static Memory& memory = GuestMemory();
  const bool scratchpad = (address & 0x80000000u) != 0;
  const u32 window = scratchpad ? 0x4000u : 0x2000000u;
  const u32 offset = address & (window - 16);
  const std::size_t size = scratchpad ? memory.scratchpad.size() : memory.ram.size();
  return std::min<u64>((window - offset) / 16, (size - offset) / 16);
}

[[gnu::always_inline]] inline u8* QuadAt(u32 address, bool write) {
  u8* host = MapQuad(address);
  if (host == nullptr) [[unlikely]] throw MemoryFault{DmaAddress(address), write};
  return host;
}

}  // namespace

u8* MapDma(u32 address) { return MapQuad(address); }

u8* DmaQuad(u32 address, bool write) { return QuadAt(address, write); }

bool Source::NextBlock() {
  if (!chain) return false;
  for (u32 empty = 0; qwc == 0; ++empty) {
    if (done) return false;
    if (empty == kMaxEmptyTags) {
      Note("ipu endless chain",
           "IPU_TO: " + std::to_string(kMaxEmptyTags) +
               " chain tags in a row carried no data; the transfer ends as at an END tag");
      done = true;
      return false;
    }
    u64 t;
    std::memcpy(&t, QuadAt(tadr, false), 8);
    tag_addr = tadr;
    tag = t;
    tag_read = true;
    const u32 addr = static_cast<u32>(t >> 32) & 0x7FFFFFF0u;
    const u32 count = static_cast<u32>(t & 0xFFFF);
    const u32 next = tadr + 16;
    switch ((t >> 28) & 7) {
      case 0:  // refe
        madr = addr;
        tadr = next;
        done = true;
        break;
      case 1:  // cnt
        madr = next;
        tadr = next + count * 16;
        break;
      case 2:  // next
        madr = next;
        tadr = addr;
        break;
      case 3:  // ref
      case 4:  // refs
        madr = addr;
        tadr = next;
        break;
      case 5:  // call
        madr = next;
        tadr = addr;
        if (asp < 2) asr[asp++] = next + count * 16;
        break;
      case 6:  // ret
        madr = next;
        if (asp == 0) {
          done = true;
        } else {
          tadr = asr[--asp];
        }
        break;
      default:  // end
        madr = next;
        done = true;
        break;
    }
    qwc = count;
    tag_hi = static_cast<u32>(t >> 16) & 0xFFFF;
    if ((t & 0x80000000u) != 0 && tie) done = true;
  }
  return true;
}

bool Source::Next(Quad* out) {
  if (qwc == 0 && !NextBlock()) return false;
  std::memcpy(out->data(), QuadAt(madr, false), 16);
  madr += 16;
  --qwc;
  return true;
}

u32 Source::Take(u32 max, const u8** host) {
  if (qwc == 0 && !NextBlock()) return 0;
  return TakeRun(QuadAt(madr, false), max, host);
}

u32 Source::TakeReady(u32 max, const u8** host) {
  if (qwc == 0 || max == 0) return 0;
  const u8* first = MapQuad(madr);
  return first != nullptr ? TakeRun(first, max, host) : 0;
}

u32 Source::TakeRun(const u8* first, u32 max, const u8** host) {
  const u32 run = static_cast<u32>(std::min<u64>(std::min(max, qwc), QuadsToWindowEnd(madr)));
  madr += 16 * run;
  qwc -= run;
  *host = first;
  return run;
}

u64 Source::Skip(u64 count) {
  Quad q;
  while (count != 0) {
    if (qwc == 0) {
      if (!Next(&q)) break;  // the tags, and the first quadword of the next block
      --count;
      continue;
    }
    const u32 n = static_cast<u32>(std::min<u64>(count, qwc));
    madr += 16 * n;
    qwc -= n;
    count -= n;
  }
  return count;
}

void Ipu::Command(u32 value) {
  ++command_count;
  command = value;
  busy = true;
  ctrl &= ~kEcd;
  const u32 code = value >> 28;
  if (code == 7 || code == 8) mb_count = value & 0x7FF;
  switch (code) {
    case 1:  // IDEC
      PrintIdecOnce();
      busy = false;
      break;
    case 9:  // SETTH
      th0 = value & 0x1FF;
      th1 = (value >> 16) & 0x1FF;
      busy = false;
      break;
    case 0:  // BCLR
      bit_buffer.clear();
      in_fifo.clear();
      bp = value & 0x7F;
      busy = false;
      Fill();
      break;
    default:
      break;
  }
}

namespace {

// IPU_TO's registers as they stand after the last quadword taken from its walk, written once when
// the walk stops rather than after every quadword (the same registers in the end, a fault
// included: a walk that throws writes them as it unwinds).
class ToRegisters {
 public:
  explicit ToRegisters(const Source& to) : to_(to) {}
  ~ToRegisters() { Write(); }
  void Took() {
    dirty_ = true;
    madr_ = to_.madr;
    qwc_ = to_.qwc;
    tadr_ = to_.tadr;
    tag_hi_ = to_.tag_hi;
  }
  void Write() {
    if (!dirty_) return;
    dirty_ = false;
    if (to_.chain) SetReg(kToChcr, (Reg(kToChcr) & 0xFFFF) | tag_hi_ << 16);
    SetReg(kToMadr, madr_);
    SetReg(kToQwc, qwc_);
    SetReg(kToTadr, tadr_);
  }

 private:
  const Source& to_;
  bool dirty_ = false;
  u32 madr_ = 0, qwc_ = 0, tadr_ = 0, tag_hi_ = 0;
};

}  // namespace

void Ipu::Refill() {
  ToRegisters registers(to);
  std::size_t held = bit_buffer.size();
  std::size_t queued = in_fifo.size();
  for (;;) {
    if (held <= 1 && queued != 0) {
      // The bit buffer holds two quadwords: the FIFO's first ones (one or two) move up.
      const std::size_t moving = std::min<std::size_t>(2 - held, queued);
      for (std::size_t i = 0; i < moving; ++i) {
        bit_buffer.push_back(in_fifo.front());
        in_fifo.pop_front();
      }
      held += moving;
      queued -= moving;
    }
    if (!to_active || queued > 7) return;
    // What brings the bit buffer to two quadwords and the FIFO to eight, taken in runs.
    const u32 wanted = static_cast<u32>((held <= 1 ? 2 - held : 0) + 8 - queued);
    const u8* host;
    const u32 got = to.Take(wanted, &host);
    if (got == 0) break;
    in_fifo.Append(host, got);
    queued += got;
    registers.Took();
  }
  registers.Write();
  EndTo();
}

u64 Ipu::DropFromTo(u64 count) {
  ToRegisters registers(to);
  const u64 left = to.Skip(count);
  if (left != count) registers.Took();
  return left;
}

bool Ipu::DrainToMemory() {
  u32 madr = Reg(kFromMadr);
  const u32 qwc = Reg(kFromQwc);
  u32 n = qwc & 0xFFFF;
  if (n != 0 && out_fifo.empty()) {
    // Nothing to move: the registers stay (QWC keeps its low 16 bits).
    if (qwc != n) SetReg(kFromQwc, n);
    return false;
  }
  const u32 before = n;
  // The quadwords the FIFO holds, written one by one and then taken from it together (those
  // written before a fault are taken from it too, as one by one).
  const u32 moving = static_cast<u32>(std::min<std::size_t>(n, out_fifo.size()));
  u32 moved = 0;
  try {
    while (moved < moving) {
      // A run of quadwords that lie one after another in the same window: mapped once.
      u8* host = QuadAt(madr, true);
      const u32 run = static_cast<u32>(std::min<u64>(QuadsToWindowEnd(madr), moving - moved));
      out_fifo.CopyOut(moved, run, host);
      moved += run;
      madr += 16 * run;
    }
  } catch (...) {
    out_fifo.DropFront(moved);
    throw;
  }
  out_fifo.DropFront(moved);
  n -= moved;
  if (n != 0) {
    SetReg(kFromMadr, madr);
    SetReg(kFromQwc, n);
    return n != before;
  }
  SetReg(kFromMadr, madr);
  SetReg(kFromQwc, 0);
  from_active = false;
  SetReg(kFromChcr, Reg(kFromChcr) & ~kStr);
  DmaChannelEnded(3);
  return true;
}

void Ipu::SyncToRegisters() {
  if (to.chain) SetReg(kToChcr, (Reg(kToChcr) & 0xFFFF) | to.tag_hi << 16);
  SetReg(kToMadr, to.madr);
  SetReg(kToQwc, to.qwc);
  SetReg(kToTadr, to.tadr);
}

void Ipu::EndTo() {
  to_active = false;
  SetReg(kToChcr, Reg(kToChcr) & ~kStr);
  DmaChannelEnded(4);
}

void Ipu::Reset() {
  bit_buffer.clear();
  in_fifo.clear();
  out_fifo.clear();
  bp = 0;
  busy = false;
  result = 0;
  ctrl &= ~(kCbpMask | kEcd | kScd);
}

inline bool Ipu::Drain() {
  if (!from_active) return false;
  // Nothing to move, with QWC as DrainToMemory leaves it then (1 to 0xFFFF): left at once.
  if (out_fifo.empty() && Reg(kFromQwc) - 1 < 0xFFFFu) return false;
  return DrainToMemory();
}

void Ipu::Pump() {
  for (u32 pass = 0; pass < kMaxPumpPasses; ++pass) {
    Fill();
    Drain();
    if (Step()) continue;
    // Once more after a drain; when the drain moved nothing, that step would see what this one
    // saw and make no progress either.
    if (!Drain() || !Step()) break;
  }
  Fill();
  Drain();
}

namespace {

void PrintIdecOnce() {
  if (g_idec_said) return;
  g_idec_said = true;
  std::fputs("[ipu] IDEC is not modelled (the command ends at once)\n", stderr);
}

}  // namespace
}  // namespace ipu

using ipu::Ipu;
using ipu::Quad;
using ipu::Unit;

void InstallIpu() {
  // The handlers keep the unit they serve (one for the process, never moved).
  Ipu& unit = Unit();
  Memory& memory = GuestMemory();
  memory.OnWrite(ipu::kCmd, [&unit](u32, u64) {
    unit.Command(ipu::Reg(ipu::kCmd));
    unit.Pump();
  });
  memory.OnRead(ipu::kCmd, [&unit](u32, u64) -> u64 {
    unit.Pump();
    return unit.result | ipu::Busy(unit) << 63;
  });
  memory.OnRead(ipu::kCmdHigh, [&unit](u32, u64) -> u64 { return ipu::Busy(unit) << 31; });
  memory.OnWrite(ipu::kCtrl, [&unit](u32, u64) {
    const u32 value = ipu::Reg(ipu::kCtrl);
    if ((value & ipu::kRst) != 0) unit.Reset();
    unit.ctrl = (unit.ctrl & ipu::kCtrlKept) | (value & ipu::kCtrlWritable);
    unit.Pump();
  });
  memory.OnRead(ipu::kCtrl, [&unit](u32, u64) -> u64 {
    unit.Pump();
    const u32 ifc = static_cast<u32>(std::min<std::size_t>(unit.in_fifo.size(), 8));
    const u32 ofc = static_cast<u32>(std::min<std::size_t>(unit.out_fifo.size(), 8));
    return unit.ctrl | ifc | ofc << 4 | static_cast<u32>(ipu::Busy(unit)) << 31;
  });
  memory.OnRead(ipu::kBp, [&unit](u32, u64) -> u64 {
    unit.Pump();
    const u32 ifc = static_cast<u32>(std::min<std::size_t>(unit.in_fifo.size(), 8));
    return unit.bp | ifc << 8 | static_cast<u64>(unit.bit_buffer.size()) << 16;
  });
  memory.OnRead(ipu::kTop, [&unit](u32, u64) -> u64 {
    unit.Pump();
    const u64 bits = ipu::TopBits(unit);
    return bits | (!ipu::TopAvailable(unit) || unit.busy ? u64{1} << 63 : 0);
  });
  // The upper word of IPU_TOP: a doubleword read of IPU_TOP takes its upper half from here
  // (after the lower word's pump), so its bit 31 is bit 63 of IPU_TOP.
  memory.OnRead(ipu::kTopHigh, [&unit](u32, u64) -> u64 {
    return !ipu::TopAvailable(unit) || unit.busy ? u64{1} << 31 : 0;
  });
  memory.OnWrite(ipu::kInFifo + 12, [&unit](u32, u64) {
    Quad q;
    std::memcpy(q.data(), ipu::RegisterBytes(ipu::kInFifo), 16);
    unit.in_fifo.push_back(q);
    unit.Pump();
  });
  memory.OnRead(ipu::kOutFifo, [&unit](u32, u64) -> u64 {
    unit.Pump();
    Quad q = {};
    if (!unit.out_fifo.empty()) {
      q = unit.out_fifo.front();
      unit.out_fifo.pop_front();
    }
    std::memcpy(ipu::RegisterBytes(ipu::kOutFifo + 4), &q[1], 12);
    unit.Pump();
    return q[0] | static_cast<u64>(q[1]) << 32;
  });
  memory.OnWrite(ipu::kToChcr, [&unit](u32, u64) {
    ipu::ToControl(unit);
    unit.Pump();
  });
  memory.OnWrite(ipu::kFromChcr, [&unit](u32, u64) {
    unit.from_active = (ipu::Reg(ipu::kFromChcr) & ipu::kStr) != 0;
    unit.Pump();
  });
}

u64 IpuDrainToChannel(std::vector<u8>* out, u64 count) {
  if (out == nullptr || count == 0) return 0;
  Ipu& unit = Unit();
  const u32 first_byte = unit.bp / 8;
  unit.bp = 0;
  u64 appended = 0;
  bool first = true;
  for (ipu::QuadQueue* queue : {&unit.bit_buffer, &unit.in_fifo}) {
    if (appended >= count || queue->empty()) continue;
    // The quadwords that bring the bytes to count or more (the first from its first byte), at
    // most those the queue holds, appended together.
    const u32 from = first ? first_byte : 0;
    const u64 wanted = count - appended;
    const u64 quads = std::min<u64>(wanted <= 16 - from ? 1 : 1 + (wanted - (16 - from) + 15) / 16, queue->size());
    const std::size_t bytes = 16 * quads - from;
    const std::size_t end = out->size();
    out->resize(end + bytes);
    queue->CopyBytes(from, bytes, out->data() + end);
    queue->DropFront(quads);
    appended += bytes;
    first = false;
  }
  if (unit.to_active && appended < count) {
    // The quadwords that bring the bytes to count or more, in runs.
    while (appended < count) {
      const u8* host;
      const u64 wanted = std::min<u64>((count - appended + 15) / 16, 0xFFFFFFFFu);
      const u32 got = unit.to.Take(static_cast<u32>(wanted), &host);
      if (got == 0) break;
      out->insert(out->end(), host, host + 16 * std::size_t{got});
      appended += 16 * u64{got};
    }
    unit.SyncToRegisters();
    if (appended < count) unit.EndTo();
  }
  unit.snapshot_valid = false;
  return appended;
}

void IpuResetState() {
  Ipu& unit = Unit();
  unit.Reset();
  unit.snapshot_valid = false;
}

}  // namespace zo2zori
