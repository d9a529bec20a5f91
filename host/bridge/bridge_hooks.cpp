// The bridge's GS hooks in primary mode: before the software GS reads or writes its memory
// (memory sync, write coverage), loads a CLUT or starts a record; the pending patch of partly
// written GPU-newer blocks; and the window's picture source.
#include <algorithm>
#include <cstring>
#include <map>

#include "host/base/profile.h"
#include "host/bridge/bridge.h"
#include "host/gs/gs_record.h"

namespace zo2zori::bridge {

void OnTouch(u32 first, u32 end, bool write) {
  Bridge* b = g_bridge;
  if (b == nullptr) return;
  b->sync_reason = write ? 2 : 1;
  Sync(*b, first, end, write, kNone);
}

void OnCover(u32 first, u32 end, const u8* coverage) {
  Bridge* b = g_bridge;
  if (b == nullptr) return;
  b->sync_reason = 2;
  ++g_mutations;
  ApplyPatch(*b);
  u32 from = end, to = first;
  for (u32 k = first; k < end; ++k) {
    if (coverage[k - first] != 0) {
      from = std::min(from, k);
      to = k + 1;
    }
  }
  if (from >= to) return;
  gs::Gs& g = gs::TheGs();
  const gs::Gs::LastTouch w = g.last_touch;
  if (g.trxdir == 2) {
    // A local copy reads its source after this: what the GPU holds newer there comes back
    // before blocks the copy writes wholly turn CPU-newer (they may be part of the source).
    const gs::TransferRect r = gs::TransferRect::From(g.bitbltbuf, g.trxpos, g.trxreg);
    std::vector<u8> unused;
    const gs::TouchRange source =
        gs::PlanTouch(r.sbp, r.sbw, r.spsm, r.ssax, r.ssay, r.rrw, r.rrh, false, false, &unused);
    b->sync_reason = 1;
    Sync(*b, source.first, source.end, false, kNone);
    b->sync_reason = 2;
  }
  for (auto& [key, t] : b->targets) {
    if (t.gpu_newer && t.dirty_first < to && from < t.dirty_end) WriteBack(*b, t);
  }
  b->patch.before_copy = g.trxdir == 2;
  b->patch.dbp = w.bp, b->patch.dbw = w.bw, b->patch.dpsm = w.psm;
  b->patch.dsax = w.x, b->patch.dsay = w.y, b->patch.rrw = w.w, b->patch.rrh = w.h;
  // A 24-bit write leaves bits 24-31 of every word alone: over a block whose newer data on the
  // GPU fills whole words, even a wholly covered block is only partly written.
  const bool partial_words = TwentyFour(w.psm);
  for (u32 k = from; k < std::min(to, kBlocks); ++k) {
    const u8 c = coverage[k - first];
    if (c == 0) continue;
    if (b->block_state[k] == 2 && (c == 1 || (partial_words && b->whole_words.test(k)))) {
      b->patch.blocks.push_back(k);
    } else {
      b->block_state[k] = 1;
      b->whole_words.reset(k);
    }
  }
  for (auto& [key, t] : b->targets) {
    if (t.width == 0 || !(t.first_block < to && from < t.full_end)) continue;
    if (from < t.used_end) {
      MarkStale(t, 1, from, to, nullptr, false);
    } else {
      t.written_beyond = true;
    }
  }
  InvalidateTextures(*b, from, to);
}

bool OnClut(u64 tex0, u64 texa) {
  Bridge* b = g_bridge;
  if (b == nullptr) return false;
  ++g_mutations;
  const u32 psm = (tex0 >> 20) & 0x3F;
  const bool csm2 = (tex0 >> 55) & 1;
  const u32 csa = csm2 ? 0 : (tex0 >> 56) & 31;
  const bool eight = psm == gs::kPsmT8 || psm == gs::kPsmT8H;
  const bool four = psm == gs::kPsmT4 || psm == gs::kPsmT4HL || psm == gs::kPsmT4HH;
  const u32 rows = eight ? 0xFFFF : four ? 1u << (csa & 15) : 0;
  if (!csm2) {
    // The CLUT's eight blocks: loaded on the GPU when it holds newer data for them.
    const u32 cbp = (tex0 >> 37) & 0x3FFF, end = cbp + 8;
    bool gpu = false;
    for (const auto& [key, t] : b->targets) {
      if (t.gpu_newer && t.dirty_first < end && cbp < t.dirty_end) gpu = true;
    }
    for (u32 k = cbp; k < std::min(end, kBlocks) && !gpu; ++k) gpu = b->block_state[k] == 2;
    if (gpu) {
      Timed timed(Section::kGpuMemoryInStep);
      TimelineStep step("sync: a CLUT load");
      for (auto& [key, t] : b->targets) {
        if (t.gpu_newer && t.dirty_first < end && cbp < t.dirty_end) WriteBack(*b, t);
      }
      Coherent(*b, cbp, end, true);
      ps2gpu::GsClutLoad load;
      load.cbp = cbp;
      load.cpsm = (tex0 >> 51) & 15;
      load.csa = (tex0 >> 56) & 31;
      load.eight_bit = eight ? 1 : 0;
      load.texa_lo = static_cast<u32>(texa) & 0x80FF;
      load.ta1 = static_cast<u32>(texa >> 32) & 0xFF;
      b->renderer->ClutFromMemory(load);
      b->clut_gpu_rows |= rows;
      b->clut_cpu_rows &= ~rows;
      for (u32 r = 0; r < 16; ++r) b->clut_row_loads[r] += (rows >> r) & 1;
      ++b->clut_loads;
      return true;
    }
  }
  // The software GS loads it (announcing what it reads through the memory sync first).
  b->clut_cpu_rows |= rows;
  b->clut_gpu_rows &= ~rows;
  return false;
}

void OnRecord(FILE* file) {
  // One 'M' record per native mesh the renderer holds, in key order: the key, the word count,
  // the store's words.
  const auto& store = TheVerify()->meshes;
  for (const u64 key : g_meshes) {  // a std::set: in key order
    const auto found = store.find(key);
    if (found == store.end()) continue;
    const std::vector<u32>& words = found->second;
    u8 head[13];
    head[0] = 'M';
    const u32 count = static_cast<u32>(words.size());
    for (int i = 0; i < 8; ++i) head[1 + i] = static_cast<u8>(key >> (8 * i));
    for (int i = 0; i < 4; ++i) head[9 + i] = static_cast<u8>(count >> (8 * i));
    if (!gs::PutRecordBytes(file, head, sizeof head) || !gs::PutRecordBytes(file, words.data(), 4ull * count)) return;
  }
}

bool GpuPicture(std::vector<u32>* pixels, u32* width, u32* height) {
  Bridge* b = g_bridge;
  if (b == nullptr) return false;
  const gs::Gs& g = gs::TheGs();
  u32 fbp = 0, fbw = 0, psm = 0;
  if (!g.Displayed(&fbp, &fbw, &psm)) return false;
  if (b->primary) {
    auto it = b->targets.find(Bridge::Key{fbp, fbw, psm, false});
    if (it == b->targets.end() || it->second.width == 0) return false;
    const Owned& t = it->second;
    if (t.stale && t.stale_first_row < std::min<u32>(g.ShownLines(), 448)) return false;  // rows missing
  }
  std::vector<u32> all;
  u32 w = 0, h = 0;
  if (!b->renderer->ReadTarget(fbp, fbw, psm, &all, &w, &h)) return false;
  const u32 out_w = std::min<u32>(w, 640), out_h = std::min<u32>(h, 448);
  pixels->resize(static_cast<size_t>(out_w) * out_h);
  for (u32 y = 0; y < out_h; ++y) {
    for (u32 x = 0; x < out_w; ++x) {
      const u32 c = all[static_cast<size_t>(y) * w + x];
      (*pixels)[static_cast<size_t>(y) * out_w + x] = (c & 0xFF00FF00u) | (c & 0xFF) << 16 | ((c >> 16) & 0xFF);
    }
  }
  *width = out_w;
  *height = out_h;
  return true;
}

void ApplyPatch(Bridge& b) {
  b.patch.before_copy = false;
  if (b.patch.blocks.empty()) return;
  std::vector<u32> blocks;
  blocks.swap(b.patch.blocks);
  std::sort(blocks.begin(), blocks.end());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  const Patch& p = b.patch;
  u32 mask = 0;
  switch (p.dpsm) {
    case 0x00: case 0x30: mask = 0xFFFFFFFF; break;
    case 0x01: case 0x31: mask = 0xFFFFFF; break;
    case 0x02: case 0x0A: case 0x32: case 0x3A: mask = 0xFFFF; break;
    case 0x13: mask = 0xFF; break;
    case 0x14: mask = 0xF; break;
    default: return;  // the high-byte formats and the rest: the list is dropped
  }
  std::bitset<kBlocks> listed;
  for (u32 k : blocks) listed.set(k);
  std::map<u32, u32> words;  // word index -> the bits the write changed
  for (u32 j = 0; j < p.rrh; ++j) {
    const u32 y = (p.dsay + j) & 2047;
    for (u32 i = 0; i < p.rrw; ++i) {
      const u32 x = (p.dsax + i) & 2047;
      u32 nibble = 0;
      const u32 a = gs::Memory::Address(p.dbp, p.dbw, x, y, p.dpsm, &nibble);
      if (!listed.test(a >> 8)) continue;
      words[a >> 2] |= mask << (8 * (a & 3) + (nibble != 0 ? 4 : 0));
    }
  }
  std::vector<u32> triples;
  triples.reserve(words.size() * 3);
  const u8* cpu = gs::TheGs().memory.Data();
  for (const auto& [word, bits] : words) {
    u32 value;
    std::memcpy(&value, cpu + 4ull * word, 4);
    triples.insert(triples.end(), {word, value, bits});
  }
  b.renderer->MemoryPatch(triples.data(), words.size());
  b.patch_words += words.size();
  ++b.patches;
}

}  // namespace zo2zori::bridge
