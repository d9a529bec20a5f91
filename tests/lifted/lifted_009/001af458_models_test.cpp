// Tests of the machine loading routines (generated/guest/lifted_009/001af458.cpp):
// the model pack parsers against the independent model 001af458_pack_model.py, with the game's
// own word copy; their disc and print wrappers with the archive read and the loading frames as
// stand-ins; the part switches, the mesh linking and the banded index against the documented
// tables and examples.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001af458_kit.h"
#include "tests/support/capture.h"

namespace {

using namespace save_layer;

constexpr u32 kPrintAppend = 0x001B2358, kPrintFirst = 0x001B25A8, kPrintAppendC = 0x001B3040;
constexpr u32 kPrintFirstC = 0x001B3120;
constexpr u32 kObject = 0x01380000, kFiles = 0x01400000;

// ---- the pack parsers ----

// The fixture pack file f of n entries and size bytes at address, by the model's rule.
void PackFile(u32 f, u32 address, u32 n, u32 size) { PutBytes(address, PackFileBytes(f, n, size)); }

std::string Hex(u32 v) {
  std::ostringstream o;
  o << std::hex << v;
  return o.str();
}

std::string HexBytes(u32 address, u32 count) {
  std::ostringstream o;
  for (const u8 b : GetBytes(address, count)) o << std::hex << (b >> 4) << (b & 15);
  return o.str();
}

struct PackFileSpec {
  u32 n, size;
};

// Loads the files in order at 128-byte boundaries after each previous end, through the parsers
// (the first into the areas of mesh_base/part_base with the first parser), then checks every
// output against the model's.
void CheckBody(u32 first_parser, u32 mesh_base, u32 part_base, u32 slot, const std::vector<PackFileSpec>& files) {
  Rows rows({first_parser, game::kPackAppend, game::kWordCopy});
  Poison(kObject, 384, 0);
  Put16(kObject + 0xA8, 0x0003);
  Poison(kFiles, 0x8000, 0);
  Poison(mesh_base + 1024 * slot, 1024, 0);
  Poison(part_base + 5120 * slot, 5120, 0);
  Poison(game::kDataCursor, 8, 0xCD);
  std::string input;
  std::vector<u32> results;
  u32 at = kFiles + 0x40;  // any first address
  for (size_t f = 0; f < files.size(); ++f) {
    PackFile(static_cast<u32>(f), at, files[f].n, files[f].size);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {at, kObject, slot});
    const bool first = f == 0;
    const GuestResult r = CallGuest(ctx, first ? first_parser : game::kPackAppend, Returns::kWord);
    results.push_back(static_cast<u32>(r.v0));
    input += first ? "first " + Hex(slot) + " " + Hex(mesh_base) + " " + Hex(part_base) + " "
                   : "append " + Hex(slot) + " ";
    input += Hex(at) + " " + Hex(files[f].n) + " " + Hex(files[f].size) + "\\n";
    at = (static_cast<u32>(r.v0) + 127) & ~127u;
  }
  const PackModelOutput out = RunPackModel(input);
  const std::vector<u32>& model_results = out.results;
  std::map<std::string, std::vector<std::string>> model = out.lines;
  EXPECT_EQ(results, model_results);
  const std::vector<u32> fields = {Get16(kObject + 4), Get16(kObject + 6), Get16(kObject + 0xA8),
                                   Get32(kObject + 8), Get32(kObject + 0xAC), Get32(kObject + 0xB0)};
  std::vector<u32> model_fields;
  for (const std::string& v : model["object"]) model_fields.push_back(static_cast<u32>(std::stoul(v, nullptr, 16)));
  EXPECT_EQ(fields, model_fields);
  const u32 cursor = Get32(game::kDataCursor + 4 * slot);
  EXPECT_EQ(Hex(cursor), model["cursor"].at(0));
  const auto only = [&](const char* key) { return model[key].empty() ? std::string() : model[key][0]; };
  EXPECT_EQ(HexBytes(Get32(kObject + 0xB0), 16 * Get16(kObject + 6)), only("meshes"));
  EXPECT_EQ(HexBytes(Get32(kObject + 8), 80 * Get16(kObject + 4)), only("parts"));
  EXPECT_EQ(HexBytes(Get32(kObject + 0xAC), cursor - Get32(kObject + 0xAC)), only("run"));
  EXPECT_EQ(Get32(game::kDataCursor + 4 * (1 - slot)), 0xCDCDCDCDu);
}

TEST(PackParsers, AMainBodyOfFourFilesMatchesTheModel) {
  // n = 3 with data; n = 2 with a data block of 130 bytes (not whole words); n = 0; an empty
  // data block.
  CheckBody(game::kFirstMain, 0x002C2E00, 0x002C3600, 1,
            {{3, 16 + 288 + 200}, {2, 16 + 192 + 130}, {0, 64}, {1, 16 + 96}, {2, 16 + 192 + 44}});
}

TEST(PackParsers, ACompanionBodyStartingWithAnEmptyFileMatchesTheModel) {
  CheckBody(game::kFirstCompanion, 0x002CF900, 0x002D0100, 0, {{0, 16}, {4, 16 + 384 + 64}, {1, 16 + 96 + 8}});
}

TEST(PackParsers, TheEdgeCasesByTheirNumbers) {
  Rows rows({game::kFirstMain, game::kPackAppend, game::kWordCopy});
  Poison(kObject, 384, 0);
  Poison(kFiles, 0x1000, 0);
  // A first file with no entries still sets the tables, the flag, the block and the cursor.
  PackFile(0, kFiles, 0, 48);
  EXPECT_EQ(static_cast<u32>(Call(game::kFirstMain, {kFiles, kObject, 0}, Returns::kWord).v0), kFiles + 48);
  EXPECT_EQ(Get32(kObject + 0xB0), 0x002C2E00u);
  EXPECT_EQ(Get32(kObject + 8), 0x002C3600u);
  EXPECT_EQ(Get16(kObject + 0xA8), 0x8000u);
  EXPECT_EQ(Get32(kObject + 0xAC), kFiles + 16);
  EXPECT_EQ(Get32(game::kDataCursor), kFiles + 48);
  // An appended file with no entries: all after its header moves to the cursor - 16, the cursor
  // grows by size - 32.
  PackFile(1, kFiles + 0x80, 0, 0x40);
  const std::vector<u8> data = GetBytes(kFiles + 0x90, 0x30);
  const GuestResult r = Call(game::kPackAppend, {kFiles + 0x80, kObject, 0}, Returns::kWordPair);
  EXPECT_EQ(static_cast<u32>(r.v0), kFiles + 0xC0);
  EXPECT_EQ(static_cast<u32>(r.v1), 0x40u);
  EXPECT_EQ(GetBytes(kFiles + 48 - 16, 0x30), data);
  EXPECT_EQ(Get32(game::kDataCursor), kFiles + 48 + 0x40 - 32);
  // An empty data block: nothing moves and the cursor goes back by 16.
  PackFile(2, kFiles + 0x100, 1, 16 + 96);
  Call(game::kPackAppend, {kFiles + 0x100, kObject, 0});
  EXPECT_EQ(Get32(game::kDataCursor), kFiles + 48 + 0x40 - 32 - 16);
  EXPECT_EQ(Get16(kObject + 4), 1u);
}

// ---- the disc and print wrappers ----

TEST(PackLoaders, TheDiscVariantsReadThenLetFramesRunThenParse) {
  struct Case {
    u32 loader, parser;
  };
  for (const Case& k : {Case{game::kDiscFirst, game::kFirstMain}, Case{game::kDiscAppend, game::kPackAppend},
                        Case{game::kDiscFirstC, game::kFirstCompanion}, Case{game::kDiscAppendC, game::kPackAppend}}) {
    SCOPED_TRACE(k.loader);
    Rows rows({k.loader});
    StandIns s;
    s.Add(game::kReadFile, StandIns::Returns(0));
    s.Add(game::kLoadingFrames, [](Context& c) {
      c.gpr[lifted::kA0] = 0x99;  // the frames leave the argument registers changed
      c.gpr[lifted::kA1] = 0x98;
    });
    s.Add(k.parser, StandIns::Returns(0x01400240));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {17, kFiles, kObject, 1});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, k.loader, Returns::kWord).v0), 0x01400240u);
    ASSERT_TRUE(CallsAre(s, {game::kReadFile, game::kLoadingFrames, k.parser}));
    const RecordedCall& read = s.Calls(game::kReadFile)[0];
    EXPECT_EQ(read.Arg(0), 17u);
    EXPECT_EQ(read.Arg(1), kFiles);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 0u);
    EXPECT_EQ(read.Ra(), k.loader + 16);
    EXPECT_EQ(read.Sp(), kTestSp - 64);
    EXPECT_EQ(s.Calls(game::kLoadingFrames)[0].Ra(), k.loader + 24);
    const RecordedCall& parse = s.Calls(k.parser)[0];
    EXPECT_EQ(parse.Arg(0), kFiles);
    EXPECT_EQ(parse.Arg(1), kObject);
    EXPECT_EQ(parse.Arg(2), 1u);
    EXPECT_EQ(parse.Ra(), k.loader + 32);
  }
}

TEST(PackLoaders, ThePrintVariantsPrintAndLoadNothingOrParse) {
  struct Case {
    u32 loader, parser;
  };
  for (const Case& k : {Case{kPrintFirst, game::kFirstMain}, Case{kPrintAppend, game::kPackAppend},
                        Case{kPrintFirstC, game::kFirstCompanion}, Case{kPrintAppendC, game::kPackAppend}}) {
    for (const u64 check : {1ull, 0ull}) {
      SCOPED_TRACE(testing::Message() << std::hex << k.loader << " " << check);
      Rows rows({k.loader});
      StandIns s;
      s.Add(game::kAlwaysOne, StandIns::Returns(check));
      s.Add(game::kPrintf, [](Context& c) { c.gpr[lifted::kA1] = 0x4444; });
      s.Add(k.parser, StandIns::Returns(0x01400240));
      Poison(kObject, 384);
      MemorySnapshot snap({{kObject, 384}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {17, kFiles, kObject, 1});
      const u32 v0 = static_cast<u32>(CallGuest(ctx, k.loader, Returns::kWord).v0);
      const RecordedCall& asked = s.Calls(game::kAlwaysOne)[0];
      EXPECT_EQ(asked.Arg(0), 17u);
      EXPECT_EQ(asked.Arg(1), kFiles);
      EXPECT_EQ(asked.Arg(2), kObject);
      EXPECT_EQ(asked.Arg(3), 1u);
      EXPECT_EQ(asked.Sp(), kTestSp - 80);
      if (check != 0) {
        EXPECT_EQ(v0, kFiles);
        ASSERT_TRUE(CallsAre(s, {game::kAlwaysOne, game::kPrintf, game::kPrintf}));
        EXPECT_EQ(s.Calls(game::kPrintf)[0].Arg(0), 0x00440AC8u);
        EXPECT_EQ(s.Calls(game::kPrintf)[0].Arg(1), 17u);
        EXPECT_EQ(s.Calls(game::kPrintf)[1].Arg(0), 0x00434F38u);
        EXPECT_EQ(s.Calls(game::kPrintf)[1].Arg(1), 0x4444u);
        EXPECT_EQ(snap.ChangesOutside({}), "");
      } else {
        EXPECT_EQ(v0, 0x01400240u);
        ASSERT_TRUE(CallsAre(s, {game::kAlwaysOne, k.parser}));
        EXPECT_EQ(s.Calls(k.parser)[0].Arg(0), kFiles);
        EXPECT_EQ(s.Calls(k.parser)[0].Arg(2), 1u);
      }
    }
  }
}

// ---- the part switches ----

constexpr u32 kPartArray = 0x01390000, kMachine = 0x013A0000;

TEST(PartSwitches, TheBytesFollowTheMachineRecord) {
  struct Case {
    const char* what;
    u8 x;             // +0x318
    i8 s;             // +0x148
    u8 pairs;         // +0x28a
    u16 bits;         // +0x354
    u16 count;        // part count
    std::set<u32> ones, zeros;  // parts set to 1 and to 0; every other part keeps 0xCD
    u32 v1;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"3, 1", 3, 1, 0x0F, 0, 23, {4, 5, 8, 9, 10, 11}, {13, 14, 15, 16, 17, 18, 19, 20, 22}, 0},
      {"4, 0", 4, 0, 0x00, 0, 23, {6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20}, {22}, 1},
      {"5, 1", 5, 1, 0xF5, 0, 23, {4, 5, 8, 9, 14, 16, 18, 20}, {13, 15, 17, 19, 22}, 1},
      {"255, -1", 255, -1, 0x0A, 0, 23, {6, 7, 10, 11, 13, 15, 17, 19}, {14, 16, 18, 20, 22}, 0},
      {"count 24", 0, 1, 0x0F, 0, 24, {4, 5, 8, 9}, {13, 14, 15, 16, 17, 18, 19, 20, 22}, 1},
      {"count 30, 0xffff", 2, 1, 0x0F, 0xFFFF, 30, {4, 5, 8, 9},
       {13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28}, 0},
      {"count 30, 0", 2, 1, 0x0F, 0, 30, {4, 5, 8, 9, 23, 24, 25, 26, 27, 28},
       {13, 14, 15, 16, 17, 18, 19, 20, 22}, 1},
      {"count 42, 0x0005", 2, 1, 0x0F, 0x0005, 42,
       {4, 5, 8, 9, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                                                     39, 40},
       {13, 14, 15, 16, 17, 18, 19, 20, 22, 24}, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kSwitches});
    Poison(kPartArray, 256 * 48);
    Poison(kObject, 384);
    Put32(kObject + 0xA0, kPartArray);
    Put16(kObject + 4, k.count);
    Poison(kMachine, 0x400);
    Put8(kMachine + 0x318, k.x);
    Put8(kMachine + 0x148, static_cast<u8>(k.s));
    Put8(kMachine + 0x28A, k.pairs);
    Put16(kMachine + 0x354, k.bits);
    MemorySnapshot snap({{kPartArray, 256 * 48}, {kObject, 384}, {kMachine, 0x400}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject, kMachine});
    const GuestResult r = CallGuest(ctx, game::kSwitches, Returns::kWordPair);
    EXPECT_EQ(static_cast<u32>(r.v0), kPartArray);
    EXPECT_EQ(static_cast<u32>(r.v1), k.v1);
    for (u32 part = 0; part < 48; ++part) {
      const u8 want = k.ones.count(part) ? 1 : k.zeros.count(part) ? 0 : 0xCD;
      EXPECT_EQ(Get8(kPartArray + 256 * part + 0xA8), want) << part;
    }
    const std::string outside = snap.ChangesOutside({});
    for (const MemorySnapshot::Change& ch : snap.Changes()) {
      EXPECT_EQ((ch.address - kPartArray) % 256, 0xA8u) << outside;
      EXPECT_EQ(ch.after.size(), 1u);
    }
  }
}

// ---- the mesh linking ----

constexpr u32 kHeader = 0x013B0000, kList = 0x013B1000, kSource = 0x013C0000, kTarget = 0x013C0200;
constexpr u32 kSourceParts = 0x013D0000, kMeshTable = 0x013E0000, kSlots = 0x013F0000;

// A source of parts carrying the given mesh numbers (0xff none) with the given switched parts;
// the header selects list 2.
void Source(const std::vector<u8>& meshes, const std::set<u32>& switched) {
  Poison(kSource, 384);
  Put16(kSource + 4, static_cast<u16>(meshes.size()));
  Put32(kSource + 0xA0, kSourceParts);
  Put32(kSource + 0xA4, kHeader);
  Poison(kHeader, 768);
  Put8(kHeader + 0x2F1, 2);
  Put32(kHeader + 0x178 + 8, kList);
  Poison(kList, 48 * 64);
  Poison(kSourceParts, 256 * 64);
  for (u32 j = 0; j < meshes.size(); ++j) {
    Put8(kList + 48 * j + 2, meshes[j]);
    Put8(kSourceParts + 256 * j + 0xA8, switched.count(j) ? 3 : 0);
  }
}

// The target's mesh table: mesh m's word +0 = base + 0x40 m.
void Meshes(u32 object, u32 count, u32 base) {
  Put32(object + 0xB0, kMeshTable);
  Poison(kMeshTable, 16 * 16);
  for (u32 m = 0; m < count; ++m) Put32(kMeshTable + 16 * m, base + 0x40 * m);
  Poison(kSlots, 0x800);
}

TEST(MeshLinking, TheMainBodyLinksItsMeshesToItsOwnParts) {
  Rows rows({game::kLinkMain});
  Source({2, 0xFF, 0, 1, 1}, {3});
  Meshes(kSource, 3, kSlots);
  MemorySnapshot snap({{kSlots, 0x800}, {kSource, 384}, {kSourceParts, 256 * 64}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSource});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kLinkMain);
  EXPECT_EQ(Get32(kSlots + 0x80), kSourceParts);        // mesh 2: part 0
  EXPECT_EQ(Get32(kSlots + 0x00), kSourceParts + 512);  // mesh 0: part 2
  EXPECT_EQ(Get32(kSlots + 0x40), kSourceParts + 1024); // mesh 1: part 4 wins over switched part 3
  EXPECT_EQ(snap.ChangesOutside({{kSlots, 4}, {kSlots + 0x40, 4}, {kSlots + 0x80, 4}}), "");
  EXPECT_EQ(heads.Count(game::kLinkMain), 5u);
}

TEST(MeshLinking, ASwitchedPartGetsTheFixedRecordAndNoPartsWriteNothing) {
  Rows rows({game::kLinkMain});
  Source({1, 0}, {1});
  Meshes(kSource, 2, kSlots);
  Call(game::kLinkMain, {kSource});
  EXPECT_EQ(Get32(kSlots + 0x40), kSourceParts);
  EXPECT_EQ(Get32(kSlots), 0x002AC380u);
  Source({}, {});
  Meshes(kSource, 2, kSlots);
  MemorySnapshot snap({{kSlots, 0x800}});
  Call(game::kLinkMain, {kSource});
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

TEST(MeshLinking, CompanionsTakeConsecutivePoolBlocksAndLinkByTheSourceList) {
  for (const u32 player : {0u, 1u}) {
    SCOPED_TRACE(player);
    Rows rows({game::kLinkBody, game::kLinkSub});
    const u32 pool = 0x01D0B6E0 + 0x4000 * player;
    Put32(game::kCompanionCount, 0);
    // The companion body: three parts, part 1 without mesh, part 2 switched.
    Source({1, 0xFF, 0}, {2});
    Poison(kTarget, 384);
    Meshes(kTarget, 2, kSlots);
    Call(game::kLinkBody, {player, kTarget, kSource});
    EXPECT_EQ(Get32(kTarget + 0xA0), pool);
    EXPECT_EQ(Get32(game::kCompanionCount), 3u);
    EXPECT_EQ(Get32(kSlots + 0x40), pool);          // mesh 1: record 0
    EXPECT_EQ(Get32(kSlots), 0x002AC380u);          // mesh 0: switched part 2
    // A companion sub-object attached in place from a file at F with 2 meshes: offsets + F.
    const u32 file = 0x013F0400;
    Source({0xFF, 1, 0}, {});
    Poison(kTarget, 384);
    Put16(kTarget + 6, 2);
    Put32(kTarget + 0xAC, file + 16 + 96 * 2);
    Put32(kTarget + 0xB0, kMeshTable);
    Put32(kMeshTable, 0x20);
    Put32(kMeshTable + 16, 0x60);
    Call(game::kLinkSub, {player, kTarget, kSource});
    EXPECT_EQ(Get32(kTarget + 0xA0), pool + 3 * 256);
    EXPECT_EQ(Get32(game::kCompanionCount), 6u);
    EXPECT_EQ(Get32(file + 0x60), pool + 3 * 256 + 256);      // mesh 1: part 1's record
    EXPECT_EQ(Get32(file + 0x20), pool + 3 * 256 + 2 * 256);  // mesh 0: part 2's record
    // A source of no parts: the next block's address, the count unchanged, no slot written.
    Source({}, {});
    Poison(kTarget, 384);
    Put32(kTarget + 0xB0, kMeshTable);
    MemorySnapshot snap({{kSlots, 0x800}, {file, 0x100}});
    Call(game::kLinkBody, {player, kTarget, kSource});
    EXPECT_EQ(Get32(kTarget + 0xA0), pool + 6 * 256);
    EXPECT_EQ(Get32(game::kCompanionCount), 6u);
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

// ---- the banded index ----

TEST(BandedIndex, HandWorkedCasesAndEveryBandCombinationOnce) {
  Rows rows({game::kBandedIndex});
  struct Case {
    i64 a0, a1, a2;
    u64 v0;
  };
  for (const Case& k : {Case{0, 0, 0, 34}, Case{5, 10, 9, 1}, Case{3, 6, 27, 72}, Case{5, 10, 14, 5},
                        Case{5, 10, 15, 4}, Case{-7, -1, -100, 34}, Case{4, 6, 0, 1 + 48 + 16 + 1}}) {
    const CallResult r =
        Call(game::kBandedIndex, {static_cast<u64>(k.a0), static_cast<u64>(k.a1), static_cast<u64>(k.a2)});
    EXPECT_EQ(r.v0, k.v0) << k.a0 << " " << k.a1 << " " << k.a2;
  }
  // v1: kept for a1 = 5; A + 16 for a1 = 6 (a0 = 4: 64).
  Context ctx = NewGuestContext();
  SetArgs(ctx, {4, 5, 0});
  ctx.gpr[lifted::kV1] = 0x1234;
  CallGuest(ctx, game::kBandedIndex);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 0x1234u);
  SetArgs(ctx, {4, 6, 0});
  CallGuest(ctx, game::kBandedIndex);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 64u);
  // One representative of each band: the 72 combinations give 1 to 72, each once.
  std::set<u64> seen;
  for (const i64 a0 : {0, 3, 5}) {
    for (const i64 a1 : {0, 6, 10}) {
      for (const i64 a2 : {0, 6, 9, 12, 15, 17, 22, 27}) {
        seen.insert(
            Call(game::kBandedIndex, {static_cast<u64>(a0), static_cast<u64>(a1), static_cast<u64>(a2)}).v0);
      }
    }
  }
  EXPECT_EQ(seen.size(), 72u);
  EXPECT_EQ(*seen.begin(), 1u);
  EXPECT_EQ(*seen.rbegin(), 72u);
}

}  // namespace
