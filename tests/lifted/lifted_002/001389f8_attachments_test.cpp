// Tests of the attachment glow entry and the hub's attachment updates with the timed effect
// (generated/guest/lifted_002/001389f8.cpp). The glow sums run on the real vector routines;
// the sums and strengths are chosen exact (counts 1 and 2), worked by hand from the rules.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

// Runs the glow entry, the hub's pair and part-effect updates and the timed effect on machine
// memory written by hand, then checks what they hand to recording callees and what they store.
// Rows makes the routines callable, StandIns receives their calls, and in two tests a snapshot
// shows which machine bytes changed. The glow sum lies on the guest stack, so it is captured
// during the call; Floats then decodes its little-endian bytes, ignoring a tail shorter than four,
// and an empty buffer gives an empty result.
std::vector<float> Floats(const std::vector<u8>& b) {
  std::vector<float> f;
  for (size_t i = 0; i + 3 < b.size(); i += 4) {
    f.push_back(Float(u32{b[i]} | u32{b[i + 1]} << 8 | u32{b[i + 2]} << 16 | u32{b[i + 3]} << 24));
  }
  return f;
}

TEST(GlowEntry, AveragesTheGlowPointsWithColourAndStrength) {
  Rows rows({game::kGlowEntry, game::kAdd, game::kScale});
  // The pair's intensity of 0.5 is weighed against threshold: at 0.25 pair and group points are
  // averaged, (2,4,6) and (6,0,2) giving (4,2,4), while at 1.0 the group stands alone. State bit
  // 0x20 puts the switched pair in place of both. pair_heads counts passes after the first, so a
  // pair count of 2 gives 1, even when the switched pair wins.
  struct Case {
    const char* name;
    u8 pair, group;
    float threshold;
    u16 state;
    bool entry;
    std::vector<float> sum;
    float strength;
    std::vector<float> colour;
    size_t pair_heads;
  };
  // Pair points (2,4,6), (4,8,10), intensity 64 (0.5), colour (0.1,0.2,0.3); group point (6,0,2),
  // intensity 256 (2.0), colour (0.4,0.5,0.6); switched pair points (1,3,5), (3,5,7), intensity
  // 128, descriptor colour (0.7,0.8,0.9).
  const std::vector<Case> cases = {
      {"nothing", 0, 0, 0.25f, 0, false, {}, 0, {}, 0},
      {"pair only", 2, 0, 0.25f, 0, true, {3, 6, 8, 1}, 1.5f, {0.1f, 0.2f, 0.3f}, 1},
      {"pair and group together", 1, 1, 0.25f, 0, true, {4, 2, 4, 1}, 1.5f, {0.4f, 0.5f, 0.6f}, 0},
      {"weak pair: the group alone at half", 1, 1, 1.0f, 0, true, {6, 0, 2, 1}, 3.0f, {0.4f, 0.5f, 0.6f}, 0},
      {"group without a pair: doubled again", 0, 1, 1.0f, 0, true, {6, 0, 2, 1}, 6.0f, {0.4f, 0.5f, 0.6f}, 0},
      {"switched pair wins", 2, 1, 0.25f, 0x20, true, {2, 4, 6, 1}, 4.5f, {0.7f, 0.8f, 0.9f}, 1},
      {"switched pair alone", 0, 0, 0.25f, 0x20, true, {2, 4, 6, 1}, 4.5f, {0.7f, 0.8f, 0.9f}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kTimedEntry);
    s.Capture(game::kTimedEntry, {StandIns::AtRegister(lifted::kA2, 16)});
    const u32 m = game::kMachine0;
    Put8(m + 0xDA2, k.pair);
    Put8(m + 0xDA1, k.group);
    Put16(m + 0x16, k.state);
    PutF32(0x0043DA0C, k.threshold);
    PutVec(m + 0x2440 + 0x160, {2, 4, 6, 0});
    PutVec(m + 0x2440 + 480 + 0x160, {4, 8, 10, 0});
    PutVec(m + 0x2440 + 0x110, {0.1f, 0.2f, 0.3f, 64});
    PutVec(m + 0x2BC0 + 0x160, {6, 0, 2, 0});
    PutVec(m + 0x2BC0 + 0x110, {0.4f, 0.5f, 0.6f, 256});
    PutVec(m + 0x34A0, {1, 3, 5, 0});
    PutVec(m + 0x3680, {3, 5, 7, 0});
    PutF32(m + 0x345C, 128.0f);
    // The switched colour is found in two steps: the pointer at 0x76C leads to a block whose byte
    // 0xA7 is an index, here 3, into a table of 0x100-byte descriptors, which gives 0x01100300
    // with the colour at 0x90.
    Put32(m + 0x76C, 0x01000000);
    Put8(0x01000000 + 0xA7, 3);
    Put32(game::kDescriptorTable, 0x01100000);
    PutVec(0x01100300 + 0x90, {0.7f, 0.8f, 0.9f});
    MemorySnapshot snap({{m, kMachineSize}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {m});
    CallGuest(ctx, game::kGlowEntry);
    // Checked before the early continue, so the case without an entry must also leave the
    // machine's memory as it was.
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_EQ(heads.Count(0x0013AD38), k.pair_heads);
    EXPECT_EQ(heads.Count(0x0013ADD8), 0u);
    if (!k.entry) {
      EXPECT_TRUE(s.Calls(game::kTimedEntry).empty());
      continue;
    }
    ASSERT_EQ(s.Calls(game::kTimedEntry).size(), 1u);
    const RecordedCall& e = s.Calls(game::kTimedEntry)[0];
    EXPECT_EQ(e.Arg(0), 2u);
    EXPECT_EQ(e.Arg(1), 0u);
    EXPECT_EQ(e.Arg(2), e.Sp()) << "the sum at sp+0";
    EXPECT_EQ(e.Arg(3), 2u);
    EXPECT_EQ(Floats(e.windows[0]), k.sum);
    EXPECT_EQ(Float(e.fpr[0]), k.strength);
    EXPECT_EQ((std::vector<float>{Float(e.fpr[1]), Float(e.fpr[2]), Float(e.fpr[3])}), k.colour);
  }
}

TEST(GlowEntry, GroupLoopChargesItsHeadOnEachFurtherPass) {
  Rows rows({game::kGlowEntry, game::kAdd, game::kScale});
  StandIns s;
  s.Add(game::kTimedEntry);
  Put8(game::kMachine0 + 0xDA1, 3);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {game::kMachine0});
  CallGuest(ctx, game::kGlowEntry);
  // Three group points take three passes, but the first enters the loop without charging its head,
  // so two entries remain. No pair head may appear in the list.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x0013ADD8, 0x0013ADD8}));
}

TEST(HubPairs, UpdateLeadAndFollowerAsFarAsInUse) {
  Rows rows({game::kFirstPair, game::kSecondPair});
  // The first pair ignores the count and updates both members even at 0; the second updates as
  // many as are in use. Its v0 is 0 or 1 when it stops early, and with two members it is whatever
  // the follower returned, here 0x77. The follower receives its lead as second argument, so the
  // lead has to be updated first.
  struct Case {
    u32 routine;
    u8 count;
    std::vector<u32> calls;
    u32 result;  // checked for the second pair
  };
  const u32 m = game::kMachine0;
  const std::vector<Case> cases = {
      {game::kFirstPair, 0, {game::kLeadUpdate, game::kFollower}, 0},
      {game::kSecondPair, 0, {}, 0},
      {game::kSecondPair, 1, {game::kLeadUpdate}, 1},
      {game::kSecondPair, 2, {game::kLeadUpdate, game::kFollower}, 0x77},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " count " << int{k.count});
    StandIns s;
    s.Add(game::kLeadUpdate, StandIns::Returns(0x55));
    s.Add(game::kFollower, StandIns::Returns(0x77));
    Put8(m + 0xDA3, k.count);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, 0x40});
    const GuestResult r = CallGuest(ctx, k.routine);
    ASSERT_EQ(s.Order(), k.calls);
    const u32 lead = k.routine == game::kFirstPair ? m + 0x2800 : m + 0x3340;
    const u32 follower = k.routine == game::kFirstPair ? m + 0x29E0 : m + 0x3520;
    if (!s.Calls(game::kLeadUpdate).empty()) {
      EXPECT_EQ(s.Calls(game::kLeadUpdate)[0].Arg(0), lead);
      EXPECT_EQ(s.Calls(game::kLeadUpdate)[0].Arg(1), 0x40u);
    }
    if (!s.Calls(game::kFollower).empty()) {
      EXPECT_EQ(s.Calls(game::kFollower)[0].Arg(0), follower);
      EXPECT_EQ(s.Calls(game::kFollower)[0].Arg(1), lead);
    }
    if (k.routine == game::kSecondPair) {
      EXPECT_EQ(r.v0, k.result);
    }
  }
}

TEST(PartEffects, ByModeAndTheTwoRecordBit) {
  Rows rows({game::kPartEffects});
  // In mode 0 with one record, a1 is the 0x08 bit of f, so 0x0C becomes 8. With two records the
  // second receives the 0x10 bit of f, and the first receives 1 or 0 when that bit is set,
  // otherwise the 0x08 bit. The two-record path also lowers the countdown by one without stopping
  // at 0, so 0 becomes -1 and -7 becomes -8. The other paths leave it alone.
  struct Case {
    const char* name;
    u8 mode, byte19;
    bool two_records;
    u16 f;
    i32 countdown;
    std::vector<std::pair<u32, u32>> calls;  // (record offset, a1), kPartEffect unless alt
    bool alt;
    i32 countdown_after;
  };
  const std::vector<Case> cases = {
      {"mode 2, byte 1", 2, 1, false, 0xFF, 5, {{0x3700, 1}}, true, 5},
      {"mode 2, byte 2", 2, 2, false, 0xFF, 5, {{0x3700, 0}}, true, 5},
      {"mode 1: nothing", 1, 1, true, 0xFF, 5, {}, false, 5},
      {"mode 0, one record", 0, 0, false, 0x0C, 5, {{0x3700, 8}}, false, 5},
      {"two records, bit 0x10, countdown 1", 0, 0, true, 0x18, 1, {{0x3700, 1}, {0x3780, 0x10}}, false, 0},
      {"two records, bit 0x10, countdown 0", 0, 0, true, 0x10, 0, {{0x3700, 0}, {0x3780, 0x10}}, false, -1},
      {"two records, no bit 0x10", 0, 0, true, 0x0C, -7, {{0x3700, 8}, {0x3780, 0}}, false, -8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddAll(s, {game::kPartEffect, game::kPartEffectAlt});
    const u32 m = game::kMachine0;
    Put8(m + 0xB32, k.mode);
    Put8(m + 0x19, k.byte19);
    Put32(m + 0x7A0, 0x00000003);
    Put32(m + 0x7A4, 0x00000000);
    // The low bits stay at 3 in both variants, so bit 0x00080000 alone separates two records from
    // one.
    if (k.two_records) Put32(m + 0x7A0, 0x00080003);
    Put32(m + 0x3700, static_cast<u32>(k.countdown));
    MemorySnapshot snap({{m, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, k.f});
    CallGuest(ctx, game::kPartEffects);
    const auto& calls = s.Calls(k.alt ? game::kPartEffectAlt : game::kPartEffect);
    // The total is compared as well as the count for the chosen routine, so a call to the other
    // effect routine would fail here.
    ASSERT_EQ(s.Order().size(), k.calls.size());
    ASSERT_EQ(calls.size(), k.calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].Arg(0), m + k.calls[i].first) << i;
      EXPECT_EQ(calls[i].Arg(1), k.calls[i].second) << i;
    }
    // Each mode's calls at sites of their own: mode 2's, the one record's, then the two records'
    // pair (one pair for both values of bit 0x10).
    constexpr u32 e = game::kPartEffects;
    const std::vector<u32> returns = k.alt           ? std::vector<u32>{e + 16}
                                     : k.two_records ? std::vector<u32>{e + 32, e + 40}
                                                     : std::vector<u32>{e + 24};
    if (!k.calls.empty()) {
      EXPECT_EQ(ReturnAddresses(s), returns);
    }
    EXPECT_EQ(static_cast<i32>(Get32(m + 0x3700)), k.countdown_after);
    EXPECT_EQ(snap.ChangesOutside({{m + 0x3700, 4}}), "");
  }
}

TEST(Effect49, SpawnsWhenTheCountdownIsZeroAndReloadsIt) {
  Rows rows({game::kEffect49});
  // A non-zero countdown is returned sign-extended and left as it is, so this routine does not
  // count it down itself. At 0 it asks for effect 49 and reloads 30 or 45 according to the game
  // mode, but not unless an effect was made. After a failed spawn the countdown stays 0, so the
  // next call tries again.
  struct Case {
    const char* name;
    u16 countdown;
    u8 game_mode;
    bool spawned;
    u16 after;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"counting: nothing", 7, 0, false, 7},
      {"negative count returned", 0xFFFF, 0, false, 0xFFFF},
      {"spawned, one player", 0, 0, true, 30},
      {"spawned, two players", 0, 3, true, 45},
      {"no effect made", 0, 0, false, 0},
  };
  // clang-format on
  constexpr u32 kEffect = 0x01000000;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kEffectSpawn, StandIns::Returns(k.spawned ? kEffect : 0));
    const u32 m = game::kMachine0;
    Put16(m + 0xCAA, k.countdown);
    Put8(game::kGameMode, k.game_mode);
    Put16(0x004290E0, 30);
    Put16(0x004290E4, 45);
    // Filling the effect with 0x01 shows how the byte at 12 is changed: it ends as 0x41, so 0x40
    // is added to the bits already there and does not replace them.
    Poison(kEffect, 48, 0x01);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m});
    const GuestResult r = CallGuest(ctx, game::kEffect49);
    EXPECT_EQ(Get16(m + 0xCAA), k.after);
    if (k.countdown != 0) {
      EXPECT_EQ(r.v0, Arg32(static_cast<u32>(static_cast<i16>(k.countdown))));
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_EQ(s.Calls(game::kEffectSpawn).size(), 1u);
    const RecordedCall& sp = s.Calls(game::kEffectSpawn)[0];
    EXPECT_EQ(sp.Arg(0), 49u);
    for (int a : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(sp.Arg(a), 0u) << a;
    EXPECT_EQ(sp.Arg(4), 0x003C7D20u);
    EXPECT_EQ(sp.StackSlot(0), 0u);
    EXPECT_EQ(sp.StackSlot(1), 0u);
    if (k.spawned) {
      EXPECT_EQ(Get32(kEffect + 32), m + 0x3740);
      EXPECT_EQ(Get8(kEffect + 12), 0x41u);
    }
  }
}

}  // namespace
