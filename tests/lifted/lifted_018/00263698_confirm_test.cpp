// The confirm message choice: the whole table of modes, entry words, entry flags and free-space
// counts (with the edge values 70/69 and 60/59, an entry word of -2, flags 0 and 2) with the
// message builder stood in for; the tail jump's registers; modes without a message; the budget
// check of mode 1 and a mode byte changed there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x4E00;

// Slot 1, row 3 standing for entry 5.
void LayScreen(u32 mode, i32 word, u32 flag, i32 free_count) {
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  Put8(kWork + 0x11, mode);
  Put16(kWork + 0xDD2, 3);
  Put8(kWork + 0xDD6, 1);
  Put8(kWork + 0x42F0 + 4 * 3 + 1, 5);
  Put32(kWork + 0xB4 + 384 + 48 * 5, static_cast<u32>(word));
  Put8(kWork + 0x40 + 8 + 5, flag);
  Put32(kWork + 0x60 + 32, static_cast<u32>(free_count));
}

TEST(ConfirmMessageChoice, TheWholeTable) {
  Rows rows({game::kConfirm});
  struct Case {
    u32 mode;
    i32 word;
    u32 flag;
    i32 free_count;
    u32 message;  // 0: none
  };
  // clang-format off
  const Case cases[] = {
      {2, -1, 1, 0, 12},  {2, -2, 0, 0, 12},  {2, 0, 1, 0, 12},   {2, 4, 0, 0, 9},     {2, 4, 2, 0, 9},
      {4, -5, 0, 0, 22},  {4, 0, 1, 0, 22},   {4, 0, 0, 0, 9},    {1, -1, 0, 70, 8},   {1, -1, 1, 69, 18},
      {1, -1, 0, -70, 18}, {1, 3, 0, 0, 10},  {1, -2, 2, 0, 10},  {1, 3, 1, 70, 10},   {1, -2, 1, 69, 18},
      {3, -1, 0, 60, 8},  {3, -1, 0, 59, 24}, {3, 3, 0, 0, 10},   {3, 3, 1, 60, 10},   {3, 3, 1, 59, 24},
      {0, -1, 0, 99, 0},  {5, -1, 0, 99, 0},  {255, 3, 1, 99, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(k.word) + " " + std::to_string(k.flag) + " " +
                 std::to_string(k.free_count));
    LayScreen(k.mode, k.word, k.flag, k.free_count);
    StandIns s;
    s.Strict({game::kConfirm});
    s.Add(game::kBuild, StandIns::Returns(0x1234));
    MemorySnapshot before({{kWork, kWorkBytes}});
    lifted::Context ctx = NewGuestContext();
    CallGuest(ctx, game::kConfirm);
    EXPECT_EQ(before.Describe(), "");
    if (k.message == 0) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kBuild}));
    const RecordedCall& b = s.Calls(game::kBuild)[0];
    EXPECT_EQ(b.Arg(0), k.message);
    EXPECT_EQ(b.Ra(), kReturnSentinel) << "a tail jump";
    EXPECT_EQ(b.Sp(), kTestSp);
  }
}

TEST(ConfirmMessageChoice, ModeOneChecksTheBudgetAndReadsTheModeAgain) {
  Rows rows({game::kConfirm});
  struct Case {
    u32 mode, changed_to;
    size_t heads;
    u32 message;
  };
  for (const Case k : {Case{1, 1, 1, 8}, Case{3, 3, 0, 8}, Case{1, 2, 1, 0}, Case{1, 3, 1, 8}}) {
    LayScreen(k.mode, -1, 0, 80);
    StandIns s;
    s.Add(game::kBuild);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const u32 to = k.changed_to;
    heads.At(1, [to](lifted::Context&) { Put8(kWork + 0x11, to); });
    CallGuest(ctx, game::kConfirm);
    EXPECT_EQ(heads.Count(0x00264F4C), k.heads);
    EXPECT_EQ(heads.Heads().size(), k.heads);
    ASSERT_EQ(s.Calls(game::kBuild).size(), k.message != 0 ? 1u : 0u);
    if (k.message != 0) {
      EXPECT_EQ(s.Calls(game::kBuild)[0].Arg(0), k.message);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
