// Tests of the movie's display interrupt handlers (generated/guest/lifted_018/00269478.cpp): the
// vertical-blank handler's field rules with the two field kicks returning to 0x26b414 (field B)
// and 0x26b450 (field A), the GIF handler's release, and display on and off. The GS library
// calls, the frame queue, the frame buffer switch and the kick are recording stand-ins; the GS
// CSR is scripted.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// Address of the picture element used by the handler tests. Its first word is the picture's state,
// and the two chains sit at +0x40 and +0x1AB40.
constexpr u32 kElement = 0x00A00000;

struct VblankCase {
  const char* what;
  u32 running, csr, busy, element, state;
  std::vector<u32> calls;
  std::vector<u32> words;  // missed, running, count, shown, field, busy afterwards
  // The state counts down as fields are shown: 2 is newly decoded, 1 has had its first field, 0
  // has had both.
  u32 state_after;
};

// The field is bit 13 of the CSR. A picture in state 2 is kicked only on field 0 and one in state
// 1 only on field 1, so a picture that becomes ready on the wrong field waits with its state
// unchanged. Only the second kick sets the shown word.
TEST(MovieHandlers, VerticalBlankShowsEachPictureFieldByField) {
  // clang-format off
  const VblankCase cases[] = {
      {"display off", 0, 1 << 13, 0, kElement, 2, {}, {5, 0, 7, 0, 1, 9}, 2},
      {"a path busy", 1, 0, 0x12, kElement, 2, {game::kSync}, {5, 1, 8, 0, 0, 0x12}, 2},
      {"an empty queue", 1, 0, 0, 0, 2, {game::kSync, game::kFrameQueueOldest}, {6, 1, 8, 0, 0, 0}, 2},
      {"field 0, newly decoded", 1, 0, 0, kElement, 2,
       {game::kSync, game::kFrameQueueOldest, game::kShowFrameBuffer, game::kFieldKick}, {5, 1, 8, 0, 0, 0}, 1},
      {"field 1, first field shown", 1, 1 << 13, 0, kElement, 1,
       {game::kSync, game::kFrameQueueOldest, game::kShowFrameBuffer, game::kFieldKick},
       {5, 1, 8, 1, 1, 0}, 0},
      {"field 1, newly decoded", 1, 1 << 13, 0, kElement, 2, {game::kSync, game::kFrameQueueOldest}, {5, 1, 8, 0, 1, 0},
       2},
      {"field 0, first field shown", 1, 0, 0, kElement, 1, {game::kSync, game::kFrameQueueOldest}, {5, 1, 8, 0, 0, 0},
       1},
      {"field 0, both shown", 1, 0x2000 | 0x4000, 0, kElement, 0, {game::kSync, game::kFrameQueueOldest},
       {5, 1, 8, 0, 1, 0}, 0},
  };
  // clang-format on
  for (const VblankCase& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kVblank});
    StandIns s;
    // The handler stores this result as its busy word. A nonzero one, such as 0x12, ends the call
    // before the queue is asked, and the missed count stays 5.
    s.Add(game::kSync, StandIns::Returns(t.busy));
    s.Add(game::kFrameQueueOldest, StandIns::Returns(t.element));
    s.Add(game::kShowFrameBuffer);
    // The kick returns a nonzero value so that the zero checked after the call must be the
    // handler's own.
    s.Add(game::kFieldKick, StandIns::Returns(0x105));
    ScriptedRegister csr(0x12001000);
    csr.Reads({t.csr});
    PutWords(game::kMissedVblanks, {5});
    // With 7 and 9 as seeds, a running display shows count 8 and a replaced busy word, while the
    // switched-off case keeps both and still updates the field.
    PutWords(game::kDisplayRunning, {t.running, 7, 0, 0, 9});
    Put32(kElement, t.state);
    EXPECT_EQ(Call(game::kVblank, {}, Returns::kWord).v0, 0u);
    // This must stop the test on a mismatch: the checks below take the frame buffer call's first
    // record whenever a kick was made.
    ASSERT_EQ(s.Order(), t.calls);
    std::vector<u32> words = {Get32(game::kMissedVblanks)};
    for (u32 w : GetWords(game::kDisplayRunning, 5)) words.push_back(w);
    EXPECT_EQ(words, t.words);
    // The empty queue case also checks this, so the handler must not touch an element it was not
    // given.
    EXPECT_EQ(Get32(kElement), t.state_after);
    if (!s.Calls(game::kSync).empty()) {
      EXPECT_EQ(s.Calls(game::kSync)[0].Arg(0), 1u);
      EXPECT_EQ(s.Calls(game::kSync)[0].Arg(1), 0u);
    }
    if (!s.Calls(game::kFrameQueueOldest).empty()) {
      EXPECT_EQ(s.Calls(game::kFrameQueueOldest)[0].Arg(0), 0x004288D0u);
    }
    if (!s.Calls(game::kFieldKick).empty()) {
      const RecordedCall& show = s.Calls(game::kShowFrameBuffer)[0];
      const RecordedCall& kick = s.Calls(game::kFieldKick)[0];
      EXPECT_EQ(show.Arg(0), 0x004288E8u);
      // The table kicks only from states 2 and 1, so the other branch is state 1.
      if (t.state == 2) {
        EXPECT_EQ(show.Arg(1), 0u);
        EXPECT_EQ(kick.Arg(0), kElement + 0x1AB40) << "field B chain";
        EXPECT_EQ(kick.Ra(), 0x0026B414u);
      } else {
        EXPECT_EQ(show.Arg(1), 1u);
        EXPECT_EQ(kick.Arg(0), kElement + 0x40) << "field A chain";
        EXPECT_EQ(kick.Ra(), 0x0026B450u);
      }
    }
  }
}

// The release needs both words set: the shown word alone does nothing while the display is off,
// and a running display with no shown frame has nothing to release.
TEST(MovieHandlers, GifHandlerReleasesOnlyAShownFrameWhileRunning) {
  struct Case {
    u32 running, shown;
    bool released;
  };
  for (const Case t : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}}) {
    Rows rows({game::kGifHandler});
    StandIns s;
    s.Add(game::kFrameRelease, StandIns::Returns(3));
    Put32(game::kDisplayRunning, t.running);
    Put32(game::kFrameShown, t.shown);
    EXPECT_EQ(Call(game::kGifHandler, {}, Returns::kWord).v0, 0u);
    ASSERT_EQ(s.Calls(game::kFrameRelease).size(), t.released ? 1u : 0u);
    if (t.released) { EXPECT_EQ(s.Calls(game::kFrameRelease)[0].Arg(0), 0x004288D0u); }
    // A release clears the shown word, so the same frame is not released again by the next
    // interrupt.
    EXPECT_EQ(Get32(game::kFrameShown), t.released ? 0u : t.shown);
  }
}

TEST(MovieHandlers, DisplayOnWaitsPastTheGivenFieldAndOffStops) {
  Rows rows({game::kDisplayOn, game::kDisplayOff});
  StandIns s;
  // The field given is 1, so the answers 1 and 1 keep the loop waiting and the 0 ends it, which
  // makes three calls.
  s.Add(game::kVsync, StandIns::Script({StandIns::Returns(1), StandIns::Returns(1), StandIns::Returns(0)}));
  PutWords(game::kMissedVblanks, {5});
  PutWords(game::kDisplayRunning, {0, 7, 1});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {1});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kDisplayOn, Returns::kWord).v0, 1u);
  ASSERT_EQ(s.Calls(game::kVsync).size(), 3u);
  EXPECT_EQ(s.Calls(game::kVsync)[0].Arg(0), 0u);
  EXPECT_EQ(heads.Count(game::kDisplayOn), 3u);
  EXPECT_EQ(Get32(game::kMissedVblanks), 0u);
  EXPECT_EQ(GetWords(game::kDisplayRunning, 3), (std::vector<u32>{1, 0, 1})) << "running on, count cleared, shown left";
  // Made nonzero again, since display on has just cleared it and the clearing by display off would
  // not show otherwise.
  Put32(game::kMissedVblanks, 4);
  Call(game::kDisplayOff);
  EXPECT_EQ(Get32(game::kMissedVblanks), 0u);
  EXPECT_EQ(GetWords(game::kDisplayRunning, 3), (std::vector<u32>{0, 0, 1}));
}

}  // namespace
