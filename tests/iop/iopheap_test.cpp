// The IOP heap service: blocks from the IOP model's first-fit heap and disc files loaded into IOP
// memory, compared with isoinfo's extract, and files whose records claim more than IOP RAM
// refused unread. Requests go through SifSetDma.
#include <gtest/gtest.h>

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
  const std::string missing = "[host] IOP heap: cdrom0:\\DATA\\NONE.BIN;1 loaded at 0x00012345 (0 bytes) - not on the disc\n";
  EXPECT_NE(text.find(missing), std::string::npos) << text;
  EXPECT_EQ(text.find(missing), text.rfind(missing));
}

TEST_F(IopHeap, ALoadPastTheEndOfIopRamStopsAtItsFirstByteOutside) {
  const std::string iso = testing::RequireFixture("sif/sif.iso");
  if (iso.empty()) return;
  ASSERT_TRUE(GuestDisc().Open(iso));
  const std::string expected = testing::ReadFixture(testing::FixturePath("sif/F2100.BIN.isoinfo"));
  try {
    Load(0x1FFC00, "cdrom0:\\DATA\\F2100.BIN;1");
    ADD_FAILURE() << "no fault";
  } catch (const MemoryFault& f) {
    EXPECT_EQ(f.address, 0x1C200000u);
    EXPECT_TRUE(f.write);
  }
  EXPECT_EQ(Bytes(kIopRam + 0x1FFC00, 0x400), std::vector<u8>(expected.begin(), expected.begin() + 0x400));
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
