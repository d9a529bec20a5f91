// The MPEG-2 decoder's bit reader over one header or picture: bits are taken most significant
// first, bits at or beyond the end of the range read as zeros (the bytes beyond it are never
// touched), and any read or skip that wants bits past the end stops at the end and sets `overrun`.
#pragma once

#include <cstddef>
#include <cstring>

#include "zo2zori/types.h"

namespace zo2zori::mpeg2 {

struct BitReader {
  const u8* data = nullptr;
  std::size_t size = 0;     // bytes in the range
  std::size_t bit_pos = 0;  // the next bit, from the first bit of data
  bool overrun = false;

  BitReader() = default;
  BitReader(const u8* bytes, std::size_t count) : data(bytes), size(count) {}

  std::size_t EndBit() const { return size * 8; }
  std::size_t BitsLeft() const { return bit_pos < EndBit() ? EndBit() - bit_pos : 0; }
  std::size_t BytePos() const { return bit_pos >> 3; }

  // The next n bits (0 <= n <= 32) without moving; zeros past the end.
  u32 Peek(unsigned n) const {
    if (n == 0) return 0;
    const std::size_t byte = bit_pos >> 3;
    u64 window;
    if (byte + 8 <= size) {
      std::memcpy(&window, data + byte, 8);
      window = __builtin_bswap64(window);
    } else {
      window = 0;
      for (std::size_t i = 0; i < 8; ++i) {
        window = (window << 8) | (byte + i < size ? data[byte + i] : 0u);
      }
    }
    window <<= (bit_pos & 7);
    return static_cast<u32>(window >> (64 - n));
  }
  u32 Peek16() const { return Peek(16); }

  // Moves on by n bits, or to the end (setting overrun) when fewer remain.
  void Skip(std::size_t n) {
    if (n <= BitsLeft()) {
      bit_pos += n;
    } else {
      bit_pos = EndBit();
      overrun = true;
    }
  }

  u32 Read(unsigned n) {
    const u32 value = Peek(n);
    Skip(n);
    return value;
  }
  bool ReadBit() { return Read(1) != 0; }

  // To the next byte boundary, clamped to the end.
  void Align() {
    const std::size_t aligned = (bit_pos + 7) & ~std::size_t{7};
    if (aligned > EndBit()) {
      bit_pos = EndBit();
      overrun = true;
    } else {
      bit_pos = aligned;
    }
  }
};

}  // namespace zo2zori::mpeg2
