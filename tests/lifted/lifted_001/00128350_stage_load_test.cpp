// Tests of the stage load of the slice generated/guest/lifted_001/00128350.cpp on small stage
// files: the file chosen by the file set byte, the loading frames and phases in order, the
// object arrays carved by the real array routine, the first-table objects (shared models,
// CollisionBlocks and companion models, the mesh set-up by entry flags, the part matrices of the
// object and of its companion), the second-table objects (model lists, chained or plain part
// matrices, region records, the entry values and products), and the sections relocated once
// with the archive found after the last present one. The attach routines are stand-ins that
// consume blocks of a known size and do what their interface does for the fields the load
// reads back.
#include <gtest/gtest.h>

#include <tuple>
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

constexpr u32 kB = 0x01000000, kS = kB + 16, kModels = kB + 0x80290;
constexpr u32 kH = 0x01C00000, kHeap = 0x01C10000, kRegions = 0x01D00000;

u32 A(Context& c, int n) { return static_cast<u32>(c.gpr[lifted::kA0 + n]); }
void V0(Context& c, u32 v) { c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// Model data blocks as the stand-ins read them:
//  - model (F_0010A078): u16 part count at +0, s32 size at +4 (the routine's own rule);
//  - CollisionBlock (F_0010A560): size at +0x1c;
//  - companion model (F_00109D90): u16 part count at +8, size at +12;
//  - model list block (F_00126D28): u32 model count at +0, size at +4.
u32 Model(u32 at, u16 parts, u32 size) {
  PutRecord(at, {U16(0, parts), U32(4, size)});
  return at + size;
}
u32 Collision(u32 at, u32 size) {
  PutRecord(at, {U32(0x1C, size)});
  return at + size;
}
u32 CompanionModel(u32 at, u16 parts, u32 size) {
  PutRecord(at, {U16(8, parts), U32(12, size)});
  return at + size;
}
u32 ModelList(u32 at, u32 models, u32 size) {
  PutRecord(at, {U32(0, models), U32(4, size)});
  return at + size;
}

// ModelPart records from the model heap cursor (word +8 of the StageMemoryRecord).
u32 TakeParts(u32 count) {
  const u32 at = Get32(kH + 8);
  Put32(kH + 8, at + 256 * count);
  return at;
}

struct Load {
  GuestTable table;
  StandIns stand_ins;

  Load() {
    AddGameRow(table, game::kStageLoad);
    AddGameRow(table, game::kArrays);
    AddGameRow(table, game::kZeroWords);
    table.Register();
    for (u32 a : {game::kBlank, game::kReadFile, game::kFogColour, game::kLoadingFrames, game::kTwoFrames,
                  game::kObjectSetUp, game::kPartMatrix, game::kProduct, game::kParentMatrix, game::kObjectMatrix,
                  game::kAttributes, game::kProgramCodes, game::kArchiveUpload, game::kSync, game::kRectSave}) {
      stand_ins.Add(a);
    }
    stand_ins.Add(game::kAttach, [](Context& c) {
      const u32 m = A(c, 0), o = A(c, 1);
      Put16(o + 4, Get16(m));
      Put16(o + 6, Get16(m));
      if (A(c, 2) == 0) Put32(o + 0xA0, TakeParts(Get16(m)));
      Put32(o + 0xAC, m + 16);
      Put16(o + 0xA8, static_cast<u16>(Get16(o + 0xA8) | 0x8000));
      V0(c, m + Get32(m + 4));
    });
    stand_ins.Add(game::kCollisionAttach, [](Context& c) {
      Put32(A(c, 1) + 184, A(c, 0));
      V0(c, A(c, 0) + Get32(A(c, 0) + 0x1C));
    });
    stand_ins.Add(game::kCompanionAttach, [](Context& c) {
      Put16(A(c, 1) + 4, Get16(A(c, 0) + 8));
      Put16(A(c, 1) + 6, Get16(A(c, 0) + 8));
      V0(c, A(c, 0) + Get32(A(c, 0) + 12));
    });
    stand_ins.Add(game::kModelHeader, [](Context& c) {
      const u32 l = A(c, 0), o = A(c, 1);
      if (Get32(o + 0xA0) == 0) Put32(o + 0xA0, TakeParts(Get16(o + 4)));
      if (Get32(l) != 0) Put16(o + 0xA8, static_cast<u16>(Get16(o + 0xA8) | 1));
      V0(c, l + Get32(l + 4));
    });
    stand_ins.Add(game::kCopyQuadword, [](Context& c) {
      const auto q = Get128(A(c, 1) & ~15u);
      Put128(A(c, 0) & ~15u, q.first, q.second);
    });
    // A block header of its own for each case run in one test: counts and sections all zero.
    PutBytes(kB, std::vector<u8>(0x290, 0));
    Put32(game::kHeapWord, kH);
    PutRecord(kH, {U32(4, kB), U32(8, kHeap)});
    Put32(game::kStageFiles + 4 * 3, 1000);
    Put32(0x00440758, kRegions);
    PutF32(0x0043D7D8, 1.0f);
  }

  u32 Object(u32 table, u32 i) const { return Get32(kH + (table == 1 ? 0x2C : 0x34)) + 384 * i; }
  u32 Companion(u32 table, u32 i) const { return Get32(kH + (table == 1 ? 0x3C : 0x44)) + 384 * i; }
  const RecordList<RecordedCall>& Calls(u32 a) const { return stand_ins.Calls(a); }
};

void Entry(u32 table, u32 i, std::initializer_list<Field> fields) {
  PutRecord(kS + (table == 1 ? 0x280 : 0x40280) + 0x80 * i, fields);
}
u32 EntryAt(u32 table, u32 i) { return kS + (table == 1 ? 0x280 : 0x40280) + 0x80 * i; }

u32 LoadStage(u32 stage = 3) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {stage, kB});
  return static_cast<u32>(CallGuest(ctx, game::kStageLoad, Returns::kWord).Word());
}

std::vector<u64> Args(const RecordedCall& call, int n) {
  std::vector<u64> a;
  for (int k = 0; k < n; ++k) a.push_back(call.Arg(k));
  return a;
}

TEST(StageLoad, AnEmptyStageRunsEveryStepInOrderAndReservesTheWorkAreaAfterTheArchive) {
  struct Case {
    u8 set_byte;
    u32 file;
  };
  for (const Case& k : std::vector<Case>{{0, 1200}, {1, 1100}, {0x80, 1100}, {0xFF, 1100}}) {
    SCOPED_TRACE(testing::Message() << "set byte " << int{k.set_byte});
    Load load;
    Put8(game::kClipFileP0, k.set_byte);
    Put32(kB + 4, 0x3000);
    MemorySnapshot snap({{kS, 0x80280}, {kH, 0x80}, {0x004406D8, 16}});
    const u32 want = kModels + 0x3000 + 0x80000;
    EXPECT_EQ(LoadStage(), want);
    EXPECT_TRUE(CallsAre(load.stand_ins,
                         {game::kBlank, game::kReadFile, game::kFogColour, game::kLoadingFrames, game::kTwoFrames,
                          game::kTwoFrames, game::kTwoFrames, game::kArchiveUpload, game::kSync, game::kRectSave}));
    EXPECT_EQ(Args(load.Calls(game::kReadFile)[0], 4), (std::vector<u64>{k.file, kB, 0, 0}));
    EXPECT_EQ(Args(load.Calls(game::kFogColour)[0], 3), (std::vector<u64>{0, 0, 0}));
    EXPECT_EQ(Args(load.Calls(game::kArchiveUpload)[0], 2), (std::vector<u64>{kModels + 0x3000, 1}));
    EXPECT_EQ(Args(load.Calls(game::kSync)[0], 2), (std::vector<u64>{0, 0}));
    EXPECT_EQ(load.Calls(game::kRectSave)[0].Arg(0), 1u);
    // Each call from a site of its own inside the routine.
    std::vector<u32> sites;
    for (u32 a : {game::kBlank, game::kReadFile, game::kFogColour, game::kLoadingFrames, game::kArchiveUpload,
                  game::kSync, game::kRectSave})
      sites.push_back(load.Calls(a)[0].Ra());
    for (const RecordedCall& two : load.Calls(game::kTwoFrames)) sites.push_back(two.Ra());
    for (size_t n = 0; n < sites.size(); ++n) {
      EXPECT_TRUE(sites[n] > game::kStageLoad && sites[n] < game::kStageLoad + 2272) << std::hex << sites[n];
      for (size_t m = 0; m < n; ++m) EXPECT_NE(sites[n], sites[m]);
    }
    EXPECT_EQ(Get32(kH + 0x00), kS);
    EXPECT_EQ(Get32(kH + 0x08), kHeap) << "no records: the arrays routine hands the cursor back";
    EXPECT_EQ(Get32(kH + 0x14), kModels);
    EXPECT_EQ(Get32(kH + 0x18), kModels + 0x3000);
    EXPECT_EQ(Get32(kH + 0x24), kModels + 0x3000);
    EXPECT_EQ(Get32(0x004406E0), want);
    EXPECT_EQ(Get32(game::kCursorWord), want);
    for (u32 n = 0; n < 10; ++n) EXPECT_EQ(Get32(kS + 0x120 + 4 * n), kB) << "slot " << n;
    EXPECT_EQ(snap.ChangesOutside({{kS + 0x120, 40},
                                   {kH, 4},
                                   {kH + 0x14, 8},
                                   {kH + 0x24, 4},
                                   {kH + 0x2C, 4},
                                   {kH + 0x34, 4},
                                   {kH + 0x3C, 4},
                                   {kH + 0x44, 4},
                                   {game::kCursorWord, 8}}),
              "");
  }
}

TEST(StageLoad, TheSectionTableIsRelocatedOnceAndTheLastPresentSectionEndsAtTheArchive) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, i32>> lengths;  // slot, length
    u32 archive;
  };
  const std::vector<Case> cases = {
      {"no section", {}, kModels + 0x2000},
      {"slots 2 and 5, the later one lower in memory", {{2, 0x100}, {5, 0x40}}, kB + 0x50000 + 0x40},
      {"a negative length", {{7, -0x20}}, kB + 0x70000 - 0x20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Load load;
    Put32(kB + 4, 0x2000);
    const u32 offsets[10] = {0x90000, 0x91000, 0x98000, 0x93000, 0x94000, 0x50000, 0x96000, 0x70000, 0x98000, 0x99000};
    for (u32 n = 0; n < 10; ++n) Put32(kS + 0x120 + 4 * n, offsets[n]);
    for (const auto& [slot, length] : k.lengths) Put32(kS + 0x148 + 4 * slot, static_cast<u32>(length));
    EXPECT_EQ(LoadStage(), k.archive + 0x80000);
    for (u32 n = 0; n < 10; ++n) EXPECT_EQ(Get32(kS + 0x120 + 4 * n), kB + offsets[n]) << "slot " << n;
    EXPECT_EQ(Get32(kH + 0x18), k.archive);
    EXPECT_EQ(load.Calls(game::kArchiveUpload)[0].Arg(0), k.archive);
  }
}

// The counts are read once, after the arrays routine: a count changed by it is used, one
// changed by the loading frames after it is not.
TEST(StageLoad, TheTableCountsAreReadOnceAfterTheArraysAreLaidOut) {
  Load load;
  Entry(1, 0, {U32(0x30, 4)});
  Entry(2, 0, {U32(0x30, 6)});
  ModelList(Model(CompanionModel(Collision(Model(kModels, 0, 0x20), 0x20), 0, 0x20), 0, 0x20), 0, 0x10);
  load.stand_ins.Add(game::kArrays, [](Context& c) {
    PutRecord(kH, {U32(0x2C, 0x01C40000), U32(0x34, 0x01C50000), U32(0x3C, 0x01C60000), U32(0x44, 0x01C70000)});
    Put32(0x01C40000 + 0xF8, 0x01C60000);
    PutRecord(kS, {U16(0, 1), U16(4, 1)});
    V0(c, 0x01C80000);
  });
  load.stand_ins.Add(game::kTwoFrames, [](Context&) { PutRecord(kS, {U16(0, 0), U16(4, 0)}); });
  LoadStage();
  EXPECT_EQ(load.Calls(game::kArrays)[0].Arg(0), kHeap);
  EXPECT_EQ(load.Calls(game::kObjectSetUp).size(), 2u);
  EXPECT_EQ(Get16(0x01C40000), 4u);
  EXPECT_EQ(Get16(0x01C50000), 6u);
}

TEST(StageLoad, TheMeshSetUpFollowsTheEntryFlags) {
  struct Case {
    u32 flags;
    std::vector<u32> calls;
    std::vector<u32> attribute_bits;
  };
  const std::vector<Case> cases = {
      {0x00, {game::kAttributes}, {0x100000}},
      {0x40, {game::kAttributes}, {0x300000}},
      {0x42, {game::kAttributes, game::kProgramCodes}, {0x200000}},
      {0x02, {game::kProgramCodes}, {}},
      {0xFFFFFFBD, {game::kAttributes}, {0x100000}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "flags 0x" << k.flags);
    Load load;
    PutRecord(kS, {U16(0, 1)});
    Entry(1, 0, {U32(0x30, 9), U32(0x38, k.flags)});
    CompanionModel(Collision(Model(kModels, 0, 0x40), 0x20), 0, 0x20);
    LoadStage();
    const u32 d = load.Object(1, 0);
    std::vector<u32> calls;
    for (u32 a : load.stand_ins.Order()) {
      if (a == game::kAttributes || a == game::kProgramCodes) calls.push_back(a);
    }
    EXPECT_EQ(calls, k.calls);
    for (size_t n = 0; n < k.attribute_bits.size(); ++n) {
      EXPECT_EQ(Args(load.Calls(game::kAttributes)[n], 3), (std::vector<u64>{d, kModels + 16, k.attribute_bits[n]}));
    }
    if (!load.Calls(game::kProgramCodes).empty()) {
      EXPECT_EQ(Args(load.Calls(game::kProgramCodes)[0], 3), (std::vector<u64>{d, kModels + 16, 0}));
    }
  }
}

TEST(StageLoad, FirstTableObjectsShareTheModelsOfTheirNumberAndGetTheirOwnPlacementAndMatrices) {
  Load load;
  // Entries: 0 and 2 share model 7 (two parts, companion with two parts); 1 has no object; 3 is
  // model 0x10007, a different model whose object's u16 +0 looks alike (no parts).
  PutRecord(kS, {U16(0, 4)});
  Entry(1, 0, {U32(0x30, 7)});
  Entry(1, 1, {U32(0x30, 0)});
  Entry(1, 2, {U32(0x30, 7), U32(0x38, 0x40)});
  Entry(1, 3, {U32(0x30, 0x10007)});
  const u32 model7 = kModels, coll7 = Model(model7, 2, 0x100), comp7 = Collision(coll7, 0x60);
  const u32 model17 = CompanionModel(comp7, 2, 0x80), coll17 = Model(model17, 0, 0x40);
  const u32 comp17 = Collision(coll17, 0x30), end = CompanionModel(comp17, 0, 0x50);
  Put32(kB + 4, 0);
  EXPECT_EQ(LoadStage(), end + 0x80000);
  EXPECT_EQ(Get32(kH + 0x14), end);

  const u32 d0 = load.Object(1, 0), d1 = load.Object(1, 1), d2 = load.Object(1, 2), d3 = load.Object(1, 3);
  const u32 c0 = load.Companion(1, 0), c1 = load.Companion(1, 1), c2 = load.Companion(1, 2), c3 = load.Companion(1, 3);
  // Models, collision blocks and companion models: one consumed per model number.
  const auto& attach = load.Calls(game::kAttach);
  ASSERT_EQ(attach.size(), 3u);
  EXPECT_EQ(Args(attach[0], 3), (std::vector<u64>{model7, d0, 0}));
  EXPECT_EQ(Args(attach[1], 3), (std::vector<u64>{model7, d2, 0}));
  EXPECT_EQ(Args(attach[2], 3), (std::vector<u64>{model17, d3, 0}));
  const auto& coll = load.Calls(game::kCollisionAttach);
  ASSERT_EQ(coll.size(), 2u);
  EXPECT_EQ(Args(coll[0], 2), (std::vector<u64>{coll7, d0}));
  EXPECT_EQ(Args(coll[1], 2), (std::vector<u64>{coll17, d3}));
  const auto& comp = load.Calls(game::kCompanionAttach);
  ASSERT_EQ(comp.size(), 3u);
  EXPECT_EQ(Args(comp[0], 3), (std::vector<u64>{comp7, c0, 1}));
  EXPECT_EQ(Args(comp[1], 3), (std::vector<u64>{comp7, c2, 1}));
  EXPECT_EQ(Args(comp[2], 3), (std::vector<u64>{comp17, c3, 1}));
  EXPECT_EQ(Get32(d0 + 0xB8), coll7);
  EXPECT_EQ(Get32(d2 + 0xB8), coll7);
  EXPECT_EQ(Get32(d3 + 0xB8), coll17);
  // Only the first object of a number gets the mesh set-up.
  ASSERT_EQ(load.Calls(game::kAttributes).size(), 2u);
  EXPECT_EQ(load.Calls(game::kAttributes)[0].Arg(0), d0);
  EXPECT_EQ(load.Calls(game::kAttributes)[1].Arg(0), d3);
  // Placement and kind word for every entry with a model, the model number low halves.
  const auto& setup = load.Calls(game::kObjectSetUp);
  ASSERT_EQ(setup.size(), 3u);
  EXPECT_EQ(Args(setup[0], 2), (std::vector<u64>{d0, EntryAt(1, 0)}));
  EXPECT_EQ(Args(setup[1], 2), (std::vector<u64>{d2, EntryAt(1, 2)}));
  EXPECT_EQ(Args(setup[2], 2), (std::vector<u64>{d3, EntryAt(1, 3)}));
  for (u32 d : {d0, d2, d3}) {
    EXPECT_EQ(Get32(d + 0x80), 1u);
    EXPECT_EQ(Get16(d), 7u);
  }
  for (u32 c : {c0, c2, c3}) EXPECT_EQ(Get16(c), 7u);
  // Entry 1 leaves its object and companion as the arrays routine left them: zero but for the
  // object's companion link.
  for (u32 a = d1; a < d1 + 384; a += 4) EXPECT_EQ(Get32(a), a == d1 + 0xF8 ? c1 : 0u) << std::hex << a - d1;
  for (u32 a = c1; a < c1 + 384; a += 4) EXPECT_EQ(Get32(a), 0u) << std::hex << a - c1;

  // Part matrices: the object's parts on its matrix, then the companion's over the shared parts.
  const u32 p0 = Get32(d0 + 0xA0), p2 = Get32(d2 + 0xA0);
  EXPECT_NE(p0, p2) << "each object of a shared model has its own parts";
  EXPECT_EQ(Get32(c0 + 0xA0), p0);
  EXPECT_EQ(Get32(c2 + 0xA0), p2);
  EXPECT_EQ(Get32(c3 + 0xA0), Get32(d3 + 0xA0));
  std::vector<std::vector<u64>> rotations, products;
  for (const RecordedCall& r : load.Calls(game::kPartMatrix)) rotations.push_back(Args(r, 3));
  for (const RecordedCall& r : load.Calls(game::kProduct)) products.push_back(Args(r, 3));
  std::vector<std::vector<u64>> want_rot, want_prod;
  for (auto [d, c, p] : {std::tuple{d0, c0, p0}, std::tuple{d2, c2, p2}}) {
    for (u32 k = 0; k < 2; ++k) {
      want_rot.push_back({d, p + 256 * k, p + 256 * k + 0x40});
      want_prod.push_back({p + 256 * k + 0x40, d + 0x40, p + 256 * k + 0x40});
    }
    for (u32 k = 0; k < 2; ++k) {
      want_rot.push_back({c, p + 256 * k, p + 256 * k + 0x40});
      want_prod.push_back({p + 256 * k + 0x40, c + 0x40, p + 256 * k + 0x40});
    }
  }
  EXPECT_EQ(rotations, want_rot);
  EXPECT_EQ(products, want_prod);
  const auto& matrix = load.Calls(game::kObjectMatrix);
  ASSERT_EQ(matrix.size(), 3u);
  EXPECT_EQ(Args(matrix[0], 4), (std::vector<u64>{c0, d0 + 0x10, d0 + 0x20, d0 + 0x30}));
  EXPECT_EQ(Args(matrix[2], 4), (std::vector<u64>{c3, d3 + 0x10, d3 + 0x20, d3 + 0x30}));
  // The order inside one entry's turn.
  const auto& order = load.stand_ins.Order();
  const std::vector<u32> first(order.begin() + 4, order.begin() + 4 + 16);
  EXPECT_EQ(first,
            (std::vector<u32>{game::kTwoFrames, game::kAttach, game::kAttributes, game::kAttach, game::kCollisionAttach,
                              game::kCompanionAttach, game::kCompanionAttach, game::kObjectSetUp, game::kPartMatrix,
                              game::kProduct, game::kPartMatrix, game::kProduct, game::kObjectMatrix, game::kPartMatrix,
                              game::kProduct, game::kPartMatrix}));
}

TEST(StageLoad, SecondTableObjectsGetModelListsPartMatricesRegionsAndTheirEntryValues) {
  Load load;
  // Entries 0 and 1 share model 5 (two parts, a list of one model: chained part matrices);
  // entry 2 is model 9 (one part, an empty list: each part on the object's matrix).
  PutRecord(kS, {U16(4, 3)});
  struct Values {
    float f40, f44, scale_x, scale_y;
    u32 region;
    float limit_value;
    bool flagged;
  };
  const Values values[3] = {{2.0f, 0.5f, 3.0f, 8.0f, 4, 0.5f, true},
                            {1.5f, -2.0f, 2.0f, 0.25f, 0, 1.0f, false},
                            {0.0f, 1.0f, 5.0f, 6.0f, 2, 1.5f, false}};
  for (u32 i = 0; i < 3; ++i) {
    std::vector<u8> vector(16);
    for (u32 n = 0; n < 16; ++n) vector[n] = static_cast<u8>(0x40 + 16 * i + n);
    Entry(2, i, {U32(0x30, i < 2 ? 5 : 9), F32(0x40, values[i].f40), F32(0x44, values[i].f44),
                 U32(0x48, values[i].region), U32(0x4C, 0xABC00 + i), Bytes(0x50, vector)});
    PutF32(kRegions + 512 * values[i].region + 0x20, values[i].limit_value);
  }
  // The set-up stand-in places the scale and the word at +0x14, as the real one copies them.
  load.stand_ins.Add(game::kObjectSetUp, [&values](Context& c) {
    const u32 o = A(c, 0);
    const u32 i = (A(c, 1) - EntryAt(2, 0)) / 0x80;
    PutF32(o + 0x30, values[i].scale_x);
    PutF32(o + 0x34, values[i].scale_y);
    Put32(o + 0x14, 0x5100 + i);
  });
  const u32 model5 = kModels, list5 = Model(model5, 2, 0x100), model9 = ModelList(list5, 1, 0x30);
  const u32 list9 = Model(model9, 1, 0x80), end = ModelList(list9, 0, 0x20);
  Put32(kB + 4, 0);
  EXPECT_EQ(LoadStage(), end + 0x80000);

  u32 d[3], c[3];
  for (u32 i = 0; i < 3; ++i) d[i] = load.Object(2, i), c[i] = load.Companion(2, i);
  const auto& attach = load.Calls(game::kAttach);
  ASSERT_EQ(attach.size(), 3u);
  EXPECT_EQ(Args(attach[0], 3), (std::vector<u64>{model5, d[0], 1}));
  EXPECT_EQ(Args(attach[1], 3), (std::vector<u64>{model5, d[1], 1}));
  EXPECT_EQ(Args(attach[2], 3), (std::vector<u64>{model9, d[2], 1}));
  const auto& lists = load.Calls(game::kModelHeader);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(Args(lists[0], 3), (std::vector<u64>{list5, d[0], 1}));
  EXPECT_EQ(Args(lists[1], 3), (std::vector<u64>{list5, d[1], 0}));
  EXPECT_EQ(Args(lists[2], 3), (std::vector<u64>{list9, d[2], 1}));
  ASSERT_EQ(load.Calls(game::kAttributes).size(), 2u);
  EXPECT_EQ(Args(load.Calls(game::kAttributes)[0], 3), (std::vector<u64>{d[0], model5 + 16, 0x380000}));
  EXPECT_EQ(Args(load.Calls(game::kAttributes)[1], 3), (std::vector<u64>{d[2], model9 + 16, 0x380000}));

  // Part rotations for every part, then the parent combination (list with a model) or the
  // product with the object's matrix (empty list).
  std::vector<std::vector<u64>> rotations, parents, products;
  for (const RecordedCall& r : load.Calls(game::kPartMatrix)) rotations.push_back(Args(r, 3));
  for (const RecordedCall& r : load.Calls(game::kParentMatrix)) parents.push_back(Args(r, 1));
  for (const RecordedCall& r : load.Calls(game::kProduct)) products.push_back(Args(r, 3));
  std::vector<std::vector<u64>> want_rot, want_parents;
  for (u32 i = 0; i < 2; ++i) {
    const u32 p = Get32(d[i] + 0xA0);
    for (u32 k = 0; k < 2; ++k) {
      want_rot.push_back({d[i], p + 256 * k, p + 256 * k + 0x40});
      want_parents.push_back({p + 256 * k});
    }
  }
  const u32 p9 = Get32(d[2] + 0xA0);
  want_rot.push_back({d[2], p9, p9 + 0x40});
  EXPECT_EQ(rotations, want_rot);
  EXPECT_EQ(parents, want_parents);
  EXPECT_EQ(products, (std::vector<std::vector<u64>>{{p9 + 0x40, d[2] + 0x40, p9 + 0x40}}));

  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "object " << i);
    EXPECT_EQ(Get16(d[i]), i < 2 ? 5u : 9u);
    EXPECT_EQ(Get16(d[i] + 0xA8) & 0x8000u, 0x8000u);
    EXPECT_EQ(Get32(d[i] + 0x80), 2u);
    EXPECT_EQ(Get32(c[i] + 0xAC), (i < 2 ? model5 : model9) + 16);
    EXPECT_EQ(Get32(d[i] + 0x100), 0x5100 + i);
    EXPECT_EQ(Get32(d[i] + 0xDC), kRegions + 512 * values[i].region);
    EXPECT_EQ(Get16(d[i] + 2) & 0x80u, values[i].flagged ? 0x80u : 0u);
    EXPECT_EQ(Get32(d[i] + 0xF0), 0xABC00 + i);
    EXPECT_EQ(GetBytes(d[i] + 0xE0, 16), GetBytes(EntryAt(2, i) + 0x50, 16));
    EXPECT_EQ(GetF32(d[i] + 0xD4), values[i].f40 * values[i].scale_x);
    EXPECT_EQ(GetF32(d[i] + 0xD8), values[i].f44 * values[i].scale_y);
    // The companion gets the mesh data word and nothing else.
    for (u32 a = c[i]; a < c[i] + 384; a += 4) {
      EXPECT_EQ(Get32(a), a == c[i] + 0xAC ? (i < 2 ? model5 : model9) + 16 : 0u) << std::hex << a - c[i];
    }
  }
}

// The first table through the real routines of the stage's model data: the arrays, the model
// attach with its part placement, the mesh attribute patcher, the CollisionBlock attach, the
// companion attach and the per-object set-up. Two entries share one model of one part whose one
// mesh has one 128-byte packet; the data is laid as model, CollisionBlock, companion model.
TEST(StageLoad, TheFirstTableConsumesModelCollisionBlockAndCompanionModelThroughTheRealRoutines) {
  GuestTable table;
  for (u32 r :
       {game::kStageLoad, game::kArrays, game::kZeroWords, game::kAttach, game::kPlaceParts, game::kCollisionAttach,
        game::kCompanionAttach, game::kAttributes, game::kObjectSetUp, game::kQuadCopyA}) {
    AddGameRow(table, r);
  }
  table.Register();
  StandIns stand_ins;
  for (u32 a :
       {game::kBlank, game::kReadFile, game::kFogColour, game::kLoadingFrames, game::kTwoFrames, game::kPartMatrix,
        game::kProduct, game::kObjectMatrix, game::kArchiveUpload, game::kSync, game::kRectSave})
    stand_ins.Add(a);
  stand_ins.Add(game::kCopyQuadword, [](Context& c) {
    const auto q = Get128(A(c, 1) & ~15u);
    Put128(A(c, 0) & ~15u, q.first, q.second);
  });
  PutBytes(kB, std::vector<u8>(0x290, 0));
  Put32(game::kHeapWord, kH);
  PutRecord(kH, {U32(4, kB), U32(8, kHeap)});
  PutRecord(kS, {U16(0, 2)});
  for (u32 i = 0; i < 2; ++i) {
    std::vector<u8> vectors(48);
    for (u32 n = 0; n < 48; ++n) vectors[n] = static_cast<u8>(0x80 + 48 * i + n);
    Entry(1, i, {Bytes(0, vectors), U32(0x30, 0x21), U32(0x38, 0)});
  }
  // Model: header (one part, 304 bytes), mesh table entry (one packet), part entry (position,
  // rotation), then the packet data: a 48-byte mesh header, a 128-byte packet (first word 7) with
  // its GIF tag's attribute word at +100, and the quadword after it.
  const u32 model = kModels, data = model + 16 + 96, packet = data + 48;
  PutRecord(model, {U16(0, 1), U32(4, 304)});
  PutRecord(model + 16, {U16(10, 1)});
  PutRecord(model + 32, {F32(0, 1.0f), F32(4, 2.0f), F32(8, 3.0f), F32(16, 0.25f), F32(20, 0.5f), F32(24, 0.75f)});
  PutRecord(packet, {U32(0, 7), U32(100, 0x03F00001)});
  // CollisionBlock without strips or vertex rows (32 bytes), companion model without parts (16).
  const u32 coll = model + 304, comp = coll + 32, end = comp + 16;
  PutRecord(coll, {U32(0, 0), U32(12, 0), U16(20, 0)});
  PutRecord(comp, {U16(8, 0)});
  Put32(kB + 4, 0x100);
  EXPECT_EQ(LoadStage(), end + 0x100 + 0x80000);
  EXPECT_EQ(Get32(kH + 0x14), end);

  const u32 arrays_end = kHeap + 768 * 2;
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(testing::Message() << "object " << i);
    const u32 d = kHeap + 384 * i, c = kHeap + 384 * 2 + 384 * i;
    EXPECT_EQ(Get32(kH + 0x3C) + 384 * i, c);
    EXPECT_EQ(Get16(d), 0x21u);
    EXPECT_EQ(Get16(d + 4), 1u);
    EXPECT_EQ(Get32(d + 0xA0), arrays_end + 256 * i) << "each object's parts from the heap cursor";
    EXPECT_EQ(Get32(d + 0xAC), data);
    EXPECT_EQ(Get32(d + 0xB0), model + 16);
    EXPECT_EQ(Get32(d + 0xB8), coll);
    EXPECT_EQ(Get32(d + 0x80), 1u);
    EXPECT_EQ(Get32(d + 188), EntryAt(1, i)) << "placed by the real set-up";
    EXPECT_EQ(Get32(d + 60), 0x3F800000u) << "scale's fourth word 1.0";
    EXPECT_EQ(GetF32(Get32(d + 0xA0) + 128), 1.0f) << "part position from the part entry";
    EXPECT_EQ(GetF32(Get32(d + 0xA0) + 148), 0.5f) << "part rotation from the part entry";
    EXPECT_EQ(Get32(c + 0xA0), Get32(d + 0xA0));
    EXPECT_EQ(Get32(c + 200), comp + 16) << "the companion model attached";
    EXPECT_EQ(Get16(c), 0x21u);
  }
  EXPECT_EQ(Get32(kH + 8), arrays_end + 512) << "the heap cursor after both part arrays";
  EXPECT_EQ(Get32(packet + 100), 0x00100001u) << "attribute bits 20-25 replaced once, for the first object";
  // The matrix routine: the set-up's call for the object, then the companion's from the load.
  const auto& matrix = stand_ins.Calls(game::kObjectMatrix);
  ASSERT_EQ(matrix.size(), 4u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(matrix[2 * i].Arg(0), kHeap + 384 * i);
    EXPECT_EQ(Args(matrix[2 * i + 1], 4), (std::vector<u64>{kHeap + 384 * (2 + i), kHeap + 384 * i + 0x10,
                                                            kHeap + 384 * i + 0x20, kHeap + 384 * i + 0x30}));
  }
}

// Bit 0x80 of a second-table object's flag word: its region record's float +0x20 below the
// game's limit float, compared as the EE compares (denormals as zero); the bit is only ever set.
TEST(StageLoad, TheRegionFlagIsSetWhenTheRecordsFloatIsBelowTheLimit) {
  struct Case {
    u32 value, limit;
    u16 flags_before, flags_after;
  };
  const std::vector<Case> cases = {
      {0x3F000000, 0x3F800000, 0x0000, 0x0080},  // 0.5 < 1.0
      {0x3F800000, 0x3F800000, 0x0001, 0x0001},  // equal: left alone
      {0x3FC00000, 0x3F800000, 0x0080, 0x0080},  // above: a set bit stays set
      {0xBF800000, 0x00000000, 0x0000, 0x0080},  // -1.0 < 0
      {0x80000000, 0x00000000, 0x0000, 0x0000},  // -0 is not below +0
      {0x00000000, 0x00400000, 0x0000, 0x0000},  // a denormal limit is 0
      {0x80400000, 0x00000000, 0x0000, 0x0000},  // a negative denormal value is 0
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "value 0x" << k.value << ", limit 0x" << k.limit);
    Load load;
    load.stand_ins.Add(game::kObjectSetUp, [&k](Context& c) { Put16(A(c, 0) + 2, k.flags_before); });
    PutRecord(kS, {U16(4, 1)});
    Entry(2, 0, {U32(0x30, 3), U32(0x48, 7)});
    Put32(kRegions + 512 * 7 + 0x20, k.value);
    Put32(0x0043D7D8, k.limit);
    ModelList(Model(kModels, 0, 0x40), 0, 0x10);
    LoadStage();
    EXPECT_EQ(Get16(load.Object(2, 0) + 2), k.flags_after);
    EXPECT_EQ(Get32(load.Object(2, 0) + 0xDC), kRegions + 512 * 7);
  }
}

// The second table through the real model attach, attribute patcher, model-list attach and
// per-object set-up: two entries share one model of one part followed by an empty model list;
// each object gets a ModelHeader of its own from the heap cursor, the model's packet is patched
// once, and with no list model nothing allocates part records.
TEST(StageLoad, TheSecondTableConsumesModelAndModelListThroughTheRealRoutines) {
  GuestTable table;
  for (u32 r : {game::kStageLoad, game::kArrays, game::kZeroWords, game::kAttach, game::kAttributes, game::kModelHeader,
                game::kObjectSetUp, game::kQuadCopyA})
    AddGameRow(table, r);
  table.Register();
  StandIns stand_ins;
  for (u32 a :
       {game::kBlank, game::kReadFile, game::kFogColour, game::kLoadingFrames, game::kTwoFrames, game::kPartMatrix,
        game::kProduct, game::kParentMatrix, game::kObjectMatrix, game::kArchiveUpload, game::kSync, game::kRectSave}) {
    stand_ins.Add(a);
  }
  stand_ins.Add(game::kCopyQuadword, [](Context& c) {
    const auto q = Get128(A(c, 1) & ~15u);
    Put128(A(c, 0) & ~15u, q.first, q.second);
  });
  PutBytes(kB, std::vector<u8>(0x290, 0));
  Put32(game::kHeapWord, kH);
  PutRecord(kH, {U32(4, kB), U32(8, kHeap)});
  Put32(0x00440758, kRegions);
  PutF32(0x0043D7D8, 1.0f);
  PutF32(kRegions + 0x20, 2.0f);
  PutRecord(kS, {U16(4, 2)});
  for (u32 i = 0; i < 2; ++i) {
    Entry(2, i, {F32(0x20, 4.0f), F32(0x24, 0.5f), U32(0x30, 0x31), F32(0x40, 2.0f), F32(0x44, 3.0f)});
  }
  const u32 model = kModels, data = model + 16 + 96, packet = data + 48, list = model + 304, end = list + 16;
  PutRecord(model, {U16(0, 1), U32(4, 304)});
  PutRecord(model + 16, {U16(10, 1)});
  PutRecord(packet, {U32(0, 7), U32(100, 0x03F00001)});
  PutRecord(list, {U32(0, 0)});
  Put32(kB + 4, 0);
  EXPECT_EQ(LoadStage(), end + 0x80000);
  EXPECT_EQ(Get32(kH + 0x14), end);

  const u32 headers = kHeap + 768 * 2 + 1920 * 2;  // after the arrays and the mount-point blocks
  EXPECT_EQ(Get32(kH + 8), headers + 768 * 2);
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(testing::Message() << "object " << i);
    const u32 d = Get32(kH + 0x34) + 384 * i, c = Get32(kH + 0x44) + 384 * i;
    EXPECT_EQ(Get16(d), 0x31u);
    EXPECT_EQ(Get16(d + 0xA8), 0x8000u) << "no list model: bit 0 stays clear";
    EXPECT_EQ(Get32(d + 0xA4), headers + 768 * i) << "a ModelHeader of its own";
    EXPECT_EQ(Get32(d + 0xA0), 0u);
    EXPECT_EQ(Get32(d + 0xAC), data);
    EXPECT_EQ(Get32(c + 0xAC), data);
    EXPECT_EQ(Get32(d + 0x80), 2u);
    EXPECT_EQ(Get32(d + 188), EntryAt(2, i));
    EXPECT_EQ(Get32(d + 0xDC), kRegions);
    EXPECT_EQ(Get16(d + 2), 0u);
    EXPECT_EQ(GetF32(d + 0xD4), 8.0f) << "the entry's 2.0 times the scale x the real set-up placed";
    EXPECT_EQ(GetF32(d + 0xD8), 1.5f);
  }
  EXPECT_EQ(Get32(packet + 100), 0x00380001u);
  EXPECT_TRUE(stand_ins.Calls(game::kParentMatrix).empty());
  ASSERT_EQ(stand_ins.Calls(game::kProduct).size(), 2u);
  EXPECT_EQ(Args(stand_ins.Calls(game::kProduct)[0], 3), (std::vector<u64>{0x40, Get32(kH + 0x34) + 0x40, 0x40}))
      << "the part records' address is 0: the part matrix lies at guest 0x40";
}

}  // namespace
