// The blending of two recorded GS pictures on small hand-made pictures: how word lists are cut
// into packets and keyed; the alignment's properties on random key sequences against a
// brute-force longest common subsequence; the per-descriptor formulas; still, jumped and loose
// packets; snapping, hiding and adding under their switches; carrying; the frame cut, the replay
// of a stretch and the upload pruning; damaged pictures; and the blend in lanes against the plain
// per-slot formulas on random pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/gs/gs_blend.h"
#include "tests/gs/blend_kit.h"
#include "tests/gs/gs_kit.h"

namespace zo2zori {
namespace {

using namespace testing::blend_kit;
using testing::gs_kit::Float;
using testing::gs_kit::Gif;
using testing::gs_kit::Regs;
using testing::gs_kit::StateText;
using testing::gs_kit::Tag;

// Blends with the kit's Options(), so each case differs from the others in pictures, weight and
// environment switches alone. The blended words go to out and the counts come back as statistics,
// where a picture's words[0] to words[2] are paths 1 to 3.
GsBlendStats Blend(const GsPicture& a, const GsPicture& b, float t, GsPicture* out) {
  return BlendGsPictures(a, b, t, *out, Options());
}

// Environment switches of the blend for one scope, read afresh at its start and its end.
class Switches {
 public:
  // A null value leaves its variable as it is but still lists the name, so the destructor unsets
  // it too. The variables are set before the blend's area is reset, since the switches are read
  // again after that reset.
  Switches(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      if (value != nullptr) setenv(name, value, 1);
      names_.push_back(name);
    }
    testing::ResetAreas({"gs blend"});
  }
  // Unsets first and resets second, as in the constructor, so the next blend outside the scope
  // sees no switch. A value that a variable had before the scope is not put back.
  ~Switches() {
    for (const char* name : names_) unsetenv(name);
    testing::ResetAreas({"gs blend"});
  }

 private:
  // Borrowed pointers: the names must outlive the object, which string literals do.
  std::vector<const char*> names_;
};

// One PACKED packet of the given descriptors, its slots given as words.
std::vector<u32> Packed(const std::vector<u32>& descriptors, const std::vector<std::array<u32, 4>>& slots,
                        bool eop = false) {
  // Descriptor i takes the four bits from 4 * i, the first one lowest: {1, 5, 5} gives 0x551.
  // There is room for sixteen.
  u64 regs = 0;
  for (size_t i = 0; i < descriptors.size(); ++i) regs |= static_cast<u64>(descriptors[i]) << (4 * i);
  Gif g;
  // NLOOP is the number of slots divided by the number of descriptors, so the slots must come in
  // whole loops and the descriptors must not be empty. Three slots for {1, 5, 5} make one loop,
  // twelve slots for {5} make twelve, and no slots make a tag with NLOOP 0.
  g.TagQ(static_cast<u32>(slots.size() / descriptors.size()), 0, static_cast<u32>(descriptors.size()), regs, eop);
  for (const auto& s : slots) g.Words4(s[0], s[1], s[2], s[3]);
  return g.w;
}

std::vector<u32> Join(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> w;
  for (const auto& p : parts) w.insert(w.end(), p.begin(), p.end());
  return w;
}

// A sprite with a PRIM slot: PRIM, RGBAQ, XYZ2, XYZ2.
std::vector<u32> PrimSprite(u32 prim, u32 x0, u32 y0, u32 x1, u32 y1) {
  // 20 words: the tag's 4, then PRIM at 4, RGBAQ at 8 and the two positions at 12 and 16. The
  // switch tests step from sprite to sprite by this size.
  return Packed({0, 1, 5, 5}, {{prim, 0, 0, 0}, {200, 40, 40, 128}, {x0, y0, 0, 0}, {x1, y1, 0, 0}});
}

// 16 words: the tag's 4, RGBAQ at 4 and the positions at 8 and 12. Many offsets below count on
// this layout. The coordinates are already in 12.4 units, while TriangleWords takes pixels and
// converts them itself.
std::vector<u32> SpriteWords(u32 x0, u32 y0, u32 x1, u32 y1, bool eop = false) {
  return Packed({1, 5, 5}, {{200, 40, 40, 128}, {x0, y0, 0, 0}, {x1, y1, 0, 0}}, eop);
}

// Three loops of the single descriptor XYZ2, so the shape can never pair with that of a sprite.
// Vertex k has its X at word 4 + 4 * k and its Y behind it, 16 words in all.
std::vector<u32> TriangleWords(double x0, double y0, double x1, double y1, double x2, double y2) {
  return Packed({5}, {{X(x0), Y(y0), 0, 0}, {X(x1), Y(y1), 0, 0}, {X(x2), Y(y2), 0, 0}});
}

std::vector<u32> AdWords(std::initializer_list<std::pair<u32, u64>> writes) {
  Gif g;
  g.AD(writes);
  return g.w;
}

GsPicture Path3(const std::vector<u32>& words) { return Picture().Run(3, words).p; }

// ---- packets and keys ----

TEST(GsBlendPackets, WordListsAreCutIntoWholePackets) {
  Gif reglist3, reglist2, image, reglist_xyz;
  reglist3.TagQ(1, 1, 3, Regs({0xE, 0xE, 0xE})).Words4(1, 2, 3, 4).Words4(5, 6, 7, 8);  // 6 words padded to 8
  reglist2.TagQ(1, 1, 2, Regs({0xE, 0xE})).Words4(1, 2, 3, 4);
  image.TagQ(2, 2, 1, 0).Words4(1, 2, 3, 4).Words4(5, 6, 7, 8);
  reglist_xyz.TagQ(1, 1, 2, Regs({5, 5})).Words4(X(1), Y(1), X(2), Y(2));
  const std::vector<u32> sprite = SpriteWords(X(0), Y(0), X(8), Y(8));
  // The second tag promises two slots, 8 words, and the resize leaves 7 of them. The packet is
  // therefore not whole and only the sprite before it counts.
  std::vector<u32> past_end = Join({sprite, Packed({5}, {{0, 0, 0, 0}, {0, 0, 0, 0}})});
  past_end.resize(past_end.size() - 1);
  struct Case {
    const char* what;
    std::vector<u32> words;
    u32 packets, vertices;
  } cases[] = {
      {"fewer than 4 words", {1, 2, 3}, 0, 0},
      {"NLOOP 0 is a packet of its tag alone", Join({Packed({5}, {}), sprite}), 2, 2},
      {"REGLIST of 3 registers takes 8 words", Join({reglist3.w, sprite}), 2, 2},
      {"REGLIST of 2 registers takes 4 words", Join({reglist2.w, sprite}), 2, 2},
      {"IMAGE takes NLOOP quadwords", Join({image.w, sprite}), 2, 2},
      {"a packet running past the end is not cut", past_end, 1, 2},
      {"REGLIST writes of XYZ2 are no vertices", reglist_xyz.w, 1, 0},
  };
  for (const Case& c : cases) {
    // The picture is blended with itself, so each whole packet has a partner and nothing moves:
    // matched equals packets and blended is 0. A miscounted packet length would show in the
    // packets or vertices of the sprite that follows.
    const GsPicture p = Path3(c.words);
    GsPicture out;
    const GsBlendStats s = Blend(p, p, 0.5f, &out);
    EXPECT_EQ(s.packets, c.packets) << c.what;
    EXPECT_EQ(s.matched, c.packets) << c.what;
    EXPECT_EQ(s.vertices, c.vertices) << c.what;
    EXPECT_EQ(s.blended, 0u) << c.what;
    // Words that belong to no whole packet must come through as well: the three lone words and the
    // shortened packet are expected in the output unchanged.
    EXPECT_EQ(out.words[2], c.words) << c.what;
  }
}

TEST(GsBlendPackets, ShapeKeysIgnoreEopPrimWithoutPreAndDescriptorsPastNreg) {
  // Builds a picture of one packet from a raw tag and register list, followed by as many zero
  // quadwords as the tag asks for: NLOOP times NREG, with NREG 0 standing for 16. Tag(2, 0, 2)
  // gets 4 and Tag(1, 0, 0) gets 16. The data being alike, two pictures differ in their tags at
  // most.
  const auto one = [](u64 tag, u64 regs) {
    Gif g;
    g.Q(tag, regs);
    for (u64 i = 0; i < (tag & 0x7FFF) * (tag >> 60 ? tag >> 60 : 16); ++i) g.Words4(0, 0, 0, 0);
    return Path3(g.w);
  };
  // Expects matched 1 where the two tags give one key and 0 where they do not. With NREG 2 the
  // lists 0x1EE and 0x5EE differ in the third descriptor only, which is not in use, so they pair.
  // With NREG 0 the fifteenth descriptor is in use, so 0xEE and 0xE1 shifted by 56 do not.
  struct Case {
    const char* what;
    u64 tag_a, regs_a, tag_b, regs_b;
    u32 matched;
  } cases[] = {
      {"EOP differs", Tag(2, 0, 2), 0xEE, Tag(2, 0, 2, true), 0xEE, 1},
      {"PRIM differs without PRE", Tag(2, 0, 2, false, false, 6), 0xEE, Tag(2, 0, 2, false, false, 3), 0xEE, 1},
      {"PRIM differs with PRE", Tag(2, 0, 2, false, true, 6), 0xEE, Tag(2, 0, 2, false, true, 3), 0xEE, 0},
      {"PRE differs", Tag(2, 0, 2, false, false, 6), 0xEE, Tag(2, 0, 2, false, true, 6), 0xEE, 0},
      {"REGS differ past NREG", Tag(2, 0, 2), 0x1EE, Tag(2, 0, 2), 0x5EE, 1},
      {"REGS differ within NREG", Tag(2, 0, 2), 0xE1, Tag(2, 0, 2), 0xEE, 0},
      {"NLOOP differs", Tag(2, 0, 2), 0xEE, Tag(3, 0, 2), 0xEE, 0},
      {"NREG 0 keys all sixteen descriptors", Tag(1, 0, 0), 0xEEull << 56, Tag(1, 0, 0), 0xE1ull << 56, 0},
  };
  for (const Case& c : cases) {
    GsPicture out;
    EXPECT_EQ(Blend(one(c.tag_a, c.regs_a), one(c.tag_b, c.regs_b), 0.5f, &out).matched, c.matched) << c.what;
  }
}

// ---- alignment ----

using Keys = std::vector<std::pair<u64, u64>>;

// The reference for the aligner: l[i][j] is the length of the longest common subsequence of a from
// i on and b from j on. The extra row and column of zeros stand for an empty rest, so an empty
// sequence gives 0. Time and memory grow with the product of the two lengths.
u32 BruteLcs(const Keys& a, const Keys& b) {
  std::vector<std::vector<u32>> l(a.size() + 1, std::vector<u32>(b.size() + 1, 0));
  // Filled from the back, since a cell needs the ones below and to the right of it. The test comes
  // before the decrement, so the unsigned index reaches 0 without wrapping and an empty sequence
  // skips the loop.
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;)
      l[i][j] = a[i] == b[j] ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
  }
  return l[0][0];
}

// Pairs strictly increasing in both indices, joining equal keys only.
void ExpectOrdered(const testing::GsAlignment& r, const Keys& a, const Keys& b) {
  for (size_t k = 0; k < r.pairs.size(); ++k) {
    const auto [i, j] = r.pairs[k];
    // These two stop the helper before an index past the end is used below. An ASSERT in a helper
    // returns from the helper only, so the calling test goes on.
    ASSERT_LT(i, a.size());
    ASSERT_LT(j, b.size());
    EXPECT_EQ(a[i], b[j]) << "pair " << k;
    if (k > 0) {
      EXPECT_GT(i, r.pairs[k - 1].first) << "pair " << k;
      EXPECT_GT(j, r.pairs[k - 1].second) << "pair " << k;
    }
  }
  EXPECT_LE(r.largest_table, 0x10000u);
}

// Whether the range left after the common prefix and suffix holds a key once on each side.
bool HasAnchor(const Keys& a, const Keys& b) {
  // Trims the way the test expects of the aligner: prefix first, then suffix. The suffix stops at
  // lo, so no element is counted in both: for a = {1, 1} and b = {1} the prefix takes one element
  // and the suffix none, and a's second 1 is left over.
  size_t lo = 0, ha = a.size(), hb = b.size();
  while (lo < ha && lo < hb && a[lo] == b[lo]) ++lo;
  while (ha > lo && hb > lo && a[ha - 1] == b[hb - 1]) --ha, --hb;
  for (size_t i = lo; i < ha; ++i) {
    // Counts within the trimmed ranges, not in the whole sequences: a key that also stands in the
    // prefix can still be an anchor behind it.
    if (std::count(a.begin() + lo, a.begin() + ha, a[i]) == 1 &&
        std::count(b.begin() + lo, b.begin() + hb, a[i]) == 1) {
      return true;
    }
  }
  return false;
}

TEST(GsBlendAlignment, RandomSequencesPairInOrderAndMatchTheLongestCommonSubsequence) {
  std::mt19937 rng(82);
  int exact = 0;
  for (int trial = 0; trial < 400; ++trial) {
    // Two to six different keys over up to 89 elements repeat often, so that many trials have no
    // anchor and get the exact check below.
    const u64 alphabet = 2 + rng() % 5;
    Keys a(rng() % 90), b(rng() % 90);
    for (auto& k : a) k = {rng() % alphabet, 0};
    for (auto& k : b) k = {rng() % alphabet, 0};
    // Some keys of their own, unique on one side or both, in a third of the trials.
    if (trial % 3 == 0) {
      // Keys 100 and 102 are offered to both sides and 101 and 103 to a alone. A later one may
      // overwrite an earlier one, and an empty sequence gets none.
      for (int u = 0; u < 4; ++u) {
        const std::pair<u64, u64> key{100 + u, 7};
        if (!a.empty()) a[rng() % a.size()] = key;
        if (!b.empty() && u % 2 == 0) b[rng() % b.size()] = key;
      }
    }
    const testing::GsAlignment r = testing::AlignGsShapes(a, b);
    SCOPED_TRACE(trial);
    ExpectOrdered(r, a, b);
    const u32 lcs = BruteLcs(a, b);
    EXPECT_LE(r.pairs.size(), lcs);
    // An anchor is paired before the rest is looked at, which can cost pairs elsewhere, so with
    // one the longest common subsequence is only an upper bound. Without one the whole trimmed
    // range goes to the table. At 89 by 89 elements that is 7,921 cells at most, well within the
    // table's bound, and the result must be exact.
    if (!HasAnchor(a, b)) {
      EXPECT_EQ(r.pairs.size(), lcs);
      ++exact;
    }
  }
  // Keeps the test from passing with hardly any exact comparison made. The generator's seed is
  // fixed, so the count is the same in each run.
  EXPECT_GT(exact, 150);
}

TEST(GsBlendAlignment, TheTableIsBoundedAt65536Cells) {
  // Two keys alternating, with different ends: no prefix, suffix or anchor.
  const auto gap = [](size_t n, u64 first) {
    // The two keys occur many times on both sides, so neither is an anchor. The ends are set to
    // `first`, 0 in one sequence and 1 in the other, so there is no common prefix or suffix and
    // the whole length is left for the table.
    Keys k(n);
    for (size_t i = 0; i < n; ++i) k[i] = {(first + i * 7 / 5) % 2, 0};
    k.front() = {first, 0};
    k.back() = {first, 0};
    return k;
  };
  // 256 by 256 is 65,536 cells, exactly the bound, and the table is still used.
  const Keys a256 = gap(256, 0), b256 = gap(256, 1);
  const testing::GsAlignment r256 = testing::AlignGsShapes(a256, b256);
  ExpectOrdered(r256, a256, b256);
  EXPECT_EQ(r256.pairs.size(), BruteLcs(a256, b256));
  EXPECT_EQ(r256.largest_table, 0x10000u);

  // 300 by 300 would be 90,000 cells. The gap is then left without any pairs and no table is made,
  // rather than a smaller one being tried.
  const Keys a300 = gap(300, 0), b300 = gap(300, 1);
  const testing::GsAlignment r300 = testing::AlignGsShapes(a300, b300);
  EXPECT_TRUE(r300.pairs.empty());
  EXPECT_EQ(r300.table_cells, 0u);

  // Identical sequences: all of it by the prefix, no table.
  const testing::GsAlignment same = testing::AlignGsShapes(a300, a300);
  EXPECT_EQ(same.pairs.size(), 300u);
  EXPECT_EQ(same.table_cells, 0u);
}

TEST(GsBlendAlignment, SwappedUniqueKeysAndNestedAnchors) {
  const Keys xy = {{1, 0}, {2, 0}}, yx = {{2, 0}, {1, 0}};
  // Both keys are unique on both sides, but their pairs would cross, so one has to go. The pair
  // kept is key {2, 0}, at index 1 in xy and index 0 in yx.
  const std::vector<std::pair<u32, u32>> y_alone = {{1, 0}};
  EXPECT_EQ(testing::AlignGsShapes(xy, yx).pairs, y_alone);
  // Without anchors the table's ties drop a's element first.
  const Keys abab = {{1, 0}, {2, 0}, {1, 0}, {2, 0}}, baba = {{2, 0}, {1, 0}, {2, 0}, {1, 0}};
  // There are two common subsequences of length 3: a's elements 0 to 2 with b's 1 to 3, or a's 1
  // to 3 with b's 0 to 2. The tie goes to the second, which leaves out a's first element.
  const std::vector<std::pair<u32, u32>> from_a_second = {{1, 0}, {2, 1}, {3, 2}};
  EXPECT_EQ(testing::AlignGsShapes(abab, baba).pairs, from_a_second);

  // Level d holds its anchor once on each side and the anchor of level d - 1 a second time, so
  // every level's anchor shows only inside the gap before the next level's: a thousand nested gaps.
  Keys a, b;
  const u64 levels = 1000;
  for (u64 d = 1; d <= levels; ++d) {
    // Each level puts keys of its own around the previous level's sequence, different ones in a
    // and in b, so that no prefix or suffix can be taken off at any depth.
    Keys na = {{1000000 + d, 1}}, nb = {{2000000 + d, 1}};
    na.insert(na.end(), a.begin(), a.end());
    nb.insert(nb.end(), b.begin(), b.end());
    for (Keys* k : {&na, &nb}) {
      k->push_back({d, 0});
      if (d > 1) k->push_back({d - 1, 0});
    }
    na.push_back({3000000 + d, 1});
    nb.push_back({4000000 + d, 1});
    a = std::move(na);
    b = std::move(nb);
  }
  const testing::GsAlignment r = testing::AlignGsShapes(a, b);
  ExpectOrdered(r, a, b);
  // Each level adds a pair for its own key d and, from the second level on, another for the
  // repeated d - 1 behind it: 1000 + 999 = 1999 pairs. An aligner that gave up at some depth would
  // find fewer.
  EXPECT_EQ(r.pairs.size(), 2 * levels - 1);
  EXPECT_EQ(r.pairs.size(), BruteLcs(a, b));
}

// ---- blending one packet ----

using Slots = std::vector<std::array<u32, 4>>;

TEST(GsBlendFormulas, EachDescriptorBlendsItsOwnFields) {
  const u32 c = 0x8000;  // the rectangle's centre, both ways
  struct Case {
    const char* what;
    std::vector<u32> descriptors;
    Slots a, b;
    float t;
    // The expected slots under the same tag as the inputs. Bits outside a blended field are b's,
    // which is why b often carries marks there: 0x12340000 above a colour of 20 must still stand
    // above the blended 15.
    Slots want;
  } cases[] = {
      {"colours and position at one half",
       {1, 5},
       {{10, 20, 10, 11}, {X(100), Y(100), 1000, 0}},
       {{0x12340000 | 20, 10, 11, 10}, {X(100) + 32, Y(100) - 32, 3000, 0x8000}},
       0.5f,
       {{0x12340000 | 15, 15, 11, 11}, {X(100) + 16, Y(100) - 16, 2000, 0x8000}}},
      {"t = 0 is a's integers",
       {1, 5},
       {{10, 20, 30, 40}, {X(10), Y(10), 7, 0}},
       {{50, 60, 70, 80}, {X(20), Y(30), 9, 0x8000}},
       0.0f,
       {{10, 20, 30, 40}, {X(10), Y(10), 7, 0x8000}}},
      {"t = 1 is b's integers",
       {1, 5},
       {{10, 20, 30, 40}, {X(10), Y(10), 7, 0}},
       {{50, 60, 70, 80}, {X(20), Y(30), 9, 0x8000}},
       1.0f,
       {{50, 60, 70, 80}, {X(20), Y(30), 9, 0x8000}}},
      {"XYZF2: Z in bits 4-27 and F, the other bits b's",
       {4},
       {{X(5), Y(5), 100u << 4 | 5, 10u << 4}},
       {{X(5), Y(5), 0x30000000 | 301u << 4 | 0xA, 21u << 4 | 0x8000}},
       0.5f,
       {{X(5), Y(5), 0x30000000 | 201u << 4 | 0xA, 16u << 4 | 0x8000}}},
      {"XYZ2: all 32 bits of Z, downward",
       {5},
       {{X(5), Y(5), 0xFFFFFFF0u, 0}},
       {{X(5), Y(5), 0x10u, 0}},
       0.5f,
       {{X(5), Y(5), 0x80000000u, 0}}},
      {"UV: 14 bits each",
       {3, 5},
       {{100, 1000, 0, 0}, {X(1), Y(1), 0, 0}},
       {{0xFFFFC000 | 201, 0xC000 | 2000, 0, 0}, {X(1), Y(1), 0, 0}},
       0.5f,
       {{0xFFFFC000 | 151, 0xC000 | 1500, 0, 0}, {X(1), Y(1), 0, 0}}},
      {"FOG: bits 4-11 of word 3",
       {10, 5},
       {{0, 0, 0, 0}, {X(1), Y(1), 0, 0}},
       {{1, 2, 3, 0xF00F | 0xFFu << 4}, {X(1), Y(1), 0, 0}},
       0.5f,
       {{1, 2, 3, 0xF00F | 128u << 4}, {X(1), Y(1), 0, 0}}},
      {"ST without perspective (Q 0) extrapolates with t; integers clamp at b",
       {2, 1, 5},
       {{Float(1), Float(2), Float(0), 0}, {10, 10, 10, 10}, {X(1), Y(1), 0, 0}},
       {{Float(2), Float(4), Float(1), 0x55}, {20, 20, 20, 20}, {X(9), Y(9), 0, 0}},
       2.0f,
       {{Float(3), Float(6), Float(2), 0x55}, {20, 20, 20, 20}, {X(9), Y(9), 0, 0}}},
      {"ST with perspective: S and T follow Q, X and Y the depth, Z the depth weight",
       {2, 5},
       {{Float(0.5f), Float(0.25f), Float(1.0f), 0}, {c + 160, c, 1000, 0}},
       {{Float(0.25f), Float(0.125f), Float(0.5f), 0x77}, {c + 480, c, 2000, 0}},
       0.5f,
       // Qt = 1 / ((2 - 1) / 2 + 1) = 2/3; X = c + 2/3 (160 + (960 - 160) / 2); wz = (2/3 - 1) / (1/2 - 1).
       {{Float(static_cast<float>(1.0 / 3)), Float(static_cast<float>(1.0 / 6)), Float(static_cast<float>(2.0 / 3)),
         0x77},
        {c + 373, c, 1667, 0}}},
      {"perspective past its pole (t = 2, 1/Q through 0) blends without it",
       {2, 5},
       {{Float(0.25f), Float(0.5f), Float(0.25f), 0}, {c + 100, c, 1000, 0}},
       {{Float(1.0f), Float(1.0f), Float(1.0f), 0}, {c + 200, c, 2000, 0}},
       2.0f,
       {{Float(1.75f), Float(1.5f), Float(1.75f), 0}, {c + 200, c, 2000, 0}}},
  };
  for (const Case& k : cases) {
    const GsPicture a = Path3(Packed(k.descriptors, k.a)), b = Path3(Packed(k.descriptors, k.b));
    GsPicture out;
    const GsBlendStats s = Blend(a, b, k.t, &out);
    // No vertex may have been counted as still, jumped or loose. Each case has one vertex, and the
    // looseness test needs four pairs, so the formulas alone are checked here.
    EXPECT_EQ(s.blended, s.vertices) << k.what;
    const std::vector<u32> want = Packed(k.descriptors, k.want);
    ASSERT_EQ(out.words[2].size(), want.size()) << k.what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(out.words[2][i], want[i]) << k.what << ", word " << i;
  }
}

TEST(GsBlendFormulas, AVertexCrossingTheScreenInAPerspectivePacketKeepsBsPosition) {
  const GsBlendOptions o = Options();
  const u32 c = 0x8000;
  // The first vertex goes from one pixel left of the rectangle to one pixel right of it, so
  // neither end is inside and the length of the move does not make the packet jump. Q is 1 at both
  // ends, which is what brings in the rule for crossing vertices. The second vertex moves 64 units
  // from the centre.
  const Slots a = {{Float(0), Float(0), Float(1), 0}, {o.x_min - 16, c, 0, 0},
                   {Float(0), Float(0), Float(1), 0}, {c, c, 0, 0}};
  const Slots b = {{Float(0), Float(0), Float(1), 0}, {o.x_max + 16, c + 64, 0, 0},
                   {Float(0), Float(0), Float(1), 0}, {c + 64, c + 64, 0, 0}};
  GsPicture out;
  Blend(Path3(Packed({2, 5}, a)), Path3(Packed({2, 5}, b)), 0.5f, &out);
  // A loop is 8 words behind the 4 of the tag: ST at 4 and the position at 8, then ST at 12 and
  // the position at 16.
  const std::vector<u32>& w = out.words[2];
  EXPECT_EQ(w[8], o.x_max + 16);  // the crossing vertex: b's
  EXPECT_EQ(w[9], c + 64);
  EXPECT_EQ(w[16], c + 32);  // its neighbour: blended
  EXPECT_EQ(w[17], c + 32);
}

// ---- classes ----

TEST(GsBlendClasses, StillJumpedAndLoosePackets) {
  const std::vector<u32> sprite = SpriteWords(X(10), Y(10), X(50), Y(50));
  const std::vector<u32> moved = SpriteWords(X(20), Y(14), X(60), Y(54));
  // The first slot is an A+D write to register 0x06 whose low word changes with tex0. Even with a
  // move of only 2 pixels, the changed slot must keep the whole packet as b has it.
  const auto tex_sprite = [](u64 tex0, u32 dx) {
    return Packed({0xE, 5, 5},
                  {{static_cast<u32>(tex0), 0, 0x06, 0}, {X(10) + dx, Y(10), 0, 0}, {X(50) + dx, Y(50), 0, 0}});
  };
  // Three points always fit some affine motion, so the fourth decides. From (100, 100) to (150,
  // 150) it alone moves, by 800 units on each axis. The best fit then misses each point by 200,
  // while the limit is 64, as a quarter of the mean move of 200 is only 50.
  const auto quad = [](double x3, double y3) {
    return Packed({5}, {{X(0), Y(0), 0, 0}, {X(100), Y(0), 0, 0}, {X(0), Y(100), 0, 0}, {X(x3), Y(y3), 0, 0}});
  };
  struct Case {
    const char* what;
    std::vector<u32> a, b;
    // still and blended count vertices, jumped and loose count packets: an unchanged sprite gives
    // still 2, a jumped one jumped 1.
    u32 still, jumped, loose, blended;
  } cases[] = {
      {"identical", sprite, sprite, 2, 0, 0, 0},
      {"moved", sprite, moved, 0, 0, 0, 2},
      {"an A+D slot that changed", tex_sprite(1, 0), tex_sprite(2, 32), 0, 1, 0, 0},
      {"300 pixels with both ends off screen", SpriteWords(X(-300), Y(-200), X(-280), Y(-180)),
       SpriteWords(X(0), Y(-200), X(20), Y(-180)), 0, 0, 0, 2},
      {"300 pixels with one end on screen", SpriteWords(X(-300), Y(10), X(-280), Y(20)),
       SpriteWords(X(0), Y(10), X(20), Y(20)), 0, 1, 0, 0},
      {"four points with one offset", quad(100, 100),
       Packed({5}, {{X(7), Y(3), 0, 0}, {X(107), Y(3), 0, 0}, {X(7), Y(103), 0, 0}, {X(107), Y(103), 0, 0}}), 0, 0, 0,
       4},
      {"four points off one affine motion", quad(100, 100), quad(150, 150), 0, 0, 1, 0},
      {"the same with the odd point off screen (three pairs)", quad(100, 600), quad(150, 650), 0, 0, 0, 4},
  };
  for (const Case& c : cases) {
    const GsPicture a = Path3(c.a), b = Path3(c.b);
    GsPicture out;
    const GsBlendStats s = Blend(a, b, 0.5f, &out);
    EXPECT_EQ(s.still, c.still) << c.what;
    EXPECT_EQ(s.jumped, c.jumped) << c.what;
    // The product holds because each of these pictures is a single packet, so its vertices are all
    // the vertices there are.
    EXPECT_EQ(s.jumped_vertices, c.jumped * s.vertices) << c.what;
    EXPECT_EQ(s.loose, c.loose) << c.what;
    EXPECT_EQ(s.blended, c.blended) << c.what;
    EXPECT_EQ(s.matched, 1u) << c.what;
    if (c.blended == 0) {
      EXPECT_EQ(out.words[2], b.words[2]) << c.what << ": b's words";
    }
    EXPECT_EQ(out.packets.size(), b.packets.size());
  }
}

TEST(GsBlendClasses, IdenticalPicturesGiveBAndAPathOnlyBHasStaysB) {
  const GsPicture b = Picture()
                          .Reg(0x18, kXyoffset)
                          .Run(3, Join({AdWords({{0x00, 6}}), SpriteWords(X(1), Y(1), X(9), Y(9))}))
                          .Run(2, SpriteWords(X(3), Y(3), X(5), Y(5)))
                          .Run(1, TriangleWords(1, 1, 30, 1, 1, 30))
                          .p;
  GsPicture out;
  GsBlendStats s = Blend(b, b, 0.5f, &out);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(out.words[p], b.words[p]);
  EXPECT_EQ(s.still, s.vertices);
  EXPECT_EQ(s.matched, s.packets);
  ASSERT_EQ(out.packets.size(), b.packets.size());
  // The records must be the same as well as the words, since playback finds its words through
  // them.
  for (size_t i = 0; i < b.packets.size(); ++i) {
    EXPECT_EQ(out.packets[i].kind, b.packets[i].kind);
    EXPECT_EQ(out.packets[i].first, b.packets[i].first);
    EXPECT_EQ(out.packets[i].count, b.packets[i].count);
  }
  // Identical pictures follow the switches too: SNAP above 100 snaps every group, HIDE 8
  // collapses the still packets (the sprite's second vertex onto its first).
  {
    Switches on({{"ZO2ZORI_BLEND_SNAP", "101"}, {"ZO2ZORI_BLEND_HIDE", nullptr}, {"ZO2ZORI_BLEND_ADD", nullptr}});
    s = Blend(b, b, 0.5f, &out);
    EXPECT_EQ(s.snapped, s.vertices);
    EXPECT_EQ(out.words[2], b.words[2]);
  }
  {
    Switches on({{"ZO2ZORI_BLEND_SNAP", nullptr}, {"ZO2ZORI_BLEND_HIDE", "8"}, {"ZO2ZORI_BLEND_ADD", nullptr}});
    s = Blend(b, b, 0.5f, &out);
    EXPECT_EQ(s.still, s.vertices);
    // The A+D packet takes words 0 to 7 and the sprite's tag 8 to 11, so its positions start at 16
    // and 20. The assertion makes sure that the two corners differ in b; otherwise the equality
    // below would prove nothing.
    ASSERT_NE(b.words[2][20], b.words[2][16]);
    EXPECT_EQ(out.words[2][20], out.words[2][16]);
    EXPECT_EQ(out.words[2][21], out.words[2][17]);
  }
  // A list far longer than the pieces the copy takes at a time, against itself and against one
  // that differs only in its last sprite: the same packets and vertices either way.
  {
    std::vector<u32> sprites;
    for (u32 i = 0; i < 600; ++i) {
      const std::vector<u32> sprite = SpriteWords(X(1 + i % 500), Y(1), X(9 + i % 500), Y(9));
      sprites.insert(sprites.end(), sprite.begin(), sprite.end());
    }
    const GsPicture same = Path3(sprites);
    GsPicture last_moved = same;
    // Sprite 599 starts at word 599 * 16 and its first X is 8 words in. The change is made in the
    // picture used as a, so the output must differ from b there, and only this packet's two
    // vertices count as blended.
    last_moved.words[2][599 * 16 + 8] += 64;  // the last sprite's first X
    for (const GsPicture* other : {&same, static_cast<const GsPicture*>(&last_moved)}) {
      const bool moved = other == &last_moved;
      s = Blend(*other, same, 0.5f, &out);
      EXPECT_EQ(s.packets, 600u) << moved;
      EXPECT_EQ(s.matched, 600u) << moved;
      EXPECT_EQ(s.vertices, 1200u) << moved;
      EXPECT_EQ(s.still, moved ? 1198u : 1200u);
      EXPECT_EQ(s.blended, moved ? 2u : 0u);
      EXPECT_EQ(out.words[2][599 * 16 + 8] != same.words[2][599 * 16 + 8], moved);
    }
  }
  // b's paths 1 and 2 have no partner in a picture of path 3 alone.
  const GsPicture a = Picture().Run(3, b.words[2]).p;
  s = Blend(a, b, 0.5f, &out);
  // Only the A+D packet and the sprite of path 3 find partners. b's four packets are these two,
  // the sprite on path 2 and the triangle on path 1.
  EXPECT_EQ(s.matched, 2u);
  EXPECT_EQ(s.packets, 4u);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(out.words[p], b.words[p]);
  // Blending into b itself gives the same as into a picture of its own.
  GsPicture moved = b, into_b = b;
  moved.words[2][16] += 64;  // the sprite's first X
  // The separate result is made first and into_b is a copy, so the blend in place cannot disturb
  // the picture it is measured against.
  const GsBlendStats apart = Blend(moved, b, 0.5f, &out);
  const GsBlendStats in_place = Blend(moved, into_b, 0.5f, &into_b);
  EXPECT_EQ(into_b.words[2], out.words[2]);
  EXPECT_EQ(in_place.blended, apart.blended);
}

// ---- the switches: snapping, hiding, adding ----

// Ten sprites with a PRIM slot after an A+D packet: `moving` of them move 16 pixels, the others
// change their PRIM (jumped); a has a triangle of its own by the first sprite.
struct GroupScene {
  GsPicture a, b;
  explicit GroupScene(int moving, bool extra = false) {
    // The one A+D packet in front puts all ten sprites in a single draw group, which is the unit
    // that snapping judges.
    std::vector<u32> wa = AdWords({{0x47, 0}}), wb = wa;
    for (int i = 0; i < 10; ++i) {
      const u32 x = X(20 + 50 * i);
      const bool moves = i < moving;
      const std::vector<u32> pa = PrimSprite(6, x, Y(100), x + 640, Y(140));
      // A moving sprite goes 256 units, 16 pixels, to the right. A resting one keeps its place but
      // has bit 6 of its PRIM slot set, and a changed PRIM slot makes its packet jump however
      // little it moves.
      const std::vector<u32> pb =
          moves ? PrimSprite(6, x + 256, Y(100), x + 896, Y(140)) : PrimSprite(6 | 64, x, Y(100), x + 640, Y(140));
      wa.insert(wa.end(), pa.begin(), pa.end());
      if (extra && i == 0) {
        // Lies within the first sprite, which covers 20 to 60 by 100 to 140 pixels. Having no
        // partner in b, it is what the add step may insert.
        const std::vector<u32> tri = TriangleWords(25, 105, 40, 105, 25, 120);
        wa.insert(wa.end(), tri.begin(), tri.end());
      }
      wb.insert(wb.end(), pb.begin(), pb.end());
    }
    a = Path3(wa);
    b = Path3(wb);
  }
};

TEST(GsBlendSwitches, SnapHideAndAddFollowTheirVariables) {
  struct Case {
    const char* what;
    // A null leaves the variable unset, which shows the default. By default six of ten sprites
    // blended are too few and the group is put back to b, while seven are enough.
    const char* snap;
    const char* hide;
    const char* add;
    int moving;
    bool extra;
    // blended and snapped count vertices, two for each sprite, and added counts packets. A snapped
    // group counts all its 20 vertices, those of the jumped sprites included.
    u32 blended, snapped, added;
    std::function<void(const GsPicture& out, const GsPicture& b)> check;
  } cases[] = {
      {"six of ten blended: snapped by default", nullptr, nullptr, nullptr, 6, false, 0, 20, 0,
       [](const GsPicture& out, const GsPicture& b) { EXPECT_EQ(out.words[2], b.words[2]); }},
      {"six of ten with SNAP 0", "0", nullptr, nullptr, 6, false, 12, 0, 0, nullptr},
      {"seven of ten is just enough", nullptr, nullptr, nullptr, 7, false, 14, 0, 0, nullptr},
      {"ten of ten stay", nullptr, nullptr, nullptr, 10, false, 20, 0, 0, nullptr},
      {"ten of ten with SNAP 101", "101", nullptr, nullptr, 10, false, 0, 20, 0, nullptr},
      {"HIDE 4 collapses the blended packets", nullptr, "4", nullptr, 10, false, 20, 0, 0,
       [](const GsPicture& out, const GsPicture&) {
         // Skips the 8 words of the A+D packet and the 4 of the sprite's tag. From there PRIM is
         // at 0, RGBAQ at 4 and the positions at 8 and 12, so equal words at 8 and 12 mean a
         // sprite without area.
         const u32* w = out.words[2].data() + 8 + 4;  // the first sprite's slots
         EXPECT_EQ(w[12], w[8]);
         EXPECT_EQ(w[13], w[9]);
       }},
      {"HIDE 2 collapses the jumped ones only", "0", "2", nullptr, 6, false, 12, 0, 0,
       [](const GsPicture& out, const GsPicture& b) {
         const u32* first = out.words[2].data() + 8 + 4;
         EXPECT_NE(first[12], first[8]);
         // The tenth sprite is nine packets of 20 words farther on. With six moving it is one of
         // those that jump, and b's own words, checked last, show that its corners were apart
         // before.
         const u32* last = out.words[2].data() + 8 + 9 * 20 + 4;
         EXPECT_EQ(last[12], last[8]);
         EXPECT_EQ(last[13], last[9]);
         EXPECT_NE(b.words[2][8 + 9 * 20 + 4 + 12], b.words[2][8 + 9 * 20 + 4 + 8]);
       }},
      {"ADD 1 inserts a's own triangle", nullptr, nullptr, "1", 10, true, 20, 0, 1,
       [](const GsPicture& out, const GsPicture& b) { EXPECT_EQ(out.words[2].size(), b.words[2].size() + 16); }},
      {"HIDE 32 keeps the add step off", nullptr, "32", "1", 10, true, 20, 0, 0, nullptr},
      {"without ADD nothing is added", nullptr, nullptr, nullptr, 10, true, 20, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    Switches on({{"ZO2ZORI_BLEND_SNAP", c.snap}, {"ZO2ZORI_BLEND_HIDE", c.hide}, {"ZO2ZORI_BLEND_ADD", c.add}});
    const GroupScene scene(c.moving, c.extra);
    GsPicture out;
    const GsBlendStats s = Blend(scene.a, scene.b, 0.5f, &out);
    EXPECT_EQ(s.blended, c.blended) << c.what;
    EXPECT_EQ(s.snapped, c.snapped) << c.what;
    EXPECT_EQ(s.added, c.added) << c.what;
    // Packets are still counted as jumped when their group is snapped afterwards: four in the
    // first row, where all 20 vertices are snapped too.
    EXPECT_EQ(s.jumped, static_cast<u32>(10 - c.moving)) << c.what;
    EXPECT_EQ(s.vertices, 20u) << c.what;
    if (c.check) c.check(out, scene.b);
  }
}

// ---- carrying ----

// b: an A+D packet, a sprite n that moved 32 x 16 pixels since a, `fillers` still sprites, then
// a triangle c that a does not have, and four more still sprites (so that the group is not
// snapped). With `split`, an A+D packet stands between n and the rest.
struct CarryScene {
  GsPicture a, b;
  // The same offset serves for the blended picture, because nothing is inserted before c while the
  // add switch is off.
  size_t c_at = 0;  // c's first word in b's list
  CarryScene(int fillers, bool split = false, std::vector<u32> n_a = SpriteWords(X(100), Y(100), X(200), Y(200)),
             std::vector<u32> n_b = SpriteWords(X(132), Y(116), X(232), Y(216)),
             std::vector<u32> c = TriangleWords(150, 150, 180, 150, 150, 180)) {
    std::vector<u32> wa = AdWords({{0x47, 0}});
    std::vector<u32> wb = wa;
    // Appends the same words to both lists, so the packet has a partner and is still. c goes into
    // wb alone and therefore has none.
    const auto both = [&](const std::vector<u32>& x) {
      wa.insert(wa.end(), x.begin(), x.end());
      wb.insert(wb.end(), x.begin(), x.end());
    };
    wa.insert(wa.end(), n_a.begin(), n_a.end());
    wb.insert(wb.end(), n_b.begin(), n_b.end());
    if (split) both(AdWords({{0x42, 0}}));
    for (int i = 0; i < fillers; ++i) both(SpriteWords(X(400), Y(10 + 5 * i), X(410), Y(12 + 5 * i)));
    c_at = wb.size();
    wb.insert(wb.end(), c.begin(), c.end());
    for (int i = 0; i < 4; ++i) both(SpriteWords(X(500), Y(10 + 5 * i), X(510), Y(12 + 5 * i)));
    a = Path3(wa);
    b = Path3(wb);
  }
  // c's vertex k in a picture's path 3.
  std::pair<u32, u32> Vertex(const GsPicture& p, int k) const {
    const u32* w = p.words[2].data() + c_at + 4 + 4 * k;
    return {w[0], w[1]};
  }
};

TEST(GsBlendCarry, UnpairedPacketsMoveWithABlendedNeighbourOfTheirGroup) {
  struct Case {
    const char* what;
    CarryScene scene;
    float t;
    bool carried;
    // c is given at b's time, so it is moved back by the part of its neighbour's motion that
    // remains, 1 - t. The sprite moved 512 by 256 units: at 0.5 c moves by -256 and -128, at 0 by
    // the whole and at 1 not at all. In the row with two reference points the mean goes from 150
    // to 200 pixels, 800 units, and half of that is 400.
    double dx, dy;  // c's move in 12.4 units
  } cases[] = {
      // clang-format off
      {"next to it", CarryScene(0), 0.5f, true, -256, -128},
      {"eight packets away", CarryScene(7), 0.5f, true, -256, -128},
      {"nine packets away", CarryScene(8), 0.5f, false, 0, 0},
      {"another draw group", CarryScene(1, true), 0.5f, false, 0, 0},
      {"t = 1 stays", CarryScene(0), 1.0f, true, 0, 0},
      {"t = 0 lands where a has the motion", CarryScene(0), 0.0f, true, -512, -256},
      {"a move past 256 pixels is refused",
       CarryScene(0, false, SpriteWords(X(-500), Y(-300), X(-400), Y(-200)),
                  SpriteWords(X(-200), Y(-300), X(-100), Y(-200)),
                  TriangleWords(-150, -250, -140, -250, -150, -240)),
       0.5f, false, 0, 0},
      {"two reference points: the translation of their means",
       CarryScene(0, false, SpriteWords(X(100), Y(100), X(200), Y(200)), SpriteWords(X(100), Y(100), X(300), Y(300))),
       0.5f, true, -400, -400},
      {"collinear reference points: the translation of their means",
       CarryScene(0, false, Packed({5}, {{X(100), Y(100), 0, 0}, {X(150), Y(100), 0, 0}, {X(200), Y(100), 0, 0}}),
                  Packed({5}, {{X(100), Y(100), 0, 0}, {X(200), Y(100), 0, 0}, {X(300), Y(100), 0, 0}}),
                  TriangleWords(150, 100, 180, 100, 160, 100)),
       0.5f, true, -400, 0},
      // clang-format on
  };
  for (const Case& c : cases) {
    GsPicture out;
    const GsBlendStats s = Blend(c.scene.a, c.scene.b, c.t, &out);
    EXPECT_EQ(s.carried, c.carried ? 1u : 0u) << c.what;
    // Snapping would also leave c where b has it, so the rows that expect no move need this to
    // show that carrying itself was refused.
    EXPECT_EQ(s.snapped, 0u) << c.what;
    for (int k = 0; k < 3; ++k) {
      const auto [xb, yb] = c.scene.Vertex(c.scene.b, k);
      const auto [xo, yo] = c.scene.Vertex(out, k);
      // The coordinates are unsigned; taken as doubles, a move to the left comes out negative
      // instead of wrapping.
      EXPECT_EQ(static_cast<double>(xo) - xb, c.dx) << c.what << ", vertex " << k;
      EXPECT_EQ(static_cast<double>(yo) - yb, c.dy) << c.what << ", vertex " << k;
    }
  }
}

// ---- adding ----

TEST(GsBlendAdd, PacketsOnlyAHasAreInsertedBehindTheirNeighboursPartner) {
  Switches add({{"ZO2ZORI_BLEND_ADD", "1"}});
  const std::vector<u32> ad = AdWords({{0x47, 0}});
  const std::vector<u32> s_a = SpriteWords(X(100), Y(100), X(200), Y(200));
  const std::vector<u32> s_b = SpriteWords(X(132), Y(116), X(232), Y(216), true);
  const std::vector<u32> t1 = TriangleWords(150, 150, 180, 150, 150, 180);
  const std::vector<u32> t2 = TriangleWords(160, 160, 170, 160, 160, 170);
  // Each of t's vertices halfway along the sprite's motion, and t's EOP bit.
  const auto moved = [](std::vector<u32> t, bool eop) {
    // a's packet is given at a's time and moves forward: half of the sprite's 512 by 256 units is
    // 256 by 128. Bit 15 of the tag's first word is EOP, which the second argument sets or clears.
    for (int k = 0; k < 3; ++k) {
      t[4 + 4 * k] += 256;
      t[5 + 4 * k] += 128;
    }
    t[0] = eop ? t[0] | 0x8000 : t[0] & ~0x8000u;
    return t;
  };
  std::vector<u32> s_b_open = s_b;
  // b's sprite closes its packet run with EOP. Once packets follow it, the bit has to move to the
  // last of them, so the sprite is expected with it cleared.
  s_b_open[0] &= ~0x8000u;

  {
    SCOPED_TRACE("two inserts behind b's last packet, in a's order; the second takes its EOP");
    const GsPicture a = Path3(Join({ad, s_a, t1, t2})), b = Path3(Join({ad, s_b}));
    GsPicture out;
    const GsBlendStats s = Blend(a, b, 0.5f, &out);
    EXPECT_EQ(s.added, 2u);
    std::vector<u32> blended_s = s_b_open;
    // Slot 0 is the colour, so only slots 1 and 2 are positions. The sprite is written from b's
    // coordinates and goes back by half of the motion.
    for (int k = 1; k < 3; ++k) {
      blended_s[4 + 4 * k] -= 256;
      blended_s[5 + 4 * k] -= 128;
    }
    EXPECT_EQ(out.words[2], Join({ad, blended_s, moved(t1, false), moved(t2, true)}));
    ASSERT_EQ(out.packets.size(), 1u);
    EXPECT_EQ(out.packets[0].count, out.words[2].size());
  }
  {
    SCOPED_TRACE("an insert at a boundary joins the record that ends there");
    const std::vector<u32> far_a = SpriteWords(X(400), Y(10), X(410), Y(20));
    const GsPicture a = Picture().Run(3, Join({ad, s_a, t1})).Run(3, far_a).p;
    const GsPicture b = Picture().Run(3, Join({ad, s_b})).Run(3, far_a).p;
    GsPicture out;
    EXPECT_EQ(Blend(a, b, 0.5f, &out).added, 1u);
    ASSERT_EQ(out.packets.size(), 2u);
    EXPECT_EQ(out.packets[0].first, 0u);
    // 8 + 16 + 16 = 40 words: the first record grows by the inserted triangle, and the second must
    // start at 40 instead of 24 so that it still covers its own sprite.
    EXPECT_EQ(out.packets[0].count, ad.size() + s_b.size() + t1.size());
    EXPECT_EQ(out.packets[1].first, ad.size() + s_b.size() + t1.size());
    EXPECT_EQ(out.packets[1].count, far_a.size());
    EXPECT_EQ(std::vector<u32>(out.words[2].end() - static_cast<long>(far_a.size()), out.words[2].end()), far_a);
  }
  {
    SCOPED_TRACE("a neighbour that follows and pairs with b's first packet adds nothing");
    const GsPicture a = Path3(Join({t1, s_a})), b = Path3(s_b);
    GsPicture out;
    EXPECT_EQ(Blend(a, b, 0.5f, &out).added, 0u);
    EXPECT_EQ(out.words[2].size(), s_b.size());
  }
  {
    SCOPED_TRACE("more than 1024 words inserted");
    Slots strip;
    // 300 vertices make 4 + 1200 = 1204 words, in a patch from pixel 150 to 179 both ways that
    // lies within the sprite.
    for (int k = 0; k < 300; ++k) strip.push_back({X(150 + k % 30), Y(150 + k / 10), 0, 0});
    const std::vector<u32> big = Packed({5}, strip);
    ASSERT_GT(big.size(), 1024u);
    const GsPicture a = Path3(Join({ad, s_a, big})), b = Path3(Join({ad, s_b}));
    GsPicture out;
    EXPECT_EQ(Blend(a, b, 0.5f, &out).added, 1u);
    ASSERT_EQ(out.words[2].size(), b.words[2].size() + big.size());
    // The first X behind the 4 words of the inserted packet's tag, moved 256 units like the
    // smaller inserts.
    EXPECT_EQ(out.words[2][ad.size() + s_b.size() + 4], big[4] + 256);
    EXPECT_EQ(out.packets[0].count, out.words[2].size());
  }
}

// ---- the frame cut ----

TEST(GsBlendFrameCut, TheFirstDrawIntoAnotherFrameBuffer) {
  const std::vector<u32> sprite = SpriteWords(X(1), Y(1), X(9), Y(9));
  const std::vector<u32> shown = AdWords({{0x4C, 0 | 10u << 16}});
  const std::vector<u32> other = AdWords({{0x40, 0}, {0x4C, 0x100 | 10u << 16}});
  const std::vector<u32> other2 = AdWords({{0x4D, 0x80}});
  struct Case {
    const char* what;
    GsPicture picture;
    // The page of the displayed frame buffer, compared with the page bits of FRAME writes: with
    // 0x100 displayed, even the write of page 0 is a change.
    u32 fbp;
    u64 record;
    // Counted from the first word of the record, not of the path's list: a change at the start of
    // the second record gives 0. The cut falls before the whole packet, so a FRAME write in the
    // second slot of the packet at 8 + 16 gives 24. Where no other buffer is drawn to, the cut is
    // the number of records and word 0.
    u32 word;
  } cases[] = {
      // clang-format off
      {"never changes FRAME", Picture().Run(3, sprite).Run(3, sprite).p, 0, 2, 0},
      {"only sets the displayed buffer", Picture().Run(3, Join({shown, sprite})).p, 0, 1, 0},
      {"another buffer in a later record", Picture().Run(3, Join({shown, sprite})).Run(3, Join({other, sprite})).p, 0,
       1,
       0},
      {"inside a record, in a packet's second slot", Picture().Run(3, Join({shown, sprite, other})).p, 0, 0,
       static_cast<u32>(shown.size() + sprite.size())},
      {"FRAME_2 counts", Picture().Run(3, sprite).Run(3, other2).p, 0, 1, 0},
      {"displayed 0x100: the first FRAME write is the cut", Picture().Run(3, Join({shown, sprite})).p, 0x100, 0, 0},
      {"path 2's change in an earlier record than path 1's",
       Picture().Run(1, sprite).Run(2, Join({sprite, other})).Run(1, other).p, 0, 1,
       static_cast<u32>(sprite.size())},
      // clang-format on
  };
  for (const Case& c : cases) {
    const GsCut cut = GsFrameCut(c.picture, c.fbp);
    EXPECT_EQ(cut.record, c.record) << c.what;
    EXPECT_EQ(cut.word, c.word) << c.what;
  }
}

// ---- playing a stretch ----

// A picture of all three paths: state, an upload, sprites and a triangle into a 64 x 64 canvas.
GsPicture PlayScene() {
  Gif image;
  // A transfer of 8 by 2 pixels at 4 bytes each is 64 bytes, the four quadwords of the IMAGE tag
  // that follows. Each pixel gets a value of its own, so a word lost or doubled at a cut changes
  // the memory.
  image.AD({{0x50, 4ull << 32 | 1ull << 48}, {0x51, 0}, {0x52, 8 | 2ull << 32}, {0x53, 0}});
  image.TagQ(4, 2, 1, 0);
  for (u32 i = 0; i < 16; ++i) image.w.push_back(0x01020304u * (i + 1));
  return Picture()
      .Run(3, Join({AdWords({{0x4C, 0 | 1u << 16}, {0x40, 63ull << 16 | 63ull << 48}, {0x18, 0}, {0x47, 0}, {0x00, 6}}),
                    Packed({1, 5, 5}, {{200, 10, 10, 128}, {16, 16, 0, 0}, {400, 300, 0, 0}})}))
      .Reg(0x46, 1)
      .Run(2, image.w)
      .Run(1, Join({AdWords({{0x00, 3 | 1u << 3}}),
                    Packed({1, 5}, {{255, 0, 0, 128}, {32, 32, 0, 0}, {0, 255, 0, 128}, {900, 100, 0, 0},
                                    {0, 0, 255, 128}, {500, 800, 0, 0}})}))
      .Run(3, Packed({1, 5, 5}, {{10, 220, 10, 128}, {600, 600, 0, 0}, {1000, 1000, 0, 0}}))
      .p;
}

// Plays the stretches in order on a freshly reset GS and returns its state as text. Queued drawing
// is finished before the state is read. An empty list gives the state after the reset, which
// stands for nothing played.
std::string Played(const GsPicture& p, std::initializer_list<std::pair<GsCut, GsCut>> stretches) {
  testing::ResetAreas({"gs", "gs draw", "gs pipeline"});
  for (const auto& [from, to] : stretches) PlayGsPicture(p, from, to);
  gs::TheGs().FinishJobs();
  return StateText(gs::TheGs());
}

TEST(GsBlendPlay, TwoStretchesGiveTheStateOfTheWhole) {
  const GsPicture p = PlayScene();
  const GsCut end{p.packets.size(), 0};
  const std::string whole = Played(p, {{GsCut{}, end}});
  // Without this, a scene that left no trace would make all comparisons below pass.
  EXPECT_NE(whole, Played(p, {}));
  for (u64 r = 0; r < p.packets.size(); ++r) {
    // A step of 3 words is out of line with the 4 words of a quadword, so cuts fall inside tags
    // and slots as well as between packets. The second stretch then has to go on where the first
    // left the decoder.
    for (u32 w = 0; w <= p.packets[r].count; w += 3) {
      const GsCut cut{r, w};
      EXPECT_EQ(Played(p, {{GsCut{}, cut}, {cut, end}}), whole) << "cut at record " << r << ", word " << w;
    }
  }
  // Past the last record plays to the end; from past it, or to before from, plays nothing.
  EXPECT_EQ(Played(p, {{GsCut{}, GsCut{p.packets.size() + 5, 7}}}), whole);
  EXPECT_EQ(Played(p, {{GsCut{p.packets.size(), 0}, GsCut{p.packets.size() + 1, 0}}}), Played(p, {}));
  EXPECT_EQ(Played(p, {{GsCut{2, 0}, GsCut{1, 0}}}), Played(p, {}));
}

TEST(GsBlendPlay, AStretchPlaysItsWordsOnly) {
  const std::vector<u32> first = AdWords({{0x42, 0x11}}), second = AdWords({{0x45, 1}, {0x49, 1}});
  GsPicture p = Picture().Run(3, Join({first, second})).p;
  std::vector<u32> applied;
  const auto play = [&](GsCut from, GsCut to) {
    testing::ResetAreas({"gs"});
    applied.clear();
    // The observer refers to a local vector, so it is taken off again before the lambda returns.
    // It notes each register as its write is applied, which shows exactly which packets were
    // played and in what order.
    gs::TheGs().apply_observer = [&](u32 reg, u64) { applied.push_back(reg); };
    PlayGsPicture(p, from, to);
    gs::TheGs().apply_observer = nullptr;
    return applied;
  };
  // The first packet is 8 words and the second 12, so a cut at 8 parts them without splitting
  // either.
  const u32 n = p.packets[0].count, at = static_cast<u32>(first.size());
  EXPECT_TRUE(play(GsCut{0, at}, GsCut{0, at}).empty());
  EXPECT_EQ(play(GsCut{0, at}, GsCut{0, n}), (std::vector<u32>{0x45, 0x49}));
  EXPECT_EQ(play(GsCut{0, 0}, GsCut{0, at}), (std::vector<u32>{0x42}));
  // A record whose run reaches past its list: only what the list holds is played.
  p.packets[0].count = n + 400;
  EXPECT_EQ(play(GsCut{}, GsCut{1, 0}), (std::vector<u32>{0x42, 0x45, 0x49}));
  // A run that starts behind the end of the list plays nothing, where one that only ends behind it
  // plays the words that are there.
  p.packets[0].first = n + 8;
  EXPECT_TRUE(play(GsCut{}, GsCut{1, 0}).empty());
}

// ---- upload pruning ----

std::vector<u32> TransferSetup(u32 dbp, u32 x) {
  // 20 words: a tag and four register writes. The destination is the block address in register
  // 0x50 together with the x in the upper half of 0x51, so the same block with another x counts as
  // another destination.
  return AdWords({{0x50, static_cast<u64>(dbp) << 32 | 1ull << 48}, {0x51, static_cast<u64>(x) << 32},
                  {0x52, 8 | 2ull << 32}, {0x53, 0}});
}

std::vector<u32> Upload(u32 seed) {
  Gif g;
  g.TagQ(1, 2, 1, 0).Words4(seed, seed + 1, seed + 2, seed + 3);
  return g.w;
}

TEST(GsBlendUploads, UploadsOfOneContentPerDestinationAreRemoved) {
  const std::vector<u32> sprite = SpriteWords(X(1), Y(1), X(9), Y(9));
  const std::vector<u32> mixed = AdWords({{0x53, 0}, {0x3F, 0}});
  struct Case {
    const char* what;
    std::vector<u32> words;
    // The words expected to stay; DropKnownUploads returns how many it removed. One content
    // repeated goes each time it occurs, while two different contents for a destination keep all
    // its uploads. In the last row just the IMAGE packet goes, as the register packets stay.
    std::vector<u32> kept;
  } cases[] = {
      // clang-format off
      {"one upload, with its set-up", Join({TransferSetup(8, 0), Upload(1), sprite}), sprite},
      {"two contents to one destination", Join({TransferSetup(8, 0), Upload(1), TransferSetup(8, 0), Upload(2)}),
       Join({TransferSetup(8, 0), Upload(1), TransferSetup(8, 0), Upload(2)})},
      {"three of one content",
       Join({TransferSetup(8, 0), Upload(1), sprite, TransferSetup(8, 0), Upload(1), TransferSetup(8, 0), Upload(1)}),
       sprite},
      {"two destinations, one content each",
       Join({TransferSetup(8, 0), Upload(1), TransferSetup(8, 4), Upload(2), TransferSetup(8, 4), Upload(2)}),
       {}},
      {"a set-up mixed with another register stays", Join({TransferSetup(8, 0), mixed, Upload(1)}),
       Join({TransferSetup(8, 0), mixed})},
      // clang-format on
  };
  for (const Case& c : cases) {
    GsPicture p = Path3(c.words);
    EXPECT_EQ(DropKnownUploads(p), static_cast<int>(c.words.size() - c.kept.size())) << c.what;
    EXPECT_EQ(p.words[2], c.kept) << c.what;
    EXPECT_EQ(p.packets[0].count, c.kept.size()) << c.what;
  }
  // Records follow the removal; those wholly inside removed packets end empty. Other paths and
  // a tail of words behind the last whole packet stay.
  std::vector<u32> tail = sprite;
  // The tag still promises three slots but only 3 of their 12 words are left, so this is no whole
  // packet.
  tail.resize(7);
  GsPicture p = Picture()
                    .Run(3, TransferSetup(8, 0))
                    .Run(2, sprite)
                    .Run(3, Upload(1))
                    .Run(3, Join({sprite, TransferSetup(9, 0), Upload(3), TransferSetup(9, 0)}))
                    .Run(3, Join({Upload(3), tail}))
                    .p;
  const int removed = DropKnownUploads(p);
  // 20 + 2 * 20 + 3 * 8 = 84 words.
  EXPECT_EQ(removed,
            static_cast<int>(TransferSetup(8, 0).size() + 2 * TransferSetup(9, 0).size() + 3 * Upload(1).size()));
  EXPECT_EQ(p.words[2], Join({sprite, tail}));
  EXPECT_EQ(p.words[1], sprite);
  // Records 0 and 2 lose all their words and stay as empty runs at 0, so record numbers do not
  // shift. Record 1 belongs to path 2 and is untouched. Record 3 keeps its sprite, and the 7 words
  // of the tail now start behind it at 16.
  const std::pair<u32, u32> want[] = {{0, 0}, {0, 16}, {0, 0}, {0, 16}, {16, 7}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(p.packets[i].first, want[i].first) << "record " << i;
    EXPECT_EQ(p.packets[i].count, want[i].second) << "record " << i;
  }
}

// ---- damaged pictures ----

TEST(GsBlendDamage, BrokenTagsEmptyPathsAndRecordsPastTheirListsAreHandledAsFarAsTheyAreWhole) {
  std::mt19937 rng(1982);
  // The damaged register writes and vertices are decoded but not rasterised.
  gs::TheGs().software_drawing = false;
  const GroupScene scene(10, true);
  for (int trial = 0; trial < 300; ++trial) {
    Switches add({{"ZO2ZORI_BLEND_ADD", trial % 2 == 0 ? "1" : nullptr}});
    GsPicture pictures[2] = {scene.a, scene.b};
    for (GsPicture& p : pictures) {
      for (int path = 0; path < 3; ++path) {
        std::vector<u32>& w = p.words[path];
        // A quarter of the lists is cut at a random length, possibly to nothing. Then up to five
        // single bits are flipped, which can hit a tag's length, format or descriptors as well as
        // data. Paths 1 and 2, empty in the scene, get up to 39 random words in half of the cases.
        if (rng() % 4 == 0) w.resize(rng() % (w.size() + 1));
        for (int k = rng() % 6; k > 0 && !w.empty(); --k) w[rng() % w.size()] ^= 1u << (rng() % 32);
        if (path < 2 && rng() % 2 == 0) {
          for (int k = rng() % 40; k > 0; --k) w.push_back(rng());
        }
      }
      for (int k = rng() % 4; k > 0; --k) {
        // Adds records that need not agree with the lists at all. Arguments in braces are
        // evaluated from left to right, so the fixed seed gives the same records in each run.
        p.packets.push_back(GsPicture::Packet{static_cast<u8>("WRPQ"[rng() % 4]), static_cast<u8>(rng() % 5), 0, 0,
                                              static_cast<u32>(rng() % 300), static_cast<u32>(rng() % 300)});
      }
    }
    GsPicture out;
    // The weights are 0, 0.5, 1, 1.5 and 2, so some lie past b.
    const GsBlendStats s = Blend(pictures[0], pictures[1], static_cast<float>(rng() % 5) / 2, &out);
    EXPECT_LE(s.matched, s.packets);
    EXPECT_EQ(out.packets.size(), pictures[1].packets.size());
    const GsCut cut = GsFrameCut(out, 0);
    EXPECT_LE(cut.record, out.packets.size());
    // Plays the picture in two stretches meeting at the frame cut, so a cut found in damaged words
    // is also used to start and to stop.
    PlayGsPicture(out, GsCut{}, cut);
    PlayGsPicture(out, cut, GsCut{out.packets.size(), 0});
    gs::TheGs().FreshDecode();
    size_t words = 0;
    for (const std::vector<u32>& w : out.words) words += w.size();
    const int removed = DropKnownUploads(out);
    EXPECT_GE(removed, 0);
    EXPECT_LE(static_cast<size_t>(removed), words);
    EXPECT_EQ(out.packets.size(), pictures[1].packets.size());
  }
}

// ---- the blend in lanes against the plain formulas ----

// The blend of one paired, changed vertex packet slot by slot with the plain formulas: the words
// of out, b's when the packet jumps or is loose; the class as the statistics count it.
struct PlainBlend {
  // The members are initialised in this order and the later ones read the earlier: PlainBlend{t}
  // sets t, then w follows from it, and the centre and jump from o.
  float t;
  GsBlendOptions o = Options();
  // The integer weight in 256ths, held within 0 to 256: 0.3 gives 77, -0.5 gives 0 and 2 gives
  // 256. Integer fields therefore stop at a or b, while the floating point fields use t itself and
  // go on past the ends.
  i64 w = std::lround((t > 0 ? std::min(t, 1.0f) : 0.0f) * 256.0f);
  double cx = (static_cast<double>(o.x_min) + o.x_max) / 2, cy = (static_cast<double>(o.y_min) + o.y_max) / 2;
  // The largest move in 12.4 units, 16 to a pixel.
  i64 jump = static_cast<i64>(std::floor(o.max_move * 16.0f));

  enum Class { kBlended, kJumped, kLoose };

  static float F(u32 v) {
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  // Rounds half up within 0 to hi. A NaN fails the comparison with 0 and gives 0 like a negative
  // value. The limit is applied before the conversion, since converting a value out of range is
  // undefined.
  static u32 Round(double v, double hi) { return v > 0 ? static_cast<u32>(std::floor(std::min(v, hi) + 0.5)) : 0; }
  // Adding 128 before the shift rounds halves upward whichever way the value goes: at weight 128,
  // 10 to 11 gives 11 and 11 to 10 gives 11 too. Weights 0 and 256 give exactly a and b. The
  // 64-bit steps are needed for Z, where a difference can take 33 bits with its sign.
  u32 Lerp(u32 va, u32 vb) const {
    return static_cast<u32>(static_cast<i64>(va) + (((static_cast<i64>(vb) - static_cast<i64>(va)) * w + 128) >> 8));
  }
  // Blends one bit field and takes the remaining bits from b. Fog from 0 to 255 at one half, with
  // shift 4 and mask 0xFF, gives (255 * 128 + 128) >> 8 = 128, put back at bits 4 to 11.
  u32 Field(u32 a, u32 b, u32 shift, u32 mask) const {
    return (b & ~(mask << shift)) | (Lerp((a >> shift) & mask, (b >> shift) & mask) & mask) << shift;
  }
  bool On(u32 x, u32 y) const { return x >= o.x_min && x <= o.x_max && y >= o.y_min && y <= o.y_max; }

  // First decides the class, then blends. For a jumped or loose packet it returns before writing
  // to out, so the caller has to keep b's words itself. a and b must have the same shape, since
  // loops and descriptors are read from a's tag alone, and out needs 4 + 4 * loops * nreg words.
  Class Packet(const u32* a, const u32* b, u32* out) const {
    const u64 tag = a[0] | static_cast<u64>(a[1]) << 32, regs = a[2] | static_cast<u64>(a[3]) << 32;
    const u32 loops = tag & 0x7FFF, nreg = (tag >> 60) != 0 ? static_cast<u32>(tag >> 60) : 16;
    const auto desc = [&](u32 r) { return static_cast<u32>(regs >> (4 * r)) & 15; };
    const auto vertex = [](u32 d) { return d == 4 || d == 5 || d == 12 || d == 13; };
    i32 st = -1;
    // With several ST slots in a loop the last one wins, and its Q serves for the whole loop.
    for (u32 r = 0; r < nreg; ++r) st = desc(r) == 2 ? static_cast<i32>(r) : st;
    std::vector<std::array<double, 4>> pairs;  // the on-screen pairs: a's x and y, b's x and y
    for (u32 i = 0; i < loops * nreg; ++i) {
      const u32* sa = a + 4 + 4 * i;
      const u32* sb = b + 4 + 4 * i;
      const u32 d = desc(i % nreg);
      // Any differing bit in a PRIM or A+D slot is enough, as a state cannot be blended.
      if ((d == 0 || d == 14) && std::memcmp(sa, sb, 16) != 0) return kJumped;
      if (!vertex(d)) continue;
      const u32 xa = sa[0] & 0xFFFF, ya = sa[1] & 0xFFFF, xb = sb[0] & 0xFFFF, yb = sb[1] & 0xFFFF;
      // Pairs with both ends outside the rectangle count neither for the jump nor for the fit. One
      // end inside is enough to bring a pair in.
      if (!On(xa, ya) && !On(xb, yb)) continue;
      if (std::max(std::abs(static_cast<i64>(xb) - xa), std::abs(static_cast<i64>(yb) - ya)) > jump) return kJumped;
      pairs.push_back(
          {static_cast<double>(xa), static_cast<double>(ya), static_cast<double>(xb), static_cast<double>(yb)});
    }
    if (Loose(pairs)) return kLoose;
    std::memcpy(out, b, 16);
    for (u32 loop = 0; loop < loops; ++loop) {
      bool perspective = false, above = false;
      double qt = 0, wz = t, ia = 0, ib = 0;
      if (st >= 0) {
        const float fa = F(a[4 + 4 * (loop * nreg + st) + 2]), fb = F(b[4 + 4 * (loop * nreg + st) + 2]);
        const double qa = fa, qb = fb;
        // Looks at the signs of Q only. It can hold where the perspective below does not, for
        // instance past the pole, and the rule for crossing vertices still applies then.
        above = fa > 0 && fb > 0;
        // Comparisons with NaN are false, so a NaN falls out here together with zero, negative,
        // tiny and huge values, and the loop is blended without perspective.
        if (fa < 1e9f && fb < 1e9f && qa > 1e-9 && qb > 1e-9) {
          ia = 1 / qa;
          ib = 1 / qb;
          // 1 / Q is what moves linearly. For Q from 1 to 0.5 at one half it is 1.5, so Q is 2/3.
          // When t lies outside 0 to 1 the sum can reach or pass zero, which the next line turns
          // away.
          qt = 1 / ((ib - ia) * t + ia);
          perspective = std::isfinite(qt) && qt > 0;
          // The weight for Z is how far Q itself has come: (2/3 - 1) / (1/2 - 1) = 2/3 in that
          // example. With two almost equal Qs the division would have next to nothing below the
          // line, so t is used instead.
          if (perspective) wz = std::fabs(qb - qa) > 1e-12 * std::max(qa, qb) ? (qt - qa) / (qb - qa) : t;
        }
      }
      for (u32 r = 0; r < nreg; ++r) {
        const u32* sa = a + 4 + 4 * (loop * nreg + r);
        const u32* sb = b + 4 + 4 * (loop * nreg + r);
        u32* so = out + 4 + 4 * (loop * nreg + r);
        // Starting from b's slot means that descriptors without a branch below, and bits outside
        // the blended fields, stay b's.
        std::memcpy(so, sb, 16);
        const u32 d = desc(r);
        if (d == 1) {
          for (int i = 0; i < 4; ++i) so[i] = Field(sa[i], sb[i], 0, 0xFF);
        } else if (d == 2 && perspective) {
          // S / Q is taken from b alone and multiplied by the new Q; a's S and T are not read.
          // With S 0.25, Q 0.5 and the new Q 2/3 the result is 1/3.
          for (int i = 0; i < 2; ++i) so[i] = Float(static_cast<float>(static_cast<double>(F(sb[i])) * (ib * qt)));
          so[2] = Float(static_cast<float>(qt));
        } else if (d == 2) {
          // Done in float, unlike the perspective branch. The comparison is by bits, so the width
          // and order of these operations matter.
          for (int i = 0; i < 3; ++i) so[i] = Float(F(sa[i]) + (F(sb[i]) - F(sa[i])) * t);
        } else if (d == 3) {
          for (int i = 0; i < 2; ++i) so[i] = Field(sa[i], sb[i], 0, 0x3FFF);
        } else if (d == 10) {
          so[3] = Field(sa[3], sb[3], 4, 0xFF);
        } else if (vertex(d)) {
          const u32 xa = sa[0] & 0xFFFF, ya = sa[1] & 0xFFFF, xb = sb[0] & 0xFFFF, yb = sb[1] & 0xFFFF;
          const bool crosses = (xa < o.x_min && xb > o.x_max) || (xa > o.x_max && xb < o.x_min) ||
                               (ya < o.y_min && yb > o.y_max) || (ya > o.y_max && yb < o.y_min);
          // Leaves the whole slot as b has it, with its depth and fog. A blended position could
          // put a vertex that passes from one side to the other in the middle of the screen.
          if (st >= 0 && above && crosses) continue;
          const bool fog = d == 4 || d == 12;
          if (perspective) {
            // Undoes the projection: the distance from the centre times 1 / Q moves linearly, and
            // the result is projected again with the new Q. With 160 at Q 1 and 480 at Q 0.5 the
            // ends are 160 and 960, the middle 560, and 560 * 2/3 rounds to 373.
            const double ra = (xa - cx) * ia, rb = (xb - cx) * ib, ua = (ya - cy) * ia, ub = (yb - cy) * ib;
            so[0] = (sb[0] & 0xFFFF0000u) | Round(cx + qt * (ra + t * (rb - ra)), 65535);
            so[1] = (sb[1] & 0xFFFF0000u) | Round(cy + qt * (ua + t * (ub - ua)), 65535);
            // With fog, Z is the 24 bits from bit 4, limited to 16777215 and shifted back between
            // b's outer bits. Without it, Z is the whole word.
            const double za = fog ? (sa[2] >> 4) & 0xFFFFFF : sa[2], zb = fog ? (sb[2] >> 4) & 0xFFFFFF : sb[2];
            so[2] = fog ? (sb[2] & 0xF000000F) | Round(za + (zb - za) * wz, 16777215) << 4
                        : Round(za + (zb - za) * wz, 4294967295.0);
          } else {
            so[0] = Field(sa[0], sb[0], 0, 0xFFFF);
            so[1] = Field(sa[1], sb[1], 0, 0xFFFF);
            so[2] = fog ? Field(sa[2], sb[2], 4, 0xFFFFFF) : Lerp(sa[2], sb[2]);
          }
          if (fog) so[3] = Field(sa[3], sb[3], 4, 0xFF);
        }
      }
    }
    return kBlended;
  }

  // The rigidity test: with 4 pairs or more that do not all move alike, a b point farther on an
  // axis than a quarter of the mean move (at least 64) from the least-squares affine fit of b's
  // points on a's makes the packet loose.
  static bool Loose(const std::vector<std::array<double, 4>>& p) {
    const double n = static_cast<double>(p.size());
    bool rigid = true;
    // The coordinates are whole numbers held in doubles, so the exact comparison is sound. With no
    // pairs the loop does not run and p[0] is not read.
    for (const auto& q : p) rigid &= q[2] - q[0] == p[0][2] - p[0][0] && q[3] - q[1] == p[0][3] - p[0][1];
    if (p.size() < 4 || rigid) return false;
    double s[12] = {};  // ax ay bx by axx ayy axy axbx aybx axby ayby moved
    for (const auto& q : p) {
      const double v[12] = {q[0],        q[1],        q[2],        q[3],        q[0] * q[0], q[1] * q[1],
                            q[0] * q[1], q[0] * q[2], q[1] * q[2], q[0] * q[3], q[1] * q[3],
                            std::max(std::fabs(q[2] - q[0]), std::fabs(q[3] - q[1]))};
      for (int k = 0; k < 12; ++k) s[k] += v[k];
    }
    const double ox = s[0] / n, oy = s[1] / n, ux = s[2] / n, uy = s[3] / n;
    // Sums about the means, from the raw sums: the sum of x squared minus the sum of x times its
    // mean, and likewise for the mixed ones.
    const double sxx = s[4] - s[0] * ox, syy = s[5] - s[1] * oy, sxy = s[6] - s[0] * oy;
    const double cx0 = s[7] - s[0] * ux, cx1 = s[8] - s[1] * ux, cy0 = s[9] - s[0] * uy, cy1 = s[10] - s[1] * uy;
    const double det = sxx * syy - sxy * sxy;
    double m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    // Points on a line, or all in one place, give a determinant near zero and no unique fit. The
    // matrix then stays the identity, so the fit is a plain shift by the mean move. The second
    // bound grows with the spread of the points, so it does not depend on their scale.
    if (det > 1 && det > 1e-6 * (sxx + syy) * (sxx + syy)) {
      m00 = (syy * cx0 - sxy * cx1) / det;
      m01 = (sxx * cx1 - sxy * cx0) / det;
      m10 = (syy * cy0 - sxy * cy1) / det;
      m11 = (sxx * cy1 - sxy * cy0) / det;
    }
    // s[11] adds up the larger axis of each pair's move. 64 units are 4 pixels, and this floor
    // decides until the mean move passes 256 units.
    const double limit = std::max(0.25 * s[11] / n, 64.0);
    for (const auto& q : p) {
      const double dx = q[0] - ox, dy = q[1] - oy;
      const double px = ux + m00 * dx + m01 * dy, py = uy + m10 * dx + m11 * dy;
      if (std::max(std::fabs(px - q[2]), std::fabs(py - q[3])) > limit) return true;
    }
    return false;
  }
};

// Random pictures of one path, each vertex packet alone in its group (an A+D packet before it)
// so that nothing is snapped or carried: every word of the blend equals the plain formulas'.
// The packets mix all descriptors the blend reads, 1 to 70 loops (whole lanes, loose ends and
// more than one chunk), coordinates on and around the rectangle's edges, Q of every sign and
// size, Z across all 32 bits; b is a moved a, a scattered one, a far one, one with a changed
// state slot, or a moved one with every vertex shaken a little (well within the rigidity limit of
// the mean move, so that the mean move alone shows it fits) or by about the limit.
TEST(GsBlendLanes, RandomPicturesBlendAsThePlainFormulas) {
  std::mt19937 rng(8282);
  const auto pick = [&](u32 n) { return static_cast<u32>(rng() % n); };
  const GsBlendOptions o = Options();
  const u32 edges[] = {0, 1, o.x_min - 1, o.x_min, o.x_min + 1, o.x_max - 1, o.x_max, o.x_max + 1,
                       o.y_min - 1, o.y_min, o.y_max, o.y_max + 1, 0xFFFE, 0xFFFF};
  // One in six is an edge value, where an off-by-one in the inclusive rectangle test would show.
  // The rest is half near the centre, 0x6000 to 0x9FFF, and half anywhere in 16 bits.
  const auto coordinate = [&]() -> u32 {
    if (pick(6) == 0) return edges[pick(std::size(edges))] & 0xFFFF;
    return pick(2) == 0 ? 0x6000 + pick(0x4000) : pick(0x10000);
  };
  // Zero, negative, below 1e-9, above 1e9 and NaN each make the formulas drop the perspective; the
  // last three are ordinary values.
  const float qs[] = {0.0f, -1.0f, 1e-12f, 2e9f, std::numeric_limits<float>::quiet_NaN(), 0.5f, 1.0f, 3.0f};
  const auto q = [&]() -> u32 { return Float(pick(3) == 0 ? qs[pick(std::size(qs))] : 0.1f + pick(1000) / 100.0f); };
  const u32 menu[] = {0, 1, 2, 3, 4, 5, 6, 10, 12, 13, 14, 15};
  for (const float t : {0.5f, 0.0f, 1.0f, 0.3f, -0.5f, 2.0f}) {
    Gif ga, gb;
    std::vector<std::pair<u32, u32>> vertex_packets;  // word offset, words
    for (int packet = 0; packet < 100; ++packet) {
      ga.AD({{0x06, static_cast<u64>(packet)}});
      gb.AD({{0x06, static_cast<u64>(packet)}});
      const u32 nreg = 1 + pick(6), loops = 1 + pick(70);
      std::vector<u32> d(nreg);
      for (u32& r : d) r = menu[pick(std::size(menu))];
      // Makes sure that there is a vertex descriptor: 5 half of the time, otherwise one of 4, 5,
      // 12 and 13.
      d[pick(nreg)] = pick(2) == 0 ? 5 : 4 + 8 * pick(2) + pick(2);
      u64 regs = 0;
      for (u32 r = 0; r < nreg; ++r) regs |= static_cast<u64>(d[r]) << (4 * r);
      // Noted before the tag is written. Both pictures get the same tags, so the offset holds for
      // b as well.
      vertex_packets.emplace_back(static_cast<u32>(ga.w.size()), 4 + 4 * loops * nreg);
      ga.TagQ(loops, 0, nreg, regs);
      gb.TagQ(loops, 0, nreg, regs);
      // 0 moved, 1 sheared, 2-3 scattered, 4 far, 5 a changed state slot, 6-7 shaken
      const u32 kind = pick(8);
      const i32 sx = static_cast<i32>(pick(200)) - 100, sy = static_cast<i32>(pick(200)) - 100;
      const u32 shakes[] = {20, 60, 90};
      // The common shift is at most 100 units, so a quarter of the mean move normally stays below
      // 64 and the limit is 64. Shaking by 4 or 20 keeps within it, 60 comes close and 90 can pass
      // it.
      const u32 shake = kind == 6 ? 4 : shakes[pick(3)];
      for (u32 loop = 0; loop < loops; ++loop) {
        for (u32 r = 0; r < nreg; ++r) {
          u32 wa[4] = {static_cast<u32>(rng()), static_cast<u32>(rng()), static_cast<u32>(rng()),
                       static_cast<u32>(rng())};
          u32 wb[4] = {static_cast<u32>(rng()), static_cast<u32>(rng()), static_cast<u32>(rng()),
                       static_cast<u32>(rng())};
          if (d[r] == 2) {
            wa[2] = q();
            // Three times in four b's Q is 90 to 109 % of a's, as in a real move; otherwise it is
            // drawn afresh and may have another sign or size.
            wb[2] = pick(4) == 0 ? q() : Float(PlainBlend::F(wa[2]) * (0.9f + pick(20) / 100.0f));
          }
          // State slots are made equal, or nearly each packet that has one would jump. Just kind 5
          // then flips a bit in about one slot in eight.
          if (d[r] == 0 || d[r] == 14) std::memcpy(wb, wa, 16);
          if ((d[r] == 0 || d[r] == 14) && kind == 5 && pick(8) == 0) wb[0] ^= 1;
          if (d[r] == 4 || d[r] == 5 || d[r] == 12 || d[r] == 13) {
            wa[0] = (wa[0] & 0xFFFF0000u) | coordinate();
            wa[1] = (wa[1] & 0xFFFF0000u) | coordinate();
            const u32 xa = wa[0] & 0xFFFF, ya = wa[1] & 0xFFFF;
            u32 xb = xa + sx, yb = ya + sy;
            // Shifts x by a 32nd of the distance from 0x8000 in y. This is an affine motion, so it
            // fits although the vertices move differently.
            if (kind == 1) xb += static_cast<u32>((static_cast<i32>(ya) - 0x8000) >> 5);
            if (kind == 2 || kind == 3) xb += pick(4000), yb -= pick(4000);
            // 5000 units are more than 312 pixels. The subtractions below may wrap, which does no
            // harm, as only the low 16 bits are kept.
            if (kind == 4 && pick(10) == 0) xb += 5000;
            if (kind >= 6) xb += pick(2 * shake + 1) - shake, yb += pick(2 * shake + 1) - shake;
            if (pick(30) == 0) xb = coordinate();
            wb[0] = (wb[0] & 0xFFFF0000u) | (xb & 0xFFFF);
            wb[1] = (wb[1] & 0xFFFF0000u) | (yb & 0xFFFF);
          }
          ga.Words4(wa[0], wa[1], wa[2], wa[3]);
          gb.Words4(wb[0], wb[1], wb[2], wb[3]);
        }
      }
    }
    const GsPicture a = Path3(ga.w), b = Path3(gb.w);
    // Begins as b, and only the packets classed as blended are replaced, so jumped and loose ones
    // are compared with b's words.
    std::vector<u32> want = b.words[2];
    u32 blended = 0, jumped = 0, loose = 0;
    const PlainBlend plain{t};
    for (const auto& [at, words] : vertex_packets) {
      std::vector<u32> mine(words);
      const PlainBlend::Class c = plain.Packet(a.words[2].data() + at, b.words[2].data() + at, mine.data());
      blended += c == PlainBlend::kBlended;
      jumped += c == PlainBlend::kJumped;
      loose += c == PlainBlend::kLoose;
      if (c == PlainBlend::kBlended) std::copy(mine.begin(), mine.end(), want.begin() + at);
    }
    // Each class is well represented.
    EXPECT_GE(blended, 20u) << "t " << t;
    EXPECT_GE(jumped, 10u) << "t " << t;
    EXPECT_GE(loose, 10u) << "t " << t;
    // Both lane widths (the wide ones where the processor has them).
    for (const bool wide : {true, false}) {
      const bool was = testing::UseGsBlendWideLanes(wide);
      GsPicture out;
      const GsBlendStats s = Blend(a, b, t, &out);
      // The former setting is put back before any assertion, because a failing ASSERT leaves the
      // test at once.
      testing::UseGsBlendWideLanes(was);
      EXPECT_EQ(s.jumped, jumped) << "t " << t << ", wide " << wide;
      EXPECT_EQ(s.loose, loose) << "t " << t << ", wide " << wide;
      ASSERT_EQ(out.words[2].size(), want.size());
      for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(out.words[2][i], want[i]) << "t " << t << ", wide " << wide << ", word " << i;
      }
    }
  }
}

// Packets of more loops than one block of the rigidity test's first pass (tens of thousands of
// pairs): one vertex in 64 shaken by a unit (the mean move alone shows the fit), every vertex
// shaken by about the limit (the pair-by-pair test), by far more than it (loose): the class and
// every word still as the plain formulas give them.
TEST(GsBlendLanes, LongShakenPacketsBlendAsThePlainFormulas) {
  std::mt19937 rng(8283);
  const auto pick = [&](u32 n) { return static_cast<u32>(rng() % n); };
  // The common move is 300 by -200 units, so the limit is about 75: a shake of 1 is far below it,
  // 70 just below, and 400 far above.
  for (const u32 shake : {1u, 70u, 400u}) {
    Gif ga, gb;
    const u32 loops = 20000;
    ga.AD({{0x06, 1}});
    gb.AD({{0x06, 1}});
    // 20,000 loops of two vertices fit the 15 bits of NLOOP and make 160,004 words with the tag.
    const u32 at = static_cast<u32>(ga.w.size()), words = 4 + 4 * loops * 2;
    ga.TagQ(loops, 0, 2, Regs({5, 13}));
    gb.TagQ(loops, 0, 2, Regs({5, 13}));
    for (u32 i = 0; i < 2 * loops; ++i) {
      const u32 xa = 0x6800 + pick(0x3000), ya = 0x6800 + pick(0x3000), z = static_cast<u32>(rng());
      const bool shaken = shake > 1 || pick(64) == 0;
      const u32 dx = shaken ? pick(2 * shake + 1) - shake : 0, dy = shaken ? pick(2 * shake + 1) - shake : 0;
      const u32 xb = xa + 300 + dx, yb = ya - 200 + dy;
      ga.Words4(xa, ya, z, 0);
      // Z may wrap past 32 bits here, so some vertices blend downward across almost the whole
      // range.
      gb.Words4(xb & 0xFFFF, yb & 0xFFFF, z + pick(1000), 0);
    }
    const GsPicture a = Path3(ga.w), b = Path3(gb.w);
    std::vector<u32> want = b.words[2];
    std::vector<u32> mine(words);
    const PlainBlend plain{0.5f};
    const PlainBlend::Class c = plain.Packet(a.words[2].data() + at, b.words[2].data() + at, mine.data());
    if (c == PlainBlend::kBlended) std::copy(mine.begin(), mine.end(), want.begin() + at);
    // Checks the plain formulas' own class first, so that the agreement below is about the case
    // that each shake is meant to give.
    EXPECT_EQ(c, shake < 100 ? PlainBlend::kBlended : PlainBlend::kLoose) << "shake " << shake;
    for (const bool wide : {true, false}) {
      const bool was = testing::UseGsBlendWideLanes(wide);
      GsPicture out;
      const GsBlendStats s = Blend(a, b, 0.5f, &out);
      testing::UseGsBlendWideLanes(was);
      EXPECT_EQ(s.loose, c == PlainBlend::kLoose ? 1u : 0u) << "shake " << shake << ", wide " << wide;
      EXPECT_EQ(out.words[2], want) << "shake " << shake << ", wide " << wide;
    }
  }
}

}  // namespace
}  // namespace zo2zori
