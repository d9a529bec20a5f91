// Tests of the disc archive's file loading (generated/guest/lifted_009/001aace0.cpp) at the
// routines' interface: the CD/DVD library routines are stand-ins with scripted answers, the
// request record and the table of contents are hand-built fixtures.
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

// Entry of the routine that sets the exclusive word back to 0; the last test calls it by this
// address.
constexpr u32 kRelease = 0x001ADFD8;
constexpr u32 kBuffer = 0x00600000;

// Runs in a context the caller keeps, so a test can make several guest calls in a row, and reads
// the answer as a 32-bit word.
GuestResult Guest(Context& ctx, u32 fn, std::initializer_list<u64> args) {
  SetArgs(ctx, args);
  return CallGuest(ctx, fn, Returns::kWord);
}

// An entry is two words, so entry 5 lies at kToc + 40. A file's first sector is base + 16 +
// offset: base 1000 and {20, 3} give sectors 1036 to 1038.
void Entry(u32 n, u32 offset, u32 length) { PutWords(game::kToc + 8 * n, {offset, length}); }

// The request record poisoned, the base sector 1000, entry 5 = {20, 3}.
void Archive() {
  Poison(game::kReadMode, 20);
  // Has to follow the poison, since a request made while this word is set is turned away with 1
  // instead of being read.
  PutWords(game::kExclusive, {0});
  Put32(game::kArchiveRecord, 1000);
  Entry(5, 20, 3);
}

// The pending word holds the entry number plus one, so a read of entry 0 leaves 1 and cannot be
// mistaken for 0, nothing pending. A waiting read syncs and flushes once more before it returns,
// and leaves 0.
TEST(ArchiveRead, BackgroundAndForegroundReadsFillTheRequestAndAskForTheFilesSectors) {
  struct Case {
    u32 n, wait;
    u32 first, length;                 // the sector read's a0, a1
    std::vector<u32> calls;
    std::vector<u32> returns;  // the calls' return addresses less the routine's entry
    u32 pending;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {5, 0, 1036, 3, {game::kFlushCache, game::kSectorRead}, {16, 24}, 6},
      {5, 1, 1036, 3, {game::kFlushCache, game::kSectorRead, game::kCommandSync, game::kFlushCache},
       {16, 24, 32, 40}, 0},
      {0, 0, 1016 + 7, 1, {game::kFlushCache, game::kSectorRead}, {16, 24}, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n * 10 + k.wait);
    Rows rows({game::kReadFile});
    StandIns s;
    s.Add(game::kFlushCache);
    s.Add(game::kSectorRead, StandIns::Returns(1));
    s.Add(game::kCommandSync, StandIns::Returns(0));
    Archive();
    // Used by the third case: 1000 + 16 + 7 = 1023, one sector long.
    Entry(0, 7, 1);
    // Taken after the fixtures are written, so that only the routine's own writes count as
    // changes.
    MemorySnapshot snap({{0x002AD300, 0x100}});
    Context ctx = NewGuestContext();
    EXPECT_EQ(Guest(ctx, game::kReadFile, {Arg32(k.n), Arg32(kBuffer), 0, Arg32(k.wait)}).Word(), 0);
    std::vector<u32> order(s.Order().begin(), s.Order().end());
    EXPECT_EQ(order, k.calls);
    std::vector<u32> returns;
    // Offsets from the entry tell call sites apart: the two flushes of a waiting read return to 16
    // and 40.
    for (const u32 ra : ReturnAddresses(s)) returns.push_back(ra - game::kReadFile);
    EXPECT_EQ(returns, k.returns);
    const RecordedCall& read = s.Calls(game::kSectorRead).at(0);
    EXPECT_EQ(read.Arg(0), k.first);
    EXPECT_EQ(read.Arg(1), k.length);
    EXPECT_EQ(read.Arg(2), kBuffer);
    EXPECT_EQ(read.Arg(3), game::kReadMode);
    for (const RecordedCall& w : s.Calls(game::kFlushCache)) EXPECT_EQ(w.Arg(0), 0u);
    // Argument 0 goes with the read that waits; the poll's drive query passes 1.
    if (k.wait) {
      EXPECT_EQ(s.Calls(game::kCommandSync).at(0).Arg(0), 0u);
    }
    EXPECT_EQ(GetBytes(game::kReadMode, 4), (std::vector<u8>{0, 1, 0, 0}));
    EXPECT_EQ(Get32(game::kPending), k.pending);
    EXPECT_EQ(Get32(game::kExclusive), 0u);
    // Still 0 after a waiting read: it is the poll that puts a finished entry's number plus one
    // here.
    EXPECT_EQ(Get32(game::kReadDone), 0u);
    EXPECT_EQ(Get32(game::kDest), kBuffer);
    EXPECT_EQ(snap.ChangesOutside({{game::kReadMode, 20}}), "");
  }
}

TEST(ArchiveRead, AnExclusiveReadRefusesTheNextRequestUntilThePollSeesItEnd) {
  // The poll asks the drive through kDriveBusy, so that routine has to run as well for the
  // scripted sync answer to reach the poll.
  Rows rows({game::kReadFile, game::kPoll, game::kDriveBusy});
  StandIns s;
  s.Add(game::kFlushCache);
  s.Add(game::kSectorRead, StandIns::Returns(1));
  s.Add(game::kCommandSync, StandIns::Returns(0));
  s.Add(game::kErrorQuery, StandIns::Returns(0));
  Archive();
  Context ctx = NewGuestContext();
  EXPECT_EQ(Guest(ctx, game::kReadFile, {5, Arg32(kBuffer), 1, 0}).Word(), 0);
  EXPECT_EQ(Get32(game::kExclusive), 1u);
  // Taken between the two requests. The refused one must leave the pending number and the
  // destination as they are, because the poll restarts a failed read from them.
  MemorySnapshot snap({{0x002AD300, 0x100}});
  EXPECT_EQ(Guest(ctx, game::kReadFile, {5, Arg32(kBuffer + 0x1000), 0, 0}).Word(), 1);
  EXPECT_EQ(snap.ChangesOutside({}), "");
  EXPECT_EQ(s.Calls(game::kSectorRead).size(), 1u);
  // Sync 0 and error 0 mean the read ended well: the 6 (entry 5 plus one) moves from the pending
  // word to the done word, and the exclusive word is cleared, which lets the same request through
  // below.
  Guest(ctx, game::kPoll, {});
  EXPECT_EQ(Get32(game::kReadDone), 6u);
  EXPECT_EQ(Get32(game::kPending), 0u);
  EXPECT_EQ(Get32(game::kExclusive), 0u);
  EXPECT_EQ(Guest(ctx, game::kReadFile, {5, Arg32(kBuffer + 0x1000), 0, 0}).Word(), 0);
  // A new read clears the done word, so the 6 of the previous read cannot pass for its end.
  EXPECT_EQ(Get32(game::kReadDone), 0u);
  EXPECT_EQ(Get32(game::kDest), kBuffer + 0x1000);
  EXPECT_EQ(s.Calls(game::kSectorRead).size(), 2u);
}

TEST(ArchiveRead, ARefusedSectorReadIsRetriedWithTheEntryReadAgainAtEachPass) {
  Rows rows({game::kReadFile});
  StandIns s;
  s.Add(game::kFlushCache);
  // The drive refuses twice; between the tries the base sector moves.
  s.Add(game::kSectorRead, StandIns::Script({[](Context& c) {
                                      // The base moves inside the first refused call, when that
                                      // try's sector is already worked out. The tries therefore
                                      // ask for 1000 + 36, then 2000 + 36 twice; a sector worked
                                      // out once before the loop would give 1036 three times.
                                      Put32(game::kArchiveRecord, 2000);
                                      c.gpr[lifted::kV0] = 0;
                                    },
                                    StandIns::Returns(0), StandIns::Returns(1)}));
  Archive();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  Guest(ctx, game::kReadFile, {5, Arg32(kBuffer), 0, 0});
  ASSERT_EQ(s.Calls(game::kSectorRead).size(), 3u);
  EXPECT_EQ(s.Calls(game::kSectorRead)[0].Arg(0), 1036u);
  EXPECT_EQ(s.Calls(game::kSectorRead)[1].Arg(0), 2036u);
  EXPECT_EQ(s.Calls(game::kSectorRead)[2].Arg(0), 2036u);
  // Three tries go back to the loop head twice, once after each refusal.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{game::kReadFile, game::kReadFile}));
}

TEST(ArchivePoll, EachStateOfTheBackgroundReadLeadsToItsStep) {
  // A pending value of 6 stands for entry 5; busy is the sync's answer and error the error
  // query's. A done_after of 0xCDCDCDCD is the poison, meaning that the poll left the word alone.
  struct Case {
    const char* what;
    u32 pending, busy, error;
    std::vector<u32> calls;
    std::vector<u32> returns;  // the poll's own calls' return addresses less its entry
    u32 pending_after, done_after, exclusive_after;
  };
  const std::vector<Case> cases = {
      {"nothing pending", 0, 0, 0, {}, {}, 0, 0xCDCDCDCD, 0},
      {"still running", 6, 1, 0, {game::kCommandSync}, {}, 6, 0xCDCDCDCD, 0},
      {"ended well", 6, 0, 0, {game::kCommandSync, game::kErrorQuery, game::kFlushCache}, {24, 32}, 0, 6, 0},
      {"failed", 6, 0, 1, {game::kCommandSync, game::kErrorQuery, game::kReadFile}, {24, 40}, 6, 0xCDCDCDCD, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kPoll, game::kDriveBusy});
    StandIns s;
    s.Add(game::kCommandSync, StandIns::Returns(k.busy));
    s.Add(game::kErrorQuery, StandIns::Returns(k.error));
    s.Add(game::kFlushCache);
    s.Add(game::kReadFile);
    Poison(game::kReadMode, 20);
    Put32(game::kPending, k.pending);
    Put32(game::kExclusive, 0);
    Put32(game::kDest, kBuffer);
    Context ctx = NewGuestContext();
    EXPECT_EQ(Guest(ctx, game::kPoll, {}).Word(), 0);
    std::vector<u32> order(s.Order().begin(), s.Order().end());
    EXPECT_EQ(order, k.calls);
    // The drive query (run, not a stand-in) returns to the poll's first site; its sync call is its own.
    std::vector<u32> returns;
    for (const u32 ra : ReturnAddresses(s)) {
      if (ra != game::kDriveBusy + 16) returns.push_back(ra - game::kPoll);
    }
    EXPECT_EQ(returns, k.returns);
    // With nothing pending the poll returns before it asks the drive, so there is no call to look
    // at.
    if (!s.Calls(game::kCommandSync).empty()) {
      EXPECT_EQ(s.Calls(game::kCommandSync)[0].Arg(0), 1u);
    }
    // The failed read starts over from the record: entry 6 - 1 = 5, the saved destination, and no
    // waiting.
    if (!s.Calls(game::kReadFile).empty()) {
      const RecordedCall& r = s.Calls(game::kReadFile)[0];
      EXPECT_EQ(r.Arg(0), 5u);
      EXPECT_EQ(r.Arg(1), kBuffer);
      EXPECT_EQ(r.Arg(2), 0u);
      EXPECT_EQ(r.Arg(3), 0u);
    }
    EXPECT_EQ(Get32(game::kPending), k.pending_after);
    EXPECT_EQ(Get32(game::kReadDone), k.done_after);
    EXPECT_EQ(Get32(game::kExclusive), k.exclusive_after);
  }
}

TEST(ArchiveWait, PollsUntilNothingIsPendingOneLoopHeadAPass) {
  // With 0 the pending word is clear from the start and no poll is made; with 3 the third poll
  // clears it.
  for (const u32 passes : {0u, 3u}) {
    SCOPED_TRACE(passes);
    Rows rows({game::kReadWait});
    StandIns s;
    u32 n = 0;
    s.Add(game::kPoll, [&](Context&) {
      if (++n == passes) Put32(game::kPending, 0);
    });
    Put32(game::kPending, passes ? 6 : 0);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    Guest(ctx, game::kReadWait, {});
    EXPECT_EQ(s.Calls(game::kPoll).size(), passes);
    // The pass that clears the pending word also goes back to the loop head, so three polls give
    // three heads, where three tries of a sector read give two.
    EXPECT_EQ(heads.Count(game::kReadWait), passes);
  }
}

TEST(ArchiveStartUp, TheLibraryStartAndTheSearchAreTriedUntilTheySucceed) {
  Rows rows({game::kStartUp, game::kFind});
  StandIns s;
  // An answer of 0 means try again. The calls that follow, kSCommand22 and the flush, are made
  // once, after the success.
  s.Add(game::kLibraryStart, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
  s.Add(game::kSCommand22);
  s.Add(game::kFindFile, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  s.Add(game::kFlushCache);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  EXPECT_EQ(Guest(ctx, game::kStartUp, {}).Word(), 0);
  EXPECT_EQ(Guest(ctx, game::kFind, {Arg32(0x004331E0)}).Word(), 1);
  ASSERT_TRUE(CallsAre(s, {game::kLibraryStart, game::kLibraryStart, game::kLibraryStart, game::kSCommand22,
                           game::kFindFile, game::kFindFile, game::kFlushCache}));
  for (const RecordedCall& r : s.Calls(game::kLibraryStart)) EXPECT_EQ(r.Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kSCommand22)[0].Arg(0), 2u);
  for (const RecordedCall& r : s.Calls(game::kFindFile)) {
    EXPECT_EQ(r.Arg(0), game::kArchiveRecord);
    EXPECT_EQ(r.Arg(1), 0x004331E0u);
  }
  EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{game::kStartUp, game::kStartUp, game::kFind}));
}

TEST(ArchiveStartUp, TheTableOfContentsReadWaitsAndLeavesTheReadWordsAlone) {
  Rows rows({game::kTocRead});
  StandIns s;
  // The flush stands before the retry loop, so a refusal repeats the sector read alone.
  s.Add(game::kFlushCache);
  s.Add(game::kSectorRead, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  s.Add(game::kCommandSync);
  Poison(game::kReadMode, 20);
  MemorySnapshot snap({{0x002AD300, 0x100}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  EXPECT_EQ(Guest(ctx, game::kTocRead, {1000, Arg32(game::kToc)}).Word(), 0);
  ASSERT_TRUE(
      CallsAre(s, {game::kFlushCache, game::kSectorRead, game::kSectorRead, game::kCommandSync, game::kFlushCache}));
  const RecordedCall& r = s.Calls(game::kSectorRead)[1];
  EXPECT_EQ(r.Arg(0), 1000u);
  // The same 16 sectors that a file read adds to the base.
  EXPECT_EQ(r.Arg(1), 16u);
  EXPECT_EQ(r.Arg(2), game::kToc);
  EXPECT_EQ(r.Arg(3), game::kReadMode);
  EXPECT_EQ(s.Calls(game::kCommandSync)[0].Arg(0), 0u);
  EXPECT_EQ(GetBytes(game::kReadMode, 4), (std::vector<u8>{0, 1, 0, 0}));
  // Only the four mode bytes may change. A pending or done word written here would make the
  // table's read look like a file's to the poll.
  EXPECT_EQ(snap.ChangesOutside({{game::kReadMode, 4}}), "");
  EXPECT_EQ(heads.Count(game::kTocRead), 1u);
}

TEST(ArchiveSmallRoutines, SeekDriveQueryAndExclusiveRelease) {
  Rows rows({game::kSeekFile, game::kDriveBusy, kRelease});
  StandIns s;
  s.Add(game::kSeek28C6C8, StandIns::Returns(1));
  // All ones reads back as -1: the drive query hands on the sync's answer as it is, without
  // reducing it to 0 or 1.
  s.Add(game::kCommandSync, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
  Archive();
  Context ctx = NewGuestContext();
  EXPECT_EQ(Guest(ctx, game::kSeekFile, {5}).Word(), 1);
  EXPECT_EQ(s.Calls(game::kSeek28C6C8)[0].Arg(0), 1036u);
  EXPECT_EQ(Guest(ctx, game::kDriveBusy, {}).Word(), -1);
  EXPECT_EQ(s.Calls(game::kCommandSync)[0].Arg(0), 1u);
  Put32(game::kExclusive, 9);
  EXPECT_EQ(Guest(ctx, kRelease, {}).Word(), 0);
  EXPECT_EQ(Get32(game::kExclusive), 0u);
}

}  // namespace
