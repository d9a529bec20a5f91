// Blending two recorded GS pictures (gs_blend.h). Each GIF path's word list is cut into packets,
// the packets of the two pictures are paired by shape the way a text diff pairs lines (common
// prefix and suffix, anchors on keys unique to both sides, a bounded longest-common-subsequence
// table in what is left), and every paired drawing packet of b that moved is blended toward a
// vertex by vertex. Groups of packets that matched too poorly are put back to b's state; packets
// without a usable partner are carried along with a neighbour's fitted motion, hidden, or (when
// asked) inserted from a. The frame cut, the replay of a stretch and the upload pruning walk the
// same packets.
#include "host/gs/gs_blend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

#include <smmintrin.h>

#include "host/base/reset.h"

namespace zo2zori {

namespace {

// ---- GIF packets and their shape ----

// One GIF packet of a path's word list.
struct Packet {
  u32 offset = 0;  // word index of its tag
  u32 words = 0;   // its length, the four tag words included
  u64 tag = 0;     // words 0-1 of the tag
  u64 regs = 0;    // words 2-3: the register descriptors
};

u32 Nloop(u64 tag) { return static_cast<u32>(tag & 0x7FFF); }
u32 Flg(u64 tag) { return static_cast<u32>(tag >> 58) & 3; }
u32 NregRaw(u64 tag) { return static_cast<u32>(tag >> 60); }
u32 Nreg(u64 tag) { return NregRaw(tag) != 0 ? NregRaw(tag) : 16; }

constexpr u32 kPackedFlg = 0, kImageFlg = 2;
constexpr u32 kEop = 1u << 15;
constexpr u32 kAddress = 14;  // A+D
bool IsVertex(u32 d) { return d == 4 || d == 5 || d == 12 || d == 13; }

// The data words behind a tag: PACKED NLOOP x NREG' quadwords, REGLIST NLOOP x NREG' doublewords
// padded to a quadword, IMAGE (and FLG 3) NLOOP quadwords.
u64 DataWords(u64 tag) {
  const u64 loops = Nloop(tag), nreg = Nreg(tag);
  switch (Flg(tag)) {
    case 0: return loops * nreg * 4;
    case 1: return (2 * loops * nreg + 2) & ~3ull;
    default: return loops * 4;
  }
}

// Cuts a word list into its whole packets, in word order, as far as `until` (a packet is taken
// when its tag starts before it): an incomplete last packet and what follows it belong to no
// packet. Returns where the next packet starts, or `size` past the end (also when cut short).
u64 CutUntil(const u32* words, u64 size, u64 p, u64 until, std::vector<Packet>& packets) {
  while (p < until && size - p >= 4) {
    const u64 tag = words[p] | static_cast<u64>(words[p + 1]) << 32;
    const u64 data = DataWords(tag);
    if (data > size - p - 4) return size;
    packets.push_back(Packet{static_cast<u32>(p), static_cast<u32>(data + 4), tag,
                             words[p + 2] | static_cast<u64>(words[p + 3]) << 32});
    p += data + 4;
  }
  return size - p < 4 ? size : p;
}

// Cuts a path's word list into its whole packets, in word order.
void Cut(const std::vector<u32>& words, std::vector<Packet>& packets) {
  packets.clear();
  const u64 size = std::min<u64>(words.size(), 0xFFFFFFFFull);
  // The walk hops from tag to tag: the memory ahead of it is fetched as a stream.
  u64 p = 0, ahead = 0;
  while (p < size) {
    for (const u64 end = std::min<u64>(p + 2048, size); ahead < end; ahead += 16) __builtin_prefetch(&words[ahead]);
    p = CutUntil(words.data(), size, p, p + 1, packets);
  }
}

// Copies b's list of a path into out's, cuts it into packets and compares it with a's, in one
// pass over b, a piece at a time. True when a's list is the same.
bool CopyCutCompare(const std::vector<u32>& b, const std::vector<u32>& a, std::vector<u32>& out,
                    std::vector<Packet>& packets) {
  packets.clear();
  const u64 n = b.size(), size = std::min<u64>(n, 0xFFFFFFFFull);
  const bool reuse = out.capacity() >= n;
  if (reuse) {
    out.resize(n);
  } else {
    out.assign(b.begin(), b.end());
  }
  bool same = a.size() == n && n != 0;
  constexpr u64 kPiece = 2048;
  u64 p = 0;
  for (u64 at = 0; at < n; at += kPiece) {
    const u64 len = std::min(kPiece, n - at);
    if (reuse) std::memcpy(out.data() + at, b.data() + at, 4 * len);
    if (same) same = std::memcmp(a.data() + at, b.data() + at, 4 * len) == 0;
    if (p < size) p = CutUntil(b.data(), size, p, std::min(at + len, size), packets);
  }
  return same;
}

// What two packets must share to be the same drawing step: NLOOP, FLG and NREG (with PRE and
// PRIM when PRE is set), and the descriptors NREG names.
struct ShapeKey {
  u64 tag = 0;
  u64 regs = 0;
  bool operator==(const ShapeKey& o) const { return tag == o.tag && regs == o.regs; }
};

ShapeKey KeyOf(const Packet& p) {
  const bool pre = (p.tag >> 46) & 1;
  const u32 nreg = NregRaw(p.tag);
  return ShapeKey{p.tag & (pre ? 0xFFFFC00000007FFFull : 0xFC00000000007FFFull),
                  nreg != 0 ? p.regs & ((1ull << (4 * nreg)) - 1) : p.regs};
}

u64 ShapeHash(const ShapeKey& k) { return (k.tag * 0x9E3779B97F4A7C15ull) ^ k.regs; }

// A packet's register layout, as the blending walks its slots.
struct Layout {
  u32 loops = 0, nreg = 0, flg = 0;
  u32 per_loop = 0;  // vertex descriptors among the NREG'
  u32 states = 0;    // PRIM and A+D descriptors among them
  i32 st = -1;       // the last ST descriptor, or -1
  u8 desc[16] = {};
  u8 vertex_at[16] = {};  // the vertex descriptors' places in a loop
  u8 state_at[16] = {};   // the PRIM and A+D descriptors' places

  explicit Layout(const Packet& p) : loops(Nloop(p.tag)), nreg(Nreg(p.tag)), flg(Flg(p.tag)) {
    for (u32 r = 0; r < nreg; ++r) {
      const u32 d = static_cast<u32>(p.regs >> (4 * r)) & 15;
      desc[r] = static_cast<u8>(d);
      if (IsVertex(d)) vertex_at[per_loop++] = static_cast<u8>(r);
      if (d == 2) st = static_cast<i32>(r);
      if (d == 0 || d == kAddress) state_at[states++] = static_cast<u8>(r);
    }
  }
  u64 Slots() const { return static_cast<u64>(loops) * nreg; }
  // Vertex registers of a PACKED packet (NLOOP x its vertex descriptors); 0 for other kinds.
  u32 Vertices() const { return flg == kPackedFlg ? loops * per_loop : 0; }
};

// ---- the alignment ----

using Pairs = std::vector<std::pair<u32, u32>>;
constexpr u64 kTableCells = 0x10000;
constexpr u32 kNone = 0xFFFFFFFFu;

// A pending piece of an alignment: a range pair still to align, or `count` pairs to emit as they
// stand from (a_lo, b_lo) on (a suffix, or one anchor).
struct Work {
  u32 a_lo, a_hi, b_lo, b_hi;
  u32 count;  // kNone: a range
};

// Per key of a middle stretch: its occurrences and last index on each side.
struct Entry {
  ShapeKey key;
  u32 count_a = 0, last_a = 0, count_b = 0, last_b = 0;
  bool used = false;
};

struct AlignScratch {
  std::vector<Work> stack, pieces;
  std::vector<Entry> table;
  std::vector<std::pair<u32, u32>> candidates;
  std::vector<u32> tops, pred, chain;
  std::vector<u16> lcs;
  u64 largest = 0, cells = 0;
};

// Pairs the packets of two key sequences the way a text diff pairs lines: pairs come out strictly
// increasing in both indices and only join equal keys. It works from an explicit stack, so
// nested gaps cost no native stack.
struct Aligner {
  const ShapeKey* a;
  const ShapeKey* b;
  Pairs& out;
  AlignScratch& s;

  void Go(u32 a_lo, u32 a_hi, u32 b_lo, u32 b_hi) {
    s.stack.clear();
    s.stack.push_back(Work{a_lo, a_hi, b_lo, b_hi, kNone});
    while (!s.stack.empty()) {
      const Work w = s.stack.back();
      s.stack.pop_back();
      if (w.count != kNone) {
        for (u32 i = 0; i < w.count; ++i) out.emplace_back(w.a_lo + i, w.b_lo + i);
      } else {
        Range(w.a_lo, w.a_hi, w.b_lo, w.b_hi);
      }
    }
  }

 private:
  Entry& Find(const ShapeKey& key, size_t mask) {
    size_t i = static_cast<size_t>(ShapeHash(key) ^ (ShapeHash(key) >> 29)) & mask;
    while (s.table[i].used && !(s.table[i].key == key)) i = (i + 1) & mask;
    Entry& e = s.table[i];
    if (!e.used) {
      e.used = true;
      e.key = key;
    }
    return e;
  }

  void Range(u32 a_lo, u32 a_hi, u32 b_lo, u32 b_hi) {
    while (a_lo < a_hi && b_lo < b_hi && a[a_lo] == b[b_lo]) out.emplace_back(a_lo++, b_lo++);
    if (a_lo == a_hi || b_lo == b_hi) return;
    u32 k = 0;
    const u32 most = std::min(a_hi - a_lo, b_hi - b_lo);
    while (k < most && a[a_hi - 1 - k] == b[b_hi - 1 - k]) ++k;
    if (k == a_hi - a_lo || k == b_hi - b_lo) {
      for (u32 i = 0; i < k; ++i) out.emplace_back(a_hi - k + i, b_hi - k + i);
      return;
    }
    const u32 am = a_hi - k, bm = b_hi - k;
    // The suffix comes out after everything of the middle.
    if (k != 0) s.stack.push_back(Work{am, am, bm, bm, k});

    size_t size = 16;
    while (size < 2 * (static_cast<size_t>(am - a_lo) + (bm - b_lo))) size *= 2;
    s.table.assign(size, Entry{});
    const size_t mask = size - 1;
    for (u32 i = a_lo; i < am; ++i) {
      Entry& e = Find(a[i], mask);
      ++e.count_a;
      e.last_a = i;
    }
    for (u32 j = b_lo; j < bm; ++j) {
      Entry& e = Find(b[j], mask);
      ++e.count_b;
      e.last_b = j;
    }
    s.candidates.clear();
    for (u32 i = a_lo; i < am; ++i) {
      const Entry& e = Find(a[i], mask);
      if (e.count_a == 1 && e.count_b == 1) s.candidates.emplace_back(i, e.last_b);
    }

    if (!s.candidates.empty()) {
      // Patience sorting: the longest chain of candidates whose b indices increase.
      s.tops.clear();
      s.pred.resize(s.candidates.size());
      for (u32 c = 0; c < s.candidates.size(); ++c) {
        const u32 bi = s.candidates[c].second;
        const auto at = std::lower_bound(s.tops.begin(), s.tops.end(), bi,
                                         [&](u32 top, u32 v) { return s.candidates[top].second < v; });
        const size_t pile = static_cast<size_t>(at - s.tops.begin());
        s.pred[c] = pile > 0 ? s.tops[pile - 1] : kNone;
        if (pile == s.tops.size()) {
          s.tops.push_back(c);
        } else {
          s.tops[pile] = c;
        }
      }
      s.chain.clear();
      for (u32 c = s.tops.back(); c != kNone; c = s.pred[c]) s.chain.push_back(c);
      std::reverse(s.chain.begin(), s.chain.end());
      // The gaps and anchors in order, pushed so that the first comes off the stack first.
      s.pieces.clear();
      u32 pa = a_lo, pb = b_lo;
      for (u32 c : s.chain) {
        const auto [ai, bi] = s.candidates[c];
        s.pieces.push_back(Work{pa, ai, pb, bi, kNone});
        s.pieces.push_back(Work{ai, ai + 1, bi, bi + 1, 1});
        pa = ai + 1;
        pb = bi + 1;
      }
      s.pieces.push_back(Work{pa, am, pb, bm, kNone});
      for (auto it = s.pieces.rbegin(); it != s.pieces.rend(); ++it) s.stack.push_back(*it);
      return;
    }

    const u64 n = am - a_lo, m = bm - b_lo;
    if (n * m > kTableCells) return;  // too large a gap: nothing in the middle is matched
    // L(i, j): the longest common subsequence of a[a_lo + i ..] and b[b_lo + j ..]; the row and
    // column past the ends are zero and not stored.
    s.lcs.resize(kTableCells);
    u16* t = s.lcs.data();
    const auto at = [&](u64 i, u64 j) -> u32 { return i < n && j < m ? t[i * m + j] : 0; };
    for (u64 i = n; i-- > 0;) {
      for (u64 j = m; j-- > 0;) {
        t[i * m + j] = static_cast<u16>(a[a_lo + i] == b[b_lo + j] ? at(i + 1, j + 1) + 1
                                                                    : std::max(at(i + 1, j), at(i, j + 1)));
      }
    }
    s.largest = std::max(s.largest, n * m);
    s.cells += n * m;
    u64 i = 0, j = 0;
    while (i < n && j < m) {
      if (a[a_lo + i] == b[b_lo + j]) {
        out.emplace_back(static_cast<u32>(a_lo + i), static_cast<u32>(b_lo + j));
        ++i;
        ++j;
      } else if (at(i, j + 1) > at(i + 1, j)) {
        ++j;
      } else {
        ++i;
      }
    }
  }
};

// ---- settings ----

struct Settings {
  u32 hide = 0;   // ZO2ZORI_BLEND_HIDE: classes collapsed to a point; 32 keeps the add step off
  u32 need = 70;  // ZO2ZORI_BLEND_SNAP: percentage of a group's vertices that must be blended or still
  bool add = false;  // ZO2ZORI_BLEND_ADD
};

std::atomic<bool> g_settings_read{false};
std::mutex g_settings_mutex;
Settings g_settings;

const Settings& TheSettings() {
  if (!g_settings_read.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(g_settings_mutex);
    if (!g_settings_read.load(std::memory_order_relaxed)) {
      Settings s;
      if (const char* v = std::getenv("ZO2ZORI_BLEND_HIDE")) s.hide = static_cast<u32>(std::strtoll(v, nullptr, 10));
      if (const char* v = std::getenv("ZO2ZORI_BLEND_SNAP")) s.need = static_cast<u32>(std::strtoll(v, nullptr, 10));
      if (const char* v = std::getenv("ZO2ZORI_BLEND_ADD")) s.add = v[0] == '1';
      g_settings = s;
      g_settings_read.store(true, std::memory_order_release);
    }
  }
  return g_settings;
}

const testing::ResetHook kReset("gs blend", 17, [] { g_settings_read = false; });

// ---- blending ----

enum PacketClass : u8 {
  kUnmatched = 1,
  kJumped = 2,
  kBlended = 4,
  kStill = 8,
  kCarried = 16,
  kAdded = 32,  // only in the hide mask: the packets the add step would insert
  kSnapped = 64,
};

struct Point {
  double x, y;
};

// A fitted motion m(P) = u + M (P - o).
struct Motion {
  double ox = 0, oy = 0, ux = 0, uy = 0;
  double m00 = 1, m01 = 0, m10 = 0, m11 = 1;
  Point Of(double x, double y) const {
    const double dx = x - ox, dy = y - oy;
    return Point{ux + m00 * dx + m01 * dy, uy + m10 * dx + m11 * dy};
  }
};

// The least-squares affine map of `from` onto `to` about their means; a pure translation with
// fewer than min_points points or when the points are (nearly) collinear.
Motion Fit(const std::vector<Point>& from, const std::vector<Point>& to, size_t min_points) {
  Motion m;
  const size_t n = from.size();
  if (n == 0) return m;
  for (size_t i = 0; i < n; ++i) {
    m.ox += from[i].x;
    m.oy += from[i].y;
    m.ux += to[i].x;
    m.uy += to[i].y;
  }
  m.ox /= static_cast<double>(n);
  m.oy /= static_cast<double>(n);
  m.ux /= static_cast<double>(n);
  m.uy /= static_cast<double>(n);
  if (n < min_points) return m;
  double sxx = 0, syy = 0, sxy = 0, cx0 = 0, cx1 = 0, cy0 = 0, cy1 = 0;
  for (size_t i = 0; i < n; ++i) {
    const double fx = from[i].x - m.ox, fy = from[i].y - m.oy;
    const double gx = to[i].x - m.ux, gy = to[i].y - m.uy;
    sxx += fx * fx;
    syy += fy * fy;
    sxy += fx * fy;
    cx0 += fx * gx;
    cx1 += fy * gx;
    cy0 += fx * gy;
    cy1 += fy * gy;
  }
  const double det = sxx * syy - sxy * sxy;
  if (det > 1 && det > 1e-6 * (sxx + syy) * (sxx + syy)) {
    m.m00 = (syy * cx0 - sxy * cx1) / det;
    m.m01 = (sxx * cx1 - sxy * cx0) / det;
    m.m10 = (syy * cy0 - sxy * cy1) / det;
    m.m11 = (sxx * cy1 - sxy * cy0) / det;
  }
  return m;
}

float AsFloat(u32 w) {
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}

u32 Bits(float f) {
  u32 w;
  std::memcpy(&w, &f, 4);
  return w;
}

// v clamped to [0, hi] and rounded to the nearest integer, halves up; a NaN gives 0.
u32 RoundClamped(double v, double hi) {
  if (!(v > 0)) return 0;
  return static_cast<u32>(std::floor(std::min(v, hi) + 0.5));
}

// The picture's per-thread scratch: packet lists, keys, classes and point lists, reused.
struct Scratch {
  std::vector<Packet> pa, pb;
  std::vector<Packet> cut[3];  // b's packets of each path, cut while b is copied
  std::vector<ShapeKey> ka, kb;
  Pairs pairs;
  std::vector<i32> partner, a_partner;
  std::vector<u8> cls;
  std::vector<u32> counted, group, a_group;
  std::vector<u64> all, good;
  std::vector<Point> from, back;
  std::vector<u8> seen;  // per vertex slot of the packet being blended: an end on screen
  AlignScratch align;
};

thread_local Scratch t_scratch;
thread_local i64 g_weight = 0;  // the integer weight, 0 to 256

// lerp(va, vb) = va + floor(((vb - va) W + 128) / 256), the difference signed.
u32 Lerp(u32 va, u32 vb) {
  const i64 d = static_cast<i64>(vb) - static_cast<i64>(va);
  return static_cast<u32>(static_cast<i64>(va) + ((d * g_weight + 128) >> 8));
}

// The field of `bits` bits at `shift` lerped, every other bit of b kept.
u32 LerpField(u32 a, u32 b, u32 shift, u32 bits) {
  const u32 mask = (bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1);
  const u32 v = Lerp((a >> shift) & mask, (b >> shift) & mask) & mask;
  return (b & ~(mask << shift)) | v << shift;
}

// A packet's bounding box over its vertex slots.
struct Box {
  double min_x, min_y, max_x, max_y;
};

bool BoxOf(const u32* words, const Layout& l, Box* box) {
  if (l.flg != kPackedFlg || l.per_loop == 0 || l.loops == 0) return false;
  Box b{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  const u32* s = words + 4;
  for (u32 loop = 0; loop < l.loops; ++loop) {
    for (u32 r = 0; r < l.nreg; ++r, s += 4) {
      if (!IsVertex(l.desc[r])) continue;
      const double x = s[0] & 0xFFFF, y = s[1] & 0xFFFF;
      b.min_x = std::min(b.min_x, x);
      b.max_x = std::max(b.max_x, x);
      b.min_y = std::min(b.min_y, y);
      b.max_y = std::max(b.max_y, y);
    }
  }
  *box = b;
  return true;
}

// The positions of a packet's vertex slots in slot order, with the slot layout of `l`.
void Points(const u32* words, const Layout& l, std::vector<Point>& list) {
  list.clear();
  if (l.flg != kPackedFlg) return;
  const u32* s = words + 4;
  for (u32 loop = 0; loop < l.loops; ++loop) {
    for (u32 r = 0; r < l.nreg; ++r, s += 4) {
      if (IsVertex(l.desc[r])) list.push_back(Point{static_cast<double>(s[0] & 0xFFFF), static_cast<double>(s[1] & 0xFFFF)});
    }
  }
}

// Moves the vertices of `moved_words` (a packet of layout `moved`) with the motion that takes the
// reference packet's points in `here` to its points in `there`, keeping `weight` of their own
// position. False, with nothing written, when the reference has no points or a vertex would move
// more than max_move.
bool Carry(const u32* there, const u32* here, const Layout& reference, u32* moved_words, const Layout& moved,
           float weight, const GsBlendOptions& options) {
  Scratch& s = t_scratch;
  Points(here, reference, s.from);
  Points(there, reference, s.back);
  if (s.from.empty() || s.from.size() != s.back.size()) return false;
  const Motion m = Fit(s.from, s.back, 3);
  if (moved.Slots() == 0) return true;
  const double limit = static_cast<double>(options.max_move) * 16.0;
  const bool packed = moved.flg == kPackedFlg;
  for (int pass = 0; pass < 2 && packed; ++pass) {
    u32* w = moved_words + 4;
    for (u32 loop = 0; loop < moved.loops; ++loop) {
      for (u32 r = 0; r < moved.nreg; ++r, w += 4) {
        if (!IsVertex(moved.desc[r])) continue;
        const double x = w[0] & 0xFFFF, y = w[1] & 0xFFFF;
        const Point p = m.Of(x, y);
        if (pass == 0) {
          if (!(std::fabs(p.x - x) <= limit) || !(std::fabs(p.y - y) <= limit)) return false;
          continue;
        }
        const double wt = static_cast<double>(weight);
        w[0] = (w[0] & 0xFFFF0000u) | RoundClamped(p.x + wt * (x - p.x), 65535.0);
        w[1] = (w[1] & 0xFFFF0000u) | RoundClamped(p.y + wt * (y - p.y), 65535.0);
      }
    }
  }
  return true;
}

// The sums over a packet's on-screen point pairs (a's point, b's point) that the rigidity test
// needs, as integers: coordinates below 2^16 make every sum exact.
struct Moments {
  u64 n = 0, ax = 0, ay = 0, bx = 0, by = 0;
  u64 axx = 0, ayy = 0, axy = 0, axbx = 0, aybx = 0, axby = 0, ayby = 0;
  u64 moved = 0;      // the pairs' displacements, each the larger of |dx| and |dy|
  bool rigid = true;  // every pair moved by the first pair's offset
};

// One path of a blend: the two pictures' words, out's, and what the steps share.
struct PathBlend {
  const std::vector<u32>& wa;
  const std::vector<u32>& wb;
  std::vector<u32>& wo;
  float t;
  const GsBlendOptions& o;
  const Settings& settings;
  GsBlendStats& stats;
  Scratch& s;
  double cx, cy;
  i64 jump;  // a move of more than this many 12.4 units (max_move x 16) with an end on screen jumps
  i32 w;     // the integer weight
  bool screen = o.x_max >= o.x_min && o.y_max >= o.y_min;
  u32 span_x = o.x_max - o.x_min, span_y = o.y_max - o.y_min;

  // x_min <= x <= x_max and y_min <= y <= y_max, as differences against the spans (none when a
  // bound is above its opposite).
  bool OnScreen(u32 x, u32 y) const { return screen && x - o.x_min <= span_x && y - o.y_min <= span_y; }
  bool Crosses(u32 xa, u32 ya, u32 xb, u32 yb) const {
    return (xa < o.x_min && xb > o.x_max) || (xa > o.x_max && xb < o.x_min) || (ya < o.y_min && yb > o.y_max) ||
           (ya > o.y_max && yb < o.y_min);
  }

  // The jump test over a paired, changed vertex packet, summing its on-screen point pairs for the
  // rigidity test on the way: true when the packet is refused.
  bool Jumps(const u32* a, const u32* b, const Layout& l, Moments* out) const {
    Moments m;
    i64 first_dx = 0, first_dy = 0;
    u8* seen = s.seen.data();
    for (u32 loop = 0; loop < l.loops; ++loop) {
      const u32* la = a + 4 + 4 * static_cast<u64>(loop) * l.nreg;
      const u32* lb = b + 4 + 4 * static_cast<u64>(loop) * l.nreg;
      for (u32 k = 0; k < l.states; ++k) {
        if (std::memcmp(la + 4 * l.state_at[k], lb + 4 * l.state_at[k], 16) != 0) return true;
      }
      for (u32 k = 0; k < l.per_loop; ++k) {
        const u32* sa = la + 4 * l.vertex_at[k];
        const u32* sb = lb + 4 * l.vertex_at[k];
        const u32 xa = sa[0] & 0xFFFF, ya = sa[1] & 0xFFFF, xb = sb[0] & 0xFFFF, yb = sb[1] & 0xFFFF;
        const bool on = OnScreen(xa, ya) || OnScreen(xb, yb);
        *seen++ = on;
        if (!on) continue;
        const i64 dx = static_cast<i64>(xb) - xa, dy = static_cast<i64>(yb) - ya;
        const u64 ux = static_cast<u64>(dx < 0 ? -dx : dx), uy = static_cast<u64>(dy < 0 ? -dy : dy);
        if (static_cast<i64>(std::max(ux, uy)) > jump) return true;
        if (m.n == 0) {
          first_dx = dx;
          first_dy = dy;
        }
        m.rigid &= dx == first_dx && dy == first_dy;
        m.n += 1;
        m.ax += xa;
        m.ay += ya;
        m.bx += xb;
        m.by += yb;
        m.axx += static_cast<u64>(xa) * xa;
        m.ayy += static_cast<u64>(ya) * ya;
        m.axy += static_cast<u64>(xa) * ya;
        m.axbx += static_cast<u64>(xa) * xb;
        m.aybx += static_cast<u64>(ya) * xb;
        m.axby += static_cast<u64>(xa) * yb;
        m.ayby += static_cast<u64>(ya) * yb;
        m.moved += std::max(ux, uy);
      }
    }
    *out = m;
    return false;
  }

  // The rigidity test's motion when it applies (4 on-screen pairs or more that do not all move
  // alike): the least-squares fit of b's points on a's about their means, and the limit of a b
  // point's distance from where the fit puts it, a quarter of the mean displacement and at least
  // 64 units. False when the test does not apply.
  static bool RigidityFit(const Moments& m, Motion* f, double* limit) {
    if (m.n < 4 || m.rigid) return false;
    const double n = static_cast<double>(m.n), ax = static_cast<double>(m.ax), ay = static_cast<double>(m.ay);
    f->ox = ax / n;
    f->oy = ay / n;
    f->ux = static_cast<double>(m.bx) / n;
    f->uy = static_cast<double>(m.by) / n;
    const auto d = [](u64 v) { return static_cast<double>(v); };
    const double sxx = d(m.axx) - ax * f->ox, syy = d(m.ayy) - ay * f->oy, sxy = d(m.axy) - ax * f->oy;
    const double cx0 = d(m.axbx) - ax * f->ux, cx1 = d(m.aybx) - ay * f->ux;
    const double cy0 = d(m.axby) - ax * f->uy, cy1 = d(m.ayby) - ay * f->uy;
    const double det = sxx * syy - sxy * sxy;
    if (det > 1 && det > 1e-6 * (sxx + syy) * (sxx + syy)) {
      f->m00 = (syy * cx0 - sxy * cx1) / det;
      f->m01 = (sxx * cx1 - sxy * cx0) / det;
      f->m10 = (syy * cy0 - sxy * cy1) / det;
      f->m11 = (sxx * cy1 - sxy * cy0) / det;
    }
    *limit = std::max(0.25 * static_cast<double>(m.moved) / n, 64.0);
    return true;
  }

  // lerp over a 16-bit field (X, Y, U, V): the difference times W fits 32 bits.
  u32 Lerp16(u32 va, u32 vb) const {
    return static_cast<u32>(static_cast<i32>(va) + (((static_cast<i32>(vb) - static_cast<i32>(va)) * w + 128) >> 8));
  }

  // Blends one paired vertex packet into out, loop by loop. With a rigidity fit, an on-screen
  // pair farther than `limit` from where the fit puts it makes the packet loose: false, and out's
  // packet is to be put back to b's words.
  bool Blend(const u32* a, const u32* b, u32* out, const Layout& l, const Motion* fit, double limit) const {
    const double t = this->t;
    const float tf = this->t;
    const __m128i low8 = _mm_set1_epi32(0xFF), weight = _mm_set1_epi32(w), half = _mm_set1_epi32(128);
    const u8* seen = s.seen.data();  // per vertex slot, whether an end is on screen (from Jumps)
    for (u32 loop = 0; loop < l.loops; ++loop) {
      const u64 first = 4 + 4 * static_cast<u64>(loop) * l.nreg;
      const u32* la = a + first;
      const u32* lb = b + first;
      u32* lo = out + first;
      bool perspective = false, q_above = false;
      double qa = 0, qb = 0, qt = 0, wz = t, ia = 0, ib = 0;
      if (l.st >= 0) {
        const float fa = AsFloat(la[4 * l.st + 2]), fb = AsFloat(lb[4 * l.st + 2]);
        q_above = fa > 0 && fb > 0;
        qa = fa;
        qb = fb;
        if (fa < 1e9f && fb < 1e9f && qa > 1e-9 && qb > 1e-9) {
          ia = 1.0 / qa;
          ib = 1.0 / qb;
          qt = 1.0 / ((ib - ia) * t + ia);
          // Extrapolating far enough (t outside [0, 1]) takes the denominator through zero:
          // the loop is then blended without perspective.
          if (std::isfinite(qt) && qt > 0) {
            perspective = true;
            wz = std::fabs(qb - qa) > 1e-12 * std::max(qa, qb) ? (qt - qa) / (qb - qa) : t;
          }
        }
      }
      for (u32 r = 0; r < l.nreg; ++r) {
        const u32* sa = la + 4 * r;
        const u32* sb = lb + 4 * r;
        u32* so = lo + 4 * r;
        const u32 d = l.desc[r];
        switch (d) {
          case 1: {  // RGBAQ: R, G, B and A
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sa));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sb));
            const __m128i ca = _mm_and_si128(va, low8);
            const __m128i diff = _mm_sub_epi32(_mm_and_si128(vb, low8), ca);
            const __m128i mixed = _mm_add_epi32(ca, _mm_srai_epi32(_mm_add_epi32(_mm_mullo_epi32(diff, weight), half), 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(so),
                             _mm_or_si128(_mm_andnot_si128(low8, vb), _mm_and_si128(mixed, low8)));
            break;
          }
          case 2:  // ST
            if (perspective) {
              const double scale = ib * qt;
              so[0] = Bits(static_cast<float>(static_cast<double>(AsFloat(sb[0])) * scale));
              so[1] = Bits(static_cast<float>(static_cast<double>(AsFloat(sb[1])) * scale));
              so[2] = Bits(static_cast<float>(qt));
            } else {
              for (int i = 0; i < 3; ++i) {
                const float va = AsFloat(sa[i]), vb = AsFloat(sb[i]);
                so[i] = Bits(va + (vb - va) * tf);
              }
            }
            break;
          case 3:  // UV
            so[0] = (sb[0] & ~0x3FFFu) | (Lerp16(sa[0] & 0x3FFF, sb[0] & 0x3FFF) & 0x3FFF);
            so[1] = (sb[1] & ~0x3FFFu) | (Lerp16(sa[1] & 0x3FFF, sb[1] & 0x3FFF) & 0x3FFF);
            break;
          case 4:
          case 12:
          case 5:
          case 13: {
            const u32 xa = sa[0] & 0xFFFF, ya = sa[1] & 0xFFFF, xb = sb[0] & 0xFFFF, yb = sb[1] & 0xFFFF;
            if (fit != nullptr && *seen++) {
              const Point p = fit->Of(xa, ya);
              if (std::max(std::fabs(p.x - xb), std::fabs(p.y - yb)) > limit) return false;
            }
            if (l.st >= 0 && q_above && Crosses(xa, ya, xb, yb)) break;
            const bool fog = d == 4 || d == 12;
            if (perspective) {
              const double ra = (xa - cx) * ia, rb = (xb - cx) * ib;
              const double ua = (ya - cy) * ia, ub = (yb - cy) * ib;
              so[0] = (sb[0] & 0xFFFF0000u) | RoundClamped(cx + qt * (ra + t * (rb - ra)), 65535.0);
              so[1] = (sb[1] & 0xFFFF0000u) | RoundClamped(cy + qt * (ua + t * (ub - ua)), 65535.0);
              if (fog) {
                const double za = (sa[2] >> 4) & 0xFFFFFF, zb = (sb[2] >> 4) & 0xFFFFFF;
                so[2] = (sb[2] & ~(0xFFFFFFu << 4)) | RoundClamped(za + (zb - za) * wz, 16777215.0) << 4;
              } else {
                const double za = sa[2], zb = sb[2];
                so[2] = RoundClamped(za + (zb - za) * wz, 4294967295.0);
              }
            } else {
              so[0] = (sb[0] & 0xFFFF0000u) | Lerp16(xa, xb);
              so[1] = (sb[1] & 0xFFFF0000u) | Lerp16(ya, yb);
              so[2] = fog ? LerpField(sa[2], sb[2], 4, 24) : Lerp(sa[2], sb[2]);
            }
            if (fog) so[3] = (sb[3] & ~0xFF0u) | (Lerp16((sa[3] >> 4) & 0xFF, (sb[3] >> 4) & 0xFF) & 0xFF) << 4;
            break;
          }
          case 10:  // FOG
            so[3] = (sb[3] & ~0xFF0u) | (Lerp16((sa[3] >> 4) & 0xFF, (sb[3] >> 4) & 0xFF) & 0xFF) << 4;
            break;
          default:
            break;
        }
      }
    }
    return true;
  }

  // Blends the path, b's packets already cut into s.pb; identical: a's list is b's.
  void Run(std::vector<GsPicture::Packet>& records, int path, bool identical) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point from, Clock::time_point to) {
      return std::chrono::duration<double, std::milli>(to - from).count();
    };
    const Clock::time_point start = Clock::now();
    // Two identical lists pair packet by packet, as the common prefix would pair them, and every
    // vertex packet is still: that is known without cutting a or comparing packets.
    if (identical) {
      s.pa = s.pb;
    } else {
      Cut(wa, s.pa);
    }
    const u32 na = static_cast<u32>(s.pa.size()), nb = static_cast<u32>(s.pb.size());
    stats.packets += nb;
    s.pairs.clear();
    if (identical) {
      for (u32 i = 0; i < nb; ++i) s.pairs.emplace_back(i, i);
    } else {
      s.ka.resize(na);
      s.kb.resize(nb);
      for (u32 i = 0; i < na; ++i) s.ka[i] = KeyOf(s.pa[i]);
      for (u32 i = 0; i < nb; ++i) s.kb[i] = KeyOf(s.pb[i]);
      Aligner{s.ka.data(), s.kb.data(), s.pairs, s.align}.Go(0, na, 0, nb);
    }
    const Clock::time_point aligned = Clock::now();
    stats.align_ms += ms(start, aligned);

    // Classify and blend b's packets.
    s.partner.assign(nb, -1);
    for (const auto& [i, j] : s.pairs) s.partner[j] = static_cast<i32>(i);
    s.cls.assign(nb, 0);
    s.counted.assign(nb, 0);
    s.group.assign(nb, 0);
    u32 group = 0;
    u64 vertices = 0;
    for (u32 i = 0; i < nb; ++i) {
      const Packet& p = s.pb[i];
      const Layout l(p);
      const u32 n = l.Vertices();
      vertices += n;
      s.group[i] = group;
      const i32 j = s.partner[i];
      if (j >= 0) ++stats.matched;
      if (n == 0) {
        if (l.flg != kImageFlg) ++group;
        continue;
      }
      s.counted[i] = n;
      if (j < 0) {
        s.cls[i] = kUnmatched;
        continue;
      }
      const u32* a = wa.data() + s.pa[static_cast<u32>(j)].offset;
      const u32* b = wb.data() + p.offset;
      if (identical || std::memcmp(a, b, 4ull * p.words) == 0) {
        s.cls[i] = kStill;
        stats.still += n;
        continue;
      }
      if (s.seen.size() < n) s.seen.resize(n);
      Moments moments;
      if (Jumps(a, b, l, &moments)) {
        s.cls[i] = kJumped;
        ++stats.jumped;
        stats.jumped_vertices += n;
        continue;
      }
      Motion fit;
      double limit = 0;
      const bool test = RigidityFit(moments, &fit, &limit);
      u32* o = wo.data() + p.offset;
      if (Blend(a, b, o, l, test ? &fit : nullptr, limit)) {
        s.cls[i] = kBlended;
        stats.blended += n;
      } else {
        std::memcpy(o, b, 4ull * p.words);
        s.cls[i] = kUnmatched;
        ++stats.loose;
      }
    }
    stats.vertices += static_cast<u32>(vertices);
    const Clock::time_point classified = Clock::now();
    stats.packets_ms += ms(aligned, classified);

    // Snap: a group whose counted vertices are too seldom blended or still shows b's frame.
    const u32 groups = nb == 0 ? 0 : s.group[nb - 1] + 1;
    s.all.assign(groups, 0);
    s.good.assign(groups, 0);
    for (u32 i = 0; i < nb; ++i) {
      s.all[s.group[i]] += s.counted[i];
      if (s.cls[i] == kBlended || s.cls[i] == kStill) s.good[s.group[i]] += s.counted[i];
    }
    for (u32 i = 0; i < nb; ++i) {
      if (s.counted[i] == 0) continue;
      const u32 g = s.group[i];
      if (s.good[g] * 100 >= static_cast<u64>(settings.need) * s.all[g]) continue;
      if (s.cls[i] == kBlended) {
        std::memcpy(wo.data() + s.pb[i].offset, wb.data() + s.pb[i].offset, 4ull * s.pb[i].words);
        stats.blended -= s.counted[i];
      }
      s.cls[i] = kSnapped;
      stats.snapped += s.counted[i];
    }
    const Clock::time_point snapped = Clock::now();
    stats.snap_ms += ms(classified, snapped);

    CarryUnmatched();
    Hide();
    const Clock::time_point carried = Clock::now();
    stats.carry_ms += ms(snapped, carried);

    if (settings.add && (settings.hide & kAdded) == 0) Add(records, path);
    const Clock::time_point added = Clock::now();
    stats.add_ms += ms(carried, added);
    stats.blend_ms += ms(aligned, added);
  }

  // The nearest qualifying packet within 8 packets of `c` in a packet list (earlier first at each
  // distance) whose box holds c's box once grown by its own size; -1 when none.
  template <typename Qualifies>
  i64 Neighbour(u32 c, const std::vector<Packet>& packets, const std::vector<u32>& words, const Box& box,
                Qualifies qualifies) const {
    i64 best = -1;
    double best_distance = std::numeric_limits<double>::infinity();
    const double cx_c = (box.min_x + box.max_x) / 2, cy_c = (box.min_y + box.max_y) / 2;
    for (u32 d = 1; d <= 8; ++d) {
      for (const i64 n : {static_cast<i64>(c) - d, static_cast<i64>(c) + d}) {
        if (n < 0 || n >= static_cast<i64>(packets.size()) || !qualifies(static_cast<u32>(n))) continue;
        Box nb;
        if (!BoxOf(words.data() + packets[n].offset, Layout(packets[n]), &nb)) continue;
        const double w = nb.max_x - nb.min_x, h = nb.max_y - nb.min_y;
        if (box.min_x < nb.min_x - w || box.max_x > nb.max_x + w || box.min_y < nb.min_y - h ||
            box.max_y > nb.max_y + h) {
          continue;
        }
        const double dx = cx_c - (nb.min_x + nb.max_x) / 2, dy = cy_c - (nb.min_y + nb.max_y) / 2;
        const double distance = dx * dx + dy * dy;
        if (distance < best_distance) {
          best_distance = distance;
          best = n;
        }
      }
    }
    return best;
  }

  // b's unpaired vertex packets moved with the fitted motion of a blended neighbour of their group.
  void CarryUnmatched() {
    const u32 nb = static_cast<u32>(s.pb.size());
    for (u32 c = 0; c < nb; ++c) {
      if (s.cls[c] != kUnmatched) continue;
      const Layout moved(s.pb[c]);
      Box box;
      if (!BoxOf(wb.data() + s.pb[c].offset, moved, &box)) continue;
      const i64 n = Neighbour(c, s.pb, wb, box, [&](u32 i) { return s.cls[i] == kBlended && s.group[i] == s.group[c]; });
      if (n < 0) continue;
      const Packet& ref = s.pb[static_cast<size_t>(n)];
      const Packet& partner = s.pa[static_cast<u32>(s.partner[static_cast<size_t>(n)])];
      if (Carry(wa.data() + partner.offset, wb.data() + ref.offset, Layout(ref), wo.data() + s.pb[c].offset, moved, t,
                o)) {
        s.cls[c] = kCarried;
        ++stats.carried;
      }
    }
  }

  // Packets of the classes ZO2ZORI_BLEND_HIDE names collapsed to their first vertex.
  void Hide() {
    if (settings.hide == 0) return;
    for (u32 i = 0; i < s.pb.size(); ++i) {
      if ((s.cls[i] & settings.hide) == 0) continue;
      const Layout l(s.pb[i]);
      if (l.flg != kPackedFlg || l.Slots() == 0 || l.per_loop == 0 || l.loops == 0) continue;
      u32* w = wo.data() + s.pb[i].offset + 4;
      const u32* first = nullptr;
      for (u32 loop = 0; loop < l.loops; ++loop) {
        for (u32 r = 0; r < l.nreg; ++r, w += 4) {
          if (!IsVertex(l.desc[r])) continue;
          if (first == nullptr) {
            first = w;
          } else {
            w[0] = first[0];
            w[1] = first[1];
          }
        }
      }
    }
  }

  // One packet to insert into out: before word `position` of b's list, behind b's packet `after`.
  struct Insert {
    u32 position;
    u64 after;
    std::vector<u32> words;
  };

  // Inserts the vertex packets only a has, moved toward b with a blended neighbour's motion.
  void Add(std::vector<GsPicture::Packet>& records, int path) {
    const u32 na = static_cast<u32>(s.pa.size());
    s.a_partner.assign(na, -1);
    for (const auto& [i, j] : s.pairs) s.a_partner[i] = static_cast<i32>(j);
    s.a_group.assign(na, 0);
    u32 group = 0;
    for (u32 i = 0; i < na; ++i) {
      s.a_group[i] = group;
      const Layout l(s.pa[i]);
      if ((l.flg != kPackedFlg && l.flg != kImageFlg) || (l.flg == kPackedFlg && l.per_loop == 0)) ++group;
    }
    std::vector<Insert> inserts;
    for (u32 i = 0; i < na; ++i) {
      const Layout l(s.pa[i]);
      if (s.a_partner[i] >= 0 || l.flg != kPackedFlg || l.per_loop == 0) continue;
      Box box;
      if (!BoxOf(wa.data() + s.pa[i].offset, l, &box)) continue;
      const i64 n = Neighbour(i, s.pa, wa, box, [&](u32 k) {
        return s.a_partner[k] >= 0 && s.cls[static_cast<u32>(s.a_partner[k])] == kBlended && s.a_group[k] == s.a_group[i];
      });
      if (n < 0) continue;
      const u32 q = static_cast<u32>(s.a_partner[static_cast<size_t>(n)]);
      if (n > static_cast<i64>(i) && q == 0) continue;
      const u32 after = n < static_cast<i64>(i) ? q : q - 1;
      const Packet& ref = s.pa[static_cast<size_t>(n)];
      std::vector<u32> copy(wa.begin() + s.pa[i].offset, wa.begin() + s.pa[i].offset + s.pa[i].words);
      if (!Carry(wb.data() + s.pb[q].offset, wa.data() + ref.offset, Layout(ref), copy.data(), l, 1.0f - t, o)) continue;
      inserts.push_back(Insert{s.pb[after].offset + s.pb[after].words, after, std::move(copy)});
    }
    if (inserts.empty()) return;
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const Insert& x, const Insert& y) { return x.position < y.position; });
    // The last packet added behind a b packet takes over that packet's end of a GIF transfer.
    for (size_t k = 0; k < inserts.size(); ++k) {
      Insert& in = inserts[k];
      in.words[0] &= ~kEop;
      if (k + 1 < inserts.size() && inserts[k + 1].position == in.position) continue;
      u32& tag = wo[s.pb[in.after].offset];
      if (tag & kEop) {
        tag &= ~kEop;
        in.words[0] |= kEop;
      }
    }
    // The path's list rebuilt with the inserts in place.
    u64 extra = 0;
    for (const Insert& in : inserts) extra += in.words.size();
    std::vector<u32> rebuilt;
    rebuilt.reserve(wo.size() + extra);
    u64 copied = 0;
    for (const Insert& in : inserts) {
      rebuilt.insert(rebuilt.end(), wo.begin() + static_cast<std::ptrdiff_t>(copied), wo.begin() + in.position);
      copied = in.position;
      rebuilt.insert(rebuilt.end(), in.words.begin(), in.words.end());
      ++stats.added;
    }
    rebuilt.insert(rebuilt.end(), wo.begin() + static_cast<std::ptrdiff_t>(copied), wo.end());
    // The path's word records follow: an insert at a boundary joins the record that ends there,
    // one at word 0 the record that starts there.
    std::vector<u64> ends(inserts.size()), lengths(inserts.size());
    u64 sum = 0;
    for (size_t k = 0; k < inserts.size(); ++k) {
      ends[k] = inserts[k].position;
      sum += inserts[k].words.size();
      lengths[k] = sum;
    }
    const auto up_to = [&](u64 x) -> u64 {
      const size_t k = static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), x) - ends.begin());
      return k == 0 ? 0 : lengths[k - 1];
    };
    for (GsPicture::Packet& r : records) {
      if (r.kind != 'W' || r.path != path) continue;
      const u64 first = r.first, end = first + r.count;
      const u64 new_first = first == 0 ? 0 : first + up_to(first);
      const u64 new_end = end + up_to(end);
      r.first = static_cast<u32>(std::min<u64>(new_first, 0xFFFFFFFFull));
      r.count = static_cast<u32>(std::min<u64>(new_end - new_first, 0xFFFFFFFFull));
    }
    wo = std::move(rebuilt);
  }
};

// FNV-style content hash of an upload's data words.
u64 ContentHash(const u32* words, u32 count) {
  u64 h = 0x14650FB0739D0383ull;
  for (u32 i = 0; i < count; ++i) h = (h ^ words[i]) * 0x100000001B3ull;
  return h;
}

}  // namespace

GsBlendOptions GsBlendOptionsFor(u64 xyoffset) {
  const u32 ofx = static_cast<u32>(xyoffset & 0xFFFF), ofy = static_cast<u32>((xyoffset >> 32) & 0xFFFF);
  GsBlendOptions o;
  o.max_move = 256.0f;
  o.x_min = ofx > 1024 ? ofx - 1024 : 0;
  o.y_min = ofy > 1024 ? ofy - 1024 : 0;
  o.x_max = ofx + 0x2C00;
  o.y_max = ofy + 0x2000;
  return o;
}

GsBlendStats BlendGsPictures(const GsPicture& a, const GsPicture& b, float t, GsPicture& out,
                             const GsBlendOptions& options) {
  // The steps read a's and b's words after out's have changed: out must be neither.
  if (&out == &a) {
    const GsPicture earlier = a;
    return BlendGsPictures(earlier, &b == &a ? earlier : b, t, out, options);
  }
  if (&out == &b) {
    const GsPicture later = b;
    return BlendGsPictures(a, later, t, out, options);
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  GsBlendStats stats;
  const Settings& settings = TheSettings();
  const float clamped = t > 0 ? std::min(t, 1.0f) : 0.0f;  // NaN counts as 0
  g_weight = std::lround(clamped * 256.0f);
  // The copy also cuts b's lists and compares them with a's: b is read once.
  Scratch& s = t_scratch;
  out.packets = b.packets;
  bool identical[3];
  for (int p = 0; p < 3; ++p) identical[p] = CopyCutCompare(b.words[p], a.words[p], out.words[p], s.cut[p]);
  stats.copy_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

  s.align.largest = 0;
  s.align.cells = 0;
  // |d| > max_move x 16 (in single precision) for a whole d below 2^16 is d > the limit's floor.
  const float limit = options.max_move * 16.0f;
  const i64 jump = std::isnan(limit) || limit >= 65536.0f ? std::numeric_limits<i64>::max()
                                                          : static_cast<i64>(std::floor(std::max(limit, -1.0f)));
  const double cx = (static_cast<double>(options.x_min) + options.x_max) / 2;
  const double cy = (static_cast<double>(options.y_min) + options.y_max) / 2;
  for (int p = 0; p < 3; ++p) {
    PathBlend blend{a.words[p], b.words[p], out.words[p], t, options, settings, stats, s, cx, cy, jump,
                    static_cast<i32>(g_weight)};
    s.pb.swap(s.cut[p]);
    blend.Run(out.packets, p + 1, identical[p]);
  }
  return stats;
}

GsCut GsFrameCut(const GsPicture& picture, u32 fbp) {
  i64 cut[3] = {-1, -1, -1};
  std::vector<Packet>& packets = t_scratch.pa;
  for (int p = 0; p < 3; ++p) {
    const std::vector<u32>& words = picture.words[p];
    Cut(words, packets);
    for (const Packet& packet : packets) {
      const Layout l(packet);
      if (l.flg != kPackedFlg || l.Slots() == 0) continue;
      bool found = false;
      const u32* w = words.data() + packet.offset + 4;
      for (u32 loop = 0; loop < l.loops && !found; ++loop) {
        for (u32 r = 0; r < l.nreg; ++r, w += 4) {
          if (l.desc[r] == kAddress && (w[2] & 0xFE) == 0x4C && (w[0] & 0x1FF) != fbp) {
            found = true;
            break;
          }
        }
      }
      if (found) {
        cut[p] = packet.offset;
        break;
      }
    }
  }
  for (size_t i = 0; i < picture.packets.size(); ++i) {
    const GsPicture::Packet& r = picture.packets[i];
    if (r.kind != 'W' || r.path < 1 || r.path > 3 || cut[r.path - 1] < 0) continue;
    const u64 at = static_cast<u64>(cut[r.path - 1]);
    if (r.first <= at && at < static_cast<u64>(r.first) + r.count) return GsCut{i, static_cast<u32>(at - r.first)};
  }
  return GsCut{picture.packets.size(), 0};
}

void PlayGsPicture(const GsPicture& picture, GsCut from, GsCut to) {
  gs::Gs& gs = gs::TheGs();
  const u64 records = picture.packets.size();
  if (from.record >= records || to.record < from.record) return;
  const u64 last = std::min<u64>(to.record, records - 1);
  for (u64 i = from.record; i <= last; ++i) {
    const GsPicture::Packet& r = picture.packets[i];
    if (r.kind != 'W' || r.path < 1 || r.path > 3) continue;
    const u64 start = i == from.record ? from.word : 0;
    const u64 end = i == to.record ? std::min<u64>(to.word, r.count) : r.count;
    // Only what lies inside the path's list is played.
    const std::vector<u32>& list = picture.words[r.path - 1];
    const u64 lo = static_cast<u64>(r.first) + start, hi = std::min<u64>(static_cast<u64>(r.first) + end, list.size());
    if (lo < hi) gs.Words(r.path, list.data() + lo, static_cast<u32>(hi - lo), 0xFFFFFFFFu);
  }
}

int DropKnownUploads(GsPicture& picture) {
  u64 total = 0;
  std::vector<Packet>& packets = t_scratch.pa;
  struct Upload {
    u32 packet;
    i64 setup;
    u64 key, hash;
  };
  std::vector<Upload> uploads;
  for (int p = 0; p < 3; ++p) {
    std::vector<u32>& words = picture.words[p];
    Cut(words, packets);
    u64 bitbltbuf = 0, trxpos = 0, trxreg = 0;
    i64 pending = -1;
    uploads.clear();
    for (u32 i = 0; i < packets.size(); ++i) {
      const Packet& packet = packets[i];
      const Layout l(packet);
      if (l.flg == kPackedFlg && l.Slots() != 0) {
        bool setup = true;
        const u32* w = words.data() + packet.offset + 4;
        for (u32 loop = 0; loop < l.loops; ++loop) {
          for (u32 r = 0; r < l.nreg; ++r, w += 4) {
            if (l.desc[r] != kAddress) {
              setup = false;
              continue;
            }
            const u32 address = w[2] & 0xFF;
            const u64 value = w[0] | static_cast<u64>(w[1]) << 32;
            if (address == 0x50) bitbltbuf = value;
            if (address == 0x51) trxpos = value;
            if (address == 0x52) trxreg = value;
            if (address < 0x50 || address > 0x53) setup = false;
          }
        }
        pending = setup ? static_cast<i64>(i) : -1;
      } else if (l.flg == kImageFlg) {
        const u64 key = trxreg ^ ((bitbltbuf >> 32) * 0x9E3779B97F4A7C15ull) ^ (trxpos * 0xC2B2AE3D27D4EB4Full);
        uploads.push_back(Upload{i, pending, key, ContentHash(words.data() + packet.offset + 4, packet.words - 4)});
        pending = -1;
      } else {
        pending = -1;
      }
    }
    // A destination that receives one content throughout has its uploads removed.
    std::unordered_map<u64, std::pair<u64, bool>> contents;  // key: first hash, one content so far
    for (const Upload& u : uploads) {
      auto [it, fresh] = contents.try_emplace(u.key, u.hash, true);
      if (!fresh && it->second.first != u.hash) it->second.second = false;
    }
    std::vector<bool> removed(packets.size(), false);
    bool any = false;
    for (const Upload& u : uploads) {
      if (!contents[u.key].second) continue;
      removed[u.packet] = true;
      if (u.setup >= 0) removed[static_cast<size_t>(u.setup)] = true;
      any = true;
    }
    if (!any) continue;
    // The kept words, and the removed stretches for the records' fix-up.
    std::vector<u32> kept;
    kept.reserve(words.size());
    std::vector<u64> starts, before;  // each removed packet's offset, and words removed before it
    u64 gone = 0, copied = 0;
    for (size_t i = 0; i < packets.size(); ++i) {
      if (!removed[i]) continue;
      kept.insert(kept.end(), words.begin() + static_cast<std::ptrdiff_t>(copied), words.begin() + packets[i].offset);
      starts.push_back(packets[i].offset);
      before.push_back(gone);
      gone += packets[i].words;
      copied = static_cast<u64>(packets[i].offset) + packets[i].words;
    }
    kept.insert(kept.end(), words.begin() + static_cast<std::ptrdiff_t>(copied), words.end());
    const auto removed_before = [&](u64 x) -> u64 {
      const size_t k = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), x) - starts.begin());
      if (k == 0) return 0;
      const u64 length = (k < starts.size() ? before[k] : gone) - before[k - 1];
      return before[k - 1] + std::min(x - starts[k - 1], length);
    };
    for (GsPicture::Packet& r : picture.packets) {
      if (r.kind != 'W' || r.path != p + 1) continue;
      const u64 s = r.first, e = s + r.count;
      const u64 at = removed_before(s);
      r.first = static_cast<u32>(s - at);
      r.count = static_cast<u32>(r.count - (removed_before(e) - at));
    }
    words = std::move(kept);
    total += gone;
  }
  return static_cast<int>(std::min<u64>(total, static_cast<u64>(std::numeric_limits<int>::max())));
}

namespace testing {

GsAlignment AlignGsShapes(const std::vector<std::pair<u64, u64>>& a, const std::vector<std::pair<u64, u64>>& b) {
  std::vector<ShapeKey> ka, kb;
  for (const auto& [tag, regs] : a) ka.push_back(ShapeKey{tag, regs});
  for (const auto& [tag, regs] : b) kb.push_back(ShapeKey{tag, regs});
  GsAlignment result;
  AlignScratch scratch;
  Aligner{ka.data(), kb.data(), result.pairs, scratch}.Go(0, static_cast<u32>(ka.size()), 0,
                                                           static_cast<u32>(kb.size()));
  result.largest_table = scratch.largest;
  result.table_cells = scratch.cells;
  return result;
}

std::pair<u64, u64> LastGsBlendTables() { return {t_scratch.align.largest, t_scratch.align.cells}; }

}  // namespace testing
}  // namespace zo2zori
