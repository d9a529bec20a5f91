// One slot's record from resident part models at its interface: the models and their reserved
// draw records, the block step through fixture case tables holding the five block entries (the
// worked cases), the slot step's jump to the draw-record step, to a block, and out to the code
// after it (a tail call with the frame open), the slots outside both ranges, the budget sweep of
// the per-instruction form, and the word store of the slot entry. The palettes and the round-up
// are stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00244368_kit.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

// Runs the routine that fills a slot's record from models already in memory, and checks the
// record, the draw records and the paths taken through two tables of code addresses. Resident
// writes both tables, the model and block tables and two small models, and a test then changes
// entries to steer the routine. The slot table decides where control goes for the draw records,
// and the block table decides which block words slots 9 to 13 receive. Those edits must come after
// Resident is built, because its constructor rewrites the tables.
constexpr u32 kMachine = 0x01200000, kBufferC = 0x01400000;
constexpr u32 kModelA = 0x01500000, kModelB = 0x01510000;
// Index 0 is padding, so that kBlock[k] is the entry address of block k.
constexpr u32 kBlock[6] = {0, 0x00244B90, 0x00244BB0, 0x00244BD4, 0x00244BF8, 0x00244C1C};

struct Resident {
  StandIns s;
  Resident() {
    s.Add(game::kBuildPalettes);
    s.Add(game::kRoundUp, [](lifted::Context& c) { SetV0(c, (Lo(c, lifted::kA0) + 15) & ~15u); });
    Poison(kMachine, 160);
    for (u32 i = 0; i < 16; ++i) Put32(game::kSlotRecords + 4 * i, 0);
    // Starting 4 bytes past a 16-byte boundary makes the rounding visible: the first draw record
    // must land at kBufferC + 16.
    Put32(game::kFreeAddress, kBufferC + 4);
    PutWords(game::kAreaTableD24A00, {0x00900000, 0x00910000, 0x00920000});
    // Block entries are 80 bytes apart, and each value carries its own index, so a result names
    // the entry it was read from.
    for (u32 i = 0; i < 6; ++i) Put32(game::kResidentBlocks + 80 * i, 0x00A00000 + i);
    // Every slot's case: the draw-record step; blocks: slot 9 + k - 1 -> block k.
    for (u32 s = 0; s < 15; ++s) Put32(game::kSlotCases + 4 * s, game::kDraw244D64);
    PutWords(game::kBlockCases, {kBlock[1], kBlock[2], kBlock[3], kBlock[4], kBlock[5]});
    for (u32 r = 0; r < 28; ++r) Put32(game::kResidentModels + 4 * r, 0);
    // Model A has two meshes, with records at 16 and 96, and model B has one. Every offset is
    // different, so a mixed-up mesh or field cannot pass.
    PutRecord(kModelA, {U32(8, 2), U32(16 + 52, 0x10), U32(16 + 60, 0x20), U32(16 + 68, 0x30), U32(96 + 52, 0x11),
                        U32(96 + 60, 0x21), U32(96 + 68, 0x31)});
    PutRecord(kModelB, {U32(8, 1), U32(16 + 52, 0x40), U32(16 + 60, 0x50), U32(16 + 68, 0x60)});
  }
  // Each slot owns a pair of model addresses, 8 bytes in all, and 0 means that the model is
  // absent.
  void Models(u32 slot, u32 a, u32 b) { PutWords(game::kResidentModels + 8 * slot, {a, b}); }
  // The halfword 500 + slot is the part number that must turn up at +48 of the record.
  void Run(u32 slot) {
    Put16(kMachine + 48 + 2 * slot, static_cast<u16>(500 + slot));
    EXPECT_EQ(Call(game::kFillPart, {kMachine, game::kSlotRecords, slot, 0, game::kFreeAddress}, Returns::kWord).Word(),
              0);
  }
};

TEST(PreviewResidentSlot, TakesTheModelsReservesAndBuildsTheirDrawRecords) {
  Rows rows({game::kFillPart});
  Resident t;
  t.Models(2, kModelA, kModelB);
  for (u32 i = 0; i < 80; ++i) Put8(kMachine + 80 + i, static_cast<u8>(i));
  Poison(kBufferC, 0x100);
  t.Run(2);
  // Words 0 and 1 are the mesh counts and 2 and 3 the models' own addresses, as resident models
  // are not copied. Model A's two records fill 16 to 80, so model B's start at 80.
  EXPECT_EQ(GetWords(game::kSlotRecords, 12),
            (std::vector<u32>{2, 1, kModelA, kModelB, 0, 0, 0, 0, 0, 0, kBufferC + 16, kBufferC + 80}));
  EXPECT_EQ(Get16(game::kSlotRecords + 48), 502u);
  EXPECT_EQ(Get32(game::kFreeAddress), kBufferC + 112);
  EXPECT_EQ(GetWords(kBufferC + 16, 6),
            (std::vector<u32>{0x00900000, 0x00910000, 0x00920000, kModelA + 0x10, kModelA + 0x20, kModelA + 0x30}));
  EXPECT_EQ(GetWords(kBufferC + 48, 6),
            (std::vector<u32>{0x00900000, 0x00910000, 0x00920000, kModelA + 0x11, kModelA + 0x21, kModelA + 0x31}));
  EXPECT_EQ(GetWords(kBufferC + 80, 6),
            (std::vector<u32>{0x00900000, 0x00910000, 0x00920000, kModelB + 0x40, kModelB + 0x50, kModelB + 0x60}));
  std::vector<u32> colours;
  // The bytes hold their own index here, so set 3 reads 45 to 59.
  for (u32 j = 0; j < 15; ++j) colours.push_back(45 + j);
  EXPECT_EQ(GetWords(0x01D24A10, 15), colours) << "colour set 3 for slot 2";
  // There is one round-up per model. The second finds kBufferC + 80 already aligned and changes
  // nothing.
  ASSERT_TRUE(CallsAre(t.s, {game::kBuildPalettes, game::kRoundUp, game::kRoundUp}));
  EXPECT_EQ(t.s.Calls(game::kBuildPalettes)[0].Ra(), game::kFillPart + 16);
  EXPECT_EQ(t.s.Calls(game::kRoundUp)[0].Ra(), game::kFillPart + 24);
  EXPECT_EQ(t.s.Calls(game::kRoundUp)[0].Sp(), kTestSp - 192);
  // The caller's s0 and s1 are saved 16 bytes apart, at sp + 32 and sp + 48.
  EXPECT_EQ(t.s.Calls(game::kRoundUp)[0].StackSlot(4), Canary(lifted::kS0));
  EXPECT_EQ(t.s.Calls(game::kRoundUp)[0].StackSlot(6), Canary(lifted::kS1));
  EXPECT_EQ(t.s.Calls(game::kRoundUp)[0].Word(4), game::kFreeAddress);
  EXPECT_EQ(t.s.Calls(game::kRoundUp)[0].Word(5), 1u);
}

TEST(PreviewResidentSlot, AbsentModelsAndTheFirstModelMissing) {
  for (u32 slot : {6u, 7u}) {
    SCOPED_TRACE(slot);
    Rows rows({game::kFillPart});
    Resident t;
    if (slot == 7) t.Models(7, 0, kModelB);
    Poison(kBufferC, 0x40);
    t.Run(slot);
    EXPECT_TRUE(t.s.Calls(game::kBuildPalettes).empty()) << "no colour set";
    if (slot == 6) {
      EXPECT_EQ(GetWords(game::kSlotRecords, 12), std::vector<u32>(12, 0));
      EXPECT_EQ(Get32(game::kFreeAddress), kBufferC + 4);
    } else {
      // With model 0 missing, model 1 still has its count and its 32 bytes reserved, so the free
      // address moves from 16 to 48, but the space stays unwritten.
      EXPECT_EQ(GetWords(game::kSlotRecords, 12),
                (std::vector<u32>{0, 1, 0, kModelB, 0, 0, 0, 0, 0, 0, 0, kBufferC + 16}));
      EXPECT_EQ(Get32(game::kFreeAddress), kBufferC + 48);
      EXPECT_EQ(GetBytes(kBufferC + 16, 32), std::vector<u8>(32, 0xCD)) << "no draw record without model 0";
    }
  }
}

TEST(PreviewResidentSlot, TheBlockStepThroughTheCaseTable) {
  struct Case {
    u32 slot;
    bool model0, model1;
    // The words expected at +16 and +20 of the record. Each one stays 0 when the model it belongs
    // to is absent.
    u32 block16, block20;
  };
  // The table is indexed by slot - 9. Block 5, for slot 13, gives its pair in falling order, 5
  // then 4, unlike the others. Slots 8 and 0 lie outside the range and get no block words.
  for (const Case& k : {Case{10, true, true, 0x00A00002, 0x00A00003}, Case{9, false, true, 0, 0x00A00001},
                        Case{11, true, false, 0x00A00003, 0}, Case{12, true, true, 0x00A00004, 0x00A00005},
                        Case{13, true, true, 0x00A00005, 0x00A00004}, Case{9, true, true, 0x00A00000, 0x00A00001},
                        Case{8, true, true, 0, 0}, Case{0, true, true, 0, 0}}) {
    SCOPED_TRACE(k.slot);
    Rows rows({game::kFillPart});
    Resident t;
    t.Models(k.slot, k.model0 ? kModelA : 0, k.model1 ? kModelB : 0);
    t.Run(k.slot);
    EXPECT_EQ(GetWords(game::kSlotRecords + 16, 2), (std::vector<u32>{k.block16, k.block20}));
  }
  // The table alone decides: slot 9 sent to block 2.
  Rows rows({game::kFillPart});
  Resident t;
  Put32(game::kBlockCases, kBlock[2]);
  t.Models(9, kModelA, kModelB);
  t.Run(9);
  EXPECT_EQ(GetWords(game::kSlotRecords + 16, 2), (std::vector<u32>{0x00A00002, 0x00A00003}));
}

TEST(PreviewResidentSlot, TheSlotStepResumesOwnCodeAndLeavesForTheCodeAfterIt) {
  {
    // A slot case naming an instruction inside the draw-record step enters that step.
    Rows rows({game::kFillPart});
    Resident t;
    t.Models(3, kModelA, kModelB);
    // Entry 3 is at byte 12. The address is two instructions into the step, and the records must
    // come out the same as from its start.
    Put32(game::kSlotCases + 12, game::kDraw244D64 + 8);
    t.Run(3);
    EXPECT_EQ(Get32(game::kFreeAddress), kBufferC + 112);
    EXPECT_EQ(GetWords(kBufferC + 80, 6),
              (std::vector<u32>{0x00900000, 0x00910000, 0x00920000, kModelB + 0x40, kModelB + 0x50, kModelB + 0x60}));
  }
  {
    Rows rows({game::kFillPart});
    Resident t;
    t.Models(5, kModelA, 0);
    Put32(game::kSlotCases + 20, game::kForeign + 8);
    u32 seen_sp = 0;
    // The code after the jump goes on on the open frame: here it returns as the routine's end does.
    t.s.Add(game::kForeign + 8, [&seen_sp](lifted::Context& c) {
      seen_sp = Lo(c, lifted::kSp);
      const u32 sp = seen_sp;
      for (u32 r = 0; r < 8; ++r) c.gpr[lifted::kS0 + r] = Get64(sp + 32 + 16 * r);
      c.gpr[lifted::kFp] = Get64(sp + 160);
      c.gpr[lifted::kRa] = Get64(sp + 176);
      c.gpr[lifted::kSp] += 192;
      SetV0(c, 0);
    });
    t.Run(5);
    EXPECT_EQ(seen_sp, kTestSp - 192);
    ASSERT_EQ(t.s.Calls(game::kForeign + 8).size(), 1u);
    EXPECT_EQ(t.s.Calls(game::kForeign + 8)[0].Ra(), game::kFillPart + 24) << "ra as the last call left it";
    EXPECT_EQ(Get32(game::kFreeAddress), kBufferC + 4) << "the draw-record step did not run";
  }
}

TEST(PreviewResidentSlot, BudgetSweepOverABlockSlot) {
  // Slot 10 goes through a block and slot 2 through the palettes, so between them the sweep covers
  // both optional steps.
  for (u32 slot : {10u, 2u}) {
    SCOPED_TRACE(slot);
    Rows rows({game::kFillPart});
    Resident t;
    BudgetSweep(
        [&t, slot](lifted::Context& ctx) {
          // The body resets the record and the free address itself, because a later run would
          // otherwise start from what the previous one left.
          for (u32 i = 0; i < 16; ++i) Put32(game::kSlotRecords + 4 * i, 0);
          Put32(game::kFreeAddress, kBufferC + 4);
          t.Models(slot, kModelA, kModelB);
          // The call log keeps growing over the runs, so only the calls made since this mark are
          // counted.
          const size_t mark = t.s.Order().size();
          SetArgs(ctx, {kMachine, game::kSlotRecords, slot, 0, game::kFreeAddress});
          CallGuest(ctx, game::kFillPart, Returns::kWord);
          std::string left;
          for (u32 w : GetWords(game::kSlotRecords, 16)) left += std::to_string(w) + " ";
          // These 32 words cover all 112 bytes that the draw records can reach.
          for (u32 w : GetWords(kBufferC, 32)) left += std::to_string(w) + " ";
          left += "|" + std::to_string(Get32(game::kFreeAddress)) + "|" + std::to_string(t.s.Order().size() - mark);
          return left;
        },
        game::kFillPart, game::kStoreWord);
  }
}

TEST(PreviewSlotEntry, StoresTheWordAndNothingElse) {
  Rows rows({game::kStoreWord});
  // The poison surrounds the target word, with 16 bytes before it and 28 after, so a wider or
  // misplaced store would show as a change.
  Poison(0x01D26890, 48);
  const MemorySnapshot before({{0x01D26890, 48}});
  Call(game::kStoreWord, {0x01D268A0, 0x01D264A0});
  EXPECT_EQ(Get32(game::kSlotEntries), 0x01D264A0u);
  EXPECT_EQ(before.ChangesOutside({{0x01D268A0, 4}}), "");
}

}  // namespace
}  // namespace zo2zori::testing
