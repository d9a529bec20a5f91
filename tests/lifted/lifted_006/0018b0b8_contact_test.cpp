// Tests of the effect contact handlers of the slice 0x18b0b8-0x18eb18
// (generated/guest/lifted_006/0018b0b8.cpp), called as the geometry pass calls word +252 (a0 the
// effect, a1 the contact kind, a2 the target), with the real vector and body-centre services
// and stand-ins for the detonation, the hit routines and the contact mode set-up.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRecordSize = 256;

// Unit records lie 384 bytes apart and hold the address of their body object in word 0; Unit(2) is
// the base plus 768.
u32 Unit(u32 index) { return game::kUnitRecords + 384 * index; }
// Machine records lie 14560 bytes apart and hold the address of their body object at +3140.
u32 Machine(u32 number) { return game::kMachine0 + 14560 * number; }
// Sign-extends a word to the 64-bit register form, so kind -1 goes in as 0xFFFFFFFFFFFFFFFF. A
// direct cast from u32 would give 0x00000000FFFFFFFF, a positive 64-bit number.
u64 S(i32 v) { return static_cast<u64>(static_cast<i64>(v)); }

// The routine under test with the real vector and body-centre services.
std::unique_ptr<GuestTable> Table(u32 routine) {
  // The table is registered here and handed over by pointer, so the object keeps its address. The
  // caller has to hold the pointer for as long as it makes guest calls.
  auto table = std::make_unique<GuestTable>();
  AddGameRow(*table, routine);
  AddGameRow(*table, game::kCentre);
  AddGameRow(*table, game::kVectorSub);
  AddGameRow(*table, game::kCopyQuadword);
  table->Register();
  return table;
}

// A body object at (x, y, z) with the given height.
u32 Body(FixtureHeap& heap, float x, float y, float z, float height) {
  // The centre routine takes half the height off y: y 20 with height 4 gives a centre at y 18. A
  // height of 0 puts the centre at the body's own position.
  return heap.Record(256, {F32(16, x), F32(20, y), F32(24, z), F32(28, 1.0f), F32(216, height)});
}

// The comparison is strict. Another effect must be nearer than 4.5, so 4.5 itself does nothing
// while 4.49 detonates. A machine at (6, 0, 8) from the origin is at exactly 10 and does nothing,
// while (6, 0, 7.5) gives sqrt 92.25, about 9.6, and detonates. The kinds outside 1 to 3 must do
// nothing, and the negative one checks that the kind is not taken for a valid one.
TEST(ProximityDetonation, DetonatesOnlyStrictlyInsideTheThreshold) {
  struct Case {
    const char* what;
    i32 kind;
    u32 target;  // a2: a unit index is never used; the machine number; 1 = the other effect
    float position[3];
    bool detonates;
  };
  // Unit 2 (byte +47) has its body at (10, 20, 30), height 4: centre (10, 18, 30); unit 5 (a2)
  // lies far away. Machine 1's body is at the origin, height 0. The other effect is at
  // (4.5, 0, 0) when its w is 99.
  const Case cases[] = {
      {"effect 4.5 away", 3, 1, {0.0f, 0.0f, 0.0f}, false},
      {"effect 4.49 away", 3, 1, {0.01f, 0.0f, 0.0f}, true},
      {"effect (3, -2, 0.5) away: sqrt 13.25", 3, 1, {1.5f, 2.0f, -0.5f}, true},
      {"unit of byte +47 at 5", 1, 5, {13.0f, 18.0f, 34.0f}, true},
      {"unit of byte +47 at 10.5", 1, 5, {10.0f, 7.5f, 30.0f}, false},
      {"machine at exactly 10", 2, 1, {6.0f, 0.0f, 8.0f}, false},
      {"machine at sqrt 92.25", 2, 1, {6.0f, 0.0f, 7.5f}, true},
      {"kind 0", 0, 1, {4.5f, 0.0f, 0.0f}, false},
      {"kind 4", 4, 1, {4.5f, 0.0f, 0.0f}, false},
      {"kind -1", -1, 1, {4.5f, 0.0f, 0.0f}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    const auto table = Table(game::kProximityHandler);
    StandIns stand_ins;
    stand_ins.Add(game::kDetonate);
    FixtureHeap heap;
    Put32(Unit(2), Body(heap, 10.0f, 20.0f, 30.0f, 4.0f));
    Put32(Unit(5), Body(heap, 13.0f, 18.0f, 34.0f, 0.0f));
    Put32(Machine(1) + 3140, Body(heap, 0.0f, 0.0f, 0.0f, 0.0f));
    // The w of 99 here and of -7 in the effect under test are 106 apart. If w entered the
    // distance, the effect cases that should detonate would all fall outside the threshold.
    const u32 other = heap.Record(kRecordSize, {F32(128, 4.5f), F32(140, 99.0f)});
    const u32 e = heap.Record(kRecordSize, {U8(47, 2), F32(128, k.position[0]), F32(132, k.position[1]),
                                            F32(136, k.position[2]), F32(140, -7.0f)});
    // For kind 3, a2 is the address of the other record, which is known only once the heap has
    // placed it; the other kinds pass the number from the case table.
    const u32 target = k.kind == 3 ? other : k.target;
    MemorySnapshot snapshot({{e, kRecordSize}, {other, kRecordSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e, S(k.kind), target});
    CallGuest(ctx, game::kProximityHandler);
    if (k.detonates) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kDetonate}));
      EXPECT_EQ(stand_ins.Calls(game::kDetonate)[0].Arg(0), e);
    } else {
      EXPECT_TRUE(CallsAre(stand_ins, {}));
    }
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

// Both hit routines get the record in a0, the hit data from effect word +36 in a1, the address of
// the vector to the centre in a2 and the effect's position in a3. They differ after that: the unit
// routine gets 1 and the unit number, the machine routine gets the effect itself.
TEST(HitDelivery, HandsTheHitToTheUnitOrMachineWithTheVectorToItsCentre) {
  struct Case {
    i32 kind;
    u32 number;
  };
  for (const Case& k : {Case{1, 3}, Case{2, 1}}) {
    SCOPED_TRACE(k.kind);
    ResetRuntime();
    const auto table = Table(game::kHitHandler);
    StandIns stand_ins;
    stand_ins.Add(game::kUnitHit);
    stand_ins.Add(game::kMachineHit);
    stand_ins.Add(game::kDetonate);
    // The vector is passed by address, so its bytes are captured during the call; the memory
    // behind a2 need not hold them once the handler has returned. Twelve bytes cover x, y and z,
    // and the fourth component is left open.
    stand_ins.Capture(game::kUnitHit, {StandIns::AtRegister(lifted::kA2, 12)});
    stand_ins.Capture(game::kMachineHit, {StandIns::AtRegister(lifted::kA2, 12)});
    FixtureHeap heap;
    const u32 body = Body(heap, 10.0f, 20.0f, 30.0f, 4.0f);
    const u32 record = k.kind == 1 ? Unit(k.number) : Machine(k.number);
    // The body pointer goes where the centre lookup finds it for the given kind: word 0 of a unit,
    // word +3140 of a machine.
    Put32(record + (k.kind == 1 ? 0 : 3140), body);
    const u32 hit = heap.Record(32);
    const u32 e = heap.Record(kRecordSize, {U32(36, hit), F32(128, 1.0f), F32(132, 2.0f), F32(136, 3.0f)});
    MemorySnapshot snapshot({{e, kRecordSize}, {body, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e, S(k.kind), k.number});
    CallGuest(ctx, game::kHitHandler);
    const u32 routine = k.kind == 1 ? game::kUnitHit : game::kMachineHit;
    ASSERT_TRUE(CallsAre(stand_ins, {routine}));
    const RecordedCall& call = stand_ins.Calls(routine)[0];
    EXPECT_EQ(call.Arg(0), record);
    EXPECT_EQ(call.Arg(1), hit);
    EXPECT_EQ(call.Arg(3), e + 128);
    EXPECT_EQ(call.Arg(4), k.kind == 1 ? 1u : e);
    if (k.kind == 1) {
      EXPECT_EQ(call.Arg(5), k.number);
    }
    // Centre (10, 18, 30) minus the effect's (1, 2, 3).
    std::vector<u8> v(12);
    const float expected[3] = {9.0f, 16.0f, 27.0f};
    std::memcpy(v.data(), expected, 12);
    EXPECT_EQ(call.windows[0], v);
    EXPECT_EQ(snapshot.Describe(), "") << "the effect goes on untouched";
  }
}

// For kind 3 the handler looks at byte +13 of the contacted effect and passes that effect, not its
// own, to the detonation. The neighbours 18 and 20 pin an exact match. With a0 = 0 nothing may
// happen, not even for a contact that would otherwise qualify.
TEST(HitDelivery, DetonatesOnlyAContactedEffectOfKind19) {
  struct Case {
    u32 effect;  // 0: a0 = 0
    i32 kind;
    u8 other_kind;
    bool detonates;
  };
  const Case cases[] = {{1, 3, 19, true}, {1, 3, 18, false}, {1, 3, 20, false}, {1, 0, 19, false},
                        {1, 4, 19, false}, {0, 1, 19, false}, {0, 3, 19, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.effect << " " << k.kind << " " << int{k.other_kind});
    ResetRuntime();
    const auto table = Table(game::kHitHandler);
    StandIns stand_ins;
    stand_ins.Add(game::kUnitHit);
    stand_ins.Add(game::kMachineHit);
    stand_ins.Add(game::kDetonate);
    FixtureHeap heap;
    const u32 other = heap.Record(kRecordSize, {U8(13, k.other_kind)});
    // The effect's own byte +13 is 19 as well, so a handler that tested the wrong record would
    // detonate in the cases with 18 and 20.
    const u32 e = heap.Record(kRecordSize, {U8(13, 19)});
    MemorySnapshot snapshot({{e, kRecordSize}, {other, kRecordSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.effect != 0 ? e : 0, S(k.kind), other});
    CallGuest(ctx, game::kHitHandler);
    if (k.detonates) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kDetonate}));
      EXPECT_EQ(stand_ins.Calls(game::kDetonate)[0].Arg(0), other);
    } else {
      EXPECT_TRUE(CallsAre(stand_ins, {}));
    }
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

// A unit or machine contact stores the kind at +46 and the target number at +47, copies the
// position from +128 to +80, sets +41 and clears +40. The number is kept as one byte, so 0x1FF is
// stored as 0xFF. Other kinds, including contact with another effect, leave the record untouched.
TEST(Latch, RecordsAUnitOrMachineContactAndStopsTheTests) {
  struct Case {
    i32 kind;
    u32 target;
    bool latches;
  };
  const Case cases[] = {{2, 1, true}, {1, 0x1FF, true}, {3, 1, false}, {0, 1, false}, {-1, 1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    ResetRuntime();
    const auto table = Table(game::kRecordStrike);
    FixtureHeap heap;
    // The fields to be written start with values that differ from the expected ones, so a skipped
    // store fails. Byte +43 starts at 1 and has to keep that value.
    const u32 e = heap.Record(kRecordSize, {U8(40, 5), U8(41, 0), U8(43, 1), U8(46, 7), U8(47, 0x80),
                                            F32(128, 1.5f), F32(132, -2.0f), F32(136, 3.25f), F32(140, 9.0f)});
    MemorySnapshot snapshot({{e, kRecordSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e, S(k.kind), k.target});
    CallGuest(ctx, game::kRecordStrike);
    if (!k.latches) {
      EXPECT_EQ(snapshot.Describe(), "");
      continue;
    }
    EXPECT_EQ(Get8(e + 46), static_cast<u8>(k.kind));
    EXPECT_EQ(Get8(e + 47), static_cast<u8>(k.target));
    EXPECT_EQ(Get8(e + 41), 1u);
    EXPECT_EQ(Get8(e + 40), 0u);
    EXPECT_EQ(Get8(e + 43), 1u);
    // The whole quadword is copied, so the w of 9 goes along with x, y and z.
    EXPECT_EQ(GetBytes(e + 80, 16), GetBytes(e + 128, 16));
    EXPECT_EQ(snapshot.ChangesOutside({{e + 40, 2}, {e + 46, 2}, {e + 80, 16}}), "");
  }
}

// Neither the kind nor a2 may influence the result. The target value 0x12345678 belongs to no
// fixture record, and the handler has no need to look at it.
TEST(DetonationOnContact, DetonatesWhateverTheContact) {
  for (i32 kind : {0, 1, 2, 3, 4, -1}) {
    SCOPED_TRACE(kind);
    ResetRuntime();
    const auto table = Table(game::kDetonateOnContact);
    StandIns stand_ins;
    stand_ins.Add(game::kDetonate);
    FixtureHeap heap;
    const u32 e = heap.Record(kRecordSize);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e, S(kind), 0x12345678});
    CallGuest(ctx, game::kDetonateOnContact);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kDetonate}));
    EXPECT_EQ(stand_ins.Calls(game::kDetonate)[0].Arg(0), e);
  }
}

// Each installer writes its handler address to word +252 and then jumps to the contact mode
// routine with mode 5 in a1. Because it is a jump, the mode routine's result reaches the caller
// unchanged as the installer's own result, here 1.
TEST(ContactInstallers, StoreTheirHandlerThenSetContactModeFive) {
  struct Case {
    u32 installer, handler;
  };
  for (const Case& k : {Case{game::kArmExtra, 0x0018B270}, Case{game::kSwitchOn, 0x0018B410}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.installer);
    ResetRuntime();
    const auto table = Table(k.installer);
    StandIns stand_ins;
    stand_ins.Add(game::kSetContactMode, StandIns::Returns(1));
    FixtureHeap heap;
    const u32 e = heap.Record(kRecordSize);
    // The word is captured during the call and compared below with its final value, so the handler
    // must already be in place when the mode is set.
    stand_ins.Capture(game::kSetContactMode, {StandIns::At(e + 252, 4)});
    MemorySnapshot snapshot({{e, kRecordSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    EXPECT_EQ(CallGuest(ctx, k.installer, Returns::kWord).Word(), 1);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kSetContactMode}));
    const RecordedCall& call = stand_ins.Calls(game::kSetContactMode)[0];
    EXPECT_EQ(call.Arg(0), e);
    EXPECT_EQ(call.Arg(1), 5u);
    EXPECT_EQ(call.Ra(), kReturnSentinel) << "passed on as a jump";
    EXPECT_EQ(call.windows[0], GetBytes(e + 252, 4)) << "the handler is stored first";
    EXPECT_EQ(Get32(e + 252), k.handler);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 252, 4}}), "");
  }
}

}  // namespace
