// The VIF unpacker: UNPACK data expanded into VU data memory, word by word through a staging
// buffer, or in runs: whole elements straight from the caller's words, with three fast kinds
// when the write cycle does not fill (WL <= CL): quadword copies for plain V4-32, one vector loop
// per format for plain and offset decodes (with or without ROW[3] in w), and an element loop with
// the mask's lane codes decoded once for everything else. Every path gives the element rules'
// results bit for bit (host/vu/vif.h).
#include <smmintrin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/vu/vif.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

// -1: as ZO2ZORI_VIF_SCALAR says.
int g_scalar_mode = -1;

bool ScalarFromEnvironment() {
  static const bool on = [] {
    const char* value = std::getenv("ZO2ZORI_VIF_SCALAR");
    return value != nullptr && (std::strcmp(value, "1") == 0 || std::strcmp(value, "on") == 0);
  }();
  return on;
}

inline bool Scalar() { return g_scalar_mode < 0 ? ScalarFromEnvironment() : g_scalar_mode != 0; }

// Bytes one element of the format takes from data: 0 for 0x3, 0x7 and 0xB, whose elements all
// decode from the same byte.
constexpr u32 ElementBytes(u32 format) {
  const u32 vn = (format >> 2) & 3;
  const u32 vl = format & 3;
  if (vl == 3) return vn == 3 ? 2 : 0;
  return (4u >> vl) * (vn + 1);
}

constexpr bool IsV3(u32 format) { return ((format >> 2) & 3) == 2; }

inline u32 Load32(const u8* p) {
  u32 v;
  std::memcpy(&v, p, 4);
  return v;
}

inline u32 Load16(const u8* p) {
  u16 v;
  std::memcpy(&v, p, 2);
  return v;
}

template <bool Usn>
inline u32 Extend16(u32 v) {
  return Usn ? v : static_cast<u32>(static_cast<i32>(static_cast<i16>(v)));
}

template <bool Usn>
inline u32 Extend8(u32 v) {
  return Usn ? v : static_cast<u32>(static_cast<i32>(static_cast<i8>(v)));
}

template <bool Usn>
inline __m128i Widen16(__m128i v) {
  return Usn ? _mm_cvtepu16_epi32(v) : _mm_cvtepi16_epi32(v);
}

template <bool Usn>
inline __m128i Widen8(__m128i v) {
  return Usn ? _mm_cvtepu8_epi32(v) : _mm_cvtepi8_epi32(v);
}

// One element of format F as x, y, z, w; reads exactly the element's bytes. V3's w is 0.
template <u32 F, bool Usn>
inline __m128i Decode(const u8* p) {
  constexpr u32 vn = (F >> 2) & 3;
  constexpr u32 vl = F & 3;
  constexpr int kXyxy = 0x44;
  if constexpr (F == 0xF) {
    const u32 c = Load16(p);
    return _mm_setr_epi32(static_cast<int>((c << 3) & 0xF8), static_cast<int>((c >> 2) & 0xF8),
                          static_cast<int>((c >> 7) & 0xF8), static_cast<int>((c >> 8) & 0x80));
  } else if constexpr (vl == 0) {
    if constexpr (vn == 0) return _mm_set1_epi32(static_cast<int>(Load32(p)));
    if constexpr (vn == 1) return _mm_shuffle_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), kXyxy);
    if constexpr (vn == 2) {
      return _mm_insert_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), static_cast<int>(Load32(p + 8)), 2);
    }
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  } else if constexpr (vl == 1) {
    if constexpr (vn == 0) return _mm_set1_epi32(static_cast<int>(Extend16<Usn>(Load16(p))));
    if constexpr (vn == 1) {
      return _mm_shuffle_epi32(Widen16<Usn>(_mm_cvtsi32_si128(static_cast<int>(Load32(p)))), kXyxy);
    }
    if constexpr (vn == 2) {
      return Widen16<Usn>(
          _mm_insert_epi16(_mm_cvtsi32_si128(static_cast<int>(Load32(p))), static_cast<int>(Load16(p + 4)), 2));
    }
    return Widen16<Usn>(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  } else {
    if constexpr (vn == 0) return _mm_set1_epi32(static_cast<int>(Extend8<Usn>(p[0])));
    if constexpr (vn == 1) return _mm_shuffle_epi32(Widen8<Usn>(_mm_cvtsi32_si128(static_cast<int>(Load16(p)))), kXyxy);
    if constexpr (vn == 2) {
      return Widen8<Usn>(_mm_cvtsi32_si128(static_cast<int>(Load16(p) | static_cast<u32>(p[2]) << 16)));
    }
    return Widen8<Usn>(_mm_cvtsi32_si128(static_cast<int>(Load32(p))));
  }
}

// The write addresses of a cycle that does not fill (0 < WL <= CL), element after element.
struct Cursor {
  u32 block;  // unpack address + CL * (k / WL)
  u32 pos;    // k mod WL
  u32 cl;
  u32 wl;

  Cursor(u32 address, u32 k, u32 cl_, u32 wl_) : block(address + cl_ * (k / wl_)), pos(k % wl_), cl(cl_), wl(wl_) {}
  u32 Address() const { return block + pos; }
  u32 Column() const { return pos < 3 ? pos : 3; }
  void Next() {
    if (++pos == wl) {
      pos = 0;
      block += cl;
    }
  }
};

// What w becomes in the vector loop.
enum WLane : int {
  kWData = 0,  // w from data like the other lanes
  kWKept = 1,  // V3 without a mask: w keeps memory's value
  kWRow = 2,   // MASK 0x40 in every column used: w = ROW[3]
};

// ---- fast kind 2: plain and offset decodes ----

template <u32 F, bool Usn, bool AddRow, int W>
void DecodeLoop(u8* data, u32 dmask, const u8* p, u32 n, Cursor c, __m128i row) {
  constexpr u32 kSize = ElementBytes(F);
  for (u32 e = 0; e < n; ++e, p += kSize) {
    __m128i v = Decode<F, Usn>(p);
    if constexpr (AddRow) v = _mm_add_epi32(v, row);
    __m128i* q = reinterpret_cast<__m128i*>(data + 16 * static_cast<u64>(c.Address() & dmask));
    if constexpr (W == kWKept) v = _mm_blend_epi16(v, _mm_loadu_si128(q), 0xC0);
    if constexpr (W == kWRow) v = _mm_blend_epi16(v, row, 0xC0);
    _mm_storeu_si128(q, v);
    c.Next();
  }
}

using DecodeFn = void (*)(u8* data, u32 dmask, const u8* p, u32 n, Cursor c, __m128i row, bool add_row, int w);

template <u32 F, bool Usn>
void DecodeKind(u8* data, u32 dmask, const u8* p, u32 n, Cursor c, __m128i row, bool add_row, int w) {
  if (add_row) {
    if (w == kWKept) return DecodeLoop<F, Usn, true, kWKept>(data, dmask, p, n, c, row);
    if (w == kWRow) return DecodeLoop<F, Usn, true, kWRow>(data, dmask, p, n, c, row);
    return DecodeLoop<F, Usn, true, kWData>(data, dmask, p, n, c, row);
  }
  if (w == kWKept) return DecodeLoop<F, Usn, false, kWKept>(data, dmask, p, n, c, row);
  if (w == kWRow) return DecodeLoop<F, Usn, false, kWRow>(data, dmask, p, n, c, row);
  return DecodeLoop<F, Usn, false, kWData>(data, dmask, p, n, c, row);
}

// ---- fast kind 3: any mask and mode ----

struct General {
  u32* row;
  const u32* col;
  u32 mode;
  u8 codes[4][4];  // per column and lane: 0 data, 1 ROW, 2 COL, 3 unchanged
};

inline u32 ModeValue(u32* row, u32 mode, u32 i, u32 v) {
  if (mode == 1) return v + row[i];
  if (mode == 2) {
    row[i] += v;
    return row[i];
  }
  return v;
}

using GeneralFn = void (*)(General& g, u8* data, u32 dmask, const u8* p, u32 n, Cursor c);

template <u32 F, bool Usn>
void GeneralKind(General& g, u8* data, u32 dmask, const u8* p, u32 n, Cursor c) {
  constexpr u32 kSize = ElementBytes(F);
  constexpr bool kV3 = IsV3(F);
  for (u32 e = 0; e < n; ++e, p += kSize) {
    alignas(16) u32 v[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(v), Decode<F, Usn>(p));
    const u32 column = c.Column();
    u32* q = reinterpret_cast<u32*>(data + 16 * static_cast<u64>(c.Address() & dmask));
    const u8* codes = g.codes[column];
    for (u32 i = 0; i < 4; ++i) {
      switch (codes[i]) {
        case 0:
          if (kV3 && i == 3) break;
          q[i] = ModeValue(g.row, g.mode, i, v[i]);
          break;
        case 1:
          q[i] = g.row[i];
          break;
        case 2:
          q[i] = g.col[column];
          break;
        default:
          break;
      }
    }
    c.Next();
  }
}

#define ZO2ZORI_VIF_FORMAT(f, kind) {&kind<f, false>, &kind<f, true>}

// clang-format off
const DecodeFn kDecode[16][2] = {
    ZO2ZORI_VIF_FORMAT(0x0, DecodeKind), ZO2ZORI_VIF_FORMAT(0x1, DecodeKind), ZO2ZORI_VIF_FORMAT(0x2, DecodeKind),
    {nullptr, nullptr},                  ZO2ZORI_VIF_FORMAT(0x4, DecodeKind), ZO2ZORI_VIF_FORMAT(0x5, DecodeKind),
    ZO2ZORI_VIF_FORMAT(0x6, DecodeKind), {nullptr, nullptr},                  ZO2ZORI_VIF_FORMAT(0x8, DecodeKind),
    ZO2ZORI_VIF_FORMAT(0x9, DecodeKind), ZO2ZORI_VIF_FORMAT(0xA, DecodeKind), {nullptr, nullptr},
    ZO2ZORI_VIF_FORMAT(0xC, DecodeKind), ZO2ZORI_VIF_FORMAT(0xD, DecodeKind), ZO2ZORI_VIF_FORMAT(0xE, DecodeKind),
    ZO2ZORI_VIF_FORMAT(0xF, DecodeKind),
};
// clang-format on

// clang-format off
const GeneralFn kGeneral[16][2] = {
    ZO2ZORI_VIF_FORMAT(0x0, GeneralKind), ZO2ZORI_VIF_FORMAT(0x1, GeneralKind), ZO2ZORI_VIF_FORMAT(0x2, GeneralKind),
    {nullptr, nullptr},                   ZO2ZORI_VIF_FORMAT(0x4, GeneralKind), ZO2ZORI_VIF_FORMAT(0x5, GeneralKind),
    ZO2ZORI_VIF_FORMAT(0x6, GeneralKind), {nullptr, nullptr},                   ZO2ZORI_VIF_FORMAT(0x8, GeneralKind),
    ZO2ZORI_VIF_FORMAT(0x9, GeneralKind), ZO2ZORI_VIF_FORMAT(0xA, GeneralKind), {nullptr, nullptr},
    ZO2ZORI_VIF_FORMAT(0xC, GeneralKind), ZO2ZORI_VIF_FORMAT(0xD, GeneralKind), ZO2ZORI_VIF_FORMAT(0xE, GeneralKind),
    ZO2ZORI_VIF_FORMAT(0xF, GeneralKind),
};
// clang-format on

#undef ZO2ZORI_VIF_FORMAT

}  // namespace

namespace testing {

void SetVifScalar(int mode) { g_scalar_mode = mode; }

}  // namespace testing

void VifStream::BeginUnpack(u32 code, u32 with_tops) {
  const u32 num = (code >> 16) & 0xFF;
  unpack_format = (code >> 24) & 0xF;
  unpack_masked = ((code >> 28) & 1) != 0;
  unpack_unsigned = ((code >> 14) & 1) != 0;
  unpack_address = (code & 0x3FF) + ((code & 0x8000) != 0 && is_vif1 ? with_tops : 0);
  unpack_count = num != 0 ? num : 256;
  unpack_written = 0;
  staging_count = 0;
  // The elements before the first data element (with CL 0: all of them).
  WriteFills();
}

void VifStream::Element(const u8* bytes, u32 lanes[4]) const {
  const u32 f = unpack_format;
  if (f == 0xF) {
    const u32 c = Load16(bytes);
    lanes[0] = (c << 3) & 0xF8;
    lanes[1] = (c >> 2) & 0xF8;
    lanes[2] = (c >> 7) & 0xF8;
    lanes[3] = (c >> 8) & 0x80;
    return;
  }
  const u32 vn = (f >> 2) & 3;
  const u32 vl = f & 3;
  const u32 stride = vl == 3 ? 0 : 4u >> vl;
  u32 c[4] = {};
  for (u32 i = 0; i <= vn; ++i) {
    const u8* p = bytes + i * stride;
    if (vl == 0) {
      c[i] = Load32(p);
    } else if (vl == 1) {
      c[i] = unpack_unsigned ? Extend16<true>(Load16(p)) : Extend16<false>(Load16(p));
    } else {
      c[i] = unpack_unsigned ? Extend8<true>(p[0]) : Extend8<false>(p[0]);
    }
  }
  switch (vn) {
    case 0:
      lanes[0] = lanes[1] = lanes[2] = lanes[3] = c[0];
      break;
    case 1:
      lanes[0] = lanes[2] = c[0];
      lanes[1] = lanes[3] = c[1];
      break;
    case 2:
      lanes[0] = c[0];
      lanes[1] = c[1];
      lanes[2] = c[2];
      lanes[3] = 0;
      break;
    default:
      std::memcpy(lanes, c, sizeof c);
      break;
  }
}

void VifStream::WriteElement(const u32 lanes[4], bool from_data) {
  if (unpack_written >= unpack_count) return;
  const u32 k = unpack_written++;
  u32 address;
  u32 column;
  if (wl == 0) {
    address = unpack_address + k * std::max(cl, 1u);
    column = 0;
  } else {
    const u32 within = k % wl;
    column = std::min(within, 3u);
    address = wl > cl ? unpack_address + k : unpack_address + cl * (k / wl) + within;
  }
  u32* q = vu != nullptr ? vu->Quad(address) : nullptr;
  const bool v3 = IsV3(unpack_format);
  for (u32 i = 0; i < 4; ++i) {
    u32 code = unpack_masked ? (mask >> (8 * column + 2 * i)) & 3 : 0;
    if (!from_data && code == 0) code = 1;
    u32 value;
    switch (code) {
      case 0:
        if (v3 && i == 3) continue;
        value = ModeValue(row, mode, i, lanes[i]);
        break;
      case 1:
        value = row[i];
        break;
      case 2:
        value = col[column];
        break;
      default:
        continue;
    }
    if (q != nullptr) q[i] = value;
  }
}

void VifStream::WriteFills() {
  if (wl <= cl) return;
  static const u32 kNone[4] = {};
  while (unpack_written < unpack_count && unpack_written % wl >= cl) WriteElement(kNone, false);
}

void VifStream::UnpackData(u32 word) {
  if (unpack_written >= unpack_count) return;
  std::memcpy(staging + staging_count, &word, 4);
  staging_count += 4;
  const u32 size = ElementBytes(unpack_format);
  u32 at = 0;
  u32 lanes[4];
  while (staging_count - at >= size && unpack_written < unpack_count) {
    Element(staging + at, lanes);
    at += size;
    WriteElement(lanes, true);
    WriteFills();
  }
  if (unpack_written >= unpack_count) {
    // The padding of the last word goes.
    staging_count = 0;
    return;
  }
  staging_count = static_cast<u8>(staging_count - at);
  std::memmove(staging, staging + at, staging_count);
}

void VifStream::UnpackRun(const u32* words, u32 count) {
  if (unpack_written >= unpack_count) return;
  if (Scalar()) [[unlikely]] {
    for (u32 i = 0; i < count; ++i) UnpackData(words[i]);
    return;
  }
  u32 i = 0;
  // An element begun in an earlier word is finished word by word.
  while (staging_count != 0 && i < count && unpack_written < unpack_count) UnpackData(words[i++]);
  if (i == count || unpack_written >= unpack_count) return;
  const u8* bytes = reinterpret_cast<const u8*>(words + i);
  const u64 length = 4ull * (count - i);
  u64 consumed = 0;
  const u32 size = ElementBytes(unpack_format);
  if (vu != nullptr && wl != 0 && wl <= cl && size != 0) UnpackRunFast(bytes, length, consumed);
  u32 lanes[4];
  while (length - consumed >= size && unpack_written < unpack_count) {
    Element(bytes + consumed, lanes);
    consumed += size;
    WriteElement(lanes, true);
    WriteFills();
  }
  if (unpack_written < unpack_count && consumed < length) {
    // An element split across runs: its first bytes wait for the next word.
    staging_count = static_cast<u8>(length - consumed);
    std::memcpy(staging, bytes + consumed, staging_count);
  }
}

void VifStream::UnpackRunFast(const u8* bytes, u64 length, u64& consumed) {
  const u32 f = unpack_format;
  const u32 size = ElementBytes(f);
  if (vu == nullptr || wl == 0 || wl > cl || size == 0 || unpack_written >= unpack_count) return;
  const u32 n = static_cast<u32>(std::min<u64>((length - consumed) / size, unpack_count - unpack_written));
  if (n == 0) return;
  const u8* p = bytes + consumed;
  u8* data = vu->data.bytes;
  const u32 dmask = vu->data_mask;
  const bool plain = mode == 0 || mode == 3;
  // MASK 0x40 in every column the cycle uses: x, y and z from data, w from ROW[3].
  bool row_w = false;
  if (unpack_masked) {
    row_w = true;
    for (u32 c = 0; c < std::min(wl, 4u); ++c) row_w = row_w && ((mask >> (8 * c)) & 0xFF) == 0x40;
  }
  const u32 k = unpack_written;
  if (!unpack_masked && plain && f == 0xC && cl == wl) {
    // Whole quadwords to consecutive addresses, split where data memory wraps.
    u32 at = unpack_address + k;
    u32 left = n;
    while (left != 0) {
      const u32 a = at & dmask;
      const u32 len = std::min(left, dmask + 1 - a);
      std::memmove(data + 16 * static_cast<u64>(a), p, 16ull * len);
      p += 16ull * len;
      at += len;
      left -= len;
    }
  } else if ((!unpack_masked || row_w) && (plain || mode == 1)) {
    const int w = row_w ? kWRow : IsV3(f) ? kWKept : kWData;
    kDecode[f][unpack_unsigned ? 1 : 0](data, dmask, p, n, Cursor(unpack_address, k, cl, wl),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(row)), mode == 1, w);
  } else {
    General g{row, col, mode, {}};
    for (u32 c = 0; c < 4; ++c) {
      for (u32 i = 0; i < 4; ++i) g.codes[c][i] = unpack_masked ? (mask >> (8 * c + 2 * i)) & 3 : 0;
    }
    kGeneral[f][unpack_unsigned ? 1 : 0](g, data, dmask, p, n, Cursor(unpack_address, k, cl, wl));
  }
  consumed += static_cast<u64>(n) * size;
  unpack_written += n;
}

}  // namespace zo2zori
