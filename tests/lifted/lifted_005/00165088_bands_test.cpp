// Tests of the kinds that fire by distance band (generated/guest/lifted_005/00165088.cpp): the
// two-mount unit, the sentry, the mounted-weapon unit and the band-keeping unit.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

constexpr u32 kTwoInit = 0x00165460;
constexpr u32 kMountedInit = 0x00166828;
constexpr u32 kBandInit = 0x00166B50;

// ---- two-mount unit ----

TEST(TwoMountInit, DecisionRoutineBySelectorAndModeFiveMountState) {
  // An expected 0x00ABCDEF in decision or 0xEE in admitted is the value seeded before the run, so
  // it means the routine left that field alone.
  struct Case {
    const char* name;
    u8 k, model;
    i32 mode;
    u32 decision;  // +356 after
    u8 admitted;   // +11 after
    bool cleared;  // mount state cleared and part masks set
  };
  // Selector 0 installs 0x001656D8 and leaves +11 alone. Selector 1 installs 0x00165780 and writes
  // +11 from the model: 1 for models 0 and 1, 0 for model 2. Selector 2 touches neither. Two of
  // the mode 5 rows use selectors 1 and 2, to show that mode 5 clears the mount state for selector
  // 0 alone.
  const std::vector<Case> cases = {
      {"first variant", 0, 3, 0, 0x001656D8, 0xEE, false},
      {"first variant in mode 5", 0, 3, 5, 0x001656D8, 0xEE, true},
      {"second variant, model 0", 1, 0, 5, 0x00165780, 1, false},
      {"second variant, model 1", 1, 1, 0, 0x00165780, 1, false},
      {"second variant, model 2", 1, 2, 0, 0x00165780, 0, false},
      {"selector 2", 2, 0, 5, 0x00ABCDEF, 0xEE, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kTwoInit});
    StandIns s;
    AddAll(s, {game::kSetState, game::kPartMask});
    LayUnit();
    Put8(kParams + 43, k.k);
    Put8(kUnit + 6, k.model);
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    Put32(kUnit + 356, 0x00ABCDEF);
    Put8(kUnit + 11, 0xEE);
    // The nonzero fill covers +12 to +27, so both the cleared bytes and the four that must survive
    // between them can be told apart.
    for (u32 o = 12; o < 28; ++o) Put8(kUnit + o, 0x5A);
    // Must come after all the seeding above, or the test's own writes would count as changes made
    // by the routine.
    MemorySnapshot snap({{kUnit, 384}});
    RunUnit(kTwoInit);
    ASSERT_EQ(s.Calls(game::kSetState).size(), 1u);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kTwoMountState);
    EXPECT_EQ(Get8(kUnit + 91), 8u);
    EXPECT_EQ(Get32(kUnit + 356), k.decision);
    EXPECT_EQ(Get8(kUnit + 11), k.admitted);
    if (k.cleared) {
      for (u32 o = 12; o < 28; ++o) {
        // The clear has a gap: +12 to +15 and +20 to +27 become 0, while +16 to +19 must still
        // hold 0x5A.
        EXPECT_EQ(Get8(kUnit + o), o >= 16 && o < 20 ? 0x5Au : 0u) << o;
      }
      ASSERT_EQ(s.Calls(game::kPartMask).size(), 2u);
      EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(0), kBody);
      EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(1), 4u);
      EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(2), 3u);
      EXPECT_EQ(s.Calls(game::kPartMask)[1].Arg(1), 6u);
      EXPECT_EQ(s.Calls(game::kPartMask)[1].Arg(2), 5u);
      // A MIPS call returns 8 bytes past itself because of the delay slot, so these are calls at
      // +8, +16 and +24. The state change comes first and the two part masks follow.
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{kTwoInit + 16, kTwoInit + 24, kTwoInit + 32}));
      // +11 is not in the allowed list, so on this path a write to it fails the test even though
      // the value check above expects 0xEE.
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 12, 4}, {kUnit + 20, 8}, {kUnit + 91, 1}, {kUnit + 356, 4}}), "");
    } else {
      EXPECT_TRUE(s.Calls(game::kPartMask).empty());
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{kTwoInit + 16}));
      // The mount bytes from +12 on are not in this list, so a clear outside the selector 0, mode
      // 5 case shows up here.
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 11, 1}, {kUnit + 91, 1}, {kUnit + 356, 4}}), "");
    }
  }
}

// The admission check is made in mode 37 only. A nonzero answer stores 0x00178A20 in +356 before
// the decision call, so the new routine already runs in the same frame. A zero answer keeps the
// routine that was there.
TEST(TwoMountState, ModeThirtySevenAdmissionReplacesTheDecisionRoutine) {
  struct Case {
    i32 mode;
    u64 admitted;
    u32 decision;  // the routine called and kept in +356
  };
  const std::vector<Case> cases = {{37, 1, 0x00178A20}, {37, 0, 0x001656D8}, {36, 1, 0x001656D8}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << k.mode << " admitted " << k.admitted);
    Rows rows({game::kTwoMountState});
    StandIns s;
    s.Add(game::kAdmit, StandIns::Returns(k.admitted));
    AddAll(s, {game::kMode37Decision, game::kTwoMountDecisionA, game::kSharedUpdate, game::kTwoMountMounts});
    LayUnit();
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    Put32(kUnit + 356, 0x001656D8);
    Put64(kUnit + 112, u64{1} << 51);
    RunUnit(game::kTwoMountState);
    if (k.mode == 37) {
      ASSERT_TRUE(CallsAre(s, {game::kAdmit, k.decision, game::kSharedUpdate, game::kTwoMountMounts}));
      EXPECT_EQ(s.Calls(game::kAdmit)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kAdmit)[0].Arg(1), kBody);
    } else {
      EXPECT_TRUE(CallsAre(s, {k.decision, game::kSharedUpdate, game::kTwoMountMounts}));
    }
    EXPECT_EQ(Get32(kUnit + 356), k.decision);
  }
}

TEST(TwoMountState, NoDecisionRoutineRunsOnlyTheUpdateAndTheMounts) {
  Rows rows({game::kTwoMountState});
  StandIns s;
  AddAll(s, {game::kSharedUpdate, game::kTwoMountMounts});
  LayUnit();
  Put64(kUnit + 112, u64{1} << 51);
  RunUnit(game::kTwoMountState);
  EXPECT_TRUE(CallsAre(s, {game::kSharedUpdate, game::kTwoMountMounts}));
}

TEST(TwoMountDecision, AimTablesBandFireThenTheTableRoutine) {
  // Both decision routines go through the same checks. The one difference expected between them is
  // the table address they hand to the chooser.
  for (const auto& [routine, tables] :
       {std::pair{game::kTwoMountDecisionA, 0x003CA8F0u}, std::pair{game::kTwoMountDecisionB, 0x003CA970u}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << routine);
    Rows rows({routine});
    StandIns s;
    s.Add(game::kLookAhead, FillsAim({.yaw = 0.5f, .pitch = -0.5f, .flat = 10.0f, .sight = 1}));
    // The aim record belongs to the running routine, so its 88 bytes are copied when the chooser
    // is called. Reading them after the run could show memory that has been reused.
    s.Capture(game::kChoose, {StandIns::AtRegister(lifted::kA3, 88)});
    AddAll(s, {game::kChoose, game::kTwoMountBand, game::kTwoMountFire, game::kAction});
    LayUnit();
    Put16(kUnit + 124, 0xFFFF);
    Put32(kUnit + 304, kOther);
    // A value that differs from +304, which proves that the assigned target is copied into +368.
    Put32(kUnit + 368, 0x1234);
    RunUnit(routine);
    ASSERT_TRUE(
        CallsAre(s, {game::kLookAhead, game::kChoose, game::kTwoMountBand, game::kTwoMountFire, game::kAction}));
    EXPECT_EQ(Get16(kUnit + 124), 0u);
    EXPECT_EQ(Get32(kUnit + 368), kOther);
    const RecordedCall& aim = s.Calls(game::kLookAhead)[0];
    const u32 rec = static_cast<u32>(aim.Arg(1));
    EXPECT_EQ(aim.Arg(0), kUnit);
    EXPECT_EQ(aim.Arg(2), kOther);
    const RecordedCall& choose = s.Calls(game::kChoose)[0];
    EXPECT_EQ(choose.Arg(1), tables);
    EXPECT_EQ(choose.Arg(2), 4u);
    EXPECT_EQ(choose.Arg(3), rec);
    const std::vector<u8>& w = choose.windows[0];
    // Bytes 68 to 87 of the record must hold 1.0f, which is 0x3F800000 stored low byte first,
    // followed by sixteen zero bytes. The look-ahead call does not account for them here, so the
    // check covers what the routine prepares itself.
    EXPECT_EQ(std::vector<u8>(w.begin() + 68, w.begin() + 88),
              (std::vector<u8>{0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The band, fire and table steps must all get the same record the look-ahead filled. A copy or
    // a second record would break the chain from aim to shot.
    for (u32 a : {game::kTwoMountBand, game::kTwoMountFire, game::kAction}) {
      EXPECT_EQ(s.Calls(a)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(a)[0].Arg(1), kBody);
      EXPECT_EQ(s.Calls(a)[0].Arg(2), rec);
    }
  }
}

// The record arrives as the third argument and leaves as the fourth, because the address of the
// limits and their count, 3, are put in before it.
TEST(TwoMountBand, TailCallsTheBandIndexWithTheThreeLimits) {
  Rows rows({game::kTwoMountBand});
  StandIns s;
  s.Add(game::kBand);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody, 0x01001000});
  CallGuest(ctx, game::kTwoMountBand);
  ASSERT_EQ(s.Calls(game::kBand).size(), 1u);
  const RecordedCall& b = s.Calls(game::kBand)[0];
  EXPECT_EQ(b.Arg(0), kUnit);
  EXPECT_EQ(b.Arg(1), 0x003CA9F0u);
  EXPECT_EQ(b.Arg(2), 3u);
  EXPECT_EQ(b.Arg(3), 0x01001000u);
  // The band index sees the test's own return address, so the routine jumped to it instead of
  // calling it, and its result goes straight back to the caller.
  EXPECT_EQ(b.Ra(), kReturnSentinel);
}

// Windows: band 1 yaw (-1, 1) pitch (-0.5, 0.5); band 2 yaw (-2, 2) pitch (-0.25, 0.25).
TEST(TwoMountFire, RollsInsideTheBandWindowWithASight) {
  // The expected roll index is the band less one: band 1 rolls index 0 and band 2 rolls index 1.
  // Other bands do not roll, even with the aim at the centre and a sight.
  struct Case {
    const char* name;
    i8 band;
    float yaw, pitch;
    u32 sight;
    int roll;  // chance index rolled, -1 none
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"band 1 inside", 1, 0.9f, 0.4f, 1, 0},    {"band 2 inside", 2, 1.9f, 0.2f, 1, 1},
      {"band 1 yaw at upper", 1, 1.0f, 0, 1, -1}, {"band 1 yaw at lower", 1, -1.0f, 0, 1, -1},
      {"band 1 pitch at upper", 1, 0, 0.5f, 1, -1}, {"band 1 pitch at lower", 1, 0, -0.5f, 1, -1},
      {"band 2 yaw 1.5 is inside", 2, 1.5f, 0, 1, 1}, {"band 2 pitch at upper", 2, 0, 0.25f, 1, -1},
      {"no sight", 1, 0, 0, 0, -1},             {"band 0", 0, 0, 0, 1, -1},
      {"band 3", 3, 0, 0, 1, -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    // Each row runs with a failing and a succeeding roll, so the tests separate whether a roll is
    // made from what its result does to the word.
    for (u64 success : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << k.name << " roll result " << success);
      Rows rows({game::kTwoMountFire});
      StandIns s;
      s.Add(game::kChance, StandIns::Returns(success));
      // Each band has four floats in the order yaw upper, yaw lower, pitch upper, pitch lower,
      // with band 1 first. A yaw of 1.5 is outside band 1's limit of 1 but inside band 2's limit
      // of 2.
      PutVec(0x0043E260, {1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -2.0f, 0.25f, -0.25f});
      LayUnit();
      Put8(kUnit + 9, static_cast<u8>(k.band));
      // Bit 0 is set beforehand to show that the fire bit is added and not stored over the word: a
      // successful roll gives 0x0001 | 0x8000 = 0x8001.
      Put16(kUnit + 124, 0x0001);
      const u32 rec = 0x01001000;
      PutF32(rec + 48, k.yaw);
      PutF32(rec + 44, k.pitch);
      Put32(rec + 60, k.sight);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kUnit, kBody, rec});
      CallGuest(ctx, game::kTwoMountFire);
      if (k.roll < 0) {
        // Outside the window, on its edge or without a sight, the chance routine must not be
        // called at all. Checking the word alone would not tell this apart from a failed roll.
        EXPECT_TRUE(s.Order().empty());
        EXPECT_EQ(Get16(kUnit + 124), 1u);
        continue;
      }
      ASSERT_EQ(s.Calls(game::kChance).size(), 1u);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), static_cast<u64>(k.roll));
      EXPECT_EQ(Get16(kUnit + 124), success ? 0x8001u : 0x0001u);
    }
  }
}

TEST(TwoMountMounts, TwoEntriesFromTheTemplateFiredInBandOne) {
  struct Case {
    i32 mode;
    i8 band;
  };
  // The pairs cross two separate choices: the mode decides the leading bytes of the entries, and
  // the band decides the fire argument.
  for (const Case& k : std::vector<Case>{{0, 1}, {0, 2}, {5, 1}, {5, 0}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << k.mode << " band " << int{k.band});
    Rows rows({game::kTwoMountMounts});
    StandIns s;
    s.Add(game::kMountWalk);
    // The two 16-byte entries are built in the routine's frame, so they have to be captured during
    // the call.
    s.Capture(game::kMountWalk, {StandIns::AtRegister(lifted::kA2, 32)});
    // Every template byte is different, so each byte of an entry can be traced to its source. The
    // second entry starts at template byte 16, which holds 0xB0.
    for (u32 i = 0; i < 32; ++i) Put8(0x00433D70 + i, static_cast<u8>(0xA0 + i));
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    LayUnit();
    Put8(kUnit + 9, static_cast<u8>(k.band));
    RunUnit(game::kTwoMountMounts);
    ASSERT_EQ(s.Calls(game::kMountWalk).size(), 1u);
    const RecordedCall& m = s.Calls(game::kMountWalk)[0];
    EXPECT_EQ(m.Arg(0), kUnit);
    EXPECT_EQ(m.Arg(1), kBody);
    EXPECT_EQ(m.Arg(3), 2u);
    // Only band 1 passes 1. Bands 0 and 2 still make the walk, but with 0.
    EXPECT_EQ(m.Arg(4), k.band == 1 ? 1u : 0u);
    EXPECT_EQ(m.Arg(2), m.Sp()) << "entries at the routine's frame +0";
    const std::vector<u8>& e = m.windows[0];
    // Mode 5 keeps the template's leading bytes. In mode 0 the first two bytes are replaced, by 4
    // and 2 in the first entry and by 3 and 2 in the second, and the next two still come from the
    // template.
    const std::vector<u8> lead0 = k.mode == 5 ? std::vector<u8>{0xA0, 0xA1, 0xA2, 0xA3}
                                              : std::vector<u8>{4, 2, 0xA2, 0xA3};
    const std::vector<u8> lead1 = k.mode == 5 ? std::vector<u8>{0xB0, 0xB1, 0xB2, 0xB3}
                                              : std::vector<u8>{3, 2, 0xB2, 0xB3};
    EXPECT_EQ(std::vector<u8>(e.begin(), e.begin() + 4), lead0);
    EXPECT_EQ(std::vector<u8>(e.begin() + 16, e.begin() + 20), lead1);
    // Guest words are stored low byte first, so the captured bytes are joined in that order.
    auto word = [&](u32 at) { return static_cast<u32>(e[at] | e[at + 1] << 8 | e[at + 2] << 16 | e[at + 3] << 24); };
    // Each entry points at two bytes and one word of the unit. Together they are +12 to +15 and
    // the words at +20 and +24, the same fields that the two-mount init clears in mode 5.
    EXPECT_EQ(word(4), kUnit + 12);
    EXPECT_EQ(word(8), kUnit + 13);
    EXPECT_EQ(word(12), kUnit + 20);
    EXPECT_EQ(word(20), kUnit + 14);
    EXPECT_EQ(word(24), kUnit + 15);
    EXPECT_EQ(word(28), kUnit + 24);
  }
}

// ---- sentry ----

// HI 0.5, LO -0.5; the found body at height dy, the unit at 0.
TEST(SentryKind, SearchEverySixtyFramesThenAimFireAndTableRoutine) {
  struct Case {
    const char* name;
    i16 frames;
    bool found, blocked;
    float dy;
    u8 band;       // +9 after
    u32 table;     // +248 after
    bool target_found;  // +368 = the found body (else the assigned one)
  };
  // The nearest float above 20, so that the row fails if the height limit is off by even one step.
  // Exactly 20 above or below still counts as in reach.
  const float just_over = std::nextafter(20.0f, 100.0f);
  // A search is due when the frame count divides by 60 with nothing left, which also holds for
  // -60. A found body is taken as the target only if the line is free and the height difference is
  // at most 20. Otherwise the band is 0, the table is 0x003CAA10 and the assigned target is used.
  const std::vector<Case> cases = {
      {"first frame, in reach", 0, true, false, 5.0f, 1, 0x003CAA30, true},
      {"frame 60, exactly 20 above", 60, true, false, 20.0f, 1, 0x003CAA30, true},
      {"exactly 20 below", 120, true, false, -20.0f, 1, 0x003CAA30, true},
      {"just over 20", 0, true, false, just_over, 0, 0x003CAA10, false},
      {"line blocked", 0, true, true, 0.0f, 0, 0x003CAA10, false},
      {"none found", 0, false, false, 0.0f, 0, 0x003CAA10, false},
      {"frame -60 counts", -60, true, false, 0.0f, 1, 0x003CAA30, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kSentryKind});
    StandIns s;
    s.Add(game::kSearch, StandIns::Returns(k.found ? kOther : 0));
    s.Add(game::kLineOfFire, StandIns::Returns(k.blocked ? 1 : 0));
    s.Add(game::kLookAhead, FillsAim({.yaw = 0.0f, .pitch = 0.0f}));
    s.Add(game::kChance, StandIns::Returns(1));
    // Stands for the routine that the table's word at +28 points to. Its result, 0x77, must come
    // back as the result of the sentry routine.
    s.Add(0x00300000, StandIns::Returns(0x77));
    PutF32(0x0043E2D4, 0.7f);
    PutF32(0x0043E2D8, 0.3f);
    PutF32(0x0043E2DC, 0.5f);
    PutF32(0x0043E2E0, -0.5f);
    // Only the target table gets a routine. The no-target table has none in this test, which is
    // why those rows expect a result of 0.
    Put32(0x003CAA30 + 28, 0x00300000);
    LayUnit();
    // Bit 53 set with bit 52 clear reads as 2 in the field that starts at bit 52. That is the
    // faction the search must be given.
    Put64(kUnit + 112, u64{0x0020000000000000} | u64{1} << 51);
    Put16(kUnit + 108, static_cast<u16>(k.frames));
    Put16(kUnit + 124, 0x0040);
    // The assigned target has another address than the found body, so +368 shows which of the two
    // was chosen.
    Put32(kUnit + 304, 0x01001800);
    PutF32(kBody + 20, 0.0f);
    PutF32(kOther + 20, k.dy);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kSentryKind, Returns::kWord);
    const RecordedCall& search = s.Calls(game::kSearch).at(0);
    EXPECT_EQ(search.Arg(0), kBody + 16);
    EXPECT_EQ(search.Arg(1), kBody + 32);
    EXPECT_EQ(search.Arg(2), 2u) << "the faction";
    EXPECT_EQ(search.Arg(3), kUnit + 64);
    EXPECT_EQ(search.Arg(4), 0u);
    EXPECT_EQ(search.Arg(5), 0u);
    // 0.7 and 0.3 are read from the guest constants seeded above, whereas no seeded constant holds
    // 300.
    EXPECT_EQ(search.fpr[0], Bits(300.0f));
    EXPECT_EQ(search.fpr[1], Bits(0.7f));
    EXPECT_EQ(search.fpr[2], Bits(0.3f));
    // The line is checked for each body found, including the one just over 20 high, so the height
    // test does not replace this call.
    if (k.found) {
      ASSERT_EQ(s.Calls(game::kLineOfFire).size(), 1u);
      EXPECT_EQ(s.Calls(game::kLineOfFire)[0].Arg(0), kBody);
      EXPECT_EQ(s.Calls(game::kLineOfFire)[0].Arg(1), kOther);
    }
    EXPECT_EQ(Get8(kUnit + 9), k.band);
    EXPECT_EQ(Get32(kUnit + 248), k.table);
    const u32 current = k.target_found ? kOther : 0x01001800;
    EXPECT_EQ(Get32(kUnit + 368), current);
    EXPECT_EQ(s.Calls(game::kLookAhead).at(0).Arg(2), current);
    // The word held 0x0040 before, so 0x8000 or 0 shows that the old bits were cleared before the
    // fire bit was set.
    EXPECT_EQ(Get16(kUnit + 124), k.band == 1 ? 0x8000u : 0u);
    EXPECT_EQ(s.Calls(game::kChance).size(), k.band == 1 ? 1u : 0u);
    if (k.band == 1) {
      ASSERT_EQ(s.Calls(0x00300000).size(), 1u);
      EXPECT_EQ(s.Calls(0x00300000)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(0x00300000)[0].Arg(1), s.Calls(game::kLookAhead)[0].Arg(1));
      EXPECT_EQ(r.v0, 0x77u);
    } else {
      EXPECT_EQ(r.v0, 0u) << "the no-target table has no routine here";
    }
  }
}

TEST(SentryKind, BetweenSearchesKeepsTheTargetAndInstallsAMissingTable) {
  // Both ends of the window are excluded: a yaw or pitch equal to HI or LO makes no roll. The last
  // row has no table but still aims and rolls.
  struct Case {
    const char* name;
    float yaw, pitch;
    u32 table_before;
    bool rolls;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"inside", 0.4f, -0.4f, 0x003CAA30, true},  {"yaw at HI", 0.5f, 0, 0x003CAA30, false},
      {"yaw at LO", -0.5f, 0, 0x003CAA30, false}, {"pitch at HI", 0, 0.5f, 0x003CAA30, false},
      {"pitch at LO", 0, -0.5f, 0x003CAA30, false}, {"no table yet", 0, 0, 0, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kSentryKind});
    StandIns s;
    s.Add(game::kLookAhead, FillsAim({.yaw = k.yaw, .pitch = k.pitch}));
    s.Add(game::kChance, StandIns::Returns(0));
    s.Add(0x00300000);
    PutF32(0x0043E2DC, 0.5f);
    PutF32(0x0043E2E0, -0.5f);
    Put32(0x003CAA30 + 28, 0x00300000);
    // Both tables get a routine here, so when it is not called in the last row, the cause is the
    // frame in which the table was installed and not an empty slot.
    Put32(0x003CAA10 + 28, 0x00300000);
    LayUnit();
    // 61 is not a multiple of 60, so this frame makes no search and must go on with the target
    // already in +368.
    Put16(kUnit + 108, 61);
    Put8(kUnit + 9, 1);
    Put32(kUnit + 368, kOther);
    Put32(kUnit + 248, k.table_before);
    RunUnit(game::kSentryKind);
    EXPECT_EQ(s.Calls(game::kLookAhead).at(0).Arg(2), kOther);
    EXPECT_EQ(s.Calls(game::kChance).size(), k.rolls ? 1u : 0u);
    EXPECT_EQ(Get16(kUnit + 124), 0u) << "a failed roll leaves the cleared word";
    EXPECT_EQ(Get8(kUnit + 9), 1u);
    if (k.table_before == 0) {
      EXPECT_EQ(Get32(kUnit + 248), 0x003CAA10u);
      EXPECT_TRUE(s.Calls(0x00300000).empty()) << "the table's routine runs from the next frame";
    } else {
      EXPECT_EQ(s.Calls(0x00300000).size(), 1u);
    }
  }
}

TEST(SentryInit, FactionOneAndMoveModeEight) {
  Rows rows({0x00166560});
  StandIns s;
  s.Add(game::kSetState);
  // With all bits set, the expected 0xFFDFFFFFFFFFFFFF shows that only bit 53 is cleared. Bit 52
  // stays set, which leaves faction 1.
  Put64(kUnit + 112, 0xFFFFFFFFFFFFFFFFull);
  MemorySnapshot snap({{kUnit, 384}});
  RunUnit(0x00166560);
  EXPECT_EQ(Get64(kUnit + 112), 0xFFDFFFFFFFFFFFFFull);
  EXPECT_EQ(Get8(kUnit + 91), 8u);
  EXPECT_EQ(s.Calls(game::kSetState).at(0).Arg(1), 0x001665C8u);
  EXPECT_EQ(snap.ChangesOutside({{kUnit + 91, 1}, {kUnit + 112, 8}}), "");
}

// ---- mounted-weapon unit ----

// Band 0 window yaw (-1, 1) pitch (-0.5, 0.5), band 1 window yaw (-2, 2) pitch (-0.25, 0.25).
TEST(MountedKind, TablesBandAndTheBandsFireBit) {
  // Here the bands start at 0 and the fire bits differ: band 0 rolls index 4 for 0x2000, and band
  // 1 rolls index 0 for 0x8000. Band 2 does not roll.
  struct Case {
    const char* name;
    i8 band;
    float yaw, pitch;
    int roll;   // chance index, -1 none
    u16 bit;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"band 0 inside", 0, 0.9f, 0.4f, 4, 0x2000}, {"band 1 inside", 1, 1.9f, 0.2f, 0, 0x8000},
      {"band 0 yaw at upper", 0, 1.0f, 0, -1, 0},  {"band 1 pitch at lower", 1, 0, -0.25f, -1, 0},
      {"band 1 yaw 1.5", 1, 1.5f, 0, 0, 0x8000},   {"band 0 yaw 1.5", 0, 1.5f, 0, -1, 0},
      {"band 2", 2, 0, 0, -1, 0},
  };
  // clang-format on
  std::set<u32> roll_places;  // the return addresses of the bands' chance rolls
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kMountedKind});
    StandIns s;
    s.Add(game::kLookAhead, FillsAim({.yaw = k.yaw, .pitch = k.pitch}));
    s.Add(game::kChoose);
    // The band is written during the call, as a result of it. The fire step passes only if it
    // reads +9 after the band index returns.
    s.Add(game::kBand, [band = k.band](Context&) { Put8(kUnit + 9, static_cast<u8>(band)); });
    s.Add(game::kChance, StandIns::Returns(1));
    s.Add(game::kAction);
    // The first four floats belong to band 0 and the next four to band 1, each as yaw upper, yaw
    // lower, pitch upper, pitch lower.
    PutVec(0x0043E2E4, {1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -2.0f, 0.25f, -0.25f});
    LayUnit();
    Put32(kUnit + 304, kOther);
    // These two bits are not among the expected ones, so an exact match with the case's bit also
    // proves that the word is cleared first.
    Put16(kUnit + 124, 0x0101);
    RunUnit(game::kMountedKind);
    std::vector<u32> order = {game::kLookAhead, game::kChoose, game::kBand};
    if (k.roll >= 0) order.push_back(game::kChance);
    order.push_back(game::kAction);
    ASSERT_EQ(s.Order(), order);
    const u32 rec = static_cast<u32>(s.Calls(game::kLookAhead)[0].Arg(1));
    EXPECT_EQ(s.Calls(game::kLookAhead)[0].Arg(2), kOther);
    EXPECT_EQ(Get32(kUnit + 368), kOther);
    EXPECT_EQ(Get32(kUnit + 16), 120u);
    EXPECT_EQ(s.Calls(game::kChoose)[0].Arg(1), 0x003CAA50u);
    EXPECT_EQ(s.Calls(game::kChoose)[0].Arg(2), 3u);
    EXPECT_EQ(s.Calls(game::kChoose)[0].Arg(3), rec);
    EXPECT_EQ(s.Calls(game::kBand)[0].Arg(1), 0x003CAAB0u);
    EXPECT_EQ(s.Calls(game::kBand)[0].Arg(2), 2u);
    EXPECT_EQ(s.Calls(game::kBand)[0].Arg(3), rec);
    if (k.roll >= 0) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), static_cast<u64>(k.roll));
      roll_places.insert(s.Calls(game::kChance)[0].Ra());
    }
    EXPECT_EQ(Get16(kUnit + 124), k.bit);
    EXPECT_EQ(s.Calls(game::kAction)[0].Arg(2), rec);
  }
  // Three cases roll, one in band 0 and two in band 1. Two distinct return addresses mean that
  // each band has its own call.
  EXPECT_EQ(roll_places.size(), 2u) << "band 0 and band 1 roll from calls of their own";
}

// Unlike the two-mount unit there is one entry, and its first word is the template's, unchanged:
// bytes C0 C1 C2 C3 read as 0xC3C2C1C0. The entry's pointers lead to +11, +12 and +20, which the
// mounted init clears.
TEST(MountedMount, OneEntryFromTheTemplate) {
  for (i8 band : {0, 1, 2}) {
    SCOPED_TRACE(int{band});
    Rows rows({game::kMountedMount});
    StandIns s;
    s.Add(game::kMountWalk);
    s.Capture(game::kMountWalk, {StandIns::AtRegister(lifted::kA2, 16)});
    for (u32 i = 0; i < 16; ++i) Put8(0x00433D90 + i, static_cast<u8>(0xC0 + i));
    LayUnit();
    Put8(kUnit + 9, static_cast<u8>(band));
    RunUnit(game::kMountedMount);
    const RecordedCall& m = s.Calls(game::kMountWalk).at(0);
    EXPECT_EQ(m.Arg(3), 1u);
    EXPECT_EQ(m.Arg(4), band == 1 ? 1u : 0u);
    const std::vector<u8>& e = m.windows[0];
    auto word = [&](u32 at) { return static_cast<u32>(e[at] | e[at + 1] << 8 | e[at + 2] << 16 | e[at + 3] << 24); };
    EXPECT_EQ(word(0), 0xC3C2C1C0u);
    EXPECT_EQ(word(4), kUnit + 11);
    EXPECT_EQ(word(8), kUnit + 12);
    EXPECT_EQ(word(12), kUnit + 20);
  }
}

TEST(MountedInit, ClearsTheMountStateAndSetsTheHold) {
  Rows rows({kMountedInit});
  StandIns s;
  AddAll(s, {game::kSetState, game::kPartMask});
  LayUnit();
  // The fill is wider than the fields being cleared, so that the snapshot catches a clear that
  // runs into their neighbours.
  for (u32 o = 8; o < 28; ++o) Put8(kUnit + o, 0x5A);
  MemorySnapshot snap({{kUnit, 384}});
  RunUnit(kMountedInit);
  ASSERT_TRUE(CallsAre(s, {game::kSetState, game::kPartMask}));
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x00166890u);
  EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(0), kBody);
  EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(1), 4u);
  EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(2), 3u);
  EXPECT_EQ(Get8(kUnit + 11), 0u);
  EXPECT_EQ(Get8(kUnit + 12), 0u);
  EXPECT_EQ(Get32(kUnit + 20), 0u);
  EXPECT_EQ(Get8(kUnit + 91), 8u);
  EXPECT_EQ(Get8(kUnit + 252), 120u);
  EXPECT_EQ(snap.ChangesOutside({{kUnit + 11, 2}, {kUnit + 20, 4}, {kUnit + 91, 1}, {kUnit + 252, 1}}), "");
}

// ---- band-keeping unit ----

TEST(BandInit, FactionBodyFlagAndModeNineteen) {
  // Mode 19 makes an extra hand-over call before the state change and installs another state
  // routine. Mode 18 shows the ordinary path.
  for (i32 mode : {19, 18}) {
    SCOPED_TRACE(mode);
    Rows rows({kBandInit});
    StandIns s;
    AddAll(s, {game::kSetState, game::kHandOver});
    LayUnit();
    Put32(game::kMissionNumber, static_cast<u32>(mode));
    // From all ones, 0xFF9FFFFFFFFFFFFF means that bits 53 and 54 are cleared and the rest kept,
    // so the field from bit 52 reads 1.
    Put64(kUnit + 112, 0xFFFFFFFFFFFFFFFFull);
    // Only the top bit is set, so 0x8001 afterwards shows that bit 0 is added without losing the
    // other flags.
    Put16(kBody + 140, 0x8000);
    RunUnit(kBandInit);
    EXPECT_EQ(Get64(kUnit + 112), 0xFF9FFFFFFFFFFFFFull);
    EXPECT_EQ(Get16(kBody + 140), 0x8001u);
    if (mode == 19) {
      ASSERT_TRUE(CallsAre(s, {game::kHandOver, game::kSetState}));
      EXPECT_EQ(s.Calls(game::kHandOver)[0].Arg(0), kUnit);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kSetState}));
    }
    const RecordedCall& st = s.Calls(game::kSetState)[0];
    EXPECT_EQ(st.Arg(0), kUnit);
    EXPECT_EQ(st.Arg(1), mode == 19 ? 0x0017C160u : 0x00166C10u);
    EXPECT_EQ(st.Ra(), kReturnSentinel) << "a tail call";
  }
}

TEST(BandKind, IdleUntilARandomMultipleOfSixty) {
  for (u32 r : {0u, 60u, 61u, 0x7FFFFFC4u /* 2147483588 = 60 * 35791393 */, 59u}) {
    SCOPED_TRACE(r);
    Rows rows({game::kBandKind});
    StandIns s;
    s.Add(game::kRandom, StandIns::Returns(r));
    LayUnit();
    // 0 in +110 is the idle state. While it lasts the routine draws a random number and does
    // nothing else.
    Put16(kUnit + 110, 0);
    MemorySnapshot snap({{kUnit, 384}});
    RunUnit(game::kBandKind);
    EXPECT_TRUE(CallsAre(s, {game::kRandom}));
    // The start flag is set when the draw divides by 60: 0 and 60 give 1, while 59 and 61 leave it
    // at 0.
    EXPECT_EQ(Get16(kUnit + 110), r % 60 == 0 ? 1u : 0u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 110, 2}}), "") << "no command on the start frame";
  }
}

TEST(BandKind, CommandsByBand) {
  // A target adds bit 0x40 in bands 0 and 1, and in band 1 the steer back as well. Band 2 steps
  // sideways before it rolls, the reverse of band 1. Bands outside 0 to 2 do not roll, set 0x10
  // and leave +9 alone.
  struct Case {
    const char* name;
    i8 band;
    bool target;
    u8 b9;  // +9 after (0x77 = left alone)
    std::vector<u32> calls;
    u16 bits;
    int chance;  // the fire roll's index
  };
  const std::vector<Case> cases = {
      {"band 0", 0, true, 1, {game::kAimEvaluation, game::kFireRoll}, 0x40, 0},
      {"band 0 no target", 0, false, 1, {game::kAimEvaluation, game::kFireRoll}, 0, 0},
      {"band 1", 1, true, 1, {game::kAimEvaluation, game::kFireRoll, game::kSideways, game::kBackSteer}, 0x40, 0},
      {"band 1 no target", 1, false, 1, {game::kAimEvaluation, game::kFireRoll, game::kSideways}, 0, 0},
      {"band 2", 2, true, 2, {game::kAimEvaluation, game::kSideways, game::kFireRoll}, 0, 1},
      {"band 3", 3, true, 0x77, {game::kAimEvaluation, game::kSideways}, 0x10, -1},
      {"band -1", -1, false, 0x77, {game::kAimEvaluation, game::kSideways}, 0x10, -1},
  };
  std::map<u32, std::set<u32>> places;  // the return addresses of the fire rolls and the side steps
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kBandKind});
    StandIns s;
    // Plays the part of the search by writing the target to +368 and the band to +372, the two
    // fields from which the rest of the frame is decided.
    s.Add(game::kAimEvaluation, [&k](Context&) {
      Put32(kUnit + 368, k.target ? kOther : 0);
      Put8(kUnit + 372, static_cast<u8>(k.band));
    });
    AddAll(s, {game::kFireRoll, game::kSideways, game::kBackSteer});
    PutF32(0x0043E304, 0.75f);
    LayUnit();
    Put16(kUnit + 110, 1);
    Put8(kUnit + 9, 0x77);
    // A stale target, so that the rows without one prove that 0 is copied over it too.
    Put32(kUnit + 304, 0x01001800);
    // This kind adds its bits to the word and does not clear it first, so 0x0100 has to survive in
    // every row.
    Put16(kUnit + 124, 0x0100);
    RunUnit(game::kBandKind);
    ASSERT_EQ(s.Order(), k.calls);
    const RecordedCall& b = s.Calls(game::kAimEvaluation)[0];
    EXPECT_EQ(b.Arg(0), kUnit);
    EXPECT_EQ(b.Arg(1), kBody);
    EXPECT_EQ(b.Arg(2), 0x003CAAD0u);
    EXPECT_EQ(b.Arg(3), 3u);
    EXPECT_EQ(Get32(kUnit + 304), k.target ? kOther : 0u) << "the search result replaces the target";
    EXPECT_EQ(Get8(kUnit + 9), k.b9);
    EXPECT_EQ(Get16(kUnit + 124), 0x0100u | k.bits);
    if (k.chance >= 0) {
      EXPECT_EQ(s.Calls(game::kFireRoll)[0].Arg(2), static_cast<u64>(k.chance));
    }
    if (!s.Calls(game::kBackSteer).empty()) {
      EXPECT_EQ(s.Calls(game::kBackSteer)[0].fpr[0], Bits(0.75f));
      EXPECT_EQ(s.Calls(game::kBackSteer)[0].Arg(1), kBody);
    }
    for (u32 callee : {game::kFireRoll, game::kSideways}) {
      for (u32 ra : ReturnAddresses(s.Calls(callee))) places[callee].insert(ra);
    }
  }
  // Bands 0, 1 and 2 roll, bands 1, 2 and the others step sideways, each band from a call of its own.
  EXPECT_EQ(places[game::kFireRoll].size(), 3u);
  EXPECT_EQ(places[game::kSideways].size(), 3u);
}

}  // namespace

namespace {

// Frame by frame through the state routine with the real kind routine, +108 raised after each
// frame as the unit update does: the search runs in frames 0, 60 and 120 of the state only.
TEST(SentryState, SearchesEverySixtyFramesOfTheState) {
  // Both routines are listed because the state routine has to reach the real kind routine here;
  // the frame test under check is inside that one.
  Rows rows({0x001665C8, game::kSentryKind});
  StandIns s;
  s.Add(game::kSearch, StandIns::Returns(0));
  AddAll(s, {game::kLookAhead, game::kChance, game::kSharedUpdate});
  LayUnit();
  Put64(kUnit + 112, u64{1} << 51);
  std::vector<int> search_frames;
  // 125 frames reach past the third search at frame 120, so an extra search just after it would be
  // noticed.
  for (int frame = 0; frame < 125; ++frame) {
    // Comparing the count of calls before and after a frame ties each search to the frame it
    // happened in.
    const size_t before = s.Calls(game::kSearch).size();
    RunUnit(0x001665C8);
    if (s.Calls(game::kSearch).size() != before) search_frames.push_back(frame);
    Put16(kUnit + 108, static_cast<u16>(Get16(kUnit + 108) + 1));
  }
  EXPECT_EQ(search_frames, (std::vector<int>{0, 60, 120}));
  EXPECT_EQ(s.Calls(game::kSharedUpdate).size(), 125u);
  // No search found a body, so the no-target table must still be installed at the end.
  EXPECT_EQ(Get32(kUnit + 248), 0x003CAA10u);
}

}  // namespace
