// Tests of the random integers in a range, the flag and side-bit setters, the chance-gated
// requests, the script setters of a unit's target and attachment and the wave, falloff and
// band-index factors (generated/guest/lifted_004/0015d088.cpp). The generator, the flag setter,
// the unit lookup, the script operand fetch and the sine are recording stand-ins; the chance roll
// runs for real where a chain shows more.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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

constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kBlock = 0x00612000, kTable = 0x00613000;

// Turns a list into one scripted result per call, in order, so that the range draw and the sign
// draw can return different numbers.
StandIns::Behaviour Draws(std::vector<u64> values) {
  std::vector<StandIns::Behaviour> per_call;
  for (u64 v : values) per_call.push_back(StandIns::Returns(v));
  return StandIns::Script(per_call);
}

// The flag setter as the unit code has it: the bits of a1 ORed into word +364 of record a0,
// v0 = the new word.
void OrIntoFlagWord(Context& ctx) {
  // Registers are 64 bits wide while guest addresses and this word use 32. The new word goes back
  // sign-extended, so 0x80000008 becomes 0xFFFFFFFF80000008 in v0.
  const u32 unit = static_cast<u32>(ctx.gpr[lifted::kA0]);
  const u32 word = Get32(unit + 364) | static_cast<u32>(ctx.gpr[lifted::kA1]);
  Put32(unit + 364, word);
  ctx.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(word)));
}

TEST(RandomRange, RemainderOfOneDrawAddedToTheLowBound) {
  // X = L + (r mod (H - L + 1)), the signed remainder; second draw mod 100 below 50 negates.
  struct Case {
    const char* name;
    // 0x0015D188 gives the plain value and 0x0015D1E0 may negate it. When L = H the range draw is
    // skipped, but the signed routine still makes its sign draw, so 5..5 with 49 gives -5. A sign
    // draw of 149 counts as 49 and negates; 50 keeps the sign.
    u32 routine;
    // The bounds are not put in order. For 10..5 the span is 5 - 10 + 1 = -4, and 7 mod -4 = 3
    // gives 13, outside both bounds.
    i32 low, high;
    std::vector<u64> draws;
    size_t drawn;
    i32 expected;
  } cases[] = {
      {"1..3, r 7", 0x0015D188, 1, 3, {7}, 1, 2},
      {"1..3, r 8", 0x0015D188, 1, 3, {8}, 1, 3},
      {"1..3, r 0x7fffffff", 0x0015D188, 1, 3, {0x7fffffff}, 1, 2},
      {"L = H draws nothing", 0x0015D188, 9, 9, {}, 0, 9},
      {"reversed 10..5: N -4, 7 mod -4 = 3", 0x0015D188, 10, 5, {7}, 1, 13},
      {"-3..-1, r 5", 0x0015D188, -3, -1, {5}, 1, -1},
      {"signed 1..3, s 99 keeps", 0x0015D1E0, 1, 3, {7, 99}, 2, 2},
      {"signed 1..3, s 50 keeps", 0x0015D1E0, 1, 3, {7, 50}, 2, 2},
      {"signed 1..3, s 149 negates", 0x0015D1E0, 1, 3, {7, 149}, 2, -2},
      {"signed L = H draws once", 0x0015D1E0, 5, 5, {49}, 1, -5},
      {"signed 0..0", 0x0015D1E0, 0, 0, {10}, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns s;
    // A case that expects no draw still gets one scripted result. An unwanted call would then be
    // counted and fail the size check below.
    s.Add(game::kRandom, Draws(k.draws.empty() ? std::vector<u64>{0} : k.draws));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {static_cast<u32>(k.low), static_cast<u32>(k.high)});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    const auto& calls = s.Calls(game::kRandom);
    ASSERT_EQ(calls.size(), k.drawn);
    for (size_t i = 0; i < calls.size(); ++i) {
      // The range draw is made from entry + 8, the sign draw from entry + 16.
      const bool sign_only = k.routine == 0x0015D1E0 && k.drawn == 1;
      // A MIPS call returns to its own address + 8, past the delay slot. The range draw called
      // from entry + 8 therefore returns to entry + 16, and the sign draw to entry + 24. When the
      // only call is the sign draw, the base is 24.
      EXPECT_EQ(calls[i].Ra(), k.routine + (sign_only ? 24 : 16) + 8 * i);
      EXPECT_EQ(calls[i].Sp(), kTestSp - 16);
    }
    // The result is compared as a sign-extended 64-bit register, so -2 must fill the upper half
    // with ones.
    EXPECT_EQ(r.v0, static_cast<u64>(static_cast<i64>(k.expected)));
  }
}

// Poison comes first, then the four fields these routines read or write: the flag byte at +90, the
// command word at +124, the flag word at +364 and the signed sideways step at +373.
void PutUnit(u8 flag_byte, i8 step, u16 command, u32 flags) {
  Poison(kUnit, 384);
  Put32(kUnit, kBody);
  Put8(kUnit + 90, flag_byte);
  Put16(kUnit + 124, command);
  Put32(kUnit + 364, flags);
  Put8(kUnit + 373, static_cast<u8>(step));
}

TEST(FlagSetters, SidewaysStepBitsOneCallEach) {
  // A positive step raises 0x40 and a negative one 0x20. A size of 2 or more adds a second bit,
  // 0x08 or 0x10, in a call of its own. The extremes 127 and -128 must behave like 2 and -2.
  struct Case {
    i8 step;
    std::vector<u32> bits;  // the flag setter's a1, in call order
    // Each side has its own first call site, so the return address shows which branch ran, not
    // just which bits came out.
    u32 ra_first;
  } cases[] = {
      // clang-format off
      {1, {0x40}, 0x0015DD48},      {2, {0x40, 0x08}, 0x0015DD48}, {127, {0x40, 0x08}, 0x0015DD48},
      {-1, {0x20}, 0x0015DD58},     {-2, {0x20, 0x10}, 0x0015DD58}, {-128, {0x20, 0x10}, 0x0015DD58},
      {0, {}, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.step));
    GuestTable table;
    AddGameRow(table, game::kSideSteer);
    table.Register();
    StandIns s;
    s.Add(game::kOrFlags, OrIntoFlagWord);
    // The flag word starts with an unrelated bit, 0x1000, which must still be there once the new
    // bits are ORed in.
    PutUnit(0, k.step, 0, 0x1000);
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kV0] = 0x5555;
    SetArgs(ctx, {kUnit});
    const GuestResult r = CallGuest(ctx, game::kSideSteer, Returns::kWord);
    const auto& calls = s.Calls(game::kOrFlags);
    ASSERT_EQ(calls.size(), k.bits.size());
    u32 word = 0x1000;
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].Arg(0), kUnit);
      EXPECT_EQ(calls[i].Arg(1), k.bits[i]);
      word |= k.bits[i];
    }
    if (!calls.empty()) {
      EXPECT_EQ(calls[0].Ra(), k.ra_first);
    }
    EXPECT_EQ(Get32(kUnit + 364), word);
    // With step 0 the routine returns 0 and not the seed 0x5555, so v0 is written even when no
    // flag is raised.
    EXPECT_EQ(r.v0, k.bits.empty() ? 0u : word);
  }
}

TEST(FlagSetters, ValueAgainstALimit) {
  // L = 10, a table of worked cases.
  struct Case {
    float x;
    std::vector<u32> plain, halves;  // bits ORed by 0x15ddc8 and by 0x15de10, in call order
  } cases[] = {
      // clang-format off
      {3.0f, {0x08}, {0x08, 0x02}},   {7.0f, {0x08}, {0x08}}, {10.0f, {}, {}},
      {-3.0f, {0x10}, {0x10}},        {-7.0f, {0x10}, {0x10, 0x02}}, {-10.0f, {}, {}},
      {0.0f, {0x10}, {0x10}},         {-5.0f, {0x10}, {0x10}},  // -5 is not below -0.5 L
      // clang-format on
  };
  for (const Case& k : cases) {
    for (u32 routine : {0x0015DDC8u, 0x0015DE10u}) {
      SCOPED_TRACE(testing::Message() << std::hex << routine << " x " << k.x);
      const std::vector<u32>& bits = routine == 0x0015DDC8 ? k.plain : k.halves;
      GuestTable table;
      AddGameRow(table, routine);
      table.Register();
      StandIns s;
      s.Add(game::kOrFlags, OrIntoFlagWord);
      // The top bit is set beforehand so that the returned word is negative as an i32. v0 must
      // then be sign-extended, for example 0xFFFFFFFF80000008.
      PutUnit(0, 0, 0, 0x80000000u);
      Context ctx = NewGuestContext();
      ctx.gpr[lifted::kV0] = 0x5555;
      SetArgs(ctx, {kUnit});
      // Registers f12 and f13 carry the first two float arguments, here x and the limit.
      ctx.fpr[12] = Bits(k.x);
      ctx.fpr[13] = Bits(10.0f);
      const GuestResult r = CallGuest(ctx, routine, Returns::kWord);
      const auto& calls = s.Calls(game::kOrFlags);
      ASSERT_EQ(calls.size(), bits.size());
      u32 word = 0x80000000u;
      for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].Arg(1), bits[i]);
        word |= bits[i];
      }
      // Each written call at a site of its own: 0x15ddc8 has two (the positive side's, the other
      // side's), 0x15de10 four (each side's with its half-limit call after it).
      const u32 first = routine + (k.x > 0 ? 16 : routine == 0x0015DDC8 ? 24 : 32);
      // The second call directly follows the first, so its return address is 8 higher. For x = 3
      // in 0x0015DE10 the two are entry + 16 and entry + 24.
      for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].Ra(), first + 8 * i) << i;
      EXPECT_EQ(Get32(kUnit + 364), word);
      // When no bit is raised the routine does not touch v0, and the seed 0x5555 remains.
      EXPECT_EQ(r.v0, bits.empty() ? 0x5555u : static_cast<u64>(static_cast<i64>(static_cast<i32>(word))));
    }
  }
}

// With L = 0 or -4, x = 2 is not below L and x = 0 is not above -L, which is 0 or 4. Both sides
// refuse, so the flag setter must never be called.
TEST(FlagSetters, NonPositiveLimitSetsNothingAboveZero) {
  for (float limit : {0.0f, -4.0f}) {
    GuestTable table;
    AddGameRow(table, 0x0015DDC8);
    table.Register();
    StandIns s;
    s.Add(game::kOrFlags, OrIntoFlagWord);
    PutUnit(0, 0, 0, 0);
    for (float x : {0.0f, 2.0f}) {
      // Each x gets a fresh context, while the unit and the recorded calls are shared, so the
      // single check after the loop covers both runs.
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kUnit});
      ctx.fpr[12] = Bits(x);
      ctx.fpr[13] = Bits(limit);
      CallGuest(ctx, 0x0015DDC8, Returns::kWord);
    }
    EXPECT_TRUE(s.Calls(game::kOrFlags).empty()) << limit;
  }
}

TEST(ChanceGated, RefusalsLeaveRecordAndGeneratorAlone) {
  // The gates run in a fixed order. Bit 0x40 of the byte at +90 refuses first and returns that bit
  // alone, so 0xC0 also gives 0x40. Next, a step beyond 1 or -1 refuses with 0. Only then is the
  // chance rolled, and a roll of 0 refuses too.
  struct Case {
    const char* name;
    u32 routine;
    u8 flag_byte;
    i8 step;
    bool rolls;
    u64 roll;
    u64 v0;
  } cases[] = {
      {"flag 0x40 even with step 5", 0x00160BD0, 0x40, 5, false, 0, 0x40},
      {"flag 0x40, flag request", 0x00160B70, 0xC0, 0, false, 0, 0x40},
      {"step 2", 0x00160BD0, 0, 2, false, 0, 0},
      {"step -2", 0x00160B70, 0, -2, false, 0, 0},
      {"step 1, roll fails", 0x00160BD0, 0, 1, true, 0, 0},
      {"step -1, roll fails", 0x00160B70, 0, -1, true, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(k.roll));
    s.Add(game::kOrFlags, OrIntoFlagWord);
    // The command word and the flag word start nonzero, so a refusal that cleared or rewrote
    // either one would show up in the snapshot.
    PutUnit(k.flag_byte, k.step, 0x0004, 0x1);
    MemorySnapshot snapshot({{kUnit, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, 3});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kChance).size(), k.rolls ? 1u : 0u);
    if (k.rolls) {
      const auto& call = s.Calls(game::kChance)[0];
      // The three arguments reach the chance roll unchanged, slot number 3 included. Both routines
      // call it from the same offset with a 16-byte frame.
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
      EXPECT_EQ(call.Arg(2), 3u);
      EXPECT_EQ(call.Ra(), k.routine + 16);
      EXPECT_EQ(call.Sp(), kTestSp - 16);
    }
    EXPECT_TRUE(s.Calls(game::kOrFlags).empty());
    EXPECT_EQ(snapshot.Describe(), "");
    EXPECT_EQ(r.v0, k.v0);
  }
}

TEST(ChanceGated, SuccessfulRollRaisesTheFlagRequest) {
  {
    GuestTable table;
    AddGameRow(table, game::kGatedFire);
    table.Register();
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(1));
    s.Add(game::kOrFlags, OrIntoFlagWord);
    // Step 0 and a clear flag byte pass both gates, so the scripted roll of 1 alone decides.
    PutUnit(0, 0, 0x0004, 0x1);
    MemorySnapshot snapshot({{kUnit, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, 0});
    const GuestResult r = CallGuest(ctx, game::kGatedFire, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kOrFlags).size(), 1u);
    EXPECT_EQ(s.Calls(game::kOrFlags)[0].Arg(1), 0x400u);
    EXPECT_EQ(s.Calls(game::kOrFlags)[0].Ra(), 0x00160B88u);
    // A successful request goes through the flag setter into the word at +364, 0x1 | 0x400 =
    // 0x401. The command word at +124 has to stay as it was.
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 364, 4}}), "");
    EXPECT_EQ(Get32(kUnit + 364), 0x401u);
    EXPECT_EQ(r.v0, 0x401u);
  }
}

TEST(ChanceGated, FireBitWithTheRealRoll) {
  // Slot 2 at 100 percent comes up without a draw.
  {
    GuestTable table;
    AddGameRow(table, game::kFireRoll);
    // The chance roll is registered as a real routine here and only the generator is replaced, so
    // this case checks the whole path from unit to body to slot.
    AddGameRow(table, game::kChance);
    table.Register();
    StandIns s;
    s.Add(game::kRandom);
    PutUnit(0, -1, 0x0004, 0x1);
    Poison(kBody, 256);
    Put32(kBody + 220, kBlock);
    Poison(kBlock, 512);
    // The body points to the block at +220. Slots are 16 bytes apart and the chance byte of slot 0
    // is at +268, so slot 2 has its byte at 268 + 32 = 300.
    Put8(kBlock + 268 + 16 * 2, 100);
    // Cleared beforehand, so that nothing an earlier test left at this fixed address can influence
    // the run. It lies outside the snapshot.
    Put8(game::kOutcome, 0);
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 256}, {kBlock, 512}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, 2});
    const GuestResult r = CallGuest(ctx, game::kFireRoll, Returns::kWord);
    EXPECT_TRUE(s.Calls(game::kRandom).empty());
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 124, 2}}), "");
    // This request sets 0x8000 in the command word at +124, unlike the one above, which goes to
    // the flag word. v0 holds the halfword zero-extended, 0x8004, although its top bit is set.
    EXPECT_EQ(Get16(kUnit + 124), 0x8004u);
    EXPECT_EQ(r.v0, 0x8004u);
  }
}

TEST(SideBits, SignAndStrengthOfTheSidewaysStep) {
  // A positive step ORs in 0x0020 and a negative one 0x0080. A size of 2 or more adds 0x0400 or
  // 0x0800 to match, so step 3 turns 0x8000 into 0x8420. Step 0 writes neither the word nor v0.
  // The last row has its bits set already, and v0 still returns the word.
  struct Case {
    i8 step;
    u16 before, after;
    u64 v0;
  } cases[] = {
      {1, 0x0004, 0x0024, 0x24},     {3, 0x8000, 0x8420, 0x8420}, {-1, 0x0004, 0x0084, 0x84},
      {-128, 0x0000, 0x0880, 0x880}, {0, 0x1234, 0x1234, 0x5555}, {2, 0x0420, 0x0420, 0x420},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.step));
    GuestTable table;
    AddGameRow(table, game::kSideways);
    table.Register();
    PutUnit(0, k.step, k.before, 0);
    MemorySnapshot snapshot({{kUnit, 384}});
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kV0] = 0x5555;
    SetArgs(ctx, {kUnit});
    const GuestResult r = CallGuest(ctx, game::kSideways, Returns::kWord);
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 124, 2}}), "");
    EXPECT_EQ(Get16(kUnit + 124), k.after);
    EXPECT_EQ(r.v0, k.v0);
  }
}

TEST(ScriptSetters, OperandFetchedAlwaysStoredOnlyForAUnit) {
  // The lookup runs first and the operand is fetched even when it finds no unit. Only the store
  // depends on the unit. A fetched 0 is stored like any other value, which is how a target or
  // attachment is cleared, and v0 is the fetched value in every row.
  struct Case {
    const char* name;
    u32 routine, offset, other;
    u32 record, value;
  } cases[] = {
      // clang-format off
      {"target", 0x0015F428, 304, 232, kUnit, 0x00654320},
      {"attachment", 0x0015F478, 232, 304, kUnit, 0x00654320},
      {"target cleared", 0x0015F428, 304, 232, kUnit, 0},
      {"detached", 0x0015F478, 232, 304, kUnit, 0},
      {"no such unit", 0x0015F428, 304, 232, 0, 0x00654320},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns s;
    s.Add(game::kUnitLookup, StandIns::Returns(k.record));
    s.Add(game::kOperand, StandIns::Returns(k.value));
    PutUnit(0, 0, 0, 0);
    // Both pointer fields get different starting values. A store to the wrong one, or a store made
    // without a unit, would then be visible.
    Put32(kUnit + k.offset, 0x00777770);
    Put32(kUnit + k.other, 0x00888880);
    MemorySnapshot snapshot({{kUnit, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {7, 2, 0x00401230});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kUnitLookup, game::kOperand}));
    EXPECT_EQ(s.Calls(game::kUnitLookup)[0].Arg(0), 7u);
    EXPECT_EQ(s.Calls(game::kUnitLookup)[0].Ra(), k.routine + 16);
    EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(0), 2u);
    EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(1), 0x00401230u);
    EXPECT_EQ(s.Calls(game::kOperand)[0].Ra(), k.routine + 24);
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + k.offset, 4}}), "");
    EXPECT_EQ(Get32(kUnit + k.offset), k.record ? k.value : 0x00777770u);
    EXPECT_EQ(Get32(kUnit + k.other), 0x00888880u);
    EXPECT_EQ(r.v0, k.value);
  }
}

TEST(ScriptSetters, KindAndOperandHandedOnAsWholeRegisters) {
  GuestTable table;
  AddGameRow(table, game::kSecondReference);
  table.Register();
  StandIns s;
  // A lookup result of 0 means nothing is stored, so this test needs no unit record.
  s.Add(game::kUnitLookup, StandIns::Returns(0));
  s.Add(game::kOperand, StandIns::Returns(5));
  Context ctx = NewGuestContext();
  ctx.gpr[lifted::kA0] = 3;
  // The registers are filled directly with values wider than 32 bits. If the routine cut them down
  // on the way, the operand fetch would see 2 and 0x80001234 instead.
  ctx.gpr[lifted::kA1] = 0x0000000100000002ull;
  ctx.gpr[lifted::kA2] = 0xFFFFFFFF80001234ull;
  const GuestResult r = CallGuest(ctx, game::kSecondReference, Returns::kWord);
  ASSERT_EQ(s.Calls(game::kOperand).size(), 1u);
  EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(0), 0x0000000100000002ull);
  EXPECT_EQ(s.Calls(game::kOperand)[0].Arg(1), 0xFFFFFFFF80001234ull);
  EXPECT_EQ(r.v0, 5u);
}

TEST(Factors, FalloffFromTwoDownToOne) {
  // The factor is 2 at the start and 1 at the end, and stays at 1 past the end, as 9 of 4 shows.
  // It is not a straight line: 3 of 4 gives 1.5 where a line would give 1.25, so half of the drop
  // falls in the last quarter.
  struct Case {
    i64 i, n;
    float expected;
  } cases[] = {{0, 4, 2.0f}, {4, 4, 1.0f}, {3, 4, 1.5f}, {9, 4, 1.0f}, {-8, -4, 1.0f}, {0, 1, 2.0f}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, 0x0015F618);
    table.Register();
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kA0] = static_cast<u64>(k.i);
    ctx.gpr[lifted::kA1] = static_cast<u64>(k.n);
    const GuestResult r = CallGuest(ctx, 0x0015F618, Returns::kFloat);
    EXPECT_EQ(Float(r.f0), k.expected) << k.i << " of " << k.n;
  }
}

TEST(Factors, WaveQuotientHandedToTheSine) {
  // The sine receives scale * i / n, for example 3 * 1 / 4 = 0.75. Dividing by zero gives the
  // largest finite float instead of infinity or NaN, as the console's FPU does. Its sign combines
  // those of both operands, so -2 * 0 = -0 over +0 gives the negative one.
  struct Case {
    u32 routine, scale_at;
    float scale;
    i32 i, n;
    u32 quotient;
  } cases[] = {
      {0x0015F4C8, 0x0043DFC8, 3.0f, 1, 4, Bits(0.75f)},
      {0x0015F508, 0x0043DFCC, 2.0f, -3, 2, Bits(-3.0f)},
      {0x0015F4C8, 0x0043DFC8, 3.0f, 0, 5, Bits(0.0f)},
      {0x0015F4C8, 0x0043DFC8, 3.0f, 0, 0, 0x7F7FFFFFu},   // +0 / +0: the largest value, sign +
      {0x0015F508, 0x0043DFCC, -2.0f, 0, 0, 0xFF7FFFFFu},  // -0 / +0: sign -
      {0x0015F4C8, 0x0043DFC8, 3.0f, -1, 0, 0xFF7FFFFFu},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.i);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns s;
    s.Add(game::kSine, StandIns::ReturnsFloat(0.125f));
    // Both scale words get 9 first and then the one under test gets its own value. A routine that
    // reads the other word would hand over 9 * 1 / 4 = 2.25 instead of 0.75.
    PutF32(0x0043DFC8, 9.0f);
    PutF32(0x0043DFCC, 9.0f);
    PutF32(k.scale_at, k.scale);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {static_cast<u32>(k.i), static_cast<u32>(k.n)});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kFloat);
    ASSERT_EQ(s.Calls(game::kSine).size(), 1u);
    // Raw bits are compared because a float comparison would treat +0 and -0 as equal.
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], k.quotient);
    EXPECT_EQ(s.Calls(game::kSine)[0].Ra(), k.routine + 16);
    EXPECT_EQ(Float(r.f0), 0.125f);
  }
}

TEST(Factors, BandIndexInAnAscendingTable) {
  // The index is that of the first entry not below the value, or the count when there is none. In
  // the table 1, 2, 3 the value 2.0 stops at index 1 and 2.5 at index 2. f0 is left with the last
  // entry compared, so a count of 2 with value 5.0 gives 2.0 and the third entry is not reached.
  struct Case {
    i64 count;
    float value;
    u64 index;
    float f0;  // 9.5: the caller's f0 left alone
  } cases[] = {{3, 2.0f, 1, 2.0f}, {3, 2.5f, 2, 3.0f}, {3, 5.0f, 3, 3.0f}, {3, 0.5f, 0, 1.0f},
               {0, 2.0f, 0, 9.5f}, {-1, 2.0f, 0, 9.5f}, {2, 5.0f, 2, 2.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.count << " " << k.value);
    GuestTable table;
    AddGameRow(table, 0x00160A38);
    table.Register();
    Poison(kTable, 16);
    PutF32(kTable, 1.0f);
    PutF32(kTable + 4, 2.0f);
    PutF32(kTable + 8, 3.0f);
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kA0] = kTable;
    ctx.gpr[lifted::kA1] = static_cast<u64>(k.count);
    ctx.fpr[12] = Bits(k.value);
    // The seed for f0. With a count of 0 or -1 no entry is loaded, so 9.5 must come back.
    ctx.fpr[0] = Bits(9.5f);
    const GuestResult r = CallGuest(ctx, 0x00160A38, Returns::kFloat);
    // The index is left in both v0 and v1. They are read from the context because the call itself
    // was asked for the float result.
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.index);
    EXPECT_EQ(ctx.gpr[lifted::kV1], k.index);
    EXPECT_EQ(Float(r.f0), k.f0);
  }
}

}  // namespace
