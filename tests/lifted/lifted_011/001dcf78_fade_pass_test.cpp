// The machine model's fade-out and resume pass object (generated/guest/lifted_011/001dcf78.cpp):
// its create, the fade-out and the resume steps of its pass-A routine with the handler words
// moved out of slot 12 and back, its pass-B routine and its remove; a fade-out followed by a
// resume through the real screen passes; and the second model object borrowing the same words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001dcf78_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::Args;

constexpr u32 kRecord = 0x01350000;

// Lays a pass record by hand: the screen slot in the first word, then the mode (0 fades out, 1
// resumes), the first-frame byte and the done byte. The remaining bytes keep 0x5A, so a stray
// write shows up in a snapshot.
void LayPass(u8 mode, u8 first_frame, u8 done, u32 slot = 3) {
  Poison(kRecord, 24, 0x5A);
  Put32(kRecord, slot);
  Put8(kRecord + 4, mode);
  Put8(kRecord + 5, first_frame);
  Put8(kRecord + 6, done);
  Put32(game::kFadePassWord, kRecord);
  // Registers the routines under the record's slot, as the create routine does, since pass B and
  // the remove are expected to clear these entries.
  Put32(game::kMenuScreenPassA + 4 * slot, game::kFadePassA);
  Put32(game::kMenuScreenPassB + 4 * slot, game::kFadePassB);
}

TEST(ModelFadePass, CreateTakesAScreenSlotAndLaysTheRecord) {
  Rows rows({game::kPassObject});
  StandIns stand_ins;
  // Slot 4 puts the two routines 16 bytes into their tables, which are the offsets checked below.
  stand_ins.Add(game::kScreenSlot, StandIns::Returns(4));
  stand_ins.Add(game::kAllocate, StandIns::Returns(kRecord));
  Poison(kRecord, 24, 0x5A);
  // A leftover pointer from an earlier object must be replaced by the new record.
  Put32(game::kFadePassWord, 0x01234560);
  MemorySnapshot snap({{kRecord, 24}, {game::kMenuScreenPassA, 80}, {game::kFadePassWord, 4}});
  const CallResult r = Call(game::kPassObject, {0x301}, Returns::kWordPair);
  EXPECT_EQ(r.v0, kRecord);
  EXPECT_EQ(r.v1, kRecord);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kScreenSlot, game::kAllocate}));
  EXPECT_EQ(stand_ins.Calls(game::kScreenSlot)[0].Ra(), 0x001DF088u);
  EXPECT_EQ(Args(stand_ins.Calls(game::kAllocate)[0], 2), (std::vector<u64>{24, 0}));
  EXPECT_EQ(stand_ins.Calls(game::kAllocate)[0].Ra(), 0x001DF098u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), game::kFadePassA);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 16), game::kFadePassB);
  EXPECT_EQ(Get32(game::kFadePassWord), kRecord);
  // The slot word is followed by mode 1, first frame 1 and done 0. Of the argument 0x301 only 0x01
  // is kept, and the byte after the done flag is not written.
  EXPECT_EQ(GetBytes(kRecord, 8), (std::vector<u8>{4, 0, 0, 0, 1, 1, 0, 0x5A})) << "mode is a0's low byte";
  EXPECT_EQ(
      snap.ChangesOutside(
          {{kRecord, 7}, {game::kMenuScreenPassA + 16, 4}, {game::kMenuScreenPassB + 16, 4}, {game::kFadePassWord, 4}}),
      "");
}

TEST(ModelFadePass, FadeOutStepsAndSuspendsTheModel) {
  Rows rows({game::kFadePassA});
  struct Case {
    float level, step, expected;
    bool suspended;
  } cases[] = {{64.0f, 16.0f, 48.0f, false}, {0.5f, 0.25f, 0.25f, false}, {16.0f, 16.0f, 0.0f, true},
               {10.0f, 16.0f, 0.0f, true},   {0.0f, 16.0f, 0.0f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.level) + " - " + std::to_string(k.step));
    LayWork();
    LayModel();
    Put32(kWork + 0xA2E0, 12);
    // The words that take the handlers start empty, so finding the model's routines there
    // afterwards proves that this call moved them.
    PutVec(kWork + 0xA368, {0, 0, 0});
    PutF32(kModel + 0x239C, k.level);
    PutF32(game::kFadeOutStep43FD44, k.step);
    // The step of the other direction is set to 99, so reading the wrong one gives a wrong level.
    PutF32(game::kFadeInStep, 99.0f);
    LayPass(0, 1, 0);
    MemorySnapshot snap({{kModel, 9152}, {game::kUpdateWords, 0x1800}, {kWork + 0xA360, 16}, {kRecord, 24}});
    Call(game::kFadePassA, {3});
    EXPECT_EQ(GetF32(kModel + 0x239C), k.expected);
    if (k.suspended) {
      EXPECT_EQ(GetWords(kWork + 0xA368, 3),
                (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
      EXPECT_EQ(SlotWords(12), (std::vector<u32>{0, 0, 0}));
      EXPECT_EQ(Get8(kRecord + 6), 1u);
      // Compares the bits because the float comparison above would also accept -0.0.
      EXPECT_EQ(Get32(kModel + 0x239C), 0u);
    } else {
      // Until the fade ends, only the level may change: the handlers stay in slot 12 and keep
      // running.
      EXPECT_EQ(snap.ChangesOutside({{kModel + 0x239C, 4}}), "");
    }
    // Slot 12's entry is 48 bytes into each of the three handler tables. The neighbouring slots
    // and the rest of the record must stay as they were.
    EXPECT_EQ(snap.ChangesOutside({{kModel + 0x239C, 4},
                                   {kWork + 0xA368, 12},
                                   {game::kUpdateWords + 48, 4},
                                   {game::kDrawWords + 48, 4},
                                   {game::kCloseWords + 48, 4},
                                   {kRecord + 6, 1}}),
              "");
  }
}

TEST(ModelFadePass, ResumePutsTheWordsBackAndFadesIn) {
  Rows rows({game::kFadePassA});
  struct Case {
    u8 first_frame;
    float level, step, expected;
    // A first frame sets the done flag whatever the level, even at 8. On later frames it is set
    // only once the level reaches 128, which is also the cap: 126 + 4 gives 128.
    bool done;
  } cases[] = {{1, 0.0f, 8.0f, 8.0f, true},      {1, 120.0f, 8.0f, 128.0f, true}, {1, 125.0f, 8.0f, 128.0f, true},
               {0, 60.0f, 8.0f, 68.0f, false},   {0, 127.0f, 0.5f, 127.5f, false}, {0, 127.5f, 0.5f, 128.0f, true},
               {0, 126.0f, 4.0f, 128.0f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.first_frame) + " " + std::to_string(k.level) + " + " + std::to_string(k.step));
    LayWork();
    LayModel();
    // Recreates the state after a fade-out: slot 12 empty and the three handlers kept in the work
    // block.
    PutSlotWords(12, 0, 0, 0);
    Put32(kWork + 0xA2E0, 12);
    Put32(kWork + 0xA368, game::kMenuMachineModelUpdate);
    Put32(kWork + 0xA36C, game::kFirstDraw);
    Put32(kWork + 0xA370, game::kMenuMachineModelClose);
    PutF32(kModel + 0x239C, k.level);
    PutF32(game::kFadeInStep, k.step);
    PutF32(game::kFadeOutStep43FD44, 99.0f);
    LayPass(1, k.first_frame, 0);
    MemorySnapshot snap({{kModel, 9152}, {game::kUpdateWords, 0x1800}, {kWork + 0xA360, 16}, {kRecord, 24}});
    Call(game::kFadePassA, {3});
    EXPECT_EQ(GetF32(kModel + 0x239C), k.expected);
    EXPECT_EQ(Get8(kRecord + 6), k.done ? 1u : 0u);
    EXPECT_EQ(Get8(kRecord + 5), 0u);
    // Only the first frame puts the handlers back. With the first-frame byte at 0 the slot stays
    // empty, although the work block still holds the words.
    EXPECT_EQ(SlotWords(12), (k.first_frame ? std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw,
                                                               game::kMenuMachineModelClose}
                                            : std::vector<u32>{0, 0, 0}));
    // Resuming copies the words and does not clear them, so the work block holds them afterwards
    // too.
    EXPECT_EQ(GetWords(kWork + 0xA368, 3),
              (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
    // The two bytes at kRecord + 5 are the first-frame and done flags.
    EXPECT_EQ(snap.ChangesOutside({{kModel + 0x239C, 4},
                                   {game::kUpdateWords + 48, 4},
                                   {game::kDrawWords + 48, 4},
                                   {game::kCloseWords + 48, 4},
                                   {kRecord + 5, 2}}),
              "");
  }
}

TEST(ModelFadePass, PassBFreesWhenDoneAndRemoveFreesAlways) {
  Rows rows({game::kFadePassB, game::kRemovePassObject});
  StandIns stand_ins;
  stand_ins.Add(game::kHeapFree);
  LayWork();
  LayModel();
  // A made-up value in the saved handler words. Neither routine may touch it, nor put it into slot
  // 12.
  Put32(kWork + 0xA368, 0x77);
  LayPass(0, 1, 0);
  {
    MemorySnapshot snap({{kRecord, 24}, {game::kMenuScreenPassA, 80}, {game::kFadePassWord, 4}});
    Call(game::kFadePassB, {3});
    // With the done flag clear, pass B changes nothing and frees nothing, so the object lives on
    // into the next frame.
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_TRUE(stand_ins.Calls(game::kHeapFree).empty());
  }
  struct Case {
    u32 routine;
    u8 done;
    u32 ra;
    // Both routines free the record, but the second argument differs: pass B passes the record
    // again and the remove passes a fixed address.
    u64 a1;
  } cases[] = {{game::kFadePassB, 1, 0x001DF2D4, kRecord}, {game::kRemovePassObject, 0, 0x001DF280, 0x004244C0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.routine);
    // The record says slot 6 while the call below passes 9, so the entries cleared at offset 24
    // show that the slot is taken from the record and not from the argument.
    LayPass(0, 1, k.done, 6);
    // Slot 5's entries are filled to show that clearing slot 6 leaves its neighbour alone.
    Put32(game::kMenuScreenPassA + 20, 0x11);
    Put32(game::kMenuScreenPassB + 20, 0x22);
    PutF32(kModel + 0x239C, 40.0f);
    MemorySnapshot snap({{kRecord, 24},
                         {game::kMenuScreenPassA, 80},
                         {kModel, 9152},
                         {kWork + 0xA360, 16},
                         {game::kUpdateWords, 0x1800}});
    // The log runs on across the cases, so the number of frees is compared with the count before
    // the call.
    const size_t before = stand_ins.Calls(game::kHeapFree).size();
    Call(k.routine, {9});
    ASSERT_EQ(stand_ins.Calls(game::kHeapFree).size(), before + 1);
    EXPECT_EQ(Args(stand_ins.Calls(game::kHeapFree).back(), 2), (std::vector<u64>{kRecord, k.a1}));
    EXPECT_EQ(stand_ins.Calls(game::kHeapFree).back().Ra(), k.ra);
    EXPECT_EQ(Get32(game::kFadePassWord), 0u);
    EXPECT_EQ(snap.ChangesOutside({{game::kMenuScreenPassA + 24, 4}, {game::kMenuScreenPassB + 24, 4}}), "");
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 24) | Get32(game::kMenuScreenPassB + 24), 0u);
  }
}

TEST(ModelFadePass, FadeOutThenResumeThroughTheScreenPasses) {
  Rows rows({game::kPassObject, game::kFadePassA, game::kFadePassB, game::kScreenSlot, game::kScreenPassA,
             game::kScreenPassB});
  StandIns stand_ins;
  // Two records at different addresses, 32 bytes apart for a size of 24, so that each free can be
  // matched to its object.
  stand_ins.Add(game::kAllocate, StandIns::Script({StandIns::Returns(kRecord), StandIns::Returns(kRecord + 32)}));
  stand_ins.Add(game::kHeapFree);
  LayWork();
  LayModel();
  Put32(kWork + 0xA2E0, 12);
  // Empties the ten slots of both passes, so the real allocator finds a free one and the passes
  // run nothing but the object under test.
  for (u32 s = 0; s < 10; ++s) {
    Put32(game::kMenuScreenPassA + 4 * s, 0);
    Put32(game::kMenuScreenPassB + 4 * s, 0);
  }
  PutF32(kModel + 0x239C, 100.0f);
  PutF32(game::kFadeOutStep43FD44, 40.0f);
  PutF32(game::kFadeInStep, 50.0f);
  // Pass A has to run before pass B: it sets the done flag that pass B reads to free the object in
  // the same frame.
  const auto frame = [] {
    Call(game::kScreenPassA);
    Call(game::kScreenPassB);
  };
  Call(game::kPassObject, {0});
  std::vector<float> levels;
  for (int f = 0; f < 3; ++f) {
    frame();
    levels.push_back(GetF32(kModel + 0x239C));
  }
  // 100 falls by 40 a frame to 60, then 20, and the third step would give -20, which is clamped to
  // 0.
  EXPECT_EQ(levels, (std::vector<float>{60.0f, 20.0f, 0.0f}));
  EXPECT_EQ(SlotWords(12), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(Get32(game::kFadePassWord), 0u) << "freed in the pass B of the frame that suspended";
  ASSERT_EQ(stand_ins.Calls(game::kHeapFree).size(), 1u);
  Call(game::kPassObject, {1});
  frame();
  EXPECT_EQ(SlotWords(12),
            (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
  // One step of 50 up from 0. The object is gone after this frame, so it raises the level no
  // further.
  EXPECT_EQ(GetF32(kModel + 0x239C), 50.0f);
  EXPECT_EQ(Get32(game::kFadePassWord), 0u) << "a resume object ends in its first frame";
  ASSERT_EQ(stand_ins.Calls(game::kHeapFree).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[1].Arg(0), kRecord + 32);
}

TEST(ModelFadePass, UnknownCasesStop) {
  Rows rows({game::kPassObject, game::kFadePassA, game::kFadePassB, game::kRemovePassObject});
  StandIns stand_ins;
  stand_ins.Add(game::kScreenSlot, StandIns::Returns(static_cast<u64>(-1)));
  stand_ins.Add(game::kAllocate, StandIns::Returns(kRecord));
  // Each stop comes before the routine writes anything.
  const auto stops = [&](u32 routine, std::initializer_list<u64> args, const char* what) {
    const MemorySnapshot before({{game::kMenuScreenPassA, 0x60}, {game::kFadePassWord, 4}, {kRecord, 64}});
    EXPECT_THROW(Call(routine, args), Unimplemented) << what;
    EXPECT_EQ(before.Describe(), "") << what;
  };
  stops(game::kPassObject, {0}, "no free screen slot");
  // The slot is asked for before the memory, so a failure there leaves no allocation behind.
  EXPECT_TRUE(stand_ins.Calls(game::kAllocate).empty());
  Put32(game::kFadePassWord, 0);
  for (const u32 routine : {game::kFadePassA, game::kFadePassB, game::kRemovePassObject})
    stops(routine, {3}, "no pass object");
  LayWork();
  LayPass(0, 1, 0);
  // The pass object is in place this time, so the missing model is the only reason for fade pass A
  // to stop.
  Put32(game::kModelWord, 0);
  stops(game::kFadePassA, {3}, "no model");
}

// The second model object (0x1e14c0, its close 0x1e2080) borrows slot 12 through the same three
// work block words as the fade pass: created over a live model it keeps the model's words there,
// and its close puts them back, so a resume pass afterwards restores the same words again.
TEST(ModelFadePass, TheSecondModelObjectBorrowsTheSameWords) {
  constexpr u32 kSecondRecord = 0x01360000;
  Rows rows({game::kMachineModel, game::kSlotAllocate, game::kCopyMatrix, game::kModel, game::kSecondClose,
             game::kFadePassA});
  StandIns stand_ins;
  // The order of the script matters: the machine model allocates first and the second object after
  // it.
  stand_ins.Add(game::kAllocate, StandIns::Script({StandIns::Returns(kModel), StandIns::Returns(kSecondRecord)}));
  stand_ins.Add(game::kHeapFree);
  stand_ins.Add(game::kPackEntry, StandIns::Returns(kPack));
  LayWork();
  // Neither object exists and slot 12 is empty, so the handlers found later were installed by the
  // real create routines and not by the kit.
  Put32(game::kModelWord, 0);
  Put32(0x00441538, 0);
  PutSlotWords(12, 0, 0, 0);
  Call(game::kMachineModel);
  Call(game::kModel);
  EXPECT_EQ(GetWords(kWork + 0xA368, 3),
            (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
  // The second object now owns slot 12, while the work block keeps the first model's three
  // handlers.
  EXPECT_EQ(SlotWords(12), (std::vector<u32>{0x001E1678, 0x001E17D0, 0x001E2080}));
  EXPECT_EQ(Get32(game::kModelWord), kModel) << "the model stays allocated";
  Put8(kSecondRecord + 0x2442, 1);
  Call(game::kSecondClose, {12});
  EXPECT_EQ(SlotWords(12),
            (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
  // A resume pass now puts back what the words hold: the model's own routines.
  PutSlotWords(12, 0, 0, 0);
  // A zeroed record for slot 3 in resume mode on its first frame, the one state in which pass A
  // refills slot 12.
  Poison(0x01350000, 24, 0);
  Put32(0x01350000, 3);
  Put8(0x01350004, 1);
  Put8(0x01350005, 1);
  Put32(game::kFadePassWord, 0x01350000);
  Call(game::kFadePassA, {3});
  EXPECT_EQ(SlotWords(12),
            (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
}

}  // namespace
}  // namespace zo2zori::testing
