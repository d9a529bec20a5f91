// Native draw verification (ZO2ZORI_NATIVE_VERIFY, primary mode): the GIF packet the GS holds
// after a fixed-layout native packet it drew (the microprogram's own output) against the
// triangles the CPU made for that packet (OnNative opens the batch). Differences go to standard
// error, the first eight batches with their first mismatching vertex.
#include <bit>
#include <cstdio>

#include "host/bridge/bridge.h"

namespace zo2zori::bridge {

namespace {

constexpr u64 kPrintedBatches = 8;
constexpr u64 kSummaryEvery = 50000;

// x, y, s, t and q as floats (a NaN never equal, the two zeros equal); the rest bit for bit.
bool Same(const gs::Vertex& a, const gs::Vertex& b) {
  return a.x == b.x && a.y == b.y && a.s == b.s && a.t == b.t && a.q == b.q && a.z == b.z && a.r == b.r &&
         a.g == b.g && a.b == b.b && a.a == b.a && a.fog == b.fog;
}

void Describe(const char* label, const gs::Vertex& v) {
  std::fprintf(stderr, "; %s %08X %08X z %X rgba %02X%02X%02X%02X stq %08X %08X %08X f %u", label,
               std::bit_cast<u32>(v.x), std::bit_cast<u32>(v.y), v.z, v.r, v.g, v.b, v.a, std::bit_cast<u32>(v.s),
               std::bit_cast<u32>(v.t), std::bit_cast<u32>(v.q), static_cast<unsigned>(v.fog));
}

}  // namespace

void VerifyHeld(const gs::Gs::DrawCall& call) {
  NativeVerifyRecord& verify = *TheVerify();
  if (!verify.open || call.count == 0) return;
  verify.held.insert(verify.held.end(), call.vertices, call.vertices + (call.count < 3 ? call.count : 3));
}

void VerifyEnd() {
  NativeVerifyRecord& verify = *TheVerify();
  if (!verify.open) return;
  verify.open = false;
  ++verify.batches;
  const std::vector<gs::Vertex>& made = verify.made;
  const std::vector<gs::Vertex>& held = verify.held;
  verify.triangles += held.size() / 3;

  // The first made vertex equal to none of the held vertices of its triangle (made.size(): none).
  size_t mismatch = made.size();
  bool same = made.size() == held.size();
  if (same) {
    for (size_t j = 0; j < made.size(); ++j) {
      const size_t first = j / 3 * 3;
      bool found = false;
      for (size_t k = first; k < first + 3 && k < held.size() && !found; ++k) found = Same(made[j], held[k]);
      if (!found) {
        mismatch = j;
        same = false;
        break;
      }
    }
  }
  if (!same && ++verify.different <= kPrintedBatches) {
    std::fprintf(stderr, "[gpu] native verify: batch %llu differs - %zu vertices made, %zu held",
                 static_cast<unsigned long long>(verify.batches), made.size(), held.size());
    if (mismatch < made.size() && mismatch < held.size()) {
      Describe("made", made[mismatch]);
      const size_t first = mismatch / 3 * 3;
      for (size_t k = first; k < first + 3 && k < held.size(); ++k) Describe("held", held[k]);
    }
    std::fputc('\n', stderr);
  }
  if (verify.batches % kSummaryEvery == 0) {
    std::fprintf(stderr, "[gpu] native verify: %llu batches, %llu triangles, %llu batches different\n",
                 static_cast<unsigned long long>(verify.batches), static_cast<unsigned long long>(verify.triangles),
                 static_cast<unsigned long long>(verify.different));
  }
}

}  // namespace zo2zori::bridge
