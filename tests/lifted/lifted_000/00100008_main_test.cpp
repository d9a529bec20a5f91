// Tests of the guest entry, the program's exit and game main of the game's start-up slice
// (generated/guest/lifted_000/00100008.cpp): the entry's clear and kernel calls under the
// scheduler, main's start-up sequence as a chain from the entry with every call and its return
// address in order, and the mode loop once per sortie outcome with stand-ins for every stage and
// a loop-head hook that ends the run at the next stage's head.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Guest addresses of the two routines under test. The entry test also uses kExitRoutine as an
// upper bound: the return address main receives must lie between the guest entry and 0x1000B0,
// which shows that the entry's own code made the call without pinning the exact instruction.
constexpr u32 kExitRoutine = 0x001000B0, kMain = 0x001000C0;

// ============================================================================================
// Guest entry and exit
// ============================================================================================

TEST(GuestEntry, ClearsTheDataSetsUpTheThreadAndHeapAndExitsWithMainsResult) {
  GuestTable table;
  AddGameRow(table, game::kGameEntry);
  AddGameRow(table, game::kFlushCache);
  AddGameRow(table, game::kExit);
  table.Register();
  Guest guest(kTestEntry + 0x100);
  u32 argc_word = 0;
  std::vector<u8> first, last;
  guest.Stands().Add(kMain, [&](Context& c) {
    argc_word = Get32(0x00441700);
    first = GetBytes(0x00441300, 16);
    // These 32 bytes straddle the end of the cleared range. The quadword at 0x1D89F30 must be zero
    // and the one at 0x1D89F40 must still hold 0xCD, so a clear that stops one quadword early or
    // runs one too far fails.
    last = GetBytes(0x01D89F30, 32);
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kGp]), 0x00445470u);
    c.gpr[lifted::kV0] = 5;
  });
  // The ranges are filled with 0xCD before the run, so zeros found later must come from the
  // entry's clear and not from memory that was zero already. The start, a middle point and the end
  // of the range are sampled, and the block at kPreviousKind checks that the clear does not reach
  // it.
  Poison(0x00441300, 16, 0xCD);
  Poison(0x00800000, 16, 0xCD);
  Poison(0x01D89F30, 32, 0xCD);
  Poison(game::kPreviousKind, 16, 0xCD);
  const std::string outcome = guest.RunFrom(game::kGameEntry);
  EXPECT_EQ(outcome, "GuestExit 5") << guest.Errors();
  ASSERT_EQ(guest.Calls(kMain).size(), 1u);
  const RecordedCall& main = guest.Calls(kMain)[0];
  EXPECT_EQ(main.Arg(0), argc_word) << "argc from the word at 0x441700";
  EXPECT_EQ(main.Arg(1), 0x441704u);
  EXPECT_GT(main.Ra(), game::kGameEntry);
  EXPECT_LT(main.Ra(), kExitRoutine);
  EXPECT_EQ(first, std::vector<u8>(16, 0));
  EXPECT_EQ(GetBytes(0x00800000, 16), std::vector<u8>(16, 0));
  // The quadword at 0x1d89f30 is the last one cleared.
  EXPECT_EQ(std::vector<u8>(last.begin(), last.begin() + 16), std::vector<u8>(16, 0));
  EXPECT_EQ(std::vector<u8>(last.begin() + 16, last.end()), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(game::kPreviousKind, 16), std::vector<u8>(16, 0xCD)) << "below the data";
  // The thread's stack came from the kernel: main ran on it, not on the run's first stack.
  EXPECT_NE(main.Sp(), 0x01FFFFF0u);
}

// The exit routine is called directly on a fresh context, without the scheduler; Outcome turns the
// way the call ends into text, which must be an exit and not a plain return.
TEST(GuestEntry, TheExitRoutineEndsWithCodeZero) {
  GuestTable table;
  AddGameRow(table, kExitRoutine);
  AddGameRow(table, game::kExit);
  table.Register();
  Context ctx = NewGuestContext();
  EXPECT_EQ(Outcome([&] { CallGuest(ctx, kExitRoutine); }), "GuestExit 0");
}

// ============================================================================================
// Game main
// ============================================================================================

// Every routine main calls, stood in for.
constexpr u32 kMainCallees[] = {
    0x00100F98, 0x00101020, 0x00101538, 0x00101888, 0x00101928, 0x00101EA0, 0x00102128, 0x001022D8, 0x00102378,
    0x00102450, 0x001039B0, 0x00103A88, 0x00103D30, 0x00103F88, 0x001041E0, 0x00104230, 0x001053E8, 0x001053F8,
    0x001054C0, 0x001054D0, 0x001055D8, 0x001055E8, 0x00105820, 0x00105838, 0x00105910, 0x00105988, 0x00107410,
    0x00107E08, 0x00107F10, 0x00107FF0, 0x001080A8, 0x001080B0, 0x00108338, 0x00109190, 0x00109300, 0x0010A8B8,
    0x00110078, 0x001100D8, 0x001102F8, 0x00110550, 0x00111D70, 0x00112C18, 0x00112DB8, 0x00115758, 0x00125C70,
    0x0012C160, 0x0012C1B0, 0x0012C200, 0x0012C250, 0x00133460, 0x0015E238, 0x001967B8, 0x00196918, 0x00197358,
    0x001978D0, 0x00199810, 0x00199AA8, 0x00199AD0, 0x00199D00, 0x001E5170, 0x001E5740, 0x00244F38, 0x0025C190,
    0x00269500, 0x00276A18, 0x00277010, 0x00277438, 0x00277D38, 0x00278130, 0x00281BA0, 0x00281C38, 0x00299E58,
    0x0029E158,
};

struct Stop {};

// A loop-head hook that records every head and ends the run at the n-th arrival at one head.
class StopAtHead {
 public:
  // Installs the hook for the life of the object and remembers the one it replaces. The context
  // must outlive the run, and n must be at least 1: Hook decrements before it compares with zero,
  // so a count of 0 would wrap round to 0xFFFFFFFF and the run would not stop where expected.
  StopAtHead(Context& c, u32 head, u32 n) : previous_(lifted::loop_head_hook) {
    self_ = this;
    head_ = head;
    left_ = n;
    c.budget = 0;
    lifted::loop_head_hook = Hook;
  }
  // Puts the previous hook back before dropping self_, because Hook follows self_ without a check.
  // The tests that loop over cases build a new object for each run, and none of those runs may
  // find a hook that still points at a destroyed one.
  ~StopAtHead() {
    lifted::loop_head_hook = previous_;
    self_ = nullptr;
  }
  // A copy would break the pairing of install and restore: self_ can name only one object, and
  // each copy's destructor would write the hook again.
  StopAtHead(const StopAtHead&) = delete;
  StopAtHead& operator=(const StopAtHead&) = delete;
  const std::vector<u32>& Heads() const { return heads_; }
  // The count includes the arrival that ended the run, since Hook stores the head before it
  // throws.
  size_t Count(u32 head) const { return static_cast<size_t>(std::count(heads_.begin(), heads_.end(), head)); }

 private:
  // Records the head first and only then decides whether to stop, so the last element of Heads()
  // is the head that ended the run. Only arrivals at the chosen head use up the count: with n = 2
  // the first takes left_ from 2 to 1 and the run goes on, the second takes it to 0 and throws.
  static void Hook(Context& c, u32 head) {
    self_->heads_.push_back(head);
    c.budget = 0;
    if (head == self_->head_ && --self_->left_ == 0) throw Stop{};
  }
  // The hook is a plain function pointer and cannot carry an object, so it finds the recorder
  // through this static pointer. That allows one live StopAtHead at a time.
  static inline StopAtHead* self_ = nullptr;
  void (*previous_)(Context&, u32);
  std::vector<u32> heads_;
  u32 head_ = 0;
  u32 left_ = 0;
};

// Loop heads in main, in ascending address order. A run stopped at one of them ends before that
// stage makes a call, so counts taken afterwards belong to the stages before it. The boot head
// 0x10018C is also the return address of the last start-up call, as the start-up test shows.
constexpr u32 kBootHead = 0x0010018C, kMenuHead = 0x001002B0, kPreparationHead = 0x001005A4,
              kSortieHead = 0x00100670, kOutcomeHead = 0x001008E4, kEndingHead = 0x00100E88;
// Addresses that the MainRun constructor plants in the words main takes its memory areas from.
// Expected arguments are worked out from them, for example kBuffer + 0x200000 = 0x741880 for the
// menu's mode set-up.
constexpr u32 kBuffer = 0x00541880, kRegion = 0x01841880, kMovieWork = 0x00941880;

// One run of main through a script of stage results, ended at the n-th arrival at a head.
struct MainRun {
  GuestTable table;
  StandIns stand_ins;
  u32 title = 0;               // F_00104230's title choice
  // The first entry is used up by the menu run of the start-up sequence, before the boot stage;
  // the menu stage takes the second. So {0, 3} means result 0 at start-up and 3 in the menu. The
  // list must not be empty, because the index is limited to size() - 1.
  std::vector<u32> menu = {0};  // F_001E5740's results, one per menu run (the last repeats)
  i32 mission = 0;              // F_001080B0's v0
  u32 outcome = 2;              // left in 0x2b68f2 by the mission or versus frame loop
  u32 echo = 0;                 // F_00101020's v0

  // Registers only main's row and gives guest memory a known starting state. A test that needs
  // other values in the mode record, the progress records or the entry word must write them after
  // constructing the MainRun, as anything written there earlier is overwritten.
  MainRun() {
    AddGameRow(table, kMain);
    table.Register();
    Put32(game::kSaveAreaWord, kBuffer);
    Put32(game::kWorkAreaBase, kMovieWork);
    Put32(game::kHeapWord, 0x002AD250);
    Put32(game::kAreaRecord + 32, kRegion);
    Put32(0x00440708, 0x01B50000);
    Put32(game::kImageArchive, 0x01B60000);
    Put32(0x00440710, 0x01B70000);
    Put32(game::kLoadBufferWord, 0x01A41880);
    // The mode record and both progress records start as zeros in every case.
    PutBytes(game::kModeRecord, std::vector<u8>(0x200, 0));
    // game::kProgress: player 0's progress record
    PutBytes(game::kProgress, std::vector<u8>(2 * 656, 0));
    Put32(game::kNextMode, 0);
    // Entry 0 is the plain case: outcome 2 then leads straight to the menu, while a non-zero entry
    // puts the results screen in between.
    Put32(game::kEntryWord, 0);
  }
  void Install() {
    for (u32 a : kMainCallees) stand_ins.Add(a);
    stand_ins.Add(game::kBoot, [this](Context& c) { c.gpr[lifted::kV0] = title; });
    stand_ins.Add(game::kEcho, [this](Context& c) { c.gpr[lifted::kV0] = echo; });
    stand_ins.Add(game::kFrameLoop, [this](Context& c) {
      // Picks the result for this menu run and stays on the last entry once the list is used up.
      // With {0, 6} the indexes are 0, 1, 1 and so on, giving 0, 6, 6.
      const size_t k = std::min(menu_runs_++, menu.size() - 1);
      c.gpr[lifted::kV0] = menu[k];
    });
    stand_ins.Add(0x001080B0, [this](Context& c) { c.gpr[lifted::kV0] = Arg32(static_cast<u32>(mission)); });
    // The outcome reaches main through a byte in guest memory and not through v0. Both frame loops
    // write it, so a test can set outcome without caring whether its player mode runs a mission or
    // a versus match.
    stand_ins.Add(0x00108338, [this](Context&) { Put8(game::kLeaveFlag, static_cast<u8>(outcome)); });
    stand_ins.Add(game::kVersusFrameLoop, [this](Context&) { Put8(game::kLeaveFlag, static_cast<u8>(outcome)); });
  }
  // Runs main until the n-th arrival at head; gives the heads seen.
  std::vector<u32> RunTo(u32 head, u32 n) {
    Install();
    Context ctx = NewGuestContext();
    StopAtHead stop(ctx, head, n);
    bool stopped = false;
    // Only Stop is caught; any other exception passes on to the test framework. If main comes back
    // normally, stopped remains false and the expectation below reports it, since the chosen head
    // was then not reached often enough.
    try {
      CallGuest(ctx, kMain);
    } catch (const Stop&) {
      stopped = true;
    }
    EXPECT_TRUE(stopped) << "main returned";
    return stop.Heads();
  }
  const RecordList<RecordedCall>& Calls(u32 a) const { return stand_ins.Calls(a); }
  size_t Count(u32 a) const { return stand_ins.Calls(a).size(); }
  // The calls after the last call to `after`, in order.
  std::vector<u32> OrderAfter(u32 after) const {
    // Searches for the last occurrence, so earlier calls of the same routine are ignored. If the
    // routine was never called, from stays 0 and the whole order is returned.
    const auto& all = stand_ins.Order();
    size_t from = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == after) from = i + 1;
    }
    return std::vector<u32>(all.begin() + static_cast<long>(from), all.end());
  }

 private:
  // Counts menu runs over the life of the object and is not reset by RunTo, so each script needs a
  // fresh MainRun.
  size_t menu_runs_ = 0;
};

TEST(GameMain, StartUpFromTheEntryRunsTheFixedSequenceWithItsCallSites) {
  GuestTable table;
  AddGameRow(table, game::kGameEntry);
  AddGameRow(table, kMain);
  AddGameRow(table, game::kFlushCache);
  AddGameRow(table, game::kExit);
  table.Register();
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  const u32 startup[] = {0x00299E58, 0x00100F98, 0x00102128, 0x00101538, 0x00101EA0, 0x00281BA0, 0x00107E08,
                         0x001039B0, 0x00101928, 0x001E5170, 0x001E5740, 0x00103A88};
  for (u32 a : startup) s.Add(a);
  u32 word_640 = 0xFFFFFFFF;
  s.Add(0x00299E58, [](Context&) { Put32(game::kFrameCounter, 0xABCD); });
  s.Add(0x00100F98, [&](Context&) { word_640 = Get32(game::kFrameCounter); });
  s.Add(0x00102128, [](Context&) {
    // The game-module start-up lays out the memory areas and the save buffer.
    Put32(game::kSaveAreaWord, kBuffer);
    Put32(game::kHeapWord, 0x002AD250);
    Put32(game::kAreaRecord + 32, kRegion);
  });
  // The first call of the mode loop ends the run.
  s.Add(game::kSoundCommand, [](Context& c) { Sys(c, 4, 77); });
  const std::string outcome = guest.RunFrom(game::kGameEntry);
  EXPECT_EQ(outcome, "GuestExit 77") << guest.Errors();
  EXPECT_EQ(word_640, 0u) << "0x440640 cleared after the constructors";
  std::vector<u32> order(std::begin(startup), std::end(startup));
  order.push_back(0x00101928);
  order.push_back(0x00278130);
  ASSERT_EQ(s.Order(), order);
  // A return address on this processor is the address of the call plus 8, because the instruction
  // in the delay slot is skipped too. The expected 0x100108 for 0x00100F98 thus places its call at
  // 0x100100, where the constructors' call returned.
  struct Site {
    u32 routine;
    size_t k;
    u32 ra;
  } sites[] = {{0x00299E58, 0, 0x100100}, {0x00100F98, 0, 0x100108}, {0x00102128, 0, 0x100110},
               {0x00101538, 0, 0x100118}, {0x00101EA0, 0, 0x100120}, {0x00281BA0, 0, 0x100128},
               {0x00107E08, 0, 0x100130}, {0x001039B0, 0, 0x100138}, {0x00101928, 0, 0x100150},
               {0x001E5170, 0, 0x100164}, {0x001E5740, 0, 0x10016C}, {0x00103A88, 0, 0x100174},
               {0x00101928, 1, 0x10018C}};
  for (const Site& site : sites) {
    // Stops the test before the index below could run past the recorded calls.
    ASSERT_GT(s.Calls(site.routine).size(), site.k);
    EXPECT_EQ(s.Calls(site.routine)[site.k].Ra(), site.ra) << std::hex << site.routine;
  }
  EXPECT_EQ(s.Calls(game::kVsync)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(0x001039B0)[0].Arg(0), kBuffer);
  const auto& copies = s.Calls(game::kWordCopy);
  // The two copies use the same pair of addresses and the same count, with the addresses swapped.
  // The first runs before the menu and the second after it, so the region is saved to the buffer
  // at 0x581880 and then put back over whatever the menu left there.
  EXPECT_EQ((std::vector<u64>{copies[0].Arg(0), copies[0].Arg(1), copies[0].Arg(2)}),
            (std::vector<u64>{kBuffer + 0x40000, kRegion, 0x20000}));
  EXPECT_EQ((std::vector<u64>{copies[1].Arg(0), copies[1].Arg(1), copies[1].Arg(2)}),
            (std::vector<u64>{kRegion, kBuffer + 0x40000, 0x20000}));
  EXPECT_EQ(s.Calls(game::kMenuModeSetUp)[0].Arg(0), 8u);
  EXPECT_EQ(s.Calls(game::kMenuModeSetUp)[0].Arg(1), kBuffer + 0x200000);
  EXPECT_EQ(s.Calls(0x00103A88)[0].Arg(0), kBuffer);
  // main's register bases as its callees see them.
  const RecordedCall& constructors = s.Calls(0x00299E58)[0];
  EXPECT_EQ(constructors.gpr[lifted::kS0], 0x40000u);
  EXPECT_EQ(constructors.gpr[lifted::kS1], 0u);
  EXPECT_EQ(constructors.gpr[lifted::kS4], 0x3C0000u);
  EXPECT_EQ(constructors.gpr[lifted::kFp], 0x2B0000u);
  // The boot stage's first call: the sound level command.
  const RecordedCall& level = s.Calls(game::kSoundCommand)[0];
  EXPECT_EQ((std::vector<u64>{level.Arg(0), level.Arg(1), level.Arg(2)}), (std::vector<u64>{1, 48, 0x3FFF}));
}

TEST(GameMain, TheBootStageTakesTheTitleChoicesSheetsAndMenuModes) {
  struct Case {
    u32 choice;
    u32 sheet, archive, mode, title_word;
  } cases[] = {{0, 0x00112C18, 0x01B50000, 4, 0}, {1, 0x00112DB8, 0x01B70000, 5, 0},
               {2, 0x00112C18, 0x01B60000, 6, 1}, {3, 0x00112C18, 0x01B50000, 7, 0}};
  // Each choice selects a sheet routine, the archive word passed to it and a menu mode, which is
  // the choice plus 4. The three archive addresses are the distinct values planted by MainRun, so
  // a mix-up between them shows in the argument.
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "title choice " << k.choice);
    MainRun run;
    run.title = k.choice;
    // With the default script the first arrival follows the boot stage, and the second comes only
    // after a menu run, a sortie and outcome 2, so the menu's calls are complete by then.
    const std::vector<u32> heads = run.RunTo(kMenuHead, 2);  // through one whole menu run
    ASSERT_EQ(run.Count(k.sheet), 1u);
    EXPECT_EQ(run.Calls(k.sheet)[0].Arg(1), k.archive);
    EXPECT_EQ(Get32(game::kTitleWord), k.title_word);
    EXPECT_EQ(run.Count(0x00101020), k.title_word) << "the echo check runs for title choice 2 only";
    // The first of the two calls belongs to the start-up sequence, with mode 8, so the mode chosen
    // by the title is in the call with index 1.
    ASSERT_EQ(run.Count(0x001E5170), 2u);
    EXPECT_EQ(run.Calls(game::kMenuModeSetUp)[1].Arg(0), k.mode);
    EXPECT_EQ(run.Calls(game::kMenuModeSetUp)[1].Arg(1), kBuffer + 0x200000);
    EXPECT_EQ(run.Calls(game::kBoot)[0].Arg(0), 0u) << "a0 = 0 on the first boot pass";
    EXPECT_EQ(Get8(0x003B8E80), 127);
    EXPECT_EQ(Get32(game::kPlayerWords), 1u);
    EXPECT_EQ(Get32(game::kSecondFlag), 1u);
  }
}

TEST(GameMain, ANonZeroEchoCheckGoesBackToTheBootStage) {
  MainRun run;
  run.title = 2;
  run.echo = 1;
  // The run ends on the second arrival at the boot head, before that pass calls anything. The
  // title routine has therefore still run once, and the menu calls counted below are those of the
  // start-up sequence alone.
  run.RunTo(kBootHead, 2);
  EXPECT_EQ(run.Count(0x00101020), 1u);
  EXPECT_EQ(run.Count(0x001E5170), 1u) << "only the start-up menu run";
  ASSERT_EQ(run.Count(0x00104230), 1u);
}

TEST(GameMain, MenuResultsThreeAndFiveGoBackToTheTitleAndTheMenu) {
  {
    MainRun run;
    run.menu = {0, 3};
    run.RunTo(kBootHead, 2);
    EXPECT_EQ(run.Count(0x001E5740), 2u);
    EXPECT_EQ(run.Count(0x00101538), 1u) << "no sortie set-up";
  }
  {
    MainRun run;
    // The last result repeats, so both runs of the menu stage return 5 and the third arrival at
    // its head ends the test. That is why the expected order below holds two full menu passes
    // after a single title call.
    run.menu = {0, 5};
    run.RunTo(kMenuHead, 3);
    EXPECT_EQ(run.Count(0x00104230), 1u) << "the menu again without the boot stage";
    EXPECT_EQ(run.Calls(game::kMenuModeSetUp)[2].Arg(0), run.Calls(game::kMenuModeSetUp)[1].Arg(0));
    // The menu stage's brackets: black fill, save, the run, restore, the two machine blocks.
    EXPECT_EQ(run.OrderAfter(0x00104230),
              (std::vector<u32>{0x00101928, 0x00281C38, 0x001022D8, 0x00102378, 0x00112C18, 0x00111D70, 0x001039B0,
                                0x00101928, 0x001E5170, 0x001E5740, 0x00103A88, 0x00281C38, 0x00101928, 0x00101888,
                                0x00101888, 0x00111D70, 0x001039B0, 0x00101928, 0x001E5170, 0x001E5740, 0x00103A88,
                                0x00281C38, 0x00101928, 0x00101888, 0x00101888}));
    // The two blocks adjoin: 3640 words of 4 bytes are 14560 bytes, exactly the offset of the
    // second block from the first.
    const auto& zero = run.Calls(game::kZeroWords);
    EXPECT_EQ((std::vector<u64>{zero[0].Arg(0), zero[0].Arg(1), zero[1].Arg(0), zero[1].Arg(1)}),
              (std::vector<u64>{0x2BB8F0, 3640, 0x2BB8F0 + 14560, 3640}));
  }
}

TEST(GameMain, MenuResultSixPlaysItsMovieInsideTheScreenAreaBracket) {
  MainRun run;
  run.menu = {0, 6};
  run.RunTo(0x00100450, 1);
  // Taking the order after the last block clear leaves only what result 6 adds to a normal menu
  // pass.
  EXPECT_EQ(run.OrderAfter(0x00101888),
            (std::vector<u32>{0x00103D30, 0x00281C38, 0x00269500, 0x00197358, 0x00107E08, 0x00103F88, 0x00281C38,
                              0x00244F38}));
  const RecordedCall& movie = run.Calls(game::kMoviePlayer)[0];
  EXPECT_EQ((std::vector<u64>{movie.Arg(0), movie.Arg(1), movie.Arg(2), movie.Arg(3)}),
            (std::vector<u64>{0x433180, kMovieWork + 0x600000, 0xA00000, 1}));
  EXPECT_EQ(run.Calls(0x00103D30)[0].Arg(0), kBuffer + 0xC0000);
  // 0x1A41880 is the value MainRun stored in the load buffer word, so main must fetch the argument
  // from that word.
  EXPECT_EQ(run.Calls(game::kStartUp244F38)[0].Arg(1), 0x1A41880u);
  EXPECT_EQ(Get32(game::kSizeWord), 8200u);
}

TEST(GameMain, PlayerModesChooseTheVu1PacketTheCountersAndTheSortieRoutines) {
  struct Case {
    u32 title, menu;
    u8 mode;
    u32 packet;
    std::vector<u32> sortie;  // the routines of the sortie, in order
  } cases[] = {
      {0, 0, 0, 0x001100D8, {0x001080B0, 0x00108338}},
      {0, 2, 0, 0x001100D8, {0x001080B0, 0x00108338}},
      {0, 1, 2, 0x001100D8, {0x001080B0, 0x00133460, 0x00108338}},
      {0, 4, 3, 0x00110078, {0x00109190, 0x00109300}},
      {2, 0, 1, 0x001100D8, {0x001080B0, 0x00108338}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "menu result " << k.menu << " title " << k.title);
    MainRun run;
    run.title = k.title;
    run.menu = {0, k.menu};
    Put8(0x0042714B, 0xFF);  // no movie before the sortie
    // 0xFFFE tells a signed load from an unsigned one: as a signed halfword it is -2 and widens to
    // 0xFFFFFFFE, the value expected in kNextMode below, whereas zero extension would give
    // 0x0000FFFE.
    Put16(game::kRecord0Half22, 0xFFFE);
    Put8(game::kReplayByte, 0x33);
    run.RunTo(kOutcomeHead, 1);
    EXPECT_EQ(Get8(game::kGameMode), k.mode);
    EXPECT_EQ(run.Count(k.packet), 1u);
    std::vector<u32> sortie;
    // Keeps only the five routines that can make up a sortie, in call order, so the comparison
    // catches a routine of the wrong mode as well as a wrong sequence.
    for (u32 a : run.stand_ins.Order()) {
      if (a == 0x001080B0 || a == 0x00108338 || a == 0x00133460 || a == 0x00109190 || a == 0x00109300) {
        sortie.push_back(a);
      }
    }
    EXPECT_EQ(sortie, k.sortie);
    for (u32 a : k.sortie) {
      if (a != 0x00133460) { EXPECT_EQ(run.Calls(a)[0].Arg(0), 0u) << "the sortie number, cleared in the preparation"; }
    }
    EXPECT_EQ(Get32(game::kNextMode), 0xFFFFFFFEu) << "the machine selection, sign-extended";
    EXPECT_EQ(Get8(game::kResultCopy), 255);
    EXPECT_EQ(Get8(0x002B8F74), 1);
    const RecordedCall& timer = run.Calls(0x00276A18)[0];
    EXPECT_EQ((std::vector<u64>{timer.Arg(0), timer.Arg(1), timer.Arg(2), timer.Arg(3)}),
              (std::vector<u64>{0, 449, 60000, 0x1B3380}));
    // Counters of the preparation.
    const u16 starts = Get16(game::kProgress + 98);
    // In modes 1 and 3 the count at offset 98 goes up in both players' records. The second record
    // begins 656 bytes after the first, so its field lies at offset 754 from kProgress.
    EXPECT_EQ(starts, (k.mode == 1 || k.mode == 3) ? 1 : 0);
    EXPECT_EQ(Get16(game::kProgress + 656 + 98), starts);
    EXPECT_EQ(Get16(game::kProgress + 16), k.mode == 2 ? 1 : 0);
    // Menu results 0 and 2 both give player mode 0 and differ here: result 0 raises the counters
    // at offsets 8 and 12, while result 2 leaves them alone and sets kModeByte09 instead.
    EXPECT_EQ(Get16(game::kProgress + 8), (k.mode == 0 && k.menu != 2) ? 1 : 0);
    EXPECT_EQ(Get16(game::kProgress + 12), (k.mode == 0 && k.menu != 2) ? 1 : 0);
    EXPECT_EQ(Get8(game::kModeByte09), (k.mode == 0 && k.menu == 2) ? 1 : 0);
    EXPECT_EQ(Get8(0x002B690A), (k.mode == 0 && k.menu != 2) ? 1 : 0);
    if (k.mode == 2) {
      const RecordedCall& controls = run.Calls(game::kDefaultMap)[0];
      EXPECT_EQ((std::vector<u64>{controls.Arg(0), controls.Arg(1), controls.Arg(2)}),
                (std::vector<u64>{0x3B9110, 1, 0x2C0000}));
    }
  }
}

TEST(GameMain, TheTearDownWaitsForBothChannelsAndSwitchesTheActuatorsOffBeforeTheSound) {
  MainRun run;
  Put8(0x0042714B, 0xFF);
  const std::vector<u32> heads = run.RunTo(kOutcomeHead, 1);
  const std::vector<u32> tail = {0x00100794, 0x001007B8, 0x001007E0, kOutcomeHead};
  ASSERT_GE(heads.size(), tail.size());
  // The list ends with the outcome head because the hook records before it stops the run. The
  // three heads before it are the loops of the tear-down, each met once at the end and in address
  // order.
  EXPECT_EQ(std::vector<u32>(heads.end() - 4, heads.end()), tail);
  EXPECT_EQ(run.OrderAfter(0x00108338),
            (std::vector<u32>{0x00107E08, 0x00107F10, 0x00277010, 0x00281C38, 0x00107F10, 0x00281BA0, 0x00277D38,
                              0x00277D38, 0x00277438, 0x00281BA0, 0x001978D0, 0x00281BA0, 0x00107F10, 0x001967B8,
                              0x00196918, 0x00199AA8, 0x00281BA0, 0x00107F10, 0x0012C1B0, 0x0012C160, 0x0012C200,
                              0x0012C250, 0x00115758, 0x00281BA0, 0x00107F10}));
  // The step routine receives its own number, 0 to 4, so the arguments in call order prove that no
  // step is left out, repeated or swapped.
  std::vector<u64> steps;
  for (const RecordedCall& call : run.Calls(0x00107F10)) steps.push_back(call.Arg(0));
  EXPECT_EQ(steps, (std::vector<u64>{0, 1, 2, 3, 4}));
  EXPECT_EQ(run.Calls(game::kActuator)[0].Arg(0), 0u);
  EXPECT_EQ(run.Calls(game::kActuator)[1].Arg(0), 1u);
}

// The outcome handling: where each value leads and what it counts.
TEST(GameMain, EachOutcomeLeadsToItsNextStage) {
  struct Case {
    const char* what;
    u32 outcome;
    u32 entry;       // word 0x440ddc
    u16 starts;      // s16 P + 4
    u32 head;        // the head the run reaches next
    std::vector<u32> calls;  // the calls between the outcome head and that head
  } cases[] = {
      // clang-format off
      {"1: the next sortie of the run", 1, 0, 1, kSortieHead, {0x00105838, 0x00105910}},
      {"2 at entry 0: the menu", 2, 0, 1, kMenuHead, {}},
      {"2 with an entry: results screen, then the menu", 2, 3, 1, kMenuHead, {0x00105988, 0x00107410}},
      {"3: sheets and the menu", 3, 0, 1, kMenuHead, {0x00112C18, 0x00107F10}},
      {"4 before the first start: a movie and the title", 4, 0, 0, kBootHead, {0x001053E8, 0x001053F8}},
      {"4 later: results screen, menu", 4, 2, 1, kMenuHead, {0x00105988, 0x00107410}},
      {"7 first: the mode-9 menu and the title", 7, 0, 0, kBootHead,
       {0x001039B0, 0x00101928, 0x001E5170, 0x001E5740, 0x00103A88, 0x00281C38, 0x00101928, 0x001054C0, 0x001054D0}},
      {"7 later: the menu", 7, 0, 3, kMenuHead, {0x001054C0, 0x001054D0}},
      {"8: the title", 8, 0, 1, kBootHead, {}},
      {"0: the next preparation", 0, 0, 1, kPreparationHead, {}},
      {"5: the next preparation", 5, 0, 1, kPreparationHead, {}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MainRun run;
    run.outcome = k.outcome;
    Put8(0x0042714B, 0xFF);
    Put32(game::kEntryWord, k.entry);
    Put16(game::kProgress + 4, k.starts);
    Poison(game::kProgress + 208, 8, 0x00);
    run.RunTo(k.head, 2);  // the stage's second arrival follows the outcome
    EXPECT_EQ(Get8(game::kLeaveFlag), 0) << "the outcome is cleared";
    // The calls after the tear-down's last step (F_00107F10(4)).
    std::vector<u32> after;
    const auto& all = run.stand_ins.Order();
    // Looks for the fifth call of the step routine, which is step 4, the end of the tear-down. The
    // last call would not do, since outcome 3 calls the same routine a sixth time as part of its
    // own handling. Index 0 can stand for "not found" because the start-up calls come first.
    size_t last4 = 0;
    size_t seen = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == 0x00107F10 && ++seen == 5) last4 = i;
    }
    ASSERT_NE(last4, 0u);
    const std::vector<u32> next_stage_first = {0x00278130, 0x00111D70, 0x00199AA8, 0x001080A8};
    // Collects calls until one that opens a following stage, so the comparison covers the
    // outcome's own handling and nothing that comes after it.
    for (size_t i = last4 + 1; i < all.size(); ++i) {
      if (std::find(next_stage_first.begin(), next_stage_first.end(), all[i]) != next_stage_first.end()) break;
      after.push_back(all[i]);
    }
    EXPECT_EQ(after, k.calls);
  }
}

// The return address of the call written n-th (from 0) in the stage whose calls count from base:
// each call of a stage has a place of its own, whatever path runs it.
constexpr u32 StageReturn(u32 base, u32 n) { return base + 8 * n + 8; }

TEST(GameMain, EachCallOfTheModeLoopReturnsToItsOwnPlaceOnEveryPath) {
  // Bases for StageReturn; the boot and menu bases lie 4 bytes past their loop heads, while the
  // sortie and outcome stages count from the head itself. Calls on untaken paths still use up a
  // number: the sheet call of title choice 0 has n = 9 and returns to 0x100190 + 72 + 8 =
  // 0x1001E0, though choice 1's call, n = 8, did not run.
  constexpr u32 kBoot = 0x00100190, kMenu = 0x001002B4, kSetUp = 0x00100498;
  struct Site {
    u32 routine;
    size_t k;  // the routine's k-th call in the run
    u32 ra;
  };
  struct Case {
    const char* what;
    u32 title;
    std::vector<u32> menu;
    u32 outcome;
    u32 entry;       // word 0x440ddc
    u16 starts;      // s16 P + 4
    i32 balance;     // s32 P + 0
    u16 selection;   // the machine selection, 45 adds the sortie's movie
    u8 movie_byte;   // 0x42714b: 0xff, no movie before a one-player sortie
    u32 stage_data;  // word 0x440764: non-zero silences the stage's voices in the tear-down
    u32 head, n;     // the run ends at the n-th arrival at head
    std::vector<Site> sites;
  };
  // clang-format off
  const Case cases[] = {
      {"title choice 0", 0, {0}, 2, 0, 1, 0, 0, 0xFF, 0, kMenuHead, 1,
       {{0x00112C18, 0, StageReturn(kBoot, 9)}, {0x00102378, 0, StageReturn(kBoot, 7)}}},
      {"title choice 1", 1, {0}, 2, 0, 1, 0, 0, 0xFF, 0, kMenuHead, 1, {{0x00112DB8, 0, StageReturn(kBoot, 8)}}},
      {"title choice 2 and its echo check", 2, {0}, 2, 0, 1, 0, 0, 0xFF, 0, kMenuHead, 1,
       {{0x00112C18, 0, StageReturn(kBoot, 9)}, {0x00101020, 0, StageReturn(kBoot, 10)}}},
      {"menu result 6 and its movie", 0, {0, 6}, 2, 0, 1, 0, 0, 0xFF, 0, 0x00100450, 1,
       {{0x001039B0, 1, StageReturn(kMenu, 1)}, {0x001E5740, 1, StageReturn(kMenu, 4)},
        {0x00103A88, 1, StageReturn(kMenu, 5)}, {0x00269500, 0, StageReturn(kMenu, 12)},
        {0x00244F38, 0, StageReturn(kMenu, 17)}}},
      {"a one-player start's numbered movie", 0, {0}, 2, 0, 1, 0, 0, 0, 0, kPreparationHead, 1,
       {{0x00107FF0, 0, StageReturn(kSetUp, 10)}, {0x00103F88, 0, StageReturn(kSetUp, 14)}}},
      {"a mission in player mode 0", 0, {0}, 2, 0, 1, 0, 0, 0xFF, 0, kOutcomeHead, 1,
       {{0x00199AA8, 0, StageReturn(kSortieHead, 11)}, {0x001080B0, 0, 0x0010071C},
        {0x00108338, 0, StageReturn(kSortieHead, 14)}, {game::kVsync, 2, 0x00100808}}},
      {"a mission in player mode 2 with its replay set-up", 0, {0, 1}, 2, 0, 1, 0, 0, 0xFF, 0, kOutcomeHead, 1,
       {{0x00133460, 0, StageReturn(kSortieHead, 13)}, {0x00108338, 0, StageReturn(kSortieHead, 14)}}},
      {"a versus match", 0, {0, 4}, 2, 0, 1, 0, 0, 0xFF, 0, kOutcomeHead, 1,
       {{0x00199AA8, 0, StageReturn(kSortieHead, 11)}, {0x00109190, 0, 0x0010078C},
        {0x00109300, 0, StageReturn(kSortieHead, 12)}}},
      {"the movie of selection 45 and the stage's voices", 0, {0}, 2, 0, 1, 0, 45, 0xFF, 1, kOutcomeHead, 1,
       {{0x00107FF0, 0, StageReturn(kSortieHead, 5)}, {0x00103F88, 0, StageReturn(kSortieHead, 9)},
        {0x00199AA8, 0, StageReturn(kSortieHead, 11)}, {0x0015E238, 0, 0x00100800}, {game::kVsync, 2, 0x00100808}}},
      {"outcome 1 in player mode 0", 0, {0}, 1, 0, 1, 0, 0, 0xFF, 0, kSortieHead, 2,
       {{0x00105838, 0, StageReturn(kOutcomeHead, 0)}, {0x00105910, 0, StageReturn(kOutcomeHead, 1)}}},
      {"outcome 2 with an entry", 0, {0}, 2, 3, 1, 0, 0, 0xFF, 0, kMenuHead, 2,
       {{0x00105988, 0, StageReturn(kOutcomeHead, 2)}, {0x00107410, 0, StageReturn(kOutcomeHead, 3)}}},
      {"outcome 2 with the balance below -49999", 0, {0}, 2, 3, 0, -50000, 0, 0xFF, 0, kMenuHead, 2,
       {{0x00107410, 0, StageReturn(kOutcomeHead, 3)}, {0x001055D8, 0, StageReturn(kOutcomeHead, 4)},
        {0x001055E8, 0, StageReturn(kOutcomeHead, 5)}, {0x00102450, 0, StageReturn(kOutcomeHead, 6)}}},
      {"outcome 3", 0, {0}, 3, 0, 1, 0, 0, 0xFF, 0, kMenuHead, 2,
       {{0x00112C18, 1, StageReturn(kOutcomeHead, 7)}, {0x00107F10, 5, StageReturn(kOutcomeHead, 8)}}},
      {"outcome 4 before the first start", 0, {0}, 4, 0, 0, 0, 0, 0xFF, 0, kBootHead, 2,
       {{0x001053E8, 0, StageReturn(kOutcomeHead, 9)}, {0x001053F8, 0, StageReturn(kOutcomeHead, 10)}}},
      {"outcome 4 with an entry", 0, {0}, 4, 2, 1, 0, 0, 0xFF, 0, kMenuHead, 2,
       {{0x00105988, 0, StageReturn(kOutcomeHead, 11)}, {0x00107410, 0, StageReturn(kOutcomeHead, 12)}}},
      {"outcome 7 before the first start", 0, {0}, 7, 0, 0, 0, 0, 0xFF, 0, kBootHead, 2,
       {{0x001039B0, 2, StageReturn(kOutcomeHead, 13)}, {0x001E5170, 2, StageReturn(kOutcomeHead, 15)},
        {0x00103A88, 2, StageReturn(kOutcomeHead, 17)}, {0x001054C0, 0, StageReturn(kOutcomeHead, 20)},
        {0x001054D0, 0, StageReturn(kOutcomeHead, 21)}}},
      {"outcome 7 later", 0, {0}, 7, 0, 3, 0, 0, 0xFF, 0, kMenuHead, 2,
       {{0x001054C0, 0, StageReturn(kOutcomeHead, 22)}, {0x001054D0, 0, StageReturn(kOutcomeHead, 23)}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // This must come before the MainRun, whose constructor writes its starting values into guest
    // memory; resetting afterwards would lose them. The case's own words follow the constructor
    // for the same reason, as it zeroes several of them.
    ResetRuntime();  // fresh guest memory for each run
    MainRun run;
    run.title = k.title;
    run.menu = k.menu;
    run.outcome = k.outcome;
    Put32(game::kEntryWord, k.entry);
    Put16(game::kProgress + 4, k.starts);
    // The balance is signed but stored as a raw word: -50000 becomes 0xFFFF3CB0.
    Put32(game::kProgress, static_cast<u32>(k.balance));
    Put16(game::kRecord0Half22, k.selection);
    Put8(0x0042714B, k.movie_byte);
    Put32(game::kStageData, k.stage_data);
    run.RunTo(k.head, k.n);
    for (const Site& site : k.sites) {
      ASSERT_GT(run.Count(site.routine), site.k) << std::hex << site.routine;
      EXPECT_EQ(run.Calls(site.routine)[site.k].Ra(), site.ra) << std::hex << site.routine << " call " << site.k;
    }
  }
}

TEST(GameMain, OutcomeCountersAndFlags) {
  {
    SCOPED_TRACE("2 with a won sortie at entry 3");
    MainRun run;
    run.outcome = 2;
    Put8(0x0042714B, 0xFF);
    Put32(game::kEntryWord, 3);
    Put8(game::kOutcome, 3);
    // Three distinct bytes that the outcome adds to three halfwords of the progress record, at
    // offsets 32, 34 and 36. The first starts at 100 and ends at 105, which shows an addition and
    // not a store; the others go from 0 to 6 and 7.
    Put8(0x00427148, 5);
    Put8(0x00427149, 6);
    Put8(0x0042714A, 7);
    Put16(game::kProgress + 32, 100);
    // -50000 is the first value below the limit of -49999, so this case sits right at the edge of
    // the restart branch.
    Put32(game::kProgress + 0, static_cast<u32>(-50000));
    Put16(game::kProgress + 4, 0);
    run.RunTo(0x00100450, 2);  // through the next menu run
    EXPECT_EQ(Get16(game::kProgress + 14), 1);
    // The entry word is the index into the bytes from offset 208, so entry 3 marks byte 211; the
    // second block does the same with entry 1 and byte 209.
    EXPECT_EQ(Get8(game::kProgress + 208 + 3), 2);
    EXPECT_EQ(Get16(game::kProgress + 32), 105);
    EXPECT_EQ(Get16(game::kProgress + 34), 6);
    EXPECT_EQ(Get16(game::kProgress + 36), 7);
    const RecordedCall& results = run.Calls(0x00105988)[0];
    EXPECT_EQ((std::vector<u64>{results.Arg(0), results.Arg(1), results.Arg(2), results.Arg(3), results.Arg(4)}),
              (std::vector<u64>{kMovieWork, 2, 0x2B67D0, 3, 1}));
    ASSERT_EQ(run.Count(0x001055D8), 1u) << "the balance below -49999 restarts the progress";
    EXPECT_EQ(run.Calls(0x001055D8)[0].Arg(0), kMovieWork);
    EXPECT_EQ(run.Count(0x00102450), 1u);
    ASSERT_EQ(run.Count(0x001E5170), 3u);
    EXPECT_EQ(run.Calls(game::kMenuModeSetUp)[2].Arg(0), 0u) << "menu mode 0 after outcome 2";
  }
  {
    SCOPED_TRACE("7 with the low 24 bits of P + 20 at 1");
    MainRun run;
    run.outcome = 7;
    Put8(0x0042714B, 0xFF);
    Put32(game::kEntryWord, 1);
    // The top byte 0xAB must not disturb the test of the low 24 bits, which are 1. In
    // little-endian order the word's bytes are 01, 00, 00, AB, so the 1 expected at offset 22
    // lands in bits 16 to 23, which were 0 before.
    Put32(game::kProgress + 20, 0xAB000001);
    Put32(game::kProgress + 24, 41);
    Put16(game::kProgress + 4, 3);
    run.RunTo(kMenuHead, 2);
    EXPECT_EQ(Get8(game::kProgress + 22), 1);
    EXPECT_EQ(Get32(game::kProgress + 24), 42u);
    EXPECT_EQ(Get16(game::kProgress + 4), 4);
    EXPECT_EQ(Get8(game::kProgress + 208 + 1), 2);
    // The argument is 3, the count as it stood at the start, although the record holds 4 by the
    // end of the run.
    EXPECT_EQ(run.Calls(0x001054D0)[0].Arg(0), 3u);
  }
}

TEST(GameMain, TwoPlayerResultCountersTakeEachRecordAtItsHead) {
  struct Case {
    u32 outcome;
    u8 result;
    u16 starts0, starts1, wins0, wins1;
    u32 head0, head1;
  } cases[] = {
      {3, 0, 1, 1, 0, 1, 0x00100C90, 0x00100CCC},
      {3, 1, 1, 1, 1, 0, 0x00100C90, 0x00100CCC},
      {3, 255, 0, 0, 0, 0, 0x00100C90, 0x00100CCC},
      {3, 2, 0, 0, 0, 0, 0x00100C90, 0x00100CCC},
  };
  // Result 0 counts a win for the second record and result 1 for the first, with a start for both.
  // With 255 or 2 nothing is counted, yet both record heads are still visited once, so the
  // decision is made for each record inside the loop.
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "match result " << int(k.result));
    MainRun run;
    run.menu = {0, 4};
    run.outcome = k.outcome;
    // The match result has to be written while the versus loop runs, because the preparation sets
    // kResultCopy to 255 and a value stored before the run would not survive.
    run.stand_ins.Add(game::kVersusFrameLoop, [&](Context&) {
      Put8(game::kLeaveFlag, static_cast<u8>(k.outcome));
      Put8(game::kResultCopy, k.result);
    });
    // Install() would replace the versus loop's behaviour: add the others by hand.
    for (u32 a : kMainCallees) {
      if (a != 0x00109300) run.stand_ins.Add(a);
    }
    run.stand_ins.Add(game::kFrameLoop, StandIns::Script({StandIns::Returns(0), StandIns::Returns(4)}));
    run.stand_ins.Add(game::kBoot, StandIns::Returns(0));
    Context ctx = NewGuestContext();
    StopAtHead stop(ctx, 0x00100450, 2);  // through the next menu run
    EXPECT_THROW(CallGuest(ctx, kMain), Stop);
    EXPECT_EQ(Get16(game::kProgress + 98), k.starts0);
    EXPECT_EQ(Get16(game::kProgress + 656 + 98), k.starts1);
    EXPECT_EQ(Get16(game::kProgress + 100), k.wins0);
    EXPECT_EQ(Get16(game::kProgress + 656 + 100), k.wins1);
    EXPECT_EQ(stop.Count(k.head0), 1u);
    EXPECT_EQ(stop.Count(k.head1), 1u);
    // The three set-up calls are those of the start-up, the first menu run and the menu run after
    // the match; the last one carries the mode under test.
    ASSERT_EQ(run.Count(0x001E5170), 3u);
    EXPECT_EQ(run.Calls(game::kMenuModeSetUp)[2].Arg(0), 5u) << "menu mode 5 after outcome 3 in player mode 3";
  }
}

TEST(GameMain, AFailedMissionPrintsTwentyTimesOrInPlayerModeOneReturnsAtOnce) {
  // Title choices 0 and 2 lead to player modes 0 and 1, the two sides of the branch taken when the
  // mission set-up returns -1.
  for (u32 title : {0u, 2u}) {
    SCOPED_TRACE(testing::Message() << "title choice " << title);
    MainRun run;
    run.title = title;
    run.mission = -1;
    Put8(0x0042714B, 0xFF);
    // A failed mission goes back through the boot stage, so the second arrival at the menu head
    // takes in the second title call, whose argument is checked below.
    const std::vector<u32> heads = run.RunTo(kMenuHead, 2);  // through the next boot pass
    const size_t prints = title == 2 ? 0 : 20;
    EXPECT_EQ(run.Count(0x0029E158), prints);
    EXPECT_EQ(static_cast<size_t>(std::count(heads.begin(), heads.end(), 0x00100740)), prints);
    for (const RecordedCall& call : run.Calls(game::kPrintf)) EXPECT_EQ(call.Arg(0), 0x433198u);
    // The frame loop must not start after a failed set-up. The single call of 0x00107E08 is the
    // one from the start-up sequence, so the tear-down did not run either.
    EXPECT_EQ(run.Count(0x00108338), 0u);
    EXPECT_EQ(run.Count(0x00107E08), 1u) << "no tear-down";
    ASSERT_EQ(run.Count(0x00104230), 2u);
    EXPECT_EQ(run.Calls(game::kBoot)[1].Arg(0), 1u) << "a0 = 1 on a later boot pass";
  }
}

TEST(GameMain, TheEndingLastsTwoHundredAndFiftyFrames) {
  MainRun run;
  run.title = 2;
  run.outcome = 3;
  Put8(0x0042714B, 0xFF);
  Put8(0x002B690B, 1);
  // The byte at 0x2B690B is set again when the frame loop runs, next to the outcome, so that it
  // holds 1 when the outcome is handled whatever the earlier stages wrote to it.
  run.stand_ins.Add(0x00108338, [](Context&) {
    Put8(game::kLeaveFlag, 3);
    Put8(0x002B690B, 1);
  });
  for (u32 a : kMainCallees) {
    if (a != 0x00108338) run.stand_ins.Add(a);
  }
  run.stand_ins.Add(game::kBoot, StandIns::Returns(2));
  run.stand_ins.Add(game::kEcho, StandIns::Returns(0));
  run.stand_ins.Add(0x001080B0, StandIns::Returns(0));
  run.stand_ins.Add(game::kFrameLoop, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  // The ending leads back to the title, so the second arrival at the boot head marks its end, with
  // every frame already recorded.
  StopAtHead stop(ctx, kBootHead, 2);
  EXPECT_THROW(CallGuest(ctx, kMain), Stop);
  EXPECT_EQ(stop.Count(kEndingHead), 250u);
  EXPECT_EQ(run.Count(0x0010A8B8), 250u);
  // Two calls a frame over 250 frames make 500.
  EXPECT_EQ(run.Count(0x00110550), 500u);
  EXPECT_EQ(run.Calls(game::kMessageOpen)[0].Arg(0), 2u);
  // The ninth argument is the frame counter.
  EXPECT_EQ(run.Calls(game::kSetPixelTest)[0].Word(0), 0u);
  // With two calls a frame, call n belongs to frame n / 2: call 3 is the second of frame 1, and
  // call 499 the second of the last frame, 249.
  EXPECT_EQ(run.Calls(game::kSetPixelTest)[3].Word(0), 1u);
  EXPECT_EQ(run.Calls(game::kSetPixelTest)[499].Word(0), 249u);
  const RecordedCall& test = run.Calls(game::kSetPixelTest)[0];
  std::vector<u64> args;
  for (int n = 0; n < 8; ++n) args.push_back(test.Arg(n));
  EXPECT_EQ(args, (std::vector<u64>{0, 0, 255, 0, 0, 0, 1, 1}));
  EXPECT_EQ(run.Count(0x001053E8), 0u);
  // The one sheet call comes from the boot stage for title choice 2; without the ending, outcome 3
  // would have added another.
  EXPECT_EQ(run.Count(0x00112C18), 1u) << "no sheets after the ending";
  EXPECT_EQ(Get8(game::kLeaveFlag), 0);
}

}  // namespace
