// The memory-card layer's data file load 0x27b7d0: the whole chain of request, state machine,
// card check, load step and card library against the runtime's memory card server over a host
// folder, with data files laid in the folder in the layer's chunked layout (size word, chunks
// closed by check bytes, end marker, padding to 32 bytes) and the destination checked byte for
// byte; a damaged check byte and a missing end marker. Expected values are the layer's own codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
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
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
namespace fs = std::filesystem;

class DataLoadServer : public CardServerTest {
 protected:
  DataLoadServer() : CardServerTest("mc_data_load") {}

};

TEST_F(DataLoadServer, FilesInTheChunkedLayoutLoadByteForByteAndDamagedOnesFail) {
  Guest guest(kTestEntry + 0x100);
  sdk::CLibraryCopies(guest.Stands());
  PutCardOperationTable();
  // The card folder exists once the server has started; the files are laid after the start-up.
  constexpr u32 kNames = 0x00300000, kDest = 0x00400000;
  const char* names[] = {"/D100", "/D1019", "/D2500", "/BADSUM", "/NOMARK"};
  for (u32 i = 0; i < 5; ++i) PutString(kNames + 0x20 * i, names[i]);
  auto bytes = [](u32 n, u32 seed) {
    std::vector<u8> v(n);
    for (u32 i = 0; i < n; ++i) v[i] = static_cast<u8>(i * seed + (i >> 8));
    return v;
  };
  const std::vector<u8> d100 = bytes(100, 3), d1019 = bytes(1019, 5), d2500 = bytes(2500, 7);
  std::string log;
  std::vector<std::vector<u8>> loaded;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    log += "start-up " + std::to_string(sdk::GuestCall(c, game::kLayerStart, {})) + "\n";
    fs::create_directories(card_);
    PutFile(card_ / "D100", DataFile(d100));
    PutFile(card_ / "D1019", DataFile(d1019));
    PutFile(card_ / "D2500", DataFile(d2500));
    std::vector<u8> bad = DataFile(d100);
    bad[50] ^= 0x10;
    PutFile(card_ / "BADSUM", bad);
    std::vector<u8> nomark = DataFile(d100);
    nomark[105] = 0;
    PutFile(card_ / "NOMARK", nomark);
    auto run = [&](const std::string& what, u32 name, u32 most) {
      Poison(kDest, 4096, 0xEE);
      const i32 posted = sdk::GuestCall(c, game::kReadRequest, {0, 0, name, kDest, most});
      i32 v = 0;
      int frames = 0;
      do {
        v = sdk::GuestCall(c, game::kLayerStep, {});
        ++frames;
      } while (v > 0 && frames < 2000);
      log += what + ": " + std::to_string(posted) + " " + std::to_string(v) + " " +
             std::to_string(sdk::GuestCall(c, game::kResult, {})) + "\n";
      loaded.push_back(GetBytes(kDest, 2600));
    };
    run("a card new to the layer", kNames, 100);
    run("100 bytes", kNames, 100);
    run("1019 bytes, the marker alone", kNames + 0x20, 4000);
    run("2500 bytes, at most 2000 taken", kNames + 0x40, 2000);
    run("a damaged check byte", kNames + 0x60, 100);
    log += "checkState " + std::to_string(static_cast<i32>(Get32(game::kMcCheckState))) + "\n";
    run("no end marker", kNames + 0x80, 100);
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(log,
            "start-up 0\n"
            "a card new to the layer: 0 -100 2\n"
            "100 bytes: 0 0 72\n"
            "1019 bytes, the marker alone: 0 0 72\n"
            "2500 bytes, at most 2000 taken: 0 0 72\n"
            "a damaged check byte: 0 -100 71\n"
            "checkState -399\n"
            "no end marker: 0 -100 71\n");
  ASSERT_EQ(loaded.size(), 6u);
  auto expect_prefix = [](const std::vector<u8>& got, const std::vector<u8>& want, size_t n) {
    EXPECT_EQ(std::vector<u8>(got.begin(), got.begin() + static_cast<long>(n)),
              std::vector<u8>(want.begin(), want.begin() + static_cast<long>(n)));
    EXPECT_EQ(got[n], 0xEE) << "nothing past the bytes taken";
  };
  expect_prefix(loaded[1], d100, 100);
  expect_prefix(loaded[2], d1019, 1019);
  expect_prefix(loaded[3], d2500, 2000);
  EXPECT_EQ(Get32(game::kMcRequestOp), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
