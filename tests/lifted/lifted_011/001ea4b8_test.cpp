// The menu state reset and the skip-byte clear at their interface, on poisoned guest memory, with
// recording stand-ins for the six menu text loaders. Expected values are the start values of the
// menu state table, the display-list pointers copied from fixture bases, and the handler tables
// emptied; every byte of the block and the tables that the table does not list stays poisoned.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kClearSkip = 0x001EA758;
constexpr u32 kLoaders[] = {0x001EDF38, 0x001EE268, 0x001EE558, 0x001EE3E0, 0x001EE9C0, 0x001EE0D0};

// {address, width, value} of every store the reset makes.
struct Store {
  u32 address, width, value;
};
const std::vector<Store>& Stores() {
  // clang-format off
  static const std::vector<Store> stores = {
      {0x3f8640, 4, 0},          {0x3f8650, 1, 0},      {0x3f8651, 1, 0},      {0x3f8652, 1, 0},
      {0x3f8653, 1, 0},          {0x3f8654, 1, 0},      {0x3f8655, 1, 0},      {0x3f8656, 1, 0},
      {0x3f8657, 1, 0},          {0x3f8658, 1, 0},      {0x3f8659, 1, 0},      {0x3f865a, 1, 0},
      {0x3f865b, 1, 0},          {0x3f8664, 4, 10},     {0x3f8668, 4, 0},      {0x3f866c, 4, 0},
      {0x3f8670, 4, 0},          {0x3f8674, 4, 0},      {0x3f8678, 4, 0},      {0x3f88e4, 4, 0xffffffff},
      {0x3f88e8, 4, 0},          {0x3f88ec, 4, 0},      {0x3f88f0, 4, 0},      {0x3f88f4, 4, 0},
      {0x3f88f8, 4, 0},          {0x3f88fc, 4, 0},      {0x3f8900, 4, 0},      {0x3f8910, 4, 0x990000},
      {0x3f8920, 4, 0x980000},   {0x3f8930, 4, 0xbd1000}, {0x3f8940, 4, 0xbd0000}, {0x3f8944, 4, 1},
      {0x3f8951, 1, 0},          {0x3f8958, 1, 1},      {0x3f8044, 4, 0},      {0x3f8048, 4, 0},
      {0x41eac0, 4, 0x3d443d40}, {0x41eac4, 4, 0x3d4c3d48}, {0x41eac8, 4, 0x3d543d50}, {0x41eacc, 4, 0x3d5c3d58},
      {0x421974, 4, 0},          {0x421979, 1, 0xff},   {0x42197a, 1, 0},      {0x440bb4, 4, 0},
  };
  // clang-format on
  return stores;
}

// The handler tables: {first word, words}.
const std::vector<std::pair<u32, u32>> kTables = {
    {0x41e810, 160}, {0x41ea90, 10}, {0x422cc0, 512}, {0x4234c0, 512}, {0x423cc0, 512},
    {0x4244c0, 10},  {0x4244f0, 10}, {0x424520, 160}, {0x4247a0, 5},
};

u32 Read(u32 address, u32 width) {
  return width == 1 ? Get8(address) : width == 2 ? Get16(address) : Get32(address);
}

void PoisonEverything() {
  Poison(game::kMenuPadWord, 0x3f8960 - 0x3f8630);
  Poison(game::kPackWord, 16);
  Poison(0x41e800, 0x41ead0 - 0x41e800);
  Poison(game::kAnswerRoutine, 16);
  Poison(game::kUpdateWords, 0x4247c0 - 0x422cc0);
  Poison(game::kMenuPackWord, 0x80);
  Put32(game::kMainPacketBase, 0x990000);
  Put32(game::kMainChainBase, 0x980000);
  Put32(game::kSecondPacketBase, 0xbd1000);
  Put32(game::kSecondChainBase, 0xbd0000);
}

TEST(MenuStateReset, WritesEveryListedFieldAndLeavesTheRestPoisoned) {
  Rows rows({game::kStateReset});
  StandIns s;
  for (u32 a : kLoaders) s.Add(a);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    PoisonEverything();
    if (pass == 1) {
      // A second set-up over what an earlier stay left: handlers in use, cursor, row word.
      Put32(game::kUpdateWords + 4 * 7, 0x1b7e70);
      Put32(game::kDrawWords + 4 * 511, 0x1b80d8);
      Put32(game::kMenuCursorWord, 5);
      Put32(game::kMenuWordE4, 7);
    }
    MemorySnapshot snapshot({{0x3f8630, 0x3f8960 - 0x3f8630},
                             {game::kPackWord, 16},
                             {0x41e800, 0x41ead0 - 0x41e800},
                             {game::kAnswerRoutine, 16},
                             {game::kUpdateWords, 0x4247c0 - 0x422cc0},
                             {game::kMenuPackWord, 0x80}});
    lifted::Context ctx = NewGuestContext();
    CallGuest(ctx, game::kStateReset, Returns::kNothing);

    for (const Store& st : Stores()) {
      EXPECT_EQ(Read(st.address, st.width), st.value) << std::hex << st.address;
    }
    for (const auto& [first, words] : kTables) {
      for (u32 i = 0; i < words; ++i) ASSERT_EQ(Get32(first + 4 * i), 0u) << std::hex << first + 4 * i;
    }
    // Everything else: poisoned still (the kept fields, the bases, the pad word, the skip byte).
    std::vector<std::pair<u32, u32>> allowed;
    for (const Store& st : Stores()) allowed.push_back({st.address, st.width});
    for (const auto& [first, words] : kTables) allowed.push_back({first, 4 * words});
    std::vector<MemorySnapshot::Change> changes = snapshot.Changes();
    for (const MemorySnapshot::Change& ch : changes) {
      for (u32 i = 0; i < ch.after.size(); ++i) {
        const u32 a = ch.address + i;
        if (ch.before[i] == ch.after[i]) continue;
        bool ok = false;
        for (const auto& [first, length] : allowed) ok = ok || (a >= first && a < first + length);
        EXPECT_TRUE(ok) << "changed outside the listed fields: 0x" << std::hex << a;
      }
    }
    EXPECT_EQ(Get8(game::kSkipByte), 0xCDu);
    EXPECT_EQ(Get32(game::kMainChainBase), 0x980000u) << "the bases are read, not written";
  }
  // The six loaders in their order, each on the 32-byte frame, from their own sites.
  std::vector<u32> expected;
  for (int pass = 0; pass < 2; ++pass)
    for (u32 a : kLoaders) expected.push_back(a);
  ASSERT_EQ(s.Order(), expected);
  for (int i = 0; i < 6; ++i) {
    const RecordedCall& call = s.Calls(kLoaders[i])[0];
    EXPECT_EQ(call.Sp(), kTestSp - 32);
    EXPECT_EQ(call.Ra(), game::kStateReset + 8u * (i + 1) + 8);
  }
}

TEST(MenuStateReset, ChargesEveryPassOfTheSixTableLoopsAtItsEntry) {
  Rows rows({game::kStateReset});
  StandIns s;
  for (u32 a : kLoaders) s.Add(a);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kStateReset, Returns::kNothing);
  EXPECT_EQ(heads.Count(game::kStateReset), 160u + 5 + 512 + 10 + 160 + 5);
  EXPECT_EQ(heads.Heads().size(), heads.Count(game::kStateReset));
}

TEST(MenuStateReset, TheLoadersSeeTheStartValuesAlreadyStored) {
  Rows rows({game::kStateReset});
  StandIns s;
  for (u32 a : kLoaders) s.Add(a);
  s.Capture(kLoaders[0], {StandIns::At(game::kPacketPointer, 4), StandIns::At(game::kUpdateWords, 4)});
  PoisonEverything();
  Call(game::kStateReset);
  const RecordedCall& call = s.Calls(kLoaders[0])[0];
  EXPECT_EQ(WordsOf(call.windows[0]), std::vector<u32>{0x990000});
  EXPECT_EQ(WordsOf(call.windows[1]), std::vector<u32>{0xcdcdcdcd}) << "the tables are emptied after the loaders";
}

TEST(MenuStateReset, TheSkipByteClearKeepsEveryRegister) {
  Rows rows({kClearSkip});
  for (u8 before : {0x00, 0x01, 0xff}) {
    Put8(game::kSkipByte, before);
    Put8(game::kSkipByte + 1, 0x5a);
    lifted::Context ctx = NewGuestContext();
    const lifted::Context entry = ctx;
    CallGuest(ctx, kClearSkip, Returns::kNothing);
    EXPECT_EQ(Get8(game::kSkipByte), 0u);
    EXPECT_EQ(Get8(game::kSkipByte + 1), 0x5au);
    for (unsigned r = 1; r < 32; ++r) EXPECT_EQ(ctx.gpr[r], entry.gpr[r]) << r;
  }
}

}  // namespace
}  // namespace zo2zori::testing
