// The guest C library from 0x29d2d8 to 0x2a03e7: the library's stream records and their set-up,
// walk and descriptor routines; the boundary-tag allocator with its top extension and heap-break
// wrapper; the memory and string family with its quadword and doubleword paths; the random
// generator and the front ends of formatted output and input; and the formatted-output engine
// 0x29eed0, the one function here in the per-instruction form.
//
// Records used here by byte offset (other translated code shares them):
//  - LibcReentRecord (its address is the word at 0x430abc): +0 error number, +8 standard output
//    stream, +56 streams ready, +60 clean-up routine, +88 random state, +472 the built-in stream
//    group (next, count, array), +484/+572/+660 the three standard streams.
//  - LibcStream, 88 bytes: +0 pos, +4 read left, +8 write left, +12 flags (s16), +14 descriptor
//    (s16), +16 buffer base, +20 buffer size, +24 line-buffer count, +28 cookie, +32/+36/+40/+44
//    read, write, seek and close routines, +48 push-back base, +52 its size, +68 line base, +72
//    its size, +76 block size, +80 offset, +84 the state record.
//  - Chunks of the allocator: +0 previous size, +4 size with the previous-in-use bit 0, +8/+12
//    bin links; the allocator's bins and counters lie at 0x430ac0-0x430ef3.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- registers ----


// The argument save area of a front end: the registers from first (the one after the fixed
// arguments) up to t3, their low 64 bits in consecutive 8-byte slots from at.
inline void SaveArguments(Context& c, u32 at, unsigned first) {
  for (unsigned r = first; r <= kT3; ++r, at += 8) Write64(at, c.gpr[r]);
}

// The 96-byte frame of the stream walk and the allocation routine keeps s0-s4 and ra at sp+0,
// +16, +32, +48, +64 and +80 (8 bytes each).
inline void KeepInFrame(Context& c, u32 sp) {
  for (unsigned r = kS0; r <= kS4; ++r) Write64(sp + 16 * (r - kS0), c.gpr[r]);
  Write64(sp + 80, c.gpr[kRa]);
}
inline void ReloadFromFrame(Context& c, u32 sp) {
  for (unsigned r = kS0; r <= kS4; ++r) c.gpr[r] = ReadU64(sp + 16 * (r - kS0));
  c.gpr[kRa] = ReadU64(sp + 80);
}

// ---- guest data of the library ----

// game::kReentWord: the word holding the state record's address
inline u32 Reent() { return static_cast<u32>(ReadU32(game::kReentWord)); }

// LibcStream fields.
constexpr u32 kPos = 0, kReadLeft = 4, kWriteLeft = 8, kFlags = 12, kDescriptor = 14, kBufBase = 16,
              kBufSize = 20, kLineBufSize = 24, kCookie = 28, kReadFn = 32, kWriteFn = 36, kSeekFn = 40,
              kCloseFn = 44, kUngetBase = 48, kUngetSize = 52, kLineBase = 68, kLineSize = 72, kOffset = 80,
              kData = 84;
// LibcReentRecord fields.
constexpr u32 kErrorNumber = 0, kStdoutStream = 8, kStreamsReady = 56, kCleanupFn = 60, kRandState = 88,
              kFirstGroup = 472;

// ---- word tests of the string family ----

constexpr u64 kLowBytes = 0x0101010101010101ull;
constexpr u64 kHighBits = 0x8080808080808080ull;
inline bool HasZeroByte(u64 x) { return ((x - kLowBytes) & ~x & kHighBits) != 0; }

inline bool HasZeroByte(Quad q) { return HasZeroByte(q.lo) || HasZeroByte(q.hi); }
// A doubleword access: the aligned 8 bytes that hold the address.
inline u64 LoadDouble(u32 a) { return ReadU64(a & ~7u); }
inline void StoreDouble(u32 a, u64 v) { Write64(a & ~7u, v); }

// ---- the allocator's data ----

constexpr u32 kBins = 0x430ac0;           // bin i is the pseudo-chunk at kBins + 8 i
constexpr u32 kInitialTop = 0x430ac0;
constexpr u32 kMinChunk = 16;

inline u32 Bin(u32 index) { return kBins + 8 * index; }
inline u32 Forward(u32 chunk) { return static_cast<u32>(ReadU32(chunk + 8)); }
inline u32 Backward(u32 chunk) { return static_cast<u32>(ReadU32(chunk + 12)); }
inline u32 ChunkSize(u32 chunk) { return static_cast<u32>(ReadU32(chunk + 4)) & ~3u; }
inline void SetHead(u32 chunk, u32 word) { Write32(chunk + 4, word); }
inline void SetInUseAt(u32 chunk, u32 size) {
  const u32 next = chunk + size + 4;
  Write32(next, static_cast<u32>(ReadU32(next)) | 1);
}
inline void Unlink(u32 chunk) {
  const u32 fd = Forward(chunk);
  const u32 bk = Backward(chunk);
  Write32(fd + 12, bk);
  Write32(bk + 8, fd);
}
// game::kBlockMap: bin 0's size word
inline void MarkBlock(u32 index) {
  Write32(game::kBlockMap, static_cast<u32>(ReadU32(game::kBlockMap)) | (1u << (index / 4)));
}

u32 BinIndex(u32 size) {
  if (size < 512) return size >> 3;
  const u32 k = size >> 9;
  if (k <= 4) return 56 + (size >> 6);
  if (k <= 20) return 91 + (size >> 9);
  if (k <= 84) return 110 + (size >> 12);
  if (k <= 340) return 119 + (size >> 15);
  if (k <= 1364) return 124 + (size >> 18);
  return 126;
}

// The split rest r of size rest becomes the last remainder.
void MakeLastRemainder(u32 rest_chunk, u32 rest) {
  // game::kTopWord: bin 1's pseudo-chunk
  Write32(game::kTopWord + 8, rest_chunk);
  Write32(game::kTopWord + 12, rest_chunk);
  Write32(rest_chunk + 8, game::kTopWord);
  Write32(rest_chunk + 12, game::kTopWord);
  SetHead(rest_chunk, rest | 1);
  Write32(rest_chunk + rest, rest);
}

// Files a free chunk into the bin of its size (small bins at the front, large bins in size order).
void FileIntoBin(Context& c, u32 chunk, u32 size) {
  u32 bk;
  u32 fd;
  if (size < 512) {
    const u32 index = size >> 3;
    MarkBlock(index);
    bk = Bin(index);
    fd = Forward(bk);
  } else {
    const u32 index = BinIndex(size);
    bk = Bin(index);
    fd = Forward(bk);
    if (fd == bk) {
      MarkBlock(index);
    } else {
      while (fd != bk && size < ChunkSize(fd)) {
        lifted::LoopHead(c, 0x29dbb8);
        fd = Forward(fd);
      }
      bk = Backward(fd);
    }
  }
  Write32(chunk + 12, bk);
  Write32(chunk + 8, fd);
  Write32(bk + 8, chunk);
  Write32(fd + 12, chunk);
}

}  // namespace

// ============================================================================================
// Streams
// ============================================================================================

// Sets up one descriptor stream: a0 = stream, a1 = flags, a2 = descriptor, a3 = state record.
void F_0029D2D8(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  Write32(s + kData, Lo(c, kA3));
  Write16(s + kFlags, Lo(c, kA1));
  Write16(s + kDescriptor, Lo(c, kA2));
  Write32(s + kReadFn, 0x29e3b0);
  Write32(s + kWriteFn, 0x29e418);
  Write32(s + kSeekFn, 0x29e498);
  Write32(s + kCloseFn, 0x29e500);
  Write32(s + kPos, 0);
  Write32(s + kReadLeft, 0);
  Write32(s + kWriteLeft, 0);
  Write32(s + kBufBase, 0);
  Write32(s + kLineBufSize, 0);
  Write32(s + kCookie, s);
}

// Allocates a group of a1 free stream records: v0 = the group or 0.
void F_0029D330(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 n = Lo(c, kA1);
  Set(c, kA1, n * 88 + 12);
  CallFrom(c, 0x29d350, game::kMalloc);
  const u32 g = Lo(c, kV0);
  if (g != 0) {
    Write32(g + 4, n);
    Write32(g + 0, 0);
    Write32(g + 8, g + 12);
    Set(c, kA0, g + 12);
    Set(c, kA1, 0);
    Set(c, kA2, n * 88);
    CallFrom(c, 0x29d37c, game::kFill);
  }
  Set(c, kV0, g);
}

// Finds and reserves a free stream record of the state record a0: v0 = the record or 0.
void F_0029D3A0(lifted::Context& c) {
  const Frame frame(c, 48);
  const u32 r = Lo(c, kA0);
  if (ReadS32(r + kStreamsReady) == 0) {
    Set(c, kA0, r);
    CallFrom(c, 0x29d3c0, 0x29d4a0);
  }
  u32 group = r + kFirstGroup;
  u32 taken = 0;
  for (;;) {
    const i32 count = static_cast<i32>(ReadS32(group + 4));
    u32 record = static_cast<u32>(ReadU32(group + 8));
    if (count >= 1) {
      for (i32 i = 0; i < count; ++i, record += 88) {
        lifted::LoopHead(c, 0x29d3e8);
        if (ReadS16(record + kFlags) == 0) {
          taken = record;
          break;
        }
      }
      if (taken != 0) break;
      lifted::LoopHead(c, 0x29d3fc);
    }
    if (ReadU32(group + 0) == 0) {
      Set(c, kA0, r);
      Set(c, kA1, 4);
      CallFrom(c, 0x29d418, 0x29d330);
      Write32(group + 0, Lo(c, kV0));
      if (Lo(c, kV0) == 0) {
        Write32(r + kErrorNumber, 12);
        break;
      }
    }
    group = static_cast<u32>(ReadU32(group + 0));
    lifted::LoopHead(c, 0x29d3dc);
  }
  if (taken != 0) {
    Write16(taken + kFlags, 1);
    Write16(taken + kDescriptor, 0xffff);
    Write32(taken + kData, r);
    Write32(taken + kPos, 0);
    Write32(taken + kWriteLeft, 0);
    Write32(taken + kReadLeft, 0);
    Write32(taken + kBufBase, 0);
    Write32(taken + kBufSize, 0);
    Write32(taken + kLineBufSize, 0);
    Write32(taken + kUngetBase, 0);
    Write32(taken + kUngetSize, 0);
    Write32(taken + kLineBase, 0);
    Write32(taken + kLineSize, 0);
  }
  Set(c, kV0, taken);
}

// The clean-up routine: flushes every stream in use of the state record a0 through the walk.
void F_0029D480(lifted::Context& c) {
  Set(c, kA1, 0x2a28b0);
  lifted::TailCall(c, 0x29d530);
}

// The same for the state record at 0x430abc.
void F_0029D490(lifted::Context& c) {
  Set(c, kA0, Reent());
  lifted::TailCall(c, 0x29d480);
}

// Sets up the standard streams of the state record a0 (its callers test streams_ready).
void F_0029D4A0(lifted::Context& c) {
  const Frame frame(c, 48);
  const u32 r = Lo(c, kA0);
  Write32(r + kCleanupFn, 0x29d480);
  Write32(r + kStreamsReady, 1);
  // Standard input (read), output (write, line buffered) and error (write, unbuffered).
  for (u32 descriptor = 0; descriptor < 3; ++descriptor) {
    Set(c, kA0, r + 484 + 88 * descriptor);
    Set(c, kA1, descriptor == 0 ? 4 : descriptor == 1 ? 9 : 10);
    Set(c, kA2, descriptor);
    Set(c, kA3, r);
    CallFrom(c, 0x29d4c8 + 0x18 * descriptor, 0x29d2d8);
  }
  Write32(r + 480, r + 484);
  Write32(r + 476, 3);
  Write32(r + 472, 0);
  Set(c, kV0, 3);
}

// Calls the routine a1 for every stream in use of the state record a0: v0 = OR of its results.
void F_0029D530(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 routine = Lo(c, kA1);
  if (r + kFirstGroup == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 sp = OpenFrame(c, 96);
  KeepInFrame(c, sp);
  u64 result = 0;
  for (u32 group = r + kFirstGroup; group != 0; group = static_cast<u32>(ReadU32(group + 0))) {
    lifted::LoopHead(c, 0x29d560);
    const i32 count = static_cast<i32>(ReadS32(group + 4));
    u32 record = static_cast<u32>(ReadU32(group + 8));
    for (i32 i = 0; i < count; ++i, record += 88) {
      lifted::LoopHead(c, 0x29d570);
      if (ReadS16(record + kFlags) != 0) {
        Set(c, kA0, record);
        CallFrom(c, 0x29d598, routine);
        result |= c.gpr[kV0];
      }
    }
  }
  c.gpr[kV0] = result;
  ReloadFromFrame(c, sp);
  CloseFrame(c, 96);
}

// ============================================================================================
// Allocator
// ============================================================================================

// Extends the top chunk through the heap break: a0 = state record, a1 = the chunk size needed.
void F_0029D5C8(lifted::Context& c) {
  const Frame frame(c, 160);
  const u32 r = Lo(c, kA0);
  const u32 nb = Lo(c, kA1);
  // game::kTopWord: bin 0's forward link
  const u32 old_top = static_cast<u32>(ReadU32(game::kTopWord));
  const u32 old_size = ChunkSize(old_top);
  const u32 old_end = old_top + old_size;
  u32 request = nb + static_cast<u32>(ReadU64(game::kTopPad)) + kMinChunk;
  if (static_cast<u32>(ReadU32(game::kBreakBase)) != 0xffffffffu) request = (request + 4095) & ~4095u;
  Set(c, kA0, r);
  Set(c, kA1, request);
  CallFrom(c, 0x29d628, 0x29e1e8);
  u32 brk = Lo(c, kV0);
  if (brk == 0xffffffffu) return;
  if (brk < old_end) {
    if (old_top != kInitialTop) return;
    lifted::LoopHead(c, 0x29d694);
  }
  Write32(game::kHeapTotal, static_cast<u32>(ReadU32(game::kHeapTotal)) + request);
  if (brk == old_end) {
    SetHead(old_top, (old_size + request) | 1);
  } else {
    if (static_cast<u32>(ReadU32(game::kBreakBase)) == 0xffffffffu) {
      Write32(game::kBreakBase, brk);
    } else {
      Write32(game::kHeapTotal, static_cast<u32>(ReadU32(game::kHeapTotal)) + (brk - old_end));
    }
    u32 correction = 0;
    if (((brk + 8) & 15) != 0) {
      correction = 16 - ((brk + 8) & 15);
      brk += correction;
    }
    correction += 4096 - ((brk + request) & 4095);
    Set(c, kA0, r);
    Set(c, kA1, correction);
    CallFrom(c, 0x29d710, 0x29e1e8);
    const u32 second = Lo(c, kV0);
    if (second == 0xffffffffu) return;
    Write32(game::kHeapTotal, static_cast<u32>(ReadU32(game::kHeapTotal)) + correction);
    Write32(game::kTopWord, brk);
    SetHead(brk, (second - brk + correction) | 1);
    if (old_top != kInitialTop) {
      if (old_size < kMinChunk) {
        SetHead(brk, 1);
        return;
      }
      const u32 shrunk = (old_size - 12) & ~15u;
      SetHead(old_top, (static_cast<u32>(ReadU32(old_top + 4)) & 1) | shrunk);
      Write32(old_top + shrunk + 4, 5);
      Write32(old_top + shrunk + 8, 5);
      if (shrunk >= kMinChunk) {
        Set(c, kA0, r);
        Set(c, kA1, old_top + 8);
        CallFrom(c, 0x29d7a8, game::kFree2A2AD8);
      }
    }
  }
  lifted::LoopHead(c, 0x29d7bc);
  const u64 total = S32(static_cast<u32>(ReadU32(game::kHeapTotal)));
  if (total > ReadU64(game::kMaxTotal)) Write64(game::kMaxTotal, total);
  if (total > ReadU64(game::kMaxTotal2)) Write64(game::kMaxTotal2, total);
}

// Allocates a1 bytes for the state record a0: v0 = 16-byte aligned memory, or 0.
void F_0029D820(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 bytes = Lo(c, kA1);
  // Requests this large no longer fit the 32-bit size arithmetic: nothing is touched.
  if (bytes >= 0x7fffffedu) {
    Set(c, kV0, 0);
    return;
  }
  const u32 sp = OpenFrame(c, 96);
  KeepInFrame(c, sp);
  auto finish = [&](u32 result) {
    Set(c, kA0, r);
    CallFrom(c, 0x29df80, game::kHeapUnlock);
    Set(c, kV0, result);
    ReloadFromFrame(c, sp);
    CloseFrame(c, 96);
  };

  Set(c, kA0, r);
  CallFrom(c, 0x29d85c, game::kLock);
  const u32 nb = bytes + 19 >= 31 ? (bytes + 19) & ~15u : kMinChunk;

  // The exact bin (small requests) or the bin of the size range (large ones).
  u32 idx;
  if (nb < 504) {
    idx = nb >> 3;
    const u32 bin = Bin(idx);
    const u32 victim = Backward(bin);
    if (victim != bin) {
      const u32 size = ChunkSize(victim);
      Unlink(victim);
      SetInUseAt(victim, size);
      return finish(victim + 8);
    }
    idx += 2;
  } else {
    idx = BinIndex(nb);
    const u32 bin = Bin(idx);
    bool too_big = false;
    for (u32 victim = Backward(bin); victim != bin; victim = Backward(victim)) {
      lifted::LoopHead(c, 0x29d964);
      const u32 size = ChunkSize(victim);
      const i32 rest = static_cast<i32>(size - nb);
      if (rest >= static_cast<i32>(kMinChunk)) {
        lifted::LoopHead(c, 0x29d9b0);
        too_big = true;
        break;
      }
      if (rest >= 0) {
        Unlink(victim);
        SetInUseAt(victim, size);
        return finish(victim + 8);
      }
    }
    if (!too_big) ++idx;
  }

  // The last remainder.
  const u32 last = Forward(game::kTopWord);
  if (last != game::kTopWord) {
    const u32 size = ChunkSize(last);
    const i32 rest = static_cast<i32>(size - nb);
    if (rest >= static_cast<i32>(kMinChunk)) {
      SetHead(last, nb | 1);
      MakeLastRemainder(last + nb, static_cast<u32>(rest));
      return finish(last + 8);
    }
    Write32(game::kTopWord + 8, game::kTopWord);
    Write32(game::kTopWord + 12, game::kTopWord);
    if (rest >= 0) {
      SetInUseAt(last, size);
      return finish(last + 8);
    }
    FileIntoBin(c, last, size);
    lifted::LoopHead(c, 0x29dbf8);
  }

  // The bins of larger sizes, a block of four bins at a time.
  u32 block = 1u << (idx / 4);
  if (block <= static_cast<u32>(ReadU32(game::kBlockMap))) {
    if ((block & static_cast<u32>(ReadU32(game::kBlockMap))) == 0) {
      idx = (idx & ~3u) + 4;
      block <<= 1;
      while ((block & static_cast<u32>(ReadU32(game::kBlockMap))) == 0) {
        lifted::LoopHead(c, 0x29dc50);
        idx += 4;
        block <<= 1;
      }
    }
    for (;;) {
      lifted::LoopHead(c, 0x29dc80);
      u32 start = idx;
      do {
        lifted::LoopHead(c, 0x29dc90);
        const u32 bin = Bin(idx);
        bool nonempty = false;
        for (u32 victim = Backward(bin); victim != bin; victim = Backward(victim)) {
          lifted::LoopHead(c, 0x29dca8);
          nonempty = true;
          const u32 size = ChunkSize(victim);
          const i32 rest = static_cast<i32>(size - nb);
          if (rest >= static_cast<i32>(kMinChunk)) {
            SetHead(victim, nb | 1);
            Unlink(victim);
            MakeLastRemainder(victim + nb, static_cast<u32>(rest));
            return finish(victim + 8);
          }
          if (rest >= 0) {
            SetInUseAt(victim, size);
            Unlink(victim);
            return finish(victim + 8);
          }
        }
        if (nonempty) lifted::LoopHead(c, 0x29dcf8);
        if (idx < 63) ++idx;
      } while ((++idx & 3) != 0);

      // Clear the block's bit when every bin of it is empty.
      for (;;) {
        lifted::LoopHead(c, 0x29dd20);
        if ((start & 3) == 0) {
          Write32(game::kBlockMap, static_cast<u32>(ReadU32(game::kBlockMap)) & ~block);
          break;
        }
        --start;
        if (Forward(Bin(start)) != Bin(start)) break;
      }

      block <<= 1;
      if (block > static_cast<u32>(ReadU32(game::kBlockMap)) || block == 0) {
        lifted::LoopHead(c, 0x29dda4);
        break;
      }
      while ((block & static_cast<u32>(ReadU32(game::kBlockMap))) == 0) {
        lifted::LoopHead(c, 0x29dd60);
        idx += 4;
        block <<= 1;
      }
    }
  }

  // The top chunk, extended once when it falls short.
  u32 top = static_cast<u32>(ReadU32(game::kTopWord));
  i32 rest = static_cast<i32>(ChunkSize(top) - nb);
  if (rest < static_cast<i32>(kMinChunk)) {
    lifted::LoopHead(c, 0x29de10);
    Set(c, kA0, r);
    Set(c, kA1, nb);
    CallFrom(c, 0x29de18, 0x29d5c8);
    top = static_cast<u32>(ReadU32(game::kTopWord));
    rest = static_cast<i32>(ChunkSize(top) - nb);
    if (rest < static_cast<i32>(kMinChunk)) return finish(0);
  }
  lifted::LoopHead(c, 0x29df40);
  SetHead(top, nb | 1);
  Write32(game::kTopWord, top + nb);
  SetHead(top + nb, static_cast<u32>(rest) | 1);
  finish(top + 8);
}

// ============================================================================================
// Memory and string routines
// ============================================================================================

// Memory copy: a0 = destination, a1 = source, a2 = count; v0 = destination, v1 = its end.
void F_0029DF98(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  u32 s = Lo(c, kA1);
  u64 n = c.gpr[kA2];
  if (n >= 32 && (d & 15) == 0 && (s & 15) == 0) {
    do {
      lifted::LoopHead(c, 0x29dfbc);
      const Quad q0 = LoadQuad(s);
      const Quad q1 = LoadQuad(s + 16);
      StoreQuad(d, q0);
      StoreQuad(d + 16, q1);
      n -= 32;
      d += 32;
      s += 32;
    } while (n > 31);
    if (n >= 8) {
      do {
        lifted::LoopHead(c, 0x29dff4);
        StoreDouble(d, LoadDouble(s));
        n -= 8;
        d += 8;
        s += 8;
      } while (n > 7);
    }
  }
  for (u32 left = static_cast<u32>(n); left != 0; --left) {
    lifted::LoopHead(c, 0x29e024);
    Write8(d, static_cast<u32>(ReadU8(s)));
    ++d;
    ++s;
  }
  c.gpr[kV0] = c.gpr[kA0];
  Set(c, kV1, d);
}

// Memory fill: a0 = destination, a1 = byte, a2 = count; v0 = destination, v1 = its end.
void F_0029E048(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  const u32 byte = Lo(c, kA1) & 0xff;
  u64 n = c.gpr[kA2];
  if (n >= 8 && (d & 15) == 0) {
    const u64 pattern = byte * kLowBytes;
    if (n >= 32) {
      do {
        lifted::LoopHead(c, 0x29e084);
        StoreQuad(d, {pattern, pattern});
        StoreQuad(d + 16, {pattern, pattern});
        n -= 32;
        d += 32;
      } while (n > 31);
    }
    for (;;) {
      lifted::LoopHead(c, 0x29e0b4);
      if (n < 8) break;
      StoreDouble(d, pattern);
      n -= 8;
      d += 8;
    }
  }
  for (u32 left = static_cast<u32>(n); left != 0; --left) {
    lifted::LoopHead(c, 0x29e0e4);
    Write8(d, byte);
    ++d;
  }
  c.gpr[kV0] = c.gpr[kA0];
  Set(c, kV1, d);
}

// The empty lock and unlock routines of the allocator.
void F_0029E108(lifted::Context&) {}
void F_0029E110(lifted::Context&) {}

// ============================================================================================
// Random numbers, formatted I/O front ends
// ============================================================================================

// Prints to the standard output of the state record a0: a1 = format, a2.. = arguments.
void F_0029E118(lifted::Context& c) {
  const Frame frame(c, 128);
  const u32 sp = frame.Sp();
  SaveArguments(c, sp + 80, kA2);
  const u32 r = Lo(c, kA0);
  const u32 format = Lo(c, kA1);
  Set(c, kA0, r);
  Set(c, kA1, static_cast<u32>(ReadU32(r + kStdoutStream)));
  Set(c, kA2, format);
  Set(c, kA3, sp + 80);
  CallFrom(c, 0x29e140, game::kEngineStart);
}

// Prints to standard output: a0 = format, a1.. = arguments.
void F_0029E158(lifted::Context& c) {
  const Frame frame(c, 144);
  const u32 sp = frame.Sp();
  SaveArguments(c, sp + 88, kA1);
  const u32 format = Lo(c, kA0);
  const u32 r = Reent();
  Write32(static_cast<u32>(ReadU32(r + kStdoutStream)) + kData, r);
  Set(c, kA0, static_cast<u32>(ReadU32(r + kStdoutStream)));
  Set(c, kA1, format);
  Set(c, kA2, sp + 88);
  CallFrom(c, 0x29e190, 0x29ee58);
}

// Seeds the generator with a0.
void F_0029E1A8(lifted::Context& c) { Write32(Reent() + kRandState, Lo(c, kA0)); }

// The next pseudo-random number: v0 = 0 to 0x7fffffff, v1 = the new state.
void F_0029E1B8(lifted::Context& c) {
  const u32 r = Reent();
  const u32 s = static_cast<u32>(ReadU32(r + kRandState)) * 1103515245u + 12345u;
  Write32(r + kRandState, s);
  Set(c, kV0, s & 0x7fffffffu);
  Set(c, kV1, s);
}

// The heap-break wrapper: a0 = state record, a1 = increment; v0 = v1 = the old break or -1.
void F_0029E1E8(lifted::Context& c) {
  const Frame frame(c, 48);
  const u32 r = Lo(c, kA0);
  // game::kKernelErrno: the kernel library's own error number word
  Write32(game::kKernelErrno, 0);
  c.gpr[kA0] = c.gpr[kA1];
  CallFrom(c, 0x29e200, 0x283758);
  const u32 result = Lo(c, kV0);
  if (result == 0xffffffffu) {
    const u32 e = static_cast<u32>(ReadU32(game::kKernelErrno));
    if (e != 0) Write32(r + kErrorNumber, e);
  }
  Set(c, kV0, result);
  Set(c, kV1, result);
}

namespace {

// The string stream of the buffer print front ends at sp + 0.
void BuildStringStream(u32 sp, u32 destination, u32 reent) {
  Write16(sp + kFlags, 0x208);
  Write32(sp + kBufBase, destination);
  Write32(sp + kPos, destination);
  Write32(sp + kBufSize, 0x7fffffff);
  Write32(sp + kWriteLeft, 0x7fffffff);
  Write32(sp + kData, reent);
}

// The wrapper call of a buffer print and the terminating zero at the stream's pos.
void PrintIntoStream(Context& c, u32 sp, u32 format, u32 slots, u32 site) {
  Set(c, kA0, sp);
  Set(c, kA1, format);
  Set(c, kA2, slots);
  CallFrom(c, site, 0x29ee58);
  const u32 end = static_cast<u32>(ReadU32(sp + kPos));
  Write8(end, 0);
  Set(c, kV1, end);
}

}  // namespace

// Prints into a buffer with the given state record: a0 = state record, a1 = destination,
// a2 = format, a3.. = arguments; the text is terminated.
void F_0029E248(lifted::Context& c) {
  const Frame frame(c, 224);
  const u32 sp = frame.Sp();
  SaveArguments(c, sp + 184, kA3);
  BuildStringStream(sp, Lo(c, kA1), Lo(c, kA0));
  PrintIntoStream(c, sp, Lo(c, kA2), sp + 184, 0x29e288);
}

// Prints into a buffer: a0 = destination, a1 = format, a2.. = arguments; the text is terminated.
void F_0029E2B0(lifted::Context& c) {
  const Frame frame(c, 224);
  const u32 sp = frame.Sp();
  SaveArguments(c, sp + 176, kA2);
  BuildStringStream(sp, Lo(c, kA0), Reent());
  PrintIntoStream(c, sp, Lo(c, kA1), sp + 176, 0x29e2f4);
}

// The read routine of input string streams: there is no more input.
void F_0029E320(lifted::Context& c) { Set(c, kV0, 0); }

// Formatted input from a string: a0 = text, a1 = format, a2.. = pointers.
void F_0029E328(lifted::Context& c) {
  const Frame frame(c, 240);
  const u32 sp = frame.Sp();
  SaveArguments(c, sp + 192, kA2);
  const u32 text = Lo(c, kA0);
  const u32 format = Lo(c, kA1);
  Write16(sp + kFlags, 4);
  Write32(sp + kPos, text);
  Write32(sp + kBufBase, text);
  Set(c, kA0, text);
  CallFrom(c, 0x29e364, game::kStringLength);
  Write32(sp + kBufSize, Lo(c, kV0));
  Write32(sp + kReadLeft, Lo(c, kV0));
  Write32(sp + kData, Reent());
  Write32(sp + kReadFn, 0x29e320);
  Write32(sp + kUngetBase, 0);
  Write32(sp + kLineBase, 0);
  Set(c, kA0, sp);
  Set(c, kA1, format);
  Set(c, kA2, sp + 192);
  CallFrom(c, 0x29e39c, game::kScanStart);
}

// ---- the four routines of descriptor streams ----

namespace {

// Calls the descriptor operation op from site with a0 = the stream's state record and a1 = its
// descriptor, sign-extended; the operation's own arguments are already in a2 and a3.
void CallDescriptorOp(Context& c, u32 s, u32 site, u32 op) {
  Set(c, kA0, static_cast<u32>(ReadU32(s + kData)));
  c.gpr[kA1] = ReadS16(s + kDescriptor);
  CallFrom(c, site, op);
}

}  // namespace

// Read: a0 = stream, a1 = buffer, a2 = length; v0 = bytes read or negative.
void F_0029E3B0(lifted::Context& c) {
  const Frame frame(c, 32);
  const u32 s = Lo(c, kA0);
  c.gpr[kA3] = c.gpr[kA2];
  c.gpr[kA2] = c.gpr[kA1];
  CallDescriptorOp(c, s, 0x29e3d0, 0x2a4820);
  const u32 result = Lo(c, kV0);
  if (static_cast<i32>(result) < 0) {
    SetStreamFlags(s, StreamFlags(s) & ~0x1000u);
  } else {
    Write32(s + kOffset, static_cast<u32>(ReadU32(s + kOffset)) + result);
  }
  Set(c, kV0, result);
}

// Write: a0 = stream, a1 = buffer, a2 = length; v0 = bytes written or negative.
void F_0029E418(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 s = Lo(c, kA0);
  const u64 buffer = c.gpr[kA1];
  const u64 length = c.gpr[kA2];
  if ((StreamFlags(s) & 0x100) != 0) {
    Set(c, kA2, 0);
    Set(c, kA3, 2);
    CallDescriptorOp(c, s, 0x29e440, 0x2a3430);
  }
  SetStreamFlags(s, StreamFlags(s) & ~0x1000u);
  c.gpr[kA2] = buffer;
  c.gpr[kA3] = length;
  CallDescriptorOp(c, s, 0x29e470, 0x2a12e0);
  Set(c, kV0, Lo(c, kV0));
}

// Seek: a0 = stream, a1 = offset, a2 = origin; v0 = the new offset or -1.
void F_0029E498(lifted::Context& c) {
  const Frame frame(c, 32);
  const u32 s = Lo(c, kA0);
  c.gpr[kA3] = c.gpr[kA2];
  c.gpr[kA2] = c.gpr[kA1];
  CallDescriptorOp(c, s, 0x29e4b8, 0x2a3430);
  const u32 result = Lo(c, kV0);
  if (result == 0xffffffffu) {
    SetStreamFlags(s, StreamFlags(s) & ~0x1000u);
  } else {
    SetStreamFlags(s, StreamFlags(s) | 0x1000u);
    Write32(s + kOffset, result);
  }
  Set(c, kV0, result);
}

// Close: a0 = stream; v0 = the close operation's result.
void F_0029E500(lifted::Context& c) {
  const Frame frame(c, 16);
  CallDescriptorOp(c, Lo(c, kA0), 0x29e508, 0x2a1470);
}

// ============================================================================================
// Memory and string routines (continued)
// ============================================================================================

namespace {

// The terminator of the string at a, found as the string length routines find it: a doubleword
// path for addresses that are multiples of 8 but not of 16, a quadword path for multiples of 16,
// then bytes from the start of the word that holds the zero byte.
u32 FindTerminator(Context& c, u32 a, u32 double_head, u32 quad_head, u32 byte_head) {
  u32 p = a;
  if ((a & 7) == 0 && (a & 15) != 0) {
    while (!HasZeroByte(LoadDouble(p))) {
      lifted::LoopHead(c, double_head);
      p += 8;
    }
  } else if ((a & 15) == 0) {
    while (!HasZeroByte(LoadQuad(p))) {
      lifted::LoopHead(c, quad_head);
      p += 16;
    }
  }
  for (;;) {
    lifted::LoopHead(c, byte_head);
    if (ReadU8(p) == 0) return p;
    ++p;
  }
}

}  // namespace

// String append: a0 = destination string, a1 = source string; v0 = destination.
void F_0029E520(lifted::Context& c) {
  const u32 sp = OpenFrame(c, 32);
  Write64(sp + 16, c.gpr[kRa]);
  Write64(sp + 24, c.gpr_hi[kRa]);
  const u32 destination = Lo(c, kA0);
  Set(c, kA0, FindTerminator(c, destination, 0x29e5f4, 0x29e5a4, 0x29e614));
  CallFrom(c, 0x29e628, game::kStringCopy);
  c.gpr[kRa] = ReadU64(sp + 16);
  c.gpr_hi[kRa] = ReadU64(sp + 24);
  Set(c, kV0, destination);
  CloseFrame(c, 32);
}

// String compare: a0, a1 = strings; v0 = 0 or the first differing bytes' difference.
void F_0029E64C(lifted::Context& c) {
  u32 a = Lo(c, kA0);
  u32 b = Lo(c, kA1);
  const bool both8 = ((a | b) & 7) == 0;
  const bool both16 = ((a | b) & 15) == 0;
  if (both8 && !both16) {
    for (;;) {
      const u64 x = LoadDouble(a);
      if (x != LoadDouble(b)) break;
      lifted::LoopHead(c, 0x29e724);
      if (HasZeroByte(x)) {
        Set(c, kV0, 0);
        return;
      }
      a += 8;
      b += 8;
    }
  } else if (both16) {
    for (;;) {
      const Quad x = LoadQuad(a);
      if (!(x == LoadQuad(b))) break;
      lifted::LoopHead(c, 0x29e6c4);
      if (HasZeroByte(x)) {
        Set(c, kV0, 0);
        return;
      }
      a += 16;
      b += 16;
    }
  }
  for (;;) {
    lifted::LoopHead(c, 0x29e77c);
    const u32 x = static_cast<u32>(ReadU8(a));
    if (x == 0 || x != ReadU8(b)) break;
    ++a;
    ++b;
  }
  Set(c, kV0, static_cast<u32>(ReadU8(a)) - static_cast<u32>(ReadU8(b)));
}

// String copy: a0 = destination, a1 = source; v0 = destination, v1 = just past the terminator.
void F_0029E790(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  u32 s = Lo(c, kA1);
  const bool both8 = ((d | s) & 7) == 0;
  const bool both16 = ((d | s) & 15) == 0;
  if (both8 && !both16) {
    for (u64 x = LoadDouble(s); !HasZeroByte(x); x = LoadDouble(s)) {
      lifted::LoopHead(c, 0x29e858);
      StoreDouble(d, x);
      d += 8;
      s += 8;
    }
  } else if (both16) {
    for (Quad q = LoadQuad(s); !HasZeroByte(q); q = LoadQuad(s)) {
      lifted::LoopHead(c, 0x29e80c);
      StoreQuad(d, q);
      d += 16;
      s += 16;
    }
  }
  u32 byte;
  do {
    lifted::LoopHead(c, 0x29e880);
    byte = static_cast<u32>(ReadU8(s));
    Write8(d, byte);
    ++d;
    ++s;
  } while (byte != 0);
  c.gpr[kV0] = c.gpr[kA0];
  Set(c, kV1, d);
}

// String length: a0 = string; v0 = the number of bytes before its terminator.
void F_0029E8A4(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  Set(c, kV0, FindTerminator(c, a, 0x29e998, 0x29e91c, 0x29e9b8) - a);
}

// Bounded string compare: a0, a1 = strings, a2 = byte limit.
void F_0029E9E0(lifted::Context& c) {
  u32 a = Lo(c, kA0);
  u32 b = Lo(c, kA1);
  u64 n = c.gpr[kA2];
  auto equal = [&c] { Set(c, kV0, 0); };
  if (n == 0) return equal();
  const bool both8 = ((a | b) & 7) == 0;
  if (((a | b) & 15) == 0 && n >= 16) {
    for (;;) {
      const Quad x = LoadQuad(a);
      if (!(x == LoadQuad(b))) break;
      lifted::LoopHead(c, 0x29ea6c);
      n -= 16;
      if (n == 0 || HasZeroByte(x)) return equal();
      a += 16;
      b += 16;
      if (n < 16) {
        lifted::LoopHead(c, 0x29eb40);
        break;
      }
    }
  } else if (both8 && n >= 8) {
    bool any_equal = false;
    for (;;) {
      const u64 x = LoadDouble(a);
      if (x != LoadDouble(b)) {
        if (any_equal) lifted::LoopHead(c, 0x29eb40);
        break;
      }
      lifted::LoopHead(c, 0x29eb00);
      any_equal = true;
      n -= 8;
      if (n == 0 || HasZeroByte(x)) return equal();
      a += 8;
      b += 8;
      if (n < 8) {
        lifted::LoopHead(c, 0x29eb40);
        break;
      }
    }
  }
  if (both8) lifted::LoopHead(c, 0x29eb4c);
  for (;;) {
    lifted::LoopHead(c, 0x29eb7c);
    const u32 x = static_cast<u32>(ReadU8(a));
    if (x != ReadU8(b)) break;
    --n;
    if (n == 0 || x == 0) return equal();
    ++a;
    ++b;
  }
  Set(c, kV0, static_cast<u32>(ReadU8(a)) - static_cast<u32>(ReadU8(b)));
}

// Bounded string copy: a0 = destination, a1 = source, a2 = n; exactly n bytes are written.
void F_0029EB98(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  u32 s = Lo(c, kA1);
  u64 n = c.gpr[kA2];
  bool doublewords = false;
  const bool both16 = ((d | s) & 15) == 0;
  if (both16 && n >= 16 && !HasZeroByte(LoadQuad(s))) {
    StoreQuad(d, LoadQuad(s));
    n -= 16;
    d += 16;
    s += 16;
    doublewords = n >= 16 && !HasZeroByte(LoadQuad(s));
  } else if (!both16 && ((d | s) & 7) == 0 && n >= 8 && !HasZeroByte(LoadDouble(s))) {
    doublewords = true;
  }
  if (doublewords) {
    u64 x = LoadDouble(s);
    for (;;) {
      lifted::LoopHead(c, 0x29ecc8);
      StoreDouble(d, x);
      n -= 8;
      d += 8;
      s += 8;
      if (n < 8) break;
      x = LoadDouble(s);
      if (HasZeroByte(x)) break;
    }
  }
  for (;;) {
    lifted::LoopHead(c, 0x29ed00);
    if (n == 0) break;
    const u32 byte = static_cast<u32>(ReadU8(s));
    Write8(d, byte);
    --n;
    ++d;
    ++s;
    if (byte == 0) break;
  }
  while (n != 0) {
    lifted::LoopHead(c, 0x29ed30);
    Write8(d, 0);
    --n;
    ++d;
  }
  c.gpr[kV0] = c.gpr[kA0];
}

// ============================================================================================
// Formatted output: gathered output, the unbuffered path and the wrapper
// ============================================================================================

// Passes the pending gathered output of the record a1 to the stream a0.
void F_0029ED58(lifted::Context& c) {
  const Frame frame(c, 32);
  const u32 record = Lo(c, kA1);
  if (ReadS32(record + 8) != 0) {
    CallFrom(c, 0x29ed74, 0x2a2f68);
    Write32(record + 4, 0);
    Write32(record + 8, 0);
    Set(c, kV0, Lo(c, kV0));
  } else {
    Write32(record + 4, 0);
    Set(c, kV0, 0);
  }
}

// Prints to an unbuffered descriptor stream a0 through a 1024-byte buffer: a1 = format,
// a2 = argument list; v0 = the engine's result, or -1 when the flush fails.
void F_0029EDA0(lifted::Context& c) {
  const Frame frame(c, 1168);
  const u32 sp = frame.Sp();
  const u32 real = Lo(c, kA0);
  Write32(sp + kData, static_cast<u32>(ReadU32(real + kData)));
  Write16(sp + kFlags, StreamFlags(real) & ~2u);
  Write16(sp + kDescriptor, static_cast<u32>(ReadU16(real + kDescriptor)));
  Write32(sp + kCookie, static_cast<u32>(ReadU32(real + kCookie)));
  Write32(sp + kWriteFn, static_cast<u32>(ReadU32(real + kWriteFn)));
  Write32(sp + kBufBase, sp + 96);
  Write32(sp + kPos, sp + 96);
  Write32(sp + kBufSize, 1024);
  Write32(sp + kWriteLeft, 1024);
  Write32(sp + kLineBufSize, 0);
  Set(c, kA0, sp);
  CallFrom(c, 0x29ee00, 0x29ee58);
  u32 result = Lo(c, kV0);
  if (static_cast<i32>(result) >= 0) {
    Set(c, kA0, sp);
    CallFrom(c, 0x29ee10, 0x2a28b0);
    if (Lo(c, kV0) != 0) result = 0xffffffffu;
  }
  if ((StreamFlags(sp) & 0x40) != 0) SetStreamFlags(real, StreamFlags(real) | 0x40);
  Set(c, kV0, result);
}

// The formatted-output wrapper: a0 = stream, a1 = format, a2 = argument list.
void F_0029EE58(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 s = Lo(c, kA0);
  const u64 format = c.gpr[kA1];
  const u64 args = c.gpr[kA2];
  if (ReadU32(s + kData) == 0) Write32(s + kData, Reent());
  const u32 r = static_cast<u32>(ReadU32(s + kData));
  if (ReadS32(r + kStreamsReady) == 0) {
    Set(c, kA0, r);
    CallFrom(c, 0x29ee8c, 0x29d4a0);
  }
  Set(c, kA0, static_cast<u32>(ReadU32(s + kData)));
  Set(c, kA1, s);
  c.gpr[kA2] = format;
  c.gpr[kA3] = args;
  CallFrom(c, 0x29eeb4, game::kEngineStart);
}

// ============================================================================================
// The formatted-output engine 0x29eed0-0x2a03e7 (per-instruction form)
// ============================================================================================
//
// The engine's conversion dispatch jumps to the code address it reads from the conversion table
// in game data (0x43caa0), and every one of its 1350 instructions is a valid target. Its known
// addresses (the entry, the text scan, the directive, every handler, the inner joins and
// digit-loop heads of the integer body, the three entries of the field assembly, the end of the
// format, the failure exit, the exit and the instruction behind the return) cut it into
// stretches, each the step that starts there. The instructions inside a stretch are not known one
// by one, so a table word naming one of them enters its stretch there: the stretch is charged
// from that instruction and its step runs. The exit's instructions are: ra, fp, s7 ... s0 loaded
// in that order, then the return with its delay slot, so an entry among them loads from that
// register on. A word outside the engine is a tail call.
//
// Budget: each stretch is charged on every arrival, one unit for each of its instructions at its
// own address (lifted::ChargeStretch), so the field assembly (0x29f7a8 up to the end of the
// format, 758 instructions that hold every body style) is charged whole on arrival. A loop
// inside a stretch whose head is not known (the text scan's decoding, the width and precision
// digits, the padding) charges each further pass one unit at the stretch's first address.
//
// The engine's state lives where the game's code puts it: s0-s7 and fp, and its 720-byte frame
// (offsets below from the lowered sp). The precision of a floating-point conversion, which the
// field assembly needs after s2 has become the gather pointer, is kept in the engine's host
// frame.

namespace {

constexpr u32 kEngineInstructions = 1350;

// LibcFormatFrame.
constexpr u32 kExponentText = 0, kGather = 16, kVectorCount = 20, kPending = 24, kGatherEntries = 32,
              kDigitBuffer = 96, kDigitEnd = 444, kPrefixPair = 448, kNegativeFlag = 464, kSignChar = 465,
              kScanChar = 468, kScanState = 472, kDecimalExponent = 476, kDigitCount = 480, kFrameReent = 484,
              kFrameStream = 488, kFormatPos = 492, kOutputCount = 496, kWidth = 500, kDecimalPoint = 504,
              kFloatValue = 512, kExponentLength = 520, kMinDigits = 524, kFieldLength = 528, kHexDigits = 532,
              kScanCharAddr = 536, kScanStateAddr = 540, kSavedPadBase = 544, kSaveS0 = 560, kSaveFp = 688,
              kSaveRa = 704, kFrameSize = 720;

// The flag word (fp).
constexpr u32 kFlagAlt = 0x001, kFlagHexPrefix = 0x002, kFlagLeft = 0x004, kFlagLongDouble = 0x008,
              kFlagLong = 0x010, kFlagQuad = 0x020, kFlagShort = 0x040, kFlagZero = 0x080, kFlagFloat = 0x100;

// Named addresses of the engine.
constexpr u32 kTextScan = 0x29efb0, kDirective = 0x29f060;
constexpr u32 kOnSpace = 0x29f0d0, kOnHash = 0x29f0e8, kOnStar = 0x29f0f8, kOnMinus = 0x29f110, kOnPlus = 0x29f11c,
              kOnPoint = 0x29f130, kOnZero = 0x29f1bc, kOnDigit = 0x29f1c8, kOnL = 0x29f200, kOnH = 0x29f210,
              kOnLowerL = 0x29f220, kOnQ = 0x29f254, kOnC = 0x29f264, kOnUpperD = 0x29f284, kOnD = 0x29f288,
              kOnFloat = 0x29f2cc, kOnN = 0x29f494, kOnUpperO = 0x29f4e0, kOnO = 0x29f4e4, kOnP = 0x29f518,
              kOnS = 0x29f53c, kOnUpperU = 0x29f590, kOnU = 0x29f594, kOnUpperX = 0x29f5c8, kOnX = 0x29f5d4,
              kUnsignedJoin = 0x29f620, kIntegerBody = 0x29f624, kOctalLoop = 0x29f690, kDecimalLoop = 0x29f6e0,
              kHexLoop = 0x29f748, kOnDefault = 0x29f78c;
constexpr u32 kField = 0x29f7a0, kFieldFromS6 = 0x29f7a4, kFieldAssembly = 0x29f7a8, kFormatEnd = 0x2a0380,
              kFailureExit = 0x2a03a0, kExit = 0x2a03b8, kExitAfterRa = 0x2a03bc, kAfterReturn = 0x2a03e4;

// Continuations inside a run (never guest addresses: no table word can reach them).
constexpr u32 kReadNext = 1;      // the directive's read of the next format byte
constexpr u32 kDispatch = 2;      // the directive's dispatch of the character in s7
constexpr u32 kHexFetch = 3;      // x and X from the fetch on
constexpr u32 kDecimalDone = 4;   // the decimal body after its loop (charged with the loop's run)
constexpr u32 kLeave = 5;         // the host function returns

bool NamedEntry(u32 t) {
  switch (t) {
    case game::kEngineStart: case kTextScan: case kDirective: case kOnSpace: case kOnHash: case kOnStar: case kOnMinus:
    case kOnPlus: case kOnPoint: case kOnZero: case kOnDigit: case kOnL: case kOnH: case kOnLowerL: case kOnQ:
    case kOnC: case kOnUpperD: case kOnD: case kOnFloat: case kOnN: case kOnUpperO: case kOnO: case kOnP:
    case kOnS: case kOnUpperU: case kOnU: case kOnUpperX: case kOnX: case kUnsignedJoin: case kIntegerBody:
    case kOctalLoop: case kDecimalLoop: case kHexLoop: case kOnDefault: case kField: case kFieldFromS6:
    case kFieldAssembly: case kFormatEnd: case kFailureExit: case kExit: case kExitAfterRa: case kAfterReturn:
      return true;
    default:
      return false;
  }
}

class FormatEngine {
 public:
  explicit FormatEngine(Context& c) : c_(c) {}

  // Runs the engine from its entry.
  void Run() {
    u32 pc = game::kEngineStart;
    while (pc != kLeave) pc = Step(pc);
  }

 private:
  u32 Sp() const { return Lo(c_, kSp); }
  u32 Frame32(u32 offset) const { return static_cast<u32>(ReadU32(Sp() + offset)); }
  i32 FrameS32(u32 offset) const { return static_cast<i32>(ReadS32(Sp() + offset)); }
  void SetFrame32(u32 offset, u32 value) { Write32(Sp() + offset, value); }
  u32 Flags() const { return Lo(c_, kFp); }
  void SetFlags(u32 flags) { Set(c_, kFp, flags); }
  u32 Stream() const { return Frame32(kFrameStream); }
  u32 SignChar() const { return static_cast<u32>(ReadU8(Sp() + kSignChar)); }
  void SetSignChar(u32 ch) { Write8(Sp() + kSignChar, ch); }

  void Stretch(u32 from, u32 to) { entry_.Charge(c_, from, to); }
  void Pass(u32 at) { lifted::LoopHead(c_, at); }

  // An argument slot: s4 moves on by 8 and the value is read at the slot's start.
  u32 NextSlot() {
    c_.gpr[kS4] += 8;
    return Lo(c_, kS4) - 8;
  }

  // A computed jump to t: a named address, an instruction inside a stretch (entered there), or a
  // tail call out of the engine.
  u32 Jump(u32 t) {
    if (lifted::EntryIndex(t, game::kEngineStart) >= kEngineInstructions) {
      lifted::TailCall(c_, t);
      return kLeave;
    }
    entry_.Enter(t);
    return StretchStart(t, NamedEntry);
  }

  // The gathered-output flush F_0029ED58 of the engine's list; true when it succeeded.
  bool Flush(u32 site) {
    Set(c_, kA0, Stream());
    Set(c_, kA1, Sp() + kGather);
    CallFrom(c_, site, 0x29ed58);
    return Lo(c_, kV0) == 0;
  }

  // Appends one piece; a full list is flushed at once. False: the flush failed.
  bool Append(u32 address, u32 length, u32 site, bool keep_pad_base = false) {
    const u32 entry = Lo(c_, kS1);
    Write32(entry + 0, address);
    Write32(entry + 4, length);
    Set(c_, kS1, entry + 8);
    Set(c_, kS2, entry + 16);
    SetFrame32(kPending, Frame32(kPending) + length);
    const u32 count = Frame32(kVectorCount) + 1;
    SetFrame32(kVectorCount, count);
    if (static_cast<i32>(count) < 8) return true;
    if (keep_pad_base) {
      Write64(Sp() + kSavedPadBase, c_.gpr[kA2]);
      Write64(Sp() + kSavedPadBase + 8, c_.gpr_hi[kA2]);
    }
    const bool ok = Flush(site);
    if (keep_pad_base) {
      c_.gpr[kA2] = ReadU64(Sp() + kSavedPadBase);
      c_.gpr_hi[kA2] = ReadU64(Sp() + kSavedPadBase + 8);
    }
    if (!ok) return false;
    Set(c_, kS1, Sp() + kGatherEntries);
    Set(c_, kS2, Sp() + kGatherEntries + 8);
    return true;
  }

  // A piece of the field assembly (its instructions were charged on arrival).
  bool FieldPiece(u32 address, u32 length) { return Append(address, length, 0x29f8c0); }

  // Padding of count bytes from the 16-byte source at source, 16 at a time: a loop whose each
  // further pass is charged at 0x29f7a8.
  bool Pad(u32 source, i32 count) {
    if (count <= 0) return true;
    const bool blanks = source == game::kBlanks;
    Set(c_, kA2, source);
    for (bool first = true; count > 16; first = false) {
      if (!first) Pass(kFieldAssembly);
      if (!Append(Lo(c_, kA2), 16, 0x29f840, blanks)) return false;
      count -= 16;
    }
    return FieldPiece(Lo(c_, kA2), static_cast<u32>(count));
  }

  // F_0029C3E8(float_value, +0.0) == 0.
  bool FloatIsZero(u32 site) {
    c_.gpr[kA0] = ReadU64(Sp() + kFloatValue);
    c_.gpr[kA1] = 0;
    CallFrom(c_, site, game::kCompare);
    return Lo(c_, kV0) == 0;
  }

  // A handler that sets one flag: its run charged, then on to next.
  u32 FlagHandler(u32 at, u32 end, u32 flag, u32 next) {
    Stretch(at, end);
    SetFlags(Flags() | flag);
    return next;
  }

  u32 Step(u32 pc) {
    switch (pc) {
      case game::kEngineStart: return Entry();
      case kTextScan: return TextScan();
      case kDirective:
        Stretch(kDirective, kOnSpace);
        return Directive();
      case kReadNext:
        Pass(kDirective);
        return ReadNext();
      case kDispatch:
        Pass(kDirective);
        return Dispatch();
      case kOnSpace:
        Stretch(kOnSpace, kOnHash);
        if (SignChar() == 0) SetSignChar(' ');
        return kReadNext;
      case kOnHash: return FlagHandler(kOnHash, kOnStar, kFlagAlt, kReadNext);
      case kOnStar: {
        Stretch(kOnStar, kOnMinus);
        const i32 width = static_cast<i32>(ReadU32(NextSlot()));
        SetFrame32(kWidth, static_cast<u32>(width));
        if (width >= 0) return kReadNext;
        SetFrame32(kWidth, static_cast<u32>(-width));
        return kOnMinus;
      }
      case kOnMinus: return FlagHandler(kOnMinus, kOnPlus, kFlagLeft, kReadNext);
      case kOnPlus:
        Stretch(kOnPlus, kOnPoint);
        SetSignChar('+');
        return kReadNext;
      case kOnPoint: return Point();
      case kOnZero: return FlagHandler(kOnZero, kOnDigit, kFlagZero, kReadNext);
      case kOnDigit: return WidthDigits();
      case kOnL: return FlagHandler(kOnL, kOnH, kFlagLongDouble, kReadNext);
      case kOnH: return FlagHandler(kOnH, kOnLowerL, kFlagShort, kReadNext);
      case kOnLowerL: {
        Stretch(kOnLowerL, kOnQ);
        const u32 at = Frame32(kFormatPos);
        if (ReadS8(at) == 'l') {
          SetFrame32(kFormatPos, at + 1);
          SetFlags(Flags() | kFlagQuad);
        } else {
          SetFlags(Flags() | kFlagLong);
        }
        return kReadNext;
      }
      case kOnQ: return FlagHandler(kOnQ, kOnC, kFlagQuad, kReadNext);
      case kOnC: {
        Stretch(kOnC, kOnUpperD);
        const u32 slot = NextSlot();
        Write8(Sp() + kDigitBuffer, static_cast<u32>(ReadU8(slot)));
        Set(c_, kS3, Sp() + kDigitBuffer);
        Set(c_, kS5, 1);
        SetSignChar(0);
        return kField;
      }
      case kOnUpperD: return FlagHandler(kOnUpperD, kOnD, kFlagLong, kOnD);
      case kOnD: return SignedFetch();
      case kOnFloat: return FloatConversion();
      case kOnN: return StoreCount();
      case kOnUpperO: return FlagHandler(kOnUpperO, kOnO, kFlagLong, kOnO);
      case kOnO:
        Stretch(kOnO, kOnP);
        UnsignedFetch();
        Set(c_, kA0, 0);
        return kUnsignedJoin;
      case kOnP:
        Stretch(kOnP, kOnS);
        c_.gpr[kS0] = ReadS32(NextSlot());
        Set(c_, kA0, 2);
        SetFrame32(kHexDigits, game::kLowerDigits);
        SetFlags(Flags() | kFlagHexPrefix);
        Set(c_, kS7, 'x');
        return kUnsignedJoin;
      case kOnS: return StringConversion();
      case kOnUpperU: return FlagHandler(kOnUpperU, kOnU, kFlagLong, kOnU);
      case kOnU:
        Stretch(kOnU, kOnUpperX);
        UnsignedFetch();
        Set(c_, kA0, 1);
        return kUnsignedJoin;
      case kOnUpperX:
        Stretch(kOnUpperX, kOnX);
        SetFrame32(kHexDigits, game::kUpperDigits);
        return kHexFetch;
      case kOnX:
        Stretch(kOnX, kUnsignedJoin);
        SetFrame32(kHexDigits, game::kLowerDigits);
        return HexFetch();
      case kHexFetch:
        Pass(kOnX);
        return HexFetch();
      case kUnsignedJoin:
        Stretch(kUnsignedJoin, kIntegerBody);
        SetSignChar(0);
        return kIntegerBody;
      case kIntegerBody: return IntegerBody();
      case kOctalLoop: return OctalLoop();
      case kDecimalLoop: return DecimalLoop();
      case kDecimalDone: return DecimalDone();
      case kHexLoop: return HexLoop();
      case kOnDefault:
        Stretch(kOnDefault, kField);
        if (Lo(c_, kS7) == 0) return kFormatEnd;
        Write8(Sp() + kDigitBuffer, Lo(c_, kS7));
        Set(c_, kS3, Sp() + kDigitBuffer);
        Set(c_, kS5, 1);
        SetSignChar(0);
        return kField;
      case kField:
        Stretch(kField, kFieldFromS6);
        Set(c_, kS2, Lo(c_, kS1) + 8);
        return kFieldFromS6;
      case kFieldFromS6:
        Stretch(kFieldFromS6, kFieldAssembly);
        Set(c_, kS6, Flags() & (kFlagLeft | kFlagZero));
        return kFieldAssembly;
      case kFieldAssembly: return FieldAssembly();
      case kFormatEnd:
        Stretch(kFormatEnd, kFailureExit);
        if (FrameS32(kPending) != 0 && !Flush(0x2a0390)) return kFailureExit;
        SetFrame32(kVectorCount, 0);
        return kFailureExit;
      case kFailureExit:
        Stretch(kFailureExit, kExit);
        if ((ReadU16(Stream() + kFlags) & 0x40) != 0) {
          Set(c_, kV0, 0xffffffffu);
        } else {
          Set(c_, kV0, Frame32(kOutputCount));
        }
        return kExit;
      case kExit:
        Stretch(kExit, kExitAfterRa);
        c_.gpr[kRa] = ReadU64(Sp() + kSaveRa);
        return kExitAfterRa;
      case kExitAfterRa: {
        // fp at 0x2a03bc, s7 ... s0 at 0x2a03c0 ... 0x2a03dc, the return at 0x2a03e0 (its delay
        // slot raises sp): an entry among them loads from its register on.
        const u32 from = entry_.From(kExitAfterRa, kAfterReturn);
        lifted::ChargeStretch(c_, from, (kAfterReturn - from) / 4);
        if (from == kExitAfterRa) c_.gpr[kFp] = ReadU64(Sp() + kSaveFp);
        for (unsigned r = kS7 + 1; r-- > kS0;) {
          if (from <= 0x2a03c0 + 4 * (kS7 - r)) c_.gpr[r] = ReadU64(Sp() + kSaveS0 + 16 * (r - kS0));
        }
        CloseFrame(c_, kFrameSize);
        return kLeave;
      }
      case kAfterReturn:
        Stretch(kAfterReturn, game::kFloatDigits);
        CloseFrame(c_, kFrameSize);
        lifted::TailCall(c_, game::kFloatDigits);
        return kLeave;
      default:
        // Only the continuations above and named addresses are stepped to.
        return Jump(pc);
    }
  }

  // ---- entry, text, directives ----

  u32 Entry() {
    Stretch(game::kEngineStart, kTextScan);
    const u32 sp = OpenFrame(c_, kFrameSize);
    for (unsigned r = kS0; r <= kS7; ++r) Write64(sp + kSaveS0 + 16 * (r - kS0), c_.gpr[r]);
    Write64(sp + kSaveFp, c_.gpr[kFp]);
    Write64(sp + kSaveRa, c_.gpr[kRa]);
    SetFrame32(kFrameReent, Lo(c_, kA0));
    SetFrame32(kFrameStream, Lo(c_, kA1));
    c_.gpr[kS0] = c_.gpr[kA2];
    c_.gpr[kS4] = c_.gpr[kA3];

    Set(c_, kA0, Frame32(kFrameReent));
    CallFrom(c_, 0x29ef08, 0x2a3408);
    SetFrame32(kDecimalPoint, static_cast<u32>(ReadU32(Lo(c_, kV0))));
    SetFrame32(kScanState, 0);

    const u32 stream = Stream();
    const u32 flags = StreamFlags(stream);
    if ((flags & 0x8) == 0 || ReadU32(stream + kBufBase) == 0) {
      Set(c_, kA0, stream);
      CallFrom(c_, 0x29ef38, 0x2a1340);
      if (Lo(c_, kV0) != 0) {
        Set(c_, kV0, 0xffffffffu);
        return kExit;
      }
    }
    if ((StreamFlags(stream) & 0x1a) == 0x0a && static_cast<i64>(ReadS16(stream + kDescriptor)) >= 0) {
      Set(c_, kA0, stream);
      Set(c_, kA1, Lo(c_, kS0));
      c_.gpr[kA2] = c_.gpr[kS4];
      CallFrom(c_, 0x29ef70, 0x29eda0);
      c_.gpr[kRa] = ReadU64(Sp() + kSaveRa);
      return kExitAfterRa;
    }
    SetFrame32(kGather, sp + kGatherEntries);
    SetFrame32(kVectorCount, 0);
    SetFrame32(kPending, 0);
    Set(c_, kS1, sp + kGatherEntries);
    SetFrame32(kFormatPos, Lo(c_, kS0));
    SetFrame32(kOutputCount, 0);
    SetFrame32(kScanCharAddr, sp + kScanChar);
    SetFrame32(kScanStateAddr, sp + kScanState);
    return kTextScan;
  }

  u32 TextScan() {
    Stretch(kTextScan, kDirective);
    Set(c_, kS3, Frame32(kFormatPos));
    i32 n;
    for (bool first = true;; first = false) {
      if (!first) Pass(kTextScan);
      Set(c_, kA0, Reent());
      Set(c_, kA1, Frame32(kScanCharAddr));
      Set(c_, kA2, Frame32(kFormatPos));
      Set(c_, kA3, static_cast<u32>(ReadU32(game::kMbMaxWord)));
      Set(c_, kT0, Frame32(kScanStateAddr));
      CallFrom(c_, 0x29efd8, 0x2a35e0);
      c_.gpr[kS0] = c_.gpr[kV0];
      n = static_cast<i32>(Lo(c_, kS0));
      if (n <= 0) break;
      SetFrame32(kFormatPos, Frame32(kFormatPos) + static_cast<u32>(n));
      if (FrameS32(kScanChar) == '%') {
        SetFrame32(kFormatPos, Frame32(kFormatPos) - 1);
        break;
      }
    }
    const u32 length = Frame32(kFormatPos) - Lo(c_, kS3);
    if (length != 0) {
      if (!Append(Lo(c_, kS3), length, 0x29f03c)) return kFailureExit;
      SetFrame32(kOutputCount, Frame32(kOutputCount) + length);
    }
    return n <= 0 ? kFormatEnd : kDirective;
  }

  u32 Directive() {
    SetFlags(0);
    SetFrame32(kMinDigits, 0);
    Set(c_, kS2, 0xffffffffu);
    SetFrame32(kWidth, 0);
    SetSignChar(0);
    SetFrame32(kFormatPos, Frame32(kFormatPos) + 1);
    return ReadNext();
  }

  u32 ReadNext() {
    const u32 at = Frame32(kFormatPos);
    c_.gpr[kS7] = ReadS8(at);
    SetFrame32(kFormatPos, at + 1);
    return Dispatch();
  }

  u32 Dispatch() {
    const u32 index = Lo(c_, kS7) - 0x20;
    if (index >= 89) return kOnDefault;
    return Jump(static_cast<u32>(ReadU32(game::kConversionTable + 4 * index)));
  }

  // '.': the precision from an argument or from digits.
  u32 Point() {
    Stretch(kOnPoint, kOnZero);
    ReadNextInto();
    if (Lo(c_, kS7) == '*') {
      const i32 value = static_cast<i32>(ReadU32(NextSlot()));
      Set(c_, kS2, static_cast<u32>(value < -1 ? -1 : value));
      return kReadNext;
    }
    c_.gpr[kS0] = 0;
    for (bool first = true; Lo(c_, kS7) - '0' <= 9; first = false) {
      if (!first) Pass(kOnPoint);
      Set(c_, kS0, Lo(c_, kS0) * 10 + (Lo(c_, kS7) - '0'));
      ReadNextInto();
    }
    const i32 value = static_cast<i32>(Lo(c_, kS0));
    Set(c_, kS2, static_cast<u32>(value < -1 ? -1 : value));
    return kDispatch;
  }

  // '1' to '9': the width's digits.
  u32 WidthDigits() {
    Stretch(kOnDigit, kOnL);
    c_.gpr[kS0] = 0;
    for (bool first = true;; first = false) {
      if (!first) Pass(kOnDigit);
      Set(c_, kS0, Lo(c_, kS0) * 10 + (Lo(c_, kS7) - '0'));
      ReadNextInto();
      if (Lo(c_, kS7) - '0' > 9) break;
    }
    SetFrame32(kWidth, Lo(c_, kS0));
    return kDispatch;
  }

  // The next format byte into s7, sign-extended.
  void ReadNextInto() {
    const u32 at = Frame32(kFormatPos);
    c_.gpr[kS7] = ReadS8(at);
    SetFrame32(kFormatPos, at + 1);
  }

  // ---- conversions of text and counts ----

  u32 StringConversion() {
    Stretch(kOnS, kOnUpperU);
    u32 text = static_cast<u32>(ReadU32(NextSlot()));
    if (text == 0) text = game::kNullText;
    Set(c_, kS3, text);
    const i32 precision = static_cast<i32>(Lo(c_, kS2));
    if (precision >= 0) {
      Set(c_, kA0, text);
      Set(c_, kA1, 0);
      c_.gpr[kA2] = c_.gpr[kS2];
      CallFrom(c_, 0x29f560, 0x2a361c);
      const u32 zero = Lo(c_, kV0);
      Set(c_, kS5, zero != 0 ? zero - text : static_cast<u32>(precision));
    } else {
      Set(c_, kA0, text);
      CallFrom(c_, 0x29f578, game::kStringLength);
      Set(c_, kS5, Lo(c_, kV0));
    }
    SetSignChar(0);
    return kField;
  }

  u32 StoreCount() {
    Stretch(kOnN, kOnUpperO);
    const u32 target = static_cast<u32>(ReadU32(NextSlot()));
    const u32 count = Frame32(kOutputCount);
    if ((Flags() & kFlagLong) != 0) {
      Write64(target, S32(count));
    } else if ((Flags() & kFlagShort) != 0) {
      Write16(target, count);
    } else {
      Write32(target, count);
    }
    return kTextScan;
  }

  // ---- integer conversions ----

  u32 SignedFetch() {
    Stretch(kOnD, kOnFloat);
    const u32 slot = NextSlot();
    if ((Flags() & kFlagLong) != 0) {
      c_.gpr[kS0] = ReadU64(slot);
    } else if ((Flags() & kFlagShort) != 0) {
      c_.gpr[kS0] = ReadS16(slot);
    } else {
      c_.gpr[kS0] = ReadS32(slot);
    }
    if (static_cast<i64>(c_.gpr[kS0]) < 0) {
      SetSignChar('-');
      c_.gpr[kS0] = 0 - c_.gpr[kS0];
    }
    Set(c_, kA0, 1);
    return kIntegerBody;
  }

  void UnsignedFetch() {
    const u32 slot = NextSlot();
    if ((Flags() & kFlagLong) != 0) {
      c_.gpr[kS0] = ReadU64(slot);
    } else if ((Flags() & kFlagShort) != 0) {
      c_.gpr[kS0] = ReadU16(slot);
    } else {
      c_.gpr[kS0] = ReadU32(slot);
    }
  }

  u32 HexFetch() {
    UnsignedFetch();
    Set(c_, kA0, 2);
    if ((Flags() & kFlagAlt) != 0 && c_.gpr[kS0] != 0) SetFlags(Flags() | kFlagHexPrefix);
    return kUnsignedJoin;
  }

  u32 IntegerBody() {
    Stretch(kIntegerBody, kOctalLoop);
    SetFrame32(kMinDigits, Lo(c_, kS2));
    if (static_cast<i32>(Lo(c_, kS2)) >= 0) SetFlags(Flags() & ~kFlagZero);
    Set(c_, kS3, Sp() + kDigitEnd);
    if (c_.gpr[kS0] == 0 && Lo(c_, kS2) == 0) {
      if (Lo(c_, kA0) == 0 && (Flags() & kFlagAlt) != 0) PutDigit('0');
      return IntegerDone();
    }
    switch (Lo(c_, kA0)) {
      case 0: return kOctalLoop;
      case 1:
        if (c_.gpr[kS0] < 10) {
          PutDigit('0' + static_cast<u32>(c_.gpr[kS0]));
          return IntegerDone();
        }
        return kDecimalLoop;
      default: return kHexLoop;
    }
  }

  // One digit stored in front of the body (s3 is the body pointer while digits are made).
  void PutDigit(u32 ch) {
    Set(c_, kS3, Lo(c_, kS3) - 1);
    Write8(Lo(c_, kS3), ch);
  }

  u32 OctalLoop() {
    Stretch(kOctalLoop, kDecimalLoop);
    PutDigit('0' + static_cast<u32>(c_.gpr[kS0] & 7));
    c_.gpr[kS0] >>= 3;
    if (c_.gpr[kS0] != 0) return kOctalLoop;
    if ((Flags() & kFlagAlt) != 0 && ReadU8(Lo(c_, kS3)) != '0') PutDigit('0');
    return IntegerDone();
  }

  u32 DecimalLoop() {
    Stretch(kDecimalLoop, kHexLoop);
    c_.gpr[kA0] = c_.gpr[kS0];
    Set(c_, kA1, 10);
    CallFrom(c_, 0x29f6e8, game::kRemU64);
    PutDigit('0' + Lo(c_, kV0));
    c_.gpr[kA0] = c_.gpr[kS0];
    Set(c_, kA1, 10);
    CallFrom(c_, 0x29f700, game::kDivU64);
    c_.gpr[kS0] = c_.gpr[kV0];
    return c_.gpr[kS0] >= 10 ? kDecimalLoop : kDecimalDone;
  }

  u32 DecimalDone() {
    PutDigit('0' + static_cast<u32>(c_.gpr[kS0]));
    return IntegerDone();
  }

  u32 HexLoop() {
    Stretch(kHexLoop, kOnDefault);
    PutDigit(static_cast<u32>(ReadU8(Frame32(kHexDigits) + static_cast<u32>(c_.gpr[kS0] & 15))));
    c_.gpr[kS0] >>= 4;
    if (c_.gpr[kS0] != 0) return kHexLoop;
    return IntegerDone();
  }

  u32 IntegerDone() {
    Set(c_, kS5, Sp() + kDigitEnd - Lo(c_, kS3));
    Set(c_, kS2, Lo(c_, kS1) + 8);
    Set(c_, kS6, Flags() & (kFlagLeft | kFlagZero));
    return kFieldAssembly;
  }

  // ---- floating-point conversions ----

  u32 FloatConversion() {
    Stretch(kOnFloat, kOnN);
    const u32 conversion = Lo(c_, kS7);
    const bool g_style = conversion == 'g' || conversion == 'G';
    i32 precision = static_cast<i32>(Lo(c_, kS2));
    if (precision == -1) {
      precision = 6;
    } else if (g_style && precision == 0) {
      precision = 1;
    }
    Set(c_, kS2, static_cast<u32>(precision));
    float_precision_ = precision;
    Write64(Sp() + kFloatValue, ReadU64(NextSlot()));

    c_.gpr[kA0] = ReadU64(Sp() + kFloatValue);
    CallFrom(c_, 0x29f2f8, 0x2a4a18);
    if (Lo(c_, kV0) != 0) {
      c_.gpr[kA0] = ReadU64(Sp() + kFloatValue);
      c_.gpr[kA1] = 0;
      CallFrom(c_, 0x29f30c, game::kCompare);
      if (static_cast<i32>(Lo(c_, kV0)) < 0) SetSignChar('-');
      Set(c_, kS3, game::kInfinityText);
      Set(c_, kS5, 3);
      return kField;
    }
    c_.gpr[kA0] = ReadU64(Sp() + kFloatValue);
    CallFrom(c_, 0x29f334, game::kDoubleNanTest);
    if (Lo(c_, kV0) != 0) {
      Set(c_, kS3, game::kNanText);
      Set(c_, kS5, 3);
      return kField;
    }

    SetFlags(Flags() | kFlagFloat);
    Set(c_, kA0, Frame32(kFrameReent));
    c_.gpr[kA1] = ReadU64(Sp() + kFloatValue);
    c_.gpr[kA2] = c_.gpr[kS2];
    c_.gpr[kA3] = c_.gpr[kFp];
    Set(c_, kT0, Sp() + kNegativeFlag);
    Set(c_, kT1, Sp() + kDecimalExponent);
    c_.gpr[kT2] = c_.gpr[kS7];
    Set(c_, kT3, Sp() + kDigitCount);
    CallFrom(c_, 0x29f36c, game::kFloatDigits);
    c_.gpr[kS3] = c_.gpr[kV0];

    const bool alt = (Flags() & kFlagAlt) != 0;
    i32 exponent = FrameS32(kDecimalExponent);
    if (g_style) {
      if (exponent < -3 || exponent > precision) {
        Set(c_, kS7, conversion == 'g' ? 'e' : 'E');
      } else {
        Set(c_, kS7, 'g');
      }
    }
    const i32 style = static_cast<i32>(Lo(c_, kS7));
    const i32 digits = FrameS32(kDigitCount);
    i32 length;
    if (style < 'f') {
      exponent -= 1;
      SetFrame32(kDecimalExponent, static_cast<u32>(exponent));
      Set(c_, kA0, Sp() + kExponentText);
      Set(c_, kA1, static_cast<u32>(exponent));
      c_.gpr[kA2] = c_.gpr[kS7];
      CallFrom(c_, 0x29f3e0, 0x2a0598);
      SetFrame32(kExponentLength, Lo(c_, kV0));
      length = digits + FrameS32(kExponentLength);
      if (digits > 1 || alt) ++length;
    } else if (style == 'f') {
      if (exponent > 0) {
        length = exponent;
        if (precision != 0 || alt) length += precision + 1;
      } else {
        length = precision != 0 || alt ? precision + 2 : 1;
      }
    } else if (exponent >= digits) {
      length = exponent + (alt ? 1 : 0);
    } else if (exponent > 0) {
      length = digits + 1;
    } else {
      length = digits + 2 - exponent;
    }
    Set(c_, kS5, static_cast<u32>(length));
    if (ReadU8(Sp() + kNegativeFlag) != 0) {
      SetSignChar('-');
      Set(c_, kS2, Lo(c_, kS1) + 8);
      return kFieldFromS6;
    }
    return kField;
  }

  // ---- field assembly ----

  u32 FieldAssembly() {
    Stretch(kFieldAssembly, kFormatEnd);
    const i32 body = static_cast<i32>(Lo(c_, kS5));
    const i32 min_digits = FrameS32(kMinDigits);
    const i32 width = FrameS32(kWidth);
    const u32 flags = Flags();
    i32 field = body < min_digits ? min_digits : body;
    if (SignChar() != 0) {
      field += 1;
    } else if ((flags & kFlagHexPrefix) != 0) {
      field += 2;
    }
    SetFrame32(kFieldLength, static_cast<u32>(field));
    const u32 adjust = Lo(c_, kS6);

    if (adjust == 0 && !Pad(game::kBlanks, width - field)) return kFailureExit;
    if (SignChar() != 0) {
      if (!FieldPiece(Sp() + kSignChar, 1)) return kFailureExit;
    } else if ((flags & kFlagHexPrefix) != 0) {
      Write8(Sp() + kPrefixPair, '0');
      Write8(Sp() + kPrefixPair + 1, Lo(c_, kS7));
      if (!FieldPiece(Sp() + kPrefixPair, 2)) return kFailureExit;
    }
    if (adjust == kFlagZero && !Pad(game::kZeros, width - field)) return kFailureExit;
    if (!Pad(game::kZeros, min_digits - body)) return kFailureExit;
    if ((flags & kFlagFloat) == 0) {
      if (!FieldPiece(Lo(c_, kS3), static_cast<u32>(body))) return kFailureExit;
    } else if (!FloatBody()) {
      return kFailureExit;
    }
    if ((flags & kFlagLeft) != 0 && !Pad(game::kBlanks, width - field)) return kFailureExit;

    SetFrame32(kOutputCount, Frame32(kOutputCount) + static_cast<u32>(field < width ? width : field));
    if (FrameS32(kPending) != 0 && !Flush(0x2a0360)) return kFailureExit;
    SetFrame32(kVectorCount, 0);
    Set(c_, kS1, Sp() + kGatherEntries);
    return kTextScan;
  }

  bool FloatBody() {
    const bool alt = (Flags() & kFlagAlt) != 0;
    const i32 style = static_cast<i32>(Lo(c_, kS7));
    const i32 exponent = FrameS32(kDecimalExponent);
    const i32 digits = FrameS32(kDigitCount);
    const u32 text = Lo(c_, kS3);
    const u32 point = Frame32(kDecimalPoint);
    if (style >= 'f') {
      if (FloatIsZero(0x29fa10)) {
        if (!FieldPiece(game::kZeroDigit, 1)) return false;
        if (exponent < digits || alt) return FieldPiece(point, 1) && Pad(game::kZeros, digits - 1);
        return true;
      }
      if (exponent <= 0) {
        if (!FieldPiece(game::kZeroDigit, 1)) return false;
        if (float_precision_ != 0 || alt) {
          return FieldPiece(point, 1) && Pad(game::kZeros, -exponent) && FieldPiece(text, static_cast<u32>(digits));
        }
        return true;
      }
      if (exponent >= digits) {
        if (!FieldPiece(text, static_cast<u32>(digits)) || !Pad(game::kZeros, exponent - digits)) return false;
        return !alt || FieldPiece(game::kPointText, 1);
      }
      return FieldPiece(text, static_cast<u32>(exponent)) && FieldPiece(game::kPointText, 1) &&
             FieldPiece(text + static_cast<u32>(exponent), static_cast<u32>(digits - exponent));
    }
    if (digits > 1 || alt) {
      Write8(Sp() + kPrefixPair, static_cast<u32>(ReadU8(text)));
      Write8(Sp() + kPrefixPair + 1, '.');
      if (!FieldPiece(Sp() + kPrefixPair, 2)) return false;
      Set(c_, kS3, text + 1);
      if (!FloatIsZero(0x29fd28)) {
        if (!FieldPiece(Lo(c_, kS3), static_cast<u32>(digits - 1))) return false;
      } else if (!Pad(game::kZeros, digits - 1)) {
        return false;
      }
    } else if (!FieldPiece(text, 1)) {
      return false;
    }
    return FieldPiece(Sp() + kExponentText, Frame32(kExponentLength));
  }

  Context& c_;
  StretchEntry entry_;
  i32 float_precision_ = 6;
};

}  // namespace
void F_0029EED0(lifted::Context& c) {
  // The formatted-output engine: a0 = state record, a1 = stream, a2 = format, a3 = argument list;
  // v0 = the characters written, or -1. (The definition follows the namespace's end directly:
  // the slice lint places a function by the lines from the blank ones above it.)
  FormatEngine(c).Run();
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0029D2D8, F_0029D2D8, nullptr, 88},
    {0x0029D330, F_0029D330, nullptr, 112},
    {0x0029D3A0, F_0029D3A0, nullptr, 224},
    {0x0029D480, F_0029D480, nullptr, 16},
    {0x0029D490, F_0029D490, nullptr, 16},
    {0x0029D4A0, F_0029D4A0, nullptr, 144},
    {0x0029D530, F_0029D530, nullptr, 152},
    {0x0029D5C8, F_0029D5C8, nullptr, 600},
    {0x0029D820, F_0029D820, nullptr, 1912},
    {0x0029DF98, F_0029DF98, nullptr, 176},
    {0x0029E048, F_0029E048, nullptr, 192},
    {0x0029E108, F_0029E108, nullptr, 8},
    {0x0029E110, F_0029E110, nullptr, 8},
    {0x0029E118, F_0029E118, nullptr, 64},
    {0x0029E158, F_0029E158, nullptr, 80},
    {0x0029E1A8, F_0029E1A8, nullptr, 16},
    {0x0029E1B8, F_0029E1B8, nullptr, 48},
    {0x0029E1E8, F_0029E1E8, nullptr, 96},
    {0x0029E248, F_0029E248, nullptr, 104},
    {0x0029E2B0, F_0029E2B0, nullptr, 112},
    {0x0029E320, F_0029E320, nullptr, 8},
    {0x0029E328, F_0029E328, nullptr, 136},
    {0x0029E3B0, F_0029E3B0, nullptr, 104},
    {0x0029E418, F_0029E418, nullptr, 128},
    {0x0029E498, F_0029E498, nullptr, 104},
    {0x0029E500, F_0029E500, nullptr, 32},
    {0x0029E520, F_0029E520, "StringAppend", 300},
    {0x0029E64C, F_0029E64C, nullptr, 324},
    {0x0029E790, F_0029E790, nullptr, 276},
    {0x0029E8A4, F_0029E8A4, "StringLength", 316},
    {0x0029E9E0, F_0029E9E0, nullptr, 440},
    {0x0029EB98, F_0029EB98, nullptr, 448},
    {0x0029ED58, F_0029ED58, nullptr, 72},
    {0x0029EDA0, F_0029EDA0, nullptr, 184},
    {0x0029EE58, F_0029EE58, nullptr, 120},
    {0x0029EED0, F_0029EED0, nullptr, 5400},
};
// clang-format on
