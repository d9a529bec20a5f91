// The synthetic programs of the run's tests are what the test game's hand-written translations
// say they are: one PT_LOAD segment at the expected address, the expected entry, and the
// instruction words the translation stands for, as the cross assembler encoded them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/fixtures/fixture.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {
namespace {

// Goes through memcpy so that the offset need not be aligned. The bytes are taken in host order,
// so on a little-endian host they compare directly with the file's fields. Nothing is
// bounds-checked here: callers must first make sure that at + 4 fits in the string.
u32 Word(const std::string& bytes, size_t at) {
  u32 v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// The words may be only the start of the segment, since the test accepts a p_filesz larger than 4
// * words.size().
struct Program {
  const char* file;
  u32 vaddr;
  u32 entry;
  std::vector<u32> words;  // from vaddr on
};

// In store.elf the entry differs from the address because eight words of 4 bytes come first:
// 0x00100000 + 0x20. The jump word 0x0C040000 in __start leads back there, 0x40000 << 2 being
// 0x00100000.
const Program kPrograms[] = {
    {"run/store.elf", 0x00100000, 0x00100020,
     {0x3C080010, 0x3C091234, 0x35295678, 0xAD090800, 0x24020001, 0x03E00008, 0x00000000, 0x00000000,  // store
      0x27BDFFF0, 0xAFBF0000, 0x0C040000, 0x00000000, 0x8FBF0000, 0x03E00008, 0x27BD0010}},           // __start
    {"run/count.elf", 0x00100100, 0x00100100, {0x24081388, 0x2508FFFF, 0x1500FFFE, 0x00000000, 0x03E00008, 0x00000000}},
    {"run/loop.elf", 0x00100200, 0x00100200, {0x1000FFFF, 0x00000000}},
    {"run/idle.elf", 0x00100300, 0x00100300, {0x1000FFFF, 0x00000000}},
    {"run/exit5.elf", 0x00100400, 0x00100400, {0x24040005, 0x24030004, 0x0000000C, 0x03E00008, 0x00000000}},
    {"run/spin.elf", 0x00100500, 0x00100500, {0x1000FFFF, 0x00000000}},
    {"run/highseg.elf", 0x40000000, 0x40000000, {0x24040005, 0x24030004, 0x0000000C, 0x03E00008, 0x00000000}},
};

TEST(RunFixtures, ProgramsHoldTheTranslatedCode) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.file);
    const std::string path = RequireFixture(p.file);
    // An empty path ends the whole test, so the programs after it in the table are not compared
    // either.
    if (path.empty()) return;
    const std::string elf = ReadFixture(path);
    // Has to be an ASSERT: the header reads below, up to e_phnum at byte 44, index the string
    // unchecked.
    ASSERT_GE(elf.size(), 52u);
    EXPECT_EQ(Word(elf, 24), p.entry);
    const u32 phoff = Word(elf, 28);
    u16 phnum = 0;
    std::memcpy(&phnum, elf.data() + 44, 2);
    ASSERT_EQ(phnum, 1);
    EXPECT_EQ(Word(elf, phoff + 0), 1u);
    EXPECT_EQ(Word(elf, phoff + 8), p.vaddr);
    const u32 offset = Word(elf, phoff + 4);
    const u32 filesz = Word(elf, phoff + 16);
    // Together with the next check this keeps the word loop inside the file.
    ASSERT_GE(filesz, 4 * p.words.size());
    ASSERT_LE(offset + filesz, elf.size());
    // Equal p_memsz and p_filesz mean the segment leaves nothing to zero-fill.
    EXPECT_EQ(Word(elf, phoff + 20), filesz);
    for (size_t i = 0; i < p.words.size(); ++i) {
      EXPECT_EQ(Word(elf, offset + 4 * i), p.words[i]) << "word " << i;
    }
  }
}

TEST(RunFixtures, BrokenCopiesAreBrokenAsNamed) {
  const std::string good_path = RequireFixture("run/exit5.elf");
  const std::string short_path = RequireFixture("run/short.bin");
  const std::string phnum_path = RequireFixture("run/bad_phnum.elf");
  const std::string phoff_path = RequireFixture("run/bad_phoff.elf");
  if (good_path.empty() || short_path.empty() || phnum_path.empty() || phoff_path.empty()) return;
  const std::string good = ReadFixture(good_path);
  // 51 bytes is one less than the 52-byte ELF header, so the file is otherwise intact up to the
  // cut.
  EXPECT_EQ(ReadFixture(short_path), good.substr(0, 51));
  const std::string phnum = ReadFixture(phnum_path);
  // Two 0xFF bytes make e_phnum 65535, the largest value the field holds.
  EXPECT_EQ(static_cast<u8>(phnum[44]), 0xFF);
  EXPECT_EQ(static_cast<u8>(phnum[45]), 0xFF);
  EXPECT_GT(Word(ReadFixture(phoff_path), 28), good.size());
}

}  // namespace
}  // namespace zo2zori::testing
