// The bridge's frame-end bookkeeping and diagnostic output: the frame's GPU work closed with its
// periodic counters, the shadow modes' pixel comparison of the GPU's buffers with the software
// GS's memory, pass dumps, screen captures, the BMP writer (also the texture dumps'), and the
// bridge's lines of the run's report.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "gpu/device/gpu_reports.h"
#include "host/base/profile.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs_memory.h"

namespace zo2zori {
namespace bridge {

namespace {

// ZO2ZORI_GPU_LOG, ZO2ZORI_GPU_PROFILE and ZO2ZORI_GPU_COUNT: -1 not read yet.
int g_gpu_log = -1;
int g_gpu_profile = -1;
int g_gpu_count = -1;

// Only the variable's presence counts, so an empty value or "0" also turns the switch on. The
// answer is kept in *cached, so the environment is asked once until ResetCaptures puts -1 back.
bool Switch(int* cached, const char* name) {
  if (*cached < 0) *cached = std::getenv(name) != nullptr ? 1 : 0;
  return *cached == 1;
}

// The DISPFB of the read circuit PMODE selects, without Gs::Displayed's width test; 0 for none.
u64 ShownDispfb(const gs::Gs& g) {
  // Bit 1 is tested before bit 0, so with both circuits enabled the second one's buffer is taken.
  if (g.pmode & 2) return g.dispfb2;
  if (g.pmode & 1) return g.dispfb1;
  return g.dispfb2 != 0 ? g.dispfb2 : g.dispfb1;
}

// Whether the GPU's pixel agrees with the software GS's word in a buffer of that format.
bool Agrees(u32 soft, u32 gpu, u32 psm) {
  u32 r, gr, bl, a, tolerance;
  // The test matches 0x02 and 0x0A. Each five-bit channel is widened to the top of eight bits
  // (soft 0x7C00 gives bl 0xF8), so the tolerance of 8 allows exactly one five-bit step of
  // difference.
  if ((psm & ~8u) == 2) {
    r = (soft & 0x1F) * 8;
    gr = (soft >> 2) & 0xF8;
    bl = (soft >> 7) & 0xF8;
    a = (soft >> 8) & 0x80;
    tolerance = 8;
  } else {
    r = soft & 0xFF;
    gr = (soft >> 8) & 0xFF;
    bl = (soft >> 16) & 0xFF;
    a = psm == 1 ? 128 : soft >> 24;
    tolerance = 2;
  }
  // The smaller value is taken from the larger because these are unsigned: a plain x - y would
  // wrap to a huge number when y is larger.
  const auto near = [tolerance](u32 x, u32 y) { return (x > y ? x - y : y - x) <= tolerance; };
  if (!near(gpu & 0xFF, r) || !near((gpu >> 8) & 0xFF, gr) || !near((gpu >> 16) & 0xFF, bl)) return false;
  // Alpha decides only for psm 0; the other formats are judged on their colour alone.
  return psm != 0 || near(gpu >> 24, a);
}

// Runs at the end of a frame in primary mode: it dumps the frame's last pass, hands the drawing on
// to the GPU with Kick, then prints whichever counters are due for this frame number.
void PrimaryFrame(Bridge& b, u64 frame) {
  // OnDrawSingle dumps a pass when the next one begins, so the frame's last pass has no successor
  // to trigger its dump and is written here. This must come before dump_frame moves on, since
  // dump_frame still names the frame just drawn.
  if (b.dump_frame >= b.dump_from && std::max(b.dump_to, b.dump_from) >= b.dump_frame &&
      std::get<2>(b.last_pass) != kNone) {
    DumpPass(b, b.last_pass);
  }
  // Draws from here on belong to the next frame: after the end of frame 9 this is 10, and
  // PassesDumped compares that 10 with the range asked for.
  b.dump_frame = static_cast<i64>(frame) + 1;
  {
    const Timed timed(Section::kGpuDrawing);
    b.renderer->Kick();
  }
  const unsigned long long f = frame;
  if (frame % 100 == 0) {
    std::fprintf(
        stderr,
        "[gpu] frame %llu: %llu draws, %llu write-backs, %llu reloads, %llu decodes, %zu images, %zu textures\n", f,
        static_cast<unsigned long long>(b.draw_serial), static_cast<unsigned long long>(b.targets_written_back),
        static_cast<unsigned long long>(b.targets_reloaded), static_cast<unsigned long long>(b.decodes),
        b.targets.size(), b.texture_index.size());
  }
  if (frame % 300 == 0 && Switch(&g_gpu_profile, "ZO2ZORI_GPU_PROFILE")) {
    std::fprintf(stderr, "[gpu] frame %llu: %s\n", f, ps2gpu::GpuProfileReport().c_str());
  }
  if (frame % 100 == 0 && Switch(&g_gpu_count, "ZO2ZORI_GPU_COUNT")) {
    std::fprintf(stderr, "[gpu]   last 100 frames: %s\n", ps2gpu::RendererCounters().c_str());
    std::vector<std::pair<u64, std::string>> kinds;
    for (const auto& [what, count] : g_decode_kinds) kinds.emplace_back(count, what);
    // The largest count comes first and equal counts are ordered by name, descending, so the
    // twelve lines printed do not depend on the order the kinds were stored in.
    std::sort(kinds.begin(), kinds.end(), [](const auto& x, const auto& y) {
      return x.first != y.first ? x.first > y.first : x.second > y.second;
    });
    for (size_t i = 0; i < kinds.size() && i < 12; ++i) {
      std::fprintf(stderr, "[gpu]     GPU decodes %llu: %s\n", static_cast<unsigned long long>(kinds[i].first),
                   kinds[i].second.c_str());
    }
    // Cleared after each report, so that the next one counts only the decodes made since.
    g_decode_kinds.clear();
  }
  // Unlike the reports above, this one has no frame interval: with the switch on it prints at each
  // frame end.
  if (Switch(&g_gpu_log, "ZO2ZORI_GPU_LOG")) {
    // The counters are in GS blocks of 256 bytes, so four of them make a KB.
    std::string line = "[gpu]   KB to the CPU: " + std::to_string(b.blocks_to_cpu_by_reason[0] / 4) +
                       " for textures, " + std::to_string(b.blocks_to_cpu_by_reason[1] / 4) + " for reads, " +
                       std::to_string(b.blocks_to_cpu_by_reason[2] / 4) + " for writes;";
    for (const auto& [key, blocks] : b.texture_reads) {
      char part[64];
      // The key holds the pixel format above bit 16 and the buffer width in the low sixteen bits.
      std::snprintf(part, sizeof part, " psm %02X tbw %u: %llu KB", key >> 16, key & 0xFFFF,
                    static_cast<unsigned long long>(blocks / 4));
      line += part;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    for (const auto& [key, t] : b.targets) {
      std::fprintf(stderr,
                   "[gpu]   %s %X/%u/%02X blocks %X-%X drawn to %X, %ux%u; reloads new %llu memory %llu draw %llu "
                   "write-back %llu\n",
                   t.depth ? "Z" : "C", t.bp, t.bw, t.psm, t.first_block, t.used_end, t.drawn_end, t.drawn_width,
                   t.drawn_rows, static_cast<unsigned long long>(t.reloads[0]),
                   static_cast<unsigned long long>(t.reloads[1]), static_cast<unsigned long long>(t.reloads[2]),
                   static_cast<unsigned long long>(t.reloads[3]));
    }
  }
}

// Compares each target drawn since the last frame end with the same pixels in the software GS's
// memory. OnDrawSingle fills drawn_extents, which limits the comparison to the area the draws
// reached; the result goes into the running average that GpuShadowSummary reports.
void ShadowFrame(Bridge& b, u64 frame, const std::string& folder) {
  // A folder asks for one set of pictures. The request is kept in shadow_dir, because the frame it
  // arrives with may have drawn nothing.
  if (!folder.empty()) b.shadow_dir = folder;
  b.renderer->Flush();
  gs::Gs& g = gs::TheGs();
  const u32 shown = static_cast<u32>(ShownDispfb(g) & 0x1FF);
  std::string line;
  u64 total = 0, agreeing_total = 0;
  for (const auto& [key, extent] : b.drawn_extents) {
    const auto [bp, bw, psm] = key;
    std::vector<u32> pixels;
    u32 stride = 0, rows = 0;
    // A target the renderer cannot read back is left out of the totals instead of counting as
    // disagreement.
    if (!b.renderer->ReadTarget(bp, bw, psm, &pixels, &stride, &rows)) continue;
    const u32 w = std::min(stride, extent.width), h = std::min(rows, extent.height);
    // The software GS's jobs are finished before its memory is read, so the comparison does not
    // run against a half-drawn buffer.
    g.FinishJobs();
    u64 agreeing = 0;
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < w; ++x) {
        // bp counts pages while the memory reader takes blocks, hence the factor of 32. The GPU's
        // rows are stride pixels apart, which may be more than the w compared.
        if (Agrees(g.memory.Read(bp * 32, bw, x, y, psm), pixels[u64{y} * stride + x], psm)) ++agreeing;
      }
    }
    const u64 area = u64{w} * h;
    // An empty area prints as 100% to avoid dividing by zero, but adds nothing to the totals.
    char part[96];
    std::snprintf(part, sizeof part, " %X/%u/%02X %ux%u %.1f%%", bp, bw, psm, w, h,
                  area == 0 ? 100.0 : 100.0 * static_cast<double>(agreeing) / static_cast<double>(area));
    line += part;
    if (area != 0 && !b.shadow_dir.empty()) {
      char name[64];
      std::snprintf(name, sizeof name, "/gpu_%06llu_%X.bmp", static_cast<unsigned long long>(frame), bp);
      WriteBmp(b.shadow_dir + name, pixels, stride, w, h, false);
      std::vector<u32> soft(area);
      for (u32 y = 0; y < h; ++y) {
        for (u32 x = 0; x < w; ++x) soft[u64{y} * w + x] = g.FramePixel(bp, bw, psm, x, y);
      }
      std::snprintf(name, sizeof name, "/soft_%06llu_%X.bmp", static_cast<unsigned long long>(frame), bp);
      WriteBmp(b.shadow_dir + name, soft, w, w, h, false);
    }
    total += area;
    agreeing_total += agreeing;
  }
  // Within a frame targets weigh by their pixels: 100 pixels agreeing fully and 300 agreeing by
  // half give 250 of 400, or 62.5%. Across frames each share is added once, so a frame with few
  // pixels counts as much as a full one.
  if (total > 0) {
    ++b.shadow_frames;
    b.shadow_agreement += static_cast<double>(agreeing_total) / static_cast<double>(total);
    std::fprintf(stderr, "[gpu-shadow] frame %llu:%s (shown %X)\n", static_cast<unsigned long long>(frame),
                 line.c_str(), shown);
  }
  // The capture request is dropped only after a frame that drew something. The two sets below are
  // per frame; emptying depth_uploaded makes the next frame's first depth draw upload its buffer
  // again.
  if (!b.drawn_extents.empty()) b.shadow_dir.clear();
  b.drawn_extents.clear();
  b.depth_uploaded.clear();
}

}  // namespace

// Puts the cached switches back to unread, so the next frame end asks the environment again.
void ResetCaptures() {
  g_gpu_log = -1;
  g_gpu_profile = -1;
  g_gpu_count = -1;
}

bool WriteBmp(const std::string& path, const std::vector<u32>& pixels, u32 stride, u32 width, u32 height,
              bool keep_alpha) {
  // What there is to read: whole rows of stride, a last row of at least width.
  if (width != 0 && height != 0 && (stride < width || pixels.size() < u64{stride} * (height - 1) + width)) {
    std::fprintf(stderr, "bmp: %s not written: %ux%u pixels asked of %zu\n", path.c_str(), width, height,
                 pixels.size());
    return false;
  }
  std::vector<u32> bgra(u64{width} * height);
  for (u32 y = 0; y < height; ++y) {
    const u32* row = pixels.data() + u64{y} * stride;
    u32* out = bgra.data() + u64{y} * width;
    for (u32 x = 0; x < width; ++x) {
      const u32 p = row[x];
      // Red and blue change places and green stays: 0x80112233 becomes 0xFF332211, or 0x80332211
      // with keep_alpha. Without keep_alpha the picture is made opaque whatever the GS left in
      // alpha.
      out[x] = ((p >> 16) & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16 | (keep_alpha ? p & 0xFF000000u : 0xFF000000u);
    }
  }
  return gs::WriteBmpFile(path, bgra.data(), width, height);
}

// Writes the target's present contents under the current pass_number, so it has to be called
// before that number is raised for the next pass. At most 640x512 pixels are written, and a target
// that cannot be read leaves no file.
void DumpPass(Bridge& b, const std::tuple<u32, u32, u32>& target) {
  const auto [bp, bw, psm] = target;
  std::vector<u32> pixels;
  u32 width = 0, rows = 0;
  if (!b.renderer->ReadTarget(bp, bw, psm, &pixels, &width, &rows)) return;
  char name[64];
  std::snprintf(name, sizeof name, "/pass_%03u_%X_%u_%02X.bmp", b.pass_number, bp, bw, psm);
  WriteBmp(b.dump_dir + name, pixels, width, std::min<u32>(width, 640), std::min<u32>(rows, 512), false);
}

}  // namespace bridge

using bridge::Bridge;
using bridge::g_bridge;

bool GpuBridgeActive() { return g_bridge != nullptr && g_bridge->renderer != nullptr; }

// Both ends of the range are included, and a last below first still dumps the first frame. The
// numbers become signed to be comparable with dump_frame. Without an active bridge the request is
// lost, not kept for later.
void SetGpuPassDumps(const std::string& folder, u64 first, u64 last) {
  if (!GpuBridgeActive()) return;
  g_bridge->dump_dir = folder;
  g_bridge->dump_from = static_cast<i64>(first);
  g_bridge->dump_to = static_cast<i64>(last);
}

// The inclusive range makes this two frames of pass dumps, the given one and the one after it.
void GpuCaptureBegin(u64 frame, const std::string& folder) { SetGpuPassDumps(folder, frame, frame + 1); }

void GpuShadowFrame(u64 frame, const std::string& folder) {
  if (!GpuBridgeActive()) return;
  Bridge& b = *g_bridge;
  // In primary mode the folder is not used; only the shadow modes take their capture request from
  // it.
  if (b.primary) {
    bridge::PrimaryFrame(b, frame);
  } else {
    bridge::ShadowFrame(b, frame, folder);
  }
}

// Writes the shown picture and returns a line describing it. Normally screen.bmp has the internal
// resolution and screen_1x.bmp the GS's own; when the GPU's copy is stale, only the second is
// written, from GS memory.
std::string GpuCaptureScreen(const std::string& folder) {
  if (!GpuBridgeActive()) return "no GPU";
  Bridge& b = *g_bridge;
  gs::Gs& g = gs::TheGs();
  const u64 dispfb = bridge::ShownDispfb(g);
  // DISPFB holds the base in pages in bits 0-8, the width in units of 64 pixels in bits 9-14 and
  // the format in bits 15-19.
  const u32 fbp = static_cast<u32>(dispfb & 0x1FF), fbw = static_cast<u32>((dispfb >> 9) & 0x3F),
            psm = static_cast<u32>((dispfb >> 15) & 0x1F);
  const u32 scale = b.renderer->Scale();
  std::vector<u32> pixels;
  u32 width = 0, rows = 0;
  // The picture the frame end shows: the GPU's target, unless the bridge holds it stale where it
  // is shown (a copy or an upload in GS memory came after its draws); GS memory has it then.
  bool stale = false;
  u32 shown = 0, shown_width = 0, shown_psm = 0;
  if (g.Displayed(&shown, &shown_width, &shown_psm)) {
    const u32 lines = std::min<u32>(g.ShownLines(), 448);
    const auto it = b.targets.find(Bridge::Key{shown, shown_width, shown_psm, false});
    // Staleness that begins below the shown lines does not matter: with 448 lines shown, a target
    // stale from row 448 on is still read from the GPU.
    stale = it != b.targets.end() && it->second.stale && it->second.stale_first_row < lines;
  }
  if (stale) {
    g.FinishJobs();
    if (g.touch_hook) g.touch_hook(0, bridge::kBlocks, false);
    g.WriteBmp(folder + "/screen_1x.bmp");
    char text[160];
    std::snprintf(text, sizeof text, "shown: FBP %X FBW %u PSM %02X from GS memory (the GPU's copy is stale)", fbp, fbw,
                  psm);
    return text;
  }
  if (b.renderer->ReadTargetFull(fbp, fbw, psm, &pixels, &width, &rows)) {
    // The limits scale with the resolution, 1280x896 at scale 2, and shrink to what the target
    // holds, as WriteBmp refuses a width beyond the stride.
    bridge::WriteBmp(folder + "/screen.bmp", pixels, width, std::min(scale * 640, width), std::min(scale * 448, rows),
                     false);
  }
  pixels.clear();
  if (b.renderer->ReadTarget(fbp, fbw, psm, &pixels, &width, &rows)) {
    bridge::WriteBmp(folder + "/screen_1x.bmp", pixels, width, std::min<u32>(640, width), std::min<u32>(448, rows),
                     false);
  } else {
    // With no GPU target at the shown address the picture comes from GS memory, after the pending
    // jobs are finished and the hook has been given the whole block range.
    g.FinishJobs();
    if (g.touch_hook) g.touch_hook(0, bridge::kBlocks, false);
    g.WriteBmp(folder + "/screen_1x.bmp");
  }
  char text[160];
  std::snprintf(text, sizeof text, "shown: FBP %X FBW %u PSM %02X; internal resolution %ux", fbp, fbw, psm, scale);
  return text;
}

std::string GpuShadowSummary() {
  Bridge* b = g_bridge;
  if (b == nullptr) return {};
  if (b->primary) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "gpu: %llu images into GPU local memory, %llu out of it; %llu KB to the CPU, %llu KB from it; %llu "
                  "textures decoded (%llu more found unchanged), %llu on the GPU; %llu CLUTs loaded on the GPU",
                  static_cast<unsigned long long>(b->targets_written_back),
                  static_cast<unsigned long long>(b->targets_reloaded),
                  static_cast<unsigned long long>(b->blocks_to_cpu / 4),
                  static_cast<unsigned long long>(b->blocks_to_gpu / 4), static_cast<unsigned long long>(b->decodes),
                  static_cast<unsigned long long>(b->unchanged_textures),
                  static_cast<unsigned long long>(b->gpu_textures), static_cast<unsigned long long>(b->clut_loads));
    std::string summary = std::string(text) + "\ngpu: " + ps2gpu::SubmitStats();
    if (const u64 count = texture_pack::Count(); count != 0) {
      summary += "\ngpu: texture pack of " + std::to_string(count) + " files, " + std::to_string(b->replaced_textures) +
                 " textures replaced";
    }
    return summary;
  }
  // No compared frame means no line, which also keeps the average below from dividing by zero.
  if (b->shadow_frames == 0) return {};
  char text[160];
  std::snprintf(text, sizeof text, "gpu-shadow: %llu frames compared, %.1f%% of pixels agree on average",
                static_cast<unsigned long long>(b->shadow_frames),
                100.0 * b->shadow_agreement / static_cast<double>(b->shadow_frames));
  return text;
}

}  // namespace zo2zori
