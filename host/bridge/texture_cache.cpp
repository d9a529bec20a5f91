// The bridge's texture cache: one record per texture key, a GPU image the renderer decodes from
// its mirror of GS memory, kept current through the page index that writes invalidate, the
// targets drawn over the texture and a content hash of GS memory; earlier images parked for
// content that comes back; texture-pack replacements and upscaling; a byte budget with
// least-recently-used eviction; and the texture dumps.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "host/base/profile.h"
#include "host/bridge/bridge.h"
#include "host/bridge/content_hash.h"
#include "host/gs/gs_draw.h"

namespace zo2zori::bridge {

// Filled by DecodeOnGpu only when ZO2ZORI_GPU_COUNT is set: how many decodes ran for each format,
// address, size and palette situation.
std::map<std::string, u64> g_decode_kinds;

namespace {

// ClutHash's: the GS's clut_load_count when the row hashes were made, and the row hashes.
u64 g_clut_loads_seen = ~0ull;
u64 g_row_hash[16] = {};
// ZO2ZORI_TEXTURE_DUMP (-1 unread, 0 off, 1 on), its folder and the names written.
int g_dumping = -1;
std::string g_dump_dir;
std::set<std::string> g_dumped;
// ZO2ZORI_GPU_TEXDUMP: -1 unread, 0 off, 1 on; its TBP and the dumps made.
int g_texdump = -1;
u32 g_texdump_tbp = 0;
u32 g_texdumps = 0;
// ZO2ZORI_GPU_COUNT: -1 unread.
int g_count = -1;

constexpr u64 kMiB = 0x100000;

// Both ranges are half-open, so neighbours do not meet: 0 to 32 and 32 to 64 give false.
bool Meets(u32 first_a, u32 end_a, u32 first_b, u32 end_b) { return first_a < end_b && first_b < end_a; }

bool Palettized(u32 psm) {
  return psm == gs::kPsmT8 || psm == gs::kPsmT4 || psm == gs::kPsmT8H || psm == gs::kPsmT4HL || psm == gs::kPsmT4HH;
}

// The CLUT rows a palettized texture reads: all 16 for 8-bit indices, else the one CSA names.
u32 UsedRows(u32 psm, u32 csa) {
  if (psm == gs::kPsmT8 || psm == gs::kPsmT8H) return 0xFFFF;
  // The mask folds CSA 16 to 31 onto rows 0 to 15, so CSA 17 names row 1. A result of 0 means that
  // no palette is read.
  return Palettized(psm) ? 1u << (csa & 15) : 0;
}

// Bits a pixel takes up in GS memory, not bits of its index: the indices of T8H, T4HL and T4HH sit
// in the top byte of 32-bit words, so they fall to the default of 32.
u32 LevelBits(u32 psm) {
  switch (psm) {
    case gs::kPsmCt16: case gs::kPsmCt16S: case gs::kPsmZ16: case gs::kPsmZ16S: return 16;
    case gs::kPsmT8: return 8;
    case gs::kPsmT4: return 4;
    default: return 32;
  }
}

// Rows of all the levels counted for the size estimate.
u64 RowSum(u32 height, u32 levels) {
  u64 rows = 0;
  // A level has at least one row, and the test on i avoids shifting a 32-bit value by 32 or more.
  // Height 64 with 3 levels gives 64 + 32 + 16 = 112.
  for (u32 i = 0; i < levels; ++i) rows += std::max<u32>(1, i < 32 ? height >> i : 0);
  return rows;
}

// Stops at zero, so a byte total can't wrap round to a huge value and set off evictions.
u64 Sub(u64 a, u64 b) { return a > b ? a - b : 0; }

bool Dumping() {
  if (g_dumping < 0) {
    const char* v = std::getenv("ZO2ZORI_TEXTURE_DUMP");
    g_dumping = v != nullptr ? 1 : 0;
    // An empty value is the working folder, not the file system's root.
    g_dump_dir = v != nullptr && *v != '\0' ? v : ".";
  }
  return g_dumping == 1;
}

// What one call of CachedTexture works on.
struct Lookup {
  // The references belong to the running CachedTexture call, so a Lookup must not outlive it.
  Bridge& b;
  const gs::Context& c;
  u64 texa;
  u32 width, height, levels;
  u32 psm, csa;
  gs::Levels l;
  u64 key;
  Cached& t;
};

// The scale an image gets for the factor asked, limited by size: with factor 4, 512x512 gets 4,
// 1024x512 gets 2 and 2048x512 stays at 1. Sides below 8 are not scaled.
u32 Granted(const Bridge& b, u32 factor, u32 width, u32 height) {
  if (factor < 2 || !b.renderer->CanUpscaleTextures() || width < 8 || height < 8) return 1;
  if (factor >= 4 && width <= 512 && height <= 512) return 4;
  if (width <= 1024 && height <= 1024) return 2;
  return 1;
}

void DecodeOnGpu(Lookup& k, u32 factor, bool gpu_path) {
  Bridge& b = k.b;
  Cached& t = k.t;
  // Newer pixels of targets over the texture into the mirror (24-bit targets hold nothing a
  // top-byte format reads), then the blocks the CPU holds newer.
  for (auto& [key, o] : b.targets) {
    if (!o.gpu_newer || !Meets(o.dirty_first, o.dirty_end, t.first_block, t.end_block)) continue;
    if (HighByte(k.psm) && TwentyFour(o.psm)) continue;
    WriteBack(b, o);
  }
  Coherent(b, t.first_block, std::min(t.end_block, kBlocks), true);
  const u32 granted = Granted(b, factor, k.width, k.height);
  t.scale = granted;
  // Four bytes a pixel, times the square of the scale, times 4/3 for the smaller levels, which
  // makes 16/3. A 256x256 texture at scale 2 counts 1398101 bytes. Unscaled images count their
  // rows level by level instead.
  const u64 bytes = granted > 1 ? u64{granted} * 16 * granted * k.width * k.height / 3
                                : u64{k.width} * 4 * RowSum(k.height, std::max(k.l.count, k.levels));
  if (bytes != t.bytes) {
    // The texture's earlier estimate is already in the total, so it comes out before the new one
    // goes in.
    b.texture_bytes = Sub(b.texture_bytes, t.bytes) + bytes;
    t.bytes = bytes;
  }
  ps2gpu::GsTextureDecode d;
  const u64 tex0 = k.c.tex0, clamp = k.c.clamp;
  d.tbp = static_cast<u32>(tex0 & 0x3FFF);
  d.tbw = static_cast<u32>((tex0 >> 14) & 0x3F);
  d.psm = k.psm;
  d.tw = k.width;
  d.th = k.height;
  d.wms = clamp & 3, d.wmt = (clamp >> 2) & 3;
  d.minu = (clamp >> 4) & 0x3FF, d.maxu = (clamp >> 14) & 0x3FF;
  d.minv = (clamp >> 24) & 0x3FF, d.maxv = (clamp >> 34) & 0x3FF;
  // Keeps TA0 (bits 0 to 7) and AEM (bit 15) of TEXA; TA1 comes from bits 32 to 39 on the next
  // line.
  d.texa_lo = static_cast<u32>(k.texa) & 0x80FF;
  d.ta1 = static_cast<u32>(k.texa >> 32) & 0xFF;
  d.csa = k.csa;
  d.levels = k.l.count;
  for (u32 i = 0; i < k.l.count && i < 7; ++i) {
    d.level_tbp[i] = k.l.base[i];
    d.level_tbw[i] = k.l.width[i];
  }
  d.gen_levels = k.levels;
  d.upscale = factor;
  const u32 rows = UsedRows(k.psm, k.csa);
  if (rows != 0) {
    // Rows the CPU holds and the GPU does not yet: with CPU rows 0x0003 and GPU rows 0x0001, row 1
    // is sent. All lacking rows go at once, not just those this texture reads, so the GPU mask can
    // then take in the whole CPU mask.
    const u32 lacking = b.clut_cpu_rows & ~b.clut_gpu_rows;
    if (lacking != 0) b.renderer->ClutRows(gs::TheGs().clut_buffer->data(), lacking);
    b.clut_gpu_rows |= b.clut_cpu_rows;
  }
  ++g_mutations;
  b.renderer->TextureFromMemory(t.id, d);

  if (g_texdump < 0) {
    const char* v = std::getenv("ZO2ZORI_GPU_TEXDUMP");
    g_texdump = v != nullptr ? 1 : 0;
    if (v != nullptr) g_texdump_tbp = static_cast<u32>(std::strtoul(v, nullptr, 16));
  }
  if (g_texdump == 1 && d.tbp == g_texdump_tbp && g_texdumps < 64) {
    char tag[48];
    std::snprintf(tag, sizeof tag, "%u_%llu", g_texdumps, static_cast<unsigned long long>(gs::TheGs().draws));
    ++g_texdumps;
    std::vector<u32> pixels;
    u32 w = 0, h = 0;
    if (b.renderer->ReadTexture(t.id, &pixels, &w, &h)) {
      if (FILE* f = std::fopen((std::string("gpu_tex_") + tag + ".rgba").c_str(), "wb")) {
        std::fwrite(pixels.data(), 4, std::min<u64>(pixels.size(), u64{w} * h), f);
        std::fclose(f);
      }
    }
    std::fprintf(stderr, "[texdump] %s: %ux%u psm %02X, %s\n", tag, k.width, k.height, k.psm,
                 gpu_path ? "from the GPU's memory" : "from the CPU's");
  }
  if (g_count < 0) g_count = std::getenv("ZO2ZORI_GPU_COUNT") != nullptr ? 1 : 0;
  if (g_count == 1) {
    char kind[96];
    std::snprintf(kind, sizeof kind, "psm %02X tbp %04X tbw %u %ux%u clutrows %d", k.psm, d.tbp, d.tbw, k.width,
                  k.height, (rows & ~b.clut_cpu_rows) != 0 ? 1 : 0);
    ++g_decode_kinds[kind];
  }
  // CachedTexture compares this with the targets' last_draw: only a target drawn later than this
  // makes the image stale again.
  t.refreshed_draw = b.draw_serial;
  ++b.gpu_textures;
}

void Release(Bridge& b, u64 id) {
  if (id != 0) b.renderer->ReleaseTexture(id);
}

// Takes the entry out of the books but leaves its image alive, so the caller must first release
// the id or copy it into a record. The iterator and references to the entry are dead afterwards.
void Unpark(Bridge& b, std::unordered_map<std::pair<u64, u64>, ParkedTexture, ParkedHash>::iterator it) {
  b.parked_bytes = Sub(b.parked_bytes, it->second.bytes);
  b.parked_lru.erase(it->second.lru);
  b.parked.erase(it);
}

// Brings the CPU's memory up to date and hashes the texture's blocks. An unchanged hash keeps the
// image; otherwise the old image is parked, and the new content comes from a parked image, a pack
// replacement or a fresh decode, tried in that order.
void RefreshFromCpu(Lookup& k, bool want, u32 factor) {
  Bridge& b = k.b;
  Cached& t = k.t;
  const u32 tbw = static_cast<u32>((k.c.tex0 >> 14) & 0x3F);
  gs::Gs& g = gs::TheGs();
  b.sync_reason = 0;
  const u64 before = b.blocks_to_cpu;
  // Must come before the hash and the name below, since both read the CPU's copy of GS memory.
  Sync(b, t.first_block, t.end_block, false, k.psm);
  if (b.blocks_to_cpu != before) b.texture_reads[k.psm << 16 | tbw] += b.blocks_to_cpu - before;
  const u32 end = std::min(t.end_block, kBlocks);
  const u64 content = t.first_block < end ? ContentHash(g.memory.Data() + u64{t.first_block} * gs::kBlockBytes,
                                                        u64{end - t.first_block} * gs::kBlockBytes)
                                          : ContentHash(nullptr, 0);
  // The stored hash describes the image only while from_cpu is set; a decode on the GPU path
  // leaves the hash untouched and clears the flag.
  if (t.from_cpu && content == t.content_hash) {
    ++b.unchanged_textures;
    t.refreshed_draw = b.draw_serial;
    return;
  }
  const bool dumping = Dumping();
  const u64 frame = static_cast<u64>(b.dump_frame);
  if (frame != t.frame) {
    t.frame = frame;
    t.changes = 0;
  }
  // A texture whose content changes four times within one frame is decoded unscaled for a while: a
  // fourth change in frame 100 holds the factor at 1 through frame 160.
  if (t.from_cpu && ++t.changes >= 4) t.native_until = frame + 60;
  const u32 asked = dumping || (t.native_until != 0 && frame <= t.native_until) ? 1 : factor;
  const u32 granted = Granted(b, asked, k.width, k.height);

  // Only an image with a valid content hash can be parked. One decoded on the GPU path keeps its
  // id and is overwritten or released below.
  if (!dumping && t.from_cpu && t.id != 0) {
    // The image goes to the parked ones under the content it shows.
    const std::pair<u64, u64> pair{k.key, t.content_hash};
    auto old = b.parked.find(pair);
    if (old != b.parked.end()) {
      // An image already parked under the same key and content is released first, or overwriting
      // its entry would lose the id.
      Release(b, old->second.id);
      Unpark(b, old);
    }
    ParkedTexture& p = b.parked[pair];
    p.key = k.key, p.content_hash = t.content_hash, p.id = t.id, p.bytes = t.bytes, p.scale = t.scale;
    p.replaced = t.replaced, p.pending = t.pending, p.replacement = t.replacement, p.name = t.name;
    b.parked_lru.push_front(pair);
    p.lru = b.parked_lru.begin();
    b.texture_bytes = Sub(b.texture_bytes, t.bytes);
    b.parked_bytes += t.bytes;
    // The parked entry now owns the image. Id 0 makes the code below take over another image or
    // draw a new id, so the parked one is not decoded over.
    t.id = 0, t.bytes = 0, t.scale = 1;
    t.replaced = t.pending = false;
    t.replacement = 0;
  }
  if (!dumping) {
    auto it = b.parked.find({k.key, content});
    if (it != b.parked.end()) {
      const ParkedTexture& p = it->second;
      // A replaced image is good while the renderer still holds its replacement; a decoded one
      // must have the scale that would be granted now.
      const bool usable = p.replaced ? b.renderer->HasReplacement(p.replacement) : p.scale == granted;
      if (usable) {
        // Still set only when the old image was not parked above; it would leak if its id were
        // simply overwritten.
        if (t.id != 0) {
          Release(b, t.id);
          b.texture_bytes = Sub(b.texture_bytes, t.bytes);
        }
        t.id = p.id, t.bytes = p.bytes, t.scale = p.scale, t.replaced = p.replaced, t.pending = p.pending;
        t.replacement = p.replacement, t.name = p.name;
        b.texture_bytes += p.bytes;
        Unpark(b, it);
        if (want && t.pending) Replace(b, t);
        t.content_hash = content;
        t.refreshed_draw = b.draw_serial;
        ++b.unchanged_textures;
        return;
      }
      // The content matches but the image can't be used, so it is dropped and the texture is made
      // anew below.
      Release(b, p.id);
      Unpark(b, it);
    }
  }
  if (t.id == 0) t.id = b.next_texture_id++;
  t.replaced = t.pending = false;
  if (dumping || want) t.name = texture_pack::NameOf(g.memory, k.c.tex0, k.c.clamp, k.texa, g.clut_buffer->data());
  // While a replacement is still loading, Replace returns false and sets pending: the game's own
  // texture is decoded and shown, and CachedTexture asks again at later lookups.
  if (!(want && Replace(b, t))) DecodeOnGpu(k, asked, false);
  if (dumping && !t.replaced) {
    const std::string text = t.name.Text();
    // Each name is written once, however often its content comes back.
    if (g_dumped.insert(text).second) {
      std::vector<u32> pixels;
      u32 w = 0, h = 0;
      if (b.renderer->ReadTexture(t.id, &pixels, &w, &h))
        WriteBmp(g_dump_dir + "/" + text + ".bmp", pixels, w, w, h, true);
    }
  }
  t.content_hash = content;
  ++b.decodes;
}

// Drops images until the budget and the count limits hold: parked ones first, then the records
// least recently used. The key is that of the texture being returned, which must survive.
void Evict(Bridge& b, u64 key) {
  if (b.texture_budget == 0) {
    // Zero means not asked yet. The floor of 1 MiB keeps a renderer that reports 0 from being
    // asked at each call.
    b.texture_budget = std::max<u64>(b.renderer->TextureBudget(), kMiB);
    std::fprintf(stderr, "[gpu] textures kept on the GPU: up to %llu MB\n",
                 static_cast<unsigned long long>(b.texture_budget >> 20));
  }
  const u64 budget = b.texture_budget;
  // Parked images may fill at most half the budget, even when the total would fit: with 1024 MiB,
  // parking stops at 512 MiB.
  const u64 parked_limit = budget / 2 > kMiB ? budget / 2 : kMiB;
  while (!b.parked.empty() &&
         (b.parked.size() > 512 || b.parked_bytes > parked_limit || b.parked_bytes + b.texture_bytes > budget)) {
    auto it = b.parked.find(b.parked_lru.back());
    Release(b, it->second.id);
    Unpark(b, it);
    ++g_mutations;
  }
  while (b.texture_index.size() >= 2 && (b.texture_index.size() > 4096 || b.parked_bytes + b.texture_bytes > budget)) {
    const u64 oldest = b.texture_lru.back();
    if (oldest == key) break;
    auto it = b.texture_index.find(oldest);
    Cached& t = it->second;
    ++g_mutations;
    Release(b, t.id);
    // The page index holds raw pointers to records, so the record must leave it before the erase
    // below; otherwise InvalidateTextures would write through a dangling pointer.
    IndexTexture(b, &t, false);
    b.texture_bytes = Sub(b.texture_bytes, t.bytes);
    b.texture_lru.erase(t.lru);
    b.texture_index.erase(it);
  }
}

}  // namespace

// Resets this file's own state only; the textures themselves belong to the Bridge. The values of
// -1 make the next use read the environment again.
void ResetTextureCache() {
  g_decode_kinds.clear();
  g_clut_loads_seen = ~0ull;
  g_dumping = -1;
  g_dump_dir.clear();
  g_dumped.clear();
  g_texdump = -1;
  g_texdumps = 0;
  g_count = -1;
}

// Hashes only the palette rows the format reads, so loading other rows leaves a texture's key
// alone. Returns 0 for formats without a palette.
u64 ClutHash(const Bridge& b, u32 psm, u32 csa) {
  if (!Palettized(psm)) return 0;
  const gs::Gs& g = gs::TheGs();
  // The hashes of all 16 rows are made again only after another CLUT load, not at each lookup.
  if (g.clut_load_count != g_clut_loads_seen) {
    g_clut_loads_seen = g.clut_load_count;
    const u32* clut = g.clut_buffer->data();
    for (u32 r = 0; r < 16; ++r) {
      u64 h = 0x14650FB0739D0383ull;
      for (u32 i = 0; i < 16; ++i) h = (h ^ clut[16 * r + i]) * 0x100000001B3ull;
      g_row_hash[r] = h;
    }
  }
  const u32 rows = UsedRows(psm, csa);
  u64 hash = 0x9E3779B97F4A7C15ull;
  for (u32 r = 0; r < 16; ++r) {
    if (((rows >> r) & 1) == 0) continue;
    // A row the CPU holds counts by its colours, so equal palettes share a key. A row loaded only
    // on the GPU can't be read here and counts by its load number, so each further load gives
    // another key.
    const u64 v = ((b.clut_cpu_rows >> r) & 1) ? g_row_hash[r] : ~(b.clut_row_loads[r] * 0xC2B2AE3D27D4EB4Full);
    hash = (hash ^ r ^ v) * 0xFF51AFD7ED558CCDull;
  }
  return hash;
}

// Returns the id of an up-to-date image for the texture. It finds or makes the record, decides
// from target draws, pack changes and page invalidations whether the image is stale, refreshes it
// on the GPU or CPU path, and then evicts others. The id may change between calls, as parking
// swaps images, so callers should ask again for each use.
u64 CachedTexture(Bridge& b, const gs::Context& c, u64 texa, u32 width, u32 height, u32 levels) {
  const u64 tex0 = c.tex0, clamp = c.clamp;
  const u32 psm = static_cast<u32>((tex0 >> 20) & 0x3F), csa = static_cast<u32>((tex0 >> 56) & 31);
  // The low 34 bits of TEX0 are address, width, format and size; the palette enters by content
  // through ClutHash, not by its address. CLAMP counts only when an axis uses a region mode (2 or
  // 3, both with the upper mode bit set), so plain repeat and clamp share one image.
  u64 key = (tex0 & 0x3FFFFFFFFull) ^ texa * 0x165667B19E3779F9ull ^
            ((clamp & 0xA) != 0 ? clamp * 0xC2B2AE3D27D4EB4Full : 0) ^ ClutHash(b, psm, csa) * 0x27D4EB2F165667C5ull;
  gs::Levels l = gs::LevelsOf(c);
  if (gs::MipMode(c) == 0) {
    l.count = 1;
  } else {
    // The factor differs for each level, so swapping the addresses of two levels gives another
    // key.
    for (u32 j = 1; j < l.count; ++j) key ^= ((u64{l.base[j]} << 6) | l.width[j]) * (0x9E3779B97F4A7C15ull + j);
  }
  for (u32 i = l.count; i < 7; ++i) l.base[i] = l.width[i] = 0;
  if (levels >= 2) key ^= levels * 0xD6E8FEB86659FD93ull;

  auto [it, made] = b.texture_index.try_emplace(key);
  Cached& t = it->second;
  if (t.id != 0) {
    b.texture_lru.splice(b.texture_lru.begin(), b.texture_lru, t.lru);
  } else {
    t.id = b.next_texture_id++;
    // A first estimate for an unscaled image; DecodeOnGpu corrects it once the scale is known.
    t.bytes = u64{width} * 4 * RowSum(height, std::max(l.count, levels));
    b.texture_bytes += t.bytes;
    if (made) {
      b.texture_lru.push_front(key);
      t.lru = b.texture_lru.begin();
    } else {
      b.texture_lru.splice(b.texture_lru.begin(), b.texture_lru, t.lru);
    }
    ++g_mutations;
    const u32 bits = LevelBits(psm);
    u32 first = kBlocks, end = 0;
    for (u32 i = 0; i < l.count; ++i) {
      const u64 rows = std::max<u32>(1, height >> i), bw = std::max<u32>(1, l.width[i]);
      first = std::min(first, l.base[i]);
      // A buffer width of 1 is 64 pixels and a block 256 bytes, so rows * width * bits / 32 is a
      // count of blocks. One page of 32 blocks is added as a margin: 256 rows of 8-bit pixels at
      // width 4 end 256 + 32 = 288 blocks past the base.
      end = std::max<u32>(end, static_cast<u32>(std::min<u64>(l.base[i] + rows * bw * bits / 32 + 32, kBlocks)));
    }
    t.first_block = first;
    t.end_block = end;
    IndexTexture(b, &t, true);
  }

  // Targets drawn over the texture since it was made current.
  if (b.targets.size() != t.targets_seen) {
    t.overlaps.clear();
    for (auto& [tk, o] : b.targets) {
      if (Meets(o.first_block, o.full_end, t.first_block, t.end_block)) t.overlaps.push_back(&o);
    }
    t.targets_seen = b.targets.size();
  }
  for (const Owned* o : t.overlaps) {
    // The overlap list goes by a target's full_end, while this test uses its drawn_end as it
    // stands at each lookup. A 24-bit target leaves the top byte alone, so it can't change a
    // texture read from there.
    if (o->last_draw > t.refreshed_draw && Meets(o->first_block, o->drawn_end, t.first_block, t.end_block) &&
        !(HighByte(psm) && TwentyFour(o->psm))) {
      t.current = false;
    }
  }

  // The pack and the upscaler.
  const bool want = texture_pack::Wanted(static_cast<u32>((tex0 >> 20) & 0x3FFF));
  const u32 factor = texture_pack::ActiveUpscale();
  const u64 generation = texture_pack::Generation();
  // Parked images were made under the former pack and switches, so all of them go. Records are
  // dealt with one by one below, when each is next looked up.
  if (generation != b.pack_generation) {
    for (auto& [pair, p] : b.parked) Release(b, p.id);
    b.parked.clear();
    b.parked_lru.clear();
    b.parked_bytes = 0;
    b.pack_generation = generation;
  }
  if (generation != t.pack_generation) {
    t.pack_generation = generation;
    // Clearing from_cpu as well matters: otherwise RefreshFromCpu would find the content unchanged
    // and keep the old image. Textures touched by neither pack nor upscaler, before or now, stay
    // as they are.
    if (want || factor > 1 || t.replaced || t.scale >= 2) t.from_cpu = t.current = false;
  }
  // The lookup does not wait for the loader, so a replacement appears at the first use after it
  // has loaded.
  if (t.current && want && t.pending) Replace(b, t);
  if (t.replaced && !b.renderer->HasReplacement(t.replacement)) t.from_cpu = t.current = false;

  Lookup k{b, c, texa, width, height, levels, psm, csa, l, key, t};
  if (!t.current && (GpuHolds(b, t.first_block, t.end_block, psm) || (UsedRows(psm, csa) & ~b.clut_cpu_rows) != 0)) {
    // The GPU holds part of it newer: decoded from the mirror as it stands.
    Timed timed(Section::kGpuMemoryInStep);
    TimelineStep step("sync: a texture decoded on the GPU");
    // Always unscaled and without a pack lookup, since the CPU's memory lacks the content that a
    // name would be made from.
    DecodeOnGpu(k, 1, true);
    t.replaced = t.pending = false;
    t.current = true;
    // InvalidateTextures took the record out of the page index; unless it is put back, later
    // writes would not mark it stale.
    IndexTexture(b, &t, true);
    t.from_cpu = false;
  }
  if (!t.current) {
    Timed timed(Section::kGpuMemoryInStep);
    TimelineStep step("sync: a texture from the CPU");
    RefreshFromCpu(k, want, factor);
    t.current = true;
    IndexTexture(b, &t, true);
    t.from_cpu = true;
  }
  const u64 id = t.id;
  Evict(b, key);
  return id;
}

// Returns true when the texture now shows its replacement. A false result with pending set means
// the image is still loading; without pending, there is nothing to wait for.
bool Replace(Bridge& b, Cached& t) {
  bool found = false;
  const std::shared_ptr<const texture_pack::Image> image = texture_pack::Find(t.name, &found);
  t.pending = found;
  if (image == nullptr) return false;
  ps2gpu::GsRenderer& r = *b.renderer;
  // Uploads go by image id, so textures that share a replacement share one upload.
  if (!r.HasReplacement(image->id)) {
    TimelineStep step("pack: a replacement uploaded");
    if (!r.UploadReplacement(image->id, image->format, image->width, image->height, image->levels, image->data.data(),
                             image->data.size())) {
      // Pending is already false here, as Find returned an image, so a failed upload is not tried
      // again at each lookup.
      return false;
    }
  }
  if (const texture_pack::Image* m = image->material.get()) {
    // A material that fails to upload is left out, and the replacement is used without it.
    if (!r.HasReplacement(m->id))
      r.UploadReplacement(m->id, m->format, m->width, m->height, m->levels, m->data.data(), m->data.size());
    if (r.HasReplacement(m->id)) r.UseMaterial(image->id, m->id);
  }
  ++g_mutations;
  r.UseReplacement(t.id, image->id);
  t.replaced = true;
  t.replacement = image->id;
  t.refreshed_draw = b.draw_serial;
  ++b.replaced_textures;
  return true;
}

// Enters the record in, or removes it from, the list of each 32-block page its range touches:
// blocks 100 to 388 give pages 3 to 12. The indexed flag makes repeated calls harmless. The range
// must not change while the record is indexed, or removal would search the wrong pages.
void IndexTexture(Bridge& b, Cached* t, bool add) {
  if (t->indexed == add) return;
  t->indexed = add;
  if (t->first_block >= kBlocks) return;
  const u32 first = t->first_block >> 5;
  // An empty range still takes the page of its first block, and the last page is capped at 511,
  // the end of memory.
  const u32 last = std::min<u32>((std::max(t->end_block, t->first_block + 1) - 1) >> 5, 511);
  for (u32 p = first; p <= last; ++p) {
    std::vector<PageEntry>& list = b.texture_pages[p];
    if (add) {
      list.push_back(PageEntry{t->first_block, t->end_block, t});
      continue;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].texture != t) continue;
      // Fills the gap with the last entry, as the order within a page's list has no meaning.
      list[i] = list.back();
      list.pop_back();
      break;
    }
  }
}

// Marks textures meeting the half-open block range as stale and takes them out of the index;
// decoding waits until CachedTexture next needs them. Further writes to the same blocks therefore
// cost little.
void InvalidateTextures(Bridge& b, u32 first, u32 end) {
  if (first >= kBlocks || first >= end) return;
  std::vector<Cached*> hit;
  for (u32 p = first >> 5; p <= std::min<u32>((end - 1) >> 5, 511); ++p) {
    for (const PageEntry& e : b.texture_pages[p]) {
      if (e.first_block < end && e.end_block > first) {
        e.texture->current = false;
        // Removal waits until the loops end, as it would change the list being walked. A texture
        // on several pages can be noted more than once; IndexTexture ignores the repeats.
        hit.push_back(e.texture);
      }
    }
  }
  for (Cached* t : hit) IndexTexture(b, t, false);
}

}  // namespace zo2zori::bridge
