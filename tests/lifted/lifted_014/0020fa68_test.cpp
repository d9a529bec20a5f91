// The formatters of categories 4, 13 and 14 at their interface, with recording stand-ins for the
// formatted print, the string copy and the name lookup: the calls of every body with their
// registers and return addresses, the worked values (the quotients, the float
// times 15, the half sum, the signed name offset, the missing key), the divide traps, the indexes
// past the table and the end body, the code-14 formatter's cases, the words a table can hold
// (a body, an address outside, any instruction inside) and the budget sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kA = 0x0020FA68, kB = 0x0020FC88, kOne = 0x002131A8;

// A 32-bit value as the guest keeps it in a register.
u64 Wide(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

const std::vector<u32> kBodiesA = {0x20FAA4, 0x20FACC, 0x20FAF8, 0x20FB04, 0x20FB20, 0x20FB50,
                                   0x20FB80, 0x20FBB0, 0x20FBE0, 0x20FC20, 0x20FC68};
const std::vector<u32> kBodiesB = {0x20FCC4, 0x20FCEC, 0x20FD18, 0x20FD24, 0x20FD40, 0x20FD70,
                                   0x20FDA0, 0x20FDD0, 0x20FE00, 0x20FE54, 0x20FE9C};

void LayTable(u32 formatter) {
  const u32 table = formatter == kA ? 0x00435E30 : 0x00435E60;
  const std::vector<u32>& bodies = formatter == kA ? kBodiesA : kBodiesB;
  for (u32 k = 0; k < bodies.size(); ++k) Put32(table + 4 * k, bodies[k]);
}

// Recording stand-ins: the lookup answers index 100 for every key.
struct Recorder {
  Rows rows{{kA, kB, kOne, 0x00211EE8}};
  StandIns s;
  Recorder() {
    s.Add(game::kFindName, StandIns::Returns(100));
    s.Add(game::kStringCopy);
    s.Add(game::kSprintf);
  }
};

// The value the print call of line body k of formatter received (a2, as the 64-bit register).
i64 Printed(Recorder& rec, u32 formatter, u32 k, u32 side = 0, u32 a2 = game::kCategory13) {
  const size_t before = rec.s.Calls(game::kSprintf).size();
  const CallResult r = Call(formatter, {k, side, a2, game::kRowText}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(rec.s.Calls(game::kSprintf).size(), before + 1);
  if (rec.s.Calls(game::kSprintf).size() != before + 1) return 0;
  return static_cast<i64>(rec.s.Calls(game::kSprintf).back().Arg(2));
}

TEST(CategoryThirteenFormatters, EveryBodyMakesItsCallsWithItsRegisters) {
  // {formatter, line, [callee, ra, a0, a1, a2]...}: the first lookup sees the key in a0.
  struct Expected {
    u32 callee, ra, a0, a1, a2;
  };
  struct Case {
    u32 formatter, line;
    std::vector<Expected> calls;
  };
  const u32 a2 = 0x01C30000;  // another record than the side's own: the a2 bodies read it
  // clang-format off
  const std::vector<Case> cases = {
      {kA, 0,
       {{game::kFindName, 0x20FA78, 9, 0, 0},
        {game::kStringCopy, 0x20FAF0, game::kRowText, 0x3FF464 + 44 * (100 - 3), 0}}},
      {kA, 1,
       {{game::kFindName, 0x20FA80, 7, 0, 0}, {game::kStringCopy, 0x20FAF0, game::kRowText, 0x3FF464 + 44 * 115, 0}}},
      {kA, 2, {{game::kSprintf, 0x20FB18, game::kRowText, game::kRowNumberFormat, 0x1234}}},
      {kA, 3, {{game::kSprintf, 0x20FB18, game::kRowText, game::kRowNumberFormat, 0x8001}}},
      {kA, 4, {{game::kSprintf, 0x20FA88, game::kRowText, game::kRowNumberFormat, 10}}},
      {kA, 5, {{game::kSprintf, 0x20FA90, game::kRowText, game::kRowNumberFormat, 0xFFFF}}},
      {kA, 6, {{game::kSprintf, 0x20FA98, game::kRowText, game::kRowNumberFormat, 42}}},
      {kA, 7, {{game::kSprintf, 0x20FAA0, game::kRowText, game::kRowNumberFormat, 43}}},
      {kA, 8, {{game::kSprintf, 0x20FAA8, game::kRowText, game::kRowNumberFormat, 30}}},
      {kA, 9, {{game::kSprintf, 0x20FAB0, game::kRowText, game::kRowNumberFormat, 38412}}},
      {kA, 10, {}},
      {kB, 0,
       {{game::kFindName, 0x20FC98, 9, 0, 0},
        {game::kStringCopy, 0x20FD10, game::kRowText, 0x3FF464 + 44 * (100 - 3), 0}}},
      {kB, 1,
       {{game::kFindName, 0x20FCA0, 7, 0, 0}, {game::kStringCopy, 0x20FD10, game::kRowText, 0x3FF464 + 44 * 116, 0}}},
      {kB, 2, {{game::kSprintf, 0x20FD38, game::kRowText, game::kRowNumberFormat, 0x1234}}},
      {kB, 3, {{game::kSprintf, 0x20FD38, game::kRowText, game::kRowNumberFormat, 0x8001}}},
      {kB, 4, {{game::kSprintf, 0x20FCA8, game::kRowText, game::kRowNumberFormat, 10}}},
      {kB, 5, {{game::kSprintf, 0x20FCB0, game::kRowText, game::kRowNumberFormat, 43}}},
      {kB, 6, {{game::kSprintf, 0x20FCB8, game::kRowText, game::kRowNumberFormat, 160}}},
      {kB, 7, {{game::kSprintf, 0x20FCC0, game::kRowText, game::kRowNumberFormat, 162}}},
      {kB, 8, {{game::kSprintf, 0x20FCC8, game::kRowText, game::kRowNumberFormat, 0xFFFFFFFF}}},
      {kB, 9, {{game::kSprintf, 0x20FCD0, game::kRowText, game::kRowNumberFormat, 38412}}},
      {kB, 10, {}},
  };
  // clang-format on
  Recorder rec;
  LayTable(kA);
  LayTable(kB);
  const u32 r = game::kCategory13 + 176;  // side 1
  PutRecord(a2, {U8(40, 0xFD), U16(114, 0x1234), U16(116, 0x8001)});
  PutRecord(r, {U16(130, 10), U16(132, 43), U16(138, 0xFFFF), U16(140, 42), F32(172, 2.0f), U16(160, 160),
                U16(162, 162), U16(166, 0xFFFD), U16(168, 0)});
  // The side's own record holds other values at the a2 offsets: the bodies must read a2's.
  PutRecord(r, {U8(40, 5), U16(114, 1), U16(116, 2)});
  for (const Case& k : cases) {
    SCOPED_TRACE("formatter " + std::to_string(k.formatter) + " line " + std::to_string(k.line));
    const size_t mark = rec.s.Order().size();
    std::vector<size_t> counts;
    for (u32 callee : {game::kFindName, game::kStringCopy, game::kSprintf})
      counts.push_back(rec.s.Calls(callee).size());
    const CallResult result = Call(k.formatter, {k.line, 1, a2, game::kRowText}, Returns::kWord);
    EXPECT_EQ(result.v0, k.calls.empty() ? 0u : 1u);
    ASSERT_EQ(rec.s.Order().size() - mark, k.calls.size());
    std::vector<size_t> next = counts;
    for (size_t i = 0; i < k.calls.size(); ++i) {
      const Expected& e = k.calls[i];
      EXPECT_EQ(rec.s.Order()[mark + i], e.callee);
      const size_t slot = e.callee == game::kFindName ? 0 : e.callee == game::kStringCopy ? 1 : 2;
      const RecordedCall& call = rec.s.Calls(e.callee)[next[slot]++];
      EXPECT_EQ(call.Ra(), e.ra) << i;
      EXPECT_EQ(call.Arg(0), Wide(e.a0)) << i;
      if (e.callee != game::kFindName) {
        EXPECT_EQ(call.Arg(1), Wide(e.a1)) << i;
      }
      if (e.callee == game::kSprintf) {
        EXPECT_EQ(call.Arg(2), Wide(e.a2)) << i;
      }
    }
  }
}

TEST(CategoryThirteenFormatters, WorkedValues) {
  Recorder rec;
  LayTable(kA);
  LayTable(kB);
  // The quotient line, both formatters.
  for (const auto& [d, q] : std::vector<std::pair<u16, i64>>{{1, 384120}, {2, 192060}, {7, 54874}, {65535, 5}}) {
    Put16(game::kCategory13 + 130, d);
    EXPECT_EQ(Printed(rec, kA, 9), q) << d;
    EXPECT_EQ(Printed(rec, kB, 9), q) << d;
  }
  // 15 times the float, converted by the EE's rule first.
  for (const auto& [bits, v] : std::vector<std::pair<u32, i64>>{{Bits(2.9f), 30},
                                                                {Bits(-2.9f), -30},
                                                                {Bits(0.5f), 0},
                                                                {Bits(3.0e9f), 2147483633},
                                                                {Bits(-3.0e9f), -2147483648LL},
                                                                {0x00000001, 0},
                                                                {0x7FC00000, 2147483633}}) {
    Put32(game::kCategory13 + 172, bits);
    EXPECT_EQ(Printed(rec, kA, 8), v) << std::hex << bits;
  }
  // The half sum through the float path: s / 2 truncated toward zero; 0xFFFF is -1.
  for (const auto& [a, b, v] : std::vector<std::tuple<u16, u16, i64>>{{3, 4, 3},
                                                                      {0xFFFD, 0xFFFC, -3},
                                                                      {1, 0, 0},
                                                                      {0xFFFF, 0, 0},
                                                                      {32767, 32767, 32767},
                                                                      {0x8000, 0x8000, -32768}}) {
    PutRecord(game::kCategory13, {U16(168, a), U16(166, b)});
    EXPECT_EQ(Printed(rec, kB, 8), v) << a << " " << b;
  }
  // u16 fields never print negative; side 1 reads the record at 0x422AF0.
  PutRecord(game::kCategory13 + 176, {U16(132, 0x8000), U16(138, 0xFFFF)});
  EXPECT_EQ(Printed(rec, kA, 7, 1), 32768);
  EXPECT_EQ(Printed(rec, kA, 5, 1), 65535);
  EXPECT_EQ(Printed(rec, kB, 5, 1), 32768);
}

TEST(CategoryThirteenFormatters, NameOffsetsAndAMissingKey) {
  Rows rows({kA, kB, game::kFindName});
  StandIns s;
  s.Add(game::kStringCopy);
  LayTable(kA);
  LayTable(kB);
  // The real lookup over a fixture name table: key 9 at record 300, key 7 nowhere.
  for (u32 i = 0; i < 512; ++i) Put32(game::kNames + 44 * i, i == 300 ? 9 : 1000 + i);
  struct Case {
    u32 formatter, line;
    u8 s8;
    u32 index;
  };
  for (const Case& k : {Case{kA, 0, 0xFF, 299}, Case{kA, 0, 0x7F, 427}, Case{kB, 0, 0x80, 172}, Case{kA, 1, 0, 15},
                        Case{kB, 1, 0, 16}}) {
    Put8(game::kCategory13 + 40, k.s8);
    Call(k.formatter, {k.line, 0, game::kCategory13, game::kRowText}, Returns::kWord);
    ASSERT_FALSE(s.Calls(game::kStringCopy).empty());
    EXPECT_EQ(s.Calls(game::kStringCopy).back().Arg(1), 0x3FF464u + 44 * k.index) << k.formatter << " " << k.line;
  }
}

TEST(CategoryThirteenFormatters, AZeroDivisorTrapsBeforeAnythingIsWritten) {
  for (const auto& [formatter, trap] : std::vector<std::pair<u32, u32>>{{kA, 0x0020FC50}, {kB, 0x0020FE84}}) {
    Recorder rec;
    LayTable(formatter);
    Put16(game::kCategory13 + 176 + 130, 0);
    PutString(game::kRowText, "kept");
    try {
      Call(formatter, {9, 1, game::kCategory13 + 176, game::kRowText});
      ADD_FAILURE() << "no trap";
    } catch (const lifted::Abort& a) {
      EXPECT_EQ(a.address, trap);
      EXPECT_EQ(a.reason, 1u);
    }
    EXPECT_TRUE(rec.s.Order().empty());
    EXPECT_EQ(GetString(game::kRowText), "kept");
  }
}

TEST(CategoryFourFormatter, QuotientLineAndItsTrap) {
  Recorder rec;
  const std::vector<u32> bodies = {0x211F24, 0x211F58, 0x211F64, 0x211F80, 0x211FB0, 0x211FE0, 0x212028};
  for (u32 k = 0; k < bodies.size(); ++k) Put32(0x004360D0 + 4 * k, bodies[k]);
  const u32 t = 0x00421F60 + 144;  // side 1: 0x421FF0
  for (const auto& [d, q] : std::vector<std::pair<u16, i64>>{{1, 3841200}, {7, 548742}, {65535, 58}}) {
    Put16(t + 130, d);
    EXPECT_EQ(Printed(rec, 0x00211EE8, 5, 1, t), q) << d;
    EXPECT_EQ(rec.s.Calls(game::kSprintf).back().Ra(), 0x00211F18u);
  }
  Put16(t + 130, 0);
  PutString(game::kRowText, "kept");
  const size_t calls = rec.s.Order().size();
  try {
    Call(0x00211EE8, {5, 1, t, game::kRowText});
    ADD_FAILURE() << "no trap";
  } catch (const lifted::Abort& a) {
    EXPECT_EQ(a.address, 0x00212010u);
    EXPECT_EQ(a.reason, 1u);
  }
  EXPECT_EQ(rec.s.Order().size(), calls);
  EXPECT_EQ(GetString(game::kRowText), "kept");
  // The bodies 0x211F58 and 0x211F64 share the print at 0x211F6C; the line at 0x211FB0 prints the
  // zero divisor without a trap.
  PutRecord(t, {U16(114, 114), U16(116, 116)});
  EXPECT_EQ(Printed(rec, 0x00211EE8, 1, 1, t), 114);
  EXPECT_EQ(rec.s.Calls(game::kSprintf).back().Ra(), 0x00211F74u);
  EXPECT_EQ(Printed(rec, 0x00211EE8, 2, 1, t), 116);
  EXPECT_EQ(rec.s.Calls(game::kSprintf).back().Ra(), 0x00211F74u);
  EXPECT_EQ(Printed(rec, 0x00211EE8, 4, 1, t), 0);
  EXPECT_EQ(Call(0x00211EE8, {6, 1, t, game::kRowText}, Returns::kWord).v0, 0u);
  for (u64 line : {7ull, 19ull, ~0ull})
    EXPECT_EQ(Call(0x00211EE8, {line, 1, t, game::kRowText}, Returns::kWord).v0, 1u);
  EXPECT_EQ(GetString(game::kRowText), "kept");
}

TEST(CategoryThirteenFormatters, IndexesPastTheTableAndTheEndBodyWriteNothing) {
  Recorder rec;
  LayTable(kA);
  LayTable(kB);
  PutString(game::kRowText, "previous");
  for (u32 formatter : {kA, kB}) {
    for (const auto& [line, v0] : std::vector<std::pair<u64, u32>>{{10, 0}, {11, 1}, {19, 1}, {1ull << 63, 1},
                                                                   {~0ull, 1}, {0x100000000ull, 1}}) {
      Context ctx = NewGuestContext();
      SetArgs(ctx, {0, 0, game::kCategory13, game::kRowText});
      ctx.gpr[lifted::kA0] = line;
      const GuestResult r = CallGuest(ctx, formatter, Returns::kWord);
      EXPECT_EQ(r.v0, v0) << formatter << " " << line;
    }
  }
  EXPECT_TRUE(rec.s.Order().empty());
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryFourteenFormatter, OneLineThenTheEnd) {
  Recorder rec;
  Put8(game::kPairsEnd + 144 + 128, 200);
  Put8(game::kPairsEnd + 128, 7);
  PutString(game::kRowText, "previous");
  struct Case {
    u64 line;
    u32 side, v0;
    bool prints;
    u32 value;
  };
  for (const Case& k : {Case{0, 1, 1, true, 200}, Case{0, 0, 1, true, 7}, Case{1, 1, 0, false, 0},
                        Case{5, 1, 0, false, 0}, Case{6, 1, 1, false, 0}, Case{~0ull, 1, 1, false, 0}}) {
    for (u32 a2 : {0u, 0x01C30000u, 0xFFFFFFF0u}) {
      const size_t mark = rec.s.Calls(game::kSprintf).size();
      Context ctx = NewGuestContext();
      SetArgs(ctx, {0, k.side, a2, game::kRowText});
      ctx.gpr[lifted::kA0] = k.line;
      const GuestResult r = CallGuest(ctx, kOne, Returns::kWord);
      EXPECT_EQ(r.v0, k.v0) << k.line;
      ASSERT_EQ(rec.s.Calls(game::kSprintf).size(), mark + (k.prints ? 1 : 0)) << k.line;
      if (!k.prints) continue;
      const RecordedCall& call = rec.s.Calls(game::kSprintf).back();
      EXPECT_EQ(call.Arg(0), game::kRowText);
      EXPECT_EQ(call.Arg(1), game::kRowNumberFormat);
      EXPECT_EQ(call.Arg(2), k.value);
      EXPECT_EQ(call.Ra(), 0x002131B8u);
    }
  }
  EXPECT_EQ(rec.s.Order().size(), 6u);
  EXPECT_EQ(GetString(game::kRowText), "previous");
}

TEST(CategoryThirteenFormatters, TableWords) {
  // A word outside the routine: a jump there with the caller's sp and ra, whose v0 comes back.
  {
    Recorder rec;
    u32 seen_sp = 0, seen_ra = 0;
    rec.s.Add(0x00300000, [&](Context& c) {
      seen_sp = static_cast<u32>(c.gpr[lifted::kSp]);
      seen_ra = static_cast<u32>(c.gpr[lifted::kRa]);
      c.gpr[lifted::kV0] = 77;
    });
    Put32(0x00435E30 + 4 * 3, 0x00300000);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {3, 0, game::kCategory13, game::kRowText});
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]), ra = static_cast<u32>(ctx.gpr[lifted::kRa]);
    const GuestResult r = CallGuest(ctx, kA, Returns::kWord);
    EXPECT_EQ(r.v0, 77u);
    EXPECT_EQ(seen_sp, sp);
    EXPECT_EQ(seen_ra, ra);
  }
  // A word inside the formatter enters the stretch that holds it: the middle of a body runs the
  // body, a shared tail its call with the operand register as the jump left it (a1 the side, a2
  // the record), the return past the table gives 1, the exit leaves v0 as it was.
  struct Made {
    u32 callee, ra, a1, a2;
  };
  struct Case {
    u32 word, v0;
    std::vector<Made> calls;
  };
  const Case cases[] = {
      {0x0020FAA8, 1, {{game::kFindName, 0x20FA78, 0, 0}, {game::kStringCopy, 0x20FAF0, 0x3FF464 + 44 * (100 - 3), 0}}},
      {0x0020FAE8, 1, {{game::kStringCopy, 0x20FAF0, 0, 0}}},
      {0x0020FAEC, 1, {{game::kStringCopy, 0x20FAF0, 0, 0}}},
      {0x0020FB14, 1, {{game::kSprintf, 0x20FB18, game::kRowNumberFormat, game::kCategory13}}},
      {0x0020FC24, 1, {{game::kSprintf, 0x20FAB0, game::kRowNumberFormat, 38412}}},
      {0x0020FC70, 1, {}},
      {0x0020FC74, 0x55, {}},
      {0x0020FC80, 0x55, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.word));
    Recorder rec;
    PutRecord(game::kCategory13, {U8(40, 0xFD), U16(130, 10)});
    Put32(0x00435E30, k.word);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0, game::kCategory13, game::kRowText});
    ctx.gpr[lifted::kV0] = 0x55;
    const GuestResult r = CallGuest(ctx, kA, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    ASSERT_EQ(rec.s.Order().size(), k.calls.size());
    for (size_t i = 0; i < k.calls.size(); ++i) {
      const Made& e = k.calls[i];
      ASSERT_EQ(rec.s.Order()[i], e.callee) << i;
      const RecordedCall& call = rec.s.Calls(e.callee).back();
      EXPECT_EQ(call.Ra(), e.ra) << i;
      if (e.callee == game::kFindName) {
        EXPECT_EQ(call.Arg(0), 9u);
        continue;
      }
      EXPECT_EQ(call.Arg(0), game::kRowText) << i;
      EXPECT_EQ(call.Arg(1), Wide(e.a1)) << i;
      if (e.callee == game::kSprintf) {
        EXPECT_EQ(call.Arg(2), Wide(e.a2)) << i;
      }
    }
  }
  // A word inside the entry's stretch (15 units) runs the entry again from there: another frame
  // holding the caller's ra, the same word again, for ever. The recorder ends the run at the
  // fifth arrival.
  for (const u32 word : {0x0020FA68u, 0x0020FA9Cu}) {
    SCOPED_TRACE(std::to_string(word));
    Recorder rec;
    Put32(0x00435E30, word);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0, game::kCategory13, game::kRowText});
    {
      LoopHeads heads(ctx);
      heads.Limit(15 + 3 * (0x0020FAA4 - word) / 4);
      EXPECT_THROW(CallGuest(ctx, kA, Returns::kWord), lifted::Abort);
      EXPECT_EQ(heads.Count(word), 4u);
    }
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kSp]), kTestSp - 4 * 16);
    for (u32 k = 1; k <= 4; ++k) EXPECT_EQ(Get64(kTestSp - 16 * k), static_cast<u64>(kReturnSentinel)) << k;
    EXPECT_TRUE(rec.s.Order().empty());
  }
}

TEST(CategoryThirteenFormatters, BudgetSweep) {
  for (const auto& [formatter, end] : std::vector<std::pair<u32, u32>>{{kA, 0x0020FC88}, {kB, 0x0020FEC0}}) {
    for (u32 line : {0u, 3u, 8u, 10u, 11u}) {
      SCOPED_TRACE(std::to_string(formatter) + " line " + std::to_string(line));
      Recorder rec;
      const auto units = BudgetSweep(
          [&, formatter = formatter](Context& ctx) {
            LayTable(formatter);
            PutRecord(game::kCategory13, {U16(130, 9), F32(172, 4.0f), U16(166, 6), U16(168, 8)});
            const size_t mark = rec.s.Order().size();
            SetArgs(ctx, {line, 0, game::kCategory13, game::kRowText});
            const GuestResult r = CallGuest(ctx, formatter, Returns::kWord);
            std::string left = std::to_string(r.v0);
            for (size_t i = mark; i < rec.s.Order().size(); ++i) left += " " + std::to_string(rec.s.Order()[i]);
            if (!rec.s.Calls(game::kSprintf).empty())
              left += " " + std::to_string(rec.s.Calls(game::kSprintf).back().Arg(2));
            return left;
          },
          formatter, end);
      EXPECT_FALSE(units.empty());
      EXPECT_EQ(units.front(), formatter);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
