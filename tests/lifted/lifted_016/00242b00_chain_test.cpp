// The submenu machine preview's drawing chain for real (generated/guest/lifted_016/00242b00.cpp):
// the vertex projection F_00242B00 and the mesh lighting F_00242D28 fill the tables of a small
// fixture mesh, the packet submit F_00242ED8 builds its packets from them, and the menu sender
// F_00248778 hands each one to the PATH3 send F_0010A980, DMA channel 2 into the software GS.
// The packets are read by the independent GIF reader (00231d48_gif_model.py): their vertices and
// colours are those of the projection and lighting models (00242b00_projection_model.py,
// 00242b00_lighting_model.py), and the frame in GS memory is the one the reader's packets give
// painted in turn (the painter of 0024e498_gs_kit.h). Then the same chain through the game
// layer's wrappers (kv2::RegisterWidescreenOverrides: the preview submit at 0x242ed8, the menu
// send at 0x248778): at 4:3 and at 16:9 the frame is the same, since the submit's wrapper keeps
// its 3D packets out of the 2D rewrite, which they meet at 16:9 without it; and the preview draw
// F_002425B0 through its wrapper at 0x2425b0, whose view-screen matrix at 16:9 is narrowed and
// centred on the preview's viewport; last the draw whole, over one or two sub-models, through the
// real projection, lighting and submit into the software GS at 4:3 and 16:9, its frame the
// packets painted and its preview at 16:9 centred on that viewport.
//
// The fixture mesh draws sprites (a primitive the painter models) with the 4-bit texture of the
// menu's sprite set-ups, whose palette is laid all 0x80808080: every texel modulates the vertex
// colour to itself. No vertex is flagged, so no ADC bit is set.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game/widescreen.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/lifted/lifted_017/0024e498_gs_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kEntry = 0x01000000, kBuffers = 0x01000100, kTag = 0x01000200, kTexTag = 0x01000300;
constexpr u32 kGroups = 0x01010000, kScreens = 0x01020000, kColours = 0x01030000, kQs = 0x01040000;
constexpr u32 kSource = 0x01050000, kNormals = 0x01060000, kModelColour = 0x01070000;
constexpr u32 kZBufferBlock = 0x50 * 32;
// The menu sprite set-ups' texture: PSMT4, its palette at block 0x3C84, CT32.
constexpr u64 kTex0 = 0x8007908621412B30ull;

using Quad = std::array<u32, 4>;
Quad Vec(float x, float y, float z, float w) { return {Bits(x), Bits(y), Bits(z), Bits(w)}; }
std::string Hex(const Quad& q) {
  char text[64];
  std::snprintf(text, sizeof text, "%08x %08x %08x %08x", q[0], q[1], q[2], q[3]);
  return text;
}

// The projection: a sheared scale, the preview's screen origin (1536, 1984) and depth 50, w 1.
const std::array<Quad, 4> kMatrix = {Vec(1.25f, 0.1f, 0, 0), Vec(0.05f, 1.5f, 0, 0), Vec(0, 0, 2.0f, 0),
                                     Vec(1536.0f, 1984.0f, 50.0f, 1.0f)};
const std::vector<Quad> kVertices = {Vec(20.3f, 10.7f, 1, 1),    Vec(200.6f, 100.2f, 2, 1), Vec(300.1f, 20.9f, 3, 1),
                                     Vec(420.4f, 60.3f, 4, 1),   Vec(120.5f, 50.5f, 5, 1),  Vec(280.2f, 120.1f, 6, 1)};
// The lighting: directions along the axes (the first also into w by 0.5), light colours 100, 50,
// 25, ambient (10, 20, 30); the model colour (1.5, 2, 1.25, 48), the ceiling (255, 255, 255, 128).
const std::array<Quad, 7> kLights = {Vec(1, 0, 0, 0.5f),  Vec(0, 1, 0, 0),    Vec(0, 0, 1, 0),   Vec(100, 0, 0, 0),
                                     Vec(0, 50, 0, 0),    Vec(0, 0, 25, 0),   Vec(10, 20, 30, 0)};
const Quad kColour = Vec(1.5f, 2.0f, 1.25f, 48.0f), kCeilingVec = Vec(255, 255, 255, 128);
const std::vector<Quad> kNormalsList = {Vec(0.6f, 0.64f, 0.48f, 0), Vec(-0.3f, 0.9f, 0.1f, 0),
                                        Vec(0.0f, -1.0f, 0.0f, 0),  Vec(0.577f, 0.577f, 0.577f, 0),
                                        Vec(0.8f, 0.6f, 0.0f, 0),   Vec(0.1f, 0.2f, 0.97f, 0)};

struct Vertex {
  u16 p, c;
};
struct Group {
  u16 prim;
  std::vector<Vertex> vertices;
};
// Two opaque sprites, a group with TME off (walked, not drawn), and a sprite blended by its own
// ABE bit over the first two.
const std::vector<Group> kMesh = {{0x0016, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                                  {0x0006, {{0, 5}, {3, 4}}},
                                  {0x0056, {{4, 4}, {5, 5}}}};

// The fixture mesh's groups from g on: each group's 32-byte head (vertex count, primitive, TEX0,
// TEX1 0) and its 32-byte vertices (position and colour index, ST 0.25, 0.75).
void LayGroups(u32 g) {
  for (const Group& group : kMesh) {
    Poison(g, 32);
    Put16(g, static_cast<u16>(group.vertices.size()));
    Put16(g + 6, group.prim);
    Put64(g + 8, kTex0);
    Put64(g + 24, 0);
    g += 32;
    for (const Vertex& x : group.vertices) {
      Poison(g, 32);
      Put16(g, x.p);
      Put16(g + 2, x.c);
      PutF32(g + 8, 0.25f);
      PutF32(g + 12, 0.75f);
      PutF32(g + 28, 0.0f);
      g += 32;
    }
  }
}

void LayMesh(u32 field) {
  menu2d::LayBuffers(0);
  Put32(game::kFieldWord, field);
  Put16(kEntry + 48, static_cast<u16>(kMesh.size()));
  Put32(kBuffers + 12, kGroups);
  Put128(kTag, 0xCDCDCDCDCDCDCDCDull, 0x412);
  Put128(kTexTag, 0x1000000000000002ull, 0xE);
  Poison(kScreens, 16 * 8);
  Poison(kColours, 16 * 8);
  Poison(kQs, 16 * 8);
  for (size_t i = 0; i < kVertices.size(); ++i) {
    PutWords(kSource + 16 * static_cast<u32>(i), {kVertices[i][0], kVertices[i][1], kVertices[i][2], kVertices[i][3]});
    PutWords(kNormals + 16 * static_cast<u32>(i),
             {kNormalsList[i][0], kNormalsList[i][1], kNormalsList[i][2], kNormalsList[i][3]});
  }
  PutWords(kModelColour, {kColour[0], kColour[1], kColour[2], kColour[3]});
  PutWords(game::kCeiling, {kCeilingVec[0], kCeilingVec[1], kCeilingVec[2], kCeilingVec[3]});
  LayGroups(kGroups);
}

// The chain on one context as the preview's draw runs it: projection (matrix in vf1-vf4), lighting
// (vf5-vf11), then the submit, each through the dispatcher.
void RunChain(u32 field, u32 blend) {
  LayMesh(field);
  Context ctx = NewGuestContext();
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) ctx.vf[1 + r].u[k] = kMatrix[r][k];
  SetArgs(ctx, {kSource, kScreens, kQs, kVertices.size()});
  CallGuest(ctx, game::kVertexStep);
  for (int r = 0; r < 7; ++r)
    for (int k = 0; k < 4; ++k) ctx.vf[5 + r].u[k] = kLights[r][k];
  SetArgs(ctx, {kModelColour, kNormals, kColours, kNormalsList.size()});
  CallGuest(ctx, game::kLight);
  SetArgs(ctx, {0x5A5A, 0x6B6B, kEntry, kBuffers, kTag, kTexTag, kScreens, kColours});
  SetStackArg(ctx, 0, kQs);
  SetStackArg(ctx, 1, blend);
  CallGuest(ctx, game::kSubmit);
}

// The software GS as the preview draws into it: the menu's frame, the texture's palette, the Z
// buffer (masked) cleared to zero.
gs::Gs& PreviewGs(gs::Gs& gs) {
  menugs::LayPalettes(gs, {menugs::kClutBlock});
  for (u32 y = 0; y < direct2d::kFrameHeight; ++y)
    for (u32 x = 0; x < direct2d::kFrameWidth; ++x) gs.memory.Write(kZBufferBlock, 10, x, y, gs::kPsmZ32, 0);
  return gs;
}

// The models' vertex and colour lines of the drawn groups, in packet order.
std::vector<std::string> ModelLines() {
  std::vector<std::string> projection_in, lighting_in;
  for (const Quad& v : kVertices) {
    std::string line;
    for (const Quad& row : kMatrix) line += Hex(row) + " ";
    projection_in.push_back(line + Hex(v));
  }
  for (const Quad& n : kNormalsList) {
    std::string line;
    for (const Quad& q : kLights) line += Hex(q) + " ";
    lighting_in.push_back(line + Hex(kColour) + " " + Hex(kCeilingVec) + " " + Hex(n));
  }
  const std::string dir = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/";
  const auto screens = ModelRows(dir + "00242b00_projection_model.py", projection_in);
  const auto colours = ModelRows(dir + "00242b00_lighting_model.py", lighting_in);
  std::vector<std::string> lines;
  if (screens.size() != kVertices.size() || colours.size() != kNormalsList.size()) {
    ADD_FAILURE() << "model rows missing";
    return lines;
  }
  for (const Group& g : kMesh) {
    if ((g.prim & 0x10) == 0) continue;
    for (const Vertex& v : g.vertices) {
      const auto& c = colours[v.c];
      const auto& s = screens[v.p];
      char text[96];
      std::snprintf(text, sizeof text, "rgbaq %x %x %x %x", c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF, c[3] & 0xFF);
      lines.push_back(text);
      EXPECT_EQ(s[3] & 0x8000, 0u) << "the fixture flags no vertex";
      std::snprintf(text, sizeof text, "xyzf2 %x %x %x %x 0", s[0] & 0xFFFF, s[1] & 0xFFFF, (s[2] >> 4) & 0xFFFFFF,
                    (s[3] >> 4) & 0xFF);
      lines.push_back(text);
    }
  }
  return lines;
}

std::vector<std::string> VertexLines(const std::vector<std::vector<std::string>>& packets) {
  std::vector<std::string> lines;
  for (const auto& p : packets)
    for (const std::string& l : p)
      if (l.rfind("rgbaq ", 0) == 0 || l.rfind("xyzf2 ", 0) == 0) lines.push_back(l);
  return lines;
}

u32 PaintedPixels(const std::vector<u32>& frame) {
  u32 n = 0;
  for (u32 px : frame) n += px != direct2d::kFill;
  return n;
}

struct Case {
  const char* name;
  u32 field, blend;
};
const Case kCases[] = {{"field 0, the data's blend", 0, 0}, {"field 1, every group blended", 1, 1}};

// The translated chain alone: the packets as the reader reads them, and the frame.
std::vector<std::vector<std::string>> TranslatedChain(const Case& k, gs::Gs** out) {
  ResetRuntime();
  UseGameFunctions();
  gs::Gs& gs = PreviewGs(direct2d::MenuGs());
  StandIns s;
  std::vector<menu2d::Sent> sent;
  menugs::KeepSends(s, sent);
  RunChain(k.field, k.blend);
  gs.Finish();
  EXPECT_EQ(sent.size(), 4u) << "set-up, two drawn groups, closing";
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].address, menu2d::BufferOf(i % 2)) << i;
  EXPECT_EQ(Get32(direct2d::kD2Chcr) & 0x100, 0u) << "the transfer has ended";
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  *out = &gs;
  return menu2d::ReadPackets(sent);
}

TEST(PreviewChainOnGs, ProjectionAndLightingIntoTheSubmitThroughTheRealSender) {
  const std::vector<std::string> model = ModelLines();
  ASSERT_EQ(model.size(), 12u);
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    gs::Gs* gs = nullptr;
    const auto packets = TranslatedChain(k, &gs);
    ASSERT_EQ(packets.size(), 4u);
    // The set-up: TEST_1 (alpha NOTEQUAL 0, depth GREATER), ALPHA_1, the preview's offsets
    // (1536, 1984 + field / 2); the closing packet gives the menu's (1728, 1936 + field / 2) back.
    char offsets[64];
    std::snprintf(offsets, sizeof offsets, "ad 18 6000 %x", 0x7C00 + 8 * k.field);
    EXPECT_EQ(packets[0], (std::vector<std::string>{"tag 3 1 0 0 0 1 e", "ad 47 7000f 0", "ad 42 44 0", offsets,
                                                    "end 4"}));
    std::snprintf(offsets, sizeof offsets, "ad 18 6c00 %x", 0x7900 + 8 * k.field);
    EXPECT_EQ(packets[3], (std::vector<std::string>{"tag 1 1 0 0 0 1 e", offsets, "end 2"}));
    // Each drawn group: TEX1, TEX0, then its sprites with PRE, ABE by the flag or the data.
    const u32 prims[] = {k.blend != 0 ? 0x56u : 0x16u, 0x56u};
    const u32 counts[] = {4, 2};
    for (int g = 0; g < 2; ++g) {
      SCOPED_TRACE("group packet " + std::to_string(g));
      const auto& p = packets[1 + g];
      ASSERT_GE(p.size(), 4u);
      EXPECT_EQ(p[0], "tag 2 0 0 0 0 1 e");
      EXPECT_EQ(p[1], "ad 14 0 0");
      EXPECT_EQ(p[2], "ad 6 21412b30 80079086");
      char tag[64];
      std::snprintf(tag, sizeof tag, "tag %x 1 1 %x 0 3 412", counts[g], prims[g]);
      EXPECT_EQ(p[3], tag);
      char end[16];
      std::snprintf(end, sizeof end, "end %x", 4 + 3 * counts[g]);
      EXPECT_EQ(p.back(), end);
    }
    // The vertices and colours the real projection and lighting gave, as the models give them.
    EXPECT_EQ(VertexLines(packets), model);
    // The frame: the reader's packets painted in turn.
    const std::vector<u32> painted = menugs::PaintedFrame(packets, {menugs::kClutBlock});
    EXPECT_GT(PaintedPixels(painted), 20000u);
    EXPECT_EQ(menugs::WrongPixels(*gs, painted), 0u);
  }
}

// The chain with the game layer's wrappers in force (the submit's at 0x242ed8, the menu send's at
// 0x248778, the PATH3 send's at 0x10a980): at 4:3 and at 16:9 the frame is the translated chain's,
// and the depth counter is back at zero; at 16:9 the translated submit without its wrapper sends
// the same packets into the 2D rewrite, and the frame changes.
TEST(PreviewChainOnGs, ThroughTheGameLayersWrappersAtFourThirdsAndSixteenNinths) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    gs::Gs* reference = nullptr;
    const std::vector<u32> painted = menugs::PaintedFrame(TranslatedChain(k, &reference), {menugs::kClutBlock});
    for (const char* aspect : {"4:3", "16:9"}) {
      SCOPED_TRACE(aspect);
      ResetRuntime();
      gs::Gs& gs = PreviewGs(menugs::GsForTheMenu());
      zo2zori::SetSetting("aspect", aspect);
      RunChain(k.field, k.blend);
      gs.Finish();
      EXPECT_EQ(kv2::g_submenu_3d_depth, 0);
      EXPECT_EQ(Get32(game::kBufferIndex), 0u);
      EXPECT_EQ(menugs::WrongPixels(gs, painted), 0u);
    }
    ResetRuntime();
    gs::Gs& gs = PreviewGs(menugs::GsForTheMenu());
    zo2zori::SetSetting("aspect", "16:9");
    StandIns s;
    s.Add(game::kSubmit, [](Context& c) { GameFunction(game::kSubmit)(c); });
    RunChain(k.field, k.blend);
    gs.Finish();
    EXPECT_GT(menugs::WrongPixels(gs, painted), 1000u)
        << "without the submit's wrapper the 2D rewrite moves the sprites";
  }
}

// The preview's draw F_002425B0 through its wrapper at 0x2425b0, with a model record of no
// sub-models (the draw builds its matrices and draws nothing): its view-screen matrix (0x28ad48,
// the game layer's override over the translated routine) at 4:3 is the one of the draw's own
// arguments (distance 512, scales 1 and 0.875, centre (2048, 2048), 0, far bound 65535, 1, and
// 262144 on the stack); at 16:9 the x scale is the layer's x scale, 1 / ((16 / 9) / 1.3333334)
// in host single precision (0x3F400001, 0.75000006, as numpy's float32 gives it), and the centre
// x moves towards the preview's viewport centre 1856: (2048 - 1856) x s + 1856 = 2000. Without
// the draw's wrapper the matrix, not the main view's, keeps its centre 2048.
TEST(PreviewChainOnGs, TheDrawsWrapperCentresTheViewOnThePreviewAtSixteenNinths) {
  constexpr u32 kRecord = 0x01200000, kModel = 0x01210000, kBase = kTestSp - 720;
  struct View {
    const char* aspect;
    bool wrapper;
    u32 ax, cx;
  };
  constexpr u32 kWideX = 0x3F400001, kOne = 0x3F800000, kCentre = 0x45000000, kPreviewCentre = 0x44FA0000;
  const View views[] = {
      // clang-format off
      {"4:3", true, kOne, kCentre}, {"16:9", true, kWideX, kPreviewCentre}, {"16:9", false, kWideX, kCentre}};
      // clang-format on
  for (const View& v : views) {
    SCOPED_TRACE(std::string(v.aspect) + (v.wrapper ? " through the wrapper" : " without the wrapper"));
    ResetRuntime();
    menugs::GsForTheMenu();
    zo2zori::SetSetting("aspect", v.aspect);
    StandIns s;
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    for (u32 a :
         {game::kRotZ, game::kRotateX, game::kRotateY, game::kPEntry, game::kVertexStep, game::kLight, game::kSubmit})
      s.Add(a);
    if (!v.wrapper) s.Add(game::kDrawPreviewSlot, [](Context& c) { GameFunction(game::kDrawPreviewSlot)(c); });
    Poison(kRecord, 2048, 0);
    Poison(kBase, 720, 0);
    Put32(kRecord + 1024 + 16 * 3, kModel);
    PutWords(kRecord + 1280, {Bits(5.0f), Bits(6.0f), Bits(7.0f), Bits(1.0f)});
    PutWords(kRecord + 1296, {Bits(2.5f), Bits(3.5f), Bits(1.5f)});
    PutWords(kRecord + 1312, {Bits(2.0f), Bits(3.0f), Bits(0.5f), Bits(9.0f)});
    PutWords(kRecord + 1328, {Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(128.0f)});
    PutWords(0x00426E40, {0, Bits(2.0f), 0, Bits(7.0f), 0, 0, Bits(-8.0f), Bits(1.0f), 0, 0, 0, Bits(5.0f)});
    Put32(0x004400A8, Bits(0.875f));
    Put32(0x004400AC, Bits(65535.0f));
    PutWords(0x00426E80, std::vector<u32>(16, Bits(1.0f)));
    PutWords(kModel, {3, 1, 0, 0});
    Call(game::kDrawPreviewSlot, {kRecord, 3});
    EXPECT_EQ(kv2::g_submenu_3d_depth, 0);
    EXPECT_TRUE(s.Calls(game::kVertexStep).empty());
    char line[160];
    std::snprintf(line, sizeof line, "view 44000000 %08x %08x %08x 45000000 00000000 %08x 3f800000 48800000", v.ax,
                  Bits(0.875f), v.cx, Bits(65535.0f));
    const auto rows = HexRows(ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00240268_model.py",
                                        std::string(line) + "\\n"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(GetWords(kBase + 144, 16), rows[0]);
  }
}


// The preview's draw F_002425B0 whole, through its wrapper at 0x2425b0, over a model record of
// one or two sub-models: the real model rotations, view-screen matrix (the game layer's override
// at 0x28ad48), projection, lighting and submit, the menu sender and the PATH3 send into the
// software GS (the send kept on its way, then the translated row, which is what the send's
// override runs inside the submit's empty draw scope). The part matrix routine stands in, giving
// each part a translation (and -1 for the second sub-model's first part, which draws nothing and
// keeps its mesh record for the next part); so does the angle wrap, passing the angles 0 through
// (they are in its range; its bounds are game data the fixture does not lay). The model matrix is
// the rotation by angles 0 (the sine's coefficients laid at 0x42fb50) of the unit matrix at
// 0x426e00, moved to (-200, 60, 512) with scales 1, so a model point (x, y, z) of a part moved by
// (dx, dy, dz) lands, by the view-screen matrix of the draw's arguments, at
// x = 2048 + 512 X / Z, y = 2048 + 512 x 0.875 Y / Z (X = x + dx - 200, Y = y + dy + 60,
// Z = z + dz + 512) at 4:3, within a pixel: the VU0 library's sine series leaves the rotations
// by 0 a few thousandths off the unit matrix. At 16:9 the wrapper narrows and centres the view on
// the preview's viewport centre 1856: x - 1856 = 0.75000006 (x at 4:3 - 1856) within an eighth of
// a pixel, y as at 4:3; without the draw's wrapper the centre stays 2048. The frame is, at each,
// the reader's packets painted in turn.
struct DrawnPart {
  u32 sub_model, part;
  float dx, dy, dz;
};
struct DrawCase {
  const char* name;
  u32 sub_models;
  std::vector<DrawnPart> drawn;
};

TEST(PreviewChainOnGs, TheWholeDrawThroughItsWrapperIntoTheGsAtFourThirdsAndSixteenNinths) {
  constexpr u32 kRecord = 0x01200000, kSlot = 3;
  constexpr u32 kSubModels = 0x01210000, kMeshTables = 0x01220000, kPartBuffers = 0x01230000, kParts = 0x01300000;
  // Model points (z 0): the sprites' corners as kMesh pairs them.
  const std::vector<Quad> points = {Vec(-250, -60, 0, 1), Vec(-50, 40, 0, 1),  Vec(0, -40, 0, 1),
                                    Vec(200, 100, 0, 1),  Vec(-150, -20, 0, 1), Vec(100, 60, 0, 1)};
  const DrawCase cases[] = {
      {"one sub-model of one part", 1, {{0, 0, 0, 0, 0}}},
      {"two sub-models, the second's first part given -1", 2, {{0, 0, 0, 0, 0}, {1, 1, 90, 30, 64}}},
  };
  struct View {
    const char* aspect;
    bool wrapper;
  };
  const View views[] = {{"4:3", true}, {"16:9", true}, {"16:9", false}};
  const float wide = 1.0f / ((16.0f / 9.0f) / 1.3333334f);
  for (const DrawCase& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::array<double, 2>> expected;  // the screen points of the drawn vertices at 4:3
    for (const DrawnPart& d : k.drawn)
      for (const Group& g : kMesh) {
        if ((g.prim & 0x10) == 0) continue;
        for (const Vertex& v : g.vertices) {
          const double x = Float(points[v.p][0]) + d.dx - 200, y = Float(points[v.p][1]) + d.dy + 60,
                       z = d.dz + 512;
          expected.push_back({2048 + 512 * x / z, 2048 + 512 * 0.875 * y / z});
        }
      }
    std::vector<std::array<u32, 2>> four_thirds;  // the packets' points at 4:3
    for (const View& view : views) {
      SCOPED_TRACE(std::string(view.aspect) + (view.wrapper ? " through the draw's wrapper" : " without it"));
      ResetRuntime();
      gs::Gs& gs = PreviewGs(menugs::GsForTheMenu());
      zo2zori::SetSetting("aspect", view.aspect);
      StandIns s;
      std::vector<menu2d::Sent> sent;
      menugs::KeepSends(s, sent);
      s.Add(game::kPEntry, [&k](Context& c) {
        const u32 sub_model = static_cast<u32>(c.gpr[lifted::kA2]), part = static_cast<u32>(c.gpr[lifted::kA3]);
        const u32 out = static_cast<u32>(c.gpr[lifted::kT0]);
        c.gpr[lifted::kV0] = ~0ull;
        for (const DrawnPart& d : k.drawn) {
          if (d.sub_model != sub_model || d.part != part) continue;
          PutWords(out, {Bits(1.0f), 0, 0, 0, 0, Bits(1.0f), 0, 0, 0, 0, Bits(1.0f), 0, Bits(d.dx), Bits(d.dy),
                         Bits(d.dz), Bits(1.0f)});
          c.gpr[lifted::kV0] = 0;
        }
      });
      s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
      if (!view.wrapper) s.Add(game::kDrawPreviewSlot, [](Context& c) { GameFunction(game::kDrawPreviewSlot)(c); });

      menu2d::LayBuffers(0);
      Put32(game::kFieldWord, 0);
      Poison(kRecord, 2048, 0);
      Put32(kRecord + 1024 + 16 * kSlot, kSubModels);
      PutWords(kRecord + 1280, {Bits(-200.0f), Bits(60.0f), Bits(512.0f), Bits(1.0f)});
      PutWords(kRecord + 1296, {0, 0, 0});
      PutWords(kRecord + 1312, {Bits(1.0f), Bits(1.0f), Bits(1.0f), Bits(1.0f)});
      PutWords(kRecord + 1328, {kColour[0], kColour[1], kColour[2], Bits(128.0f)});
      PutWords(game::kCoefficients, {Bits(1.0f / 362880), Bits(-1.0f / 5040), Bits(1.0f / 120), Bits(-1.0f / 6)});
      PutWords(game::kPreviewMatrix,
               {Bits(1.0f), 0, 0, 0, 0, Bits(1.0f), 0, 0, 0, 0, Bits(1.0f), 0, 0, 0, 0, Bits(1.0f)});
      for (u32 r = 0; r < 3; ++r)
        PutWords(0x00426E40 + 16 * r, {kLights[r][0], kLights[r][1], kLights[r][2], Bits(1.0f)});
      for (u32 r = 0; r < 4; ++r)
        PutWords(0x00426E80 + 16 * r, {kLights[3 + r][0], kLights[3 + r][1], kLights[3 + r][2], kLights[3 + r][3]});
      PutWords(game::kCeiling, {kCeilingVec[0], kCeilingVec[1], kCeilingVec[2], kCeilingVec[3]});
      Put32(0x004400A8, Bits(0.875f));
      Put32(0x004400AC, Bits(65535.0f));
      // The sub-models: part counts, mesh tables (0 ends the list), part buffers.
      Poison(kSubModels, 48, 0);
      Put32(kSubModels + 0, 1);
      Put32(kSubModels + 4, 2);
      for (u32 m = 0; m < k.sub_models; ++m) {
        Put32(kSubModels + 8 + 4 * m, kMeshTables + 0x1000 * m);
        Put32(kSubModels + 40 + 4 * m, kPartBuffers + 0x1000 * m);
      }
      for (u32 d = 0; d < k.drawn.size(); ++d) {
        const u32 m = k.drawn[d].sub_model, mesh = kMeshTables + 0x1000 * m + 16, buffers = kPartBuffers + 0x1000 * m;
        const u32 base = kParts + 0x10000 * d, groups = base + 0x3000;
        Poison(mesh, 80);
        Put16(mesh + 48, static_cast<u16>(kMesh.size()));
        Put16(mesh + 56, static_cast<u16>(points.size()));
        Put16(mesh + 64, static_cast<u16>(kNormalsList.size()));
        PutWords(buffers, {base, base + 0x1000, base + 0x2000, groups, base + 0x4000, base + 0x5000});
        for (u32 i = 0; i < points.size(); ++i) {
          PutWords(base + 0x4000 + 16 * i, {points[i][0], points[i][1], points[i][2], points[i][3]});
          PutWords(base + 0x5000 + 16 * i,
                   {kNormalsList[i][0], kNormalsList[i][1], kNormalsList[i][2], kNormalsList[i][3]});
        }
        LayGroups(groups);
      }

      Call(game::kDrawPreviewSlot, {kRecord, kSlot});
      gs.Finish();
      EXPECT_EQ(kv2::g_submenu_3d_depth, 0);
      EXPECT_EQ(Get32(game::kBufferIndex), 0u);
      // The part matrix asked for every part of every sub-model, in order.
      const auto& asked = s.Calls(game::kPEntry);
      const std::vector<std::array<u32, 2>> parts =
          k.sub_models == 1 ? std::vector<std::array<u32, 2>>{{0, 0}}
                            : std::vector<std::array<u32, 2>>{{0, 0}, {1, 0}, {1, 1}};
      ASSERT_EQ(asked.size(), parts.size());
      for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(asked[i].Arg(0), kRecord);
        EXPECT_EQ(asked[i].Arg(1), kSlot);
        EXPECT_EQ(asked[i].Arg(2), parts[i][0]) << i;
        EXPECT_EQ(asked[i].Arg(3), parts[i][1]) << i;
      }
      // Each drawn part: set-up, two drawn groups, closing.
      ASSERT_EQ(sent.size(), 4 * k.drawn.size());
      const auto packets = menu2d::ReadPackets(sent);
      const std::vector<u32> painted = menugs::PaintedFrame(packets, {menugs::kClutBlock});
      EXPECT_GT(PaintedPixels(painted), 10000u);
      EXPECT_EQ(menugs::WrongPixels(gs, painted), 0u);
      // The vertices: at 4:3 where the view puts them; at 16:9 narrowed about the preview's
      // centre through the wrapper, about 2048 without it; y alike at every aspect.
      const std::vector<std::string> lines = VertexLines(packets);
      std::vector<std::array<u32, 2>> xy;
      for (const std::string& l : lines) {
        u32 x = 0, y = 0;
        if (std::sscanf(l.c_str(), "xyzf2 %x %x", &x, &y) == 2) xy.push_back({x, y});
      }
      ASSERT_EQ(xy.size(), expected.size());
      if (std::string(view.aspect) == "4:3") {
        for (size_t i = 0; i < xy.size(); ++i) {
          SCOPED_TRACE("vertex " + std::to_string(i));
          EXPECT_NEAR(xy[i][0] / 16.0, expected[i][0], 1.0);
          EXPECT_NEAR(xy[i][1] / 16.0, expected[i][1], 1.0);
        }
        four_thirds = xy;
        continue;
      }
      ASSERT_EQ(four_thirds.size(), xy.size());
      const double centre = view.wrapper ? 1856.0 : 2048.0;
      for (size_t i = 0; i < xy.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_NEAR(xy[i][0] / 16.0, centre + wide * (four_thirds[i][0] / 16.0 - centre), 0.125);
        EXPECT_EQ(xy[i][1], four_thirds[i][1]);
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
