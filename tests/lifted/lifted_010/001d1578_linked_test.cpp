// Tests of the comparison routines that reach PartLinkRecords and ObjectDescriptors: the part-type
// routine F_001D22E0 and the linked-record twins F_001D3020 and F_001D3A88
// (generated/guest/lifted_010/001d1578.cpp), with the real PartLinkRecord lookup F_0020DF48 and a
// stand-in for the descriptor lookup F_001C9710 doing what the routine does: every type pair, the
// calls with their records and return addresses, the budget checks, the float rules of the
// descriptor compare and the empty-slot rows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kPartType = 0x001D22E0, kTwinA = 0x001D3020, kTwinB = 0x001D3A88;
// Base addresses of two tables the fixture builds: link records of 128 bytes and descriptors of
// 256 bytes. The constructor stores both bases in the game's own pointer words.
constexpr u32 kLinks = 0x01C40000, kDescriptors = 0x01C50000;
constexpr u32 kFitted = 0x01C80000, kCandidate = 0x01C81000, kRow = 0x01C82000;

// Record 30, for example, lies at 0x01C40000 + 30 x 128 = 0x01C40F00. Tests compare these
// addresses with the a0 of the descriptor lookups.
u32 LinkAt(u32 i) { return kLinks + 128 * i; }

// PartLinkRecord i with its u16 at +4 and +0x1a and the ObjectDescriptor id at +1; descriptor d
// with its float.
void PutLink(u32 i, u16 at4, u16 at1a, u8 descriptor) {
  // Which mark a field feeds depends on the routine. In the twins the u16 at +0x1a gives mark 2
  // and the one at +4 gives mark 3; in the part-type routine they give marks 3 and 4.
  PutRecord(LinkAt(i), {U8(1, descriptor), U16(4, at4), U16(0x1A, at1a)});
}
// Takes the raw word and not a float, so NaN, infinity, -0 and denormal patterns reach guest
// memory bit for bit.
void PutDescriptor(u32 d, u32 bits) { Put32(kDescriptors + 256 * d + 0x28, bits); }

// F_001C9710: v0 = the descriptor, v1 = the table, f0 = its word at +0x28.
void DescriptorFloat(lifted::Context& c) {
  const u32 table = Get32(game::kDescriptorTable);
  // a0 is the address of a link record, whose byte at +1 selects the descriptor. The id is read
  // again on each call, so a test can change a descriptor between two runs.
  const u32 d = table + 256 * Get8(static_cast<u32>(c.gpr[lifted::kA0]) + 1);
  c.gpr[lifted::kV0] = d;
  c.gpr[lifted::kV1] = table;
  c.fpr[0] = Get32(d + 0x28);
}

class Linked : public ::testing::Test {
 protected:
  Linked() {
    // Added without a body here; PartType adds the same address again with the real lookup behind
    // it.
    s_.Add(game::kItemValue);
    s_.Add(game::kObjectFloat, DescriptorFloat);
    Put32(game::kPartDataWord, kLinks);
    Put32(game::kDescriptorTable, kDescriptors);
    // Clears every field the tests below use, the last being the u16 at 0xA6. Type and kind bytes
    // thus start at 0, and fields a test does not set compare equal.
    Poison(kFitted, 0xC0, 0);
    Poison(kCandidate, 0xC0, 0);
  }
  // The call, its row, the loop heads it passed and the return addresses of the lookups.
  struct Run {
    std::vector<u8> row;
    RecordList<u32> heads;
    std::vector<u32> link_ras, descriptor_ras;
  };
  Run Compare(u32 routine, u64 a3 = 0, u32 fitted = kFitted) {
    const size_t l0 = s_.Calls(game::kItemValue).size(), d0 = s_.Calls(game::kObjectFloat).size();
    Poison(kRow - 1, 8, 0xCD);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {fitted, kCandidate, kRow, a3});
    // The recorder must be attached to the context before the routine starts, or the loop heads it
    // passes are not seen.
    LoopHeads heads(ctx);
    heads.Refill(0);
    CallGuest(ctx, routine);
    Run r{GetBytes(kRow - 1, 8), heads.Heads(), {}, {}};
    for (size_t i = l0; i < s_.Calls(game::kItemValue).size(); ++i)
      r.link_ras.push_back(s_.Calls(game::kItemValue)[i].Ra());
    for (size_t i = d0; i < s_.Calls(game::kObjectFloat).size(); ++i) {
      r.descriptor_ras.push_back(s_.Calls(game::kObjectFloat)[i].Ra());
    }
    return r;
  }
  // Puts the poisoned guards around six expected marks, so mark k is at index k + 1; row[6] in the
  // tests below is mark 5.
  static std::vector<u8> Framed(std::vector<u8> marks) {
    marks.insert(marks.begin(), 0xCD);
    marks.push_back(0xCD);
    return marks;
  }
  // Also names the two kind-selected routines, which are tested through the same fixture further
  // down. Being declared before s_, this member is built first and destroyed last.
  Rows rows_{kPartType, kTwinA, kTwinB, 0x001D3258, 0x001D36F0};
  StandIns s_;
};

// The real lookup F_0020DF48 behind the recording.
class PartType : public Linked {
 protected:
  PartType() {
    s_.Add(game::kItemValue, [](lifted::Context& c) { GameFunction(game::kItemValue)(c); });
    // Measured against record 1, record 2 is lower at +0x1a (100 to 50) and record 3 higher (100
    // to 150), while both are higher at +4 (7 to 9). This gives the tests below both directions
    // for the first field.
    PutLink(1, 7, 100, 1);
    PutLink(2, 9, 50, 2);
    PutLink(3, 9, 150, 3);
    PutDescriptor(1, Bits(1.5f));
    PutDescriptor(2, Bits(2.5f));
    PutDescriptor(3, Bits(1.0f));
  }
  // The part type is the byte at 0x88. It decides which fields a record is read through, so both
  // sides are set together.
  void Types(u8 fitted, u8 candidate) {
    Put8(kFitted + 0x88, fitted);
    Put8(kCandidate + 0x88, candidate);
  }
};

TEST_F(PartType, TwoTypeZeroPartsCompareTheirOwnFields) {
  Types(0, 0);
  // 0x72 rises from 3 to 4. The pair 0x82 and 0x84 adds up to 10 on both sides and so gives no
  // mark, and 0x8A falls by only one from the top of its range, 65535 to 65534.
  PutRecord(kFitted, {U16(0x72, 3), U16(0x82, 10), U16(0x8A, 65535), U16(0x8C, 1), U16(0x8E, 1)});
  PutRecord(kCandidate, {U16(0x72, 4), U16(0x82, 5), U16(0x84, 5), U16(0x8A, 65534), U16(0x8C, 3)});
  const Run r = Compare(kPartType);
  EXPECT_EQ(r.row, Framed({1, 0, 0, 0, 0xFF, 1}));
  // Type 0 needs no linked record: the comparison passes no budget check and makes no lookup.
  EXPECT_TRUE(r.heads.empty());
  EXPECT_TRUE(r.link_ras.empty());
}

TEST_F(PartType, TypePairsThatDoNotMatchLeaveMarksThreeToFiveAtZero) {
  struct Case {
    u8 fitted, candidate;
    std::vector<u32> heads;
  };
  const Case cases[] = {
      {0, 1, {0x1D2468, 0x1D25E0, 0x1D2744}},
      {0, 2, {0x1D2468, 0x1D25E0, 0x1D2744}},
      {3, 0, {}},
      {0, 3, {0x1D2468, 0x1D25E0, 0x1D2744}},
      {1, 3, {0x1D250C, 0x1D263C}},
      {2, 3, {}},
      {1, 0, {0x1D250C, 0x1D263C}},
      {2, 0, {}},
  };
  // Almost all of these fields are well apart, so comparing types that do not match would leave a
  // mark other than zero.
  PutRecord(kFitted, {U16(0x82, 10), U16(0x8A, 5), U16(0x8C, 5), U16(0x9C, 1), U16(0xA6, 9)});
  PutRecord(kCandidate, {U16(0x82, 1), U16(0x8A, 1), U16(0x8C, 1), U16(0x9C, 2), U16(0xA6, 1)});
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.fitted) << " against " << int(k.candidate));
    Types(k.fitted, k.candidate);
    const Run r = Compare(kPartType);
    EXPECT_EQ(r.row, Framed({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.heads, k.heads);
    EXPECT_TRUE(r.link_ras.empty());
    EXPECT_TRUE(r.descriptor_ras.empty());
  }
}

// The test for lower comes first and the test for higher fetches its values again, so the number
// of lookups shows the path. 100 against 50 is settled after two, while 100 against 150 and two
// equal values need four. Where one side is type 2, its value is the record's own field 0xA6, and
// only the type 1 side costs a lookup: one when lower, two otherwise.
TEST_F(PartType, TypeOneAndTwoValuesComeThroughTheLinkedRecords) {
  struct Case {
    const char* what;
    u8 fitted, candidate;
    u16 fitted_index, candidate_index, fitted_a6, candidate_a6;
    std::vector<u8> row;
    std::vector<u32> heads, link_ras;
  };
  // clang-format off
  const Case cases[] = {
      {"1-1 lower: two lookups", 1, 1, 1, 2, 0, 0, {0, 0, 0, 0xFF, 1, 0}, {}, {0x1D2488, 0x1D2494}},
      {"1-1 higher: four", 1, 1, 1, 3, 0, 0, {0, 0, 0, 1, 1, 0}, {0x1D24B0},
       {0x1D2488, 0x1D2494, 0x1D24A8, 0x1D24B8}},
      {"1-1 same record", 1, 1, 2, 2, 0, 0, {0, 0, 0, 0, 0, 0}, {0x1D24B0},
       {0x1D2488, 0x1D2494, 0x1D24A8, 0x1D24B8}},
      {"1-2 equal", 1, 2, 1, 0, 0, 100, {0, 0, 0, 0, 0, 0}, {0x1D263C}, {0x1D24DC, 0x1D24F4}},
      {"1-2 lower", 1, 2, 1, 0, 0, 99, {0, 0, 0, 0xFF, 0, 0}, {0x1D263C}, {0x1D24DC}},
      {"2-1 lower", 2, 1, 0, 2, 60, 0, {0, 0, 0, 0xFF, 0, 0}, {}, {0x1D2534}},
      {"2-1 higher", 2, 1, 0, 3, 60, 0, {0, 0, 0, 1, 0, 0}, {}, {0x1D2534, 0x1D24B8}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Types(k.fitted, k.candidate);
    PutRecord(kFitted, {U16(0x9C, k.fitted_index), U16(0xA6, k.fitted_a6)});
    PutRecord(kCandidate, {U16(0x9C, k.candidate_index), U16(0xA6, k.candidate_a6)});
    const Run r = Compare(kPartType);
    EXPECT_EQ(r.row, Framed(k.row));
    EXPECT_EQ(r.heads, k.heads);
    EXPECT_EQ(r.link_ras, k.link_ras);
    EXPECT_TRUE(r.descriptor_ras.empty());
  }
  // The lookups' a0: the index fields.
  EXPECT_EQ(s_.Calls(game::kItemValue)[0].Arg(0), 1u);
  EXPECT_EQ(s_.Calls(game::kItemValue)[1].Arg(0), 2u);
}

TEST_F(PartType, TwoTypeTwoPartsCompareTheirDescriptorFloats) {
  constexpr u32 kFourCalls[] = {0x1D2668, 0x1D2680, 0x1D26B0, 0x1D26C8};
  // The calls come in pairs, fitted then candidate: one pair for the lower test and one for the
  // higher test. A lower candidate ends after the first pair.
  const std::vector<u32> four(std::begin(kFourCalls), std::end(kFourCalls)), two(four.begin(), four.begin() + 2);
  // The two sides are not treated alike. The fitted value is changed before the compare, NaN to +0
  // and infinities to the largest finite value, but the candidate's is not. Equal infinities
  // therefore still give a mark: 1 for +inf, 0xFF for -inf.
  struct Case {
    const char* what;
    u32 fitted_bits, candidate_bits;
    u8 mark;
    std::vector<u32> ras;
  };
  const Case cases[] = {
      {"higher", Bits(1.5f), Bits(2.5f), 1, four},
      {"lower", Bits(2.5f), Bits(1.5f), 0xFF, two},
      {"equal", Bits(1.5f), Bits(1.5f), 0, four},
      {"+0 and -0", 0x00000000, 0x80000000, 0, four},
      {"a denormal and 0", 0x00000001, 0x00000000, 0, four},
      {"a fitted NaN counts as +0", 0x7FC00000, Bits(1.0f), 1, four},
      {"a candidate NaN is never less or greater", Bits(1.0f), 0x7FC00000, 0, four},
      {"a fitted +inf clamps below the candidate's", 0x7F800000, 0x7F800000, 1, four},
      {"a fitted -inf clamps above the candidate's", 0xFF800000, 0xFF800000, 0xFF, two},
  };
  Types(2, 2);
  // 0xA6 rises from 3 to 8, which is the 1 at mark 3 in every row below. Index fields 4 and 5 lead
  // to descriptors 6 and 7, whose floats alone change from case to case.
  PutRecord(kFitted, {U16(0x9C, 4), U16(0xA6, 3)});
  PutRecord(kCandidate, {U16(0x9C, 5), U16(0xA6, 8)});
  PutLink(4, 0, 0, 6);
  PutLink(5, 0, 0, 7);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutDescriptor(6, k.fitted_bits);
    PutDescriptor(7, k.candidate_bits);
    const size_t first = s_.Calls(game::kObjectFloat).size();
    const Run r = Compare(kPartType);
    EXPECT_EQ(r.row, Framed({0, 0, 0, 1, k.mark, 0}));
    EXPECT_EQ(r.descriptor_ras, k.ras);
    EXPECT_TRUE(r.heads.empty());
    for (size_t i = 0; i < k.ras.size(); ++i) {
      // Even calls must pass the fitted side's link record and odd calls the candidate's, which
      // also proves the order within each pair.
      EXPECT_EQ(s_.Calls(game::kObjectFloat)[first + i].Arg(0), LinkAt(i % 2 == 0 ? 4 : 5));
    }
  }
}

TEST_F(PartType, TheEmptySlotRowReadsOnlyTheCandidatesType) {
  for (u8 t : {0, 1, 2, 3}) {
    // Only the candidate's type is set, and the fitted address passed is 0. A candidate of type 1
    // turns the last mark of the row from 1 to 0.
    Put8(kCandidate + 0x88, t);
    for (u64 a3 : {u64{1}, u64{0x101}}) {
      const Run r = Compare(kPartType, a3, 0);
      EXPECT_EQ(r.row, Framed({1, 1, 1, 1, 1, static_cast<u8>(t == 1 ? 0 : 1)})) << int(t);
      EXPECT_EQ(r.heads, std::vector<u32>(6, 0x1D2328));
    }
  }
  // A zero low byte compares.
  Types(0, 0);
  Put16(kCandidate + 0x72, 1);
  EXPECT_EQ(Compare(kPartType, 0x100).row, Framed({1, 0, 0, 0, 0, 0}));
}

// ---- the twins ----

TEST_F(Linked, TheTwinsCompareLinkedFieldsAndDescriptorFloatsWithTheirOwnAddresses) {
  struct Twin {
    u32 routine, head;
    std::vector<u32> ras;
  };
  const Twin twins[] = {{kTwinA, 0x1D3058, {0x1D31C4, 0x1D31DC, 0x1D3208, 0x1D3220}},
                        {kTwinB, 0x1D3AC0, {0x1D3C2C, 0x1D3C44, 0x1D3C70, 0x1D3C88}}};
  PutLink(10, 300, 20, 1);
  PutLink(11, 200, 40, 2);
  // Field 0x84 is the index of the link record. Link 10 against 11 gives 20 to 40 at mark 2, which
  // is 1, and 300 to 200 at mark 3, which is 0xFF. Field 0x74 rises from 5 to 6 for mark 1.
  PutRecord(kFitted, {U16(0x72, 5), U16(0x74, 5), U16(0x84, 10)});
  PutRecord(kCandidate, {U16(0x72, 5), U16(0x74, 6), U16(0x84, 11)});
  for (const Twin& w : twins) {
    SCOPED_TRACE(::testing::Message() << std::hex << w.routine);
    // Set inside the loop because the steps below change both descriptors, and the second twin
    // must start from 3.0 against 2.0 again.
    PutDescriptor(1, Bits(3.0f));
    PutDescriptor(2, Bits(2.0f));
    Run r = Compare(w.routine);
    EXPECT_EQ(r.row, Framed({0, 1, 1, 0xFF, 0, 0xFF}));
    EXPECT_EQ(r.descriptor_ras, std::vector<u32>(w.ras.begin(), w.ras.begin() + 2));
    EXPECT_TRUE(r.heads.empty());
    // With both floats at 3.0 the lower test fails, so the higher test fetches them again and all
    // four return addresses appear.
    PutDescriptor(2, Bits(3.0f));
    r = Compare(w.routine);
    EXPECT_EQ(r.row, Framed({0, 1, 1, 0xFF, 0, 0}));
    EXPECT_EQ(r.descriptor_ras, w.ras);
    PutDescriptor(1, 0x7FC00000);  // the fitted NaN becomes +0
    r = Compare(w.routine);
    EXPECT_EQ(r.row[6], 1);
    // The same index: all linked marks equal.
    Put16(kCandidate + 0x84, 10);
    // Both sides now reach descriptor 1, which still holds the NaN. The fitted one counts as 0,
    // and the candidate's is neither less nor greater, so mark 5 is 0.
    EXPECT_EQ(Compare(w.routine).row, Framed({0, 1, 0, 0, 0, 0}));
    // Restores the index for the next twin, which expects links 10 and 11.
    Put16(kCandidate + 0x84, 11);
    // The empty slot: no record read.
    r = Compare(w.routine, 0xFF, 0);
    EXPECT_EQ(r.row, Framed({1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(r.heads, std::vector<u32>(6, w.head));
    EXPECT_TRUE(r.descriptor_ras.empty());
  }
  const auto& calls = s_.Calls(game::kObjectFloat);
  // Calls 0 and 1 belong to the first run of the first twin and show that the link records, not
  // the parts, are passed on.
  EXPECT_EQ(calls[0].Arg(0), LinkAt(10));
  EXPECT_EQ(calls[1].Arg(0), LinkAt(11));
}

// ---- the kind-selected routines ----

constexpr u32 kGroups = 0x001D3258, kKinds = 0x001D36F0;

class KindSelected : public Linked {
 protected:
  KindSelected() {
    // From link 20 to link 21 the u16 at +4 falls, the one at +0x1a rises and the descriptor float
    // falls from 3.0 to 2.0, so the three linked values do not all give the same mark.
    PutLink(20, 300, 20, 1);
    PutLink(21, 200, 40, 2);
    PutDescriptor(1, Bits(3.0f));
    PutDescriptor(2, Bits(2.0f));
  }
};

// The kind byte at 0x80 forms the groups 0-1, 2 and 3-4, and marks 2 to 5 are compared only when
// both sides are in the same group. Other pairs keep just marks 0 and 1.
TEST_F(KindSelected, F3258ComparesByKindGroup) {
  struct Case {
    const char* what;
    u8 fitted, candidate;
    std::vector<u8> row;
    std::vector<u32> heads, ras;
  };
  const Case cases[] = {
      {"group 0-1", 1, 0, {0, 1, 0xFF, 1, 0, 0}, {}, {}},
      {"group 2", 2, 2, {0, 1, 1, 0xFF, 0, 0xFF}, {}, {0x1D34F4, 0x1D350C}},
      {"group 3-4, mark 5 after a lower mark 4", 4, 3, {0, 1, 0xFF, 0, 0xFF, 1}, {}, {0x1D35F8, 0x1D3610}},
      {"0 against 2", 0, 2, {0, 1, 0, 0, 0, 0}, {0x1D340C}, {}},
      {"1 against 5", 1, 5, {0, 1, 0, 0, 0, 0}, {0x1D340C}, {}},
      {"2 against 3", 2, 3, {0, 1, 0, 0, 0, 0}, {0x1D3560}, {}},
      {"3 against 2", 3, 2, {0, 1, 0, 0, 0, 0}, {}, {}},
      {"5 against 5", 5, 5, {0, 1, 0, 0, 0, 0}, {}, {}},
  };
  // In group 0-1, 0x82 gives mark 2 (9 to 8, 0xFF) and 0x84 gives mark 3 (1 to 2, 1). Group 2
  // takes both through the link index at 0x88 and puts the descriptor float at mark 5. Group 3-4
  // puts that float at mark 4 and 0x8A at mark 5.
  PutRecord(kFitted, {U16(0x74, 1), U16(0x82, 9), U16(0x84, 1), U16(0x88, 20), U8(0x8A, 1)});
  PutRecord(kCandidate, {U16(0x74, 2), U16(0x82, 8), U16(0x84, 2), U16(0x88, 21), U8(0x8A, 2)});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Put8(kFitted + 0x80, k.fitted);
    Put8(kCandidate + 0x80, k.candidate);
    const Run r = Compare(kGroups);
    EXPECT_EQ(r.row, Framed(k.row));
    EXPECT_EQ(r.heads, k.heads);
    EXPECT_EQ(r.descriptor_ras, k.ras);
  }
  // Equal descriptor values take four calls.
  PutDescriptor(2, Bits(3.0f));
  Put8(kFitted + 0x80, 2);
  Put8(kCandidate + 0x80, 2);
  const Run r = Compare(kGroups);
  EXPECT_EQ(r.row, Framed({0, 1, 1, 0xFF, 0, 0}));
  EXPECT_EQ(r.descriptor_ras, (std::vector<u32>{0x1D34F4, 0x1D350C, 0x1D3530, 0x1D3548}));
  // Kind 3 makes the same four lookups from places of its own. Only the addresses are checked, as
  // the rows for this group are covered above.
  Put8(kFitted + 0x80, 3);
  Put8(kCandidate + 0x80, 3);
  EXPECT_EQ(Compare(kGroups).descriptor_ras, (std::vector<u32>{0x1D35F8, 0x1D3610, 0x1D3640, 0x1D3658}));
}

TEST_F(KindSelected, F36F0ComparesKindZeroThroughLinksAndKindOneByFlagsAndFloat) {
  // The flag byte at 0x9C becomes a number: 0x00 and 0x01 give 20, 0x02 and 0x04 give 110, 0x06
  // gives 200, which fits 20 plus 90 for each of bits 1 and 2. For kind 1 that number gives mark 2
  // and the float at 0x90 gives mark 3.
  struct Case {
    const char* what;
    u8 fitted_kind, candidate_kind, fitted_flags, candidate_flags;
    float fitted_float, candidate_float;
    std::vector<u8> row;
    std::vector<u32> heads, ras;
  };
  const Case cases[] = {
      {"kind 0", 0, 0, 0, 0, 0, 0, {0, 1, 1, 0xFF, 0, 0xFF}, {}, {0x1D38F4, 0x1D390C}},
      {"0x02 and 0x04 are both 110", 1, 1, 0x02, 0x04, 1.0f, 2.0f, {0, 1, 0, 1, 0, 0}, {}, {}},
      {"200 against 110", 1, 1, 0x06, 0x02, 2.0f, 1.0f, {0, 1, 0xFF, 0xFF, 0, 0}, {}, {}},
      {"0x00 and 0x01 are both 20, +0 and -0", 1, 1, 0x00, 0x01, 0.0f, -0.0f, {0, 1, 0, 0, 0, 0}, {}, {}},
      {"a denormal counts as zero", 1, 1, 0, 0, 1e-40f, 0.0f, {0, 1, 0, 0, 0, 0}, {}, {}},
      {"0 against 1", 0, 1, 0, 0, 0, 0, {0, 1, 0, 0, 0, 0}, {0x1D3974}, {}},
      {"1 against 0", 1, 0, 0, 0, 0, 0, {0, 1, 0, 0, 0, 0}, {}, {}},
      {"2 against 2", 2, 2, 0, 0, 0, 0, {0, 1, 0, 0, 0, 0}, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The link indices 20 and 21 are written for every kind, so following them for any kind other
    // than 0 would show in the recorded lookups.
    PutRecord(kFitted, {U16(0x74, 1), U8(0x81, k.fitted_kind), U16(0x84, 20), F32(0x90, k.fitted_float),
                        U8(0x9C, k.fitted_flags)});
    PutRecord(kCandidate, {U16(0x74, 2), U8(0x81, k.candidate_kind), U16(0x84, 21), F32(0x90, k.candidate_float),
                           U8(0x9C, k.candidate_flags)});
    const Run r = Compare(kKinds);
    EXPECT_EQ(r.row, Framed(k.row));
    EXPECT_EQ(r.heads, k.heads);
    EXPECT_EQ(r.descriptor_ras, k.ras);
  }
  // PutRecord writes only the fields it is given. The values 1 and 2 at 0x74 remain from the last
  // case and give mark 1, and the fitted index is still 20, so both sides share one link and all
  // four lookups run.
  PutRecord(kFitted, {U8(0x81, 0)});
  PutRecord(kCandidate, {U8(0x81, 0), U16(0x84, 20)});
  const Run r = Compare(kKinds);
  EXPECT_EQ(r.row, Framed({0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(r.descriptor_ras, (std::vector<u32>{0x1D38F4, 0x1D390C, 0x1D3938, 0x1D3950}));
}

TEST_F(KindSelected, EmptySlotRowsFollowTheCandidatesKind) {
  struct Case {
    u32 routine;
    u32 kind_offset;
    u8 kind;
    std::vector<u8> row;
  };
  // For the first routine every kind above 2 tried here, even 200, shares one row; for the second,
  // kind 5 gets marks that 2 and 4 do not.
  const Case cases[] = {
      {kGroups, 0x80, 0, {1, 1, 1, 1, 0, 0}},   {kGroups, 0x80, 1, {1, 1, 1, 1, 0, 0}},
      {kGroups, 0x80, 2, {1, 1, 1, 1, 0, 1}},   {kGroups, 0x80, 3, {1, 1, 1, 0, 1, 1}},
      {kGroups, 0x80, 200, {1, 1, 1, 0, 1, 1}}, {kKinds, 0x81, 0, {1, 1, 1, 1, 0, 1}},
      {kKinds, 0x81, 1, {1, 1, 1, 1, 0, 0}},    {kKinds, 0x81, 2, {1, 1, 0, 0, 0, 0}},
      {kKinds, 0x81, 4, {1, 1, 0, 0, 0, 0}},    {kKinds, 0x81, 5, {1, 1, 1, 1, 1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " kind " << std::dec << int(k.kind));
    Put8(kCandidate + k.kind_offset, k.kind);
    const Run r = Compare(k.routine, 1, 0);
    EXPECT_EQ(r.row, Framed(k.row));
    // The first routine passes its loop head three times for a row of six marks, the second once
    // for each mark.
    EXPECT_EQ(r.heads, k.routine == kGroups ? std::vector<u32>(3, 0x1D3290) : std::vector<u32>(6, 0x1D3728));
  }
  Put8(kCandidate + 0x80, 2);
  EXPECT_EQ(Compare(kGroups, 0x100).row[1], 0) << "a zero low byte compares";
}

// ---- the two-part averaged comparison ----

constexpr u32 kTwoPart = 0x001D3FF0;
constexpr u32 kSecond = 0x01C83000;

class TwoPart : public Linked {
 protected:
  TwoPart() {
    // The base fixture clears only the first fitted record and the candidate, so the second fitted
    // record is cleared here.
    Poison(kSecond, 0xC0, 0);
    // Links 30 and 31 serve the two fitted parts and link 32 the candidate. Its 20 at +0x1a and
    // its 1.5 are exactly the averages of the other two, while its 140 at +4 is below their 150.
    PutLink(30, 100, 10, 1);
    PutLink(31, 200, 30, 2);
    PutLink(32, 140, 20, 3);
    PutDescriptor(1, Bits(1.0f));
    PutDescriptor(2, Bits(2.0f));
    PutDescriptor(3, Bits(1.5f));
  }
  // a0, a1 = the fitted side, a2 = the candidate, a3 = the row, t0 = the flag.
  Run Two(u32 first, u32 second, u64 flag = 0) {
    const size_t d0 = s_.Calls(game::kObjectFloat).size();
    Poison(kRow - 1, 8, 0xCD);
    lifted::Context ctx = NewGuestContext();
    // This routine takes two fitted records, which moves the row to a3 and the flag to t0, so
    // Compare's argument order does not fit. An address of 0 means that part is absent.
    SetArgs(ctx, {first, second, kCandidate, kRow, flag});
    LoopHeads heads(ctx);
    heads.Refill(0);
    CallGuest(ctx, kTwoPart);
    Run r{GetBytes(kRow - 1, 8), heads.Heads(), {}, {}};
    for (size_t i = d0; i < s_.Calls(game::kObjectFloat).size(); ++i) {
      r.descriptor_ras.push_back(s_.Calls(game::kObjectFloat)[i].Ra());
      // In runs made here link_ras holds the a0 of each descriptor lookup and not a return
      // address.
      r.link_ras.push_back(static_cast<u32>(s_.Calls(game::kObjectFloat)[i].Arg(0)));  // the records passed
    }
    return r;
  }
  Rows two_rows_{kTwoPart};
};

TEST_F(TwoPart, MarksZeroAndOneAverageThePresentRecords) {
  struct Case {
    u32 first, second;
    u16 candidate;
    u8 mark;
  };
  // Kind 9 takes neither the linked nor the flag path, so marks 2 to 5 stay 0 and only the
  // averaging of 0x72 is seen.
  PutRecord(kFitted, {U16(0x72, 3), U8(0x81, 9)});
  PutRecord(kSecond, {U16(0x72, 4), U8(0x81, 9)});
  // clang-format off
  const Case cases[] = {
      {kFitted, kSecond, 3, 0}, {kFitted, kSecond, 4, 1}, {kFitted, kSecond, 2, 0xFF},  // F = 7 / 2 = 3
      {kFitted, 0, 3, 0},       {0, kSecond, 3, 0xFF},    {0, kSecond, 4, 0},           // one: not halved
      {0, 0, 0, 0},             {0, 0, 1, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    // The average is cut to a whole number: (3 + 4) / 2 = 3, so a candidate of 3 is equal and 4 is
    // higher. With no fitted part the fitted value is 0, and a candidate of 1 is higher.
    Put16(kCandidate + 0x72, k.candidate);
    Put8(kCandidate + 0x81, 9);
    const Run r = Two(k.first, k.second);
    EXPECT_EQ(r.row, Framed({k.mark, 0, 0, 0, 0, 0})) << std::hex << k.first << " " << k.second << " " << k.candidate;
    EXPECT_TRUE(r.descriptor_ras.empty());
  }
}

TEST_F(TwoPart, KindZeroAveragesTheLinkedFieldsAndTheDescriptorFloats) {
  PutRecord(kFitted, {U8(0x81, 0), U16(0x84, 30)});
  PutRecord(kSecond, {U8(0x81, 0), U16(0x84, 31)});
  PutRecord(kCandidate, {U8(0x81, 0), U16(0x84, 32)});
  // F: (10 + 30) / 2 = 20 at mark 2, (100 + 200) / 2 = 150 at mark 3, (1.0 + 2.0) x 0.5 = 1.5.
  Run r = Two(kFitted, kSecond);
  // The candidate has 20, 140 and 1.5: equal at mark 2, below 150 at mark 3 and equal at mark 5.
  EXPECT_EQ(r.row, Framed({0, 0, 0, 0xFF, 0, 0}));
  EXPECT_EQ(r.descriptor_ras, (std::vector<u32>{0x1D4394, 0x1D43BC, 0x1D4404, 0x1D4430}));
  // The fitted average is formed once from links 30 and 31 and then kept. Only the candidate's
  // float is fetched again for the higher test, so its record is passed twice.
  EXPECT_EQ(r.link_ras, (std::vector<u32>{LinkAt(30), LinkAt(31), LinkAt(32), LinkAt(32)}));
  EXPECT_EQ(r.heads, (std::vector<u32>{0x1D41C4}));
  PutDescriptor(3, Bits(1.25f));
  r = Two(kFitted, kSecond);
  EXPECT_EQ(r.row[6], 0xFF);
  // 1.25 is below 1.5, so the lower test decides and the fourth lookup is not made.
  EXPECT_EQ(r.descriptor_ras, (std::vector<u32>{0x1D4394, 0x1D43BC, 0x1D4404}));
  // The first record of kind 1: the second's values alone, not halved; calls 2, 3 and 4.
  Put8(kFitted + 0x81, 1);
  PutDescriptor(3, Bits(2.5f));
  r = Two(kFitted, kSecond);
  // Link 31 alone gives 30, 200 and 2.0. Against the candidate's 20, 140 and 2.5 that is 0xFF,
  // 0xFF and 1.
  EXPECT_EQ(r.row, Framed({0, 0, 0xFF, 0xFF, 0, 1}));
  EXPECT_EQ(r.descriptor_ras, (std::vector<u32>{0x1D43BC, 0x1D4404, 0x1D4430}));
  EXPECT_EQ(r.heads, (std::vector<u32>{0x1D41AC}));
  // A fitted NaN contributes zero through the add.
  PutDescriptor(2, 0x7FC00000);
  PutDescriptor(3, Bits(1.0f));
  EXPECT_EQ(Two(0, kSecond).row[6], 1);
  // -0 against the fitted zero is equal, so the sign of a zero gives no mark.
  PutDescriptor(3, 0x80000000);
  EXPECT_EQ(Two(0, kSecond).row[6], 0);
}

TEST_F(TwoPart, KindOneAveragesFlagValuesAndFloats) {
  PutRecord(kFitted, {U8(0x81, 1), F32(0x90, 1.0f), U8(0x9C, 0x00)});
  PutRecord(kSecond, {U8(0x81, 1), F32(0x90, 2.0f), U8(0x9C, 0x02)});
  PutRecord(kCandidate, {U8(0x81, 1), F32(0x90, 1.5f), U8(0x9C, 0x06)});
  // 200 against (20 + 110) / 2 = 65; 1.5 against 1.5.
  Run r = Two(kFitted, kSecond);
  EXPECT_EQ(r.row, Framed({0, 0, 1, 0, 0, 0}));
  EXPECT_TRUE(r.descriptor_ras.empty());
  EXPECT_EQ(r.heads, (std::vector<u32>{0x1D41AC, 0x1D4450, 0x1D4480}));
  PutF32(kCandidate + 0x90, 1.25f);
  // Mark 3, at index 4: the average (1.0 + 2.0) / 2 = 1.5 is above the candidate's 1.25.
  EXPECT_EQ(Two(kFitted, kSecond).row[4], 0xFF);
  // Only the second present and of kind 1: its own values; the kind-0 test ends at a1 = 0 for
  // (first, 0), without the check.
  EXPECT_EQ(Two(0, kSecond).row, Framed({0, 0, 1, 0xFF, 0, 0}));
  r = Two(kFitted, 0);
  // The first part alone counts as 20 and 1.0, so the candidate's 200 and 1.25 are both higher.
  EXPECT_EQ(r.row, Framed({0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(r.heads, (std::vector<u32>{0x1D41AC, 0x1D4480}));
}

TEST_F(TwoPart, OtherKindsCompareNothingPastMarkOne) {
  for (u8 kind : {2, 3, 4, 5, 200}) {
    // The link indices differ, so following them would give marks and lookups. Mark 1 is still
    // compared: (1 + 1) / 2 = 1 against 2.
    PutRecord(kFitted, {U8(0x81, kind), U16(0x84, 30), U16(0x74, 1)});
    PutRecord(kSecond, {U8(0x81, kind), U16(0x84, 31), U16(0x74, 1)});
    PutRecord(kCandidate, {U8(0x81, kind), U16(0x84, 32), U16(0x74, 2)});
    const Run r = Two(kFitted, kSecond);
    EXPECT_EQ(r.row, Framed({0, 1, 0, 0, 0, 0})) << int(kind);
    EXPECT_TRUE(r.descriptor_ras.empty());
    EXPECT_EQ(r.heads, (std::vector<u32>{0x1D41AC, 0x1D4450, 0x1D4464}));
  }
}

TEST_F(TwoPart, TheFixedRowFollowsTheCandidatesKindAndReadsNoFittedRecord) {
  struct Case {
    u8 kind;
    std::vector<u8> row;
  };
  const Case cases[] = {{0, {1, 1, 1, 1, 0, 1}}, {1, {1, 1, 1, 1, 0, 0}}, {2, {1, 1, 0, 0, 0, 0}},
                        {4, {1, 1, 0, 0, 0, 0}}, {5, {1, 1, 1, 1, 1, 1}}, {255, {1, 1, 1, 1, 1, 1}}};
  for (const Case& k : cases) {
    Put8(kCandidate + 0x81, k.kind);
    // Each flag has a nonzero low byte; 0x180 leaves 0x80 there, so the top bit of the byte alone
    // is enough.
    for (u64 flag : {u64{0x01}, u64{0xFF}, u64{0x180}}) {
      // Neither fitted address points at a record the test has laid out; the row depends on the
      // candidate's kind alone.
      const Run r = Two(0x10000000, 0x7FFFFFF0, flag);
      EXPECT_EQ(r.row, Framed(k.row)) << int(k.kind) << " flag " << flag;
      EXPECT_EQ(r.heads, std::vector<u32>(6, 0x1D4058));
    }
  }
  // The loop ends with kind 255, so the kind goes back to 0. With both fitted parts absent, zeros
  // meet the cleared candidate and every mark is equal.
  Put8(kCandidate + 0x81, 0);
  EXPECT_EQ(Two(0, 0, 0x100).row, Framed({0, 0, 0, 0, 0, 0})) << "a zero low byte compares";
}

}  // namespace
