// IOP file and disc access (ioman, cdvdman) on ISOs that genisoimage and xorriso made of a small
// folder, opened through the guest disc: what the handlers read is compared with the folder's own
// files and with the image's sectors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/disc/disc.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/iop_kit.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;

constexpr u32 kPath = 0x1D0000;  // path strings
constexpr u32 kBuffer = 0x100000;

u32 CallExport(const char* library, u32 index, std::initializer_list<u32> args) {
  Context ctx{};
  int n = 0;
  for (u32 a : args) ctx.gpr[4 + n++] = a;
  const iop::LibraryHandler handler = iop::FindLibrary(library, index);
  EXPECT_TRUE(handler) << library << " " << index;
  EXPECT_EQ(handler(TheVm(), ctx), Outcome::Done) << library << " " << index;
  return ctx.gpr[v0];
}

i32 Open(const std::string& path, u32 mode = 1) {
  Vm& vm = TheVm();
  std::memcpy(vm.At(kPath), path.c_str(), path.size() + 1);
  return static_cast<i32>(CallExport("ioman", 4, {kPath, mode}));
}
i32 Close(u32 fd) { return static_cast<i32>(CallExport("ioman", 5, {fd})); }
i32 Read(u32 fd, u32 destination, u32 count) {
  return static_cast<i32>(CallExport("ioman", 6, {fd, destination, count}));
}
i32 Seek(u32 fd, u32 offset, u32 whence) { return static_cast<i32>(CallExport("ioman", 8, {fd, offset, whence})); }
i32 Ioctl(u32 fd, u32 request, u32 argument) {
  return static_cast<i32>(CallExport("ioman", 9, {fd, request, argument}));
}
u32 CdRead(u32 sector, u32 count, u32 destination, u32 mode) {
  return CallExport("cdvdman", 6, {sector, count, destination, mode});
}
u32 DiskType() { return CallExport("cdvdman", 12, {}); }

std::string Ram(u32 address, u32 n) { return std::string(reinterpret_cast<const char*>(TheVm().At(address)), n); }

// The tests run once on each ISO writer's image.
class IopFiles : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string iso = RequireFixture(std::string("iopk/") + GetParam());
    if (iso.empty()) GTEST_SKIP() << "no ISO";
    const std::string tree = RequireFixture("iopk/tree.stamp");
    if (tree.empty()) GTEST_SKIP() << "no folder";
    folder_ = FixturePath("iopk/tree/");
    ASSERT_TRUE(GuestDisc().Open(iso) && GuestDisc().HasImage()) << "the disc layer cannot open " << iso;
    image_ = ReadFixture(iso);
  }

  std::string Source(const std::string& relative) const { return ReadFixture(folder_ + relative); }

  std::string folder_;
  std::string image_;
};

INSTANTIATE_TEST_SUITE_P(Writers, IopFiles, ::testing::Values("files.iso", "files_x.iso"), [](const auto& info) {
  return std::string(info.param) == "files.iso" ? "genisoimage" : "xorriso";
});

TEST_P(IopFiles, FourteenDescriptorsThenTooMany) {
  std::vector<i32> fds;
  for (int i = 0; i < 14; ++i) fds.push_back(Open("cdrom0:\\DATA\\FILE.BIN;1"));
  for (int i = 0; i < 14; ++i) EXPECT_EQ(fds[i], i + 2);
  EXPECT_EQ(Open("cdrom0:\\DATA\\FILE.BIN;1"), -24);
  EXPECT_EQ(Open("host0:FILE.BIN"), -24) << "the descriptor is chosen before the device";
  EXPECT_EQ(Close(5), 0);
  EXPECT_EQ(Close(5), -9);
  EXPECT_EQ(Open("cdrom:/data/file.bin"), 5) << "the lowest free descriptor";
  EXPECT_EQ(TheVm().files.at(5).mode, 1);
}

TEST_P(IopFiles, OnlyTheCdromDeviceAndFilesOfTheDisc) {
  OutputCapture err;
  EXPECT_EQ(Open("host0:FILE.BIN"), -19);
  EXPECT_EQ(Open("CDROM0:\\DATA\\FILE.BIN"), -19) << "the device name is lower case";
  EXPECT_EQ(Open("cdrom0\\DATA\\FILE.BIN"), -19) << "no colon";
  EXPECT_EQ(Open("cdrom0:\\DATA\\NONE.BIN"), -2);
  const i32 fd = Open("cdrom0:\\SUB\\DEEP\\LEAF.TXT;1");
  EXPECT_EQ(fd, 2);
  EXPECT_EQ(Open("cdrom0:\\SUB\\DEEP\\LEAF.TXT;1"), 3);
  EXPECT_EQ(Open("host0:FILE.BIN"), -19);
  EXPECT_EQ(err.Lines(),
            (std::vector<std::string>{"[host] IOP ioman: open host0:FILE.BIN (no such device: fails)",
                                      "[host] IOP ioman: open CDROM0:\\DATA\\FILE.BIN (no such device: fails)",
                                      "[host] IOP ioman: open cdrom0\\DATA\\FILE.BIN (no such device: fails)",
                                      "[host] IOP ioman: open cdrom0:\\DATA\\NONE.BIN (not found)",
                                      "[host] IOP ioman: open cdrom0:\\SUB\\DEEP\\LEAF.TXT;1"}))
      << "each path is noted once";
  EXPECT_EQ(Read(fd, kBuffer, 100), 19);
  EXPECT_EQ(Ram(kBuffer, 19), Source("SUB/DEEP/LEAF.TXT"));
}

TEST_P(IopFiles, ReadsAcrossSectors) {
  const std::string file = Source("DATA/FILE.BIN");
  ASSERT_EQ(file.size(), 5000u);
  const i32 fd = Open("cdrom0:\\DATA\\FILE.BIN;1");
  ASSERT_EQ(fd, 2);
  EXPECT_EQ(Seek(fd, 2000, 0), 2000);
  EXPECT_EQ(Read(fd, kBuffer, 100), 100) << "two sectors: 2000-2047 and 2048-2099";
  EXPECT_EQ(Ram(kBuffer, 100), file.substr(2000, 100));
  EXPECT_EQ(TheVm().files.at(fd).position, 2100u);
  EXPECT_EQ(Read(fd, kBuffer, 10000), 2900) << "to the end of the file";
  EXPECT_EQ(Ram(kBuffer, 2900), file.substr(2100));
  EXPECT_EQ(Read(fd, kBuffer, 100), 0) << "at the end";
  EXPECT_EQ(Seek(fd, 0, 0), 0);
  EXPECT_EQ(Read(fd, kBuffer, 0xFFFFFFFF), -22);
  EXPECT_EQ(Read(fd, 0x1FFF00, 0x101), -14) << "past the end of IOP RAM";
  EXPECT_EQ(Read(fd, 0x1F800000, 1), -14) << "IOP hardware";
  EXPECT_EQ(Read(fd, 0x1FFF00, 0x100), 0x100) << "up to the last byte of IOP RAM";
  EXPECT_EQ(Ram(0x1FFF00, 0x100), file.substr(0, 0x100));
  EXPECT_EQ(Read(99, kBuffer, 1), -9);

  // A bigger file in uneven chunks.
  const std::string big = Source("DATA/BIG.BIN");
  const i32 bfd = Open("cdrom0:/DATA/BIG.BIN");
  std::string got;
  for (u32 chunk : {1u, 2047u, 2u, 4095u, 5000u, 3333u, 10000u}) {
    const i32 n = Read(bfd, kBuffer, chunk);
    ASSERT_GE(n, 0);
    got += Ram(kBuffer, static_cast<u32>(n));
  }
  EXPECT_EQ(got, big);

  const i32 empty = Open("cdrom0:\\DATA\\EMPTY.BIN;1");
  EXPECT_GE(empty, 2);
  EXPECT_EQ(Read(empty, kBuffer, 10), 0);
}

TEST_P(IopFiles, SeeksStayInsideTheFile) {
  const i32 fd = Open("cdrom0:\\DATA\\FILE.BIN;1");
  struct Case {
    u32 offset, whence;
    i32 result;
    u32 position_after;
  } cases[] = {
      // clang-format off
      {0, 2, 5000, 5000},           {static_cast<u32>(-10), 2, 4990, 4990}, {5100, 0, 5000, 5000},
      {static_cast<u32>(-6000), 1, -22, 5000}, {100, 0, 100, 100},          {50, 1, 150, 150},
      {0, 3, -22, 150},             {0x7FFFFFFF, 1, 5000, 5000},           {static_cast<u32>(-5000), 2, 0, 0},
      {static_cast<u32>(-1), 0, -22, 0},
      // clang-format on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Seek(fd, c.offset, c.whence), c.result) << static_cast<i32>(c.offset) << " whence " << c.whence;
    EXPECT_EQ(TheVm().files.at(fd).position, c.position_after) << static_cast<i32>(c.offset);
  }
  EXPECT_EQ(Seek(99, 0, 0), -9);
}

TEST_P(IopFiles, Ioctl) {
  const i32 fd = Open("cdrom0:\\DATA\\FILE.BIN;1");
  TheVm().Write(kBuffer, 0x55555555);
  EXPECT_EQ(Ioctl(fd, 1, 0), 0);
  EXPECT_EQ(TheVm().Read32(kBuffer), 0x55555555u);
  EXPECT_EQ(Ioctl(fd, 1, kBuffer), 0);
  EXPECT_EQ(TheVm().Read32(kBuffer), 0u);
  OutputCapture err;
  EXPECT_EQ(Ioctl(fd, 2, kBuffer), -5);
  EXPECT_EQ(Ioctl(fd, 2, kBuffer), -5);
  EXPECT_EQ(Ioctl(fd, 0x4321, 0), -5);
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[host] IOP ioman: ioctl 0x2 (not implemented: fails)",
                                                   "[host] IOP ioman: ioctl 0x4321 (not implemented: fails)"}));
  EXPECT_EQ(Ioctl(99, 1, 0), -9);
  EXPECT_EQ(StopText([&] { Ioctl(fd, 1, 0x1FFFFD); }).rfind("IOP: a write of 0x00000000 to 0x001FFFFD", 0), 0u);
}

// Raw sector reads: 2048 bytes a sector, or the 2328 (pattern 1) and 2340 (pattern 2) bytes of a
// raw sector built around the data of a 2048-byte image.
TEST_P(IopFiles, CdReadPatterns) {
  Vm& vm = TheVm();
  const u32 sectors = static_cast<u32>(image_.size() / 2048);
  vm.Write(0x1C0000, 0);  // a mode record with pattern 0 at +2
  EXPECT_EQ(CdRead(16, 2, kBuffer, 0), 1u);
  EXPECT_EQ(Ram(kBuffer, 4096), image_.substr(16 * 2048, 4096));
  EXPECT_EQ(CdRead(17, 1, kBuffer, 0x1C0000), 1u);
  EXPECT_EQ(Ram(kBuffer, 2048), image_.substr(17 * 2048, 2048));

  for (u32 pattern : {1u, 2u}) {
    SCOPED_TRACE(pattern);
    const u32 size = pattern == 1 ? 2328 : 2340;
    vm.Write8(0x1C0002, static_cast<u8>(pattern));
    std::memset(vm.At(kBuffer), 0xEE, 3 * size + 16);
    EXPECT_EQ(CdRead(16, 3, kBuffer, 0x1C0000), 1u);
    for (u32 i = 0; i < 3; ++i) {
      const std::string got = Ram(kBuffer + i * size, size);
      const u32 data = pattern == 1 ? 0 : 12;  // where the 2048 data bytes start
      EXPECT_EQ(got.substr(data, 2048), image_.substr((16 + i) * 2048, 2048)) << i;
      if (pattern == 2) {
        // Minute, second and frame of sector + 150 in BCD, mode 2, then the subheader.
        const u32 lba = 16 + i + 150;
        EXPECT_EQ(static_cast<u8>(got[0]), 0x00);
        EXPECT_EQ(static_cast<u8>(got[1]), 0x02) << "2 seconds";
        EXPECT_EQ(static_cast<u8>(got[2]), ((lba % 75) / 10) << 4 | (lba % 75) % 10);
        EXPECT_EQ(static_cast<u8>(got[3]), 2);
        EXPECT_EQ(static_cast<u8>(got[6]), 8);
        EXPECT_EQ(static_cast<u8>(got[10]), 8);
      }
      EXPECT_EQ(got.substr(data + 2048), std::string(size - data - 2048, '\0')) << "nothing after the data";
    }
    EXPECT_EQ(static_cast<u8>(*vm.At(kBuffer + 3 * size)), 0xEE) << "nothing past the last sector";
  }

  // Past the end of the image: 0 and nothing written.
  std::memset(vm.At(kBuffer), 0xEE, 4096);
  EXPECT_EQ(CdRead(sectors - 1, 2, kBuffer, 0), 0u);
  EXPECT_EQ(Ram(kBuffer, 4096), std::string(4096, '\xEE'));
  EXPECT_EQ(CdRead(sectors - 1, 1, kBuffer, 0), 1u);

  EXPECT_EQ(CallExport("cdvdman", 4, {}), 0u);   // sceCdInit
  EXPECT_EQ(CallExport("cdvdman", 8, {}), 0u);   // sceCdGetError
  EXPECT_EQ(CallExport("cdvdman", 11, {}), 0u);  // sceCdSync
  EXPECT_EQ(CallExport("cdvdman", 13, {}), 2u);  // sceCdDiskReady
  EXPECT_EQ(DiskType(), 0x12u) << "a small image counts as a CD";
}

// The destination must hold count x bytes-a-sector inside IOP RAM, computed without overflow,
// before any buffer is taken; otherwise the call fails.
TEST_P(IopFiles, CdReadRefusesWhatIopRamCannotHold) {
  Vm& vm = TheVm();
  vm.Write8(0x1C0002, 2);
  struct Case {
    u32 count, destination, mode;
    u32 result;
  } cases[] = {
      // clang-format off
      {0x1C2A00, kBuffer, 0x1C0000, 0},      // 32-bit 2340 x count wraps to a small size
      {0xFFFFFFFF, kBuffer, 0x1C0000, 0},
      {0x100001, 0, 0, 0},                    // 2 GiB of 2048-byte sectors
      {1, 0x1FFFFF, 0, 0},                    // one sector does not fit before the end
      {1, 0x1F800000, 0, 0},                  // IOP hardware
      {1, 0x1FF800, 0, 1},                    // exactly the last 2048 bytes
      {1, 0x9FFF800, 0, 0},                   // outside the 8 MiB window
      {0, kBuffer, 0, 1},                     // nothing to read
      // clang-format on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CdRead(16, c.count, c.destination, c.mode), c.result) << std::hex << c.count << " at " << c.destination;
  }
  EXPECT_EQ(Ram(0x1FF800, 2048), image_.substr(16 * 2048, 2048));
}

// Without an image every cdrom file is missing, every sector read fails and the disc counts as a
// CD; a descriptor opened before keeps its record but its reads fail.
TEST(IopFilesNoImage, EverythingFails) {
  EXPECT_FALSE(GuestDisc().HasImage());
  EXPECT_EQ(Open("cdrom0:\\DATA\\FILE.BIN;1"), -2);
  EXPECT_EQ(Open("cdrom:FILE"), -2);
  EXPECT_EQ(CdRead(16, 1, kBuffer, 0), 0u);
  EXPECT_EQ(DiskType(), 0x12u);
  TheVm().files[2] = iop::IoFile{{100, 5000}, 0, 0};
  EXPECT_EQ(Read(2, kBuffer, 10), -5);
  EXPECT_EQ(TheVm().files.at(2).position, 0u) << "a failed read leaves the position";
}

// The disc type from the sector count: 360,000 sectors of 2048 bytes are still a CD, one more is a
// DVD (sparse image files).
TEST(IopFilesDiscType, CdUpTo360000Sectors) {
  char folder[] = "/tmp/iopk_disctype_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  for (const auto& [sectors, type] : std::vector<std::pair<u64, u32>>{{360000, 0x12}, {360001, 0x14}}) {
    const std::string path = std::string(folder) + "/sparse" + std::to_string(sectors) + ".iso";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(sectors * 2048)), 0);
    ::close(fd);
    ASSERT_TRUE(GuestDisc().Open(path)) << path;
    EXPECT_EQ(DiskType(), type) << sectors;
    ::unlink(path.c_str());
  }
  ::rmdir(folder);
}

}  // namespace
}  // namespace zo2zori::testing
