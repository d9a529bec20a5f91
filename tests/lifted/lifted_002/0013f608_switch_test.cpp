// The toggle part's switch routines and its routine setter (generated/guest/lifted_002/
// 0013f608.cpp), called on their own with the setter running for real: the record's own switch
// routine called with the machine and the record and its answer deciding the new switched_on
// byte, the default routine installed when the record names none, and the setter's three
// stores; each case names the routine, the calls it makes and the record as it leaves it, every
// other byte of the machine unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kM = game::kMachine0, kT = game::kMachine0 + 6240;
constexpr u32 kElsewhere = 0x01C30000;  // a record outside any machine
constexpr u32 kOnRoutine = 0x01C40000, kOffRoutine = 0x01C40100, kOldRoutine = 0x01C40200, kNew = 0x01C40300;

struct Case {
  std::string name;
  u32 routine;
  u32 a0 = kM, a1 = kT;
  // The record before: switched_on, the switch routines and their answer.
  u8 switched_on = 0;
  u32 on = 0, off = 0;
  u64 answer = 1;
  // The record afterwards and the switch routine called (0: none).
  u8 switched_after;
  u32 routine_after = kOldRoutine;
  bool cleared = false;  // phase and routine_frames set to 0
  u32 called = 0;
};

TEST(ToggleSwitches, TheSwitchesCallTheRecordsRoutineOrInstallTheDefaultAndTheSetterStores) {
  const std::vector<Case> cases = {
      {.name = "off through the record's routine",
       .routine = game::kOff,
       .switched_on = 1,
       .off = kOffRoutine,
       .switched_after = 0,
       .called = kOffRoutine},
      {.name = "off refused by the record's routine",
       .routine = game::kOff,
       .switched_on = 1,
       .off = kOffRoutine,
       .answer = 0,
       .switched_after = 1,
       .called = kOffRoutine},
      {.name = "an answer whose low byte is 0 still counts",
       .routine = game::kOff,
       .switched_on = 1,
       .off = kOffRoutine,
       .answer = 0x100,
       .switched_after = 0,
       .called = kOffRoutine},
      {.name = "the off path does not read the on routine",
       .routine = game::kOff,
       .switched_on = 1,
       .on = kOnRoutine,
       .switched_after = 0,
       .routine_after = 0x00142618,
       .cleared = true},
      {.name = "off installs the default switch-off routine",
       .routine = game::kOff,
       .switched_on = 1,
       .switched_after = 0,
       .routine_after = 0x00142618,
       .cleared = true},
      {.name = "off while already off",
       .routine = game::kOff,
       .switched_on = 0,
       .switched_after = 0,
       .routine_after = 0x00142618,
       .cleared = true},
      {.name = "on through the record's routine",
       .routine = game::kOn,
       .on = kOnRoutine,
       .switched_after = 1,
       .called = kOnRoutine},
      {.name = "on refused by the record's routine",
       .routine = game::kOn,
       .on = kOnRoutine,
       .answer = 0,
       .switched_after = 0,
       .called = kOnRoutine},
      {.name = "on installs the default switch-on routine",
       .routine = game::kOn,
       .off = kOffRoutine,
       .switched_after = 1,
       .routine_after = 0x001425B8,
       .cleared = true},
      {.name = "the setter installs a routine",
       .routine = game::kSetRoutine142520,
       .a0 = kT,
       .a1 = kNew,
       .switched_on = 1,
       .switched_after = 1,
       .routine_after = kNew,
       .cleared = true},
      {.name = "the setter stops the record",
       .routine = game::kSetRoutine142520,
       .a0 = kT,
       .a1 = 0,
       .switched_after = 0,
       .routine_after = 0,
       .cleared = true},
  };
  Rows rows({game::kOn, game::kOff, game::kSetRoutine142520});
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine) + ": " + k.name);
    Poison(kM, kMachineSize);
    Put8(kT, k.switched_on);
    Put16(kT + 8, 0x0305);   // phase
    Put16(kT + 10, 0x0709);  // routine_frames
    PutWords(kT + 352, {k.on, 0x01C40400, k.off, kOldRoutine});
    StandIns s;
    s.Add(kOnRoutine, StandIns::Returns(k.answer));
    s.Add(kOffRoutine, StandIns::Returns(k.answer));
    MemorySnapshot snap({{kM, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0, k.a1});
    CallGuest(ctx, k.routine);
    if (k.called != 0) {
      ASSERT_TRUE(CallsAre(s, {k.called}));
      EXPECT_EQ(s.Calls(k.called)[0].Arg(0), kM);
      EXPECT_EQ(s.Calls(k.called)[0].Arg(1), kT);
    } else {
      EXPECT_TRUE(s.Order().empty());
    }
    EXPECT_EQ(Get8(kT), k.switched_after);
    EXPECT_EQ(Get32(kT + 364), k.routine_after);
    EXPECT_EQ(Get16(kT + 8), k.cleared ? 0u : 0x0305u);
    EXPECT_EQ(Get16(kT + 10), k.cleared ? 0u : 0x0709u);
    EXPECT_EQ(snap.ChangesOutside({{kT, 1}, {kT + 8, 4}, {kT + 364, 4}}), "");
  }
  // The setter works on the record it is given, wherever it lies.
  Poison(kElsewhere, 384);
  MemorySnapshot snap({{kElsewhere, 384}, {kM, kMachineSize}});
  Call(game::kSetRoutine142520, {kElsewhere, kNew});
  EXPECT_EQ(Get32(kElsewhere + 364), kNew);
  EXPECT_EQ(GetWords(kElsewhere + 8, 1), (std::vector<u32>{0}));
  EXPECT_EQ(snap.ChangesOutside({{kElsewhere + 8, 4}, {kElsewhere + 364, 4}}), "");
}

}  // namespace
