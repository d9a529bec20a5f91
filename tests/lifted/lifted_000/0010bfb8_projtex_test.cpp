// Tests of the projected-texture mesh renderer of the draw-primitive slice (generated/guest/
// lifted_000/0010bfb8.cpp): the set-up packet and the projection matrix, the near test of small
// parts, the scratchpad path's screen test, texture coordinates, strips collected in packets of
// at most 4096 bytes, and the direct path of parts of more than 512 vertices with one packet a
// strip. The VU0 matrix routines are stand-ins that do the routines' work; the
// expected arrays and packets come from a small model of the projection over values whose
// products, sums and quotients are exact, with the EE's rounding toward zero where one is not
// (the 1 / (100 s) of the texture scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRender = 0x0010E218;
constexpr u32 kBuffer0 = 0x70002000, kBuffer1 = 0x70003000;
constexpr u32 kObject = 0x00500000, kCentre = 0x00501000, kParts = 0x00510000, kMeshes = 0x00520000,
              kVertices = 0x00600000, kStrips = 0x00700000;
constexpr u32 kSmall = 0x70000000;
constexpr u32 kFrame = kTestSp - 0x1A0;
// The size whose 100 s and 50 s come out as 128.0 and 64.0 under rounding toward zero: the float
// just above 1.28 (1.28000009 x 100 = 128.000009).
constexpr u32 kSize = 0x3FA3D70B;
constexpr std::array<u32, 4> kRgbaq = {0x80, 0x60, 0x40, 0x3F800000};
constexpr std::array<float, 3> kVf31 = {1.5f, 2.5f, 3.5f};  // vf31's lanes x, y, z on entry

using Words = std::array<u32, 4>;
Words GuestQuad(u32 at) { return {Get32(at), Get32(at + 4), Get32(at + 8), Get32(at + 12)}; }

struct Vtx {
  float x, y, z, w;
};
struct PartSpec {
  std::vector<Vtx> v;
  std::vector<std::vector<u16>> strips;
};

// A unit node matrix for every part; the view matrix a translation by (2048, 2048, 4096) in
// homogeneous coordinates, so that a vertex (x, y, z, w) lands at pixel (x / w + 2048, ...).
void PutModel(const std::vector<PartSpec>& parts) {
  Put16(kObject + 4, static_cast<u16>(parts.size()));
  Put32(kObject + 8, kMeshes);
  Put32(kObject + 160, kParts);
  const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2048, 2048, 4096, 1};
  for (u32 k = 0; k < 16; ++k) {
    PutF32(game::kFrameWorldToScreen + 4 * k, view[k]);
    PutF32(game::kBaseMatrix + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
  }
  PutWords(game::kStripColour, {kRgbaq[0], kRgbaq[1], kRgbaq[2], kRgbaq[3]});
  u32 vertices = kVertices, strips = kStrips;
  for (u32 i = 0; i < parts.size(); ++i) {
    const PartSpec& p = parts[i];
    const u32 part = kParts + 256 * i, mesh = kMeshes + 80 * i;
    for (u32 k = 0; k < 16; ++k) PutF32(part + 64 + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
    Put16(mesh + 0x30, static_cast<u16>(p.strips.size()));
    Put32(mesh + 0x34, strips);
    Put16(mesh + 0x38, static_cast<u16>(p.v.size()));
    Put32(mesh + 0x3C, vertices);
    for (const Vtx& q : p.v) {
      PutF32(vertices, q.x);
      PutF32(vertices + 4, q.y);
      PutF32(vertices + 8, q.z);
      PutF32(vertices + 12, q.w);
      vertices += 16;
    }
    for (const std::vector<u16>& s : p.strips) {
      Poison(strips, 32 * static_cast<u32>(s.size() + 1), 0x5A);
      Put16(strips, static_cast<u16>(s.size()));
      strips += 32;
      for (u16 k : s) {
        Put16(strips, k);
        strips += 32;
      }
    }
  }
}

// ---- the model ----

// A double brought to single precision toward zero, as the EE's arithmetic does.
float TowardZero(double d) {
  float f = static_cast<float>(d);
  if (std::fabs(static_cast<double>(f)) > std::fabs(d)) f = std::nextafter(f, 0.0f);
  return f;
}

struct Expected {
  Words pos;     // the position entry
  Words q;       // the Q-array entry
  bool flagged;  // ADC set in the position array
  bool screen;   // flagged by the projection's depth and range test
  bool counted;  // counted by the scratchpad path's screen test
};

// One vertex of a part with P = (px, py, pz): the screen position of the view above with the
// depth bias, Q = 1 / w, the texture coordinates (x - px w + 64) / 128 and (z - pz w + 64) / 128.
// large: the direct path's tests and Q-array rules instead of the scratchpad path's.
Expected Model(const Vtx& v, float px, float pz, float bias, bool large) {
  const double hw = v.w;
  const double q = TowardZero(1.0 / hw);
  const double sx = TowardZero((v.x + 2048.0 * hw) * q), sy = TowardZero((v.y + 2048.0 * hw) * q);
  const double sz = TowardZero((v.z + (4096.0 + bias) * hw) * q), sw = TowardZero(hw * q);
  const i32 x = static_cast<i32>(std::trunc(sx * 16)), y = static_cast<i32>(std::trunc(sy * 16));
  const i32 z = static_cast<i32>(std::trunc(sz * 16)), f = static_cast<i32>(std::trunc(sw * 16));
  Expected e{};
  e.flagged = z < 0 || z >= 0x1000000 || x < 0 || x > 0xFFFF || y < 0 || y > 0xFFFF;
  e.counted = e.flagged || x < 0x6B60 || x > 0x94A0 || y < 0x77E0 || y > 0x8820;
  e.pos = {static_cast<u32>(x), static_cast<u32>(y), static_cast<u32>(z),
           static_cast<u32>(f) | (e.flagged ? 0x8000u : 0u)};
  e.q = {Bits(kVf31[0]), Bits(kVf31[1]), Bits(kVf31[2]), Bits(static_cast<float>(q))};
  e.screen = e.flagged;
  if (e.flagged) return e;
  const float tx = v.x - px * v.w, ty = v.y - 5.0f * v.w, tz = v.z - pz * v.w;
  const float u = static_cast<float>((tx + 64.0) / 128.0), t = static_cast<float>((tz + 64.0) / 128.0);
  const float s = TowardZero(u * q), tt = TowardZero(t * q);
  const bool off = large ? (u < -1 || u > 2 || t < -1 || t > 2) : (s < -1 || s > 2 || tt < -1 || tt > 2);
  if (off) {
    e.pos[3] |= 0x8000;
    e.counted = true;
  }
  if (off && !large) {
    e.q = {Bits(tx), Bits(ty), Bits(tz), Bits(v.w)};
  } else {
    e.q = {Bits(s), Bits(tt), Bits(static_cast<float>(q)), Bits(v.w)};
  }
  e.flagged = e.flagged || off;
  return e;
}

// The packet of one strip: its tag, then per vertex the Q entry, the colour and the position
// with ADC when it or one of the two before it is flagged.
void AppendStrip(std::vector<u32>& out, const std::vector<u16>& s, const std::vector<Expected>& m) {
  out.insert(out.end(), {static_cast<u32>(s.size()) | 0x8000, 0x302A4000, 0x412, 0});
  for (size_t k = 0; k < s.size(); ++k) {
    bool adc = false;
    for (size_t j = k >= 2 ? k - 2 : 0; j <= k; ++j) adc |= m[s[j]].flagged;
    const Expected& e = m[s[k]];
    out.insert(out.end(), e.q.begin(), e.q.end());
    out.insert(out.end(), kRgbaq.begin(), kRgbaq.end());
    out.insert(out.end(), {e.pos[0], e.pos[1], e.pos[2], e.pos[3] | (adc ? 0x8000u : 0u)});
  }
}

// ---- running the renderer ----

struct RenderRun {
  RecordList<u32> heads;
  GuestResult r;
  std::vector<std::array<u32, 2>> send_floats;  // f20 and f21 at each send
};

void AddStandIns(StandIns& s, std::vector<std::array<u32, 2>>& send_floats) {
  s.Add(game::kCopyQuadword, [](Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 k = 0; k < 16; k += 4) Put32(to + k, Get32(from + k));
  });
  s.Add(game::kTranslate, [](Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
    const u32 add = static_cast<u32>(c.gpr[lifted::kA2]);
    for (u32 k = 0; k < 64; k += 4) Put32(to + k, Get32(from + k));
    for (u32 k = 0; k < 3; ++k) PutF32(to + 48 + 4 * k, GetF32(from + 48 + 4 * k) + GetF32(add + 4 * k));
  });
  s.Add(game::kRigidInverse, [](Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
    float m[16], out[16];
    for (u32 k = 0; k < 16; ++k) m[k] = GetF32(from + 4 * k);
    for (u32 r = 0; r < 3; ++r) {
      for (u32 k = 0; k < 3; ++k) out[4 * r + k] = m[4 * k + r];
      out[4 * r + 3] = 0;
      out[12 + r] = -(m[12] * m[4 * r] + m[13] * m[4 * r + 1] + m[14] * m[4 * r + 2]);
    }
    out[15] = m[15];
    for (u32 k = 0; k < 16; ++k) PutF32(to + 4 * k, out[k]);
  });
  s.Add(game::kProduct, [](Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), b = static_cast<u32>(c.gpr[lifted::kA1]);
    const u32 a = static_cast<u32>(c.gpr[lifted::kA2]);
    float out[16];
    for (u32 r = 0; r < 4; ++r) {
      for (u32 k = 0; k < 4; ++k) {
        float sum = 0;
        for (u32 j = 0; j < 4; ++j) sum += GetF32(a + 16 * r + 4 * j) * GetF32(b + 16 * j + 4 * k);
        out[4 * r + k] = sum;
      }
    }
    for (u32 k = 0; k < 16; ++k) PutF32(to + 4 * k, out[k]);
  });
  s.Capture(game::kProduct, {StandIns::At(kFrame + 0xCC, 4)});
  s.Add(game::kLoadMatrixRegisters, [](Context& c) {
    const u32 at = static_cast<u32>(c.gpr[lifted::kA0]);
    for (u32 r = 0; r < 4; ++r) {
      for (u32 k = 0; k < 4; ++k) c.vf[1 + r].u[k] = Get32(at + 16 * r + 4 * k);
    }
  });
  s.Capture(game::kLoadMatrixRegisters, {StandIns::AtRegister(lifted::kA0, 64)});
  s.Add(game::kGifSend, [&send_floats](Context& c) { send_floats.push_back({c.fpr[20], c.fpr[21]}); });
  s.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 4096)});
}

// The buffer pair with the given index and P = (px, 5, pz, 1) at kCentre + 16.
void PutRun(float px, float pz, u32 index) {
  Put32(game::kBufferIndex, index);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  PutWords(kCentre + 16, {Bits(px), Bits(5.0f), Bits(pz), Bits(1.0f)});
}

// The renderer run with PutRun's data, the size kSize and the given depth bias.
RenderRun Render(StandIns& s, float px, float pz, float bias = 0.0f, u32 index = 0) {
  PutRun(px, pz, index);
  RenderRun run;
  AddStandIns(s, run.send_floats);
  Context ctx = NewGuestContext();
  for (u32 k = 0; k < 3; ++k) ctx.vf[31].f[k] = kVf31[k];
  LoopHeads heads(ctx);
  SetArgs(ctx, {kObject, kCentre});
  ctx.fpr[12] = kSize;
  ctx.fpr[13] = Bits(bias);
  run.r = CallGuest(ctx, kRender, Returns::kWord);
  run.heads = heads.Heads();
  return run;
}

std::vector<u32> Sent(const StandIns& s, size_t call) {
  const RecordedCall& c = s.Calls(game::kGifSend)[call];
  std::vector<u32> w;
  const std::vector<u8>& b = c.windows[0];
  for (u32 i = 0; i < 16 * static_cast<u32>(c.Arg(1)); i += 4)
    w.push_back(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | u32{b[i + 3]} << 24);
  return w;
}

size_t Count(const RecordList<u32>& heads, u32 head) {
  return static_cast<size_t>(std::count(heads.begin(), heads.end(), head));
}

struct Table {
  Table() {
    AddGameRow(table, kRender);
    table.Register();
  }
  GuestTable table;
};

// ---- tests ----

TEST(ProjectedTexture, SetsUpItsTextureAndProjectionMatrixAndReturnsWithNoParts) {
  for (u32 index : {0u, 1u}) {
    SCOPED_TRACE(index);
    Table t;
    StandIns s;
    PutModel({});
    Poison(0x70002000, 0x2000);
    const RenderRun run = Render(s, 10.0f, -20.0f, 0.0f, index);
    EXPECT_EQ(run.r.Word(), 0);
    ASSERT_TRUE(CallsAre(s, {game::kCopyQuadword, game::kGifSend, game::kTranslate, game::kRigidInverse}));
    const RecordedCall& copy = s.Calls(game::kCopyQuadword)[0];
    EXPECT_EQ(copy.Ra(), 0x10E28Cu);
    EXPECT_EQ(copy.Arg(0), kFrame + 0x90);
    EXPECT_EQ(copy.Arg(1), kCentre + 16);
    const RecordedCall& send = s.Calls(game::kGifSend)[0];
    EXPECT_EQ(send.Ra(), 0x10E384u);
    EXPECT_EQ(send.Arg(0), index == 0 ? kBuffer0 : kBuffer1);
    EXPECT_EQ(send.Arg(1), 4u);
    EXPECT_EQ(Sent(s, 0), (std::vector<u32>{0x8003, 0x10004000, 0xE, 0, 0x60, 0, 0x14, 0, 0x20213B40, 0x8007F406,
                                            0x06, 0, 5, 0, 0x08, 0}));
    // f20 = 50 s and f21 = 1 / (100 s) are set before the send.
    EXPECT_EQ(run.send_floats[0], (std::array<u32, 2>{0x42800000, 0x3C000000}));
    const RecordedCall& translate = s.Calls(game::kTranslate)[0];
    EXPECT_EQ(translate.Ra(), 0x10E3B0u);
    EXPECT_EQ(translate.Arg(0), kFrame);
    EXPECT_EQ(translate.Arg(1), game::kBaseMatrix);
    EXPECT_EQ(translate.Arg(2), kCentre + 16);
    EXPECT_EQ(s.Calls(game::kRigidInverse)[0].Ra(), 0x10E3BCu);
    EXPECT_EQ(s.Calls(game::kRigidInverse)[0].Arg(0), kFrame);
    EXPECT_EQ(s.Calls(game::kRigidInverse)[0].Arg(1), kFrame);
    EXPECT_EQ(Get32(game::kBufferIndex), index == 0 ? 1u : 0u);
    // The frame as the set-up leaves it: the projection matrix (the unit matrix moved by -P),
    // the colour, P, the tag templates, the object, the other buffer, the caller's f20-f22.
    std::vector<u32> matrix;
    for (u32 k = 0; k < 16; ++k) matrix.push_back(Get32(kFrame + 4 * k));
    EXPECT_EQ(matrix, (std::vector<u32>{Bits(1), 0, 0, 0, 0, Bits(1), 0, 0, 0, 0, Bits(1), 0, Bits(-10.0f), Bits(-5.0f),
                                        Bits(20.0f), Bits(1)}));
    EXPECT_EQ(GuestQuad(kFrame + 0x80), (Words{kRgbaq[0], kRgbaq[1], kRgbaq[2], kRgbaq[3]}));
    EXPECT_EQ(GuestQuad(kFrame + 0x90), (Words{Bits(10.0f), Bits(5.0f), Bits(-20.0f), Bits(1.0f)}));
    EXPECT_EQ(Get32(kFrame + 0xA4), 0x302A4000u);
    EXPECT_EQ(Get32(kFrame + 0xA8), 0x412u);
    EXPECT_EQ(GuestQuad(kFrame + 0xB0), (Words{0x8003, 0x10004000, 0xE, 0}));
    EXPECT_EQ(Get32(kFrame + 0xC0), kObject);
    EXPECT_EQ(Get32(kFrame + 0xC4), index == 0 ? kBuffer1 : kBuffer0);
    EXPECT_EQ(Get32(kFrame + 0x180), 0x4B000014u);  // the caller's f20, f21, f22 (the canaries)
    EXPECT_EQ(Get32(kFrame + 0x188), 0x4B000015u);
    EXPECT_EQ(Get32(kFrame + 0x190), 0x4B000016u);
    EXPECT_TRUE(run.heads.empty());
    // Nothing past the set-up packet is written into either buffer.
    EXPECT_EQ(Get32((index == 0 ? kBuffer0 : kBuffer1) + 0x40), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(index == 0 ? kBuffer1 : kBuffer0), 0xCDCDCDCDu);
  }
}

// Seven vertices (two groups of three and one single) around P = (10, 5, -20): the screen test,
// the texture-coordinate culls and one strip of five with its ADC window.
TEST(ProjectedTexture, SmallPartProjectsTestsAndSendsItsStripFromTheOtherBuffer) {
  Table t;
  StandIns s;
  // clang-format off
  const std::vector<Vtx> v = {
      {10, 0, -20, 1},        // at P, inside the window
      {200, 0, -20, 1},       // inside the window; S = (190 + 64) / 128
      {-330, -130, -20, 1},   // the window's corner 0x6B60, 0x77E0; S < -1.0: culled
      {10, 131, -20, 1},      // Y 0x8830: counted, not flagged
      {10, 0, 1044480, 1},    // Z 0x1000000: flagged
      {10.0f, 0, 172, 1},     // T = (192 + 64) / 128 = 2.0: kept
      {10, 0, 172.25f, 1},    // T = 2.0019...: culled by the texture pass
  };
  // clang-format on
  const std::vector<u16> strip = {0, 4, 1, 5, 0};
  PutModel({PartSpec{v, {strip}}});
  Poison(0x70000000, 0x4000);
  PutRun(10.0f, -20.0f, 0);
  const MemorySnapshot snapshot({{kObject, 0x2000},
                                 {kParts, 0x200},
                                 {kMeshes, 0x100},
                                 {kVertices, 0x100},
                                 {kStrips, 0x100},
                                 {game::kFrameWorldToScreen, 64},
                                 {game::kBaseMatrix, 64},
                                 {game::kStripColour, 16},
                                 {game::kShadowChains, 0x100},
                                 {0x70000000, 0x4000},
                                 {game::kStq - 0x100, 0x200},
                                 {game::kScreenLarge, 0x100},
                                 {kFrame - 0x40, 0x1E0}});
  const RenderRun run = Render(s, 10.0f, -20.0f, 0.0f);
  // What changed: the index word, the work area and the Q array of seven vertices, the set-up
  // packet and the strip packet, and the frame's slots (not the save slot at +0xd0).
  EXPECT_EQ(snapshot.ChangesOutside({{game::kBufferIndex, 4}, {kSmall, 16 * 7}, {game::kStq, 16 * 7}, {kBuffer0, 0x40},
                                     {kBuffer1, 16 + 48 * 5}, {kFrame, 0xD0}, {kFrame + 0x180, 4},
                                     {kFrame + 0x188, 4}, {kFrame + 0x190, 4}}),
            "");
  std::vector<Expected> m;
  for (const Vtx& q : v) m.push_back(Model(q, 10.0f, -20.0f, 0.0f, false));
  EXPECT_TRUE(m[4].screen && m[2].flagged && !m[2].screen && m[3].counted && !m[3].flagged && m[6].flagged &&
              !m[5].flagged);
  for (u32 j = 0; j < v.size(); ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(GuestQuad(kSmall + 16 * j), m[j].pos);
    EXPECT_EQ(GuestQuad(game::kStq + 16 * j), m[j].q);
  }
  EXPECT_EQ(Get32(kSmall + 16 * 7), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kStq + 16 * 7), 0u);
  ASSERT_TRUE(CallsAre(s, {game::kCopyQuadword, game::kGifSend, game::kTranslate, game::kRigidInverse, game::kProduct,
                           game::kLoadMatrixRegisters, game::kLoadMatrixRegisters, game::kLoadMatrixRegisters,
                           game::kGifSend}));
  const auto& product = s.Calls(game::kProduct)[0];
  EXPECT_EQ(product.Ra(), 0x10E414u);
  EXPECT_EQ(product.Arg(0), kFrame + 0x40);
  EXPECT_EQ(product.Arg(1), game::kFrameWorldToScreen);
  EXPECT_EQ(product.Arg(2), kParts + 64);
  const auto& loads = s.Calls(game::kLoadMatrixRegisters);
  EXPECT_EQ(loads[0].Ra(), 0x10E438u);
  EXPECT_EQ(loads[0].Arg(0), kFrame + 0x40);
  EXPECT_EQ(loads[1].Ra(), 0x10E464u);
  EXPECT_EQ(loads[1].Arg(0), kParts + 64);
  EXPECT_EQ(loads[2].Ra(), 0x10E5C8u);
  EXPECT_EQ(loads[2].Arg(0), kFrame + 0x40);
  const RecordedCall& send = s.Calls(game::kGifSend)[1];
  EXPECT_EQ(send.Ra(), 0x10EB80u);
  EXPECT_EQ(send.Arg(0), kBuffer1);
  EXPECT_EQ(send.Arg(1), 1u + 3 * 5);
  std::vector<u32> want;
  AppendStrip(want, strip, m);
  EXPECT_EQ(Sent(s, 1), want);
  // Only the second vertex is flagged: the packet copies of the second, third and fourth carry
  // ADC; the arrays keep only the vertices' own.
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(want[4 + 12 * k + 11] & 0x8000, k >= 1 && k <= 3 ? 0x8000u : 0u) << k;
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  EXPECT_EQ(Get32(kFrame + 0xC4), kBuffer0);
  EXPECT_EQ(Get32(kFrame + 0xCC), 1u);
  EXPECT_EQ(run.heads, (std::vector<u32>{0x10E3E0, 0x10E480, 0x10E480, 0x10E508, 0x10E578, 0x10E578, 0x10E578, 0x10E578,
                                         0x10E578, 0x10E578, 0x10E578, 0x10E5F0, 0x10E5F0, 0x10E810, 0x10E980, 0x10E980,
                                         0x10E980, 0x10E980, 0x10E980, 0x10E980, 0x10E980, 0x10EA34, 0x10EA90, 0x10EAD0,
                                         0x10EAD0, 0x10EAD0, 0x10EAD0, 0x10EAD0, 0x10EBA8}));
}

TEST(ProjectedTexture, TheNearTestAndTheCulledCountDecideWhetherASmallPartIsDrawn) {
  struct Case {
    const char* name;
    std::vector<Vtx> v;
    bool projected, sent;
    std::vector<u32> extra_heads;  // heads of the texture culls and the skip exits
  };
  // P = (0, 5, 0): (12, 16) lies at d = 400 exactly, (12, 15.99) just inside.
  const Vtx far{12, 0, 16, 1}, near_{12, 0, 15.99f, 1}, above{0, 900, 0, 1};
  const Vtx low{0, 131, 0, 1}, centre{0, 0, 0, 1}, off{-2049, 0, 0, 1};
  // clang-format off
  const Case cases[] = {
      {"all at d = 400", {far, far, far}, false, false, {}},
      {"one just inside", {far, near_, far}, true, true, {}},
      {"y is ignored", {far, above, far}, true, true, {}},
      {"every vertex below the window", {low, low, low, low}, true, false, {0x10E8D0, 0x10F148}},
      {"c = K - 1", {low, low, low, centre}, true, true, {}},
      {"a single vertex off the GS range", {low, low, centre, off}, true, true, {0x10E89C}},
      {"S and T culls", {centre, {200, 0, 0, 1}, {0, 0, 200, 1}, {-200, 0, 0, 1}, {0, 0, -200, 1}}, true, true,
       {0x10EA38, 0x10EA34, 0x10EA3C}},
      // (-96, 0, 0, 1/8) lies outside the window (counted) and has u = -0.25 but S = -2.0 (culled
      // and counted again): c = K with the centre drawable, so nothing is sent.
      {"a vertex counted twice", {centre, {200, 0, 0, 1}, {0, 0, 200, 1}, {-200, 0, 0, 1}, {0, 0, -200, 1},
        {-96, 0, 0, 0.125f}}, true, false, {0x10EA38, 0x10EA34, 0x10EA3C, 0x10F148}},
      // u = 0.5 but Q = 8: S = 4.0 culls; the scratchpad path tests S, not u.
      {"every vertex culled by S", {{0, 0, 0, 0.125f}, {0, 0, 0, 0.125f}, {0, 0, 0, 0.125f}}, true, false,
       {0x10EA38, 0x10EA38, 0x10EA38, 0x10F148}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Table t;
    StandIns s;
    PutModel({PartSpec{k.v, {{0, 1, 2}}}});
    Poison(0x70000000, 0x4000);
    const RenderRun run = Render(s, 0.0f, 0.0f);
    EXPECT_EQ(s.Calls(game::kGifSend).size(), k.sent ? 2u : 1u);
    EXPECT_EQ(Get32(game::kBufferIndex), k.sent ? 0u : 1u);
    EXPECT_EQ(Get32(kFrame + 0xC4), k.sent ? kBuffer0 : kBuffer1);
    EXPECT_EQ(Count(run.heads, 0x10E5F0) != 0, k.projected);
    for (u32 head : {0x10EA34u, 0x10EA38u, 0x10EA3Cu, 0x10F148u, 0x10E89Cu, 0x10E8D0u}) {
      EXPECT_EQ(Count(run.heads, head),
                static_cast<size_t>(std::count(k.extra_heads.begin(), k.extra_heads.end(), head)))
          << std::hex << head;
    }
    if (k.projected) {
      for (u32 j = 0; j < k.v.size(); ++j)
        EXPECT_EQ(GuestQuad(kSmall + 16 * j), Model(k.v[j], 0, 0, 0, false).pos) << j;
    } else {
      // The pre-transform's world positions stay in the scratchpad.
      EXPECT_EQ(GuestQuad(kSmall), (Words{Bits(12), Bits(0), Bits(16), Bits(1)}));
    }
  }
}

// Strips 30, 30, 20 and n: with n = 4 the fourth ends the buffer at start + 0x1000 exactly
// ((ptr - B) + 48 n = 0xFF0), with n = 5 it goes into a packet of its own; a last strip of one
// vertex follows.
TEST(ProjectedTexture, SmallPartStripsShareAPacketUpTo4096Bytes) {
  for (u16 fourth : {u16{4}, u16{5}}) {
    SCOPED_TRACE(fourth);
    Table t;
    StandIns s;
    const std::vector<Vtx> v = {{0, 0, 0, 1}, {16, 0, 0, 1}, {0, 16, 0, 1}};
    auto strip = [](u16 n) {
      std::vector<u16> out;
      for (u16 k = 0; k < n; ++k) out.push_back(k % 3);
      return out;
    };
    const std::vector<std::vector<u16>> strips = {strip(30), strip(30), strip(20), strip(fourth), strip(1)};
    PutModel({PartSpec{v, strips}});
    const RenderRun run = Render(s, 0.0f, 0.0f);
    std::vector<Expected> m;
    for (const Vtx& q : v) m.push_back(Model(q, 0, 0, 0, false));
    std::vector<std::vector<u32>> packets(2);
    const size_t split = fourth == 4 ? 4 : 3;
    for (size_t k = 0; k < 5; ++k) AppendStrip(packets[k < split ? 0 : 1], strips[k], m);
    ASSERT_EQ(s.Calls(game::kGifSend).size(), 1 + packets.size());
    for (size_t p = 0; p < packets.size(); ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(s.Calls(game::kGifSend)[1 + p].Arg(0), p % 2 == 0 ? kBuffer1 : kBuffer0);
      EXPECT_EQ(Sent(s, 1 + p), packets[p]);
    }
    EXPECT_EQ(s.Calls(game::kGifSend)[1].Arg(1), fourth == 4 ? 256u : 243u);
    EXPECT_EQ(s.Calls(game::kGifSend)[2].Arg(1), fourth == 4 ? 4u : 20u);
    EXPECT_EQ(Count(run.heads, 0x10EA90), 2u);  // the first strip and the one after the send
    EXPECT_EQ(Count(run.heads, 0x10EA94), 3u);
    EXPECT_EQ(Count(run.heads, 0x10EAD0), 81u + fourth);
  }
}

// A part of K vertices on a line of the screen, every one drawable; the cases set some.
std::vector<Vtx> LargeVertices(u32 k) {
  std::vector<Vtx> v;
  for (u32 j = 0; j < k; ++j) v.push_back({static_cast<float>(j % 40) - 20.0f, static_cast<float>(j / 40), 0, 1});
  return v;
}

TEST(ProjectedTexture, LargePartsTakeTheDirectPathWithOnePacketAStrip) {
  for (u32 k : {513u, 514u}) {
    SCOPED_TRACE(k);
    Table t;
    StandIns s;
    std::vector<Vtx> v = LargeVertices(k);
    v[1] = {0, 0, 1048575.9375f - 4096.0f, 1};                      // Z 0xFFFFFF: passes
    v[2] = {0, 0, 1048576.0f - 4096.0f, 1};                           // Z 0x1000000: flagged
    v[3] = {0, 0, -4097.0f, 1};                                       // negative Z: flagged
    v[4] = {-2049.0f, 0, 0, 1};                                       // X -16: flagged
    v[5] = {0, 2048.0f, 0, 1};                                        // Y 0x10000: flagged
    v[6] = {-2048.0f, 2047.9375f, 0, 1};                              // X 0, Y 0xFFFF: passes
    v[7] = {-192.0f, 0, 0, 1};                                        // u = -1.0: kept
    v[8] = {192.00003f, 0, 0, 1};                                     // u = 2.0000002: flagged
    v[9] = {100.0f, 0, 0, 2};                                         // Q 0.5, outside the window: drawn
    v[10] = {0, 0, 0, 0.125f};                                        // u = 0.5, S = 4.0: kept (u is tested)
    v[k - 1] = {0, 0, -192.0f, 1};                                    // v = -1.0: kept
    const std::vector<std::vector<u16>> strips = {{0, 2, 1, 6, 7}, {8, 9, 10}, {static_cast<u16>(k - 1), 11, 12, 13}};
    PutModel({PartSpec{v, strips}});
    const RenderRun run = Render(s, 0.0f, 0.0f);
    std::vector<Expected> m;
    for (const Vtx& q : v) m.push_back(Model(q, 0, 0, 0, true));
    EXPECT_EQ(m[1].pos[2], 0xFFFFFFu);
    EXPECT_EQ(m[6].pos[0], 0u);
    EXPECT_EQ(m[6].pos[1], 0xFFFFu);
    EXPECT_FALSE(m[9].counted);
    EXPECT_EQ(m[9].pos[0], 0x8320u);
    const std::vector<bool> screen = {false, false, true, true, true, true, false, false, false, false, false};
    const std::vector<bool> flags = {false, true, true, true, true, true, true, false, true, false, false};
    EXPECT_EQ(m[10].q[0], Bits(4.0f));
    for (u32 j = 0; j < flags.size(); ++j) {
      EXPECT_EQ(m[j].screen, screen[j]) << j;
      EXPECT_EQ(m[j].flagged, flags[j]) << j;
    }
    for (u32 j = 0; j < k; ++j) {
      SCOPED_TRACE(j);
      EXPECT_EQ(GuestQuad(game::kScreenLarge + 16 * j), m[j].pos);
      EXPECT_EQ(GuestQuad(game::kStq + 16 * j), m[j].q);
    }
    EXPECT_EQ(Get32(game::kScreenLarge + 16 * k), 0u);
    EXPECT_EQ(Get32(0x70000000), 0u);  // the scratchpad work area is not used
    ASSERT_TRUE(CallsAre(s, {game::kCopyQuadword, game::kGifSend, game::kTranslate, game::kRigidInverse, game::kProduct,
                             game::kLoadMatrixRegisters, game::kGifSend, game::kGifSend, game::kGifSend}));
    for (size_t p = 0; p < 3; ++p) {
      SCOPED_TRACE(p);
      const RecordedCall& send = s.Calls(game::kGifSend)[1 + p];
      EXPECT_EQ(send.Ra(), 0x10F124u);
      EXPECT_EQ(send.Arg(0), p % 2 == 0 ? kBuffer1 : kBuffer0);
      EXPECT_EQ(send.Arg(1), 1 + 3 * strips[p].size());
      std::vector<u32> want;
      AppendStrip(want, strips[p], m);
      EXPECT_EQ(Sent(s, 1 + p), want);
    }
    EXPECT_EQ(Get32(game::kBufferIndex), 0u);
    EXPECT_EQ(Get32(kFrame + 0xC4), kBuffer0);
    EXPECT_EQ(Get32(kFrame + 0xCC), 1u);
    EXPECT_EQ(Get32(kFrame + 0xD0), game::kStq);  // the register save slot
    EXPECT_EQ(Count(run.heads, 0x10EC08), 171u);
    EXPECT_EQ(Count(run.heads, 0x10EDE8), k - 513);
    EXPECT_EQ(Count(run.heads, 0x10EF30), k);
    EXPECT_EQ(Count(run.heads, 0x10F058), 3u);
    EXPECT_EQ(Count(run.heads, 0x10F098), 12u);
    EXPECT_EQ(Count(run.heads, 0x10E480) + Count(run.heads, 0x10E578) + Count(run.heads, 0x10F148), 0u);
    EXPECT_EQ(run.heads.front(), 0x10E3E0u);
    EXPECT_EQ(run.heads.size(), 1 + 171 + (k - 513) + k + 3 + 12);
  }
}

TEST(ProjectedTexture, APartOf512VerticesStillTakesTheScratchpadPath) {
  Table t;
  StandIns s;
  const std::vector<Vtx> v = LargeVertices(512);
  PutModel({PartSpec{v, {{0, 1, 2}, {509, 510, 511}}}});
  const RenderRun run = Render(s, 0.0f, 0.0f);
  EXPECT_EQ(Count(run.heads, 0x10E480), 170u);
  EXPECT_EQ(Count(run.heads, 0x10E508), 2u);
  EXPECT_EQ(Count(run.heads, 0x10E578), 512u);
  EXPECT_EQ(Count(run.heads, 0x10E5F0), 170u);
  EXPECT_EQ(Count(run.heads, 0x10E810), 2u);
  EXPECT_EQ(Count(run.heads, 0x10EC08), 0u);
  EXPECT_EQ(GuestQuad(kSmall + 16 * 511), Model(v[511], 0, 0, 0, false).pos);
  EXPECT_EQ(Get32(game::kScreenLarge), 0u);
  ASSERT_EQ(s.Calls(game::kGifSend).size(), 2u);  // both strips in one packet
  EXPECT_EQ(s.Calls(game::kGifSend)[1].Arg(1), 2u * (1 + 3 * 3));
}

TEST(ProjectedTexture, ALargePartWithEveryVertexFlaggedSendsNothing) {
  Table t;
  StandIns s;
  std::vector<Vtx> v = LargeVertices(600);
  for (Vtx& q : v) q.z = -5000.0f;
  PutModel({PartSpec{v, {{0, 1, 2}}}});
  const RenderRun run = Render(s, 0.0f, 0.0f);
  EXPECT_TRUE(CallsAre(s, {game::kCopyQuadword, game::kGifSend, game::kTranslate, game::kRigidInverse, game::kProduct,
                           game::kLoadMatrixRegisters}));
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  EXPECT_EQ(Count(run.heads, 0x10EF30), 600u);
  EXPECT_EQ(Count(run.heads, 0x10F058), 0u);
  // A vertex flagged by the projection keeps vf31's lanes and its Q.
  EXPECT_EQ(GuestQuad(game::kStq + 16 * 599), (Words{Bits(kVf31[0]), Bits(kVf31[1]), Bits(kVf31[2]), Bits(1.0f)}));
}

// A small part, a large one and a small one: the depth bias goes onto each part's combined
// matrix once, sp + 0xcc counts the parts, and each part begins in the buffer the last send
// left current.
TEST(ProjectedTexture, PartsInARowGetTheDepthBiasOnceAndContinueInTheCurrentBuffer) {
  Table t;
  StandIns s;
  const std::vector<Vtx> small = {{0, 0, 0, 1}, {16, 0, 0, 1}, {0, 16, 0, 1}};
  const std::vector<Vtx> large = LargeVertices(520);
  PutModel({PartSpec{small, {{0, 1, 2}}}, PartSpec{large, {{0, 1, 2}, {3, 4, 5}}}, PartSpec{small, {{2, 1, 0}}}});
  const RenderRun run = Render(s, 0.0f, 0.0f, 8.0f);
  ASSERT_EQ(s.Calls(game::kProduct).size(), 3u);
  for (u32 i = 1; i < 3; ++i) {
    const std::vector<u8>& next = s.Calls(game::kProduct)[i].windows[0];  // sp + 0xcc as part i begins
    EXPECT_EQ(next[0] | next[1] << 8 | next[2] << 16 | next[3] << 24, static_cast<int>(i));
  }
  const auto& loads = s.Calls(game::kLoadMatrixRegisters);
  ASSERT_EQ(loads.size(), 3u + 1u + 3u);
  for (size_t l : {size_t{0}, size_t{2}, size_t{3}, size_t{4}, size_t{6}}) {
    SCOPED_TRACE(l);
    const std::vector<u8>& w = loads[l].windows[0];
    float z;
    std::memcpy(&z, &w[56], 4);
    EXPECT_EQ(z, 4104.0f);  // 4096 + 8, once
  }
  EXPECT_EQ(s.Calls(game::kProduct)[1].Arg(2), kParts + 256 + 64);
  EXPECT_EQ(s.Calls(game::kProduct)[2].Arg(2), kParts + 512 + 64);
  ASSERT_EQ(s.Calls(game::kGifSend).size(), 5u);
  const std::vector<u32> starts = {kBuffer0, kBuffer1, kBuffer0, kBuffer1, kBuffer0};
  for (size_t p = 0; p < 5; ++p) EXPECT_EQ(s.Calls(game::kGifSend)[p].Arg(0), starts[p]) << p;
  EXPECT_EQ(s.Calls(game::kGifSend)[2].Ra(), 0x10F124u);
  EXPECT_EQ(s.Calls(game::kGifSend)[4].Ra(), 0x10EB80u);
  EXPECT_EQ(Get32(kFrame + 0xCC), 3u);
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  EXPECT_EQ(Count(run.heads, 0x10E3E0), 3u);
  // The positions of the last part carry the bias: Z = (0 + 4104) x 16.
  EXPECT_EQ(Get32(kSmall + 8), 4104u * 16);
}

// ---- against the independent model of the direct path's arithmetic ----

std::vector<u32> HexWords(std::istringstream& in, size_t n) {
  std::vector<u32> out(n);
  for (u32& w : out) in >> std::hex >> w;
  return out;
}

// The cases of projtex_model.py with the given arguments, run one after another: the position
// and Q arrays and the strip packet, every operation rounded as VU0 and the EE round it. The
// model's matrices are handed over by the stand-ins of the matrix routines.
void CheckAgainstTheModel(const std::string& args, bool small, int expected_cases) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_000/projtex_model.py";
  int status = -1;
  const std::string text = CommandOutput("python3 " + script + " " + args + " 2>&1", &status);
  ASSERT_EQ(status, 0) << text;
  std::istringstream lines(text);
  std::string line;
  int cases = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("case ", 0) != 0) continue;
    const u32 k = static_cast<u32>(std::stoul(line.substr(5)));
    std::map<std::string, std::vector<u32>> m;
    std::vector<Vtx> v;
    std::vector<Expected> e;
    while (std::getline(lines, line) && line != "end") {
      std::istringstream in(line);
      std::string name;
      in >> name;
      if (name == "v") {
        const std::vector<u32> w = HexWords(in, 12);
        Vtx q;
        std::memcpy(&q, w.data(), 16);
        v.push_back(q);
        Expected x{};
        std::copy(w.begin() + 4, w.begin() + 8, x.pos.begin());
        std::copy(w.begin() + 8, w.end(), x.q.begin());
        x.flagged = (x.pos[3] & 0x8000) != 0;
        e.push_back(x);
      } else {
        m[name] = HexWords(in, name == "bias" || name == "size" || name == "drawn" ? 1 : name == "p" ? 4 : 16);
      }
    }
    ASSERT_EQ(v.size(), k);
    SCOPED_TRACE(cases);
    ResetRuntime();
    Table t;
    StandIns s;
    std::vector<u16> strip;
    for (u16 j = 0; j < (small ? k : 30); ++j) strip.push_back(j);
    PutModel({PartSpec{v, {strip}}});
    for (u32 w = 0; w < 16; ++w) Put32(kParts + 64 + 4 * w, m["n"][w]);
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, kBuffer0);
    Put32(game::kBufferStarts + 4, kBuffer1);
    if (small) PutWords(kCentre + 16, {m["p"][0], m["p"][1], m["p"][2], m["p"][3]});
    const std::vector<u32> combined = m["c"], projection = m["s"];
    s.Add(game::kCopyQuadword, [](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 w = 0; w < 16; w += 4) Put32(to + w, Get32(from + w));
    });
    s.Add(game::kTranslate);
    s.Add(game::kRigidInverse, [projection](Context& c) {
      for (u32 w = 0; w < 16; ++w) Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * w, projection[w]);
    });
    s.Add(game::kProduct, [combined](Context& c) {
      for (u32 w = 0; w < 16; ++w) Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * w, combined[w]);
    });
    s.Add(game::kLoadMatrixRegisters, [](Context& c) {
      const u32 at = static_cast<u32>(c.gpr[lifted::kA0]);
      for (u32 r = 0; r < 4; ++r) {
        for (u32 l = 0; l < 4; ++l) c.vf[1 + r].u[l] = Get32(at + 16 * r + 4 * l);
      }
    });
    s.Add(game::kGifSend);
    s.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 4096)});
    Context ctx = NewGuestContext();
    for (u32 l = 0; l < 3; ++l) ctx.vf[31].f[l] = kVf31[l];
    SetArgs(ctx, {kObject, kCentre});
    ctx.fpr[12] = m["size"][0];
    ctx.fpr[13] = m["bias"][0];
    CallGuest(ctx, kRender, Returns::kWord);
    const u32 positions = small ? kSmall : game::kScreenLarge;
    for (u32 j = 0; j < k; ++j) {
      ASSERT_EQ(GuestQuad(positions + 16 * j), e[j].pos) << "vertex " << j;
      ASSERT_EQ(GuestQuad(game::kStq + 16 * j), e[j].q) << "vertex " << j;
    }
    const bool drawn = m["drawn"][0] != 0;
    ASSERT_EQ(s.Calls(game::kGifSend).size(), drawn ? 2u : 1u);
    if (drawn) {
      std::vector<u32> want;
      AppendStrip(want, strip, e);
      EXPECT_EQ(Sent(s, 1), want);
    }
    ++cases;
  }
  EXPECT_EQ(cases, expected_cases);
}

// Random combined, node and projection matrices, sizes, depth biases and 513 to 560 vertices
// (some far off the screen or behind the depth range); one strip over the first 30 vertices.
TEST(ProjectedTexture, TheDirectPathMatchesTheModelOfItsArithmetic) { CheckAgainstTheModel("104 6", false, 6); }

// The same for parts of 3 to 60 vertices around random projection centres, some all far from
// them; one strip over every vertex.
TEST(ProjectedTexture, TheScratchpadPathMatchesTheModelOfItsArithmetic) {
  CheckAgainstTheModel("105 40 small", true, 40);
}

}  // namespace
