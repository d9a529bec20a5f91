// Tests of the turret on a carrier and the standalone turret (generated/guest/lifted_019/
// 00270df0.cpp): the inits' flags, the state routines' active bit, the turn with its two wraps,
// the snap against the fixed step and the yaw loops with their charges (the game's soft-double
// routines run for the absolute value), the fire counter against weapon 0's interval, the sight,
// window and chance tests and the shot at the target's centre.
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

struct Kind {
  const char* name;
  u32 init, state, step, constants, head_down, head_up, window;
  bool carrier;  // the turret on a carrier; else the standalone one
  u32 situation_offset, point_offset;
};
// clang-format off
const Kind kKinds[] = {
    {"carrier turret", 0x00271F38, 0x00271F90, 0x00271FB8, 0x0044041C, 0x00271FB8, 0x00271FB8, 0x00440458, true, 0,
     112},
    {"standalone turret", 0x002737B8, 0x00273838, 0x00273860, 0x004404BC, 0x002739D8, 0x00273A18, 0x004404F8, false, 32,
     144},
};
// clang-format on

// The constants: first wrap 180 / 360, second wrap 50 / 95 (so g can differ from h), snap 10,
// steps +5 and -5, yaw bounds 180 and -180 with period 360, window limits 0.25 and 0.75.
void PutConstants(const Kind& k) {
  const float values[] = {180, 360, -180, 360, 50, 95, -50, 95, 10, 5, -5, 180, 360, -180, 360};
  for (u32 i = 0; i < 15; ++i) PutF32(k.constants + 4 * i, values[i]);
  PutF32(k.window, 0.25f);
  PutF32(k.window + 4, 0.75f);
}

struct Turret {
  u32 record, body, block, target, carrier;
};
Turret PutTurret(FixtureHeap& heap, float yaw, float carrier_heading, i32 count, u8 interval, bool target) {
  Turret t{};
  t.block = heap.Record(320, {U8(178, interval), U32(256, 0x5150)});
  t.body = heap.Record(256, {F32(36, yaw), U32(220, t.block)});
  t.target = target ? heap.Record(64) : 0;
  t.carrier = heap.Record(64, {F32(36, carrier_heading)});
  t.record = heap.Record(384, {U32(0, t.body), U32(16, static_cast<u32>(count)), U64(112, 0x0008000000000000ull),
                               U32(232, t.carrier), U32(304, t.target)});
  return t;
}

// The measure writes the heading toward the target (+20) and the sight flag (+60); the
// standalone turret's aiming evaluation names the target.
void StandInMeasure(StandIns& s, const Kind& k, const Turret& t, float heading, u32 sight = 1) {
  const u32 target = t.target;
  s.Add(k.carrier ? game::kLookAhead : game::kFillContext, [heading, sight](Context& c) {
    const u32 situation = static_cast<u32>(c.gpr[lifted::kA1]);
    Put32(situation + 20, Bits(heading));
    Put32(situation + 60, sight);
  });
  if (!k.carrier) {
    s.Add(game::kAimEvaluation, [target](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 368, target); });
  }
}

TEST(TurretTurn, SnapOrStepWithTwoWrapsAndTheYawLoops) {
  struct Case {
    const char* name;
    float toward, yaw;  // the turn difference d = toward - yaw (carrier at 0)
    float after;
    int down, up;  // passes of the yaw loops
  } cases[] = {
      {"within the snap limit", 30, 28, 30, 0, 0},
      {"positive step", 40, 0, 5, 0, 0},
      {"negative step", -40, 0, -5, 0, 0},
      {"difference equal to the snap limit", 10, 0, 5, 0, 0},
      // d = 100: g wraps to 5 (below the snap limit), so the whole h = 100 is taken.
      {"g wrapped into the snap", 100, 0, 100, 0, 0},
      // d = -100: g = -5, snap by h = -100.
      {"g wrapped from below", -100, 0, -100, 0, 0},
      // d = 340: h wraps to -20 (step -5), g = 245 does not snap.
      {"h wrapped, step by its sign", 340, 0, -5, 0, 0},
      {"yaw over the upper bound", 218, 178, -177, 1, 0},
      {"yaw far over", 903, 900, -177, 3, 0},
      {"yaw under the lower bound", -218, -178, 177, 0, 1},
  };
  UseGameFunctions();  // the game's own soft doubles take the absolute value
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    PutConstants(kind);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      StandIns stand_ins;
      FixtureHeap heap;
      // The carrier's heading shifts the carrier turret's difference: toward 20 more, carrier 20.
      const float carrier = kind.carrier ? 20.0f : 0.0f;
      const Turret t = PutTurret(heap, k.yaw, carrier, 0, 9, true);
      StandInMeasure(stand_ins, kind, t, k.toward + carrier);
      MemorySnapshot snap({{t.record, 384}, {t.body, 256}, {t.carrier, 64}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {t.record, t.body});
      LoopHeads hook(ctx);
      const GuestResult r = CallGuest(ctx, kind.step, Returns::kWord);
      EXPECT_EQ(GetF32(t.body + 36), k.after);
      EXPECT_EQ(r.v0, 1u);  // counting frame: the count 0 -> 1
      EXPECT_EQ(Get32(t.record + 16), 1u);
      EXPECT_EQ(Get32(t.record + 368), t.target);
      EXPECT_EQ(Get32(t.record + 304), t.target);
      EXPECT_EQ(snap.ChangesOutside({{t.record + 16, 4}, {t.record + 368, 4}, {t.body + 36, 4}}), "");
      std::vector<u32> heads(static_cast<size_t>(k.down), kind.head_down);
      heads.insert(heads.end(), static_cast<size_t>(k.up), kind.head_up);
      EXPECT_EQ(hook.Heads(), heads);
    }
  }
}

TEST(TurretFire, CountThenSightWindowChanceAndTheShot) {
  struct Case {
    const char* name;
    i32 count;
    u8 interval;
    bool target;
    u32 sight;     // the carrier turret's flag; the standalone one's sight test result is !sight
    u32 window;    // v0 of the window and chance test
    i32 count_after;
    bool window_called, shot;
    u64 v0;  // ~0: not checked
  } cases[] = {
      {"counting", 2, 5, true, 1, 1, 3, false, false, 3},
      {"no target counts too", 0, 5, false, 1, 1, 1, false, false, 1},
      {"no target, ready", 5, 5, false, 1, 1, 5, false, false, ~0ull},
      {"count above the interval is ready", 7, 5, true, 1, 1, 0, true, true, 0x55},
      {"interval 0", 0, 0, true, 1, 1, 0, true, true, 0x55},
      {"window or chance fails", 5, 5, true, 1, 0, 5, true, false, 0},
  };
  UseGameFunctions();  // the game's own soft doubles take the absolute value
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    PutConstants(kind);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      StandIns stand_ins;
      FixtureHeap heap;
      const Turret t = PutTurret(heap, 0, 0, k.count, k.interval, k.target);
      StandInMeasure(stand_ins, kind, t, 0, k.sight);
      stand_ins.Add(game::kWindowAndChance, StandIns::Returns(k.window));
      stand_ins.Add(game::kSightLine, StandIns::Returns(0));
      stand_ins.Add(game::kCentre);
      stand_ins.Add(game::kFire, StandIns::Returns(0x55));
      Context ctx = NewGuestContext();
      SetArgs(ctx, {t.record, t.body});
      const GuestResult r = CallGuest(ctx, kind.step, Returns::kNothing);
      EXPECT_EQ(static_cast<i32>(Get32(t.record + 16)), k.count_after);
      if (k.v0 != ~0ull) {
        EXPECT_EQ(r.v0, k.v0);
      }
      ASSERT_EQ(stand_ins.Calls(game::kWindowAndChance).size(), k.window_called ? 1u : 0u);
      ASSERT_EQ(stand_ins.Calls(game::kFire).size(), k.shot ? 1u : 0u);
      const u32 situation =
          static_cast<u32>(stand_ins.Calls(kind.carrier ? game::kLookAhead : game::kFillContext)[0].Arg(1));
      EXPECT_EQ(stand_ins.Calls(kind.carrier ? game::kLookAhead : game::kFillContext)[0].Arg(2), t.target);
      if (k.window_called) {
        const RecordedCall& w = stand_ins.Calls(game::kWindowAndChance)[0];
        EXPECT_EQ(w.Arg(0), t.record);
        EXPECT_EQ(w.Arg(1), t.body);
        EXPECT_EQ(w.Arg(2), situation);
        EXPECT_EQ(w.Arg(3), 0u);
        EXPECT_EQ(w.fpr[0], Bits(0.25f));
        EXPECT_EQ(w.fpr[1], Bits(0.75f));
      }
      if (!k.shot) continue;
      const RecordedCall& centre = stand_ins.Calls(game::kCentre)[0];
      const RecordedCall& fire = stand_ins.Calls(game::kFire)[0];
      EXPECT_EQ(centre.Arg(0), situation - kind.situation_offset + kind.point_offset);
      EXPECT_EQ(centre.Arg(1), t.target);
      EXPECT_EQ(fire.Arg(0), t.record);
      EXPECT_EQ(fire.Arg(1), t.body);
      EXPECT_EQ(fire.Arg(2), 0u);
      EXPECT_EQ(fire.Arg(3), centre.Arg(0));
      EXPECT_EQ(fire.Arg(4), 0u);
      // Each call from a place of its own, whether the turn (its four soft-double calls, run, not
      // stand-ins) was made or not: the measure, the window and chance test, the standalone one's
      // sight test, the centre and the shot.
      const u32 e = kind.step;
      const std::vector<u32> want = kind.carrier ? std::vector<u32>{e + 16, e + 56, e + 64, e + 72}
                                                 : std::vector<u32>{e + 16, e + 24, e + 64, e + 72, e + 80, e + 88};
      EXPECT_EQ(ReturnAddresses(stand_ins), want);
    }
  }
}

TEST(TurretFire, SightDecidesTheShot) {
  UseGameFunctions();  // the game's own soft doubles take the absolute value
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    PutConstants(kind);
    StandIns stand_ins;
    FixtureHeap heap;
    const Turret t = PutTurret(heap, 0, 0, 5, 5, true);
    // Carrier turret: the measure's flag 0 (blocked), tested before the window. Standalone: the
    // sight test after the window answers 7 (blocked).
    StandInMeasure(stand_ins, kind, t, 0, kind.carrier ? 0 : 1);
    stand_ins.Add(game::kWindowAndChance, StandIns::Returns(1));
    stand_ins.Add(game::kSightLine, StandIns::Returns(7));
    stand_ins.Add(game::kCentre);
    stand_ins.Add(game::kFire);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {t.record, t.body});
    const GuestResult r = CallGuest(ctx, kind.step, Returns::kWord);
    EXPECT_EQ(r.v0, kind.carrier ? 0u : 7u);
    EXPECT_EQ(stand_ins.Calls(game::kWindowAndChance).size(), kind.carrier ? 0u : 1u);
    EXPECT_EQ(stand_ins.Calls(game::kFire).size(), 0u);
    EXPECT_EQ(Get32(t.record + 16), 5u);
    if (!kind.carrier) {
      EXPECT_EQ(stand_ins.Calls(game::kSightLine)[0].Arg(0), t.body);
      EXPECT_EQ(stand_ins.Calls(game::kSightLine)[0].Arg(1), t.target);
      // The aiming evaluation's one-entry list holds the block's word +256.
      const RecordedCall& aim = stand_ins.Calls(game::kAimEvaluation)[0];
      EXPECT_EQ(aim.Arg(1), t.body);
      EXPECT_EQ(aim.Arg(3), 1u);
      EXPECT_EQ(aim.Arg(2), static_cast<u32>(stand_ins.Calls(game::kFillContext)[0].Arg(1)) - 32 + 160);
    }
  }
}

TEST(TurretKinds, InitsAndStateRoutines) {
  GuestTable table;
  for (const Kind& kind : kKinds) {
    AddGameRow(table, kind.init);
    AddGameRow(table, kind.state);
  }
  table.Register();
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    StandIns stand_ins;
    stand_ins.Add(game::kSetState);
    stand_ins.Add(game::kPartMask, StandIns::Returns(0x66));
    stand_ins.Add(kind.step);
    FixtureHeap heap;
    const u32 body = heap.Record(256, {U16(2, 0x8001), U16(140, 0x0100)});
    const u32 record = heap.Record(384, {U32(0, body), U32(16, 9), U64(112, 0x0027000000000001ull)});
    MemorySnapshot snap({{record, 384}, {body, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    const GuestResult r = CallGuest(ctx, kind.init);
    EXPECT_EQ(Get16(body + 2), 0x8201);
    EXPECT_EQ(Get32(record + 16), 0u);
    const RecordedCall& set = stand_ins.Calls(game::kSetState)[0];
    EXPECT_EQ(set.Arg(0), record);
    EXPECT_EQ(set.Arg(1), kind.state);
    if (kind.carrier) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kSetState, game::kPartMask}));
      const RecordedCall& ch = stand_ins.Calls(game::kPartMask)[0];
      EXPECT_EQ(ch.Arg(0), body);
      EXPECT_EQ(ch.Arg(1), 1u);
      EXPECT_EQ(ch.Arg(2), 0u);
      EXPECT_EQ(r.v0, 0x66u);
      EXPECT_EQ(snap.ChangesOutside({{body + 2, 2}, {record + 16, 4}}), "");
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kSetState}));
      EXPECT_EQ(Get16(body + 140), 0x0101);
      // Bits 52-53 of 0x0027... (10 in binary) become 01.
      EXPECT_EQ(Get64(record + 112), 0x0017000000000001ull);
      EXPECT_EQ(snap.ChangesOutside({{body + 2, 2}, {record + 16, 4}, {body + 140, 2}, {record + 112, 8}}), "");
    }
    // State routine: the step by tail call only while bit 51 is set.
    for (const u64 flags : {0x0008000000000000ull, 0xFFF7FFFFFFFFFFFFull}) {
      SCOPED_TRACE(flags);
      Put64(record + 112, flags);
      MemorySnapshot s2({{record, 384}, {body, 256}});
      Context c2 = NewGuestContext();
      SetArgs(c2, {record, body});
      const size_t before = stand_ins.Calls(kind.step).size();
      const GuestResult r2 = CallGuest(c2, kind.state);
      EXPECT_EQ(s2.Describe(), "");
      const bool active = (flags >> 51) & 1;
      ASSERT_EQ(stand_ins.Calls(kind.step).size(), before + (active ? 1 : 0));
      if (active) {
        const RecordedCall& step = stand_ins.Calls(kind.step).back();
        EXPECT_EQ(step.Ra(), kReturnSentinel);
        EXPECT_EQ(step.Arg(0), record);
        EXPECT_EQ(step.Arg(1), body);
      } else {
        EXPECT_EQ(r2.v0, 0u);
        EXPECT_EQ(r2.v1, 0x0008000000000000ull);
      }
    }
  }
}

}  // namespace
