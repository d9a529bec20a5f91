// Tests of the wandering kind's jump state (generated/guest/lifted_005/00177d98.cpp), with
// recording stand-ins for every callee (the motion start writes the new motion number into part 0
// as the real one does). All float inputs and results are exact binary fractions.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kJump = 0x00178668;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
constexpr u32 kMachine = 0x01002000;

// Rebuilds a little-endian word from captured bytes: 00 00 80 3F gives 0x3F800000, the bits of
// 1.0f. There is no bounds check, so at + 3 must lie inside the vector.
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}

TEST(WanderJump, PhasesSpeedHeightAndSidewaysStep) {
  GuestTable table;
  AddGameRow(table, kJump);
  table.Register();
  struct Case {
    const char* name;
    u8 motion;
    u64 done;
    // Take-off raises 1.0 to 1.5 but leaves 2.0 alone. The rise still gains speed at count 14
    // (1.25) and loses it from count 15 (0.5), while the fall gives 0.75.
    float speed;
    i32 count, side, cooldown;
    u8 voice;
    // Compared with the body height of 10.0: 11.0 is 1.0 away and lands, 12.0 is 2.0 away and
    // keeps falling.
    float landing;
    std::vector<u32> phase;  // calls after the heading's four
    std::vector<u32> ras;
    float speed_after;
    i32 count_after;
    // Empty for motion 11, which never reaches A; the case that has just landed stops after A, and
    // the cases that go on to move pass both, except for the unlisted motion 5.
    std::vector<u32> heads;
    bool moves;
    float x, z;
  };
  constexpr u32 A = 0x00178884, B = 0x00178898;
  // clang-format off
  const std::vector<Case> cases = {
      {"take-off", 10, 0, 1.0f, 7, 1, 3, 80, 0, {game::kMotionDone}, {0x00178720}, 1.5f, 7, {A, B}, true, 1.0f, 4.0f},
      {"take-off at the limit, finished", 10, 1, 2.0f, 9, -1, 0, 80, 0, {game::kMotionDone, game::kMotionStart},
       {0x00178720, 0x00178738}, 2.0f, 0, {A, B}, true, -1.0f, -4.0f},
      {"rise frame 14, voice stopped", 12, 0, 1.0f, 13, 2, -1, 5, 0, {game::kVoiceStop}, {0x001787AC}, 1.25f, 14,
       {A, B},
       true, 2.0f, 8.0f},
      {"rise frame 15, side 0", 12, 0, 1.0f, 14, 0, 0, 80, 0, {}, {}, 0.5f, 15, {A, B}, true, 0.0f, 0.0f},
      {"rise frame 20 starts the fall", 12, 0, 1.0f, 19, 1, 0, 80, 0, {game::kMotionStart}, {0x00178820}, 0.5f, 20,
       {A, B}, true, 1.0f, 4.0f},
      {"fall lands", 13, 0, 1.0f, 0, 1, 0, 80, 11.0f, {game::kMotionStart}, {0x00178820}, 0.75f, 0, {A}, false, 0, 0},
      {"fall at 2.0 above", 13, 0, 1.0f, 0, 1, 0, 80, 12.0f, {}, {}, 0.75f, 0, {A, B}, true, 1.0f, 4.0f},
      {"landing playing", 11, 0, 1.0f, 0, 1, 0, 80, 0, {game::kMotionDone}, {0x0017883C}, 1.0f, 0, {}, false, 0, 0},
      {"landing finished", 11, 1, 1.0f, 0, 1, 0, 80, 0, {game::kMotionDone, game::kSetState}, {0x0017883C, 0x00178880},
       1.0f, 0,
       {}, false, 0, 0},
      {"other motion", 5, 0, 1.0f, 0, 1, 0, 80, 0, {}, {}, 1.0f, 0, {}, true, 1.0f, 4.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    std::vector<u32> ras;
    auto rec = [&](StandIns::Behaviour then = {}) {
      return [&ras, then](Context& c) {
        ras.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
        if (then) then(c);
      };
    };
    // Three different components, so the atan2 check can tell that x and z are passed and y is
    // not.
    s.Add(game::kVectorSub, rec([](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(v + 0, 3.0f);
      PutF32(v + 4, 1.0f);
      PutF32(v + 8, 4.0f);
    }));
    s.Add(game::kAtan2, rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kWrap, rec(StandIns::ReturnsFloat(0.75f)));
    s.Add(game::kTurnTo, rec());
    s.Add(game::kMotionDone, rec(StandIns::Returns(k.done)));
    // The routine reads the motion number again after starting one: the landing case begins at 13
    // and must see 11 here to skip the move.
    s.Add(game::kMotionStart, rec([](Context& c) { Put8(kParts + 185, static_cast<u8>(c.gpr[lifted::kA1])); }));
    s.Add(game::kVoiceStop, rec());
    s.Add(game::kSetState, rec(StandIns::Returns(1)));
    s.Add(game::kCos, rec(StandIns::ReturnsFloat(0.25f)));
    s.Add(game::kSine, rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kStageMove, rec(StandIns::ReturnsPair(0x66, 0x67)));
    // Keeps the 16 bytes behind a2 with the call, since the step vector lives in the routine's own
    // stack frame.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    Put32(kUnit, kBody);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    Put32(game::kPlayerBody, kMachine);
    const float consts[] = {0.125f, 2.0f, 0.5f, 3.0f, 0.25f, 0.5f, 0.25f, 2.0f, 4.0f, 8.0f, 16.0f};
    for (u32 i = 0; i < 11; ++i) PutF32(0x0043EB64 + 4 * i, consts[i]);
    PutF32(kBody + 20, 10.0f);
    PutF32(kBody + 36, 1.0f);
    PutF32(kBody + 216, 3.0f);
    PutF32(kParams + 76, 0.0625f);
    Put8(kParts + 185, k.motion);
    Put32(kUnit + 16, static_cast<u32>(k.cooldown));
    Put32(kUnit + 32, static_cast<u32>(k.count));
    Put32(kUnit + 36, static_cast<u32>(k.side));
    PutF32(kUnit + 68, k.speed);
    PutF32(kUnit + 72, k.landing);
    Put64(kUnit + 112, 0x0040000000000003ull);
    Put8(kUnit + 121, k.voice);
    Put32(kUnit + 192, 0);
    const u32 sp = kTestSp - 96;
    // Marks the step vector's slot so that words the routine doesn't write can be recognised
    // later.
    Poison(sp + 16, 16, 0xEE);
    // Must follow the fixture writes, or they would count as changes made by the routine.
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, kJump, Returns::kWordPair);
    std::vector<u32> order = {game::kVectorSub, game::kAtan2, game::kWrap, game::kTurnTo};
    order.insert(order.end(), k.phase.begin(), k.phase.end());
    // A side of zero takes a separate path that calls sine before cosine, from its own call sites.
    const bool cos_first = k.side != 0;
    if (k.moves)
      order.insert(order.end(),
                   {cos_first ? game::kCos : game::kSine, cos_first ? game::kSine : game::kCos, game::kStageMove});
    // Fatal on mismatch, because the checks below index the recorded calls directly.
    ASSERT_EQ(s.Order(), order);
    std::vector<u32> expect = {0x001786AC, 0x001786B8, 0x001786C8, 0x001786E0};
    expect.insert(expect.end(), k.ras.begin(), k.ras.end());
    if (k.moves && cos_first) expect.insert(expect.end(), {0x001788BC, 0x001788DC, 0x00178950});
    if (k.moves && !cos_first) expect.insert(expect.end(), {0x00178900, 0x0017891C, 0x00178950});
    EXPECT_EQ(ras, expect);
    EXPECT_EQ(heads.Heads(), k.heads);
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(0), sp);
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(1), kMachine + 16);
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(2), kBody + 16);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(4.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(0.625f));
    EXPECT_EQ(Get32(kUnit + 48), Bits(0.75f));
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].Arg(0), kBody + 36);
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[1], Bits(0.0625f));
    // Any nonzero cooldown is decremented, negative ones too: 3 becomes 2, -1 becomes -2, and 0
    // stays.
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.cooldown == 0 ? 0 : k.cooldown - 1);
    EXPECT_EQ(GetF32(kUnit + 68), k.speed_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.count_after);
    // The one case that starts with another value, 5, must stop that voice and end at 80 like the
    // rest.
    EXPECT_EQ(Get8(kUnit + 121), 80u);
    for (const RecordedCall& v : s.Calls(game::kVoiceStop)) {
      EXPECT_EQ(v.Arg(0), 5u);
      EXPECT_EQ(v.Arg(1), 1u);
    }
    for (const RecordedCall& m : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(m.Arg(0), kBody);
      const u32 started = static_cast<u32>(m.Arg(1));
      EXPECT_EQ(m.Arg(2), started == 11 ? 60u : 300u);
      EXPECT_EQ(m.Arg(3), 0u);
    }
    const bool left = !s.Calls(game::kSetState).empty();
    EXPECT_EQ(Get32(kUnit + 192), left ? 0x0015D260u : 0u);
    // Leaving the state clears bit 54 only; the two low bits are set to show that the others
    // survive.
    EXPECT_EQ(Get64(kUnit + 112), left ? 0x0000000000000003ull : 0x0040000000000003ull);
    if (left) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x00177D98u);
    }
    if (k.moves) {
      // Height falls in value as the unit rises, using the speed already updated this frame: 1.5
      // takes 10.0 to 7.0.
      EXPECT_EQ(GetF32(kBody + 20), 10.0f - k.speed_after * 2.0f);
      const RecordedCall& mv = s.Calls(game::kStageMove)[0];
      EXPECT_EQ(mv.Arg(2), sp + 16);
      EXPECT_EQ(mv.fpr[0], Bits(1.5f));
      // The step scales with the side word: side 1 gives (1, 4), side 2 gives (2, 8), side -1
      // gives (-1, -4).
      EXPECT_EQ(Word(mv.windows[0], 0), Bits(k.x));
      EXPECT_EQ(Word(mv.windows[0], 8), Bits(k.z));
      EXPECT_EQ(Word(mv.windows[0], 4), 0xEEEEEEEEu);
      EXPECT_EQ(Word(mv.windows[0], 12), 0xEEEEEEEEu);
      EXPECT_EQ(r.v0, 0x66u);
      EXPECT_EQ(r.v1, 0x67u);
    } else {
      EXPECT_EQ(GetF32(kBody + 20), 10.0f);
      // Without a move the registers keep what the last motion check loaded: the parts pointer and
      // motion 11.
      EXPECT_EQ(r.v0, kParts);
      EXPECT_EQ(r.v1, 11u);
    }
    // The caller's f20 must have been saved at this slot of the 96-byte frame.
    EXPECT_EQ(Get32(sp + 80), FloatCanary(20));
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 32, 4}, {kUnit + 48, 4}, {kUnit + 68, 4},
                                   {kUnit + 112, 8}, {kUnit + 121, 1}, {kUnit + 192, 4}, {kBody + 20, 4},
                                   {kParts + 185, 1}}),
              "");
  }
}

}  // namespace
