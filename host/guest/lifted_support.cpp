// The thin entry points of translated code (calls, kernel calls, traps and budget exhaustion) and
// the integer and multimedia primitives.
#include <smmintrin.h>

#include <cstdio>
#include <stdexcept>

#include "host/base/reset.h"
#include "host/kernel/kernel.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"

namespace lifted {

// Gives translated code its way into the runtime, and the integer and 128-bit operations it needs.
// Calls go to the dispatcher and system calls to the kernel, while a point where translated code
// cannot go on becomes an exception. Multiply and divide leave 32-bit results sign-extended in
// 64-bit registers; the multimedia operations take a 128-bit value as a low and a high half.
// Inputs come by value and results leave by reference, so a destination may also be a source. The
// hook below is the only state that calls share.
void (*loop_head_hook)(Context&, u32) = nullptr;

namespace {

void ResetLoopHeadHook() { loop_head_hook = nullptr; }

const zo2zori::testing::ResetHook kReset("lifted", 10, ResetLoopHeadHook);

}  // namespace

// Without a hook the run is aborted at the loop head. With one, control returns to the caller once
// the hook returns.
void BudgetSpent(Context& c, u32 loop_head) {
  if (loop_head_hook == nullptr) throw Abort{loop_head, kAbortBudget};
  loop_head_hook(c, loop_head);
}

void Call(Context& c, u32 target) { zo2zori::Dispatch(c, target); }

// Runs as an ordinary nested dispatch, so every link of a chain of tail calls stays on the guest
// call stack until its target returns. The last two arguments are not used.
void TailCall(Context& c, u32 target, u32, u32) { zo2zori::Dispatch(c, target); }

void Syscall(Context& c) { zo2zori::KernelSyscall(c); }

void Trap(u32 address) { throw Abort{address, kAbortTrap}; }

// Throws logic_error, not the Unimplemented of the functions below, so that a broken translation
// can be told apart from a case that is merely not covered.
void Unreachable(u32 function, u32 at) {
  char text[160];
  std::snprintf(text, sizeof text,
                "a fault of the translated function 0x%08X: it reached 0x%08X, a place its own steps rule out",
                function, at);
  throw std::logic_error(text);
}

void UnknownEntry(u32 function, u32 target) {
  char text[160];
  std::snprintf(text, sizeof text,
                "a jump to 0x%08X inside the translated function 0x%08X, at an instruction it has no entry for",
                target, function);
  throw zo2zori::Unimplemented{text};
}

void UnenteredEntry(u32 function, u32 entry) {
  char text[160];
  std::snprintf(text, sizeof text,
                "a call of 0x%08X, which is the translated function 0x%08X's own code on its frame and is never "
                "entered there", entry, function);
  throw zo2zori::Unimplemented{text};
}

void UnknownCase(u32 function, u32 index) {
  char text[160];
  std::snprintf(text, sizeof text, "case %u of the translated function 0x%08X, whose behaviour is not known",
                index, function);
  throw zo2zori::Unimplemented{text};
}

}  // namespace lifted

// ---- multiply and divide ----

namespace lifted {
namespace {

// Drops the upper half and repeats bit 31 through it: 0x80000000 becomes 0xFFFFFFFF80000000.
inline u64 SignExtend32(u64 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(static_cast<u32>(v)))); }

}  // namespace

void Multiply(u64& hi, u64& lo, u64 a, u64 b, bool sign, bool accumulate) {
  u64 product;
  if (sign) {
    product = static_cast<u64>(static_cast<i64>(static_cast<i32>(a)) * static_cast<i64>(static_cast<i32>(b)));
  } else {
    product = static_cast<u64>(static_cast<u32>(a)) * static_cast<u32>(b);
  }
  // Has to read hi and lo before they are overwritten. The cast strips lo's sign extension, whose
  // ones would otherwise spoil the upper half; the sum wraps at 64 bits.
  if (accumulate) product += (hi << 32) | static_cast<u32>(lo);
  lo = SignExtend32(product);
  // The upper word is sign-extended even for an unsigned product. 0xFFFFFFFF times 2 unsigned
  // gives hi 1 and lo 0xFFFFFFFFFFFFFFFE.
  hi = static_cast<u64>(static_cast<i64>(product) >> 32);
}

// Puts the quotient in lo and the remainder in hi. A zero divisor gives fixed results, as a host
// division by zero would fault.
void Divide(u64& hi, u64& lo, u64 a, u64 b, bool sign) {
  const u32 ua = static_cast<u32>(a);
  const u32 ub = static_cast<u32>(b);
  if (sign) {
    const i32 sa = static_cast<i32>(ua);
    const i32 sb = static_cast<i32>(ub);
    if (sb == 0) {
      // 7 / 0 gives lo -1 and hi 7; -7 / 0 gives lo 1 and hi -7.
      lo = sa >= 0 ? ~0ull : 1;
      hi = SignExtend32(ua);
    } else if (sa >= 0 && sb >= 0) {
      lo = SignExtend32(ua / ub);
      hi = SignExtend32(ua % ub);
    } else {
      // Divides in 64 bits because 0x80000000 / -1 overflows an i32; here lo becomes
      // 0xFFFFFFFF80000000 and hi 0. For -7 / 2 the quotient is -3 and the remainder -1.
      const i64 quotient = static_cast<i64>(sa) / static_cast<i64>(sb);
      lo = SignExtend32(static_cast<u64>(quotient));
      hi = SignExtend32(ua - static_cast<u32>(static_cast<u64>(quotient)) * ub);
    }
    return;
  }
  if (ub == 0) {
    lo = ~0ull;
    hi = SignExtend32(ua);
    return;
  }
  lo = SignExtend32(ua / ub);
  hi = SignExtend32(ua % ub);
}

// ---- multimedia ----

namespace {

inline __m128i Join(u64 low, u64 high) {
  return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

inline void Split(__m128i v, u64& low, u64& high) {
  low = static_cast<u64>(_mm_cvtsi128_si64(v));
  high = static_cast<u64>(_mm_extract_epi64(v, 1));
}

// The kinds without a direct host form, one 64-bit half (two 32-bit lanes) at a time.
template <typename Op>
inline u64 Words(u64 x, u64 y, Op op) {
  const u64 lane0 = op(static_cast<u32>(x), static_cast<u32>(y));
  const u64 lane1 = op(static_cast<u32>(x >> 32), static_cast<u32>(y >> 32));
  return (lane1 << 32) | lane0;
}

// The lanes are compared as signed: of 0xFFFFFFFF and 1, the larger is 1.
inline u32 MaxWord(u32 x, u32 y) { return static_cast<i32>(x) > static_cast<i32>(y) ? x : y; }
inline u32 MinWord(u32 x, u32 y) { return static_cast<i32>(x) < static_cast<i32>(y) ? x : y; }
inline u32 AddWordsLimited(u32 x, u32 y) {
  const u64 sum = static_cast<u64>(x) + y;
  return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(sum);
}
inline u32 AbsWordLimited(u32, u32 y) {
  // The most negative word has no positive counterpart, so it is limited to the largest positive
  // one.
  if (y == 0x80000000u) return 0x7FFFFFFFu;
  return static_cast<i32>(y) < 0 ? 0u - y : y;
}

}  // namespace

// Kinds 1, 2, 4 and 6 go word by word through Words; the others work on the joined registers. The
// comparisons are signed where order matters and fill a lane with ones when true. An unknown kind
// gives zero.
void Lanes(int kind, u64& low, u64& high, u64 x_low, u64 x_high, u64 y_low, u64 y_high) {
  switch (kind) {
    case 1:
      low = Words(x_low, y_low, MaxWord), high = Words(x_high, y_high, MaxWord);
      return;
    case 2:
      low = Words(x_low, y_low, MinWord), high = Words(x_high, y_high, MinWord);
      return;
    case 4:
      low = Words(x_low, y_low, AddWordsLimited), high = Words(x_high, y_high, AddWordsLimited);
      return;
    case 6:
      low = Words(x_low, y_low, AbsWordLimited), high = Words(x_high, y_high, AbsWordLimited);
      return;
    default:
      break;
  }
  const __m128i x = Join(x_low, x_high);
  const __m128i y = Join(y_low, y_high);
  __m128i r;
  switch (kind) {
    case 3: r = _mm_sub_epi32(x, y); break;
    case 5: r = _mm_adds_epu8(x, y); break;
    case 7: r = _mm_add_epi32(x, y); break;
    case 8: r = _mm_add_epi16(x, y); break;
    case 9: r = _mm_cmpgt_epi8(x, y); break;
    case 10: r = _mm_cmpgt_epi16(x, y); break;
    case 11: r = _mm_cmpgt_epi32(x, y); break;
    case 12: r = _mm_cmpeq_epi8(x, y); break;
    case 13: r = _mm_cmpeq_epi16(x, y); break;
    case 14: r = _mm_cmpeq_epi32(x, y); break;
    case 15: r = _mm_max_epi16(x, y); break;
    case 16: r = _mm_min_epi16(x, y); break;
    default:
      low = high = 0;
      return;
  }
  Split(r, low, high);
}

// Bytes wrap here, 0xFF + 1 giving 0, whereas kind 5 of Lanes stops at 0xFF.
void AddBytes(u64& low, u64& high, u64 x_low, u64 x_high, u64 y_low, u64 y_high, bool subtract) {
  const __m128i x = Join(x_low, x_high);
  const __m128i y = Join(y_low, y_high);
  Split(subtract ? _mm_sub_epi8(x, y) : _mm_add_epi8(x, y), low, high);
}

void ShiftLanes(u64& low, u64& high, u64 x_low, u64 x_high, u32 width, u32 kind, u32 amount) {
  if ((width != 16 && width != 32) || kind > 2) {
    ShiftLanesScalar(low, high, x_low, x_high, width, kind, amount);
    return;
  }
  const __m128i x = Join(x_low, x_high);
  // The host shifts clear a lane, or fill it with its sign, once the count reaches the width. The
  // mask makes a shift of 33 on 32-bit lanes a shift of 1.
  const __m128i count = _mm_cvtsi32_si128(static_cast<int>(amount & (width - 1)));
  __m128i r;
  if (width == 16) {
    r = kind == 0 ? _mm_sll_epi16(x, count) : kind == 1 ? _mm_srl_epi16(x, count) : _mm_sra_epi16(x, count);
  } else {
    r = kind == 0 ? _mm_sll_epi32(x, count) : kind == 1 ? _mm_srl_epi32(x, count) : _mm_sra_epi32(x, count);
  }
  Split(r, low, high);
}

namespace {

// Accepts 1, 2, 4, 8, 16 and 32. A width of 64 is refused because the lane mask would need an
// undefined shift by 64.
inline bool LaneWidth(u32 width) { return width != 0 && width < 64 && 64 % width == 0; }

u64 ShiftHalf(u64 x, u32 width, u32 kind, u32 amount) {
  const u64 mask = (1ull << width) - 1;
  const u32 shift = amount & (width - 1);
  u64 r = 0;
  for (u32 at = 0; at < 64; at += width) {
    const u64 lane = (x >> at) & mask;
    u64 out;
    if (kind == 0) {
      out = (lane << shift) & mask;
    } else if (kind == 1) {
      out = lane >> shift;
    } else {
      // Moves the lane's top bit to bit 63 and back to spread its sign: an 8-bit lane of 0x80
      // shifted by 1 becomes 0xC0.
      const i64 signed_lane = static_cast<i64>(lane << (64 - width)) >> (64 - width);
      out = static_cast<u64>(signed_lane >> shift) & mask;
    }
    r |= out << at;
  }
  return r;
}

}  // namespace

void ShiftLanesScalar(u64& low, u64& high, u64 x_low, u64 x_high, u32 width, u32 kind, u32 amount) {
  if (!LaneWidth(width)) {
    low = high = 0;
    return;
  }
  low = ShiftHalf(x_low, width, kind, amount);
  high = ShiftHalf(x_high, width, kind, amount);
}

void ShiftHalfwordsRight(u64& low, u64& high, u64 x_low, u64 x_high, u32 amount) {
  const __m128i count = _mm_cvtsi32_si128(static_cast<int>(amount & 15));
  Split(_mm_srl_epi16(Join(x_low, x_high), count), low, high);
}

// Lanes of y take the lower place in each pair. With width 32, x 0x1111111122222222 and y
// 0x3333333344444444 give low 0x2222222244444444 and high 0x1111111133333333.
void Interleave(u64& low, u64& high, u64 x, u64 y, u32 width) {
  const __m128i vx = _mm_cvtsi64_si128(static_cast<long long>(x));
  const __m128i vy = _mm_cvtsi64_si128(static_cast<long long>(y));
  switch (width) {
    case 8: Split(_mm_unpacklo_epi8(vy, vx), low, high); return;
    case 16: Split(_mm_unpacklo_epi16(vy, vx), low, high); return;
    case 32: Split(_mm_unpacklo_epi32(vy, vx), low, high); return;
    default: break;
  }
  low = high = 0;
  if (!LaneWidth(width)) return;
  const u64 mask = (1ull << width) - 1;
  u64* out[2] = {&low, &high};
  u32 at = 0;  // bit position in the 128-bit result
  for (u32 lane = 0; lane < 64; lane += width) {
    *out[at / 64] |= ((y >> lane) & mask) << (at % 64);
    at += width;
    *out[at / 64] |= ((x >> lane) & mask) << (at % 64);
    at += width;
  }
}

void PackBytes(u64& low, u64& high, u64 x_low, u64 x_high, u64 y_low, u64 y_high) {
  // The pack saturates, so the upper byte of each halfword must be cleared first: 0x1234 would
  // otherwise pack to 0xFF, not 0x34.
  const __m128i even = _mm_set1_epi16(0x00FF);
  const __m128i x = _mm_and_si128(Join(x_low, x_high), even);
  const __m128i y = _mm_and_si128(Join(y_low, y_high), even);
  Split(_mm_packus_epi16(y, x), low, high);
}

// Shifts the 256-bit value x:y right and keeps the low 128 bits. An amount of 72 skips one word
// and shifts by 8, so low is y_high >> 8 joined with the bottom byte of x_low.
void FunnelShift(u64& low, u64& high, u64 x_low, u64 x_high, u64 y_low, u64 y_high, u32 amount) {
  const u64 words[5] = {y_low, y_high, x_low, x_high, 0};
  const u32 shift = amount & 255;
  const u32 skip = shift / 64;
  const u32 bits = shift % 64;
  u64 r[2];
  for (u32 i = 0; i < 2; ++i) {
    const u64 a = words[i + skip];
    const u64 b = i + skip + 1 < 5 ? words[i + skip + 1] : 0;
    // Whole-word shifts are handled apart, since b << 64 would be undefined.
    r[i] = bits == 0 ? a : (a >> bits) | (b << (64 - bits));
  }
  low = r[0];
  high = r[1];
}

}  // namespace lifted
