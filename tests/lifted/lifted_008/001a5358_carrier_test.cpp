// Tests of the effect-carrying kinds (generated/guest/lifted_008/001a5358.cpp): the three-slot and
// one-slot per-pass routines and the one-effect start routine. The effect routines and the matrix
// routines are recording stand-ins. The angle cases use E = 1.0, D = 4.0 at the routine's own
// pair, where the reduction ((E + a) - D * trunc((E + a) / D)) - E is exact in float32: z = 6.5
// gives 2.5, -x = -2.0 gives -2.0, y = 3.0 gives -1.0 (worked by hand).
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

// The test stores kParent in the mount's word at +64. The pass must load it from there and hand
// both addresses to the matrix product, parent first.
constexpr u32 kMount = 0x01C81000, kParent = 0x01C81100;
// The in-use halfword at offset 0 tells the three apart: A is set to 0 (freed), B to 1 and C to
// 0x8000. The last has a zero low byte, so a routine that looked at one byte or at bit 0 would
// take C for a freed effect.
constexpr u32 kEffectA = 0x01C82000, kEffectB = 0x01C82200, kEffectC = 0x01C82400;

// Both groups of matrix routines are registered whichever way a case goes, so Order() also shows
// that nothing of the other group was called.
void AddMatrixStandIns(StandIns& s) {
  for (u32 a : {game::kProduct, game::kCopyQuadword, game::kMatrixAngles, game::kMatrixCopy, game::kRotZ,
                game::kRotateX, game::kRotateY, game::kTranslate}) {
    s.Add(a);
  }
}

TEST(EffectCarrier, LivesWhileOneOfItsEffectsIsInUse) {
  struct Case {
    const char* name;
    // Each entry reads its own pair of floats, E at offset_at and D at offset_at + 4. The address
    // therefore belongs to the routine and has to change together with the entry.
    u32 entry, offset_at;
    std::vector<u32> slots;    // +192, +196, +200
    u32 mount;                 // +40
    bool live;
  } cases[] = {
      {"three slots empty", 0x001A5358, 0x0043F92C, {0, 0, 0}, 0, false},
      {"three slots, all freed", 0x001A5358, 0x0043F92C, {kEffectA, kEffectA, kEffectA}, 0, false},
      {"first freed, second empty, third live", 0x001A5358, 0x0043F92C, {kEffectA, 0, kEffectC}, 0, true},
      {"first live, on a mount", 0x001A5358, 0x0043F92C, {kEffectB, 0, 0}, kMount, true},
      {"one slot empty, later slots ignored", 0x001A5E10, 0x0043F94C, {0, kEffectB, kEffectB}, 0, false},
      {"one slot live", 0x001A5E10, 0x0043F94C, {kEffectB, 0, 0}, 0, true},
      {"one slot live, on a mount", 0x001A5E10, 0x0043F94C, {kEffectB, 0, 0}, kMount, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.entry);
    table.Register();
    StandIns stand_ins;
    AddMatrixStandIns(stand_ins);
    Put16(0, 1);  // an empty slot must not be read as an effect at address 0
    Put16(kEffectA, 0);
    Put16(kEffectB, 1);
    Put16(kEffectC, 0x8000);
    Put32(kMount + 64, kParent);
    PutF32(k.offset_at, 1.0f);
    PutF32(k.offset_at + 4, 4.0f);
    // The poison fills every byte the record leaves unset, so a stray write shows up in the
    // comparison of all 256 bytes at the end.
    Poison(game::kSceneObjects, 256, 0xCD);
    // The word at +4 starts at 1, so a pass that writes 2 can be told from one that leaves it
    // alone. The word at +28 is set to 1 on purpose, because a live carrier has to go on all the
    // same.
    PutRecord(game::kSceneObjects, {U32(4, 1), U32(28, 1), U32(40, k.mount), U32(192, k.slots[0]), U32(196, k.slots[1]),
                        U32(200, k.slots[2]), F32(144, 2.0f), F32(148, 3.0f), F32(152, 6.5f)});
    const std::vector<u8> before = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    const GuestResult r = CallGuest(ctx, k.entry, Returns::kWord);
    std::vector<u8> want = before;
    // A carrier without a live effect returns 0 before any matrix work and writes nothing, not
    // even the word at +4. The expected bytes therefore stay equal to the snapshot.
    if (!k.live) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(stand_ins.Order().empty());
    } else {
      EXPECT_EQ(r.v0, 2u);
      want[4] = 2;  // the pass counter, u32 +4 = 2; the release flag is not read
      // The mount's three calls come first in the pass's text, the built matrix's five after them.
      const u32 u = k.entry;
      if (k.mount != 0) {
        ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kProduct, game::kCopyQuadword, game::kMatrixAngles}));
        // The return addresses pin the call sites as well as the order: each call in the pass has
        // its own address, 8 bytes after the one before. The built matrix's calls start at + 40
        // because the mount's three take + 16 to + 32, even when they are not run.
        EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{u + 16, u + 24, u + 32}));
        EXPECT_EQ(stand_ins.Calls(game::kProduct)[0].Arg(1), kParent);
        EXPECT_EQ(stand_ins.Calls(game::kProduct)[0].Arg(2), kMount);
      } else {
        ASSERT_EQ(stand_ins.Order(),
                  (std::vector<u32>{game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}));
        EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{u + 40, u + 48, u + 56, u + 64, u + 72}));
        EXPECT_EQ(stand_ins.Calls(game::kMatrixCopy)[0].Arg(0), kTestSp - 128);
        // For z the sum 1.0 + 6.5 is 7.5, 7.5 / 4 truncates to 1, 7.5 - 4 leaves 3.5, and taking E
        // off again gives 2.5. For -x the sum is -1.0 and the quotient truncates to 0, so the
        // angle stays -2.0.
        EXPECT_EQ(stand_ins.Calls(game::kRotZ)[0].fpr[0], std::bit_cast<u32>(2.5f));
        EXPECT_EQ(stand_ins.Calls(game::kRotateX)[0].fpr[0], std::bit_cast<u32>(-2.0f));
        EXPECT_EQ(stand_ins.Calls(game::kRotateY)[0].fpr[0], std::bit_cast<u32>(-1.0f));
        EXPECT_EQ(stand_ins.Calls(game::kTranslate)[0].Arg(0), game::kSceneObjects + 48);
      }
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

// The start routine asks for the effect first and sets up the object only when it gets one.
TEST(OneEffectCarrier, StartSpawnsTiesAndInstallsItsPass) {
  struct Case {
    const char* name;
    u16 type;
    u32 spawned;  // what the effect spawn returns
  } cases[] = {
      {"effect spawned", 0x0123, kEffectA},
      {"type 0 gives none", 0, 0},
      {"pool full", 7, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x001A5D80);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(k.spawned));
    stand_ins.Add(game::kEffectOwner);
    constexpr u32 kDescriptor = 0x01C90000;
    Poison(kDescriptor, 256, 0xEE);
    // The type is the halfword at +2. The 0xEE filling around it makes a read at another offset or
    // of another width give a wrong type.
    Put16(kDescriptor + 2, k.type);
    Poison(game::kSceneObjects, 256, 0xCD);
    // +16 starts with a value that is neither 0 nor the pass address, so both outcomes, installed
    // and cleared, are visible as writes.
    PutRecord(game::kSceneObjects, {U32(4, 0), U32(16, 0x11111111), U32(20, 0), U32(32, kDescriptor), U32(192, 0)});
    const std::vector<u8> before = GetBytes(game::kSceneObjects, 256);
    // The routine's 80-byte frame is filled beforehand, so that a vector it passes without writing
    // can be recognised by its bytes.
    Poison(kTestSp - 80, 80, 0x77);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, 0x001A5D80);
    // The spawn is called exactly once in all three cases. Type 0 is not filtered out beforehand;
    // the routine relies on the returned 0.
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), 1u);
    const RecordedCall& spawn = stand_ins.Calls(game::kEffectSpawn)[0];
    const u32 sp = kTestSp - 80;
    EXPECT_EQ(spawn.Sp(), sp);
    const std::vector<u64> args = {k.type, 0, 0, 0, 0, sp + 16, 0, 0};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(spawn.Arg(i), args[i]) << i;
    }
    // Words 0 and 2 at the stack pointer are the arguments after the eight in registers. The
    // vector passed as the sixth argument starts above them, at sp + 16.
    EXPECT_EQ(spawn.Word(0), 0u);
    EXPECT_EQ(spawn.Word(2), 0u);
    EXPECT_EQ(Get32(sp + 16), 0x77777777u);  // the scale vector passed is left as the stack held it
    std::vector<u8> want = before;
    auto put = [&want](u32 at, u32 v) {
      for (int b = 0; b < 4; ++b) want[at + b] = static_cast<u8>(v >> (8 * b));
    };
    if (k.spawned != 0) {
      ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kEffectSpawn, game::kEffectOwner}));
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(0), k.spawned);
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(1), game::kSceneObjects + 48);
      // On success +4 becomes 2, +16 takes the address of the one-slot pass tested above, and +192
      // takes the effect that this pass will look at. +20 was already 0, so it needs no entry
      // here.
      put(4, 2);
      put(16, 0x001A5E10);
      put(192, k.spawned);
    } else {
      // Without an effect there is nothing to tie, and only +16 is cleared. +4 and +192 keep the
      // zeros they were set up with.
      EXPECT_TRUE(stand_ins.Calls(game::kEffectOwner).empty());
      put(16, 0);
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

}  // namespace
