// The module loading service and the IOP image of an IOP reset, against a genisoimage-made disc:
// module ids, the search by name, images in IOP memory, the run set, and the module loader's
// release digits; reboot images and modules whose records claim more than IOP RAM refused
// unread. Requests go through SifSetDma.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/iop/iop.h"
#include "host/iop/iop_vm.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/sif_kit.h"
#include "tests/support/capture.h"
#include "zo2zori/errors.h"

namespace zo2zori {
namespace {

using namespace sif_test;
using testing::OutputCapture;

constexpr u32 kLoadFile = 0x80000006;
constexpr u32 kFileIo = 0x80000001;
constexpr u32 kIopRam = 0x1C000000;

std::vector<u8> PathRequest(const std::string& path, u32 size = 260) { return Build(size, {T(8, path)}); }

// {id, start result} of a reply.
std::pair<i32, i32> Pair(const std::vector<u8>& reply) {
  return {static_cast<i32>(WordOf(reply, 0)), static_cast<i32>(WordOf(reply, 4))};
}

class LoadFile : public ::testing::Test {
 protected:
  void SetUp() override {
    iso_ = testing::RequireFixture("sif/sif.iso");
    if (iso_.empty()) return;
    ASSERT_TRUE(GuestDisc().Open(iso_));
    InstallIopServers();
  }

  std::pair<i32, i32> Load(const std::string& path) { return Pair(link_.Call(kLoadFile, 0, PathRequest(path), 8)); }
  std::pair<i32, i32> LoadBuffer(u32 address) { return Pair(link_.Call(kLoadFile, 6, Le({address, 0}), 8)); }
  i32 Search(const std::string& name) { return Pair(link_.Call(kLoadFile, 9, Build(264, {T(8, name)}), 8)).first; }
  std::string Release(u32 sid, u32 size) {
    const std::vector<u8> reply = link_.Call(sid, 255, {}, size);
    return std::string(reply.begin(), reply.end());
  }

  std::string iso_;
  Client link_;
};

TEST_F(LoadFile, IdsCountUpAndTheSearchFindsTheFirst) {
  if (iso_.empty()) return;
  OutputCapture err;
  EXPECT_EQ(Load("cdrom0:\\IRX\\ABC.IRX;1"), std::make_pair(1, 0));
  EXPECT_EQ(Load("cdrom0:\\IRX\\ABC.IRX;1"), std::make_pair(2, 0));
  EXPECT_EQ(Load("host:xyz"), std::make_pair(3, 0));  // no '.' or ';': the name is xyz
  EXPECT_EQ(Search("ABC"), 1);
  EXPECT_EQ(Search("abc"), 1);
  EXPECT_EQ(Search("XYZ"), 3);
  EXPECT_EQ(Search("abc.irx"), -200);
  EXPECT_EQ(Search("none"), -200);
  const std::string text = err.Text();
  EXPECT_NE(text.find("[host] IOP: module cdrom0:\\IRX\\ABC.IRX;1 loaded as 1 (its services are the host's)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("loaded as 2"), std::string::npos);  // once per path
  EXPECT_NE(text.find("[host] IOP: no module named none is loaded\n"), std::string::npos);
}

// An ELF header and the section headers that the loader reads, at IOP address.
void PutImage(u32 address, const std::vector<std::pair<u32, std::pair<u32, u32>>>& sections, const std::string& info) {
  // Header: e_shoff at 32, e_shentsize at 46, e_shnum at 48; no program headers. The sections'
  // headers follow at 0x100, 40 bytes each; the IRX information text lies at 0x200 + 26.
  std::vector<u8> image(0x300, 0);
  const u32 magic = 0x464C457F;
  std::memcpy(image.data(), &magic, 4);
  const u32 shoff = 0x100;
  std::memcpy(image.data() + 32, &shoff, 4);
  const u16 shentsize = 40, shnum = static_cast<u16>(sections.size());
  std::memcpy(image.data() + 46, &shentsize, 2);
  std::memcpy(image.data() + 48, &shnum, 2);
  for (size_t i = 0; i < sections.size(); ++i) {
    u8* h = image.data() + shoff + 40 * i;
    std::memcpy(h + 4, &sections[i].first, 4);          // sh_type
    std::memcpy(h + 16, &sections[i].second.first, 4);  // sh_offset
    std::memcpy(h + 20, &sections[i].second.second, 4); // sh_size
  }
  std::memcpy(image.data() + 0x200 + 26, info.data(), info.size());
  PutBytes(kIopRam + address, image);
}

TEST_F(LoadFile, ImagesInIopMemory) {
  if (iso_.empty()) return;
  OutputCapture err;
  // No ELF there: -1, and no id is used.
  EXPECT_EQ(LoadBuffer(0x1000), std::make_pair(-1, 0));
  // An IRX information section names the module.
  PutImage(0x20000, {{0x70000080, {0x200, 40}}, {1, {0x240, 0x80}}}, "mymodule");
  EXPECT_EQ(LoadBuffer(0xBC020000), std::make_pair(1, 0));  // only the low 21 bits count
  EXPECT_EQ(Search("MYMODULE"), 1);
  // Without one it is named after its extent: the section headers end at 0x100 + 2 x 40, the
  // data at 0x240 + 0x80 (a no-bits section's size does not count).
  PutImage(0x30000, {{1, {0x240, 0x80}}, {8, {0x280, 0x10000}}}, "");
  EXPECT_EQ(LoadBuffer(0x30000), std::make_pair(2, 0));
  EXPECT_EQ(Search("unnamed-704"), 2);
  // An image whose data would reach past the end of IOP RAM is none.
  PutImage(0x1FF000, {{1, {0x200, 0x2000}}}, "");
  EXPECT_EQ(LoadBuffer(0x1FF000), std::make_pair(-1, 0));
  // Section headers that lie past the end of IOP RAM: none either, and no fault.
  PutImage(0x1FFC00, {}, "");
  PutWord(kIopRam + 0x1FFC00 + 32, 0x1000);
  PutWord(kIopRam + 0x1FFC00 + 48, 1);
  EXPECT_EQ(LoadBuffer(0x1FFC00), std::make_pair(-1, 0));
  EXPECT_EQ(Load("cdrom0:\\IRX\\ABC.IRX;1"), std::make_pair(3, 0));
  const std::string text = err.Text();
  EXPECT_NE(text.find("[host] IOP: no module at IOP address 0x00001000 to load (failed)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[host] IOP: module mymodule from IOP memory at 0x00020000 loaded as 1 (its services are the "
                      "host's)\n"),
            std::string::npos)
      << text;
}

TEST_F(LoadFile, ModulesOfTheRunSetMustBeOnTheDiscAndLoadable) {
  if (iso_.empty()) return;
  struct Case {
    const char* path;
    const char* stop;
  } const cases[] = {
      {"cdrom0:\\IRX\\XYZ.IRX;1", "IOP: module cdrom0:\\IRX\\XYZ.IRX;1 is to run, but is not on the disc"},
      // The disc's ABC.IRX is no ELF file.
      {"cdrom0:\\IRX\\ABC.IRX;1", "IOP: cdrom0:\\IRX\\ABC.IRX;1 is not a module the interpreter can load"},
  };
  iop::RunModule("xyz.irx");
  iop::RunModule("ABC.IRX");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    OutputCapture err;
    try {
      Load(c.path);
      ADD_FAILURE() << "the run went on";
    } catch (const Unimplemented& stop) {
      EXPECT_EQ(stop.text, c.stop);
    }
  }
}

TEST_F(LoadFile, ShortRequestsAndOtherProcedures) {
  if (iso_.empty()) return;
  OutputCapture err;
  EXPECT_EQ(Pair(link_.Call(kLoadFile, 0, PathRequest("cdrom0:\\IRX\\ABC.IRX;1", 259), 8)), std::make_pair(-1, 0));
  EXPECT_EQ(Pair(link_.Call(kLoadFile, 6, Le({0}), 8)), std::make_pair(-1, 0));
  EXPECT_EQ(Pair(link_.Call(kLoadFile, 9, Build(8, {}), 8)), std::make_pair(-1, 0));
  EXPECT_EQ(Pair(link_.Call(kLoadFile, 7, {}, 8)), std::make_pair(-1, 0));
  EXPECT_EQ(Load("cdrom0:\\IRX\\ABC.IRX;1"), std::make_pair(1, 0));  // no id was used
  const std::string text = err.Text();
  for (const char* n : {"0", "6", "9", "7"}) {
    EXPECT_NE(text.find(std::string("[host] IOP: loadfile procedure ") + n + " is not implemented (failed)\n"),
              std::string::npos)
        << n;
  }
}

TEST_F(LoadFile, AnIopResetImageGivesTheReleaseDigits) {
  if (iso_.empty()) return;
  struct Case {
    const char* argument;
    const char* release;
    const char* note;
  } const cases[] = {
      {"rom0:UDNL cdrom0:\\NOTAG.IMG;1", "2800", "[host] IOP: reboot image cdrom0:\\NOTAG.IMG;1 has no loadfile tag\n"},
      {"rom0:UDNL cdrom0:\\NONE.IMG;1", "2800", "[host] IOP: reboot image cdrom0:\\NONE.IMG;1 is not on the disc\n"},
      {"rom0:UDNL", "2800", nullptr},  // no image named: nothing changes
      {"rom0:UDNL cdrom0:\\IOPRP.IMG;1", "1234", "[host] IOP: rebooted with cdrom0:\\IOPRP.IMG;1: loadfile 1234\n"},
      {"", "1234", nullptr},
  };
  EXPECT_EQ(Release(kLoadFile, 4), "2800");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    OutputCapture err;
    std::vector<u8> packet = Build(112, {W(8, 0x80000003), W(16, static_cast<u32>(std::strlen(c.argument))),
                                         T(24, c.argument)});
    packet[0] = 112;
    SifSetDma({{packet, 0}});
    if (c.note != nullptr) {
      EXPECT_NE(err.Text().find(c.note), std::string::npos) << err.Text();
    }
    EXPECT_EQ(Release(kLoadFile, 4), c.release);
    EXPECT_EQ(Release(kFileIo, 8), std::string(c.release) + std::string(4, '\0'));
  }
}

// Records that claim more than IOP RAM holds, on a sparse image that holds the claim (so the
// size alone can stop the read): a reboot image is refused unread with a note naming it (the
// release stays), one of IOP RAM's own size is still read; a module of the run set is refused
// unread, with its note, and stops the run as a module the interpreter cannot load.
TEST_F(LoadFile, ARebootImageOrAModuleLargerThanIopRamIsRefusedUnread) {
  if (iso_.empty()) return;
  const std::string folder = TempFolder("loadfile-claims");
  ASSERT_FALSE(folder.empty());
  const std::string image = folder + "/claim.iso";
  const auto reboot = [](const std::string& argument) {
    std::vector<u8> packet =
        Build(112, {W(8, 0x80000003), W(16, static_cast<u32>(argument.size())), T(24, argument)});
    packet[0] = 112;
    SifSetDma({{packet, 0}});
  };
  struct Case {
    const char* what;
    u32 claim;
    const char* argument;
    const char* release;
    std::string note;
  } const cases[] = {
      {"4 GiB - 2 KiB", 0xFFFFF800u, "rom0:UDNL cdrom0:\\IOPRP.IMG;1", "2800",
       "[host] IOP: reboot image cdrom0:\\IOPRP.IMG;1 is 4294965248 bytes, more than IOP RAM holds (2 MiB): not "
       "read\n"},
      {"a byte more than IOP RAM", 0x200001u, "rom0:UDNL cdrom0:\\IOPRP.IMG", "2800",
       "[host] IOP: reboot image cdrom0:\\IOPRP.IMG is 2097153 bytes, more than IOP RAM holds (2 MiB): not read\n"},
      {"IOP RAM's size", 0x200000u, "rom0:UDNL cdrom:\\IOPRP.IMG;1", "1234",
       "[host] IOP: rebooted with cdrom:\\IOPRP.IMG;1: loadfile 1234\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteClaimingImage(iso_, image, "IOPRP.IMG", c.claim));
    ASSERT_TRUE(GuestDisc().Open(image));
    OutputCapture err;
    reboot(c.argument);
    EXPECT_NE(err.Text().find(c.note), std::string::npos) << err.Text();
    EXPECT_EQ(Release(kLoadFile, 4), c.release);
  }
  {
    SCOPED_TRACE("a module of the run set");
    ASSERT_TRUE(WriteClaimingImage(iso_, image, "IRX/ABC.IRX", 0xFFFFF800u));
    ASSERT_TRUE(GuestDisc().Open(image));
    iop::RunModule("ABC.IRX");
    OutputCapture err;
    try {
      Load("cdrom0:\\IRX\\ABC.IRX;1");
      ADD_FAILURE() << "the run went on";
    } catch (const Unimplemented& stop) {
      EXPECT_EQ(stop.text, "IOP: cdrom0:\\IRX\\ABC.IRX;1 is not a module the interpreter can load");
    }
    EXPECT_EQ(err.Text(),
              "[host] IOP: module cdrom0:\\IRX\\ABC.IRX;1 is 4294965248 bytes, more than IOP RAM holds (2 MiB): not "
              "read\n");
  }
  GuestDisc().Use({});
  std::filesystem::remove_all(folder);
}

TEST(LoadFileNoDisc, ARebootImageIsNotOnTheDisc) {
  OutputCapture err;
  InstallIopServers();
  Client link;
  std::vector<u8> packet = Build(64, {W(8, 0x80000003), W(16, 30), T(24, "x cdrom0:\\IOPRP.IMG;1")});
  packet[0] = 64;
  SifSetDma({{packet, 0}});
  EXPECT_NE(err.Text().find("[host] IOP: reboot image cdrom0:\\IOPRP.IMG;1 is not on the disc\n"), std::string::npos);
  iop::RunModule("ABC.IRX");
  try {
    link.Call(kLoadFile, 0, PathRequest("cdrom0:\\IRX\\ABC.IRX;1"), 8);
    ADD_FAILURE() << "the run went on";
  } catch (const Unimplemented& stop) {
    EXPECT_EQ(stop.text, "IOP: module cdrom0:\\IRX\\ABC.IRX;1 is to run, but is not on the disc");
  }
}

}  // namespace
}  // namespace zo2zori
