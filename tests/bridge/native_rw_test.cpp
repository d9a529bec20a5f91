// The CPU's evaluation of rw native meshes on inputs worked out by hand, in the VU's rounding
// toward zero: the strips (strip vertex t + i mod 3 for index i, the skip bit, face culling with
// its winding reversed on odd triangles and the 16-bit culling word, the clip judgement, depth
// fog, alpha 0), the instanced meshes (plain, wide positions, lit) and the skinned meshes' plain
// shading, denormals read as zero; records beyond the copy and palette rows beyond the header
// skip their triangle.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <vector>

#include "host/bridge/bridge.h"
#include "host/bridge/native_rw.h"

namespace zo2zori {
namespace {

constexpr u64 kKey = 1ull << 63 | 0x5A;
constexpr u32 kOffsetX = 2038 * 16, kOffsetY = 2028 * 16;  // window (0, 0) at GS (2038, 2028)

u32 W(float f) { return std::bit_cast<u32>(f); }
float F(u32 w) { return std::bit_cast<float>(w); }

struct Header {
  explicit Header(u32 rows, u32 mode) : h(4 * rows, 0.0f) { h[2] = F(mode); }
  void Set(int r, float x, float y, float z, float w) {
    h[4 * r] = x, h[4 * r + 1] = y, h[4 * r + 2] = z, h[4 * r + 3] = w;
  }
  std::vector<float> h;
};

// c = (x, y, 64, z + 2) for every program: x and y unscaled, w = z + 2, a constant depth.
Header Common(u32 rows, u32 mode) {
  Header h(rows, mode);
  h.Set(1, 1, 0, 0, 0);
  h.Set(2, 0, 1, 0, 0);
  h.Set(3, 0, 0, 0, 1);
  h.Set(4, 0, 0, 64, 2);
  return h;
}

struct Record {
  float x, y, z;
  u32 w3;                  // fog word with the skip bit
  u32 tex[4];              // texture integers (or floats), weights
  u32 colour[4];           // colour words, or normal floats
};

std::vector<u32> Words(const std::vector<Record>& records) {
  std::vector<u32> w;
  for (const Record& r : records) {
    w.insert(w.end(), {W(r.x), W(r.y), W(r.z), r.w3});
    w.insert(w.end(), r.tex, r.tex + 4);
    w.insert(w.end(), r.colour, r.colour + 4);
  }
  return w;
}

std::vector<gs::Vertex> Evaluate(const Header& header, const std::vector<Record>& records,
                                 const std::vector<u32>& indices) {
  bridge::TheVerify()->meshes[kKey] = Words(records);
  std::vector<u32> w = {0x300 | 0x004, static_cast<u32>(kKey), static_cast<u32>(kKey >> 32), ~0u, ~0u,
                        static_cast<u32>(header.h.size() / 4), static_cast<u32>(indices.size())};
  for (float f : header.h) w.push_back(W(f));
  w.insert(w.end(), indices.begin(), indices.end());
  std::vector<gs::Vertex> out;
  rw_native::RwTriangles(w.data(), static_cast<u32>(w.size()), kOffsetX, kOffsetY, &out);
  bridge::TheVerify()->meshes.erase(kKey);
  return out;
}

// Five strip records: 0 at the eye's distance 3 (q = 1/3), 1-3 a square at w = 4, 4 far right.
std::vector<Record> StripRecords(bool skip3) {
  return {{0, 0, 1, 0x120, {4096, 0}, {1, 2, 3, 4}},
          {16, 0, 2, 0x130, {8192, 2048}, {0x110, 0x20, 0x30, 0x40}},
          {0, 16, 2, 0, {}, {}},
          {16, 16, 2, skip3 ? 0x8000u : 0u, {}, {}},
          {40, 0, 2, 0, {}, {}}};
}

Header Strips(u32 mode, u32 cull = 0) {
  Header h = Common(15, 0x200 | mode);
  h.Set(5, 2038, 2028, 0, 0);      // X = 2038 + x q: window x = x q
  h.Set(6, 0, 0, 0, 10);           // fog: W x 10 - 1 x 10
  h.Set(7, 0, 0, 0, 1);
  h.Set(8, 0, 0.25f, 0, 0);        // the judgement's x and y scales
  h.Set(9, 0, 0.25f, 0, 0);
  h.h[56] = F(cull);               // the culling word
  return h;
}

TEST(RwStrips, VerticesAsWorkedOutByHand) {
  const std::vector<gs::Vertex> out = Evaluate(Strips(0), StripRecords(false), {0, 1, 2});
  ASSERT_EQ(out.size(), 3u);
  // Index 0: record 0, w = 3: q = 1/3 toward zero, the texture's 4096 / 4096 times q; z from 64 q
  // x 16 = 341.33 truncated, shifted down 4.
  EXPECT_EQ(W(out[0].q), 0x3EAAAAAAu);
  EXPECT_EQ(W(out[0].s), 0x3EAAAAAAu);
  EXPECT_EQ(out[0].t, 0.0f);
  EXPECT_EQ(out[0].x, 0.0f);
  EXPECT_EQ(out[0].z, 21u);
  // Index 1: record 1, q = 1/4: x = 16 q, s = 2 q, t = 0.5 q, z = 64 q, the colour's low bytes,
  // fog 0 without the fog bit (the record's fog word is not read).
  const gs::Vertex& v = out[1];
  EXPECT_EQ(v.x, 4.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 16u);
  EXPECT_EQ(v.s, 0.5f);
  EXPECT_EQ(v.t, 0.125f);
  EXPECT_EQ(v.q, 0.25f);
  EXPECT_EQ((std::vector<int>{v.r, v.g, v.b, v.a}), (std::vector<int>{0x10, 0x20, 0x30, 0x40}));
  EXPECT_EQ(v.fog, 0);
  EXPECT_EQ(out[2].y, 4.0f);
  // Depth fog: (0 - 1 x 10) + 4 x 10 = 30; alpha 0.
  const std::vector<gs::Vertex> fogged = Evaluate(Strips(rw_native::kStripFog | rw_native::kStripNoAlpha),
                                             StripRecords(false), {0, 1, 2});
  ASSERT_EQ(fogged.size(), 3u);
  EXPECT_EQ(fogged[1].fog, 30);
  EXPECT_EQ(fogged[1].a, 0);
  EXPECT_EQ(fogged[1].r, 0x10);
}

// Which strip triangles (t = 0, 1, 2 over records t, t + 1, t + 2) are drawn: the first vertex's
// x of each (0 for t = 0, 4 for t = 1 whose first index names record 1, 0 for t = 2's record 2).
std::vector<float> Drawn(const Header& header, bool skip3, std::vector<u32> indices = {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
  std::vector<float> firsts;
  const std::vector<gs::Vertex> out = Evaluate(header, StripRecords(skip3), indices);
  for (size_t i = 0; i < out.size(); i += 3) firsts.push_back(out[i].y * 16 + out[i].x);
  return firsts;
}

TEST(RwStrips, SkipBitCullingClipAndRecordsBeyondTheCopy) {
  // The first vertices: t = 0 at (0, 0), t = 1 at record 1 (4, 0), t = 2 at record 2 (0, 4).
  const float t0 = 0, t1 = 4, t2 = 4 * 16;
  EXPECT_EQ(Drawn(Strips(0), false), (std::vector<float>{t0, t1, t2}));
  // Record 3's skip bit drops the triangle ending at it (t = 1) alone.
  EXPECT_EQ(Drawn(Strips(0), true), (std::vector<float>{t0, t2}));
  // Culling: t = 0 and t = 1 have negative areas (t = 1's winding reversed), t = 2 a positive
  // one. 0x7FE0 + 32 is negative in 16 bits; -16 + 32 is not, -16 alone is.
  EXPECT_EQ(Drawn(Strips(rw_native::kStripCull, 0x7FE0), false), (std::vector<float>{t2}));
  EXPECT_EQ(Drawn(Strips(rw_native::kStripCull, 0xFFF0), false), (std::vector<float>{t0, t1}));
  EXPECT_EQ(Drawn(Strips(rw_native::kStripCull, 0x10), false), (std::vector<float>{t0, t1, t2}));
  // The judgement: record 4's x / 4 = 10 lies beyond |w| = 4; records at exactly 4 are inside.
  EXPECT_EQ(Drawn(Strips(rw_native::kStripClip), false), (std::vector<float>{t0, t1}));
  // Indices 9-11 name records 3-5 (5 beyond the copy); 6-8 with t + 2 = 4 is the last that fits.
  EXPECT_EQ(Drawn(Strips(0), false, {9, 10, 11, 6, 7, 8}), (std::vector<float>{t2}));
  // A header too short for the culling word: nothing.
  Header short_header = Strips(rw_native::kStripCull);
  short_header.h.resize(4 * 14);
  EXPECT_TRUE(Drawn(short_header, false).empty());
}

TEST(RwInstanced, PlainWideAndLit) {
  Header h = Common(9, 0x100);
  h.Set(5, 0, 0, 32, 0);
  h.Set(6, 2038, 2028, 0, 0);
  h.h[28] = F(0x40), h.h[29] = F(0x50), h.h[30] = F(0x60), h.h[31] = F(0x70);  // the colour's words
  std::vector<Record> records = {{0, 0, 2, 0, {W(1.0f), W(0.5f)}, {W(1.0f)}},
                                 {16, 0, 2, 0x250, {W(0.5f), W(0.25f)}, {W(0.0f), W(1.0f)}},
                                 {0.015625f, 0, 2, 0, {}, {}}};
  // Plain: x = 16 / 4, z = 64 / 4, s and t the floats times q, the header's colour, the fog word.
  std::vector<gs::Vertex> out = Evaluate(h, records, {1, 0, 2});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].x, 4.0f);
  EXPECT_EQ(out[0].z, 16u);
  EXPECT_EQ(out[0].s, 0.125f);
  EXPECT_EQ(out[0].t, 0.0625f);
  EXPECT_EQ((std::vector<int>{out[0].r, out[0].g, out[0].b, out[0].a}), (std::vector<int>{0x40, 0x50, 0x60, 0x70}));
  EXPECT_EQ(out[0].fog, 0x25);
  // Wide (0x1): x times 1024 (1/64 x 1024 / 4 = 4), z = 32 q.
  h.h[2] = F(0x101);
  out = Evaluate(h, records, {1, 0, 2});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].x, 4.0f);
  EXPECT_EQ(out[2].z, 8u);
  // Lit (0x2): vertex 1 (lane 1) takes its normal from records 0-2's second colour words, (1, 0,
  // 0); 2^23 + 128 x 0.5 puts 64 in the low byte; alpha from the light row's fourth word.
  h.h[2] = F(0x102);
  h.Set(7, 0.5f, 0, 0, F(0x3F800080));
  h.Set(8, 8388608.0f, 128, 0, 0);
  records[0].colour[1] = W(1.0f), records[1].colour[1] = 0, records[2].colour[1] = 0;
  out = Evaluate(h, records, {1, 0, 2});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ((std::vector<int>{out[0].r, out[0].g, out[0].b, out[0].a}), (std::vector<int>{0x40, 0x40, 0x40, 0x80}));
  // An index beyond the copy skips its triangle.
  EXPECT_TRUE(Evaluate(h, records, {1, 0, 3}).empty());
}

TEST(RwSkinned, PlainShadingAndPaletteRowsBeyondTheHeader) {
  Header h = Common(16, 0x000);
  h.Set(5, 2038, 2028, 0, 0);
  h.Set(6, 0, 0, 0, 0.5f);
  h.Set(10, 0.5f, 0, 0, 0);          // the normal's shift 0
  h.Set(14, 10, 20, 30, 40);
  h.Set(15, 110, 60, 30, 80);
  const std::vector<Record> records = {{16, 0, 2, 0x7F0, {8192, 4096}, {W(1.0f), 0, 0}},
                                       {0, 16, 2, 0, {}, {W(1.0f), 0, 0}},
                                       {0, 0, 2, 0, {}, {W(1.0f), 0, 0}},
                                       {0, 0, 2, 0, {}, {}}};
  // N = (1, 0, 0): e = 0.5, colour 10 + 100 e, 20 + 40 e, 30; a = 0.5, f = 2a - a^2 = 0.75,
  // alpha 80 - 40 f = 50. The texture integers of the group's first record, times q.
  std::vector<gs::Vertex> out = Evaluate(h, records, {0, 1, 2});
  ASSERT_EQ(out.size(), 3u);
  const gs::Vertex& v = out[0];
  EXPECT_EQ(v.x, 4.0f);
  EXPECT_EQ(v.z, 16u);
  EXPECT_EQ(v.s, 0.5f);
  EXPECT_EQ(v.t, 0.25f);
  EXPECT_EQ((std::vector<int>{v.r, v.g, v.b, v.a}), (std::vector<int>{60, 40, 30, 50}));
  EXPECT_EQ(v.fog, 0x7F);
  // A denormal normal reads as zero, as on the VU: a = f = 0, alpha 80 (not 80 - 40 x a denormal,
  // 79 toward zero), colour 10, 20, 30.
  std::vector<Record> denormal = records;
  denormal[0].colour[0] = 0x00400000;
  out = Evaluate(h, denormal, {0, 1, 2});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ((std::vector<int>{out[0].r, out[0].g, out[0].b, out[0].a}), (std::vector<int>{10, 20, 30, 80}));
  // Skinning reads palette rows from 23 on: beyond this header's 16 rows, no triangle.
  h.h[2] = F(0x004);
  EXPECT_TRUE(Evaluate(h, records, {0, 1, 2}).empty());
}

TEST(RwTriangles, RestoreTheCallersRoundingMode) {
  std::fesetround(FE_UPWARD);
  const std::vector<gs::Vertex> out = Evaluate(Strips(0), StripRecords(false), {0, 1, 2});
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  std::fesetround(FE_TONEAREST);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(W(out[0].q), 0x3EAAAAAAu);  // still toward zero inside
}

}  // namespace
}  // namespace zo2zori
