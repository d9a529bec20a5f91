// What the tests of the C library's tail (generated/guest/lifted_022/002a4a60.cpp) share: host
// models of the routines of other slices it calls, written from their contracts (the
// soft-double and 64-bit integer routines, the heap's allocation, release, lock, copy and fill),
// registered as rows of a test table beside the game's own big-integer routines so that
// conversions run as chains; a trace of the calls the models see; and the game data the
// conversions read, built
// from the game's indexing (powers of ten as glibc converts them, the tolerances and overflow
// value of the classic correction loop, the character classes of the C locale, a
// leading-character table sending each character to the block that serves it).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::libc_tail {

inline constexpr u32 kCodeEnd = 0x002A6790;

// The slice's routines.
inline constexpr u32 kStrtod = 0x002A5960, kStrtof = 0x002A5990, kStrtolR = 0x002A59B8, kStrtol = 0x002A5BF0,
                     kStrtoulR = 0x002A5C28, kStrtoul = 0x002A5E48, kFstatR = 0x002A61B8;
// Routines of other slices.
inline constexpr u32 kStreamsSetUp = 0x0029D4A0, kFlush = 0x002A28B0, kFstatStub = 0x00283808;

// The record the tests' conversions use, and the heap region the allocation model serves.
inline constexpr u32 kRecord = 0x00460000;
inline constexpr u32 kHeapStart = 0x00800008;  // a block address: user addresses are multiples of 16
inline constexpr u32 kHeapSize = 0x00400000;

inline u64 DoubleBits(double d) {
  u64 b;
  std::memcpy(&b, &d, 8);
  return b;
}
inline double Double(u64 b) {
  double d;
  std::memcpy(&d, &b, 8);
  return d;
}

// Each word of the slice's code stretch set to its own address (see the GS kit's note).
inline void LayDistinctCode() {
  for (u32 a = game::kTextToDoubleWorker; a < kCodeEnd; a += 4) GuestMemory().Write(a, a, 4);
}

// ---- the trace of model calls ----

struct ModelCall {
  u32 routine;
  u64 a0, a1;
  u32 ra;
  bool operator==(const ModelCall&) const = default;
};

struct ModelState {
  std::vector<ModelCall> trace;
  bool tracing = false;
  i64 allocations = 0;
  i64 fail_from = -1;
};
inline ModelState& State() {
  static ModelState state;
  return state;
}
inline std::vector<ModelCall>& Trace() { return State().trace; }
inline void TraceOn(bool on) {
  State().tracing = on;
  State().trace.clear();
}
inline void FailAllocationsFrom(i64 n) { State().fail_from = n; }

namespace model {

using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kRa;
using lifted::kT0;
using lifted::kV0;

inline u32 R32(u32 a) { return static_cast<u32>(GuestMemory().Read(a, 4)); }
inline void W32(u32 a, u32 v) { GuestMemory().Write(a, v, 4); }
inline u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

inline void Record(Context& c, u32 routine) {
  if (State().tracing) State().trace.push_back({routine, c.gpr[kA0], c.gpr[kA1], Lo(c, kRa)});
}
inline void SetDouble(Context& c, double d) { c.gpr[kV0] = DoubleBits(d); }
inline double Arg(const Context& c, unsigned r) { return Double(c.gpr[r]); }

// ---- soft double ----

inline void Add(Context& c) { Record(c, game::kDoubleAdd); SetDouble(c, Arg(c, kA0) + Arg(c, kA1)); }
inline void Sub(Context& c) { Record(c, game::kDoubleSub); SetDouble(c, Arg(c, kA0) - Arg(c, kA1)); }
inline void Div(Context& c) { Record(c, game::kDiv); SetDouble(c, Arg(c, kA0) / Arg(c, kA1)); }

// The product rounded to nearest, ties to even, in the normal range; below it the exact product's
// fraction cut (not rounded) to the subnormal grid.
inline u64 Product(u64 a, u64 b) {
  const double x = Double(a), y = Double(b);
  const u32 ea = (a >> 52) & 0x7FF, eb = (b >> 52) & 0x7FF;
  if (ea == 0x7FF || eb == 0x7FF || x == 0 || y == 0) return DoubleBits(x * y);
  const u64 ma = (a & 0xFFFFFFFFFFFFFull) | (ea != 0 ? u64{1} << 52 : 0);
  const u64 mb = (b & 0xFFFFFFFFFFFFFull) | (eb != 0 ? u64{1} << 52 : 0);
  const int xa = (ea != 0 ? static_cast<int>(ea) : 1) - 1075;
  const int xb = (eb != 0 ? static_cast<int>(eb) : 1) - 1075;
  const unsigned __int128 p = static_cast<unsigned __int128>(ma) * mb;
  int length = 0;
  for (unsigned __int128 v = p; v != 0; v >>= 1) ++length;
  const int top = length - 1 + xa + xb;  // the product lies in [2^top, 2^(top + 1))
  if (top >= -1022) return DoubleBits(x * y);
  const int shift = -(xa + xb + 1074);
  const u64 fraction = shift >= 128 ? 0 : static_cast<u64>(p >> shift);
  return ((a ^ b) & (u64{1} << 63)) | fraction;
}
inline void Mul(Context& c) {
  Record(c, game::kDoubleMul);
  c.gpr[kV0] = Product(c.gpr[kA0], c.gpr[kA1]);
}
inline void Compare(Context& c) {
  Record(c, game::kCompare);
  const double x = Arg(c, kA0), y = Arg(c, kA1);
  c.gpr[kV0] = x < y ? ~u64{0} : x == y ? 0 : 1;
}
inline void I32ToDouble(Context& c) {
  Record(c, game::kI32ToDouble);
  SetDouble(c, static_cast<i32>(c.gpr[kA0]));
}
inline void DoubleToI32(Context& c) {
  Record(c, game::kDoubleToI32);
  const double x = Arg(c, kA0);
  i32 v = 0;
  if (std::isnan(x)) {
    v = 0;
  } else if (x >= 2147483648.0) {
    v = 0x7FFFFFFF;
  } else if (x <= -2147483648.0) {
    v = static_cast<i32>(0x80000000u);
  } else {
    v = static_cast<i32>(x);
  }
  c.gpr[kV0] = static_cast<u64>(static_cast<i64>(v));
}
inline void DoubleToFloat(Context& c) {
  Record(c, game::kToFloat);
  const float f = static_cast<float>(Arg(c, kA0));
  std::memcpy(&c.fpr[0], &f, 4);
}
inline void I64ToDouble(Context& c) {
  Record(c, game::kI64ToDouble);
  const u64 v = c.gpr[kA0];
  SetDouble(c, static_cast<double>(static_cast<i32>(v >> 32)) * 65536.0 * 65536.0 +
                   static_cast<double>(static_cast<u32>(v)));
}
inline void DoubleToU64(Context& c) {
  Record(c, game::kDoubleToU64);
  const double x = Arg(c, kA0);
  c.gpr[kV0] = x <= 0 || std::isnan(x) ? 0 : x >= 18446744073709551616.0 ? ~u64{0} : static_cast<u64>(x);
}
inline void Mul64(Context& c) {
  Record(c, game::kMultiply64);
  c.gpr[kV0] = c.gpr[kA0] * c.gpr[kA1];
}
inline void DivU64(Context& c) {
  Record(c, game::kDivU64);
  c.gpr[kV0] = c.gpr[kA0] / c.gpr[kA1];
}
inline void RemU64(Context& c) {
  Record(c, game::kRemU64);
  c.gpr[kV0] = c.gpr[kA0] % c.gpr[kA1];
}

// ---- heap ----

inline u32 RequestSize(u32 n) {
  const u32 t = n + 19;
  return t < 31 ? 16 : t & ~15u;
}
inline void Malloc(Context& c) {
  Record(c, game::kMalloc);
  const u32 n = Lo(c, kA1);
  c.gpr[kV0] = 0;
  ModelState& st = State();
  if (st.fail_from >= 0 && st.allocations++ >= st.fail_from) return;
  if (n >= 0x7FFFFFED) return;
  const u32 need = RequestSize(n);
  const u32 top = R32(game::kTopWord);
  const u32 size = R32(top + 4) & ~3u;
  if (size < need + 16) return;
  W32(top + 4, need | (R32(top + 4) & 1));
  W32(top + need + 4, (size - need) | 1);
  W32(game::kTopWord, top + need);
  c.gpr[kV0] = S32(top + 8);
}
inline void Free(Context& c) {
  Record(c, game::kFree2A2AD8);
  const u32 user = Lo(c, kA1);
  if (user == 0) return;
  const u32 block = user - 8;
  const u32 size = R32(block + 4) & ~3u;
  const u32 next = block + size;
  if (next == R32(game::kTopWord)) {
    W32(block + 4, (size + (R32(next + 4) & ~3u)) | (R32(block + 4) & 1));
    W32(game::kTopWord, block);
  } else {
    W32(next + 0, size);
    W32(next + 4, R32(next + 4) & ~1u);
  }
}
inline void Lock(Context& c) { Record(c, game::kLock); }
inline void Unlock(Context& c) { Record(c, game::kHeapUnlock); }
inline void Memcpy(Context& c) {
  Record(c, game::kMemCopy);
  const u32 to = Lo(c, kA0), from = Lo(c, kA1), n = Lo(c, kA2);
  for (u32 i = 0; i < n; ++i) GuestMemory().Write(to + i, GuestMemory().Read(from + i, 1), 1);
  c.gpr[kV0] = c.gpr[kA0];
}
inline void Memset(Context& c) {
  Record(c, game::kFill);
  const u32 to = Lo(c, kA0), n = Lo(c, kA2);
  for (u32 i = 0; i < n; ++i) GuestMemory().Write(to + i, c.gpr[kA1] & 0xFF, 1);
  c.gpr[kV0] = c.gpr[kA0];
}
inline void StreamsSetUp(Context& c) {
  Record(c, kStreamsSetUp);
  W32(Lo(c, kA0) + 56, 1);
}

}  // namespace model

// The game's own big-integer slice that the conversion runs on: the routines it calls and the
// helpers they call among themselves.
inline constexpr u32 kGameBigRows[] = {game::kBigAlloc, game::kBigFree,  0x002A38D8,         game::kDigitsToBig,
                                       0x002A3B38,      0x002A3BC0,      game::kSmallBig,    game::kBigProduct,
                                       game::kBigPow5,  game::kBigShift, game::kBigCompare,  game::kBigDifference,
                                       game::kUlp,      0x002A43F0,      game::kDoubleToBig, game::kBigRatio};

inline void AddModels(GuestTable& table) {
  using namespace model;
  const struct {
    u32 address;
    HostFunction function;
  } rows[] = {
      // clang-format off
      {game::kDoubleAdd, Add}, {game::kDoubleSub, Sub}, {game::kDoubleMul, Mul}, {game::kDiv, Div},
      {game::kCompare, Compare}, {game::kI32ToDouble, I32ToDouble},
      {game::kDoubleToI32, DoubleToI32}, {game::kToFloat, DoubleToFloat}, {game::kI64ToDouble, I64ToDouble},
      {game::kDoubleToU64, DoubleToU64}, {game::kMultiply64, Mul64}, {game::kDivU64, DivU64}, {game::kRemU64, RemU64},
      {game::kMalloc, Malloc},
      {game::kFree2A2AD8, Free}, {game::kLock, Lock}, {game::kHeapUnlock, Unlock}, {game::kMemCopy, Memcpy},
      {game::kFill, Memset},
      {kStreamsSetUp, StreamsSetUp},
      // clang-format on
  };
  for (const auto& r : rows) table.Add(r.address, r.function);
}

inline void ResetModelState() {
  State() = ModelState{};
  Put32(game::kReentWord, kRecord);
  Poison(kRecord, 800, 0);
  Put32(kRecord + 56, 1);
  Put32(game::kTopWord, kHeapStart);
  Put32(kHeapStart + 4, kHeapSize | 1);
}

inline void PutDecimalTables() {
  char text[16];
  for (int i = 0; i <= 24; ++i) {
    std::snprintf(text, sizeof text, "1e%d", i);
    Put64(game::kPowers + 8 * i, DoubleBits(std::strtod(text, nullptr)));
  }
  for (int j = 0; j < 5; ++j) {
    std::snprintf(text, sizeof text, "1e%d", 16 << j);
    Put64(game::kLargePowers + 8 * j, DoubleBits(std::strtod(text, nullptr)));
    std::snprintf(text, sizeof text, "1e-%d", 16 << j);
    Put64(game::kSmallPowers + 8 * j, DoubleBits(std::strtod(text, nullptr)));
  }
  Put64(game::kLowerTolerance + 0, DoubleBits(0.4999999));
  Put64(game::kLowerTolerance + 8, DoubleBits(0.5000001));
  Put64(game::kLowerTolerance + 16, DoubleBits(0.4999999 / 2));
  Put64(game::kOverflowValue, DoubleBits(HUGE_VAL));
}

inline void PutLeadTable() {
  for (u32 ch = 0; ch < 46; ++ch) {
    u32 target = game::kLeadingZeros;
    if (ch == 0) target = game::kEndOfText;
    if ((ch >= 9 && ch <= 13) || ch == ' ') target = game::kWhiteSpace;
    if (ch == '+') target = game::kPlusBlock;
    if (ch == '-') target = game::kMinusBlock;
    Put32(game::kLeadTable + 4 * ch, target);
  }
}

inline void PutCharClasses() {
  Poison(game::kCharClasses - 129, 257, 0);
  for (u32 ch = 0; ch < 128; ++ch) {
    u8 cls = 0;
    if (ch >= 'A' && ch <= 'Z') cls |= 0x01;
    if (ch >= 'a' && ch <= 'z') cls |= 0x02;
    if (ch >= '0' && ch <= '9') cls |= 0x04;
    if ((ch >= 9 && ch <= 13) || ch == ' ') cls |= 0x08;
    Put8(game::kCharClasses + ch, cls);
  }
}

// A strict table of the slice's rows given, with the models for everything they call: the
// conversions run as chains; other calls stop the run.
// The game's big-integer routines always run with them (and the multipliers 5, 25, 125 they
// read at 0x43d230 are laid).
struct Chain {
  explicit Chain(std::initializer_list<u32> rows);
  GuestTable table;
};

// What a conversion gave: the double's bits, the end position as an offset from the text and
// the state record's error number.
struct Converted {
  u64 bits;
  i64 end;
  u32 error;
};

inline Chain::Chain(std::initializer_list<u32> rows) {
  LayDistinctCode();
  for (u32 a = game::kBigAlloc; a < game::kTextToDoubleWorker; a += 4) GuestMemory().Write(a, a, 4);
  for (const u32 a : rows) AddGameRow(table, a);
  for (const u32 a : kGameBigRows) AddGameRow(table, a);
  Put32(0x0043D230, 5);
  Put32(0x0043D234, 25);
  Put32(0x0043D238, 125);
  AddModels(table);
  table.Register();
  ResetModelState();
  PutDecimalTables();
  PutLeadTable();
  PutCharClasses();
}

inline Converted Strtod(const std::string& text) {
  constexpr u32 kText = 0x00480000, kEnd = 0x0047FFF0;
  PutString(kText, text);
  Put32(kEnd, 0xDEADBEEF);
  Put32(kRecord, 0);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, kEnd});
  const GuestResult r = CallGuest(ctx, kStrtod, Returns::kDoubleword);
  return {r.v0, static_cast<i64>(Get32(kEnd)) - kText, Get32(kRecord)};
}

}  // namespace zo2zori::testing::libc_tail
