// The movie library's prediction jobs at their interface: an entry's window columns, parameter
// records and block routines on the worked vectors; the entries each picture structure and
// motion type adds (recorded in order with their stack words) and the dual-prime vectors; the
// job set-up with its SPR_TO chain over scripted channel registers; the completion's block
// routine calls and its jump to the output routine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;

constexpr u32 kJobSetUp = 0x00290190, kEntries = 0x002904C0, kAddEntry = 0x00290B88, kComplete = 0x00290FB0,
              kDualPrime = 0x00292140, kNarrow = 0x00291ED0, kAddAndNarrow = 0x00291E70;
constexpr u32 kD9Tadr = 0x1000D430, kD9Sadr = 0x1000D480;
constexpr u32 kPrediction16 = 0x70003600, kWindows = 0x70000000, kRefBase = 0x20800000;
constexpr u32 kRef = 0x00640000;  // a reference PictureDescriptor
constexpr u32 kVectors = 0x00650000, kSelects = 0x00650040, kDmvector = 0x00650060;
// The nine picture descriptors that the frame slots point to, spaced so that an address names its
// slot.
constexpr u32 kDescriptorRecords = 0x00660000;  // T[i] at + 0x100 i

// ---- adding an entry ----

struct EntryCase {
  const char* what;
  u32 k;
  u32 parity, row, offset, rows, x, y;
  i32 mvx, mvy;
  u32 field, average;
  // Expected, worked from the entry's formulas.
  u32 left, right;
  // The words in order: output address, column within the macroblock, rows read before the
  // window's upper macroblock ends, rows read from the lower one, output step in samples, then the
  // source in the left and the right window column. The right source is 768 bytes on, two
  // macroblocks of 384.
  u32 luma[7], chroma[7];
  // The slot is a sum of flags: 1 for a vertical half sample, 2 for a horizontal one, 4 for
  // averaging. An averaged entry with both half samples takes slot 7.
  u32 luma_slot, chroma_slot;
};

TEST(PredictionEntry, WindowColumnsParameterRecordsAndRoutinesOfTheWorkedVectors) {
  GuestTable table;
  UseRows(table, {kAddEntry});
  constexpr u32 P = kPrediction16;
  // clang-format off
  const EntryCase cases[] = {
      // LY 53, LX 32: window row 3, column 2 (m 63); luma s 5 gives 11 and 5 rows; chroma CY 26
      // with the half-sample flag of cmvy 5: s 2 gives 5 and 3.
      {"whole-sample frame vector", 0, 0, 0, 0, 16, 32, 48, 0, 10, 0, 0, kRefBase + 384 * 63, kRefBase + 384 * 93,
       {P, 0, 11, 5, 16, kWindows + 80, kWindows + 80 + 768},
       {P + 512, 0, 5, 3, 8, kWindows + 256 + 16, kWindows + 256 + 16 + 768}, 0, 1},
      // LY 31, LX 30 with both half-sample flags: s 15 leaves no first-segment row; chroma vector
      // (-1, 0): CX 15 with the horizontal flag, CY 16 in the window's lower left macroblock.
      {"negative vectors, averaged, entry 1", 1, 0, 0, 0, 16, 32, 32, -3, -1, 0, 1, kRefBase + 384 * 31,
       kRefBase + 384 * 61,
       {P, 14, 0, 16, 16, kWindows + 1536 + 240, kWindows + 1536 + 240 + 768},
       {P + 512, 7, 8, 0, 8, kWindows + 1536 + 384 + 256, kWindows + 1536 + 384 + 256 + 768}, 7, 6},
      // Field vector 2 from the bottom parity into output row 1: LY 19 (s 3, 7 and 1 rows of a
      // step of 32); chroma CY 9 with the vertical flag of cmvy 1: 3 and 1 rows.
      {"field prediction", 0, 1, 1, 0, 8, 0, 16, 4, 2, 1, 0, kRefBase + 384 * 1, kRefBase + 384 * 31,
       {P + 32, 2, 7, 1, 32, kWindows + 48, kWindows + 48 + 768},
       {P + 528, 1, 3, 1, 16, kWindows + 256 + 8, kWindows + 256 + 8 + 768}, 0, 1},
      // The lower half of a 16x8 prediction: block row offset 8.
      {"16x8 lower half", 0, 0, 0, 8, 8, 16, 0, 0, 0, 0, 0, kRefBase + 384 * 30, kRefBase + 384 * 60,
       {P + 256, 0, 8, 0, 16, kWindows + 128, kWindows + 128 + 768},
       {P + 576, 0, 4, 0, 8, kWindows + 256 + 32, kWindows + 256 + 32 + 768}, 0, 0},
  };
  // clang-format on
  for (const EntryCase& k : cases) {
    SCOPED_TRACE(k.what);
    // Each word of both jobs gets a distinct value, so a write to a wrong offset or to the wrong
    // job is seen.
    for (u32 i = 0; i < 0x140; i += 4) Put32(game::kPredictionJob0 + i, 0xCDCD0000 + i);
    for (u32 i = 0; i < 0x140; i += 4) Put32(game::kPredictionJob1 + i, 0xABAB0000 + i);
    Put32(game::kJobIndex, 0);
    Put32(game::kPredictionJob0 + 0x000, kWindows);
    Put32(game::kPredictionJob0 + 0x12C, k.k);
    Put32(kRef + 0x00, kRefBase);
    // The reference is 30 macroblocks high and stored column by column, so one column to the right
    // is 30 macroblocks further: 63 on the left goes with 93 on the right.
    Put32(kRef + 0x10, 30);
    Put32(game::kPrediction, P);
    for (u32 i = 0; i < 8; ++i) {
      Put32(game::kLumaRoutines + 4 * i, 0x00AA0000 + i);
      Put32(game::kChromaRoutines + 4 * i, 0x00CC0000 + i);
    }
    // The expectation starts as a copy of the job just before the call, and the lines below
    // replace only what the entry may write. The comparison therefore covers the untouched words
    // as well.
    std::vector<u32> expect(0x50);
    for (u32 i = 0; i < 0x50; ++i) expect[i] = Get32(game::kPredictionJob0 + 4 * i);
    // Addresses and routines take 4 bytes an entry and the parameter records 28, so entry 1 has
    // its luma record at 0x48 + 28 = 0x64 and its chroma record at 0xB8 + 28 = 0xD4.
    expect[(0x008 + 4 * k.k) / 4] = k.left;
    expect[(0x018 + 4 * k.k) / 4] = k.right;
    expect[(0x028 + 4 * k.k) / 4] = 0x00AA0000 + k.luma_slot;
    expect[(0x038 + 4 * k.k) / 4] = 0x00CC0000 + k.chroma_slot;
    for (u32 i = 0; i < 7; ++i) {
      expect[(0x048 + 28 * k.k) / 4 + i] = k.luma[i];
      expect[(0x0B8 + 28 * k.k) / 4 + i] = k.chroma[i];
    }
    // The count selects the entry to fill and goes up by one once it is filled, so a second call
    // would take the next entry.
    expect[0x12C / 4] = k.k + 1;
    Context ctx = NewGuestContext();
    // Eight arguments go in registers, the last being the horizontal vector. The vertical vector,
    // the field flag and the averaging flag follow on the stack.
    SetArgs(ctx, {kRef, k.parity, k.row, k.offset, k.rows, k.x, k.y, Arg32(static_cast<u32>(k.mvx))});
    SetStackArg(ctx, 0, Arg32(static_cast<u32>(k.mvy)));
    SetStackArg(ctx, 1, k.field);
    SetStackArg(ctx, 2, k.average);
    CallGuest(ctx, kAddEntry);
    for (u32 i = 0; i < 0x50; ++i)
      EXPECT_EQ(Get32(game::kPredictionJob0 + 4 * i), expect[i]) << "job word +0x" << std::hex << 4 * i;
    for (u32 i = 0; i < 0x140; i += 4) ASSERT_EQ(Get32(game::kPredictionJob1 + i), 0xABAB0000 + i) << "the other job";
  }
}

// ---- the entries by picture structure and motion type ----

struct Added {
  // One recorded call in a form that compares as a whole. The block position is left out because
  // it is the same for each entry of a macroblock and AddedEntries checks it.
  u32 descriptor, parity, row, offset, rows;
  i32 mvx, mvy;
  u32 field, average;
  bool operator==(const Added&) const = default;
};

std::vector<Added> AddedEntries(const StandIns& s, u32 x, u32 y) {
  std::vector<Added> out;
  for (const RecordedCall& call : s.Calls(kAddEntry)) {
    EXPECT_EQ(static_cast<u32>(call.Arg(5)), x);
    EXPECT_EQ(static_cast<u32>(call.Arg(6)), y);
    // A stack argument takes a doubleword slot while Word counts 32-bit words, so the three stack
    // arguments are at words 0, 2 and 4.
    out.push_back({static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(1)), static_cast<u32>(call.Arg(2)),
                   static_cast<u32>(call.Arg(3)), static_cast<u32>(call.Arg(4)), static_cast<i32>(call.Arg(7)),
                   static_cast<i32>(call.Word(0)), call.Word(2), call.Word(4)});
  }
  return out;
}

u32 T(u32 i) { return kDescriptorRecords + 0x100 * i; }

struct EntriesCase {
  const char* what;
  // A structure of 3 is a frame, 1 a top field and 2 a bottom field. A nonzero half_pair marks the
  // second field of a picture, whose references may include the field decoded just before it.
  u32 picture, structure, half_pair, top_first;
  // In type, 8 asks for forward prediction and 4 for backward; with both set, backward entries are
  // averaged. The flag decides this and not the entries: in the forward error case nothing is
  // added for forward, yet the backward entries still carry average 1.
  u32 type, motion;
  i32 pmv[8];
  // Field selects, indexed like the vectors without the component: words 0 and 2 are the first and
  // second forward select, 1 and 3 the backward ones. With {1, 0, 0, 1}, forward field prediction
  // reads parity 1 and then parity 0.
  u32 fs[4];
  std::vector<Added> expect;
  u32 report;  // the format reported, 0 for none
};

TEST(PredictionEntries, EachStructureAndMotionTypeAddsItsEntriesInOrder) {
  GuestTable table;
  UseRows(table, {kEntries, kDualPrime});
  // PMV[r][s][t] at 16r + 8s + 4t.
  const i32 v[8] = {-3, 10, 6, -4, 7, 9, 1, -2};
  // clang-format off
  const EntriesCase cases[] = {
      {"B frame, both directions, frame prediction", 3, 3, 0, 1, 0xC, 2, {}, {0, 1, 1, 0},
       {{T(0), 0, 0, 0, 16, -3, 10, 0, 0}, {T(1), 0, 0, 0, 16, 6, -4, 0, 1}}, 0},
      {"B frame, backward only", 3, 3, 0, 1, 0x4, 2, {}, {0, 1, 1, 0}, {{T(1), 0, 0, 0, 16, 6, -4, 0, 0}}, 0},
      {"P frame without the forward flag takes a frame prediction whatever the motion type", 2, 3, 0, 1, 0x2, 1, {},
       {1, 1, 1, 1},
       {{T(0), 0, 0, 0, 16, -3, 10, 0, 0}}, 0},
      {"B frame with neither flag", 3, 3, 0, 1, 0x2, 2, {}, {0, 1, 1, 0}, {}, 0},
      {"frame field prediction halves the vertical vectors", 2, 3, 0, 1, 0x8, 1, {}, {1, 0, 0, 1},
       {{T(0), 1, 0, 0, 8, -3, 5, 1, 0}, {T(0), 0, 1, 0, 8, 7, 4, 1, 0}}, 0},
      // (-3, 5) with dmvector (1, -1), top field first: DMV0 (-1, 1), DMV1 (-4, 8).
      {"frame dual prime: top-same, top-opposite, bottom-same, bottom-opposite", 2, 3, 0, 1, 0x8, 3, {}, {0, 0, 0, 0},
       {{T(0), 0, 0, 0, 8, -3, 5, 1, 0}, {T(0), 1, 0, 0, 8, -1, 1, 1, 1}, {T(0), 1, 1, 0, 8, -3, 5, 1, 0},
        {T(0), 0, 1, 0, 8, -4, 8, 1, 1}}, 0},
      {"second field of a P frame, bottom, select 0: the top field being decoded", 2, 2, 1, 1, 0x8, 1, {}, {0, 0, 0, 0},
       {{T(4), 0, 0, 0, 16, -3, 10, 0, 0}}, 0},
      {"second field of a P frame, bottom, select 1", 2, 2, 1, 1, 0x8, 1, {}, {1, 0, 0, 0},
       {{T(6), 0, 0, 0, 16, -3, 10, 0, 0}}, 0},
      {"first field, bottom, select 0", 2, 2, 0, 1, 0x8, 1, {}, {0, 0, 0, 0}, {{T(3), 0, 0, 0, 16, -3, 10, 0, 0}}, 0},
      {"field 16x8, both directions: the cur rule per parity", 2, 2, 1, 1, 0xC, 2, {}, {0, 1, 1, 0},
       {{T(4), 0, 0, 0, 8, -3, 10, 0, 0}, {T(6), 0, 0, 8, 8, 7, 9, 0, 0}, {T(7), 0, 0, 0, 8, 6, -4, 0, 1},
        {T(4), 0, 0, 8, 8, 1, -2, 0, 1}}, 0},
      // Top field: DMV0 = (h(-3) + 1, h(10) - 1 - 1) = (-1, 3).
      {"field dual prime, second field of a top field", 2, 1, 1, 1, 0x8, 3, {}, {0, 0, 0, 0},
       {{T(3), 0, 0, 0, 16, -3, 10, 0, 0}, {T(7), 0, 0, 0, 16, -1, 3, 0, 1}}, 0},
      {"frame forward motion type error, then the backward field prediction averaged", 3, 3, 0, 1, 0xC, 0, {},
       {0, 1, 1, 0},
       {{T(1), 1, 0, 0, 8, 6, -2, 1, 1}, {T(1), 0, 1, 0, 8, 1, -1, 1, 1}}, 0x0043BB98},
      {"field forward motion type error", 2, 1, 0, 1, 0x8, 0, {}, {0, 0, 0, 0}, {}, 0x0043BBB8},
      {"field backward motion type error", 3, 1, 0, 1, 0x4, 3, {}, {0, 0, 0, 0}, {}, 0x0043BBD8},
  };
  // clang-format on
  for (const EntriesCase& k : cases) {
    SCOPED_TRACE(k.what);
    // Made anew for each case, so the recorded calls hold that case's entries only.
    StandIns stand_ins;
    stand_ins.Add(kAddEntry);
    stand_ins.Add(kReportFormatted);
    for (u32 i = 0; i < 8; ++i) Put32(kVectors + 4 * i, static_cast<u32>(v[i]));
    for (u32 i = 0; i < 4; ++i) Put32(kSelects + 4 * i, k.fs[i]);
    Put32(kDmvector, 1);
    Put32(kDmvector + 4, static_cast<u32>(-1));
    for (u32 i = 0; i < 9; ++i) Put32(game::kFrameSlot0 + 4 * i, T(i));
    Put32(game::kPictureType, k.picture);
    Put32(game::kPictureStructure, k.structure);
    Put32(game::kHalfPair, k.half_pair);
    Put32(game::kTopFieldFirst, k.top_first);
    // Job 1 with a leftover count of 3 shows two things at once: the job index is followed, and
    // the count is cleared even when no entry is added.
    Put32(game::kJobIndex, 1);
    Put32(game::kPredictionJob1 + 0x12C, 3);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x50, 0x30, k.type, k.motion, kVectors, kSelects, kDmvector});
    CallGuest(ctx, kEntries);
    EXPECT_EQ(Get32(game::kPredictionJob1 + 0x12C), 0u) << "the entry count is reset";
    EXPECT_EQ(AddedEntries(stand_ins, 0x50, 0x30), k.expect);
    const auto& reports = stand_ins.Calls(kReportFormatted);
    // Must stop the test on a mismatch, as the lines below index the first report.
    ASSERT_EQ(reports.size(), k.report != 0 ? 1u : 0u);
    if (k.report != 0) {
      EXPECT_EQ(static_cast<u32>(reports[0].Arg(0)), k.report);
      EXPECT_EQ(static_cast<u32>(reports[0].Arg(1)), k.motion);
    }
  }
}

TEST(DualPrime, VectorsOfFrameAndFieldPictures) {
  GuestTable table;
  UseRows(table, {kDualPrime});
  struct Case {
    u32 structure, top_first;
    i32 mvx, mvy, d0, d1;
    // Two vectors for a frame, one for a field. Halves of odd products round away from zero: 5
    // gives 3, -3 gives -2 and 3 * -3 = -9 gives -5, before the small differential vector and the
    // parity correction are added.
    i32 expect[4];
    // How many output words the call may write. The zeros that pad a field's expectation are not
    // compared; those words must keep their fill.
    u32 words;
  };
  // clang-format off
  const Case cases[] = {
      {3, 1, -3, 5, 1, -1, {-1, 1, -4, 8}, 4},   // frame, top first: (-3 >> 1) + 1, 3 - 2; (-9 >> 1) + 1, 16 >> 1
      // multipliers exchanged: (-9 >> 1) + 1, (16 >> 1) - 2; (-3 >> 1) + 1, 3 + 0
      {3, 0, -3, 5, 1, -1, {-4, 6, -1, 3}, 4},
      {1, 1, 4, -6, 0, 1, {2, -3, 0, 0}, 2},     // top field: e = -1
      {2, 1, 4, -6, -1, 0, {1, -2, 0, 0}, 2},    // bottom field: e = +1
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "structure " << k.structure << " tff " << k.top_first);
    constexpr u32 kOutArea = 0x00650100;
    // One word more than the longest result, so a write past the fourth word is caught as well as
    // a field result that writes a second vector.
    for (u32 i = 0; i < 5; ++i) Put32(kOutArea + 4 * i, 0x77777777);
    Put32(kDmvector, static_cast<u32>(k.d0));
    Put32(kDmvector + 4, static_cast<u32>(k.d1));
    Put32(game::kPictureStructure, k.structure);
    Put32(game::kTopFieldFirst, k.top_first);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOutArea, kDmvector, Arg32(static_cast<u32>(k.mvx)), Arg32(static_cast<u32>(k.mvy))});
    CallGuest(ctx, kDualPrime);
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(Get32(kOutArea + 4 * i), i < k.words ? static_cast<u32>(k.expect[i]) : 0x77777777u) << "word " << i;
    }
  }
}

// ---- the job set-up ----

struct SprTo {
  // The registers are held by pointer so that their addresses stay the same while the vector
  // grows; chcr points into this list and is valid as long as the SprTo is.
  std::vector<std::unique_ptr<ScriptedRegister>> registers;
  ScriptedRegister* chcr = nullptr;
  SprTo() {
    for (const u32 a : {kD9Chcr, kD9Qwc, kD9Tadr, kD9Sadr}) {
      registers.push_back(std::make_unique<ScriptedRegister>(a));
      if (a == kD9Chcr) chcr = registers.back().get();
    }
  }
};

// Lays the state a job set-up reads: a P frame 30 macroblocks wide, job 0 with no entries, the
// nine frame slots and three output descriptors. Tests change single words afterwards, so their
// own Put32 calls must follow this one.
void LaySetUp() {
  Put32(game::kMbWidth, 30);
  Put32(game::kJobIndex, 0);
  Put32(game::kPredictionJob0 + 0x000, kWindows);
  Put32(game::kPredictionJob0 + 0x004, 0x70001800);
  Put32(game::kPredictionJob0 + 0x12C, 0);
  Put32(game::kPredictionWindow, 0x01D87000);
  Put32(game::kPrediction, kPrediction16);
  for (u32 i = 0; i < 9; ++i) Put32(game::kFrameSlot0 + 4 * i, T(i));
  Put32(T(0) + 0x00, kRefBase);
  Put32(T(0) + 0x10, 30);
  for (u32 i = 0; i < 8; ++i) {
    Put32(game::kLumaRoutines + 4 * i, 0x00AA0000 + i);
    Put32(game::kChromaRoutines + 4 * i, 0x00CC0000 + i);
  }
  constexpr u32 kFrameOut = 0x00670000, kTopOut = 0x00670100, kBottomOut = 0x00670200;
  Put32(game::kFrameOutput, kFrameOut);
  Put32(game::kCurrentTop, kTopOut);
  Put32(game::kCurrentBottom, kBottomOut);
  for (const u32 d : {kFrameOut, kTopOut, kBottomOut}) {
    // The descriptor's address picks its array: the frame gets 0x21000000, the top field
    // 0x21010000 and the bottom field 0x21020000.
    Put32(d + 0x00, 0x21000000 + (d & 0xF00) * 0x100);
    Put32(d + 0x10, d == kFrameOut ? 30 : 15);
  }
  Put32(game::kPictureType, 2);
  Put32(game::kPictureStructure, 3);
  for (u32 i = 0; i < 8; ++i) Put32(kVectors + 4 * i, 0);
  // The one nonzero vector is in half samples: 2 and 4 move the block by one column and two rows.
  Put32(kVectors + 0, 2);
  Put32(kVectors + 4, 4);
}

TEST(JobSetUp, APredictedMacroblockFetchesItsWindowsByOneChainAfterSprToIsIdle) {
  GuestTable table;
  UseRows(table, {kJobSetUp, kEntries, kAddEntry, kDualPrime});
  LaySetUp();
  // The fill covers four tags' worth of bytes, so the unused halves of the two tags and the space
  // behind them can be checked.
  for (u32 i = 0; i < 64; ++i) Put8(0x01D87000 + i, 0xEE);
  SprTo spr;
  // The busy bit is set for the first two CHCR reads. The set-up must see it clear before it
  // touches the channel, as a transfer may still be running.
  spr.chcr->BusyFor(0x100, 2);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // Macroblock 95 of a 30-wide picture: column 5, row 3.
  SetArgs(ctx, {95, 1, 0x8 | 0x2, 2, kVectors, kSelects, kDmvector});
  EXPECT_EQ(CallGuest(ctx, kJobSetUp, Returns::kWord).v0, 1u);
  EXPECT_EQ(heads.Count(0x00290280), 3u) << "two busy polls and the idle one";
  // The entry: x 80 + 1, y 48 + 2: window macroblock 3 + 5 * 30 of the reference.
  const u64 left = kRefBase + 384 * 153, right = kRefBase + 384 * 183;
  // The low word is a tag that refers to data elsewhere, with a count of 0x30 quadwords: 48 * 16 =
  // 768 bytes, the two macroblocks of one window column. The upper word is the source address with
  // its top four bits removed.
  EXPECT_EQ(Get64(0x01D87000), (left & 0x0FFFFFFF) << 32 | 0x30000030);
  // The second column is one reference column further, 153 + 30 = 183. An ID of 0 in the tag
  // transfers its data and then stops the channel.
  EXPECT_EQ(Get64(0x01D87010), (right & 0x0FFFFFFF) << 32 | 0x00000030) << "the last tag ends the chain";
  EXPECT_EQ(Get64(0x01D87008), 0xEEEEEEEEEEEEEEEEull) << "the tags' high halves are not written";
  EXPECT_EQ(Get8(0x01D87020), 0xEE);
  // The channel started in the order SADR, TADR, QWC, CHCR.
  std::vector<std::pair<u32, u64>> writes;
  // The log also holds the polls' reads, so it is reduced to writes, keeping their order. CHCR has
  // to be last: 0x100 in it starts the channel, which then works with the other three registers. A
  // QWC of 0 makes it begin by reading the tag at TADR.
  for (const RegisterAccess& a : DeviceLog()) {
    if (a.kind == 'W') writes.push_back({a.address, a.value});
  }
  EXPECT_EQ(writes, (std::vector<std::pair<u32, u64>>{
                        {kD9Sadr, kWindows}, {kD9Tadr, 0x01D87000}, {kD9Qwc, 0}, {kD9Chcr, 0x105}}));
  // One entry was added. The word at 0x138 records that a fetch was started and the one at 0x130
  // that the macroblock is not intra; the completion chooses its path by them.
  EXPECT_EQ(Get32(game::kPredictionJob0 + 0x12C), 1u);
  EXPECT_EQ(Get32(game::kPredictionJob0 + 0x138), 1u);
  EXPECT_EQ(Get32(game::kPredictionJob0 + 0x130), 0u);
  // Output arrays are stored by columns too, so the macroblock in column 5, row 3 is number 5 * 30
  // + 3 = 153 of the array.
  EXPECT_EQ(Get32(game::kPredictionJob0 + 0x128), 0x21000000u + (5 * 30 + 3) * 384);
}

TEST(JobSetUp, AnIntraMacroblockWaitsAtItsOwnHeadAndStartsNoChain) {
  GuestTable table;
  UseRows(table, {kJobSetUp});
  StandIns stand_ins;
  stand_ins.Add(kEntries);
  LaySetUp();
  struct Case {
    u32 structure;
    u32 base;  // the output descriptor's array, 15 rows for the field views
    u32 rows;
  };
  // A field view has 15 rows, so macroblock 31, at column 1 and row 1, is number 1 * 15 + 1 = 16
  // there and 31 in the frame. Structure 0 takes the same output as the top field.
  const Case cases[] = {{3, 0x21000000, 30}, {2, 0x21020000, 15}, {1, 0x21010000, 15}, {0, 0x21010000, 15}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "structure " << k.structure);
    Put32(game::kPictureStructure, k.structure);
    SprTo spr;
    spr.chcr->BusyFor(0x100, 1);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // Type 1 marks the macroblock intra. The motion type 0x77 would be refused for a predicted
    // one, which proves that it is not examined here.
    SetArgs(ctx, {31, 1, 0x1, 0x77, kVectors, kSelects, kDmvector});
    EXPECT_EQ(CallGuest(ctx, kJobSetUp, Returns::kWord).v0, 1u)
        << "the motion type of an intra macroblock is not looked at";
    // One busy poll and the idle one. Intra macroblocks have a wait loop of their own, at another
    // address than the one the predicted path uses.
    EXPECT_EQ(heads.Count(0x002901F0), 2u);
    EXPECT_TRUE(stand_ins.Order().empty());
    for (const RegisterAccess& a : DeviceLog()) EXPECT_NE(a.kind, 'W') << "no channel write";
    // The two flags are the reverse of the predicted case: no fetch, and intra set. The output
    // address is still worked out, since the completion writes there.
    EXPECT_EQ(Get32(game::kPredictionJob0 + 0x138), 0u);
    EXPECT_EQ(Get32(game::kPredictionJob0 + 0x130), 1u);
    EXPECT_EQ(Get32(game::kPredictionJob0 + 0x128), k.base + (1 * k.rows + 1) * 384) << "column 1, row 1";
  }
}

TEST(JobSetUp, ABadMotionTypeIsReportedAndChangesNoJobField) {
  GuestTable table;
  UseRows(table, {kJobSetUp});
  LaySetUp();
  // The values just outside the motion types 1 to 3.
  for (const u32 motion : {0u, 4u}) {
    SCOPED_TRACE(motion);
    StandIns stand_ins;
    stand_ins.Add(kEntries);
    stand_ins.Add(kReportFormatted);
    SprTo spr;
    // Taken after the set-up words are laid and before the call. Its length, 0x280, is two jobs of
    // 0x140 bytes.
    MemorySnapshot snapshot({{game::kPredictionJob0, 0x280}});
    // Cleared first, as the call must set it. This is the same word that VDEC sets when it finds
    // no code, so both failures reach the caller by one flag.
    Put32(game::kNoCode, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {31, 1, 0x8, motion, kVectors, kSelects, kDmvector});
    EXPECT_EQ(CallGuest(ctx, kJobSetUp, Returns::kWord).v0, 0u);
    EXPECT_EQ(Get32(game::kNoCode), 1u);
    EXPECT_EQ(snapshot.Describe(), "");
    ASSERT_EQ(stand_ins.Calls(kReportFormatted).size(), 1u);
    EXPECT_EQ(static_cast<u32>(stand_ins.Calls(kReportFormatted)[0].Arg(0)), 0x0043BB70u);
    EXPECT_EQ(static_cast<u32>(stand_ins.Calls(kReportFormatted)[0].Arg(1)), motion);
    EXPECT_TRUE(stand_ins.Calls(kEntries).empty());
    for (const RegisterAccess& a : DeviceLog()) EXPECT_NE(a.kind, 'W') << "no transfer";
  }
}

TEST(JobSetUp, AZeroMacroblockWidthTrapsAtTheDivision) {
  GuestTable table;
  UseRows(table, {kJobSetUp});
  LaySetUp();
  // Column and row come from dividing the macroblock number by this width, so a zero ends the call
  // there. An intra type is enough to show it, because the division comes before the split between
  // intra and predicted.
  Put32(game::kMbWidth, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {31, 1, 0x1, 2, kVectors, kSelects, kDmvector});
  EXPECT_EQ(Outcome([&] { CallGuest(ctx, kJobSetUp); }), "Abort 0x002901C4 reason 1");
}

// ---- the completion ----

TEST(JobCompletion, EntriesRunInOrderThenTheOutputRoutineReturnsToTheCaller) {
  GuestTable table;
  UseRows(table, {kComplete});
  constexpr u32 kOutput8 = 0x21004000, kResidual = 0x70003300;
  struct Case {
    const char* what;
    // Only fetched decides whether entries run: the intra cases have a count of 2 and run none.
    // Then intra and no_output choose the output routine and its sources.
    u32 fetched, count, intra, no_output;
    u32 output;
    // Without intra, the prediction and the residual are added, or the prediction alone is
    // narrowed when there is no IPU output. An intra macroblock narrows the residual alone, and
    // does so even after the report that its output is missing.
    std::vector<u64> output_args;
    bool report;
  };
  const Case cases[] = {
      {"predicted with residual", 1, 2, 0, 0, kAddAndNarrow, {kOutput8, kPrediction16, kResidual}, false},
      {"predicted without IPU output", 1, 1, 0, 1, kNarrow, {kOutput8, kPrediction16}, false},
      {"fetched but no entries", 1, 0, 0, 0, kAddAndNarrow, {kOutput8, kPrediction16, kResidual}, false},
      {"intra", 0, 2, 1, 0, kNarrow, {kOutput8, kResidual}, false},
      {"intra without IPU output is reported", 0, 2, 1, 1, kNarrow, {kOutput8, kResidual}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    // Entry e has its luma routine at index 2e and its chroma routine at 2e + 1. In the job the
    // four are not laid in that order: both luma addresses come first, from 0x28, and the chroma
    // ones from 0x38.
    const u32 routines[4] = {kCallbacks, kCallbacks + 0x10, kCallbacks + 0x20, kCallbacks + 0x30};
    for (const u32 r : routines) stand_ins.Add(r);
    stand_ins.Add(kNarrow);
    stand_ins.Add(kAddAndNarrow);
    stand_ins.Add(kReport);
    Put32(game::kPrediction, kPrediction16);
    Put32(game::kPredictionJob1 + 0x004, kResidual);
    Put32(game::kPredictionJob1 + 0x028, routines[0]);
    Put32(game::kPredictionJob1 + 0x038, routines[1]);
    Put32(game::kPredictionJob1 + 0x02C, routines[2]);
    Put32(game::kPredictionJob1 + 0x03C, routines[3]);
    Put32(game::kPredictionJob1 + 0x128, kOutput8);
    Put32(game::kPredictionJob1 + 0x12C, k.count);
    Put32(game::kPredictionJob1 + 0x130, k.intra);
    Put32(game::kPredictionJob1 + 0x138, k.fetched);
    Put32(game::kPredictionJob1 + 0x13C, k.no_output);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {1});
    // Read before the call, to compare with the stack pointer the output routine sees.
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    CallGuest(ctx, kComplete);
    std::vector<u32> order;
    if (k.fetched != 0) {
      // Each entry runs luma and then chroma before the next one starts. The order matters because
      // an averaged entry works on the prediction the earlier entry has left.
      for (u32 e = 0; e < k.count; ++e) {
        order.push_back(routines[2 * e]);
        order.push_back(routines[2 * e + 1]);
      }
    }
    if (k.report) order.push_back(kReport);
    order.push_back(k.output);
    ASSERT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(heads.Count(0x00291030), k.fetched != 0 ? k.count : 0u);
    // Each routine receives the address of its own parameter record: for entry 1 that is 0x64 for
    // luma and 0xD4 for chroma, counted from the start of the job.
    for (u32 e = 0; e < (k.fetched != 0 ? k.count : 0); ++e) {
      EXPECT_EQ(static_cast<u32>(stand_ins.Calls(routines[2 * e])[0].Arg(0)), game::kPredictionJob1 + 0x048 + 28 * e);
      EXPECT_EQ(static_cast<u32>(stand_ins.Calls(routines[2 * e + 1])[0].Arg(0)),
                game::kPredictionJob1 + 0x0B8 + 28 * e);
    }
    if (k.report) {
      EXPECT_EQ(static_cast<u32>(stand_ins.Calls(kReport)[0].Arg(0)), 0x0043BBF8u);
    }
    // The sources differ by case, so only the arguments listed for that case are compared; a
    // routine with two arguments may find anything in the third register.
    const RecordedCall& out = stand_ins.Calls(k.output).at(0);
    for (size_t i = 0; i < k.output_args.size(); ++i)
      EXPECT_EQ(out.Arg(static_cast<int>(i)), Arg32(static_cast<u32>(k.output_args[i])));
    EXPECT_EQ(out.Ra(), kReturnSentinel) << "a jump: the output routine returns to the caller";
    // The completion has already given back its stack frame when it jumps, so the output routine
    // starts with the stack pointer the completion was called with.
    EXPECT_EQ(out.Sp(), sp);
  }
}

}  // namespace
}  // namespace zo2zori::testing
