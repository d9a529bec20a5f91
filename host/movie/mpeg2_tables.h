// The MPEG-2 variable-length code tables (ISO/IEC 13818-2 Annex B, with the MPEG-1 additions of
// ISO/IEC 11172-2), the direct 16-bit lookups built from them with their short 10-bit forms, the
// two coefficient scans, the non-linear quantiser scale and the default intra matrix. Both movie
// decoders read their codes through this one component: the IPU model and the host MPEG-2 decoder
// share the same lookups.
//
// Decoding one code: peek the next 16 bits of the stream, most significant bit first; `length`
// at that index is the code's length (0: the bits begin no code of the table), `value` at the
// same index its meaning; consume `length` bits, then read what follows the code (sign bits,
// escape payloads), which the tables leave out.
#pragma once

#include <cstddef>
#include <memory>

#include "zo2zori/types.h"

namespace zo2zori::mpeg2 {

// One code: `code` holds its `length` bits right-aligned, the first stream bit most significant.
struct Vlc {
  u16 code;
  u8 length;  // 1 to 16
  i32 value;
};

// A direct lookup over the next 16 stream bits. Built once, never copied (only moved).
class Lookup {
 public:
  static constexpr std::size_t kEntries = 65536;

  Lookup();
  Lookup(Lookup&&) noexcept = default;
  Lookup& operator=(Lookup&&) noexcept = default;
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;

  // The code length the 16 bits `bits` begin with, 0 for none.
  u8 LengthAt(u32 bits) const { return length_[bits]; }
  // That code's value, 0 where the length is 0.
  i32 ValueAt(u32 bits) const { return value_[bits]; }

  const u8* length() const { return length_.get(); }
  const i32* value() const { return value_.get(); }

 private:
  template <std::size_t N>
  friend Lookup Build(const Vlc (&rows)[N]);
  void Fill(const Vlc* rows, std::size_t count);

  std::unique_ptr<u8[]> length_;
  std::unique_ptr<i32[]> value_;
};

// A new lookup from a table of N rows; a later row overwrites an earlier one where prefixes
// overlap (the standard's tables are prefix-free, so none does).
template <std::size_t N>
Lookup Build(const Vlc (&rows)[N]) {
  Lookup lookup;
  lookup.Fill(rows, N);
  return lookup;
}

// Macroblock flags: the value of the macroblock_type tables.
inline constexpr i32 kMbIntra = 1;
inline constexpr i32 kMbPattern = 2;
inline constexpr i32 kMbBackward = 4;
inline constexpr i32 kMbForward = 8;
inline constexpr i32 kMbQuant = 16;

// Values of the address increment table beyond the increments 1 to 33.
inline constexpr i32 kAddressStuffing = 34;
inline constexpr i32 kAddressEscape = 35;
// Values of the coefficient tables besides run * 256 + level.
inline constexpr i32 kCoefficientEscape = -1;
inline constexpr i32 kEndOfBlock = -2;

// Table B-1 with MPEG-1's macroblock_stuffing.
// clang-format off
inline constexpr Vlc kAddressIncrement[35] = {
    {0b1, 1, 1},           {0b011, 3, 2},          {0b010, 3, 3},          {0b0011, 4, 4},
    {0b0010, 4, 5},        {0b00011, 5, 6},        {0b00010, 5, 7},        {0b0000111, 7, 8},
    {0b0000110, 7, 9},     {0b00001011, 8, 10},    {0b00001010, 8, 11},    {0b00001001, 8, 12},
    {0b00001000, 8, 13},   {0b00000111, 8, 14},    {0b00000110, 8, 15},    {0b0000010111, 10, 16},
    {0b0000010110, 10, 17}, {0b0000010101, 10, 18}, {0b0000010100, 10, 19}, {0b0000010011, 10, 20},
    {0b0000010010, 10, 21}, {0b00000100011, 11, 22}, {0b00000100010, 11, 23}, {0b00000100001, 11, 24},
    {0b00000100000, 11, 25}, {0b00000011111, 11, 26}, {0b00000011110, 11, 27}, {0b00000011101, 11, 28},
    {0b00000011100, 11, 29}, {0b00000011011, 11, 30}, {0b00000011010, 11, 31}, {0b00000011001, 11, 32},
    {0b00000011000, 11, 33}, {0b00000001111, 11, kAddressStuffing},
    {0b00000001000, 11, kAddressEscape},
};
// clang-format on

// Tables B-2 (I), B-3 (P), B-4 (B) and MPEG-1's D-picture table.
inline constexpr Vlc kTypeI[2] = {{0b1, 1, kMbIntra}, {0b01, 2, kMbQuant | kMbIntra}};
inline constexpr Vlc kTypeP[7] = {
    {0b1, 1, kMbForward | kMbPattern},
    {0b01, 2, kMbPattern},
    {0b001, 3, kMbForward},
    {0b00011, 5, kMbIntra},
    {0b00010, 5, kMbQuant | kMbForward | kMbPattern},
    {0b00001, 5, kMbQuant | kMbPattern},
    {0b000001, 6, kMbQuant | kMbIntra},
};
inline constexpr Vlc kTypeB[11] = {
    {0b10, 2, kMbForward | kMbBackward},
    {0b11, 2, kMbForward | kMbBackward | kMbPattern},
    {0b010, 3, kMbBackward},
    {0b011, 3, kMbBackward | kMbPattern},
    {0b0010, 4, kMbForward},
    {0b0011, 4, kMbForward | kMbPattern},
    {0b00011, 5, kMbIntra},
    {0b00010, 5, kMbQuant | kMbForward | kMbBackward | kMbPattern},
    {0b000011, 6, kMbQuant | kMbForward | kMbPattern},
    {0b000010, 6, kMbQuant | kMbBackward | kMbPattern},
    {0b000001, 6, kMbQuant | kMbIntra},
};
inline constexpr Vlc kTypeD[1] = {{0b1, 1, kMbIntra}};

// Table B-9, 4:2:0 (the 9-bit code for pattern 0 included).
// clang-format off
inline constexpr Vlc kBlockPattern[64] = {
    {0b111, 3, 60},        {0b1101, 4, 4},        {0b1100, 4, 8},        {0b1011, 4, 16},
    {0b1010, 4, 32},       {0b10011, 5, 12},      {0b10010, 5, 48},      {0b10001, 5, 20},
    {0b10000, 5, 40},      {0b01111, 5, 28},      {0b01110, 5, 44},      {0b01101, 5, 52},
    {0b01100, 5, 56},      {0b01011, 5, 1},       {0b01010, 5, 61},      {0b01001, 5, 2},
    {0b01000, 5, 62},      {0b001111, 6, 24},     {0b001110, 6, 36},     {0b001101, 6, 3},
    {0b001100, 6, 63},     {0b0010111, 7, 5},     {0b0010110, 7, 9},     {0b0010101, 7, 17},
    {0b0010100, 7, 33},    {0b0010011, 7, 6},     {0b0010010, 7, 10},    {0b0010001, 7, 18},
    {0b0010000, 7, 34},    {0b00011111, 8, 7},    {0b00011110, 8, 11},   {0b00011101, 8, 19},
    {0b00011100, 8, 35},   {0b00011011, 8, 13},   {0b00011010, 8, 49},   {0b00011001, 8, 21},
    {0b00011000, 8, 41},   {0b00010111, 8, 14},   {0b00010110, 8, 50},   {0b00010101, 8, 22},
    {0b00010100, 8, 42},   {0b00010011, 8, 15},   {0b00010010, 8, 51},   {0b00010001, 8, 23},
    {0b00010000, 8, 43},   {0b00001111, 8, 25},   {0b00001110, 8, 37},   {0b00001101, 8, 26},
    {0b00001100, 8, 38},   {0b00001011, 8, 29},   {0b00001010, 8, 45},   {0b00001001, 8, 53},
    {0b00001000, 8, 57},   {0b00000111, 8, 30},   {0b00000110, 8, 46},   {0b00000101, 8, 54},
    {0b00000100, 8, 58},   {0b000000111, 9, 31},  {0b000000110, 9, 47},  {0b000000101, 9, 55},
    {0b000000100, 9, 59},  {0b000000011, 9, 27},  {0b000000010, 9, 39},  {0b000000001, 9, 0},
};
// clang-format on

// Table B-10 without the sign bit: the magnitude of motion_code.
// clang-format off
inline constexpr Vlc kMotionCode[17] = {
    {0b1, 1, 0},            {0b01, 2, 1},           {0b001, 3, 2},          {0b0001, 4, 3},
    {0b000011, 6, 4},       {0b0000101, 7, 5},      {0b0000100, 7, 6},      {0b0000011, 7, 7},
    {0b000001011, 9, 8},    {0b000001010, 9, 9},    {0b000001001, 9, 10},   {0b0000010001, 10, 11},
    {0b0000010000, 10, 12}, {0b0000001111, 10, 13}, {0b0000001110, 10, 14}, {0b0000001101, 10, 15},
    {0b0000001100, 10, 16},
};
// clang-format on

// Tables B-12 and B-13: dct_dc_size.
// clang-format off
inline constexpr Vlc kDcLuminance[12] = {
    {0b100, 3, 0},      {0b00, 2, 1},        {0b01, 2, 2},        {0b101, 3, 3},
    {0b110, 3, 4},      {0b1110, 4, 5},      {0b11110, 5, 6},     {0b111110, 6, 7},
    {0b1111110, 7, 8},  {0b11111110, 8, 9},  {0b111111110, 9, 10}, {0b111111111, 9, 11},
};
// clang-format on
// clang-format off
inline constexpr Vlc kDcChrominance[12] = {
    {0b00, 2, 0},        {0b01, 2, 1},          {0b10, 2, 2},          {0b110, 3, 3},
    {0b1110, 4, 4},      {0b11110, 5, 5},       {0b111110, 6, 6},      {0b1111110, 7, 7},
    {0b11111110, 8, 8},  {0b111111110, 9, 9},   {0b1111111110, 10, 10}, {0b1111111111, 10, 11},
};
// clang-format on

// A coefficient value: run * 256 + level.
constexpr i32 RunLevel(i32 run, i32 level) { return run * 256 + level; }

// Table B-14 without sign bits. Run 0, level 1 only in its form "11" (not first coefficient);
// the form "1" of a non-intra block's first coefficient is checked by the user before a lookup.
inline constexpr Vlc kCoefficientsB14[113] = {
    {0b10, 2, kEndOfBlock},
    {0b11, 2, RunLevel(0, 1)},
    {0b011, 3, RunLevel(1, 1)},
    {0b0100, 4, RunLevel(0, 2)},
    {0b0101, 4, RunLevel(2, 1)},
    {0b00101, 5, RunLevel(0, 3)},
    {0b00111, 5, RunLevel(3, 1)},
    {0b00110, 5, RunLevel(4, 1)},
    {0b000110, 6, RunLevel(1, 2)},
    {0b000111, 6, RunLevel(5, 1)},
    {0b000101, 6, RunLevel(6, 1)},
    {0b000100, 6, RunLevel(7, 1)},
    {0b0000110, 7, RunLevel(0, 4)},
    {0b0000100, 7, RunLevel(2, 2)},
    {0b0000111, 7, RunLevel(8, 1)},
    {0b0000101, 7, RunLevel(9, 1)},
    {0b000001, 6, kCoefficientEscape},
    {0b00100110, 8, RunLevel(0, 5)},
    {0b00100001, 8, RunLevel(0, 6)},
    {0b00100101, 8, RunLevel(1, 3)},
    {0b00100100, 8, RunLevel(3, 2)},
    {0b00100111, 8, RunLevel(10, 1)},
    {0b00100011, 8, RunLevel(11, 1)},
    {0b00100010, 8, RunLevel(12, 1)},
    {0b00100000, 8, RunLevel(13, 1)},
    {0b0000001010, 10, RunLevel(0, 7)},
    {0b0000001100, 10, RunLevel(1, 4)},
    {0b0000001011, 10, RunLevel(2, 3)},
    {0b0000001111, 10, RunLevel(4, 2)},
    {0b0000001001, 10, RunLevel(5, 2)},
    {0b0000001110, 10, RunLevel(14, 1)},
    {0b0000001101, 10, RunLevel(15, 1)},
    {0b0000001000, 10, RunLevel(16, 1)},
    {0b000000011101, 12, RunLevel(0, 8)},
    {0b000000011000, 12, RunLevel(0, 9)},
    {0b000000010011, 12, RunLevel(0, 10)},
    {0b000000010000, 12, RunLevel(0, 11)},
    {0b000000011011, 12, RunLevel(1, 5)},
    {0b000000010100, 12, RunLevel(2, 4)},
    {0b000000011100, 12, RunLevel(3, 3)},
    {0b000000010010, 12, RunLevel(4, 3)},
    {0b000000011110, 12, RunLevel(6, 2)},
    {0b000000010101, 12, RunLevel(7, 2)},
    {0b000000010001, 12, RunLevel(8, 2)},
    {0b000000011111, 12, RunLevel(17, 1)},
    {0b000000011010, 12, RunLevel(18, 1)},
    {0b000000011001, 12, RunLevel(19, 1)},
    {0b000000010111, 12, RunLevel(20, 1)},
    {0b000000010110, 12, RunLevel(21, 1)},
    {0b0000000011010, 13, RunLevel(0, 12)},
    {0b0000000011001, 13, RunLevel(0, 13)},
    {0b0000000011000, 13, RunLevel(0, 14)},
    {0b0000000010111, 13, RunLevel(0, 15)},
    {0b0000000010110, 13, RunLevel(1, 6)},
    {0b0000000010101, 13, RunLevel(1, 7)},
    {0b0000000010100, 13, RunLevel(2, 5)},
    {0b0000000010011, 13, RunLevel(3, 4)},
    {0b0000000010010, 13, RunLevel(5, 3)},
    {0b0000000010001, 13, RunLevel(9, 2)},
    {0b0000000010000, 13, RunLevel(10, 2)},
    {0b0000000011111, 13, RunLevel(22, 1)},
    {0b0000000011110, 13, RunLevel(23, 1)},
    {0b0000000011101, 13, RunLevel(24, 1)},
    {0b0000000011100, 13, RunLevel(25, 1)},
    {0b0000000011011, 13, RunLevel(26, 1)},
    {0b00000000011111, 14, RunLevel(0, 16)},
    {0b00000000011110, 14, RunLevel(0, 17)},
    {0b00000000011101, 14, RunLevel(0, 18)},
    {0b00000000011100, 14, RunLevel(0, 19)},
    {0b00000000011011, 14, RunLevel(0, 20)},
    {0b00000000011010, 14, RunLevel(0, 21)},
    {0b00000000011001, 14, RunLevel(0, 22)},
    {0b00000000011000, 14, RunLevel(0, 23)},
    {0b00000000010111, 14, RunLevel(0, 24)},
    {0b00000000010110, 14, RunLevel(0, 25)},
    {0b00000000010101, 14, RunLevel(0, 26)},
    {0b00000000010100, 14, RunLevel(0, 27)},
    {0b00000000010011, 14, RunLevel(0, 28)},
    {0b00000000010010, 14, RunLevel(0, 29)},
    {0b00000000010001, 14, RunLevel(0, 30)},
    {0b00000000010000, 14, RunLevel(0, 31)},
    {0b000000000011000, 15, RunLevel(0, 32)},
    {0b000000000010111, 15, RunLevel(0, 33)},
    {0b000000000010110, 15, RunLevel(0, 34)},
    {0b000000000010101, 15, RunLevel(0, 35)},
    {0b000000000010100, 15, RunLevel(0, 36)},
    {0b000000000010011, 15, RunLevel(0, 37)},
    {0b000000000010010, 15, RunLevel(0, 38)},
    {0b000000000010001, 15, RunLevel(0, 39)},
    {0b000000000010000, 15, RunLevel(0, 40)},
    {0b000000000011111, 15, RunLevel(1, 8)},
    {0b000000000011110, 15, RunLevel(1, 9)},
    {0b000000000011101, 15, RunLevel(1, 10)},
    {0b000000000011100, 15, RunLevel(1, 11)},
    {0b000000000011011, 15, RunLevel(1, 12)},
    {0b000000000011010, 15, RunLevel(1, 13)},
    {0b000000000011001, 15, RunLevel(1, 14)},
    {0b0000000000010011, 16, RunLevel(1, 15)},
    {0b0000000000010010, 16, RunLevel(1, 16)},
    {0b0000000000010001, 16, RunLevel(1, 17)},
    {0b0000000000010000, 16, RunLevel(1, 18)},
    {0b0000000000010100, 16, RunLevel(6, 3)},
    {0b0000000000011010, 16, RunLevel(11, 2)},
    {0b0000000000011001, 16, RunLevel(12, 2)},
    {0b0000000000011000, 16, RunLevel(13, 2)},
    {0b0000000000010111, 16, RunLevel(14, 2)},
    {0b0000000000010110, 16, RunLevel(15, 2)},
    {0b0000000000010101, 16, RunLevel(16, 2)},
    {0b0000000000011111, 16, RunLevel(27, 1)},
    {0b0000000000011110, 16, RunLevel(28, 1)},
    {0b0000000000011101, 16, RunLevel(29, 1)},
    {0b0000000000011100, 16, RunLevel(30, 1)},
    {0b0000000000011011, 16, RunLevel(31, 1)},
};

// Table B-15 without sign bits (intra blocks with intra_vlc_format set).
inline constexpr Vlc kCoefficientsB15[113] = {
    {0b0110, 4, kEndOfBlock},
    {0b10, 2, RunLevel(0, 1)},
    {0b010, 3, RunLevel(1, 1)},
    {0b110, 3, RunLevel(0, 2)},
    {0b00101, 5, RunLevel(2, 1)},
    {0b0111, 4, RunLevel(0, 3)},
    {0b00111, 5, RunLevel(3, 1)},
    {0b000110, 6, RunLevel(4, 1)},
    {0b00110, 5, RunLevel(1, 2)},
    {0b000111, 6, RunLevel(5, 1)},
    {0b0000110, 7, RunLevel(6, 1)},
    {0b0000100, 7, RunLevel(7, 1)},
    {0b11100, 5, RunLevel(0, 4)},
    {0b0000111, 7, RunLevel(2, 2)},
    {0b0000101, 7, RunLevel(8, 1)},
    {0b1111000, 7, RunLevel(9, 1)},
    {0b000001, 6, kCoefficientEscape},
    {0b11101, 5, RunLevel(0, 5)},
    {0b000101, 6, RunLevel(0, 6)},
    {0b1111001, 7, RunLevel(1, 3)},
    {0b00100110, 8, RunLevel(3, 2)},
    {0b1111010, 7, RunLevel(10, 1)},
    {0b00100001, 8, RunLevel(11, 1)},
    {0b00100101, 8, RunLevel(12, 1)},
    {0b00100100, 8, RunLevel(13, 1)},
    {0b000100, 6, RunLevel(0, 7)},
    {0b00100111, 8, RunLevel(1, 4)},
    {0b11111100, 8, RunLevel(2, 3)},
    {0b11111101, 8, RunLevel(4, 2)},
    {0b000000100, 9, RunLevel(5, 2)},
    {0b000000101, 9, RunLevel(14, 1)},
    {0b000000111, 9, RunLevel(15, 1)},
    {0b0000001101, 10, RunLevel(16, 1)},
    {0b1111011, 7, RunLevel(0, 8)},
    {0b1111100, 7, RunLevel(0, 9)},
    {0b00100011, 8, RunLevel(0, 10)},
    {0b00100010, 8, RunLevel(0, 11)},
    {0b00100000, 8, RunLevel(1, 5)},
    {0b0000001100, 10, RunLevel(2, 4)},
    {0b000000011100, 12, RunLevel(3, 3)},
    {0b000000010010, 12, RunLevel(4, 3)},
    {0b000000011110, 12, RunLevel(6, 2)},
    {0b000000010101, 12, RunLevel(7, 2)},
    {0b000000010001, 12, RunLevel(8, 2)},
    {0b000000011111, 12, RunLevel(17, 1)},
    {0b000000011010, 12, RunLevel(18, 1)},
    {0b000000011001, 12, RunLevel(19, 1)},
    {0b000000010111, 12, RunLevel(20, 1)},
    {0b000000010110, 12, RunLevel(21, 1)},
    {0b11111010, 8, RunLevel(0, 12)},
    {0b11111011, 8, RunLevel(0, 13)},
    {0b11111110, 8, RunLevel(0, 14)},
    {0b11111111, 8, RunLevel(0, 15)},
    {0b0000000010110, 13, RunLevel(1, 6)},
    {0b0000000010101, 13, RunLevel(1, 7)},
    {0b0000000010100, 13, RunLevel(2, 5)},
    {0b0000000010011, 13, RunLevel(3, 4)},
    {0b0000000010010, 13, RunLevel(5, 3)},
    {0b0000000010001, 13, RunLevel(9, 2)},
    {0b0000000010000, 13, RunLevel(10, 2)},
    {0b0000000011111, 13, RunLevel(22, 1)},
    {0b0000000011110, 13, RunLevel(23, 1)},
    {0b0000000011101, 13, RunLevel(24, 1)},
    {0b0000000011100, 13, RunLevel(25, 1)},
    {0b0000000011011, 13, RunLevel(26, 1)},
    {0b00000000011111, 14, RunLevel(0, 16)},
    {0b00000000011110, 14, RunLevel(0, 17)},
    {0b00000000011101, 14, RunLevel(0, 18)},
    {0b00000000011100, 14, RunLevel(0, 19)},
    {0b00000000011011, 14, RunLevel(0, 20)},
    {0b00000000011010, 14, RunLevel(0, 21)},
    {0b00000000011001, 14, RunLevel(0, 22)},
    {0b00000000011000, 14, RunLevel(0, 23)},
    {0b00000000010111, 14, RunLevel(0, 24)},
    {0b00000000010110, 14, RunLevel(0, 25)},
    {0b00000000010101, 14, RunLevel(0, 26)},
    {0b00000000010100, 14, RunLevel(0, 27)},
    {0b00000000010011, 14, RunLevel(0, 28)},
    {0b00000000010010, 14, RunLevel(0, 29)},
    {0b00000000010001, 14, RunLevel(0, 30)},
    {0b00000000010000, 14, RunLevel(0, 31)},
    {0b000000000011000, 15, RunLevel(0, 32)},
    {0b000000000010111, 15, RunLevel(0, 33)},
    {0b000000000010110, 15, RunLevel(0, 34)},
    {0b000000000010101, 15, RunLevel(0, 35)},
    {0b000000000010100, 15, RunLevel(0, 36)},
    {0b000000000010011, 15, RunLevel(0, 37)},
    {0b000000000010010, 15, RunLevel(0, 38)},
    {0b000000000010001, 15, RunLevel(0, 39)},
    {0b000000000010000, 15, RunLevel(0, 40)},
    {0b000000000011111, 15, RunLevel(1, 8)},
    {0b000000000011110, 15, RunLevel(1, 9)},
    {0b000000000011101, 15, RunLevel(1, 10)},
    {0b000000000011100, 15, RunLevel(1, 11)},
    {0b000000000011011, 15, RunLevel(1, 12)},
    {0b000000000011010, 15, RunLevel(1, 13)},
    {0b000000000011001, 15, RunLevel(1, 14)},
    {0b0000000000010011, 16, RunLevel(1, 15)},
    {0b0000000000010010, 16, RunLevel(1, 16)},
    {0b0000000000010001, 16, RunLevel(1, 17)},
    {0b0000000000010000, 16, RunLevel(1, 18)},
    {0b0000000000010100, 16, RunLevel(6, 3)},
    {0b0000000000011010, 16, RunLevel(11, 2)},
    {0b0000000000011001, 16, RunLevel(12, 2)},
    {0b0000000000011000, 16, RunLevel(13, 2)},
    {0b0000000000010111, 16, RunLevel(14, 2)},
    {0b0000000000010110, 16, RunLevel(15, 2)},
    {0b0000000000010101, 16, RunLevel(16, 2)},
    {0b0000000000011111, 16, RunLevel(27, 1)},
    {0b0000000000011110, 16, RunLevel(28, 1)},
    {0b0000000000011101, 16, RunLevel(29, 1)},
    {0b0000000000011100, 16, RunLevel(30, 1)},
    {0b0000000000011011, 16, RunLevel(31, 1)},
};

// Scan position i to raster index (row * 8 + column): zigzag and alternate scan.
// clang-format off
inline constexpr u8 kZigZag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};
// clang-format on
// clang-format off
inline constexpr u8 kAlternate[64] = {
    0,  8,  16, 24, 1,  9,  2,  10, 17, 25, 32, 40, 48, 56, 57, 49,
    41, 33, 26, 18, 3,  11, 4,  12, 19, 27, 34, 42, 50, 58, 35, 43,
    51, 59, 20, 28, 5,  13, 6,  14, 21, 29, 36, 44, 52, 60, 37, 45,
    53, 61, 22, 30, 7,  15, 23, 31, 38, 46, 54, 62, 39, 47, 55, 63,
};
// clang-format on

// quantiser_scale for q_scale_type 1, by quantiser_scale_code (entry 0 unused by valid streams).
// clang-format off
inline constexpr u8 kNonLinearScale[32] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 14, 16, 18, 20, 22,
    24, 28, 32, 36, 40, 44, 48, 52, 56, 64, 72, 80, 88, 96, 104, 112,
};
// clang-format on

// The default intra quantiser matrix in raster order.
inline constexpr u8 kDefaultIntraQuantNatural[64] = {
    8,  16, 19, 22, 26, 27, 29, 34,  //
    16, 16, 22, 24, 27, 29, 34, 37,  //
    19, 22, 26, 27, 29, 34, 34, 38,  //
    22, 22, 26, 27, 29, 34, 37, 40,  //
    22, 26, 27, 29, 32, 35, 40, 48,  //
    26, 27, 29, 32, 35, 40, 48, 58,  //
    26, 27, 29, 34, 38, 46, 56, 69,  //
    27, 29, 35, 38, 46, 56, 69, 83,  //
};

// The shared lookups, each built on its first use (thread-safe) and kept to the program's end.
const Lookup& AddressIncrement();
const Lookup& BlockPattern();
const Lookup& DcLuminance();
const Lookup& DcChrominance();
const Lookup& CoefficientsB14();
const Lookup& CoefficientsB15();
const Lookup& MotionCode();
// The macroblock_type lookup of a picture_coding_type: 2 P, 3 B, 4 D, anything else I. The
// first call builds all four.
const Lookup& MacroblockType(unsigned picture_coding_type);

// The coefficient codes by their first 10 bits, one word each: a code of at most 10 bits with
// its length (bits 0-4) and, for a run and level, the run (bits 8-13) and level (bits 16-23);
// end of block and escape marked by kEnd and kEscape above their length; kLong where the code is
// longer (or none): the 16-bit lookup decides. 4 KiB, where the lookup's own tables take 320 KiB,
// so that a decoder's code lookups stay in the first-level cache.
struct ShortCodes {
  static constexpr u32 kEnd = 1u << 28;
  static constexpr u32 kEscape = 2u << 28;
  static constexpr u32 kLong = 3u << 28;
  u32 entry[1024];

  explicit ShortCodes(const Lookup& table);
};

// A code table by its first 10 bits, one word each: length (bits 0-4) and value (above bit 7,
// signed) of a code of at most 10 bits; 0 where the code is longer or none (`full`, the 16-bit
// lookup, decides). The macroblock layer's codes are short: their lookups stay in a few cache
// lines.
struct ShortLookup {
  const Lookup* full;
  u32 entry[1024];

  explicit ShortLookup(const Lookup& table);
};

// The short forms of the shared lookups, each built on its first use from the lookup above.
const ShortCodes& ShortCoefficientsB14();
const ShortCodes& ShortCoefficientsB15();
const ShortLookup& ShortAddressIncrement();
const ShortLookup& ShortBlockPattern();
const ShortLookup& ShortDcLuminance();
const ShortLookup& ShortDcChrominance();
const ShortLookup& ShortMotionCode();
// As MacroblockType: 2 P, 3 B, 4 D, anything else I.
const ShortLookup& ShortMacroblockType(unsigned picture_coding_type);

}  // namespace zo2zori::mpeg2
