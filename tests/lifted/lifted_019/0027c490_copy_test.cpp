// The copy of a disc file onto the card 0x27c490, frame by frame against scripted file I/O and
// card library calls: a whole copy piece by piece, the room check, a source that does not open,
// a write failing with -8 and the cleanup, a cleanup without a card file; the phases from 103 on
// and those the operation never sets. Expected values are the operation's own codes.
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

// Words of the request block that carry the operation between frames. kOperation is non-zero while
// it runs and is cleared at its end; kPhase picks the step a call resumes at; kResult starts at 60
// here and ends at 62 for a finished copy and 61 for most failures.
constexpr u32 kOperation = game::kMemoryCardRequest + 0x08, kPhase = game::kMemoryCardRequest + 0x0C,
              kResult = game::kMemoryCardRequest + 0x18;

// One case: the answers fed to the scripted calls, then what must come out. v0 is the value the
// last frame returns: 1 for a finished copy, a negative code for a failure.
struct Script {
  const char* name;
  u32 free_kb;
  u32 count;                 // +0x2c, 0 = the whole file
  i32 source;                // the file open's descriptor
  u32 length;                // what the seek to the end gives
  std::vector<i32> syncs;    // each finished sync's result, in order
  std::vector<i32> reads;    // each read's answer, in order
  i32 v0;
  u32 result;
  std::vector<u32> writes;   // the byte count of each write
  std::vector<u32> calls;    // the file I/O and card calls, in order (syncs left out)
};

// The sync lists read in step with the card calls. For 2500 bytes, 0 answers the directory query,
// 5 is the card file's descriptor, 1024 + 1024 + 452 are the three writes and the last 0 is the
// close. In the -8 case the final 0 belongs to the cleanup's close; where the open fails, three -3
// answers use up three tries, and no close follows. A new file with 2 free units fails before the
// source is opened, while 1025 bytes with 3 free fails only after the seeks, so the source must be
// closed.
TEST(DiscFileCopy, TheCasesFrameByFrame) {
  // clang-format off
  const Script cases[] = {
      {"a whole file of 2500 bytes, new on the card", 100, 0, 7, 2500, {0, 5, 1024, 1024, 452, 0},
       {1024, 1024, 452, 0}, 1, 62, {1024, 1024, 452},
       {game::kGetDir, game::kStringCopy, game::kFileOpen, game::kFileSeek, game::kFileSeek, game::kMcOpen,
        game::kFileServerRead, game::kMcWrite, game::kFileServerRead, game::kMcWrite, game::kFileServerRead,
        game::kMcWrite, game::kFileClose,
        game::kMcClose}},
      {"a byte count given: no seek; the copy ends at it", 100, 1024, 7, 0, {0, 5, 1024, 0}, {1024}, 1, 62, {1024},
       {game::kGetDir, game::kStringCopy, game::kFileOpen, game::kMcOpen, game::kFileServerRead, game::kMcWrite,
        game::kFileClose, game::kMcClose}},
      {"a new file with 2 free units", 2, 0, 7, 0, {0}, {}, -6, 31, {}, {game::kGetDir}},
      {"no room for the source", 3, 0, 7, 1025, {0}, {}, -101, 61, {},
       {game::kGetDir, game::kStringCopy, game::kFileOpen, game::kFileSeek, game::kFileSeek, game::kFileClose}},
      {"a source that does not open", 100, 0, -5, 0, {0}, {}, -5, 61, {},
       {game::kGetDir, game::kStringCopy, game::kFileOpen}},
      {"a write failing with -8: the cleanup closes both", 100, 0, 7, 2500, {0, 5, -8, 0}, {1024}, -999, 61, {1024},
       {game::kGetDir, game::kStringCopy, game::kFileOpen, game::kFileSeek, game::kFileSeek, game::kMcOpen,
        game::kFileServerRead, game::kMcWrite, game::kFileClose, game::kMcClose}},
      {"an open failing three times: no card file to close", 100, 0, 7, 10, {0, -3, -3, -3}, {}, -999, 61, {},
       {game::kGetDir, game::kStringCopy, game::kFileOpen, game::kFileSeek, game::kFileSeek, game::kMcOpen,
        game::kMcOpen, game::kMcOpen, game::kResultFrom, game::kFileClose}},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kCardCopyDiscFile);
  table.Register();
  for (const Script& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kCardCheck, StandIns::Returns(0));
    s.Add(game::kVerdict, StandIns::Returns(0));
    // Leaves 30 in kResult, so the case that reaches this call also shows the cleanup replacing it
    // with 61.
    s.Add(game::kResultFrom, [](Context&) { Put32(kResult, 30); });
    s.Add(game::kStringCopy);
    // Sign-extended to 64 bits, so that -5 reaches the caller as a negative register value.
    s.Add(game::kFileOpen, StandIns::Returns(static_cast<u64>(static_cast<i64>(k.source))));
    const u32 length = k.length;
    // Only a seek with origin 2, the end, gives the length; the other seek answers 0.
    s.Add(game::kFileSeek, [length](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA2] == 2 ? length : 0; });
    // These return 0 at once. For the card calls the real outcome, such as descriptor 5 or -8,
    // arrives later through kMcSync.
    for (u32 a : {game::kGetDir, game::kMcOpen, game::kMcWrite, game::kMcClose, game::kFileClose})
      s.Add(a, StandIns::Returns(0));
    // The counters sit outside the lambdas and are captured by reference, so they run on across
    // frames and can be checked after the loop.
    size_t next_sync = 0, next_read = 0;
    const std::vector<i32> syncs = k.syncs, reads = k.reads;
    // Writes the next scripted result through the pointer in the third argument and returns 1 for
    // finished. A sync beyond the script gets 0x77 and still counts, so the check on next_sync
    // fails if there are too many or too few.
    s.Add(game::kMcSync, [&next_sync, syncs](Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), next_sync < syncs.size() ? static_cast<u32>(syncs[next_sync]) : 0x77);
      ++next_sync;
      c.gpr[lifted::kV0] = 1;
    });
    s.Add(game::kFileServerRead, [&next_read, reads](Context& c) {
      c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(next_read < reads.size() ? reads[next_read] : 0));
      ++next_read;
    });
    Poison(game::kMemoryCardRequest, 64, 0);
    // Operation 8 at phase 0: the copy starts from its first step.
    PutWords(game::kMemoryCardRequest, {0, 0, 8, 0, 0});
    Put32(kResult, 60);
    Put32(game::kMemoryCardRequest + 0x20, 0x00300000);
    Put32(game::kMemoryCardRequest + 0x24, 0x00300100);
    Put32(game::kMemoryCardRequest + 0x2C, k.count);
    Put32(game::kCardType, 2);
    Put32(game::kFreeSpace, k.free_kb);
    Put32(game::kSourceDescriptor, 0);
    i32 v0 = 0;
    int frames = 0;
    // A non-zero return or a cleared operation ends the run; the cap of 200 frames keeps a copy
    // that never finishes from hanging the test.
    while (v0 == 0 && Get32(kOperation) != 0 && frames < 200) {
      // A new context for each frame: whatever the operation needs later must be kept in guest
      // memory, not in registers.
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      v0 = CallGuest(ctx, game::kCardCopyDiscFile, Returns::kWord).Word();
      EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kCardCopyDiscFile});
      ++frames;
    }
    EXPECT_EQ(v0, k.v0);
    EXPECT_EQ(Get32(kResult), k.result);
    EXPECT_EQ(Get32(kOperation), 0u);
    EXPECT_EQ(next_sync, k.syncs.size());
    std::vector<u32> calls, writes;
    for (u32 a : s.Order()) {
      // The card check and the verdict are left out along with the syncs, so the expected lists
      // hold only the calls that move the copy on.
      if (a != game::kMcSync && a != game::kCardCheck && a != game::kVerdict) calls.push_back(a);
    }
    EXPECT_EQ(calls, k.calls);
    for (const RecordedCall& w : s.Calls(game::kMcWrite)) {
      // 5 is the descriptor the second sync gave for the card file.
      EXPECT_EQ(static_cast<u32>(w.Arg(0)), 5u);
      EXPECT_EQ(static_cast<u32>(w.Arg(1)), game::kMcTransfer);
      writes.push_back(static_cast<u32>(w.Arg(2)));
    }
    EXPECT_EQ(writes, k.writes);
    for (const RecordedCall& r : s.Calls(game::kFileServerRead)) {
      // Each read asks for a full 1024 bytes, even when only 452 are left; the write then takes
      // the count that was read.
      EXPECT_EQ(std::vector<u64>({r.Arg(0), r.Arg(1), r.Arg(2)}), std::vector<u64>({7, game::kMcTransfer, 1024}));
    }
    // The case that stops for lack of free units never opens the source, so there may be no call
    // to look at.
    if (!s.Calls(game::kFileOpen).empty()) {
      const RecordedCall& o = s.Calls(game::kFileOpen)[0];
      EXPECT_EQ(o.Arg(1), 1u);
      EXPECT_EQ(static_cast<u32>(o.Arg(0)), o.Sp()) << "the path's copy at the frame's base";
      EXPECT_EQ(static_cast<u32>(s.Calls(game::kStringCopy)[0].Arg(1)), 0x00300100u);
    }
    if (!s.Calls(game::kMcOpen).empty()) {
      EXPECT_EQ(s.Calls(game::kMcOpen)[0].Arg(3), 0x203u);
    }
    // The total is checked only after a finished copy: 1024 from the given count, or 2500 from the
    // seek.
    if (k.v0 == 1) {
      EXPECT_EQ(Get32(game::kCopiedBytes), k.count != 0 ? k.count : k.length);
    }
  }
}

TEST(DiscFileCopy, PhasesFrom103ReturnAtOnceAndThoseNeverSetStop) {
  GuestTable table;
  AddGameRow(table, game::kCardCopyDiscFile);
  table.Register();
  Put32(kPhase, 103);
  Put32(kOperation, 8);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kCardCopyDiscFile, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get32(kPhase), 103u);
  // If nothing is thrown, text stays empty and both searches fail. The space after the number
  // keeps phase 6 from matching a message about, say, case 60.
  for (u32 phase : {6u, 7u, 16u, 99u}) {
    SCOPED_TRACE(phase);
    Put32(kPhase, phase);
    Context c2 = NewGuestContext();
    std::string text;
    try {
      CallGuest(c2, game::kCardCopyDiscFile, Returns::kWord);
    } catch (const Unimplemented& stop) {
      text = stop.text;
    }
    EXPECT_NE(text.find("case " + std::to_string(phase) + " "), std::string::npos) << text;
    EXPECT_NE(text.find("0x0027C490"), std::string::npos) << text;
  }
  // The cleanup without a card file: the source closed, then the end.
  StandIns s;
  s.Add(game::kFileClose);
  Put32(kPhase, 100);
  Put32(game::kSourceDescriptor, 7);
  // -1 marks that no card file is open, so the cleanup skips the card close and ends within this
  // single call.
  Put32(game::kMcFileDescriptor, static_cast<u32>(-1));
  Context c3 = NewGuestContext();
  EXPECT_EQ(CallGuest(c3, game::kCardCopyDiscFile, Returns::kWord).Word(), -999);
  EXPECT_EQ(Get32(kResult), 61u);
  EXPECT_EQ(Get32(kOperation), 0u);
  EXPECT_TRUE(CallsAre(s, {game::kFileClose}));
}

}  // namespace
}  // namespace zo2zori::testing
