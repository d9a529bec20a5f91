// The caption lines at their interface: both creators with the real slot allocator and glyph
// conversion and a stand-in heap, and the setup screen line's update frame by frame over its
// refresh, cross-fade, dialog freeze and closing fade. Expected glyph words are the conversion
// table's by hand; fades use steps of 32 (old and new text) and 48 (closing).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kSize = 736;

// 71 text bytes: "Ab !" then 0x01, '~', 0x7F, zeros up to byte 60, then 'x' and blanks.
std::vector<u8> Text(u8 first) {
  std::vector<u8> t(80, 0);
  const u8 head[] = {first, 'b', ' ', '!', 0x01, '~', 0x7F};
  for (u32 i = 0; i < 7; ++i) t[i] = head[i];
  t[60] = 'x';
  for (u32 i = 61; i < 71; ++i) t[i] = ' ';
  t[71] = 'Z';  // past the 71 bytes: not converted
  return t;
}
std::vector<u32> Glyphs(u8 first) {
  std::vector<u32> g(72, 0xFFFF);
  const u32 head[] = {first - 33u, 'b' - 33u, 0xFFFF, 0, 0, '~' - 33u, 0};
  for (u32 i = 0; i < 7; ++i) g[i] = head[i];
  g[60] = 'x' - 33u;
  g[71] = 0xFFFFFFFF;
  return g;
}

class Caption : public ::testing::Test {
 protected:
  void SetUp() override {
    line_ = heap_.Alloc(kSize);
    Poison(line_, kSize);
    s_.Add(game::kAllocate, StandIns::Returns(line_));
    for (u32 k = 0; k < 15; ++k) {
      const u32 view = heap_.Record(128);
      PutBytes(view + 41, Text(static_cast<u8>('A' + k)));
      Put32(game::kEntryTable + 4 * k, view);
      Put32(game::kPartListA + 4 * k, 1);
    }
    PutF32(game::kClosingStep43FB6C, 48);
    PutF32(game::kOldTextStep, 32);
    PutF32(game::kNewTextStep, 32);
  }
  void ExpectCommonFields(u32 slot) {
    EXPECT_EQ(Get32(game::kCaptionPtr), line_);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * slot), 0x1C6588u);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * slot), 0x1C6D60u);
    EXPECT_EQ((std::vector<float>{GetF32(line_ + 8), GetF32(line_ + 24), GetF32(line_ + 32), GetF32(line_ + 36),
                                  GetF32(line_ + 40), GetF32(line_ + 44), GetF32(line_ + 96), GetF32(line_ + 100),
                                  GetF32(line_ + 712), GetF32(line_ + 716)}),
              (std::vector<float>{1, 1, 128, 128, 128, 0, 32, 396, 0, 0}));
    EXPECT_EQ(Get8(line_ + 48), 0x48u);
    EXPECT_EQ(Get8(line_ + 52), 0u);
    EXPECT_EQ(Get32(line_ + 108), slot);
    EXPECT_EQ(Get8(line_ + 722), 0u);
    EXPECT_EQ(Get8(line_ + 725), 0u);
    EXPECT_EQ(Get8(line_ + 728), 1u);
    EXPECT_EQ(GetWords(line_ + 404, 72), GetWords(line_ + 116, 72));
    EXPECT_EQ(GetWords(line_ + 0, 2), std::vector<u32>(2, 0xCDCDCDCD)) << "filled by the draw";
  }
  Rows rows_{game::kTextDisplay, game::kSetupCaptionUpdate, game::kTextField, game::kSlotAllocate, game::kCountedAscii};
  StandIns s_;
  FixtureHeap heap_;
  u32 line_ = 0;
};

TEST_F(Caption, TheSetupLineTakesSlot81AndTheCurrentCategorysText) {
  Put32(game::kPartSlot, 3);
  Call(game::kTextDisplay, {});
  ASSERT_TRUE(CallsAre(s_, {game::kAllocate}));
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(0), kSize);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 81), 0x1C5E70u);
  ExpectCommonFields(81);
  EXPECT_EQ(Get32(line_ + 700), Get32(game::kEntryTable + 12) + 41);
  EXPECT_EQ(GetWords(line_ + 116, 72), Glyphs('D'));
  EXPECT_EQ((std::vector<u8>{Get8(line_ + 723), Get8(line_ + 724)}), (std::vector<u8>{1, 1}));
  EXPECT_EQ(GetWords(line_ + 692, 2), std::vector<u32>(2, 0xCDCDCDCD)) << "list screens only";
}

TEST_F(Caption, AnEmptyCategoryShowsNothingUntilARefreshedFadeEnds) {
  Put32(game::kPartSlot, 5);
  Put32(game::kPartListA + 20, 0xFFFFFFFF);
  Call(game::kTextDisplay, {});
  EXPECT_EQ((std::vector<u8>{Get8(line_ + 723), Get8(line_ + 724)}), (std::vector<u8>{0, 0}));
  EXPECT_EQ(GetWords(line_ + 116, 72), std::vector<u32>(72, 0xCDCDCDCD)) << "nothing converted";
  // The player moves to slot 6, which holds a part; its data arrive; the fade ends.
  Put32(game::kPartSlot, 6);
  Put16(game::kMenuPadWord, 0x40);
  Put8(game::kPartDataState, 1);
  Call(game::kSetupCaptionUpdate, {81});
  Put16(game::kMenuPadWord, 0);
  EXPECT_EQ(Get8(line_ + 724), 1u);
  EXPECT_EQ(Get8(line_ + 723), 0u);
  for (int f = 0; f < 3; ++f) Call(game::kSetupCaptionUpdate, {81});
  EXPECT_EQ(Get8(line_ + 723), 1u);
  EXPECT_EQ(GetWords(line_ + 404, 72), Glyphs('G'));
}

TEST_F(Caption, TheListLineKeepsItsNumberSlotAndLineCount) {
  Call(game::kTextField, {14, 146, 5});
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 146), 0x1C62C0u);
  ExpectCommonFields(146);
  EXPECT_EQ(Get32(line_ + 692), 0u);
  EXPECT_EQ(Get32(line_ + 696), 5u);
  EXPECT_EQ(Get16(line_ + 720), 14u);
  EXPECT_EQ(Get32(line_ + 700), Get32(game::kEntryTable + 56) + 41);
  EXPECT_EQ(GetWords(line_ + 116, 72), Glyphs('O'));
  EXPECT_EQ((std::vector<u8>{Get8(line_ + 723), Get8(line_ + 724)}), (std::vector<u8>{1, 1}));
}

TEST_F(Caption, OnlyTheListCreatorClearsWord104AndByte727) {
  // The menu heap hands a block back as it was: the list screens' creator clears both fields, the
  // setup screen's leaves them.
  struct Case {
    const char* name;
    bool list;
    u32 word104;
    u8 byte727;
  };
  const Case cases[] = {
      {"list screens", true, 0, 0},
      {"setup screen", false, 0xFFFFFFFF, 0xFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(line_, kSize, 0xFF);
    Put32(game::kPartSlot, 3);
    if (k.list) {
      Call(game::kTextField, {14, 146, 5});
    } else {
      Call(game::kTextDisplay, {});
    }
    EXPECT_EQ(Get32(line_ + 104), k.word104);
    EXPECT_EQ(Get8(line_ + 727), k.byte727);
    EXPECT_EQ(Get8(line_ + 726), 0xFFu) << "no creator writes it";
  }
}

TEST_F(Caption, ACreatorWhoseSlotIsTakenStops) {
  // The stop comes straight after the slot request: no handler word, no record, no line pointer.
  Put32(game::kDrawWords + 4 * 81, 1);
  Put32(game::kDrawWords + 4 * 146, 1);
  const MemorySnapshot before({{game::kUpdateWords - 16, 0x1800 + 32}, {game::kCaptionPtr, 4}});
  EXPECT_THROW(Call(game::kTextDisplay, {}), Unimplemented);
  EXPECT_THROW(Call(game::kTextField, {14, 146, 5}), Unimplemented);
  EXPECT_EQ(before.Describe(), "");
  EXPECT_TRUE(s_.Calls(game::kAllocate).empty());
}

TEST_F(Caption, TheUpdateCrossFadesRefreshesOnceTheDataArriveFreezesUnderADialogAndCloses) {
  Put32(game::kPartSlot, 0);
  Call(game::kTextDisplay, {});
  struct Step {
    u16 pad;
    u8 load, dialog;
    u32 decided, category;
    float shown, fresh;
    u8 refresh, fading, close;
  };
  // clang-format off
  const Step steps[] = {
      // The first fade-in from nothing.
      {0, 0, 0, 0, 0, 0, 32, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 64, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 96, 0, 1, 0},
      {0, 0, 0, 0, 0, 128, 0, 0, 0, 0},
      // Right pressed while the data load: the request waits; then the cross-fade.
      {0x20, 3, 0, 0, 2, 128, 0, 1, 0, 0}, {0, 3, 0, 0, 2, 128, 0, 1, 0, 0}, {0, 1, 0, 0, 2, 96, 32, 0, 1, 0},
      // A dialog: the press is ignored and the fade stands still.
      {0x80, 1, 1, 0, 2, 96, 32, 0, 1, 0}, {0, 1, 0, 0, 2, 64, 64, 0, 1, 0}, {0, 1, 0, 0, 2, 32, 96, 0, 1, 0},
      {0, 1, 0, 0, 2, 128, 0, 0, 0, 0},
      // The decided flag: the closing fade, then the close request.
      {0, 1, 0, 5, 2, 80, 0, 0, 0, 0}, {0, 1, 0, 5, 2, 32, 0, 0, 0, 0}, {0, 1, 0, 5, 2, 0, 0, 0, 0, 1},
  };
  // clang-format on
  u32 frame = 0;
  for (const Step& step : steps) {
    ++frame;
    SCOPED_TRACE(frame);
    Put16(game::kMenuPadWord, step.pad);
    Put8(game::kPartDataState, step.load);
    Put8(game::kDialog, step.dialog);
    Put32(game::kDecided, step.decided);
    Put32(game::kPartSlot, step.category);
    Call(game::kSetupCaptionUpdate, {81});
    EXPECT_EQ(GetF32(line_ + 712), step.shown);
    EXPECT_EQ(GetF32(line_ + 716), step.fresh);
    EXPECT_EQ(Get8(line_ + 722), step.refresh);
    EXPECT_EQ(Get8(line_ + 728), step.fading);
    EXPECT_EQ(Get8(line_ + 725), step.close);
    if (frame == 7) {
      EXPECT_EQ(GetWords(line_ + 116, 72), Glyphs('C'));
      EXPECT_EQ(GetWords(line_ + 404, 72), Glyphs('A')) << "the old text fades out";
    }
    if (frame == 11) {
      EXPECT_EQ(GetWords(line_ + 404, 72), Glyphs('C'));
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
