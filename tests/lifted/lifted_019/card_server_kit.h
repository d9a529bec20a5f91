// The fixture of the tests that run the game's memory-card layer against the runtime's memory
// card server: a folder of the test's own whose "card" folder the server serves, the IOP servers
// and the devices installed, every row of the guest SDK in use; the files of the folder read and
// written whole; the state machine's operation table; the game's save names.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/iop/cdvd.h"
#include "host/iop/mc2.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_022/libc_kit.h"
#include "tests/support/folders.h"
#include "tests/support/guest_fixtures.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// The game's save names as its card code prints them: the product code and the four path formats,
// with the C library's state record and the format engine's tables they are printed through.
inline void PutCardNames() {
  libc::PutReent();
  libc::PutEngineData();
  PutString(game::kPrefix, "BASLUS-21338");
  PutString(game::kDirFormat, "/%s%s");
  PutString(game::kMainFormat, "/%s%s/%s%s");
  PutString(game::kModelFormat, "/%s%s/%s");
  PutString(game::kIconFormat, "/%s%s/icon.sys");
}

// The card request state machine's operation table (0x43ac10): operations 0-2 lead to idle (its
// return-0 point 0x27d8d4, or the other one), operations 3-13 to their steps' calls.
inline void PutCardOperationTable(u32 idle = 0x0027D8D4) {
  PutJumpTable(game::kOperationTable, {idle, idle, idle, 0x0027D824, 0x0027D834, 0x0027D844, 0x0027D854, 0x0027D864,
                            0x0027D874, 0x0027D884, 0x0027D894, 0x0027D8A4, 0x0027D8B4, 0x0027D8C4});
}

class CardServerTest : public ::testing::Test {
 protected:
  // stem names the test's folder (FreshTestFolder).
  explicit CardServerTest(std::string stem) : stem_(std::move(stem)) {}

  void SetUp() override {
    folder_ = FreshTestFolder(stem_);
    card_ = folder_ / "card";
    mc2::SetCardDirectory(card_.string());
    InstallIopServers();
    InstallDevices();
    sdk::UseEveryRow();
  }
  void TearDown() override { RemoveTestFolder(folder_); }

  static std::vector<u8> FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
  }
  static void PutFile(const std::filesystem::path& p, const std::vector<u8>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::string stem_;
  std::filesystem::path folder_;
  std::filesystem::path card_;
};

}  // namespace zo2zori::testing
