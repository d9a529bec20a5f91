// The GPU's native mesh draw on the recording renderer: the fixed layout's 200-float constant
// block with the drawing offset moved by the buffer's place in its target, the subset list cases,
// the variable layout's header with the offset in its family's floats and the packet's index
// words, every decline with its note (the first 24 of a run only), and through the GS: a drawn
// packet without 0x004 holds the next PATH1 run, a declined one leaves it to be drawn.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/gs_kit.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

using testing::RecordingRenderer;
using testing::bridge_kit::Started;
using Op = RecordingRenderer::Op;

constexpr u64 kRoomKey = 0x1234567800000005ull;
constexpr u64 kVariableKey = 1ull << 63 | 9;

// A fixed-layout packet without data: word i (5-200) holds the float i, so each float of the block
// names the word it came from.
std::vector<u32> Room(u32 flags, u64 key = kRoomKey) {
  std::vector<u32> w(201);
  w[0] = flags, w[1] = static_cast<u32>(key), w[2] = static_cast<u32>(key >> 32), w[3] = w[4] = ~0u;
  for (u32 i = 5; i < 201; ++i) w[i] = std::bit_cast<u32>(static_cast<float>(i));
  return w;
}

// A variable-layout packet: N header vectors (float 1000 + i each), M index words (500 + i).
std::vector<u32> Variable(u32 family, u32 n, u32 m, u64 key = kVariableKey) {
  std::vector<u32> w = {0x100 | family, static_cast<u32>(key), static_cast<u32>(key >> 32), ~0u, ~0u, n, m};
  for (u32 i = 0; i < 4 * n; ++i) w.push_back(std::bit_cast<u32>(1000.0f + static_cast<float>(i)));
  for (u32 i = 0; i < m; ++i) w.push_back(500 + i);
  return w;
}

class NativeMeshDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    started_ = testing::bridge_kit::StartOnTheRecordingRenderer();
    ASSERT_TRUE(started_->ok) << started_->error;
    R().answers.mesh_drawable = true;
    bridge::g_meshes.insert(kRoomKey);
    bridge::g_meshes.insert(kVariableKey);
    R().Clear();
  }
  void TearDown() override {
    started_.reset();
    testing::ResetAreas({"gs threads", "gs", "gpu bridge", "gpu factories", "settings"});
  }
  RecordingRenderer& R() { return *started_->recording; }

  struct Drawn {
    bool drawn = false;
    std::string note;                        // what went to standard error
    std::vector<RecordingRenderer::Call> mesh_calls;  // DrawMesh and DrawMeshWith
    u64 draws = 0;                            // g_draws' rise
  };
  // NativeMesh on the packet (from a buffer of exactly its size) with the state.
  Drawn Draw(const std::vector<u32>& words, const ps2gpu::GsDrawState& state, u32 dx = 0, u32 dy = 0,
             u32 offset_x = 0, u32 offset_y = 0, bool texture_inside = false) {
    std::unique_ptr<u32[]> exact(new u32[words.size()]);
    std::memcpy(exact.get(), words.data(), 4 * words.size());
    bridge::NativeDraw native{exact.get(), static_cast<u32>(words.size()), offset_x, offset_y, false, texture_inside};
    R().Clear();
    const u64 before = bridge::g_draws;
    Drawn d;
    {
      testing::OutputCapture err;
      bridge::g_native = &native;
      d.drawn = bridge::NativeMesh(started_->B(), state, dx, dy);
      bridge::g_native = nullptr;
      d.note = err.Text();
    }
    d.draws = bridge::g_draws - before;
    for (const RecordingRenderer::Call& c : R().Calls()) {
      if (c.op == Op::kDrawMesh || c.op == Op::kDrawMeshWith) d.mesh_calls.push_back(c);
    }
    return d;
  }

  std::unique_ptr<Started> started_;
};

TEST_F(NativeMeshDraw, TheFixedBlockHoldsTheConstantsTheOffsetAndTheKeptVertices) {
  const struct {
    u32 offset_x, offset_y, dx, dy;
    float x, y;
  } rows[] = {
      {1000, 2000, 0, 0, 1000, 2000},
      {1000, 2000, 3, 5, 952, 1920},
      {16, 0, 3, 1, -32, -16},  // the buffer lies further inside than the offset: negative
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "offset " << row.offset_x << "," << row.offset_y << " dx " << row.dx);
    const Drawn d = Draw(Room(0), ps2gpu::GsDrawState{}, row.dx, row.dy, row.offset_x, row.offset_y);
    ASSERT_TRUE(d.drawn) << d.note;
    EXPECT_EQ(d.note, "");
    EXPECT_EQ(d.draws, 1u);
    ASSERT_EQ(d.mesh_calls.size(), 1u);
    const RecordingRenderer::Call& c = d.mesh_calls[0];
    EXPECT_EQ(c.op, Op::kDrawMesh);
    EXPECT_EQ(c.args[0], kRoomKey);
    ASSERT_EQ(c.floats.size(), 200u);
    for (u32 i = 0; i < 124; ++i) ASSERT_EQ(c.floats[i], static_cast<float>(5 + i)) << "float " << i;
    EXPECT_EQ(c.floats[124], row.x);
    EXPECT_EQ(c.floats[125], row.y);
    EXPECT_EQ(c.floats[126], 1.0f);  // replay the kept vertices
    EXPECT_EQ(c.floats[127], 0.0f);
    for (u32 i = 128; i < 200; ++i) ASSERT_EQ(c.floats[i], static_cast<float>(1 + i)) << "float " << i;
  }
}

TEST_F(NativeMeshDraw, SubsetLists) {
  // Without data the list starts at word 201; with data after L and M and their words.
  const auto without_data = [](std::vector<u32> list) {
    std::vector<u32> w = Room(0x008);
    w.insert(w.end(), list.begin(), list.end());
    return w;
  };
  const auto with_data = [](u32 l, u32 m, std::vector<u32> list) {
    std::vector<u32> w = Room(0x009);
    w.push_back(l), w.push_back(m);
    w.resize(w.size() + 4ull * l + m, 7);
    w.insert(w.end(), list.begin(), list.end());
    return w;
  };
  std::vector<u32> data_too_long = with_data(1, 2, {});
  data_too_long[201] = 0x40000000u;  // 4 x L wraps to 0 in 32 bits: the list cannot be found
  data_too_long.insert(data_too_long.end(), {1, 0});
  const struct {
    const char* what;
    std::vector<u32> words;
    Op op;  // kFlush for no mesh call at all
    std::vector<u32> indices;
  } rows[] = {
      {"a list at 201", without_data({3, 0, 1, 2}), Op::kDrawMeshWith, {0, 1, 2}},
      {"a list after the data", with_data(1, 2, {6, 2, 3, 4, 5, 6, 7}), Op::kDrawMeshWith, {2, 3, 4, 5, 6, 7}},
      {"Q = 0 draws nothing", without_data({0}), Op::kFlush, {}},
      {"a list one word short is ignored", without_data({4, 0, 1, 2}), Op::kDrawMesh, {}},
      {"Q = 2^32 - 1 is ignored", without_data({0xFFFFFFFFu, 0, 1, 2}), Op::kDrawMesh, {}},
      {"no word for Q", without_data({}), Op::kDrawMesh, {}},
      {"L wrapping in 32 bits", data_too_long, Op::kDrawMesh, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const Drawn d = Draw(row.words, ps2gpu::GsDrawState{}, 0, 0, 64, 32);
    EXPECT_TRUE(d.drawn);
    EXPECT_EQ(d.draws, 1u);
    if (row.op == Op::kFlush) {
      EXPECT_TRUE(d.mesh_calls.empty());
      continue;
    }
    ASSERT_EQ(d.mesh_calls.size(), 1u);
    const RecordingRenderer::Call& c = d.mesh_calls[0];
    EXPECT_EQ(c.op, row.op);
    ASSERT_EQ(c.floats.size(), 200u);
    EXPECT_EQ(c.floats[124], 64.0f);
    if (row.op == Op::kDrawMeshWith) {
      EXPECT_EQ(c.mesh.kind, 0u);
      EXPECT_EQ(c.mesh.constant_count, 200u);
      EXPECT_EQ(c.mesh.index_count, row.indices.size());
      EXPECT_EQ(c.words, row.indices);
    }
  }
}

TEST_F(NativeMeshDraw, VariableHeadersCarryTheOffsetInTheirFamilysFloats) {
  const struct {
    const char* what;
    u32 family;
    u32 kind;
    u32 at;  // the float the offset's x goes into
  } rows[] = {{"characters", 0, 1, 100}, {"rw", 0x200, 2, 0}, {"generic", 0x400, 3, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const Drawn d = Draw(Variable(row.family, 26, 3), ps2gpu::GsDrawState{}, 1, 2, 100, 200);
    ASSERT_TRUE(d.drawn) << d.note;
    EXPECT_EQ(d.draws, 1u);
    ASSERT_EQ(d.mesh_calls.size(), 1u);
    const RecordingRenderer::Call& c = d.mesh_calls[0];
    EXPECT_EQ(c.op, Op::kDrawMeshWith);
    EXPECT_EQ(c.args[0], kVariableKey);
    EXPECT_EQ(c.mesh.kind, row.kind);
    EXPECT_EQ(c.mesh.constant_count, 104u);
    ASSERT_EQ(c.floats.size(), 104u);
    for (u32 i = 0; i < 104; ++i) {
      const float want = i == row.at ? 84.0f : i == row.at + 1 ? 168.0f : 1000.0f + static_cast<float>(i);
      ASSERT_EQ(c.floats[i], want) << "float " << i;
    }
    EXPECT_EQ(c.words, (std::vector<u32>{500, 501, 502}));
  }
  // The largest header is drawn.
  EXPECT_TRUE(Draw(Variable(0, 1068, 0), ps2gpu::GsDrawState{}).drawn);
}

TEST_F(NativeMeshDraw, DeclinesSayWhyAndDrawNothing) {
  ps2gpu::GsDrawState sampling;
  sampling.from_target = 1;
  sampling.source_fbp = 0x20;
  std::vector<u32> wrapping = Variable(0x200, 1, 0);
  wrapping[6] = 0xFFFFFFFFu;  // 4 x N + M + 7 wraps to 10 in 32 bits
  const struct {
    const char* what;
    std::vector<u32> words;
    ps2gpu::GsDrawState state;
    bool drawable, texture_inside;
    const char* reason;  // null: drawn
    const char* family;
  } rows[] = {
      {"a texture inside another target", Room(0), sampling, true, true, "its texture a target inside another", "room"},
      {"the same for characters", Variable(0, 26, 0), sampling, true, true, "its texture a target inside another",
       "characters"},
      {"a target's own texture", Room(0), sampling, true, false, nullptr, ""},
      {"a room mesh not held", Room(0, 6), {}, true, false, "its mesh not held", "room"},
      {"a room mesh not drawable", Room(0), {}, false, false,
       "not drawable so (feedback, the shader's blending, two passes or a sprite)", "room"},
      {"1069 header vectors", Variable(0, 1069, 0), {}, true, false, "the characters' declined", "characters"},
      {"a characters mesh not held", Variable(0, 26, 0, kVariableKey + 1), {}, true, false, "the characters' declined",
       "characters"},
      {"a characters mesh not drawable", Variable(0, 26, 0), {}, false, false, "the characters' declined",
       "characters"},
      {"index words past the end", wrapping, {}, true, false, "the characters' declined", "rw"},
      {"a characters header without its misc vector", Variable(0, 25, 0), {}, true, false,
       "the characters' declined", "characters"},
      {"a generic header without a vector", Variable(0x400, 0, 0), {}, true, false, "the characters' declined",
       "generic"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    R().answers.mesh_drawable = row.drawable;
    const Drawn d = Draw(row.words, row.state, 0, 0, 0, 0, row.texture_inside);
    if (row.reason == nullptr) {
      EXPECT_TRUE(d.drawn);
      EXPECT_EQ(d.note, "");
      continue;
    }
    EXPECT_FALSE(d.drawn);
    EXPECT_TRUE(d.mesh_calls.empty());
    EXPECT_EQ(d.draws, 0u);
    EXPECT_EQ(d.note.rfind("[gpu] native draw declined (" + std::string(row.reason) + "): " + row.family + ", ", 0), 0u)
        << d.note;
  }
  // The whole note of the first row.
  R().answers.mesh_drawable = true;
  ps2gpu::GsDrawState s = sampling;
  s.fbp = 0x1A, s.fbw = 4, s.psm = 2, s.width = 256, s.height = 1024, s.alpha_test = 1, s.atst = 6, s.afail = 1;
  EXPECT_EQ(Draw(Room(0), s, 0, 0, 0, 0, true).note,
            "[gpu] native draw declined (its texture a target inside another): room, target 1A/4 psm 02 256x1024, "
            "texture target 20, sprite 0, alpha test 1 (atst 6 afail 1), 201 words\n");
}

TEST_F(NativeMeshDraw, OnlyTheFirst24DeclinesOfARunAreNoted) {
  for (int i = 0; i < 24; ++i) {
    ASSERT_NE(Draw(Room(0, 6), ps2gpu::GsDrawState{}).note, "") << "decline " << i;
  }
  const Drawn d = Draw(Room(0, 6), ps2gpu::GsDrawState{});
  EXPECT_FALSE(d.drawn);
  EXPECT_EQ(d.note, "");
}

// Through the GS: the drawn packet's next PATH1 run is the microprogram's own output and is held
// (decoded, not drawn); the run after it draws again. A declined packet leaves its run to draw.
TEST_F(NativeMeshDraw, ADrawnPacketHoldsTheNextPath1Run) {
  std::vector<u32> packet = Room(0x001, 0x77);
  packet.insert(packet.end(), {1, 3});  // L = 1 quadword, M = 3 indices
  packet.insert(packet.end(), {0, 0, 0, 0, 0, 1, 2});
  testing::gs_kit::Gif triangle;
  triangle.TagQ(1, 0, 4, testing::gs_kit::Regs({1, 5, 5, 5}), true, true, 3)
      .Rgbaq(255, 0, 0, 128)
      .Xyz2(16 * 10, 16 * 10, 0)
      .Xyz2(16 * 100, 16 * 10, 0)
      .Xyz2(16 * 10, 16 * 90, 0);
  gs::Gs& g = gs::TheGs();
  const auto triangles = [this] { return R().Count(Op::kDrawTriangles) + R().Count(Op::kDrawTrianglesAgain); };
  const auto run = [&] {
    R().Clear();
    g.Words(1, triangle.w.data(), static_cast<u32>(triangle.w.size()), 0xFFFFFFFFu);
    return triangles();
  };
  testing::OutputCapture quiet;  // the decline notes

  R().answers.mesh_drawable = false;
  R().Clear();
  g.Native(packet.data(), static_cast<u32>(packet.size()));
  EXPECT_FALSE(g.native_drawn);
  EXPECT_EQ(R().Count(Op::kDrawMesh), 0u);
  EXPECT_EQ(triangles(), 0u);  // neither the covering triangle nor a fallback (no 0x004)
  EXPECT_EQ(run(), 1u);

  R().answers.mesh_drawable = true;
  R().Clear();
  g.Native(packet.data(), static_cast<u32>(packet.size()));
  EXPECT_TRUE(g.native_drawn);
  EXPECT_EQ(R().Count(Op::kDrawMesh), 1u);
  EXPECT_EQ(triangles(), 0u);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(run(), 1u);
}

}  // namespace
}  // namespace zo2zori
