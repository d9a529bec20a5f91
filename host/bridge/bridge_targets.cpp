// The bridge's render targets and their coherence with GS memory: target records, the per-block
// state of GS memory, reloads of stale rows, write-backs of GPU-newer pixels, and the moves of
// blocks between GS memory and the renderer's mirror in the right order.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/base/timeline.h"
#include "host/bridge/bridge.h"

namespace zo2zori::bridge {

namespace {

// ZO2ZORI_GPU_NO_CONTAINING and ZO2ZORI_GPU_WRITE_LOG, read once (the runtime's reset reads
// them again).
int g_no_containing = -1;
int g_write_log = -1;

const testing::ResetHook kReset("gpu targets", 31, [] {
  g_no_containing = -1;
  g_write_log = -1;
});

// The cache starts at -1 and becomes 0 or 1 on the first call, so the environment is read once.
// Only the variable's presence counts: setting it to 0 turns the switch on too.
bool Switch(int* cache, const char* name) {
  if (*cache < 0) *cache = std::getenv(name) != nullptr ? 1 : 0;
  return *cache == 1;
}

// Indexed by the bridge's sync_reason, so that must stay within 0 to 2.
constexpr const char* kWhy[3] = {"GPU to CPU: a texture", "GPU to CPU: a read", "GPU to CPU: a write"};

// Page rows that cover n pixel rows, rounded up and at least one: 33 rows of a 32-row page give 2,
// and 0 rows give 1.
u32 RowsOf(u32 n, u32 page_height) { return std::max<u32>(1, (n + page_height - 1) / page_height); }

// End block of a target's first `rows` rows.
u32 EndOf(const Owned& t, u32 rows) {
  // Computed in 64 bits before the cast. A target at page 16, 10 pages wide, with 100 rows of a
  // 32-row page ends at (16 + 10 * 4) * 32 = block 1792. The result can lie past kBlocks, so users
  // of the block table clamp it.
  return static_cast<u32>((u64{t.bp} + u64{t.Width()} * RowsOf(rows, PageHeight(t.psm))) * 32);
}

// Both ranges are half open, so [0, 32) and [32, 64) do not meet. The empty dirty range (kNone, 0)
// meets nothing.
bool Meets(u32 first_a, u32 end_a, u32 first_b, u32 end_b) { return first_a < end_b && first_b < end_a; }

u8* Cpu() { return gs::TheGs().memory.Data(); }

gs::Gs& TheGs() { return gs::TheGs(); }

void Trace(const char* text) {
  gs::Gs& g = TheGs();
  if (g.trace_on) g.Trace(text);
}

const char* Kind(const Owned& t) { return t.depth ? "Z" : "C"; }

// Every run of blocks in [first, end) whose state is `state`, left to right, each handed over
// after its state bytes became 0.
template <typename F>
void Runs(Bridge& b, u32 first, u32 end, u8 state, F&& f) {
  end = std::min(end, kBlocks);
  // A state of 1 means the CPU's copy of the block is newer, 2 that the mirror's is, and 0 that
  // neither side owes the other anything.
  u8* s = b.block_state.data();
  u32 at = first;
  while (at < end) {
    const u8* hit = static_cast<const u8*>(std::memchr(s + at, state, end - at));
    if (hit == nullptr) break;
    const u32 run = static_cast<u32>(hit - s);
    u32 stop = run;
    while (stop < end && s[stop] == state) s[stop++] = 0;
    f(run, stop);
    at = stop;
  }
}

// The CPU-newer blocks of [first, end) into the mirror.
void Upload(Bridge& b, u32 first, u32 end) {
  Runs(b, first, end, 1, [&](u32 from, u32 to) {
    b.renderer->MemoryWrite(from, to, Cpu() + static_cast<size_t>(from) * gs::kBlockBytes);
    b.blocks_to_gpu += to - from;
  });
}

// The page columns of a set of pages of the target as pixel columns [*left, *right), limited to
// limit; the whole [0, limit) when a page lies below the base page.
void Columns(const Owned& t, const Pages& pages, u32 limit, u32* left, u32* right) {
  // kNone stays in least when no page is set, which the check after the loop turns into the full
  // width.
  u32 least = kNone, most = 0;
  for (u32 p = 0; p < 512; ++p) {
    if (!pages.test(p)) continue;
    // A page below the base has no column here, as the subtraction would wrap, so the narrowing is
    // given up.
    if (p < t.bp) {
      *left = 0;
      *right = limit;
      return;
    }
    // With base page 0 and a width of 10 pages, page 23 is column 3, which becomes pixels 192 to
    // 256.
    const u32 column = (p - t.bp) % t.Width();
    least = std::min(least, column);
    most = std::max(most, column);
  }
  if (least == kNone) {
    *left = 0;
    *right = limit;
    return;
  }
  *left = std::min(least * 64, limit);
  *right = std::min(most * 64 + 64, limit);
}

}  // namespace

// A 64 by 64 page for the 16-bit formats, 64 by 32 for the 32-bit and 24-bit ones. The row
// arithmetic of the targets rests on this.
u32 PageHeight(u32 psm) { return Sixteen(psm) ? 64 : 32; }
bool Sixteen(u32 psm) { return psm == 0x02 || psm == 0x0A || psm == 0x32 || psm == 0x3A; }
bool TwentyFour(u32 psm) { return psm == 0x01 || psm == 0x31; }
// The indexed formats PSMT8H, PSMT4HL and PSMT4HH, whose texels sit in the top byte of a 32-bit
// word, the byte that 24-bit pixels leave alone.
bool HighByte(u32 psm) { return psm == 0x1B || psm == 0x24 || psm == 0x2C; }

// Finds or creates the target's record and brings its image up to date. Other targets' newer
// pixels over its used rows are written back first, which makes this one stale, and then the stale
// rows are reloaded from the mirror. With only_rows set, staleness wholly below the rows asked for
// may be left for later.
Owned& Use(Bridge& b, u32 bp, u32 bw, u32 psm, bool depth, u32 width, u32 height, u32 rows, bool only_rows) {
  const Bridge::Key key{bp, bw, psm, depth};
  // The last record is kept by pointer to save the lookup on repeated use, so a record must stay
  // at its address while last_owned names it.
  Owned* found = b.last_owned;
  if (found == nullptr || b.last_key != key) {
    found = &b.targets[key];
    b.last_key = key;
    b.last_owned = found;
  }
  Owned& t = *found;
  // A width of 0 marks a record the lookup has just created; its geometry is fixed here, and later
  // calls only let used_end grow.
  if (t.width == 0) {
    t.bp = bp, t.bw = bw, t.psm = psm, t.depth = depth, t.width = width, t.height = height;
    t.first_block = bp * 32;
    t.used_end = EndOf(t, rows);
    t.full_end = EndOf(t, height);
    t.drawn_end = t.first_block;
    t.stale_pages.set();
  } else {
    const u32 end = EndOf(t, rows);
    if (end > t.used_end) {
      t.used_end = end;
      // Forces another look at the other targets, whose newer pixels may lie over the rows that
      // just came into use.
      t.seen_generation = 0;
      // Memory past the old end was written while those rows were unused, and no exact range was
      // kept, so the whole target must be reloaded.
      if (t.written_beyond) {
        ++g_mutations;
        t.stale_pages.set();
        t.keeps_colour = false;
        t.stale_first_row = 0;
        t.stale_end_row = kNone;
        if (!t.stale) {
          t.stale = true;
          t.why = 1;
        }
      }
    }
  }
  // Stale rows below those in use wait for a draw that reaches them, unless the target holds
  // newer pixels past them: a draw above would stretch its dirty range over the stale rows, and a
  // write-back would then put them over the newer memory.
  if (t.stale && only_rows && t.stale_first_row >= rows &&
      !(t.gpu_newer && t.dirty_end > t.first_block + t.stale_first_row / PageHeight(t.psm) * t.Width() * 32)) {
    return t;
  }
  // The quick way out: nothing stale, and no target has recorded newly covered pages since this
  // one last looked.
  if (!t.stale && t.seen_generation == b.generation) return t;

  // Other targets with newer pixels over this one's memory go there first.
  ++g_mutations;
  for (auto& [other_key, other] : b.targets) {
    if (&other == &t || !other.gpu_newer || !Meets(other.dirty_first, other.dirty_end, t.first_block, t.used_end)) {
      continue;
    }
    // Copied before the write-back, which empties the other target's dirty range.
    const u32 first = other.dirty_first, end = other.dirty_end;
    WriteBack(b, other);
    MarkStale(t, 3, first, end, nullptr, Sixteen(other.psm));
  }
  t.seen_generation = b.generation;
  if (!t.stale) return t;

  // Its own newer pixels must reach the mirror first, or the reload would replace them with older
  // memory.
  if (t.gpu_newer) WriteBack(b, t);
  Timed timed(Section::kGpuMemoryInStep);
  TimelineStep step("sync: an image reloaded");
  ++b.targets_reloaded;
  // The reload reads the mirror, so blocks the CPU has newer go there before it. The full height
  // is taken because a whole reload reads past the rows in use.
  Upload(b, t.first_block, std::min(t.full_end, kBlocks));
  // stale_end_row may be kNone, meaning down to the last row; the clamp turns that into the
  // height.
  const u32 first_row = std::min(t.height, t.stale_first_row), end_row = std::min(t.height, t.stale_end_row);
  if (TheGs().trace_on) {
    char line[160];
    std::snprintf(line, sizeof line, "[gpu] reload %s %X/%u/%02X why %u rows %u-%u\n", Kind(t), t.bp, t.bw, t.psm,
                  t.why, first_row, end_row);
    Trace(line);
  }
  ps2gpu::GsRenderer& r = *b.renderer;
  // Set just for this reload and cleared after it, so that the next target's reload does not
  // inherit it. A 16-bit target never asks for it.
  r.ReloadKeepsColour(t.keeps_colour && !Sixteen(t.psm));
  // Only a whole reload brings in memory written past the rows in use; after a reload of some
  // rows the target must still turn stale when its rows grow over that memory.
  const bool whole = t.depth || (first_row == 0 && end_row == t.height);
  // Depth is reloaded whole whatever rows are stale, which is why it counts as whole above.
  if (t.depth) {
    r.DepthFromMemory(t.bp, t.width, t.height, t.bw, t.psm);
  } else if (whole) {
    r.TargetFromMemory(t.bp, t.bw, t.psm, t.width, t.height);
  } else if (t.stale_first_row < end_row) {
    u32 left = 0, right = t.width;
    // Page sets hold only pages 0 to 511. For a target running past the end of memory they would
    // miss some pages, so the full width is reloaded.
    if (t.stale_pages.any() && t.full_end <= kBlocks) Columns(t, t.stale_pages, t.width, &left, &right);
    r.TargetRowsFromMemory(t.bp, t.bw, t.psm, t.width, t.height, first_row, end_row - first_row, left, right);
  }
  r.ReloadKeepsColour(false);
  t.stale_first_row = 0;
  t.stale_end_row = kNone;
  t.stale_pages.reset();
  ++t.reloads[t.why & 3];
  t.stale = false;
  if (whole) t.written_beyond = false;
  // Rows past those in use were loaded from memory that other targets' newer pixels have not
  // reached yet: the target turns stale when its rows grow over them.
  for (const auto& [other_key, other] : b.targets) {
    if (&other != &t && other.gpu_newer && Meets(other.dirty_first, other.dirty_end, t.used_end, t.full_end)) {
      t.written_beyond = true;
    }
  }
  return t;
}

// Looks for a colour target of the same format and buffer width that starts at a lower page and
// has page bp inside it, and gives the distance down in pixel rows. Returns null, with the outputs
// untouched, when there is none.
Owned* Containing(Bridge& b, u32 bp, u32 bw, u32 psm, u32* rows_down, u32* cols, u32 rows_needed) {
  if (Switch(&g_no_containing, "ZO2ZORI_GPU_NO_CONTAINING")) return nullptr;
  const u32 block = bp * 32;
  // A cheap first pass: unless some colour target of this width has been drawn over the block,
  // there is nothing to be inside of. The format is not compared until the second pass.
  bool drawn = false;
  for (const auto& [key, t] : b.targets) {
    if (!t.depth && t.bw == bw && block >= t.first_block && block < t.drawn_end) {
      drawn = true;
      break;
    }
  }
  if (!drawn) return nullptr;
  const u32 width = bw != 0 ? bw : 1, page_height = PageHeight(psm);
  Owned* best = nullptr;
  u32 best_down = 0, best_cols = 0;
  for (auto& [key, t] : b.targets) {
    if (t.depth || t.bw != bw || t.psm != psm || t.bp >= bp) continue;
    const u32 offset = bp - t.bp;
    // A caller that takes no column offset can only use a target whose page rows line up with bp.
    if (cols == nullptr && offset % width != 0) continue;
    // With a width of 10 pages and 32-row pages, an offset of 73 pages is 7 page rows down, or 224
    // pixel rows, and 3 pages across, or 192 pixels.
    const u32 down = offset / width * page_height;
    if (down >= t.height || t.height < down + rows_needed) continue;
    // Of several candidates the one with the highest base page wins, the nearest above bp.
    if (best == nullptr || t.bp > best->bp) {
      best = &t;
      best_down = down;
      best_cols = offset % width * 64;
    }
  }
  if (best == nullptr) return nullptr;
  // The insert succeeds once for each layout, so the line is printed once and not at every draw.
  if (b.contained.insert({bp, bw, psm}).second) {
    std::fprintf(stderr, "[gpu] %X/%u/%02X drawn inside %X, %u rows down\n", bp, bw, psm, best->bp, best_down);
  }
  *rows_down = best_down;
  if (cols != nullptr) *cols = best_cols;
  return best;
}

// Records that the GPU drew on pixels [left, right) by [top, bottom) of the target, and tells the
// targets sharing that memory. Note the order of the arguments, bottom before top.
void Drew(Bridge& b, Owned& t, u32 left, u32 right, u32 bottom, u32 top) {
  // An empty or overshooting rectangle is pulled to at least one row inside the target, so the
  // page arithmetic below cannot go under zero.
  bottom = std::min(std::max(bottom, top + 1), t.height);
  if (bottom == 0) return;  // a target without rows
  top = std::min(top, bottom - 1);
  right = std::min(right, t.Width() * 64);
  left = right == 0 ? 0 : std::min(left, right - 1);
  const u32 page_height = PageHeight(t.psm);
  // Inclusive page columns: pixels 60 to 130 touch columns 0 to 2, since (130 - 1) / 64 is 2.
  const u32 c0 = left / 64, c1 = (std::max(left + 1, right) - 1) / 64;
  const u32 r0 = top / page_height, r1 = (bottom - 1) / page_height;
  auto widen = [&] {
    t.drawn_width = std::max(t.drawn_width, std::min(right, t.width));
    t.drawn_rows = std::max(t.drawn_rows, bottom);
    t.last_draw = ++b.draw_serial;
  };
  // Inside the page rectangle of the last recorded draw the pages, the dirty range and the other
  // targets' marks already stand, so only the drawn extent grows. WriteBack and Restart clear
  // last_rect_valid, because after them the pages must be recorded anew.
  if (t.last_rect_valid && c0 >= t.last_rect[0] && c1 <= t.last_rect[1] && r0 >= t.last_rect[2] &&
      r1 <= t.last_rect[3]) {
    widen();
    return;
  }
  Pages pages;
  for (u32 r = r0; r <= r1; ++r) {
    for (u32 c = c0; c <= c1; ++c) {
      const u64 page = u64{t.bp} + u64{r} * t.Width() + c;
      if (page < 512) pages.set(page);
    }
  }
  // The dirty range covers whole page rows across the full buffer width, so WriteBack can divide
  // it back into rows exactly.
  const u32 first = t.first_block + r0 * t.Width() * 32;
  const u32 end = t.first_block + (r1 + 1) * t.Width() * 32;
  // Worked out before the fields below change, since it asks whether this draw adds anything to
  // what they held.
  const bool recorded = t.gpu_newer && first >= t.dirty_first && end <= t.dirty_end && (pages & ~t.drawn_pages).none();
  t.gpu_newer = true;
  t.drawn_width = std::max(t.drawn_width, std::min(right, t.width));
  t.drawn_rows = std::max(t.drawn_rows, bottom);
  t.drawn_end = std::max(t.drawn_end, EndOf(t, t.drawn_rows));
  t.used_end = std::max(t.used_end, t.drawn_end);
  t.dirty_first = std::min(t.dirty_first, first);
  t.dirty_end = std::max(t.dirty_end, end);
  t.drawn_pages |= pages;
  t.last_rect[0] = c0, t.last_rect[1] = c1, t.last_rect[2] = r0, t.last_rect[3] = r1;
  t.last_rect_valid = true;
  t.last_draw = ++b.draw_serial;
  if (recorded) return;
  ++g_mutations;
  // A new generation makes the next Use of each other target look for newer pixels again; a draw
  // that adds no page leaves their quick way out intact.
  ++b.generation;
  for (auto& [key, other] : b.targets) {
    if (&other == &t || other.width == 0 || !(other.first_block < end && first < other.full_end)) continue;
    // Overlap with rows in use makes the other target stale at exactly these pages. Overlap only
    // with rows below them is remembered in written_beyond until those rows come into use.
    if (first < other.used_end) {
      MarkStale(other, 2, first, end, &pages, Sixteen(t.psm));
    } else {
      other.written_beyond = true;
    }
  }
}

// Adds blocks [first, end) to what the target must reload. An empty range, or an end of kNone,
// stands for the whole target.
void MarkStale(Owned& t, u32 why, u32 first, u32 end, const Pages* pages, bool keeps_colour) {
  ++g_mutations;
  const bool whole = first >= end || end == kNone;
  // Exact pages are preferred to the block range, which would include every column of the page
  // rows and so widen the reload.
  if (pages != nullptr) {
    t.stale_pages |= *pages;
  } else if (whole) {
    t.stale_pages.set();
  } else if (first < kBlocks && first / 32 <= (end - 1) / 32) {
    for (u32 p = first / 32; p <= std::min<u32>((end - 1) / 32, 511); ++p) t.stale_pages.set(p);
  }
  u32 first_row = 0, end_row = kNone;
  if (!whole && end > t.first_block) {
    const u32 unit = t.Width() * 32, page_height = PageHeight(t.psm);
    // Rounded outwards to page rows. With base block 0, 320 blocks a page row and 32-row pages,
    // blocks 700 to 1000 become rows 64 to 128.
    first_row = (first > t.first_block ? first - t.first_block : 0) / unit * page_height;
    end_row = static_cast<u32>((u64{end} - t.first_block + unit - 1) / unit * page_height);
  }
  // Marks add up: the row range grows to cover both, the first reason is kept, and colour is kept
  // only if each mark allows it.
  if (t.stale) {
    t.keeps_colour = t.keeps_colour && keeps_colour;
    t.stale_first_row = std::min(t.stale_first_row, first_row);
    t.stale_end_row = std::max(t.stale_end_row, end_row);
  } else {
    t.stale = true;
    t.why = why;
    t.keeps_colour = keeps_colour;
    t.stale_first_row = first_row;
    t.stale_end_row = end_row;
  }
}

// Moves the target's newer pixels into the mirror, not into the CPU's memory; Coherent brings them
// from there when the CPU needs them.
void WriteBack(Bridge& b, Owned& t) {
  ++g_mutations;
  Timed timed(Section::kGpuMemoryInStep);
  TimelineStep step("sync: a write-back");
  t.gpu_newer = false;
  u32 left = 0, right = t.drawn_width;
  // Only the drawn page columns are written, so that columns the GPU never drew do not overwrite
  // memory. The set is read before it is cleared.
  if (t.drawn_pages.any() && t.full_end <= kBlocks) Columns(t, t.drawn_pages, t.drawn_width, &left, &right);
  t.drawn_pages.reset();
  t.last_rect_valid = false;
  if (t.dirty_first >= t.dirty_end) return;
  const u32 unit = t.Width() * 32, page_height = PageHeight(t.psm);
  const u32 first_row = (t.dirty_first - t.first_block) / unit * page_height;
  // The dirty range ends on a page row, so it is cut to the rows really drawn.
  const u32 end_row = std::min((t.dirty_end - t.first_block) / unit * page_height, t.drawn_rows);
  // The target's pixels land on current memory.
  Upload(b, t.dirty_first, std::min(t.dirty_end, kBlocks));
  if (TheGs().trace_on) {
    char line[160];
    std::snprintf(line, sizeof line, "[gpu] write-back %s %X/%u/%02X rows %u-%u cols %u\n", Kind(t), t.bp, t.bw, t.psm,
                  first_row, end_row, t.drawn_width);
    Trace(line);
  }
  ps2gpu::GsRenderer& r = *b.renderer;
  const bool had = t.depth ? r.DepthToMemory(t.bp, t.width, t.height, t.bw, t.psm, right, end_row, first_row, left)
                           : r.TargetToMemory(t.bp, t.bw, t.psm, right, end_row, first_row, left);
  if (had) {
    ++b.targets_written_back;
    const u32 from = std::min(t.dirty_first, kBlocks), to = std::min(t.dirty_end, kBlocks);
    // From here the mirror is newer than the CPU's copy. The upload above must come first: it
    // clears the blocks' CPU-newer state, which this would otherwise overwrite, losing the CPU's
    // bytes.
    std::memset(b.block_state.data() + from, 2, to - from);
    // A 24-bit target leaves the top byte of each word, so its blocks are not noted as wholly
    // written; GpuHolds relies on that for the high-byte formats.
    if (!TwentyFour(t.psm)) {
      for (u32 k = from; k < to; ++k) b.whole_words.set(k);
    }
  } else {
    Trace("[gpu]   (nothing to write back)\n");
  }
  // kNone and 0 make an empty range, which the min and max in Drew can grow from.
  t.dirty_first = kNone;
  t.dirty_end = 0;
}

void Coherent(Bridge& b, u32 first, u32 end, bool to_gpu) {
  if (to_gpu) {
    Upload(b, first, end);
    return;
  }
  // Fetches just the blocks the mirror has newer, run by run, each leaving the GPU-newer state as
  // it is read.
  Runs(b, first, end, 2, [&](u32 from, u32 to) {
    for (u32 k = from; k < to; ++k) b.whole_words.reset(k);
    {
      TimelineStep step(kWhy[b.sync_reason]);
      b.renderer->MemoryRead(from, to, Cpu() + static_cast<size_t>(from) * gs::kBlockBytes);
    }
    b.blocks_to_cpu += to - from;
    b.blocks_to_cpu_by_reason[b.sync_reason] += to - from;
    if (b.sync_reason == 2 && Switch(&g_write_log, "ZO2ZORI_GPU_WRITE_LOG")) {
      const gs::Gs::LastTouch& w = TheGs().last_touch;
      std::fprintf(stderr, "[gpu] blocks %X-%X back to the CPU for a write: bp %X bw %u psm %02X at %u,%u %ux%u\n",
                   from, to, w.bp, w.bw, w.psm, w.x, w.y, w.w, w.h);
      for (const auto& [key, t] : b.targets) {
        if (from >= t.first_block && from < t.full_end) {
          std::fprintf(stderr, "[gpu]   over image %s %X/%u/%02X %ux%u blocks %X-%X (to %X), dirty %X-%X\n", Kind(t),
                       t.bp, t.bw, t.psm, t.width, t.height, t.first_block, t.used_end, t.full_end, t.dirty_first,
                       t.dirty_end);
        }
      }
    }
  });
}

// Prepares blocks [first, end) for the CPU to read or write: targets' newer pixels go to the
// mirror, then the mirror's newer blocks to the CPU. A write also hands the blocks to the CPU's
// side and makes the images over them stale.
void Sync(Bridge& b, u32 first, u32 end, bool write, u32 psm) {
  ++g_mutations;
  // A local copy announces its destination, then reads its source: the destination's patch
  // waits for the copy (the words it names are not written yet).
  if (!b.patch.before_copy) ApplyPatch(b);
  const bool high_byte = !write && HighByte(psm);
  for (auto& [key, t] : b.targets) {
    if (!t.gpu_newer || !Meets(t.dirty_first, t.dirty_end, first, end)) continue;
    if (high_byte && TwentyFour(t.psm)) continue;  // 24-bit targets never write the high byte
    WriteBack(b, t);
  }
  {
    Timed timed(Section::kGpuMemoryInStep);
    TimelineStep step("sync: memory for the CPU");
    Coherent(b, first, end, false);
  }
  if (!write) return;
  const u32 to = std::min(end, kBlocks);
  for (u32 k = first; k < to; ++k) {
    // Set after the read-back above, since a write may cover only part of a block and the rest of
    // its bytes must be current.
    b.block_state[k] = 1;
    b.whole_words.reset(k);
  }
  for (auto& [key, t] : b.targets) {
    if (t.width == 0 || !(t.first_block < end && first < t.full_end)) continue;
    // The same split as in Drew: rows in use turn stale now, and rows below them are only noted.
    if (first < t.used_end) {
      MarkStale(t, 1, first, end, nullptr, false);
    } else {
      t.written_beyond = true;
    }
  }
  if (first < end) InvalidateTextures(b, first, end);
}

// Tells whether a CPU read of the range would have to fetch from the GPU, changing nothing. It
// looks at both places newer data can wait, the targets' images and the mirror.
bool GpuHolds(const Bridge& b, u32 first, u32 end, u32 psm) {
  const bool high_byte = HighByte(psm);
  for (const auto& [key, t] : b.targets) {
    if (!t.gpu_newer || !Meets(t.dirty_first, t.dirty_end, first, end)) continue;
    if (high_byte && TwentyFour(t.psm)) continue;
    return true;
  }
  for (u32 k = first; k < std::min(end, kBlocks); ++k) {
    // For a high-byte format a block counts only if whole words were written there; after a 24-bit
    // write-back the top byte is not the GPU's.
    if (b.block_state[k] == 2 && (!high_byte || b.whole_words.test(k))) return true;
  }
  return false;
}

// The pages under the top left width by height pixels, at least one: 100 by 40 pixels of a 32-bit
// target take 2 columns and 2 rows.
Pages PagesOf(const Owned& t, u32 width, u32 height) {
  width = std::min(width, t.Width() * 64);
  const u32 columns = std::max<u32>(1, (width + 63) / 64), rows = RowsOf(height, PageHeight(t.psm));
  Pages pages;
  for (u32 r = 0; r < rows; ++r) {
    for (u32 c = 0; c < columns; ++c) {
      const u64 page = u64{t.bp} + u64{r} * t.Width() + c;
      if (page < 512) pages.set(page);
    }
  }
  return pages;
}

namespace {

// The range of texels [*lo, *hi) one axis of the coordinates reaches, with a texel of margin.
void Reach(double least, double most, u32 size, u32 mode, u32* lo, u32* hi) {
  const double l = std::floor(least * size) - 1, h = std::ceil(most * size) + 1;
  // Mode 1 clamps, so the range can be cut at the edges. A repeating axis that leaves the texture
  // wraps, and then the whole axis is taken. Coordinates 0.25 to 0.5 of 256 texels give 63 to 129.
  if (mode == 1 || (l >= 0 && h <= size)) {
    const u32 from = static_cast<u32>(std::min<double>(std::max<double>(l, 0), size - 1));
    *lo = from;
    *hi = static_cast<u32>(std::min<double>(size, std::max<double>(from + 1, h)));
  } else {
    *lo = 0;
    *hi = size;
  }
}

}  // namespace

// Finds the pages a textured draw can read from the vertices' coordinates. Returns false with
// pages untouched when they give no bound: a region wrap mode, a texture wider than the buffer, no
// vertices, or a q that is not positive.
bool SampledPages(const Owned& t, u64 clamp, u32 width, u32 height, const ps2gpu::GsVertex* v, u64 count,
                  Pages* pages) {
  const u32 wms = clamp & 3, wmt = (clamp >> 2) & 3;
  if (wms >= 2 || wmt >= 2 || t.Width() * 64 < width || count == 0) return false;
  double s_lo = 1e300, s_hi = -1e300, t_lo = 1e300, t_hi = -1e300;
  for (u64 i = 0; i < count; ++i) {
    if (!(v[i].q > 0)) return false;
    const double s = v[i].s / v[i].q, tt = v[i].t / v[i].q;
    if (!std::isfinite(s) || !std::isfinite(tt)) return false;
    s_lo = std::min(s_lo, s), s_hi = std::max(s_hi, s);
    t_lo = std::min(t_lo, tt), t_hi = std::max(t_hi, tt);
  }
  u32 x0, x1, y0, y1;
  Reach(s_lo, s_hi, width, wms, &x0, &x1);
  Reach(t_lo, t_hi, height, wmt, &y0, &y1);
  const u32 page_height = PageHeight(t.psm);
  pages->reset();
  const u32 right = std::min(x1, t.Width() * 64);
  for (u32 r = y0 / page_height; r <= (std::max(y1, y0 + 1) - 1) / page_height; ++r) {
    for (u32 c = x0 / 64; c <= (std::max(right, x0 + 1) - 1) / 64; ++c) {
      const u64 page = u64{t.bp} + u64{r} * t.Width() + c;
      if (page < 512) pages->set(page);
    }
  }
  return true;
}

// How many rows from the top of the texture a draw can read; the full height whenever the
// coordinates give no tighter bound.
u32 SampledRows(u64 clamp, u32 height, const ps2gpu::GsVertex* v, u64 count) {
  const u32 wmt = (clamp >> 2) & 3;
  const u32 minv = (clamp >> 24) & 0x3FF, maxv = (clamp >> 34) & 0x3FF;
  if (wmt == 2) return std::min(maxv + 1, height);
  // Region repeat computes (v & minv) | maxv, whose largest value is minv | maxv: a mask of 0x1F
  // with 0x40 reaches row 95, so 96 rows.
  if (wmt == 3) return std::min((minv | maxv) + 1, height);
  double most = -1e300;
  for (u64 i = 0; i < count; ++i) {
    if (!(v[i].q > 0)) return height;
    const double t = v[i].t / v[i].q;
    if (!std::isfinite(t)) return height;
    if (wmt == 0 && (t > 1 || t < 0)) return height;
    most = std::max(most, t);
  }
  if (count == 0) return height;
  return std::min<u32>(height, std::max<u32>(1, static_cast<u32>(std::max(0.0, std::ceil(most * height)))));
}

// Makes the given pages of a target current before it is used as a texture. Use is called only if
// one of them is stale here or newer in another target, which spares a reload for changes the
// texture does not read.
void Sample(Bridge& b, Owned& t, const Pages& pages) {
  bool needed = t.stale && (t.stale_pages & pages).any();
  for (const auto& [key, other] : b.targets) {
    if (needed) break;
    if (&other != &t && other.gpu_newer && (other.drawn_pages & pages).any()) needed = true;
  }
  if (needed) Use(b, t.bp, t.bw, t.psm, false, t.width, t.height, 1, false);
}

// Spans map a first block to a length. Only the last span starting at or before first and the next
// one after it are tested, which is enough while spans do not overlap. A span at 100 of length 20
// holds block 110.
bool DrawnInto(const Bridge& b, u32 first, u32 count) {
  const u64 end = u64{first} + count;
  auto it = b.drawn_spans.upper_bound(first);
  if (it != b.drawn_spans.begin()) {
    auto before = std::prev(it);
    if (u64{before->first} + before->second > first) return true;
  }
  return it != b.drawn_spans.end() && it->first < end;
}

// Forgets the target's pixels without writing them back and marks it all stale, so its next full
// use loads it from memory. The geometry and the rows in use stay.
void Restart(Owned& t) {
  t.gpu_newer = false;
  t.stale = true;
  t.why = 0;
  t.keeps_colour = false;
  t.stale_first_row = 0;
  t.stale_end_row = kNone;
  t.stale_pages.set();
  t.drawn_pages.reset();
  t.drawn_end = t.first_block;
  t.drawn_width = 0;
  t.drawn_rows = 0;
  t.dirty_first = kNone;
  t.dirty_end = 0;
  t.last_rect_valid = false;
  t.written_beyond = false;
  t.seen_generation = 0;
}

}  // namespace zo2zori::bridge
