// Tests of the charge-and-release sub-action (generated/guest/lifted_002/0013f608.cpp): the
// charge state frame by frame against recording stand-ins for the spawner, the placement, the
// sound, motion, energy, state and vibration routines (the record's state setter for real), the
// spawn and placement at an anchor with the game's own matrix product and vector copy, the
// return to motion 0 and the status bit. Ratios (n + 1) / 90 are modelled in double precision
// and truncated to float, as the EE divides.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

// Address of the routine that the last test calls by number; that test shows it setting bit 0x20
// in the machine's halfword at +22 and returning the result.
constexpr u32 kStatusBit = 0x001421D8;
// The charge record lies inside the machine, 208 bytes in, so both pointers handed to the routine
// address one block of guest memory. The other two are scratch areas for the descriptor and the
// body.
constexpr u32 kM = game::kMachine0, kR = game::kMachine0 + 208, kDesc = 0x01C10000, kBody = 0x01C20000;

// (n + 1) / 90 under the EE: the double quotient truncated towards zero to a float.
float Ratio(int n) {
  // Dividing in double first leaves a quotient that only has to be cut once. Frame 0 gives 1/90,
  // frame 89 gives exactly 1, and frame 90 gives 91/90, which is not clamped.
  const double q = (n + 1) / 90.0;
  float f = static_cast<float>(q);
  // The cast rounds to the nearest float, which may lie further from zero than the quotient.
  // Stepping one float back towards zero turns that into truncation, and without it some frames
  // would differ in the last bit.
  if (std::fabs(static_cast<double>(f)) > std::fabs(q)) f = std::nextafter(f, 0.0f);
  return f;
}

// Puts a machine with the default energy, descriptor and tables into guest memory. Callers that
// need other energy, lock or flag values must write them after this call, because it overwrites
// the energy word at +8.
void ChargeMachine(i16 frames, u16 state) {
  Put32(game::kCurrentMachine, kM);
  // The player word 1 comes back as the third argument of the spawns, where the test expects the
  // owner.
  Put32(kM + 0, 1);
  Put32(kM + 1900, kDesc);
  // Bytes 165 and 166 are the ids of the two charge objects spawned on frame 0. Byte 167 is the
  // one id that both objects of the release share.
  Put8(kDesc + 165, 5);
  Put8(kDesc + 166, 6);
  Put8(kDesc + 167, 7);
  Put32(kM + 8, 100);
  // The cost is compared with the energy at +8: 100 against 100 goes on, 99 against 100 cancels.
  Put32(kM + 2904, 100);
  Put32(kM + 3140, kBody);
  Put16(kR, state);
  Put16(kR + 2, 0);
  Put16(kR + 4, static_cast<u16>(frames));
  // The two object words start non-zero so that rows after frame 0 have something to place. On
  // frame 0 the spawn results must replace them.
  Put32(kR + 8, 0x01D00000);
  Put32(kR + 12, 0x01D10000);
  // Sound words come in pairs 0x30 bytes apart: an id, and an integer that reaches the sound
  // routine as a float. Here that is 0x51 with 3, then 0x52 with 4 and 0x53 with 5 for the
  // release.
  Put32(0x00429928, 0x51);
  Put32(0x00429958, 3);
  Put32(0x0042992C, 0x52);
  Put32(0x0042995C, 4);
  Put32(0x00429930, 0x53);
  Put32(0x00429960, 5);
  PutF32(0x004290B4, 300.5f);   // 300: low byte 44
  PutF32(0x004290B8, 98304.0f);  // 0x18000: low half 0x8000, -32768
}

TEST(Charge, FrameByFrame) {
  UseGameFunctions();
  // A row gives the frame counter and state on entry and the exact order of calls expected. The
  // order matters: on frame 0 both spawns come before the cancel test, so a cancelled first frame
  // has still spawned two objects. The motion of frame 60 starts before the placements, while the
  // sound of frame 30 follows them.
  struct Case {
    const char* name;
    i16 frames;
    u16 state, event_flags, action_state;
    i16 lock;
    i32 energy;
    std::vector<u32> calls;
    i32 want_state;  // the record's state afterwards
  } cases[] = {
      // clang-format off
      {"first frame: both spawned, then placed", 0, 2, 0, 0, 0, 100,
       {game::kSpawnAtMount, game::kSpawnAtMount, game::kPlaceAtAnchor, game::kPlaceAtAnchor}, 2},
      {"cancelled on the first frame by the event bit", 0, 2, 0x4, 0, 0, 100,
       {game::kSpawnAtMount, game::kSpawnAtMount}, 4},
      {"cancelled by the energy lock", 5, 2, 0, 0, 1, 100, {}, 4},
      {"cancelled: energy below the cost", 5, 2, 0, 0, 0, 99, {}, 4},
      {"energy equal to the cost goes on", 5, 2, 0, 0, 0, 100, {game::kPlaceAtAnchor, game::kPlaceAtAnchor}, 2},
      {"frame 30: the sound", 30, 2, 0, 0, 0, 100, {game::kPlaceAtAnchor, game::kPlaceAtAnchor, game::kSoundAt}, 2},
      {"frame 60: body motion 62", 60, 2, 0, 0, 0, 100, {game::kMaskMotion, game::kPlaceAtAnchor, game::kPlaceAtAnchor},
       2},
      {"frame 90: the release", 90, 2, 0, 0, 0, 100,
       {game::kPlaceAtAnchor, game::kPlaceAtAnchor, game::kUseEnergy, game::kEnterState, game::kSoundAt,
        game::kChannelSound, game::kVibrate, game::kSpawnAtMount, game::kSpawnAtMount}, 3},
      {"frame 90 in action state 14: equipment put away first", 90, 2, 0, 14, 0, 100,
       {game::kPlaceAtAnchor, game::kPlaceAtAnchor, game::kEquipmentAway, game::kUseEnergy, game::kEnterState,
        game::kSoundAt, game::kChannelSound, game::kVibrate, game::kSpawnAtMount, game::kSpawnAtMount}, 3},
      {"frame 90 in another state: no release", 90, 5, 0, 0, 0, 100, {game::kPlaceAtAnchor, game::kPlaceAtAnchor}, 5},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ChargeMachine(k.frames, k.state);
    // These writes come after ChargeMachine because the energy of the row has to replace the
    // default 100.
    Put16(kM + 16, k.event_flags);
    Put16(kM + 12, k.action_state);
    Put16(kM + 234, static_cast<u16>(k.lock));
    Put32(kM + 8, static_cast<u32>(k.energy));
    StandIns s;
    // Two different answers show which result lands in which word. The same script serves the two
    // spawns of frame 0 and the two of the release, since no row makes both pairs.
    s.Add(game::kSpawnAtMount, StandIns::Script({StandIns::Returns(0x01E00000), StandIns::Returns(0x01E10000)}));
    AddAll(s, {game::kPlaceAtAnchor, game::kMaskMotion, game::kSoundAt, game::kChannelSound, game::kUseEnergy,
               game::kEquipmentAway, game::kEnterState, game::kVibrate});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kR});
    CallGuest(ctx, game::kCharge);
    // A wrong order ends the test here, so the lookups by index below do not run on a call that
    // was not made.
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(Get16(kR), static_cast<u32>(k.want_state));
    // A change of state goes through the real setter, so the halfwords at +2 and +4 must be 0
    // afterwards. After the release, for instance, the counter falls from 90 to 0.
    if (k.want_state != k.state) {
      EXPECT_EQ(Get16(kR + 2), 0u);
      EXPECT_EQ(Get16(kR + 4), 0u) << "the state setter clears the counters";
    }
    const auto& spawns = s.Calls(game::kSpawnAtMount);
    if (k.frames == 0) {
      ASSERT_EQ(spawns.size(), 2u);
      // The first id goes to anchor 18 and the second to anchor 19.
      const u32 ids[2] = {5, 6}, anchors[2] = {18, 19};
      for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(spawns[i].Arg(0), ids[i]);
        EXPECT_EQ(spawns[i].Arg(1), 2u);
        EXPECT_EQ(spawns[i].Arg(2), 1u) << "the owner";
        EXPECT_EQ(spawns[i].Arg(3), 0u);
        // Anchors are 80 bytes apart from +3504, so anchor 18 lies at +4944 and anchor 19 at
        // +5024.
        EXPECT_EQ(spawns[i].Arg(4), kM + 3504 + 80 * anchors[i]);
        EXPECT_EQ(spawns[i].Arg(5), 0u);
        EXPECT_EQ(spawns[i].Arg(6), 0u);
      }
      // The results are kept in the record because later frames find the objects to move through
      // these two words.
      EXPECT_EQ(Get32(kR + 8), 0x01E00000u);
      EXPECT_EQ(Get32(kR + 12), 0x01E10000u);
    }
    const auto& places = s.Calls(game::kPlaceAtAnchor);
    // Runs no pass for the cancelled rows, whose expected call lists hold no placement.
    for (u32 i = 0; i < places.size(); ++i) {
      EXPECT_EQ(places[i].Arg(0), kM);
      EXPECT_EQ(places[i].Arg(1), 18u + i);
      // The word is read after the run, so on frame 0 this demands the freshly spawned object and
      // not the address stored beforehand.
      EXPECT_EQ(places[i].Arg(2), Get32(kR + 8 + 4 * i));
      // The ratio belongs to the counter on entry: 31/90 on frame 30, although the release resets
      // the counter later in the same call.
      EXPECT_EQ(Float(places[i].fpr[0]), Ratio(k.frames));
    }
    if (k.frames == 30) {
      const RecordedCall& snd = s.Calls(game::kSoundAt)[0];
      EXPECT_EQ(snd.Arg(0), kM);
      EXPECT_EQ(snd.Arg(1), 12u);
      EXPECT_EQ(snd.Arg(2), 0x51u);
      EXPECT_EQ(Float(snd.fpr[0]), 3.0f);
    }
    if (k.frames == 60) {
      const RecordedCall& mot = s.Calls(game::kMaskMotion)[0];
      EXPECT_EQ(mot.Arg(0), kBody);
      EXPECT_EQ(mot.Arg(1), 128u);
      EXPECT_EQ(mot.Arg(2), 62u);
      EXPECT_EQ(mot.Arg(3), 25u);
      EXPECT_EQ(mot.Arg(4), 0u);
    }
    // Selects the two release rows. They differ in one call: action state 14 has the equipment put
    // away before the energy is used.
    if (k.want_state == 3) {
      EXPECT_EQ(s.Calls(game::kUseEnergy)[0].Arg(1), 100u);
      EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(1), 16u);
      EXPECT_EQ(s.Calls(game::kSoundAt)[0].Arg(1), 2u);
      EXPECT_EQ(s.Calls(game::kSoundAt)[0].Arg(2), 0x52u);
      EXPECT_EQ(Float(s.Calls(game::kSoundAt)[0].fpr[0]), 4.0f);
      const RecordedCall& ch = s.Calls(game::kChannelSound)[0];
      EXPECT_EQ(ch.Arg(1), 2u);
      EXPECT_EQ(ch.Arg(2), 13u);
      EXPECT_EQ(ch.Arg(3), 0x53u);
      EXPECT_EQ(ch.Arg(4), 0u);
      EXPECT_EQ(Float(ch.fpr[0]), 5.0f);
      // 300.5 is cut to 300, which is 0x12C, and its low byte 0x2C is 44.
      EXPECT_EQ(s.Calls(game::kVibrate)[0].Arg(1), 44u);
      // 98304 is 0x18000. The low half 0x8000 is taken as a signed halfword, so the argument
      // arrives sign-extended.
      EXPECT_EQ(s.Calls(game::kVibrate)[0].Arg(2), Arg32(0xFFFF8000u));
      for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(spawns[i].Arg(0), 7u);
        EXPECT_EQ(spawns[i].Arg(4), kM + 3504 + 80 * (18 + i));
        EXPECT_EQ(spawns[i].Arg(6), 0u);
      }
      // The release objects get their own words at +16 and +20, apart from the charge objects at
      // +8 and +12.
      EXPECT_EQ(Get32(kR + 16), 0x01E00000u);
      EXPECT_EQ(Get32(kR + 20), 0x01E10000u);
    }
  }
}

TEST(Charge, AnEmptyChargeObjectWordIsNotPlaced) {
  // A spawn that gave 0 (an id outside 1..254) leaves the word 0; that object is not placed.
  UseGameFunctions();
  ChargeMachine(0, 2);
  StandIns s;
  // The first spawn fails and the second succeeds, so the test can tell skipping one object from
  // stopping at the first empty word.
  s.Add(game::kSpawnAtMount, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0x01E10000)}));
  s.Add(game::kPlaceAtAnchor);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kR});
  CallGuest(ctx, game::kCharge);
  // ChargeMachine had put a non-zero address here, so 0 shows that the failed result was stored
  // over it.
  EXPECT_EQ(Get32(kR + 8), 0u);
  ASSERT_EQ(s.Calls(game::kPlaceAtAnchor).size(), 1u);
  // The single placement names anchor 19: the anchor follows the position of the word in the
  // record, not the number of objects placed so far.
  EXPECT_EQ(s.Calls(game::kPlaceAtAnchor)[0].Arg(1), 19u);
}

TEST(Charge, SpawnAndPlaceAtAnAnchor) {
  UseGameFunctions();
  constexpr u32 kParent = 0x01C30000, kObject = 0x01C40000;
  Put32(kM, 0xFF);  // the owner is the player's low byte, sign-extended
  StandIns s;
  s.Add(game::kSpawnAtMount, StandIns::Returns(0x01E00000));
  s.Add(game::kMatrixAngles);
  s.Capture(game::kMatrixAngles, {StandIns::AtRegister(lifted::kA1, 64)});
  Context ctx = NewGuestContext();
  // The arguments are the machine, the object id 9 and anchor 3; the expected address below is
  // therefore 3 x 80 = 240 bytes into the anchors.
  SetArgs(ctx, {kM, 9, 3});
  const GuestResult r = CallGuest(ctx, game::kSpawnAtAnchor, Returns::kWord);
  EXPECT_EQ(r.v0, 0x01E00000u);
  const RecordedCall& sp = s.Calls(game::kSpawnAtMount)[0];
  EXPECT_EQ(sp.Arg(0), 9u);
  EXPECT_EQ(sp.Arg(2), Arg32(0xFFFFFFFFu));
  EXPECT_EQ(sp.Arg(4), kM + 3504 + 240);
  // Anchor 18: local = identity moved by (1, 2, 3), parent = identity moved by (10, 20, 30):
  // the world row 3 is (11, 22, 33, 1).
  const u32 anchor = kM + 3504 + 80 * 18;
  // Rows are 16 bytes apart. Starting from identity in both matrices leaves the translation in row
  // 3 as the only thing that decides the result.
  for (u32 r2 = 0; r2 < 4; ++r2) {
    for (u32 i = 0; i < 4; ++i) {
      PutF32(anchor + 16 * r2 + 4 * i, r2 == i ? 1.0f : 0.0f);
      PutF32(kParent + 16 * r2 + 4 * i, r2 == i ? 1.0f : 0.0f);
    }
  }
  PutVec(anchor + 48, {1, 2, 3, 1});
  PutVec(kParent + 48, {10, 20, 30, 1});
  // An anchor holds its local matrix in 64 bytes, then the address of the parent matrix. The
  // product of the two gives the world position.
  Put32(anchor + 64, kParent);
  Poison(kObject, 256);
  // Taken once the fixture is complete, so that any later difference comes from the placement.
  MemorySnapshot snap({{kObject, 256}, {kM, kMachineSize}});
  Context ctx2 = NewGuestContext();
  SetArgs(ctx2, {kM, 18, kObject});
  SetFloatArg(ctx2, 0, 0.5f);
  CallGuest(ctx2, game::kPlaceAtAnchor);
  EXPECT_EQ(GetF32(kObject + 128), 11.0f);
  EXPECT_EQ(GetF32(kObject + 132), 22.0f);
  EXPECT_EQ(GetF32(kObject + 136), 33.0f);
  EXPECT_EQ(GetF32(kObject + 140), 1.0f);
  EXPECT_EQ(GetF32(kObject + 160), 0.5f);
  ASSERT_EQ(s.Calls(game::kMatrixAngles).size(), 1u);
  EXPECT_EQ(s.Calls(game::kMatrixAngles)[0].Arg(0), kObject + 144);
  EXPECT_EQ(snap.ChangesOutside({{kObject + 128, 16}, {kObject + 160, 4}}), "");
}

TEST(Charge, BlendBackToMotion0AndTheStatusBit) {
  UseGameFunctions();
  // Runs the routine twice, with the second motion call answering 0 and then 1. The first call
  // answers 1 both times, so the outcome hangs on the second.
  for (u32 second : {0u, 1u}) {
    SCOPED_TRACE(second);
    Put32(kM + 3140, kBody);
    Put16(kR, 4);
    Put16(kR + 4, 9);
    StandIns s;
    s.Add(game::kMaskMotion, StandIns::Script({StandIns::Returns(1), StandIns::Returns(second)}));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, kR});
    CallGuest(ctx, game::kBlendBack);
    // Both body masks must be asked for in the same call, 128 first and then 16, even when the
    // second is not finished.
    ASSERT_EQ(s.Calls(game::kMaskMotion).size(), 2u);
    const u32 masks[2] = {128, 16};
    for (u32 i = 0; i < 2; ++i) {
      const RecordedCall& call = s.Calls(game::kMaskMotion)[i];
      EXPECT_EQ(call.Arg(0), kBody);
      EXPECT_EQ(call.Arg(1), masks[i]);
      EXPECT_EQ(call.Arg(2), 0u);
      EXPECT_EQ(call.Arg(3), 60u);
      EXPECT_EQ(call.Arg(4), 0u);
    }
    // Answer 0 leaves state 4 and counter 9 as they were; a non-zero answer takes the record to
    // state 0 with a cleared counter.
    EXPECT_EQ(Get16(kR), second != 0 ? 0u : 4u);
    EXPECT_EQ(Get16(kR + 4), second != 0 ? 0u : 9u);
  }
  Put16(kM + 22, 0x8003);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM});
  // 0x8003 with bit 0x20 set is 0x8023. The top bit of the halfword is set, so this also shows
  // that the result is returned zero-extended, not as a negative word.
  EXPECT_EQ(CallGuest(ctx, kStatusBit, Returns::kWord).Word(), 0x8023);
  EXPECT_EQ(Get16(kM + 22), 0x8023u);
}

}  // namespace
