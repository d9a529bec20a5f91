// libFuzzer target: any bytes as a program stream for the PSS demultiplexer, fed in pieces whose
// sizes the first byte chooses (1 to 256 bytes, or all at once for 0), each piece from a heap
// block of exactly its size. The callbacks read every byte they are handed. Every outcome is fine
// but a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/movie/pss_demux.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] == 0 ? size : data[0];
  zo2zori::PssDemuxer demuxer;
  unsigned sum = 0;
  demuxer.SetVideoCallback([&](const u8* p, size_t n, u64, bool) {
    for (size_t i = 0; i < n; ++i) sum += p[i];
  });
  demuxer.SetAudioCallback([&](u8 sub, const u8* p, size_t n, u64, bool) {
    sum += sub;
    for (size_t i = 0; i < n; ++i) sum += p[i];
    if (sub == 0xFF) demuxer.Reset();
  });
  for (size_t at = 1; at < size;) {
    const size_t n = piece < size - at ? piece : size - at;
    std::vector<u8> block(data + at, data + at + n);
    demuxer.Feed(block.data(), block.size());
    at += n;
  }
  return static_cast<int>(sum & 0);
}
