// Tests of the model-part effect emitter (generated/guest/lifted_008/001a5358.cpp): its start, its
// pass and the emitting routine. The generator and the effect routines are recording stand-ins.
// Tilts worked by hand with F1 = 3.0, F2 = 5.0: k = 0 gives -F, k = 11 (of 11) and k = 23 (of 23)
// give +F (2k / steps = 2.0 exactly); parts ((r mod ((Q - 2) * 16384)) >> 14) + 1.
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

// The object's word at +192 points to kModel, which holds the part count at +4 and the address of
// its parts, kParts, at +160.
constexpr u32 kDesc = 0x01C90000, kModel = 0x01C83000, kParts = 0x01C84000;
constexpr u32 kSource = 0x01C85000, kE1 = 0x01C82000;

std::vector<u8> Words(std::initializer_list<u32> values) {
  std::vector<u8> out;
  for (u32 b : values) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}
// Stores one little-endian word in a byte snapshot, to turn the state before the call into the
// state expected after it.
void PutWord(std::vector<u8>& w, u32 at, u32 v) {
  for (int b = 0; b < 4; ++b) w[at + b] = static_cast<u8>(v >> (8 * b));
}

TEST(ModelPartEmitter, EffectsGetATiltAndAnInnerPart) {
  struct Case {
    const char* name;
    u16 parts;
    i32 count;
    u32 model;
    // An effect takes its draws in the order part, first tilt, second tilt. In the first case 0,
    // 180224, 0 gives part 1, k = 11 and k = 0, hence the tilt (3, -5). Then 32768, 0, 376832
    // gives part 3, k = 0 and k = 23, hence (-3, 5).
    std::vector<u32> draws;
    std::vector<u32> spawned;        // what each spawn returns
    std::vector<std::vector<u8>> v;  // the angle vector of each spawn
    // The second spawn of the first case returns 0, so its part 3 is chosen but never tied. That
    // leaves one owner for two spawns.
    std::vector<u32> owners;         // the part addresses tied to, in order
  } cases[] = {
      // clang-format off
      {"two effects over five parts", 5, 2, kModel, {0, 180224, 0, 32768, 0, 376832}, {kE1, 0},
       {Words({Bits(3.0f), Bits(-5.0f), 0, Bits(1.0f)}), Words({Bits(-3.0f), Bits(5.0f), 0, Bits(1.0f)})},
       {kParts + 256}},
      {"two parts: part 1 without a draw", 2, 1, kModel, {196607, 393215}, {kE1},
       {Words({Bits(3.0f), Bits(5.0f), 0, Bits(1.0f)})}, {kParts + 256}},
      {"no modelled object", 5, 1, 0, {}, {}, {}, {}},
      {"count 0", 5, 0, kModel, {}, {}, {}, {}},
      // clang-format on
  };
  // With two parts the modulus (2 - 2) * 16384 would be 0, so part 1 is taken without a draw and
  // the case lists two draws instead of three. They are 12 * 16384 - 1 and 24 * 16384 - 1, the
  // largest remainders, which still give k = 11 and k = 23.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kEmit);
    table.Register();
    StandIns stand_ins;
    std::vector<StandIns::Behaviour> draws, spawns;
    for (u32 d : k.draws) draws.push_back(StandIns::Returns(d));
    for (u32 s : k.spawned) spawns.push_back(StandIns::Returns(s));
    stand_ins.Add(game::kRandom, draws.empty() ? StandIns::Behaviour{} : StandIns::Script(draws));
    stand_ins.Add(game::kEffectSpawn, spawns.empty() ? StandIns::Behaviour{} : StandIns::Script(spawns));
    // The angle vector is passed by address as the fifth argument and lies in the routine's frame.
    // It is copied at the call because the next effect may overwrite it.
    stand_ins.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kT0, 16)});
    stand_ins.Add(game::kEffectOwner);
    // These are F1 and F2, the largest tilts about the two axes. They differ, so swapped axes
    // would be noticed.
    PutF32(0x0043F968, 3.0f);
    PutF32(0x0043F96C, 5.0f);
    Poison(kDesc, 256, 0xEE);
    Put16(kDesc + 2, 0x61);
    Put16(kModel + 4, k.parts);
    Put32(kModel + 160, kParts);
    Poison(game::kSceneObjects, 256, 0xCD);
    PutRecord(game::kSceneObjects, {U32(32, kDesc), U32(192, k.model)});
    const std::vector<u8> object = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects, Arg32(static_cast<u32>(k.count))});
    CallGuest(ctx, game::kEmit);
    // Emitting only reads the object; its whole record must come back unchanged.
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), object);
    // The number of draws matters as much as the values: one draw too many or too few would shift
    // every later use of the generator.
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), k.draws.size());
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), k.v.size());
    for (size_t n = 0; n < k.v.size(); ++n) {
      const RecordedCall& spawn = stand_ins.Calls(game::kEffectSpawn)[n];
      const u32 sp = spawn.Sp();
      // The place of the vector in the frame is not fixed by this test, so the recorded address is
      // its own expectation here and is only bounded from below afterwards. The second argument
      // points at +32 of the descriptor.
      const std::vector<u64> args = {0x61, kDesc + 32, 0, 0, spawn.Arg(4), 0, 0, 0};
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(spawn.Arg(i), args[i]) << i;
      }
      EXPECT_GE(spawn.Arg(4), sp + 16);  // the vector lies in the frame, above the argument words
      EXPECT_EQ(spawn.Word(0), 0u);
      EXPECT_EQ(spawn.Word(2), 0u);
      EXPECT_EQ(spawn.windows[0], k.v[n]) << n;
    }
    ASSERT_EQ(stand_ins.Calls(game::kEffectOwner).size(), k.owners.size());
    for (size_t n = 0; n < k.owners.size(); ++n) {
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[n].Arg(0), kE1);
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[n].Arg(1), k.owners[n]);
    }
  }
}

// The start copies the model and the lifetime from the source record into the object, then either
// installs the pass or deals with a short life on the spot.
TEST(ModelPartEmitter, StartTakesTheSourceRecordAndInstallsThePassForLongLives) {
  struct Case {
    const char* name;
    u32 source;
    // The lifetime is signed: -3 counts as short just as 1 does, while 5 installs the pass.
    i32 lifetime;
    u32 frame;
    bool installs, emits;
  } cases[] = {
      {"long life", kSource, 5, 8, true, false},
      {"no source", 0, 0, 8, true, false},
      {"short life, frame a multiple of 4", kSource, 1, 8, false, true},
      {"short life, other frame", kSource, -3, 9, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x001A65B8);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kEmit);
    // The frame counter matters for short lives only. Frame 8 emits one effect, frame 9 none, and
    // with a long life frame 8 emits nothing from the start routine.
    Put32(game::kFrameCounter, k.frame);
    PutRecord(kSource, {U32(64, kModel), U32(68, static_cast<u32>(k.lifetime))});
    Poison(game::kSceneObjects, 256, 0xCD);
    PutRecord(game::kSceneObjects, {U32(16, 0), U32(20, 0), U32(36, k.source)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, 0x001A65B8);
    if (k.source != 0) {
      PutWord(want, 192, kModel);
      PutWord(want, 4, static_cast<u32>(k.lifetime));
    } else {
      // Without a source there is no lifetime to copy, so +4 is set to 2 and the pass is
      // installed. +192 is left as it was, here the poison bytes.
      PutWord(want, 4, 2);
    }
    // 0x001A6618 is the pass tested below. +20 is expected to be 0, which it already was.
    if (k.installs) PutWord(want, 16, 0x001A6618);
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
    if (k.emits) {
      ASSERT_EQ(stand_ins.Calls(game::kEmit).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kEmit)[0].Arg(0), game::kSceneObjects);
      EXPECT_EQ(stand_ins.Calls(game::kEmit)[0].Arg(1), 1u);
    } else {
      EXPECT_TRUE(stand_ins.Calls(game::kEmit).empty());
    }
  }
}

// Emission and survival are decided separately: frame 20 emits although the object has been
// released, and frame 21 emits nothing although it lives on.
TEST(ModelPartEmitter, PassEmitsEveryTenthFrameAndWaitsForReleaseWithoutASource) {
  struct Case {
    const char* name;
    u32 frame, source;
    // Only the value 1 counts as a release in these cases. With 2 the pass keeps the object going,
    // so a plain test for non-zero would be wrong here.
    u16 release;
    bool emits, keeps;
  } cases[] = {
      {"frame 0", 0, 0, 0, true, true},
      {"frame 21", 21, 0, 0, false, true},
      {"frame 20, released", 20, 0, 1, true, false},
      {"release flag 2 is not a release here", 21, 0, 2, false, true},
      {"with a source the counter runs down", 30, kSource, 0, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x001A6618);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kEmit);
    Put32(game::kFrameCounter, k.frame);
    Poison(game::kSceneObjects, 256, 0xCD);
    // +4 starts at 1. Without a source and unreleased, the pass sets it back to 2; with a source
    // it leaves the 1 alone, so the life copied at the start is not renewed.
    PutRecord(game::kSceneObjects, {U32(4, 1), U16(28, k.release), U32(36, k.source)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, 0x001A6618);
    if (k.keeps) PutWord(want, 4, 2);
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
    EXPECT_EQ(stand_ins.Calls(game::kEmit).size(), k.emits ? 1u : 0u);
  }
}

}  // namespace
