// Tests of the weapon-carrier kind's motion-sequenced walking state
// (generated/guest/lifted_005/00177d98.cpp), with recording stand-ins for every callee (the motion
// start writes the new motion number into part 0 as the real one does). All float inputs and
// results are exact binary fractions.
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

// Calls the routine at 0x0017A650 once per table row and checks which callees it reaches, from
// which call sites, with which arguments, and what it leaves in memory. Each row seeds a set of
// linked guest records. The call then updates the body's yaw, lets the current motion number
// decide what happens next and, in some rows, goes on to walk and run the gun routine. The
// recorded order is asserted before single calls are indexed, and a snapshot taken between seeding
// and the call exposes stray writes.
constexpr u32 kWalk = 0x0017A650;

// The routine receives the unit and body addresses; the fixture links the others by pointers:
// params at body + 220, parts at body + 160, the object at unit + 40. The blocks lie further apart
// than the snapshot lengths, so a reported change belongs to one record.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
constexpr u32 kObject = 0x01002000;

// Joins four bytes, lowest address first, as the little-endian guest stores them. Nothing checks
// the bounds, so at + 3 must lie inside v; the callers use offsets 0 and 8 of a 16-byte window.
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}

TEST(CarrierWalk, HeadingMotionSequenceAndWalking) {
  GuestTable table;
  AddGameRow(table, kWalk);
  table.Register();
  struct Case {
    const char* name;
    u32 mode;
    u8 motion;
    // Rows pair the acting frame with a neighbour: motion 10 moves on at 30 but not at 29, and
    // motion 11 changes state at 30 but not at 31.
    u16 frame;
    // Raw bits, so that -0 and a negative denormal can be given exactly. Both must count as not
    // negative and start motion 13, while -1.0 keeps motion 12 going.
    u32 hold;
    u8 voice;
    float y;
    // Bit 56 or bit 57 alone is enough to end motion 13; with the other 62 bits set and these two
    // clear, it goes on.
    u64 flags;
    std::vector<u32> phase2;  // the calls after the heading's three
    u32 started;              // motion started, 0: none
    bool walks;
    std::vector<u32> heads;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"motion 10 at frame 30", 3, 10, 30, Bits(5.0f), 3, 0, 0, {game::kMotionStart}, 12, true, {}},
      {"motion 10 at frame 29", 3, 10, 29, Bits(5.0f), 3, 0, 0, {}, 0, false, {}},
      {"motion 12 held", 3, 12, 0, Bits(-1.0f), 3, 0, 0, {}, 0, true, {}},
      {"motion 12, hold -0", 3, 12, 0, 0x80000000u, 3, 0, 0, {game::kMotionStart, game::kVoiceStop}, 13, true, {}},
      {"motion 12, hold negative denormal", 3, 12, 0, 0x80000001u, 80, 0, 0, {game::kMotionStart}, 13, true, {}},
      {"motion 13, mode 26 above 3.0", 26, 13, 0, 0, 3, 3.5f, 0, {game::kMotionStart, game::kSoundRecord}, 11, false,
       {0x0017A7F4}},
      {"motion 13, mode 26 at 3.0", 26, 13, 0, 0, 3, 3.0f, 0, {}, 0, true, {0x0017A7E0}},
      {"motion 13, mode 27 at 3.0 with bit 56", 27, 13, 0, 0, 3, 3.0f, 0x0100000000000000ull,
       {game::kMotionStart, game::kSoundRecord},
       11, false, {0x0017A7E0}},
      {"motion 13, mode 3, bit 57", 3, 13, 0, 0, 3, 9.0f, 0x0200000000000000ull,
       {game::kMotionStart, game::kSoundRecord}, 11, false,
       {}},
      {"motion 13, mode 28, other bits", 28, 13, 0, 0, 3, 9.0f, 0xFCFFFFFFFFFFFFFFull, {}, 0, true, {}},
      {"motion 11 at frame 30", 3, 11, 30, 0, 3, 0, 0, {game::kSetState}, 0, false, {}},
      {"motion 11 at frame 31", 28, 11, 31, 0, 3, 0, 0, {}, 0, false, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    std::vector<u32> ras;
    // Wraps a behaviour so that the return address is logged first. All callees share the one
    // list, so ras lines up entry by entry with the recorded call order. The behaviour is captured
    // by copy because the parameter is gone once rec returns, and an empty one is skipped.
    auto rec = [&](StandIns::Behaviour then = {}) {
      return [&ras, then](Context& c) {
        ras.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
        if (then) then(c);
      };
    };
    s.Add(game::kAtan2, rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kAngleDiff, rec(StandIns::ReturnsFloat(1.0f)));
    s.Add(game::kWrap, rec([](Context& c) { c.fpr[0] = c.fpr[12]; }));
    s.Add(game::kMotionStart, rec([](Context& c) { Put8(kParts + 185, static_cast<u8>(c.gpr[lifted::kA1])); }));
    s.Add(game::kVoiceStop, rec());
    s.Add(game::kSoundRecord, rec());
    s.Add(game::kSetState, rec());
    s.Add(game::kSine, rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kCos, rec(StandIns::ReturnsFloat(0.25f)));
    s.Add(game::kStageMove, rec());
    // The vector lies in the routine's own stack frame, so its 16 bytes are copied at the moment
    // of the call, before later code can reuse them.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Add(game::kGun, rec());
    Put32(kUnit, kBody);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    Put32(game::kMissionNumber, k.mode);
    PutF32(0x0043EC3C, 0.5f);
    PutF32(0x0043EC40, 0.25f);
    // The reference point depends on the mode: (300, 350) in mode 28 and (0, 250) otherwise. The
    // positions give differences of (0, 4) and (3, 4).
    const bool m28 = k.mode == 28;
    PutF32(kBody + 16, m28 ? 300.0f : 3.0f);
    PutF32(kBody + 20, k.y);
    PutF32(kBody + 24, m28 ? 354.0f : 254.0f);
    PutF32(kBody + 36, 1.0f);
    PutF32(kBody + 216, 3.0f);
    PutF32(kParams + 84, 2.0f);
    Put8(kParts + 185, k.motion);
    Put16(kParts + 188, k.frame);
    Put32(kUnit + 40, kObject);
    PutF32(kUnit + 48, 9.0f);
    PutF32(kUnit + 60, 0.5f);
    Put64(kUnit + 112, k.flags);
    Put8(kUnit + 121, k.voice);
    Put32(kUnit + 160, k.hold);
    Put32(kObject + 200, 1);
    // Must come after the seeding and before the call, or the fixture's own writes would count as
    // changes.
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kObject, 0x100}, {kParts, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    LoopHeads heads(ctx);
    CallGuest(ctx, kWalk);
    std::vector<u32> order = {game::kAtan2, game::kAngleDiff, game::kWrap};
    order.insert(order.end(), k.phase2.begin(), k.phase2.end());
    if (k.walks) order.insert(order.end(), {game::kSine, game::kCos, game::kStageMove, game::kGun});
    // Fatal on mismatch, because the checks below index recorded calls that exist only if the
    // order is right.
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(heads.Heads(), k.heads);
    // Heading: (3, 4) from the reference point; rate 0.5 - 0.25 + 1.0 * 0.25 = 0.5; yaw 1.0 + 0.5.
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(m28 ? 0.0f : 3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(4.0f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[1], Bits(1.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(Get32(kUnit + 48), Bits(0.5f));
    EXPECT_EQ(Get32(kUnit + 60), Bits(0.5f));
    EXPECT_EQ(Get32(kBody + 36), Bits(1.5f));
    std::vector<u32> expect_ras = {0x0017A6B4, 0x0017A6C8, 0x0017A6F4};
    for (u32 call : k.phase2) {
      if (call == game::kMotionStart) {
        // Three call sites start a motion, and the motion number tells which one must have run.
        expect_ras.push_back(k.started == 12 ? 0x0017A730 : k.started == 13 ? 0x0017A770 : 0x0017A804);
      }
      if (call == game::kVoiceStop) expect_ras.push_back(0x0017A798);
      if (call == game::kSoundRecord) expect_ras.push_back(0x0017A820);
      if (call == game::kSetState) expect_ras.push_back(0x0017A844);
    }
    if (k.walks) expect_ras.insert(expect_ras.end(), {0x0017A870, 0x0017A88C, 0x0017A8B4, 0x0017A8C0});
    EXPECT_EQ(ras, expect_ras);
    if (k.started != 0) {
      const RecordedCall& m = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.started);
      EXPECT_EQ(m.Arg(2), 60u);
      EXPECT_EQ(m.Arg(3), 0u);
    }
    // Starting motion 12 replaces the hold with -1.0, the value that the "motion 12 held" row
    // shows keeping that motion going.
    EXPECT_EQ(Get32(kUnit + 160), k.started == 12 ? Bits(-1.0f) : k.hold);
    // A voice number of 80 stands for none. With voice 3 the start of motion 13 stops voice 3 and
    // stores 80; with voice 80 no stop call is made.
    const bool released = k.started == 13 && k.voice < 80;
    if (released) {
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), k.voice);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 1u);
    }
    EXPECT_EQ(Get8(kUnit + 121), released ? 80u : k.voice);
    EXPECT_EQ(Get32(kObject + 200), k.started == 13 ? 0u : 1u);
    for (const RecordedCall& snd : s.Calls(game::kSoundRecord)) {
      EXPECT_EQ(snd.Arg(0), kParams + 128);
      EXPECT_EQ(snd.Arg(1), kBody + 16);
      EXPECT_EQ(snd.Arg(2), 0u);
      EXPECT_EQ(snd.fpr[0], Bits(1.0f));
    }
    for (const RecordedCall& set : s.Calls(game::kSetState)) {
      EXPECT_EQ(set.Arg(0), kUnit);
      EXPECT_EQ(set.Arg(1), 0x00179138u);
    }
    if (k.walks) {
      EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.5f));
      EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(1.5f));
      const RecordedCall& mv = s.Calls(game::kStageMove)[0];
      EXPECT_EQ(mv.Arg(0), kUnit);
      EXPECT_EQ(mv.Arg(1), kBody);
      EXPECT_EQ(mv.Arg(2), kTestSp - 80);
      EXPECT_EQ(mv.fpr[0], Bits(1.5f));
      // The step is 2.0 from params + 84 times the sine and cosine: 2.0 x 0.5 = 1.0 at offset 0
      // and 2.0 x 0.25 = 0.5 at offset 8.
      EXPECT_EQ(Word(mv.windows[0], 0), Bits(1.0f));
      EXPECT_EQ(Word(mv.windows[0], 8), Bits(0.5f));
      EXPECT_EQ(s.Calls(game::kGun)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kGun)[0].Arg(1), kBody);
    }
    // The caller's f20 and f21 must be saved at 64 and 72 in the 80-byte frame.
    EXPECT_EQ(Get32(kTestSp - 80 + 64), FloatCanary(20));
    EXPECT_EQ(Get32(kTestSp - 80 + 72), FloatCanary(21));
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 48, 4}, {kUnit + 60, 4}, {kUnit + 121, 1}, {kUnit + 160, 4},
                                   {kBody + 36, 4}, {kObject + 200, 4}, {kParts + 185, 1}}),
              "");
  }
}

}  // namespace
