// The guest C library from 0x2a03e8 to 0x2a4a5f: the floating-point fields and format
// characters of formatted output; the formatted-input engine 0x2a0678 with its class-table
// builder; the double-to-decimal conversion 0x2a16e0 with its quotient-digit step and the
// big-integer library it runs on; stream buffering (set-up for writing, buffers, flush, refill),
// block write and read; heap release and trimming; the system-call wrappers and locale queries;
// the byte search and the overlapping copy. The scan engine and the double-to-decimal conversion
// are in the per-instruction form; everything else is plain.
//
// Records used here by byte offset (other translated code shares them):
//  - LibcReentRecord (the word at 0x430abc names the global one): +0 error number, +48/+52 the
//    locale category and name last accepted, +56 streams ready, +60 clean-up routine, +64/+68 the
//    last conversion's result record and its size class, +72 the cached 5^4, +76 the big-integer
//    free-list table.
//  - LibcStream, 88 bytes: +0 position, +4 read count, +8 room, +12 flags (u16), +14 descriptor
//    (s16), +16 buffer base, +20 buffer size, +24 line-buffer count, +28 routine argument,
//    +32/+36/+40/+44 read, write, seek and close routines, +48/+52 the pushed-back buffer and its
//    size, +56/+60 saved position and count, +64 the built-in push-back area, +67 the one-byte
//    buffer, +76 block size, +84 owner.
//  - LibcBigint: +0 link, +4 size class, +8 capacity, +12 sign, +16 word count, +20 words.
//  - Heap chunks and the heap state block at 0x430ac0 (bins, bitmap, top, trim threshold, top
//    padding, break base, obtained total).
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


// ---- guest data of the library ----

inline u32 Reent() { return R32(game::kReentWord); }

// LibcStream fields.
constexpr u32 kPos = 0, kReadCount = 4, kRoom = 8, kFlags = 12, kDescriptor = 14, kBufBase = 16, kBufSize = 20,
              kLineBuf = 24, kCookie = 28, kReadFn = 32, kWriteFn = 36, kSeekFn = 40, kUngetBuf = 48,
              kSavedPos = 56, kSavedCount = 60, kUngetArea = 64, kOneByte = 67, kBlockSize = 76, kOwner = 84;

// The heap.
constexpr u32 kTrimThreshold = 0x430ec8;

// A stream's owner, filled in from the global state record when it is 0, and the library's
// set-up on first use of that owner (the first steps of several stream routines).
u32 OwnerAndFirstUse(Context& c, u32 s, u32 site) {
  u32 owner = R32(s + kOwner);
  if (owner == 0) {
    owner = Reent();
    Write32(s + kOwner, owner);
  }
  if (R32(owner + 56) == 0) {
    Set(c, kA0, owner);
    CallFrom(c, site, 0x29d4a0);
  }
  return owner;
}

// Drops the pushed-back bytes of a stream: a heap block goes back to the heap.
void DropPushedBack(Context& c, u32 s, u32 owner, u32 site) {
  const u32 block = R32(s + kUngetBuf);
  if (block == 0) return;
  if (block != s + kUngetArea) {
    Set(c, kA0, owner);
    Set(c, kA1, block);
    CallFrom(c, site, game::kFree2A2AD8);
  }
  Write32(s + kUngetBuf, 0);
}

}  // namespace

// ============================================================================================
// Heap release and trimming
// ============================================================================================

namespace {

u32 HeapBinIndex(u32 s) {
  const u32 q = s >> 9;
  if (q <= 4) return 56 + (s >> 6);
  if (q <= 20) return 91 + q;
  if (q <= 84) return 110 + (s >> 12);
  if (q <= 340) return 119 + (s >> 15);
  if (q <= 1364) return 124 + (s >> 18);
  return 126;
}

void UnlinkChunk(u32 chunk) {
  const u32 fd = R32(chunk + 8);
  const u32 bk = R32(chunk + 12);
  Write32(fd + 12, bk);
  Write32(bk + 8, fd);
}

// Files the free chunk p of size s in its bin.
void FileChunk(Context& c, u32 p, u32 s) {
  u32 h;
  u32 f;
  u32 b;
  if (s < 512) {
    h = 0x430ac0 + (s & 0x1f8);
    Write32(game::kBlockMap, R32(game::kBlockMap) | 1u << (s >> 5));
    f = R32(h + 8);
    b = h;
  } else {
    const u32 index = HeapBinIndex(s);
    h = 0x430ac0 + 8 * index;
    f = R32(h + 8);
    if (f == h) {
      Write32(game::kBlockMap, R32(game::kBlockMap) | 1u << (index >> 2));
      b = h;
    } else {
      while (f != h && s < (R32(f + 4) & ~3u)) {
        lifted::LoopHead(c, 0x2a2d98);
        f = R32(f + 8);
      }
      b = R32(f + 12);
    }
  }
  Write32(p + 12, b);
  Write32(p + 8, f);
  Write32(b + 8, p);
  Write32(f + 12, p);
}

void HeapLock(Context& c, u32 r, u32 site) {
  Set(c, kA0, r);
  CallFrom(c, site, game::kLock);
}
void HeapUnlock(Context& c, u32 r, u32 site) {
  Set(c, kA0, r);
  CallFrom(c, site, game::kHeapUnlock);
}

}  // namespace

// Releases the block a1 (or nothing for 0) of the state record a0.
void F_002A2AD8(lifted::Context& c) {
  if (c.gpr[kA1] == 0) return;
  const Frame frame(c, 48);
  const u32 r = Lo(c, kA0);
  u32 p = Lo(c, kA1) - 8;
  HeapLock(c, r, 0x2a2af4);
  const u32 head = R32(p + 4);
  u32 s = head & ~1u;
  const u32 next = p + s;
  const u32 ns = R32(next + 4) & ~3u;
  if (next == R32(game::kTopWord)) {
    s += ns;
    if ((head & 1) == 0) {
      const u32 ps = R32(p);
      p -= ps;
      s += ps;
      UnlinkChunk(p);
    }
    Write32(game::kTopWord, p);
    Write32(p + 4, s | 1);
    if (static_cast<u64>(s) >= ReadU64(kTrimThreshold)) {
      Set(c, kA0, r);
      Set(c, kA1, static_cast<u32>(ReadU64(game::kTopPad)));
      CallFrom(c, 0x2a2c48, 0x2a2df8);
    }
    HeapUnlock(c, r, 0x2a2c58);
    return;
  }
  Write32(next + 4, ns);
  bool kept = false;
  if ((head & 1) == 0) {
    const u32 ps = R32(p);
    p -= ps;
    s += ps;
    if (R32(p + 8) == game::kTopWord) {
      kept = true;
    } else {
      UnlinkChunk(p);
    }
  }
  if ((R32(next + ns + 4) & 1) == 0) {
    s += ns;
    if (!kept && R32(next + 8) == game::kTopWord) {
      kept = true;
      Write32(game::kTopWord + 8, p);
      Write32(game::kTopWord + 12, p);
      Write32(p + 8, game::kTopWord);
      Write32(p + 12, game::kTopWord);
    } else {
      UnlinkChunk(next);
    }
  }
  Write32(p + 4, s | 1);
  Write32(p + s, s);
  if (!kept) FileChunk(c, p, s);
  HeapUnlock(c, r, 0x2a2dd8);
}

// Gives whole pages at the top of the heap back to the break, keeping pad (a1) bytes beyond the
// minimum chunk: v0 = 1 when memory went back, else 0.
void F_002A2DF8(lifted::Context& c) {
  const Frame frame(c, 96);
  const u32 r = Lo(c, kA0);
  const u64 pad = Lo(c, kA1);
  HeapLock(c, r, 0x2a2e14);
  auto finish = [&c, r](u32 result, u32 site) {
    HeapUnlock(c, r, site);
    Set(c, kV0, result);
  };
  u32 top = R32(game::kTopWord);
  const u64 size = R32(top + 4) & ~3u;
  c.gpr[kA0] = size - pad + 4079;
  c.gpr[kA1] = 4096;
  CallFrom(c, 0x2a2e40, game::kDivU64);
  c.gpr[kA0] = c.gpr[kV0] - 1;
  c.gpr[kA1] = 4096;
  CallFrom(c, 0x2a2e50, game::kMultiply64);
  const u64 extra = c.gpr[kV0];
  if (static_cast<i64>(extra) < 4096) return finish(0, 0x2a2e68);

  Set(c, kA0, r);
  Set(c, kA1, 0);
  CallFrom(c, 0x2a2e78, 0x29e1e8);
  if (c.gpr[kV0] != S32(top + static_cast<u32>(size))) return finish(0, 0x2a2e90);
  Set(c, kA0, r);
  Set(c, kA1, 0u - static_cast<u32>(extra));
  CallFrom(c, 0x2a2ea0, 0x29e1e8);
  if (c.gpr[kV0] == ~u64{0}) {
    Set(c, kA0, r);
    Set(c, kA1, 0);
    CallFrom(c, 0x2a2eb8, 0x29e1e8);
    const u32 now = Lo(c, kV0);
    top = R32(game::kTopWord);
    const i32 left = static_cast<i32>(now - top);
    if (left >= 16) {
      Write32(game::kHeapTotal, now - R32(game::kBreakBase));
      Write32(top + 4, static_cast<u32>(left) | 1);
    }
    return finish(0, 0x2a2f04);
  }
  top = R32(game::kTopWord);
  Write32(top + 4, static_cast<u32>(size - extra) | 1);
  Write32(game::kHeapTotal, R32(game::kHeapTotal) - static_cast<u32>(extra));
  finish(1, 0x2a2f40);
}

// ============================================================================================
// Stream buffering
// ============================================================================================

// Makes the stream a0 ready for writing: v0 = 0, or -1 when it may not write.
void F_002A1340(lifted::Context& c) {
  const Frame frame(c, 32);
  const u32 s = Lo(c, kA0);
  const u32 owner = OwnerAndFirstUse(c, s, 0x2a1370);
  u32 flags = StreamFlags(s);
  if ((flags & 0x8) == 0) {
    if ((flags & 0x10) == 0) return Set(c, kV0, 0xffffffffu);
    if ((flags & 0x4) != 0) {
      DropPushedBack(c, s, owner, 0x2a13b0);
      Write32(s + kReadCount, 0);
      flags &= ~0x24u;
      SetStreamFlags(s, flags);
      Write32(s + kPos, R32(s + kBufBase));
    }
    flags |= 0x8;
    SetStreamFlags(s, flags);
  }
  if (R32(s + kBufBase) == 0) {
    Set(c, kA0, s);
    CallFrom(c, 0x2a1400, 0x2a3490);
  }
  flags = StreamFlags(s);
  if ((flags & 0x1) != 0) {
    Write32(s + kRoom, 0);
    Write32(s + kLineBuf, 0u - R32(s + kBufSize));
  } else {
    Write32(s + kRoom, (flags & 0x2) == 0 ? R32(s + kBufSize) : 0);
  }
  Set(c, kV0, 0);
}

// Gives the stream a0 its buffer: the one-byte area when unbuffered, else 1024 heap bytes (or
// the one-byte area when the heap is exhausted).
void F_002A3490(lifted::Context& c) {
  const Frame frame(c, 176);
  const u32 s = Lo(c, kA0);
  if ((StreamFlags(s) & 0x2) != 0) {
    Write32(s + kBufSize, 1);
    Write32(s + kBufBase, s + kOneByte);
    Write32(s + kPos, s + kOneByte);
    return;
  }
  bool character_device = false;
  const u64 descriptor = ReadS16(s + kDescriptor);
  if (static_cast<i64>(descriptor) < 0) {
    SetStreamFlags(s, StreamFlags(s) | 0x800);
  } else {
    Set(c, kA0, R32(s + kOwner));
    c.gpr[kA1] = descriptor;
    Set(c, kA2, frame.Sp());
    CallFrom(c, 0x2a34f0, 0x2a61b8);
    if (SLo(c, kV0) < 0) {
      SetStreamFlags(s, StreamFlags(s) | 0x800);
    } else {
      const u32 kind = R32(frame.Sp() + 4) & 0xf000;
      character_device = kind == 0x2000;
      u32 flags = StreamFlags(s);
      if (kind == 0x8000 && R32(s + kSeekFn) == 0x29e498) {
        Write32(s + kBlockSize, 1024);
        flags |= 0x400;
      } else {
        flags |= 0x800;
      }
      SetStreamFlags(s, flags);
    }
  }
  Set(c, kA0, R32(s + kOwner));
  Set(c, kA1, 1024);
  CallFrom(c, 0x2a3580, game::kMalloc);
  const u32 p = Lo(c, kV0);
  if (p != 0) {
    Write32(s + kBufBase, p);
    Write32(R32(s + kOwner) + 60, 0x29d480);
    SetStreamFlags(s, StreamFlags(s) | 0x80);
    Write32(s + kBufSize, 1024);
    Write32(s + kPos, p);
    if (character_device) {
      c.gpr[kA0] = descriptor;
      CallFrom(c, 0x2a35b8, 0x283800);
      if (c.gpr[kV0] != 0) SetStreamFlags(s, StreamFlags(s) | 0x1);
    }
  } else {
    Write32(s + kBufBase, s + kOneByte);
    Write32(s + kBufSize, 1);
    SetStreamFlags(s, StreamFlags(s) | 0x2);
    Write32(s + kPos, s + kOneByte);
  }
}

// Flushes the stream a0 (every stream of the global state record for 0): v0 = 0 or -1.
void F_002A28B0(lifted::Context& c) {
  const Frame frame(c, 64);
  if (c.gpr[kA0] == 0) {
    Set(c, kA0, Reent());
    Set(c, kA1, 0x2a28b0);
    CallFrom(c, 0x2a28d8, 0x29d530);
    return;
  }
  const u32 s = Lo(c, kA0);
  OwnerAndFirstUse(c, s, 0x2a2908);
  const u32 flags = StreamFlags(s);
  if ((flags & 0x8) == 0) return Set(c, kV0, 0);
  const u32 base = R32(s + kBufBase);
  if (base == 0) return Set(c, kV0, 0);
  i32 n = static_cast<i32>(R32(s + kPos) - base);
  Write32(s + kPos, base);
  Write32(s + kRoom, (flags & 0x3) == 0 ? R32(s + kBufSize) : 0);
  u32 p = base;
  while (n > 0) {
    Set(c, kA0, R32(s + kCookie));
    Set(c, kA1, p);
    Set(c, kA2, static_cast<u32>(n));
    CallFrom(c, 0x2a2968, R32(s + kWriteFn));
    const i32 written = SLo(c, kV0);
    if (written <= 0) {
      SetStreamFlags(s, StreamFlags(s) | 0x40);
      return Set(c, kV0, 0xffffffffu);
    }
    p += static_cast<u32>(written);
    n -= written;
  }
  Set(c, kV0, 0);
}

// Refills the buffer of the stream a0: v0 = 0 when bytes are there, -1 otherwise.
void F_002A48A0(lifted::Context& c) {
  const Frame frame(c, 32);
  const u32 s = Lo(c, kA0);
  const u32 owner = OwnerAndFirstUse(c, s, 0x2a48c8);
  auto fail = [&c] { Set(c, kV0, 0xffffffffu); };
  u32 flags = StreamFlags(s);
  Write32(s + kReadCount, 0);
  if ((flags & 0x20) != 0) return fail();
  if ((flags & 0x4) != 0) {
    if (R32(s + kUngetBuf) != 0) {
      DropPushedBack(c, s, owner, 0x2a4910);
      const u32 saved = R32(s + kSavedCount);
      Write32(s + kReadCount, saved);
      if (saved != 0) {
        Write32(s + kPos, R32(s + kSavedPos));
        return Set(c, kV0, 0);
      }
    }
  } else {
    if ((flags & 0x10) == 0) return fail();
    if ((flags & 0x8) != 0) {
      Set(c, kA0, s);
      CallFrom(c, 0x2a4950, 0x2a28b0);
      if (c.gpr[kV0] != 0) return fail();
      flags = StreamFlags(s);
      Write32(s + kRoom, 0);
      Write32(s + kLineBuf, 0);
      SetStreamFlags(s, (flags & ~0x8u) | 0x4);
    } else {
      SetStreamFlags(s, flags | 0x4);
    }
  }
  if (R32(s + kBufBase) == 0) {
    Set(c, kA0, s);
    CallFrom(c, 0x2a4998, 0x2a3490);
  }
  if ((StreamFlags(s) & 0x3) != 0) {
    Set(c, kA0, R32(s + kOwner));
    Set(c, kA1, 0x2a4880);
    CallFrom(c, 0x2a49b8, 0x29d530);
  }
  const u32 base = R32(s + kBufBase);
  const u32 routine = R32(s + kReadFn);
  Set(c, kA0, R32(s + kCookie));
  Set(c, kA1, base);
  Set(c, kA2, R32(s + kBufSize));
  Write32(s + kPos, base);
  CallFrom(c, 0x2a49d8, routine);
  const i32 n = SLo(c, kV0);
  flags = StreamFlags(s);
  Write32(s + kReadCount, static_cast<u32>(n));
  flags &= ~0x2000u;
  SetStreamFlags(s, flags);
  if (n <= 0) {
    if (n < 0) {
      flags |= 0x40;
      Write32(s + kReadCount, 0);
    } else {
      flags |= 0x20;
    }
    SetStreamFlags(s, flags);
    return fail();
  }
  Set(c, kV0, 0);
}

// The per-stream step of the refill's walk: flushes the stream a0.
void F_002A4880(lifted::Context& c) {
  const Frame frame(c, 16);
  CallFrom(c, 0x2a4888, 0x2a28b0);
}

// ============================================================================================
// Byte search and overlapping copy
// ============================================================================================

// The first byte equal to a1 within a2 bytes from a0: v0 = its address, or 0.
void F_002A361C(lifted::Context& c) {
  u32 s = Lo(c, kA0);
  const u32 byte = Lo(c, kA1) & 0xff;
  u64 count = c.gpr[kA2];
  if (count >= 16 && (s & 15) == 0) {
    const u64 k = byte * 0x0101010101010101ull;
    constexpr u64 kOnes = 0x0101010101010101ull;
    constexpr u64 kHigh = 0x8080808080808080ull;
    for (;;) {
      lifted::LoopHead(c, 0x2a367c);
      const u64 x_lo = ReadU64(s) ^ k;
      const u64 x_hi = ReadU64(s + 8) ^ k;
      u64 y_lo;
      u64 y_hi;
      lifted::AddBytes(y_lo, y_hi, x_lo, x_hi, kOnes, kOnes, true);
      if ((y_lo & ~x_lo & kHigh) != 0 || (y_hi & ~x_hi & kHigh) != 0) break;
      count -= 16;
      s += 16;
      if (count < 16) {
        lifted::LoopHead(c, 0x2a36bc);
        break;
      }
    }
  }
  u32 left = static_cast<u32>(count);
  if (left == 0) return Set(c, kV0, 0);
  for (;;) {
    lifted::LoopHead(c, 0x2a36d8);
    if (ReadU8(s) == byte) return Set(c, kV0, s);
    ++s;
    if (--left == 0) return Set(c, kV0, 0);
  }
}

// Copies a2 bytes from a1 to a0, the areas allowed to overlap: v0 = a0.
void F_002A36FC(lifted::Context& c) {
  const u32 d = Lo(c, kA0);
  const u32 s = Lo(c, kA1);
  u32 n = Lo(c, kA2);
  c.gpr[kV0] = c.gpr[kA0];
  const bool source_below = c.gpr[kA1] < c.gpr[kA0];
  if (source_below && c.gpr[kA0] < S32(s + n)) {
    for (u32 i = n; i-- > 0;) {
      lifted::LoopHead(c, 0x2a3730);
      Write8(d + i, static_cast<u32>(ReadU8(s + i)));
    }
    return;
  }
  if (source_below) lifted::LoopHead(c, 0x2a3754);
  u32 to = d;
  u32 from = s;
  if (c.gpr[kA2] > 31 && ((d | s) & 15) == 0) {
    do {
      lifted::LoopHead(c, 0x2a3774);
      const u64 lo0 = ReadU64(from);
      const u64 hi0 = ReadU64(from + 8);
      Write64(to, lo0);
      Write64(to + 8, hi0);
      const u64 lo1 = ReadU64(from + 16);
      const u64 hi1 = ReadU64(from + 24);
      Write64(to + 16, lo1);
      Write64(to + 24, hi1);
      from += 32;
      to += 32;
      n -= 32;
    } while (n > 31);
    if (n >= 8) {
      do {
        lifted::LoopHead(c, 0x2a37ac);
        Write64(to, ReadU64(from));
        from += 8;
        to += 8;
        n -= 8;
      } while (n > 7);
    }
  }
  while (n != 0) {
    lifted::LoopHead(c, 0x2a37dc);
    Write8(to, static_cast<u32>(ReadU8(from)));
    ++to;
    ++from;
    --n;
  }
}

// ============================================================================================
// Block write and read
// ============================================================================================

// Writes the pieces of the write request a1 to the stream a0: v0 = 0, or -1.
void F_002A2F68(lifted::Context& c) {
  const Frame frame(c, 144);
  const u32 s = Lo(c, kA0);
  const u32 request = Lo(c, kA1);
  if (R32(request + 8) == 0) return Set(c, kV0, 0);
  u32 flags = StreamFlags(s);
  if ((flags & 0x8) == 0 || R32(s + kBufBase) == 0) {
    Set(c, kA0, s);
    CallFrom(c, 0x2a2fa8, 0x2a1340);
    if (c.gpr[kV0] != 0) return Set(c, kV0, 0xffffffffu);
    flags = StreamFlags(s);
  }
  u32 p = 0;
  u32 len = 0;
  u32 q = R32(request);
  auto take = [&] {
    while (len == 0) {
      p = R32(q);
      len = R32(q + 4);
      q += 8;
    }
  };
  auto fail = [&c, s] {
    SetStreamFlags(s, StreamFlags(s) | 0x40);
    Set(c, kV0, 0xffffffffu);
  };
  auto copy = [&c, s](u32 from, u32 bytes, u32 site) {
    Set(c, kA0, R32(s + kPos));
    Set(c, kA1, from);
    Set(c, kA2, bytes);
    CallFrom(c, site, 0x2a36fc);
  };
  auto flush = [&c, s](u32 site) {
    Set(c, kA0, s);
    CallFrom(c, site, 0x2a28b0);
    return c.gpr[kV0] == 0;
  };
  auto write = [&c, s](u32 from, u32 bytes, u32 site) {
    Set(c, kA0, R32(s + kCookie));
    Set(c, kA1, from);
    Set(c, kA2, bytes);
    CallFrom(c, site, R32(s + kWriteFn));
    return SLo(c, kV0);
  };
  auto delivered = [request](u32 w) {
    Write32(request + 8, R32(request + 8) - w);
    return R32(request + 8) == 0;
  };

  if ((flags & 0x2) != 0) {  // unbuffered
    do {
      take();
      const i32 n = write(p, len < 1024 ? len : 1024, 0x2a3008);
      if (n <= 0) return fail();
      delivered(static_cast<u32>(n));
      p += static_cast<u32>(n);
      len -= static_cast<u32>(n);
    } while (R32(request + 8) != 0);
    return Set(c, kV0, 0);
  }
  if ((flags & 0x1) != 0) {  // line buffered
    bool known = false;
    u32 dist = 0;
    for (;;) {
      if (len == 0) {
        take();
        known = false;
      }
      if (!known) {
        Set(c, kA0, p);
        Set(c, kA1, 10);
        Set(c, kA2, len);
        CallFrom(c, 0x2a3108, 0x2a361c);
        const u32 newline = Lo(c, kV0);
        dist = (newline != 0 ? newline - p : len) + 1;
        known = true;
      }
      const u32 span = len < dist ? len : dist;
      const i32 room = RS32(s + kRoom) + RS32(s + kBufSize);
      u32 w;
      if (R32(s + kPos) > R32(s + kBufBase) && static_cast<i32>(span) > room) {
        copy(p, static_cast<u32>(room), 0x2a3170);
        Write32(s + kPos, R32(s + kPos) + static_cast<u32>(room));
        if (!flush(0x2a3188)) return fail();
        w = static_cast<u32>(room);
      } else if (static_cast<i32>(span) >= RS32(s + kBufSize)) {
        const i32 n = write(p, R32(s + kBufSize), 0x2a31b8);
        if (n <= 0) return fail();
        w = static_cast<u32>(n);
      } else {
        copy(p, span, 0x2a31e0);
        Write32(s + kRoom, R32(s + kRoom) - span);
        Write32(s + kPos, R32(s + kPos) + span);
        w = span;
      }
      dist -= w;
      if (dist == 0) {
        if (!flush(0x2a3218)) return fail();
        known = false;
      }
      if (delivered(w)) return Set(c, kV0, 0);
      p += w;
      len -= w;
    }
  }
  for (;;) {  // fully buffered, and string streams
    const u32 room = R32(s + kRoom);
    take();
    u32 w;
    if ((StreamFlags(s) & 0x200) != 0) {
      w = len < room ? len : room;
      copy(p, w, 0x2a3298);
      Write32(s + kRoom, R32(s + kRoom) - w);
      Write32(s + kPos, R32(s + kPos) + w);
      w = len;
    } else if (R32(s + kPos) > R32(s + kBufBase) && len > room) {
      copy(p, room, 0x2a32d8);
      Write32(s + kPos, R32(s + kPos) + room);
      if (!flush(0x2a32f0)) return fail();
      w = room;
    } else if (len >= R32(s + kBufSize)) {
      const i32 n = write(p, R32(s + kBufSize), 0x2a3318);
      if (n <= 0) return fail();
      w = static_cast<u32>(n);
    } else {
      copy(p, len, 0x2a3338);
      Write32(s + kRoom, R32(s + kRoom) - len);
      Write32(s + kPos, R32(s + kPos) + len);
      w = len;
    }
    if (delivered(w)) return Set(c, kV0, 0);
    p += w;
    len -= w;
  }
}

// Reads a2 elements of a1 bytes from the stream a3 into a0: v0 = the whole elements read.
void F_002A29B8(lifted::Context& c) {
  const Frame frame(c, 128);
  const u32 d0 = Lo(c, kA0);
  const u32 size = Lo(c, kA1);
  const u32 count = Lo(c, kA2);
  const u32 s = Lo(c, kA3);
  lifted::Multiply(c.hi, c.lo, c.gpr[kA1], c.gpr[kA2], true, false);
  const u32 total = static_cast<u32>(c.lo);
  if (total == 0) return Set(c, kV0, 0);
  i32 r = RS32(s + kReadCount);
  if (r < 0) {
    Write32(s + kReadCount, 0);
    r = 0;
  }
  u32 remaining = total;
  u32 d = d0;
  auto copy = [&c, s](u32 to, u32 bytes, u32 site) {
    Set(c, kA0, to);
    Set(c, kA1, R32(s + kPos));
    Set(c, kA2, bytes);
    CallFrom(c, site, game::kMemCopy);
  };
  while (static_cast<u32>(r) < remaining) {
    copy(d, static_cast<u32>(r), 0x2a2a28);
    Write32(s + kPos, R32(s + kPos) + static_cast<u32>(r));
    d += static_cast<u32>(r);
    remaining -= static_cast<u32>(r);
    Set(c, kA0, s);
    CallFrom(c, 0x2a2a48, 0x2a48a0);
    if (c.gpr[kV0] != 0) {
      lifted::Divide(c.hi, c.lo, total - remaining, size, false);
      return Set(c, kV0, static_cast<u32>(c.lo));
    }
    r = RS32(s + kReadCount);
  }
  copy(d, remaining, 0x2a2a88);
  Write32(s + kReadCount, R32(s + kReadCount) - remaining);
  Write32(s + kPos, R32(s + kPos) + remaining);
  Set(c, kV0, count);
}

// Formats into the buffer a0: a1 = format, a2 = argument list; the text is terminated.
void F_002A1288(lifted::Context& c) {
  const Frame frame(c, 112);
  const u32 sp = frame.Sp();
  const u32 destination = Lo(c, kA0);
  Write16(sp + kFlags, 0x208);
  Write32(sp + kBufBase, destination);
  Write32(sp + kBufSize, 0x7fffffff);
  Write32(sp + kOwner, Reent());
  Write32(sp + kPos, destination);
  Write32(sp + kRoom, 0x7fffffff);
  Set(c, kA0, sp);
  CallFrom(c, 0x2a12c0, 0x29ee58);
  Write8(R32(sp + kPos), 0);
}

// ============================================================================================
// System-call wrappers and locale queries
// ============================================================================================

namespace {

// A wrapper: a0 = state record, a1-a3 the routine's arguments (moved down by one register; arity
// of them), the kernel error word copied into the record after a result of -1.
void Wrapper(Context& c, u32 routine, int arity, u32 site) {
  const Frame frame(c, 48);
  const u32 r = Lo(c, kA0);
  Write32(game::kKernelErrno, 0);
  c.gpr[kA0] = c.gpr[kA1];
  if (arity > 1) c.gpr[kA1] = c.gpr[kA2];
  if (arity > 2) c.gpr[kA2] = c.gpr[kA3];
  CallFrom(c, site, routine);
  if (c.gpr[kV0] == ~u64{0} && RS32(game::kKernelErrno) != 0) Write32(r, R32(game::kKernelErrno));
  c.gpr[kV1] = c.gpr[kV0];
}

}  // namespace

// Write: a0 = state record, a1 = descriptor, a2 = buffer, a3 = count.
void F_002A12E0(lifted::Context& c) { Wrapper(c, 0x283620, 3, 0x2a1300); }
// Close: a0 = state record, a1 = descriptor.
void F_002A1470(lifted::Context& c) { Wrapper(c, 0x283740, 1, 0x2a1490); }
// Seek: a0 = state record, a1 = descriptor, a2 = offset, a3 = origin.
void F_002A3430(lifted::Context& c) { Wrapper(c, 0x283750, 3, 0x2a3450); }
// Read: a0 = state record, a1 = descriptor, a2 = buffer, a3 = count.
void F_002A4820(lifted::Context& c) { Wrapper(c, 0x2836a0, 3, 0x2a4840); }

// Locale selection: a0 = state record, a1 = category, a2 = name or 0; v0 = 0x43d228, or 0 when
// the name is refused.
void F_002A3340(lifted::Context& c) {
  const Frame frame(c, 80);
  const u32 r = Lo(c, kA0);
  const u32 category = Lo(c, kA1);
  const u32 name = Lo(c, kA2);
  if (c.gpr[kA2] == 0) return Set(c, kV0, 0x43d228);
  Set(c, kA0, name);
  Set(c, kA1, 0x43d228);
  CallFrom(c, 0x2a3368, game::kStrcmp);
  if (c.gpr[kV0] != 0) {
    Set(c, kA0, name);
    Set(c, kA1, 0x43d218);
    CallFrom(c, 0x2a3380, game::kStrcmp);
    if (c.gpr[kV0] != 0) return Set(c, kV0, 0);
  }
  Write32(r + 52, name);
  Write32(r + 48, category);
  Set(c, kV0, 0x43d228);
}

// The conventions record (a0 is ignored).
void F_002A33C8(lifted::Context& c) { Set(c, kV0, 0x43d1e8); }

// Locale selection on the current state record: a0 = category, a1 = name.
void F_002A33D8(lifted::Context& c) {
  const Frame frame(c, 16);
  c.gpr[kA2] = c.gpr[kA1];
  c.gpr[kA1] = c.gpr[kA0];
  Set(c, kA0, Reent());
  CallFrom(c, 0x2a33ec, 0x2a3340);
}

// The conventions record of the current state record.
void F_002A3408(lifted::Context& c) {
  const Frame frame(c, 16);
  Set(c, kA0, Reent());
  CallFrom(c, 0x2a3414, 0x2a33c8);
}

// ============================================================================================
// Format characters and floating-point fields of formatted output
// ============================================================================================

// Reads one character of text: a1 = where the character goes (0: a scratch word), a2 = text,
// a3 = bytes available; v0 = 1, 0 at the terminator, -1 when no byte may be read.
void F_002A35E0(lifted::Context& c) {
  u32 where = Lo(c, kA1);
  if (where == 0) where = Lo(c, kSp) - 16;
  if (c.gpr[kA2] == 0) return Set(c, kV0, 0);
  if (c.gpr[kA3] == 0) return Set(c, kV0, 0xffffffffu);
  const u32 byte = static_cast<u32>(ReadU8(Lo(c, kA2)));
  Write32(where, byte);
  Set(c, kV0, byte != 0 ? 1 : 0);
  Set(c, kV1, where);
}

// Infinity test of the double a0: v0 = 1 for either infinity, else 0.
void F_002A4A18(lifted::Context& c) {
  const u64 x = c.gpr[kA0];
  const u32 h = (static_cast<u32>(x >> 32) & 0x7fffffffu) | (static_cast<u32>(x) != 0 ? 1u : 0u);
  const u32 d = 0x7ff00000u - h;
  Set(c, kV0, 1 - ((d | (0u - d)) >> 31));
}

// The exponent text: a0 = output, a1 = exponent, a2 = letter; v0 = the characters written.
void F_002A0598(lifted::Context& c) {
  const u32 out = Lo(c, kA0);
  i32 x = SLo(c, kA1);
  u32 p = out;
  Write8(p++, Lo(c, kA2));
  if (x < 0) {
    Write8(p++, '-');
    x = -x;
  } else {
    Write8(p++, '+');
  }
  if (x > 9) {
    // Digits from the least significant, backwards in scratch bytes below the caller's sp.
    const u32 end = Lo(c, kSp) - 10;
    u32 t = end;
    do {
      lifted::LoopHead(c, 0x2a05e0);
      Write8(--t, '0' + static_cast<u32>(x % 10));
      x /= 10;
    } while (x > 9);
    Write8(--t, '0' + static_cast<u32>(x));
    for (; t < end; ++t) {
      lifted::LoopHead(c, 0x2a0630);
      Write8(p++, static_cast<u32>(ReadU8(t)));
    }
  } else {
    Write8(p++, '0');
    Write8(p++, '0' + static_cast<u32>(x));
  }
  Set(c, kV0, p - out);
}

// The digits of one floating-point field: a0 = state record, a1 = double, a2 = precision,
// a3 = flag word, t0 = sign byte, t1 = decimal exponent, t2 = letter, t3 = digit count;
// v0 = the digit text.
void F_002A03E8(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 sp = frame.Sp();
  const u32 r = Lo(c, kA0);
  u64 value = c.gpr[kA1];
  const i32 precision = SLo(c, kA2);
  const u32 flags = Lo(c, kA3);
  const u32 sign = Lo(c, kT0);
  const u32 exponent = Lo(c, kT1);
  const u32 letter = Lo(c, kT2);
  const u32 count_word = Lo(c, kT3);
  u32 mode = 2;
  i32 count = precision;
  if (letter == 'e' || letter == 'E') {
    count = precision + 1;
  } else if (letter == 'f') {
    mode = 3;
  }
  if (value >> 63 != 0) {
    c.gpr[kA0] = 0;
    c.gpr[kA1] = value;
    CallFrom(c, 0x2a0440, game::kDoubleSub);
    value = c.gpr[kV0];
    Write8(sign, 45);
  } else {
    Write8(sign, 0);
  }
  Set(c, kA0, r);
  c.gpr[kA1] = value;
  Set(c, kA2, mode);
  Set(c, kA3, static_cast<u32>(count));
  Set(c, kT0, exponent);
  Set(c, kT1, sp + 0);
  Set(c, kT2, sp + 4);
  CallFrom(c, 0x2a0498, game::kDtoaStart);
  const u32 text = Lo(c, kV0);
  const bool g = letter == 'g' || letter == 'G';
  if (letter == 'G') lifted::LoopHead(c, 0x2a04c0);
  if (!g) lifted::LoopHead(c, 0x2a04cc);
  if (g && (flags & 1) == 0) {
    Write32(count_word, R32(sp + 4) - text);
    return Set(c, kV0, text);
  }
  auto is_zero = [&c, value](u32 site) {
    c.gpr[kA0] = value;
    c.gpr[kA1] = 0;
    CallFrom(c, site, game::kCompare);
    return c.gpr[kV0] == 0;
  };
  u32 stop = text + static_cast<u32>(count);
  if (letter == 'f') {
    if (ReadU8(text) == '0' && !is_zero(0x2a04f0)) Write32(exponent, static_cast<u32>(1 - count));
    stop += R32(exponent);
  }
  if (is_zero(0x2a0510)) Write32(sp + 4, stop);
  while (R32(sp + 4) < stop) {
    lifted::LoopHead(c, 0x2a0530);
    const u32 end = R32(sp + 4);
    Write8(end, '0');
    Write32(sp + 4, end + 1);
  }
  Write32(count_word, R32(sp + 4) - text);
  Set(c, kV0, text);
}

// ============================================================================================
// Big-integer arithmetic
// ============================================================================================

namespace {

// LibcBigint fields.
constexpr u32 kLink = 0, kSizeClass = 4, kCapacity = 8, kSign = 12, kWordCount = 16, kWords = 20;
inline u32 Word(u32 b, i32 i) { return R32(b + kWords + 4 * static_cast<u32>(i)); }
inline void SetWord(u32 b, i32 i, u32 v) { Write32(b + kWords + 4 * static_cast<u32>(i), v); }
inline i32 WordCount(u32 b) { return RS32(b + kWordCount); }
// A result word written as its low 16-bit half, then its high half.
inline void SetWordHalves(u32 b, i32 i, u32 low, u32 high) {
  const u32 a = b + kWords + 4 * static_cast<u32>(i);
  Write16(a, low & 0xffff);
  Write16(a + 2, high & 0xffff);
}

// The state record's big-integer free lists hand back 0 only when the heap is exhausted; the
// members that go on to write through the record stop the run at the allocating call instead
// of writing into low memory.
inline u32 Checked(u32 record, u32 site) {
  if (record == 0) lifted::Trap(site);
  return record;
}

u32 Allocate(Context& c, u32 r, u32 k, u32 site) {
  Set(c, kA0, r);
  Set(c, kA1, k);
  CallFrom(c, site, game::kBigAlloc);
  return Checked(Lo(c, kV0), site);
}
void Release(Context& c, u32 r, u32 b, u32 site) {
  Set(c, kA0, r);
  Set(c, kA1, b);
  CallFrom(c, site, game::kBigFree);
}
u32 MultiplyAdd(Context& c, u32 r, u32 b, u32 m, u32 add, u32 site) {
  Set(c, kA0, r);
  Set(c, kA1, b);
  Set(c, kA2, m);
  Set(c, kA3, add);
  CallFrom(c, site, 0x2a38d8);
  return Lo(c, kV0);
}
u32 FromSmall(Context& c, u32 r, u32 v, u32 site) {
  Set(c, kA0, r);
  Set(c, kA1, v);
  CallFrom(c, site, game::kSmallBig);
  return Lo(c, kV0);
}
u32 Product(Context& c, u32 r, u32 a, u32 b, u32 site) {
  Set(c, kA0, r);
  Set(c, kA1, a);
  Set(c, kA2, b);
  CallFrom(c, site, game::kBigProduct);
  return Lo(c, kV0);
}
u32 TimesPowerOfFive(Context& c, u32 r, u32 b, i32 k, u32 site) {
  Set(c, kA0, r);
  Set(c, kA1, b);
  Set(c, kA2, static_cast<u32>(k));
  CallFrom(c, site, game::kBigPow5);
  return Lo(c, kV0);
}
u32 ShiftLeft(Context& c, u32 r, u32 b, i32 n, u32 site) {
  Set(c, kA0, r);
  Set(c, kA1, b);
  Set(c, kA2, static_cast<u32>(n));
  CallFrom(c, site, game::kBigShift);
  return Lo(c, kV0);
}
i32 Compare(Context& c, u32 a, u32 b, u32 site) {
  Set(c, kA0, a);
  Set(c, kA1, b);
  CallFrom(c, site, game::kBigCompare);
  return SLo(c, kV0);
}
u32 LeadingZeros(Context& c, u32 x, u32 site) {
  Set(c, kA0, x);
  CallFrom(c, site, 0x2a3b38);
  return Lo(c, kV0);
}
// A double operation of the soft-double routines: v0 = a op b.
u64 Double(Context& c, u32 routine, u64 a, u64 b, u32 site) {
  c.gpr[kA0] = a;
  c.gpr[kA1] = b;
  CallFrom(c, site, routine);
  return c.gpr[kV0];
}

}  // namespace

// Allocates a big integer of size class a1 for the state record a0: v0 = the record (sign 0,
// word count 0), or 0 when the heap is exhausted.
void F_002A3800(lifted::Context& c) {
  const Frame frame(c, 48);
  const u32 r = Lo(c, kA0);
  const u32 k = Lo(c, kA1);
  u32 table = R32(r + 76);
  if (table == 0) {
    Set(c, kA0, r);
    Set(c, kA1, 4);
    Set(c, kA2, 16);
    CallFrom(c, 0x2a3824, game::kCalloc);
    table = Lo(c, kV0);
    Write32(r + 76, table);
    if (table == 0) return Set(c, kV0, 0);
    lifted::LoopHead(c, 0x2a3838);
  }
  u32 record = R32(table + 4 * k);
  if (record != 0) {
    Write32(table + 4 * k, R32(record + kLink));
    Write32(record + kWordCount, 0);
    Write32(record + kSign, 0);
    return Set(c, kV0, record);
  }
  Set(c, kA0, r);
  Set(c, kA1, 1);
  Set(c, kA2, (1u << k) * 4 + 20);
  CallFrom(c, 0x2a3870, game::kCalloc);
  record = Lo(c, kV0);
  if (record == 0) return Set(c, kV0, 0);
  Write32(record + kSizeClass, k);
  Write32(record + kCapacity, 1u << k);
  Write32(record + kWordCount, 0);
  Write32(record + kSign, 0);
  Set(c, kV0, record);
}

// Returns the big integer a1 (or nothing for 0) to the free list of its size class.
void F_002A38A8(lifted::Context& c) {
  const u32 b = Lo(c, kA1);
  if (b == 0) return;
  const u32 table = R32(Lo(c, kA0) + 76);
  const u32 k = R32(b + kSizeClass);
  Write32(b + kLink, R32(table + 4 * k));
  Write32(table + 4 * k, b);
}

// b (a1) x m (a2) + c (a3): v0 = b, or a record of the next size class when the carry needs a
// word beyond b's capacity (b is then released).
void F_002A38D8(lifted::Context& c) {
  const Frame frame(c, 48);
  const u32 r = Lo(c, kA0);
  u32 b = Lo(c, kA1);
  const u32 m = Lo(c, kA2);
  u32 carry = Lo(c, kA3);
  const i32 n = WordCount(b);
  i32 i = 0;
  do {
    lifted::LoopHead(c, 0x2a3918);
    const u32 x = Word(b, i);
    const u32 y = (x & 0xffff) * m + carry;
    const u32 z = (x >> 16) * m + (y >> 16);
    SetWord(b, i, (z << 16) + (y & 0xffff));
    carry = z >> 16;
  } while (++i < n);
  if (carry != 0) {
    if (n >= RS32(b + kCapacity)) {
      const u32 wider = Allocate(c, r, R32(b + kSizeClass) + 1, 0x2a3960);
      Set(c, kA0, wider + kSign);
      Set(c, kA1, b + kSign);
      Set(c, kA2, static_cast<u32>(n) * 4 + 8);
      CallFrom(c, 0x2a397c, game::kMemCopy);
      Release(c, r, b, 0x2a398c);
      b = wider;
    }
    SetWord(b, n, carry);
    Write32(b + kWordCount, static_cast<u32>(n + 1));
  }
  Set(c, kV0, b);
}

// A big integer from decimal text: a1 = first digit, a2 = digits before the separator, a3 = all
// digits, t0 = the value of the first nine (or all, if fewer).
void F_002A39F0(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 r = Lo(c, kA0);
  u32 text = Lo(c, kA1);
  const i32 lead = SLo(c, kA2);
  const i32 total = SLo(c, kA3);
  const u32 first = Lo(c, kT0);
  const i32 groups = (total + 8) / 9;
  u32 k = 0;
  for (i32 y = 1; groups > y; y <<= 1) {
    lifted::LoopHead(c, 0x2a3a58);
    ++k;
  }
  u32 b = Allocate(c, r, k, 0x2a3a70);
  SetWord(b, 0, first);
  Write32(b + kWordCount, 1);
  i32 i = 9;
  if (lead > 9) {
    text += 9;
    do {
      lifted::LoopHead(c, 0x2a3aa8);
      b = MultiplyAdd(c, r, b, 10, static_cast<u32>(ReadS8(text++)) - '0', 0x2a3ab8);
    } while (++i < lead);
    ++text;
  } else {
    text += 10;
  }
  for (; i < total; ++i) {
    lifted::LoopHead(c, 0x2a3ae8);
    b = MultiplyAdd(c, r, b, 10, static_cast<u32>(ReadS8(text++)) - '0', 0x2a3af8);
  }
  Set(c, kV0, b);
}

// The number of leading zero bits of the word a0 (32 for 0).
void F_002A3B38(lifted::Context& c) {
  u32 x = Lo(c, kA0);
  u32 n = 0;
  if (x < 0x10000) {
    n = 16;
    x <<= 16;
  }
  if (x < 0x1000000) {
    n += 8;
    x <<= 8;
  }
  if (x < 0x10000000) {
    n += 4;
    x <<= 4;
  }
  if (x < 0x40000000) {
    n += 2;
    x <<= 2;
  }
  if ((x & 0x80000000u) == 0) {
    if ((x & 0x40000000u) == 0) return Set(c, kV0, 32);
    ++n;
  }
  Set(c, kV0, n);
}

// The number of trailing zero bits of the word at a0, which is shifted right by it (a zero word
// gives 32 and stays).
void F_002A3BC0(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  u32 y = R32(p);
  if ((y & 7) != 0) {
    if ((y & 1) != 0) return Set(c, kV0, 0);
    if ((y & 2) != 0) {
      Write32(p, y >> 1);
      return Set(c, kV0, 1);
    }
    Write32(p, y >> 2);
    return Set(c, kV0, 2);
  }
  u32 n = 0;
  if ((y & 0xffff) == 0) {
    n = 16;
    y >>= 16;
  }
  if ((y & 0xff) == 0) {
    n += 8;
    y >>= 8;
  }
  if ((y & 0xf) == 0) {
    n += 4;
    y >>= 4;
  }
  if ((y & 3) == 0) {
    n += 2;
    y >>= 2;
  }
  if ((y & 1) == 0) {
    ++n;
    y >>= 1;
    if (y == 0) return Set(c, kV0, 32);
  }
  Write32(p, y);
  Set(c, kV0, n);
}

// A big integer of class 1 holding the word a1.
void F_002A3C80(lifted::Context& c) {
  const Frame frame(c, 32);
  const u32 v = Lo(c, kA1);
  const u32 b = Allocate(c, Lo(c, kA0), 1, 0x2a3c98);
  SetWord(b, 0, v);
  Write32(b + kWordCount, 1);
  Set(c, kV0, b);
}

// The product a1 x a2 as a new record.
void F_002A3CB8(lifted::Context& c) {
  const Frame frame(c, 80);
  const u32 r = Lo(c, kA0);
  u32 longer = Lo(c, kA1);
  u32 shorter = Lo(c, kA2);
  if (WordCount(longer) < WordCount(shorter)) {
    const u32 t = longer;
    longer = shorter;
    shorter = t;
  }
  const i32 nl = WordCount(longer);
  const i32 ns = WordCount(shorter);
  const i32 total = nl + ns;
  u32 k = R32(longer + kSizeClass);
  if (total > RS32(longer + kCapacity)) ++k;
  const u32 result = Allocate(c, r, k, 0x2a3d30);
  for (i32 i = 0; i < total; ++i) {
    lifted::LoopHead(c, 0x2a3d48);
    SetWord(result, i, 0);
  }
  for (i32 j = 0; j < ns; ++j) {
    lifted::LoopHead(c, 0x2a3d98);
    const u32 w = Word(shorter, j);
    u32 h = w & 0xffff;
    if (h != 0) {
      u32 carry = 0;
      for (i32 i = 0; i < nl; ++i) {
        lifted::LoopHead(c, 0x2a3db8);
        const u32 x = Word(longer, i);
        const u32 acc = Word(result, j + i);
        const u32 z = (x & 0xffff) * h + (acc & 0xffff) + carry;
        carry = z >> 16;
        const u32 z2 = (x >> 16) * h + (acc >> 16) + carry;
        carry = z2 >> 16;
        SetWordHalves(result, j + i, z, z2);
      }
      SetWord(result, j + nl, carry);
    }
    h = w >> 16;
    if (h != 0) {
      u32 carry = 0;
      u32 z2 = Word(result, j);
      for (i32 i = 0; i < nl; ++i) {
        lifted::LoopHead(c, 0x2a3e38);
        const u32 x = Word(longer, i);
        const u32 z = (x & 0xffff) * h + (Word(result, j + i) >> 16) + carry;
        carry = z >> 16;
        SetWordHalves(result, j + i, z2, z);
        z2 = (x >> 16) * h + (Word(result, j + i + 1) & 0xffff) + carry;
        carry = z2 >> 16;
      }
      SetWord(result, j + nl, z2);
    }
  }
  i32 count = total;
  while (count > 0 && Word(result, count - 1) == 0) {
    lifted::LoopHead(c, 0x2a3ea0);
    --count;
  }
  Write32(result + kWordCount, static_cast<u32>(count));
  Set(c, kV0, result);
}

// b (a1) x 5^k (a2); b is consumed.
void F_002A3EE8(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 r = Lo(c, kA0);
  u32 b = Lo(c, kA1);
  const u32 k = Lo(c, kA2);
  if ((k & 3) != 0) b = MultiplyAdd(c, r, b, R32(0x43d22c + 4 * (k & 3)), 0, 0x2a3f20);
  if (k <= 3) return Set(c, kV0, b);
  u32 e = k >> 2;
  u32 p = R32(r + 72);
  if (p == 0) {
    p = Checked(FromSmall(c, r, 625, 0x2a3f58), 0x2a3f58);
    Write32(r + 72, p);
    Write32(p + kLink, 0);
  }
  for (;;) {
    lifted::LoopHead(c, 0x2a3f98);
    if ((e & 1) != 0) {
      const u32 t = Product(c, r, b, p, 0x2a3fa8);
      Release(c, r, b, 0x2a3fb8);
      b = t;
    }
    if (e < 2) return Set(c, kV0, b);
    u32 q = R32(p + kLink);
    if (q == 0) {
      q = Checked(Product(c, r, p, p, 0x2a3fc8), 0x2a3fc8);
      Write32(p + kLink, q);
      Write32(q + kLink, 0);
    }
    p = q;
    e >>= 1;
  }
}

// b (a1) x 2^n (a2) as a new record; b is released.
void F_002A3FE8(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 r = Lo(c, kA0);
  const u32 b = Lo(c, kA1);
  const u32 n = Lo(c, kA2);
  const i32 whole = static_cast<i32>(n >> 5);
  const u32 bits = n & 31;
  const i32 nb = WordCount(b);
  const i32 need = nb + whole + 1;
  u32 k = R32(b + kSizeClass);
  for (i32 capacity = RS32(b + kCapacity); need > capacity; capacity <<= 1) {
    lifted::LoopHead(c, 0x2a4040);
    ++k;
  }
  const u32 result = Allocate(c, r, k, 0x2a4070);
  for (i32 i = 0; i < whole; ++i) {
    lifted::LoopHead(c, 0x2a4088);
    SetWord(result, i, 0);
  }
  i32 i = 0;
  i32 count = nb + whole;
  if (bits != 0) {
    u32 z = 0;
    do {
      lifted::LoopHead(c, 0x2a40c8);
      const u32 x = Word(b, i);
      SetWord(result, whole + i, (x << bits) | z);
      z = x >> (32 - bits);
    } while (++i < nb);
    SetWord(result, whole + i, z);
    if (z != 0) ++count;
  } else {
    do {
      lifted::LoopHead(c, 0x2a4108);
      SetWord(result, whole + i, Word(b, i));
    } while (++i < nb);
  }
  Write32(result + kWordCount, static_cast<u32>(count));
  Release(c, r, b, 0x2a4148);
  Set(c, kV0, result);
}

// Compares the big integers a0 and a1: the difference of their word counts when they differ,
// else -1, 0 or 1.
void F_002A4160(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const u32 b = Lo(c, kA1);
  const i32 difference = WordCount(a) - WordCount(b);
  if (difference != 0) return Set(c, kV0, static_cast<u32>(difference));
  i32 j = WordCount(a);
  for (;;) {
    lifted::LoopHead(c, 0x2a41a0);
    --j;
    const u32 x = Word(a, j);
    const u32 y = Word(b, j);
    if (x != y) return Set(c, kV0, x < y ? 0xffffffffu : 1);
    if (j <= 0) return Set(c, kV0, 0);
  }
}

// The magnitude of a1 - a2 as a new record, sign 1 when a1 is the smaller.
void F_002A41C8(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 r = Lo(c, kA0);
  u32 a = Lo(c, kA1);
  u32 b = Lo(c, kA2);
  const i32 order = Compare(c, a, b, 0x2a41f0);
  if (order == 0) {
    const u32 zero = Allocate(c, r, 0, 0x2a4208);
    SetWord(zero, 0, 0);
    Write32(zero + kWordCount, 1);
    return Set(c, kV0, zero);
  }
  u32 sign = 0;
  if (order < 0) {
    const u32 t = a;
    a = b;
    b = t;
    sign = 1;
  }
  const u32 result = Allocate(c, r, R32(a + kSizeClass), 0x2a4250);
  Write32(result + kSign, sign);
  const i32 na = WordCount(a);
  const i32 nb = WordCount(b);
  i32 borrow = 0;
  i32 j = 0;
  do {
    lifted::LoopHead(c, 0x2a4278);
    const u32 x = Word(a, j);
    const u32 y = Word(b, j);
    const i32 lo = static_cast<i32>((x & 0xffff) - (y & 0xffff)) + borrow;
    borrow = lo >> 16;
    const i32 hi = static_cast<i32>((x >> 16) - (y >> 16)) + borrow;
    borrow = hi >> 16;
    SetWordHalves(result, j, static_cast<u32>(lo), static_cast<u32>(hi));
  } while (++j < nb);
  for (; j < na; ++j) {
    lifted::LoopHead(c, 0x2a42d0);
    const u32 x = Word(a, j);
    const i32 lo = static_cast<i32>(x & 0xffff) + borrow;
    borrow = lo >> 16;
    const i32 hi = static_cast<i32>(x >> 16) + borrow;
    borrow = hi >> 16;
    SetWordHalves(result, j, static_cast<u32>(lo), static_cast<u32>(hi));
  }
  i32 count = na;
  while (Word(result, count - 1) == 0) {
    lifted::LoopHead(c, 0x2a4318);
    --count;
  }
  Write32(result + kWordCount, static_cast<u32>(count));
  Set(c, kV0, result);
}

// The value of one unit in the last place of the double a0.
void F_002A4358(lifted::Context& c) {
  const u64 e = c.gpr[kA0] & 0x7ff0000000000000ull;
  if ((e >> 32) > 0x3400000) {
    c.gpr[kV0] = e - 0x0340000000000000ull;
    return;
  }
  const u64 l = (0x0340000000000000ull - e) >> 52;
  if (l < 20) {
    c.gpr[kV0] = (u64{0x80000} >> l) << 32;
    return;
  }
  const u64 s = l - 20;
  c.gpr[kV0] = s < 31 ? u64{1} << (31 - s) : 1;
}

// The big integer a0 as a double in [1, 2) of its top 53 bits; the int at a1 receives the bit
// length of its top word.
void F_002A43F0(lifted::Context& c) {
  const Frame frame(c, 48);
  const u32 b = Lo(c, kA0);
  const u32 length = Lo(c, kA1);
  const i32 top = WordCount(b) - 1;
  const u32 y = Word(b, top);
  const u32 k = LeadingZeros(c, y, 0x2a4418);
  Write32(length, 32 - k);
  auto below = [b](i32 index) { return index > 0 ? Word(b, index - 1) : 0u; };
  u32 hi;
  u32 lo;
  if (k < 11) {
    hi = 0x3ff00000 | (y >> (11 - k));
    lo = (y << (21 + k)) | (below(top) >> (11 - k));
  } else {
    const u32 z = below(top);
    const u32 m = k - 11;
    if (m == 0) {
      hi = 0x3ff00000 | y;
      lo = z;
    } else {
      const u32 w = top > 0 ? below(top - 1) : 0;
      hi = 0x3ff00000 | (y << m) | (z >> (32 - m));
      lo = (z << m) | (w >> (32 - m));
    }
  }
  c.gpr[kV0] = static_cast<u64>(hi) << 32 | lo;
}

// A big integer of class 1 holding the significand of the double a1 without its trailing zero
// bits; the ints at a2 and a3 receive the binary exponent and the significant bit count.
void F_002A4570(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 sp = frame.Sp();
  const u32 r = Lo(c, kA0);
  const u64 d = c.gpr[kA1];
  const u32 exponent_word = Lo(c, kA2);
  const u32 bits_word = Lo(c, kA3);
  const u32 b = Allocate(c, r, 1, 0x2a4598);
  u32 f = static_cast<u32>(d >> 32) & 0xfffff;
  const u32 e = static_cast<u32>(d >> 52) & 0x7ff;
  if (e != 0) f |= 0x100000;
  // The two words live in the frame: the trailing-zero routine works through an address.
  Write32(sp + 16, static_cast<u32>(d));
  Write32(sp + 20, f);
  u32 t;
  i32 count;
  if (static_cast<u32>(d) != 0) {
    Set(c, kA0, sp + 16);
    CallFrom(c, 0x2a45f0, 0x2a3bc0);
    t = Lo(c, kV0);
    const u32 lo = R32(sp + 16);
    f = R32(sp + 20);
    if (t != 0) {
      SetWord(b, 0, lo | (f << (32 - t)));
      f >>= t;
      Write32(sp + 20, f);
    } else {
      SetWord(b, 0, lo);
    }
    SetWord(b, 1, f);
    count = f != 0 ? 2 : 1;
  } else {
    Set(c, kA0, sp + 20);
    CallFrom(c, 0x2a4650, 0x2a3bc0);
    t = Lo(c, kV0) + 32;
    SetWord(b, 0, R32(sp + 20));
    count = 1;
  }
  Write32(b + kWordCount, static_cast<u32>(count));
  if (e != 0) {
    Write32(exponent_word, e - 1075 + t);
    Write32(bits_word, 53 - t);
  } else {
    Write32(exponent_word, t - 1074);
    Write32(bits_word, 32 * static_cast<u32>(count) - LeadingZeros(c, Word(b, count - 1), 0x2a46c8));
  }
  Set(c, kV0, b);
}

// The quotient of the big integers a0 and a1 as a double.
void F_002A46F0(lifted::Context& c) {
  const Frame frame(c, 64);
  const u32 sp = frame.Sp();
  const u32 a = Lo(c, kA0);
  const u32 b = Lo(c, kA1);
  Set(c, kA0, a);
  Set(c, kA1, sp + 16);
  CallFrom(c, 0x2a4718, 0x2a43f0);
  u64 da = c.gpr[kV0];
  Set(c, kA0, b);
  Set(c, kA1, sp + 20);
  CallFrom(c, 0x2a4730, 0x2a43f0);
  u64 db = c.gpr[kV0];
  const i32 k = RS32(sp + 16) - RS32(sp + 20) + 32 * (WordCount(a) - WordCount(b));
  auto raise = [](u64 v, u32 by) {
    return static_cast<u64>(static_cast<u32>(v >> 32) + (by << 20)) << 32 | static_cast<u32>(v);
  };
  if (k > 0) {
    da = raise(da, static_cast<u32>(k));
  } else {
    db = raise(db, static_cast<u32>(-k));
  }
  c.gpr[kV0] = Double(c, game::kDiv, da, db, 0x2a4798);
}

// 10^a0 as a double.
void F_002A47B0(lifted::Context& c) {
  const Frame frame(c, 32);
  const i32 n = SLo(c, kA0);
  if (n < 24) {
    c.gpr[kV0] = ReadU64(game::kPowers + 8 * static_cast<u32>(n));
    return;
  }
  u64 v = 0x3ff0000000000000ull;
  for (i32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x2a47f0);
    v = Double(c, game::kDoubleMul, v, 0x4024000000000000ull, 0x2a47f8);
  }
  c.gpr[kV0] = v;
}

// One quotient digit of a0 / a1 (the dividend becomes the remainder): v0 = the digit.
void F_002A14C8(lifted::Context& c) {
  const Frame frame(c, 128);
  const u32 x = Lo(c, kA0);
  const u32 y = Lo(c, kA1);
  const i32 len = WordCount(y);
  if (WordCount(x) < len) return Set(c, kV0, 0);
  const i32 top = len - 1;
  const u32 divisor = Word(y, top) + 1;
  if (divisor == 0) lifted::Trap(0x2a1528);
  u32 q = Word(x, top) / divisor;
  auto trim = [x, top] {
    i32 w = top;
    while (w > 1 && Word(x, w - 1) == 0) --w;
    Write32(x + kWordCount, static_cast<u32>(w));
  };
  // X -= m x Y over words 0 to len - 1 (m = 1 for the correction, with no carry).
  auto subtract = [x, y, len](u32 m) {
    u32 carry = 0;
    i32 borrow = 0;
    for (i32 i = 0; i < len; ++i) {
      const u32 yw = Word(y, i);
      const u32 xw = Word(x, i);
      const u32 plo = (yw & 0xffff) * m + carry;
      const u32 phi = (yw >> 16) * m + (plo >> 16);
      carry = phi >> 16;
      const i32 dlo = static_cast<i32>((xw & 0xffff) - (plo & 0xffff)) + borrow;
      const i32 dhi = static_cast<i32>((xw >> 16) - (phi & 0xffff)) + (dlo >> 16);
      borrow = dhi >> 16;
      SetWordHalves(x, i, static_cast<u32>(dlo), static_cast<u32>(dhi));
    }
  };
  if (q != 0) {
    subtract(q);
    if (Word(x, top) == 0) trim();
  }
  if (Compare(c, x, y, 0x2a1630) >= 0) {
    ++q;
    subtract(1);
    if (Word(x, top) == 0) trim();
  }
  Set(c, kV0, q);
}

// Text to double without an end pointer: a0 = text; v0 = the double.
void F_002A1450(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 16);
  Set(c, kA1, 0);
  CallFrom(c, 0x2a1458, 0x2a5960);
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

// Builds the membership table of a class field: a0 = the 256-byte table, a1 = the format byte
// after the opening bracket; v0 = the format byte after the closing bracket (or the terminator).
void F_002A1180(lifted::Context& c) {
  const u32 table = Lo(c, kA0);
  u32 p = Lo(c, kA1);
  i32 ch = static_cast<i32>(ReadS8(p));
  ++p;
  u32 negate = 0;
  if (ch == '^') {
    negate = 1;
    ch = static_cast<i32>(ReadS8(p));
    ++p;
  }
  for (u32 i = 256; i-- > 0;) {
    lifted::LoopHead(c, 0x2a11b0);
    Write8(table + i, negate);
  }
  if (ch == 0) return Set(c, kV0, p - 1);
  const u32 mark = 1 - negate;
  u32 head = 0x2a11e0;
  for (;;) {
    lifted::LoopHead(c, head);
    Write8(table + static_cast<u32>(ch), mark);
    i32 n = static_cast<i32>(ReadS8(p));
    ++p;
    for (;;) {
      if (n == 0) return Set(c, kV0, p - 1);
      if (n == ']') return Set(c, kV0, p);
      if (n != '-') {
        ch = n;
        head = 0x2a11e0;
        break;
      }
      const i32 m = static_cast<i32>(ReadS8(p));
      if (m == ']' || m < ch) {
        ch = '-';
        head = 0x2a11e4;
        break;
      }
      do {
        lifted::LoopHead(c, 0x2a1258);
        ++ch;
        Write8(table + static_cast<u32>(ch), mark);
      } while (ch < m);
      n = static_cast<i32>(ReadS8(p + 1));
      p += 2;
      lifted::LoopHead(c, 0x2a11f0);
    }
  }
}

// ============================================================================================
// The double-to-decimal conversion 0x2a16e0-0x2a28ab (per-instruction form)
// ============================================================================================
//
// The mode set-up jumps through the mode table in game data (0x43d1d0): a switch over all 1139
// instruction indexes of the function. Its known addresses (the entry, the steps of the
// floating-point fast paths 0x2a1b94 ... 0x2a20dc, the big-integer path 0x2a2120, the no-digits
// and one-digit exits 0x2a2498 and 0x2a24a8 and the common return 0x2a2854) cut it into
// stretches, each the step that starts there. The five mode entries (A for modes 0 and 1, B' for
// 2, C' for 3, B for 4, C for 5) lie inside the set-up (0x2a16e0-0x2a1b93) and are named by
// their role only; the table word of each mode is its address, so a target inside the set-up
// that is no named address is the entry of the lowest mode whose table word it is. A target
// inside a later stretch enters that stretch there (charged from that instruction, its step run
// as from its first one). A target outside the function is a tail call.
//
// Budget: as in the formatted-output engine, each stretch is charged on every arrival, one unit
// for each of its instructions at its own address; a loop inside a stretch, and a continuation
// inside a stretch that is no entry of its own, charge one unit at the stretch's first address;
// a mode entry charges one unit at its table address.
//
// The quantities of the conversion live in the host frame of the call; the guest frame is the
// game's 256 bytes, with the binary exponent and the significant bit count at sp+0 and sp+4
// and the registers s0-s7, fp and ra saved from sp+160.

namespace {

constexpr u32 kDtoaInstructions = 1139;
constexpr u32 kDtoaEnd = game::kDtoaStart + 4 * kDtoaInstructions;
constexpr u32 kDtoaFrame = 256;

constexpr u32 kFastEntry = 0x2a1b94, kFastSave = 0x2a1ba4, kFastScaleDown = 0x2a1c44, kFastCorrect = 0x2a1ca8,
              kFastBound = 0x2a1d00, kFastLimitZero = 0x2a1d54, kFastShortest = 0x2a1dac, kFastFixed = 0x2a1e98,
              kFastGiveUp = 0x2a1f8c, kIntegerPath = 0x2a1fa0, kRoundUp = 0x2a20dc, kBigPath = 0x2a2120,
              kNoDigits = 0x2a2498, kOneDigit = 0x2a24a8, kCommonReturn = 0x2a2854;

// Continuations that are no entries of their own.
constexpr u32 kModeA = 1, kModeBPrime = 2, kModeB = 3, kModeCPrime = 4, kModeC = 5;
constexpr u32 kRoundUpFromInteger = 6;  // the round-up after its decimal-point setting
constexpr u32 kFinish = 7;              // the finish (E) from its start: free the scale and the margins
constexpr u32 kDtoaLeave = 8;

bool DtoaNamed(u32 t) {
  switch (t) {
    case game::kDtoaStart: case kFastEntry: case kFastSave: case kFastScaleDown: case kFastCorrect: case kFastBound:
    case kFastLimitZero: case kFastShortest: case kFastFixed: case kFastGiveUp: case kIntegerPath: case kRoundUp:
    case kBigPath: case kNoDigits: case kOneDigit: case kCommonReturn:
      return true;
    default:
      return false;
  }
}

// Soft-double routines.
constexpr u64 kOne = 0x3ff0000000000000ull, kTen = 0x4024000000000000ull, kSeven = 0x401c000000000000ull,
              kFive = 0x4014000000000000ull, kHalf = 0x3fe0000000000000ull, kOneAndHalf = 0x3ff8000000000000ull;

class Dtoa {
 public:
  explicit Dtoa(Context& c) : c_(c) {}

  void Run() {
    u32 pc = game::kDtoaStart;
    while (pc != kDtoaLeave) pc = Step(pc);
  }

 private:
  void Stretch(u32 from, u32 to) { entry_.Charge(c_, from, to); }
  void Pass(u32 at) { lifted::LoopHead(c_, at); }

  u64 Op(u32 routine, u64 a, u64 b, u32 site) { return Double(c_, routine, a, b, site); }
  i32 Cmp(u64 a, u64 b, u32 site) {
    Op(game::kCompare, a, b, site);
    return SLo(c_, kV0);
  }
  u64 FromInt(i32 v, u32 site) { return Op(game::kI32ToDouble, S32(static_cast<u32>(v)), 0, site); }
  i32 ToInt(u64 d, u32 site) {
    Op(game::kDoubleToI32, d, 0, site);
    return SLo(c_, kV0);
  }
  static u64 Table(u32 base, u32 n) { return ReadU64(base + 8 * n); }
  void PutDigit(u32 ch) { Write8(s_++, ch); }

  u32 Step(u32 pc) {
    switch (pc) {
      case game::kDtoaStart: return Entry();
      case kModeA: case kModeBPrime: case kModeB: case kModeCPrime: case kModeC: return ModeEntry(pc);
      case kFastEntry:
        Stretch(kFastEntry, kFastSave);
        s_ = result_;
        return small_ && fast_ ? kFastSave : kIntegerPath;
      case kFastSave: return SaveAndScaleUp();
      case kFastScaleDown: return ScaleDown();
      case kFastCorrect: return Correct();
      case kFastBound: return Bound();
      case kFastLimitZero: return LimitZero();
      case kFastShortest: return Shortest();
      case kFastFixed: return Fixed();
      case kFastGiveUp:
        Stretch(kFastGiveUp, kIntegerPath);
        value_ = saved_value_;
        k_ = saved_k_;
        ilim_ = saved_ilim_;
        s_ = result_;
        return kIntegerPath;
      case kIntegerPath: return IntegerPath();
      case kRoundUp:
        Stretch(kRoundUp, kBigPath);
        point_ = k_ + 1;
        return RoundUpNines();
      case kRoundUpFromInteger:
        Pass(kRoundUp);
        return RoundUpNines();
      case kBigPath: return BigPath();
      case kNoDigits:
        Stretch(kNoDigits, kOneDigit);
        k_ = -1 - ndigits_;
        point_ = k_ + 1;
        return kFinish;
      case kOneDigit:
        Stretch(kOneDigit, kCommonReturn);
        s_ = result_;
        PutDigit('1');
        point_ = k_ + 2;
        return kFinish;
      case kFinish: return Finish();
      case kCommonReturn: return CommonReturn();
      default:
        // Only the continuations above and named addresses are stepped to.
        return Jump(pc);
    }
  }

  // ---- stage 1: entry, special values, decomposition, estimate, mode set-up ----

  u32 Entry() {
    Stretch(game::kDtoaStart, kFastEntry);
    sp_ = OpenFrame(c_, kDtoaFrame);
    for (unsigned r = kS0; r <= kS7; ++r) Write64(sp_ + 160 + 8 * (r - kS0), c_.gpr[r]);
    Write64(sp_ + 224, c_.gpr[kFp]);
    Write64(sp_ + 232, c_.gpr[kRa]);
    r_ = Lo(c_, kA0);
    value_ = c_.gpr[kA1];
    mode_ = SLo(c_, kA2);
    ndigits_ = SLo(c_, kA3);
    point_word_ = Lo(c_, kT0);
    sign_word_ = Lo(c_, kT1);
    end_word_ = Lo(c_, kT2);

    const u32 previous = R32(r_ + 64);
    if (previous != 0) {
      const u32 k = R32(r_ + 68);
      Write32(previous + kSizeClass, k);
      Write32(previous + kCapacity, 1u << k);
      Release(c_, r_, previous, 0x2a1730);
      Write32(r_ + 64, 0);
    }
    Write32(sign_word_, 0);
    if (value_ >> 63 != 0) {
      Write32(sign_word_, 1);
      value_ &= ~(u64{1} << 63);
    }
    const u32 hi = static_cast<u32>(value_ >> 32);
    if ((hi & 0x7ff00000) == 0x7ff00000) {
      Write32(point_word_, 9999);
      const u32 text = (value_ & 0x000fffffffffffffull) == 0 ? 0x43d190 : 0x43d1a0;
      if (end_word_ != 0) Write32(end_word_, ReadU8(text + 3) != 0 ? text + 8 : text + 3);
      return Return(text);
    }
    if (Cmp(value_, 0, 0x2a17c8) == 0) {
      Write32(point_word_, 1);
      if (end_word_ != 0) Write32(end_word_, 0x43d1a8 + 1);
      return Return(0x43d1a8);
    }
    Set(c_, kA0, r_);
    c_.gpr[kA1] = value_;
    Set(c_, kA2, sp_ + 0);
    Set(c_, kA3, sp_ + 4);
    CallFrom(c_, 0x2a1800, game::kDoubleToBig);
    b_ = Lo(c_, kV0);
    be_ = RS32(sp_ + 0);
    bbits_ = RS32(sp_ + 4);

    const u32 e = (hi >> 20) & 0x7ff;
    u64 normalised;
    i32 unbiased;
    if (e != 0) {
      normalised = static_cast<u64>((hi & 0xfffff) | 0x3ff00000) << 32 | static_cast<u32>(value_);
      unbiased = static_cast<i32>(e) - 1023;
      denorm_ = false;
    } else {
      const i32 n = be_ + bbits_ + 1074;
      const u32 lo = static_cast<u32>(value_);
      const u32 x = n >= 33 ? (hi << (64 - n)) | (lo >> (n - 32)) : lo << (32 - n);
      normalised = FromInt(static_cast<i32>(x), 0x2a1880);
      if ((x & 0x80000000u) != 0) normalised = Op(game::kDoubleAdd, normalised, 0x41f0000000000000ull, 0x2a1898);
      normalised -= u64{0x1f00000} << 32;
      unbiased = n - 1075;
      denorm_ = true;
    }

    u64 t = Op(game::kDoubleSub, normalised, kOneAndHalf, 0x2a18c0);
    t = Op(game::kDoubleMul, t, ReadU64(0x43d1b0), 0x2a18d0);
    t = Op(game::kDoubleAdd, t, ReadU64(0x43d1b8), 0x2a18e0);
    u64 u = FromInt(unbiased, 0x2a18f0);
    u = Op(game::kDoubleMul, u, ReadU64(0x43d1c0), 0x2a1900);
    const u64 estimate = Op(game::kDoubleAdd, t, u, 0x2a1910);
    k_ = ToInt(estimate, 0x2a1920);
    if (Cmp(estimate, 0, 0x2a1930) < 0) {
      const u64 dk = FromInt(k_, 0x2a1948);
      if (Cmp(estimate, dk, 0x2a1958) != 0) --k_;
    }
    k_check_ = true;
    if (static_cast<u32>(k_) <= 22) {
      k_check_ = false;
      // game::kPowers: T
      if (Cmp(value_, Table(game::kPowers, static_cast<u32>(k_)), 0x2a1990) < 0) --k_;
    }
    const i32 j = bbits_ - unbiased - 1;
    if (j >= 0) {
      b2_ = 0;
      s2_ = j;
    } else {
      b2_ = -j;
      s2_ = 0;
    }
    if (k_ >= 0) {
      b5_ = 0;
      s5_ = k_;
      s2_ += k_;
    } else {
      b2_ -= k_;
      b5_ = -k_;
      s5_ = 0;
    }

    fast_ = true;
    if (static_cast<u32>(mode_) >= 10) mode_ = 0;
    if (mode_ >= 6) {
      mode_ -= 4;
      fast_ = false;
    }
    leftright_ = true;
    return Jump(R32(0x43d1d0 + 4 * static_cast<u32>(mode_)));
  }

  // The jump through the mode table to t.
  u32 Jump(u32 t) {
    if (lifted::EntryIndex(t, game::kDtoaStart) >= kDtoaInstructions) {
      lifted::TailCall(c_, t);
      return kDtoaLeave;
    }
    if (DtoaNamed(t)) return t;
    if (t >= kFastEntry) {
      entry_.Enter(t);
      return StretchStart(t, DtoaNamed);
    }
    // Inside the set-up: the entry of the lowest mode whose table word is t (the word of the
    // mode being set up is, at least).
    mode_entry_ = t;
    u32 m = 0;
    while (m < 5 && R32(0x43d1d0 + 4 * m) != t) ++m;
    return m < 2 ? kModeA : m == 2 ? kModeBPrime : m == 3 ? kModeCPrime : m == 4 ? kModeB : kModeC;
  }

  u32 ModeEntry(u32 role) {
    Pass(mode_entry_);
    i32 count;
    switch (role) {
      case kModeA:
        ilim_ = ilim1_ = -1;
        count = 18;
        ndigits_ = 0;
        break;
      case kModeBPrime:
      case kModeB:
        if (role == kModeBPrime) leftright_ = false;
        if (ndigits_ <= 0) ndigits_ = 1;
        ilim_ = ilim1_ = count = ndigits_;
        break;
      default:  // C' and C
        if (role == kModeCPrime) leftright_ = false;
        count = ndigits_ + k_ + 1;
        ilim_ = count;
        ilim1_ = count - 1;
        if (count <= 0) count = 1;
        break;
    }
    Write32(r_ + 68, 0);
    for (u32 size = 4; 20 + size <= static_cast<u32>(count); size <<= 1) {
      Pass(game::kDtoaStart);
      Write32(r_ + 68, R32(r_ + 68) + 1);
    }
    small_ = static_cast<u32>(ilim_) < 15;
    result_ = Allocate(c_, r_, R32(r_ + 68), 0x2a1b78);
    Write32(r_ + 64, result_);
    s_ = result_;
    return kFastEntry;
  }

  // ---- stage 2: the floating-point fast paths ----

  u32 SaveAndScaleUp() {
    Stretch(kFastSave, kFastScaleDown);
    saved_value_ = value_;
    saved_k_ = k_;
    saved_ilim_ = ilim_;
    ieps_ = 2;
    if (k_ <= 0) return kFastScaleDown;
    u64 divisor = Table(game::kPowers, static_cast<u32>(k_) & 15);
    i32 bits = k_ >> 4;
    if ((bits & 16) != 0) {
      bits &= 15;
      // game::kLargePowers: G
      value_ = Op(game::kDiv, value_, Table(game::kLargePowers, 4), 0x2a1bd8);
      ieps_ = 3;
    }
    for (u32 n = 0; bits != 0; bits >>= 1, ++n) {
      Pass(kFastSave);
      if ((bits & 1) != 0) {
        divisor = Op(game::kDoubleMul, divisor, Table(game::kLargePowers, n), 0x2a1c10);
        ++ieps_;
      }
    }
    value_ = Op(game::kDiv, value_, divisor, 0x2a1c34);
    return kFastCorrect;
  }

  u32 ScaleDown() {
    Stretch(kFastScaleDown, kFastCorrect);
    if (k_ < 0) {
      const u32 minus = static_cast<u32>(-k_);
      value_ = Op(game::kDoubleMul, Table(game::kPowers, minus & 15), value_, 0x2a1c58);
      for (u32 n = 0, bits = minus >> 4; bits != 0; bits >>= 1, ++n) {
        Pass(kFastScaleDown);
        if ((bits & 1) != 0) {
          value_ = Op(game::kDoubleMul, Table(game::kLargePowers, n), value_, 0x2a1c88);
          ++ieps_;
        }
      }
    }
    return kFastCorrect;
  }

  u32 Correct() {
    Stretch(kFastCorrect, kFastBound);
    if (k_check_ && Cmp(value_, kOne, 0x2a1cb8) < 0 && ilim_ > 0) {
      if (ilim1_ <= 0) return kFastGiveUp;
      ilim_ = ilim1_;
      --k_;
      value_ = Op(game::kDoubleMul, kTen, value_, 0x2a1ce8);
      ++ieps_;
    }
    return kFastBound;
  }

  u32 Bound() {
    Stretch(kFastBound, kFastLimitZero);
    eps_ = Op(game::kDoubleMul, FromInt(ieps_, 0x2a1d08), value_, 0x2a1d18);
    eps_ = Op(game::kDoubleAdd, eps_, kSeven, 0x2a1d28);
    eps_ -= u64{0x3400000} << 32;
    if (ilim_ == 0) return kFastLimitZero;
    return leftright_ ? kFastShortest : kFastFixed;
  }

  u32 LimitZero() {
    Stretch(kFastLimitZero, kFastShortest);
    big_s_ = 0;
    mhi_ = 0;
    const u64 v = Op(game::kDoubleSub, value_, kFive, 0x2a1d60);
    if (Cmp(v, eps_, 0x2a1d70) > 0) return kOneDigit;
    if (Cmp(v, Op(game::kDoubleSub, 0, eps_, 0x2a1d80), 0x2a1d90) < 0) return kNoDigits;
    return kFastGiveUp;
  }

  u32 Shortest() {
    Stretch(kFastShortest, kFastFixed);
    eps_ = Op(game::kDoubleSub, Op(game::kDiv, kHalf, Table(game::kPowers, static_cast<u32>(ilim_ - 1)), 0x2a1dc0),
              eps_, 0x2a1dd0);
    for (i32 i = 0;; ) {
      if (i != 0) Pass(kFastShortest);
      const i32 digit = ToInt(value_, 0x2a1de0);
      const u64 fraction = Op(game::kDoubleSub, value_, FromInt(digit, 0x2a1df0), 0x2a1e00);
      PutDigit('0' + static_cast<u32>(digit));
      if (Cmp(fraction, eps_, 0x2a1e18) < 0) {
        point_ = k_ + 1;
        return kCommonReturn;
      }
      if (Cmp(Op(game::kDoubleSub, kOne, fraction, 0x2a1e30), eps_, 0x2a1e40) < 0) return kRoundUp;
      if (++i >= ilim_) return kFastGiveUp;
      eps_ = Op(game::kDoubleMul, kTen, eps_, 0x2a1e60);
      value_ = Op(game::kDoubleMul, kTen, fraction, 0x2a1e70);
    }
  }

  u32 Fixed() {
    Stretch(kFastFixed, kFastGiveUp);
    eps_ = Op(game::kDoubleMul, Table(game::kPowers, static_cast<u32>(ilim_ - 1)), eps_, 0x2a1eb0);
    for (i32 i = 1;; ++i) {
      if (i != 1) Pass(kFastFixed);
      const i32 digit = ToInt(value_, 0x2a1ec8);
      const u64 fraction = Op(game::kDoubleSub, value_, FromInt(digit, 0x2a1ed8), 0x2a1ee8);
      PutDigit('0' + static_cast<u32>(digit));
      if (i == ilim_) {
        if (Cmp(fraction, Op(game::kDoubleAdd, kHalf, eps_, 0x2a1f08), 0x2a1f18) > 0) return kRoundUp;
        if (Cmp(fraction, Op(game::kDoubleSub, kHalf, eps_, 0x2a1f28), 0x2a1f38) < 0) {
          point_ = k_ + 1;
          while (ReadU8(s_ - 1) == '0') {
            Pass(kFastFixed);
            --s_;
          }
          return kCommonReturn;
        }
        return kFastGiveUp;
      }
      value_ = Op(game::kDoubleMul, kTen, fraction, 0x2a1f70);
    }
  }

  u32 IntegerPath() {
    Stretch(kIntegerPath, kRoundUp);
    if (be_ < 0 || k_ >= 15) return kBigPath;
    const u64 divisor = Table(game::kPowers, static_cast<u32>(k_));
    if (ndigits_ < 0 && ilim_ <= 0) {
      big_s_ = 0;
      mhi_ = 0;
      if (ilim_ < 0) return kNoDigits;
      if (Cmp(value_, Op(game::kDoubleMul, divisor, kFive, 0x2a1fe0), 0x2a1ff0) <= 0) return kNoDigits;
      return kOneDigit;
    }
    point_ = k_ + 1;
    for (i32 i = 1;; ++i) {
      if (i != 1) Pass(kIntegerPath);
      const i32 digit = ToInt(Op(game::kDiv, value_, divisor, 0x2a2018), 0x2a2028);
      const u64 r =
          Op(game::kDoubleSub, value_, Op(game::kDoubleMul, FromInt(digit, 0x2a2038), divisor, 0x2a2048), 0x2a2058);
      PutDigit('0' + static_cast<u32>(digit));
      if (i == ilim_) {
        const u64 twice = Op(game::kDoubleAdd, r, r, 0x2a2070);
        const i32 order = Cmp(twice, divisor, 0x2a2080);
        if (order > 0 || (order == 0 && (digit & 1) != 0)) return kRoundUpFromInteger;
        return kCommonReturn;
      }
      value_ = Op(game::kDoubleMul, kTen, r, 0x2a20b0);
      if (Cmp(value_, 0, 0x2a20c0) == 0) return kCommonReturn;
    }
  }

  // The round-up of a run of nines (shared by the fast paths).
  u32 RoundUpNines() {
    for (bool first = true;; first = false) {
      if (!first) Pass(kRoundUp);
      --s_;
      const u32 ch = static_cast<u32>(ReadU8(s_));
      if (ch != '9') {
        Write8(s_, ch + 1);
        ++s_;
        return kCommonReturn;
      }
      if (s_ == result_) {
        Write8(s_, '1');
        ++point_;
        ++s_;
        return kCommonReturn;
      }
    }
  }

  // ---- stage 3: the big-integer path ----

  u32 BigPath() {
    Stretch(kBigPath, kNoDigits);
    i32 m2 = b2_;
    i32 m5 = b5_;
    mhi_ = mlo_ = 0;
    if (leftright_) {
      i32 t;
      if (mode_ < 2) {
        t = denorm_ ? be_ + 1075 : 54 - bbits_;
      } else {
        const i32 u = ilim_ - 1;
        if (m5 >= u) {
          m5 -= u;
        } else {
          const i32 v = u - m5;
          s5_ += v;
          b5_ += v;
          m5 = 0;
        }
        t = ilim_;
        if (t < 0) {
          m2 -= t;
          t = 0;
        }
      }
      b2_ += t;
      s2_ += t;
      mhi_ = Checked(FromSmall(c_, r_, 1, 0x2a21b0), 0x2a21b0);
    }
    if (m2 > 0 && s2_ > 0) {
      const i32 t = m2 < s2_ ? m2 : s2_;
      b2_ -= t;
      m2 -= t;
      s2_ -= t;
    }
    if (b5_ > 0) {
      if (leftright_) {
        if (m5 > 0) {
          mhi_ = TimesPowerOfFive(c_, r_, mhi_, m5, 0x2a2210);
          const u32 product = Checked(Product(c_, r_, mhi_, b_, 0x2a2220), 0x2a2220);
          Release(c_, r_, b_, 0x2a2230);
          b_ = product;
        }
        if (b5_ - m5 != 0) b_ = TimesPowerOfFive(c_, r_, b_, b5_ - m5, 0x2a2250);
      } else {
        b_ = TimesPowerOfFive(c_, r_, b_, b5_, 0x2a2268);
      }
    }
    big_s_ = Checked(FromSmall(c_, r_, 1, 0x2a2278), 0x2a2278);
    if (s5_ > 0) big_s_ = TimesPowerOfFive(c_, r_, big_s_, s5_, 0x2a2290);

    bool power_of_two = false;
    if (mode_ < 2 && (value_ & 0x000fffffffffffffull) == 0 && (static_cast<u32>(value_ >> 32) & 0x7ff00000) != 0) {
      ++b2_;
      ++s2_;
      power_of_two = true;
    }

    i32 t;
    if (s5_ > 0) {
      t = s2_ - static_cast<i32>(LeadingZeros(c_, Word(big_s_, WordCount(big_s_) - 1), 0x2a22f0));
    } else {
      t = s2_ + 1;
    }
    t &= 31;
    if (t != 0) t = 32 - t;
    if (t > 4) {
      t -= 4;
    } else if (t < 4) {
      t += 28;
    } else {
      t = 0;
    }
    b2_ += t;
    m2 += t;
    s2_ += t;
    if (b2_ > 0) b_ = Checked(ShiftLeft(c_, r_, b_, b2_, 0x2a2360), 0x2a2360);
    if (s2_ > 0) big_s_ = Checked(ShiftLeft(c_, r_, big_s_, s2_, 0x2a2378), 0x2a2378);
    if (k_check_ && Compare(c_, b_, big_s_, 0x2a2390) < 0) {
      --k_;
      b_ = Checked(MultiplyAdd(c_, r_, b_, 10, 0, 0x2a23b0), 0x2a23b0);
      if (leftright_) mhi_ = Checked(MultiplyAdd(c_, r_, mhi_, 10, 0, 0x2a23c8), 0x2a23c8);
      ilim_ = ilim1_;
    }
    if (ilim_ <= 0 && mode_ > 2) {
      if (ilim_ < 0) return kNoDigits;
      big_s_ = Checked(MultiplyAdd(c_, r_, big_s_, 5, 0, 0x2a2408), 0x2a2408);
      return Compare(c_, b_, big_s_, 0x2a2418) <= 0 ? kNoDigits : kOneDigit;
    }
    if (!leftright_) {
      point_ = k_ + 1;
      return FixedCount();
    }
    if (m2 > 0) mhi_ = Checked(ShiftLeft(c_, r_, mhi_, m2, 0x2a2440), 0x2a2440);
    mlo_ = mhi_;
    if (power_of_two) {
      const u32 copy = Allocate(c_, r_, R32(mhi_ + kSizeClass), 0x2a2458);
      Set(c_, kA0, copy + kSign);
      Set(c_, kA1, mlo_ + kSign);
      Set(c_, kA2, 8 + 4 * static_cast<u32>(WordCount(mlo_)));
      CallFrom(c_, 0x2a2470, game::kMemCopy);
      mhi_ = Checked(ShiftLeft(c_, r_, copy, 1, 0x2a2480), 0x2a2480);
    }
    point_ = k_ + 1;
    return ShortestForm();
  }

  u32 QuotientDigit(u32 site) {
    Set(c_, kA0, b_);
    Set(c_, kA1, big_s_);
    CallFrom(c_, site, 0x2a14c8);
    return '0' + Lo(c_, kV0);
  }

  // B: the shortest-form loop.
  u32 ShortestForm() {
    const bool even = (value_ & 1) == 0;
    for (i32 i = 1;; ++i) {
      Pass(kOneDigit);
      u32 digit = QuotientDigit(0x2a24d0);
      const i32 lower = Compare(c_, b_, mlo_, 0x2a24e0);
      Set(c_, kA0, r_);
      Set(c_, kA1, big_s_);
      Set(c_, kA2, mhi_);
      CallFrom(c_, 0x2a24f8, game::kBigDifference);
      const u32 room = Checked(Lo(c_, kV0), 0x2a24f8);
      const i32 upper = R32(room + kSign) != 0 ? 1 : Compare(c_, b_, room, 0x2a2510);
      Release(c_, r_, room, 0x2a2520);
      if (upper == 0 && mode_ == 0 && even) {
        if (digit == '9') return RoundNineUp();
        if (lower > 0) ++digit;
        PutDigit(digit);
        return kFinish;
      }
      if (lower < 0 || (lower == 0 && mode_ == 0 && even)) {
        if (upper > 0) {
          b_ = Checked(ShiftLeft(c_, r_, b_, 1, 0x2a2580), 0x2a2580);
          const i32 half = Compare(c_, b_, big_s_, 0x2a2590);
          if (half > 0 || (half == 0 && (digit & 1) != 0)) {
            if (digit++ == '9') return RoundNineUp();
          }
        }
        PutDigit(digit);
        return kFinish;
      }
      if (upper > 0) {
        if (digit == '9') return RoundNineUp();
        PutDigit(digit + 1);
        return kFinish;
      }
      PutDigit(digit);
      last_digit_ = digit;
      if (i == ilim_) return RoundLast();
      b_ = Checked(MultiplyAdd(c_, r_, b_, 10, 0, 0x2a2618), 0x2a2618);
      if (mlo_ == mhi_) {
        mhi_ = Checked(MultiplyAdd(c_, r_, mhi_, 10, 0, 0x2a2638), 0x2a2638);
        mlo_ = mhi_;
      } else {
        mlo_ = Checked(MultiplyAdd(c_, r_, mlo_, 10, 0, 0x2a2650), 0x2a2650);
        mhi_ = Checked(MultiplyAdd(c_, r_, mhi_, 10, 0, 0x2a2668), 0x2a2668);
      }
    }
  }

  u32 RoundNineUp() {
    PutDigit('9');
    return Carry();
  }

  // C: the fixed-count loop.
  u32 FixedCount() {
    for (i32 i = 1;; ++i) {
      Pass(kOneDigit);
      last_digit_ = QuotientDigit(0x2a26a0);
      PutDigit(last_digit_);
      if (i >= ilim_) return RoundLast();
      b_ = Checked(MultiplyAdd(c_, r_, b_, 10, 0, 0x2a26c0), 0x2a26c0);
    }
  }

  // D: the rounding of the last digit.
  u32 RoundLast() {
    b_ = Checked(ShiftLeft(c_, r_, b_, 1, 0x2a26e0), 0x2a26e0);
    const i32 order = Compare(c_, b_, big_s_, 0x2a26f0);
    if (order > 0 || (order == 0 && (last_digit_ & 1) != 0)) return Carry();
    while (ReadU8(s_ - 1) == '0') {
      Pass(kOneDigit);
      --s_;
    }
    return kFinish;
  }

  u32 Carry() {
    --s_;
    for (;;) {
      const u32 ch = static_cast<u32>(ReadU8(s_));
      if (ch != '9') {
        Write8(s_, ch + 1);
        ++s_;
        return kFinish;
      }
      if (s_ == result_) {
        Write8(s_, '1');
        ++point_;
        ++s_;
        return kFinish;
      }
      Pass(kOneDigit);
      --s_;
    }
  }

  // E: the finish.
  u32 Finish() {
    Pass(kOneDigit);
    Release(c_, r_, big_s_, 0x2a2820);
    if (mhi_ != 0) {
      if (mlo_ != 0 && mlo_ != mhi_) Release(c_, r_, mlo_, 0x2a2838);
      Release(c_, r_, mhi_, 0x2a2848);
    }
    return kCommonReturn;
  }

  u32 CommonReturn() {
    Stretch(kCommonReturn, kDtoaEnd);
    Release(c_, r_, b_, 0x2a2858);
    Write8(s_, 0);
    Write32(point_word_, static_cast<u32>(point_));
    if (end_word_ != 0) Write32(end_word_, s_);
    return Return(result_);
  }

  u32 Return(u32 text) {
    Set(c_, kV0, text);
    for (unsigned r = kS0; r <= kS7; ++r) c_.gpr[r] = ReadU64(sp_ + 160 + 8 * (r - kS0));
    c_.gpr[kFp] = ReadU64(sp_ + 224);
    c_.gpr[kRa] = ReadU64(sp_ + 232);
    CloseFrame(c_, kDtoaFrame);
    return kDtoaLeave;
  }

  Context& c_;
  StretchEntry entry_;
  u32 sp_ = 0;
  u32 r_ = 0;
  u64 value_ = 0;
  i32 mode_ = 0;
  i32 ndigits_ = 0;
  u32 point_word_ = 0, sign_word_ = 0, end_word_ = 0;
  u32 b_ = 0;  // the significand integer N
  i32 be_ = 0, bbits_ = 0;
  bool denorm_ = false;
  i32 k_ = 0;  // the decimal exponent
  bool k_check_ = true;
  i32 b2_ = 0, b5_ = 0, s2_ = 0, s5_ = 0;
  bool fast_ = true;
  bool leftright_ = true;
  i32 ilim_ = 0, ilim1_ = 0;
  bool small_ = false;
  u32 mode_entry_ = 0;
  u32 result_ = 0;
  u32 s_ = 0;  // the digit position
  i32 point_ = 0;
  u64 saved_value_ = 0;
  i32 saved_k_ = 0, saved_ilim_ = 0;
  i32 ieps_ = 2;
  u64 eps_ = 0;
  u32 big_s_ = 0;  // the scale D
  u32 mhi_ = 0, mlo_ = 0;
  u32 last_digit_ = 0;
};

}  // namespace
void F_002A16E0(lifted::Context& c) {
  // The double-to-decimal conversion: a0 = state record, a1 = double, a2 = mode, a3 = digits,
  // t0 = decimal-point position, t1 = sign, t2 = end of the digits (or 0); v0 = the digits.
  // (The definition follows the namespace's end directly: the slice lint places a function by
  // the lines from the blank ones above it.)
  Dtoa(c).Run();
}

// ============================================================================================
// The formatted-input engine 0x2a0678-0x2a117f (per-instruction form)
// ============================================================================================
//
// The engine jumps through four tables of its own code addresses in game data: the
// conversion-letter table (0x43cc40), the kind table (0x43ce30) and the character-handler tables
// of the integer and floating-point fields (0x43ce50, 0x43cf90); any of its 706 instruction
// indexes is a valid target. Its known addresses (the entry, the directive loop head, every block
// of the letter table, the five fields, every handler, the call sites and their return addresses,
// the field ends, the double-store branch and the exits with the return's delay slot) cut it into
// stretches, each the step that starts there. A table word naming an instruction inside a stretch
// enters the stretch there (charged from that instruction, its step run as from its first one),
// except the empty delay slots of the letter and kind jumps, which run and go on with the
// instruction after them. A word outside the engine is a tail call.
//
// Budget: as in the other engines, each stretch is charged on every arrival, one unit for each of
// its instructions at its own address; the indirect jumps and the calls (with their delay
// slots), and the exits, are charged exactly; a loop or a continuation inside a stretch charges
// one unit at the stretch's first address.
//
// State as the game's code keeps it: s2 the stream, s6 the format position, s3 the flag word
// (the format position + 1 between directives), s4 the field width, s0 the conversion kind, s5
// the argument pointer, s7 the assigned count, fp the consumed count, s1 scratch and the
// numeric fields' write position; the 800-byte frame holds the membership table (sp+0), the
// field buffer (sp+256), the base and converter words (sp+608, sp+612), the saved class-table
// address (sp+624) and the saved registers (sp+640 on).

namespace {

constexpr u32 kScanInstructions = 706;
constexpr u32 kScanFrame = 800;
constexpr u32 kFieldBuffer = 256, kBaseWord = 608, kConverterWord = 612, kSavedClass = 624, kScanSaves = 640;

constexpr u32 kDirectiveHead = 0x2a06cc, kLetterJump = 0x2a0794;
constexpr u32 kBlockPercent = 0x2a079c, kBlockStar = 0x2a0800, kBlockLong = 0x2a0808, kBlockLongDouble = 0x2a0810,
              kBlockShort = 0x2a0818, kBlockDigit = 0x2a0820, kBlockUpperD = 0x2a0834, kBlockD = 0x2a0838,
              kBlockI = 0x2a0854, kBlockUpperO = 0x2a086c, kBlockO = 0x2a0870, kBlockU = 0x2a088c,
              kBlockX = 0x2a08a8, kBlockFloat = 0x2a08c8, kBlockS = 0x2a08d0, kBlockBracket = 0x2a08d8,
              kBlockC = 0x2a08f4, kBlockP = 0x2a0900, kBlockN = 0x2a0920, kBlockZero = 0x2a0974,
              kBlockDefault = 0x2a097c;
constexpr u32 kKindJump = 0x2a0a68, kCharField = 0x2a0a70, kClassField = 0x2a0b0c, kStringField = 0x2a0c10;
constexpr u32 kIntField = 0x2a0d18, kIntJump = 0x2a0d64, kIntZero = 0x2a0d6c, kIntOneToSeven = 0x2a0d98,
              kIntEightNine = 0x2a0dc0, kIntHexLetter = 0x2a0dec, kIntSign = 0x2a0e04, kIntX = 0x2a0e18,
              kIntRefill = 0x2a0e60, kIntRefilled = 0x2a0e68, kIntEnd = 0x2a0e7c, kIntPushLast = 0x2a0e98,
              kIntPushedLast = 0x2a0ea0, kIntPushX = 0x2a0ec8, kIntPushedX = 0x2a0ed0, kIntConvert = 0x2a0ee8,
              kIntConverted = 0x2a0ef0;
constexpr u32 kFloatField = 0x2a0f70, kFloatJump = 0x2a0fbc, kFloatDigit = 0x2a0fc4, kFloatSign = 0x2a0fd0,
              kFloatPoint = 0x2a0fe4, kFloatExponent = 0x2a0ff8, kFloatRefill = 0x2a1038, kFloatRefilled = 0x2a1040,
              kFloatEnd = 0x2a1054, kFloatPushAll = 0x2a107c, kFloatPushedAll = 0x2a1084, kFloatPushSign = 0x2a10b8,
              kFloatPushedSign = 0x2a10c0, kFloatPushLetter = 0x2a10cc, kFloatPushedLetter = 0x2a10d4,
              kFloatConvert = 0x2a10e4, kFloatConverted = 0x2a10ec, kFloatStore = 0x2a10f4, kFloatNarrow = 0x2a1118,
              kFloatNarrowed = 0x2a1120;
constexpr u32 kInputFailure = 0x2a1140, kNormalExit = 0x2a114c, kRestore = 0x2a1150, kReturnDelay = 0x2a117c;

// Continuations inside a run.
constexpr u32 kSpecLoop = 1, kFieldStart = 2, kNextDirective = 3, kIntLoop = 4, kIntTake = 5, kIntNext = 6,
              kIntCheckX = 7, kIntStore = 8, kIntDone = 9, kFloatLoop = 10, kFloatTake = 11, kFloatNext = 12,
              kFloatKeep = 13, kFloatDone = 14, kScanLeave = 15;

bool ScanEntry(u32 t) {
  switch (t) {
    case game::kScanStart: case kDirectiveHead: case kLetterJump: case kBlockPercent: case kBlockStar: case kBlockLong:
    case kBlockLongDouble: case kBlockShort: case kBlockDigit: case kBlockUpperD: case kBlockD: case kBlockI:
    case kBlockUpperO: case kBlockO: case kBlockU: case kBlockX: case kBlockFloat: case kBlockS: case kBlockBracket:
    case kBlockC: case kBlockP: case kBlockN: case kBlockZero: case kBlockDefault: case kKindJump: case kCharField:
    case kClassField: case kStringField: case kIntField: case kIntJump: case kIntZero: case kIntOneToSeven:
    case kIntEightNine: case kIntHexLetter: case kIntSign: case kIntX: case kIntRefill: case kIntRefilled:
    case kIntEnd: case kIntPushLast: case kIntPushedLast: case kIntPushX: case kIntPushedX: case kIntConvert:
    case kIntConverted: case kFloatField: case kFloatJump: case kFloatDigit: case kFloatSign: case kFloatPoint:
    case kFloatExponent: case kFloatRefill: case kFloatRefilled: case kFloatEnd: case kFloatPushAll:
    case kFloatPushedAll: case kFloatPushSign: case kFloatPushedSign: case kFloatPushLetter:
    case kFloatPushedLetter: case kFloatConvert: case kFloatConverted: case kFloatStore: case kFloatNarrow:
    case kFloatNarrowed: case kInputFailure: case kNormalExit: case kRestore: case kReturnDelay:
      return true;
    default:
      return false;
  }
}

class ScanEngine {
 public:
  explicit ScanEngine(Context& c) : c_(c) {}

  void Run() {
    u32 pc = game::kScanStart;
    while (pc != kScanLeave) pc = Step(pc);
  }

 private:
  u32 Sp() const { return Lo(c_, kSp); }
  u32 R(unsigned r) const { return Lo(c_, r); }
  void Set(unsigned r, u32 v) { lifted::slice::Set(c_, r, v); }
  u32 Stream() const { return R(kS2); }
  u32 Position() const { return R32(Stream() + kPos); }
  i32 Count() const { return RS32(Stream() + kReadCount); }
  u32 InputByte() const { return static_cast<u32>(ReadU8(Position())); }
  static bool WhiteInput(u32 byte) { return (ReadU8(game::kCharClasses + byte) & 8) != 0; }
  static u32 FormatClass(i32 ch) { return static_cast<u32>(ReadU8(game::kCharClasses + static_cast<u32>(ch))); }
  void Consume() {
    Write32(Stream() + kPos, Position() + 1);
    Write32(Stream() + kReadCount, static_cast<u32>(Count() - 1));
  }
  void AddConsumed(u32 n) { Set(kFp, R(kFp) + n); }
  u32 TakeSlot() {
    Set(kS5, R(kS5) + 8);
    return R32(R(kS5) - 8);
  }

  void Stretch(u32 from, u32 to) { entry_.Charge(c_, from, to); }
  void Unit(u32 at) { lifted::LoopHead(c_, at); }

  // The refill of the stream: true when bytes are there again.
  bool Refill(u32 site) {
    Set(kA0, Stream());
    CallFrom(c_, site, 0x2a48a0);
    return c_.gpr[kV0] == 0;
  }
  void PushBack(u32 byte_address, u32 site) {
    c_.gpr[kA0] = ReadS8(byte_address);
    Set(kA1, Stream());
    CallFrom(c_, site, game::kUngetc);
  }
  u32 Jump(u32 t) {
    if (lifted::EntryIndex(t, game::kScanStart) >= kScanInstructions) {
      lifted::TailCall(c_, t);
      return kScanLeave;
    }
    if (t == kLetterJump + 4 || t == kKindJump + 4) {
      // The empty delay slot of the letter or the kind jump: then the instruction after it.
      Unit(t);
      return t + 4;
    }
    entry_.Enter(t);
    return StretchStart(t, ScanEntry);
  }
  u32 Kind(u32 kind, u32 converter, u32 base) {
    Set(kS0, kind);
    if (kind == 3) {
      Write32(Sp() + kConverterWord, converter);
      Write32(Sp() + kBaseWord, base);
    }
    return kFieldStart;
  }
  u32 Flag(u32 at, u32 end, u32 flag, u32 next) {
    Stretch(at, end);
    Set(kS3, R(kS3) | flag);
    return next;
  }

  u32 Step(u32 pc) {
    switch (pc) {
      case game::kScanStart: return Entry();
      case kDirectiveHead: return Directive();
      case kNextDirective:
        Unit(kDirectiveHead);
        Set(kS3, R(kS6) + 1);
        return kDirectiveHead;
      case kSpecLoop:
        Unit(kDirectiveHead);
        return Specification();
      case kLetterJump: return LetterJump();
      case kBlockPercent:
        Stretch(kBlockPercent, kBlockStar);
        return Ordinary('%', kBlockPercent);
      case kBlockStar: return Flag(kBlockStar, kBlockLong, 0x8, kSpecLoop);
      case kBlockLong: return Flag(kBlockLong, kBlockLongDouble, 0x1, kSpecLoop);
      case kBlockLongDouble: return Flag(kBlockLongDouble, kBlockShort, 0x2, kSpecLoop);
      case kBlockShort: return Flag(kBlockShort, kBlockDigit, 0x4, kSpecLoop);
      case kBlockDigit: {
        Stretch(kBlockDigit, kBlockUpperD);
        lifted::Multiply(c_.hi, c_.lo, c_.gpr[kS4], 10, true, false);
        Set(kS4, static_cast<u32>(c_.lo) + R(kS0) - 48);
        return kSpecLoop;
      }
      case kBlockUpperD: return Flag(kBlockUpperD, kBlockD, 0x1, kBlockD);
      case kBlockD:
        Stretch(kBlockD, kBlockI);
        return Kind(3, 0x2a5bf0, 10);
      case kBlockI:
        Stretch(kBlockI, kBlockUpperO);
        return Kind(3, 0x2a5bf0, 0);
      case kBlockUpperO: return Flag(kBlockUpperO, kBlockO, 0x1, kBlockO);
      case kBlockO:
        Stretch(kBlockO, kBlockU);
        return Kind(3, 0x2a5e48, 8);
      case kBlockU:
        Stretch(kBlockU, kBlockX);
        return Kind(3, 0x2a5e48, 10);
      case kBlockX:
        Stretch(kBlockX, kBlockFloat);
        Set(kS3, R(kS3) | 0x100);
        return Kind(3, 0x2a5e48, 16);
      case kBlockFloat:
        Stretch(kBlockFloat, kBlockS);
        return Kind(4, 0, 0);
      case kBlockS:
        Stretch(kBlockS, kBlockBracket);
        return Kind(2, 0, 0);
      case kBlockBracket:
        Stretch(kBlockBracket, kBlockC);
        Set(kA0, Sp());
        Set(kA1, R(kS6));
        CallFrom(c_, 0x2a08dc, game::kScanClassTable);
        Set(kS6, R(kV0));
        Set(kS3, R(kS3) | 0x20);
        return Kind(1, 0, 0);
      case kBlockC:
        Stretch(kBlockC, kBlockP);
        Set(kS3, R(kS3) | 0x20);
        return Kind(0, 0, 0);
      case kBlockP:
        Stretch(kBlockP, kBlockN);
        Set(kS3, R(kS3) | 0x110);
        return Kind(3, 0x2a5e48, 16);
      case kBlockN: return CountConversion();
      case kBlockZero:
        Stretch(kBlockZero, kBlockDefault);
        Set(kV0, 0xffffffffu);
        return kRestore;
      case kBlockDefault:
        Stretch(kBlockDefault, kKindJump);
        Set(kS3, R(kS3) | (FormatClass(SLo(c_, kS0)) & 1));
        return Kind(3, 0x2a5bf0, 10);
      case kFieldStart:
        Unit(kBlockDefault);
        return FieldStart();
      case kKindJump:
        Unit(kKindJump);
        if (R(kS0) >= 5) return kNextDirective;
        return Jump(R32(0x43ce30 + 4 * R(kS0)));
      case kCharField: return CharacterField();
      case kClassField: return ClassField();
      case kStringField: return StringField();

      case kIntField:
        Stretch(kIntField, kIntJump);
        Clamp();
        Set(kS3, R(kS3) | 0x2c0);
        return IntLoop();
      case kIntLoop:
        Unit(kIntField);
        return IntLoop();
      case kIntJump:
        Unit(kIntJump);
        return Jump(R32(0x43ce50 + 4 * (R(kS0) - 43)));
      case kIntZero: {
        Stretch(kIntZero, kIntOneToSeven);
        if (BaseWord() == 0) {
          SetBaseWord(8);
          Set(kS3, R(kS3) | 0x100);
        }
        Set(kS3, R(kS3) & ((R(kS3) & 0x200) != 0 ? ~0x2c0u : ~0x1c0u));
        return kIntTake;
      }
      case kIntOneToSeven:
        Stretch(kIntOneToSeven, kIntEightNine);
        SetBaseWord(static_cast<i32>(ReadS16(0x43cc10 + 2 * static_cast<u32>(BaseWord()))));
        Set(kS3, R(kS3) & ~0x1c0u);
        return kIntTake;
      case kIntEightNine: {
        Stretch(kIntEightNine, kIntHexLetter);
        const i32 base = static_cast<i32>(ReadS16(0x43cc10 + 2 * static_cast<u32>(BaseWord())));
        SetBaseWord(base);
        if (base < 9) return kIntEnd;
        Set(kS3, R(kS3) & ~0x1c0u);
        return kIntTake;
      }
      case kIntHexLetter:
        Stretch(kIntHexLetter, kIntSign);
        if (BaseWord() < 11) return kIntEnd;
        Set(kS3, R(kS3) & ~0x1c0u);
        return kIntTake;
      case kIntSign:
        Stretch(kIntSign, kIntX);
        if ((R(kS3) & 0x40) == 0) return kIntEnd;
        Set(kS3, R(kS3) & ~0x40u);
        return kIntTake;
      case kIntX:
        Stretch(kIntX, kIntRefill);
        if ((R(kS3) & 0x100) == 0 || R(kS1) != Sp() + kFieldBuffer + 1) return kIntEnd;
        SetBaseWord(16);
        Set(kS3, R(kS3) & ~0x100u);
        return kIntTake;
      case kIntTake:
        Unit(kIntX);
        return Take(kIntNext, kIntRefill);
      case kIntRefill:
        Unit(kIntRefill);
        Set(kA0, Stream());
        CallFrom(c_, kIntRefill, 0x2a48a0);
        return kIntRefilled;
      case kIntRefilled:
        Stretch(kIntRefilled, kIntEnd);
        return c_.gpr[kV0] != 0 ? kIntEnd : Next(kIntLoop, kIntEnd);
      case kIntNext:
        Unit(kIntRefilled);
        return Next(kIntLoop, kIntEnd);
      case kIntEnd:
        Stretch(kIntEnd, kIntPushLast);
        if ((R(kS3) & 0x80) != 0) {
          if (R(kS1) > Sp() + kFieldBuffer) return kIntPushLast;
          Set(kV0, R(kS7));
          return kRestore;
        }
        return kIntCheckX;
      case kIntPushLast:
        Unit(kIntPushLast);
        PushBack(R(kS1) - 1, kIntPushLast);
        return kIntPushedLast;
      case kIntPushedLast:
        Stretch(kIntPushedLast, kIntPushX);
        Set(kV0, R(kS7));
        return kRestore;
      case kIntCheckX: {
        Unit(kIntPushedLast);
        const i32 last = static_cast<i32>(ReadS8(R(kS1) - 1));
        if (last == 'x' || last == 'X') {
          Set(kS1, R(kS1) - 1);
          return kIntPushX;
        }
        return kIntStore;
      }
      case kIntPushX:
        Unit(kIntPushX);
        PushBack(R(kS1), kIntPushX);
        return kIntPushedX;
      case kIntPushedX:
        Stretch(kIntPushedX, kIntConvert);
        return IntStore();
      case kIntStore:
        Unit(kIntPushedX);
        return IntStore();
      case kIntConvert:
        Unit(kIntConvert);
        Set(kA0, Sp() + kFieldBuffer);
        Set(kA1, 0);
        c_.gpr[kA2] = ReadS32(Sp() + kBaseWord);
        CallFrom(c_, kIntConvert, R32(Sp() + kConverterWord));
        return kIntConverted;
      case kIntConverted: {
        Stretch(kIntConverted, kFloatField);
        const u32 d = TakeSlot();
        const u32 flags = R(kS3);
        if ((flags & 0x10) != 0) {
          Write32(d, R(kV0));
        } else if ((flags & 0x4) != 0) {
          Write16(d, R(kV0));
        } else if ((flags & 0x1) != 0) {
          Write64(d, c_.gpr[kV0]);
        } else {
          Write32(d, R(kV0));
        }
        Set(kS7, R(kS7) + 1);
        return kIntDone;
      }
      case kIntDone:
        Unit(kIntConverted);
        return FieldDone();

      case kFloatField:
        Stretch(kFloatField, kFloatJump);
        Clamp();
        Set(kS3, R(kS3) | 0x3c0);
        return FloatLoop();
      case kFloatLoop:
        Unit(kFloatField);
        return FloatLoop();
      case kFloatJump:
        Unit(kFloatJump);
        return Jump(R32(0x43cf90 + 4 * (R(kS0) - 43)));
      case kFloatDigit:
        Stretch(kFloatDigit, kFloatSign);
        Set(kS3, R(kS3) & ~0xc0u);
        return kFloatTake;
      case kFloatSign:
        Stretch(kFloatSign, kFloatPoint);
        if ((R(kS3) & 0x40) == 0) return kFloatEnd;
        Set(kS3, R(kS3) & ~0x40u);
        return kFloatTake;
      case kFloatPoint:
        Stretch(kFloatPoint, kFloatExponent);
        if ((R(kS3) & 0x100) == 0) return kFloatEnd;
        Set(kS3, R(kS3) & ~0x140u);
        return kFloatTake;
      case kFloatExponent:
        Stretch(kFloatExponent, kFloatRefill);
        if ((R(kS3) & 0x280) != 0x200) return kFloatEnd;
        Set(kS3, (R(kS3) & ~0x300u) | 0xc0);
        return kFloatTake;
      case kFloatTake:
        Unit(kFloatExponent);
        return Take(kFloatNext, kFloatRefill);
      case kFloatRefill:
        Unit(kFloatRefill);
        Set(kA0, Stream());
        CallFrom(c_, kFloatRefill, 0x2a48a0);
        return kFloatRefilled;
      case kFloatRefilled:
        Stretch(kFloatRefilled, kFloatEnd);
        return c_.gpr[kV0] != 0 ? kFloatEnd : Next(kFloatLoop, kFloatEnd);
      case kFloatNext:
        Unit(kFloatRefilled);
        return Next(kFloatLoop, kFloatEnd);
      case kFloatEnd: return FloatEnd();
      case kFloatPushAll:
        Unit(kFloatPushAll);
        Set(kS1, R(kS1) - 1);
        PushBack(R(kS1), kFloatPushAll);
        return kFloatPushedAll;
      case kFloatPushedAll:
        Stretch(kFloatPushedAll, kFloatPushSign);
        if (R(kS1) > Sp() + kFieldBuffer) return kFloatPushAll;
        Set(kV0, R(kS7));
        return kRestore;
      case kFloatPushSign:
        Unit(kFloatPushSign);
        PushBack(R(kS1), kFloatPushSign);
        return kFloatPushedSign;
      case kFloatPushedSign:
        Stretch(kFloatPushedSign, kFloatPushLetter);
        Set(kS1, R(kS1) - 1);
        return kFloatPushLetter;
      case kFloatPushLetter:
        Unit(kFloatPushLetter);
        PushBack(R(kS1), kFloatPushLetter);
        return kFloatPushedLetter;
      case kFloatPushedLetter:
        Stretch(kFloatPushedLetter, kFloatConvert);
        return FloatKeep();
      case kFloatKeep:
        Unit(kFloatPushedLetter);
        return FloatKeep();
      case kFloatConvert:
        Unit(kFloatConvert);
        Set(kA0, Sp() + kFieldBuffer);
        CallFrom(c_, kFloatConvert, 0x2a1450);
        return kFloatConverted;
      case kFloatConverted:
        Stretch(kFloatConverted, kFloatStore);
        return kFloatStore;
      case kFloatStore:
        Stretch(kFloatStore, kFloatNarrow);
        if ((R(kS3) & 0x3) != 0) {
          Write64(TakeSlot(), c_.gpr[kV0]);
          Set(kS7, R(kS7) + 1);
          return kFloatDone;
        }
        Set(kS5, R(kS5) + 8);
        return kFloatNarrow;
      case kFloatNarrow:
        Unit(kFloatNarrow);
        c_.gpr[kA0] = c_.gpr[kV0];
        CallFrom(c_, kFloatNarrow, game::kToFloat);
        return kFloatNarrowed;
      case kFloatNarrowed:
        Stretch(kFloatNarrowed, kInputFailure);
        Write32(R32(R(kS5) - 8), c_.fpr[0]);
        Set(kS7, R(kS7) + 1);
        return FieldDone();
      case kFloatDone:
        Unit(kFloatNarrowed);
        return FieldDone();

      case kInputFailure: {
        // Three instructions, a branch and its delay slot among them: two units.
        const u32 from = entry_.From(kInputFailure, kNormalExit);
        lifted::ChargeStretch(c_, from, from == kInputFailure ? 2 : (kNormalExit - from) / 4);
        Set(kV0, R(kS7) != 0 ? R(kS7) : 0xffffffffu);
        return kRestore;
      }
      case kNormalExit:
        Stretch(kNormalExit, kRestore);
        Set(kV0, R(kS7));
        return kRestore;
      case kRestore:
        Stretch(kRestore, kReturnDelay);
        c_.gpr[kRa] = ReadU64(Sp() + kScanSaves + 144);
        c_.gpr[kFp] = ReadU64(Sp() + kScanSaves + 128);
        for (unsigned r = kS7 + 1; r-- > kS0;) c_.gpr[r] = ReadU64(Sp() + kScanSaves + 16 * (r - kS0));
        CloseFrame(c_, kScanFrame);
        return kScanLeave;
      case kReturnDelay:
        Stretch(kReturnDelay, game::kScanClassTable);
        CloseFrame(c_, kScanFrame);
        lifted::TailCall(c_, game::kScanClassTable);
        return kScanLeave;
      default:
        // Only the continuations above and named addresses are stepped to.
        return Jump(pc);
    }
  }

  // ---- entry and directives ----

  u32 Entry() {
    Stretch(game::kScanStart, kDirectiveHead);
    const u32 sp = OpenFrame(c_, kScanFrame);
    for (unsigned r = kS0; r <= kS7; ++r) Write64(sp + kScanSaves + 16 * (r - kS0), c_.gpr[r]);
    Write64(sp + kScanSaves + 128, c_.gpr[kFp]);
    Write64(sp + kScanSaves + 144, c_.gpr[kRa]);
    c_.gpr[kS6] = c_.gpr[kA1];
    c_.gpr[kS5] = c_.gpr[kA2];
    c_.gpr[kS2] = c_.gpr[kA0];
    Set(kS7, 0);
    Set(kFp, 0);
    Write32(sp + kBaseWord, 0);
    Write32(sp + kConverterWord, 0);
    Set(kS3, R(kS6) + 1);
    return kDirectiveHead;
  }

  u32 Directive() {
    Stretch(kDirectiveHead, kLetterJump);
    const i32 ch = static_cast<i32>(ReadS8(R(kS3) - 1));
    Set(kS6, R(kS3));
    if (ch == 0) return kNormalExit;
    if ((FormatClass(ch) & 8) != 0) {
      for (bool first = true;; first = false) {
        if (!first) Unit(kDirectiveHead);
        if (Count() <= 0 && !Refill(0x2a0718)) return kNormalExit;
        if (!WhiteInput(InputByte())) break;
        Consume();
        AddConsumed(1);
      }
      return kNextDirective;
    }
    if (ch != '%') return Ordinary(ch, kDirectiveHead);
    Set(kS4, 0);
    Set(kS3, 0);
    return Specification();
  }

  // An ordinary byte of the format matched against one input byte.
  u32 Ordinary(i32 ch, u32 site_base) {
    Set(kS1, R(kS6) - 1);
    if (Count() <= 0 && !Refill(site_base + 0x3c)) return kInputFailure;
    if (static_cast<i32>(InputByte()) != ch) return kNormalExit;
    Consume();
    AddConsumed(1);
    return kNextDirective;
  }

  u32 Specification() {
    const i32 ch = static_cast<i32>(ReadS8(R(kS6)));
    Set(kS6, R(kS6) + 1);
    Set(kS0, static_cast<u32>(ch));
    if (static_cast<u32>(ch) >= 121) return kBlockDefault;
    return kLetterJump;
  }

  u32 LetterJump() {
    Unit(kLetterJump);
    return Jump(R32(0x43cc40 + 4 * R(kS0)));
  }

  u32 CountConversion() {
    Stretch(kBlockN, kBlockZero);
    const u32 flags = R(kS3);
    if ((flags & 0x8) == 0) {
      const u32 d = TakeSlot();
      if ((flags & 0x4) != 0) {
        Write16(d, R(kFp));
      } else if ((flags & 0x1) != 0) {
        Write64(d, c_.gpr[kFp]);
      } else {
        Write32(d, R(kFp));
      }
    }
    return kNextDirective;
  }

  u32 FieldStart() {
    if (Count() <= 0 && !Refill(0x2a09a8)) return kInputFailure;
    if ((R(kS3) & 0x20) == 0) {
      while (WhiteInput(InputByte())) {
        Unit(kBlockDefault);
        AddConsumed(1);
        const i32 left = Count() - 1;
        Write32(Stream() + kReadCount, static_cast<u32>(left));
        if (left > 0) {
          Write32(Stream() + kPos, Position() + 1);
        } else if (!Refill(0x2a0a20)) {
          return kInputFailure;
        }
      }
    }
    return kKindJump;
  }

  // ---- character, class and string fields ----

  u32 CharacterField() {
    Stretch(kCharField, kClassField);
    if (R(kS4) == 0) Set(kS4, 1);
    if ((R(kS3) & 0x8) != 0) {
      u32 skipped = 0;
      for (bool first = true;; first = false) {
        if (!first) Unit(kCharField);
        const u32 n = static_cast<u32>(Count());
        if (n < R(kS4)) {
          skipped += n;
          Set(kS4, R(kS4) - n);
          Write32(Stream() + kPos, Position() + n);
          if (!Refill(0x2a0ab0)) {
            if (skipped == 0) return kInputFailure;
            AddConsumed(skipped);
            return kNextDirective;
          }
        } else {
          Write32(Stream() + kReadCount, static_cast<u32>(Count()) - R(kS4));
          skipped += R(kS4);
          Write32(Stream() + kPos, Position() + R(kS4));
          AddConsumed(skipped);
          return kNextDirective;
        }
      }
    }
    const u32 d = TakeSlot();
    Set(kA0, d);
    Set(kA1, 1);
    c_.gpr[kA2] = c_.gpr[kS4];
    Set(kA3, Stream());
    CallFrom(c_, 0x2a0af0, 0x2a29b8);
    const u32 n = R(kV0);
    AddConsumed(n);
    if (n == 0) return kInputFailure;
    Set(kS7, R(kS7) + 1);
    return kNextDirective;
  }

  bool Member(u32 byte) const { return ReadU8(Sp() + byte) != 0; }

  u32 ClassField() {
    Stretch(kClassField, kStringField);
    if (R(kS4) == 0) Set(kS4, 0xffffffffu);
    if ((R(kS3) & 0x8) != 0) {
      u32 n = 0;
      for (bool first = true; Member(InputByte()); first = false) {
        if (!first) Unit(kClassField);
        Consume();
        ++n;
        Set(kS4, R(kS4) - 1);
        if (R(kS4) == 0) break;
        if (Count() > 0) continue;
        if (!Refill(0x2a0b68)) {
          if (n == 0) return kInputFailure;
          break;
        }
      }
      AddConsumed(n);
      return n == 0 ? kNormalExit : kNextDirective;
    }
    const u32 d0 = TakeSlot();
    u32 d = d0;
    for (bool first = true; Member(InputByte()); first = false) {
      if (!first) Unit(kClassField);
      Write32(Stream() + kReadCount, static_cast<u32>(Count() - 1));
      Write8(d++, InputByte());
      Write32(Stream() + kPos, Position() + 1);
      Set(kS4, R(kS4) - 1);
      if (R(kS4) == 0) break;
      if (Count() > 0) continue;
      if (!Refill(0x2a0bd8)) {
        if (d == d0) return kInputFailure;
        break;
      }
    }
    const u32 n = d - d0;
    AddConsumed(n);
    if (n == 0) return kNormalExit;
    Write8(d, 0);
    Set(kS7, R(kS7) + 1);
    return kNextDirective;
  }

  u32 StringField() {
    Stretch(kStringField, kIntField);
    if (R(kS4) == 0) Set(kS4, 0xffffffffu);
    Set(kA2, game::kCharClasses);
    auto refill_keeping_class = [this](u32 site) {
      Write64(Sp() + kSavedClass, c_.gpr[kA2]);
      Write64(Sp() + kSavedClass + 8, c_.gpr_hi[kA2]);
      const bool ok = Refill(site);
      c_.gpr[kA2] = ReadU64(Sp() + kSavedClass);
      c_.gpr_hi[kA2] = ReadU64(Sp() + kSavedClass + 8);
      return ok;
    };
    if ((R(kS3) & 0x8) != 0) {
      u32 n = 0;
      for (bool first = true; !WhiteInput(InputByte()); first = false) {
        if (!first) Unit(kStringField);
        Consume();
        ++n;
        Set(kS4, R(kS4) - 1);
        if (R(kS4) == 0) break;
        if (Count() > 0) continue;
        if (!refill_keeping_class(0x2a0c70)) break;
      }
      AddConsumed(n);
      return kNextDirective;
    }
    const u32 d0 = TakeSlot();
    u32 d = d0;
    Set(kS7, R(kS7) + 1);
    for (bool first = true; !WhiteInput(InputByte()); first = false) {
      if (!first) Unit(kStringField);
      Write32(Stream() + kReadCount, static_cast<u32>(Count() - 1));
      Write8(d, InputByte());
      Write32(Stream() + kPos, Position() + 1);
      ++d;
      Set(kS4, R(kS4) - 1);
      if (R(kS4) == 0) break;
      if (Count() > 0) continue;
      if (!refill_keeping_class(0x2a0cd8)) break;
    }
    Write8(d, 0);
    AddConsumed(d - d0);
    return kNextDirective;
  }

  // ---- numeric fields ----

  i32 BaseWord() const { return RS32(Sp() + kBaseWord); }
  void SetBaseWord(i32 base) { Write32(Sp() + kBaseWord, static_cast<u32>(base)); }

  void Clamp() {
    c_.gpr[kS4] = S32(R(kS4) - 1);
    if (c_.gpr[kS4] >= 349) c_.gpr[kS4] = 348;
    c_.gpr[kS4] += 1;
    Set(kS1, Sp() + kFieldBuffer);
  }

  u32 IntLoop() {
    if (c_.gpr[kS4] == 0) return kIntEnd;
    const u32 ch = InputByte();
    Set(kS0, ch);
    if (ch - 43 >= 78) return kIntEnd;
    return kIntJump;
  }

  u32 FloatLoop() {
    if (c_.gpr[kS4] == 0) return kFloatEnd;
    const u32 ch = InputByte();
    Set(kS0, ch);
    if (ch - 43 >= 59) return kFloatEnd;
    return kFloatJump;
  }

  // Taking the character in s0: into the buffer, consumed; a refill when the buffer is empty.
  u32 Take(u32 next, u32 refill) {
    Write8(R(kS1), R(kS0));
    Set(kS1, R(kS1) + 1);
    const i32 left = Count() - 1;
    Write32(Stream() + kReadCount, static_cast<u32>(left));
    if (left > 0) {
      Write32(Stream() + kPos, Position() + 1);
      return next;
    }
    return refill;
  }

  u32 Next(u32 loop, u32 end) {
    c_.gpr[kS4] -= 1;
    return c_.gpr[kS4] != 0 ? loop : end;
  }

  u32 IntStore() {
    if ((R(kS3) & 0x8) != 0) return kIntDone;
    Write8(R(kS1), 0);
    return kIntConvert;
  }

  u32 FieldDone() {
    AddConsumed(R(kS1) - (Sp() + kFieldBuffer));
    Set(kS3, R(kS6) + 1);
    return kDirectiveHead;
  }

  u32 FloatEnd() {
    Stretch(kFloatEnd, kFloatPushAll);
    const u32 flags = R(kS3);
    if ((flags & 0x80) != 0) {
      if ((flags & 0x200) != 0) {
        if (R(kS1) > Sp() + kFieldBuffer) return kFloatPushAll;
        Set(kV0, R(kS7));
        return kRestore;
      }
      Set(kS1, R(kS1) - 1);
      const i32 ch = static_cast<i32>(ReadS8(R(kS1)));
      if (ch != 'e' && ch != 'E') return kFloatPushSign;
      return kFloatPushLetter;
    }
    return kFloatKeep;
  }

  u32 FloatKeep() {
    if ((R(kS3) & 0x8) != 0) return kFloatDone;
    Write8(R(kS1), 0);
    return kFloatConvert;
  }

  Context& c_;
  StretchEntry entry_;
};

}  // namespace
void F_002A0678(lifted::Context& c) {
  // The formatted-input engine: a0 = stream, a1 = format, a2 = argument list; v0 = the fields
  // stored, or -1. (The definition follows the namespace's end directly: the slice lint places a
  // function by the lines from the blank ones above it.)
  ScanEngine(c).Run();
}
[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x002A03E8, F_002A03E8, nullptr, 432},
    {0x002A0598, F_002A0598, nullptr, 224},
    {0x002A0678, F_002A0678, nullptr, 2824},
    {0x002A1180, F_002A1180, nullptr, 264},
    {0x002A1288, F_002A1288, nullptr, 88},
    {0x002A12E0, F_002A12E0, nullptr, 96},
    {0x002A1340, F_002A1340, nullptr, 272},
    {0x002A1450, F_002A1450, nullptr, 32},
    {0x002A1470, F_002A1470, nullptr, 88},
    {0x002A14C8, F_002A14C8, nullptr, 536},
    {0x002A16E0, F_002A16E0, nullptr, 4556},
    {0x002A28B0, F_002A28B0, nullptr, 264},
    {0x002A29B8, F_002A29B8, nullptr, 288},
    {0x002A2AD8, F_002A2AD8, nullptr, 800},
    {0x002A2DF8, F_002A2DF8, nullptr, 368},
    {0x002A2F68, F_002A2F68, nullptr, 984},
    {0x002A3340, F_002A3340, nullptr, 136},
    {0x002A33C8, F_002A33C8, nullptr, 16},
    {0x002A33D8, F_002A33D8, nullptr, 48},
    {0x002A3408, F_002A3408, nullptr, 40},
    {0x002A3430, F_002A3430, nullptr, 96},
    {0x002A3490, F_002A3490, nullptr, 336},
    {0x002A35E0, F_002A35E0, nullptr, 60},
    {0x002A361C, F_002A361C, nullptr, 224},
    {0x002A36FC, F_002A36FC, nullptr, 260},
    {0x002A3800, F_002A3800, nullptr, 168},
    {0x002A38A8, F_002A38A8, nullptr, 48},
    {0x002A38D8, F_002A38D8, nullptr, 280},
    {0x002A39F0, F_002A39F0, nullptr, 328},
    {0x002A3B38, F_002A3B38, nullptr, 136},
    {0x002A3BC0, F_002A3BC0, nullptr, 192},
    {0x002A3C80, F_002A3C80, nullptr, 56},
    {0x002A3CB8, F_002A3CB8, nullptr, 560},
    {0x002A3EE8, F_002A3EE8, nullptr, 256},
    {0x002A3FE8, F_002A3FE8, nullptr, 376},
    {0x002A4160, F_002A4160, nullptr, 104},
    {0x002A41C8, F_002A41C8, nullptr, 400},
    {0x002A4358, F_002A4358, nullptr, 152},
    {0x002A43F0, F_002A43F0, nullptr, 384},
    {0x002A4570, F_002A4570, nullptr, 384},
    {0x002A46F0, F_002A46F0, nullptr, 192},
    {0x002A47B0, F_002A47B0, nullptr, 112},
    {0x002A4820, F_002A4820, nullptr, 96},
    {0x002A4880, F_002A4880, nullptr, 32},
    {0x002A48A0, F_002A48A0, nullptr, 376},
    {0x002A4A18, F_002A4A18, nullptr, 72},
};
// clang-format on
