// The machine screen's per-frame update at its interface, frame by frame, with recording stand-ins
// for every routine it calls: the picture-file gate, the first load and the reload with a part
// loader that advances the load step, the opening schedule, the confirm handlers reached through
// a fixture confirm table of their entry addresses, the menu navigation over MenuPadWord
// sequences (cursor, L1 and R1 between the three assemblies), the cancel and the 20-frame delay
// with the follow-up screen, the state handlers reached through a fixture state table with the
// hand-overs they queue in MenuTaskSlot and MenuSpecialSlot, table words that lead outside the
// routine, the frame counter's stop, nested sub-screens whose runners call the update again, and
// the budget sweep.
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
#include "tests/support/guest_program.h"
#include "zo2zori/dispatch.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// AddStandIns registers each of these plainly first and then gives seven of them an answer, so a
// routine the update calls has to be in this list before its calls can appear in a frame's log.
const std::vector<u32> kCallees = {game::kPictureStep,   game::kPartDataStep, game::kPanelPictures, game::kMachineModel,
                                   game::kVariant,       game::kPackEntry,    game::kWindow,        game::kBox,
                                   game::kFramedWindow,  game::kBar,          game::kShow,          game::kSound,
                                   game::kOpenDialog,    game::kFindMessage,  game::kAssemblyCheck, game::kFinishCheck,
                                   game::kCentreText,    game::kTwoChoice,    game::kFreeTask,      game::kFreeSpecial,
                                   game::kPassObject,    game::kVsync,        game::kHideFramed,    game::kShowFramed,
                                   game::kHideStarts,    game::kShowStarts,   game::kSubmenu1Setup, game::kSubmenu1Run,
                                   game::kSubmenu2Setup, game::kSubmenu2Run,  game::kRecordSubmenu, game::kRunner};

// Fixture addresses.
constexpr u32 kS = 0x01C10000, kD = 0x01C20000, kTable0 = 0x01C40000, kPackAddress = 0x01C50000;
// The update counts kOpenStep up once per frame and kCloseStep from the frame a choice is taken.
// kLoaded, kClosing and kCloseRequest are single bytes, so they are written with Put8; a 32-bit
// write to kLoaded would also change hold_mode at 0x781 and kClosing at 0x783.
constexpr u32 kOpenStep = kS + 0x73C, kCloseStep = kS + 0x740, kLoaded = kS + 0x780, kClosing = kS + 0x783;
constexpr u32 kCloseRequest = kS + 0x784;
// A byte holding the number of the selected assembly, 0 to 2. It picks both the part list and the
// panel picture block that the loading steps hand to their callees.
constexpr u32 kIndex = kD + 0xA43A;
// Part lists lie 60 bytes apart, so Assembly(2) is kD + 0x8078. The tests fill and compare the
// first 14 words (56 bytes) of each list.
u32 Assembly(u32 n) { return kD + 0x8000 + 60 * n; }

// Pad bits.
constexpr u64 kUp = 0x10, kDown = 0x40, kL1 = 0x04000000, kR1 = 0x08000000, kConfirm = 0x20000000;
// The bits are tested in a 64-bit pad word, which is why the tests store them with Put64. Several
// may be set together, and the navigation cases use that to pin down which one wins.
constexpr u64 kCancel = 0x40000000;

using Log = std::vector<std::pair<u32, u32>>;  // {routine, a0}

// The routines called without arguments are shown with 0.
bool NoArguments(u32 f) {
  // At these calls a0 holds whatever the update last left in it. Logging that leftover would make
  // the expected logs depend on register use instead of on behaviour.
  for (u32 a : {game::kPictureStep, game::kMachineModel, game::kFreeTask, game::kFreeSpecial, game::kSubmenu1Setup,
                game::kSubmenu1Run, game::kSubmenu2Setup, game::kSubmenu2Run, game::kHideFramed, game::kShowFramed,
                game::kHideStarts, game::kShowStarts}) {
    if (a == f) return true;
  }
  return false;
}

// Comparing logs as text makes a failure show the routine addresses and arguments directly, in
// hex. An empty log gives an empty string, hence the comparisons with "" for a frame that calls
// nothing.
std::string Show(const Log& log) {
  std::ostringstream out;
  for (const auto& [f, a] : log) out << std::hex << f << "(" << a << ") ";
  return out.str();
}

// The screen as a frame after its opening finds it: record, machine data, item table, menu
// globals and slots cleared, the picture file in, the first load done.
void LayScreen() {
  // The third argument is the fill value, so Poison with 0 clears a range. 0x790 bytes reach past
  // kCloseRequest at 0x784, the highest record offset used here.
  Poison(kS, 0x790, 0);
  Poison(kD, 0xA500, 0);
  Poison(kTable0, 0x400, 0);
  Poison(game::kMenuPadWord, 16, 0);
  Poison(game::kInitFlag, 0x2C0, 0);
  Poison(game::kTaskRoutines, 0x40, 0);
  Poison(game::kTaskArguments, 0x40, 0);
  Poison(game::kSpecialRoutines, 0x20, 0);
  Poison(game::kSpecialArguments, 0x50, 0);
  for (u32 a : {game::kScreenState, game::kAnswerRoutine, game::kPreviousAssembly, game::kLoadCategory,
                game::kLoadCategory + 4, game::kLoadCategory + 8})
    Put32(a, 0);
  Put8(game::kDialog, 0);
  Put8(game::kReloadRequest, 0);
  // The update finds its record and its data through these pointer words, so they have to point at
  // the fixture blocks before any frame runs.
  Put32(game::kRecordWord440B14, kS);
  Put32(game::kDataWord, kD);
  Put32(game::kPartListWord, Assembly(0));
  Put32(game::kFirstFlags, kTable0);
  Put32(game::kMenuPackWord, kPackAddress);
  // With the file marked as loaded and the mode flag set, a frame passes the picture gate and
  // skips the first load. Tests of those two steps put one of these back to 0.
  Put8(kLoaded, 1);
  Put8(game::kModeFlag, 1);
  // 60 is past the last opening step the tests exercise, 45, so an ordinary frame creates no
  // windows and its log holds just the calls under test.
  Put32(kOpenStep, 60);
  // Each part word names its origin: 203 is slot 3 of assembly 2. After a copy or a swap the value
  // alone tells which list it came from.
  for (u32 n = 0; n < 3; ++n) {
    for (u32 k = 0; k < 14; ++k) Put32(Assembly(n) + 4 * k, 100 * n + k);
  }
}

// Every callee stood in for; the slot finders answer 5 and 2, the message lookup 3, both
// assembly checks pass.
void AddStandIns(StandIns& s) {
  // The plain recorders go in first, because the later Add for the same address is the one that
  // decides the answer. Tests rely on the same rule when they replace a recorder halfway through.
  for (u32 a : kCallees) s.Add(a);
  // The answers fix where a hand-over lands: task slot 5 is the word at kTaskRoutines + 20, and
  // special slot 2 is the word at kSpecialRoutines + 8 with its argument pair at kSpecialArguments
  // + 16.
  s.Add(game::kFreeTask, StandIns::Returns(5));
  s.Add(game::kFreeSpecial, StandIns::Returns(2));
  s.Add(game::kFindMessage, StandIns::Returns(3));
  s.Add(game::kAssemblyCheck, StandIns::Returns(1));
  s.Add(game::kFinishCheck, StandIns::Returns(1));
  // 41 and the pack entry address below are recognisable results: the reload test looks for them
  // in the data block to prove that the update stored what the callees returned.
  s.Add(game::kVariant, StandIns::Returns(41));
  s.Add(game::kPackEntry, StandIns::Returns(0x01C5A000));
}

// Lays the screen and installs the recorders for one test. The members are built before the
// constructor body runs, so s exists when AddStandIns fills it. Tests change single fields
// afterwards, then run frames.
struct UpdateFixture {
  UpdateFixture() {
    LayScreen();
    AddStandIns(s);
  }

  // Runs one update and returns only the calls made during it, in order, although the recorder
  // keeps the calls of all earlier frames too.
  Log Frame() {
    const size_t from = s.Order().size();
    Call(game::kMachineScreen0Update, {0});
    // Calls are stored per routine, so the earlier ones must be counted first. If kSound was
    // called twice before this frame, seen starts at 2 and the next kSound in the order is read
    // from Calls(kSound)[2].
    std::map<u32, size_t> seen;
    for (size_t i = 0; i < from; ++i) ++seen[s.Order()[i]];
    Log log;
    for (size_t i = from; i < s.Order().size(); ++i) {
      const u32 f = s.Order()[i];
      log.emplace_back(f, NoArguments(f) ? 0 : static_cast<u32>(s.Calls(f)[seen[f]++].Arg(0)));
      // The conditional above advances the count only when it reads an argument, so routines
      // without arguments are counted here.
      if (NoArguments(f)) ++seen[f];
    }
    return log;
  }
  // Input open: screen_state 2, the cursor on row.
  void Open(u32 row) {
    // Screen state 2 is the value under which the update takes pad input; with 0 it ignores the
    // pad. LayScreen leaves 0, so a test that presses buttons has to call this first.
    Put32(game::kScreenState, 2);
    Put32(game::kMenuCursorWord, row);
  }
  // Every confirm-table slot leads to target.
  void Confirms(u32 target) {
    // The table has ten words, one for each cursor row from 0 to 9. Filling them all lets a test
    // reach a handler from whichever row it opens on.
    for (u32 k = 0; k < 10; ++k) Put32(game::kConfirmTable + 4 * k, target);
  }

  Rows rows{{game::kMachineScreen0Update}};
  StandIns s;
};

// The ra each stand-in saw at its k-th call.
u32 RaOf(const StandIns& s, u32 f, size_t k = 0) { return s.Calls(f).at(k).Ra(); }

// ---- the picture-file gate and the loading steps ----

TEST(MachineScreenUpdate, PictureGateRunsNothingElseUntilTheFileIsIn) {
  // The fixture gives the frame plenty to do, an opening step of 7 and a cancel press with input
  // on, so anything that ran past the gate would alter the snapshot or the log.
  UpdateFixture f;
  Put8(kLoaded, 0);
  Put32(kOpenStep, 7);
  f.Open(4);
  Put64(game::kMenuPadWord, kCancel);
  // Covers the whole record, the menu globals and screen_state. An empty description afterwards
  // means that none of those bytes changed while the file was still missing.
  const MemorySnapshot all({{kS, 0x790}, {game::kInitFlag, 0x2C0}, {game::kScreenState, 4}});
  EXPECT_EQ(Show(f.Frame()), Show({{game::kPictureStep, 0}}));
  EXPECT_EQ(RaOf(f.s, game::kPictureStep), 0x001DC0E4u);
  EXPECT_EQ(all.Describe(), "");

  // The first frame that finds load_step set takes the file as loaded and runs the whole frame.
  Put32(game::kLoadCategory, 1);
  // The cancel is released so that the second frame is a plain one. It marks the file as loaded,
  // puts the load step back to 0 and counts open_step from 7 to 8.
  Put64(game::kMenuPadWord, 0);
  f.Frame();
  EXPECT_EQ(Get8(kLoaded), 1);
  EXPECT_EQ(Get32(game::kLoadCategory), 0u);
  EXPECT_EQ(Get32(kOpenStep), 8u);
}

TEST(MachineScreenUpdate, FirstLoadFinishesInTheFrameThePartLoaderReaches14) {
  UpdateFixture f;
  // A clear mode flag makes the frame take the first-load path, which calls the part loader with
  // the list of the selected assembly.
  Put8(game::kModeFlag, 0);
  Put8(kIndex, 2);
  Put32(game::kLoadCategory, 13);
  // The recorder plays the loader's part by advancing the load step from 13 to 14. The update
  // reads the word again after the call, so the finishing work happens in this same frame and not
  // in the next.
  f.s.Add(game::kPartDataStep, [](Context&) { Put32(game::kLoadCategory, 14); });
  const Log log = f.Frame();
  // Picture blocks are 0x300 bytes apart from kD + 0x8DE0, so assembly 2 gives an offset of 0x600.
  EXPECT_EQ(Show(log), Show({{game::kPartDataStep, Assembly(2)},
                             {game::kPanelPictures, kD + 0x8DE0 + 0x600},
                             {game::kMachineModel, 0}}));
  EXPECT_EQ(RaOf(f.s, game::kPartDataStep), 0x001DC14Cu);
  EXPECT_EQ(RaOf(f.s, game::kPanelPictures), 0x001DC184u);
  EXPECT_EQ(RaOf(f.s, game::kMachineModel), 0x001DC18Cu);
  // The first load ends at step 17, whereas a reload leaves the step at 14. The mode flag is set
  // and input is opened in the same frame.
  EXPECT_EQ(Get32(game::kLoadCategory), 17u);
  EXPECT_EQ(Get8(game::kModeFlag), 1);
  EXPECT_EQ(Get32(game::kScreenState), 2u);

  // Below 14 after the loader: nothing more; a closing screen loads nothing.
  Put8(game::kModeFlag, 0);
  // From 3 the loader reaches just 4, so the frame stops after that one call and input stays off.
  Put32(game::kLoadCategory, 3);
  f.s.Add(game::kPartDataStep, [](Context&) { Put32(game::kLoadCategory, 4); });
  Put32(game::kScreenState, 0);
  EXPECT_EQ(Show(f.Frame()), Show({{game::kPartDataStep, Assembly(2)}}));
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  // The mode flag is still 0, so without the closing byte this frame would call the part loader
  // again.
  Put8(kClosing, 1);
  EXPECT_EQ(Show(f.Frame()), "");
}

TEST(MachineScreenUpdate, ReloadTakesOverTheTargetPartsSlotBySlot) {
  UpdateFixture f;
  Put8(game::kReloadRequest, 1);
  Put8(kIndex, 1);
  Put32(game::kPartListWord, Assembly(1));
  // The target list holds 500 to 513, values that differ from those in the three assemblies, so
  // each slot shows whether it has been taken over yet.
  for (u32 k = 0; k < 14; ++k) Put32(kS + 0x748 + 4 * k, 500 + k);
  Put32(game::kLoadCategory, 4);
  f.s.Add(game::kPartDataStep, [](Context&) { Put32(game::kLoadCategory, 5); });
  // During a reload the loader is given the target list in the record, not the list of the
  // selected assembly.
  EXPECT_EQ(Show(f.Frame()), Show({{game::kPartDataStep, kS + 0x748}}));
  // After the loader moves the step to 5, slots 0 to 4 hold the target parts and the rest are
  // unchanged: slot 4 reads 504, slot 5 still 105.
  for (u32 k = 0; k < 14; ++k) EXPECT_EQ(Get32(Assembly(1) + 4 * k), k < 5 ? 500 + k : 100 + k) << k;

  // The last step: input back on, the whole list, the variant and the pack entry, the palettes.
  f.s.Add(game::kPartDataStep, [](Context&) { Put32(game::kLoadCategory, 14); });
  const Log log = f.Frame();
  // The variant is worked out from the assembly's own list, so the target parts must all have been
  // copied there before that call. The picture offset is 0x300 for assembly 1.
  EXPECT_EQ(Show(log), Show({{game::kPartDataStep, kS + 0x748},
                             {game::kVariant, Assembly(1)},
                             {game::kPackEntry, kPackAddress},
                             {game::kPanelPictures, kD + 0x8DE0 + 0x300}}));
  // The variant's answer goes on to the pack lookup as its second argument. It is also stored as a
  // byte beside the assembly index, and the looked-up address goes into the data block.
  EXPECT_EQ(f.s.Calls(game::kPackEntry)[0].Arg(1), 41u);
  EXPECT_EQ(RaOf(f.s, game::kPanelPictures), 0x001DC2E0u);
  for (u32 k = 0; k < 14; ++k) EXPECT_EQ(Get32(Assembly(1) + 4 * k), 500 + k) << k;
  EXPECT_EQ(Get8(kD + 0xA43B), 41);
  EXPECT_EQ(Get32(kD + 0xA364), 0x01C5A000u);
  // Clearing the request ends the reload, and screen_state 2 gives back the input that the
  // assembly switch had turned off.
  EXPECT_EQ(Get8(game::kReloadRequest), 0);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(Get32(game::kLoadCategory), 14u);
}

TEST(MachineScreenUpdate, OpeningScheduleCreatesEachPieceAtItsStep) {
  // The field reentered is written to the record word at 0x744. At step 15 a nonzero value there
  // suppresses the framed window.
  struct Case {
    u32 step;
    u32 reentered;
    Log calls;
  };
  // In these cases the window number is (step - 5) / 3 and the box number (step - 8) / 3. Step 35
  // gives window 10 and box 9; step 38 gives window 11 with no box; step 6 falls between two
  // windows and creates nothing.
  const std::vector<Case> cases = {
      {5, 0, {{game::kWindow, kS}}},
      {6, 0, {}},
      {8, 0, {{game::kWindow, kS + 0x50}, {game::kBox, kS + 0x4B0}}},
      {15, 0, {{game::kFramedWindow, 0}}},
      {15, 1, {}},
      {35, 0, {{game::kWindow, kS + 0x50 * 10}, {game::kBox, kS + 0x4B0 + 0x30 * 9}}},
      {38, 0, {{game::kWindow, kS + 0x50 * 11}}},
      {45, 0, {{game::kBar, kS + 0x690}, {game::kShow, 14}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.step);
    // A new fixture for each case keeps one step's calls and changed fields out of the next.
    UpdateFixture f;
    Put32(kOpenStep, k.step);
    Put32(kS + 0x744, k.reentered);
    EXPECT_EQ(Show(f.Frame()), Show(k.calls));
    EXPECT_EQ(Get32(kOpenStep), k.step + 1);
    if (k.step == 45) {
      // The last opening step also turns input on, which LayScreen had left at 0.
      EXPECT_EQ(f.s.Calls(game::kShow)[0].Arg(1), 23u);
      EXPECT_EQ(Get32(game::kScreenState), 2u);
    }
  }
  // open_step 0: the model view preset, unless re-entered; open_step 45 with hold_mode leaves
  // input off; with closing set nothing is created.
  {
    UpdateFixture f;
    // The two words are placed at their fixed source addresses and must turn up unchanged in the
    // data block, so they are compared as raw words and not as floats.
    Put32(0x0043FD1C, 0x3F000000);
    Put32(0x0043FD20, 0x40000000);
    Put32(kOpenStep, 0);
    f.Frame();
    EXPECT_EQ(Get8(kD + 0xA474), 1);
    EXPECT_EQ(Get32(kD + 0xA2E4), 0x3F000000u);
    EXPECT_EQ(Get32(kD + 0xA2E8), 0x40000000u);
  }
  {
    UpdateFixture f;
    Put32(kOpenStep, 45);
    Put8(kS + 0x781, 1);
    EXPECT_EQ(Show(f.Frame()), Show({{game::kBar, kS + 0x690}, {game::kShow, 14}}));
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    // The frame before counted the step on to 46, so it is put back to 45. The empty log is then
    // due to the closing byte and not to the step having passed.
    Put32(kOpenStep, 45);
    Put8(kClosing, 1);
    EXPECT_EQ(Show(f.Frame()), "");
  }
}

// ---- the confirm handlers ----

TEST(MachineScreenUpdate, ConfirmHandlersAcceptOrRefuseTheRow) {
  // set runs after the defaults are in place, so it can override a field or a callee's answer.
  // request is the expected kDecided, which is 1 for an accepted row and 0 for a refused one, and
  // screen_state shows whether input was turned off.
  struct Case {
    const char* name;
    u32 entry;
    std::function<void(UpdateFixture&)> set;
    Log calls;
    u32 request, screen_state;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"category check, a negative flag byte", 0x001DC47C, [](UpdateFixture&) { Put8(kTable0 + 0x380 + 63, 0x80); },
       {{game::kSound, 1002}}, 1, 0},
      {"category check, no item", 0x001DC47C, [](UpdateFixture&) {},
       {{game::kOpenDialog, kS + 0x6D0}, {game::kSound, 1017}}, 0, 2},
      {"category check, a dialog up", 0x001DC47C, [](UpdateFixture&) { Put8(game::kDialog, 1); }, {}, 0, 2},
      {"part-slot check passed", 0x001DC4E0, [](UpdateFixture&) {},
       {{game::kFindMessage, 6}, {game::kAssemblyCheck, Assembly(0)}, {game::kSound, 1002}}, 1, 0},
      {"second part-slot check refused", 0x001DC52C,
       [](UpdateFixture& f) { f.s.Add(game::kAssemblyCheck, StandIns::Returns(~0ull)); },
       {{game::kFindMessage, 6}, {game::kAssemblyCheck, Assembly(0)}, {game::kSound, 1017}}, 0, 2},
      {"accept block", 0x001DC5A4, [](UpdateFixture&) {}, {{game::kSound, 1002}}, 1, 0},
      {"direct choice", 0x001DC738, [](UpdateFixture&) {}, {{game::kSound, 1002}}, 1, 0},
      {"finish check refused", 0x001DC5C8,
       [](UpdateFixture& f) { f.s.Add(game::kFinishCheck, StandIns::Returns(~0ull)); },
       {{game::kFindMessage, 6}, {game::kFinishCheck, Assembly(0)}}, 0, 2},
      {"finish with the menu ending", 0x001DC5C8, [](UpdateFixture&) { Put32(game::kExitWord, 1); },
       {{game::kFindMessage, 6}, {game::kFinishCheck, Assembly(0)}}, 0, 2},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The fixture's item table is all zero, which is the "no item" case. The flag byte 0x80 is
    // negative when read as signed and still has to count as an item.
    UpdateFixture f;
    f.Confirms(k.entry);
    k.set(f);
    f.Open(6);
    Put64(game::kMenuPadWord, kConfirm);
    EXPECT_EQ(Show(f.Frame()), Show(k.calls));
    EXPECT_EQ(Get32(game::kDecided), k.request);
    EXPECT_EQ(Get32(game::kScreenState), k.screen_state);
    // Neither accepting nor refusing a row moves the cursor. The closing step depends on it,
    // because it takes the chosen state from the cursor word 20 frames later.
    EXPECT_EQ(Get32(game::kMenuCursorWord), 6u);
    // The accepting frame counts as the first of the 20.
    EXPECT_EQ(Get32(kCloseStep), k.request);
    for (const RecordedCall& r : f.s.Calls(game::kSound)) EXPECT_EQ(r.Arg(1), 127u);
    // This handler also sets the change code and the signal at once, while the other accepted rows
    // leave that to their state handler.
    if (k.entry == 0x001DC738) {
      EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
    }
    // The float arguments are compared as bit patterns, so the match is exact and no tolerance
    // hides a different constant.
    for (const RecordedCall& r : f.s.Calls(game::kAssemblyCheck)) {
      EXPECT_EQ(r.Arg(1), kD + 0xA43C);
      EXPECT_EQ(r.Arg(2), 3u);
      EXPECT_EQ(r.fpr[0], Bits(180.0f));
      EXPECT_EQ(r.fpr[1], Bits(460.0f));
    }
  }
  // The return addresses of the part-slot checks' calls.
  UpdateFixture f;
  // This runs the second part-slot check with its check passing, so the sound is the accepting
  // one. The refused case above already covers the other branch.
  f.Confirms(0x001DC52C);
  f.Open(0);
  Put64(game::kMenuPadWord, kConfirm);
  f.Frame();
  EXPECT_EQ(RaOf(f.s, game::kFindMessage), 0x001DC540u);
  EXPECT_EQ(RaOf(f.s, game::kAssemblyCheck), 0x001DC560u);
  EXPECT_EQ(RaOf(f.s, game::kSound), 0x001DC58Cu);
}

TEST(MachineScreenUpdate, FinishHandlerAsksTheQuestionWithItsDialogRecord) {
  UpdateFixture f;
  f.Confirms(0x001DC5C8);
  f.Open(9);
  Put64(game::kMenuPadWord, kConfirm);
  // The handler looks up two messages. The second answer is 5, which makes the question text
  // 0x00404CB0 + 76 * 5 = 0x00404E2C; using the first answer, 3, would give a different address.
  f.s.Add(game::kFindMessage, StandIns::Script({StandIns::Returns(3), StandIns::Returns(5)}));
  // The centring routine returns its result through the pointer in a1. 301.5 is a value that
  // appears nowhere else in the record, so it can be recognised there.
  f.s.Add(game::kCentreText, [](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA1]), 301.5f); });
  // The dialog record lies in the update's own stack frame, so its 0x5C bytes are captured at the
  // moment of the call. Reading them after the frame has returned would not be reliable.
  f.s.Capture(game::kTwoChoice, {StandIns::AtRegister(lifted::kA0, 0x5C)});
  // The first lookup asks for 6 although the cursor is on row 9, so that argument is a constant of
  // the handler and does not follow the row.
  EXPECT_EQ(Show(f.Frame()), Show({{game::kFindMessage, 6},
                                   {game::kFinishCheck, Assembly(0)},
                                   {game::kSound, 1017},
                                   {game::kFindMessage, 8},
                                   {game::kCentreText, 0x00404CB0 + 76 * 5},
                                   {game::kTwoChoice, kTestSp - 0x100}}));
  const RecordedCall& check = f.s.Calls(game::kFinishCheck)[0];
  EXPECT_EQ(check.fpr[0], Bits(130.0f));
  EXPECT_EQ(check.fpr[1], Bits(510.0f));
  EXPECT_EQ(check.Ra(), 0x001DC604u);
  EXPECT_EQ(RaOf(f.s, game::kTwoChoice), 0x001DC728u);
  const RecordedCall& ask = f.s.Calls(game::kTwoChoice)[0];
  // The centring result is written at offset 0x70, beyond the captured record, and has to be
  // copied from there into the field at 0x28.
  EXPECT_EQ(f.s.Calls(game::kCentreText)[0].Arg(1), ask.Arg(0) + 0x70);
  const std::vector<u8>& rec = ask.windows[0];
  auto word = [&rec](u32 o) {
    // Puts a little-endian word together from bytes. The top byte is widened to u32 before the
    // shift, since shifting a large value into the sign bit of an int must be avoided.
    return rec[o] | rec[o + 1] << 8 | rec[o + 2] << 16 | static_cast<u32>(rec[o + 3]) << 24;
  };
  // Seventeen floats fill offsets 0 to 0x43. Index 10, at offset 0x28, is the centred position and
  // the others are constants.
  const float fields[] = {130, 158, 510, 246, 138, 166, 502, 238, 146, 170, 301.5f, 198, 188, 246, 370, 246, 104};
  for (u32 k = 0; k < 17; ++k) EXPECT_EQ(word(4 * k), Bits(fields[k])) << k;
  EXPECT_EQ(word(0x44), 2u);
  EXPECT_EQ(word(0x48), 100u);
  EXPECT_EQ(rec[0x4C], 1);
  EXPECT_EQ(word(0x50), 0x00440B18u);
  EXPECT_EQ(word(0x54), 0x00404CB0u + 76 * 5);
  EXPECT_EQ(rec[0x58], 2);
  // The handler leaves the address of the routine that will deal with the answer. kDecided stays
  // 0, because asking the question does not yet choose the row.
  EXPECT_EQ(Get32(game::kAnswerRoutine), 0x001DCFF0u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
}

TEST(MachineScreenUpdate, ConfirmTableWordsAtTheDelaySlotOrInsideAStretch) {
  // The jump's delay slot goes on with the category check; a word inside the accept block's
  // stretch runs the block from its start; a word outside the routine is a jump there.
  for (const auto& [target, request] : std::vector<std::pair<u32, u32>>{{0x001DC478, 1}, {0x001DC5B4, 1}}) {
    SCOPED_TRACE(target);
    UpdateFixture f;
    // Sets an item flag so that the category check reached through the delay slot passes and goes
    // on to the accept block.
    Put8(kTable0 + 0x380, 1);
    f.Confirms(target);
    f.Open(3);
    Put64(game::kMenuPadWord, kConfirm);
    f.Frame();
    EXPECT_EQ(Get32(game::kDecided), request);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    ASSERT_EQ(f.s.Calls(game::kSound).size(), 1u);
    // Both words end in the accept block's sound call, which returns to 0x001DC5B0. The word
    // 0x001DC5B4 lies after that call, so hearing the sound proves that the block ran from its
    // start.
    EXPECT_EQ(RaOf(f.s, game::kSound), 0x001DC5B0u);
  }
  Rows rows({game::kMachineScreen0Update});
  StandIns s;
  LayScreen();
  AddStandIns(s);
  // The target lies outside the update's routine, so it gets a recorder of its own to catch the
  // jump.
  s.Add(0x001DCF7C);
  for (u32 k = 0; k < 10; ++k) Put32(game::kConfirmTable + 4 * k, 0x001DCF7C);
  Put32(game::kScreenState, 2);
  Put32(game::kMenuCursorWord, 0);
  Put64(game::kMenuPadWord, kConfirm);
  Call(game::kMachineScreen0Update, {0});
  ASSERT_EQ(s.Calls(0x001DCF7C).size(), 1u);
  // The stack pointer is back at its entry value, so the update had released its frame before it
  // left through the table word.
  EXPECT_EQ(s.Calls(0x001DCF7C)[0].Sp(), kTestSp);
}

// ---- navigation ----

TEST(MachineScreenUpdate, NavigationMovesTheCursorAndSwitchesAssemblies) {
  // next_row and index are the values expected after one frame. sound tells whether the cursor
  // moved, since the move sound and the cursor copy go together.
  struct Case {
    const char* name;
    u64 pad;
    u32 row;
    u8 dialog, mode;
    u32 next_row;
    bool sound;
    i32 index;  // assembly index after the frame, from 1
  };
  // Up wraps only from row 0, so row 12 goes to 11, while down returns to 0 from row 9 and from
  // anything above it. In "up before down" the index also stays 1, which shows that a cursor move
  // keeps R1 from being looked at.
  const std::vector<Case> cases = {
      {"up wraps", kUp, 0, 0, 1, 9, true, 1},
      {"up", kUp, 5, 0, 1, 4, true, 1},
      {"down wraps", kDown, 9, 0, 1, 0, true, 1},
      {"down past the rows", kDown, 12, 0, 1, 0, true, 1},
      {"up above the rows", kUp, 12, 0, 1, 11, true, 1},
      {"up before down", kUp | kDown | kR1, 3, 0, 1, 2, true, 1},
      {"up with cancel", kUp | kCancel, 3, 1, 1, 3, false, 1},
      {"dialog up", kDown, 3, 1, 1, 3, false, 1},
      {"R1", kR1, 3, 0, 1, 3, false, 2},
      {"R1 before L1", kR1 | kL1, 3, 0, 1, 3, false, 2},
      {"L1", kL1, 3, 0, 1, 3, false, 0},
      {"R1 before the first load", kR1, 3, 0, 0, 3, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    UpdateFixture f;
    // Starting from the middle assembly, a switch in either direction gives a different index, 2
    // for R1 and 0 for L1, without wrapping.
    Put8(kIndex, 1);
    f.Open(k.row);
    Put8(game::kDialog, k.dialog);
    Put8(game::kModeFlag, k.mode);
    Put64(game::kMenuPadWord, k.pad);
    const Log log = f.Frame();
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.next_row);
    if (k.sound) {
      EXPECT_EQ(Show(log), Show({{game::kSound, 1001}}));
      EXPECT_EQ(Get32(game::kCursorCopy), k.next_row);
      // Up and down play the same sound from two call sites, so the return address tells which
      // branch ran.
      EXPECT_EQ(RaOf(f.s, game::kSound), (k.pad & kUp) != 0 ? 0x001DC7A0u : 0x001DC7F8u);
    } else {
      // (Before the first load the frame's loading step calls the part loader.)
      EXPECT_TRUE(f.s.Calls(game::kSound).empty()) << Show(log);
    }
    EXPECT_EQ(static_cast<i32>(Get8(kIndex)), k.index);
  }
}

TEST(MachineScreenUpdate, AssemblySwitchStartsTheReloadWithTheRecordsCrossed) {
  // Each row is a button, the old assembly and the new one. R1 from 2 wraps to 0 and L1 from 0
  // wraps to 2.
  for (const auto& [pad, from, to] : std::vector<std::tuple<u64, u32, u32>>{{kR1, 2, 0}, {kL1, 0, 2}, {kR1, 0, 1}}) {
    SCOPED_TRACE(to);
    UpdateFixture f;
    Put8(kIndex, static_cast<u8>(from));
    Put32(game::kPartListWord, Assembly(from));
    f.Open(3);
    Put8(game::kReloadRequest, 0);
    // The three load words start out nonzero so that their reset to 0 can be seen. The reload must
    // begin at the first part slot.
    Put32(game::kLoadCategory, 17);
    Put32(game::kLoadCategory + 4, 9);
    Put32(game::kLoadCategory + 8, 9);
    Put64(game::kMenuPadWord, pad);
    // The switching frame calls nothing: it sets the request and turns input off, and the part
    // loader is first called in a later frame.
    EXPECT_EQ(Show(f.Frame()), "");
    EXPECT_EQ(Get8(kIndex), to);
    EXPECT_EQ(Get32(game::kPreviousAssembly), from);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get8(game::kReloadRequest), 1);
    EXPECT_EQ(GetWords(game::kLoadCategory, 3), (std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(Get32(game::kPartListWord), Assembly(to));
    for (u32 k = 0; k < 14; ++k) {
      // The new assembly's own parts become the reload target while its list holds the old
      // assembly's parts for the time being. From 2 to 0, target slot 3 is 3 and slot 3 of
      // assembly 0 is 203. The reload then copies the target back one slot at a time.
      EXPECT_EQ(Get32(kS + 0x748 + 4 * k), 100 * to + k);
      EXPECT_EQ(Get32(Assembly(to) + 4 * k), 100 * from + k);
    }
  }
}

// ---- the tail: cancel, the 20-frame delay, the state table ----

TEST(MachineScreenUpdate, CancelClosesAfter20FramesAndQueuesTheFollowUpScreen) {
  UpdateFixture f;
  f.Open(4);
  // These values differ from what the cancel leaves behind: the flag and the change code must be
  // cleared, and 77 must come back as the argument of the follow-up screen.
  Put8(game::kInitFlag, 1);
  Put32(game::kMenuWordE4, 9);
  Put32(game::kEntryChoice, 77);
  Put64(game::kMenuPadWord, kCancel);
  EXPECT_EQ(Show(f.Frame()), Show({{game::kSound, 1003}}));
  EXPECT_EQ(RaOf(f.s, game::kSound), 0x001DCA80u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kClosing), 1);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
  EXPECT_EQ(Get8(game::kInitFlag), 0);
  EXPECT_EQ(Get8(game::kModeFlag), 0);
  // The cancelling frame is already the first of the 20, so the loop below covers frames 2 to 19
  // and the call after it is the twentieth.
  EXPECT_EQ(Get32(kCloseStep), 1u);
  // Holding the button for the whole delay proves that a cancel is not taken twice: no second
  // sound is played and the count does not restart.
  Put64(game::kMenuPadWord, kCancel);
  for (u32 frame = 2; frame < 20; ++frame) EXPECT_EQ(Show(f.Frame()), "") << frame;
  EXPECT_EQ(Get8(kCloseRequest), 0);
  EXPECT_EQ(Show(f.Frame()), Show({{game::kFreeTask, 0}}));
  EXPECT_EQ(RaOf(f.s, game::kFreeTask), 0x001DCEF4u);
  EXPECT_EQ(Get8(kCloseRequest), 1);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  // Offset 20 is slot 5, the number the slot finder returned. The routine and its argument share
  // that slot number in two separate tables.
  EXPECT_EQ(Get32(game::kTaskRoutines + 20), 0x00200AC8u);
  EXPECT_EQ(Get32(game::kTaskArguments + 20), 77u);
}

TEST(MachineScreenUpdate, CancelIsNotTakenWithConfirmADialogOrInputOff) {
  // Each row blocks the cancel by one condition: confirm pressed as well, a dialog up, or input
  // off.
  for (const auto& [pad, dialog, input] :
       std::vector<std::tuple<u64, u8, u32>>{{kCancel | kConfirm, 0, 2}, {kCancel, 1, 2}, {kCancel, 0, 0}}) {
    UpdateFixture f;
    f.Confirms(0x00600000);  // a confirm leads out of the routine: kept out of the way below
    f.Open(4);
    Put32(game::kScreenState, input);
    Put8(game::kDialog, dialog);
    Put64(game::kMenuPadWord, pad);
    // Row 11 lies past the ten confirm words, so the confirm press runs no handler. What remains
    // is that confirm alone keeps the cancel from being taken.
    Put32(game::kMenuCursorWord, 11);  // no confirm handler
    f.Frame();
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get8(kClosing), 0);
  }
}

struct Handler {
  u32 entry;
  Log calls;
};

// Runs each of the ten state handlers once and checks its calls, the slot it fills and the globals
// it leaves.
TEST(MachineScreenUpdate, StateHandlersQueueTheirHandOvers) {
  const u32 data = kD;
  // clang-format off
  const std::vector<Handler> handlers = {
      {0x001DCB1C, {{game::kFreeTask, 0}}},
      {0x001DCB54, {{game::kFreeSpecial, 0}}},
      {0x001DCBB4, {{game::kFreeTask, 0}}},
      {0x001DCBF4,
       {{game::kPassObject, 0}, {game::kVsync, 0}, {game::kSubmenu1Setup, 0}, {game::kSubmenu1Run, 0},
        {game::kPassObject, 1}, {game::kFreeTask, 0}}},
      {0x001DCC5C, {{game::kFreeSpecial, 0}}},
      {0x001DCCB0,
       {{game::kHideFramed, 0}, {game::kHideStarts, 0}, {game::kPassObject, 0}, {game::kVsync, 0},
        {game::kRecordSubmenu, data}, {game::kPassObject, 1},
                    {game::kShowFramed, 0}, {game::kShowStarts, 0}, {game::kFreeTask, 0}}},
      {0x001DCD30, {{game::kFreeSpecial, 0}}},
      {0x001DCD80,
       {{game::kHideFramed, 0}, {game::kHideStarts, 0}, {game::kPassObject, 0}, {game::kVsync, 0}, {game::kRunner, 0},
        {game::kPassObject, 1},
                    {game::kShowFramed, 0}, {game::kShowStarts, 0}, {game::kFreeTask, 0}}},
      {0x001DCE2C, {}},
      {0x001DCE48,
       {{game::kPassObject, 0}, {game::kVsync, 0}, {game::kSubmenu2Setup, 0}, {game::kSubmenu2Run, 0},
        {game::kPassObject, 1}, {game::kFreeTask, 0}}},
  };
  // clang-format on
  // What each leaves: change_code, the slot words, and whether the closing countdown and the
  // frame counter ran (not after a nested sub-screen).
  struct Want {
    u32 code;
    u32 routine, arg, a1;
    bool task;
  };
  // Keyed by handler entry. 0x001DCE2C is left out because it queues nothing; the loop moves on
  // before looking it up, as at would throw for a missing key.
  const std::map<u32, Want> want = {
      {0x001DCB1C, {2, 0x001BD520, 0, 0, true}},  {0x001DCB54, {7, 0x0021A060, 0, 0, false}},
      {0x001DCBB4, {7, 0x00213208, 0, 0, true}},  {0x001DCBF4, {1, 0x001DB8D0, 3, 0, true}},
      {0x001DCC5C, {3, 0x00218BA0, 4, 0, false}}, {0x001DCCB0, {1, 0x001DB8D0, 6, 0, true}},
      {0x001DCD30, {7, 0x001D4680, 0, 0, false}}, {0x001DCD80, {1, 0x001DB8D0, 7, 0, true}},
      {0x001DCE48, {1, 0x001DB8D0, 9, 0, true}},
  };
  for (u32 slot = 0; slot < 10; ++slot) {
    const Handler& h = handlers[slot];
    SCOPED_TRACE(std::to_string(slot) + " " + Show({{h.entry, 0}}));
    UpdateFixture f;
    // The table: slot `slot` leads to this handler, the others to a poisoned address.
    for (u32 k = 0; k < 10; ++k) Put32(game::kStateTable435350 + 4 * k, k == slot ? h.entry : 0xCDCDCDCD);
    Put8(kIndex, 2);
    // A pending request with the count at 19 makes the next frame the twentieth, so the handler
    // runs at once without playing through the delay.
    Put32(game::kDecided, 1);
    Put32(kCloseStep, 19);
    // The state is taken from the cursor word, saved in kMachineArg, and the cursor is then reset
    // to 0.
    Put32(game::kMenuCursorWord, slot);
    Put32(game::kMenuWordE4, 0xEE);
    Put32(game::kCursorCopy, 5);
    Put32(game::kCursorCopy + 4, 5);
    Put32(kOpenStep, 60);
    EXPECT_EQ(Show(f.Frame()), Show(h.calls));
    EXPECT_EQ(Get32(game::kMachineArg), slot);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get8(kCloseRequest), 1);
    EXPECT_EQ(Get32(kCloseStep), 20u);
    // The handlers that run a sub-screen log six or nine calls and the others one at most, so the
    // length separates them. A nested handler leaves open_step at 60 because the outer frame skips
    // its own count.
    const bool nested = h.calls.size() > 3;
    EXPECT_EQ(Get32(kOpenStep), nested ? 60u : 61u);
    if (h.entry == 0x001DCE2C) {
      // This handler writes its exit values and leaves the change code at the 0xEE laid before.
      // Both slot tables must still be empty.
      EXPECT_EQ(Get16(game::kRecord0Half22), 90);
      EXPECT_EQ(Get32(game::kExitKind), 2u);
      EXPECT_EQ(Get32(game::kMenuWordE4), 0xEEu);
      EXPECT_EQ(GetWords(game::kTaskRoutines, 16), std::vector<u32>(16, 0));
      EXPECT_EQ(GetWords(game::kSpecialRoutines, 5), std::vector<u32>(5, 0));
      continue;
    }
    const Want& w = want.at(h.entry);
    EXPECT_EQ(Get32(game::kMenuWordE4), w.code);
    if (w.task) {
      EXPECT_EQ(Get32(game::kTaskRoutines + 20), w.routine);
      EXPECT_EQ(Get32(game::kTaskArguments + 20), w.arg);
      EXPECT_EQ(RaOf(f.s, game::kFreeTask), f.s.Calls(game::kFreeTask)[0].Ra());
    } else {
      // Special slot 2 starts at offset 8 in the routine table, but at 16 in the argument table,
      // where each slot has two words.
      EXPECT_EQ(Get32(game::kSpecialRoutines + 8), w.routine);
      EXPECT_EQ(Get32(game::kSpecialArguments + 16), w.arg);
      EXPECT_EQ(Get32(game::kSpecialArguments + 20), 0u);
    }
    // The first special-slot handler also clears the two words at kCursorCopy. The others must
    // leave the 5s laid above.
    const bool clears = h.entry == 0x001DCB54;
    EXPECT_EQ(Get32(game::kCursorCopy), clears ? 0u : 5u);
    EXPECT_EQ(Get32(game::kCursorCopy + 4), clears ? 0u : 5u);
    if (h.entry == 0x001DCD80) {
      const RecordedCall& r = f.s.Calls(game::kRunner)[0];
      EXPECT_EQ(r.Arg(1), 0x003B8CB0u);
      EXPECT_EQ(r.Arg(2), kD + 0xA40A);
      EXPECT_EQ(r.Ra(), 0x001DCDD4u);
    }
  }
}

// Each list holds the return addresses of a handler's calls in order. Code that inspects ra, or
// resumes at it, sees the same values as at the guest's own call sites.
TEST(MachineScreenUpdate, HandlerReturnAddressesAreTheGuestSites) {
  // clang-format off
  const std::vector<std::pair<u32, std::vector<u32>>> sites = {
      {0x001DCB1C, {0x001DCB2C}},
      {0x001DCB54, {0x001DCB64}},
      {0x001DCBF4, {0x001DCBFC, 0x001DCC04, 0x001DCC0C, 0x001DCC14, 0x001DCC1C, 0x001DCC30}},
      {0x001DCCB0, {0x001DCCB8, 0x001DCCC0, 0x001DCCC8, 0x001DCCD0, 0x001DCCD8, 0x001DCCE0, 0x001DCCE8, 0x001DCCF0,
                    0x001DCD04}},
      {0x001DCC5C, {0x001DCC6C}},
      {0x001DCD30, {0x001DCD40}},
      {0x001DCD80, {0x001DCD88, 0x001DCD90, 0x001DCD98, 0x001DCDA0, 0x001DCDD4, 0x001DCDDC, 0x001DCDE4, 0x001DCDEC,
                    0x001DCE00}},
      {0x001DCE48, {0x001DCE50, 0x001DCE58, 0x001DCE60, 0x001DCE68, 0x001DCE70, 0x001DCE84}},
  };
  // clang-format on
  for (const auto& [entry, ras] : sites) {
    SCOPED_TRACE(entry);
    UpdateFixture f;
    // The same entry in all ten words makes the handler run whichever of the ten states the cursor
    // gives.
    for (u32 k = 0; k < 10; ++k) Put32(game::kStateTable435350 + 4 * k, entry);
    Put32(game::kDecided, 1);
    Put32(kCloseStep, 19);
    f.Frame();
    std::vector<u32> got;
    std::map<u32, size_t> seen;
    // A handler may call one routine twice, as with kPassObject, so a counter for each routine
    // picks the matching recorded call.
    for (u32 a : f.s.Order()) got.push_back(f.s.Calls(a)[seen[a]++].Ra());
    EXPECT_EQ(got, ras);
  }
}

TEST(MachineScreenUpdate, StateOutsideTheTableRunsNoHandlerAndTableWordsOutsideAreJumps) {
  // States 10 and -1 (unsigned, past the ten words): no handler, even with an eleventh word laid
  // after the table.
  for (u32 state : {10u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(state);
    UpdateFixture f;
    // The eleventh word is a valid entry on purpose: with a bound that is one too large, state 10
    // would run that handler and fill the log.
    for (u32 k = 0; k < 11; ++k) Put32(game::kStateTable435350 + 4 * k, 0x001DCB1C);
    Put32(game::kDecided, 1);
    Put32(kCloseStep, 19);
    Put32(game::kMenuCursorWord, state);
    EXPECT_EQ(Show(f.Frame()), "");
    // Without a handler the closing still completes: the close request is set and the state is
    // saved.
    EXPECT_EQ(Get8(kCloseRequest), 1);
    EXPECT_EQ(Get32(game::kMachineArg), state);
  }
  // A table word outside the routine: the frame is given back and the target runs in its place.
  for (u32 target : {game::kMachineScreen0Close, 0x001DC094u, 0x001DC09Au}) {
    // The third target is not a multiple of 4, so this also checks that the table word reaches the
    // jump unaltered.
    SCOPED_TRACE(target);
    Rows rows({game::kMachineScreen0Update});
    StandIns s;
    s.Add(target);
    Poison(game::kInitFlag, 0x2C0, 0);
    Put32(game::kRecordWord440B14, kS);
    Poison(kS, 0x790, 0);
    Put8(kLoaded, 1);
    Put8(game::kModeFlag, 1);
    for (u32 k = 0; k < 10; ++k) Put32(game::kStateTable435350 + 4 * k, target);
    Put32(game::kDecided, 1);
    Put32(kCloseStep, 19);
    Put32(game::kMenuCursorWord, 4);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kMachineScreen0Update);
    ASSERT_EQ(s.Calls(target).size(), 1u);
    // a0 still holds the table word used for the jump, and the stack pointer has its entry value
    // again, so the target starts as if the caller had jumped to it directly.
    EXPECT_EQ(s.Calls(target)[0].Arg(0), target);
    EXPECT_EQ(s.Calls(target)[0].Sp(), kTestSp);
    // The jump leaves the routine before the frame counter runs, so open_step keeps the 0 it was
    // cleared to.
    EXPECT_EQ(Get32(kOpenStep), 0u);
  }
  // A word inside a handler's stretch enters that handler.
  UpdateFixture f;
  // 0x001DCE34 lies 8 bytes past the entry 0x001DCE2C. Exit kind 2 shows that the handler's work
  // was still done.
  for (u32 k = 0; k < 10; ++k) Put32(game::kStateTable435350 + 4 * k, 0x001DCE34);
  Put32(game::kDecided, 1);
  Put32(kCloseStep, 19);
  f.Frame();
  EXPECT_EQ(Get32(game::kExitKind), 2u);
}

TEST(MachineScreenUpdate, FrameCounterStopsAt100000) {
  // The last row checks the comparison's signedness: taken as signed, 0x80000000 would be below
  // 100000 and be counted on, but it has to stay as it is.
  for (const auto& [before, after] :
       std::vector<std::pair<u32, u32>>{{99999, 100000}, {100000, 100000}, {0x80000000, 0x80000000}}) {
    UpdateFixture f;
    Put32(kOpenStep, before);
    f.Frame();
    EXPECT_EQ(Get32(kOpenStep), after);
  }
}

// ---- nested sub-screens ----

TEST(MachineScreenUpdate, NestedSubScreenRunsTheUpdateAgainWhileItsCallWaits) {
  UpdateFixture f;
  for (u32 k = 0; k < 10; ++k) Put32(game::kStateTable435350 + 4 * k, 0x001DCBF4);
  Put32(game::kDecided, 1);
  Put32(kCloseStep, 19);
  Put32(game::kMenuCursorWord, 2);
  Put32(kOpenStep, 60);
  // The runner runs two inner frames, each calling the update as the screen pass A would, and
  // leaves junk in every register a callee may change.
  std::vector<u32> inner_open_steps;
  // Stands for a sub-screen that keeps the menu running: the update is entered again while the
  // outer call is still waiting inside this routine.
  f.s.Add(game::kSubmenu1Run, [&inner_open_steps](Context& c) {
    const u64 sp = c.gpr[lifted::kSp], ra = c.gpr[lifted::kRa];
    for (int frame = 0; frame < 2; ++frame) {
      // The inner calls get a stack pointer below the outer frame and a return address of their
      // own. Both must come back unchanged, or the runner could not go on with its next frame.
      c.gpr[lifted::kSp] = sp - 0x40;
      c.gpr[lifted::kRa] = 0x001ED678;
      zo2zori::Dispatch(c, game::kMachineScreen0Update);
      EXPECT_EQ(c.gpr[lifted::kSp], sp - 0x40);
      EXPECT_EQ(c.gpr[lifted::kRa], 0x001ED678u);
      inner_open_steps.push_back(Get32(kOpenStep));
    }
    // A callee may change these registers, so the outer update must not rely on their contents
    // after the call. Junk in them exposes a value that was carried over by mistake.
    for (unsigned r : {lifted::kV0, lifted::kV1, lifted::kA0, lifted::kA1, lifted::kA2, lifted::kA3, lifted::kT0,
                       lifted::kT9}) {
      c.gpr[r] = 0xDEADBEEFDEADBEEFull;
    }
    // Stack pointer and return address are put back, as the outer call expects them to be when the
    // runner returns.
    c.gpr[lifted::kSp] = sp;
    c.gpr[lifted::kRa] = ra;
  });
  EXPECT_EQ(Show(f.Frame()), Show({{game::kPassObject, 0},
                                   {game::kVsync, 0},
                                   {game::kSubmenu1Setup, 0},
                                   {game::kSubmenu1Run, 0},
                                   {game::kPassObject, 1},
                                   {game::kFreeTask, 0}}));
  // The inner frames ran as plain frames (no request left to take), the outer one went on after
  // them and skipped its own closing countdown and frame counter.
  EXPECT_EQ(inner_open_steps, (std::vector<u32>{61, 62}));
  EXPECT_EQ(Get32(kOpenStep), 62u);
  EXPECT_EQ(Get32(kCloseStep), 20u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  EXPECT_EQ(Get32(game::kTaskRoutines + 20), 0x001DB8D0u);
  EXPECT_EQ(Get32(game::kTaskArguments + 20), 3u);
  EXPECT_EQ(Get32(game::kMachineArg), 2u);
}

TEST(MachineScreenUpdate, NestedSubScreensUnderTheSchedulerComeBackToTheirRows) {
  // Each of the four runners stands for a sub-screen of two inner menu frames: each frame calls
  // the update as the screen pass A does and ends at a spent loop head, so that the scheduler
  // takes over in the middle of the outer call; the update's own stretches are cut by the small
  // budget too.
  Rows rows({game::kMachineScreen0Update});
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  LayScreen();
  AddStandIns(s);
  // Like the runner in the test before, but each inner frame ends at a loop head with its budget
  // spent, so control passes to the scheduler while the outer update is still suspended.
  auto inner_frames = [](Context& c) {
    const u64 sp = c.gpr[lifted::kSp], ra = c.gpr[lifted::kRa];
    for (int frame = 0; frame < 2; ++frame) {
      c.gpr[lifted::kSp] = sp - 0x40;
      c.gpr[lifted::kRa] = 0x001ED678;
      zo2zori::Dispatch(c, game::kMachineScreen0Update);
      SpentLoopHead(c, game::kSecondLoop);
    }
    for (unsigned r : {lifted::kV0, lifted::kV1, lifted::kA0, lifted::kA1, lifted::kA2, lifted::kA3}) {
      c.gpr[r] = 0xDEADBEEFDEADBEEFull;
    }
    c.gpr[lifted::kSp] = sp;
    c.gpr[lifted::kRa] = ra;
  };
  for (u32 runner : {game::kSubmenu1Run, game::kRecordSubmenu, game::kRunner, game::kSubmenu2Run})
    s.Add(runner, inner_frames);
  struct Seen {
    u32 open_step, routine, arg, code, changed;
    bool registers_kept;
  };
  std::vector<Seen> seen;
  // Each pair is a handler that runs a sub-screen and the argument it must queue for the task
  // routine 0x001DB8D0.
  const std::vector<std::pair<u32, u32>> handlers = {
      {0x001DCBF4, 3}, {0x001DCCB0, 6}, {0x001DCD80, 7}, {0x001DCE48, 9}};
  const std::string outcome = guest.RunEntry([&](Context& c) {
    for (const auto& [entry, row] : handlers) {
      for (u32 k = 0; k < 10; ++k) Put32(game::kStateTable435350 + 4 * k, entry);
      Put32(game::kDecided, 1);
      Put32(kCloseStep, 19);
      // The four handlers share one guest run, so whatever the previous one left has to be reset
      // here. The slot words are cleared so that an old hand-over cannot pass for a new one.
      Put8(kCloseRequest, 0);
      Put32(game::kMenuCursorWord, 1);
      Put32(kOpenStep, 60);
      Put32(game::kTaskRoutines + 20, 0);
      Put32(game::kTaskArguments + 20, 0);
      // A copy of the registers before the call. The update must return with the same stack
      // pointer, s0 to s5 and gp, even when it was suspended in between.
      const Context before = c;
      c.gpr[lifted::kRa] = kTestEntry + 8;
      zo2zori::Dispatch(c, game::kMachineScreen0Update);
      bool kept = c.gpr[lifted::kSp] == before.gpr[lifted::kSp] && c.gpr[lifted::kRa] == kTestEntry + 8;
      for (unsigned r : {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4, lifted::kS5, lifted::kGp}) {
        kept = kept && c.gpr[r] == before.gpr[r];
      }
      seen.push_back({Get32(kOpenStep), Get32(game::kTaskRoutines + 20), Get32(game::kTaskArguments + 20),
                      Get32(game::kMenuWordE4), Get32(game::kSignal), kept});
    }
  }, RunSettings{.budget = 23});
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  ASSERT_EQ(seen.size(), handlers.size());
  for (size_t i = 0; i < handlers.size(); ++i) {
    SCOPED_TRACE(handlers[i].first);
    // The two inner frames counted open_step; the outer call skipped its own count.
    EXPECT_EQ(seen[i].open_step, 62u);
    EXPECT_EQ(seen[i].routine, 0x001DB8D0u);
    EXPECT_EQ(seen[i].arg, handlers[i].second);
    EXPECT_EQ(seen[i].code, 1u);
    EXPECT_EQ(seen[i].changed, 1u);
    EXPECT_TRUE(seen[i].registers_kept);
  }
}

// ---- the budget ----

TEST(MachineScreenUpdate, BudgetSweepOfACancelAConfirmAndAHandOverFrame) {
  // A cancel frame that opens a window, a part-slot check reached through the confirm table, and
  // a frame whose choice takes effect in a special-slot hand-over.
  for (u32 entry : {0u, 0x001DC4E0u, 0x001DCC5Cu}) {
    SCOPED_TRACE(entry);
    // The lambda returns the whole outcome as one string, so that runs under different budgets can
    // be compared. Cutting the frame at another place must not change calls or memory.
    BudgetSweep(
        [entry](Context& ctx) {
          // The fixture is built inside the lambda, so each run starts from the same memory and an
          // empty call record.
          UpdateFixture f;
          if (entry == 0) {
            f.Open(4);
            // Open step 8 makes the cancel frame create a window and a box as well, so the sweep
            // can also cut between creating pieces and taking the cancel.
            Put32(kOpenStep, 8);
            Put64(game::kMenuPadWord, kCancel);
          } else if (entry == 0x001DC4E0) {
            f.Confirms(entry);
            f.Open(3);
            Put64(game::kMenuPadWord, kConfirm);
          } else {
            for (u32 k = 0; k < 10; ++k) Put32(game::kStateTable435350 + 4 * k, entry);
            Put32(game::kDecided, 1);
            Put32(kCloseStep, 19);
            Put32(game::kMenuCursorWord, 1);
          }
          SetArgs(ctx, {0});
          CallGuest(ctx, game::kMachineScreen0Update);
          std::ostringstream out;
          // Same log as Frame builds, but for a single frame with nothing recorded before it, so
          // the counts can start at 0.
          out << Show([&f] {
            Log l;
            std::map<u32, size_t> seen;
            for (u32 a : f.s.Order()) {
              const u32 a0 = static_cast<u32>(f.s.Calls(a)[seen[a]++].Arg(0));
              l.emplace_back(a, NoArguments(a) ? 0 : a0);
            }
            return l;
          }());
          // The three words are open_step, close_step and the re-entry word. The 0xB0 words of
          // menu globals after them cover the same 0x2C0 bytes that LayScreen clears.
          for (u32 w : GetWords(kS + 0x73C, 3)) out << w << " ";
          for (u32 w : GetWords(game::kInitFlag, 0xB0)) out << w << " ";
          for (u32 w : GetWords(game::kSpecialRoutines, 5)) out << w << " ";
          for (u32 w : GetWords(game::kSpecialArguments, 10)) out << w << " ";
          return out.str();
        },
        game::kMachineScreen0Update, game::kMachineScreen0Close);
  }
}

}  // namespace
}  // namespace zo2zori::testing
