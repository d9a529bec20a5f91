// Tests of the model draw list of generated/guest/lifted_000/0010f1a0.cpp: the matrix pass's
// choice by mode byte, the depth sort against a plain sort (a case worked by hand, its tie rule, keys
// whose exponent field is zero counting as zero, matrices moved with their entries, a full list),
// and the render's two groups, pixel tests and wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <random>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

u32 Effect(u32 i) { return game::kEffects + 256 * i; }

TEST(DrawListPass, TheModeByteChoosesTheMatrixRoutineInTheGamesOrder) {
  struct Mode {
    u8 mode;
    u32 routine;
  };
  // Several bytes set more than one bit to pin the priority: 0xA1 goes with 0x80, 0x61 with 0x20,
  // and 0x51 with 0x41. 0x11 has a routine of its own, while 0x10 without bit 0 falls to the same
  // routine as 0x00 and 0x0E.
  const Mode modes[] = {{0x80, 0x00276810}, {0xA1, 0x00276810}, {0x61, 0x001882A0}, {0x20, 0x001882A0},
                        {0x41, 0x00111B88}, {0x51, 0x00111B88}, {0x11, 0x00111948}, {0x01, 0x001117E8},
                        {0x10, 0x00111AA8}, {0x00, 0x00111AA8}, {0x0E, 0x00111AA8}};
  GuestTable table;
  AddGameRow(table, game::kMatrixPass);
  table.Register();
  StandIns s;
  for (u32 a : {game::kProduct, 0x001882A0u, 0x00111B88u, 0x00111948u, 0x001117E8u, 0x00111AA8u}) s.Add(a);
  const u32 n = static_cast<u32>(std::size(modes));
  for (u32 i = 0; i < n; ++i) {
    const u32 e = Effect(7 * i + 3);  // listed out of table order: the list decides
    Put8(e + 12, modes[i].mode);
    Put32(e + 32, 0x00250000 + 64 * i);
    Put32(game::kDrawList + 4 * i, e);
  }
  // A pass that ran one entry too far would record an extra call here and fail the comparison of
  // the call order.
  Put32(game::kDrawList + 4 * n, Effect(500));  // past the count
  Put32(game::kDrawCount, n);
  const MemorySnapshot memory({{0x00100000, 0x1C00000}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kMatrixPass);
  std::vector<u32> want;
  for (const Mode& m : modes) want.push_back(m.routine);
  ASSERT_EQ(s.Order(), want);
  // Calls are kept per routine, so this counts how many of each routine's calls have been matched.
  // Modes 0x10, 0x00 and 0x0E, at i = 8, 9 and 10, are calls 0, 1 and 2 of 0x00111AA8.
  std::map<u32, size_t> seen;
  for (u32 i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const RecordedCall& call = s.Calls(modes[i].routine)[seen[modes[i].routine]++];
    const u32 e = Effect(7 * i + 3);
    if (modes[i].routine == 0x00276810) {
      EXPECT_EQ(call.Arg(0), game::kDrawListMatrices + 64 * i);
      EXPECT_EQ(call.Arg(1), 0x002B5C00u);
      EXPECT_EQ(call.Arg(2), 0x00250000u + 64 * i) << "the owner's matrix";
    } else {
      EXPECT_EQ(call.Arg(0), e);
      EXPECT_EQ(call.Arg(1), game::kDrawListMatrices + 64 * i);
    }
  }
  EXPECT_EQ(memory.ChangesOutside({{kTestStackLow, kTestSp - kTestStackLow}}), "");
}

// ---- the depth sort ----

struct SortRun {
  std::vector<u32> sorted;           // the effect numbers of ModelDrawList.sorted
  std::vector<u32> matrix_tags;      // the tag word (+0) of each place's matrix
  std::vector<u32> keys;             // the key word of each place
};

// Lays n entries (effect i at listing place i) whose matrices carry the tag 0x1000 + i at +0,
// the key at +56 and their place number in the other words, sorts, and reads the result.
SortRun Sort(const std::vector<u32>& keys) {
  GuestTable table;
  AddGameRow(table, game::kSort);
  table.Register();
  const u32 n = static_cast<u32>(keys.size());
  for (u32 i = 0; i < n; ++i) {
    Put32(game::kDrawList + 4 * i, Effect(i));
    // Every word names the place it came from: the matrix of place 3 holds 0x1003 at word 0 and 49
    // at word 1. A matrix moved only in part is therefore noticed after the sort.
    for (u32 w = 0; w < 16; ++w)
      Put32(game::kDrawListMatrices + 64 * i + 4 * w, w == 0 ? 0x1000 + i : w == 14 ? keys[i] : i * 16 + w);
  }
  Put32(game::kDrawListSorted + 4 * n, 0xDEADBEEF);
  Put32(game::kDrawCount, n);
  // Taken after the setup writes and before the call, so that only changes made by the sort are
  // reported.
  const MemorySnapshot list({{game::kDrawList, 4 * 512}, {game::kDrawCount, 4}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kSort);
  EXPECT_EQ(list.Describe(), "") << "the count and the listing order are kept";
  EXPECT_EQ(Get32(game::kDrawListSorted + 4 * n), 0xDEADBEEFu) << "nothing past the count";
  SortRun r;
  for (u32 i = 0; i < n; ++i) {
    r.sorted.push_back((Get32(game::kDrawListSorted + 4 * i) - game::kEffects) / 256);
    r.matrix_tags.push_back(Get32(game::kDrawListMatrices + 64 * i) - 0x1000);
    r.keys.push_back(Get32(game::kDrawListMatrices + 64 * i + 56));
    // The tag gives the place this matrix was listed at, and the other words must carry that same
    // number. Word 14 is left out because it holds the key, which is returned for the caller to
    // check.
    const u32 from = r.matrix_tags.back();
    for (u32 w = 1; w < 16; ++w) {
      if (w != 14) {
        EXPECT_EQ(Get32(game::kDrawListMatrices + 64 * i + 4 * w), from * 16 + w) << "place " << i << " word " << w;
      }
    }
  }
  EXPECT_EQ(r.sorted, r.matrix_tags) << "each matrix moves with its entry";
  return r;
}

TEST(DepthSort, HandWorkedCasesAndTheTieRule) {
  struct Case {
    const char* name;
    std::vector<u32> keys;
    std::vector<u32> order;
  };
  // In the five worked entries, gap 4 exchanges A and E, giving E B C D A, and gap 1 then carries
  // D to the front: D E B C A, or 3, 4, 1, 2, 0. A stable sort would give 3, 1, 2, 4, 0. In the
  // denormal case, comparing the small values as they stand would give 4, 1, 3, 0, 2.
  const Case cases[] = {
      {"one entry", {Bits(3)}, {0}},
      {"two in order", {Bits(1), Bits(2)}, {0, 1}},
      {"equal keys are never exchanged", {Bits(1), Bits(1), Bits(1)}, {0, 1, 2}},
      // A, B, C, D, E with keys 2, 1, 1, 0, 1: gaps 4 then 1; E overtakes B and C.
      {"five worked entries", {Bits(2), Bits(1), Bits(1), Bits(0), Bits(1)}, {3, 4, 1, 2, 0}},
      {"five descending", {Bits(5), Bits(4), Bits(3), Bits(2), Bits(1)}, {4, 3, 2, 1, 0}},
      // Words with a zero exponent field count as zero: equal to 0 and -0, never exchanged.
      {"denormal keys count as zero", {0x00000001, 0x80000000, 0x007FFFFF, 0x00000000, Bits(-1)}, {4, 1, 2, 3, 0}},
      {"negative depths first", {Bits(0.5f), Bits(-2), Bits(-0.25f), Bits(1e30f)}, {1, 2, 0, 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Sort(k.keys).sorted, k.order);
  }
}

TEST(DepthSort, AnEmptyListWritesNothing) {
  GuestTable table;
  AddGameRow(table, game::kSort);
  table.Register();
  Put32(game::kDrawCount, 0);
  // The zero count is already in place when the snapshot is taken, so any difference outside the
  // stack comes from the sort.
  const MemorySnapshot memory({{0x00100000, 0x1C00000}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kSort);
  EXPECT_EQ(memory.ChangesOutside({{kTestStackLow, kTestSp - kTestStackLow}}), "");
}

TEST(DepthSort, DistinctKeysEndInThePlainSortsOrderUpToAFullList) {
  std::mt19937 rng(105);
  // 14, 41, 122 and 365 are each one more than a term of 1, 4, 13, 40, 121, 364, the series of
  // three times the last plus one that starts with the gaps of the worked case. 512 fills the
  // list.
  for (u32 n : {2u, 3u, 13u, 14u, 41u, 122u, 365u, 512u}) {
    SCOPED_TRACE(n);
    std::vector<u32> keys;
    std::vector<float> values;
    for (u32 i = 0; i < n; ++i) {
      const float v = std::uniform_real_distribution<float>(-1000, 1000)(rng);
      values.push_back(v);
      keys.push_back(Bits(v));
    }
    std::vector<u32> want(n);
    for (u32 i = 0; i < n; ++i) want[i] = i;
    // Sorts places rather than values, to match SortRun::sorted. std::sort leaves the order of
    // equal keys open, so this comparison of places only holds for distinct keys.
    std::sort(want.begin(), want.end(), [&](u32 a, u32 b) { return values[a] < values[b]; });
    EXPECT_EQ(Sort(keys).sorted, want);
  }
}

TEST(DepthSort, RepeatedKeysStillEndInAscendingOrder) {
  std::mt19937 rng(7);
  std::vector<u32> keys;
  // Nine values over 300 entries force many ties. Their final places depend on the gaps, so only
  // the keys are checked here, while Sort still checks that each matrix stayed with its entry.
  for (u32 i = 0; i < 300; ++i) keys.push_back(Bits(static_cast<float>(rng() % 9)));
  const SortRun r = Sort(keys);
  for (size_t i = 1; i < r.keys.size(); ++i)
    EXPECT_LE(std::bit_cast<float>(r.keys[i - 1]), std::bit_cast<float>(r.keys[i]));
}

// ---- the render ----

TEST(DrawListRender, DrawsTheDepthWritingGroupFirstThenTheRestWithDepthWritesOff) {
  GuestTable table;
  AddGameRow(table, game::kRenderList);
  table.Register();
  StandIns s;
  for (u32 a : {game::kLoadFog, game::kSetPixelTest, game::kDrawListModel, game::kSync}) s.Add(a);
  // Copies the 16 bytes behind a0 and a1 when the call is made, since records in the caller's
  // frame may be gone once it returns.
  s.Capture(game::kLoadFog, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 16)});
  Put32(0x002B6078, 0x3F000000);
  Put32(0x002B607C, 0x42C80000);
  // Sorted places 0..4: depth-writing at 1 and 3.
  const u8 flags[] = {0x00, 0x10, 0xEF, 0xFF, 0x01};
  for (u32 i = 0; i < 5; ++i) {
    const u32 e = Effect(20 + i);
    Put32(game::kDrawListSorted + 4 * i, e);
    // Bit 0x10 decides the group: 0xEF has every other bit set and still belongs to the second
    // group, while 0x10 alone is enough for the first.
    Put8(e + 15, flags[i]);
    Put32(e + 4, 0x00260000 + 0x100 * i);
  }
  Put32(game::kDrawCount, 5);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kRenderList);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kLoadFog, game::kSetPixelTest, game::kDrawListModel,
                                         game::kDrawListModel, game::kSetPixelTest, game::kDrawListModel,
                                         game::kDrawListModel, game::kDrawListModel, game::kSync}));
  const RecordedCall& load = s.Calls(game::kLoadFog)[0];
  auto w = [](const std::vector<u8>& b) { return b[12] | b[13] << 8 | b[14] << 16 | static_cast<u32>(b[15]) << 24; };
  EXPECT_EQ(w(load.windows[0]), 0x3F000000u);
  EXPECT_EQ(w(load.windows[1]), 0x42C80000u);
  for (u32 t = 0; t < 2; ++t) {
    const RecordedCall& test = s.Calls(game::kSetPixelTest)[t];
    std::vector<u64> args;
    for (int a = 0; a < 8; ++a) args.push_back(test.Arg(a));
    // The arguments are the fields of TEST from the lowest bit up: 1 at bit 12, 1 at bit 16 and 3
    // at bit 17 make 0x71000. With t = 1 the alpha test is on with method NEVER, so every pixel
    // fails it, and the fail action of 1 writes the frame buffer but not depth. The depth test
    // itself stays the same in both groups.
    EXPECT_EQ(args, (std::vector<u64>{t, 0, 0, 1, 0, 0, 1, 3})) << "TEST_2 = " << (t == 0 ? "0x71000" : "0x71001");
    EXPECT_EQ(static_cast<i32>(test.Word(0)), 2) << "the ninth argument selects TEST_2";
  }
  // Each group keeps the sorted order, so places 1 and 3 come first and then 0, 2 and 4. The
  // matrix goes by the place and not by the draw number: the first draw uses the matrix at +64.
  const u32 order[] = {1, 3, 0, 2, 4};
  for (u32 k = 0; k < 5; ++k) {
    const RecordedCall& d = s.Calls(game::kDrawListModel)[k];
    const u32 i = order[k];
    EXPECT_EQ(d.Arg(0), 0x00260000u + 0x100 * i);
    EXPECT_EQ(d.Arg(1), Effect(20 + i));
    EXPECT_EQ(d.Arg(2), game::kDrawListMatrices + 64 * i) << "the sorted place's matrix";
  }
  EXPECT_EQ(s.Calls(game::kSync)[0].Arg(0), 0u);
}

TEST(DrawListRender, AnEmptyListStillSetsBothTestsAndWaits) {
  GuestTable table;
  AddGameRow(table, game::kRenderList);
  table.Register();
  StandIns s;
  for (u32 a : {game::kLoadFog, game::kSetPixelTest, game::kDrawListModel, game::kSync}) s.Add(a);
  Put32(game::kDrawCount, 0);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kRenderList);
  // No model call may appear, but the load, both pixel tests and the wait do not depend on the
  // count.
  EXPECT_EQ(s.Order(), (std::vector<u32>{0x002764A0, 0x00110550, 0x00110550, 0x00281C38}));
}

}  // namespace
