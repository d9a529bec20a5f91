// Batches for the family-A VU1 programs: the data-memory layout a batch has (two matrices, the
// caller's qwords, the set-up packet at qword 21, the header and vertex records at TOP, the prefix
// packet at TOP+0x100), random batches and their random GIF packets, and preludes: short stretches
// of random microcode at 0x1000 that the interpreter runs first, so that a program is entered
// with the pipeline state real code leaves (lane ready cycles ahead of the clock, flag updates and
// a Q in flight, a pending branch or end).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "tests/support/vu_encoder.h"
#include "zo2zori/vu.h"

namespace zo2zori::testing::family_a {

using namespace zo2zori::testing::vu;
namespace up = zo2zori::testing::vu::upper;
namespace lo = zo2zori::testing::vu::lower;

constexpr u32 kPreludeAt = 0x1000;

struct Quad {
  u32 w[4] = {};
};

inline Quad Floats(float x, float y, float z, float w) { return Quad{{Bits(x), Bits(y), Bits(z), Bits(w)}}; }

// What the models of the families' formulas share, lane by lane.
// FTOI0/FTOI4 of a finite lane (scale 1 or 16): truncated toward zero, saturating at the 32-bit
// limits.
inline u32 ToInt(float v, float scale) {
  const double t = std::trunc(static_cast<double>(v) * scale);
  if (t >= 2147483648.0) return 0x7FFFFFFFu;
  if (t <= -2147483648.0) return 0x80000000u;
  return static_cast<u32>(static_cast<i32>(t));
}
// 1 / w as the DIV gives it: a zero (or denormal) w gives the largest finite value with w's sign.
inline float Reciprocal(float w) {
  const u32 bits = Bits(w);
  if ((bits & 0x7F800000u) == 0) return Float((bits & 0x80000000u) | 0x7F7FFFFFu);
  return 1.0f / w;
}

// A GIF tag qword: NLOOP, EOP, FLG (0 PACKED, 1 REGLIST, 2 IMAGE), NREG (1-16).
inline Quad Tag(u32 nloop, bool eop, u32 flg, u32 nreg) {
  Quad q;
  q.w[0] = (nloop & 0x7FFF) | (eop ? 0x8000u : 0u);
  q.w[1] = (flg & 3) << 26 | (nreg & 15) << 28;
  return q;
}

// Qwords a tag is followed by.
inline u32 PayloadOf(const Quad& tag) {
  const u32 nloop = tag.w[0] & 0x7FFF;
  const u32 flg = (tag.w[1] >> 26) & 3;
  u32 nreg = tag.w[1] >> 28;
  if (nreg == 0) nreg = 16;
  return flg == 0 ? nloop * nreg : flg == 1 ? (nloop * nreg + 1) / 2 : nloop;
}

struct Vertex {
  Quad position, second, st, colour;
};

struct Batch {
  Quad a[4], b[4];              // the two matrices, column by column
  Quad caller[5];               // qwords 16-20
  std::vector<Quad> setup;      // the packet at qword 21
  u32 top = 64;                 // TOP as the VIF latches it
  Quad header;                  // x: n in bits 0-14; w bit 0: the first-vertex flag
  std::vector<Vertex> vertices;
  std::vector<Quad> prefix;     // the packet at TOP+0x100
  Quad vf20, vf21, vf29;        // what the previous run left: the dummy triple
};

inline void Put(Vu& vu, u32 qword, const Quad& q) { std::memcpy(vu.Quad(qword), q.w, 16); }

// Lays the batch out in data memory (the packets last, so that they stand whatever overlaps them)
// and sets TOP and the registers the previous run left.
inline void Lay(Vu& vu, const Batch& b) {
  for (u32 i = 0; i < 4; ++i) Put(vu, i, b.a[i]), Put(vu, 4 + i, b.b[i]);
  for (u32 i = 0; i < 5; ++i) Put(vu, 16 + i, b.caller[i]);
  Put(vu, b.top, b.header);
  for (size_t k = 0; k < b.vertices.size(); ++k) {
    const Vertex& v = b.vertices[k];
    const u32 at = b.top + 1 + 4 * static_cast<u32>(k);
    Put(vu, at, v.position), Put(vu, at + 1, v.second), Put(vu, at + 2, v.st), Put(vu, at + 3, v.colour);
  }
  for (size_t i = 0; i < b.setup.size(); ++i) Put(vu, 21 + static_cast<u32>(i), b.setup[i]);
  for (size_t i = 0; i < b.prefix.size(); ++i) Put(vu, b.top + 0x100 + static_cast<u32>(i), b.prefix[i]);
  vu.top = b.top;
  std::memcpy(vu.regs.vf[20].u, b.vf20.w, 16);
  std::memcpy(vu.regs.vf[21].u, b.vf21.w, 16);
  std::memcpy(vu.regs.vf[29].u, b.vf29.w, 16);
}

// Writes a code signature table (segment count, then address, word count, words) into micro memory.
inline void LoadCode(Vu& vu, const u32* code) {
  const u32* segment = code + 1;
  for (u32 s = 0; s < code[0]; ++s) {
    std::memcpy(vu.micro.bytes + segment[0], segment + 2, 4 * static_cast<size_t>(segment[1]));
    segment += 2 + segment[1];
  }
  ++vu.code_generation;
}

class Random {
 public:
  explicit Random(u32 seed) : engine_(seed) {}
  u32 Below(u32 n) { return std::uniform_int_distribution<u32>(0, n - 1)(engine_); }
  bool Chance(u32 percent) { return Below(100) < percent; }
  float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
  u32 Word() { return static_cast<u32>(engine_()); }

  // A lane: mostly a float of moderate size, sometimes a special pattern for the clamp paths.
  u32 Lane(float lo, float hi, u32 special_percent) {
    if (Chance(special_percent)) {
      static constexpr u32 kSpecial[] = {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00001u, 0x00000001u,
                                         0x807FFFFFu, 0x7F7FFFFFu, 0xFF7FFFFFu, 0x00000000u, 0x80000000u};
      return kSpecial[Below(10)];
    }
    return Bits(Between(lo, hi));
  }
  Quad Lanes(float lo, float hi, u32 special_percent) {
    return Quad{{Lane(lo, hi, special_percent), Lane(lo, hi, special_percent), Lane(lo, hi, special_percent),
                 Lane(lo, hi, special_percent)}};
  }

  // GIF tags with their data, at most max_qwords in all; the last tag has EOP.
  std::vector<Quad> Packet(u32 max_qwords) {
    std::vector<Quad> p;
    for (;;) {
      const u32 room = max_qwords - static_cast<u32>(p.size()) - 1;
      Quad tag;
      do {
        tag = Tag(1 + Below(3), false, Below(3), 1 + Below(4));
      } while (PayloadOf(tag) > room);
      const bool last = room - PayloadOf(tag) < 2 || Chance(50);
      if (last) tag.w[0] |= 0x8000u;
      p.push_back(tag);
      for (u32 i = 0; i < PayloadOf(tag); ++i) p.push_back(Quad{{Word(), Word(), Word(), Word()}});
      if (last) return p;
    }
  }

 private:
  std::mt19937 engine_;
};

struct BatchOptions {
  u32 n = 8;
  u32 special_percent = 0;  // lanes of matrices and vertices that are infinities, NaN or denormals
  u32 fail_percent = 20;    // vertices projected outside the window or behind the near bound
  bool header_flag = false;
};

// A batch whose vertices project, through A·B, near targets spread over the GS window (some of
// them outside). TOP lies above the set-up packet and leaves room for the records without wrapping.
inline Batch RandomBatch(Random& r, const BatchOptions& o) {
  Batch b;
  // A and B near diagonal matrices (exact in w), so that the projections land near their targets.
  const float scale_a = r.Between(0.5f, 2.0f), scale_b = r.Between(0.5f, 2.0f);
  for (u32 c = 0; c < 4; ++c) {
    for (u32 l = 0; l < 4; ++l) {
      const float noise = l == 3 ? 0.0f : 1e-4f;
      b.a[c].w[l] = Bits(c == l ? scale_a : r.Between(-noise, noise));
      b.b[c].w[l] = Bits(c == l ? scale_b : r.Between(-noise, noise));
      if (r.Chance(o.special_percent)) b.a[c].w[l] = r.Lane(0, 0, 100);
      if (r.Chance(o.special_percent)) b.b[c].w[l] = r.Lane(0, 0, 100);
    }
  }
  const float d = scale_a * scale_b;
  for (Quad& q : b.caller) q = r.Lanes(-10, 10, 0);
  b.setup = r.Packet(16);
  const u32 low = 21 + static_cast<u32>(b.setup.size());
  b.top = low + r.Below(1023 - 0x104 - 3 * o.n - 8 - low);
  b.header = Tag(o.n, true, 0, 3);
  b.header.w[0] |= r.Chance(20) ? 0x8000u : 0u;
  b.header.w[3] = (r.Word() & ~1u) | (o.header_flag ? 1u : 0u);
  for (u32 k = 0; k < o.n; ++k) {
    Vertex v;
    const bool fail = r.Chance(o.fail_percent);
    float x = r.Between(8.0f, 4088.0f), y = r.Between(8.0f, 4088.0f), z = r.Between(0.0f, 60000.0f);
    if (fail) {
      switch (r.Below(3)) {
        case 0:
          x = r.Chance(50) ? r.Between(-3000.0f, -1.0f) : r.Between(4096.0f, 9000.0f);
          break;
        case 1:
          y = r.Chance(50) ? r.Between(-3000.0f, -1.0f) : r.Between(4096.0f, 9000.0f);
          break;
        default:
          z = r.Between(-5000.0f, -0.5f);
          break;
      }
    }
    const float w = r.Between(0.25f, 4.0f);
    v.position = Floats(x * w / d, y * w / d, z * w / d, w / d);
    for (u32 l = 0; l < 4; ++l) {
      if (r.Chance(o.special_percent)) v.position.w[l] = r.Lane(0, 0, 100);
    }
    v.second = r.Lanes(-4, 4, o.special_percent);
    v.st = r.Lanes(0, 2, o.special_percent);
    v.colour = r.Lanes(0, 255, o.special_percent);
    b.vertices.push_back(v);
  }
  b.prefix = r.Packet(4);  // TOP+0x100 to TOP+0x103, below the records
  b.vf20 = Quad{{r.Word(), r.Word(), r.Word(), r.Word()}};
  b.vf21 = Quad{{r.Word(), r.Word(), r.Word(), r.Word()}};
  b.vf29 = r.Lanes(-2, 2, 0);
  return b;
}

// ---- what earlier runs leave ----

inline void SetQuad(lifted::Vector& v, const Quad& q) { std::memcpy(v.u, q.w, 16); }

// The registers an earlier run may leave: random lanes (with infinities, NaN and denormals at
// special_percent, and always in VF24 and VF18.z when wild), VI01 pointing at either matrix or
// anywhere, VI03 anywhere but where its two stores would replace the header or the packet at
// TOP+0x100 (which would make the kicks walk other packets, not other code).
inline void OldRegisters(Vu& unit, Random& r, const Batch& b, u32 special_percent, bool wild) {
  for (u32 v = 1; v < 32; ++v) SetQuad(unit.regs.vf[v], r.Lanes(-300, 300, special_percent));
  SetQuad(unit.regs.acc, r.Lanes(-300, 300, special_percent));
  for (u32 i = 1; i < 16; ++i) unit.regs.vi[i] = r.Word() & 0xFFFF;
  unit.regs.vi[lifted::kVuI] = r.Lane(-10, 10, special_percent);
  unit.regs.vi[lifted::kVuQ] = r.Lane(-10, 10, special_percent);
  if (wild) {
    static constexpr u32 kWild[] = {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00001u};
    for (u32 l = 0; l < 4; ++l) unit.regs.vf[24].u[l] = kWild[r.Below(4)];
    unit.regs.vf[18].u[2] = kWild[r.Below(4)];
  }
  unit.regs.vi[1] = r.Chance(70) ? 4 * r.Below(2) : r.Word() & 0xFFFF;
  for (;;) {
    const u32 vi3 = r.Chance(50) ? 0x8000 + r.Below(16) : r.Word() & 0xFFFF;
    const auto hits = [&](u32 q) {
      q &= 1023;
      return q == (b.top & 1023) || (q >= ((b.top + 0x100) & 1023) && q <= ((b.top + 0x103) & 1023));
    };
    if (hits(vi3) || hits(vi3 + 1)) continue;
    unit.regs.vi[3] = vi3;
    break;
  }
  unit.mac = r.Word() & 0xFF, unit.status = r.Word() & 0xFFF, unit.clip = r.Word() & 0xFFFFFF;
  unit.mac_next = r.Word() & 0xFF, unit.status_next = r.Word() & 0xFFF, unit.clip_next = r.Word() & 0xFFFFFF;
  unit.cycle = 1000 + r.Below(1000);
}

// ---- preludes ----

// How a prelude hands over to the program.
enum class Handover {
  kBranch,         // B target, delay slot: the run reaches target after a taken branch
  kPendingBranch,  // target is itself the delay slot of a branch to elsewhere
  kPendingEnd,     // target is the delay slot of an E bit
};

struct Prelude {
  u32 pairs = 0;  // to run before target is reached
};

// Random pipeline work at kPreludeAt, then the hand-over to target: FMAC results (some into the
// registers the program's first pairs read), CLIPs, loads and a DIV in the last pairs, so that
// results, flag updates and Q are still in flight when the program starts. elsewhere: the
// branch target left pending (kPendingBranch). No register of keep is loaded from memory (the
// registers a copy takes as FMAC results stay so). The prelude lies at `from` (within a branch's
// reach of target and elsewhere).
inline Prelude WritePrelude(Vu& vu, Random& r, u32 target, Handover how, u32 elsewhere = 0,
                            const std::vector<u32>& keep = {}, u32 from = kPreludeAt) {
  std::vector<Pair> code;
  const u32 work = 3 + r.Below(6);  // the first draw: PreludePairs below reads it
  static constexpr u32 kHot[] = {20, 21, 31, 25, 18, 19, 24, 27, 28, 30, 13, 14};
  const auto reg = [&] { return r.Chance(60) ? kHot[r.Below(12)] : 1 + r.Below(31); };
  for (u32 i = 0; i < work; ++i) {
    Pair p{lo::Nop(), up::Nop()};
    switch (r.Below(7)) {
      case 0:
        p.upper = up::Add(1 + r.Below(15), reg(), reg(), reg());
        break;
      case 1:
        p.upper = up::MaddBc(r.Below(4), kXYZW, reg(), reg(), reg());
        break;
      case 2:
        p.upper = up::Clip(reg(), reg());
        break;
      case 3:
        p.upper = up::Mul(kXYZW, 0, reg(), reg());  // flags only
        break;
      case 4:
        p.upper = up::MulaBc(r.Below(4), kXYZW, reg(), reg());
        break;
      default:
        break;
    }
    switch (r.Below(5)) {
      case 0: {
        const u32 to = reg();
        if (std::find(keep.begin(), keep.end(), to) == keep.end()) {
          p.lower = lo::Lq(kXYZW, to, 0, static_cast<i32>(r.Below(1024)));
        }
        break;
      }
      case 1:
        p.lower = lo::Div(reg(), r.Below(4), reg(), r.Below(4));
        break;
      default:
        break;
    }
    code.push_back(p);
  }
  const u32 at = from + 8 * static_cast<u32>(code.size());
  switch (how) {
    case Handover::kBranch:
      code.push_back({lo::B(lo::Offset(at, target)), up::Nop()});
      code.push_back({r.Chance(50) ? lo::Div(reg(), 3, reg(), 3) : lo::Nop(), up::Add(kXYZW, reg(), reg(), reg())});
      break;
    case Handover::kPendingBranch:
      code.push_back({lo::B(lo::Offset(at, target)), up::Nop()});
      code.push_back({lo::B(lo::Offset(at + 8, elsewhere)), up::Mul(kXYZW, reg(), reg(), reg())});
      break;
    case Handover::kPendingEnd:
      code.push_back({lo::B(lo::Offset(at, target)), up::Nop()});
      code.push_back({lo::Nop(), up::Clip(reg(), reg()) | up::kE});
      break;
  }
  u32 pc = from;
  for (const Pair& p : code) {
    std::memcpy(vu.micro.bytes + pc, &p.lower, 4);
    std::memcpy(vu.micro.bytes + pc + 4, &p.upper, 4);
    pc += 8;
  }
  ++vu.code_generation;
  return Prelude{static_cast<u32>(code.size())};
}

// The pairs WritePrelude writes with a Random of this seed.
inline u32 PreludePairs(u32 seed) {
  Random r(seed);
  return 3 + r.Below(6) + 2;
}

}  // namespace zo2zori::testing::family_a
