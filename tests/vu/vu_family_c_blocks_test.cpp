// Programs 6, 7, 11, 9, 17, 28, 27 and 12 (family C from its set-up block 0x1110, from 0x10C0 where
// the image's set-up ends its run, from 0x10F0 inside the point-light stage, from 0x0C70 and 0x08D0
// behind 114 and 230 empty pairs and from the first stage's own first pair 0x1000, computing
// everything from data memory, from 0x1210 four pairs before the set-up on the registers as found,
// and from 0x1838, whose branch back to 0x12E8 runs the last pairs of the set-up on the registers an
// earlier run left) as
// translated blocks (generated/vu/) against the
// interpreter running the same rebuilt words: the registry rows by value; random batches from the
// register state the image's code ahead of the entry leaves (program 9: junk registers), with old
// registers and matrix lanes
// holding infinities, NaN and denormals, a Q and a P still in flight, ready cycles ahead and flag
// updates in the ring, counts at the limits (three vertices, four point lights, a negative light
// count), clipped, kept and all-clipped batches; a budget stop at every pair and resumption (the
// Safe and FastSafe entries of resumed loops), and resumed runs with infinities and NaN where the
// plain copies read unclamped; every table function's first pair as the delay slot of an E bit or a
// branch; the successors, costs and single-call paths as tables; plain and Fast forms; proof that
// the blocks ran; program 9's end test at its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_6.h"
#include "generated/vu/vu_blocks_7.h"
#include "generated/vu/vu_blocks_9.h"
#include "generated/vu/vu_blocks_11.h"
#include "generated/vu/vu_blocks_12.h"
#include "generated/vu/vu_blocks_17.h"
#include "generated/vu/vu_blocks_27.h"
#include "generated/vu/vu_blocks_28.h"
#include "generated/vu/vu_blocks_34.h"
#include "generated/vu/vu_programs.h"
#include "tests/vu/block_sources.h"
#include "tests/vu/family_c_model.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace zo2zori::testing::family_c;
using testing::vu::ContinueBothWays;
using testing::vu::Equivalence;
using testing::vu::Lines;
using testing::vu::RunBothWays;
using testing::vu::VuFloatMode;

constexpr u64 kBudget = 0x100000;

constexpr int kPrograms[] = {6, 7, 9, 11, 12, 17, 28, 27, 34};

// A program's row (programs 11, 12, 17, 27 and 28 at rows 12, 13, 18, 28 and 29, the others at the
// rows of their numbers) and its entry.
const VuCompiled& Row(int program) {
  switch (program) {
    case 11:
      return vu_generated::kPrograms[12];
    case 12:
      return vu_generated::kPrograms[13];
    case 17:
      return vu_generated::kPrograms[18];
    case 27:
      return vu_generated::kPrograms[28];
    case 28:
      return vu_generated::kPrograms[29];
    case 34:
      return vu_generated::kPrograms[35];
    default:
      return vu_generated::kPrograms[static_cast<u32>(program)];
  }
}
u32 Entry(int program) {
  switch (program) {
    case 7:
      return 0x10C0;
    case 9:
      return 0x0C70;
    case 11:
      return 0x10F0;
    case 12:
      return 0x1838;
    case 17:
      return 0x08D0;
    case 27:
      return 0x1210;
    case 28:
    case 34:
      return 0x1000;
    default:
      return 0x1110;
  }
}

// Programs 9, 17 and 28 compute everything from data memory (17 and 9 are 28 behind empty pairs).
bool FromData(int program) { return program == 9 || program == 17 || program == 28 || program == 34; }

// The row's code signature into micro memory (one segment).
void LoadCode(Vu& vu, int program) {
  const u32* segment = Row(program).code + 1;
  std::memcpy(vu.micro.bytes + segment[0], segment + 2, 4 * segment[1]);
  ++vu.code_generation;
}

struct Shape {
  int program;
  u32 n;
  u32 lights;
  char pattern;  // 'i' every vertex inside, 'o' every vertex out, 'm' mixed
  u32 end_bits = 0;  // programs 9, 17: the low 16 bits of qword 7's w lane (0: those of 1.0, no end)
};

void Lay(Vu& vu, u32 seed, const Shape& s, bool specials = true);

// Program 12 loads none of the matrices, light terms and clip constants: it starts from what a run
// of program 6 on another batch left in the unit (run whole by the interpreter, its packets not
// kept), with this batch laid at the other double-buffer base.
void Program12Registers(Vu& vu, u32 seed, const Shape& s, bool specials) {
  Lay(vu, seed + 7919, Shape{6, std::max<u32>(s.n, 3), s.lights, 'm'}, specials);
  testing::vu::LandEverything(vu);
  auto sink = std::move(vu.packet_sink);
  vu.packet_sink = [](const u32*, u32) {};
  const u8 translated = vu.translated_on, jit = vu.jit_on;
  vu.translated_on = vu.jit_on = 0;
  VuRunState rs;
  rs.pc = 0x1110;
  {
    const VuFloatMode mode;
    vu.Interpret(rs, 0x100000);
  }
  vu.translated_on = translated, vu.jit_on = jit;
  vu.packet_sink = std::move(sink);
  vu.kicks = 0;
}

// A batch as the stream and the image's set-up leave it, with what earlier work left in the unit:
// registers program 6 does not take from its set-up (and, by chance, a lane of the matrices and
// colours) with special patterns, a Q and a P in flight, ready cycles ahead on the registers its
// first pairs read, flag updates in the ring.
void Lay(Vu& vu, u32 seed, const Shape& s, bool specials) {
  Random r(seed);
  const bool twelve = s.program == 12;
  u64 base = 1000;  // the VU cycle the run starts at
  if (twelve) {
    Program12Registers(vu, seed, s, specials);
    base = vu.cycle + 1;
  } else {
    for (u32 v = 1; v < 32; ++v) {
      for (u32 i = 0; i < 4; ++i) vu.regs.vf[v].u[i] = r.Lane(-3.0e4f, 3.0e4f, 20);
    }
    for (u32 i = 0; i < 4; ++i) vu.regs.acc.u[i] = r.Lane(-10.0f, 10.0f, 20);
  }
  LoadCode(vu, s.program);
  Batch b;
  b.top = r.Chance(25) ? 0x3F0 : 0x80 + 4 * r.Below(8);  // 0x3F0: the output wraps past the end
  // program 12: now and then at the end of data memory (its reads of TOP+1 to TOP+6 wrap), and
  // never where the previous batch stood
  if (twelve) b.top = r.Chance(25) ? 0x3FC : vu.top == 0x200 ? 0x80 : 0x200;
  for (u32 i = 0; i < 4; ++i) {
    b.c[i] = Lanes(r, -1, 1);
    b.transform[i] = Quad{};
    b.transform[i].w[i] = Bits(1.0f);
    b.point_colour[i] = Lanes(r, 0, 120);
    b.model[i] = Lanes(r, -1, 1);
  }
  b.model[3].w[3] = Bits(1.0f);
  if (FromData(s.program)) {
    // Its first stage computes the transform as A·B: model axes near the unit axes and A their
    // near inverse, so that the batch's vertices fall where the pattern says.
    for (u32 i = 0; i < 3; ++i) {
      b.model[i] = Lanes(r, -0.01f, 0.01f);
      b.model[i].w[i] = Bits((r.Chance(50) ? 1.0f : -1.0f) * r.Between(0.99f, 1.01f));
    }
    b.model[3] = Floats(r.Between(-50, 50), r.Between(-50, 50), r.Between(-50, 50), 1.0f);
    if (s.end_bits != 0) b.model[3].w[3] = (b.model[3].w[3] & 0xFFFF0000u) | s.end_bits;
    NearInverseA(b);
    b.first[0] = Tag(1, true, 0, 1);
    b.first[1] = Lanes(r, -1, 1);
  }
  for (u32 i = 0; i < 3; ++i) b.light[i] = Lanes(r, 0, 1);
  b.ambient = Lanes(r, 0, 40);
  b.fog = Floats(0, 0, r.Between(-100, 100), r.Between(-200, 400));
  b.lights = s.lights;
  b.vf29 = Lanes(r, -5, 5);
  b.header[0] = Tag(1, true, 0, 1);
  b.header[1] = Lanes(r, 0, 1);
  for (u32 k = 0; k < s.n; ++k) {
    const bool out = s.pattern == 'o' || (s.pattern == 'm' && r.Chance(30));
    const float w = r.Between(0.5f, 2.0f);
    float x = 2048.0f + r.Between(-1500, 1500), y = 2048.0f + r.Between(-1500, 1500), z = r.Between(1, 1000);
    if (out) x = 2048.0f + 2047.0f + r.Between(1, 500);
    Vertex v;
    v.position = Floats(x * w, y * w, z * w, w);
    v.normal = Lanes(r, -1, 1);
    v.texture = Lanes(r, 0, 1);
    v.colour = Lanes(r, 0, 2);
    b.vertices.push_back(v);
  }
  for (u32 j = 0; j < 4; ++j)
    b.point[j] = Floats(r.Between(-500, 500), r.Between(-500, 500), r.Between(-500, 500), r.Between(1e-6f, 2e-5f));
  // now and then a special lane in a matrix, a light colour or a vertex
  Quad* odd[] = {FromData(s.program) ? &b.a[r.Below(4)] : &b.transform[r.Below(4)],
                 &b.c[r.Below(4)],
                 &b.light[r.Below(3)],
                 &b.point_colour[r.Below(4)],
                 &b.vertices[r.Below(s.n)].normal,
                 &b.vertices[r.Below(s.n)].colour};
  for (Quad* q : odd) {
    if (r.Chance(specials ? 15 : 0)) q->w[r.Below(4)] = r.Lane(0, 0, 100);
  }
  if (twelve) {
    // the fixed area and the point-light records stay as the earlier run left them but the fog
    // parameters, which program 12 reloads
    Put(vu, 0x14, b.fog);
    Quad header = BatchTag(s.n);
    Put(vu, b.top, header);
    for (u32 k = 0; k < s.n; ++k) {
      const Vertex& v = b.vertices[k];
      const u32 at = b.top + 1 + 4 * k;
      Put(vu, at, v.position), Put(vu, at + 1, v.normal), Put(vu, at + 2, v.texture), Put(vu, at + 3, v.colour);
    }
    Put(vu, b.top + 0x100, b.header[0]), Put(vu, b.top + 0x101, b.header[1]);
    vu.top = b.top;
    // now and then a special lane in the matrices the front end reads from the registers
    if (r.Chance(specials ? 20 : 0)) vu.regs.vf[1 + r.Below(7)].u[r.Below(4)] = r.Lane(0, 0, 100);
  } else {
    for (u32 q = 0; q < 0x52; ++q) Put(vu, q, Lanes(r, -9, 9));
    Lay(vu, b);
  }
  if (twelve) {
    // the registers as the earlier run left them
  } else if (s.program == 7) {
    Program7Registers(vu, b);
  } else if (s.program == 11) {
    Program11Registers(vu, b);
  } else if (s.program == 6) {
    Program6Registers(vu, b);
  } else if (s.program == 27) {
    // the registers the light set-up leaves four pairs before 0x1230 (VF27, ACC and the rest as
    // the random fill left them): program 27 takes whatever it finds
    Program6Registers(vu, b);
  } else {
    Program9Data(vu, b);  // and the registers as they were: it reads none
  }
  vu.cycle = base;
  vu.regs.vi[lifted::kVuQ] = r.Lane(-2.0f, 2.0f, 0);
  vu.p = r.Lane(0.0f, 9.0f, 0);
  if (r.Chance(50)) vu.q_pending = 1, vu.q_next = r.Lane(-5.0f, 5.0f, 0), vu.q_due = base + r.Below(9);
  if (r.Chance(50)) vu.p_pending = 1, vu.p_next = r.Lane(0.0f, 5.0f, 0), vu.p_due = base + r.Below(14);
  vu.next_landing = std::min(vu.q_pending ? vu.q_due : ~u64{0}, vu.p_pending ? vu.p_due : ~u64{0});
  // program 12's first pairs read VF01-VF04 and its loop VF05-VF07: ready cycles ahead there too
  for (const u32 v : {10u, 11u, 12u, 13u, 20u, 21u, 22u, 23u, twelve ? 1u : 10u, twelve ? 6u : 11u}) {
    for (u32 i = 0; i < 4; ++i) vu.ready[v][i] = base + r.Below(4);  // at most three on, as any write leaves
  }
  vu.ring_head = r.Below(8);
  vu.ring_count = r.Below(4);
  for (u32 i = 0; i < vu.ring_count; ++i) {
    vu.flag_ring[(vu.ring_head + i) & 7] = FlagUpdate{base + r.Below(4), r.Below(256), r.Below(256), r.Below(0x1000000),
                                                      static_cast<u8>(r.Below(2)), static_cast<u8>(r.Below(2))};
  }
}

// Program 9's blocks after its entry rely on the registers its entry block computes (VF24 = 0
// among them): a run resumed at one of them starts from those, as program 7's predecessor leaves
// them from the batch's matrices.
void Program9FlowRegisters(Vu& unit) {
  Batch b;
  for (u32 i = 0; i < 4; ++i)
    std::memcpy(b.model[i].w, unit.Quad(4 + i), 16), std::memcpy(b.transform[i].w, unit.Quad(8 + i), 16);
  Program7Registers(unit, b);
}

class FamilyCBlocks : public ::testing::Test {
 protected:
  Vu& vu = Vu1();
  void TearDown() override {
    vu.fast = 0;
    vu.jit_on = 1;
    vu.translated_on = 1;
  }
};

// The rows as the registry lays them out: entry, starts, knows, the signature's segment with its
// anchor pairs, and the four tables (Knows 0: the plain and Fast functions in the Safe tables).
TEST_F(FamilyCBlocks, TheRegistryRows) {
  using namespace vu_generated;
  const struct {
    int program;
    u32 entry, words;
    std::vector<u32> starts;
    std::vector<u8> knows;
    std::vector<VuBlock> blocks, fast, safe, fast_safe;
  } kRows[] = {
      {6,
       0x1110,
       458,
       {0x1110, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828},
       {0, 1, 1, 1, 0, 0},
       {Vu1Program6Block1110, Vu1Program6Block13A0, Vu1Program6Block1660, Vu1Program6Block16D0, Vu1Program6Block1810,
        Vu1Program6Block1828},
       {Vu1Program6Block1110Fast, Vu1Program6Block13A0Fast, Vu1Program6Block1660Fast, Vu1Program6Block16D0Fast,
        Vu1Program6Block1810Fast, Vu1Program6Block1828Fast},
       {Vu1Program6Block1110, Vu1Program6Block13A0Safe, Vu1Program6Block1660Safe, Vu1Program6Block16D0Safe,
        Vu1Program6Block1810, Vu1Program6Block1828},
       {Vu1Program6Block1110Fast, Vu1Program6Block13A0FastSafe, Vu1Program6Block1660FastSafe,
        Vu1Program6Block16D0FastSafe, Vu1Program6Block1810Fast, Vu1Program6Block1828Fast}},
      {7,
       0x10C0,
       478,
       {0x10C0, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828},
       {0, 1, 1, 1, 1, 0, 0},
       {Vu1Program7Block10C0, Vu1Program7Block1230, Vu1Program7Block13A0, Vu1Program7Block1660, Vu1Program7Block16D0,
        Vu1Program7Block1810, Vu1Program7Block1828},
       {Vu1Program7Block10C0Fast, Vu1Program7Block1230Fast, Vu1Program7Block13A0Fast, Vu1Program7Block1660Fast,
        Vu1Program7Block16D0Fast, Vu1Program7Block1810Fast, Vu1Program7Block1828Fast},
       {Vu1Program7Block10C0, Vu1Program7Block1230Safe, Vu1Program7Block13A0Safe, Vu1Program7Block1660Safe,
        Vu1Program7Block16D0Safe, Vu1Program7Block1810, Vu1Program7Block1828},
       {Vu1Program7Block10C0Fast, Vu1Program7Block1230FastSafe, Vu1Program7Block13A0FastSafe,
        Vu1Program7Block1660FastSafe, Vu1Program7Block16D0FastSafe, Vu1Program7Block1810Fast,
        Vu1Program7Block1828Fast}},
      {9,
       0x0C70,
       754,
       {0x0C70, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828},
       {0, 1, 1, 1, 1, 0, 0},
       {Vu1Program9Block0C70, Vu1Program9Block1230, Vu1Program9Block13A0, Vu1Program9Block1660, Vu1Program9Block16D0,
        Vu1Program9Block1810, Vu1Program9Block1828},
       {Vu1Program9Block0C70Fast, Vu1Program9Block1230Fast, Vu1Program9Block13A0Fast, Vu1Program9Block1660Fast,
        Vu1Program9Block16D0Fast, Vu1Program9Block1810Fast, Vu1Program9Block1828Fast},
       {Vu1Program9Block0C70, Vu1Program9Block1230Safe, Vu1Program9Block13A0Safe, Vu1Program9Block1660Safe,
        Vu1Program9Block16D0Safe, Vu1Program9Block1810, Vu1Program9Block1828},
       {Vu1Program9Block0C70Fast, Vu1Program9Block1230FastSafe, Vu1Program9Block13A0FastSafe,
        Vu1Program9Block1660FastSafe, Vu1Program9Block16D0FastSafe, Vu1Program9Block1810Fast,
        Vu1Program9Block1828Fast}},
      {11,
       0x10F0,
       466,
       {0x10F0, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828},
       {0, 1, 1, 1, 0, 0},
       {Vu1Program11Block10F0, Vu1Program11Block13A0, Vu1Program11Block1660, Vu1Program11Block16D0,
        Vu1Program11Block1810, Vu1Program11Block1828},
       {Vu1Program11Block10F0Fast, Vu1Program11Block13A0Fast, Vu1Program11Block1660Fast, Vu1Program11Block16D0Fast,
        Vu1Program11Block1810Fast, Vu1Program11Block1828Fast},
       {Vu1Program11Block10F0, Vu1Program11Block13A0Safe, Vu1Program11Block1660Safe, Vu1Program11Block16D0Safe,
        Vu1Program11Block1810, Vu1Program11Block1828},
       {Vu1Program11Block10F0Fast, Vu1Program11Block13A0FastSafe, Vu1Program11Block1660FastSafe,
        Vu1Program11Block16D0FastSafe, Vu1Program11Block1810Fast, Vu1Program11Block1828Fast}},
      {12,
       0x1838,
       344,
       {0x12E8, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828, 0x1838},
       {0, 1, 1, 1, 0, 0, 0},
       {Vu1Program12Block12E8, Vu1Program12Block13A0, Vu1Program12Block1660, Vu1Program12Block16D0,
        Vu1Program12Block1810, Vu1Program12Block1828, Vu1Program12Block1838},
       {Vu1Program12Block12E8Fast, Vu1Program12Block13A0Fast, Vu1Program12Block1660Fast, Vu1Program12Block16D0Fast,
        Vu1Program12Block1810Fast, Vu1Program12Block1828Fast, Vu1Program12Block1838Fast},
       {Vu1Program12Block12E8, Vu1Program12Block13A0Safe, Vu1Program12Block1660Safe, Vu1Program12Block16D0Safe,
        Vu1Program12Block1810, Vu1Program12Block1828, Vu1Program12Block1838},
       {Vu1Program12Block12E8Fast, Vu1Program12Block13A0FastSafe, Vu1Program12Block1660FastSafe,
        Vu1Program12Block16D0FastSafe, Vu1Program12Block1810Fast, Vu1Program12Block1828Fast,
        Vu1Program12Block1838Fast}},
      {17,
       0x08D0,
       986,
       {0x08D0, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828},
       {0, 1, 1, 1, 1, 0, 0},
       {Vu1Program17Block08D0, Vu1Program17Block1230, Vu1Program17Block13A0, Vu1Program17Block1660,
        Vu1Program17Block16D0, Vu1Program17Block1810, Vu1Program17Block1828},
       {Vu1Program17Block08D0Fast, Vu1Program17Block1230Fast, Vu1Program17Block13A0Fast, Vu1Program17Block1660Fast,
        Vu1Program17Block16D0Fast, Vu1Program17Block1810Fast, Vu1Program17Block1828Fast},
       {Vu1Program17Block08D0, Vu1Program17Block1230Safe, Vu1Program17Block13A0Safe, Vu1Program17Block1660Safe,
        Vu1Program17Block16D0Safe, Vu1Program17Block1810, Vu1Program17Block1828},
       {Vu1Program17Block08D0Fast, Vu1Program17Block1230FastSafe, Vu1Program17Block13A0FastSafe,
        Vu1Program17Block1660FastSafe, Vu1Program17Block16D0FastSafe, Vu1Program17Block1810Fast,
        Vu1Program17Block1828Fast}},
      {28,
       0x1000,
       526,
       {0x1000, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828},
       {0, 1, 1, 1, 1, 0, 0},
       {Vu1Program28Block1000, Vu1Program28Block1230, Vu1Program28Block13A0, Vu1Program28Block1660,
        Vu1Program28Block16D0, Vu1Program28Block1810, Vu1Program28Block1828},
       {Vu1Program28Block1000Fast, Vu1Program28Block1230Fast, Vu1Program28Block13A0Fast, Vu1Program28Block1660Fast,
        Vu1Program28Block16D0Fast, Vu1Program28Block1810Fast, Vu1Program28Block1828Fast},
       {Vu1Program28Block1000, Vu1Program28Block1230Safe, Vu1Program28Block13A0Safe, Vu1Program28Block1660Safe,
        Vu1Program28Block16D0Safe, Vu1Program28Block1810, Vu1Program28Block1828},
       {Vu1Program28Block1000Fast, Vu1Program28Block1230FastSafe, Vu1Program28Block13A0FastSafe,
        Vu1Program28Block1660FastSafe, Vu1Program28Block16D0FastSafe, Vu1Program28Block1810Fast,
        Vu1Program28Block1828Fast}},
      {34,
       0x1000,
       526,
       {0x1000, 0x1230, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828},
       {0, 1, 1, 1, 1, 0, 0},
       {Vu1Program34Block1000, Vu1Program34Block1230, Vu1Program34Block13A0, Vu1Program34Block1660,
        Vu1Program34Block16D0, Vu1Program34Block1810, Vu1Program34Block1828},
       {Vu1Program34Block1000Fast, Vu1Program34Block1230Fast, Vu1Program34Block13A0Fast, Vu1Program34Block1660Fast,
        Vu1Program34Block16D0Fast, Vu1Program34Block1810Fast, Vu1Program34Block1828Fast},
       {Vu1Program34Block1000, Vu1Program34Block1230Safe, Vu1Program34Block13A0Safe, Vu1Program34Block1660Safe,
        Vu1Program34Block16D0Safe, Vu1Program34Block1810, Vu1Program34Block1828},
       {Vu1Program34Block1000Fast, Vu1Program34Block1230FastSafe, Vu1Program34Block13A0FastSafe,
        Vu1Program34Block1660FastSafe, Vu1Program34Block16D0FastSafe, Vu1Program34Block1810Fast,
        Vu1Program34Block1828Fast}},
      {27,
       0x1210,
       394,
       {0x1210, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828},
       {0, 1, 1, 1, 0, 0},
       {Vu1Program27Block1210, Vu1Program27Block13A0, Vu1Program27Block1660, Vu1Program27Block16D0,
        Vu1Program27Block1810, Vu1Program27Block1828},
       {Vu1Program27Block1210Fast, Vu1Program27Block13A0Fast, Vu1Program27Block1660Fast, Vu1Program27Block16D0Fast,
        Vu1Program27Block1810Fast, Vu1Program27Block1828Fast},
       {Vu1Program27Block1210, Vu1Program27Block13A0Safe, Vu1Program27Block1660Safe, Vu1Program27Block16D0Safe,
        Vu1Program27Block1810, Vu1Program27Block1828},
       {Vu1Program27Block1210Fast, Vu1Program27Block13A0FastSafe, Vu1Program27Block1660FastSafe,
        Vu1Program27Block16D0FastSafe, Vu1Program27Block1810Fast, Vu1Program27Block1828Fast}},
  };
  for (const auto& e : kRows) {
    const VuCompiled& row = Row(e.program);
    const std::string at = "program " + std::to_string(e.program);
    EXPECT_EQ(row.vu, 1u) << at;
    EXPECT_EQ(row.entry, e.entry) << at;
    ASSERT_EQ(row.block_count, e.starts.size()) << at;
    EXPECT_EQ(std::vector<u32>(row.starts, row.starts + row.block_count), e.starts) << at;
    EXPECT_EQ(std::vector<u8>(row.knows, row.knows + row.block_count), e.knows) << at;
    EXPECT_EQ(std::vector<VuBlock>(row.blocks, row.blocks + row.block_count), e.blocks) << at;
    EXPECT_EQ(std::vector<VuBlock>(row.fast_blocks, row.fast_blocks + row.block_count), e.fast) << at;
    EXPECT_EQ(std::vector<VuBlock>(row.safe_blocks, row.safe_blocks + row.block_count), e.safe) << at;
    EXPECT_EQ(std::vector<VuBlock>(row.fast_safe_blocks, row.fast_safe_blocks + row.block_count), e.fast_safe) << at;
    ASSERT_EQ(row.code[0], 1u) << at;  // one segment
    const u32 from = e.program == 12 ? 0x12E8 : e.entry;  // program 12's code starts where its branch goes
    EXPECT_EQ(row.code[1], from) << at;
    ASSERT_EQ(row.code[2], e.words) << at;
    // the anchors: the first pair of 0x1110, the E bit's pair at 0x1828 and the last pair
    const u32* words = row.code + 3;
    if (from <= 0x1110) {
      EXPECT_EQ(words[(0x1110 - from) / 4], 0x8000033Cu) << at;
      EXPECT_EQ(words[(0x1110 - from) / 4 + 1], 0x011451BCu) << at;
    }
    EXPECT_EQ(words[(0x1828 - from) / 4 + 1], 0x400002FFu) << at;
    EXPECT_EQ(words[e.words - 1], 0x000002FFu) << at;
  }
  // program 6's words are program 7's last 458, program 11's its last 466, program 7's program 9's
  // last 478
  const u32* six = Row(6).code + 3;
  const u32* seven = Row(7).code + 3 + (0x1110 - 0x10C0) / 4;
  EXPECT_TRUE(std::equal(six, six + 458, seven));
  EXPECT_TRUE(std::equal(Row(11).code + 3, Row(11).code + 3 + 466, Row(7).code + 3 + (0x10F0 - 0x10C0) / 4));
  EXPECT_TRUE(std::equal(Row(7).code + 3, Row(7).code + 3 + 478, Row(9).code + 3 + (0x10C0 - 0x0C70) / 4));
  // program 9's own anchors: the 228 zero words, the first stage's first pair, its I-bit pair with
  // 2047.0 and its kick of VI14
  const u32* nine = Row(9).code + 3;
  EXPECT_TRUE(std::all_of(nine, nine + 228, [](u32 w) { return w == 0; }));
  const auto pair = [&](u32 pc) { return std::make_pair(nine[(pc - 0x0C70) / 4], nine[(pc - 0x0C70) / 4 + 1]); };
  EXPECT_EQ(pair(0x1000), std::make_pair(0x01E10000u, 0x01E004ECu));
  EXPECT_EQ(pair(0x1088), std::make_pair(0x44FFE000u, 0x81E809BCu));
  EXPECT_EQ(pair(0x1098).first, 0x800076FCu);
  // program 11's: its first pair and the first I-bit pair from 0x10F0 on
  const u32* eleven = Row(11).code + 3;
  EXPECT_EQ(std::make_pair(eleven[0], eleven[1]), std::make_pair(0x8000033Cu, 0x01CDA52Cu));
  EXPECT_EQ(std::make_pair(eleven[(0x1290 - 0x10F0) / 4], eleven[(0x1290 - 0x10F0) / 4 + 1]),
            std::make_pair(0x437F0000u, 0x81E709BCu));
  for (u32 pc = 0x10F0; pc < 0x1290; pc += 8) EXPECT_EQ(eleven[(pc - 0x10F0) / 4 + 1] >> 31, 0u) << pc;
  // program 12's: program 9's words from 0x12E8 to 0x1837, then its entry: B 0x12E8 (offset -171
  // pairs from 0x1840, 0x755 in 11 bits) beside an upper NOP, and a pair of NOPs
  const u32* twelve = Row(12).code + 3;
  EXPECT_TRUE(std::equal(twelve, twelve + 340, nine + (0x12E8 - 0x0C70) / 4));
  EXPECT_EQ(std::vector<u32>(twelve + 340, twelve + 344),
            (std::vector<u32>{0x40000755u, 0x000002FFu, 0x8000033Cu, 0x000002FFu}));
  // program 17's: 460 zero words, then program 9's 526 from 0x1000
  const u32* seventeen = Row(17).code + 3;
  EXPECT_TRUE(std::all_of(seventeen, seventeen + 460, [](u32 w) { return w == 0; }));
  EXPECT_TRUE(std::equal(seventeen + 460, seventeen + 986, nine + 228));
  // program 28's: program 9's 526 from 0x1000, the same 526 that follow program 17's zeros; program
  // 27's: the last 394 of them, from 0x1210
  const u32* twenty_eight = Row(28).code + 3;
  EXPECT_TRUE(std::equal(twenty_eight, twenty_eight + 526, nine + 228));
  // program 34's are program 28's but the LOI at 0x1088: 1024.0 (0x44800000) for 2047.0
  const u32* thirty_four = Row(34).code + 3;
  EXPECT_TRUE(std::equal(thirty_four, thirty_four + 34, twenty_eight));
  EXPECT_EQ(thirty_four[34], 0x44800000u);
  EXPECT_EQ(twenty_eight[34], 0x44FFE000u);
  EXPECT_TRUE(std::equal(thirty_four + 35, thirty_four + 526, twenty_eight + 35));
  EXPECT_TRUE(std::equal(Row(27).code + 3, Row(27).code + 3 + 394, twenty_eight + (0x1210 - 0x1000) / 4));
}

// The successors every copy tail-calls, as the generated files write them (a copy that runs a block
// inside itself, as 1110Fast the vertex loop's first pass, the loop copy of 0x13A0 the end block
// and 0x1660 the kick and the end, calls none for it). Program 7's copies from 0x13A0 on are
// program 6's, but for the Fast entry copy of the vertex loop, which program 6 does without.
TEST_F(FamilyCBlocks, EachCopyCallsTheSuccessorsOfItsTable) {
  testing::vu::BlockCalls calls = testing::vu::ReadBlockCalls({6, 7, 9, 11, 12, 17, 28, 27, 34});
  using S = std::set<std::string>;
  const S loop{"13A0E1", "1828E0", "1660E0"}, fast_loop{"13A0FastE1", "1828FastE0", "1660FastE0"};
  const std::map<std::string, S> shared = {
      // clang-format off
      {"13A0", loop},          {"13A0E0", loop},          {"13A0Safe", loop},         {"13A0E1", {"1660E0"}},
      {"13A0Fast", fast_loop}, {"13A0FastSafe", fast_loop}, {"13A0FastE1", {"1660FastE0"}},
      {"1660", {"16D0E0"}},    {"1660E0", {"16D0E0"}},    {"1660Safe", {"16D0E0"}},   {"1660Fast", {"16D0FastE0"}},
      {"1660FastE0", {"16D0FastE0"}}, {"1660FastSafe", {"16D0FastE0"}},
      {"16D0", {"16D0E1", "1660E0"}}, {"16D0E0", {"16D0E1", "1660E0"}}, {"16D0Safe", {"16D0E1", "1660E0"}},
      {"16D0E1", {"1660E0"}},  {"16D0Fast", {"16D0FastE1", "1660FastE0"}}, {"16D0FastE0", {"16D0FastE1", "1660FastE0"}},
      {"16D0FastSafe", {"16D0FastE1", "1660FastE0"}}, {"16D0FastE1", {"1660FastE0"}},
      {"1810", {}},            {"1810Fast", {}},          {"1828", {}},               {"1828E0", {}},
      {"1828Fast", {}},        {"1828FastE0", {}}};
      // clang-format on
  std::map<std::string, S> six = shared, seven = shared;
  six["1110"] = {"13A0E0"};
  six["1110Fast"] = fast_loop;
  seven["10C0"] = {"1230E0"};
  seven["10C0Fast"] = {"1230FastE0"};
  for (const char* copy : {"1230", "1230E0", "1230Safe"}) seven[copy] = {"13A0E0"};
  for (const char* copy : {"1230Fast", "1230FastE0", "1230FastSafe"}) seven[copy] = {"13A0FastE0"};
  seven["13A0FastE0"] = fast_loop;
  // Program 9: program 7's copies with its own entry block, whose end runs inside it.
  std::map<std::string, S> nine = seven;
  nine.erase("10C0"), nine.erase("10C0Fast");
  nine["0C70"] = {"1230E0"};
  nine["0C70Fast"] = {"1230FastE0"};
  // Program 11: its entry block runs the set-up and the vertex loop's first pass; no 0x1230, no
  // entry copy of 0x13A0.
  std::map<std::string, S> eleven = shared;
  eleven.erase("13A0E0");
  eleven["10F0"] = loop;
  eleven["10F0Fast"] = fast_loop;
  // Program 12: as program 11, its front end 0x12E8 in place of 0x10F0, reached from the entry
  // 0x1838, but for its Fast front end, which calls the vertex loop's Fast entry copy.
  std::map<std::string, S> twelve = shared;
  twelve.erase("13A0E0");
  twelve["12E8"] = loop;
  twelve["12E8Fast"] = {"13A0FastE0"};
  twelve["13A0FastE0"] = fast_loop;
  twelve["1838"] = {"12E8"};
  twelve["1838Fast"] = {"12E8Fast"};
  // Program 17: program 9's with its own entry block.
  std::map<std::string, S> seventeen = nine;
  seventeen.erase("0C70"), seventeen.erase("0C70Fast");
  seventeen["08D0"] = {"1230E0"};
  seventeen["08D0Fast"] = {"1230FastE0"};
  // Program 28: program 9's with its own entry block, the same one without the empty pairs.
  std::map<std::string, S> twenty_eight = nine;
  twenty_eight.erase("0C70"), twenty_eight.erase("0C70Fast");
  twenty_eight["1000"] = {"1230E0"};
  twenty_eight["1000Fast"] = {"1230FastE0"};
  // Program 27: program 6's shape, its entry block 0x1210 (the set-up's last four pairs and 0x1230)
  // in place of 0x1110: the plain copy tail-calls the loop's entry copy, the Fast copy runs the
  // loop's first pass itself.
  std::map<std::string, S> twenty_seven = six;
  twenty_seven.erase("1110"), twenty_seven.erase("1110Fast");
  twenty_seven["1210"] = {"13A0E0"};
  twenty_seven["1210Fast"] = fast_loop;
  for (const auto& [program, table] :
       {std::pair{6, six}, std::pair{7, seven}, std::pair{9, nine}, std::pair{11, eleven}, std::pair{12, twelve},
        std::pair{17, seventeen}, std::pair{28, twenty_eight}, std::pair{27, twenty_seven},
        std::pair{34, twenty_eight}}) {
    for (const auto& [copy, successors] : table) {
      EXPECT_EQ(calls.Successors(program, copy), successors) << program << " " << copy;
    }
    std::set<std::string> written;
    for (const auto& [key, callees] : calls.calls) {
      const std::string prefix = std::to_string(program) + " ";
      if (key.rfind(prefix, 0) == 0) written.insert(key.substr(prefix.size()));
    }
    std::set<std::string> listed;
    for (const auto& [copy, successors] : table) listed.insert(copy);
    EXPECT_EQ(written, listed) << program << ": the copies written";
  }
  // The shared copies are program 6's: program 7 calls them.
  for (const auto& [copy, successors] : shared) {
    EXPECT_EQ(calls.owner.count("7 " + copy), 1u) << copy;
  }
}

// The cost every table function checks before it runs anything: with the run's cycle count c and a
// limit of c + cost - 1 it returns with the unit and the run state as they were; the Fast forms as
// the plain ones.
TEST_F(FamilyCBlocks, EachBlockRunsNothingWhenItsCostDoesNotFit) {
  const std::map<u32, u64> kCost = {{0x08D0, 300}, {0x0C70, 184}, {0x1000, 70}, {0x10C0, 46}, {0x1210, 50},
                                    {0x10F0, 86},  {0x1110, 82},  {0x1230, 46}, {0x12E8, 23}, {0x13A0, 88},
                                    {0x1660, 14},  {0x16D0, 40},  {0x1810, 3},  {0x1828, 2},  {0x1838, 2}};
  for (const int program : kPrograms) {
    const VuCompiled& row = Row(program);
    for (u64 i = 0; i < row.block_count; ++i) {
      for (const VuBlock* table : {row.blocks, row.fast_blocks, row.safe_blocks, row.fast_safe_blocks}) {
        const u32 start = row.starts[i];
        const std::string at = "program " + std::to_string(program) + " block " + std::to_string(start);
        testing::vu::Clear(vu);
        Lay(vu, 41, Shape{program, 5, 2, 'i'});
        const testing::vu::RunResult before = [&] {
          testing::vu::RunResult r;
          testing::vu::Capture(vu, 0, r);
          return r;
        }();
        VuRunState rs;
        rs.pc = start;
        rs.cycles = 500;
        const VuFloatMode mode;
        table[i](vu, rs, 500 + kCost.at(start) - 1);
        EXPECT_EQ(rs.pc, start) << at;
        EXPECT_EQ(rs.cycles, 500u) << at;
        testing::vu::RunResult after;
        testing::vu::Capture(vu, 0, after);
        EXPECT_EQ(testing::vu::Differences(before, after), std::vector<std::string>{}) << at;
        // with the cost in the limit it runs
        table[i](vu, rs, 500 + kCost.at(start));
        EXPECT_GT(rs.cycles, 500u) << at;
      }
    }
  }
}

// Paths of single calls with the pc, run cycles, kicks and stop they leave: the Fast set-up's stop
// before the vertex loop's first pass and its chain to the end of an all-clipped batch, the kick
// block stopped before the end block and the end block after it, the end block as the delay slot of
// a pending branch, and the Fast loop copy stopped between passes.
TEST_F(FamilyCBlocks, SingleCallsLeaveWhatTheirPathsCharge) {
  using namespace vu_generated;
  constexpr u32 kNoBranch = 0xFFFFFFFFu;
  const struct {
    const char* what;
    VuBlock block;
    Shape shape;
    u32 pc, vi11;  // vi11: VI11 set before the call where not 0
    u64 limit;     // from a run cycle count of 100
    u32 branch;    // pending branch target, or kNoBranch
    u32 pc_after;
    u64 cycles_after;
    u64 kicks;
    u8 stop, end_pending;
  } kCases[] = {
      // clang-format off
      {"1110Fast: 82 fit, 170 do not", Vu1Program6Block1110Fast, {6, 3, 0, 'i'}, 0x1110, 0, 169, kNoBranch, 0x13A0, 82,
       0, 0, 0},
      {"1110Fast: all clipped to the end", Vu1Program6Block1110Fast, {6, 3, 0, 'o'}, 0x1110, 0, 1000, kNoBranch, 0x1838,
       163, 1, 1, 1},
      {"1110: all clipped to the end", Vu1Program6Block1110, {6, 3, 0, 'o'}, 0x1110, 0, 1000, kNoBranch, 0x1838, 163, 1,
       1, 1},
      {"1810: 3 fit, 5 do not", Vu1Program6Block1810, {6, 3, 0, 'i'}, 0x1810, 0, 4, kNoBranch, 0x1828, 3, 1, 0, 0},
      {"1810Fast: to the end", Vu1Program6Block1810Fast, {6, 3, 0, 'i'}, 0x1810, 0, 5, kNoBranch, 0x1838, 5, 1, 1, 1},
      {"1828: the end", Vu1Program6Block1828, {6, 3, 0, 'i'}, 0x1828, 0, 2, kNoBranch, 0x1838, 2, 0, 1, 1},
      {"1828: a branch pending", Vu1Program6Block1828, {6, 3, 0, 'i'}, 0x1828, 0, 2, 0x0040, 0x0040, 1, 0, 0, 1},
      {"13A0FastE1: two passes of three", Vu1Program6Block13A0FastE1, {6, 8, 0, 'i'}, 0x13A0, 4, 139, kNoBranch, 0x13A0,
       52, 0, 0, 0},
      {"13A0FastE1: two passes, at the least", Vu1Program6Block13A0FastE1, {6, 8, 0, 'i'}, 0x13A0, 4, 114, kNoBranch,
       0x13A0, 52, 0, 0, 0},
      {"13A0E1: two passes of three", Vu1Program6Block13A0E1, {6, 8, 0, 'i'}, 0x13A0, 4, 139, kNoBranch, 0x13A0, 52, 0,
       0, 0},
      // program 9: the end test's bounds, the light-count exit, the fall-through to the set-up
      {"0C70Fast: end bits 0x7FFF", Vu1Program9Block0C70Fast, {9, 4, 1, 'i', 0x7FFF}, 0x0C70, 0, 184, kNoBranch, 0x1838,
       141, 1, 1, 1},
      {"0C70: end bits 0xFFFE", Vu1Program9Block0C70, {9, 4, 1, 'i', 0xFFFE}, 0x0C70, 0, 184, kNoBranch, 0x1838, 141, 1,
       1, 1},
      {"0C70: end bits 0xFFFF, no end", Vu1Program9Block0C70, {9, 4, 1, 'i', 0xFFFF}, 0x0C70, 0, 184, kNoBranch, 0x1230,
       184, 1, 0, 0},
      {"0C70Fast: no light, the set-up does not fit", Vu1Program9Block0C70Fast, {9, 4, 0, 'i'}, 0x0C70, 0, 186,
       kNoBranch, 0x1230, 141, 1, 0, 0},
      {"0C70: a negative light count", Vu1Program9Block0C70, {9, 4, 0x8001, 'i'}, 0x0C70, 0, 186, kNoBranch, 0x1230,
       141, 1, 0, 0},
      {"0C70: a pending end", Vu1Program9Block0C70, {9, 4, 1, 'i'}, 0x0C70, 0, 184, kNoBranch, 0x0C78, 1, 0, 1, 1},
      // program 11: the stop at 0x13A0, the first pass handing over to the loop copy, three vertices
      // run to 0x1660 inside the entry block, every vertex clipped to the end
      {"10F0: 86 fit, 174 do not", Vu1Program11Block10F0, {11, 4, 1, 'i'}, 0x10F0, 0, 173, kNoBranch, 0x13A0, 86, 0, 0,
       0},
      {"10F0Fast: 86 fit, 174 do not", Vu1Program11Block10F0Fast, {11, 4, 1, 'i'}, 0x10F0, 0, 173, kNoBranch, 0x13A0,
       86, 0, 0, 0},
      {"10F0: four vertices, to the loop copy", Vu1Program11Block10F0, {11, 4, 1, 'i'}, 0x10F0, 0, 199, kNoBranch,
       0x13A0, 112, 0, 0, 0},
      {"10F0Fast: three vertices, to 0x1660", Vu1Program11Block10F0Fast, {11, 3, 1, 'i'}, 0x10F0, 0, 187, kNoBranch,
       0x1660, 174, 1, 0, 0},
      {"10F0: three clipped, to the end", Vu1Program11Block10F0, {11, 3, 1, 'o'}, 0x10F0, 0, 1000, kNoBranch, 0x1838,
       167, 1, 1, 1},
      // the second-pass head with no light left (its cost of 14 in the limit): the kick 0x1810 and
      // the end 0x1828, inside it or through the end block's entry copy, the same state
      {"1660Fast: no light, to the end", Vu1Program7Block1660Fast, {7, 3, 0, 'i'}, 0x1660, 0, 14, kNoBranch, 0x1838, 7,
       1, 1, 1},
      {"1660FastE0: no light, to the end", Vu1Program7Block1660FastE0, {7, 3, 0, 'i'}, 0x1660, 0, 14, kNoBranch, 0x1838,
       7, 1, 1, 1},
      {"1660: no light, to the end", Vu1Program9Block1660, {9, 3, 0, 'i'}, 0x1660, 0, 14, kNoBranch, 0x1838, 7, 1, 1,
       1},
      {"1660FastSafe: no light, to the end", Vu1Program11Block1660FastSafe, {11, 3, 0, 'i'}, 0x1660, 0, 14, kNoBranch,
       0x1838, 7, 1, 1, 1},
      // program 12: the entry's branch and its slot, the front end stopped before the first pass,
      // the first pass to the loop copy (n 4), to 0x1660 (n 3) or to the end (all clipped)
      {"1838: 2 fit, the front end does not", Vu1Program12Block1838, {12, 4, 1, 'i'}, 0x1838, 0, 2, kNoBranch, 0x12E8,
       2, 0, 0, 0},
      {"1838Fast: 2 fit, the front end does not", Vu1Program12Block1838Fast, {12, 4, 1, 'i'}, 0x1838, 0, 24, kNoBranch,
       0x12E8, 2, 0, 0, 0},
      {"1838: a pending end", Vu1Program12Block1838, {12, 4, 1, 'i'}, 0x1838, 0, 2, kNoBranch, 0x1840, 1, 0, 1, 1},
      {"1838: a branch pending", Vu1Program12Block1838, {12, 4, 1, 'i'}, 0x1838, 0, 2, 0x0040, 0x0040, 1, 0, 0, 0},
      {"12E8: 23 fit, 111 do not", Vu1Program12Block12E8, {12, 4, 1, 'i'}, 0x12E8, 0, 110, kNoBranch, 0x13A0, 23, 0, 0,
       0},
      {"12E8: 23 fit, at the least", Vu1Program12Block12E8, {12, 4, 1, 'i'}, 0x12E8, 0, 23, kNoBranch, 0x13A0, 23, 0, 0,
       0},
      {"12E8Fast: 23 fit, 111 do not", Vu1Program12Block12E8Fast, {12, 4, 1, 'i'}, 0x12E8, 0, 110, kNoBranch, 0x13A0,
       23, 0, 0, 0},
      {"12E8: four vertices, to the loop copy", Vu1Program12Block12E8, {12, 4, 1, 'i'}, 0x12E8, 0, 136, kNoBranch,
       0x13A0, 49, 0, 0, 0},
      {"12E8: three vertices, to 0x1660", Vu1Program12Block12E8, {12, 3, 1, 'i'}, 0x12E8, 0, 124, kNoBranch, 0x1660,
       111, 1, 0, 0},
      {"12E8Fast: three vertices, to 0x1660", Vu1Program12Block12E8Fast, {12, 3, 1, 'i'}, 0x12E8, 0, 124, kNoBranch,
       0x1660, 111, 1, 0, 0},
      {"12E8: three clipped, to the end", Vu1Program12Block12E8, {12, 3, 1, 'o'}, 0x12E8, 0, 1000, kNoBranch, 0x1838,
       104, 1, 1, 1},
      {"12E8: a pending end", Vu1Program12Block12E8, {12, 4, 1, 'i'}, 0x12E8, 0, 23, kNoBranch, 0x12F0, 1, 0, 1, 1},
      // program 17: program 9's paths, 116 pairs longer
      {"08D0: end bits 0xFFFE", Vu1Program17Block08D0, {17, 4, 1, 'i', 0xFFFE}, 0x08D0, 0, 300, kNoBranch, 0x1838, 257,
       1, 1, 1},
      {"08D0Fast: end bits 0x7FFF", Vu1Program17Block08D0Fast, {17, 4, 1, 'i', 0x7FFF}, 0x08D0, 0, 300, kNoBranch,
       0x1838, 257, 1, 1, 1},
      {"08D0: lights, the set-up does not fit", Vu1Program17Block08D0, {17, 4, 1, 'i'}, 0x08D0, 0, 345, kNoBranch,
       0x1230, 300, 1, 0, 0},
      {"08D0Fast: lights, the set-up does not fit", Vu1Program17Block08D0Fast, {17, 4, 1, 'i'}, 0x08D0, 0, 345,
       kNoBranch, 0x1230, 300, 1, 0, 0},
      {"08D0: no light, the set-up does not fit", Vu1Program17Block08D0, {17, 4, 0, 'i'}, 0x08D0, 0, 302, kNoBranch,
       0x1230, 257, 1, 0, 0},
      {"08D0: a pending end", Vu1Program17Block08D0, {17, 4, 1, 'i'}, 0x08D0, 0, 300, kNoBranch, 0x08D8, 1, 0, 1, 1},
      // program 28: the set-up block's three paths (ended at once: 25 pairs and the end block's
      // two; light set-up skipped: 27; full: 70) and its entry cases
      {"1000: end bits 0xFFFE", Vu1Program28Block1000, {28, 4, 1, 'i', 0xFFFE}, 0x1000, 0, 70, kNoBranch, 0x1838, 27, 1,
       1, 1},
      {"1000Fast: end bits 0x7FFF", Vu1Program28Block1000Fast, {28, 4, 1, 'i', 0x7FFF}, 0x1000, 0, 70, kNoBranch,
       0x1838, 27, 1, 1, 1},
      {"1000: end bits 0xFFFF, no end", Vu1Program28Block1000, {28, 4, 1, 'i', 0xFFFF}, 0x1000, 0, 70, kNoBranch,
       0x1230, 70, 1, 0, 0},
      {"1000: lights, the set-up does not fit", Vu1Program28Block1000, {28, 4, 1, 'i'}, 0x1000, 0, 115, kNoBranch,
       0x1230, 70, 1, 0, 0},
      {"1000Fast: lights, the set-up does not fit", Vu1Program28Block1000Fast, {28, 4, 1, 'i'}, 0x1000, 0, 115,
       kNoBranch, 0x1230, 70, 1, 0, 0},
      {"1000: no light, the set-up does not fit", Vu1Program28Block1000, {28, 4, 0, 'i'}, 0x1000, 0, 72, kNoBranch,
       0x1230, 27, 1, 0, 0},
      {"1000Fast: a negative light count", Vu1Program28Block1000Fast, {28, 4, 0x8001, 'i'}, 0x1000, 0, 72, kNoBranch,
       0x1230, 27, 1, 0, 0},
      {"1000: a pending end", Vu1Program28Block1000, {28, 4, 1, 'i'}, 0x1000, 0, 70, kNoBranch, 0x1008, 1, 0, 1, 1},
      {"1000Fast: a pending end", Vu1Program28Block1000Fast, {28, 4, 1, 'i'}, 0x1000, 0, 70, kNoBranch, 0x1008, 1, 0, 1,
       1},
      {"1000: a branch pending", Vu1Program28Block1000, {28, 4, 1, 'i'}, 0x1000, 0, 70, 0x0040, 0x0040, 1, 0, 0, 0},
      // program 27: 50 pairs to 0x13A0, the Fast copy's first pass inside it (50 + 88 to 0x1660,
      // 50 + 79 and the end block's two when every vertex is out), and its entry cases
      {"1210: 50 fit, the loop does not", Vu1Program27Block1210, {27, 4, 1, 'i'}, 0x1210, 0, 137, kNoBranch, 0x13A0, 50,
       0, 0, 0},
      {"1210Fast: 50 fit, 138 do not", Vu1Program27Block1210Fast, {27, 4, 1, 'i'}, 0x1210, 0, 137, kNoBranch, 0x13A0,
       50, 0, 0, 0},
      {"1210Fast: three vertices, to 0x1660", Vu1Program27Block1210Fast, {27, 3, 1, 'i'}, 0x1210, 0, 151, kNoBranch,
       0x1660, 138, 1, 0, 0},
      {"1210: three vertices, to 0x1660", Vu1Program27Block1210, {27, 3, 1, 'i'}, 0x1210, 0, 151, kNoBranch, 0x1660,
       138, 1, 0, 0},
      {"1210Fast: three clipped, to the end", Vu1Program27Block1210Fast, {27, 3, 1, 'o'}, 0x1210, 0, 1000, kNoBranch,
       0x1838, 131, 1, 1, 1},
      {"1210: a pending end", Vu1Program27Block1210, {27, 4, 1, 'i'}, 0x1210, 0, 50, kNoBranch, 0x1218, 1, 0, 1, 1},
      {"1210Fast: a pending end", Vu1Program27Block1210Fast, {27, 4, 1, 'i'}, 0x1210, 0, 50, kNoBranch, 0x1218, 1, 0, 1,
       1},
      {"1210Fast: a branch pending", Vu1Program27Block1210Fast, {27, 4, 1, 'i'}, 0x1210, 0, 50, 0x0040, 0x0040, 1, 0, 0,
       0},
      // clang-format on
  };
  for (const auto& c : kCases) {
    testing::vu::Clear(vu);
    Lay(vu, 17, c.shape, false);
    testing::vu::LandEverything(vu);
    std::memset(vu.ready, 0, sizeof vu.ready);
    if (c.vi11 != 0) vu.regs.vi[11] = c.vi11;
    vu.packet_sink = [](const u32*, u32) {};
    const u64 kicks = vu.kicks;
    VuRunState rs;
    rs.pc = c.pc;
    rs.cycles = 100;
    rs.branch_target = c.branch;
    rs.end_pending = std::string(c.what).find("pending end") != std::string::npos;
    {
      const VuFloatMode mode;
      c.block(vu, rs, 100 + c.limit);
    }
    vu.packet_sink = nullptr;
    EXPECT_EQ(rs.pc, c.pc_after) << c.what;
    EXPECT_EQ(rs.cycles, 100 + c.cycles_after) << c.what;
    EXPECT_EQ(vu.kicks - kicks, c.kicks) << c.what;
    EXPECT_EQ(rs.stop, c.stop) << c.what;
    EXPECT_EQ(rs.end_pending, c.end_pending) << c.what;
  }
}

// Whole runs from each entry against the interpreter, plain and Fast, over batch sizes from the
// smallest the loop takes (three) and light counts from none to four and a negative one (program 9
// also ending in its first stage).
TEST_F(FamilyCBlocks, RunsAreTheInterpretersRuns) {
  const Shape kShapes[] = {{6, 3, 0, 'i'},  {6, 3, 4, 'm'}, {6, 4, 1, 'o'}, {6, 5, 0x8001, 'i'}, {6, 7, 2, 'm'},
                           {6, 20, 4, 'm'}, {6, 12, 3, 'o'}, {7, 3, 0, 'i'},  {7, 3, 4, 'm'},       {7, 4, 1, 'o'},
                           {7, 5, 0x8001, 'i'}, {7, 7, 2, 'm'}, {7, 20, 4, 'm'}, {11, 3, 0, 'i'}, {11, 3, 4, 'm'},
                           {11, 4, 1, 'o'}, {11, 5, 0x8001, 'i'}, {11, 7, 2, 'm'}, {11, 20, 4, 'm'}, {9, 3, 0, 'i'},
                           {9, 3, 4, 'm'}, {9, 4, 1, 'o'}, {9, 5, 0x8001, 'i'}, {9, 7, 2, 'm'}, {9, 20, 4, 'm'},
                           {9, 4, 2, 'i', 0x7FFF}, {9, 4, 0, 'i', 0xFFFE}, {9, 4, 2, 'm', 0xFFFF},
                           // the most vertices whose records stay below the output (4n <= 264), and
                           // more point lights than the four slots the first stage transforms
                           {9, 66, 1, 'm'}, {11, 66, 2, 'm'}, {7, 66, 1, 'm'}, {9, 5, 5, 'i'}, {11, 4, 6, 'm'},
                           // program 12 on what program 6 left, program 17 as program 9
                           {12, 3, 0, 'i'}, {12, 3, 4, 'm'}, {12, 4, 1, 'o'}, {12, 5, 0x8001, 'i'}, {12, 7, 2, 'm'},
                           {12, 20, 4, 'm'}, {12, 66, 2, 'm'}, {12, 4, 6, 'm'}, {17, 3, 0, 'i'}, {17, 4, 1, 'o'},
                           {17, 5, 0x8001, 'i'}, {17, 20, 4, 'm'}, {17, 4, 2, 'i', 0x7FFF}, {17, 4, 0, 'i', 0xFFFE},
                           {17, 4, 2, 'm', 0xFFFF}, {17, 66, 1, 'm'},
                           // program 28 from data memory from its first pair, program 27 on the
                           // registers as found
                           {28, 3, 0, 'i'}, {28, 3, 4, 'm'}, {28, 4, 1, 'o'}, {28, 5, 0x8001, 'i'}, {28, 7, 2, 'm'},
                           {28, 20, 4, 'm'}, {28, 4, 2, 'i', 0x7FFF}, {28, 4, 0, 'i', 0xFFFE}, {28, 4, 2, 'm', 0xFFFF},
                           {28, 66, 1, 'm'}, {28, 5, 5, 'i'}, {27, 3, 0, 'i'}, {27, 3, 4, 'm'}, {27, 4, 1, 'o'},
                           {27, 5, 0x8001, 'i'}, {27, 7, 2, 'm'}, {27, 20, 4, 'm'}, {27, 66, 2, 'm'}, {27, 4, 6, 'm'},
                           // program 34: program 28 with the half-width 1024.0
                           {34, 3, 0, 'i'}, {34, 4, 1, 'o'}, {34, 5, 0x8001, 'i'}, {34, 20, 4, 'm'},
                           {34, 4, 2, 'i', 0x7FFF}, {34, 4, 0, 'i', 0xFFFE}, {34, 66, 1, 'm'}};
  for (const u8 fast : {u8{0}, u8{1}}) {
    for (const Shape& s : kShapes) {
      for (u32 seed = 1; seed <= 12; ++seed) {
        vu.fast = fast;
        const Equivalence e = RunBothWays(
            vu, [&](Vu& unit) { Lay(unit, seed * 131 + s.n * 7 + s.lights, s); }, Entry(s.program), kBudget);
        const std::string at = "program " + std::to_string(s.program) + " fast " + std::to_string(fast) + " n " +
                               std::to_string(s.n) + " lights " + std::to_string(s.lights) + " " + s.pattern +
                               " seed " + std::to_string(seed);
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
      }
    }
  }
}

// Program 12 on a header whose count is below three, which the microcode does not guard: VI11 wraps
// and the vertex loop runs 65534 + n passes over data memory (its addresses wrapping) before the
// drain; the blocks and the interpreter agree on all of it, plain and Fast.
TEST_F(FamilyCBlocks, ProgramTwelveWithFewerThanThreeVertices) {
  for (const u32 n : {0u, 2u}) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      vu.fast = fast;
      const Equivalence e = RunBothWays(
          vu,
          [&](Vu& unit) {
            Lay(unit, 50 + n, Shape{12, 5, 1, 'i'});
            unit.Quad(unit.top)[0] = (unit.Quad(unit.top)[0] & 0xFFFF0000u) | 0x8000u | n;
          },
          0x1838, 0x200000);
      EXPECT_GT(e.interpreted.pairs, 26u * 65534u) << n;
      const std::vector<std::string> differences =
          fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
      ASSERT_EQ(differences, std::vector<std::string>{}) << "n " << n << " fast " << int{fast} << "\n"
                                                         << Lines(differences);
    }
  }
}

// A budget stop before every pair of a run and its resumption (the loops re-entered through their
// Safe or FastSafe copies, the interpreter running whatever does not fit) end as one interpreted run.
TEST_F(FamilyCBlocks, AStopAtEveryPairAndItsResumptionIsOneRun) {
  const Shape kShapes[] = {{6, 4, 2, 'm'}, {6, 3, 0, 'o'}, {7, 4, 2, 'm'}, {7, 3, 0, 'o'}, {11, 4, 2, 'm'},
                           {11, 3, 0, 'o'}, {9, 4, 2, 'm'},  {9, 3, 0, 'o'},  {9, 3, 1, 'i', 0x8000},
                           {12, 4, 2, 'm'}, {12, 3, 0, 'o'}, {17, 4, 2, 'm'}, {17, 3, 1, 'i', 0x8000},
                           {28, 4, 2, 'm'}, {28, 3, 0, 'o'}, {28, 3, 1, 'i', 0x8000}, {27, 4, 2, 'm'},
                           {27, 3, 0, 'o'}, {34, 4, 2, 'm'}, {34, 3, 1, 'i', 0x8000}};
  for (const u8 fast : {u8{0}, u8{1}}) {
    vu.fast = fast;
    for (const Shape& s : kShapes) {
      const Equivalence whole = RunBothWays(vu, [&](Vu& unit) { Lay(unit, 77, s); }, Entry(s.program), kBudget);
      for (u64 stop = 1; stop < whole.interpreted.pairs; ++stop) {
        const auto prepare = [&](Vu&, VuRunState& rs) { rs.pc = Entry(s.program); };
        const Equivalence e = ContinueBothWays(
            vu, [&](Vu& unit) { Lay(unit, 300 + static_cast<u32>(stop), s); }, prepare, kBudget, nullptr, {stop});
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{})
            << "program " << s.program << " fast " << int{fast} << " n " << s.n << " stop " << stop << "\n"
            << Lines(differences);
      }
    }
  }
}

// A budget that ends at a pass boundary of a steady-loop copy (13A0E1 and 13A0FastE1 every 26 pairs,
// 16D0E1 and 16D0FastE1 every 14) stops the run there: with the limit one pair short of the
// boundary's cost (88, 40) the block runner returns with the pc of the loop's start and the run's
// pairs at the boundary, in the state the interpreter has reached after as many pairs (the flag
// updates still in flight landed on both sides: the loop copies make a pass's updates visible at
// its back edge, where the interpreter still holds them in the ring), and the run
// resumed from there (through the Safe or FastSafe copy) ends as the interpreter's whole run. The
// boundaries are where the interpreter, pair by pair, comes back to the loop's start from the
// delay slot of its back edge; nine vertices and two point lights give every program six of the
// vertex loop (its body runs N - 2 times) and eighteen of the second pass (N + 1 times a light).
TEST_F(FamilyCBlocks, ABudgetStopAtEachPassBoundaryOfTheLoopCopies) {
  using testing::vu::Capture;
  using testing::vu::CapturePackets;
  using testing::vu::RunResult;
  struct Boundary {
    u32 pc;  // the loop's start
    u64 pairs, cost;
  };
  for (const int program : kPrograms) {
    const Shape s{program, 9, 2, 'i'};
    // batches below the end of data memory (program 27's next seed: 447 lays its batch at 0x3F0)
    const u32 seed = 420 + static_cast<u32>(program) + (program == 27 ? 1 : 0);
    // One side of a run: from the batch, translated blocks on or off, run as `go` says; with `land`,
    // everything still pending is landed before the state is taken.
    const auto side = [&](u8 translated, bool land, const std::function<void(VuRunState&)>& go) {
      RunResult r;
      testing::vu::Clear(vu);
      CapturePackets(vu, r);
      Lay(vu, seed, s);
      vu.translated_on = translated;
      vu.jit_on = 0;
      VuRunState rs;
      rs.pc = Entry(program);
      {
        const VuFloatMode mode;
        go(rs);
      }
      if (land) testing::vu::LandEverything(vu);
      Capture(vu, rs.cycles, r);
      r.rs = rs;
      vu.packet_sink = nullptr;
      return r;
    };
    for (const u8 fast : {u8{0}, u8{1}}) {
      vu.fast = fast;
      std::vector<Boundary> boundaries;
      const RunResult whole = side(0, true, [&](VuRunState& rs) {
        while (!rs.stop && rs.cycles < kBudget) {
          const u32 last = rs.pc;
          vu.Interpret(rs, rs.cycles + 1);
          if (last == 0x1468 && rs.pc == 0x13A0) boundaries.push_back({0x13A0, rs.cycles, 88});
          if (last == 0x1738 && rs.pc == 0x16D0) boundaries.push_back({0x16D0, rs.cycles, 40});
        }
      });
      const auto count = [&](u32 pc) {
        return std::count_if(boundaries.begin(), boundaries.end(), [&](const Boundary& b) { return b.pc == pc; });
      };
      ASSERT_EQ(count(0x13A0), 6) << program;
      ASSERT_EQ(count(0x16D0), 18) << program;
      for (const Boundary& b : boundaries) {
        const std::string at = "program " + std::to_string(program) + " fast " + std::to_string(fast) + " boundary " +
                               std::to_string(b.pc) + " at " + std::to_string(b.pairs);
        const auto differ = [&](const RunResult& want, const RunResult& got) {
          return fast ? testing::vu::SameResultsDifferences(want, got) : testing::vu::Differences(want, got);
        };
        const RunResult interpreted = side(0, true, [&](VuRunState& rs) { vu.Interpret(rs, b.pairs); });
        bool resumed = false;
        u64 stopped_at = 0;
        u32 stopped_pc = 0;
        const RunResult stopped = side(1, true, [&](VuRunState& rs) {
          vu.RunCompiled(rs, b.pairs + b.cost - 1);
          stopped_pc = rs.pc, stopped_at = rs.cycles;
        });
        EXPECT_EQ(stopped_pc, b.pc) << at;
        ASSERT_EQ(stopped_at, b.pairs) << at;
        const std::vector<std::string> there = differ(interpreted, stopped);
        EXPECT_EQ(there, std::vector<std::string>{}) << at << "\n" << Lines(there);
        const RunResult finished = side(1, true, [&](VuRunState& rs) {
          vu.RunCompiled(rs, b.pairs + b.cost - 1);
          resumed = vu.RunCompiled(rs, kBudget);
          if (!rs.stop) vu.Interpret(rs, kBudget);
        });
        EXPECT_TRUE(resumed) << at;
        const std::vector<std::string> end = differ(whole, finished);
        ASSERT_EQ(end, std::vector<std::string>{}) << at << "\n" << Lines(end);
      }
    }
  }
}

// Every table function with an end or a branch pending on entry (its first pair the delay slot of an
// E bit or of a branch before it) runs that pair alone and leaves for the runtime: called directly,
// then the run goes on to where the interpreter takes it, against the interpreter alone.
TEST_F(FamilyCBlocks, AFirstPairAsADelaySlotIsTheInterpretersPair) {
  for (const int program : kPrograms) {
    const VuCompiled& row = Row(program);
    for (u64 i = 0; i < row.block_count; ++i) {
      for (const u8 fast : {u8{0}, u8{1}}) {
        for (const VuBlock* table :
             {fast ? row.fast_blocks : row.blocks, fast ? row.fast_safe_blocks : row.safe_blocks}) {
          for (const bool end : {true, false}) {
            vu.fast = fast;
            const u32 start = row.starts[i];
            const auto prepare = [&](Vu&, VuRunState& rs) {
              rs.pc = start;
              if (end) {
                rs.end_pending = 1;
              } else {
                rs.branch_target = Entry(program);
              }
            };
            const Equivalence e = ContinueBothWays(
                vu,
                [&](Vu& unit) {
                  Lay(unit, 23 + static_cast<u32>(i), Shape{program, 4, 1, 'm'});
                  if (FromData(program) && start != Entry(program)) Program9FlowRegisters(unit);
                },
                prepare, 400,
                table[i]);
            const std::string at = "program " + std::to_string(program) + " block " + std::to_string(start) +
                                   (fast ? " fast" : "") +
                                   (table == row.safe_blocks || table == row.fast_safe_blocks ? " safe" : "") +
                                   (end ? " end pending" : " branch pending");
            const std::vector<std::string> differences =
                fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
            ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
          }
        }
      }
    }
  }
}

// Runs resumed at a block the program's flow vouches for (0x1230, 0x13A0, 0x1660, 0x16D0) enter
// its Safe or FastSafe copy: with +Inf, -Inf and NaN patterns in the registers the plain copies
// read unclamped (VF05-VF07 and VF31; VF12 at 0x1230) they end as the interpreter's runs, and the
// blocks ran.
TEST_F(FamilyCBlocks, ResumedRunsEnterTheSafeCopies) {
  const struct {
    int program;
    u32 pc;
  } kCases[] = {{6, 0x13A0}, {6, 0x1660}, {6, 0x16D0}, {7, 0x1230}, {7, 0x13A0}, {7, 0x16D0},
                {9, 0x1230}, {9, 0x13A0}, {9, 0x1660}, {9, 0x16D0}, {11, 0x13A0}, {11, 0x1660}, {11, 0x16D0},
                {12, 0x13A0}, {12, 0x1660}, {12, 0x16D0}, {17, 0x1230}, {17, 0x13A0}, {17, 0x16D0},
                {28, 0x1230}, {28, 0x13A0}, {28, 0x1660}, {28, 0x16D0}, {27, 0x13A0}, {27, 0x1660}, {27, 0x16D0}};
  for (const u8 fast : {u8{0}, u8{1}}) {
    vu.fast = fast;
    for (const auto& c : kCases) {
      for (u32 seed = 1; seed <= 6; ++seed) {
        const auto setup = [&](Vu& unit) {
          Lay(unit, 60 + seed, Shape{c.program, 6, 2, 'm'}, false);
          if (FromData(c.program)) Program9FlowRegisters(unit);
          // what a run up to the block would leave: the pointers the block reads as the set-up sets them
          unit.regs.vi[5] = unit.top, unit.regs.vi[7] = unit.top + 5, unit.regs.vi[12] = unit.top + 0x109;
          unit.regs.vi[11] = c.pc == 0x13A0 ? 4 : 2, unit.regs.vi[13] = 6;
          unit.regs.vi[1] = 0x4A, unit.regs.vi[2] = 0x4E;
          unit.regs.vi[3] = unit.top + 0x10A;
          const u32 odd[] = {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00001u};
          for (const u32 v : {5u, 6u, 7u, 31u, 12u}) unit.regs.vf[v].u[seed % 4] = odd[(seed + v) % 4];
        };
        const auto prepare = [&](Vu&, VuRunState& rs) { rs.pc = c.pc; };
        const u64 aot = vu.aot_pairs;
        const Equivalence e = ContinueBothWays(vu, setup, prepare, kBudget);
        const std::string at = "program " + std::to_string(c.program) + " at " + std::to_string(c.pc) + " fast " +
                               std::to_string(fast) + " seed " + std::to_string(seed);
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
        EXPECT_GT(vu.aot_pairs, aot) << at;
      }
    }
  }
}

// Program 28's Safe and FastSafe copies clamp each operand its plain copies take on trust as an
// arithmetic result of an earlier block, one table row each: a run resumed at the block through
// program 28's own Safe (FastSafe) copy, called first (the runner may take another program of the
// image for a block start inside it), with an infinity or NaN pattern in that register lane
// (everything else as the program's flow leaves it) ends as the interpreter's run, which clamps
// every operand, and a register no later block writes still holds the pattern. (The loop's ADDi.w
// of vf20 from vf24 stands at 0x1400, pair 12 of the vertex loop; 0x13D0 holds the ADD of the
// ambient term.)
TEST_F(FamilyCBlocks, ProgramTwentyEightsSafeCopiesClampWhatThePlainCopiesTrust) {
  const struct {
    u32 pc;   // the block the run resumes at
    u32 vf;   // the register
    u32 lane;
    bool kept;  // no block from pc on writes the register
  } kCases[] = {
      // clang-format off
      {0x1230, 10, 2, false}, {0x1230, 11, 2, false}, {0x1230, 12, 2, false}, {0x1230, 19, 1, false},
      {0x1230, 17, 3, false}, {0x1230, 18, 0, false}, {0x1230, 18, 1, false},
      {0x13A0, 5, 0, true},   {0x13A0, 6, 1, true},   {0x13A0, 7, 3, true},   {0x13A0, 24, 3, true},
      {0x13A0, 31, 0, false}, {0x13A0, 18, 2, true},  {0x13A0, 18, 0, true},
      {0x16D0, 24, 0, true},  {0x16D0, 24, 3, true},
      // clang-format on
  };
  const u32 kOdd[] = {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00001u};
  for (const u8 fast : {u8{0}, u8{1}}) {
    vu.fast = fast;
    for (const auto& c : kCases) {
      for (u32 seed = 1; seed <= 4; ++seed) {
        const u32 odd = kOdd[(seed + c.vf) % 4];
        const auto setup = [&](Vu& unit) {
          Lay(unit, 120 + seed, Shape{28, 6, 2, 'm'}, false);
          Program9FlowRegisters(unit);
          unit.regs.vi[5] = unit.top, unit.regs.vi[7] = unit.top + 5, unit.regs.vi[12] = unit.top + 0x109;
          unit.regs.vi[11] = c.pc == 0x13A0 ? 4 : 2, unit.regs.vi[13] = 6;
          unit.regs.vi[1] = 0x4A, unit.regs.vi[2] = 0x4E;
          unit.regs.vi[3] = unit.top + 0x10A;
          for (u32 v = 1; v < 32; ++v) {
            for (u32& w : unit.regs.vf[v].u) {
              if ((w & 0x7F800000u) == 0x7F800000u) w = 0x3F800000u;
            }
          }
          unit.regs.vf[c.vf].u[c.lane] = odd;
        };
        const auto prepare = [&](Vu&, VuRunState& rs) { rs.pc = c.pc; };
        const VuBlock first = c.pc == 0x1230   ? (fast ? vu_generated::Vu1Program28Block1230FastSafe
                                                         : vu_generated::Vu1Program28Block1230Safe)
                              : c.pc == 0x13A0 ? (fast ? vu_generated::Vu1Program28Block13A0FastSafe
                                                       : vu_generated::Vu1Program28Block13A0Safe)
                                               : (fast ? vu_generated::Vu1Program28Block16D0FastSafe
                                                       : vu_generated::Vu1Program28Block16D0Safe);
        const Equivalence e = ContinueBothWays(vu, setup, prepare, kBudget, first);
        const std::string at = "at " + std::to_string(c.pc) + " vf" + std::to_string(c.vf) + "." +
                               std::to_string(c.lane) + " fast " + std::to_string(fast) + " seed " +
                               std::to_string(seed);
        const std::vector<std::string> differences =
            fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
        ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
        if (c.kept) {
          EXPECT_EQ(e.translated.vf[c.vf].u[c.lane], odd) << at;
        }
      }
    }
  }
}

// Program 28's Safe and FastSafe copies called by themselves: one pair short of the cost nothing
// changes; with the cost they run the path with the pairs and exit clock the game's code takes
// (its issue clocks worked out from the ready clocks and P at entry) and stop before their
// successor.
TEST_F(FamilyCBlocks, ProgramTwentyEightsSafeCopiesCostsPathsAndClocks) {
  using namespace vu_generated;
  enum Path { kThrough, kLoop, kFall, kLight, kNoLight, kDrain };
  const struct {
    const char* what;
    VuBlock block;
    u32 pc;
    u64 cost;
    Path path;
    u64 pairs;
    u32 pc_after;
  } kCases[] = {
      {"1230Safe", Vu1Program28Block1230Safe, 0x1230, 46, kThrough, 46, 0x13A0},
      {"1230FastSafe", Vu1Program28Block1230FastSafe, 0x1230, 46, kThrough, 46, 0x13A0},
      {"13A0Safe loop", Vu1Program28Block13A0Safe, 0x13A0, 88, kLoop, 26, 0x13A0},
      {"13A0FastSafe loop", Vu1Program28Block13A0FastSafe, 0x13A0, 88, kLoop, 26, 0x13A0},
      {"13A0Safe fall-through", Vu1Program28Block13A0Safe, 0x13A0, 88, kFall, 88, 0x1660},
      {"1660Safe a light", Vu1Program28Block1660Safe, 0x1660, 14, kLight, 14, 0x16D0},
      {"1660FastSafe no light", Vu1Program28Block1660FastSafe, 0x1660, 14, kNoLight, 7, 0x1838},
      {"16D0Safe loop", Vu1Program28Block16D0Safe, 0x16D0, 40, kLoop, 14, 0x16D0},
      {"16D0FastSafe drain", Vu1Program28Block16D0FastSafe, 0x16D0, 40, kDrain, 40, 0x1660},
  };
  for (const auto& c : kCases) {
    testing::vu::Clear(vu);
    Lay(vu, 31, Shape{28, 6, 2, 'm'}, false);
    Program9FlowRegisters(vu);
    testing::vu::RunResult sink;
    testing::vu::CapturePackets(vu, sink);
    vu.regs.vi[5] = vu.top, vu.regs.vi[7] = vu.top + 5, vu.regs.vi[12] = vu.top + 0x109, vu.regs.vi[13] = 6;
    vu.regs.vi[1] = 0x4A, vu.regs.vi[2] = 0x4E, vu.regs.vi[3] = vu.top + 0x10A;
    vu.regs.vi[11] = c.path == kLoop ? 4 : c.path == kNoLight ? 0 : c.path == kFall ? 1 : 2;
    if (c.pc == 0x16D0) vu.regs.vi[12] = c.path == kLoop ? 2 : 0;
    const u64 clock = vu.cycle;
    const auto ready = [&](u32 r, u32 l) { return std::max(vu.ready[r][l], u64{0}); };
    u64 expected = 0;
    if (c.pc == 0x1230) {
      const u64 t0 = std::max(clock, ready(23, 3));
      const u64 t1 = std::max({t0 + 1, ready(10, 2), ready(23, 0)});
      const u64 t2 = std::max({t1 + 1, ready(11, 2), ready(23, 1)});
      expected = t2 + 44;
    } else if (c.pc == 0x13A0) {
      u64 t0 = clock;
      for (u32 l = 0; l < 4; ++l) t0 = std::max({t0, ready(8, l), ready(20, l)});
      t0 = std::max(t0, ready(22, 0));
      u64 t1 = std::max({t0 + 1, ready(22, 1), ready(31, 3), vu.q_pending ? vu.q_due : 0});
      for (u32 l = 0; l < 4; ++l) t1 = std::max(t1, ready(9, l));
      u64 t2 = std::max(t1 + 1, ready(22, 2));
      for (u32 l = 0; l < 4; ++l) t2 = std::max(t2, ready(10, l));
      // the loop exit; the fall-through: t(0x1478) = t(0x13B0) + 25 (its own Q in by then),
      // t(0x1548) = t(0x1478) + 28, exit at t(0x1548) + 35
      expected = c.path == kLoop ? t2 + 24 : t2 + 25 + 28 + 35;
    } else if (c.pc == 0x1660) {
      const u64 esadd = std::max(clock + 10, vu.p_pending ? vu.p_due : 0);
      expected = c.path == kNoLight ? clock + 7 : esadd + 4;
    } else {
      u64 t0 = clock;
      for (u32 l = 0; l < 4; ++l) t0 = std::max({t0, ready(24, l), ready(27, l)});
      const u64 t1 = std::max(t0 + 1, ready(21, 3));
      u64 t2 = t1 + 1;
      for (u32 l = 0; l < 3; ++l) t2 = std::max({t2, ready(13, l), ready(25, l)});
      const u64 esadd = std::max(t2 + 6, vu.p_pending ? vu.p_due : 0);
      expected = c.path == kLoop ? esadd + 6 : esadd + 32;
    }
    VuRunState rs;
    rs.pc = c.pc;
    rs.cycles = 100;
    const auto before = testing::vu::Capture(vu, 0);
    c.block(vu, rs, 100 + c.cost - 1);
    EXPECT_EQ(testing::vu::Differences(before, testing::vu::Capture(vu, 0)), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(rs.pc, c.pc) << c.what;
    {
      const VuFloatMode mode;
      c.block(vu, rs, 100 + c.cost);
    }
    EXPECT_EQ(rs.cycles, 100 + c.pairs) << c.what;
    EXPECT_EQ(rs.pc, c.pc_after) << c.what;
    EXPECT_EQ(vu.cycle, expected) << c.what;
    EXPECT_EQ(rs.stop, c.path == kNoLight ? 1 : 0) << c.what;
    vu.packet_sink = nullptr;
  }
}

// Programs 7 and 11 cannot know what VF18 and VF24 hold (their code does not set them), so their
// plain and Fast copies of the vertex loop and the second pass clamp them: called straight from
// their Blocks and FastBlocks tables with infinities and NaN in those registers they end as the
// interpreter's run, which reads them as the largest finite float of their sign.
TEST_F(FamilyCBlocks, CopiesThatCannotKnowVf18AndVf24ClampThem) {
  const u32 kOdd[] = {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00001u};
  for (const int program : {7, 11, 12, 27}) {
    const VuCompiled& row = Row(program);
    for (u64 i = 0; i < row.block_count; ++i) {
      const u32 start = row.starts[i];
      if (start != 0x13A0 && start != 0x16D0) continue;
      for (const u8 fast : {u8{0}, u8{1}}) {
        vu.fast = fast;
        for (u32 seed = 1; seed <= 4; ++seed) {
          const auto setup = [&](Vu& unit) {
            Lay(unit, 90 + seed, Shape{program, 6, 2, 'm'}, false);
            unit.regs.vi[5] = unit.top, unit.regs.vi[7] = unit.top + 5, unit.regs.vi[12] = unit.top + 0x109;
            unit.regs.vi[11] = start == 0x13A0 ? 4 : 2, unit.regs.vi[13] = 6;
            unit.regs.vi[1] = 0x4A, unit.regs.vi[2] = 0x4E;
            unit.regs.vi[3] = unit.top + 0x10A;
            // every other register finite, as the program's flow leaves them
            for (u32 v = 1; v < 32; ++v) {
              for (u32& w : unit.regs.vf[v].u) {
                if ((w & 0x7F800000u) == 0x7F800000u) w = 0x3F800000u;
              }
            }
            for (u32 lane = 0; lane < 4; ++lane) {
              unit.regs.vf[24].u[lane] = kOdd[(seed + lane) % 4];
              if (lane == seed % 4) unit.regs.vf[18].u[lane] = kOdd[(seed + 2 * lane) % 4];
            }
          };
          const auto prepare = [&](Vu&, VuRunState& rs) { rs.pc = start; };
          const Equivalence e =
              ContinueBothWays(vu, setup, prepare, kBudget, fast ? row.fast_blocks[i] : row.blocks[i]);
          const std::string at = "program " + std::to_string(program) + " at " + std::to_string(start) + " fast " +
                                 std::to_string(fast) + " seed " + std::to_string(seed);
          const std::vector<std::string> differences =
              fast ? testing::vu::SameResultsDifferences(e.interpreted, e.translated) : e.differences;
          ASSERT_EQ(differences, std::vector<std::string>{}) << at << "\n" << Lines(differences);
        }
      }
    }
  }
}

// Program 12's first pairs entered as the delay slot of an E bit or of a taken branch: the entry
// pair's branch is not followed after an E bit and becomes the pending branch after a branch; the
// front end's first pair is XTOP alone, VI05 = TOP either way.
TEST_F(FamilyCBlocks, ProgramTwelvesFirstPairsAsDelaySlots) {
  using namespace vu_generated;
  constexpr u32 kNoBranch = 0xFFFFFFFFu;
  const struct {
    const char* what;
    VuBlock block;
    u32 pc;
    bool end;
    u32 pc_after, branch_after;
    u8 stop;
  } kCases[] = {
      {"1838 after an E bit", Vu1Program12Block1838, 0x1838, true, 0x1840, kNoBranch, 1},
      {"1838 after a branch", Vu1Program12Block1838, 0x1838, false, 0x0040, 0x12E8, 0},
      {"1838Fast after a branch", Vu1Program12Block1838Fast, 0x1838, false, 0x0040, 0x12E8, 0},
      {"12E8 after an E bit", Vu1Program12Block12E8, 0x12E8, true, 0x12F0, kNoBranch, 1},
      {"12E8 after a branch", Vu1Program12Block12E8, 0x12E8, false, 0x0040, kNoBranch, 0},
      {"12E8Fast after a branch", Vu1Program12Block12E8Fast, 0x12E8, false, 0x0040, kNoBranch, 0},
  };
  for (const auto& c : kCases) {
    testing::vu::Clear(vu);
    Lay(vu, 3, Shape{12, 4, 1, 'i'}, false);
    vu.regs.vi[5] = 0x1111;
    VuRunState rs;
    rs.pc = c.pc;
    rs.end_pending = c.end ? 1 : 0;
    rs.branch_target = c.end ? kNoBranch : 0x0040;
    {
      const VuFloatMode mode;
      c.block(vu, rs, 1000);
    }
    EXPECT_EQ(rs.pc, c.pc_after) << c.what;
    EXPECT_EQ(rs.branch_target, c.branch_after) << c.what;
    EXPECT_EQ(rs.cycles, 1u) << c.what;
    EXPECT_EQ(rs.stop, c.stop) << c.what;
    EXPECT_EQ(vu.regs.vi[5], c.pc == 0x12E8 ? vu.top : 0x1111u) << c.what;
  }
}

// Program 12's front end alone (its plain function with a limit that stops it before the first
// pass, its Fast one whose vertex-loop copy returns at once), checked against the hand-over the
// game's code makes: the counters from the header (bit 15 not counted; 0, 1 and 2 wrapping),
// the pointers from TOP (its reads wrapping at the end of data memory), the loads, vertex 0's
// transform and light terms as the ACC chains form them, I = 1.0, the clip flag cleared, VF12 from
// qword 20 ready two cycles after the block; plain and Fast leave the same values.
TEST_F(FamilyCBlocks, ProgramTwelvesFrontEndLeavesTheHandOver) {
  const struct {
    u32 header, top;
    u32 vi11;  // n - 2 in 16 bits
  } kCases[] = {{0x8005, 0x200, 3}, {0x8003, 0x200, 1}, {0x8000, 0x200, 0xFFFE}, {0x0001, 0x80, 0xFFFF},
                {0x8002, 0x3FC, 0}, {0x7FFF, 0x3FC, 0x7FFD}};
  for (const auto& c : kCases) {
    std::vector<u32> first[2];
    for (const u8 fast : {u8{0}, u8{1}}) {
      const std::string at =
          "header " + std::to_string(c.header) + " top " + std::to_string(c.top) + (fast ? " fast" : "");
      testing::vu::Clear(vu);
      Lay(vu, 5, Shape{12, 5, 1, 'i'}, false);
      // the batch moved to this TOP: vertices 0 and 1 and the header word
      Random r(c.header);
      for (u32 q = 1; q <= 6; ++q) Put(vu, c.top + q, Lanes(r, -4, 4));
      Quad h = BatchTag(5);
      h.w[0] = (h.w[0] & 0xFFFF0000u) | c.header;
      Put(vu, c.top, h);
      vu.top = c.top;
      testing::vu::LandEverything(vu);
      std::memset(vu.ready, 0, sizeof vu.ready);
      vu.packet_sink = [](const u32*, u32) {};
      const u64 c0 = vu.cycle;
      const auto lane = [&](u32 v, u32 i) { return F(vu.regs.vf[v].u[i]); };
      const auto q = [&](u32 a, u32 i) { return F(vu.Quad(c.top + a)[i]); };
      // expected, from the registers and memory before the block
      float pos[4], light[4], acc[4];
      {
        const VuFloatMode mode;
        for (u32 i = 0; i < 4; ++i) {
          float a = lane(1, i) * q(1, 0);
          a = a + lane(2, i) * q(1, 1);
          a = a + lane(3, i) * q(1, 2);
          pos[i] = a + lane(4, i) * q(1, 3);
          acc[i] = lane(5, i) * q(2, 0);
          acc[i] = acc[i] + lane(6, i) * q(2, 1);
          const float l = acc[i] + lane(7, i) * q(2, 2);
          light[i] = lane(24, i) > l ? lane(24, i) : l;
        }
      }
      const std::vector<u32> fog(vu.Quad(20), vu.Quad(20) + 4);
      VuRunState rs;
      rs.pc = 0x12E8;
      {
        const VuFloatMode mode;
        (fast ? vu_generated::Vu1Program12Block12E8Fast : vu_generated::Vu1Program12Block12E8)(vu, rs, 110);
      }
      vu.packet_sink = nullptr;
      EXPECT_EQ(rs.pc, 0x13A0u) << at;
      EXPECT_EQ(rs.cycles, 23u) << at;
      EXPECT_EQ(vu.cycle, c0 + 23) << at;
      const std::vector<u32> vi(vu.regs.vi + 1, vu.regs.vi + 14);
      const u32 n = c.header & 0x7FFF;
      EXPECT_EQ(vi, (std::vector<u32>{0, c.header, 0x8000, vu.regs.vi[4], c.top, 0, c.top + 5, 0, 0, vu.regs.vi[10],
                                      c.vi11, c.top + 0x109, n}))
          << at;
      for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(lane(31, i), pos[i]) << at << " VF31 lane " << i;
        EXPECT_EQ(lane(22, i), light[i]) << at << " VF22 lane " << i;
        EXPECT_EQ(F(vu.regs.acc.u[i]), acc[i]) << at << " ACC lane " << i;
        EXPECT_EQ(vu.regs.vf[27].u[i], vu.Quad(c.top + 3)[i]) << at;
        EXPECT_EQ(vu.regs.vf[28].u[i], vu.Quad(c.top + 4)[i]) << at;
        EXPECT_EQ(vu.regs.vf[25].u[i], vu.Quad(c.top + 5)[i]) << at;
        EXPECT_EQ(vu.regs.vf[26].u[i], vu.Quad(c.top + 6)[i]) << at;
        EXPECT_EQ(vu.regs.vf[12].u[i], fog[i]) << at;
        EXPECT_EQ(vu.ready[12][i], c0 + 25) << at << " VF12 ready";
      }
      EXPECT_EQ(vu.regs.vi[lifted::kVuI], 0x3F800000u) << at;
      EXPECT_EQ(vu.clip, 0u) << at;
      EXPECT_EQ(vu.clip_next, 0u) << at;
      if (!fast) {
        EXPECT_EQ(vu.ring_count, 0u) << at << ": the plain front end lands every flag update";
      }
      // what plain and Fast share: VF, VI, ACC, I and the clip flag
      std::vector<u32>& f = first[fast];
      f.assign(&vu.regs.vf[0].u[0], &vu.regs.vf[0].u[0] + 128);
      f.insert(f.end(), vu.regs.vi, vu.regs.vi + 16);
      f.insert(f.end(), vu.regs.acc.u, vu.regs.acc.u + 4);
      f.push_back(vu.regs.vi[lifted::kVuI]);
      f.push_back(vu.clip);
    }
    EXPECT_EQ(first[0], first[1]) << c.header;
  }
}

// The block runner takes the whole run from the entry in the plain and the Fast forms: RunCompiled
// true, every pair counted as a translated pair, the row found by its entry and code.
// Program 27's entry block waits only in its first three pairs, for the operands they read (pair
// 0x1210 VF12.x and VF23.z; 0x1218 VF10.y, VF23.x and every lane of VF27, which its SQ stores; 0x1220
// VF11.y and VF23.y): t0, t1 and t2 the issue cycles of those pairs, the unit's cycle t2 +
// 48 at 0x13A0 after its 50 pairs and VF12 (loaded at 0x1390) ready at t2 + 50. A result in flight
// on a lane those pairs do not read (VF23.w, VF10.x) delays nothing. The store at 0x1218 writes VF27
// as found to q[VI04 + 12]. Plain and Fast alike, the Fast copy stopping at 0x13A0 before its first
// pass, which needs 50 + 88.
TEST_F(FamilyCBlocks, ProgramTwentySevensEntryWaitsOnlyInItsFirstThreePairs) {
  struct Ready {
    u32 vf, lane;
    u64 ahead;  // ready this many cycles after the unit's cycle at entry
  };
  const struct {
    const char* what;
    std::vector<Ready> ready;
    u64 t2;  // from the entry cycle
  } kCases[] = {
      {"nothing in flight", {}, 2},
      {"VF12.x three on", {{12, 0, 3}}, 5},
      {"VF23.z two on", {{23, 2, 2}}, 4},
      {"VF27.w three on", {{27, 3, 3}}, 4},
      {"VF23.x two on", {{23, 0, 2}}, 3},
      {"VF11.y three on", {{11, 1, 3}}, 3},
      {"VF23.y two on", {{23, 1, 2}}, 2},
      {"VF23.w three on: not read before pair four", {{23, 3, 3}}, 2},
      {"VF10.x three on: not read by the first pairs", {{10, 0, 3}}, 2},
      {"VF12.x one, VF10.y and VF11.y three on", {{12, 0, 1}, {10, 1, 3}, {11, 1, 3}}, 4},
  };
  for (const VuBlock block : {vu_generated::Vu1Program27Block1210, vu_generated::Vu1Program27Block1210Fast}) {
    const bool fast = block == vu_generated::Vu1Program27Block1210Fast;
    for (const auto& c : kCases) {
      const std::string at = std::string(c.what) + (fast ? " fast" : "");
      testing::vu::Clear(vu);
      Lay(vu, 31, Shape{27, 4, 1, 'i'}, false);
      testing::vu::LandEverything(vu);
      std::memset(vu.ready, 0, sizeof vu.ready);
      const u64 entry = vu.cycle;
      for (const Ready& r : c.ready) vu.ready[r.vf][r.lane] = entry + r.ahead;
      const u32 vi04 = vu.regs.vi[4];
      const std::vector<u32> vf27(vu.regs.vf[27].u, vu.regs.vf[27].u + 4);
      vu.packet_sink = [](const u32*, u32) {};
      VuRunState rs;
      rs.pc = 0x1210;
      rs.cycles = 100;
      {
        const VuFloatMode mode;
        block(vu, rs, 100 + 137);
      }
      vu.packet_sink = nullptr;
      EXPECT_EQ(rs.pc, 0x13A0u) << at;
      EXPECT_EQ(rs.cycles, 150u) << at;
      EXPECT_EQ(vu.cycle, entry + c.t2 + 48) << at;
      for (u32 lane = 0; lane < 4; ++lane)
        EXPECT_EQ(vu.ready[12][lane], entry + c.t2 + 50) << at << " VF12 lane " << lane;
      EXPECT_EQ(std::vector<u32>(vu.Quad(vi04 + 12), vu.Quad(vi04 + 12) + 4), vf27) << at;
    }
  }
}

// Program 28's set-up block on its full path (q[7].w = 1.0, four lights), run alone (the limit
// stops the set-up 0x1230 it tail-calls): 70 pairs, the unit's cycle 71 on, the lights turned by the
// object matrix's 3x3 part with its off-diagonal elements negated (not its transpose), the colours
// copied, qword 77 left to block 0x1230. The values tell the turn from its transpose: the
// axes o0 = (0, 1, 0), o1 = (0, 0, 1), o2 = (1, 0, 0) with t = 0 turn a light at (1, 0, 0) into
// (0, -1, 0) (the transpose would give (0, 0, 1)); a light at the translation gives (0, 0, 0) and
// keeps its w, whatever the matrix. Plain and Fast alike.
TEST_F(FamilyCBlocks, ProgramTwentyEightsSetUpTurnsTheLightsByTheNegatedAxes) {
  const struct {
    const char* what;
    Quad o[4];     // qwords 4-7
    Quad light0;   // qword 65
    float want[4]; // qword 74
  } kCases[] = {
      // clang-format off
      {"permuted axes, light on x", {Floats(0, 1, 0, 0), Floats(0, 0, 1, 0), Floats(1, 0, 0, 0), Floats(0, 0, 0, 1)},
       Floats(1, 0, 0, 0.5f), {0, -1, 0, 0.5f}},
      {"light at the translation",
       {Floats(0.6f, -0.8f, 0.1f, 0), Floats(0.3f, 0.2f, -0.9f, 0), Floats(-0.5f, 0.4f, 0.7f, 0), Floats(5, -3, 2, 1)},
       Floats(5, -3, 2, 0.25f), {0, 0, 0, 0.25f}},
      // clang-format on
  };
  for (const VuBlock block : {vu_generated::Vu1Program28Block1000, vu_generated::Vu1Program28Block1000Fast}) {
    const bool fast = block == vu_generated::Vu1Program28Block1000Fast;
    for (const auto& c : kCases) {
      const std::string at = std::string(c.what) + (fast ? " fast" : "");
      testing::vu::Clear(vu);
      Lay(vu, 37, Shape{28, 4, 4, 'i'}, false);
      testing::vu::LandEverything(vu);
      for (u32 i = 0; i < 4; ++i) Put(vu, 4 + i, c.o[i]);
      Put(vu, 65, c.light0);
      const std::vector<u32> q77(vu.Quad(77), vu.Quad(77) + 4);
      const u64 entry = vu.cycle;
      vu.packet_sink = [](const u32*, u32) {};
      VuRunState rs;
      rs.pc = 0x1000;
      rs.cycles = 100;
      {
        const VuFloatMode mode;
        block(vu, rs, 100 + 70 + 45);
      }
      vu.packet_sink = nullptr;
      EXPECT_EQ(rs.pc, 0x1230u) << at;
      EXPECT_EQ(rs.cycles, 170u) << at;
      EXPECT_EQ(vu.cycle, entry + 71) << at;
      for (u32 l = 0; l < 4; ++l) EXPECT_EQ(F(vu.Quad(74)[l]), c.want[l]) << at << " lane " << l;
      for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(std::vector<u32>(vu.Quad(78 + k), vu.Quad(78 + k) + 4),
                  std::vector<u32>(vu.Quad(69 + k), vu.Quad(69 + k) + 4))
            << at << " colour " << k;
      }
      EXPECT_EQ(std::vector<u32>(vu.Quad(77), vu.Quad(77) + 4), q77) << at;
      EXPECT_EQ(std::vector<u32>(vu.Quad(73), vu.Quad(73) + 4), std::vector<u32>(vu.Quad(64), vu.Quad(64) + 4)) << at;
    }
  }
}

// The Fast entry blocks of programs 28 and 27 do no MAC or status work on any path: with nothing in
// the ring at entry, the visible MAC and status flags, their newest values and the ring are as they
// were, while the clip flag is what the interpreter leaves (the sweep compares it); the plain copies
// on the same paths do change them.
TEST_F(FamilyCBlocks, TheFastEntryBlocksLeaveMacAndStatusAlone) {
  using namespace vu_generated;
  const struct {
    const char* what;
    VuBlock plain, fast;
    Shape shape;
    u32 pc;
    u64 limit;
  } kCases[] = {
      {"1000: ended at once", Vu1Program28Block1000, Vu1Program28Block1000Fast, {28, 4, 1, 'i', 0xFFFE}, 0x1000, 70},
      {"1000: light set-up skipped", Vu1Program28Block1000, Vu1Program28Block1000Fast, {28, 4, 0, 'i'}, 0x1000, 72},
      {"1000: full", Vu1Program28Block1000, Vu1Program28Block1000Fast, {28, 4, 4, 'i'}, 0x1000, 115},
      {"1210: to 0x13A0", Vu1Program27Block1210, Vu1Program27Block1210Fast, {27, 4, 1, 'i'}, 0x1210, 137},
  };
  for (const auto& c : kCases) {
    for (const bool fast : {false, true}) {
      const std::string at = std::string(c.what) + (fast ? " fast" : "");
      testing::vu::Clear(vu);
      Lay(vu, 43, c.shape, false);
      testing::vu::LandEverything(vu);
      vu.mac = vu.mac_next = 0xA5A5, vu.status = vu.status_next = 0xFC0;
      vu.packet_sink = [](const u32*, u32) {};
      VuRunState rs;
      rs.pc = c.pc;
      {
        const VuFloatMode mode;
        (fast ? c.fast : c.plain)(vu, rs, c.limit);
      }
      vu.packet_sink = nullptr;
      EXPECT_GT(rs.cycles, 0u) << at;
      const bool untouched = vu.mac == 0xA5A5 && vu.mac_next == 0xA5A5 && vu.status == 0xFC0 &&
                             vu.status_next == 0xFC0 && vu.ring_count == 0;
      EXPECT_EQ(untouched, fast) << at << " mac " << vu.mac << " status " << vu.status << " ring " << vu.ring_count;
    }
  }
}

TEST_F(FamilyCBlocks, TheBlocksRun) {
  for (const int program : kPrograms) {
    for (const u8 fast : {u8{0}, u8{1}}) {
      testing::vu::Clear(vu);
      Lay(vu, 9, Shape{program, 10, 2, 'i'}, false);
      vu.fast = fast;
      const u64 aot = vu.aot_pairs;
      VuRunState rs;
      rs.pc = Entry(program);
      const VuFloatMode mode;
      EXPECT_TRUE(vu.RunCompiled(rs, kBudget));
      EXPECT_EQ(rs.stop, 1);
      EXPECT_EQ(rs.pc, 0x1838u);
      EXPECT_EQ(vu.aot_pairs - aot, rs.cycles);
      EXPECT_EQ(vu.last_row, &Row(program));
      EXPECT_EQ(vu.kicks, FromData(program) ? 3u : 2u);
    }
  }
}

}  // namespace
}  // namespace zo2zori
