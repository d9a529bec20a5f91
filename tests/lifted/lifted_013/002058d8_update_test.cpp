// The second entry screen's per-frame update, at its interface, frame by frame, with recording
// stand-ins for every routine it calls. The opening: the calls of each frame 0 to 35 over a group
// table of the game's list entries (window i, the group's list, box i - 1), the lists'
// conditions, a table word outside the routine and one inside it that is no list entry. The
// input over MenuPadWord sequences: the gate, up and down with their wrap, confirm on every row
// with the pad rules and the row-0 checks, the three option rows with the held guard, the row
// bars' edges, the leaving countdown and the hand-over of each row, the frame counter's stop.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The block and pack addresses mean nothing to the update until the fixture stores them in
// kStateWord4415A0 and kPack440BA0. They lie 0x10000 apart, so the block's 3824 bytes cannot run
// into the pack.
constexpr u32 kBlock = 0x01C10000, kPack = 0x01C20000;
// Words of the state block that the tests set directly to start at a chosen moment: the opening's
// frame counter, the countdown after an accepted confirm, and the picture index that row 3 steps.
constexpr u32 kFrames = kBlock + 3780, kLeave = kBlock + 3784, kPicture = kBlock + 3792;

// Addresses inside the update routine where each group's creation list begins, indexed by group 0
// to 7. They must be exact entries: a table word only 4 bytes past one makes the update throw
// Unimplemented.
constexpr u32 kLists[8] = {0x00206D80, 0x00206DB0, 0x00206DD0, 0x00206DE4,
                           0x00206EA4, 0x00206EF4, 0x00206F20, 0x00206F4C};

using CallList = std::vector<std::pair<u32, u32>>;  // {routine, a0}

// Every stand-in of the update; the block registered, the pack word set.
struct UpdateFixture {
  UpdateFixture() {
    // A fresh menu state for each case of a table (the cases share the process's guest memory).
    for (u32 a :
         {game::kDecided, game::kScreenState, game::kExitWord, game::kExitKind, game::kMenuWordE4, game::kSignal,
          game::kEntryChoice, game::kPadMode, game::kSavedPicture, game::kKeptB, game::kCursorCopy, game::kOptionA,
          game::kOptionB, 0x00424534u, 0x0041E824u, game::kMachineScreenPlayer, game::kMachineTime}) {
      Put32(a, 0);
    }
    Put8(game::kDialog, 0);
    // Several tests rely on block words they do not set being 0 here: +3788 at 0 selects the first
    // opening, the countdown starts from 0, and the row-bar flags at +3804 start clear.
    Poison(kBlock, 3824, 0);
    Put32(game::kStateWord4415A0, kBlock);
    Put32(game::kPack440BA0, kPack);
    // The update picks a group's list through this table, one word per group. Group 3 reads
    // 0x00435AA0 + 12 and finds 0x00206DE4; groups 8 to 10 get the end address, so they create
    // their window and nothing more.
    std::vector<u32> table(kLists, kLists + 8);
    for (u32 i = 0; i < 3; ++i) table.push_back(game::kEndOfLists);
    for (u32 i = 0; i < 11; ++i) Put32(0x00435AA0 + 4 * i, table[i]);
    for (u32 a :
         {game::kWindow,        game::kBorderedWindow, game::kAltWindow,    game::kBox,          game::kSelector,
          game::kImage,         game::kText,           game::kValueBox,     game::kIndicator,    game::kBar,
          game::kImageClose,    game::kImageFadeIn,    game::kIndicatorOff, game::kIndicatorOn,  game::kIndicatorClose,
          game::kIndicatorKeep, game::kSound,          game::kCloseWindows, game::kSelectorStep, game::kUpload,
          game::kDestroyBar,    game::kCloseBar,       game::kHeapFree}) {
      s.Add(a);
    }
    // These answers reach expected values further down. Index 9 becomes the 14 passed to the
    // second row-0 check, 13 gives picture 5 after mod 8, task 5 selects the task words at +20,
    // and -1 from kFindBar means the bar is not registered, so nothing is destroyed before a bar
    // is created.
    s.Add(game::kFindMessage, StandIns::Returns(9));
    s.Add(game::kThreeLine, StandIns::Returns(1));
    s.Add(game::kRandom, StandIns::Returns(13));
    s.Add(game::kPackEntry, StandIns::Returns(kPack + 0x300));
    s.Add(game::kFindBar, StandIns::Returns(static_cast<u64>(-1)));
    s.Add(game::kFreeTask, StandIns::Returns(5));
  }
  // The interactive screen past its opening: frame 100, input on, the cursor on row.
  void Interactive(u32 row) {
    // Frame 100 lies past the opening's last step at frame 35, so no group is created and the
    // calls seen come from input handling. State 2 is the value that the opening itself stores on
    // frame 35.
    Put32(kFrames, 100);
    Put32(game::kScreenState, 2);
    Put32(game::kCursorCopy, row);
  }
  // One frame: the pad words (repeat pulses, pressed edges, held buttons of each port), the call.
  CallList Frame(u16 pulses1 = 0, u16 edges1 = 0, u16 held1 = 0, u16 pulses2 = 0, u16 edges2 = 0, u16 held2 = 0) {
    // All six pad words are rewritten on each call, so a button left out of the arguments is
    // released for that frame and nothing carries over from the frame before. The frame counter is
    // left to the update itself.
    Put16(game::kMenuPadWord, pulses1);
    Put16(game::kMenuPadWord + 2, edges1);
    Put16(game::kMenuPadWord + 4, held1);
    Put16(game::kMenuPadWord2, pulses2);
    Put16(game::kMenuPadWord2 + 2, edges2);
    Put16(game::kMenuPadWord2 + 4, held2);
    const size_t mark = s.Order().size();
    Call(game::kSecondEntryScreenUpdate, {3});
    return Since(mark);
  }
  // The stand-in calls from mark on, with their a0.
  CallList Since(size_t mark) const {
    // Order() gives only routine addresses, while the arguments are kept per routine. Counting
    // each routine's calls before mark tells which of its records comes next: if kBox was called
    // once before mark, its first call after mark is Calls(kBox)[1].
    std::map<u32, size_t> seen;
    for (size_t n = 0; n < mark; ++n) ++seen[s.Order()[n]];
    CallList out;
    for (size_t n = mark; n < s.Order().size(); ++n) {
      const u32 a = s.Order()[n];
      out.push_back({a, static_cast<u32>(s.Calls(a)[seen[a]++].Arg(0))});
    }
    return out;
  }
  // At least one call to the routine must have been recorded, since back() on an empty list is
  // undefined. Tests check the call count first or know that the frame makes the call.
  const RecordedCall& Last(u32 a) const { return s.Calls(a).back(); }
  Rows rows{{game::kSecondEntryScreenUpdate}};
  StandIns s;
};

u32 S(u32 offset) { return kBlock + offset; }

// The game's creation lists, in call order, by group (the group table above: groups 0 to 7 run
// the eight lists in order, 8 to 10 none); window i first and box i - 1 last.
CallList GroupCalls(u32 i, bool later, bool row4_saved) {
  // Hex offsets here are positions in the state block. Windows are 80 bytes apart from +0 and
  // boxes 48 apart from +0x730, so S(0x4B0) is window 15 and S(0x880) is box 7. Small numbers such
  // as 80 or 415 are widget ids passed in place of an address.
  CallList out = {{game::kWindow, S(80 * i)}};
  switch (i) {
    case 0:
      // The alternate window at +0x690 belongs to the first opening alone; on a later one group 0
      // is just its window.
      if (!later) out.push_back({game::kAltWindow, S(0x690)});
      break;
    case 1:
      out.insert(out.end(), {{game::kBorderedWindow, S(0x460)}, {game::kAltWindow, S(0x6E0)}});
      break;
    case 2:
      out.push_back({game::kSelector, S(0xB80)});
      break;
    case 3:
      out.insert(out.end(), {{game::kWindow, S(0x4B0)},
                             {game::kWindow, S(0x500)},
                             {game::kWindow, S(0x550)},
                             {game::kBox, S(0x880)},
                             {game::kBox, S(0x8B0)},
                             {game::kBox, S(0x8E0)},
                             {game::kImage, S(0xD40)},
                             {game::kImage, S(0xDA0)},
                             {game::kIndicator, S(0xE00)},
                             {game::kIndicator, S(0xE60)}});
      // With the row-4 option saved, the two images and two indicators are still created and then
      // closed or switched off in the same frame. The two kIndicatorClose calls follow in either
      // case, so they must stay outside this condition.
      if (row4_saved) {
        out.insert(
            out.end(),
            {{game::kImageClose, 80}, {game::kImageClose, 81}, {game::kIndicatorOff, 415}, {game::kIndicatorOff, 416}});
      }
      out.insert(out.end(), {{game::kIndicatorClose, 415}, {game::kIndicatorClose, 416}});
      break;
    case 4:
      out.insert(out.end(), {{game::kWindow, S(0x5A0)},
                             {game::kWindow, S(0x5F0)},
                             {game::kWindow, S(0x640)},
                             {game::kBox, S(0x910)},
                             {game::kBox, S(0x940)},
                             {game::kBox, S(0x970)}});
      break;
    case 5:
      out.insert(out.end(), {{game::kWindow, S(0x370)}, {game::kBox, S(0x9A0)}, {game::kBox, S(0x9D0)}});
      break;
    case 6:
      out.insert(out.end(), {{game::kWindow, S(0x3C0)}, {game::kText, S(0xC00)}, {game::kText, S(0xC40)}});
      break;
    case 7:
      out.insert(out.end(), {{game::kWindow, S(0x410)},
                             {game::kBox, S(0xA00)},
                             {game::kBox, S(0xA30)},
                             {game::kBox, S(0xA60)},
                             {game::kBox, S(0xA90)},
                             {game::kValueBox, S(0xC80)},
                             {game::kValueBox, S(0xCB0)},
                             {game::kValueBox, S(0xCE0)},
                             {game::kValueBox, S(0xD10)}});
      break;
    default:
      break;
  }
  // The group's own box comes after everything its list creates. Group 4, for example, ends with
  // the box at 0x730 + 144 = 0x7C0. Group 0 and groups 8 to 10 have no such box.
  if (i >= 1 && i <= 7) out.push_back({game::kBox, S(0x730 + 48 * (i - 1))});
  return out;
}

TEST(EntryScreen2Update, OpeningBuildsOneGroupEveryThreeFramesAndSwitchesInputOn) {
  UpdateFixture f;
  Put32(kFrames, 0);
  for (u32 frame = 0; frame <= 35; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    CallList want;
    // Groups fall on frames 5, 8, 11 and so on up to 35, where (35 - 5) / 3 = 10 gives the last
    // table entry. That frame therefore creates window 10 first and then the cursor bar, which is
    // why the bar is appended afterwards.
    if (frame >= 5 && (frame - 5) % 3 == 0) want = GroupCalls((frame - 5) / 3, false, false);
    if (frame == 35) want.push_back({game::kBar, S(0xAC0)});
    EXPECT_EQ(f.Frame(), want);
    EXPECT_EQ(Get32(kFrames), frame + 1);
    EXPECT_EQ(Get32(game::kScreenState), frame == 35 ? 2u : 0u);
    if (frame == 5) {
      EXPECT_EQ(Get32(game::kMenuWordE4), 21u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
    }
  }
  EXPECT_EQ(f.Frame(), CallList{}) << "no comparison matches after frame 35";
}

TEST(EntryScreen2Update, ListConditionsOnALaterOpeningWithTheSavedRow4Option) {
  UpdateFixture f;
  // The word at +3788 marks a later opening and drops group 0's second window; kKeptA drives the
  // extra calls in group 3. Frames 5 and 14 are those of groups 0 and 3, as 5 + 3 * 3 = 14.
  Put32(kBlock + 3788, 1);
  Put8(game::kKeptA, 2);
  Put32(kFrames, 5);
  EXPECT_EQ(f.Frame(), GroupCalls(0, true, true));
  EXPECT_EQ(Get32(game::kMenuWordE4), 21u) << "stored on a later opening as well";
  Put32(kFrames, 14);
  EXPECT_EQ(f.Frame(), GroupCalls(3, true, true));
}

TEST(EntryScreen2Update, GroupTableWordsOutsideAndInsideTheRoutine) {
  {
    // Group 2 runs on frame 11. With a foreign address in its table word the update still creates
    // window 2, then leaves by a jump: the target sees the caller's stack pointer and return
    // address, and the counter stays at 11 because the frame's ending is skipped.
    UpdateFixture f;
    f.s.Add(game::kEntryScreen2Release);
    Put32(0x00435AA0 + 4 * 2, game::kEntryScreen2Release);
    Put32(kFrames, 11);
    const CallList calls = f.Frame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::pair<u32, u32>{game::kWindow, S(160)}));
    EXPECT_EQ(calls[1].first, game::kEntryScreen2Release);
    EXPECT_EQ(f.Last(game::kEntryScreen2Release).Sp(), kTestSp) << "the frame given back";
    EXPECT_EQ(f.Last(game::kEntryScreen2Release).Ra(), kReturnSentinel);
    EXPECT_EQ(Get32(kFrames), 11u) << "no frame end";
  }
  {
    UpdateFixture f;
    // An address inside the update that is not a known list entry must be refused with an
    // exception and not be run as if it were the nearest list.
    Put32(0x00435AA0 + 4 * 2, kLists[2] + 4);
    Put32(kFrames, 11);
    EXPECT_THROW(Call(game::kSecondEntryScreenUpdate, {3}), Unimplemented);
  }
}

TEST(EntryScreen2Update, UpAndDownWrapAndTheGate) {
  struct Case {
    u32 row;
    u16 pulses1, pulses2;
    u8 dialog;
    u32 state;  // the screen state word
    u32 row_after;
    size_t sounds;
  };
  // Bit 0x10 moves up and 0x40 down, from either port. Up wins when both arrive together (0x50
  // takes row 3 to 2), and the same pulse on both ports still moves one row. An open dialog, or a
  // state word of 1, leaves the cursor still and silent.
  for (const Case& k : {Case{0, 0x10, 0, 0, 2, 6, 1}, Case{6, 0x40, 0, 0, 2, 0, 1}, Case{3, 0, 0x40, 0, 2, 4, 1},
                        Case{3, 0x50, 0, 0, 2, 2, 1}, Case{3, 0x10, 0x10, 0, 2, 2, 1}, Case{3, 0x10, 0, 1, 2, 3, 0},
                        Case{3, 0x10, 0, 0, 1, 3, 0}}) {
    SCOPED_TRACE("row " + std::to_string(k.row) + " pulses " + std::to_string(k.pulses1) + "/" +
                 std::to_string(k.pulses2));
    UpdateFixture f;
    f.Interactive(k.row);
    Put32(game::kScreenState, k.state);
    Put8(game::kDialog, k.dialog);
    f.Frame(k.pulses1, 0, 0, k.pulses2);
    EXPECT_EQ(Get32(game::kCursorCopy), k.row_after);
    ASSERT_EQ(f.s.Calls(game::kSound).size(), k.sounds);
    if (k.sounds != 0) {
      EXPECT_EQ(f.Last(game::kSound).Arg(0), 1001u);
      EXPECT_EQ(f.Last(game::kSound).Arg(1), 127u);
    }
  }
}

TEST(EntryScreen2Update, ConfirmRulesPerRowAndPad) {
  struct Case {
    u32 row;
    bool port0, port1;
    bool accepted;
  };
  // Row 1 needs the press from the first port alone and row 2 from the second alone; both together
  // are refused. Rows 0 and 6 accept both ports at once, and the option rows 3 and 5 ignore the
  // button.
  for (const Case& k : {Case{1, true, false, true}, Case{1, false, true, false}, Case{1, true, true, false},
                        Case{2, false, true, true}, Case{2, true, false, false}, Case{2, true, true, false},
                        Case{6, true, true, true}, Case{6, false, true, true}, Case{0, true, true, true},
                        Case{3, true, false, false}, Case{5, false, true, false}}) {
    SCOPED_TRACE("row " + std::to_string(k.row) + " ports " + std::to_string(k.port0) + std::to_string(k.port1));
    UpdateFixture f;
    f.Interactive(k.row);
    // These values are wider than the fields they are saved to, which shows the truncation:
    // 0x12345 is kept as the half-word 0x2345, 0x102 as the byte 2 and 0x201 as the byte 1.
    Put32(kPicture, 0x12345);
    Put32(game::kOptionA, 0x102);
    Put32(game::kOptionB, 0x201);
    f.Frame(0, k.port0 ? 0x2000 : 0, 0, 0, k.port1 ? 0x2000 : 0, 0);
    EXPECT_EQ(Get32(game::kDecided), k.accepted ? 1u : 0u);
    EXPECT_EQ(Get32(game::kScreenState), k.accepted ? 0u : 2u);
    if (!k.accepted) {
      EXPECT_TRUE(f.s.Calls(game::kCloseWindows).empty());
      continue;
    }
    EXPECT_EQ(f.s.Calls(game::kSound)[0].Arg(0), 1002u);
    EXPECT_EQ(f.s.Calls(game::kSound)[0].Arg(1), 127u);
    const auto& close = f.s.Calls(game::kCloseWindows);
    ASSERT_GE(close.size(), 2u);
    EXPECT_EQ(close[0].Arg(0), 15u);
    EXPECT_EQ(close[0].Arg(1), 35u);
    EXPECT_EQ(close[1].Arg(0), 66u);
    EXPECT_EQ(close[1].Arg(1), 66u);
    EXPECT_EQ(Get16(game::kSavedPicture), 0x2345u);
    EXPECT_EQ(Get8(game::kKeptB), 1u);
    EXPECT_EQ(Get8(game::kKeptA), 2u);
    // Rows 0 and 6 leave the menu, so their confirm makes a third close call and sets the exit
    // word at once. Rows 1 and 2 leave the exit word at 0 and queue their next routine at the end
    // of the countdown.
    const bool ends = k.row == 0 || k.row == 6;
    EXPECT_EQ(Get32(game::kExitWord), ends ? 1u : 0u) << "exit word";
    ASSERT_EQ(close.size(), ends ? 3u : 2u);
    if (ends) {
      EXPECT_EQ(close[2].Arg(0), 4u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
      EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
    }
    EXPECT_EQ(Get32(game::kExitKind), k.row == 6 ? 3u : 0u);
    EXPECT_EQ(Get32(game::kPack440BA0), k.row == 0 ? 0u : kPack) << "the pack is freed by row 0 only";
  }
}

TEST(EntryScreen2Update, RowZeroChecksAndTheMachineRecord) {
  struct Case {
    i32 first, second;  // the checks' answers
    u8 row5, row4;      // saved options
    bool accepted;
    u32 time;    // MachineRecord 0 +104 after
    u16 picture; // MachineRecord 0 +34 after
  };
  // Only -1 fails a check in this table; 0 and 3 pass like 1. The row-5 option gives a time of
  // 7200, 18000 or 0 for 0, 1 and 2, and another value such as 5 leaves the old time. The picture
  // field becomes 50 plus the index: 50 + 6 = 56, or 50 + 5 = 55 when row 4 is 1. A refusal
  // changes neither field.
  for (const Case& k : {Case{1, 1, 0, 0, true, 7200, 56}, Case{1, 0, 1, 2, true, 18000, 56},
                        Case{3, 1, 2, 0, true, 0, 56}, Case{1, 1, 5, 0, true, 0xABCD, 56},
                        Case{1, 1, 0, 1, true, 7200, 55}, Case{-1, 1, 0, 0, false, 0xABCD, 0x1111},
                        Case{1, -1, 0, 0, false, 0xABCD, 0x1111}}) {
    SCOPED_TRACE("checks " + std::to_string(k.first) + " " + std::to_string(k.second) + " row5 " +
                 std::to_string(k.row5) + " row4 " + std::to_string(k.row4));
    UpdateFixture f;
    // The two answers are handed out in call order. Widening through i64 sign-extends -1 to the
    // full 64-bit register value; going from i32 to u32 first would give a positive 64-bit number
    // instead.
    f.s.Add(game::kThreeLine, StandIns::Script({StandIns::Returns(static_cast<u64>(static_cast<i64>(k.first))),
                                              StandIns::Returns(static_cast<u64>(static_cast<i64>(k.second)))}));
    f.Interactive(0);
    Put32(kPicture, 6);
    Put32(game::kOptionA, k.row4);
    Put32(game::kOptionB, k.row5);
    // Each byte is a signed selection scaled by 60 to find the first argument of its check: 2
    // gives base + 120, and 0xFF counts as -1 and gives base - 60.
    Put8(0x0041454A, 2);
    Put8(0x0041E9CA, 0xFF);
    Put32(game::kMachineTime, 0xABCD);
    Put16(game::kRecord0Half22, 0x1111);
    f.Frame(0, 0x2000);
    EXPECT_EQ(Get32(game::kDecided), k.accepted ? 1u : 0u);
    EXPECT_EQ(Get32(game::kMachineTime), k.time);
    EXPECT_EQ(Get16(game::kRecord0Half22), k.picture);
    const auto& checks = f.s.Calls(game::kThreeLine);
    ASSERT_EQ(checks.size(), k.first == -1 ? 1u : 2u) << "a failing first check makes no second";
    EXPECT_EQ(checks[0].Arg(0), 0x00412110u + 120);
    EXPECT_EQ(checks[0].Arg(1), 0x0041434Cu);
    EXPECT_EQ(checks[0].Arg(2), 9u);
    EXPECT_EQ(checks[0].fpr[0], Bits(100.0f));
    EXPECT_EQ(checks[0].fpr[1], Bits(540.0f));
    if (checks.size() == 2) {
      EXPECT_EQ(checks[1].Arg(0), 0x0041C590u - 60);
      EXPECT_EQ(checks[1].Arg(1), 0x0041E9CCu);
      EXPECT_EQ(checks[1].Arg(2), 14u) << "the key-7 record's index plus 5";
    }
    if (k.accepted && k.row4 == 1) {
      EXPECT_EQ(Get16(game::kSavedPicture), 5u) << "13 mod 8 replaces the saved picture index";
    }
  }
}

TEST(EntryScreen2Update, OptionRowsStepWithTheHeldGuard) {
  struct Case {
    u32 row;
    i32 value;  // before
    u16 pulses1, held1, pulses2, held2;
    i32 after;
    size_t sounds;
  };
  // Bit 0x20 steps up and 0x80 down, wrapping at 8 values on row 3 and 3 on rows 4 and 5. A step
  // needs a pulse and also a port holding exactly 0x20 or 0x80, so held 0x21 blocks it. The two
  // may come from different ports, and right wins over left.
  for (const Case& k : {Case{3, 7, 0x20, 0x20, 0, 0, 0, 1}, Case{3, 0, 0x80, 0x80, 0, 0, 7, 1},
                        Case{3, 4, 0, 0x20, 0, 0, 4, 0}, Case{3, 4, 0x20, 0x21, 0, 0, 4, 0},
                        Case{3, 4, 0, 0x20, 0x80, 0, 3, 1}, Case{3, 4, 0, 0, 0x20, 0x20, 5, 1},
                        Case{4, 2, 0x20, 0x20, 0, 0, 0, 1}, Case{4, 0, 0x80, 0x80, 0, 0, 2, 1},
                        Case{5, 2, 0, 0, 0x20, 0x20, 0, 1}, Case{5, 0, 0, 0, 0x80, 0x80, 2, 1},
                        Case{5, 1, 0x20, 0x20, 0x80, 0, 2, 1}}) {
    SCOPED_TRACE("row " + std::to_string(k.row) + " value " + std::to_string(k.value) + " pulses " +
                 std::to_string(k.pulses1) + "/" + std::to_string(k.pulses2));
    UpdateFixture f;
    f.Interactive(k.row);
    const u32 word = k.row == 3 ? kPicture : k.row == 4 ? game::kOptionA : game::kOptionB;
    if (k.row == 3) Put32(game::kOptionA, 0);
    Put32(word, static_cast<u32>(k.value));
    const CallList calls = f.Frame(k.pulses1, 0, k.held1, k.pulses2, 0, k.held2);
    EXPECT_EQ(static_cast<i32>(Get32(word)), k.after);
    EXPECT_EQ(f.s.Calls(game::kSound).size(), k.sounds);
    // On row 3 the guard alone triggers the look-up and upload, even with no pulse. The case
    // holding 0x20 at value 4 uploads picture 4 again, without a sound or a selector step.
    const bool guard = k.held1 == 0x20 || k.held1 == 0x80 || k.held2 == 0x20 || k.held2 == 0x80;
    if (k.row == 3) {
      EXPECT_EQ(f.s.Calls(game::kUpload).size(), guard ? 1u : 0u);
      if (guard) {
        EXPECT_EQ(f.Last(game::kPackEntry).Arg(0), kPack);
        EXPECT_EQ(f.Last(game::kPackEntry).Arg(1), static_cast<u32>(k.after));
        EXPECT_EQ(Get32(kBlock + 3796), kPack + 0x300);
        for (int a = 0; a < 5; ++a) EXPECT_EQ(f.Last(game::kUpload).Arg(a), a == 0 ? kPack + 0x300 : a == 2 ? 1u : 0u);
        EXPECT_EQ(f.s.Calls(game::kIndicatorKeep).size(), 2u);
      }
      // The selector is told the direction and not the new value. Going from 7 to 0 matches (7 +
      // 1) % 8 and expects 1; going from 0 to 7 does not match and expects -1.
      if (k.sounds != 0) {
        EXPECT_EQ(static_cast<u32>(f.Last(game::kSelectorStep).Arg(0)),
                  k.after == (k.value + 1) % 8 ? 1u : 0xFFFFFFFFu);
      }
    }
    if (k.row == 4) {
      CallList tail;  // the widget calls (the tail creates bar 411 after them)
      for (const auto& call : calls) {
        if (call.first == game::kImageClose || call.first == game::kImageFadeIn || call.first == game::kIndicatorOff ||
            call.first == game::kIndicatorOn) {
          tail.push_back(call);
        }
      }
      // A non-zero row-4 option closes the images and switches the indicators off, and returning
      // to 0 brings them back. Stepping right from 2 wraps to 0, so that case expects the fade-in
      // pair.
      const u32 fade = k.after != 0 ? game::kImageClose : game::kImageFadeIn,
                ind = k.after != 0 ? game::kIndicatorOff : game::kIndicatorOn;
      EXPECT_EQ(tail, (CallList{{fade, 80}, {fade, 81}, {ind, 415}, {ind, 416}}));
    }
  }
}

TEST(EntryScreen2Update, Row3IsLockedWhileTheRow4OptionIsSetAndOptionRowsWaitForTheDialog) {
  // Each pair has one reason for the lock: the row-4 option set with no dialog, or a dialog open
  // with the option at 0. Right is pulsed and held in both, so the usual guard is met and cannot
  // be what stops the step.
  for (auto [row4, dialog] : {std::pair<u32, u8>{1, 0}, std::pair<u32, u8>{0, 1}}) {
    UpdateFixture f;
    f.Interactive(3);
    Put32(game::kOptionA, row4);
    Put8(game::kDialog, dialog);
    Put32(kPicture, 2);
    const CallList calls = f.Frame(0x20, 0, 0x20);
    EXPECT_EQ(Get32(kPicture), 2u);
    EXPECT_EQ(calls, (CallList{{game::kIndicatorClose, 415}, {game::kIndicatorClose, 416}}))
        << "only the left/right handler";
  }
}

TEST(EntryScreen2Update, RowBarsFollowTheCursor) {
  UpdateFixture f;
  f.Interactive(3);
  // The first look-up, for bar 411, finds nothing; the second, for 412, reports the bar as
  // registered. That way one test covers creation both with and without the preceding destroy
  // call.
  f.s.Add(game::kFindBar, StandIns::Script({StandIns::Returns(static_cast<u64>(-1)), StandIns::Returns(1)}));
  Put32(kBlock + 3800, 0x77777777);  // the word before the flags plays no part
  // Row 3 -> 4: bar 411 created.
  EXPECT_EQ(f.Frame(0x40), (CallList{{game::kSound, 1001}, {game::kFindBar, 411}, {game::kBar, S(0xB00)}}));
  // The three words from +0xB14 are compared with themselves, so this check says nothing about
  // their contents; they are there to keep the twelve words in one comparison.
  EXPECT_EQ(GetWords(kBlock + 0xB00, 12),
            (std::vector<u32>{Bits(224.0f), Bits(192.0f), Bits(312.0f), Bits(224.0f), Bits(84.0f), Get32(S(0xB14)),
                              Get32(S(0xB18)), Get32(S(0xB1C)), 3, 0xFFFFFFFF, 0xFFFFFFFF, 411}));
  EXPECT_EQ(Get8(S(0xB30)), 1u);
  EXPECT_EQ(Get8(S(0xB31)), 0u);
  // Staying on row 4: nothing.
  EXPECT_EQ(f.Frame(), CallList{});
  // Row 4 -> 5: bar 411 asked to close, then bar 412 (found registered: destroyed first).
  EXPECT_EQ(f.Frame(0x40), (CallList{{game::kSound, 1001},
                                     {game::kCloseBar, 411},
                                     {game::kFindBar, 412},
                                     {game::kDestroyBar, 412},
                                     {game::kBar, S(0xB40)}}));
  EXPECT_EQ(Get32(S(0xB44)), Bits(228.0f));
  EXPECT_EQ(Get32(S(0xB4C)), Bits(260.0f));
  EXPECT_EQ(Get8(S(0xB70)), 2u);
  EXPECT_EQ(Get32(S(0xB6C)), 412u);
  // Read little-endian, the low half covers row 4's bytes at +3804 and +3805 and the high half row
  // 5's at +3806 and +3807. A flag equal to its copy means no edge, which is why staying on a row
  // makes no bar calls.
  EXPECT_EQ(Get32(kBlock + 3804), 0x01010000u) << "row-5 flag and its copy 1, row-4 flag and its copy 0";
}

TEST(EntryScreen2Update, CountdownAndHandOverPerRow) {
  struct Case {
    u32 row;
    bool queued;
  };
  for (const Case& k : {Case{1, true}, Case{2, true}, Case{0, false}, Case{6, false}}) {
    SCOPED_TRACE("row " + std::to_string(k.row));
    UpdateFixture f;
    f.Interactive(k.row);
    Put32(game::kScreenState, 0);
    Put32(game::kDecided, 1);
    // Selections 3 and 0xFF set the part list addresses checked below, again in steps of 60: base
    // + 180 for row 1, and base - 60 for row 2 because the byte is signed. The 0x55 in kPadMode
    // makes a missing write show up.
    Put8(game::kSlotByte, 3);
    Put8(game::kAssemblySelection, 0xFF);
    Put32(game::kPadMode, 0x55);
    // Nineteen frames do nothing but count. The twentieth does the whole hand-over, including the
    // byte at +3808, which is the exit flag the release routine waits for.
    for (u32 frame = 1; frame < 20; ++frame) {
      EXPECT_EQ(f.Frame(), CallList{}) << frame;
      EXPECT_EQ(Get32(kLeave), frame);
    }
    EXPECT_EQ(Get8(kBlock + 3808), 0u);
    const CallList calls = f.Frame();
    EXPECT_EQ(Get32(kLeave), 20u);
    EXPECT_EQ(Get8(kBlock + 3808), 1u);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kEntryChoice), k.row);
    EXPECT_EQ(Get32(game::kTaskRoutines + 20), k.queued ? 0x00208D90u : 0u);
    EXPECT_EQ(Get32(game::kTaskArguments + 20), 0u);
    ASSERT_EQ(calls.size(), k.row == 0 ? 2u : 1u);
    // The free task's number selects where the next routine is queued: 5 gives the words at 4 * 5
    // = +20. Row 0 also frees the pack here, because this test starts after the confirm with the
    // pack word still set.
    EXPECT_EQ(calls[0].first, game::kFreeTask);
    if (k.row == 0) {
      EXPECT_EQ(calls[1], (std::pair<u32, u32>{game::kHeapFree, kPack}));
      EXPECT_EQ(Get32(game::kPack440BA0), 0u);
    } else {
      EXPECT_EQ(Get32(game::kPack440BA0), kPack);
    }
    if (k.row == 1) {
      EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
      EXPECT_EQ(Get8(game::kPadMode), 0u);
      EXPECT_EQ(Get32(game::kMachineScreenPlayer), 0u);
      EXPECT_EQ(GetWords(game::kFirstFlags, 4), (std::vector<u32>{0x004135F0, 0x004139F0, 0x00413DF0, 0x00409F10}));
      EXPECT_EQ(Get32(game::kPartListWord), 0x00411F10u + 180);
      EXPECT_EQ(Get32(0x00440BFC), 0x003B8C80u);
    }
    if (k.row == 2) {
      EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
      EXPECT_EQ(Get32(game::kSignal), 0u) << "not written by row 2";
      EXPECT_EQ(Get8(game::kPadMode), 2u);
      EXPECT_EQ(Get32(game::kMachineScreenPlayer), 1u);
      EXPECT_EQ(GetWords(game::kFirstFlags, 4), (std::vector<u32>{0x0041DA70, 0x0041DE70, 0x0041E270, 0x00414390}));
      EXPECT_EQ(Get32(game::kPartListWord), 0x0041C390u - 60);
      EXPECT_EQ(Get32(0x00440BFC), 0x003B8F10u);
    }
    if (!k.queued) {
      EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
    }
  }
}

TEST(EntryScreen2Update, ADecidedWordOtherThanOneNeverCountsAndTheFrameCounterStops) {
  UpdateFixture f;
  f.Interactive(0);
  Put32(game::kScreenState, 0);
  // The countdown tests for exactly 1, so 2 leaves it at 0. The counter is placed one below its
  // limit: the first frame brings it to 100000 and the second must leave it there.
  Put32(game::kDecided, 2);
  Put32(kFrames, 99999);
  f.Frame();
  EXPECT_EQ(Get32(kLeave), 0u);
  EXPECT_EQ(Get32(kFrames), 100000u);
  f.Frame();
  EXPECT_EQ(Get32(kFrames), 100000u);
}

TEST(EntryScreen2Update, FrameSavesAndTheGamesRegistersAtTheCalls) {
  UpdateFixture f;
  Put32(kFrames, 8);
  Context ctx = NewGuestContext();
  const u64 s0 = ctx.gpr[lifted::kS0];
  SetArgs(ctx, {3});
  CallGuest(ctx, game::kSecondEntryScreenUpdate);
  const RecordedCall& window = f.s.Calls(game::kWindow)[0];
  EXPECT_EQ(window.Sp(), kTestSp - 112);
  EXPECT_EQ(window.gpr[lifted::kS0], 1u) << "group 1";
  EXPECT_EQ(window.gpr[lifted::kS1], 3u);
  EXPECT_EQ(window.gpr[lifted::kS2], 0x00420000u);
  EXPECT_EQ(window.gpr[lifted::kS3], 0x00400000u);
  EXPECT_EQ(window.gpr[lifted::kS4], 0x00400000u);
  EXPECT_EQ(Get64(kTestSp - 112), s0);
  EXPECT_EQ(Get64(kTestSp - 112 + 80), u64{kReturnSentinel});
}

TEST(EntryScreen2Update, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  // An opening frame that runs group 3's list with input already on and right held on row 3;
  // a confirm of row 0 with its checks; the hand-over frame of row 2.
  struct Sweep {
    const char* name;
    u32 frames, row, decided, leave;
    u16 pulses1, edges1, held1;
  };
  for (const Sweep& w : {Sweep{"opening and row 3", 14, 3, 0, 0, 0x20, 0, 0x20},
                         Sweep{"row 0 confirmed", 100, 0, 0, 0, 0, 0x2000, 0},
                         Sweep{"hand-over of row 2", 100, 2, 1, 19, 0, 0, 0}}) {
    SCOPED_TRACE(w.name);
    UpdateFixture f;
    const auto units = BudgetSweep(
        [&](Context& ctx) {
          Put32(kFrames, w.frames);
          Put32(game::kScreenState, w.decided != 0 ? 0 : 2);
          Put32(game::kCursorCopy, w.row);
          Put32(game::kDecided, w.decided);
          Put32(kLeave, w.leave);
          Put32(kPicture, 4);
          Put32(game::kOptionA, 0);
          Put32(game::kPack440BA0, kPack);
          Put32(kBlock + 3804, 0);
          Put8(kBlock + 3808, 0);
          Put16(game::kMenuPadWord, w.pulses1);
          Put16(game::kMenuPadWord + 2, w.edges1);
          Put16(game::kMenuPadWord + 4, w.held1);
          const size_t mark = f.s.Order().size();
          SetArgs(ctx, {3});
          CallGuest(ctx, game::kSecondEntryScreenUpdate);
          std::string out;
          for (const auto& [a, a0] : f.Since(mark)) out += std::to_string(a) + ":" + std::to_string(a0) + " ";
          for (u32 word : {kFrames, game::kCursorCopy, kPicture, game::kDecided, kLeave, game::kScreenState,
                           kBlock + 3804, kBlock + 3808}) {
            out += std::to_string(Get32(word)) + " ";
          }
          return out;
        },
        game::kSecondEntryScreenUpdate, game::kEntryScreen2Release);
    // This stops the test if the sweep visited hardly any units, which would make the comparison
    // empty, and it also guarantees that front() and back() have an element to return.
    ASSERT_GT(units.size(), 100u);
    EXPECT_EQ(units.front(), game::kSecondEntryScreenUpdate);
    EXPECT_EQ(units.back(), 0x00207ADCu) << "the return's delay slot last";
  }
}

}  // namespace
}  // namespace zo2zori::testing
