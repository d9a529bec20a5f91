// Tests of the setup slot record builder F_001D0050 (generated/guest/lifted_010/001d0050.cpp) at
// its interface: the setup slot record area byte for byte on a patterned area against the
// independent Python model beside this test (001d0050_slot_model.py, which also lays the part
// data image, the menu data area's stored records and the part list), for every slot filled from
// an aligned and from unaligned sections, every slot cleared, and the pairing of slots 10 and 11;
// with the real id search, field cutter and memory fill, and the assembly check 0x20c2e0 as a
// stand-in doing the slot part record copy of mode 0. The case tables hold the game's block
// addresses. Then the re-check sequences and their calls, the table jumps to named, inner and
// outside addresses, the first budget unit and the budget sweep (stopped at any unit and resumed)
// over the copy loops.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr u32 kImage = 0x00800000, kMenu = 0x00900000;
// The game's fill blocks, slot 0 first.
constexpr u32 kFillBlocks[14] = {0x1d014c, 0x1d021c, 0x1d030c, 0x1d03dc, 0x1d04c8, 0x1d05b8, 0x1d06a8,
                                 0x1d0798, 0x1d0888, 0x1d0978, 0x1d0a68, 0x1d0da0, 0x1d10f4, 0x1d11e4};
constexpr u32 kClearBlocks[14] = {0x1d1388, 0x1d1398, 0x1d13b4, 0x1d13d0, 0x1d13e0, 0x1d13f0, 0x1d140c,
                                  0x1d141c, 0x1d142c, 0x1d143c, 0x1d144c, 0x1d14b4, 0x1d1528, 0x1d1544};
constexpr u32 kRecords[14] = {0x421a40, 0x421b90, 0x421d00, 0x421e90, 0x421ff0, 0x422150, 0x4222b0,
                              0x4223d0, 0x4224f0, 0x422610, 0x422740, 0x422880, 0x4229b0, 0x422af0};
constexpr u32 kSizes[14] = {160, 176, 192, 208, 144, 208, 144, 144, 144, 144, 160, 160, 144, 176};

std::vector<u8> Hex(const std::string& text) {
  std::vector<u8> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    out.push_back(static_cast<u8>(std::stoul(text.substr(i, 2), nullptr, 16)));
  }
  return out;
}

struct Scenario {
  u32 slot;
  u32 offset = 0x200;
  u32 new_flag = 0;
  u32 old_flag = 0;
  bool partner_empty = false;
  bool slot_empty = false;
};

// The model's fixture and the area it says the call must leave.
struct Model {
  std::vector<std::pair<u32, std::vector<u8>>> puts;
  std::vector<u8> want;
};

Model RunModel(const Scenario& s) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001d0050_slot_model.py";
  std::ostringstream args;
  args << s.slot << " " << s.offset << " " << s.new_flag << " " << s.old_flag << " " << (s.partner_empty ? 1 : 0)
       << " " << (s.slot_empty ? 1 : 0);
  int status = 0;
  const std::string text = CommandOutput("python3 " + script + " " + args.str() + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  std::istringstream in(text);
  std::string word, a, b;
  Model m;
  while (in >> word >> a >> b) {
    const u32 address = static_cast<u32>(std::stoul(a, nullptr, 16));
    if (word == "put") m.puts.push_back({address, Hex(b)});
    if (word == "want") m.want = Hex(b);
  }
  EXPECT_EQ(m.want.size(), game::kPairsEnd - game::kPairs + 32);
  return m;
}

// Lays a model's fixture, the case tables with the game's block addresses and the globals.
void Apply(const Model& m, u32 slot) {
  for (const auto& [address, bytes] : m.puts) PutBytes(address, bytes);
  PutJumpTable(0x004351C0, {0x1d014c, 0x1d021c, 0x1d030c, 0x1d03dc, 0x1d04c8, 0x1d05b8, 0x1d06a8, 0x1d0798,
                            0x1d0888, 0x1d0978, 0x1d0a68, 0x1d0da0, 0x1d10f4, 0x1d11e4});
  PutJumpTable(0x00435200, {0x1d1388, 0x1d1398, 0x1d13b4, 0x1d13d0, 0x1d13e0, 0x1d13f0, 0x1d140c, 0x1d141c,
                            0x1d142c, 0x1d143c, 0x1d144c, 0x1d14b4, 0x1d1528, 0x1d1544});
  Put32(game::kPartSlot, slot);
  Put32(game::kTreeSlot, slot);
  Put32(game::kNewBlock, kImage);
  Put32(game::kDataWord, kMenu);
}

std::vector<u8> Lay(const Scenario& s) {
  const Model m = RunModel(s);
  Apply(m, s.slot);
  return m.want;
}

// The slot part record copy 0x20c2e0 for mode 0: slot a0's record, its size by slot, from the
// record that word a0 of the array at a1 names to the one word a0 of the array at a2 names (no pair
// copy in mode 0).
void SlotRecordCopy(lifted::Context& c) {
  const u32 slot = static_cast<u32>(c.gpr[lifted::kA0]);
  if (slot >= 14) return;
  const u32 from = Get32(static_cast<u32>(c.gpr[lifted::kA1]) + 4 * slot);
  const u32 to = Get32(static_cast<u32>(c.gpr[lifted::kA2]) + 4 * slot);
  PutBytes(to, GetBytes(from, kSizes[slot]));
}

// The stored record of a slot in the menu data area: back to back in slot order from +0x8450.
u32 Stored(u32 slot) {
  u32 at = kMenu + 0x8450;
  for (u32 k = 0; k < slot; ++k) at += kSizes[k];
  return at;
}

// The builder with the real id search, cutter and fill; the assembly check as the record copy.
class SlotBuilder : public ::testing::Test {
 protected:
  SlotBuilder() { s_.Add(game::kCheck, SlotRecordCopy); }
  // One call on a laid scenario; the area (and 32 bytes after it) checked against the model.
  CallResult Run(const Scenario& s) {
    const std::vector<u8> want = Lay(s);
    const CallResult r = Call(game::kParameters);
    EXPECT_EQ(GetBytes(game::kPairs, game::kPairsEnd - game::kPairs + 32), want);
    return r;
  }
  Rows rows_{game::kParameters, game::kFindEntry, game::kCut, game::kFill};
  StandIns s_;
};

TEST_F(SlotBuilder, EveryFilledSlotGetsItsSectionCutAtItsFirstBlanksWhateverTheAlignment) {
  for (u32 slot = 0; slot < 14; ++slot) {
    for (u32 offset : {0x200u, 0x203u, 0x20Du, 0x1F8u + 4}) {
      SCOPED_TRACE(::testing::Message() << "slot " << slot << " offset 0x" << std::hex << offset);
      Run({slot, offset, 0x22, 0x33});
      // The record's two texts read cut.
      const char name[12] = {'P', 'A', 'R', 'T', static_cast<char>('0' + slot / 10),
                             static_cast<char>('0' + slot % 10), 0};
      EXPECT_EQ(GetString(kRecords[slot]), std::string(name));
      EXPECT_EQ(GetString(kRecords[slot] + 41), "MAKER" + std::to_string(offset));
    }
  }
}

TEST_F(SlotBuilder, AFilledSlotMakesNoAssemblyCheckWhenTheRecheckSlotIsTheSlot) {
  for (u32 slot : {0u, 3u, 10u, 11u, 13u}) {
    SCOPED_TRACE(slot);
    const size_t mark = s_.Order().size();
    Run({slot, 0x203});
    EXPECT_EQ(s_.Order().size(), mark) << "no assembly check when the re-check slot is the slot";
  }
}

TEST_F(SlotBuilder, Slots10And11KeepEachOtherInStepByTheirPairingFlags) {
  struct Pairing {
    u32 new_flag, old_flag;
    bool partner_empty;
  };
  // clang-format off
  const std::vector<Pairing> cases = {
      {1, 0, false}, {1, 1, false}, {1, 1, true},  // the partner becomes a copy of the new record
      // restored from the stored record (slot 11: cleared when 10 is empty)
      {0, 1, false}, {0, 1, true},
      {0, 0, false}, {0, 2, false},                // untouched
      {2, 1, false}, {255, 0, true},               // untouched
  };
  // clang-format on
  for (u32 slot : {10u, 11u}) {
    for (const Pairing& p : cases) {
      for (u32 offset : {0x200u, 0x205u}) {
        SCOPED_TRACE(::testing::Message() << "slot " << slot << " new " << p.new_flag << " old " << p.old_flag
                                          << " partner empty " << p.partner_empty << " offset " << offset);
        Run({slot, offset, p.new_flag, p.old_flag, p.partner_empty});
      }
    }
  }
}

TEST_F(SlotBuilder, AnEmptySlotIsClearedOverItsSizeAndNothingElse) {
  for (u32 slot = 0; slot < 14; ++slot) {
    SCOPED_TRACE(slot);
    const size_t mark = s_.Order().size();
    Run({slot, 0x200, 0, 0, false, true});
    EXPECT_EQ(GetBytes(kRecords[slot], kSizes[slot]), std::vector<u8>(kSizes[slot], 0));
    EXPECT_EQ(s_.Order().size(), mark) << "no call before the clear block";
  }
}

TEST_F(SlotBuilder, EmptySlot10Or11WithItsFlagClearsOrChecksThePartner) {
  for (u32 slot : {10u, 11u}) {
    const u32 partner = 21 - slot;
    for (bool partner_empty : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "slot " << slot << " partner empty " << partner_empty);
      const size_t mark = s_.Order().size();
      Run({slot, 0x200, 0, 1, partner_empty, true});
      if (partner_empty) {
        EXPECT_EQ(s_.Order().size(), mark);
      } else {
        ASSERT_EQ(s_.Order().size(), mark + 1);
        const RecordedCall& check = s_.Calls(game::kCheck).back();
        EXPECT_EQ((std::vector<u64>{check.Arg(0), check.Arg(1), check.Arg(2), check.Arg(3)}),
                  (std::vector<u64>{partner, kMenu + 0xA43C, 0x003EEA60, 0}));
      }
    }
  }
}

TEST_F(SlotBuilder, TheRecheckRunsForADifferingSlotAndItsPartner) {
  struct Recheck {
    u32 recheck;
    std::vector<u64> slots;  // the assembly checks' a0, in order
  };
  const std::vector<Recheck> cases = {{10, {10, 11}}, {11, {11, 10}}, {7, {7}}, {3, {}}};
  for (bool empty : {false, true}) {
    for (const Recheck& k : cases) {
      SCOPED_TRACE(::testing::Message() << "empty " << empty << " re-check " << k.recheck);
      const size_t mark = s_.Order().size();
      std::vector<u8> want = Lay({3, 0x200, 0, 0, false, empty});
      Put32(game::kTreeSlot, k.recheck);
      // The checks' arrays: the stored records into the slot records of the area; each slot
      // checked takes its stored record.
      for (u32 slot = 0; slot < 14; ++slot) {
        Put32(game::kEntryTable + 4 * slot, kRecords[slot]);
        Put32(kMenu + 0xA43C + 4 * slot, Stored(slot));
      }
      for (u64 slot : k.slots) {
        const std::vector<u8> stored = GetBytes(Stored(static_cast<u32>(slot)), kSizes[slot]);
        std::copy(stored.begin(), stored.end(), want.begin() + (kRecords[slot] - game::kPairs));
      }
      const CallResult r = Call(game::kParameters);
      EXPECT_EQ(GetBytes(game::kPairs, game::kPairsEnd - game::kPairs + 32), want);
      ASSERT_EQ(s_.Order().size(), mark + k.slots.size());
      const auto& checks = s_.Calls(game::kCheck);
      for (size_t i = 0; i < k.slots.size(); ++i) {
        const RecordedCall& call = checks[checks.size() - k.slots.size() + i];
        EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2), call.Arg(3)}),
                  (std::vector<u64>{k.slots[i], kMenu + 0xA43C, 0x003EEA60, 0}));
        // Sites entry + 8, + 16 on the filled path, + 24, + 32 on the empty one.
        EXPECT_EQ(call.Ra(), game::kParameters + (empty ? 24u : 8u) + 8 * static_cast<u32>(i) + 8);
        // The constant registers: s2, s3 on the filled path, s0, s1 on the empty one.
        EXPECT_EQ(call.gpr[empty ? lifted::kS0 : lifted::kS2], 0x003EEA60u);
        EXPECT_EQ(call.gpr[empty ? lifted::kS1 : lifted::kS3], 0xA43Cu);
      }
      // s4 = 0x1d20000 inside, given back on the way out.
      EXPECT_EQ(r.ctx.gpr[lifted::kS4], NewGuestContext().gpr[lifted::kS4]);
    }
  }
}

TEST_F(SlotBuilder, ASlotOf14OrMoreRunsNoBlock) {
  for (u32 slot : {14u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(slot);
    const std::vector<u8> want = Lay({0});
    const std::vector<u8> before = GetBytes(game::kPairs, game::kPairsEnd - game::kPairs + 32);
    Put32(game::kPartSlot, slot);
    Put32(game::kTreeSlot, slot);
    // The word past the list (or before it) chooses the path: here a part.
    Put32(game::kPartListA + 4 * slot, 5);
    Call(game::kParameters);
    EXPECT_EQ(GetBytes(game::kPairs, game::kPairsEnd - game::kPairs + 32), before);
  }
}

// The builder with every callee a stand-in doing the callee's work.
class SlotBuilderAlone : public ::testing::Test {
 protected:
  SlotBuilderAlone() {
    s_.Add(game::kCheck);
    s_.Add(game::kFindEntry, StandIns::Returns(2));
    s_.Add(game::kCut, [](lifted::Context& c) {
      const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
      if (Get8(a) == 0) return;
      u32 t = Get8(a) == ' ' ? a : a + 1;
      while (Get8(t) != ' ') ++t;
      Put8(t, 0);
    });
    s_.Add(game::kFill, [](lifted::Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA0]),
               std::vector<u8>(static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u8>(c.gpr[lifted::kA1])));
    });
  }
  Rows rows_{game::kParameters};
  StandIns s_;
};

TEST_F(SlotBuilderAlone, TheCutterRunsOnTheRecordThenPlus41FromTheEndingOrTheBlock) {
  for (u32 slot : {4u, 10u, 11u}) {
    SCOPED_TRACE(slot);
    const size_t mark = s_.Order().size();
    Lay({slot, 0x200, 0x44});
    Call(game::kParameters);
    ASSERT_EQ(s_.Order().size(), mark + 3);
    EXPECT_EQ(s_.Order()[mark], game::kFindEntry);
    const RecordedCall& search = s_.Calls(game::kFindEntry).back();
    EXPECT_EQ((std::vector<u64>{search.Arg(0), search.Arg(1), search.Arg(2)}), (std::vector<u64>{kImage, 0, 3}));
    EXPECT_EQ(search.Ra(), 0x001D00A8u);
    const auto& cuts = s_.Calls(game::kCut);
    const RecordedCall& one = cuts[cuts.size() - 2];
    const RecordedCall& two = cuts.back();
    EXPECT_EQ(one.Arg(0), kRecords[slot]);
    EXPECT_EQ(two.Arg(0), kRecords[slot] + 41);
    const u32 first_ra = slot == 10 ? 0x1d0bfc : slot == 11 ? 0x1d0f34 : 0x1d12d8;
    EXPECT_EQ(one.Ra(), first_ra);
    EXPECT_EQ(two.Ra(), first_ra + 8);
  }
}

TEST_F(SlotBuilderAlone, AnEmptySlot10Or11ClearsThePartnerFirstThenItself) {
  for (u32 slot : {10u, 11u}) {
    SCOPED_TRACE(slot);
    const size_t mark = s_.Order().size();
    Lay({slot, 0x200, 0, 1, true, true});
    Call(game::kParameters);
    const auto& fills = s_.Calls(game::kFill);
    ASSERT_EQ(s_.Order().size(), mark + 2);
    const RecordedCall& partner = fills[fills.size() - 2];
    EXPECT_EQ((std::vector<u64>{partner.Arg(0), partner.Arg(1), partner.Arg(2)}),
              (std::vector<u64>{kRecords[21 - slot], 0, 160}));
    EXPECT_EQ((std::vector<u64>{fills.back().Arg(0), fills.back().Arg(1), fills.back().Arg(2)}),
              (std::vector<u64>{kRecords[slot], 0, 160}));
    EXPECT_EQ(fills.back().Ra(), 0x001D1520u) << "the shared call at 0x1d1518";
  }
}

TEST_F(SlotBuilderAlone, WithABudgetOf1TheFirstStopIsAtTheSecondInstruction) {
  Lay({4});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  ctx.budget = 1;
  CallGuest(ctx, game::kParameters);
  ASSERT_FALSE(heads.Heads().empty());
  EXPECT_EQ(heads.Heads()[0], 0x001D0054u);
}

TEST_F(SlotBuilderAlone, TableWordsReachNamedInnerAndOutsideAddresses) {
  // 0x1d0148, the delay slot of the jump: the slot 0 block after one more unit.
  {
    const std::vector<u8> want = Lay({0, 0x203});
    Put32(0x004351C0, 0x001D0148);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kParameters);
    EXPECT_EQ(GetBytes(game::kPairs, game::kPairsEnd - game::kPairs + 32), want);
    const auto& h = heads.Heads();
    const auto at = std::find(h.begin(), h.end(), 0x001D0148u);
    ASSERT_NE(at, h.end());
    EXPECT_EQ(*(at - 1), 0x001D0144u);
    EXPECT_EQ(*(at + 1), 0x001D014Cu);
  }
  // An inner address of a stretch (inside the slot 6 block's set-up) runs the stretch from its
  // first instruction, charged from the target on.
  {
    const std::vector<u8> want = Lay({6, 0x203});
    Put32(0x004351C0 + 4 * 6, 0x001D06A8 + 0x10);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kParameters);
    EXPECT_EQ(GetBytes(game::kPairs, game::kPairsEnd - game::kPairs + 32), want);
    const auto& h = heads.Heads();
    const auto at = std::find(h.begin(), h.end(), 0x001D0144u);
    ASSERT_NE(at, h.end());
    EXPECT_EQ(*(at + 1), 0x001D06B8u);
    EXPECT_EQ(std::count(h.begin(), h.end(), 0x001D06A8u), 0);
  }
  // A word outside the routine or not a multiple of 4: a jump there, the frame as it is.
  for (u32 t : {game::kComparePanelCreate, 0x001D014Eu, game::kGameEntry}) {
    SCOPED_TRACE(t);
    s_.Add(t);
    Lay({2});
    const std::vector<u8> before = GetBytes(game::kPairs, game::kPairsEnd - game::kPairs);
    Put32(0x004351C0 + 8, t);
    lifted::Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    zo2zori::Dispatch(ctx, game::kParameters);
    ASSERT_EQ(s_.Calls(t).size(), 1u);
    EXPECT_EQ(s_.Calls(t)[0].Sp(), sp - 256);
    EXPECT_EQ(s_.Calls(t)[0].Arg(0), t) << "a0 holds the table word";
    EXPECT_EQ(GetBytes(game::kPairs, game::kPairsEnd - game::kPairs), before);
  }
}

TEST_F(SlotBuilderAlone, AStandAloneDelaySlotRunsItsInstructionAndFallsIntoTheNextBlock) {
  // 0x1d05b4, the slot 4 block's last store (SDR v0 at v1 + 8): with v1 and v0 as the table jump
  // left them (0x4351c0 + 4 x slot, 0x4351c0) it stores v0's low bytes at 0x4351c0 + 4 x slot + 8,
  // then the slot 5 block fills the slot 5 record.
  const std::vector<u8> want = Lay({5, 0x203});
  Put32(0x004351C0 + 4 * 5, 0x001D05B4);
  Put64(0x004351C0 + 28, 0x1111111111111111ull);
  Call(game::kParameters);
  EXPECT_EQ(GetBytes(game::kPairs, game::kPairsEnd - game::kPairs + 32), want);
  EXPECT_EQ(Get64(0x004351C0 + 28), 0x11111111004351C0ull) << "v0's low four bytes: SDR 4 past a doubleword";
}

// What a run left: the area, the calls with their first three arguments and ra.
std::string Left(const StandIns& s, size_t mark) {
  std::ostringstream out;
  for (u8 b : GetBytes(game::kPairs, game::kPairsEnd - game::kPairs + 32)) out << static_cast<int>(b) << ",";
  for (size_t i = mark; i < s.Order().size(); ++i) out << " " << s.Order()[i];
  return out.str();
}

TEST_F(SlotBuilderAlone, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  // clang-format off
  const std::vector<Scenario> scenarios = {
      {1, 0x203},                   // byte-exact loop and the tail in the delay slot
      {3, 0x200},                   // doubleword loop and the shared store at 0x1d12cc
      {10, 0x205, 1, 0},            // save, byte-exact load, mirror
      {11, 0x200, 0, 1, true},      // save, load, restore, clear of slot 10
      {11, 0x200, 0, 1, true, true},  // the clear block of slot 11
  };
  // clang-format on
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(::testing::Message() << "slot " << sc.slot << " offset " << sc.offset);
    const Model model = RunModel(sc);
    const auto units = BudgetSweep(
        [&](lifted::Context& ctx) {
          Apply(model, sc.slot);
          Put32(game::kTreeSlot, sc.slot == 3 ? 11 : sc.slot);
          const size_t mark = s_.Order().size();
          CallGuest(ctx, game::kParameters);
          return Left(s_, mark);
        },
        game::kParameters, game::kComparePanelCreate);
    ASSERT_GT(units.size(), 16u);
    for (u32 i = 0; i < 16; ++i) ASSERT_EQ(units[i], game::kParameters + 4 * i) << "the entry's stretch";
    if (sc.slot == 1) {
      // Five passes of the byte-exact loop, each charged from its head: 16 transfers, 3
      // instructions and the branch.
      EXPECT_EQ(std::count(units.begin(), units.end(), 0x001D0250u), 5);
      EXPECT_EQ(std::count(units.begin(), units.end(), 0x001D029Cu), 5) << "the loop's branch";
      EXPECT_EQ(std::count(units.begin(), units.end(), 0x001D02A0u), 0) << "its delay slot goes with it";
    }
    if (sc.slot == 3) {
      EXPECT_EQ(std::count(units.begin(), units.end(), 0x001D0470u), 6);
      EXPECT_EQ(std::count(units.begin(), units.end(), 0x001D12CCu), 1);
    }
  }
}

}  // namespace
