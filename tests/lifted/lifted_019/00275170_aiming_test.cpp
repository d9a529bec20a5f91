// Tests of the aiming-part walker and its aiming and release steps (generated/guest/lifted_019/
// 00275170.cpp): which step each entry gets and from where, the aiming set-up, the counter and the
// share of the turn it gives (the worked ratios 0, 1/2 and 1), the blend of the part's angles, the
// release's hand-back and its closing jump, and the small word store beside them.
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

constexpr u32 kAim = 0x002759A0, kRelease = 0x00275BD0, kStore = 0x00275CA0;
// Fixed guest addresses, 0x1000 bytes apart. With parts 256 bytes long there is room for sixteen
// before the entry begins.
constexpr u32 kUnit = 0x00670000, kBody = 0x00671000, kParts = 0x00672000, kEntry = 0x00673000, kTarget = 0x00674000;
// The steps reach these three fields through pointers held in the entry, not through offsets of
// their own, so PutEntry has to store the same addresses the checks read.
constexpr u32 kStateByte = kUnit + 11, kCounter = kUnit + 12, kRemembered = kUnit + 20;

// Guest address of part k, at a stride of 256 bytes: Part(1) is 0x00672100.
u32 Part(u32 k) { return kParts + 256 * k; }

// The walker visits each 16-byte entry once and calls the aiming step or the release step for it,
// depending on the fifth argument. Both steps are stood in for, so only the choice, the arguments
// and the call site are tested.
TEST(AimWalker, HandsEveryEntryToTheStepOfTheFlag) {
  GuestTable table;
  AddGameRow(table, game::kMountWalk);
  table.Register();
  const struct {
    u64 flag;
    u32 count;
    u32 step, ra;
  } cases[] = {{1, 2, kAim, 0x275958}, {0xFF00000000ull, 1, kAim, 0x275958}, {0, 2, kRelease, 0x275970}};
  // The second case has its low 32 bits all zero and still selects aiming, which shows that the
  // full 64-bit register is tested.
  for (const auto& k : cases) {
    StandIns s;
    s.Add(kAim, StandIns::ReturnsPair(0x11, 0x22));
    s.Add(kRelease);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody, kEntry, k.count});
    // Written straight into the register to keep all 64 bits of the flag.
    ctx.gpr[lifted::kT0] = k.flag;
    CallGuest(ctx, game::kMountWalk);
    const auto& calls = s.Calls(k.step);
    ASSERT_EQ(calls.size(), k.count);
    for (u32 i = 0; i < k.count; ++i) {
      EXPECT_EQ(calls[i].Arg(0), Arg32(kUnit));
      EXPECT_EQ(calls[i].Arg(1), Arg32(kBody));
      EXPECT_EQ(calls[i].Arg(2), Arg32(kEntry + 16 * i));
      EXPECT_EQ(calls[i].Ra(), k.ra);
      // Both call sites run inside the walker's own 96-byte frame.
      EXPECT_EQ(calls[i].Sp(), kTestSp - 96);
    }
    EXPECT_EQ(s.Order().size(), k.count) << "the other step never runs";
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.count, 0x275940));
  }
}

// Lays out the entry both steps read. Channel 37 is 32 + 5, so its bit within a 32-bit word is 5
// and the mask is 32. A zero for the remembered pointer means the mount has nowhere to keep its
// last target.
void PutEntry(u32 remembered) {
  Put8(kEntry, 1);       // aimed part 1
  Put8(kEntry + 1, 0);   // reference part 0
  Put8(kEntry + 2, 37);  // channel 37: mask 1 << 5
  Put32(kEntry + 4, kStateByte);
  Put32(kEntry + 8, kCounter);
  Put32(kEntry + 12, remembered);
  Put32(kBody + 160, kParts);
}

// One aiming call counts up, lets the aim routine write the full turn, then moves each angle from
// its old value towards it by (counter - 1) / 30. Counter 16 gives 15 / 30 = 1/2: 0.5 to 2 becomes
// 1.25, 1 to -4 becomes -1.5, and -1 to 1 becomes 0.
TEST(AimStep, SetsUpCountsAndKeepsTheShareOfTheTurnTheCounterGives) {
  GuestTable table;
  AddGameRow(table, kAim);
  AddGameRow(table, game::kCopyQuadword);  // the library's own copy keeps the old angles
  table.Register();
  struct Case {
    const char* name;
    // The counter stops at 31, where the share is a full 1. It goes back to 1 on set-up or when
    // the target differs from the remembered one, and to 0 without a target.
    u8 state, counter;
    u32 target, remembered_word;
    bool remembered;
    u8 want_counter;
    std::vector<float> want;  // angles after the call
    bool turned;
  } cases[] = {
      {"first frame: set-up, ratio 0", 0, 9, kTarget, kTarget, true, 1, {0.5f, 1, -1}, true},
      {"halfway", 1, 15, kTarget, kTarget, true, 16, {1.25f, -1.5f, 0}, true},
      {"full turn from 31 on", 1, 31, kTarget, kTarget, true, 31, {2, -4, 1}, true},
      {"a new target restarts the counter", 1, 20, kTarget, 0x00675000, true, 1, {0.5f, 1, -1}, true},
      {"without a remembered target it does not", 1, 30, kTarget, 0x00675000, false, 31, {2, -4, 1}, true},
      {"no target", 1, 12, 0, 0, true, 0, {0.5f, 1, -1}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutEntry(k.remembered ? kRemembered : 0);
    Put8(kStateByte, k.state);
    Put8(kCounter, k.counter);
    // Stored even when the entry has no pointer to it, so the check further down can show that the
    // word stays untouched in that case.
    Put32(kRemembered, k.remembered_word);
    Put32(kUnit + 368, k.target);
    // Values that differ from what set-up writes (1, 255, 0 and 30), so that both doing and
    // skipping the set-up can be seen.
    Put8(Part(1) + 184, 0);
    Put8(Part(1) + 185, 3);
    Put32(Part(1) + 192, 7);
    Put32(Part(1) + 196, 7);
    for (u32 i = 0; i < 4; ++i) Put32(Part(1) + 144 + 4 * i, Bits(std::vector<float>{0.5f, 1, -1, 9}[i]));
    StandIns s;
    s.Add(game::kPartMask);
    s.Add(game::kHeightPoint);
    // Overwrites the part's angles in place. The step must therefore have saved the old ones
    // before this call, or there would be nothing left to blend from.
    s.Add(game::kAimPart, [](Context& c) {  // the full turn: (2, -4, 1)
      const u32 p = static_cast<u32>(c.gpr[lifted::kA0]);
      Put32(p + 144, Bits(2));
      Put32(p + 148, Bits(-4));
      Put32(p + 152, Bits(1));
    });
    s.Add(game::kWalk);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody, kEntry});
    CallGuest(ctx, kAim);
    EXPECT_EQ(Get8(kStateByte), 1u);
    EXPECT_EQ(Get8(kCounter), k.want_counter);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(Get32(Part(1) + 144 + 4 * i), Bits(k.want[i])) << "angle " << i;
    EXPECT_EQ(Get32(Part(1) + 156), Bits(9)) << "w stays";
    // Only a state byte other than 1 triggers set-up. With state 1 the part's byte at +185 keeps
    // its 3.
    if (k.state != 1) {
      ASSERT_EQ(s.Calls(game::kPartMask).size(), 1u);
      EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(1), 1u);
      EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(2), 32u);
      EXPECT_EQ(s.Calls(game::kPartMask)[0].Ra(), 0x2759F8u);
      EXPECT_EQ(Get8(Part(1) + 184), 1u);
      EXPECT_EQ(Get8(Part(1) + 185), 255u);
      EXPECT_EQ(Get32(Part(1) + 192), 0u);
      EXPECT_EQ(Get32(Part(1) + 196), 30u);
    } else {
      EXPECT_TRUE(s.Calls(game::kPartMask).empty());
      EXPECT_EQ(Get8(Part(1) + 185), 3u);
    }
    // Without a target the step leaves before the aim point, so there are no recorded calls to
    // index below.
    if (!k.turned) {
      EXPECT_TRUE(s.Calls(game::kAimPart).empty());
      continue;
    }
    if (k.remembered) {
      EXPECT_EQ(Get32(kRemembered), kTarget);
    } else {
      EXPECT_EQ(Get32(kRemembered), 0x00675000u);
    }
    // The aim point sits at the bottom of the step's 128-byte frame, and the aim routine is given
    // that same address.
    const u32 sp = kTestSp - 128;
    const auto& point = s.Calls(game::kHeightPoint)[0];
    EXPECT_EQ(point.Arg(0), Arg32(sp));
    EXPECT_EQ(point.Arg(1), Arg32(kTarget));
    EXPECT_EQ(point.fpr[0], Bits(0.75f));
    EXPECT_EQ(point.Ra(), 0x275AE0u);
    const auto& turn = s.Calls(game::kAimPart)[0];
    EXPECT_EQ(turn.Arg(0), Arg32(Part(1)));
    EXPECT_EQ(turn.Arg(1), Arg32(Part(0) + 64));
    EXPECT_EQ(turn.Arg(2), Arg32(Part(0) + 80));
    EXPECT_EQ(turn.Arg(3), Arg32(sp));
    EXPECT_EQ(turn.Arg(4), Arg32(0x0042B0E0));
    EXPECT_EQ(turn.fpr[0], Bits(0.25f));
    EXPECT_EQ(turn.fpr[1], Bits(0.25f));
    EXPECT_EQ(turn.Ra(), 0x275B40u);
    const auto& walk = s.Calls(game::kWalk)[0];
    EXPECT_EQ(walk.Arg(0), Arg32(Part(1)));
    EXPECT_EQ(walk.Arg(1), Arg32(Part(0) + 64));
    EXPECT_EQ(walk.Ra(), 0x275BB0u);
    // One pass for each of three angles; the fourth component is not blended.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(3, 0x275B50));
  }
}

// The release runs only while the state byte is 1. It resets the aimed part, then passes on the
// motion values of reference part 0 so that the aimed part can follow them again.
TEST(ReleaseStep, HandsThePartBackOnceAndJumpsIntoTheMotionTakeOver) {
  GuestTable table;
  AddGameRow(table, kRelease);
  table.Register();
  PutEntry(0);
  Put8(Part(0) + 185, 12);
  // The top bit is set, so the later check for 0xE3 also proves the byte is widened without its
  // sign.
  Put8(Part(0) + 187, 0xE3);
  Put16(Part(0) + 188, 0x1234);
  Put8(Part(1) + 184, 1);
  Put8(Part(1) + 185, 4);
  Put8(kStateByte, 1);
  StandIns s;
  s.Add(game::kPartMask);
  s.Add(game::kMotionAt, StandIns::Returns(42));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody, kEntry});
  // The 42 comes from the routine jumped to. Because the release ends in a jump and not a call,
  // that routine's result becomes its own.
  EXPECT_EQ(CallGuest(ctx, kRelease, Returns::kWord).v0, 42u);
  EXPECT_EQ(Get8(kStateByte), 0u);
  EXPECT_EQ(Get8(Part(1) + 184), 0u);
  EXPECT_EQ(Get8(Part(1) + 185), 255u);
  const auto& mask = s.Calls(game::kPartMask)[0];
  EXPECT_EQ(mask.Arg(0), Arg32(kBody));
  EXPECT_EQ(mask.Arg(1), 1u);
  EXPECT_EQ(mask.Arg(2), 33u);
  EXPECT_EQ(mask.Ra(), 0x275C18u);
  const auto& take = s.Calls(game::kMotionAt)[0];
  EXPECT_EQ(take.Arg(0), Arg32(kBody));
  EXPECT_EQ(take.Arg(1), 32u);
  EXPECT_EQ(take.Arg(2), 12u);
  EXPECT_EQ(take.Arg(3), 0x1234u);
  EXPECT_EQ(take.Arg(4), 60u);
  EXPECT_EQ(take.Arg(5), 0xE3u);
  EXPECT_EQ(take.Ra(), kReturnSentinel) << "a jump";
  // The stack pointer is back at the caller's value before the jump; the routine jumped to returns
  // directly to the caller.
  EXPECT_EQ(take.Sp(), kTestSp);
  // Released already: v0 = 0 and nothing more.
  Context again = NewGuestContext();
  SetArgs(again, {kUnit, kBody, kEntry});
  EXPECT_EQ(CallGuest(again, kRelease, Returns::kWord).v0, 0u);
  EXPECT_EQ(s.Calls(game::kMotionAt).size(), 1u);
}

TEST(WordStore, StoresTheLowWordAtPlus200UnlessTheRecordIsZero) {
  GuestTable table;
  AddGameRow(table, kStore);
  table.Register();
  Context ctx = NewGuestContext();
  ctx.gpr[lifted::kA0] = kUnit;
  // Distinct upper and lower halves show that only the low 32 bits are stored.
  ctx.gpr[lifted::kA1] = 0x1122334455667788ull;
  CallGuest(ctx, kStore);
  EXPECT_EQ(Get32(kUnit + 200), 0x55667788u);
  Context zero = NewGuestContext();
  zero.gpr[lifted::kA0] = 0;  // no record: nothing is stored
  zero.gpr[lifted::kA1] = 5;
  CallGuest(zero, kStore);
}

}  // namespace
