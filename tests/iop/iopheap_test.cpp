// The IOP heap service: blocks from the IOP model's first-fit heap and disc files loaded into IOP
// memory, compared with isoinfo's extract, and files that do not fit in IOP RAM from their
// address refused unread. Requests go through SifSetDma.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/iop/iop.h"
#include "host/iop/iop_vm.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/sif_kit.h"
#include "tests/support/capture.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using namespace sif_test;
using testing::OutputCapture;

constexpr u32 kHeap = 0x80000003;
constexpr u32 kIopRam = 0x1C000000;

class IopHeap : public ::testing::Test {
 protected:
  void SetUp() override { InstallIopServers(); }

  u32 Allocate(u32 size, u32 procedure = 1) { return static_cast<u32>(link_.CallWord(kHeap, procedure, Le({size}))); }
  i32 Free(u32 address) { return link_.CallWord(kHeap, 2, Le({address})); }
  i32 Load(u32 address, const std::string& path) {
    std::vector<u8> request = Le({address});
    request.insert(request.end(), path.begin(), path.end());
    request.push_back(0);
    return link_.CallWord(kHeap, 3, request);
  }

  Client link_;
};

TEST_F(IopHeap, FirstFitBlocksOfSixteenBytes) {
  EXPECT_EQ(Allocate(1), 0x10000u);
  EXPECT_EQ(Allocate(17, 4), 0x10010u);  // procedure 4 is procedure 1
  EXPECT_EQ(Allocate(16), 0x10030u);     // 32 bytes above
  EXPECT_EQ(Free(0x10000), 0);
  EXPECT_EQ(Free(0x10014), 0);  // inside a block: nothing
  EXPECT_EQ(Free(0x50000), 0);  // never handed out: nothing
  EXPECT_EQ(Allocate(16), 0x10000u);
  EXPECT_EQ(Allocate(16), 0x10040u);
  // No size hands out an address twice; a size that cannot be met answers 0.
  const u32 a = Allocate(0), b = Allocate(0);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(Allocate(0xFFFFFFFF), 0u);
  EXPECT_EQ(Allocate(0xFFFFFFF8), 0u);
  EXPECT_EQ(Allocate(0x170000), 0u);
}

TEST_F(IopHeap, BlocksAreZeroFilledAndSharedWithTheIopModel) {
  PutBytes(kIopRam + 0x10000, std::vector<u8>(64, 0xEE));
  EXPECT_EQ(Allocate(40), 0x10000u);
  EXPECT_EQ(Bytes(kIopRam + 0x10000, 48), Zeros(48));
  EXPECT_EQ(Bytes(kIopRam + 0x10030, 16), std::vector<u8>(16, 0xEE));
  EXPECT_EQ(iop::TheVm().Allocate(16), 0x10030u);  // a module's block comes next
}

TEST_F(IopHeap, LoadingADiscFile) {
  const std::string iso = testing::RequireFixture("sif/sif.iso");
  if (iso.empty()) return;
  ASSERT_TRUE(GuestDisc().Open(iso));
  OutputCapture err;
  const std::string expected = testing::ReadFixture(testing::FixturePath("sif/F2100.BIN.isoinfo"));
  EXPECT_EQ(Load(0x12345, "cdrom0:\\DATA\\F2100.BIN;1"), 0);  // no block needed
  EXPECT_EQ(Bytes(kIopRam + 0x12345, 2100), std::vector<u8>(expected.begin(), expected.end()));
  EXPECT_EQ(Load(0x12345, "cdrom0:\\DATA\\NONE.BIN;1"), -1);
  EXPECT_EQ(Load(0x12345, "cdrom0:\\DATA\\NONE.BIN;1"), -1);
  const std::string text = err.Text();
  EXPECT_NE(text.find("[host] IOP heap: cdrom0:\\DATA\\F2100.BIN;1 loaded at 0x00012345 (2100 bytes)\n"),
            std::string::npos)
      << text;
  const std::string missing =
      "[host] IOP heap: cdrom0:\\DATA\\NONE.BIN;1 loaded at 0x00012345 (0 bytes) - not on the disc\n";
  EXPECT_NE(text.find(missing), std::string::npos) << text;
  EXPECT_EQ(text.find(missing), text.rfind(missing));
}

// A load must fit in IOP RAM from its address: one that would pass its end (a 2 MiB file at
// 0x100000, the 2100-byte file 1 KiB before the end, an address at or past the end) answers -1
// with a note naming the file and leaves IOP RAM as it was, where the old load wrote up to the
// end and then stopped the run; a file that ends on IOP RAM's last byte loads. The claims are
// made on a sparse image; each case is sent under a path of its own, as a path's load is noted
// once.
TEST_F(IopHeap, ALoadMustFitInIopRamFromItsAddress) {
  const std::string iso = testing::RequireFixture("sif/sif.iso");
  if (iso.empty()) return;
  const std::string folder = TempFolder("iopheap-bounds");
  ASSERT_FALSE(folder.empty());
  const std::string expected = testing::ReadFixture(testing::FixturePath("sif/F2100.BIN.isoinfo"));
  const std::string of_ram = " bytes of IOP RAM from there\n";
  struct Case {
    const char* what;
    u32 claim;  // the size the file's record claims; 0 keeps its own 2100 bytes
    u32 address;
    i32 answer;
    std::string note;  // after "[host] IOP heap: " and the path
  } const cases[] = {
      {"2 MiB at 0x100000", 0x200000u, 0x100000, -1,
       " not loaded at 0x00100000: it is 2097152 bytes, more than the 1048576" + of_ram},
      {"1 MiB and a byte at 0x100000", 0x100001u, 0x100000, -1,
       " not loaded at 0x00100000: it is 1048577 bytes, more than the 1048576" + of_ram},
      {"1 MiB at 0x100000, to IOP RAM's last byte", 0x100000u, 0x100000, 0, " loaded at 0x00100000 (1048576 bytes)\n"},
      {"2100 bytes 1 KiB before the end", 0, 0x1FFC00, -1,
       " not loaded at 0x001FFC00: it is 2100 bytes, more than the 1024" + of_ram},
      {"2100 bytes to IOP RAM's last byte", 0, 0x200000 - 2100, 0, " loaded at 0x001FF7CC (2100 bytes)\n"},
      {"at the end of IOP RAM", 0, 0x200000, -1, " not loaded at 0x00200000: the address lies past IOP RAM (2 MiB)\n"},
      {"at an address whose sum wraps", 0, 0xFFFFFF00u, -1,
       " not loaded at 0xFFFFFF00: the address lies past IOP RAM (2 MiB)\n"},
  };
  std::vector<u8> ram(Memory::kIopRamSize);
  for (size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<u8>(i * 7 + (i >> 11));
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "case" + std::to_string(index++) + ":\\DATA\\F2100.BIN;1";
    if (c.claim != 0) {
      ASSERT_TRUE(WriteClaimingImage(iso, folder + "/claim.iso", "DATA/F2100.BIN", c.claim));
      ASSERT_TRUE(GuestDisc().Open(folder + "/claim.iso"));
    } else {
      ASSERT_TRUE(GuestDisc().Open(iso));
    }
    PutBytes(kIopRam, ram);
    OutputCapture err;
    EXPECT_EQ(Load(c.address, path), c.answer);
    EXPECT_NE(err.Text().find("[host] IOP heap: " + path + c.note), std::string::npos) << err.Text();
    const std::vector<u8> after = Bytes(kIopRam, Memory::kIopRamSize);
    if (c.answer != 0) {
      EXPECT_TRUE(after == ram) << "IOP RAM was written";
    } else {
      EXPECT_TRUE(std::equal(ram.begin(), ram.begin() + c.address, after.begin())) << "written below the address";
      EXPECT_EQ(std::string(after.begin() + c.address, after.begin() + c.address + 2100), expected);
    }
  }
  GuestDisc().Use({});
  std::filesystem::remove_all(folder);
}

// A file whose record claims more than IOP RAM holds, on a sparse image that holds the claim (so
// its size alone can stop the read): answered -1 with a note naming it, nothing of it read or
// written; a claim of IOP RAM's own size still loads. Each case is sent under a path of its own,
// as a path's load is noted once.
TEST_F(IopHeap, AFileLargerThanIopRamIsRefusedUnread) {
  const std::string iso = testing::RequireFixture("sif/sif.iso");
  if (iso.empty()) return;
  const std::string folder = TempFolder("iopheap-claims");
  ASSERT_FALSE(folder.empty());
  const std::string more = " bytes, more than IOP RAM holds (2 MiB)\n";
  struct Case {
    const char* what;
    u32 claim;
    const char* path;
    u32 address;
    i32 answer;
    std::string note;
  } const cases[] = {
      {"4 GiB - 2 KiB", 0xFFFFF800u, "cdrom0:\\DATA\\F2100.BIN;1", 0x10000, -1,
       "[host] IOP heap: cdrom0:\\DATA\\F2100.BIN;1 not loaded at 0x00010000: it is 4294965248" + more},
      {"a byte more than IOP RAM, at 0", 0x200001u, "cdrom0:\\DATA\\F2100.BIN", 0, -1,
       "[host] IOP heap: cdrom0:\\DATA\\F2100.BIN not loaded at 0x00000000: it is 2097153" + more},
      {"IOP RAM's size, at 0", 0x200000u, "cdrom:\\DATA\\F2100.BIN;1", 0, 0,
       "[host] IOP heap: cdrom:\\DATA\\F2100.BIN;1 loaded at 0x00000000 (2097152 bytes)\n"},
  };
  const std::vector<u8> marker(64, 0xEE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteClaimingImage(iso, folder + "/claim.iso", "DATA/F2100.BIN", c.claim));
    ASSERT_TRUE(GuestDisc().Open(folder + "/claim.iso"));
    PutBytes(kIopRam + c.address, marker);
    OutputCapture err;
    EXPECT_EQ(Load(c.address, c.path), c.answer);
    EXPECT_NE(err.Text().find(c.note), std::string::npos) << err.Text();
    if (c.answer != 0) {
      EXPECT_EQ(Bytes(kIopRam + c.address, 64), marker) << "nothing written";
    }
  }
  GuestDisc().Use({});
  std::filesystem::remove_all(folder);
}

TEST_F(IopHeap, NoDiscAndOtherProcedures) {
  OutputCapture err;
  EXPECT_EQ(Load(0x20000, "cdrom0:\\DATA\\F2100.BIN;1"), -1);
  EXPECT_EQ(link_.CallWord(kHeap, 9, Le({16})), -1);
  const std::string text = err.Text();
  EXPECT_NE(text.find(" (0 bytes) - not on the disc\n"), std::string::npos);
  EXPECT_NE(text.find("[host] IOP: iopheap procedure 9 is not implemented (failed)\n"), std::string::npos);
}

}  // namespace
}  // namespace zo2zori
