// Tests of the comparison routines of the parameter comparison panel that read only their two
// records (F_001D1E80, F_001D2140, F_001D2778, F_001D2948, F_001D2AA0, F_001D2D48, F_001D2EC0,
// F_001D3CC0; generated/guest/lifted_010/001d1578.cpp): seeded record pairs against the
// independent Python model beside this test (001d1578_compare_model.py: the mark rule with the EE
// single-precision rules on exact fractions), cases worked out by hand, the empty-slot rows with their loop
// heads, F_001D1E80 as the record list screen calls it, and the dispatcher with the real routines
// behind it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 k2140 = 0x001D2140, k2778 = 0x001D2778, k2948 = 0x001D2948, k2AA0 = 0x001D2AA0, k2D48 = 0x001D2D48,
              k2EC0 = 0x001D2EC0, k3CC0 = 0x001D3CC0;
// The three areas lie 0x1000 bytes apart, more than the 0xD0 bytes cleared for a record, so a
// record and the row never overlap.
constexpr u32 kFitted = 0x01C80000, kCandidate = 0x01C81000, kRow = 0x01C82000;

// Two hex digits make one byte in text order, so "0a1f" gives 0x0A, 0x1F. An odd last digit is
// dropped, and std::stoul throws on a pair that does not start with a hex digit.
std::vector<u8> Hex(const std::string& text) {
  std::vector<u8> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    out.push_back(static_cast<u8>(std::stoul(text.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// The row a call leaves, with the poisoned byte on either side.
std::vector<u8> Compare(u32 routine, u64 a3, u32 fitted = kFitted, u32 candidate = kCandidate) {
  // Eight bytes are one guard, six marks and one guard. Filling them before each call means a mark
  // the routine fails to write shows up as 0xCD instead of a value left by the call before.
  Poison(kRow - 1, 8, 0xCD);
  // Each mark tells how the candidate's value stands to the fitted one: 1 above, 0xFF below, 0
  // equal. The low byte of a3 is the empty-slot flag; when it is zero the records are compared.
  Call(routine, {fitted, candidate, kRow, a3});
  return GetBytes(kRow - 1, 8);
}
// Builds the eight bytes Compare returns from the six expected marks, so one equality checks the
// marks and both guards. Mark k sits at index k + 1.
std::vector<u8> Framed(std::vector<u8> marks) {
  marks.insert(marks.begin(), 0xCD);
  marks.push_back(0xCD);
  return marks;
}

TEST(CompareRoutines, MarksMatchTheModelOnSeededRecordPairs) {
  for (u32 routine : {game::kCompareScaledValue, k2140, k2778, k2948, k2AA0, k2D48, k2EC0, k3CC0}) {
    Rows rows({routine});
    std::ostringstream cmd;
    // std::hex changes only how the routine's address prints; the seed 1 and the count 300 are
    // literal text. Error output is merged in so that a failing run explains itself in the
    // assertion below.
    cmd << "python3 " << ZO2ZORI_SOURCE_DIR << "/tests/lifted/lifted_010/001d1578_compare_model.py " << std::hex
        << routine << " 1 300 2>&1";
    int status = 0;
    const std::string text = CommandOutput(cmd.str(), &status);
    ASSERT_EQ(status, 0) << text;
    std::istringstream in(text);
    std::string word, a, b, want;
    u32 cases = 0;
    while (in >> word) {
      // A scale line is no case: it sets a global word that stays in force for the cases after it,
      // until the next scale line. On a case line the first word is only skipped.
      if (word == "scale") {
        in >> a;
        Put32(game::kScale43FC78, static_cast<u32>(std::stoul(a, nullptr, 16)));
        continue;
      }
      in >> a >> b >> want;
      PutBytes(kFitted, Hex(a));
      PutBytes(kCandidate, Hex(b));
      // A mismatch ends the whole test, not just this routine, so routines later in the list are
      // then not run.
      ASSERT_EQ(Compare(routine, 0), Framed(Hex(want)))
          << std::hex << "routine 0x" << routine << " case " << std::dec << cases << "\nfitted " << a
          << "\ncandidate " << b;
      ++cases;
    }
    // The loop ends quietly when the text runs out, so without this count a model that printed
    // nothing would pass.
    EXPECT_EQ(cases, 300u);
  }
}

TEST(CompareRoutines, EmptySlotRowsReadNoRecordAndChargeTheirLoops) {
  struct Case {
    u32 routine;
    std::vector<u8> row;
    std::vector<u32> heads;
  };
  // One entry is expected for each pass of a loop head. Rows filled by one loop repeat one
  // address; those filled by a loop of four and a loop of two need both addresses in that order,
  // which join provides.
  auto times = [](u32 head, int n) { return std::vector<u32>(n, head); };
  auto join = [](std::vector<u32> x, const std::vector<u32>& y) {
    x.insert(x.end(), y.begin(), y.end());
    return x;
  };
  const Case cases[] = {
      {game::kCompareScaledValue, {1, 1, 1, 1, 1, 1}, times(0x1D1E98, 6)},
      {k2778, {1, 1, 1, 1, 1, 1}, times(0x1D2790, 6)},
      {k2948, {1, 1, 1, 1, 0, 0}, join(times(0x1D2958, 4), times(0x1D2978, 2))},
      {k2AA0, {1, 1, 1, 1, 0, 1}, times(0x1D2AD0, 6)},
      {k2D48, {1, 1, 1, 1, 1, 0}, times(0x1D2D60, 5)},
      {k2EC0, {1, 1, 1, 1, 0, 0}, join(times(0x1D2ED8, 4), times(0x1D2EF8, 2))},
      {k3CC0, {1, 1, 1, 1, 1, 0}, times(0x1D3CE0, 5)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine);
    Rows rows({k.routine});
    // The three flags all have a nonzero low byte. 0x101 shows that higher bits do not turn the
    // empty-slot row off; the next test uses 0x100 for the opposite case.
    for (u64 a3 : {u64{1}, u64{0xFF}, u64{0x101}}) {
      Poison(kRow - 1, 8, 0xCD);
      lifted::Context ctx = NewGuestContext();
      // Records at 0: a read of either would fault.
      SetArgs(ctx, {0, 0x10000000, kRow, a3});
      // The recorder is tied to this context before the call, which is why the call is spelled out
      // here and does not go through Compare.
      LoopHeads heads(ctx);
      heads.Refill(0);
      CallGuest(ctx, k.routine);
      EXPECT_EQ(GetBytes(kRow - 1, 8), Framed(k.row));
      EXPECT_EQ(heads.Heads(), k.heads);
    }
  }
}

TEST(CompareRoutines, F2140IgnoresTheFlagAndA3WithAZeroLowByteCompares) {
  // Field 0x72 falls from 5 to 4, so a real comparison gives 0xFF at mark 0, while the empty-slot
  // rows above start with 1. That one byte tells which path ran.
  PutRecord(kFitted, {U16(0x72, 5), U16(0x88, 9)});
  PutRecord(kCandidate, {U16(0x72, 4), U16(0x88, 10)});
  for (u32 routine : {k2140, game::kCompareScaledValue, k2778, k2948, k2AA0, k2D48, k2EC0, k3CC0}) {
    Rows rows({routine});
    const u64 a3 = routine == k2140 ? 1 : 0x100;
    EXPECT_EQ(Compare(routine, a3)[1], 0xFF) << std::hex << routine;
  }
  Rows rows({k2140});
  // With the flag set F_001D2140 still compares: 5 against 4 gives 0xFF at mark 0, and 9 against
  // 10 at 0x88 gives 1 at mark 4.
  EXPECT_EQ(Compare(k2140, 1), Framed({0xFF, 0, 0, 0, 1, 0}));
}

TEST(CompareRoutines, HandWorkedCases) {
  // Fields not named in a case are zero. In the 0x82 byte case the halfwords 0x0105 and 0x0203
  // rise, but their low bytes, stored first, fall from 5 to 3, hence 0xFF. In the -5.0 case 0xFFF6
  // is -10 and (-10 + 0) / 2 = -5, so a candidate of 0 is higher and the mark is 1.
  struct Case {
    const char* what;
    u32 routine;
    std::vector<Field> fitted, candidate;
    std::vector<u8> row;
    u32 scale = 0;
  };
  // clang-format off
  const Case cases[] = {
      {"mark 3 sums only", k2140, {U16(0x82, 10), U16(0x84, 0)}, {U16(0x82, 5), U16(0x84, 5)}, {0, 0, 0, 0, 0, 0}},
      {"0x2948 takes 0x82 alone", k2948, {U16(0x82, 10), U16(0x84, 0)}, {U16(0x82, 5), U16(0x84, 5)},
       {0, 0, 0, 0xFF, 0, 0}},
      {"unsigned fields", k2778, {U16(0x72, 0x7FFF)}, {U16(0x72, 0x8000)}, {1, 0, 0, 0, 0, 0}},
      {"bits 3-7 of 0x8f do not count", game::kCompareScaledValue, {U8(0x8F, 0x08)}, {U8(0x8F, 0x00)}, {0, 0, 0, 0, 0, 0}},
      {"n = 200 against 40", game::kCompareScaledValue, {}, {U8(0x8F, 0x07), U8(0x8D, 0x80)}, {0, 0, 0, 0, 0, 1}},
      {"truncated before the compare", game::kCompareScaledValue, {F32(0x90, 0.75f)}, {F32(0x90, 0.25f)},
       {0, 0, 0, 0, 0, 0}},
      {"39.5 truncates to 39", game::kCompareScaledValue, {F32(0x90, 0.75f)}, {F32(0x90, -0.5f)}, {0, 0, 0, 0, 0, 0xFF}},
      {"saturated both", game::kCompareScaledValue, {F32(0x90, 3.0e9f)}, {F32(0x90, 4.0e9f)}, {0, 0, 0, 0, 0, 0}},
      {"a zero scale leaves 0x8a", game::kCompareScaledValue, {U16(0x88, 1), U16(0x8A, 5)}, {U16(0x88, 900), U16(0x8A, 4)},
       {0, 0, 0, 0, 0xFF, 0}},
      {"a byte at 0x82", k2AA0, {U16(0x82, 0x0105)}, {U16(0x82, 0x0203)}, {0, 0, 0xFF, 0, 0, 0}},
      {"-5 / 4 = -1 = -4 / 4", k2AA0, {U16(0x9C, 0xFFFB)}, {U16(0x9C, 0xFFFC)}, {0, 0, 0, 0, 0, 0}},
      {"weighted 100 against 100", k2AA0, {U16(0x94, 40)}, {U16(0x96, 100)}, {0, 0, 0, 0, 0, 0}},
      {"A + 1, B - 2", k2AA0, {U16(0x94, 8), U16(0x96, 8)}, {U16(0x94, 12), U16(0x96, 0)}, {0, 0, 0, 0, 0, 1}},
      {"type 2 against 0: no mark 2", k3CC0, {U8(0x80, 2), U16(0xA0, 9)}, {U8(0x80, 0), U16(0x8A, 9)},
       {0, 0, 0, 0, 0, 0}},
      {"15.0 from 10 + 20 and from 1.0", k3CC0, {U8(0x80, 2), U16(0xA6, 10), U16(0xA8, 20)},
       {U8(0x80, 1), F32(0xAC, 1.0f)}, {0, 0, 0, 0, 0, 0}},
      {"-5.0 against 0", k3CC0, {U8(0x80, 2), U16(0xA6, 0xFFF6), U16(0xA8, 0)}, {U8(0x80, 0)},
       {0, 0, 0, 0, 1, 0}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({k.routine});
    // Both records are cleared for each case, or fields set by an earlier one would still count.
    // 0xD0 bytes reach past the highest field used, the float at 0xAC.
    Poison(kFitted, 0xD0, 0);
    Poison(kCandidate, 0xD0, 0);
    for (const Field& f : k.fitted) PutBytes(kFitted + f.offset, f.bytes);
    for (const Field& f : k.candidate) PutBytes(kCandidate + f.offset, f.bytes);
    // The seeded test also writes this word, so it is set again even for the cases that leave it
    // at zero.
    Put32(game::kScale43FC78, k.scale);
    EXPECT_EQ(Compare(k.routine, 0), Framed(k.row));
  }
}

TEST(CompareRoutines, F1E80AsTheRecordListScreenCallsItWithItsPanelsMarks) {
  // F_00226288's call: the dispatcher's tables for slot s, the screen's own empty list, and the
  // six marks at its panel record + 140.
  Rows rows({game::kCompareScaledValue});
  constexpr u32 kPanel = 0x01C90000;
  Poison(kPanel, 160, 0xCD);
  PutF32(game::kScale43FC78, 2.0f);
  // The value is field 0x88 times the scale plus field 0x8A: 10 x 2.0 + 1 = 21 against 9 x 2.0 + 4
  // = 22. The candidate wins although its 0x88 is lower.
  PutRecord(kFitted, {U16(0x72, 3), U16(0x88, 10), U16(0x8A, 1)});     // 21.0
  PutRecord(kCandidate, {U16(0x72, 3), U16(0x88, 9), U16(0x8A, 4)});   // 22.0
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kFitted, kCandidate, kPanel + 140, 0});
  CallGuestFrom(ctx, game::kCompareScaledValue, 0x00226330);
  // The whole panel is compared, so a write anywhere outside bytes 140 to 145 fails. Mark 4 lands
  // at byte 144.
  std::vector<u8> want(160, 0xCD);
  for (u32 k = 0; k < 6; ++k) want[140 + k] = k == 4 ? 1 : 0;
  EXPECT_EQ(GetBytes(kPanel, 160), want);
}

TEST(CompareRoutines, TheDispatcherFillsTheRowThroughTheRealRoutine) {
  Rows rows({game::kDispatcher, k2D48, k3CC0});
  constexpr u32 kMenu = 0x01CA0000;
  // Thirteen targets 0x10 apart fill entries 0 to 12, and the exit takes entry 13.
  PutJumpTable(game::kRoutineTable, {0x1D1DA8, 0x1D1DB8, 0x1D1DC8, 0x1D1DD8, 0x1D1DE8, 0x1D1DF8, 0x1D1E08, 0x1D1E18,
                            0x1D1E28, 0x1D1E38, 0x1D1E48, 0x1D1E58, 0x1D1E68, game::kDispatchExit});
  Put32(game::kDataWord, kMenu);
  // Both tables hold one record address per slot, four bytes each. Slots 6 and 12 get the same
  // pair, so the different rows below come from the slot and not from the records.
  Put32(kMenu + 0xA43C + 4 * 6, kFitted);
  Put32(game::kEntryTable + 4 * 6, kCandidate);
  Put32(kMenu + 0xA43C + 4 * 12, kFitted);
  Put32(game::kEntryTable + 4 * 12, kCandidate);
  // This word marks slot 12 as empty. Its records are still valid, so only the marker can lead to
  // the fixed row.
  Put32(game::kPartListO + 4 * 12, 0xFFFFFFFF);
  PutRecord(kFitted, {U16(0x72, 1), U16(0x86, 7)});
  PutRecord(kCandidate, {U16(0x72, 2), U16(0x86, 6)});
  Poison(kRow - 1, 8, 0xCD);
  Call(game::kDispatcher, {6, 6, kRow});
  EXPECT_EQ(GetBytes(kRow - 1, 8), Framed({1, 0, 0, 0, 0xFF, 0}));
  // The row is not poisoned again: marks 1 to 4 differ from the first result, so a call that wrote
  // nothing would still fail.
  Call(game::kDispatcher, {12, 12, kRow});
  EXPECT_EQ(GetBytes(kRow - 1, 8), Framed({1, 1, 1, 1, 1, 0})) << "the empty slot's fixed row";
}

}  // namespace
