// The updater's SHA-256 (FIPS 180-4) over a byte stream of any length, fed piece by piece as a
// download arrives: whole blocks are hashed in place from the caller's bytes, only a partial
// head and tail are copied. The compression function is the runtime's own (host/base/sha256.h),
// with the SHA extensions where the processor has them.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace kv2::updater {

struct StreamingSha256 {
  StreamingSha256();

  // Feeds length bytes (0 included).
  void Update(const u8* data, size_t length);
  // Compresses one 64-byte block into state.
  void Transform(const u8* block);
  // Pads, compresses the last block and returns the digest as 64 lower-case hexadecimal digits.
  // Called once; the object is not fed afterwards.
  std::string FinalHex();

  static const u32 (&kK)[64];  // the round constants
  static constexpr char kHex[] = "0123456789abcdef";

  u32 state[8];
  u64 bit_count = 0;  // message bits fed so far
  u8 buffer[64];
  u64 buffered = 0;   // bytes waiting in buffer, 0 to 63 between calls
};

}  // namespace kv2::updater
