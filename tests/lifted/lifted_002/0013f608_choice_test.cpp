// The two routines that choose a machine's transition routine from its current action state
// entry (generated/guest/lifted_002/0013f608.cpp), called on their own: the newly pressed mask 7
// choice with its six gates in order, the current machine's energy threshold and the part action
// start of kind 2, and the held-button choice with its order of precedence; each case names the
// routine, the answer it gives and the part action call it makes, on a fixture state table.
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

// The second machine directly follows the first, so one snapshot of twice the machine size covers
// both. It serves as the current machine while the choosers are called on the first.
constexpr u32 kM = game::kMachine0, kOther = game::kMachine0 + kMachineSize;
constexpr u32 kTable = 0x01C10000, kParts = 0x01C20000;
// The routine words of the fixture entry.
constexpr u32 kOnMove = 0x00272000, kOnTurn = 0x00272100, kOnMask5Free = 0x00272200, kOnMask5 = 0x00272300;
// The addresses are only compared as values: the choosers answer with a routine word and the test
// does not call it.
constexpr u32 kOnMask7 = 0x00272400, kOnIdle = 0x00272500;

// The action masks of the fixture machine: mask j is bit j (masks 0, 1, 8, 9 move, 2 and 3 turn).
constexpr u16 kM0 = 0x1, kM1 = 0x2, kM2 = 0x4, kM3 = 0x8, kM4 = 0x10, kM5 = 0x20, kM8 = 0x100, kM9 = 0x200;

// The defaults describe a machine with every gate of the mask 7 choice open, so a row names just
// the fields that differ from that. Designated initialisers must follow the order of declaration,
// which a new field has to respect. The answer has no default, and each row states it.
struct Case {
  std::string name;
  u32 routine;
  // The machine.
  u16 held = 0;
  u8 kind = 0;  // mask7_kind
  u16 allowed = 1, flags = 0, state = 3;
  // Both are signed. A negative lock does not block, whereas any non-zero cooldown does, negative
  // ones included.
  i16 lock = 0, cooldown = 0;
  // Energy 50 lies above the current machine's 40 but far below the machine's own 1000, so in the
  // default rows a chooser that read the wrong threshold would answer 0.
  i32 energy = 50, own_threshold = 1000, current_threshold = 40;  // of m, and of the current machine
  // The motion-channel byte of body part 13.
  u8 part13 = 0;
  // The entry's words +12 on_move ... +36 on_idle.
  std::vector<u32> words = {kOnMove, kOnTurn, kOnMask5Free, kOnMask5, kOnMask7, 1, kOnIdle};
  // What the routine answers and whether it starts the part action routine.
  u32 answer;
  // Set for the kind 2 rows that pass. Those answer 0 as well, so the call itself is the sole sign
  // that something started.
  bool part_action = false;
};

TEST(TransitionChoice, EachChooserAnswersTheEntrysRoutineWordOrZero) {
  // The guest addresses of the two choosers. Both take just the machine and answer with a routine
  // word or 0.
  constexpr u32 kMask7 = 0x0013FB38, kHeld = 0x0013FC08;
  // Clearing the third word removes the free-energy routine, which lets rows with mask 5 held
  // reach the choices behind it.
  const std::vector<u32> no_free = {kOnMove, kOnTurn, 0, kOnMask5, kOnMask7, 1, kOnIdle};
  // Mask 7 needs energy strictly above the threshold in a signed compare: 40 against 40 fails, -3
  // against -5 passes. Kind 2 skips those gates and looks at the entry's part action word and part
  // 13. For held buttons the order is mask 5 with free energy, movement, mask 5, turning, idle. A
  // zero mask 5 word falls through to the next choice, but a zero turn word ends in 0 and does not
  // fall back to idle.
  const std::vector<Case> cases = {
      {.name = "kind 0 with every gate open", .routine = kMask7, .answer = kOnMask7},
      {.name = "kind 1 with every gate open", .routine = kMask7, .kind = 1, .answer = kOnMask7},
      {.name = "mask 7 not allowed", .routine = kMask7, .allowed = 0, .answer = 0},
      {.name = "energy use blocked by flag 4", .routine = kMask7, .flags = 0x4, .answer = 0},
      {.name = "other event flags do not block", .routine = kMask7, .flags = 0xFFFB, .answer = kOnMask7},
      {.name = "energy locked", .routine = kMask7, .lock = 1, .answer = 0},
      {.name = "a negative energy lock does not block", .routine = kMask7, .lock = -1, .answer = kOnMask7},
      {.name = "energy at the current machine's threshold", .routine = kMask7, .energy = 40, .answer = 0},
      {.name = "the machine's own threshold is not the one read",
       .routine = kMask7,
       .energy = 50,
       .own_threshold = 0,
       .current_threshold = 60,
       .answer = 0},
      {.name = "thresholds compare signed",
       .routine = kMask7,
       .energy = -3,
       .current_threshold = -5,
       .answer = kOnMask7},
      {.name = "a negative energy is below a positive threshold",
       .routine = kMask7,
       .energy = -10,
       .current_threshold = 5,
       .answer = 0},
      {.name = "cooling down", .routine = kMask7, .cooldown = 1, .answer = 0},
      {.name = "a negative cooldown blocks as well", .routine = kMask7, .cooldown = -1, .answer = 0},
      {.name = "state 14", .routine = kMask7, .state = 14, .answer = 0},
      {.name = "an entry without an on_mask7 routine",
       .routine = kMask7,
       .words = {kOnMove, kOnTurn, kOnMask5Free, kOnMask5, 0, 1, kOnIdle},
       .answer = 0},
      {.name = "kind 2 starts the part action", .routine = kMask7, .kind = 2, .answer = 0, .part_action = true},
      {.name = "kind 2 with the entry's part action word 0",
       .routine = kMask7,
       .kind = 2,
       .words = {kOnMove, kOnTurn, kOnMask5Free, kOnMask5, kOnMask7, 0, kOnIdle},
       .answer = 0},
      {.name = "kind 2 with part 13 on channel 64", .routine = kMask7, .kind = 2, .part13 = 64, .answer = 0},
      {.name = "kind 2 ignores the gates of kinds 0 and 1",
       .routine = kMask7,
       .kind = 2,
       .allowed = 0,
       .state = 14,
       .cooldown = 1,
       .answer = 0,
       .part_action = true},
      {.name = "kind 3", .routine = kMask7, .kind = 3, .answer = 0},
      {.name = "kind 255", .routine = kMask7, .kind = 255, .answer = 0},
      {.name = "mask 5 with free energy first, movement held too",
       .routine = kHeld,
       .held = kM5 | kM0 | kM2,
       .answer = kOnMask5Free},
      {.name = "free energy does not look at the amount",
       .routine = kHeld,
       .held = kM5,
       .energy = -100,
       .answer = kOnMask5Free},
      {.name = "free energy blocked by flag 4", .routine = kHeld, .held = kM5 | kM0, .flags = 0x4, .answer = kOnMove},
      {.name = "free energy blocked by the lock", .routine = kHeld, .held = kM5, .lock = 2, .answer = kOnMask5},
      {.name = "no free-energy routine", .routine = kHeld, .held = kM5 | kM8, .words = no_free, .answer = kOnMove},
      {.name = "mask 0 moves", .routine = kHeld, .held = kM0, .answer = kOnMove},
      {.name = "mask 1 moves", .routine = kHeld, .held = kM1, .answer = kOnMove},
      {.name = "mask 8 moves", .routine = kHeld, .held = kM8, .answer = kOnMove},
      {.name = "mask 9 moves, before turning", .routine = kHeld, .held = kM9 | kM3, .answer = kOnMove},
      {.name = "mask 5 before turning", .routine = kHeld, .held = kM5 | kM2, .words = no_free, .answer = kOnMask5},
      {.name = "mask 5 without its routine turns",
       .routine = kHeld,
       .held = kM5 | kM3,
       .words = {kOnMove, kOnTurn, 0, 0, kOnMask7, 1, kOnIdle},
       .answer = kOnTurn},
      {.name = "mask 2 turns", .routine = kHeld, .held = kM2, .answer = kOnTurn},
      {.name = "mask 3 turns", .routine = kHeld, .held = kM3, .answer = kOnTurn},
      {.name = "a turn word of 0 is no transition",
       .routine = kHeld,
       .held = kM3,
       .words = {kOnMove, 0, kOnMask5Free, kOnMask5, kOnMask7, 1, kOnIdle},
       .answer = 0},
      {.name = "nothing held", .routine = kHeld, .answer = kOnIdle},
      {.name = "a button of no mask is idle", .routine = kHeld, .held = kM4 | 0x8000, .answer = kOnIdle},
      {.name = "no idle routine", .routine = kHeld, .words = {kOnMove, kOnTurn, 0, 0, 0, 0, 0}, .answer = 0},
  };
  Rows rows({kMask7, kHeld});
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine) + ": " + k.name);
    // Fills three entries of 40 bytes with a pattern, so the neighbours of the current entry and
    // its first 12 bytes hold no usable routine words.
    Poison(kTable, 3 * 40);
    // Using the middle entry separates the entry pointer at +3432 from the table base at +3436;
    // with entry 0 the two would be equal.
    const u32 e = kTable + 40;  // the current entry, 1
    // Seven words from +12 to +36 fill the entry exactly to its end at 40. The sixth, at +32, is
    // the part action word that kind 2 tests.
    for (u32 i = 0; i < 7; ++i) Put32(e + 12 + 4 * i, k.words[i]);
    // Makes the other machine current, without which the two thresholds set further down could not
    // be told apart.
    Put32(game::kCurrentMachine, kOther);
    Put32(kM + 3432, e);
    Put32(kM + 3436, kTable);
    Put32(kM + 3144, kParts);
    // Writes 14 halfword masks, with mask 13 as 0x2000. Bit 0x8000 therefore belongs to no mask,
    // which the row with a button of no mask relies on.
    for (u32 j = 0; j < 14; ++j) Put16(kM + 1840 + 2 * j, static_cast<u16>(1u << j));
    Put16(kM + 180, k.held);
    // With every bit set here, a chooser that looked at this halfword would find all the masks
    // pressed, and rows such as nothing held would fail.
    Put16(kM + 184, 0xFFFF);  // newly pressed: not read by either
    Put8(kM + 2866, k.kind);
    Put16(kM + 2194, k.allowed);
    Put16(kM + 16, k.flags);
    Put16(kM + 12, k.state);
    Put16(kM + 234, static_cast<u16>(k.lock));
    Put16(kM + 3202, static_cast<u16>(k.cooldown));
    Put32(kM + 8, static_cast<u32>(k.energy));
    // The same offset is filled in both machines, with the row's own value in the one passed and
    // the deciding value in the current one.
    Put32(kM + 2916, static_cast<u32>(k.own_threshold));
    Put32(kOther + 2916, static_cast<u32>(k.current_threshold));
    // Body parts are 256 bytes each, so part 13 begins at 3328 and its channel byte is at 3514.
    // The value 64 there keeps kind 2 from starting the part action.
    Put8(kParts + 13 * 256 + 186, k.part13);
    StandIns s;
    // Replacing the part action keeps its effects out of the snapshot, so the check at the end
    // concerns the chooser alone.
    s.Add(game::kPartAction);
    // Taken after the last fixture write. It spans both machines, the table and 14 parts, which
    // just includes part 13.
    MemorySnapshot snap({{kM, 2 * kMachineSize}, {kTable, 3 * 40}, {kParts, 14 * 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, k.routine, Returns::kWord).Word()), k.answer);
    // Checks the absence of the call as strictly as its presence, and stops before the lookup
    // below if the count is wrong.
    ASSERT_EQ(s.Calls(game::kPartAction).size(), k.part_action ? 1u : 0u);
    if (k.part_action) {
      const RecordedCall& call = s.Calls(game::kPartAction)[0];
      EXPECT_EQ(call.Arg(0), kM);
      // The machine is passed twice, as first and second argument, followed by the address of the
      // current entry.
      EXPECT_EQ(call.Arg(1), kM);
      EXPECT_EQ(call.Arg(2), e);
    }
    EXPECT_EQ(snap.Describe(), "") << "the choice reads only";
  }
}

}  // namespace
