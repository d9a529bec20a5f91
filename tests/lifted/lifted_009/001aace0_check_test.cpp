// Tests of the two-port memory-card check 0x1ae580 (generated/guest/lifted_009/001aace0.cpp)
// against a small host model of the card layer's interface: a started request runs for a set
// number of layer steps, and its result, the card type, the free figure and the listing count
// come from each port's card. A pass is driven call by call as the card step does; the port
// records are compared field by field with the game's effects, and the pass's calls with their
// arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecord[2] = {0x01300000, 0x01300100};
constexpr u32 kTable = 0x01310000;

struct Card {
  i32 check = 0;      // the card check's result
  u8 type = 2;
  i32 free = 80;
  i32 saves = 3;
  i32 listed = 0;     // the listing's result
  int refuse_check = 0, refuse_list = 0;  // refused starts before the first accepted one
};

// The card layer's interface over two cards: one request at a time, each running `waits` layer
// steps before it ends.
struct Layer {
  Card cards[2];
  int waits = 1;
  int left = 0;
  u32 port = 0;
  bool listing = false;
  StandIns s;

  explicit Layer(u8 kind0 = 0, u8 kind1 = 0) {
    s.Add(game::kLayerStep, [this](lifted::Context& c) { c.gpr[lifted::kV0] = left > 0 ? (left--, 1) : 0; });
    s.Add(game::kCheckRequest,
          [this](lifted::Context& c) { Start(c, false, cards[c.gpr[lifted::kA0] & 1].refuse_check); });
    s.Add(game::kListRequest,
          [this](lifted::Context& c) { Start(c, true, cards[c.gpr[lifted::kA0] & 1].refuse_list); });
    s.Add(game::kResult, [this](lifted::Context& c) {
      c.gpr[lifted::kV0] = Arg32(static_cast<u32>(listing ? cards[port].listed : cards[port].check));
    });
    s.Add(game::kCardTypeOf, [this](lifted::Context& c) { c.gpr[lifted::kV0] = cards[c.gpr[lifted::kA0] & 1].type; });
    s.Add(game::kCardFree, [this](lifted::Context& c) {
      c.gpr[lifted::kV0] = Arg32(static_cast<u32>(cards[c.gpr[lifted::kA0] & 1].free));
    });
    s.Add(game::kListedCount,
          [this](lifted::Context& c) { c.gpr[lifted::kV0] = Arg32(static_cast<u32>(cards[port].saves)); });
    Put32(game::kSaveRecords, kRecord[0]);
    Put32(0x00441444, kRecord[1]);
    Put32(game::kListing, kTable);
    for (u32 p = 0; p < 2; ++p) Poison(kRecord[p], 32);
    Put8(kRecord[0] + 23, kind0);
    Put8(kRecord[1] + 23, kind1);
    Put8(game::kCheckStep, 0);
    Put8(game::kCheckRetries, 0);
  }
  void Start(lifted::Context& c, bool list, int& refuse) {
    if (refuse > 0) {
      --refuse;
      c.gpr[lifted::kV0] = 1;
      return;
    }
    port = c.gpr[lifted::kA0] & 1;
    listing = list;
    left = waits;
    c.gpr[lifted::kV0] = 0;
  }
};

i32 Call1() {
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(kTestBudget);
  const i32 v = CallGuest(ctx, game::kTwoPortCheck, Returns::kWord).Word();
  EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kTwoPortCheck}) << "one unit at the entry";
  return v;
}

// Calls until one answers 1 (at most limit); the answers.
std::vector<i32> Pass(int limit = 60) {
  std::vector<i32> out;
  while (static_cast<int>(out.size()) < limit) {
    out.push_back(Call1());
    if (out.back() == 1) break;
  }
  return out;
}

// The fields a pass writes, as "+16=80 +20=2 ..." (a poisoned byte shows as cd).
std::string Fields(u32 r) {
  char text[128];
  std::snprintf(text, sizeof text, "+16=%d +20=%02x +21=%02x +22=%02x +25=%02x +26=%02x +27=%02x +28=%04x",
                static_cast<i32>(Get32(r + 16)), Get8(r + 20), Get8(r + 21), Get8(r + 22), Get8(r + 25), Get8(r + 26),
                Get8(r + 27), Get16(r + 28));
  return text;
}

TEST(TwoPortCheck, WholePassesOverTwoCards) {
  const std::string fine = "+16=80 +20=02 +21=00 +22=03 +25=01 +26=01 +27=01 +28=cdcd";
  struct Case {
    const char* name;
    u8 kind0, kind1;
    Card card0, card1;
    size_t calls;        // the pass's calls, the last answering 1
    std::string want0, want1;
    u32 step;            // the step byte afterwards
  };
  // clang-format off
  const Case cases[] = {
      {"two fine cards, a wait before each result", 0, 0, {}, {}, 14, fine, fine, 10},
      {"kind 0, free 65: below 70", 0, 0, {.free = 65}, {}, 14,
       "+16=65 +20=02 +21=00 +22=03 +25=01 +26=01 +27=00 +28=cdcd", fine, 10},
      {"kind 1, free 65: at least 60", 1, 0, {.free = 65}, {}, 14,
       "+16=65 +20=02 +21=00 +22=03 +25=01 +26=01 +27=01 +28=cdcd", fine, 10},
      {"eight saves: no room", 0, 0, {.saves = 8}, {}, 14,
       "+16=80 +20=02 +21=00 +22=08 +25=01 +26=01 +27=00 +28=cdcd", fine, 10},
      {"a new card (2) and a fresh check of port 1", 0, 0, {.check = 2}, {}, 14, fine, fine, 10},
      {"no card in port 1", 0, 0, {}, {.check = 100}, 10, fine,
       "+16=-842150451 +20=cd +21=02 +22=cd +25=cd +26=cd +27=cd +28=0001", 6},
      {"an unusable card type (1) in port 1", 0, 0, {}, {.check = 1}, 10, fine,
       "+16=0 +20=00 +21=00 +22=00 +25=00 +26=00 +27=00 +28=0002", 6},
      {"a failure (-3) in port 1", 0, 0, {}, {.check = -3}, 10, fine,
       "+16=0 +20=00 +21=00 +22=00 +25=00 +26=00 +27=00 +28=0002", 6},
      {"an unformatted card (4) in port 1: five results, then the type", 0, 0, {}, {.check = 4, .type = 2}, 15, fine,
       "+16=0 +20=02 +21=00 +22=00 +25=01 +26=00 +27=00 +28=0003", 7},
      {"result 21 in port 1, a card of type 1", 0, 0, {}, {.check = 21, .type = 1}, 15, fine,
       "+16=0 +20=01 +21=00 +22=00 +25=01 +26=00 +27=00 +28=0003", 7},
      {"a formatted card of type 1 in port 1", 0, 0, {}, {.type = 1}, 11, fine,
       "+16=-842150451 +20=01 +21=00 +22=cd +25=01 +26=01 +27=cd +28=cdcd", 7},
      {"port 1's listing fails", 0, 0, {}, {.listed = -4}, 14, fine,
       "+16=80 +20=02 +21=00 +22=00 +25=01 +26=01 +27=00 +28=cdcd", 9},
      {"port 1's listing refused four times", 0, 0, {}, {.refuse_list = 4}, 18, fine, fine, 10},
      {"port 1's listing refused five times", 0, 0, {}, {.refuse_list = 5}, 16, fine,
       "+16=80 +20=02 +21=00 +22=00 +25=01 +26=01 +27=00 +28=cdcd", 8},
      {"port 0's check refused five times", 0, 0, {.refuse_check = 5}, {}, 5,
       "+16=-842150451 +20=cd +21=02 +22=cd +25=cd +26=cd +27=cd +28=0001",
       "+16=-842150451 +20=cd +21=cd +22=cd +25=cd +26=cd +27=cd +28=cdcd", 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kTwoPortCheck);
    table.Register();
    Layer layer(k.kind0, k.kind1);
    layer.cards[0] = k.card0;
    layer.cards[1] = k.card1;
    const std::vector<i32> answers = Pass();
    ASSERT_EQ(answers.size(), k.calls);
    EXPECT_EQ(answers.back(), 1);
    EXPECT_EQ(Fields(kRecord[0]), k.want0);
    EXPECT_EQ(Fields(kRecord[1]), k.want1);
    EXPECT_EQ(Get8(game::kCheckStep), k.step);
    EXPECT_EQ(Get8(kRecord[0] + 23), k.kind0) << "the kind is only read";
    for (const RecordedCall& r : layer.s.Calls(game::kListRequest)) {
      const u32 port = static_cast<u32>(r.Arg(0));
      EXPECT_EQ(r.Arg(1), 0u);
      EXPECT_EQ(r.Arg(2), (port == 0 ? k.kind0 : k.kind1) == 1 ? 0x00434CA0u : 0x00434CB0u);
      EXPECT_EQ(r.Arg(3), 0u);
      EXPECT_EQ(r.Arg(4), 8u);
      EXPECT_EQ(r.Arg(5), kTable);
      EXPECT_EQ(r.Ra(), game::kTwoPortCheck + 56);
    }
    for (u32 a : {game::kCheckRequest, game::kCardTypeOf, game::kCardFree}) {
      for (const RecordedCall& r : layer.s.Calls(a)) EXPECT_EQ(r.Arg(1), 0u);
    }
  }
}

// No card in port 0: mark 2, and the step jumps to port 1 with the call answering 0.
TEST(TwoPortCheck, NoCardInPortZeroGoesOnWithPortOne) {
  GuestTable table;
  AddGameRow(table, game::kTwoPortCheck);
  table.Register();
  Layer layer;
  layer.cards[0].check = 100;
  layer.waits = 0;
  EXPECT_EQ(Call1(), 0);  // check started
  EXPECT_EQ(Get8(game::kCheckStep), 1u);
  EXPECT_EQ(Call1(), 0);  // result 100
  EXPECT_EQ(Get8(game::kCheckStep), 5u);
  EXPECT_EQ(Get8(kRecord[0] + 21), 2u);
  EXPECT_EQ(Get16(kRecord[0] + 28), 1u);
  ASSERT_TRUE(CallsAre(layer.s, {game::kCheckRequest, game::kLayerStep, game::kResult}));
  EXPECT_EQ(layer.s.Calls(game::kCheckRequest)[0].Ra(), game::kTwoPortCheck + 16);
  EXPECT_EQ(layer.s.Calls(game::kLayerStep)[0].Ra(), game::kTwoPortCheck + 24);
  EXPECT_EQ(layer.s.Calls(game::kResult)[0].Ra(), game::kTwoPortCheck + 32);
}

// A step of 10 or more answers 1 and touches nothing.
TEST(TwoPortCheck, AnEndedPassAnswersOneAndTouchesNothing) {
  for (const u8 step : {u8{10}, u8{0x7f}}) {
    GuestTable table;
    AddGameRow(table, game::kTwoPortCheck);
    table.Register();
    Layer layer;
    Put8(game::kCheckStep, step);
    MemorySnapshot snapshot({{kRecord[0], 0x200}, {game::kCheckStep, 2}});
    EXPECT_EQ(Call1(), 1);
    EXPECT_EQ(snapshot.Describe(), "");
    EXPECT_TRUE(CallsAre(layer.s, {}));
  }
}

}  // namespace
}  // namespace zo2zori::testing
