// The memory-card result handling and card watch, with the message builder, the card request,
// the save-data image, the picture routines and the cache write-back stood in for (the close-all
// and the list builder real): every mode's outcome, the save-data image's player words, the
// picture's upload skip, the flag-B outcome, the card watch in screen states 2, 3 and 4 with its
// excluded messages and latch, the message-7 check; the close-all and the list builder on their
// own; and the loop heads and single checks charged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// The work area, poisoned as a whole and then compared as a whole, so a stray write inside it is
// noticed.
constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x4E00;
constexpr u32 kPicture = 0x00B00000;

// Message records are 384 bytes long and keep their state byte at +64. Message 7 is thus at 0x12F0
// + 0xA80 + 0x40 = 0x1DB0, the address its own test writes directly.
u32 MessageState(u32 n) { return kWork + 0x12F0 + 384 * n + 64; }
// Eight row boxes of 160 bytes fill 0xDF0 to 0x12F0, ending exactly where the message records
// begin.
u32 RowBox(u32 i) { return kWork + 0xDF0 + 160 * i; }

// The defaults describe a screen with nothing to do: no pending request, status 0 and screen state
// 1. Each test changes only the fields its case is about.
struct Screen {
  u32 pending_a = 0, pending_b = 0, mode = 1, state = 1, message = 9, slot = 0, latch = 0;
  i32 status = 0, flag = 1;
};

void LayScreen(const Screen& k) {
  // Poison has to come first, since the writes below build on it. Bytes not set here read back as
  // 0xCD, which the tests take to mean untouched.
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  Put8(kWork + 0x00, k.state);
  Put8(kWork + 0x11, k.mode);
  Put8(kWork + 0x30, static_cast<u32>(k.status));
  // The flag is written for the selected slot only. The other slot's byte stays poisoned, and so
  // nonzero, which exposes a read of the wrong slot.
  Put8(kWork + 0x32 + k.slot, static_cast<u32>(k.flag));
  Put8(kWork + 0xDD6, k.slot);
  Put8(kWork + 0xDD7, k.message);
  Put8(kWork + 0xDD8, k.pending_a);
  Put8(kWork + 0xDDB, k.pending_b);
  Put8(kWork + 0xDDC, k.latch);
  // Marks all 28 messages as not in use, so the close-all changes none of them unless a test sets
  // this byte again.
  for (u32 n = 0; n < 28; ++n) Put8(kWork + 0x12F0 + 384 * n + 90, 0);
  // Row 3 starts in state 2, already closing, and the others in state 1. RowsClosed uses this to
  // see that a closing row is left alone.
  for (u32 i = 0; i < 8; ++i) Put8(RowBox(i) + 32, i == 3 ? 2 : 1);
  Put32(game::kRecordWord, 0x003B8F10);
  Put32(game::kPictureWord, kPicture);
  Put32(kPicture, 17440);
  Put32(game::kModeWord, 1);
  Put32(game::kReloaded, 0);
  Put32(game::kPlayerWords, 0x11);
  Put32(game::kPlayerWords + 4, 0x22);
  Put32(game::kImageBuffer, 0x00B10000);
  Put32(game::kPictureBuffer, 0x00B20000);
}

// Leaves the result routine, the close-all and the list builder real and records the calls to the
// rest, which then do nothing.
void StandInAll(StandIns& s) {
  s.Strict({game::kCardStep, game::kCloseAll2645A0, game::kBuildList});
  for (u32 a : {game::kBuild, game::kRequestCheck, game::kApplyImage, game::kPictureSetTex, game::kCopyBytes,
                game::kFlushCache, game::kPictureUpload})
    s.Add(a);
}

// The calls as "address:a0" words, the builder's with its message number.
std::vector<std::string> CallList(const StandIns& s) {
  std::vector<std::string> out;
  // One counter per routine pairs its nth place in the overall order with its nth recorded call,
  // so repeated calls keep their own arguments.
  std::vector<size_t> seen(8, 0);
  const u32 order[] = {game::kBuild,     game::kRequestCheck, game::kApplyImage,   game::kPictureSetTex,
                       game::kCopyBytes, game::kFlushCache,   game::kPictureUpload};
  for (u32 a : s.Order()) {
    // The search has no end check, so every routine stood in for by StandInAll must also be listed
    // in the order table.
    size_t i = 0;
    while (order[i] != a) ++i;
    const RecordedCall& c = s.Calls(a)[seen[i]++];
    char text[32];
    // The return address follows the argument, which pins down the call site as well as the
    // callee. At most 26 characters are printed, within the 32 available.
    std::snprintf(text, sizeof text, "%x:%x@%x", a, static_cast<u32>(c.Arg(0)), c.Ra());
    out.push_back(text);
  }
  return out;
}

i32 RunResult() {
  lifted::Context ctx = NewGuestContext();
  return CallGuest(ctx, game::kCardStep, Returns::kWord).Word();
}

// True only if the seven open rows went to state 2 with byte +35 reset to 0 while row 3 kept its
// poison there. A partial close gives false, just as no close does, so a test expecting false
// needs a further check.
bool RowsClosed() {
  for (u32 i = 0; i < 8; ++i) {
    if (i == 3) {
      if (Get8(RowBox(i) + 35) != 0xCD) return false;  // already closing: untouched
      continue;
    }
    if (Get8(RowBox(i) + 32) != 2 || Get8(RowBox(i) + 35) != 0) return false;
  }
  return true;
}

// Runs a pending request A through each mode and checks the calls, the message closed and the
// rows. A positive status is success and a negative one failure; modes 0 and 6 do nothing but
// clear the flag.
TEST(CardResult, TheOutcomeOfEveryMode) {
  Rows rows({game::kCardStep});
  struct Case {
    u32 mode;
    i32 status;
    std::vector<std::string> calls;
    // Message 2 is the one closed for modes 1 and 3, and message 3 for modes 2 and 4, on success
    // and failure alike.
    u32 closed;  // message closed, 0 none
    bool rows;
  };
  // clang-format off
  const Case cases[] = {
      {1, 1, {"264600:4@264a40"}, 2, false},
      {3, 5, {"264600:4@264a40"}, 2, false},
      {1, -1, {"264600:b@264b80", "1ae938:b@264bcc"}, 2, true},
      {3, -2, {"264600:19@264b90", "1ae938:19@264bcc"}, 2, true},
      {2, -1, {"264600:6@264be8", "1ae938:6@264c24"}, 3, true},
      {4, -128, {"264600:6@264be8", "1ae938:6@264c24"}, 3, true},
      {2, 1, {"264600:5@264a54", "1027f8:b10000@264a70"}, 3, false},
      {4, 1, {"264600:5@264aac", "24afb8:b20000@264abc", "24c7f8:b00000@264acc", "2833a0:0@264ad4",
              "24a4d0:b00000@264af4"}, 3, false},
      {0, 1, {}, 0, false},
      {6, -1, {}, 0, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(k.status));
    Screen screen;
    screen.pending_a = 1;
    screen.mode = k.mode;
    screen.status = k.status;
    LayScreen(screen);
    StandIns s;
    StandInAll(s);
    // Taken after the screen is laid out, so only what the routine itself changes counts as a
    // difference.
    MemorySnapshot before({{kWork, kWorkBytes}});
    EXPECT_EQ(RunResult(), 0);
    EXPECT_EQ(CallList(s), k.calls);
    EXPECT_EQ(Get8(kWork + 0xDD8), 0u) << "pending flag A cleared";
    if (k.closed != 0) {
      EXPECT_EQ(Get8(MessageState(k.closed)), 2u);
    }
    EXPECT_EQ(RowsClosed(), k.rows);
    // The changes allowed are the pending flag, one message state and the row boxes, 8 * 160 =
    // 1280 bytes. Anything else in the work area fails the case.
    std::string outside =
        before.ChangesOutside({{kWork + 0xDD8, 1}, {MessageState(k.closed), 1}, {kWork + 0xDF0, 1280}});
    EXPECT_EQ(outside, "");
    if (!k.rows) {
      // RowsClosed returning false does not prove that nothing happened, so the first row's byte
      // is checked for poison as well.
      EXPECT_EQ(Get8(RowBox(0) + 35), 0xCDu);
    }
  }
}

// Looks at the effects of a successful load: first which player words survive the image in mode 2,
// then when the picture of mode 4 is uploaded.
TEST(CardResult, TheSaveDataImageAndThePictureApplied) {
  Rows rows({game::kCardStep});
  struct Image {
    u32 player, flag;
    // The words start as 0x11 and 0x22. For 0x003B8F10 a1 is 1 and the first word is kept, while
    // the second is cleared with flag 1 and kept with flag 2. Any other value tried gives a1 0 and
    // clears the first word, and 0x12345678 behaves like 0x003B8C80, so only 0x003B8F10 is singled
    // out.
    u32 a1, word0, word1;
  };
  for (const Image k : {Image{0x003B8F10, 1, 1, 0x11, 0}, Image{0x003B8F10, 2, 1, 0x11, 0x22},
                        Image{0x003B8C80, 1, 0, 0, 0x22}, Image{0x12345678, 1, 0, 0, 0x22}}) {
    Screen screen;
    // The earlier outcomes used 1; a value of 2 has to count as pending too.
    screen.pending_a = 2;
    screen.mode = 2;
    screen.status = 1;
    LayScreen(screen);
    Put32(game::kRecordWord, k.player);
    Put32(game::kModeWord, k.flag);
    StandIns s;
    StandInAll(s);
    EXPECT_EQ(RunResult(), 0);
    EXPECT_EQ(s.Calls(game::kApplyImage)[0].Arg(1), k.a1);
    EXPECT_EQ(Get32(game::kReloaded), 1u);
    EXPECT_EQ(Get32(game::kPlayerWords), k.word0);
    EXPECT_EQ(Get32(game::kPlayerWords + 4), k.word1);
  }
  // All four combinations set the texture and copy the picture. Only the upload is skipped, when
  // either the picture pointer or the picture's first word is 0.
  for (const u32 size : {0u, 17440u}) {
    for (const u32 picture : {kPicture, 0u}) {
      Screen screen;
      screen.pending_a = 2;
      screen.mode = 4;
      screen.status = 1;
      LayScreen(screen);
      Put32(kPicture, size);
      Put32(game::kPictureWord, picture);
      StandIns s;
      StandInAll(s);
      RunResult();
      ASSERT_EQ(s.Calls(game::kPictureSetTex).size(), 1u);
      EXPECT_EQ(s.Calls(game::kPictureSetTex)[0].Arg(1), 0x1FD0u);
      EXPECT_EQ(s.Calls(game::kPictureSetTex)[0].Arg(2), 0x3D78u);
      EXPECT_EQ(s.Calls(game::kCopyBytes)[0].Arg(1), 0x00B20000u);
      // 0x4420 is 17440 bytes, the same number the fixture stores in the picture's first word.
      EXPECT_EQ(s.Calls(game::kCopyBytes)[0].Arg(2), 0x4420u);
      EXPECT_EQ(s.Calls(game::kPictureUpload).size(), size != 0 && picture != 0 ? 1u : 0u);
    }
  }
}

// With request B pending, success builds message 0xf and failure 0x10, and both clear the flag and
// close message 14. Status 0 means still waiting, so the flag stays set and nothing is called.
TEST(CardResult, TheFlagBOutcome) {
  Rows rows({game::kCardStep});
  struct Case {
    i32 status;
    std::vector<std::string> calls;
    u32 flag_b;
  };
  for (const Case& k : {Case{1, {"264600:f@264c6c", "1ae938:f@264c78"}, 0},
                        Case{-1, {"264600:10@264c6c", "1ae938:10@264c78"}, 0}, Case{0, {}, 1}}) {
    Screen screen;
    screen.pending_b = 1;
    screen.status = k.status;
    LayScreen(screen);
    StandIns s;
    StandInAll(s);
    EXPECT_EQ(RunResult(), 0);
    EXPECT_EQ(CallList(s), k.calls);
    EXPECT_EQ(Get8(kWork + 0xDDB), k.flag_b);
    // The poison value shows that the waiting case left the message state alone.
    EXPECT_EQ(Get8(MessageState(14)), k.status != 0 ? 2u : 0xCDu);
  }
}

// Covers the check made when the selected slot's flag is 0 and the status is nonzero. State 2
// resets without closing the rows; states 3 and 4 close the rows and set the latch, so they react
// only once. State 1 never reacts.
TEST(CardResult, TheCardWatch) {
  Rows rows({game::kCardStep, game::kCloseAll2645A0});
  struct Case {
    // Some messages suppress the reaction: 6 and 21 in state 2, and 11 in state 4. Message 0 in
    // state 2 returns -1. Message 5 in state 3 still closes the rows and returns 1, but builds no
    // message, while in state 4 it gets the full reset.
    u32 state, message;
    i32 status, flag;
    u32 latch;
    i32 result;
    std::vector<std::string> calls;
    bool rows;
    u32 latch_after;
  };
  const std::vector<std::string> state2 = {"264600:6@264d30", "1ae938:6@264d38"};
  const std::vector<std::string> state34 = {"264600:6@264dfc", "1ae938:6@264e34"};
  // clang-format off
  const Case cases[] = {
      {2, 9, 1, 0, 0, 1, state2, false, 0},
      {2, 9, -1, 0, 0, 1, state2, false, 0},
      {2, 9, 0, 0, 0, 0, {}, false, 0},
      {2, 9, 1, 1, 0, 0, {}, false, 0},
      {2, 21, 1, 0, 0, 0, {}, false, 0},
      {2, 0, 1, 0, 0, -1, {}, false, 0},
      {2, 6, 1, 0, 0, 0, {}, false, 0},
      {3, 9, 1, 0, 0, 1, state34, true, 1},
      {4, 5, 1, 0, 0, 1, state34, true, 1},
      {3, 5, 1, 0, 0, 1, {}, true, 1},
      {3, 9, 1, 0, 1, 0, {}, false, 1},
      {4, 11, 1, 0, 0, 0, {}, false, 0},
      {1, 9, 1, 0, 0, 0, {}, false, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.state) + " " + std::to_string(k.message) + " " + std::to_string(k.status));
    Screen screen;
    screen.state = k.state;
    screen.message = k.message;
    screen.status = k.status;
    screen.flag = k.flag;
    screen.latch = k.latch;
    // Slot 1 makes the routine index the flag byte; slot 0's byte is poison here and would read as
    // a nonzero flag.
    screen.slot = 1;
    screen.pending_a = 1;  // awaited with status 0: dropped by a reset
    if (k.status != 0) screen.pending_a = 0;
    LayScreen(screen);
    // The only message the close-all can act on, so its state byte tells whether the close-all
    // ran.
    Put8(kWork + 0x12F0 + 384 * 4 + 90, 1);  // message 4 in use
    StandIns s;
    StandInAll(s);
    EXPECT_EQ(RunResult(), k.result);
    EXPECT_EQ(CallList(s), k.calls);
    EXPECT_EQ(RowsClosed(), k.rows);
    EXPECT_EQ(Get8(kWork + 0xDDC), k.latch_after);
    // Taken from the expected calls and not from the result, because state 3 with message 5
    // returns 1 without a reset.
    const bool reset = !k.calls.empty();
    EXPECT_EQ(Get8(MessageState(4)), reset ? 2u : 0xCDu) << "the close-all";
  }
}

// The message closes only when the status is positive, its state is 1 and its counter has reached
// 31. The list is then built only if the slot's flag is nonzero, so flag 0 closes without
// building.
TEST(CardResult, MessageSevenClosesAfter31CountsAndBuildsTheList) {
  Rows rows({game::kCardStep, game::kBuildList});
  struct Case {
    i32 status;
    u32 state, counter;
    i32 flag;
    u32 mode;
    bool closes, builds;
  };
  for (const Case& k : {Case{1, 1, 31, 1, 1, true, true}, Case{1, 1, 30, 1, 1, false, false},
                        Case{0, 1, 31, 1, 1, false, false}, Case{-1, 1, 40, 1, 1, false, false},
                        Case{1, 2, 31, 1, 1, false, false}, Case{1, 1, 31, 0, 1, true, false},
                        Case{1, 1, 31, 1, 2, true, true}}) {
    SCOPED_TRACE(std::to_string(k.status) + " " + std::to_string(k.counter) + " " + std::to_string(k.mode));
    Screen screen;
    screen.message = 7;
    screen.status = k.status;
    screen.flag = k.flag;
    screen.mode = k.mode;
    LayScreen(screen);
    // These are message 7's state byte and the counter right after it.
    Put8(kWork + 0x1DB0, k.state);
    Put8(kWork + 0x1DB1, k.counter);
    // Entry 1 alone is occupied, as the word 0xFFFFFFFF marks a free one. The list then has one
    // row, or two when the free row is added.
    for (u32 e = 0; e < 8; ++e) Put32(kWork + 0xB4 + 48 * e, e == 1 ? 0 : 0xFFFFFFFF);
    // A count that no case can produce, so finding it afterwards means the builder did not run.
    Put32(game::kRowCount, 0x99);
    StandIns s;
    StandInAll(s);
    EXPECT_EQ(RunResult(), 0);
    EXPECT_EQ(Get8(kWork + 0x1DB0), k.closes ? 2u : k.state);
    EXPECT_EQ(Get8(kWork + 0xDDA), k.builds ? 1u : 0xCDu);
    // Modes 1 and 3 add the free row (entry 0), others not.
    EXPECT_EQ(Get32(game::kRowCount), !k.builds ? 0x99u : k.mode == 1 ? 2u : 1u);
  }
}

// The builder lists the occupied entries in ascending order and then, if asked, the first free
// one. With entries 0 and 2 occupied the rows are 0, 2, 1; with all eight occupied there is no
// free row to add.
TEST(CardEntryList, RowsForTheOccupiedEntriesAndTheFirstFree) {
  Rows rows({game::kBuildList});
  struct Case {
    std::vector<i32> words;  // entry words 0-7 of the selected slot
    u32 add;
    std::vector<u32> entries;  // rows 1.. entries
    bool free_row;
  };
  // Only -1 means free. The last case has -2 in entry 0, and that entry is listed as occupied.
  const i32 F = -1;
  // clang-format off
  const Case cases[] = {
      {{0, F, 5, F, F, F, F, F}, 1, {0, 2, 1}, true},
      {{0, 1, 2, 3, 4, 5, 6, 7}, 1, {0, 1, 2, 3, 4, 5, 6, 7}, false},
      {{F, F, F, F, F, F, F, F}, 0, {}, false},
      {{F, F, F, F, F, F, F, F}, 1, {0}, true},
      {{-2, F, F, 9, F, F, F, F}, 0, {0, 3}, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    Poison(kWork, kWorkBytes);
    Put32(game::kWorkWord, kWork);
    Put8(kWork + 0xDD6, 1);
    // An entry takes 48 bytes and a slot eight of them, 384 bytes, so this fills slot 1, the
    // selected one.
    for (u32 e = 0; e < 8; ++e) Put32(kWork + 0xB4 + 384 + 48 * e, static_cast<u32>(k.words[e]));
    for (u32 e = 0; e < 8; ++e) Put32(kWork + 0xB4 + 48 * e, 0xFFFFFFFF);  // slot 0: not read
    MemorySnapshot before({{kWork, kWorkBytes}});
    lifted::Context ctx = NewGuestContext();
    // The routine sets v1 to 1 only when it adds the free row and otherwise leaves it as it was,
    // so a known value has to be there beforehand.
    ctx.gpr[lifted::kV1] = 0x55;
    SetArgs(ctx, {k.add});
    const GuestResult r = CallGuest(ctx, game::kBuildList, Returns::kWordPair);
    ASSERT_EQ(r.v0, k.entries.size());
    EXPECT_EQ(r.v1, k.free_row ? 1u : 0x55u);
    ASSERT_EQ(Get32(game::kRowCount), k.entries.size());
    // Rows are 4 bytes, an in-use byte followed by the entry number. Row 0 is never filled, so the
    // entries begin at row 1 and the count leaves row 0 out.
    EXPECT_EQ(Get8(kWork + 0x42F0), 0u) << "row 0 cleared";
    EXPECT_EQ(Get8(kWork + 0x42F1), 0xCDu) << "row 0's byte +1 kept";
    for (u32 row = 1; row < 10; ++row) {
      SCOPED_TRACE(row);
      if (row <= k.entries.size()) {
        EXPECT_EQ(Get8(kWork + 0x42F0 + 4 * row), 1u);
        EXPECT_EQ(Get8(kWork + 0x42F1 + 4 * row), k.entries[row - 1]);
      } else {
        EXPECT_EQ(Get8(kWork + 0x42F0 + 4 * row), 0u);
        EXPECT_EQ(Get8(kWork + 0x42F1 + 4 * row), 0xCDu);
      }
    }
    // Ten rows of 4 bytes are all the builder may change in the work area.
    EXPECT_EQ(before.ChangesOutside({{kWork + 0x42F0, 40}}), "");
  }
}

// Calls the close-all by itself on a mix of used and unused messages, and also checks the
// registers it leaves behind.
TEST(CardCloseAll, ClosesTheElementsInUseAndClearsBothFlags) {
  Rows rows({game::kCloseAll2645A0});
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  // Every third message is unused, and the others get varied nonzero values, so any nonzero byte
  // must count as in use.
  for (u32 n = 0; n < 28; ++n) Put8(kWork + 0x12F0 + 384 * n + 90, n % 3 == 0 ? 0 : n);
  MemorySnapshot before({{kWork, kWorkBytes}});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kCloseAll2645A0);
  // The 28 messages are charged as 27 passes of the loop, and the total below equals that, so
  // nothing else is charged.
  EXPECT_EQ(heads.Count(0x002645B0), 27u);
  EXPECT_EQ(heads.Heads().size(), 27u);
  EXPECT_EQ(ctx.gpr[lifted::kV0], kWork);
  EXPECT_EQ(ctx.gpr[lifted::kV1], kWork);
  // The offset left in a0 is 28 * 384 = 0x2A00, just past the last message.
  EXPECT_EQ(ctx.gpr[lifted::kA0], 0x2A00u);
  EXPECT_EQ(ctx.gpr[lifted::kA1], ~u64{0});
  EXPECT_EQ(ctx.gpr[lifted::kA2], 1u);
  EXPECT_EQ(ctx.gpr[lifted::kA3], 2u);
  for (u32 n = 0; n < 28; ++n) {
    const u32 e = kWork + 0x12F0 + 384 * n;
    const bool used = n % 3 != 0;
    // A used message gets state 2 and its counter reset to 0; an unused one keeps its poison in
    // both bytes.
    const std::vector<u8> expected = used ? std::vector<u8>{2, 0} : std::vector<u8>{0xCD, 0xCD};
    EXPECT_EQ(GetBytes(e + 64, 2), expected) << n;
    // The in-use byte ends up as 1 whatever nonzero value it held before.
    EXPECT_EQ(Get8(e + 90), used ? 1u : 0u) << n;
  }
  // Both pending flags held poison before the call, so reading 0 shows that the close-all wrote
  // them itself.
  EXPECT_EQ(Get8(kWork + 0xDD8), 0u);
  EXPECT_EQ(Get8(kWork + 0xDDB), 0u);
}

// Checks where the routine charges its loops and single checks along six paths. A sweep over the
// eight rows counts 7 and the close-all over 28 messages 27, one less than the items in each case.
TEST(CardResult, ChargesItsLoopHeadsAndSingleChecks) {
  Rows rows({game::kCardStep, game::kCloseAll2645A0, game::kBuildList});
  struct Case {
    Screen screen;
    std::vector<std::pair<u32, size_t>> heads;
  };
  Screen failed_write;
  failed_write.pending_a = 1, failed_write.mode = 3, failed_write.status = -1;
  Screen failed_read;
  failed_read.pending_a = 2, failed_read.mode = 2, failed_read.status = -1;
  Screen waiting;
  // Both requests are pending with status 0, so neither is resolved and each of the four single
  // checks on the way is charged once.
  waiting.pending_a = 1, waiting.pending_b = 1, waiting.status = 0, waiting.state = 2, waiting.message = 3;
  Screen silent;
  // State 3 with message 5 sweeps the rows but never enters the close-all, so its 27 charges must
  // be absent here and present for the reset in state 4.
  silent.state = 3, silent.message = 5, silent.status = 1, silent.flag = 0;
  Screen reset;
  reset.state = 4, reset.message = 5, reset.status = 1, reset.flag = 0;
  Screen flag_b;
  flag_b.pending_b = 1, flag_b.status = 2;
  const Case cases[] = {
      {failed_write, {{0x264B48, 1}, {0x264BA0, 7}}},
      {failed_read, {{0x264BD4, 1}, {0x264BF8, 7}}},
      {waiting, {{0x264C38, 1}, {0x264C80, 1}, {0x264D04, 1}, {0x264E4C, 1}}},
      {silent, {{0x264DC4, 1}, {0x264D98, 7}}},
      {reset, {{0x264DC4, 1}, {0x2645B0, 27}, {0x264E08, 7}}},
      {flag_b, {{0x264C64, 1}}},
  };
  for (const Case& k : cases) {
    LayScreen(k.screen);
    StandIns s;
    StandInAll(s);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kCardStep, Returns::kWord);
    size_t total = 0;
    for (const auto& [head, count] : k.heads) {
      EXPECT_EQ(heads.Count(head), count) << std::hex << head;
      total += count;
    }
    // Comparing the sum with all recorded heads makes a charge at an address not listed for the
    // case fail too.
    EXPECT_EQ(heads.Heads().size(), total);
  }
}

}  // namespace
}  // namespace zo2zori::testing
