// Tests of the VU0 model strip renderer of the draw-primitive slice (generated/guest/lifted_000/
// 0010bfb8.cpp) with stand-ins for the VU0 matrix and projection routines that write given
// projected words: the shared-vertex pass and the part's own groups and singles, the
// classification with its window count, the motion-selected mesh, the strip packets with fog
// off and on, the packet split, the one wait before the first send, and the loop heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Both packet buffers lie in the scratchpad, 4 KB apart, above the vertex array that the renderer
// builds from 0x70000000.
constexpr u32 kBuffer0 = 0x70002000, kBuffer1 = 0x70003000;
constexpr u32 kObject = 0x00500000, kParts = 0x00510000, kMeshes = 0x00520000, kShared = 0x00521000,
              kVertices = 0x00530000, kStrips = 0x00540000, kStage = 0x00550000, kHeader = 0x00560000;
constexpr u32 kOne = 0x3F800000;

using Words4 = std::array<u32, 4>;
struct Strip {
  u16 prim;
  std::vector<u16> vertices;
};
// The first `shared` vertices are projected with the matrix of part `shared_part`, the remaining
// ones with the matrix of the part that owns the mesh.
struct Mesh {
  u32 shared, shared_part;
  std::vector<Words4> projected;  // what the projection writes for each vertex
  std::vector<Strip> strips;
};

// Vertex v of mesh m has the input address kVertices + 0x1000 m + 16 v; the projection stand-ins
// write that vertex's words.
std::map<u32, Words4> g_projected;

// Lays out the object, its parts, meshes and strips in guest memory. The part count is separate
// from the number of meshes, so a test can place a mesh that no part reaches by default. Tests
// that change a field must do so after this call, since it resets the skip bytes and the motion
// field.
void PutModel(const std::vector<Mesh>& meshes, u32 parts, bool fog) {
  g_projected.clear();
  Put16(kObject + 4, static_cast<u16>(parts));
  Put32(kObject + 8, kMeshes);
  Put32(kObject + 160, kParts);
  Put32(kObject + 164, kHeader);
  Put16(kObject + 168, 0);
  Put32(kObject + 180, kShared);
  Put32(game::kStageData, kStage);
  Put8(kStage + 225, fog ? 1 : 0);
  // The fractions show the conversion to integers: 100.5 and 20.25 must reach the packet as 100
  // and 20.
  const float colour[8] = {100.5f, 60.0f, 20.25f, 128.0f, 0, 0, 0, 0};
  for (u32 k = 0; k < 8; ++k) PutF32(0x00433730 + 4 * k, colour[k]);
  PutF32(0x002B6078, 0.5f);
  PutF32(0x002B607C, 250.0f);
  for (u32 i = 0; i < parts; ++i) Put8(kParts + 256 * i + 168, 0);
  // Runs on through the strips of all meshes. Each strip takes a 32-byte header and 32 bytes per
  // vertex, so a six-vertex strip moves it on by 224 bytes.
  u32 strips = kStrips;
  for (u32 m = 0; m < meshes.size(); ++m) {
    const Mesh& mesh = meshes[m];
    const u32 at = kMeshes + 80 * m;
    Put16(at + 48, static_cast<u16>(mesh.strips.size()));
    Put32(at + 52, strips);
    Put16(at + 56, static_cast<u16>(mesh.projected.size()));
    Put32(at + 60, kVertices + 0x1000 * m);
    Put32(kShared + 16 * m, mesh.shared);
    Put32(kShared + 16 * m + 8, mesh.shared_part);
    // Keys are 16 bytes apart within a mesh and 0x1000 apart between meshes, so a mesh may have at
    // most 256 vertices before its keys run into the next mesh's.
    for (u32 v = 0; v < mesh.projected.size(); ++v) g_projected[kVertices + 0x1000 * m + 16 * v] = mesh.projected[v];
    for (const Strip& s : mesh.strips) {
      Put16(strips, static_cast<u16>(s.vertices.size()));
      Put16(strips + 6, s.prim);
      // Adding the mesh number makes the texture word in a packet tell which mesh it came from.
      Put64(strips + 8, 0x0123456789ABCDEFull + m);
      Put64(strips + 24, 0x60);
      strips += 32;
      for (size_t k = 0; k < s.vertices.size(); ++k) {
        Put16(strips, s.vertices[k]);
        PutF32(strips + 8, 0.25f * static_cast<float>(k));
        PutF32(strips + 12, 0.75f);
        strips += 32;
      }
    }
  }
}

// The lookup throws for an address that PutModel did not register, so a wrong input pointer ends
// the test instead of yielding plausible words.
void Project(u32 out, u32 in) {
  const Words4& w = g_projected.at(in);
  PutWords(out, {w[0], w[1], w[2], w[3]});
}

struct Result {
  RecordList<u32> heads;
  GuestResult r;
  Context ctx;
};
Result Render(StandIns& stand_ins) {
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  // Fills the whole 16 KB scratchpad, so packet words the renderer leaves unwritten keep the fill
  // that AppendStrip expects to find.
  Poison(0x70000000, 0x4000);
  stand_ins.Add(game::kToInt, [](Context& c) {
    const u32 out = static_cast<u32>(c.gpr[lifted::kA0]), in = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 k = 0; k < 4; ++k) Put32(out + 4 * k, static_cast<u32>(static_cast<i32>(GetF32(in + 4 * k))));
  });
  for (u32 a : {game::kLoadFog, game::kProduct, game::kLoadMatrixRegisters, game::kSync}) stand_ins.Add(a);
  stand_ins.Capture(game::kLoadFog, {StandIns::AtRegister(lifted::kA0, 32)});
  stand_ins.Add(game::kProject1, [](Context& c) {
    Project(static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA1]));
  });
  // Handles three vertices per call: the outputs are in a0 to a2 and the matching inputs in a3, t0
  // and t1.
  stand_ins.Add(game::kProjectFog3, [](Context& c) {
    Project(static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA3]));
    Project(static_cast<u32>(c.gpr[lifted::kA1]), static_cast<u32>(c.gpr[lifted::kT0]));
    Project(static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u32>(c.gpr[lifted::kT1]));
  });
  stand_ins.Add(game::kGifSend);
  // The packet is copied at the moment of the send, because a later packet may reuse the same
  // buffer. 4096 bytes cover the largest packet allowed.
  stand_ins.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 4096)});
  Result out{{}, {}, NewGuestContext()};
  // The recorder is attached to the context inside the result, so the caller sees the registers
  // exactly as the routine left them.
  LoopHeads heads(out.ctx);
  SetArgs(out.ctx, {kObject});
  out.r = CallGuest(out.ctx, game::kModelObjectDraw, Returns::kWordPair);
  out.heads = heads.Heads();
  return out;
}
// Turns the captured bytes into little-endian words, stopping at the length the send was given.
// That length counts quadwords: 8 means 128 bytes, or 32 words.
std::vector<u32> Sent(const StandIns& s, size_t call) {
  const RecordedCall& c = s.Calls(game::kGifSend)[call];
  std::vector<u32> w;
  const std::vector<u8>& b = c.windows[0];
  for (u32 i = 0; i < 16 * static_cast<u32>(c.Arg(1)); i += 4)
    w.push_back(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | u32{b[i + 3]} << 24);
  return w;
}

// The strip packet built from the game's layout; array holds the classified words.
void AppendStrip(std::vector<u32>& out, const Strip& s, const std::vector<Words4>& array, u32 mesh, u32 prim) {
  const u64 tex0 = 0x0123456789ABCDEFull + mesh;
  // Four quadwords set up the texture: a GIF tag with three address-and-data pairs for the second
  // drawing context (TEX1_2, TEX0_2, CLAMP_2). With the strip's own tag this makes 80 bytes, and
  // each vertex adds 48, in the order ST, RGBAQ, XYZF2 given by 0x412.
  out.insert(out.end(), {0x8003, 0x10004000, 0xE, 0, 0x60, 0, 0x15, 0, static_cast<u32>(tex0),
                         static_cast<u32>(tex0 >> 32), 7, 0, 0, 0, 0x09, 0});
  out.insert(out.end(), {static_cast<u32>(s.vertices.size()) | 0x8000, prim << 15 | 0x30004000, 0x412, 0});
  for (size_t k = 0; k < s.vertices.size(); ++k) {
    bool adc = false;
    // Bit 15 of the last word is ADC, which stops the GS from drawing the triangle that ends at
    // this vertex. A triangle uses vertices k-2 to k, so one unusable vertex blocks up to three of
    // them. In the first test vertices 2 and 4 are unusable, so 2, 3, 4 and 5 all get the bit, and
    // vertex 5 goes from 0x800 to 0x8800. At k = 0 and 1 the window starts at vertex 0.
    for (size_t j = k >= 2 ? k - 2 : 0; j <= k; ++j) adc |= (array[s.vertices[j]][3] & 0x8000) != 0;
    const Words4& p = array[s.vertices[k]];
    // The fourth ST word is not written by the renderer, so the scratchpad fill stays there.
    out.insert(out.end(), {Bits(0.25f * static_cast<float>(k)), Bits(0.75f), kOne, 0xCDCDCDCD, 100, 60, 20, 128});
    out.insert(out.end(), {p[0], p[1], p[2], p[3] | (adc ? 0x8000u : 0u)});
  }
}

// 0x8000 is 2048 in the GS's 12.4 fixed-point coordinates, the middle of its drawing space, and so
// inside the window.
constexpr Words4 kCentre = {0x8000, 0x8000, 0x100, 0x800};

// Two of the six vertices are shared, which leaves four of the part's own: one group of three (2,
// 3, 4) and one single (5). This makes the renderer go through both projection routines and both
// matrix set-ups in a single run.
TEST(ModelStrips, SharedVerticesFirstThenTheOwnGroupsAndSinglesAndOneStripWithItsAdcWindow) {
  for (bool fog : {false, true}) {
    SCOPED_TRACE(fog ? "fog on" : "fog off");
    GuestTable table;
    AddGameRow(table, game::kModelObjectDraw);
    table.Register();
    StandIns stand_ins;
    const Mesh mesh{2, 1,
                    {
                        {0x8000, 0x8000, 0x100, 0xFFFFFFF0},  // negative fog word: clamped to 0
                        {0x6A20, 0x8960, 0x200, 0x1200},      // window corner, fog clamped to 0xFF0
                        {0x8000, 0x8000, 0x1000000, 0x1200},  // too deep: ADC, fog left
                        {0xFFFF, 0x0000, 0xFFFFFF, 0x400},    // usable, outside the window
                        {0x10000, 0x8000, 0x10, 0x400},       // X out: ADC
                        kCentre,
                    },
                    {Strip{0x054, {0, 1, 2, 3, 4, 5}}}};
    PutModel({mesh}, 1, fog);
    const Result res = Render(stand_ins);
    // The expected scratchpad array. The fog word is clamped as a signed number to 0 to 0xFF0:
    // 0xFFFFFFF0 is -16 and becomes 0, and 0x1200 becomes 0xFF0. Unusable vertices skip the clamp
    // and only gain bit 15, so 0x1200 becomes 0x9200 and 0x400 becomes 0x8400.
    const std::vector<Words4> array = {{0x8000, 0x8000, 0x100, 0},        {0x6A20, 0x8960, 0x200, 0xFF0},
                                       {0x8000, 0x8000, 0x1000000, 0x9200}, {0xFFFF, 0, 0xFFFFFF, 0x400},
                                       {0x10000, 0x8000, 0x10, 0x8400},     kCentre};
    for (u32 v = 0; v < 6; ++v) {
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(Get32(0x70000000 + 16 * v + 4 * k), array[v][k]) << v << "," << k;
    }
    // The shared vertices come first, with their own product and matrix load. The registers are
    // then reloaded for the part before its group and single are projected.
    ASSERT_TRUE(CallsAre(stand_ins, {game::kToInt, game::kLoadFog, game::kProduct, game::kLoadMatrixRegisters,
                                     game::kProject1, game::kProject1, game::kProduct, game::kLoadMatrixRegisters,
                                     game::kProjectFog3, game::kProject1, game::kSync, game::kGifSend}));
    // Every stack address checked below follows from the routine's 544-byte frame.
    const u32 sp = kTestSp - 544;
    const auto& product = stand_ins.Calls(game::kProduct);
    EXPECT_EQ(product[0].Arg(0), sp + 192);
    EXPECT_EQ(product[0].Arg(1), 0x002B5C00u);
    EXPECT_EQ(product[0].Arg(2), kParts + 256 + 64);  // the shared vertices' part
    EXPECT_EQ(product[1].Arg(2), kParts + 64);
    EXPECT_EQ(stand_ins.Calls(game::kLoadMatrixRegisters)[0].Arg(0), sp + 192);
    const auto& singles = stand_ins.Calls(game::kProject1);
    EXPECT_EQ(singles[0].Arg(0), 0x70000000u);
    EXPECT_EQ(singles[1].Arg(1), kVertices + 16);
    // Output slots follow the vertex number, not the order of calls: vertex 5 lands at 16 x 5 =
    // 0x50.
    EXPECT_EQ(singles[2].Arg(0), 0x70000050u);
    const RecordedCall& three = stand_ins.Calls(game::kProjectFog3)[0];
    std::vector<u64> args;
    for (int a = 0; a < 6; ++a) args.push_back(three.Arg(a));
    EXPECT_EQ(args,
              (std::vector<u64>{0x70000020, 0x70000030, 0x70000040, kVertices + 32, kVertices + 48, kVertices + 64}));
    EXPECT_EQ(stand_ins.Calls(game::kToInt)[0].Arg(0), sp + 16);
    EXPECT_EQ(stand_ins.Calls(game::kToInt)[0].Arg(1), sp);
    const std::vector<u8>& fog_words = stand_ins.Calls(game::kLoadFog)[0].windows[0];
    // The value is checked in the captured block as well as on the stack, which shows that it was
    // there when the fog routine was called and not only afterwards.
    EXPECT_EQ(Get32(sp + 44), Bits(0.5f));
    EXPECT_EQ(fog_words[12] | fog_words[13] << 8 | fog_words[14] << 16 | u32{fog_words[15]} << 24, Bits(0.5f));
    EXPECT_EQ(stand_ins.Calls(game::kSync)[0].Arg(0), 0u);
    std::vector<u32> want;
    // The strip's primitive 0x054 goes out as 0x214: the blend bit 0x40 is dropped and the context
    // bit 0x200 selects the second register set. Fog adds 0x20, giving 0x234.
    AppendStrip(want, mesh.strips[0], array, 0, fog ? 0x234 : 0x214);
    EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(0), kBuffer0);
    EXPECT_EQ(Sent(stand_ins, 0), want);
    EXPECT_EQ(Get32(game::kBufferIndex), 1u);
    EXPECT_EQ(res.r.v0, 0u);
    EXPECT_EQ(res.r.v1, kObject);
    EXPECT_EQ(res.ctx.fpr[0], Bits(0.5f));
    EXPECT_EQ(res.ctx.fpr[1], Bits(250.0f));
    // The order of the loop heads fixes the control flow. The two entries of 0x10C1B8 match the
    // two shared vertices, and the six of 0x10C670 the six vertices of the strip.
    EXPECT_EQ(res.heads, (std::vector<u32>{0x10C0C0, 0x10C1B8, 0x10C1B8, 0x10C2D8, 0x10C4D0, 0x10C5A8, 0x10C5AC,
                                           0x10C670, 0x10C670, 0x10C670, 0x10C670, 0x10C670, 0x10C670, 0x10C760}));
  }
}

// A strip of 40 vertices takes 80 + 48 x 40 = 2000 bytes. Two fit in a packet with 4000, but the
// one-vertex strip would add 128 and pass 4096, so it starts a new packet.
TEST(ModelStrips, PacketsSplitBeforeTheyPassFourKilobytesAndOnlyTheFirstSendWaits) {
  GuestTable table;
  AddGameRow(table, game::kModelObjectDraw);
  table.Register();
  StandIns stand_ins;
  std::vector<u16> forty;
  // The indices repeat over three vertices, which makes the strip long while the mesh stays small.
  for (u16 k = 0; k < 40; ++k) forty.push_back(k % 3);
  const Mesh m0{0, 0, {kCentre, kCentre, kCentre}, {Strip{0x004, forty}, Strip{0x004, forty}, Strip{0x003, {1}}}};
  const Mesh m1{0, 0, {kCentre, kCentre}, {Strip{0x004, {0, 1}}}};
  PutModel({m0, m1}, 2, false);
  const Result res = Render(stand_ins);
  const auto& sends = stand_ins.Calls(game::kGifSend);
  ASSERT_EQ(sends.size(), 3u);
  // Lengths are in quadwords: 2 x 125 = 250 for the two long strips, 5 + 3 = 8 for the single
  // vertex and 5 + 6 = 11 for the second mesh. That last strip would have fitted behind the 8, so
  // a packet ends with its mesh even when there is room left.
  EXPECT_EQ(sends[0].Arg(1), 250u);
  EXPECT_EQ(sends[1].Arg(0), kBuffer1);
  EXPECT_EQ(sends[1].Arg(1), 8u);
  EXPECT_EQ(sends[2].Arg(0), kBuffer0);
  EXPECT_EQ(sends[2].Arg(1), (80u + 96u) / 16u);
  std::vector<u32> first;
  AppendStrip(first, m0.strips[0], {kCentre, kCentre, kCentre}, 0, 0x204);
  AppendStrip(first, m0.strips[1], {kCentre, kCentre, kCentre}, 0, 0x204);
  EXPECT_EQ(Sent(stand_ins, 0), first);
  EXPECT_EQ(stand_ins.Calls(game::kSync).size(), 1u);
  // Takes the call that directly follows the wait and requires it to be a send, so no other
  // routine may run between the two.
  EXPECT_EQ(stand_ins.Order()[std::find(stand_ins.Order().begin(), stand_ins.Order().end(), game::kSync) -
                              stand_ins.Order().begin() + 1],
            game::kGifSend);
  EXPECT_EQ(std::count(res.heads.begin(), res.heads.end(), 0x10C5A8u), 3);  // packets: 2 + 1
  EXPECT_EQ(std::count(res.heads.begin(), res.heads.end(), 0x10C5ACu), 4);
  EXPECT_EQ(std::count(res.heads.begin(), res.heads.end(), 0x10C760u), 2);
  // Three sends flip the buffer index from 0 to 1, back to 0 and to 1 again.
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
}

// A mesh is drawn if at least one vertex lies in the window, edges included. The accepted corners
// give X 0x6A20 to 0x95E0 and Y 0x76A0 to 0x8960, which is 2048 ± 350 by 2048 ± 150 pixels.
TEST(ModelStrips, WhatIsSkippedDroppedOrChosenByTheMotion) {
  // Only Y puts this vertex outside: X 0x9000 is below 0x95E0, but Y 0x9000 is past 0x8960. Both
  // coordinates therefore have to be tested.
  const Words4 out_of_window = {0x9000, 0x9000, 0x100, 0x800};
  struct Case {
    const char* name;
    std::vector<Words4> vertices;
    bool skip, motion, sent;
  };
  // clang-format off
  const Case cases[] = {
      {"every vertex outside the window", {out_of_window, out_of_window, out_of_window}, false, false, false},
      {"one vertex inside", {out_of_window, kCentre, out_of_window}, false, false, true},
      {"one vertex on the window's corner", {out_of_window, {0x6A20, 0x8960, 0x10, 0}, out_of_window}, false, false,
       true},
      {"one vertex on the far corner", {out_of_window, {0x95E0, 0x76A0, 0x10, 0}, out_of_window}, false, false, true},
      {"one vertex just left of it", {out_of_window, {0x6A1F, 0x8000, 0x10, 0}, out_of_window}, false, false, false},
      {"one vertex just below it", {out_of_window, {0x8000, 0x8961, 0x10, 0}, out_of_window}, false, false, false},
      {"skip byte", {kCentre, kCentre, kCentre}, true, false, false},
      {"motion picks mesh 1", {out_of_window, out_of_window, out_of_window}, false, true, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kModelObjectDraw);
    table.Register();
    StandIns stand_ins;
    // There is one part but two meshes. Mesh 1 is wholly visible, so a packet in the motion case
    // proves that the choice changed, since mesh 0 alone would send nothing.
    PutModel({Mesh{0, 0, k.vertices, {Strip{0x004, {0, 1, 2}}}},
              Mesh{0, 0, {kCentre, kCentre, kCentre}, {Strip{0x004, {0, 1, 2}}}}},
             1, false);
    Put8(kParts + 168, k.skip ? 1 : 0);
    // Sets up the chain of lookups that replaces the part's default mesh. The pointer sits 8 bytes
    // into the table at 376, and the byte it leads to is 1, the number of the mesh that gets
    // drawn.
    if (k.motion) {
      Put16(kObject + 168, 1);
      Put8(kHeader + 753, 2);
      Put32(kHeader + 376 + 8, 0x00570000);
      Put8(0x00570000 + 2, 1);
    }
    const Result res = Render(stand_ins);
    EXPECT_EQ(stand_ins.Calls(game::kGifSend).size(), k.sent ? 1u : 0u);
    // The wait belongs to the first send, so a run that draws nothing must not wait either.
    EXPECT_EQ(stand_ins.Calls(game::kSync).size(), k.sent ? 1u : 0u);
    // A mesh outside the window still costs one matrix product, since its vertices must be
    // projected before they can be judged. The skip byte is tested earlier and saves that work
    // too.
    EXPECT_EQ(stand_ins.Calls(game::kProduct).size(), k.skip ? 0u : 1u);
    if (k.motion) {
      // The fourth argument is the address of the first input vertex, and here it must point into
      // mesh 1's vertices.
      EXPECT_EQ(stand_ins.Calls(game::kProjectFog3)[0].Arg(3), kVertices + 0x1000);
    }
    EXPECT_EQ(res.r.v0, 0u);
  }
  // No parts: the set-up alone, no wait and no packet.
  GuestTable table;
  AddGameRow(table, game::kModelObjectDraw);
  table.Register();
  StandIns stand_ins;
  PutModel({}, 0, false);
  const Result res = Render(stand_ins);
  // The colour conversion and the fog load come before the loop over the parts, so they run even
  // when there are none.
  EXPECT_TRUE(CallsAre(stand_ins, {game::kToInt, game::kLoadFog}));
  EXPECT_EQ(res.r.v0, 0u);
  EXPECT_EQ(res.r.v1, kObject);
}

}  // namespace
