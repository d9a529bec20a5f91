// The GS draw shaders and their texture sampling on the driver, through the shader rig (the
// renderer's real pipelines, layout and push blocks): tables computed by hand from the GS's
// formulas for the texture functions, fog, the alpha test with its fail modes, PABE, the
// destination alpha test, 16-bit targets and the source-side blend modes, the shader blend, the
// logic outputs, the vertex stage's edge reach, the depth encoding, the wrap modes, bilinear
// weights in sixteenths, the mip level choice from K, L and LCM, texel expansion and the CLUT,
// and an upscaled target's texels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/renderer/shader_rig.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::GpuTest;
using testing::RigDraw;
using testing::RigTexture;
using testing::ShaderRig;

constexpr u32 Rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }

std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", v);
  return text;
}

class GsShadersTest : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (g_vk_path == VkPath::Vulkan11Passes) GTEST_SKIP() << "the rig draws with dynamic rendering";
    std::string error;
    renderer_ = CreateGsRenderer(Gpu(), &error);
    ASSERT_NE(renderer_, nullptr) << error;
  }
  void TearDown() override {
    rig_.reset();
    renderer_.reset();
    GpuTest::TearDown();
  }
  ShaderRig& Rig(u32 width, u32 height) {
    rig_ = std::make_unique<ShaderRig>(dynamic_cast<VulkanGsRenderer&>(*renderer_), width, height);
    return *rig_;
  }
  // A one-pixel draw at (x, y).
  static RigDraw At(RigDraw d, i32 x, i32 y = 0) {
    d.x = x;
    d.y = y;
    d.w = 1;
    d.h = 1;
    return d;
  }
  // A draw sampling the texture at GS texel position (u, v) everywhere (texel centres are at .5).
  static RigDraw Sampling(const RigTexture& tex, float u, float v, u32 tw, u32 th) {
    RigDraw d;
    d.texture = &tex;
    d.params.textured = 1;
    d.params.tfx = 1;  // DECAL: the texel itself
    d.params.tcc = 1;
    d.params.tw = tw;
    d.params.th = th;
    d.params.image_size = tex.width | tex.height << 16;
    d.s0 = u / float(tw);
    d.t0 = v / float(th);
    return d;
  }

  std::unique_ptr<GsRenderer> renderer_;
  std::unique_ptr<ShaderRig> rig_;
};

// ---- the pixel pipeline ----

TEST_F(GsShadersTest, TextureFunctionsInEightBitArithmetic) {
  ShaderRig& rig = Rig(16, 1);
  const u32 texel = Rgba(128, 200, 255, 64);
  const RigTexture& tex = rig.MakeTexture(1, 1, {texel});
  const RigTexture& white = rig.MakeTexture(1, 1, {0xFFFFFFFFu});
  struct Row {
    u32 tfx, tcc, vertex;
    const RigTexture* texture;
    u32 expected;
  } rows[] = {
      // v = (64, 32, 16, 20): product = floor(t x v / 128) = (64, 50, 31)
      {0, 1, Rgba(64, 32, 16, 20), &tex, Rgba(64, 50, 31, 10)},    // MODULATE: a = floor(64 x 20 / 128)
      {0, 0, Rgba(64, 32, 16, 20), &tex, Rgba(64, 50, 31, 20)},
      {1, 1, Rgba(64, 32, 16, 20), &tex, Rgba(128, 200, 255, 64)},  // DECAL
      {1, 0, Rgba(64, 32, 16, 20), &tex, Rgba(128, 200, 255, 20)},
      {2, 1, Rgba(64, 32, 16, 20), &tex, Rgba(84, 70, 51, 84)},     // HIGHLIGHT: + v.a, a = t.a + v.a
      {2, 0, Rgba(64, 32, 16, 20), &tex, Rgba(84, 70, 51, 20)},
      {3, 1, Rgba(64, 32, 16, 20), &tex, Rgba(84, 70, 51, 64)},     // HIGHLIGHT2
      {3, 0, Rgba(64, 32, 16, 20), &tex, Rgba(84, 70, 51, 20)},
      {0, 1, Rgba(128, 128, 128, 128), &tex, Rgba(128, 200, 255, 64)},  // 128 is 1.0
      {0, 1, Rgba(255, 255, 255, 255), &white, Rgba(255, 255, 255, 255)},  // floor(255 x 255 / 128) = 508: cut
      {2, 1, Rgba(255, 255, 255, 200), &white, Rgba(255, 255, 255, 255)},  // HIGHLIGHT above 255: cut
      {2, 1, Rgba(10, 20, 30, 100), &tex, Rgba(110, 131, 159, 164)},
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    RigDraw d = Sampling(*rows[i].texture, 0.5f, 0.5f, 1, 1);
    d.params.tfx = rows[i].tfx;
    d.params.tcc = rows[i].tcc;
    d.rgba = rows[i].vertex;
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  const std::vector<u32> out = rig.Run(draws);
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(Hex(out[i]), Hex(rows[i].expected)) << "tfx " << rows[i].tfx << " tcc " << rows[i].tcc;
  }
  // The same draws on a pipeline without fog, alpha test, PABE, logic outputs and 16-bit
  // handling (their feature bits off): the same pixels.
  for (RigDraw& d : draws) d.key = (0x80u | 0x100u | 0x200u | 0x400u | 0x800u) << 16;
  EXPECT_EQ(rig.Run(draws), out);
}

TEST_F(GsShadersTest, FogMixesTowardsTheFogColourInSixteenths) {
  ShaderRig& rig = Rig(8, 1);
  const struct {
    u32 colour;
    u8 fog;
    u32 fogcol;
    u32 expected;
  } rows[] = {
      {Rgba(255, 255, 255, 7), 255, 0, Rgba(254, 254, 254, 7)},            // floor(255 x 255 / 256)
      {Rgba(0, 0, 0, 0), 0, Rgba(10, 100, 255, 0), Rgba(9, 99, 254, 0)},   // floor(F x 255 / 256)
      {Rgba(200, 50, 0, 9), 128, Rgba(0, 100, 255, 0), Rgba(100, 74, 126, 9)},
      {Rgba(1, 2, 3, 4), 1, Rgba(255, 255, 255, 0), Rgba(253, 253, 253, 4)},
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    RigDraw d;
    d.rgba = rows[i].colour;
    d.fog = rows[i].fog;
    d.params.fge = 1;
    d.params.fogcol = rows[i].fogcol;
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  RigDraw off = At(RigDraw{}, 4);
  off.rgba = Rgba(255, 255, 255, 7);
  off.fog = 0;  // fog off: the coefficient does nothing
  draws.push_back(off);
  const std::vector<u32> out = rig.Run(draws);
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(Hex(out[i]), Hex(rows[i].expected)) << i;
  EXPECT_EQ(Hex(out[4]), Hex(Rgba(255, 255, 255, 7)));
}

TEST_F(GsShadersTest, AlphaTestMethodsAgainstTheFailModes) {
  // 8 methods x 3 alphas around AREF 100 x 3 fail modes, one pixel each.
  ShaderRig& rig = Rig(24, 3);
  const u32 before = Rgba(1, 2, 3, 4);
  const u32 alphas[3] = {99, 100, 101};
  const auto passes = [](u32 atst, u32 a) {
    switch (atst) {
      case 0: return false;
      case 1: return true;
      case 2: return a < 100;
      case 3: return a <= 100;
      case 4: return a == 100;
      case 5: return a >= 100;
      case 6: return a > 100;
      default: return a != 100;
    }
  };
  std::vector<RigDraw> draws;
  for (u32 afail = 0; afail < 3; ++afail) {
    for (u32 atst = 0; atst < 8; ++atst) {
      for (u32 k = 0; k < 3; ++k) {
        RigDraw d;
        d.rgba = Rgba(50, 60, 70, alphas[k]);
        d.params.atst = atst;
        d.params.aref = 100;
        d.params.afail = afail;
        draws.push_back(At(d, static_cast<i32>(atst * 3 + k), static_cast<i32>(afail)));
      }
    }
  }
  const std::vector<u32> out = rig.Run(draws, std::vector<u32>(72, before));
  for (u32 afail = 0; afail < 3; ++afail) {
    for (u32 atst = 0; atst < 8; ++atst) {
      for (u32 k = 0; k < 3; ++k) {
        const bool pass = passes(atst, alphas[k]);
        const bool kept = afail == 2 || (afail == 0 ? pass : !pass);
        EXPECT_EQ(Hex(out[afail * 24 + atst * 3 + k]), Hex(kept ? Rgba(50, 60, 70, alphas[k]) : before))
            << "atst " << atst << " afail " << afail << " alpha " << alphas[k];
      }
    }
  }
}

TEST_F(GsShadersTest, PabeSplitsAtAlpha128AndSixteenBitTargetsQuantise) {
  ShaderRig& rig = Rig(16, 1);
  const u32 before = Rgba(9, 9, 9, 9);
  // A, B, C, D codes of the blend word: 0 source, 1 destination, 2 zero (C: 0 As, 1 Ad, 2 FIX).
  const auto ops = [](u32 a, u32 b, u32 c, u32 d) { return a | b << 2 | c << 4 | d << 6; };
  const struct {
    u32 colour, pabe, blend_ops, fix, expected;
  } rows[] = {
      {Rgba(10, 20, 30, 127), 1, 0, 128, before},                  // PABE 1 keeps alpha >= 128
      {Rgba(10, 20, 30, 128), 1, 0, 128, Rgba(10, 20, 30, 128)},
      {Rgba(10, 20, 30, 127), 2, 0, 128, Rgba(10, 20, 30, 127)},   // PABE 2 keeps alpha < 128
      {Rgba(10, 20, 30, 128), 2, 0, 128, before},
      {Rgba(255, 7, 8, 13), 0, 1u << 16, 128, Rgba(248, 0, 8, 13)},   // a 16-bit target: floor(c / 8) x 8
      {Rgba(200, 100, 9, 64), 0, ops(0, 2, 0, 2) | 1u << 17, 128, Rgba(100, 50, 4, 64)},  // way 1: clamp
      {Rgba(200, 100, 9, 64), 0, ops(0, 2, 0, 2) | 2u << 17, 128, Rgba(96, 48, 0, 64)},   // way 2: down to 8
      {Rgba(200, 100, 9, 64), 0, ops(2, 0, 2, 2) | 3u << 17, 128, Rgba(200, 104, 16, 64)},  // way 3: -s up to 8
      {Rgba(200, 100, 9, 64), 0, ops(0, 2, 2, 2) | 1u << 17, 64, Rgba(100, 50, 4, 64)},   // C = FIX
      {Rgba(200, 100, 9, 64), 0, ops(0, 2, 0, 0) | 1u << 17, 128, Rgba(255, 150, 13, 64)},  // + Cs, clamped
      {Rgba(200, 100, 9, 64), 2, ops(0, 2, 0, 2) | 1u << 17, 128, Rgba(200, 100, 9, 64)},  // PABE 2: no way
      {Rgba(200, 100, 9, 64), 0, ops(0, 2, 0, 2) | 2u << 17 | 1u << 16, 128, Rgba(96, 48, 0, 64)},
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    RigDraw d;
    d.rgba = rows[i].colour;
    d.params.pabe = rows[i].pabe;
    d.params.blend_ops = rows[i].blend_ops;
    d.params.fix = rows[i].fix;
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  const std::vector<u32> out = rig.Run(draws, std::vector<u32>(16, before));
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(Hex(out[i]), Hex(rows[i].expected)) << "row " << i;
}

TEST_F(GsShadersTest, TheShaderBlendIsTheGsEquationAgainstTheDestination) {
  ShaderRig& rig = Rig(16, 1);
  const u32 cd = Rgba(100, 100, 100, 200);
  std::vector<u32> initial(16, cd);
  initial[7] = Rgba(255, 7, 12, 200);  // for the 16-bit row
  const RigTexture& destination = rig.MakeTexture(16, 1, initial);
  const auto ops = [](u32 a, u32 b, u32 c, u32 d) { return a | b << 2 | c << 4 | d << 6; };
  const u32 cs = Rgba(200, 50, 10, 64);
  const struct {
    u32 blend_ops, logic, keep, expected;
  } rows[] = {
      {ops(0, 1, 0, 1), 0, 0, Rgba(150, 75, 55, 64)},    // (Cs - Cd) x As + Cd
      {ops(1, 0, 1, 0), 0, 0, Rgba(43, 128, 150, 64)},   // (Cd - Cs) x Ad + Cs: floor(-156.25) = -157
      {ops(0, 2, 2, 1), 0, 0, Rgba(150, 112, 102, 64)},  // Cs x FIX(32) + Cd
      {ops(2, 0, 0, 1), 0, 0, Rgba(0, 75, 95, 64)},      // -Cs x As + Cd
      {ops(0, 2, 1, 1), 0, 0, Rgba(255, 178, 115, 64)},  // Cs x Ad + Cd, clamped
      {ops(2, 2, 0, 0), 0, 0, Rgba(200, 50, 10, 64)},    // just Cs
      {ops(0, 1, 0, 1), 0, 0xFF000000u, Rgba(150, 75, 55, 200)},  // the kept byte from the destination
      {ops(0, 1, 0, 1) | 1u << 16, 0, 0, Rgba(224, 24, 8, 64)},    // 16-bit: Cd (255, 7, 12) to (248, 0, 8)
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    RigDraw d;
    d.key = kKeyShaderBlend;
    d.rgba = cs;
    d.params.fix = 32;
    d.params.blend_ops = rows[i].blend_ops;
    d.params.logic = rows[i].logic;
    d.params.keep = rows[i].keep;
    d.set2 = &destination;
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  const std::vector<u32> out = rig.Run(draws, initial);
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(Hex(out[i]), Hex(rows[i].expected)) << "row " << i;
}

TEST_F(GsShadersTest, LogicOutputsCarryTheKeptBits) {
  ShaderRig& rig = Rig(4, 1);
  std::vector<RigDraw> draws;
  RigDraw d;
  d.rgba = Rgba(10, 20, 30, 40);
  d.params.logic = 1;
  d.params.keep = 0x12345678u;
  draws.push_back(At(d, 0));
  d.params.logic = 2;
  d.params.keep = 0xFF000000u;
  draws.push_back(At(d, 1));
  d.params.keep = 0x00F0F00Fu;
  draws.push_back(At(d, 2));
  const std::vector<u32> out = rig.Run(draws);
  EXPECT_EQ(Hex(out[0]), "12345678");
  EXPECT_EQ(Hex(out[1]), Hex(Rgba(10, 20, 30, 0)));
  EXPECT_EQ(Hex(out[2]), "280E0400");  // 0x281E140A without the kept bits
}

TEST_F(GsShadersTest, TheDestinationAlphaTestMarksStencilBitZero) {
  ShaderRig& rig = Rig(4, 1);
  const RigTexture& target = rig.MakeTexture(4, 1, {Rgba(1, 1, 1, 0), Rgba(1, 1, 1, 127), Rgba(1, 1, 1, 128),
                                                    Rgba(1, 1, 1, 255)});
  for (u32 datm = 0; datm < 2; ++datm) {
    RigDraw d;
    d.date = true;
    d.texture = &target;
    d.params.textured = datm;  // DATM, at byte 16
    std::vector<u8> stencil;
    rig.Run({d}, {}, nullptr, &stencil);
    const std::vector<u8> expected = datm == 0 ? std::vector<u8>{1, 1, 0, 0} : std::vector<u8>{0, 0, 1, 1};
    EXPECT_EQ(stencil, expected) << "DATM " << datm;
  }
}

TEST_F(GsShadersTest, GsDepthsBecomeFloatDepthsExactlyAtTheRangesEdges) {
  ShaderRig& rig = Rig(8, 1);
  const struct {
    u32 z;
    float depth;
  } rows[] = {
      {0, 0.0f},
      {1, std::ldexp(1.0f, -33)},
      {0x00FFFFFFu, std::ldexp(16777215.0f, -33)},
      {0xFF800000u, 0.4990234375f},
      {0xFF800001u, 0.4990234375f + std::ldexp(1.0f, -24)},
      {0xFFFFFFFFu, 0.4990234375f + std::ldexp(8388607.0f, -24)},
      {0x00000100u, std::ldexp(1.0f, -25)},
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    RigDraw d;
    d.z = rows[i].z;
    d.write_depth = true;
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  std::vector<float> depth;
  rig.Run(draws, {}, &depth);
  for (size_t i = 0; i < std::size(rows); ++i) {
    u32 got, want;
    std::memcpy(&got, &depth[i], 4);
    std::memcpy(&want, &rows[i].depth, 4);
    EXPECT_EQ(Hex(got), Hex(want)) << "z " << Hex(rows[i].z) << ": " << depth[i];
  }
}

// The triangle (0, 0), (8, 1), (1, 8): its edges from the corner slope away from row 0 and
// column 0, so at edge 0 they leave both empty (the corner pixel's centre is the vertex, on the
// edge to (8, 1), which the fill rule leaves out). With edge 1 the corner
// vertex moves to (-1, -1), and the edge to (8, 1) passes below row 0's pixel centres up to x = 3
// (y = -1 + 2 (x + 1) / 9); the edge to (1, 8) likewise right of column 0's up to y = 3. The
// other two vertices lie inside the target and stay where they are.
TEST_F(GsShadersTest, TheEdgeReachPushesVerticesOnTheTopAndLeftEdgesOut) {
  ShaderRig& rig = Rig(8, 8);
  const u32 colour = Rgba(10, 20, 30, 40);
  for (const float edge : {0.0f, 1.0f}) {
    RigDraw d;
    d.rgba = colour;
    d.placed = true;
    d.corners[1][0] = 8;
    d.corners[1][1] = 1;
    d.corners[2][0] = 1;
    d.corners[2][1] = 8;
    d.edge = edge;
    const std::vector<u32> out = rig.Run({d});
    std::string row, column;
    for (u32 i = 0; i < 8; ++i) {
      row += out[i] == colour ? '#' : '.';
      column += out[i * 8] == colour ? '#' : '.';
    }
    const std::string expected = edge == 0 ? "........" : "####....";
    EXPECT_EQ(row, expected) << "row 0 at edge " << edge;
    EXPECT_EQ(column, expected) << "column 0 at edge " << edge;
    // Inside the target, away from the moved vertex, the same pixels either way.
    EXPECT_EQ(out[2 * 8 + 2], colour);
    EXPECT_NE(out[7 * 8 + 7], colour);
  }
}

// ---- texture sampling ----

TEST_F(GsShadersTest, WrapModesMapColumnsAndRows) {
  ShaderRig& rig = Rig(32, 1);
  std::vector<u32> row(64), column(64);
  for (u32 i = 0; i < 64; ++i) row[i] = column[i] = Rgba(i, 255 - i, i ^ 0x55, 255);
  const RigTexture& wide = rig.MakeTexture(64, 1, row);
  const RigTexture& tall = rig.MakeTexture(1, 64, column);
  const struct {
    bool vertical;
    u32 mode, lo, hi;
    int at;
    u32 expected;
  } rows[] = {
      {false, 0, 0, 0, -1, 63},   {false, 0, 0, 0, 64, 0},      {false, 0, 0, 0, 65, 1},
      {false, 0, 0, 0, -64, 0},   {false, 0, 0, 0, 130, 2},     {false, 1, 0, 0, -3, 0},
      {false, 1, 0, 0, 70, 63},   {false, 1, 0, 0, 31, 31},     {false, 2, 10, 20, 5, 10},
      {false, 2, 10, 20, 25, 20}, {false, 2, 10, 20, 15, 15},   {false, 3, 0x3F0, 5, 12, 5},
      {false, 3, 0x3F0, 5, 20, 21}, {false, 3, 0x3F0, 5, 40, 37}, {false, 3, 0x30, 0x0A, 63, 0x3A},
      {true, 0, 0, 0, -1, 63},    {true, 3, 0x3F0, 5, 12, 5},   {true, 2, 10, 20, 63, 20},
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& r = rows[i];
    RigDraw d = r.vertical ? Sampling(tall, 0.5f, r.at + 0.5f, 1, 64) : Sampling(wide, r.at + 0.5f, 0.5f, 64, 1);
    if (r.vertical) {
      d.params.wmt = r.mode;
      d.params.minv = r.lo;
      d.params.maxv = r.hi;
    } else {
      d.params.wms = r.mode;
      d.params.minu = r.lo;
      d.params.maxu = r.hi;
    }
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  const std::vector<u32> out = rig.Run(draws);
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(out[i] & 0xFF, rows[i].expected) << (rows[i].vertical ? "v " : "u ") << rows[i].at << " mode "
                                               << rows[i].mode;
    EXPECT_EQ(out[i], row[rows[i].expected]);
  }
}

TEST_F(GsShadersTest, TheRangeClampKeepsAnUpscaledQuadOnItsOwnTexels) {
  ShaderRig& rig = Rig(8, 1);
  std::vector<u32> row(64);
  for (u32 i = 0; i < 64; ++i) row[i] = Rgba(i, 0, 0, 255);
  const RigTexture& wide = rig.MakeTexture(64, 1, row);
  const struct {
    float u;
    u32 snap;
    float lo, hi;
    u32 expected;
  } rows[] = {
      {40.5f, 2, 0.25f, 0.5f, 32},  // clamped to hi x 64
      {5.5f, 2, 0.25f, 0.5f, 16},   // clamped to lo x 64
      {20.5f, 2, 0.25f, 0.5f, 20},  // inside: as it is
      {40.5f, 1, 0.25f, 0.5f, 40},  // not upscaled: no clamp
      {-3.5f, 2, -1.0f, 0.5f, 60},  // a range beyond [0, 1]: REPEAT wraps after the clamp
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    RigDraw d = Sampling(wide, rows[i].u, 0.5f, 64, 1);
    d.params.blend_ops = rows[i].snap << 8;
    d.range[0] = rows[i].lo;
    d.range[1] = 0.0f;
    d.range[2] = rows[i].hi;
    d.range[3] = 1.0f;
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  const std::vector<u32> out = rig.Run(draws);
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(out[i] & 0xFF, rows[i].expected) << "row " << i;
}

TEST_F(GsShadersTest, BilinearWeightsAreSixteenthsFlooredPerStep) {
  ShaderRig& rig = Rig(16, 3);
  const u32 a = Rgba(0, 200, 17, 255), b = Rgba(255, 13, 18, 0);
  const RigTexture& across = rig.MakeTexture(2, 2, {a, b, a, b});
  const RigTexture& down = rig.MakeTexture(2, 2, {a, a, b, b});
  const auto lerp = [](u32 from, u32 to, int k) {
    u32 out = 0;
    for (int c = 0; c < 4; ++c) {
      const int x = int(from >> (8 * c) & 255), y = int(to >> (8 * c) & 255);
      const int d = y - x;
      const int step = d * k >= 0 ? d * k / 16 : -((-d * k + 15) / 16);  // floor(d k / 16)
      out |= u32(x + step) << (8 * c);
    }
    return out;
  };
  std::vector<RigDraw> draws;
  for (int k = 0; k < 16; ++k) {
    // Across columns 0 and 1 (one gather); down rows 0 and 1; across the REPEAT wrap from column 1
    // to column 0 (four fetches).
    RigDraw d = Sampling(across, 0.5f + k / 16.0f, 0.5f, 2, 2);
    d.params.bilinear = 1;
    d.params.wms = d.params.wmt = 1;
    draws.push_back(At(d, k, 0));
    d = Sampling(down, 0.5f, 0.5f + k / 16.0f, 2, 2);
    d.params.bilinear = 1;
    d.params.wms = d.params.wmt = 1;
    draws.push_back(At(d, k, 1));
    d = Sampling(across, 1.5f + k / 16.0f, 0.5f, 2, 2);
    d.params.bilinear = 1;
    d.params.wms = 0;
    d.params.wmt = 1;
    draws.push_back(At(d, k, 2));
  }
  const std::vector<u32> out = rig.Run(draws);
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(Hex(out[k]), Hex(lerp(a, b, k))) << "across, " << k << "/16";
    EXPECT_EQ(Hex(out[16 + k]), Hex(lerp(a, b, k))) << "down, " << k << "/16";
    EXPECT_EQ(Hex(out[32 + k]), Hex(lerp(b, a, k))) << "over the wrap, " << k << "/16";
  }
}

TEST_F(GsShadersTest, MipLevelsComeFromKLAndLcm) {
  ShaderRig& rig = Rig(16, 1);
  // An 8 x 8 texture with levels 1-3 stacked below it; every texel of level n is 10 (n + 1).
  std::vector<u32> stacked(8 * 15, 0);
  int row = 0;
  for (int n = 0; n < 4; ++n) {
    const int size = 8 >> n;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) stacked[(row + y) * 8 + x] = Rgba(10 * (n + 1), 0, 0, 255);
    }
    row += size;
  }
  const RigTexture& tex = rig.MakeTexture(8, 15, stacked);
  // bilinear word: bit 1 mipmapped, MXL 2-4, MMIN 5-7, MMAG 8, LCM 9, L 10-11, K 16-27.
  const auto word = [](u32 mmin, bool lcm, u32 l, int k) {
    return 2u | 3u << 2 | mmin << 5 | (lcm ? 1u << 9 : 0u) | l << 10 | (u32(k) & 0xFFF) << 16;
  };
  const struct {
    u32 bilinear;
    float q;
    u32 expected;  // red
  } rows[] = {
      {word(4, true, 0, 0), 1, 10},     // lod 0: level 0
      {word(4, true, 0, -16), 1, 10},   // below 0: level 0
      {word(4, true, 0, 16), 1, 20},    // lod 1, nearest level
      {word(2, true, 0, 24), 1, 30},    // lod 1.5 rounds to 2
      {word(3, true, 0, 20), 1, 23},    // lod 1.25 between levels 1 and 2: floor(20 + 10 x 0.25 + 0.5)
      {word(5, true, 0, 8), 1, 15},     // lod 0.5 between 0 and 1: floor(10 + 5 + 0.5)
      {word(3, true, 0, 64), 1, 40},    // lod 4 limited to MXL 3
      {word(2, false, 0, 0), 0.5f, 20},  // lod = K - log2(q) x 2^L = 1
      {word(2, false, 1, 0), 0.5f, 30},  // L 1: 2
      {word(2, false, 0, 0), 0.25f, 30},
      {word(2, false, 0, 0), 2.0f, 10},  // lod -1
      {word(2, false, 0, -16), 0.25f, 20},
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    RigDraw d = Sampling(tex, 4.0f, 4.0f, 8, 8);
    d.params.bilinear = rows[i].bilinear;
    d.q = rows[i].q;
    d.s0 *= rows[i].q;
    d.t0 *= rows[i].q;
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  const std::vector<u32> out = rig.Run(draws);
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(out[i] & 0xFF, rows[i].expected) << "row " << i;
}

TEST_F(GsShadersTest, TexelsExpandByTheirFormatAndIndexTheClut) {
  ShaderRig& rig = Rig(16, 1);
  std::vector<u32> clut(256);
  for (u32 i = 0; i < 256; ++i) clut[i] = Rgba(i, 255 - i, i / 2, (i * 7) & 255);
  rig.SetClut(clut);
  const RigTexture& tex = rig.MakeTexture(8, 1, {Rgba(0, 0, 0, 0), Rgba(0, 1, 0, 0), Rgba(0x0F, 0x17, 0xFF, 0x80),
                                                 Rgba(0x07, 0x07, 0x07, 0x00), Rgba(9, 9, 9, 0x2A), Rgba(0, 0, 0, 255),
                                                 Rgba(0x20, 0x30, 0x40, 0x7F), 0});
  const u32 texa = 0x11 | 0x99 << 8;  // TA0 0x11, TA1 0x99
  const struct {
    u32 format, texa;
    int column;
    u32 expected;
  } rows[] = {
      {1, texa | 1u << 16, 0, Rgba(0, 0, 0, 0)},            // 24-bit black with AEM: alpha 0
      {1, texa, 0, Rgba(0, 0, 0, 0x11)},                    // without AEM: TA0
      {1, texa | 1u << 16, 1, Rgba(0, 1, 0, 0x11)},         // not black: TA0
      {2, texa, 2, Rgba(0x08, 0x10, 0xF8, 0x99)},           // 16-bit, alpha bit: TA1, colours to 5 bits
      {2, texa | 1u << 16, 3, Rgba(0, 0, 0, 0)},            // quantised black with AEM: 0
      {2, texa, 3, Rgba(0, 0, 0, 0x11)},                    // ... without AEM: TA0
      {2, texa, 6, Rgba(0x20, 0x30, 0x40, 0x11)},           // alpha 0x7F: no bit
      {4, texa, 4, clut[0x2A]},                             // 8-bit index in alpha: CLUT entry
      {4, texa, 5, clut[255]},
      {0, texa | 1u << 16, 0, Rgba(0, 0, 0, 0)},            // 32-bit: as read
      {3, texa, 6, Rgba(0x20, 0x30, 0x40, 0x7F)},           // decoded: as read
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    RigDraw d = Sampling(tex, rows[i].column + 0.5f, 0.5f, 8, 1);
    d.params.tex_format = rows[i].format;
    d.params.texa = rows[i].texa;
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  const std::vector<u32> out = rig.Run(draws);
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(Hex(out[i]), Hex(rows[i].expected)) << "row " << i;
}

TEST_F(GsShadersTest, AnUpscaledTargetIsReadAtItsOwnResolutionOrAtTexelCentres) {
  ShaderRig& rig = Rig(8, 1);
  // A 4 x 4 GS texture held at scale 2: image column c has red c.
  std::vector<u32> image(8 * 8);
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 0; x < 8; ++x) image[y * 8 + x] = Rgba(x, y, 0, 255);
  }
  const RigTexture& tex = rig.MakeTexture(8, 8, image);
  const struct {
    u32 wms;
    float u;
    u32 expected_column;
  } rows[] = {
      {1, 1.25f, 2},  // CLAMP, fine: uv x 2 = 2.5
      {1, 1.75f, 3},  // 3.5
      {3, 1.25f, 3},  // REGION_REPEAT: texel 1's centre sample, 2 x 1 + 1
      {3, 2.9f, 5},
  };
  std::vector<RigDraw> draws;
  for (size_t i = 0; i < std::size(rows); ++i) {
    RigDraw d = Sampling(tex, rows[i].u, 0.5f, 4, 4);
    d.params.scale = 2;
    d.params.wms = rows[i].wms;
    d.params.wmt = 1;
    d.params.minu = 0x3FF;  // REGION_REPEAT mask: all bits, no fixed bits
    d.params.maxu = 0;
    draws.push_back(At(d, static_cast<i32>(i)));
  }
  const std::vector<u32> out = rig.Run(draws);
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(out[i] & 0xFF, rows[i].expected_column) << "row " << i;
}

}  // namespace
}  // namespace ps2gpu
