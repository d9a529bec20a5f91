// GIF decoding: tags split across runs, REGLIST, ADC, PRE, the field-mode Y offset, Q per tag,
// draw runs; and the strongest check of the feed: one GIF stream cut five ways (one call,
// random runs, quadwords, words, split mode) gives the same work and the same final state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "tests/gs/gs_kit.h"

namespace zo2zori {
namespace {

using testing::gs_kit::Float;
using testing::gs_kit::Gif;
using testing::gs_kit::Recorder;
using testing::gs_kit::Regs;
using testing::gs_kit::StateText;

constexpr u32 kNoAddress = 0xFFFFFFFFu;

// ---------------------------------------------------------------------------------------------
// The stream cut five ways.

struct Op {
  enum Kind { kWords, kPrivileged, kRegister, kNative } kind;
  int path = 0;
  std::vector<u32> words;
  u32 reg = 0;
  u64 value = 0;
};

enum class Cut { kWhole, kRandom, kQword, kWord };

std::vector<u32> Noise(u32 words, u32 seed) {
  std::mt19937 rng(seed);
  std::vector<u32> w(words);
  for (u32& x : w) x = rng();
  return w;
}

std::vector<Op> Stream() {
  std::vector<Op> ops;
  auto words = [&](int path, const Gif& g) { ops.push_back({Op::kWords, path, g.w}); };
  auto priv = [&](u32 address, u64 value) { ops.push_back({Op::kPrivileged, 0, {}, address, value}); };
  auto reg = [&](u32 r, u64 value) { ops.push_back({Op::kRegister, 0, {}, r, value}); };

  // Drawing state, then a host-to-local upload whose IMAGE data runs two quadwords past the
  // rectangle (dropped), and one fed by HWREG.
  Gif setup;
  setup.AD({{0x1A, 1},
            {0x18, 0x7F00ull | 0x7E80ull << 32},
            {0x19, 0x100ull | 0x200ull << 32},
            {0x4C, 0x00A0000Aull},
            {0x40, 0x01DF000001FF0000ull},
            {0x3B, 0x0000008000000080ull},
            {0x3D, 0x123456},
            {0x49, 1},
            {0x06, 0x0000000154000000ull},
            {0x50, 0x0000000100000000ull | 0x1000ull << 32},
            {0x51, 0},
            {0x52, 8 | 5ull << 32},
            {0x53, 0}});
  words(3, setup);
  Gif image;
  image.TagQ(12, 2, 0, 0);
  const std::vector<u32> noise = Noise(48, 7);
  image.w.insert(image.w.end(), noise.begin(), noise.end());
  words(3, image);
  // An 8-bit texture whose CLUT comes from the uploaded pixels.
  Gif clut;
  clut.AD({{0x07, 19ull << 20 | 0x1000ull << 37 | 1ull << 61}});
  words(3, clut);
  priv(0x12000020, 0);
  priv(0x12000070, 0x1400);
  priv(0x12001000, 0x55);  // CSR: not stored

  // Path 1: a triangle list set by PRE, RGBAQ ST XYZ2, twelve loops (a draw run).
  Gif tris;
  tris.TagQ(12, 0, 3, Regs({1, 2, 5}), false, true, 0x13);
  for (u32 i = 0; i < 12; ++i) {
    tris.Rgbaq(i, 2 * i, 3 * i, 0x80)
        .St(0.5f * i, 0.25f, 1.0f + i)
        .Xyz2(0x8000 + 16 * i, 0x8000 + 32 * (i % 3), 100 + i);
  }
  words(1, tris);
  // Path 2: a strip with one ADC vertex and fog, XYZF2.
  Gif strip;
  strip.TagQ(7, 0, 3, Regs({1, 10, 4}), false, true, 0x04);
  for (u32 i = 0; i < 7; ++i)
    strip.Rgbaq(9, 8, 7, 6).Fog(i * 30).Xyzf2(0x8010 + i * 64, 0x8100 - i * 16, 0x1000 + i, i, i == 3);
  words(2, strip);
  // Path 3: REGLIST with three registers a loop (points), the last high half unused.
  Gif reglist;
  reglist.TagQ(3, 1, 3, Regs({0, 1, 5}));
  const u64 values[9] = {0, 0x11223344, 0x00000010'80008000ull, 0, 0x55667788, 0x00000020'80108010ull,
                         0, 0x99AABBCC, 0x00000030'80208020ull};
  for (int i = 0; i < 9; i += 2) reglist.Q(values[i], i + 1 < 9 ? values[i + 1] : 0xDEADBEEFull);
  words(3, reglist);
  // Path 1: a fan of six vertices with UV.
  Gif fan;
  fan.TagQ(6, 0, 2, Regs({3, 5}), false, true, 0x105);
  for (u32 i = 0; i < 6; ++i) fan.Uv(16 * i, 32 * i).Xyz2(0x8000 + 100 * i, 0x8000 + 50 * (i & 1), 7);
  words(1, fan);
  // Path 3: sprites with a NOP descriptor and FOG between their corners.
  Gif sprites;
  sprites.TagQ(4, 0, 5, Regs({1, 3, 4, 15, 4}), false, true, 0x16);
  for (u32 i = 0; i < 4; ++i) {
    sprites.Rgbaq(1, 2, 3, 4)
        .Uv(i, i)
        .Xyzf2(0x8000 + i * 256, 0x8000, 5, 1)
        .Fog(0)
        .Xyzf2(0x8100 + i * 256, 0x8200, 6, 2);
  }
  words(3, sprites);
  // Path 3: HWREG upload of four pixels in two writes.
  Gif hw;
  hw.AD({{0x50, 0x2000ull << 32 | 0x0001ull << 48}, {0x51, 0}, {0x52, 4 | 1ull << 32}, {0x53, 0},
         {0x54, 0x2222222211111111ull}, {0x54, 0x4444444433333333ull}});
  words(3, hw);
  reg(0x45, 1);
  reg(0x05, 0x00000040'80408040ull);
  // Path 2: sixteen descriptors (NREG 0), two loops of four triangles' worth of vertices.
  Gif wide;
  wide.AD({{0x00, 0x03}});
  wide.TagQ(2, 0, 0, Regs({1, 5, 5, 5, 1, 5, 5, 5, 1, 5, 5, 5, 1, 5, 5, 5}));
  for (u32 l = 0; l < 2; ++l) {
    for (u32 t = 0; t < 4; ++t) {
      wide.Rgbaq(l, t, 0, 0);
      for (u32 v = 0; v < 3; ++v) wide.Xyz2(0x8000 + 16 * (t + v), 0x8000 + 16 * v + l, l * 10 + t);
    }
  }
  words(2, wide);
  // A tag with NLOOP 0, a native packet, then attributes from PRMODE in context 2.
  Gif empty;
  empty.TagQ(0, 0, 1, 0xE, true);
  words(1, empty);
  ops.push_back({Op::kNative, 0, {0, 11, 12, ~0u, ~0u, 15, 16, 17}});
  Gif ctx2;
  ctx2.AD({{0x1A, 0}, {0x1B, 0x218}, {0x00, 0x03}});
  ctx2.TagQ(3, 0, 2, Regs({1, 5}));
  for (u32 i = 0; i < 3; ++i) ctx2.Rgbaq(0xF0, 0xE0, 0xD0, i).Xyz2(0x100 + 16 * i, 0x200 + 16 * (i & 1), 9);
  ctx2.AD({{0x1A, 1}});
  words(3, ctx2);
  // A long triangle list, ST RGBAQ XYZ2.
  Gif big;
  big.TagQ(300, 0, 3, Regs({2, 1, 5}), true, true, 0x1B);
  for (u32 i = 0; i < 300; ++i) {
    big.St(0.01f * i, 0.02f * i, 1.0f)
        .Rgbaq(i & 0xFF, (i >> 8) & 0xFF, 1, 2)
        .Xyz2(0x8000 + 8 * i, 0x8000 + (i % 7) * 16, i);
  }
  words(3, big);
  return ops;
}

void FeedStream(const std::vector<Op>& ops, Cut cut) {
  std::mt19937 rng(1234);
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::kPrivileged:
        GsPrivileged(op.reg, op.value);
        continue;
      case Op::kRegister:
        GsRegister(op.reg, op.value);
        continue;
      case Op::kNative:
        GsNative(op.words.data(), static_cast<u32>(op.words.size()));
        continue;
      case Op::kWords:
        break;
    }
    const u32* w = op.words.data();
    const u32 n = static_cast<u32>(op.words.size());
    switch (cut) {
      case Cut::kWhole:
        GsWords(op.path, w, n, kNoAddress);
        break;
      case Cut::kRandom:
        for (u32 at = 0; at < n;) {
          const u32 k = std::min<u32>(n - at, 1 + rng() % 61);
          GsWords(op.path, w + at, k, kNoAddress);
          at += k;
        }
        break;
      case Cut::kQword:
        for (u32 at = 0; at < n; at += 4) {
          GsQword(op.path, w[at] | static_cast<u64>(w[at + 1]) << 32, w[at + 2] | static_cast<u64>(w[at + 3]) << 32);
        }
        break;
      case Cut::kWord:
        for (u32 at = 0; at < n; ++at) GsWord(op.path, w[at]);
        break;
    }
  }
}

struct Outcome {
  std::vector<std::string> events;
  std::string state;
  u64 draw_calls = 0;
  u64 run_calls = 0;
};

// mode: 0 inline (no GS thread), 1 single, 2 split.
Outcome RunStream(int mode, Cut cut) {
  testing::ResetRuntime();
  testing::SetGsSplit(mode == 2 ? 1 : 0);
  Recorder rec;
  rec.Install(gs::TheGs(), true);
  if (mode != 0) StartGsThread();
  FeedStream(Stream(), cut);
  SyncGs();
  StopGsThread();
  Outcome out{rec.events, StateText(gs::TheGs()), rec.draw_calls, rec.run_calls};
  testing::ResetRuntime();
  return out;
}

TEST(GsChunking, EveryCutAndBothModesGiveTheSameWorkAndState) {
  const Outcome reference = RunStream(1, Cut::kWhole);
  // The reference itself used draw runs and single draws, moved image data and drew.
  EXPECT_GT(reference.run_calls, 3u);
  EXPECT_GE(reference.draw_calls, 3u);
  EXPECT_GT(reference.events.size(), 100u);
  const struct {
    const char* name;
    int mode;
    Cut cut;
  } cases[] = {
      // clang-format off
      {"inline, one call", 0, Cut::kWhole},   {"single, random runs", 1, Cut::kRandom},
      {"single, quadwords", 1, Cut::kQword},  {"single, words", 1, Cut::kWord},
      {"split, one call", 2, Cut::kWhole},    {"split, random runs", 2, Cut::kRandom},
      {"split, quadwords", 2, Cut::kQword},   {"split, words", 2, Cut::kWord},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = RunStream(c.mode, c.cut);
    ASSERT_EQ(o.events.size(), reference.events.size());
    for (size_t i = 0; i < o.events.size(); ++i) ASSERT_EQ(o.events[i], reference.events[i]) << "event " << i;
    EXPECT_EQ(o.state, reference.state);
    if (c.cut == Cut::kWord || c.cut == Cut::kQword || c.mode == 2) {
      EXPECT_EQ(o.run_calls, 0u);
    }
  }
}

// Trace lines: written by the GS thread in single mode, carried through the back ring in split
// mode; the same text in the same order.
std::string TraceOf(bool split) {
  testing::ResetRuntime();
  testing::SetGsSplit(split ? 1 : 0);
  FILE* file = std::tmpfile();
  gs::Gs& g = gs::TheGs();
  g.software_drawing = false;
  g.trace_file = file;
  g.trace_on = true;
  StartGsThread();
  Gif p;
  p.AD({{0x18, 0x100 | 0x200ull << 32}, {0x00, 0}});
  p.TagQ(2, 0, 2, Regs({1, 5}), true).Rgbaq(1, 2, 3, 4).Xyz2(0x180, 0x240, 9).Rgbaq(5, 6, 7, 8).Xyz2(0x190, 0x250, 10);
  GsWords(3, p.w.data(), static_cast<u32>(p.w.size()), kNoAddress);
  GsRegister(0x7E, 0xE);
  StopGsThread();
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  testing::ResetRuntime();
  return text;
}

TEST(GsTrace, SplitModeTracesAsSingleModeDoes) {
  const std::string single = TraceOf(false);
  EXPECT_EQ(single.rfind("[gs] tag path 3 nloop 2 eop 0 pre 0 prim 0 flg 0 nreg 1 regs 000000000000000E\n"
                         "[gs] xyoffset_1 (16, 32)\n"
                         "[gs] tag path 3 nloop 2 eop 1 pre 0 prim 0 flg 0 nreg 2 regs 0000000000000051\n"
                         "[gs] prim 0 tex0 tbp 0 tbw 0 psm 00 1x1 cbp 0 cpsm 0 csm 0 csa 0 cld 0 | (8.0,4.0)-(8.0,4.0)",
                         0),
            0u)
      << single;
  EXPECT_NE(single.find("[gs] PC effect E\n"), std::string::npos);
  EXPECT_EQ(TraceOf(true), single);
}

// ---------------------------------------------------------------------------------------------
// The tables of single cases, decoded on the calling thread.

class GifDecoding : public ::testing::Test {
 protected:
  void SetUp() override { rec.Install(gs::TheGs(), false); }
  gs::Gs& G() { return gs::TheGs(); }
  std::vector<std::string> Draws() const {
    std::vector<std::string> d;
    for (const std::string& e : rec.events) {
      if (e[0] == 'D') d.push_back(e);
    }
    return d;
  }
  Recorder rec;
};

TEST_F(GifDecoding, ATagSplitAcrossRunsDecodesAsInOne) {
  Gif g;
  g.TagQ(2, 0, 1, 0xE).Q(0x1234, 0x3B).Q(0x77, 0x3D);
  GsWords(3, g.w.data(), 2, kNoAddress);
  EXPECT_EQ(G().gif.tags[3], 0u);
  GsWords(3, g.w.data() + 2, 2, kNoAddress);
  EXPECT_EQ(G().gif.tags[3], 1u);
  GsWords(3, g.w.data() + 4, 5, kNoAddress);
  GsWords(3, g.w.data() + 9, 3, kNoAddress);
  EXPECT_EQ(G().texa, 0x1234u);
  EXPECT_EQ(G().fogcol, 0x77u);
  EXPECT_EQ(G().gif.paths[3].loops_left, 0u);
  EXPECT_EQ(G().gif.paths[3].staged_count, 0u);
}

TEST_F(GifDecoding, ReglistWithAnOddRegisterCountIgnoresTheLastHighHalf) {
  // REGLIST descriptors name registers 0x0-0xF: TEX0_1 (6), CLAMP_1 (8) and FOG (10).
  Gif g;
  g.TagQ(1, 1, 3, Regs({6, 8, 10})).Q(0x1000, 0x2000).Q(0xAB00000000000000ull, 0x9999);
  // A second tag proves the quadword count: 2 quadwords of data, then a tag.
  g.AD({{0x3B, 5}});
  GsWords(3, g.w.data(), static_cast<u32>(g.w.size()), kNoAddress);
  EXPECT_EQ(G().contexts[0].tex0, 0x1000u);
  EXPECT_EQ(G().contexts[0].clamp, 0x2000u);
  EXPECT_EQ(G().gif.fog, 0xABu);
  EXPECT_EQ(G().texa, 5u);
  EXPECT_EQ(G().gif.register_writes[6], 1u);
  EXPECT_EQ(G().gif.register_writes[8], 1u);
  EXPECT_EQ(G().gif.register_writes[10], 1u);
  EXPECT_EQ(G().gif.tags[3], 2u);
}

TEST_F(GifDecoding, AdcQueuesWithoutDrawingAndTheStripGoesOn) {
  Gif g;
  g.TagQ(4, 0, 1, Regs({5}), false, true, 0x04);
  g.Xyz2(0x10, 0x10, 1).Xyz2(0x20, 0x10, 2).Xyz2(0x30, 0x20, 3, true).Xyz2(0x40, 0x20, 4);
  GsWords(3, g.w.data(), static_cast<u32>(g.w.size()), kNoAddress);
  const std::vector<std::string> d = Draws();
  ASSERT_EQ(d.size(), 1u);  // v0 v1 v2 (ADC) draws nothing; v1 v2 v3 draws
  EXPECT_NE(d[0].find("z2 "), std::string::npos);
  EXPECT_NE(d[0].find("z3 "), std::string::npos);
  EXPECT_NE(d[0].find("z4 "), std::string::npos);
  EXPECT_EQ(G().gif.register_writes[gs::kXyz3], 1u);
  EXPECT_EQ(G().gif.register_writes[gs::kXyz2], 3u);
}

TEST_F(GifDecoding, PreWritesPrimOnlyInPackedMode) {
  const struct {
    u32 flg;
    bool written;
  } rows[] = {{0, true}, {1, false}, {2, false}};
  for (const auto& r : rows) {
    testing::ResetRuntime();
    Gif g;
    g.TagQ(0, r.flg, 1, 0xE, false, true, 0x1F3);
    GsWords(3, g.w.data(), 4, kNoAddress);
    EXPECT_EQ(gs::TheGs().prim, r.written ? 0x1F3u : 0u) << "FLG " << r.flg;
    EXPECT_EQ(gs::TheGs().gif.register_writes[0], r.written ? 1u : 0u) << "FLG " << r.flg;
  }
}

TEST_F(GifDecoding, FieldModeDropsTheYOffsetFractionUnlessHalfOffsetIsSet) {
  const struct {
    u64 smode2;
    bool half;
    float y;
  } rows[] = {
      {3, false, (0x8100 - 0x8000) / 16.0f},
      {3, true, (0x8100 - 0x8008) / 16.0f},
      {1, false, (0x8100 - 0x8008) / 16.0f},
  };
  for (const auto& r : rows) {
    if (r.half) setenv("ZO2ZORI_HALF_OFFSET", "", 1);
    testing::ResetRuntime();
    Recorder local;
    local.Install(gs::TheGs(), false);
    GsPrivileged(0x12000020, r.smode2);
    Gif g;
    g.AD({{0x18, 0x100ull | 0x8008ull << 32}, {0x00, 0}, {0x05, 0x8100ull << 16 | 0x180}});
    GsWords(3, g.w.data(), static_cast<u32>(g.w.size()), kNoAddress);
    unsetenv("ZO2ZORI_HALF_OFFSET");
    EXPECT_EQ(gs::TheGs().vertices[0].y, r.y) << "SMODE2 " << r.smode2 << " half " << r.half;
    EXPECT_EQ(gs::TheGs().vertices[0].x, (0x180 - 0x100) / 16.0f);
  }
  testing::ResetRuntime();
}

TEST_F(GifDecoding, QIsOneAgainAtEveryTag) {
  G().Apply(0x00, 3);  // triangles: the two vertices stay queued
  Gif g;
  g.TagQ(1, 0, 3, Regs({2, 1, 13})).St(1.0f, 2.0f, 4.0f).Rgbaq(1, 2, 3, 4).Xyz2(0, 0, 0);
  g.TagQ(1, 0, 2, Regs({1, 13})).Rgbaq(5, 6, 7, 8).Xyz2(0, 0, 0);
  GsWords(3, g.w.data(), static_cast<u32>(g.w.size()), kNoAddress);
  EXPECT_EQ(G().vertices[0].q, 4.0f);
  EXPECT_EQ(G().vertices[1].q, 1.0f);
  EXPECT_EQ(G().vertices[1].r, 5u);
}

// Also with a path nibble above 3 (a ring record keeps four bits of it): the run takes the path
// state of its low two bits, as every other step of the decoder does.
TEST_F(GifDecoding, ADrawRunOverAFanOfSixGivesFourTrianglesFromTheFirstVertex) {
  for (int path : {3, 7}) {
    SCOPED_TRACE(path);
    testing::ResetRuntime();
    Recorder local;
    local.Install(G(), true);
    Gif g;
    g.TagQ(6, 0, 1, Regs({5}), false, true, 0x05);
    for (u32 i = 0; i < 6; ++i) g.Xyz2(16 * i, 16 * (i & 1), 100 + i);
    std::vector<gs::Vertex> seen;
    u32 per_prim = 0, prims = 0;
    G().draw_run_hook = [&](const gs::Gs::DrawRunCall& c) {
      per_prim = c.per_prim;
      prims = c.prims;
      seen.assign(c.vertices, c.vertices + c.per_prim * c.prims);
    };
    GsWords(path, g.w.data(), static_cast<u32>(g.w.size()), kNoAddress);
    ASSERT_EQ(per_prim, 3u);
    ASSERT_EQ(prims, 4u);
    for (u32 p = 0; p < 4; ++p) {
      EXPECT_EQ(seen[3 * p].z, 100u);
      EXPECT_EQ(seen[3 * p + 1].z, 101 + p);
      EXPECT_EQ(seen[3 * p + 2].z, 102 + p);
    }
    EXPECT_EQ(G().draws, 4u);
    EXPECT_EQ(local.draw_calls, 0u);
    EXPECT_EQ(G().vertex_count, 2u);  // the fan goes on: its first and last vertex stay
  }
  testing::ResetRuntime();
}

TEST_F(GifDecoding, RunsThatCannotBeTakenWholeGoVertexByVertex) {
  const struct {
    const char* name;
    u32 nloop;
    u64 regs;
    u32 nreg;
    bool software;
    const char* fast_run;
  } rows[] = {
      {"a run of one loop", 1, Regs({5, 5, 5}), 3, false, nullptr},
      {"a PRIM descriptor", 3, Regs({0, 5, 5, 5}), 4, false, nullptr},
      {"an A+D descriptor", 3, Regs({14, 5, 5, 5}), 4, false, nullptr},
      {"the software rasteriser draws", 3, Regs({5, 5, 5}), 3, true, nullptr},
      {"ZO2ZORI_GS_FAST_RUN=0", 3, Regs({5, 5, 5}), 3, false, "0"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.fast_run != nullptr) setenv("ZO2ZORI_GS_FAST_RUN", r.fast_run, 1);
    testing::ResetRuntime();
    Recorder local;
    local.Install(gs::TheGs(), true);
    gs::TheGs().software_drawing = r.software;
    Gif g;
    g.AD({{0x00, 0x03}});
    g.TagQ(r.nloop, 0, r.nreg, r.regs);
    for (u32 l = 0; l < r.nloop; ++l) {
      for (u32 i = 0; i < r.nreg; ++i) {
        const u32 d = static_cast<u32>(r.regs >> (4 * i)) & 15;
        if (d == 0) g.Q(0x03, 0);
        else if (d == 14) g.Q(0x80, 0x3B);
        else g.Xyz2(16 * i, 16 * l, i);
      }
    }
    GsWords(3, g.w.data(), static_cast<u32>(g.w.size()), kNoAddress);
    unsetenv("ZO2ZORI_GS_FAST_RUN");
    EXPECT_EQ(local.run_calls, 0u);
    EXPECT_EQ(local.draw_calls, r.nloop);
  }
  testing::ResetRuntime();
}

TEST_F(GifDecoding, ImageDataGoesToTheTransferInBulkAndIsCounted) {
  Gif g;
  g.AD({{0x50, 0x0000ull << 32 | 1ull << 48}, {0x51, 0}, {0x52, 4 | 2ull << 32}, {0x53, 0}});
  g.TagQ(2, 2, 0, 0).Words4(1, 2, 3, 4).Words4(5, 6, 7, 8);
  int completed = 0;
  G().transferred_hook = [&] { ++completed; };
  GsWords(3, g.w.data(), static_cast<u32>(g.w.size()), kNoAddress);
  EXPECT_EQ(G().gif.image_quadwords, 2u);
  EXPECT_EQ(G().transfer_count, 2u);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(G().memory.Read(0, 1, 3, 0, 0), 4u);
  EXPECT_EQ(G().memory.Read(0, 1, 3, 1, 0), 8u);
  ASSERT_EQ(rec.image.size(), 32u);
}

TEST_F(GifDecoding, WordSourcesFollowTheGuestAddresses) {
  Gif g;
  g.TagQ(1, 0, 2, Regs({1, 5})).Rgbaq(1, 2, 3, 4).Xyz2(0, 0, 0);
  GsWords(3, g.w.data(), static_cast<u32>(g.w.size()), 0x100000);
  EXPECT_EQ(G().gif.colour_source, 0x100000u + 16 + 12);
  EXPECT_EQ(G().gif.word_source, 0x100000u + 32 + 12);
}

}  // namespace
}  // namespace zo2zori
