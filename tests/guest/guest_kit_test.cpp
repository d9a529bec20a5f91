// The guest test kit itself: tables, guest words, ELF images and stand-ins.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "host/guest/dispatch.h"
#include "host/guest/dispatch_internal.h"
#include "tests/support/capture.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"

namespace {

using zo2zori::testing::ElfFaults;
using zo2zori::testing::ElfSegment;
using zo2zori::testing::GuestTable;
using zo2zori::testing::MakeElf;
using zo2zori::testing::PutWords;
using zo2zori::testing::StandIns;

void SetV0To1(lifted::Context& c) { c.gpr[lifted::kV0] = 1; }
void SetV0To2(lifted::Context& c) { c.gpr[lifted::kV0] = 2; }
void SetV0To3(lifted::Context& c) { c.gpr[lifted::kV0] = 3; }

// ---- GuestTable ----

TEST(GuestTable, RowsAddedInAnyOrderAreRegisteredSorted) {
  GuestTable table;
  // The rows go in as third, first, second, so neither the order of adding nor its reverse gives
  // the sorted table expected below.
  table.Add(0x00100200, SetV0To3, "third").Add(0x00100000, SetV0To1).Add(0x00100100, SetV0To2, "second", 8);
  table.Register();

  // An ASSERT, because the checks below index three rows and would read past a shorter table.
  ASSERT_EQ(zo2zori::dispatch::TableCount(), 3u);
  const zo2zori::FunctionEntry* rows = zo2zori::dispatch::Table();
  EXPECT_EQ(rows[0].address, 0x00100000u);
  EXPECT_EQ(rows[1].address, 0x00100100u);
  EXPECT_EQ(rows[1].size, 8u);
  EXPECT_EQ(rows[2].address, 0x00100200u);
  EXPECT_EQ(rows[0].size, 0u) << "the default size keeps a row out of the copy search";

  lifted::Context ctx{};
  // Dispatching in an order unlike the table's shows that each address kept its own function
  // through the sort: 0x00100200 must still give 3.
  for (const auto& [address, v0] : {std::pair{0x00100200u, 3u}, {0x00100000u, 1u}, {0x00100100u, 2u}}) {
    zo2zori::Dispatch(ctx, address);
    EXPECT_EQ(ctx.gpr[lifted::kV0], v0) << zo2zori::Hex(address);
  }
  EXPECT_STREQ(zo2zori::FunctionName(0x00100200), "third");
}

TEST(GuestTable, DuplicateAddressFailsTheTest) {
  GuestTable table;
  table.Add(0x00100000, SetV0To1).Add(0x00100000, SetV0To2);
  // The macro passes only if Register raises exactly one non-fatal failure holding this text,
  // address included.
  EXPECT_NONFATAL_FAILURE(table.Register(), "two rows at 0x00100000");
}

TEST(GuestTable, EndingTheTableUnregistersIt) {
  {
    GuestTable table;
    table.Add(0x00100000, SetV0To1).Register();
    // Checked inside the scope, so that the null after it comes from the table's end and not from
    // a registration that never happened.
    EXPECT_NE(zo2zori::dispatch::Table(), nullptr);
  }
  EXPECT_EQ(zo2zori::dispatch::Table(), nullptr);
  EXPECT_EQ(zo2zori::dispatch::TableCount(), 0u);

  // A table that is no longer the registered one is left alone.
  GuestTable kept;
  kept.Add(0x00100000, SetV0To1).Register();
  { GuestTable other; }
  // The end of `other`, which was not registered, must not clear the registration of `kept`. The
  // pointer comparison also shows that the registered table is the GuestTable's own storage, so
  // the object has to live as long as its rows are in use.
  EXPECT_EQ(zo2zori::dispatch::Table(), kept.Rows().data());
}

// ---- PutWords ----

TEST(PutWords, LaysLittleEndianWords) {
  // The low byte goes first: 0x00851021 becomes 21 10 85 00, and the second word follows four
  // bytes on. The next call covers the overload that takes a vector, at a far-off address.
  PutWords(0x00100000, {0x00851021, 0x03E00008});
  PutWords(0x70000010, std::vector<u32>{0xA1B2C3D4});
  zo2zori::Memory& m = zo2zori::GuestMemory();
  const u8 expected[] = {0x21, 0x10, 0x85, 0x00, 0x08, 0x00, 0xE0, 0x03};
  for (u32 i = 0; i < sizeof expected; ++i) EXPECT_EQ(m.Read(0x00100000 + i, 1), expected[i]) << i;
  EXPECT_EQ(m.Read(0x70000010, 1), 0xD4u);
  EXPECT_EQ(m.Read(0x70000010, 4), 0xA1B2C3D4u);
}

// ---- MakeElf ----

std::string RunReadelf(const std::vector<u8>& image) {
  // A writable array, because mkstemp replaces the XXXXXX in place; afterwards path holds the real
  // file name.
  char path[] = "/tmp/zo2zori-elf-XXXXXX";
  const int fd = mkstemp(path);
  // An empty result is enough to report trouble: the caller's searches for header text then fail.
  if (fd < 0) return "";
  const ssize_t written = write(fd, image.data(), image.size());
  close(fd);
  std::string out;
  // After a short write readelf is not run, so a cut-off file cannot be mistaken for a badly built
  // image.
  if (written == static_cast<ssize_t>(image.size())) {
    // Standard error is joined to the output because the caller also searches the text for
    // warnings and errors.
    out = zo2zori::testing::CommandOutput(std::string("readelf -h -l -W ") + path + " 2>&1");
  }
  unlink(path);
  return out;
}

// binutils' reading of the image is the reference: it was not written against our builder.
TEST(MakeElf, ReadelfReadsTheHeaderAndSegments) {
  if (std::system("readelf --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "readelf (binutils) is not installed";
  // Lengths of 40 and 5 are not multiples of 16, so the padding between segments shows. The
  // 52-byte header and three 32-byte program headers end at 0x94, so the text starts at 0xA0. It
  // ends at 0xC8, which puts the data at 0xD0; that ends at 0xD5, which puts the empty segment at
  // 0xE0.
  const std::vector<u8> text(40, 0x11);
  const std::vector<u8> data(5, 0x22);
  const std::vector<u8> image = MakeElf(
      {
          {1, 0x00100000, text, std::nullopt},
          {1, 0x00200000, data, 0x1000},
          {4, 0x00300000, {}, 0},  // PT_NOTE, nothing in the file
      },
      0x00100008);
  const std::string out = RunReadelf(image);
  EXPECT_NE(out.find("ELF32"), std::string::npos) << out;
  EXPECT_NE(out.find("little endian"), std::string::npos) << out;
  EXPECT_NE(out.find("EXEC (Executable file)"), std::string::npos) << out;
  EXPECT_NE(out.find("MIPS R3000"), std::string::npos) << out;
  EXPECT_NE(out.find("Entry point address:               0x100008"), std::string::npos) << out;
  EXPECT_NE(out.find("Number of program headers:         3"), std::string::npos) << out;
  // Type, Offset, VirtAddr, PhysAddr, FileSiz, MemSiz, Flg, Align.
  EXPECT_NE(out.find("LOAD           0x0000a0 0x00100000 0x00100000 0x00028 0x00028 RWE 0x10"), std::string::npos)
      << out;
  // Here the memory size is given and exceeds the five bytes in the file. The text segment gave
  // none, and its memory size equals its file size, 0x28.
  EXPECT_NE(out.find("LOAD           0x0000d0 0x00200000 0x00200000 0x00005 0x01000 RWE 0x10"), std::string::npos)
      << out;
  // A segment without bytes still gets an aligned offset, which here is the end of the image.
  EXPECT_NE(out.find("NOTE           0x0000e0 0x00300000 0x00300000 0x00000 0x00000 RWE 0x10"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;

  // The last data byte is at 0xD4, so the size includes the padding up to 0xE0. The ASSERT also
  // guards the indexing below.
  ASSERT_EQ(image.size(), 0xE0u);
  EXPECT_EQ(image[0xA0], 0x11);
  EXPECT_EQ(image[0xA0 + 39], 0x11);
  EXPECT_EQ(image[0xD0], 0x22);
}

// Reads a little-endian word; at + 3 must lie inside the image. The top byte is made unsigned
// before its shift, since a promoted int would have bit 31 as its sign.
u32 Field32(const std::vector<u8>& image, std::size_t at) {
  return image[at] | image[at + 1] << 8 | image[at + 2] << 16 | static_cast<u32>(image[at + 3]) << 24;
}

TEST(MakeElf, FaultsBreakOnlyTheirField) {
  const std::vector<ElfSegment> one = {{1, 0x00100000, std::vector<u8>(16, 0x33), std::nullopt}};
  const std::vector<u8> good = MakeElf(one, 0x00100000);
  // The header and one program header end at 0x54, the segment starts at 0x60 and its 16 bytes end
  // at 0x70.
  ASSERT_EQ(good.size(), 0x70u);

  struct Case {
    const char* name;
    ElfFaults faults;
    std::size_t size;
    std::size_t changed_at;  // the only byte range that differs from the good image
    std::size_t changed_length;
  };
  ElfFaults short_file, wrong_magic, far_phoff, many_headers;
  // One byte less than the 52 bytes of an ELF32 header.
  short_file.truncate_to = 51;
  wrong_magic.wrong_magic = true;
  far_phoff.phoff = 0x1000;
  many_headers.phnum = 200;
  // The ranges count bytes that really change. Moving phoff from 0x34 to 0x1000 turns 34 00 00 00
  // into 00 10 00 00, so two bytes differ; phnum going from 1 to 200 changes its low byte alone.
  const Case cases[] = {
      {"short file", short_file, 51, 0, 0},
      {"wrong magic", wrong_magic, 0x70, 3, 1},
      {"phoff past the end", far_phoff, 0x70, 28, 2},
      {"phnum too big", many_headers, 0x70, 44, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<u8> bad = MakeElf(one, 0x00100000, c.faults);
    ASSERT_EQ(bad.size(), c.size);
    // Bounded by the faulty image, so the short file is compared with the start of the good one.
    // With a length of 0 no byte counts as inside, and every byte left must match.
    for (std::size_t i = 0; i < bad.size(); ++i) {
      const bool inside = i >= c.changed_at && i < c.changed_at + c.changed_length;
      EXPECT_EQ(bad[i] != good[i], inside) << "byte " << i;
    }
  }
  // The loop above shows only that bytes differ; these lines check that they hold the requested
  // values.
  EXPECT_EQ(Field32(MakeElf(one, 0, far_phoff), 28), 0x1000u);
  EXPECT_EQ(MakeElf(one, 0, many_headers)[44], 200);
  EXPECT_EQ(MakeElf(one, 0, wrong_magic)[3], 'G');
}

// ---- StandIns ----

TEST(StandIns, RecordEveryRegisterTheFloatArgumentsAndTheStack) {
  GuestTable table;
  table.Add(0x00100200, SetV0To3, "Callee").Register();
  StandIns stand_ins;
  stand_ins.Add(0x00100200, StandIns::Returns(0xFFFFFFFF80000001ull));

  lifted::Context ctx{};
  // Register r holds the byte r eight times over, so a swapped register or a lost upper half shows
  // up in the record.
  for (unsigned r = 1; r < 32; ++r) ctx.gpr[r] = 0x0101010101010101ull * r;
  for (unsigned f = 0; f < 32; ++f) ctx.fpr[f] = 0x3F800000u + f;
  ctx.gpr[lifted::kSp] = 0x01FFFF00;
  std::vector<u32> stack;
  for (u32 i = 0; i < 16; ++i) stack.push_back(0xC0DE0000 + i);
  PutWords(0x01FFFF00, stack);

  zo2zori::Dispatch(ctx, 0x00100200);
  // The second call has a stack pointer that cannot be read. It must still be recorded, with
  // stack_mapped false and its words reading as 0.
  ctx.gpr[lifted::kSp] = 0x0F000000;  // not guest memory
  ctx.gpr[lifted::kA0] = 7;
  zo2zori::Dispatch(ctx, 0x00100200);

  EXPECT_EQ(ctx.gpr[lifted::kV0], 0xFFFFFFFF80000001ull) << "the behaviour ran, not the table's function";
  const auto& calls = stand_ins.Calls(0x00100200);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].gpr[0], 0u);
  for (unsigned r = 1; r < 32; ++r) {
    // sp was overwritten after the fill, and v0 has its own check below.
    if (r != lifted::kSp && r != lifted::kV0) {
      EXPECT_EQ(calls[0].gpr[r], 0x0101010101010101ull * r) << r;
    }
  }
  EXPECT_EQ(calls[0].gpr[lifted::kV0], 0x0202020202020202ull) << "recorded before the behaviour";
  // Argument 3 is register 7, since a0 is register 4.
  EXPECT_EQ(calls[0].Arg(3), 0x0707070707070707ull);
  // The record keeps eight float registers starting at f12, so its index 0 is f12.
  for (int f = 0; f < 8; ++f) EXPECT_EQ(calls[0].fpr[f], 0x3F800000u + 12 + f) << "f" << 12 + f;
  EXPECT_TRUE(calls[0].stack_mapped);
  for (int w = 0; w < 16; ++w) EXPECT_EQ(calls[0].Word(w), 0xC0DE0000u + w) << w;

  EXPECT_EQ(calls[1].Arg(0), 7u);
  EXPECT_FALSE(calls[1].stack_mapped);
  EXPECT_EQ(calls[1].Word(0), 0u);

  EXPECT_TRUE(stand_ins.Calls(0x00100000).empty());
  EXPECT_EQ(zo2zori::Describe(0x00100200), "0x00100200 Callee") << "the stand-in keeps the row's name";
}

TEST(StandIns, ManyStandInsKeepTheirOwnRecords) {
  StandIns stand_ins;
  for (u32 i = 0; i < StandIns::kCapacity; ++i) stand_ins.Add(0x00200000 + 8 * i, {}, "stand-in");
  lifted::Context ctx{};
  for (u32 i = 0; i < StandIns::kCapacity; ++i) {
    ctx.gpr[lifted::kA0] = i;
    for (u32 n = 0; n <= i % 3; ++n) zo2zori::Dispatch(ctx, 0x00200000 + 8 * i);
  }
  for (u32 i = 0; i < StandIns::kCapacity; ++i) {
    const auto& calls = stand_ins.Calls(0x00200000 + 8 * i);
    ASSERT_EQ(calls.size(), i % 3 + 1) << i;
    EXPECT_EQ(calls.back().Arg(0), i);
  }
  EXPECT_EQ(zo2zori::Describe(0x00200008), "0x00200008 stand-in");
  EXPECT_NONFATAL_FAILURE(stand_ins.Add(0x00300000), "more than 128 stand-ins; 0x00300000");

  // Adding an address again replaces the behaviour and keeps the record.
  stand_ins.Add(0x00200000, StandIns::Returns(9));
  zo2zori::Dispatch(ctx, 0x00200000);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 9u);
  // One call came from the loop, where i was 0, and one from the line above.
  EXPECT_EQ(stand_ins.Calls(0x00200000).size(), 2u);
}

void CallsTwoCallees(lifted::Context& c) {
  // ra is set by hand before each call, so a recorded ra tells which of the two call sites was
  // taken.
  c.gpr[lifted::kRa] = 0x00100008;
  zo2zori::Dispatch(c, 0x00100100);
  c.gpr[lifted::kRa] = 0x00100010;
  zo2zori::Dispatch(c, 0x00100200);
}

TEST(StandIns, StrictModeFailsOnACallToAnyOtherRow) {
  GuestTable table;
  table.Add(0x00100000, CallsTwoCallees, "UnderTest").Add(0x00100100, SetV0To2).Add(0x00100200, SetV0To3, "Other");
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(0x00100100);
  stand_ins.Strict({0x00100000});

  lifted::Context ctx{};
  EXPECT_NONFATAL_FAILURE(zo2zori::Dispatch(ctx, 0x00100000), "unexpected call to 0x00100200 Other");
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0u) << "the guarded row did not run";
  EXPECT_EQ(stand_ins.Calls(0x00100100).size(), 1u);

  // A stand-in added after Strict takes the address over.
  stand_ins.Add(0x00100200, StandIns::Returns(5));
  zo2zori::Dispatch(ctx, 0x00100000);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 5u);
  ASSERT_EQ(stand_ins.Calls(0x00100200).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(0x00100200)[0].gpr[lifted::kRa], 0x00100010u);
}

TEST(StandIns, StrictModeWithoutATableFails) {
  StandIns stand_ins;
  EXPECT_NONFATAL_FAILURE(stand_ins.Strict(), "no table registered");
}

TEST(StandIns, ACallAfterTheStandInsEndedFails) {
  {
    StandIns first;
    first.Add(0x00100100);
  }
  StandIns second;
  second.Add(0x00100200);
  lifted::Context ctx{};
  EXPECT_NONFATAL_FAILURE(zo2zori::Dispatch(ctx, 0x00100100), "0x00100100 after its StandIns ended");
  EXPECT_TRUE(second.Calls(0x00100200).empty()) << "not recorded into the slot the second one reuses";
}

TEST(StandIns, TwoAliveAtOnceFails) {
  StandIns first;
  EXPECT_NONFATAL_FAILURE({ StandIns second; }, "a second StandIns");
}

// The message of the std::out_of_range that read throws, or "(none thrown)".
std::string OutOfRange(const std::function<u64()>& read) {
  // Another kind of exception passes through and fails the test by itself.
  try {
    read();
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  return "(none thrown)";
}

// A test that indexes a recorded list past its end (the function under test made fewer calls
// than it expects) fails with the index and the size instead of reading past the list.
TEST(StandIns, AnIndexPastARecordedListThrowsNamingTheIndexAndTheSize) {
  StandIns stand_ins;
  stand_ins.Add(0x00100100);
  stand_ins.Add(0x00100200);
  stand_ins.Capture(0x00100100, {StandIns::At(0x00080000, 4)});
  lifted::Context ctx{};
  // Only the first address is called, which gives one list of size 1 and one of size 0 to index
  // past.
  zo2zori::Dispatch(ctx, 0x00100100);
  const auto& calls = stand_ins.Calls(0x00100100);
  const auto& none = stand_ins.Calls(0x00100200);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].windows.size(), 1u);

  // The reads are kept as functions so that each one throws inside OutOfRange and not while the
  // table of cases is built.
  const struct {
    const char* what;
    std::function<u64()> read;
    const char* message;
  } kCases[] = {
      {"Calls [3]", [&] { return calls[3].address; }, "index 3 into a recorded list of size 1"},
      {"Calls at(3)", [&] { return calls.at(3).address; }, "index 3 into a recorded list of size 1"},
      {"Calls of an address not called [0]", [&] { return none[0].address; }, "index 0 into a recorded list of size 0"},
      {"Calls front() when empty", [&] { return none.front().address; }, "index 0 into a recorded list of size 0"},
      {"Calls back() when empty", [&] { return none.back().address; }, "index 0 into a recorded list of size 0"},
      {"Order [3]", [&] { return stand_ins.Order()[3]; }, "index 3 into a recorded list of size 1"},
      {"windows [1]", [&] { return calls[0].windows[1].size(); }, "index 1 into a recorded list of size 1"},
  };
  for (const auto& k : kCases) EXPECT_EQ(OutOfRange(k.read), k.message) << k.what;
  EXPECT_EQ(calls[0].address, 0x00100100u) << "an index within the list reads as before";
}

}  // namespace
