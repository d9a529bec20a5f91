// The hub submenu's picture transfers and disc loads: the save and restore of the menu picture
// area, the upload of the progress data's picture, the two background reads and the menu-start
// load of the entry records, each with its calls (registers, call sites, order), its result and
// what it writes. The GS transfer routines and the disc layer stand in and record.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00200000, kDiscBuffer = 0x00300000;

// The ra is the return address the callee sees. It tells the call sites apart, and it is
// kReturnSentinel for a tail call, which leaves the caller's own return address in place.
struct Expected {
  u32 target;
  std::vector<u64> args;
  u32 ra;
};

// The calls in order, each with its arguments and ra.
void ExpectCalls(const StandIns& s, const std::vector<Expected>& expected) {
  // A differing count must stop here, since the loop below indexes the recorded order by the
  // expected list.
  ASSERT_EQ(s.Order().size(), expected.size());
  // Order() mixes all targets while Calls() holds one target's calls, so this counts the calls
  // already matched for each target. In the save, kSync stands at places 0 and 3 of the order but
  // is entries 0 and 1 of its own list.
  std::map<u32, size_t> seen;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("call " + std::to_string(i));
    ASSERT_EQ(s.Order()[i], expected[i].target);
    const RecordedCall& call = s.Calls(expected[i].target)[seen[expected[i].target]++];
    // Only the listed arguments are compared; registers beyond the list go unchecked.
    for (size_t a = 0; a < expected[i].args.size(); ++a) {
      EXPECT_EQ(call.Arg(static_cast<int>(a)), expected[i].args[a]) << "argument " << a;
    }
    EXPECT_EQ(call.Ra(), expected[i].ra);
  }
}

TEST(HubPictureTransfers, SaveAndRestoreMoveThePictureAreaAndItsClut) {
  struct Case {
    const char* name;
    u32 routine, transfer, last;
    std::vector<u64> last_args;
  };
  const Case cases[] = {
      {"save", game::kReadPicture, game::kGsToMemory, game::kFlushCache, {0}},
      {"restore", game::kPreviewUpload, game::kMemoryToGs, game::kSync, {0, 0}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({t.routine});
    StandIns s;
    // A value unlike the cache flush's 0, so the result shows which call came last.
    s.Add(game::kSync, StandIns::Returns(0x17));
    s.Add(t.transfer);
    s.Add(game::kFlushCache, StandIns::Returns(0));
    s.Strict({t.routine});
    Put32(game::kHubPreviewWork, kWork);
    lifted::Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    const GuestResult r = CallGuest(ctx, t.routine, Returns::kWord);
    std::vector<Expected> expected = {
        {game::kSync, {0, 0}, t.routine + 16},
        {t.transfer, {kWork + 0x28E80, 0x2550, 0, 0, 256, 256, 19}, t.routine + 24},
        {t.transfer, {kWork + 0x3CE80, 0x3D90, 0, 0, 16, 16, 0}, t.routine + 32},
    };
    // The save waits a second time before its cache flush. The restore's second wait is its tail
    // call, added below.
    if (t.routine == game::kReadPicture) expected.push_back({game::kSync, {0, 0}, t.routine + 40});
    // The last call is a tail call: the routine's own ra and sp.
    expected.push_back({t.last, t.last_args, kReturnSentinel});
    ExpectCalls(s, expected);
    EXPECT_EQ(s.Calls(t.last).back().Sp(), sp);
    // The transfers run inside the routine's 16-byte frame, which is closed again before the tail
    // call.
    EXPECT_EQ(s.Calls(t.transfer)[0].Sp(), sp - 16);
    EXPECT_EQ(r.v0, t.routine == game::kReadPicture ? 0u : 0x17u) << "the last call's result";
  }
}

TEST(HubPictureTransfers, ProgressPictureIsUploadedOnlyWhenOneIsStored) {
  // The record's first word decides: zero means no picture, and any other value takes the upload
  // path.
  for (u32 size : {0u, 0x400u}) {
    SCOPED_TRACE(size);
    ResetRuntime();
    Rows rows({game::kSavedPictureUpload});
    StandIns s;
    // Two different answers show that the result is the wait's 5 and not the upload's 9.
    s.Add(game::kSync, StandIns::Returns(5));
    s.Add(game::kUploadSync, StandIns::Returns(9));
    s.Strict({game::kSavedPictureUpload});
    Put32(game::kMenuDataBlock0, size);
    const GuestResult r = Call(game::kSavedPictureUpload, {}, Returns::kWord);
    if (size == 0) {
      EXPECT_TRUE(s.Order().empty()) << "no service and no wait";
      EXPECT_EQ(r.v0, 0u);
    } else {
      ExpectCalls(s, {{game::kUploadSync, {game::kMenuDataBlock0, 0x25D0, 0x3DB8}, game::kSavedPictureUpload + 16},
                      {game::kSync, {0, 0}, kReturnSentinel}});
      EXPECT_EQ(r.v0, 5u);
    }
  }
}

// The file number is a base plus the signed argument: 2450 + 7 = 2457, and 2470 - 1 = 2469.
TEST(HubPictureTransfers, BackgroundReadsAskForTheFileIntoTheDiscBuffer) {
  struct Case {
    u32 routine;
    i32 n;
    u32 file;
    u32 answer;
  };
  // clang-format off
  const Case cases[] = {
      {game::kReadBrowserPicture, 0, 2450, 0}, {game::kReadBrowserPicture, 7, 2457, 1}, {game::kRead2470, -1, 2469, 0},
      {game::kRead2470, 3, 2473, 1},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.file);
    ResetRuntime();
    Rows rows({t.routine});
    StandIns s;
    // Both 0 and 1 are answered across the cases, so a routine returning a constant would fail.
    s.Add(game::kReadFile, StandIns::Returns(t.answer));
    s.Strict({t.routine});
    Put32(game::kLoadBufferWord, kDiscBuffer);
    const GuestResult r = Call(t.routine, {Arg32(static_cast<u32>(t.n))}, Returns::kWord);
    ExpectCalls(s, {{game::kReadFile, {t.file, kDiscBuffer, 0, 0}, t.routine + 16}});
    EXPECT_EQ(r.v0, t.answer) << "the disc layer's answer passed on";
  }
}

TEST(HubPictureTransfers, MenuStartLoadKeepsAnAlignedCopyOfTheEntryRecords) {
  struct Case {
    u32 free, copy;
  };
  // One address needs rounding up to 16 bytes, the other is already aligned and must stay as it
  // is.
  for (const Case& t : {Case{0x00100001, 0x00100010}, Case{0x00100000, 0x00100000}}) {
    SCOPED_TRACE(t.free);
    ResetRuntime();
    Rows rows({game::kWorkTable});
    StandIns s;
    s.Add(game::kRoundUp, [](lifted::Context& c) {
      // For 0x00100001 and 16 this gives 0x00100010 / 16 * 16 = 0x00100010.
      const u32 a = static_cast<u32>(c.gpr[lifted::kA0]), m = static_cast<u32>(c.gpr[lifted::kA1]);
      c.gpr[lifted::kV0] = (a + m - 1) / m * m;
    });
    // The disc read fills the buffer with a file longer than the copy.
    s.Add(game::kReadFile, [](lifted::Context& c) {
      // Each word holds 0x19990000 plus its own offset, so a copied word tells where it came from.
      // The file is 0xA600 = 42496 bytes, 256 more than the copy takes.
      for (u32 k = 0; k < 0xA600; k += 4) Put32(kDiscBuffer + k, 0x19990000 + k);
      c.gpr[lifted::kV0] = 0;
    });
    s.Add(game::kCopyWords, [](lifted::Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      // The third argument counts words, not bytes: 10560 * 4 = 42240 bytes, which is 80 entry
      // records of 528 bytes.
      for (u32 k = 0; k < static_cast<u32>(c.gpr[lifted::kA2]); ++k) Put32(to + 4 * k, Get32(from + 4 * k));
    });
    s.Strict({game::kWorkTable});
    Put32(game::kLoadBufferWord, kDiscBuffer);
    const GuestResult r = Call(game::kWorkTable, {t.free}, Returns::kWord);
    ExpectCalls(s, {{game::kRoundUp, {t.free, 16}, game::kWorkTable + 16},
                    {game::kReadFile, {1999, kDiscBuffer, 0, 1}, game::kWorkTable + 24},
                    {game::kCopyWords, {t.copy, kDiscBuffer, 10560}, game::kWorkTable + 32}});
    EXPECT_EQ(Get32(game::kEntryTableWord), t.copy);
    // The result is the first address behind the copy, 0x0010A510 for the unaligned case.
    EXPECT_EQ(r.v0, t.copy + 42240);
    EXPECT_EQ(Get32(t.copy), 0x19990000u);
    EXPECT_EQ(Get32(t.copy + 42236), 0x19990000u + 42236);
    // A copy one word too long would leave 0x1999A500 here.
    EXPECT_EQ(Get32(t.copy + 42240), 0u) << "nothing behind the copy";
  }
}

}  // namespace
}  // namespace zo2zori::testing
