// Tests of the paged text box's per-frame update (generated/guest/lifted_017/00252c60.cpp): the
// typing step frame by frame over fixture texts with escapes, control bytes and inserted text, the
// page turns from pad sequences, the caller flags and the pulse. Expected values are worked out by
// hand from the box's steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Lays a text box record and its text in guest memory, runs the guest's update one frame at a time
// and checks the record's fields and the calls made to the sound, page and insert handlers.
// LayRecord gives a box about to type its first page, and LayFinished builds on it for a text of
// three pages typed to the end. Frame writes the pad word and then calls the update, so state
// carries over in the record from one frame to the next. Return addresses of the recorded calls
// tell which branch of the update made them.
constexpr u32 kRecord = 0x00500100, kText = 0x00500400, kFlags = 0x00500800;
constexpr u64 kConfirm = 0x20000000, kUp = 0x10, kDown = 0x40;

// A record as the set-up leaves it, for text at kText (the bytes given, then a 0x00).
void LayRecord(const std::vector<u8>& text, u8 period, u32 page_handler = game::kListHandler, u32 insert_handler = 0) {
  // The 0xEE fill ends the text with exactly one zero followed by bytes that are not zero, so a
  // read past the end does not meet another terminator. Text and zero must fit in 128 bytes.
  Poison(kText, 128, 0xEE);
  std::vector<u8> bytes = text;
  bytes.push_back(0);
  PutBytes(kText, bytes);
  Poison(kRecord, 80, 0);
  Put32(kRecord + 0, kText);
  Put32(kRecord + 4, kText);
  Put32(kRecord + 8, kText);
  Put8(kRecord + 13, period);
  Put32(kRecord + 60, insert_handler);
  // A handler address of 0 means that none is called; the tests that do not look at page starts
  // pass 0 here.
  Put32(kRecord + 64, page_handler);
}

std::vector<u8> Text(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }

// One frame: the pad word, then the update with the caller-flag record (or 0).
void Frame(u64 pad, u32 flags = 0) {
  Put64(game::kMenuPadWord, pad);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, flags});
  CallGuest(ctx, game::kListUpdate);
}

// Holds only while the typing position is in the text. During an inserted string it points into
// the record, which lies below kText, and the subtraction would wrap, so those tests compare the
// raw word.
u32 TypingAt() { return Get32(kRecord + 8) - kText; }
i32 Revealed() { return static_cast<i32>(Get32(kRecord + 68)); }

TEST(PagedTextUpdate, PeriodThreeTypesOneCharacterEveryThirdFrameUpToTheMarker) {
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  s.Add(game::kListHandler);
  s.Add(game::kSound);
  LayRecord(Text("AB@*CD"), 3);
  // After each of 12 frames: the typing position, +68 and the page-end byte.
  const std::vector<std::vector<u32>> expected = {
      {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {2, 2, 0},
      {2, 2, 0}, {2, 2, 0}, {4, 2, 1}, {4, 2, 1}, {4, 2, 1}, {4, 3, 1},
  };
  // With period 3 the steps fall on frames 3, 6, 9 and 12. Frame 9 passes the two-byte marker,
  // from 2 to 4, without raising +68. Frame 12 leaves the position alone while the box waits, yet
  // +68 still goes up.
  for (size_t f = 0; f < expected.size(); ++f) {
    SCOPED_TRACE(f + 1);
    Frame(0);
    EXPECT_EQ((std::vector<u32>{TypingAt(), static_cast<u32>(Revealed()), Get8(kRecord + 18)}), expected[f]);
    // +72 counts frames, including those without a typing step.
    EXPECT_EQ(Get32(kRecord + 72), f + 1);
  }
  ASSERT_EQ(s.Calls(game::kListHandler).size(), 1u);
  // The page-start handler gets the page index, 0 for the first page.
  EXPECT_EQ(s.Calls(game::kListHandler)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kListHandler)[0].Ra(), 0x00253200u);
  EXPECT_TRUE(s.Calls(game::kSound).empty());
  // Stopping at a marker ends the page but not the text.
  EXPECT_EQ(Get8(kRecord + 12), 0u);
}

// events_w and events_g are the bytes at +20 and +21, page_end is +18 and finished is +12. The
// update calls the page-start handler from several places, and start_return tells which one ran
// for the first unit typed.
struct TypingCase {
  const char* name;
  std::vector<u8> text;
  u8 period;
  int frames;
  u32 typing_at;  // offset into the text after the frames
  i32 revealed;
  u8 events_w, events_g, page_end, finished;
  u32 start_return;  // return address of the one page-start handler call
};

TEST(PagedTextUpdate, TheTypingStepOverEscapesControlBytesAndCharacters) {
  // An escape is passed in the same step as the character after it: "@g3A" moves the position by
  // 4, raises +68 by 1 and sets 1 << 3 = 0x08. The next step's "@g0" adds bit 0 to give 0x09, so
  // bits from earlier steps stay set.
  const std::vector<TypingCase> cases = {
      {"period 0 reveals the page at once", Text("ABC@*DE"), 0, 1, 5, 3, 0, 0, 1, 0, 0x00253200},
      {"g 3 sets bit 3 of +21, the character follows", Text("@g3A@g0B"), 1, 1, 4, 1, 0, 0x08, 0, 0, 0x00253200},
      {"the next step takes the next escape first", Text("@g3A@g0B"), 1, 2, 8, 2, 0, 0x09, 0, 0, 0x00253200},
      {"w 2 sets bit 2 of +20; 8 and 9 set none", Text("@w2@w8@g9A"), 1, 1, 10, 1, 0x04, 0, 0, 0, 0x00253200},
      {"c skips itself and its byte", Text("@c5A"), 1, 1, 4, 1, 0, 0, 0, 0, 0x00253200},
      {"another code: the 0x40 is dropped and z typed", Text("@zA"), 1, 1, 2, 1, 0, 0, 0, 0, 0x00253200},
      {"0x40 0x2f costs one step", Text("@/A"), 1, 1, 2, 1, 0, 0, 0, 0, 0x00253200},
      {"0x40 before the end ends the text", Text("A@"), 0, 1, 2, 1, 0, 0, 0, 1, 0x00253200},
      {"control bytes are skipped at no cost", {0x0A, 0x0A, 'A', 0x0A, 'B'}, 1, 1, 3, 1, 0, 0, 0, 0, 0x00253200},
      {"a two-byte character", {0x82, 0xA0, 'A'}, 1, 1, 2, 1, 0, 0, 0, 0, 0x002531D0},
      {"the end of the text finishes typing", Text("AB"), 1, 3, 2, 2, 0, 0, 0, 1, 0x00253200},
      {"after the end +68 counts on", Text("AB"), 1, 5, 2, 4, 0, 0, 0, 1, 0x00253200},
  };
  for (const TypingCase& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kListUpdate});
    StandIns s;
    s.Strict({game::kListUpdate});
    s.Add(game::kListHandler);
    s.Add(game::kSound);
    LayRecord(k.text, k.period);
    // The update only reads the text, and the snapshot also covers the fill behind it.
    const MemorySnapshot before({{kText, 128}});
    for (int f = 0; f < k.frames; ++f) Frame(0);
    EXPECT_EQ(TypingAt(), k.typing_at);
    EXPECT_EQ(Revealed(), k.revealed);
    EXPECT_EQ(Get8(kRecord + 20), k.events_w);
    EXPECT_EQ(Get8(kRecord + 21), k.events_g);
    EXPECT_EQ(Get8(kRecord + 18), k.page_end);
    EXPECT_EQ(Get8(kRecord + 12), k.finished);
    EXPECT_EQ(Get8(kRecord + 17), 0u);
    // One call however many frames were run: the handler belongs to the start of the page, not to
    // each step.
    ASSERT_EQ(s.Calls(game::kListHandler).size(), 1u);
    EXPECT_EQ(s.Calls(game::kListHandler)[0].Ra(), k.start_return);
    EXPECT_EQ(before.Describe(), "");
  }
}

TEST(PagedTextUpdate, AnInsertedStringIsTypedFromTheBufferThenTypingResumes) {
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  s.Add(game::kListHandler);
  // The handler writes the string and its closing zero to the buffer whose address it gets in a1.
  s.Add(game::kInsertHandler, [](Context& c) { PutString(static_cast<u32>(c.gpr[lifted::kA1]), "abc"); });
  LayRecord({0x40, 0x78, 0x31, 0x0A, 'Z'}, 1, game::kListHandler, game::kInsertHandler);
  // The first frame takes the escape, fills the buffer and types 'a' in one step. On the fourth,
  // the buffer's zero sends typing back to offset 3, the 0x0A is skipped and 'Z' is typed, which
  // leaves offset 5.
  const std::vector<std::pair<u32, i32>> after = {
      {kRecord + 33, 1}, {kRecord + 34, 2}, {kRecord + 35, 3}, {kText + 5, 4}};
  for (size_t f = 0; f < after.size(); ++f) {
    SCOPED_TRACE(f + 1);
    Frame(0);
    EXPECT_EQ(Get32(kRecord + 8), after[f].first);
    EXPECT_EQ(Revealed(), after[f].second);
    // +28 keeps the place after the escape while the buffer is being typed, and goes back to 0
    // once typing has returned to the text.
    EXPECT_EQ(Get32(kRecord + 28), f < 3 ? kText + 3 : 0u);
  }
  ASSERT_EQ(s.Calls(game::kInsertHandler).size(), 1u);
  // The digit 0x31 reaches the handler as the number 1.
  EXPECT_EQ(s.Calls(game::kInsertHandler)[0].Arg(0), 1u);
  EXPECT_EQ(s.Calls(game::kInsertHandler)[0].Arg(1), kRecord + 32);
  EXPECT_EQ(s.Calls(game::kInsertHandler)[0].Ra(), 0x00253124u);
  ASSERT_EQ(s.Calls(game::kListHandler).size(), 1u);
  EXPECT_EQ(s.Calls(game::kListHandler)[0].Ra(), 0x00253184u);
  // The control byte after the escape was skipped on the way to Z; the fifth frame ends the text.
  Frame(0);
  EXPECT_EQ(TypingAt(), 5u);
  EXPECT_EQ(Get8(kRecord + 12), 1u);
}

TEST(PagedTextUpdate, InsideAnInsertedStringControlBytesAreCharacters) {
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  // In the main text 0x0A would cost nothing and 0x82 would take the next byte with it. From the
  // buffer, each is one step and one byte.
  s.Add(game::kInsertHandler, [](Context& c) { PutString(static_cast<u32>(c.gpr[lifted::kA1]), "\x0A\x82"); });
  LayRecord(Text("@x7A"), 1, 0, game::kInsertHandler);
  Frame(0);
  EXPECT_EQ(Get32(kRecord + 8), kRecord + 33);
  EXPECT_EQ(s.Calls(game::kInsertHandler)[0].Arg(0), 7u);
  Frame(0);
  EXPECT_EQ(Get32(kRecord + 8), kRecord + 34);  // 0x82 typed as one byte
  Frame(0);
  // The third step finds the buffer's zero, returns to offset 3 and types 'A', so three steps give
  // a +68 of 3.
  EXPECT_EQ(TypingAt(), 4u);
  EXPECT_EQ(Revealed(), 3);
}

TEST(PagedTextUpdate, AnInsertWithoutHandlerReadsTheClearedBufferAndGoesBack) {
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  LayRecord(Text("@x1AB"), 1, 0, 0);
  Frame(0);
  // The empty buffer costs no step: the same frame goes back to offset 3 and types 'A'.
  EXPECT_EQ(TypingAt(), 4u);
  EXPECT_EQ(Revealed(), 1);
  EXPECT_EQ(Get32(kRecord + 28), 0u);
  EXPECT_TRUE(s.Order().empty());
}

TEST(PagedTextUpdate, ConfirmWhileTypingFinishesThePageOrTurnsToTheNext) {
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  s.Add(game::kListHandler);
  s.Add(game::kSound);
  LayRecord(Text("ABC@*DE@*F"), 1);
  Frame(0);
  EXPECT_EQ(TypingAt(), 1u);
  // The position runs from 1 over B, C and the marker to 5, and +68 goes up by one for each
  // character, to 3.
  Frame(kConfirm);  // the rest of the page at once
  EXPECT_EQ(TypingAt(), 5u);
  EXPECT_EQ(Get8(kRecord + 18), 1u);
  EXPECT_EQ(Revealed(), 3);
  Put8(kRecord + 22, 2);
  Frame(kConfirm);  // the next page, and its first character on the same frame
  EXPECT_EQ(Get32(kRecord + 4), kText + 5);
  EXPECT_EQ(Get8(kRecord + 16), 1u);
  EXPECT_EQ(Get8(kRecord + 18), 0u);
  // +23 tells how the page was turned: 3 for confirm, where the up and down tests find 1 and 2.
  EXPECT_EQ(Get8(kRecord + 23), 3u);
  EXPECT_EQ(TypingAt(), 6u);
  // +68 starts again with the new page, so it counts only the 'D' typed on this frame.
  EXPECT_EQ(Revealed(), 1);
  ASSERT_EQ(s.Calls(game::kSound).size(), 2u);
  for (const RecordedCall& call : s.Calls(game::kSound)) {
    EXPECT_EQ(call.Arg(0), 1001u);
    EXPECT_EQ(call.Arg(1), 127u);
  }
  // Finishing a page and turning it play the same sound from two different calls, told apart by
  // their return addresses.
  EXPECT_EQ(s.Calls(game::kSound)[0].Ra(), 0x00252FBCu);
  EXPECT_EQ(s.Calls(game::kSound)[1].Ra(), 0x00252F84u);
  ASSERT_EQ(s.Calls(game::kListHandler).size(), 2u);
  EXPECT_EQ(s.Calls(game::kListHandler)[1].Arg(0), 1u);
}

TEST(PagedTextUpdate, ConfirmOnAFrameWithoutTypingStepPlaysButDoesNotFinish) {
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  s.Add(game::kSound);
  LayRecord(Text("ABC@*"), 3, 0);
  // With period 3 the first frame has no typing step. The sound is played but the press is not
  // kept: the third frame types one character instead of the whole page.
  Frame(kConfirm);
  EXPECT_EQ(s.Calls(game::kSound).size(), 1u);
  EXPECT_EQ(TypingAt(), 0u);
  Frame(0);
  Frame(0);
  EXPECT_EQ(TypingAt(), 1u);
}

// A text of three pages typed to its end: +4 on the third page, +8 on the 0x00.
constexpr u32 kPage2 = 4, kPage3 = 8, kEnd = 10;
// The offsets count the two bytes of each marker: AA@* fills 0 to 3, BB@* fills 4 to 7 and CC ends
// at 10. The index in +16 has to agree with the page start in +4, because page turns use both.
void LayFinished() {
  LayRecord(Text("AA@*BB@*CC"), 1);
  Put32(kRecord + 4, kText + kPage3);
  Put32(kRecord + 8, kText + kEnd);
  Put8(kRecord + 12, 1);
  Put8(kRecord + 16, 2);
}

TEST(PagedTextUpdate, UpAndDownTurnThePagesOfAFinishedText) {
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  s.Add(game::kSound);
  LayFinished();
  // page and typing are offsets into the text, index is +16, after is the number of later pages in
  // +17, and turn is +23. sounds is the total since the test began, not the count for the step.
  struct Step {
    u64 pad;
    u32 page, typing;
    u8 index, after, turn;
    size_t sounds;
  };
  // clang-format off
  const std::vector<Step> steps = {
      {kDown, kPage3, kEnd, 2, 0, 0, 0},       // on the last page: nothing
      {kUp, kPage2, kPage3, 1, 1, 1, 1},       // back over one marker to after the first
      {kUp, 0, kPage2, 0, 2, 1, 2},            // back to the text start
      {kUp, 0, kPage2, 0, 2, 1, 2},            // on the first page: nothing
      {kDown, kPage2, kPage3, 1, 1, 2, 3},     // forward to after the second page's marker
      {kUp | kDown, kPage2, kPage3, 1, 1, 2, 5},  // back and forward again on one frame
      {kDown, kPage3, kEnd, 2, 0, 2, 6},       // to the last page; +8 on the 0x00
  };
  // clang-format on
  for (size_t n = 0; n < steps.size(); ++n) {
    SCOPED_TRACE(n);
    const Step& k = steps[n];
    Frame(k.pad);
    EXPECT_EQ(Get32(kRecord + 4) - kText, k.page);
    EXPECT_EQ(TypingAt(), k.typing);
    EXPECT_EQ(Get8(kRecord + 16), k.index);
    EXPECT_EQ(Get8(kRecord + 17), k.after);
    EXPECT_EQ(Get8(kRecord + 23), k.turn);
    EXPECT_EQ(s.Calls(game::kSound).size(), k.sounds);
  }
  std::vector<u32> returns;
  for (const RecordedCall& call : s.Calls(game::kSound)) returns.push_back(call.Ra());
  // 0x00252D8C is the sound of a turn back and 0x00252EB4 that of a turn forward. The fourth and
  // fifth entries come from the frame with both buttons, so up is handled before down and +23 ends
  // as 2.
  EXPECT_EQ(returns, (std::vector<u32>{0x00252D8C, 0x00252D8C, 0x00252EB4, 0x00252D8C, 0x00252EB4, 0x00252EB4}));
  // A page reached by up or down is not typed again; +68 gets a high count instead of starting
  // over.
  EXPECT_EQ(Revealed(), 9999);
}

TEST(PagedTextUpdate, PageWalksChargeTheirBudgetPoints) {
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  s.Add(game::kSound);
  LayFinished();
  Put64(game::kMenuPadWord, kUp);
  {
    Context ctx = NewGuestContext();
    // Counts how often the run passes each loop head. The walks over the text must charge the
    // budget once per byte looked at, or a long text could not be stopped in the middle.
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecord, 0});
    CallGuest(ctx, game::kListUpdate);
    // From offset 8 back to the second marker at offset 2: offsets 8, 7, 6 (k = 1), 5, 4, 3, 2.
    EXPECT_EQ(heads.Count(0x00252DFC), 7u);
    EXPECT_EQ(heads.Count(0x00252DC0), 1u);
  }
  // This run goes on from the state the first one left, with the page start at 4 and the typing
  // position at 8.
  Put64(game::kMenuPadWord, kDown);
  Context ctx = NewGuestContext();
  LoopHeads forward(ctx);
  SetArgs(ctx, {kRecord, 0});
  CallGuest(ctx, game::kListUpdate);
  // From offset 8: C, C, then the 0x00.
  EXPECT_EQ(forward.Count(0x00252EF0), 3u);
  EXPECT_EQ(forward.Count(0x00252ED8), 2u);
  EXPECT_EQ(forward.Count(0x00252DD0), 0u);
}

TEST(PagedTextUpdate, CallerFlagsTellWaitingBackAndForward) {
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  s.Add(game::kSound);
  s.Add(game::kListHandler);
  LayRecord(Text("A@*B"), 0);
  // The 0x77 fill shows that the zeros expected below are really written, and that the rest of the
  // flag record is left alone.
  Poison(kFlags, 40, 0x77);
  const MemorySnapshot before({{kFlags, 40}});
  Frame(0, kFlags);
  EXPECT_EQ(GetBytes(kFlags + 35, 3), (std::vector<u8>{0, 0, 1}));
  EXPECT_EQ(before.ChangesOutside({{kFlags + 35, 3}}), "");
  LayFinished();
  Frame(kUp, kFlags);
  // Byte +35 says that an earlier page can be reached, +36 a later one, and +37 that the box waits
  // at a page end. The middle page sets the first two; the first page, reached by the next press,
  // keeps only +36.
  EXPECT_EQ(GetBytes(kFlags + 35, 3), (std::vector<u8>{1, 1, 0}));
  Frame(kUp, kFlags);
  EXPECT_EQ(GetBytes(kFlags + 35, 3), (std::vector<u8>{0, 1, 0}));
  Frame(kConfirm, kFlags);
  EXPECT_EQ(Get8(kRecord + 19), 1u);
  // Both sounds come from the two presses of up.
  EXPECT_EQ(s.Calls(game::kSound).size(), 2u);  // the latch plays nothing
}

TEST(PagedTextUpdate, ThePulseRisesAndFallsBetweenItsBounds) {
  struct PulseCase {
    const char* name;
    u8 state;
    float value;
    float after;
    u8 state_after, turn_after;
  };
  const std::vector<PulseCase> cases = {
      {"restart", 0, 50.0f, 128.0f, 2, 2},
      {"rising", 1, 100.0f, 110.0f, 1, 2},
      {"rising to the top", 1, 120.0f, 128.0f, 2, 2},
      {"falling", 2, 128.0f, 98.0f, 2, 2},
      {"falling to the bottom clears the turn", 2, 58.0f, 28.0f, 1, 0},
      {"another state", 3, 50.0f, 50.0f, 3, 2},
  };
  for (const PulseCase& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kListUpdate});
    StandIns s;
    s.Strict({game::kListUpdate});
    // The pulse moves here because the text has more than one page and is finished; the single
    // page at the end of this test shows the opposite.
    LayFinished();
    // The steps are read from game memory, so the test sets them. Rising from 120 would give 130
    // and is held at 128; falling from 58 gives 28, which counts as the bottom and turns the state
    // back to rising.
    PutF32(game::kRiseStep, 10.0f);
    PutF32(game::kFallStep, 30.0f);
    Put8(kRecord + 22, k.state);
    PutF32(kRecord + 24, k.value);
    // A turn value other than 0 makes it visible that only the case reaching the bottom clears it.
    Put8(kRecord + 23, 2);
    Frame(0);
    EXPECT_EQ(Get32(kRecord + 24), Bits(k.after));
    EXPECT_EQ(Get8(kRecord + 22), k.state_after);
    EXPECT_EQ(Get8(kRecord + 23), k.turn_after);
  }
  // A single page being typed: the pulse does not move.
  Rows rows({game::kListUpdate});
  StandIns s;
  s.Strict({game::kListUpdate});
  LayRecord(Text("AB"), 3, 0);
  PutF32(kRecord + 24, 50.0f);
  Frame(0);
  EXPECT_EQ(Get32(kRecord + 24), Bits(50.0f));
  // State 0 would restart the pulse at 128 on a finished text; here even that does not happen.
  EXPECT_EQ(Get8(kRecord + 22), 0u);
}

}  // namespace
