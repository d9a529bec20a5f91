// Tests of the part pose matrices F_002431D8 (generated/guest/lifted_016/00242b00.cpp): the early
// exit, the record-matrix path, the dispatch through a fixture case table at 0x436a90, the three
// slot-2 cases, the gates, the four members of the slot-10/11 family with their record copies and
// rotations, the exit's work-slot copy, entries inside the routine and the budget sweep. The
// products are checked against an independent model of the VU0 chain (00242b00_pose_model.py);
// F_0028A570 runs for real, the marker matrix, the tree walkers and the X rotation are recording
// stand-ins.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRecordBytes = 0xB00, kOut = 0x01400000;
constexpr u32 kPartData = 0x01100000, kAngles = 0x004400B0;
// The routine's frame is 1840 bytes: the marker buffer at +0 with the offset matrix at +16,
// fifteen 64-byte work slots from +96, the 160-byte record copy at +1056, the 208-byte copy at
// +1216, four scratch matrices from +1424 and the saved registers from +1680 to the end.
constexpr u32 kFrame = kTestSp - 1840;
constexpr u32 kTenRecord = 0x01200000, kElevenRecord = 0x01201000, kThreeRecord = 0x01202000;
constexpr u32 kWalkNodes = 3;

using Matrix = std::array<u32, 16>;

// The same seed gives the same matrix on every call, so a test builds its expected matrix again
// from the seed and need not keep it.
Matrix Random(u32 seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-4.0f, 4.0f);
  Matrix m{};
  for (u32& w : m) w = Bits(d(rng));
  return m;
}
void PutMatrix(u32 a, const Matrix& m) {
  for (u32 k = 0; k < 16; ++k) Put32(a + 4 * k, m[k]);
}
Matrix GetMatrix(u32 a) {
  Matrix m{};
  for (u32 k = 0; k < 16; ++k) m[k] = Get32(a + 4 * k);
  return m;
}
Matrix FromBytes(const std::vector<u8>& b) {
  Matrix m{};
  const std::vector<u32> w = WordsOf(b);
  // A window shorter than 64 bytes leaves the remaining words 0, so the comparison fails and
  // nothing is read past the end.
  for (size_t k = 0; k < 16 && k < w.size(); ++k) m[k] = w[k];
  return m;
}
std::string Hex(const Matrix& m) {
  std::string s;
  char t[16];
  for (u32 w : m) {
    std::snprintf(t, sizeof t, "%08x ", w);
    s += t;
  }
  return s;
}
// A x B from the model.
Matrix Model(const Matrix& a, const Matrix& b) {
  // Hex ends every word with a space, so the two texts join into one line of 32 words without a
  // separator.
  const auto rows = ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00242b00_pose_model.py",
                              std::vector<std::string>{Hex(a) + Hex(b)});
  Matrix m{};
  EXPECT_EQ(rows.size(), 1u);
  // If the model gives no usable row the result stays all zero, and the caller's comparison fails
  // as well.
  if (rows.size() == 1 && rows[0].size() == 16)
    for (size_t k = 0; k < 16; ++k) m[k] = rows[0][k];
  return m;
}

// The seeds of the different sources do not meet: elements use 100 to 124, nodes 500 onwards, the
// offset 7, the rotation 900 and preset work slots 300 to 314. A match therefore tells which
// matrix was used.
Matrix Element(u32 e) { return Random(100 + e); }
// The offset matrix the marker stand-in leaves at a0 + 16: w of row 3 is 7.0, which the routine
// replaces by 1.0.
Matrix OffsetLeft() {
  Matrix o = Random(7);
  o[15] = Bits(7.0f);
  return o;
}
Matrix OffsetUsed() {
  Matrix o = OffsetLeft();
  o[15] = Bits(1.0f);
  return o;
}
Matrix Node(u32 k) { return Random(500 + k); }
Matrix Rotation() { return Random(900); }
// Each part and pass has its own root word, for example 0x01300C10 for part 12, pass 1, so a
// walker's first argument shows which slot and which pass it was read from.
u32 RootWord(u32 part, u32 pass) { return 0x01300000 + 0x100 * part + 0x10 * pass; }

// The record (part codes 100 j + j, words +8 = 0x5000 + j, roots, data records, elements 0 ... 24)
// and the guest tables: every source word 0, the case table as given.
void Lay(const std::array<u32, 5>& cases) {
  // Poisoning comes first, so a field that is not laid below reads as the poison pattern and not
  // as a plausible zero. The slots are 64 bytes apart, with the marker word at +8, the roots of
  // pass 0 and 1 at +16 and +20 and the part code at +48.
  Poison(game::kSlotRecords, kRecordBytes);
  for (u32 j = 0; j < 15; ++j) {
    const u32 s = game::kSlotRecords + 64 * j;
    Put32(s + 8, 0x5000 + j);
    Put32(s + 16, RootWord(j, 0));
    Put32(s + 20, RootWord(j, 1));
    Put16(s + 48, static_cast<u16>(101 * j));
    Put32(game::kSourceTable + 4 * j, 0);
  }
  // The data record's address is at +32 of a slot: 160 is slot 2, and 224, 672 and 736 below are
  // slots 3, 10 and 11.
  Put32(game::kSlotRecords + 160, 0x01500000);  // slot 2's data record
  Put32(game::kSlotRecords + 224, kThreeRecord);
  Put32(game::kSlotRecords + 672, kTenRecord);
  Put32(game::kSlotRecords + 736, kElevenRecord);
  for (u32 e = 0; e < 25; ++e) PutMatrix(game::kSlotRecords + 1408 + 64 * e, Element(e));
  for (u32 k = 0; k < 5; ++k) Put32(game::kCaseTable436A90 + 4 * k, cases[k]);
  Poison(kOut, 64);
  // The cases that walk a tree set the counter to 0 first. Starting from 77 separates such a reset
  // from a path that leaves the counter alone.
  Put32(game::kWalkCounter, 77);
  // Eight different angles, 0.25 to 1.125 in steps of 0.125, so the value passed to the rotation
  // tells which word was loaded.
  for (u32 k = 0; k < 8; ++k) PutF32(kAngles + 4 * k, 0.25f + 0.125f * static_cast<float>(k));
}
// The word at index i is the jump target of part 9 + i, so part 10 goes to kPGateTen and part 13
// to kPSlotTwoE.
constexpr std::array<u32, 5> kStraight = {game::kPSlotTwoA, game::kPGateTen, game::kPGateEleven, game::kPSlotTwoD,
                                          game::kPSlotTwoE};

// The 160-byte and 208-byte records of the family at src (kind via the part-data entry).
void LayFamily(u32 ten, u32 three, u32 eleven, i8 kind, u8 veto, u8 b136) {
  Put32(game::kSlotRecords + 672, ten);
  Put32(game::kSlotRecords + 224, three);
  Put32(game::kSlotRecords + 736, eleven);
  // The steps 3, 5 and 7 are odd and the records shorter than 256 bytes, so no byte value repeats
  // within a pattern and a shifted or swapped copy is noticed. The fields that steer the routine
  // are written afterwards, over the pattern.
  for (u32 k = 0; k < 160; ++k) {
    Put8(ten + k, static_cast<u8>(0x40 + 3 * k));
    Put8(eleven + k, static_cast<u8>(0x41 + 5 * k));
  }
  for (u32 k = 0; k < 208; ++k) Put8(three + k, static_cast<u8>(0x90 + 7 * k));
  for (u32 rec : {ten, eleven}) {
    // This halfword picks the part-data entry. Entries are 128 bytes long and the kind is the
    // signed byte at +3, so index 5 reads kPartData + 643.
    Put16(rec + 132, 5);
    Put8(rec + 128, veto);
  }
  Put8(three + 136, b136);
  Put32(game::kPartDataWord, kPartData);
  // The other entries stay poisoned, so a wrong index reads 0xCD, which is -51 as a signed byte
  // and none of the kinds the tests use.
  Poison(kPartData, 128 * 8);
  Put8(kPartData + 128 * 5 + 3, static_cast<u8>(kind));
}

// The stand-ins: the marker matrix writes OffsetLeft at a0 + 16, each walker puts the parent
// matrix into work slot (counter) and Node(1), Node(2) after it, the rotation writes Rotation().
struct Callees {
  StandIns s;
  explicit Callees(bool rotation = true) {
    s.Add(game::kMarkerMatrix, [](Context& c) { PutMatrix(static_cast<u32>(c.gpr[lifted::kA0]) + 16, OffsetLeft()); });
    for (u32 w : {game::kTreeWalk, game::kWalkWithRecord}) {
      s.Add(w, [](Context& c) {
        const u32 n = Get32(game::kWalkCounter), a3 = static_cast<u32>(c.gpr[lifted::kA3]);
        // The routine passes the same address in a2 and a3 and a counter of 0, so this copies work
        // slot 0 onto itself; the nodes then go to slots 1 and 2 and the counter ends at 3.
        PutMatrix(a3 + 64 * n, GetMatrix(static_cast<u32>(c.gpr[lifted::kA2])));
        for (u32 k = 1; k < kWalkNodes; ++k) PutMatrix(a3 + 64 * (n + k), Node(k));
        Put32(game::kWalkCounter, n + kWalkNodes);
      });
      s.Capture(w, {StandIns::AtRegister(lifted::kA2, 64), StandIns::At(game::kWalkCounter, 4)});
    }
    if (!rotation) return;
    s.Add(game::kRotateX, [](Context& c) { PutMatrix(static_cast<u32>(c.gpr[lifted::kA0]), Rotation()); });
  }
};

struct Posed {
  GuestResult result;
  Context after{};
  Matrix out{};
  RecordList<u32> heads;
};
// Runs the routine once on the laid record. The fixture must be laid beforehand, since nothing is
// reset here and the output, the counter and the frame keep what the run leaves.
Posed Pose(u32 part, u32 pass, u32 node, u32 out = kOut) {
  Posed p;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kSlotRecords, part, pass, node, out});
  {
    LoopHeads heads(ctx);
    p.result = CallGuest(ctx, game::kPEntry);
    p.heads = heads.Heads();
  }
  p.after = ctx;
  // Read from kOut even when another address was passed: the stores round down to 16 bytes, so
  // kOut + 4 must give the same place.
  p.out = GetMatrix(kOut);
  return p;
}
size_t Count(const RecordList<u32>& heads, u32 a) {
  size_t n = 0;
  for (u32 h : heads) n += h == a;
  return n;
}
// What the output reads as when the routine has not written it.
Matrix Poisoned() {
  Matrix m{};
  m.fill(0xCDCDCDCD);
  return m;
}

TEST(PartPoseMatrices, PartOneAbsentEndsAtOnce) {
  Rows rows({game::kPEntry});
  Callees k;
  Lay(kStraight);
  // Offset 112 is the part code of slot 1 (64 + 48), and 0xFFFF is -1, absent.
  Put16(game::kSlotRecords + 112, 0xFFFF);
  // On its own this source word would select the record-matrix path, so the result shows that the
  // check of part 1 comes first.
  Put32(game::kSourceTable + 4 * 6, 2);
  const Posed p = Pose(6, 0, 1);
  EXPECT_EQ(p.result.Word(), -1);
  EXPECT_EQ(Hex(p.out), Hex(Poisoned()));
  EXPECT_EQ(Get32(game::kWalkCounter), 77u);
  EXPECT_TRUE(CallsAre(k.s, {}));
  // The entry's check and the reloads: nothing of the record path or the cases is charged.
  EXPECT_EQ(Count(p.heads, 0x00243224), 0u);
  EXPECT_EQ(Count(p.heads, 0x002431D8), 1u);
  EXPECT_EQ(Count(p.heads, 0x00244338), 1u);
}

TEST(PartPoseMatrices, RecordMatrixPath) {
  // For most parts the element is source + node: part 14 with source 3 and node 4 takes element 7.
  // Part 4 starts from a base chosen by part 1's code, whatever its source word holds: code 203
  // gives 8 + node, code 201 gives 10 + node. Code -5 still takes this path, so a negative code
  // other than -1 does not count as absent.
  struct Case {
    u32 part;
    i32 source;
    i16 part_one_code;
    u32 node, element;
  };
  // clang-format off
  const Case cases[] = {
      {6, 2, 101, 1, 3},  {4, 1, 203, 0, 8},  {4, 1, 203, 1, 9},   {4, 1, 201, 0, 10}, {4, 1, 299, 1, 11},
      {4, 5, -5, 0, 10},  {4, 1, 200, 0, 8},  {4, 7, 104, 1, 9},   {0, 1, 101, 0, 1},  {14, 3, 101, 4, 7},
  };
  // clang-format on
  Rows rows({game::kPEntry});
  for (const Case& cs : cases) {
    SCOPED_TRACE(testing::Message() << "part " << cs.part << " code " << cs.part_one_code << " node " << cs.node);
    Callees k;
    Lay(kStraight);
    Put16(game::kSlotRecords + 112, static_cast<u16>(cs.part_one_code));
    Put32(game::kSourceTable + 4 * cs.part, static_cast<u32>(cs.source));
    // The second address is unaligned and must fill the same 64 bytes, which is why the output is
    // poisoned again before each run.
    for (u32 out : {kOut, kOut + 4}) {
      Poison(kOut, 64);
      // Covers 64 bytes on either side of the output, together with the record and the counter, so
      // a store that strays or a counter that is reset shows up.
      MemorySnapshot snapshot({{game::kSlotRecords, kRecordBytes}, {kOut - 64, 192}, {game::kWalkCounter, 4}});
      const Posed p = Pose(cs.part, 0, cs.node, out);
      const u32 source = game::kSlotRecords + 1408 + 64 * cs.element;
      // v0 holds the address the matrix was copied from: element 3 lies at the record + 1600.
      EXPECT_EQ(p.result.v0, source);
      EXPECT_EQ(Hex(p.out), Hex(Element(cs.element)));
      EXPECT_EQ(snapshot.ChangesOutside({{kOut, 64}}), "");
      // a2, a3, t0 and t1 hold the four rows in all 128 bits.
      const unsigned regs[] = {lifted::kA2, lifted::kA3, lifted::kT0, lifted::kT1};
      for (u32 r = 0; r < 4; ++r) {
        EXPECT_EQ(p.after.gpr[regs[r]], Get64(source + 16 * r));
        EXPECT_EQ(p.after.gpr_hi[regs[r]], Get64(source + 16 * r + 8));
      }
    }
    EXPECT_TRUE(CallsAre(k.s, {}));
  }
}

TEST(PartPoseMatrices, NoCaseCopiesWhatTheWorkSlotHolds) {
  struct Case {
    const char* name;
    u32 part;
    i32 source;
    u32 node;
  };
  const Case cases[] = {{"source word -1", 9, -1, 2}, {"source word 0, part 5", 5, 0, 0}, {"part 14", 14, 0, 14}};
  Rows rows({game::kPEntry});
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    Callees k;
    Lay(kStraight);
    Put32(game::kSourceTable + 4 * cs.part, static_cast<u32>(cs.source));
    // The slots are laid in the stack area where the frame will lie. The routine does not clear
    // them, so on a path that fills none the output is whatever the chosen slot held before; node
    // 14 is the last slot.
    for (u32 slot = 0; slot < 15; ++slot) PutMatrix(kFrame + 96 + 64 * slot, Random(300 + slot));
    const Posed p = Pose(cs.part, 1, cs.node);
    EXPECT_EQ(p.result.v0, kFrame + 96 + 64 * cs.node);
    EXPECT_EQ(Hex(p.out), Hex(Random(300 + cs.node)));
    EXPECT_EQ(Get32(game::kWalkCounter), 77u);
    EXPECT_TRUE(CallsAre(k.s, {}));
  }
}

// The checks of one slot-2 case: the marker call, the product handed to the walker, the walk's
// registers and counter, the node copied out.
struct SlotTwoCase {
  const char* name;
  u32 target;  // the case entry, put in the table word of part 9 + index
  u32 part, pass;
  i16 own_code;  // the part's own code (case 0x244110)
  // The selector is compared as the bits of the float handed to the marker call. The element is
  // the right-hand factor of the product, and t1 is the walker's sixth argument.
  u32 selector, element, walker, t1;
  // The return addresses tell apart call sites that call the same function, such as the two marker
  // calls of case 0x243344, one for each pass.
  u32 marker_ra, walk_ra;
};

void CheckSlotTwo(const SlotTwoCase& cs, u32 node) {
  Callees k;
  // The other four words lead to case 0x244234, so when a 0x243344 or 0x244110 case is tested, a
  // wrong table index runs into a different selector and return address.
  std::array<u32, 5> table = {game::kPSlotTwoE, game::kPSlotTwoE, game::kPSlotTwoE, game::kPSlotTwoE, game::kPSlotTwoE};
  table[cs.part - 9] = cs.target;
  Lay(table);
  Put16(game::kSlotRecords + 64 * cs.part + 48, static_cast<u16>(cs.own_code));
  const Posed p = Pose(cs.part, cs.pass, node);
  // A fatal check, because the recorded calls are indexed below and a missing one would be read
  // out of range.
  ASSERT_TRUE(CallsAre(k.s, {game::kMarkerMatrix, cs.walker}));
  ASSERT_EQ(k.s.Calls(game::kMarkerMatrix).size(), 1u);
  const RecordedCall& m = k.s.Calls(game::kMarkerMatrix)[0];
  EXPECT_EQ(m.Arg(0), kFrame);
  // 0x5002 is the word at +8 of slot 2: the matrix is placed relative to that slot and not to the
  // part being posed.
  EXPECT_EQ(m.Arg(1), 0x5002u);
  EXPECT_EQ(m.fpr[0], cs.selector);
  EXPECT_EQ(m.Ra(), cs.marker_ra);
  ASSERT_EQ(k.s.Calls(cs.walker).size(), 1u);
  const RecordedCall& w = k.s.Calls(cs.walker)[0];
  const Matrix r = Model(OffsetUsed(), Element(cs.element));
  EXPECT_EQ(Hex(FromBytes(w.windows[0])), Hex(r));
  // The counter is 0 on entry to the walker, so the 77 from the fixture was cleared before the
  // call and not after it.
  EXPECT_EQ(WordsOf(w.windows[1]), std::vector<u32>{0});
  EXPECT_EQ(w.Arg(0), RootWord(cs.part, cs.pass));
  EXPECT_EQ(w.Arg(1), RootWord(cs.part, cs.pass) + 16);
  EXPECT_EQ(w.Arg(2), kFrame + 96);
  EXPECT_EQ(w.Arg(3), kFrame + 96);
  EXPECT_EQ(w.Arg(4), 0u);
  EXPECT_EQ(w.Arg(5), Arg32(cs.t1));
  if (cs.walker == game::kWalkWithRecord) {
    EXPECT_EQ(w.Arg(6), 0x01500000u);
  }
  EXPECT_EQ(w.Ra(), cs.walk_ra);
  EXPECT_EQ(p.result.v0, kFrame + 96 + 64 * node);
  EXPECT_EQ(Hex(p.out), Hex(node == 0 ? r : Node(node)));
  EXPECT_EQ(Get32(game::kWalkCounter), kWalkNodes);
  // The frame's offset matrix with 1.0 in the w lane of row 3.
  EXPECT_EQ(Hex(GetMatrix(kFrame + 16)), Hex(OffsetUsed()));
}

// Case 0x243344 changes selector and element with the pass (6.0 and 17, or 4.0 and 13), while
// 0x244234 uses 8.0 and 15 for both. Case 0x244110 looks at the part's own code: 1021 to 1023
// select 11.0, and the neighbours 1020 and 1024, like small and negative codes, select 10.0.
TEST(PartPoseMatrices, SlotTwoCasesThroughTheCaseTable) {
  // clang-format off
  const SlotTwoCase cases[] = {
      {"0x243344 pass 0", game::kPSlotTwoA, 11, 0, 1111, Bits(6.0f), 17, game::kWalkWithRecord, 0, 0x0024336C,
       0x002434C4},
      {"0x243344 pass 1", game::kPSlotTwoA, 9, 1, 909, Bits(4.0f), 13, game::kWalkWithRecord, 0, 0x0024340C,
       0x002434C4},
      {"0x243340, the jump's delay slot", 0x00243340, 13, 1, 1313, Bits(4.0f), 13, game::kWalkWithRecord, 0, 0x0024340C,
       0x002434C4},
      {"0x243348, inside the case", 0x00243348, 12, 0, 1212, Bits(6.0f), 17, game::kWalkWithRecord, 0, 0x0024336C,
       0x002434C4},
      {"0x244110 code 1021", game::kPSlotTwoD, 10, 0, 1021, Bits(11.0f), 20, game::kTreeWalk, 0xFFFFFFFF, 0x00244160,
       0x0024422C},
      {"0x244110 code 1022", game::kPSlotTwoD, 10, 1, 1022, Bits(11.0f), 20, game::kTreeWalk, 0xFFFFFFFF, 0x00244160,
       0x0024422C},
      {"0x244110 code 1023", game::kPSlotTwoD, 9, 0, 1023, Bits(11.0f), 20, game::kTreeWalk, 0xFFFFFFFF, 0x00244160,
       0x0024422C},
      {"0x244110 code 1020", game::kPSlotTwoD, 9, 1, 1020, Bits(10.0f), 20, game::kTreeWalk, 0xFFFFFFFF, 0x0024417C,
       0x0024422C},
      {"0x244110 code 1024", game::kPSlotTwoD, 12, 0, 1024, Bits(10.0f), 20, game::kTreeWalk, 0xFFFFFFFF, 0x0024417C,
       0x0024422C},
      {"0x244110 code 20", game::kPSlotTwoD, 13, 0, 20, Bits(10.0f), 20, game::kTreeWalk, 0xFFFFFFFF, 0x0024417C,
       0x0024422C},
      {"0x244110 code -79", game::kPSlotTwoD, 11, 1, -79, Bits(10.0f), 20, game::kTreeWalk, 0xFFFFFFFF, 0x0024417C,
       0x0024422C},
      {"0x244110 code -1", game::kPSlotTwoD, 11, 0, -1, Bits(10.0f), 20, game::kTreeWalk, 0xFFFFFFFF, 0x0024417C,
       0x0024422C},
      {"0x244234 pass 0", game::kPSlotTwoE, 9, 0, 909, Bits(8.0f), 15, game::kTreeWalk, 0xFFFFFFFF, 0x00244258,
       0x0024430C},
      {"0x244234 pass 1", game::kPSlotTwoE, 13, 1, 1313, Bits(8.0f), 15, game::kTreeWalk, 0xFFFFFFFF, 0x00244258,
       0x0024430C},
  };
  // clang-format on
  Rows rows({game::kPEntry});
  for (const SlotTwoCase& cs : cases) {
    for (u32 node : {0u, 2u}) {
      SCOPED_TRACE(testing::Message() << cs.name << ", part " << cs.part << ", node " << node);
      CheckSlotTwo(cs, node);
    }
  }
}

TEST(PartPoseMatrices, ClosedGatesReturnMinusOneAndWriteNothing) {
  struct Case {
    const char* name;
    // The field is the part code the gate tests: 176 is slot 2's (128 + 48) and 240 slot 3's (192
    // + 48).
    u32 target, field;
  };
  const Case cases[] = {{"0x243344", game::kPSlotTwoA, 176},
                        {"0x244110", game::kPSlotTwoD, 176},
                        {"0x244234", game::kPSlotTwoE, 176},
                        {"0x2434cc", game::kPGateTen, 240},
                        {"0x243af0", game::kPGateEleven, 240}};
  Rows rows({game::kPEntry, game::kMatrixProduct});
  for (const Case& cs : cases) {
    for (u32 pass : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << cs.name << " pass " << pass);
      Callees k;
      Lay({cs.target, cs.target, cs.target, cs.target, cs.target});
      // The records are complete and of kind 2, so a gate that failed to close would go on into
      // copies, calls and a rotation, and the checks below would see them.
      LayFamily(kTenRecord, kThreeRecord, kElevenRecord, 2, 0, 2);
      Put16(game::kSlotRecords + cs.field, 0xFFFF);
      for (u32 slot = 0; slot < 15; ++slot) PutMatrix(kFrame + 96 + 64 * slot, Random(300 + slot));
      MemorySnapshot snapshot({{kFrame, 1840}, {kOut, 64}, {game::kWalkCounter, 4}});
      const Posed p = Pose(11, pass, 0);
      EXPECT_EQ(p.result.Word(), -1);
      // The gate's four instructions are three units, the branch with its delay slot one.
      for (u32 a : {cs.target, cs.target + 4, cs.target + 8}) EXPECT_EQ(Count(p.heads, a), 1u) << std::hex << a;
      // The word at +12 is the branch's delay slot. It is charged with the branch and must not
      // appear as a unit of its own.
      EXPECT_EQ(Count(p.heads, cs.target + 12), 0u);
      // Only the saved registers' slots of the frame are written.
      EXPECT_EQ(snapshot.ChangesOutside({{kFrame + 1680, 160}}), "");
      EXPECT_TRUE(CallsAre(k.s, {}));
    }
  }
}

struct FamilyCase {
  const char* name;
  u32 target, pass;
  i8 kind;
  // Both matter for kind 3 alone: it rotates when veto is 0 and b136 is 2 or more, so 0 and 1 do
  // not rotate. The byte is unsigned: 200 rotates, although it would be -56 if signed. Kind 2
  // rotates even with veto 1 and b136 0, and kinds 5 and -3 do not rotate.
  u8 veto, b136;
  // The index is 2 * member, plus 1 for kind 3: S4, the third member, uses 4 for kind 2 and 5 for
  // kind 3.
  int angle;  // -1: no rotation, else the index of the float at 0x4400b0 + 4 k
};

TEST(PartPoseMatrices, SlotTenElevenFamily) {
  // Member k: S2 (+672, pass 0), S3 (+672, pass 1), S4 (+736, pass 0), S5 (+736, pass 1).
  // clang-format off
  const FamilyCase cases[] = {
      {"S2 kind 2", game::kPGateTen, 0, 2, 1, 0, 0},       {"S2 kind 3", game::kPGateTen, 0, 3, 0, 2, 1},
      {"S2 kind 3, +136 = 1", game::kPGateTen, 0, 3, 0, 1, -1},
      {"S3 kind 2", game::kPGateTen, 1, 2, 0, 2, 2},       {"S3 kind 3", game::kPGateTen, 1, 3, 0, 200, 3},
      {"S3 kind 3, veto", game::kPGateTen, 1, 3, 1, 2, -1},
      {"S4 kind 2", game::kPGateEleven, 0, 2, 0, 0, 4},    {"S4 kind 3", game::kPGateEleven, 0, 3, 0, 2, 5},
      {"S4 kind 3, +136 = 0", game::kPGateEleven, 0, 3, 0, 0, -1},
      {"S5 kind 2", game::kPGateEleven, 1, 2, 0, 2, 6},    {"S5 kind 3", game::kPGateEleven, 1, 3, 0, 3, 7},
      {"S5 kind 5", game::kPGateEleven, 1, 5, 0, 2, -1},   {"S2 kind -3", game::kPGateTen, 0, -3, 0, 2, -1},
  };
  // clang-format on
  Rows rows({game::kPEntry, game::kMatrixProduct});
  for (const FamilyCase& cs : cases) {
    for (u32 shift : {0u, 4u, 3u}) {  // the records' addresses: aligned, 4 and 3 past
      SCOPED_TRACE(testing::Message() << cs.name << ", records " << shift << " past a multiple of 8");
      Callees k;
      Lay({cs.target, cs.target, cs.target, cs.target, cs.target});
      const u32 ten = kTenRecord + shift, three = kThreeRecord + shift, eleven = kElevenRecord + shift;
      LayFamily(ten, three, eleven, cs.kind, cs.veto, cs.b136);
      const Posed p = Pose(12, cs.pass, 0);
      const bool rotated = cs.angle >= 0;
      if (rotated) {
        ASSERT_TRUE(CallsAre(k.s, {game::kMarkerMatrix, game::kRotateX, game::kTreeWalk}));
      } else {
        ASSERT_TRUE(CallsAre(k.s, {game::kMarkerMatrix, game::kTreeWalk}));
      }
      // True for S2 and S5, which hand the marker 2.0; S3 and S4 hand it 0.0.
      const bool two = (cs.target == game::kPGateTen) == (cs.pass == 0);
      // Numbers the members 0 to 3 and so picks the scratch matrix. S5's lies at +1616 and ends at
      // +1680, where the saved registers begin.
      const u32 member = (cs.target == game::kPGateTen ? 0 : 2) + cs.pass;
      ASSERT_EQ(k.s.Calls(game::kMarkerMatrix).size(), 1u);
      const RecordedCall& m = k.s.Calls(game::kMarkerMatrix)[0];
      EXPECT_EQ(m.Arg(0), kFrame);
      EXPECT_EQ(m.Arg(1), 0x5001u);
      EXPECT_EQ(m.fpr[0], two ? Bits(2.0f) : 0u);
      // The copies in the frame, byte for byte.
      EXPECT_EQ(GetBytes(kFrame + 1056, 160), GetBytes(cs.target == game::kPGateTen ? ten : eleven, 160));
      EXPECT_EQ(GetBytes(kFrame + 1216, 208), GetBytes(three, 208));
      Matrix r = Model(OffsetUsed(), Element(3));
      if (rotated) {
        ASSERT_EQ(k.s.Calls(game::kRotateX).size(), 1u);
        const RecordedCall& q = k.s.Calls(game::kRotateX)[0];
        EXPECT_EQ(q.Arg(0), kFrame + 1424 + 64 * member);
        EXPECT_EQ(q.Arg(1), game::kBaseMatrix);
        EXPECT_EQ(q.fpr[0], Get32(kAngles + 4 * static_cast<u32>(cs.angle)));
        // The rotation goes on the left of the finished offset and element product; the other
        // order would give a different matrix.
        r = Model(Rotation(), r);
      }
      ASSERT_EQ(k.s.Calls(game::kTreeWalk).size(), 1u);
      const RecordedCall& w = k.s.Calls(game::kTreeWalk)[0];
      EXPECT_EQ(Hex(FromBytes(w.windows[0])), Hex(r));
      EXPECT_EQ(WordsOf(w.windows[1]), std::vector<u32>{0});
      EXPECT_EQ(w.Arg(0), RootWord(12, cs.pass));
      EXPECT_EQ(w.Arg(1), RootWord(12, cs.pass) + 16);
      EXPECT_EQ(w.Arg(2), kFrame + 96);
      EXPECT_EQ(w.Arg(3), kFrame + 96);
      EXPECT_EQ(w.Arg(4), 0u);
      EXPECT_EQ(w.Arg(5), Arg32(0xFFFFFFFF));
      // The same return address as in case 0x244110: the four members join that case's walk tail
      // and have no walker call of their own.
      EXPECT_EQ(w.Ra(), 0x0024422Cu);
      EXPECT_EQ(p.result.v0, kFrame + 96);
      EXPECT_EQ(Hex(p.out), Hex(r));
      // The copy loops: five and six turns, the first charged with its stretch, every further
      // one a unit at the stretch's first address.
      const u32 base = member == 0 ? 0x002434E4 : member == 1 ? 0x002437EC : member == 2 ? 0x00243B08 : 0x00243E0C;
      // A record at a multiple of 8 takes the copy at +0x8C. One that is 4 past goes through the
      // copy at +0x0C, just like the one that is 3 past.
      const u32 first = base + (shift % 8 == 0 ? 0x8C : 0x0C);
      EXPECT_EQ(Count(p.heads, first), 5u);
      // The walk tail's five instructions are three units: t1, the call with its delay slot,
      // the branch with its delay slot.
      for (u32 a : {0x00244220u, 0x00244224u, 0x0024422Cu}) EXPECT_EQ(Count(p.heads, a), 1u) << std::hex << a;
      for (u32 a : {0x00244228u, 0x00244230u}) EXPECT_EQ(Count(p.heads, a), 0u) << std::hex << a;
    }
  }
}

// The kind-2 rotation of S2 with the real VU0 library (F_0028A9A8 and its sine routine, whose
// coefficients are laid as the Taylor series' ones): the walker's parent matrix against
// (B x Rx(angle)) x O x M in double precision.
TEST(PartPoseMatrices, KindTwoRotationWithTheRealVu0Library) {
  Rows rows({game::kPEntry, game::kMatrixProduct, game::kRotateX, game::kSineCosine});
  Callees k(false);
  k.s.Strict({game::kPEntry, game::kMatrixProduct, game::kRotateX, game::kSineCosine});
  Lay(kStraight);
  LayFamily(kTenRecord, kThreeRecord, kElevenRecord, 2, 0, 2);
  // The coefficients are 1/9!, -1/7!, 1/5! and -1/3!, highest power first; the linear term's
  // factor of 1 is not in the table.
  PutVec(game::kCoefficients, 1.0f / 362880.0f, -1.0f / 5040.0f, 1.0f / 120.0f, -1.0f / 6.0f);
  const Matrix b = Random(42);
  PutMatrix(game::kBaseMatrix, b);
  // Part 10 goes through kStraight to the slot-10 gate, and pass 0 makes it S2, so the angle is
  // the first word, 0.25.
  const Posed p = Pose(10, 0, 0);
  ASSERT_TRUE(CallsAre(k.s, {game::kMarkerMatrix, game::kTreeWalk}));
  ASSERT_EQ(k.s.Calls(game::kTreeWalk).size(), 1u);
  const Matrix got = FromBytes(k.s.Calls(game::kTreeWalk)[0].windows[0]);
  const Matrix r = Model(OffsetUsed(), Element(3));
  const double angle = Float(Get32(kAngles)), cs = std::cos(angle), sn = std::sin(angle);
  double rot[4][4];
  // Each row of B is multiplied by Rx as a row vector: x and w pass through, and (0, 1, 0, 0)
  // becomes (0, cos, sin, 0).
  for (int i = 0; i < 4; ++i) {
    const double x = Float(b[4 * i]), y = Float(b[4 * i + 1]), z = Float(b[4 * i + 2]), w = Float(b[4 * i + 3]);
    rot[i][0] = x;
    rot[i][1] = y * cs - z * sn;
    rot[i][2] = y * sn + z * cs;
    rot[i][3] = w;
  }
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 4; ++c) {
      double want = 0;
      for (int j = 0; j < 4; ++j) want += rot[i][j] * Float(r[4 * j + c]);
      // The routine works in single precision with a short sine series, so the tolerance has a
      // fixed part for values near zero and a part that grows with the value: at 100 it is 0.011.
      EXPECT_NEAR(Float(got[4 * i + c]), want, 1e-3 + 1e-4 * std::fabs(want)) << "row " << i << " lane " << c;
    }
  }
  // Node 0 is the walker's parent matrix copied out, so here the bits must be equal, without a
  // tolerance.
  EXPECT_EQ(Hex(p.out), Hex(got));
  // The scratch matrix of S2 holds B x Rx(angle).
  const Matrix scratch = GetMatrix(kFrame + 1424);
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(Float(scratch[4 * i + c]), rot[i][c], 1e-4) << i << " " << c;
}

TEST(PartPoseMatrices, JumpTargetOutsideTheRoutineLeavesTheFrameOpen) {
  Rows rows({game::kPEntry});
  Callees k;
  constexpr u32 kElsewhere = 0x01600000;
  u32 seen_sp = 0;
  k.s.Add(kElsewhere, [&seen_sp](Context& c) { seen_sp = static_cast<u32>(c.gpr[lifted::kSp]); });
  Lay({kElsewhere, game::kPSlotTwoA, game::kPSlotTwoA, game::kPSlotTwoA, game::kPSlotTwoA});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kSlotRecords, 9, 0, 0, kOut});
  std::vector<std::string> slips;
  // Here the guest comes back with sp still 1840 bytes low. The slips are collected in a list,
  // which the test does not compare.
  CallGuestChecked(ctx, game::kPEntry, Returns::kNothing, &slips);
  EXPECT_TRUE(CallsAre(k.s, {kElsewhere}));
  EXPECT_EQ(seen_sp, kFrame);
  EXPECT_EQ(Hex(GetMatrix(kOut)), Hex(Poisoned()));
}

TEST(PartPoseMatrices, EntriesInsideTheRoutine) {
  Rows rows({game::kPEntry});
  {
    SCOPED_TRACE("a word inside case 0x243344 is charged from there");
    Callees k;
    // Entering one word late skips the unit at 0x243344, but the case still makes both of its
    // calls.
    Lay({0x00243348, game::kPSlotTwoA, game::kPSlotTwoA, game::kPSlotTwoA, game::kPSlotTwoA});
    const Posed p = Pose(9, 0, 0);
    EXPECT_TRUE(CallsAre(k.s, {game::kMarkerMatrix, game::kWalkWithRecord}));
    EXPECT_EQ(Count(p.heads, 0x00243344), 0u);
    EXPECT_EQ(Count(p.heads, 0x00243348), 1u);
    // The call at 0x243364 and its delay slot are one unit.
    EXPECT_EQ(Count(p.heads, 0x00243364), 1u);
    EXPECT_EQ(Count(p.heads, 0x00243368), 0u);
  }
  {
    SCOPED_TRACE("the jump's delay slot runs on into case 0x243344");
    Callees k;
    Lay({0x00243340, game::kPSlotTwoA, game::kPSlotTwoA, game::kPSlotTwoA, game::kPSlotTwoA});
    const Posed p = Pose(9, 0, 0);
    EXPECT_TRUE(CallsAre(k.s, {game::kMarkerMatrix, game::kWalkWithRecord}));
    EXPECT_EQ(Count(p.heads, 0x00243340), 1u);
    EXPECT_EQ(Count(p.heads, 0x00243344), 1u);
  }
  {
    SCOPED_TRACE("the return's delay slot alone releases the frame and goes on at 0x244368");
    Callees k;
    u32 seen_sp = 0;
    k.s.Add(game::kPreviewAreas, [&seen_sp](Context& c) { seen_sp = static_cast<u32>(c.gpr[lifted::kSp]); });
    // The target lies behind the register reloads at 0x244338, so just the stack pointer is put
    // back: it goes from kFrame up by 1840 to kTestSp.
    Lay({0x00244364, game::kPSlotTwoA, game::kPSlotTwoA, game::kPSlotTwoA, game::kPSlotTwoA});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSlotRecords, 9, 0, 0, kOut});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kPEntry, Returns::kNothing, &slips);
    EXPECT_TRUE(CallsAre(k.s, {game::kPreviewAreas}));
    EXPECT_EQ(seen_sp, kTestSp);
    EXPECT_EQ(Hex(GetMatrix(kOut)), Hex(Poisoned()));
  }
}

TEST(PartPoseMatrices, BudgetSweep) {
  struct Path {
    const char* name;
    u32 part, pass, target;
    i32 source;
  };
  const Path paths[] = {{"record matrix", 4, 0, game::kPSlotTwoA, 1},
                        {"case 0x243344 pass 1", 9, 1, game::kPSlotTwoA, 0},
                        {"case 0x244110", 10, 0, game::kPSlotTwoD, 0},
                        {"S5 kind 3", 11, 1, game::kPGateEleven, 0}};
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    Rows rows({game::kPEntry, game::kMatrixProduct});
    Callees k;
    // A run changes the counter, the frame and the output, so each one lays the whole fixture
    // again and starts from the same state.
    const auto units = BudgetSweep([&p, &k](Context& ctx) {
      const size_t mark = k.s.Order().size();
      Lay({p.target, p.target, p.target, p.target, p.target});
      // Laid for every path, though just the S5 path reads these records. Its own record is
      // aligned, and kind 3 with veto 0 and b136 2 makes it rotate.
      LayFamily(kTenRecord + 3, kThreeRecord, kElevenRecord, 3, 0, 2);
      Put32(game::kSourceTable + 4 * p.part, static_cast<u32>(p.source));
      SetArgs(ctx, {game::kSlotRecords, p.part, p.pass, 1, kOut});
      const GuestResult r = CallGuest(ctx, game::kPEntry);
      char text[64];
      std::snprintf(text, sizeof text, "v0 %08x calls %zu counter %u ", static_cast<u32>(r.v0),
                    k.s.Order().size() - mark, Get32(game::kWalkCounter));
      // The text gathers what a run leaves behind (v0, the number of calls, the counter and the
      // output matrix), so two runs can be compared as strings.
      return std::string(text) + Hex(GetMatrix(kOut));
    });
    EXPECT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kPEntry);
  }
}

}  // namespace
