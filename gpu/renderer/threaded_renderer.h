// The threaded renderer: any GsRenderer run on a "GPU renderer" thread of its own behind the same
// contract (MakeThreadedGsRenderer, gs_renderer.h).
//
// The calling thread (the producer) appends each operation that returns nothing as a packed
// record to the chunk it is filling; a chunk of 64 KiB or more, and every Kick, goes to a queue of
// at most 32 chunks that the thread replays in order on the wrapped renderer. The lock is taken
// once per chunk. A draw state enters the stream only when it changes, and consecutive draws with
// the same state and vertex count become one run record (one DrawTriangleRun on the thread).
// Operations that return data drain the queue first and call the wrapped renderer on the calling
// thread while the thread is idle; TargetToMemory and DepthToMemory are answered at once from the
// wrapper's own record of the targets and depth buffers made, and the thread counts the answers
// that prove wrong. Capability queries pass straight through.
//
// Record: u32 tag, u32 payload length, the payload (host order, no alignment). Tags 0-31 as
// threaded_renderer.cpp lists them; the thread skips a tag above 31.
//
// One producer thread. Calls only gpu/renderer/gs_renderer.h and gpu/device/gpu.h (the thread-start hook).
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gpu/renderer/gs_renderer.h"
#include "zo2zori/types.h"

namespace ps2gpu {

class ThreadedGsRenderer final : public GsRenderer {
 public:
  struct Size {
    u32 width = 0;
    u32 height = 0;
  };
  // The waiting reasons (index into the wait counters); the rest are not counted.
  static constexpr int kWaitSetScale = 0, kWaitBlockCompression = 3, kWaitHasTarget = 4, kWaitMemoryRead = 5,
                       kWaitReadDepth = 8, kWaitReadTexture = 9, kWaitDisplayTarget = 10, kWaitReadTarget = 11,
                       kWaitReadTargetFull = 12, kWaitQueueFull = 13, kWaitReasons = 14;
  // A chunk is handed over once it holds this much; the fill buffer starts a little larger.
  static constexpr u64 kChunkHandOver = 65536;
  static constexpr u64 kChunkBytes = 69632;
  static constexpr size_t kMaxQueued = 32;
  // The label of a reason in the log ("queue full", ...); null for the ones not counted.
  static const char* WaitLabel(int reason);

  explicit ThreadedGsRenderer(std::unique_ptr<GsRenderer> inner);
  ~ThreadedGsRenderer() override;
  ThreadedGsRenderer(const ThreadedGsRenderer&) = delete;
  ThreadedGsRenderer& operator=(const ThreadedGsRenderer&) = delete;

  // ---- the contract, in its slot order ----
  u32 Scale() const override;
  void SetScale(u32 factor) override;
  void SetScaleRule(u32 first_page, u32 end_page, u32 width_units) override;
  void UploadTexture(u64 texture, const u32* rgba, u32 width, u32 height) override;
  bool UploadReplacement(u64 key, u32 format, u32 width, u32 height, u32 levels, const u8* data, u64 size) override;
  bool HasReplacement(u64 key) const override;
  void UseReplacement(u64 texture, u64 key) override;
  void UseMaterial(u64 picture, u64 material) override;
  bool BlockCompression() const override;
  void UploadDepth(u32 zbp, u32 width, u32 height, const u32* z) override;
  void UploadTarget(u32 fbp, u32 fbw, u32 psm, const u32* pixels, u32 width, u32 height) override;
  void ReleaseTexture(u64 texture) override;
  bool HasTarget(u32 fbp, u32 fbw, u32 psm) const override;
  void DrawTriangles(const GsDrawState& state, const GsVertex* vertices, u64 count) override;
  void DrawTrianglesAgain(const GsDrawState& state, const GsVertex* vertices, u64 count) override;
  void DrawTriangleRun(const GsDrawState& state, const GsVertex* vertices, u64 per_group, u64 groups) override;
  bool DrawsMeshes() const override;
  bool MakesTextureLevels() const override;
  bool CanUpscaleTextures() const override;
  u64 TextureBudget() const override;
  bool DrawsEnhancedMeshes() const override;
  bool MeshDrawable(const GsDrawState& state) const override;
  void UploadMesh(u64 mesh, const void* vertices, u64 quad_count, const u32* words, u64 word_count) override;
  void ReleaseMesh(u64 mesh) override;
  void DrawMesh(const GsDrawState& state, u64 mesh, const float* constants) override;
  void DrawMeshWith(const GsDrawState& state, u64 mesh, const MeshCall& call) override;
  void Flush() override;
  void Kick() override;
  void MemoryWrite(u32 first_block, u32 end_block, const u8* data) override;
  void MemoryRead(u32 first_block, u32 end_block, u8* out) override;
  void MemoryPatch(const u32* entries, u64 count) override;
  bool TargetToMemory(u32 fbp, u32 fbw, u32 psm, u32 x_end, u32 y_end, u32 y_begin, u32 x_begin) override;
  void TargetFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height) override;
  bool DepthToMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 x_end, u32 y_end, u32 y_begin,
                     u32 x_begin) override;
  void DepthFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm) override;
  void TextureFromMemory(u64 texture, const GsTextureDecode& decode) override;
  void ClutFromMemory(const GsClutLoad& load) override;
  void ClutRows(const u32* clut, u32 row_mask) override;
  bool CanShuffle() const override;
  void ChannelShuffle(const GsShuffle& shuffle) override;
  bool CanLocalCopy() const override;
  void LocalCopy(const GsLocalCopy& copy) override;
  bool CanRunEffects() const override;
  void RunEffect(const GsEffect& effect) override;
  bool ReadDepth(u32 zbp, u32 width, u32 height, std::vector<u32>* out) override;
  bool ReadTexture(u64 texture, std::vector<u32>* out, u32* width, u32* height) override;
  void ReloadKeepsColour(bool keep) override;
  void TargetRowsFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height, u32 first_row, u32 row_count,
                            u32 first_col, u32 end_col) override;
  void DepthRowsFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 first_row,
                           u32 row_count) override;
  bool DisplayTarget(u32 fbp, u32 fbw, u32 psm, u64* image, i32* layout, u32* width, u32* height) override;
  bool ReadTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) override;
  bool ReadTargetFull(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) override;

  // ---- what the producer can see of the queue (its own thread) ----
  // The wait counters since the last log line (every 60th Kick with ZO2ZORI_GPU_THREAD_LOG).
  u32 Waits(int reason) const { return waits_[reason]; }
  // Chunks handed to the thread so far: the queue lock's acquisitions, besides the drains.
  u64 Chunks() const { return sequence_; }
  // The records written into the chunk being filled, not handed over yet.
  const u8* FillBytes() const { return fill_.data.get(); }
  u64 FillLength() const { return fill_.length; }
  // Any thread: waits for room in a full queue so far (never reset), write-back answers found
  // wrong so far (the log reads and resets them too), chunks waiting in the queue.
  u64 QueueFullWaits() const { return queue_full_waits_.load(); }
  u32 WrongAnswers() const { return wrong_answers_.load(); }
  size_t Queued() const;
  // The steady clock (nanoseconds) HasReplacement's 3 s rule reads; a test puts in its own.
  void SetClock(u64 (*now_ns)()) { clock_ = now_ns; }

 private:
  struct Chunk {
    std::unique_ptr<u8[]> data;
    u64 length = 0;
    u64 capacity = 0;
  };
  // A record's payload space at the end of the fill buffer (grown when needed), its header
  // written; null when the payload would not fit the header's u32 length (nothing written).
  u8* Append(u32 tag, u64 payload);
  // The fill buffer holds at least `needed` bytes (twice its capacity, or more when that is short).
  void Grow(u64 needed);
  // Hands the chunk over at 64 KiB.
  void HandOverWhenFull();
  void Submit();
  void Drain(int reason);
  Size Made(u32 base, u32 width, u32 format, u32 w, u32 h);
  void Track(const GsDrawState& state);
  void KnownDepth(u32 zbp, u32 width, u32 height);
  void SameRun(const GsVertex* vertices, u64 per_draw, u64 draws);
  // Writes a whole state record (tag 1) when it differs from the last one queued.
  void QueueState(const GsDrawState& state);
  void ForgetTables();
  void Log();
  // The GPU renderer thread.
  void Run();
  void Replay(const u8* data, u64 length);

  // Producer side.
  std::unique_ptr<GsRenderer> inner_;
  u32 scale_ = 1;
  mutable i32 block_compression_ = -1;
  u32 scale_rule_[3] = {0, 0, 0};
  mutable std::mutex pending_lock_;  // HasReplacement may be asked from another thread
  mutable std::unordered_map<u64, u64> pending_;
  std::unordered_map<u64, Size> made_;
  std::unordered_set<u64> depths_;
  u64 last_target_ = ~0ull;
  Size last_size_{};
  u64 last_depth_ = ~0ull;
  u32 waits_[kWaitReasons] = {};
  u32 frames_ = 0;
  Chunk fill_;
  GsDrawState last_state_{};
  bool state_queued_ = false;
  u64 run_offset_ = 0;
  u64 run_end_ = 0;
  u64 run_chunk_ = ~0ull;
  u64 run_per_draw_ = 0;
  u64 sequence_ = 0;
  u64 (*clock_)() = nullptr;

  // Shared, under mutex_: a ring of at most 32 queued chunks, the spare chunks, busy and stop.
  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  Chunk queue_[kMaxQueued];
  size_t queue_head_ = 0;
  size_t queue_count_ = 0;
  std::vector<Chunk> spares_;
  bool busy_ = false;
  bool stop_ = false;
  std::atomic<u32> wrong_answers_{0};
  std::atomic<u64> queue_full_waits_{0};

  // The thread's own.
  GsDrawState current_{};
  std::vector<GsVertex> vertex_scratch_;
  std::vector<u32> word_scratch_;
  std::vector<u32> mesh_scratch_;
  std::vector<float> float_scratch_;
  u32 palette_[256] = {};
  std::thread thread_;
};

}  // namespace ps2gpu
