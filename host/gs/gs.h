// The software GS: its registers and drawing contexts, the GIF decoder that feeds them, the
// vertex queue, the privileged display registers, the program's own effect registers, and the
// hooks through which the GPU bridge watches and takes over its work. Its input arrives through
// the GS input ring and its thread(s) (host/gs/gs_thread.h).
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/gs/gs_memory.h"
#include "host/gs/gs_thread.h"
#include "zo2zori/types.h"

namespace zo2zori {

// A recorded GS frame, as high-frame-rate blending reads it: packet entries and the GIF words of
// paths 1, 2 and 3. An entry is 'P' (privileged write: reg, value), 'R' (register write: reg,
// value) or 'W' (GIF data of path: count words from first in that path's list).
struct GsPicture {
  struct Packet {
    u8 kind = 0;
    u8 path = 0;
    u32 reg = 0;
    u64 value = 0;
    u32 first = 0;
    u32 count = 0;
  };
  std::vector<Packet> packets;
  std::vector<u32> words[3];
};

// The guest address of the VIF data being processed: the VIF stream sets it, the decoder gives
// it to register writes of RGBAQ and (while tracing) to vertices.
extern u32 g_dma_source;

// The --gs-replay tool: replays a recorded GS stream into folder; the process exit status.
int GsReplay(const std::string& record, const std::string& folder);

namespace gs {

class Gs;

// One queued GS vertex. x and y are window coordinates in pixels ((X - OFX) / 16); u and v keep
// 14 bits of 1/16 texel.
struct Vertex {
  float x = 0;
  float y = 0;
  u32 z = 0;
  u8 r = 0, g = 0, b = 0, a = 0;
  float s = 0;
  float t = 0;
  float q = 1.0f;
  u32 u = 0;
  u32 v = 0;
  u8 fog = 0;
};
static_assert(sizeof(Vertex) == 40, "a vertex record carries the vertex as 10 words");

// The twelve registers of one drawing context.
struct Context {
  u64 tex0 = 0, clamp = 0, tex1 = 0, xyoffset = 0, scissor = 0, alpha = 0, test = 0, fba = 0, frame = 0,
      zbuf = 0, miptbp1 = 0, miptbp2 = 0;
};

// What the GIF decoder keeps between quadwords: the tag state of each path and its own copies of
// the registers that shape a vertex, so that a vertex is finished where it is decoded.
struct GifState {
  struct Path {
    u64 tag = 0;
    u64 regs = 0;
    u32 loops_left = 0;  // 0: the next quadword is a tag
    u32 reg_index = 0;
    u32 reg_count = 0;   // NREG, 0 read as 16 (set by each tag)
    u32 mode = 0;  // FLG: 0 PACKED, 1 REGLIST, 2 and 3 IMAGE
    u32 staged[4] = {0, 0, 0, 0};
    u32 staged_count = 0;
  };
  Path paths[4];
  float q = 1.0f;
  u64 rgbaq = 0;
  u64 st = 0;
  u64 uv = 0;
  u32 fog = 0;
  u64 prim = 0;
  u64 prmode = 0;
  u64 prmodecont = 1;
  u64 xyoffset[2] = {0, 0};
  u64 smode2 = 0;
  u32 word_source = 0;
  u32 colour_source = 0;
  u32 vertex_source = 0;
  u64 tags[4] = {0, 0, 0, 0};
  u64 image_quadwords = 0;
  u64 register_writes[256] = {};
};

// The GIF decoder over a sink: the Gs itself (applies everything at once) or the back ring of
// split mode (writes the decoded work as records). Register and vertex semantics are the same
// for both.
template <typename Sink>
struct GifDecode {
  static void Words(GifState& st, Sink& sink, int path, const u32* words, u32 count, u32 guest_address);
  static void Qword(GifState& st, Sink& sink, int path, u64 low, u64 high);
  static void Packed(GifState& st, Sink& sink, u32 descriptor, u64 low, u64 high);
  static void Register(GifState& st, Sink& sink, u32 reg, u64 value);
  // A privileged register write (only with the Gs as sink).
  static void Privileged(GifState& st, Sink& sink, u32 address, u64 value);
};

// Register numbers the decoder and Apply name.
enum : u32 {
  kPrim = 0x00,
  kRgbaq = 0x01,
  kSt = 0x02,
  kUv = 0x03,
  kXyzf2 = 0x04,
  kXyz2 = 0x05,
  kTex0_1 = 0x06,
  kFog = 0x0A,
  kXyzf3 = 0x0C,
  kXyz3 = 0x0D,
  kXyoffset1 = 0x18,
  kPrmodecont = 0x1A,
  kPrmode = 0x1B,
  kTrxdir = 0x53,
  kHwreg = 0x54,
  kFinish = 0x61,
  kEffect = 0x7E,
};

class Gs {
 public:
  // One primitive handed to draw_hook (or held_draw_hook).
  struct DrawCall {
    u64 prim;
    const Context* context;
    u64 texa;
    const Vertex* vertices;  // the vertex queue, valid during the call
    u32 count;
    u64 fogcol;
    bool pabe;
    u64 serial;
  };
  // A decoded run of triangles or sprites handed to draw_run_hook: per_prim x prims vertices,
  // strips and fans expanded. The vertices live in a per-thread buffer reused by the next run.
  struct DrawRunCall {
    u64 prim;
    const Context* context;
    u64 texa;
    const Vertex* vertices;
    u32 per_prim;
    u32 prims;
    u64 fogcol;
    bool pabe;
    u64 serial;
  };
  // One native-mesh packet handed to native_hook.
  struct NativeCall {
    u64 prim;
    const Context* context;
    u64 texa;
    u64 fogcol;
    bool pabe;
    const u32* words;
    u32 count;
    u32 offset_x;
    u32 offset_y;
  };
  // A register snapshot (Save / Restore).
  struct Saved {
    Context contexts[2];
    u64 prim, prmode, prmodecont, texclut, texa, fogcol, dthe, colclamp, pabe, bitbltbuf, trxpos, trxreg, trxdir;
    Vertex vertices[3];
    u32 vertex_count;
    HostToLocal transfer;
    u32 cbp0, cbp1;
    std::shared_ptr<ClutTable> clut;
    GifState gif;
  };
  // The last rectangle announced by Touch.
  struct LastTouch {
    u32 bp = 0, bw = 0, psm = 0, x = 0, y = 0, w = 0, h = 0;
    bool write = false;
  };

  // The rasteriser's set-up, jobs and queued buffers (host/gs/gs_draw.h).
  struct Setup;
  struct Job;
  struct Queued;

  Gs();
  ~Gs();
  Gs(const Gs&) = delete;
  Gs& operator=(const Gs&) = delete;

  // ---- the decoder's entry points, on the Gs's own GifState ----
  // A run of words of one path (0xFFFFFFFF: no guest address). For PATH1 right after a native
  // packet the bridge drew, the run's draws are held (held_draw_hook, then held_end_hook).
  void Words(int path, const u32* words, u32 count, u32 guest_address);
  // One word: staged per path, decoded as a quadword once four are staged.
  void Word(int path, u32 word);
  void Qword(int path, u64 low, u64 high);
  // One register write outside any GIF packet (through the decoder's register path).
  void WriteRegister(u32 reg, u64 value);
  // Forgets every path's tag state and staged words: decoding starts again at a tag.
  void FreshDecode();

  // ---- state ----
  // One general register write.
  void Apply(u32 reg, u64 value);
  // Queues a finished vertex (the oldest of three is dropped) and kicks it.
  void PushVertex(const Vertex& vertex, bool drawing);
  // After a vertex was queued: draws when the primitive is complete and advances the queue.
  void Kick(bool drawing);
  // One primitive: to the hooks and (when the software rasteriser draws) to the job list.
  void Draw();
  // Draws every queued rasteriser job.
  void FinishJobs();
  void Finish() const;

  // ---- the software rasteriser (host/gs/gs_draw.cpp, host/gs/gs_pipeline.cpp) ----
  // Rebuilds the Setup from the current registers.
  void Prepare();
  // Draw's software half: the primitive as a job, queued or drawn at once.
  void QueueJob();
  // While tracing: the ZO2ZORI_GS_DUMP_BEFORE dump of GS memory before its texture is used.
  void DumpBefore();
  // Rasterise one job, only the rows of one row band when bands >= 2.
  void DrawLine(const Job& job, u32 band, u32 bands);
  void DrawTriangle(const Job& job, u32 band, u32 bands);
  void DrawSprite(const Job& job, u32 band, u32 bands);
  // One covered pixel through the pixel pipeline.
  void Plot(const Setup& s, i32 x, i32 y, u32 z, u8 r, u8 g, u8 b, u8 a, float u, float v, bool textured, u8 fog,
            float q);
  // A texel as RGBA8 at integer level coordinates, and filtered at level-0 coordinates.
  u32 TexelAt(const Setup& s, i32 u, i32 v, u32 level) const;
  u32 Texel(const Setup& s, float u, float v, u32 level, bool bilinear) const;
  // The level-0 texture of the current set-up, width x height RGBA8 texels row by row.
  void DecodeTexture(std::vector<u32>* out, u32* width, u32* height) const;
  // The displayed frame buffer (base in pages, width, PSM); false when none.
  bool Displayed(u32* base, u32* width, u32* psm) const;
  // One frame pixel as RGBA8 (16-bit formats expanded, PSMCT24 with alpha 0x80).
  u32 FramePixel(u32 base, u32 width, u32 psm, u32 x, u32 y) const;
  // Whether a run of PACKED geometry may go to draw_run_hook as one call.
  bool CanDrawRun() const;
  // A native-mesh packet for native_hook.
  void Native(const u32* words, u32 count);
  // A privileged write: recorded, the decoder's SMODE2 copy kept, stored. ApplyPrivileged only
  // stores it (addresses the table does not hold are ignored).
  void SetPrivileged(u32 address, u64 value);
  void ApplyPrivileged(u32 address, u64 value);
  std::shared_ptr<Saved> Save() const;
  void Restore(const Saved& saved);
  // Appends a words run to keep_picture (paths 1-3).
  void Keep(int path, const u32* words, u32 count);
  // The statistics line of the run report.
  std::string Summary() const;
  // The effective PRIM: PRIM, or PRMODE with PRIM's type, as PRMODECONT says.
  u64 EffectivePrim() const;
  // The drawing context that bit 9 of the attribute source names.
  const Context& DrawingContext() const;

  // ---- transfers, CLUT loads and read-out (GS local memory does the pixel work) ----
  void TransferBlock(const u8* data, u32 quadwords);
  void LocalToHost();
  u64 HostReadbackQwords() const;
  u64 ReadHostQwords(u8* dst, u64 quadwords);
  void ClearHostReadback();
  void LocalToLocal();
  void Touch(u32 bp, u32 bw, u32 psm, u32 x, u32 y, u32 w, u32 h, bool write) const;
  void LoadClut(u64 tex0);
  bool Picture(std::vector<u32>* out, u32* width, u32* height) const;
  u32 ShownLines() const;
  bool WriteBmp(const std::string& path) const;

  // ---- the GS stream record (host/gs/gs_record.cpp) ----
  // Writes the header and the state snapshot to file and records from then on (null: off). A
  // record already running is ended first.
  void BeginRecord(FILE* file);
  // Writes the final 'V' and closes the record's file.
  void EndRecord();
  // ---- recording taps ----
  void RecordWords(int path, const u32* words, u32 count);
  void RecordPrivileged(u32 address, u64 value);
  void RecordNative(const u32* words, u32 count);
  void RecordBlank();

  // The Native work without its record ('N' is written where the packet was decoded).
  // decoder_copies: also count the packet's PRIM and keep the decoder's copy (split mode does
  // that on the decode thread, which owns the GifState).
  void NativeUnrecorded(const u32* words, u32 count, bool decoder_copies);
  // Whether a native packet sets PRIM from its words 3-4.
  bool NativeTakesPrim(const u32* words, u32 count) const;
  // A trace line to trace_file.
  void Trace(const char* text);

  Memory memory;
  bool trace_on = false;
  FILE* trace_file = stderr;
  GifState gif;

  std::function<void(const DrawCall&)> draw_hook;
  std::function<void(const DrawRunCall&)> draw_run_hook;
  std::function<bool(const NativeCall&)> native_hook;
  std::function<void(const DrawCall&)> held_draw_hook;
  std::function<void()> held_end_hook;
  std::function<void(FILE*)> record_hook;
  bool software_drawing = true;
  std::function<void(u32 first_block, u32 end_block, bool write)> touch_hook;
  // The memory sync the bridge installs: brings GS local memory from block first over count blocks
  // up to date from the GPU (the frame end calls it with (0, 0x4000, false) before it reads all of
  // GS memory). Empty while no bridge takes the memory over.
  std::function<void(u32 first_block, u32 count, bool write)> memory_sync_hook;
  std::function<void(u32 first_block, u32 end_block, const u8* coverage)> cover_hook;
  std::function<bool(u64 tex0, u64 texa)> clut_hook;
  std::function<bool(u64 bitbltbuf, u64 trxpos, u64 trxreg)> local_copy_hook;
  std::function<void()> transferred_hook;
  std::function<void()> finish_hook;
  std::function<void(u64 value, const u64* params)> effect_hook;
  // Observers of what reaches the Gs, for tests and tools (empty in the program): every Apply,
  // and all host-to-local image data as it is handed to the transfer.
  std::function<void(u32 reg, u64 value)> apply_observer;
  std::function<void(const u8* data, u32 bytes)> image_observer;

  // The rasteriser's set-up is rebuilt before the next software draw when this is set.
  std::unique_ptr<Setup> setup;
  bool setup_stale = true;
  std::vector<Job> jobs;
  std::unique_ptr<Queued> queued;

  mutable LastTouch last_touch;
  HostReadback host_readback;
  FILE* record_file = nullptr;
  std::string record_name;     // the record file's path, for its error line
  bool record_failed = false;  // a write failed: nothing more is written to record_file
  GsPicture* keep_picture = nullptr;

  Context contexts[2];
  u64 prim = 0, prmode = 0, prmodecont = 1;
  u64 register_serial = 0;
  u64 texclut = 0, texa = 0, fogcol = 0, dthe = 0, colclamp = 1, pabe = 0, bitbltbuf = 0, trxpos = 0, trxreg = 0,
      trxdir = 3;
  Vertex vertices[3];
  u32 vertex_count = 0;
  HostToLocal transfer;
  u32 cbp0 = 0, cbp1 = 0;
  u64 pmode = 0, smode2 = 0, dispfb1 = 0, dispfb2 = 0, display1 = 0, display2 = 0, bgcolor = 0;
  u64 draws = 0;
  u64 transfer_count = 0;
  u64 pixels_written = 0;
  u64 effect_params[14] = {};
  std::shared_ptr<ClutTable> clut_buffer;
  u64 clut_load_count = 0;
  bool native_drawn = false;
  bool hold_draws = false;

 private:
  void StartTransfer(u64 value);
  void TransferBytes(const u8* data, u64 bytes);
  void TransferEffect(u64 value);
  mutable std::vector<u8> coverage_;
};

// The decoder's Gs sink: what GifDecode<Gs> hands to the Gs, and the same calls on the back
// ring (host/gs/gs_thread.h) for split mode.
inline bool SinkTracing(Gs& gs) { return gs.trace_on; }
inline void SinkTrace(Gs& gs, const char* text) { gs.Trace(text); }
inline void SinkApply(Gs& gs, u32 reg, u64 value) { gs.Apply(reg, value); }
inline void SinkVertex(Gs& gs, const Vertex& v, bool drawing) { gs.PushVertex(v, drawing); }
void SinkImage(Gs& gs, const u8* data, u32 quadwords);
inline Gs& SinkGs(Gs& gs) { return gs; }

// The back ring of split mode as the decoder's sink: register applications, finished vertices,
// image data and trace lines become records for the "GS" thread. Records are published in
// batches of kWakeWords words (and after each front-ring record, by the decode thread).
struct RingSink {
  Gs* gs;
  detail::Feed* back;

  u32* Begin(u32 words) { return back->Reserve(words); }
  void End(u32 words) {
    back->Advance(words);
    if (back->cursor - back->published.load(std::memory_order_relaxed) >= detail::kWakeWords) {
      back->Publish();
      back->WakeIfDue(false);
    }
  }
};

inline bool SinkTracing(RingSink& sink) { return sink.gs->trace_on; }
void SinkTrace(RingSink& sink, const char* text);
inline void SinkApply(RingSink& sink, u32 reg, u64 value) {
  u32* r = sink.Begin(4);
  r[0] = detail::Header(detail::kApply, 0, 0);
  r[1] = reg;
  r[2] = static_cast<u32>(value);
  r[3] = static_cast<u32>(value >> 32);
  sink.End(4);
}
inline void SinkVertex(RingSink& sink, const Vertex& v, bool drawing) {
  u32* r = sink.Begin(11);
  r[0] = detail::Header(detail::kVertex, drawing ? 1 : 0, 0);
  std::memcpy(r + 1, &v, sizeof v);
  sink.End(11);
}
void SinkImage(RingSink& sink, const u8* data, u32 quadwords);
inline Gs& SinkGs(RingSink& sink) { return *sink.gs; }

namespace detail {
// The one Gs, built on first use.
Gs* MakeGs();
extern std::atomic<Gs*> g_the_gs;
}  // namespace detail

inline Gs& TheGs() {
  Gs* gs = detail::g_the_gs.load(std::memory_order_acquire);
  return gs != nullptr ? *gs : *detail::MakeGs();
}

// ZO2ZORI_HALF_OFFSET: the Y offset keeps its fraction in interlaced field mode.
bool HalfOffset();
// ZO2ZORI_GS_FAST_RUN: "0" turns draw runs off.
bool FastRuns();

// What the run uses: the trace switch (--gs-trace), the report's counters (primitives drawn and
// pixels written), finishing queued rasteriser work, and the report's statistics line.
void SetTrace(bool on);
u64 Primitives();
u64 PixelsWritten();
void FinishJobs();
std::string Summary();

}  // namespace gs
}  // namespace zo2zori
