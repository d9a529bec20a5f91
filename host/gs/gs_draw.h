// The software rasteriser: the set-up of one primitive decoded from the drawing registers, the
// jobs that carry it until they are drawn, the pool of row-band workers that draws large
// batches, the three rasterisers (lines and points, triangles, sprites) and the pixel pipeline
// every covered pixel goes through (texturing, fog, the alpha, destination-alpha and depth tests,
// blending, masks and the writes into GS memory).
//
// The Gs (host/gs/gs.h) owns the Setup and the job list; Draw hands each primitive here, and every
// reader of GS memory calls FinishJobs first.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "host/gs/gs.h"
#include "host/gs/gs_memory.h"
#include "zo2zori/types.h"

namespace zo2zori::gs {

// The mipmap levels of a context: level 0 included, the start block and buffer width (in 64
// texel units) of each; entries beyond count are 0.
struct Levels {
  u32 count = 1;
  u32 base[7] = {};
  u32 width[7] = {};
};

// The levels TEX0, TEX1 and MIPTBP1/2 of the context name.
Levels LevelsOf(const Context& context);
// The mip mode word (0: no mipmapping): bit 1 set, MXL in bits 2-4, MMIN 5-7, MMAG 8, LCM 9,
// L 10-11, K 16-27. ZO2ZORI_NO_MIPMAPS (read once) makes it 0 for every context.
u32 MipMode(const Context& context);

// Bits of one texel or pixel of a format as buffer sizes count them: 16, 8 or 4 for the formats
// that small, 32 for every other code.
inline u32 TexelBits(u32 psm) {
  switch (psm) {
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S:
      return 16;
    case kPsmT8:
      return 8;
    case kPsmT4:
      return 4;
    default:
      return 32;
  }
}

// A range of GS memory blocks [first, end); end may lie past the last block, the part beyond it
// wraps to the start of memory (as every address does).
struct BlockRange {
  u32 first = 0;
  u32 end = 0;
};
// Whether two ranges share a block, wrapping taken into account.
bool Overlap(const BlockRange& a, const BlockRange& b);

// The decoded state of one primitive as the pixel loop reads it: the Setup without the owner of
// its CLUT, so that each row band can take a copy of its own without touching a shared count.
struct DrawState {
  u64 prim = 0;  // effective PRIM
  u64 texa = 0;
  const ClutTable* palette = nullptr;  // the CLUT current at the draw (Setup::clut holds it)
  u32 texture_end = 0, frame_end = 0, depth_end = 0;  // exclusive end blocks
  u32 scax0 = 0, scax1 = 0, scay0 = 0, scay1 = 0;     // inclusive
  u32 tfx = 0;
  bool tcc = false;
  bool bilinear = false;
  u32 tbp0 = 0, tbw = 0, tpsm = 0;
  u32 width = 1, height = 1;  // texture size, each at most 1024
  u32 csa = 0;
  u32 mip_mode = 0;
  Levels levels;
  u32 wms = 0, wmt = 0, minu = 0, maxu = 0, minv = 0, maxv = 0;
  bool ate = false, date = false, zte = false, zmsk = false;
  bool abe = false, colclamp = false, fba = false, pabe = false;
  bool fge = false;
  u32 fcr = 0, fcg = 0, fcb = 0;
  u32 atst = 0, aref = 0, afail = 0, datm = 0, ztst = 0;
  u32 depth_base = 0, depth_psm = 48;
  u32 frame_base = 0, fbw = 0, frame_psm = 0, fbmsk = 0;
  u32 blend_a = 0, blend_b = 0, blend_c = 0, blend_d = 0, fix = 0;

  // ---- derived once here for the pixel loop and for the job hazards ----
  u32 width_mask = 0, height_mask = 0;  // width - 1, height - 1
  // The mip mode's fields (when mip_mode is not 0).
  u32 mxl = 0, mmin = 0, mmag = 0, lcm = 0, lod_l = 0;
  i32 k = 0;  // TEX1.K, signed, in 1/16
  // The blocks each buffer can reach from the pixels the scissor lets through (the texture's
  // from every texel its wrap modes can name, on every level), and whether the depth buffer is
  // touched at all. These are wider than the ends above where a buffer is narrower than what
  // the scissor or the wrap modes reach.
  BlockRange texture_blocks, frame_blocks, depth_blocks;
  bool depth_used = false;
  // Where the pixels of the frame, the depth buffer and level 0 of the texture lie: the page
  // table of each format resolved once (the same addresses as Memory::Address).
  struct Surface {
    const u16* offsets = nullptr;  // null: a format without a page table (Memory reads it)
    u32 base = 0, width = 0, psm = 0;
    u32 pages = 1;
    u32 width_bits = 0, height_bits = 0, x_mask = 0, y_mask = 0;
  };
  Surface frame_surface, depth_surface, texture_surface;
  // Blending's selectors as masks: A, B and D each pick source (bit 0) or destination (bit 1)
  // colour or 0; C picks source alpha, destination alpha or FIX.
  i32 a_cs = 0, a_cd = 0, b_cs = 0, b_cd = 0, d_cs = 0, d_cd = 0, c_as = 0, c_ad = 0, c_fix = 0;
};

// The decoded state of one primitive, rebuilt by Prepare and copied into every job.
struct Gs::Setup : DrawState {
  std::shared_ptr<ClutTable> clut;  // the CLUT current at the draw
};

// One primitive waiting to be drawn: its set-up and its vertices.
struct Gs::Job {
  Setup setup;
  Vertex vertices[3];
  u32 count = 0;
  u64 pixels = 0;  // estimated
  // Rows [row0, row1] hold every pixel the job can draw (a margin around its vertices).
  i32 row0 = 0, row1 = 0x7FFFFFFF;
};

// The queued jobs' buffers, for the tests that decide when queued work must be drawn first.
struct Gs::Queued {
  struct Write {
    BlockRange blocks;
    u32 base, width, psm;  // the buffer the blocks are written through
  };
  std::vector<Write> writes;           // frames and depths, one entry per distinct buffer
  std::vector<BlockRange> textures;    // textures of the queued textured jobs, distinct
  void Clear() {
    writes.clear();
    textures.clear();
  }
};

// The rasteriser's worker pool, one per process, started with the first large batch and never
// stopped. A batch is a task run once for every band, claimed one band at a time by the calling
// thread and the workers alike; the batch ends when its last band is done, so a worker that wakes
// late (on a busy machine) finds nothing left and holds up no one.
//
// Claims take no lock: one word holds the batch's number, its band count and the next band, and
// a band is taken by advancing it while the word still names the batch, so a worker still holding
// an earlier batch's task, or its band count, never runs a band of it again.
class RowPool {
 public:
  using Task = void (*)(void* context, u32 band);

  static RowPool& Get();

  // Runs task(context, band) for bands 0..bands-1 (at most 65535) on the caller and workers (1-7)
  // workers, and returns when all of them are done. Callers of one pool take turns.
  void Run(Task task, void* context, u32 workers, u32 bands);

 private:
  RowPool() = default;
  void Work(u32 index, u32 seen);
  // Claims and runs bands of batch number batch until none is left.
  void Help(u32 batch);

  std::mutex callers_;  // one batch at a time
  u32 threads_ = 0;     // workers started (under callers_)
  u32 batch_ = 0;       // the current batch's number (under callers_)
  // What a batch is, written before its number is published in claim_ and wake_.
  std::atomic<Task> task_{nullptr};
  std::atomic<void*> context_{nullptr};
  std::atomic<u32> active_{0};  // the workers of this batch: those with a lower index
  // The batch's number in bits 32-63, its band count in bits 16-31, the next band in bits 0-15.
  alignas(64) std::atomic<u64> claim_{0};
  // Bands of the current batch done; the caller waits on it.
  alignas(64) std::atomic<u32> done_{0};
  // The number of the latest batch; workers wait on it.
  alignas(64) std::atomic<u32> wake_{0};
};

}  // namespace zo2zori::gs

namespace zo2zori::testing {

// Row workers for the next large batches: 0 keeps every batch on the GS thread (one band),
// 1-7 that many workers beside it, -1 (the default) as many as the machine offers.
void SetRowWorkers(int workers);
// Batches drawn on the row pool so far.
u64 RowPoolBatches();
// Whether the triangles' four-pixel kernel draws the runs it can (true, the default) or every
// pixel goes through the pixel pipeline one at a time; and the triangles it has drawn runs of
// in the first row band (all of them on one thread).
void SetFourPixelRuns(bool on);
u64 FourPixelJobs();

}  // namespace zo2zori::testing
