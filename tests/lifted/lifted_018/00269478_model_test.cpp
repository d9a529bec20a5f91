// The movie player's read ring, decoded-frame queue and video time-stamp queue
// (generated/guest/lifted_018/00269478.cpp) over random sequences of writes, reads, commits,
// releases, puts and gets, each step compared with the independent model beside these tests
// (00269478_queue_model.py), which reduces indices with the signed 32-bit remainder.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;

// The path is built from the source directory, so the model script is found whatever directory the
// test runs from.
const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_018/00269478_queue_model.py";

// Keeps only the low 32 bits of the guest's v0, so a returned address, count or -1 (0xFFFFFFFF)
// compares directly with the model's u32 rows.
u32 V0Of(u32 routine, std::initializer_list<u64> args) {
  return static_cast<u32>(Call(routine, args, Returns::kWord).v0);
}

// Each step issues one guest call and one text command with the same argument, so row i of the
// guest and row i of the model describe the same state.
TEST(MovieQueueModel, ReadRingFollowsTheModel) {
  constexpr u32 kRing = 0x01000000, kWord = 0x00500000;
  Rows rows({game::kRingCreate26B830, game::kPutBegin, game::kPutEnd, game::kGetBegin, game::kGetEnd});
  Call(game::kRingCreate26B830, {kRing});
  // The begin calls take kWord as the place for their address. Seeding it with the ring's own
  // address makes the recorded offset 0 until a call stores something there.
  Put32(kWord, kRing);
  std::mt19937 rng(1121);
  std::vector<std::string> commands;
  std::vector<std::vector<u32>> seen;
  for (int step = 0; step < 400; ++step) {
    const u32 op = rng() % 4;
    // Lengths are often 0x10000, otherwise below 0x58000. One draw in twenty takes 0x60000 off,
    // which makes any of them negative: 0x10000 becomes -0x50000. That takes the index arithmetic
    // below zero, where a signed remainder differs from an unsigned one.
    const i32 n = static_cast<i32>(rng() % 3 == 0 ? 0x10000 : rng() % 0x58000) - (rng() % 20 == 0 ? 0x60000 : 0);
    u32 v0 = 0;
    switch (op) {
      case 0: commands.push_back("rpb"), v0 = V0Of(game::kPutBegin, {kRing, kWord}); break;
      case 1:
        commands.push_back("rpe " + std::to_string(n)), v0 = V0Of(game::kPutEnd, {kRing, Arg32(static_cast<u32>(n))});
        break;
      case 2: commands.push_back("rgb"), v0 = V0Of(game::kGetBegin, {kRing, kWord}); break;
      default:
        commands.push_back("rge " + std::to_string(n)), v0 = V0Of(game::kGetEnd, {kRing, Arg32(static_cast<u32>(n))});
        break;
    }
    // The address is recorded relative to the ring, so the model needs no guest addresses. When a
    // call leaves kWord alone, the offset of the last store shows again.
    seen.push_back({v0, Get32(kRing + 0x50000), Get32(kRing + 0x50004), Get32(kWord) - kRing});
  }
  // The model replays the whole command list in one go. The assertion stops at the first differing
  // row, because later rows build on that state.
  const auto model = ModelRows(kModel, commands);
  for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], model[i]) << "step " << i << ": " << commands[i];
}

TEST(MovieQueueModel, FrameQueueFollowsTheModel) {
  constexpr u32 kFrames = 0x20860000, kElements = 0x00870000;
  Rows rows({game::kFrameQueueCreate, game::kFrameQueueCommit, game::kFrameQueueSlot, game::kFrameQueueOldest,
             game::kFrameRelease, game::kFrameQueueFull, game::kFrameQueueEmpty});
  StandIns s;
  for (u32 a : {game::kDisable, game::kDisableIntc283B80, game::kEnable, game::kEnableCause}) s.Add(a);
  Call(game::kFrameQueueCreate, {game::kFmvFrameQueue, kFrames, kElements, 5});
  std::mt19937 rng(1150);
  std::vector<std::string> commands;
  std::vector<std::vector<u32>> seen;
  // Turns the oldest element's address into an index, with 0xFFFFFFFF for an empty queue. Elements
  // are 0x85740 bytes apart, so 0x008F5740 gives 1.
  auto oldest = [&] {
    const u32 e = V0Of(game::kFrameQueueOldest, {game::kFmvFrameQueue});
    return e == 0 ? 0xFFFFFFFFu : (e - kElements) / 0x85740;
  };
  for (int step = 0; step < 300; ++step) {
    const u32 slot = V0Of(game::kFrameQueueSlot, {game::kFmvFrameQueue});
    commands.push_back("fslot");
    // The slot is stored as index + 1 to leave 0 for "no free slot": frame address 0x20978000 is
    // index 1 and is recorded as 2.
    seen.push_back({slot == 0 ? 0 : (slot - kFrames) / 0x118000 + 1, Get32(game::kFmvFrameQueue + 8),
                    Get32(game::kFmvFrameQueue + 12), oldest()});
    // A commit is only made when a slot was just offered, so a full queue is forced into a
    // release. The remaining third of the draws also release, which can hit an empty queue.
    if (slot != 0 && rng() % 3 != 0) {
      V0Of(game::kFrameQueueCommit, {game::kFmvFrameQueue});
      commands.push_back("fcommit");
      // A commit's v0 is not compared; a fixed 0 keeps the row as wide as the others.
      seen.push_back({0, Get32(game::kFmvFrameQueue + 8), Get32(game::kFmvFrameQueue + 12), oldest()});
    } else {
      const u32 v0 = V0Of(game::kFrameRelease, {game::kFmvFrameQueue});
      commands.push_back("frelease");
      seen.push_back({v0, Get32(game::kFmvFrameQueue + 8), Get32(game::kFmvFrameQueue + 12), oldest()});
    }
  }
  const auto model = ModelRows(kModel, commands);
  for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], model[i]) << "step " << i << ": " << commands[i];
}

TEST(MovieQueueModel, TimeStampQueueFollowsTheModel) {
  constexpr u32 kData = 0x00840000, kStamps = 0x00880000, kNew = 0x00500000, kResult = 0x00500100;
  constexpr u32 kCap = 8;
  Rows rows({game::kCovered, game::kMakeRoom, game::kTimeStampPut, game::kTimeStampGet});
  StandIns s;
  s.Add(game::kWaitSema);
  s.Add(game::kSignalSema);
  s.Add(game::kMovieMessage);
  ScriptedRegister bp(0x10002020), madr(0x1000B410);
  // This register reads 0 throughout, so the only hardware value that changes between gets is the
  // DMA address scripted below.
  bp.Reads({0});
  PutWords(game::kFmvVideoInputRing, {kData, 0x20850000, 128});
  PutWords(game::kFmvVideoInputRing + 0x38, {0, 0, 9});
  // A slot is six words: a 64-bit pts, a 64-bit dts, the position and the length. All ones in the
  // first four make both stamps -1, the value the puts below use for no stamp.
  for (u32 i = 0; i < kCap; ++i) PutWords(kStamps + 24 * i, {~0u, ~0u, ~0u, ~0u, 0, 0});
  PutWords(game::kFmvVideoInputRing + 0x50, {kStamps, kCap, 0, 0});
  std::mt19937 rng(1151);
  // The capacity command goes first and yields a model row of its own, so the guest's row i is
  // compared with model row i + 1 at the end.
  std::vector<std::string> commands = {"cap " + std::to_string(kCap)};
  std::vector<std::vector<u32>> seen;
  // Appends every slot to the row, so a write to the wrong slot shows at the step that made it and
  // not only when a get reaches it.
  auto slots = [&](std::vector<u32>& row) {
    for (u32 w : GetWords(kStamps, 6 * kCap)) row.push_back(w);
  };
  u32 position = 0;
  for (int step = 0; step < 400; ++step) {
    if (rng() % 3 != 0) {
      // Stream order with now and then a step back into queued bytes, and some empty stretches.
      if (rng() % 6 == 0) position = (position + 0x40000 - rng() % 0x3000) % 0x40000;
      const u32 length = rng() % 8 == 0 ? 0 : rng() % 0x3000;
      const i64 pts = rng() % 4 == 0 ? -1 : static_cast<i64>(rng() % 100000);
      // The dts trails by 3, so a small pts gives a negative dts beside a valid pts: 2 gives -1.
      const i64 dts = pts < 0 ? -1 : pts - 3;
      Put64(kNew, static_cast<u64>(pts));
      Put64(kNew + 8, static_cast<u64>(dts));
      PutWords(kNew + 16, {position, length});
      const u32 v0 = V0Of(game::kTimeStampPut, {game::kFmvVideoInputRing, kNew});
      commands.push_back("tput " + std::to_string(pts) + " " + std::to_string(dts) + " " + std::to_string(position) +
                         " " + std::to_string(length));
      // The message count is cumulative over the run, not per put.
      std::vector<u32> row = {v0, Get32(game::kFmvVideoInputRing + 0x58), Get32(game::kFmvVideoInputRing + 0x5C),
                              static_cast<u32>(s.Calls(game::kMovieMessage).size())};
      slots(row);
      seen.push_back(row);
      position = (position + length) % 0x40000;
    } else {
      // The read position lies up to 0x7FFF bytes behind the write position, modulo 0x40000: from
      // 0x1000, a draw of 0x3000 gives 0x3E000.
      const u32 p = (position + 0x40000 - rng() % 0x8000) % 0x40000;
      madr.Reads({kData + p});
      // Clearing the result first makes a get that stores nothing show zeros and not the previous
      // answer.
      Put64(kResult, 0);
      Put64(kResult + 8, 0);
      V0Of(game::kTimeStampGet, {game::kFmvVideoInputRing, kResult});
      commands.push_back("tget " + std::to_string(p));
      std::vector<u32> row = GetWords(kResult, 4);
      row.push_back(Get32(game::kFmvVideoInputRing + 0x58));
      row.push_back(Get32(game::kFmvVideoInputRing + 0x5C));
      slots(row);
      seen.push_back(row);
    }
  }
  const auto model = ModelRows(kModel, commands);
  for (size_t i = 0; i < seen.size(); ++i) {
    ASSERT_EQ(seen[i], model[i + 1]) << "step " << i << ": " << commands[i + 1];
  }
}

}  // namespace
