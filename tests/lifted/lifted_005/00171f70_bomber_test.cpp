// Tests of the bomber's routines (generated/guest/lifted_005/00171f70.cpp): the set-up (through the
// dispatcher, with its real waypoint choice), the release routine, the waypoint choice, the
// turn-back state and the main state's mount objects, passes, countdown and target search.
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00171f70_kit.h"

namespace {

using namespace gun_units;

constexpr u32 kSetUp = 0x00173098;

// The table base is put in the guest word at game::kObjectTableWord by PutUnit, so the routines
// find the records through that pointer.
constexpr u32 kTable = 0x01100000;
constexpr u32 kPlayer = 0x01003000;

// Records are 384 bytes apart: record 83 starts at 0x01100000 + 31872 = 0x01107C80. In each one
// these tests fill the busy halfword at + 2 and the position at + 16.
u32 TableRecord(u32 n) { return kTable + 384 * n; }

// Links unit to body to parameters, the chain the routines follow. The byte at parameters + 178 is
// the fixed part of the countdown; a random part is added to it, so base 6 can give 26.
void PutUnit(u8 base) {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put8(kParams + 178, base);
  Put32(game::kObjectTableWord, kTable);
}
// Bodies 83 and 84 at (83, ., 830) and (84, ., 840), usable or not.
void PutWaypointBodies(u16 busy83, u16 busy84) {
  // A nonzero halfword marks the record as busy. Each position carries its record's number in x
  // and ten times that in z, so the stored waypoint shows which record was chosen.
  Put16(TableRecord(83) + 2, busy83);
  PutVec(TableRecord(83) + 16, {83.0f, 1.0f, 830.0f, 1.0f});
  Put16(TableRecord(84) + 2, busy84);
  PutVec(TableRecord(84) + 16, {84.0f, 1.0f, 840.0f, 1.0f});
}

TEST(BomberSetUp, FlagsCountdownWaypointSoundAndReleaseRoutine) {
  Rows rows({kSetUp, game::kWaypointChoice});
  StandIns s;
  // Draws are handed out in call order: 0xFFFF goes to the countdown, where it adds 5 x 4, and
  // 0x1234 to the waypoint choice. Swapping the two calls in the routine would change the
  // countdown.
  s.Add(game::kRandom, Draws({0xFFFF, 0x1234}));
  s.Add(game::kSetState);
  s.Add(game::kSoundRecord, StandIns::Returns(0x1A7));
  PutUnit(6);
  PutWaypointBodies(1, 0);
  // The fields the set-up must clear start with nonzero junk, so a store that is left out shows
  // up. The waypoint is not filled because its expected value, 84 and 840, comes from the table.
  Put32(kUnit + 192, 0xDEADBEEF);
  Put64(kUnit + 112, 0x1234000000005678ull);
  Put8(kUnit + 15, 3);
  Put32(kUnit + 40, 0x11111111);
  Put32(kUnit + 44, 0x22222222);
  // The snapshot has to follow all the Put calls and precede the guest call. Body and parameters
  // are included although no change to them is allowed below, which makes them read-only for the
  // set-up.
  MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, kSetUp);
  ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kSetState, game::kRandom, game::kSoundRecord}))
      << "the countdown's draw, then the waypoint's";
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kBomberState);
  const RecordedCall& sound = s.Calls(game::kSoundRecord)[0];
  EXPECT_EQ(sound.Arg(0), kParams + 112);
  EXPECT_EQ(sound.Arg(1), kBody + 16);
  EXPECT_EQ(sound.Arg(2), 1u);
  EXPECT_EQ(sound.fpr[0], Bits(1.0f));
  EXPECT_EQ(Get32(kUnit + 192), 0u);
  // Only bit 54 is added: the top halfword goes from 0x1234 to 0x1274, and the other bits of the
  // 64-bit word must survive. The routine therefore has to read, set and write back, not store a
  // constant.
  EXPECT_EQ(Get64(kUnit + 112), 0x1274000000005678ull);
  EXPECT_EQ(Get8(kUnit + 15), 0u);
  EXPECT_EQ(Get32(kUnit + 16), 26u) << "6 + 5 x 4";
  EXPECT_EQ(GetF32(kUnit + 68), 84.0f) << "body 83 busy: body 84";
  EXPECT_EQ(GetF32(kUnit + 72), 840.0f);
  // The sound record's result 0x1A7 is cut to its low byte when stored.
  EXPECT_EQ(Get8(kUnit + 121), 0xA7u);
  EXPECT_EQ(Get32(kUnit + 40), 0u);
  EXPECT_EQ(Get32(kUnit + 44), 0u);
  // The set-up leaves the release routine's address in the unit. BomberRelease below calls that
  // same routine directly.
  EXPECT_EQ(Get32(kUnit + 376), game::kBomberRelease);
  EXPECT_EQ(snap.ChangesOutside({{kUnit + 192, 4}, {kUnit + 112, 8}, {kUnit + 15, 1}, {kUnit + 16, 4}, {kUnit + 68, 8},
                                 {kUnit + 121, 1}, {kUnit + 40, 8}, {kUnit + 376, 4}}),
            "");
}

TEST(BomberRelease, ReleasesBothMountWordsAsTheyStand) {
  Rows rows({game::kBomberRelease});
  // The rows cover both words set, the first one empty, and both empty. The release call is
  // expected twice in every row, so the routine passes a 0 on and does not test for it.
  for (const auto& [a, b] : std::vector<std::pair<u32, u32>>{{0x01200000, 0x01200400}, {0, 0x01200400}, {0, 0}}) {
    StandIns s;
    // The result is nonzero on purpose: the empty change list below shows that it is not stored
    // anywhere in the unit.
    s.Add(game::kRelease, StandIns::Returns(2));
    Put32(kUnit + 40, a);
    Put32(kUnit + 44, b);
    MemorySnapshot snap({{kUnit, 0x180}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    CallGuest(ctx, game::kBomberRelease);
    ASSERT_TRUE(CallsAre(s, {game::kRelease, game::kRelease}));
    EXPECT_EQ(s.Calls(game::kRelease)[0].Arg(0), a);
    EXPECT_EQ(s.Calls(game::kRelease)[1].Arg(0), b);
    EXPECT_EQ(snap.ChangesOutside({}), "") << "the words are not cleared";
  }
}

// The choice is a fixed order of preference: a free 83 wins whatever 84 holds, 84 is taken only
// when 83 is busy, and with both busy the waypoint becomes (0, 0).
TEST(BomberWaypoint, Body83ThenBody84ThenTheOrigin) {
  struct Case {
    u16 busy83, busy84;
    float x, z;
    // The result register holds the busy halfword read last: 0 when a free record was found,
    // otherwise that of 84. The value 0x8001 shows a zero-extended load, since sign extension
    // would give -32767.
    i32 v0;
  };
  const std::vector<Case> cases = {
      {0, 0, 83.0f, 830.0f, 0},
      {0, 5, 83.0f, 830.0f, 0},
      {7, 0, 84.0f, 840.0f, 0},
      {7, 0x8001, 0.0f, 0.0f, 0x8001},
  };
  Rows rows({game::kWaypointChoice});
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.busy83 << " " << k.busy84);
    StandIns s;
    s.Add(game::kRandom, StandIns::Returns(0x7FFFFFFF));
    PutUnit(0);
    PutWaypointBodies(k.busy83, k.busy84);
    // Neither preset value is an expected result, so the zeros in the row with both records busy
    // must come from a real store.
    PutF32(kUnit + 68, -1.0f);
    PutF32(kUnit + 72, -2.0f);
    // 384 x 85 bytes reach to the end of record 84, so the snapshot also proves that choosing a
    // record does not mark it as busy.
    MemorySnapshot snap({{kUnit, 0x180}, {kTable, 384 * 85}});
    Context ctx = NewGuestContext();
    // The second argument is junk: the routine has to reach its results from the unit pointer
    // alone.
    SetArgs(ctx, {kUnit, 0xBAD});
    const GuestResult r = CallGuest(ctx, game::kWaypointChoice, Returns::kWord);
    EXPECT_TRUE(CallsAre(s, {game::kRandom}));
    EXPECT_EQ(GetF32(kUnit + 68), k.x);
    EXPECT_EQ(GetF32(kUnit + 72), k.z);
    EXPECT_EQ(r.Word(), k.v0);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 68, 8}}), "");
  }
}

TEST(BomberTurnBack, TurnsTowardTheOriginFliesAndHandsBack) {
  // Body at (3, -50, 4), heading 0.5 (the turn stand-in leaves it), speed 2; atan2 gives 1.0,
  // offset 0.25; sinf 0.5, cosf 0.25: the body moves to (3 - 1, 4 - 0.5).
  Rows rows({game::kTurnBackState});
  // The turn's result decides the hand-back. Both 1 and 0xFFFFFFFF must trigger it, so the test in
  // the routine is for nonzero, not for equal to 1 or greater than 0.
  for (const u32 t : {0u, 1u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(t);
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    // The casts sign-extend the 32-bit value to the 64-bit register, as the guest's 32-bit results
    // are held: 0xFFFFFFFF becomes 64 one bits.
    s.Add(game::kTurnTo, StandIns::Returns(static_cast<u64>(static_cast<i64>(static_cast<i32>(t)))));
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    s.Add(game::kSetState);
    PutUnit(0);
    // The bearing offset, added to the atan2 result before the wrap: 1.0 + 0.25 = 1.25. It lies
    // directly after the seven floats that PassFixture writes from 0x0043E990.
    PutF32(0x0043E9AC, 0.25f);
    PutF32(kParams + 76, 0.125f);
    PutF32(kParams + 84, 2.0f);
    PutVec(kBody + 16, {3.0f, -50.0f, 4.0f, 1.0f});
    PutF32(kBody + 36, 0.5f);
    // Phase 1 lets the test see the reset to 0, which is due only together with the state change.
    // The countdown of 9 in the next line must stay, as it is not among the allowed changes.
    Put8(kUnit + 15, 1);
    Put32(kUnit + 16, 9);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kTurnBackState);
    std::vector<u32> order = {game::kAtan2, game::kWrap, game::kTurnTo, game::kSine, game::kCos};
    const u32 e = game::kTurnBackState;
    // Each call site returns to its own offset from the entry, 8 apart from + 16 on. Comparing
    // them catches a right callee reached from the wrong place, which the order alone would miss.
    std::vector<u32> ras = {e + 16, e + 24, e + 32, e + 40, e + 48};
    if (t != 0) {
      order.push_back(game::kSetState);
      ras.push_back(e + 56);
    }
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(ReturnAddresses(s), ras);
    // The arguments are origin minus body, x first: 0 - 3 and 0 - 4. The opposite signs would turn
    // the bomber away from the origin.
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(-3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(-4.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.25f));
    EXPECT_EQ(GetF32(kUnit + 48), 1.25f);
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].Arg(0), kBody + 36);
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[0], Bits(1.25f));
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[1], Bits(0.125f));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0.5f));
    // The move subtracts sine x speed from x and cosine x speed from z: 3 - 0.5 x 2 = 2 and 4 -
    // 0.25 x 2 = 3.5. The height keeps its value in this state.
    EXPECT_EQ(GetF32(kBody + 16), 2.0f);
    EXPECT_EQ(GetF32(kBody + 20), -50.0f);
    EXPECT_EQ(GetF32(kBody + 24), 3.5f);
    EXPECT_EQ(Get8(kUnit + 15), t != 0 ? 0u : 1u);
    if (t != 0) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kBomberState);
    }
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 48, 4}, {kUnit + 15, 1}, {kBody + 16, 4}, {kBody + 24, 4}}), "");
  }
}

// The main state's fixture: waypoint (10, ., 20), body at (7, -100, 16): dx 3, dz 4, squared 25.
// Speed 2 (4 x speed^2 = 16), turn rate 0.125; leave radius 24; heading left by the turn stand-in
// at 0.5; sinf 0.5, cosf 0.25.
void PassFixture(u8 phase, float leave) {
  PutUnit(10);
  // The first four floats are the departure's height step, the leave limit, the approach's bearing
  // offset and the approach's height step. The leave limit is compared with the squared distance,
  // so 25 is still within a limit of 25 but past 24.
  PutVec(0x0043E990, {0.75f, leave, 0.0625f, 1.5f, 0.0f, 0.0f, 0.0f});
  PutF32(kParams + 76, 0.125f);
  PutF32(kParams + 84, 2.0f);
  PutF32(kUnit + 68, 10.0f);
  PutF32(kUnit + 72, 20.0f);
  PutVec(kBody + 16, {7.0f, -100.0f, 16.0f, 1.0f});
  PutF32(kBody + 36, 0.5f);
  // Phase 0 is the approach to the waypoint and phase 1 the departure from it.
  Put8(kUnit + 15, phase);
}
void PassStandIns(StandIns& s) {
  // The spawn results come in call order. With both mounts empty the second spawn yields 0, which
  // stands for a failed spawn and leaves its word at 0. The third value would serve a third spawn,
  // which no row expects.
  s.Add(game::kSpawnMount, Draws({0x01200000, 0, 0x01200400}));
  s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kTurnTo);
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kMoveToward);
  s.Add(game::kWaypointChoice);
  s.Add(game::kSetState);
}

TEST(BomberMain, MountObjectsPassesAndCountdown) {
  struct Case {
    const char* name;
    u8 phase;
    float leave;
    // The speed sets both the step and the phase limit. At 2.5, 4 x 6.25 = 25 equals the squared
    // distance and the approach goes on; at 2.75 the limit is 30.25 and the phase turns to
    // departure.
    float speed;
    u8 switch_on;
    // A mount word of 0 is empty and is filled only while the switch is on. A nonzero word, such
    // as 7, is kept and its spawn call is skipped.
    u32 mount_a, mount_b;
    std::vector<u32> order;
    std::vector<u32> ras;  // the calls' return addresses, from the routine's entry
    u32 mount_a_after, mount_b_after;
    u8 phase_after;
  };
  // Every written call has its site: the spawns + 16 and + 24, the bearing + 32, the departure's
  // five calls + 40 to + 80, the approach's five + 88 to + 120.
  const std::vector<u32> depart = {game::kAtan2, game::kTurnTo, game::kSine, game::kCos, game::kMoveToward};
  const std::vector<u32> depart_ras = {32, 40, 48, 56, 64};
  const std::vector<u32> approach = {game::kAtan2, game::kWrap, game::kTurnTo,
                                     game::kSine,  game::kCos,  game::kMoveToward};
  const std::vector<u32> approach_ras = {32, 88, 96, 104, 112, 120};
  // clang-format off
  const std::vector<Case> cases = {
      {"departure within the leave radius", 1, 25.0f, 2.0f, 0, 5, 6, depart, depart_ras, 5, 6, 1},
      {"departure past the leave radius", 1, 24.0f, 2.0f, 0, 5, 6,
       {game::kAtan2, game::kTurnTo, game::kSine, game::kCos, game::kMoveToward, game::kWaypointChoice,
        game::kSetState}, {32, 40, 48, 56, 64, 72, 80}, 5, 6, 1},
      {"approach, exactly 4 speed squared keeps the phase", 0, 24.0f, 2.5f, 0, 0, 0, approach, approach_ras, 0, 0, 0},
      {"approach, inside: departure", 0, 24.0f, 2.75f, 0, 0, 0, approach, approach_ras, 0, 0, 1},
      {"switch on: both spawned, the empty one stays 0", 1, 25.0f, 2.0f, 1, 0, 0,
       {game::kSpawnMount, game::kSpawnMount, game::kAtan2, game::kTurnTo, game::kSine, game::kCos, game::kMoveToward},
       {16, 24, 32, 40, 48, 56, 64}, 0x01200000, 0, 1},
      {"switch on, one held", 1, 25.0f, 2.0f, 1, 7, 0,
       {game::kSpawnMount, game::kAtan2, game::kTurnTo, game::kSine, game::kCos, game::kMoveToward},
       {24, 32, 40, 48, 56, 64}, 7, 0x01200000, 1},
  };
  // clang-format on
  Rows rows({game::kBomberState});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    PassStandIns(s);
    PassFixture(k.phase, k.leave);
    PutF32(kParams + 84, k.speed);
    Put8(0x002B6AF8, k.switch_on);
    Put32(kUnit + 40, k.mount_a);
    Put32(kUnit + 44, k.mount_b);
    Put32(kUnit + 16, 3);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kBomberState);
    ASSERT_EQ(s.Order(), k.order);
    std::vector<u32> ras;
    for (u32 o : k.ras) ras.push_back(game::kBomberState + o);
    EXPECT_EQ(ReturnAddresses(s), ras);
    // The squared distance is taken before the move: it is 25 in every row, although the speeds
    // carry the body to different places.
    EXPECT_EQ(GetF32(kUnit + 56), 25.0f);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(4.0f));
    // The phase at entry picks the pass for the whole call. In the row that switches to departure,
    // the calls and the height goal are still those of the approach.
    const bool approach = k.phase == 0;
    EXPECT_EQ(GetF32(kUnit + 48), approach ? 1.0625f : 1.0f);
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[0], Bits(approach ? 1.0625f : 1.0f));
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[1], Bits(0.125f));
    // For speed 2 the body ends at x = 7 - 1 = 6 and z = 16 - 0.5 = 15.5.
    EXPECT_EQ(GetF32(kBody + 16), 7.0f - 0.5f * k.speed);
    EXPECT_EQ(GetF32(kBody + 24), 16.0f - 0.25f * k.speed);
    const RecordedCall& height = s.Calls(game::kMoveToward)[0];
    EXPECT_EQ(height.Arg(0), kBody + 20);
    EXPECT_EQ(height.fpr[0], Bits(approach ? -230.0f : -300.0f));
    EXPECT_EQ(height.fpr[1], Bits(approach ? 1.5f : 0.75f));
    for (size_t i = 0; i < s.Calls(game::kSpawnMount).size(); ++i) {
      EXPECT_EQ(s.Calls(game::kSpawnMount)[i].Arg(1), 149u);
    }
    // In both spawning rows the last spawn is the one for the second mount word, at unit + 44, so
    // this pins the third argument of that call site only.
    if (!s.Calls(game::kSpawnMount).empty()) {
      EXPECT_EQ(s.Calls(game::kSpawnMount).back().Arg(2), 17u);
    }
    if (!s.Calls(game::kSetState).empty()) {
      // Past the leave limit the state changes to the one tested in BomberTurnBack, which in turn
      // hands back to this state. The phase stays 1 here and is cleared there.
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kTurnBackState);
    }
    EXPECT_EQ(Get32(kUnit + 40), k.mount_a_after);
    EXPECT_EQ(Get32(kUnit + 44), k.mount_b_after);
    EXPECT_EQ(Get8(kUnit + 15), k.phase_after);
    EXPECT_EQ(Get32(kUnit + 16), 2u);
  }
}

// The target search: player 1's machine and the table bodies at chosen offsets from the body at
// (7, -100, 16). The atan2 and arc sine stand-ins hand out yaw and pitch per evaluated candidate.
TEST(BomberMain, TargetSearchChoosesTheSmallestDeviation) {
  struct Candidate {
    u32 body;       // player or table record
    u16 busy;
    float dx, dz;   // horizontal offset from the bomber
  };
  struct Case {
    const char* name;
    std::vector<Candidate> candidates;
    // One value per candidate that is free and in range. Skipped candidates use up none, so a
    // wrongly measured candidate would shift the values of those after it.
    std::vector<float> yaws, pitches;  // for the candidates in range, in order
    u32 chosen;
    // With no candidate both angles hold 2^31, the search's starting value, which still gets
    // stored in the unit.
    float yaw, pitch;
    std::vector<u32> pitch_ras;  // the arc sines' return addresses, from the routine's entry
  };
  // The player's measure is one written block (its arc sine returns to + 152), the table bodies'
  // another, repeated in the loop (+ 184); the shot and the reload draw follow at + 192 and + 200.
  const u32 player = kPlayer, b83 = TableRecord(83), b84 = TableRecord(84), b166 = TableRecord(166);
  const u32 b178 = TableRecord(178);
  // clang-format off
  const std::vector<Case> cases = {
      {"nobody in range (exactly 400 is out)", {{player, 0, 12.0f, 16.0f}}, {}, {}, 0, 2147483648.0f, 2147483648.0f,
       {}},
      {"the player is taken", {{player, 0, 3.0f, 4.0f}}, {0.5f}, {0.5f}, player, 0.5f, 0.5f, {152}},
      {"a smaller table deviation replaces the player", {{player, 0, 3.0f, 4.0f}, {b84, 0, 1.0f, 1.0f}},
       {0.5f, 0.25f}, {0.5f, 0.5f}, b84, 0.25f, 0.5f, {152, 184}},
      {"a tie keeps the first", {{b83, 0, 1.0f, 1.0f}, {b166, 0, 1.0f, 1.0f}}, {0.5f, 0.5f}, {0.25f, 0.25f}, b83, 0.5f,
       0.25f, {184, 184}},
      {"busy records are skipped", {{b83, 1, 1.0f, 1.0f}, {b178, 0, 1.0f, 1.0f}}, {0.75f}, {0.0f}, b178, 0.75f, 0.0f,
       {184}},
  };
  // clang-format on
  Rows rows({game::kBomberState, game::kVectorSub});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // The first atan2 call of the frame is the waypoint bearing, not a candidate's yaw, so 1.0 is
    // put in front of the row's yaws.
    s.Add(game::kAtan2, FloatDraws([&] {
            std::vector<float> v = {1.0f};
            v.insert(v.end(), k.yaws.begin(), k.yaws.end());
            return v;
          }()));
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kTurnTo);
    // Sine and cosine of 0 keep the body at (7, 16) during the move. The candidates' offsets thus
    // stay exact, which the row at 12 squared + 16 squared = 400 depends on.
    s.Add(game::kSine, StandIns::ReturnsFloat(0.0f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.0f));
    s.Add(game::kMoveToward);
    s.Add(game::kArcSin, FloatDraws(k.pitches));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(0));
    PassFixture(1, 1000.0f);
    Put8(0x002B6AF8, 0);
    // The search runs only once the countdown is used up, so it starts at 0.
    Put32(kUnit + 16, 0);
    Put32(kUnit + 304, 0x0BADBAD0);
    // Everyone far away and free unless listed.
    Put32(game::kPlayerBody, kPlayer);
    PutVec(kPlayer + 16, {500.0f, 0.0f, 500.0f, 1.0f});
    // These are the 15 records set up for the search: 83, 84 and 166 to 178. They are reset in
    // every row, because a candidate placed near the bomber by an earlier row would otherwise
    // still be there.
    for (u32 n : {83u, 84u, 166u, 167u, 168u, 169u, 170u, 171u, 172u, 173u, 174u, 175u, 176u, 177u, 178u}) {
      Put16(TableRecord(n) + 2, 0);
      PutVec(TableRecord(n) + 16, {500.0f, 0.0f, 500.0f, 1.0f});
    }
    for (const Candidate& cand : k.candidates) {
      // The busy halfword is set for table records only; the player's body is left without one.
      if (cand.body != player) Put16(cand.body + 2, cand.busy);
      PutVec(cand.body + 16, {7.0f + cand.dx, -90.0f, 16.0f + cand.dz, 1.0f});
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kBomberState);
    // The choice at unit + 36 is written even when it is 0, whereas the target word at unit + 304
    // changes only when a shot is fired.
    EXPECT_EQ(Get32(kUnit + 36), k.chosen);
    EXPECT_EQ(GetF32(kUnit + 64), k.yaw);
    EXPECT_EQ(GetF32(kUnit + 60), k.pitch);
    EXPECT_EQ(s.Calls(game::kArcSin).size(), k.pitches.size());
    std::vector<u32> pitch_ras;
    for (u32 o : k.pitch_ras) pitch_ras.push_back(game::kBomberState + o);
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kArcSin)), pitch_ras);
    if (k.chosen == 0) {
      EXPECT_TRUE(s.Calls(game::kUnitFire).empty());
      EXPECT_EQ(Get32(kUnit + 304), 0x0BADBAD0u);
      // Without a target the countdown remains at 0 and no reload is drawn, so the next frame can
      // search again at once.
      EXPECT_EQ(Get32(kUnit + 16), 0u);
    } else {
      ASSERT_EQ(s.Calls(game::kUnitFire).size(), 1u);
      EXPECT_EQ(s.Calls(game::kUnitFire)[0].Arg(2), 0u);
      EXPECT_EQ(s.Calls(game::kUnitFire)[0].Arg(3), 0u);
      EXPECT_EQ(s.Calls(game::kUnitFire)[0].Ra(), game::kBomberState + 192);
      EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), game::kBomberState + 200);
      EXPECT_EQ(Get32(kUnit + 304), k.chosen);
      // The reload is base 10 plus a random part, which is 0 for the draw of 0.
      EXPECT_EQ(Get32(kUnit + 16), 10u);
    }
  }
}

}  // namespace
