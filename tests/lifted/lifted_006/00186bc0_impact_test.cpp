// Tests of the projectile impact routines that leave a 3D object at the impact point and of the
// object-11 routine they share (generated/guest/lifted_006/00186bc0.cpp). Object ids and
// parameters are the ones the impact table gives.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Record 23, at 0x002D6400. Snapshots start at the record before it and run to the end of the one
// after.
constexpr u32 kEffect = 0x002D4D00 + 256 * 23;

// The spawner's arguments for the record at kEffect with source kind -2 and source index 5.
void ExpectPlacement(const RecordedCall& call, u32 id) {
  EXPECT_EQ(call.Arg(0), id);
  // The byte 0xFE at +44 must be sign-extended to -2; a zero extension would give 0x000000FE.
  EXPECT_EQ(static_cast<u32>(call.Arg(1)), 0xFFFFFFFEu);  // signed byte
  EXPECT_EQ(call.Arg(2), 5u);
  EXPECT_EQ(call.Arg(3), 0u);
  // The spawner gets addresses inside the record, +80 for the point and +144 for the angles.
  EXPECT_EQ(call.Arg(4), kEffect + 80);
  EXPECT_EQ(call.Arg(5), kEffect + 144);
  EXPECT_EQ(call.Arg(6), 0u);
  EXPECT_EQ(call.Arg(7), 0u);
}

// Fills the record first and then sets the fields the impact routines read: the source pair at +44
// and +45, the struck bits at +41 and the flags at +2.
void PrepareRecord(u8 struck, u8 flags) {
  Poison(kEffect, 256);
  Put8(kEffect + 44, 0xFE);
  Put8(kEffect + 45, 5);
  Put8(kEffect + 41, struck);
  Put8(kEffect + 2, flags);
}

TEST(ProjectileImpact, ObjectElevenCarriesItsParameterInTheBlock) {
  Rows rows({game::kSpawnObject11});
  StandIns stand_ins;
  stand_ins.Add(game::kBlockFill, StandIns::Returns(Arg32(0xFFFFFFFF)));
  stand_ins.Add(game::kSpawn, StandIns::Returns(0));
  // The block lives in the routine's stack frame, which is gone after the return, so its 128 bytes
  // at sp + 16 are copied at the moment of the call.
  stand_ins.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kSp, 128, 16)});
  PrepareRecord(1, 0);
  MemorySnapshot snap({{kEffect - 256, 768}});
  // sp as the routine received it: the caller's, which the call gives back.
  const u32 sp = static_cast<u32>(Call(game::kSpawnObject11, {Arg32(kEffect), Arg32(0x12345678)}).ctx.gpr[lifted::kSp]);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kBlockFill, game::kSpawn}));
  const RecordedCall& fill = stand_ins.Calls(game::kBlockFill)[0];
  const RecordedCall& spawn = stand_ins.Calls(game::kSpawn)[0];
  EXPECT_EQ(fill.Arg(0), spawn.Sp() + 16);
  EXPECT_EQ(fill.Arg(1), 2u);
  EXPECT_EQ(fill.Ra(), game::kSpawnObject11 + 16);
  ExpectPlacement(spawn, 11);
  EXPECT_EQ(spawn.Word(0), spawn.Sp() + 16);  // ninth argument: the block
  EXPECT_EQ(spawn.Ra(), game::kSpawnObject11 + 24);
  // The 160-byte frame has 16 bytes for outgoing arguments, then the 128-byte block, then 16 more.
  EXPECT_EQ(spawn.Sp(), sp - 160);
  const std::vector<u8>& block = spawn.windows[0];
  ASSERT_EQ(block.size(), 128u);
  // The parameter is the word at +64 of the block, put together from its bytes with the lowest
  // first. The top byte is widened before the shift so that it cannot run into the sign bit of an
  // int.
  EXPECT_EQ(block[64] | block[65] << 8 | block[66] << 16 | static_cast<u32>(block[67]) << 24, 0x12345678u);
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

TEST(ProjectileImpact, ObjectAtTheImpactPointThenObjectElevenThenTheEnd) {
  struct Case {
    u32 fn;
    u32 id;
    u32 extra;  // object 11 parameter, 0: never added
  };
  // Object 11 is left out for the first routine whatever was struck; the other two pass 12 and 4
  // as its parameter.
  const Case cases[] = {{0x00188B28, 19, 0}, {0x00189240, 19, 12}, {0x0018A2C8, 7, 4}};
  for (const Case& c : cases) {
    // Bit 0 decides, not the whole value: 2 must not add object 11, while 3 must.
    for (u8 struck : {0, 1, 2, 3}) {
      // 0x80 is a flag that must neither stop the ending nor be lost, whereas 0x01 and 0x02 each
      // stop it.
      for (u8 flags : {0x00, 0x80, 0x01, 0x02}) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " struck " << int{struck} << " flags "
                                          << int{flags});
        Rows rows({c.fn, game::kSpawnObject11});
        StandIns stand_ins;
        // The routine must go on to object 11 and the ending even when the spawner has nothing to
        // give.
        stand_ins.Add(game::kSpawn, StandIns::Returns(0));  // no object free
        stand_ins.Add(game::kSpawnObject11);
        PrepareRecord(struck, flags);
        MemorySnapshot snap({{kEffect - 256, 768}});
        Call(c.fn, {Arg32(kEffect), Arg32(1)});
        const bool eleven = c.extra != 0 && (struck & 1) != 0;
        if (eleven) {
          ASSERT_TRUE(CallsAre(stand_ins, {game::kSpawn, game::kSpawnObject11}));
          const RecordedCall& e11 = stand_ins.Calls(game::kSpawnObject11)[0];
          EXPECT_EQ(e11.Arg(0), kEffect);
          EXPECT_EQ(e11.Arg(1), c.extra);
          EXPECT_EQ(e11.Ra(), c.fn + 24);
        } else {
          ASSERT_TRUE(CallsAre(stand_ins, {game::kSpawn}));
        }
        const RecordedCall& spawn = stand_ins.Calls(game::kSpawn)[0];
        ExpectPlacement(spawn, c.id);
        EXPECT_EQ(spawn.Word(0), 0u);
        EXPECT_EQ(spawn.Ra(), c.fn + 16);
        // Ending a record sets bit 0 at +2 and clears the halfword at +10, so 0x00 becomes 0x01
        // and 0x80 becomes 0x81. If bit 0 or 1 is already set, neither field is touched.
        if ((flags & 3) == 0) {
          EXPECT_EQ(Get8(kEffect + 2), flags | 1);
          EXPECT_EQ(Get16(kEffect + 10), 0);
          EXPECT_EQ(snap.ChangesOutside({{kEffect + 2, 1}, {kEffect + 10, 2}}), "");
        } else {
          EXPECT_EQ(snap.ChangesOutside({}), "");
        }
      }
    }
  }
}

}  // namespace

namespace {

TEST(ProjectileImpact, TypeFiftyFiveAtTheImpactPoint) {
  constexpr u32 kFn = 0x00188F68;
  for (u8 struck : {0, 1, 2}) {
    for (u8 flags : {0x00, 0x02}) {
      SCOPED_TRACE(::testing::Message() << "struck " << int{struck} << " flags " << int{flags});
      Rows rows({kFn, game::kSpawnObject11, game::kEffectSpawn});
      StandIns stand_ins;
      stand_ins.Add(game::kEffectSpawn, StandIns::Returns(0));  // no record free
      stand_ins.Add(game::kSpawnObject11);
      PrepareRecord(struck, flags);
      MemorySnapshot snap({{kEffect - 256, 768}});
      Call(kFn, {Arg32(kEffect), Arg32(2)});
      if ((struck & 1) != 0) {
        ASSERT_TRUE(CallsAre(stand_ins, {game::kEffectSpawn, game::kSpawnObject11}));
        EXPECT_EQ(stand_ins.Calls(game::kSpawnObject11)[0].Arg(1), 4u);
        EXPECT_EQ(stand_ins.Calls(game::kSpawnObject11)[0].Ra(), kFn + 24);
      } else {
        ASSERT_TRUE(CallsAre(stand_ins, {game::kEffectSpawn}));
      }
      const RecordedCall& spawn = stand_ins.Calls(game::kEffectSpawn)[0];
      // The spawn by type takes the point and the angles as its first two placement vectors. The
      // other two are zero, which makes the spawn use the defaults of the type's descriptor.
      const u64 expected[8] = {55, 0, 0, kEffect + 80, kEffect + 144, 0, 0, 0};
      for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(spawn.Arg(n), expected[n]) << n;
      }
      // The ninth and tenth arguments, passed on the stack, must be zero as well.
      EXPECT_EQ(spawn.StackSlot(0), 0u);
      EXPECT_EQ(spawn.StackSlot(1), 0u);
      EXPECT_EQ(spawn.Ra(), kFn + 16);
      // Flag 0x02 stops the ending but not the effect, which is expected above in either case.
      if (flags == 0) {
        EXPECT_EQ(Get8(kEffect + 2), 1);
        EXPECT_EQ(Get16(kEffect + 10), 0);
        EXPECT_EQ(snap.ChangesOutside({{kEffect + 2, 1}, {kEffect + 10, 2}}), "");
      } else {
        EXPECT_EQ(snap.ChangesOutside({}), "");
      }
    }
  }
}

}  // namespace

namespace {

TEST(ProjectileImpact, KindEffectsCarryThePlacementOfTheRecord) {
  // The two routines build the same kind record apart from model and init index. They also differ
  // in the object 11 parameter and in whether they end the projectile.
  struct Case {
    u32 fn;
    u8 model, init;
    u32 extra;
    bool ends;
  };
  const Case cases[] = {{0x00189FA0, 38, 3, 6, true}, {0x00188C60, 11, 14, 12, false}};
  for (const Case& c : cases) {
    for (u8 struck : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " struck " << int{struck});
      const u32 kFn = c.fn;
      Rows rows({kFn, game::kSpawnObject11, game::kSpawnKind, game::kCopyQuadword});
      StandIns stand_ins;
      stand_ins.Add(game::kCopyQuadword);
      stand_ins.Add(game::kSpawnKind, StandIns::Returns(0));  // no record free
      stand_ins.Add(game::kSpawnObject11);
      // The kind record takes 16 bytes and the block 128, one after the other on the stack, so a
      // window of 144 bytes from the first argument captures both before the frame is released.
      stand_ins.Capture(game::kSpawnKind, {StandIns::AtRegister(lifted::kA0, 144)});
      PrepareRecord(struck, 0);
      MemorySnapshot snap({{kEffect - 256, 768}});
      // sp as the routine received it: the caller's, which the call gives back.
      const u32 sp = static_cast<u32>(Call(kFn, {Arg32(kEffect), Arg32(2)}).ctx.gpr[lifted::kSp]);
      if (struck != 0) {
        ASSERT_TRUE(CallsAre(stand_ins, {game::kCopyQuadword, game::kCopyQuadword, game::kCopyQuadword,
                                         game::kCopyQuadword, game::kSpawnKind, game::kSpawnObject11}));
        EXPECT_EQ(stand_ins.Calls(game::kSpawnObject11)[0].Arg(0), kEffect);
        EXPECT_EQ(stand_ins.Calls(game::kSpawnObject11)[0].Arg(1), c.extra);
        EXPECT_EQ(stand_ins.Calls(game::kSpawnObject11)[0].Ra(), kFn + 56);
      } else {
        ASSERT_TRUE(CallsAre(stand_ins, {game::kCopyQuadword, game::kCopyQuadword, game::kCopyQuadword,
                                         game::kCopyQuadword, game::kSpawnKind}));
      }
      const RecordedCall& spawn = stand_ins.Calls(game::kSpawnKind)[0];
      const u32 kind = static_cast<u32>(spawn.Arg(0)), block = static_cast<u32>(spawn.Arg(1));
      EXPECT_EQ(kind, sp - 192);
      // The block follows the kind record directly, which is what lets one window cover the two.
      EXPECT_EQ(block, kind + 16);
      EXPECT_EQ(spawn.Ra(), kFn + 48);
      // The sources of the block's first four quadwords. A spawn by kind copies the block to +128
      // of the new record, so the impact point at +80 becomes the new effect's position.
      const u32 from[4] = {80, 144, 160, 176};
      for (int n = 0; n < 4; ++n) {
        const RecordedCall& copy = stand_ins.Calls(game::kCopyQuadword)[static_cast<size_t>(n)];
        EXPECT_EQ(copy.Arg(0), block + 16u * static_cast<u32>(n)) << n;
        EXPECT_EQ(copy.Arg(1), kEffect + from[n]) << n;
        // The copies return at +16, +24, +32 and +40, which fixes their order and leaves +48 for
        // the spawn and +56 for object 11.
        EXPECT_EQ(copy.Ra(), kFn + 16 + 8u * static_cast<u32>(n)) << n;
      }
      // Kind record (model, mode bytes 2 init 72 0, sources 0) and a cleared block (copies stood in).
      std::vector<u8> expected(144, 0);
      expected[0] = c.model;
      // As one word the mode is 0x00480302 for the first routine and 0x00480E02 for the second.
      // Bit 7 of the low byte is clear, so no owner is involved.
      expected[4] = 2;
      expected[5] = c.init;
      expected[6] = 72;
      EXPECT_EQ(spawn.windows[0], expected);
      if (c.ends) {
        EXPECT_EQ(Get8(kEffect + 2), 1);
        EXPECT_EQ(Get16(kEffect + 10), 0);
        EXPECT_EQ(snap.ChangesOutside({{kEffect + 2, 1}, {kEffect + 10, 2}}), "");
      } else {
        // The second routine leaves the projectile running, so its record must not change at all.
        EXPECT_EQ(snap.ChangesOutside({}), "");
      }
    }
  }
}

TEST(ProjectileImpact, ObjectBurstOnlyForCodesZeroAndOneAndAlwaysEnds) {
  constexpr u32 kFn = 0x00188A70;
  // 0xFFFFFFFF is -1 when read as signed, and it must fall outside the range just as 2 does.
  for (u32 code : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(::testing::Message() << "code " << code);
    Rows rows({kFn});
    StandIns stand_ins;
    stand_ins.Add(game::kSpawn, StandIns::Returns(0));
    // The struck bit is set, yet this routine must not add object 11.
    PrepareRecord(1, 0);
    MemorySnapshot snap({{kEffect - 256, 768}});
    // sp as the routine received it: the caller's, which the call gives back.
    const u32 sp = static_cast<u32>(Call(kFn, {Arg32(kEffect), Arg32(code)}).ctx.gpr[lifted::kSp]);
    if (code <= 1) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kSpawn}));
      const RecordedCall& spawn = stand_ins.Calls(game::kSpawn)[0];
      ExpectPlacement(spawn, 19);
      EXPECT_EQ(spawn.Word(0), 0u);
      EXPECT_EQ(spawn.Sp(), sp - 48);
      EXPECT_EQ(spawn.Ra(), kFn + 16);
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {}));
    }
    // These checks stand outside the branch because the record ends for each code, with or without
    // an object.
    EXPECT_EQ(Get8(kEffect + 2), 1);
    EXPECT_EQ(Get16(kEffect + 10), 0);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 2, 1}, {kEffect + 10, 2}}), "");
  }
}

}  // namespace

namespace {

TEST(ProbeInit, HeldCollidingCopiesTheOwnersDirectionAndPrintsIt) {
  constexpr u32 kFn = 0x00188BE8;
  // Record 40 plays the owner; it is found through the pointer stored at +32 of the probe's
  // record.
  constexpr u32 kOwnerRecord = 0x002D4D00 + 256 * 40;
  Rows rows({kFn, game::kCopyQuadword});
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword);
  stand_ins.Add(game::kPrintVector);
  Poison(kEffect, 256);
  Put32(kEffect + 32, kOwnerRecord);
  MemorySnapshot snap({{kEffect - 256, 768}});
  Call(kFn, {Arg32(kEffect), Arg32(0)});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kCopyQuadword, game::kPrintVector}));
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), kEffect + 96);
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), kOwnerRecord + 32);
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Ra(), kFn + 16);
  // The printed vector is the owner's own, not the copy at +96.
  EXPECT_EQ(stand_ins.Calls(game::kPrintVector)[0].Arg(0), kOwnerRecord + 32);
  EXPECT_EQ(stand_ins.Calls(game::kPrintVector)[0].Ra(), kReturnSentinel);  // a jump, not a call
  EXPECT_EQ(Get16(kEffect + 8), 2);
  // The two words at +48 and +52 are code addresses stored in the record; neither routine is
  // called during the init.
  EXPECT_EQ(Get32(kEffect + 48), 0x00188C50u);
  EXPECT_EQ(Get32(kEffect + 52), 0x00188BE0u);
  EXPECT_EQ(Get8(kEffect + 40), 1);
  EXPECT_EQ(Get8(kEffect + 43), 1);
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 40, 1}, {kEffect + 43, 1}, {kEffect + 48, 8}}), "");
}

}  // namespace
