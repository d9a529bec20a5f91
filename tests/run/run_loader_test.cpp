// The boot loader: what a well-formed executable puts into guest memory, and that every
// malformed one ends as an Unimplemented stop, never a write outside the segment's memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/guest/dispatch.h"
#include "host/run/host.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using testing::ElfFaults;
using testing::ElfSegment;
using testing::MakeElf;

std::vector<u8> Bytes(std::initializer_list<u8> b) { return b; }

u32 RamWord(u32 address) {
  u32 v;
  std::memcpy(&v, GuestMemory().Translate(address, 4), 4);
  return v;
}

// The text of the Unimplemented stop, or "" when the load went through.
std::string LoadFailure(const std::vector<u8>& bytes) {
  try {
    LoadElf("game.elf", bytes);
  } catch (const Unimplemented& e) {
    return e.text;
  }
  return "";
}

TEST(Loader, CopiesFileBytesZeroFillsTheRestAndReturnsTheEntry) {
  Memory& memory = GuestMemory();
  std::memset(memory.Translate(0x00200000, 0x44), 0xAA, 0x44);
  const std::vector<u8> elf = MakeElf({{1, 0x00100000, Bytes({1, 2, 3, 4, 5, 6, 7, 8}), std::nullopt},
                                       {1, 0x00200000, Bytes({0x11, 0x22, 0x33, 0x44}), 0x40}},
                                      0x00100004);
  EXPECT_EQ(LoadElf("game.elf", elf), 0x00100004u);
  EXPECT_EQ(RamWord(0x00100000), 0x04030201u);
  EXPECT_EQ(RamWord(0x00100004), 0x08070605u);
  EXPECT_EQ(RamWord(0x00200000), 0x44332211u);
  for (u32 a = 0x00200004; a < 0x00200040; a += 4) EXPECT_EQ(RamWord(a), 0u) << std::hex << a;
  EXPECT_EQ(RamWord(0x00200040), 0xAAAAAAAAu) << "the fill stops at p_memsz";
  // The first segment with file bytes is the boot image.
  EXPECT_EQ(g_image_start, 0x00100000u);
  EXPECT_EQ(g_image_end, 0x00100008u);
}

TEST(Loader, SkipsOtherTypesAndEmptySegmentsAndKeepsAFirstImageRange) {
  Memory& memory = GuestMemory();
  std::memset(memory.Translate(0x00300000, 16), 0xAA, 16);
  const std::vector<u8> elf = MakeElf({{4, 0x00300000, Bytes({1, 2, 3, 4}), std::nullopt},           // PT_NOTE
                                       {1, 0x00300004, Bytes({}), 0},                     // p_memsz 0
                                       {1, 0x00300008, Bytes({}), 8},                     // bss only
                                       {1, 0x00400000, Bytes({9, 9, 9, 9}), std::nullopt}},
                                      0x00400000);
  EXPECT_EQ(LoadElf("game.elf", elf), 0x00400000u);
  EXPECT_EQ(RamWord(0x00300000), 0xAAAAAAAAu);
  EXPECT_EQ(RamWord(0x00300004), 0xAAAAAAAAu);
  EXPECT_EQ(RamWord(0x00300008), 0u);
  EXPECT_EQ(RamWord(0x0030000C), 0u);
  EXPECT_EQ(g_image_start, 0x00400000u) << "a bss-only segment does not set the image";
  EXPECT_EQ(g_image_end, 0x00400004u);
  // A second load in the same process leaves the range alone.
  LoadElf("other.elf", MakeElf({{1, 0x00500000, Bytes({1, 2, 3, 4}), std::nullopt}}, 0x00500000));
  EXPECT_EQ(g_image_start, 0x00400000u);
}

TEST(Loader, LoadsThroughKernelSegmentsIntoRam) {
  LoadElf("game.elf", MakeElf({{1, 0x80100000, Bytes({1, 2, 3, 4}), std::nullopt}}, 0x80100000));
  EXPECT_EQ(RamWord(0x00100000), 0x04030201u);
}

TEST(Loader, RefusesWhatIsNoElfFile) {
  std::vector<u8> fine = MakeElf({{1, 0x00100000, Bytes({1, 2, 3, 4}), std::nullopt}}, 0x00100000);
  EXPECT_EQ(LoadFailure(std::vector<u8>(fine.begin(), fine.begin() + 51)), "game.elf is not an ELF file");
  EXPECT_EQ(LoadFailure({}), "game.elf is not an ELF file");
  ElfFaults magic;
  magic.wrong_magic = true;
  EXPECT_EQ(LoadFailure(MakeElf({{1, 0x00100000, Bytes({1, 2, 3, 4}), std::nullopt}}, 0x00100000, magic)),
            "game.elf is not an ELF file");
  // Exactly the 52 bytes of the header, with no program headers, loads nothing.
  EXPECT_EQ(LoadFailure(MakeElf({}, 0x00100000)), "");
}

// 65,535 program headers that each fill 31 MiB: with e_phentsize 0 they are one header read
// again and again (84 bytes of file), with 32 they are 2 MiB of separate ones. Either would zero
// the same memory 65,535 times; both are refused before anything is written.
TEST(Loader, RefusesHeadersThatWouldFillMemoryOverAndOver) {
  const auto put16 = [](std::vector<u8>& b, size_t at, u16 v) { std::memcpy(b.data() + at, &v, 2); };
  const auto put32 = [](std::vector<u8>& b, size_t at, u32 v) { std::memcpy(b.data() + at, &v, 4); };
  const struct {
    const char* what;
    u16 phentsize;
    const char* stop;
  } cases[] = {
      {"e_phentsize 0", 0, "game.elf has program headers shorter than 32 bytes"},
      {"65,535 separate headers", 32, "the segments of game.elf need more than the 40001536 bytes of guest memory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u8> elf = MakeElf({{1, 0x00100000, Bytes({1, 2, 3, 4}), std::nullopt}}, 0x00100000);
    const size_t tables = c.phentsize == 0 ? 1 : 65535;
    const std::vector<u8> header(elf.begin() + 52, elf.begin() + 84);
    elf.resize(52);
    for (size_t i = 0; i < tables; ++i) elf.insert(elf.end(), header.begin(), header.end());
    put16(elf, 42, c.phentsize);
    put16(elf, 44, 65535);
    for (size_t i = 0; i < tables; ++i) {
      put32(elf, 52 + 32 * i + 4, 0);          // p_offset: the file's start
      put32(elf, 52 + 32 * i + 16, 0);         // p_filesz
      put32(elf, 52 + 32 * i + 20, 31u << 20);  // p_memsz
    }
    std::memset(GuestMemory().Translate(0x00100000, 4), 0xAA, 4);
    EXPECT_EQ(LoadFailure(elf), c.stop);
    EXPECT_EQ(RamWord(0x00100000), 0xAAAAAAAAu) << "nothing written";
  }
  // Segments that fill all of RAM once still load.
  const std::vector<u8> whole = MakeElf({{1, 0x00000000, Bytes({1}), 0x2000000u}}, 0);
  EXPECT_EQ(LoadFailure(whole), "");
}

// Broken program header tables: all bounds in 64 bits, nothing read past the file.
TEST(Loader, RefusesAProgramHeaderTableOutsideTheFile) {
  const std::vector<ElfSegment> one = {{1, 0x00100000, Bytes({1, 2, 3, 4}), std::nullopt}};
  const std::string expected = "game.elf has a program header table outside the file";
  struct Case {
    const char* what;
    ElfFaults faults;
  };
  std::vector<Case> cases;
  ElfFaults f;
  f.phoff = 0xFFFFFFF0u;  // past the end; also wraps a 32-bit sum
  cases.push_back({"e_phoff near 4 GiB", f});
  f = {};
  f.phoff = 200;
  cases.push_back({"e_phoff past the end", f});
  f = {};
  f.phnum = 65535;
  cases.push_back({"e_phnum 65535", f});
  f = {};
  f.truncate_to = 52 + 20;
  cases.push_back({"the table cut short", f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LoadFailure(MakeElf(one, 0x00100000, c.faults)), expected);
  }
}

TEST(Loader, RefusesSegmentsThatDoNotFitTheFileOrGuestMemory) {
  const std::string expected = "a segment of game.elf lies outside guest memory";
  struct Case {
    const char* what;
    u32 vaddr;
    u32 memsz;
    u32 patch_at;     // program header byte to overwrite (0: none)
    u32 patch_value;
  };
  const Case cases[] = {
      {"p_filesz above p_memsz at the end of RAM", 0x01FFFFF0, 0x10, 16, 0x18},
      {"p_offset near 4 GiB (the 32-bit sum wraps)", 0x00100000, 0x18, 4, 0xFFFFFFF8},
      {"p_filesz past the file", 0x00100000, 0x100000, 16, 0x1000},
      {"above guest memory", 0x40000000, 0x18, 0, 0},
      {"across the end of RAM", 0x01FFFFF8, 0x18, 0, 0},
      {"p_vaddr + p_memsz wraps 4 GiB", 0xFFFFFFF0, 0x20, 0, 0},
      {"a huge p_memsz from the middle of RAM", 0x01000000, 0xFF000001, 0, 0},
      {"from RAM up to 0x40000000", 0x01000000, 0x3F000001, 0, 0},
      {"a huge p_memsz from a RAM mirror", 0x21000000, 0xDF000001, 0, 0},
      {"from RAM into the device registers", 0x01FFFFF0, 0x0E000020, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u8> elf = MakeElf({{1, c.vaddr, std::vector<u8>(0x18, 0x5A), c.memsz}}, c.vaddr);
    if (c.patch_at != 0) std::memcpy(elf.data() + 52 + c.patch_at, &c.patch_value, 4);
    EXPECT_EQ(LoadFailure(elf), expected);
  }
  // Nothing of the refused segments reached RAM's last bytes.
  for (u32 a = 0x01FFFFF0; a < 0x02000000; a += 4) EXPECT_EQ(RamWord(a), 0u);
}

}  // namespace
}  // namespace zo2zori
