// VU microcode as the translator sees it: one instruction pair decoded into its upper and lower
// operation, the VF lanes it reads (the interpreter's read lists, which decide stalls), what it
// writes and its mnemonic. A word the translator has no translation for decodes as kUnknown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vu_translator {

using u8 = std::uint8_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

// Lane masks as in the dest field: x 8, y 4, z 2, w 1.
constexpr u32 LaneMask(u32 lane) { return 8u >> (lane & 3); }

struct Upper {
  enum Kind { kNop, kFmac, kMax, kMini, kFtoi, kItof, kClip, kUnknown };
  enum Op { kAdd, kSub, kMul, kMadd, kMsub };
  enum Source { kLaneX, kLaneY, kLaneZ, kLaneW, kQ, kI, kVector };
  Kind kind = kUnknown;
  Op op = kAdd;
  Source source = kVector;
  bool to_acc = false;  // the result goes to ACC
  u32 fd = 0, fs = 0, ft = 0, dest = 0;
  u32 scale = 0;  // FTOI0/4/12/15: 0-3 (ITOF: 0 only)
};

struct Lower {
  enum Kind {
    kNop, kLq, kSq, kLqi, kSqi, kIlw, kIsw, kIaddiu, kIsubiu, kIadd, kIsub, kIand, kIor, kXtop,
    kXgkick, kDiv, kMtir, kMfp, kEsadd, kFcset, kFcand, kB, kIbne, kIbgez, kIblez, kLoi, kMove, kMr32, kMfir,
    kFmand, kIbeq, kUnknown
  };
  Kind kind = kUnknown;
  u32 dest = 0;
  u32 ft = 0, fs = 0, fd = 0;  // it/is/id for the integer forms
  int imm = 0;                 // signed 11-bit offset, or the 15- or 24-bit immediate
  u32 fsf = 0, ftf = 0;        // DIV, MTIR lanes
  u32 target = 0;              // branches: the target byte address
};

// One VF register lane read: register * 4 + lane (x = 0).
struct Read {
  u32 reg, lane;
};

struct Pair {
  u32 pc = 0;
  u32 lower_word = 0, upper_word = 0;
  bool i_bit = false, e_bit = false;
  Upper up;
  Lower lo;
  std::vector<Read> reads;  // upper's first, then the lower's; never VF0
  bool q_wait = false;      // DIV waits for a Q in flight
  bool p_wait = false;      // ESADD waits for a P in flight
  // The upper's flag work: 0 none, 1 MAC and status, 2 clip.
  int upper_flags = 0;
  std::string text;         // "upper | lower"
};

// Decodes the pair at pc (micro byte address) with its two words.
Pair Decode(u32 pc, u32 lower, u32 upper, u32 micro_size);

// True when both halves have a translation.
inline bool Known(const Pair& p) { return p.up.kind != Upper::kUnknown && p.lo.kind != Lower::kUnknown; }

}  // namespace vu_translator
