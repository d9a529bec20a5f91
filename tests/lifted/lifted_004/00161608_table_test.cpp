// Tests of the unit table accessors, unit creation and the mount table build
// (generated/guest/lifted_004/00161608.cpp). The fixtures use numbers whose float results are exact,
// so the expectations follow from the routines' steps by hand.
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

constexpr u32 kMountOf2 = 0x001624E0;
constexpr u32 kEmptyLoops = 0x00162528;
constexpr u32 kOrient = 0x001622C0;

// LayBody steps through these areas by 384, 512, 128 and 1024 bytes per body, so the gaps between
// the bases limit how many bodies fit. The tightest gap is after kParts: 0x1000 bytes hold four
// bodies' parts, and body number 4 would land on the stage header at kHeader.
constexpr u32 kMounts = 0x01100000, kBodies = 0x01000000, kParams = 0x01010000, kPlace = 0x01011000;
constexpr u32 kParts = 0x01012000, kHeader = 0x01013000;

// Sets the unit count and the two table addresses but leaves the records and mount blocks as they
// are. The count is signed, so a test can also pass zero.
void PutTable(i32 count) {
  Put32(game::kCountWord, static_cast<u32>(count));
  Put32(game::kTableWord, game::kUnitRecords);
  Put32(game::kMountTable, kMounts);
}

// ---- accessors ----

TEST(UnitAccessors, RecordAndMountEntriesOnlyForNumbersInRange) {
  Rows rows({game::kUnitLookup, game::kMountPoint, kMountOf2});
  // A unit number can be valid while the mount number is not, so the record and the mount entry
  // have separate expectations.
  struct Case {
    i32 count, n, mount;
    u32 record, entry;  // 0 = none
  };
  // Records are 384 bytes and mount blocks 1920 bytes, which is 24 entries of 80. Unit 2 with
  // mount 23 therefore gives record 2 * 384 = 768 and entry 2 * 1920 + 23 * 80 = 3840 + 1840. The
  // other rows sit just outside a limit: unit 3 of 3, unit -1, mount 24, mount -1 and an empty
  // table.
  const std::vector<Case> cases = {
      {3, 0, 0, game::kUnitRecords, kMounts},
      {3, 2, 23, game::kUnitRecords + 768, kMounts + 3840 + 1840},
      {3, 3, 0, 0, 0},
      {3, -1, 0, 0, 0},
      {3, 1, 24, game::kUnitRecords + 384, 0},
      {3, 1, -1, game::kUnitRecords + 384, 0},
      {0, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "count " << k.count << " n " << k.n << " mount " << k.mount);
    PutTable(k.count);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.n))});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kUnitLookup, Returns::kWord).Word()), k.record);
    // Both routines must give the same entry address for the same pair of numbers. The context is
    // rebuilt for each call so that no register of the last call can stand in for an argument.
    for (u32 fn : {game::kMountPoint, kMountOf2}) {
      ctx = NewGuestContext();
      SetArgs(ctx, {Arg32(static_cast<u32>(k.n)), Arg32(static_cast<u32>(k.mount))});
      EXPECT_EQ(static_cast<u32>(CallGuest(ctx, fn, Returns::kWord).Word()), k.entry);
    }
  }
}

TEST(UnitAccessors, EngagedBitSetClearedAndToggledInTheDoubleword) {
  Rows rows({game::kToggleBit51});
  PutTable(2);
  const u32 unit = game::kUnitRecords + 384;
  // Bit 51 of this doubleword is bit 19 of the word at 116, since 51 - 32 = 19 and the guest is
  // little endian. It starts clear, while the other bits hold a pattern that shows a store
  // touching too much.
  Put64(unit + 112, 0x1234567812345678ull & ~(1ull << 51));
  struct Step {
    i32 op;
    u32 result;
  };
  // The sign of the operation selects the action: zero flips the bit, a positive number sets it
  // and a negative one clears it. The steps build on each other, so their order matters. The
  // repeated 5 and -3 show that setting a set bit or clearing a clear one changes nothing, and the
  // result is the bit after the step.
  const std::vector<Step> steps = {{0, 1}, {0, 0}, {5, 1}, {5, 1}, {-3, 0}, {-3, 0}, {0, 1}};
  for (const Step& s : steps) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, Arg32(static_cast<u32>(s.op))});
    EXPECT_EQ(CallGuest(ctx, game::kToggleBit51, Returns::kWord).Word(), static_cast<i32>(s.result)) << s.op;
    EXPECT_EQ(Get64(unit + 112), (0x1234567812345678ull & ~(1ull << 51)) | (u64{s.result} << 51));
  }
}

TEST(UnitAccessors, OrderFlagsOredAndCommandWordOnlyInRange) {
  Rows rows({game::kOrFlags, game::kUnitCommandFlags, game::kUnitCommand});
  PutTable(2);
  Put32(game::kUnitRecords + 384 + 364, 0x00010001);
  Context ctx = NewGuestContext();
  // This routine takes a unit number, while kOrFlags below takes the record's address. Both return
  // the merged word: 0x00010001 with 0x0400 gives 0x00010401, and adding 0x00010000, which is
  // already set, gives the same word again.
  SetArgs(ctx, {1, 0x0400});
  EXPECT_EQ(CallGuest(ctx, game::kUnitCommandFlags, Returns::kWord).Word(), 0x00010401);
  EXPECT_EQ(Get32(game::kUnitRecords + 384 + 364), 0x00010401u);
  ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords + 384, 0x00010000});
  EXPECT_EQ(CallGuest(ctx, game::kOrFlags, Returns::kWord).Word(), 0x00010401) << "no bit cleared";

  // The table holds two units, but three records are filled and compared. The third is where a
  // write for unit 2 would land if the range check let it through.
  Poison(game::kUnitRecords, 3 * 384);
  const MemorySnapshot before({{game::kUnitRecords, 3 * 384}});
  for (u32 n : {2u, 0xFFFFFFFFu}) {
    ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(n), 0x4000});
    CallGuest(ctx, game::kUnitCommand);
  }
  EXPECT_TRUE(before.Changes().empty()) << "out-of-range numbers write nothing";
  ctx = NewGuestContext();
  // The command is wider than its field on purpose. The low half 0x4321 is stored at 124, and the
  // poison left at 126 proves a halfword store that drops the upper 0x0005.
  SetArgs(ctx, {1, 0x00054321});
  CallGuest(ctx, game::kUnitCommand);
  EXPECT_EQ(Get16(game::kUnitRecords + 384 + 124), 0x4321);
  EXPECT_EQ(Get16(game::kUnitRecords + 384 + 126), 0xCDCD);
}

TEST(UnitAccessors, EmptyLoopsPassTheHookThirtyTwoTimesAndReturnMinusOne) {
  Rows rows({kEmptyLoops});
  Context ctx = NewGuestContext();
  // The counter is attached to the context before the call, because the passes happen during it.
  // The loop head is counted under the routine's own entry address.
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, kEmptyLoops, Returns::kWord).Word(), -1);
  EXPECT_EQ(heads.Count(0x00162528), 32u);
}

// ---- creation ----

struct Body {
  // Guest addresses of the body and of the parameter and placement blocks it points to.
  u32 at, params, place;
};
// Body n of the array with its parameter block, placement block and two parts.
Body LayBody(u32 n, u16 kind, u16 flags, u16 part_count = 2) {
  const Body b{kBodies + 384 * n, kParams + 512 * n, kPlace + 128 * n};
  // The body is poisoned before its fields are written, so a byte that creation leaves alone still
  // reads 0xCD afterwards.
  Poison(b.at, 384);
  // Creation reads its inputs here: the kind at 0, the flags at 2, and values that the first
  // creation test finds again in the record (120) and in the body (2.5, 6.0 and 0x0A0B).
  PutRecord(b.params, {U16(0, kind), U16(2, flags), U16(4, 120), F32(8, 2.5f), F32(12, 6.0f), U16(64, 0x0A0B)});
  PutVec(b.place, {10.0f, 20.0f, 30.0f, 1.0f});
  PutVec(b.place + 16, {0.5f, 1.5f, 0.25f, 0.0f});
  PutVec(b.place + 32, {4.0f, 5.0f, 6.0f, 7.0f});
  // Creation adds this to the value at body offset 256: 1.5 + 2.25 = 3.75.
  PutF32(b.place + 96, 2.25f);
  Put32(b.at + 220, b.params);
  Put32(b.at + 188, b.place);
  Put16(b.at + 4, part_count);
  Put32(b.at + 160, kParts + 1024 * n);
  PutF32(b.at + 256, 1.5f);
  // The 1024 bytes make room for four parts of 256 bytes, more than the usual part_count of 2. The
  // spare ones show whether the reset loop stops in time.
  Poison(kParts + 1024 * n, 1024);
  return b;
}
// Lays the global inputs of creation. The four header words lie 8 bytes apart but end up packed at
// record offsets 208 to 220. The two tuning words go to 176 and 164, and the player body goes to
// 304. kStageData has to point at the header, because the words are reached through it.
void LayStage() {
  Put32(game::kStageData, kHeader);
  PutRecord(kHeader, {U32(368, 0x11), U32(376, 0x22), U32(384, 0x33), U32(392, 0x44)});
  Put32(0x0043E088, 0x3E000000);
  Put32(0x0043E08C, 0x41000000);
  Put32(game::kPlayerBody, 0x01300000);
}

TEST(UnitCreation, CreateOneFillsRecordAndBodyOnPoisonedMemory) {
  Rows rows({game::kCreateOne, game::kBlockFill, game::kCopyQuadword});
  struct Case {
    u16 flags;
    bool start;
    u32 mode;
  };
  // Each flag removes one bit from the default mode word 0x044C0000: 0x40 takes away 0x00400000
  // and 0x400 takes away 0x04000000. The chain test below sets both and expects 0x000C0000.
  const std::vector<Case> cases = {{0, false, 0x044C0000}, {0x40, true, 0x040C0000}, {0x400, false, 0x004C0000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << k.flags);
    LayStage();
    const Body b = LayBody(0, 7, k.flags);
    const u32 unit = game::kUnitRecords;
    Poison(unit, 384);
    // The first state comes from a table of words indexed by kind, so kind 7 reads the word at
    // offset 28.
    Put32(0x003CC098 + 4 * 7, 0x00170000);
    const u32 start = 0x01020000;
    // A start vector, when given, replaces the home position from the placement block. The rows
    // with start false pass address 0 and must get (10, 20, 30) instead.
    PutVec(start, {-1.0f, -2.0f, -3.0f, 1.0f});
    StandIns s;
    s.Add(game::kStartMotion);
    s.Add(game::kSetState);
    s.Add(game::kBodyRoutine);
    // The motion routine runs last and its result becomes creation's own return value, hence the 7
    // expected below.
    s.Add(game::kMotion, StandIns::Returns(7));
    Context ctx = NewGuestContext();
    // The unit number is 0x105 so that its narrowing to a byte shows: the record must hold 0x05 at
    // offset 6.
    SetArgs(ctx, {0x105, unit, b.at, 7, k.start ? start : 0});
    EXPECT_EQ(CallGuest(ctx, game::kCreateOne, Returns::kWord).Word(), 7);
    ASSERT_TRUE(CallsAre(s, {game::kStartMotion, game::kSetState, game::kBodyRoutine, game::kMotion}));
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(0), b.at);
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(2), 1u);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), unit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x00170000u);
    EXPECT_EQ(s.Calls(game::kBodyRoutine)[0].Arg(0), unit);
    EXPECT_EQ(s.Calls(game::kBodyRoutine)[0].Arg(1), b.at);
    EXPECT_EQ(s.Calls(game::kMotion)[0].Arg(0), b.at);

    // The whole record: what creation writes, zero elsewhere.
    std::vector<u8> want(384, 0);
    // Writes a value low byte first, as the guest stores it, so the expected image can be compared
    // byte for byte.
    auto put = [&](u32 off, u32 v, u32 width) {
      for (u32 i = 0; i < width; ++i) want[off + i] = static_cast<u8>(v >> (8 * i));
    };
    put(0, b.at, 4);
    put(4, 7, 2);
    put(6, 0x05, 1);
    put(7, 1, 1);
    put(100, 120, 2);
    put(116, k.mode, 4);
    put(121, 80, 1);
    const float home[4] = {k.start ? -1.0f : 10.0f, k.start ? -2.0f : 20.0f, k.start ? -3.0f : 30.0f, 1.0f};
    for (u32 i = 0; i < 4; ++i) put(128 + 4 * i, Bits(home[i]), 4);
    put(164, 0x41000000, 4);
    put(176, 0x3E000000, 4);
    put(192, game::kBodyRoutine, 4);
    put(196, game::kMotion, 4);
    put(200, 0x0015CBB0, 4);
    put(208, 0x11, 4);
    put(212, 0x22, 4);
    put(216, 0x33, 4);
    put(220, 0x44, 4);
    put(252, 20, 1);
    put(304, 0x01300000, 4);
    // The record was poisoned, so this also proves that creation clears the 384 bytes itself. A
    // new field written by creation has to be added to the image above.
    EXPECT_EQ(GetBytes(unit, 384), want);

    // The body.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(GetF32(b.at + 16 + 4 * i), home[i]);
    EXPECT_EQ(GetF32(b.at + 32), 0.5f);
    EXPECT_EQ(GetF32(b.at + 36), 1.5f);
    EXPECT_EQ(GetF32(b.at + 48), 4.0f);
    EXPECT_EQ(GetF32(b.at + 56), 6.0f);
    // The placement vector has w = 7, yet the body must get 0 here, so a plain copy of the four
    // words would fail.
    EXPECT_EQ(Get32(b.at + 60), 0u) << "third vector's w";
    EXPECT_EQ(GetF32(b.at + 212), 2.5f);
    EXPECT_EQ(GetF32(b.at + 216), 6.0f);
    EXPECT_EQ(Get16(b.at + 140), 0x0A0B);
    EXPECT_EQ(Get32(b.at + 12), unit);
    EXPECT_EQ(GetF32(b.at + 256), 3.75f);
    EXPECT_EQ(Get8(b.at + 262), 1);
    EXPECT_EQ(Get8(b.at + 263), 1);
    EXPECT_EQ(GetBytes(b.at + 264, 8), std::vector<u8>(8, 255));
    EXPECT_EQ(Get16(b.at + 2), 0xCDCD) << "object_flags left alone";
    for (u32 p = 0; p < 2; ++p) {
      const u32 part = kParts + 256 * p;
      EXPECT_EQ(Get8(part + 184), 0);
      EXPECT_EQ(Get8(part + 185), 255);
      EXPECT_EQ(Get32(part + 172), 0u);
      EXPECT_EQ(Get8(part + 186), 1);
      EXPECT_EQ(Get16(part + 188), 0);
      // Byte 187 lies between two reset fields and must keep its poison, so the reset may not
      // clear the part as one block.
      EXPECT_EQ(Get8(part + 187), 0xCD);
    }
    EXPECT_EQ(Get8(kParts + 512 + 184), 0xCD) << "only part_count parts";
  }
}

TEST(UnitCreation, RoutinesReadJustBeforeTheirCallsAndNoneLeavesZero) {
  Rows rows({game::kCreateOne, game::kBlockFill, game::kCopyQuadword});
  LayStage();
  const Body b = LayBody(0, 3, 0, 0);
  // A zero entry in the state table is still passed on to kSetState. It does not stop creation.
  Put32(0x003CC098 + 12, 0);
  StandIns s;
  s.Add(game::kStartMotion);
  s.Add(game::kSetState);
  // The movement routine clears motion_routine: nothing more runs and v0 = 0.
  s.Add(game::kBodyRoutine, [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 196, 0); });
  s.Add(game::kMotion);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, game::kUnitRecords, b.at, 3, 0});
  EXPECT_EQ(CallGuest(ctx, game::kCreateOne, Returns::kWord).Word(), 0);
  ASSERT_TRUE(CallsAre(s, {game::kStartMotion, game::kSetState, game::kBodyRoutine}));
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0u);
  EXPECT_EQ(Get8(kParts + 184), 0xCD) << "part_count 0 resets no part";
  EXPECT_EQ(GetBytes(b.at + 264, 8), std::vector<u8>(8, 255));
}

TEST(UnitCreation, CreateAllSetsGlobalsCreatesInOrderThenRunsFirstStates) {
  Rows rows({game::kCreateUnits});
  // Kind 200 is beyond the accepted range and is turned into 0, so unit 0 takes table entry 0.
  // Unit 1 keeps kind 5 and would take the entry at offset 20.
  const Body b0 = LayBody(0, 200, 0), b1 = LayBody(1, 5, 0);
  Put32(0x003CC098, 0x00170000);
  Put32(0x003CC098 + 20, 0x00170100);
  StandIns s;
  // Creation stand-in: the kind and the REMOVED bit as the real one would leave them; unit 1
  // is made REMOVED, so it gets no first run.
  s.Add(game::kCreateOne, [](Context& c) {
    const u32 unit = static_cast<u32>(c.gpr[lifted::kA1]);
    Put16(unit + 4, static_cast<u16>(c.gpr[lifted::kA3]));
    Put8(unit + 90, c.gpr[lifted::kA0] == 1 ? 0x80 : 0);
  });
  s.Add(game::kBuildMounts);
  s.Add(game::kSetStateRun);
  // A value other than zero, so that the clearing of this word can be seen.
  Put32(0x00440904, 9);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {2, game::kUnitRecords, kBodies});
  CallGuest(ctx, game::kCreateUnits);
  EXPECT_EQ(Get32(0x00440904), 0u);
  EXPECT_EQ(Get32(game::kCountWord), 2u);
  EXPECT_EQ(Get32(game::kTableWord), game::kUnitRecords);
  EXPECT_EQ(Get32(0x00440900), kBodies);
  EXPECT_EQ(Get16(b0.params), 0) << "a kind of 128 or more becomes 0 in the block";
  // Creation and mount building alternate unit by unit, and the first state runs follow only when
  // both units are done. The single run belongs to unit 0, since unit 1 carries the 0x80 bit.
  ASSERT_TRUE(
      CallsAre(s, {game::kCreateOne, game::kBuildMounts, game::kCreateOne, game::kBuildMounts, game::kSetStateRun}));
  const auto& create = s.Calls(game::kCreateOne);
  EXPECT_EQ(create[0].Arg(0), 0u);
  EXPECT_EQ(create[0].Arg(1), game::kUnitRecords);
  EXPECT_EQ(create[0].Arg(2), b0.at);
  EXPECT_EQ(create[0].Arg(3), 0u);
  EXPECT_EQ(create[0].Arg(4), 0u);
  EXPECT_EQ(create[1].Arg(1), game::kUnitRecords + 384);
  EXPECT_EQ(create[1].Arg(3), 5u);
  EXPECT_EQ(s.Calls(game::kBuildMounts)[1].Arg(0), 1u);
  EXPECT_EQ(s.Calls(game::kBuildMounts)[1].Arg(1), b1.at);
  EXPECT_EQ(s.Calls(game::kSetStateRun)[0].Arg(0), game::kUnitRecords);
  EXPECT_EQ(s.Calls(game::kSetStateRun)[0].Arg(1), 0x00170000u);
}

TEST(UnitCreation, CreateAllChainBuildsRecordsAndEmptyMountBlocksInCallOrder) {
  Rows rows({game::kCreateUnits, game::kCreateOne, game::kBuildMounts, game::kBlockFill, game::kZeroWords,
             game::kCopyQuadword, game::kScale});
  LayStage();
  const Body b0 = LayBody(0, 4, 0), b1 = LayBody(1, 6, 0x440);
  Put32(0x003CC098 + 16, 0x00170000);
  Put32(0x003CC098 + 24, 0x00170100);
  Poison(game::kUnitRecords, 2 * 384);
  Put32(game::kMountTable, kMounts);
  // One block more than there are units is poisoned, so the check at the end can show that the
  // clearing stops after the second.
  Poison(kMounts, 3 * 1920);
  StandIns s;
  for (u32 a :
       {game::kStartMotion, game::kSetState, game::kSetStateRun, game::kBodyRoutine, game::kMotion, game::kOrient})
    s.Add(a);
  // With -1 as the answer to each probe no mount is found, so kOrient must not appear in the call
  // order.
  s.Add(game::kFindMarker, StandIns::Returns(static_cast<u64>(-1)));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {2, game::kUnitRecords, kBodies});
  CallGuest(ctx, game::kCreateUnits);
  // Each unit gives four creation calls and 24 marker probes, and the two first runs come last: 2
  // * 28 + 2 = 58 calls. The real routines in between are not recorded.
  std::vector<u32> want;
  for (int u = 0; u < 2; ++u) {
    for (u32 a : {game::kStartMotion, game::kSetState, game::kBodyRoutine, game::kMotion}) want.push_back(a);
    for (int m = 0; m < 24; ++m) want.push_back(game::kFindMarker);
  }
  want.push_back(game::kSetStateRun);
  want.push_back(game::kSetStateRun);
  ASSERT_EQ(s.Order(), want);
  EXPECT_EQ(s.Calls(game::kSetStateRun)[0].Arg(0), game::kUnitRecords);
  EXPECT_EQ(s.Calls(game::kSetStateRun)[0].Arg(1), 0x00170000u);
  EXPECT_EQ(s.Calls(game::kSetStateRun)[1].Arg(0), game::kUnitRecords + 384);
  EXPECT_EQ(s.Calls(game::kSetStateRun)[1].Arg(1), 0x00170100u);
  EXPECT_EQ(Get32(game::kUnitRecords), b0.at);
  EXPECT_EQ(Get32(game::kUnitRecords + 384), b1.at);
  EXPECT_EQ(Get8(game::kUnitRecords + 384 + 6), 1);
  EXPECT_EQ(Get32(game::kUnitRecords + 384 + 116), 0x000C0000u) << "flags 0x40 and 0x400";
  // The last four bytes of the record show that the clearing reaches its end at 384.
  EXPECT_EQ(GetBytes(game::kUnitRecords + 384 + 380, 4), std::vector<u8>(4, 0));
  EXPECT_EQ(GetBytes(kMounts, 2 * 1920), std::vector<u8>(2 * 1920, 0)) << "no mount found";
  EXPECT_EQ(Get8(kMounts + 2 * 1920), 0xCD);
}

TEST(UnitCreation, CreateAllWithNoUnitsOnlySetsTheGlobals) {
  Rows rows({game::kCreateUnits});
  StandIns s;
  s.Add(game::kCreateOne);
  // Zero and a negative count both skip creation, but the count word still takes the number as
  // passed, so -4 is stored as it is.
  for (i32 n : {0, -4}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(n)), game::kUnitRecords, kBodies});
    CallGuest(ctx, game::kCreateUnits);
    EXPECT_EQ(Get32(game::kCountWord), static_cast<u32>(n));
  }
  EXPECT_TRUE(s.Order().empty());
}

// ---- mount table ----

TEST(MountBuild, ColumnByModelTypeAndOneFoundMountOnPoisonedBlock) {
  Rows rows({game::kBuildMounts, game::kZeroWords, game::kCopyQuadword, game::kScale});
  // The probe table has one row of three floats per mount, 12 bytes apart. The values name their
  // place: 302 is the third column of mount 2.
  for (u32 s = 0; s < 24; ++s) PutVec(0x003CA570 + 12 * s, {100.0f + s, 200.0f + s, 300.0f + s});
  struct Case {
    u16 type;
    float first_probe;
  };
  // The body's type picks the column: 43, 48 and 93 read the third, 49, 90, 92 and 94 the second,
  // and the remaining types the first. Types 89 and 50 stand next to listed ones, so a test that
  // is off by one is caught.
  const std::vector<Case> cases = {{43, 300}, {48, 300}, {93, 300}, {49, 200}, {90, 200}, {92, 200},
                                   {94, 200}, {89, 100}, {0, 100},  {50, 100}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << k.type);
    Put32(game::kMountTable, kMounts);
    Poison(kMounts, 3 * 1920);
    const u32 body = kBodies;
    Put16(body, k.type);
    Put32(body + 160, kParts);
    StandIns st;
    int call = 0;
    // Mount 2 is found on part 1: centre (1, 2, 3, 1), normal (0, 0.5, -1, 9).
    st.Add(game::kFindMarker, [&call](Context& c) {
      const u32 sp_point = static_cast<u32>(c.gpr[lifted::kA0]), sp_normal = static_cast<u32>(c.gpr[lifted::kA1]);
      // The counter follows the mount number, since there is one probe per mount. The result in v0
      // is the part number, or -1 when there is no such mount.
      if (call++ == 2) {
        PutVec(sp_point, {1.0f, 2.0f, 3.0f, 1.0f});
        PutVec(sp_normal, {0.0f, 0.5f, -1.0f, 9.0f});
        c.gpr[lifted::kV0] = 1;
      } else {
        c.gpr[lifted::kV0] = static_cast<u64>(-1);
      }
    });
    // The 16 bytes behind a1 are recorded at the moment of the call, because the argument is a
    // temporary of the caller that may have changed by the time of the check.
    st.Capture(game::kOrient, {StandIns::AtRegister(lifted::kA1, 16)});
    st.Add(game::kOrient, [](Context& c) {
      const u32 m = static_cast<u32>(c.gpr[lifted::kA0]);
      for (u32 i = 0; i < 64; i += 4) Put32(m + i, 0x3F000000);
    });
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {1, body});
    CallGuest(ctx, game::kBuildMounts);
    EXPECT_EQ(heads.Count(game::kBuildMounts), 24u);
    ASSERT_EQ(st.Calls(game::kFindMarker).size(), 24u);
    for (u32 s = 0; s < 24; ++s) {
      const RecordedCall& r = st.Calls(game::kFindMarker)[s];
      EXPECT_EQ(std::bit_cast<float>(r.fpr[0]), k.first_probe + static_cast<float>(s));
      EXPECT_EQ(r.fpr[1], 0u);
      EXPECT_EQ(r.fpr[2], 0u);
      EXPECT_EQ(r.Arg(2), body);
      EXPECT_EQ(r.Arg(1), r.Arg(0) + 16);
    }
    ASSERT_EQ(st.Calls(game::kOrient).size(), 1u);
    const std::vector<u8> reversed = [] {
      std::vector<u8> v;
      // The comparison is by bytes, so the sign of zero counts: 0 times -1 gives -0.0, not 0.0.
      // The marker's w of 9 must not survive.
      for (float f : {-0.0f, -0.5f, 1.0f, 0.0f})
        for (u32 i = 0; i < 4; ++i) v.push_back(static_cast<u8>(Bits(f) >> (8 * i)));
      return v;
    }();
    EXPECT_EQ(st.Calls(game::kOrient)[0].windows[0], reversed) << "normal reversed with w 0";
    const u32 block = kMounts + 1920;
    for (u32 s = 0; s < 24; ++s) {
      const u32 e = block + 80 * s;
      if (s == 2) {
        for (u32 i = 0; i < 48; i += 4) EXPECT_EQ(Get32(e + i), 0x3F000000u);
        EXPECT_EQ(GetF32(e + 48), 1.0f);
        EXPECT_EQ(GetF32(e + 52), 2.0f);
        EXPECT_EQ(GetF32(e + 56), 3.0f);
        EXPECT_EQ(GetF32(e + 60), 1.0f);
        // The entry points 64 bytes into the part on which the marker was found: part 1 starts at
        // 256, which gives 256 + 64.
        EXPECT_EQ(Get32(e + 64), kParts + 256 + 64);
        EXPECT_EQ(GetBytes(e + 68, 12), std::vector<u8>(12, 0));
      } else {
        EXPECT_EQ(GetBytes(e, 80), std::vector<u8>(80, 0)) << "mount " << s;
      }
    }
    EXPECT_EQ(Get8(kMounts), 0xCD) << "other units' blocks untouched";
    EXPECT_EQ(Get8(kMounts + 2 * 1920), 0xCD);
  }
}

TEST(MountBuild, OrientationFromDirectionWithReferenceAndFallback) {
  Rows rows({kOrient, game::kCross, game::kNormalise});
  // The w values 0.5 and 7 act as labels: they show up in row 0 and tell which of the two vectors
  // it was made from.
  PutVec(0x003CA6A0, {0.0f, 1.0f, 0.0f, 0.5f});
  PutVec(0x003CA690, {0.0f, 0.0f, 1.0f, 7.0f});
  struct Case {
    float d[4];
    float rows[3][4];
  };
  // The unit lengths come from the VU0 normalise, which may land one unit in the last place
  // below 1.0.
  const std::vector<Case> cases = {
      {{0, 0, 2, 3}, {{1, 0, 0, 0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}}},
      {{0, 3, 0, 3}, {{0, 0, 1, 7}, {1, 0, 0, 0}, {0, 1, 0, 0}}},
  };
  for (const Case& k : cases) {
    const u32 m = 0x01020000, d = 0x01020100;
    Poison(m, 64);
    PutVec(d, {k.d[0], k.d[1], k.d[2], k.d[3]});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, d});
    CallGuest(ctx, kOrient);
    for (u32 r = 0; r < 3; ++r)
      for (u32 i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(GetF32(m + 16 * r + 4 * i), k.rows[r][i]) << r << "," << i;
    // The routine writes 48 bytes. The mount build relies on the fourth row being its own to fill.
    EXPECT_EQ(GetBytes(m + 48, 16), std::vector<u8>(16, 0xCD)) << "row 3 left";
  }
}

}  // namespace
