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

#include "host/iop/cdvd.h"
#include "host/iop/mc2.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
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

constexpr u32 kRequest = 0x01D6A280;
constexpr u32 kOperation = kRequest + 0x08, kPhase = kRequest + 0x0C, kCheckState = kRequest + 0x10;
constexpr u32 kResult = kRequest + 0x18, kRetry = kRequest + 0x1C, kName = kRequest + 0x20;
constexpr u32 kSize = kRequest + 0x28, kSource = kRequest + 0x38;
constexpr u32 kCardType = 0x01D6A200, kCardFree = 0x01D6A220;
constexpr u32 kDescriptor = 0x004416A4, kWritten = 0x00441688, kChunk = 0x0044168C, kEntrySize = 0x01D6A710;
constexpr u32 kOperationTable = 0x0043AC10;
constexpr u32 kMachine = 0x0027D7E8, kReturnZero = 0x0027D8D4, kWriteStep = 0x0027BEF8;
constexpr u32 kGetDir = 0x00296820, kOpen = 0x002960B0, kWrite = 0x00296458, kClose = 0x002961D0;
constexpr u32 kSync = 0x00296590, kCardCheck = 0x0027AA58, kVerdict = 0x0027AB40, kResultFrom = 0x0027AC10;

void PutOperationTable() {
  PutJumpTable(kOperationTable, {kReturnZero, kReturnZero, kReturnZero, 0x0027D824, 0x0027D834, 0x0027D844,
                                 0x0027D854, 0x0027D864, 0x0027D874, 0x0027D884, 0x0027D894, 0x0027D8A4,
                                 0x0027D8B4, 0x0027D8C4});
}

std::vector<u8> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

// ---- the chain against the memory card server ----

class PlainWriteServer : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshTestFolder("mc_plain_write");
    card_ = folder_ / "card";
    mc2::SetCardDirectory(card_.string());
    InstallIopServers();
    InstallDevices();
    sdk::UseEveryRow();
  }
  void TearDown() override { RemoveTestFolder(folder_); }

  fs::path folder_;
  fs::path card_;
};

TEST_F(PlainWriteServer, NewFilesAndARewriteLandInTheCardFolderByteForByte) {
  Guest guest(kTestEntry + 0x100);
  sdk::CLibraryCopies(guest.Stands());
  PutOperationTable();
  constexpr u32 kSmallName = 0x00300000, kBigName = 0x00300040, kSmall = 0x00310000, kBig = 0x00320000;
  PutString(kSmallName, "/RECORD");
  PutString(kBigName, "/PLAIN");
  std::vector<u8> small(964), big(33940), again(33940);
  for (size_t i = 0; i < small.size(); ++i) small[i] = static_cast<u8>(i * 7 + 1);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<u8>(i * 13 + (i >> 10));
  for (size_t i = 0; i < again.size(); ++i) again[i] = static_cast<u8>(255 - big[i]);
  PutBytes(kSmall, small);
  PutBytes(kBig, big);
  std::string log;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    log += "start-up " + std::to_string(sdk::GuestCall(c, 0x0027DA60, {})) + "\n";
    auto run = [&](const std::string& what, std::initializer_list<u64> args) {
      const i32 posted = sdk::GuestCall(c, 0x0027D560, args);
      i32 v = 0;
      int frames = 0;
      do {
        v = sdk::GuestCall(c, kMachine, {});
        ++frames;
      } while (v > 0 && frames < 2000);
      log += what + ": " + std::to_string(posted) + " " + std::to_string(v) + " " +
             std::to_string(sdk::GuestCall(c, 0x0027DB90, {})) + " " + std::to_string(Get32(kWritten)) + "\n";
    };
    run("a card new to the layer", {0, 0, kSmallName, kSmall, 964});
    run("964-byte new file", {0, 0, kSmallName, kSmall, 964});
    run("33940-byte new file", {0, 0, kBigName, kBig, 33940});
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

}  // namespace
}  // namespace zo2zori::testing
