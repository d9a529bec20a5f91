// Tests of the disc archive's file loading (generated/guest/lifted_009/001aace0.cpp) at the
// routines' interface: the CD/DVD library routines are stand-ins with scripted answers, the
// request record and the table of contents are hand-built fixtures.
#include <vector>

#include "tests/lifted/lifted_009/001aace0_kit.h"

namespace {

using namespace script_commands;

constexpr u32 kStart = 0x001ADD70, kFind = 0x001ADDA0, kSeekFile = 0x001ADDF0, kTocRead = 0x001ADE30;
constexpr u32 kRead = 0x001ADEC0, kRelease = 0x001ADFD8, kBusy = 0x001ADFE8, kPoll = 0x001AE008, kWait = 0x001AE098;
constexpr u32 kLibStart = 0x0028CC88, kS22 = 0x0028D580, kSearch = 0x0028B930, kSectors = 0x0028C140;
constexpr u32 kSync = 0x0028C9F8, kError = 0x0028D328, kSeek = 0x0028C6C8, kWriteBack = 0x002833A0;
constexpr u32 kRecord = 0x002AD300, kMode = 0x002AD320, kPending = 0x002AD324, kExclusive = 0x002AD328;
constexpr u32 kDone = 0x002AD32C, kDest = 0x002AD330, kToc = 0x002AD380;
constexpr u32 kBuffer = 0x00600000;

GuestResult Guest(Context& ctx, u32 fn, std::initializer_list<u64> args) {
  SetArgs(ctx, args);
  return CallGuest(ctx, fn, Returns::kWord);
}

void Entry(u32 n, u32 offset, u32 length) { PutWords(kToc + 8 * n, {offset, length}); }

// The request record poisoned, the base sector 1000, entry 5 = {20, 3}.
void Archive() {
  Poison(kMode, 20);
  PutWords(kExclusive, {0});
  Put32(kRecord, 1000);
  Entry(5, 20, 3);
}

TEST(ArchiveRead, BackgroundAndForegroundReadsFillTheRequestAndAskForTheFilesSectors) {
  struct Case {
    u32 n, wait;
    u32 first, length;                 // the sector read's a0, a1
    std::vector<u32> calls;
    u32 pending;
  };
  const std::vector<Case> cases = {
      {5, 0, 1036, 3, {kWriteBack, kSectors}, 6},
      {5, 1, 1036, 3, {kWriteBack, kSectors, kSync, kWriteBack}, 0},
      {0, 0, 1016 + 7, 1, {kWriteBack, kSectors}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n * 10 + k.wait);
    Rows rows({kRead});
    StandIns s;
    s.Add(kWriteBack);
    s.Add(kSectors, StandIns::Returns(1));
    s.Add(kSync, StandIns::Returns(0));
    Archive();
    Entry(0, 7, 1);
    MemorySnapshot snap({{0x002AD300, 0x100}});
    Context ctx = NewGuestContext();
    EXPECT_EQ(Guest(ctx, kRead, {Arg32(k.n), Arg32(kBuffer), 0, Arg32(k.wait)}).Word(), 0);
    std::vector<u32> order(s.Order().begin(), s.Order().end());
    EXPECT_EQ(order, k.calls);
    const RecordedCall& read = s.Calls(kSectors).at(0);
    EXPECT_EQ(read.Arg(0), k.first);
    EXPECT_EQ(read.Arg(1), k.length);
    EXPECT_EQ(read.Arg(2), kBuffer);
    EXPECT_EQ(read.Arg(3), kMode);
    for (const RecordedCall& w : s.Calls(kWriteBack)) EXPECT_EQ(w.Arg(0), 0u);
    if (k.wait) {
      EXPECT_EQ(s.Calls(kSync).at(0).Arg(0), 0u);
    }
    EXPECT_EQ(GetBytes(kMode, 4), (std::vector<u8>{0, 1, 0, 0}));
    EXPECT_EQ(Get32(kPending), k.pending);
    EXPECT_EQ(Get32(kExclusive), 0u);
    EXPECT_EQ(Get32(kDone), 0u);
    EXPECT_EQ(Get32(kDest), kBuffer);
    EXPECT_EQ(snap.ChangesOutside({{kMode, 20}}), "");
  }
}

TEST(ArchiveRead, AnExclusiveReadRefusesTheNextRequestUntilThePollSeesItEnd) {
  Rows rows({kRead, kPoll, kBusy});
  StandIns s;
  s.Add(kWriteBack);
  s.Add(kSectors, StandIns::Returns(1));
  s.Add(kSync, StandIns::Returns(0));
  s.Add(kError, StandIns::Returns(0));
  Archive();
  Context ctx = NewGuestContext();
  EXPECT_EQ(Guest(ctx, kRead, {5, Arg32(kBuffer), 1, 0}).Word(), 0);
  EXPECT_EQ(Get32(kExclusive), 1u);
  MemorySnapshot snap({{0x002AD300, 0x100}});
  EXPECT_EQ(Guest(ctx, kRead, {5, Arg32(kBuffer + 0x1000), 0, 0}).Word(), 1);
  EXPECT_EQ(snap.ChangesOutside({}), "");
  EXPECT_EQ(s.Calls(kSectors).size(), 1u);
  Guest(ctx, kPoll, {});
  EXPECT_EQ(Get32(kDone), 6u);
  EXPECT_EQ(Get32(kPending), 0u);
  EXPECT_EQ(Get32(kExclusive), 0u);
  EXPECT_EQ(Guest(ctx, kRead, {5, Arg32(kBuffer + 0x1000), 0, 0}).Word(), 0);
  EXPECT_EQ(Get32(kDone), 0u);
  EXPECT_EQ(Get32(kDest), kBuffer + 0x1000);
  EXPECT_EQ(s.Calls(kSectors).size(), 2u);
}

TEST(ArchiveRead, ARefusedSectorReadIsRetriedWithTheEntryReadAgainAtEachPass) {
  Rows rows({kRead});
  StandIns s;
  s.Add(kWriteBack);
  // The drive refuses twice; between the tries the base sector moves.
  s.Add(kSectors, StandIns::Script({[](Context& c) {
                                      Put32(kRecord, 2000);
                                      c.gpr[lifted::kV0] = 0;
                                    },
                                    StandIns::Returns(0), StandIns::Returns(1)}));
  Archive();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  Guest(ctx, kRead, {5, Arg32(kBuffer), 0, 0});
  ASSERT_EQ(s.Calls(kSectors).size(), 3u);
  EXPECT_EQ(s.Calls(kSectors)[0].Arg(0), 1036u);
  EXPECT_EQ(s.Calls(kSectors)[1].Arg(0), 2036u);
  EXPECT_EQ(s.Calls(kSectors)[2].Arg(0), 2036u);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{kRead, kRead}));
}

TEST(ArchivePoll, EachStateOfTheBackgroundReadLeadsToItsStep) {
  struct Case {
    const char* what;
    u32 pending, busy, error;
    std::vector<u32> calls;
    u32 pending_after, done_after, exclusive_after;
  };
  const std::vector<Case> cases = {
      {"nothing pending", 0, 0, 0, {}, 0, 0xCDCDCDCD, 0},
      {"still running", 6, 1, 0, {kSync}, 6, 0xCDCDCDCD, 0},
      {"ended well", 6, 0, 0, {kSync, kError, kWriteBack}, 0, 6, 0},
      {"failed", 6, 0, 1, {kSync, kError, kRead}, 6, 0xCDCDCDCD, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({kPoll, kBusy});
    StandIns s;
    s.Add(kSync, StandIns::Returns(k.busy));
    s.Add(kError, StandIns::Returns(k.error));
    s.Add(kWriteBack);
    s.Add(kRead);
    Poison(kMode, 20);
    Put32(kPending, k.pending);
    Put32(kExclusive, 0);
    Put32(kDest, kBuffer);
    Context ctx = NewGuestContext();
    EXPECT_EQ(Guest(ctx, kPoll, {}).Word(), 0);
    std::vector<u32> order(s.Order().begin(), s.Order().end());
    EXPECT_EQ(order, k.calls);
    if (!s.Calls(kSync).empty()) {
      EXPECT_EQ(s.Calls(kSync)[0].Arg(0), 1u);
    }
    if (!s.Calls(kRead).empty()) {
      const RecordedCall& r = s.Calls(kRead)[0];
      EXPECT_EQ(r.Arg(0), 5u);
      EXPECT_EQ(r.Arg(1), kBuffer);
      EXPECT_EQ(r.Arg(2), 0u);
      EXPECT_EQ(r.Arg(3), 0u);
    }
    EXPECT_EQ(Get32(kPending), k.pending_after);
    EXPECT_EQ(Get32(kDone), k.done_after);
    EXPECT_EQ(Get32(kExclusive), k.exclusive_after);
  }
}

TEST(ArchiveWait, PollsUntilNothingIsPendingOneLoopHeadAPass) {
  for (const u32 passes : {0u, 3u}) {
    SCOPED_TRACE(passes);
    Rows rows({kWait});
    StandIns s;
    u32 n = 0;
    s.Add(kPoll, [&](Context&) {
      if (++n == passes) Put32(kPending, 0);
    });
    Put32(kPending, passes ? 6 : 0);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    Guest(ctx, kWait, {});
    EXPECT_EQ(s.Calls(kPoll).size(), passes);
    EXPECT_EQ(heads.Count(kWait), passes);
  }
}

TEST(ArchiveStartUp, TheLibraryStartAndTheSearchAreTriedUntilTheySucceed) {
  Rows rows({kStart, kFind});
  StandIns s;
  s.Add(kLibStart, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
  s.Add(kS22);
  s.Add(kSearch, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  s.Add(kWriteBack);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  EXPECT_EQ(Guest(ctx, kStart, {}).Word(), 0);
  EXPECT_EQ(Guest(ctx, kFind, {Arg32(0x004331E0)}).Word(), 1);
  ASSERT_TRUE(CallsAre(s, {kLibStart, kLibStart, kLibStart, kS22, kSearch, kSearch, kWriteBack}));
  for (const RecordedCall& r : s.Calls(kLibStart)) EXPECT_EQ(r.Arg(0), 0u);
  EXPECT_EQ(s.Calls(kS22)[0].Arg(0), 2u);
  for (const RecordedCall& r : s.Calls(kSearch)) {
    EXPECT_EQ(r.Arg(0), kRecord);
    EXPECT_EQ(r.Arg(1), 0x004331E0u);
  }
  EXPECT_EQ(s.Calls(kWriteBack)[0].Arg(0), 0u);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{kStart, kStart, kFind}));
}

TEST(ArchiveStartUp, TheTableOfContentsReadWaitsAndLeavesTheReadWordsAlone) {
  Rows rows({kTocRead});
  StandIns s;
  s.Add(kWriteBack);
  s.Add(kSectors, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  s.Add(kSync);
  Poison(kMode, 20);
  MemorySnapshot snap({{0x002AD300, 0x100}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  EXPECT_EQ(Guest(ctx, kTocRead, {1000, Arg32(kToc)}).Word(), 0);
  ASSERT_TRUE(CallsAre(s, {kWriteBack, kSectors, kSectors, kSync, kWriteBack}));
  const RecordedCall& r = s.Calls(kSectors)[1];
  EXPECT_EQ(r.Arg(0), 1000u);
  EXPECT_EQ(r.Arg(1), 16u);
  EXPECT_EQ(r.Arg(2), kToc);
  EXPECT_EQ(r.Arg(3), kMode);
  EXPECT_EQ(s.Calls(kSync)[0].Arg(0), 0u);
  EXPECT_EQ(GetBytes(kMode, 4), (std::vector<u8>{0, 1, 0, 0}));
  EXPECT_EQ(snap.ChangesOutside({{kMode, 4}}), "");
  EXPECT_EQ(heads.Count(kTocRead), 1u);
}

TEST(ArchiveSmallRoutines, SeekDriveQueryAndExclusiveRelease) {
  Rows rows({kSeekFile, kBusy, kRelease});
  StandIns s;
  s.Add(kSeek, StandIns::Returns(1));
  s.Add(kSync, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
  Archive();
  Context ctx = NewGuestContext();
  EXPECT_EQ(Guest(ctx, kSeekFile, {5}).Word(), 1);
  EXPECT_EQ(s.Calls(kSeek)[0].Arg(0), 1036u);
  EXPECT_EQ(Guest(ctx, kBusy, {}).Word(), -1);
  EXPECT_EQ(s.Calls(kSync)[0].Arg(0), 1u);
  Put32(kExclusive, 9);
  EXPECT_EQ(Guest(ctx, kRelease, {}).Word(), 0);
  EXPECT_EQ(Get32(kExclusive), 0u);
}

}  // namespace
