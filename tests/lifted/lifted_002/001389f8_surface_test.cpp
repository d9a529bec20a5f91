// Tests of the surface effects below a machine's emitters and of the burst on entering the
// second surface level (generated/guest/lifted_002/001389f8.cpp): which emitters are in reach
// and spawn in which frames, the placement block each spawn sees, the strength behind the
// emitter sound, the loop head of the emitter loop, and the burst's block and calls. Inexact
// float expectations come from a small model of the EE FPU (numpy: each operation done in
// double, truncated toward zero to single precision).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kTable = 0x003C79E0, kBlock = 0x003C7CA0, kLoopHead = 0x0013AB48;

// Entries are 52 bytes apart, so kind 3 lies at 0x3C79E0 + 156 = 0x3C7A7C. There is no range check
// here; callers pass kinds 0 to 11.
u32 EntryOf(u32 kind) { return kTable + 52 * kind; }

void AddSurfaceCallees(StandIns& s) {
  s.Add(game::kSurfaceEntry, [](Context& c) {
    const u32 kind = static_cast<u32>(c.gpr[lifted::kA0]) & 0xFF;
    // Kinds above 11 get address 0, the "no entry" answer that the missing-surface cases depend
    // on.
    c.gpr[lifted::kV0] = kind <= 11 ? EntryOf(kind) : 0;
  });
  // Copies 64 bytes at a3 at the moment of each call. All emitters share one block, so reading
  // guest memory after the run would show the last spawn only.
  s.Capture(game::kSpawnPlaced, {StandIns::AtRegister(lifted::kA3, 0x40)});
  s.Add(game::kSpawnPlaced);
  s.Add(game::kChannelSound);
  s.Add(game::kSoundAt);
}

// Kind 3, row 1: object 0x42, interval 1 (2 in the two-player mode); sound 0x0123.
// Machine: reach factor 0.125 (reach 3.75), owner byte 0x85. Emitter sound above strength 0.5,
// volume scale 100, level 64.
struct Surface {
  FixtureHeap heap;
  u32 m = game::kMachine0, list = 0;
  Surface() {
    // A row takes 6 bytes: id, interval, two-player interval. Row 1 therefore starts at 6, and the
    // sound at 0x2A = 7 * 6 follows rows 0 to 6. Row 2 is left unwritten, which the missing-row
    // case uses.
    PutRecord(EntryOf(3), {U16(6, 0x42), U16(8, 1), U16(10, 2), U16(0x2A, 0x0123)});
    // Gives each word a value derived from its own address, so a word that the code must leave
    // alone can be recognised later: offset 0x0C holds 0xDA7A00AC.
    for (u32 a = kBlock; a < kBlock + 0x40; a += 4) Put32(a, 0xDA7A0000 | (a & 0xFF));
    Put32(m, 0x85);
    PutF32(m + 0xB54, 0.125f);
    // A bit other than the expected one is set beforehand. Ending at 0x0108 proves that 0x8 is
    // added without losing 0x0100.
    Put16(m + 0x1A, 0x0100);
    PutF32(0x0043DA08, 0.5f);
    Put32(0x00429980, 100);
    Put32(0x00429984, 64);
  }
  // The emitter list: one placement matrix per translation (x, y, z).
  void Emitters(const std::vector<std::array<float, 3>>& at) {
    // Holds one pointer per emitter and a spare word. The length is not stored in the list; Run
    // passes it separately as n.
    list = heap.Record(4 * static_cast<u32>(at.size()) + 4);
    for (size_t j = 0; j < at.size(); ++j) {
      // The translation is the fourth row of the 64-byte matrix, at bytes 48 to 60.
      const u32 mx = heap.Record(64);
      PutF32(mx + 48, at[j][0]);
      PutF32(mx + 52, at[j][1]);
      PutF32(mx + 56, at[j][2]);
      PutF32(mx + 60, 1.0f);
      Put32(list + 4 * static_cast<u32>(j), mx);
    }
  }
  // The default kind 0xA03 has bits above the low byte, so a lookup without masking would miss
  // kind 3. Without a call to Emitters the list stays 0, so n must then be 0 too.
  GuestResult Run(Context& ctx, u32 n, u32 row = 1, u32 kind = 0xA03) {
    SetArgs(ctx, {m, kind, n, list, row});
    SetFloatArg(ctx, 0, 2.0f);   // intensity
    SetFloatArg(ctx, 1, 10.0f);  // surface height
    return CallGuest(ctx, game::kEmitters);
  }
};

float BlockFloat(const std::vector<u8>& b, size_t at) {
  // Puts the bytes together in little-endian order. The top byte is cast first, because shifting a
  // promoted int by 24 could reach the sign bit. The window must hold at + 4 bytes.
  return Float(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24);
}
// Compares raw bits where a float comparison would hide the point: the strength 0x3F999999 is one
// step below 1.2f, which is 0x3F99999A.
u32 BlockWord(const std::vector<u8>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}

TEST(SurfaceEmitters, SpawnWhereTheEmittersReachTheSurfaceAndSoundByTheLastStrength) {
  UseGameFunctions();
  StandIns s;
  AddSurfaceCallees(s);
  Surface f;
  // Gaps below the surface height 10: 0, -0.5, -1.0 (factor 1), -1.5 (out), 3.75 = the reach
  // (factor 0), 5 (out), 1.5 (factor 0.6: 0x3f199999 toward zero, strength 0x3f999999).
  f.Emitters({{{1, 10, 2}}, {{3, 10.5f, 4}}, {{5, 11, 6}}, {{7, 11.5f, 8}}, {{9, 6.25f, 10}}, {{11, 5, 12}},
              {{13, 8.5f, 14}}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  f.Run(ctx, 7);
  EXPECT_EQ(heads.Count(kLoopHead), 7u) << "every pass of the emitter loop, the first included";
  EXPECT_EQ(s.Calls(game::kSurfaceEntry)[0].Arg(0), 3u) << "the kind's low 8 bits";
  const std::vector<float> xs = {1, 3, 5, 9, 13}, zs = {2, 4, 6, 10, 14};
  // For the gap of 1.5 the factor is 1 - 1.5 / 3.75 = 0.6, and intensity 2 makes that about 1.2,
  // cut toward zero. The gap equal to the reach still spawns, with strength 0.
  const std::vector<u32> strengths = {Bits(2.0f), Bits(2.0f), Bits(2.0f), Bits(0.0f), 0x3F999999};
  ASSERT_EQ(s.Calls(game::kSpawnPlaced).size(), xs.size());
  for (size_t i = 0; i < xs.size(); ++i) {
    SCOPED_TRACE(i);
    const RecordedCall& c = s.Calls(game::kSpawnPlaced)[i];
    EXPECT_EQ(c.Arg(0), 0x42u);
    EXPECT_EQ(c.Arg(1), 0u);
    EXPECT_EQ(c.Arg(2), Arg32(0xFFFFFF85)) << "the owner byte, signed";
    EXPECT_EQ(c.Arg(3), Arg32(kBlock));
    const std::vector<u8>& b = c.windows[0];
    EXPECT_EQ(BlockFloat(b, 0x00), xs[i]);
    EXPECT_EQ(BlockFloat(b, 0x04), 10.0f) << "the surface height";
    EXPECT_EQ(BlockFloat(b, 0x08), zs[i]);
    // One strength fills three consecutive words, 0x20 to 0x28.
    for (size_t w = 0x20; w < 0x2C; w += 4) EXPECT_EQ(BlockWord(b, w), strengths[i]) << w;
    for (size_t w : {0x0Cu, 0x10u, 0x14u, 0x18u, 0x1Cu, 0x2Cu, 0x30u, 0x3Cu}) {
      EXPECT_EQ(BlockWord(b, w), 0xDA7A0000u | ((kBlock + w) & 0xFF)) << "game data kept at " << w;
    }
  }
  // One sound for five spawns: it is played after the loop, with the strength of the last emitter
  // in reach.
  ASSERT_EQ(s.Calls(game::kChannelSound).size(), 1u);
  // The entry, the copy (run for real), the spawn repeated for every emitter, the sound: each a
  // call of its own.
  EXPECT_EQ(ReturnAddresses(s.Calls(game::kSurfaceEntry)), std::vector<u32>{game::kEmitters + 16});
  EXPECT_EQ(ReturnAddresses(s.Calls(game::kSpawnPlaced)), std::vector<u32>(xs.size(), game::kEmitters + 32));
  EXPECT_EQ(ReturnAddresses(s.Calls(game::kChannelSound)), std::vector<u32>{game::kEmitters + 40});
  const RecordedCall& snd = s.Calls(game::kChannelSound)[0];
  EXPECT_EQ(snd.Arg(0), Arg32(f.m));
  EXPECT_EQ(snd.Arg(1), 6u);
  EXPECT_EQ(snd.Arg(2), 0x123u);
  EXPECT_EQ(snd.Arg(3), 119u) << "trunc(0x3f999999 x 100.0) = trunc(119.99999)";
  EXPECT_EQ(snd.Arg(4), 0u);
  // The level is stored as the integer 64 and arrives converted to float, in the first recorded
  // float register.
  EXPECT_EQ(snd.fpr[0], Bits(64.0f));
  EXPECT_EQ(Get16(f.m + 0x1A), 0x0108u);
}

TEST(SurfaceEmitters, TakeTurnsByTheFrameCounterAndTheModesInterval) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u32 counter;
    u8 mode;
    u16 interval;
    std::vector<float> spawned_x;
  };
  // Emitter j spawns when j mod interval equals counter mod interval. Frame 5 with interval 2
  // leaves 1, so only index 1 (x = 3) spawns; frame 6 leaves 0 and takes indices 0 and 2.
  const std::vector<Case> cases = {
      {"interval 2, odd frame", 5, 0, 2, {3}},
      {"interval 2, even frame", 6, 1, 2, {1, 5}},
      {"the counter divided unsigned", 0xFFFFFFFF, 0, 2, {3}},
      {"interval 3", 0x80000002, 0, 3, {3}},  // 2147483650 mod 3 = 1 (as signed, -2147483646 mod 3 = 0)
      {"two-player mode: the second interval", 5, 3, 1, {3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddSurfaceCallees(s);
    Surface f;
    // Replaces the fixture's first interval only; the second stays 2. In the two-player case the
    // first is 1, which would let all three emitters spawn if it were used.
    Put16(EntryOf(3) + 8, k.interval);
    Put32(game::kFrameCounter, k.counter);
    Put8(game::kGameMode, k.mode);
    f.Emitters({{{1, 10, 0}}, {{3, 10, 0}}, {{5, 10, 0}}});
    Context ctx = NewGuestContext();
    f.Run(ctx, 3);
    std::vector<float> xs;
    // The block's first float is the emitter's x, which is unique per emitter and so tells which
    // ones spawned.
    for (const RecordedCall& c : s.Calls(game::kSpawnPlaced)) xs.push_back(BlockFloat(c.windows[0], 0));
    EXPECT_EQ(xs, k.spawned_x);
  }
}

TEST(SurfaceEmitters, NothingForAMissingSurfaceRowOrANegativeReach) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u32 kind, row;
    float reach_factor;
    bool height_stored;
  };
  const std::vector<Case> cases = {
      {"kind 12", 12, 1, 0.125f, false},
      {"a row without an object", 3, 2, 0.125f, false},
      {"negative reach", 3, 1, -0.125f, false},
      {"zero reach", 3, 1, 0.0f, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddSurfaceCallees(s);
    Surface f;
    PutF32(f.m + 0xB54, k.reach_factor);
    f.Emitters({{{1, 10.5f, 0}}});
    Context ctx = NewGuestContext();
    f.Run(ctx, 1, k.row, k.kind);
    EXPECT_EQ(s.Calls(game::kChannelSound).size(), k.height_stored ? 1u : 0u);
    EXPECT_EQ(Get16(f.m + 0x1A), k.height_stored ? 0x0108u : 0x0100u);
    // Compares two truths: the height is in the block exactly when it should be, otherwise the
    // fill pattern is still there.
    EXPECT_EQ(Get32(kBlock + 4) == Bits(10.0f), k.height_stored);
    EXPECT_EQ(s.Calls(game::kSpawnPlaced).size(), k.height_stored ? 1u : 0u)
        << "a zero reach still takes the emitter above";
  }
}

TEST(SurfaceEmitters, WithoutEmittersTheSoundNeedsANegativeThreshold) {
  UseGameFunctions();
  // The strength stays 0 without emitters and must be strictly above the threshold: 0 > 0 fails, 0
  // > -0.5 holds.
  for (const float threshold : {0.0f, -0.5f}) {
    SCOPED_TRACE(threshold);
    StandIns s;
    AddSurfaceCallees(s);
    Surface f;
    PutF32(0x0043DA08, threshold);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    f.Run(ctx, 0);
    EXPECT_EQ(heads.Count(kLoopHead), 0u);
    EXPECT_TRUE(s.Calls(game::kSpawnPlaced).empty());
    ASSERT_EQ(s.Calls(game::kChannelSound).size(), threshold < 0 ? 1u : 0u);
    if (threshold < 0) {
      EXPECT_EQ(s.Calls(game::kChannelSound)[0].Arg(3), 0u) << "strength 0";
    }
    EXPECT_EQ(Get16(f.m + 0x1A), threshold < 0 ? 0x0108u : 0x0100u);
  }
}

TEST(SurfaceBurst, SpawnsRowsTwoAndSixAtTheLevelAndPlaysItsSound) {
  UseGameFunctions();
  // The second id is tried as 0 as well, to show that the burst passes it on and does not skip the
  // call.
  for (const u16 second : {u16{0x0077}, u16{0}}) {
    SCOPED_TRACE(second);
    StandIns s;
    AddSurfaceCallees(s);
    FixtureHeap heap;
    const u32 m = game::kOwn, body = heap.Record(384);
    Put32(m + 0xC44, body);
    Put8(body + 0x11B, 7);
    Put32(m, 0x01);
    PutF32(m + 0x50, 4.5f);
    // A decoy height: the block must take y from +0xB0 (1.25), not from the machine's own
    // position.
    PutF32(m + 0x54, 99.0f);
    PutF32(m + 0x58, -6.0f);
    PutF32(m + 0xB0, 1.25f);
    // With 6-byte rows, row 2 is at 0x0C and row 6 at 0x24. The id 0xFFF0 is negative as a
    // halfword, which exposes a missing sign extension.
    PutRecord(EntryOf(7), {U16(0x0C, 0xFFF0), U16(0x24, second)});
    Put32(0x004299A0, 90);
    Put32(0x004299A4, 33);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m});
    CallGuest(ctx, game::kLevelEntry);
    ASSERT_TRUE(CallsAre(s, {game::kSurfaceEntry, game::kSpawnPlaced, game::kSpawnPlaced, game::kSoundAt}));
    EXPECT_EQ(s.Calls(game::kSurfaceEntry)[0].Arg(0), 7u);
    const RecordedCall& a = s.Calls(game::kSpawnPlaced)[0];
    const RecordedCall& b = s.Calls(game::kSpawnPlaced)[1];
    EXPECT_EQ(a.Arg(0), Arg32(0xFFFFFFF0)) << "row 2's id, signed";
    EXPECT_EQ(b.Arg(0), second) << "row 6's id (0 is refused by the spawner itself)";
    for (const RecordedCall* c : {&a, &b}) {
      EXPECT_EQ(c->Arg(1), 0u);
      EXPECT_EQ(c->Arg(2), 1u);
      EXPECT_EQ(c->Arg(3), Arg32(kTestSp - 176)) << "the block at sp+0 of the 176-byte frame";
      const std::vector<u8>& w = c->windows[0];
      // Sixteen floats cover the whole 64-byte window, so no word of the stack block goes
      // unchecked.
      const std::vector<float> want = {4.5f, 1.25f, -6.0f, 1, 0, 0, 0, 1, 1, 1, 1, 1, 128, 128, 128, 128};
      for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(BlockFloat(w, 4 * i), want[i]) << i;
    }
    const RecordedCall& snd = s.Calls(game::kSoundAt)[0];
    EXPECT_EQ(snd.Arg(0), Arg32(m));
    EXPECT_EQ(snd.Arg(1), 3011u);
    EXPECT_EQ(snd.Arg(2), 90u);
    EXPECT_EQ(snd.fpr[0], Bits(33.0f));
  }
}

TEST(SurfaceBurst, NothingAboveKind11) {
  UseGameFunctions();
  StandIns s;
  AddSurfaceCallees(s);
  FixtureHeap heap;
  const u32 m = game::kMachine0, body = heap.Record(384);
  Put32(m + 0xC44, body);
  // The first kind without an entry: the lookup still runs, and its 0 must stop both spawns and
  // the sound.
  Put8(body + 0x11B, 12);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {m});
  CallGuest(ctx, game::kLevelEntry);
  EXPECT_TRUE(CallsAre(s, {game::kSurfaceEntry}));
}

}  // namespace
