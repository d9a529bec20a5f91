// What the disc chain tests of the game's archive loader share: a genisoimage disc holding one
// archive as \DATA\ARCHIVE.BIN, opened as the guest's disc behind the host's IOP servers and
// devices with every translated row in use, the loader's handle table laid empty, and a stand-in
// of the loading frame that polls the archive read to its end.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/kernel/devices.h"
#include "tests/fixtures/fixture.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_program.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::archive_disc {

// Writes `archive` into folder/tree/DATA/ARCHIVE.BIN, makes the image folder/<volume>.iso of the
// tree (volume label `volume`) and opens it as the guest's disc; installs the IOP servers and the
// devices and puts every row in use; clears the loader's handle table (0x42fb90 .. 0x42fbeb, the
// three handles at 0x42fba0 closed as -1) and writes the archive's path at `path`. Gives the
// image's path, or "" when genisoimage is missing (the fixture rule has then failed or skipped the
// test) or the disc could not be made (a test failure is recorded).
inline std::string OpenArchiveDisc(const std::filesystem::path& folder, const std::vector<u8>& archive,
                                   const std::string& volume, u32 path) {
  const std::string tool = RequireTool("genisoimage", "genisoimage");
  if (tool.empty()) return "";
  std::filesystem::create_directories(folder / "tree" / "DATA");
  {
    std::ofstream out(folder / "tree" / "DATA" / "ARCHIVE.BIN", std::ios::binary);
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  }
  const std::string iso = (folder / (volume + ".iso")).string();
  const std::string command = tool + " -quiet -l -V " + volume + " -o " + iso + " " + (folder / "tree").string();
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "genisoimage failed: " << command;
    return "";
  }
  if (!GuestDisc().Open(iso)) {
    ADD_FAILURE() << "the disc image does not open: " << iso;
    return "";
  }
  InstallIopServers();
  InstallDevices();
  sdk::UseEveryRow();
  for (u32 a = 0x0042FB90; a < 0x0042FBEC; a += 4) PutWords(a, {0});
  PutWords(game::kCdNSema, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
  PutString(path, "\\DATA\\ARCHIVE.BIN;1");
  return iso;
}

// The loading frame 0x107a90 as a stand-in: each call polls the archive read (0x1ae008) until its
// pending word 0x2ad324 is 0, a budget point at each poll so the IOP side runs; counts the calls
// and the polls.
inline void PollingLoadingFrames(Guest& guest, int& frames, int& polls) {
  guest.Stands().Add(game::kLoadingFrames, [&frames, &polls](lifted::Context& c) {
    ++frames;
    while (GuestMemory().Read(game::kPending, 4) != 0 && polls < 100000) {
      sdk::GuestCall(c, game::kPoll, {});
      ++polls;
      c.budget = 0;
      lifted::LoopHead(c, kTestEntry);
    }
  });
}

}  // namespace zo2zori::testing::archive_disc
