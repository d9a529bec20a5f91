// What the tests of the guest C library (generated/guest/lifted_022/) lay around the functions
// under test:
//
//  - the game data the library reads by address, built from the game's indexing: the
//    state-record word, the conversion table of the format engine (each character sent to the
//    handler the handler table says serves it), its padding, digit, special-value and
//    null-pointer texts, the locale record with its decimal-point text, an empty allocator;
//  - host models of routines the library calls, written from their contracts: those of other
//    slices (the soft-double arithmetic and tests, the 64-bit multiply and divisions, the
//    C library's share from 0x2a4a60 on, the kernel library's I/O and break routines) and
//    stand-in models of this library's own routines for tests that look at one routine alone
//    (the text decoder, the byte search, the gathered write, the float-to-digits step, the
//    exponent writer). UseForeignModels() installs the first kind as overrides, without
//    recording, for the chain tests; the StandIns of a test can run any of them as behaviours.
//
// The float-to-digits model takes its digits from the host C library's correctly rounded
// conversions ("%.*e" and "%.*f"), shaped as the contract gives them: digits without a point,
// the value 0.d1d2... x 10^exponent, trailing zeros up to the full length except for g and G
// without '#', and the zero value as the digit '0' with exponent 1.
#pragma once

#include <bit>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::libc {

// ---- addresses ----

constexpr u32 kReent = 0x00700000;  // where the tests put the state record (748 bytes)
constexpr u32 kLocaleRecord = 0x43d1e8;
constexpr u32 kDecimalPointText = 0x43d200;
constexpr u32 kDigitScratch = 0x01D00000;  // where the float-to-digits model leaves its digits

// The library's routines.
constexpr u32 kStreamSetUp = 0x29d2d8, kGroupAlloc = 0x29d330, kFindStream = 0x29d3a0, kCleanUp = 0x29d480,
              kFlushAll = 0x29d490, kStdSetUp = 0x29d4a0, kWalk = 0x29d530, kExtendTop = 0x29d5c8,
              kPrintReent = 0x29e118, kSeed = 0x29e1a8, kSbrk = 0x29e1e8, kPrintBufferReent = 0x29e248,
              kNoInput = 0x29e320, kDescRead = 0x29e3b0, kDescWrite = 0x29e418, kDescSeek = 0x29e498,
              kDescClose = 0x29e500, kGatherFlush = 0x29ed58, kUnbuffered = 0x29eda0, kWrapper = 0x29ee58;
// Routines of other slices.
constexpr u32 kExponentText = 0x2a0598, kDescWriteOp = 0x2a12e0, kMakeWritable = 0x2a1340, kDescCloseOp = 0x2a1470,
              kFlushStream = 0x2a28b0, kGatheredWrite = 0x2a2f68, kLocale = 0x2a3408, kDescSeekOp = 0x2a3430,
              kDecodeChar = 0x2a35e0, kMemChr = 0x2a361c, kDescReadOp = 0x2a4820, kIsInf = 0x2a4a18,
              kHeapBreak = 0x283758;

// Routines of other slices (continued).
constexpr u32 kTextToSigned = 0x2a5bf0, kTextToUnsigned = 0x2a5e48, kTextToDouble = 0x2a5960, kStatus = 0x2a61b8,
              kKernelWrite = 0x283620, kKernelRead = 0x2836a0, kKernelClose = 0x283740, kKernelSeek = 0x283750,
              kTerminalTest = 0x283800;
// This slice's routines from 0x2a03e8 on.
constexpr u32 kToDoubleNoEnd = 0x2a1450, kQuotientDigit = 0x2a14c8, kBlockRead = 0x2a29b8, kTrim = 0x2a2df8,
              kSetLocale = 0x2a3340, kConventions = 0x2a33c8, kSetLocaleCurrent = 0x2a33d8, kGiveBuffer = 0x2a3490,
              kMemMove = 0x2a36fc, kBigMulAdd = 0x2a38d8, kLeadingZeros = 0x2a3b38, kTrailingZeros = 0x2a3bc0,
              kBigToDouble = 0x2a43f0, kPowerOfTen = 0x2a47b0, kRefill = 0x2a48a0, kWalkStep = 0x2a4880;
// The heap the break model hands out.
constexpr u32 kHeapStart = 0x00800000;
constexpr u32 kHeapEnd = 0x00A00000;

// ---- small register helpers ----

inline void SetWord(lifted::Context& c, unsigned r, u32 v) { c.gpr[r] = Arg32(v); }

// ---- game data ----

// The handler the format engine's handler table names for ch (0x20-0x78).
inline u32 EngineHandler(char ch) {
  switch (ch) {
    case ' ': return 0x29f0d0;
    case '#': return 0x29f0e8;
    case '*': return 0x29f0f8;
    case '-': return 0x29f110;
    case '+': return 0x29f11c;
    case '.': return 0x29f130;
    case '0': return 0x29f1bc;
    case 'L': return 0x29f200;
    case 'h': return 0x29f210;
    case 'l': return 0x29f220;
    case 'q': return 0x29f254;
    case 'c': return 0x29f264;
    case 'D': return 0x29f284;
    case 'd': case 'i': return 0x29f288;
    case 'e': case 'E': case 'f': case 'g': case 'G': return 0x29f2cc;
    case 'n': return 0x29f494;
    case 'O': return 0x29f4e0;
    case 'o': return 0x29f4e4;
    case 'p': return 0x29f518;
    case 's': return 0x29f53c;
    case 'U': return 0x29f590;
    case 'u': return 0x29f594;
    case 'X': return 0x29f5c8;
    case 'x': return 0x29f5d4;
    default: return ch >= '1' && ch <= '9' ? 0x29f1c8 : 0x29f78c;
  }
}

// The format engine's game data: the conversion table and the texts it reads.
inline void PutEngineData() {
  for (int ch = 0x20; ch <= 0x78; ++ch)
    Put32(game::kConversionTable + 4 * (ch - 0x20), EngineHandler(static_cast<char>(ch)));
  PutBytes(game::kBlanks, std::vector<u8>(16, ' '));
  PutBytes(game::kZeros, std::vector<u8>(16, '0'));
  PutString(game::kInfinityText, "inf");
  PutString(game::kNanText, "nan");
  PutBytes(game::kLowerDigits, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'});
  PutString(game::kNullText, "(null)");
  PutBytes(game::kUpperDigits, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'});
  PutString(game::kZeroDigit, "0");
  PutString(game::kPointText, ".");
  Put32(kLocaleRecord, kDecimalPointText);
  PutString(kDecimalPointText, ".");
  Put32(game::kMbMaxWord, 1);
}

// The character classes at 0x43d081 for the C locale: 8 white space, 1 upper case, 2 lower
// case, 4 digit; the 128 bytes below (reached by format bytes of 0x80 and more) are 0.
inline void PutCharacterClasses() {
  std::vector<u8> table(256 + 128, 0);
  for (int ch = 0; ch < 256; ++ch) {
    u8 bits = 0;
    if (ch < 128 && std::isspace(ch)) bits |= 8;
    if (ch < 128 && std::isupper(ch)) bits |= 1;
    if (ch < 128 && std::islower(ch)) bits |= 2;
    if (ch < 128 && std::isdigit(ch)) bits |= 4;
    table[128 + ch] = bits;
  }
  PutBytes(game::kCharClasses - 128, table);
}

// The block of the scan engine's conversion-letter table that serves ch (0-120).
inline u32 ScanBlock(int ch) {
  switch (ch) {
    case 0: return 0x2a0974;
    case '%': return 0x2a079c;
    case '*': return 0x2a0800;
    case 'l': return 0x2a0808;
    case 'L': return 0x2a0810;
    case 'h': return 0x2a0818;
    case 'D': return 0x2a0834;
    case 'd': return 0x2a0838;
    case 'i': return 0x2a0854;
    case 'O': return 0x2a086c;
    case 'o': return 0x2a0870;
    case 'u': return 0x2a088c;
    case 'x': case 'X': return 0x2a08a8;
    case 'e': case 'E': case 'f': case 'g': case 'G': return 0x2a08c8;
    case 's': return 0x2a08d0;
    case '[': return 0x2a08d8;
    case 'c': return 0x2a08f4;
    case 'p': return 0x2a0900;
    case 'n': return 0x2a0920;
    default: return ch >= '0' && ch <= '9' ? 0x2a0820 : 0x2a097c;
  }
}
// The handler of the integer field for ch (43-120) and of the floating-point field (43-101).
inline u32 IntegerHandler(int ch) {
  if (ch == '0') return 0x2a0d6c;
  if (ch >= '1' && ch <= '7') return 0x2a0d98;
  if (ch == '8' || ch == '9') return 0x2a0dc0;
  if ((ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F')) return 0x2a0dec;
  if (ch == '+' || ch == '-') return 0x2a0e04;
  if (ch == 'x' || ch == 'X') return 0x2a0e18;
  return 0x2a0e7c;
}
inline u32 FloatHandler(int ch) {
  if (ch >= '0' && ch <= '9') return 0x2a0fc4;
  if (ch == '+' || ch == '-') return 0x2a0fd0;
  if (ch == '.') return 0x2a0fe4;
  if (ch == 'e' || ch == 'E') return 0x2a0ff8;
  return 0x2a1054;
}

// The scan engine's game data: the character classes, the conversion-letter, kind and handler
// tables, and the replacement bases (a digit 1-9 makes the automatic base decimal and keeps any
// other).
inline void PutScanData() {
  PutCharacterClasses();
  for (int ch = 0; ch <= 120; ++ch) Put32(0x43cc40 + 4 * ch, ScanBlock(ch));
  const u32 kinds[] = {0x2a0a70, 0x2a0b0c, 0x2a0c10, 0x2a0d18, 0x2a0f70};
  for (u32 k = 0; k < 5; ++k) Put32(0x43ce30 + 4 * k, kinds[k]);
  for (int ch = 43; ch <= 120; ++ch) Put32(0x43ce50 + 4 * (ch - 43), IntegerHandler(ch));
  for (int ch = 43; ch <= 101; ++ch) Put32(0x43cf90 + 4 * (ch - 43), FloatHandler(ch));
  for (u32 base = 0; base <= 16; ++base) Put16(0x43cc10 + 2 * base, static_cast<u16>(base == 0 ? 10 : base));
}

// The double-to-decimal conversion's game data: the infinity, NaN and zero texts, the logarithm
// coefficients, the mode table (the five entries by role, at addresses of the test's choosing
// inside the function's first stage), the powers of ten 10^0-10^23 and the large powers
// 10^16, 10^32, 10^64, 10^128, 10^256, and the multipliers 5, 25, 125.
constexpr u32 kModeEntryA = 0x2a1a40, kModeEntryBPrime = 0x2a1a60, kModeEntryB = 0x2a1a64,
              kModeEntryCPrime = 0x2a1a80, kModeEntryC = 0x2a1a84;
inline void PutConversionData() {
  PutString(0x43d190, "Infinity");
  PutString(0x43d1a0, "NaN");
  PutString(0x43d1a8, "0");
  Put64(0x43d1b0, std::bit_cast<u64>(1 / (1.5 * std::log(10.0))));
  Put64(0x43d1b8, std::bit_cast<u64>(std::log10(1.5)));
  Put64(0x43d1c0, std::bit_cast<u64>(std::log10(2.0)));
  const u32 modes[] = {kModeEntryA, kModeEntryA, kModeEntryBPrime, kModeEntryCPrime, kModeEntryB, kModeEntryC};
  for (u32 m = 0; m < 6; ++m) Put32(0x43d1d0 + 4 * m, modes[m]);
  for (int n = 0; n <= 23; ++n) {
    const std::string power = "1e" + std::to_string(n);  // the nearest double to 10^n
    Put64(game::kPowers + 8 * static_cast<u32>(n), std::bit_cast<u64>(std::strtod(power.c_str(), nullptr)));
  }
  const double big[] = {1e16, 1e32, 1e64, 1e128, 1e256};
  for (u32 n = 0; n < 5; ++n) Put64(game::kLargePowers + 8 * n, std::bit_cast<u64>(big[n]));
  Put32(0x43d230, 5);
  Put32(0x43d234, 25);
  Put32(0x43d238, 125);
}

// The state record at kReent, named by the word at 0x430abc; streams not yet set up.
inline void PutReent() {
  PutBytes(kReent, std::vector<u8>(748, 0));
  Put32(game::kReentWord, kReent);
}

// Bin i of the allocator is the pseudo-chunk at 0x430ac0 + 8 i; PutBin links the chunks into it
// in the order given from its forward link.
constexpr u32 BinAt(u32 i) { return 0x430ac0 + 8 * i; }
inline void PutBin(u32 i, std::initializer_list<u32> chunks) {
  u32 previous = BinAt(i);
  for (const u32 chunk : chunks) {
    Put32(previous + 8, chunk);
    Put32(chunk + 12, previous);
    previous = chunk;
  }
  Put32(previous + 8, BinAt(i));
  Put32(BinAt(i) + 12, previous);
}

// The allocator's initialised data: every bin empty, the top at bin 0's pseudo-chunk (size 0),
// no last remainder, the break base -1, no padding, nothing counted.
inline void PutEmptyAllocator() {
  for (u32 i = 0; i < 128; ++i) {
    Put32(game::kTopWord + 8 * i, 0x430ac0 + 8 * i);
    Put32(0x430acc + 8 * i, 0x430ac0 + 8 * i);
  }
  Put32(game::kBlockMap, 0);           // block map
  Put32(game::kTopWord, 0x430ac0);    // top
  Put64(game::kTopPad, 0);           // top padding
  Put32(game::kBreakBase, 0xffffffffu); // break base
  Put64(game::kMaxTotal, 0);
  Put64(game::kMaxTotal2, 0);
  Put32(game::kHeapTotal, 0);
}

// ---- models of other slices' routines (plain host functions, usable as overrides) ----

inline double AsDouble(u64 bits) { return std::bit_cast<double>(bits); }

// 0x2a35e0: one character of single-byte text.
inline void DecodeCharModel(lifted::Context& c) {
  u32 where = Lo(c, lifted::kA1);
  const u32 text = Lo(c, lifted::kA2);
  if (where == 0) where = Lo(c, lifted::kSp) - 16;
  if (text == 0) return SetWord(c, lifted::kV0, 0);
  if (Lo(c, lifted::kA3) == 0) return SetWord(c, lifted::kV0, 0xffffffffu);
  const u8 byte = Get8(text);
  Put32(where, byte);
  SetWord(c, lifted::kV0, byte != 0 ? 1 : 0);
  SetWord(c, lifted::kV1, where);
}

// 0x2a3408: the locale-conventions record.
inline void LocaleModel(lifted::Context& c) { SetWord(c, lifted::kV0, kLocaleRecord); }

// 0x2a1340: the stream can be written.
inline void MakeWritableModel(lifted::Context& c) { SetWord(c, lifted::kV0, 0); }

// 0x2a361c: the first byte equal to a1 within a2 bytes from a0, or 0.
inline void MemChrModel(lifted::Context& c) {
  const u32 start = Lo(c, lifted::kA0);
  const u8 byte = static_cast<u8>(c.gpr[lifted::kA1]);
  const u32 length = Lo(c, lifted::kA2);
  for (u32 i = 0; i < length; ++i) {
    if (Get8(start + i) == byte) return SetWord(c, lifted::kV0, start + i);
  }
  SetWord(c, lifted::kV0, 0);
}

// 0x2a2f68: writes every piece of the gathered-output record a1 at the stream's pos (the string
// streams of the buffer front ends), advancing pos; v0 = 0.
inline void GatheredWriteModel(lifted::Context& c) {
  const u32 stream = Lo(c, lifted::kA0);
  const u32 record = Lo(c, lifted::kA1);
  const u32 vectors = Get32(record);
  const u32 count = Get32(record + 4);
  u32 pos = Get32(stream);
  for (u32 i = 0; i < count; ++i) {
    const u32 address = Get32(vectors + 8 * i);
    const u32 length = Get32(vectors + 8 * i + 4);
    PutBytes(pos, GetBytes(address, length));
    pos += length;
  }
  Put32(stream, pos);
  SetWord(c, lifted::kV0, 0);
}

inline void RemainderModel(lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] % c.gpr[lifted::kA1]; }
inline void DivideModel(lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] / c.gpr[lifted::kA1]; }
inline void IsInfModel(lifted::Context& c) {
  SetWord(c, lifted::kV0, std::isinf(AsDouble(c.gpr[lifted::kA0])) ? 1 : 0);
}
inline void IsNanModel(lifted::Context& c) {
  SetWord(c, lifted::kV0, std::isnan(AsDouble(c.gpr[lifted::kA0])) ? 1 : 0);
}
inline void CompareDoubleModel(lifted::Context& c) {
  const double a = AsDouble(c.gpr[lifted::kA0]);
  const double b = AsDouble(c.gpr[lifted::kA1]);
  SetWord(c, lifted::kV0, std::isnan(a) || std::isnan(b) ? 1 : a < b ? 0xffffffffu : a == b ? 0 : 1);
}

// 0x2a0598: the letter, the sign and at least two digits; v0 = the bytes written.
inline void ExponentTextModel(lifted::Context& c) {
  const i32 exponent = static_cast<i32>(Lo(c, lifted::kA1));
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%c%c%02d", static_cast<char>(c.gpr[lifted::kA2]),
                              exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  PutBytes(Lo(c, lifted::kA0), std::vector<u8>(text, text + n));
  SetWord(c, lifted::kV0, static_cast<u32>(n));
}

// The host library's "%.*f" of |value| with p places as one digit string without the point;
// *integer receives the number of digits before the point.
inline std::string FixedDigits(double value, int p, int* integer) {
  std::vector<char> text(400 + static_cast<size_t>(p > 0 ? p : 0));
  std::snprintf(text.data(), text.size(), "%.*f", p, std::fabs(value));
  std::string all;
  *integer = 0;
  bool point = false;
  for (const char* q = text.data(); *q != 0; ++q) {
    if (*q == '.') {
      point = true;
    } else {
      all += *q;
      if (!point) ++*integer;
    }
  }
  return all;
}

// The digits, decimal exponent and digit count the float-to-digits step gives for value (not
// negative) with precision p, conversion character ch and the '#' flag.
struct FloatDigits {
  std::string digits;
  int exponent = 0;
  int count = 0;
};
inline FloatDigits MakeFloatDigits(double value, int p, char ch, bool alt) {
  FloatDigits out;
  const bool g = ch != 'f' && ch != 'e' && ch != 'E';
  if (value == 0) {
    out.digits = "0";
    out.exponent = 1;
    out.count = ch == 'f' || !g ? p + 1 : alt ? p : 1;
    return out;
  }
  std::vector<char> text(400 + static_cast<size_t>(p));
  if (ch == 'f') {
    int integer_digits = 0;
    const std::string all = FixedDigits(value, p, &integer_digits);
    const size_t zeros = all.find_first_not_of('0');
    if (zeros == std::string::npos) {  // rounds to zero: the digit '0' with exponent 1 - p
      out.digits = "0";
      out.exponent = 1 - p;
      out.count = 1;
      return out;
    }
    out.digits = all.substr(zeros);
    out.exponent = integer_digits - static_cast<int>(zeros);
  } else {
    const int significant = g ? p : p + 1;
    std::snprintf(text.data(), text.size(), "%.*e", significant - 1, value);
    const char* e = std::strchr(text.data(), 'e');
    for (const char* q = text.data(); q != e; ++q) {
      if (*q != '.') out.digits += *q;
    }
    out.exponent = std::atoi(e + 1) + 1;
    if (g && !alt) {
      while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    }
  }
  out.count = static_cast<int>(out.digits.size());
  return out;
}

// 0x2a03e8 as its contract gives it.
inline void FloatDigitsModel(lifted::Context& c) {
  const u64 bits = c.gpr[lifted::kA1];
  Put8(Lo(c, lifted::kT0), bits >> 63 != 0 ? '-' : 0);
  const FloatDigits d = MakeFloatDigits(std::fabs(AsDouble(bits)), static_cast<i32>(Lo(c, lifted::kA2)),
                                        static_cast<char>(c.gpr[lifted::kT2]), (c.gpr[lifted::kA3] & 1) != 0);
  PutString(kDigitScratch, d.digits);
  Put32(Lo(c, lifted::kT1), static_cast<u32>(d.exponent));
  Put32(Lo(c, lifted::kT3), static_cast<u32>(d.count));
  SetWord(c, lifted::kV0, kDigitScratch);
}

// ---- models of other slices' routines ----

// Soft-double arithmetic and conversions (IEEE binary64, round to nearest even).
inline u64 DoubleBits(double d) { return std::bit_cast<u64>(d); }
inline void AddModel(lifted::Context& c) {
  c.gpr[lifted::kV0] = DoubleBits(AsDouble(c.gpr[lifted::kA0]) + AsDouble(c.gpr[lifted::kA1]));
}
inline void SubModel(lifted::Context& c) {
  c.gpr[lifted::kV0] = DoubleBits(AsDouble(c.gpr[lifted::kA0]) - AsDouble(c.gpr[lifted::kA1]));
}
inline void MulModel(lifted::Context& c) {
  c.gpr[lifted::kV0] = DoubleBits(AsDouble(c.gpr[lifted::kA0]) * AsDouble(c.gpr[lifted::kA1]));
}
inline void DivModel(lifted::Context& c) {
  c.gpr[lifted::kV0] = DoubleBits(AsDouble(c.gpr[lifted::kA0]) / AsDouble(c.gpr[lifted::kA1]));
}
inline void IntToDoubleModel(lifted::Context& c) {
  c.gpr[lifted::kV0] = DoubleBits(static_cast<double>(static_cast<i32>(c.gpr[lifted::kA0])));
}
inline void DoubleToIntModel(lifted::Context& c) {
  const double d = AsDouble(c.gpr[lifted::kA0]);
  i32 v;
  if (std::isnan(d) || std::fabs(d) < 1) {
    v = 0;
  } else if (d >= 2147483648.0) {
    v = INT32_MAX;
  } else if (d <= -2147483648.0) {
    v = INT32_MIN;
  } else {
    v = static_cast<i32>(d);
  }
  SetWord(c, lifted::kV0, static_cast<u32>(v));
}
// Double to single into f0: nearest for normal results, the extra bits dropped below the
// smallest normal.
inline void DoubleToFloatModel(lifted::Context& c) {
  const double d = AsDouble(c.gpr[lifted::kA0]);
  float f = static_cast<float>(d);
  if (std::isfinite(d) && std::fabs(d) < FLT_MIN) {
    const double units = std::trunc(std::fabs(d) / std::ldexp(1.0, -149));
    f = std::copysign(std::bit_cast<float>(static_cast<u32>(units)), static_cast<float>(d));
  }
  c.fpr[0] = std::bit_cast<u32>(f);
}
inline void Multiply64Model(lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] * c.gpr[lifted::kA1]; }
inline void Divide64Model(lifted::Context& c) {
  if (c.gpr[lifted::kA1] == 0) throw lifted::Abort{game::kDivU64, lifted::kAbortTrap};
  DivideModel(c);
}

// 0x2a60f8: a zeroed block of a1 x a2 bytes from the library's allocator.
inline void ZeroedAllocationModel(lifted::Context& c) {
  const u32 bytes = Lo(c, lifted::kA1) * Lo(c, lifted::kA2);
  SetWord(c, lifted::kA1, bytes);
  c.gpr[lifted::kRa] = Arg32(game::kCalloc + 0x18);
  zo2zori::Dispatch(c, game::kMalloc);
  const u32 block = Lo(c, lifted::kV0);
  if (block != 0) PutBytes(block, std::vector<u8>(bytes, 0));
}

// 0x2a5f70: pushes a character back into a stream (the built-in three-byte area; a fourth byte
// fails the test, since no field pushes back more than two).
inline void PushBackModel(lifted::Context& c) {
  const i32 ch = static_cast<i32>(Lo(c, lifted::kA0));
  const u32 s = Lo(c, lifted::kA1);
  if (ch == -1) return SetWord(c, lifted::kV0, 0xffffffffu);
  Put16(s + 12, Get16(s + 12) & ~0x20);
  if (Get32(s + 48) == 0) {
    Put32(s + 56, Get32(s + 0));
    Put32(s + 60, Get32(s + 4));
    Put32(s + 48, s + 64);
    Put32(s + 52, 3);
    Put8(s + 66, static_cast<u8>(ch));
    Put32(s + 0, s + 66);
    Put32(s + 4, 1);
  } else {
    if (static_cast<i32>(Get32(s + 4)) >= static_cast<i32>(Get32(s + 52))) {
      ADD_FAILURE() << "the push-back model holds three bytes";
      return SetWord(c, lifted::kV0, 0xffffffffu);
    }
    Put32(s + 0, Get32(s + 0) - 1);
    Put8(Get32(s + 0), static_cast<u8>(ch));
    Put32(s + 4, Get32(s + 4) + 1);
  }
  SetWord(c, lifted::kV0, static_cast<u8>(ch));
}

// 0x2a5bf0 and 0x2a5e48: text to a 64-bit integer (a0 = text, a1 = end or 0, a2 = base), 34 in
// the state record's error number when out of range.
template <bool kSigned>
inline void TextToIntegerModel(lifted::Context& c) {
  const std::string text = GetString(Lo(c, lifted::kA0));
  char* end = nullptr;
  errno = 0;
  const int base = static_cast<int>(Lo(c, lifted::kA2));
  const u64 v = kSigned ? static_cast<u64>(std::strtoll(text.c_str(), &end, base))
                        : std::strtoull(text.c_str(), &end, base);
  if (errno == ERANGE) Put32(Get32(game::kReentWord), 34);
  if (Lo(c, lifted::kA1) != 0) Put32(Lo(c, lifted::kA1), Lo(c, lifted::kA0) + static_cast<u32>(end - text.c_str()));
  c.gpr[lifted::kV0] = v;
}
// 0x2a5960: text to double (a0 = text, a1 = end or 0).
inline void TextToDoubleModel(lifted::Context& c) {
  const std::string text = GetString(Lo(c, lifted::kA0));
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (Lo(c, lifted::kA1) != 0) Put32(Lo(c, lifted::kA1), Lo(c, lifted::kA0) + static_cast<u32>(end - text.c_str()));
  c.gpr[lifted::kV0] = DoubleBits(v);
}

// The kernel library's I/O (descriptors 1 and 2 write to the TTY, kept in TtyText(); 0 reads
// nothing), its status routine and its terminal test.
inline std::string& TtyText() {
  static std::string text;
  return text;
}
inline void KernelWriteModel(lifted::Context& c) {
  const u32 descriptor = Lo(c, lifted::kA0);
  if (descriptor != 1 && descriptor != 2) return SetWord(c, lifted::kV0, 0xffffffffu);
  const std::vector<u8> bytes = GetBytes(Lo(c, lifted::kA1), Lo(c, lifted::kA2));
  TtyText().append(bytes.begin(), bytes.end());
  SetWord(c, lifted::kV0, Lo(c, lifted::kA2));
}
inline void KernelFailsModel(lifted::Context& c) { SetWord(c, lifted::kV0, 0xffffffffu); }
inline void KernelReadModel(lifted::Context& c) { SetWord(c, lifted::kV0, c.gpr[lifted::kA0] == 0 ? 0 : 0xffffffffu); }
inline void TerminalTestModel(lifted::Context& c) { SetWord(c, lifted::kV0, 1); }
// 0x2a61b8: the status wrapper over the kernel library's status, which reports a character device.
inline void StatusModel(lifted::Context& c) {
  Put32(Lo(c, lifted::kA2) + 4, 0x2000);
  Put64(Lo(c, lifted::kA2) + 72, 0);
  SetWord(c, lifted::kV0, 0);
}
// 0x283758: the heap break over [kHeapStart, kHeapEnd).
inline u32& BreakWord() {
  static u32 now = kHeapStart;
  return now;
}
inline void HeapBreakModel(lifted::Context& c) {
  const i32 increment = static_cast<i32>(Lo(c, lifted::kA0));
  const u32 old = BreakWord();
  if (static_cast<i64>(old) + increment > kHeapEnd) {
    Put32(Get32(game::kReentWord), 12);
    return SetWord(c, lifted::kV0, 0xffffffffu);
  }
  BreakWord() = old + static_cast<u32>(increment);
  SetWord(c, lifted::kV0, old);
}

// The routines of other slices as overrides (no recording).
inline void UseForeignModels() {
  BreakWord() = kHeapStart;
  TtyText().clear();
  zo2zori::Override(game::kDoubleAdd, AddModel, "double add model");
  zo2zori::Override(game::kDoubleSub, SubModel, "double subtract model");
  zo2zori::Override(game::kDoubleMul, MulModel, "double multiply model");
  zo2zori::Override(game::kDiv, DivModel, "double divide model");
  zo2zori::Override(game::kCompare, CompareDoubleModel, "double compare model");
  zo2zori::Override(game::kI32ToDouble, IntToDoubleModel, "int to double model");
  zo2zori::Override(game::kDoubleToI32, DoubleToIntModel, "double to int model");
  zo2zori::Override(game::kToFloat, DoubleToFloatModel, "double to float model");
  zo2zori::Override(game::kDoubleNanTest, IsNanModel, "NaN test model");
  zo2zori::Override(game::kMultiply64, Multiply64Model, "64-bit multiply model");
  zo2zori::Override(game::kDivU64, Divide64Model, "64-bit division model");
  zo2zori::Override(game::kRemU64, RemainderModel, "64-bit remainder model");
  zo2zori::Override(game::kCalloc, ZeroedAllocationModel, "zeroed allocation model");
  zo2zori::Override(game::kUngetc, PushBackModel, "push-back model");
  zo2zori::Override(kTextToSigned, TextToIntegerModel<true>, "text to signed model");
  zo2zori::Override(kTextToUnsigned, TextToIntegerModel<false>, "text to unsigned model");
  zo2zori::Override(kTextToDouble, TextToDoubleModel, "text to double model");
  zo2zori::Override(kStatus, StatusModel, "status model");
  zo2zori::Override(kKernelWrite, KernelWriteModel, "kernel write model");
  zo2zori::Override(kKernelRead, KernelReadModel, "kernel read model");
  zo2zori::Override(kKernelClose, KernelFailsModel, "kernel close model");
  zo2zori::Override(kKernelSeek, KernelFailsModel, "kernel seek model");
  zo2zori::Override(kHeapBreak, HeapBreakModel, "heap break model");
  zo2zori::Override(kTerminalTest, TerminalTestModel, "terminal test model");
}

// This library's own routines as stand-in models, for tests that look at one routine alone.
inline void UseModels() {
  zo2zori::Override(kDecodeChar, DecodeCharModel, "decode character model");
  zo2zori::Override(kLocale, LocaleModel, "locale model");
  zo2zori::Override(kMakeWritable, MakeWritableModel, "make writable model");
  zo2zori::Override(kMemChr, MemChrModel, "byte search model");
  zo2zori::Override(kGatheredWrite, GatheredWriteModel, "gathered write model");
  zo2zori::Override(game::kRemU64, RemainderModel, "64-bit remainder model");
  zo2zori::Override(game::kDivU64, DivideModel, "64-bit division model");
  zo2zori::Override(kIsInf, IsInfModel, "infinity test model");
  zo2zori::Override(game::kDoubleNanTest, IsNanModel, "NaN test model");
  zo2zori::Override(game::kCompare, CompareDoubleModel, "double compare model");
  zo2zori::Override(kExponentText, ExponentTextModel, "exponent text model");
  zo2zori::Override(game::kFloatDigits, FloatDigitsModel, "float-to-digits model");
}

}  // namespace zo2zori::testing::libc
