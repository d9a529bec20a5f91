// The row formatters' calls and edges at their interface, with recording stand-ins for the
// formatted print, the string copy, the name lookup and the object float: the callee and return
// address of every line (both name paths), the buffer, format and frame each call sees; the end
// line and the indexes past the table; worked values; the divide trap; the entries a table word
// can name (a block's middle, the entry's own stretch, an address outside) with the charges of the
// stretches; and the budget sweep.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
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

// LayRecords writes this address into the part data word and keeps every index field at 0, so a
// formatter that follows an index lands exactly here. The checks on the object float's first
// argument rely on that.
constexpr u32 kDetails = 0x01C40000;

// One line's calls: {callee, return address} in order; the name line's lookup return address is
// the flag-set one, with clear the flag-clear one.
struct Site {
  // Only name lookups read clear, and only on runs where the flag word is not 0x10. For the other
  // callees it stays 0 and is never compared.
  u32 callee, ra, clear = 0;
};
struct Row {
  // A table of 0 goes with empty blocks and means the formatter has no jump table. Otherwise
  // blocks holds one entry per table word, the end line included, so its size is end + 1. The
  // frame is the bytes taken off the stack, and ra_slot is the byte offset in that frame where the
  // return address is kept.
  u32 address, table, end, frame, ra_slot;
  std::vector<u32> blocks;
  std::vector<std::vector<Site>> lines;  // lines 0 ... end - 1
  // Passed as the fifth argument. Two rows set it, because those formatters find their record
  // through it; the others get 0.
  u32 t0 = 0;
};

Site P(u32 ra) { return {game::kSprintf, ra}; }
// The lookup has two call sites, one for each state of the flag, and both paths meet at a single
// copy site.
std::vector<Site> Name(u32 set, u32 clear, u32 copy) {
  return {{game::kFindName, set, clear}, {game::kStringCopy, copy}};
}

const std::vector<Row>& Table() {
  // clang-format off
  static const std::vector<Row> rows = {
      {0x0020F360, 0x00435D90, 6, 16, 0, {0x20F394, 0x20F3A0, 0x20F3AC, 0x20F3C8, 0x20F3EC, 0x20F444, 0x20F50C},
       {{P(0x20F3C0)}, {P(0x20F3C0)}, {P(0x20F3C0)}, {P(0x20F3E4)}, {P(0x20F43C)}, {P(0x20F504)}}},
      {0x0020F528, 0x00435DB0, 6, 16, 0, {0x20F558, 0x20F564, 0x20F570, 0x20F58C, 0x20F5B0, 0x20F5E0, 0x20F630},
       {{P(0x20F584)}, {P(0x20F584)}, {P(0x20F584)}, {P(0x20F5A8)}, {P(0x20F5D8)}, {P(0x20F628)}}},
      {0x0020F648, 0x00435DD0, 6, 16, 0, {0x20F678, 0x20F684, 0x20F690, 0x20F6AC, 0x20F6D0, 0x20F700, 0x20F730},
       {{P(0x20F6A4)}, {P(0x20F6A4)}, {P(0x20F6A4)}, {P(0x20F6C8)}, {P(0x20F6F8)}, {P(0x20F728)}}},
      {0x0020F748, 0x00435DF0, 6, 32, 16, {0x20F780, 0x20F78C, 0x20F798, 0x20F7B4, 0x20F7F4, 0x20F834, 0x20F8BC},
       {{P(0x20F7AC)}, {P(0x20F7AC)}, {P(0x20F7AC)}, {P(0x20F7EC)}, {P(0x20F82C)}, Name(0x20F87C, 0x20F898, 0x20F8B4)}},
      {0x0020F8D8, 0x00435E10, 6, 16, 0, {0x20F90C, 0x20F918, 0x20F924, 0x20F940, 0x20F970, 0x20F9A8, 0x20F9F0},
       {{P(0x20F938)}, {P(0x20F938)}, {P(0x20F938)}, {P(0x20F968)}, {P(0x20F9A0)}, {P(0x20F9E8)}}},
      {0x0020F258, 0x00435D70, 6, 16, 0, {0x20F288, 0x20F294, 0x20F2A0, 0x20F2BC, 0x20F2E0, 0x20F310, 0x20F348},
       {{P(0x20F2B4)}, {P(0x20F2B4)}, {P(0x20F2B4)}, {P(0x20F2D8)}, {P(0x20F308)}, {P(0x20F340)}}},
      {0x0020F188, 0x00435D50, 4, 16, 0, {0x20F1B4, 0x20F1C0, 0x20F1DC, 0x20F20C, 0x20F23C},
       {{P(0x20F1D4)}, {P(0x20F1D4)}, {P(0x20F204)}, {P(0x20F234)}}},
      {0x0020EF98, 0x00435D30, 6, 48, 32, {0x20EFD4, 0x20EFE0, 0x20EFFC, 0x20F02C, 0x20F088, 0x20F0D0, 0x20F168},
       {{P(0x20EFF4)}, {P(0x20EFF4)}, {P(0x20F024)}, {P(0x20F080)},
        {{game::kFindName, 0x20F090, 0x20F090}, {game::kStringCopy, 0x20F0C8}},
        {P(0x20F160)}}},
      {0x0020EE78, 0x00435D10, 5, 16, 0, {0x20EEA4, 0x20EEC0, 0x20EEF0, 0x20EF20, 0x20EF50, 0x20EF80},
       {{P(0x20EEB8)}, {P(0x20EEE8)}, {P(0x20EF18)}, {P(0x20EF48)}, {P(0x20EF78)}}},
      {0x0020EDA8, 0x00435CF0, 4, 16, 0, {0x20EDD4, 0x20EDE0, 0x20EDFC, 0x20EE2C, 0x20EE5C},
       {{P(0x20EDF4)}, {P(0x20EDF4)}, {P(0x20EE24)}, {P(0x20EE54)}}},
      {0x0020EBC0, 0x00435CD0, 6, 48, 32, {0x20EBF8, 0x20EC04, 0x20EC10, 0x20EC74, 0x20ECB4, 0x20ED3C, 0x20ED88},
       {{P(0x20EC4C)}, {P(0x20EC4C)}, {P(0x20EC4C)}, {P(0x20ECAC)}, Name(0x20ECFC, 0x20ED18, 0x20ED34),
        {{game::kObjectFloat, 0x20ED6C}, P(0x20ED80)}}},
      {0x0020E9E8, 0x00435CB0, 6, 48, 32, {0x20EA20, 0x20EA2C, 0x20EA48, 0x20EA88, 0x20EAC8, 0x20EB50, 0x20EB9C},
       {{P(0x20EA40)}, {P(0x20EA40)}, {P(0x20EA80)}, {P(0x20EAC0)}, Name(0x20EB10, 0x20EB2C, 0x20EB48),
        {{game::kObjectFloat, 0x20EB80}, P(0x20EB94)}}},
      {0x0020E848, 0x00435C90, 6, 32, 16, {0x20E87C, 0x20E888, 0x20E8A4, 0x20E8E4, 0x20E96C, 0x20E99C, 0x20E9CC},
       {{P(0x20E89C)}, {P(0x20E89C)}, {P(0x20E8DC)}, Name(0x20E92C, 0x20E948, 0x20E964), {P(0x20E994)}, {P(0x20E9C4)}}},
      {0x0020E778, 0x00435C70, 4, 16, 0, {0x20E7A4, 0x20E7B0, 0x20E7CC, 0x20E7FC, 0x20E82C},
       {{P(0x20E7C4)}, {P(0x20E7C4)}, {P(0x20E7F4)}, {P(0x20E824)}}},
      {0x0020E408, 0x00435C30, 4, 16, 0, {0x20E438, 0x20E444, 0x20E450, 0x20E498, 0x20E4CC},
       {{P(0x20E490)}, {P(0x20E490)}, {P(0x20E490)}, {P(0x20E4C4)}}, 0x4227E0},
      {0x0020E4E8, 0x00435C50, 6, 48, 32, {0x20E524, 0x20E530, 0x20E54C, 0x20E580, 0x20E5B4, 0x20E624, 0x20E664},
       {{P(0x20E65C)}, {P(0x20E544)}, {P(0x20E578)}, {P(0x20E5AC)}, Name(0x20E5E4, 0x20E600, 0x20E61C),
        {{game::kObjectFloat, 0x20E648}, P(0x20E65C)}}, 0x4226A0},
      {0x0020E230, 0x00435C10, 6, 48, 32, {0x20E268, 0x20E274, 0x20E290, 0x20E2D0, 0x20E310, 0x20E398, 0x20E3E4},
       {{P(0x20E3DC)}, {P(0x20E288)}, {P(0x20E2C8)}, {P(0x20E308)}, Name(0x20E358, 0x20E374, 0x20E390),
        {{game::kObjectFloat, 0x20E3C8}, P(0x20E3DC)}}},
      {0x0020E108, 0x00435BF0, 5, 16, 0, {0x20E134, 0x20E140, 0x20E15C, 0x20E194, 0x20E1C4, 0x20E218},
       {{P(0x20E154)}, {P(0x20E154)}, {P(0x20E18C)}, {P(0x20E1BC)}, {P(0x20E210)}}},
      {0x0020DFF8, 0x00435BD0, 5, 16, 0, {0x20E024, 0x20E030, 0x20E04C, 0x20E07C, 0x20E0AC, 0x20E0EC},
       {{P(0x20E044)}, {P(0x20E044)}, {P(0x20E074)}, {P(0x20E0A4)}, {P(0x20E0E4)}}},
      {0x0020E688, 0, 2, 16, 0, {}, {{P(0x20E6E4)}, {P(0x20E6E4)}}},
      {0x0020E700, 0, 2, 16, 0, {}, {{P(0x20E75C)}, {P(0x20E75C)}}},
      {0x0020FA08, 0, 1, 16, 0, {}, {{P(0x20FA3C)}}},
  };
  // clang-format on
  return rows;
}

// Rows without blocks write nothing, so their table value of 0 is never used as an address.
void LayTables() {
  for (const Row& r : Table()) {
    for (u32 k = 0; k < r.blocks.size(); ++k) Put32(r.table + 4 * k, r.blocks[k]);
  }
}

// Records with index fields 0 and non-zero divisors; detail record 0 with flag word flags.
void LayRecords(u16 flags) {
  // The fill must come first, as the index fields are cleared on top of it. Two fill bytes read as
  // the halfword 0x0101, which is what keeps divisors from being zero.
  Poison(game::kPairs, 4896, 0x01);
  Put32(game::kPartDataWord, kDetails);
  Poison(kDetails, 128, 0);
  Put16(kDetails + 24, flags);
  Put16(kDetails + 26, 5);
  // Both sides are cleared because the tests call with side 0 and side 1. An index left at the
  // fill value 0x0101 would select a detail record 257 x 128 = 32896 bytes past the one that was
  // laid.
  for (u32 side = 0; side < 2; ++side) {
    Put16(game::kTiltRecords + 192 * side + 156, 0);
    Put16(0x00422460 + 144 * side + 132, 0);
    Put16(0x00422580 + 144 * side + 136, 0);
    Put16(0x004226A0 + 160 * side + 132, 0);
    Put16(0x004227E0 + 160 * side + 132, 0);
    Put16(0x00422920 + 144 * side + 132, 0);
  }
  // Writing the tables here as well undoes any table word that a test has redirected, so each
  // caller starts from the listed blocks.
  LayTables();
}

struct Recorder {
  StandIns s;
  Recorder() {
    for (u32 a : {game::kSprintf, game::kStringCopy, game::kFindName}) s.Add(a);
    s.Add(game::kObjectFloat, StandIns::ReturnsFloat(7.9f));
  }
};

TEST(RowFormatterCalls, EveryLineCallsFromItsSitesWithBufferFormatAndFrame) {
  // The two flag words are bit 0x10 alone and every bit below it. A formatter that tested for any
  // non-zero flag instead of that bit would use the wrong lookup site on the second pass.
  for (u16 flags : {u16{0x10}, u16{0x0F}}) {
    LayRecords(flags);
    for (const Row& r : Table()) {
      Rows rows({r.address});
      for (u32 line = 0; line < r.end; ++line) {
        SCOPED_TRACE("formatter " + std::to_string(r.address) + " line " + std::to_string(line) + " flags " +
                     std::to_string(flags));
        Recorder rec;
        // The arguments are the line, the side, a record address, the output buffer and t0. Side 1
        // is used throughout, and v0 = 1 is expected for every line below end.
        const CallResult result = Call(r.address, {line, 1, 0x00421AE0, game::kLineBuffer, r.t0}, Returns::kWord);
        EXPECT_EQ(result.v0, 1u);
        const std::vector<Site>& want = r.lines[line];
        // The count and then the order are asserted before anything is indexed, so a missing call
        // stops the test here and does not read past the recorded calls.
        ASSERT_EQ(rec.s.Order().size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(rec.s.Order()[i], want[i].callee);
        for (size_t i = 0; i < want.size(); ++i) {
          // Taking the first call by callee is enough because no line in the table lists the same
          // callee twice.
          const RecordedCall& call = rec.s.Calls(want[i].callee).front();
          const u32 ra = want[i].callee == game::kFindName && flags != 0x10 ? want[i].clear : want[i].ra;
          EXPECT_EQ(call.Ra(), ra) << "call " << i;
          EXPECT_EQ(call.Sp(), kTestSp - r.frame);
          // Word counts in 4-byte steps from the callee's stack pointer: a ra_slot of 32 is word
          // 8. Finding the caller's sentinel there shows that the return address was saved before
          // the call.
          EXPECT_EQ(call.Word(r.ra_slot / 4), kReturnSentinel) << "ra kept in its slot";
          if (want[i].callee == game::kSprintf || want[i].callee == game::kStringCopy) {
            EXPECT_EQ(call.Arg(0), game::kLineBuffer);
          }
          if (want[i].callee == game::kSprintf && !(r.address == 0x0020EBC0 && line == 2)) {
            EXPECT_EQ(call.Arg(1), game::kRowNumberFormat);
          }
          if (want[i].callee == game::kFindName) {
            // The formatter at 0x0020EF98 looks up key 23, the other name lines key 16.
            EXPECT_EQ(call.Arg(0), r.address == 0x0020EF98 ? 23u : 16u);
          }
          if (want[i].callee == game::kObjectFloat) {
            EXPECT_EQ(call.Arg(0), kDetails) << "a0 = the detail record";
          }
        }
      }
    }
  }
}


TEST(RowFormatterCalls, EndLinesAndIndexesPastTheTablePrintNothing) {
  LayRecords(0);
  for (const Row& r : Table()) {
    Rows rows({r.address});
    // The first index that the formatter does not handle. With a table this is its size: end 6 has
    // 7 blocks, so 7. Of the formatters without a table, 0x0020FA08 starts at 6 and the other two
    // at 3.
    const u32 past = r.blocks.empty() ? (r.address == 0x0020FA08 ? 6 : 3) : static_cast<u32>(r.blocks.size());
    struct Case {
      u64 line;
      u32 v0;
    };
    std::vector<Case> cases = {{r.end, 0}, {past, 1}, {100, 1}, {~0ull, 1}, {0x8000000000000000ull, 1}};
    if (r.address == 0x0020FA08) cases.push_back({5, 0});
    for (const Case& k : cases) {
      SCOPED_TRACE("formatter " + std::to_string(r.address) + " line " + std::to_string(k.line));
      Recorder rec;
      PutString(game::kLineBuffer, "kept");
      // The snapshot is taken after the text is written, so it covers "kept" itself, 64 bytes
      // before the buffer and 192 from its start on. An empty description then means that no byte
      // changed.
      const MemorySnapshot around({{game::kLineBuffer - 64, 256}});
      EXPECT_EQ(Call(r.address, {k.line, 0, 0x00421AE0, game::kLineBuffer, r.t0}, Returns::kWord).v0, k.v0);
      EXPECT_TRUE(rec.s.Order().empty());
      EXPECT_EQ(around.Describe(), "");
    }
  }
}

// The value a print line passes (a2 of its one call to the formatted print).
i32 Printed(u32 formatter, u32 line, u32 side = 0, u32 a2 = 0x00421AE0, u32 t0 = 0) {
  // With the print replaced, the value is read straight from the argument register and no text has
  // to be parsed.
  Recorder rec;
  Call(formatter, {line, side, a2, game::kLineBuffer, t0}, Returns::kWord);
  // A gtest ASSERT needs a function that returns void, so the failure is recorded by hand and 0 is
  // returned. That 0 may equal the expected value, but the test has failed already.
  if (rec.s.Calls(game::kSprintf).size() != 1) {
    ADD_FAILURE() << "no single print";
    return 0;
  }
  return static_cast<i32>(rec.s.Calls(game::kSprintf)[0].Arg(2));
}

TEST(RowFormatterValues, WorkedValuesOfTheParts) {
  LayRecords(0);
  Rows rows({0x0020F8D8, 0x0020F648, 0x0020F360, 0x0020F528, 0x0020E408, 0x0020E108, 0x0020DFF8, 0x0020EF98,
             0x0020E848, 0x0020E230, 0x0020FA08, 0x0020E688, 0x0020E700, 0x0020F258});
  struct FloatCase {
    u32 bits;
    i32 v;
  };
  // The conversion cuts toward zero and clamps: 3.99 gives 3, -3.99 gives -3, and 3.0e9 stops at
  // 2147483647. 2147483520 is the largest float below 2^31 and must pass unclamped. Bits 1, a tiny
  // denormal, give 0, and the NaN pattern gives the upper limit.
  for (const FloatCase& k : {FloatCase{Bits(3.99f), 3}, {Bits(-3.99f), -3}, {Bits(3.0e9f), 2147483647},
                             {Bits(-3.0e9f), -2147483647 - 1}, {Bits(2147483520.0f), 2147483520}, {1, 0},
                             {0x7FC00000, 2147483647}}) {
    Put32(game::kTiltRecords + 192 + 188, k.bits);
    EXPECT_EQ(Printed(0x0020F8D8, 4, 1), k.v) << std::hex << k.bits;
  }
  // The line prints 384120 divided by the field, with the remainder dropped: 384120 / 7 = 54874.
  // The divisor 65535 gives 5 only if it is read unsigned; as -1 it would give -384120.
  for (const auto& [d, v] : std::vector<std::pair<u16, i32>>{{1, 384120}, {7, 54874}, {60, 6402}, {65535, 5}}) {
    Put16(game::kTiltRecords + 158, d);
    EXPECT_EQ(Printed(0x0020F8D8, 5), v) << d;
  }
  {
    // A zero divisor must stop the routine with reason 1 at the trap's own address, before the
    // print is reached, so the recorder stays empty.
    Put16(game::kTiltRecords + 158, 0);
    Recorder rec;
    try {
      Call(0x0020F8D8, {5, 0, game::kTiltRecords, game::kLineBuffer});
      ADD_FAILURE() << "no trap";
    } catch (const lifted::Abort& a) {
      EXPECT_EQ(a.address, 0x0020F9D8u);
      EXPECT_EQ(a.reason, 1u);
    }
    EXPECT_TRUE(rec.s.Order().empty());
  }
  // Both fields are unsigned and the sum is wider than 16 bits: 65535 + 65535 = 131070, where
  // signed fields would give -2. In the second case 65535 + 1 must give 65536 and not wrap to 0.
  PutRecord(0x01C30000, {U16(130, 65535), U16(132, 65535)});
  EXPECT_EQ(Printed(0x0020F648, 3, 0, 0x01C30000), 131070);
  PutRecord(0x01C30000, {U16(130, 65535), U16(132, 1)});
  EXPECT_EQ(Printed(0x0020F258, 3, 0, 0x01C30000), 65536);

  // Row 1: the flag total and the float; the scaled line.
  Put32(0x0043FF80, Bits(0.5f));
  struct Flags {
    u8 b141, b143;
    float f;
    i32 v;
  };
  // The total starts at 40. A non-zero b141 adds 40 once, whether it is 1 or 7, and each of the
  // low three bits of b143 adds 40, so {1, 7} is 40 + 40 + 120 = 200 while 0xF8 adds nothing. The
  // float is added before the cut: 40 - 45.5 = -5.5 prints -5.
  for (const Flags& k : {Flags{0, 0, 0.0f, 40}, Flags{7, 0, 0.0f, 80}, Flags{1, 0xF8, 0.0f, 80},
                         Flags{0, 0, -45.5f, -5}, Flags{1, 2, 0.99f, 120}, Flags{1, 7, 0.0f, 200}}) {
    Put8(game::kPairs + 160 + 141, k.b141);
    Put8(game::kPairs + 160 + 143, k.b143);
    PutF32(game::kPairs + 160 + 144, k.f);
    EXPECT_EQ(Printed(0x0020F360, 5, 1), k.v) << int(k.b141) << " " << int(k.b143) << " " << k.f;
  }
  // With the factor set to 0.5 above, the result agrees with 7 + 3 x 0.5 = 8.5, fraction dropped.
  Put16(game::kPairs + 136, 3);
  Put16(game::kPairs + 138, 7);
  EXPECT_EQ(Printed(0x0020F360, 4), 8);
  Put32(0x0043FF84, Bits(0.5f));
  Put16(game::kCategory1 + 176 + 146, 1);
  Put16(game::kCategory1 + 176 + 142, 2);
  EXPECT_EQ(Printed(0x0020F528, 5, 1), 1);
  Put16(game::kCategory1 + 176 + 136, 0xFFFF);
  EXPECT_EQ(Printed(0x0020F528, 4, 1), 65535);

  // Row 16: the tally and the scaled float, read through t0 and the side.
  Put32(0x0043FF7C, Bits(10.0f));
  // Bits 2 and 4 add 90 each to a start of 20: 6 gives 20 + 90 + 90 = 200. 0xF9 has every bit
  // except those two and stays at 20. The byte sits in side 1's record, 0x004227E0 + 160 =
  // 0x00422880.
  for (const auto& [f, v] : std::vector<std::pair<u8, i32>>{{0, 20}, {2, 110}, {4, 110}, {6, 200}, {0xF9, 20}}) {
    Put8(0x00422880 + 156, f);
    EXPECT_EQ(Printed(0x0020E408, 2, 1, 0, 0x004227E0), v) << int(f);
  }
  // The float is multiplied by the factor 10 before the cut, so 2.5 prints 25 and -0.09 becomes
  // -0.9 and prints 0. The NaN pattern ends as 0 here, unlike the unscaled line above, where it
  // gives the upper limit.
  for (const FloatCase& k : {FloatCase{Bits(2.5f), 25}, {Bits(-0.09f), 0}, {0x7FC00000, 0}}) {
    Put32(0x00422880 + 144, k.bits);
    EXPECT_EQ(Printed(0x0020E408, 3, 1, 0, 0x004227E0), k.v) << std::hex << k.bits;
  }

  // Row 21 line 4 halves the sum toward zero; row 22 line 4 is 15 times the truncated float.
  struct Halves {
    i16 a, b;
    i32 v;
  };
  // (-2 + -1) / 2 is -1.5 and prints -1, where a plain arithmetic shift would give -2. The two
  // extreme pairs need a sum wider than 16 bits: -65536 / 2 = -32768.
  for (const Halves& k : {Halves{-2, -1, -1}, {3, 4, 3}, {-32768, -32768, -32768}, {32767, 32767, 32767}}) {
    Put16(0x00422AF0 + 166, static_cast<u16>(k.a));
    Put16(0x00422AF0 + 168, static_cast<u16>(k.b));
    EXPECT_EQ(Printed(0x0020E108, 4, 1), k.v) << k.a << " " << k.b;
  }
  Put16(game::kCategory13 + 160, 65535);
  Put16(game::kCategory13 + 162, 65535);
  EXPECT_EQ(Printed(0x0020E108, 2), 131070);
  // The cut comes before the multiplication: 2.9 becomes 2, then 30, not 43. For 3.0e9 the clamped
  // 2147483647 times 15 keeps only its low 32 bits, which is 2147483633.
  for (const FloatCase& k : {FloatCase{Bits(2.9f), 30}, {Bits(-1.5f), -15}, {Bits(0.99f), 0},
                             {Bits(3.0e9f), 2147483633}, {Bits(-3.0e9f), -2147483647 - 1}, {1, 0}}) {
    Put32(0x00422B9C, k.bits);
    EXPECT_EQ(Printed(0x0020DFF8, 4, 1), k.v) << std::hex << k.bits;
  }

  // Row 9: the quarters and the weighted line.
  for (const auto& [sum, v] : std::vector<std::pair<i16, i32>>{{-5, -1}, {-3, 0}, {7, 1}, {-4, -1}}) {
    for (u32 o : {156u, 172u, 188u, 204u}) Put16(game::kCategory5 + o, 0);
    Put16(game::kCategory5 + 172, static_cast<u16>(sum));
    EXPECT_EQ(Printed(0x0020EF98, 3), v) << sum;
  }
  for (const auto& [s1, s2, v] : std::vector<std::tuple<i16, i16, i32>>{{8, 8, 28}, {7, -7, 6}}) {
    // All eight halfwords are cleared before each case, so only the two set below can contribute.
    for (u32 g : {144u, 160u, 176u, 192u}) {
      Put16(game::kCategory5 + g + 4, 0);
      Put16(game::kCategory5 + g + 6, 0);
    }
    Put16(game::kCategory5 + 160 + 4, static_cast<u16>(s1));
    Put16(game::kCategory5 + 192 + 6, static_cast<u16>(s2));
    EXPECT_EQ(Printed(0x0020EF98, 5), v) << s1 << " " << s2;
  }
  // Row 14 lines 4 and 5.
  Put16(0x00422580 + 142, 0x8000);
  Put8(0x00422580 + 138, 255);
  EXPECT_EQ(Printed(0x0020E848, 4), -32768);
  EXPECT_EQ(Printed(0x0020E848, 5), 255);
  // Rows 17, 18 and the extra row.
  PutRecord(0x01C30000, {U16(114, 0xFFFF), U16(116, 9)});
  EXPECT_EQ(Printed(0x0020E688, 0, 0, 0x01C30000), 65535);
  EXPECT_EQ(Printed(0x0020E700, 1, 0, 0x01C30000), 9);
  Put8(game::kCost422CB0, 0xAB);
  EXPECT_EQ(Printed(0x0020FA08, 0, 1), 0xAB);
}

TEST(RowFormatterValues, ObjectFloatZeroTextAndNameRecords) {
  LayRecords(0);
  Rows rows({0x0020E230, 0x0020EBC0, 0x0020E9E8, 0x0020EF98, 0x0020F748, 0x0020E4E8});
  // The float now comes from the called routine's return value, and it is cut and clamped in the
  // same way as the stored floats.
  for (const auto& [f, v] : std::vector<std::pair<float, i32>>{
           // clang-format off
           {12.9f, 12}, {-12.9f, -12}, {0.99f, 0}, {3.0e9f, 2147483647}, {-3.0e9f, -2147483647 - 1},
           {1.0e10f, 2147483647}}) {
           // clang-format on
    Recorder rec;
    rec.s.Add(game::kObjectFloat, StandIns::ReturnsFloat(f));
    Call(0x0020E230, {5, 0, 0x00422920, game::kLineBuffer}, Returns::kWord);
    ASSERT_EQ(rec.s.Calls(game::kSprintf).size(), 1u);
    EXPECT_EQ(static_cast<i32>(rec.s.Calls(game::kSprintf)[0].Arg(2)), v) << f;
  }
  {
    // Row 12 line 2 with a zero field prints the zero text; row 13 prints the number 0.
    Put16(kDetails + 26, 0);
    Recorder rec;
    Call(0x0020EBC0, {2, 0, 0x00422460, game::kLineBuffer}, Returns::kWord);
    ASSERT_EQ(rec.s.Calls(game::kSprintf).size(), 1u);
    // The zero text takes its own format and passes an address, not a number, as the value
    // argument.
    EXPECT_EQ(rec.s.Calls(game::kSprintf)[0].Arg(1), 0x00440D00u);
    EXPECT_EQ(rec.s.Calls(game::kSprintf)[0].Arg(2), 0x00440D08u);
    EXPECT_EQ(rec.s.Calls(game::kSprintf)[0].Ra(), 0x0020EC6Cu);
  }
  {
    Recorder rec13;
    Call(0x0020E9E8, {2, 0, 0x00422580, game::kLineBuffer}, Returns::kWord);
    ASSERT_EQ(rec13.s.Calls(game::kSprintf).size(), 1u);
    EXPECT_EQ(rec13.s.Calls(game::kSprintf)[0].Arg(1), game::kRowNumberFormat);
    EXPECT_EQ(rec13.s.Calls(game::kSprintf)[0].Arg(2), 0u);
    EXPECT_EQ(static_cast<u32>(rec13.s.Calls(game::kSprintf)[0].Arg(3)), kDetails) << "a3 holds the table word";
  }
  // The name lines: key 16 at record 40 (key 23 at record 100 for row 9).
  auto name_text = [](u32 formatter, u32 line, u32 a1) {
    Recorder rec;
    // The index returned here decides the copied address. Names lie 44 bytes apart from
    // 0x003FF464, so index 40 is 0x003FF464 + 1760 = 0x003FFB44.
    rec.s.Add(game::kFindName, StandIns::Returns(formatter == 0x0020EF98 ? 100 : 40));
    Call(formatter, {line, a1, 0x00421AE0, game::kLineBuffer, 0x004226A0}, Returns::kWord);
    return rec.s.Calls(game::kStringCopy).empty() ? 0u : static_cast<u32>(rec.s.Calls(game::kStringCopy)[0].Arg(1));
  };
  // Only bit 0x10 matters: 0xFFEF has every other bit and still counts as clear. A clear flag
  // selects the next name, 0x003FFB44 + 44 = 0x003FFB70.
  for (u16 flags : {u16{0x10}, u16{0x0F}, u16{0x20}, u16{0x8000}, u16{0xFFEF}, u16{0xFFFF}}) {
    Put16(kDetails + 24, flags);
    const u32 want = (flags & 0x10) != 0 ? 0x003FFB44u : 0x003FFB70u;
    EXPECT_EQ(name_text(0x0020E230, 4, 0), want) << flags;
    EXPECT_EQ(name_text(0x0020F748, 5, 0), want) << flags;
    EXPECT_EQ(name_text(0x0020E4E8, 4, 0), want) << flags;
  }
  // The byte is added to the index that was found: 100 + 3 = 103.
  Put8(game::kCategory5 + 128, 3);
  EXPECT_EQ(name_text(0x0020EF98, 4, 0), 0x003FF464u + 44 * 103);
  // A detail table word of 0 with index 0: the zero test counts the flag clear without reading it;
  // row 19 reads the flag word at guest address 24.
  Put32(game::kPartDataWord, 0);
  Put16(24, 0x10);
  EXPECT_EQ(name_text(0x0020E230, 4, 0), 0x003FFB70u);
  EXPECT_EQ(name_text(0x0020F748, 5, 0), 0x003FFB70u);
  EXPECT_EQ(name_text(0x0020E4E8, 4, 0), 0x003FFB44u);
}

TEST(RowFormatterEntries, TableWordsInsideAndOutsideAndTheirCharges) {
  LayRecords(0);
  Rows rows({0x0020F648});
  constexpr u32 kStart = 0x0020F648, kTable = 0x00435DD0;
  {
    // Line 3's word names the middle of block 3: its line prints, charged from there.
    Put32(kTable + 12, 0x0020F6AC + 8);
    Recorder rec;
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {3, 0, 0x01C30000, game::kLineBuffer});
    PutRecord(0x01C30000, {U16(130, 5), U16(132, 6)});
    EXPECT_EQ(CallGuest(ctx, kStart, Returns::kWord).v0, 1u);
    ASSERT_EQ(rec.s.Calls(game::kSprintf).size(), 1u);
    EXPECT_EQ(rec.s.Calls(game::kSprintf)[0].Arg(2), 11u);
    // The expected path has 22 instruction addresses: 12 from the entry up to the first block, 7
    // from the middle of block 3 up to block 4, and 3 in the shared exit.
    std::vector<u32> want;
    for (u32 a = kStart; a < 0x0020F678; a += 4) want.push_back(a);
    for (u32 a = 0x0020F6AC + 8; a < 0x0020F6D0; a += 4) want.push_back(a);
    for (u32 a = 0x0020F73C; a < 0x0020F748; a += 4) want.push_back(a);
    EXPECT_EQ(heads.Heads(), want);
  }
  {
    // A word inside the entry's stretch runs the bound test again with a0 = the word: past the
    // table, v0 = 1 and nothing printed, on the one frame.
    Put32(kTable + 12, kStart + 4);
    Recorder rec;
    const CallResult r = Call(kStart, {3, 0, 0x01C30000, game::kLineBuffer}, Returns::kWord);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_TRUE(rec.s.Order().empty());
  }
  {
    // A word outside the routine: a jump there with the frame given back.
    Put32(kTable + 12, 0x00300000);
    Recorder rec;
    rec.s.Add(0x00300000, StandIns::Returns(77));
    const CallResult r = Call(kStart, {3, 0, 0x01C30000, game::kLineBuffer}, Returns::kWord);
    ASSERT_TRUE(CallsAre(rec.s, {0x00300000}));
    // The original stack pointer and return address show that the target returns straight to the
    // formatter's caller, which is why its 77 arrives as the result.
    EXPECT_EQ(rec.s.Calls(0x00300000)[0].Sp(), kTestSp);
    EXPECT_EQ(rec.s.Calls(0x00300000)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(rec.s.Calls(0x00300000)[0].Arg(0), 0x00300000u);
    EXPECT_EQ(r.v0, 77u);
  }
}

TEST(RowFormatterEntries, BudgetSweep) {
  struct Sweep {
    u32 formatter, end, line;
  };
  // Each entry gives the start, the address just past the code and the line to run. The lines
  // cover both kinds of helper call, a plain print and, for 0x0020EF98, the end line that calls
  // nothing.
  for (const Sweep& k : {Sweep{0x0020F748, 0x0020F8D8, 5}, Sweep{0x0020EBC0, 0x0020EDA8, 5},
                         Sweep{0x0020F360, 0x0020F528, 4}, Sweep{0x0020E4E8, 0x0020E684, 4},
                         Sweep{0x0020EF98, 0x0020F188, 6}}) {
    SCOPED_TRACE(k.formatter);
    Rows rows({k.formatter});
    Recorder rec;
    const auto units = BudgetSweep(
        [&k, &rec](Context& ctx) {
          // The memory is laid again inside the callback because the sweep may run it many times,
          // and each run has to start from the same state.
          LayRecords(0x10);
          // The recorder lives across runs, so the mark limits the returned text to the calls made
          // by this one.
          const size_t mark = rec.s.Order().size();
          SetArgs(ctx, {k.line, 1, 0x00421AE0, game::kLineBuffer, 0x004227E0});
          const GuestResult r = CallGuest(ctx, k.formatter, Returns::kWord);
          std::string left = std::to_string(r.v0);
          for (size_t i = mark; i < rec.s.Order().size(); ++i) left += " " + std::to_string(rec.s.Order()[i]);
          return left;
        },
        k.formatter, k.end);
    EXPECT_FALSE(units.empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
