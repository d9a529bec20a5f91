// The hub preview's six gauge values: fixture machines against an independent model (with the
// EE float rules), worked ratios and edge cases with their own numbers, the calls of blocks B
// and E with their registers, and the charges of the per-instruction form.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

// Builds a small machine state in guest memory, runs the gauge routine over it and reads back six
// result words. A Machine holds the inputs in host form, Lay writes them to their guest addresses,
// Stands answers the two routines that get called, and Gauges joins these steps and returns word
// +40 of each element. The routine finds the code for each gauge through a table of code
// addresses, so a test picks a block by its index in kBlocks or plants a raw address. Any change
// made directly to that table must follow Lay, which rewrites all six words.
constexpr u32 kMachine = 0x00120000, kWork = 0x00600000, kData = 0x00640000;
// Entry addresses of blocks A to F in that order; index 0 is A and index 5 is F in Machine::cases
// and in the Case tables.
constexpr std::array<u32, 6> kBlocks = {0x00258700, 0x002587E8, 0x00258964, 0x00258A64, 0x00258AF4, 0x00258B7C};
constexpr std::array<u32, 10> kFields = {128, 130, 132, 136, 138, 140, 156, 158, 166, 0};

struct Slot {
  // -1 marks an empty slot, so a default Machine has all its slots empty.
  i16 h48 = -1;
  std::array<u16, 9> w{};  // +128 +130 +132 +136 +138 +140 +156 +158 +166
};

struct Machine {
  // The references are kept as raw float bits, so set them through Bits(); a plain 1000 would be
  // read as a tiny float.
  u32 ref_a = 0, ref_b = 0, ref_c = 0;
  u8 level = 0;
  // With m70 at -1 block B counts slot 11, and with m70 at 4 it leaves that slot out.
  i16 m68 = -1, m70 = -1;
  // Not written to guest memory by Lay: it takes effect only when passed to Stands, so the two
  // must be given the same number.
  i32 total = 0;
  std::array<u32, 6> cases = {0, 1, 2, 3, 4, 5};
  std::array<Slot, 14> slots{};
  u32 case0_word = 0;  // nonzero: gauge 0's table word as given
};

struct Stands {
  StandIns s;
  explicit Stands(i32 total) {
    // The value depends on the id, so reading an id from the wrong field shows in the gauge: id 9
    // gives 9 * 7 + 3 = 66.
    s.Add(game::kItemValue, [](lifted::Context& c) { c.gpr[lifted::kV0] = (c.gpr[lifted::kA0] * 7 + 3) & 0xFFFF; });
    // Widening through i64 keeps the sign over the full 64-bit register, so a total of -40 arrives
    // as a negative number.
    s.Add(game::kPartsTotal, StandIns::Returns(static_cast<u64>(static_cast<i64>(total))));
    s.Strict({game::kGauges});
  }
};

void Lay(const Machine& m) {
  Put32(game::kMachineWord, kMachine);
  Put16(kMachine + 68, static_cast<u16>(m.m68));
  Put16(kMachine + 70, static_cast<u16>(m.m70));
  Put8(kMachine + 166, m.level);
  Put32(game::kHubPreviewWork, kWork);
  Put32(0x004402C0, m.ref_a), Put32(0x004402C4, m.ref_b), Put32(0x004402C8, m.ref_c);
  for (u32 i = 0; i < 6; ++i) Put32(game::kGaugeCases + 4 * i, kBlocks[m.cases[i]]);
  // Must follow the loop above, which has just written gauge 0's word from cases[0].
  if (m.case0_word != 0) Put32(game::kGaugeCases, m.case0_word);
  for (u32 k = 0; k < 14; ++k) {
    // Records are 64 bytes apart and their data areas 256 bytes apart; word +32 of a record points
    // to its data, so slot 2's data is at kData + 512.
    const u32 r = game::kSlotRecords + 64 * k, d = kData + 256 * k;
    Put16(r + 48, static_cast<u16>(m.slots[k].h48));
    Put32(r + 32, d);
    for (u32 f = 0; f < 9; ++f) Put16(d + kFields[f], m.slots[k].w[f]);
  }
}

// The order of the numbers is the model's input format: 7 scalars, 6 block indices, then 10
// numbers for each of the 14 slots. case0_word is not passed on, so a machine that sets it cannot
// be compared with the model.
std::string Command(const Machine& m) {
  std::string c = "gauge";
  for (i64 v : {static_cast<i64>(m.ref_a), static_cast<i64>(m.ref_b), static_cast<i64>(m.ref_c),
                static_cast<i64>(m.level), static_cast<i64>(m.m68), static_cast<i64>(m.m70),
                static_cast<i64>(m.total)}) {
    c += " " + std::to_string(v);
  }
  for (u32 b : m.cases) c += " " + std::to_string(b);
  for (const Slot& s : m.slots) {
    c += " " + std::to_string(s.h48);
    for (u16 v : s.w) c += " " + std::to_string(v);
  }
  return c;
}

std::vector<u32> Gauges(const Machine& m) {
  ResetRuntime();
  Rows rows({game::kGauges});
  Stands st(m.total);
  Lay(m);
  // An element the routine skipped would read back as 0xCDCDCDCD, which cannot be mistaken for a
  // gauge value.
  Poison(kWork + 28992, 6 * 144);
  MemorySnapshot before({{kWork + 28992, 6 * 144}});
  const CallResult r = Call(game::kGauges, {game::kSlotRecords}, Returns::kWordPair);
  // The register pair is the same for every machine run through here, whatever the gauges come to.
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(r.v1, 100u);
  std::vector<u32> out;
  std::initializer_list<std::pair<u32, u32>> allowed = {
      // clang-format off
      {kWork + 28992 + 40, 4}, {kWork + 29136 + 40, 4}, {kWork + 29280 + 40, 4},
      {kWork + 29424 + 40, 4}, {kWork + 29568 + 40, 4}, {kWork + 29712 + 40, 4}};
      // clang-format on
  EXPECT_EQ(before.ChangesOutside(allowed), "") << "only word +40 of each element";
  for (u32 i = 0; i < 6; ++i) out.push_back(Get32(kWork + 28992 + 144 * i + 40));
  return out;
}

TEST(PreviewGauges, FixtureMachinesAgainstTheModel) {
  // The fixed seed repeats the same machines on a given standard library. Another library may draw
  // others, which does no harm because the model is given the same machines as the routine.
  std::mt19937 g(11);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  std::vector<Machine> machines;
  for (int n = 0; n < 24; ++n) {
    Machine m;
    const float refs[] = {0.0f, 1.0f, 333.0f, 1000.0f, 2500.0f, 47.25f};
    // The lower bound 0 lets a zero reference come up for block A alone; B and C draw from index 1
    // upward.
    m.ref_a = Bits(refs[pick(0, 5)]), m.ref_b = Bits(refs[pick(1, 5)]), m.ref_c = Bits(refs[pick(1, 5)]);
    m.level = static_cast<u8>(pick(0, 7));
    m.m68 = pick(0, 1) ? -1 : 5;
    m.m70 = pick(0, 1) ? -1 : 6;
    m.total = pick(-200, 3000);
    // Indices may repeat, so one block can serve several gauges and another none.
    for (auto& c : m.cases) c = static_cast<u32>(pick(0, 5));
    for (Slot& s : m.slots) {
      s.h48 = pick(0, 2) == 0 ? -1 : static_cast<i16>(pick(0, 3000));
      // A third of the draws stay within 0 to 3, so that small kind numbers such as 1 and 3 turn
      // up in the field at +136, which a range of 0 to 800 would seldom give.
      for (auto& w : s.w) w = static_cast<u16>(pick(0, 2) == 0 ? pick(0, 3) : pick(0, 800));
    }
    machines.push_back(m);
  }
  std::vector<std::string> commands;
  for (const Machine& m : machines) commands.push_back(Command(m));
  const auto expected = ModelRows(ZO2ZORI_SOURCE_DIR "/tests/lifted/lifted_017/002580b0_gauge_model.py", commands);
  for (size_t n = 0; n < machines.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Gauges(machines[n]), expected[n]);
  }
}

TEST(PreviewGauges, WorkedRatiosAndEdgeCases) {
  // Each case puts the named block in gauge 0 over a machine with the slots it names.
  struct Case {
    const char* name;
    u32 block;
    std::function<void(Machine&)> make;
    u32 value;
  };
  // Makes slot 0's first field the whole sum against a reference of 1000: a ratio of 0.75 stores
  // 750 and gives 40, while 1.0 and 1.25 both give 100, the upper limit.
  auto ref_a = [](float sum_ratio) {
    return [sum_ratio](Machine& m) {
      m.ref_a = Bits(1000.0f);
      m.slots[0].h48 = 1;
      m.slots[0].w[0] = static_cast<u16>(1000.0f * sum_ratio);
    };
  };
  // clang-format off
  const Case cases[] = {
      {"A, slots 0-3 empty", 0, [](Machine&) {}, 10},
      {"C, slots 0-3 empty", 2, [](Machine&) {}, 10},
      {"D, slot 3 empty", 3, [](Machine&) {}, 10},
      {"A at 0.75 r", 0, ref_a(0.75f), 40},
      {"A at r", 0, ref_a(1.0f), 100},
      {"A at 1.25 r", 0, ref_a(1.25f), 100},
      {"C at 0.25 r", 2, [](Machine& m) { m.ref_c = Bits(1000.0f), m.slots[1].h48 = 1, m.slots[1].w[1] = 200,
                                          m.slots[1].w[2] = 50; }, 50},
      {"B at 0.25 r", 1, [](Machine& m) { m.ref_b = Bits(1000.0f), m.slots[13].h48 = 1, m.slots[13].w[4] = 250; }, 70},
      {"B at 0.5 r", 1, [](Machine& m) { m.ref_b = Bits(1000.0f), m.slots[13].h48 = 1, m.slots[13].w[4] = 500; }, 100},
      {"B, slot 2 of kind 3 alone", 1, [](Machine& m) { m.ref_b = Bits(1.0f), m.slots[2].h48 = 1, m.slots[2].w[3] = 3,
                                                        m.slots[2].w[8] = 9; }, 10},
      {"B, slot 11 alone and excluded", 1, [](Machine& m) {
         m.ref_b = Bits(1.0f), m.slots[11].h48 = 1, m.slots[11].w[2] = 9, m.m70 = 4, m.slots[11].w[0] = 1; }, 10},
      {"D, a sum of 326", 3, [](Machine& m) { m.slots[3].h48 = 1, m.slots[3].w[5] = 300, m.slots[3].w[7] = 26; }, 50},
      {"D, a sum of 163", 3, [](Machine& m) { m.slots[3].h48 = 1, m.slots[3].w[5] = 163; }, 30},
      {"E, total 500", 4, [](Machine& m) { m.total = 500; }, 50},
      {"E, total 250", 4, [](Machine& m) { m.total = 250; }, 20},
      {"E, total 0", 4, [](Machine& m) { m.total = 0; }, 10},
      {"E, total -40", 4, [](Machine& m) { m.total = -40; }, 10},
      {"F, level 0", 5, [](Machine& m) { m.level = 0; }, 20},
      {"F, level 3", 5, [](Machine& m) { m.level = 3; }, 60},
      {"F, level 5", 5, [](Machine& m) { m.level = 5; }, 100},
      {"A with a zero reference wraps to 30", 0, [](Machine& m) { m.slots[0].h48 = 1, m.slots[0].w[0] = 5; }, 30},
      {"C with a zero reference", 2, [](Machine& m) { m.slots[0].h48 = 1, m.slots[0].w[1] = 5; }, 100},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Machine m;
    // Block F fills the other five gauges because it needs nothing but the level byte, so only
    // gauge 0 depends on the case.
    m.cases = {t.block, 5, 5, 5, 5, 5};
    t.make(m);
    EXPECT_EQ(Gauges(m)[0], t.value);
  }
}

TEST(PreviewGauges, BlockCallsCarryTheirIdsAndSlotAddresses) {
  Rows rows({game::kGauges});
  Machine m;
  m.cases = {1, 4, 5, 5, 5, 5};
  m.ref_b = Bits(1.0f);
  for (u32 k : {2u, 8u, 9u, 10u, 11u, 12u}) m.slots[k].h48 = 1;
  m.slots[2].w[3] = 1;       // kind 1
  m.slots[2].w[6] = 0x156;   // its id at +156
  for (u32 k : {8u, 10u, 11u, 12u}) m.slots[k].w[2] = static_cast<u16>(0x100 + k);  // ids at +132
  m.slots[9].w[3] = 0x109;   // id at +136
  Stands st(0);
  Lay(m);
  Call(game::kGauges, {game::kSlotRecords}, Returns::kWordPair);
  const auto& items = st.s.Calls(game::kItemValue);
  // Block B asks in the slot order 12, 2, 10, 11, 8, 9, and not in ascending order. The return
  // addresses tie each id to its own call site, so two swapped calls fail even when their sum is
  // unchanged.
  const std::vector<std::pair<u32, u32>> expected = {{0x10C, game::kGauges + 16}, {0x156, game::kGauges + 24},
                                                     {0x10A, game::kGauges + 32}, {0x10B, game::kGauges + 40},
                                                     {0x108, game::kGauges + 48}, {0x109, game::kGauges + 56}};
  ASSERT_EQ(items.size(), expected.size());
  for (size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(items[k].Arg(0), expected[k].first) << k;
    EXPECT_EQ(items[k].Ra(), expected[k].second) << k;
  }
  const auto& totals = st.s.Calls(game::kPartsTotal);
  ASSERT_EQ(totals.size(), 1u);
  for (int a = 0; a < 5; ++a) {
    // The arguments are the data pointers taken from word +32 of the records, not the records
    // themselves, and slot 8 is not among them although it is filled.
    const u32 slot = std::array<u32, 5>{2, 11, 10, 12, 9}[a];
    EXPECT_EQ(totals[0].Arg(a), kData + 256 * slot) << a;
  }
  EXPECT_EQ(totals[0].Ra(), game::kGauges + 64);
}

TEST(PreviewGauges, ChargesTheStretchesAndTakesTableWordsAsJumps) {
  Machine m;
  m.cases = {5, 5, 3, 5, 5, 5};
  {
    SCOPED_TRACE("the entry stretch, five further passes, block F five times and D once");
    ResetRuntime();
    Rows rows({game::kGauges});
    Stands st(0);
    Lay(m);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSlotRecords});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kGauges, Returns::kWordPair);
    // One unit is charged for each 4-byte instruction, so a stretch's length in bytes over 4 is
    // its charge: 23 for block F and 36 for block D.
    const size_t entry = (0x00258700 - game::kGauges) / 4, f = (0x00258BD8 - 0x00258B7C) / 4,
                 d = (0x00258AF4 - 0x00258A64) / 4;
    // Five runs of F and one of D come to 5 * 23 + 36 = 151 units, and the five further passes add
    // one each to the entry's own.
    EXPECT_EQ(heads.Heads().size(), entry + 5 + 5 * f + d);
    EXPECT_EQ(heads.Count(game::kGauges), 1u + 5u);
    EXPECT_EQ(heads.Count(0x00258B7C), 5u);
  }
  {
    SCOPED_TRACE("a word inside block F's stretch runs block F");
    m.level = 2;
    // One instruction past block F's start. At level 2 the gauge still comes to 40, the full
    // block's result.
    m.case0_word = 0x00258B80;
    EXPECT_EQ(Gauges(m)[0], 40u);
  }
}

TEST(PreviewGauges, AWordInsideTheEntrysStretchRunsTheRoutineAgainForEver) {
  // Gauge 0's word 0x258660: the entry's stretch from there (40 units), its frame opened again,
  // gauge 0 again; no element is written. The recorder ends the run at the first unit after three
  // such arrivals.
  Rows rows({game::kGauges});
  Machine m;
  m.case0_word = 0x00258660;
  Stands st(0);
  Lay(m);
  Poison(kWork + 28992, 6 * 144);
  MemorySnapshot before({{kWork + 28992, 6 * 144}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kSlotRecords});
  bool aborted = false;
  {
    LoopHeads heads(ctx);
    // The first pass through the entry takes 42 units and each of the three returns to 0x258660
    // takes 40, so the limit is 162.
    heads.Limit(42 + 3 * 40);
    try {
      CallGuest(ctx, game::kGauges, Returns::kWordPair);
    } catch (const lifted::Abort&) {
      aborted = true;
    }
    // The jump lands after the routine's first unit, which is why that head counts once while the
    // landing point and the stretch's last unit count four times: the entry pass and three
    // returns.
    EXPECT_EQ(heads.Count(game::kGauges), 1u);
    EXPECT_EQ(heads.Count(0x00258660), 4u);
    EXPECT_EQ(heads.Count(0x002586FC), 4u);
  }
  EXPECT_TRUE(aborted);
  // The frame is 16 bytes and is opened on all four passes with none closed, so the stack pointer
  // ends 64 bytes lower.
  EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kSp]), kTestSp - 4 * 16) << "a frame each arrival";
  EXPECT_EQ(before.Describe(), "");
}

TEST(PreviewGauges, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  // Every block, gauge 3's word inside block D's stretch, blocks B and E with their calls.
  Rows rows({game::kGauges});
  Machine m;
  m.cases = {0, 1, 2, 3, 4, 5};
  m.ref_a = Bits(700.0f), m.ref_b = Bits(90.0f), m.ref_c = Bits(333.0f);
  m.level = 3;
  m.total = 640;
  for (u32 k : {0u, 2u, 3u, 8u, 9u, 10u, 12u, 13u}) {
    m.slots[k].h48 = static_cast<i16>(k);
    for (u32 f = 0; f < 9; ++f) m.slots[k].w[f] = static_cast<u16>(40 + 13 * k + 7 * f);
  }
  // Replaces the 40 + 26 + 21 = 87 that the loop stored, so that slot 2 is of kind 1 and block B
  // asks for its item.
  m.slots[2].w[3] = 1;
  Stands st(m.total);
  BudgetSweep(
      [&](lifted::Context& ctx) {
        // Each run lays the machine afresh, so a run cannot pass on the strength of results left
        // by the one before.
        Lay(m);
        // Two instructions into block D; it has to come after Lay, which would put the block's own
        // start back.
        Put32(game::kGaugeCases + 12, kBlocks[3] + 8);
        Poison(kWork + 28992, 6 * 144);
        const size_t mark = st.s.Calls(game::kItemValue).size();
        SetArgs(ctx, {game::kSlotRecords});
        const GuestResult r = CallGuest(ctx, game::kGauges, Returns::kWordPair);
        std::string out = std::to_string(r.v0) + " " + std::to_string(r.v1);
        for (u32 i = 0; i < 6; ++i) out += " " + std::to_string(Get32(kWork + 28992 + 144 * i + 40));
        const auto& items = st.s.Calls(game::kItemValue);
        for (size_t k = mark; k < items.size(); ++k) out += " " + std::to_string(items[k].Arg(0));
        return out;
      },
      game::kGauges, game::kBrowserReset);
}

}  // namespace
}  // namespace zo2zori::testing
