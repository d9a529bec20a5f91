// The machine-record validation at its interface: the validation's calls and mask with recording
// checks; then one table of records (the worked cases, then random records) through the real
// normalisation and checks, at both players' record addresses, the masks and the normalised
// records byte for byte against the independent model (0026f078_validation_model.py) and the
// worked cases' own masks; a second run changes nothing. Also the counter reset and the empty
// routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecordBytes = 4736;
constexpr u32 kA[14] = {242, 402, 578, 0, 978, 1122, 1330, 1474, 1618, 1762, 1906, 2066, 2226, 2370};
constexpr u32 kB[14] = {244, 404, 580, 772, 980, 1124, 0, 1476, 1620, 1764, 1908, 2068, 2228, 2372};

using Record = std::vector<u8>;

// Stores the halfword low byte first, the guest's byte order.
void Half(Record& r, u32 offset, u16 v) {
  r[offset] = static_cast<u8>(v);
  r[offset + 1] = static_cast<u8>(v >> 8);
}

// Every slot filled (id k + 1), every value 10, every limit 1000, type bytes and flags 0: valid.
Record Valid() {
  Record r(kRecordBytes, 0);
  for (u32 k = 0; k < 14; ++k) {
    Half(r, 2 * k, static_cast<u16>(k + 1));
    // An offset of 0 means the slot lacks that value (slot 3 has no A, slot 6 no B). Without the
    // test the write would land on slot 0's id.
    if (kA[k] != 0) Half(r, kA[k], 10);
    if (kB[k] != 0) Half(r, kB[k], 10);
  }
  Half(r, 424, 1000);
  Half(r, 794, 1000);
  Half(r, 1344, 1000);
  return r;
}

std::string HexOf(const Record& r) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (u8 b : r) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

TEST(MachineRecordValidation, RunsTheNormalisationThenAllFourChecksIntoTheMask) {
  Rows rows({game::kValidate});
  struct Case {
    std::vector<u64> answers;  // the four checks' v0
    u32 mask;
  };
  // A check that answers 0 sets its bit, in call order from bit 0, so {1, 0, 1, 0} gives 2 + 8 =
  // 10. An answer of 2 still passes: the test is for nonzero, not for 1.
  const Case cases[] = {{{1, 1, 1, 1}, 0}, {{0, 1, 1, 1}, 1}, {{1, 0, 1, 0}, 10}, {{0, 0, 0, 0}, 15},
                        {{2, 1, 1, 1}, 0}};
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kNormalise26F8E8);
    const u32 checks[] = {game::kRequired, game::kBudgetB, game::kBudgetA1, game::kBudgetA3};
    for (int i = 0; i < 4; ++i) s.Add(checks[i], StandIns::Returns(k.answers[i]));
    const CallResult r = Call(game::kValidate, {game::kMachineRecord1}, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.mask);
    EXPECT_EQ(r.v1, k.mask);
    ASSERT_TRUE(
        CallsAre(s, {game::kNormalise26F8E8, game::kRequired, game::kBudgetB, game::kBudgetA1, game::kBudgetA3}));
    // The five calls follow each other directly, each a jump and its delay slot, so every return
    // address is 8 past the one before.
    u32 ra = 0x0026F888;
    for (const u32 a : {game::kNormalise26F8E8, game::kRequired, game::kBudgetB, game::kBudgetA1, game::kBudgetA3}) {
      EXPECT_EQ(s.Calls(a)[0].Arg(0), game::kMachineRecord1);
      EXPECT_EQ(s.Calls(a)[0].Ra(), ra);
      ra += 8;
    }
  }
}

TEST(MachineRecordValidation, RecordsNormaliseAndCheckAsTheModelSays) {
  Rows rows(
      {game::kValidate, game::kNormalise26F8E8, game::kRequired, game::kBudgetB, game::kBudgetA1, game::kBudgetA3});
  struct Case {
    std::string name;
    Record record;
    int mask;  // the worked mask, -1 for the model's alone
  };
  std::vector<Case> cases;
  // All four bits are expected here, so sums of 0 against limits of 0 do not pass when the slots
  // are empty.
  cases.push_back({"all zero", Record(kRecordBytes, 0), 15});
  cases.push_back({"valid", Valid(), 0});
  {
    Record r = Valid();
    // Mask 3 is the required-slot bit plus the B bit: the limit of 1000 still stored at 1344 must
    // not count once slot 6 is empty.
    Half(r, 12, 0);
    cases.push_back({"slot 6 empty", r, 3});
  }
  {
    // B sum of the 13 slots = 130: at the limit passes, one below fails.
    Record r = Valid();
    Half(r, 1344, 130);
    cases.push_back({"B sum at its limit", r, 0});
    Half(r, 1344, 129);
    cases.push_back({"B sum one over", r, 2});
  }
  {
    Record r = Valid();
    Half(r, 424, 39);  // slots 2, 9, 12, 13: 40
    cases.push_back({"slot-1 A sum one over", r, 4});
    Record q = Valid();
    Half(q, 794, 120);  // 13 slots but 3, with slot 11: 130
    cases.push_back({"slot-3 A sum over", q, 8});
  }
  {
    Record r = Valid();
    r[792] = 3;
    // Far over the B limit of 1000, so mask 0 is possible only if slot 4 is left out of the sum;
    // it must not be reported as missing either.
    Half(r, 980, 60000);
    cases.push_back({"type 3 empties slot 4", r, 0});
    r[792] = 4;
    cases.push_back({"type 4 empties slot 4", r, 0});
    Record q = Valid();
    Half(q, 8, 0);
    q[792] = 2;
    cases.push_back({"type 2 needs slot 4", q, 1});
  }
  {
    Record r = Valid();
    r[600] = 1;
    Half(r, 2226, 60000);
    Half(r, 2228, 60000);
    cases.push_back({"slot 2 typed empties 12 and 13", r, 0});
    Record q = Valid();
    Half(q, 4, 0);
    // Slot 12's A value would break the slot-1 budget if it counted. Mask 1 therefore shows that
    // an empty slot 2 drops slot 12 as well.
    Half(q, 2226, 60000);
    cases.push_back({"slot 2 empty", q, 1});
  }
  {
    Record r = Valid();
    // The two 160-byte parts get different byte runs, so the byte comparison shows whose data ends
    // up in which part.
    for (u32 i = 0; i < 160; ++i) r[1792 + i] = static_cast<u8>(i), r[1952 + i] = static_cast<u8>(0xA0 + i);
    Half(r, 1906, 10), Half(r, 1908, 10), r[1920] = 0;
    Half(r, 2066, 500), Half(r, 2068, 500), r[2080] = 1;
    cases.push_back({"slot 11 two-slot part over slot 10", r, -1});
    Record q = r;
    r[2080] = 0, q[1920] = 1, q[2080] = 0;
    cases.push_back({"slot 10 two-slot part over slot 11", q, -1});
    Record e = Valid();
    Half(e, 22, 0);
    // The flag of an empty slot must have no effect, and the 60000 left in that slot must stay out
    // of the sums.
    e[2080] = 1;
    Half(e, 2066, 60000);
    cases.push_back({"slot 11 flagged but empty", e, 0});
  }
  // A fixed seed, used without a library distribution, gives the same 40 records on every run.
  std::mt19937 random(11);
  for (int n = 0; n < 40; ++n) {
    Record r(kRecordBytes, 0);
    // Random bytes go in first; the ids, values, types and limits below overwrite their own places
    // and would be lost in the other order.
    for (u8& b : r) b = static_cast<u8>(random());
    for (u32 k = 0; k < 14; ++k) {
      if (random() % 10 < 3) Half(r, 2 * k, 0);
      if (kA[k] != 0) Half(r, kA[k], static_cast<u16>(random() % 400));
      if (kB[k] != 0) Half(r, kB[k], static_cast<u16>(random() % 400));
    }
    const u8 types[] = {0, 1, 3, 4, 7};
    r[600] = types[random() % 5];
    r[792] = types[random() % 5];
    r[1920] = random() % 2 ? 0 : static_cast<u8>(random());
    r[2080] = random() % 2 ? 0 : static_cast<u8>(random());
    // The limits span about the same range as the sums, so cases fall on both sides: four A values
    // reach at most 4 * 399 = 1596.
    Half(r, 424, static_cast<u16>(random() % 1600));
    Half(r, 794, static_cast<u16>(random() % 5000));
    Half(r, 1344, static_cast<u16>(random() % 5000));
    cases.push_back({"random " + std::to_string(n), r, -1});
  }
  std::vector<std::string> commands;
  for (const Case& k : cases) commands.push_back("rec " + HexOf(k.record));
  // In batches: the model's input travels on one command line.
  std::vector<std::vector<u32>> model;
  // A record is 9472 hex digits, so eight make about 76,000 characters. The min keeps the last,
  // shorter batch inside the list.
  for (size_t from = 0; from < commands.size(); from += 8) {
    const std::vector<std::string> batch(commands.begin() + static_cast<long>(from),
                                         commands.begin() + static_cast<long>(std::min(from + 8, commands.size())));
    for (auto& row :
         ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_018/0026f078_validation_model.py", batch)) {
      model.push_back(row);
    }
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.name);
    // One mask word and then the normalised record as 1184 words.
    ASSERT_EQ(model[i].size(), 1u + kRecordBytes / 4);
    if (k.mask >= 0) {
      EXPECT_EQ(model[i][0], static_cast<u32>(k.mask)) << "the model against the worked mask";
    }
    const u32 at = i % 2 == 0 ? game::kMachineRecord0 : game::kMachineRecord1;
    // The fill covers the length of both records and 64 bytes at each end. It has to precede
    // PutBytes, which it would otherwise overwrite.
    Poison(game::kMachineRecord0 - 64, 2 * kRecordBytes + 128, 0xC3);
    PutBytes(at, k.record);
    MemorySnapshot around({{game::kMachineRecord0 - 64, 2 * kRecordBytes + 128}});
    const CallResult r = Call(game::kValidate, {at}, Returns::kWordPair);
    EXPECT_EQ(r.v0, model[i][0]);
    EXPECT_EQ(r.v1, model[i][0]);
    EXPECT_EQ(GetWords(at, kRecordBytes / 4), std::vector<u32>(model[i].begin() + 1, model[i].end()));
    EXPECT_EQ(around.ChangesOutside({{at, kRecordBytes}}), "");
    // Validating an already normalised record must change neither the mask nor a byte, so the
    // normalisation has to be idempotent.
    const std::vector<u8> once = GetBytes(at, kRecordBytes);
    EXPECT_EQ(Call(game::kValidate, {at}, Returns::kWordPair).v0, model[i][0]) << "a second run";
    EXPECT_EQ(GetBytes(at, kRecordBytes), once);
  }
}

TEST(CounterReset, WritesMinusOneAndTheEmptyRoutineDoesNothing) {
  Rows rows({0x00270DD8, 0x00270DE0});
  Put32(game::kHistoryFrameCounter, 1234);
  Poison(0x004412C0, 32, 0x5A);
  // Set after the fill, because the filled range includes the counter's word at 0x004412D0.
  Put32(game::kHistoryFrameCounter, 1234);
  MemorySnapshot around({{0x00440000, 0x4000}});
  Call(0x00270DD8);
  // The empty routine runs first, so the snapshot is still untouched when it is checked for no
  // change at all.
  EXPECT_EQ(around.Describe(), "");
  const CallResult r = Call(0x00270DE0, {}, Returns::kWord);
  // The -1 comes back sign-extended over the 64-bit register, while memory takes only the low
  // word.
  EXPECT_EQ(r.v0, 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(Get32(game::kHistoryFrameCounter), 0xFFFFFFFFu);
  EXPECT_EQ(Get16(game::kHistoryFrameCounter), 0xFFFFu) << "the low halfword the counter's reader takes";
  EXPECT_EQ(around.ChangesOutside({{0x004412D0, 4}}), "");
}

}  // namespace
}  // namespace zo2zori::testing
