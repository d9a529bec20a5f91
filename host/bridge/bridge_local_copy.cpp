// GPU local copies: a GS-memory-to-GS-memory transfer done on the renderer's copy of GS memory
// when the GPU holds newer data on either side (or when nothing stands against it), with the
// targets and textures over the destination told; anything else is declined and the GS copies
// in its own memory.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/base/profile.h"
#include "host/bridge/bridge.h"
#include "host/bridge/texture_pack.h"

namespace zo2zori::bridge {

namespace {

// ZO2ZORI_GPU_LOCAL_COPY: -1 unread.
int g_local_copy = -1;

// A format's page in pixels and its pages per buffer row; false for a format that has none.
bool PageOf(u32 psm, u32 bw, u32* width, u32* height, u32* per_row) {
  switch (psm) {
    case 0x00: case 0x01: case 0x1B: case 0x24: case 0x2C: case 0x30: case 0x31:
      *width = 64, *height = 32;
      break;
    case 0x02: case 0x0A: case 0x32: case 0x3A:
      *width = 64, *height = 64;
      break;
    case 0x13:
      *width = 128, *height = 64;
      break;
    case 0x14:
      *width = 128, *height = 128;
      break;
    default:
      return false;
  }
  *per_row = std::max<u32>(1, psm == 0x13 || psm == 0x14 ? bw >> 1 : bw);
  return true;
}

// The whole page rows of one side's rectangle as blocks [*first, *end); false when it does not
// fit its buffer or memory.
bool Side(u32 bp, u32 bw, u32 psm, u32 sax, u32 say, u32 rrw, u32 rrh, u32* first, u32* end) {
  u32 pw = 0, ph = 0, per_row = 0;
  if (!PageOf(psm, bw, &pw, &ph, &per_row)) return false;
  if (sax + rrw > std::min<u32>(pw * per_row, 2048) || say + rrh > 2048) return false;
  const u64 f = u64{bp} + u64{say / ph} * per_row * 32;
  const u64 e = u64{bp} + u64{(say + rrh + ph - 1) / ph} * per_row * 32;
  if (e > kBlocks) return false;
  *first = static_cast<u32>(f), *end = static_cast<u32>(e);
  return true;
}

bool Meets(u32 first_a, u32 end_a, u32 first_b, u32 end_b) { return first_a < end_b && first_b < end_a; }

}  // namespace

void ResetLocalCopies() { g_local_copy = -1; }

bool OnLocalCopy(u64 bitbltbuf, u64 trxpos, u64 trxreg) {
  Bridge* bridge = g_bridge;
  if (g_local_copy < 0) {
    const char* v = std::getenv("ZO2ZORI_GPU_LOCAL_COPY");
    g_local_copy = v == nullptr || std::strcmp(v, "0") != 0 ? 1 : 0;
  }
  if (g_local_copy == 0 || bridge == nullptr || bridge->renderer == nullptr || !bridge->renderer->CanLocalCopy()) {
    return false;
  }
  Bridge& b = *bridge;
  const u32 sbp = static_cast<u32>(bitbltbuf & 0x3FFF), sbw = static_cast<u32>((bitbltbuf >> 16) & 0x3F);
  const u32 spsm = static_cast<u32>((bitbltbuf >> 24) & 0x3F);
  const u32 dbp = static_cast<u32>((bitbltbuf >> 32) & 0x3FFF), dbw = static_cast<u32>((bitbltbuf >> 48) & 0x3F);
  const u32 dpsm = static_cast<u32>((bitbltbuf >> 56) & 0x3F);
  const u32 ssax = static_cast<u32>(trxpos & 0x7FF), ssay = static_cast<u32>((trxpos >> 16) & 0x7FF);
  const u32 dsax = static_cast<u32>((trxpos >> 32) & 0x7FF), dsay = static_cast<u32>((trxpos >> 48) & 0x7FF);
  const u32 rrw = static_cast<u32>(trxreg & 0xFFF), rrh = static_cast<u32>((trxreg >> 32) & 0xFFF);
  if (rrw == 0 || rrh == 0 || u64{rrw} * rrh > 0x200000) return false;
  u32 s_first = 0, s_end = 0, d_first = 0, d_end = 0;
  if (!Side(sbp, sbw, spsm, ssax, ssay, rrw, rrh, &s_first, &s_end) ||
      !Side(dbp, dbw, dpsm, dsax, dsay, rrw, rrh, &d_first, &d_end)) {
    return false;
  }
  // Memory only the CPU side has touched is copied on the GPU too, unless packs or the upscaler
  // want the textures that come out of it from GS memory.
  if (!GpuHolds(b, s_first, s_end, spsm) && !GpuHolds(b, d_first, d_end, dpsm) &&
      (texture_pack::Active() || texture_pack::ActiveUpscale() > 1)) {
    return false;
  }

  ++g_mutations;
  ApplyPatch(b);
  Timed timed(Section::kGpuMemoryInStep);
  TimelineStep step("sync: GPU local copy");
  for (auto& [key, t] : b.targets) {
    if (!t.gpu_newer) continue;
    const bool over_destination = Meets(t.dirty_first, t.dirty_end, d_first, d_end);
    const bool over_source = Meets(t.dirty_first, t.dirty_end, s_first, s_end) &&
                             !(HighByte(spsm) && TwentyFour(t.psm));
    if (over_destination || over_source) WriteBack(b, t);
  }
  Coherent(b, s_first, s_end, true);
  Coherent(b, d_first, d_end, true);
  ps2gpu::GsLocalCopy copy;
  copy.sbp = sbp, copy.sbw = sbw, copy.spsm = spsm, copy.sx = ssax, copy.sy = ssay;
  copy.dbp = dbp, copy.dbw = dbw, copy.dpsm = dpsm, copy.dx = dsax, copy.dy = dsay;
  copy.w = rrw, copy.h = rrh;
  b.renderer->LocalCopy(copy);
  const bool whole = !TwentyFour(dpsm);
  for (u32 k = d_first; k < d_end; ++k) {
    b.block_state[k] = 2;
    if (whole) b.whole_words.set(k);
  }
  for (auto& [key, t] : b.targets) {
    if (!Meets(t.first_block, t.full_end, d_first, d_end)) continue;
    if (d_first < t.used_end) {
      MarkStale(t, 1, d_first, d_end, nullptr, false);
    } else {
      t.written_beyond = true;
    }
  }
  InvalidateTextures(b, d_first, d_end);
  ++b.gpu_local_copies;
  return true;
}

}  // namespace zo2zori::bridge
