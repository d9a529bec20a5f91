// The command engine's view of the IPU's stream during one step: a private bit position over the
// bit buffer, the input FIFO and quadwords read ahead from a copy of IPU_TO, consuming nothing
// until the step commits. A read that the stream cannot satisfy throws NeedData.
//
// Within a quadword the bits go byte by byte in memory order, the most significant bit of each
// byte first. The reader keeps a window of two consecutive quadwords and loads the second only
// when a peek needs one of its bytes.
#pragma once

#include <algorithm>
#include <cstring>

#include "host/movie/ipu_unit.h"

namespace zo2zori::ipu {

class Ipu::Reader {
 public:
  // The bit buffer and the input FIFO stay as they are while the reader reads (a step changes
  // them only when it commits or gives up): their sizes are taken once.
  explicit Reader(Ipu& unit)
      : ipu(unit), pos(unit.bp), ahead(unit.ahead), source(unit.to), may_pull(unit.to_active),
        buffered_(unit.bit_buffer.size()), queued_(buffered_ + unit.in_fifo.size()) {
    ahead.clear();
  }

  // Quadword n of the stream: bit buffer, input FIFO, then read-ahead.
  const Quad& At(u64 n) {
    const u64 buffered = buffered_;
    if (n < buffered) return ipu.bit_buffer[n];
    const u64 queued = queued_;
    if (n < queued) return ipu.in_fifo[n - buffered];
    Fetch(n);
    return ahead[n - queued];
  }

  // The next k bits (1 to 32), the first stream bit most significant; nothing consumed.
  u32 Peek(u32 k) {
    const u64 q = pos >> 7;
    if (q != window_) Slide(q);
    const u32 offset = static_cast<u32>(pos & 127);
    if (offset + k > 128 && !second_) Load(1, At(window_ + 1));
    const u32 i = offset >> 6, s = offset & 63;
    u64 bits = words_[i] << s;
    if (s != 0) bits |= words_[i + 1] >> (64 - s);
    return static_cast<u32>(bits >> (64 - k));
  }
  // The bits the window holds from the bit position on, up to 64 (the first stream bit most
  // significant, the bits past them 0), and how many; nothing is waited for (the move to the next
  // quadword a peek would make first is made when the window holds it, and the window's second
  // half is loaded only where the stream holds that quadword without a wait). Given by value, so
  // that a caller's copy can stay in registers.
  struct HeldBits {
    u64 bits;
    u32 count;
  };
  HeldBits Held() {
    const u64 q = pos >> 7;
    if (q != window_) {
      if (!second_ || q != window_ + 1) return {0, 0};
      SlideOn();
    }
    const u32 offset = static_cast<u32>(pos & 127);
    if (offset > 64 && !second_) [[unlikely]] TryLoadSecond();
    const u32 i = offset >> 6, s = offset & 63;
    u64 window = words_[i] << s;
    if (s != 0) window |= words_[i + 1] >> (64 - s);
    return {window, std::min((second_ ? 256u : 128u) - offset, 64u)};
  }
  u32 Read(u32 k) {
    const u32 v = Peek(k);
    pos += k;
    return v;
  }
  void Skip(u64 k) { pos += k; }
  // n whole bytes (from any bit position) into out.
  void ReadBytes(u8* out, u32 n) {
    u32 i = 0;
    if ((pos & 7) == 0) {
      // On a byte boundary: the quadwords up to the last byte's are read (ahead as At reads them,
      // in runs), then the bytes copied out of the bit buffer, the input FIFO and the read-ahead.
      if (n == 0) return;
      const u64 first = pos >> 3;
      Fetch((first + n - 1) >> 4);
      CopyBytes(first, out, n);
      pos += 8 * u64{n};
      return;
    }
    for (; i + 4 <= n; i += 4) {
      const u32 v = Read(32);
      out[i] = static_cast<u8>(v >> 24);
      out[i + 1] = static_cast<u8>(v >> 16);
      out[i + 2] = static_cast<u8>(v >> 8);
      out[i + 3] = static_cast<u8>(v);
    }
    for (; i < n; ++i) out[i] = static_cast<u8>(Read(8));
  }

  Ipu& ipu;
  u64 pos;
  std::vector<Quad>& ahead;
  Source source;
  bool may_pull;
  bool starved = false;

 private:
  static u64 BigEndian(u32 low, u32 high) {
    return __builtin_bswap64(static_cast<u64>(low) | static_cast<u64>(high) << 32);
  }
  void Load(u32 slot, const Quad& q) {
    words_[2 * slot] = BigEndian(q[0], q[1]);
    words_[2 * slot + 1] = BigEndian(q[2], q[3]);
    if (slot == 1) second_ = true;
  }
  void Slide(u64 q) {
    if (second_ && q == window_ + 1) {
      SlideOn();
      return;
    }
    Load(0, At(q));
    words_[2] = words_[3] = 0;
    second_ = false;
    window_ = q;
  }
  // The window moved on by one quadword, to the one its second half holds (no call, so that a
  // caller's registers stay as they are).
  [[gnu::always_inline]] void SlideOn() {
    words_[0] = words_[2];
    words_[1] = words_[3];
    words_[2] = words_[3] = 0;
    second_ = false;
    ++window_;
  }
  // The window's second half loaded where the stream holds its quadword without a wait: read
  // already, or in IPU_TO's current block (then taken in a run of up to 8). Nothing waits, faults
  // or reads a tag; otherwise the half stays empty for a peek to load.
  [[gnu::noinline]] void TryLoadSecond() {
    const u64 next = window_ + 1;
    const u64 queued = queued_;
    while (next >= queued && next - queued >= ahead.size()) {
      if (!may_pull || starved || ahead.size() >= kMaxReadAhead) return;
      const u64 wanted =
          std::min<u64>(std::max<u64>(next - queued + 1 - ahead.size(), 8), kMaxReadAhead - ahead.size());
      const u8* host;
      const u32 got = source.TakeReady(static_cast<u32>(wanted), &host);
      if (got == 0) return;
      const Quad* run = reinterpret_cast<const Quad*>(host);
      ahead.insert(ahead.end(), run, run + got);
    }
    Load(1, At(next));
  }
  static void NoteReadAheadLimit();
  // Reads ahead up to stream quadword `last` (at or past the input FIFO's end), taking IPU_TO's
  // quadwords in runs: NeedData where IPU_TO is idle or has no more, or at the read-ahead limit.
  void Fetch(u64 last) {
    const u64 queued = queued_;
    if (last < queued) return;
    while (last - queued >= ahead.size()) {
      if (!may_pull || starved) throw NeedData{};
      if (ahead.size() >= kMaxReadAhead) {
        NoteReadAheadLimit();
        throw NeedData{};
      }
      const u64 wanted = std::min<u64>(last - queued + 1 - ahead.size(), kMaxReadAhead - ahead.size());
      const u8* host;
      const u32 got = source.Take(static_cast<u32>(wanted), &host);
      if (got == 0) {
        starved = true;
        throw NeedData{};
      }
      const Quad* run = reinterpret_cast<const Quad*>(host);
      ahead.insert(ahead.end(), run, run + got);
    }
  }
  // count bytes of the stream from byte `first` on (all of them read already) into out.
  void CopyBytes(u64 first, u8* out, u32 count) {
    const u64 buffered = 16 * buffered_, queued = 16 * queued_;
    u32 i = 0;
    if (first < buffered) {
      const u32 c = static_cast<u32>(std::min<u64>(count, buffered - first));
      ipu.bit_buffer.CopyBytes(first, c, out);
      i = c;
    }
    if (i < count && first + i < queued) {
      const u32 c = static_cast<u32>(std::min<u64>(count - i, queued - (first + i)));
      ipu.in_fifo.CopyBytes(first + i - buffered, c, out + i);
      i += c;
    }
    if (i < count) std::memcpy(out + i, reinterpret_cast<const u8*>(ahead.data()) + (first + i - queued), count - i);
  }

  u64 buffered_;           // quadwords in the bit buffer
  u64 queued_;             // ... and in the input FIFO
  u64 window_ = ~u64{0};  // the stream quadword in the first half of the window
  bool second_ = false;   // the second half holds quadword window_ + 1
  u64 words_[4] = {};     // the window, big-endian
};

}  // namespace zo2zori::ipu
