// The software rasteriser: Prepare (the drawing registers as a Setup), jobs and when queued jobs
// must be drawn first, FinishJobs with its row pool, the three rasterisers, and the small
// read-outs DecodeTexture, Displayed and FramePixel. The pixel pipeline is in gs_pipeline.cpp.
#include "host/gs/gs_draw.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "host/base/profile.h"
#include "host/base/reset.h"

namespace zo2zori::gs {

namespace detail {
// Frame-buffer pixels written by Plot on this thread since its last batch ended.
extern thread_local u64 t_pixels;
}  // namespace detail

namespace {

// ---- settings and counters ----

std::atomic<int> g_workers_override{-1};
std::atomic<u64> g_pool_batches{0};
std::atomic<int> g_dumped{0};      // ZO2ZORI_GS_DUMP_BEFORE has dumped (at most once a run)
std::atomic<int> g_dump_read{0};   // its value was read
u32 g_dump_tbp = 0, g_dump_psm = 0;
bool g_dump_wanted = false;

void ResetDraw() {
  g_workers_override = -1;
  g_dumped = 0;
  g_dump_read = 0;
  g_dump_wanted = false;
  detail::t_pixels = 0;
}

const testing::ResetHook kReset("gs draw", 17, ResetDraw);

// The blocks that pixels (0..max_x, 0..max_y) of a buffer can lie in: from its base up to the
// end of the page that holds the last of them in address order.
BlockRange Reached(u32 base, u32 width, u32 psm, u32 max_x, u32 max_y) {
  u64 end;
  const PageTable* t = psm < 64 ? g_page_tables.by_psm[psm] : nullptr;
  if (t == nullptr) {
    end = static_cast<u64>(base) + static_cast<u64>(max_y) * width + ((static_cast<u64>(max_x) * 4) >> 8) + 1;
  } else {
    u32 pages = width >> t->width_shift;
    if (pages == 0) pages = 1;
    const u64 last = (max_x >> t->width_bits) + static_cast<u64>(max_y >> t->height_bits) * pages;
    end = base + (last + 1) * kPageBlocks;
  }
  end = std::min<u64>(end, static_cast<u64>(base) + kBlocks);
  return BlockRange{base, static_cast<u32>(end)};
}

BlockRange Union(const BlockRange& a, const BlockRange& b) {
  const u32 first = std::min(a.first, b.first);
  const u32 end = std::max(a.end, b.end);
  return BlockRange{first, std::min(end, first + kBlocks)};
}

// The largest texel coordinate a wrap mode gives on level 0 (size: the texture's size).
u32 LargestTexel(u32 mode, u32 size, u32 min, u32 max) {
  switch (mode) {
    case 2:
      return max;
    case 3:
      return (min | max) & 0x7FF;
    default:
      return size - 1;
  }
}

// The pixels of a buffer that lie in page columns beyond its width alias pixels of later rows,
// which another row band may own.
bool BeyondWidth(u32 width, u32 psm, u32 max_x) {
  const PageTable* t = psm < 64 ? g_page_tables.by_psm[psm] : nullptr;
  if (t == nullptr) return true;
  u32 pages = width >> t->width_shift;
  if (pages == 0) pages = 1;
  return max_x >= (pages << t->width_bits);
}

u32 Length(const BlockRange& r) { return r.end - r.first; }

DrawState::Surface SurfaceOf(u32 base, u32 width, u32 psm) {
  DrawState::Surface f;
  f.base = base;
  f.width = width;
  f.psm = psm;
  const PageTable* t = psm < 64 ? g_page_tables.by_psm[psm] : nullptr;
  if (t == nullptr) return f;
  f.offsets = t->offsets;
  f.pages = std::max<u32>(width >> t->width_shift, 1);
  f.width_bits = t->width_bits;
  f.height_bits = t->height_bits;
  f.x_mask = t->width - 1;
  f.y_mask = t->height - 1;
  return f;
}

inline i32 FloorToInt(float f) { return static_cast<i32>(std::floor(f)); }
inline i32 CeilToInt(float f) { return static_cast<i32>(std::ceil(f)); }

// ---- the row pool ----

// Workers beside the GS thread for a large batch (0: none).
u32 RowWorkers() {
  const int forced = g_workers_override.load(std::memory_order_relaxed);
  if (forced >= 0) return static_cast<u32>(std::min(forced, 7));
  static const u32 workers = [] {
    const unsigned hw = std::thread::hardware_concurrency();
    return hw < 3 ? 1u : std::min(hw - 1, 7u);
  }();
  return workers;
}

void AddPixels(Gs& gs) {
  if (detail::t_pixels == 0) return;
  std::atomic_ref<u64>(gs.pixels_written).fetch_add(detail::t_pixels, std::memory_order_relaxed);
  detail::t_pixels = 0;
}

void DrawJob(Gs& gs, const Gs::Job& job, u32 band, u32 bands) {
  switch (job.setup.prim & 7) {
    case 0:
    case 1:
    case 2:
      gs.DrawLine(job, band, bands);
      break;
    case 3:
    case 4:
    case 5:
      gs.DrawTriangle(job, band, bands);
      break;
    case 6:
      gs.DrawSprite(job, band, bands);
      break;
    default:
      break;
  }
}

struct Batch {
  Gs* gs;
  u32 bands;
};

// Whether rows [row0, row1] (row0 >= 0) include one of band's groups of 8 rows.
bool BandTouches(i32 row0, i32 row1, u32 band, u32 bands) {
  if (row1 < row0) return false;
  const u32 g0 = static_cast<u32>(row0) >> 3, g1 = static_cast<u32>(row1) >> 3;
  if (g1 - g0 + 1 >= bands) return true;
  return (band + bands - g0 % bands) % bands <= g1 - g0;
}

void DrawBand(void* context, u32 band) {
  const Batch& b = *static_cast<const Batch*>(context);
  for (const Gs::Job& job : b.gs->jobs) {
    if (BandTouches(job.row0, job.row1, band, b.bands)) DrawJob(*b.gs, job, band, b.bands);
  }
  AddPixels(*b.gs);
}

}  // namespace

bool Overlap(const BlockRange& a, const BlockRange& b) {
  if (a.end <= a.first || b.end <= b.first) return false;
  if (Length(a) >= kBlocks || Length(b) >= kBlocks) return true;
  // Each range as at most two pieces inside [0, kBlocks).
  u32 pa[4], pb[4];
  int na = 0, nb = 0;
  auto split = [](const BlockRange& r, u32* p, int* n) {
    const u32 first = r.first % kBlocks;
    const u32 end = first + Length(r);
    if (end <= kBlocks) {
      p[0] = first, p[1] = end, *n = 1;
    } else {
      p[0] = first, p[1] = kBlocks, p[2] = 0, p[3] = end - kBlocks, *n = 2;
    }
  };
  split(a, pa, &na);
  split(b, pb, &nb);
  for (int i = 0; i < na; ++i) {
    for (int j = 0; j < nb; ++j) {
      if (pa[2 * i] < pb[2 * j + 1] && pb[2 * j] < pa[2 * i + 1]) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The row pool.

RowPool& RowPool::Get() {
  static RowPool* pool = new RowPool;  // never destroyed: its threads run until the process ends
  return *pool;
}

void RowPool::Run(Task task, void* context, u32 workers, u32 bands) {
  std::lock_guard<std::mutex> turn(callers_);
  bands = std::min<u32>(bands, 0xFFFF);
  while (threads_ < workers) {
    std::thread(&RowPool::Work, this, threads_, wake_.load(std::memory_order_relaxed)).detach();
    ++threads_;
  }
  const u32 batch = ++batch_;
  task_.store(task, std::memory_order_relaxed);
  context_.store(context, std::memory_order_relaxed);
  active_.store(workers, std::memory_order_relaxed);
  done_.store(0, std::memory_order_relaxed);
  claim_.store(static_cast<u64>(batch) << 32 | static_cast<u64>(bands) << 16, std::memory_order_release);
  wake_.store(batch, std::memory_order_release);
  wake_.notify_all();
  Help(batch);
  for (u32 done = done_.load(std::memory_order_acquire); done != bands; done = done_.load(std::memory_order_acquire)) {
    done_.wait(done, std::memory_order_acquire);
  }
}

void RowPool::Help(u32 batch) {
  u64 claim = claim_.load(std::memory_order_acquire);
  for (;;) {
    if (static_cast<u32>(claim >> 32) != batch) return;  // a later batch: this one is over
    const u32 band = static_cast<u32>(claim & 0xFFFF), end = static_cast<u32>((claim >> 16) & 0xFFFF);
    if (band >= end) return;
    // What the batch is, read before the claim below confirms that it is still this batch (then
    // its last band is not done, so the next batch cannot have begun to replace it).
    const Task task = task_.load(std::memory_order_relaxed);
    void* const context = context_.load(std::memory_order_relaxed);
    if (!claim_.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
    task(context, band);
    if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == end) done_.notify_one();
    claim = claim_.load(std::memory_order_acquire);
  }
}

void RowPool::Work(u32 index, u32 seen) {
  for (;;) {
    wake_.wait(seen, std::memory_order_acquire);
    seen = wake_.load(std::memory_order_acquire);
    if (index < active_.load(std::memory_order_relaxed)) Help(seen);
  }
}

Gs::~Gs() = default;

// ---------------------------------------------------------------------------------------------
// The set-up.

void Gs::Prepare() {
  Setup& s = *setup;
  const u64 p = EffectivePrim();
  const Context& c = DrawingContext();
  s.prim = p;
  s.texa = texa;
  s.clut = clut_buffer;
  s.palette = s.clut.get();
  s.scax0 = static_cast<u32>(c.scissor & 0x7FF);
  s.scax1 = static_cast<u32>((c.scissor >> 16) & 0x7FF);
  s.scay0 = static_cast<u32>((c.scissor >> 32) & 0x7FF);
  s.scay1 = static_cast<u32>((c.scissor >> 48) & 0x7FF);

  const u64 t0 = c.tex0;
  s.tfx = static_cast<u32>((t0 >> 35) & 3);
  s.tcc = (t0 >> 34) & 1;
  s.tbp0 = static_cast<u32>(t0 & 0x3FFF);
  s.tbw = static_cast<u32>((t0 >> 14) & 0x3F);
  s.tpsm = static_cast<u32>((t0 >> 20) & 0x3F);
  const u32 tw = std::min<u32>(static_cast<u32>((t0 >> 26) & 15), 10);
  const u32 th = std::min<u32>(static_cast<u32>((t0 >> 30) & 15), 10);
  s.width = 1u << tw;
  s.height = 1u << th;
  s.width_mask = s.width - 1;
  s.height_mask = s.height - 1;
  s.csa = static_cast<u32>((t0 >> 56) & 31);

  const u64 t1 = c.tex1;
  s.k = static_cast<i32>(static_cast<u32>((t1 >> 32) & 0xFFF) << 20) >> 20;
  s.mmin = static_cast<u32>((t1 >> 6) & 7);
  s.mmag = static_cast<u32>((t1 >> 5) & 1);
  s.lcm = static_cast<u32>(t1 & 1);
  s.lod_l = static_cast<u32>((t1 >> 19) & 3);
  s.bilinear = s.k > 0 ? (s.mmin == 1 || s.mmin == 4 || s.mmin == 5) : s.mmag != 0;
  s.mip_mode = MipMode(c);
  s.levels = LevelsOf(c);
  s.mxl = s.levels.count - 1;

  const u64 cl = c.clamp;
  s.wms = static_cast<u32>(cl & 3);
  s.wmt = static_cast<u32>((cl >> 2) & 3);
  s.minu = static_cast<u32>((cl >> 4) & 0x3FF);
  s.maxu = static_cast<u32>((cl >> 14) & 0x3FF);
  s.minv = static_cast<u32>((cl >> 24) & 0x3FF);
  s.maxv = static_cast<u32>((cl >> 34) & 0x3FF);

  const u64 test = c.test;
  s.ate = test & 1;
  s.atst = static_cast<u32>((test >> 1) & 7);
  s.aref = static_cast<u32>((test >> 4) & 0xFF);
  s.afail = static_cast<u32>((test >> 12) & 3);
  s.date = (test >> 14) & 1;
  s.datm = static_cast<u32>((test >> 15) & 1);
  s.zte = (test >> 16) & 1;
  s.ztst = static_cast<u32>((test >> 17) & 3);
  s.zmsk = (c.zbuf >> 32) & 1;

  s.abe = (p >> 6) & 1;
  s.colclamp = colclamp & 1;
  s.fba = c.fba & 1;
  s.pabe = pabe & 1;
  s.fge = (p >> 5) & 1;
  s.fcr = static_cast<u32>(fogcol & 0xFF);
  s.fcg = static_cast<u32>((fogcol >> 8) & 0xFF);
  s.fcb = static_cast<u32>((fogcol >> 16) & 0xFF);

  const u32 zpsm = static_cast<u32>((c.zbuf >> 24) & 15);
  s.depth_base = static_cast<u32>(c.zbuf & 0x1FF) * 32;
  s.depth_psm = 48 + zpsm;
  s.frame_base = static_cast<u32>(c.frame & 0x1FF) * 32;
  s.fbw = static_cast<u32>((c.frame >> 16) & 0x3F);
  s.frame_psm = static_cast<u32>((c.frame >> 24) & 0x3F);
  s.fbmsk = static_cast<u32>(c.frame >> 32);

  const u64 al = c.alpha;
  s.blend_a = static_cast<u32>(al & 3);
  s.blend_b = static_cast<u32>((al >> 2) & 3);
  s.blend_c = static_cast<u32>((al >> 4) & 3);
  s.blend_d = static_cast<u32>((al >> 6) & 3);
  s.fix = static_cast<u32>((al >> 32) & 0xFF);

  // The ends of the three buffers as the register sizes give them.
  const u32 bits = TexelBits(s.tpsm);
  u32 blocks = static_cast<u32>((static_cast<u64>(bits) * s.tbw * 64 * s.height) >> 11);
  s.texture_end = s.tbp0 + std::max<u32>(blocks, 1);
  for (u32 l = 1; l < s.levels.count; ++l) {
    const u64 bytes = static_cast<u64>(std::max<u32>(s.levels.width[l], 1)) * std::max<u32>(s.height >> l, 1) * bits;
    s.texture_end = std::max(s.texture_end, s.levels.base[l] + std::max<u32>(static_cast<u32>(bytes >> 5), 1));
  }
  const u64 rows = static_cast<u64>(s.scay1) + 1;
  blocks = static_cast<u32>((static_cast<u64>(TexelBits(s.frame_psm)) * s.fbw * 64 * rows) >> 11);
  s.frame_end = s.frame_base + std::max<u32>(blocks, 1);
  const u32 zbits = zpsm == 2 || zpsm == 10 ? 16 : 32;
  blocks = static_cast<u32>((static_cast<u64>(s.fbw) * 64 * rows * zbits) >> 11);
  s.depth_end = s.depth_base + std::max<u32>(blocks, 1);

  auto sel = [](u32 v, i32* cs, i32* cd) {
    *cs = v == 0 ? -1 : 0;
    *cd = v == 1 ? -1 : 0;
  };
  sel(s.blend_a, &s.a_cs, &s.a_cd);
  sel(s.blend_b, &s.b_cs, &s.b_cd);
  sel(s.blend_d, &s.d_cs, &s.d_cd);
  s.c_as = s.blend_c == 0 ? -1 : 0;
  s.c_ad = s.blend_c == 1 ? -1 : 0;
  s.c_fix = s.blend_c >= 2 ? -1 : 0;
  s.frame_surface = SurfaceOf(s.frame_base, s.fbw, s.frame_psm);
  s.depth_surface = SurfaceOf(s.depth_base, s.fbw, s.depth_psm);
  s.texture_surface = SurfaceOf(s.tbp0, s.tbw, s.tpsm);

  // What the pixels can reach, for the job hazards.
  s.frame_blocks = Reached(s.frame_base, s.fbw, s.frame_psm, s.scax1, s.scay1);
  s.depth_blocks = Reached(s.depth_base, s.fbw, s.depth_psm, s.scax1, s.scay1);
  s.depth_used = s.zte;
  if ((p >> 4) & 1) {
    BlockRange r = Reached(s.tbp0, s.tbw, s.tpsm, LargestTexel(s.wms, s.width, s.minu, s.maxu),
                           LargestTexel(s.wmt, s.height, s.minv, s.maxv));
    if (s.mip_mode != 0) {
      for (u32 l = 1; l < s.levels.count; ++l) {
        r = Union(r, Reached(s.levels.base[l], std::max<u32>(s.levels.width[l], 1), s.tpsm,
                             std::max<u32>(s.width >> l, 1) - 1, std::max<u32>(s.height >> l, 1) - 1));
      }
    }
    s.texture_blocks = r;
  } else {
    s.texture_blocks = BlockRange{};
  }
  setup_stale = false;
}

// ---------------------------------------------------------------------------------------------
// Jobs.

void Gs::QueueJob() {
  const Setup& s = *setup;
  Job job;
  job.setup = s;
  job.setup.palette = job.setup.clut.get();
  const u32 n = std::max<u32>(std::min<u32>(vertex_count, 3), 1);
  job.count = vertex_count;
  std::copy(vertices, vertices + 3, job.vertices);
  for (u32 i = vertex_count; i < 3; ++i) job.vertices[i] = Vertex{};
  float min_x = vertices[0].x, max_x = min_x, min_y = vertices[0].y, max_y = min_y;
  for (u32 i = 1; i < n; ++i) {
    min_x = std::min(min_x, vertices[i].x);
    max_x = std::max(max_x, vertices[i].x);
    min_y = std::min(min_y, vertices[i].y);
    max_y = std::max(max_y, vertices[i].y);
  }
  const u32 type = static_cast<u32>(s.prim & 7);
  double pixels = (static_cast<double>(max_x) - min_x + 1) * (static_cast<double>(max_y) - min_y + 1);
  if (type >= 3 && type <= 5) pixels /= 2;
  job.pixels = static_cast<u64>(std::min(pixels, 1e9));
  // The rows from all three vertex slots (those beyond the count are zero), for the
  // rasterisers that read a slot the count leaves unset.
  const float low = std::min({job.vertices[0].y, job.vertices[1].y, job.vertices[2].y});
  const float high = std::max({job.vertices[0].y, job.vertices[1].y, job.vertices[2].y});
  if (low > -1e9f && high < 1e9f && !std::isnan(job.vertices[0].y) && !std::isnan(job.vertices[1].y) &&
      !std::isnan(job.vertices[2].y)) {
    job.row0 = std::max(FloorToInt(low) - 1, 0);
    job.row1 = CeilToInt(high) + 1;
  }

  auto draw_now = [&] {
    FinishJobs();
    DrawJob(*this, job, 0, 1);
    AddPixels(*this);
  };
  Queued& q = *queued;
  const bool textured = (s.prim >> 4) & 1;
  if (textured) {
    // Read after write: the texture holds pixels of a queued job.
    for (const Queued::Write& w : q.writes) {
      if (Overlap(w.blocks, s.texture_blocks)) {
        FinishJobs();
        break;
      }
    }
    // A job that reads its own frame or depth.
    if (Overlap(s.frame_blocks, s.texture_blocks) ||
        ((s.zte || !s.zmsk) && Overlap(s.depth_blocks, s.texture_blocks))) {
      draw_now();
      return;
    }
  }
  // Row bands own the pixels of rows; a job whose frame and depth share blocks, or whose pixels
  // alias others of the same buffer (past its width, or all around memory), crosses them.
  const i32 reach_x = std::min<i32>(static_cast<i32>(s.scax1), CeilToInt(max_x));
  if ((s.depth_used && Overlap(s.frame_blocks, s.depth_blocks)) || Length(s.frame_blocks) >= kBlocks ||
      (s.depth_used && Length(s.depth_blocks) >= kBlocks) ||
      (reach_x >= 0 && BeyondWidth(s.fbw, s.frame_psm, static_cast<u32>(reach_x))) ||
      (s.depth_used && reach_x >= 0 && BeyondWidth(s.fbw, s.depth_psm, static_cast<u32>(reach_x)))) {
    draw_now();
    return;
  }
  // Write after read: this job writes where a queued job reads its texture; and buffers seen
  // through another layout or width, whose pixels row bands would split differently.
  const Queued::Write mine[2] = {{s.frame_blocks, s.frame_base, s.fbw, s.frame_psm},
                                 {s.depth_blocks, s.depth_base, s.fbw, s.depth_psm}};
  const int writes = s.depth_used ? 2 : 1;
  bool flush = false;
  for (int i = 0; i < writes && !flush; ++i) {
    for (const BlockRange& t : q.textures) {
      if (Overlap(t, mine[i].blocks)) {
        flush = true;
        break;
      }
    }
    for (const Queued::Write& w : q.writes) {
      if (flush) break;
      const bool same = w.base == mine[i].base && w.width == mine[i].width &&
                        g_page_tables.by_psm[w.psm & 63] == g_page_tables.by_psm[mine[i].psm & 63];
      if (!same && Overlap(w.blocks, mine[i].blocks)) flush = true;
    }
  }
  if (flush) FinishJobs();
  for (int i = 0; i < writes; ++i) {
    bool known = false;
    for (Queued::Write& w : q.writes) {
      if (w.base == mine[i].base && w.width == mine[i].width && w.psm == mine[i].psm) {
        w.blocks = Union(w.blocks, mine[i].blocks);
        known = true;
        break;
      }
    }
    if (!known) q.writes.push_back(mine[i]);
  }
  if (textured) {
    bool known = false;
    for (BlockRange& t : q.textures) {
      if (t.first == s.texture_blocks.first) {
        t = Union(t, s.texture_blocks);
        known = true;
        break;
      }
    }
    if (!known) q.textures.push_back(s.texture_blocks);
  }
  jobs.push_back(std::move(job));
  if (jobs.size() >= 1024 || q.writes.size() + q.textures.size() > 32) FinishJobs();
}

void Gs::FinishJobs() {
  if (jobs.empty()) return;
  Timed timed(Section::kGsDrawing);
  u64 pixels = 0;
  for (const Job& job : jobs) pixels += job.pixels;
  const u32 workers = RowWorkers();
  if (pixels > 8191 && workers > 0) {
    // Large batches in more bands than threads, so that a thread that starts late or meets
    // heavier rows leaves its share to the others.
    const u32 share = pixels >= (1u << 18) ? 4 : pixels >= (1u << 15) ? 2 : 1;
    Batch batch{this, (workers + 1) * share};
    g_pool_batches.fetch_add(1, std::memory_order_relaxed);
    RowPool::Get().Run(DrawBand, &batch, workers, batch.bands);
  } else {
    for (const Job& job : jobs) DrawJob(*this, job, 0, 1);
    AddPixels(*this);
  }
  jobs.clear();
  queued->Clear();
}

void Gs::DumpBefore() {
  if (g_dump_read.exchange(1) == 0) {
    if (const char* v = std::getenv("ZO2ZORI_GS_DUMP_BEFORE")) {
      g_dump_wanted = std::sscanf(v, "%x,%x", &g_dump_tbp, &g_dump_psm) == 2;
    }
  }
  if (!g_dump_wanted || g_dumped.load() != 0) return;
  const u64 attr = (prmodecont & 1) ? prim : prmode;
  if (((attr >> 4) & 1) == 0) return;
  const u64 t0 = DrawingContext().tex0;
  if ((t0 & 0x3FFF) != g_dump_tbp || ((t0 >> 20) & 0x3F) != g_dump_psm) return;
  g_dumped = 1;
  FinishJobs();
  if (FILE* f = std::fopen("gsmem_before.bin", "wb")) {
    std::fwrite(memory.Data(), 1, kMemoryBytes, f);
    std::fclose(f);
  }
}

// ---------------------------------------------------------------------------------------------
// Read-outs.

void Gs::DecodeTexture(std::vector<u32>* out, u32* width, u32* height) const {
  Gs& self = const_cast<Gs&>(*this);
  self.FinishJobs();
  if (setup_stale) self.Prepare();
  const Setup& s = *setup;
  out->resize(static_cast<size_t>(s.width) * s.height);
  for (u32 v = 0; v < s.height; ++v) {
    for (u32 u = 0; u < s.width; ++u) (*out)[static_cast<size_t>(v) * s.width + u] = TexelAt(s, u, v, 0);
  }
  *width = s.width;
  *height = s.height;
}

bool Gs::Displayed(u32* base, u32* width, u32* psm) const {
  u64 dispfb;
  if (pmode & 2) {
    dispfb = dispfb2;
  } else if (pmode & 1) {
    dispfb = dispfb1;
  } else if (dispfb2 != 0) {
    dispfb = dispfb2;
  } else if (dispfb1 != 0) {
    dispfb = dispfb1;
  } else {
    return false;
  }
  *base = static_cast<u32>(dispfb & 0x1FF);
  *width = static_cast<u32>((dispfb >> 9) & 0x3F);
  *psm = static_cast<u32>((dispfb >> 15) & 0x1F);
  return *width != 0;
}

u32 Gs::FramePixel(u32 base, u32 width, u32 psm, u32 x, u32 y) const {
  Finish();
  const u32 v = memory.Read(base * 32, width, x, y, psm);
  if (psm == kPsmCt16 || psm == kPsmCt16S) {
    return (v & 0x1F) << 3 | ((v >> 5) & 0x1F) << 11 | ((v >> 10) & 0x1F) << 19 | ((v >> 15) & 1) << 31;
  }
  if (psm == kPsmCt24) return v | 0x80000000u;
  return v;
}

}  // namespace zo2zori::gs

namespace zo2zori::testing {

void SetRowWorkers(int workers) { gs::g_workers_override = workers; }
u64 RowPoolBatches() { return gs::g_pool_batches.load(); }

}  // namespace zo2zori::testing
