// The button assignment screen's element group switch, its init and its bar-opening per-frame
// step: every group opened and closed byte for byte (what changed and what was left alone), the
// groups and modes that write nothing, the loop heads charged per group; the init's result; the
// bars made in the frames counted 5 and 11 only, from the layout records, with the call site.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kInit = 0x00261550;
constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x7000;
constexpr u32 kLayout = 0x00B00000;

struct Group {
  u32 first, count, head;
};
constexpr Group kGroups[] = {
    {19888, 15, 0x00262C98}, {22288, 15, 0x00262CF0}, {24688, 1, 0x00262D40}, {24848, 15, 0x00262D90}};

// The changes MemorySnapshot::Describe shows when group g's records get state and delay over
// poisoned bytes.
std::string GroupChanges(const Group& g, u32 state, u32 delay) {
  std::string out;
  for (u32 k = 0; k < g.count; ++k) {
    const u32 e = kWork + g.first + 160 * k;
    char line[96];
    std::snprintf(line, sizeof line, "0x%08X: CD -> %02X\n0x%08X: CD -> %02X\n", e + 32, state, e + 35, delay);
    out += line;
  }
  return out;
}

struct SwitchRun {
  std::string changes;
  RecordList<u32> heads;
};
SwitchRun RunSwitch(u64 group, u64 mode) {
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  MemorySnapshot before({{kWork, kWorkBytes}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {group, mode, 0});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kElementGroupSwitch);
  return {before.Describe(), heads.Heads()};
}

TEST(ElementGroupSwitch, OpensAndClosesEveryGroupByteForByte) {
  Rows rows({game::kElementGroupSwitch});
  StandIns s;
  s.Strict({game::kElementGroupSwitch});
  for (u32 g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    const SwitchRun closed = RunSwitch(g, 2);
    EXPECT_EQ(closed.changes, GroupChanges(kGroups[g], 2, 0));
    EXPECT_EQ(closed.heads, std::vector<u32>(kGroups[g].count, kGroups[g].head));
    const SwitchRun opened = RunSwitch(g, 1);
    EXPECT_EQ(opened.changes, GroupChanges(kGroups[g], 0, 15));
    EXPECT_EQ(opened.heads, std::vector<u32>(kGroups[g].count, kGroups[g].head));
  }
  // Group 2 is the two bytes +24720 and +24723; the last byte group 3 touches is +27123.
  EXPECT_EQ(GroupChanges(kGroups[2], 2, 0), "0x00A06090: CD -> 02\n0x00A06093: CD -> 00\n");
  EXPECT_NE(GroupChanges(kGroups[3], 2, 0).find("0x00A069F3: CD -> 00\n"), std::string::npos);
  EXPECT_TRUE(s.Order().empty());
}

TEST(ElementGroupSwitch, OtherGroupsAndModesWriteNothing) {
  Rows rows({game::kElementGroupSwitch});
  struct Case {
    u64 group, mode;
    size_t heads;
  };
  // clang-format off
  const Case cases[] = {
      {4, 2, 0}, {Arg32(0xFFFFFFFF), 1, 0}, {u64{1} << 32, 2, 0},  // no group: no visit
      {0, 0, 15}, {3, 3, 15}, {2, 0, 1},                            // no mode: every record visited
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.group << " " << k.mode);
    const SwitchRun r = RunSwitch(k.group, k.mode);
    EXPECT_EQ(r.changes, "");
    EXPECT_EQ(r.heads.size(), k.heads);
  }
}

TEST(ElementGroupSwitch, RepeatsLeaveTheSameBytes) {
  Rows rows({game::kElementGroupSwitch});
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  for (u64 mode : {2u, 2u, 1u, 1u}) {
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {1, mode, 0});
    CallGuest(ctx, game::kElementGroupSwitch);
    for (u32 k = 0; k < 15; ++k) {
      const u32 e = kWork + 22288 + 160 * k;
      EXPECT_EQ(Get8(e + 32), mode == 2 ? 2 : 0);
      EXPECT_EQ(Get8(e + 35), mode == 2 ? 0 : 15);
    }
  }
}

TEST(ButtonScreenInit, AsksToWaitForTheDiscRead) {
  Rows rows({kInit});
  EXPECT_EQ(Call(kInit, {}, Returns::kWord).v0, 1u);
}

TEST(ButtonScreenBars, OpenInTheFramesCountedFiveAndEleven) {
  Rows rows({game::kBarStep});
  struct Case {
    i32 counter;
    i32 record;  // -1: no window
  };
  const Case cases[] = {{5, 0},   {11, 1},  {0, -1},  {4, -1},  {6, -1}, {10, -1},
                        {12, -1}, {17, -1}, {23, -1}, {-1, -1}, {-5, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    Poison(kWork, 64);
    Put32(game::kWorkWord, kWork);
    Put32(kWork + 28, static_cast<u32>(k.counter));
    Put32(game::kLayoutWord, kLayout);
    StandIns s;
    s.Strict({game::kBarStep});
    s.Add(game::kWindow, StandIns::Returns(0x12345));
    MemorySnapshot before({{kWork, 64}, {kLayout, 160}});
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kBarStep, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(before.Describe(), "");
    EXPECT_EQ(heads.Heads(), std::vector<u32>(11, 0x00261A90));
    const auto& calls = s.Calls(game::kWindow);
    if (k.record < 0) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Arg(0), kLayout + 80u * static_cast<u32>(k.record));
    EXPECT_EQ(calls[0].Arg(1), 1u);
    EXPECT_EQ(calls[0].Ra(), game::kBarStep + 16);
  }
}

}  // namespace
}  // namespace zo2zori::testing
