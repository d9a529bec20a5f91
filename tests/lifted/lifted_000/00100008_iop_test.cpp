// The library and device start-up of the game's start-up slice (generated/guest/lifted_000/
// 00100008.cpp) run as a chain under the scheduler against the runtime's real SIF link, IOP
// reboot, module loading, IOP heap, sound-remote and CD/DVD services on the genisoimage disc of
// the SIF tests, with the SDK's translated routines for real and stand-ins only for the disc
// file layer and the two RPC clients of the game's own modules, which have no translation yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/fixtures/fixture.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kPaths[15] = {0x433248, 0x433280, 0x4332b8, 0x4332e8, 0x433320, 0x433350, 0x433388, 0x4333c0,
                            0x4333f8, 0x433430, 0x433470, 0x4334a8, 0x4334d8, 0x433528, 0x433560};

std::string ModulePath(int k) {
  char text[32];
  std::snprintf(text, sizeof text, "cdrom0:\\MOD%02d.IRX;1", k + 1);
  return text;
}

TEST(StartupOnTheHost, TheIopIsRebootedAndTheModulesLoadInOrderThroughTheRealServices) {
  const std::string iso = RequireFixture("sif/sif.iso");
  if (iso.empty()) return;
  ASSERT_TRUE(zo2zori::GuestDisc().Open(iso));
  zo2zori::InstallIopServers();
  zo2zori::InstallDevices();
  zo2zori::testing::gslib::UseEveryRow();
  PutString(0x0043B350, "rom0:UDNL ");  // the SDK's reboot command prefix
  PutString(0x00433230, "cdrom0:\\IOPRP.IMG;1");
  for (int k = 0; k < 15; ++k) PutString(kPaths[k], ModulePath(k));
  PutBytes(0x00440780, {'-', 'a', 'b', 'c', 0});
  PutString(0x004334F8, "-key=value-0123456");
  PutBytes(0x00440788, {'-', 'x', 'y', 'z', 0});
  PutString(0x004331E0, "\\DATA\\FILE.BIN;1");
  Put32(game::kLoadfileBind, 0xFFFFFFFF);  // the module loader's bind word as the executable holds it
  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  // The disc file layer of the game and the game modules' RPC clients.
  s.Add(game::kStartUp);
  s.Add(game::kFind, StandIns::Writes(0x002AD300, {0x17, 0, 0, 0}));
  s.Add(game::kTocRead);
  s.Add(0x00280DB8, StandIns::Returns(0));
  s.Add(game::kRpcWait, StandIns::Returns(0));
  i32 result = 99;
  const std::string outcome =
      guest.RunEntry([&](Context& c) { result = zo2zori::testing::sdk::GuestCall(c, 0x00100F98, {}); });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(result, 0) << "the IOP heap bind's answer";
  const std::string& text = guest.Errors();
  const size_t reboot = text.find("SIF: IOP reboot: rom0:UDNL cdrom0:\\IOPRP.IMG;1");
  EXPECT_NE(reboot, std::string::npos) << text;
  // Every module loaded once, in the table's order, after the reboot.
  size_t at = reboot;
  for (int k = 0; k < 15; ++k) {
    const size_t found = text.find("IOP: module " + ModulePath(k) + " loaded", at == std::string::npos ? 0 : at);
    ASSERT_NE(found, std::string::npos) << "module " << k + 1 << "\n" << text;
    EXPECT_EQ(text.find("IOP: module " + ModulePath(k) + " loaded", found + 1), std::string::npos);
    at = found;
  }
  EXPECT_NE(Get32(game::kRpcStarted), 0u) << "the SIF RPC layer runs on the rebooted IOP";
  EXPECT_EQ(Get32(game::kFileBound), 0u) << "the file client binds again on its next call";
  EXPECT_EQ(Get32(0x1000E000) & 1, 1u) << "the DMA controller enabled";
  // The archive's table of contents read from the sector the search found.
  ASSERT_EQ(s.Calls(game::kTocRead).size(), 1u);
  EXPECT_EQ(s.Calls(game::kTocRead)[0].Arg(0), 0x17u);
  EXPECT_EQ(s.Calls(0x00280DB8).size(), 2u) << "both clients of the game's modules bound";
}

}  // namespace
