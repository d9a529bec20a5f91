// The movie library's motion-compensation block routines and the reconstruction at their
// interface: one MotionCompParams over a reference window of 8-bit macroblocks in the
// scratchpad, the predicted rows of a 16-bit macroblock compared with the prediction that the
// model of ISO/IEC 13818-2 beside these tests (mc_model.py) forms from the same reference
// samples; the averaging and the add, clamp and narrow on the worked numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "host/kernel/devices.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;

// The block routines by table slot (bit 0 vertical, bit 1 horizontal, bit 2 average).
constexpr u32 kLuma[8] = {0x00291160, 0x00291270, 0x002913F8, 0x00291560,
                          0x00291758, 0x002918B0, 0x00291A80, 0x00291C30};
constexpr u32 kChroma[8] = {0x002911D8, 0x00291328, 0x002914A8, 0x00291658,
                            0x00291800, 0x00291998, 0x00291B60, 0x00291D58};
constexpr u32 kAddAndNarrow = 0x00291E70, kNarrow = 0x00291ED0, kBound = 0x00291F10;

constexpr u32 kWindow = 0x70000400;  // left column, right column at +768
constexpr u32 kOut = 0x70002000;     // the Macroblock16
constexpr u32 kParams = 0x00620000;
constexpr u16 kUntouched = 0xBEEF;

void UseBlockRows(GuestTable& table) {
  std::vector<u32> rows(std::begin(kLuma), std::end(kLuma));
  rows.insert(rows.end(), std::begin(kChroma), std::end(kChroma));
  LayDistinctCode();
  for (const u32 a : rows) AddGameRow(table, a);
  AddGameRow(table, kAddAndNarrow);
  AddGameRow(table, kNarrow);
  table.Register();
}

// The window's byte of plane sample (row, col): rows 0-31 (luma) or 0-15 (chroma) over the
// upper and lower macroblock of a column, columns over the left and right column.
u32 WindowByte(int plane, u32 row, u32 col) {
  const u32 n = plane == 0 ? 16 : 8;
  const u32 column = col < n ? kWindow : kWindow + 768;
  const u32 mb = column + (row < n ? 0 : 384);
  const u32 base = plane == 0 ? 0 : plane == 1 ? 256 : 320;
  return mb + base + n * (row % n) + col % n;
}

std::string TempPath(const std::string& name) { return ::testing::TempDir() + "mc_" + name; }

void WriteFile(const std::string& path, const std::vector<u8>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string RunModel(const std::vector<std::string>& arguments) {
  const std::string python = RequireTool("python3", "python3");
  if (python.empty()) return {};
  std::string command = python + " " + std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_021/mc_model.py";
  for (const std::string& a : arguments) command += " " + a;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  if (pclose(pipe) != 0) ADD_FAILURE() << command << " failed";
  return out;
}

struct Block {
  u32 chroma;
  u32 row, col;  // the block's first sample in the window plane
  u32 vhalf, hhalf, field, average;
};

// Segment counts as the driver gives them for a block of n rows from row s of a window
// macroblock h rows high.
std::pair<i32, i32> Counts(i32 n, i32 s, i32 h, i32 f, bool half) {
  const i32 t = s + (n << f);
  if (half ? t >= h : t > h) {
    const i32 c1 = (h >> f) - (s >> f) - (half ? 1 : 0);
    return {c1, n - c1};
  }
  return {n, 0};
}

TEST(BlockRoutines, EveryRoutineFormsTheModelsPredictionAcrossTheWindow) {
  GuestTable table;
  UseBlockRows(table);
  std::mt19937 random(120);
  for (u32 i = 0; i < 1536; ++i) Put8(kWindow + i, static_cast<u8>(random()));
  std::vector<u16> old(384);
  for (u16& v : old) v = static_cast<u16>(random() & 0xFF);
  std::vector<u8> luma, chroma, old_luma, old_chroma;
  for (u32 r = 0; r < 32; ++r) {
    for (u32 col = 0; col < 32; ++col) luma.push_back(Get8(WindowByte(0, r, col)));
  }
  for (int p = 1; p <= 2; ++p) {
    for (u32 r = 0; r < 16; ++r) {
      for (u32 col = 0; col < 16; ++col) chroma.push_back(Get8(WindowByte(p, r, col)));
    }
  }
  for (u32 i = 0; i < 384; ++i) {
    std::vector<u8>& to = i < 256 ? old_luma : old_chroma;
    to.push_back(static_cast<u8>(old[i]));
    to.push_back(static_cast<u8>(old[i] >> 8));
  }
  // Positions: on the window's corner; where the block crosses into the lower macroblock and its
  // rows take the right column's bytes; the upper macroblock's last row (count1 0 for the
  // half-sample routines); field prediction of either parity.
  struct Position {
    u32 row, col, field;
  };
  const Position luma_at[] = {{0, 0, 0}, {5, 15, 0}, {15, 7, 0}, {2, 3, 1}, {3, 14, 1}};
  const Position chroma_at[] = {{0, 0, 0}, {3, 7, 0}, {7, 5, 0}, {2, 1, 1}, {5, 6, 1}};
  std::vector<Block> blocks;
  for (u32 slot = 0; slot < 8; ++slot) {
    for (u32 c = 0; c < 2; ++c) {
      for (const Position& p : c ? std::vector<Position>(std::begin(chroma_at), std::end(chroma_at))
                                 : std::vector<Position>(std::begin(luma_at), std::end(luma_at))) {
        blocks.push_back({.chroma = c, .row = p.row, .col = p.col, .vhalf = slot & 1, .hhalf = slot >> 1 & 1,
                          .field = p.field, .average = slot >> 2});
      }
    }
  }
  const std::string paths[4] = {TempPath("luma"), TempPath("chroma"), TempPath("old_luma"), TempPath("old_chroma")};
  WriteFile(paths[0], luma);
  WriteFile(paths[1], chroma);
  WriteFile(paths[2], old_luma);
  WriteFile(paths[3], old_chroma);
  std::vector<std::string> args = {"blocks",     "--luma", paths[0],       "--chroma", paths[1],
                                   "--old-luma", paths[2], "--old-chroma", paths[3]};
  for (const Block& b : blocks) {
    char spec[64];
    std::snprintf(spec, sizeof spec, "%u,%u,%u,%u,%u,%u,%u", b.chroma, b.row, b.col, b.vhalf, b.hhalf, b.field,
                  b.average);
    args.push_back(spec);
  }
  std::istringstream model(RunModel(args));

  for (const Block& b : blocks) {
    SCOPED_TRACE(::testing::Message() << "chroma " << b.chroma << " row " << b.row << " col " << b.col << " v "
                                      << b.vhalf << " h " << b.hhalf << " field " << b.field << " average "
                                      << b.average);
    for (u32 i = 0; i < 384; ++i) Put16(kOut + 2 * i, old[i]);
    const u32 n = b.chroma ? 8 : 16;
    const u32 out = b.chroma ? kOut + 512 : kOut;
    const u32 left = kWindow + (b.chroma ? 256 : 0) + n * b.row;  // the upper macroblock's row b.row
    const auto [c1, c2] = Counts(static_cast<i32>(n >> b.field), static_cast<i32>(b.row), static_cast<i32>(n),
                                 static_cast<i32>(b.field), b.vhalf != 0);
    PutRecord(kParams,
              {U32(0x00, out), U32(0x04, b.col), U32(0x08, static_cast<u32>(c1)), U32(0x0C, static_cast<u32>(c2)),
               U32(0x10, n << b.field), U32(0x14, left), U32(0x18, left + 768)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kParams});
    const u32 slot = b.vhalf | b.hhalf << 1 | b.average << 2;
    CallGuest(ctx, b.chroma ? kChroma[slot] : kLuma[slot]);
    for (u32 i = 0; i < (b.chroma ? 128u : 256u); ++i) {
      u32 expect = 0;
      model >> expect;
      ASSERT_FALSE(model.fail()) << "model output";
      ASSERT_EQ(Get16(out + 2 * i), expect) << "sample " << i;
    }
    // The other planes of the Macroblock16 are left alone.
    for (u32 i = b.chroma ? 0 : 256; i < (b.chroma ? 256u : 384u); ++i)
      ASSERT_EQ(Get16(kOut + 2 * i), old[i]) << "sample " << i;
  }
}

// One sample pattern everywhere: window bytes all `source`, old samples all `old`.
void Uniform(u8 source, u16 old) {
  for (u32 i = 0; i < 1536; ++i) Put8(kWindow + i, source);
  for (u32 i = 0; i < 384; ++i) Put16(kOut + 2 * i, old);
}

void RunLuma(u32 routine, u32 c1, u32 c2, u32 step = 16) {
  PutRecord(kParams, {U32(0x00, kOut), U32(0x04, 0), U32(0x08, c1), U32(0x0C, c2), U32(0x10, step),
                      U32(0x14, kWindow), U32(0x18, kWindow + 768)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kParams});
  CallGuest(ctx, routine);
}

TEST(BlockRoutines, TheAverageAddsOneToASumAboveZeroAsSignedThenShiftsUnsigned) {
  GuestTable table;
  UseBlockRows(table);
  struct Case {
    u16 old;
    u8 source;
    u16 expect;
  };
  // The worked averages; 0xfffc + 2 = 0xfffe is not above zero, and its unsigned shift is 0x7fff.
  const Case cases[] = {{0, 0, 0},       {0, 1, 1},       {10, 13, 12},       {254, 255, 255},
                        {255, 255, 255}, {100, 200, 150}, {0xFFFC, 2, 0x7FFF}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "old " << k.old << " source " << int{k.source});
    Uniform(k.source, k.old);
    RunLuma(kLuma[4], 16, 0);
    for (u32 i = 0; i < 256; ++i) ASSERT_EQ(Get16(kOut + 2 * i), k.expect) << "sample " << i;
  }
}

TEST(BlockRoutines, RowCountsOfTheFullSampleFormAtLeastOneRowAndTheSecondSegmentAtMostOnce) {
  GuestTable table;
  UseBlockRows(table);
  struct Case {
    u32 c1, c2;
    u32 rows;  // output rows written
  };
  const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {3, 2, 5}, {16, 0, 16}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "counts " << k.c1 << " " << k.c2);
    Uniform(7, kUntouched);
    RunLuma(kLuma[0], k.c1, k.c2);
    for (u32 row = 0; row < 16; ++row) {
      for (u32 i = 0; i < 16; ++i) {
        ASSERT_EQ(Get16(kOut + 32 * row + 2 * i), row < k.rows ? 7 : kUntouched) << "row " << row;
      }
    }
  }
}

// ---- reconstruction ----

constexpr u32 kPrediction16 = 0x70001000, kResidual16 = 0x70001400, kOut8 = 0x70001800;

void UseReconstruction(GuestTable& table) { UseBlockRows(table); }

TEST(Reconstruction, SumsClampToZeroAndTheLanesBoundAndNarrowToTheLowByte) {
  GuestTable table;
  UseReconstruction(table);
  struct Case {
    bool add;
    i16 a, b;
    i16 bound;
    u8 expect;
  };
  // clang-format off
  const Case cases[] = {
      {true, 200, 100, 255, 255}, {true, 10, -30, 255, 0},   {true, 100, -20, 255, 80},
      {false, -5, 0, 255, 0},     {false, 300, 0, 255, 255}, {false, 128, 0, 255, 128},
      {true, 0x7FFF, 1, 255, 0},  // the wrapped sum -32768
      {false, 300, 0, 511, 44},   // 300 within the bound keeps its low byte
      {false, 100, 0, -1, 0},     // a bound below zero gives 0
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "add " << k.add << " " << k.a << " + " << k.b << " bound " << k.bound);
    for (u32 i = 0; i < 8; ++i) Put16(kBound + 2 * i, static_cast<u16>(k.bound));
    for (u32 i = 0; i < 384; ++i) {
      Put16(kPrediction16 + 2 * i, static_cast<u16>(k.a));
      Put16(kResidual16 + 2 * i, static_cast<u16>(k.b));
    }
    for (u32 i = 0; i < 400; ++i) Put8(kOut8 + i, 0x5A);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut8, kPrediction16, kResidual16});
    CallGuest(ctx, k.add ? kAddAndNarrow : kNarrow);
    for (u32 i = 0; i < 384; ++i) ASSERT_EQ(Get8(kOut8 + i), k.expect) << "byte " << i;
    for (u32 i = 384; i < 400; ++i) ASSERT_EQ(Get8(kOut8 + i), 0x5A) << "past the macroblock";
  }
}

TEST(Reconstruction, SampleNBecomesByteNWithTheBoundOfLaneNModEightAndAddressesRoundDown) {
  GuestTable table;
  UseReconstruction(table);
  const i16 bounds[8] = {255, 100, 50, 255, 255, 255, 255, 10};
  for (u32 i = 0; i < 8; ++i) Put16(kBound + 2 * i, static_cast<u16>(bounds[i]));
  for (u32 i = 0; i < 384; ++i) {
    Put16(kPrediction16 + 2 * i, static_cast<u16>(i % 251));
    Put16(kResidual16 + 2 * i, static_cast<u16>(i % 3 == 0 ? -1 : 2));
  }
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut8 + 7, kPrediction16 + 5, kResidual16 + 15});
  CallGuest(ctx, kAddAndNarrow);
  for (u32 i = 0; i < 384; ++i) {
    const i32 sum = static_cast<i32>(i % 251) + (i % 3 == 0 ? -1 : 2);
    const i32 expect = std::max(std::min(sum, static_cast<i32>(bounds[i % 8])), 0);
    ASSERT_EQ(Get8(kOut8 + i), expect) << "sample " << i;
  }
}

// ---- one predicted macroblock from set-up to the picture ----

TEST(PredictedMacroblock, TheSprToFetchTheBlockRoutinesAndTheReconstructionGiveTheModelsMacroblock) {
  GuestTable table;
  LayDistinctCode();
  for (const u32 a : {0x00290190u, 0x002904C0u, 0x00290B88u, 0x00290FB0u, 0x00292140u}) AddGameRow(table, a);
  for (const u32 a : kLuma) AddGameRow(table, a);
  for (const u32 a : kChroma) AddGameRow(table, a);
  AddGameRow(table, kAddAndNarrow);
  AddGameRow(table, kNarrow);
  table.Register();
  InstallDevices();
  // The library's words: the job buffers in the scratchpad, the tag list, the prediction, the
  // routine tables by slot (game data laid here), a 4 x 4 macroblock reference picture stored
  // column by column and the output picture, both through their uncached alias.
  constexpr u32 kRefArray = 0x00800000, kOutArray = 0x00900000, kRefDesc = 0x00640000, kOutDesc = 0x00640100;
  constexpr u32 kPmv = 0x00650000;
  Put32(game::kMbWidth, 4);   // mb_width
  Put32(game::kPictureType, 2);   // P picture
  Put32(game::kPictureStructure, 3);   // frame
  Put32(game::kJobIndex, 0);
  Put32(game::kPredictionJob0 + 0x000, 0x70000000);
  Put32(game::kPredictionJob0 + 0x004, 0x70001800);
  Put32(game::kPredictionWindow, 0x01D87000);
  Put32(game::kPrediction, 0x70003600);
  for (u32 i = 0; i < 8; ++i) {
    Put32(game::kLumaRoutines + 4 * i, kLuma[i]);
    Put32(game::kChromaRoutines + 4 * i, kChroma[i]);
  }
  for (u32 i = 0; i < 8; ++i) Put16(kBound + 2 * i, 255);
  Put32(kRefDesc + 0x00, 0x20000000 | kRefArray);
  Put32(kRefDesc + 0x10, 4);
  Put32(kOutDesc + 0x00, 0x20000000 | kOutArray);
  Put32(kOutDesc + 0x10, 4);
  for (u32 i = 0; i < 9; ++i) Put32(game::kFrameSlot0 + 4 * i, kRefDesc);
  Put32(game::kFrameOutput, kOutDesc);
  std::mt19937 random(7);
  for (u32 i = 0; i < 20 * 384; ++i) Put8(kRefArray + i, static_cast<u8>(random()));
  std::vector<i16> residual(384);
  for (u32 i = 0; i < 384; ++i) {
    residual[i] = static_cast<i16>(static_cast<i32>(random() % 81) - 40);
    Put16(0x70001800 + 2 * i, static_cast<u16>(residual[i]));
  }
  // Macroblock 5 (column 1, row 1), forward vector (5, -3): luma from (18, 14) with both
  // half-sample flags; chroma vector (2, -1): from (9, 7) with the vertical flag.
  for (u32 i = 0; i < 8; ++i) Put32(kPmv + 4 * i, 0);
  Put32(kPmv + 0, 5);
  Put32(kPmv + 4, static_cast<u32>(-3));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {5, 1, 0x8 | 0x2, 2, kPmv, kPmv + 0x20, kPmv + 0x30});
  ASSERT_EQ(CallGuest(ctx, 0x00290190, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get32(0x1000D400) & 0x100, 0u) << "the chain has ended";
  SetArgs(ctx, {0});
  CallGuest(ctx, 0x00290FB0);

  // The model's prediction from the reference samples of macroblocks (column 1-2, row 0-1),
  // laid out from the picture's column-major array (macroblock (c, r) at (4c + r) * 384).
  const auto ref_mb = [&](u32 col, u32 row) { return kRefArray + (4 * col + row) * 384; };
  std::vector<u8> luma, chroma, zeros_l(512, 0), zeros_c(256, 0);
  for (u32 r = 0; r < 32; ++r) {
    for (u32 col = 0; col < 32; ++col) luma.push_back(Get8(ref_mb(1 + col / 16, r / 16) + 16 * (r % 16) + col % 16));
  }
  for (u32 plane = 0; plane < 2; ++plane) {
    for (u32 r = 0; r < 16; ++r) {
      for (u32 col = 0; col < 16; ++col) {
        chroma.push_back(Get8(ref_mb(1 + col / 8, r / 8) + 256 + 64 * plane + 8 * (r % 8) + col % 8));
      }
    }
  }
  const std::string paths[4] = {TempPath("mb_luma"), TempPath("mb_chroma"), TempPath("mb_old_luma"),
                                TempPath("mb_old_chroma")};
  WriteFile(paths[0], luma);
  WriteFile(paths[1], chroma);
  WriteFile(paths[2], zeros_l);
  WriteFile(paths[3], zeros_c);
  std::istringstream model(RunModel({"blocks", "--luma", paths[0], "--chroma", paths[1], "--old-luma", paths[2],
                                     "--old-chroma", paths[3], "0,14,2,1,1,0,0", "1,7,1,1,0,0,0"}));
  const u32 out = kOutArray + (4 * 1 + 1) * 384;
  for (u32 n = 0; n < 384; ++n) {
    i32 pred = 0;
    model >> pred;
    ASSERT_FALSE(model.fail());
    const i32 expect = std::clamp(pred + residual[n], 0, 255);
    ASSERT_EQ(Get8(out + n), expect) << "sample " << n;
  }
}

}  // namespace
}  // namespace zo2zori::testing
