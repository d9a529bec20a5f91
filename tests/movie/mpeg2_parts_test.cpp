// The decoder's parts on their own: the code tables and lookups, the bit reader, the integer
// inverse DCT (the IEEE 1180 procedure, and its shortcuts against the full formulas), motion
// vector components and motion-compensated prediction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "host/movie/mpeg2_bit_reader.h"
#include "host/movie/mpeg2_idct.h"
#include "host/movie/mpeg2_motion.h"
#include "host/movie/mpeg2_tables.h"
#include "host/movie/mpeg2_vectors.h"

namespace zo2zori::testing {
namespace {

using namespace zo2zori::mpeg2;

// Pairs one code table's rows with the function that gives its lookup, so a single loop can hold
// each lookup against the rows it stands for. The name only labels failures.
struct Table {
  const char* name;
  const Vlc* rows;
  std::size_t count;
  const Lookup& (*lookup)();
};

// MacroblockType takes the picture type as an argument, while Table holds a function without
// parameters, so these four wrappers each fix one type.
const Lookup& TypeI() { return MacroblockType(1); }
const Lookup& TypeP() { return MacroblockType(2); }
const Lookup& TypeB() { return MacroblockType(3); }
const Lookup& TypeD() { return MacroblockType(4); }

// clang-format off
const Table kTables[] = {
    {"B-1", kAddressIncrement, 35, AddressIncrement}, {"B-2", kTypeI, 2, TypeI},
    {"B-3", kTypeP, 7, TypeP},                        {"B-4", kTypeB, 11, TypeB},
    {"D", kTypeD, 1, TypeD},                          {"B-9", kBlockPattern, 64, BlockPattern},
    {"B-10", kMotionCode, 17, MotionCode},            {"B-12", kDcLuminance, 12, DcLuminance},
    {"B-13", kDcChrominance, 12, DcChrominance},      {"B-14", kCoefficientsB14, 113, CoefficientsB14},
    {"B-15", kCoefficientsB15, 113, CoefficientsB15},
};
// clang-format on

TEST(CodeTables, EveryRowDecodesToItsValueWhateverFollowsAndNoCodeIsAPrefixOfAnother) {
  // The fixed seed makes the random tails the same on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.name);
    const Lookup& lookup = t.lookup();
    std::vector<i32> values;
    for (std::size_t i = 0; i < t.count; ++i) {
      const Vlc& row = t.rows[i];
      ASSERT_GE(row.length, 1);
      ASSERT_LE(row.length, 16);
      // A code must fit in its own length. A stray higher bit would be shifted out above the
      // 16-bit window below and make the test ask for the wrong entry.
      ASSERT_LT(u32{row.code}, 1u << row.length) << "row " << i;
      for (int trial = 0; trial < 32; ++trial) {
        // Lookups are asked with a 16-bit window whose top bits are the code. A 2-bit code 11
        // leaves 14 spare bits, so its windows run from 0xC000 to 0xFFFF, and each must give the
        // same length and value. A 16-bit code has no tail.
        const u32 spare = 16u - row.length;
        const u32 tail = spare ? random() & ((1u << spare) - 1) : 0;
        const u32 bits = (u32{row.code} << spare) | tail;
        EXPECT_EQ(lookup.LengthAt(bits), row.length) << "row " << i;
        EXPECT_EQ(lookup.ValueAt(bits), row.value) << "row " << i;
      }
      // Compares the first row.length bits of each other code with this one. Shorter codes are
      // skipped because that pair is tested when the roles are swapped. Equal lengths shift by
      // zero, so two identical codes fail as well.
      for (std::size_t j = 0; j < t.count; ++j) {
        if (i == j) continue;
        const Vlc& other = t.rows[j];
        if (other.length < row.length) continue;
        EXPECT_NE(u32{other.code} >> (other.length - row.length), u32{row.code})
            << "row " << i << " is a prefix of row " << j;
      }
      values.push_back(row.value);
    }
    // Sorting puts equal values side by side, which is all that adjacent_find can see. It returns
    // end() when no value occurs twice.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end()) << "a value twice";
  }
  // The value sets: increments 1 to 35, patterns 0 to 63, sizes and magnitudes 0 to n - 1.
  for (i32 v = 1; v <= 35; ++v) EXPECT_EQ(kAddressIncrement[v - 1].value, v);
  // Index and value must agree here because MotionBits takes the code for a magnitude straight
  // from kMotionCode[magnitude].
  for (i32 v = 0; v < 17; ++v) EXPECT_EQ(kMotionCode[v].value, v);
  for (i32 v = 0; v < 12; ++v) EXPECT_EQ(kDcLuminance[v].value, v);
}

TEST(CodeTables, CasesOfTheirDefinition) {
  // All-zero bits begin no code but the DC sizes' 00.
  for (const Table& t : kTables) {
    // Length 0 is the lookup's answer for a window that begins no code. In the two DC tables the
    // same window matches a two-bit code.
    const bool dc = t.rows == kDcLuminance || t.rows == kDcChrominance;
    EXPECT_EQ(t.lookup().LengthAt(0), dc ? 2 : 0) << t.name;
  }
  // The same two bits mean size 1 for luminance and size 0 for chrominance, so swapping the two
  // lookups would show here.
  EXPECT_EQ(DcLuminance().ValueAt(0), 1);
  EXPECT_EQ(DcChrominance().ValueAt(0), 0);
  EXPECT_EQ(AddressIncrement().LengthAt(1), 0);
  // Picture types outside 1 to 4 fall back to the table of type 1. Comparing addresses shows that
  // it is the same object and not a copy.
  EXPECT_EQ(&MacroblockType(0), &MacroblockType(1));
  EXPECT_EQ(&MacroblockType(7), &MacroblockType(1));
  EXPECT_EQ(MacroblockType(4).ValueAt(0x8000), kMbIntra);
  // The window differs from the one above in its first bit, 0 instead of 1, and the following ones
  // must not be taken for a code.
  EXPECT_EQ(MacroblockType(4).LengthAt(0x7FFF), 0);
  EXPECT_EQ(TypeP().ValueAt(0x8000), 10);      // "1"
  // The literal has seven digits, the six of the code and one zero of tail, so a shift by 9 fills
  // the window: 2 << 9 = 0x0400.
  EXPECT_EQ(TypeP().ValueAt(0b0000010u << 9), 17);  // "000001"
  EXPECT_EQ(TypeB().ValueAt(0b00010u << 11), 30);   // "00010"
  EXPECT_EQ(CoefficientsB14().ValueAt(0x8000), kEndOfBlock);  // 10
  EXPECT_EQ(CoefficientsB14().LengthAt(0x8000), 2);
  EXPECT_EQ(CoefficientsB14().ValueAt(0xC000), RunLevel(0, 1));  // 11
  // The bits 10 end a block in one coefficient table and are a coefficient in the other, so
  // decoding with the wrong table goes astray at once.
  EXPECT_EQ(CoefficientsB15().ValueAt(0x8000), RunLevel(0, 1));  // 10
  EXPECT_EQ(CoefficientsB15().ValueAt(0x6000), kEndOfBlock);     // 0110
  EXPECT_EQ(CoefficientsB15().LengthAt(0x6000), 4);
  EXPECT_EQ(MotionCode().LengthAt(0x8000), 1);
  EXPECT_EQ(MotionCode().ValueAt(0x8000), 0);
  // This code has 10 bits, so a shift by 16 - 10 = 6 aligns it to the top of the window.
  EXPECT_EQ(MotionCode().ValueAt(u32{kMotionCode[16].code} << 6), 16);
  EXPECT_EQ(MotionCode().LengthAt(u32{kMotionCode[16].code} << 6), 10);
  // Scans are permutations with the standard's beginnings; the scale as Table 7-6.
  for (const u8* scan : {kZigZag, kAlternate}) {
    // Counts how often each position occurs. With 64 entries, a repeated position leaves another
    // at zero, so 64 counts of exactly one prove a permutation.
    std::vector<int> seen(64, 0);
    for (int i = 0; i < 64; ++i) ++seen[scan[i]];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 64);
  }
  EXPECT_EQ(std::vector<int>(kZigZag, kZigZag + 6), (std::vector<int>{0, 1, 8, 16, 9, 2}));
  EXPECT_EQ(std::vector<int>(kAlternate, kAlternate + 6), (std::vector<int>{0, 8, 16, 24, 1, 9}));
  EXPECT_EQ(kNonLinearScale[9], 10);
  EXPECT_EQ(kNonLinearScale[31], 112);
  EXPECT_EQ(kDefaultIntraQuantNatural[63], 83);
}

// When this test runs alone, both threads may ask for the table before it exists. Each writes its
// own array element, and the joins come before the comparison, so the test itself adds no data
// race.
TEST(CodeTables, TwoThreadsShareOneLookupBuiltOnce) {
  const Lookup* seen[2] = {};
  std::thread a([&] { seen[0] = &CoefficientsB15(); });
  std::thread b([&] { seen[1] = &CoefficientsB15(); });
  a.join();
  b.join();
  EXPECT_EQ(seen[0], seen[1]);
}

TEST(BitReader, BitsPastTheEndReadAsZerosAndSetOverrun) {
  const u8 data[2] = {0xAB, 0xCD};
  BitReader r(data, 2);
  r.Skip(13);
  EXPECT_EQ(r.Read(8), 0b10100000u);  // the 3 remaining bits, then zeros
  EXPECT_TRUE(r.overrun);
  // The position stops at the end, 16, although 13 + 8 would be 21. Later reads therefore go on
  // giving zeros.
  EXPECT_EQ(r.bit_pos, 16u);
  EXPECT_EQ(r.Read(5), 0u);
  BitReader aligned(data, 2);
  EXPECT_EQ(aligned.Read(3), 0b101u);
  aligned.Align();
  EXPECT_EQ(aligned.bit_pos, 8u);
  // Only eight bits remain after aligning, so the window is 0xCD and then zeros. Peeking past the
  // end does not set overrun, as the check below shows. A decoder can thus look up a short last
  // code with a full window.
  EXPECT_EQ(aligned.Peek16(), 0xCD00u);
  EXPECT_FALSE(aligned.overrun);
  // Long ranges read through the wide path give the same bits.
  std::vector<u8> bytes(64);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<u8>(i * 37 + 11);
  BitReader wide(bytes.data(), bytes.size());
  // The step of 7 shares no factor with 8, so the start visits each of the eight offsets within a
  // byte. The bound keeps all 32 bits inside the buffer.
  for (std::size_t bit = 0; bit + 32 <= bytes.size() * 8; bit += 7) {
    // Peek does not advance the reader, so the position is set directly for each start.
    wide.bit_pos = bit;
    u32 expected = 0;
    for (int k = 0; k < 32; ++k) expected = (expected << 1) | ((bytes[(bit + k) / 8] >> (7 - (bit + k) % 8)) & 1);
    ASSERT_EQ(wide.Peek(32), expected) << bit;
  }
}

// ---- The inverse DCT ----------------------------------------------------------------------

// IEEE 1180-1990's pseudo-random generator (32-bit arithmetic).
struct Ieee1180Random {
  u32 randx;
  // The low bound is passed as a magnitude: Next(256, 255) scales to 0 up to just under 512,
  // truncates to 0..511 and subtracts 256, which gives -256..255. The state advances on each call,
  // so the order of calls decides the sequence.
  i32 Next(i32 low, i32 high) {
    randx = randx * 1103515245u + 12345u;
    const u32 i = randx & 0x7FFFFFFEu;
    const double x = static_cast<double>(i) / static_cast<double>(0x7FFFFFFF) * (low + high + 1);
    return static_cast<i32>(x) - low;
  }
};

// The separable DCT in double precision: forward (samples to coefficients) or inverse.
void ReferenceDct(const double in[64], double out[64], bool inverse) {
  // Built on the first call and kept, since the accuracy test calls this function many thousands
  // of times.
  static const auto basis = [] {
    std::vector<double> c(64);  // c[k * 8 + n] = C(k) cos((2n + 1) k pi / 16)
    for (int k = 0; k < 8; ++k) {
      for (int n = 0; n < 8; ++n)
        c[k * 8 + n] = (k == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * n + 1) * k * M_PI / 16);
    }
    return c;
  }();
  double tmp[64];
  for (int r = 0; r < 8; ++r) {  // along rows
    for (int j = 0; j < 8; ++j) {
      double sum = 0;
      // The basis is orthonormal, so the inverse is its transpose: the same table with frequency
      // and sample indices exchanged. The column pass below does the same.
      for (int i = 0; i < 8; ++i) sum += in[r * 8 + i] * (inverse ? basis[i * 8 + j] : basis[j * 8 + i]);
      tmp[r * 8 + j] = sum;
    }
  }
  for (int c = 0; c < 8; ++c) {  // along columns
    for (int j = 0; j < 8; ++j) {
      double sum = 0;
      for (int i = 0; i < 8; ++i) sum += tmp[i * 8 + c] * (inverse ? basis[i * 8 + j] : basis[j * 8 + i]);
      out[j * 8 + c] = sum;
    }
  }
}

// A raster block through one form of the block transform, back into the raster block.
void TransformBy(IdctForm form, i32* block) {
  alignas(32) i16 coefficients[64], samples[64];
  // The block transform takes its coefficients in column-major order but returns samples in raster
  // order, so only the input is rearranged. Values must fit in 16 bits, as the cast would
  // otherwise cut them.
  for (int p = 0; p < 64; ++p) coefficients[ColumnMajor(p)] = static_cast<i16>(block[p]);
  BlockIdctOf(form)(coefficients, samples);
  for (int p = 0; p < 64; ++p) block[p] = samples[p];
}

const IdctForm kForms[] = {IdctForm::kPlain, IdctForm::kSse41, IdctForm::kAvx2};

const char* FormName(IdctForm form) {
  return form == IdctForm::kPlain ? "plain" : form == IdctForm::kSse41 ? "SSE4.1" : "AVX2";
}

// Random pixels go through the exact forward transform and are rounded to integer coefficients.
// Both the exact inverse and the form under test then transform these, and the differences are
// gathered for each of the 64 positions.
TEST(InverseDct, EveryFormMeetsTheIeee1180Accuracy) {
  for (const IdctForm form : kForms) {
    // Running instructions that the processor lacks would end the whole test program, so such a
    // form is noted and passed over.
    if (!IdctFormAvailable(form)) {
      std::printf("[ note ] this processor has no %s: that form is not run\n", FormName(form));
      continue;
    }
    SCOPED_TRACE(FormName(form));
    struct Range {
      i32 low, high;
    };
    for (const Range range : {Range{256, 255}, Range{5, 5}, Range{300, 300}}) {
      for (const int sign : {1, -1}) {
        SCOPED_TRACE(::testing::Message() << "range -" << range.low << ".." << range.high << " sign " << sign);
        // Seeding anew for each range and sign gives the run with sign -1 the exact negatives of
        // the pixels of the run before it.
        Ieee1180Random random{1};
        double error_sum[64] = {}, square_sum[64] = {};
        int peak = 0;
        constexpr int kBlocks = 10000;
        for (int n = 0; n < kBlocks; ++n) {
          double pixels[64], coefficients[64], exact[64];
          for (double& p : pixels) p = random.Next(range.low, range.high) * sign;
          ReferenceDct(pixels, coefficients, false);
          i32 block[64];
          double rounded[64];
          for (int k = 0; k < 64; ++k) {
            // Rounds to the nearest integer, halves upwards, and limits to the 12-bit coefficient
            // range. The reference inverse gets these same rounded values, so the error measured
            // is that of the inverse transform alone.
            const double c = std::clamp(std::floor(coefficients[k] + 0.5), -2048.0, 2047.0);
            block[k] = static_cast<i32>(c);
            rounded[k] = c;
          }
          ReferenceDct(rounded, exact, true);
          TransformBy(form, block);
          for (int k = 0; k < 64; ++k) {
            // The reference is rounded and limited to -256..255 like the output of the form under
            // test, so both sides are integers and a difference of 1 is the smallest possible.
            const double reference = std::clamp(std::floor(exact[k] + 0.5), -256.0, 255.0);
            const double e = block[k] - reference;
            peak = std::max(peak, static_cast<int>(std::abs(e)));
            error_sum[k] += e;
            square_sum[k] += e * e;
          }
        }
        double overall_error = 0, overall_square = 0, worst_mse = 0, worst_mean = 0;
        for (int k = 0; k < 64; ++k) {
          overall_error += error_sum[k];
          overall_square += square_sum[k];
          worst_mse = std::max(worst_mse, square_sum[k] / kBlocks);
          worst_mean = std::max(worst_mean, std::abs(error_sum[k]) / kBlocks);
        }
        // No single sample may be off by more than one. The next limits bound the mean square
        // error, at the worst position and overall, and the last two bound the signed mean, where
        // opposite errors cancel and only a steady bias remains.
        EXPECT_LE(peak, 1);
        EXPECT_LE(worst_mse, 0.06);
        EXPECT_LE(overall_square / (64.0 * kBlocks), 0.02);
        EXPECT_LE(worst_mean, 0.015);
        EXPECT_LE(std::abs(overall_error) / (64.0 * kBlocks), 0.0015);
      }
    }
    // A block without coefficients must give exact zeros, with no rounding offset left over.
    i32 zero[64] = {};
    TransformBy(form, zero);
    for (i32 v : zero) EXPECT_EQ(v, 0);
  }
}

// The SIMD forms of the block transform against the plain one, word for word: sparse and dense
// blocks, extreme (damaged) coefficients that drive the products towards their limits, and
// blocks of one coefficient everywhere.
TEST(InverseDct, SimdFormsGiveThePlainFormWordForWord) {
  std::mt19937 random(11);
  // An ASSERT inside this lambda returns from the lambda only, so after a mismatch the loops below
  // carry on with the next block.
  const auto compare = [](const i16* coefficients, const char* what, int n) {
    alignas(32) i16 plain[64], other[64];
    BlockIdctOf(IdctForm::kPlain)(coefficients, plain);
    for (const IdctForm form : {IdctForm::kSse41, IdctForm::kAvx2}) {
      if (!IdctFormAvailable(form)) continue;
      // Fills the output with 0x5555, which is 21845 and far from any sample value, so a sample
      // that a form fails to write shows up as a mismatch.
      std::memset(other, 0x55, sizeof other);
      BlockIdctOf(form)(coefficients, other);
      for (int p = 0; p < 64; ++p)
        ASSERT_EQ(other[p], plain[p]) << FormName(form) << " " << what << " " << n << " at " << p;
    }
  };
  for (int n = 0; n < 50000; ++n) {
    alignas(32) i16 coefficients[64] = {};
    // Five kinds in turn: 1, 3 or 12 scattered coefficients, a full block of mixed values, and a
    // full block at the limits. Scattered positions may coincide, so a sparse block can hold fewer
    // than its count.
    const int kind = n % 5;
    const int count = kind == 0 ? 1 : kind == 1 ? 3 : kind == 2 ? 12 : 64;
    for (int k = 0; k < count; ++k) {
      const int pos = kind >= 3 ? k : static_cast<int>(random() % 64);
      i32 v;
      if (kind == 4) {
        v = random() % 2 ? 2047 : -2048;  // every coefficient at a limit
      } else {
        // One value in eight is at a limit; the others lie in -512..511.
        v = random() % 8 == 0 ? (random() % 2 ? 2047 : -2048) : static_cast<i32>(random() % 1024) - 512;
      }
      coefficients[pos] = static_cast<i16>(v);
    }
    compare(coefficients, "random block", n);
  }
  for (int p = 0; p < 64; ++p) {
    for (const i16 v : {i16{2047}, i16{-2048}, i16{1}, i16{-1}}) {
      alignas(32) i16 coefficients[64] = {};
      coefficients[p] = v;
      compare(coefficients, "single coefficient at", p);
    }
  }
  EXPECT_EQ(IdctFormAvailable(SelectedIdctForm()), true);
  // Beyond being available, the selected form must be a SIMD one, so this expectation holds only
  // on a processor that offers SSE4.1 or AVX2.
  EXPECT_NE(SelectedIdctForm(), IdctForm::kPlain);
}

TEST(InverseDct, ShortcutsGiveTheFullFormulas) {
  std::mt19937 random(3);
  for (int n = 0; n < 20000; ++n) {
    i32 block[64] = {};
    const int kind = n % 4;
    const int count = kind == 0 ? 1 : kind == 1 ? 3 : kind == 2 ? 12 : 64;
    for (int k = 0; k < count; ++k) {
      const int pos = kind == 3 ? k : static_cast<int>(random() % 64);
      const bool extreme = random() % 8 == 0;
      block[pos] = extreme ? (random() % 2 ? 2047 : -2048) : static_cast<i32>(random() % 1024) - 512;
    }
    // Flipping the lowest bit turns a zero last coefficient into 1. Such a block is nearly empty
    // yet has a value in its last row and column, where a shortcut that looks for zeros could go
    // wrong.
    if (kind == 1) block[63] ^= 1;  // a mismatch-controlled block
    i32 fast[64], full[64];
    // Both transforms work in place, so each needs its own copy of the block.
    std::memcpy(fast, block, sizeof block);
    std::memcpy(full, block, sizeof block);
    InverseDct(fast);
    InverseDctFull(full);
    ASSERT_EQ(0, std::memcmp(fast, full, sizeof fast)) << "block " << n;
  }
  // With only the first coefficient set the result is flat, so one sample value stands for the
  // whole block. The loop tries all 4096 values of the 12-bit range.
  for (i32 c0 = -2048; c0 <= 2047; ++c0) {
    i32 full[64] = {c0};
    InverseDctFull(full);
    for (i32 v : full) ASSERT_EQ(v, InverseDctDcSample(c0)) << c0;
  }
  // Extreme blocks of alternating signs: the results stay in range.
  i32 wild[64];
  // 7k and k leave the same remainder on division by 3, so every third coefficient is 2047 and the
  // two between are -2048.
  for (int k = 0; k < 64; ++k) wild[k] = (k * 7 % 3 == 0) ? 2047 : -2048;
  InverseDct(wild);
  for (i32 v : wild) {
    EXPECT_GE(v, -256);
    EXPECT_LE(v, 255);
  }
}

// ---- Motion vectors -----------------------------------------------------------------------

// Bits for one motion vector component with a positive or negative delta.
std::vector<u8> MotionBits(i32 magnitude, bool negative, u32 residual, int r_size) {
  // Bits gather at the low end, the first one written ending up highest. The 64-bit store suffices
  // for up to 48 bits plus the padding added below.
  u64 bits = 0;
  int count = 0;
  const auto put = [&](u32 v, int n) {
    bits = (bits << n) | v;
    count += n;
  };
  put(kMotionCode[magnitude].code, kMotionCode[magnitude].length);
  // A zero magnitude is the code alone. Other magnitudes take a sign bit, 1 for negative, and then
  // a residual if r_size is not zero.
  if (magnitude) put(negative, 1);
  if (magnitude && r_size) put(residual, r_size);
  // Rounds up to whole bytes and adds two zero bytes, so the reader can look ahead of the last
  // code. Four bits give three bytes, and the shift of 24 - 4 = 20 then brings the first bit to
  // the top.
  std::vector<u8> out((count + 7) / 8 + 2, 0);
  bits <<= (out.size() * 8 - count);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<u8>(bits >> (8 * (out.size() - 1 - i)));
  return out;
}

TEST(MotionVectors, WrapFieldPredictorsAndFullPel) {
  {  // f_code 1: a predictor of 15 plus a delta of 2 wraps to -15.
    const auto bits = MotionBits(2, false, 0, 0);
    BitReader r(bits.data(), bits.size());
    i32 predictor = 15;
    // The arguments after the predictor are the f_code, the full-pel flag and the field-vertical
    // flag. With f_code 1 vectors lie in -16..15, a span of 32, so 15 + 2 = 17 becomes 17 - 32 =
    // -15.
    EXPECT_EQ(DecodeMvComponent(r, &predictor, 1, false, false), -15);
    EXPECT_EQ(predictor, -15);
  }
  {  // Field vertical: the frame-unit predictor 10 predicts 5; 6 is stored as 12.
    const auto bits = MotionBits(1, false, 0, 0);
    BitReader r(bits.data(), bits.size());
    i32 predictor = 10;
    // The predictor is halved to 5 and the delta of 1 makes 6. It is stored doubled so that it
    // stays in frame units for the next vector.
    EXPECT_EQ(DecodeMvComponent(r, &predictor, 1, false, true), 6);
    EXPECT_EQ(predictor, 12);
  }
  {  // MPEG-1 full pel: 3 comes back as 6, the predictor keeps 3.
    const auto bits = MotionBits(3, false, 0, 0);
    BitReader r(bits.data(), bits.size());
    i32 predictor = 0;
    EXPECT_EQ(DecodeMvComponent(r, &predictor, 1, true, false), 6);
    EXPECT_EQ(predictor, 3);
  }
  {  // f_code 3 (r_size 2): magnitude 3, residual 2, negative: -((2 << 2) + 2 + 1) = -11.
    const auto bits = MotionBits(3, true, 2, 2);
    BitReader r(bits.data(), bits.size());
    i32 predictor = 4;
    // The predictor 4 plus the delta of -11 gives -7, well within the wider range of f_code 3, so
    // nothing wraps.
    EXPECT_EQ(DecodeMvComponent(r, &predictor, 3, false, false), -7);
  }
  {  // No valid code: nothing consumed, the predictor unchanged.
    const u8 zeros[4] = {};
    BitReader r(zeros, 4);
    i32 predictor = 9;
    EXPECT_EQ(DecodeMvComponent(r, &predictor, 2, false, false), 9);
    EXPECT_EQ(r.bit_pos, 0u);
  }
  i32 x, y;
  // The vector is multiplied by the third argument and halved. The fourth argument corrects y
  // only, and the next two are added to x and y: 4 * 1 / 2 = 2 for x, and 2 - 1 = 1 for y.
  DualPrimeDerived(4, 4, 1, -1, 0, 0, &x, &y);  // top field, top field first
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 1);
  DualPrimeDerived(4, 4, 3, 1, 0, 0, &x, &y);  // bottom field
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 7);
  DualPrimeDerived(-3, -1, 3, 1, 1, -1, &x, &y);
  // The shift rounds down, not towards zero: -4.5 becomes -5.
  EXPECT_EQ(x, -5 + 1);  // (-9) >> 1 = -5
  EXPECT_EQ(y, -2 + 1 - 1);
}

// ---- Motion-compensated prediction --------------------------------------------------------

// The prediction formula sample by sample, as an independent model.
int ModelSample(const std::vector<u8>& plane, int width, int height, int step, int parity, int line, int x) {
  // The last line is counted within the field. For height 32, step 2 and parity 1 it is (32 - 1 -
  // 1) / 2 = 15, which is frame row 31.
  const int last = (height - 1 - parity) / step;
  // Clamping the line in field units repeats the edge line of the same parity; clamping the frame
  // row instead could pick a line of the other field.
  line = std::clamp(line, 0, last);
  x = std::clamp(x, 0, width - 1);
  return plane[(parity + step * line) * width + x];
}

TEST(MotionCompensation, FastAndEdgePathsFollowTheFormula) {
  const int width = 48, height = 32;
  std::vector<u8> src(width * height);
  std::mt19937 random(5);
  for (u8& v : src) v = static_cast<u8>(random());
  for (int trial = 0; trial < 4000; ++trial) {
    const int bw = trial % 2 ? 16 : 8;
    // Gives steps 1, 1, 2 in turn, so one trial in three predicts from a single field.
    const int step = 1 + trial % 3 / 2;
    const int parity = step == 2 ? static_cast<int>(random() % 2) : 0;
    const int bh = step == 2 ? 8 : 16;
    const int x = static_cast<int>(random() % (width - bw + 1)) & ~7;
    const int y = static_cast<int>(random() % 2) * (step == 2 ? 8 : 16);
    const int mv_x = static_cast<int>(random() % 61) - 30, mv_y = static_cast<int>(random() % 61) - 30;
    const bool average = random() % 3 == 0;
    std::vector<u8> dst(width * height), expected;
    // Random contents give averaging something to blend with and reveal any write outside the
    // block, because the whole plane is compared at the end.
    for (u8& v : dst) v = static_cast<u8>(random());
    expected = dst;
    PredictPlane(src.data(), width, height, width, x, y, bw, bh, mv_x, mv_y, step, parity, dst.data(), width, step,
                 parity, average);
    // Vectors are in half samples. The shift rounds down and the low bit adds the half: -3 gives
    // -2 and a half, which is -1.5.
    const int ix = x + (mv_x >> 1), iy = y + (mv_y >> 1), hx = mv_x & 1, hy = mv_y & 1;
    for (int r = 0; r < bh; ++r) {
      for (int c = 0; c < bw; ++c) {
        const auto s = [&](int l, int col) { return ModelSample(src, width, height, step, parity, l, col); };
        const int a = s(iy + r, ix + c), b = s(iy + r, ix + c + 1), d = s(iy + r + 1, ix + c),
                  e = s(iy + r + 1, ix + c + 1);
        const int p = hx && hy ? (a + b + d + e + 2) >> 2 : hx ? (a + b + 1) >> 1 : hy ? (a + d + 1) >> 1 : a;
        u8& out = expected[(parity + step * (y + r)) * width + x + c];
        out = static_cast<u8>(average ? (p + out + 1) >> 1 : p);
      }
    }
    ASSERT_EQ(dst, expected) << "trial " << trial;
  }
}

PlanarFrame FlatFrame(u32 width, u32 height, u8 luma, u8 chroma) {
  PlanarFrame f;
  f.Allocate(width, height);
  std::fill(f.y.begin(), f.y.end(), luma);
  std::fill(f.cb.begin(), f.cb.end(), chroma);
  std::fill(f.cr.begin(), f.cr.end(), chroma);
  return f;
}

TEST(MotionCompensation, CasesOfThePrediction) {
  PlanarFrame ref = FlatFrame(64, 64, 0, 0);
  for (u32 r = 0; r < 64; ++r) {
    // The cast wraps large sums, but neighbouring rows still differ by 4 and neighbouring columns
    // by 1, so a wrong position changes the sample.
    for (u32 c = 0; c < 64; ++c) ref.y[r * 64 + c] = static_cast<u8>(r * 4 + c);
  }
  for (u32 r = 0; r < 32; ++r) {
    for (u32 c = 0; c < 32; ++c) ref.cb[r * 32 + c] = static_cast<u8>(c * 8);
  }
  PlanarFrame dst = FlatFrame(64, 64, 7, 7);
  // (-1, -1) at the top-left: the corner sample is the reference's corner.
  PredictMacroblock(ref, dst, 0, 0, 0, 16, -1, -1, 1, 0, 1, 0, false, false);
  // The half-sample average reads rows and columns -1 and 0. All four clamp to the corner, so
  // their mean is the corner itself.
  EXPECT_EQ(dst.y[0], ref.y[0]);
  // 100 lines below the last line: every row from the last line.
  PredictMacroblock(ref, dst, 1, 1, 0, 16, 0, 200, 1, 0, 1, 0, false, false);
  for (int r = 16; r < 32; ++r) EXPECT_EQ(dst.y[r * 64 + 16], ref.y[63 * 64 + 16]);
  // Luma mv_x 3 gives chroma 1 (a half sample), -3 gives -1.
  PredictMacroblock(ref, dst, 1, 0, 0, 16, 3, 0, 1, 0, 1, 0, false, false);
  // Macroblock column 1 starts at chroma column 8, so this is (64 + 72 + 1) >> 1 = 68.
  EXPECT_EQ(dst.cb[0 * 32 + 8], (ref.cb[8] + ref.cb[9] + 1) >> 1);
  PredictMacroblock(ref, dst, 1, 0, 0, 16, -3, 0, 1, 0, 1, 0, false, false);
  // Halving the vector must round towards zero. -3 becomes -1, half a sample to the left, giving
  // (56 + 64 + 1) >> 1 = 60; a shift would give -2, a whole sample, and 56.
  EXPECT_EQ(dst.cb[0 * 32 + 8], (ref.cb[7] + ref.cb[8] + 1) >> 1);
  // Bidirectional 10 and 13 give 12; half samples over 10, 11, 12, 13 give 12.
  PlanarFrame ten = FlatFrame(16, 16, 10, 10), thirteen = FlatFrame(16, 16, 13, 13), out = FlatFrame(16, 16, 0, 0);
  PredictMacroblock(ten, out, 0, 0, 0, 16, 0, 0, 1, 0, 1, 0, false, false);
  // The first prediction is written and the second is averaged onto it, as the average flag asks:
  // (10 + 13 + 1) >> 1 = 12. The order of the two calls matters.
  PredictMacroblock(thirteen, out, 0, 0, 0, 16, 0, 0, 1, 0, 1, 0, true, false);
  EXPECT_EQ(out.y[5], 12);
  const u8 quad[4] = {10, 11, 12, 13};
  u8 one = 0;
  // A single sample from a 2x2 plane at half positions both ways: (10 + 11 + 12 + 13 + 2) >> 2 =
  // 12.
  PredictPlane(quad, 2, 2, 2, 0, 0, 1, 1, 1, 1, 1, 0, &one, 1, 1, 0, false);
  EXPECT_EQ(one, 12);
  // Field prediction in a frame picture, row 2: top field rows 32, 34 ... 46, bottom 33 ... 47.
  PlanarFrame marks = FlatFrame(64, 64, 0, 0), field = FlatFrame(64, 64, 1, 1);
  PredictMacroblock(field, marks, 0, 2, 0, 8, 0, 0, 2, 0, 2, 0, false, false);
  for (int r = 0; r < 64; ++r) EXPECT_EQ(marks.y[r * 64], (r >= 32 && r < 48 && r % 2 == 0) ? 1 : 0) << r;
  // A bottom-field picture's macroblock at row 1 writes rows 33, 35 ... 63.
  PlanarFrame bottom = FlatFrame(64, 64, 0, 0);
  PredictMacroblock(field, bottom, 0, 1, 0, 16, 0, 0, 2, 1, 2, 1, false, true);
  for (int r = 0; r < 64; ++r) EXPECT_EQ(bottom.y[r * 64], (r >= 33 && r % 2 == 1) ? 1 : 0) << r;
  // A field picture of a frame with 13 macroblock rows: the last field row writes nothing past
  // the planes (208 rows, not 224).
  PlanarFrame odd = FlatFrame(16, 208, 0, 0), odd_ref = FlatFrame(16, 208, 9, 9);
  PredictMacroblock(odd_ref, odd, 0, 6, 0, 16, 0, 0, 2, 1, 2, 1, false, true);
  EXPECT_EQ(odd.y.size(), 16u * 208);
  EXPECT_EQ(odd.y[207 * 16], 9);
  EXPECT_EQ(odd.y[206 * 16], 0);
}

}  // namespace
}  // namespace zo2zori::testing
