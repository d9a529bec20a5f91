// Tests of the hovering gunship's arena bounds of mission 18 and its fire helper
// (generated/guest/lifted_006/0017af30.cpp). The arena cases are worked by hand from the box
// table; the fire helper's pitch quotient 4/13 is the single float below it (division rounded
// toward zero), 0x3E9D89D8, worked out with exact fractions.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_006/0017af30_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace gunship_kit;

struct Xyz {
  float x, y, z;
};

// The box follows from x on entry: above 150 is A, below -200 is B, and the rest, both limits
// included, is C. Each coordinate is then pulled to the nearest side, and v0 is 1 if one of them
// moved. For example (151, -90, -200) takes box A and ends at (160, -85, -125).
TEST(GunshipArena, BoxChosenOnceByEntryXSidesInOrder) {
  // Game data: box A x 160..300, z up to 50; box B x -400..-250, z up to 60; box C z up to
  // c_max_z (300 unless a case says otherwise).
  struct Case {
    const char* what;
    i32 mission;
    Xyz in, out;
    u32 v0;
    // Only the case with an upper limit of 150 sets this. There z = 0 is first raised to 200 and
    // then lowered to 150; with the sides tested in the other order it would end at 200.
    float c_max_z = 300;
  };
  // The case lying exactly on its sides expects v0 = 0, so a coordinate equal to a side does not
  // count as moved.
  const Case cases[] = {
      {"other mission", 17, {1000, 1000, 1000}, {1000, 1000, 1000}, 0},
      {"box A inside", 18, {200, 0, 0}, {200, 0, 0}, 0},
      {"box A all sides high", 18, {400, 40, 90}, {300, 29, 50}, 1},
      {"box A x low, y and z low", 18, {151, -90, -200}, {160, -85, -125}, 1},
      {"box B", 18, {-500, 30, 61}, {-400, 29, 60}, 1},
      {"box B upper x moves x out of its band", 18, {-201, 0, 0}, {-250, 0, 0}, 1},
      {"x = 150 is box C", 18, {150, 0, 250}, {-10, 0, 250}, 1},
      {"x = -200 is box C", 18, {-200, 0, 250}, {-78, 0, 250}, 1},
      {"box C inside, sides equal", 18, {-78, -100, 200}, {-78, -100, 200}, 0},
      {"box C y high, z below 200 then above 150", 18, {-50, 37, 0}, {-50, 36, 150}, 1, 150},
      {"box C z high", 18, {-50, 0, 301}, {-50, 0, 300}, 1},
      {"box C y low", 18, {-10, -101, 250}, {-10, -100, 250}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    AddGameRow(table, game::kGunshipArena);
    table.Register();
    Put32(game::kMissionNumber, static_cast<u32>(k.mission));
    // Only these seven sides are read from game data; the other sides show up just as expected
    // results in the cases.
    const float data[] = {160, 300, 50, -400, -250, 60, k.c_max_z};
    for (u32 i = 0; i < 7; ++i) PutF32(0x0043EDAC + 4 * i, data[i]);
    // Fills the body before the position is written, so that a read of a wrong field gives a value
    // unlike the expected ones.
    Poison(kBody, 384, 0xEE);
    PutF32(kBody + 16, k.in.x);
    PutF32(kBody + 20, k.in.y);
    PutF32(kBody + 24, k.in.z);
    MemorySnapshot snap({{kBody, 384}, {game::kUnitRecords, 384}, {0x0043EDAC, 28}});
    StandIns s;
    s.Strict({game::kGunshipArena});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, game::kGunshipArena, kCaller, Returns::kWord);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.v0);
    EXPECT_EQ(GetF32(kBody + 16), k.out.x);
    EXPECT_EQ(GetF32(kBody + 20), k.out.y);
    EXPECT_EQ(GetF32(kBody + 24), k.out.z);
    // Only x, y and z may change; the word after them, the unit record and the box table must stay
    // as they were.
    EXPECT_EQ(snap.ChangesOutside({{kBody + 16, 12}}), "");
    EXPECT_TRUE(s.Order().empty());
  }
}

// The aim: the real vector subtract; stand-ins give the angles. V = (3, 4, 12): dist 13.
TEST(GunshipFireHelper, AimPitchClampAndTurns) {
  struct Case {
    const char* what;
    Xyz target;
    // Kept as raw bits so that the NaN case can be passed in and compared exactly.
    u32 arcsin;        // what the arc sine returns
    // The offset (4, 6, 15) - (1, 2, 3) = (3, 4, 12) has length 13, giving 4/13. With both points
    // equal, 0 / 0 must give the largest finite float, 0x7F7FFFFF, and not a NaN.
    u32 quotient;      // the arc sine's argument
    u32 pitch_after;   // aim_pitch
  };
  const u32 nan = 0x7FC00000;
  const Case cases[] = {
      {"inside", {4, 6, 15}, Bits(0.25f), 0x3E9D89D8, Bits(0.25f)},
      {"below the low limit", {4, 6, 15}, Bits(-0.75f), 0x3E9D89D8, Bits(-0.5f)},
      {"above the high limit", {4, 6, 15}, Bits(0.875f), 0x3E9D89D8, Bits(0.625f)},
      {"NaN passes both", {4, 6, 15}, nan, 0x3E9D89D8, nan},
      {"target on the body: 0 / 0", {1, 2, 3}, Bits(0.0f), 0x7F7FFFFF, Bits(0.0f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    AddGameRow(table, game::kGunshipFire);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    // The fire helper reads its own constants: the yaw offset, the low and high pitch limits, and
    // the turn rate.
    PutF32(0x0043EDE8, 0.25f);
    PutF32(0x0043EDEC, -0.5f);
    PutF32(0x0043EDF0, 0.625f);
    PutF32(0x0043EDF4, 0.125f);
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    // A running countdown ends the helper right after the aim, so no roll, line test or shot comes
    // into this test.
    Put32(game::kUnitRecords + 16, 5);
    PutF32(kBody + 16, 1);
    PutF32(kBody + 20, 2);
    PutF32(kBody + 24, 3);
    PutF32(kBody + 28, 1);
    PutF32(kTarget + 16, k.target.x);
    PutF32(kTarget + 20, k.target.y);
    PutF32(kTarget + 24, k.target.z);
    PutF32(kTarget + 28, 7);
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 384}, {kTarget, 384}});
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kWrap, StandIns::ReturnsFloat(-2.0f));
    s.Add(game::kArcSin, [&](Context& c) { c.fpr[0] = k.arcsin; });
    s.Add(game::kTurnTo, StandIns::Returns(0));
    // The vector subtraction is listed here and in the table because it runs for real in this
    // test.
    s.Strict({game::kGunshipFire, game::kVectorSub});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody, 0});
    CallGuestFrom(ctx, game::kGunshipFire, kCaller);
    ASSERT_TRUE(CallsAre(s, {game::kAtan2, game::kWrap, game::kArcSin, game::kTurnTo, game::kTurnTo}));
    // Only the case with the target on the body has x = 1; there both arc tangent arguments are 0.
    const bool same = k.target.x == 1;
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(same ? 0.0f : 3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(same ? 0.0f : 12.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], k.quotient);
    const auto& turns = s.Calls(game::kTurnTo);
    // Pitch is turned before yaw, both at the same rate, and pitch uses the value after clamping.
    EXPECT_EQ(turns[0].Arg(0), kBody + 32);
    EXPECT_EQ(turns[0].fpr[0], k.pitch_after);
    EXPECT_EQ(turns[0].fpr[1], Bits(0.125f));
    EXPECT_EQ(turns[1].Arg(0), kBody + 36);
    EXPECT_EQ(turns[1].fpr[0], Bits(-2.0f));
    EXPECT_EQ(turns[1].fpr[1], Bits(0.125f));
    EXPECT_EQ(Get32(game::kUnitRecords + 48), Bits(-2.0f));
    EXPECT_EQ(Get32(game::kUnitRecords + 52), k.pitch_after);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 4u);
    // The lowered countdown is also what v0 holds on this early return.
    EXPECT_EQ(ctx.gpr[lifted::kV0], 4u);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4}, {game::kUnitRecords + 48, 8}}), "");
  }
}

TEST(GunshipFireHelper, CountdownChanceLineAndShot) {
  struct Case {
    const char* what;
    // Signed, as a negative countdown must act like 0: it goes on to the roll and is left at -4
    // instead of being lowered further.
    i32 countdown;
    u32 centre, chance, blocked;
    // The calls expected after the aim. A countdown of 1 drops to 0 but still ends the call there,
    // so the roll has to wait for the next one.
    std::vector<u32> after_aim;
    u32 countdown_after;
    // v0 comes from whichever step ended the helper: the countdown, the failed roll's 0, the line
    // test's 3 or the shot's 9.
    u64 v0;
  };
  // clang-format off
  const Case cases[] = {
      {"counting down from 1", 1, 0, 1, 0, {}, 0, 0},
      {"failed roll", 0, 0, 0, 0, {game::kChance}, 0, 0},
      {"blocked line", 0, 1, 1, 3, {game::kChance, game::kLineBlocked}, 0, 3},
      {"shot, target object left to the fire routine", 0, 0, 1, 0, {game::kChance, game::kLineBlocked, game::kUnitFire},
       0, 9},
      {"negative countdown, shot at the centre", -4, 1, 1, 0, {game::kChance, game::kLineBlocked, game::kUnitFire},
       static_cast<u32>(-4), 9},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    AddGameRow(table, game::kGunshipFire);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.countdown));
    StandIns s;
    // Writes no vector, which does no harm here because the angles are scripted and the vector's
    // contents are not checked.
    s.Add(game::kVectorSub);
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kWrap, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(0.0f));
    s.Add(game::kTurnTo, StandIns::Returns(0));
    s.Add(game::kChance, StandIns::Returns(k.chance));
    s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
    s.Add(game::kUnitFire, StandIns::Returns(9));
    s.Strict({game::kGunshipFire});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody, k.centre});
    CallGuestFrom(ctx, game::kGunshipFire, kCaller, Returns::kWord);
    std::vector<u32> expected = {game::kVectorSub, game::kAtan2,  game::kWrap,
                                 game::kArcSin,    game::kTurnTo, game::kTurnTo};
    expected.insert(expected.end(), k.after_aim.begin(), k.after_aim.end());
    ASSERT_EQ(s.Order(), expected);
    // The aim's four calls and the two turns return to + 16 to + 56, the roll, the line test and
    // the shot to + 64, + 72 and + 80 as far as they run.
    std::vector<u32> ras;
    for (u32 o : {16u, 24u, 32u, 40u, 48u, 56u, 64u, 72u, 80u}) ras.push_back(game::kGunshipFire + o);
    // Keeps the six addresses of the aim and turns plus one for each later call that the case
    // expects.
    ras.resize(6 + k.after_aim.size());
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.countdown_after);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.v0);
    const RecordedCall& sub = s.Calls(game::kVectorSub)[0];
    EXPECT_EQ(sub.Arg(0), sub.Sp() + 16);  // the vector lies in the helper's own frame
    EXPECT_EQ(sub.Arg(1), kTarget + 16);
    EXPECT_EQ(sub.Arg(2), kBody + 16);
    for (u32 a : {game::kChance, game::kLineBlocked, game::kUnitFire}) {
      // Cases that stop early have no such call, and indexing an empty list would be invalid.
      if (s.Calls(a).empty()) continue;
      EXPECT_EQ(s.Calls(a)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(s.Calls(a)[0].Arg(1), kBody);
    }
    if (!s.Calls(game::kChance).empty()) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), 0u);
    }
    if (!s.Calls(game::kUnitFire).empty()) {
      EXPECT_EQ(s.Calls(game::kUnitFire)[0].Arg(2), 0u);
      // With centre set, the target object is passed on as the fourth argument; otherwise the
      // helper passes 0.
      EXPECT_EQ(s.Calls(game::kUnitFire)[0].Arg(3), k.centre != 0 ? kTarget : 0u);
    }
  }
}

}  // namespace
