// The memory-card layer's plain file write 0x27bef8: the whole chain of request, state machine,
// card check, write step and card library against the runtime's memory card server over a host
// folder, the files checked byte for byte; and its stages frame by frame against scripted card
// library calls (the free-space cases, a short write, a write failing with -8, the cleanup closing
// descriptor 0). Expected values are the layer's own numbers and codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/iop/cdvd.h"
#include "host/iop/mc2.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
namespace fs = std::filesystem;

// The scripted test writes the first five words of the request block in one PutWords call, so its
// 7 lands on +0x08 as the operation and its 0 on +0x0C as the phase.
constexpr u32 kOperation = game::kMemoryCardRequest + 0x08, kPhase = game::kMemoryCardRequest + 0x0C,
              kCheckState = game::kMemoryCardRequest + 0x10;
constexpr u32 kResult = game::kMemoryCardRequest + 0x18, kRetry = game::kMemoryCardRequest + 0x1C,
              kName = game::kMemoryCardRequest + 0x20;
constexpr u32 kSize = game::kMemoryCardRequest + 0x28, kSource = game::kMemoryCardRequest + 0x38;

// ---- the chain against the memory card server ----

class PlainWriteServer : public CardServerTest {
 protected:
  PlainWriteServer() : CardServerTest("mc_plain_write") {}

};

TEST_F(PlainWriteServer, NewFilesAndARewriteLandInTheCardFolderByteForByte) {
  Guest guest(kTestEntry + 0x100);
  sdk::CLibraryCopies(guest.Stands());
  PutCardOperationTable();
  constexpr u32 kSmallName = 0x00300000, kBigName = 0x00300040, kSmall = 0x00310000, kBig = 0x00320000;
  PutString(kSmallName, "/RECORD");
  PutString(kBigName, "/PLAIN");
  std::vector<u8> small(964), big(33940), again(33940);
  for (size_t i = 0; i < small.size(); ++i) small[i] = static_cast<u8>(i * 7 + 1);
  // Without the i >> 10 term the pattern would repeat every 256 bytes and the 1024-byte chunks
  // would all look alike; with it a chunk written twice or in the wrong place changes the file.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<u8>(i * 13 + (i >> 10));
  // 255 - b never equals b, so the rewrite differs from the first version at each byte, and a
  // single byte left over from it fails the comparison.
  for (size_t i = 0; i < again.size(); ++i) again[i] = static_cast<u8>(255 - big[i]);
  PutBytes(kSmall, small);
  PutBytes(kBig, big);
  std::string log;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    log += "start-up " + std::to_string(sdk::GuestCall(c, game::kLayerStart, {})) + "\n";
    // Posts one write, then steps the layer until its answer is no longer positive. The log line
    // holds the answer to the post, the last step's answer, the layer's result and the raw byte
    // count. The cap of 2000 frames turns a request that never ends into a wrong log line instead
    // of a hang.
    auto run = [&](const std::string& what, std::initializer_list<u64> args) {
      const i32 posted = sdk::GuestCall(c, game::kPlainWrite, args);
      i32 v = 0;
      int frames = 0;
      do {
        v = sdk::GuestCall(c, game::kLayerStep, {});
        ++frames;
      } while (v > 0 && frames < 2000);
      log += what + ": " + std::to_string(posted) + " " + std::to_string(v) + " " +
             std::to_string(sdk::GuestCall(c, game::kResult, {})) + " " + std::to_string(Get32(game::kMcRawWritten)) +
             "\n";
    };
    run("a card new to the layer", {0, 0, kSmallName, kSmall, 964});
    // Same arguments as the run before: that one ends at the card check with -100 and 0 bytes, so
    // this is the request that creates the file.
    run("964-byte new file", {0, 0, kSmallName, kSmall, 964});
    run("33940-byte new file", {0, 0, kBigName, kBig, 33940});
    // New bytes at the same address, under the same name and size, so the last run goes through
    // the existing file. The raw count must read 33940 again and not 67880, since it does not add
    // up over requests.
    PutBytes(kBig, again);
    run("33940-byte rewrite", {0, 0, kBigName, kBig, 33940});
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(log,
            "start-up 0\n"
            "a card new to the layer: 0 -100 2 0\n"  // the check's first query reports -1: verdict 2
            "964-byte new file: 0 0 62 964\n"
            "33940-byte new file: 0 0 62 33940\n"
            "33940-byte rewrite: 0 0 62 33940\n");
  EXPECT_EQ(FileBytes(card_ / "RECORD"), small);
  EXPECT_EQ(FileBytes(card_ / "PLAIN"), again);
  EXPECT_EQ(Get32(kOperation), 0u);
}


// ---- the stages frame by frame against scripted card library calls ----

struct Script {
  const char* name;
  // Goes into the layer's free-space word. The table works the edge: with 3 KB free 1024 bytes are
  // written and 1025 are refused, while the rewrite goes through with 0 KB because the file
  // already has the requested size.
  u32 free_kb;
  u32 existing;              // the size word the lookup leaves
  u32 size;
  std::vector<i32> results;  // what each finished poll leaves in its slot, in order
  // The loop below goes on while the step answers 0, so this is its first nonzero answer. In the
  // table 1 goes with result 62, a file written to its end.
  i32 v0;                    // the step's last answer
  u32 result;
  // A short write moves the source by what was written, not by what was asked: of 1500 bytes the
  // first request is for 1024, the poll reports 1000, and the next request is for the remaining
  // 500 at kData + 1000.
  std::vector<u32> writes;   // the byte count of each write started
  std::vector<u32> offsets;  // where each write starts in the source
  u32 open_mode;             // 0: no open
  std::vector<u32> closes;   // the descriptor of each close started
};

TEST(PlainWriteStages, TheWorkedCasesFrameByFrame) {
  constexpr u32 kData = 0x00310000, kNameText = 0x00300000;
  // 33940 bytes are 33 chunks of 1024, together 33792, and a last one of 148.
  std::vector<u32> rewrite_writes(33, 1024), rewrite_offsets;
  rewrite_writes.push_back(148);
  for (u32 i = 0; i < 34; ++i) rewrite_offsets.push_back(kData + 1024 * i);
  // The polls in order: the lookup finds 1 entry, the open gives descriptor 5, the 34 writes
  // report their full counts and the close gives 0, 37 polls in all.
  std::vector<i32> rewrite_results = {1, 5};
  for (u32 n : rewrite_writes) rewrite_results.push_back(static_cast<i32>(n));
  rewrite_results.push_back(0);
  // clang-format off
  const Script cases[] = {
      {"a new 964-byte file on a card with 8000 KB free", 8000, 0, 964, {0, 5, 964, 0}, 1, 62, {964}, {kData},
       0x203, {5}},
      {"a rewrite of 33940 bytes on a full card", 0, 33940, 33940, rewrite_results, 1, 62, rewrite_writes,
       rewrite_offsets, 3, {5}},
      {"a new file with 2 KB free", 2, 0, 100, {0}, -6, 31, {}, {}, 0, {}},
      {"a new file of 1024 bytes with 3 KB free", 3, 0, 1024, {0, 5, 1024, 0}, 1, 62, {1024}, {kData}, 0x203, {5}},
      {"a new file of 1025 bytes with 3 KB free", 3, 0, 1025, {0}, -101, 61, {}, {}, 0, {}},
      {"a short write: the next chunk starts where it stopped", 100, 0, 1500, {0, 5, 1000, 500, 0}, 1, 62,
       {1024, 500}, {kData, kData + 1000}, 0x203, {5}},
      {"a write failing with -8: the cleanup at once", 100, 0, 1500, {0, 5, -8, 0}, -999, 61, {1024}, {kData},
       0x203, {5}},
      {"an open failing three times: the cleanup closes descriptor 0", 100, 0, 10, {0, -3, -3, -3, 0}, -999, 61, {},
       {}, 0x203, {0}},
      {"no such file after three lookups: created", 100, 0, 10, {-4, -4, -4, 5, 10, 0}, 1, 62, {10}, {kData},
       0x203, {5}},
      {"a lookup failing with -2 three times: op left to the state machine", 100, 0, 10, {-2, -2, -2}, -2, 3, {}, {}, 0,
       {}},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kWriteStep);
  table.Register();
  for (const Script& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kCardCheck, StandIns::Returns(0));
    s.Add(game::kVerdict, StandIns::Returns(0));
    // Leaves 30 for the code -3 and 100 for other codes. The table expects 100 nowhere, which sets
    // a wrong code apart.
    s.Add(game::kResultFrom, [](Context& c) { Put32(kResult, static_cast<i32>(c.gpr[lifted::kA0]) == -3 ? 30 : 100); });
    const u32 existing = k.existing;
    s.Add(game::kGetDir, [existing](Context& c) {
      Put32(game::kEntrySize, existing);
      c.gpr[lifted::kV0] = 0;
    });
    // These zeros mean that the call was started; what came of it is handed over by the poll
    // below.
    for (u32 a : {game::kMcOpen, game::kMcWrite, game::kMcClose}) s.Add(a, StandIns::Returns(0));
    size_t next = 0;
    const std::vector<i32> results = k.results;
    // The third argument is the address of the result slot, and the answer 1 reports the call as
    // finished. Polls past the end of the script get 0x7777 and are still counted, so comparing
    // next with the script's length catches them.
    s.Add(game::kMcSync, [&next, results](Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), next < results.size() ? static_cast<u32>(results[next]) : 0x7777);
      ++next;
      c.gpr[lifted::kV0] = 1;
    });
    Poison(game::kMemoryCardRequest, 64, 0);
    PutWords(game::kMemoryCardRequest, {0, 0, 7, 0, 0});
    Put32(kResult, 60);
    Put32(kName, kNameText);
    Put32(kSize, k.size);
    Put32(game::kMemoryCardRequest + 0x38, kData);
    Put32(game::kCardType, 2);
    Put32(game::kFreeSpace, k.free_kb);
    // A descriptor that no script hands out. After three failed opens the close must carry 0,
    // which cannot be mistaken for this leftover.
    Put32(game::kMcFileDescriptor, 0x99);
    i32 v0 = 0;
    int frames = 0;
    while (v0 == 0 && Get32(kOperation) != 0 && frames < 200) {
      // Each frame gets a new context, so nothing survives in registers and the step has to keep
      // its progress in guest memory.
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      v0 = CallGuest(ctx, game::kWriteStep, Returns::kWord).Word();
      // One recorded head, the step's own entry, means that a call does its stage and returns
      // without looping back inside the frame.
      EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kWriteStep});
      ++frames;
    }
    EXPECT_EQ(v0, k.v0);
    EXPECT_EQ(Get32(kResult), k.result);
    EXPECT_EQ(Get32(kOperation), k.v0 == -2 ? 7u : 0u) << "the lookup's failures leave op as it is";
    EXPECT_EQ(next, k.results.size()) << "every scripted poll used";
    std::vector<u32> writes, offsets, closes;
    for (const RecordedCall& w : s.Calls(game::kMcWrite)) {
      EXPECT_EQ(static_cast<u32>(w.Arg(0)), 5u);
      offsets.push_back(static_cast<u32>(w.Arg(1)));
      writes.push_back(static_cast<u32>(w.Arg(2)));
    }
    for (const RecordedCall& cl : s.Calls(game::kMcClose)) closes.push_back(static_cast<u32>(cl.Arg(0)));
    EXPECT_EQ(writes, k.writes);
    EXPECT_EQ(offsets, k.offsets);
    EXPECT_EQ(closes, k.closes);
    if (k.open_mode == 0) {
      EXPECT_TRUE(s.Calls(game::kMcOpen).empty());
    } else {
      // The index below needs a recorded call, hence the ASSERT. Where the open is tried again,
      // the first try is the one compared.
      ASSERT_FALSE(s.Calls(game::kMcOpen).empty());
      const RecordedCall& o = s.Calls(game::kMcOpen)[0];
      EXPECT_EQ(std::vector<u64>({o.Arg(0), o.Arg(1), o.Arg(2), o.Arg(3)}),
                std::vector<u64>({0, 0, kNameText, k.open_mode}));
    }
    if (!s.Calls(game::kGetDir).empty()) {
      const RecordedCall& d = s.Calls(game::kGetDir)[0];
      EXPECT_EQ(std::vector<u64>({d.Arg(0), d.Arg(1), d.Arg(2), d.Arg(3), d.Arg(4), d.Arg(5)}),
                std::vector<u64>({0, 0, kNameText, 0, 1, 0x01D6A700}));
    }
  }
}

TEST(PlainWriteStages, PhasesFrom103ReturnAtOnceAndThoseNoStageSetsStop) {
  GuestTable table;
  AddGameRow(table, game::kWriteStep);
  table.Register();
  // 0xFFFFFFFF shows that the upper bound is compared unsigned: as a signed -1 it would lie below
  // 103.
  for (u32 phase : {103u, 0xFFFFFFFFu}) {
    Put32(kPhase, phase);
    Put32(kOperation, 7);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kWriteStep, Returns::kWord).Word(), 0);
    EXPECT_EQ(Get32(kPhase), phase);
    EXPECT_EQ(Get32(kOperation), 7u);
  }
  for (u32 phase : {6u, 7u, 15u, 99u}) {
    SCOPED_TRACE(phase);
    Put32(kPhase, phase);
    Context ctx = NewGuestContext();
    // Stays empty if nothing is thrown, and then both searches below fail.
    std::string text;
    try {
      CallGuest(ctx, game::kWriteStep, Returns::kWord);
    } catch (const Unimplemented& stop) {
      text = stop.text;
    }
    // The blank after the number keeps a search for 6 from matching a longer number such as 60.
    EXPECT_NE(text.find("case " + std::to_string(phase) + " "), std::string::npos) << text;
    EXPECT_NE(text.find("0x0027BEF8"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace zo2zori::testing
