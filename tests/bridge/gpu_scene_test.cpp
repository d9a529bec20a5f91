// The single-draw translation and the texture cache against the software GS: a corpus of scenes
// drawn twice, by a software GS alone and by the bridge in primary mode (its own draw hook, the
// texture cache, the fast path) on the CPU reference renderer, must leave the same GS memory,
// so the same pictures. The scenes: every primitive type, all eight frame formats, textures in
// all thirteen formats with CLUTs, TEXA and region clamps, mipmaps, a frame inside a containing
// target with its depth buffer following, a texture sampled from a target with its row offset and
// the region clamp's shift, depth drawn as colour and the depth view. Each scene also checks, on
// the recording renderer, that the bridge took the road the scene is about, and, with the bridge
// beside the software GS in shadow mode, that the frame end's comparison finds each buffer in
// agreement to the scene's threshold.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/bridge/bridge.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"

namespace zo2zori {
namespace {

using testing::RecordingRenderer;
using testing::bridge_kit::Action;
using testing::bridge_kit::Started;
using testing::bridge_kit::Work;
using Op = RecordingRenderer::Op;
namespace dk = testing::draw_kit;

// Register writes and image data as a GIF packet would carry them.
class Script {
 public:
  void R(u32 reg, u64 value) { work_.push_back(Action::Of(Action::kRegister, reg, value)); }

  // A host-to-local transfer of w x h pixels of seeded random bytes (or the given ones).
  void Image(u32 dbp, u32 dbw, u32 dpsm, u32 x, u32 y, u32 w, u32 h, u64 seed, std::vector<u8> bytes = {}) {
    R(0x50, u64{dbp} << 32 | u64{dbw} << 48 | u64{dpsm} << 56);
    R(0x51, u64{x} << 32 | u64{y} << 48);
    R(0x52, w | u64{h} << 32);
    R(0x53, 0);
    const u32 bits = dpsm == gs::kPsmCt32 || dpsm == gs::kPsmZ32 ? 32
                     : dpsm == gs::kPsmCt24 || dpsm == gs::kPsmZ24 ? 24
                     : dpsm == gs::kPsmT8 || dpsm == gs::kPsmT8H  ? 8
                     : dpsm == gs::kPsmT4 || dpsm == gs::kPsmT4HL || dpsm == gs::kPsmT4HH ? 4
                                                                                         : 16;
    if (bytes.empty()) {
      std::mt19937_64 rng(seed);
      bytes.resize((u64{w} * h * bits + 7) / 8);
      for (u8& b : bytes) b = static_cast<u8>(rng());
    }
    Action a = Action::Of(Action::kImage);
    a.data = std::move(bytes);
    a.data.resize((a.data.size() + 15) / 16 * 16);
    work_.push_back(std::move(a));
  }
  // A frame with a scissor over width x height, no offset, no tests, depth writes masked.
  void Frame(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height, u32 fbmsk = 0) {
    R(0x4C, dk::Frame(fbp, fbw, psm, fbmsk));
    R(0x40, dk::Scissor(0, width - 1, 0, height - 1));
    R(0x18, 0);
    R(0x47, 0);
    R(0x4E, 1ull << 32);
  }
  void V(float x, float y, u32 rgba, u32 z = 0) {
    R(0x01, dk::Rgba(rgba & 0xFF, (rgba >> 8) & 0xFF, (rgba >> 16) & 0xFF, rgba >> 24));
    R(0x05, dk::Xyz(x, y, z));
  }
  // A UV vertex (u, v in texels).
  void Uv(float x, float y, float u, float v, u32 rgba = 0x80808080u) {
    R(0x03, static_cast<u64>(u * 16) | static_cast<u64>(v * 16) << 16);
    V(x, y, rgba);
  }
  // An STQ vertex.
  void Stq(float x, float y, float s, float t, float q, u32 rgba = 0x80808080u) {
    u32 sb, tb, qb;
    std::memcpy(&sb, &s, 4), std::memcpy(&tb, &t, 4), std::memcpy(&qb, &q, 4);
    R(0x02, sb | u64{tb} << 32);
    R(0x01, (rgba & 0xFFFFFFFFu) | u64{qb} << 32);
    R(0x05, dk::Xyz(x, y));
  }
  std::vector<Work> Done() const { return {work_}; }

 private:
  Work work_;
};

u64 TestRegister(bool zte, u32 ztst, bool ate = false, u32 atst = 1, u32 aref = 0, u32 afail = 0) {
  return u64{ate} | u64{atst} << 1 | u64{aref} << 4 | u64{afail} << 12 | u64{zte} << 16 | u64{ztst} << 17;
}
u64 Zbuf(u32 zbp, u32 zpsm, bool zmsk = false) { return zbp | u64{zpsm & 15} << 24 | u64{zmsk} << 32; }

// The calls of one operation that satisfy a condition.
template <typename F>
u64 CountIf(const RecordingRenderer& r, Op op, F&& f) {
  u64 n = 0;
  for (const RecordingRenderer::Call& c : r.Calls()) n += c.op == op && f(c);
  return n;
}
u64 Draws(const RecordingRenderer& r) { return r.Count(Op::kDrawTriangles) + r.Count(Op::kDrawTrianglesAgain); }

// With ZO2ZORI_SCENE_STREAMS naming a folder, each scene is also written there as a GS stream
// record ("GSRP1", from zeroed memory) that shows its last frame at its end, for the replay of the
// scenes on the GPU against the software GS (tests/bridge/gpu_stream_pictures.py). Read-backs and
// scale changes have no record and are left out.
void WriteSceneStream(const std::vector<Work>& works) {
  const char* folder = std::getenv("ZO2ZORI_SCENE_STREAMS");
  if (folder == nullptr || folder[0] == '\0') return;
  static int count = 0;
  const std::string path = std::string(folder) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           "_" + std::to_string(count++) + ".gsrp";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite("GSRP1", 1, 5, f);
  const std::vector<u8> memory(gs::kMemoryBytes, 0);
  std::fwrite(memory.data(), 1, memory.size(), f);
  auto record = [&](u8 kind, u32 a, u64 b) {
    std::fputc(kind, f);
    std::fwrite(&a, 4, 1, f);
    std::fwrite(&b, 8, 1, f);
  };
  auto words = [&](u8 path_number, const std::vector<u32>& w) {
    std::fputc('W', f);
    std::fputc(path_number, f);
    const u32 bytes = static_cast<u32>(w.size() * 4);
    std::fwrite(&bytes, 4, 1, f);
    std::fwrite(w.data(), 4, w.size(), f);
  };
  u64 frame = 0, scissor = 0;
  for (const Work& work : works) {
    for (const Action& a : work) {
      if (a.kind == Action::kRegister) {
        record('R', a.reg, a.value);
        if (a.reg == 0x4C) frame = a.value;
        if (a.reg == 0x40) scissor = a.value;
      } else if (a.kind == Action::kImage || a.kind == Action::kGif) {
        std::vector<u32> w;
        const u32 qwords = static_cast<u32>(a.data.size() / 16);
        if (a.kind == Action::kImage) {
          // An IMAGE GIF tag (end of packet) before the transfer's quadwords.
          const u64 tag = u64{qwords & 0x7FFF} | 1ull << 15 | 2ull << 58;
          w = {static_cast<u32>(tag), static_cast<u32>(tag >> 32), 0, 0};
        }
        const size_t at = w.size();
        w.resize(at + a.data.size() / 4);
        std::memcpy(w.data() + at, a.data.data(), a.data.size() / 4 * 4);
        words(a.kind == Action::kImage ? 2 : 3, w);
      }
    }
  }
  // The last frame shown: its buffer, and the scissor's size.
  const u64 fbp = frame & 0x1FF, fbw = (frame >> 16) & 0x3F, psm = (frame >> 24) & 0x1F;
  const u64 x1 = (scissor >> 16) & 0x7FF, y1 = (scissor >> 48) & 0x7FF;
  record('P', 0x12000000, 1);
  record('P', 0x12000070, fbp | fbw << 9 | psm << 15);
  record('P', 0x12000080, x1 << 32 | y1 << 44);
  std::fputc('V', f);
  ASSERT_EQ(std::fclose(f), 0) << path;
}

// The same memory in primary mode; and in shadow mode every buffer drawn agrees with the software
// GS's (to 2 per channel, 8 for the 16-bit colour formats) in at least `agreement` per cent of
// its pixels, or what `buffers` says for that buffer ("bp/bw/psm").
void ExpectSame(const std::vector<Work>& works, const std::function<void(Started&)>& inspect,
                double agreement = 99.5, const std::map<std::string, double>& buffers = {}) {
  WriteSceneStream(works);
  const std::string difference = testing::bridge_kit::RunTwins(works, nullptr, inspect);
  EXPECT_EQ(difference, "");
  const std::string line = testing::bridge_kit::ShadowLine(works);
  const auto agreements = testing::bridge_kit::ShadowAgreements(line);
  EXPECT_FALSE(agreements.empty()) << line;
  for (const auto& [buffer, a] : agreements) {
    const auto it = buffers.find(buffer);
    EXPECT_GE(a, it != buffers.end() ? it->second : agreement) << line;
  }
}

TEST(GpuScenes, EveryPrimitiveType) {
  Script s;
  s.Frame(0, 4, gs::kPsmCt32, 256, 128);
  s.R(0x00, dk::Prim(6));  // a background
  s.V(0, 0, 0xFF204060u);
  s.V(256, 128, 0xFF204060u);
  s.R(0x00, dk::Prim(0));  // points
  s.V(10, 10, 0xFF0000FFu);
  s.V(12, 10, 0xFF00FF00u);
  s.R(0x00, dk::Prim(1));  // lines, across and down, both directions
  s.V(20, 20, 0xFFFF0000u), s.V(60, 20, 0xFF00FFFFu);
  s.V(70, 60, 0xFFFF00FFu), s.V(70, 30, 0xFFFFFF00u);
  s.V(90, 25, 0xFF808080u), s.V(80, 25, 0xFF404040u);
  s.R(0x00, dk::Prim(2));  // a line strip
  s.V(100, 10, 0xFF112233u), s.V(140, 10, 0xFF445566u), s.V(140, 50, 0xFF778899u), s.V(110, 50, 0xFFAABBCCu);
  s.R(0x00, dk::Prim(3, true));  // gouraud and flat triangles
  s.V(10, 70, 0xFF0000FFu), s.V(60, 75, 0xFF00FF00u), s.V(30, 120, 0xFFFF0000u);
  s.R(0x00, dk::Prim(3));
  s.V(70, 70, 0xFF0000FFu), s.V(120, 72, 0xFF00FF00u), s.V(95, 118, 0xFFFF0000u);
  s.R(0x00, dk::Prim(4, true));  // a strip and a fan
  s.V(130, 70, 0xFF102030u), s.V(150, 120, 0xFF405060u), s.V(170, 70, 0xFF708090u), s.V(190, 120, 0xFFA0B0C0u);
  s.R(0x00, dk::Prim(5, true));
  s.V(220, 95, 0xFFFFFFFFu), s.V(200, 70, 0xFF00007Fu), s.V(250, 75, 0xFF007F00u), s.V(245, 120, 0xFF7F0000u);
  s.R(0x00, dk::Prim(6));  // sprites, one a repeat of the other
  s.V(160, 10, 0xFF336699u), s.V(200, 40, 0xFF336699u);
  s.V(160, 10, 0xFF336699u), s.V(200, 40, 0xFF336699u);
  s.R(0x00, 7);  // no primitive: nothing
  s.V(0, 0, 0xFFFFFFFFu), s.V(50, 50, 0xFFFFFFFFu), s.V(0, 50, 0xFFFFFFFFu);
  // The shadow modes draw no points or lines.
  ExpectSame(
      s.Done(),
      [](Started& st) {
        RecordingRenderer& r = *st.recording;
        EXPECT_GE(Draws(r), 14u);
        EXPECT_GE(r.Count(Op::kDrawTrianglesAgain), 1u);  // the repeated sprite, at least
        const auto three = [](const auto& c) { return c.vertices.size() == 3; };
        EXPECT_EQ(CountIf(r, Op::kDrawTriangles, three) + CountIf(r, Op::kDrawTrianglesAgain, three), 2u + 2 + 2);
      },
      99.0);
}

TEST(GpuScenes, AllEightFrameFormats) {
  Script s;
  static constexpr u32 kFormats[] = {gs::kPsmCt32, gs::kPsmCt24, gs::kPsmCt16, gs::kPsmCt16S,
                              gs::kPsmZ32,  gs::kPsmZ24,  gs::kPsmZ16,  gs::kPsmZ16S};
  u32 fbp = 0;
  for (u32 psm : kFormats) {
    s.Frame(fbp, 2, psm, 128, 64);
    s.R(0x00, dk::Prim(6));
    s.V(0, 0, 0x80406080u), s.V(128, 64, 0x80406080u);
    s.R(0x00, dk::Prim(3, true));
    s.V(5, 5, 0xFF0000FFu), s.V(120, 20, 0x4000FF00u), s.V(40, 60, 0x20FF0000u);
    // Blended over what is there, and masked in part.
    s.R(0x42, dk::Alpha(0, 1, 0, 1));
    s.R(0x00, dk::Prim(6, false, false, false, true));
    s.V(60, 10, 0x60FFFFFFu), s.V(110, 50, 0x60FFFFFFu);
    s.R(0x4C, dk::Frame(fbp, 2, psm, 0x00F0000Fu));
    s.R(0x00, dk::Prim(6));
    s.V(10, 40, 0xFFFFFFFFu), s.V(30, 60, 0xFFFFFFFFu);
    s.R(0x42, 0);
    fbp += 8;  // 64 rows of a 16-bit frame, 2 pages across
  }
  // Compared raw, as the comparison takes them, the 16-bit depth formats' words are not
  // the widened colour the GPU holds.
  ExpectSame(
      s.Done(),
      [](Started& st) {
        for (u32 psm : kFormats) {
          EXPECT_GE(CountIf(*st.recording, Op::kDrawTriangles, [psm](const auto& c) { return c.state.psm == psm; }), 4u)
              << "psm " << psm;
        }
      },
      99.5, {{"30/2/32", 0.0}, {"38/2/3A", 0.0}});
}

TEST(GpuScenes, TexturesInAllThirteenFormatsWithCluts) {
  Script s;
  s.Frame(0, 10, gs::kPsmCt32, 640, 160);
  // A 256-entry CLUT in PSMCT32 and one in PSMCT16, CSM1, side by side.
  s.Image(0x3000, 1, gs::kPsmCt32, 0, 0, 16, 16, 7);
  s.Image(0x3040, 1, gs::kPsmCt16, 0, 0, 16, 16, 8);
  struct Case {
    u32 psm;
    u32 clut_psm;  // for the palettized ones
    u32 csa;
    u64 texa;
    u64 clamp;
    u64 tex1;
  };
  constexpr u64 kTexa = 0x40 | 1ull << 15 | 0xC0ull << 32;
  constexpr u64 kRegionClamp = 2 | 2 << 2 | u64{4} << 4 | u64{27} << 14 | u64{2} << 24 | u64{29} << 34;
  constexpr u64 kRegionRepeat = 3 | 3 << 2 | u64{15} << 4 | u64{16} << 14 | u64{7} << 24 | u64{8} << 34;
  constexpr u64 kBilinear = 1 << 5 | 1 << 6;
  // clang-format off
  const Case cases[] = {
      {gs::kPsmCt32, 0, 0, 0x80ull << 32, 0, 0},        {gs::kPsmCt24, 0, 0, kTexa, kRegionClamp, 0},
      {gs::kPsmCt16, 0, 0, kTexa, 0, 0},                {gs::kPsmCt16S, 0, 0, 0x10 | 0x70ull << 32, kRegionRepeat, 0},
      {gs::kPsmZ32, 0, 0, 0, 1 | 1 << 2, kBilinear},   {gs::kPsmZ24, 0, 0, kTexa, 0, 0},
      {gs::kPsmZ16, 0, 0, kTexa, kRegionClamp, 0},     {gs::kPsmZ16S, 0, 0, 0x80ull << 32, 0, 0},
      {gs::kPsmT8, gs::kPsmCt32, 0, 0, kRegionRepeat, kBilinear},
      {gs::kPsmT4, gs::kPsmCt16, 3, kTexa, 0, 0},      {gs::kPsmT8H, gs::kPsmCt32, 0, 0, kRegionClamp, 0},
      {gs::kPsmT4HL, gs::kPsmCt32, 5, 0, 0, 0},        {gs::kPsmT4HH, gs::kPsmCt16, 9, kTexa, kRegionRepeat, 0},
  };
  // clang-format on
  u32 x = 0, y = 0;
  u32 tbp = 0x1000;
  for (const Case& c : cases) {
    s.Image(tbp, 1, c.psm, 0, 0, 32, 32, 100 + c.psm);
    const u64 cbp = c.clut_psm == gs::kPsmCt32 ? 0x3000 : 0x3040;
    const bool palettized = c.psm == gs::kPsmT8 || c.psm == gs::kPsmT4 || c.psm == gs::kPsmT8H ||
                            c.psm == gs::kPsmT4HL || c.psm == gs::kPsmT4HH;
    s.R(0x3B, c.texa);
    s.R(0x08, c.clamp);
    s.R(0x14, c.tex1);
    s.R(0x06, dk::Tex0(tbp, 1, c.psm, 5, 5, 1, 0) |
                  (palettized ? cbp << 37 | u64{c.clut_psm} << 51 | u64{c.csa} << 56 | 1ull << 61 : 0));
    s.R(0x00, dk::Prim(6, false, true, false, false, true));
    s.Uv(static_cast<float>(x), static_cast<float>(y), 0, 0);
    s.Uv(static_cast<float>(x + 48), static_cast<float>(y + 48), 48, 48);
    tbp += 0x40;  // two pages: enough for 32 x 32 of every format
    x += 48;
    if (x + 48 > 640) x = 0, y += 48;
  }
  ExpectSame(s.Done(), [](Started& st) {
    RecordingRenderer& r = *st.recording;
    EXPECT_EQ(r.Count(Op::kTextureFromMemory), 13u);
    EXPECT_GE(CountIf(r, Op::kDrawTriangles, [](const auto& c) { return c.state.textured && !c.state.from_target; }),
              13u);
  });
}

TEST(GpuScenes, Mipmaps) {
  Script s;
  s.Frame(0, 4, gs::kPsmCt32, 256, 128);
  // Three CT32 levels of a 32 x 32 texture, at bases of their own.
  s.Image(0x1000, 1, gs::kPsmCt32, 0, 0, 32, 32, 1);
  s.Image(0x1020, 1, gs::kPsmCt32, 0, 0, 16, 16, 2);
  s.Image(0x1040, 1, gs::kPsmCt32, 0, 0, 8, 8, 3);
  s.R(0x34, 0x1020 | 1ull << 14 | (0x1040ull | 1ull << 14) << 20);
  s.R(0x06, dk::Tex0(0x1000, 1, gs::kPsmCt32, 5, 5, 1, 0));
  // A fixed level (LCM, K 1.0): level 1 over a sprite.
  s.R(0x14, 1 | 2 << 2 | 2 << 6 | 16ull << 32);
  s.R(0x00, dk::Prim(6, false, true));
  s.Stq(0, 0, 0, 0, 1), s.Stq(64, 64, 1, 1, 1);
  // The level from Q (LCM 0), nearest levels, bilinear within them, over a perspective triangle.
  s.R(0x14, 0 | 2 << 2 | 1 << 5 | 5 << 6);
  s.R(0x00, dk::Prim(3, false, true));
  s.Stq(80, 0, 0, 0, 1), s.Stq(250, 10, 0.25f, 0, 0.25f), s.Stq(100, 120, 0, 0.5f, 0.5f);
  // The shadow modes upload level 0 alone.
  ExpectSame(
      s.Done(),
      [](Started& st) {
        EXPECT_EQ(CountIf(*st.recording, Op::kDrawTriangles, [](const auto& c) { return c.state.mip != 0; }), 2u);
        // One texture record for both: TEX1 is not part of its key.
        EXPECT_EQ(CountIf(*st.recording, Op::kTextureFromMemory, [](const auto& c) { return c.decode.levels == 3; }),
                  1u);
      },
      50.0);
}

TEST(GpuScenes, AFrameInsideAContainingTargetWithItsDepthFollowing) {
  Script s;
  // The container and its depth buffer: 256 wide, 128 rows drawn, depth at page 64.
  s.Frame(0, 4, gs::kPsmCt32, 256, 128);
  s.R(0x4E, Zbuf(64, 0));
  s.R(0x47, TestRegister(true, 1));
  s.R(0x00, dk::Prim(6));
  s.V(0, 0, 0xFF102030u, 100), s.V(256, 128, 0xFF102030u, 100);
  // The frame two page rows (64 rows) down inside it, its depth buffer as far down in the other.
  s.R(0x4C, dk::Frame(8, 4, gs::kPsmCt32));
  s.R(0x4E, Zbuf(72, 0));
  s.R(0x47, TestRegister(true, 2));  // GEQUAL
  s.R(0x00, dk::Prim(3, true));
  s.V(0, 0, 0xFF0000FFu, 50), s.V(250, 10, 0xFF00FF00u, 200), s.V(40, 60, 0xFFFF0000u, 150);
  // The shadow modes keep no containing targets: each buffer's GPU copy has only its
  // own draws.
  ExpectSame(
      s.Done(),
      [](Started& st) {
        const u64 moved = CountIf(*st.recording, Op::kDrawTriangles, [](const auto& c) {
          return c.state.fbp == 0 && c.state.zbp == 64 && c.state.depth_test && c.vertices.size() == 3 &&
                 c.vertices[0].y == 64.0f;
        });
        EXPECT_EQ(moved, 1u);
        EXPECT_EQ(st.B().targets.count(bridge::Bridge::Key{8, 4, 0, false}), 0u);
      },
      80.0, {{"8/4/00", 40.0}});
}

TEST(GpuScenes, ATextureSampledFromATargetWithItsRowOffsetAndTheRegionClampShifted) {
  Script s;
  // Target A at page 32, 128 wide, 128 rows of colour.
  s.Frame(32, 2, gs::kPsmCt32, 128, 128);
  s.R(0x00, dk::Prim(3, true));
  s.V(0, 0, 0xFF0000FFu), s.V(128, 0, 0xFF00FF00u), s.V(0, 128, 0xFFFF0000u);
  s.V(128, 0, 0xFF00FF00u), s.V(128, 128, 0xFFFFFFFFu), s.V(0, 128, 0xFFFF0000u);
  // Into B at page 0: a texture two page rows (64 rows) down inside A, rows 0-31 of it by
  // region clamp.
  s.Frame(0, 2, gs::kPsmCt32, 128, 64);
  s.R(0x08, 1 | 2 << 2 | u64{0} << 24 | u64{31} << 34);
  s.R(0x06, dk::Tex0(36 * 32, 2, gs::kPsmCt32, 7, 6, 1, 1));
  s.R(0x00, dk::Prim(6, false, true, false, false, true));
  s.Uv(0, 0, 0, 0), s.Uv(128, 64, 128, 64);
  ExpectSame(s.Done(), [](Started& st) {
    RecordingRenderer& r = *st.recording;
    EXPECT_EQ(CountIf(r, Op::kDrawTriangles, [](const auto& c) {
                return c.state.from_target && c.state.source_fbp == 32 && c.state.minv == 64 && c.state.maxv == 95 &&
                       c.vertices[0].t == 1.0f;
              }),
              1u);
    EXPECT_EQ(r.Count(Op::kTextureFromMemory), 0u);
  });
}

TEST(GpuScenes, DepthDrawnAsColourAndTheDepthView) {
  // The depth buffer over the frame's rows with the depth test ALWAYS: Z32 into the frame target
  // itself, Z16 through the depth view, Z24 through the view when ZO2ZORI_GPU_Z_VIEWS asks.
  struct Case {
    u32 zpsm;
    bool views;
    u32 view_psm;  // 0 when drawn into the frame
    u32 z;         // within the format's range
  };
  for (const Case c : {Case{0, false, 0, 0x12345678u}, Case{2, false, 0x32, 0x1234u}, Case{1, true, 0x31, 0x123456u}}) {
    SCOPED_TRACE(c.zpsm);
    if (c.views) setenv("ZO2ZORI_GPU_Z_VIEWS", "1", 1);
    Script s;
    s.Frame(0, 2, gs::kPsmCt32, 128, 64);
    s.Image(32, 2, gs::kPsmCt32, 0, 0, 128, 32, 5);  // something under the depth words
    s.R(0x4E, Zbuf(1, c.zpsm));
    s.R(0x47, TestRegister(true, 1));
    s.R(0x00, dk::Prim(6));
    s.V(0, 0, 0xFF336699u, c.z), s.V(64, 32, 0xFF336699u, c.z);
    ExpectSame(s.Done(), [&](Started& st) {
      RecordingRenderer& r = *st.recording;
      if (c.view_psm == 0) {
        // Four runs of 32 x 16 pixels, the depth value as colour.
        EXPECT_EQ(CountIf(r, Op::kDrawTriangles, [&](const auto& d) { return d.vertices[0].rgba == c.z; }), 4u);
      } else {
        EXPECT_EQ(CountIf(r, Op::kDrawTriangles,
                          [&](const auto& d) { return d.state.psm == c.view_psm && d.state.fbp == 1; }),
                  1u);
      }
      EXPECT_EQ(CountIf(r, Op::kDrawTriangles, [](const auto& d) { return d.state.depth_test != 0; }), 0u);
    });
    unsetenv("ZO2ZORI_GPU_Z_VIEWS");
  }
}

}  // namespace
}  // namespace zo2zori
