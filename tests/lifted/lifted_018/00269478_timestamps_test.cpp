// Tests of the video time-stamp queue (generated/guest/lifted_018/00269478.cpp): the covered test,
// the put with its room-making drops and trims, and the get at the IPU's read position, at the
// edge cases. The semaphore calls and the message print are recording stand-ins; IPU_BP
// and D4_MADR are scripted registers.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kData = 0x00840000, kStamps = 0x00880000, kNew = 0x00500000, kResult = 0x00500100;
// All bits set marks a missing time stamp, and PrintTo shows it as -1. A cleared slot has it in
// both stamps, with start and length 0.
constexpr u64 kNone = ~u64{0};

// One queue entry, 24 bytes in guest memory: pts at +0, dts at +8, start at +16, length at +20.
// The start is a byte offset into the ring's data, not an address.
struct Entry {
  u64 pts, dts;
  u32 start, length;
  bool operator==(const Entry&) const = default;
};
void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{pts " << static_cast<i64>(e.pts) << " dts " << static_cast<i64>(e.dts) << " start 0x" << std::hex
      << e.start << " length 0x" << e.length << "}";
}

void PutEntry(u32 at, const Entry& e) {
  Put64(at, e.pts);
  Put64(at + 8, e.dts);
  Put32(at + 16, e.start);
  Put32(at + 20, e.length);
}
Entry GetEntry(u32 at) { return {Get64(at), Get64(at + 8), Get32(at + 16), Get32(at + 20)}; }
Entry Slot(u32 i) { return GetEntry(kStamps + 24 * i); }

// The ring with `capacity` cleared entries, the given queued entries from slot `oldest` on.
void Queue(u32 capacity, u32 oldest, const std::vector<Entry>& queued) {
  PutWords(game::kFmvVideoInputRing, {kData, 0x20850000, 128});
  // The word at +0x40 is the semaphore id; the put test expects WaitSema to receive this 9.
  Put32(game::kFmvVideoInputRing + 0x40, 9);
  for (u32 i = 0; i < capacity; ++i) PutEntry(kStamps + 24 * i, {kNone, kNone, 0, 0});
  for (size_t i = 0; i < queued.size(); ++i) PutEntry(kStamps + 24 * ((oldest + i) % capacity), queued[i]);
  const u32 count = static_cast<u32>(queued.size());
  // The oldest slot is not stored: it follows from the write index minus the count, modulo the
  // capacity. With capacity 640, oldest 638 and three entries, the write index is 1.
  PutWords(game::kFmvVideoInputRing + 0x50, {kStamps, capacity, count, (oldest + count) % capacity});
}
u32 Count() { return Get32(game::kFmvVideoInputRing + 0x58); }
u32 Write() { return Get32(game::kFmvVideoInputRing + 0x5C); }

TEST(VideoTimeStamps, CoveredTestWrapsAtTheRingsEnd) {
  Rows rows({game::kCovered});
  // The expected results put the data ring's end at 262144 bytes. The first entry has 144 bytes up
  // to that end and 356 from offset 0 on, so 355 is covered and 356 is not. The second entry has
  // no time stamps but still covers its bytes.
  Queue(640, 638, {{1, 1, 262000, 500}, {kNone, kNone, 0x1000, 0x800}});
  struct Case {
    u32 offset, covered;
  };
  for (const Case t : {Case{100, 1}, Case{262000, 1}, Case{355, 1}, Case{356, 0}, Case{261999, 0}, Case{0x1000, 1},
                       Case{0x17FF, 1}, Case{0x1800, 0}}) {
    EXPECT_EQ(Call(game::kCovered, {game::kFmvVideoInputRing, t.offset}, Returns::kWord).v0, t.covered) << t.offset;
  }
  Queue(640, 0, {});
  EXPECT_EQ(Call(game::kCovered, {game::kFmvVideoInputRing, 0}, Returns::kWord).v0, 0u);
}

struct PutRun {
  StandIns s;
  PutRun() {
    s.Add(game::kWaitSema);
    // The signal leaves 9 in the result register, so a put that failed to set its own 1 or 0 would
    // show up.
    s.Add(game::kSignalSema, StandIns::Returns(9));
    s.Add(game::kMovieMessage);
  }
  // The new entry is written outside the queue and passed by address; the result is 1 when it was
  // stored and 0 when the array was full.
  u32 Put(const Entry& n) {
    PutEntry(kNew, n);
    return static_cast<u32>(Call(game::kTimeStampPut, {game::kFmvVideoInputRing, kNew}, Returns::kWord).v0);
  }
  std::vector<u64> Messages() const {
    std::vector<u64> out;
    for (const RecordedCall& c : s.Calls(game::kMovieMessage)) out.push_back(c.Arg(0));
    return out;
  }
};

TEST(VideoTimeStamps, PutOnAnEmptyQueueStoresAtTheWriteIndex) {
  Rows rows({game::kTimeStampPut, game::kMakeRoom, game::kCovered});
  PutRun run;
  // An empty queue whose write index is the last slot: the entry must land in slot 639 and the
  // index must go to 0, not 640.
  Queue(640, 639, {});
  EXPECT_EQ(run.Put({7, 6, 0x100, 0x200}), 1u);
  EXPECT_EQ(Slot(639), (Entry{7, 6, 0x100, 0x200}));
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Write(), 0u) << "wraps at the capacity";
  ASSERT_TRUE(CallsAre(run.s, {game::kWaitSema, game::kSignalSema}));
  EXPECT_EQ(run.s.Calls(game::kWaitSema)[0].Arg(0), 9u);
}

TEST(VideoTimeStamps, PutMakesRoomByDroppingAndTrimming) {
  struct Case {
    const char* what;
    std::vector<Entry> queued;  // from slot 10
    Entry n;
    // Dropped slots are compared too, as they must be cleared. The write index moves on by one
    // however many entries are dropped, because drops shorten the queue at its oldest end only.
    std::vector<Entry> slots;  // slots 10.. afterwards
    u32 count;
    std::vector<u64> messages;
  };
  // Drops go on from the oldest entry until the new start is no longer covered: 0x900 lies in the
  // second entry, so both go, and only the one with time stamps gives a message. A trim moves the
  // oldest start to the new entry's end: 0xF00 + 0x200 = 0x1100 leaves 0x700 of 0x800 bytes. An
  // end at 0x1900, past the oldest's 0x1800, leaves 0x800 - 0x900 = -0x100.
  const Case cases[] = {
      {"a zero-length entry drops nothing",
       {{1, 1, 0x1000, 0x800}},
       {2, 2, 0x1200, 0},
       {{1, 1, 0x1000, 0x800}, {2, 2, 0x1200, 0}},
       2,
       {}},
      {"inside the oldest: dropped, then the next is left",
       {{100, 100, 0, 0x800}, {200, 200, 0x800, 0x800}},
       {3, 3, 0x400, 0x100},
       {{kNone, kNone, 0, 0}, {200, 200, 0x800, 0x800}, {3, 3, 0x400, 0x100}},
       2,
       {0x00438538}},
      {"inside a time-stamp-less oldest: dropped silently",
       {{kNone, kNone, 0, 0x800}, {200, 200, 0x800, 0x800}},
       {3, 3, 0x900, 0x100},
       {{kNone, kNone, 0, 0}, {kNone, kNone, 0, 0}, {3, 3, 0x900, 0x100}},
       1,
       {0x00438538}},
      {"reaching into the oldest: its head is trimmed",
       {{5, 5, 0x1000, 0x800}},
       {6, 6, 0xF00, 0x200},
       {{5, 5, 0x1100, 0x700}, {6, 6, 0xF00, 0x200}},
       2,
       {}},
      {"ending where the oldest ends: dropped",
       {{5, 5, 0x1000, 0x800}},
       {6, 6, 0xF00, 0x900},
       {{kNone, kNone, 0, 0}, {6, 6, 0xF00, 0x900}},
       1,
       {0x00438550}},
      {"reaching past the oldest's end: a negative length stays",
       {{5, 5, 0x1000, 0x800}},
       {6, 6, 0xF00, 0xA00},
       {{5, 5, 0x1900, 0xFFFFFF00}, {6, 6, 0xF00, 0xA00}},
       2,
       {}},
      {"behind the oldest: nothing changes",
       {{5, 5, 0x1000, 0x800}},
       {6, 6, 0x1800, 0x800},
       {{5, 5, 0x1000, 0x800}, {6, 6, 0x1800, 0x800}},
       2,
       {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kTimeStampPut, game::kMakeRoom, game::kCovered});
    PutRun run;
    Queue(640, 10, t.queued);
    EXPECT_EQ(run.Put(t.n), 1u);
    std::vector<Entry> slots;
    for (u32 i = 0; i < t.slots.size(); ++i) slots.push_back(Slot(10 + i));
    EXPECT_EQ(slots, t.slots);
    EXPECT_EQ(Count(), t.count);
    EXPECT_EQ(Write(), 10u + static_cast<u32>(t.queued.size()) + 1u);
    EXPECT_EQ(run.Messages(), t.messages);
  }
}

TEST(VideoTimeStamps, PutOnAFullArrayChangesNothing) {
  Rows rows({game::kTimeStampPut, game::kMakeRoom, game::kCovered});
  PutRun run;
  // Four entries in four slots, so the write index equals the oldest slot, 1. The new start 0x400
  // lies inside the first entry, yet nothing may be dropped: the refusal comes before any room is
  // made.
  Queue(4, 1, {{1, 1, 0, 0x800}, {2, 2, 0x800, 0x800}, {3, 3, 0x1000, 0x800}, {4, 4, 0x1800, 0x800}});
  // The ranges hold the ring's fields and all four 24-byte slots. The snapshot has to follow Queue
  // and precede the put.
  MemorySnapshot before({{game::kFmvVideoInputRing, 0x60}, {kStamps, 96}});
  EXPECT_EQ(run.Put({9, 9, 0x400, 0x10}), 0u);
  EXPECT_EQ(before.Describe(), "");
  EXPECT_TRUE(CallsAre(run.s, {game::kWaitSema, game::kSignalSema}));
}

struct GetRun {
  StandIns s;
  ScriptedRegister bp{0x10002020}, madr{0x1000B410};
  GetRun() {
    s.Add(game::kWaitSema);
    s.Add(game::kSignalSema, StandIns::Returns(9));
    // IFC 2, FP 1: 48 bytes held by the IPU; the saved bit pointer's byte offset 5.
    bp.Reads({0x00010200});
    madr.Reads({kData + 0x1000});
    // The saved position is in bits, so 5 << 3 = 40 stands for 5 bytes.
    Put32(game::kFmvVideoInputRing + 0x38, 5 << 3);
  }
  std::pair<u64, u64> Get() {
    // Neither value is a queued stamp or kNone, so a get that left the result unwritten would be
    // noticed. The get returns 1 even when no entry covers the position.
    Put64(kResult, 0x1234);
    Put64(kResult + 8, 0x5678);
    EXPECT_EQ(Call(game::kTimeStampGet, {game::kFmvVideoInputRing, kResult}, Returns::kWord).v0, 1u);
    return {Get64(kResult), Get64(kResult + 8)};
  }
};

TEST(VideoTimeStamps, GetTakesTheEntryAtTheIpusReadPosition) {
  // The read position: 0x1000 - 48 + 5 = 0xFD5.
  Rows rows({game::kTimeStampGet});
  GetRun run;
  // 0xFD5 falls in the second entry, 0x800 to 0xFFF. The first is passed and leaves the count; the
  // second stays queued with its stamps removed, so its stamps are handed out once though later
  // reads may still fall inside it.
  Queue(640, 20, {{1, 1, 0, 0x800}, {2, 3, 0x800, 0x800}, {4, 4, 0x1000, 0x800}});
  EXPECT_EQ(run.Get(), (std::pair<u64, u64>{2, 3}));
  EXPECT_EQ(Count(), 2u) << "the older entry is passed";
  EXPECT_EQ(Slot(21), (Entry{kNone, kNone, 0x800, 0x800})) << "the taken entry stays without time stamps";
  EXPECT_EQ(run.Get(), (std::pair<u64, u64>{kNone, kNone})) << "a second get at the same position";
  EXPECT_EQ(Count(), 2u);
  EXPECT_TRUE(CallsAre(run.s, {game::kWaitSema, game::kSignalSema, game::kWaitSema, game::kSignalSema}));
}

TEST(VideoTimeStamps, GetWithNoCoveringEntryEmptiesTheQueue) {
  Rows rows({game::kTimeStampGet});
  GetRun run;
  // The entries fill slots 638, 639 and 0, so the search also crosses the array's end. They cover
  // 0x2000 to 0x37FF, which never includes 0xFD5, so all three are passed.
  Queue(640, 638, {{1, 1, 0x2000, 0x800}, {2, 2, 0x2800, 0x800}, {3, 3, 0x3000, 0x800}});
  EXPECT_EQ(run.Get(), (std::pair<u64, u64>{kNone, kNone}));
  EXPECT_EQ(Count(), 0u);
  EXPECT_EQ(Slot(638), (Entry{1, 1, 0x2000, 0x800})) << "passed entries keep their bytes";
  Queue(640, 0, {});
  EXPECT_EQ(run.Get(), (std::pair<u64, u64>{kNone, kNone}));
  EXPECT_EQ(Count(), 0u);
}

}  // namespace
