// The game's MPEG movie library, guest 0x28dcb8 up to 0x293dd8, as far as it is translated here:
// the stream keys and the stream-callback registration, the program-stream demultiplexer with its
// pack, system and PES header parsers; the decoder records' accessors, the callback invokers and
// sceMpegAddCallback, sceMpegDelete, sceMpegIsEnd, sceMpegIsRefIErr and sceMpegSetDecodeMode;
// the error reporter; the work-area pool; the IPU and DMA set-up and reset routines with the
// default save and restore callbacks; sceMpegInit, sceMpegCreate and sceMpegReset; the IPU command
// and bit-access layer; the picture-level, sequence-level and extension header parsers; and the
// picture size and frame-buffer set-up; the motion-compensation block routines (replacing and
// averaging) and the add, clamp and narrow of a finished macroblock; the prediction jobs with
// their entries, dual-prime vectors and SPR_TO reference fetch; the coded macroblock's header,
// motion vectors and BDEC; the picture and slice decode driver; the picture stages, the flush;
// the picture requests and the picture loop.
//
// How these functions are written:
//  - Records are reached by guest address and byte offset (the decoder record, the library's state
//    at the start of the work area, the pool, the stream-callback entries, the picture descriptors,
//    the demultiplexer's frame records); the library's header globals and flags are fixed guest
//    words, written as local constants.
//  - Every load and store has the guest instruction's width; the device registers (IPU_CMD,
//    IPU_CTRL, IPU_BP, IPU_TOP, the IPU_FROM, IPU_TO and SPR_TO channels) are written and read in
//    the order the routines give, IPU_CMD and IPU_TOP as 64-bit reads, the rest as 32-bit words.
//  - A jump into another routine gives sp and ra back first (lifted::TailCall, then return).
//  - Frames are opened with the routines' own sizes (the reporter's 0x20 bytes with ra at
//    +0x10, the formatted reporter's 0x110-byte text buffer, the demultiplexer's 0x150 bytes with
//    its reader and records, the header parsers' frames with their callback records); a routine
//    whose frame size is not known opens none, and a callback record it builds goes at the base
//    of a 16-byte frame (the type-1 invoker) or of a 32-byte one (the next-picture search).
//  - Loop budget: every poll of an IPU wait spends one unit, and every loop that reads the stream
//    (the demultiplexer's pack and packet steps, the header parsers' stuffing, extension and
//    start-code loops) and the IPU_TO tag loop spend one unit a pass. None of these loops has a
//    named head, so each is charged at its routine's entry address, on every arrival, the first
//    included. The IPU waits call the current decoder's type-1 callback at their 5002nd poll and
//    every 5002 polls after; their counters start afresh with each wait.
//  - The stream bit reader's one-bit reads go through its get-one-bit routine (0x295488), every
//    other read through get-n-bits (0x295438).
//  - The pool's allocation traps at 0x28f0b8 on an alignment of 0 (lifted::Trap).
//  - A PES header that the parser gives up on (a pack header field in its extension) delivers
//    nothing: the packet step goes on from where the parser stopped.
//  - The block routines and the reconstruction work lane by lane on the sixteen bytes of each
//    quadword they load; their row loops are bounded by the record's counts and charge nothing.
//    The driver's loops (the slices of a picture, the macroblock steps, the increment decodes)
//    and its waits (IPU_FROM, SPR_TO) charge one unit a pass at their routine's entry, as the
//    stream loops above; the SPR_TO waits of the job set-up and the entry loop of the completion
//    charge at their named heads (0x290280, 0x2901f0, 0x291030).
//  - Frames whose size is not known but which hold what a callee reads open the least that
//    holds it: the entry chooser 0x2904c0 0x40 bytes (its callee's stack words at +0, +8, +16,
//    the dual-prime vectors at +0x20), the coded macroblock 0x2928d8 0x40 bytes (its callee's
//    stack words at +0 and +8) and the output wait 0x291f50 0x30 bytes (the callback records at
//    +0 and +0x20).
//  - The picture loop 0x28f128 is of the per-instruction form: it jumps through the five-word
//    table at 0x43ba10, every one of its 94 instructions is an entry and each is charged one unit
//    (the game's code counts it so, beyond README.md's rule). Its named addresses cut it into
//    stretches; see the routine.
#include <algorithm>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the library's fixed guest words ----

constexpr u32 kDescriptorBytes = 0x68;
constexpr u32 kTagList = 0x21D86E00;          // the IPU_TO tags, through the uncached alias

// Header globals.
constexpr u32 kHorizontalSize = 0x0042FE20, kVerticalSize = 0x0042FE24, kAspect = 0x0042FE30,
              kFrameRateCode = 0x0042FE34, kBitRate = 0x0042FE38, kVbvSize = 0x0042FE3C, kConstrained = 0x0042FE40,
              kProfileLevel = 0x0042FE44, kChromaFormat = 0x0042FE4C, kLowDelay = 0x0042FE50,
              kRateExtensionN = 0x0042FE54, kRateExtensionD = 0x0042FE58, kVideoFormat = 0x0042FE5C,
              kColourDescription = 0x0042FE60, kColourPrimaries = 0x0042FE64, kTransfer = 0x0042FE68,
              kMatrixCoefficients = 0x0042FE6C;
constexpr u32 kVbvDelay = 0x0042FE80, kFullPelBackward = 0x0042FE8C, kBackwardCode = 0x0042FE90,
              kIntraDcPrecision = 0x0042FEA8, kIntraVlcFormat = 0x0042FEBC, kChroma420Type = 0x0042FEC4,
              kCompositeDisplay = 0x0042FECC, kVAxis = 0x0042FED0, kFieldSequence = 0x0042FED4,
              kSubCarrier = 0x0042FED8, kBurstAmplitude = 0x0042FEDC, kSubCarrierPhase = 0x0042FEE0,
              kQScaleType = 0x004305B4, kAlternateScan = 0x004305B8, kIntraSlice = 0x004305C0;
constexpr u32 kWidth = 0x0042FE0C, kHeight = 0x0042FE10, kChromaWidth = 0x0042FE14, kChromaHeight = 0x0042FE18;

// MpegDecoder and MpegDecoderState offsets.
constexpr u32 kState = 0x40;
constexpr u32 kStreamTable = 0x44, kStreamCount = 0x48, kPool = 0x108, kPoolSpace = 0x118;
constexpr u32 kLatchedStructure = 0xD4;

// Device registers.
constexpr u32 kIpuCmd = 0x10002000, kIpuCtrl = 0x10002010, kIpuBp = 0x10002020, kIpuTop = 0x10002030;
constexpr u32 kD3Chcr = 0x1000B000, kD3Qwc = 0x1000B020;
constexpr u32 kD4Chcr = 0x1000B400, kD4Madr = 0x1000B410, kD4Qwc = 0x1000B420, kD4Tadr = 0x1000B430;
constexpr u32 kD9Chcr = 0x1000D400, kD9Qwc = 0x1000D420;

constexpr u64 kDefaultStreamKey = 0xBDFF000000ull;

// ---- the IPU waits ----

// IPU_CTRL with BUSY set and ECD clear.
bool IpuBusy(u32 ctrl) { return (ctrl & 0x80004000u) == 0x80000000u; }

// The polls of one IPU wait: each spends a budget unit at head; past 5000 polls without one the
// current decoder's type-1 callback is invoked (through 0x28efa0 from site) and the count starts
// again.
class Poll {
 public:
  Poll(u32 head, u32 site) : head_(head), site_(site) {}
  void Once(Context& c) {
    lifted::LoopHead(c, head_);
    if (count_ > 5000) {
      Set(c, kA0, R32(game::kCurrentDecoder));
      CallFrom(c, site_, 0x0028EFA0);
      count_ = 0;
    } else {
      ++count_;
    }
  }

 private:
  u32 head_;
  u32 site_;
  u32 count_ = 0;
};

// Until IPU_CTRL shows the IPU idle (or an error): one read, then a poll before each further read.
void WaitIdle(Context& c, u32 head, u32 site) {
  Poll poll(head, site);
  while (IpuBusy(R32(kIpuCtrl))) poll.Once(c);
}

// The stale word set from the stale table's entry for the command word's code.
u32 MarkStale(u32 command) {
  // game::kStaleTable: 16 words by command code
  const u32 entry = R32(game::kStaleTable + 4 * ((command >> 28) & 15));
  W32(game::kStale, entry);
  return entry;
}

}  // namespace

// ---- stream keys and stream callbacks ----

// The stream key of a stream type (a0, unsigned 64-bit) and channel (a1): v0 = v1.
void F_0028DCB8(lifted::Context& c) {
  const u64 type = c.gpr[kA0];
  if (type > 9) {
    c.gpr[kV0] = 0;
    c.gpr[kV1] = 0;
    return;
  }
  // game::kStreamTypes: 10 rows of {base key, mask}
  const u32 row = game::kStreamTypes + 16 * static_cast<u32>(type);
  const u64 mask = R64(row + 8);
  const u64 base = R64(row);
  const u64 channel = c.gpr[kA1];
  const u64 part = mask == 0xFFFF000000ull ? channel << 24 : mask == 0xFF00000000ull ? channel << 32 : channel;
  c.gpr[kV0] = base | part;
  c.gpr[kV1] = base | part;
}

// The stream type and channel of a stream key: a0 and a1 = the words to fill, a2 = the key.
void F_0028DD48(lifted::Context& c) {
  const u32 type_word = Lo(c, kA0), channel_word = Lo(c, kA1);
  const u64 key = c.gpr[kA2];
  for (u32 row = 0; row < 10; ++row) {
    const u64 mask = R64(game::kStreamTypes + 16 * row + 8);
    const u64 v = R64(game::kStreamTypes + 16 * row);
    bool match = false;
    u64 channel = 0;
    if (mask == 0xFF00000000ull) {
      if (v == 0xE000000000ull) {
        match = (key & 0xF000000000ull) == v;
        channel = (key >> 32) & 0xF;
      } else if (v == 0xC000000000ull) {
        match = (key & 0xE000000000ull) == v;
        channel = (key >> 32) & 0x1F;
      } else {
        match = (key & 0xFF00000000ull) == v;
      }
    } else if (mask == 0xFFFF000000ull) {
      if (v == 0xBD80000000ull || v == 0xBD88000000ull || v == 0xBD90000000ull || v == 0xBDA0000000ull) {
        match = (key & 0xFFF8000000ull) == v;
        channel = (key >> 24) & 7;
      } else if (v == 0xBD20000000ull) {
        match = (key & 0xFFE0000000ull) == v;
        channel = (key >> 24) & 0x1F;
      } else {
        match = (key & 0xFFFF000000ull) == v;
      }
    } else if (mask == 0xFFFFFFFFFFull) {
      match = (key & 0xFFFFFF0000ull) == v;
      channel = key & 0xFFFF;
    }
    if (match) {
      W32(type_word, row);
      W32(channel_word, static_cast<u32>(channel));
      Set(c, kV0, 1);
      return;
    }
  }
  Set(c, kV0, 0);
}

// The program-stream demultiplexer: a0 = decoder, a1 = first byte, a2 = bytes, a3 = ring start,
// t0 = ring size; v0 = the bytes finished with, counted from a1.
void F_0028DF48(lifted::Context& c) {
  const Frame frame(c, 0x150);
  const u32 f = frame.Sp();
  const u64 decoder = c.gpr[kA0];
  const u32 first = Lo(c, kA1), bytes = Lo(c, kA2), ring_start = Lo(c, kA3), ring_size = Lo(c, kT0);
  const u32 reader = f, pack = f + 0x30, packet = f + 0x48, record = f + 0x80;
  const u32 state = R32(Lo(c, kA0) + kState);
  W32(f + 0xA4, R32(state + kStreamTable));
  Set(c, kA0, reader);
  Set(c, kA1, first);
  Set(c, kA2, ring_start);
  Set(c, kA3, ring_size);
  CallFrom(c, 0x0028DF50, 0x00295358);
  W32(f + 0xA0, 0);
  W32(f + 0xA8, 0);
  u32 fallback = 0;
  for (i32 i = 0; i < RS32(state + kStreamCount); ++i) {
    const u32 entry = R32(f + 0xA4) + 24 * static_cast<u32>(i);
    if (R64(entry) != kDefaultStreamKey) continue;
    W32(f + 0xA0, R32(entry + 0x14));
    const u32 callback = R32(entry + 0x10);
    if (callback != 0) {
      fallback = callback;
      break;
    }
  }
  W32(f + 0xAC, bytes << 3);
  const u64 total = S32(bytes << 3);
  u64 go = 1;
  const auto show = [&](u32 site, u32 n) {
    Set(c, kA0, reader);
    Set(c, kA1, n);
    CallFrom(c, site, 0x00295390);
    return Lo(c, kV0);
  };
  const auto consumed = [&] { return R64(reader + 0x18); };
  const auto address = [&](u32 site, u32 position) {
    Set(c, kA0, reader);
    Set(c, kA1, position);
    CallFrom(c, site, 0x00295528);
    return Lo(c, kV0);
  };
  // The record handed to a stream callback.
  const auto fill = [&](u32 site) {
    W32(record, 6);
    W32(record + 0x04, address(site, R32(packet + 0x28)));
    W32(record + 0x08, address(site + 8, R32(packet + 0x20)));
    W32(record + 0x0C, R32(packet + 0x24));
    W64(record + 0x10, R64(packet + 0x10));
    W64(record + 0x18, R64(packet + 0x18));
  };
  for (;;) {
    lifted::LoopHead(c, game::kDemux);  // the pack step
    if (show(0x0028DF58, 32) == 0x1BA) {
      Set(c, kA0, reader);
      Set(c, kA1, pack);
      CallFrom(c, 0x0028DF60, 0x0028E338);
    }
    for (;;) {
      lifted::LoopHead(c, game::kDemux);  // the packet step
      if (show(0x0028DF68, 24) != 1) break;
      if (show(0x0028DF70, 32) == 0x1BA) break;
      if (show(0x0028DF78, 32) == 0x1B9) break;
      if (consumed() >= total) break;
      if (go == 0) break;
      Set(c, kA0, reader);
      Set(c, kA1, packet);
      CallFrom(c, 0x0028DF80, 0x0028E4F8);
      if (Lo(c, kV0) == 0) continue;
      if (total < consumed()) continue;
      const u64 key = R64(packet);
      const i32 count = RS32(state + kStreamCount);
      const u32 table = R32(f + 0xA4);
      i32 j = 0;
      u32 entry = table;
      for (; j < count; ++j) {
        entry = table + 24 * static_cast<u32>(j);
        if (R64(entry) == (R64(entry + 8) & key)) break;
      }
      u64 r = 0;
      if (j < count) {
        fill(0x0028DF88);
        c.gpr[kA0] = decoder;
        Set(c, kA1, record);
        Set(c, kA2, R32(entry + 0x14));
        CallFrom(c, 0x0028DF98, R32(entry + 0x10));
        r = c.gpr[kV0];
      }
      if (j == RS32(state + kStreamCount)) {
        if (fallback != 0) {
          fill(0x0028DFA0);
          c.gpr[kA0] = decoder;
          Set(c, kA1, record);
          Set(c, kA2, R32(f + 0xA0));
          CallFrom(c, 0x0028DFB0, fallback);
          r = c.gpr[kV0];
        } else {
          r = go;
        }
      }
      if (r == 0) {
        go = 0;
      } else {
        W32(f + 0xA8, static_cast<u32>(consumed() >> 3));
        go = r;
      }
    }
    if (total < consumed()) break;
    if (show(0x0028DFB8, 32) != 0x1BA) break;
  }
  Set(c, kV0, R32(f + 0xA8));
}

// The demultiplexer over a plain buffer: a0, a1, a2 as for 0x28df48, no ring end within reach.
void F_0028E218(lifted::Context& c) {
  const Frame frame(c, 0);
  Set(c, kA3, 0);
  c.gpr[kT0] = ~u64{0};
  CallFrom(c, 0x0028E220, game::kDemux);
}

// Adds a stream callback: a0 = decoder, a1 = stream type, a2 = channel, a3 = callback, t0 = its
// argument; v0 = the callback of the entry replaced, else 0.
void F_0028E238(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 type = Lo(c, kA1), callback = Lo(c, kA3), argument = Lo(c, kT0);
  const u32 state = R32(Lo(c, kA0) + kState);
  const u32 table = R32(state + kStreamTable);
  c.gpr[kA0] = c.gpr[kA1];
  c.gpr[kA1] = c.gpr[kA2];
  CallFrom(c, 0x0028E240, 0x0028DCB8);
  const u64 key = c.gpr[kV0];
  const i32 count = RS32(state + kStreamCount);
  i32 i = 0;
  u32 old = 0;
  for (; i < count; ++i) {
    if (R64(table + 24 * static_cast<u32>(i)) == key) {
      old = R32(table + 24 * static_cast<u32>(i) + 0x10);
      break;
    }
  }
  if (i > 63) {
    Set(c, kV0, 0);
    return;
  }
  const u32 entry = table + 24 * static_cast<u32>(i);
  W64(entry, key);
  W32(entry + 0x14, argument);
  if (i == count) W32(state + kStreamCount, static_cast<u32>(count + 1));
  W64(entry + 0x08, R64(game::kStreamTypes + 8 + 16 * type));
  W32(entry + 0x10, callback);
  Set(c, kV0, old);
}

// A pack header: a0 = bit reader, a1 = PackHeaderInfo; v0 = 1.
void F_0028E338(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 reader = Lo(c, kA0), info = Lo(c, kA1);
  const auto get = [&](u32 site, u32 n) {
    Set(c, kA0, reader);
    Set(c, kA1, n);
    CallFrom(c, site, game::kReaderGet);
    return Lo(c, kV0);
  };
  const auto bit = [&](u32 site) {
    Set(c, kA0, reader);
    CallFrom(c, site, game::kReaderBit);
    return Lo(c, kV0);
  };
  get(0x0028E340, 34);
  const u32 a = get(0x0028E348, 3);
  bit(0x0028E350);
  const u32 b = get(0x0028E358, 15);
  bit(0x0028E360);
  const u32 d = get(0x0028E368, 15);
  bit(0x0028E370);
  W32(info + 0x0, get(0x0028E378, 9));
  get(0x0028E380, 30);
  const u32 stuffing = get(0x0028E388, 3);
  W32(info + 0x8, (a >> 2) & 1);
  W32(info + 0x4, a << 30 | b << 15 | d);
  for (u32 k = 0; k < stuffing; ++k) {
    lifted::LoopHead(c, 0x0028E338);
    get(0x0028E390, 8);
  }
  Set(c, kA0, reader);
  Set(c, kA1, 32);
  CallFrom(c, 0x0028E398, 0x00295390);
  if (Lo(c, kV0) == 0x1BB) {
    W32(info + 0xC, 1);
    Set(c, kA0, reader);
    CallFrom(c, 0x0028E3A0, 0x0028E488);
  } else {
    W32(info + 0xC, 0);
  }
  Set(c, kV0, 1);
}

// A system header: a0 = bit reader; v0 = 1.
void F_0028E488(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 reader = Lo(c, kA0);
  const auto get = [&](u32 site, u32 n) {
    Set(c, kA0, reader);
    Set(c, kA1, n);
    CallFrom(c, site, game::kReaderGet);
  };
  get(0x0028E490, 56);
  get(0x0028E498, 40);
  for (;;) {
    lifted::LoopHead(c, 0x0028E488);
    Set(c, kA0, reader);
    Set(c, kA1, 1);
    CallFrom(c, 0x0028E4A0, 0x00295390);
    if (Lo(c, kV0) != 1) break;
    get(0x0028E4A8, 24);
  }
  Set(c, kV0, 1);
}

// A PES packet header, its payload passed over: a0 = bit reader, a1 = PesPacketInfo; v0 = 1, or 0
// after the report of a pack header field in the PES extension.
void F_0028E4F8(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 reader = Lo(c, kA0), info = Lo(c, kA1);
  const auto get = [&](u32 site, u32 n) {
    Set(c, kA0, reader);
    Set(c, kA1, n);
    CallFrom(c, site, game::kReaderGet);
    return Lo(c, kV0);
  };
  const auto bit = [&](u32 site) {
    Set(c, kA0, reader);
    CallFrom(c, site, game::kReaderBit);
    return Lo(c, kV0);
  };
  const auto skip = [&](u32 site, u32 count) {
    Set(c, kA0, reader);
    Set(c, kA1, count);
    CallFrom(c, site, 0x002954D0);
  };
  const auto position = [&] { return static_cast<u32>(R64(reader + 0x18)); };
  // A 33-bit time stamp after its 4-bit prefix.
  const auto stamp = [&](u32 site) {
    get(site, 4);
    const u64 a = get(site + 8, 3);
    bit(site + 16);
    const u64 b = get(site + 24, 15);
    bit(site + 32);
    const u64 d = get(site + 40, 15);
    bit(site + 48);
    return ((a >> 2) & 1) << 32 | (a & 3) << 30 | b << 15 | d;
  };
  W32(info + 0x28, position());
  get(0x0028E500, 24);
  const u32 id = get(0x0028E508, 8);
  W64(info + 0x00, static_cast<u64>(id) << 32);
  const u32 length = get(0x0028E510, 16);
  W32(info + 0x08, length);
  W64(info + 0x10, ~u64{0});
  W64(info + 0x18, ~u64{0});
  if (id == 0xBE) {
    if (length != 0) skip(0x0028E518, length);
    Set(c, kV0, 1);
    return;
  }
  if (id == 0xBC || id == 0xBF || id == 0xF0 || id == 0xF1 || id == 0xF2 || id == 0xF8 || id == 0xFF) {
    u32 m = length;
    if (id == 0xBF) {
      W64(info + 0x00, R64(info + 0x00) | get(0x0028E520, 32));
      m -= 4;
    }
    if (m != 0) skip(0x0028E528, m);
    Set(c, kV0, 1);
    return;
  }
  get(0x0028E530, 2);
  W32(info + 0x0C, get(0x0028E538, 2));
  get(0x0028E540, 4);
  const u32 flags = get(0x0028E548, 2);
  const u32 escr = bit(0x0028E550);
  const u32 rates = get(0x0028E558, 4);
  const u32 extension = bit(0x0028E560);
  const u32 header_length = get(0x0028E568, 8);
  const u32 start = position();
  if ((flags & 2) != 0) W64(info + 0x10, stamp(0x0028E570));
  if (flags == 3) W64(info + 0x18, stamp(0x0028E5A8));
  if (escr == 1) get(0x0028E5E0, 48);
  // game::kPesFlagBits: 16 bytes
  if (rates != 0) get(0x0028E5E8, R8(game::kPesFlagBits + rates));
  if (extension == 1) {
    const u32 private_data = bit(0x0028E5F0);
    const u32 pack_field = bit(0x0028E5F8);
    const u32 sequence_counter = bit(0x0028E600);
    const u32 buffer = bit(0x0028E608);
    get(0x0028E610, 3);
    const u32 extension2 = bit(0x0028E618);
    if (private_data == 1) {
      get(0x0028E620, 48);
      get(0x0028E628, 48);
      get(0x0028E630, 32);
    }
    if (pack_field == 1) {
      Set(c, kA0, 0x0043B948);
      CallFrom(c, 0x0028E638, 0x0028F780);
      Set(c, kV0, 0);
      return;
    }
    if (sequence_counter == 1) get(0x0028E640, 16);
    if (buffer == 1) get(0x0028E648, 16);
    if (extension2 == 1) {
      bit(0x0028E650);
      const u32 n = get(0x0028E658, 7);
      for (u32 k = 0; k < n; ++k) {
        lifted::LoopHead(c, 0x0028E4F8);
        get(0x0028E660, 8);
      }
    }
  }
  const u64 passed = (R64(reader + 0x18) - S32(start)) >> 3;
  const u32 stuffing = header_length - static_cast<u32>(passed);
  if (stuffing != 0) skip(0x0028E668, stuffing);
  W32(info + 0x24, length - header_length - 3);
  W32(info + 0x20, position());
  u32 m;
  if (R64(info + 0x00) == 0xBD00000000ull) {
    W64(info + 0x00, R64(info + 0x00) | get(0x0028E670, 32));
    m = length - header_length - 7;
  } else {
    m = length - header_length - 3;
  }
  if (m != 0) skip(0x0028E678, m);
  Set(c, kV0, 1);
}

// ---- set-up and reset ----

// sceMpegInit: both IPU channels stopped, then the IPU initialised.
void F_0028EA78(lifted::Context& c) {
  W32(kD3Qwc, 0);
  W32(kD3Chcr, R32(kD3Chcr) & ~0x100u);
  W32(kD4Qwc, 0);
  W32(kD4Chcr, R32(kD4Chcr) & ~0x100u);
  lifted::TailCall(c, 0x002957A8);
}

// sceMpegCreate: a0 = decoder, a1 = work area, a2 = its size; v0 = the pool's mark, 0 when the
// work area is too small.
void F_0028EAC8(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 d = Lo(c, kA0), area = Lo(c, kA1), size = Lo(c, kA2);
  const u32 s = (area + 3) & ~3u;
  const u32 lost = s - area;
  const u32 avail = size - lost;
  if (static_cast<i32>(avail) < 0x118) {
    Set(c, kA0, 0x0043B980);
    Set(c, kA1, lost);
    Set(c, kA2, avail);
    CallFrom(c, 0x0028EAD0, 0x0028F780);
    Set(c, kV0, 0);
    return;
  }
  W32(d + kState, s);
  Set(c, kA0, s + kPool);
  Set(c, kA1, s + kPoolSpace);
  Set(c, kA2, avail - 0x118);
  CallFrom(c, 0x0028EAD8, 0x0028F070);
  W32(d + 0x00, 0);
  W32(d + 0x04, 0);
  W32(d + 0x08, 0);
  W64(d + 0x10, ~u64{0});
  W64(d + 0x18, ~u64{0});
  W64(d + 0x20, 0);
  W64(d + 0x28, ~u64{0});
  W64(d + 0x30, ~u64{0});
  W64(d + 0x38, 0);
  for (u32 o = 0xB4; o <= 0xE8; o += 4) W32(s + o, 0);
  W32(s + 0xF8, 0);
  for (const u32 o : {0x0Cu, 0x14u, 0x2Cu, 0x34u, 0x3Cu}) W32(s + o, 0);
  W64(s + 0xF0, ~u64{0});
  W32(s + 0x1C, 0x00290170);
  W32(s + 0x24, 0x00290180);
  Set(c, kA0, s + kPool);
  Set(c, kA1, 1536);
  Set(c, kA2, 8);
  CallFrom(c, 0x0028EAE0, 0x0028F0A8);
  const u32 table = Lo(c, kV0);
  W32(s + kStreamCount, 0);
  W32(s + 0xFC, 0);
  W32(s + 0x100, 0);
  W32(s + 0x104, 0);
  W32(s + 0x70, 0);
  W64(s + 0x78, 0);
  W64(s + 0x88, 0);
  W32(s + 0x90, 0);
  W32(s + 0xAC, 0);
  W32(s + 0x9C, 0xFFFFFFFFu);
  W32(s + kStreamTable, table);
  W32(s + 0xB0, 1);
  W32(game::kCurrentDecoder, d);
  W32(s + 0x80, 0xFFFFFFFFu);
  W32(s + 0x94, 0xFFFFFFFFu);
  W32(s + 0x98, 0xFFFFFFFFu);
  Set(c, kA0, 0x00430000);
  Set(c, kA1, 1);
  CallFrom(c, 0x0028EAE8, 0x0028F678);
  Set(c, kA0, d);
  CallFrom(c, 0x0028EAF0, game::kMpegReset);
  CallFrom(c, 0x0028EAF8, 0x0028EEC0);
  // The table entries in the order the routine stores them: 0, 5 to 8, then 1 to 4.
  // game::kDescriptors: 9 records of 0x68 bytes
  // game::kFrameSlot0: 9 pointers
  const auto point = [](u32 k) { W32(game::kFrameSlot0 + 4 * k, game::kDescriptors + kDescriptorBytes * k); };
  point(0);
  for (u32 k = 5; k <= 8; ++k) point(k);
  for (u32 k = 1; k <= 4; ++k) point(k);
  Set(c, kA0, s + kPool);
  CallFrom(c, 0x0028EB00, 0x0028F088);
}

// sceMpegDelete: v0 = 1.
void F_0028ED08(lifted::Context& c) { Set(c, kV0, 1); }

// An input buffer for IPU_TO: a1 = address, a2 = size in bytes.
void F_0028ED10(lifted::Context& c) {
  const u32 buffer = Lo(c, kA1);
  const i32 size = static_cast<i32>(Lo(c, kA2) + 19u) / 16 * 16;
  W32(game::kInputBuffer, buffer);
  W32(game::kInputSize, static_cast<u32>(size));
  Set(c, kA0, buffer);
  Set(c, kA1, static_cast<u32>(size));
  lifted::TailCall(c, 0x0028F7D8);
}

// sceMpegSetDecodeMode: a1, a2, a3 = the I, P and B limits; v0 = the state.
void F_0028EE28(lifted::Context& c) {
  const u32 s = R32(Lo(c, kA0) + kState);
  W32(s + 0x9C, Lo(c, kA3));
  W32(s + 0x94, Lo(c, kA1));
  W32(s + 0x98, Lo(c, kA2));
  Set(c, kV0, s);
}

// The three decode limits into *a1, *a2, *a3; v0 = the B limit, v1 = the P limit.
void F_0028EE40(lifted::Context& c) {
  const u32 s = R32(Lo(c, kA0) + kState);
  W32(Lo(c, kA1), R32(s + 0x94));
  const u32 p = R32(s + 0x98);
  W32(Lo(c, kA2), p);
  const u32 b = R32(s + 0x9C);
  W32(Lo(c, kA3), b);
  Set(c, kV0, b);
  Set(c, kV1, p);
}

// sceMpegIsEnd: v0 = the end flag.
void F_0028EE60(lifted::Context& c) { Set(c, kV0, R32(R32(Lo(c, kA0) + kState))); }

// sceMpegIsRefIErr: v0 = 1 while no picture has been decoded.
void F_0028EE70(lifted::Context& c) { Set(c, kV0, R32(R32(Lo(c, kA0) + kState) + 0x04) == 0 ? 1 : 0); }

// sceMpegReset: a0 = decoder; v0 = the IPU_CTRL value written last.
void F_0028EE80(lifted::Context& c) {
  Frame frame(c, 0);
  const u32 d = Lo(c, kA0);
  const u32 s = R32(d + kState);
  W32(s + 0x00, 0);
  W32(s + 0x04, 0);
  W32(s + 0x08, 0);
  W32(d + 0x08, 0);
  W32(s + 0x80, 0xFFFFFFFFu);
  W32(s + 0xAC, 0);
  CallFrom(c, 0x0028EE88, 0x0028F6C8);
  W32(game::kPictureCounter, 0);
  frame.Leave();
  lifted::TailCall(c, 0x0028F5E0);
}

// Clears word +0x28 of the six reference descriptors the table points at; v0 = 1.
void F_0028EEC0(lifted::Context& c) {
  for (const u32 entry : {0u, 3u, 6u, 1u, 4u, 7u}) {
    const u32 descriptor = R32(game::kFrameSlot0 + 4 * entry);
    if (descriptor != 0) W32(descriptor + 0x28, 0);
  }
  Set(c, kV0, 1);
}

// ---- callbacks and the state's accessors ----

// sceMpegAddCallback: a0 = decoder, a1 = type, a2 = function, a3 = argument; v0 = the old function.
void F_0028EF28(lifted::Context& c) {
  const u32 slot = R32(Lo(c, kA0) + kState) + Lo(c, kA1) * 8;
  W32(slot + 0x10, Lo(c, kA3));
  Set(c, kV0, R32(slot + 0x0C));
  W32(slot + 0x0C, Lo(c, kA2));
}

// The callback invoker: a0 = decoder (may be 0), a1 = MpegCallbackData; v0, v1 = the callback's.
void F_0028EF50(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 d = Lo(c, kA0);
  if (d == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 s = R32(d + kState);
  if (s == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 slot = s + static_cast<u32>(RS32(Lo(c, kA1))) * 8;
  const u32 function = R32(slot + 0x0C);
  if (function == 0) {
    Set(c, kV0, 0);
    Set(c, kV1, 0);
    return;
  }
  Set(c, kA2, R32(slot + 0x10));
  Set(c, kA3, 0);
  Set(c, kV0, slot);
  Set(c, kV1, function);
  CallFrom(c, 0x0028EF80, function);
}

// The type-1 callback of the decoder in a0: the record {1} in the own frame.
void F_0028EFA0(lifted::Context& c) {
  const Frame frame(c, 16);
  W32(frame.Sp(), 1);
  Set(c, kA1, frame.Sp());
  CallFrom(c, 0x0028EFB0, 0x0028EF50);
}

// a1 (64 bits) into state +0x78, then +0x70 = 1; v0 = the state, v1 = 1.
void F_0028EFC8(lifted::Context& c) {
  const u32 s = R32(Lo(c, kA0) + kState);
  W64(s + 0x78, c.gpr[kA1]);
  W32(s + 0x70, 1);
  Set(c, kV0, s);
  Set(c, kV1, 1);
}

// State +0x78 and +0x70 cleared; v0 = the state.
void F_0028EFE0(lifted::Context& c) {
  const u32 s = R32(Lo(c, kA0) + kState);
  W64(s + 0x78, 0);
  W32(s + 0x70, 0);
  Set(c, kV0, s);
}

// The output address a0 into the current decoder's state +0xD8, as given.
void F_0028EFF0(lifted::Context& c) {
  const u32 d = R32(game::kCurrentDecoder);
  W32(R32(d + kState) + 0xD8, Lo(c, kA0));
}

// v0 = state +0xCC.
void F_0028F008(lifted::Context& c) { Set(c, kV0, R32(R32(Lo(c, kA0) + kState) + 0xCC)); }

// v0 = state +0xD0.
void F_0028F018(lifted::Context& c) { Set(c, kV0, R32(R32(Lo(c, kA0) + kState) + 0xD0)); }

// v0 = the address of state +0xB4.
void F_0028F028(lifted::Context& c) { Set(c, kV0, R32(Lo(c, kA0) + kState) + 0xB4); }

// v0 = the address of state +0xB4 (the same again).
void F_0028F038(lifted::Context& c) { Set(c, kV0, R32(Lo(c, kA0) + kState) + 0xB4); }

// State +0xE8 exchanged with a1; v0 = the old value.
void F_0028F048(lifted::Context& c) {
  const u32 s = R32(Lo(c, kA0) + kState);
  Set(c, kV0, R32(s + 0xE8));
  W32(s + 0xE8, Lo(c, kA1));
}

// State +0xF8 = 1, then +0xF0 = a1 (64 bits); v0 = 1.
void F_0028F058(lifted::Context& c) {
  const u32 s = R32(Lo(c, kA0) + kState);
  W32(s + 0xF8, 1);
  W64(s + 0xF0, c.gpr[kA1]);
  Set(c, kV0, 1);
}

// ---- the work-area pool ----

// Initialise: a0 = pool, a1 = base, a2 = size.
void F_0028F070(lifted::Context& c) {
  const u32 pool = Lo(c, kA0), base = Lo(c, kA1);
  W32(pool + 0x0C, base);
  W32(pool + 0x04, Lo(c, kA2));
  W32(pool + 0x00, base);
  W32(pool + 0x08, base);
}

// Set the mark; v0 = the next free address.
void F_0028F088(lifted::Context& c) {
  const u32 pool = Lo(c, kA0);
  const u32 next = R32(pool + 0x08);
  W32(pool + 0x0C, next);
  Set(c, kV0, next);
}

// Release to the mark; v0 = the mark.
void F_0028F098(lifted::Context& c) {
  const u32 pool = Lo(c, kA0);
  const u32 mark = R32(pool + 0x0C);
  W32(pool + 0x08, mark);
  Set(c, kV0, mark);
}

// Allocate: a0 = pool, a1 = size, a2 = alignment; v0 = the block, 0 (reported) when it does not fit.
void F_0028F0A8(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 pool = Lo(c, kA0), n = Lo(c, kA1), align = Lo(c, kA2);
  if (align == 0) lifted::Trap(0x0028F0B8);
  const u32 total = R32(pool + 0x04);
  const u32 next = R32(pool + 0x08);
  const u32 base = R32(pool + 0x00);
  const u32 aligned = (next + align - 1) / align * align;
  if (base + total < aligned + n) {
    Set(c, kA0, 0x0043B9A8);
    Set(c, kA1, n);
    Set(c, kA2, align);
    Set(c, kA3, pool);
    CallFrom(c, 0x0028F0E8, 0x0028F780);
    Set(c, kV0, 0);
    return;
  }
  W32(pool + 0x08, aligned + n);
  Set(c, kV0, aligned);
}

// v0 = the bytes left in the pool.
void F_0028F110(lifted::Context& c) {
  const u32 pool = Lo(c, kA0);
  Set(c, kV0, R32(pool + 0x00) + R32(pool + 0x04) - R32(pool + 0x08));
}

// ---- IPU and DMA set-up ----

// The MPEG-2 flag cleared and the IPU put into MPEG-1 mode.
void F_0028F5E0(lifted::Context& c) {
  W32(game::kMpeg2, 0);
  Set(c, kA0, 1);
  lifted::TailCall(c, 0x00291F28);
}

// MPEG-1 mode and the two prediction jobs' scratch addresses; v0 = their base.
void F_0028F678(lifted::Context& c) {
  const Frame frame(c, 16);
  Set(c, kA0, 1);
  CallFrom(c, 0x0028F688, 0x00291F28);
  const u32 base = R32(game::kPredictionBase);
  W32(game::kPredictionJob0, base);
  W32(game::kJobIndex, 0);
  W32(game::kPredictionJob0 + 4, base + 0x1800);
  W32(game::kPredictionJob1, base + 0x1B00);
  W32(game::kPredictionJob1 + 4, base + 0x3300);
  Set(c, kV0, base);
}

// The three transfers stopped and the IPU reset, then the wait until it is idle.
void F_0028F6C8(lifted::Context& c) {
  W32(game::kStale, 1);
  W32(game::kDcReset, 0);
  W32(kD3Chcr, 0);
  W32(kD4Chcr, 0);
  W32(kD9Chcr, 0);
  W32(kD3Qwc, 0);
  W32(kD4Qwc, 0);
  W32(kD9Qwc, 0);
  W32(kIpuCtrl, 0x40000000);
  Set(c, kA0, 0);
  Set(c, kA1, 0);
  lifted::TailCall(c, 0x00295740);
}

// ---- the error reporter ----

// Prints the message a0 through the library's format.
void F_0028F740(lifted::Context& c) {
  c.gpr[kA1] = c.gpr[kA0];
  Set(c, kA0, 0x0043BA48);
  lifted::TailCall(c, game::kPrintf);
}

// Formats a1 with the format a0 into the own frame and reports the text.
void F_0028F750(lifted::Context& c) {
  const Frame frame(c, 0x110);
  c.gpr[kA2] = c.gpr[kA1];
  c.gpr[kA1] = c.gpr[kA0];
  Set(c, kA0, frame.Sp());
  CallFrom(c, 0x0028F760, game::kSprintf);
  Set(c, kA0, frame.Sp());
  CallFrom(c, 0x0028F768, 0x0028F780);
}

// Reports the message a0 to the current decoder's type-0 callback, or prints it.
void F_0028F780(lifted::Context& c) {
  const Frame frame(c, 0x20);
  const u32 sp = frame.Sp();
  W64(sp + 0x10, c.gpr[kRa]);
  const u32 message = Lo(c, kA0);
  const u32 d = R32(game::kCurrentDecoder);
  const u32 s = d != 0 ? R32(d + kState) : 0;
  const u32 function = s != 0 ? R32(s + 0x0C) : 0;
  if (function != 0) {
    W32(sp + 4, message);
    W32(sp + 0, 0);
    Set(c, kA0, d);
    Set(c, kA1, sp);
    CallFrom(c, 0x0028F7B8, 0x0028EF50);
  } else {
    Set(c, kA0, message);
    CallFrom(c, 0x0028F7C8, 0x0028F740);
  }
}

// IPU_TO started in chain mode over a1 bytes at a0 (one tag per 0xfff40 bytes); v0 = 0x105.
void F_0028F7D8(lifted::Context& c) {
  u32 tag = kTagList;
  i64 left = static_cast<i64>(c.gpr[kA1]);
  u32 at = Lo(c, kA0);
  if (left > 0) {
    do {
      lifted::LoopHead(c, 0x0028F7D8);
      const u64 n = static_cast<u64>(left) < 0xFFF40 ? static_cast<u64>(left) : 0xFFF40;
      left -= static_cast<i64>(n);
      const u64 id = static_cast<u32>(left) != 0 ? 0x30000000 : 0;
      W64(tag, id | (n + 15) >> 4 | static_cast<u64>(at & 0x0FFFFFFFu) << 32);
      at += static_cast<u32>(n);
      tag += 16;
    } while (static_cast<i32>(left) > 0);
  }
  W32(kD4Tadr, game::kTagListDma);
  W32(kD4Qwc, 0);
  W32(kD4Chcr, 0x105);
  Set(c, kV0, 0x105);
}

// ---- picture size and frame buffers ----

// A picture descriptor's size: a0 = descriptor, a1 = width, a2 = height; v0 = 1.
void F_0028F8B8(lifted::Context& c) {
  const u32 descriptor = Lo(c, kA0);
  const i32 width = SLo(c, kA1), height = SLo(c, kA2);
  W32(descriptor + 0x0C, static_cast<u32>(width >> 4));
  W32(descriptor + 0x10, static_cast<u32>(height >> 4));
  W32(descriptor + 0x04, static_cast<u32>(width));
  W32(descriptor + 0x08, static_cast<u32>(height));
  Set(c, kV0, 1);
}

// ---- sequence header and sequence extensions ----

// The sequence header after its start code; ends in the frame-buffer set-up.
void F_0028F8D8(lifted::Context& c) {
  Frame frame(c, 0x30);
  const auto get = [&](u32 site, u32 n) {
    Set(c, kA0, n);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  const u32 s = R32(R32(game::kCurrentDecoder) + kState);
  W32(s + kLatchedStructure, 0);
  const u32 l = get(0x0028F8E0, 32);
  W32(kFrameRateCode, l & 0xF);
  W32(kAspect, (l >> 4) & 0xF);
  W32(kHorizontalSize, l >> 20);
  W32(kVerticalSize, (l >> 8) & 0xFFF);
  if (((l >> 8) & 0xFFF) >= 2801) {
    Set(c, kA0, 0x0043BA58);
    CallFrom(c, 0x0028F8E8, 0x0028F780);
  }
  const u32 m = get(0x0028F8F0, 30);
  W32(kConstrained, m & 1);
  W32(kVbvSize, (m >> 1) & 0x3FF);
  W32(kBitRate, m >> 12);
  const u32 intra = get(0x0028F8F8, 1);
  W32(game::kLoadIntra, intra);
  if (intra == 1) {
    CallFrom(c, 0x0028F900, 0x00293178);
    Set(c, kA0, 0x50000000);
    CallFrom(c, 0x0028F908, 0x00293148);
    CallFrom(c, 0x0028F910, 0x00293178);
  } else {
    Set(c, kA0, 0x50000000);
    Set(c, kA1, game::kIntraDefaults);
    CallFrom(c, 0x0028F918, 0x0028FE68);
  }
  const u32 non_intra = get(0x0028F920, 1);
  W32(game::kLoadNonIntra, non_intra);
  if (non_intra == 1) {
    CallFrom(c, 0x0028F928, 0x00293178);
    Set(c, kA0, 0x58000000);
    CallFrom(c, 0x0028F930, 0x00293148);
    CallFrom(c, 0x0028F938, 0x00293178);
  } else {
    Set(c, kA0, 0x58000000);
    Set(c, kA1, game::kNonIntraDefaults);
    CallFrom(c, 0x0028F940, 0x0028FE68);
  }
  CallFrom(c, 0x0028F948, 0x00293AE8);
  frame.Leave();
  Set(c, kA0, R32(game::kCurrentDecoder));
  lifted::TailCall(c, 0x0028FA30);
}

// The picture size from the sequence's header globals and, when it changed, three frame buffers
// with their nine picture views: a0 = decoder.
void F_0028FA30(lifted::Context& c) {
  Frame frame(c, 0xA0);
  const u32 sp = frame.Sp();
  const u32 d = Lo(c, kA0);
  const u32 s = R32(d + kState);
  if (R32(game::kMpeg2) == 0) {
    W32(game::kPictureStructure, 3);
    W32(game::kFramePredFrameDct, 1);
    W32(kMatrixCoefficients, 5);
    W32(game::kProgressiveSequence, 1);
    W32(kChromaFormat, 1);
    W32(game::kProgressiveFrame, 1);
  }
  // Arithmetic shifts of 32-bit sums.
  const auto sra = [](u32 v, int bits) { return static_cast<u32>(static_cast<i32>(v) >> bits); };
  const u32 mb_width = sra(R32(kHorizontalSize) + 15, 4);
  W32(game::kMbWidth, mb_width);
  const u32 vertical = R32(kVerticalSize);
  const u32 mb_height = R32(game::kMpeg2) != 0 && R32(game::kProgressiveSequence) == 0 ? sra(vertical + 31, 5) * 2
                                                                           : sra(vertical + 15, 4);
  W32(game::kMbHeight, mb_height);
  const u32 width = mb_width * 16, height = mb_height * 16;
  W32(kWidth, width);
  W32(kHeight, height);
  if (R32(d + 0x00) == width && R32(d + 0x04) == height) return;
  W32(d + 0x04, height);
  W32(d + 0x00, width);
  W32(kChromaWidth, static_cast<u32>(static_cast<i32>(width) >> 1));
  W32(kChromaHeight, static_cast<u32>(static_cast<i32>(height) >> 1));
  Set(c, kA0, s + kPool);
  CallFrom(c, 0x0028FA38, 0x0028F098);
  const u32 size = (width * (mb_height * 6144)) >> 8;
  u32 buffers[3];
  for (u32 k = 0; k < 3; ++k) {
    Set(c, kA0, s + kPool);
    Set(c, kA1, size);
    Set(c, kA2, 64);
    CallFrom(c, 0x0028FA40, 0x0028F0A8);
    buffers[k] = Lo(c, kV0);
    W32(s + 0xFC + 4 * k, buffers[k]);
  }
  const auto record = [](u32 k) { return game::kDescriptors + kDescriptorBytes * k; };
  Set(c, kA0, record(0));
  Set(c, kA1, record(1));
  Set(c, kA2, record(2));
  Set(c, kA3, record(3));
  Set(c, kT0, record(4));
  Set(c, kT1, record(5));
  Set(c, kT2, record(6));
  Set(c, kT3, record(7));
  W32(sp + 0x00, record(8));
  W32(sp + 0x08, buffers[0]);
  W32(sp + 0x10, buffers[1]);
  W32(sp + 0x18, buffers[2]);
  CallFrom(c, 0x0028FA48, 0x0028FD80);
  const u32 half_height = static_cast<u32>(static_cast<i32>(height) / 2);
  for (u32 k = 0; k < 9; ++k) {
    Set(c, kA0, record(k));
    Set(c, kA1, width);
    Set(c, kA2, k < 3 ? height : half_height);
    if (k == 8) {
      frame.Leave();
      lifted::TailCall(c, 0x0028F8B8);
      return;
    }
    CallFrom(c, 0x0028FA50, 0x0028F8B8);
  }
}

// The nine views' macroblock addresses: records 0-7 in a0-a3, t0-t3; at sp: record 8, then the
// three buffers at sp + 8, + 16, + 24.
void F_0028FD80(lifted::Context& c) {
  const u32 sp = Sp(c);
  const u32 width = R32(kWidth), height = R32(kHeight);
  const u32 b0 = R32(sp + 0x08), b1 = R32(sp + 0x10), b2 = R32(sp + 0x18);
  W32(Lo(c, kA0), Uncached(b0));
  W32(Lo(c, kA3), Uncached(b0));
  W32(Lo(c, kA1), Uncached(b1));
  W32(Lo(c, kT0), Uncached(b1));
  W32(Lo(c, kA2), Uncached(b2));
  W32(Lo(c, kT1), Uncached(b2));
  const u32 half = static_cast<u32>(static_cast<i32>(width * height) / 512) * 384;
  W32(Lo(c, kT2), Uncached(b0 + half));
  W32(Lo(c, kT3), Uncached(b1 + half));
  W32(R32(sp + 0x00), Uncached(b2 + half));
}

// A quantiser matrix from memory into the IPU: a0 = the SETIQ command, a1 = the 64 bytes; the
// type-2 and type-3 callbacks around it.
void F_0028FE68(lifted::Context& c) {
  const Frame frame(c, 0x60);
  const u32 sp = frame.Sp();
  const u32 command = Lo(c, kA0), matrix = Lo(c, kA1);
  W32(sp, 2);
  Set(c, kA0, R32(game::kCurrentDecoder));
  Set(c, kA1, sp);
  CallFrom(c, 0x0028FE70, 0x0028EF50);
  CallFrom(c, 0x0028FE78, 0x00293178);
  W32(kIpuCmd, 0);
  CallFrom(c, 0x0028FE80, 0x00293178);
  W32(kD4Madr, matrix & 0x0FFFFFFFu);
  W32(kD4Qwc, 4);
  W32(kD4Chcr, 0x101);
  Set(c, kA0, command);
  CallFrom(c, 0x0028FE88, 0x00293148);
  CallFrom(c, 0x0028FE90, 0x00293178);
  W32(sp, 3);
  Set(c, kA0, R32(game::kCurrentDecoder));
  Set(c, kA1, sp);
  CallFrom(c, 0x0028FE98, 0x0028EF50);
}

// The sequence extension after its identifier.
void F_0028FF28(lifted::Context& c) {
  const Frame frame(c, 0x60);
  const auto get = [&](u32 site, u32 n) {
    Set(c, kA0, n);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  W32(game::kMpeg2, 1);
  Set(c, kA0, 0);
  CallFrom(c, 0x0028FF30, 0x00291F28);
  const u32 d = get(0x0028FF38, 28);
  const u32 chroma = (d >> 17) & 3;
  W32(kChromaFormat, chroma);
  if (chroma != 1) {
    Set(c, kA0, 0x0043BA70);
    CallFrom(c, 0x0028FF40, 0x0028F780);
  }
  const u32 profile_level = d >> 20;
  W32(kProfileLevel, profile_level);
  W32(game::kProgressiveSequence, (d >> 19) & 1);
  const u32 e = get(0x0028FF48, 16);
  W32(kRateExtensionD, e & 0x1F);
  W32(kRateExtensionN, (e >> 5) & 3);
  W32(kLowDelay, (e >> 7) & 1);
  if ((profile_level | 0x10) != 0x58) {
    Set(c, kA0, 0x0043BA98);
    CallFrom(c, 0x0028FF50, 0x0028F780);
  }
  const u32 horizontal = R32(kHorizontalSize), vertical = R32(kVerticalSize), bit_rate = R32(kBitRate),
            vbv = R32(kVbvSize);
  W32(kHorizontalSize, ((d >> 15) & 3) << 12 | (horizontal & 0xFFF));
  W32(kVerticalSize, ((d >> 13) & 3) << 12 | (vertical & 0xFFF));
  W32(kBitRate, bit_rate + (((d >> 1) & 0xFFF) << 18));
  W32(kVbvSize, vbv + ((e >> 8) << 10));
}

// The sequence display extension after its identifier; v0 = display_vertical_size.
void F_00290090(lifted::Context& c) {
  const Frame frame(c, 0x30);
  const auto get = [&](u32 site, u32 n) {
    Set(c, kA0, n);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  W32(kVideoFormat, get(0x00290098, 3));
  const u32 colour = get(0x002900A0, 1);
  W32(kColourDescription, colour);
  if (colour == 1) {
    W32(kColourPrimaries, get(0x002900A8, 8));
    W32(kTransfer, get(0x002900B0, 8));
    W32(kMatrixCoefficients, get(0x002900B8, 8));
  }
  W32(game::kDisplayWidth, get(0x002900C0, 14));
  get(0x002900C8, 1);
  const u32 height = get(0x002900D0, 14);
  W32(game::kDisplayHeight, height);
  Set(c, kV0, height);
}

// Extension handlers that only report their message.
void F_00290130(lifted::Context& c) {
  Set(c, kA0, 0x0043BAB8);
  lifted::TailCall(c, 0x0028F780);
}
void F_00290140(lifted::Context& c) {
  Set(c, kA0, 0x0043BAE8);
  lifted::TailCall(c, 0x0028F780);
}
void F_00290150(lifted::Context& c) {
  Set(c, kA0, 0x0043BB00);
  lifted::TailCall(c, 0x0028F780);
}
void F_00290160(lifted::Context& c) {
  Set(c, kA0, 0x0043BB38);
  lifted::TailCall(c, 0x0028F780);
}

// The default type-2 callback: the IPU transfers stopped and saved into the state's save area.
void F_00290170(lifted::Context& c) {
  Set(c, kA0, R32(Lo(c, kA0) + kState) + 0x4C);
  lifted::TailCall(c, 0x00295558);
}

// The default type-3 callback: the saved IPU transfers restored and restarted.
void F_00290180(lifted::Context& c) {
  Set(c, kA0, R32(Lo(c, kA0) + kState) + 0x4C);
  lifted::TailCall(c, 0x00295620);
}

// The IPU's bitstream mode: a0 = 1 MPEG-1, 0 MPEG-2 (IPU_CTRL MP1); v0 = the word written.
void F_00291F28(lifted::Context& c) {
  const u32 ctrl = (R32(kIpuCtrl) & 0xFF7FFFFFu) | Lo(c, kA0) << 23;
  W32(kIpuCtrl, ctrl);
  Set(c, kV0, ctrl);
}

// ---- the IPU command and bit-access layer ----

// Issues the command word a0; v0 = its stale-table entry, now the stale word.
void F_00293148(lifted::Context& c) {
  const u32 command = Lo(c, kA0);
  W32(kIpuCmd, command);
  Set(c, kV0, MarkStale(command));
}

// Waits until the IPU is idle or has met an error.
void F_00293178(lifted::Context& c) {
  const Frame frame(c, 0);
  WaitIdle(c, 0x00293178, 0x00293180);
}

// Waits for a command's result; v0 = the last 64-bit IPU_CMD value read.
void F_00293220(lifted::Context& c) {
  const Frame frame(c, 0);
  u64 result = R64(kIpuCmd);
  if ((result >> 63) != 0 && (R32(kIpuCtrl) & 0x4000u) == 0) {
    Poll poll(0x00293220, 0x00293228);
    for (;;) {
      poll.Once(c);
      result = R64(kIpuCmd);
      if ((result >> 63) == 0) break;
      if ((R32(kIpuCtrl) & 0x4000u) != 0) break;
    }
  }
  c.gpr[kV0] = result;
}

// VDEC with table a0; v0 = the decoded value (bits 0-15, sign-extended), the no-code flag set or
// cleared, the bit cache refreshed from IPU_TOP.
void F_002932D0(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 table = Lo(c, kA0);
  WaitIdle(c, 0x002932D0, 0x002932D8);
  W32(kIpuCmd, (table | 0xC) << 26);
  u64 result = R64(kIpuCmd);
  W32(game::kStale, R32(game::kStaleTable + 4 * 3));
  Poll poll(0x002932D0, 0x002932E0);
  while ((result >> 63) != 0) {
    poll.Once(c);
    result = R64(kIpuCmd);
  }
  const u64 top = R64(kIpuTop);
  const u32 bp = R32(kIpuBp);
  W32(game::kIpuBitCache, static_cast<u32>(top));
  W32(game::kCacheCount, (top >> 63) == 0 ? 32 : (32 - bp % 32) % 32);
  W32(game::kNoCode, static_cast<u32>(result) == 0 ? 1 : 0);
  c.gpr[kV0] = static_cast<u64>(static_cast<i64>(static_cast<i16>(result & 0xFFFF)));
}

// Shows the next a0 bits (1 to 32), right-aligned; nothing is consumed.
void F_00293470(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 n = Lo(c, kA0);
  if (R32(game::kStale) != 0 || RS32(game::kCacheCount) < static_cast<i32>(n)) {
    WaitIdle(c, 0x00293470, 0x00293478);
    W32(kIpuCmd, 0x40000000);
    W32(game::kStale, R32(game::kStaleTable + 4 * 4));
    CallFrom(c, 0x00293480, 0x00293220);
    W32(game::kCacheCount, 32);
    W32(game::kIpuBitCache, Lo(c, kV0));
  }
  Set(c, kV0, R32(game::kIpuBitCache) >> ((32 - n) & 31));
}

// Skips a0 bits (0 to 32) with FDEC; the cache holds the bits after them.
void F_002935A0(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 command = 0x40000000u | Lo(c, kA0);
  WaitIdle(c, 0x002935A0, 0x002935A8);
  W32(kIpuCmd, command);
  MarkStale(command);
  CallFrom(c, 0x002935B0, 0x00293220);
  W32(game::kIpuBitCache, Lo(c, kV0));
  W32(game::kCacheCount, 32);
}

// Gets the next a0 bits (1 to 32), right-aligned, and moves past them.
void F_002936A8(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 n = Lo(c, kA0);
  const u32 ctrl = R32(kIpuCtrl);
  u32 stale = R32(game::kStale);
  if (IpuBusy(ctrl)) {
    Poll poll(0x002936A8, 0x002936B0);
    do {
      poll.Once(c);
    } while (IpuBusy(R32(kIpuCtrl)));
    stale = R32(game::kStale);
  }
  if (stale != 0 || RS32(game::kCacheCount) < static_cast<i32>(n)) {
    W32(kIpuCmd, 0x40000000);
    W32(game::kStale, R32(game::kStaleTable + 4 * 4));
    CallFrom(c, 0x002936B8, 0x00293220);
    W32(game::kIpuBitCache, Lo(c, kV0));
  }
  W32(game::kCacheCount, 32);
  const u32 old = R32(game::kIpuBitCache);
  const u32 command = 0x40000000u | n;
  W32(kIpuCmd, command);
  MarkStale(command);
  CallFrom(c, 0x002936C0, 0x00293220);
  W32(game::kIpuBitCache, Lo(c, kV0));
  Set(c, kV0, old >> ((32 - n) & 31));
}

// Moves to the next byte-aligned start code prefix (not consumed); v0 = 1.
void F_00293820(lifted::Context& c) {
  const Frame frame(c, 0);
  CallFrom(c, 0x00293828, 0x00293178);
  const u32 k = (0u - (R32(kIpuBp) & 7)) & 7;
  if (k != 0) {
    Set(c, kA0, k);
    CallFrom(c, 0x00293830, 0x002935A0);
  }
  for (;;) {
    lifted::LoopHead(c, 0x00293820);
    Set(c, kA0, 24);
    CallFrom(c, 0x00293838, 0x00293470);
    if (Lo(c, kV0) == 1) break;
    Set(c, kA0, 8);
    CallFrom(c, 0x00293840, 0x002935A0);
  }
  Set(c, kV0, 1);
}

// ---- picture-level headers ----

// The slice header after the slice start code: quantiser_scale_code and intra_slice; v0 = 0.
void F_00293888(lifted::Context& c) {
  const Frame frame(c, 0);
  const auto get = [&](u32 site, u32 n) {
    Set(c, kA0, n);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  W32(game::kQuantiserScaleCode, get(0x00293890, 5));
  if (get(0x00293898, 1) == 1) {
    W32(kIntraSlice, get(0x002938A0, 1));
    Set(c, kA0, 7);
    CallFrom(c, 0x002938A8, 0x002935A0);
    CallFrom(c, 0x002938B0, 0x00293DD8);
  } else {
    W32(kIntraSlice, 0);
  }
  Set(c, kV0, 0);
}

// The next picture: sequence and group headers on the way handled; v0 = the picture's
// picture_coding_type, 0 at a sequence end code.
void F_002938F8(lifted::Context& c) {
  const Frame frame(c, 32);
  const u32 sp = frame.Sp();
  for (;;) {
    lifted::LoopHead(c, 0x002938F8);
    CallFrom(c, 0x00293900, 0x00293820);
    Set(c, kA0, 32);
    CallFrom(c, 0x00293908, 0x002936A8);
    const u32 code = Lo(c, kV0);
    if (code == 0x1B3) {
      Set(c, kA0, 1);
      Set(c, kA1, 0x1B3);
      CallFrom(c, 0x00293910, 0x0028F8D8);
    } else if (code == 0x1B8) {
      Set(c, kA0, 0);
      Set(c, kA1, 0x1B8);
      CallFrom(c, 0x00293918, game::kGroupHeader);
    } else if (code == 0x1B7) {
      Set(c, kV0, 0);
      return;
    } else if (code == 0x100) {
      Set(c, kA0, 1);
      Set(c, kA1, 0x100);
      CallFrom(c, 0x00293920, 0x00293A20);
      W32(sp + 0x00, 5);
      W64(sp + 0x08, ~u64{0});
      W64(sp + 0x10, ~u64{0});
      Set(c, kA0, R32(game::kCurrentDecoder));
      Set(c, kA1, sp);
      CallFrom(c, 0x00293928, 0x0028EF50);
      W64(game::kPictureTimeStamp0, R64(sp + 0x08));
      W64(game::kPictureTimeStamp1, R64(sp + 0x10));
      Set(c, kV0, R32(game::kPictureType));
      return;
    }
  }
}

// The picture header after the picture start code; ends in the per-picture derivations.
void F_00293A20(lifted::Context& c) {
  Frame frame(c, 0);
  const auto get = [&](u32 site, u32 n) {
    Set(c, kA0, n);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  W32(game::kTemporalReference, get(0x00293A28, 10));
  W32(game::kPictureType, get(0x00293A30, 3));
  W32(kVbvDelay, get(0x00293A38, 16));
  const u32 type = R32(game::kPictureType);
  if (type == 2 || type == 3) {
    W32(game::kFullPelForward, get(0x00293A40, 1));
    W32(game::kForwardCode, get(0x00293A48, 3));
  }
  if (type == 3) {
    W32(kFullPelBackward, get(0x00293A50, 1));
    W32(kBackwardCode, get(0x00293A58, 3));
  }
  CallFrom(c, 0x00293A60, 0x00293DD8);
  CallFrom(c, 0x00293A68, 0x00293AE8);
  frame.Leave();
  lifted::TailCall(c, 0x00293E10);
}

// Extensions and user data; v0 = the first start code that is neither (not consumed).
void F_00293AE8(lifted::Context& c) {
  const Frame frame(c, 0);
  CallFrom(c, 0x00293AF0, 0x00293820);
  for (;;) {
    lifted::LoopHead(c, 0x00293AE8);
    Set(c, kA0, 32);
    CallFrom(c, 0x00293AF8, 0x00293470);
    const u32 code = Lo(c, kV0);
    if (code == 0x1B2) {
      Set(c, kA0, 32);
      CallFrom(c, 0x00293B00, 0x002935A0);
      CallFrom(c, 0x00293B08, 0x00293820);
    } else if (code == 0x1B5) {
      Set(c, kA0, 32);
      CallFrom(c, 0x00293B10, 0x002935A0);
      Set(c, kA0, 4);
      CallFrom(c, 0x00293B18, 0x002936A8);
      const u32 id = Lo(c, kV0);
      // game::kExtensionHandlers: 11 words
      const u32 handler = R32(game::kExtensionHandlers + 4 * (id < 11 ? id : 0));
      CallFrom(c, 0x00293B20, handler);
      CallFrom(c, 0x00293B28, 0x00293820);
    } else {
      Set(c, kV0, code);
      return;
    }
  }
}

// The picture coding extension after its identifier: its fields, and IPU_CTRL's IDP, QST, IVF
// and AS; v0 = 0 without composite display fields, else sub_carrier_phase.
void F_00293BA8(lifted::Context& c) {
  const Frame frame(c, 0);
  const auto get = [&](u32 site, u32 n) {
    Set(c, kA0, n);
    CallFrom(c, site, 0x002936A8);
    return Lo(c, kV0);
  };
  const auto field = [&](u32 mask, u32 value, u32 shift) { W32(kIpuCtrl, (R32(kIpuCtrl) & mask) | value << shift); };
  const u32 s = R32(R32(game::kCurrentDecoder) + kState);
  for (u32 k = 0; k < 4; ++k) W32(game::kFCodes + 4 * k, get(0x00293BB0 + 8 * k, 4));
  const u32 dc = get(0x00293BD0, 2);
  W32(kIntraDcPrecision, dc);
  field(0xFFFCFFFFu, dc, 16);
  const u32 structure = get(0x00293BD8, 2);
  W32(game::kPictureStructure, structure);
  if (R32(s + kLatchedStructure) == 0) W32(s + kLatchedStructure, structure);
  W32(game::kTopFieldFirst, get(0x00293BE0, 1));
  W32(game::kFramePredFrameDct, get(0x00293BE8, 1));
  W32(game::kConcealment, get(0x00293BF0, 1));
  const u32 q_scale = get(0x00293BF8, 1);
  W32(kQScaleType, q_scale);
  field(0xFFBFFFFFu, q_scale, 22);
  const u32 vlc = get(0x00293C00, 1);
  W32(kIntraVlcFormat, vlc);
  field(0xFFDFFFFFu, vlc, 21);
  const u32 scan = get(0x00293C08, 1);
  W32(kAlternateScan, scan);
  field(0xFFEFFFFFu, scan, 20);
  W32(game::kRepeatFirstField, get(0x00293C10, 1));
  W32(kChroma420Type, get(0x00293C18, 1));
  W32(game::kProgressiveFrame, get(0x00293C20, 1));
  const u32 composite = get(0x00293C28, 1);
  W32(kCompositeDisplay, composite);
  if (composite != 1) {
    Set(c, kV0, 0);
    return;
  }
  W32(kVAxis, get(0x00293C30, 1));
  W32(kFieldSequence, get(0x00293C38, 3));
  W32(kSubCarrier, get(0x00293C40, 1));
  W32(kBurstAmplitude, get(0x00293C48, 7));
  const u32 phase = get(0x00293C50, 8);
  W32(kSubCarrierPhase, phase);
  Set(c, kV0, phase);
}

// extra_bit and extra_information bytes; v0 = 0.
void F_00293DD8(lifted::Context& c) {
  const Frame frame(c, 0);
  for (;;) {
    lifted::LoopHead(c, 0x00293DD8);
    Set(c, kA0, 1);
    CallFrom(c, 0x00293DE0, 0x002936A8);
    if (Lo(c, kV0) == 0) break;
    Set(c, kA0, 8);
    CallFrom(c, 0x00293DE8, 0x002935A0);
  }
  Set(c, kV0, 0);
}

namespace {

// ---- the picture requests and the picture stages ----

constexpr u32 kEndFlag = 0x00, kDecoded = 0x04, kDecodeState = 0x08, kCounterMark = 0xAC;
constexpr u32 kOutputForm = 0xB0, kOutputAddress = 0xD8, kOutputWidth = 0xDC, kOutputHeight = 0xE0,
              kOutputCapacity = 0xE4;

// A picture is over its limit when the limit is not -1 and the count has reached it (signed).
bool OverLimit(const Context& c) {
  const i64 count = static_cast<i64>(c.gpr[kA1]), limit = static_cast<i64>(c.gpr[kA2]);
  return limit != -1 && count >= limit;
}

// The decode state turned from 0 into 1, the caller's picture counter cleared with it.
void StartDecoding(u32 decoder, u32 state) {
  if (R32(state + kDecodeState) == 0) {
    W32(decoder + 0x08, 0);
    W32(state + kDecodeState, 1);
  }
}

// The display step from site with v0 as it stands.
void Display(Context& c, u32 site, u32 state) {
  CallArgs(c, site, game::kOutputStep, {R32(game::kPictureCounter), R32(state + kDecoded)});
}

// The slice decoding from site; its v0.
u32 DecodeSlices(Context& c, u32 site, u32 state) {
  CallArgs(c, site, game::kSlices, {R32(game::kPictureCounter), R32(state + kDecoded)});
  return Lo(c, kV0);
}

// The output parameters of a request, then the picture loop with a0 as given; v0 its result.
void Request(Context& c, u32 site, std::initializer_list<std::pair<u32, u32>> stores) {
  const Frame frame(c, 0);
  const u32 state = R32(Lo(c, kA0) + kState);
  for (const auto& [offset, value] : stores) W32(state + offset, value);
  CallFrom(c, site, game::kMpegPictureLoop);
}

}  // namespace

// sceMpegGetPicture: a0 decoder, a1 output buffer, a2 capacity in macroblocks.
void F_0028ED48(lifted::Context& c) {
  const u32 out = Uncached(Lo(c, kA1)), capacity = Lo(c, kA2);
  Request(
      c, 0x0028ED50,
      {{kOutputForm, 1}, {kOutputAddress, out}, {kOutputCapacity, capacity}, {kOutputWidth, 0}, {kOutputHeight, 0}});
}

// sceMpegGetPictureRAW8: the same with raw 8-bit macroblocks.
void F_0028ED90(lifted::Context& c) {
  const u32 out = Uncached(Lo(c, kA1)), capacity = Lo(c, kA2);
  Request(
      c, 0x0028ED98,
      {{kOutputCapacity, capacity}, {kOutputAddress, out}, {kOutputWidth, 0}, {kOutputForm, 0}, {kOutputHeight, 0}});
}

// Raw output into a frame of a2 x a3 macroblocks.
void F_0028EDD8(lifted::Context& c) {
  const u32 out = Uncached(Lo(c, kA1)), width = Lo(c, kA2), height = Lo(c, kA3);
  Request(c, 0x0028EDE0,
          {{kOutputHeight, height * 16},
           {kOutputAddress, out},
           {kOutputCapacity, width * height},
           {kOutputWidth, width * 16},
           {kOutputForm, 0}});
}

// The stage of one picture by its structure: a0 decoder, a1 count, a2 limit.
void F_0028F3B8(lifted::Context& c) {
  const Frame frame(c, 16);
  W64(frame.Sp(), c.gpr[kRa]);
  if (R32(game::kPictureStructure) == 3) {
    CallFrom(c, 0x0028F3C8, game::kDecodeFramePicture);
  } else {
    CallFrom(c, 0x0028F3D0, 0x0028F3F8);
  }
}

// A frame picture, or a single field: prepared, decoded within its limit, displayed, counted.
void F_0028F2A0(lifted::Context& c) {
  const Frame frame(c, 0x60);
  const u32 decoder = Lo(c, kA0), state = R32(decoder + kState);
  const bool over = OverLimit(c);
  u64 r = 0;
  if (!over) {
    StartDecoding(decoder, state);
    CallArgs(c, 0x0028F2C0, 0x002943A0, {0});
    if (Lo(c, kV0) == 0) {
      c.gpr[kV0] = 0;
    } else {
      const u32 decoded = DecodeSlices(c, 0x0028F2C8, state);
      r = decoded != 0 ? 1 : 0;
    }
    Display(c, 0x0028F2D0, state);
  } else {
    CallArgs(c, 0x0028F2D8, 0x002943A0, {0});
    r = S32(Lo(c, kV0));
    CallArgs(c, 0x0028F2E0, 0x0028EFA0, {decoder});
    Display(c, 0x0028F2E8, state);
  }
  const u32 counter = R32(game::kPictureCounter);
  if (R32(game::kPictureStructure) != 3 && !over) W32(game::kHalfPair, R32(game::kHalfPair) == 0 ? 1 : 0);
  W32(decoder + 0x08, counter - R32(state + kCounterMark));
  if (R32(game::kHalfPair) == 0) {
    W32(game::kPictureCounter, counter + 1);
    W32(state + kDecoded, R32(state + kDecoded) + 1);
  }
  c.gpr[kV0] = r;
}

// A field pair: the first field, the next picture header, the second field if it is the one due.
void F_0028F3F8(lifted::Context& c) {
  const Frame frame(c, 0x80);
  const u32 decoder = Lo(c, kA0), state = R32(decoder + kState);
  const bool over = OverLimit(c);
  W32(game::kHalfPair, 0);
  StartDecoding(decoder, state);
  CallArgs(c, 0x0028F400, 0x002943A0, {0});
  if (Lo(c, kV0) != 0 && !over) DecodeSlices(c, 0x0028F408, state);
  W32(game::kHalfPair, 1);
  CallFrom(c, 0x0028F410, 0x002938F8);
  if (Lo(c, kV0) == 0) {
    CallArgs(c, 0x0028F418, 0x0028F570, {decoder});
    W32(state + kEndFlag, 1);
    Set(c, kV0, 0);
    return;
  }
  const u32 expected = R32(state + kLatchedStructure) == 1 ? 2 : 1;
  if (R32(game::kPictureStructure) != expected) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  CallArgs(c, 0x0028F420, 0x002943A0, {1});
  u32 f = 0;
  if (Lo(c, kV0) != 0 && !over) f = DecodeSlices(c, 0x0028F428, state) != 0 ? 1 : 0;
  Set(c, kV0, f);
  Display(c, 0x0028F430, state);
  const u32 counter = R32(game::kPictureCounter);
  W32(game::kHalfPair, 0);
  W32(decoder + 0x08, counter - R32(state + kCounterMark));
  W32(game::kPictureCounter, counter + 1);
  W32(state + kDecoded, R32(state + kDecoded) + 1);
  if (over) CallArgs(c, 0x0028F438, 0x0028EFA0, {decoder});
  Set(c, kV0, f);
}

// The end-of-sequence flush of the newest reference picture; v0 = 1 when one was flushed.
void F_0028F570(lifted::Context& c) {
  const Frame frame(c, 0x40);
  const u32 decoder = Lo(c, kA0), state = R32(decoder + kState);
  if (R32(state + kDecoded) == 0 || R32(state + kDecodeState) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, 0x0028F590, 0x0028F5F0, {R32(game::kPictureCounter)});
  const u32 mark = R32(state + kCounterMark);
  W32(decoder + 0x08, R32(game::kPictureCounter) - mark);
  W32(state + kDecoded, 0);
  Set(c, kV0, 1);
  Set(c, kV1, mark);
}

// The newest reference picture to the output, a0 = the picture counter.
void F_0028F5F0(lifted::Context& c) {
  const Frame frame(c, 0x20);
  const u32 n = Lo(c, kA0);
  if (R32(game::kHalfPair) != 0) {
    CallArgs(c, 0x0028F600, 0x0028F780, {0x0043BA28});
  } else if (R32(game::kPictureStructure) == 3) {
    CallArgs(c, 0x0028F608, game::kOutputFrame, {R32(game::kFrameSlot0 + 0x04), n - 1});
  } else {
    CallArgs(c, 0x0028F610, game::kOutputPair, {R32(game::kFrameSlot0 + 0x10), R32(game::kFrameSlot0 + 0x1C), n - 1});
  }
  W32(game::kHalfPair, 0);
}

namespace {

// ---- the prediction jobs and the reference fetch ----

constexpr u32 kJobBytes = 0x140;
constexpr u32 kD9Tadr = 0x1000D430, kD9Sadr = 0x1000D480;

u32 CurrentJob() { return game::kPredictionJob0 + kJobBytes * R32(game::kJobIndex); }

// Until SPR_TO has ended its chain, one budget unit a poll at head.
void WaitSprTo(Context& c, u32 head) {
  for (;;) {
    lifted::LoopHead(c, head);
    if ((R32(kD9Chcr) & 0x100) == 0) return;
  }
}

// The segment counts {c1, c2} of a block of n output rows from row s of a window macroblock h
// rows high, every other row with a field flag f, one row more with a vertical half sample.
struct Segments {
  i32 first, second;
};
Segments SegmentCounts(i32 n, i32 s, i32 h, i32 f, bool half) {
  const i32 t = s + (n << f);
  if (half ? t >= h : t > h) {
    const i32 c1 = (h >> f) - (s >> f) - (half ? 1 : 0);
    return {c1, n - c1};
  }
  return {n, 0};
}

// A prediction entry added through 0x290b88 from the site given: the register arguments, then
// the vertical vector, the field flag and the average flag in the frame's stack slots.
struct EntryArgs {
  u32 descriptor, parity, row, offset, rows, x, y;
  i32 mvx, mvy;
  u32 field, average;
};
void AddEntry(Context& c, u32 site, const EntryArgs& e) {
  const u32 sp = Sp(c);
  W32(sp + 0x00, static_cast<u32>(e.mvy));
  W32(sp + 0x08, e.field);
  W32(sp + 0x10, e.average);
  CallArgs(c, site, 0x00290B88,
           {e.descriptor, e.parity, e.row, e.offset, e.rows, e.x, e.y, static_cast<u32>(e.mvx)});
}

}  // namespace

// Sets up the current prediction job for macroblock a0 (a2 type flags, a3 motion type, t0-t2 the
// vector arrays): its entries, their reference fetch by SPR_TO and the output address; v0 = 1,
// or 0 on a bad motion type of a non-intra macroblock.
void F_00290190(lifted::Context& c) {
  const Frame frame(c, 0);
  const i32 address = SLo(c, kA0);
  const u32 type = Lo(c, kA2), motion = Lo(c, kA3);
  const i32 width = RS32(game::kMbWidth);
  if (width == 0) lifted::Trap(0x002901C4);
  i32 column = 0, row = address;
  if (!(width == -1 && address == INT32_MIN)) {
    column = address % width;
    row = address / width;
  }
  if ((type & 1) == 0) {
    if (motion < 1 || motion > 3) {
      CallArgs(c, 0x00290198, 0x0028F750, {0x0043BB70, motion});
      W32(game::kNoCode, 1);
      Set(c, kV0, 0);
      return;
    }
    CallArgs(c, 0x002901A0, 0x002904C0, {static_cast<u32>(16 * column), static_cast<u32>(16 * row)});
    WaitSprTo(c, 0x00290280);
    const u32 job = CurrentJob();
    const i32 n = RS32(job + 0x12C);
    // game::kPredictionWindow: the SPR_TO tag list's address
    const u32 list = Uncached(R32(game::kPredictionWindow));
    for (i32 k = 0; k < n; ++k) {
      const u32 left = R32(job + 0x008 + 4 * k) & 0x0FFFFFFFu, right = R32(job + 0x018 + 4 * k) & 0x0FFFFFFFu;
      W64(list + 32 * k, static_cast<u64>(left) << 32 | 0x30000030u);
      W64(list + 32 * k + 16, static_cast<u64>(right) << 32 | (k == n - 1 ? 0x00000030u : 0x30000030u));
    }
    W32(kD9Sadr, R32(job + 0x000));
    W32(kD9Tadr, R32(game::kPredictionWindow));
    W32(kD9Qwc, 0);
    W32(kD9Chcr, 0x105);
    W32(CurrentJob() + 0x138, 1);
  } else {
    WaitSprTo(c, 0x002901F0);
    W32(CurrentJob() + 0x138, 0);
  }
  W32(CurrentJob() + 0x130, type & 1);
  const u32 structure = R32(game::kPictureStructure);
  const u32 d = R32(structure == 3 ? game::kFrameOutput : structure == 2 ? game::kCurrentBottom : game::kCurrentTop);
  W32(CurrentJob() + 0x128,
      R32(d + 0x00) + (static_cast<u32>(column) * R32(d + 0x10) + static_cast<u32>(row)) * 384);
  Set(c, kV0, 1);
}

// Chooses the prediction entries of a non-intra macroblock by picture structure and motion type:
// a0 x, a1 y, a2 type flags, a3 motion type, t0 PMV, t1 the field selects, t2 dmvector.
void F_002904C0(lifted::Context& c) {
  const Frame frame(c, 0x40);
  const u32 dmv = frame.Sp() + 0x20;  // the dual-prime vectors
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), type = Lo(c, kA2), motion = Lo(c, kA3);
  const u32 pmv = Lo(c, kT0), select = Lo(c, kT1), dmvector = Lo(c, kT2);
  const auto PMV = [&](u32 r, u32 s, u32 t) { return RS32(pmv + 16 * r + 8 * s + 4 * t); };
  const auto fs = [&](u32 r, u32 s) { return R32(select + 8 * r + 4 * s); };
  const auto T = [](u32 i) { return R32(game::kFrameSlot0 + 4 * i); };
  W32(CurrentJob() + 0x12C, 0);
  const u32 picture = R32(game::kPictureType), structure = R32(game::kPictureStructure);
  const bool forward = (type & 8) != 0, backward = (type & 4) != 0;
  const bool forward_runs = forward || picture == 2;
  const u32 bottom = structure == 2 ? 1 : 0;
  const auto forward_ref = [&](u32 q) {
    const u32 cur = picture == 2 && R32(game::kHalfPair) != 0 && q != bottom ? 1 : 0;
    return T(3 * (1 + q) + cur);
  };
  const auto backward_ref = [&](u32 q) { return T(3 * (1 + q) + 1); };
  const auto entry = [&](u32 site, u32 d, u32 parity, u32 row, u32 offset, u32 rows, i32 mvx, i32 mvy, u32 field,
                         u32 average) {
    AddEntry(c, site,
             {.descriptor = d, .parity = parity, .row = row, .offset = offset, .rows = rows, .x = x, .y = y,
              .mvx = mvx, .mvy = mvy, .field = field, .average = average});
  };
  const auto dual = [&](u32 site, i32 h, i32 v) {
    CallArgs(c, site, 0x00292140, {dmv, dmvector, static_cast<u32>(h), static_cast<u32>(v)});
  };
  if (forward_runs) {
    if (structure == 3) {
      if (motion == 2 || !forward) {
        entry(0x002904C8, T(0), 0, 0, 0, 16, PMV(0, 0, 0), PMV(0, 0, 1), 0, 0);
      } else if (motion == 1) {
        entry(0x002904D0, T(0), fs(0, 0), 0, 0, 8, PMV(0, 0, 0), PMV(0, 0, 1) >> 1, 1, 0);
        entry(0x002904D8, T(0), fs(1, 0), 1, 0, 8, PMV(1, 0, 0), PMV(1, 0, 1) >> 1, 1, 0);
      } else if (motion == 3) {
        dual(0x002904E0, PMV(0, 0, 0), PMV(0, 0, 1) >> 1);
        entry(0x002904E8, T(0), 0, 0, 0, 8, PMV(0, 0, 0), PMV(0, 0, 1) >> 1, 1, 0);
        entry(0x002904F0, T(0), 1, 0, 0, 8, RS32(dmv + 0), RS32(dmv + 4), 1, 1);
        entry(0x002904F8, T(0), 1, 1, 0, 8, PMV(0, 0, 0), PMV(0, 0, 1) >> 1, 1, 0);
        entry(0x00290500, T(0), 0, 1, 0, 8, RS32(dmv + 8), RS32(dmv + 12), 1, 1);
      } else {
        CallArgs(c, 0x00290508, 0x0028F750, {0x0043BB98, motion});
      }
    } else {
      if (motion == 1 || !forward) {
        entry(0x00290510, forward_ref(fs(0, 0)), 0, 0, 0, 16, PMV(0, 0, 0), PMV(0, 0, 1), 0, 0);
      } else if (motion == 2) {
        entry(0x00290518, forward_ref(fs(0, 0)), 0, 0, 0, 8, PMV(0, 0, 0), PMV(0, 0, 1), 0, 0);
        entry(0x00290520, forward_ref(fs(1, 0)), 0, 0, 8, 8, PMV(1, 0, 0), PMV(1, 0, 1), 0, 0);
      } else if (motion == 3) {
        dual(0x00290528, PMV(0, 0, 0), PMV(0, 0, 1));
        entry(0x00290530, T(3 * (1 + bottom)), 0, 0, 0, 16, PMV(0, 0, 0), PMV(0, 0, 1), 0, 0);
        const u32 h = R32(game::kHalfPair) != 0 ? 1 : 0;
        entry(0x00290538, T(3 * (2 - bottom) + h), 0, 0, 0, 16, RS32(dmv + 0), RS32(dmv + 4), 0, 1);
      } else {
        CallArgs(c, 0x00290540, 0x0028F750, {0x0043BBB8, motion});
      }
    }
  }
  if (backward) {
    const u32 a = forward_runs ? 1 : 0;
    if (structure == 3) {
      if (motion == 2) {
        entry(0x00290548, T(1), 0, 0, 0, 16, PMV(0, 1, 0), PMV(0, 1, 1), 0, a);
      } else {
        entry(0x00290550, T(1), fs(0, 1), 0, 0, 8, PMV(0, 1, 0), PMV(0, 1, 1) >> 1, 1, a);
        entry(0x00290558, T(1), fs(1, 1), 1, 0, 8, PMV(1, 1, 0), PMV(1, 1, 1) >> 1, 1, a);
      }
    } else {
      if (motion == 1) {
        entry(0x00290560, backward_ref(fs(0, 1)), 0, 0, 0, 16, PMV(0, 1, 0), PMV(0, 1, 1), 0, a);
      } else if (motion == 2) {
        entry(0x00290568, backward_ref(fs(0, 1)), 0, 0, 0, 8, PMV(0, 1, 0), PMV(0, 1, 1), 0, a);
        entry(0x00290570, backward_ref(fs(1, 1)), 0, 0, 8, 8, PMV(1, 1, 0), PMV(1, 1, 1), 0, a);
      } else {
        CallArgs(c, 0x00290578, 0x0028F750, {0x0043BBD8, motion});
      }
    }
  }
}

// Adds entry k of the current job: the window's two columns, the luma and chroma parameter
// records and their block routines. a0 reference descriptor, a1 source parity, a2 destination
// row, a3 block row offset, t0 luma rows, t1 x, t2 y, t3 horizontal vector; stack +0 vertical
// vector, +8 field flag, +16 average flag.
void F_00290B88(lifted::Context& c) {
  const u32 job = CurrentJob();
  const i32 k = RS32(job + 0x12C);
  const u32 d = Lo(c, kA0);
  const i32 parity = SLo(c, kA1), row = SLo(c, kA2), offset = SLo(c, kA3), rows = SLo(c, kT0);
  const i32 x = SLo(c, kT1), y = SLo(c, kT2), mvx = SLo(c, kT3);
  const u32 sp = Sp(c);
  const i32 mvy = RS32(sp + 0x00), f = RS32(sp + 0x08), avg = RS32(sp + 0x10);
  const u32 R = R32(d + 0x10);
  // game::kPrediction: the prediction Macroblock16
  const u32 P = R32(game::kPrediction);
  const u32 S = R32(job + 0x000) + 1536 * static_cast<u32>(k);
  // Luma.
  const i32 ly = y + parity + offset + ((mvy >> 1) << f);
  const i32 lx = x + (mvx >> 1);
  const i32 row0 = ly >> 4, col0 = lx >> 4;
  const u32 m = static_cast<u32>(row0) + static_cast<u32>(col0) * R;
  W32(job + 0x008 + 4 * k, R32(d + 0x00) + 384 * m);
  W32(job + 0x018 + 4 * k, R32(d + 0x00) + 384 * (m + R));
  const u32 luma = job + 0x048 + 28 * k;
  const Segments ls = SegmentCounts(rows, ly & 15, 16, f, (mvy & 1) != 0);
  W32(luma + 0x00, P + 32 * static_cast<u32>(row + offset));
  W32(luma + 0x04, static_cast<u32>(lx & 15));
  W32(luma + 0x08, static_cast<u32>(ls.first));
  W32(luma + 0x0C, static_cast<u32>(ls.second));
  W32(luma + 0x10, 16u << f);
  W32(luma + 0x14, S + 16 * static_cast<u32>(ly & 15));
  W32(luma + 0x18, R32(luma + 0x14) + 768);
  const u32 li = static_cast<u32>((mvy & 1) | 2 * (mvx & 1) | 4 * avg);
  W32(job + 0x028 + 4 * k, R32(game::kLumaRoutines + 4 * li));
  // Chroma.
  const i32 cmvx = mvx / 2, cmvy = mvy / 2;
  const i32 cy = (y >> 1) + parity + (offset >> 1) + ((cmvy >> 1) << f);
  const i32 cx = (x >> 1) + (cmvx >> 1);
  const i32 w = 2 * ((cx >> 3) - col0) + ((cy >> 3) - row0);
  const u32 chroma = job + 0x0B8 + 28 * k;
  const Segments cs = SegmentCounts(rows >> 1, cy & 7, 8, f, (cmvy & 1) != 0);
  W32(chroma + 0x00, P + 512 + 16 * static_cast<u32>(row + (offset >> 1)));
  W32(chroma + 0x04, static_cast<u32>(cx & 7));
  W32(chroma + 0x08, static_cast<u32>(cs.first));
  W32(chroma + 0x0C, static_cast<u32>(cs.second));
  W32(chroma + 0x10, 8u << f);
  W32(chroma + 0x14, S + 384 * static_cast<u32>(w) + 256 + 8 * static_cast<u32>(cy & 7));
  W32(chroma + 0x18, R32(chroma + 0x14) + 768);
  const u32 ci = static_cast<u32>((cmvy & 1) | 2 * (cmvx & 1) | 4 * avg);
  W32(job + 0x038 + 4 * k, R32(game::kChromaRoutines + 4 * ci));
  W32(job + 0x12C, static_cast<u32>(k + 1));
}

// Completes job a0: its entries' block routines into the prediction, then a jump to the output
// routine (the intra block, the prediction alone, or the prediction plus the residual).
void F_00290FB0(lifted::Context& c) {
  Frame frame(c, 0);
  const u32 job = game::kPredictionJob0 + kJobBytes * Lo(c, kA0);
  if (R32(job + 0x138) != 0 && RS32(job + 0x12C) > 0) {
    i32 k = 0;
    for (;;) {
      lifted::LoopHead(c, 0x00291030);
      Set(c, kA0, job + 0x048 + 28 * static_cast<u32>(k));
      CallFrom(c, 0x00291038, R32(job + 0x028 + 4 * k));
      Set(c, kA0, job + 0x0B8 + 28 * static_cast<u32>(k));
      CallFrom(c, 0x00291040, R32(job + 0x038 + 4 * k));
      if (!(k + 1 < RS32(job + 0x12C))) break;
      ++k;
    }
  }
  const bool intra = R32(job + 0x130) != 0, no_output = R32(job + 0x13C) != 0;
  if (intra && no_output) CallArgs(c, 0x00291048, 0x0028F780, {0x0043BBF8});
  frame.Leave();
  if (intra) {
    PutArgs(c, {R32(job + 0x128), R32(job + 0x004)});
    lifted::TailCall(c, 0x00291ED0);
  } else if (no_output) {
    PutArgs(c, {R32(job + 0x128), R32(game::kPrediction)});
    lifted::TailCall(c, 0x00291ED0);
  } else {
    PutArgs(c, {R32(job + 0x128), R32(game::kPrediction), R32(job + 0x004)});
    lifted::TailCall(c, 0x00291E70);
  }
}

// The dual-prime vectors: a0 the 16-byte area, a1 dmvector, a2 and a3 the field vector.
void F_00292140(lifted::Context& c) {
  const u32 out = Lo(c, kA0), dmvector = Lo(c, kA1);
  const i32 mx = SLo(c, kA2), my = SLo(c, kA3);
  const i32 d0 = RS32(dmvector), d1 = RS32(dmvector + 4);
  const auto h = [](i32 v, i32 m) {
    return static_cast<i32>(static_cast<u32>(m) * static_cast<u32>(v) + (v > 0 ? 1u : 0u)) >> 1;
  };
  const u32 structure = R32(game::kPictureStructure);
  if (structure == 3) {
    const bool top_first = R32(game::kTopFieldFirst) != 0;
    const i32 m0 = top_first ? 1 : 3, m1 = top_first ? 3 : 1;
    W32(out + 0, static_cast<u32>(h(mx, m0) + d0));
    W32(out + 4, static_cast<u32>(h(my, m0) + d1 - 1));
    W32(out + 8, static_cast<u32>(h(mx, m1) + d0));
    W32(out + 12, static_cast<u32>(h(my, m1) + d1 + 1));
  } else {
    const i32 e = structure == 1 ? -1 : 1;
    W32(out + 0, static_cast<u32>(h(mx, 1) + d0));
    W32(out + 4, static_cast<u32>(h(my, 1) + d1 + e));
  }
}

namespace {

// ---- the motion-compensation block routines ----
//
// A MotionCompParams record: +0x00 output, +0x04 byte shift (low four bits), +0x08 and +0x0C the
// segment counts, +0x10 the source step, +0x14 and +0x18 the left and right source addresses.
// Each routine works in 16-bit lanes on one source row at a time; the rows are bounded by the
// record's counts, so no loop of theirs charges budget (none is named).

enum class Interp { kFull, kVertical, kHorizontal, kBoth };

struct McShape {
  bool chroma;
  Interp interp;
  bool average;
};

// The samples p[0..n] of one source row (n = 16 luma, 8 chroma), zero-extended.
void FetchRow(bool chroma, u32 left, u32 right, u32 shift, u16* p) {
  u8 w[32];
  if (chroma) {
    const u64 l = R64(left), r = R64(right);
    for (u32 i = 0; i < 8; ++i) {
      w[i] = static_cast<u8>(l >> (8 * i));
      w[8 + i] = static_cast<u8>(r >> (8 * i));
    }
    for (u32 i = 0; i <= 8; ++i) p[i] = w[(shift + i) & 15];
  } else {
    const Quad l = LoadQuad(left), r = LoadQuad(right);
    const u64 d[4] = {l.lo, l.hi, r.lo, r.hi};
    for (u32 i = 0; i < 32; ++i) w[i] = static_cast<u8>(d[i / 8] >> (8 * (i % 8)));
    for (u32 i = 0; i <= 16; ++i) p[i] = w[shift + i];
  }
}

// The average of the new samples o with the ones already there a, as the lanes give it: a 16-bit
// wrapping sum, one added when it is above zero as a signed number, a logical shift by one.
u16 AverageLane(u16 a, u16 o) {
  u16 s = static_cast<u16>(a + o);
  if (static_cast<i16>(s) > 0) s = static_cast<u16>(s + 1);
  return static_cast<u16>(s >> 1);
}

// Stores (or averages into) the output row at out: n samples, one 16-byte quadword per eight.
void StoreRow(u32 out, const u16* o, u32 n, bool average) {
  for (u32 q = 0; q < n / 8; ++q) {
    const u32 at = out + 16 * q;
    u16 lane[8];
    for (u32 i = 0; i < 8; ++i) lane[i] = o[8 * q + i];
    if (average) {
      const Quad old = LoadQuad(at);
      for (u32 i = 0; i < 8; ++i) {
        const u16 a = static_cast<u16>((i < 4 ? old.lo : old.hi) >> (16 * (i % 4)));
        lane[i] = AverageLane(a, lane[i]);
      }
    }
    Quad v{0, 0};
    for (u32 i = 0; i < 8; ++i) (i < 4 ? v.lo : v.hi) |= static_cast<u64>(lane[i]) << (16 * (i % 4));
    StoreQuad(at, v);
  }
}

// One plane of a block routine: left, right and out as given, count1 as given, count2 read from
// the record at the end of the first segment.
void McPlane(const McShape& shape, u32 record, u32 left, u32 right, u32 out, i32 count1) {
  const u32 n = shape.chroma ? 8 : 16;
  const u32 jump = shape.chroma ? 320 : 128;
  const u32 shift = R32(record + 0x04) & 15;
  const u32 step = R32(record + 0x10);
  u16 p[17], prev[17], o[16];
  const auto form = [&](const u16* q) {
    for (u32 i = 0; i < n; ++i) {
      switch (shape.interp) {
        case Interp::kFull: o[i] = p[i]; break;
        case Interp::kVertical: o[i] = static_cast<u16>((q[i] + p[i] + 1) >> 1); break;
        case Interp::kHorizontal: o[i] = static_cast<u16>((p[i] + p[i + 1] + 1) >> 1); break;
        case Interp::kBoth:
          o[i] = static_cast<u16>((q[i] + q[i + 1] + p[i] + p[i + 1] + 2) >> 2);
          break;
      }
    }
  };
  if (shape.interp == Interp::kFull || shape.interp == Interp::kHorizontal) {
    const auto rows = [&](i32 count) {
      do {
        FetchRow(shape.chroma, left, right, shift, p);
        form(nullptr);
        StoreRow(out, o, n, shape.average);
        left += step;
        right += step;
        out += 2 * step;
      } while (--count > 0);
    };
    rows(count1);
    left += jump;
    right += jump;
    const i32 count2 = RS32(record + 0x0C);
    if (count2 != 0) rows(count2);
    return;
  }
  FetchRow(shape.chroma, left, right, shift, prev);
  const auto rows = [&](i32 count) {
    do {
      left += step;
      right += step;
      FetchRow(shape.chroma, left, right, shift, p);
      form(prev);
      StoreRow(out, o, n, shape.average);
      out += 2 * step;
      std::copy(p, p + 17, prev);
    } while (--count > 0);
  };
  if (count1 != 0) rows(count1);
  left += jump;
  right += jump;
  const i32 count2 = RS32(record + 0x0C);
  if (count2 != 0) rows(count2);
}

// A block routine: a0 = its MotionCompParams; the chroma routines run the Cb plane, then the Cr
// plane from the record's words read again, 64 bytes on in the sources and 128 in the output.
void McBlock(Context& c, const McShape& shape) {
  const u32 record = Lo(c, kA0);
  McPlane(shape, record, R32(record + 0x14), R32(record + 0x18), R32(record + 0x00), RS32(record + 0x08));
  if (shape.chroma) {
    McPlane(shape, record, R32(record + 0x14) + 64, R32(record + 0x18) + 64, R32(record + 0x00) + 128,
            RS32(record + 0x08));
  }
}

}  // namespace

// The replacing routines, luma and chroma: full sample, vertical, horizontal, both.
void F_00291160(lifted::Context& c) { McBlock(c, {.chroma = false, .interp = Interp::kFull, .average = false}); }
void F_002911D8(lifted::Context& c) { McBlock(c, {.chroma = true, .interp = Interp::kFull, .average = false}); }
void F_00291270(lifted::Context& c) { McBlock(c, {.chroma = false, .interp = Interp::kVertical, .average = false}); }
void F_00291328(lifted::Context& c) { McBlock(c, {.chroma = true, .interp = Interp::kVertical, .average = false}); }
void F_002913F8(lifted::Context& c) { McBlock(c, {.chroma = false, .interp = Interp::kHorizontal, .average = false}); }
void F_002914A8(lifted::Context& c) { McBlock(c, {.chroma = true, .interp = Interp::kHorizontal, .average = false}); }
void F_00291560(lifted::Context& c) { McBlock(c, {.chroma = false, .interp = Interp::kBoth, .average = false}); }
void F_00291658(lifted::Context& c) { McBlock(c, {.chroma = true, .interp = Interp::kBoth, .average = false}); }

// The averaging routines, in the same order.
void F_00291758(lifted::Context& c) { McBlock(c, {.chroma = false, .interp = Interp::kFull, .average = true}); }
void F_00291800(lifted::Context& c) { McBlock(c, {.chroma = true, .interp = Interp::kFull, .average = true}); }
void F_002918B0(lifted::Context& c) { McBlock(c, {.chroma = false, .interp = Interp::kVertical, .average = true}); }
void F_00291998(lifted::Context& c) { McBlock(c, {.chroma = true, .interp = Interp::kVertical, .average = true}); }
void F_00291A80(lifted::Context& c) { McBlock(c, {.chroma = false, .interp = Interp::kHorizontal, .average = true}); }
void F_00291B60(lifted::Context& c) { McBlock(c, {.chroma = true, .interp = Interp::kHorizontal, .average = true}); }
void F_00291C30(lifted::Context& c) { McBlock(c, {.chroma = false, .interp = Interp::kBoth, .average = true}); }
void F_00291D58(lifted::Context& c) { McBlock(c, {.chroma = true, .interp = Interp::kBoth, .average = true}); }

namespace {

// The 384 samples of one or two Macroblock16 (a1, and a2 when add) clamped lane by lane to
// [0, the bound of the lane at 0x291f10] and narrowed to their low bytes at a0, 16 a group.
void Reconstruct(Context& c, bool add) {
  const u32 out = Lo(c, kA0), first = Lo(c, kA1), second = Lo(c, kA2);
  const Quad bound = LoadQuad(0x00291F10);
  const auto lane = [](const Quad& q, u32 i) { return static_cast<u16>((i < 4 ? q.lo : q.hi) >> (16 * (i % 4))); };
  for (u32 g = 0; g < 24; ++g) {
    const Quad a[2] = {LoadQuad(first + 32 * g), LoadQuad(first + 32 * g + 16)};
    Quad b[2] = {{0, 0}, {0, 0}};
    if (add) {
      b[0] = LoadQuad(second + 32 * g);
      b[1] = LoadQuad(second + 32 * g + 16);
    }
    Quad narrow{0, 0};
    for (u32 i = 0; i < 16; ++i) {
      const i16 sum = static_cast<i16>(static_cast<u16>(lane(a[i / 8], i % 8) + lane(b[i / 8], i % 8)));
      const i16 top = static_cast<i16>(lane(bound, i % 8));
      const i16 v = std::max<i16>(std::min(sum, top), 0);
      (i < 8 ? narrow.lo : narrow.hi) |= static_cast<u64>(static_cast<u8>(v)) << (8 * (i % 8));
    }
    StoreQuad(out + 16 * g, narrow);
  }
}

}  // namespace

// a0 = output Macroblock8; a1 + a2 added, clamped and narrowed.
void F_00291E70(lifted::Context& c) { Reconstruct(c, true); }
// a0 = output Macroblock8; a1 clamped and narrowed.
void F_00291ED0(lifted::Context& c) { Reconstruct(c, false); }

namespace {

// ---- the coded macroblock: header, motion vectors, block decode ----

constexpr u32 kD3Madr = 0x1000B010;

// The IPU layer's reads from site: VDEC with table, get n bits, skip n bits.
i32 Vdec(Context& c, u32 site, u32 table) {
  CallArgs(c, site, 0x002932D0, {table});
  return SLo(c, kV0);
}
u32 GetBits(Context& c, u32 site, u32 n) {
  CallArgs(c, site, 0x002936A8, {n});
  return Lo(c, kV0);
}
void SkipBits(Context& c, u32 site, u32 n) { CallArgs(c, site, 0x002935A0, {n}); }

}  // namespace

// One motion vector component from its predictor (a0), r_size a1, motion_code a2, residual a3,
// t0 the unit flag; v0 and the word at a0 the new value.
void F_00292E00(lifted::Context& c) {
  const u32 at = Lo(c, kA0), r = Lo(c, kA1) & 31;
  const i32 code = SLo(c, kA2);
  const u32 residual = Lo(c, kA3);
  const bool unit = Lo(c, kT0) != 0;
  i32 pred = RS32(at);
  if (unit) pred >>= 1;
  const i32 f = static_cast<i32>(1u << r), high = 16 * f, range = 32 * f;
  i32 v = pred;
  if (code > 0) {
    v = static_cast<i32>(static_cast<u32>(pred) + (static_cast<u32>(code - 1) << r) + residual + 1);
    if (v >= high) v -= range;
  } else if (code < 0) {
    v = static_cast<i32>(static_cast<u32>(pred) - ((static_cast<u32>(-code - 1) << r) + residual + 1));
    if (v < -high) v += range;
  }
  const u32 out = unit ? static_cast<u32>(v) * 2 : static_cast<u32>(v);
  W32(at, out);
  Set(c, kV0, out);
}

// One dmvector value: VDEC with table 3.
void F_00292120(lifted::Context& c) {
  const Frame frame(c, 0);
  CallArgs(c, 0x00292128, 0x002932D0, {3});
}

// The motion vectors of direction a3 (MPEG-2): a0 PMV, a1 dmvector, a2 the field selects, t0
// count, t1 frame format, t2 and t3 the r_sizes; stack +0 dual prime, +8 halve.
void F_00292E88(lifted::Context& c) {
  const u32 sp = Sp(c);
  const Frame frame(c, 0);
  const u32 pmv = Lo(c, kA0), dmv = Lo(c, kA1), select = Lo(c, kA2), s = Lo(c, kA3), count = Lo(c, kT0),
            frame_format = Lo(c, kT1), rh = Lo(c, kT2), rv = Lo(c, kT3);
  const u32 dual = R32(sp + 0), halve = R32(sp + 8);
  const auto vector = [&](u32 site, u32 at) { CallArgs(c, site, 0x00293008, {at, dmv, rh, rv, dual, halve, 0}); };
  if (count == 1) {
    if (frame_format == 0 && dual == 0) {
      const u32 b = GetBits(c, 0x00292E90, 1);
      W32(select + 8 + 4 * s, b);
      W32(select + 4 * s, b);
    }
    vector(0x00292E98, pmv + 8 * s);
    W32(pmv + 0x10 + 8 * s, R32(pmv + 8 * s));
    W32(pmv + 0x14 + 8 * s, R32(pmv + 4 + 8 * s));
  } else {
    W32(select + 4 * s, GetBits(c, 0x00292EA0, 1));
    vector(0x00292EA8, pmv + 8 * s);
    W32(select + 8 + 4 * s, GetBits(c, 0x00292EB0, 1));
    vector(0x00292EB8, pmv + 0x10 + 8 * s);
  }
}

// One motion vector: a0 its horizontal predictor (vertical at +4), a1 dmvector, a2 and a3 the
// r_sizes, t0 dual prime, t1 halve, t2 the full-sample flag.
void F_00293008(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 p = Lo(c, kA0), dmv = Lo(c, kA1), rh = Lo(c, kA2), rv = Lo(c, kA3), dual = Lo(c, kT0), halve = Lo(c, kT1),
            full = Lo(c, kT2);
  const auto component = [&](u32 site, u32 r) {
    const i32 code = Vdec(c, site, 2);
    const u32 residual = r != 0 && code != 0 ? GetBits(c, site + 8, r) : 0;
    return std::pair<i32, u32>{code, residual};
  };
  const auto [hc, hr] = component(0x00293010, rh);
  CallArgs(c, 0x00293020, 0x00292E00, {p, rh, static_cast<u32>(hc), hr, full});
  if (dual != 0) {
    CallFrom(c, 0x00293028, 0x00292120);
    W32(dmv, Lo(c, kV0));
  }
  const auto [vc, vr] = component(0x00293030, rv);
  if (halve != 0) {
    W32(p + 4, static_cast<u32>(RS32(p + 4) >> 1));
    CallArgs(c, 0x00293040, 0x00292E00, {p + 4, rv, static_cast<u32>(vc), vr, full});
    W32(p + 4, R32(p + 4) * 2);
  } else {
    CallArgs(c, 0x00293048, 0x00292E00, {p + 4, rv, static_cast<u32>(vc), vr, full});
  }
  if (dual != 0) {
    CallFrom(c, 0x00293050, 0x00292120);
    W32(dmv + 4, Lo(c, kV0));
  }
}

// One coded macroblock up to its blocks: a0 macroblock_type, a1 motion type, a2 dct_type, a3
// PMV, t0 the field selects, t1 dmvector (addresses); v0 = 1, or 0 on an error.
void F_002928D8(lifted::Context& c) {
  const Frame frame(c, 0x40);
  const u32 sp = frame.Sp();
  const u32 type_at = Lo(c, kA0), motion_at = Lo(c, kA1), dct_at = Lo(c, kA2), pmv = Lo(c, kA3), select = Lo(c, kT0),
            dmv = Lo(c, kT1);
  W32(kIpuCtrl, (R32(kIpuCtrl) & 0xF8FFFFFFu) | R32(game::kPictureType) << 24);
  const u32 t = static_cast<u32>(Vdec(c, 0x002928E0, 1));
  W32(type_at, t);
  if (t == 0) {
    CallArgs(c, 0x002928E8, 0x0028F780, {0x0043BD20});
    W32(game::kNoCode, 1);
    Set(c, kV0, 0);
    return;
  }
  const u32 structure = R32(game::kPictureStructure);
  const bool frame_picture = structure == 3;
  const bool concealment = R32(game::kConcealment) != 0;
  const bool intra = (t & 1) != 0;
  if ((t & 0xC) != 0) {
    W32(motion_at, frame_picture && R32(game::kFramePredFrameDct) != 0 ? 2 : GetBits(c, 0x002928F0, 2));
  } else if (intra && concealment) {
    W32(motion_at, frame_picture ? 2 : 1);
  }
  const u32 mt = R32(motion_at);
  u32 count = 1, frame_format = 0, halve = 0, dual = 0;
  if (frame_picture) {
    if (mt == 2) {
      frame_format = 1;
    } else if (mt == 1) {
      count = 2;
      halve = 1;
    } else {
      halve = 1;
      dual = mt == 3 ? 1 : 0;
    }
  } else if (mt == 2) {
    count = 2;
  } else {
    dual = mt == 3 ? 1 : 0;
  }
  const u32 dct = frame_picture && R32(game::kFramePredFrameDct) == 0 && (t & 3) != 0 ? GetBits(c, 0x002928F8, 1) : 0;
  W32(dct_at, dct);
  if ((t & 0x10) != 0) W32(game::kQuantiserScaleCode, GetBits(c, 0x00292900, 5));
  const bool mpeg2 = R32(game::kMpeg2) != 0;
  if ((t & 8) != 0 || (intra && concealment)) {
    if (mpeg2) {
      W32(sp + 0, dual);
      W32(sp + 8, halve);
      CallArgs(c, 0x00292908, 0x00292E88,
               {pmv, dmv, select, 0, count, frame_format, R32(game::kFCodes + 0) - 1, R32(game::kFCodes + 4) - 1});
    } else {
      const u32 r = R32(game::kForwardCode) - 1;
      CallArgs(c, 0x00292910, 0x00293008, {pmv, dmv, r, r, 0, 0, R32(game::kFullPelForward)});
    }
  }
  if (R32(game::kNoCode) != 0) {
    Set(c, kV0, 0);
    return;
  }
  if ((t & 4) != 0) {
    if (mpeg2) {
      W32(sp + 0, 0);
      W32(sp + 8, halve);
      CallArgs(c, 0x00292918, 0x00292E88,
               {pmv, dmv, select, 1, count, frame_format, R32(game::kFCodes + 8) - 1, R32(game::kFCodes + 12) - 1});
    } else {
      const u32 r = R32(kBackwardCode) - 1;
      CallArgs(c, 0x00292920, 0x00293008, {pmv + 8, dmv, r, r, 0, 0, R32(kFullPelBackward)});
    }
  }
  if (R32(game::kNoCode) != 0) {
    Set(c, kV0, 0);
    return;
  }
  if (intra && concealment) SkipBits(c, 0x00292928, 1);
  const u32 job = game::kPredictionJob0 + kJobBytes * R32(game::kJobIndex);
  if ((t & 3) != 0) {
    W32(kD3Madr, (R32(job + 0x004) & 0x0FFFFFFFu) | 0x80000000u);
    W32(kD3Qwc, 0x30);
    W32(kD3Chcr, 0x100);
    CallFrom(c, 0x00292930, 0x00293178);
    CallArgs(c, 0x00292938, 0x00293148,
             {0x20000000u | (t & 1) << 27 | R32(game::kDcReset) << 26 | dct << 25 |
              R32(game::kQuantiserScaleCode) << 16});
  } else {
    W32(job + 0x13C, 1);
  }
  const u32 error = R32(game::kNoCode);
  W32(game::kDcReset, 0);
  if (error != 0) {
    Set(c, kV0, 0);
    return;
  }
  if (intra) {
    if (!concealment) {
      for (u32 i = 0; i < 8; ++i) W32(pmv + 4 * i, 0);
    }
  } else {
    W32(game::kDcReset, 1);
  }
  if (R32(game::kPictureType) == 2 && (t & 9) == 0) {
    for (const u32 o : {0x00u, 0x04u, 0x10u, 0x14u}) W32(pmv + o, 0);
    if (frame_picture) {
      W32(motion_at, 2);
    } else {
      W32(motion_at, 1);
      W32(select, structure == 2 ? 1 : 0);
    }
  }
  Set(c, kV0, 1);
}



namespace {

// ---- the picture and slice decode driver ----
//
// The slice routine's macroblock variables in its 0xB0-byte frame: PMV at +0x00, the field
// selects at +0x20, dmvector at +0x30, the macroblock address +0x40, the increment counter +0x44,
// macroblock_type +0x48, the motion type +0x4C, dct_type +0x50. The driver's loops and waits have
// no named heads; each pass or poll spends one unit at its routine's entry.

constexpr u32 kSliceCleared = 0x0043057C;

}  // namespace

// Waits until the IPU's output transfer of the previous macroblock has ended; v0 = 1, or 0 after
// an IPU error (reported, the IPU reset between the type-2 and type-3 callbacks).
void F_00291F50(lifted::Context& c) {
  const Frame frame(c, 0x30);
  const u32 sp = frame.Sp();
  const auto invoke = [&](u32 site, u32 record, u32 type) {
    W32(record, type);
    CallArgs(c, site, 0x0028EF50, {R32(game::kCurrentDecoder), record});
  };
  CallFrom(c, 0x00291F58, 0x00293178);
  if (R32(kD3Qwc) != 0 && (R32(kIpuCtrl) & 0x4000) == 0) {
    for (;;) {
      lifted::LoopHead(c, 0x00291F50);
      if (R32(kD4Qwc) == 0 && (R32(kD4Chcr) & 0x100) == 0) invoke(0x00291F60, sp, 1);
      if (R32(kD3Qwc) == 0 || (R32(kIpuCtrl) & 0x4000) != 0) break;
    }
  }
  const u64 top = R64(kIpuTop);
  W32(game::kIpuBitCache, static_cast<u32>(top));
  W32(game::kCacheCount, (top >> 63) == 0 ? 32 : (32 - R32(kIpuBp) % 32) % 32);
  if ((R32(kIpuCtrl) & 0x4000) != 0) {
    CallArgs(c, 0x00291F68, 0x0028F780, {0x0043BC10});
    invoke(0x00291F70, sp + 0x20, 2);
    W32(kIpuCtrl, 0x40000000);
    invoke(0x00291F78, sp + 0x20, 3);
    W32(kD3Chcr, 0);
    W32(kD3Qwc, 0);
    Set(c, kV0, 0);
    return;
  }
  Set(c, kV0, 1);
}

// One macroblock_address_increment, escapes added and stuffing passed over; v0 the increment,
// or 1 with the error flag after an invalid code.
void F_002922D0(lifted::Context& c) {
  const Frame frame(c, 0);
  u32 acc = 0;
  for (;;) {
    lifted::LoopHead(c, 0x002922D0);
    const i32 v = Vdec(c, 0x002922D8, 0);
    if (v == 34) continue;
    if (v == 35) {
      acc += 33;
      continue;
    }
    if (v == 0) {
      CallArgs(c, 0x002922E0, 0x00293470, {11});
      if (R32(game::kMpeg2) != 0 && Lo(c, kV0) == 15) {
        SkipBits(c, 0x002922E8, 11);
        continue;
      }
      CallArgs(c, 0x002922F0, 0x0028F750, {0x0043BC30, 0});
      W32(game::kNoCode, 1);
      Set(c, kV0, 1);
      return;
    }
    Set(c, kV0, acc + static_cast<u32>(v));
    return;
  }
}

// Decodes one picture's slices: v0 = 1, or 0 on a failure (reported).
void F_002923E0(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 decoder = Lo(c, kA0);
  const u32 width = R32(game::kMbWidth), height = R32(game::kMbHeight), structure = R32(game::kPictureStructure);
  W32(kSliceCleared, 0);
  W32(game::kJobIndex, 0);
  u32 n = width * height;
  if (structure != 3) n = static_cast<u32>(static_cast<i32>(n) >> 1);
  u32 result = 0;
  do {
    lifted::LoopHead(c, 0x002923E0);
    CallArgs(c, 0x002923E8, 0x00292628, {decoder, n});
    result = Lo(c, kV0);
  } while (result == 1 || result == 3);
  CallFrom(c, 0x002923F0, 0x00293178);
  CallFrom(c, 0x002923F8, 0x00291F50);
  const u32 waited = Lo(c, kV0);
  for (;;) {
    lifted::LoopHead(c, 0x002923E0);
    if ((R32(kD9Chcr) & 0x100) == 0) break;
  }
  if (result == 0 && waited != 0) {
    CallArgs(c, 0x00292400, 0x00290FB0, {R32(game::kJobIndex) == 0 ? 1u : 0u});
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, 0x00292408, 0x0028F780, {0x0043BC68});
  Set(c, kV0, 0);
}

// A slice header: a1 the macroblock address, a2 the increment counter, a3 PMV (addresses);
// v0 = 0, 1 after an invalid first increment, 2 without a slice start code.
void F_00292500(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 address_at = Lo(c, kA1), counter_at = Lo(c, kA2), pmv = Lo(c, kA3);
  W32(game::kNoCode, 0);
  CallFrom(c, 0x00292508, 0x00293820);
  CallArgs(c, 0x00292510, 0x00293470, {32});
  const u32 code = Lo(c, kV0);
  if (code - 0x101 >= 0xAF) {
    CallArgs(c, 0x00292518, 0x0028F750, {0x0043BC88, code});
    Set(c, kV0, 2);
    return;
  }
  SkipBits(c, 0x00292520, 32);
  CallFrom(c, 0x00292528, 0x00293888);
  const u32 e = Lo(c, kV0);
  CallFrom(c, 0x00292530, 0x002922D0);
  const u32 i = Lo(c, kV0);
  W32(counter_at, i);
  if (R32(game::kNoCode) != 0) {
    CallArgs(c, 0x00292538, 0x0028F780, {0x0043BCB0});
    Set(c, kV0, 1);
    return;
  }
  W32(address_at, i + ((code & 0xFF) + 128 * e - 1) * R32(game::kMbWidth) - 1);
  W32(counter_at, 1);
  W32(game::kDcReset, 1);
  for (u32 k = 0; k < 8; ++k) W32(pmv + 4 * k, 0);
  Set(c, kV0, 0);
}

// One slice: its header and macroblocks through the two-stage pipeline; a1 the picture's
// macroblock count; v0 = 0 picture done, 1 error in the slice, 2 fatal, 3 the slice ended.
void F_00292628(lifted::Context& c) {
  const Frame frame(c, 0xB0);
  const u32 sp = frame.Sp();
  const u32 pmv = sp + 0x00, select = sp + 0x20, dmv = sp + 0x30, address = sp + 0x40, counter = sp + 0x44,
            type = sp + 0x48, motion = sp + 0x4C, dct = sp + 0x50;
  const i32 n = SLo(c, kA1);
  const auto result = [&](u32 v) { Set(c, kV0, v); };
  W32(address, 0);
  W32(counter, 0);
  CallArgs(c, 0x00292630, 0x00292500, {Lo(c, kA0), address, counter, pmv});
  if (Lo(c, kV0) != 0) return;
  W32(game::kNoCode, 0);
  for (;;) {
    lifted::LoopHead(c, 0x00292628);
    if (RS32(address) >= n) return result(0);
    W32(game::kPredictionJob0 + kJobBytes * R32(game::kJobIndex) + 0x13C, 0);
    CallFrom(c, 0x00292638, 0x00291F50);
    if (Lo(c, kV0) == 0) return result(2);
    if (R32(counter) == 0) {
      CallArgs(c, 0x00292640, 0x00293470, {23});
      if (Lo(c, kV0) == 0 || R32(game::kNoCode) != 0) {
        W32(game::kNoCode, 0);
        return result(3);
      }
      CallFrom(c, 0x00292648, 0x002922D0);
      W32(counter, Lo(c, kV0));
      if (R32(game::kNoCode) != 0) {
        W32(game::kNoCode, 0);
        return result(1);
      }
    }
    if (R32(counter) == 1) {
      CallArgs(c, 0x00292650, 0x002928D8, {type, motion, dct, pmv, select, dmv});
      if (Lo(c, kV0) == 0) {
        W32(game::kNoCode, 0);
        return result(1);
      }
    } else {
      CallArgs(c, 0x00292658, 0x00292808, {pmv, motion, select, type});
      if (Lo(c, kV0) == 0) {
        W32(game::kNoCode, 0);
        return result(2);
      }
    }
    CallArgs(c, 0x00292660, 0x00290190, {R32(address), R32(counter), R32(type), R32(motion), pmv, select, dmv});
    if (Lo(c, kV0) == 0) {
      W32(game::kNoCode, 0);
      return result(2);
    }
    if (R32(address) != 0) CallArgs(c, 0x00292668, 0x00290FB0, {R32(game::kJobIndex) ^ 1});
    W32(address, R32(address) + 1);
    W32(game::kJobIndex, R32(game::kJobIndex) ^ 1);
    W32(counter, R32(counter) - 1);
  }
}

// A skipped macroblock: a0 PMV, a1 the motion type, a2 the field selects, a3 macroblock_type
// (addresses); v0 = 1, or 0 in an I picture (reported).
void F_00292808(lifted::Context& c) {
  const Frame frame(c, 0);
  const u32 pmv = Lo(c, kA0), motion = Lo(c, kA1), select = Lo(c, kA2), type = Lo(c, kA3);
  W32(game::kDcReset, 1);
  W32(game::kPredictionJob0 + kJobBytes * R32(game::kJobIndex) + 0x13C, 1);
  const u32 picture = R32(game::kPictureType), structure = R32(game::kPictureStructure);
  if (picture == 2) {
    for (const u32 o : {0x00u, 0x04u, 0x10u, 0x14u}) W32(pmv + o, 0);
  }
  if (structure == 3) {
    W32(motion, 2);
  } else {
    W32(motion, 1);
    W32(select + 0x00, structure == 2 ? 1 : 0);
    W32(select + 0x04, structure == 2 ? 1 : 0);
  }
  u32 v = 1;
  if (picture == 1) {
    CallArgs(c, 0x00292810, 0x0028F780, {0x0043BCF0});
    v = 0;
  }
  W32(type, R32(type) & ~1u);
  Set(c, kV0, v);
}

namespace {

// ---- the picture loop (per-instruction form) ----
//
// The loop jumps into itself through the five-word table at 0x43ba10 (by picture kind 0..4),
// so every one of its 94 instructions is an entry and each is charged one unit. Its named
// addresses are the entry (the output check, the request's start, the next
// picture and the jump), the four kind blocks and the completion test; they cut the routine
// into stretches, each charged from where it is entered to its end on every arrival. The
// instructions of the next-picture step inside the first stretch are not named: the way back to
// it from the completion test, and each further start-code read of its skip loop, charge one
// unit at the entry.

bool LoopNamed(u32 t) {
  switch (t) {
    case game::kMpegPictureLoop:
    case game::kKindEnd:
    case game::kIPictureCase:
    case game::kPPictureCase:
    case game::kBPictureCase:
    case game::kCompletion:
      return true;
    default:
      return false;
  }
}

u32 LoopStretchEnd(u32 at) {
  for (u32 t = at + 4; t < game::kDecodeFramePicture; t += 4) {
    if (LoopNamed(t)) return t;
  }
  return game::kDecodeFramePicture;
}

}  // namespace

// The picture loop: a0 decoder (output parameters in its state); v0 = 1 when a picture was
// delivered, -1 when the output address is not a multiple of 64.
void F_0028F128(lifted::Context& c) {
  Frame frame(c, 0);
  const u32 decoder = Lo(c, kA0), state = R32(decoder + kState);
  StretchEntry entry;
  u32 at = game::kMpegPictureLoop;
  u32 kind = 1;
  i32 last = 0;
  bool next_picture = false;  // the first stretch entered at its next-picture step
  for (;;) {
    if (next_picture) {
      lifted::LoopHead(c, game::kMpegPictureLoop);
    } else {
      entry.Charge(c, at, LoopStretchEnd(at));
    }
    const CallSites sites(at + 8);  // each stretch numbers its calls from its own address
    switch (at) {
      case game::kMpegPictureLoop: {
        if (!next_picture) {
          const u32 out = R32(state + kOutputAddress);
          W32(state + kEndFlag, 0);
          if ((out & 0x3F) != 0) {
            CallArgs(c, 0x0028F130, 0x0028F750, {0x0043B9C8, out});
            Set(c, kV0, static_cast<u32>(-1));
            return;
          }
          W32(game::kPictureComplete, 0);
          kind = 1;
          last = 0;
        }
        next_picture = false;
        if (last != -1) {
          CallFrom(c, 0x0028F138, 0x002938F8);
          kind = Lo(c, kV0);
          while (kind != 0 && R32(game::kPictureStructure) != R32(state + kLatchedStructure)) {
            lifted::LoopHead(c, game::kMpegPictureLoop);
            CallFrom(c, 0x0028F138, 0x002938F8);
            kind = Lo(c, kV0);
          }
        }
        if (kind >= 5) {
          at = game::kCompletion;
          continue;
        }
        const u32 target = R32(game::kLoopTable + 4 * kind);
        if (!entry.Jump(target, game::kMpegPictureLoop, game::kDecodeFramePicture, LoopNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      case game::kKindEnd:
        CallArgs(c, sites.At(0), 0x0028F570, {decoder});
        W32(state + kEndFlag, 1);
        break;
      case game::kIPictureCase:
        W32(state + 0xA8, 0);
        W32(state + 0xA4, 0);
        W32(state + 0xA0, 0);
        CallArgs(c, sites.At(0), 0x0028F3B8, {decoder, 0, R32(state + 0x94)});
        last = SLo(c, kV0);
        W32(state + 0xA0, R32(state + 0xA0) + 1);
        break;
      case game::kPPictureCase:
        CallArgs(c, sites.At(0), 0x0028F3B8, {decoder, R32(state + 0xA4), R32(state + 0x98)});
        last = SLo(c, kV0);
        W32(state + 0xA4, R32(state + 0xA4) + 1);
        break;
      case game::kBPictureCase:
        CallArgs(c, sites.At(0), 0x0028F3B8, {decoder, R32(state + 0xA8), R32(state + 0x9C)});
        last = SLo(c, kV0);
        W32(state + 0xA8, R32(state + 0xA8) + 1);
        break;
      case game::kCompletion:
        if (R32(game::kPictureComplete) != 0) {
          Set(c, kV0, 1);
          return;
        }
        at = game::kMpegPictureLoop;
        next_picture = true;
        continue;
    }
    at = game::kCompletion;
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0028DCB8, F_0028DCB8, nullptr, 144},
    {0x0028DD48, F_0028DD48, nullptr, 512},
    {0x0028DF48, F_0028DF48, nullptr, 720},
    {0x0028E218, F_0028E218, nullptr, 32},
    {0x0028E238, F_0028E238, nullptr, 256},
    {0x0028E338, F_0028E338, nullptr, 336},
    {0x0028E488, F_0028E488, nullptr, 112},
    {0x0028E4F8, F_0028E4F8, nullptr, 1408},
    {0x0028EA78, F_0028EA78, nullptr, 80},
    {0x0028EAC8, F_0028EAC8, nullptr, 576},
    {0x0028ED08, F_0028ED08, nullptr, 8},
    {0x0028ED10, F_0028ED10, nullptr, 56},
    {0x0028ED48, F_0028ED48, nullptr, 72},
    {0x0028ED90, F_0028ED90, nullptr, 72},
    {0x0028EDD8, F_0028EDD8, nullptr, 80},
    {0x0028EE28, F_0028EE28, nullptr, 24},
    {0x0028EE40, F_0028EE40, nullptr, 32},
    {0x0028EE60, F_0028EE60, nullptr, 16},
    {0x0028EE70, F_0028EE70, nullptr, 16},
    {0x0028EE80, F_0028EE80, nullptr, 64},
    {0x0028EEC0, F_0028EEC0, nullptr, 104},
    {0x0028EF28, F_0028EF28, nullptr, 40},
    {0x0028EF50, F_0028EF50, nullptr, 80},
    {0x0028EFA0, F_0028EFA0, nullptr, 40},
    {0x0028EFC8, F_0028EFC8, nullptr, 24},
    {0x0028EFE0, F_0028EFE0, nullptr, 16},
    {0x0028EFF0, F_0028EFF0, nullptr, 24},
    {0x0028F008, F_0028F008, nullptr, 16},
    {0x0028F018, F_0028F018, nullptr, 16},
    {0x0028F028, F_0028F028, nullptr, 16},
    {0x0028F038, F_0028F038, nullptr, 16},
    {0x0028F048, F_0028F048, nullptr, 16},
    {0x0028F058, F_0028F058, nullptr, 24},
    {0x0028F070, F_0028F070, nullptr, 24},
    {0x0028F088, F_0028F088, nullptr, 16},
    {0x0028F098, F_0028F098, nullptr, 16},
    {0x0028F0A8, F_0028F0A8, nullptr, 104},
    {0x0028F110, F_0028F110, nullptr, 24},
    {0x0028F128, F_0028F128, nullptr, 376},
    {0x0028F2A0, F_0028F2A0, nullptr, 280},
    {0x0028F3B8, F_0028F3B8, nullptr, 64},
    {0x0028F3F8, F_0028F3F8, nullptr, 376},
    {0x0028F570, F_0028F570, nullptr, 112},
    {0x0028F5E0, F_0028F5E0, nullptr, 16},
    {0x0028F5F0, F_0028F5F0, nullptr, 136},
    {0x0028F678, F_0028F678, nullptr, 80},
    {0x0028F6C8, F_0028F6C8, nullptr, 120},
    {0x0028F740, F_0028F740, nullptr, 16},
    {0x0028F750, F_0028F750, nullptr, 48},
    {0x0028F780, F_0028F780, nullptr, 88},
    {0x0028F7D8, F_0028F7D8, nullptr, 224},
    {0x0028F8B8, F_0028F8B8, nullptr, 32},
    {0x0028F8D8, F_0028F8D8, nullptr, 344},
    {0x0028FA30, F_0028FA30, nullptr, 848},
    {0x0028FD80, F_0028FD80, nullptr, 232},
    {0x0028FE68, F_0028FE68, nullptr, 192},
    {0x0028FF28, F_0028FF28, nullptr, 360},
    {0x00290090, F_00290090, nullptr, 160},
    {0x00290130, F_00290130, nullptr, 16},
    {0x00290140, F_00290140, nullptr, 16},
    {0x00290150, F_00290150, nullptr, 16},
    {0x00290160, F_00290160, nullptr, 16},
    {0x00290170, F_00290170, nullptr, 16},
    {0x00290180, F_00290180, nullptr, 16},
    {0x00290190, F_00290190, nullptr, 816},
    {0x002904C0, F_002904C0, nullptr, 1736},
    {0x00290B88, F_00290B88, nullptr, 1064},
    {0x00290FB0, F_00290FB0, nullptr, 432},
    {0x00291160, F_00291160, nullptr, 120},
    {0x002911D8, F_002911D8, nullptr, 152},
    {0x00291270, F_00291270, nullptr, 184},
    {0x00291328, F_00291328, nullptr, 208},
    {0x002913F8, F_002913F8, nullptr, 176},
    {0x002914A8, F_002914A8, nullptr, 184},
    {0x00291560, F_00291560, nullptr, 248},
    {0x00291658, F_00291658, nullptr, 256},
    {0x00291758, F_00291758, nullptr, 168},
    {0x00291800, F_00291800, nullptr, 176},
    {0x002918B0, F_002918B0, nullptr, 232},
    {0x00291998, F_00291998, nullptr, 232},
    {0x00291A80, F_00291A80, nullptr, 224},
    {0x00291B60, F_00291B60, nullptr, 208},
    {0x00291C30, F_00291C30, nullptr, 296},
    {0x00291D58, F_00291D58, nullptr, 280},
    {0x00291E70, F_00291E70, nullptr, 96},
    {0x00291ED0, F_00291ED0, nullptr, 88},
    {0x00291F28, F_00291F28, nullptr, 40},
    {0x00291F50, F_00291F50, nullptr, 464},
    {0x00292120, F_00292120, nullptr, 32},
    {0x00292140, F_00292140, nullptr, 400},
    {0x002922D0, F_002922D0, nullptr, 272},
    {0x002923E0, F_002923E0, nullptr, 288},
    {0x00292500, F_00292500, nullptr, 296},
    {0x00292628, F_00292628, nullptr, 480},
    {0x00292808, F_00292808, nullptr, 208},
    {0x002928D8, F_002928D8, nullptr, 1320},
    {0x00292E00, F_00292E00, nullptr, 136},
    {0x00292E88, F_00292E88, nullptr, 384},
    {0x00293008, F_00293008, nullptr, 320},
    {0x00293148, F_00293148, nullptr, 48},
    {0x00293178, F_00293178, nullptr, 168},
    {0x00293220, F_00293220, nullptr, 176},
    {0x002932D0, F_002932D0, nullptr, 416},
    {0x00293470, F_00293470, nullptr, 304},
    {0x002935A0, F_002935A0, nullptr, 264},
    {0x002936A8, F_002936A8, nullptr, 376},
    {0x00293820, F_00293820, nullptr, 104},
    {0x00293888, F_00293888, nullptr, 112},
    {0x002938F8, F_002938F8, nullptr, 296},
    {0x00293A20, F_00293A20, nullptr, 200},
    {0x00293AE8, F_00293AE8, nullptr, 192},
    {0x00293BA8, F_00293BA8, nullptr, 560},
    {0x00293DD8, F_00293DD8, nullptr, 56},
};
// clang-format on
