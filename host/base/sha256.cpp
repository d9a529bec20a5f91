// SHA-256 as FIPS 180-4 publishes it. Whole blocks go straight from the caller's bytes; on
// processors with the SHA extensions the block function uses them, elsewhere the portable one
// runs its 64 rounds unrolled.
#include "host/base/sha256.h"

#include <cpuid.h>
#include <immintrin.h>

#include <cstring>


namespace zo2zori {
namespace {

constexpr u32 kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr u32 kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

inline u32 Rotr(u32 x, int n) { return (x >> n) | (x << (32 - n)); }

inline u32 LoadBe(const u8* p) {
  return (u32{p[0]} << 24) | (u32{p[1]} << 16) | (u32{p[2]} << 8) | u32{p[3]};
}

// The three rotations of each sum stay independent of one another: a and e are on the rounds'
// critical path, and a chain of rotations (fewer instructions) makes it longer.
inline u32 Sigma0(u32 a) { return Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22); }
inline u32 Sigma1(u32 e) { return Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25); }
inline u32 Small0(u32 w) { return Rotr(w, 7) ^ Rotr(w, 18) ^ (w >> 3); }
inline u32 Small1(u32 w) { return Rotr(w, 17) ^ Rotr(w, 19) ^ (w >> 10); }

// One round on the eight working variables as they stand in round t: rather than moving every
// variable down a place, the caller names them rotated, so that eight rounds in a row bring the
// names back to where they started. Ch is written as ((f ^ g) & e) ^ g, Maj as b ^ ((a ^ b) &
// (b ^ c)); a ^ b is the next round's b ^ c, carried in bc.
[[gnu::always_inline]] inline void Round(u32 a, u32 b, u32& d, u32 e, u32 f, u32 g, u32& h, u32& bc, u32 kw) {
  const u32 t1 = h + Sigma1(e) + (((f ^ g) & e) ^ g) + kw;
  const u32 ab = a ^ b;
  h = t1 + Sigma0(a) + (b ^ (ab & bc));
  d += t1;
  bc = ab;
}

// Eight rounds from round t on, the message words w[t & 15 ...] already in place.
[[gnu::always_inline]] inline void EightRounds(u32& a, u32& b, u32& c, u32& d, u32& e, u32& f, u32& g, u32& h, u32& bc,
                                               const u32* w, const u32* k) {
  Round(a, b, d, e, f, g, h, bc, k[0] + w[0]);
  Round(h, a, c, d, e, f, g, bc, k[1] + w[1]);
  Round(g, h, b, c, d, e, f, bc, k[2] + w[2]);
  Round(f, g, a, b, c, d, e, bc, k[3] + w[3]);
  Round(e, f, h, a, b, c, d, bc, k[4] + w[4]);
  Round(d, e, g, h, a, b, c, bc, k[5] + w[5]);
  Round(c, d, f, g, h, a, b, bc, k[6] + w[6]);
  Round(b, c, e, f, g, h, a, bc, k[7] + w[7]);
}

// The next 16 message words in place of the last 16: w[t] from w[t - 16], w[t - 15], w[t - 7]
// and w[t - 2], all indices taken modulo 16.
[[gnu::always_inline]] inline void Schedule(u32* w) {
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) {
    w[i] += Small1(w[(i + 14) & 15]) + w[(i + 9) & 15] + Small0(w[(i + 1) & 15]);
  }
}

// The rounds unrolled, the message schedule kept as a ring of 16 words.
void BlocksPortable(u32 state[8], const u8* data, u64 blocks) {
  for (; blocks != 0; --blocks, data += 64) {
    u32 w[16];
    for (int t = 0; t < 16; ++t) w[t] = LoadBe(data + 4 * t);
    u32 a = state[0], b = state[1], c = state[2], d = state[3];
    u32 e = state[4], f = state[5], g = state[6], h = state[7];
    u32 bc = b ^ c;
    EightRounds(a, b, c, d, e, f, g, h, bc, w, kRound);
    EightRounds(a, b, c, d, e, f, g, h, bc, w + 8, kRound + 8);
    for (int t = 16; t < 64; t += 16) {
      Schedule(w);
      EightRounds(a, b, c, d, e, f, g, h, bc, w, kRound + t);
      EightRounds(a, b, c, d, e, f, g, h, bc, w + 8, kRound + t + 8);
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
  }
}

// The SHA extensions keep the state as two vectors, ABEF and CDGH; each SHA256RNDS2 does two
// rounds with the message words plus round constants in the low half of its third operand.
[[gnu::target("sha,sse4.1")]] void BlocksSha(u32 state[8], const u8* data, u64 blocks) {
  const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));  // DCBA
  __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));   // HGFE
  tmp = _mm_shuffle_epi32(tmp, 0xB1);                                           // CDAB
  s1 = _mm_shuffle_epi32(s1, 0x1B);                                             // EFGH
  __m128i s0 = _mm_alignr_epi8(tmp, s1, 8);                                     // ABEF
  s1 = _mm_blend_epi16(s1, tmp, 0xF0);                                          // CDGH

  for (; blocks != 0; --blocks, data += 64) {
    const __m128i save0 = s0;
    const __m128i save1 = s1;
    __m128i m[4];
    for (int i = 0; i < 4; ++i) {
      m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), swap);
    }
    for (int r = 0; r < 16; ++r) {
      __m128i& cur = m[r & 3];
      if (r >= 4) {
        // w[t..t+3] from the four previous groups.
        __m128i next = _mm_sha256msg1_epu32(cur, m[(r + 1) & 3]);
        next = _mm_add_epi32(next, _mm_alignr_epi8(m[(r + 3) & 3], m[(r + 2) & 3], 4));
        cur = _mm_sha256msg2_epu32(next, m[(r + 3) & 3]);
      }
      __m128i k = _mm_add_epi32(cur, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRound[4 * r])));
      s1 = _mm_sha256rnds2_epu32(s1, s0, k);
      k = _mm_shuffle_epi32(k, 0x0E);
      s0 = _mm_sha256rnds2_epu32(s0, s1, k);
    }
    s0 = _mm_add_epi32(s0, save0);
    s1 = _mm_add_epi32(s1, save1);
  }

  tmp = _mm_shuffle_epi32(s0, 0x1B);                                        // FEBA
  s1 = _mm_shuffle_epi32(s1, 0xB1);                                         // DCHG
  s0 = _mm_blend_epi16(tmp, s1, 0xF0);                                      // DCBA
  s1 = _mm_alignr_epi8(s1, tmp, 8);                                         // HGFE
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), s0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), s1);
}

using BlockFunction = void (*)(u32*, const u8*, u64);

// CPUID leaf 7: EBX bit 29 is SHA; leaf 1: ECX bit 19 is SSE4.1 (and bit 9 SSSE3).
bool HasShaExtensions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) < 7) return false;
  __cpuid_count(7, 0, a, b, c, d);
  const bool sha = (b >> 29) & 1;
  __cpuid(1, a, b, c, d);
  return sha && ((c >> 19) & 1) && ((c >> 9) & 1);
}

BlockFunction g_blocks = HasShaExtensions() ? BlocksSha : BlocksPortable;

void Blocks(u32 state[8], const u8* data, u64 blocks) { g_blocks(state, data, blocks); }

}  // namespace

const u32 (&kSha256RoundConstants)[64] = kRound;
const u32 (&kSha256InitialState)[8] = kInitial;

void Sha256Blocks(u32 state[8], const u8* data, u64 blocks) { Blocks(state, data, blocks); }

Sha256::Sha256() { std::memcpy(state_, kInitial, sizeof state_); }

void Sha256::Update(const u8* data, u64 length) {
  total_ += length;
  if (used_ != 0) {
    const u64 take = length < 64 - used_ ? length : 64 - used_;
    std::memcpy(block_ + used_, data, take);
    used_ += static_cast<u32>(take);
    data += take;
    length -= take;
    if (used_ < 64) return;
    Blocks(state_, block_, 1);
    used_ = 0;
  }
  if (length >= 64) {
    Blocks(state_, data, length / 64);
    data += length & ~u64{63};
    length &= 63;
  }
  if (length != 0) {
    std::memcpy(block_, data, length);
    used_ = static_cast<u32>(length);
  }
}

void Sha256::Final(u8 digest[32]) {
  const u64 bits = total_ * 8;
  block_[used_++] = 0x80;
  if (used_ > 56) {
    std::memset(block_ + used_, 0, 64 - used_);
    Blocks(state_, block_, 1);
    used_ = 0;
  }
  std::memset(block_ + used_, 0, 56 - used_);
  for (int i = 0; i < 8; ++i) block_[56 + i] = static_cast<u8>(bits >> (56 - 8 * i));
  Blocks(state_, block_, 1);
  for (int i = 0; i < 8; ++i) {
    digest[4 * i + 0] = static_cast<u8>(state_[i] >> 24);
    digest[4 * i + 1] = static_cast<u8>(state_[i] >> 16);
    digest[4 * i + 2] = static_cast<u8>(state_[i] >> 8);
    digest[4 * i + 3] = static_cast<u8>(state_[i]);
  }
}

std::string Sha256::FinalHex() {
  u8 digest[32];
  Final(digest);
  static const char kHex[] = "0123456789abcdef";
  std::string text(64, '0');
  for (int i = 0; i < 32; ++i) {
    text[2 * i] = kHex[digest[i] >> 4];
    text[2 * i + 1] = kHex[digest[i] & 15];
  }
  return text;
}

bool Sha256::UsePortable(bool on) {
  g_blocks = on || !HasShaExtensions() ? BlocksPortable : BlocksSha;
  return g_blocks == BlocksSha;
}

std::string Sha256Hex(const u8* data, u64 length) {
  Sha256 hash;
  hash.Update(data, length);
  return hash.FinalHex();
}

}  // namespace zo2zori
