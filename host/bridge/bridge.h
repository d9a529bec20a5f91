// The GS-to-GPU bridge inside: the one Bridge record of the run, the render targets it keeps in
// step with GS memory and the renderer's copy of it (the mirror), the per-block state of the
// memory, and the operations the bridge's draw, texture, copy and hook code call to keep the
// three in step. host/bridge/gpu_bridge.h is what the run sees of it.
//
// Everything here runs on the thread that runs the GS and its hooks, one call at a time; the
// renderer behind it may run on a thread of its own.
#pragma once

#include <array>
#include <bitset>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/renderer/gs_renderer.h"
#include "host/gs/gs.h"
#include "host/bridge/texture_pack.h"
#include "zo2zori/types.h"

namespace ps2gpu {
class Display;
}  // namespace ps2gpu

namespace zo2zori::bridge {

inline constexpr u32 kBlocks = 0x4000;      // blocks of GS memory
inline constexpr u32 kNone = 0xFFFFFFFFu;   // an empty first block, an open end row, no format

using Pages = std::bitset<512>;

// Rows of a page for the bridge: 64 for the 16-bit formats, 32 for every other.
u32 PageHeight(u32 psm);
bool Sixteen(u32 psm);
// The formats whose writes leave bits 24-31 of each word alone.
bool TwentyFour(u32 psm);
// The texture formats that read only bits 24-31 of each word.
bool HighByte(u32 psm);

// One render target (colour or depth) the bridge has drawn into or sampled.
struct Owned {
  u32 bp = 0;       // base page (key)
  u32 bw = 1;       // width in 64-pixel units (key); 0 counts as 1
  u32 psm = 0;      // format (key); depth targets carry the Z formats
  bool depth = false;
  u32 width = 0;    // fixed by the first Use
  u32 height = 0;
  u32 first_block = 0;
  u32 used_end = 0;     // end block of the rows used so far; only grows
  u32 full_end = 0;     // end block of the whole height
  u32 drawn_end = 0;    // end block of the rows the GPU has drawn; only grows
  u32 dirty_first = kNone;  // blocks drawn on the GPU since the last write-back
  u32 dirty_end = 0;
  u32 drawn_width = 0;  // widest right edge drawn, at most width
  u32 drawn_rows = 0;   // lowest bottom edge drawn, at most height
  bool gpu_newer = false;
  bool stale = true;
  bool written_beyond = false;  // memory past the rows in use was written
  u32 why = 0;          // 0 first load, 1 a CPU write or copy, 2 another target drew, 3 another was written back
  bool keeps_colour = false;
  u32 stale_first_row = 0;
  u32 stale_end_row = kNone;
  Pages stale_pages;
  Pages drawn_pages;
  u32 last_rect[4] = {};  // first and last page column, first and last page row
  bool last_rect_valid = false;
  u64 reloads[4] = {};
  u64 last_draw = 0;
  u64 seen_generation = 0;

  u32 Width() const { return bw != 0 ? bw : 1; }
};

// What the pending patch knows of the last write the coverage hook saw: its destination
// rectangle and the partly written blocks the mirror holds newer.
struct Patch {
  u32 dbp = 0, dbw = 0, dpsm = 0, dsax = 0, dsay = 0, rrw = 0, rrh = 0;
  std::vector<u32> blocks;
  // A local copy's patch before the copy ran: the source's read sync must not apply it.
  bool before_copy = false;
};

// ---- the texture cache ----

// One texture the cache knows, under its key (TEX0's texture fields, TEXA, CLAMP in region modes,
// the CLUT rows it reads and its mip levels).
struct Cached {
  u64 id = 0;                   // the renderer's texture; 0 none yet
  bool replaced = false;        // a texture-pack replacement is bound to id
  bool pending = false;         // the pack's file for it is still loading
  u32 scale = 1;                // upscale factor of the image behind id
  texture_pack::Name name;      // set while a pack or dumping is active
  u64 replacement = 0;          // id of the bound replacement image
  u64 pack_generation = 0;      // texture_pack::Generation() seen last
  u32 first_block = kBlocks;    // the blocks all its levels can read
  u32 end_block = 0;
  bool current = false;         // the image matches GS memory
  bool indexed = false;         // in the page index
  u64 refreshed_draw = 0;       // the bridge's draw_serial when last made current
  u64 content_hash = 0;         // XXH3-64 of its blocks at the last refresh from the CPU side
  bool from_cpu = false;        // content_hash describes the image
  u64 frame = ~0ull;            // the frame in which changes counts
  u32 changes = 0;
  u64 native_until = 0;         // not upscaled up to this frame; 0 no limit
  std::vector<Owned*> overlaps; // the targets whose blocks meet the texture's
  u64 targets_seen = 0;         // size of the target map when overlaps was built
  std::list<u64>::iterator lru; // its key in texture_lru
  u64 bytes = 0;                // estimated GPU bytes of the image
};

// An earlier GPU image of a cached texture, kept for the case that the same content comes back.
struct ParkedTexture {
  u64 key = 0;
  u64 content_hash = 0;
  u64 id = 0;
  u64 bytes = 0;
  u32 scale = 1;
  bool replaced = false;
  bool pending = false;
  u64 replacement = 0;
  texture_pack::Name name;
  std::list<std::pair<u64, u64>>::iterator lru;
};

// One cached texture on the list of a page it touches.
struct PageEntry {
  u32 first_block = 0;
  u32 end_block = 0;
  Cached* texture = nullptr;
};

// The key of the texture cache's index is its own hash.
struct KeyHash {
  std::size_t operator()(u64 key) const { return static_cast<std::size_t>(key); }
};
// (key, content hash): content x the golden ratio, XOR key, through SplitMix64's finaliser.
struct ParkedHash {
  std::size_t operator()(const std::pair<u64, u64>& k) const {
    u64 h = k.second * 0x9E3779B97F4A7C15ull ^ k.first;
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return static_cast<std::size_t>(h);
  }
};

struct Bridge {
  Bridge();
  ~Bridge();

  std::unique_ptr<ps2gpu::Gpu> gpu;               // the device the bridge made (none when the display lends one)
  std::unique_ptr<ps2gpu::GsRenderer> renderer;
  bool primary = false;
  bool shadow_targets = false;
  // Spans of GS memory the GPU drew (first block -> block count).
  std::map<u32, u32> drawn_spans;
  // Buffers drawn into this frame (bp, bw, psm) -> the largest width and height drawn.
  struct Extent {
    u32 width = 0, height = 0;
  };
  std::map<std::tuple<u32, u32, u32>, Extent> drawn_extents;
  u64 shadow_frames = 0;
  double shadow_agreement = 0;
  std::string shadow_dir;
  std::set<u32> depth_uploaded;
  // The last texture uploaded in the shadow modes.
  struct ShadowTexture {
    bool valid = false;
    u64 tex0 = 0, clamp = 0, texa = 0, transfers = 0, key = 0;
  };
  ShadowTexture shadow_texture;

  // ---- the texture cache ----
  std::unordered_map<u64, Cached, KeyHash> texture_index;
  std::list<u64> texture_lru;  // most recently used first
  u64 texture_bytes = 0;
  u64 texture_budget = 0;      // 0 until the first lookup
  std::unordered_map<std::pair<u64, u64>, ParkedTexture, ParkedHash> parked;
  std::list<std::pair<u64, u64>> parked_lru;  // most recently parked first
  u64 parked_bytes = 0;
  u64 pack_generation = 0;     // texture_pack::Generation() when parked was last emptied
  std::array<std::vector<PageEntry>, 512> texture_pages;
  u64 next_texture_id = 1;
  u64 decodes = 0, unchanged_textures = 0, gpu_textures = 0, replaced_textures = 0;
  u64 gpu_local_copies = 0;    // local copies done on the GPU
  std::map<u32, u64> texture_reads;  // blocks read back for textures, by (PSM << 16) | TBW

  // ---- targets and coherence ----
  using Key = std::tuple<u32, u32, u32, bool>;  // bp, bw, psm, depth
  std::map<Key, Owned> targets;
  std::vector<u8> block_state;  // per block: 0 in step, 1 the CPU newer, 2 the mirror newer
  std::bitset<kBlocks> whole_words;  // the mirror's newer data covers all 32 bits of each word
  u64 draw_serial = 0;
  u64 generation = 1;
  int sync_reason = 1;  // 0 a texture, 1 a read, 2 a write
  u64 targets_written_back = 0, targets_reloaded = 0;
  u64 blocks_to_gpu = 0, blocks_to_cpu = 0, blocks_to_cpu_by_reason[3] = {};
  Patch patch;
  u64 patch_words = 0, patches = 0;

  // ---- CLUT rows: where the current colours of each 16-entry row are ----
  u32 clut_cpu_rows = 0xFFFF;
  u32 clut_gpu_rows = 0;
  u64 clut_row_loads[16] = {};
  u64 clut_loads = 0;

  // ---- pass dumps ----
  i64 dump_frame = 0, dump_from = -1, dump_to = -1;
  std::string dump_dir = ".";
  std::tuple<u32, u32, u32> last_pass{0, 0, kNone};
  u32 pass_number = 0;

  // Use's one-entry cache (records never move or die).
  Key last_key{kNone, 0, 0, false};
  Owned* last_owned = nullptr;
  // The (bp, bw, psm) Containing has already reported.
  std::set<std::tuple<u32, u32, u32>> contained;
};

// Marks the bridge unusable after its renderer could not be made again: the GS's hooks and the
// frame handler find no bridge (g_bridge null) and the software GS draws again.
void DisableBridge();

// The bridge, once StartGpuRenderer has succeeded; null before.
extern Bridge* g_bridge;
// Draws issued to the renderer.
extern u64 g_draws;
// Texture decodes by kind, while ZO2ZORI_GPU_COUNT is set (the kind's name -> count).
extern std::map<std::string, u64> g_decode_kinds;
// Raised by every change to the targets or the block state.
extern u64 g_mutations;
// The GPU's name and path (its Describe()), for reports.
extern std::string g_gpu_name;
// The native meshes the renderer holds.
extern std::set<u64> g_meshes;
// A native packet's mesh key: words 1 (the low half) and 2.
inline u64 MeshKey(const u32* words) { return static_cast<u64>(words[1]) | static_cast<u64>(words[2]) << 32; }
// Native drawing is switched off ("native_renderer" off, ZO2ZORI_NATIVE_DRAW=0).
extern bool g_native_off;
// In-between pictures (ZO2ZORI_GS_BETWEEN): on, and the GS input of the two pictures.
extern bool g_between;
extern GsPicture g_between_input[2];
// ZO2ZORI_NATIVE_VERIFY and ZO2ZORI_MODERN_TEXTURES are set.
bool NativeVerify();
bool ModernTextures();

// A step of the calling thread's run timeline, recorded when the object ends (steps of one name
// closer than 20 us merge). name: a text of static lifetime.
class TimelineStep {
 public:
  explicit TimelineStep(const char* name);
  ~TimelineStep();
  TimelineStep(const TimelineStep&) = delete;
  TimelineStep& operator=(const TimelineStep&) = delete;

 private:
  const char* name_;
  u64 start_;
};

// ---- targets and coherence with GS memory ----

// The target a draw is about to draw into or sample, current in its first `rows` rows; width
// and height count only for a new record.
Owned& Use(Bridge& b, u32 bp, u32 bw, u32 psm, bool depth, u32 width, u32 height, u32 rows, bool only_rows);
// The colour target inside which page bp lies (rows down and, with cols, the column offset in
// pixels); null for none.
Owned* Containing(Bridge& b, u32 bp, u32 bw, u32 psm, u32* rows_down, u32* cols, u32 rows_needed);
// The GPU has drawn [left, right) x [top, bottom) of the target.
void Drew(Bridge& b, Owned& target, u32 left, u32 right, u32 bottom, u32 top);
// pages: null for none.
void MarkStale(Owned& target, u32 why, u32 first_block, u32 end_block, const Pages* pages, bool keeps_colour);
// The target's newer pixels into the mirror.
void WriteBack(Bridge& b, Owned& target);
// Copies the blocks of [first, end) that one side holds newer, to the GPU or to the CPU.
void Coherent(Bridge& b, u32 first_block, u32 end_block, bool to_gpu);
// GS memory made current for the CPU; write: the CPU is about to write the range; psm: the format
// the CPU reads (kNone, or any value above 44: none in particular).
void Sync(Bridge& b, u32 first_block, u32 end_block, bool write, u32 psm);
// The GPU holds newer data for the range (read in psm).
bool GpuHolds(const Bridge& b, u32 first_block, u32 end_block, u32 psm);
// The pages of the rectangle (0, 0)-(width, height), at least one page column and row.
Pages PagesOf(const Owned& target, u32 width, u32 height);
// The pages a draw's texture coordinates can sample; false when they cannot be narrowed.
bool SampledPages(const Owned& target, u64 clamp, u32 width, u32 height, const ps2gpu::GsVertex* vertices, u64 count,
                  Pages* pages);
// The rows of a texture of that height the vertices can sample.
u32 SampledRows(u64 clamp, u32 height, const ps2gpu::GsVertex* vertices, u64 count);
// Makes those pages of a sampled target current.
void Sample(Bridge& b, Owned& target, const Pages& pages);
// Whether the GPU drew into [first_block, first_block + count).
bool DrawnInto(const Bridge& b, u32 first_block, u32 count);
// Resets a record in place for a new start: not GPU-newer, stale over everything, nothing drawn.
void Restart(Owned& target);

// ---- the GS hooks (primary mode) ----
void OnTouch(u32 first_block, u32 end_block, bool write);
void OnCover(u32 first_block, u32 end_block, const u8* coverage);
bool OnClut(u64 tex0, u64 texa);
void OnRecord(FILE* file);
// The window's picture source: the GPU's picture of the shown buffer, at most 640 x 448, B and R
// exchanged; false when there is none (the software GS's picture is shown then).
bool GpuPicture(std::vector<u32>* pixels, u32* width, u32* height);
// The pending patch into the mirror.
void ApplyPatch(Bridge& b);

// ---- the texture cache ----
// The renderer texture for the context's texture (width x height texels, levels mip levels
// wanted), made current with GS memory; valid until the next call that evicts.
u64 CachedTexture(Bridge& b, const gs::Context& context, u64 texa, u32 width, u32 height, u32 levels);
// The CLUT part of a texture's key.
u64 ClutHash(const Bridge& b, u32 psm, u32 csa);
// Adds the record to the page index, or takes it out.
void IndexTexture(Bridge& b, Cached* texture, bool add);
// The textures over [first, end) are no longer current.
void InvalidateTextures(Bridge& b, u32 first_block, u32 end_block);
// Binds a pack replacement to the texture's id when one is ready.
bool Replace(Bridge& b, Cached& texture);
// The cache's per-run statics back to their start.
void ResetTextureCache();

// ---- single draws ----
// The last slow-path translation of a single draw, for a repeated draw and for draw runs.
struct Fast {
  bool valid = false;
  u64 mutations = 0;
  const gs::Context* context = nullptr;
  u64 registers[12] = {};
  u32 rows = 0;          // rows needed, before any move into a container
  u32 largest_z = 0;
  ps2gpu::GsDrawState state;
  u64 draws = 0;         // g_draws after its draw
  Owned* frame = nullptr;
  Owned* depth = nullptr;    // when it wrote depth
  Owned* texture = nullptr;  // when it sampled a target
  bool colour = false;
  u32 rows_down = 0;     // the frame's rows inside its container
  u32 texture_down = 0;  // the texture's rows inside its container
  u32 texture_height = 1;
  u64 serial = 0;
};

extern Fast g_fast;
// The twelve register words the fast path compares when the serial moved: PRIM, FRAME, SCISSOR,
// TEX0, TEX1, CLAMP, ALPHA, TEST, ZBUF, TEXA, PABE in bit 63 over FOGCOL, MIPTBP2 x 31 ^ MIPTBP1.
void FastKey(u64 prim, const gs::Context& c, u64 texa, u64 fogcol, bool pabe, bool colclamp, u64* out);
// The eight formats a frame can be drawn in.
bool FrameFormat(u32 psm);
// Passes are being dumped this frame.
bool PassesDumped(const Bridge& b);
// One primitive (call.count vertices from call.vertices) as renderer vertices, texture
// coordinates for a tw x th texture: 3 or 6, or 0 when it has too few.
u32 PrimitiveVertices(const gs::Gs::DrawCall& call, u32 tw, u32 th, ps2gpu::GsVertex* out);
// A line (PRIM 1 or 2) as renderer vertices: the square of every pixel the GS's stepping of it
// lights, six vertices each, in the GS's order; 0 when it has too few vertices or is not finite.
u32 LinePixels(const gs::Gs::DrawCall& call, u32 tw, u32 th, std::vector<ps2gpu::GsVertex>* out);
void OnDraw(const gs::Gs::DrawCall& call);
// rows_hint: rows the caller wants valid in the target whatever the primitive covers.
void OnDrawSingle(const gs::Gs::DrawCall& call, u32 rows_hint);
// Forgets the fast path's translation (at the bridge's start).
void ResetSingleDraws();
// The single draws' per-run statics back to their start (the runtime's reset).
void ResetDraws();
// The depth values of a sprite drawn into its PSMCT32 frame target where the depth words are its
// pixels (dx, dy: the frame's offset inside its container); true when drawn or nothing needed it.
bool ZIntoColour(Bridge& b, Owned& target, const ps2gpu::GsDrawState& state, u32 depth_psm,
                 const ps2gpu::GsVertex* vertices, u64 count, u32 dx, u32 dy);
// The channel shuffle done as one GPU pass; true when it took the draw (drawn or dropped).
bool Shuffle(Bridge& b, const gs::Gs::DrawCall& call, const ps2gpu::GsVertex* vertices, u32 count);

// The channel shuffle's and ZIntoColour's caches and tables emptied.
void ResetWordDraws();

// For one buffer layout, the pixel that lives in each 32-bit word of GS memory: 0 for none, else
// ((y << 16) | x) + 1.
struct WordPixels {
  std::vector<u32> words;
  u32 base = kNone, bw = 0, psm = 0, width = 0, height = 0;
  const std::vector<u32>& For(u32 base_block, u32 bw, u32 psm, u32 width, u32 height);
};

// ---- the flags word of a native packet (its word 0) ----
inline constexpr u32 kCarriesMesh = 0x001;    // the mesh data follow (uploaded when the key is not held)
inline constexpr u32 kRelease = 0x002;        // the family's held meshes are released first
inline constexpr u32 kNoPackets = 0x004;      // no GIF packets follow: a declined draw comes from the CPU's copy
inline constexpr u32 kSubsetList = 0x008;     // (fixed layout) a subset list of triangles follows the mesh data
inline constexpr u32 kVariable = 0x100;       // the variable header layout: characters, rw, generic
inline constexpr u32 kRw = 0x200;             // (with kVariable) the rw family
inline constexpr u32 kGeneric = 0x400;        // (with kVariable) the generic family
inline constexpr u32 kReadyVertices = 0x800;  // a run of ready GS vertices; no other bit is read

// ---- a native mesh in flight (the native mesh draws) ----
struct NativeDraw {
  const u32* words = nullptr;
  u32 count = 0;
  u32 offset_x = 0;
  u32 offset_y = 0;
  bool drawn = false;
  bool texture_inside = false;
};
extern NativeDraw* g_native;
// Draws the mesh in flight with the draw's state in place of its triangles; false when declined.
bool NativeMesh(Bridge& b, const ps2gpu::GsDrawState& state, u32 dx, u32 dy);
// The note of a declined native draw.
void NoteDeclined(const char* reason, const ps2gpu::GsDrawState& state, const NativeDraw& native);

// ---- presentation and device loss (host/bridge/bridge_frames.cpp) ----
// A finished frame waits to be presented (its number), the due time of the last presentation
// (steady-clock ns, 0 at once), the display's id of a held picture (-1 none), and which of
// g_between_input records the current frame.
extern bool g_present_waits;
extern u64 g_present_frame;
extern u64 g_last_due;
extern int g_held;
extern u32 g_between_now;
// The GS frame handler: device-loss recovery, the in-between picture, the frame's GPU work
// closed, a changed internal resolution, and the frame presented.
void FrameHandler(u64 frame);
// Presents the waiting frame, if any.
void PresentWaiting();
// Shows the current picture: the loading screen, a movie frame, the GPU's displayed target, or
// the software GS's picture; due 0: at once.
void PresentGpuPicture(ps2gpu::Display& display, u64 due);
// The clock and the pause of device-loss recovery (a test may put its own).
struct RecoveryClock {
  u64 (*now_ns)();            // steady clock
  void (*sleep_ms)(u32 ms);   // resumed when a signal interrupts it
};
RecoveryClock& TheRecoveryClock();
// What the presentation asks of its neighbours (a test may put its own): the loading screen and
// the native movie frame.
struct PresentationCalls {
  bool (*loading_screen)(std::vector<u32>* pixels);
  bool (*present_native_video)(ps2gpu::Display& display, u64 due);
};
PresentationCalls& ThePresentationCalls();
// The presentation globals and the recovery's statics back to their start.
void ResetFrames();
// The bridge's device and renderer factories (the test seam's when it is set).
std::unique_ptr<ps2gpu::Gpu> MakeGpu(std::string* why);
std::unique_ptr<ps2gpu::GsRenderer> MakeRenderer(ps2gpu::Gpu& gpu, std::string* why);
// The renderer behind a "GPU renderer" thread of its own, unless ZO2ZORI_GPU_THREAD is "0".
std::unique_ptr<ps2gpu::GsRenderer> OnItsOwnThread(std::unique_ptr<ps2gpu::GsRenderer> renderer);

// ---- the native mesh store ----
// The CPU's copies of the native meshes, in the record of the native draw verification (whose
// switch is NativeVerify()): for a key with bit 63 clear [L, M, 4 x L vertex words, M index
// words], for one with bit 63 set the vertex words alone.
struct NativeVerifyRecord {
  std::vector<gs::Vertex> made;
  std::vector<gs::Vertex> held;
  std::unordered_map<u64, std::vector<u32>> meshes;
  u64 batches = 0, different = 0, triangles = 0;
  bool open = false;
};
NativeVerifyRecord* TheVerify();
// The verification's held-draw and held-end hooks (host/bridge/bridge_native_verify.cpp): a held
// primitive's first three vertices join the open batch; at the packet's end the batch closes and
// is compared with the CPU's triangles.
void VerifyHeld(const gs::Gs::DrawCall& call);
void VerifyEnd();
// Uploads one mesh of the store's form to the renderer; false (nothing sent) when its words are
// too few for what they announce.
bool SendMesh(ps2gpu::GsRenderer& renderer, u64 key, const u32* words, u32 count);

// ---- captures and reports (host/bridge/bridge_captures.cpp) ----
// A 32-bit top-down BMP of width x height pixels (red in the low byte) taken stride apart;
// alpha as it is when keep_alpha, else 255. False, with one line naming the file, when it cannot
// be written.
bool WriteBmp(const std::string& path, const std::vector<u32>& pixels, u32 stride, u32 width, u32 height,
              bool keep_alpha);
// The target as the pass now drawing into it left it, into the dump folder.
void DumpPass(Bridge& b, const std::tuple<u32, u32, u32>& target);
// ZO2ZORI_GPU_LOG, ZO2ZORI_GPU_PROFILE and ZO2ZORI_GPU_COUNT read again at the next frame end.
void ResetCaptures();

// ---- draw runs (host/bridge/bridge_draw_runs.cpp) ----
// A run of like primitives as one DrawTriangleRun on the single draws' cached translation, or
// one single draw a primitive where that cannot be reused.
void OnDrawRun(const gs::Gs::DrawRunCall& call);

// ---- GPU local copies (host/bridge/bridge_local_copy.cpp) ----
// A local-to-local transfer done on the GPU's copy of GS memory; false: declined, the GS copies
// in its own memory.
bool OnLocalCopy(u64 bitbltbuf, u64 trxpos, u64 trxreg);
// ZO2ZORI_GPU_LOCAL_COPY read again at the next copy.
void ResetLocalCopies();

// ---- GPU post effects (host/bridge/bridge_effects.cpp) ----
// The effect hook: value the written trigger, params registers 0x70-0x7D.
void OnEffect(u64 value, const u64* params);
// The effect switches read again at the next effect.
void ResetEffects();

// ---- native mesh packets (host/bridge/bridge_native.cpp) ----
// The native-call hook: mesh uploads, releases and the store's copies, and a ready vertex run
// drawn as one draw run; true when the packet was drawn.
bool OnNative(const gs::Gs::NativeCall& call);
// The native packet statics back to their start.
void ResetNative();

// ---- start-up and modes ----
// The renderer's waits for the GPU, as steps of the waiting thread's timeline lane.
void WaitObserver(const char* reason, u64 start_ns, u64 end_ns);
// The internal resolution the settings ask for: "resolution" ("Nx" for N 2 to 6, "display" from
// the display's pixel height, else 1) times the supersampling factor, at most 8.
u32 WantedScale();
// A new internal resolution: GPU-newer targets written back, the renderer rescaled, every target
// stale.
void Rescale(Bridge& b, u32 factor);

}  // namespace zo2zori::bridge
