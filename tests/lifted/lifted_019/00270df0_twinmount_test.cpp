// Tests of the twin-mount gunner (generated/guest/lifted_019/00270df0.cpp): the init's fields and
// spawns, the state routine with the wake-up gate holding it, the gate's box, the mount pass's
// entries, the corridor clamp, the behaviour handler with the forced entry, and the fire decision
// in the per-instruction form through a fixture jump table (every instruction charged at its own
// address, entries inside and outside the routine, the budget sweep).
#include <gtest/gtest.h>

#include <bit>
#include <string>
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

constexpr u32 kInit = 0x00272218, kClamp = 0x002722F0, kGate = 0x002723C0, kState = 0x00272458;
constexpr u32 kMount = 0x00272538, kHandler = 0x00272608, kBand = 0x002726E0;

TEST(TwinMount, InitSpawnsTheMountsAndStoresTheHandlers) {
  GuestTable table;
  AddGameRow(table, kInit);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kSetState);
  stand_ins.Add(game::kPartMask);
  // Two different results let the checks tell the spawns apart: the first must land at +28 and the
  // second at +32. The second is also what the init leaves in v0.
  stand_ins.Add(game::kSpawnMount, StandIns::Script({StandIns::Returns(0xA100), StandIns::Returns(0xA200)}));
  FixtureHeap heap;
  const u32 body = heap.Record(256);
  const u32 record = heap.Record(384);
  // Filling with 0x5A before the snapshot means that a zero read back later comes from a store
  // made by the init, not from the record's starting contents.
  Poison(record, 384, 0x5A);
  // Starting from all ones makes a cleared bit visible: the expected 0xFFBFFFFFFFFFFFFF differs in
  // bit 54 alone, so the init must mask the doubleword rather than overwrite it.
  Put64(record + 112, 0xFFFFFFFFFFFFFFFFull);
  MemorySnapshot snap({{record, 384}, {body, 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record, body});
  const GuestResult r = CallGuest(ctx, kInit, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0xA200u);
  EXPECT_EQ(r.v1, 0x00274688u);
  ASSERT_TRUE(
      CallsAre(stand_ins, {game::kSetState, game::kPartMask, game::kPartMask, game::kSpawnMount, game::kSpawnMount}));
  EXPECT_EQ(stand_ins.Calls(game::kSetState)[0].Arg(1), kState);
  const auto& ch = stand_ins.Calls(game::kPartMask);
  EXPECT_EQ(ch[0].Arg(0), body);
  EXPECT_EQ(ch[0].Arg(1), 4u);
  EXPECT_EQ(ch[0].Arg(2), 3u);
  EXPECT_EQ(ch[1].Arg(1), 6u);
  EXPECT_EQ(ch[1].Arg(2), 5u);
  const auto& sp = stand_ins.Calls(game::kSpawnMount);
  // Both spawns take the same record and the number 231; they differ in the third argument, 16 for
  // the first and 17 for the second.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(sp[i].Arg(0), record);
    EXPECT_EQ(sp[i].Arg(1), 231u);
    EXPECT_EQ(sp[i].Arg(2), 16u + i);
  }
  EXPECT_EQ(Get64(record + 112), 0xFFBFFFFFFFFFFFFFull);
  // These five bytes are state for the other routines: the mount pass hands out pointers to +11 to
  // +14, and the gate reads +15 as the wake flag, so a fresh record must start with all of them at
  // zero.
  for (u32 b = 11; b <= 15; ++b) EXPECT_EQ(Get8(record + b), 0) << b;
  EXPECT_EQ(Get32(record + 20), 0u);
  EXPECT_EQ(Get32(record + 24), 0u);
  EXPECT_EQ(Get32(record + 28), 0xA100u);
  EXPECT_EQ(Get32(record + 32), 0xA200u);
  EXPECT_EQ(Get32(record + 356), kHandler);
  EXPECT_EQ(Get32(record + 376), 0x00274688u);
  // The 16 bytes from +20 cover four words: the two zeroed ones at +20 and +24 and the two spawn
  // results at +28 and +32. The body is in the snapshot too, so a write to it would fail here.
  EXPECT_EQ(snap.ChangesOutside({{record + 11, 5}, {record + 20, 16}, {record + 112, 8}, {record + 356, 4},
                                 {record + 376, 4}}),
            "");
}

// The handler call depends on bit 51 of the flags and comes before the gate, so a held gunner
// still runs its handler. The gate's result then decides whether the remaining four calls happen.
// The inactive case shows that the two conditions are independent: no handler, but the rest of the
// pass runs.
TEST(TwinMount, StateRoutineHeldOrActing) {
  GuestTable table;
  AddGameRow(table, kState);
  table.Register();
  struct Case {
    const char* name;
    u64 flags;
    u32 gate;
    i32 mode;
    bool handler, acts;
    // Expected fourth argument of the emitter call: 1 when the mission number is 3, and 0 for the
    // acting cases with 5.
    u32 a3;
  } cases[] = {
      {"active, acting", 0x0008000000000000ull, 0, 5, true, true, 0},
      {"mode 3", 0x0008000000000000ull, 0, 3, true, true, 1},
      {"inactive", 0, 0, 5, false, true, 0},
      {"held", 0x0008000000000000ull, 1, 7, true, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    StandIns stand_ins;
    // An arbitrary address placed at record +356, which shows that the state routine calls through
    // that field and not a fixed handler.
    stand_ins.Add(0x00123450);
    stand_ins.Add(kGate, StandIns::Returns(k.gate));
    for (u32 a : {game::kUpdateStart, kMount, game::kEmitter, kClamp}) stand_ins.Add(a);
    FixtureHeap heap;
    const u32 body = heap.Record(256);
    const u32 record = heap.Record(384, {U32(0, body), U64(112, k.flags), U16(124, 0x8001), U32(356, 0x00123450)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    CallGuest(ctx, kState);
    // The expected order is built from the case's two switches, so the comparison catches a
    // missing or extra call as well as a swapped one.
    std::vector<u32> order;
    if (k.handler) order.push_back(0x00123450);
    order.push_back(kGate);
    if (k.acts) {
      for (u32 a : {game::kUpdateStart, kMount, game::kEmitter, kClamp}) order.push_back(a);
    }
    ASSERT_EQ(stand_ins.Order(), order);
    if (k.handler) {
      // The return address lies 0x40 bytes into the state routine, so the handler is an ordinary
      // call that comes back for the gate. The clamp below is the opposite: it sees the caller's
      // own return address because it is reached by a tail call.
      EXPECT_EQ(stand_ins.Calls(0x00123450)[0].Ra(), 0x00272498u);
    }
    if (k.acts) {
      const RecordedCall& objects = stand_ins.Calls(game::kEmitter)[0];
      EXPECT_EQ(objects.Arg(2), 4u);
      EXPECT_EQ(objects.Arg(3), k.a3);
      EXPECT_EQ(stand_ins.Calls(kClamp)[0].Ra(), kReturnSentinel);
      EXPECT_EQ(stand_ins.Calls(kClamp)[0].Arg(0), record);
      EXPECT_EQ(stand_ins.Calls(kClamp)[0].Arg(1), body);
      // An acting frame moves the halfword at +124 to +126 and clears +124: 0x8001 and 0 become 0
      // and 0x8001. A held frame must leave both as they were, so the previous value is not lost
      // while the gunner waits.
      EXPECT_EQ(Get16(record + 124), 0);
      EXPECT_EQ(Get16(record + 126), 0x8001);
    } else {
      EXPECT_EQ(Get16(record + 124), 0x8001);
      EXPECT_EQ(Get16(record + 126), 0);
    }
  }
}

// The gate returns 1 to hold the gunner and 0 to let it act. It can hold with mission number 7,
// models 12 and 14 and a clear wake byte; models 11 and 15 fall outside the range. Without a
// target it holds and does not wake.
TEST(TwinMount, WakeUpGate) {
  GuestTable table;
  AddGameRow(table, kGate);
  table.Register();
  struct Case {
    const char* name;
    i32 mode;
    u8 model, wake;
    bool target;
    // Position of the target, read at its +16 and +20. The edges are exclusive: x = -63 with y =
    // 171 wakes the gunner, while x = -63.5, y = 170 or y = 210 leaves it asleep.
    float x, y;
    u32 v0;
    u8 wake_after;
  } cases[] = {
      {"other mode", 6, 12, 0, true, 0, 200, 0, 0},
      {"model 11", 7, 11, 0, true, 0, 200, 0, 0},
      {"model 15", 7, 15, 0, true, 0, 200, 0, 0},
      {"awake", 7, 13, 1, true, 0, 200, 0, 1},
      {"no target: held", 7, 14, 0, false, 0, 200, 1, 0},
      {"in the box: wakes, held this frame", 7, 12, 0, true, -63, 171, 1, 1},
      {"x exactly -63.5", 7, 12, 0, true, -63.5f, 200, 1, 0},
      {"y exactly 170", 7, 12, 0, true, 0, 170, 1, 0},
      {"y exactly 210", 7, 12, 0, true, 0, 210, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    FixtureHeap heap;
    const u32 target = heap.Record(64, {F32(16, k.x), F32(20, k.y)});
    const u32 record = heap.Record(384, {U8(6, k.model), U8(15, k.wake), U32(304, k.target ? target : 0)});
    MemorySnapshot snap({{record, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    // On the waking frame the result is still 1 although the byte at +15 becomes 1. The awake case
    // shows what follows: with the byte already set, the gate returns 0.
    EXPECT_EQ(CallGuest(ctx, kGate, Returns::kWord).v0, k.v0);
    EXPECT_EQ(Get8(record + 15), k.wake_after);
    EXPECT_EQ(snap.ChangesOutside({{record + 15, 1}}), "");
  }
}

TEST(TwinMount, MountPassEntriesFromTheTemplate) {
  GuestTable table;
  AddGameRow(table, kMount);
  table.Register();
  // Marks the eight template words 0x7000 to 0x7007, so the captured entries reveal which words
  // come from the template and which are replaced by pointers into the record.
  for (u32 i = 0; i < 8; ++i) Put32(0x0043A260 + 4 * i, 0x7000 + i);
  // Bands 0 and 2 sit on either side of 1 and both expect a fifth argument of 0, so a test such as
  // "at least 1" in the routine would fail.
  for (const i8 band : {i8{1}, i8{0}, i8{2}}) {
    SCOPED_TRACE(static_cast<int>(band));
    StandIns stand_ins;
    stand_ins.Add(game::kMountWalk);
    // The list lies in the routine's own stack frame, at 48 bytes below the entry stack pointer.
    // Its 32 bytes are therefore captured at the moment of the call, before the frame is released.
    stand_ins.Capture(game::kMountWalk, {StandIns::AtRegister(lifted::kA2, 32)});
    FixtureHeap heap;
    const u32 body = heap.Record(256);
    const u32 record = heap.Record(384, {U8(9, static_cast<u8>(band))});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    CallGuest(ctx, kMount);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kMountWalk}));
    const RecordedCall& w = stand_ins.Calls(game::kMountWalk)[0];
    EXPECT_EQ(w.Arg(0), record);
    EXPECT_EQ(w.Arg(1), body);
    EXPECT_EQ(w.Arg(2), kTestSp - 48);
    EXPECT_EQ(w.Arg(3), 2u);
    EXPECT_EQ(w.Arg(4), band == 1 ? 1u : 0u);
    const std::vector<u8>& e = w.windows[0];
    // Assembles a little-endian word from the captured bytes: word 4 comes from bytes 16 to 19,
    // the lowest byte first.
    auto word = [&](int i) { return u32(e[4 * i] | e[4 * i + 1] << 8 | e[4 * i + 2] << 16 | e[4 * i + 3] << 24); };
    // Two entries of four words. The first word of each stays as the template has it (0x7000 and
    // 0x7004); the other three become the addresses of two state bytes and one state word, +11,
    // +12 and +20 for the first mount, +13, +14 and +24 for the second.
    const u32 expect[] = {0x7000, record + 11, record + 12, record + 20, 0x7004, record + 13, record + 14, record + 24};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(word(i), expect[i]) << i;
  }
}

// With mission number 7 and model 19 or 20, x is brought back between the two bounds, at most one
// step per call. The result in v0 tells the exits apart: 7 for another mission number, 0 for a
// model outside the pair, 1 once the clamp has run.
TEST(TwinMount, CorridorClamp) {
  GuestTable table;
  AddGameRow(table, kClamp);
  table.Register();
  PutF32(0x00440460, -100);
  PutF32(0x00440464, 100);
  struct Case {
    const char* name;
    i32 mode;
    u8 model;
    // The step is the larger of the two speeds and must not carry x past the bound. From -200 with
    // 3 and 4 it moves to -196; from -102 a full step would reach -98, so it stops at -100. From
    // above, 150 with 5 and 4 gives 145, and 101 stops at 100.
    float x, speed1, speed2;
    u32 v0;
    float after;
  } cases[] = {
      {"other mode", 6, 19, -200, 3, 4, 7, -200},
      {"model 21", 7, 21, -200, 3, 4, 0, -200},
      {"model 18", 7, 18, -200, 3, 4, 0, -200},
      {"far below: the larger step", 7, 19, -200, 3, 4, 1, -196},
      {"far below: the first on a tie", 7, 20, -200, 3, 3, 1, -197},
      {"just below: to the bound", 7, 19, -102, 3, 4, 1, -100},
      {"exactly at lo", 7, 19, -100, 3, 4, 1, -100},
      {"between", 7, 20, 0, 3, 4, 1, 0},
      {"far above", 7, 20, 150, 5, 4, 1, 145},
      {"just above", 7, 19, 101, 5, 4, 1, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    FixtureHeap heap;
    const u32 block = heap.Record(128, {F32(84, k.speed1), F32(92, k.speed2)});
    // The speeds are not in the body itself: the routine follows the pointer at body +220 to a
    // block and reads them at +84 and +92. The block is in the snapshot as well, so it must stay
    // unchanged.
    const u32 body = heap.Record(256, {F32(16, k.x), U32(220, block)});
    const u32 record = heap.Record(384, {U8(6, k.model)});
    MemorySnapshot snap({{record, 384}, {body, 256}, {block, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    EXPECT_EQ(CallGuest(ctx, kClamp, Returns::kWord).v0, k.v0);
    EXPECT_EQ(GetF32(body + 16), k.after);
    EXPECT_EQ(snap.ChangesOutside({{body + 16, 4}}), "");
  }
}

// The handler fills a situation in its frame, lets the chooser pick an entry, then runs the band
// choice, the fire decision and the action. With mission number 31 and the wake byte set, the
// chosen entry is replaced; clearing either condition keeps the chooser's pick.
TEST(TwinMount, BehaviourHandler) {
  GuestTable table;
  AddGameRow(table, kHandler);
  AddGameRow(table, kBand);
  table.Register();
  struct Case {
    i32 mode;
    u8 wake;
    bool forced;
  } cases[] = {{31, 1, true}, {31, 0, false}, {30, 1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode * 10 + k.wake);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    StandIns stand_ins;
    stand_ins.Add(game::kFillContext);
    stand_ins.Add(game::kChoose, [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 248, 0x0042AC58); });
    stand_ins.Capture(game::kChoose, {StandIns::AtRegister(lifted::kA3, 88)});
    stand_ins.Add(game::kBand);
    stand_ins.Add(game::kFireStart);
    stand_ins.Add(game::kAction);
    // Reads the word at +248 when the action is called, so the forced entry has to be in place by
    // then; storing it afterwards would fail.
    stand_ins.Capture(game::kAction, {StandIns::AtRegister(lifted::kA0, 4, 248)});
    FixtureHeap heap;
    const u32 body = heap.Record(256);
    const u32 record = heap.Record(384, {U8(15, k.wake), U16(124, 0x8000), U32(304, 0x3330)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    CallGuest(ctx, kHandler);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kFillContext, game::kChoose, game::kBand, game::kFireStart, game::kAction}));
    const u32 situation = kTestSp - 176;
    // The same address, 176 bytes below the entry stack pointer, must reach the band choice, the
    // fire decision and the action, which all work on this one situation.
    EXPECT_EQ(stand_ins.Calls(game::kFillContext)[0].Arg(1), situation);
    EXPECT_EQ(stand_ins.Calls(game::kFillContext)[0].Arg(2), 0x3330u);
    EXPECT_EQ(Get32(record + 368), 0x3330u);
    EXPECT_EQ(Get16(record + 124), 0);
    const RecordedCall& choose = stand_ins.Calls(game::kChoose)[0];
    EXPECT_EQ(choose.Arg(1), 0x0042AC38u);
    EXPECT_EQ(choose.Arg(2), 6u);
    const std::vector<u8>& w = choose.windows[0];
    auto word = [&](int off) { return u32(w[off] | w[off + 1] << 8 | w[off + 2] << 16 | w[off + 3] << 24); };
    EXPECT_EQ(word(68), 0u);
    EXPECT_EQ(word(72), Bits(1));
    EXPECT_EQ(word(76), 0u);
    EXPECT_EQ(word(80), 0u);
    EXPECT_EQ(word(84), 0u);
    const RecordedCall& band = stand_ins.Calls(game::kBand)[0];
    EXPECT_EQ(band.Arg(1), 0x0042ACF8u);
    EXPECT_EQ(band.Arg(2), 5u);
    EXPECT_EQ(band.Arg(3), situation);
    for (u32 a : {game::kFireStart, game::kAction}) {
      EXPECT_EQ(stand_ins.Calls(a)[0].Arg(0), record);
      EXPECT_EQ(stand_ins.Calls(a)[0].Arg(1), body);
      EXPECT_EQ(stand_ins.Calls(a)[0].Arg(2), situation);
    }
    const std::vector<u8>& entry = stand_ins.Calls(game::kAction)[0].windows[0];
    EXPECT_EQ(u32(entry[0] | entry[1] << 8 | entry[2] << 16 | entry[3] << 24), k.forced ? 0x0042ACD8u : 0x0042AC58u);
  }
}

// The fire decision's instructions, by hand from the routine's listing: the common head up to
// the jump, each entry's path and the common tail.
std::vector<u32> Pcs(u32 from, u32 to) {
  // Both ends are included: from 0x00272798 to 0x002727A0 gives three addresses, ending in 98, 9C
  // and A0.
  std::vector<u32> pcs;
  for (u32 pc = from; pc <= to; pc += 4) pcs.push_back(pc);
  return pcs;
}
// Order and repeats are kept, because the result is compared with the recorded charges as a whole
// sequence.
std::vector<u32> Join(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// Branches and calls are charged with their delay slot once: the slot's pc is not a unit.
std::vector<u32> Head() { return Join({Pcs(0x002726F8, 0x00272714), Pcs(0x0027271C, 0x00272730)}); }
// The exits that test the band or the target enter at 0x002727A4. Those after a failed window or
// line test enter one instruction later, so their cases list the last three addresses by hand. The
// return at 0x002727B0 has its delay slot at 0x002727B4, which is why that address is absent.
std::vector<u32> Tail() { return {0x002727A4, 0x002727A8, 0x002727AC, 0x002727B0}; }
// The path both fire blocks share when everything succeeds: the window call at 0x00272774, the
// line call at 0x00272788, then the three instructions that set bit 15. Each gap is a delay slot,
// for example 0x00272778, charged with the call before it.
std::vector<u32> FromCall() {
  return Join({{0x00272774, 0x0027277C}, {0x00272784, 0x00272788, 0x00272790}, Pcs(0x00272798, 0x002727A0), Tail()});
}

struct Decision {
  u32 record, body, situation, target;
};
// The band is the index into the seven-entry table, so 0 to 6 select an entry while -1 and 7 must
// be turned away before the jump. The target record is made in either case; the flag decides
// whether record +368 points to it.
Decision PutDecision(FixtureHeap& heap, i8 band, bool target) {
  // The jump table: band 0 no action, 1 and 2 the two fire blocks, 3 the jump's delay slot
  // (on into the first block), 4 outside the routine, 5 the last instruction, 6 straight to the
  // bit's setting.
  PutJumpTable(0x0043A280, {0x002727A4, 0x00272738, 0x00272758, 0x00272734, 0x00123450, 0x002727B4, 0x00272798});
  PutF32(0x00440468, 0.5f);
  PutF32(0x0044046C, 0.75f);
  PutF32(0x00440470, 0.25f);
  Decision d{};
  d.body = heap.Record(256);
  d.target = heap.Record(64);
  d.situation = heap.Record(96);
  // Bit 0 of +124 starts set and bit 15 clear, so firing must give 0x8001: the new bit is added
  // and the old one kept.
  d.record = heap.Record(384, {U8(9, static_cast<u8>(band)), U16(124, 0x0001), U32(368, target ? d.target : 0)});
  return d;
}

// Compares the full list of charged addresses for each route, not just the outcome, because two
// routes can end with the same halfword. Bands -1 and 7 share one route: they leave at 0x00272714,
// before the table is read.
TEST(TwinMountFireDecision, EveryInstructionChargedAlongEachPath) {
  GuestTable table;
  AddGameRow(table, game::kFireStart);
  table.Register();
  struct Case {
    const char* name;
    i8 band;
    bool target;
    u32 window, line;
    std::vector<u32> pcs;
    u16 after;
    std::vector<u32> calls;
  } cases[] = {
      // clang-format off
      {"band 7", 7, true, 1, 0, Join({Pcs(0x002726F8, 0x00272714), {0x002727A4}, {0x002727A8, 0x002727AC, 0x002727B0}}),
       0x0001, {}},
      {"band -1", -1, true, 1, 0, Join({Pcs(0x002726F8, 0x00272714), Tail()}), 0x0001, {}},
      {"band 0: no action", 0, true, 1, 0, Join({Head(), Tail()}), 0x0001, {}},
      {"band 1 fires", 1, true, 1, 0, Join({Head(), {0x00272738, 0x0027273C}, Pcs(0x00272744, 0x00272750), FromCall()}),
       0x8001, {game::kWindowAndChance, game::kLineOfFire}},
      {"band 1 without target", 1, false, 1, 0, Join({Head(), {0x00272738, 0x0027273C}, Tail()}), 0x0001, {}},
      {"band 2 fires", 2, true, 1, 0, Join({Head(), {0x00272758, 0x0027275C}, Pcs(0x00272764, 0x00272770), FromCall()}),
       0x8001, {game::kWindowAndChance, game::kLineOfFire}},
      {"band 2, window fails", 2, true, 0, 0,
       Join({Head(), {0x00272758, 0x0027275C}, Pcs(0x00272764, 0x00272770), {0x00272774, 0x0027277C},
             {0x002727A8, 0x002727AC, 0x002727B0}}), 0x0001, {game::kWindowAndChance}},
      {"band 2, line blocked", 2, true, 1, 1,
       Join({Head(), {0x00272758, 0x0027275C}, Pcs(0x00272764, 0x00272770),
             {0x00272774, 0x0027277C, 0x00272784, 0x00272788, 0x00272790}, {0x002727A8, 0x002727AC, 0x002727B0}}),
       0x0001, {game::kWindowAndChance, game::kLineOfFire}},
      {"band 3: the delay slot", 3, true, 1, 0,
       Join({Head(), Pcs(0x00272734, 0x0027273C), Pcs(0x00272744, 0x00272750), FromCall()}), 0x8001,
       {game::kWindowAndChance, game::kLineOfFire}},
      {"band 6: straight to the bit", 6, true, 1, 0, Join({Head(), Pcs(0x00272798, 0x002727A0), Tail()}), 0x8001, {}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kWindowAndChance, StandIns::Returns(k.window));
    stand_ins.Add(game::kLineOfFire, StandIns::Returns(k.line));
    FixtureHeap heap;
    const Decision d = PutDecision(heap, k.band, k.target);
    MemorySnapshot snap({{d.record, 384}, {d.body, 256}, {d.situation, 96}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {d.record, d.body, d.situation});
    LoopHeads hook(ctx);
    CallGuest(ctx, game::kFireStart);
    // An address missing here means an instruction went uncharged; an extra one means a delay slot
    // was charged twice. For band 3, 0x00272734 does appear, since the jump lands on its own delay
    // slot and runs it again as an ordinary instruction.
    EXPECT_EQ(hook.Heads(), k.pcs);
    EXPECT_EQ(Get16(d.record + 124), k.after);
    EXPECT_EQ(snap.ChangesOutside({{d.record + 124, 2}}), "");
    ASSERT_EQ(stand_ins.Order(), k.calls);
    if (!k.calls.empty()) {
      const RecordedCall& w = stand_ins.Calls(game::kWindowAndChance)[0];
      // One return address for all bands: the two fire blocks only prepare arguments and then meet
      // at a single call.
      EXPECT_EQ(w.Ra(), 0x0027277Cu);
      EXPECT_EQ(w.Arg(0), d.record);
      EXPECT_EQ(w.Arg(1), d.body);
      EXPECT_EQ(w.Arg(2), d.situation);
      // The band less one, sign-extended to the full register: 0, 1 and 2 for bands 1, 2 and 3.
      // The limits depend on the block that ran, so band 3, falling into the first block, gets 0.5
      // and 0.75 like band 1, while band 2 gets 0.25 for both.
      EXPECT_EQ(w.Arg(3), static_cast<u64>(static_cast<i64>(k.band - 1)));
      EXPECT_EQ(w.fpr[0], Bits(k.band == 2 ? 0.25f : 0.5f));
      EXPECT_EQ(w.fpr[1], Bits(k.band == 2 ? 0.25f : 0.75f));
    }
    if (k.calls.size() == 2) {
      const RecordedCall& l = stand_ins.Calls(game::kLineOfFire)[0];
      EXPECT_EQ(l.Ra(), 0x00272790u);
      EXPECT_EQ(l.Arg(0), d.body);
      EXPECT_EQ(l.Arg(1), d.target);
    }
  }
}

// Both entries leave the routine without reaching its return. Band 4 jumps to another address with
// the 48-byte frame still open. Band 5 lands on the last instruction, which releases the frame,
// and then runs on into 0x002727B8, the address just after it.
TEST(TwinMountFireDecision, EntriesOutsideAndAtTheEndAreTailCalls) {
  GuestTable table;
  AddGameRow(table, game::kFireStart);
  table.Register();
  for (const i8 band : {i8{4}, i8{5}}) {
    SCOPED_TRACE(static_cast<int>(band));
    StandIns stand_ins;
    stand_ins.Add(0x00123450);
    stand_ins.Add(0x002727B8);
    FixtureHeap heap;
    const Decision d = PutDecision(heap, band, true);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {d.record, d.body, d.situation});
    LoopHeads hook(ctx);
    if (band == 4) {
      std::vector<std::string> slips;  // the frame stays open: the guest leaves it so too
      CallGuestChecked(ctx, game::kFireStart, Returns::kNothing, &slips);
      ASSERT_TRUE(CallsAre(stand_ins, {0x00123450}));
      EXPECT_EQ(hook.Heads(), Head());
      // The frame is still open at the tail call, as the guest leaves it.
      EXPECT_EQ(stand_ins.Calls(0x00123450)[0].Sp(), kTestSp - 48);
    } else {
      std::vector<std::string> slips;  // s0 and s1 keep the routine's values, as in the guest
      CallGuestChecked(ctx, game::kFireStart, Returns::kNothing, &slips);
      ASSERT_TRUE(CallsAre(stand_ins, {0x002727B8}));
      EXPECT_EQ(hook.Heads(), Join({Head(), {0x002727B4}}));
      EXPECT_EQ(stand_ins.Calls(0x002727B8)[0].Sp(), kTestSp);
    }
  }
}

TEST(TwinMountFireDecision, BudgetSweep) {
  GuestTable table;
  AddGameRow(table, game::kFireStart);
  table.Register();
  for (const i8 band : {i8{1}, i8{2}}) {
    SCOPED_TRACE(static_cast<int>(band));
    const auto run = [&](Context& ctx) {
      StandIns stand_ins;
      stand_ins.Add(game::kWindowAndChance, StandIns::Returns(1));
      stand_ins.Add(game::kLineOfFire, StandIns::Returns(0));
      FixtureHeap heap;
      const Decision d = PutDecision(heap, band, true);
      Put16(d.record + 124, 0x0001);
      SetArgs(ctx, {d.record, d.body, d.situation});
      CallGuest(ctx, game::kFireStart);
      // The outcome in a comparable form: the halfword in decimal and the number of calls made. A
      // run that fires gives "32769 2", which is 0x8001 and the window and line calls.
      return std::to_string(Get16(d.record + 124)) + " " + std::to_string(stand_ins.Order().size());
    };
    const std::vector<u32> pcs =
        band == 1 ? Join({Head(), {0x00272738, 0x0027273C}, Pcs(0x00272744, 0x00272750), FromCall()})
                  : Join({Head(), {0x00272758, 0x0027275C}, Pcs(0x00272764, 0x00272770), FromCall()});
    // The sweep must report the same addresses as the full firing routes above, which ties the
    // budget's stopping points to the charges of single instructions.
    EXPECT_EQ(BudgetSweep(run), pcs);
  }
}

}  // namespace
