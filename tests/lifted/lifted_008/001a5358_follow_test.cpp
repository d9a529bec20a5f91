// Tests of the mount-following object with two driven effects (generated/guest/lifted_008/
// 001a5358.cpp): its start, its pass and the linked effect spawn. The effect routines, the
// effect service and the matrix routines are recording stand-ins. The free-branch angle uses
// E = 1.0, D = 4.0: z = 6.5 reduces to 2.5 (by hand, exact).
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

// The descriptor supplies the two effect types. The mount's word at +64 holds kParent once the
// mount has been placed, and 0 before that.
constexpr u32 kDesc = 0x01C90000, kMount = 0x01C81000, kParent = 0x01C81100;
constexpr u32 kE1 = 0x01C82000, kE2 = 0x01C82200;

// Writes a little-endian word into the expected bytes, leaving the poison around it in place.
void PutWord(std::vector<u8>& w, u32 at, u32 v) {
  for (int b = 0; b < 4; ++b) w[at + b] = static_cast<u8>(v >> (8 * b));
}

// The mount at +40 is checked before anything is spawned, so an object without one ends with no
// effects left to release.
TEST(MountFollower, StartSpawnsTwoLinkedEffectsOnlyOnAMount) {
  for (const u32 mount : {kMount, 0u}) {
    SCOPED_TRACE(mount);
    GuestTable table;
    AddGameRow(table, 0x001A5FB0);
    table.Register();
    StandIns stand_ins;
    // The second spawn fails on purpose. Its 0 is stored at +196 like any other result and the
    // object still starts, so a pass has to reckon with an empty slot.
    stand_ins.Add(game::kLinkedEffect, StandIns::Script({StandIns::Returns(kE1), StandIns::Returns(0)}));
    Poison(kDesc, 256, 0xEE);
    // 0x8001 has its top bit set: the type must be passed zero-extended, since a signed halfword
    // load would hand over 0xFFFF8001. The second type comes from +8, not from the halfword that
    // follows the first.
    Put16(kDesc + 2, 0x8001);
    Put16(kDesc + 8, 0x0042);
    Poison(game::kSceneObjects, 256, 0xCD);
    PutRecord(game::kSceneObjects, {U32(32, kDesc), U32(40, mount)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, 0x001A5FB0);
    if (mount == 0) {
      EXPECT_TRUE(stand_ins.Order().empty());
      // Only +4 is cleared. The words at +16, +20, +192 and +196 keep their poison bytes, so the
      // start must not prepare them before it has checked the mount.
      PutWord(want, 4, 0);
    } else {
      ASSERT_EQ(stand_ins.Calls(game::kLinkedEffect).size(), 2u);
      EXPECT_EQ(stand_ins.Calls(game::kLinkedEffect)[0].Arg(0), 0x8001u);
      EXPECT_EQ(stand_ins.Calls(game::kLinkedEffect)[1].Arg(0), 0x0042u);
      // Both effects are linked to the same address, the object's data at +48.
      for (const RecordedCall& call : stand_ins.Calls(game::kLinkedEffect)) {
        EXPECT_EQ(call.Arg(1), game::kSceneObjects + 48);
      }
      PutWord(want, 4, 2);
      // The pass tested next is installed at +16 and the word at +20 is cleared along with it.
      PutWord(want, 16, 0x001A6030);
      PutWord(want, 20, 0);
      PutWord(want, 192, kE1);
      PutWord(want, 196, 0);
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

TEST(MountFollower, PassFollowsTheMountAndDrivesBothEffectsUntilReleased) {
  struct Case {
    const char* name;
    // The released case uses 0x0100, whose low byte is 0, so the flag has to be read as a whole
    // halfword.
    u16 release;
    // A parent of 0 stands for a mount that is not placed yet. The pass then builds the matrix
    // from the object's own angles, as it would without a mount, and still services the effects.
    u32 parent;
  } cases[] = {
      {"running on the mount", 0, kParent},
      {"running, mount not placed", 0, 0},
      {"released: one last refresh", 0x0100, kParent},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x001A6030);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kProduct, game::kCopyQuadword, game::kMatrixAngles, game::kMatrixCopy, game::kRotZ,
                  game::kRotateX, game::kRotateY, game::kTranslate, game::kEffectService}) {
      stand_ins.Add(a);
    }
    PutF32(0x0043F954, 1.0f);
    PutF32(0x0043F958, 4.0f);
    Put32(kMount + 64, k.parent);
    Poison(game::kSceneObjects, 256, 0xCD);
    // The word at +200 is -5 as a signed number. It is the drive, and the pass hands it to both
    // services as their second argument.
    PutRecord(game::kSceneObjects, {U32(4, 1), U16(28, k.release), U32(40, kMount), F32(144, 0), F32(148, 0),
                                    F32(152, 6.5f), U32(192, kE1), U32(196, kE2), U32(200, 0xFFFFFFFB)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, 0x001A6030);
    // The expected calls are put together in the order of the pass: first one of the two ways to
    // the matrix, then the services if the object has not been released.
    std::vector<u32> order = k.parent != 0 ? std::vector<u32>{game::kProduct, game::kCopyQuadword, game::kMatrixAngles}
                                           : std::vector<u32>{game::kMatrixCopy, game::kRotZ, game::kRotateX,
                                                              game::kRotateY, game::kTranslate};
    // The mount's three calls, the built matrix's five, then the two services, each at a place of
    // its own whichever way the matrix was made.
    const u32 u = 0x001A6030;
    std::vector<u32> ras = k.parent != 0 ? std::vector<u32>{u + 16, u + 24, u + 32}
                                         : std::vector<u32>{u + 40, u + 48, u + 56, u + 64, u + 72};
    // A release skips both services and the write to +4, which stays at 1, but the matrix work
    // before them is still done. The service calls return to + 80 and + 88 after either branch,
    // because the code for the other branch is there even when it is not run.
    if (k.release == 0) {
      order.insert(order.end(), {game::kEffectService, game::kEffectService});
      ras.insert(ras.end(), {u + 80, u + 88});
      PutWord(want, 4, 2);
    }
    ASSERT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    if (k.parent == 0) {
      // 1.0 + 6.5 = 7.5 holds one whole 4.0, which leaves 3.5, and taking the 1.0 off again gives
      // 2.5.
      EXPECT_EQ(stand_ins.Calls(game::kRotZ)[0].fpr[0], std::bit_cast<u32>(2.5f));
    }
    if (k.release == 0) {
      // The slots are serviced in order, +192 before +196. The pass does not look into the effects
      // itself; their in-use halfwords are not even set up here.
      EXPECT_EQ(stand_ins.Calls(game::kEffectService)[0].Arg(0), kE1);
      EXPECT_EQ(stand_ins.Calls(game::kEffectService)[1].Arg(0), kE2);
      for (const RecordedCall& call : stand_ins.Calls(game::kEffectService)) {
        EXPECT_EQ(call.Arg(1), Arg32(0xFFFFFFFB));
      }
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

// Two conditions guard the link: the spawn must have returned an effect and the caller must have
// named an owner. The spawn is made in either case.
TEST(MountFollower, LinkedEffectIsTiedOnlyWhenMadeAndOwned) {
  struct Case {
    const char* name;
    u32 made, owner;
    bool ties;
  } cases[] = {
      {"made and owned", kE1, 0x00333580 + 48, true},
      {"made, no owner", kE1, 0, false},
      {"none made", 0, 0x00333580 + 48, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kLinkedEffect);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(k.made));
    stand_ins.Add(game::kEffectOwner, StandIns::Returns(0x999));
    Context ctx = NewGuestContext();
    // The sevens fill the argument registers the routine does not use. The spawn expects zeros
    // there, so each one has to be cleared before the call.
    SetArgs(ctx, {0x1234, k.owner, 7, 7, 7, 7, 7, 7});
    const GuestResult r = CallGuest(ctx, game::kLinkedEffect, Returns::kWord);
    // The result is the spawned effect whether or not it was tied, and 0 when none was made, so
    // the caller can store it in a slot directly.
    EXPECT_EQ(r.v0, k.made);
    const RecordedCall& spawn = stand_ins.Calls(game::kEffectSpawn).at(0);
    const std::vector<u64> args = {0x1234, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(spawn.Arg(i), args[i]) << i;
    }
    EXPECT_EQ(spawn.Word(0), 0u);
    EXPECT_EQ(spawn.Word(2), 0u);
    if (k.ties) {
      ASSERT_EQ(stand_ins.Calls(game::kEffectOwner).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(0), k.made);
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(1), k.owner);
    } else {
      EXPECT_TRUE(stand_ins.Calls(game::kEffectOwner).empty());
    }
  }
}

}  // namespace
