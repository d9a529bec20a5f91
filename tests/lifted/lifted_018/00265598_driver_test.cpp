// The two machine-screen submenus' state drivers, set-ups, draw steps and load steps at their
// interface, called frame by frame as the nested frame loops call them: the first call's set-up
// (through the real set-up, zero fill, element set-up and key-repeat routines) on poisoned memory,
// the page protocol (every-frame routine, load step, poll, prepare, run) with recording page
// routines laid into the page tables, the load-step count table, page changes and saturating
// counters, the draw steps' slot choice, submenu A's panel draw and panel animation step, and the
// stops on an empty page-table slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Page routines laid into the page tables.
constexpr u32 kLoad = 0x00700000, kPrepare = 0x00700010, kEvery = 0x00700020, kRun = 0x00700030;
constexpr u32 kDraw0 = 0x00700040, kDraw1 = 0x00700050;

struct Submenu {
  const char* name;
  u32 driver, setup, draw, load, flag, pointer, block, end, table, counts, size, file, buffer;
};
constexpr Submenu kA{"A", 0x002656C8, 0x00265598, 0x002658F0, 0x00265978, 0x00441160, 0x00441164, 0x00440B9C,
                     0x00441640, 0x00428798, 0x00428700, 5568, 1996, 0x00680000};
constexpr Submenu kB{"B", 0x00267548, 0x00267480, 0x00267770, 0x002677F8, 0x0044116C, 0x00441170, 0x00440B98,
                     0x00441644, 0x00428800, 0x004287F8, 11616, 1997, 0};
constexpr u32 kWA = 0x00600000, kWB = 0x00610000;
u32 WorkOf(const Submenu& s) { return s.driver == kA.driver ? kWA : kWB; }

// Page p's entry of submenu s: the six routine words.
void PutEntry(const Submenu& s, u32 p, u32 load, u32 prepare = kPrepare, u32 every = kEvery, u32 run = kRun) {
  PutWords(s.table + 24 * p, {load, prepare, every, run, kDraw0, kDraw1});
}

// A work area already set up (flag 1): poisoned, the driver fields as given.
void LayWork(const Submenu& s, u8 page, u8 requested, u8 ready = 0, u8 loaded = 0, u8 wait = 0) {
  const u32 w = WorkOf(s);
  Poison(w, s.size, 0xCD);
  Put32(s.flag, 1);
  Put32(s.pointer, w);
  Put8(w + 0, page);
  Put8(w + 1, requested);
  Put8(w + 2, ready);
  Put8(w + 6, loaded);
  Put8(w + 7, 0);
  Put8(w + 8, wait);
  Put32(w + 12, 0);
  Put32(w + 20, 0);
  Put32(w + 24, 0);
}

// Stand-ins for the page routines and the poll; the page routines answer as given.
void AddPage(StandIns& s, u64 prepare_v0 = 1, u64 run_v0 = 1, u64 load_v0 = 0) {
  s.Add(kLoad, StandIns::Returns(load_v0), "load step");
  s.Add(kPrepare, StandIns::Returns(prepare_v0), "prepare");
  s.Add(kEvery, {}, "every frame");
  s.Add(kRun, StandIns::Returns(run_v0), "run");
  s.Add(game::kPoll);
}

// The page routine calls of the stand-ins since `from`, as letters: E every frame, L load step,
// W poll, P prepare, R run.
std::string Trace(const StandIns& s, size_t from = 0) {
  std::string t;
  for (size_t k = from; k < s.Order().size(); ++k) {
    const u32 a = s.Order()[k];
    const u32 addresses[6] = {kEvery, kLoad, game::kPoll, kPrepare, kRun, game::kReadFile};
    char letter = '?';
    for (int n = 0; n < 6; ++n)
      if (a == addresses[n]) letter = "ELWPRF"[n];
    t += letter;
  }
  return t;
}

TEST(SubmenuDriver, FirstCallSetsTheSubmenuUpAndStartsPageOne) {
  for (const Submenu& sub : {kA, kB}) {
    SCOPED_TRACE(sub.name);
    Rows rows(
        {sub.driver, sub.setup, sub.load, game::kZeroFill, game::kElementInit, game::kSetKeyRepeat, game::kInputPort});
    const u32 w = WorkOf(sub);
    Poison(w, sub.size + 64, 0xCD);
    Poison(game::kRepeatRecords, 160, 0xEE);
    Put32(sub.flag, 0);
    Put32(sub.block, w);
    Put32(sub.pointer, 0x12345678);
    Put32(game::kMenuWordE4, 0xAAAA);
    Put32(game::kSignal, 0xBBBB);
    Put32(game::kLoadBufferWord, 0x00680000);
    PutEntry(sub, 1, sub.load);
    StandIns s;
    AddPage(s);
    s.Add(game::kReadFile, StandIns::Returns(0));
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, sub.driver, Returns::kWordPair);
    EXPECT_EQ(static_cast<u32>(r.v0), 1u);
    EXPECT_EQ(static_cast<u32>(r.v1), w);
    EXPECT_EQ(Get32(sub.flag), 1u);
    EXPECT_EQ(Get32(sub.pointer), w);
    EXPECT_EQ(Get32(sub.end), w + sub.size);
    // Every byte of the work area is 0 but these (the set-up's, then page 1 started and its load
    // step run, which asked for a read).
    std::vector<u8> expect(sub.size, 0);
    expect[0] = 1;
    expect[1] = 1;
    expect[6] = 1;
    expect[8] = 1;
    expect[12] = 1;
    expect[18] = 1;
    expect[24] = 1;
    if (sub.driver == kA.driver) {
      expect[194] = 1;
      const auto put = [&expect](u32 at, u32 v) {
        for (u32 b = 0; b < 4; ++b) expect[at + b] = static_cast<u8>(v >> 8 * b);
      };
      const float rect[4] = {256.0f, 80.0f, 344.0f, 248.0f};
      for (u32 k = 0; k < 4; ++k) put(32 + 16 + 4 * k, Bits(rect[k]));
      put(32 + 40, Bits(4.0f));
      const u32 colours[6] = {5, 125, 150, 255, 134, 45};
      for (u32 k = 0; k < 3; ++k) put(32 + 64 + 4 * k, colours[k]);
      for (u32 k = 0; k < 3; ++k) put(32 + 80 + 4 * k, colours[3 + k]);
      expect[32 + 35] = 3;
      put(32 + 112, 2);
      put(32 + 116, 77);
      put(32 + 120, 99);
      expect[32 + 44] = 1;
      EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
    } else {
      expect[34] = 1;
      EXPECT_EQ(Get32(game::kMenuWordE4), 0xAAAAu);
      EXPECT_EQ(Get32(game::kSignal), 0xBBBBu);
    }
    const std::vector<u8> got = GetBytes(w, sub.size);
    for (u32 k = 0; k < sub.size; ++k) ASSERT_EQ(got[k], expect[k]) << "byte +" << k;
    EXPECT_EQ(Get8(w + sub.size), 0xCD);
    // Key repeat for controller 1, slots 0-5 of both records at 20 and 10 frames.
    EXPECT_EQ(Get32(game::kPortWord), 1u);
    for (u32 port = 0; port < 2; ++port)
      for (u32 slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(Get8(game::kRepeatRecords + 80 * port + 64 + slot), slot < 6 ? 20 : 0xEE) << port << slot;
        EXPECT_EQ(Get8(game::kRepeatRecords + 80 * port + 72 + slot), slot < 6 ? 10 : 0xEE) << port << slot;
      }
    // Page 1: the every-frame routine, then the load step, which starts the file's read.
    EXPECT_EQ(Trace(s), "EF");
    ASSERT_EQ(s.Calls(game::kReadFile).size(), 1u);
    const RecordedCall& read = s.Calls(game::kReadFile)[0];
    EXPECT_EQ(read.Arg(0), sub.file);
    EXPECT_EQ(read.Arg(1), sub.driver == kA.driver ? 0x00680000u : w + sub.size);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 0u);
    EXPECT_EQ(read.Ra(), sub.load + 16);
    EXPECT_EQ(s.Calls(kEvery)[0].Ra(), sub.driver + 24);
  }
}

TEST(SubmenuDriver, TypicalPageWaitsForItsReadThenPreparesAndRuns) {
  for (const Submenu& sub : {kA, kB}) {
    SCOPED_TRACE(sub.name);
    Rows rows({sub.driver});
    const u32 w = WorkOf(sub);
    LayWork(sub, 0, 1);
    PutEntry(sub, 1, kLoad);
    Put32(sub.counts + 4, 1);
    Put32(game::kReadDone, 0);
    StandIns s;
    AddPage(s, 1, 1, 1);
    const u32 entry = sub.table + 24;
    struct Frame {
      std::string calls;
      u32 page_frames, runs;
    };
    const Frame frames[] = {{"EL", 1, 0}, {"EW", 2, 0}, {"EW", 3, 0}, {"EWPR", 4, 1}, {"ER", 5, 2}, {"ER", 6, 3}};
    for (u32 f = 0; f < 6; ++f) {
      SCOPED_TRACE(f);
      if (f == 3) Put32(game::kReadDone, 1997);
      const size_t from = s.Order().size();
      Context ctx = NewGuestContext();
      const GuestResult r = CallGuest(ctx, sub.driver, Returns::kWordPair);
      EXPECT_EQ(Trace(s, from), frames[f].calls);
      EXPECT_EQ(static_cast<u32>(r.v0), f + 1);
      EXPECT_EQ(static_cast<u32>(r.v1), w);
      EXPECT_EQ(Get32(w + 24), frames[f].page_frames);
      EXPECT_EQ(Get32(w + 20), frames[f].runs);
      EXPECT_EQ(Get8(w + 8), 1);
      EXPECT_EQ(Get8(w + 5), 0xCD);
      EXPECT_EQ(Get8(w + 18), 0xCD);
    }
    EXPECT_EQ(Get8(w + 2), 1);
    EXPECT_EQ(Get8(w + 7), 1);
    // The routines' registers: v0 = their own address (the entry's at the every-frame call),
    // a0 = the work area at the load step and the run routine, ra = call site + 8.
    const RecordedCall& every = s.Calls(kEvery)[0];
    EXPECT_EQ(every.gpr[lifted::kV0], entry);
    EXPECT_EQ(every.Ra(), sub.driver + 24);
    const RecordedCall& load = s.Calls(kLoad)[0];
    EXPECT_EQ(load.gpr[lifted::kV0], kLoad);
    EXPECT_EQ(load.Arg(0), w);
    EXPECT_EQ(load.Ra(), sub.driver + 32);
    EXPECT_EQ(s.Calls(game::kPoll)[0].Ra(), sub.driver + 40);
    EXPECT_EQ(s.Calls(kPrepare)[0].gpr[lifted::kV0], kPrepare);
    EXPECT_EQ(s.Calls(kPrepare)[0].Ra(), sub.driver + 48);
    EXPECT_EQ(s.Calls(kRun)[0].gpr[lifted::kV0], kRun);
    EXPECT_EQ(s.Calls(kRun)[0].Arg(0), w);
    EXPECT_EQ(s.Calls(kRun)[0].Ra(), sub.driver + 56);
  }
}

TEST(SubmenuDriver, LoadStepCountWordRearmsTheLoadStep) {
  struct Case {
    i32 count;
    u8 prepares;      // prepare count before the first call
    bool new_page;    // the first call changes to page 1 (clearing the count)
    const char* calls;  // load steps and prepares over eight calls
  };
  // clang-format off
  const Case cases[] = {
      {3, 0, true, "LPLPLPPP"},     {1, 0, true, "LPPPPPPP"},  {0, 0, true, "LPPPPPPP"},
      {-7, 0, true, "LPPPPPPP"},    {300, 0, true, "LPLPLPLP"}, {255, 254, false, "PPLPLPLP"},
      {256, 254, false, "PLPLPLPL"}, {2, 254, false, "PPLPLPPP"},
  };
  // clang-format on
  for (const Submenu& sub : {kA, kB}) {
    Rows rows({sub.driver});
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(sub.name) + " " + std::to_string(k.count));
      const u32 w = WorkOf(sub);
      if (k.new_page) {
        LayWork(sub, 0, 1);
      } else {
        LayWork(sub, 1, 1, 0, 1, 0);
        Put8(w + 7, k.prepares);
      }
      PutEntry(sub, 1, kLoad);
      Put32(sub.counts + 4, static_cast<u32>(k.count));
      StandIns s;
      AddPage(s, 0, 1, 0);
      for (int f = 0; f < 8; ++f) {
        Context ctx = NewGuestContext();
        CallGuest(ctx, sub.driver);
      }
      std::string t;
      for (char ch : Trace(s))
        if (ch == 'L' || ch == 'P') t += ch;
      EXPECT_EQ(t, k.calls);
      EXPECT_TRUE(s.Calls(game::kPoll).empty());
      EXPECT_TRUE(s.Calls(kRun).empty());
    }
  }
}

TEST(SubmenuDriver, PageChangesLowBytesIdlePagesAndCounters) {
  Rows rows({kA.driver, kB.driver});
  for (const Submenu& sub : {kA, kB}) {
    SCOPED_TRACE(sub.name);
    const u32 w = WorkOf(sub);
    {
      // A run answer of 0x302 requests page 2; the next call clears the page fields in place.
      LayWork(sub, 1, 1, 1, 1, 1);
      PutEntry(sub, 1, kLoad);
      PutEntry(sub, 2, 0);
      StandIns s;
      AddPage(s, 0x100, 0x302);
      Context ctx = NewGuestContext();
      CallGuest(ctx, sub.driver);
      EXPECT_EQ(Get8(w + 1), 2);
      EXPECT_EQ(Trace(s), "ER");
      for (u32 b : {2u, 3u, 4u, 7u}) Put8(w + b, 0x77);
      Put32(w + 20, 0x11111111);
      Put32(w + 24, 0x22222222);
      MemorySnapshot snap({{w, sub.size}});
      CallGuest(ctx, sub.driver);
      // Page 2 has no load step: only the every-frame call, and +8 stays 0 after the change.
      EXPECT_EQ(Trace(s), "ERE");
      EXPECT_EQ(Get8(w + 0), 2);
      for (u32 b : {2u, 3u, 4u, 7u, 8u}) EXPECT_EQ(Get8(w + b), 0) << b;
      EXPECT_EQ(Get8(w + 6), 1);
      EXPECT_EQ(Get32(w + 20), 0u);
      EXPECT_EQ(Get32(w + 24), 1u);
      EXPECT_EQ(snap.ChangesOutside({{w, 9}, {w + 12, 4}, {w + 20, 8}}), "");
      // The next call prepares without a poll; a prepare answer of 0x100 leaves the page not ready.
      CallGuest(ctx, sub.driver);
      EXPECT_EQ(Trace(s), "EREEP");
      EXPECT_EQ(Get8(w + 2), 0);
      EXPECT_EQ(Get8(w + 6), 1);
    }
    {
      // Counters held at 0xffffffff stay there; requested = current clears nothing.
      LayWork(sub, 1, 1, 1, 1, 0);
      Put8(w + 3, 9);
      Put8(w + 4, 9);
      Put32(w + 20, 0xFFFFFFFF);
      Put32(w + 24, 0xFFFFFFFF);
      Put32(w + 12, 0xFFFFFFFF);
      PutEntry(sub, 1, kLoad);
      StandIns s;
      AddPage(s);
      Context ctx = NewGuestContext();
      const GuestResult r = CallGuest(ctx, sub.driver, Returns::kWordPair);
      EXPECT_EQ(Trace(s), "ER");
      EXPECT_EQ(Get32(w + 20), 0xFFFFFFFFu);
      EXPECT_EQ(Get32(w + 24), 0xFFFFFFFFu);
      EXPECT_EQ(Get32(w + 12), 0u);
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(Get8(w + 3), 9);
      EXPECT_EQ(Get8(w + 4), 9);
    }
    {
      // Page 0 (a run answer of 0): nothing is called, only the frame count moves.
      LayWork(sub, 0, 0);
      PutEntry(sub, 0, 0xDEAD0000, 0xDEAD0000, 0xDEAD0000, 0xDEAD0000);
      StandIns s;
      AddPage(s);
      MemorySnapshot snap({{w, sub.size}});
      for (u32 f = 1; f <= 3; ++f) {
        Context ctx = NewGuestContext();
        EXPECT_EQ(static_cast<u32>(CallGuest(ctx, sub.driver, Returns::kWordPair).v0), f);
      }
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.ChangesOutside({{w + 12, 4}}), "");
    }
  }
}

TEST(SubmenuDriver, EmptySlotsStopTheRun) {
  Rows rows({kA.driver, kB.driver, kA.draw, kB.draw});
  for (const Submenu& sub : {kA, kB}) {
    SCOPED_TRACE(sub.name);
    StandIns s;
    AddPage(s);
    s.Add(game::kSubmenuAPanelDraw);
    // Every frame, prepare and run slots of 0.
    LayWork(sub, 1, 1);
    PutEntry(sub, 1, 0, kPrepare, 0, kRun);
    EXPECT_THROW(Call(sub.driver), Unimplemented);
    LayWork(sub, 1, 1, 0, 1);
    PutEntry(sub, 1, 0, 0, kEvery, kRun);
    EXPECT_THROW(Call(sub.driver), Unimplemented);
    LayWork(sub, 1, 1, 1, 1);
    PutEntry(sub, 1, 0, kPrepare, kEvery, 0);
    EXPECT_THROW(Call(sub.driver), Unimplemented);
    // A draw slot of 0 on a drawn page.
    LayWork(sub, 1, 1, 1, 1);
    PutWords(sub.table + 24 + 16, {0, kDraw1});
    EXPECT_THROW(Call(sub.draw, {0, 1}), Unimplemented);
  }
}

TEST(SubmenuLoadStep, ReadsTheFileOnlyWhilePending) {
  for (const Submenu& sub : {kA, kB}) {
    SCOPED_TRACE(sub.name);
    Rows rows({sub.load});
    const u32 w = WorkOf(sub);
    Put32(sub.pointer, w);
    Put32(game::kLoadBufferWord, 0x00680000);
    Put32(kB.end, kWB + kB.size);
    for (u8 pending : {0, 1, 0x80}) {
      Put8(w + 18, pending);
      StandIns s;
      s.Add(game::kReadFile, StandIns::Returns(1));  // refused: another read is marked
      MemorySnapshot snap({{w, sub.size}, {game::kReadMode, 32}});
      const CallResult r = Call(sub.load, {0x5555}, Returns::kWord);
      EXPECT_EQ(r.v0, pending != 0 ? 1u : 0u);
      ASSERT_EQ(s.Calls(game::kReadFile).size(), pending != 0 ? 1u : 0u);
      if (pending != 0) {
        EXPECT_EQ(s.Calls(game::kReadFile)[0].Arg(0), sub.file);
        EXPECT_EQ(s.Calls(game::kReadFile)[0].Arg(1), sub.driver == kA.driver ? 0x00680000u : kWB + kB.size);
      }
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

TEST(SubmenuDrawStep, CallsThePassSlotOfADrawnPage) {
  Rows rows({kA.draw, kB.draw});
  struct Case {
    u8 page, ready, loaded;
    u32 pass;
    u32 drawn;  // 0: none
  };
  const Case cases[] = {{0, 1, 1, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 0, 1, 0},
                        {1, 1, 1, 0, kDraw0}, {1, 1, 1, 1, kDraw1}, {1, 9, 9, 0x100, kDraw1}};
  for (const Submenu& sub : {kA, kB}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(sub.name) + " pass " + std::to_string(k.pass));
      const u32 w = WorkOf(sub);
      LayWork(sub, k.page, k.page, k.ready, k.loaded);
      PutEntry(sub, 1, 0);
      Put32(game::kFieldWord, 0xCCCC);
      StandIns s;
      s.Add(kDraw0);
      s.Add(kDraw1);
      s.Add(game::kSubmenuAPanelDraw);
      MemorySnapshot snap({{w, sub.size}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {k.pass, 0x80000001});
      CallGuest(ctx, sub.draw);
      EXPECT_EQ(Get32(game::kFieldWord), 0x80000001u);
      std::vector<u32> expect;
      if (k.drawn != 0) expect.push_back(k.drawn);
      if (sub.driver == kA.driver) expect.push_back(game::kSubmenuAPanelDraw);
      ASSERT_EQ(s.Order(), expect);
      if (k.drawn != 0) {
        const RecordedCall& d = s.Calls(k.drawn)[0];
        EXPECT_EQ(d.Arg(0), k.drawn);
        EXPECT_EQ(d.Arg(1), 1u);
        EXPECT_EQ(d.Ra(), sub.draw + 16);
      }
      // Submenu A ends in a jump to the panel draw: it returns to the draw step's caller.
      if (sub.driver == kA.driver) {
        EXPECT_EQ(s.Calls(game::kSubmenuAPanelDraw)[0].Ra(), kReturnSentinel);
        EXPECT_EQ(s.Calls(game::kSubmenuAPanelDraw)[0].Sp(), kTestSp);
      }
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

TEST(SubmenuAPanel, DrawsTheBoxByPhaseAndTheTextScreenOnceOpen) {
  Rows rows({game::kSubmenuAPanelDraw});
  struct Case {
    u8 phase, done, open;
    bool box;
  };
  const Case cases[] = {{0, 0, 0, false}, {0, 5, 1, false}, {1, 0, 1, false}, {1, 1, 0, true},
                        {2, 0, 1, true},  {2, 3, 1, false}, {3, 0, 0, false}, {1, 255, 1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.phase) + "/" + std::to_string(k.done) + "/" + std::to_string(k.open));
    LayWork(kA, 1, 1);
    Put8(kWA + 64, k.phase);
    Put8(kWA + 65, k.done);
    Put8(kWA + 16, k.open);
    Put32(kWA + 108, 0x5A);
    StandIns s;
    s.Add(game::kBoxDrawer);
    s.Add(game::kHudText);
    MemorySnapshot snap({{kWA, kA.size}});
    Call(game::kSubmenuAPanelDraw);
    std::vector<u32> expect;
    if (k.box) expect.push_back(game::kBoxDrawer);
    if (k.open != 0) expect.push_back(game::kHudText);
    ASSERT_EQ(s.Order(), expect);
    if (k.box) {
      EXPECT_EQ(s.Calls(game::kBoxDrawer)[0].Arg(0), kWA + 32);
      EXPECT_EQ(s.Calls(game::kBoxDrawer)[0].Ra(), game::kSubmenuAPanelDraw + 16);
    }
    if (k.open != 0) {
      const RecordedCall& h = s.Calls(game::kHudText)[0];
      EXPECT_EQ(h.Arg(0), 0u);
      EXPECT_EQ(h.Arg(1), 0u);
      EXPECT_EQ(h.Arg(2), 0x5Au);
      EXPECT_EQ(h.Ra(), kReturnSentinel);
    }
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(SubmenuAPanel, AnimationStepSetsPanelOpenInPhaseOne) {
  Rows rows({game::kSubmenuAPanelStep});
  struct Case {
    u8 phase_after, open_before, open_after;
  };
  for (const Case& k : {Case{1, 0, 1}, Case{2, 0, 0}, Case{2, 1, 1}, Case{0, 0, 0}, Case{1, 1, 1}}) {
    LayWork(kA, 1, 1);
    Put8(kWA + 16, k.open_before);
    StandIns s;
    s.Add(game::kAnimate, [&k](Context& c) { Put8(static_cast<u32>(c.gpr[lifted::kA0]) + 32, k.phase_after); });
    MemorySnapshot snap({{kWA, kA.size}});
    Call(game::kSubmenuAPanelStep);
    ASSERT_EQ(s.Calls(game::kAnimate).size(), 1u);
    EXPECT_EQ(s.Calls(game::kAnimate)[0].Arg(0), kWA + 32);
    EXPECT_EQ(s.Calls(game::kAnimate)[0].Ra(), game::kSubmenuAPanelStep + 16);
    EXPECT_EQ(Get8(kWA + 16), k.open_after);
    EXPECT_EQ(snap.ChangesOutside({{kWA + 16, 1}, {kWA + 64, 1}}), "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
