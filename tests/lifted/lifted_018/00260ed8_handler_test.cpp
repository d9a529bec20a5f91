// The button assignment screen's handler. Pad sequences run frame by frame through the real
// group switch and the real default map, the cursor, views, the button map byte for byte, the
// sounds, leaving and the result against an independent Python model of the pad rules
// (00260ed8_handler_model.py); the message window path; leaving with its fade and the 30
// elements; the layout pass (lines leaving and re-entering the visible rows, the settled count
// and the input lock, the selection bytes), the scroll markers and the pulse table; the call
// sites and the loop heads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

// Guest memory that the tests below share. Each case lays the screen into this work block and the
// map, replaces the callees with recorders, calls the handler for a frame or more, then reads back
// the result, the changed fields and the recorded calls. A case that needs lines in their places
// adds LaySettled after LayScreen, because LayScreen poisons the block. The size 0x7000 reaches
// past the two line lists, the second of which ends before +27768.
constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x7000;
// One halfword per button, with the button as index and the function code as value. Button 5's
// code, for example, lies at +512 + 18 + 10.
constexpr u32 kMap = game::kPlayer2 + 512 + 18;
// The groups are packed end to end with 160 bytes to an element: 19888 + 15 * 160 = 22288, and the
// single element of group 2 ends at 24848. Group 3 ends at 27248, where the message window's block
// begins.
constexpr u32 kGroups[] = {19888, 22288, 24688, 24848};
// Written to the first byte of the work block. The handler returns it for as long as the screen
// stays, so a test can tell staying (9) from having left (5).
constexpr u32 kScreen = 9;

// There is no range check: group 2 has only element 0, and Slot(2, 1) would be element 0 of group
// 3.
u32 Slot(u32 g, u32 j) { return kWork + kGroups[g] + 160 * j; }

// The screen as the set-up leaves it (lists A 1-15 and B 1-14), every element's byte +33 set,
// the map 0..13 unless given.
void LayScreen(const std::vector<u16>& codes = {}) {
  // The poison must come first, since it would wipe the fields set below. A field the set-up
  // misses then reads as 0xCD bytes instead of a harmless zero.
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  Put32(game::kRecordWord, game::kPlayer2);
  Poison(game::kPlayer2, 656);
  Put8(kWork + 0, kScreen);
  // The leaving counter. Zero means the screen is in use; a nonzero value sends the handler down
  // its leaving path.
  Put8(kWork + 3, 0);
  // The count of calls. Cancel is refused while it is below 16, so this is the lowest value at
  // which the whole pad counts.
  Put32(kWork + 24, 16);
  Put16(kWork + 19856, 0);
  Put16(kWork + 19858, 1);
  // Eight flag bytes in order: settled, input lock, view, message window, upper marker, lower
  // marker, pulse phase and active marker.
  for (u32 b = 19860; b < 19868; ++b) Put8(kWork + b, 0);
  PutF32(kWork + 19868, 28.0f);
  Put16(kWork + 19872, 0);
  Put16(kWork + 19874, 0);
  PutF32(kWork + 19876, 0.0f);
  // Entry k stands for the line with index k - 1. Entries 0 and 16 are clear in both lists, which
  // gives each an end above and below; list B ends one entry sooner, so its last line is 14.
  for (u32 k = 0; k < 17; ++k) {
    Put8(kWork + 27632 + 4 * k, k >= 1 && k <= 15);
    Put8(kWork + 27700 + 4 * k, k >= 1 && k <= 14);
  }
  for (u32 g = 0; g < 4; ++g) {
    for (u32 j = 0; j < (g == 2 ? 1u : 15u); ++j) PutRecord(Slot(g, j), {U8(32, 1), U8(33, 1), U8(34, 0)});
  }
  // These codes differ from the game's defaults, so a reset to the defaults shows up in the map.
  // Each code occurs once, which lets the screen be left.
  for (u32 k = 0; k < 14; ++k) Put16(kMap + 2 * k, codes.empty() ? static_cast<u16>(k) : codes[k]);
  Put64(game::kMenuPadWord, 0);
}

void StandInCallees(StandIns& s) {
  s.Strict({game::kButtonScreenHandler, game::kElementGroupSwitch, game::kDefaultMap});
  for (u32 a :
       {game::kSound, game::kMoveToward, game::kAnimate, game::kElementInit, game::kPanelRun, game::kCloseWindows})
    s.Add(a);
}

// One handler call with the pad word and the input lock open (the layout pass over the
// stand-in animator locks it again).
i32 RunFrame(u64 pad) {
  Put64(game::kMenuPadWord, pad);
  Put8(kWork + 19861, 0);
  return Call(game::kButtonScreenHandler, {}, Returns::kWord).Word();
}

struct Sequence {
  const char* name;
  std::vector<u16> codes;  // empty: 0..13
  // Calls goes to the counter at +24 and lock to the byte at +19861. "40000000:f:0" is thus cancel
  // with 15 calls counted and the lock open.
  std::vector<std::string> frames;  // "pad:calls:lock" in hex
};

// Spells the map for the model's command line. Its reading of an empty vector must match
// LayScreen's, or the model and the guest would start from different maps.
std::string CodesText(const std::vector<u16>& codes) {
  std::string out;
  for (u32 k = 0; k < 14; ++k) {
    char t[8];
    std::snprintf(t, sizeof t, "%s%x", k ? "," : "", codes.empty() ? k : codes[k]);
    out += t;
  }
  return out;
}

TEST(ButtonScreenHandler, PadSequencesAgainstTheModel) {
  Rows rows({game::kButtonScreenHandler, game::kElementGroupSwitch, game::kDefaultMap});
  const std::vector<u16> shared = {0, 1, 2, 3, 4, 7, 6, 7, 8, 9, 10, 11, 12, 13};
  // Far from the defaults, but each code still occurs once, so this map may be left as it is.
  const std::vector<u16> scrambled = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  // clang-format off
  const std::vector<Sequence> sequences = {
      {"up at the top, down to the bottom and past it",
       {},
       {"10:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0",
        "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "50:10:0", "10:10:0"}},
      {"give line 3's function (code 2) to the button of line 6",
       {},
       {"40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "20000000:10:0", "40:10:0", "40:10:0",
        "20000000:10:0"}},
      {"the second view stops at line 14", {}, {"20000000:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0",
        "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0",
        "40:10:0", "40:10:0", "20000000:10:0"}},
      {"cancel the second view keeps the map", {}, {"40:10:0", "20000000:10:0", "40:10:0", "40000000:10:0"}},
      {"confirm and cancel in one frame", {}, {"40:10:0", "60000000:10:0"}},
      {"the input lock holds all but cancel",
       {},
       {"40:10:1", "20000000:10:1", "20000000:10:0", "40:10:1", "40000000:10:1", "40:10:0"}},
      {"no cancel in the first 16 calls", {}, {"40000000:0:0", "40000000:f:0", "20000000:f:0", "40000000:f:0"}},
      {"shared functions refuse the leave, defaults then leave", shared,
       {"40000000:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0",
        "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "40:10:0", "20000000:10:0", "40000000:10:0", "0:10:0",
        "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0", "0:10:0",
        "0:10:0", "0:10:0", "0:10:0", "0:10:0", "70000050:10:0"}},
      {"a scrambled map is kept and edited", scrambled,
       {"40:10:0", "40:10:0", "20000000:10:0", "40:10:0", "20000000:10:0", "40000000:10:0"}},
  };
  // clang-format on
  for (const Sequence& q : sequences) {
    SCOPED_TRACE(q.name);
    // One command carries the start map and all frames of a sequence, so the model too carries its
    // state from frame to frame.
    std::string command = CodesText(q.codes);
    for (const std::string& f : q.frames) command += " " + f;
    const std::vector<std::vector<u32>> model =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_018/00260ed8_handler_model.py",
                  std::vector<std::string>{command});
    // Each frame yields 26 values: 7 for the result and state, 14 codes, the number of sounds and
    // 4 sound numbers. The check must stop the test here, since the slices taken below would
    // otherwise run past the row.
    ASSERT_EQ(model[0].size(), 26 * q.frames.size());
    // Laid once per sequence. After this only the call count, the lock and the pad are set anew
    // for each frame; cursor, view, map and leaving counter carry over.
    LayScreen(q.codes);
    StandIns s;
    StandInCallees(s);
    for (size_t f = 0; f < q.frames.size(); ++f) {
      SCOPED_TRACE(f);
      unsigned pad = 0, calls = 0, lock = 0;
      std::sscanf(q.frames[f].c_str(), "%x:%x:%x", &pad, &calls, &lock);
      Put32(kWork + 24, calls);
      Put8(kWork + 19861, static_cast<u8>(lock));
      Put64(game::kMenuPadWord, pad);
      // The recorder keeps the sounds of the whole sequence, so the count before the call marks
      // where this frame's sounds begin.
      const size_t sounds_before = s.Calls(game::kSound).size();
      const i32 v0 = Call(game::kButtonScreenHandler, {}, Returns::kWord).Word();
      std::vector<u32> got = {static_cast<u32>(v0), Get8(kWork + 3), Get16(kWork + 19858), Get16(kWork + 19856),
                              Get8(kWork + 19862), Get16(kWork + 19872), Get16(kWork + 19874)};
      for (u32 k = 0; k < 14; ++k) got.push_back(Get16(kMap + 2 * k));
      const auto& sounds = s.Calls(game::kSound);
      got.push_back(static_cast<u32>(sounds.size() - sounds_before));
      // Missing sounds are filled up with 0 to keep the row at 26 values. A fifth sound would show
      // only in the count pushed above.
      for (size_t n = 0; n < 4; ++n) {
        const size_t at = sounds_before + n;
        got.push_back(at < sounds.size() ? static_cast<u32>(sounds[at].Arg(0)) : 0);
        if (at < sounds.size()) {
          EXPECT_EQ(sounds[at].Arg(1), 127u);
        }
      }
      // Frame 2, for example, is compared with values 52 to 77 of the row.
      const std::vector<u32> want(model[0].begin() + 26 * f, model[0].begin() + 26 * (f + 1));
      // Fatal because the next frame starts from this one's state, so one difference would repeat
      // through the rest of the sequence.
      ASSERT_EQ(got, want);
    }
    // The map's neighbours are left alone.
    EXPECT_EQ(Get16(kMap - 2), 0xCDCD);
    // kMap + 28 is the halfword after button 13's, still holding the poison from LayScreen.
    EXPECT_EQ(Get16(kMap + 28), 0xCDCD);
  }
}

TEST(ButtonScreenHandler, ConfirmAndCancelCallTheSwitchesAndSoundsFromTheirSites) {
  Rows rows({game::kButtonScreenHandler, game::kElementGroupSwitch, game::kDefaultMap});
  LayScreen();
  StandIns s;
  StandInCallees(s);
  // Replaces the real switch left in place by StandInCallees, so that its arguments and call sites
  // are recorded. The groups' state bytes are then not changed by it.
  s.Add(game::kElementGroupSwitch);
  Put16(kWork + 19858, 6);
  Put16(kWork + 19856, 5);
  RunFrame(0x20000000);  // to the second view
  RunFrame(0x40);        // line 2
  RunFrame(0x40);        // line 3
  RunFrame(0x20000000);  // button 5 gets function 2: the halfword at +512 + 28
  EXPECT_EQ(Get16(game::kPlayer2 + 512 + 28), 2);
  // The assignment left code 2 on buttons 2 and 5. Giving button 5 code 9 and button 9 code 5
  // makes each code occur once again; with a shared code the last cancel would be refused.
  Put16(kMap + 2 * 5, 9);
  Put16(kMap + 2 * 9, 5);  // no duplicate
  RunFrame(0x20000000);
  RunFrame(0x40000000);  // back from the second view
  RunFrame(0x40000000);  // leave
  const auto& sw = s.Calls(game::kElementGroupSwitch);
  ASSERT_EQ(sw.size(), 20u);
  // One row per action, one column per group, where 1 opens and 2 closes. Entering the second view
  // closes groups 0 and 1 and opens 2 and 3; assigning or cancelling there does the reverse;
  // leaving closes all four.
  const u64 modes[5][4] = {{2, 2, 1, 1}, {1, 1, 2, 2}, {2, 2, 1, 1}, {1, 1, 2, 2}, {2, 2, 2, 2}};
  const u32 sites[5] = {104, 64, 104, 144, 176};
  for (u32 k = 0; k < 20; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(sw[k].Arg(0), k % 4);
    EXPECT_EQ(sw[k].Arg(1), modes[k / 4][k % 4]);
    EXPECT_EQ(sw[k].Arg(2), 0u);
    // Call 5 is group 1 of the second action: 64 + 8 * 1 + 8 puts its return address at +80.
    EXPECT_EQ(sw[k].Ra(), game::kButtonScreenHandler + sites[k / 4] + 8 * (k % 4) + 8);
  }
  const auto& close = s.Calls(game::kCloseWindows);
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0].Arg(0), 10u);
  EXPECT_EQ(close[0].Arg(1), 11u);
  EXPECT_EQ(close[0].Ra(), game::kButtonScreenHandler + 216);
  EXPECT_EQ(Get8(kWork + 3), 1);
  EXPECT_EQ(Get8(kWork + 19864), 0);
  EXPECT_EQ(Get8(kWork + 19865), 0);
  std::vector<u32> sound_sites;
  for (const RecordedCall& c : s.Calls(game::kSound)) sound_sites.push_back(c.Ra() - game::kButtonScreenHandler);
  // Offset 64 belongs to confirm, 56 to a cursor step and 144 to cancel, in the order of the seven
  // frames above.
  EXPECT_EQ(sound_sites, (std::vector<u32>{64, 56, 56, 64, 64, 144, 144}));
  // The defaults from line 15.
  LayScreen(std::vector<u16>(14, 3));
  Put16(kWork + 19858, 15);
  Put16(kWork + 19856, 11);
  RunFrame(0x20000000);
  // Each word packs two buttons with the lower one in the low half. 0x90008 gives button 4 code 8
  // and button 5 code 9, so the defaults are not simply 0 to 13.
  EXPECT_EQ(GetWords(kMap, 7), (std::vector<u32>{0x10000, 0x30002, 0x90008, 0xB000A, 0x50004, 0x70006, 0xD000C}));
  EXPECT_EQ(Get8(kWork + 19862), 0);
}

TEST(ButtonScreenHandler, TheMessageWindowRunsUntilItHasFinished) {
  Rows rows({game::kButtonScreenHandler, game::kElementGroupSwitch});
  struct Case {
    u8 state, finished;
    bool closes;
  };
  // The window closes only when its state is 2 and its finished byte is set; each of the other two
  // cases lacks one of these.
  for (const Case& k : {Case{2, 1, true}, Case{2, 0, false}, Case{1, 1, false}}) {
    LayScreen();
    Put8(kWork + 19863, 1);
    Put8(kWork + 27248 + 64, k.state);
    Put8(kWork + 27248 + 65, k.finished);
    StandIns s;
    StandInCallees(s);
    // Confirm, cancel, up and down are all held, so a handler that read the pad here would move,
    // change view or leave.
    EXPECT_EQ(RunFrame(0x70000050), static_cast<i32>(kScreen));
    EXPECT_TRUE(s.Calls(game::kSound).empty());  // the pad is not read
    ASSERT_EQ(s.Calls(game::kPanelRun).size(), 1u);
    EXPECT_EQ(s.Calls(game::kPanelRun)[0].Arg(0), kWork + 27248);
    EXPECT_EQ(s.Calls(game::kPanelRun)[0].Ra(), game::kButtonScreenHandler + 40);
    EXPECT_EQ(Get8(kWork + 19863), k.closes ? 0 : 1);
    EXPECT_EQ(Get16(kWork + 19858), 1);
    // The layout pass runs only while the window stays.
    EXPECT_EQ(s.Calls(game::kAnimate).size(), k.closes ? 0u : 15u + 15 + 1 + 15);
    ASSERT_EQ(s.Calls(game::kMoveToward).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].Arg(0), kWork + 19876);
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[0], Bits(128.0f));
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[1], Bits(8.0f));
    EXPECT_EQ(s.Calls(game::kMoveToward)[0].Ra(), game::kButtonScreenHandler + 32);
  }
}

TEST(ButtonScreenHandler, LeavingWaitsForTheCounterAndTheClosedElements) {
  Rows rows({game::kButtonScreenHandler});
  struct Case {
    u8 counter;
    u32 open;  // elements of groups 0 and 1 not closed and finished
    i32 v0;
    u8 after;
  };
  // The counter is stepped before it is tested: 14 becomes 15 and stays, 15 becomes 16 and may
  // return 5. At 255 it holds, since wrapping to 0 would read as a screen still in use.
  const Case cases[] = {{1, 0, kScreen, 2},  {14, 0, kScreen, 15}, {15, 0, 5, 16},
                        {15, 1, kScreen, 16}, {255, 0, 5, 255},    {254, 2, kScreen, 255}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    LayScreen();
    Put8(kWork + 3, k.counter);
    for (u32 g = 0; g < 2; ++g) {
      for (u32 j = 0; j < 15; ++j) Put8(Slot(g, j) + 32, 2);
    }
    // The unfinished elements are taken from the end of group 1, so a check that stops before the
    // last element would be caught.
    for (u32 n = 0; n < k.open; ++n) Put8(Slot(1, 14 - n) + 33, 0);
    StandIns s;
    StandInCallees(s);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kButtonScreenHandler, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get8(kWork + 3), k.after);
    const auto& animated = s.Calls(game::kAnimate);
    ASSERT_EQ(animated.size(), 30u);
    for (u32 n = 0; n < 30; ++n) {
      EXPECT_EQ(animated[n].Arg(0), Slot(n / 15, n % 15));
      EXPECT_EQ(animated[n].Ra(), game::kButtonScreenHandler + 16);
    }
    // The two groups are walked by separate loops, group 0 first, with 15 passes each.
    std::vector<u32> want(15, 0x00261B58);
    want.insert(want.end(), 15, 0x00261B68);
    EXPECT_EQ(heads.Heads(), want);
    // The frame that leaves returns before the fade step; a frame that waits still moves the value
    // towards 0.
    if (k.v0 == 5) {
      EXPECT_TRUE(s.Calls(game::kMoveToward).empty());
    } else {
      ASSERT_EQ(s.Calls(game::kMoveToward).size(), 1u);
      EXPECT_EQ(s.Calls(game::kMoveToward)[0].fpr[0], Bits(0.0f));
      EXPECT_EQ(s.Calls(game::kMoveToward)[0].Ra(), game::kButtonScreenHandler + 24);
    }
  }
}

// Lines laid out settled in place for cursor line `line` on row `row`: every line of the
// laid-out groups at its y, shown and finished.
void LaySettled(u32 g, u32 line, u32 row, u32 count) {
  for (u32 j = 0; j < count; ++j) {
    const float y = 56.0f - 28.0f * static_cast<float>(static_cast<i32>(line) - static_cast<i32>(row + 1)) +
                    28.0f * static_cast<float>(j);
    // +4 is the drawn y and +20 the layout y. An element counts as in place when the two agree, so
    // both get the same value.
    PutRecord(Slot(g, j), {F32(4, y), F32(16, 16.0f + static_cast<float>(g)), F32(20, y), U8(32, 1), U8(33, 1)});
  }
}

TEST(ButtonScreenHandler, TheLayoutPassSettlesLocksAndShowsTheMarkers) {
  Rows rows({game::kButtonScreenHandler});
  struct Case {
    const char* name;
    u32 line, row;
    int moving;  // a line of group 1 whose drawn y is off its layout y (-1: none)
    u8 settled, upper, lower;
  };
  // clang-format off
  const Case cases[] = {
      {"top, settled", 1, 0, -1, 1, 0, 1},   {"top, one line moving", 1, 0, 5, 0, 0, 0},
      {"middle", 8, 5, -1, 1, 1, 1},         {"bottom", 15, 11, -1, 1, 1, 0},
      {"bottom, the last line moving", 15, 11, 14, 0, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayScreen();
    Put16(kWork + 19858, static_cast<u16>(k.line));
    Put16(kWork + 19856, static_cast<u16>(k.row));
    LaySettled(0, k.line, k.row, 15);
    LaySettled(1, k.line, k.row, 15);
    // No laid-out line has y = 1, so this single element keeps the whole screen from settling,
    // which also locks the input and hides both markers.
    if (k.moving >= 0) PutF32(Slot(1, static_cast<u32>(k.moving)) + 4, 1.0f);
    Put8(kWork + 19866, 3);  // no pulse step
    StandIns s;
    StandInCallees(s);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kButtonScreenHandler, Returns::kWord).Word(), static_cast<i32>(kScreen));
    EXPECT_EQ(Get8(kWork + 19860), k.settled);
    EXPECT_EQ(Get8(kWork + 19861), 1 - k.settled);
    EXPECT_EQ(Get8(kWork + 19864), k.upper);
    EXPECT_EQ(Get8(kWork + 19865), k.lower);
    // Lines outside the visible rows close; visible ones stay shown at their y.
    const i32 first = static_cast<i32>(k.line) - static_cast<i32>(k.row) - 1;
    for (u32 g = 0; g < 2; ++g) {
      for (u32 j = 0; j < 15; ++j) {
        const bool visible = static_cast<i32>(j) >= first && static_cast<i32>(j) < first + 12;
        EXPECT_EQ(Get8(Slot(g, j) + 32), visible ? 1 : 2) << g << " " << j;
        EXPECT_EQ(Get8(Slot(0, j) + 34), j + 1 == k.line ? 1 : 0) << j;
      }
    }
    EXPECT_TRUE(s.Calls(game::kElementInit).empty());
    // 46 animator calls: 30 laid out, 16 not.
    EXPECT_EQ(s.Calls(game::kAnimate).size(), 46u);
    const std::pair<u32, size_t> counts[] = {{0x00261FE4, 1},  {0x00262020, 15}, {0x0026208C, 1}, {0x002620B0, 4},
                                             {0x002621A4, 2},  {0x002621D8, 30}, {0x002621FC, 30}, {0x0026233C, 2},
                                             {0x00262340, 2},  {0x00262318, 16}, {0x00262328, 16}};
    size_t total = 0;
    for (const auto& [head, n] : counts) {
      EXPECT_EQ(heads.Count(head), n) << std::hex << head;
      total += n;
    }
    // Comparing the sum with the number of recorded heads makes any loop head not in the table
    // fail the test.
    EXPECT_EQ(heads.Heads().size(), total);
  }
}

TEST(ButtonScreenHandler, LinesComingBackIntoViewAreSetUpAgain) {
  Rows rows({game::kButtonScreenHandler});
  LayScreen();
  Put16(kWork + 19858, 15);
  Put16(kWork + 19856, 11);  // lines 3-14 visible, line 14 at 364
  LaySettled(0, 15, 11, 15);
  LaySettled(1, 15, 11, 15);
  // These three elements are closed although their lines are visible, which is what makes the
  // handler set them up again. Slot(1, 4) stays shown and only gets its layout y back.
  Put8(Slot(0, 14) + 32, 2);
  Put8(Slot(1, 14) + 32, 2);
  Put8(Slot(1, 3) + 32, 2);
  PutF32(Slot(1, 4) + 20, 0.0f);  // off its place: moved back
  StandIns s;
  StandInCallees(s);
  RunFrame(0);
  const auto& init = s.Calls(game::kElementInit);
  ASSERT_EQ(init.size(), 3u);
  const u32 elements[] = {Slot(0, 14), Slot(1, 3), Slot(1, 14)};
  const float widths[] = {180.0f, 180.0f, 0.0f}, ys[] = {364.0f, 56.0f, 364.0f}, xs[] = {16.0f, 17.0f, 17.0f};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(init[n].Arg(0), elements[n]);
    const u64 colours[] = {5, 125, 150, 255, 134, 45, 0};
    for (int a = 0; a < 7; ++a) EXPECT_EQ(init[n].Arg(a + 1), colours[a]) << a;
    EXPECT_EQ(init[n].fpr[0], Bits(xs[n]));
    EXPECT_EQ(init[n].fpr[1], Bits(ys[n]));
    EXPECT_EQ(init[n].fpr[2], Bits(widths[n]));
    EXPECT_EQ(init[n].fpr[3], Bits(24.0f));
    EXPECT_EQ(init[n].fpr[4], Bits(4.0f));
    EXPECT_EQ(init[n].Ra(), game::kButtonScreenHandler + 232);
  }
  // Index 4 is one row below the first visible index 3: 56 + 28 = 84.
  EXPECT_EQ(GetF32(Slot(1, 4) + 20), 84.0f);
  EXPECT_EQ(Get8(kWork + 19860), 0);  // three re-set and one moved: not settled
  // The laid-out animator's and the idle animator's sites.
  EXPECT_EQ(s.Calls(game::kAnimate).front().Ra(), game::kButtonScreenHandler + 240);
  EXPECT_EQ(s.Calls(game::kAnimate).back().Ra(), game::kButtonScreenHandler + 224);
}

TEST(ButtonScreenHandler, TheSecondViewLaysOutGroupThree) {
  Rows rows({game::kButtonScreenHandler});
  LayScreen();
  // Neither 0 nor 1: any nonzero value has to select the second view.
  Put8(kWork + 19862, 4);
  Put16(kWork + 19858, 14);
  Put16(kWork + 19856, 11);
  LaySettled(3, 14, 11, 15);
  StandIns s;
  StandInCallees(s);
  RunFrame(0);
  EXPECT_EQ(Get8(kWork + 19860), 1);
  EXPECT_EQ(Get8(kWork + 19864), 1);
  EXPECT_EQ(Get8(kWork + 19865), 0);  // entry 15 of list B is clear
  for (u32 j = 0; j < 15; ++j) {
    // First is 14 - 11 - 1 = 2, so indices 2 to 13 are shown. Index 14 keeps its state 1 because
    // the pass ends with the list and does not reach it to close it.
    EXPECT_EQ(Get8(Slot(3, j) + 32), j >= 2 && j <= 13 ? 1 : (j == 14 ? 1 : 2)) << j;  // line 14 is not in list B
    EXPECT_EQ(Get8(Slot(3, j) + 34), j == 13 ? 1 : (j == 14 ? 0 : 0)) << j;
  }
  EXPECT_EQ(Get8(Slot(0, 0) + 32), 1);  // group 0 only animated
}

TEST(ButtonScreenHandler, TheMarkerPulse) {
  Rows rows({game::kButtonScreenHandler});
  struct Case {
    u8 phase;
    float alpha;
    u8 active;
    u8 phase_after;
    float alpha_after;
    u8 active_after;
  };
  // clang-format off
  const Case cases[] = {
      {0, 50.0f, 1, 2, 128.0f, 1}, {1, 28.0f, 2, 1, 38.0f, 2},   {1, 118.0f, 2, 2, 128.0f, 2},
      {1, 117.5f, 2, 1, 127.5f, 2}, {2, 100.0f, 1, 2, 80.0f, 1}, {2, 48.0f, 1, 1, 28.0f, 0},
      {2, 48.5f, 1, 2, 28.5f, 1},  {3, 50.0f, 1, 3, 50.0f, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int{k.phase} << " " << k.alpha);
    LayScreen();
    // A settled line in the middle shows both markers, and the pulse is stepped only while a
    // marker is shown.
    Put16(kWork + 19858, 8);
    Put16(kWork + 19856, 5);
    LaySettled(0, 8, 5, 15);
    LaySettled(1, 8, 5, 15);
    // The rise and fall per frame are guest data, set here so that the expected alphas are exact
    // in floating point.
    PutF32(0x00440350, 10.0f);
    PutF32(0x00440354, 20.0f);
    Put8(kWork + 19866, k.phase);
    PutF32(kWork + 19868, k.alpha);
    Put8(kWork + 19867, k.active);
    StandIns s;
    StandInCallees(s);
    RunFrame(0);
    EXPECT_EQ(Get8(kWork + 19866), k.phase_after);
    EXPECT_EQ(GetF32(kWork + 19868), k.alpha_after);
    EXPECT_EQ(Get8(kWork + 19867), k.active_after);
  }
  // No marker shown: no pulse.
  LayScreen();
  Put8(kWork + 19866, 0);
  PutF32(kWork + 19868, 50.0f);
  StandIns s;
  StandInCallees(s);
  RunFrame(0);  // nothing settled
  EXPECT_EQ(Get8(kWork + 19866), 0);
  EXPECT_EQ(GetF32(kWork + 19868), 50.0f);
}

}  // namespace
}  // namespace zo2zori::testing
