// What the tests of the guest C library (generated/guest/lifted_022/) lay around the functions
// under test:
//
//  - the game data the library reads by address, built from the descriptions' stated indexing:
//    the state-record word, the conversion table of the format engine (each character sent to
//    the handler the handler table says serves it), its padding, digit, special-value and
//    null-pointer texts, the locale record with its decimal-point text, an empty allocator;
//  - host models of the routines the library calls that belong to other slices (the soft-double
//    tests and compare, the 64-bit divisions, the text decoder, the byte search, the gathered
//    write, the float-to-digits step and the exponent writer), written from those routines'
//    contracts. UseModels() installs them as overrides, without recording, for the long chain
//    tests; the StandIns of a test can run the same functions as behaviours.
//
// The float-to-digits model takes its digits from the host C library's correctly rounded
// conversions ("%.*e" and "%.*f"), shaped as the contract gives them: digits without a point,
// the value 0.d1d2... x 10^exponent, trailing zeros up to the full length except for g and G
// without '#', and the zero value as the digit '0' with exponent 1.
#pragma once

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::libc {

// ---- addresses ----

constexpr u32 kReentWord = 0x430abc;
constexpr u32 kReent = 0x00700000;  // where the tests put the state record (748 bytes)
constexpr u32 kMbMaxWord = 0x430f18;
constexpr u32 kKernelErrno = 0x4416d0;
constexpr u32 kConversionTable = 0x43caa0;
constexpr u32 kBlanks = 0x43ca00, kZeros = 0x43ca10, kInfinityText = 0x43ca20, kNanText = 0x43ca28,
              kLowerDigits = 0x43ca30, kNullText = 0x43ca48, kUpperDigits = 0x43ca50, kZeroDigit = 0x43ca88,
              kPointText = 0x43ca90;
constexpr u32 kLocaleRecord = 0x43d1e8;
constexpr u32 kDecimalPointText = 0x43d200;
constexpr u32 kDigitScratch = 0x01D00000;  // where the float-to-digits model leaves its digits

// The library's routines.
constexpr u32 kStreamSetUp = 0x29d2d8, kGroupAlloc = 0x29d330, kFindStream = 0x29d3a0, kCleanUp = 0x29d480,
              kFlushAll = 0x29d490, kStdSetUp = 0x29d4a0, kWalk = 0x29d530, kExtendTop = 0x29d5c8,
              kMalloc = 0x29d820, kMemCopy = 0x29df98, kMemFill = 0x29e048, kLock = 0x29e108, kUnlock = 0x29e110,
              kPrintReent = 0x29e118, kPrint = 0x29e158, kSeed = 0x29e1a8, kRand = 0x29e1b8, kSbrk = 0x29e1e8,
              kPrintBufferReent = 0x29e248, kPrintBuffer = 0x29e2b0, kNoInput = 0x29e320, kScanString = 0x29e328,
              kDescRead = 0x29e3b0, kDescWrite = 0x29e418, kDescSeek = 0x29e498, kDescClose = 0x29e500,
              kStrCat = 0x29e520, kStrCmp = 0x29e64c, kStrCpy = 0x29e790, kStrLen = 0x29e8a4, kStrNCmp = 0x29e9e0,
              kStrNCpy = 0x29eb98, kGatherFlush = 0x29ed58, kUnbuffered = 0x29eda0, kWrapper = 0x29ee58,
              kEngine = 0x29eed0;
// Routines of other slices.
constexpr u32 kIsNan = 0x299a50, kDivide64 = 0x29aee0, kRemainder64 = 0x29b4b0, kCompareDouble = 0x29c3e8,
              kFloatDigits = 0x2a03e8, kExponentText = 0x2a0598, kScanEngine = 0x2a0678, kDescWriteOp = 0x2a12e0,
              kMakeWritable = 0x2a1340, kDescCloseOp = 0x2a1470, kFlushStream = 0x2a28b0, kRelease = 0x2a2ad8,
              kGatheredWrite = 0x2a2f68, kLocale = 0x2a3408, kDescSeekOp = 0x2a3430, kDecodeChar = 0x2a35e0,
              kMemChr = 0x2a361c, kDescReadOp = 0x2a4820, kIsInf = 0x2a4a18, kHeapBreak = 0x283758;

// ---- small register helpers ----

inline u32 Low(const lifted::Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); }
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
  for (int ch = 0x20; ch <= 0x78; ++ch) Put32(kConversionTable + 4 * (ch - 0x20), EngineHandler(static_cast<char>(ch)));
  PutBytes(kBlanks, std::vector<u8>(16, ' '));
  PutBytes(kZeros, std::vector<u8>(16, '0'));
  PutString(kInfinityText, "inf");
  PutString(kNanText, "nan");
  PutBytes(kLowerDigits, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'});
  PutString(kNullText, "(null)");
  PutBytes(kUpperDigits, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'});
  PutString(kZeroDigit, "0");
  PutString(kPointText, ".");
  Put32(kLocaleRecord, kDecimalPointText);
  PutString(kDecimalPointText, ".");
  Put32(kMbMaxWord, 1);
}

// The state record at kReent, named by the word at 0x430abc; streams not yet set up.
inline void PutReent() {
  PutBytes(kReent, std::vector<u8>(748, 0));
  Put32(kReentWord, kReent);
}

// The allocator's initialised data: every bin empty, the top at bin 0's pseudo-chunk (size 0),
// no last remainder, the break base -1, no padding, nothing counted.
inline void PutEmptyAllocator() {
  for (u32 i = 0; i < 128; ++i) {
    Put32(0x430ac8 + 8 * i, 0x430ac0 + 8 * i);
    Put32(0x430acc + 8 * i, 0x430ac0 + 8 * i);
  }
  Put32(0x430ac4, 0);           // block map
  Put32(0x430ac8, 0x430ac0);    // top
  Put64(0x430ed0, 0);           // top padding
  Put32(0x430ed8, 0xffffffffu); // break base
  Put64(0x430ee0, 0);
  Put64(0x430ee8, 0);
  Put32(0x430ef0, 0);
}

// ---- models of other slices' routines (plain host functions, usable as overrides) ----

inline double AsDouble(u64 bits) { return std::bit_cast<double>(bits); }

// 0x2a35e0: one character of single-byte text.
inline void DecodeCharModel(lifted::Context& c) {
  u32 where = Low(c, lifted::kA1);
  const u32 text = Low(c, lifted::kA2);
  if (where == 0) where = Low(c, lifted::kSp) - 16;
  if (text == 0) return SetWord(c, lifted::kV0, 0);
  if (Low(c, lifted::kA3) == 0) return SetWord(c, lifted::kV0, 0xffffffffu);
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
  const u32 start = Low(c, lifted::kA0);
  const u8 byte = static_cast<u8>(c.gpr[lifted::kA1]);
  const u32 length = Low(c, lifted::kA2);
  for (u32 i = 0; i < length; ++i) {
    if (Get8(start + i) == byte) return SetWord(c, lifted::kV0, start + i);
  }
  SetWord(c, lifted::kV0, 0);
}

// 0x2a2f68: writes every piece of the gathered-output record a1 at the stream's pos (the string
// streams of the buffer front ends), advancing pos; v0 = 0.
inline void GatheredWriteModel(lifted::Context& c) {
  const u32 stream = Low(c, lifted::kA0);
  const u32 record = Low(c, lifted::kA1);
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
  const i32 exponent = static_cast<i32>(Low(c, lifted::kA1));
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%c%c%02d", static_cast<char>(c.gpr[lifted::kA2]),
                              exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  PutBytes(Low(c, lifted::kA0), std::vector<u8>(text, text + n));
  SetWord(c, lifted::kV0, static_cast<u32>(n));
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
    std::snprintf(text.data(), text.size(), "%.*f", p, value);
    std::string all;
    int integer_digits = 0;
    bool point = false;
    for (const char* q = text.data(); *q != 0; ++q) {
      if (*q == '.') {
        point = true;
      } else {
        all += *q;
        if (!point) ++integer_digits;
      }
    }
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
  Put8(Low(c, lifted::kT0), bits >> 63 != 0 ? '-' : 0);
  const FloatDigits d = MakeFloatDigits(std::fabs(AsDouble(bits)), static_cast<i32>(Low(c, lifted::kA2)),
                                        static_cast<char>(c.gpr[lifted::kT2]), (c.gpr[lifted::kA3] & 1) != 0);
  PutString(kDigitScratch, d.digits);
  Put32(Low(c, lifted::kT1), static_cast<u32>(d.exponent));
  Put32(Low(c, lifted::kT3), static_cast<u32>(d.count));
  SetWord(c, lifted::kV0, kDigitScratch);
}

// Every model above as an override (no recording).
inline void UseModels() {
  zo2zori::Override(kDecodeChar, DecodeCharModel, "decode character model");
  zo2zori::Override(kLocale, LocaleModel, "locale model");
  zo2zori::Override(kMakeWritable, MakeWritableModel, "make writable model");
  zo2zori::Override(kMemChr, MemChrModel, "byte search model");
  zo2zori::Override(kGatheredWrite, GatheredWriteModel, "gathered write model");
  zo2zori::Override(kRemainder64, RemainderModel, "64-bit remainder model");
  zo2zori::Override(kDivide64, DivideModel, "64-bit division model");
  zo2zori::Override(kIsInf, IsInfModel, "infinity test model");
  zo2zori::Override(kIsNan, IsNanModel, "NaN test model");
  zo2zori::Override(kCompareDouble, CompareDoubleModel, "double compare model");
  zo2zori::Override(kExponentText, ExponentTextModel, "exponent text model");
  zo2zori::Override(kFloatDigits, FloatDigitsModel, "float-to-digits model");
}

}  // namespace zo2zori::testing::libc
