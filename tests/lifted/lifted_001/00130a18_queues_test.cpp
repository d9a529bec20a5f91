// The computer pilot's button run queues at their interface: the push with its append, the take,
// the second interface and the pending test. Frame-by-frame expectations are the edge
// cases; random request sequences are checked against the independent Python model beside this
// test (00130a18_queue_model.py), written from the queue's rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kQ = 0x00500000;  // one 46-byte queue, poisoned around it

class RunQueues : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kPendingTest, game::kPush2, game::kTake2, game::kPush, game::kAppend, game::kTake134C80,
                  game::kPendingForward})
      AddGameRow(table_, a);
    table_.Register();
  }
  // A queue as the set-up leaves it: 46 zero bytes but the two delays.
  static void Fresh(u16 press, u16 release) {
    Poison(kQ - 16, 46 + 32);
    PutBytes(kQ, std::vector<u8>(46, 0));
    Put16(kQ, press);
    Put16(kQ + 2, release);
  }
  // One frame: a push of the request, then a take; the appended value is what the write
  // index's entry holds after the push.
  static u32 Frame(u32 request, u32* appended = nullptr) {
    Call(game::kPush, {kQ, request}, Returns::kWord);
    if (appended) *appended = Get16(kQ + 16 + 4 * Get16(kQ + 12));
    return static_cast<u32>(Call(game::kTake134C80, {kQ, 0}, Returns::kWord).Word());
  }
  GuestTable table_;
};

// Frames in [first, last] give `value`, all others 0.
std::vector<u32> Window(size_t frames, size_t first, size_t last, u32 value) {
  std::vector<u32> v(frames, 0);
  for (size_t i = first; i <= last; ++i) v[i] = value;
  return v;
}
std::vector<u32> Requests(std::initializer_list<std::pair<size_t, u32>> runs) {
  std::vector<u32> v;
  for (auto [n, value] : runs) v.insert(v.end(), n, value);
  return v;
}

TEST_F(RunQueues, PressAndReleaseTimingsFromAFreshQueue) {
  struct Case {
    u16 press, release;
    std::vector<u32> requests;
    std::vector<u32> given;  // empty: not checked
    std::vector<u32> appended;  // empty: not checked
  };
  const std::vector<u32> burst = Requests({{10, 0}, {12, 0x4000}, {18, 0}});
  const std::vector<u32> two = Requests({{10, 0}, {6, 0x10}, {6, 0x40}, {8, 0}});
  const Case cases[] = {
      {0, 0, burst, Window(40, 17, 28, 0x4000), {}},
      {3, 2, burst, Window(40, 20, 30, 0x4000), Window(40, 13, 23, 0x4000)},
      {0, 0, Requests({{5, 0x4000}, {5, 0}}), Window(10, 1, 5, 0x4000), {}},
      {2, 0, two, {}, Requests({{12, 0}, {4, 0x10}, {1, 0x40}, {2, 0}, {3, 0x40}, {8, 0}})},
      {2, 3, two, {}, Requests({{12, 0}, {7, 0x10}, {3, 0}, {4, 0x40}, {4, 0}})},
  };
  for (const Case& k : cases) {
    Fresh(k.press, k.release);
    std::vector<u32> given, appended;
    for (u32 r : k.requests) {
      u32 a = 0;
      given.push_back(Frame(r, &a));
      appended.push_back(a);
    }
    if (!k.given.empty()) {
      EXPECT_EQ(given, k.given) << k.press << " " << k.release;
    }
    if (!k.appended.empty()) {
      EXPECT_EQ(appended, k.appended) << k.press << " " << k.release;
    }
    EXPECT_EQ(Get32(kQ - 4), 0xCDCDCDCDu);
    EXPECT_EQ(Get32(kQ + 46), 0xCDCDCDCDu);
  }
}

TEST_F(RunQueues, RandomRequestsFollowTheModel) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_001/00130a18_queue_model.py";
  struct Run {
    u16 press, release;
    int seed;
  };
  const Run runs[] = {{0, 0, 1}, {3, 2, 2}, {2, 0, 3}, {0, 4, 4}, {5, 5, 5}, {1, 1, 6}, {7, 3, 7}};
  std::string input;
  for (const Run& r : runs)
    input += std::to_string(r.press) + " " + std::to_string(r.release) + " " + std::to_string(r.seed) + " 120\\n";
  int status = 0;
  const std::string text = CommandOutput("printf '" + input + "' | python3 " + script + " 2>&1", &status);
  ASSERT_EQ(status, 0) << text;
  std::istringstream lines(text);
  for (const Run& r : runs) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const size_t bar = line.find('|');
    ASSERT_NE(bar, std::string::npos);
    std::istringstream req(line.substr(0, bar)), want(line.substr(bar + 1));
    Fresh(r.press, r.release);
    std::string w;
    int frame = 0;
    while (req >> w) {
      std::string g;
      ASSERT_TRUE(want >> g);
      EXPECT_EQ(Frame(static_cast<u32>(std::stoul(w, nullptr, 16))), static_cast<u32>(std::stoul(g, nullptr, 16)))
          << "press " << r.press << " release " << r.release << " seed " << r.seed << " frame " << frame;
      ++frame;
    }
  }
}

TEST_F(RunQueues, PushResultAppendIndexAndTakeOfAnEmptyEntry) {
  Fresh(3, 0);
  EXPECT_EQ(Call(game::kPush, {kQ, 0x4000}, Returns::kWord).Word(), 2);  // countdown 3 after the request, then stepped
  EXPECT_EQ(Call(game::kPush, {kQ, 0}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Call(game::kPush, {kQ, 0}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Call(game::kPush, {kQ, 0}, Returns::kWord).Word(), -1);  // countdown 0 already: held goes out
  EXPECT_EQ(Get16(kQ + 4), 2u);
  EXPECT_EQ(Get16(kQ + 8), 0x4000u);

  // The same value at the write index never moves it; the eighth new value wraps it to 0.
  Fresh(0, 0);
  Call(game::kAppend, {kQ, 0}, Returns::kWord);
  EXPECT_EQ(Get16(kQ + 12), 0u);
  EXPECT_EQ(Get16(kQ + 14), 1u);
  for (u32 v = 1; v <= 8; ++v)
    Call(game::kAppend, {kQ, 0x10000 | v}, Returns::kWord).Word();  // only the low 16 bits count
  EXPECT_EQ(Get16(kQ + 12), 0u);
  EXPECT_EQ(Get16(kQ + 16), 8u);
  EXPECT_EQ(Get16(kQ + 14), 1u);
  Call(game::kAppend, {kQ, 8}, Returns::kWord);
  EXPECT_EQ(Get16(kQ + 14), 2u);

  // A take on a count-0 entry gives its value, leaves 0xffff and moves on; the second take
  // gives 0 and moves nothing.
  Fresh(0, 0);
  Put16(kQ + 14 + 4 * 2, 0);
  Put16(kQ + 16 + 4 * 2, 0x0040);
  Put16(kQ + 10, 2);
  EXPECT_EQ(Call(game::kTake134C80, {kQ, 0}, Returns::kWord).Word(), 0x40);
  EXPECT_EQ(Get16(kQ + 14 + 8), 0xFFFFu);
  EXPECT_EQ(Get16(kQ + 10), 3u);
  Put16(kQ + 14 + 12, 0);
  Put16(kQ + 16 + 12, 0x0080);
  EXPECT_EQ(Call(game::kTake2, {kQ, 0}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get16(kQ + 10), 3u);
  EXPECT_EQ(Get16(kQ + 14 + 12), 0u);
  Put16(kQ + 14 + 12, 1);
  EXPECT_EQ(Call(game::kTake2, {kQ, 0}, Returns::kWord).Word(), 0x80);
  EXPECT_EQ(Get16(kQ + 14 + 12), 0u);
  EXPECT_EQ(Get16(kQ + 10), 4u);
  Put16(kQ + 10, 7);
  Put16(kQ + 14 + 28, 1);
  Put16(kQ + 16 + 28, 0x0100);
  EXPECT_EQ(Call(game::kTake134C80, {kQ, 0}, Returns::kWord).Word(), 0x100);
  EXPECT_EQ(Get16(kQ + 10), 0u);  // past entry 7: back to 0

  Fresh(0, 0);
  MemorySnapshot snap({{kQ - 16, 78}});
  EXPECT_EQ(Call(game::kPush2, {kQ, 0x4000}, Returns::kWord).Word(), 1);
  EXPECT_EQ(snap.Describe(), "");
}

TEST_F(RunQueues, PendingTestAndItsForwarder) {
  struct Case {
    u16 read, write;
    std::vector<std::pair<u16, u16>> entries;  // count, value of entries 0..7
    u32 v0, v1;
  };
  const std::vector<std::pair<u16, u16>> none(8, {0, 0});
  auto with = [&](std::initializer_list<std::tuple<int, u16, u16>> set) {
    auto e = none;
    for (auto [i, n, v] : set) e[i] = {n, v};
    return e;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, none, 0, 0},  // all eight looked at, nothing: v1 = the write index
      {5, 2, with({{2, 3, 0x4000}}), 1, 3},  // the write entry holds a press: v1 = its count
      {5, 2, with({{2, 3, 0}, {6, 1, 0x10}}), 0x10, kQ + 16 + 24},  // zero value: scan from read
      {5, 2, with({{2, 3, 0}, {1, 1, 0x10}}), 0x10, kQ + 16 + 4},  // wraps through 7 to 1
      {5, 2, with({{2, 3, 0}, {3, 1, 0x10}}), 0, 2},  // entry 3 lies past the write index
      {3, 3, with({{2, 1, 0x20}}), 0x20, kQ + 16 + 8},  // equal indexes: all eight from read
      {4, 1, with({{5, 0, 0x40}}), 0, 1},  // a zero count is no press
  };
  // clang-format on
  for (const Case& k : cases) {
    for (u32 fn : {game::kPendingTest, game::kPendingForward}) {
      Fresh(0, 0);
      Put16(kQ + 10, k.read);
      Put16(kQ + 12, k.write);
      for (int i = 0; i < 8; ++i) {
        Put16(kQ + 14 + 4 * i, k.entries[i].first);
        Put16(kQ + 16 + 4 * i, k.entries[i].second);
      }
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kQ});
      const GuestResult r = CallGuest(ctx, fn, Returns::kWordPair);
      EXPECT_EQ(static_cast<u32>(r.v0), k.v0) << std::hex << fn << " read " << k.read << " write " << k.write;
      EXPECT_EQ(static_cast<u32>(r.v1), k.v1) << std::hex << fn << " read " << k.read << " write " << k.write;
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
