// The entry screen's per-frame update at its interface, frame by frame, with recording stand-ins
// for every widget constructor and widget call (their record addresses and ids checked), the
// sound, the assembly check, the random number and the shutdown calls, and the real menu task
// slot search: the 35-frame build-up over a fixture step table of the step starts (one slot per
// frame at 5, 8, ..., 32, the bar and the opening of input at 35), the table words that lead to
// no step, into a step, into the second half and out of the routine; the six rows' cursor moves
// and confirms with their leave actions; the row values of rows 2 to 4 with the held and pulse
// tests; the option bars on the row flags' edges; the 20-frame countdown to the hand-over that
// queues the machine screen's set-up (row 1) or ends the menu mode (row 5); the frame counter's
// stop; and the budget sweep of a build-up frame and of a confirm frame.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kP = 0x01C10000, kPack = 0x01C20000;

// The step starts the table names, by slot (a fixture: which slot runs which step is game data).
const std::vector<u32> kSteps = {0x00202020, game::kAfterSteps,    0x00202050, 0x00202070, 0x00202084,
                                 0x00202144, game::kAfterSteps,    0x00202194, 0x002021C0, 0x002021EC};

using Log = std::vector<std::pair<u32, u32>>;  // {routine, a0}

std::string Show(const Log& log) {
  std::ostringstream out;
  for (const auto& [f, a] : log) out << std::hex << f << "(" << a << ") ";
  return out.str();
}

struct UpdateFixture {
  UpdateFixture() {
    // The loops of a test make several fixtures in one runtime: each starts from the same state.
    Poison(kP, 0xE00, 0);
    Poison(game::kMenuPadWord, 16, 0);
    for (u32 a : {game::kScreenState, game::kDecided, game::kCursorCopy, game::kOptionA, game::kOptionB,
                  game::kMenuWordE4, game::kSignal, game::kExitWord, game::kExitKind, game::kSavedPicture, game::kKeptB,
                  game::kTaskRoutines, 0x00424524u, 0x00424528u}) {
      Put32(a, 0);
    }
    Put8(game::kDialog, 0);
    Put32(0x00441584, kP);
    for (u32 s = 0; s < 10; ++s) Put32(game::kStepTable + 4 * s, kSteps[s]);
    Put32(game::kPack440BA0, kPack);
    for (u32 a :
         {game::kWindow,        game::kBorderedWindow, game::kAltWindow,    game::kBox,         game::kSelector,
          game::kImage,         game::kText,           game::kValueBox,     game::kIndicator,   game::kBar,
          game::kImageClose,    game::kImageFadeIn,    game::kIndicatorOff, game::kIndicatorOn, game::kIndicatorClose,
          game::kIndicatorKeep, game::kCloseWindows,   game::kSound,        game::kHeapFree,    game::kSelectorStep,
          game::kUpload,        game::kDestroyBar,     game::kCloseBar,     game::kMusicStep,   game::kHoldOff,
          game::kShutDown}) {
      s.Add(a);
    }
    s.Add(game::kFindMessage, StandIns::Returns(9));
    s.Add(game::kFinishCheck, StandIns::Returns(1));
    s.Add(game::kRandom, StandIns::Returns(1000));
    s.Add(game::kPackEntry, [](Context& c) { c.gpr[lifted::kV0] = kPack + 0x100 * (c.gpr[lifted::kA1] & 0xFF); });
    s.Add(game::kFindBar, StandIns::Returns(kNoneWord));
  }
  static constexpr u64 kNoneWord = ~0ull;

  // One frame: the update called once; the stand-in calls it made, with a0.
  Log Frame() {
    const size_t from = s.Order().size();
    Call(game::kEntryScreenUpdate, {0});
    return Since(from);
  }
  Log Since(size_t from) {
    std::map<u32, size_t> seen;
    for (size_t i = 0; i < from; ++i) ++seen[s.Order()[i]];
    Log log;
    for (size_t i = from; i < s.Order().size(); ++i) {
      const u32 f = s.Order()[i];
      const u32 a0 = static_cast<u32>(s.Calls(f)[seen[f]++].Arg(0));
      // The routines without arguments are shown with 0.
      const bool none = f == game::kRandom || f == game::kMusicStep || f == game::kHoldOff || f == game::kShutDown;
      log.emplace_back(f, none ? 0 : a0);
    }
    return log;
  }
  // Input open at the given counter past the build-up, the cursor on row.
  void Open(u32 row) {
    Put32(kP + 0xDE4, 40);
    Put32(game::kScreenState, 2);
    Put32(game::kCursorCopy, row);
  }
  void Pad(u64 word) { Put64(game::kMenuPadWord, word); }

  Rows rows{{game::kEntryScreenUpdate, game::kFreeTask}};
  StandIns s;
};

// What the build-up table makes at counter 3s + 5 with +0xdec = 0 and 0x3f894f = 0.
Log SlotCalls(u32 s) {
  Log l = {{game::kWindow, kP + 0x50 * s}};
  const u32 step = kSteps[s];
  auto add = [&l](u32 f, u32 a) { l.emplace_back(f, a); };
  if (step == 0x00202020) add(game::kAltWindow, kP + 0x640);
  if (step == 0x00202050) {
    add(game::kBorderedWindow, kP + 0x410);
    add(game::kAltWindow, kP + 0x690);
  }
  if (step == 0x00202070) add(game::kSelector, kP + 0xB00);
  if (step == 0x00202084) {
    for (u32 o : {0x460u, 0x4B0u, 0x500u}) add(game::kWindow, kP + o);
    for (u32 o : {0x800u, 0x830u, 0x860u}) add(game::kBox, kP + o);
    add(game::kImage, kP + 0xC60);
    add(game::kImage, kP + 0xCC0);
    add(game::kIndicator, kP + 0xD20);
    add(game::kIndicator, kP + 0xD80);
    add(game::kIndicatorClose, 415);
    add(game::kIndicatorClose, 416);
  }
  if (step == 0x00202144) {
    for (u32 o : {0x550u, 0x5A0u, 0x5F0u}) add(game::kWindow, kP + o);
    for (u32 o : {0x890u, 0x8C0u, 0x8F0u}) add(game::kBox, kP + o);
  }
  if (step == 0x00202194) {
    add(game::kWindow, kP + 0x320);
    add(game::kBox, kP + 0x920);
    add(game::kBox, kP + 0x950);
  }
  if (step == 0x002021C0) {
    add(game::kWindow, kP + 0x370);
    add(game::kText, kP + 0xB80);
    add(game::kText, kP + 0xBC0);
  }
  if (step == 0x002021EC) {
    add(game::kWindow, kP + 0x3C0);
    add(game::kBox, kP + 0x980);
    add(game::kBox, kP + 0x9B0);
    add(game::kValueBox, kP + 0xC00);
    add(game::kValueBox, kP + 0xC30);
  }
  if (s >= 1 && s <= 6) add(game::kBox, kP + 0x6B0 + 0x30 * s);
  return l;
}

TEST(EntryScreenUpdate, BuildsOneSlotPerFrameAndOpensInputAt35) {
  UpdateFixture f;
  for (u32 frame = 0; frame < 40; ++frame) {
    ASSERT_EQ(Get32(kP + 0xDE4), frame);
    const Log log = f.Frame();
    Log want;
    if (frame >= 5 && frame <= 32 && (frame - 5) % 3 == 0) want = SlotCalls((frame - 5) / 3);
    if (frame == 35) want = {{game::kBar, kP + 0xA40}};
    EXPECT_EQ(Show(log), Show(want)) << "counter " << frame;
    EXPECT_EQ(Get32(game::kScreenState), frame >= 35 ? 2u : 0u) << frame;
  }
  EXPECT_EQ(Get32(game::kMenuWordE4), 21u) << "the corner step's request pair";
  EXPECT_EQ(Get32(game::kSignal), 1u);
  // Call sites: the slot's window first, then its step's calls, the box after them.
  EXPECT_EQ(f.s.Calls(game::kWindow)[0].Ra(), game::kEntryScreenUpdate + 16);
  EXPECT_EQ(f.s.Calls(game::kAltWindow)[0].Ra(), game::kEntryScreenUpdate + 24);
  EXPECT_EQ(f.s.Calls(game::kBar)[0].Ra(), game::kEntryScreenUpdate + 8 * 40 + 8);
  EXPECT_EQ(f.s.Calls(game::kBar)[0].Sp(), kTestSp - 128);
}

TEST(EntryScreenUpdate, LaterEntryAndKeptOptionChangeTheSteps) {
  UpdateFixture f;
  Put32(kP + 0xDEC, 1);
  Put32(kP + 0xDE4, 5);
  EXPECT_EQ(Show(f.Frame()), Show({{game::kWindow, kP}})) << "no corner window on a later entry";
  EXPECT_EQ(Get32(game::kMenuWordE4), 21u);
  EXPECT_EQ(Get32(game::kSignal), 1u);

  Put8(game::kKeptA, 0xFE);
  Put32(kP + 0xDE4, 17);
  Log want = SlotCalls(4);
  const Log fades = {
      {game::kImageClose, 80}, {game::kImageClose, 81}, {game::kIndicatorOff, 415}, {game::kIndicatorOff, 416}};
  want.insert(want.begin() + 11, fades.begin(), fades.end());
  EXPECT_EQ(Show(f.Frame()), Show(want));
}

TEST(EntryScreenUpdate, TableWordsOutsideTheStepStarts) {
  Log row_a = SlotCalls(4);
  row_a.erase(row_a.begin());
  row_a.pop_back();
  const std::vector<std::pair<u32, Log>> cases = {
      {game::kAfterSteps, {}},
      {0x00202300, {}},
      {0x00202058, {{game::kBorderedWindow, kP + 0x410}, {game::kAltWindow, kP + 0x690}}},
      {0x00202084, row_a},
  };
  for (const auto& [word, steps] : cases) {
    UpdateFixture f;
    Put32(game::kStepTable + 4 * 2, word);
    Put32(kP + 0xDE4, 11);
    Log want = {{game::kWindow, kP + 0xA0}};
    want.insert(want.end(), steps.begin(), steps.end());
    want.emplace_back(game::kBox, kP + 0x6B0 + 0x60);
    EXPECT_EQ(Show(f.Frame()), Show(want)) << std::hex << word;
  }
}

TEST(EntryScreenUpdate, TableWordIntoTheSecondHalfOrOutOfTheRoutine) {
  {
    UpdateFixture f;
    Put32(game::kStepTable, 0x00202600);
    Put32(kP + 0xDE4, 5);
    Put32(game::kCursorCopy, 3);
    f.Frame();
    // The row handling and the common part ran (the row-3 bar opened), the counter went on.
    EXPECT_EQ(Get8(kP + 0xDF8), 1u);
    ASSERT_EQ(f.s.Calls(game::kBar).size(), 1u);
    EXPECT_EQ(f.s.Calls(game::kBar)[0].Arg(0), kP + 0xA80);
    EXPECT_EQ(Get32(kP + 0xDE4), 6u);
  }
  {
    UpdateFixture f;
    constexpr u32 kElsewhere = 0x00300000;
    f.s.Add(kElsewhere);
    Put32(game::kStepTable + 4, kElsewhere);
    Put32(kP + 0xDE4, 8);
    const Log log = f.Frame();
    ASSERT_TRUE(CallsAre(f.s, {game::kWindow, kElsewhere}));
    EXPECT_EQ(log[0].second, kP + 0x50);
    EXPECT_EQ(f.s.Calls(kElsewhere)[0].Sp(), kTestSp) << "the frame given back first";
    EXPECT_EQ(f.s.Calls(kElsewhere)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(Get32(kP + 0xDE4), 8u);
  }
}

TEST(EntryScreenUpdate, CursorMovesAndRefusedConfirms) {
  struct Case {
    u32 row;
    u64 pad;
    u8 dialog;
    u32 after;
    Log calls;
  };
  constexpr u64 kConfirm = 0x20000000;
  const Log up = {{game::kSound, 0x3E9}}, locks = {{game::kIndicatorClose, 415}, {game::kIndicatorClose, 416}};
  for (const Case& k : {
           // clang-format off
           Case{0, 0x10, 0, 5, up}, Case{5, 0x40, 0, 0, up}, Case{2, 0x10, 0, 1, up}, Case{4, 0x40, 0, 5, up},
           // Onto row 3 (or staying on it in the screen's first frame): its option bar opens.
           Case{2, kConfirm | 0x40, 0, 3, {{game::kSound, 0x3E9}, {game::kFindBar, 0x19B}, {game::kBar, kP + 0xA80}}},
           Case{3, kConfirm, 0, 3, {{game::kFindBar, 0x19B}, {game::kBar, kP + 0xA80}}}, Case{1, 0x10, 1, 1, {}},
           Case{1, kConfirm, 1, 1, {}}, Case{1, 0x50, 1, 1, {}},
           Case{1, 0x20 | 0x10, 0, 0,
                {{game::kIndicatorClose, 415}, {game::kIndicatorClose, 416}, {game::kSound, 0x3E9}}},
           Case{0, 0x80, 1, 0, locks},
           // clang-format on
       }) {
    UpdateFixture f;
    f.Open(k.row);
    f.Pad(k.pad);
    Put8(game::kDialog, k.dialog);
    EXPECT_EQ(Show(f.Frame()), Show(k.calls)) << k.row << " " << std::hex << k.pad;
    EXPECT_EQ(Get32(game::kCursorCopy), k.after) << k.row << " " << std::hex << k.pad;
    EXPECT_EQ(Get32(game::kScreenState), 2u);
    EXPECT_EQ(Get32(game::kDecided), 0u);
  }
}

TEST(EntryScreenUpdate, ConfirmOnRowOneLeavesAndHandsOverTwentyFramesLater) {
  UpdateFixture f;
  f.Open(1);
  Put32(kP + 0xDF0, 0x00070009);
  Put32(game::kOptionA, 0x102);
  Put32(game::kOptionB, 0x201);
  f.Pad(0x20000000 | 0x40);
  // Two task slots taken: the real search answers 2.
  Put32(game::kTaskRoutines, 0x00100000);
  Put32(0x00424524, 0x00100000);
  EXPECT_EQ(Show(f.Frame()), Show({{game::kSound, 0x3EA}, {game::kCloseWindows, 15}, {game::kCloseWindows, 66}}));
  EXPECT_EQ(f.s.Calls(game::kCloseWindows)[0].Arg(1), 34u);
  EXPECT_EQ(f.s.Calls(game::kCloseWindows)[1].Arg(1), 66u);
  EXPECT_EQ(Get32(game::kCursorCopy), 1u) << "the confirm is taken, down is not";
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get32(game::kDecided), 1u);
  EXPECT_EQ(Get16(game::kSavedPicture), 9u);
  EXPECT_EQ(Get8(game::kKeptB), 1u);
  EXPECT_EQ(Get8(game::kKeptA), 2u);
  EXPECT_EQ(Get32(kP + 0xDE8), 1u);
  f.Pad(0);
  for (u32 n = 2; n < 20; ++n) {
    EXPECT_TRUE(f.Frame().empty()) << n;
    EXPECT_EQ(Get32(kP + 0xDE8), n);
  }
  EXPECT_EQ(Get32(0x00424528), 0u);
  Put8(game::kRestartRequest, 0x33);
  Put32(0x0041E818, 0x44);
  f.Frame();
  EXPECT_EQ(Get32(kP + 0xDE8), 20u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kEntryChoice), 1u);
  EXPECT_EQ(Get8(kP + 0xDFC), 1u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  EXPECT_EQ(Get32(0x00424528), 0x00202B98u);
  EXPECT_EQ(Get32(0x0041E818), 0u);
  EXPECT_EQ(Get8(game::kRestartRequest), 0u);
  // Past 20 nothing more happens.
  Put32(game::kDecided, 1);
  Put32(0x00424528, 0);
  f.Frame();
  EXPECT_EQ(Get32(kP + 0xDE8), 21u);
  EXPECT_EQ(Get32(0x00424528), 0u);
}

TEST(EntryScreenUpdate, ConfirmOnRowZeroChecksTheAssemblyAndLeavesTheMenu) {
  struct Case {
    u8 kept_a, kept_b;
    u32 kept_record;  // MachineRecord 0 +0x68 afterwards (0xAAAAAAAA: unchanged)
    u16 selection, plus70;
  };
  for (const Case& k : {Case{0, 0, 7200, 11, 81}, Case{2, 1, 18000, 11, 81}, Case{0, 2, 0, 11, 81},
                        Case{1, 3, 0xAAAAAAAA, 6, 76}, Case{0, 0xFF, 0xAAAAAAAA, 11, 81}}) {
    UpdateFixture f;
    f.Open(0);
    f.Pad(0x20000000);
    Put32(kP + 0xDF0, 11);
    Put32(game::kOptionA, k.kept_a);
    Put32(game::kOptionB, k.kept_b);
    Put8(game::kSlotByte, 0xFF);
    Put32(game::kMachineRecord0 + 0x68, 0xAAAAAAAA);
    const Log log = f.Frame();
    Log want = {{game::kSound, 0x3EA},     {game::kFindMessage, 6},   {game::kFinishCheck, 0x00411F10 - 60},
                {game::kCloseWindows, 15}, {game::kCloseWindows, 66}, {game::kHeapFree, kPack},
                {game::kCloseWindows, 4}};
    if (k.kept_a == 1) want.emplace_back(game::kRandom, 0);
    EXPECT_EQ(Show(log), Show(want)) << int(k.kept_a) << " " << int(k.kept_b);
    const RecordedCall& check = f.s.Calls(game::kFinishCheck)[0];
    EXPECT_EQ(check.Arg(1), 0x0041434Cu);
    EXPECT_EQ(check.Arg(2), 9u);
    EXPECT_EQ(check.Arg(3), 60u);
    EXPECT_EQ(check.fpr[0], Bits(130.0f));
    EXPECT_EQ(check.fpr[1], Bits(510.0f));
    EXPECT_EQ(f.s.Calls(game::kCloseWindows)[2].Arg(1), 4u);
    EXPECT_EQ(Get32(game::kPack440BA0), 0u);
    EXPECT_EQ(Get32(game::kExitWord), 1u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
    EXPECT_EQ(Get32(game::kMachineRecord0 + 0x68), k.kept_record);
    EXPECT_EQ(Get16(game::kSavedPicture), k.selection);
    EXPECT_EQ(Get16(game::kMachineRecord0 + 0x22), k.plus70);
    EXPECT_EQ(Get32(game::kDecided), 1u);
  }
}

TEST(EntryScreenUpdate, RefusedAssemblyCheckKeepsInputOpen) {
  UpdateFixture f;
  f.s.Add(game::kFinishCheck, StandIns::Returns(~0ull));
  f.Open(0);
  f.Pad(0x20000000);
  EXPECT_EQ(Show(f.Frame()), Show({{game::kSound, 0x3EA}, {game::kFindMessage, 6}, {game::kFinishCheck, 0x00411F10}}));
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kCursorCopy), 0u);
  EXPECT_EQ(Get32(game::kPack440BA0), kPack);
}

TEST(EntryScreenUpdate, ConfirmOnRowFiveEndsTheMenuAtTheHandOver) {
  UpdateFixture f;
  f.Open(5);
  f.Pad(0x20000000);
  EXPECT_EQ(
      Show(f.Frame()),
      Show({{game::kSound, 0x3EA}, {game::kCloseWindows, 15}, {game::kCloseWindows, 66}, {game::kCloseWindows, 4}}));
  EXPECT_EQ(Get32(game::kExitWord), 1u);
  EXPECT_EQ(Get32(game::kExitKind), 3u);
  f.Pad(0);
  for (u32 n = 2; n < 20; ++n) f.Frame();
  Put32(game::kExitWord, 0);
  EXPECT_EQ(Show(f.Frame()), Show({{game::kMusicStep, 0}, {game::kHoldOff, 0}, {game::kShutDown, 0}}));
  EXPECT_EQ(Get32(game::kExitWord), 1u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
  EXPECT_EQ(Get32(game::kSignal), 3u);
  EXPECT_EQ(Get32(game::kExitKind), 3u);
  EXPECT_EQ(Get8(kP + 0xDFC), 1u);
  EXPECT_EQ(Get32(game::kTaskRoutines), 0u) << "nothing queued";
}

TEST(EntryScreenUpdate, PictureRowStepsTheSelection) {
  struct Case {
    u16 held1, held2, pulses1, pulses2;
    u32 option_a;
    u8 dialog;
    u32 from, to;
    Log calls;
  };
  const Log upload = {
      {game::kPackEntry, kPack}, {game::kUpload, 0}, {game::kIndicatorKeep, 415}, {game::kIndicatorKeep, 416}};
  auto with = [&upload](Log head) {
    head.insert(head.end(), upload.begin(), upload.end());
    return head;
  };
  for (const Case& k : {
           // clang-format off
           Case{0x20, 0x80, 0x20, 0x80, 0, 0, 5, 6,
                with({{game::kIndicatorClose, 415}, {game::kIndicatorClose, 416}, {game::kSound, 0x3E9},
                      {game::kSelectorStep, 1}})},
           Case{0x20, 0, 0x20, 0, 0, 0, 13, 0,
                with({{game::kIndicatorClose, 415}, {game::kIndicatorClose, 416}, {game::kSound, 0x3E9},
                      {game::kSelectorStep, 1}})},
           Case{0, 0x80, 0, 0x80, 0, 0, 0, 13, with({{game::kSound, 0x3E9}, {game::kSelectorStep, 0xFFFFFFFF}})},
           Case{0x20, 0, 0, 0, 0, 0, 4, 4, upload},
           Case{0, 0, 0, 0, 0, 0, 4, 4, {}},
           Case{0x20 | 0x4000, 0, 0, 0, 0, 0, 4, 4, {}},
           Case{0x20, 0, 0, 0, 1, 0, 4, 4, {}},
           Case{0x20, 0, 0, 0, 0, 1, 4, 4, {}},
           // clang-format on
       }) {
    UpdateFixture f;
    f.Open(2);
    Put32(game::kOptionA, k.option_a);
    Put8(game::kDialog, k.dialog);
    Put32(kP + 0xDF0, k.from);
    Put16(game::kMenuPadWord, k.pulses1);
    Put16(game::kMenuPadWord + 4, k.held1);
    Put16(game::kMenuPadWord + 8, k.pulses2);
    Put16(game::kMenuPadWord + 12, k.held2);
    Log want = k.calls;
    for (auto& [fn, a] : want) {
      if (fn == game::kPackEntry) a = kPack;
      if (fn == game::kUpload) a = kPack + 0x100 * k.to;
    }
    EXPECT_EQ(Show(f.Frame()), Show(want)) << k.from << " " << std::hex << k.held1;
    EXPECT_EQ(Get32(kP + 0xDF0), k.to);
    if (!want.empty() && f.s.Calls(game::kPackEntry).size() == 1) {
      EXPECT_EQ(f.s.Calls(game::kPackEntry)[0].Arg(1), k.to);
      EXPECT_EQ(Get32(kP + 0xDF4), kPack + 0x100 * k.to);
      const RecordedCall& up = f.s.Calls(game::kUpload)[0];
      EXPECT_EQ(up.Arg(1), 0u);
      EXPECT_EQ(up.Arg(2), 1u);
    }
  }
}

TEST(EntryScreenUpdate, OptionRowsStepTheirWords) {
  struct Case {
    u32 row, word;
    u16 held, pulses;
    u32 from, to;
  };
  for (const Case& k : {Case{3, game::kOptionA, 0x20, 0x20, 2, 0}, Case{3, game::kOptionA, 0x80, 0x80, 0, 2},
                        Case{3, game::kOptionA, 0x80, 0x80, 2, 1}, Case{4, game::kOptionB, 0x20, 0x20, 1, 2},
                        Case{4, game::kOptionB, 0x80, 0x80, 0, 2}, Case{4, game::kOptionB, 0x20, 0, 1, 1},
                        Case{4, game::kOptionB, 0x20, 0x20, 5, 0}, Case{3, game::kOptionA, 0x80, 0x80, 5, 4}}) {
    UpdateFixture f;
    f.Open(k.row);
    Put8(kP + 0xDF9, k.row == 3 ? 1 : 0);
    Put8(kP + 0xDFB, k.row == 4 ? 1 : 0);
    Put8(kP + 0xDF8, k.row == 3 ? 1 : 0);
    Put8(kP + 0xDFA, k.row == 4 ? 1 : 0);
    Put32(k.word, k.from);
    Put16(game::kMenuPadWord + 4, k.held);
    Put16(game::kMenuPadWord + 2, 0);
    // The pulses only in the repeat halfword, which the first half's right/left test reads too.
    Put16(game::kMenuPadWord, k.pulses);
    const Log log = f.Frame();
    EXPECT_EQ(Get32(k.word), k.to) << k.row << " " << k.from;
    Log want;
    if (k.pulses != 0) want = {{game::kIndicatorClose, 415}, {game::kIndicatorClose, 416}, {game::kSound, 0x3E9}};
    if (k.row == 3) {
      if (k.to != 0) {
        for (auto c : Log{{game::kImageClose, 0x50},
                          {game::kImageClose, 0x51},
                          {game::kIndicatorOff, 415},
                          {game::kIndicatorOff, 416}}) {
          want.push_back(c);
        }
      } else {
        for (auto c : Log{{game::kImageFadeIn, 0x50},
                          {game::kImageFadeIn, 0x51},
                          {game::kIndicatorOn, 415},
                          {game::kIndicatorOn, 416}}) {
          want.push_back(c);
        }
      }
    }
    EXPECT_EQ(Show(log), Show(want)) << k.row << " " << k.from;
  }
}

TEST(EntryScreenUpdate, OptionBarsFollowTheRowEdges) {
  UpdateFixture f;
  f.Open(2);
  f.Pad(0x40);  // down: row 3
  Poison(kP + 0xA80, 0x80);
  Log log = f.Frame();
  EXPECT_EQ(Show(log), Show({{game::kSound, 0x3E9}, {game::kFindBar, 0x19B}, {game::kBar, kP + 0xA80}}));
  EXPECT_EQ(Get8(kP + 0xDF8), 1u);
  EXPECT_EQ(Get8(kP + 0xDF9), 1u);
  // The row-3 bar's record, and the bytes around it left alone.
  std::vector<u8> want(0x80, 0xCD);
  auto w = [&want](u32 at, u32 v) {
    for (u32 i = 0; i < 4; ++i) want[at + i] = static_cast<u8>(v >> (8 * i));
  };
  w(0x00, Bits(224));
  w(0x04, Bits(192));
  w(0x08, Bits(312));
  w(0x0C, Bits(224));
  w(0x10, Bits(84));
  w(0x20, 3);
  w(0x24, 0xFFFFFFFF);
  w(0x28, 0xFFFFFFFF);
  w(0x2C, 411);
  want[0x30] = 1;
  want[0x31] = 0;
  EXPECT_EQ(GetBytes(kP + 0xA80, 0x80), want);
  // Staying on row 3: nothing; on to row 4 (a bar 0x19c still registered is destroyed first).
  f.Pad(0);
  EXPECT_TRUE(f.Frame().empty());
  f.s.Add(game::kFindBar, StandIns::Returns(1));
  f.Pad(0x40);
  log = f.Frame();
  EXPECT_EQ(Show(log), Show({{game::kSound, 0x3E9},
                             {game::kCloseBar, 0x19B},
                             {game::kFindBar, 0x19C},
                             {game::kDestroyBar, 0x19C},
                             {game::kBar, kP + 0xAC0}}));
  EXPECT_EQ(Get32(kP + 0xAC0 + 4), Bits(228.0f));
  EXPECT_EQ(Get32(kP + 0xAC0 + 0xC), Bits(260.0f));
  EXPECT_EQ(Get32(kP + 0xAC0 + 0x2C), 412u);
  EXPECT_EQ(Get8(kP + 0xAC0 + 0x30), 2u);
  // Leaving row 4 closes its bar.
  log = f.Frame();
  EXPECT_EQ(Show(log), Show({{game::kSound, 0x3E9}, {game::kCloseBar, 0x19C}}));
  EXPECT_EQ(Get32(game::kCursorCopy), 5u);
}

TEST(EntryScreenUpdate, FrameCounterStopsAt100000) {
  struct Case {
    u32 from, to;
  };
  for (const Case& k : {Case{99999, 100000}, Case{100000, 100000}, Case{0x80000000, 0x80000000}, Case{36, 37}}) {
    UpdateFixture f;
    Put32(kP + 0xDE4, k.from);
    f.Frame();
    EXPECT_EQ(Get32(kP + 0xDE4), k.to) << k.from;
  }
}

TEST(EntryScreenUpdate, BudgetSweepOfABuildFrameAndAConfirmFrame) {
  for (u32 counter : {17u, 35u}) {
    const auto units = BudgetSweep(
        [counter](Context& c) {
          UpdateFixture f;
          Poison(kP, 0xE00, 0);
          for (u32 a : {game::kScreenState, game::kDecided, game::kCursorCopy, game::kMenuWordE4, game::kSignal,
                        game::kSavedPicture, game::kKeptB})
            Put32(a, 0);
          Put32(kP + 0xDE4, counter);
          if (counter == 35) {
            Put32(game::kCursorCopy, 1);
            f.Pad(0x20000000);
          }
          CallGuest(c, game::kEntryScreenUpdate);
          std::ostringstream out;
          out << Show(f.Since(0)) << GetBytes(kP + 0xDE0, 0x20).size();
          for (u8 b : GetBytes(kP + 0xDE0, 0x20)) out << ' ' << int(b);
          out << ' ' << Get32(game::kScreenState) << ' ' << Get32(game::kDecided);
          return out.str();
        },
        game::kEntryScreenUpdate, game::kFreeEntry);
    EXPECT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kEntryScreenUpdate);
  }
}

}  // namespace
}  // namespace zo2zori::testing

namespace zo2zori::testing {
namespace {

// The road of a confirm on row 1 through the real menu passes: pass A runs the update, pass B the
// entry screen's free, the task pass the machine screen's set-up that the hand-over queued.
TEST(EntryScreenChain, ConfirmOnRowOneStartsTheMachineScreen) {
  constexpr u32 kMachineBlock = 0x01C30000;
  Rows rows({game::kScreenPassA, game::kScreenPassB, game::kTaskPass, game::kEntryScreenUpdate, game::kFreeEntry,
             game::kMachineSetUp, game::kFreeTask, game::kScreenSlot, game::kFindName, game::kRepeatOn,
             game::kRepeatOff});
  StandIns s;
  for (u32 a : {game::kSound, game::kCloseWindows, game::kHeapFree}) s.Add(a);
  s.Add(game::kAllocate, StandIns::Returns(kMachineBlock));
  Put32(0x00441584, kP);
  Put32(kP + 0xDE0, 0);
  Put32(kP + 0xDE4, 40);
  Put32(game::kMenuScreenPassA, game::kEntryScreenUpdate);
  Put32(game::kMenuScreenPassB, game::kFreeEntry);
  Put32(game::kScreenState, 2);
  Put32(game::kCursorCopy, 1);
  Put16(game::kPadRecord + 0x164, 0xF0);
  for (u32 i = 0; i < 3; ++i) Put32(game::kMenuDataBlock0 + 0x8000 + 60 * i + 4, 1);
  Put32(game::kDataWord, 0x00409F10);
  for (u32 frame = 1; frame <= 20; ++frame) {
    Put64(game::kMenuPadWord, frame == 1 ? 0x20000000 : 0);
    Call(game::kScreenPassA, {});
    Call(game::kScreenPassB, {});
    Call(game::kTaskPass, {});
    if (frame < 20) {
      ASSERT_EQ(Get32(0x00441584), kP) << frame;
      ASSERT_EQ(Get32(game::kStateWord), 0u) << frame;
    }
  }
  EXPECT_EQ(s.Calls(game::kHeapFree).back().Arg(0), kP) << "the entry screen's block freed in pass B";
  EXPECT_EQ(Get32(0x00441584), 0u);
  EXPECT_EQ(Get32(game::kStateWord), kMachineBlock);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), 0x002048E0u) << "the machine screen took the freed slot";
  EXPECT_EQ(Get32(game::kMenuScreenPassB), 0x00205860u);
  EXPECT_EQ(Get32(game::kTaskRoutines), 0u) << "the task slot emptied by the task pass";
  EXPECT_EQ(Get32(game::kCursorCopy), 0u);
  EXPECT_EQ(Get16(game::kPadRecord + 0x164), 0x50u) << "the entry screen's repeat off, the machine screen's on";
}

}  // namespace
}  // namespace zo2zori::testing
