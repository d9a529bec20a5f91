// The machine model's fade-out and resume pass object (generated/guest/lifted_011/001dcf78.cpp):
// its create, the fade-out and the resume steps of its pass-A routine with the handler words
// moved out of slot 12 and back, its pass-B routine and its remove; a fade-out followed by a
// resume through the real screen passes; and the second model object borrowing the same words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lifted/lifted_011/001dcf78_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::Args;

constexpr u32 kRecord = 0x01350000;
constexpr u32 kFadeOutStep = 0x0043FD44, kFadeInStep = 0x0043FD40;

void LayPass(u8 mode, u8 first_frame, u8 done, u32 slot = 3) {
  Poison(kRecord, 24, 0x5A);
  Put32(kRecord, slot);
  Put8(kRecord + 4, mode);
  Put8(kRecord + 5, first_frame);
  Put8(kRecord + 6, done);
  Put32(kFadePassWord, kRecord);
  Put32(kPassAWords + 4 * slot, kPassA);
  Put32(kPassBWords + 4 * slot, kPassB);
}

TEST(ModelFadePass, CreateTakesAScreenSlotAndLaysTheRecord) {
  Rows rows({kPassCreate});
  StandIns stand_ins;
  stand_ins.Add(kScreenSlotFind, StandIns::Returns(4));
  stand_ins.Add(kMenuAlloc, StandIns::Returns(kRecord));
  Poison(kRecord, 24, 0x5A);
  Put32(kFadePassWord, 0x01234560);
  MemorySnapshot snap({{kRecord, 24}, {kPassAWords, 80}, {kFadePassWord, 4}});
  const CallResult r = Call(kPassCreate, {0x301}, Returns::kWordPair);
  EXPECT_EQ(r.v0, kRecord);
  EXPECT_EQ(r.v1, kRecord);
  ASSERT_TRUE(CallsAre(stand_ins, {kScreenSlotFind, kMenuAlloc}));
  EXPECT_EQ(stand_ins.Calls(kScreenSlotFind)[0].Ra(), 0x001DF088u);
  EXPECT_EQ(Args(stand_ins.Calls(kMenuAlloc)[0], 2), (std::vector<u64>{24, 0}));
  EXPECT_EQ(stand_ins.Calls(kMenuAlloc)[0].Ra(), 0x001DF098u);
  EXPECT_EQ(Get32(kPassAWords + 16), kPassA);
  EXPECT_EQ(Get32(kPassBWords + 16), kPassB);
  EXPECT_EQ(Get32(kFadePassWord), kRecord);
  EXPECT_EQ(GetBytes(kRecord, 8), (std::vector<u8>{4, 0, 0, 0, 1, 1, 0, 0x5A})) << "mode is a0's low byte";
  EXPECT_EQ(snap.ChangesOutside({{kRecord, 7}, {kPassAWords + 16, 4}, {kPassBWords + 16, 4}, {kFadePassWord, 4}}), "");
}

TEST(ModelFadePass, FadeOutStepsAndSuspendsTheModel) {
  Rows rows({kPassA});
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
    PutVec(kWork + 0xA368, {0, 0, 0});
    PutF32(kModel + 0x239C, k.level);
    PutF32(kFadeOutStep, k.step);
    PutF32(kFadeInStep, 99.0f);
    LayPass(0, 1, 0);
    MemorySnapshot snap({{kModel, 9152}, {kUpdates, 0x1800}, {kWork + 0xA360, 16}, {kRecord, 24}});
    Call(kPassA, {3});
    EXPECT_EQ(GetF32(kModel + 0x239C), k.expected);
    if (k.suspended) {
      EXPECT_EQ(GetWords(kWork + 0xA368, 3), (std::vector<u32>{kUpdate, kDraw, kClose}));
      EXPECT_EQ(SlotWords(12), (std::vector<u32>{0, 0, 0}));
      EXPECT_EQ(Get8(kRecord + 6), 1u);
      EXPECT_EQ(Get32(kModel + 0x239C), 0u);
    } else {
      EXPECT_EQ(snap.ChangesOutside({{kModel + 0x239C, 4}}), "");
    }
    EXPECT_EQ(snap.ChangesOutside({{kModel + 0x239C, 4}, {kWork + 0xA368, 12}, {kUpdates + 48, 4}, {kDraws + 48, 4},
                                   {kCloses + 48, 4}, {kRecord + 6, 1}}),
              "");
  }
}

TEST(ModelFadePass, ResumePutsTheWordsBackAndFadesIn) {
  Rows rows({kPassA});
  struct Case {
    u8 first_frame;
    float level, step, expected;
    bool done;
  } cases[] = {{1, 0.0f, 8.0f, 8.0f, true},      {1, 120.0f, 8.0f, 128.0f, true}, {1, 125.0f, 8.0f, 128.0f, true},
               {0, 60.0f, 8.0f, 68.0f, false},   {0, 127.0f, 0.5f, 127.5f, false}, {0, 127.5f, 0.5f, 128.0f, true},
               {0, 126.0f, 4.0f, 128.0f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.first_frame) + " " + std::to_string(k.level) + " + " + std::to_string(k.step));
    LayWork();
    LayModel();
    PutSlotWords(12, 0, 0, 0);
    Put32(kWork + 0xA2E0, 12);
    Put32(kWork + 0xA368, kUpdate);
    Put32(kWork + 0xA36C, kDraw);
    Put32(kWork + 0xA370, kClose);
    PutF32(kModel + 0x239C, k.level);
    PutF32(kFadeInStep, k.step);
    PutF32(kFadeOutStep, 99.0f);
    LayPass(1, k.first_frame, 0);
    MemorySnapshot snap({{kModel, 9152}, {kUpdates, 0x1800}, {kWork + 0xA360, 16}, {kRecord, 24}});
    Call(kPassA, {3});
    EXPECT_EQ(GetF32(kModel + 0x239C), k.expected);
    EXPECT_EQ(Get8(kRecord + 6), k.done ? 1u : 0u);
    EXPECT_EQ(Get8(kRecord + 5), 0u);
    EXPECT_EQ(SlotWords(12), (k.first_frame ? std::vector<u32>{kUpdate, kDraw, kClose} : std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(GetWords(kWork + 0xA368, 3), (std::vector<u32>{kUpdate, kDraw, kClose}));
    EXPECT_EQ(snap.ChangesOutside({{kModel + 0x239C, 4}, {kUpdates + 48, 4}, {kDraws + 48, 4}, {kCloses + 48, 4},
                                   {kRecord + 5, 2}}),
              "");
  }
}

TEST(ModelFadePass, PassBFreesWhenDoneAndRemoveFreesAlways) {
  Rows rows({kPassB, kPassRemove});
  StandIns stand_ins;
  stand_ins.Add(kMenuFree);
  LayWork();
  LayModel();
  Put32(kWork + 0xA368, 0x77);
  LayPass(0, 1, 0);
  {
    MemorySnapshot snap({{kRecord, 24}, {kPassAWords, 80}, {kFadePassWord, 4}});
    Call(kPassB, {3});
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_TRUE(stand_ins.Calls(kMenuFree).empty());
  }
  struct Case {
    u32 routine;
    u8 done;
    u32 ra;
    u64 a1;
  } cases[] = {{kPassB, 1, 0x001DF2D4, kRecord}, {kPassRemove, 0, 0x001DF280, 0x004244C0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.routine);
    LayPass(0, 1, k.done, 6);
    Put32(kPassAWords + 20, 0x11);
    Put32(kPassBWords + 20, 0x22);
    PutF32(kModel + 0x239C, 40.0f);
    MemorySnapshot snap({{kRecord, 24}, {kPassAWords, 80}, {kModel, 9152}, {kWork + 0xA360, 16}, {kUpdates, 0x1800}});
    const size_t before = stand_ins.Calls(kMenuFree).size();
    Call(k.routine, {9});
    ASSERT_EQ(stand_ins.Calls(kMenuFree).size(), before + 1);
    EXPECT_EQ(Args(stand_ins.Calls(kMenuFree).back(), 2), (std::vector<u64>{kRecord, k.a1}));
    EXPECT_EQ(stand_ins.Calls(kMenuFree).back().Ra(), k.ra);
    EXPECT_EQ(Get32(kFadePassWord), 0u);
    EXPECT_EQ(snap.ChangesOutside({{kPassAWords + 24, 4}, {kPassBWords + 24, 4}}), "");
    EXPECT_EQ(Get32(kPassAWords + 24) | Get32(kPassBWords + 24), 0u);
  }
}

TEST(ModelFadePass, FadeOutThenResumeThroughTheScreenPasses) {
  Rows rows({kPassCreate, kPassA, kPassB, kScreenSlotFind, kScreenPassA, kScreenPassB});
  StandIns stand_ins;
  stand_ins.Add(kMenuAlloc, StandIns::Script({StandIns::Returns(kRecord), StandIns::Returns(kRecord + 32)}));
  stand_ins.Add(kMenuFree);
  LayWork();
  LayModel();
  Put32(kWork + 0xA2E0, 12);
  for (u32 s = 0; s < 10; ++s) {
    Put32(kPassAWords + 4 * s, 0);
    Put32(kPassBWords + 4 * s, 0);
  }
  PutF32(kModel + 0x239C, 100.0f);
  PutF32(kFadeOutStep, 40.0f);
  PutF32(kFadeInStep, 50.0f);
  const auto frame = [] {
    Call(kScreenPassA);
    Call(kScreenPassB);
  };
  Call(kPassCreate, {0});
  std::vector<float> levels;
  for (int f = 0; f < 3; ++f) {
    frame();
    levels.push_back(GetF32(kModel + 0x239C));
  }
  EXPECT_EQ(levels, (std::vector<float>{60.0f, 20.0f, 0.0f}));
  EXPECT_EQ(SlotWords(12), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(Get32(kFadePassWord), 0u) << "freed in the pass B of the frame that suspended";
  ASSERT_EQ(stand_ins.Calls(kMenuFree).size(), 1u);
  Call(kPassCreate, {1});
  frame();
  EXPECT_EQ(SlotWords(12), (std::vector<u32>{kUpdate, kDraw, kClose}));
  EXPECT_EQ(GetF32(kModel + 0x239C), 50.0f);
  EXPECT_EQ(Get32(kFadePassWord), 0u) << "a resume object ends in its first frame";
  ASSERT_EQ(stand_ins.Calls(kMenuFree).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(kMenuFree)[1].Arg(0), kRecord + 32);
}

TEST(ModelFadePass, UnknownCasesStop) {
  Rows rows({kPassCreate, kPassA, kPassB, kPassRemove});
  StandIns stand_ins;
  stand_ins.Add(kScreenSlotFind, StandIns::Returns(static_cast<u64>(-1)));
  stand_ins.Add(kMenuAlloc, StandIns::Returns(kRecord));
  // Each stop comes before the routine writes anything.
  const auto stops = [&](u32 routine, std::initializer_list<u64> args, const char* what) {
    const MemorySnapshot before({{kPassAWords, 0x60}, {kFadePassWord, 4}, {kRecord, 64}});
    EXPECT_THROW(Call(routine, args), Unimplemented) << what;
    EXPECT_EQ(before.Describe(), "") << what;
  };
  stops(kPassCreate, {0}, "no free screen slot");
  EXPECT_TRUE(stand_ins.Calls(kMenuAlloc).empty());
  Put32(kFadePassWord, 0);
  for (const u32 routine : {kPassA, kPassB, kPassRemove}) stops(routine, {3}, "no pass object");
  LayWork();
  LayPass(0, 1, 0);
  Put32(kModelWord, 0);
  stops(kPassA, {3}, "no model");
}

// The second model object (0x1e14c0, its close 0x1e2080) borrows slot 12 through the same three
// work block words as the fade pass: created over a live model it keeps the model's words there,
// and its close puts them back, so a resume pass afterwards restores the same words again.
TEST(ModelFadePass, TheSecondModelObjectBorrowsTheSameWords) {
  constexpr u32 kSecondCreate = 0x001E14C0, kSecondClose = 0x001E2080, kSecondRecord = 0x01360000;
  Rows rows({kCreate, kSlotTest, kMatrixCopy, kSecondCreate, kSecondClose, kPassA});
  StandIns stand_ins;
  stand_ins.Add(kMenuAlloc, StandIns::Script({StandIns::Returns(kModel), StandIns::Returns(kSecondRecord)}));
  stand_ins.Add(kMenuFree);
  stand_ins.Add(kPackEntry, StandIns::Returns(kPack));
  LayWork();
  Put32(kModelWord, 0);
  Put32(0x00441538, 0);
  PutSlotWords(12, 0, 0, 0);
  Call(kCreate);
  Call(kSecondCreate);
  EXPECT_EQ(GetWords(kWork + 0xA368, 3), (std::vector<u32>{kUpdate, kDraw, kClose}));
  EXPECT_EQ(SlotWords(12), (std::vector<u32>{0x001E1678, 0x001E17D0, 0x001E2080}));
  EXPECT_EQ(Get32(kModelWord), kModel) << "the model stays allocated";
  Put8(kSecondRecord + 0x2442, 1);
  Call(kSecondClose, {12});
  EXPECT_EQ(SlotWords(12), (std::vector<u32>{kUpdate, kDraw, kClose}));
  // A resume pass now puts back what the words hold: the model's own routines.
  PutSlotWords(12, 0, 0, 0);
  Poison(0x01350000, 24, 0);
  Put32(0x01350000, 3);
  Put8(0x01350004, 1);
  Put8(0x01350005, 1);
  Put32(kFadePassWord, 0x01350000);
  Call(kPassA, {3});
  EXPECT_EQ(SlotWords(12), (std::vector<u32>{kUpdate, kDraw, kClose}));
}

}  // namespace
}  // namespace zo2zori::testing
