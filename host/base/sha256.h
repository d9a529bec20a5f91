// SHA-256 (FIPS 180-4), incremental, for the boot executable check and the updater.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

class Sha256 {
 public:
  Sha256();
  void Update(const u8* data, u64 length);
  // The 32-byte digest; the object is spent afterwards.
  void Final(u8 digest[32]);
  // The digest as 64 lower-case hexadecimal digits; the object is spent afterwards.
  std::string FinalHex();

  // Tests and benchmarks: the portable block function even where the processor has the SHA
  // extensions (on), or the fastest one (off). Returns whether the SHA extensions are in use.
  // Not for use while another thread hashes.
  static bool UsePortable(bool on);

 private:
  u32 state_[8];
  u8 block_[64];
  u32 used_ = 0;  // bytes waiting in block_
  u64 total_ = 0;
};

// The compression function over whole 64-byte blocks taken straight from data, added into state
// (the SHA extensions where the processor has them): for a hash that keeps its own partial block,
// as the updater's streaming one does.
void Sha256Blocks(u32 state[8], const u8* data, u64 blocks);

// The standard's 64 round constants and its initial hash value H(0).
extern const u32 (&kSha256RoundConstants)[64];
extern const u32 (&kSha256InitialState)[8];

}  // namespace zo2zori
