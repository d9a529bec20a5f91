// The memory-card layer's data file save 0x27afb0: the whole chain of request, state machine,
// card check, save step and card library against the runtime's memory card server over a host
// folder, the files checked byte for byte against the chunked layout built by hand (new files of
// the layout's edge sizes, the 964-byte file, a 33940-byte rewrite on a full card, the free-space
// limits); and its steps frame by frame against a scripted card (a short write, writes failing
// with -8, failing starts and completions, the cleanup, the phases no step sets). Expected values
// are the layer's own numbers and codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/iop/cdvd.h"
#include "host/iop/mc2.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/mc_data_file.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
namespace fs = std::filesystem;

// Word offsets inside the request block. The state machine and the save step share this block, so
// the tests start a save by writing these words and judge it by reading them back. An operation of
// 0 means that no request is pending.
constexpr u32 kOperation = game::kMemoryCardRequest + 0x08, kPhase = game::kMemoryCardRequest + 0x0C,
              kCheckState = game::kMemoryCardRequest + 0x10;
constexpr u32 kResult = game::kMemoryCardRequest + 0x18, kRetry = game::kMemoryCardRequest + 0x1C,
              kName = game::kMemoryCardRequest + 0x20;
constexpr u32 kSize = game::kMemoryCardRequest + 0x28, kSource = game::kMemoryCardRequest + 0x38;

// Builds test data in which misplaced chunks show up. The product i * seed alone repeats within
// 256 bytes, so the i >> 10 term makes one 1024-byte stretch differ from the next. With seed 3,
// byte 0 is 3 and byte 1024 is 3072 + 1 + 3, cut to 8 bits, which is 4.
std::vector<u8> Pattern(u32 n, u32 seed) {
  std::vector<u8> v(n);
  for (u32 i = 0; i < n; ++i) v[i] = static_cast<u8>(i * seed + (i >> 10) + seed);
  return v;
}

// ---- the chain against the memory card server ----

class DataSaveServer : public CardServerTest {
 protected:
  DataSaveServer() : CardServerTest("mc_data_save") {}

  // The server's card holds 8000 KB, each file counted in whole KB: a filler file leaves free_kb.
  void LeaveFree(i32 free_kb) const {
    const fs::path filler = card_ / "FILLER";
    // The old filler has to go before the files are counted, or its own size would be added to the
    // used space.
    fs::remove(filler);
    if (free_kb < 0) return;
    u64 used = 0;
    for (const auto& e : fs::recursive_directory_iterator(card_)) {
      // Rounds each file up to whole KB: a 33984-byte file counts as 34, a 128-byte file as 1 and
      // an empty one as 0.
      if (e.is_regular_file()) used += (e.file_size() + 1023) / 1024;
    }
    std::ofstream(filler, std::ios::binary).close();
    fs::resize_file(filler, (8000 - used - static_cast<u64>(free_kb)) * 1024);
  }

};

// One save through the whole chain. The cases share one card and run in table order, so a file
// saved by one case is still there, and still takes up room, in the next.
struct ChainCase {
  const char* what;
  const char* name;  // on the card, from its root
  u32 size;
  u32 seed;
  i32 free_kb;       // -1: the card as it stands (thousands of KB free)
  i32 machine;       // the state machine's last answer
  u32 result;
  u32 length;        // the file's length after a save (0: no file)
};

// Posts each save, steps the state machine until it stops answering above 0, and compares one log
// line per case. Order matters: the first case meets a card the layer has not seen and fails with
// verdict 2, and only then can the same save succeed. BIG is written twice with different seeds,
// so leftover bytes of the first save would show. On room, 29744 bytes make a file of 29792, or 30
// KB rounded up; 31 KB free less 2 is 29 and is refused, while 32 less 2 is just enough.
TEST_F(DataSaveServer, SavesLandInTheCardFolderInTheChunkedLayoutByteForByte) {
  Guest guest(kTestEntry + 0x100);
  sdk::CLibraryCopies(guest.Stands());
  // The state machine reaches the save step through this table, so it has to be filled before the
  // first frame is run.
  PutCardOperationTable();
  const ChainCase cases[] = {
      {"a card new to the layer: the first query reports -1, verdict 2", "NEW964", 964, 3, -1, -100, 2, 0},
      {"a new file of 964 bytes", "NEW964", 964, 3, -1, 0, 62, 992},
      {"no data: the marker at 4", "N0", 0, 1, -1, 0, 62, 32},
      {"100 bytes", "N100", 100, 5, -1, 0, 62, 128},
      {"1019 bytes: the marker alone in a second chunk", "N1019", 1019, 7, -1, 0, 62, 1056},
      {"1020 bytes: one byte in the second chunk", "N1020", 1020, 9, -1, 0, 62, 1056},
      {"2042 bytes: two full chunks", "N2042", 2042, 11, -1, 0, 62, 2080},
      {"a new file of 33940 bytes", "BIG", 33940, 13, -1, 0, 62, 33984},
      {"its rewrite with other data on a full card", "BIG", 33940, 17, 0, 0, 62, 33984},
      {"29744 new bytes, 31 KB free: 31 - 2 < 30", "S29744", 29744, 19, 31, -100, 31, 0},
      {"29744 new bytes, 32 KB free", "S29744", 29744, 19, 32, 0, 62, 29792},
      {"17440 new bytes, 19 KB free", "S17440", 17440, 23, 19, -100, 31, 0},
      {"17440 new bytes, 20 KB free", "S17440", 17440, 23, 20, 0, 62, 17472},
      {"a new file with 2 KB free", "TINY", 100, 29, 2, -100, 31, 0},
      {"a new file with 3 KB free", "TINY", 100, 29, 3, 0, 62, 128},
      {"an empty file counts as absent: 2 KB free is too little", "EMPTY", 100, 31, 2, -100, 31, 0},
  };
  constexpr u32 kNameText = 0x00300000, kData = 0x00310000;
  std::string log, want;
  std::vector<std::vector<u8>> expected;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    log += "start-up " + std::to_string(sdk::GuestCall(c, game::kLayerStart, {})) + "\n";
    fs::create_directories(card_);
    // A directory entry of length 0 for the last case. It occupies no counted space, and the save
    // must treat it like a file that does not exist yet.
    std::ofstream(card_ / "EMPTY", std::ios::binary).close();
    for (const ChainCase& k : cases) {
      LeaveFree(k.free_kb);
      PutString(kNameText, std::string("/") + k.name);
      const std::vector<u8> data = Pattern(k.size, k.seed);
      PutBytes(kData, data);
      // Only posts the request, and 0 means it was accepted. The work is done by the layer steps
      // below, and the name and data have to stay in guest memory until they end.
      const i32 posted = sdk::GuestCall(c, game::kCheckedWrite, {0, 0, kNameText, kData, k.size});
      i32 v = 0;
      int frames = 0;
      // An answer above 0 means the request is still going; 0 or less ends it. The limit of 2000
      // frames turns a request that never ends into a log mismatch instead of a hang.
      do {
        v = sdk::GuestCall(c, game::kLayerStep, {});
        ++frames;
      } while (v > 0 && frames < 2000);
      const fs::path file = card_ / k.name;
      const bool saved = k.length != 0;
      const std::vector<u8> bytes = FileBytes(file);
      // Results are gathered as text and compared once after the guest has exited. A file with
      // wrong contents shows as "-" where "laid out" is wanted, and its length is logged either
      // way, so the difference points at the case.
      log += std::string(k.what) + ": " + std::to_string(posted) + " " + std::to_string(v) + " " +
             std::to_string(sdk::GuestCall(c, game::kResult, {})) + " " + std::to_string(bytes.size()) + " " +
             (saved && bytes == DataFile(data) ? "laid out" : "-") + "\n";
      want += std::string(k.what) + ": 0 " + std::to_string(k.machine) + " " + std::to_string(k.result) + " " +
              std::to_string(k.length) + " " + (saved ? "laid out" : "-") + "\n";
    }
    LeaveFree(-1);
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(log, "start-up 0\n" + want);
  EXPECT_EQ(Get32(kOperation), 0u);
  // The layout's own numbers for two of the files.
  const std::vector<u8> n100 = FileBytes(card_ / "N100");
  // 100 bytes need 4 for the size word, 100 of data, a check byte at 104 and the marker at 105.
  // That is 106 bytes, padded to 128.
  ASSERT_EQ(n100.size(), 128u);
  EXPECT_EQ(std::vector<u8>(n100.begin(), n100.begin() + 4), (std::vector<u8>{100, 0, 0, 0}));
  EXPECT_EQ(n100[105], 1u) << "the end marker after the check byte at 104";
  const std::vector<u8> n1019 = FileBytes(card_ / "N1019");
  // 4 + 1019 + 1 fills the first 1024-byte chunk exactly, so the marker opens a second one. 1025
  // bytes are then padded to 1056, which leaves 31 zeros after the marker.
  ASSERT_EQ(n1019.size(), 1056u);
  EXPECT_EQ(n1019[1024], 1u) << "the end marker alone at the second chunk's start";
  EXPECT_EQ(std::vector<u8>(n1019.begin() + 1025, n1019.end()), std::vector<u8>(31, 0));
}

// ---- the steps frame by frame against a scripted card ----

// The card's commands as the scripted library sees them, one text each; the writes that finish
// with a count of 0 or more land in an image of the file at the position of the last seek.
struct ScriptedCard {
  std::vector<i32> results;  // what each finished poll leaves in its slot, in order
  size_t next = 0;
  std::vector<std::string> commands;
  std::vector<u8> image;
  u32 position = 0;
  std::vector<u8> pending;
};

// One scripted save and its expected outcome. results has one entry per poll and refusals one per
// command, so the two lists do not line up: a refused command is recorded in commands but is not
// polled.
struct StepCase {
  const char* what;
  u32 size;
  u32 existing;      // the size word the listing leaves
  u32 free_kb;
  i32 check;         // the card check's final value
  u32 verdict;
  u32 type;
  // The second entry is usually the descriptor, 5, that the open reports. After a failed seek or
  // write the cleanup polls once more before it starts the close, so those cases carry an extra
  // entry ahead of the close's own result. In {0, 5, 96, -8, 1, 0} the 1 is that extra poll and
  // the last 0 is the close.
  std::vector<i32> results;
  std::vector<i32> refusals;  // per command started, in order: 1 = not started (empty: all start)
  // Where the cleanup ran, this is -999 if the card check ended in 0, and the check's own value if
  // that was negative, as in the case with -3.
  i32 v0;            // the step's last answer
  u32 result;
  u32 op;            // op after the last answer
  std::vector<std::string> commands;
  bool laid_out;     // the image is the chunked layout of the data
};

// Calls the save step directly, one call per frame, with the card check, the verdict and the card
// library all scripted. A successful save lists the file, opens it, writes the last 32 bytes of
// its final length, seeks back to 0 and writes the chunks in order. The open takes 3 when the
// listing found a file with a length above 0, and 515 otherwise. A failing or refused command is
// tried three times in all, but a write ending in -8 goes straight to the cleanup.
TEST(DataSaveSteps, TheWorkedCasesFrameByFrame) {
  constexpr u32 kData = 0x00310000, kNameText = 0x00300000;
  // A 100-byte save makes a 128-byte file, so the early write goes to 128 - 32 = 96. One 128-byte
  // write from position 0 then covers the whole file, that tail included.
  const std::vector<std::string> k100 = {"dir", "open 515", "seek 96", "write 32", "seek 0", "write 128", "close 5"};
  std::vector<std::string> big = {"dir", "open 3", "seek 33952", "write 32", "seek 0"};
  // 33940 bytes fill 33 chunks: 1019 in the first and 1023 in each of 32 more, 33755 in all. The
  // 185 left, with a check byte and the marker, make 187 and are padded to 192. The file is 33 *
  // 1024 + 192 = 33984 long, which puts the early write at 33952.
  for (int i = 0; i < 33; ++i) big.push_back("write 1024");
  big.push_back("write 192");
  big.push_back("close 5");
  std::vector<i32> big_results = {1, 5, 33952, 32, 0};
  for (int i = 0; i < 34; ++i) big_results.push_back(i < 33 ? 1024 : 192);
  big_results.push_back(0);
  // clang-format off
  const StepCase cases[] = {
      {"100 bytes, new", 100, 0, 8000, 0, 0, 2, {0, 5, 96, 32, 0, 128, 0}, {}, 1, 62, 0, k100, true},
      {"33940 bytes over the old file on a full card", 33940, 33984, 0, 0, 0, 2, big_results, {}, 1, 62, 0, big,
       true},
      {"a short write counts as done: the next chunk follows the full one", 1500, 0, 8000, 0, 0, 2,
       {0, 5, 1504, 32, 0, 100, 480, 0}, {}, 1, 62, 0,
       {"dir", "open 515", "seek 1504", "write 32", "seek 0", "write 1024", "write 512", "close 5"}, false},
      {"a chunk write finishing with -8: no retry, the file closed", 1500, 0, 8000, 0, 0, 2,
       {0, 5, 1504, 32, 0, -8, -1, 0}, {}, -999, 61, 0,
       {"dir", "open 515", "seek 1504", "write 32", "seek 0", "write 1024", "close 5"}, false},
      {"the 32-byte write finishing with -8", 100, 0, 8000, 0, 0, 2, {0, 5, 96, -8, 1, 0}, {}, -999, 61, 0,
       {"dir", "open 515", "seek 96", "write 32", "close 5"}, false},
      {"a chunk write finishing with -5 twice, then done", 100, 0, 8000, 0, 0, 2, {0, 5, 96, 32, 0, -5, -5, 128, 0},
       {}, 1, 62, 0,
       {"dir", "open 515", "seek 96", "write 32", "seek 0", "write 128", "write 128", "write 128", "close 5"}, true},
      {"a seek failing three times: the cleanup", 100, 0, 8000, 0, 0, 2, {0, 5, -5, -5, -5, 0, 0}, {}, -999, 61, 0,
       {"dir", "open 515", "seek 96", "seek 96", "seek 96", "close 5"}, false},
      {"a seek not started three times: the cleanup", 100, 0, 8000, 0, 0, 2, {0, 5, 0, 0}, {0, 0, 1, 1, 1}, -999,
       61, 0, {"dir", "open 515", "seek 96", "seek 96", "seek 96", "close 5"}, false},
      {"the cleanup's close not started three times", 100, 0, 8000, 0, 0, 2, {0, 5, 96, -8, 0}, {0, 0, 0, 0, 1, 1, 1},
       -999, 61, 0, {"dir", "open 515", "seek 96", "write 32", "close 5", "close 5", "close 5"}, false},
      {"a passed check with a negative final value: the cleanup returns it", 100, 0, 8000, -3, 0, 2,
       {0, 5, 96, -8, 0, 0}, {}, -3, 61, 0, {"dir", "open 515", "seek 96", "write 32", "close 5"}, false},
      {"the listing's -4 three times: the file counts as absent", 100, 29792, 8000, 0, 0, 2,
       {-4, -4, -4, 5, 96, 32, 0, 128, 0}, {}, 1, 62, 0,
       {"dir", "dir", "dir", "open 515", "seek 96", "write 32", "seek 0", "write 128", "close 5"}, true},
      {"the listing's -2 three times: op left to the state machine", 100, 0, 8000, 0, 0, 2, {-2, -2, -2}, {}, -2, 3,
       5, {"dir", "dir", "dir"}, false},
      {"the listing's -7 three times", 100, 0, 8000, 0, 0, 2, {-7, -7, -7}, {}, -7, 100, 5, {"dir", "dir", "dir"},
       false},
      {"the listing not started three times", 100, 0, 8000, 0, 0, 2, {}, {1, 1, 1}, -1, 100, 0,
       {"dir", "dir", "dir"}, false},
      {"the open failing three times: its code from the result routine", 100, 0, 8000, 0, 0, 2, {0, -3, -3, -3}, {},
       -5, 30, 0, {"dir", "open 515", "open 515", "open 515"}, false},
      {"the open not started three times", 100, 0, 8000, 0, 0, 2, {0}, {0, 1, 1, 1}, -10, 61, 0,
       {"dir", "open 515", "open 515", "open 515"}, false},
      {"a close finishing with an error, retries left: op already 0", 100, 0, 8000, 0, 0, 2,
       {0, 5, 96, 32, 0, 128, -5}, {}, 0, 0, 0, k100, false},
      {"a card the verdict rejects", 100, 0, 8000, -1, 2, 2, {}, {}, -1, 2, 0, {}, false},
      {"a card of type 1", 100, 0, 8000, 0, 0, 1, {}, {}, -4, 1, 0, {}, false},
      {"29744 new bytes with 31 KB free", 29744, 0, 31, 0, 0, 2, {0}, {}, -6, 31, 0, {"dir"}, false},
      {"29744 new bytes with 32 KB free: the open follows", 29744, 0, 32, 0, 0, 2, {0, -1, -1, -1}, {}, -5, 61, 0,
       {"dir", "open 515", "open 515", "open 515"}, false},
      {"an old file of length 0 is new: 2 KB free", 100, 0, 2, 0, 0, 2, {1}, {}, -6, 31, 0, {"dir"}, false},
      {"the old file of 29792 bytes on a card with no room", 29744, 29792, 0, 0, 0, 2, {1, -1, -1, -1}, {}, -5,
       61, 0, {"dir", "open 3", "open 3", "open 3"}, false},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kSaveStep);
  table.Register();
  for (const StepCase& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns s;
    ScriptedCard card;
    card.results = k.results;
    size_t started = 0;
    const std::vector<i32> refusals = k.refusals;
    // A command's start: refused (v0 -1) where the case says so.
    const auto begin = [&card, &started, refusals](Context& c, const std::string& text) {
      const bool refused = started < refusals.size() && refusals[started] != 0;
      ++started;
      card.commands.push_back(text);
      c.gpr[lifted::kV0] = refused ? static_cast<u64>(-1) : 0;
      return !refused;
    };
    const i32 check = k.check;
    s.Add(game::kCardCheck, [check](Context& c) { c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(check)); });
    s.Add(game::kVerdict, StandIns::Returns(k.verdict));
    // Only a code of -3 gives 30 here, so the failed-open case proves that the library's code is
    // passed on. A listing that ends in -2 must give 3 and an open that ends in -1 must give 61,
    // neither of which this routine writes.
    s.Add(game::kResultFrom, [](Context& c) { Put32(kResult, static_cast<i32>(c.gpr[lifted::kA0]) == -3 ? 30 : 100); });
    const u32 existing = k.existing;
    s.Add(game::kGetDir, [&begin, existing](Context& c) {
      // The size word is stored only if the listing starts. In the case with -4 it holds 29792 and
      // the open must still use 515, which shows that a failed listing outweighs the size it left.
      if (begin(c, "dir")) Put32(game::kEntrySize, existing);
    });
    s.Add(game::kMcOpen, [&begin](Context& c) { begin(c, "open " + std::to_string(c.gpr[lifted::kA3])); });
    s.Add(game::kMcSeek, [&begin, &card](Context& c) {
      if (begin(c, "seek " + std::to_string(c.gpr[lifted::kA1]))) card.position = static_cast<u32>(c.gpr[lifted::kA1]);
    });
    s.Add(game::kMcWrite, [&begin, &card](Context& c) {
      const u32 n = static_cast<u32>(c.gpr[lifted::kA2]);
      // The bytes are taken at the start of the write, so the image shows what the transfer buffer
      // held at that moment.
      if (begin(c, "write " + std::to_string(n))) card.pending = GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), n);
    });
    s.Add(game::kMcClose, [&begin](Context& c) { begin(c, "close " + std::to_string(c.gpr[lifted::kA0])); });
    s.Add(game::kMcSync, [&card](Context& c) {
      // A poll past the end of the script gets 0x7777 and still advances next, so both too many
      // and too few polls fail the count check after the run.
      const i32 r = card.next < card.results.size() ? card.results[card.next] : 0x7777;
      ++card.next;
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u32>(r));
      // A result of 0 or more places the whole pending buffer, whatever count it reports. The
      // short write that reports 100 therefore still moves the position by 1024, and that case
      // does not compare the image. A negative result leaves the image and position alone, so a
      // retried write lands in the same place.
      if (r >= 0 && !card.pending.empty()) {
        if (card.image.size() < card.position + card.pending.size())
          card.image.resize(card.position + card.pending.size());
        std::copy(card.pending.begin(), card.pending.end(), card.image.begin() + card.position);
        card.position += static_cast<u32>(card.pending.size());
      }
      card.pending.clear();
      c.gpr[lifted::kV0] = 1;
    });
    // The fill and the copy do their real work here, because the step builds each chunk in guest
    // memory with them and the image is compared with the result.
    s.Add(game::kFill, [](Context& c) {
      Poison(static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA2]),
             static_cast<u8>(c.gpr[lifted::kA1]));
    });
    s.Add(game::kMemCopy, [](Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA0]),
               GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), static_cast<u32>(c.gpr[lifted::kA2])));
    });
    // Clears the retry count and check state of the previous case along with the rest of the
    // block. Operation 5 is then set at phase 0, the start of a save.
    Poison(game::kMemoryCardRequest, 64, 0);
    Poison(game::kMcTransfer, 1100, 0xA5);
    PutWords(game::kMemoryCardRequest, {0, 0, 5, 0, 0});
    // No case expects 60, so a step that failed to set the result would be noticed.
    Put32(kResult, 60);
    Put32(kName, kNameText);
    Put32(kSize, k.size);
    Put32(kSource, kData);
    Put32(game::kCardType, k.type);
    Put32(game::kFreeSpace, k.free_kb);
    // A wrong descriptor on purpose: every write must use the 5 that the open reported, not a
    // value left here earlier.
    Put32(game::kMcFileDescriptor, 0x99);
    Put32(game::kEntrySize, 0x5555);
    const std::vector<u8> data = Pattern(k.size, 37);
    PutBytes(kData, data);
    i32 v0 = 0;
    int frames = 0;
    // Both conditions are needed. The listing that fails with -2 answers below 0 but leaves the
    // operation at 5, while the close that fails with retries left answers 0 with the operation
    // already cleared.
    while (v0 == 0 && Get32(kOperation) != 0 && frames < 400) {
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      v0 = CallGuest(ctx, game::kSaveStep, Returns::kWord).Word();
      // The entry is the only loop head allowed in a frame, so one call costs one budget unit.
      EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kSaveStep});
      ++frames;
    }
    EXPECT_EQ(v0, k.v0);
    EXPECT_EQ(Get32(kResult), k.result);
    EXPECT_EQ(Get32(kOperation), k.op);
    EXPECT_EQ(card.next, k.results.size()) << "every scripted poll used";
    EXPECT_EQ(card.commands, k.commands);
    if (k.laid_out) {
      EXPECT_EQ(card.image, DataFile(data));
    }
    for (const RecordedCall& d : s.Calls(game::kGetDir)) {
      EXPECT_EQ(std::vector<u64>({d.Arg(0), d.Arg(1), d.Arg(2), d.Arg(3), d.Arg(4), d.Arg(5)}),
                std::vector<u64>({0, 0, kNameText, 0, 1, 0x01D6A700}));
    }
    for (const RecordedCall& o : s.Calls(game::kMcOpen)) {
      EXPECT_EQ(std::vector<u64>({o.Arg(0), o.Arg(1), o.Arg(2)}), std::vector<u64>({0, 0, kNameText}));
    }
    for (const RecordedCall& w : s.Calls(game::kMcWrite)) EXPECT_EQ(w.Arg(0), 5u);
    for (const RecordedCall& w : s.Calls(game::kMcSeek))
      EXPECT_EQ(std::vector<u64>({w.Arg(0), w.Arg(2)}), std::vector<u64>({5, 0}));
    for (const RecordedCall& p : s.Calls(game::kMcSync))
      EXPECT_EQ(std::vector<u64>({p.Arg(0), p.Arg(1)}), std::vector<u64>({1, 0}));
    if (!s.Calls(game::kCardCheck).empty()) {
      const RecordedCall& cc = s.Calls(game::kCardCheck)[0];
      EXPECT_EQ(std::vector<u64>({cc.Arg(0), cc.Arg(1), cc.Arg(2), cc.Arg(3), cc.Arg(4), cc.Arg(5)}),
                std::vector<u64>({0, 0, game::kCardType, game::kFreeSpace, 0x01D6A240, 0}));
    }
  }
}

// The save's own words over the first chunk of a 1500-byte save: the file length, the data
// offset and the chunk length, and the transfer buffer as the write is started.
TEST(DataSaveSteps, TheFirstChunkInTheTransferBuffer) {
  constexpr u32 kData = 0x00310000;
  GuestTable table;
  AddGameRow(table, game::kSaveStep);
  table.Register();
  StandIns s;
  s.Add(game::kFill, [](Context& c) {
    Poison(static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA2]),
           static_cast<u8>(c.gpr[lifted::kA1]));
  });
  s.Add(game::kMemCopy, [](Context& c) {
    PutBytes(static_cast<u32>(c.gpr[lifted::kA0]),
             GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), static_cast<u32>(c.gpr[lifted::kA2])));
  });
  s.Add(game::kMcWrite, StandIns::Returns(0));
  Poison(game::kMcTransfer, 1100, 0xA5);
  const std::vector<u8> data = Pattern(1500, 41);
  PutBytes(kData, data);
  Put32(kSize, 1500);
  Put32(kSource, kData);
  Put32(game::kMcFileDescriptor, 5);
  Put32(kOperation, 5);
  struct Step {
    u32 phase, offset, chunk, next_phase;
  };
  // Offsets count data bytes taken. The first chunk takes 1019 and the second the other 481, and
  // placing the marker adds one more, so 1501 for a 1500-byte save means nothing is left and the
  // step moves to 22, the close.
  const Step steps[] = {{19, 0, 0, 20}, {19, 1019, 1024, 20}, {19, 1501, 512, 22}};
  const std::vector<u8> image = DataFile(data);
  u32 chunk = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.phase + st.offset);
    Put32(kPhase, st.phase);
    Put32(game::kMcSaveOffset, st.offset);
    Put32(game::kMcSaveChunkLength, st.chunk);
    // A nonzero count shows that starting a write resets it to 0, while moving on to the close
    // leaves it alone.
    Put32(kRetry, 2);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kSaveStep, Returns::kWord).Word(), 0);
    EXPECT_EQ(Get32(kPhase), st.next_phase);
    if (st.next_phase == 22) {
      EXPECT_EQ(Get32(kRetry), 2u) << "the end goes to the close as it stands";
      break;
    }
    EXPECT_EQ(Get32(kRetry), 0u);
    const u32 length = Get32(game::kMcSaveChunkLength);
    // The second chunk holds 481 bytes of data, a check byte and the marker: 483, padded to 512.
    EXPECT_EQ(length, chunk == 0 ? 1024u : 512u);
    EXPECT_EQ(Get32(game::kMcSaveOffset), chunk == 0 ? 1019u : 1501u) << "one more once the end marker is placed";
    EXPECT_EQ(GetBytes(game::kMcTransfer, length),
              std::vector<u8>(image.begin() + 1024 * chunk, image.begin() + 1024 * chunk + length));
    // The buffer is not refilled between the two steps, so for the 512-byte chunk this also shows
    // that the tail of the first chunk has been wiped.
    EXPECT_EQ(GetBytes(game::kMcTransfer + length, 1056 - length), std::vector<u8>(1056 - length, 0))
        << "cleared to 1056";
    EXPECT_EQ(Get8(game::kMcTransfer + 1056), 0xA5u) << "nothing past the 1056 bytes";
    ++chunk;
  }
  ASSERT_EQ(s.Calls(game::kMemCopy).size(), 2u);
  // Only the first copy goes in at 4, behind the size word; the second starts at the beginning of
  // the buffer.
  EXPECT_EQ(std::vector<u64>({s.Calls(game::kMemCopy)[0].Arg(0), s.Calls(game::kMemCopy)[0].Arg(1),
                              s.Calls(game::kMemCopy)[0].Arg(2)}),
            std::vector<u64>({game::kMcTransfer + 4, kData, 1019}));
  EXPECT_EQ(std::vector<u64>({s.Calls(game::kMemCopy)[1].Arg(0), s.Calls(game::kMemCopy)[1].Arg(1),
                              s.Calls(game::kMemCopy)[1].Arg(2)}),
            std::vector<u64>({game::kMcTransfer, kData + 1019, 481}));
  // The free-space estimate's file length, by the layout's rule.
  for (const auto& [size, length] : std::vector<std::pair<u32, u32>>{{0, 32}, {100, 128}, {1019, 1056}, {1020, 1056},
                                                                      {2042, 2080}, {29744, 29792}, {17440, 17472}}) {
    SCOPED_TRACE(size);
    Put32(kPhase, 5);
    Put32(kSize, size);
    // An old length of 0 makes it a new file, and 8000 KB free is ample for each size, so the step
    // must go on to phase 9.
    Put32(game::kEntrySize, 0);
    Put32(game::kCardType, 2);
    Put32(game::kFreeSpace, 8000);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kSaveStep, Returns::kWord).Word(), 0);
    EXPECT_EQ(Get32(game::kMcSaveFileLength), length);
    EXPECT_EQ(Get32(kPhase), 9u);
  }
}

TEST(DataSaveSteps, PhasesNoStepSetsAndThoseFrom103ReturnAtOnce) {
  GuestTable table;
  AddGameRow(table, game::kSaveStep);
  table.Register();
  StandIns s;
  s.Strict({game::kSaveStep});
  for (u32 phase : {6u, 7u, 8u, 24u, 99u, 103u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(phase);
    // The filler makes every word of the block nonzero, so even a stray write of 0 to the
    // operation or the result would change the comparison. The phase is stored before the copy is
    // taken, and 0xFFFFFFFF must count as above 103, not as a negative phase.
    Poison(game::kMemoryCardRequest, 64, 0x3C);
    Put32(kPhase, phase);
    const std::vector<u8> before = GetBytes(game::kMemoryCardRequest, 64);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kSaveStep, Returns::kWord).Word(), 0);
    EXPECT_EQ(GetBytes(game::kMemoryCardRequest, 64), before);
  }
  EXPECT_TRUE(s.Order().empty());
}

}  // namespace
}  // namespace zo2zori::testing
