// Tests of the multi-part unit kind's start, set-up (continued through the spawn-action table),
// per-frame and release routines (generated/guest/lifted_005/0016ded0.cpp). The set-up's fixture
// table holds the game's action addresses.
#include <gtest/gtest.h>

#include <sstream>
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

// Entry of the start routine, which installs the set-up state for the unit's next step.
constexpr u32 kStart = 0x0016E098;
constexpr u32 kVariantHandler = 0x00170000, kSetUpHandler = 0x00170100;  // any routine addresses

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01001000;

// The spawn actions, their ids, the no-object action and the shared tail.
constexpr u32 kActions[] = {0x0016E2F4, 0x0016E314, 0x0016E334, 0x0016E354, 0x0016E374, 0x0016E3A0, 0x0016E3C0};
// Parallel to kActions: the action at index i spawns objects with id kIds[i]. The no-object action
// is in neither array, which is why later index maths skips it.
constexpr u32 kIds[] = {231, 232, 233, 234, 235, 236, 237};

// Lists the addresses of n consecutive 4-byte units; Units(0x100, 3) gives 0x100, 0x104 and 0x108.
std::vector<u32> Units(u32 from, u32 n) {
  std::vector<u32> u;
  for (u32 i = 0; i < n; ++i) u.push_back(from + 4 * i);
  return u;
}

// Start writes a single byte of the unit, +91, and leaves the change of state to the called
// routine, which receives the set-up routine's address.
TEST(MultiPartStart, SetsTheStateByteAndInstallsTheSetUp) {
  Rows rows({kStart});
  StandIns s;
  s.Add(game::kSetState, StandIns::Returns(1));
  MemorySnapshot snap({{kUnit, 0x180}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit});
  EXPECT_EQ(CallGuest(ctx, kStart, Returns::kWord).v0, 1u);
  ASSERT_TRUE(CallsAre(s, {game::kSetState}));
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kSetUpState);
  EXPECT_EQ(Get8(kUnit + 91), 8u);
  EXPECT_EQ(snap.ChangesOutside({{kUnit + 91, 1}}), "");
}

// The spawn-action table: variant v - 90 names action (v - 90) % 9 of the nine.
void PutActionTable() {
  // Builds 22 words, for variants 90 to 111. Variant 97 has i = 7, so its word is kActions[6], the
  // action for id 237. Position 5 in each group of nine is the no-object action and position 8
  // goes straight to the tail.
  std::vector<u32> table;
  for (u32 i = 0; i < 22; ++i) {
    const u32 k = i % 9;
    table.push_back(k < 5    ? kActions[k]
                    : k == 5 ? game::kNoObjects
                    : k == 6 ? kActions[5]
                    : k == 7 ? kActions[6]
                             : game::kSetUpTail);
  }
  for (u32 i = 0; i < 22; ++i) Put32(0x00433F70 + 4 * i, table[i]);  // case addresses
}

// Input codes of one set-up run and the kind of part set-up they should select.
struct SetUpCase {
  const char* name;
  u8 code;
  u16 body_id;
  u8 variant;
  // kFull expects four mask calls, kPartial three and kNone none; each kind also clears its own
  // set of unit fields.
  enum { kFull, kPartial, kNone } setup;
};

// Packs the two arguments of each mask call into one number, so part 17 with mask 3 becomes 17 <<
// 8 | 3, and call order and contents can be compared in one go.
std::vector<u32> MasksOf(const StandIns& s) {
  std::vector<u32> m;
  for (const RecordedCall& c : s.Calls(game::kPartMask)) {
    EXPECT_EQ(c.Arg(0), kBody);
    m.push_back(static_cast<u32>(c.Arg(1)) << 8 | static_cast<u32>(c.Arg(2)));
  }
  return m;
}

TEST(MultiPartSetUp, ByTheSetUpAndVariantCodes) {
  // Code 0 gives the full set-up, code 1 does so only for body 100, codes 2 and 3 give the partial
  // one and codes from 4 up none. The variant is independent of this: 106 with code 4 still spawns
  // its objects.
  const std::vector<SetUpCase> cases = {
      {"code 0, variant 90: id 231", 0, 7, 90, SetUpCase::kFull},
      {"code 1 body 100, variant 91: id 232, +11 = 2", 1, 100, 91, SetUpCase::kFull},
      {"code 1 other body, variant 92", 1, 99, 92, SetUpCase::kPartial},
      {"code 2, variant 93: +11 = 2", 2, 0, 93, SetUpCase::kPartial},
      {"code 3, variant 95: no objects", 3, 0, 95, SetUpCase::kPartial},
      {"code 0, variant 96: id 236", 0, 0, 96, SetUpCase::kFull},
      {"code 0, variant 97: id 237", 0, 0, 97, SetUpCase::kFull},
      {"code 0, variant 98: no action", 0, 0, 98, SetUpCase::kFull},
      {"variant 105: +11 = 2", 0, 0, 105, SetUpCase::kFull},
      {"variant 106: +11 = 2", 4, 0, 106, SetUpCase::kNone},
      {"variant 111, last entry", 0, 0, 111, SetUpCase::kFull},
      {"code 4, variant 89: nothing but the tail", 4, 100, 89, SetUpCase::kNone},
      {"code 255, variant 112", 255, 100, 112, SetUpCase::kNone},
  };
  Rows rows({game::kSetUpState});
  for (const SetUpCase& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kPartMask);
    // The result encodes both arguments, so a stored word shows which call produced it: id 231
    // with 16 gives 0x0200E710.
    s.Add(game::kSpawnMount, [](Context& c) {
      c.gpr[lifted::kV0] =
          0x02000000u + static_cast<u32>(c.gpr[lifted::kA1]) * 0x100u + static_cast<u32>(c.gpr[lifted::kA2]);
    });
    s.Add(game::kSetState, StandIns::Returns(1));
    PutActionTable();
    // Each entry gets a different address, so a wrong index is visible. The 22 variant words end
    // at 0x003CBE20, exactly where the four set-up handler words begin, so an index of 22 would
    // pick up a set-up handler.
    for (u32 i = 0; i < 22; ++i) Put32(0x003CBDC8 + 4 * i, kVariantHandler + 4 * i);
    for (u32 i = 0; i < 4; ++i) Put32(0x003CBE20 + 4 * i, kSetUpHandler + 4 * i);
    // Junk in the whole unit makes each cleared field show up as a change, and a field left alone
    // keeps its junk. It has to come before the snapshot.
    Poison(kUnit, 0x180);
    Put32(kBody + 220, kParams);
    Put16(kBody, k.body_id);
    Put8(kParams + 42, k.code);
    Put8(kParams + 43, k.variant);
    MemorySnapshot snap({{kUnit, 0x180}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    EXPECT_EQ(CallGuest(ctx, game::kSetUpState, Returns::kWord).v0, 1u);

    // Every call has a site of its own: the entry stretch's seven mask calls (the full set-up's
    // four, then the partial one's three), each action's two spawns and the tail's state change,
    // numbered from the first address of the stretch they are written in.
    const u32 e = game::kSetUpState;
    std::vector<std::pair<u32, u32>> changed;
    // Each branch also notes the address ranges it allows to change; the check at the end of the
    // loop rejects any other changed byte.
    if (k.setup == SetUpCase::kFull) {
      EXPECT_EQ(MasksOf(s), (std::vector<u32>{17 << 8 | 3, 18 << 8 | 3, 19 << 8 | 3, 20 << 8 | 3}));
      EXPECT_EQ(ReturnAddresses(s.Calls(game::kPartMask)), (std::vector<u32>{e + 16, e + 24, e + 32, e + 40}));
      for (const u32 b : {12u, 13u, 14u, 15u, 380u, 381u, 382u, 383u}) EXPECT_EQ(Get8(kUnit + b), 0u) << b;
      for (const u32 w : {28u, 32u, 36u, 40u}) EXPECT_EQ(Get32(kUnit + w), 0u) << w;
      changed.insert(changed.end(), {{kUnit + 12, 4}, {kUnit + 380, 4}, {kUnit + 28, 16}});
    } else if (k.setup == SetUpCase::kPartial) {
      EXPECT_EQ(MasksOf(s), (std::vector<u32>{13 << 8 | 5, 3 << 8 | 3, 17 << 8 | 3}));
      EXPECT_EQ(ReturnAddresses(s.Calls(game::kPartMask)), (std::vector<u32>{e + 48, e + 56, e + 64}));
      for (const u32 b : {12u, 13u, 14u, 15u}) EXPECT_EQ(Get8(kUnit + b), 0u) << b;
      for (const u32 w : {28u, 32u}) EXPECT_EQ(Get32(kUnit + w), 0u) << w;
      changed.insert(changed.end(), {{kUnit + 12, 4}, {kUnit + 28, 8}});
    } else {
      EXPECT_TRUE(s.Calls(game::kPartMask).empty());
    }
    // Unsigned on purpose: variant 89 wraps to a huge number, so the one test v < 22 rejects codes
    // below 90 as well as above 111.
    const u32 v = k.variant - 90u;
    if (v < 22) {
      EXPECT_EQ(Get32(kUnit + 356), kVariantHandler + 4 * v);
      // Variants 91, 93, 105 and 106 store 2 in byte +11, the others in range store 1.
      const bool two = v == 1 || v == 3 || v == 15 || v == 16;
      EXPECT_EQ(Get8(kUnit + 11), two ? 2u : 1u);
      changed.insert(changed.end(), {{kUnit + 356, 4}, {kUnit + 11, 1}});
    }
    // The set-up handler depends on the code alone, so code 1 installs the same handler for the
    // full and the partial set-up. Codes from 4 up leave +224 as it was.
    if (k.code < 4) {
      EXPECT_EQ(Get32(kUnit + 224), kSetUpHandler + 4 * k.code);
      changed.push_back({kUnit + 224, 4});
    }
    // The action.
    const u32 action = v < 22 ? v % 9 : 8;
    const auto& spawns = s.Calls(game::kSpawnMount);
    if (action < 5 || action == 6 || action == 7) {
      // Actions after the no-object one move down by one, so action 7 uses kIds[6], which is 237.
      const u32 id = kIds[action < 5 ? action : action - 1];
      ASSERT_EQ(spawns.size(), 2u);
      const u32 at = kActions[action < 5 ? action : action - 1];
      EXPECT_EQ(ReturnAddresses(spawns), (std::vector<u32>{at + 16, at + 24}));
      for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(spawns[i].Arg(0), kUnit);
        EXPECT_EQ(spawns[i].Arg(1), id);
        EXPECT_EQ(spawns[i].Arg(2), 16u + i);
      }
      // The two results are kept in words +20 and +24, in call order; these are the words the
      // release routine later reads.
      EXPECT_EQ(Get32(kUnit + 20), 0x02000000u + id * 0x100u + 16);
      EXPECT_EQ(Get32(kUnit + 24), 0x02000000u + id * 0x100u + 17);
      changed.push_back({kUnit + 20, 8});
    } else if (action == 5) {
      // The no-object action spawns nothing but still zeroes both words, unlike the bare tail,
      // which leaves the junk in them.
      EXPECT_TRUE(spawns.empty());
      EXPECT_EQ(Get32(kUnit + 20), 0u);
      EXPECT_EQ(Get32(kUnit + 24), 0u);
      changed.push_back({kUnit + 20, 8});
    } else {
      EXPECT_TRUE(spawns.empty());
    }
    ASSERT_EQ(s.Calls(game::kSetState).size(), 1u);
    // The state change comes last, after the fields and objects that the per-frame routine relies
    // on are in place.
    EXPECT_EQ(s.Order().back(), game::kSetState);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kFrameState);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Ra(), game::kSetUpTail + 16);
    EXPECT_EQ(Get32(kUnit + 376), game::kPartRelease);
    changed.push_back({kUnit + 376, 4});
    std::ostringstream outside;
    for (const MemorySnapshot::Change& ch : snap.Changes()) {
      for (u32 i = 0; i < ch.after.size(); ++i) {
        // A recorded change may span bytes that kept their value, so bytes are compared one by one
        // and equal ones passed over.
        if (ch.before[i] == ch.after[i]) continue;
        const u32 a = ch.address + i;
        bool allowed = false;
        for (const auto& [at, n] : changed) allowed = allowed || (a >= at && a < at + n);
        if (!allowed) outside << std::hex << a << " ";
      }
    }
    EXPECT_EQ(outside.str(), "");
  }
}

// A table word that leads out of the routine must be treated as a call that ends it: the target
// gets the original a0 and a1, and the shared tail with its state change does not run afterwards.
TEST(MultiPartSetUp, ATableWordPastTheRoutineIsATailJump) {
  Rows rows({game::kSetUpState});
  StandIns s;
  s.Add(game::kPartMask);
  s.Add(0x00171A60);  // any routine past the set-up
  PutJumpTable(0x00433F70, {0x00171A60});
  Put32(kBody + 220, kParams);
  // Code 4 selects no part set-up, so the jump target is the one call expected.
  Put8(kParams + 42, 4);
  Put8(kParams + 43, 90);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, game::kSetUpState);
  ASSERT_TRUE(CallsAre(s, {0x00171A60}));
  EXPECT_EQ(s.Calls(0x00171A60)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(0x00171A60)[0].Arg(1), kBody);
}

// Budget sweep: the entry's 145 units, the action's stretch and the shared tail's 14; a table word
// inside an action enters it there.
TEST(MultiPartSetUp, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  struct Case {
    u8 variant;
    u32 action;  // the table word
    // Number of units run from the table word to the end of the action. Entering 12 bytes in skips
    // three of the first action's eight, which leaves 5.
    u32 action_units;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {90, kActions[0], 8},
      {95, game::kNoObjects, 3},
      {97, kActions[6], 10},
      {98, game::kSetUpTail, 0},
      {90, kActions[0] + 12, 5},  // inside the first action
  };
  // clang-format on
  Rows rows({game::kSetUpState});
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.action);
    StandIns s;
    s.Add(game::kPartMask);
    s.Add(game::kSpawnMount, StandIns::Returns(0x02000000));
    s.Add(game::kSetState, StandIns::Returns(1));
    // The callback rebuilds its whole input on every run, since a run changes the unit. Its text,
    // v0 plus the memory changes, is what makes two runs comparable.
    const auto units = BudgetSweep(
        [&](Context& ctx) {
          // All 22 entries name the same action, so the case's own table word is reached whichever
          // variant is used.
          for (u32 i = 0; i < 22; ++i) Put32(0x00433F70 + 4 * i, k.action);
          Put32(kBody + 220, kParams);
          Put8(kParams + 42, 0);
          Put8(kParams + 43, k.variant);
          Poison(kUnit, 0x180);
          MemorySnapshot snap({{kUnit, 0x180}});
          SetArgs(ctx, {kUnit, kBody});
          CallGuest(ctx, game::kSetUpState, Returns::kWord);
          std::ostringstream out;
          out << ctx.gpr[lifted::kV0] << " " << snap.Describe();
          return out.str();
        },
        game::kSetUpState, game::kLinkUnit);
    // The expected order is entry stretch, action, tail. With 0 action units the entry leads
    // straight into the tail.
    std::vector<u32> expected = Units(game::kSetUpState, 145);
    const std::vector<u32> action = Units(k.action, k.action_units);
    expected.insert(expected.end(), action.begin(), action.end());
    const std::vector<u32> tail = Units(game::kSetUpTail, 14);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(units, expected);
  }
}

// The order is variant handler, set-up handler, chain, part fire. The last two run in every case,
// while a null handler is skipped.
TEST(MultiPartFrame, RunsTheHandlersAndTheChainThenMovesTheCommandWord) {
  struct Case {
    const char* name;
    // Bit 51 of the doubleword at +112 gates the variant handler alone. The second case sets all
    // the other bits, so a test of a wrong bit would let the handler run.
    u64 flags;
    u32 variant, handler;
    std::vector<u32> calls;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"both handlers", 1ull << 51, kVariantHandler, kSetUpHandler,
       {kVariantHandler, kSetUpHandler, game::kChain, game::kPartFire}},
      {"bit 51 clear", ~(1ull << 51), kVariantHandler, kSetUpHandler, {kSetUpHandler, game::kChain, game::kPartFire}},
      {"no variant handler", 1ull << 51, 0, kSetUpHandler, {kSetUpHandler, game::kChain, game::kPartFire}},
      {"no handlers", 1ull << 51, 0, 0, {game::kChain, game::kPartFire}},
  };
  // clang-format on
  Rows rows({game::kFrameState});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // Both handlers are registered even where they should not run, so a wrong call lands in the
    // recorded order.
    for (const u32 a : {kVariantHandler, kSetUpHandler, game::kChain, game::kPartFire}) s.Add(a);
    Put64(kUnit + 112, k.flags);
    Put32(kUnit + 356, k.variant);
    Put32(kUnit + 224, k.handler);
    // Different values in the two halfwords show the move: 0x9004 goes from +124 to +126 and is
    // returned, the old 0x1111 is lost and +124 becomes 0.
    Put16(kUnit + 124, 0x9004);
    Put16(kUnit + 126, 0x1111);
    MemorySnapshot snap({{kUnit, 0x180}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    EXPECT_EQ(CallGuest(ctx, game::kFrameState, Returns::kWord).v0, 0x9004u);
    ASSERT_EQ(s.Order(), k.calls);
    for (const u32 a : k.calls) {
      EXPECT_EQ(s.Calls(a)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(a)[0].Arg(1), kBody);
    }
    EXPECT_EQ(Get16(kUnit + 124), 0u);
    EXPECT_EQ(Get16(kUnit + 126), 0x9004u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 124, 4}}), "");
  }
}

// Nothing resets +126 between frames, so each handler call sees the command left by the frame
// before. The commands 1, 3, 0 are seen as (1, 0), (3, 1) and (0, 3), which lets a handler tell a
// new press from a held one.
TEST(MultiPartFrame, HandlersSeeThisFramesAndLastFramesCommands) {
  Rows rows({game::kFrameState});
  StandIns s;
  std::vector<std::pair<u16, u16>> seen;
  s.Add(kSetUpHandler, [&](Context&) { seen.push_back({Get16(kUnit + 124), Get16(kUnit + 126)}); });
  s.Add(game::kChain);
  s.Add(game::kPartFire);
  // The variant handler word stays 0, so this handler is the one that observes the halfwords.
  Put32(kUnit + 224, kSetUpHandler);
  for (const u16 command : {u16{0x0001}, u16{0x0003}, u16{0x0000}}) {
    Put16(kUnit + 124, command);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kFrameState, Returns::kWord);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<u16, u16>>{{0x0001, 0x0000}, {0x0003, 0x0001}, {0x0000, 0x0003}}));
}

// Release hands over words +20 and +24 in that order without testing them, so a zero word is
// passed on too. The words are not cleared afterwards, so they still hold the old values once the
// objects are released.
TEST(MultiPartRelease, ReleasesBothObjectsAndKeepsTheWords) {
  Rows rows({game::kPartRelease});
  StandIns s;
  s.Add(game::kRelease);
  // Zero in the first word shows that an empty slot neither skips its own call nor stops the
  // second.
  Put32(kUnit + 20, 0);
  Put32(kUnit + 24, 0x02000111);
  MemorySnapshot snap({{kUnit, 0x180}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit});
  CallGuest(ctx, game::kPartRelease);
  ASSERT_TRUE(CallsAre(s, {game::kRelease, game::kRelease}));
  EXPECT_EQ(s.Calls(game::kRelease)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kRelease)[1].Arg(0), 0x02000111u);
  EXPECT_EQ(snap.Describe(), "");
}

}  // namespace
