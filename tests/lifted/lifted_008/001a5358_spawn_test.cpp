// Tests of the spawn entry points and the set-up at spawn (generated/guest/lifted_008/001a5358.cpp).
// The spawner and the vector routines of other slices are recording stand-ins; the matrix copy and
// the translation of the guest VU0 library run for real in the set-up cases. Expected angles are
// worked by hand from the reduction ((E + a) - D * trunc((E + a) / D)) - E with E = 1.0, D = 4.0,
// where every step is exact in float32.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kBlock = 0x01C80000, kMount = 0x01C81000, kParent = 0x01C81100;

u64 SExt(u32 v) { return Arg32(v); }

void PutBlock() {
  for (u32 i = 0; i < 128; i += 4) Put32(kBlock + i, 0x11000000u + i);
}

TEST(SpawnEntryPoints, PassTheBlockCopyAndTheirArgumentsToTheSpawner) {
  struct Case {
    const char* name;
    u32 entry;
    std::vector<u64> args;     // a0-a3, t0
    std::vector<u64> spawner;  // a0-a3 the spawner gets
    bool words;                // copy+64 and copy+68 hold a1 and a2
  } cases[] = {
      // clang-format off
      {"block, id 0x10011 is 17, bytes sign-extended", 0x001A6C80, {0x10011, 0x1FF, 0x80, kBlock, 0},
       {17, SExt(0xFFFFFFFF), SExt(0xFFFFFF80), 0}, false},
      {"block, id 0xFFFF is -1", 0x001A6C80, {0xFFFF, 0, 0x7F, kBlock, 0}, {SExt(0xFFFFFFFF), 0, 0x7F, 0}, false},
      {"object 17 with two words", 0x001A6D08, {kBlock, 0x12345678, 0x07FFFFFF, 5, 6}, {17, 0, 0, 0}, true},
      {"object 9 with two words", 0x001A6D90, {kBlock, 0x9ABCDEF0, 180, 5, 6}, {9, 0, 0, 0}, true},
      {"block with parameter block", 0x001A6E18, {0x00C4, 2, 0xFE, kBlock, 0x01C90000},
       {0xC4, 2, SExt(0xFFFFFFFE), 0x01C90000}, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.entry);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSpawn, StandIns::Returns(Arg32(0x00333680)));
    stand_ins.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kT0, 128)});
    PutBlock();
    const std::vector<u8> block = GetBytes(kBlock, 128);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.args[0])), k.args[1], k.args[2], k.args[3], k.args[4]});
    const GuestResult r = CallGuest(ctx, k.entry, Returns::kWord);
    EXPECT_EQ(r.v0, 0x00333680u);
    ASSERT_EQ(stand_ins.Calls(game::kSpawn).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(game::kSpawn)[0];
    const u32 copy = kTestSp - 160 + 16;
    EXPECT_EQ(call.Sp(), kTestSp - 160);
    EXPECT_EQ(call.Ra(), k.entry + 16);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(call.Arg(i), k.spawner[i]) << i;
    }
    EXPECT_EQ(call.Arg(4), copy);
    EXPECT_EQ(call.Arg(5), copy + 16);
    EXPECT_EQ(call.Arg(6), 0u);
    EXPECT_EQ(call.Arg(7), 0u);
    EXPECT_EQ(call.Word(0), copy);
    std::vector<u8> want = block;
    if (k.words) {
      for (int b = 0; b < 4; ++b) {
        want[64 + b] = static_cast<u8>(k.args[1] >> (8 * b));
        want[68 + b] = static_cast<u8>(k.args[2] >> (8 * b));
      }
    }
    EXPECT_EQ(call.windows[0], want);
    EXPECT_EQ(GetBytes(kBlock, 128), block);  // the caller's block is left as it was
  }
}

TEST(SpawnEntryPoints, TheMatrixEntryTakesPositionAndAnglesFromTheMatrix) {
  GuestTable table;
  AddGameRow(table, game::kSpawnAtMatrix);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword);
  stand_ins.Add(game::kMatrixAngles);
  stand_ins.Add(game::kSpawn, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x1FF01, 0x181, 0x2FE, 0x01C90000, 0x01C80040, 0x01C80100, 0xDEADBEEF});
  const GuestResult r = CallGuest(ctx, game::kSpawnAtMatrix, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kCopyQuadword, game::kMatrixAngles, game::kSpawn}));
  const u32 sp = kTestSp - 192;
  const RecordedCall& copy = stand_ins.Calls(game::kCopyQuadword)[0];
  EXPECT_EQ(copy.Arg(0), sp + 16);
  EXPECT_EQ(copy.Arg(1), 0x01C80040u + 48);
  const RecordedCall& angles = stand_ins.Calls(game::kMatrixAngles)[0];
  EXPECT_EQ(angles.Arg(0), sp + 32);
  EXPECT_EQ(angles.Arg(1), 0x01C80040u);
  const RecordedCall& spawn = stand_ins.Calls(game::kSpawn)[0];
  const std::vector<u64> want = {SExt(0xFFFFFF01), SExt(0xFFFFFF81), SExt(0xFFFFFFFE), 0x01C90000,
                                 sp + 16,          sp + 32,          0,                0x01C80100};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(spawn.Arg(i), want[i]) << i;
  }
  EXPECT_EQ(spawn.Word(0), 0xDEADBEEFu);
  EXPECT_EQ(spawn.Sp(), sp);
}

// The set-up's fixture: base matrix element i = 0.5 + i, E = 1.0 and D = 4.0 at the routine's
// pair, a poisoned record with position (10, 20, 30, 99) and scale (2, 4, 0.25).
void PutSetupFixture(u32 offset_at, float x, float y, float z) {
  for (u32 i = 0; i < 16; ++i) PutF32(game::kBaseMatrix + 4 * i, 0.5f + static_cast<float>(i));
  PutF32(offset_at, 1.0f);
  PutF32(offset_at + 4, 4.0f);
  Poison(game::kSceneObjects, 256, 0xCD);
  PutRecord(game::kSceneObjects, {U32(40, 0), F32(128, 10), F32(132, 20), F32(136, 30), F32(140, 99), F32(144, x),
                      F32(148, y), F32(152, z), F32(160, 2), F32(164, 4), F32(168, 0.25f)});
}

TEST(SetupAtSpawn, BuildsTheScaledBaseMatrixAndRotatesByTheReducedAngles) {
  struct Case {
    const char* name;
    float x, y, z;           // the object's angles
    float rz, rx, ry;        // the reduced angles the rotations get (z, then -x, then y)
  } cases[] = {
      {"inside the period", -2.0f, 0.5f, 0.5f, 0.5f, 2.0f, 0.5f},
      {"E + a = D gives -E", -3.0f, 3.0f, 6.5f, 2.5f, -1.0f, -1.0f},
      {"below -E is not folded", 2.0f, -1.5f, 0.0f, 0.0f, -2.0f, -1.5f},
      {"whole periods off", 9.0f, 10.0f, -8.0f, -4.0f, -1.0f, 2.0f},
  };
  // The rotations return after the matrix copy's call: the set-up's matrix calls are its first,
  // the mount set-up's follow the three of its mount.
  struct Routine {
    u32 entry, offset_at, frame;
    u32 rotation_ra;  // the first rotation's return, as an offset from the entry
  } routines[] = {{0x001A6F68, 0x0043F9A0, 112, 24}, {0x001A70A8, 0x0043F9A8, 128, 48}};
  for (const Routine& rt : routines) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      SCOPED_TRACE(rt.entry);
      GuestTable table;
      AddGameRow(table, rt.entry);
      AddGameRow(table, game::kMatrixCopy);
      AddGameRow(table, game::kTranslate);
      table.Register();
      StandIns stand_ins;
      stand_ins.Add(game::kRotZ);
      stand_ins.Add(game::kRotateX);
      stand_ins.Add(game::kRotateY);
      stand_ins.Capture(game::kRotZ, {StandIns::AtRegister(lifted::kA1, 64)});
      PutSetupFixture(rt.offset_at, k.x, k.y, k.z);
      const std::vector<u8> before = GetBytes(game::kSceneObjects, 256);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {game::kSceneObjects});
      CallGuest(ctx, rt.entry);
      const u32 local = kTestSp - rt.frame;
      ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kRotZ, game::kRotateX, game::kRotateY}));
      const u32 ra = rt.entry + rt.rotation_ra;
      EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{ra, ra + 8, ra + 16}));
      const float want[3] = {k.rz, k.rx, k.ry};
      const u32 rot[3] = {game::kRotZ, game::kRotateX, game::kRotateY};
      for (int i = 0; i < 3; ++i) {
        const RecordedCall& call = stand_ins.Calls(rot[i])[0];
        EXPECT_EQ(call.Arg(0), local);
        EXPECT_EQ(call.Arg(1), local);
        EXPECT_EQ(call.fpr[0], std::bit_cast<u32>(want[i])) << i;
      }
      // Only the diagonal of the copied base matrix is scaled.
      std::vector<float> l(16);
      for (int i = 0; i < 16; ++i) l[i] = 0.5f + static_cast<float>(i);
      l[0] = 1.0f;
      l[5] = 22.0f;
      l[10] = 2.625f;
      const std::vector<u8>& seen = stand_ins.Calls(game::kRotZ)[0].windows[0];
      for (int i = 0; i < 16; ++i) {
        u32 bits = 0;
        for (int b = 0; b < 4; ++b) bits |= static_cast<u32>(seen[4 * i + b]) << (8 * b);
        EXPECT_EQ(bits, std::bit_cast<u32>(l[i])) << i;
      }
      // The world matrix is L with the position's x, y, z added to its fourth row; nothing else
      // of the record changes.
      std::vector<float> world = l;
      world[12] += 10;
      world[13] += 20;
      world[14] += 30;
      std::vector<u8> after = GetBytes(game::kSceneObjects, 256);
      for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(GetF32(game::kSceneObjects + 48 + 4 * i), world[i]) << i;
      }
      for (u32 i = 0; i < 256; ++i) {
        if (i < 48 || i >= 112) {
          EXPECT_EQ(after[i], before[i]) << i;
        }
      }
    }
  }
}

TEST(SetupAtSpawn, AMountWithAParentGivesMatrixPositionAndAngles) {
  struct Case {
    const char* name;
    u32 mount, parent;
    bool mount_branch;
  } cases[] = {
      {"mount with parent", kMount, kParent, true},
      {"mount without parent", kMount, 0, false},
      {"no mount", 0, kParent, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kMountSetUp);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kProduct, game::kCopyQuadword, game::kMatrixAngles, game::kMatrixCopy, game::kRotZ,
                  game::kRotateX, game::kRotateY, game::kTranslate}) {
      stand_ins.Add(a);
    }
    PutSetupFixture(0x0043F9A8, 0, 0, 0);
    Put32(game::kSceneObjects + 40, k.mount);
    Put32(kMount + 64, k.parent);
    const std::vector<u8> before = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, game::kMountSetUp);
    // The mount's three calls come first in the routine's text, the built matrix's five after them.
    const u32 u = game::kMountSetUp;
    if (k.mount_branch) {
      ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kProduct, game::kCopyQuadword, game::kMatrixAngles}));
      EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{u + 16, u + 24, u + 32}));
      const RecordedCall& mul = stand_ins.Calls(game::kProduct)[0];
      EXPECT_EQ(mul.Arg(0), game::kSceneObjects + 48);
      EXPECT_EQ(mul.Arg(1), kParent);
      EXPECT_EQ(mul.Arg(2), kMount);
      EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), game::kSceneObjects + 128);
      EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), game::kSceneObjects + 96);
      EXPECT_EQ(stand_ins.Calls(game::kMatrixAngles)[0].Arg(0), game::kSceneObjects + 144);
      EXPECT_EQ(stand_ins.Calls(game::kMatrixAngles)[0].Arg(1), game::kSceneObjects + 48);
    } else {
      ASSERT_EQ(stand_ins.Order(),
                (std::vector<u32>{game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}));
      EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{u + 40, u + 48, u + 56, u + 64, u + 72}));
      EXPECT_EQ(stand_ins.Calls(game::kMatrixCopy)[0].Arg(0), kTestSp - 128);
      EXPECT_EQ(stand_ins.Calls(game::kMatrixCopy)[0].Arg(1), 0x002AC180u);
      EXPECT_EQ(stand_ins.Calls(game::kTranslate)[0].Arg(0), game::kSceneObjects + 48);
      EXPECT_EQ(stand_ins.Calls(game::kTranslate)[0].Arg(2), game::kSceneObjects + 128);
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), before);  // the stand-ins write nothing; neither does the routine
  }
}

}  // namespace
