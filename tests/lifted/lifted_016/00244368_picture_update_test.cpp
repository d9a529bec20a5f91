// The picture screen's update handler (per-instruction form) at its interface, through fixture
// stage tables: the timeline search and its registers at the table jump, the five stage cases
// (the worked cross-fade and zoom numbers), the frame tail's marker pulse, the text list and its
// marks, the box sequence with its three openers, the sub-steps (cancel, answers, grant), the
// close sequence and exit, the closing transition with both finishes, entries through the
// table (a foreign target, the last slot, an instruction inside a stretch), a run frame by frame
// over a pad sequence and the budget sweep. Every callee is a recording stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00244368_kit.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

// Runs the picture screen's update through a fixture whose stage lengths and jump table the tests
// choose. The frame count at W+8 picks a stage, the table jumps to that stage's case, and the
// common tail then handles the markers, the text list and the boxes. A confirm in the list starts
// the box sequence, whose progress is kept in the sub-step and answer bytes; cancel or a final
// answer starts the close, after which a non-zero leave counter sends updates to the transition.
// The tests set these bytes directly and so enter the sequence at any point.
constexpr u32 kSubScreen = 0x01200000, kHeader = kBufferBase + 0xA00;
constexpr u32 kOutside = 0x00300000;
// Work-area offsets.
constexpr u32 kText = 0x2230, kList = 0x2740, kBoxA = 0x22C0, kBoxB = 0x2440, kBoxC = 0x25C0, kPictures = 0x1A30,
              kThumbs = 0x1C30, kMarkers = 0x1E30, kCancelEnable = 0x19E0, kStream = 0x19E1, kSubStep = 0x19E2,
              kAnswer = 0x19E4, kTimelineDone = 0x19E5, kThumbFlags = 0x19F0, kMarkerFlags = 0x19F4, kMessage = 0x1A04;
constexpr u64 kCancel = 0x40000000;
// Offsets of bytes that the list state uses too: its leave counter at W+3, its finished flag at
// W+4 and the entry it took at W+19.
constexpr u32 kLeave = 3, kFinished = 4, kChosen = 19;

constexpr u32 W(u32 offset) { return kWork + offset; }

struct Screen {
  StandIns s;
  // The ninth length lies beyond the eight real stages, which add up to 160 frames by default. Its
  // size gives the search somewhere to stop for later frame counts.
  explicit Screen(std::initializer_list<u32> lengths = {30, 60, 20, 10, 10, 10, 10, 10, 1000000},
                  std::initializer_list<u32> cases = {game::kHold, game::kFade01, game::kZoom2473C0, game::kFade12,
                                                      game::kFade23, game::kHold, game::kHold, game::kHold},
                  std::initializer_list<u32> real = {}) {
    for (u32 a : {game::kPanelRun, game::kBoxAnimate, game::kSpriteStep, game::kGiveItem, game::kFollowUp, game::kSine,
                  game::kListUpdate, game::kStreamStop, game::kWindowInit, game::kMeasure, game::kMusicVolume,
                  game::kSound, game::kCloseWindows, kOutside, game::kNextRoutine}) {
      if (std::find(real.begin(), real.end(), a) == real.end()) s.Add(a);
    }
    LayWorkArea();
    Put8(W(0), 2);
    Put32(game::kRevealTable, kHeader);
    // A zeroed header also means that no marker is allowed, so none pulses unless a test sets its
    // byte.
    for (u32 i = 0; i < 400; i += 4) Put32(kHeader + i, 0);
    // -1 in both selection words means nothing has been chosen. That state lets a confirm open box
    // A, and lets the close return to the list.
    Put32(game::kSelection1, 0xFFFFFFFF);
    Put32(game::kEntryWord, 0xFFFFFFFF);
    Put64(game::kMenuPadWord, 0);
    u32 k = 0;
    for (u32 l : lengths) Put32(game::kStageLengths + 4 * k++, l);
    PutJumpTable(game::kStageJumps, cases);
    // Word +36 of a sprite is its source record. Picture 1 must point to the private copy, which
    // is what the zoom writes through.
    Put32(W(kPictures + 128 + 36), W(0x1A10));
    // 0.25 is exact in binary, so the phase products can be compared bit for bit.
    PutF32(game::kPulseStep44012C, 0.25f);
    Put32(game::kSubScreenWord, kSubScreen);
  }
  CallResult Run() { return Call(game::kPictureScreenUpdate, {kWork, 24}, Returns::kWord); }
  size_t Count(u32 a) const { return s.Calls(a).size(); }
  std::vector<u32> Args0(u32 a) const {
    std::vector<u32> v;
    for (const auto& call : s.Calls(a)) v.push_back(static_cast<u32>(call.Arg(0)));
    return v;
  }
};

// ---- the timeline search and the table jump ----

struct SearchCase {
  // `frame` counts from 1 inside the stage, while `frames` counts from 0 over the whole timeline.
  std::vector<u32> lengths;
  u32 frames, stage, length, frame;
};

TEST(PictureUpdateSearch, HandsTheStageToItsCaseInTheGamesRegisters) {
  // The search subtracts lengths until the count fits. Frame 29 is the 30th of stage 0, and 30 is
  // the first of stage 1. A length of 0 is skipped, so frame 0 can start in stage 1. With seven
  // stages of one frame each, frame 9 is 9 - 7 + 1 = 3 in stage 7.
  const SearchCase cases[] = {
      {{30, 60, 20, 5, 5, 5, 5, 5}, 0, 0, 30, 1},  {{30, 60, 20, 5, 5, 5, 5, 5}, 29, 0, 30, 30},
      {{30, 60, 20, 5, 5, 5, 5, 5}, 30, 1, 60, 1}, {{30, 60, 20, 5, 5, 5, 5, 5}, 90, 2, 20, 1},
      {{0, 7, 20, 5, 5, 5, 5, 5}, 0, 1, 7, 1},     {{1, 1, 1, 1, 1, 1, 1, 3}, 9, 7, 3, 3},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.frames);
    Rows rows({game::kPictureScreenUpdate});
    Screen u;
    for (u32 k = 0; k < 8; ++k) Put32(game::kStageLengths + 4 * k, t.lengths[k]);
    PutJumpTable(game::kStageJumps, {kOutside, kOutside, kOutside, kOutside, kOutside, kOutside, kOutside, kOutside});
    u.s.Capture(kOutside, {StandIns::AtRegister(lifted::kSp, 80)});
    Put32(W(8), t.frames);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kWork, 24});
    // The jump leaves the routine with its frame still set up, so saved registers and the stack
    // pointer do not come back. The checked call collects these differences instead of failing on
    // them.
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kPictureScreenUpdate, Returns::kNothing, &slips);
    EXPECT_FALSE(slips.empty()) << "the jump out restores nothing";
    ASSERT_EQ(u.Count(kOutside), 1u);
    const auto& call = u.s.Calls(kOutside)[0];
    EXPECT_EQ(call.gpr[lifted::kS4], t.stage);
    EXPECT_EQ(call.gpr[lifted::kS2], t.length);
    EXPECT_EQ(call.gpr[lifted::kS3], t.frame);
    // fp is 1 in stages 0 and 1 and holds back the text and list for those stages; from stage 2 on
    // it is 0 and they run.
    EXPECT_EQ(call.gpr[lifted::kFp], t.stage < 2 ? 1u : 0u);
    EXPECT_EQ(call.gpr[lifted::kA0], kWork);
    EXPECT_EQ(call.gpr[lifted::kA1], t.frames);
    EXPECT_EQ(call.gpr[lifted::kA2], 1u);
    EXPECT_EQ(call.gpr[lifted::kA3], 4 * t.stage);
    EXPECT_EQ(call.gpr[lifted::kT0], 0x420000u);
    EXPECT_EQ(call.gpr[lifted::kV0], game::kStageJumps + 4 * t.stage);
    EXPECT_EQ(call.gpr[lifted::kV1], kOutside);
    EXPECT_EQ(call.Sp(), kTestSp - 288);
    EXPECT_EQ(call.Ra(), kReturnSentinel) << "a jump, not a call";
    // Word n of this window is sp + 4 * n, so words 14 to 18 are the element addresses that the
    // routine keeps at sp+56 to sp+72.
    const auto frame = WordsOf(call.windows[0]);
    EXPECT_EQ(frame[19], 1u) << "sp+76";
    EXPECT_EQ(frame[14], W(kText));
    EXPECT_EQ(frame[15], W(kList));
    EXPECT_EQ(frame[16], W(kBoxA));
    EXPECT_EQ(frame[17], W(kBoxB));
    EXPECT_EQ(frame[18], W(kBoxC));
  }
}

TEST(PictureUpdateSearch, PastTheEighthStageRunsNoCaseAndReadsOnInTheTable) {
  Rows rows({game::kPictureScreenUpdate});
  // Eight stages of 10 cover frames 0 to 79. Frame 120 passes the zero length, then falls within
  // the next 50 (80 to 129), which is index 9 and has no case in the table.
  Screen u({10, 10, 10, 10, 10, 10, 10, 10, 0, 50, 1000}, {kOutside, kOutside, kOutside, kOutside, kOutside, kOutside,
                                                         kOutside, kOutside});
  Put32(W(8), 120);
  Put8(W(kCancelEnable), 0);
  EXPECT_EQ(u.Run().Word(), 2);
  EXPECT_EQ(u.Count(kOutside), 0u);
  EXPECT_EQ(Get8(W(kCancelEnable)), 1u);
  // Running past the eighth stage is what marks the timeline as done.
  EXPECT_EQ(Get8(W(kTimelineDone)), 1u);
  EXPECT_EQ(u.Count(game::kBoxAnimate), 1u) << "fp is 0 past the eighth stage";
}

// ---- the stage cases ----

struct Colours {
  u32 r, g, b;
};
// A sprite holds two colours, at +96 and +112, and the fades write the same three components to
// both. The word at +108 is alpha and is not part of this check.
void ExpectColour(u32 sprite, Colours c) {
  EXPECT_EQ(GetWords(sprite + 96, 3), (std::vector<u32>{c.r, c.g, c.b}));
  EXPECT_EQ(GetWords(sprite + 112, 3), (std::vector<u32>{c.r, c.g, c.b}));
}

TEST(PictureUpdateStages, CrossFadesOverThreeFramesGiveTheGamesColours) {
  struct Fade {
    u32 entry, out, in;
  };
  // Rows are frames, columns the outgoing and the incoming picture. On frame 1 of 3 the outgoing
  // one keeps two thirds of 180, 112, 64, which is 120, 74.67 and 42.67, cut to 120, 74, 42. The
  // incoming one gets one third, and on the last frame the two have changed places.
  const Colours expected[3][2] = {{{120, 74, 42}, {60, 37, 21}},
                                  {{60, 37, 21}, {120, 74, 42}},
                                  {{0, 0, 0}, {180, 112, 64}}};
  for (const Fade f : {Fade{game::kFade01, 0, 1}, Fade{game::kFade12, 1, 2}, Fade{game::kFade23, 2, 3}}) {
    for (u32 frame = 1; frame <= 3; ++frame) {
      SCOPED_TRACE(::testing::Message() << std::hex << f.entry << " frame " << frame);
      Rows rows({game::kPictureScreenUpdate});
      Screen u({5, 3, 5, 5, 5, 5, 5, 5},
               {game::kHold, f.entry, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold});
      // Stage 0 lasts five frames, so counts 5, 6 and 7 are frames 1 to 3 of the fade.
      Put32(W(8), 5 + frame - 1);
      for (u32 k = 0; k < 4; ++k) {
        Poison(W(kPictures + 128 * k + 96), 32);
        Put8(W(kPictures + 128 * k + 76), 0);
      }
      EXPECT_EQ(u.Run().Word(), 2);
      // The outgoing picture is stepped before the incoming one, and the other two are not stepped
      // at all.
      EXPECT_EQ(u.Args0(game::kSpriteStep), (std::vector<u32>{W(kPictures + 128 * f.out), W(kPictures + 128 * f.in)}));
      EXPECT_EQ(u.s.Calls(game::kSpriteStep)[0].Ra(), f.entry + 16);
      EXPECT_EQ(u.s.Calls(game::kSpriteStep)[1].Ra(), f.entry + 24);
      ExpectColour(W(kPictures + 128 * f.out), expected[frame - 1][0]);
      ExpectColour(W(kPictures + 128 * f.in), expected[frame - 1][1]);
      for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(Get32(W(kPictures + 128 * k + 108)), 0xCDCDCDCDu) << "alpha untouched";
        // Byte 76 is cleared on all four pictures beforehand to show that the second fade sets it,
        // and for picture 2 only.
        EXPECT_EQ(Get8(W(kPictures + 128 * k + 76)), f.entry == game::kFade12 && k == 2 ? 1u : 0u);
        if (k != f.out && k != f.in) {
          EXPECT_EQ(Get32(W(kPictures + 128 * k + 96)), 0xCDCDCDCDu);
        }
      }
    }
  }
}

TEST(PictureUpdateStages, LengthOneFadeAndHoldLeaveTheEndColours) {
  Rows rows({game::kPictureScreenUpdate});
  Screen u({1, 1, 5, 5, 5, 5, 5, 5},
           {game::kHold, game::kFade01, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold});
  Poison(W(kPictures), 512);
  // The fill above wiped picture 1's source pointer too, so it is put back before the run.
  Put32(W(kPictures + 128 + 36), W(0x1A10));
  Put32(W(8), 0);
  u.Run();
  EXPECT_EQ(u.Args0(game::kSpriteStep), (std::vector<u32>{W(kPictures)}));
  EXPECT_EQ(u.s.Calls(game::kSpriteStep)[0].Ra(), game::kHold + 16);
  // The expected bytes are the fill, apart from the restored pointer, which is laid out lowest
  // byte first at offset 128 + 36.
  EXPECT_EQ(GetBytes(W(kPictures), 512), [] {
    std::vector<u8> v(512, 0xCD);
    for (u32 i = 0; i < 4; ++i) v[128 + 36 + i] = static_cast<u8>(W(0x1A10) >> (8 * i));
    return v;
  }()) << "the hold changes no colour";
  // Frame 1 falls in the one-frame fade. Its first frame is also its last, so the colours go
  // straight to their end values.
  Put32(W(8), 1);
  u.Run();
  ExpectColour(W(kPictures), {0, 0, 0});
  ExpectColour(W(kPictures + 128), {180, 112, 64});
}

TEST(PictureUpdateStages, ZoomWritesTheGamesSourceRectangles) {
  // x, y and the `large` byte come from the start of the header. The source rectangle is worked
  // out from them and from how far the stage has run.
  struct Zoom {
    u8 large;
    i32 x, y;
    u32 length, frame;
    std::vector<u32> left_top_right_bottom;
  };
  const Zoom cases[] = {
      {0, 216, 120, 1, 1, {2672, 1488, 4224, 2352}},
      {1, 100, 50, 2, 1, {240, 80, 4800, 2624}},
  };
  for (const auto& z : cases) {
    SCOPED_TRACE(z.x);
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, z.length, 5, 5, 5, 5, 5, 5}, {game::kHold, game::kZoom2473C0, game::kHold, game::kHold, game::kHold,
                                               game::kHold, game::kHold, game::kHold});
    PutRecord(kHeader, {U32(0, static_cast<u32>(z.x)), U32(4, static_cast<u32>(z.y)), U8(8, z.large)});
    Poison(W(0x1A10), 32);
    Put32(W(8), 5 + z.frame - 1);
    u.Run();
    // The zoom changes the source rectangle alone; no sprite is stepped in this stage.
    EXPECT_EQ(u.Count(game::kSpriteStep), 0u);
    const auto r = GetWords(W(0x1A10), 8);
    // Left and top are words 0 and 1, right and bottom words 4 and 5. The words between and after
    // them keep the fill.
    EXPECT_EQ((std::vector<u32>{r[0], r[1], r[4], r[5]}), z.left_top_right_bottom);
    EXPECT_EQ(r[2], 0xCDCDCDCDu);
    EXPECT_EQ(r[3], 0xCDCDCDCDu);
    EXPECT_EQ(r[6], 0xCDCDCDCDu);
    EXPECT_EQ(r[7], 0xCDCDCDCDu);
  }
}

// ---- the frame tail: cancel enable and marker pulse ----

TEST(PictureUpdateTail, PulsesOnlyMarkedAndAllowedMarkersOnTheSharedPhase) {
  struct Pulse {
    u32 calls, phase;
  };
  // The phase is the call count at W+12 modulo 40, taken unsigned: 80 gives 0 and 53 gives 13.
  // 0x80000005 also gives 13, because 0x80000000 leaves 8; treated as signed it would be negative
  // and come out differently.
  for (const Pulse p : {Pulse{0, 0}, Pulse{80, 0}, Pulse{53, 13}, Pulse{0x80000005u, 13}}) {
    SCOPED_TRACE(p.calls);
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5},
             {game::kHold, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold});
    u.s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    Put32(W(12), p.calls);
    Put32(W(8), 7);
    Poison(W(kMarkers), 1024);
    // A marker pulses when both its flag and the header's allowed byte are set. Markers 0, 3 and 7
    // have both; marker 2 is flagged but not allowed.
    const u8 flags[8] = {1, 0, 1, 1, 0, 0, 0, 1};
    const u8 allowed[8] = {1, 1, 0, 1, 1, 1, 1, 1};
    for (u32 j = 0; j < 8; ++j) {
      Put8(W(kMarkerFlags + j), flags[j]);
      // The allowed byte is at offset 37 of the marker's record, since the records start at 16 and
      // 16 + 37 = 53.
      Put8(kHeader + 53 + 48 * j, allowed[j]);
    }
    u.Run();
    EXPECT_EQ(Get8(W(kCancelEnable)), 1u);
    EXPECT_EQ(u.Args0(game::kSpriteStep),
              (std::vector<u32>{W(kPictures), W(kMarkers), W(kMarkers + 384), W(kMarkers + 896)}));
    ASSERT_EQ(u.Count(game::kSine), 3u);
    for (const auto& call : u.s.Calls(game::kSine)) {
      // All pulsing markers share one phase, so their sine arguments are equal: phase 13 gives 13
      // * 0.25 = 3.25.
      EXPECT_EQ(call.fpr[0], Bits(static_cast<float>(p.phase) * 0.25f));
      EXPECT_EQ(call.Ra(), game::kTail247740 + 16);
    }
    EXPECT_EQ(u.s.Calls(game::kSpriteStep)[1].Ra(), game::kTail247740 + 24);
    for (u32 j = 0; j < 8; ++j) {
      const u32 e = W(kMarkers + 128 * j);
      if (flags[j] && allowed[j]) {
        // The first three components are fixed and the sine drives the fourth, which is 44 when
        // the sine is 0.5. The second colour at +112 is not written, unlike in the fades.
        EXPECT_EQ(GetWords(e + 96, 4), (std::vector<u32>{180, 112, 64, 44})) << j;
      } else {
        // A marker that does not pulse keeps all of its 128 bytes.
        EXPECT_EQ(GetBytes(e, 128), std::vector<u8>(128, 0xCD)) << j;
      }
      EXPECT_EQ(Get32(e + 112), 0xCDCDCDCDu);
    }
  }
}

TEST(PictureUpdateTail, CancelEnableIsZeroOnlyInStageZero) {
  for (u32 frames : {0u, 4u, 5u, 60u}) {
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100});
    // Starting from 7 shows that the byte is written in both cases: 0 in stage 0 and 1 from frame
    // 5 on, also past the eighth stage.
    Put8(W(kCancelEnable), 7);
    Put32(W(8), frames);
    u.Run();
    EXPECT_EQ(Get8(W(kCancelEnable)), frames < 5 ? 0u : 1u) << frames;
  }
}

// ---- the text list and the marks ----

TEST(PictureUpdateTextList, StepsTheTextAndListAndCopiesTheMarks) {
  // `state` and `rest` are bytes 32 and 33 of the text element. The marks are copied once the text
  // is shown and at rest; stepping the list also needs sub-step 0. The confirmed byte before and
  // after the list step decides the sound.
  struct Case {
    u32 frames;   // stage 0 or 1 below 10
    u8 state, rest, sub_step, confirmed_before, confirmed_after;
    bool text_step, list_step, copied, sound;
  };
  // The sound marks the change from unconfirmed to confirmed: 0 to 1 plays it, while 1 to 1 and 0
  // to 0 stay silent. In the first row the text does not even run, because frame 5 is in stage 1.
  const Case cases[] = {
      {5, 1, 1, 0, 0, 1, false, false, false, false},  // stage 1: nothing of the text
      {10, 1, 0, 0, 0, 1, true, false, false, false},  // still moving
      {10, 2, 1, 0, 0, 1, true, false, false, false},  // not shown
      {10, 1, 1, 3, 0, 0, true, false, true, false},   // a confirmation under way
      {10, 1, 1, 0, 0, 1, true, true, true, true},     // a new confirm
      {10, 1, 1, 0, 1, 1, true, true, true, false},    // confirmed before
      {10, 1, 1, 0, 0, 0, true, true, true, false},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.frames << " " << int(t.state) << int(t.rest) << int(t.sub_step)
                                    << int(t.confirmed_before) << int(t.confirmed_after));
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100});
    Put32(W(8), t.frames);
    Put8(W(kText + 32), t.state);
    Put8(W(kText + 33), t.rest);
    Put8(W(kSubStep), t.sub_step);
    Put8(W(0x19E4), 0);
    Put8(W(kList + 19), t.confirmed_before);
    PutRecord(W(kList), {U8(20, 0x05), U8(21, 0x80)});
    u.s.Add(game::kListUpdate, [&t](lifted::Context&) {
      Put8(W(kList + 19), t.confirmed_after);
      Put8(W(kList + 20), 0x0A);
    });
    // 0x77 is neither 0 nor 1, so a flag that was not copied can be told from one copied as 0.
    for (u32 i = 0; i < 12; ++i) Put8(W(kThumbFlags + i), 0x77);
    u.Run();
    EXPECT_EQ(u.Count(game::kBoxAnimate), t.text_step ? 1u : 0u);
    if (t.text_step) {
      EXPECT_EQ(u.s.Calls(game::kBoxAnimate)[0].Arg(0), W(kText));
      EXPECT_EQ(u.s.Calls(game::kBoxAnimate)[0].Ra(), game::kTextList247840 + 16);
    }
    ASSERT_EQ(u.Count(game::kListUpdate), t.list_step ? 1u : 0u);
    if (t.list_step) {
      EXPECT_EQ(u.s.Calls(game::kListUpdate)[0].Arg(0), W(kList));
      EXPECT_EQ(u.s.Calls(game::kListUpdate)[0].Arg(1), W(kText));
      EXPECT_EQ(u.s.Calls(game::kListUpdate)[0].Ra(), game::kTextList247840 + 24);
    }
    const u32 thumbs = t.list_step ? 0x0A : 0x05;
    std::vector<u8> flags(12, 0x77);
    if (t.copied) {
      // Bit i of the list's byte 20 becomes thumbnail flag i, so 0x0A gives 0, 1, 0, 1. Byte 21
      // does the same for the eight markers, and 0x80 sets the last one.
      for (u32 i = 0; i < 4; ++i) flags[i] = (thumbs >> i) & 1;
      for (u32 j = 0; j < 8; ++j) flags[4 + j] = j == 7 ? 1 : 0;
    }
    EXPECT_EQ(GetBytes(W(kThumbFlags), 12), flags);
    u32 sounds = 0;
    for (const auto& call : u.s.Calls(game::kSound)) {
      EXPECT_EQ(call.Arg(0), 1002u);
      EXPECT_EQ(call.Arg(1), 127u);
      EXPECT_EQ(call.Ra(), game::kTextList247840 + 32);
      ++sounds;
    }
    EXPECT_EQ(sounds, t.sound ? 1u : 0u);
  }
}

// With the confirmed byte set, the stream is stopped if its byte says that it is playing, and the
// byte is cleared so that later updates do not stop it again. The box sequence also runs in stage
// 0, where the text itself is held back.
TEST(PictureUpdateTextList, StepsFlaggedThumbnailsAndStopsTheStreamOnAConfirm) {
  for (u8 stream : {0, 1}) {
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100});
    Put32(W(8), 3);  // stage 0: no copy, the old flags stand
    PutBytes(W(kThumbFlags), {1, 0, 1, 0});
    Put8(W(kList + 19), 1);
    Put8(W(kStream), stream);
    Put8(W(kSubStep), 1);
    Put8(W(kBoxA + 90), 1);
    u.Run();
    EXPECT_EQ(u.Args0(game::kSpriteStep), (std::vector<u32>{W(kPictures), W(kThumbs), W(kThumbs + 256)}));
    EXPECT_EQ(u.s.Calls(game::kSpriteStep)[1].Ra(), game::kThumbs + 16);
    EXPECT_EQ(u.Count(game::kStreamStop), stream);
    if (stream) {
      EXPECT_EQ(u.s.Calls(game::kStreamStop)[0].Ra(), game::kConfirmAt + 16);
    }
    EXPECT_EQ(Get8(W(kStream)), 0u);
    EXPECT_EQ(u.Args0(game::kPanelRun), (std::vector<u32>{W(kBoxA)})) << "the open box runs";
    EXPECT_EQ(u.Count(game::kWindowInit), 0u);
    EXPECT_EQ(Get8(W(kTimelineDone)), 0u);
  }
}

// ---- the box sequence ----

struct BoxCall {
  u32 box, style, text;
  std::vector<float> floats;
  float ninth;
};
void ExpectBoxSetup(const RecordedCall& call, const BoxCall& b, u32 ra) {
  EXPECT_EQ(call.Arg(0), b.box);
  EXPECT_EQ(call.Arg(1), b.style);
  EXPECT_EQ(call.Arg(2), 0x00440DF8u);
  EXPECT_EQ(call.Arg(3), b.text);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(call.fpr[i], Bits(b.floats[i])) << "f" << 12 + i;
  EXPECT_EQ(call.Word(0), Bits(b.ninth));
  EXPECT_EQ(call.Ra(), ra);
}

// A confirm at sub-step 0 looks at the first selection word. With -1 it opens box A and goes to
// sub-step 1; with an entry already chosen it opens box B and goes straight to sub-step 3.
TEST(PictureUpdateBoxes, AConfirmOpensBoxAOrSkipsToBoxB) {
  struct Case {
    i32 selection;
    u8 preselected;
    u32 sub_step, box, text, ra;
  };
  for (const Case t :
       {Case{-1, 0, 1, kBoxA, 0x436B30, game::kOpenA + 16}, Case{5, 0, 3, kBoxB, 0x436B40, game::kOpenB + 16},
        Case{5, 1, 3, kBoxB, 0x436B40, game::kOpenB + 16}}) {
    SCOPED_TRACE(t.selection);
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100});
    Put32(game::kSelection1, static_cast<u32>(t.selection));
    Put8(W(kList + 19), 1);
    // A stale answer is planted here, because opening a box must clear it. Left at 2, it would be
    // taken as the new box's second answer and close the screen.
    Put8(W(kAnswer), 2);
    Put8(W(17), t.preselected);
    Put8(W(t.box + 66), 0x55);
    EXPECT_EQ(u.Run().Word(), 2);
    ASSERT_EQ(u.Count(game::kWindowInit), 1u);
    ExpectBoxSetup(u.s.Calls(game::kWindowInit)[0], {W(t.box), 1, t.text, {168, 158, 304, 72, 0, 160, 150, 320}, 120},
                   t.ra);
    EXPECT_EQ(Get8(W(kSubStep)), t.sub_step);
    EXPECT_EQ(Get8(W(kAnswer)), 0u);
    EXPECT_EQ(Get8(W(t.box + 90)), 1u);
    // Box A's byte 66 is not written and keeps 0x55. Box B's is set to 15, or to 0 when the entry
    // was preselected.
    EXPECT_EQ(Get8(W(t.box + 66)), t.box == kBoxA ? 0x55u : t.preselected ? 0u : 15u);
    EXPECT_EQ(u.Args0(game::kPanelRun), (std::vector<u32>{W(t.box)})) << "updated in the same frame";
    EXPECT_EQ(u.s.Calls(game::kPanelRun)[0].Ra(), game::kBoxUpdate + 16);
  }
}

TEST(PictureUpdateBoxes, TheMessageBoxIsSizedToItsText) {
  struct Case {
    float text_width, width, x;
  };
  // The box is the text width plus 48, but at least 304, and centred on x = 320. Text of 100 gives
  // 148, raised to 304 at x = 168; text of 300 gives 348 at x = 320 - 174 = 146.
  for (const Case t : {Case{100, 304, 168}, Case{300, 348, 146}}) {
    SCOPED_TRACE(t.text_width);
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100});
    Put8(W(kList + 19), 1);
    Put8(W(kSubStep), 4);
    Put8(W(kAnswer), 1);
    Put32(W(kMessage), 0x00455000);
    const float w = t.text_width;
    u.s.Add(game::kMeasure, [w](lifted::Context& c) {
      PutF32(Lo(c, lifted::kA1), w);
      PutF32(Lo(c, lifted::kA2), 20.0f);
    });
    u.Run();
    ASSERT_EQ(u.Count(game::kMeasure), 1u);
    const auto& m = u.s.Calls(game::kMeasure)[0];
    EXPECT_EQ(m.Arg(0), 0x00455000u);
    EXPECT_EQ(m.Arg(1), kTestSp - 288 + 48);
    EXPECT_EQ(m.Arg(2), kTestSp - 288 + 52);
    EXPECT_EQ(m.Ra(), game::kOpenC + 16);
    ASSERT_EQ(u.Count(game::kWindowInit), 1u);
    ExpectBoxSetup(u.s.Calls(game::kWindowInit)[0],
                   {W(kBoxC), 4, 0x00455000, {t.x, 158, t.width, 72, 0, t.x - 8, 150, t.width + 16}, 88},
                   game::kOpenC + 24);
    EXPECT_EQ(Get8(W(kBoxC + 66)), 15u);
    EXPECT_EQ(Get8(W(kBoxC + 90)), 1u);
    // Sub-step 4 lasts just until the box is set up; 5 then waits for it to end.
    EXPECT_EQ(Get8(W(kSubStep)), 5u);
    EXPECT_EQ(Get8(W(kAnswer)), 0u);
  }
}

TEST(PictureUpdateBoxes, OtherSubStepsOpenNothingAndUpdateTheOpenBoxes) {
  // Sub-steps 0, 1, 3, 5 and 6 open nothing here. At 0 the list is unconfirmed, and then the boxes
  // are not run either, even with their open flags set. In the other cases A and C run, and B is
  // skipped because its flag is 0.
  for (u8 sub_step : {0, 1, 3, 5, 6}) {
    SCOPED_TRACE(int(sub_step));
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100});
    Put32(game::kSelection1, 4);
    Put8(W(kList + 19), sub_step == 0 ? 0 : 1);
    Put8(W(kSubStep), sub_step);
    Put8(W(kBoxA + 90), 1);
    Put8(W(kBoxC + 90), 1);
    EXPECT_EQ(u.Run().Word(), 2);
    EXPECT_EQ(u.Count(game::kWindowInit), 0u);
    EXPECT_EQ(u.Args0(game::kPanelRun), (sub_step == 0 ? std::vector<u32>{} : std::vector<u32>{W(kBoxA), W(kBoxC)}));
  }
}

TEST(PictureUpdateBoxes, ChainThroughTheRealFollowUpAndMeasureSizesBoxCToTheMessage) {
  // Box B's first answer runs the real follow-up routine, whose check (a stand-in) hands over a
  // text of 14 two-byte characters; the real measure gives it 14 x 24 = 336 wide, so box C opens
  // in the same frame 384 wide at x = 128.
  constexpr u32 kMessageText = 0x00455000;
  Rows rows({game::kPictureScreenUpdate, game::kFollowUp, game::kMeasure});
  Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100},
           {game::kHold, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold, game::kHold},
           {game::kFollowUp, game::kMeasure});
  u.s.Add(game::kSilent, StandIns::Returns(kMessageText));
  std::string text;
  for (int i = 0; i < 14; ++i) text += "\x82\xA0";
  PutString(kMessageText, text);
  Put8(W(kSubStep), 3);
  // Byte 69 is the answer a box reports, and 1 is the first answer. Box B must also be flagged
  // open to be run in this frame.
  Put8(W(kBoxB + 69), 1);
  Put8(W(kBoxB + 90), 1);
  // With the confirmed byte set, the box step follows the answer in the same update, so the
  // sub-step goes from 3 through 4 to 5 in one call.
  Put8(W(kList + 19), 1);
  EXPECT_EQ(u.Run().Word(), 2);
  EXPECT_EQ(u.Count(game::kSilent), 1u);
  EXPECT_EQ(Get32(W(kMessage)), kMessageText);
  ASSERT_EQ(u.Count(game::kWindowInit), 1u);
  ExpectBoxSetup(u.s.Calls(game::kWindowInit)[0],
                 {W(kBoxC), 4, kMessageText, {128, 158, 384, 72, 0, 120, 150, 400}, 88}, game::kOpenC + 24);
  EXPECT_EQ(Get8(W(kSubStep)), 5u);
  EXPECT_EQ(Get8(W(kAnswer)), 0u);
  EXPECT_EQ(u.Args0(game::kPanelRun), (std::vector<u32>{W(kBoxB), W(kBoxC)}));
  EXPECT_EQ(Get32(game::kSelection1), 0xFFFFFFFFu) << "no selection word written";
}

// ---- the sub-steps ----

TEST(PictureUpdateSubSteps, CancelClosesOnlyWhenEnabledAndLateEnough) {
  struct Case {
    u8 enable;
    u32 frames;
    u64 pad;
    bool close;
  };
  // Three conditions must hold together: the enable byte, the cancel bit and a count of at least
  // 16. The count is compared unsigned, so 0x80000000 closes. The confirm bit alone does nothing.
  for (const Case t : {Case{1, 15, kCancel, false}, Case{1, 16, kCancel, true}, Case{0, 500, kCancel, false},
                       Case{1, 16, 0x20000000, false}, Case{1, 0x80000000u, kCancel, true}}) {
    SCOPED_TRACE(t.frames);
    Rows rows({game::kPictureScreenUpdate});
    // The two very long lengths past the eighth stage keep the timeline search bounded even for
    // large frame counts.
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 0x7FFFFFFF, 0x7FFFFFFF});
    Put8(W(kCancelEnable), t.enable);
    Put32(W(8), t.frames);
    Put64(game::kMenuPadWord, t.pad);
    u.Run();
    EXPECT_EQ(Get8(W(kLeave)), t.close ? 1u : 0u);
    ASSERT_EQ(u.Count(game::kSound), t.close ? 1u : 0u);
    if (t.close) {
      EXPECT_EQ(u.s.Calls(game::kSound)[0].Arg(0), 1003u);
      EXPECT_EQ(u.s.Calls(game::kSound)[0].Arg(1), 127u);
      EXPECT_EQ(u.s.Calls(game::kSound)[0].Ra(), game::kSubSteps + 16);
      EXPECT_EQ(u.Count(game::kSpriteStep), 0u) << "no stage case after a close";
    }
  }
}

TEST(PictureUpdateSubSteps, BoxAAcceptsAndGrants) {
  // `flags` is the entry's byte in the flag table. Either 0x02 or 0x04 blocks both the money and
  // the item, yet the entry is still selected and the sub-step still advances.
  struct Case {
    u8 flags;
    i16 item;
    u32 money_before, money_after;
    std::vector<u32> grant;
  };
  // The item number splits into hundreds and remainder: 512 gives 5 and 12. The hundreds are cut
  // to a byte, so 30000 gives 300 - 256 = 44. -1 grants money but no item, while -250 still counts
  // as an item and gives -2 and -50. Money stops at 9999999, though a sum that wraps, as in the
  // last row, ends up small at 904.
  const Case cases[] = {
      {0, 512, 9998000, 9999999, {1, 5, 12}},
      {0x04, 512, 9998000, 9998000, {}},
      {0x02, 512, 10, 10, {}},
      {0, -1, 10, 5010, {}},
      {0, 30000, 0, 5000, {1, 44, 0}},
      {0, -250, 0xFFFFF000u, 0xFFFFF000u + 5000, {1, 0xFFFFFFFEu, 0xFFFFFFCEu}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(::testing::Message() << int(t.flags) << " " << t.item);
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100});
    Put8(W(kSubStep), 1);
    Put8(W(kChosen), 7);
    Put8(W(kBoxA + 69), 1);
    Put8(game::kFlagBytes + 7, t.flags);
    // The entry table is reached through this pointer, so the test can place its own. Record 7
    // starts at 7 * 64, with the money at +36 and the item at +44.
    Put32(game::kEntryTableWord441600, 0x01300000);
    PutRecord(0x01300000 + 64 * 7, {U32(36, 5000), U16(44, static_cast<u16>(t.item))});
    Put32(game::kProgress, t.money_before);
    u.Run();
    EXPECT_EQ(Get32(game::kSelection1), 7u);
    EXPECT_EQ(Get8(W(kSubStep)), 2u);
    EXPECT_EQ(Get8(W(kAnswer)), 0u);
    EXPECT_EQ(Get32(game::kProgress), t.money_after);
    ASSERT_EQ(u.Count(game::kGiveItem), t.grant.empty() ? 0u : 1u);
    if (!t.grant.empty()) {
      const auto& g = u.s.Calls(game::kGiveItem)[0];
      EXPECT_EQ(g.Arg(0), Arg32(t.grant[0]));
      EXPECT_EQ(g.Arg(1), Arg32(t.grant[1]));
      EXPECT_EQ(g.Arg(2), Arg32(t.grant[2]));
      EXPECT_EQ(g.Ra(), game::kSubSteps + 24);
    }
    EXPECT_EQ(Get8(W(kLeave)), 0u);
    // The next update, at sub-step 2, grants nothing again.
    Put8(W(kBoxA + 69), 1);
    u.Run();
    EXPECT_EQ(Get32(game::kProgress), t.money_after);
    EXPECT_EQ(u.Count(game::kGiveItem), t.grant.empty() ? 0u : 1u);
  }
}

TEST(PictureUpdateSubSteps, AnswersOfBoxesBAndCAndTheSecondAnswers) {
  // `answer_byte` is what the box reports in this frame and `latched` what an earlier frame
  // stored. A non-zero report replaces the latch; a 0 leaves it standing.
  struct Case {
    u8 sub_step, answer_byte, latched;
    u32 follow_up;
    u8 c_state, c_flag;
    bool close;
    u8 sub_step_after, latched_after;
    i32 sel1, sel2;
  };
  // clang-format off
  const Case cases[] = {
      {3, 1, 0, 0, 0, 0, true, 3, 1, -1, 7},                // no message: word 2 gets the entry
      {3, 0, 1, 0x00455000, 0, 0, false, 4, 0, 9, -1},      // a message: sub-step 4, kept latch
      {3, 2, 0, 0, 0, 0, true, 3, 2, 9, -1},                // second answer
      {1, 2, 0, 0, 0, 0, true, 1, 2, 9, -1},                // second answer in box A
      {1, 0, 3, 0, 0, 0, false, 1, 3, 9, -1},               // an unknown latch
      {5, 0, 0, 0, 2, 1, true, 0, 0, 9, -1},                // box C ends
      {5, 0, 0, 0, 2, 0, false, 5, 0, 9, -1},               // its flag not set
      {5, 0, 0, 0, 1, 1, false, 5, 0, 9, -1},
      {2, 0, 1, 0, 0, 0, false, 2, 1, 9, -1},
  };
  // clang-format on
  for (const auto& t : cases) {
    SCOPED_TRACE(::testing::Message() << int(t.sub_step) << " " << int(t.answer_byte) << int(t.latched));
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100});
    // Selection word 1 starts at 9 and the chosen entry is 7. With no message the first word goes
    // back to -1 and the second takes 7; the other outcomes leave both words alone.
    Put32(game::kSelection1, 9);
    Put8(W(kChosen), 7);
    Put8(W(kSubStep), t.sub_step);
    Put8(W(kAnswer), t.latched);
    // Sub-step 1 reads box A's answer, and the later ones are given theirs through box B. Box C
    // has no answer: it ends when its state is 2 and its flag at +65 is set.
    Put8(W((t.sub_step == 1 ? kBoxA : kBoxB) + 69), t.answer_byte);
    Put8(W(kBoxC + 64), t.c_state);
    Put8(W(kBoxC + 65), t.c_flag);
    u.s.Add(game::kFollowUp, StandIns::Returns(t.follow_up));
    u.Run();
    // The effective answer is the new report or, failing that, the latch. The follow-up therefore
    // runs for a fresh 1 as well as for a latched 1 with nothing reported.
    const bool follow = t.sub_step == 3 && (t.answer_byte == 1 || (t.answer_byte == 0 && t.latched == 1));
    ASSERT_EQ(u.Count(game::kFollowUp), follow ? 1u : 0u);
    if (follow) {
      EXPECT_EQ(u.s.Calls(game::kFollowUp)[0].Arg(0), kWork);
      EXPECT_EQ(u.s.Calls(game::kFollowUp)[0].Ra(), game::kSubSteps + 32);
      EXPECT_EQ(Get32(W(kMessage)), t.follow_up);
    }
    EXPECT_EQ(Get8(W(kLeave)), t.close ? 1u : 0u);
    // A close returns before the stage cases, so one sprite step shows that the update went on
    // normally.
    if (!t.close) {
      EXPECT_EQ(u.Count(game::kSpriteStep), 1u) << "the hold case ran";
    }
    // The sub-step stays at 4 after a message here because the list is not confirmed in this test
    // and the box step does not run.
    EXPECT_EQ(Get8(W(kSubStep)), t.sub_step_after);
    EXPECT_EQ(Get8(W(kAnswer)), t.latched_after);
    EXPECT_EQ(static_cast<i32>(Get32(game::kSelection1)), t.sel1);
    EXPECT_EQ(static_cast<i32>(Get32(game::kEntryWord)), t.sel2);
  }
}

// ---- the close sequence and the exit ----

TEST(PictureUpdateClose, SendsEveryElementIntoItsClosingStateByteForByte) {
  for (u8 stream : {0, 1}) {
    SCOPED_TRACE(int(stream));
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5, 100});
    Put8(W(kCancelEnable), 1);
    Put32(W(8), 20);
    Put64(game::kMenuPadWord, kCancel);
    Put8(W(kStream), stream);
    Put8(W(kTimelineDone), 1);
    // Snapshots the whole work area and the selection word, so a write outside the closing bytes
    // shows up wherever it lands.
    const MemorySnapshot before({{kWork, kWorkSize}, {game::kSelection1, 8}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kWork, 24});
    EXPECT_EQ(CallGuest(ctx, game::kPictureScreenUpdate, Returns::kWord).Word(),
              2);  // checks sp, ra, s0-s7, fp, f20-f22
    // Lists the bytes that the close may change. Boxes and the text go to state 2 in their state
    // bytes at +64 and +32; each picture, thumbnail and marker goes to state 3 at +72.
    std::vector<std::pair<u32, u32>> allowed = {{W(kLeave), 1}, {W(kStream), 1}, {W(kTimelineDone), 1},
                                                 {W(kText + 32), 1}};
    for (u32 b : {kBoxA, kBoxB, kBoxC}) {
      EXPECT_EQ(Get8(W(b + 64)), 2u);
      allowed.push_back({W(b + 64), 1});
    }
    for (u32 base : {kPictures, kThumbs})
      for (u32 k = 0; k < 4; ++k) allowed.push_back({W(base + 128 * k + 72), 1});
    for (u32 k = 0; k < 8; ++k) allowed.push_back({W(kMarkers + 128 * k + 72), 1});
    const auto changes = before.Changes();
    for (const auto& ch : changes) {
      for (u32 i = 0; i < ch.after.size(); ++i) {
        const u32 a = ch.address + i;
        // A reported change may span bytes that kept their value, so each byte is compared and
        // only the ones that differ are checked against the list.
        if (ch.before[i] == ch.after[i]) continue;
        bool ok = false;
        for (auto [x, n] : allowed) ok = ok || (a >= x && a < x + n);
        EXPECT_TRUE(ok) << std::hex << a;
      }
    }
    EXPECT_EQ(Get8(W(kText + 32)), 2u);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(Get8(W(kPictures + 128 * k + 72)), 3u);
      EXPECT_EQ(Get8(W(kThumbs + 128 * k + 72)), 3u);
    }
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(Get8(W(kMarkers + 128 * k + 72)), 3u);
    EXPECT_EQ(Get8(W(kLeave)), 1u);
    EXPECT_EQ(Get8(W(kTimelineDone)), 0u);
    EXPECT_EQ(Get8(W(kStream)), 0u);
    ASSERT_EQ(u.Count(game::kCloseWindows), 1u);
    // First and last window are both 10 here. The list state closes 10 to 11, as it has two
    // windows open.
    EXPECT_EQ(u.s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
    EXPECT_EQ(u.s.Calls(game::kCloseWindows)[0].Arg(1), 10u);
    EXPECT_EQ(u.s.Calls(game::kCloseWindows)[0].Ra(), game::kClose247C34 + 16);
    ASSERT_EQ(u.Count(game::kStreamStop), stream);
    if (stream) {
      EXPECT_EQ(u.s.Calls(game::kStreamStop)[0].Ra(), game::kClose247C34 + 24);
    }
    // The order is fixed: the sound first, then the windows, and the stream last and only if it
    // was playing.
    if (stream) {
      EXPECT_TRUE(CallsAre(u.s, {game::kSound, game::kCloseWindows, game::kStreamStop}));
    } else {
      EXPECT_TRUE(CallsAre(u.s, {game::kSound, game::kCloseWindows}));
    }
    // The frame: the saves at the game's slots.
    EXPECT_EQ(Get64(kTestSp - 288 + 96), Canary(lifted::kS0));
    // The routine has returned, but its saves are still in memory below the stack pointer. Integer
    // registers take 16 bytes each, so s0 is at +96 and s7 at +96 + 7 * 16 = 208; the floats take
    // 8.
    EXPECT_EQ(Get64(kTestSp - 288 + 208), Canary(lifted::kS7));
    EXPECT_EQ(Get64(kTestSp - 288 + 224), Canary(lifted::kFp));
    EXPECT_EQ(Get64(kTestSp - 288 + 240), static_cast<u64>(kReturnSentinel));
    EXPECT_EQ(Get32(kTestSp - 288 + 256), FloatCanary(20));
    EXPECT_EQ(Get32(kTestSp - 288 + 264), FloatCanary(21));
    EXPECT_EQ(Get32(kTestSp - 288 + 272), FloatCanary(22));
  }
}

// ---- the closing transition ----

TEST(PictureUpdateTransition, CountsAndFinishesWithOrWithoutASelection) {
  // Each update adds one to the leave counter, and the transition is over once the new value is at
  // least 16. A selection in either word then sets the finished flag and keeps returning 2; with
  // both at -1 the window records are written again and 1 returns to the list.
  struct Case {
    i32 sel1, sel2;
    u8 before;
    i32 v0;
    u8 finished;
    bool volume, records;
  };
  // clang-format off
  const Case cases[] = {
      {3, -1, 14, 2, 0, false, false},  {3, -1, 15, 2, 1, true, false},  {-1, 5, 15, 2, 1, true, false},
      {3, -1, 20, 2, 1, true, false},   {-1, -1, 14, 2, 0, false, false}, {-1, -1, 15, 1, 0, true, true},
      {-1, -1, 255, 2, 0, false, false},
  };
  // clang-format on
  for (const auto& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.sel1 << " " << t.sel2 << " " << int(t.before));
    Rows rows({game::kPictureScreenUpdate});
    Screen u;
    Put32(game::kSelection1, static_cast<u32>(t.sel1));
    Put32(game::kEntryWord, static_cast<u32>(t.sel2));
    // A start of 14 becomes 15 and is still too early, while 15 becomes 16 and finishes. 255 wraps
    // to 0 and counts as not finished, where the list state's own counter would stay at 255.
    Put8(W(kLeave), t.before);
    Poison(kSubScreen, 240);
    Put32(game::kMenuWordE4, 0x11);
    Put32(game::kSignal, 0x22);
    EXPECT_EQ(u.Run().Word(), t.v0);
    EXPECT_EQ(Get8(W(kLeave)), static_cast<u8>(t.before + 1));
    EXPECT_EQ(Get8(W(kFinished)), t.finished);
    if (t.volume) {
      ASSERT_TRUE(
          CallsAre(u.s, {game::kPanelRun, game::kPanelRun, game::kPanelRun, game::kBoxAnimate, game::kMusicVolume}));
    } else {
      ASSERT_TRUE(CallsAre(u.s, {game::kPanelRun, game::kPanelRun, game::kPanelRun, game::kBoxAnimate}));
    }
    // The three boxes and the text are stepped on each transition update, finished or not, whether
    // or not their open flags are set.
    EXPECT_EQ(u.Args0(game::kPanelRun), (std::vector<u32>{W(kBoxA), W(kBoxB), W(kBoxC)}));
    EXPECT_EQ(u.s.Calls(game::kPanelRun)[2].Ra(), game::kTransition + 32);
    EXPECT_EQ(u.s.Calls(game::kBoxAnimate)[0].Arg(0), W(kText));
    EXPECT_EQ(u.s.Calls(game::kBoxAnimate)[0].Ra(), game::kTransition + 40);
    if (t.volume) {
      EXPECT_EQ(u.s.Calls(game::kMusicVolume)[0].Arg(0), 127u);
      EXPECT_EQ(u.s.Calls(game::kMusicVolume)[0].Ra(), game::kTransition + (t.records ? 56 : 48));
    }
    if (t.records) {
      const std::vector<float> f0 = {156, 24, 464, 40, 16, 16, 5, 50, 5, 125, 150, 128};
      const std::vector<float> f1 = {16, 408, 624, 424, 16, 16, 5, 50, 5, 125, 150, 128};
      // Two records of 80 bytes, for windows 10 and 11. The first is narrower than the one the
      // state's opener wrote on its first frame, 464 against 488.
      for (u32 r = 0; r < 2; ++r) {
        const u32 o = kSubScreen + 80 * r;
        for (u32 i = 0; i < 12; ++i) EXPECT_EQ(GetF32(o + 4 * i), (r == 0 ? f0 : f1)[i]) << r << " " << i;
        EXPECT_EQ(GetWords(o + 48, 7), (std::vector<u32>{0, 0, 0xFFFFFFFF, 0xFFFFFFFF, r == 0 ? 10u : 11u, 1,
                                                         0xFFFFFFFF}));
        EXPECT_EQ(GetBytes(o + 76, 4), (std::vector<u8>{0, 0xFF, 0xCD, 0xCD}));
      }
      // A third record's worth of memory stays poisoned, so the rewrite stops after two.
      EXPECT_EQ(GetBytes(kSubScreen + 160, 80), std::vector<u8>(80, 0xCD));
      EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
    } else {
      EXPECT_EQ(GetBytes(kSubScreen, 240), std::vector<u8>(240, 0xCD));
      EXPECT_EQ(Get32(game::kMenuWordE4), 0x11u);
    }
  }
}

// ---- entries through the table ----

TEST(PictureUpdateEntries, TheLastSlotAndAnInstructionInsideAStretch) {
  {
    // The table sends stage 0 to the routine's last slot. From there control runs into the next
    // routine with the stack pointer already back at its entry value, and no stage case or frame
    // tail is run.
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 5, 5, 5, 5, 5, 5, 5}, {game::kLastSlot, game::kHold, game::kHold, game::kHold, game::kHold,
                                        game::kHold, game::kHold, game::kHold});
    lifted::Context ctx = NewGuestContext();
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kPictureScreenUpdate, Returns::kNothing, &slips);
    ASSERT_EQ(u.Count(game::kNextRoutine), 1u);
    EXPECT_EQ(u.s.Calls(game::kNextRoutine)[0].Sp(), kTestSp) << "the delay slot raises sp by 288";
    EXPECT_EQ(u.Count(game::kSpriteStep), 0u);
  }
  {
    // 0x247290 lies inside the first cross-fade's stretch: the case runs whole, charged from there.
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 3, 5, 5, 5, 5, 5, 5}, {game::kHold, game::kFade01 + 8, game::kHold, game::kHold, game::kHold,
                                        game::kHold, game::kHold, game::kHold});
    // Frame 6 is the second of the three fade frames, so the outgoing picture is down to one
    // third, 60, 37, 21, just as when the case is entered at its start.
    Put32(W(8), 6);
    EXPECT_EQ(u.Run().Word(), 2);
    ExpectColour(W(kPictures), {60, 37, 21});
    ExpectColour(W(kPictures + 128), {120, 74, 42});
  }
}

// ---- frame by frame ----

TEST(PictureUpdateFrames, ACancelHeldFromFrameTenClosesAtSixteenAndReturnsToTheList) {
  // The test plays the outer loop's part and advances both counters, W+8 and W+12, after each
  // update. Cancel is held from frame 10 but takes effect at 16, when the count allows it.
  Rows rows({game::kPictureScreenUpdate});
  Screen u({5, 3, 5, 5, 5, 5, 5, 5, 100});
  std::vector<i32> results;
  u32 closed_at = 0;
  for (u32 frame = 0; frame < 40 && results.size() < 40; ++frame) {
    Put64(game::kMenuPadWord, frame >= 10 ? kCancel : 0);
    const i32 v0 = u.Run().Word();
    results.push_back(v0);
    if (closed_at == 0 && Get8(W(kLeave)) != 0) closed_at = frame;
    // The loop stops before advancing the counters, because 1 means that the list state takes
    // over.
    if (v0 == 1) break;
    Put32(W(8), Get32(W(8)) + 1);
    Put32(W(12), Get32(W(12)) + 1);
  }
  EXPECT_EQ(closed_at, 16u);
  // Frames 0 to 16 make 17 results, and the leave counter then climbs from 1 to 16 in 15 more: 17
  // + 15 = 32.
  ASSERT_EQ(results.size(), 32u) << "the close frame, then 15 transition updates";
  EXPECT_EQ(results.back(), 1);
  for (size_t i = 0; i + 1 < results.size(); ++i) EXPECT_EQ(results[i], 2) << i;
  // The button stays down for the rest of the run, yet there is one sound and one window close,
  // since a non-zero leave counter bypasses the cancel check.
  EXPECT_EQ(u.Count(game::kSound), 1u);
  EXPECT_EQ(u.Count(game::kCloseWindows), 1u);
  EXPECT_EQ(u.Count(game::kPanelRun), 3u * 15u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
}

// ---- the budget ----

TEST(PictureUpdateBudget, SweepOverAFadeFrameAndAClosingFrame) {
  // Path 0 is the second frame of a cross-fade with a pulsing marker; path 1 is a cancel at frame
  // 20, which goes through the close sequence.
  for (u32 path = 0; path < 2; ++path) {
    SCOPED_TRACE(path);
    Rows rows({game::kPictureScreenUpdate});
    Screen u({5, 3, 5, 5, 5, 5, 5, 5, 100});
    const auto units = BudgetSweep(
        [&u, path](lifted::Context& ctx) {
          // The sweep calls this again and again, so all state that a run changes is rebuilt here
          // first. Leaving something out would let one run affect the next.
          LayWorkArea();
          Put8(W(0), 2);
          Put32(W(kPictures + 128 + 36), W(0x1A10));
          Put32(W(8), path == 0 ? 6 : 20);
          Put8(W(kCancelEnable), 1);
          Put64(game::kMenuPadWord, path == 0 ? 0 : kCancel);
          Put8(W(kMarkerFlags + 2), 1);
          Put8(kHeader + 53 + 96, 1);
          const size_t mark = u.s.Order().size();
          SetArgs(ctx, {kWork, 24});
          const i32 v0 = CallGuest(ctx, game::kPictureScreenUpdate, Returns::kWord).Word();
          // The result, the number of calls and every word of the work area go into one string, so
          // two runs are equal only if they agree in all three.
          std::string left = std::to_string(v0) + "|" + std::to_string(u.s.Order().size() - mark) + "|";
          for (u32 w : GetWords(kWork, kWorkSize / 4)) left += std::to_string(w) + ",";
          return left;
        },
        game::kPictureScreenUpdate, game::kNextRoutine);
    EXPECT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kPictureScreenUpdate);
    EXPECT_EQ(units.back(), 0x00247D30u) << "the return with its delay slot is the last unit";
  }
}

}  // namespace
}  // namespace zo2zori::testing
