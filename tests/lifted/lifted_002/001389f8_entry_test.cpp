// Tests of the player machine's set-up, per-frame entry and pad delay line
// (generated/guest/lifted_002/001389f8.cpp): the set-up's stores and calls, the entry's call
// sequence with the pad word it chooses, its countdowns, flag and camera steps, and the held,
// previous and pressed button words of the delay line frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kEntry = 0x00138AB8, kDelay = 0x00138DF8;
constexpr u32 kCarry = 0x00138C80, kPadLine = 0x00138DF8, kHeat = 0x00138E90;
constexpr u32 kUpdate = 0x00139050, kSmooth = 0x00138F08;

TEST(MachineSetUp, StoresTheFloatsMakesTheMachineCurrentAndBuildsIt) {
  Rows rows({game::kMachineObject});
  StandIns s;
  AddAll(s, {game::kMachineBuild, game::kActionReset, game::kStartCamera});
  for (u32 p : {0u, 1u}) {
    SCOPED_TRACE(p);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {p});
    CallGuest(ctx, game::kMachineObject);
    const u32 m = p == 0 ? game::kMachine0 : game::kOwn;
    EXPECT_EQ(Get32(0x002B63AC), Bits(10.0f));
    EXPECT_EQ(Get32(0x002B63B0), Bits(15.0f));
    EXPECT_EQ(Get32(game::kCurrentMachine), m);
  }
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kMachineBuild, game::kActionReset, game::kStartCamera,
                                         game::kMachineBuild, game::kActionReset, game::kStartCamera}));
  const auto& build = s.Calls(game::kMachineBuild)[1];
  EXPECT_EQ(build.Arg(0), 1u);
  EXPECT_EQ(build.Arg(1), Arg32(game::kOwn));
  // The build takes the player number first and the machine second, while the action reset takes
  // them the other way round. Player 1's calls show a swapped or dropped number that a 0 could
  // hide.
  const auto& take = s.Calls(game::kActionReset)[1];
  EXPECT_EQ(take.Arg(0), Arg32(game::kOwn));
  EXPECT_EQ(take.Arg(1), 1u);
  const auto& cam = s.Calls(game::kStartCamera)[1];
  EXPECT_EQ(cam.Arg(0), 1u);
  EXPECT_EQ(cam.Arg(1), 1u);
}

// Pairs a player's machine with a fresh 384-byte body record and links them through the machine's
// +0xC44. It has to be built after anything that refills the machine, or the link is lost.
struct EntryFixture {
  u32 m, body;
  EntryFixture(u32 p, FixtureHeap& heap) : m(p == 0 ? game::kMachine0 : game::kOwn), body(heap.Record(384)) {
    Put32(m + 0xC44, body);
  }
};

TEST(MachineEntry, ChoosesThePadWordByTheModeBytesAndClearsTheInjectedWord) {
  Rows rows({kEntry});
  // The injected word is expected when the scene byte is non-zero, or when the game byte is 0 and
  // the driven byte is 1. So {0, 0, 1} takes it, but {0, 1, 1} fails on the game byte and {0, 0,
  // 2} on the driven byte, and both use the pad.
  struct Case {
    u8 scene, game, driven;
    bool injected;
  } cases[] = {
      // clang-format off
      {1, 0, 0, true},  {0x80, 2, 1, true}, {0, 1, 1, false},
      {0, 3, 0, false}, {0, 0, 1, true},    {0, 0, 0, false}, {0, 0, 2, false},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.scene) << "/" << int(k.game) << "/" << int(k.driven));
    StandIns s;
    AddAll(s, {kCarry, game::kCopyQuadword, kPadLine, kHeat, game::kPitch, kUpdate, kSmooth, game::kUpdateCamera});
    // Copies the two bytes at +0xBA at the moment the delay line is called. Reading them after the
    // entry returns could not tell a clear made before the call from one made later.
    s.Capture(kPadLine, {StandIns::At(game::kOwn + 0xBA, 2)});
    FixtureHeap heap;
    EntryFixture f(1, heap);
    Modes(k.scene, k.game, k.driven);
    // The injected word and the pad word below differ, so the value that reaches the delay line
    // names its source.
    Put16(f.m + 0xBA, 0x0123);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 0x4321});
    CallGuest(ctx, kEntry);
    EXPECT_EQ(Get32(game::kCurrentMachine), f.m);
    ASSERT_EQ(s.Calls(kPadLine).size(), 1u);
    const auto& line = s.Calls(kPadLine)[0];
    EXPECT_EQ(line.Arg(0), Arg32(f.m));
    // The delay line's contract covers the low 16 bits, so whatever sits above them in the
    // register is masked off before comparing.
    EXPECT_EQ(line.Arg(1) & 0xFFFF, k.injected ? 0x0123u : 0x4321u);
    EXPECT_EQ(line.windows[0], (std::vector<u8>{0, 0})) << "+0xba cleared before the delay line";
    EXPECT_EQ(Get16(f.m + 0xBA), 0u);
    // Game byte 3 drops the camera call and leaves the rest of the sequence as it is.
    const bool camera = k.game != 3;
    if (camera) {
      ASSERT_TRUE(CallsAre(s, {kCarry, game::kCopyQuadword, game::kCopyQuadword, kPadLine, kHeat, game::kPitch, kUpdate,
                               kSmooth, game::kUpdateCamera}));
    } else {
      ASSERT_TRUE(CallsAre(s, {kCarry, game::kCopyQuadword, game::kCopyQuadword, kPadLine, kHeat, game::kPitch, kUpdate,
                               kSmooth}));
    }
    // The two quadword copies pair +0x70 with +0x50 and +0x80 with +0x60. The sequence check above
    // puts both ahead of the update.
    const auto& prev_pos = s.Calls(game::kCopyQuadword)[0];
    EXPECT_EQ(prev_pos.Arg(0), Arg32(f.m + 0x70));
    EXPECT_EQ(prev_pos.Arg(1), Arg32(f.m + 0x50));
    const auto& prev_rot = s.Calls(game::kCopyQuadword)[1];
    EXPECT_EQ(prev_rot.Arg(0), Arg32(f.m + 0x80));
    EXPECT_EQ(prev_rot.Arg(1), Arg32(f.m + 0x60));
    for (u32 a : {kCarry, kHeat, game::kPitch, kUpdate, kSmooth}) EXPECT_EQ(s.Calls(a)[0].Arg(0), Arg32(f.m));
    if (camera) {
      EXPECT_EQ(s.Calls(game::kUpdateCamera)[0].Arg(0), 1u);
      EXPECT_EQ(s.Calls(game::kUpdateCamera)[0].Arg(1), Arg32(0x002B5C00));
    }
  }
}

// A 2 in either word suppresses the camera. The pair {1, 3} still gets it, so neither a non-zero
// machine word nor a global word above 2 is enough to skip it.
TEST(MachineEntry, SkipsTheCameraForTheMachineWordAndTheGlobalWord) {
  Rows rows({kEntry});
  struct Case {
    u32 machine20, global;
    bool camera;
  } cases[] = {{0, 0, true}, {2, 0, false}, {0, 2, false}, {1, 3, true}};
  for (const Case& k : cases) {
    StandIns s;
    AddAll(s, {kCarry, game::kCopyQuadword, kPadLine, kHeat, game::kPitch, kUpdate, kSmooth, game::kUpdateCamera});
    FixtureHeap heap;
    EntryFixture f(0, heap);
    // Game byte 1 keeps the mode 3 camera skip out of the way, so the two words under test decide
    // alone.
    Modes(0, 1, 0);
    Put32(f.m + 0x20, k.machine20);
    Put32(game::kViewMode, k.global);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0});
    CallGuest(ctx, kEntry);
    EXPECT_EQ(s.Calls(game::kUpdateCamera).size(), k.camera ? 1u : 0u) << k.machine20 << " " << k.global;
  }
}

// Both countdowns step down while positive and stop at 0; negative values such as -3 stay as they
// are. Bit 0x1000 of the body's +0x8C follows what is left at +0xC94: 2 becomes 1 and sets it, 1
// becomes 0 and clears it.
TEST(MachineEntry, CountsDownBeforeTheUpdateAndMirrorsTheCountdownIntoTheBody) {
  Rows rows({kEntry});
  struct Case {
    i16 c94, c82;
    i16 want94, want82;
    bool bit;
  } cases[] = {{1, 5, 0, 4, false}, {2, 1, 1, 0, true}, {0, 0, 0, 0, false}, {-3, -1, -3, -1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c94);
    StandIns s;
    AddAll(s, {kCarry, game::kCopyQuadword, kPadLine, kHeat, game::kPitch, kUpdate, kSmooth, game::kUpdateCamera});
    // Takes both countdowns as the update sees them, which shows that they were stepped before
    // that call and not after it.
    s.Capture(kUpdate, {StandIns::At(game::kMachine0 + 0xC94, 2), StandIns::At(game::kMachine0 + 0xC82, 2)});
    FixtureHeap heap;
    EntryFixture f(0, heap);
    Modes(0, 1, 0);
    Put16(f.m + 0xC94, static_cast<u16>(k.c94));
    Put16(f.m + 0xC82, static_cast<u16>(k.c82));
    // The bit starts in the opposite state to the one expected, so the entry has to write it each
    // time. The low bits 0x0021 must come through unchanged.
    Put16(f.body + 0x8C, k.bit ? 0x0021 : 0x1021);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0});
    CallGuest(ctx, kEntry);
    const auto& w = s.Calls(kUpdate)[0].windows;
    // The window holds raw little-endian bytes. The cast to i16 restores the sign: FD FF is read
    // as 0xFFFD and becomes -3.
    EXPECT_EQ(static_cast<i16>(w[0][0] | w[0][1] << 8), k.want94);
    EXPECT_EQ(static_cast<i16>(w[1][0] | w[1][1] << 8), k.want82);
    EXPECT_EQ(Get16(f.body + 0x8C), k.bit ? 0x1021u : 0x0021u);
  }
}

// Bit 0x4 is dropped when +0x7B4 is below the constant and kept when they are equal. If a flag is
// then left in these cases, bit 0x1 joins it: 0x0084 with 1.0 under 2.0 becomes 0x0080 and then
// 0x0081, while 0x0004 alone becomes 0.
TEST(MachineEntry, FinishesTheEventFlagsAfterTheUpdate) {
  Rows rows({kEntry});
  struct Case {
    u16 flags;
    float limit, value;  // the constant at 0x43d9a4 and +0x7b4
    u16 want;
  } cases[] = {
      {0x0004, 2.0f, 1.0f, 0x0000}, {0x0004, 1.0f, 1.0f, 0x0005}, {0x0084, 2.0f, 1.0f, 0x0081},
      {0x0000, 2.0f, 1.0f, 0x0000}, {0x0040, 0.0f, 1.0f, 0x0041},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    StandIns s;
    AddAll(s, {kCarry, game::kCopyQuadword, kPadLine, kHeat, game::kPitch, kSmooth, game::kUpdateCamera});
    s.Add(kUpdate, [k](Context&) { Put16(game::kMachine0 + 0x12, k.flags); });
    FixtureHeap heap;
    EntryFixture f(0, heap);
    Modes(0, 1, 0);
    PutF32(0x0043D9A4, k.limit);
    PutF32(f.m + 0x7B4, k.value);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 0});
    CallGuest(ctx, kEntry);
    EXPECT_EQ(Get16(f.m + 0x12), k.want);
  }
}

// The input override's contract: a1's low 16 bits in the pad's bit order (extra devices OR'd in)
// or the event script's injected word (an OR of action masks) reach the held and pressed words
// through the real delay line, where action j is commanded when they share a bit with the mask
// at +0x730 + 2j.
TEST(MachineEntry, HandsThePadWordThroughTheDelayLineToTheActionMasks) {
  Rows rows({kEntry, kDelay});
  // Masks of a typical layout: 0 forward = up, 1 back = down, 4 = cross, 7 = R1, 13 = select|start.
  const std::vector<std::pair<u32, u16>> masks = {{0, 0x0010}, {1, 0x0040}, {4, 0x4000}, {7, 0x0800}, {13, 0x0009}};
  struct Case {
    const char* name;
    u8 scene;
    u32 pad;
    u16 injected;
    // Placed at +0xB4 before the call and expected at +0xB6 after it. Its bits are kept out of the
    // pressed word: held 0x4800 after 0x4000 leaves 0x0800 pressed.
    u16 held_before;
    u16 held, pressed;
    std::vector<u32> commanded;  // actions whose masks share a bit with the held word
  };
  const std::vector<Case> cases = {
      {"pad: up and cross, upper bits ignored", 0, 0xFFFF4010, 0, 0, 0x4010, 0x4010, {0, 4}},
      {"pad: a device ORs R1 in, cross still held", 0, 0x00004000 | 0x0800, 0, 0x4000, 0x4800, 0x0800, {4, 7}},
      {"pad: start alone commands action 13", 0, 0x0008, 0, 0, 0x0008, 0x0008, {13}},
      {"scene mode: the injected masks of actions 1 and 13", 1, 0x4010, 0x0040 | 0x0009, 0, 0x0049, 0x0049, {1, 13}},
      {"scene mode with nothing injected", 1, 0x4010, 0, 0x0010, 0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddAll(s, {kCarry, game::kCopyQuadword, kHeat, game::kPitch, kUpdate, kSmooth, game::kUpdateCamera});
    // The zero fill sets the delay at +0xBC and the ring index at +0xBE to 0, so the pad word goes
    // into entry 0 and is read back in the same call. It must come before the fixture, whose body
    // pointer lies inside the filled range.
    Poison(game::kMachine0, 14560, 0);
    FixtureHeap heap;
    EntryFixture f(0, heap);
    Modes(k.scene, 1, 0);
    // The word at +0x4 must not be 0, because the delay line then reports nothing held.
    Put32(f.m + 0x4, 50);
    for (const auto& [j, mask] : masks) Put16(f.m + 0x730 + 2 * j, mask);
    Put16(f.m + 0xBA, k.injected);
    Put16(f.m + 0xB4, k.held_before);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, k.pad});
    CallGuest(ctx, kEntry);
    EXPECT_EQ(Get16(f.m + 0xC0), k.scene != 0 ? k.injected : (k.pad & 0xFFFF)) << "ring entry 0";
    EXPECT_EQ(Get16(f.m + 0xB4), k.held);
    EXPECT_EQ(Get16(f.m + 0xB6), k.held_before);
    EXPECT_EQ(Get16(f.m + 0xB8), k.pressed);
    EXPECT_EQ(Get16(f.m + 0xBA), 0u);
    std::vector<u32> commanded;
    // The update is stood in, so the test applies the mask rule itself. One shared bit is enough:
    // pad 0x0008 meets mask 0x0009 and commands action 13. Actions without a listed mask hold 0
    // and cannot match.
    for (u32 j = 0; j < 14; ++j) {
      if ((Get16(f.m + 0x730 + 2 * j) & Get16(f.m + 0xB4)) != 0) commanded.push_back(j);
    }
    EXPECT_EQ(commanded, k.commanded);
  }
}

// The delay line frame by frame: the pads fed in, and the held, previous and pressed words seen.
TEST(PadDelayLine, DelaysThePadAndFormsTheEdges) {
  Rows rows({kDelay});
  struct Case {
    const char* name;
    // Number of calls by which the held word trails the pad. It is taken modulo the eight ring
    // entries, so 9 acts as 1.
    u16 delay;
    // A value of 0 forces the held word to 0, although the pad is still stored in the ring. A
    // negative value does not block it.
    i32 armour;
    u16 held_before;
    // One element per call. Pressed is held without the previous bits: with delay 0 the second
    // call has held 0x30 and previous 0x10, giving 0x20, and the third has 0x20 after 0x30, giving
    // 0.
    std::vector<u16> pads, held, prev, pressed;
  } cases[] = {
      {"delay 0", 0, 10, 0, {0x10, 0x30, 0x20, 0}, {0x10, 0x30, 0x20, 0}, {0, 0x10, 0x30, 0x20}, {0x10, 0x20, 0, 0}},
      {"delay 2", 2, 10, 0, {0x10, 0x10, 0x10, 0x10}, {0, 0, 0x10, 0x10}, {0, 0, 0, 0x10}, {0, 0, 0x10, 0}},
      {"delay 9 as 1", 9, 10, 0, {0x40, 0x40, 0}, {0, 0x40, 0x40}, {0, 0, 0x40}, {0, 0x40, 0}},
      {"armour 0", 0, 0, 0x8, {0x8, 0x8}, {0, 0}, {0x8, 0}, {0, 0}},
      {"negative armour", 0, -5, 0, {0x8, 0x8}, {0x8, 0x8}, {0, 0x8}, {0x8, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const u32 m = game::kMachine0;
    // Clears the ring and its index, so entries not yet written read as 0. That is why delay 2
    // shows nothing held for two calls.
    Poison(m, 0x100, 0);
    Put32(m + 0x4, static_cast<u32>(k.armour));
    Put16(m + 0xBC, k.delay);
    Put16(m + 0xB4, k.held_before);
    for (size_t i = 0; i < k.pads.size(); ++i) {
      SCOPED_TRACE(i);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {m, 0xABCD0000u | k.pads[i]});
      CallGuest(ctx, kDelay);
      EXPECT_EQ(Get16(m + 0xB4), k.held[i]);
      EXPECT_EQ(Get16(m + 0xB6), k.prev[i]);
      EXPECT_EQ(Get16(m + 0xB8), k.pressed[i]);
      // The index moves on by one and is masked to 0..7. It starts at 0 in each case, and no case
      // feeds more than four pads, so call i writes entry i.
      EXPECT_EQ(Get16(m + 0xBE), (i + 1) & 7);
      EXPECT_EQ(Get16(m + 0xC0 + 2 * i), k.pads[i]) << "ring entry";
    }
  }
}

TEST(PadDelayLine, WrapsTheRingIndexAndReadsBackAcrossTheWrap) {
  Rows rows({kDelay});
  const u32 m = game::kMachine0;
  Put32(m + 0x4, 1);
  Put16(m + 0xBC, 3);
  Put16(m + 0xBE, 1);
  // Every entry holds 0x100 plus its own number, so the held word tells which entry was read.
  for (u32 i = 0; i < 8; ++i) Put16(m + 0xC0 + 2 * i, static_cast<u16>(0x100 + i));
  // Going from held 0x0105 to 0x0106 clears bit 0x1 and sets bit 0x2, so the pressed word must be
  // 0x0002.
  Put16(m + 0xB4, 0x0105);
  Put16(m + 0xCE + 2, 0x5555);  // past the ring
  MemorySnapshot snap({{m, 0x100}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {m, 0x0F0F});
  CallGuest(ctx, kDelay);
  EXPECT_EQ(Get16(m + 0xC2), 0x0F0Fu);
  EXPECT_EQ(Get16(m + 0xB4), 0x0106u) << "(1 - 3) & 7 = entry 6";
  EXPECT_EQ(Get16(m + 0xB6), 0x0105u);
  EXPECT_EQ(Get16(m + 0xB8), 0x0002u);
  EXPECT_EQ(Get16(m + 0xBE), 2u);
  // The permitted writes are the held, previous and pressed words (six bytes from +0xB4), the
  // index, and entry 1, where the new pad goes. The snapshot is taken after the set-up, so a
  // change elsewhere in the 0x100 bytes comes from the routine.
  EXPECT_EQ(snap.ChangesOutside({{m + 0xB4, 6}, {m + 0xBE, 2}, {m + 0xC2, 2}}), "");
}

}  // namespace
