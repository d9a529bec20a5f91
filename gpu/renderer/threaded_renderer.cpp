// The threaded renderer (threaded_renderer.h): the producer's records and chunks, the predicted
// write-back answers and the cached ones, and the GPU renderer thread that replays the chunks.
//
// Records (u32 tag, u32 payload bytes, payload):
//   0 DrawTriangleRun with the current state: u32 per draw, u32 draws, the vertices
//   1 the current state: state (208)              2 state, then DrawTriangles: state, u32 count, vertices
//   4 Flush   5 Kick                               6 UploadTexture: u64 key, u32 w, u32 h, texels
//   7 UseReplacement: u64, u64                     8 UploadDepth: u32 base, width, height, words
//   9 UploadTarget: u32 base, fbw, psm, w, h, pixels   10 ReleaseTexture: u64
//  11 MemoryWrite: u32 first, u32 end, the blocks   12 MemoryPatch: u64 count, entries of three u32
//  13 TargetFromMemory, 14 DepthFromMemory: their five u32
//  15 TextureFromMemory: u64 key, the decode record (136), u32 has-palette, [256 palette words]
//  16 ClutFromMemory: the load (24)               17 ClutRows: u32 mask, 256 rows
//  18 ReloadKeepsColour: u32                      19 TargetRowsFromMemory: nine u32, 20 DepthRowsFromMemory: seven
//  21 TargetToMemory: arguments 1-6, u32 predicted, argument 7
//  22 DepthToMemory: arguments 1-8, u32 predicted, argument 9
//  23 ChannelShuffle (80), 24 LocalCopy (48), 25 RunEffect (140)
//  26 UploadReplacement: u64 key, u32 format, width, height, levels, the data
//  27 UploadMesh: u64 key, u64 vertices, u64 indices, vertex bytes (16 each), u32 indices
//  28 ReleaseMesh: u64                            29 state, then DrawMesh: state, u64 mesh, 200 floats
//  30 state, then DrawMeshWith: state, u64 mesh, u32 kind, u32 floats, u32 words, floats, words
//  31 UseMaterial: u64, u64
#include "gpu/renderer/threaded_renderer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpu/device/gpu.h"

namespace ps2gpu {

namespace {

constexpr u64 kStateBytes = sizeof(GsDrawState);
constexpr u64 kVertexBytes = sizeof(GsVertex);
// Compared with differences of clock_ in HasReplacement. A picture queued at 1,000,000,000 still
// counts as present at 3,999,999,999 and no longer at 4,000,000,000, unless the inner renderer has
// it by then.
constexpr u64 kReplacementFresh = 2'999'999'999ull;

// The variable is looked up at the first call and the answer kept, so setting it later has no
// effect.
bool ThreadLog() {
  static const bool on = std::getenv("ZO2ZORI_GPU_THREAD_LOG") != nullptr;
  return on;
}

// Packs three numbers into one key: base 0x1A0, width 10 and format 0 give 0x1A0000A0000. Keys
// stay distinct only while width and format are below 65536, since a larger value runs into the
// field above it. The depth table uses the same packing with the height in the last place.
u64 TargetKey(u32 base, u32 width, u32 format) {
  return static_cast<u64>(base) << 32 | static_cast<u64>(width) << 16 | format;
}

// Writing and reading the packed fields.
template <typename T>
u8* Put(u8* p, const T& value) {
  std::memcpy(p, &value, sizeof(T));
  return p + sizeof(T);
}
u8* PutBytes(u8* p, const void* data, u64 bytes) {
  // The test keeps a null pointer with a zero length away from memcpy, which does not allow null
  // even for zero bytes.
  if (bytes != 0) std::memcpy(p, data, bytes);
  return p + bytes;
}
// Reads one field and moves p past it. The copy through memcpy is needed because records follow
// each other without padding: a picture of odd size leaves everything after it in the chunk at an
// unaligned address.
template <typename T>
T Get(const u8*& p) {
  T value;
  std::memcpy(&value, p, sizeof(T));
  p += sizeof(T);
  return value;
}
// A payload's array of count T: read where it lies in the chunk (which outlives the replay) when
// it is aligned for T, else from a copy in the scratch vector.
template <typename T>
const T* Copied(std::vector<T>& scratch, const u8* p, u64 count) {
  if (reinterpret_cast<uintptr_t>(p) % alignof(T) == 0) return reinterpret_cast<const T*>(p);
  // The scratch vector only grows, so after the largest record no more memory is taken. The
  // returned pointer holds until the next use of the same vector, so two arrays that are live in
  // one call need two vectors.
  if (scratch.size() < count) scratch.resize(count);
  if (count != 0) std::memcpy(scratch.data(), p, count * sizeof(T));
  return scratch.data();
}

}  // namespace

const char* ThreadedGsRenderer::WaitLabel(int reason) {
  switch (reason) {
    case kWaitSetScale: return "SetScale";
    case kWaitBlockCompression: return "BlockCompression";
    case kWaitHasTarget: return "HasTarget";
    case kWaitMemoryRead: return "MemoryRead";
    case kWaitReadDepth: return "ReadDepth";
    case kWaitReadTexture: return "ReadTexture";
    case kWaitDisplayTarget: return "DisplayTarget";
    case kWaitReadTarget: return "ReadTarget";
    case kWaitReadTargetFull: return "ReadTargetFull";
    case kWaitQueueFull: return "queue full";
    default: return nullptr;
  }
}

std::unique_ptr<GsRenderer> MakeThreadedGsRenderer(std::unique_ptr<GsRenderer> inner) {
  if (inner == nullptr) return nullptr;
  return std::make_unique<ThreadedGsRenderer>(std::move(inner));
}

// The scale is cached here so that Scale() never has to ask the inner renderer. The thread starts
// last because Run uses the mutex, the queue and the spares at once. The inner renderer must not
// be null, which MakeThreadedGsRenderer checks.
ThreadedGsRenderer::ThreadedGsRenderer(std::unique_ptr<GsRenderer> inner) : inner_(std::move(inner)) {
  clock_ = SteadyNs;
  scale_ = inner_->Scale();
  fill_.data.reset(new u8[kChunkBytes]);
  fill_.capacity = kChunkBytes;
  // Every chunk ever made fits, so handing chunks back and forth never reallocates.
  spares_.reserve(2 * kMaxQueued + 2);
  thread_ = std::thread([this] { Run(); });
}

// Everything recorded is replayed before the thread is told to stop. The inner renderer is
// destroyed only after the join, when nothing can be calling it any more.
ThreadedGsRenderer::~ThreadedGsRenderer() {
  Drain(kWaitQueueFull);
  {
    // Setting the flag under the lock matters: otherwise it could change between the thread's
    // check of its condition and its sleep, and the notification would be lost and the join would
    // wait forever.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  thread_.join();
  spares_.clear();
  for (Chunk& chunk : queue_) chunk = Chunk{};
  fill_ = Chunk{};
  made_.clear();
  depths_.clear();
  inner_.reset();
}

// ---- the producer's stream ----

u8* ThreadedGsRenderer::Append(u32 tag, u64 payload) {
  if (payload > 0xFFFFFFFFull) {
    static std::atomic<int> told{0};
    if (told.fetch_add(1) < 4) {
      std::fprintf(stderr, "[gpu] a call of %llu bytes does not fit the renderer thread's queue: dropped\n",
                   static_cast<unsigned long long>(payload));
    }
    return nullptr;
  }
  const u64 needed = fill_.length + 8 + payload;
  Grow(needed);
  u8* p = fill_.data.get() + fill_.length;
  p = Put(p, tag);
  p = Put(p, static_cast<u32>(payload));
  fill_.length = needed;
  return p;
}

// Makes room for needed bytes in all, not for that many more. The capacity at least doubles, so
// many small records cause few copies: from 100, a need of 120 gives 200 and a need of 250 gives
// 250. The buffer may move, so pointers into the chunk taken earlier must be fetched again.
void ThreadedGsRenderer::Grow(u64 needed) {
  if (needed <= fill_.capacity) return;
  const u64 capacity = std::max(2 * fill_.capacity, needed);
  std::unique_ptr<u8[]> grown(new u8[capacity]);
  if (fill_.length != 0) std::memcpy(grown.get(), fill_.data.get(), fill_.length);
  fill_.data = std::move(grown);
  fill_.capacity = capacity;
}

// Called once a record is complete, so chunks are cut only between records and Replay never meets
// half of one. Afterwards fill_ may be another buffer, and pointers into the old one must not be
// used.
void ThreadedGsRenderer::HandOverWhenFull() {
  if (fill_.length >= kChunkHandOver) Submit();
}

// Moves the filled chunk into the ring and takes a spare one to go on with. When the ring is full
// the producer sleeps here until the renderer thread takes a chunk, which bounds how far it can
// run ahead. An empty chunk is not queued.
void ThreadedGsRenderer::Submit() {
  if (fill_.length == 0) return;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (queue_count_ >= kMaxQueued) {
      ++waits_[kWaitQueueFull];
      queue_full_waits_.fetch_add(1);
      done_.wait(lock, [this] { return queue_count_ < kMaxQueued; });
    }
    // The first free slot lies queue_count_ places after the head: with the head at 1 and two
    // chunks queued, this is slot 3, wrapped round at kMaxQueued.
    queue_[(queue_head_ + queue_count_) % kMaxQueued] = std::move(fill_);
    ++queue_count_;
    fill_ = Chunk{};
    if (!spares_.empty()) {
      fill_ = std::move(spares_.back());
      spares_.pop_back();
    }
  }
  fill_.length = 0;
  // A new number for the new chunk makes run_chunk_ stale, so SameRun cannot extend a run whose
  // record has already gone to the other thread.
  ++sequence_;
  // Without a spare the chunk has no buffer yet. It is allocated after the lock is released, so
  // the renderer thread is not held up by it.
  if (fill_.capacity < kChunkHandOver) {
    fill_.data.reset(new u8[kChunkBytes]);
    fill_.capacity = kChunkBytes;
  }
  work_.notify_one();
}

// Hands over what is recorded and waits until the renderer thread is idle. After that the producer
// may call the inner renderer directly, because the thread sleeps until the producer submits
// again. Each call is counted by reason for the log, even when there was nothing to wait for.
void ThreadedGsRenderer::Drain(int reason) {
  ++waits_[reason];
  Submit();
  std::unique_lock<std::mutex> lock(mutex_);
  // Both conditions are needed: the count drops to 0 when the last chunk is taken from the ring,
  // which is before it is replayed, and busy_ covers that time.
  done_.wait(lock, [this] { return queue_count_ == 0 && !busy_; });
}

// Counts neither the chunk being replayed nor the one being filled.
size_t ThreadedGsRenderer::Queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_count_;
}

// Notes that a target exists and returns the size it was first noted with. A target noted as 640
// by 448 and later named with 640 by 512 still gives 640 by 448.
ThreadedGsRenderer::Size ThreadedGsRenderer::Made(u32 base, u32 width, u32 format, u32 w, u32 h) {
  return made_.try_emplace(TargetKey(base, width, format), Size{w, h}).first->second;
}

void ThreadedGsRenderer::KnownDepth(u32 zbp, u32 width, u32 height) {
  depths_.insert(TargetKey(zbp, width, height));
}

// Notes the colour target a draw makes, and its depth buffer when depth_test is 1, so that
// TargetToMemory and DepthToMemory can answer without waiting. The last two keys are remembered
// because successive draws mostly share them, which saves the table lookups.
void ThreadedGsRenderer::Track(const GsDrawState& state) {
  const u64 key = TargetKey(state.fbp, state.fbw, state.psm);
  if (key != last_target_) {
    last_size_ = Made(state.fbp, state.fbw, state.psm, state.width, state.height);
    last_target_ = key;
  }
  if (state.depth_test == 1) {
    // The depth buffer takes its size from the first known size of the target, not from this
    // state, with at most 512 rows: a target of 640 by 1024 gives a depth entry of 640 by 512.
    // DepthToMemory finds the entry only with exactly this size.
    const u64 depth_key = TargetKey(state.zbp, last_size_.width, std::min(last_size_.height, 512u));
    if (depth_key != last_depth_) {
      depths_.insert(depth_key);
      last_depth_ = depth_key;
    }
  }
}

void ThreadedGsRenderer::ForgetTables() {
  made_.clear();
  depths_.clear();
  // The remembered keys must go with the tables. If they stayed, the next draw to the same target
  // would look already noted and Track would not put it back.
  last_target_ = ~0ull;
  last_depth_ = ~0ull;
}

// Queues the state only when it differs from the last one queued. This holds across chunks too,
// because Replay keeps current_ from one chunk to the next.
void ThreadedGsRenderer::QueueState(const GsDrawState& state) {
  if (state_queued_ && std::memcmp(&state, &last_state_, kStateBytes) == 0) return;
  u8* p = Append(1, kStateBytes);
  Put(p, state);
  last_state_ = state;
  state_queued_ = true;
}

// Adds draws that use the state queued last. When the previous record is a run with the same
// number of vertices per draw, that record is lengthened in place, so many small draws reach the
// inner renderer as one DrawTriangleRun; otherwise a new record is started.
void ThreadedGsRenderer::SameRun(const GsVertex* vertices, u64 per_draw, u64 draws) {
  const u64 bytes = per_draw * draws * kVertexBytes;
  u8* base = fill_.data.get();
  u32 payload = 0;
  // All three must hold: the run is in the current chunk, nothing was written after it, and its
  // draws have the same size. Any other record, such as a new state, moves the end of the chunk
  // past run_end_ and so ends the run, which keeps the draws in order.
  if (run_chunk_ == sequence_ && fill_.length == run_end_ && run_per_draw_ == per_draw) {
    std::memcpy(&payload, base + run_offset_ + 4, 4);
    u32 count = 0;
    std::memcpy(&count, base + run_offset_ + 12, 4);
    if (payload + bytes <= 0xFFFFFFFFull && count + draws <= 0xFFFFFFFFull) {
      // The record holds its tag at 0, payload size at 4, vertices per draw at 8 and draws at 12.
      // Adding one triangle to a run of one turns the draws from 1 to 2 and the payload from 8 + 3
      // to 8 + 6 vertices' worth of bytes. Growing may move the buffer, so base is fetched again
      // before the header is changed.
      Grow(fill_.length + bytes);
      base = fill_.data.get();
      payload += static_cast<u32>(bytes);
      count += static_cast<u32>(draws);
      std::memcpy(base + run_offset_ + 4, &payload, 4);
      std::memcpy(base + run_offset_ + 12, &count, 4);
      PutBytes(base + fill_.length, vertices, bytes);
      fill_.length += bytes;
      run_end_ = fill_.length;
      HandOverWhenFull();
      return;
    }
  }
  if (per_draw > 0xFFFFFFFFull || draws > 0xFFFFFFFFull) return;
  const u64 offset = fill_.length;
  u8* p = Append(0, bytes + 8);
  if (p == nullptr) return;
  p = Put(p, static_cast<u32>(per_draw));
  p = Put(p, static_cast<u32>(draws));
  PutBytes(p, vertices, bytes);
  // These must be set before HandOverWhenFull, which may raise sequence_: taken afterwards,
  // run_chunk_ would name the new, empty chunk while the offset belongs to the old one.
  run_offset_ = offset;
  run_chunk_ = sequence_;
  run_per_draw_ = per_draw;
  run_end_ = fill_.length;
  HandOverWhenFull();
}

// ---- the contract ----

u32 ThreadedGsRenderer::Scale() const { return scale_; }

// The tables are dropped only when the scale really changed; the inner renderer may settle on
// another factor than the one asked for, so its own answer is cached. Write-backs are then
// answered false until the targets are noted again.
void ThreadedGsRenderer::SetScale(u32 factor) {
  Drain(kWaitSetScale);
  inner_->SetScale(factor);
  if (inner_->Scale() != scale_) ForgetTables();
  scale_ = inner_->Scale();
}

void ThreadedGsRenderer::SetScaleRule(u32 first_page, u32 end_page, u32 width_units) {
  // Repeating the current rule returns here, before the costly wait and before the tables are
  // forgotten.
  if (scale_rule_[0] == first_page && scale_rule_[1] == end_page && scale_rule_[2] == width_units) return;
  scale_rule_[0] = first_page;
  scale_rule_[1] = end_page;
  scale_rule_[2] = width_units;
  Drain(kWaitSetScale);
  inner_->SetScaleRule(first_page, end_page, width_units);
  ForgetTables();
}

void ThreadedGsRenderer::UploadTexture(u64 texture, const u32* rgba, u32 width, u32 height) {
  // The product is taken in 64 bits. A picture of 65536 by 16384 would wrap to 0 bytes in 32 bits;
  // here it comes to 4 GiB, which Append refuses.
  const u64 bytes = static_cast<u64>(width) * height * 4;
  u8* p = Append(6, 16 + bytes);
  if (p == nullptr) return;
  p = Put(p, texture);
  p = Put(p, width);
  p = Put(p, height);
  PutBytes(p, rgba, bytes);
  HandOverWhenFull();
}

// True means the picture is queued, not that it has been made. The size is checked against the 24
// bytes of fields, so Append cannot return null here. Any format but 0 needs block compression,
// and the first such question waits for the renderer thread.
bool ThreadedGsRenderer::UploadReplacement(u64 key, u32 format, u32 width, u32 height, u32 levels, const u8* data,
                                           u64 size) {
  if (format >= 5 || width == 0 || height == 0) return false;
  // The record's length is a u32: a larger picture is refused rather than cut short.
  if (size > 0xFFFFFFFFull - 24) return false;
  if (format != 0 && !BlockCompression()) return false;
  u8* p = Append(26, 24 + size);
  p = Put(p, key);
  p = Put(p, format);
  p = Put(p, width);
  p = Put(p, height);
  p = Put(p, levels);
  PutBytes(p, data, size);
  {
    std::lock_guard<std::mutex> lock(pending_lock_);
    // Queuing the same key again restarts its time.
    pending_[key] = clock_();
  }
  HandOverWhenFull();
  return true;
}

// Answers true for a picture the inner renderer has, or for one queued only a short time ago, so a
// caller does not send it twice while it waits in the queue. If it has not been made within
// kReplacementFresh, the entry is dropped and the answer turns false, so it can be sent again.
bool ThreadedGsRenderer::HasReplacement(u64 key) const {
  const bool made = inner_->HasReplacement(key);
  std::lock_guard<std::mutex> lock(pending_lock_);
  auto found = pending_.find(key);
  if (made) {
    if (found != pending_.end()) pending_.erase(found);
    return true;
  }
  if (found == pending_.end()) return false;
  if (clock_() - found->second <= kReplacementFresh) return true;
  pending_.erase(found);
  return false;
}

void ThreadedGsRenderer::UseReplacement(u64 texture, u64 key) {
  u8* p = Append(7, 16);
  p = Put(p, texture);
  Put(p, key);
  HandOverWhenFull();
}

void ThreadedGsRenderer::UseMaterial(u64 picture, u64 material) {
  u8* p = Append(31, 16);
  p = Put(p, picture);
  Put(p, material);
  HandOverWhenFull();
}

bool ThreadedGsRenderer::BlockCompression() const {
  // Below 0 means not asked yet. The answer is kept, so the wait happens once.
  if (block_compression_ < 0) {
    // The wrapper is only ever made non-const (MakeThreadedGsRenderer), so draining here is sound.
    const_cast<ThreadedGsRenderer*>(this)->Drain(kWaitBlockCompression);
    block_compression_ = inner_->BlockCompression() ? 1 : 0;
  }
  return block_compression_ == 1;
}

void ThreadedGsRenderer::UploadDepth(u32 zbp, u32 width, u32 height, const u32* z) {
  KnownDepth(zbp, width, height);
  const u64 bytes = static_cast<u64>(width) * height * 4;
  u8* p = Append(8, 12 + bytes);
  if (p == nullptr) return;
  p = Put(p, zbp);
  p = Put(p, width);
  p = Put(p, height);
  PutBytes(p, z, bytes);
  HandOverWhenFull();
}

void ThreadedGsRenderer::UploadTarget(u32 fbp, u32 fbw, u32 psm, const u32* pixels, u32 width, u32 height) {
  Made(fbp, fbw, psm, width, height);
  const u64 bytes = static_cast<u64>(width) * height * 4;
  u8* p = Append(9, 20 + bytes);
  if (p == nullptr) return;
  for (u32 v : {fbp, fbw, psm, width, height}) p = Put(p, v);
  PutBytes(p, pixels, bytes);
  HandOverWhenFull();
}

void ThreadedGsRenderer::ReleaseTexture(u64 texture) {
  Put(Append(10, 8), texture);
  HandOverWhenFull();
}

bool ThreadedGsRenderer::HasTarget(u32 fbp, u32 fbw, u32 psm) const {
  const_cast<ThreadedGsRenderer*>(this)->Drain(kWaitHasTarget);
  return inner_->HasTarget(fbp, fbw, psm);
}

// A draw with the state queued last goes into a run; any other draw carries its state in its own
// record. Such a record is not a run, so the next draw with the same state starts one.
void ThreadedGsRenderer::DrawTriangles(const GsDrawState& state, const GsVertex* vertices, u64 count) {
  if (count >= 3) Track(state);
  if (state_queued_ && std::memcmp(&state, &last_state_, kStateBytes) == 0) {
    SameRun(vertices, count, 1);
    return;
  }
  if (count > 0xFFFFFFFFull) return;
  const u64 bytes = count * kVertexBytes;
  u8* p = Append(2, kStateBytes + 4 + bytes);
  if (p == nullptr) return;
  // Set only once the record has its place. Noting the state of a dropped draw would make later
  // draws rely on a state the renderer thread never receives.
  last_state_ = state;
  state_queued_ = true;
  p = Put(p, state);
  p = Put(p, static_cast<u32>(count));
  PutBytes(p, vertices, bytes);
  HandOverWhenFull();
}

// Only gouraud is compared here. When it matches, the rest of the state is not looked at and the
// draw uses the last queued state, so the caller must pass one that is otherwise the same.
void ThreadedGsRenderer::DrawTrianglesAgain(const GsDrawState& state, const GsVertex* vertices, u64 count) {
  if (state_queued_ && state.gouraud == last_state_.gouraud) {
    SameRun(vertices, count, 1);
    return;
  }
  DrawTriangles(state, vertices, count);
}

void ThreadedGsRenderer::DrawTriangleRun(const GsDrawState& state, const GsVertex* vertices, u64 per_group,
                                         u64 groups) {
  if (per_group == 0 || groups == 0) return;
  if (per_group >= 3) Track(state);
  QueueState(state);
  SameRun(vertices, per_group, groups);
}

// These questions go straight to the inner renderer without a wait, so the answers do not reflect
// calls still in the queue.
bool ThreadedGsRenderer::DrawsMeshes() const { return inner_->DrawsMeshes(); }
bool ThreadedGsRenderer::MakesTextureLevels() const { return inner_->MakesTextureLevels(); }
bool ThreadedGsRenderer::CanUpscaleTextures() const { return inner_->CanUpscaleTextures(); }
u64 ThreadedGsRenderer::TextureBudget() const { return inner_->TextureBudget(); }
bool ThreadedGsRenderer::DrawsEnhancedMeshes() const { return inner_->DrawsEnhancedMeshes(); }
bool ThreadedGsRenderer::MeshDrawable(const GsDrawState& state) const { return inner_->MeshDrawable(state); }

void ThreadedGsRenderer::UploadMesh(u64 mesh, const void* vertices, u64 quad_count, const u32* words,
                                    u64 word_count) {
  const u64 vertex_bytes = quad_count * 16;
  const u64 word_bytes = word_count * 4;
  // The record is 24 bytes of fields, 16 bytes per quad_count and 4 per word: 10 and 6 give 24 +
  // 160 + 24 = 208. The vertices come first, and Replay finds the words from quad_count.
  u8* p = Append(27, 24 + vertex_bytes + word_bytes);
  if (p == nullptr) return;
  p = Put(p, mesh);
  p = Put(p, quad_count);
  p = Put(p, word_count);
  p = PutBytes(p, vertices, vertex_bytes);
  PutBytes(p, words, word_bytes);
  HandOverWhenFull();
}

void ThreadedGsRenderer::ReleaseMesh(u64 mesh) {
  Put(Append(28, 8), mesh);
  HandOverWhenFull();
}

void ThreadedGsRenderer::DrawMesh(const GsDrawState& state, u64 mesh, const float* constants) {
  Track(state);
  u8* p = Append(29, kStateBytes + 8 + 200 * 4);
  p = Put(p, state);
  p = Put(p, mesh);
  PutBytes(p, constants, 200 * 4);
  // Replaying this record also sets current_, so last_state_ has to follow, or a later draw would
  // be matched against the wrong state.
  last_state_ = state;
  state_queued_ = true;
  HandOverWhenFull();
}

void ThreadedGsRenderer::DrawMeshWith(const GsDrawState& state, u64 mesh, const MeshCall& call) {
  Track(state);
  // A null array counts as empty whatever its count says, so nothing is read through it.
  const u64 floats = call.constants != nullptr ? call.constant_count : 0;
  const u64 words = call.indices != nullptr ? call.index_count : 0;
  if (floats > 0xFFFFFFFFull || words > 0xFFFFFFFFull) return;
  u8* p = Append(30, kStateBytes + 20 + 4 * (floats + words));
  if (p == nullptr) return;
  p = Put(p, state);
  p = Put(p, mesh);
  p = Put(p, call.kind);
  p = Put(p, static_cast<u32>(floats));
  p = Put(p, static_cast<u32>(words));
  p = PutBytes(p, call.constants, floats * 4);
  PutBytes(p, call.indices, words * 4);
  last_state_ = state;
  state_queued_ = true;
  HandOverWhenFull();
}

void ThreadedGsRenderer::Flush() {
  Append(4, 0);
  HandOverWhenFull();
}

void ThreadedGsRenderer::Kick() {
  Append(5, 0);
  HandOverWhenFull();
  // The chunk goes out even when it is far from full, so the end of a frame does not wait for
  // later calls to fill it.
  Submit();
  if (ThreadLog() && ++frames_ % 60 == 0) Log();
}

void ThreadedGsRenderer::Log() {
  std::string line = "[gpu thread] last 60 frames, waits for the queue:";
  char part[64];
  for (int i = 0; i < kWaitReasons; ++i) {
    if (waits_[i] == 0 || WaitLabel(i) == nullptr) continue;
    std::snprintf(part, sizeof part, " %s %u", WaitLabel(i), waits_[i]);
    line += part;
  }
  // The renderer thread adds to this counter while the log is written; exchange reads and clears
  // it in one step, so no count is lost.
  if (const u32 wrong = wrong_answers_.exchange(0); wrong != 0) {
    std::snprintf(part, sizeof part, "; %u write-backs answered wrong", wrong);
    line += part;
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  for (u32& w : waits_) w = 0;
}

void ThreadedGsRenderer::MemoryWrite(u32 first_block, u32 end_block, const u8* data) {
  // Only the blocks the renderer takes are copied, so no more is read than a direct call reads.
  const u32 end = std::min(end_block, kGsBlocks);
  const u64 bytes = first_block < end ? static_cast<u64>(end - first_block) * kGsBlockBytes : 0;
  u8* p = Append(11, 8 + bytes);
  p = Put(p, first_block);
  // An empty range is recorded with its end equal to its start: blocks 20 to 12 become 20 to 20
  // with no data, so the record never claims bytes it does not hold.
  p = Put(p, first_block < end ? end : first_block);
  PutBytes(p, data, bytes);
  HandOverWhenFull();
}

void ThreadedGsRenderer::MemoryRead(u32 first_block, u32 end_block, u8* out) {
  Drain(kWaitMemoryRead);
  inner_->MemoryRead(first_block, end_block, out);
}

void ThreadedGsRenderer::MemoryPatch(const u32* entries, u64 count) {
  u8* p = Append(12, 8 + count * 12);
  if (p == nullptr) return;
  p = Put(p, count);
  PutBytes(p, entries, count * 12);
  HandOverWhenFull();
}

// Answers at once from the table of noted targets instead of waiting for the copy. The guess
// travels in the record, and Replay compares it with the real answer and counts the differences
// for the log.
bool ThreadedGsRenderer::TargetToMemory(u32 fbp, u32 fbw, u32 psm, u32 x_end, u32 y_end, u32 y_begin, u32 x_begin) {
  const u32 predicted = made_.count(TargetKey(fbp, fbw, psm)) != 0 ? 1 : 0;
  u8* p = Append(21, 32);
  for (u32 v : {fbp, fbw, psm, x_end, y_end, y_begin, predicted, x_begin}) p = Put(p, v);
  HandOverWhenFull();
  return predicted == 1;
}

void ThreadedGsRenderer::TargetFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height) {
  Made(fbp, fbw, psm, width, height);
  u8* p = Append(13, 20);
  for (u32 v : {fbp, fbw, psm, width, height}) p = Put(p, v);
  HandOverWhenFull();
}

bool ThreadedGsRenderer::DepthToMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 x_end, u32 y_end,
                                       u32 y_begin, u32 x_begin) {
  // The size is part of the key, so a depth buffer noted with another width or height is answered
  // false.
  const u32 predicted = depths_.count(TargetKey(zbp, width, height)) != 0 ? 1 : 0;
  u8* p = Append(22, 40);
  for (u32 v : {zbp, width, height, zbw, zpsm, x_end, y_end, y_begin, predicted, x_begin}) p = Put(p, v);
  HandOverWhenFull();
  return predicted == 1;
}

void ThreadedGsRenderer::DepthFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm) {
  KnownDepth(zbp, width, height);
  u8* p = Append(14, 20);
  for (u32 v : {zbp, width, height, zbw, zpsm}) p = Put(p, v);
  HandOverWhenFull();
}

// The record holds the decode structure with the caller's pointer in it, which may no longer be
// valid at replay. The 256 palette words are therefore copied behind it, with a flag that says
// whether they are there.
void ThreadedGsRenderer::TextureFromMemory(u64 texture, const GsTextureDecode& decode) {
  const bool palette = decode.clut != nullptr;
  u8* p = Append(15, 8 + sizeof(GsTextureDecode) + 4 + (palette ? 1024 : 0));
  p = Put(p, texture);
  p = Put(p, decode);
  p = Put(p, static_cast<u32>(palette ? 1 : 0));
  if (palette) PutBytes(p, decode.clut, 1024);
  HandOverWhenFull();
}

void ThreadedGsRenderer::ClutFromMemory(const GsClutLoad& load) {
  Put(Append(16, sizeof(GsClutLoad)), load);
  HandOverWhenFull();
}

void ThreadedGsRenderer::ClutRows(const u32* clut, u32 row_mask) {
  // All 16 rows are copied whatever the mask selects, so clut must point to 256 readable words
  // even for a single row.
  u8* p = Append(17, 4 + 1024);
  p = Put(p, row_mask);
  PutBytes(p, clut, 1024);
  HandOverWhenFull();
}

bool ThreadedGsRenderer::CanShuffle() const { return inner_->CanShuffle(); }

void ThreadedGsRenderer::ChannelShuffle(const GsShuffle& shuffle) {
  Put(Append(23, sizeof(GsShuffle)), shuffle);
  HandOverWhenFull();
}

bool ThreadedGsRenderer::CanLocalCopy() const { return inner_->CanLocalCopy(); }

void ThreadedGsRenderer::LocalCopy(const GsLocalCopy& copy) {
  Put(Append(24, sizeof(GsLocalCopy)), copy);
  HandOverWhenFull();
}

bool ThreadedGsRenderer::CanRunEffects() const { return inner_->CanRunEffects(); }

void ThreadedGsRenderer::RunEffect(const GsEffect& effect) {
  Put(Append(25, sizeof(GsEffect)), effect);
  HandOverWhenFull();
}

bool ThreadedGsRenderer::ReadDepth(u32 zbp, u32 width, u32 height, std::vector<u32>* out) {
  Drain(kWaitReadDepth);
  return inner_->ReadDepth(zbp, width, height, out);
}

bool ThreadedGsRenderer::ReadTexture(u64 texture, std::vector<u32>* out, u32* width, u32* height) {
  Drain(kWaitReadTexture);
  return inner_->ReadTexture(texture, out, width, height);
}

void ThreadedGsRenderer::ReloadKeepsColour(bool keep) {
  Put(Append(18, 4), static_cast<u32>(keep ? 1 : 0));
  HandOverWhenFull();
}

void ThreadedGsRenderer::TargetRowsFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height, u32 first_row,
                                              u32 row_count, u32 first_col, u32 end_col) {
  // The target is noted with its full size, though only some of its rows are loaded.
  Made(fbp, fbw, psm, width, height);
  u8* p = Append(19, 36);
  for (u32 v : {fbp, fbw, psm, width, height, first_row, row_count, first_col, end_col}) p = Put(p, v);
  HandOverWhenFull();
}

void ThreadedGsRenderer::DepthRowsFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 first_row,
                                             u32 row_count) {
  KnownDepth(zbp, width, height);
  u8* p = Append(20, 28);
  for (u32 v : {zbp, width, height, zbw, zpsm, first_row, row_count}) p = Put(p, v);
  HandOverWhenFull();
}

bool ThreadedGsRenderer::DisplayTarget(u32 fbp, u32 fbw, u32 psm, u64* image, i32* layout, u32* width,
                                       u32* height) {
  Drain(kWaitDisplayTarget);
  return inner_->DisplayTarget(fbp, fbw, psm, image, layout, width, height);
}

bool ThreadedGsRenderer::ReadTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) {
  Drain(kWaitReadTarget);
  return inner_->ReadTarget(fbp, fbw, psm, out, width, height);
}

bool ThreadedGsRenderer::ReadTargetFull(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width,
                                        u32* height) {
  Drain(kWaitReadTargetFull);
  return inner_->ReadTargetFull(fbp, fbw, psm, out, width, height);
}

// ---- the GPU renderer thread ----

void ThreadedGsRenderer::Run() {
  // The hook is read once, as the thread starts; one set later is not called.
  if (void (*start)() = g_renderer_thread_start.load()) start();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || queue_count_ != 0; });
    // Stopping is acted on only when the queue is empty, so chunks already handed over are still
    // replayed.
    if (queue_count_ == 0) return;
    Chunk chunk = std::move(queue_[queue_head_]);
    queue_head_ = (queue_head_ + 1) % kMaxQueued;
    --queue_count_;
    busy_ = true;
    // The replay runs without the lock, so the producer can go on submitting meanwhile.
    lock.unlock();
    // The queue has room again for a producer waiting on a full one.
    done_.notify_all();
    Replay(chunk.data.get(), chunk.length);
    lock.lock();
    chunk.length = 0;
    // The buffer goes back to the producer, which takes it in Submit, so a steady stream needs no
    // new allocations.
    spares_.push_back(std::move(chunk));
    // While more chunks wait, busy_ stays set and a draining producer sleeps on until the last one
    // is done.
    if (queue_count_ == 0) busy_ = false;
    done_.notify_all();
  }
}

// Decodes the records in order and makes the same calls on the inner renderer. current_ and the
// scratch vectors outlive the call, so a run at the start of a chunk uses the state set by an
// earlier one.
void ThreadedGsRenderer::Replay(const u8* data, u64 length) {
  GsRenderer& r = *inner_;
  u64 at = 0;
  while (at + 8 <= length) {
    const u8* p = data + at;
    const u32 tag = Get<u32>(p);
    const u32 payload = Get<u32>(p);
    // The next position comes from the header and not from what a case reads, so a record with an
    // unknown tag is stepped over whole.
    at += 8 + static_cast<u64>(payload);
    switch (tag) {
      case 0: {
        const u32 per_draw = Get<u32>(p);
        const u32 draws = Get<u32>(p);
        const u64 count = static_cast<u64>(per_draw) * draws;
        r.DrawTriangleRun(current_, Copied(vertex_scratch_, p, count), per_draw, draws);
        break;
      }
      case 1:
        current_ = Get<GsDrawState>(p);
        break;
      case 2: {
        current_ = Get<GsDrawState>(p);
        const u32 count = Get<u32>(p);
        r.DrawTriangles(current_, Copied(vertex_scratch_, p, count), count);
        break;
      }
      case 4: r.Flush(); break;
      case 5: r.Kick(); break;
      case 6: {
        const u64 key = Get<u64>(p);
        // Each field is read in its own declaration because these are evaluated left to right; the
        // order of reads written as arguments of a call is not fixed.
        const u32 w = Get<u32>(p), h = Get<u32>(p);
        r.UploadTexture(key, Copied(word_scratch_, p, static_cast<u64>(w) * h), w, h);
        break;
      }
      case 7: {
        const u64 a = Get<u64>(p), b = Get<u64>(p);
        r.UseReplacement(a, b);
        break;
      }
      case 8: {
        const u32 base = Get<u32>(p), w = Get<u32>(p), h = Get<u32>(p);
        r.UploadDepth(base, w, h, Copied(word_scratch_, p, static_cast<u64>(w) * h));
        break;
      }
      case 9: {
        const u32 base = Get<u32>(p), fbw = Get<u32>(p), psm = Get<u32>(p), w = Get<u32>(p), h = Get<u32>(p);
        r.UploadTarget(base, fbw, psm, Copied(word_scratch_, p, static_cast<u64>(w) * h), w, h);
        break;
      }
      case 10: r.ReleaseTexture(Get<u64>(p)); break;
      case 11: {
        const u32 first = Get<u32>(p), end = Get<u32>(p);
        r.MemoryWrite(first, end, p);
        break;
      }
      case 12: {
        const u64 count = Get<u64>(p);
        r.MemoryPatch(Copied(word_scratch_, p, count * 3), count);
        break;
      }
      case 13: {
        u32 a[5];
        for (u32& v : a) v = Get<u32>(p);
        r.TargetFromMemory(a[0], a[1], a[2], a[3], a[4]);
        break;
      }
      case 14: {
        u32 a[5];
        for (u32& v : a) v = Get<u32>(p);
        r.DepthFromMemory(a[0], a[1], a[2], a[3], a[4]);
        break;
      }
      case 15: {
        const u64 key = Get<u64>(p);
        GsTextureDecode decode = Get<GsTextureDecode>(p);
        const u32 palette = Get<u32>(p);
        // The pointer in the record belongs to the producer's call and must not be followed; only
        // the copied palette is used.
        decode.clut = nullptr;
        if (palette == 1) {
          std::memcpy(palette_, p, sizeof palette_);
          decode.clut = palette_;
        }
        r.TextureFromMemory(key, decode);
        break;
      }
      case 16: r.ClutFromMemory(Get<GsClutLoad>(p)); break;
      case 17: {
        const u32 mask = Get<u32>(p);
        r.ClutRows(Copied(word_scratch_, p, 256), mask);
        break;
      }
      case 18: r.ReloadKeepsColour(Get<u32>(p) != 0); break;
      case 19: {
        u32 a[9];
        for (u32& v : a) v = Get<u32>(p);
        r.TargetRowsFromMemory(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
        break;
      }
      case 20: {
        u32 a[7];
        for (u32& v : a) v = Get<u32>(p);
        r.DepthRowsFromMemory(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        break;
      }
      case 21: {
        u32 a[8];
        for (u32& v : a) v = Get<u32>(p);
        // The guess sits at index 6, before the last argument, so that argument is taken from
        // index 7.
        const bool answer = r.TargetToMemory(a[0], a[1], a[2], a[3], a[4], a[5], a[7]);
        if (answer != (a[6] != 0)) wrong_answers_.fetch_add(1);
        break;
      }
      case 22: {
        u32 a[10];
        for (u32& v : a) v = Get<u32>(p);
        const bool answer = r.DepthToMemory(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[9]);
        if (answer != (a[8] != 0)) wrong_answers_.fetch_add(1);
        break;
      }
      case 23: r.ChannelShuffle(Get<GsShuffle>(p)); break;
      case 24: r.LocalCopy(Get<GsLocalCopy>(p)); break;
      case 25: r.RunEffect(Get<GsEffect>(p)); break;
      case 26: {
        const u64 key = Get<u64>(p);
        const u32 format = Get<u32>(p), w = Get<u32>(p), h = Get<u32>(p), levels = Get<u32>(p);
        // What remains of the payload after the 24 bytes of fields is the picture's data.
        r.UploadReplacement(key, format, w, h, levels, p, payload - 24);
        break;
      }
      case 27: {
        const u64 key = Get<u64>(p), quads = Get<u64>(p), words = Get<u64>(p);
        const u8* vertices = p;
        r.UploadMesh(key, vertices, quads, Copied(mesh_scratch_, p + quads * 16, words), words);
        break;
      }
      case 28: r.ReleaseMesh(Get<u64>(p)); break;
      case 29: {
        current_ = Get<GsDrawState>(p);
        const u64 mesh = Get<u64>(p);
        r.DrawMesh(current_, mesh, Copied(float_scratch_, p, 200));
        break;
      }
      case 30: {
        current_ = Get<GsDrawState>(p);
        const u64 mesh = Get<u64>(p);
        MeshCall call;
        call.kind = Get<u32>(p);
        const u32 floats = Get<u32>(p), words = Get<u32>(p);
        call.constants = Copied(float_scratch_, p, floats);
        call.constant_count = floats;
        // Floats and indices are both in use during the call, so each has its own scratch vector.
        // The indices start 4 bytes per float further on: with 10 floats, 40 bytes after p.
        call.indices = words != 0 ? Copied(mesh_scratch_, p + 4ull * floats, words) : nullptr;
        call.index_count = words;
        r.DrawMeshWith(current_, mesh, call);
        break;
      }
      case 31: {
        const u64 a = Get<u64>(p), b = Get<u64>(p);
        r.UseMaterial(a, b);
        break;
      }
      default:
        break;  // 3, and tags above 31: skipped
    }
  }
}

}  // namespace ps2gpu
