// Tests of the slot usability, slot model motions, lock-on update, aim point, aim angles,
// trigger test and joint aiming (generated/guest/lifted_003/001468c8.cpp). Expected values are
// worked by hand from the game's steps with exact operands; the arc tangent's replies are
// numpy's (np.arctan2(4, 5) = 0.6747409422, np.arctan2(3, 4) = 0.6435011088).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kMachine = 0x01C80000;

// Slots are 512 bytes apart and entries 128, so index 1 is at +7136 and +2352. Entries from index
// 5 on would run into the slot count at +2864.
u32 Slot(u32 i) { return kMachine + 6624 + 512 * i; }
u32 Entry(u32 i) { return kMachine + 2224 + 128 * i; }

// This refills the whole record, so it has to run before a test sets its own fields. Each slot's
// first word points to the entry of the same index, which is how the routines get from a slot to
// its data.
void LayMachine(u32 slots) {
  Poison(kMachine, 0x2200, 0);
  Put8(kMachine + 2864, static_cast<u8>(slots));
  for (u32 i = 0; i < slots; ++i) Put32(Slot(i), Entry(i));
}

TEST(SlotUsable, EachConditionInItsOrder) {
  GuestTable table;
  AddGameRow(table, game::kUsable148040);
  table.Register();
  // Each failing row changes one thing from a usable one, so it names the condition that rejects
  // it. The energy cost of 100 counts only with flag 0x20: 100 passes, 99 fails, and -5 passes
  // without the flag. Kind 2 passes with 0x20000 whatever the action; otherwise action 14 is
  // accepted when bit 0 of +14 is clear or 0x40000 is set.
  struct Case {
    const char* name;
    i32 index;
    u8 step_flag, put_away, kind;
    u16 count, hold, flags;
    i32 energy;
    u16 m16, m234;
    i32 cursor;  // F_00158D70's answer
    u64 flag_word;
    u16 action, m14;
    i32 want;
  } cases[] = {
      {"kind A usable", 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {"negative index", -1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"index = count", 2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"no action step", 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"put away", 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"no count", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"countdown", 1, 1, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"energy equal to the cost", 1, 1, 0, 0, 1, 0, 0x20, 100, 0, 0, 0, 0, 0, 0, 1},
      {"energy one less", 1, 1, 0, 0, 1, 0, 0x20, 99, 0, 0, 0, 0, 0, 0, 0},
      {"energy blocked by +16", 1, 1, 0, 0, 1, 0, 0x20, 500, 4, 0, 0, 0, 0, 0, 0},
      {"energy blocked by +234", 1, 1, 0, 0, 1, 0, 0x20, 500, 0, 1, 0, 0, 0, 0, 0},
      {"little energy, no flag", 1, 1, 0, 0, 1, 0, 0, -5, 0, 0, 0, 0, 0, 0, 1},
      {"kind B with a target", 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1},
      {"kind B without", 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"kind C, no flag, action 3", 1, 1, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0},
      {"kind C, action 14, bit 0 clear", 1, 1, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 14, 0, 1},
      {"kind C, action 14, bit 0 set", 1, 1, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 14, 1, 0},
      {"kind C, 0x40000 ignores bit 0", 1, 1, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0x40000, 14, 1, 1},
      {"kind C, 0x20000 any action", 1, 1, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0x20000, 3, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kCursorSetUp, StandIns::Returns(12));
    s.Add(game::kCursorStep, StandIns::Returns(static_cast<u64>(k.cursor)));
    // Two slots are laid so that index 2 equals the count and is the first one out of range.
    LayMachine(2);
    Put8(kMachine + 3309, k.step_flag);
    Put8(kMachine + 3308, k.put_away);
    Put8(Entry(1) + 4, k.kind);
    Put16(Entry(1) + 24, k.count);
    // The countdown is kept in the slot, whereas the count, flags and cost around it are in the
    // entry.
    Put16(Slot(1) + 18, k.hold);
    Put16(Entry(1) + 44, k.flags);
    Put16(Entry(1) + 28, 100);
    Put32(kMachine + 8, static_cast<u32>(k.energy));
    Put16(kMachine + 16, k.m16);
    Put16(kMachine + 234, k.m234);
    Put64(kMachine + 1952, k.flag_word);
    Put16(kMachine + 12, k.action);
    Put16(kMachine + 14, k.m14);
    EXPECT_EQ(Call(game::kUsable148040, {kMachine, Arg32(static_cast<u32>(k.index))}, Returns::kWord).Word(), k.want);
    // Only kind 1 asks for a target, and then the answer of the second call decides. The cursor is
    // the slot's own, at +52, and is set up over the data at +240 of the machine. A kind 1 slot
    // rejected earlier makes no calls and falls to the other branch.
    if (k.kind == 1 && s.Order().size() == 2) {
      EXPECT_EQ(s.Calls(game::kCursorSetUp)[0].Arg(0), Slot(1) + 52);
      EXPECT_EQ(s.Calls(game::kCursorSetUp)[0].Arg(1), kMachine + 240);
      EXPECT_EQ(s.Calls(game::kCursorStep)[0].Arg(0), Slot(1) + 52);
    } else {
      EXPECT_TRUE(CallsAre(s, {}));
    }
  }
}

TEST(SlotMotions, StartedOnEachModelWithinItsMotionCount) {
  GuestTable table;
  AddGameRow(table, game::kMotionNow);
  AddGameRow(table, game::kMotionStart1482E0);
  table.Register();
  constexpr u32 kA = 0x01CA0000, kB = 0x01CA1000, kHeaderA = 0x01CA2000, kHeaderB = 0x01CA3000;
  // A's motion count is fixed at 4 and B's is b_count, and a motion must be below the count of the
  // model it starts on. Motion 4 therefore skips A but still starts on B. With motion 3 and a B
  // count of 3, A is started yet the result is 0 and not A's 0x11, so the result follows the last
  // model tried.
  struct Case {
    const char* name;
    i32 test, motion;
    u32 a, b;
    u8 b_count;
    std::vector<u32> models;  // started on, in order
    i32 want;
  } cases[] = {
      {"both", 1, 2, kA, kB, 6, {kA, kB}, 0x22},
      {"model test fails", 0, 2, kA, kB, 6, {}, 0},
      {"negative motion", 1, -1, kA, kB, 6, {}, 1},
      {"only A", 1, 2, kA, 0, 6, {kA}, 0x11},
      {"equal to A's count: B still tried", 1, 4, kA, kB, 6, {kB}, 0x22},
      {"beyond both", 1, 6, kA, kB, 6, {}, 0},
      {"equal to B's count only", 1, 3, kA, kB, 3, {kA}, 0},
      {"no A", 1, 2, 0, kB, 6, {kB}, 0x22},
  };
  for (u32 fn : {game::kMotionNow, game::kMotionStart1482E0}) {
    // Both routines follow the same steps and differ in the start routine they call, so they share
    // the cases. Only the second one passes a fourth argument on, which is checked further down.
    const u32 start = fn == game::kMotionNow ? game::kStartMotion : game::kMotionStart;
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      StandIns s;
      s.Add(game::kModelTest, StandIns::Returns(static_cast<u64>(k.test)));
      // The reply depends on the model, 0x11 for A and 0x22 for B, so the returned value shows
      // which start came last.
      s.Add(start, [](Context& ctx) { ctx.gpr[lifted::kV0] = ctx.gpr[lifted::kA0] == kA ? 0x11 : 0x22; });
      const u32 slot = 0x01C90000;
      // The slot holds the address given to the model test at +0, and its two models at +4 and +8,
      // where 0 means there is none.
      PutRecord(slot, {U32(0, 0x01C90400), U32(4, k.a), U32(8, k.b)});
      // The motion count is a byte at +752 of a header that the model points to at +164.
      Put32(kA + 164, kHeaderA);
      Put8(kHeaderA + 752, 4);
      Put32(kB + 164, kHeaderB);
      Put8(kHeaderB + 752, k.b_count);
      EXPECT_EQ(Call(fn, {slot, Arg32(static_cast<u32>(k.motion)), 1, 10}, Returns::kWord).Word(), k.want);
      EXPECT_EQ(s.Calls(game::kModelTest)[0].Arg(0), 0x01C90400u);
      const auto& calls = s.Calls(start);
      ASSERT_EQ(calls.size(), k.models.size());
      for (u32 i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].Arg(0), k.models[i]);
        EXPECT_EQ(calls[i].Arg(1), static_cast<u32>(k.motion));
        EXPECT_EQ(calls[i].Arg(2), 1u);
        if (fn == game::kMotionStart1482E0) {
          EXPECT_EQ(calls[i].Arg(3), 10u);
        }
      }
    }
  }
}

TEST(SlotMotions, FinishedQueryAndEveryFrameStep) {
  GuestTable table;
  AddGameRow(table, game::kEnded);
  AddGameRow(table, game::kEveryFrameRoutine);
  table.Register();
  constexpr u32 kA = 0x01CA0000, kB = 0x01CA1000, kMain = 0x01CA4000;
  const u32 slot = 0x01C90000;
  // When the model test fails the motion counts as ended, so the answer is 1 with no query made.
  // Otherwise model A alone is asked, and its reply of 0 is the result.
  for (i32 test : {0, 1}) {
    StandIns s;
    s.Add(game::kModelTest, StandIns::Returns(static_cast<u64>(test)));
    s.Add(game::kMotionDone, StandIns::Returns(0));
    PutRecord(slot, {U32(0, 0x01C90400), U32(4, kA), U32(8, kB)});
    EXPECT_EQ(Call(game::kEnded, {slot, 3}, Returns::kWord).Word(), test ? 0 : 1);
    ASSERT_EQ(s.Calls(game::kMotionDone).size(), test ? 1u : 0u);
    if (test) {
      EXPECT_EQ(s.Calls(game::kMotionDone)[0].Arg(0), kA);
      EXPECT_EQ(s.Calls(game::kMotionDone)[0].Arg(1), 3u);
    }
  }
  // The third row puts the machine's main model in A. It is skipped here and only B is stepped, so
  // that the main model is not advanced by its slot as well. A missing model and a failed test
  // also lead to no step.
  struct Case {
    i32 test;
    u32 a, b;
    std::vector<u32> stepped;
  } cases[] = {{1, kA, kB, {kA, kB}}, {0, kA, kB, {}}, {1, kMain, kB, {kB}}, {1, kA, 0, {kA}}};
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kModelTest, StandIns::Returns(static_cast<u64>(k.test)));
    s.Add(game::kMotionStep);
    s.Add(game::kWalk);
    LayMachine(1);
    Put32(kMachine + 3140, kMain);
    PutRecord(slot, {U32(0, 0x01C90400), U32(4, k.a), U32(8, k.b)});
    // The pointer at +160 of each model is what the walk starts from, with the model's +64 as the
    // second argument. Giving each model its own address shows that the two are not mixed up.
    for (u32 m : {kA, kB}) Put32(m + 160, m + 0x800);
    Call(game::kEveryFrameRoutine, {kMachine, slot});
    ASSERT_EQ(s.Calls(game::kMotionStep).size(), k.stepped.size());
    ASSERT_EQ(s.Calls(game::kWalk).size(), k.stepped.size());
    for (u32 i = 0; i < k.stepped.size(); ++i) {
      EXPECT_EQ(s.Calls(game::kMotionStep)[i].Arg(0), k.stepped[i]);
      EXPECT_EQ(s.Calls(game::kWalk)[i].Arg(0), k.stepped[i] + 0x800);
      EXPECT_EQ(s.Calls(game::kWalk)[i].Arg(1), k.stepped[i] + 64);
    }
  }
}

TEST(LockOnUpdate, SearchWithCentreAndWrappedYawOrRecordedAim) {
  GuestTable table;
  AddGameRow(table, game::kLockOn);
  table.Register();
  PutF32(0x43DBCC, 3.0f);   // C1
  PutF32(0x43DBD0, 6.0f);   // C2
  PutF32(0x43DBD4, -3.0f);  // C3
  PutF32(0x43DBD8, 6.0f);   // C4
  // 3 is added to the yaw before it is wrapped into -3 to 3, with both ends kept. So 0 gives 3 and
  // stays, -6 gives -3 and stays, and 1 gives 4, which wraps to -2. A non-zero put_away ends the
  // routine at once and is itself the result, hence the 5.
  struct Case {
    const char* name;
    u8 put_away, targets;
    float yaw, want_yaw;
  } cases[] = {
      // clang-format off
      {"in range", 0, 2, -1.0f, 2.0f},
      {"upper bound kept", 0, 2, 0.0f, 3.0f},
      {"above twice", 0, 2, 10.0f, 1.0f},       // 13 - 6 - 6
      {"below once", 0, 2, -10.0f, -1.0f},      // -7 + 6
      {"lower bound kept", 0, 0, -6.0f, -3.0f},
      {"recorded aim", 0, 0, 1.0f, 4.0f - 6.0f},
      {"put away", 5, 2, 0.0f, 0.0f},
      // clang-format on
  };
  const u32 slot = Slot(0), e = Entry(0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    std::vector<float> origin, angles;
    // The origin and angles reach the callee as addresses, so their contents are copied during the
    // call, while the buffers are known to hold them.
    s.Add(game::kDispatch, [&](Context& ctx) {
      for (u32 i = 0; i < 4; ++i) origin.push_back(GetF32(static_cast<u32>(ctx.gpr[lifted::kA1]) + 4 * i));
      for (u32 i = 0; i < 4; ++i) angles.push_back(GetF32(static_cast<u32>(ctx.gpr[lifted::kA2]) + 4 * i));
      ctx.gpr[lifted::kV0] = 0x55;
    });
    LayMachine(1);
    Put8(kMachine + 3308, k.put_away);
    PutF32(kMachine + 80, 1.0f);
    PutF32(kMachine + 84, 10.0f);
    PutF32(kMachine + 88, -2.0f);
    PutF32(kMachine + 3120, 4.0f);
    PutF32(kMachine + 48, 0.25f);
    PutF32(kMachine + 100, k.yaw);
    Put8(e + 12, k.targets);
    MemorySnapshot snap({{kMachine, 0x2200}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1000);
    SetArgs(ctx, {kMachine, slot});
    const i32 v0 = CallGuest(ctx, game::kLockOn, Returns::kWord).Word();
    if (k.put_away) {
      EXPECT_EQ(v0, 5);
      EXPECT_EQ(snap.Describe(), "");
      ASSERT_TRUE(CallsAre(s, {}));
    } else if (k.targets) {
      EXPECT_EQ(v0, 0x55);
      ASSERT_EQ(s.Calls(game::kDispatch).size(), 1u);
      EXPECT_EQ(s.Calls(game::kDispatch)[0].Arg(0), kMachine + 240);
      EXPECT_EQ(s.Calls(game::kDispatch)[0].Arg(3), e);
      // The origin is the machine's position with y lowered by half the value at +3120: 10 - 0.5 x
      // 4 = 8. Its w is 1.
      EXPECT_EQ(origin, (std::vector<float>{1.0f, 8.0f, -2.0f, 1.0f}));
      EXPECT_EQ(angles, (std::vector<float>{0.25f, k.want_yaw, 0.0f, 1.0f}));
      EXPECT_EQ(snap.Describe(), "");
    } else {
      // With no targets nothing is searched. The address e + 52 is both stored at +244 and
      // returned, and the pitch and wrapped yaw are recorded at +272 and +276, the only other
      // bytes that may change.
      EXPECT_EQ(static_cast<u32>(v0), e + 52);
      EXPECT_EQ(Get32(kMachine + 244), e + 52);
      EXPECT_EQ(GetF32(kMachine + 272), 0.25f);
      EXPECT_EQ(GetF32(kMachine + 276), k.want_yaw);
      EXPECT_EQ(snap.ChangesOutside({{kMachine + 244, 4}, {kMachine + 272, 8}}), "");
    }
    // The wrap inside this routine must not register as loop heads, not even in the case that
    // subtracts twice.
    EXPECT_TRUE(heads.Heads().empty());
  }
}

TEST(AimPoint, PointAheadThroughTheRotationsTransformAndAdd) {
  GuestTable table;
  AddGameRow(table, game::kPointAhead);
  AddGameRow(table, game::kTransform);
  AddGameRow(table, game::kAdd);
  table.Register();
  StandIns s;
  // The rotations leave the matrix diag(2, 3, 4, 1) at their a0.
  const auto rotation = [](Context& ctx) {
    const u32 t = static_cast<u32>(ctx.gpr[lifted::kA0]);
    const float m[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    for (u32 i = 0; i < 16; ++i) PutF32(t + 4 * i, m[i]);
  };
  s.Add(game::kRotateX, rotation);
  s.Add(game::kRotateY, rotation);
  LayMachine(1);
  PutF32(kMachine + 80, 10.0f);
  PutF32(kMachine + 84, 20.0f);
  PutF32(kMachine + 88, 30.0f);
  PutF32(kMachine + 92, 7.0f);
  PutF32(kMachine + 3120, 6.0f);
  // The three components and the three scales all differ, so a swapped axis gives a wrong number:
  // 1 x 2, 0.5 x 3 and 0.25 x 4 make (2, 1.5, 1).
  const float forward[4] = {1.0f, 0.5f, 0.25f, 0.0f};
  for (u32 i = 0; i < 4; ++i) PutF32(0x3C8EF0 + 4 * i, forward[i]);
  const u32 r = 0x01C90000;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {r, kMachine});
  SetFloatArg(ctx, 0, 0.5f);
  SetFloatArg(ctx, 1, -0.75f);
  CallGuest(ctx, game::kPointAhead);
  // (2, 1.5, 1, 0) + (10, 20, 30), w = 7, y lowered by 0.5 x 6.
  EXPECT_EQ(GetF32(r + 0), 12.0f);
  // y is 1.5 + 20 = 21.5, less half of the 6 at +3120, which is 18.5.
  EXPECT_EQ(GetF32(r + 4), 18.5f);
  EXPECT_EQ(GetF32(r + 8), 31.0f);
  EXPECT_EQ(GetF32(r + 12), 7.0f);
  ASSERT_EQ(s.Calls(game::kRotateX).size(), 1u);
  EXPECT_EQ(s.Calls(game::kRotateX)[0].Arg(1), 0x2AC180u);
  EXPECT_EQ(s.Calls(game::kRotateX)[0].fpr[0], Bits(0.5f));
  // The second rotation works in place: it reads and writes the matrix that the first one
  // produced. A different source would lose the turn about x.
  EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(0), s.Calls(game::kRotateX)[0].Arg(0));
  EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(1), s.Calls(game::kRotateX)[0].Arg(0));
  EXPECT_EQ(s.Calls(game::kRotateY)[0].fpr[0], Bits(-0.75f));
}

TEST(AimPoint, LockedTargetOrPointAheadByKindAndFlag) {
  GuestTable table;
  AddGameRow(table, game::kAimPoint);
  AddGameRow(table, game::kCopyQuadword);
  table.Register();
  // The stored point is used only if the entry's kind is not 1, the target at +304 is non-zero and
  // bit 1 of the flags at +318 is set. Each other row breaks one of these and must fall back to
  // the point ahead, with 0 as the result.
  struct Case {
    const char* name;
    u8 kind;
    u32 target;
    u16 flags;
    i32 want;
  } cases[] = {{"locked", 0, 0x1000, 0x2, 1}, {"kind B ahead", 1, 0x1000, 0x2, 0},
               {"no valid point", 2, 0x1000, 0x1, 0}, {"no target", 0, 0, 0x2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kPointAhead);
    LayMachine(2);
    // The byte at +28 selects the slot in use. It is 1 here, so the kind has to be read from entry
    // 1; entry 0 keeps kind 0 and would give the wrong answer in the second row.
    Put8(kMachine + 28, 1);
    Put8(Entry(1) + 4, k.kind);
    Put32(kMachine + 304, k.target);
    Put16(kMachine + 318, k.flags);
    PutF32(kMachine + 48, 0.5f);
    PutF32(kMachine + 100, 1.25f);
    for (u32 i = 0; i < 4; ++i) PutF32(kMachine + 384 + 4 * i, 1.0f + static_cast<float>(i));
    const u32 r = 0x01C90000;
    Poison(r, 16, 0xEE);
    EXPECT_EQ(Call(game::kAimPoint, {r, kMachine}, Returns::kWord).Word(), k.want);
    if (k.want) {
      EXPECT_EQ(GetBytes(r, 16), GetBytes(kMachine + 384, 16));
      ASSERT_TRUE(CallsAre(s, {}));
    } else {
      ASSERT_EQ(s.Calls(game::kPointAhead).size(), 1u);
      EXPECT_EQ(s.Calls(game::kPointAhead)[0].Arg(0), r);
      EXPECT_EQ(s.Calls(game::kPointAhead)[0].Arg(1), kMachine);
      // The pitch changes sign on its way to the point ahead, 0.5 becoming -0.5, while the yaw is
      // passed as it is.
      EXPECT_EQ(s.Calls(game::kPointAhead)[0].fpr[0], Bits(-0.5f));
      EXPECT_EQ(s.Calls(game::kPointAhead)[0].fpr[1], Bits(1.25f));
    }
  }
}

TEST(AimAngles, PitchAndYawFromTheDifferenceToTheAimPoint) {
  // The aim point and the vector routines for real; the game's arc tangent reads its
  // coefficients from the game's data, so it stands in here, recording its two arguments.
  UseGameFunctions();
  StandIns s;
  // The replies are handed out in call order, so the pitch has to be computed before the yaw; the
  // other order would swap the two results.
  s.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(0.6747409422f), StandIns::ReturnsFloat(0.6435011088f)}));
  LayMachine(1);
  // A target with its point marked valid, and an entry of kind 0, make the aim point the one
  // stored at +384, so the difference depends on no rotation.
  Put32(kMachine + 304, 0x1000);
  Put16(kMachine + 318, 0x2);
  const float target[4] = {3.0f, 5.0f, 4.0f, 1.0f};
  for (u32 i = 0; i < 4; ++i) PutF32(kMachine + 384 + 4 * i, target[i]);
  const u32 a = 0x01C90000, p = 0x01C90010;
  const float start[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  // The start has y = 1, so the difference is (3, 4, 4) and not the target itself; leaving out the
  // subtraction would pass 5 as the first height.
  for (u32 i = 0; i < 4; ++i) PutF32(p + 4 * i, start[i]);
  Poison(a, 16, 0xEE);
  Call(game::kAimAngles, {a, kMachine, p});
  // d = (3, 4, 4): h = sqrt(9 + 16) = 5; pitch = atan2(y 4, x 5), yaw = atan2(y 3, x 4).
  ASSERT_EQ(s.Calls(game::kAtan2).size(), 2u);
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(4.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(5.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[0], Bits(3.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[1], Bits(4.0f));
  EXPECT_EQ(GetF32(a + 0), 0.6747409422f);
  EXPECT_EQ(GetF32(a + 4), 0.6435011088f);
  // The output was filled with 0xEE, so the 0 and the 1 in the last two words must have been
  // written by the routine.
  EXPECT_EQ(Get32(a + 8), 0u);
  EXPECT_EQ(GetF32(a + 12), 1.0f);
}

TEST(Trigger, UsableAndTheFireBitsHeldOrNewlyPressed) {
  GuestTable table;
  AddGameRow(table, game::kTrigger);
  table.Register();
  // The fire mask is 0x18, and the result is the masked buttons, not a plain 1: 0x30 and 0x31 both
  // give 0x10. Entry flag 0x10000 makes the newly pressed buttons count in place of the held ones.
  // Flag 0x20000 fires without a button, with result 1, but only for kind 1 and while the word at
  // +252 is 0.
  struct Case {
    const char* name;
    i32 usable;
    u8 kind;
    u32 flags;
    u16 lock12, held, pressed;
    i32 want;
  } cases[] = {
      {"not usable", 0, 0, 0, 0, 0x30, 0x30, 0},
      {"held fires", 1, 0, 0, 0, 0x30, 0, 0x10},
      {"held only, press needed", 1, 0, 0x10000, 0, 0x30, 0, 0},
      {"newly pressed", 1, 0, 0x10000, 0, 0, 0x31, 0x10},
      {"kind B without a button", 1, 1, 0x20000, 0, 0, 0, 1},
      {"kind B, lock-on +12 set: button", 1, 1, 0x20000, 1, 0, 0, 0},
      {"kind A with 0x20000: button", 1, 0, 0x20000, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kUsable148040, StandIns::Returns(static_cast<u64>(k.usable)));
    // Three slots are laid and the last is used, because the routine gets a slot address and has
    // to work out the index for the usability call: (7648 - 6624) / 512 = 2.
    LayMachine(3);
    Put8(Entry(2) + 4, k.kind);
    Put32(Entry(2) + 16, k.flags);
    Put16(kMachine + 252, k.lock12);
    Put16(kMachine + 180, k.held);
    Put16(kMachine + 184, k.pressed);
    Put16(kMachine + 1852, 0x18);
    EXPECT_EQ(Call(game::kTrigger, {kMachine, Slot(2)}, Returns::kWord).Word(), k.want);
    ASSERT_EQ(s.Calls(game::kUsable148040).size(), 1u);
    EXPECT_EQ(s.Calls(game::kUsable148040)[0].Arg(0), kMachine);
    EXPECT_EQ(s.Calls(game::kUsable148040)[0].Arg(1), 2u);
  }
}

TEST(JointAiming, KicksAdvanceAndEndAndEachJointIsTurnedAndRebuilt) {
  GuestTable table;
  AddGameRow(table, game::kJoints);
  table.Register();
  constexpr u32 kList = 0x01C90000, kJointsAt = 0x01C90100, kParts = 0x01CB0000, kAimAt = 0x01C90080;
  // A kick applies once its counter is past the start: the ease becomes 8 instead of 2, and the
  // pitch gains 1.5, which is 0.5 x 3. The counter then goes up by one, and when it reaches the
  // length in the rows that start at 0, the length is cleared to end the kick. So counter 2 of 3
  // is still kicked and ends in the same call. A length of 0 is idle and leaves the counter at 5.
  struct Case {
    const char* name;
    u16 counter;
    i16 start, length;
    float want_ease, want_pitch;
    u16 want_counter;
    i16 want_length;
  } cases[] = {
      {"idle", 5, 0, 0, 2.0f, 10.0f, 5, 0},
      {"start 0 length 1: counter 0 aims normally and ends", 0, 0, 1, 2.0f, 10.0f, 1, 0},
      {"start 0 length 3, counter 1: kicked", 1, 0, 3, 8.0f, 10.0f + 1.5f, 2, 3},
      {"start 0 length 3, counter 2: kicked and ended", 2, 0, 3, 8.0f, 11.5f, 3, 0},
      {"counter at the start: normal", 4, 4, 6, 2.0f, 10.0f, 5, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kAimJoint);
    s.Add(game::kAimPart);
    s.Add(game::kNodeMatrix);
    LayMachine(1);
    Put32(kMachine + 3144, kParts);
    // Entry 0: parent 1, joint 3, no reference; entry 1: parent 0, joint 2, reference 4.
    PutRecord(kJointsAt, {U8(0, 1), U8(1, 3), U8(2, 0xFF), F32(20, 2.0f), F32(24, 10.0f), F32(32, 8.0f)});
    // The third byte picks the routine: 0xFF means no reference and leads to kAimJoint, while a
    // part number leads to kAimPart, which also receives an address inside that part. Entries are
    // 64 bytes apart.
    PutRecord(kJointsAt + 64, {U8(0, 0), U8(1, 2), U8(2, 4), F32(20, 3.0f), F32(24, -1.0f), F32(32, 9.0f)});
    PutRecord(kList, {U32(0, 2), U32(4, kJointsAt)});
    // Kick records are 32 bytes each and are indexed by joint number, not by place in the list, so
    // entry 0 uses record 3 at +5520. Joint 2 has its record left at zero and always aims
    // normally.
    const u32 kick = kMachine + 5424 + 32 * 3;
    PutRecord(kick, {U16(0, k.counter), U16(2, static_cast<u16>(k.start)), U16(4, static_cast<u16>(k.length)),
                     F32(12, 0.5f), F32(16, 3.0f)});
    EXPECT_EQ(Call(game::kJoints, {kMachine, kAimAt, kList}, Returns::kWord).Word(), 0);
    EXPECT_EQ(Get16(kick + 0), k.want_counter);
    EXPECT_EQ(static_cast<i16>(Get16(kick + 4)), k.want_length);
    // Each joint's matrix is rebuilt straight after it is turned and before the next entry is
    // handled, so a later entry that hangs from it works with the new matrix.
    ASSERT_TRUE(CallsAre(s, {game::kAimJoint, game::kNodeMatrix, game::kAimPart, game::kNodeMatrix}));
    const RecordedCall& first = s.Calls(game::kAimJoint)[0];
    EXPECT_EQ(first.Arg(0), kParts + 3 * 256);
    EXPECT_EQ(first.Arg(1), kParts + 256);
    EXPECT_EQ(first.Arg(2), kAimAt);
    EXPECT_EQ(first.Arg(3), kJointsAt + 4);
    EXPECT_EQ(first.fpr[0], Bits(k.want_ease));
    EXPECT_EQ(first.fpr[1], Bits(k.want_pitch));
    const RecordedCall& second = s.Calls(game::kAimPart)[0];
    EXPECT_EQ(second.Arg(0), kParts + 2 * 256);
    EXPECT_EQ(second.Arg(1), kParts + 64);
    // The reference is passed as the address 80 bytes into part 4, whereas the parent's matrix
    // used in the rebuild is 64 bytes into its part.
    EXPECT_EQ(second.Arg(2), kParts + 4 * 256 + 80);
    EXPECT_EQ(second.Arg(3), kAimAt);
    EXPECT_EQ(second.Arg(4), kJointsAt + 64 + 4);
    EXPECT_EQ(second.fpr[0], Bits(3.0f));
    EXPECT_EQ(second.fpr[1], Bits(-1.0f));
    EXPECT_EQ(s.Calls(game::kNodeMatrix)[0].Arg(0), kParts + 3 * 256);
    EXPECT_EQ(s.Calls(game::kNodeMatrix)[0].Arg(1), kParts + 256 + 64);
    EXPECT_EQ(s.Calls(game::kNodeMatrix)[1].Arg(1), kParts + 64);
  }
  // A count of 0 or less changes nothing and is the result; a callee shortening the list stops it.
  for (i32 count : {0, -3}) {
    StandIns s;
    s.Add(game::kAimJoint);
    PutRecord(kList, {U32(0, static_cast<u32>(count)), U32(4, kJointsAt)});
    EXPECT_EQ(Call(game::kJoints, {kMachine, kAimAt, kList}, Returns::kWord).Word(), count);
    EXPECT_TRUE(CallsAre(s, {}));
  }
  StandIns s;
  // The callee sets the count to 0 while entry 0 is being handled. That entry still gets its
  // rebuild, but entry 1 is not started, which shows that the count is read from memory again on
  // each pass and must not be kept in a local.
  s.Add(game::kAimJoint, [&](Context&) { Put32(kList, 0); });
  s.Add(game::kAimPart);
  s.Add(game::kNodeMatrix);
  PutRecord(kList, {U32(0, 2), U32(4, kJointsAt)});
  EXPECT_EQ(Call(game::kJoints, {kMachine, kAimAt, kList}, Returns::kWord).Word(), 0);
  EXPECT_TRUE(CallsAre(s, {game::kAimJoint, game::kNodeMatrix}));
}

}  // namespace
