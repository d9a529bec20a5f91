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
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

#include <immintrin.h>

#include "host/base/reset.h"

namespace zo2zori {

namespace {

// Whether the blend works in 256-bit lanes (processors with AVX2; a test can turn it off).
const bool g_has_wide = [] {
  __builtin_cpu_init();  // this runs among the constructors
  return __builtin_cpu_supports("avx2") != 0;
}();
bool g_wide = g_has_wide;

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
// How many of the first nreg descriptors of `regs` are vertex descriptors: those are the four
// whose bit 2 is set and bit 1 clear (counted without a population count instruction, which the
// baseline processor lacks).
u32 VertexDescriptors(u64 regs, u32 nreg) {
  const u64 named = nreg >= 16 ? ~0ull : (1ull << (4 * nreg)) - 1;
  const u64 flags = (regs >> 2) & ~(regs >> 1) & named & 0x1111111111111111ull;  // one bit a nibble
  // The low fifteen nibbles summed into the top one (at most 15: no carry), and the top nibble's.
  return static_cast<u32>(((flags & 0x0111111111111111ull) * 0x1111111111111111ull) >> 60) +
         static_cast<u32>(flags >> 60);
}

// The data words behind a tag: PACKED NLOOP x NREG' quadwords, REGLIST NLOOP x NREG' doublewords
// padded to a quadword, IMAGE (and FLG 3) NLOOP quadwords.
[[gnu::always_inline]] inline u64 DataWords(u64 tag) {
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

// What CutUntil's walk would cut, counted rather than listed: the packets, and the vertex
// descriptors of the PACKED ones times their loops.
struct Tally {
  u64 packets = 0, vertices = 0;
  u64 regs = 0;  // the last PACKED packet's REGS and NREG, and their vertex descriptors
  u32 nreg = 0, per_loop = 0;
};

// CutUntil's walk over the same packets, counting them into `tally` instead of listing them.
u64 CountUntil(const u32* words, u64 size, u64 p, u64 until, Tally& tally) {
  while (p < until && size - p >= 4) {
    const u64 tag = words[p] | static_cast<u64>(words[p + 1]) << 32;
    const u64 data = DataWords(tag);
    if (data > size - p - 4) return size;
    ++tally.packets;
    if (Flg(tag) == kPackedFlg) {
      const u64 regs = words[p + 2] | static_cast<u64>(words[p + 3]) << 32;
      if (regs != tally.regs || Nreg(tag) != tally.nreg || tally.nreg == 0) {
        tally.regs = regs;
        tally.nreg = Nreg(tag);
        tally.per_loop = VertexDescriptors(regs, tally.nreg);
      }
      tally.vertices += static_cast<u64>(Nloop(tag)) * tally.per_loop;
    }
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

// Cuts a path's word list into its whole packets like Cut, where a similar list's packets `like`
// (the other picture's) tell where the tags probably are: while this list's packets keep like's
// lengths, only the tag a few packets ahead is fetched early; elsewhere the memory ahead is
// fetched as a stream.
void CutLike(const std::vector<u32>& words, const std::vector<Packet>& like, std::vector<Packet>& packets) {
  packets.clear();
  const u64 size = std::min<u64>(words.size(), 0xFFFFFFFFull);
  constexpr size_t kLead = 16;
  u64 p = 0, ahead = 0;
  i64 shift = 0;  // this list's offset less like's at the same packet index
  for (size_t i = 0; p < size; ++i) {
    if (i < like.size() && static_cast<i64>(p) == static_cast<i64>(like[i].offset) + shift) {
      if (i + kLead < like.size()) {
        const i64 at = static_cast<i64>(like[i + kLead].offset) + shift;
        if (at >= 0 && static_cast<u64>(at) < size) __builtin_prefetch(&words[static_cast<u64>(at)]);
      }
    } else {
      if (i < like.size()) shift = static_cast<i64>(p) - static_cast<i64>(like[i].offset);
      ahead = std::max(ahead, p);
      for (const u64 end = std::min<u64>(p + 2048, size); ahead < end; ahead += 16) __builtin_prefetch(&words[ahead]);
    }
    p = CutUntil(words.data(), size, p, p + 1, packets);
  }
}

// Copies n words of b to out and compares them with a's in one pass: true when they are the same.
bool CopyCompare(const u32* b, const u32* a, u32* out, u64 n) {
  const auto load = [](const u32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  __m128i diff = _mm_setzero_si128();
  u64 i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i b0 = load(b + i), b1 = load(b + i + 4), b2 = load(b + i + 8), b3 = load(b + i + 12);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), b0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), b1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), b2);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 12), b3);
    diff = _mm_or_si128(
        diff, _mm_or_si128(_mm_or_si128(_mm_xor_si128(b0, load(a + i)), _mm_xor_si128(b1, load(a + i + 4))),
                           _mm_or_si128(_mm_xor_si128(b2, load(a + i + 8)), _mm_xor_si128(b3, load(a + i + 12)))));
  }
  u32 rest = 0;
  for (; i < n; ++i) {
    out[i] = b[i];
    rest |= a[i] ^ b[i];
  }
  return rest == 0 && _mm_testz_si128(diff, diff) != 0;
}

// CopyCompare 32 words at a time in 256-bit lanes, for processors with AVX2.
[[gnu::target("avx2")]] bool CopyCompareWide(const u32* b, const u32* a, u32* out, u64 n) {
  // Written out four ways, each with its own difference, so that the loop is a straight run.
  __m256i d0 = _mm256_setzero_si256(), d1 = d0, d2 = d0, d3 = d0;
  u64 i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i* from = reinterpret_cast<const __m256i*>(b + i);
    const __m256i* other = reinterpret_cast<const __m256i*>(a + i);
    __m256i* to = reinterpret_cast<__m256i*>(out + i);
    const __m256i v0 = _mm256_loadu_si256(from), v1 = _mm256_loadu_si256(from + 1);
    const __m256i v2 = _mm256_loadu_si256(from + 2), v3 = _mm256_loadu_si256(from + 3);
    _mm256_storeu_si256(to, v0);
    _mm256_storeu_si256(to + 1, v1);
    _mm256_storeu_si256(to + 2, v2);
    _mm256_storeu_si256(to + 3, v3);
    d0 = _mm256_or_si256(d0, _mm256_xor_si256(v0, _mm256_loadu_si256(other)));
    d1 = _mm256_or_si256(d1, _mm256_xor_si256(v1, _mm256_loadu_si256(other + 1)));
    d2 = _mm256_or_si256(d2, _mm256_xor_si256(v2, _mm256_loadu_si256(other + 2)));
    d3 = _mm256_or_si256(d3, _mm256_xor_si256(v3, _mm256_loadu_si256(other + 3)));
  }
  const __m256i diff = _mm256_or_si256(_mm256_or_si256(d0, d1), _mm256_or_si256(d2, d3));
  u32 rest = 0;
  for (; i < n; ++i) {
    out[i] = b[i];
    rest |= a[i] ^ b[i];
  }
  return rest == 0 && _mm256_testz_si256(diff, diff) != 0;
}

// Copies b's list of a path into out's, cuts it into packets and compares it with a's, in one
// pass over b, a piece at a time. True when a's list is the same. With `tally`, as long as the
// lists agree the packets are only counted into it; at the first difference the pieces already
// passed are cut after all. So `packets` is complete when the lists differ, and when they agree
// and no tally was asked for; otherwise the tally holds what the cut would have listed.
bool CopyCutCompare(const std::vector<u32>& b, const std::vector<u32>& a, std::vector<u32>& out,
                    std::vector<Packet>& packets, Tally* tally) {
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
    if (same && reuse) {
      same = g_wide ? CopyCompareWide(b.data() + at, a.data() + at, out.data() + at, len)
                    : CopyCompare(b.data() + at, a.data() + at, out.data() + at, len);
    } else {
      if (reuse) std::memcpy(out.data() + at, b.data() + at, 4 * len);
      if (same) same = std::memcmp(a.data() + at, b.data() + at, 4 * len) == 0;
    }
    const u64 until = std::min(at + len, size);
    if (tally != nullptr && !same) {
      tally = nullptr;  // the lists differ: the packets counted so far are cut after all
      p = at == 0 ? 0 : CutUntil(b.data(), size, 0, at, packets);
    }
    if (p < size) {
      p = tally != nullptr ? CountUntil(b.data(), size, p, until, *tally) : CutUntil(b.data(), size, p, until, packets);
    }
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

  Layout() = default;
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
  // A layout depends on the tag's FLG and NREG, the descriptors and NLOOP only.
  static u64 Kind(const Packet& p) { return p.tag >> 58; }
  // Vertex registers of a PACKED packet (NLOOP x its vertex descriptors); 0 for other kinds.
  u32 Vertices() const { return flg == kPackedFlg ? loops * per_loop : 0; }
};

// The layouts of the last few kinds of packet met, for walks where a few kinds take turns.
struct Layouts {
  static constexpr u32 kWays = 4;
  u64 regs[kWays] = {}, kind[kWays] = {};
  bool used[kWays] = {};
  Layout layout[kWays];
  u32 next = 0;

  const Layout& Of(const Packet& p) {
    const u64 k = Layout::Kind(p);
    for (u32 i = 0; i < kWays; ++i) {
      if (used[i] && regs[i] == p.regs && kind[i] == k) {
        layout[i].loops = Nloop(p.tag);
        return layout[i];
      }
    }
    const u32 i = next;
    next = (next + 1) % kWays;
    used[i] = true;
    regs[i] = p.regs;
    kind[i] = k;
    layout[i] = Layout(p);
    return layout[i];
  }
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

// Whether two identical lists leave only the statistics to count: nothing is hidden, and no group
// is asked for more than all its vertices (so none snaps).
bool StatsOnly(const Settings& settings) { return settings.hide == 0 && settings.need <= 100; }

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
  std::vector<i32> xa, ya, xb, yb, on;  // the vertex pairs of the packet being blended, and which have an end on screen
  AlignScratch align;
};

thread_local Scratch t_scratch;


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
      if (IsVertex(l.desc[r]))
        list.push_back(Point{static_cast<double>(s[0] & 0xFFFF), static_cast<double>(s[1] & 0xFFFF)});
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

// A sum of the rigidity test as a double. Every such sum stays far below 2^63 (at most 2^19 pairs
// of products below 2^32), so the signed conversion gives the same value as the unsigned one.
double Real(u64 v) { return static_cast<double>(static_cast<i64>(v)); }

// The sums over a packet's on-screen point pairs (a's point, b's point) that the rigidity test
// needs, as integers: coordinates below 2^16 make every sum exact.
struct Moments {
  u64 n = 0, ax = 0, ay = 0, bx = 0, by = 0;
  u64 dx = 0, dy = 0;    // the offsets b - a, per axis (two's complement)
  u64 dxx = 0, dyy = 0;  // the squared offsets, per axis
  u64 axx = 0, ayy = 0, axy = 0, axbx = 0, aybx = 0, axby = 0, ayby = 0;
  u64 bxx = 0, byy = 0;  // for the bound on the distances from the fit
  u64 moved = 0;      // the pairs' displacements, each the larger of |dx| and |dy|
  bool rigid = true;  // every pair moved by the same offset
  bool near = false;  // the mean offset alone keeps every pair within half the limit of where it puts it
};

// n times the squared offsets' sum less the offsets' sum squared: n^2 times their variance, exact
// (below 2^19 pairs of offsets below 2^16), zero exactly when every offset is the same.
unsigned __int128 Spread2(u64 n, u64 sum, u64 squares) {
  const i64 d = static_cast<i64>(sum);
  const unsigned __int128 mean2 = static_cast<unsigned __int128>(static_cast<__int128>(d) * d);
  return static_cast<unsigned __int128>(n) * squares - mean2;
}

// Such a spread as a double: below 2^63 (every packet but those of thousands of loops far apart)
// by the processor's own conversion.
double Real128(unsigned __int128 v) {
  return (v >> 63) == 0 ? static_cast<double>(static_cast<i64>(v)) : static_cast<double>(v);
}

// The rigidity test's limit: a quarter of the mean displacement, at least 64 units.
double LimitOf(const Moments& m) { return std::max(0.25 * Real(m.moved) / Real(m.n), 64.0); }

// From the first pass's sums: whether all pairs moved alike, and whether the test would pass on
// them without the fit. The least-squares fit leaves no more squared distance on an axis than the
// translation by the mean offset does, and no pair farther than the root of that sum: with it
// below half the limit (and room to spare for the fit's rounding) the pair-by-pair test passes.
void Settle(Moments& m) {
  if (m.n == 0) return;
  const unsigned __int128 sx = Spread2(m.n, m.dx, m.dxx), sy = Spread2(m.n, m.dy, m.dyy);
  m.rigid = sx == 0 && sy == 0;
  if (m.rigid || m.n < 4) return;
  const double n = Real(m.n), limit = LimitOf(m);
  const double room = 0.99 * 0.25 * limit * limit * n;
  m.near = Real128(sx) <= room && Real128(sy) <= room;
}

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

  // The rigidity test's motion when it applies (4 on-screen pairs or more that do not all move
  // alike): the least-squares fit of b's points on a's about their means, and the limit of a b
  // point's distance from where the fit puts it, a quarter of the mean displacement and at least
  // 64 units. False when the test does not apply.
  // The spreads of the fit about the means, which the bound on the distances from it reuses.
  struct Spread {
    double sxx, syy, sxy, cx0, cx1, cy0, cy1;
  };

  static bool RigidityFit(const Moments& m, Motion* f, double* limit, Spread* spread) {
    if (m.n < 4 || m.rigid) return false;
    const auto d = Real;
    const double n = d(m.n), ax = d(m.ax), ay = d(m.ay);
    // The four means in one packed division, the four terms of the fit in another: each lane
    // rounds as the scalar division does.
    const __m128d n2 = _mm_set1_pd(n);
    double means[4];
    _mm_storeu_pd(means, _mm_div_pd(_mm_setr_pd(ax, ay), n2));
    _mm_storeu_pd(means + 2, _mm_div_pd(_mm_setr_pd(d(m.bx), d(m.by)), n2));
    f->ox = means[0];
    f->oy = means[1];
    f->ux = means[2];
    f->uy = means[3];
    const double sxx = d(m.axx) - ax * f->ox, syy = d(m.ayy) - ay * f->oy, sxy = d(m.axy) - ax * f->oy;
    const double cx0 = d(m.axbx) - ax * f->ux, cx1 = d(m.aybx) - ay * f->ux;
    const double cy0 = d(m.axby) - ax * f->uy, cy1 = d(m.ayby) - ay * f->uy;
    *spread = Spread{sxx, syy, sxy, cx0, cx1, cy0, cy1};
    const double det = sxx * syy - sxy * sxy;
    if (det > 1 && det > 1e-6 * (sxx + syy) * (sxx + syy)) {
      const __m128d det2 = _mm_set1_pd(det);
      double terms[4];
      _mm_storeu_pd(terms, _mm_div_pd(_mm_setr_pd(syy * cx0 - sxy * cx1, sxx * cx1 - sxy * cx0), det2));
      _mm_storeu_pd(terms + 2, _mm_div_pd(_mm_setr_pd(syy * cy0 - sxy * cy1, sxx * cy1 - sxy * cy0), det2));
      f->m00 = terms[0];
      f->m01 = terms[1];
      f->m10 = terms[2];
      f->m11 = terms[3];
    }
    *limit = LimitOf(m);
    return true;
  }

  // lerp over a 16-bit field (X, Y, U, V): the difference times W fits 32 bits.
  u32 Lerp16(u32 va, u32 vb) const {
    return static_cast<u32>(static_cast<i32>(va) + (((static_cast<i32>(vb) - static_cast<i32>(va)) * w + 128) >> 8));
  }

  // lerp(va, vb) = va + floor(((vb - va) W + 128) / 256), the difference signed.
  u32 Lerp(u32 va, u32 vb) const {
    const i64 d = static_cast<i64>(vb) - static_cast<i64>(va);
    return static_cast<u32>(static_cast<i64>(va) + ((d * w + 128) >> 8));
  }

  // The on-screen test, the jump limit and the crossing test in lanes: bounds above 2^16 act as
  // 2^16 for coordinates below it.
  static i32 Bound(u32 v) { return static_cast<i32>(std::min<u32>(v, 0x10000)); }
  __m128i x_min_v = _mm_set1_epi32(Bound(o.x_min)), x_max_v = _mm_set1_epi32(Bound(o.x_max));
  __m128i y_min_v = _mm_set1_epi32(Bound(o.y_min)), y_max_v = _mm_set1_epi32(Bound(o.y_max));
  // The on-screen test's open bounds: x_min - 1 < x < x_max + 1 (bounds at most 2^16).
  __m128i x_lo_v = _mm_set1_epi32(Bound(o.x_min) - 1), x_hi_v = _mm_set1_epi32(Bound(o.x_max) + 1);
  __m128i y_lo_v = _mm_set1_epi32(Bound(o.y_min) - 1), y_hi_v = _mm_set1_epi32(Bound(o.y_max) + 1);
  __m128i screen_v = _mm_set1_epi32(screen ? -1 : 0);
  __m128i jump_v = _mm_set1_epi32(static_cast<i32>(std::clamp<i64>(jump, -1, 0x10000)));

  // Loops are blended a chunk at a time: column by column over the chunk's loops, which stay in
  // the first-level cache.
  static constexpr u32 kChunk = 32;

  // Per loop of a chunk, from its last ST slot: the in-between Q, both 1/Q and Z's weight, whether
  // the loop is blended with perspective and whether both Q are above zero (as lane masks).
  struct Quads {
    alignas(32) double qt[kChunk], ia[kChunk], ib[kChunk], wz[kChunk];
    alignas(32) i32 perspective[kChunk], above[kChunk];
  };

  // LoopPerspective on loops k and k + 1 of a chunk (`stride` words apart) in two lanes, with the
  // same operations in the same order.
  void LoopPerspective2(const u32* la, const u32* lb, u64 stride, const Layout& l, Quads& q, u32 k) const {
    const u64 at = 4ull * static_cast<u32>(l.st) + 2;
    const auto pair = [&](const u32* p) {
      return _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(reinterpret_cast<const float*>(p + at)),
                                          _mm_load_ss(reinterpret_cast<const float*>(p + stride + at))));
    };
    const __m128d qa = pair(la), qb = pair(lb), t2 = _mm_set1_pd(static_cast<double>(t)), zero = _mm_setzero_pd();
    const __m128d big = _mm_set1_pd(static_cast<double>(1e9f)), tiny = _mm_set1_pd(1e-9), one = _mm_set1_pd(1.0);
    const __m128d usable = _mm_and_pd(_mm_and_pd(_mm_cmplt_pd(qa, big), _mm_cmplt_pd(qb, big)),
                                      _mm_and_pd(_mm_cmpgt_pd(qa, tiny), _mm_cmpgt_pd(qb, tiny)));
    const __m128d ia = _mm_div_pd(one, qa), ib = _mm_div_pd(one, qb);
    const __m128d qt = _mm_div_pd(one, _mm_add_pd(_mm_mul_pd(_mm_sub_pd(ib, ia), t2), ia));
    const __m128d finite = _mm_and_pd(_mm_cmpgt_pd(qt, zero), _mm_cmplt_pd(qt, _mm_set1_pd(HUGE_VAL)));
    const __m128d perspective = _mm_and_pd(usable, finite);
    const __m128d dq = _mm_sub_pd(qb, qa);
    const __m128d magnitude = _mm_and_pd(dq, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
    const __m128d apart = _mm_cmpgt_pd(magnitude, _mm_mul_pd(_mm_set1_pd(1e-12), _mm_max_pd(qb, qa)));
    const __m128d wz = _mm_blendv_pd(t2, _mm_div_pd(_mm_sub_pd(qt, qa), dq), _mm_and_pd(perspective, apart));
    _mm_store_pd(q.qt + k, _mm_and_pd(qt, usable));
    _mm_store_pd(q.ia + k, _mm_and_pd(ia, usable));
    _mm_store_pd(q.ib + k, _mm_and_pd(ib, usable));
    _mm_store_pd(q.wz + k, wz);
    const auto mask32 = [](__m128d m) { return _mm_shuffle_epi32(_mm_castpd_si128(m), _MM_SHUFFLE(2, 0, 2, 0)); };
    _mm_storel_epi64(reinterpret_cast<__m128i*>(q.perspective + k), mask32(perspective));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(q.above + k),
                     mask32(_mm_and_pd(_mm_cmpgt_pd(qa, zero), _mm_cmpgt_pd(qb, zero))));
  }

  void LoopPerspective(const u32* la, const u32* lb, const Layout& l, Quads& q, u32 k) const {
    const double t = this->t;
    bool perspective = false;
    double qt = 0, wz = t, ia = 0, ib = 0;
    const float fa = AsFloat(la[4 * l.st + 2]), fb = AsFloat(lb[4 * l.st + 2]);
    const double qa = fa, qb = fb;
    if (fa < 1e9f && fb < 1e9f && qa > 1e-9 && qb > 1e-9) {
      ia = 1.0 / qa;
      ib = 1.0 / qb;
      qt = 1.0 / ((ib - ia) * t + ia);
      // Extrapolating far enough (t outside [0, 1]) takes the denominator through zero: the loop
      // is then blended without perspective.
      if (std::isfinite(qt) && qt > 0) {
        perspective = true;
        wz = std::fabs(qb - qa) > 1e-12 * std::max(qa, qb) ? (qt - qa) / (qb - qa) : t;
      }
    }
    q.qt[k] = qt;
    q.ia[k] = ia;
    q.ib[k] = ib;
    q.wz[k] = wz;
    q.perspective[k] = perspective ? -1 : 0;
    q.above[k] = fa > 0 && fb > 0 ? -1 : 0;
  }

  // One vertex slot (XYZF2, XYZ2, XYZF3 or XYZ3 by `fog`) of loop k of a chunk, its pair listed
  // at list index n with whether an end is on screen; true when it jumps.
  bool Vertex(const u32* sa, const u32* sb, u32* so, bool fog, const Quads* q, u32 k, u32 n) const {
    const u32 xa = sa[0] & 0xFFFF, ya = sa[1] & 0xFFFF, xb = sb[0] & 0xFFFF, yb = sb[1] & 0xFFFF;
    const bool on = OnScreen(xa, ya) || OnScreen(xb, yb);
    const i32 dx = static_cast<i32>(xb) - static_cast<i32>(xa), dy = static_cast<i32>(yb) - static_cast<i32>(ya);
    s.xa[n] = static_cast<i32>(xa);
    s.ya[n] = static_cast<i32>(ya);
    s.xb[n] = static_cast<i32>(xb);
    s.yb[n] = static_cast<i32>(yb);
    s.on[n] = on ? -1 : 0;
    const bool far = on && static_cast<i64>(std::max(std::abs(dx), std::abs(dy))) > jump;
    if (q != nullptr && q->above[k] != 0 && Crosses(xa, ya, xb, yb)) return far;
    if (q != nullptr && q->perspective[k] != 0) {
      const double t = this->t, qt = q->qt[k], ia = q->ia[k], ib = q->ib[k], wz = q->wz[k];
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
      so[2] = fog ? (sb[2] & ~(0xFFFFFFu << 4)) | (Lerp((sa[2] >> 4) & 0xFFFFFF, (sb[2] >> 4) & 0xFFFFFF) & 0xFFFFFF)
                                                      << 4
                  : Lerp(sa[2], sb[2]);
    }
    if (fog) so[3] = (sb[3] & ~0xFF0u) | (Lerp16((sa[3] >> 4) & 0xFF, (sb[3] >> 4) & 0xFF) & 0xFF) << 4;
    return far;
  }

  // The four 32-bit lanes of (d W + 128) >> 8 for signed differences d, through 64-bit products.
  static __m128i Scaled(__m128i d, __m128i weight) {
    const __m128i half = _mm_set1_epi64x(128);
    const __m128i even = _mm_srli_epi64(_mm_add_epi64(_mm_mul_epi32(d, weight), half), 8);
    const __m128i odd = _mm_srli_epi64(_mm_add_epi64(_mm_mul_epi32(_mm_srli_epi64(d, 32), weight), half), 8);
    return _mm_blend_epi16(even, _mm_slli_epi64(odd, 32), 0xCC);
  }
  // lerp over whole 32-bit values in lanes: vb W - va W in 64 bits is the signed difference times W.
  static __m128i Lerp32Lanes(__m128i va, __m128i vb, __m128i weight) {
    const __m128i half = _mm_set1_epi64x(128);
    const auto part = [&](__m128i a, __m128i b) {
      return _mm_srli_epi64(_mm_add_epi64(_mm_sub_epi64(_mm_mul_epu32(b, weight), _mm_mul_epu32(a, weight)), half), 8);
    };
    const __m128i even = part(va, vb), odd = part(_mm_srli_epi64(va, 32), _mm_srli_epi64(vb, 32));
    return _mm_add_epi32(va, _mm_blend_epi16(even, _mm_slli_epi64(odd, 32), 0xCC));
  }
  // RoundClamped on two lanes without its floor (NaN and v <= 0 give a half): the floor, or a
  // truncation where the value is then truncated (never below a half, so truncation is the floor).
  static __m128d HalfUp(__m128d v, __m128d hi) {
    return _mm_add_pd(_mm_min_pd(hi, _mm_max_pd(v, _mm_setzero_pd())), _mm_set1_pd(0.5));
  }
  static __m128d Lanes01(__m128i v) { return _mm_cvtepi32_pd(v); }
  static __m128d Lanes23(__m128i v) { return _mm_cvtepi32_pd(_mm_unpackhi_epi64(v, v)); }
  // Two whole doubles below 2^32 back to the low lanes of 32-bit values; and 32-bit values in.
  static __m128i Whole32(__m128d v) {
    return _mm_shuffle_epi32(_mm_castpd_si128(_mm_add_pd(v, _mm_set1_pd(4503599627370496.0))), _MM_SHUFFLE(2, 0, 2, 0));
  }
  static __m128d Unsigned(__m128i v) {
    return _mm_add_pd(_mm_cvtepi32_pd(_mm_xor_si128(v, _mm_set1_epi32(INT32_MIN))), _mm_set1_pd(2147483648.0));
  }

  static void Transpose(__m128i& r0, __m128i& r1, __m128i& r2, __m128i& r3) {
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1), t3 = _mm_unpackhi_epi32(r2, r3);
    r0 = _mm_unpacklo_epi64(t0, t1);
    r1 = _mm_unpackhi_epi64(t0, t1);
    r2 = _mm_unpacklo_epi64(t2, t3);
    r3 = _mm_unpackhi_epi64(t2, t3);
  }

  // Vertex on four consecutive loops k..k+3 of a chunk, `stride` words apart, in lanes with the
  // same formulas; their pairs listed from list index n. The lanes that jump are added to `far`.
  void Vertices4(const u32* sa, const u32* sb, u32* so, u64 stride, bool fog, const Quads* q, u32 k, u32 n,
                 __m128i& far) const {
    const u32* const pa[4] = {sa, sa + stride, sa + 2 * stride, sa + 3 * stride};
    const u32* const pb[4] = {sb, sb + stride, sb + 2 * stride, sb + 3 * stride};
    u32* const po[4] = {so, so + stride, so + 2 * stride, so + 3 * stride};
    Vertices4At(pa, pb, po, fog, q, k, n, far);
  }

  // Vertices4 on any four vertex slots of one kind (their a, b and out words apart); the loop
  // terms q, when given, those of loops k..k+3 in lane order.
  void Vertices4At(const u32* const* pa, const u32* const* pb, u32* const* po, bool fog, const Quads* q, u32 k,
                   u32 n, __m128i& far) const {
    const auto load = [](const u32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    __m128i xa4 = load(pa[0]), ya4 = load(pa[1]), za4 = load(pa[2]), fa4 = load(pa[3]);
    __m128i xb4 = load(pb[0]), yb4 = load(pb[1]), zb4 = load(pb[2]), fb4 = load(pb[3]);
    Transpose(xa4, ya4, za4, fa4);
    Transpose(xb4, yb4, zb4, fb4);
    const __m128i m16 = _mm_set1_epi32(0xFFFF), m24 = _mm_set1_epi32(0xFFFFFF), m8 = _mm_set1_epi32(0xFF);
    const __m128i xa = _mm_and_si128(xa4, m16), ya = _mm_and_si128(ya4, m16);
    const __m128i xb = _mm_and_si128(xb4, m16), yb = _mm_and_si128(yb4, m16);
    const auto inside = [&](__m128i x, __m128i y) {
      return _mm_and_si128(
          _mm_and_si128(_mm_cmpgt_epi32(x, x_lo_v), _mm_cmplt_epi32(x, x_hi_v)),
          _mm_and_si128(_mm_cmpgt_epi32(y, y_lo_v), _mm_cmplt_epi32(y, y_hi_v)));
    };
    const __m128i on = _mm_and_si128(screen_v, _mm_or_si128(inside(xa, ya), inside(xb, yb)));
    const __m128i dx = _mm_sub_epi32(xb, xa), dy = _mm_sub_epi32(yb, ya);
    far = _mm_or_si128(far,
                       _mm_and_si128(on, _mm_cmpgt_epi32(_mm_max_epi32(_mm_abs_epi32(dx), _mm_abs_epi32(dy)), jump_v)));

    const __m128i weight = _mm_set1_epi32(w), half = _mm_set1_epi32(128);
    const auto lerp16 = [&](__m128i a, __m128i d) {
      return _mm_add_epi32(a, _mm_srai_epi32(_mm_add_epi32(_mm_mullo_epi32(d, weight), half), 8));
    };
    __m128i x = lerp16(xa, dx), y = lerp16(ya, dy), z;
    __m128i za, zb;
    if (fog) {
      za = _mm_and_si128(_mm_srli_epi32(za4, 4), m24);
      zb = _mm_and_si128(_mm_srli_epi32(zb4, 4), m24);
      z = _mm_add_epi32(za, Scaled(_mm_sub_epi32(zb, za), weight));
    } else {
      za = za4;
      zb = zb4;
      z = Lerp32Lanes(za4, zb4, weight);
    }
    if (q != nullptr) {
      const __m128i perspective = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q->perspective + k));
      if (_mm_movemask_epi8(perspective) != 0) {
        const __m128d t2 = _mm_set1_pd(t), cx2 = _mm_set1_pd(cx), cy2 = _mm_set1_pd(cy);
        const __m128d xy_hi = _mm_set1_pd(65535.0), z_hi = _mm_set1_pd(fog ? 16777215.0 : 4294967295.0);
        // Axis by axis, each half's loop terms read where they are used (fewer values held).
        const auto lanes = [](__m128i v, int h) { return h == 0 ? Lanes01(v) : Lanes23(v); };
        const auto terms = [&](const double* v, int h) { return _mm_loadu_pd(v + k + 2 * h); };
        const auto axis = [&](__m128d c, __m128i va, __m128i vb, int h) {
          const __m128d ra = _mm_mul_pd(_mm_sub_pd(lanes(va, h), c), terms(q->ia, h));
          const __m128d rb = _mm_mul_pd(_mm_sub_pd(lanes(vb, h), c), terms(q->ib, h));
          return _mm_cvttpd_epi32(HalfUp(
              _mm_add_pd(c, _mm_mul_pd(terms(q->qt, h), _mm_add_pd(ra, _mm_mul_pd(t2, _mm_sub_pd(rb, ra))))), xy_hi));
        };
        x = _mm_blendv_epi8(x, _mm_unpacklo_epi64(axis(cx2, xa, xb, 0), axis(cx2, xa, xb, 1)), perspective);
        y = _mm_blendv_epi8(y, _mm_unpacklo_epi64(axis(cy2, ya, yb, 0), axis(cy2, ya, yb, 1)), perspective);
        const auto depth = [&](int h) {
          const __m128d zad = fog ? lanes(za, h) : Unsigned(h == 0 ? za : _mm_unpackhi_epi64(za, za));
          const __m128d zbd = fog ? lanes(zb, h) : Unsigned(h == 0 ? zb : _mm_unpackhi_epi64(zb, zb));
          const __m128d zt = HalfUp(_mm_add_pd(zad, _mm_mul_pd(_mm_sub_pd(zbd, zad), terms(q->wz, h))), z_hi);
          return fog ? _mm_cvttpd_epi32(zt) : Whole32(_mm_floor_pd(zt));
        };
        z = _mm_blendv_epi8(z, _mm_unpacklo_epi64(depth(0), depth(1)), perspective);
      }
    }
    __m128i ox = _mm_or_si128(_mm_andnot_si128(m16, xb4), _mm_and_si128(x, m16));
    __m128i oy = _mm_or_si128(_mm_andnot_si128(m16, yb4), _mm_and_si128(y, m16));
    __m128i oz = z, of = fb4;
    if (fog) {
      oz = _mm_or_si128(_mm_andnot_si128(_mm_slli_epi32(m24, 4), zb4), _mm_slli_epi32(_mm_and_si128(z, m24), 4));
      const __m128i fa = _mm_and_si128(_mm_srli_epi32(fa4, 4), m8), fb = _mm_and_si128(_mm_srli_epi32(fb4, 4), m8);
      const __m128i f = _mm_and_si128(lerp16(fa, _mm_sub_epi32(fb, fa)), m8);
      of = _mm_or_si128(_mm_andnot_si128(_mm_slli_epi32(m8, 4), fb4), _mm_slli_epi32(f, 4));
    }
    if (q != nullptr) {
      // A perspective pair crossing the whole near-screen rectangle keeps b's vertex.
      const __m128i cross = _mm_or_si128(
          _mm_or_si128(_mm_and_si128(_mm_cmplt_epi32(xa, x_min_v), _mm_cmpgt_epi32(xb, x_max_v)),
                       _mm_and_si128(_mm_cmpgt_epi32(xa, x_max_v), _mm_cmplt_epi32(xb, x_min_v))),
          _mm_or_si128(_mm_and_si128(_mm_cmplt_epi32(ya, y_min_v), _mm_cmpgt_epi32(yb, y_max_v)),
                       _mm_and_si128(_mm_cmpgt_epi32(ya, y_max_v), _mm_cmplt_epi32(yb, y_min_v))));
      const __m128i keep = _mm_and_si128(cross, _mm_loadu_si128(reinterpret_cast<const __m128i*>(q->above + k)));
      ox = _mm_blendv_epi8(ox, xb4, keep);
      oy = _mm_blendv_epi8(oy, yb4, keep);
      oz = _mm_blendv_epi8(oz, zb4, keep);
      of = _mm_blendv_epi8(of, fb4, keep);
    }
    Transpose(ox, oy, oz, of);
    // The stores come last, the list's places read before them (as in Vertices8).
    __m128i* const list[5] = {reinterpret_cast<__m128i*>(s.xa.data() + n), reinterpret_cast<__m128i*>(s.ya.data() + n),
                              reinterpret_cast<__m128i*>(s.xb.data() + n), reinterpret_cast<__m128i*>(s.yb.data() + n),
                              reinterpret_cast<__m128i*>(s.on.data() + n)};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(po[0]), ox);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(po[1]), oy);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(po[2]), oz);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(po[3]), of);
    _mm_storeu_si128(list[0], xa);
    _mm_storeu_si128(list[1], ya);
    _mm_storeu_si128(list[2], xb);
    _mm_storeu_si128(list[3], yb);
    _mm_storeu_si128(list[4], on);
  }

  // The sums of the rigidity test over the first n listed pairs, those with an end on screen
  // (the list is padded past n with pairs off screen), four pairs at a time in two passes that
  // each keep their sums in registers. Coordinates below 2^16 keep every product within 32 bits
  // and every sum within 64; the coordinate sums run in 32-bit lanes over blocks short enough not
  // to overflow.
  Moments MomentsOf(u32 n) const {
    Moments m;
    const i32 *xa = s.xa.data(), *ya = s.ya.data(), *xb = s.xb.data(), *yb = s.yb.data(), *on = s.on.data();
    const auto load = [](const i32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const auto total = [](__m128i v) {  // the sum of two 64-bit lanes
      return static_cast<u64>(_mm_cvtsi128_si64(v)) + static_cast<u64>(_mm_extract_epi64(v, 1));
    };
    const auto total32 = [&](__m128i v) {  // the sum of four unsigned 32-bit lanes
      const __m128i low = _mm_set1_epi64x(0xFFFFFFFF);
      return total(_mm_add_epi64(_mm_and_si128(v, low), _mm_srli_epi64(v, 32)));
    };
    // The coordinates, the moves, the count and the squared offsets (in 64-bit lanes).
    __m128i dxx = _mm_setzero_si128(), dyy = dxx;
    constexpr u32 kBlock = 0x10000 * 4;
    for (u32 from = 0; from < n; from += kBlock) {
      const u32 to = std::min(n, from + kBlock);
      __m128i sax = _mm_setzero_si128(), say = sax, sbx = sax, sby = sax, moved = sax, count = sax;
      for (u32 i = from; i < to; i += 4) {
        const __m128i mask = load(on + i);
        const __m128i ax = _mm_and_si128(load(xa + i), mask), ay = _mm_and_si128(load(ya + i), mask);
        const __m128i bx = _mm_and_si128(load(xb + i), mask), by = _mm_and_si128(load(yb + i), mask);
        const __m128i dx = _mm_sub_epi32(bx, ax), dy = _mm_sub_epi32(by, ay);
        const __m128i dx1 = _mm_srli_epi64(dx, 32), dy1 = _mm_srli_epi64(dy, 32);
        dxx = _mm_add_epi64(dxx, _mm_add_epi64(_mm_mul_epi32(dx, dx), _mm_mul_epi32(dx1, dx1)));
        dyy = _mm_add_epi64(dyy, _mm_add_epi64(_mm_mul_epi32(dy, dy), _mm_mul_epi32(dy1, dy1)));
        sax = _mm_add_epi32(sax, ax);
        say = _mm_add_epi32(say, ay);
        sbx = _mm_add_epi32(sbx, bx);
        sby = _mm_add_epi32(sby, by);
        moved = _mm_add_epi32(moved, _mm_max_epi32(_mm_abs_epi32(dx), _mm_abs_epi32(dy)));
        count = _mm_sub_epi32(count, mask);
      }
      m.ax += total32(sax);
      m.ay += total32(say);
      m.bx += total32(sbx);
      m.by += total32(sby);
      m.moved += total32(moved);
      m.n += total32(count);
    }
    m.dx = m.bx - m.ax;
    m.dy = m.by - m.ay;
    m.dxx = total(dxx);
    m.dyy = total(dyy);
    Settle(m);
    if (m.rigid || m.n < 4 || m.near) return m;  // the rigidity test does not apply, or passes
    // The products, even and odd lanes apart.
    __m128i product[9];
    for (__m128i& v : product) v = _mm_setzero_si128();
    for (u32 i = 0; i < n; i += 4) {
      const __m128i mask = load(on + i);
      const __m128i ax = _mm_and_si128(load(xa + i), mask), ay = _mm_and_si128(load(ya + i), mask);
      const __m128i bx = _mm_and_si128(load(xb + i), mask), by = _mm_and_si128(load(yb + i), mask);
      const __m128i ax1 = _mm_srli_epi64(ax, 32), ay1 = _mm_srli_epi64(ay, 32);
      const __m128i bx1 = _mm_srli_epi64(bx, 32), by1 = _mm_srli_epi64(by, 32);
      const auto add = [&](int k, __m128i u, __m128i v, __m128i u1, __m128i v1) {
        product[k] = _mm_add_epi64(product[k], _mm_add_epi64(_mm_mul_epu32(u, v), _mm_mul_epu32(u1, v1)));
      };
      add(0, ax, ax, ax1, ax1);
      add(1, ay, ay, ay1, ay1);
      add(2, ax, ay, ax1, ay1);
      add(3, ax, bx, ax1, bx1);
      add(4, ay, bx, ay1, bx1);
      add(5, ax, by, ax1, by1);
      add(6, ay, by, ay1, by1);
      add(7, bx, bx, bx1, bx1);
      add(8, by, by, by1, by1);
    }
    m.axx = total(product[0]);
    m.ayy = total(product[1]);
    m.axy = total(product[2]);
    m.axbx = total(product[3]);
    m.aybx = total(product[4]);
    m.axby = total(product[5]);
    m.ayby = total(product[6]);
    m.bxx = total(product[7]);
    m.byy = total(product[8]);
    return m;
  }

  // ---- the same steps on eight loops (four for doubles) at a time, for processors with AVX2 ----

  // Slot quadwords of loops lo and hi as the low and high halves of one register.
  [[gnu::target("avx2")]] static __m256i Load2(const u32* lo, const u32* hi) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lo))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi)), 1);
  }
  [[gnu::target("avx2")]] static void Store2(u32* lo, u32* hi, __m256i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lo), _mm256_castsi256_si128(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hi), _mm256_extracti128_si256(v, 1));
  }
  [[gnu::target("avx2")]] static void Transpose8(__m256i& r0, __m256i& r1, __m256i& r2, __m256i& r3) {
    const __m256i t0 = _mm256_unpacklo_epi32(r0, r1), t1 = _mm256_unpacklo_epi32(r2, r3);
    const __m256i t2 = _mm256_unpackhi_epi32(r0, r1), t3 = _mm256_unpackhi_epi32(r2, r3);
    r0 = _mm256_unpacklo_epi64(t0, t1);
    r1 = _mm256_unpackhi_epi64(t0, t1);
    r2 = _mm256_unpacklo_epi64(t2, t3);
    r3 = _mm256_unpackhi_epi64(t2, t3);
  }
  // The low 32 bits of each 64-bit lane, in order.
  [[gnu::target("avx2")]] static __m128i Low32(__m256i v) {
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
  }
  [[gnu::target("avx2")]] static __m256i Scaled8(__m256i d, __m256i weight) {
    const __m256i half = _mm256_set1_epi64x(128);
    const __m256i even = _mm256_srli_epi64(_mm256_add_epi64(_mm256_mul_epi32(d, weight), half), 8);
    const __m256i odd =
        _mm256_srli_epi64(_mm256_add_epi64(_mm256_mul_epi32(_mm256_srli_epi64(d, 32), weight), half), 8);
    return _mm256_blend_epi16(even, _mm256_slli_epi64(odd, 32), 0xCC);
  }
  // (The helpers are functions rather than lambdas: a lambda does not take its function's target.)
  [[gnu::target("avx2")]] static __m256i Part8(__m256i a, __m256i b, __m256i weight) {
    return _mm256_srli_epi64(_mm256_add_epi64(_mm256_sub_epi64(_mm256_mul_epu32(b, weight),
                                                               _mm256_mul_epu32(a, weight)),
                                              _mm256_set1_epi64x(128)),
                             8);
  }
  [[gnu::target("avx2")]] static __m256i Lerp32Lanes8(__m256i va, __m256i vb, __m256i weight) {
    const __m256i even = Part8(va, vb, weight),
                  odd = Part8(_mm256_srli_epi64(va, 32), _mm256_srli_epi64(vb, 32), weight);
    return _mm256_add_epi32(va, _mm256_blend_epi16(even, _mm256_slli_epi64(odd, 32), 0xCC));
  }
  [[gnu::target("avx2")]] static __m256d HalfUp4(__m256d v, __m256d hi) {
    return _mm256_add_pd(_mm256_min_pd(hi, _mm256_max_pd(v, _mm256_setzero_pd())), _mm256_set1_pd(0.5));
  }
  [[gnu::target("avx2")]] static __m256d Unsigned4(__m128i v) {
    return _mm256_add_pd(_mm256_cvtepi32_pd(_mm_xor_si128(v, _mm_set1_epi32(INT32_MIN))), _mm256_set1_pd(2147483648.0));
  }
  [[gnu::target("avx2")]] static __m128i Whole32x4(__m256d v) {
    return Low32(_mm256_castpd_si256(_mm256_add_pd(v, _mm256_set1_pd(4503599627370496.0))));
  }

  [[gnu::target("avx2")]] static __m256i Lerp16x8(__m256i a, __m256i d, __m256i weight) {
    return _mm256_add_epi32(
        a, _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(d, weight), _mm256_set1_epi32(128)), 8));
  }
  [[gnu::target("avx2")]] static __m128i Half(__m256i v, int h) {
    return h == 0 ? _mm256_castsi256_si128(v) : _mm256_extracti128_si256(v, 1);
  }
  [[gnu::target("avx2")]] static __m256i Join(__m128i lo, __m128i hi) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
  }
  // The perspective position of four pairs on one axis, clamped and a half up, for truncation.
  [[gnu::target("avx2")]] static __m256d Project4(__m256d c, __m128i a, __m128i b, __m256d ia, __m256d ib, __m256d qt,
                                                  __m256d t4, __m256d hi) {
    const __m256d ra = _mm256_mul_pd(_mm256_sub_pd(_mm256_cvtepi32_pd(a), c), ia);
    const __m256d rb = _mm256_mul_pd(_mm256_sub_pd(_mm256_cvtepi32_pd(b), c), ib);
    return HalfUp4(_mm256_add_pd(c, _mm256_mul_pd(qt, _mm256_add_pd(ra, _mm256_mul_pd(t4, _mm256_sub_pd(rb, ra))))),
                   hi);
  }
  // Project4 of four loops from `at`, truncated; and their Z with its weight, as Vertices4 has it.
  [[gnu::target("avx2")]] static __m128i Axis4(__m256d c, __m128i a, __m128i b, const Quads& q, u32 at, __m256d t4,
                                               __m256d hi) {
    return _mm256_cvttpd_epi32(
        Project4(c, a, b, _mm256_loadu_pd(q.ia + at), _mm256_loadu_pd(q.ib + at), _mm256_loadu_pd(q.qt + at), t4, hi));
  }
  [[gnu::target("avx2")]] static __m128i Depth4(__m128i za, __m128i zb, const Quads& q, u32 at, bool fog, __m256d hi) {
    const __m256d zad = fog ? _mm256_cvtepi32_pd(za) : Unsigned4(za);
    const __m256d zbd = fog ? _mm256_cvtepi32_pd(zb) : Unsigned4(zb);
    const __m256d zt =
        HalfUp4(_mm256_add_pd(zad, _mm256_mul_pd(_mm256_sub_pd(zbd, zad), _mm256_loadu_pd(q.wz + at))), hi);
    return fog ? _mm256_cvttpd_epi32(zt) : Whole32x4(_mm256_floor_pd(zt));
  }
  [[gnu::target("avx2")]] static __m256i Load8(const i32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  [[gnu::target("avx2")]] static u64 Total64x4(__m256i v) {  // the sum of four 64-bit lanes
    const __m128i h = _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    return static_cast<u64>(_mm_cvtsi128_si64(h)) + static_cast<u64>(_mm_extract_epi64(h, 1));
  }
  // The sums of the four 64-bit lanes of a, b, c and d, in that order.
  [[gnu::target("avx2")]] static __m256i Sums4(__m256i a, __m256i b, __m256i c, __m256i d) {
    const __m256i ab = _mm256_add_epi64(_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b));
    const __m256i cd = _mm256_add_epi64(_mm256_unpacklo_epi64(c, d), _mm256_unpackhi_epi64(c, d));
    return _mm256_add_epi64(_mm256_permute2x128_si256(ab, cd, 0x20), _mm256_permute2x128_si256(ab, cd, 0x31));
  }
  // Eight unsigned 32-bit lanes added pairwise into four 64-bit lanes.
  [[gnu::target("avx2")]] static __m256i Wide64(__m256i v) {
    return _mm256_add_epi64(_mm256_and_si256(v, _mm256_set1_epi64x(0xFFFFFFFF)), _mm256_srli_epi64(v, 32));
  }
  // The sum of eight 32-bit lanes (within 31 bits, signed or not).
  [[gnu::target("avx2")]] static i32 Sum32x8(__m256i v) {
    __m128i h = _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    h = _mm_add_epi32(h, _mm_shuffle_epi32(h, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_cvtsi128_si32(_mm_add_epi32(h, _mm_shuffle_epi32(h, _MM_SHUFFLE(2, 3, 0, 1))));
  }
  [[gnu::target("avx2")]] static void AddProducts(__m256i& sum, __m256i u, __m256i v, __m256i u1, __m256i v1) {
    sum = _mm256_add_epi64(sum, _mm256_add_epi64(_mm256_mul_epu32(u, v), _mm256_mul_epu32(u1, v1)));
  }

  // The RGBAQ slots of a chunk's loops four at a time, the last four again with those before them
  // when the count is not a multiple of four; the loops done (all of them, or none of fewer than
  // four, or of any with the whole weight). The four fields of four loops go in 16-bit lanes, where
  // with W below 256 the rounded high product of d and 128 W is (d W + 128) >> 8 exactly.
  [[gnu::target("avx2")]] u32 Rgbaq4(const u32* sa, const u32* sb, u32* so, u64 stride, u32 count) const {
    if (count < 4 || w >= 256 || w < 0) return 0;
    const __m256i low8 = _mm256_set1_epi32(0xFF), weight = _mm256_set1_epi16(static_cast<i16>(w * 128));
    for (u32 k = 0; k < count; k += 4) {
      const u32 at = std::min(k, count - 4);
      const u32 *la = sa + at * stride, *lb = sb + at * stride;
      // Loops 0 and 1, 2 and 3 in the halves; packed, each half holds two loops' fields.
      const __m256i a01 = Load2(la, la + stride), a23 = Load2(la + 2 * stride, la + 3 * stride);
      const __m256i b01 = Load2(lb, lb + stride), b23 = Load2(lb + 2 * stride, lb + 3 * stride);
      const __m256i ca = _mm256_packus_epi32(_mm256_and_si256(a01, low8), _mm256_and_si256(a23, low8));
      const __m256i cb = _mm256_packus_epi32(_mm256_and_si256(b01, low8), _mm256_and_si256(b23, low8));
      const __m256i mixed = _mm256_add_epi16(ca, _mm256_mulhrs_epi16(_mm256_sub_epi16(cb, ca), weight));
      const __m256i zero = _mm256_setzero_si256();
      u32* lo = so + at * stride;
      Store2(lo, lo + stride, _mm256_or_si256(_mm256_andnot_si256(low8, b01), _mm256_unpacklo_epi16(mixed, zero)));
      Store2(lo + 2 * stride, lo + 3 * stride,
             _mm256_or_si256(_mm256_andnot_si256(low8, b23), _mm256_unpackhi_epi16(mixed, zero)));
    }
    return count;
  }

  // The RGBAQ slots of a chunk's loops two at a time, the last pair again with the loop before it
  // when the count is odd; the loops done (all of them, or none of a single loop).
  [[gnu::target("avx2")]] u32 Rgbaq2(const u32* sa, const u32* sb, u32* so, u64 stride, u32 count) const {
    if (count < 2) return 0;
    const __m256i low8 = _mm256_set1_epi32(0xFF), weight = _mm256_set1_epi32(w);
    for (u32 k = 0; k < count; k += 2) {
      const u32 at = std::min(k, count - 2);
      const __m256i va = Load2(sa + at * stride, sa + (at + 1) * stride);
      const __m256i vb = Load2(sb + at * stride, sb + (at + 1) * stride);
      const __m256i ca8 = _mm256_and_si256(va, low8);
      const __m256i mixed = Lerp16x8(ca8, _mm256_sub_epi32(_mm256_and_si256(vb, low8), ca8), weight);
      Store2(so + at * stride, so + (at + 1) * stride,
             _mm256_or_si256(_mm256_andnot_si256(low8, vb), _mm256_and_si256(mixed, low8)));
    }
    return count;
  }

  static __m128 Mixed4(__m128i a, __m128i b, __m128 t4) {
    const __m128 va = _mm_castsi128_ps(a), vb = _mm_castsi128_ps(b);
    return _mm_add_ps(_mm_mul_ps(_mm_sub_ps(vb, va), t4), va);
  }
  [[gnu::target("avx2")]] static __m128 Scaled4(__m128i b, __m256d scale) {
    return _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtps_pd(_mm_castsi128_ps(b)), scale));
  }
  // The ST slots of a chunk's loops four at a time, the last four again with those before them when
  // the count is not a multiple of four; the loops done (all of them, or none of fewer than four).
  // Each lane takes the scalar steps in the same order: S and T of b scaled to the in-between Q
  // where the loop is blended with perspective, otherwise S, T and Q each a's plus (b's - a's) t.
  [[gnu::target("avx2")]] u32 St4(const u32* sa, const u32* sb, u32* so, u64 stride, const Quads& q, u32 count) const {
    if (count < 4) return 0;
    const auto load = [](const u32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (u32 k = 0; k < count; k += 4) {
      const u32 at = std::min(k, count - 4);
      const u32 *la = sa + at * stride, *lb = sb + at * stride;
      __m128i s_a = load(la), t_a = load(la + stride), q_a = load(la + 2 * stride), w_a = load(la + 3 * stride);
      __m128i s_b = load(lb), t_b = load(lb + stride), q_b = load(lb + 2 * stride), w_b = load(lb + 3 * stride);
      Transpose(s_a, t_a, q_a, w_a);
      Transpose(s_b, t_b, q_b, w_b);
      StOut4(s_a, t_a, q_a, s_b, t_b, q_b, w_b, so + at * stride, stride, q, at);
    }
    return count;
  }

  // The ST words of four loops from their transposed fields (S, T and Q of a and b, b's fourth
  // word) into out's slots from `lo` on, with the terms of loops at..at+3.
  [[gnu::target("avx2")]] void StOut4(__m128i s_a, __m128i t_a, __m128i q_a, __m128i s_b, __m128i t_b, __m128i q_b,
                                      __m128i w_b, u32* lo, u64 stride, const Quads& q, u32 at) const {
    const __m128 t4 = _mm_set1_ps(t);
    const __m128 perspective = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q.perspective + at)));
    const __m256d qt = _mm256_loadu_pd(q.qt + at);
    const __m256d scale = _mm256_mul_pd(_mm256_loadu_pd(q.ib + at), qt);
    __m128i os = _mm_castps_si128(_mm_blendv_ps(Mixed4(s_a, s_b, t4), Scaled4(s_b, scale), perspective));
    __m128i ot = _mm_castps_si128(_mm_blendv_ps(Mixed4(t_a, t_b, t4), Scaled4(t_b, scale), perspective));
    __m128i oq = _mm_castps_si128(_mm_blendv_ps(Mixed4(q_a, q_b, t4), _mm256_cvtpd_ps(qt), perspective));
    __m128i ow = w_b;  // out holds b's words: its fourth word stays
    Transpose(os, ot, oq, ow);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lo), os);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lo + stride), ot);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lo + 2 * stride), oq);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lo + 3 * stride), ow);
  }

  // The loop terms of a chunk from its last ST slot (at `la`, `lb` and `lo` of a, b and out),
  // four loops at a time, and that slot's ST words with them: LoopPerspective4Of and St4 in one
  // pass over the slot. The loops done (all of them, or none of fewer than four).
  [[gnu::target("avx2")]] u32 PerspectiveSt4(const u32* la, const u32* lb, u32* lo, u64 stride, Quads& q,
                                             u32 count) const {
    if (count < 4) return 0;
    const auto load = [](const u32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (u32 k = 0; k < count; k += 4) {
      const u32 at = std::min(k, count - 4);  // the last loops with those before them again
      const u32 *pa = la + at * stride, *pb = lb + at * stride;
      __m128i s_a = load(pa), t_a = load(pa + stride), q_a = load(pa + 2 * stride), w_a = load(pa + 3 * stride);
      __m128i s_b = load(pb), t_b = load(pb + stride), q_b = load(pb + 2 * stride), w_b = load(pb + 3 * stride);
      Transpose(s_a, t_a, q_a, w_a);
      Transpose(s_b, t_b, q_b, w_b);
      LoopPerspective4Of(_mm256_cvtps_pd(_mm_castsi128_ps(q_a)), _mm256_cvtps_pd(_mm_castsi128_ps(q_b)), q, at);
      StOut4(s_a, t_a, q_a, s_b, t_b, q_b, w_b, lo + at * stride, stride, q, at);
    }
    return count;
  }

  // LoopPerspective's terms for four loops from their Q of a and b, in four lanes with the same
  // operations in the same order.
  [[gnu::target("avx2")]] void LoopPerspective4Of(__m256d qa, __m256d qb, Quads& q, u32 k) const {
    const __m256d t4 = _mm256_set1_pd(static_cast<double>(t)), zero = _mm256_setzero_pd();
    const __m256d big = _mm256_set1_pd(static_cast<double>(1e9f)), tiny = _mm256_set1_pd(1e-9),
                  one = _mm256_set1_pd(1.0);
    const __m256d usable =
        _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(qa, big, _CMP_LT_OQ), _mm256_cmp_pd(qb, big, _CMP_LT_OQ)),
                      _mm256_and_pd(_mm256_cmp_pd(qa, tiny, _CMP_GT_OQ), _mm256_cmp_pd(qb, tiny, _CMP_GT_OQ)));
    const __m256d ia = _mm256_div_pd(one, qa), ib = _mm256_div_pd(one, qb);
    const __m256d qt = _mm256_div_pd(one, _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(ib, ia), t4), ia));
    const __m256d finite =
        _mm256_and_pd(_mm256_cmp_pd(qt, zero, _CMP_GT_OQ), _mm256_cmp_pd(qt, _mm256_set1_pd(HUGE_VAL), _CMP_LT_OQ));
    const __m256d perspective = _mm256_and_pd(usable, finite);
    const __m256d dq = _mm256_sub_pd(qb, qa);
    const __m256d magnitude = _mm256_and_pd(dq, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
    const __m256d apart =
        _mm256_cmp_pd(magnitude, _mm256_mul_pd(_mm256_set1_pd(1e-12), _mm256_max_pd(qb, qa)), _CMP_GT_OQ);
    const __m256d wz =
        _mm256_blendv_pd(t4, _mm256_div_pd(_mm256_sub_pd(qt, qa), dq), _mm256_and_pd(perspective, apart));
    _mm256_storeu_pd(q.qt + k, _mm256_and_pd(qt, usable));
    _mm256_storeu_pd(q.ia + k, _mm256_and_pd(ia, usable));
    _mm256_storeu_pd(q.ib + k, _mm256_and_pd(ib, usable));
    _mm256_storeu_pd(q.wz + k, wz);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(q.perspective + k), Low32(_mm256_castpd_si256(perspective)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(q.above + k),
                     Low32(_mm256_castpd_si256(_mm256_and_pd(_mm256_cmp_pd(qa, zero, _CMP_GT_OQ),
                                                             _mm256_cmp_pd(qb, zero, _CMP_GT_OQ)))));
  }

  // Vertices4 on eight consecutive loops k..k+7 of a chunk, with the same formulas in each lane.
  [[gnu::target("avx2")]] void Vertices8(const u32* sa, const u32* sb, u32* so, u64 stride, bool fog, const Quads* q,
                                         u32 k, u32 n, __m128i& far) const {
    const u64 s4 = 4 * stride;
    __m256i xa4 = Load2(sa, sa + s4), ya4 = Load2(sa + stride, sa + s4 + stride);
    __m256i za4 = Load2(sa + 2 * stride, sa + s4 + 2 * stride), fa4 = Load2(sa + 3 * stride, sa + s4 + 3 * stride);
    __m256i xb4 = Load2(sb, sb + s4), yb4 = Load2(sb + stride, sb + s4 + stride);
    __m256i zb4 = Load2(sb + 2 * stride, sb + s4 + 2 * stride), fb4 = Load2(sb + 3 * stride, sb + s4 + 3 * stride);
    Transpose8(xa4, ya4, za4, fa4);
    Transpose8(xb4, yb4, zb4, fb4);
    const __m256i m16 = _mm256_set1_epi32(0xFFFF), m24 = _mm256_set1_epi32(0xFFFFFF), m8 = _mm256_set1_epi32(0xFF);
    const __m256i xa = _mm256_and_si256(xa4, m16), ya = _mm256_and_si256(ya4, m16);
    const __m256i xb = _mm256_and_si256(xb4, m16), yb = _mm256_and_si256(yb4, m16);
    const __m256i x_min = _mm256_broadcastsi128_si256(x_min_v), x_max = _mm256_broadcastsi128_si256(x_max_v);
    const __m256i y_min = _mm256_broadcastsi128_si256(y_min_v), y_max = _mm256_broadcastsi128_si256(y_max_v);
    const __m256i x_lo = _mm256_broadcastsi128_si256(x_lo_v), x_hi = _mm256_broadcastsi128_si256(x_hi_v);
    const __m256i y_lo = _mm256_broadcastsi128_si256(y_lo_v), y_hi = _mm256_broadcastsi128_si256(y_hi_v);
    const __m256i inside_a =
        _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(xa, x_lo), _mm256_cmpgt_epi32(x_hi, xa)),
                         _mm256_and_si256(_mm256_cmpgt_epi32(ya, y_lo), _mm256_cmpgt_epi32(y_hi, ya)));
    const __m256i inside_b =
        _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(xb, x_lo), _mm256_cmpgt_epi32(x_hi, xb)),
                         _mm256_and_si256(_mm256_cmpgt_epi32(yb, y_lo), _mm256_cmpgt_epi32(y_hi, yb)));
    const __m256i on = _mm256_and_si256(_mm256_broadcastsi128_si256(screen_v), _mm256_or_si256(inside_a, inside_b));
    const __m256i dx = _mm256_sub_epi32(xb, xa), dy = _mm256_sub_epi32(yb, ya);
    const __m256i far8 = _mm256_and_si256(
        on, _mm256_cmpgt_epi32(_mm256_max_epi32(_mm256_abs_epi32(dx), _mm256_abs_epi32(dy)),
                               _mm256_broadcastsi128_si256(jump_v)));
    far = _mm_or_si128(far, _mm_or_si128(_mm256_castsi256_si128(far8), _mm256_extracti128_si256(far8, 1)));

    const __m256i weight = _mm256_set1_epi32(w);
    __m256i x = Lerp16x8(xa, dx, weight), y = Lerp16x8(ya, dy, weight), z;
    __m256i za, zb;
    if (fog) {
      za = _mm256_and_si256(_mm256_srli_epi32(za4, 4), m24);
      zb = _mm256_and_si256(_mm256_srli_epi32(zb4, 4), m24);
      z = _mm256_add_epi32(za, Scaled8(_mm256_sub_epi32(zb, za), weight));
    } else {
      za = za4;
      zb = zb4;
      z = Lerp32Lanes8(za4, zb4, weight);
    }
    if (q != nullptr) {
      const __m256i perspective = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q->perspective + k));
      if (_mm256_movemask_epi8(perspective) != 0) {
        const __m256d t4 = _mm256_set1_pd(t), cx4 = _mm256_set1_pd(cx), cy4 = _mm256_set1_pd(cy);
        const __m256d xy_hi = _mm256_set1_pd(65535.0), z_hi = _mm256_set1_pd(fog ? 16777215.0 : 4294967295.0);
        // Axis by axis, each half's loop terms read where they are used (fewer values held).
        const u32 k4 = k + 4;
        x = _mm256_blendv_epi8(x, Join(Axis4(cx4, Half(xa, 0), Half(xb, 0), *q, k, t4, xy_hi),
                                       Axis4(cx4, Half(xa, 1), Half(xb, 1), *q, k4, t4, xy_hi)), perspective);
        y = _mm256_blendv_epi8(y, Join(Axis4(cy4, Half(ya, 0), Half(yb, 0), *q, k, t4, xy_hi),
                                       Axis4(cy4, Half(ya, 1), Half(yb, 1), *q, k4, t4, xy_hi)), perspective);
        z = _mm256_blendv_epi8(z, Join(Depth4(Half(za, 0), Half(zb, 0), *q, k, fog, z_hi),
                                       Depth4(Half(za, 1), Half(zb, 1), *q, k4, fog, z_hi)), perspective);
      }
    }
    __m256i ox = _mm256_or_si256(_mm256_andnot_si256(m16, xb4), _mm256_and_si256(x, m16));
    __m256i oy = _mm256_or_si256(_mm256_andnot_si256(m16, yb4), _mm256_and_si256(y, m16));
    __m256i oz = z, of = fb4;
    if (fog) {
      oz = _mm256_or_si256(_mm256_andnot_si256(_mm256_slli_epi32(m24, 4), zb4),
                           _mm256_slli_epi32(_mm256_and_si256(z, m24), 4));
      const __m256i fa = _mm256_and_si256(_mm256_srli_epi32(fa4, 4), m8),
                    fb = _mm256_and_si256(_mm256_srli_epi32(fb4, 4), m8);
      const __m256i f = _mm256_and_si256(Lerp16x8(fa, _mm256_sub_epi32(fb, fa), weight), m8);
      of = _mm256_or_si256(_mm256_andnot_si256(_mm256_slli_epi32(m8, 4), fb4), _mm256_slli_epi32(f, 4));
    }
    if (q != nullptr) {
      // A perspective pair crossing the whole near-screen rectangle keeps b's vertex.
      const __m256i cross = _mm256_or_si256(
          _mm256_or_si256(_mm256_and_si256(_mm256_cmpgt_epi32(x_min, xa), _mm256_cmpgt_epi32(xb, x_max)),
                          _mm256_and_si256(_mm256_cmpgt_epi32(xa, x_max), _mm256_cmpgt_epi32(x_min, xb))),
          _mm256_or_si256(_mm256_and_si256(_mm256_cmpgt_epi32(y_min, ya), _mm256_cmpgt_epi32(yb, y_max)),
                          _mm256_and_si256(_mm256_cmpgt_epi32(ya, y_max), _mm256_cmpgt_epi32(y_min, yb))));
      const __m256i keep = _mm256_and_si256(cross, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q->above + k)));
      ox = _mm256_blendv_epi8(ox, xb4, keep);
      oy = _mm256_blendv_epi8(oy, yb4, keep);
      oz = _mm256_blendv_epi8(oz, zb4, keep);
      of = _mm256_blendv_epi8(of, fb4, keep);
    }
    Transpose8(ox, oy, oz, of);
    // The stores come last, the list's places read before them: a store may alias any member.
    __m256i* const list[5] = {reinterpret_cast<__m256i*>(s.xa.data() + n), reinterpret_cast<__m256i*>(s.ya.data() + n),
                              reinterpret_cast<__m256i*>(s.xb.data() + n), reinterpret_cast<__m256i*>(s.yb.data() + n),
                              reinterpret_cast<__m256i*>(s.on.data() + n)};
    Store2(so, so + s4, ox);
    Store2(so + stride, so + s4 + stride, oy);
    Store2(so + 2 * stride, so + s4 + 2 * stride, oz);
    Store2(so + 3 * stride, so + s4 + 3 * stride, of);
    _mm256_storeu_si256(list[0], xa);
    _mm256_storeu_si256(list[1], ya);
    _mm256_storeu_si256(list[2], xb);
    _mm256_storeu_si256(list[3], yb);
    _mm256_storeu_si256(list[4], on);
  }

  // MomentsOf eight pairs at a time.
  [[gnu::target("avx2")]] Moments MomentsOf8(u32 n) const {
    Moments m;
    const i32 *xa = s.xa.data(), *ya = s.ya.data(), *xb = s.xb.data(), *yb = s.yb.data(), *on = s.on.data();
    // The first pass: the offsets, the displacements and the count in 32-bit lanes over blocks
    // short enough for eight lanes' sums to stay within 31 bits, the squared offsets in 64-bit ones.
    __m256i dxx = _mm256_setzero_si256(), dyy = dxx;
    constexpr u32 kBlock = 0x1000 * 8;
    for (u32 from = 0; from < n; from += kBlock) {
      const u32 to = std::min(n, from + kBlock);
      __m256i sdx = _mm256_setzero_si256(), sdy = sdx, moved = sdx, count = sdx;
      for (u32 i = from; i < to; i += 8) {
        const __m256i mask = Load8(on + i);
        const __m256i dx = _mm256_and_si256(_mm256_sub_epi32(Load8(xb + i), Load8(xa + i)), mask);
        const __m256i dy = _mm256_and_si256(_mm256_sub_epi32(Load8(yb + i), Load8(ya + i)), mask);
        const __m256i dx1 = _mm256_srli_epi64(dx, 32), dy1 = _mm256_srli_epi64(dy, 32);
        dxx = _mm256_add_epi64(dxx, _mm256_add_epi64(_mm256_mul_epi32(dx, dx), _mm256_mul_epi32(dx1, dx1)));
        dyy = _mm256_add_epi64(dyy, _mm256_add_epi64(_mm256_mul_epi32(dy, dy), _mm256_mul_epi32(dy1, dy1)));
        sdx = _mm256_add_epi32(sdx, dx);
        sdy = _mm256_add_epi32(sdy, dy);
        moved = _mm256_add_epi32(moved, _mm256_max_epi32(_mm256_abs_epi32(dx), _mm256_abs_epi32(dy)));
        count = _mm256_sub_epi32(count, mask);
      }
      m.dx += static_cast<u64>(static_cast<i64>(Sum32x8(sdx)));
      m.dy += static_cast<u64>(static_cast<i64>(Sum32x8(sdy)));
      m.moved += static_cast<u64>(Sum32x8(moved));
      m.n += static_cast<u64>(Sum32x8(count));
    }
    m.dxx = Total64x4(dxx);
    m.dyy = Total64x4(dyy);
    Settle(m);
    if (m.rigid || m.n < 4 || m.near) return m;  // the rigidity test does not apply, or passes
    // The coordinates' sums (in 64-bit lanes) and the products.
    __m256i sax = _mm256_setzero_si256(), say = sax, sbx = sax, sby = sax;
    __m256i product[9];
    for (__m256i& v : product) v = _mm256_setzero_si256();
    for (u32 i = 0; i < n; i += 8) {
      const __m256i mask = Load8(on + i);
      const __m256i ax = _mm256_and_si256(Load8(xa + i), mask), ay = _mm256_and_si256(Load8(ya + i), mask);
      const __m256i bx = _mm256_and_si256(Load8(xb + i), mask), by = _mm256_and_si256(Load8(yb + i), mask);
      sax = _mm256_add_epi64(sax, Wide64(ax));
      say = _mm256_add_epi64(say, Wide64(ay));
      sbx = _mm256_add_epi64(sbx, Wide64(bx));
      sby = _mm256_add_epi64(sby, Wide64(by));
      const __m256i ax1 = _mm256_srli_epi64(ax, 32), ay1 = _mm256_srli_epi64(ay, 32);
      const __m256i bx1 = _mm256_srli_epi64(bx, 32), by1 = _mm256_srli_epi64(by, 32);
      AddProducts(product[0], ax, ax, ax1, ax1);
      AddProducts(product[1], ay, ay, ay1, ay1);
      AddProducts(product[2], ax, ay, ax1, ay1);
      AddProducts(product[3], ax, bx, ax1, bx1);
      AddProducts(product[4], ay, bx, ay1, bx1);
      AddProducts(product[5], ax, by, ax1, by1);
      AddProducts(product[6], ay, by, ay1, by1);
      AddProducts(product[7], bx, bx, bx1, bx1);
      AddProducts(product[8], by, by, by1, by1);
    }
    alignas(32) u64 sums[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), Sums4(sax, say, sbx, sby));
    m.ax = sums[0];
    m.ay = sums[1];
    m.bx = sums[2];
    m.by = sums[3];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), Sums4(product[0], product[1], product[2], product[3]));
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums + 4), Sums4(product[4], product[5], product[6], product[7]));
    m.axx = sums[0];
    m.ayy = sums[1];
    m.axy = sums[2];
    m.axbx = sums[3];
    m.aybx = sums[4];
    m.axby = sums[5];
    m.ayby = sums[6];
    m.bxx = sums[7];
    m.byy = Total64x4(product[8]);
    return m;
  }

  // Whether the sums alone show every listed pair within `limit` of the fit on both axes: the
  // squared distances from the fit, summed per axis from the sums, bound each pair's. With room
  // to spare for rounding (half the limit, and a slack far above the error of the sums' doubles),
  // true only where the pair-by-pair test passes as well.
  static bool SurelyFits(const Moments& m, const Motion& f, double limit, const Spread& p) {
    const auto d = Real;
    const double scale = std::max({std::fabs(f.m00), std::fabs(f.m01), std::fabs(f.m10), std::fabs(f.m11), 1.0});
    if (!(scale < 1000)) return false;
    // The x axis in the low lane, y in the high one, each with the scalar steps in their order:
    // g - 2 (m0 c0 + m1 c1) + m0 m0 sxx + 2 m0 m1 sxy + m1 m1 syy.
    const __m128d g = _mm_sub_pd(_mm_setr_pd(d(m.bxx), d(m.byy)), _mm_mul_pd(_mm_setr_pd(d(m.bx), d(m.by)),
                                                                             _mm_setr_pd(f.ux, f.uy)));
    const __m128d m0 = _mm_setr_pd(f.m00, f.m10), m1 = _mm_setr_pd(f.m01, f.m11), two = _mm_set1_pd(2.0);
    const __m128d c = _mm_add_pd(_mm_mul_pd(m0, _mm_setr_pd(p.cx0, p.cy0)), _mm_mul_pd(m1, _mm_setr_pd(p.cx1, p.cy1)));
    __m128d r = _mm_sub_pd(g, _mm_mul_pd(two, c));
    r = _mm_add_pd(r, _mm_mul_pd(_mm_mul_pd(m0, m0), _mm_set1_pd(p.sxx)));
    r = _mm_add_pd(r, _mm_mul_pd(_mm_mul_pd(_mm_mul_pd(two, m0), m1), _mm_set1_pd(p.sxy)));
    r = _mm_add_pd(r, _mm_mul_pd(_mm_mul_pd(m1, m1), _mm_set1_pd(p.syy)));
    const double slack = 1e-12 * (d(m.bxx) + d(m.byy) + 4 * scale * d(m.axbx + m.aybx + m.axby + m.ayby) +
                                  4 * scale * scale * d(m.axx + m.ayy + m.axy));
    const double room = 0.25 * limit * limit;
    // rx + slack <= room and ry + slack <= room (false with a NaN).
    const __m128d within = _mm_cmple_pd(_mm_add_pd(r, _mm_set1_pd(slack)), _mm_set1_pd(room));
    return _mm_movemask_pd(within) == 3;
  }

  // Whether each of the first n listed pairs with an end on screen has its b point within `limit`
  // on both axes of where the fit puts its a point, two pairs at a time with Motion::Of's steps.
  bool Fits(const Motion& f, double limit, u32 n) const {
    const i32 *xa = s.xa.data(), *ya = s.ya.data(), *xb = s.xb.data(), *yb = s.yb.data(), *on = s.on.data();
    const __m128d ox = _mm_set1_pd(f.ox), oy = _mm_set1_pd(f.oy), ux = _mm_set1_pd(f.ux), uy = _mm_set1_pd(f.uy);
    const __m128d m00 = _mm_set1_pd(f.m00), m01 = _mm_set1_pd(f.m01), m10 = _mm_set1_pd(f.m10),
                  m11 = _mm_set1_pd(f.m11), lim = _mm_set1_pd(limit);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const auto two = [](const i32* v) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v)); };
    __m128d off = _mm_setzero_pd();
    for (u32 i = 0; i < n; i += 2) {
      const __m128d dx = _mm_sub_pd(_mm_cvtepi32_pd(two(xa + i)), ox),
                    dy = _mm_sub_pd(_mm_cvtepi32_pd(two(ya + i)), oy);
      const __m128d px = _mm_add_pd(_mm_add_pd(ux, _mm_mul_pd(m00, dx)), _mm_mul_pd(m01, dy));
      const __m128d py = _mm_add_pd(_mm_add_pd(uy, _mm_mul_pd(m10, dx)), _mm_mul_pd(m11, dy));
      const __m128d ex = _mm_and_pd(_mm_sub_pd(px, _mm_cvtepi32_pd(two(xb + i))), magnitude);
      const __m128d ey = _mm_and_pd(_mm_sub_pd(py, _mm_cvtepi32_pd(two(yb + i))), magnitude);
      // std::max(ex, ey) > limit: ey when ex < ey, else ex.
      const __m128d beyond = _mm_cmpgt_pd(_mm_max_pd(ey, ex), lim);
      off = _mm_or_pd(off, _mm_and_pd(beyond, _mm_castsi128_pd(_mm_cvtepi32_epi64(two(on + i)))));
    }
    return _mm_movemask_pd(off) == 0;
  }

  // Vertex slots of one kind left over by the lane sets of their slot, blended four at a time.
  struct Ends {
    const u32* a[4];
    const u32* b[4];
    u32* o[4];
    u32 count = 0;
    bool fog = false;
  };

  // Blends the gathered slots, listed from list index n (which moves past them), lanes short of
  // four repeating the last slot: their words come out the same, and their list entries lie past
  // the listed pairs, to be written over or cleared.
  void EndsOut(Ends& e, u32& n, __m128i& far) const {
    for (u32 i = e.count; i < 4; ++i) {
      e.a[i] = e.a[e.count - 1];
      e.b[i] = e.b[e.count - 1];
      e.o[i] = e.o[e.count - 1];
    }
    Vertices4At(e.a, e.b, e.o, e.fog, nullptr, 0, n, far);
    n += e.count;
    e.count = 0;
  }

  // Blends one paired, changed vertex packet into out (which holds b's words), testing it on the
  // way: kJumped when a PRIM or A+D slot differs or an on-screen pair moves farther than the jump
  // limit; kUnmatched when the rigidity test finds it loose (4 on-screen pairs or more that do
  // not all move alike, one of them farther than the limit from where the fit puts it); out's
  // packet is put back to b's words in both cases. kBlended otherwise.
  // With kWide (processors with AVX2, BlendPacketWide) eight loops at a time; the same operations
  // on every lane either way.
  [[gnu::target("avx2"), gnu::flatten]] u8 BlendPacketWide(const u32* a, const u32* b, u32* out, const Packet& p,
                                                           const Layout& l) {
    return BlendPacket<true>(a, b, out, p, l);
  }

  template <bool kWide>
  u8 BlendPacket(const u32* a, const u32* b, u32* out, const Packet& p, const Layout& l) {
    const u64 stride = 4ull * l.nreg;
    for (u32 loop = 0; loop < l.loops && l.states != 0; ++loop) {
      const u64 first = 4 + loop * stride;
      for (u32 k = 0; k < l.states; ++k) {
        if (std::memcmp(a + first + 4 * l.state_at[k], b + first + 4 * l.state_at[k], 16) != 0) return kJumped;
      }
    }
    // Every vertex pair is listed for the rigidity test, padded to whole lanes.
    const u64 most = static_cast<u64>(l.loops) * l.per_loop + 8;
    if (s.xa.size() < most) {
      for (std::vector<i32>* v : {&s.xa, &s.ya, &s.xb, &s.yb, &s.on}) v->resize(most);
    }
    Quads quads;
    const Quads* q = l.st >= 0 ? &quads : nullptr;
    const float tf = t;
    const __m128i low8 = _mm_set1_epi32(0xFF), weight = _mm_set1_epi32(w), half = _mm_set1_epi32(128);
    u32 n = 0;
    bool far = false;
    __m128i far4 = _mm_setzero_si128();
    for (u32 c0 = 0; c0 < l.loops && !far; c0 += kChunk) {
      const u32 count = std::min(kChunk, l.loops - c0);
      const u32* ca = a + 4 + c0 * stride;
      const u32* cb = b + 4 + c0 * stride;
      u32* co = out + 4 + c0 * stride;
      bool st_done = false;
      if (q != nullptr) {
        u32 k = 0;
        if constexpr (kWide) {
          const u64 st = 4ull * static_cast<u32>(l.st);
          k = PerspectiveSt4(ca + st, cb + st, co + st, stride, quads, count);
          st_done = k != 0;
        }
        for (; k + 2 <= count; k += 2) LoopPerspective2(ca + k * stride, cb + k * stride, stride, l, quads, k);
        for (; k < count; ++k) LoopPerspective(ca + k * stride, cb + k * stride, l, quads, k);
      }
      Ends ends;
      for (u32 r = 0; r < l.nreg; ++r) {
        const u32* sa = ca + 4 * r;
        const u32* sb = cb + 4 * r;
        u32* so = co + 4 * r;
        const u32 d = l.desc[r];
        switch (d) {
          case 1: {  // RGBAQ: R, G, B and A
            u32 k = 0;
            if constexpr (kWide) {
              k = Rgbaq4(sa, sb, so, stride, count);
              if (k == 0) k = Rgbaq2(sa, sb, so, stride, count);
            }
            for (; k < count; ++k) {
              const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sa + k * stride));
              const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sb + k * stride));
              const __m128i ca8 = _mm_and_si128(va, low8);
              const __m128i diff = _mm_sub_epi32(_mm_and_si128(vb, low8), ca8);
              const __m128i mixed =
                  _mm_add_epi32(ca8, _mm_srai_epi32(_mm_add_epi32(_mm_mullo_epi32(diff, weight), half), 8));
              _mm_storeu_si128(reinterpret_cast<__m128i*>(so + k * stride),
                               _mm_or_si128(_mm_andnot_si128(low8, vb), _mm_and_si128(mixed, low8)));
            }
            break;
          }
          case 2: {  // ST
            if (st_done && static_cast<i32>(r) == l.st) break;  // blended with the loop terms
            u32 k = 0;
            if constexpr (kWide) k = St4(sa, sb, so, stride, quads, count);
            for (; k < count; ++k) {
              const u32* wa = sa + k * stride;
              const u32* wb = sb + k * stride;
              u32* wo = so + k * stride;
              if (quads.perspective[k] != 0) {
                const double scale = quads.ib[k] * quads.qt[k];
                wo[0] = Bits(static_cast<float>(static_cast<double>(AsFloat(wb[0])) * scale));
                wo[1] = Bits(static_cast<float>(static_cast<double>(AsFloat(wb[1])) * scale));
                wo[2] = Bits(static_cast<float>(quads.qt[k]));
              } else {
                for (int i = 0; i < 3; ++i) {
                  const float va = AsFloat(wa[i]), vb = AsFloat(wb[i]);
                  wo[i] = Bits(va + (vb - va) * tf);
                }
              }
            }
            break;
          }
          case 3:  // UV
            for (u32 k = 0; k < count; ++k) {
              const u32* wa = sa + k * stride;
              const u32* wb = sb + k * stride;
              u32* wo = so + k * stride;
              wo[0] = (wb[0] & ~0x3FFFu) | (Lerp16(wa[0] & 0x3FFF, wb[0] & 0x3FFF) & 0x3FFF);
              wo[1] = (wb[1] & ~0x3FFFu) | (Lerp16(wa[1] & 0x3FFF, wb[1] & 0x3FFF) & 0x3FFF);
            }
            break;
          case 4:
          case 12:
          case 5:
          case 13: {
            const bool fog = d == 4 || d == 12;
            u32 k = 0;
            if constexpr (kWide) {
              for (; k + 8 <= count; k += 8, n += 8) {
                Vertices8(sa + k * stride, sb + k * stride, so + k * stride, stride, fog, q, k, n, far4);
              }
            }
            for (; k + 4 <= count; k += 4, n += 4) {
              Vertices4(sa + k * stride, sb + k * stride, so + k * stride, stride, fog, q, k, n, far4);
            }
            // Without perspective the loose ends of this slot join those of the chunk's other
            // vertex slots of its kind, four to a lane set.
            if (k < count && q == nullptr) {
              const u32 rest = count - k;  // below 4
              if (ends.count + rest > 4 || (ends.count != 0 && ends.fog != fog)) EndsOut(ends, n, far4);
              for (u32 i = 0; i < rest; ++i) {
                ends.a[ends.count + i] = sa + (k + i) * stride;
                ends.b[ends.count + i] = sb + (k + i) * stride;
                ends.o[ends.count + i] = so + (k + i) * stride;
              }
              ends.count += rest;
              ends.fog = fog;
              k = count;
            }
            // The last loops with those before them again: their words and list entries come out
            // the same (out is neither a nor b).
            if (k < count && count >= 4) {
              const u32 back = 4 - (count - k);
              Vertices4(sa + (k - back) * stride, sb + (k - back) * stride, so + (k - back) * stride, stride, fog, q,
                        k - back, n - back, far4);
              n += count - k;
              k = count;
            }
            for (; k < count; ++k, ++n) far |= Vertex(sa + k * stride, sb + k * stride, so + k * stride, fog, q, k, n);
            break;
          }
          case 10:  // FOG
            for (u32 k = 0; k < count; ++k) {
              const u32* wa = sa + k * stride;
              const u32* wb = sb + k * stride;
              u32* wo = so + k * stride;
              wo[3] = (wb[3] & ~0xFF0u) | (Lerp16((wa[3] >> 4) & 0xFF, (wb[3] >> 4) & 0xFF) & 0xFF) << 4;
            }
            break;
          default:
            break;
        }
      }
      if (ends.count != 0) EndsOut(ends, n, far4);
      far |= _mm_testz_si128(far4, far4) == 0;
    }
    u8 result = kBlended;
    if (far) {
      result = kJumped;
    } else {
      std::memset(s.xa.data() + n, 0, 8 * sizeof(i32));
      std::memset(s.ya.data() + n, 0, 8 * sizeof(i32));
      std::memset(s.xb.data() + n, 0, 8 * sizeof(i32));
      std::memset(s.yb.data() + n, 0, 8 * sizeof(i32));
      std::memset(s.on.data() + n, 0, 8 * sizeof(i32));
      Motion fit;
      double limit = 0;
      Moments m;
      if constexpr (kWide) {
        m = MomentsOf8(n);
      } else {
        m = MomentsOf(n);
      }
      Spread spread;
      if (!m.near && RigidityFit(m, &fit, &limit, &spread) && !SurelyFits(m, fit, limit, spread) &&
          !Fits(fit, limit, n)) {
        result = kUnmatched;
      }
    }
    if (result != kBlended) std::memcpy(out, b, 4ull * p.words);
    return result;
  }

  // Blends the path, b's packets already cut into s.pb; identical: a's list is b's (then, when
  // only the statistics are left, the copy has counted b's packets into `tally` instead).
  void Run(std::vector<GsPicture::Packet>& records, int path, bool identical, const Tally& tally) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point from, Clock::time_point to) {
      return std::chrono::duration<double, std::milli>(to - from).count();
    };
    const Clock::time_point start = Clock::now();
    // Two identical lists pair packet by packet, as the common prefix would pair them, and every
    // vertex packet is still: that is known without cutting a or comparing packets. With nothing
    // to hide and no group asked for more than all its vertices, out keeps b's words (no group
    // snaps, no packet is unpaired on either side) and only the statistics are left to count:
    // the copy has counted b's packets and vertices rather than cutting them (StatsOnly).
    if (identical && StatsOnly(settings)) {
      const u32 nb = static_cast<u32>(tally.packets);
      stats.packets += nb;
      stats.matched += nb;
      stats.vertices += static_cast<u32>(tally.vertices);
      stats.still += static_cast<u32>(tally.vertices);
      const double took = ms(start, Clock::now());
      stats.packets_ms += took;
      stats.blend_ms += took;
      return;
    }
    if (identical) {
      s.pa = s.pb;
    } else {
      CutLike(wa, s.pb, s.pa);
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
    // a's words ahead of the walk (from the current pair on) are fetched as a stream.
    constexpr u64 kAhead = 2048;
    u64 a_ahead = 0;
    Layouts layouts;
    for (u32 i = 0; i < nb; ++i) {
      const Packet& p = s.pb[i];
      const i32 j = s.partner[i];
      if (j >= 0 && !identical) {
        const u64 at = s.pa[static_cast<u32>(j)].offset;
        a_ahead = std::max(a_ahead, at);
        // Four lines a step (the last step may reach a little past the list: a fetch never faults).
        const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(wa.data());
        for (const u64 end = std::min<u64>(at + kAhead, wa.size()); a_ahead < end; a_ahead += 64) {
          const std::uintptr_t at_line = base + 4 * a_ahead;
          __builtin_prefetch(reinterpret_cast<const void*>(at_line));
          __builtin_prefetch(reinterpret_cast<const void*>(at_line + 64));
          __builtin_prefetch(reinterpret_cast<const void*>(at_line + 128));
          __builtin_prefetch(reinterpret_cast<const void*>(at_line + 192));
        }
      }
      const Layout& l = layouts.Of(p);
      const u32 n = l.Vertices();
      vertices += n;
      s.group[i] = group;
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
      const u8 cls = g_wide ? BlendPacketWide(a, b, wo.data() + p.offset, p, l)
                            : BlendPacket<false>(a, b, wo.data() + p.offset, p, l);
      s.cls[i] = cls;
      if (cls == kJumped) {
        ++stats.jumped;
        stats.jumped_vertices += n;
      } else if (cls == kBlended) {
        stats.blended += n;
      } else {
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
      const i64 n =
          Neighbour(c, s.pb, wb, box, [&](u32 i) { return s.cls[i] == kBlended && s.group[i] == s.group[c]; });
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
        return s.a_partner[k] >= 0 && s.cls[static_cast<u32>(s.a_partner[k])] == kBlended &&
               s.a_group[k] == s.a_group[i];
      });
      if (n < 0) continue;
      const u32 q = static_cast<u32>(s.a_partner[static_cast<size_t>(n)]);
      if (n > static_cast<i64>(i) && q == 0) continue;
      const u32 after = n < static_cast<i64>(i) ? q : q - 1;
      const Packet& ref = s.pa[static_cast<size_t>(n)];
      std::vector<u32> copy(wa.begin() + s.pa[i].offset, wa.begin() + s.pa[i].offset + s.pa[i].words);
      if (!Carry(wb.data() + s.pb[q].offset, wa.data() + ref.offset, Layout(ref), copy.data(), l, 1.0f - t, o))
        continue;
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
  const i32 weight = static_cast<i32>(std::lround(clamped * 256.0f));
  // The copy also cuts b's lists and compares them with a's: b is read once.
  Scratch& s = t_scratch;
  out.packets = b.packets;
  bool identical[3];
  Tally tally[3];
  const bool count_only = StatsOnly(settings);
  for (int p = 0; p < 3; ++p) {
    identical[p] = CopyCutCompare(b.words[p], a.words[p], out.words[p], s.cut[p], count_only ? &tally[p] : nullptr);
  }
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
                    weight};
    s.pb.swap(s.cut[p]);
    blend.Run(out.packets, p + 1, identical[p], tally[p]);
    s.pb.swap(s.cut[p]);  // each path's list keeps its room for the next blend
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

bool UseGsBlendWideLanes(bool on) {
  const bool was = g_wide;
  g_wide = on && g_has_wide;
  return was;
}

}  // namespace testing
}  // namespace zo2zori
