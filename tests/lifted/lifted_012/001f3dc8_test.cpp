// Tests of the menu data loaders by kind (generated/guest/lifted_012/001f3dc8.cpp): the variant
// index over the band edges of its three words, and the kind-selected loader over fixture data
// files laid out by their header (ids at +6, lengths at +20, offsets at +52), with a fixture case
// table holding the fourteen case blocks in address order. Allocation, disc read and picture
// upload stand in and record; the section search, the memory copy and the text-field cut run for
// real.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;

// ---- the variant index ----

// Cases from a model written apart from the code (bands of each word, contributions added):
//   def idx(a, b, c):
//       x = 24 if a < 2 else 48 if a < 4 else 0
//       y = 8 if b < 5 else 16 if b < 9 else 0
//       z = [(5,1),(8,2),(11,0),(14,4),(16,3),(21,5),(26,6)]
//       return x + y + next((v for t, v in z if c < t), 7)
TEST(VariantIndex, SumsTheBandsOfTheThreeWords) {
  // The words are signed, so negative values fall into the lowest band of each. {2, 5, 26} is
  // worked as 48 for a in 2..3, 16 for b in 5..8 and 7 for c past the last band, 71 in total; {4,
  // 9, 10} gives 0 because each word lands in a band that adds nothing.
  struct Case {
    i32 a, b, c;
    u32 index;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 0, 33},      {4, 9, 8, 0},        {2, 5, 26, 71},     {-1, -1, -1, 33},
      {1, 4, 4, 33},      {2, 4, 5, 58},       {3, 8, 7, 66},      {4, 9, 10, 0},
      {5, 100, 11, 4},    {0, 9, 13, 28},      {0, 9, 14, 27},     {0, 9, 15, 27},
      {0, 9, 16, 29},     {0, 9, 20, 29},      {0, 9, 21, 30},     {0, 9, 25, 30},
      {0, 9, 26, 31},     {-2147483647 - 1, 5, 2147483647, 47}, {2147483647, -2147483647 - 1, 8, 8},
      {3, 9, -5, 49},
  };
  // clang-format on
  Rows rows({game::kVariant});
  FixtureHeap heap;
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.a) + " " + std::to_string(t.b) + " " + std::to_string(t.c));
    // The three words start at +4. The word at +0 is filled with junk that the expected index
    // takes no account of, so an index that depended on it would show up as a mismatch.
    const u32 record = heap.Alloc(16);
    Put32(record + 0, 0xDEADBEEF);
    Put32(record + 4, static_cast<u32>(t.a));
    Put32(record + 8, static_cast<u32>(t.b));
    Put32(record + 12, static_cast<u32>(t.c));
    // The first range takes in the 16-byte record plus 16 bytes on either side, the second the
    // test stack. With no range allowed to change below, even a spill to the stack fails the case:
    // the function has to work in registers alone.
    MemorySnapshot memory({{record - 16, 48}, {kTestStackLow, kTestStackTop - kTestStackLow}});
    const CallResult r = Call(game::kVariant, {record}, Returns::kWord);
    EXPECT_EQ(r.v0, t.index);
    EXPECT_EQ(memory.ChangesOutside({}), "");
  }
}

// ---- the kind-selected loader ----

constexpr u32 kHeapBase = 0x00600000;

// A case block as the game's tables give it: its first instruction, slot 0, record size and work
// record offset.
struct Block {
  // The address the case table holds for this kind. The tests also jump to addresses near it and
  // derive the copy loop heads from it.
  u32 start;
  // Slot 0 is followed directly by slot 1 of the same size, so a pair takes 2 * size bytes and the
  // next kind's pair starts right there: 0x004219A0 + 2 * 160 = 0x00421AE0.
  u32 slot;
  // A multiple of 16 but not always of 32, which decides whether the block's copy needs a tail
  // after its 32-byte passes.
  u32 size;
  // Relative to the work area. The fourteen work records lie end to end from 0x8450 to 0x8D50, for
  // example 0x8450 + 160 = 0x84F0, so a copy that runs too far damages the next kind's record.
  u32 work;
};
// clang-format off
const Block kBlocks[14] = {
    {0x001F44E4, 0x004219A0, 160, 0x8450}, {0x001F4608, 0x00421AE0, 176, 0x84F0},
    {0x001F472C, 0x00421C40, 192, 0x85A0}, {0x001F4850, 0x00421DC0, 208, 0x8660},
    {0x001F4974, 0x00421F60, 144, 0x8730}, {0x001F4A98, 0x00422080, 208, 0x87C0},
    {0x001F4BBC, 0x00422220, 144, 0x8890}, {0x001F4CE0, 0x00422340, 144, 0x8920},
    {0x001F4E20, 0x00422460, 144, 0x89B0}, {0x001F4F60, 0x00422580, 144, 0x8A40},
    {0x001F5084, 0x004226A0, 160, 0x8AD0}, {0x001F51A8, 0x004227E0, 160, 0x8B70},
    {0x001F52CC, 0x00422920, 144, 0x8C10}, {0x001F540C, 0x00422A40, 176, 0x8CA0},
};
// clang-format on

// One section of a fixture file.
struct Section {
  // The expectations treat id 0 as a record table, 1 as a picture, 2 as slot data and 3 as the
  // kind's record. An id may occur more than once, and then the order of the sections decides
  // which is taken first.
  u8 id;
  std::vector<u8> bytes;
};

// A MenuDataFile: the id list at +6 (0xff after the last), lengths at +20 + 4i, offsets at
// +52 + 4i (-1 after the last), the sections from +96 on, 16-byte aligned.
std::vector<u8> MakeFile(const std::vector<Section>& sections) {
  // The header is 96 bytes, so the first section starts there. The byte vector has to reach that
  // size before the header words are written by index.
  std::vector<u8> file(96, 0);
  // Fills the id bytes at 6 to 15 with the end mark first; the loop below then overwrites as many
  // as there are sections, which leaves the mark directly after the last one.
  for (u32 i = 0; i < 10; ++i) file[6 + i] = 0xFF;
  // Stores a word low byte first, the order in which the loader reads it back from guest memory.
  auto put32 = [&](u32 at, u32 v) {
    for (u32 k = 0; k < 4; ++k) file[at + k] = static_cast<u8>(v >> (8 * k));
  };
  // Eight offset words reach up to +84, and eight length words fill exactly +20 to +52. A fixture
  // must therefore stay at seven sections or fewer to keep a -1 after its last offset; the largest
  // one here has seven.
  for (u32 i = 0; i < 8; ++i) put32(52 + 4 * i, 0xFFFFFFFF);
  for (u32 i = 0; i < sections.size(); ++i) {
    file[6 + i] = sections[i].id;
    // The length is the unpadded one. The tests compare that many bytes only, so the zero padding
    // up to the next 16-byte boundary is not part of a section.
    put32(20 + 4 * i, static_cast<u32>(sections[i].bytes.size()));
    // The offset has to be taken before the bytes are appended, while the file's size is still the
    // section's start. With sections of 48, 40 and 64 bytes the offsets are 96, 144 and 192: the
    // second ends at 184 and is padded to 192.
    put32(52 + 4 * i, static_cast<u32>(file.size()));
    file.insert(file.end(), sections[i].bytes.begin(), sections[i].bytes.end());
    while (file.size() % 16 != 0) file.push_back(0);
  }
  return file;
}

// The bytes step by 7 modulo 256, so seed 1 gives 1, 8, 15 and so on. Because 7 is odd, no value
// repeats within 256 bytes, and a copy from a shifted address or from a section with another seed
// does not compare equal.
std::vector<u8> Pattern(u32 length, u8 seed) {
  std::vector<u8> bytes(length);
  for (u32 i = 0; i < length; ++i) bytes[i] = static_cast<u8>(seed + i * 7);
  return bytes;
}

// A record of size bytes: texts "ALPHA" at +0 (blank at +5) and "GUN" at +41 (blank at +44),
// other bytes a pattern without blanks.
std::vector<u8> Record(u32 size) {
  std::vector<u8> bytes(size);
  // The values stay within 0x41 to 0x72, which excludes both the blank 0x20 and zero. The only
  // blanks are those of the two texts, so the place where each text is cut is known.
  for (u32 i = 0; i < size; ++i) bytes[i] = static_cast<u8>(0x41 + (i * 13) % 50);
  const char first[] = "ALPHA   ";
  // Copies eight characters without the terminating zero: the text arrives padded with blanks, and
  // a zero at +5 can then only come from the loader's cut.
  for (u32 i = 0; i < 8; ++i) bytes[i] = static_cast<u8>(first[i]);
  const char second[] = "GUN  ";
  for (u32 i = 0; i < 5; ++i) bytes[41 + i] = static_cast<u8>(second[i]);
  return bytes;
}
// The record as it should look after loading. Only the first blank after each text becomes zero;
// the blanks at +6, +7 and +45 stay, so the cut is checked to be one byte wide. The parameter is a
// copy, and it must hold at least 45 bytes.
std::vector<u8> CutRecord(std::vector<u8> bytes) {
  bytes[5] = 0;
  bytes[44] = 0;
  return bytes;
}

// The loader's world: the work area at p, the tables, the row, and the recording stand-ins.
class KindLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<u32> cases;
    for (const Block& b : kBlocks) cases.push_back(b.start);
    PutJumpTable(game::kCaseTable435710, {cases[0], cases[1], cases[2], cases[3], cases[4], cases[5], cases[6],
                                          cases[7], cases[8], cases[9], cases[10], cases[11], cases[12], cases[13]});
    // Each kind gets its own file base and table size, so an index that is off by one shows: kind
    // 3 has base 1300 and size 112. The smallest size, 64, still holds the 48-byte table section
    // of the fixture files.
    for (u32 k = 0; k < 15; ++k) {
      Put32(game::kPartFileBase + 4 * k, 1000 + 100 * k);
      Put32(game::kBlockSizes + 4 * k, 64 + 16 * k);
    }
    // A bump allocator: it returns the current address, then moves on by the size rounded up to 16
    // plus a 16-byte gap. A request of 100 bytes advances by 112 + 16 = 128. Freed blocks are not
    // handed out again, so a test can work out each block's address in advance.
    s_.Add(game::kAllocate, [this](lifted::Context& c) {
      const u32 size = static_cast<u32>(c.gpr[lifted::kA0]);
      c.gpr[lifted::kV0] = next_;
      next_ += (size + 15) / 16 * 16 + 16;
    });
    // The result 0x77 is a marker: finding it in v0 after a load shows that the free was the last
    // call to set the return value.
    s_.Add(game::kHeapFree, StandIns::Returns(0x77));
    // The read completes within the call by copying file_ to the address in a1, so the loader
    // finds the whole file when the call returns.
    s_.Add(game::kReadFile, [this](lifted::Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA1]), file_);
      c.gpr[lifted::kV0] = 0;
    });
    s_.Add(game::kUpload, StandIns::Returns(1));
  }

  // The work area at p with row 0 selected and the kind's word w.
  void LayWorkArea(u32 p, u32 kind, i32 w) {
    // The loaders find the work area through this word, which is why tests can move it between two
    // addresses.
    Put32(game::kDataWord, p);
    Put8(p + 0xA43A, 0);
    // The other kinds' words get 7, so a loader that took the word of the wrong kind would ask for
    // a different file number than the test expects. The chosen kind's word must be written after
    // this loop.
    for (u32 k = 0; k < 15; ++k) Put32(p + 0x8000 + 4 * k, 7);
    Put32(p + 0x8000 + 4 * kind, static_cast<u32>(w));
  }

  // Runs the loader for kind through Dispatch on a fresh context.
  CallResult Load(u64 kind) { return Call(game::kLoader1F3E80, {kind}); }

  Rows rows_{{game::kLoader1F3E80, 0x001F69C0, 0x001F5588, 0x001EDED0, game::kFindEntry, game::kMemCopy, game::kCut}};
  // Records calls in order with their registers. The record grows over a whole test, so loops over
  // several cases note the counts before each load and compare only what came after.
  StandIns s_;
  // The bytes the next read delivers; a test replaces them before each load.
  std::vector<u8> file_;
  // The address the next allocation returns. Read before a load, it is the address the file buffer
  // will get, because that is the first block taken.
  u32 next_ = kHeapBase;
};

// The file every kind reads in the table test: two record tables, a picture, two slot sections
// and the record of size bytes.
std::vector<Section> FullFile(u32 size) {
  // The expectations refer to these sections by index: 0 and 1 are the tables, 2 the picture, 3
  // and 4 the slot data, 5 the record. Lengths and seeds differ between sections of the same id,
  // so a test can tell which one was copied. A change of order must be carried into the tests.
  return {{0, Pattern(48, 1)}, {0, Pattern(40, 2)}, {1, Pattern(64, 3)},
          {2, Pattern(56, 4)}, {2, Pattern(32, 5)}, {3, Record(size)}};
}

TEST_F(KindLoader, EachKindFillsItsBlocksAndInstallsItsRecord) {
  // The second work area is aligned to 4 bytes only, and its work records with it. The case blocks
  // have a separate copy loop for each form, so both addresses are needed to run both loops.
  for (const u32 p : {0x00500000u, 0x00500004u}) {
    for (u32 kind = 0; kind < 14; ++kind) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", work area " + std::to_string(p));
      const Block& b = kBlocks[kind];
      LayWorkArea(p, kind, 5);
      Put32(game::kSlotCounter, 5);
      // Poisoned bytes make a slot or work record that was not filled visible, as its old content
      // from the previous kind could otherwise pass for a correct copy.
      Poison(game::kPairs, game::kPairsEnd - game::kPairs);
      Poison(p + 0x8450, 0x8D50 - 0x8450);
      // A slot word of 0 means that there is no block to release. With these words at 0 the call
      // order below can expect the file buffer as the only free.
      for (u32 n = 0; n < 15; ++n) Put32(p + 0x8100 + 80 * n, 0);
      // Each kind has a pair of table pointers eight bytes apart. Kinds 5 to 9 use both, so theirs
      // start at 0; for the others the second starts as a marker such as 0xAAAA0003, and the
      // loader must put 0 there without freeing it.
      for (u32 k = 0; k < 15; ++k) {
        Put32(p + 0xA2F0 + 8 * k, 0);
        Put32(p + 0xA2F4 + 8 * k, k >= 5 && k <= 9 ? 0 : 0xAAAA0000 + k);
      }
      Put32(p + 0xA360, 0);
      file_ = MakeFile(FullFile(b.size));
      const std::vector<u8> file = file_;
      // Taken after the whole setup, so that the loader's own writes are the only differences it
      // can report.
      MemorySnapshot memory({{game::kPairs, game::kPairsEnd - game::kPairs}, {p + 0x8000, 0xA440 - 0x8000}});
      const u32 heap = next_;
      const size_t mark = s_.Order().size();

      const CallResult r = Load(kind);

      // The buffer came first, 0x48000 bytes, and the file number is W + the kind's base.
      const u32 buffer = heap;
      const auto& reads = s_.Calls(game::kReadFile);
      ASSERT_FALSE(reads.empty());
      EXPECT_EQ(reads.back().Arg(0), 5u + 1000 + 100 * kind);
      EXPECT_EQ(reads.back().Arg(1), buffer);
      EXPECT_EQ(reads.back().Arg(2), 0u);
      EXPECT_EQ(reads.back().Arg(3), 1u);
      EXPECT_EQ(reads.back().Ra(), game::kLoader1F3E80 + 16 + 8);
      EXPECT_EQ(reads.back().Sp(), kTestSp - 176);

      // The blocks in allocation order, as the steps make them.
      std::vector<u32> blocks;
      u32 at = heap;
      auto take = [&](u32 size) {
        blocks.push_back(at);
        at += (size + 15) / 16 * 16 + 16;
        return blocks.back();
      };
      take(0x48000);
      const u32 table_size = 64 + 16 * kind;
      // Cuts a section out of the fixture by its header. Two bytes of each length and offset are
      // enough because the fixture files are far smaller than 64 KB.
      auto section = [&](u32 i) {
        const u32 length = file[20 + 4 * i] | file[21 + 4 * i] << 8;
        const u32 offset = file[52 + 4 * i] | file[53 + 4 * i] << 8;
        return std::vector<u8>(file.begin() + offset, file.begin() + offset + length);
      };
      // The expected calls are collected alongside the expected blocks, so each branch below adds
      // its calls at the point where the loader makes them.
      std::vector<u32> order = {game::kAllocate, game::kReadFile, game::kAllocate};
      const u32 first_table = take(table_size);
      EXPECT_EQ(Get32(p + 0xA2F0 + 8 * kind), first_table);
      EXPECT_EQ(GetBytes(first_table, 48), section(0));
      // Kinds 5 to 9 load a second record table from the second id-0 section, into a block of the
      // same size as the first: 64 + 16 * 5 = 144 bytes for kind 5.
      if (kind >= 5 && kind <= 9) {
        order.push_back(game::kAllocate);
        const u32 second = take(table_size);
        EXPECT_EQ(Get32(p + 0xA2F4 + 8 * kind), second);
        EXPECT_EQ(GetBytes(second, 40), section(1));
      } else {
        EXPECT_EQ(Get32(p + 0xA2F4 + 8 * kind), 0u);
      }
      order.push_back(game::kUpload);
      // Kind 11 also keeps a copy of its picture in a block of its own, as the file buffer that
      // holds the picture is freed at the end. The pointer at +0xA360 lies directly behind the
      // pair of kind 13: 0xA2F0 + 8 * 14.
      if (kind == 11) {
        order.push_back(game::kAllocate);
        const u32 copy = take(0x18000);
        EXPECT_EQ(Get32(p + 0xA360), copy);
        EXPECT_EQ(GetBytes(copy, 64), section(2));
      } else {
        EXPECT_EQ(Get32(p + 0xA360), 0u);
      }
      if (kind == 2) order.push_back(game::kUpload);
      // Kinds 0 to 3 own fixed slots: 0x8330 is 0x8100 + 80 * 7, so they use slots 7 to 10
      // whatever the slot counter says.
      if (kind < 4) {
        order.push_back(game::kAllocate);
        const u32 slot = take(0x8000);
        EXPECT_EQ(Get32(p + 0x8330 + 80 * kind), slot);
        EXPECT_EQ(GetBytes(slot, 56), section(3));
      }
      // From kind 9 on, the slot is chosen by the counter, which was set to 5. Kind 9 takes both
      // id-2 sections into slots 5 and 6 and leaves the counter at 7; the others take one section
      // and leave it at 6.
      if (kind >= 9) {
        order.push_back(game::kAllocate);
        const u32 slot = take(0x8000);
        EXPECT_EQ(Get32(p + 0x8100 + 80 * 5), slot);
        EXPECT_EQ(GetBytes(slot, 56), section(3));
        if (kind == 9) {
          order.push_back(game::kAllocate);
          const u32 next = take(0x8000);
          EXPECT_EQ(Get32(p + 0x8100 + 80 * 6), next);
          EXPECT_EQ(GetBytes(next, 32), section(4));
        }
        EXPECT_EQ(Get32(game::kSlotCounter), kind == 9 ? 7u : 6u);
      } else {
        EXPECT_EQ(Get32(game::kSlotCounter), 5u);
      }
      order.push_back(game::kHeapFree);
      // The recorder still holds the calls of the earlier kinds, so only the part after mark is
      // compared.
      EXPECT_EQ(std::vector<u32>(s_.Order().begin() + static_cast<long>(mark), s_.Order().end()), order);

      // The pictures: the file's, then for kind 2 the one at the start of the work area.
      const auto& uploads = s_.Calls(game::kUpload);
      // Kind 2 uploads twice, which puts the upload of the file's picture second from last; for
      // the other kinds it is the last.
      const RecordedCall& up = uploads[uploads.size() - (kind == 2 ? 2 : 1)];
      const u32 picture_offset = file[52 + 8] | file[53 + 8] << 8;
      EXPECT_EQ(up.Arg(0), buffer + picture_offset);
      EXPECT_EQ(up.Arg(1), 0u);
      EXPECT_EQ(up.Arg(2), 1u);
      EXPECT_EQ(up.Arg(3), 0u);
      EXPECT_EQ(up.Arg(4), 0u);
      if (kind == 2) {
        EXPECT_EQ(uploads.back().Arg(0), p);
      }
      EXPECT_EQ(Get32(game::kPictureWord44155C), buffer + picture_offset);

      // The record: both slots and the work record, the text fields cut.
      const std::vector<u8> record = CutRecord(Record(b.size));
      EXPECT_EQ(GetBytes(b.slot, b.size), record);
      // Slot 1 holds the same cut record as slot 0, so the cut has to take effect in both copies
      // and not in the first alone.
      EXPECT_EQ(GetBytes(b.slot + b.size, b.size), record);
      EXPECT_EQ(GetBytes(p + b.work, b.size), record);

      // The exit: the buffer freed last, the flag and the buffer word cleared.
      EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), buffer);
      EXPECT_EQ(Get8(game::kLoadedFlag), 0u);
      EXPECT_EQ(Get32(game::kBufferWord), 0u);
      EXPECT_EQ(r.v0, 0x77u);

      // Nothing else of the slots or of the work area's fields changed.
      std::vector<std::pair<u32, u32>> allowed = {
          {b.slot, 2 * b.size}, {p + b.work, b.size}, {p + 0xA2F0 + 8 * kind, 8}, {p + 0xA360, 4}};
      if (kind < 4) allowed.push_back({p + 0x8330 + 80 * kind, 4});
      // For kind 9 one range of 80 + 4 bytes covers the words of slots 5 and 6 together. This also
      // exempts the 76 bytes between the two words from the check.
      if (kind >= 9) allowed.push_back({p + 0x8100 + 80 * 5, kind == 9 ? 84u : 4u});
      std::string changes;
      // The ranges are passed as a braced list, so each count needs its own call. Four and five
      // are the only counts possible, because no kind is both below 4 and at least 9.
      switch (allowed.size()) {
        case 4: changes = memory.ChangesOutside({allowed[0], allowed[1], allowed[2], allowed[3]}); break;
        default: changes = memory.ChangesOutside({allowed[0], allowed[1], allowed[2], allowed[3], allowed[4]}); break;
      }
      EXPECT_EQ(changes, "");
    }
  }
}

TEST_F(KindLoader, TheFrameSavesRegistersAndTheExitGivesThemBack) {
  LayWorkArea(0x00500000, 4, 0);
  file_ = MakeFile(FullFile(144));
  const CallResult r = Load(4);  // CallGuest checks s0-s7, fp, gp, sp and ra came back
  // The frame is read after the loader has returned. The stack memory below the test's stack
  // pointer still holds what was stored there.
  const u32 frame = kTestSp - 176;
  const unsigned saved[9] = {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4,
                              lifted::kS5, lifted::kS6, lifted::kS7, lifted::kFp};
  // Each saved register takes a 16-byte step from +16 on, so s0 is at +16, fp, the ninth, at +144,
  // and the return address follows at +160.
  for (u32 k = 0; k < 9; ++k) EXPECT_EQ(Get64(frame + 16 + 16 * k), Canary(saved[k])) << k;
  EXPECT_EQ(Get64(frame + 160), static_cast<u64>(kReturnSentinel));
  // The frame's first word is the kind minus 9, here -5 held as an unsigned word. Kinds below 9
  // make it negative.
  EXPECT_EQ(Get32(frame + 0), static_cast<u32>(4 - 9));
  EXPECT_EQ(Get32(frame + 4), 16u);
  EXPECT_EQ(Get32(frame + 8), 0u);
  (void)r;
}

// A word of -1 marks a kind without data. The loader then reads one fixed file instead of adding
// the kind's base, loads the tables from it, and empties the slots the kind would have filled.
TEST_F(KindLoader, AKindWithoutDataReadsTheEmptyRowFileAndClearsItsSlots) {
  struct Case {
    u32 kind;
    std::vector<u32> cleared;  // slot words freed and set to 0
    u32 counter;
  };
  const u32 p = 0x00500000;
  // Kind 3 clears its own slot 10, at 0x8330 + 3 * 80; kind 9 clears slots 5 and 6; kind 12 clears
  // slot 5; kind 6 owns none. The counter moves on by the number of counter-chosen slots although
  // nothing was loaded into them.
  for (const Case& t : {Case{3, {p + 0x8330 + 240}, 5}, Case{9, {p + 0x8100 + 400, p + 0x8100 + 480}, 7},
                        Case{12, {p + 0x8100 + 400}, 6}, Case{2, {p + 0x8330 + 160}, 5}, Case{6, {}, 5}}) {
    SCOPED_TRACE("kind " + std::to_string(t.kind));
    LayWorkArea(p, t.kind, -1);
    Put32(game::kSlotCounter, 5);
    // Every slot word gets a different address, so the argument of a free tells which slot it came
    // from: slot 10 holds 0x007000A0.
    for (u32 n = 0; n < 15; ++n) Put32(p + 0x8100 + 80 * n, 0x00700000 + 16 * n);
    Poison(game::kPairs, game::kPairsEnd - game::kPairs);
    // The file does hold a picture and a record. Their absence from the uploads and the slots
    // therefore comes from the word -1 and not from a lack of data.
    file_ = MakeFile({{0, Pattern(48, 9)}, {0, Pattern(40, 8)}, {1, Pattern(64, 3)}, {3, Record(208)}});
    MemorySnapshot slots({{game::kPairs, game::kPairsEnd - game::kPairs}, {p + 0x8450, 0x8D50 - 0x8450}});
    const size_t frees = s_.Calls(game::kHeapFree).size(), uploads = s_.Calls(game::kUpload).size();
    Load(t.kind);

    EXPECT_EQ(s_.Calls(game::kReadFile).back().Arg(0), 3780u);
    EXPECT_EQ(GetBytes(Get32(p + 0xA2F0 + 8 * t.kind), 48), Pattern(48, 9));
    // No picture of the file; kind 2 still uploads the work area's own.
    ASSERT_EQ(s_.Calls(game::kUpload).size(), uploads + (t.kind == 2 ? 1 : 0));
    if (t.kind == 2) {
      EXPECT_EQ(s_.Calls(game::kUpload).back().Arg(0), p);
    }
    const auto& freed = s_.Calls(game::kHeapFree);
    // The one extra free is the file buffer's, which comes after the slots'.
    ASSERT_EQ(freed.size(), frees + t.cleared.size() + 1);
    for (u32 k = 0; k < t.cleared.size(); ++k) {
      EXPECT_EQ(Get32(t.cleared[k]), 0u);
      // Gives the slot number behind the k-th free: kinds 2 and 3 have the fixed slots 9 and 10,
      // the others count on from the counter's start at 5.
      const u32 n = t.kind == 2 || t.kind == 3 ? 7 + t.kind : 5 + k;
      EXPECT_EQ(freed[frees + k].Arg(0), 0x00700000 + 16 * n);
    }
    EXPECT_EQ(Get32(game::kSlotCounter), t.counter);
    // No case block ran.
    EXPECT_EQ(slots.ChangesOutside({}), "");
    EXPECT_EQ(Get8(game::kLoadedFlag), 0u);
  }
}

TEST_F(KindLoader, ALoadedBufferIsUsedAsItIsWithoutAReadAndFreedAtTheExit) {
  const u32 p = 0x00500000;
  LayWorkArea(p, 0, 2);
  const u32 buffer = 0x00580000;
  PutBytes(buffer, MakeFile(FullFile(160)));
  // The flag and the buffer word together say that the file is already in memory. The loader then
  // skips both the 0x48000-byte allocation and the read.
  Put8(game::kLoadedFlag, 1);
  Put32(game::kBufferWord, buffer);
  Load(0);
  EXPECT_TRUE(s_.Calls(game::kReadFile).empty());
  ASSERT_EQ(s_.Calls(game::kAllocate).size(), 2u);  // the record table and the slot only
  // 64 is the table size of kind 0, which shows that the first allocation is already the table and
  // not a file buffer.
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(0), 64u);
  EXPECT_EQ(GetBytes(kBlocks[0].slot, 160), CutRecord(Record(160)));
  // The loader frees a buffer it did not allocate: whoever sets the flag hands the buffer over and
  // must not use it after the load.
  EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), buffer);
  EXPECT_EQ(Get8(game::kLoadedFlag), 0u);
  EXPECT_EQ(Get32(game::kBufferWord), 0u);
}

TEST_F(KindLoader, AtMostFourPicturesAreUploadedAndKindElevenKeepsTheLastOne) {
  const u32 p = 0x00500000;
  struct Case {
    u32 kind;
    u32 pictures;
    u32 uploaded;
  };
  // Five pictures give four uploads, the limit; three stay under it; none gives no upload at all,
  // and the load still runs to its end.
  for (const Case& t : {Case{4, 5, 4}, Case{11, 3, 3}, Case{4, 0, 0}}) {
    SCOPED_TRACE("kind " + std::to_string(t.kind) + ", pictures " + std::to_string(t.pictures));
    LayWorkArea(p, t.kind, 1);
    Put32(p + 0xA360, 0);
    std::vector<Section> sections = {{0, Pattern(32, 1)}};
    // Length and seed both grow with the index, so the picture kept by kind 11 can be identified:
    // the third has 48 + 16 * 2 = 80 bytes and seed 22.
    for (u32 k = 0; k < t.pictures; ++k) sections.push_back({1, Pattern(48 + 16 * k, static_cast<u8>(20 + k))});
    sections.push_back({3, Record(160)});
    file_ = MakeFile(sections);
    const size_t uploads = s_.Calls(game::kUpload).size(), frees = s_.Calls(game::kHeapFree).size();
    const u32 heap = next_;
    Load(t.kind);
    const auto& up = s_.Calls(game::kUpload);
    ASSERT_EQ(up.size(), uploads + t.uploaded);
    for (u32 k = 0; k < t.uploaded; ++k) {
      // Section 0 is the table, so picture k is section k + 1.
      const u32 offset = file_[52 + 4 * (k + 1)] | file_[53 + 4 * (k + 1)] << 8;
      EXPECT_EQ(up[uploads + k].Arg(0), heap + offset) << k;
      EXPECT_EQ(up[uploads + k].Ra(), game::kLoader1F3E80 + 12 * 8 + 8);
    }
    if (t.kind == 11) {
      // Each picture replaced the copy before: the second and third free the one before.
      EXPECT_EQ(GetBytes(Get32(p + 0xA360), 80), Pattern(80, 22));
      // Two frees are for the copies that were replaced, the third for the file buffer. The first
      // picture frees nothing because the pointer was set to 0 before the load.
      EXPECT_EQ(s_.Calls(game::kHeapFree).size(), frees + 2 + 1);
    }
  }
}

TEST_F(KindLoader, KindsOutsideTheTableEndAtTheExitWithoutACaseBlock) {
  const u32 p = 0x00500000;
  for (const u64 kind : {u64{14}, Arg32(0xFFFFFFFF)}) {
    SCOPED_TRACE(std::to_string(kind));
    LayWorkArea(p, 0, 0);
    // The byte offset a kind has in a table of words. For 14 it is 56, one entry past the last
    // kind; for 0xFFFFFFFF the shift wraps to -4, the word just before the table.
    const u32 k4 = static_cast<u32>(kind) << 2;
    // The entries such a kind selects are given plain values here, so the load gets as far as the
    // choice of a case block with a known file number, table size and empty table pointer.
    Put32(p + 0x8000 + k4, 0);
    Put32(game::kPartFileBase + k4, 2000);
    Put32(game::kBlockSizes + k4, 32);
    Put32(p + 0xA2F0 + 2 * k4, 0);
    file_ = MakeFile(FullFile(160));
    Poison(game::kPairs, game::kPairsEnd - game::kPairs);
    MemorySnapshot slots({{game::kPairs, game::kPairsEnd - game::kPairs}, {p + 0x8450, 0x8D50 - 0x8450}});
    Load(kind);
    EXPECT_EQ(slots.ChangesOutside({}), "");
    EXPECT_EQ(Get8(game::kLoadedFlag), 0u);
    EXPECT_EQ(Get32(game::kBufferWord), 0u);
  }
}

TEST_F(KindLoader, ShortRecordsLeaveTheSlotsRestAndTheWorkRecordCopiesIt) {
  const u32 p = 0x00500004;
  // Kind 13 has a 176-byte record, while the file below supplies only its first 100 bytes.
  const Block& b = kBlocks[13];
  LayWorkArea(p, 13, 0);
  Put32(game::kSlotCounter, 0);
  std::vector<u8> shortened = Record(176);
  shortened.resize(100);
  file_ = MakeFile({{0, Pattern(16, 1)}, {2, Pattern(16, 2)}, {3, shortened}});
  // Only the slots are filled with 0x5A. The work record is not, so finding 0x5A in its last 76
  // bytes shows that it is copied from the slot at full size, not from the file at the section's
  // length.
  Poison(game::kPairs, game::kPairsEnd - game::kPairs, 0x5A);
  Load(13);
  // Both cut positions, 5 and 44, lie within the 100 bytes supplied, so the text fields are cut as
  // in a full record.
  std::vector<u8> expect = CutRecord(Record(176));
  for (u32 i = 100; i < 176; ++i) expect[i] = 0x5A;
  EXPECT_EQ(GetBytes(b.slot, 176), expect);
  EXPECT_EQ(GetBytes(b.slot + 176, 176), expect);
  EXPECT_EQ(GetBytes(p + b.work, 176), expect);
}

// Table words at the function's own instructions other than the blocks' starts: the dispatch's
// delay slot runs on into the first block; a word inside a block's first stretch runs that block;
// a tail's last store on its own stores its right part and runs on into the next block.
TEST_F(KindLoader, TableWordsInsideTheLoaderEnterItThere) {
  const u32 p = 0x00500000;
  struct Case {
    u32 word;
    u32 block;  // the block whose record is installed
  };
  // Four of the words lie one instruction, 4 bytes, before a block's start, as 0x001F4E1C does
  // before 0x001F4E20. The other two lie 8 and 16 bytes inside a block.
  for (const Case& t : {Case{0x001F44E0, 0}, Case{0x001F4608 + 8, 1}, Case{0x001F4A98 + 0x10, 5},
                        Case{0x001F4E1C, 8}, Case{0x001F4F5C, 9}, Case{0x001F5408, 13}}) {
    SCOPED_TRACE("word " + std::to_string(t.word));
    const Block& b = kBlocks[t.block];
    LayWorkArea(p, 4, 0);
    // Entry 4 of the case table is replaced, so a load of kind 4 ends up in the block under test.
    Put32(game::kCaseTable435710 + 16, t.word);
    Poison(game::kPairs, game::kPairsEnd - game::kPairs);
    Poison(p + 0x8450, 0x8D50 - 0x8450);
    // The record has the size of the block that is entered, not the 144 bytes of kind 4, because
    // the block decides how much is copied and where.
    file_ = MakeFile({{0, Pattern(16, 1)}, {3, Record(b.size)}});
    MemorySnapshot slots({{game::kPairs, game::kPairsEnd - game::kPairs}, {p + 0x8450, 0x8D50 - 0x8450}});
    Load(4);
    const std::vector<u8> record = CutRecord(Record(b.size));
    EXPECT_EQ(GetBytes(b.slot, b.size), record);
    EXPECT_EQ(GetBytes(p + b.work, b.size), record);
    EXPECT_EQ(slots.ChangesOutside({{b.slot, 2 * b.size}, {p + b.work, b.size}}), "");
  }
}

// Stopped at any one unit and resumed, a load leaves what one run leaves: kinds of each shape
// (whole passes, a shared tail, a tail of its own, the tail without a delay slot), both forms.
TEST_F(KindLoader, BudgetSweep) {
  struct Case {
    u32 kind;
    u32 p;
    u32 loop_head;  // the first instruction of the copy loop the form takes
    // Each pass copies 32 bytes: a 160-byte record takes 5 passes, a 176-byte one 5 with 16 bytes
    // left for the tail, a 144-byte one 4 with the same tail.
    size_t passes;
  };
  for (const Case& t : {Case{0, 0x00500000, 0x001F44E4 + 0xE8, 5}, Case{1, 0x00500004, 0x001F4608 + 0x8C, 5},
                        Case{8, 0x00500000, 0x001F4E20 + 0xE8, 4}, Case{13, 0x00500004, 0x001F540C + 0x8C, 5},
                        Case{9, 0x00500000, 0x001F4F60 + 0xE8, 4}, Case{11, 0x00500000, 0x001F51A8 + 0xE8, 5}}) {
    SCOPED_TRACE("kind " + std::to_string(t.kind));
    const Block& b = kBlocks[t.kind];
    // The sweep runs this function again and again with different stopping points and compares the
    // strings it returns. It therefore has to rebuild the state the load depends on.
    const auto units = BudgetSweep([&](lifted::Context& ctx) {
      // Starting from the same heap address makes the pointers stored in the work area the same in
      // each run; otherwise the results would differ without any fault in the resuming.
      next_ = kHeapBase;
      LayWorkArea(t.p, t.kind, 3);
      Put32(game::kSlotCounter, 2);
      // Clears the pointers a previous run left behind. If they stayed, the next run would free
      // those blocks and take a different path through the loader.
      for (u32 n = 0; n < 15; ++n) Put32(t.p + 0x8100 + 80 * n, 0);
      Put32(t.p + 0xA2F0 + 8 * t.kind, 0);
      Put32(t.p + 0xA360, 0);
      Poison(game::kPairs, game::kPairsEnd - game::kPairs);
      Poison(t.p + 0x8450, 0x8D50 - 0x8450);
      file_ = MakeFile(FullFile(b.size));
      SetArgs(ctx, {t.kind});
      CallGuest(ctx, game::kLoader1F3E80);
      // Gathers the slots, the work area's fields and the three loader words into one string, so
      // any difference between two runs shows in a single comparison.
      std::string left;
      for (u8 v : GetBytes(game::kPairs, game::kPairsEnd - game::kPairs)) left += static_cast<char>(v);
      for (u8 v : GetBytes(t.p + 0x8000, 0xA440 - 0x8000)) left += static_cast<char>(v);
      left += std::to_string(Get32(game::kSlotCounter)) + "," + std::to_string(Get8(game::kLoadedFlag)) + "," +
              std::to_string(Get32(game::kBufferWord));
      return left;
    });
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kLoader1F3E80);
    // Counts how often the head of the expected copy loop was reached, which confirms both the
    // number of passes and that the work area's alignment chose this loop.
    EXPECT_EQ(std::count(units.begin(), units.end(), t.loop_head), static_cast<long>(t.passes));
    // The exit's last unit is the return, 0x1f5580.
    EXPECT_EQ(units.back(), 0x001F5580u);
  }
}

// ---- the setup-screen part data loader ----

// Its case blocks, as the game's tables give them: the same rows 0x29d4 bytes further on.
constexpr u32 kPartShift = 0x001F6EB8 - 0x001F44E4;

// This loader is called repeatedly: one call starts the read, later ones find it pending, and the
// one that sees it finished installs the data. The fixture keeps the base's tables, heap and
// upload, and replaces the read with one that can finish later.
class PartLoader : public KindLoader {
 protected:
  void SetUp() override {
    KindLoader::SetUp();
    std::vector<u32> cases;
    for (const Block& b : kBlocks) cases.push_back(b.start + kPartShift);
    PutJumpTable(game::kPartCaseTable, {cases[0], cases[1], cases[2], cases[3], cases[4], cases[5], cases[6], cases[7],
                                  cases[8], cases[9], cases[10], cases[11], cases[12], cases[13]});
    // The read as the reader starts it: the data in place, the request's done word 0 until the
    // frame loop's poll has seen the read end, finish_after_ loader calls later (at once for 0).
    s_.Add(game::kReadFile, [this](lifted::Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA1]), file_);
      // The done word gets the file number plus 1 when the read ends at once, so it is nonzero
      // even for file 0. Otherwise it is cleared, which also removes the mark of an earlier read.
      Put32(game::kReadDone, finish_after_ == 0 ? static_cast<u32>(c.gpr[lifted::kA0]) + 1 : 0);
      pending_ = finish_after_;
      c.gpr[lifted::kV0] = 0;
    });
  }
  // One call of the loader with the kind byte as it stands (read signed) and the part index in a1.
  CallResult Poll(u32 part) {
    // The countdown runs before the call. With finish_after_ at 3, the first Poll starts the read,
    // the next two lower the count to 2 and 1, and the fourth brings it to 0 and sets the done
    // word just in time for the loader to see it.
    if (pending_ > 0 && --pending_ == 0) Put32(game::kReadDone, 1);
    // The byte is widened with its sign, so 0x80 arrives as -128 and 0xFF as -1.
    return Call(game::kPartLoader, {Arg32(static_cast<u32>(static_cast<i8>(Get8(game::kLoadState)))), part},
                Returns::kWord);
  }
  // The number of polls after the starting one until the read counts as ended; 0 lets a single
  // call both start the read and install the data.
  u32 finish_after_ = 0;
  // Polls still to go for the read in progress; 0 means that none is pending.
  u32 pending_ = 0;
};

TEST_F(PartLoader, ItAnswersMinusOneUntilTheReadHasFinishedThenInstallsTheKind) {
  const u32 p = 0x00500000;
  LayWorkArea(p, 3, 0);
  // The state byte is both the kind to load and the progress of the whole sequence: it moves on by
  // one when a kind has been installed.
  Put8(game::kLoadState, 3);
  Put32(game::kReadDone, 5);  // an earlier read's end: the new read clears it
  finish_after_ = 3;
  file_ = MakeFile(FullFile(208));
  const u32 buffer = next_;
  for (u32 poll = 0; poll < 3; ++poll) {
    SCOPED_TRACE("poll " + std::to_string(poll));
    const CallResult r = Poll(poll == 0 ? 6 : 9);  // a later part index changes nothing
    EXPECT_EQ(static_cast<i32>(r.v0), -1);
    // While the read is pending, the flag and the buffer word carry the request from one call to
    // the next. They are what keeps a repeated call from allocating and reading again.
    EXPECT_EQ(Get8(game::kReadFlag), 1u);
    EXPECT_EQ(Get32(game::kReadBuffer), buffer);
    EXPECT_EQ(Get8(game::kLoadState), 3u);
    ASSERT_EQ(s_.Calls(game::kAllocate).size(), 1u);
    ASSERT_EQ(s_.Calls(game::kReadFile).size(), 1u);
  }
  const RecordedCall& read = s_.Calls(game::kReadFile)[0];
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(0), 0x48000u);
  // The file number is fixed by the call that starts the read: base 1300 for kind 3 plus part 6.
  // The 9 passed by later calls is not used.
  EXPECT_EQ(read.Arg(0), 1000u + 300 + 6);
  EXPECT_EQ(read.Arg(1), buffer);
  EXPECT_EQ(read.Arg(2), 0u);
  // The last argument is 0 where the other two loaders pass 1 for a read that waits. This is why
  // the loader has to poll the done word.
  EXPECT_EQ(read.Arg(3), 0u);
  EXPECT_EQ(read.Ra(), game::kPartLoader + 16 + 8);
  EXPECT_EQ(read.Sp(), kTestSp - 160);
  // The frame is 16 bytes smaller than that of the kind-selected loader, and the return address
  // lies at +144 in it.
  EXPECT_EQ(Get32(kTestSp - 160 + 144), kReturnSentinel);

  const CallResult r = Poll(9);  // the third poll after the start finds the read ended
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(Get8(game::kReadFlag), 0u);
  EXPECT_EQ(Get32(game::kReadBuffer), 0u);
  EXPECT_EQ(Get8(game::kLoadState), 4u);
  EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), buffer);
  EXPECT_EQ(s_.Calls(game::kReadFile).size(), 1u);
  const std::vector<u8> record = CutRecord(Record(208));
  EXPECT_EQ(GetBytes(kBlocks[3].slot, 208), record);
  EXPECT_EQ(GetBytes(p + kBlocks[3].work, 208), record);
}

TEST_F(PartLoader, EachKindFillsTheSameBlocksAndRecordsAsTheKindSelectedLoader) {
  for (const u32 p : {0x00500000u, 0x00500004u}) {
    for (u32 kind = 0; kind < 14; ++kind) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", work area " + std::to_string(p));
      const Block& b = kBlocks[kind];
      LayWorkArea(p, kind, 0);
      // The kind comes from this byte, so it has to agree with the kind the work area was laid out
      // for.
      Put8(game::kLoadState, static_cast<u8>(kind));
      Put32(game::kReadDone, 1);
      Poison(game::kPairs, game::kPairsEnd - game::kPairs);
      Poison(p + 0x8450, 0x8D50 - 0x8450);
      for (u32 n = 0; n < 15; ++n) Put32(p + 0x8100 + 80 * n, 0);
      for (u32 k = 0; k < 15; ++k) {
        Put32(p + 0xA2F0 + 8 * k, 0);
        Put32(p + 0xA2F4 + 8 * k, k >= 5 && k <= 9 ? 0 : 0xAAAA0000 + k);
      }
      Put32(p + 0xA360, 0);
      file_ = MakeFile(FullFile(b.size));
      const std::vector<u8> file = file_;
      MemorySnapshot memory({{game::kPairs, game::kPairsEnd - game::kPairs}, {p + 0x8000, 0xA440 - 0x8000}});
      const size_t mark = s_.Order().size();
      u32 at = next_;
      std::vector<u32> blocks;
      auto take = [&](u32 size) {
        blocks.push_back(at);
        at += (size + 15) / 16 * 16 + 16;
        return blocks.back();
      };
      auto section = [&](u32 i) {
        const u32 length = file[20 + 4 * i] | file[21 + 4 * i] << 8;
        const u32 offset = file[52 + 4 * i] | file[53 + 4 * i] << 8;
        return std::vector<u8>(file.begin() + offset, file.begin() + offset + length);
      };
      const u32 buffer = take(0x48000);

      // With finish_after_ at 0, this one call starts the read, finds it ended and installs the
      // kind.
      const CallResult r = Poll(2);
      EXPECT_EQ(r.v0, 1u);
      EXPECT_EQ(s_.Calls(game::kReadFile).back().Arg(0), 1000u + 100 * kind + 2);

      std::vector<u32> order = {game::kAllocate, game::kReadFile, game::kAllocate};
      const u32 table_size = 64 + 16 * kind;
      const u32 first_table = take(table_size);
      EXPECT_EQ(Get32(p + 0xA2F0 + 8 * kind), first_table);
      EXPECT_EQ(GetBytes(first_table, 48), section(0));
      if (kind >= 5 && kind <= 9) {
        order.push_back(game::kAllocate);
        const u32 second = take(table_size);
        EXPECT_EQ(Get32(p + 0xA2F4 + 8 * kind), second);
        EXPECT_EQ(GetBytes(second, 40), section(1));
      } else {
        EXPECT_EQ(Get32(p + 0xA2F4 + 8 * kind), 0u);
      }
      order.push_back(game::kUpload);
      if (kind == 11) {
        order.push_back(game::kAllocate);
        const u32 copy = take(0x18000);
        EXPECT_EQ(Get32(p + 0xA360), copy);
        EXPECT_EQ(GetBytes(copy, 64), section(2));
      }
      if (kind == 2) order.push_back(game::kUpload);
      if (kind < 4) {
        order.push_back(game::kAllocate);
        const u32 slot = take(0x8000);
        EXPECT_EQ(Get32(p + 0x8330 + 80 * kind), slot);
        EXPECT_EQ(GetBytes(slot, 56), section(3));
      }
      // Here the slot follows from the kind, kind - 9, and not from the slot counter: kind 12 uses
      // slot 3. The slot counter is not set up in this test.
      if (kind >= 9) {
        order.push_back(game::kAllocate);
        const u32 slot = take(0x8000);
        // Both id-2 sections of kind 9 go to slot 0. The second pass finds the first one's block
        // there, frees it and puts its own in place.
        if (kind == 9) {
          // The second pass frees the first block and keeps the second id-2 section.
          order.push_back(game::kHeapFree);
          order.push_back(game::kAllocate);
          const u32 second = take(0x8000);
          EXPECT_EQ(Get32(p + 0x8100), second);
          EXPECT_EQ(GetBytes(second, 32), section(4));
          // The last free is the file buffer's, so the replaced slot block is the one before it.
          ASSERT_EQ(s_.Calls(game::kHeapFree)[s_.Calls(game::kHeapFree).size() - 2].Arg(0), slot);
        } else {
          EXPECT_EQ(Get32(p + 0x8100 + 80 * (kind - 9)), slot);
          EXPECT_EQ(GetBytes(slot, 56), section(3));
        }
      }
      order.push_back(game::kHeapFree);
      EXPECT_EQ(std::vector<u32>(s_.Order().begin() + static_cast<long>(mark), s_.Order().end()), order);
      const auto& uploads = s_.Calls(game::kUpload);
      const RecordedCall& up = uploads[uploads.size() - (kind == 2 ? 2 : 1)];
      EXPECT_EQ(up.Arg(0), buffer + (file[52 + 8] | file[53 + 8] << 8));
      EXPECT_EQ(up.Arg(1), 0u);
      EXPECT_EQ(up.Arg(2), 1u);
      EXPECT_EQ(up.Arg(3), 0u);
      EXPECT_EQ(up.Arg(4), 0u);
      if (kind == 2) {
        EXPECT_EQ(uploads.back().Arg(0), p);
      }

      const std::vector<u8> record = CutRecord(Record(b.size));
      EXPECT_EQ(GetBytes(b.slot, b.size), record);
      EXPECT_EQ(GetBytes(b.slot + b.size, b.size), record);
      EXPECT_EQ(GetBytes(p + b.work, b.size), record);
      EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), buffer);
      EXPECT_EQ(Get8(game::kLoadState), kind + 1);

      std::vector<std::pair<u32, u32>> allowed = {
          {b.slot, 2 * b.size}, {p + b.work, b.size}, {p + 0xA2F0 + 8 * kind, 8}, {p + 0xA360, 4}};
      if (kind < 4) allowed.push_back({p + 0x8330 + 80 * kind, 4});
      // One slot word is enough for kind 9 as well, since its two passes write the same slot.
      if (kind >= 9) allowed.push_back({p + 0x8100 + 80 * (kind - 9), 4});
      std::string changes;
      switch (allowed.size()) {
        case 4: changes = memory.ChangesOutside({allowed[0], allowed[1], allowed[2], allowed[3]}); break;
        default: changes = memory.ChangesOutside({allowed[0], allowed[1], allowed[2], allowed[3], allowed[4]}); break;
      }
      EXPECT_EQ(changes, "");
    }
  }
}

TEST_F(PartLoader, PicturesStopAtTheEndMarkAndKindElevenKeepsItsCopyWithoutOne) {
  const u32 p = 0x00500000;
  struct Case {
    const char* what;
    std::vector<Section> sections;
    // Applies to the case with two pictures, where the mark replaces the offset of the second.
    bool end_offset;  // the last id-1 entry's offset word is 0xFFFFFFFF
    size_t uploads;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"no picture", {{0, Pattern(16, 1)}, {2, Pattern(16, 2)}, {3, Record(160)}}, false, 0},
      {"five pictures",
       {{0, Pattern(16, 1)}, {1, Pattern(32, 2)}, {1, Pattern(32, 3)}, {1, Pattern(32, 4)}, {1, Pattern(32, 5)},
        {1, Pattern(32, 6)}, {3, Record(160)}},
       false, 4},
      {"an end mark", {{0, Pattern(16, 1)}, {1, Pattern(32, 2)}, {1, Pattern(32, 3)}, {3, Record(160)}}, true, 1},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    LayWorkArea(p, 11, 0);
    Put8(game::kLoadState, 11);
    Put32(game::kReadDone, 1);
    // An old copy is already present, so the test can tell whether kind 11 replaced it or left it
    // alone.
    Put32(p + 0xA360, 0x00700000);
    file_ = MakeFile(t.sections);
    if (t.end_offset) {
      // Section 2 is the second picture, at 52 + 4 * 2. Its id stays in the list, so it is the
      // offset of -1 that ends the uploads after the first picture.
      for (u32 k = 0; k < 4; ++k) file_[52 + 4 * 2 + k] = 0xFF;
    }
    const size_t uploads = s_.Calls(game::kUpload).size();
    const CallResult r = Poll(0);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(s_.Calls(game::kUpload).size(), uploads + t.uploads);
    if (t.uploads == 0) {
      EXPECT_EQ(Get32(p + 0xA360), 0x00700000u);
    } else {
      EXPECT_NE(Get32(p + 0xA360), 0x00700000u);
    }
  }
}

TEST_F(PartLoader, AKindByteOutsideTheTableRunsNoCaseBlockAndStillAdvances) {
  const u32 p = 0x00500000;
  for (const u8 kind : {u8{14}, u8{0x80}, u8{0xFF}}) {
    SCOPED_TRACE(std::to_string(kind));
    LayWorkArea(p, 0, 0);
    Put8(game::kLoadState, kind);
    Put32(game::kReadDone, 1);
    // Works out the table offset from the signed kind, as the loader gets it: -512 for 0x80 and -4
    // for 0xFF, both before the table, and 56 for 14.
    const u32 k4 = static_cast<u32>(static_cast<i32>(static_cast<i8>(kind))) << 2;
    Put32(game::kPartFileBase + k4, 2000);
    Put32(game::kBlockSizes + k4, 32);
    Put32(p + 0xA2F0 + 2 * k4, 0);
    file_ = MakeFile(FullFile(160));
    Poison(game::kPairs, game::kPairsEnd - game::kPairs);
    MemorySnapshot slots({{game::kPairs, game::kPairsEnd - game::kPairs}, {p + 0x8450, 0x8D50 - 0x8450}});
    const CallResult r = Poll(0);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(slots.ChangesOutside({}), "");
    // The byte still advances and wraps: 0xFF becomes 0, which is the first kind again.
    EXPECT_EQ(Get8(game::kLoadState), static_cast<u8>(kind + 1));
    EXPECT_EQ(Get8(game::kReadFlag), 0u);
  }
}

// The delay-slot store of the tail in B13 entered through the table: that store alone, then B14.
TEST_F(PartLoader, ATableWordAtATailsLastStoreRunsOnIntoTheNextBlock) {
  const u32 p = 0x00500000;
  LayWorkArea(p, 4, 0);
  Put8(game::kLoadState, 4);
  Put32(game::kReadDone, 1);
  // This is the word 4 bytes before the start of kBlocks[13] in this loader, 0x001F540C + 0x29D4 -
  // 4. The B numbers in the comment above count from one, so B14 is kBlocks[13].
  Put32(game::kPartCaseTable + 16, 0x001F7DDC);
  // The record is 176 bytes long, as the block that is run on into needs, although the kind loaded
  // is 4.
  file_ = MakeFile({{0, Pattern(16, 1)}, {3, Record(176)}});
  Poison(game::kPairs, game::kPairsEnd - game::kPairs);
  const CallResult r = Poll(0);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(GetBytes(kBlocks[13].slot, 176), CutRecord(Record(176)));
  EXPECT_EQ(GetBytes(p + kBlocks[13].work, 176), CutRecord(Record(176)));
}

TEST_F(PartLoader, BudgetSweep) {
  struct Case {
    u32 kind;
    u32 p;
    // The value of the done word before the call. The case with 0 covers the path that only starts
    // the read and leaves; it ends at the same return instruction as a full load.
    u32 done;
  };
  for (const Case& t : {Case{0, 0x00500000, 1}, Case{4, 0x00500004, 1}, Case{9, 0x00500000, 1}, Case{13, 0x00500004, 1},
                        Case{6, 0x00500000, 0}}) {
    SCOPED_TRACE("kind " + std::to_string(t.kind));
    const Block& b = kBlocks[t.kind];
    const auto units = BudgetSweep([&](lifted::Context& ctx) {
      next_ = kHeapBase;
      LayWorkArea(t.p, t.kind, 0);
      // A completed run advances this byte, so it has to be set back or the next run would load
      // the following kind.
      Put8(game::kLoadState, static_cast<u8>(t.kind));
      // Without clearing the flag and the buffer, a run would continue the read that an earlier
      // run left pending instead of starting its own.
      Put8(game::kReadFlag, 0);
      Put32(game::kReadBuffer, 0);
      Put32(game::kReadDone, t.done);
      finish_after_ = t.done != 0 ? 0 : 1000;  // done 0: the read does not end in this call
      for (u32 n = 0; n < 15; ++n) Put32(t.p + 0x8100 + 80 * n, 0);
      Put32(t.p + 0xA2F0 + 8 * t.kind, 0);
      Poison(game::kPairs, game::kPairsEnd - game::kPairs);
      Poison(t.p + 0x8450, 0x8D50 - 0x8450);
      file_ = MakeFile(FullFile(b.size));
      SetArgs(ctx, {t.kind, 1});
      const GuestResult r = CallGuest(ctx, game::kPartLoader, Returns::kWord);
      std::string left = std::to_string(r.v0) + ";";
      for (u8 v : GetBytes(game::kPairs, game::kPairsEnd - game::kPairs)) left += static_cast<char>(v);
      for (u8 v : GetBytes(t.p + 0x8000, 0xA440 - 0x8000)) left += static_cast<char>(v);
      left += std::to_string(Get8(game::kLoadState)) + "," + std::to_string(Get8(game::kReadFlag)) + "," +
              std::to_string(Get32(game::kReadBuffer));
      return left;
    });
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kPartLoader);
    EXPECT_EQ(units.back(), 0x001F7F64u);  // the return
  }
}

// ---- the loader with a caller-given file-number table ----

constexpr u32 kNumbers = 0x00580000;  // the caller's table of file-number parts
// An address for a kind's code that the test supplies itself, to see in which state the loader
// hands over.
constexpr u32 kOutside = 0x00123450;  // kind code outside the loader, standing in

// This loader adds a number from the caller's table to the file base and ends by jumping to a
// kind's code through a table. The setup points each of the entries at the loader's exit, so a
// test sees the loader's own work only, unless it replaces an entry.
class TableLoader : public KindLoader {
 protected:
  void SetUp() override {
    KindLoader::SetUp();
    for (u32 k = 0; k < 15; ++k) {
      Put32(kNumbers + 4 * k, 40 + k);
      Put32(game::kKindCodeTable + 4 * k, game::kTableExit);
    }
  }
  // Hides the base class's Load, so the tests of this class run the table loader. The values in
  // the second and fourth argument are junk that no expectation refers to.
  CallResult Load(u64 kind) { return Call(game::kTableLoader, {kind, 0x5555, kNumbers, 0x6666}); }
};

TEST_F(TableLoader, EachKindFillsItsBlocksAndGoesToTheExit) {
  const u32 p = 0x00500000;
  for (u32 kind = 0; kind < 14; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    LayWorkArea(p, kind, 0);
    for (u32 n = 0; n < 15; ++n) Put32(p + 0x8100 + 80 * n, 0);
    for (u32 k = 0; k < 15; ++k) {
      Put32(p + 0xA2F0 + 8 * k, 0);
      Put32(p + 0xA2F4 + 8 * k, k >= 5 && k <= 9 ? 0 : 0xAAAA0000 + k);
    }
    Put32(p + 0xA360, 0);
    file_ = MakeFile(FullFile(160));
    const std::vector<u8> file = file_;
    Poison(game::kPairs, game::kPairsEnd - game::kPairs);
    MemorySnapshot memory({{game::kPairs, game::kPairsEnd - game::kPairs}, {p + 0x8000, 0xA440 - 0x8000}});
    const size_t mark = s_.Order().size();
    u32 at = next_;
    auto take = [&](u32 size) {
      const u32 block = at;
      at += (size + 15) / 16 * 16 + 16;
      return block;
    };
    auto section = [&](u32 i) {
      const u32 length = file[20 + 4 * i] | file[21 + 4 * i] << 8;
      const u32 offset = file[52 + 4 * i] | file[53 + 4 * i] << 8;
      return std::vector<u8>(file.begin() + offset, file.begin() + offset + length);
    };
    const u32 buffer = take(0x48000);
    Load(kind);

    // The read: through the whole-file reader, which waits.
    const RecordedCall& read = s_.Calls(game::kReadFile).back();
    // For kind 3 this is 43 from the caller's table plus 1300 from the file bases, 1343.
    EXPECT_EQ(read.Arg(0), 40u + kind + 1000 + 100 * kind);
    EXPECT_EQ(read.Arg(1), buffer);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 1u);
    EXPECT_EQ(read.Ra(), game::kTableLoader + 16 + 8);

    std::vector<u32> order = {game::kAllocate, game::kReadFile, game::kAllocate};
    const u32 first_table = take(64 + 16 * kind);
    EXPECT_EQ(Get32(p + 0xA2F0 + 8 * kind), first_table);
    EXPECT_EQ(GetBytes(first_table, 48), section(0));
    if (kind >= 5 && kind <= 9) {
      order.push_back(game::kAllocate);
      const u32 second = take(64 + 16 * kind);
      EXPECT_EQ(Get32(p + 0xA2F4 + 8 * kind), second);
      EXPECT_EQ(GetBytes(second, 40), section(1));
    } else {
      EXPECT_EQ(Get32(p + 0xA2F4 + 8 * kind), 0u);
    }
    order.push_back(game::kUpload);
    if (kind == 11) {
      order.push_back(game::kAllocate);
      const u32 copy = take(0x18000);
      EXPECT_EQ(GetBytes(Get32(p + 0xA360), 64), section(2));
      EXPECT_EQ(Get32(p + 0xA360), copy);
    }
    if (kind == 2) order.push_back(game::kUpload);
    if (kind < 4) {
      order.push_back(game::kAllocate);
      const u32 slot = take(0x8000);
      EXPECT_EQ(Get32(p + 0x8330 + 80 * kind), slot);
      EXPECT_EQ(GetBytes(slot, 56), section(3));
    }
    // The slot rule is that of the part loader: slot kind - 9, with the second pass of kind 9
    // replacing the block of the first.
    if (kind >= 9) {
      order.push_back(game::kAllocate);
      take(0x8000);
      if (kind == 9) {
        order.push_back(game::kHeapFree);
        order.push_back(game::kAllocate);
        const u32 second = take(0x8000);
        EXPECT_EQ(Get32(p + 0x8100), second);
        EXPECT_EQ(GetBytes(second, 32), section(4));
      } else {
        EXPECT_EQ(GetBytes(Get32(p + 0x8100 + 80 * (kind - 9)), 56), section(3));
      }
    }
    order.push_back(game::kHeapFree);
    EXPECT_EQ(std::vector<u32>(s_.Order().begin() + static_cast<long>(mark), s_.Order().end()), order);
    EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), buffer);
    // Its frame: the saves and the two flags.
    EXPECT_EQ(Get64(kTestSp - 176 + 16), Canary(lifted::kS0));
    EXPECT_EQ(Get64(kTestSp - 176 + 160), static_cast<u64>(kReturnSentinel));
    // The first flag is set for the kinds that own a fixed slot, 0 to 3.
    EXPECT_EQ(Get32(kTestSp - 176 + 0), kind < 4 ? 1u : 0u);
    // The second flag is 1 for kinds that have an entry in the code table; the test with kinds of
    // 14 and more finds 0 here.
    EXPECT_EQ(Get32(kTestSp - 176 + 4), 1u);

    std::vector<std::pair<u32, u32>> allowed = {{p + 0xA2F0 + 8 * kind, 8}, {p + 0xA360, 4}};
    if (kind < 4) allowed.push_back({p + 0x8330 + 80 * kind, 4});
    if (kind >= 9) allowed.push_back({p + 0x8100 + 80 * (kind - 9), 4});
    const std::string changes = allowed.size() == 2 ? memory.ChangesOutside({allowed[0], allowed[1]})
                                                    : memory.ChangesOutside({allowed[0], allowed[1], allowed[2]});
    EXPECT_EQ(changes, "");  // no record slot or work record: the kind's code does that
  }
}

TEST_F(TableLoader, TheKindsCodeReceivesTheFileAndTheRecordSection) {
  const u32 p = 0x00500000;
  LayWorkArea(p, 6, 0);
  // Entry 6 of the code table, at 6 * 4.
  Put32(game::kKindCodeTable + 24, kOutside);
  s_.Add(kOutside, [](lifted::Context& c) {
    // The kind's code as far as this test needs it: back to the caller with the frame given back.
    const u32 sp = static_cast<u32>(c.gpr[lifted::kSp]);
    const unsigned saved[9] = {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4,
                               lifted::kS5, lifted::kS6, lifted::kS7, lifted::kFp};
    // The jump hands over the loader's open frame, so the code it reaches has to restore the
    // registers and release the 176 bytes. Without this the check that the caller's registers came
    // back would fail.
    for (u32 k = 0; k < 9; ++k) c.gpr[saved[k]] = Get64(sp + 16 + 16 * k);
    c.gpr[lifted::kRa] = Get64(sp + 160);
    c.gpr[lifted::kSp] = sp + 176;
  });
  // The record is section 2, between two tables. The index the kind's code receives must be the
  // record's, not that of the last section.
  file_ = MakeFile({{0, Pattern(16, 1)}, {1, Pattern(32, 2)}, {3, Record(144)}, {0, Pattern(16, 3)}});
  const u32 buffer = next_;
  Load(6);
  const RecordedCall& code = s_.Calls(kOutside).back();
  // The code finds its state in saved registers: the index of the record section in s1, the file
  // buffer in s6 and the kind in s7.
  EXPECT_EQ(code.gpr[lifted::kS1], 2u);
  EXPECT_EQ(code.gpr[lifted::kS6], buffer);
  EXPECT_EQ(code.gpr[lifted::kS2], buffer + 16);
  EXPECT_EQ(code.gpr[lifted::kS7], 6u);
  EXPECT_EQ(code.Arg(0), kOutside);
  EXPECT_EQ(code.Sp(), kTestSp - 176);
  // The buffer is the kind's code's to release: no free after the read's blocks.
  EXPECT_EQ(s_.Order().back(), kOutside);
}

TEST_F(TableLoader, AJumpIntoTheUnknownKindCodeStopsNamingIt) {
  LayWorkArea(0x00500000, 4, 0);
  // An address inside the kind code that has no implementation: 0x001F5990 + 0x40 = 0x001F59D0,
  // which the error text has to name.
  Put32(game::kKindCodeTable + 16, 0x001F5990 + 0x40);
  file_ = MakeFile(FullFile(160));
  try {
    Load(4);
    // Reached only if the load returned normally, which would mean that the jump went somewhere
    // without being reported.
    ADD_FAILURE() << "no stop";
  } catch (const zo2zori::Unimplemented& e) {
    EXPECT_NE(e.text.find("0x001F59D0"), std::string::npos) << e.text;
  }
}

TEST_F(TableLoader, PicturesEndAtAnOffsetOfMinusOneOrAfterFour) {
  const u32 p = 0x00500000;
  struct Case {
    const char* what;
    u32 pictures;
    // Overwrites the first picture's offset with -1. The second picture keeps a valid offset and
    // is still not uploaded, because the search ends at the first -1.
    bool first_absent;
    size_t uploads;
    u8 kept_seed;  // the seed of the picture kind 11 keeps (0: the old block)
  };
  for (const Case& t : {Case{"absent first", 2, true, 0, 0}, Case{"five", 5, false, 4, 23}}) {
    SCOPED_TRACE(t.what);
    LayWorkArea(p, 11, 0);
    Put32(p + 0xA360, 0x00700000);
    std::vector<Section> sections = {{0, Pattern(16, 1)}};
    // Seeds run from 20, so with the limit of four uploads the last picture taken has seed 23, and
    // the fifth, 24, must not appear.
    for (u32 k = 0; k < t.pictures; ++k) sections.push_back({1, Pattern(32, static_cast<u8>(20 + k))});
    sections.push_back({2, Pattern(16, 9)});
    file_ = MakeFile(sections);
    if (t.first_absent) {
      for (u32 k = 0; k < 4; ++k) file_[52 + 4 + k] = 0xFF;
    }
    const size_t uploads = s_.Calls(game::kUpload).size();
    Load(11);
    EXPECT_EQ(s_.Calls(game::kUpload).size(), uploads + t.uploads);
    if (t.kept_seed == 0) {
      EXPECT_EQ(Get32(p + 0xA360), 0x00700000u);
    } else {
      EXPECT_EQ(GetBytes(Get32(p + 0xA360), 32), Pattern(32, t.kept_seed));
    }
  }
}

TEST_F(TableLoader, AKindOfFourteenOrMoreGoesToTheExitWithoutReadingTheTable) {
  const u32 p = 0x00500000;
  for (const u64 kind : {u64{14}, Arg32(0xFFFFFFFF)}) {
    SCOPED_TRACE(std::to_string(kind));
    LayWorkArea(p, 0, 0);
    // As in the other loaders, 14 selects the entry past the last and 0xFFFFFFFF wraps to the one
    // before the first. The caller's number table is indexed the same way, so it needs an entry
    // there too.
    const u32 k4 = static_cast<u32>(kind) << 2;
    Put32(kNumbers + k4, 1);
    Put32(game::kPartFileBase + k4, 2000);
    Put32(game::kBlockSizes + k4, 32);
    Put32(p + 0xA2F0 + 2 * k4, 0);
    Put32(game::kKindCodeTable + k4, 0x001F5990);  // a stop, were it read
    file_ = MakeFile(FullFile(160));
    const u32 buffer = next_;
    Load(kind);
    EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), buffer);
    // The flag stays 0 for such kinds, in contrast to the 1 that the kinds with an entry get.
    EXPECT_EQ(Get32(kTestSp - 176 + 4), 0u);
  }
}

TEST_F(TableLoader, ASecondLoadReleasesTheFirstLoadsBlocks) {
  const u32 p = 0x00500000;
  LayWorkArea(p, 9, 0);
  // Both table pointers start empty, so the first load has nothing to release and the frees
  // counted later belong to the second load.
  for (u32 k = 0; k < 15; ++k) Put32(p + 0xA2F0 + 8 * k, 0), Put32(p + 0xA2F4 + 8 * k, 0);
  Put32(p + 0x8100, 0);
  file_ = MakeFile(FullFile(144));
  Load(9);
  // Taken before the second load overwrites them: 72 is 8 * 9, the pair of kind 9. The slot holds
  // the block from the first load's second pass, as the one from its first pass is already freed.
  const u32 first = Get32(p + 0xA2F0 + 72), second = Get32(p + 0xA2F4 + 72), slot = Get32(p + 0x8100);
  const size_t frees = s_.Calls(game::kHeapFree).size();
  Load(9);
  const auto& freed = s_.Calls(game::kHeapFree);
  std::vector<u32> released;
  for (size_t k = frees; k < freed.size(); ++k) released.push_back(static_cast<u32>(freed[k].Arg(0)));
  ASSERT_EQ(released.size(), 5u);  // the two tables, the slot twice (its own second pass), the buffer
  // The old blocks are released in the order in which their replacements are loaded: first table,
  // second table, slot.
  EXPECT_EQ(released[0], first);
  EXPECT_EQ(released[1], second);
  EXPECT_EQ(released[2], slot);
}

TEST_F(TableLoader, BudgetSweep) {
  // One kind with a fixed slot, one with two tables and two slot passes, and one that keeps a copy
  // of its picture.
  for (const u32 kind : {0u, 9u, 11u}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const auto units = BudgetSweep([&](lifted::Context& ctx) {
      next_ = kHeapBase;
      const u32 p = 0x00500000;
      LayWorkArea(p, kind, 0);
      // The slot and table pointers must be empty in each run, as leftovers would add frees and so
      // change the units that are run.
      for (u32 n = 0; n < 15; ++n) Put32(p + 0x8100 + 80 * n, 0);
      Put32(p + 0xA2F0 + 8 * kind, 0);
      Put32(p + 0xA360, 0);
      file_ = MakeFile(FullFile(160));
      SetArgs(ctx, {kind, 0, kNumbers});
      CallGuest(ctx, game::kTableLoader);
      std::string left;
      for (u8 v : GetBytes(p + 0x8000, 0xA440 - 0x8000)) left += static_cast<char>(v);
      return left;
    });
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kTableLoader);
    EXPECT_EQ(units.back(), 0x001F69B4u);  // the return
  }
}

}  // namespace
