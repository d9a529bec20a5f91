// The pixel pipeline, one table per stage: the alpha test and its fail modes, the destination
// alpha test, the depth test, blending over every selector with COLCLAMP on and off, the
// texture functions, fog, FBA, FBMSK, 16-bit frames and PABE; and texturing: wrap modes, CLUT
// indices, mipmap levels and the mip mode word, the level of detail, bilinear sixteenths, the mix
// of two levels and ZO2ZORI_NO_MIPMAPS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/gs/gs_draw.h"
#include "tests/gs/draw_kit.h"

namespace zo2zori {
namespace {

using namespace testing::draw_kit;

constexpr u32 kDepthBase = 8 * 32;  // the depth buffer at page 8 (blocks)

// The set-up of context 1 after these register writes over a CT32 frame at page 0 (64 wide),
// a scissor of 64 x 32 and a Z32 depth buffer at page 8.
gs::Gs::Setup SetupAfter(std::initializer_list<std::pair<u32, u64>> writes, u64 prim = Prim(6)) {
  Regs({{0x4C, Frame(0, 1)}, {0x40, Scissor(0, 63, 0, 31)}, {0x4E, 8}, {0x47, 0}, {0x00, prim}});
  Regs(writes);
  G().Prepare();
  return *G().setup;
}

u32 FramePx(u32 x = 1, u32 y = 1, u32 psm = 0) { return G().memory.Read(0, 1, x, y, psm); }
u32 DepthPx(u32 x = 1, u32 y = 1, u32 psm = 48) { return G().memory.Read(kDepthBase, 1, x, y, psm); }

void Plot(const gs::Gs::Setup& s, u32 colour, u32 z = 0x99, u8 fog = 0) {
  G().Plot(s, 1, 1, z, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, colour >> 24, 0, 0, false, fog, 1);
}

TEST(GsPipeline, TheAlphaTestAndWhatEachFailModeWrites) {
  // Passes for alpha 0x3F, 0x40, 0x41 against AREF 0x40, by ATST.
  const char* passes[8] = {"---", "+++", "+--", "++-", "-+-", "-++", "--+", "+-+"};
  const u32 alphas[3] = {0x3F, 0x40, 0x41};
  for (u32 atst = 0; atst < 8; ++atst) {
    for (u32 afail = 0; afail < 4; ++afail) {
      for (int i = 0; i < 3; ++i) {
        testing::ResetRuntime();
        const auto s = SetupAfter({{0x47, 1 | atst << 1 | 0x40 << 4 | afail << 12 | 1u << 16 | 1u << 17}});
        G().memory.Write(0, 1, 1, 1, 0, 0x11223344);
        G().memory.Write(kDepthBase, 1, 1, 1, 48, 0x55);
        const u32 colour = 0x00CCBBAA | alphas[i] << 24;
        Plot(s, colour);
        const bool pass = passes[atst][i] == '+';
        u32 frame = 0x11223344, depth = 0x55;
        if (pass || afail == 1) frame = colour;   // FB_ONLY: colour and alpha, no depth
        if (pass || afail == 2) depth = 0x99;     // ZB_ONLY: depth only
        if (!pass && afail == 3) frame = 0x11CCBBAA;  // RGB_ONLY: the destination keeps its alpha
        const std::string what = "ATST " + std::to_string(atst) + " AFAIL " + std::to_string(afail) + " alpha " +
                                 std::to_string(alphas[i]);
        EXPECT_EQ(FramePx(), frame) << what;
        EXPECT_EQ(DepthPx(), depth) << what;
      }
    }
  }
}

TEST(GsPipeline, TheDestinationAlphaTest) {
  struct Case {
    u32 psm, stored, datm;
    bool drawn;
  };
  const Case cases[] = {
      {0, 0x80000000, 1, true},  {0, 0x80000000, 0, false}, {0, 0x7FFFFFFF, 0, true},
      {0, 0x7FFFFFFF, 1, false}, {2, 0x8000, 1, true},      {2, 0x7FFF, 1, false},
      {10, 0x0000, 0, true},     {1, 0x000000, 1, true},    {1, 0x123456, 0, true},  // CT24: no test
  };
  for (const Case& c : cases) {
    testing::ResetRuntime();
    const auto s = SetupAfter({{0x4C, Frame(0, 1, c.psm)}, {0x47, 1u << 14 | c.datm << 15}});
    G().memory.Write(0, 1, 1, 1, c.psm, c.stored);
    Plot(s, 0x80FFFFFF);
    EXPECT_EQ(FramePx(1, 1, c.psm) != c.stored, c.drawn)
        << "psm " << c.psm << " stored " << c.stored << " datm " << c.datm;
  }
}

TEST(GsPipeline, TheDepthTestAndDepthWrites) {
  struct Case {
    const char* what;
    u64 test, zbuf;
    u32 z;
    bool drawn;
    u32 depth;  // stored afterwards
  };
  const u64 zte = 1u << 16;
  const Case cases[] = {
      {"NEVER", zte | 0u << 17, 8, 0x200, false, 0x100},
      {"ALWAYS below", zte | 1u << 17, 8, 0x50, true, 0x50},
      {"GEQUAL below", zte | 2u << 17, 8, 0xFF, false, 0x100},
      {"GEQUAL equal", zte | 2u << 17, 8, 0x100, true, 0x100},
      {"GREATER equal", zte | 3u << 17, 8, 0x100, false, 0x100},
      {"GREATER above", zte | 3u << 17, 8, 0x101, true, 0x101},
      {"ZMSK: tested, not written", zte | 3u << 17, 8 | 1ull << 32, 0x101, true, 0x100},
      {"ZTE off: no test and no depth write", 0, 8, 0x50, true, 0x100},
  };
  for (const Case& c : cases) {
    testing::ResetRuntime();
    const auto s = SetupAfter({{0x47, c.test}, {0x4E, c.zbuf}});
    G().memory.Write(kDepthBase, 1, 1, 1, 48, 0x100);
    Plot(s, 0x80FFFFFF, c.z);
    EXPECT_EQ(FramePx() != 0, c.drawn) << c.what;
    EXPECT_EQ(DepthPx(), c.depth) << c.what;
  }
  // Depth is stored as it comes, cut to the format's width.
  for (u32 zpsm : {1u, 2u}) {
    testing::ResetRuntime();
    const auto s = SetupAfter({{0x47, zte | 1u << 17}, {0x4E, 8 | zpsm << 24}});
    Plot(s, 0x80FFFFFF, 0x12345678);
    EXPECT_EQ(DepthPx(1, 1, 48 + zpsm), zpsm == 1 ? 0x345678u : 0x5678u);
  }
}

TEST(GsPipeline, BlendingOverEverySelector) {
  // Source (200, 100, 10) alpha 0x90 over destination (50, 150, 250) alpha 0x40, FIX 0x30.
  const i32 cs[3] = {200, 100, 10}, cd[3] = {50, 150, 250};
  const i32 as = 0x90, ad = 0x40, fix = 0x30;
  for (u32 clamp = 0; clamp < 2; ++clamp) {
    for (u32 sel = 0; sel < 256; ++sel) {
      const u32 a = sel & 3, b = (sel >> 2) & 3, c = (sel >> 4) & 3, d = sel >> 6;
      const auto s =
          SetupAfter({{0x42, Alpha(a, b, c, d, fix)}, {0x46, clamp}}, Prim(6, false, false, false, true));
      G().memory.Write(0, 1, 1, 1, 0, 50 | 150 << 8 | 250 << 16 | static_cast<u32>(ad) << 24);
      Plot(s, 200 | 100 << 8 | 10 << 16 | static_cast<u32>(as) << 24);
      u32 want = static_cast<u32>(as) << 24;
      for (int i = 0; i < 3; ++i) {
        const i32 pick[3] = {cs[i], cd[i], 0};
        const i32 va = pick[std::min<u32>(a, 2)], vb = pick[std::min<u32>(b, 2)], vd = pick[std::min<u32>(d, 2)];
        const i32 vc = c == 0 ? as : (c == 1 ? ad : fix);
        i32 r = (va - vb) * vc;
        r = (r >= 0 ? r / 128 : -((-r + 127) / 128)) + vd;  // an arithmetic shift by 7
        r = clamp ? std::max(0, std::min(255, r)) : (r & 0xFF);
        want |= static_cast<u32>(r) << (8 * i);
      }
      EXPECT_EQ(FramePx(), want) << "A " << a << " B " << b << " C " << c << " D " << d << " COLCLAMP " << clamp;
    }
  }
  // The two cases the GS's manual gives: Cs over Cd at alpha 1.0, and a sum of 300.
  testing::ResetRuntime();
  auto s = SetupAfter({{0x42, Alpha(0, 1, 0, 1)}}, Prim(6, false, false, false, true));
  G().memory.Write(0, 1, 1, 1, 0, 0x00112233);
  Plot(s, 0x80405060);
  EXPECT_EQ(FramePx(), 0x80405060u);
  for (u32 clamp = 0; clamp < 2; ++clamp) {
    testing::ResetRuntime();
    s = SetupAfter({{0x42, Alpha(0, 2, 2, 1, 0x80)}, {0x46, clamp}}, Prim(6, false, false, false, true));
    G().memory.Write(0, 1, 1, 1, 0, 100);
    Plot(s, 0x80000000 | 200);
    EXPECT_EQ(FramePx() & 0xFF, clamp ? 255u : 44u);
  }
}

TEST(GsPipeline, PabeFbaFbmskAnd16BitFrames) {
  struct Case {
    const char* what;
    bool abe;
    std::vector<std::pair<u32, u64>> regs;
    u32 psm, before, colour, after;
  };
  // clang-format off
  const Case cases[] = {
      {"PABE: alpha below 0x80 is not blended", true, {{0x49, 1}, {0x42, Alpha(2, 2, 2, 1)}}, 0, 0x00000010,
       0x7F000020, 0x7F000020},
      {"PABE: alpha 0x80 and above is blended", true, {{0x49, 1}, {0x42, Alpha(2, 2, 2, 1)}}, 0, 0x00000010,
       0x80000020, 0x80000010},
      {"FBA forces alpha bit 7", false, {{0x4A, 1}}, 0, 0, 0x01020304, 0x81020304},
      {"FBMSK keeps the masked bits", false, {{0x4C, Frame(0, 1, 0, 0xFF0000F0)}}, 0, 0xA5A5A5A5, 0x12345678,
       0xA53456A8},
      {"CT16: fields of 5 bits and the alpha bit", false, {}, 2, 0, 0x80F8F8F8, 0xFFFF},
      {"CT16: low bits dropped, alpha bit clear", false, {}, 2, 0, 0x7F0F0F0F, 0x0421},
      {"CT16 with FBMSK over the widened destination", false, {{0x4C, Frame(0, 1, 2, 0x00F80000)}}, 2, 0x0000,
       0x80FFFFFF, 0x83FF},
  };
  // clang-format on
  for (const Case& c : cases) {
    testing::ResetRuntime();
    Regs({{0x4C, Frame(0, 1, c.psm)}, {0x40, Scissor(0, 63, 0, 31)}, {0x47, 0},
          {0x00, Prim(6, false, false, false, c.abe)}});
    for (const auto& [reg, value] : c.regs) G().WriteRegister(reg, value);
    G().Prepare();
    G().memory.Write(0, 1, 1, 1, c.psm, c.before);
    Plot(*G().setup, c.colour);
    EXPECT_EQ(FramePx(1, 1, c.psm), c.after) << c.what;
  }
}

TEST(GsPipeline, FogMixesTheColourButNotAlpha) {
  const struct {
    u8 fog;
    u32 want;
  } cases[] = {
      {255, 199 | 99u << 8 | 49u << 16},
      {128, 104 | 59u << 8 | 39u << 16},
      {0, 9 | 19u << 8 | 29u << 16},
  };
  for (const auto& c : cases) {
    testing::ResetRuntime();
    const auto s = SetupAfter({{0x3D, 10 | 20 << 8 | 30 << 16}}, Prim(6, false, false, true));
    Plot(s, 0x33000000 | 200 | 100 << 8 | 50 << 16, 0, c.fog);
    EXPECT_EQ(FramePx(), 0x33000000u | c.want) << "fog " << int(c.fog);
  }
}

TEST(GsPipeline, TextureFunctionsWithAndWithoutTextureAlpha) {
  // Texel (0x80, 0x40, 0xFF, 0x60), vertex colour (0x80, 0xFF, 0x20, 0x50).
  struct Case {
    u32 tfx, tcc, want;
  };
  const Case cases[] = {
      {0, 1, 0x3C3F7F80}, {0, 0, 0x503F7F80}, {1, 1, 0x60FF4080}, {1, 0, 0x50FF4080},
      {2, 1, 0xB08FCFD0}, {2, 0, 0x508FCFD0}, {3, 1, 0x608FCFD0}, {3, 0, 0x508FCFD0},
  };
  for (const Case& c : cases) {
    testing::ResetRuntime();
    G().memory.Write(0x100, 1, 0, 0, 0, 0x60FF4080);
    const auto s = SetupAfter({{0x06, Tex0(0x100, 1, 0, 0, 0, c.tcc, c.tfx)}}, Prim(6, false, true));
    G().Plot(s, 1, 1, 0, 0x80, 0xFF, 0x20, 0x50, 0.5f, 0.5f, true, 0, 1);
    EXPECT_EQ(FramePx(), c.want) << "TFX " << c.tfx << " TCC " << c.tcc;
  }
  // MODULATE at 0x80 keeps the colour; 0xFF by 0xFF saturates.
  testing::ResetRuntime();
  G().memory.Write(0x100, 1, 0, 0, 0, 0x80808080);
  G().memory.Write(0x100, 1, 1, 0, 0, 0xFFFFFFFF);
  const auto s = SetupAfter({{0x06, Tex0(0x100, 1, 0, 1, 0, 1, 0)}}, Prim(6, false, true));
  G().Plot(s, 1, 1, 0, 0x80, 0x80, 0x80, 0x80, 0.5f, 0.5f, true, 0, 1);
  EXPECT_EQ(FramePx(), 0x80808080u);
  G().Plot(s, 1, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1.5f, 0.5f, true, 0, 1);
  EXPECT_EQ(FramePx(), 0xFFFFFFFFu);
}

// ---- texturing ----

TEST(GsTexture, WrapModes) {
  // A CT32 texture of 16 x 16 in a buffer 64 wide whose texel (x, y) holds x | y << 8.
  for (u32 y = 0; y < 32; ++y) {
    for (u32 x = 0; x < 64; ++x) G().memory.Write(0x200, 1, x, y, 0, x | y << 8);
  }
  struct Case {
    const char* what;
    u64 clamp;
    i32 u;
    u32 x;
  };
  const Case cases[] = {
      {"REPEAT", 0, 17, 1},
      {"REPEAT below 0", 0, -1, 15},
      {"CLAMP below", 1, -3, 0},
      {"CLAMP above", 1, 20, 15},
      {"REGION_CLAMP below MINU", 2 | 4u << 4 | 9u << 14, 2, 4},
      {"REGION_CLAMP above MAXU", 2 | 4u << 4 | 9u << 14, 12, 9},
      {"REGION_REPEAT 0x3F0/5 at 0", 3 | 0x3F0u << 4 | 5u << 14, 0, 5},
      {"REGION_REPEAT 0x3F0/5 at 15", 3 | 0x3F0u << 4 | 5u << 14, 15, 5},
      {"REGION_REPEAT 0x3F0/5 at 16", 3 | 0x3F0u << 4 | 5u << 14, 16, 21},
      {"REGION_REPEAT 0x3F0/5 at 31", 3 | 0x3F0u << 4 | 5u << 14, 31, 21},
  };
  for (const Case& c : cases) {
    Regs({{0x06, Tex0(0x200, 1, 0, 4, 4)}, {0x08, c.clamp}});
    G().Prepare();
    EXPECT_EQ(G().TexelAt(*G().setup, c.u, 3, 0), c.x | 3u << 8) << c.what;
    // The same modes on v (WMT, MINV, MAXV).
    const u64 on_v = (c.clamp & 3) << 2 | ((c.clamp >> 4) & 0x3FF) << 24 | ((c.clamp >> 14) & 0x3FF) << 34;
    Regs({{0x08, on_v}});
    G().Prepare();
    EXPECT_EQ(G().TexelAt(*G().setup, 3, c.u, 0), 3u | c.x << 8) << c.what << " (v)";
  }
}

TEST(GsTexture, IndexedTexelsAndTexa) {
  auto clut = std::make_shared<gs::ClutTable>();
  for (u32 i = 0; i < 256; ++i) (*clut)[i] = 0xAB000000u | i;
  // T4: CLUT[(CSA & 15) * 16 + index]; CSA 19 reads what CSA 3 does.
  G().memory.Write(0x300, 1, 2, 0, 20, 9);
  for (u32 csa : {3u, 19u}) {
    Regs({{0x06, Tex0(0x300, 1, 20, 5, 5) | static_cast<u64>(csa) << 56}});
    G().Prepare();
    gs::Gs::Setup s = *G().setup;
    s.clut = clut;
    EXPECT_EQ(G().TexelAt(s, 2, 0, 0), 0xAB000000u | 57) << "CSA " << csa;
  }
  // T8 indexes the whole CLUT.
  G().memory.Write(0x300, 2, 5, 1, 19, 200);
  Regs({{0x06, Tex0(0x300, 2, 19, 7, 7)}});
  G().Prepare();
  gs::Gs::Setup s = *G().setup;
  s.clut = clut;
  EXPECT_EQ(G().TexelAt(s, 5, 1, 0), 0xAB000000u | 200);
  // 16- and 24-bit texels take their alpha from TEXA.
  struct Case {
    u32 psm;
    u32 value;
    u64 texa;
    u32 want;
  };
  const u64 ta = 0x40 | 0xC0ull << 32, aem = 1u << 15;
  // clang-format off
  const Case cases[] = {
      {2, 0x7FFF, ta | aem, 0x40F8F8F8}, {2, 0x0000, ta | aem, 0x00000000}, {2, 0x0000, ta, 0x40000000},
      {2, 0x8000, ta | aem, 0xC0000000}, {1, 0x000000, ta | aem, 0x00000000}, {1, 0x000000, ta, 0x40000000},
      {1, 0x123456, ta | aem, 0x40123456},
  };
  // clang-format on
  for (const Case& c : cases) {
    G().memory.Write(0x400, 1, 0, 0, c.psm, c.value);
    Regs({{0x3B, c.texa}, {0x06, Tex0(0x400, 1, c.psm, 2, 2)}});
    G().Prepare();
    EXPECT_EQ(G().TexelAt(*G().setup, 0, 0, 0), c.want) << "psm " << c.psm << " value " << c.value;
  }
}

TEST(GsTexture, LevelsAndTheMipModeWord) {
  gs::Context c;
  c.tex0 = Tex0(0x100, 4, 0, 8, 8);
  c.tex1 = 3u << 2 | 1u << 6;  // MXL 3 with MMIN 1 (no mipmap filter): one level
  EXPECT_EQ(gs::LevelsOf(c).count, 1u);
  EXPECT_EQ(gs::MipMode(c), 0u);
  // MTBA: levels packed after level 0 (256 x 256 CT32: 1024 blocks, then 256, then 64).
  c.tex1 = 3u << 2 | 2u << 6 | 1u << 9;
  gs::Levels l = gs::LevelsOf(c);
  EXPECT_EQ(l.count, 4u);
  EXPECT_EQ(std::vector<u32>(l.base, l.base + 7), (std::vector<u32>{0x100, 0x500, 0x600, 0x640, 0, 0, 0}));
  EXPECT_EQ(std::vector<u32>(l.width, l.width + 7), (std::vector<u32>{4, 2, 1, 1, 0, 0, 0}));
  // Without MTBA from MIPTBP1 and MIPTBP2; MXL 7 counts as 6.
  c.tex1 = 7u << 2 | 5u << 6;
  c.miptbp1 = 0x1000 | 8ull << 14 | 0x2000ull << 20 | 4ull << 34 | 0x3000ull << 40 | 2ull << 54;
  c.miptbp2 = 0x1100 | 1ull << 14 | 0x1200ull << 20 | 1ull << 34 | 0x1300ull << 40 | 1ull << 54;
  l = gs::LevelsOf(c);
  EXPECT_EQ(l.count, 7u);
  EXPECT_EQ(std::vector<u32>(l.base, l.base + 7),
            (std::vector<u32>{0x100, 0x1000, 0x2000, 0x3000, 0x1100, 0x1200, 0x1300}));
  EXPECT_EQ(std::vector<u32>(l.width, l.width + 7), (std::vector<u32>{4, 8, 4, 2, 1, 1, 1}));
  // The word: MXL 6, MMIN 5, MMAG 1, LCM 0, L 2, K -16.
  c.tex1 = 7u << 2 | 1u << 5 | 5u << 6 | 2u << 19 | 0xFF0ull << 32;
  EXPECT_EQ(gs::MipMode(c), 2u | 6u << 2 | 5u << 5 | 1u << 8 | 2u << 10 | 0xFF0u << 16);
  // LCM 1 with K 0 never leaves level 0.
  c.tex1 = 3u << 2 | 2u << 6 | 1u;
  EXPECT_EQ(gs::MipMode(c), 0u);
  c.tex1 = 3u << 2 | 2u << 6 | 1u | 1ull << 32;
  EXPECT_NE(gs::MipMode(c), 0u);
}

// Four levels of a 16 x 16 CT32 texture, each one colour: red, green, blue, white.
void FourLevels(u64 tex1) {
  const u32 colours[4] = {0x800000FF, 0x8000FF00, 0x80FF0000, 0x80FFFFFF};
  const u32 bases[4] = {0x800, 0x900, 0xA00, 0xB00};
  for (u32 l = 0; l < 4; ++l) {
    for (u32 y = 0; y < 16u >> l; ++y) {
      for (u32 x = 0; x < 16u >> l; ++x) G().memory.Write(bases[l], 1, x, y, 0, colours[l]);
    }
  }
  Regs({{0x06, Tex0(0x800, 1, 0, 4, 4, 1, 1)}, {0x14, tex1},
        {0x34, 0x900 | 1ull << 14 | 0xA00ull << 20 | 1ull << 34 | 0xB00ull << 40 | 1ull << 54}});
}

TEST(GsTexture, TheLevelOfDetailPicksTheLevel) {
  struct Case {
    const char* what;
    u64 tex1;
    float q;
    u32 want;
  };
  const u64 mxl3 = 3u << 2;
  const Case cases[] = {
      {"LCM 0, K 0, L 0, q 1: LOD 0", mxl3 | 2u << 6, 1.0f, 0x800000FF},
      {"LCM 0, K 0, L 0, q 0.25: LOD 2", mxl3 | 2u << 6, 0.25f, 0x80FF0000},
      {"LCM 0, L 1, q 0.5: LOD 2", mxl3 | 2u << 6 | 1u << 19, 0.5f, 0x80FF0000},
      {"LOD 1.375 rounds to level 1", mxl3 | 2u << 6 | 1u | static_cast<u64>(22) << 32, 1.0f, 0x8000FF00},
      {"LOD beyond MXL stays at MXL", mxl3 | 2u << 6 | 1u | static_cast<u64>(0x7F0) << 32, 1.0f, 0x80FFFFFF},
      {"LCM 1, K 32: level 2", mxl3 | 2u << 6 | 1u | static_cast<u64>(32) << 32, 1.0f, 0x80FF0000},
      {"between levels 0 and 1 at 0.25 (MMIN 3)", mxl3 | 3u << 6 | 1u | static_cast<u64>(4) << 32, 1.0f, 0x800040BF},
  };
  for (const Case& c : cases) {
    testing::ResetRuntime();
    FourLevels(c.tex1);
    const auto s = SetupAfter({}, Prim(6, false, true));
    G().Plot(s, 1, 1, 0, 0x80, 0x80, 0x80, 0x80, 4.5f, 4.5f, true, 0, c.q);
    EXPECT_EQ(FramePx(), c.want) << c.what;
  }
}

TEST(GsTexture, NoMipmapsSamplesLevelZeroWithTheSetupsFilter) {
  setenv("ZO2ZORI_NO_MIPMAPS", "1", 1);
  FourLevels(3u << 2 | 2u << 6);
  const auto s = SetupAfter({}, Prim(6, false, true));
  EXPECT_EQ(s.mip_mode, 0u);
  G().Plot(s, 1, 1, 0, 0x80, 0x80, 0x80, 0x80, 4.5f, 4.5f, true, 0, 0.25f);
  EXPECT_EQ(FramePx(), 0x800000FFu);
  unsetenv("ZO2ZORI_NO_MIPMAPS");
}

TEST(GsTexture, BilinearFiltersInSixteenths) {
  // Texel 0 holds 0x41 in every channel, texel 1 holds 0x00; v sits on the row (v = 0.5).
  G().memory.Write(0x600, 1, 0, 0, 0, 0x41414141);
  G().memory.Write(0x600, 1, 1, 0, 0, 0x00000000);
  Regs({{0x06, Tex0(0x600, 1, 0, 1, 0)}, {0x08, 1 | 1u << 2}, {0x14, 1u << 5}});  // CLAMP, MMAG bilinear
  G().Prepare();
  const auto& s = *G().setup;
  ASSERT_TRUE(s.bilinear);
  struct Case {
    int sixteenths;
    u32 channel;
  };
  // 0x41 + floor(-0x41 * f / 16): the floor, not truncation, for a falling channel.
  const Case cases[] = {{0, 0x41}, {1, 0x3C}, {3, 0x34}, {8, 0x20}, {15, 0x04}};
  for (const Case& c : cases) {
    const float u = 0.5f + static_cast<float>(c.sixteenths) / 16.0f;
    EXPECT_EQ(G().Texel(s, u, 0.5f, 0, true), c.channel * 0x01010101u) << c.sixteenths << "/16";
  }
}

}  // namespace
}  // namespace zo2zori
