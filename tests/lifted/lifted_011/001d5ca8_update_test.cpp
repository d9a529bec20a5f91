// The preview-panel screen's frame update at its interface, one call a menu frame: the main list
// appearing over the frame counter, the picture refresh, the pad chain (confirm, cancel with and
// without edits, TRIANGLE, the directions) over MenuPadWord values, the item-page build-up with
// the five case blocks of its item-name switch, the main-list rebuild, the leave sequence and the
// frame counter; every callee a recording stand-in checked for its registers, the budget units
// checked by the sweep of the per-instruction form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

// Every routine listed here is replaced by a recorder, so the tests see which calls the update
// makes, but none of the effects those calls would have.
const std::vector<u32> kCallees = {
    game::kWindow,       game::kBox,         game::kBar,          game::kSelector,        game::kItemZeroPicture,
    game::kItemPicture,  game::kModel,       game::kModelRequest, game::kItemZeroPreview, game::kItemPreview,
    game::kSound,        game::kFindMessage, game::kCentreText,   game::kOpenDialog,      game::kTwoChoice,
    game::kRepeatOn,     game::kRepeatOff,   game::kFreeSpecial,  game::kCloseWindows,    game::kPanelPictures,
    game::kColumnCreate, game::kRowCreate,   game::kStripCreate,  game::kBarCreate,       game::kNumberCreate};

constexpr u32 kState = 0x01C10000, kStore = 0x01B00000;
// Byte offsets into the state block at kState. kFrames, kSteps and kCountdown are words;
// kStateByte and kAppearanceOff are single bytes.
constexpr u32 kFrames = 0xA9C, kSteps = 0xAA0, kCountdown = 0xAA4, kStateByte = 0xAA9, kAppearanceOff = 0xAAB;
constexpr u32 kCloseFlag = 0xAAC, kSnapshot = 0x990, kFirstName = 0xA94, kBox7Text = 0x780;
constexpr u64 kConfirm = 0x20000000, kCancel = 0x40000000, kTriangle = 0x10000000;
constexpr u64 kUp = 0x10, kRight = 0x20, kDown = 0x40, kLeft = 0x80;

u32 StoredTable(int slot) { return kStore + 0x8DE0 + static_cast<u32>(0x300 * slot); }

// One stand-in call as the tests compare them: the callee, a0 and the counter word that was
// current when it was made (frame counter in the main list, step counter on the item page).
struct Seen {
  u32 callee;
  u32 a0;
  u32 counter;
  // Member-wise equality lets a whole run of calls be compared with one EXPECT_EQ on vectors, so a
  // missing, extra or reordered call fails the test.
  bool operator==(const Seen&) const = default;
};
// Printed by gtest when a comparison fails: addresses in hex, the counter in decimal, as the tests
// write them.
std::ostream& operator<<(std::ostream& o, const Seen& s) {
  return o << std::hex << "{0x" << s.callee << ", 0x" << s.a0 << ", " << std::dec << s.counter << "}";
}

// A screen in guest memory as the set-up leaves it, every callee a stand-in that keeps a Seen.
struct Screen {
  StandIns s;
  std::vector<Seen> seen;
  // Offset of the counter that goes into each Seen. It is read at the time of a call, so a test
  // may switch it to kSteps after construction.
  u32 counter = kFrames;

  // The defaults give a main list that has finished appearing: frame counter 100 is past the last
  // appearance step at 30, and screen word 2 lets the pad act.
  explicit Screen(u8 state_byte = 0, u32 screen_word = 2, u32 frames = 100) {
    for (u32 callee : kCallees) Record(callee);
    Poison(kState, 0xAB0);
    // The last 0x20 bytes of the state hold its counters and flags and start at zero. Everything
    // before them stays 0xCD, so a word the update never wrote can be recognised.
    for (u32 o = 0xA90; o < 0xAB0; o += 4) Put32(kState + o, 0);
    Put32(kState + kFirstName, 10);
    Put32(kState + kFrames, frames);
    Put8(kState + kStateByte, state_byte);
    Put32(game::kScreenWord, kState);
    Put32(game::kDataWord, kStore);
    Put8(kStore + 0xA43A, 2);
    // The working table and the snapshot start equal, which is what the cancel check takes as
    // unedited. The stored slot has another seed, so a restore from it can be told from a table
    // left alone.
    PutTable(game::kColourTableA, 1000);
    PutTable(kState + kSnapshot, 1000);
    PutTable(StoredTable(2), 5000);
    // The item-name switch jumps through these five words to case blocks 0x18 bytes apart: item 2,
    // for example, goes to 0x001D6960 + 0x30 = 0x001D6990.
    for (u32 k = 0; k < 5; ++k) Put32(game::kNameJumpTable + 4 * k, 0x001D6960 + 0x18 * k);
    PutF32(0x0043FC7C, 1.5f);
    PutF32(0x0043FC80, 2.5f);
    PutF32(0x0043FC84, 3.5f);
    Put64(game::kMenuPadWord, 0);
    Put32(game::kScreenState, screen_word);
    for (u32 w : {game::kRowWord, game::kItemWord, game::kColumnWord, game::kMenuCursorWord, game::kDecided,
                  game::kLeave, game::kMenuWordE4, game::kSignal})
      Put32(w, 0);
    // A recognisable value that the leave sequence is expected to pass on as the queued prompt's
    // argument.
    Put32(game::kLastChoice, 0x5151);
    Put8(game::kDialog, 0);
  }
  // Installs a recorder for a callee, with an optional behaviour for its result or side effects.
  // The constructor does this for the whole list, and a test calls it again for a callee that has
  // to return something. The lambda holds this, so a Screen must stay where it was built.
  void Record(u32 callee, StandIns::Behaviour then = {}) {
    s.Add(callee, [this, callee, then](lifted::Context& c) {
      // The entry is made before the extra behaviour runs, so its counter is the value at the
      // moment of the call.
      seen.push_back({callee, static_cast<u32>(c.gpr[lifted::kA0]), Get32(kState + counter)});
      if (then) then(c);
    });
  }
  // Distinct words in the 60 used bytes of every block of a table at base, a marker in the
  // spare bytes +60..+63.
  static void PutTable(u32 base, u32 seed) {
    // Same layout as in the answer tests: seeds 16 apart, so with seed 1000 block 3 starts at 1048
    // and its last used word is 1062.
    for (u32 b = 0; b < 4; ++b) {
      for (u32 w = 0; w < 15; ++w) Put32(base + 64 * b + 4 * w, seed + 16 * b + w);
      Put32(base + 64 * b + 60, 0xEEEE0000u | seed);
    }
  }
  std::vector<Seen> Calls(u32 callee) const {
    std::vector<Seen> out;
    for (const Seen& x : seen)
      if (x.callee == callee) out.push_back(x);
    return out;
  }
  // Drops calls that would only clutter a comparison, chiefly the picture refresh of each
  // item-page frame. An empty list returns everything in order.
  std::vector<Seen> Without(std::initializer_list<u32> callees) const {
    std::vector<Seen> out;
    for (const Seen& x : seen)
      if (std::find(callees.begin(), callees.end(), x.callee) == callees.end()) out.push_back(x);
    return out;
  }
};

void Frame() { Call(game::kScreenUpdate, {3}); }

// ---- the appearance of the main list and the frame counter ----

TEST(PreviewFrameUpdate, BuildsTheMainListOverTheFrameCounter) {
  Rows rows({game::kScreenUpdate});
  // Frame counter 0 and screen word 0: the list has not begun to appear and the pad is off.
  Screen f(0, 0, 0);
  Put32(game::kMenuCursorWord, 4);
  std::vector<u32> screen_words;
  // The counter is raised after the frame's work, so the callees see the old value: the first
  // window is recorded at 5 although the call leaves 6.
  for (u32 frame = 0; frame < 32; ++frame) {
    Frame();
    EXPECT_EQ(Get32(kState + kFrames), frame + 1);
    screen_words.push_back(Get32(game::kScreenState));
    // The cursor must survive up to here. It is cleared by the next call, the one that also
    // switches the pad on.
    if (frame == 29) {
      EXPECT_EQ(Get32(game::kMenuCursorWord), 4u);
    }
  }
  std::vector<Seen> want;
  // Window i appears at frame 5 + 3 * i, from 5 to 26, and windows 1 to 6 bring a box with them.
  // Windows are 80 bytes apart and boxes 48, with box 1 at 0x640.
  for (u32 i = 0; i < 8; ++i) {
    want.push_back({game::kWindow, kState + 80 * i, 5 + 3 * i});
    if (i >= 1 && i <= 6) want.push_back({game::kBox, kState + 0x610 + 48 * i, 5 + 3 * i});
  }
  want.push_back({game::kBar, kState + 0x820, 30});
  EXPECT_EQ(f.seen, want);
  for (u32 frame = 0; frame < 32; ++frame) {
    // The call at counter 19 still leaves 0, the one at 20 writes 1 and the one at 30 writes 2.
    const u32 expected = frame < 20 ? 0 : frame < 30 ? 1 : 2;
    EXPECT_EQ(screen_words[frame], expected) << "after the call at frame counter " << frame;
  }
  EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
  const auto& windows = f.s.Calls(game::kWindow);
  EXPECT_EQ(windows[0].Ra(), 0x001D5D0Cu);
  EXPECT_EQ(windows[0].Sp(), kTestSp - 256);
  EXPECT_EQ(f.s.Calls(game::kBox)[0].Ra(), 0x001D5D24u);
  EXPECT_EQ(f.s.Calls(game::kBar)[0].Ra(), 0x001D5D58u);
}

TEST(PreviewFrameUpdate, AtFrameThirtyWhileADecisionRunsTheBarComesButThePadStaysOff) {
  Rows rows({game::kScreenUpdate});
  Screen f(0, 1, 30);
  // A pending decision holds back only the step from 1 to 2 and the clearing of the cursor. The
  // bar is still created, since it depends on the frame counter alone.
  Put32(game::kDecided, 1);
  Put32(game::kMenuCursorWord, 3);
  Frame();
  EXPECT_EQ(f.seen, (std::vector<Seen>{{game::kBar, kState + 0x820, 30}}));
  EXPECT_EQ(Get32(game::kScreenState), 1u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 3u);
}

TEST(PreviewFrameUpdate, TheAppearanceOffFlagSkipsTheAppearanceAndTheCounterStopsAt100000) {
  Rows rows({game::kScreenUpdate});
  Screen f(0, 0, 5);
  // Counter 5 would create window 0, so the empty call list shows that the flag suppresses the
  // appearance while the counter goes on counting.
  Put8(kState + kAppearanceOff, 1);
  Frame();
  EXPECT_TRUE(f.seen.empty());
  EXPECT_EQ(Get32(kState + kFrames), 6u);
  Put8(kState + kAppearanceOff, 0);
  // One below the limit: the first call reaches 100000 and the second must leave it there.
  Put32(kState + kFrames, 99999);
  Frame();
  EXPECT_EQ(Get32(kState + kFrames), 100000u);
  Frame();
  EXPECT_EQ(Get32(kState + kFrames), 100000u);
  EXPECT_TRUE(f.seen.empty());
}

TEST(PreviewFrameUpdate, RefreshesThePictureOfTheItemInEveryItemPageFrame) {
  Rows rows({game::kScreenUpdate});
  // Item 0 has a picture routine of its own. The other items share one that takes a zero-based
  // number, so item 3 passes 2.
  for (u32 item : {0u, 3u}) {
    Screen f(2);
    Put32(game::kItemWord, item);
    Frame();
    EXPECT_EQ(f.seen, (std::vector<Seen>{{item == 0 ? game::kItemZeroPicture : game::kItemPicture, 2, 100}})) << item;
    EXPECT_EQ(f.s.Calls(item == 0 ? game::kItemZeroPicture : game::kItemPicture)[0].Ra(),
              item == 0 ? 0x001D5DCCu : 0x001D5DDCu);
  }
}

// ---- confirm ----

TEST(PreviewFrameUpdate, ConfirmOnTheMainListOpensTheItemPageWithASnapshot) {
  Rows rows({game::kScreenUpdate});
  // Item 2 opens the page with the table as it is. Item 0 first spreads one block over the others,
  // so both paths need a run.
  for (u32 item : {2u, 0u}) {
    SCOPED_TRACE(item);
    Screen f(0);
    Put32(game::kItemWord, item);
    Put64(game::kMenuPadWord, kConfirm | kCancel | kUp);  // confirm acts; the later buttons are not looked at
    // The fixture's snapshot already equals the table, so it is given another seed here. Otherwise
    // a missing copy would go unnoticed.
    Screen::PutTable(kState + kSnapshot, 7000);
    Frame();
    EXPECT_EQ(f.Without({}), (std::vector<Seen>{{game::kSound, 1002, 100}, {game::kCloseWindows, 15, 100}}));
    EXPECT_EQ(f.s.Calls(game::kSound)[0].Arg(1), 127u);
    EXPECT_EQ(f.s.Calls(game::kSound)[0].Ra(), 0x001D5E3Cu);
    EXPECT_EQ(f.s.Calls(game::kCloseWindows)[0].Arg(1), 22u);
    EXPECT_EQ(f.s.Calls(game::kCloseWindows)[0].Ra(), 0x001D5F3Cu);
    EXPECT_EQ(Get8(kState + kStateByte), 1u);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get32(game::kLeave), 1u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u) << "UP not handled";
    EXPECT_EQ(Get32(game::kDecided), 0u) << "the leave sequence's cancel not taken: the screen word is 0";
    for (u32 b = 0; b < 4; ++b) {
      // For item 0 the first word of block 3 therefore becomes 1016, the start of block 1, instead
      // of its own 1048. The snapshot is taken after the spreading, since it holds the same
      // values.
      const u32 source = item == 0 ? 1 : b;  // item 0: block 1 copied over blocks 0, 2 and 3
      for (u32 w = 0; w < 15; ++w) {
        EXPECT_EQ(Get32(game::kColourTableA + 64 * b + 4 * w), 1000 + 16 * source + w) << b << " " << w;
        EXPECT_EQ(Get32(kState + kSnapshot + 64 * b + 4 * w), 1000 + 16 * source + w) << b << " " << w;
      }
      EXPECT_EQ(Get32(game::kColourTableA + 64 * b + 60), 0xEEEE0000u | 1000);
      EXPECT_EQ(Get32(kState + kSnapshot + 64 * b + 60), 0xEEEE0000u | 7000) << "spare bytes not copied";
    }
  }
}

TEST(PreviewFrameUpdate, ConfirmOnTheLastItemOpensTheConfirmationDialog) {
  Rows rows({game::kScreenUpdate});
  Screen f(0);
  // Item 5 is the last entry of the list and has no page of its own: confirm asks a question
  // there, and the state byte stays 0.
  Put32(game::kItemWord, 5);
  Put64(game::kMenuPadWord, kConfirm);
  // The message number picks a 76-byte record, and the text starts 4 bytes into it: 3 gives
  // 0x00404C60 + 228 + 4.
  f.Record(game::kFindMessage, StandIns::Returns(3));
  // The centring routine hands its result back through the pointer in a1. 211 is unlike the other
  // coordinates, so finding it at +0x28 of the dialog record proves that it was carried over.
  f.Record(game::kCentreText, [](lifted::Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA1]), 211.0f); });
  // The record lives in the update's stack frame, so its 0x5C bytes are copied at the moment of
  // the call and not read back afterwards.
  f.s.Capture(game::kOpenDialog, {StandIns::AtRegister(lifted::kA0, 0x5C)});
  f.Record(game::kOpenDialog, [](lifted::Context&) { Put32(game::kAnswerRoutine, 0); });
  // Filling the frame's stack beforehand makes the bytes that the update skips in the record show
  // up as 0xCD.
  Poison(kTestSp - 256, 0x90);
  Frame();
  EXPECT_EQ(f.seen, (std::vector<Seen>{{game::kSound, 1017, 100},
                                        {game::kFindMessage, 9, 100},
                                        {game::kCentreText, 0x00404C60 + 76 * 3 + 4, 100},
                                        {game::kOpenDialog, kTestSp - 256, 100}}));
  EXPECT_EQ(f.s.Calls(game::kCentreText)[0].Arg(1), kTestSp - 256 + 0x70);
  EXPECT_EQ(f.s.Calls(game::kOpenDialog)[0].Ra(), 0x001D6060u);
  const std::vector<std::pair<u32, float>> floats = {
      // clang-format off
      {0x00, 130}, {0x04, 158}, {0x08, 510}, {0x0C, 246}, {0x10, 138}, {0x14, 166}, {0x18, 502}, {0x1C, 238},
      {0x20, 146}, {0x24, 170}, {0x28, 211}, {0x2C, 198}, {0x30, 188}, {0x34, 246}, {0x38, 370}, {0x3C, 246},
      {0x40, 104}};
      // clang-format on
  const std::vector<u8> record = f.s.Calls(game::kOpenDialog)[0].windows[0];
  // Puts a little-endian word together from the captured bytes. Floats are compared by their bit
  // patterns.
  auto word = [&](u32 o) {
    return record[o] | record[o + 1] << 8 | record[o + 2] << 16 | static_cast<u32>(record[o + 3]) << 24;
  };
  for (const auto& [o, v] : floats) EXPECT_EQ(word(o), Bits(v)) << std::hex << o;
  EXPECT_EQ(word(0x44), 2u);
  EXPECT_EQ(word(0x48), 100u);
  EXPECT_EQ(record[0x4C], 1u);
  EXPECT_EQ(word(0x50), 0x00440B00u);
  EXPECT_EQ(word(0x54), 0x00404C60u + 76 * 3 + 4);
  EXPECT_EQ(record[0x58], 2u);
  for (u32 o : {0x4Du, 0x4Eu, 0x4Fu}) EXPECT_EQ(record[o], 0xCD) << "not written: " << o;
  EXPECT_EQ(Get32(game::kAnswerRoutine), 0x001D6DA0u) << "stored after the constructor returned";
  EXPECT_EQ(Get8(kState + kStateByte), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(Get32(game::kLeave), 0u);
}

TEST(PreviewFrameUpdate, ConfirmOnTheItemPageStoresTheTableAndClosesThePage) {
  Rows rows({game::kScreenUpdate});
  Screen f(2);
  Put32(game::kItemWord, 1);
  Put64(game::kMenuPadWord, kConfirm);
  Frame();
  // The refresh is filtered out because it comes in each item-page frame. What remains is the
  // confirm's own order: sound, windows closed, then repeat off for both ports.
  EXPECT_EQ(f.Without({game::kItemPicture}),
            (std::vector<Seen>{{game::kSound, 1002, 100}, {game::kCloseWindows, 23, 100}, {game::kRepeatOff, 0, 100},
                               {game::kRepeatOff, 0, 100}, {game::kRepeatOff, 1, 100}, {game::kRepeatOff, 1, 100}}));
  EXPECT_EQ(f.s.Calls(game::kSound)[0].Ra(), 0x001D6084u);
  EXPECT_EQ(f.s.Calls(game::kCloseWindows)[0].Arg(1), 34u);
  const auto& off = f.s.Calls(game::kRepeatOff);
  const u32 masks[] = {0x80, 0x20, 0x80, 0x20}, ras[] = {0x001D6450, 0x001D6460, 0x001D6470, 0x001D6480};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(off[k].Arg(1), 0u);
    EXPECT_EQ(off[k].Arg(2), masks[k]);
    EXPECT_EQ(off[k].Ra(), ras[k]);
  }
  // State 3 starts the rebuild of the main list, and screen word 0 keeps the pad off until that is
  // done.
  EXPECT_EQ(Get8(kState + kStateByte), 3u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get32(game::kLeave), 1u);
  // The stored slot started at 5000 and now reads 1000 onwards, so the working table went into it.
  for (u32 b = 0; b < 4; ++b) {
    for (u32 w = 0; w < 15; ++w) EXPECT_EQ(Get32(StoredTable(2) + 64 * b + 4 * w), 1000 + 16 * b + w);
    EXPECT_EQ(Get32(StoredTable(2) + 64 * b + 60), 0xEEEE0000u | 5000) << "spare bytes kept";
  }
}

TEST(PreviewFrameUpdate, ConfirmDoesNothingWhileTheItemPageOpensOrCloses) {
  Rows rows({game::kScreenUpdate});
  for (u8 state : {1, 3}) {
    Screen f(state);
    // Step 5 lies well before the first build action at step 20, so any recorded call could only
    // come from the pad.
    Put32(kState + kSteps, 5);
    Put64(game::kMenuPadWord, kConfirm | kTriangle);
    Frame();
    EXPECT_TRUE(f.seen.empty()) << int{state};
    EXPECT_EQ(Get32(game::kColumnWord), 0u);
    EXPECT_EQ(Get8(kState + kStateByte), state);
  }
}

// ---- cancel on the item page ----

TEST(PreviewFrameUpdate, CancelOnAnUnchangedItemPageLeavesItAndTheScreen) {
  Rows rows({game::kScreenUpdate});
  Screen f(2);
  Put32(game::kItemWord, 2);
  Put64(game::kMenuPadWord, kCancel);
  Put32(game::kColourTableA + 60, 0x1234);  // spare bytes differ: still unchanged
  Frame();
  // The same press is answered twice. The page's cancel plays the first sound, restores the table
  // and closes the page; the leave sequence then plays the second and starts its countdown.
  EXPECT_EQ(f.Without({game::kItemPicture}), (std::vector<Seen>{{game::kSound, 1003, 100},
                                                                {game::kPanelPictures, game::kColourTableA, 100},
                                                                {game::kCloseWindows, 23, 100},
                                                                {game::kRepeatOff, 0, 100},
                                                                {game::kRepeatOff, 0, 100},
                                                                {game::kRepeatOff, 1, 100},
                                                                {game::kRepeatOff, 1, 100},
                                                                {game::kSound, 1003, 100}}));
  EXPECT_EQ(f.s.Calls(game::kSound)[0].Ra(), 0x001D6368u);
  EXPECT_EQ(f.s.Calls(game::kSound)[1].Ra(), 0x001D6C38u);
  EXPECT_EQ(f.s.Calls(game::kSound)[1].Arg(1), 0x7Fu);
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Ra(), 0x001D6434u);
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Arg(1), 4u);
  // The remaining argument registers are checked as they stand at the call. a2 is 8 bytes past the
  // start of stored slot 0, although slot 2 is the one in use.
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Arg(2), kStore + 0x8DE8);
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Arg(3), kStore + 0x8000);
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Arg(4), ~u64{0});
  EXPECT_EQ(Get8(kState + kStateByte), 3u);
  EXPECT_EQ(Get32(game::kLeave), 1u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kState + kAppearanceOff), 1u);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get32(kState + kCountdown), 1u);
  // The table now reads 5000 onwards, so the values came from the stored slot and not from the
  // snapshot, which would have left them at 1000.
  for (u32 b = 0; b < 4; ++b) {
    for (u32 w = 0; w < 15; ++w)
      EXPECT_EQ(Get32(game::kColourTableA + 64 * b + 4 * w), 5000 + 16 * b + w) << "restored";
    EXPECT_EQ(Get32(game::kColourTableA + 64 * b + 60), b == 0 ? 0x1234u : 0xEEEE0000u | 1000);
  }
}

TEST(PreviewFrameUpdate, CancelAfterAnEditOpensTheDiscardDialogAndStoresNothing) {
  Rows rows({game::kScreenUpdate});
  Screen f(2);
  Put32(game::kItemWord, 4);
  Put64(game::kMenuPadWord, kCancel);
  // Block 3, entry 4, word 2 is word 14 of the last block, the final one the edit check has to
  // compare. A loop that stopped one word early would call the page unchanged.
  Put32(game::kColourTableA + 64 * 3 + 12 * 4 + 8, 77);  // the last word of the last entry
  f.Record(game::kFindMessage, StandIns::Returns(6));
  f.Record(game::kCentreText, [](lifted::Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA1]), 250.0f); });
  // Captured at the call for the same reason as the confirmation record: it lies in the update's
  // stack frame.
  f.s.Capture(game::kTwoChoice, {StandIns::AtRegister(lifted::kA0, 0x5C)});
  Poison(kTestSp - 256, 0x90);
  Frame();
  EXPECT_EQ(f.Without({game::kItemPicture}), (std::vector<Seen>{{game::kSound, 1017, 100},
                                                          {game::kFindMessage, 9, 100},
                                                          {game::kCentreText, 0x00404CB0 + 76 * 6, 100},
                                                          {game::kTwoChoice, kTestSp - 256, 100}}));
  EXPECT_EQ(f.s.Calls(game::kCentreText)[0].Arg(1), kTestSp - 256 + 128);
  EXPECT_EQ(f.s.Calls(game::kTwoChoice)[0].Arg(1), 100u);
  EXPECT_EQ(f.s.Calls(game::kTwoChoice)[0].Ra(), 0x001D634Cu);
  const std::vector<u8> r = f.s.Calls(game::kTwoChoice)[0].windows[0];
  auto word = [&](u32 o) { return r[o] | r[o + 1] << 8 | r[o + 2] << 16 | static_cast<u32>(r[o + 3]) << 24; };
  EXPECT_EQ(word(0x28), Bits(250.0f));
  EXPECT_EQ(word(0x44), 2u);
  EXPECT_EQ(word(0x54), 0x00404CB0u + 76 * 6);
  for (u32 o : {0x4Du, 0x4Eu, 0x4Fu, 0x59u, 0x5Au, 0x5Bu}) EXPECT_EQ(r[o], 0xCD) << "not written: " << o;
  EXPECT_EQ(Get8(game::kDialog), 1u);
  EXPECT_EQ(Get32(game::kAnswerRoutine), 0x001D6E78u);
  EXPECT_EQ(Get8(kState + kStateByte), 2u);
  EXPECT_EQ(Get32(game::kDecided), 0u) << "the leave sequence's cancel is held off by the dialog-open byte";
  // 5000 + 48 + 14 = 5062 is the stored word's first value, so the edit has not reached the stored
  // table.
  EXPECT_EQ(Get32(StoredTable(2) + 64 * 3 + 56), 5000u + 48 + 14);
  // The next frame's cancel press does nothing while the dialog is open.
  f.seen.clear();
  Frame();
  EXPECT_EQ(f.Without({game::kItemPicture}), std::vector<Seen>{});
}

// ---- TRIANGLE and the directions, one frame each ----

struct PadCase {
  const char* name;
  // 0 is the main list, 1 the item page opening, 2 the item page open and 3 the page closing.
  u8 state;
  u64 pad;
  u32 cursor, item, row, column;
  i32 value;  // the value at the selected block, column and row
  u8 dialog_open;
  // expected after the frame
  u32 want_cursor, want_item, want_row, want_column;
  i32 want_value;
  std::vector<std::pair<u32, u32>> sounds;  // (number, return address)
  bool window_selection;                    // 0x41ead0 rewritten with the cursor
};

// The pad is tested as a chain in which the first matching button ends the frame's input:
// TRIANGLE, UP, DOWN, LEFT, RIGHT. The rows with two buttons fix that order, and the others cover
// the wrap-arounds and the limits 0 and 200.
TEST(PreviewFrameUpdate, TheDirectionsAndTriangleStepTheSelectionAndEditValues) {
  Rows rows({game::kScreenUpdate});
  // clang-format off
  const std::vector<PadCase> cases = {
      {"triangle wraps the column", 2, kTriangle, 1, 1, 0, 4, 5, 0, 1, 1, 0, 0, 5, {{1001, 0x001D64B4}}, false},
      {"triangle before up", 0, kTriangle | kUp, 1, 1, 1, 1, 5, 0, 1, 1, 1, 2, 5, {{1001, 0x001D64B4}}, false},
      {"up wraps the cursor", 0, kUp, 0, 0, 1, 0, 5, 0, 5, 5, 1, 0, 5, {{1001, 0x001D650C}}, true},
      {"down wraps the cursor", 0, kDown, 5, 5, 0, 0, 5, 0, 0, 0, 0, 0, 5, {{1001, 0x001D6590}}, true},
      {"down reaches the last item", 0, kDown, 4, 4, 0, 0, 5, 0, 5, 5, 0, 0, 5, {{1001, 0x001D6590}}, true},
      {"triangle reaches the last column", 0, kTriangle, 0, 0, 0, 3, 5, 0, 0, 0, 0, 4, 5, {{1001, 0x001D64B4}}, false},
      {"down reaches the last row", 1, kDown, 2, 2, 1, 0, 5, 0, 2, 2, 2, 0, 5, {{1001, 0x001D65C4}}, true},
      {"up before down", 0, kUp | kDown, 2, 2, 0, 0, 5, 0, 1, 1, 0, 0, 5, {{1001, 0x001D650C}}, true},
      {"up wraps the row", 2, kUp, 3, 3, 0, 2, 5, 0, 3, 3, 2, 2, 5, {{1001, 0x001D6538}}, true},
      {"down wraps the row", 2, kDown, 3, 3, 2, 2, 5, 0, 3, 3, 0, 2, 5, {{1001, 0x001D65C4}}, true},
      {"left on the main list ends the chain", 0, kLeft | kRight, 2, 2, 0, 0, 5, 0, 2, 2, 0, 0, 5, {}, false},
      {"left lowers block 1 for item 2", 2, kLeft, 2, 2, 1, 3, 7, 0, 2, 2, 1, 3, 6, {{1012, 0x001D6678}}, false},
      {"left at 0", 2, kLeft, 2, 2, 1, 3, 0, 0, 2, 2, 1, 3, 0, {}, false},
      {"right raises to 200", 2, kRight, 4, 4, 2, 4, 199, 0, 4, 4, 2, 4, 200, {{1012, 0x001D6794}}, false},
      {"right at 200", 2, kRight, 4, 4, 2, 4, 200, 0, 4, 4, 2, 4, 200, {}, false},
      {"left before right", 2, kLeft | kRight, 1, 1, 0, 0, 5, 0, 1, 1, 0, 0, 4, {{1012, 0x001D6678}}, false},
      {"right on the main list", 0, kRight, 1, 1, 0, 0, 5, 0, 1, 1, 0, 0, 5, {}, false},
      {"nothing while a dialog is open", 2, kTriangle | kUp | kDown | kLeft | kRight, 1, 1, 1, 1, 5, 1, 1, 1, 1,
       1, 5, {}, false},
  };
  // clang-format on
  for (const PadCase& k : cases) {
    SCOPED_TRACE(k.name);
    Screen f(k.state);
    Put64(game::kMenuPadWord, k.pad);
    Put32(game::kMenuCursorWord, k.cursor);
    Put32(game::kItemWord, k.item);
    Put32(game::kRowWord, k.row);
    Put32(game::kColumnWord, k.column);
    Put8(game::kDialog, k.dialog_open);
    // A recognisable value shows whether the copy was written at all. A row step rewrites it too,
    // with a cursor that has not moved.
    Put32(game::kCursorCopy, 0xCDCDCDCD);
    // Item 0 edits through block 0 and items 1 to 4 use blocks 0 to 3. For item 4, column 4, row 2
    // the offset is 64 * 3 + 12 * 4 + 4 * 2 = 248, which is word 62.
    const u32 block = k.item == 0 ? 0 : k.item - 1;
    const u32 at = game::kColourTableA + 64 * block + 12 * k.column + 4 * k.row;
    Put32(at, static_cast<u32>(k.value));
    // Item 5's page has no block of the table: its word lies past the 64 the table holds.
    std::vector<u32> want = GetWords(game::kColourTableA, 64);
    const u32 index = (at - game::kColourTableA) / 4;
    // The expected table is read after the start value is laid, so only the selected word may
    // differ and a stray write elsewhere fails the comparison.
    if (index < want.size()) want[index] = static_cast<u32>(k.want_value);
    Frame();
    EXPECT_EQ(Get32(at), static_cast<u32>(k.want_value));
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.want_cursor);
    EXPECT_EQ(Get32(game::kItemWord), k.want_item);
    EXPECT_EQ(Get32(game::kRowWord), k.want_row);
    EXPECT_EQ(Get32(game::kColumnWord), k.want_column);
    EXPECT_EQ(GetWords(game::kColourTableA, 64), want);
    EXPECT_EQ(Get32(game::kCursorCopy), k.window_selection ? k.want_cursor : 0xCDCDCDCDu);
    const auto& sounds = f.s.Calls(game::kSound);
    ASSERT_EQ(sounds.size(), k.sounds.size());
    for (size_t n = 0; n < sounds.size(); ++n) {
      EXPECT_EQ(sounds[n].Arg(0), k.sounds[n].first);
      // The value-edit sound, 1012, goes out with 45 as its second argument; the selection sound
      // uses 127.
      EXPECT_EQ(sounds[n].Arg(1), k.sounds[n].first == 1012 ? 45u : 127u);
      EXPECT_EQ(sounds[n].Ra(), k.sounds[n].second);
    }
  }
}

TEST(PreviewFrameUpdate, AnEditOnItemZerosPageReachesAllFourBlocksAndConfirmStoresIt) {
  Rows rows({game::kScreenUpdate});
  Screen f(2);
  Put32(game::kItemWord, 0);
  Put32(game::kColumnWord, 2);
  Put32(game::kRowWord, 1);
  const u32 offset = 12 * 2 + 4;
  // Only block 0 gets 199; block 1 still holds 1023 at this offset. Finding 200 in all four
  // afterwards shows that the edited value is copied across and that the blocks are not raised one
  // by one.
  Put32(game::kColourTableA + offset, 199);
  for (int frame = 0; frame < 2; ++frame) {  // RIGHT held: 199 -> 200, then 200 stays
    Put64(game::kMenuPadWord, kRight);
    Frame();
    for (u32 b = 0; b < 4; ++b) EXPECT_EQ(Get32(game::kColourTableA + 64 * b + offset), 200u) << frame << " " << b;
  }
  // Two frames with RIGHT make one sound, because at the limit of 200 the second press changes
  // nothing.
  ASSERT_EQ(f.s.Calls(game::kSound).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kSound)[0].Ra(), 0x001D67DCu);
  Put64(game::kMenuPadWord, kLeft);
  Frame();
  for (u32 b = 0; b < 4; ++b) EXPECT_EQ(Get32(game::kColourTableA + 64 * b + offset), 199u) << b;
  EXPECT_EQ(f.s.Calls(game::kSound)[1].Ra(), 0x001D66BCu);
  Put64(game::kMenuPadWord, kConfirm);
  Frame();
  for (u32 b = 0; b < 4; ++b) EXPECT_EQ(Get32(StoredTable(2) + 64 * b + offset), 199u) << b;
  EXPECT_EQ(Get8(kState + kStateByte), 3u);
}

// ---- the item-page build-up, the item-name switch and the rebuild ----

TEST(PreviewFrameUpdate, BuildsTheItemPageOverTheStepCounter) {
  Rows rows({game::kScreenUpdate});
  Screen f(1, 0);
  // From here on each recorded call carries the step counter, which drives the build-up.
  f.counter = kSteps;
  Put32(game::kItemWord, 3);
  Put32(game::kLeave, 1);
  // Unlike the frame counter, the step counter is raised before the frame's work, so the first
  // call is step 1 and the twentieth is recorded with 20.
  for (u32 step = 1; step <= 50; ++step) {
    Frame();
    // Step 20 hands over from the closing windows to the new page: the leave word, set to 1 above,
    // is cleared and the model call is made in the same frame.
    if (step == 20) {
      EXPECT_EQ(Get32(game::kMenuWordE4), 8u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
      EXPECT_EQ(Get32(game::kLeave), 0u);
    }
    // The last step is left out because it sets the counter back to 0.
    if (step < 50) {
      EXPECT_EQ(Get32(kState + kSteps), step);
    }
  }
  const u32 s = kState;
  // The page's twelve windows start at 0x280, just past the main list's eight of 80 bytes each.
  // They come in groups: window 0 at step 25, 1 to 3 at 28, 4 and 5 at 31, 6 to 11 at 34.
  std::vector<Seen> want = {{game::kModel, 0, 20}, {game::kWindow, s + 0x280, 25}};
  for (u32 n = 1; n <= 3; ++n) want.push_back({game::kWindow, s + 0x280 + 80 * n, 28});
  want.push_back({game::kWindow, s + 0x280 + 80 * 4, 31});
  want.push_back({game::kWindow, s + 0x280 + 80 * 5, 31});
  want.push_back({game::kSelector, s + 0x8A0, 31});
  want.push_back({game::kNumberCreate, 0, 31});
  want.push_back({game::kItemPreview, 2, 31});
  // These are boxes 7 to 10 of the array the main list uses: 0x610 + 48 * 7 = 0x760.
  for (u32 o : {0x760u, 0x790u, 0x7C0u, 0x7F0u}) want.push_back({game::kBox, s + o, 31});
  for (u32 n = 6; n <= 11; ++n) {
    want.push_back({game::kWindow, s + 0x280 + 80 * n, 34});
    // The strip and the bar are created straight after window 10, before window 11, so the order
    // within the step matters.
    if (n == 10) {
      want.push_back({game::kStripCreate, 0, 34});
      want.push_back({game::kBarCreate, 0, 34});
    }
  }
  for (u32 port : {0u, 0u, 1u, 1u}) want.push_back({game::kRepeatOn, port, 50});
  want.push_back({game::kColumnCreate, 0, 50});
  want.push_back({game::kRowCreate, s + 0x860, 50});
  // a0 of the panels C, D, E and A is whatever the code left there: compared apart
  std::vector<Seen> seen = f.seen;
  for (Seen& x : seen)
    if (x.callee == game::kColumnCreate || x.callee == game::kStripCreate || x.callee == game::kBarCreate ||
        x.callee == game::kNumberCreate)
      x.a0 = 0;
  EXPECT_EQ(seen, want);
  const auto& model = f.s.Calls(game::kModel)[0];
  // The three constants laid by the fixture reach the registers out of order: the second goes to
  // f12, the first to both f13 and f15, and the third to f14.
  EXPECT_EQ(model.fpr[0], Bits(2.5f));  // f12
  EXPECT_EQ(model.fpr[1], Bits(1.5f));  // f13
  EXPECT_EQ(model.fpr[2], Bits(3.5f));  // f14
  EXPECT_EQ(model.fpr[3], Bits(1.5f));  // f15 = f13
  EXPECT_EQ(model.Ra(), 0x001D6874u);
  EXPECT_EQ(f.s.Calls(game::kWindow)[0].Ra(), 0x001D68E8u);
  EXPECT_EQ(f.s.Calls(game::kSelector)[0].Ra(), 0x001D6900u);
  EXPECT_EQ(f.s.Calls(game::kNumberCreate)[0].Ra(), 0x001D6908u);
  EXPECT_EQ(f.s.Calls(game::kItemPreview)[0].Ra(), 0x001D6934u);
  EXPECT_EQ(f.s.Calls(game::kStripCreate)[0].Ra(), 0x001D6A28u);
  EXPECT_EQ(f.s.Calls(game::kBarCreate)[0].Ra(), 0x001D6A30u);
  const auto& on = f.s.Calls(game::kRepeatOn);
  const u32 masks[] = {0x80, 0x20, 0x80, 0x20};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(on[k].Arg(1), 0u);
    EXPECT_EQ(on[k].Arg(2), masks[k]);
    EXPECT_EQ(on[k].Arg(3), 20u);
    EXPECT_EQ(on[k].Arg(4), 1u);
    EXPECT_EQ(on[k].Ra(), 0x001D6A88u + 0x18 * k);
  }
  EXPECT_EQ(f.s.Calls(game::kRowCreate)[0].Ra(), 0x001D6AE4u);
  // The name text follows from the first name number and the item: 10 + 3 = 13, so the address is
  // 13 records of 44 bytes past the base, plus 4.
  EXPECT_EQ(Get32(s + kBox7Text), 0x003FF460u + 44 * (10 + 3) + 4);
  EXPECT_EQ(Get8(s + kStateByte), 2u);
  EXPECT_EQ(Get32(s + kSteps), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
}

TEST(PreviewFrameUpdate, StepFiftyWithItemZeroRebuildsThePicturesFirst) {
  Rows rows({game::kScreenUpdate});
  Screen f(1, 0);
  f.counter = kSteps;
  // One step short of the end, so a single frame runs step 50. The item word is 0 from the
  // fixture, and that brings the extra picture call in front of the repeat calls.
  Put32(kState + kSteps, 49);
  Frame();
  ASSERT_GE(f.seen.size(), 2u);
  EXPECT_EQ(f.seen[0], (Seen{game::kPanelPictures, game::kColourTableA, 50}));
  EXPECT_EQ(f.seen[1].callee, game::kRepeatOn);
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Ra(), 0x001D6A70u);
  EXPECT_EQ(Get8(kState + kStateByte), 2u);
}

// The five case blocks of the item-name switch, through a jump table laid in reverse order, and
// an item word past the table.
TEST(PreviewFrameUpdate, TheItemNameSwitchJumpsThroughTheTableToItsCaseBlocks) {
  Rows rows({game::kScreenUpdate});
  struct Case {
    u32 item, block;
  };
  // With the table reversed, item 0 must arrive at block 4 and show name 10 + 4 = 14. Code that
  // computed the name from the item instead of jumping would show 10. Block 99 marks the item past
  // the table, whose text word stays as it was.
  for (const Case& k : std::vector<Case>{{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}, {5, 99}}) {
    SCOPED_TRACE(k.item);
    Screen f(1, 0);
    f.counter = kSteps;
    // This has to follow the fixture, whose constructor lays the table in its normal order.
    for (u32 i = 0; i < 5; ++i) Put32(game::kNameJumpTable + 4 * i, 0x001D6960 + 0x18 * (4 - i));
    Put32(game::kItemWord, k.item);
    Put32(kState + kSteps, 30);
    Frame();
    EXPECT_EQ(Get32(kState + kBox7Text), k.block == 99 ? 0xCDCDCDCDu : 0x003FF460u + 44 * (10 + k.block) + 4);
    ASSERT_EQ(f.Calls(game::kBox).size(), 4u) << "the four boxes in every case";
    if (k.item == 0) {
      EXPECT_EQ(f.Calls(game::kItemZeroPreview).size(), 1u);
    } else {
      EXPECT_EQ(f.Calls(game::kItemPreview), (std::vector<Seen>{{game::kItemPreview, k.item - 1, 31}}));
    }
  }
}

TEST(PreviewFrameUpdate, AJumpWordOutsideTheFunctionLeavesThroughTheDispatcher) {
  Rows rows({game::kScreenUpdate});
  // One target is the start of another routine, one lies among the case blocks but off a word
  // boundary, and one is the word after this routine's return at 0x001D6D00.
  for (u32 target : {game::kScreenClose, 0x001D6962u, 0x001D6D04u}) {
    SCOPED_TRACE(target);
    Screen f(1, 0);
    f.counter = kSteps;
    f.Record(game::kScreenClose);
    f.Record(0x001D6962);
    Put32(game::kNameJumpTable, target);
    Put32(kState + kSteps, 30);
    lifted::Context ctx = NewGuestContext();
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kScreenUpdate, Returns::kNothing, &slips);
    // The target just past the return is expected to arrive at kScreenClose, so its call is looked
    // for there.
    const u32 callee = target == 0x001D6D04 ? game::kScreenClose : target;
    ASSERT_EQ(f.Calls(callee).size(), 1u);
    EXPECT_EQ(f.s.Calls(callee)[0].Sp(), kTestSp) << "the frame given back first";
    // The counter is raised near the end of a normal frame, so 100 shows that control did not come
    // back after the jump.
    EXPECT_EQ(Get32(kState + kFrames), 100u) << "the rest of the call is not run";
    EXPECT_EQ(Get32(kState + kBox7Text), 0xCDCDCDCDu);
    if (target != 0x001D6D04) {
      EXPECT_TRUE(slips.empty());
      EXPECT_EQ(f.s.Calls(callee)[0].Ra(), kReturnSentinel);
    }
  }
}

TEST(PreviewFrameUpdate, RebuildsTheMainListOverTheStepCounterOfState3) {
  Rows rows({game::kScreenUpdate});
  Screen f(3, 0);
  f.counter = kSteps;
  Put32(game::kLeave, 1);
  // The row and column start non-zero so that their reset at the end of the rebuild can be seen.
  Put32(game::kRowWord, 2);
  Put32(game::kColumnWord, 4);
  for (u32 step = 1; step <= 50; ++step) {
    Frame();
    if (step == 20) {
      EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
      EXPECT_EQ(Get32(game::kLeave), 0u);
    }
    if (step < 50) {
      EXPECT_EQ(Get8(kState + kStateByte), 3u);
      EXPECT_EQ(Get32(kState + kSteps), step);
    }
  }
  std::vector<Seen> want = {{game::kModelRequest, kState, 20}};
  // The list comes back in the order of its first appearance but 20 steps later, window 0 at 25
  // and the bar at 50, leaving the first 20 steps for the closing page and the model request.
  for (u32 i = 0; i < 8; ++i) {
    want.push_back({game::kWindow, kState + 0x50 * i, 25 + 3 * i});
    if (i >= 1 && i <= 6) want.push_back({game::kBox, kState + 0x610 + 0x30 * i, 25 + 3 * i});
  }
  want.push_back({game::kBar, kState + 0x820, 50});
  EXPECT_EQ(f.seen, want);
  EXPECT_EQ(f.s.Calls(game::kModelRequest)[0].Ra(), 0x001D6B30u);
  EXPECT_EQ(f.s.Calls(game::kWindow)[0].Ra(), 0x001D6B78u);
  EXPECT_EQ(f.s.Calls(game::kBox)[0].Ra(), 0x001D6B90u);
  EXPECT_EQ(f.s.Calls(game::kBar)[0].Ra(), 0x001D6BC8u);
  // Step 50 returns to the main list: state 0, step counter 0 and screen word 2, which lets the
  // pad act again.
  EXPECT_EQ(Get8(kState + kStateByte), 0u);
  EXPECT_EQ(Get32(kState + kSteps), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(Get32(game::kRowWord), 0u);
  EXPECT_EQ(Get32(game::kColumnWord), 0u);
}

// ---- the leave sequence ----

TEST(PreviewFrameUpdate, CancelOnTheMainListQueuesThePromptInTheTwentiethCall) {
  Rows rows({game::kScreenUpdate});
  Screen f(0);
  f.Record(game::kFreeSpecial, [](lifted::Context& c) {
    EXPECT_EQ(Get8(kState + kCloseFlag), 1u) << "the close flag is set in the call's delay slot";
    // Slot 2 is reported free, so the prompt's routine belongs at +8 (4 bytes a slot) and its
    // argument at +16 (8 bytes a slot).
    c.gpr[lifted::kV0] = 2;
  });
  Put32(game::kSpecialRoutines + 8, 0);
  Put32(game::kSpecialArguments + 16, 0);
  Put32(game::kSpecialArguments + 20, 0x7777);
  Put32(game::kMenuCursorWord, 3);
  Put64(game::kMenuPadWord, kCancel);
  Frame();
  EXPECT_EQ(f.seen, (std::vector<Seen>{{game::kSound, 1003, 100}}));
  EXPECT_EQ(f.s.Calls(game::kSound)[0].Ra(), 0x001D6C38u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kState + kAppearanceOff), 1u);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  // Cancel stays pressed through the countdown. The single sound counted at the end shows that it
  // is taken once.
  Put64(game::kMenuPadWord, kCancel);
  for (int call = 2; call <= 19; ++call) Frame();
  // The call that takes the press already counts as 1, so 19 calls leave 19 and nothing is queued
  // until the next one.
  EXPECT_EQ(Get32(kState + kCountdown), 19u);
  EXPECT_EQ(Get32(game::kSpecialRoutines + 8), 0u);
  Frame();
  EXPECT_EQ(Get32(kState + kCountdown), 20u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
  EXPECT_EQ(Get8(kState + kCloseFlag), 1u);
  EXPECT_EQ(Get32(game::kSpecialArguments + 16), 0x5151u);
  EXPECT_EQ(Get32(game::kSpecialArguments + 20), 0x7777u) << "the slot's a1 word not written";
  EXPECT_EQ(Get32(game::kSpecialRoutines + 8), 0x001D4680u);
  EXPECT_EQ(f.s.Calls(game::kFreeSpecial)[0].Ra(), 0x001D6C90u);
  EXPECT_EQ(f.Calls(game::kSound).size(), 1u);
  EXPECT_EQ(Get32(kState + kFrames), 120u);
}

// Cancel on an unchanged item page leaves the screen word at 2, so the leave sequence takes the
// same press: in the 20th call, the one of the rebuild's step 20, the prompt is queued.
TEST(PreviewFrameUpdate, CancelOnAnUnchangedItemPageClosesTheScreenBeforeTheRebuildEnds) {
  Rows rows({game::kScreenUpdate});
  Screen f(2);
  f.counter = kSteps;
  f.Record(game::kFreeSpecial, StandIns::Returns(0));
  Put32(game::kItemWord, 1);
  Put64(game::kMenuPadWord, kCancel);
  Frame();
  // The counter tells the two sounds apart: 0 for the page's cancel, 1 for the leave sequence,
  // which runs after the rebuild has made its first step.
  EXPECT_EQ(f.Calls(game::kSound), (std::vector<Seen>{{game::kSound, 1003, 0}, {game::kSound, 1003, 1}}))
      << "the second after state 3's first step";
  Put64(game::kMenuPadWord, 0);
  for (int call = 2; call <= 19; ++call) Frame();
  EXPECT_EQ(Get8(kState + kCloseFlag), 0u);
  EXPECT_TRUE(f.Calls(game::kModelRequest).empty());
  Frame();
  EXPECT_EQ(f.Calls(game::kModelRequest), (std::vector<Seen>{{game::kModelRequest, kState, 20}}));
  EXPECT_EQ(Get8(kState + kCloseFlag), 1u);
  EXPECT_EQ(Get32(game::kSpecialRoutines), 0x001D4680u);
  // The screen is marked for closing with the rebuild at step 20. Its windows would start at step
  // 25, so none has been created.
  EXPECT_EQ(Get8(kState + kStateByte), 3u);
  EXPECT_TRUE(f.Calls(game::kWindow).empty());
}

TEST(PreviewFrameUpdate, CancelIsIgnoredWhileThePadIsOffOrADialogIsOpen) {
  Rows rows({game::kScreenUpdate});
  // Run 0 has screen word 0 and no dialog, run 1 has screen word 2 and an open dialog, so each
  // condition is shown to block cancel by itself.
  for (int k = 0; k < 2; ++k) {
    Screen f(0, k == 0 ? 0 : 2, 100);
    Put8(game::kDialog, k == 0 ? 0 : 1);
    Put64(game::kMenuPadWord, kCancel);
    Frame();
    EXPECT_TRUE(f.seen.empty()) << k;
    EXPECT_EQ(Get32(game::kDecided), 0u) << k;
  }
}

TEST(PreviewFrameUpdate, NoFreeSpecialSlotStopsTheRun) {
  Rows rows({game::kScreenUpdate});
  Screen f(0, 0);
  // Five comes back when no slot is free: the indexes run from 0 to 4, matching the 20 and 40
  // bytes snapshotted below for five slots.
  f.Record(game::kFreeSpecial, StandIns::Returns(5));
  Put32(game::kDecided, 5);
  // With 19 already counted, this one frame is the twentieth and goes straight to the slot search.
  Put32(kState + kCountdown, 19);
  Put32(game::kMenuCursorWord, 4);
  const MemorySnapshot special({{0x004247A0, 20}, {game::kSpecialArguments, 40}});
  EXPECT_THROW(Frame(), Unimplemented);
  // The countdown ended: the decided word and the cursor cleared and the close flag set before
  // the slot search; no prompt is queued.
  EXPECT_EQ(Get32(kState + kCountdown), 20u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
  EXPECT_EQ(Get8(kState + kCloseFlag), 1u);
  EXPECT_EQ(special.Describe(), "");
}

// ---- a whole visit, frame by frame ----

// The screen from its first frame: the main list appears, DOWN selects item 1, confirm opens its
// page, RIGHT raises a value, confirm stores it and closes the page, the main list comes back and
// cancel leaves the screen; the four states in their order.
TEST(PreviewFrameUpdate, AWholeVisitRunsThroughTheFourStates) {
  Rows rows({game::kScreenUpdate});
  Screen f(0, 0, 0);
  f.Record(game::kFreeSpecial, StandIns::Returns(1));
  std::vector<u32> states;
  // Runs n frames with the press in the first one only, and notes the state byte whenever it
  // changes, so states ends up as the order of the states passed through.
  auto frames = [&](int n, u64 pad) {
    for (int k = 0; k < n; ++k) {
      Put64(game::kMenuPadWord, k == 0 ? pad : 0);  // a press lasts one frame
      Frame();
      if (states.empty() || states.back() != Get8(kState + kStateByte)) states.push_back(Get8(kState + kStateByte));
    }
  };
  // 31 calls are needed because the pad comes on in the call made at counter 30, and counting
  // starts at 0.
  frames(31, 0);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  frames(1, kDown);
  EXPECT_EQ(Get32(game::kItemWord), 1u);
  frames(1, kConfirm);
  EXPECT_EQ(Get8(kState + kStateByte), 1u);
  frames(48, 0);  // the confirm's call was step 1 of the build-up
  EXPECT_EQ(Get8(kState + kStateByte), 1u);
  // Step 1 in the confirm's call, 48 more frames and this one make 50, the step that opens the
  // page.
  frames(1, 0);
  EXPECT_EQ(Get8(kState + kStateByte), 2u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  ASSERT_EQ(f.Calls(game::kItemPreview).size(), 1u);
  EXPECT_EQ(f.Calls(game::kItemPreview)[0].a0, 0u);
  // Item 1 with row 0 and column 0 selects the very first word of the table, so RIGHT raises this
  // value.
  Put32(game::kColourTableA, 150);
  frames(1, kRight);
  EXPECT_EQ(Get32(game::kColourTableA), 151u);
  frames(1, kConfirm);
  EXPECT_EQ(Get8(kState + kStateByte), 3u);
  EXPECT_EQ(Get32(StoredTable(2)), 151u);
  // The frames also cover the return to state 0. The frame counter is by now far past 30, so the
  // main list does not appear a second time from it.
  frames(50, 0);
  EXPECT_EQ(Get8(kState + kStateByte), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  frames(20, kCancel);
  EXPECT_EQ(Get8(kState + kCloseFlag), 1u);
  EXPECT_EQ(Get32(game::kSpecialRoutines + 4), 0x001D4680u);
  EXPECT_EQ(states, (std::vector<u32>{0, 1, 2, 3, 0}));
  EXPECT_EQ(f.Calls(game::kWindow).size(), 8u + 12u + 8u) << "main list, item page, main list again";
  EXPECT_EQ(f.Calls(game::kBar).size(), 2u);
  // The frame counter never restarts during the visit: the terms are the frames of each stage in
  // order, 154 in all.
  EXPECT_EQ(Get32(kState + kFrames), 31u + 1 + 1 + 48 + 1 + 1 + 1 + 50 + 20);
}

// ---- the per-instruction form ----

// The units of three calls (the opening of the item page for item 0 with its copies, a step of
// the build-up with the item-name switch, a cancel on an unchanged item page): stopped at any
// unit and resumed, each leaves what one run leaves.
TEST(PreviewFrameUpdate, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  Rows rows({game::kScreenUpdate});
  struct Setup {
    const char* name;
    // Runs after the Screen constructor, so each case states only what differs from an idle main
    // list.
    std::function<void()> lay;
  };
  // clang-format off
  const std::vector<Setup> setups = {
      {"confirm on item 0", [] { Put64(game::kMenuPadWord, kConfirm); }},
      {"build-up step 31", [] {
         Put8(kState + kStateByte, 1);
         Put32(kState + kSteps, 30);
         Put32(game::kItemWord, 2);
       }},
      {"cancel unchanged", [] {
         Put8(kState + kStateByte, 2);
         Put64(game::kMenuPadWord, kCancel);
       }},
  };
  // clang-format on
  for (const Setup& k : setups) {
    SCOPED_TRACE(k.name);
    const auto units = BudgetSweep(
        [&k](lifted::Context& ctx) {
          // Each run lays the screen afresh, because the sweep repeats the call and a previous run
          // has already changed guest memory.
          Screen f(0);
          k.lay();
          CallGuest(ctx, game::kScreenUpdate);
          std::string out;
          for (const Seen& x : f.seen) out += std::to_string(x.callee) + ":" + std::to_string(x.a0) + " ";
          // The text takes in the calls, the state from 0x780 to its end at 0xAB0 and the whole
          // working table, so a difference in any of them after a resume makes the runs unequal.
          for (u32 w : GetWords(kState + 0x780, 0x330 / 4)) out += std::to_string(w) + ",";
          for (u32 w : GetWords(game::kColourTableA, 64)) out += std::to_string(w) + ",";
          return out;
        },
        game::kScreenUpdate, game::kScreenClose);
    EXPECT_EQ(units.front(), game::kScreenUpdate);
    EXPECT_EQ(units.back(), 0x001D6D00u) << "the return is the last unit";
    if (std::string(k.name) == "build-up step 31") {
      // The unit after the jump at 0x001D6958 must be the start of item 2's block, 0x001D6960 +
      // 0x18 * 2 = 0x001D6990.
      const auto jump = std::find(units.begin(), units.end(), 0x001D6958u);
      ASSERT_NE(jump, units.end());
      EXPECT_EQ(*(jump + 1), 0x001D6990u) << "item 2's case block entered by the jump, charged from its start";
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
