// Native mesh packets on the recording renderer: malformed packets (counts whose sums overflow 32
// bits, runs past the packet's end) upload and copy nothing and read nothing past the packet
// (under ASan), meshes upload once and release by family, the CPU's copy follows the last packet
// with data, a ready vertex run is drawn as a draw run, and native drawing switched off leaves
// every packet to its GIF packets.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

using testing::RecordingRenderer;
using testing::bridge_kit::Started;
using Op = RecordingRenderer::Op;

constexpr u64 kVariableKey = 1ull << 63;

u32 Bits(float f) {
  u32 w;
  std::memcpy(&w, &f, 4);
  return w;
}

// A fixed-layout packet: flags, key, PRIM all ones, zero constants; with data, L and M at 201-202
// and the given vertex and index words after them.
std::vector<u32> Fixed(u32 flags, u64 key, u32 l = 0, u32 m = 0, u32 data_words = 0) {
  std::vector<u32> w(201, 0);
  w[0] = flags, w[1] = static_cast<u32>(key), w[2] = static_cast<u32>(key >> 32), w[3] = w[4] = ~0u;
  if (flags & 1) {
    w.push_back(l), w.push_back(m);
    for (u32 i = 0; i < data_words; ++i) w.push_back(100 + i);
  }
  return w;
}

// A variable-layout packet: N header vectors, M index words, then (with data) P and the words.
std::vector<u32> Variable(u32 flags, u64 key, u32 n, u32 m, u32 header_words, u32 p = 0, u32 data_words = 0) {
  std::vector<u32> w = {flags | 0x100, static_cast<u32>(key), static_cast<u32>(key >> 32), ~0u, ~0u, n, m};
  for (u32 i = 0; i < header_words; ++i) w.push_back(i);
  if (flags & 1) {
    w.push_back(p);
    for (u32 i = 0; i < data_words; ++i) w.push_back(200 + i);
  }
  return w;
}

class Native : public ::testing::Test {
 protected:
  void SetUp() override {
    started_ = testing::bridge_kit::StartOnTheRecordingRenderer();
    ASSERT_TRUE(started_->ok) << started_->error;
  }
  void TearDown() override {
    started_.reset();
    testing::ResetAreas({"gs threads", "gs", "gpu bridge", "gpu factories", "settings"});
  }
  // The packet offered to the hook from a buffer of exactly its size.
  bool Offer(const std::vector<u32>& words, u64 prim = 3) {
    testing::OutputCapture quiet;  // the not-built note
    std::unique_ptr<u32[]> exact(new u32[words.size()]);
    std::memcpy(exact.get(), words.data(), 4 * words.size());
    const gs::Gs::NativeCall call{prim, &gs::TheGs().contexts[0], 0, 0, false, exact.get(),
                                  static_cast<u32>(words.size()), 0, 0};
    return bridge::OnNative(call);
  }
  RecordingRenderer& R() { return *started_->recording; }
  std::set<u64> StoreKeys() {
    std::set<u64> keys;
    for (const auto& [key, words] : bridge::TheVerify()->meshes) keys.insert(key);
    return keys;
  }

  std::unique_ptr<Started> started_;
};

TEST_F(Native, MalformedPacketsUploadAndCopyNothing) {
  std::vector<u32> six = Fixed(1, 5);
  six.resize(6);
  std::vector<u32> short_header = Fixed(0, 5);
  short_header.pop_back();
  struct Row {
    const char* what;
    std::vector<u32> words;
    bool uploads;
  } rows[] = {
      {"six words", six, false},
      {"a fixed header of 200 words", short_header, false},
      {"L of 2^30: 4 x L wraps to 0 in 32 bits", Fixed(1, 5, 0x40000000u, 0), false},
      {"M of 2^32 - 1: 203 + M wraps", Fixed(1, 5, 0, 0xFFFFFFFFu), false},
      {"L and M one word past the end", Fixed(1, 5, 1, 2, 5), false},
      {"L and M that fit", Fixed(1, 5, 1, 2, 6), true},
      {"N of 2^30: 4 x N wraps", Variable(1, kVariableKey | 1, 0x40000000u, 0, 0, 0, 0), false},
      {"P of 2^30: 4 x P wraps", Variable(1, kVariableKey | 1, 1, 0, 4, 0x40000000u, 0), false},
      {"no room for P", Variable(0, kVariableKey | 1, 1, 2, 6), false},
      {"N, M and P that fit", Variable(1, kVariableKey | 1, 1, 2, 6, 1, 4), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetUp();
    EXPECT_FALSE(Offer(row.words));
    EXPECT_EQ(R().Count(Op::kUploadMesh), row.uploads ? 1u : 0u);
    EXPECT_EQ(bridge::g_meshes.size(), row.uploads ? 1u : 0u);
    EXPECT_EQ(bridge::TheVerify()->meshes.size(), row.uploads ? 1u : 0u);
    TearDown();
  }
}

TEST_F(Native, ReadyVertexRunsAreCheckedThenDrawnAsOneRun) {
  const auto run = [](u32 per, u32 prims, u32 records) {
    std::vector<u32> w = {0x800, 0, 0, 3, 0, per, prims};
    const float xy[3][2] = {{10, 10}, {100, 10}, {10, 80}};
    for (u32 i = 0; i < records; ++i) {
      const u32 v[8] = {Bits(xy[i % 3][0]), Bits(xy[i % 3][1]), 0, 0x80FF0000u, 0, 0, Bits(1.0f), 0};
      w.insert(w.end(), v, v + 8);
    }
    return w;
  };
  EXPECT_FALSE(Offer(run(4, 1, 4)));
  EXPECT_FALSE(Offer(run(3, 0, 0)));
  EXPECT_FALSE(Offer(run(3, 0x20000000u, 3)));  // 8 x 3 x prims wraps to 0 in 32 bits
  EXPECT_FALSE(Offer(run(3, 2, 5)));            // one record short
  EXPECT_EQ(R().Count(Op::kDrawTriangleRun) + R().Count(Op::kDrawTriangles), 0u);
  EXPECT_TRUE(Offer(run(3, 2, 6)));
  // Both triangles reach the renderer (the run's first primitive goes single while no
  // translation is cached).
  size_t vertices = 0;
  for (const RecordingRenderer::Call& c : R().Calls()) {
    if (c.op == Op::kDrawTriangleRun || c.op == Op::kDrawTriangles) vertices += c.vertices.size();
  }
  EXPECT_EQ(vertices, 6u);
}

TEST_F(Native, MeshesUploadOnceAndReleaseOnlyTheirFamily) {
  EXPECT_FALSE(Offer(Fixed(1, 5, 1, 2, 6)));
  EXPECT_FALSE(Offer(Variable(1, kVariableKey | 7, 1, 0, 4, 1, 4)));
  // Data again for a held key: no second upload, the CPU's copy replaced.
  std::vector<u32> again = Fixed(1, 5, 1, 2, 6);
  again.back() = 999;
  EXPECT_FALSE(Offer(again));
  EXPECT_EQ(R().Count(Op::kUploadMesh), 2u);
  EXPECT_EQ(bridge::TheVerify()->meshes.at(5).back(), 999u);
  EXPECT_EQ(bridge::TheVerify()->meshes.at(5).size(), 2u + 4 + 2);
  // A fixed-family release leaves the variable family held, on the GPU and in the store.
  EXPECT_FALSE(Offer(Fixed(2, 9)));
  EXPECT_EQ(bridge::g_meshes, (std::set<u64>{kVariableKey | 7}));
  EXPECT_EQ(StoreKeys(), (std::set<u64>{kVariableKey | 7}));
  ASSERT_EQ(R().Count(Op::kReleaseMesh), 1u);
  // And the other way round.
  EXPECT_FALSE(Offer(Fixed(1, 6, 1, 0, 4)));
  EXPECT_FALSE(Offer(Variable(2, kVariableKey | 8, 0, 0, 0)));
  EXPECT_EQ(bridge::g_meshes, (std::set<u64>{6}));
  EXPECT_EQ(StoreKeys(), (std::set<u64>{6}));
}

TEST_F(Native, NativeDrawingSwitchedOffLeavesPacketsAlone) {
  SetSetting("native_renderer", "off");
  ApplyNativeRendererSetting();
  EXPECT_FALSE(Offer(Fixed(1, 5, 1, 2, 6)));
  EXPECT_EQ(R().Count(Op::kUploadMesh), 0u);
  EXPECT_TRUE(bridge::g_meshes.empty());
  SetSetting("native_renderer", "on");
  ApplyNativeRendererSetting();
  EXPECT_FALSE(Offer(Fixed(1, 5, 1, 2, 6)));
  EXPECT_EQ(R().Count(Op::kUploadMesh), 1u);
}

// A declined mesh draw: left to its GIF packets (false, nothing drawn), or, with no packets to
// follow (0x004), drawn from the CPU's copy: the kept vertices at (0, 0) and (60, 0) and the
// copy's vertex 2 at (20, 40) under an identity screen matrix; the triangle naming vertex 5 is
// beyond the copy and skipped.
TEST_F(Native, DeclinedMeshesAreLeftToPacketsOrDrawnFromTheCopy) {
  const auto packet = [](u32 flags) {
    std::vector<u32> w = Fixed(flags, 5, 12, 6);
    w[17] = w[22] = w[27] = w[32] = Bits(1.0f);
    w[141 + 8] = 16 * 60;
    for (u32 i = 0; i < 48; ++i) w.push_back(0);
    w[203 + 32] = Bits(20.0f), w[203 + 33] = Bits(40.0f), w[203 + 46] = Bits(1.0f);
    w[129 + 2] = w[141 + 2] = Bits(1.0f);  // q
    for (u32 i : {0u, 1u, 2u, 0u, 1u, 5u}) w.push_back(i);
    return w;
  };
  const auto drawn = [this] {
    size_t vertices = 0;
    for (const RecordingRenderer::Call& c : R().Calls()) {
      if (c.op == Op::kDrawTriangles || c.op == Op::kDrawTrianglesAgain || c.op == Op::kDrawTriangleRun) {
        vertices += c.vertices.size();
      }
    }
    return vertices;
  };
  EXPECT_FALSE(Offer(packet(1)));
  EXPECT_EQ(drawn(), 0u);
  EXPECT_TRUE(Offer(packet(1 | 4)));
  EXPECT_EQ(drawn(), 3u);
}

}  // namespace
}  // namespace zo2zori
