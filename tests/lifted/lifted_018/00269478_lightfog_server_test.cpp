// The light and fog table file writer (generated/guest/lifted_018/00269478.cpp) through the
// guest's own file-I/O client to the runtime's file server over the fixture disc: a path off the
// disc is refused at the second open, a disc file opens for writing but takes none of the bytes,
// and the file reads back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/fixtures/fixture.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using sdk::GuestCall;

constexpr u32 kBlock = 0x00800000;
constexpr u32 kPath = 0x00500000, kDiscPath = 0x00500100, kReadBack = 0x00600000;

TEST(LightFogWriterOnTheFileServer, NothingReachesAFile) {
  const std::string iso = RequireFixture("sif/sif.iso");
  if (iso.empty()) return;
  ASSERT_TRUE(zo2zori::GuestDisc().Open(iso));
  zo2zori::InstallIopServers();
  zo2zori::InstallDevices();
  sdk::UseEveryRow();
  const std::string text = ReadFixture(FixturePath("sif/FILE.BIN.isoinfo"));
  const std::vector<u8> reference(text.begin(), text.end());
  ASSERT_EQ(reference.size(), 5000u);
  Put32(game::kStageData, kBlock);
  for (u32 i = 0; i < 0xB00; i += 4) Put32(kBlock + 0x76280 + i, 0x7AB1E000 + i);
  PutString(kPath, "host0:light.dat");
  PutString(kDiscPath, "cdrom0:\\DATA\\FILE.BIN;1");
  Guest guest(kTestEntry + 0x100);
  std::vector<i32> results;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    results.push_back(GuestCall(c, game::kTableWriter, {kPath}));
    results.push_back(GuestCall(c, game::kTableWriter, {kDiscPath}));
    const i32 fd = GuestCall(c, game::kFileOpen, {kDiscPath, 1});
    results.push_back(fd);
    results.push_back(GuestCall(c, game::kFileServerRead, {sdk::R(static_cast<u32>(fd)), kReadBack, 6000}));
    results.push_back(GuestCall(c, game::kFileClose, {sdk::R(static_cast<u32>(fd))}));
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  // Refused; opened for writing (every descriptor closed again, so the read-back gets 0); the
  // whole file read back.
  EXPECT_EQ(results, (std::vector<i32>{0, 1, 0, 5000, 0}));
  EXPECT_EQ(GetBytes(kReadBack, 5000), reference);
}

}  // namespace
