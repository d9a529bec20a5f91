// The streaming SHA-256: the partial block kept here, whole blocks compressed straight from the
// input, the standard's padding fed through Update.
#include "game/launcher/streaming_sha256.h"

#include <cstring>

#include "host/base/sha256.h"

namespace kv2::updater {

// Carries the hash state, the bit count and at most 63 leftover bytes from call to call, so the
// digest does not depend on how the stream is cut up. FinalHex pads through Update and so alters
// all three, which is why it ends the object's use.
const u32 (&StreamingSha256::kK)[64] = zo2zori::kSha256RoundConstants;

StreamingSha256::StreamingSha256() {
  std::memcpy(state, zo2zori::kSha256InitialState, sizeof state);
  std::memset(buffer, 0, sizeof buffer);
}

void StreamingSha256::Transform(const u8* block) { zo2zori::Sha256Blocks(state, block, 1); }

void StreamingSha256::Update(const u8* data, size_t length) {
  bit_count += static_cast<u64>(length) * 8;
  if (buffered != 0) {
    const size_t take = length < 64 - buffered ? length : static_cast<size_t>(64 - buffered);
    std::memcpy(buffer + buffered, data, take);
    buffered += take;
    data += take;
    length -= take;
    if (buffered < 64) return;
    Transform(buffer);
    buffered = 0;
  }
  if (length >= 64) {
    zo2zori::Sha256Blocks(state, data, length / 64);
    data += length & ~size_t{63};
    length &= 63;
  }
  if (length != 0) {
    std::memcpy(buffer, data, length);
    buffered = length;
  }
}

std::string StreamingSha256::FinalHex() {
  // Taken before padding, since Update counts the padding bytes too.
  const u64 bits = bit_count;
  static const u8 kPadding[64] = {0x80};
  Update(kPadding, 1);
  // Zeros up to byte 56 of a block, leaving 8 for the length. With 57 buffered there is no room,
  // so 63 zeros finish this block and fill 56 of the next.
  Update(kPadding + 1, buffered <= 56 ? 56 - buffered : 120 - buffered);
  u8 length[8];
  for (int i = 0; i < 8; ++i) length[i] = static_cast<u8>(bits >> (56 - 8 * i));
  Update(length, 8);
  std::string hex(64, '0');
  for (int i = 0; i < 8; ++i) {
    for (int digit = 0; digit < 8; ++digit) hex[8 * i + digit] = kHex[(state[i] >> (28 - 4 * digit)) & 15];
  }
  return hex;
}

}  // namespace kv2::updater
