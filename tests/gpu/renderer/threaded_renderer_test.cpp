// The threaded renderer without a GPU: the record of every queued operation (tag and payload
// length as the stream's format fixes them) replayed as the same call the renderer would have had
// directly, run merging, the queue's bound of 32 chunks, empty runs, the predicted write-back
// answers and the target tables, HasReplacement's 3 s rule on a fake clock, the block-compression
// answer learnt once, refused uploads, the thread-start hook, the final drain; and the same call
// sequence through the wrapper and straight into the CPU reference renderer giving the same target,
// memory and depth bit for bit. Two threads run side by side, so the program is in the
// ThreadSanitizer pass.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/renderer/threaded_renderer.h"
#include "tests/gpu/renderer/threaded_scene.h"
#include "tests/support/capture.h"
#include "tests/support/cpu_reference_renderer.h"
#include "tests/support/recording_renderer.h"

namespace ps2gpu {
namespace {

using zo2zori::testing::CpuReferenceRenderer;
using zo2zori::testing::RecordList;
using zo2zori::testing::RecordingRenderer;
using Op = RecordingRenderer::Op;

std::vector<GsVertex> Triangle(float x, float y, u32 rgba, u32 z = 0) {
  return {testing::SceneVertex(x, y, rgba, z), testing::SceneVertex(x + 4, y, rgba, z),
          testing::SceneVertex(x, y + 4, rgba, z)};
}

struct Record {
  u32 tag;
  u32 payload;
  u64 offset;  // of the header
};
std::vector<Record> Records(const ThreadedGsRenderer& t) {
  std::vector<Record> out;
  for (u64 at = 0; at + 8 <= t.FillLength();) {
    Record r{};
    std::memcpy(&r.tag, t.FillBytes() + at, 4);
    std::memcpy(&r.payload, t.FillBytes() + at + 4, 4);
    r.offset = at;
    out.push_back(r);
    at += 8 + static_cast<u64>(r.payload);
  }
  return out;
}
u32 Word(const ThreadedGsRenderer& t, u64 at) {
  u32 v;
  std::memcpy(&v, t.FillBytes() + at, 4);
  return v;
}

// The calls that are not queries, so that the wrapper's own questions do not count.
std::vector<RecordingRenderer::Call> Work(const RecordingRenderer& r) {
  std::vector<RecordingRenderer::Call> out;
  for (auto& c : r.Calls()) {
    if (!RecordingRenderer::Query(c.op)) out.push_back(c);
  }
  return out;
}

void ExpectSameCall(const RecordingRenderer::Call& got, const RecordingRenderer::Call& want) {
  EXPECT_EQ(RecordingRenderer::Name(got.op), std::string(RecordingRenderer::Name(want.op)));
  EXPECT_EQ(got.args, want.args);
  EXPECT_EQ(std::memcmp(&got.state, &want.state, sizeof got.state), 0);
  ASSERT_EQ(got.vertices.size(), want.vertices.size());
  if (!got.vertices.empty()) {
    EXPECT_EQ(std::memcmp(got.vertices.data(), want.vertices.data(), got.vertices.size() * sizeof(GsVertex)), 0);
  }
  EXPECT_EQ(got.bytes, want.bytes);
  EXPECT_EQ(got.words, want.words);
  EXPECT_EQ(got.floats, want.floats);
  EXPECT_EQ(std::memcmp(&got.decode, &want.decode, sizeof got.decode), 0);
  EXPECT_EQ(std::memcmp(&got.clut_load, &want.clut_load, sizeof got.clut_load), 0);
  EXPECT_EQ(std::memcmp(&got.shuffle, &want.shuffle, sizeof got.shuffle), 0);
  EXPECT_EQ(std::memcmp(&got.copy, &want.copy, sizeof got.copy), 0);
  EXPECT_EQ(std::memcmp(&got.effect, &want.effect, sizeof got.effect), 0);
  EXPECT_EQ(got.mesh.kind, want.mesh.kind);
  EXPECT_EQ(got.mesh.constant_count, want.mesh.constant_count);
  EXPECT_EQ(got.mesh.index_count, want.mesh.index_count);
}

// A wrapper around a recording renderer, which the test keeps a view of.
struct Wrapped {
  explicit Wrapped(std::function<void(RecordingRenderer&)> set_up = nullptr) {
    auto inner = std::make_unique<RecordingRenderer>();
    if (set_up) set_up(*inner);
    recording = inner.get();
    threaded = std::make_unique<ThreadedGsRenderer>(std::move(inner));
  }
  // Everything queued has been replayed once this returns (a waiting query).
  void Drain() { threaded->HasTarget(0, 0, 0); }
  RecordingRenderer* recording;
  std::unique_ptr<ThreadedGsRenderer> threaded;
};

TEST(ThreadedRenderer, EachQueuedOperationIsOneRecordReplayedAsTheDirectCall) {
  GsDrawState state;
  state.fbp = 7;
  state.texture = 0x55;
  const std::vector<GsVertex> tri = Triangle(1, 2, 0x80402010);
  const u32 texels[4] = {1, 2, 3, 4};
  const u32 palette[256] = {9, 8, 7};
  std::vector<u8> blocks(512);
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = static_cast<u8>(i * 7);
  const u32 patches[6] = {1, 2, 3, 4, 5, 6};
  const u8 picture[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const u8 quads[32] = {5, 4, 3};
  const u32 indices[3] = {0, 1, 2};
  float constants[200];
  for (int i = 0; i < 200; ++i) constants[i] = 0.5f * static_cast<float>(i);
  GsTextureDecode decode;
  decode.tbp = 64;
  decode.tw = 8;
  GsTextureDecode paletted = decode;
  paletted.clut = palette;
  GsClutLoad load;
  load.cbp = 3;
  GsShuffle shuffle;
  shuffle.qx1 = 9;
  GsLocalCopy copy;
  copy.w = 11;
  GsEffect effect;
  effect.type = 2;
  effect.p[21] = 1.5f;
  GsRenderer::MeshCall call;
  call.kind = 3;
  call.constants = constants;
  call.constant_count = 4;
  call.indices = indices;
  call.index_count = 2;
  // Payload lengths from the stream's format: state 208, vertex 32, decode record 136, CLUT load
  // 24, shuffle 80, local copy 48, effect 140.
  const struct {
    const char* what;
    u32 tag;
    u32 payload;
    std::function<void(GsRenderer&)> call;
  } rows[] = {
      {"DrawTriangles", 2, 212 + 96, [&](GsRenderer& r) { r.DrawTriangles(state, tri.data(), 3); }},
      {"Flush", 4, 0, [&](GsRenderer& r) { r.Flush(); }},
      {"UploadTexture", 6, 16 + 16, [&](GsRenderer& r) { r.UploadTexture(0x1234, texels, 2, 2); }},
      {"UseReplacement", 7, 16, [&](GsRenderer& r) { r.UseReplacement(3, 0xABCDEF); }},
      {"UploadDepth", 8, 12 + 8, [&](GsRenderer& r) { r.UploadDepth(96, 2, 1, texels); }},
      {"UploadTarget", 9, 20 + 8, [&](GsRenderer& r) { r.UploadTarget(5, 1, 0, texels, 1, 2); }},
      {"ReleaseTexture", 10, 8, [&](GsRenderer& r) { r.ReleaseTexture(0x1234); }},
      {"MemoryWrite", 11, 8 + 512, [&](GsRenderer& r) { r.MemoryWrite(2, 4, blocks.data()); }},
      {"MemoryWrite, nothing", 11, 8, [&](GsRenderer& r) { r.MemoryWrite(4, 4, blocks.data()); }},
      {"MemoryPatch", 12, 8 + 24, [&](GsRenderer& r) { r.MemoryPatch(patches, 2); }},
      {"TargetFromMemory", 13, 20, [&](GsRenderer& r) { r.TargetFromMemory(1, 2, 3, 4, 5); }},
      {"DepthFromMemory", 14, 20, [&](GsRenderer& r) { r.DepthFromMemory(1, 2, 3, 4, 5); }},
      {"TextureFromMemory", 15, 148, [&](GsRenderer& r) { r.TextureFromMemory(0x77, decode); }},
      {"TextureFromMemory, palette", 15, 1172, [&](GsRenderer& r) { r.TextureFromMemory(0x77, paletted); }},
      {"ClutFromMemory", 16, 24, [&](GsRenderer& r) { r.ClutFromMemory(load); }},
      {"ClutRows", 17, 1028, [&](GsRenderer& r) { r.ClutRows(palette, 0x8001); }},
      {"ReloadKeepsColour", 18, 4, [&](GsRenderer& r) { r.ReloadKeepsColour(true); }},
      {"TargetRowsFromMemory", 19, 36, [&](GsRenderer& r) { r.TargetRowsFromMemory(1, 2, 3, 4, 5, 6, 7, 8, 9); }},
      {"DepthRowsFromMemory", 20, 28, [&](GsRenderer& r) { r.DepthRowsFromMemory(1, 2, 3, 4, 5, 6, 7); }},
      {"TargetToMemory", 21, 32, [&](GsRenderer& r) { r.TargetToMemory(1, 2, 3, 4, 5, 6, 7); }},
      {"DepthToMemory", 22, 40, [&](GsRenderer& r) { r.DepthToMemory(1, 2, 3, 4, 5, 6, 7, 8, 9); }},
      {"ChannelShuffle", 23, 80, [&](GsRenderer& r) { r.ChannelShuffle(shuffle); }},
      {"LocalCopy", 24, 48, [&](GsRenderer& r) { r.LocalCopy(copy); }},
      {"RunEffect", 25, 140, [&](GsRenderer& r) { r.RunEffect(effect); }},
      {"UploadReplacement", 26, 24 + 10, [&](GsRenderer& r) { r.UploadReplacement(0x99, 0, 2, 2, 1, picture, 10); }},
      {"UploadMesh", 27, 24 + 32 + 12, [&](GsRenderer& r) { r.UploadMesh(0x42, quads, 2, indices, 3); }},
      {"ReleaseMesh", 28, 8, [&](GsRenderer& r) { r.ReleaseMesh(0x42); }},
      {"DrawMesh", 29, 1016, [&](GsRenderer& r) { r.DrawMesh(state, 0x42, constants); }},
      {"DrawMeshWith", 30, 228 + 4 * 6, [&](GsRenderer& r) { r.DrawMeshWith(state, 0x42, call); }},
      {"UseMaterial", 31, 16, [&](GsRenderer& r) { r.UseMaterial(0x10, 0x20); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Wrapped w;
    row.call(*w.threaded);
    const std::vector<Record> records = Records(*w.threaded);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].tag, row.tag);
    EXPECT_EQ(records[0].payload, row.payload);
    EXPECT_EQ(w.threaded->FillLength(), 8u + row.payload);
    w.Drain();
    RecordingRenderer direct;
    row.call(direct);
    const auto got = Work(*w.recording);
    const auto want = Work(direct);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(want.size(), 1u);
    ExpectSameCall(got[0], want[0]);
  }
}

TEST(ThreadedRenderer, EqualStatesAndCountsMergeIntoOneRunRecord) {
  Wrapped w;
  GsDrawState state;
  const auto a = Triangle(0, 0, 1), b = Triangle(8, 0, 2), c = Triangle(16, 0, 3);
  std::vector<GsVertex> six = Triangle(24, 0, 4);
  const auto d = Triangle(32, 0, 5);
  six.insert(six.end(), d.begin(), d.end());
  ThreadedGsRenderer& t = *w.threaded;
  t.DrawTriangles(state, a.data(), 3);
  t.DrawTriangles(state, b.data(), 3);
  t.DrawTriangles(state, c.data(), 3);
  auto records = Records(t);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].tag, 2u);
  EXPECT_EQ(records[1].tag, 0u);
  EXPECT_EQ(records[1].payload, 8u + 2 * 96);
  EXPECT_EQ(Word(t, records[1].offset + 8), 3u);   // vertices per draw
  EXPECT_EQ(Word(t, records[1].offset + 12), 2u);  // draws
  // Six vertices a draw: a run of its own; an empty run queues nothing.
  t.DrawTriangles(state, six.data(), 6);
  const u64 before = t.FillLength();
  t.DrawTriangleRun(state, six.data(), 0, 4);
  t.DrawTriangleRun(state, six.data(), 3, 0);
  EXPECT_EQ(t.FillLength(), before);
  records = Records(t);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].tag, 0u);
  EXPECT_EQ(Word(t, records[2].offset + 8), 6u);
  EXPECT_EQ(Word(t, records[2].offset + 12), 1u);
  // DrawTriangleRun with the same state and count extends it too; a changed state writes the state.
  t.DrawTriangleRun(state, six.data(), 6, 1);
  records = Records(t);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(Word(t, records[2].offset + 12), 2u);
  GsDrawState other = state;
  other.fbmsk = 0xFF;
  t.DrawTriangleRun(other, six.data(), 3, 2);
  records = Records(t);
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[3].tag, 1u);
  EXPECT_EQ(records[3].payload, 208u);
  EXPECT_EQ(records[4].tag, 0u);
  // DrawTrianglesAgain compares only gouraud.
  other.gouraud = 0;
  t.DrawTrianglesAgain(other, a.data(), 3);
  records = Records(t);
  EXPECT_EQ(records.back().tag, 2u);
  t.DrawTrianglesAgain(other, b.data(), 3);
  EXPECT_EQ(Records(t).back().tag, 0u);
  // A run never reaches across a chunk: after the hand-over, the state is not repeated.
  t.Kick();
  EXPECT_EQ(t.FillLength(), 0u);
  t.DrawTriangles(other, c.data(), 3);
  records = Records(t);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].tag, 0u);
  w.Drain();
  // What the thread replayed: the draws in order, the runs with the state that was current.
  const auto calls = Work(*w.recording);
  std::vector<std::string> names;
  for (const auto& call : calls) names.push_back(RecordingRenderer::Name(call.op));
  EXPECT_EQ(names, (std::vector<std::string>{"DrawTriangles", "DrawTriangleRun", "DrawTriangleRun", "DrawTriangleRun",
                                             "DrawTriangles", "DrawTriangleRun", "Kick", "DrawTriangleRun"}));
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[1].args, (std::vector<u64>{3, 2}));
  EXPECT_EQ(calls[2].args, (std::vector<u64>{6, 2}));
  EXPECT_EQ(calls[3].args, (std::vector<u64>{3, 2}));
  EXPECT_EQ(calls[3].state.fbmsk, 0xFFu);
  EXPECT_EQ(calls[7].state.gouraud, 0);
  EXPECT_EQ(calls[7].vertices[0].rgba, 3u);
}

TEST(ThreadedRenderer, WriteBacksAreAnsweredFromTheTargetsMadeAndWrongOnesCounted) {
  Wrapped w([](RecordingRenderer& r) { r.answers.to_memory = false; });
  ThreadedGsRenderer& t = *w.threaded;
  GsDrawState state;
  state.fbp = 5;
  state.fbw = 10;
  state.psm = 0;
  state.width = 640;
  state.height = 448;
  const auto tri = Triangle(0, 0, 1);
  t.DrawTriangles(state, tri.data(), 2);  // fewer than 3 vertices: no target
  EXPECT_FALSE(t.TargetToMemory(5, 10, 0, 64, 64, 0, 0));
  t.DrawTriangles(state, tri.data(), 3);
  EXPECT_TRUE(t.TargetToMemory(5, 10, 0, 64, 64, 0, 0));
  EXPECT_FALSE(t.TargetToMemory(5, 10, 1, 64, 64, 0, 0));
  // The depth buffer of a depth-tested draw: the target's width and at most 512 rows.
  state.depth_test = 1;
  state.zbp = 70;
  state.height = 1024;
  state.fbp = 9;
  t.DrawTriangles(state, tri.data(), 3);
  EXPECT_TRUE(t.DepthToMemory(70, 640, 512, 10, 0, 64, 64, 0, 0));
  EXPECT_FALSE(t.DepthToMemory(70, 640, 1024, 10, 0, 64, 64, 0, 0));
  // Uploads and reloads name their target or depth buffer; the first size stays.
  t.UploadDepth(200, 4, 4, std::vector<u32>(16).data());
  EXPECT_TRUE(t.DepthToMemory(200, 4, 4, 1, 0, 4, 4, 0, 0));
  t.DepthRowsFromMemory(210, 8, 8, 1, 0, 0, 4);
  t.DepthFromMemory(220, 8, 8, 1, 0);
  EXPECT_TRUE(t.DepthToMemory(210, 8, 8, 1, 0, 4, 4, 0, 0));
  EXPECT_TRUE(t.DepthToMemory(220, 8, 8, 1, 0, 4, 4, 0, 0));
  t.TargetFromMemory(300, 2, 1, 128, 64);
  t.TargetRowsFromMemory(310, 2, 2, 128, 64, 0, 4, 0, 128);
  t.UploadTarget(320, 1, 0, std::vector<u32>(4).data(), 2, 2);
  EXPECT_TRUE(t.TargetToMemory(300, 2, 1, 8, 8, 0, 0));
  EXPECT_TRUE(t.TargetToMemory(310, 2, 2, 8, 8, 0, 0));
  EXPECT_TRUE(t.TargetToMemory(320, 1, 0, 8, 8, 0, 0));
  w.Drain();
  // The recording renderer said no to every one: the true predictions were wrong.
  EXPECT_EQ(t.WrongAnswers(), 8u);
  // A scale change forgets the tables; the same scale keeps them.
  t.SetScale(1);
  EXPECT_TRUE(t.TargetToMemory(300, 2, 1, 8, 8, 0, 0));
  t.SetScale(2);
  EXPECT_EQ(t.Scale(), 2u);
  EXPECT_FALSE(t.TargetToMemory(300, 2, 1, 8, 8, 0, 0));
  EXPECT_FALSE(t.DepthToMemory(200, 4, 4, 1, 0, 4, 4, 0, 0));
  t.UploadTarget(320, 1, 0, std::vector<u32>(4).data(), 2, 2);
  const u32 waits = t.Waits(ThreadedGsRenderer::kWaitSetScale);
  t.SetScaleRule(0, 0, 0);  // the rule it has: no wait, tables kept
  EXPECT_EQ(t.Waits(ThreadedGsRenderer::kWaitSetScale), waits);
  EXPECT_TRUE(t.TargetToMemory(320, 1, 0, 8, 8, 0, 0));
  t.SetScaleRule(10, 20, 4);
  EXPECT_EQ(t.Waits(ThreadedGsRenderer::kWaitSetScale), waits + 1);
  EXPECT_FALSE(t.TargetToMemory(320, 1, 0, 8, 8, 0, 0));
}

std::atomic<u64> g_now{0};
u64 FakeNow() { return g_now.load(); }

TEST(ThreadedRenderer, AQueuedReplacementCountsForThreeSecondsUntilTheRendererHasIt) {
  Wrapped w;
  ThreadedGsRenderer& t = *w.threaded;
  g_now = 1'000'000'000;
  t.SetClock(FakeNow);
  const u8 data[64] = {};
  ASSERT_TRUE(t.UploadReplacement(7, 0, 4, 4, 1, data, sizeof data));
  w.Drain();  // replayed: the recording renderer still says it has none
  g_now += 2'000'000'000;
  EXPECT_TRUE(t.HasReplacement(7));
  g_now += 999'999'999;  // 2.999999999 s
  EXPECT_TRUE(t.HasReplacement(7));
  g_now += 1;
  EXPECT_FALSE(t.HasReplacement(7));
  g_now -= 1'000'000'000;
  EXPECT_FALSE(t.HasReplacement(7));  // forgotten once too old
  EXPECT_FALSE(t.HasReplacement(8));
  // The renderer's own yes answers at once.
  ASSERT_TRUE(t.UploadReplacement(9, 0, 4, 4, 1, data, sizeof data));
  w.Drain();
  w.recording->answers.has_replacement = true;
  g_now += 10'000'000'000;
  EXPECT_TRUE(t.HasReplacement(9));
}

TEST(ThreadedRenderer, TheBlockCompressionAnswerIsLearntOnceAndBadUploadsAreRefused) {
  const u8 data[16] = {};
  {
    Wrapped w([](RecordingRenderer& r) { r.answers.block_compression = true; });
    ThreadedGsRenderer& t = *w.threaded;
    EXPECT_FALSE(t.UploadReplacement(1, 5, 4, 4, 1, data, 16));  // no such format: refused at once
    EXPECT_FALSE(t.UploadReplacement(1, 0, 0, 4, 1, data, 16));
    EXPECT_FALSE(t.UploadReplacement(1, 0, 4, 0, 1, data, 16));
    // Too large for the record's u32 length: refused, nothing read or queued.
    EXPECT_FALSE(t.UploadReplacement(1, 0, 4, 4, 1, data, 0x100000000ull));
    EXPECT_FALSE(t.UploadReplacement(1, 0, 4, 4, 1, data, 0xFFFFFFFFull - 23));
    EXPECT_EQ(t.FillLength(), 0u);
    EXPECT_EQ(t.Waits(ThreadedGsRenderer::kWaitBlockCompression), 0u);
    EXPECT_TRUE(t.UploadReplacement(1, 1, 4, 4, 1, data, 8));
    EXPECT_EQ(t.Waits(ThreadedGsRenderer::kWaitBlockCompression), 1u);
    EXPECT_TRUE(t.UploadReplacement(2, 3, 4, 4, 1, data, 16));
    EXPECT_TRUE(t.BlockCompression());
    EXPECT_EQ(t.Waits(ThreadedGsRenderer::kWaitBlockCompression), 1u);
    w.Drain();
    EXPECT_EQ(w.recording->Count(Op::kBlockCompression), 1u);
  }
  Wrapped w;  // no block compression
  EXPECT_FALSE(w.threaded->UploadReplacement(1, 2, 4, 4, 1, data, 16));
  EXPECT_TRUE(w.threaded->UploadReplacement(1, 0, 2, 2, 1, data, 16));
  EXPECT_FALSE(w.threaded->BlockCompression());
  EXPECT_EQ(w.threaded->Waits(ThreadedGsRenderer::kWaitBlockCompression), 1u);
}

// A recording renderer whose first Kick waits until the test opens it.
class HeldRenderer : public RecordingRenderer {
 public:
  void Kick() override {
    std::unique_lock<std::mutex> lock(mutex_);
    entered_ = true;
    entered_cv_.notify_all();
    open_cv_.wait(lock, [this] { return open_; });
    RecordingRenderer::Kick();
  }
  void WaitEntered() {
    std::unique_lock<std::mutex> lock(mutex_);
    entered_cv_.wait(lock, [this] { return entered_; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    open_cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable entered_cv_, open_cv_;
  bool entered_ = false, open_ = false;
};

TEST(ThreadedRenderer, AThirtyThirdChunkWaitsForTheThreadToTakeOne) {
  auto inner = std::make_unique<HeldRenderer>();
  HeldRenderer* held = inner.get();
  ThreadedGsRenderer t(std::move(inner));
  t.Kick();  // the thread takes it and is held in Kick
  held->WaitEntered();
  for (int i = 0; i < 32; ++i) t.Kick();
  EXPECT_EQ(t.Queued(), 32u);
  EXPECT_EQ(t.QueueFullWaits(), 0u);
  std::atomic<bool> returned{false};
  std::thread producer([&] {
    t.Kick();
    returned = true;
  });
  while (t.QueueFullWaits() == 0) std::this_thread::yield();
  EXPECT_FALSE(returned.load());
  held->Open();
  producer.join();
  t.HasTarget(0, 0, 0);
  EXPECT_EQ(t.Waits(ThreadedGsRenderer::kWaitQueueFull), 1u);
  EXPECT_EQ(held->Count(Op::kKick), 34u);
  EXPECT_EQ(t.Chunks(), 34u);
}

// The hook's thread, and whether it ran before the first replayed call.
std::atomic<bool> g_started{false};
std::thread::id g_start_thread;
void NoteStart() {
  g_start_thread = std::this_thread::get_id();
  g_started = true;
}

// A recording renderer that leaves its calls behind when it goes.
class KeptRenderer : public RecordingRenderer {
 public:
  explicit KeptRenderer(RecordList<Call>* kept) : kept_(kept) {}
  ~KeptRenderer() override { *kept_ = Calls(); }
 private:
  RecordList<Call>* kept_;
};

TEST(ThreadedRenderer, TheThreadCallsTheStartHookFirstAndTheLastWorkIsDoneBeforeTheRendererGoes) {
  SetRendererThreadStart(NoteStart);
  RecordList<RecordingRenderer::Call> kept;
  {
    auto inner = std::make_unique<KeptRenderer>(&kept);
    std::unique_ptr<GsRenderer> t = MakeThreadedGsRenderer(std::move(inner));
    t->Flush();
    const auto tri = Triangle(0, 0, 1);
    t->DrawTriangles(GsDrawState{}, tri.data(), 3);
    t->HasTarget(0, 0, 0);
    EXPECT_TRUE(g_started.load());
    EXPECT_NE(g_start_thread, std::this_thread::get_id());
    t->Flush();
    t->ReleaseTexture(5);  // never handed over: the destructor's drain takes it
  }
  SetRendererThreadStart(nullptr);
  std::vector<std::string> names;
  for (const auto& call : kept) {
    if (!RecordingRenderer::Query(call.op)) names.push_back(RecordingRenderer::Name(call.op));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Flush", "DrawTriangles", "Flush", "ReleaseTexture"}));
  EXPECT_EQ(MakeThreadedGsRenderer(nullptr), nullptr);
}

TEST(ThreadedRenderer, ChunksAreHandedOverAt64KiB) {
  Wrapped w;
  ThreadedGsRenderer& t = *w.threaded;
  std::vector<u32> texels(4096);  // 16 KiB a record
  for (int i = 0; i < 3; ++i) t.UploadTexture(i, texels.data(), 64, 64);
  EXPECT_EQ(t.Chunks(), 0u);
  t.UploadTexture(3, texels.data(), 64, 64);  // 4 x (8 + 16 + 16384) bytes: past 65535
  EXPECT_EQ(t.Chunks(), 1u);
  EXPECT_EQ(t.FillLength(), 0u);
  // A record larger than the buffer grows it and goes whole.
  std::vector<u32> large(256 * 256);
  t.UploadTexture(9, large.data(), 256, 256);
  EXPECT_EQ(t.Chunks(), 2u);
  w.Drain();
  EXPECT_EQ(w.recording->Count(Op::kUploadTexture), 5u);
  EXPECT_EQ(t.Waits(ThreadedGsRenderer::kWaitHasTarget), 1u);
}

TEST(ThreadedRenderer, TheWrapperDrawsWhatTheCpuReferenceDrawsDirectly) {
  CpuReferenceRenderer direct;
  ThreadedGsRenderer threaded(std::make_unique<CpuReferenceRenderer>());
  const testing::SceneResult want = testing::ThreadedScene(direct);
  const testing::SceneResult got = testing::ThreadedScene(threaded);
  testing::ExpectSameScene(want, got);
  EXPECT_GT(threaded.Chunks(), 3u);
  EXPECT_EQ(threaded.WrongAnswers(), 0u);
}

// ZO2ZORI_GPU_THREAD_LOG is read once: this test runs in an entry of its own with it set (and says
// nothing without it).
TEST(ThreadedRenderer, ThreadLogSaysTheWaitsOfEverySixtyFrames) {
  Wrapped w;  // the recording renderer answers every write-back with yes: predictions of no are wrong
  ThreadedGsRenderer& t = *w.threaded;
  zo2zori::testing::OutputCapture capture;
  u8 block[256];
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 10) t.MemoryRead(0, 1, block);
    if (frame == 20) t.TargetToMemory(1, 1, 0, 8, 8, 0, 0);
    if (frame == 30) t.HasTarget(1, 1, 0);
    t.Kick();
  }
  if (std::getenv("ZO2ZORI_GPU_THREAD_LOG") == nullptr) {
    // The log off (the program's own run): nothing said, the counters kept.
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(t.Waits(ThreadedGsRenderer::kWaitMemoryRead), 1u);
    return;
  }
  EXPECT_EQ(capture.Text(), "[gpu thread] last 60 frames, waits for the queue: HasTarget 1 MemoryRead 1; 1 write-backs "
                            "answered wrong\n");
  EXPECT_EQ(t.Waits(ThreadedGsRenderer::kWaitMemoryRead), 0u);
}

}  // namespace
}  // namespace ps2gpu
