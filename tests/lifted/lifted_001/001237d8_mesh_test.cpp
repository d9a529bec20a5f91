// Tests of the mesh data walks in the geometry slice (generated/guest/lifted_001/001237d8.cpp):
// the mount-marker search over the parts' meshes (codes within 0.5, the flag threshold, parts
// without a mesh or with markers passed over, the first match in walk order), the collapse of
// marked triangles onto their centre in mesh order, and the relocation of the blocks' texture
// register values. The vector routines are stand-ins (copy, add, scale by a reciprocal on the
// host); the fixture model is laid out from the data layout by hand.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <utility>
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

// The regions must not overlap: kMesh is filled for 0x4000 bytes, so it ends at 0x00724000, well
// below kPosition. kDirection lies 16 bytes after kPosition, which lets one 32-byte window cover
// both output vectors.
constexpr u32 kObject = 0x00700000, kTable = 0x00701000, kTracks = 0x00702000, kMeshTable = 0x00703000,
              kParts = 0x00710000, kMesh = 0x00720000, kPosition = 0x00730000, kDirection = 0x00730010;

u32 A0(const Context& c) { return static_cast<u32>(c.gpr[lifted::kA0]) & ~15u; }
u32 A1(const Context& c) { return static_cast<u32>(c.gpr[lifted::kA1]) & ~15u; }
u32 A2(const Context& c) { return static_cast<u32>(c.gpr[lifted::kA2]) & ~15u; }

// Add and divide go component by component, so the destination may also be the first operand, as
// in the running sums below. Their fourth word comes from the first operand as raw bits and is
// neither summed nor scaled: three vertices with w = 1 give a centre with w = 1, not 3.
void AddVectorStandIns(StandIns& s) {
  s.Add(game::kCopyQuadword, [](Context& c) { PutBytes(A0(c), GetBytes(A1(c), 16)); });
  s.Add(game::kAdd, [](Context& c) {
    for (u32 i = 0; i < 3; ++i) PutF32(A0(c) + 4 * i, GetF32(A1(c) + 4 * i) + GetF32(A2(c) + 4 * i));
    Put32(A0(c) + 12, Get32(A1(c) + 12));
  });
  s.Add(game::kDivideRow, [](Context& c) {
    // The divisor arrives in f12, the first float argument. For a y sum of 0 + 1 + 2 = 3 the
    // rounded reciprocal still gives exactly 1.0f, so the collapse test can compare with equality.
    const float q = 1.0f / std::bit_cast<float>(c.fpr[12]);
    for (u32 i = 0; i < 3; ++i) PutF32(A0(c) + 4 * i, GetF32(A1(c) + 4 * i) * q);
    Put32(A0(c) + 12, Get32(A1(c) + 12));
  });
}

// A model: per part, the mesh its track names (255: none); per mesh, the vertex count of each
// block. Blocks are laid back to back after each mesh's 48-byte head; every vertex gets position
// (block index, vertex index, 100 + k, 1), direction (k, 2k, 3k, 0), code (50, 50, 50), flag 0.
struct Model {
  std::vector<std::vector<u32>> blocks;  // [mesh][block] = address
  u32 end = 0;
};

// Lays everything afresh, so edits made by an earlier case do not leak into the next. The fixed
// fills leave room for at most eight parts, tracks and meshes.
Model LayModel(const std::vector<u8>& part_meshes, const std::vector<std::vector<u32>>& meshes, u32 slot = 1) {
  Poison(kObject, 512, 0);
  Put16(kObject + 4, static_cast<u16>(part_meshes.size()));
  Put16(kObject + 6, static_cast<u16>(meshes.size()));
  Put32(kObject + 160, kParts);
  Put32(kObject + 164, kTable);
  Put32(kObject + 172, kMesh);
  Put32(kObject + 176, kMeshTable);
  Poison(kTable, 768, 0);
  // The byte at 753 picks which track pointer is used: slot 1 reads the word at 376 + 4 = 380.
  Put8(kTable + 753, static_cast<u8>(slot));
  Put32(kTable + 376 + 4 * slot, kTracks);
  Poison(kParts, 256 * 8, 0);
  Poison(kTracks, 48 * 8, 0);
  for (u32 i = 0; i < part_meshes.size(); ++i) Put8(kTracks + 48 * i + 2, part_meshes[i]);
  // Mesh table and mesh data get non-zero fills, so a routine that reads a field not laid here
  // meets garbage and not a harmless zero.
  Poison(kMeshTable, 16 * 8, 0xEE);
  Poison(kMesh, 0x4000, 0x33);
  Model model;
  u32 p = kMesh;
  u32 block_index = 0;
  for (u32 m = 0; m < meshes.size(); ++m) {
    Put16(kMeshTable + 16 * m + 10, static_cast<u16>(meshes[m].size()));
    p += 48;
    model.blocks.emplace_back();
    for (const u32 n : meshes[m]) {
      model.blocks.back().push_back(p);
      // The length counts the 16-byte units after the first one: 4 vertices give 7 + 16 = 23, and
      // (23 + 1) * 16 = 384 bytes, the same step as 128 + 64 * 4 below. Odd blocks set bit 28, so
      // a walk that does not mask it off would leave the mesh data.
      Put32(p, (7 + 4 * n) | (block_index % 2 ? 0x10000000u : 0));  // bit 28 is not part of the length
      // The low word differs per block, so an update applied to the wrong block shows up.
      Put32(p + 64, 0x00001000 + block_index);
      Put32(p + 68, 0x00000020);
      Put32(p + 100, 0x00000005);
      for (u32 k = 0; k < n; ++k) {
        const u32 v = p + 112 + 64 * k;
        // Code 50 is far from the searched (5, 0, 0) and flag 0 is below the threshold, so a
        // vertex takes part only once a test marks it.
        PutRecord(v, {F32(0, static_cast<float>(block_index)), F32(4, static_cast<float>(k)), F32(8, 100.0f + k),
                      F32(12, 1.0f), F32(16, static_cast<float>(k)), F32(20, 2.0f * k), F32(24, 3.0f * k), F32(28, 0),
                      F32(48, 50), F32(52, 50), F32(56, 50), F32(60, 0)});
      }
      p += 128 + 64 * n;
      ++block_index;
    }
  }
  model.end = p;
  // The limits sit in guest memory and are written with each model. 0.5 is exact in binary, so
  // cases such as 5.5 against 5 land precisely on the edge.
  PutF32(0x0043D728, 0.5f);
  PutF32(game::kCollapseMark, 0.5f);
  return model;
}

// Touches only the code and the flag; position and direction keep the values from LayModel, on
// which the expected results rest.
void Mark(u32 v, float x, float y, float z, float flag) {
  PutRecord(v, {F32(48, x), F32(52, y), F32(56, z), F32(60, flag)});
}

u32 Vertex(u32 block, u32 k) { return block + 112 + 64 * k; }

std::vector<std::pair<u32, u32>> CallsWithRa(const StandIns& s) {
  std::map<u32, size_t> next;
  std::vector<std::pair<u32, u32>> out;
  for (const u32 a : s.Order()) out.emplace_back(a, s.Calls(a)[next[a]++].Ra());
  return out;
}

// Part 0 without a mesh, part 1 on mesh 0 (one block of 4 vertices), part 2 on mesh 1 (a block
// without vertices, then one of 5).
const std::vector<u8> kPartMeshes = {255, 0, 1};
const std::vector<std::vector<u32>> kMeshes = {{4}, {0, 5}};

// On a match the position becomes the mean of the marked vertex and the two after it, the
// direction is copied from the marked vertex, and the part index is returned; otherwise the result
// is -1.
TEST(MountMarker, FirstMatchingMarkerInWalkOrder) {
  GuestTable table;
  AddGameRow(table, game::kFindMarker);
  table.Register();
  struct Case {
    std::string what;
    void (*lay)(const Model&);
    i32 part;
    u32 mesh, block, vertex;  // of the expected match
    size_t skipped_blocks;
  } cases[] = {
      // clang-format off
      {"a marker in part 2", [](const Model& m) { Mark(Vertex(m.blocks[1][1], 2), 5, 0, 0, 1); }, 2, 1, 1, 2, 0},
      {"code off by 0.49", [](const Model& m) { Mark(Vertex(m.blocks[1][1], 0), 5.49f, -0.49f, 0.49f, 1); }, 2, 1, 1, 0,
       0},
      {"x off by 0.5", [](const Model& m) { Mark(Vertex(m.blocks[1][1], 2), 5.5f, 0, 0, 1); }, -1, 0, 0, 0, 0},
      {"x off by -0.5", [](const Model& m) { Mark(Vertex(m.blocks[1][1], 2), 4.5f, 0, 0, 1); }, -1, 0, 0, 0, 0},
      {"y off by 0.5", [](const Model& m) { Mark(Vertex(m.blocks[1][1], 2), 5, 0.5f, 0, 1); }, -1, 0, 0, 0, 0},
      {"z off by -0.5", [](const Model& m) { Mark(Vertex(m.blocks[1][1], 2), 5, 0, -0.5f, 1); }, -1, 0, 0, 0, 0},
      {"flag at the threshold", [](const Model& m) { Mark(Vertex(m.blocks[1][1], 2), 5, 0, 0, 0.5f); }, -1, 0, 0, 0, 0},
      {"markers of part 2 passed over",
       [](const Model& m) {
         Mark(Vertex(m.blocks[1][1], 2), 5, 0, 0, 1);
         // A non-zero byte at 168 of the part makes the search step over its blocks without
         // testing their vertices. Mesh 1 has two blocks, the empty one included, hence the 2
         // skipped blocks.
         Put8(kParts + 256 * 2 + 168, 1);
       },
       -1, 0, 0, 0, 2},
      {"the lower part wins",
       [](const Model& m) {
         // The later part is marked first, to show that the part index decides and not the order
         // of marking.
         Mark(Vertex(m.blocks[1][1], 0), 5, 0, 0, 1);
         Mark(Vertex(m.blocks[0][0], 3), 5, 0, 0, 1);
       },
       1, 0, 0, 3, 0},
      {"the earlier vertex wins",
       [](const Model& m) {
         Mark(Vertex(m.blocks[1][1], 4), 5, 0, 0, 1);
         Mark(Vertex(m.blocks[1][1], 1), 5, 0, 0, 1);
       },
       2, 1, 1, 1, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Model model = LayModel(kPartMeshes, kMeshes);
    // Must run after the layout, which would erase the marks, and before the snapshot, which would
    // otherwise report them as changes.
    k.lay(model);
    Poison(kPosition, 32, 0x77);
    StandIns stand_ins;
    AddVectorStandIns(stand_ins);
    MemorySnapshot snapshot({{kMesh, 0x4000}, {kParts, 256 * 8}, {kObject, 512}, {kTable, 768}, {kPosition, 32}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kPosition, kDirection, kObject});
    SetFloatArg(ctx, 0, 5.0f);
    SetFloatArg(ctx, 1, 0.0f);
    SetFloatArg(ctx, 2, 0.0f);
    const GuestResult r = CallGuest(ctx, game::kFindMarker, Returns::kWord);
    EXPECT_EQ(r.Word(), k.part);
    EXPECT_EQ(heads.Count(0x123E60), k.skipped_blocks);
    if (k.part < 0) {
      EXPECT_EQ(snapshot.Describe(), "") << "nothing written without a match";
      EXPECT_TRUE(stand_ins.Order().empty());
      // This loop head is passed once per part, also for part 0 without a mesh: 3 on a miss, and
      // the matching index + 1 on a hit.
      EXPECT_EQ(heads.Count(0x123DF8), 3u);
      continue;
    }
    EXPECT_EQ(snapshot.ChangesOutside({{kPosition, 32}}), "");
    EXPECT_EQ(heads.Count(0x123DF8), static_cast<size_t>(k.part) + 1);
    const u32 v = Vertex(model.blocks[k.mesh][k.block], k.vertex);
    EXPECT_EQ(CallsWithRa(stand_ins), (std::vector<std::pair<u32, u32>>{
                                          // clang-format off
                                          {game::kCopyQuadword, 0x123F78}, {game::kAdd, 0x123F88},
                                          {game::kAdd, 0x123F98}, {game::kDivideRow, 0x123FAC},
                                          {game::kCopyQuadword, 0x123FB8}}));
                                          // clang-format on
    const auto& copies = stand_ins.Calls(game::kCopyQuadword);
    EXPECT_EQ(copies[0].Arg(0), Arg32(kPosition));
    EXPECT_EQ(copies[0].Arg(1), Arg32(v));
    // The sum builds up in place in kPosition, adding the vertices 64 and 128 bytes further on
    // before the division by 3.
    EXPECT_EQ(stand_ins.Calls(game::kAdd)[0].Arg(2), Arg32(v + 64));
    EXPECT_EQ(stand_ins.Calls(game::kAdd)[1].Arg(2), Arg32(v + 128));
    EXPECT_EQ(stand_ins.Calls(game::kAdd)[1].Arg(0), Arg32(kPosition));
    EXPECT_EQ(stand_ins.Calls(game::kDivideRow)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(stand_ins.Calls(game::kDivideRow)[0].Arg(1), Arg32(kPosition));
    EXPECT_EQ(copies[1].Arg(0), Arg32(kDirection));
    EXPECT_EQ(copies[1].Arg(1), Arg32(v + 16));
    // The y of a direction is twice the vertex index, so a match on vertex 3 must give 6.
    EXPECT_EQ(GetF32(kDirection + 4), 2.0f * k.vertex);
  }
  // No parts: −1 at once.
  LayModel({}, kMeshes);
  Poison(kPosition, 32, 0x77);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kPosition, kDirection, kObject});
  EXPECT_EQ(CallGuest(ctx, game::kFindMarker, Returns::kWord).Word(), -1);
  EXPECT_TRUE(heads.Heads().empty());
  EXPECT_EQ(GetBytes(kPosition, 32), std::vector<u8>(32, 0x77));
}

TEST(MarkerCollapse, MarkedFirstTrianglesBecomeTheirCentre) {
  GuestTable table;
  AddGameRow(table, game::kGeometry);
  table.Register();
  StandIns stand_ins;
  AddVectorStandIns(stand_ins);
  // Mesh 0: blocks of 3 and 4 vertices; mesh 1: one block of 3. Blocks 1 (flag at the threshold)
  // and 2 are marked, block 0 lies just below; a marker on a second vertex is not tested.
  const Model model = LayModel({0, 1}, {{3, 4}, {3}});
  Mark(Vertex(model.blocks[0][0], 0), 0, 0, 0, 0.49f);
  // Only the first vertex of a block decides, so even a flag of 9 here leaves block 0 as it is.
  Mark(Vertex(model.blocks[0][0], 1), 0, 0, 0, 9);
  // Here a flag equal to the threshold counts as marked, whereas the marker search rejects a flag
  // of exactly 0.5.
  Mark(Vertex(model.blocks[0][1], 0), 0, 0, 0, 0.5f);
  Mark(Vertex(model.blocks[1][0], 0), 0, 0, 0, 2);
  MemorySnapshot snapshot({{kMesh, 0x4000}});
  {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, kMesh});
    EXPECT_EQ(CallGuest(ctx, game::kGeometry, Returns::kWord).v0, 0u);
    EXPECT_EQ(heads.Count(0x124170), 2u);
    EXPECT_EQ(heads.Count(0x124188), 3u);
  }
  // The centre is built in a work vector in the routine's own stack frame, 192 bytes below the
  // test's stack pointer.
  const u32 c = kTestSp - 192;
  std::vector<std::pair<u32, u32>> expected;
  // Each marked block makes seven calls: one copy into the work vector, two adds, one divide and
  // three copies back. The full sequence twice over shows that one triangle is finished before the
  // next begins.
  for (int b = 0; b < 2; ++b) {
    for (const auto& e : std::vector<std::pair<u32, u32>>{{game::kCopyQuadword, 0x1241C0},
                                                          {game::kAdd, 0x1241D8},
                                                          {game::kAdd, 0x1241E8},
                                                          {game::kDivideRow, 0x1241FC},
                                                          {game::kCopyQuadword, 0x124208},
                                                          {game::kCopyQuadword, 0x124214},
                                                          {game::kCopyQuadword, 0x124220}}) {
      expected.push_back(e);
    }
  }
  EXPECT_EQ(CallsWithRa(stand_ins), expected);
  std::vector<std::pair<u32, u32>> allowed;
  for (const u32 block : {model.blocks[0][1], model.blocks[1][0]}) {
    const u32 v = Vertex(block, 0);
    // The collapse sets bit 24 of this word and keeps the 5 laid there.
    EXPECT_EQ(Get32(block + 100), 0x01000005u);
    const std::vector<u8> centre = GetBytes(v, 16);
    EXPECT_EQ(GetBytes(v + 64, 16), centre);
    EXPECT_EQ(GetBytes(v + 128, 16), centre);
    // Only the three positions and the word at 100 may change; directions, codes, flags and the
    // fourth vertex of block 1 must stay.
    allowed.insert(allowed.end(), {{v, 16}, {v + 64, 16}, {v + 128, 16}, {block + 100, 4}});
  }
  // Block 1 (index 1): positions (1, 0..2, 100..102): the centre of the stand-ins' sum.
  EXPECT_EQ(GetF32(Vertex(model.blocks[0][1], 0) + 4), 1.0f);
  EXPECT_EQ(GetF32(Vertex(model.blocks[0][1], 0) + 12), 1.0f) << "w of the first vertex";
  const auto& copies = stand_ins.Calls(game::kCopyQuadword);
  EXPECT_EQ(copies[0].Arg(0), Arg32(c));
  EXPECT_EQ(copies[0].Arg(1), Arg32(Vertex(model.blocks[0][1], 0)));
  EXPECT_EQ(copies[1].Arg(1), Arg32(c));
  // Copy 0 fills the work vector and copies 1 to 3 write vertices 0 to 2, so index 3 is the third
  // vertex.
  EXPECT_EQ(copies[3].Arg(0), Arg32(Vertex(model.blocks[0][1], 0) + 128));
  EXPECT_EQ(stand_ins.Calls(game::kDivideRow)[0].fpr[0], Bits(3.0f));
  // A change must lie wholly inside one allowed range; one that spills past its end fails.
  const auto in = [&](const MemorySnapshot::Change& ch) {
    for (const auto& [a, n] : allowed) {
      if (ch.address >= a && ch.address + ch.after.size() <= a + n) return true;
    }
    return false;
  };
  for (const auto& ch : snapshot.Changes()) EXPECT_TRUE(in(ch)) << std::hex << ch.address;

  // No meshes: back at once.
  LayModel({0}, {});
  Context none = NewGuestContext();
  LoopHeads none_heads(none);
  SetArgs(none, {kObject, kMesh});
  EXPECT_EQ(CallGuest(none, game::kGeometry, Returns::kWord).v0, 0u);
  EXPECT_TRUE(none_heads.Heads().empty());
}

// The first amount is added to the low word at 64, the second times 32 to the high word at 68:
// 0x20 + 64 * 32 = 0x820 after one pass.
TEST(TextureRelocation, EveryBlockOfThePartsMovesByTheAmounts) {
  GuestTable table;
  AddGameRow(table, game::kTextureMove);
  table.Register();
  const Model model = LayModel(kPartMeshes, kMeshes);
  // 0xFFFFFFFF + 1536 wraps to 0x5FF, and the high word must still read 0x820, not 0x821.
  Put32(model.blocks[1][1] + 64, 0xFFFFFFFF);  // a low word that wraps: no carry into the high one
  MemorySnapshot snapshot({{kMesh, 0x4000}, {kObject, 512}, {kParts, 256 * 8}});
  // The model is not laid again between passes, so the moves add up: block 0 goes from 0x1000 to
  // 0x1600 and then 0x1C00.
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, 1536, 64});
    // The result is -1 even though the blocks were moved, so it does not signal failure here.
    EXPECT_EQ(CallGuest(ctx, game::kTextureMove, Returns::kWord).Word(), -1);
    EXPECT_EQ(heads.Count(0x124050), 3u);
    // One block of mesh 0 and two of mesh 1; the part without a mesh adds none.
    EXPECT_EQ(heads.Count(0x1240A0), 3u);
    const u32 p = static_cast<u32>(pass);
    EXPECT_EQ(Get32(model.blocks[0][0] + 64), 0x1000u + 1536 * p);
    EXPECT_EQ(Get32(model.blocks[0][0] + 68), 0x20u + 64 * 32 * p);
    // A block without vertices is moved like the others.
    EXPECT_EQ(Get32(model.blocks[1][0] + 64), 0x1001u + 1536 * p);
    EXPECT_EQ(Get32(model.blocks[1][1] + 64), 0xFFFFFFFFu + 1536 * p);
    EXPECT_EQ(Get32(model.blocks[1][1] + 68), 0x20u + 64 * 32 * p);
  }
  std::vector<std::pair<u32, u32>> allowed;
  for (const auto& mesh : model.blocks) {
    // The eight bytes are the low and high word together; object and parts are in the snapshot
    // too, so a write to either would fail.
    for (const u32 b : mesh) allowed.push_back({b + 64, 8});
  }
  for (const auto& ch : snapshot.Changes()) {
    bool ok = false;
    for (const auto& [a, n] : allowed) ok = ok || (ch.address >= a && ch.address + ch.after.size() <= a + n);
    EXPECT_TRUE(ok) << std::hex << ch.address;
  }
}

}  // namespace
