// Tests of the end of the state-16 action, the part action on motion channel 3, the entry into
// state 12 and the kind-0 event flag (generated/guest/lifted_002/0013bfb0.cpp): the calls with
// their registers in order, the tail calls, and the fields written and left alone.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

TEST(ActionEnd, LeavesState16ByHeightAndAlwaysStopsAndReleases) {
  GuestTable table;
  AddGameRow(table, game::kActionEnd);
  table.Register();
  // The height cases use the margin 0.5 stored below at 0x0043da6c, with h being y plus that
  // margin. With y 10.0, h is 10.5: ground 10.25 lies below it and gives state 6, while ground
  // 10.5 is equal and already gives 8, so the comparison is strict. In state 15 the ground at
  // 100.0 would also give 8, yet no change is expected, because heights count only in state 16.
  struct Case {
    const char* name;
    u16 state;
    float y, ground;
    u32 obj1, obj2;
    int next;  // -1: no state change
  } cases[] = {
      {"state 16, h above the ground height", 16, 10.0f, 10.25f, 0x01D00000, 0x01D00200, 6},
      {"state 16, margin exactly at the ground", 16, 10.0f, 10.5f, 0x01D00000, 0, 8},
      {"state 16, h below the ground height", 16, 9.0f, 10.0f, 0, 0x01D00200, 8},
      {"another state", 15, 0.0f, 100.0f, 0x01D00000, 0x01D00200, -1},
      {"no scene objects", 3, 0.0f, 0.0f, 0, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    PutF32(0x0043da6c, 0.5f);
    Put16(game::kMachine0 + 12, k.state);
    PutF32(game::kMachine0 + 84, k.y);
    PutF32(game::kMachine0 + 172, k.ground);
    Put32(game::kMachine0 + 224, k.obj1);
    Put32(game::kMachine0 + 228, k.obj2);
    // Marker values in the three halfwords whose address goes to the triple call. They show
    // whether the routine writes there itself instead of leaving it to the callee.
    Put16(game::kMachine0 + 208, 9);
    Put16(game::kMachine0 + 210, 9);
    Put16(game::kMachine0 + 212, 9);
    // Taken after all the fields are laid, so the comparison at the end sees only what the call
    // changed.
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kEnterState);
    s.Add(game::kChannelStop);
    s.Add(game::kTriple);
    s.Add(game::kRelease);
    Call(game::kActionEnd, {game::kMachine0, game::kMachine0, 0x003c8368});
    std::vector<u32> order;
    // The state change has to come before the cleanup calls; the expected list without it is the
    // same in every other respect.
    if (k.next >= 0) order.push_back(game::kEnterState);
    for (u32 a : {game::kChannelStop, game::kTriple, game::kRelease, game::kRelease}) order.push_back(a);
    ASSERT_EQ(s.Order(), order);
    if (k.next >= 0) {
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 0), game::kMachine0);
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), static_cast<u32>(k.next));
    }
    const RecordedCall& stop = s.Calls(game::kChannelStop)[0];
    EXPECT_EQ(A(stop, 0), game::kMachine0);
    EXPECT_EQ(A(stop, 1), 2u);
    EXPECT_EQ(A(stop, 2), 1u);
    EXPECT_EQ(A(s.Calls(game::kTriple)[0], 0), game::kMachine0 + 208);
    EXPECT_EQ(A(s.Calls(game::kTriple)[0], 1), 4u);
    // The release is called for both words even when they hold 0, as the case without scene
    // objects shows. The routine passes the null on and does not skip the call.
    EXPECT_EQ(A(s.Calls(game::kRelease)[0], 0), k.obj1);
    EXPECT_EQ(A(s.Calls(game::kRelease)[1], 0), k.obj2);
    EXPECT_EQ(Get32(game::kMachine0 + 224), 0u);
    EXPECT_EQ(Get32(game::kMachine0 + 228), 0u);
    // the triple is the callee's to write: a stand-in leaves it
    EXPECT_EQ(Get16(game::kMachine0 + 208), 9);
    // The eight bytes cover both object words. The state halfword at +12 must also stay as it was,
    // since entering the new state is left to the callee.
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 224, 8}}), "");
  }
}

// Pins down when each word is cleared, which the final memory alone can't show. Both words are
// still set during the first release; during the second, the first is 0 and the second still holds
// its object. Each word is therefore cleared only after its own release has returned.
TEST(ActionEnd, SecondObjectReleasedAfterTheFirstWordIsCleared) {
  GuestTable table;
  AddGameRow(table, game::kActionEnd);
  table.Register();
  LayMachine();
  Put32(game::kMachine0 + 224, 0x01D00000);
  Put32(game::kMachine0 + 228, 0x01D00200);
  std::vector<std::pair<u32, u32>> seen;
  StandIns s;
  s.Add(game::kChannelStop);
  s.Add(game::kTriple);
  s.Add(game::kRelease, [&](Context&) {
    seen.push_back({Get32(game::kMachine0 + 224), Get32(game::kMachine0 + 228)});
  });
  Call(game::kActionEnd, {game::kMachine0, game::kMachine0, 0x003c8368});
  EXPECT_EQ(seen, (std::vector<std::pair<u32, u32>>{{0x01D00000, 0x01D00200}, {0, 0x01D00200}}));
}

// Lays a machine with the inputs that decide whether the part action starts or stops. It resets
// the machine first, so a test must call it before taking a snapshot or changing other fields. The
// casts keep the bit pattern of negative values: a block of -1 is stored as 0xFFFF.
void LayPartAction(u8 running, u16 cond, i16 block, i32 energy, i32 cost) {
  LayMachine();
  Put8(game::kMachine0 + 25, running);
  Put16(game::kMachine0 + 16, cond);
  Put16(game::kMachine0 + 234, static_cast<u16>(block));
  Put32(game::kMachine0 + 8, static_cast<u32>(energy));
  Put32(game::kMachine0 + 2916, static_cast<u32>(cost));
  // These two words feed the sound call: the first arrives unchanged as its fourth argument, the
  // second is converted from a signed integer to the float in f12.
  Put32(0x00429988, 0x64);
  Put32(0x0042998c, 0xFFFFFFFE);  // -2 -> -2.0
}

// A start needs bit 0x4 of the condition clear, a block value of zero or less, and energy strictly
// greater than cost. 0xFFFB has every bit set except 0x4, so no other condition bit may refuse. A
// block of -1 must pass, which means the halfword is read as signed.
TEST(PartAction, StartsWhenAllowedAndPaidFor) {
  GuestTable table;
  AddGameRow(table, game::kPartAction);
  table.Register();
  struct Case {
    const char* name;
    u16 cond;
    i16 block;
    i32 energy, cost;
    bool starts;
  } cases[] = {
      // clang-format off
      {"allowed", 0xFFFB, 0, 100, 99, true},
      {"energy equal to the cost", 0, 0, 100, 100, false},
      {"energy below the cost", 0, 0, 10, 100, false},
      {"negative cost", 0, -1, -5, -6, true},
      {"condition bit 0x4", 0x4, 0, 100, 1, false},
      {"blocked by +234", 0, 1, 100, 1, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayPartAction(0, k.cond, k.block, k.energy, k.cost);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kChannelSound);
    s.Add(game::kPartMask);
    s.Add(game::kMaskMotion);
    s.Add(game::kEndPartAction);
    Call(game::kPartAction, {game::kMachine0, game::kMachine0, 0x003c8368});
    // A refused start must leave no trace: no callee runs and not one byte of the machine changes.
    if (!k.starts) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kChannelSound, game::kPartMask, game::kPartMask, game::kPartMask,
                                           game::kPartMask, game::kMaskMotion}));
    const RecordedCall& snd = s.Calls(game::kChannelSound)[0];
    EXPECT_EQ(A(snd, 0), game::kMachine0);
    EXPECT_EQ(A(snd, 1), 3u);
    EXPECT_EQ(A(snd, 2), 19u);
    EXPECT_EQ(A(snd, 3), 0x64u);
    EXPECT_EQ(A(snd, 4), 0u);
    EXPECT_EQ(F12(snd), -2.0f);
    // Parts 13 to 16 are each given the value 8, the same value the motion start then receives as
    // its second argument.
    for (u32 i = 0; i < 4; ++i) {
      const RecordedCall& p = s.Calls(game::kPartMask)[i];
      EXPECT_EQ(A(p, 0), kModel);
      EXPECT_EQ(A(p, 1), 13 + i);
      EXPECT_EQ(A(p, 2), 8u);
    }
    const RecordedCall& st = s.Calls(game::kMaskMotion)[0];
    EXPECT_EQ(A(st, 0), kModel);
    EXPECT_EQ(A(st, 1), 8u);
    EXPECT_EQ(A(st, 2), 61u);
    EXPECT_EQ(A(st, 3), 60u);
    EXPECT_EQ(A(st, 4), 0u);
    EXPECT_EQ(st.Ra(), kReturnSentinel) << "the motion start is a tail call";
    EXPECT_EQ(Get8(game::kMachine0 + 25), 1);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 25, 1}}), "");
  }
}

// All three gates are closed here: bit 0x4 is set, the block is 5, and energy 0 is below cost 100.
// The stop must still happen for a running value of 1, so that check has to come before the gates.
TEST(PartAction, RunningActionIsStoppedWhateverTheGates) {
  GuestTable table;
  AddGameRow(table, game::kPartAction);
  table.Register();
  for (u8 running : {1, 2}) {
    SCOPED_TRACE(running);
    LayPartAction(running, 0x4, 5, 0, 100);
    StandIns s;
    s.Add(game::kChannelSound);
    s.Add(game::kPartMask);
    s.Add(game::kMaskMotion);
    s.Add(game::kEndPartAction);
    Call(game::kPartAction, {game::kMachine0, game::kMachine0, 0x003c8368});
    if (running == 1) {
      ASSERT_EQ(s.Order(), (std::vector<u32>{game::kEndPartAction}));
      EXPECT_EQ(A(s.Calls(game::kEndPartAction)[0], 0), game::kMachine0);
      EXPECT_EQ(s.Calls(game::kEndPartAction)[0].Ra(), kReturnSentinel);
    } else {
      EXPECT_TRUE(s.Order().empty()) << "only 1 counts as running; the gates then refuse";
    }
  }
}

// Here any nonzero running value, such as 7, hands the parts back, unlike the start routine, where
// only 1 counts as running. With 0 the channel is still stopped, but nothing is written.
TEST(PartAction, StopHandsPartsBackAndAlwaysStopsChannel3) {
  GuestTable table;
  AddGameRow(table, game::kEndPartAction);
  table.Register();
  for (u8 running : {0, 1, 7}) {
    SCOPED_TRACE(running);
    LayMachine();
    Put8(game::kMachine0 + 25, running);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kPartMask);
    s.Add(game::kHandBack);
    // The 80 is there to be recognised in v0: the channel stop is a tail call, so its result must
    // come back as the routine's own.
    s.Add(game::kChannelStop, StandIns::Returns(80));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    const GuestResult r = CallGuest(ctx, game::kEndPartAction, Returns::kWord);
    EXPECT_EQ(r.v0, 80u);
    const RecordedCall& stop = s.Calls(game::kChannelStop).at(0);
    EXPECT_EQ(A(stop, 0), game::kMachine0);
    EXPECT_EQ(A(stop, 1), 3u);
    EXPECT_EQ(A(stop, 2), 1u);
    EXPECT_EQ(stop.Ra(), kReturnSentinel);
    if (running == 0) {
      ASSERT_EQ(s.Order(), (std::vector<u32>{game::kChannelStop}));
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kPartMask, game::kPartMask, game::kPartMask, game::kPartMask,
                                           game::kHandBack, game::kChannelStop}));
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(A(s.Calls(game::kPartMask)[i], 0), kModel);
      EXPECT_EQ(A(s.Calls(game::kPartMask)[i], 1), 13 + i);
      // The same four parts that the start set to 8 are set to 9 here, before the hand-back call
      // is given 8 and 60.
      EXPECT_EQ(A(s.Calls(game::kPartMask)[i], 2), 9u);
    }
    const RecordedCall& f = s.Calls(game::kHandBack)[0];
    EXPECT_EQ(A(f, 0), game::kMachine0);
    EXPECT_EQ(A(f, 1), 1u);
    EXPECT_EQ(A(f, 2), 8u);
    EXPECT_EQ(A(f, 3), 60u);
    EXPECT_EQ(Get8(game::kMachine0 + 25), 0);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 25, 1}}), "");
  }
}

TEST(PartAction, State12AndTheKind0Flag) {
  GuestTable table;
  AddGameRow(table, game::kToState12);
  AddGameRow(table, game::kFlagsLayout);
  table.Register();
  LayMachine();
  StandIns s;
  s.Add(game::kEnterState, StandIns::Returns(0x003c8368 + 480));
  Context ctx = NewGuestContext();
  // The 99 in the second argument must not get through: the callee has to receive 12 in that
  // register.
  SetArgs(ctx, {game::kMachine0, 99});
  EXPECT_EQ(CallGuest(ctx, game::kToState12, Returns::kWord).v0, 0x003c8368u + 480);
  ASSERT_EQ(s.Calls(game::kEnterState).size(), 1u);
  EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 0), game::kMachine0);
  EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 12u);
  EXPECT_EQ(s.Calls(game::kEnterState)[0].Ra(), kReturnSentinel);

  // Kind 0 sets bit 0x4, keeps the other flags and returns the new halfword: 0x8101 becomes
  // 0x8105, and a bit already set stays set. Any other kind tried leaves the flags alone and
  // returns the kind itself, with 255 coming back as 255 and not -1, so the byte is read as
  // unsigned.
  struct Case {
    u8 kind;
    u16 flags;
    u32 v0;
    u16 after;
  } cases[] = {{0, 0x0000, 0x0004, 0x0004}, {0, 0x8101, 0x8105, 0x8105}, {0, 0x0004, 0x0004, 0x0004},
               {3, 0x0001, 3, 0x0001}, {255, 0, 255, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    LayMachine();
    Put8(game::kMachine0 + 1952, k.kind);
    Put16(game::kMachine0 + 22, k.flags);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    Context c2 = NewGuestContext();
    SetArgs(c2, {game::kMachine0});
    EXPECT_EQ(CallGuest(c2, game::kFlagsLayout, Returns::kWord).v0, k.v0);
    EXPECT_EQ(Get16(game::kMachine0 + 22), k.after);
    // Only the flags halfword may differ, so the kind byte at +1952 must survive the call.
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 22, 2}}), "");
  }
}

}  // namespace
