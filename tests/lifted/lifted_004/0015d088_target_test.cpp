// Tests of the view-cone test, the nearest-target search and the target assessment
// (generated/guest/lifted_004/0015d088.cpp). The vector difference is the real one; the angles of
// a direction and the wrapped angle sum and difference are stand-ins (the difference and sum as
// plain f12 -/+ f13 on values that need no wrap); the search's cone test is a stand-in model of
// its contract (candidates along +x: inside when x is below the range), and the assessment's
// search, distance and arc tangent are scripted stand-ins.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The target, viewer and view vectors sit back to back, 16 bytes each, so one 48-byte snapshot
// range starting at kTarget covers all three.
constexpr u32 kTarget = 0x00610000, kViewer = 0x00610010, kView = 0x00610020, kOut = 0x00610040;
constexpr u32 kBodies = 0x00620000, kMission = 0x00614000;
constexpr u32 kMachineBody = 0x00630000;

// Lays each float out low byte first, as guest memory holds it, so comparing with a captured
// window checks exact bits: 0.0 and -0.0 would not match.
std::vector<u8> Floats(std::initializer_list<float> values) {
  std::vector<u8> out;
  for (float f : values) {
    const u32 b = Bits(f);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

// Takes its operands from f12 and f13 and leaves the result in f0, with no wrap. The test values
// are therefore chosen so that a plain subtraction is already the right angle.
StandIns::Behaviour PlainDifference() {
  return [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) - Float(c.fpr[13])); };
}
StandIns::Behaviour PlainSum() {
  return [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) + Float(c.fpr[13])); };
}

// ---- cone test ----

TEST(ConeTest, RangeAndInclusiveTolerances) {
  // The view is fixed at pitch 0.25 and yaw 0.5, so a direction of 0.75 and 1.5 differs by exactly
  // 0.5 and 1.0. These are binary fractions, which lets the cases hit a tolerance exactly: 0.5
  // against 0.5 is inside, against 0.4375 outside. The `angles` member tells whether the
  // direction's angles are asked for at all; a target at or beyond the range must be refused
  // before that.
  struct Case {
    const char* name;
    float dx, ty, dz, range, pitch, yaw, pitch_tol, yaw_tol;
    bool inside, angles;
  } cases[] = {
      {"exactly at the range", 3.0f, 0.0f, 4.0f, 5.0f, 0.75f, 1.5f, 1.0f, 2.0f, false, false},
      {"just inside the range", 3.0f, 0.0f, 4.0f, 5.0001f, 0.75f, 1.5f, 1.0f, 2.0f, true, true},
      {"at both tolerances", 3.0f, 0.0f, 4.0f, 6.0f, 0.75f, 1.5f, 0.5f, 1.0f, true, true},
      {"pitch past its tolerance", 3.0f, 0.0f, 4.0f, 6.0f, 0.75f, 1.5f, 0.4375f, 1.0f, false, true},
      {"yaw past its tolerance", 3.0f, 0.0f, 4.0f, 6.0f, 0.75f, 1.5f, 0.5f, 0.875f, false, true},
      {"at the negative pitch bound", 3.0f, 0.0f, 4.0f, 6.0f, -0.25f, 1.5f, 0.5f, 1.0f, true, true},
      {"at the negative yaw bound", 3.0f, 0.0f, 4.0f, 6.0f, 0.75f, -0.5f, 0.5f, 1.0f, true, true},
      {"height does not count for the range", 3.0f, -500.0f, 4.0f, 6.0f, 0.75f, 1.5f, 0.5f, 1.0f, true, true},
      {"straight above: the pitch decides", 0.0f, -50.0f, 0.0f, 6.0f, 1.5f, 0.5f, 0.5f, 1.0f, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kConeTest15D978);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    StandIns s;
    s.Add(game::kAnglesOf, [&k](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]);
      PutVec(to, k.pitch, k.yaw, 0.0f, 0.0f);
    });
    // The direction is passed by address, so its 16 bytes are recorded at the moment of the call.
    s.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kDifference, PlainDifference());
    // The target is placed relative to the viewer. The fourth components differ on purpose, 1 here
    // and 2 for the viewer: the direction is expected to carry 1, the target's own value, and not
    // the difference of -1.
    PutVec(kTarget, 10.0f + k.dx, 7.0f + k.ty, 20.0f + k.dz, 1.0f);
    PutVec(kViewer, 10.0f, 7.0f, 20.0f, 2.0f);
    PutVec(kView, 0.25f, 0.5f, 9.0f, 9.0f);
    Poison(kOut, 16);
    // The inputs are in the snapshot too, so a write to the target, viewer or view shows up as
    // well as one to the outputs.
    MemorySnapshot snapshot({{kTarget, 48}, {kOut, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTarget, kViewer, kView, kOut, kOut + 4, kOut + 8});
    ctx.fpr[12] = Bits(k.range);
    ctx.fpr[13] = Bits(k.pitch_tol);
    ctx.fpr[14] = Bits(k.yaw_tol);
    const GuestResult r = CallGuest(ctx, game::kConeTest15D978, Returns::kWord);
    EXPECT_EQ(r.v0, k.inside ? 1u : 0u);
    // At a distance of exactly 5 with a range of 5 no angle call is allowed; at 5.0001 there must
    // be one.
    ASSERT_EQ(s.Calls(game::kAnglesOf).size(), k.angles ? 1u : 0u);
    if (k.angles) {
      EXPECT_EQ(s.Calls(game::kAnglesOf)[0].windows[0], Floats({k.dx, k.ty, k.dz, 1.0f}));  // target - viewer
      const auto& diffs = s.Calls(game::kDifference);
      // Only the first difference, the pitch one, is required. A pitch outside its tolerance
      // already decides the result, so the yaw difference is checked only when it was made.
      ASSERT_GE(diffs.size(), 1u);
      EXPECT_EQ(Float(diffs[0].fpr[0]), k.pitch);
      EXPECT_EQ(Float(diffs[0].fpr[1]), 0.25f);
      if (diffs.size() > 1) {
        EXPECT_EQ(Float(diffs[1].fpr[0]), k.yaw);
        EXPECT_EQ(Float(diffs[1].fpr[1]), 0.5f);
      }
    }
    if (k.inside) {
      // The offsets 3 and 4 give 5 in every inside case, including the one where the height
      // differs by 500.
      EXPECT_EQ(GetF32(kOut), 5.0f);  // the horizontal distance
      EXPECT_EQ(GetF32(kOut + 4), k.pitch - 0.25f);
      EXPECT_EQ(GetF32(kOut + 8), k.yaw - 0.5f);
      // The poisoned word after the three outputs must survive.
      EXPECT_EQ(snapshot.ChangesOutside({{kOut, 12}}), "");
    } else {
      // A refused target must leave memory exactly as it was, the poison in the outputs included.
      EXPECT_EQ(snapshot.Describe(), "");
    }
  }
}

TEST(ConeTest, NullOutputsAreNotWritten) {
  GuestTable table;
  AddGameRow(table, game::kConeTest15D978);
  AddGameRow(table, game::kVectorSub);
  table.Register();
  StandIns s;
  // With the view at zero as well, both angle differences are 0. The outputs then receive 0.0,
  // which is still distinguishable from the 0xCD poison.
  s.Add(game::kAnglesOf, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), 0.0f, 0.0f, 0.0f, 0.0f); });
  s.Add(game::kDifference, PlainDifference());
  PutVec(kTarget, 13.0f, 7.0f, 24.0f, 1.0f);
  PutVec(kViewer, 10.0f, 7.0f, 20.0f, 2.0f);
  PutVec(kView, 0.0f, 0.0f, 0.0f, 0.0f);
  Poison(kOut, 16);
  for (int missing = 0; missing < 3; ++missing) {
    SCOPED_TRACE(missing);
    Poison(kOut, 16);
    u32 outs[3] = {kOut, kOut + 4, kOut + 8};
    // One output address is null in each pass, so each of the three is seen to be skipped without
    // stopping the other two.
    outs[missing] = 0;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTarget, kViewer, kView, outs[0], outs[1], outs[2]});
    ctx.fpr[12] = Bits(6.0f);
    ctx.fpr[13] = Bits(1.0f);
    ctx.fpr[14] = Bits(1.0f);
    EXPECT_EQ(CallGuest(ctx, game::kConeTest15D978, Returns::kWord).v0, 1u);
    // The slot whose address was withheld keeps its poison, while the result is still 1.
    EXPECT_EQ(Get32(kOut + 4 * static_cast<u32>(missing)), 0xCDCDCDCDu);
    for (int i = 0; i < 3; ++i) {
      if (i != missing) {
        EXPECT_NE(Get32(kOut + 4 * static_cast<u32>(i)), 0xCDCDCDCDu);
      }
    }
  }
}

// ---- nearest-target search ----

struct Unit {
  // The defaults describe a unit that passes the filters of any searcher on another side, so a
  // test sets only the field that should rule a unit out. A searcher on side 0 needs a different
  // side here, since it would share the default.
  u8 flags90 = 0;
  u16 body_flags = 0;
  u16 kind = 1;
  u8 b7 = 1;
  u32 side = 0;
  float x = 0;  // the candidate's distance along +x
};

// The cone test's contract as a model: a candidate at x (z 0) is inside when x < range; it
// writes x, x / 100 and x / 1000 to the outputs.
StandIns::Behaviour ConeModel() {
  return [](Context& c) {
    const float x = GetF32(static_cast<u32>(c.gpr[lifted::kA0]));
    // A candidate exactly at the range is refused, and its outputs stay untouched. The search's
    // tie rule rests on this: once a unit at 50 has narrowed the range to 50, a second one at 50
    // no longer passes.
    if (!(x < Float(c.fpr[12]))) {
      c.gpr[lifted::kV0] = 0;
      return;
    }
    PutF32(static_cast<u32>(c.gpr[lifted::kA3]), x);
    PutF32(static_cast<u32>(c.gpr[lifted::kT0]), x / 100.0f);
    PutF32(static_cast<u32>(c.gpr[lifted::kT1]), x / 1000.0f);
    c.gpr[lifted::kV0] = 1;
  };
}

// Builds the guest memory the search walks: the stage data pointer leads to the mission, whose
// halfword at +4 is the unit count, and each unit record starts with the address of its body.
// Everything not set here is poison, so a result that depended on another field would likely go
// wrong.
void PutWorld(const std::vector<Unit>& units, float machine_x) {
  Put32(game::kStageData, kMission);
  Poison(kMission, 16);
  Put16(kMission + 4, static_cast<u16>(units.size()));
  PutF32(0x0043dedc, 0.5f);  // K
  PutF32(0x0043dee0, 2.0f);  // W
  for (u32 i = 0; i < units.size(); ++i) {
    // Records and bodies both have a stride of 384 bytes, so unit 7 is expected back as kBodies +
    // 384 * 7.
    const u32 rec = game::kUnitRecords + 384 * i, body = kBodies + 384 * i;
    Poison(rec, 384);
    Poison(body, 384);
    Put32(rec, body);
    Put16(rec + 4, units[i].kind);
    Put8(rec + 7, units[i].b7);
    Put8(rec + 90, units[i].flags90);
    // The side sits from bit 52 up. Bits 58 and 59 and the low word are filled with other values,
    // so the side must be isolated before it is compared.
    Put64(rec + 112, static_cast<u64>(units[i].side) << 52 | 0x0000'0000'1234'5678ull | 0xC0ull << 52);
    Put16(body + 2, units[i].body_flags);
    // A height of 40 and a body size of 10 at +216 put the centre at 40 - 5 = 35.
    PutVec(body + 16, units[i].x, 40.0f, 0.0f, 1.0f);
    PutF32(body + 216, 10.0f);
  }
  Put32(game::kPlayerBody, kMachineBody);
  Poison(kMachineBody, 384);
  // The machine's centre comes out at 60 - 3 = 57, which tells its cone test apart from those of
  // the units at 35.
  PutVec(kMachineBody + 16, machine_x, 60.0f, 0.0f, 1.0f);
  PutF32(kMachineBody + 216, 6.0f);
}

// The sequence of ranges shows the search at work: each accepted candidate's distance becomes the
// range for the next cone test.
struct SearchRun {
  u64 v0;
  std::vector<float> ranges;     // f12 of each cone test
  std::vector<float> centre_ys;  // the y of each centre point
};

// Runs one search over the world already built by PutWorld, which must come first. The view is
// rewritten here on each run because the search can store a changed yaw into it.
SearchRun RunSearch(StandIns& s, u32 side, float range, float yaw = 0.25f) {
  GuestTable table;
  AddGameRow(table, game::kSearch);
  AddGameRow(table, game::kCopyQuadword);
  table.Register();
  s.Add(game::kConeTest15D978, ConeModel());
  // Records the candidate's point behind a0 and the view behind a2 as they stand at each cone
  // test.
  s.Capture(game::kConeTest15D978, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA2, 16)});
  PutVec(kViewer, 1.0f, 2.0f, 3.0f, 4.0f);
  PutVec(kView, 0.125f, yaw, 7.0f, 8.0f);
  Poison(kOut, 16);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kViewer, kView, side, kOut, kOut + 4, kOut + 8});
  ctx.fpr[12] = Bits(range);
  ctx.fpr[13] = Bits(0.3f);
  ctx.fpr[14] = Bits(0.6f);
  const GuestResult r = CallGuest(ctx, game::kSearch, Returns::kWord);
  SearchRun run{.v0 = r.v0, .ranges = {}, .centre_ys = {}};
  for (const auto& call : s.Calls(game::kConeTest15D978)) {
    run.ranges.push_back(Float(call.fpr[0]));
    float y;
    // The window is raw bytes; y is the second float, so it is copied out from offset 4.
    std::memcpy(&y, &call.windows[0][4], 4);
    run.centre_ys.push_back(y);
    // The viewer and the two tolerances must reach each cone test unchanged; only the range may
    // vary.
    EXPECT_EQ(call.Arg(1), kViewer);
    EXPECT_EQ(Float(call.fpr[1]), 0.3f);
    EXPECT_EQ(Float(call.fpr[2]), 0.6f);
  }
  return run;
}

TEST(NearestTarget, FiltersTiesAndTheMachine) {
  // Units 0 to 4 each break one filter and stand at distance 1, so any of them let through by
  // mistake would win the search outright.
  std::vector<Unit> units(8);
  units[0].flags90 = 0x80;
  units[0].x = 1;
  units[1].body_flags = 0x4;
  units[1].x = 1;
  units[2].kind = 0;
  units[2].x = 1;
  units[3].b7 = 0;
  units[3].x = 1;
  units[4].side = 2;  // the searcher's own side
  units[4].x = 1;
  units[5].x = 50;
  units[6].x = 50;  // same distance: the earlier unit stays
  units[7].x = 30;
  for (Unit& u : units) u.flags90 |= 0x05;  // other bits of the flag byte do not matter
  units[0].flags90 = 0x85;
  PutWorld(units, 30.0f);  // the machine as near as unit 7: the unit stays
  StandIns s;
  const SearchRun run = RunSearch(s, 2, 100.0f);
  EXPECT_EQ(run.v0, kBodies + 384 * 7);
  // Four tests for eight units and the machine: unit 5 is tried at 100 and narrows the range to
  // 50, unit 6 at 50 fails on the tie, unit 7 narrows it to 30, and the machine at 30 fails on the
  // tie.
  EXPECT_EQ(run.ranges, (std::vector<float>{100.0f, 50.0f, 50.0f, 30.0f}));
  EXPECT_EQ(run.centre_ys, (std::vector<float>{35.0f, 35.0f, 35.0f, 57.0f}));  // y - height / 2
  EXPECT_EQ(GetF32(kOut), 30.0f);
  EXPECT_EQ(GetF32(kOut + 4), 0.3f);
  EXPECT_EQ(GetF32(kOut + 8), 0.03f);
  // The cone: the pitch of a1 and its yaw + K.
  EXPECT_EQ(s.Calls(game::kConeTest15D978)[0].windows[1], Floats({0.125f, 0.75f, 7.0f, 8.0f}));
}

TEST(NearestTarget, MachineWhenStrictlyNearerAndNeverForSide1) {
  // `tests` counts the cone tests. With the one unit always tried, a count of 1 proves that the
  // machine was skipped without being measured, not tried and refused.
  struct Case {
    const char* name;
    u32 side;
    float machine_x;
    u64 found;
    size_t tests;
  } cases[] = {
      {"machine nearer", 0, 20.0f, kMachineBody, 2},
      {"side 1 leaves the machine out", 1, 20.0f, kBodies, 1},
      {"machine outside the range", 0, 200.0f, kBodies, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Unit> units(1);
    units[0].x = 40.0f;
    // Side 3 differs from both searcher sides used here, so the unit is a valid candidate in each
    // case.
    units[0].side = 3;
    PutWorld(units, k.machine_x);
    StandIns s;
    const SearchRun run = RunSearch(s, k.side, 100.0f);
    EXPECT_EQ(run.v0, k.found);
    EXPECT_EQ(run.ranges.size(), k.tests);
    EXPECT_EQ(GetF32(kOut), k.found == kMachineBody ? 20.0f : 40.0f);
  }
}

TEST(NearestTarget, NothingFoundLeavesTheOutputs) {
  // For a searcher on side 1, unit 0 is out of range, unit 1 is on its own side and the machine is
  // left out although it stands at 5. That leaves a single cone test.
  std::vector<Unit> units(2);
  units[0].x = 500.0f;
  units[1].side = 1;
  units[1].x = 5.0f;
  PutWorld(units, 5.0f);
  {
    StandIns s;
    const SearchRun run = RunSearch(s, 1, 100.0f);
    EXPECT_EQ(run.v0, 0u);
    EXPECT_EQ(run.ranges.size(), 1u);
    // Without a find, the caller's three outputs keep their poison.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(Get32(kOut + 4 * i), 0xCDCDCDCDu);
  }
  // A unit count of 0: only the machine is tested.
  PutWorld({}, 500.0f);
  StandIns s;
  const SearchRun run = RunSearch(s, 0, 100.0f);
  EXPECT_EQ(run.v0, 0u);
  EXPECT_EQ(run.ranges.size(), 1u);
}

TEST(NearestTarget, CallersYawBroughtToAtMostK) {
  struct Case {
    // With K at 0.5 and W at 2, whole steps of W come off until the yaw is no more than K: 4.75
    // goes to 2.75, 0.75 and then -1.25, while 2.5 stops at 0.5. There is no lower bound, so -7
    // stays.
    float yaw, stored;
  } cases[] = {{4.75f, -1.25f}, {2.5f, 0.5f}, {0.5f, 0.5f}, {-7.0f, -7.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.yaw);
    // With no units, the machine at 10 provides the one cone test whose view is inspected.
    PutWorld({}, 10.0f);
    StandIns s;
    RunSearch(s, 0, 100.0f, k.yaw);
    EXPECT_EQ(GetF32(kView + 4), k.stored);
    ASSERT_EQ(s.Calls(game::kConeTest15D978).size(), 1u);
    EXPECT_EQ(s.Calls(game::kConeTest15D978)[0].windows[1],
              Floats({0.125f, k.yaw + 0.5f, 7.0f, 8.0f}));  // from the entry yaw
  }
}

// ---- target assessment ----

constexpr u32 kRec = 0x00640000, kBody = 0x00641000, kBounds = 0x00642000, kFound = 0x00643000;

// What the scripted search writes through its three output addresses, in the order a3, t0, t1.
struct Sight {
  float d, p, y;
};

// Runs one assessment and returns both result words. An empty sight makes the search find nothing;
// `distance` and `bearing` matter only then, as the found path takes its figures from the search.
// A count of 0 or less stands for no bounds.
GuestResult RunAssess(StandIns& s, std::optional<Sight> sight, i32 count, float distance = 0, float bearing = 0) {
  GuestTable table;
  AddGameRow(table, game::kAimEvaluation);
  AddGameRow(table, game::kVectorSub);
  table.Register();
  s.Add(game::kSearch, [sight](Context& c) {
    if (!sight) {
      c.gpr[lifted::kV0] = 0;
      return;
    }
    PutF32(static_cast<u32>(c.gpr[lifted::kA3]), sight->d);
    PutF32(static_cast<u32>(c.gpr[lifted::kT0]), sight->p);
    PutF32(static_cast<u32>(c.gpr[lifted::kT1]), sight->y);
    c.gpr[lifted::kV0] = kFound;
  });
  s.Add(game::kDistance, StandIns::ReturnsFloat(distance));
  s.Add(game::kAtan2, StandIns::ReturnsFloat(bearing));
  s.Add(game::kAngleSum, PlainSum());
  s.Add(game::kDifference, PlainDifference());
  PutF32(0x0043dee4, 0.25f);   // pitch tolerance
  PutF32(0x0043dee8, 0.75f);   // yaw tolerance
  PutF32(0x0043deec, 0.125f);  // added to the bearing
  // Steps are the scale times the angle divided by 2.5, so with 10 here an angle of 0.5 gives 2
  // steps.
  PutF32(0x0043def0, 10.0f);   // step scale
  Poison(kRec, 384);
  Poison(kBody, 384);
  Put64(kRec + 112, 0x00200000'87654321ull);  // side 2
  // Seen from the body at (10, 20) in x and z, the goal lies 3 and 4 away, so swapped arguments to
  // the arc tangent would be noticed.
  PutVec(kRec + 272, 13.0f, -5.0f, 24.0f, 0.0f);
  PutVec(kBody + 16, 10.0f, 7.0f, 20.0f, 1.0f);
  PutVec(kBody + 32, 0.5f, 0.125f, 0.0f, 0.0f);
  PutF32(kBounds, 50.0f);
  PutF32(kBounds + 4, 150.0f);
  MemorySnapshot snapshot({{kRec, 384}, {kBody, 384}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRec, kBody, kBounds, Arg32(static_cast<u32>(count))});
  const GuestResult r = CallGuest(ctx, game::kAimEvaluation, Returns::kWordPair);
  // The record may change only in the found word at +368 and the three bytes from +372; the body
  // not at all.
  EXPECT_EQ(snapshot.ChangesOutside({{kRec + 368, 4}, {kRec + 372, 3}}), "");
  return r;
}

TEST(TargetAssessment, FoundTargetGivesBandAndSteps) {
  // The band is the index of the first bound not below the distance, or the count when all are
  // exceeded: with bounds of 50 and 150, a distance of 50 gives 0, 100 gives 1 and 150.5 gives 2.
  struct Case {
    const char* name;
    Sight sight;
    i32 count;
    u8 band;
    i32 vertical, sideways;
  } cases[] = {
      {"bound equal to the distance", {50.0f, 0.5f, -0.75f}, 2, 0, 2, -3},
      {"beyond every bound", {150.5f, 0.0f, 0.25f}, 2, 2, 0, 1},
      {"between", {100.0f, -0.25f, 0.0f}, 2, 1, -1, 0},
      {"no bounds", {10.0f, 0.0f, 0.0f}, 0, 0, 0, 0},
      {"negative count", {10.0f, 0.0f, 0.0f}, -3, 0, 0, 0},
      {"-0.9 truncates to 0", {10.0f, 0.0f, -0.225f}, 2, 0, 0, 0},
      {"130 keeps its low byte", {10.0f, 0.0f, 32.5f}, 2, 0, 0, 130},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    const GuestResult r = RunAssess(s, k.sight, k.count);
    EXPECT_EQ(Get32(kRec + 368), kFound);
    EXPECT_EQ(Get8(kRec + 372), k.band);
    // The registers return the whole step counts while the record keeps one byte of each: 130
    // comes back as 130 but is stored as 0x82.
    EXPECT_EQ(static_cast<i32>(r.v0), k.vertical);
    EXPECT_EQ(static_cast<i32>(r.v1), k.sideways);
    EXPECT_EQ(Get8(kRec + 374), static_cast<u8>(k.vertical));
    EXPECT_EQ(Get8(kRec + 373), static_cast<u8>(k.sideways));
    ASSERT_TRUE(CallsAre(s, {game::kSearch}));
    const auto& search = s.Calls(game::kSearch)[0];
    EXPECT_EQ(search.Arg(0), kBody + 16);
    EXPECT_EQ(search.Arg(1), kBody + 32);
    EXPECT_EQ(search.Arg(2), 2u);
    // The search range is 300 whatever the bounds are, even when the count is 0 or negative.
    EXPECT_EQ(Float(search.fpr[0]), 300.0f);
    EXPECT_EQ(Float(search.fpr[1]), 0.25f);
    EXPECT_EQ(Float(search.fpr[2]), 0.75f);
    const u64 slots[] = {search.Arg(3), search.Arg(4), search.Arg(5)};
    // The three output slots must not overlap in use: if two shared an address, the later write
    // would destroy the distance or an angle.
    EXPECT_TRUE(slots[0] != slots[1] && slots[1] != slots[2] && slots[0] != slots[2]);
    for (u64 slot : slots) {
      EXPECT_TRUE(slot >= search.Sp() && slot + 4 <= kTestSp) << std::hex << slot;  // in the routine's frame
    }
  }
}

TEST(TargetAssessment, NothingInSightMeasuresTheGoalPoint) {
  StandIns s;
  // bearing 1.0 + 0.125, minus the body's yaw 0.125: y = 1.0, sideways step 10 x 1 / 2.5 = 4.
  const GuestResult r = RunAssess(s, std::nullopt, 2, 100.0f, 1.0f);
  EXPECT_EQ(Get32(kRec + 368), 0u);
  // A distance of 100 lies between the bounds 50 and 150, so the goal point gets band 1 just as a
  // found target would.
  EXPECT_EQ(Get8(kRec + 372), 1);
  EXPECT_EQ(Get8(kRec + 373), 4);
  // The goal point yields no vertical step, although the goal's height differs from the body's.
  EXPECT_EQ(Get8(kRec + 374), 0);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(r.v1, 4u);
  ASSERT_TRUE(CallsAre(s, {game::kSearch, game::kDistance, game::kAtan2, game::kAngleSum, game::kDifference}));
  EXPECT_EQ(s.Calls(game::kDistance)[0].Arg(0), kBody + 16);
  EXPECT_EQ(s.Calls(game::kDistance)[0].Arg(1), kRec + 272);
  EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[0]), 3.0f);  // goal - position, x
  EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[1]), 4.0f);  // z
  EXPECT_EQ(Float(s.Calls(game::kAngleSum)[0].fpr[0]), 1.0f);
  EXPECT_EQ(Float(s.Calls(game::kAngleSum)[0].fpr[1]), 0.125f);
  // The sum of bearing and offset goes in first and the body's yaw second; the other order would
  // turn the step's sign.
  EXPECT_EQ(Float(s.Calls(game::kDifference)[0].fpr[0]), 1.125f);
  EXPECT_EQ(Float(s.Calls(game::kDifference)[0].fpr[1]), 0.125f);
}

}  // namespace
