// Machine screen variant 1's data loader and close routine, at their interfaces. The loader runs
// over all 14 load steps with the real kind search, memory copy and text-field cutter, over
// fixture part data files that a stand-in of the disc read lays into the file buffer, with the
// body table of the game's body starts; the MenuDataBlock words, the picture uploads, the
// PartRecordBuffers with the part record area and the heap blocks it fills are checked against
// an independent Python model (00203248_model.py), for a table of cases. Around it: the loading
// protocol (one step per call, -1 while the read runs), the calls with their registers and the
// frame's saves, table words inside another body, at the exit, inside the head or a 16-byte step
// and outside the routine, the budget sweep of one step, and the close routine with and without
// its request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kBuffersSize = 0x1200;
constexpr u32 kHeap = 0x01400000, kHeapSize = 0x00600000;

// The game's case bodies in address order (start, Y) and the 16-byte steps.
constexpr u32 kBodyStart[14] = {0x20382C, 0x203950, 0x203A74, 0x203B98, 0x203CBC, 0x203DE0, 0x203F04,
                                0x204028, 0x204168, 0x2042A8, 0x2043CC, 0x2044F0, 0x204614, 0x204754};
constexpr u32 kY[14] = {0xA0, 0xB0, 0xC0, 0xD0, 0x90, 0xD0, 0x90, 0x90, 0x90, 0x90, 0xA0, 0xA0, 0x90, 0xB0};
constexpr u32 kB[14] = {0x4219A0, 0x421AE0, 0x421C40, 0x421DC0, 0x421F60, 0x422080, 0x422220,
                        0x422340, 0x422460, 0x422580, 0x4226A0, 0x4227E0, 0x422920, 0x422A40};

// One entry of a fixture file: its kind, size, and an offset of -1 (a missing picture).
struct Entry {
  u8 kind;
  u32 size;
  bool missing = false;
};

// A part data file: the kind list, the size and offset tables, the entries from +0x60 on. Entry
// bytes are (seed + 29 i + j) mod 256; a kind-3 entry is letters with its two text fields' first
// blanks at blank_a and blank_b (-1: the field starts with 0; 0: with a blank).
std::vector<u8> PartFile(u32 seed, const std::vector<Entry>& entries, i32 blank_a = 5, i32 blank_b = 7) {
  std::vector<u8> file(0x60, 0);
  for (u32 i = 0; i < 10; ++i) file[6 + i] = i < entries.size() ? entries[i].kind : 0xFF;
  auto word = [&file](u32 at, u32 v) {
    for (u32 b = 0; b < 4; ++b) file[at + b] = static_cast<u8>(v >> (8 * b));
  };
  for (u32 i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    word(0x14 + 4 * i, e.size);
    word(0x34 + 4 * i, e.missing ? 0xFFFFFFFF : static_cast<u32>(file.size()));
    const u32 at = static_cast<u32>(file.size());
    for (u32 j = 0; j < e.size; ++j) {
      file.push_back(e.kind == 3 ? static_cast<u8>(0x41 + (seed + j) % 26) : static_cast<u8>(seed + 29 * i + j));
    }
    if (e.kind == 3) {
      for (auto [start, blank] : {std::pair<u32, i32>{0, blank_a}, std::pair<u32, i32>{0x29, blank_b}}) {
        if (blank == -1) {
          file[at + start] = 0;
        } else {
          file[at + start + static_cast<u32>(blank)] = 0x20;
        }
      }
      file[at + e.size - 1] = 0x20;  // every field finds a blank within its copy
    }
    while (file.size() % 16 != 0) file.push_back(0xEE);
  }
  return file;
}

// The typical file of step k: two data blocks, three pictures, two list entries, the part record
// of size y.
std::vector<u8> TypicalFile(u32 k, u32 y, i32 blank_a = 5, i32 blank_b = 7) {
  return PartFile(3 * k + 1, {{0, 0x40 + 4 * k}, {1, 0x30}, {0, 0x24}, {2, 0x38}, {1, 0x20}, {3, y}, {2, 0x18},
                              {1, 0x28}},
                  blank_a, blank_b);
}

std::string Hex(const std::vector<u8>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (u8 b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string HexWord(u32 v) {
  char text[16];
  snprintf(text, sizeof text, "%x", v);
  return text;
}

u32 FileNumber(u32 k, i32 part) { return 0x100 + 0x10 * k + static_cast<u32>(part); }
u32 BlockSize(u32 k) { return 0x60 + 0x10 * k; }

// A load: the MenuDataBlock at mdb with assembly sel selected, the 14 slots' parts and files, the
// body table, the tables and globals the init leaves; stand-ins for the allocation (the next
// free address, blocks rounded up to 64 bytes), the read (lays the file, clears the completion
// word), the upload and the free.
struct Load {
  Load(u32 mdb, u8 sel, std::vector<i32> parts, std::map<u32, std::vector<u8>> step_files,
       std::vector<u32> bodies, std::initializer_list<u32> stood_in = {})
      : mdb(mdb), sel(sel), parts(parts), step_files(step_files), bodies(bodies) {
    Poison(mdb, 0xA480);
    Poison(game::kPairs, kBuffersSize);
    Poison(kHeap, kHeapSize);
    Put32(game::kDataWord, mdb);
    Put8(mdb + 0xA43A, sel);
    for (u32 k = 0; k < 14; ++k) {
      Put32(mdb + 0x8000 + 60 * sel + 4 * k, static_cast<u32>(parts[k]));
      Put32(game::kPartFileBase + 4 * k, FileNumber(k, 0));
      Put32(game::kBlockSizes + 4 * k, BlockSize(k));
      Put32(game::kBodyTable + 4 * k, kBodyStart[bodies[k]]);
      if (parts[k] != -1) files[FileNumber(k, parts[k])] = step_files.at(k);
    }
    files[0xEC4] = empty;
    Put8(game::kLoadState, 0);
    Put32(game::kStepStarted, 0);
    Put32(game::kBufferWord441588, 0);
    Put32(game::kFirstModels, 0);
    Put32(game::kSecondModels, 0);
    s.Add(game::kAllocate, [this](Context& ctx) {
      ctx.gpr[lifted::kV0] = next;
      next += (static_cast<u32>(ctx.gpr[lifted::kA0]) + 63) & ~63u;
    });
    s.Add(game::kHeapFree);
    s.Add(game::kUpload, StandIns::Returns(1));
    s.Add(game::kReadFile, [this](Context& ctx) {
      const auto found = files.find(static_cast<u32>(ctx.gpr[lifted::kA0]));
      ASSERT_NE(found, files.end()) << ctx.gpr[lifted::kA0];
      PutBytes(static_cast<u32>(ctx.gpr[lifted::kA1]), found->second);
      Put32(game::kReadDone, 0);
      ctx.gpr[lifted::kV0] = 0;
    });
    for (u32 a : stood_in) s.Add(a);
  }
  // One step: the starting call and a waiting one give -1, the call after the read's end the new
  // step.
  void Step(u32 k) {
    EXPECT_EQ(static_cast<u32>(Call(game::kLoader, {}, Returns::kWord).v0), 0xFFFFFFFFu) << k;
    EXPECT_EQ(static_cast<u32>(Call(game::kLoader, {}, Returns::kWord).v0), 0xFFFFFFFFu) << k;
    Put32(game::kReadDone, 1);
    EXPECT_EQ(static_cast<u32>(Call(game::kLoader, {}, Returns::kWord).v0), k + 1);
  }
  std::string ModelLine() const {
    std::string line = HexWord(mdb) + " " + HexWord(sel) + " " + HexWord(kHeap) + " " + Hex(empty);
    for (u32 k = 0; k < 14; ++k) line += " " + HexWord(BlockSize(k));
    for (u32 k = 0; k < 14; ++k) line += " " + HexWord(bodies[k]);
    for (u32 k = 0; k < 14; ++k) {
      line += " " + HexWord(static_cast<u32>(parts[k])) + " " + (parts[k] == -1 ? "-" : Hex(step_files.at(k)));
    }
    return line;
  }
  u32 mdb;
  u8 sel;
  std::vector<i32> parts;
  std::map<u32, std::vector<u8>> step_files;
  std::vector<u32> bodies;
  std::vector<u8> empty = PartFile(0x77, {{0, 0x30}, {0, 0x20}});
  std::map<u32, std::vector<u8>> files;
  u32 next = kHeap;
  Rows rows{{game::kLoader, game::kFindEntry, game::kMemCopy, game::kCut}};
  StandIns s;
};

std::string ModelScript() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/00203248_model.py"; }

std::vector<u32> Identity() {
  std::vector<u32> out;
  for (u32 k = 0; k < 14; ++k) out.push_back(k);
  return out;
}

// Every slot filled; step 4's second picture is missing (ends the loop before a third), step 11
// and step 6 hold five pictures, the records come at their full size with the text fields in
// their ways (a leading blank, a leading 0, a first field without a blank in its 41 bytes).
Load FullLoad() {
  std::map<u32, std::vector<u8>> f;
  std::vector<i32> parts;
  for (u32 k = 0; k < 14; ++k) {
    parts.push_back(static_cast<i32>(k % 3));
    const i32 blank_a = k % 4 == 0 ? 0 : k % 4 == 1 ? -1 : k % 4 == 2 ? 45 : 6;
    f[k] = TypicalFile(k, kY[k], blank_a, static_cast<i32>(2 + k % 5));
  }
  f[4] = PartFile(13, {{0, 0x40}, {1, 0x30}, {3, kY[4]}, {1, 0x30, true}, {2, 0x30}, {1, 0x20}});
  for (u32 k : {6u, 11u}) {
    f[k] = PartFile(3 * k, {{1, 0x30}, {0, 0x40}, {1, 0x24}, {0, 0x30}, {1, 0x20}, {2, 0x30}, {1, 0x18}, {3, kY[k]},
                            {2, 0x20}, {1, 0x28}});
  }
  return Load(game::kMenuDataBlock0, 0, parts, f, Identity());
}

// Slots 1, 5, 9 and 12 empty, records shorter than their size, assembly 2 selected, a
// MenuDataBlock that is not 8-byte aligned, the bodies in reverse order.
Load SparseLoad() {
  std::map<u32, std::vector<u8>> f;
  std::vector<i32> parts;
  std::vector<u32> bodies;
  for (u32 k = 0; k < 14; ++k) {
    const bool empty = k == 1 || k == 5 || k == 9 || k == 12;
    parts.push_back(empty ? -1 : static_cast<i32>(k + 4));
    if (!empty) f[k] = TypicalFile(k, 0x50 + 4 * k);
    bodies.push_back(13 - k);
  }
  return Load(0x00414394, 2, parts, f, bodies);
}

TEST(MachineScreen1Loader, FourteenStepsMatchTheModel) {
  struct Case {
    const char* name;
    Load (*make)();
  };
  for (const Case& t : {Case{"full", FullLoad}, Case{"sparse", SparseLoad}}) {
    SCOPED_TRACE(t.name);
    Load f = t.make();
    for (u32 k = 0; k < 14; ++k) f.Step(k);
    const auto rows = HexRows(ModelText(ModelScript(), f.ModelLine() + "\\n"));  // four lines a case
    ASSERT_EQ(rows.size(), 4u);
    std::vector<u32> got = GetWords(f.mdb + 0xA2F0, 0x74 / 4);
    for (u32 n = 0; n < 4; ++n) got.push_back(Get32(f.mdb + 0x8330 + 80 * n));
    for (u32 n = 0; n < 7; ++n) got.push_back(Get32(f.mdb + 0x8100 + 80 * n));
    got.insert(got.end(), {Get32(game::kFirstModels), Get32(game::kSecondModels), Get8(game::kLoadState)});
    EXPECT_EQ(got, rows[0]) << "the MenuDataBlock words, the counters and the load step";
    std::vector<u32> uploads{static_cast<u32>(f.s.Calls(game::kUpload).size())};
    for (const RecordedCall& u : f.s.Calls(game::kUpload)) {
      uploads.push_back(static_cast<u32>(u.Arg(0)));
      EXPECT_EQ(u.Arg(1), 0u);
      EXPECT_EQ(u.Arg(2), 1u);
      EXPECT_EQ(u.Arg(3), 0u);
      EXPECT_EQ(u.Arg(4), 0u);
    }
    EXPECT_EQ(uploads, rows[1]) << "the pictures uploaded";
    std::vector<u32> records = GetWords(game::kPairs, kBuffersSize / 4);
    const std::vector<u32> area = GetWords(f.mdb + 0x8450, 0x900 / 4);
    records.insert(records.end(), area.begin(), area.end());
    EXPECT_EQ(records, rows[2]) << "the PartRecordBuffers and the part record area";
    std::vector<u32> blocks;
    u32 next = kHeap;
    for (const RecordedCall& a : f.s.Calls(game::kAllocate)) {
      EXPECT_EQ(a.Arg(1), 1u) << "menu heap 1";
      const u32 size = static_cast<u32>(a.Arg(0));
      if (size != 0x48000) {
        const std::vector<u32> w = GetWords(next, std::min(size, 0x100u) / 4);
        blocks.insert(blocks.end(), w.begin(), w.end());
      }
      next += (size + 63) & ~63u;
    }
    EXPECT_EQ(blocks, rows[3]) << "the heap blocks";
    EXPECT_EQ(GetWords(f.mdb, 0x8000 / 4), std::vector<u32>(0x2000, kTablePoison)) << "the picture is left alone";
    EXPECT_EQ(f.s.Calls(game::kHeapFree).size(), 14u);
  }
}

TEST(MachineScreen1Loader, OneStepProtocolCallsAndSaves) {
  Load f = FullLoad();
  for (u32 k = 0; k < 9; ++k) f.Step(k);
  // Step 9: the starting call.
  const size_t allocs = f.s.Calls(game::kAllocate).size();
  Context ctx = NewGuestContext();
  for (u32 n = 0; n < 8; ++n) ctx.gpr[lifted::kS0 + n] = 0x1111111100000000ull + n;
  ctx.gpr[lifted::kFp] = 0x2222222233333333ull;
  const Context before = ctx;
  CallGuest(ctx, game::kLoader, Returns::kWord);
  EXPECT_EQ(ctx.gpr[lifted::kV0], ~0ull);
  for (u32 r : {lifted::kS0, lifted::kS2, lifted::kS6, lifted::kS7, lifted::kFp}) {
    EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << r;
  }
  ASSERT_EQ(f.s.Calls(game::kAllocate).size(), allocs + 1);
  const RecordedCall& alloc = f.s.Calls(game::kAllocate).back();
  EXPECT_EQ(alloc.Arg(0), 0x48000u);
  EXPECT_EQ(alloc.Ra(), game::kLoader + 16);
  EXPECT_EQ(alloc.Sp(), kTestSp - 0x14B0);
  const u32 buffer = Get32(game::kBufferWord441588);
  EXPECT_EQ(Get32(game::kStepStarted), 1u);
  const RecordedCall& read = f.s.Calls(game::kReadFile).back();
  EXPECT_EQ(read.Arg(0), FileNumber(9, 0));
  EXPECT_EQ(read.Arg(1), buffer);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 0u);
  // The saves: ra, fp, s7 ... s0.
  const u32 sp = kTestSp - 0x14B0;
  EXPECT_EQ(Get64(sp + 0x14A0), u64{kReturnSentinel});
  EXPECT_EQ(Get64(sp + 0x1490), before.gpr[lifted::kFp]);
  for (u32 n = 0; n < 8; ++n) EXPECT_EQ(Get64(sp + 0x1410 + 16 * n), before.gpr[lifted::kS0 + n]) << n;
  // A waiting call changes nothing.
  {
    MemorySnapshot snap({{f.mdb, 0xA480}, {game::kPairs, kBuffersSize}, {0x00440B00, 0xB00}});
    EXPECT_EQ(static_cast<u32>(Call(game::kLoader, {}, Returns::kWord).v0), 0xFFFFFFFFu);
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_EQ(f.s.Calls(game::kReadFile).size(), 10u) << "no second read";
  }
  // The finishing call: two data blocks, two list records, the body with s0, s2, s6.
  Put32(game::kReadDone, 10);
  Context fin = before;
  f.s.Add(game::kMemCopy);
  f.s.Add(game::kCut);
  CallGuest(fin, game::kLoader, Returns::kWord);
  EXPECT_EQ(fin.gpr[lifted::kV0], 10u);
  for (u32 r = lifted::kS0; r <= lifted::kS7; ++r) EXPECT_EQ(fin.gpr[r], before.gpr[r]) << r;
  EXPECT_EQ(Get32(game::kBufferWord441588), 0u);
  EXPECT_EQ(Get32(game::kStepStarted), 0u);
  EXPECT_EQ(Get8(game::kLoadState), 10u);
  const auto& copies = f.s.Calls(game::kMemCopy);
  ASSERT_EQ(copies.size(), 6u) << "two data blocks, two list records, two record copies";
  const RecordedCall& body_copy = copies[4];
  EXPECT_EQ(body_copy.Arg(0), kB[9]);
  EXPECT_EQ(body_copy.Arg(1), buffer + Get32(buffer + 0x34 + 4 * 5)) << "entry 5, the kind-3 one";
  EXPECT_EQ(body_copy.Arg(2), kY[9]);
  EXPECT_EQ(copies[5].Arg(0), kB[9] + kY[9]);
  EXPECT_EQ(body_copy.gpr[lifted::kS0], 5u);
  EXPECT_EQ(body_copy.gpr[lifted::kS2], buffer + 0x10);
  EXPECT_EQ(body_copy.gpr[lifted::kS6], buffer);
  EXPECT_EQ(body_copy.Ra(), game::kLoader + 8 * 25 + 8);
  const auto& cuts = f.s.Calls(game::kCut);
  ASSERT_EQ(cuts.size(), 4u);
  const u32 want_cuts[4] = {kB[9], kB[9] + kY[9], kB[9] + 0x29, kB[9] + kY[9] + 0x29};
  for (u32 n = 0; n < 4; ++n) EXPECT_EQ(cuts[n].Arg(0), want_cuts[n]) << n;
  const RecordedCall& free = f.s.Calls(game::kHeapFree).back();
  EXPECT_EQ(free.Arg(0), buffer);
  EXPECT_EQ(free.Sp(), sp);
  EXPECT_EQ(Get32(sp + 0x1400), buffer + 0x34) << "the offset table's address in the frame";
}

TEST(MachineScreen1Loader, EmptySlotReadsTheEmptyFile) {
  Load f = SparseLoad();
  f.Step(0);
  f.Step(1);
  EXPECT_EQ(f.s.Calls(game::kReadFile)[1].Arg(0), 0xEC4u);
  EXPECT_EQ(f.s.Calls(game::kUpload).size(), 3u) << "step 0's three pictures, none of the empty file";
  EXPECT_EQ(Get32(f.mdb + 0x8330 + 80), 0u) << "list record 1 of steps 0-3 is 0";
  EXPECT_EQ(Get32(f.mdb + 0xA2F4 + 8), 0u);
  EXPECT_EQ(GetWords(kB[12], 2 * kY[12] / 4), std::vector<u32>(2 * kY[12] / 4, kTablePoison)) << "no body ran";
}

TEST(MachineScreen1Loader, TableWordsInsideBodiesExitHeadAndOutside) {
  // Step 0's word inside body 1: step 0's record goes into body 1's buffer and slot.
  {
    Load f = FullLoad();
    Put32(game::kBodyTable, kBodyStart[1] + 0x40);
    f.Step(0);
    EXPECT_EQ(GetWords(kB[0], 2 * kY[0] / 4), std::vector<u32>(2 * kY[0] / 4, kTablePoison));
    const std::vector<u8> a = GetBytes(kB[1], kY[1]);
    EXPECT_EQ(GetBytes(kB[1] + kY[1], kY[1]), a);
    EXPECT_EQ(GetBytes(f.mdb + 0x84F0, kY[1]), a) << "the slot of body 1";
    EXPECT_EQ(a[0], 0) << "a field that starts with a blank becomes empty";
  }
  // The exit: no body, the step still advances.
  {
    Load f = FullLoad();
    Put32(game::kBodyTable, game::kExit204890 + 8);
    f.Step(0);
    EXPECT_EQ(GetWords(kB[0], 2 * kY[0] / 4), std::vector<u32>(2 * kY[0] / 4, kTablePoison));
    EXPECT_EQ(f.s.Calls(game::kHeapFree).size(), 1u);
  }
  // Outside the routine: a tail call with the frame and the saved registers given back.
  {
    Load f = FullLoad();
    f.s.Add(game::kMachineScreen1Update);
    Put32(game::kBodyTable, game::kMachineScreen1Update);
    Call(game::kLoader);
    Put32(game::kReadDone, 1);
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kS0] = 0x55;
    CallGuest(ctx, game::kLoader);
    ASSERT_EQ(f.s.Calls(game::kMachineScreen1Update).size(), 1u);
    const RecordedCall& jump = f.s.Calls(game::kMachineScreen1Update)[0];
    EXPECT_EQ(jump.Sp(), kTestSp);
    EXPECT_EQ(jump.Ra(), kReturnSentinel);
    EXPECT_EQ(jump.gpr[lifted::kS0], 0x55u);
    EXPECT_TRUE(f.s.Calls(game::kHeapFree).empty()) << "the exit is skipped";
    EXPECT_EQ(Get8(game::kLoadState), 0u);
  }
  // Inside the head's stretch or a 16-byte step: the run stops.
  for (u32 word : {game::kLoader + 0x100, 0x00204284u, 0x00204870u + 4}) {
    Load f = FullLoad();
    Put32(game::kBodyTable, word);
    Call(game::kLoader);
    Put32(game::kReadDone, 1);
    EXPECT_THROW(Call(game::kLoader), Unimplemented) << std::hex << word;
  }
}

TEST(MachineScreen1Loader, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  // Step 3 (body 3, a 16-byte step at 0x204144) after its read.
  Load f = FullLoad();
  for (u32 k = 0; k < 3; ++k) f.Step(k);
  Call(game::kLoader);
  const u32 buffer = Get32(game::kBufferWord441588);
  Put32(game::kReadDone, 4);
  f.s.Add(game::kMemCopy);
  f.s.Add(game::kCut);
  const u32 mdb = f.mdb;
  const auto units = BudgetSweep(
      [&](Context& ctx) {
        f.s.Add(game::kFindEntry, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1), StandIns::Returns(4),
                                             StandIns::Returns(7), StandIns::Returns(-2), StandIns::Returns(3),
                                             StandIns::Returns(5)}));
        Put8(game::kLoadState, 3);
        Put32(game::kStepStarted, 1);
        Put32(game::kBufferWord441588, buffer);
        Put32(game::kFirstModels, 3);
        const size_t mark = f.s.Order().size();
        CallGuest(ctx, game::kLoader, Returns::kWord);
        std::string out = std::to_string(ctx.gpr[lifted::kV0]);
        for (size_t n = mark; n < f.s.Order().size(); ++n) out += " " + std::to_string(f.s.Order()[n]);
        out += " " + std::to_string(Get32(mdb + 0x8660)) + " " + std::to_string(Get32(mdb + 0x8660 + 0xCC));
        return out;
      },
      game::kLoader, game::kMachineScreen1Update);
  // The head (377 units), the picture loop's three further passes (one unit each), body 3's
  // stretch, its six 32-byte turns, the 16-byte step 0x204144-0x204167 and the exit.
  const size_t want = (0x20382C - game::kLoader) / 4 + 3 + (0x203CBC - 0x203B98) / 4 + 6 + (0x204168 - 0x204144) / 4 +
                      (game::kMachineScreen1Update - game::kExit204890) / 4;
  ASSERT_EQ(units.size(), want);
  ASSERT_GE(units.size(), 378u);
  EXPECT_EQ(units[0], game::kLoader);
  EXPECT_EQ(units[376], 0x20382Cu - 4);
  EXPECT_EQ(units.back(), game::kMachineScreen1Update - 4);
}

TEST(MachineScreen1Close, FreesTheBlockOnlyOnRequest) {
  constexpr u32 kBlock = 0x01300000, kSlot = 3;
  for (u8 request : {0, 1, 0x80}) {
    SCOPED_TRACE(static_cast<int>(request));
    Rows rows{{game::kMachineFree}};
    StandIns s;
    s.Add(game::kRepeatOff);
    s.Add(game::kHeapFree);
    Poison(kBlock, 0x3B0);
    Put32(game::kStateWord, kBlock);
    Put32(kBlock + 0x398, kSlot);
    Put8(kBlock + 0x3AC, request);
    Put32(game::kMenuScreenPassA + 4 * kSlot, 0x002048E0);
    Put32(game::kMenuScreenPassB + 4 * kSlot, game::kMachineFree);
    MemorySnapshot snap({{kBlock, 0x3B0}, {game::kMenuScreenPassA, 0x60}, {game::kStateWord, 4}});
    Call(game::kMachineFree);
    if (request == 0) {
      EXPECT_EQ(snap.Describe(), "");
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    EXPECT_EQ(snap.ChangesOutside({{game::kMenuScreenPassA + 4 * kSlot, 4},
                                   {game::kMenuScreenPassB + 4 * kSlot, 4},
                                   {game::kStateWord, 4}}),
              "");
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot), 0u);
    EXPECT_EQ(Get32(game::kStateWord), 0u);
    const auto& off = s.Calls(game::kRepeatOff);
    ASSERT_EQ(off.size(), 2u);
    for (u32 n = 0; n < 2; ++n) {
      EXPECT_EQ(off[n].Arg(0), 0u);
      EXPECT_EQ(off[n].Arg(1), 0u);
      EXPECT_EQ(off[n].Arg(2), n == 0 ? 16u : 64u);
      EXPECT_EQ(off[n].Ra(), game::kMachineFree + 16 + 8 * n);
    }
    ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
    EXPECT_EQ(s.Order(), (std::vector<u32>{game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
  }
}

}  // namespace
}  // namespace zo2zori::testing
