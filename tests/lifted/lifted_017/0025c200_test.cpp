// Tests of the first-screen submenu set-up (generated/guest/lifted_017/0025c200.cpp): the areas
// carved from the pool, the work area byte for byte on poisoned memory, the request words, the
// calls with their registers and return addresses, and the two window layout records. The
// round-up, word clear, pad record and key repeat routines are stand-ins (the round-up and the
// clear doing what the routines do, so the work area shows the set-up's own stores).
#include <gtest/gtest.h>

#include <map>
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

constexpr u32 kScreenState = 0x00F00000;
constexpr u32 kWorkBytes = 109696;

struct Request {
  u32 pool = 0x01000000;
  u32 record = 0x003B8C80;
  u32 list_mode = 0;
  u32 variant = 0;
  u32 flag = 0;
};

struct SetUpRun {
  std::map<u32, RecordList<RecordedCall>> calls;
  RecordList<u32> order;
  u32 entry_sp = 0;
};

// Lays the request, poisons the work area, buffers and screen state, runs the set-up.
SetUpRun RunSetUp(const Request& r) {
  Rows rows({game::kSetUp});
  StandIns s;
  s.Add(game::kRoundUp, [](Context& c) {
    const u32 v = static_cast<u32>(c.gpr[lifted::kA0]), m = static_cast<u32>(c.gpr[lifted::kA1]);
    const u32 rem = v % m;
    c.gpr[lifted::kV0] = Arg32(rem == 0 ? v : v + m - rem);
  });
  s.Add(game::kZeroFill, [](Context& c) {
    const u32 a = static_cast<u32>(c.gpr[lifted::kA0]), n = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 i = 0; i < n; ++i) Put32(a + 4 * i, 0);
  });
  s.Add(game::kSetKeyRepeat);
  s.Add(game::kInputPort);
  Poison(r.pool - 256, 160000);
  Poison(kScreenState, 192);
  Put32(game::kMenuPool, r.pool);
  Put32(game::kLayoutWord, kScreenState);
  Put32(game::kRecordWord, r.record);
  Put32(game::kPictureWord, 0x00A00000);
  Put32(game::kModeWord, r.list_mode);
  Put32(game::kReloaded, r.variant);
  Put32(game::kNested4, r.flag);
  Put32(game::kRequestLast, 0x12345678);
  Put32(game::kFirstCount, 0x77);
  Put32(game::kItemCount, 0x66);
  Put32(game::kRepeatTable + 4, 0x55);
  Put32(game::kPortWord, 0x44);
  Context ctx = NewGuestContext();
  SetUpRun run;
  run.entry_sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  Poison(run.entry_sp - 48, 48, 0xAB);
  ctx.gpr[lifted::kV0] = 0;
  CallGuest(ctx, game::kSetUp);
  for (u32 a : {game::kRoundUp, game::kZeroFill, game::kSetKeyRepeat, game::kInputPort}) run.calls[a] = s.Calls(a);
  run.order = s.Order();
  // The frame is lowered by 48 and nothing is stored in it.
  EXPECT_EQ(GetBytes(run.entry_sp - 48, 48), std::vector<u8>(48, 0xAB));
  return run;
}

// The work area as the set-up leaves it on return, for one list mode and the start flags.
std::vector<u8> ExpectedWorkArea(u32 end, const Request& r) {
  std::vector<u8> w(kWorkBytes, 0);
  auto put32 = [&](u32 o, u32 v) {
    for (int i = 0; i < 4; ++i) w[o + i] = static_cast<u8>(v >> (8 * i));
  };
  w[1] = 1;
  w[18] = 1;
  w[914] = 1;
  w[19] = r.variant == 2;
  w[20] = r.flag == 1;
  w[21] = r.variant == 3;
  put32(36, end);
  if (r.list_mode == 0) {
    const u8 first[] = {1, 2, 3, 4, 5, 6}, second[] = {7, 8, 10, 11, 12};
    for (int i = 0; i < 6; ++i) w[920 + i] = first[i];
    for (int i = 0; i < 5; ++i) w[17191 + i] = second[i];
    put32(8, Bits(164.0f));
  } else if (r.list_mode == 1) {
    const u8 first[] = {1, 2, 4, 5}, second[] = {7, 8, 11, 13, 12};
    for (int i = 0; i < 4; ++i) w[920 + i] = first[i];
    for (int i = 0; i < 5; ++i) w[17191 + i] = second[i];
    put32(8, Bits(168.0f));
  }
  return w;
}

TEST(FirstSubmenuSetUp, CarvesTheAreasFromThePool) {
  struct Case {
    u32 pool, save_image, second, end;  // offsets from the pool start
  };
  const std::vector<Case> cases = {
      {0x01000000, 109696, 139520, 156960},  // P a multiple of 128
      {0x01000004, 109820, 139644, 157084},  // P 4 past a multiple of 128
      {0x01000070, 109712, 139536, 156976},  // P 112 past: 16 bytes bring P + 109,696 up to 128
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.pool);
    Request r;
    r.pool = k.pool;
    const SetUpRun run = RunSetUp(r);
    EXPECT_EQ(Get32(game::kWorkWord), k.pool);
    EXPECT_EQ(Get32(game::kImageBuffer), k.pool + k.save_image);
    EXPECT_EQ(Get32(game::kPictureBuffer), k.pool + k.second);
    EXPECT_EQ(Get32(game::kFreeWord), k.pool + k.end);
    EXPECT_EQ(Get32(k.pool + 36), k.pool + k.end);
    // The round-ups and the clear, in order, with their arguments and return addresses.
    const auto& up = run.calls.at(game::kRoundUp);
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(up[0].Arg(0), Arg32(k.pool + 109696));
    EXPECT_EQ(up[0].Arg(1), 128u);
    EXPECT_EQ(up[0].Ra(), 0x0025C234u);
    EXPECT_EQ(up[1].Arg(0), Arg32(k.pool + k.save_image + 29744));
    EXPECT_EQ(up[1].Arg(1), 128u);
    EXPECT_EQ(up[1].Ra(), 0x0025C24Cu);
    EXPECT_EQ(up[2].Arg(0), Arg32(k.pool + k.second + 17440));
    EXPECT_EQ(up[2].Arg(1), 16u);
    EXPECT_EQ(up[2].Ra(), 0x0025C270u);
    const auto& clear = run.calls.at(game::kZeroFill);
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].Arg(0), Arg32(k.pool));
    EXPECT_EQ(clear[0].Arg(1), 27424u);
    EXPECT_EQ(clear[0].Ra(), 0x0025C264u);
    for (const auto& call : up) EXPECT_EQ(call.Sp(), run.entry_sp - 48);
    EXPECT_EQ(clear[0].Sp(), run.entry_sp - 48);
    // Nothing between the work area and the buffers is touched: the bytes before the pool and
    // after the work area up to the end keep their poison.
    EXPECT_EQ(GetBytes(k.pool - 256, 256), std::vector<u8>(256, 0xCD));
    EXPECT_EQ(GetBytes(k.pool + kWorkBytes, 40000), std::vector<u8>(40000, 0xCD));
  }
}

TEST(FirstSubmenuSetUp, WorkAreaByteForByteAndTheRequestWords) {
  struct Case {
    const char* name;
    Request r;
    u32 first_count, second_count;  // 0x440fc0, 0x440fc4 afterwards
    u32 driver_word;                // 0x428034 afterwards
  };
  const std::vector<Case> cases = {
      {"list mode 0", {0x01000000, 0x003B8C80, 0, 0, 0}, 6, 5, 1},
      {"list mode 1", {0x01000000, 0x003B8C80, 1, 0, 0}, 4, 5, 1},
      {"list mode 2", {0x01000000, 0x003B8C80, 2, 0, 0}, 0x77, 0x66, 1},
      {"list mode -1", {0x01000000, 0x003B8C80, 0xFFFFFFFF, 0, 0}, 0x77, 0x66, 1},
      {"start variant 2", {0x01000000, 0x003B8C80, 0, 2, 0}, 6, 5, 1},
      {"start variant 3", {0x01000000, 0x003B8C80, 1, 3, 0}, 4, 5, 0},
      {"variant 2 and flag 1", {0x01000000, 0x003B8C80, 0, 2, 1}, 6, 5, 1},
      {"flag 2 raises nothing", {0x01000000, 0x003B8C80, 0, 0, 2}, 6, 5, 1},
      {"variant 0x102 is not 2", {0x01000000, 0x003B8C80, 0, 0x102, 0}, 6, 5, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RunSetUp(k.r);
    const u32 end = Get32(game::kFreeWord);
    EXPECT_EQ(GetBytes(k.r.pool, kWorkBytes), ExpectedWorkArea(end, k.r));
    EXPECT_EQ(Get32(game::kFirstCount), k.first_count);
    EXPECT_EQ(Get32(game::kItemCount), k.second_count);
    EXPECT_EQ(Get32(game::kRepeatTable + 4), k.driver_word);
    EXPECT_EQ(Get32(game::kReloaded), 0u);
    EXPECT_EQ(Get32(game::kNested4), 0u);
    EXPECT_EQ(Get32(game::kRequestLast), 0u);
    EXPECT_EQ(Get32(game::kModeWord), k.r.list_mode) << "left as it was";
    EXPECT_EQ(Get32(game::kRecordWord), k.r.record) << "left as it was";
    EXPECT_EQ(Get32(game::kPictureWord), 0x00A00000u) << "not used";
  }
}

TEST(FirstSubmenuSetUp, PadRecordChoiceAndKeyRepeatCalls) {
  struct Case {
    u32 record;
    std::vector<u32> choices;  // a0 of each call of the pad record choice
  };
  const std::vector<Case> cases = {
      {0x003B8C80, {1}},
      {0x003B8F10, {2}},
      {0, {}},
      {0x003B8C84, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.record);
    Request r;
    r.record = k.record;
    const SetUpRun run = RunSetUp(r);
    const auto& pick = run.calls.at(game::kInputPort);
    ASSERT_EQ(pick.size(), k.choices.size());
    for (size_t i = 0; i < pick.size(); ++i) {
      EXPECT_EQ(pick[i].Arg(0), k.choices[i]);
      EXPECT_EQ(pick[i].Ra(), k.choices[i] == 1 ? 0x0025C478u : 0x0025C490u);
      EXPECT_EQ(pick[i].Sp(), run.entry_sp - 48);
    }
    EXPECT_EQ(Get32(game::kPortWord), 0x44u) << "written only by the pad record routine";
    const auto& keys = run.calls.at(game::kSetKeyRepeat);
    ASSERT_EQ(keys.size(), 6u);
    const u32 masks[] = {1, 2, 4, 8, 16, 32};
    const u32 returns[] = {0x0025C4A0, 0x0025C4B0, 0x0025C4C0, 0x0025C4D0, 0x0025C4E0, 0x0025C4F0};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(keys[i].Arg(0), masks[i]);
      EXPECT_EQ(keys[i].Arg(1), ~u64{0});
      EXPECT_EQ(keys[i].Arg(2), ~u64{0});
      EXPECT_EQ(keys[i].Ra(), returns[i]);
    }
    // The order of all calls: three round-ups around the clear, the pad record, the key repeats.
    std::vector<u32> order = {game::kRoundUp, game::kRoundUp, game::kZeroFill, game::kRoundUp};
    for (size_t i = 0; i < k.choices.size(); ++i) order.push_back(game::kInputPort);
    for (int i = 0; i < 6; ++i) order.push_back(game::kSetKeyRepeat);
    EXPECT_EQ(run.order, order);
  }
}

TEST(FirstSubmenuSetUp, WindowLayoutRecordsOfTheFirstScreen) {
  struct Case {
    u32 list_mode;
    u32 record0_x;  // bits of record 0's +0
  };
  const std::vector<Case> cases = {{0, Bits(164.0f)}, {1, Bits(168.0f)}, {2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.list_mode);
    Request r;
    r.list_mode = k.list_mode;
    RunSetUp(r);
    // The game's table, record 0 then record 1: words +0 ... +72, bytes +76 and +77.
    const std::vector<u32> record0 = {k.record0_x,   Bits(24.0f),  Bits(464.0f), Bits(40.0f), Bits(16.0f),
                                      Bits(16.0f),   Bits(5.0f),   Bits(50.0f),  Bits(5.0f),  Bits(125.0f),
                                      Bits(150.0f),  Bits(128.0f), 0,            0,           0xFFFFFFFF,
                                      0xFFFFFFFF,    10,           1,            0xFFFFFFFF};
    std::vector<u32> record1 = record0;
    record1[0] = Bits(16.0f);
    record1[1] = Bits(408.0f);
    record1[2] = Bits(624.0f);
    record1[3] = Bits(424.0f);
    record1[16] = 11;
    EXPECT_EQ(GetWords(kScreenState, 19), record0);
    EXPECT_EQ(GetWords(kScreenState + 80, 19), record1);
    for (u32 base : {kScreenState, kScreenState + 80}) {
      EXPECT_EQ(Get8(base + 76), 0u);
      EXPECT_EQ(Get8(base + 77), 0xFFu);
      EXPECT_EQ(Get8(base + 78), 0xCDu);
      EXPECT_EQ(Get8(base + 79), 0xCDu);
    }
    EXPECT_EQ(GetBytes(kScreenState + 160, 32), std::vector<u8>(32, 0xCD));
  }
}

}  // namespace
