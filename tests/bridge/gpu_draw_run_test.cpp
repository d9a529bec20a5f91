// Draw runs through the bridge: GIF packets of many like primitives drawn by a software GS alone
// and by the bridge in primary mode (one DrawTriangleRun per run on the CPU reference renderer)
// leave the same GS memory, with far fewer renderer calls than single draws; and the runs that
// go primitive by primitive, or draw nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/bridge/bridge.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/gs/gs_kit.h"

namespace zo2zori {
namespace {

using testing::RecordingRenderer;
using testing::bridge_kit::Action;
using testing::bridge_kit::Started;
using testing::bridge_kit::Work;
using Op = RecordingRenderer::Op;
namespace dk = testing::draw_kit;
namespace gk = testing::gs_kit;

Action Gif(const gk::Gif& g) {
  Action a = Action::Of(Action::kGif);
  a.data.resize(g.w.size() * 4);
  std::memcpy(a.data.data(), g.w.data(), a.data.size());
  return a;
}
Action R(u32 reg, u64 value) { return Action::Of(Action::kRegister, reg, value); }

// A CT32 frame at page 0, 256 x 128, depth Z32 at page 64 tested GEQUAL; a 64 x 64 CT32 texture.
Work Scene(u64 frame = dk::Frame(0, 4)) {
  Work w{R(0x4C, frame), R(0x40, dk::Scissor(0, 255, 0, 127)), R(0x18, 0), R(0x47, 1u << 16 | 2u << 17),
         R(0x4E, 64), R(0x06, dk::Tex0(0x3000, 1, gs::kPsmCt32, 6, 6, 1, 0))};
  Action image = Action::Of(Action::kImage);
  w.push_back(R(0x50, u64{0x3000} << 32 | 1ull << 48));
  w.push_back(R(0x51, 0));
  w.push_back(R(0x52, 64 | 64ull << 32));
  w.push_back(R(0x53, 0));
  image.data.resize(64 * 64 * 4);
  for (u32 i = 0; i < image.data.size(); ++i) image.data[i] = static_cast<u8>(i * 37 >> 3);
  w.push_back(image);
  return w;
}

// n sprites (textured, UV) in a grid, the first `culled` of them left of the scissor.
gk::Gif Sprites(u32 n, u32 culled = 0, u32 prim = 6 | 1 << 4 | 1 << 8) {
  gk::Gif g;
  g.TagQ(n, 0, 6, gk::Regs({1, 3, 5, 1, 3, 5}), true, true, prim);
  for (u32 i = 0; i < n; ++i) {
    const i32 x = i < culled ? -200 : static_cast<i32>((i % 16) * 16), y = static_cast<i32>((i / 16) % 8 * 16);
    g.Rgbaq(128, 64 + i % 64, 32, 128)
        .Uv((i % 4) * 16 * 16, 8)
        .Xyz2(static_cast<u32>(x * 16) & 0xFFFF, y * 16, 1000 + i);
    g.Rgbaq(128, 64 + i % 64, 32, 128).Uv(((i % 4) * 16 + 16) * 16, 16 * 16 + 8)
        .Xyz2(static_cast<u32>((x + 14) * 16) & 0xFFFF, (y + 14) * 16, 1000 + i);
  }
  return g;
}

// n gouraud triangles, untextured.
gk::Gif Triangles(u32 n) {
  gk::Gif g;
  g.TagQ(n, 0, 6, gk::Regs({1, 5, 1, 5, 1, 5}), true, true, 3 | 1 << 3);
  for (u32 i = 0; i < n; ++i) {
    const u32 x = (i % 20) * 12, y = (i / 20) % 10 * 12;
    g.Rgbaq(255, i & 255, 0, 128).Xyz2(x * 16, y * 16, 5000 - i);
    g.Rgbaq(0, 255, i & 255, 128).Xyz2((x + 11) * 16, y * 16, 5000 - i);
    g.Rgbaq(0, 0, 255, 128).Xyz2(x * 16, (y + 11) * 16, 5000 - i);
  }
  return g;
}

u64 Calls(const RecordingRenderer& r) {
  return r.Count(Op::kDrawTriangles) + r.Count(Op::kDrawTrianglesAgain) + r.Count(Op::kDrawTriangleRun);
}

struct Outcome {
  std::string difference;
  u64 calls = 0, runs = 0;
};

Outcome Twins(const std::vector<Work>& works) {
  Outcome o;
  o.difference = testing::bridge_kit::RunTwins(works, nullptr, [&](Started& st) {
    o.calls = Calls(*st.recording);
    o.runs = st.recording->Count(Op::kDrawTriangleRun);
  });
  return o;
}

TEST(GpuDrawRuns, RunsOnAndOffLeaveTheSameMemoryWithFarFewerCalls) {
  Work w = Scene();
  w.push_back(Gif(Sprites(128, 3)));
  w.push_back(Gif(Triangles(200)));
  w.push_back(R(0x47, 0));  // no depth test: the next run reuses nothing of the last
  w.push_back(Gif(Sprites(64)));
  const Outcome on = Twins({w});
  EXPECT_EQ(on.difference, "");
  EXPECT_GE(on.runs, 3u);
  setenv("ZO2ZORI_GS_FAST_RUN", "0", 1);
  const Outcome off = Twins({w});
  unsetenv("ZO2ZORI_GS_FAST_RUN");
  EXPECT_EQ(off.difference, "");
  EXPECT_EQ(off.runs, 0u);
  EXPECT_EQ(off.calls, 128u - 3 + 200 + 64);
  EXPECT_GE(off.calls, 10 * on.calls) << on.calls << " calls with runs";
}

TEST(GpuDrawRuns, RunsThatDrawNothingOrGoOneByOne) {
  struct Row {
    const char* name;
    Work extra;
    gk::Gif gif;
    u64 runs, singles;  // DrawTriangleRun and single draw calls
  };
  Row rows[] = {
      {"wholly outside the scissor", {}, Sprites(10, 10), 0, 0},
      {"the depth test NEVER", {R(0x47, 1u << 16)}, Sprites(10), 0, 0},
      {"textured sprites into a 16-bit frame", {R(0x4C, dk::Frame(0, 4, gs::kPsmCt16))}, Sprites(10), 0, 10},
      {"untextured sprites into a 16-bit frame", {R(0x4C, dk::Frame(0, 4, gs::kPsmCt16))}, Sprites(10, 0, 6), 1, 1},
      {"the first visible one later in the run", {}, Sprites(10, 4), 1, 1},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    Work w = Scene();
    w.insert(w.end(), r.extra.begin(), r.extra.end());
    w.push_back(Gif(r.gif));
    const Outcome o = Twins({w});
    EXPECT_EQ(o.difference, "");
    EXPECT_EQ(o.runs, r.runs);
    EXPECT_EQ(o.calls - o.runs, r.singles);
  }
}

TEST(GpuDrawRuns, ARunAfterAChangeTranslatesItsFirstPrimitiveAgainAndAnUnchangedOneReusesIt) {
  Work w = Scene();
  for (int i = 0; i < 3; ++i) w.push_back(Gif(Sprites(8)));
  std::string difference = testing::bridge_kit::RunTwins({w}, nullptr, [](Started& st) {
    std::vector<Op> ops;
    for (const RecordingRenderer::Call& c : st.recording->Calls()) {
      if (c.op == Op::kDrawTriangles || c.op == Op::kDrawTrianglesAgain || c.op == Op::kDrawTriangleRun) {
        ops.push_back(c.op);
      }
    }
    // The first run: its first sprite single, the other 7 in one run. Their drawn rectangle was a
    // change of the targets after the translation was kept: the second run translates its first
    // sprite again. The third reuses that translation whole.
    EXPECT_EQ(ops, (std::vector<Op>{Op::kDrawTriangles, Op::kDrawTriangleRun, Op::kDrawTriangles,
                                    Op::kDrawTriangleRun, Op::kDrawTriangleRun}));
    std::vector<u64> groups;
    for (const RecordingRenderer::Call& c : st.recording->Calls()) {
      if (c.op == Op::kDrawTriangleRun) groups.push_back(c.args[1]);
    }
    EXPECT_EQ(groups, (std::vector<u64>{7, 7, 8}));
  });
  EXPECT_EQ(difference, "");
}

}  // namespace
}  // namespace zo2zori
