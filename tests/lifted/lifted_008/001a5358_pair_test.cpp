// Tests of the two-effect carrier with its effect fan (generated/guest/lifted_008/001a5358.cpp):
// the start routine, the fan and the per-pass routine. The effect, sound, matrix and vector
// routines are recording stand-ins; the vector copy copies, so the fan's angle vector is real.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kStart = 0x001A61F0, kPass = 0x001A62C0, kFan = 0x001A6480;
constexpr u32 kDescriptor = 0x01C90000, kMount = 0x01C81000, kParent = 0x01C81100;
constexpr u32 kEffectA = 0x01C82000, kEffectB = 0x01C82200;

// Stores v low byte first, the way a guest word lies in the images GetBytes returns, so an
// expected image can be edited like guest memory: 0x9456 at 196 becomes the bytes 56 94 00 00.
void Put(std::vector<u8>& bytes, u32 at, u32 v) {
  for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<u8>(v >> (8 * b));
}

void CopyVector(Context& c) {
  const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
  for (u32 i = 0; i < 16; i += 4) generated::Write32(to + i, generated::ReadU32(from + i));
}

// Object angles (0.25, 1.0, -0.5, 1.0); Y angles of the fan's effects. The 4-effect case, W = 1.0:
// S = 1/3 and the sums, rounded towards zero to float32 in an exact-rational model of the EE rules.
TEST(EffectFan, SpreadsItsEffectsOverTheWidth) {
  // The whole fan is W = width * factor wide and centred on the object's Y angle of 1.0. With 2.0
  // * 1.5 = 3.0 the ends are 1.0 - 1.5 = -0.5 and 1.0 + 1.5 = 2.5, and n effects stand W / (n - 1)
  // apart, so three are 1.5 apart. A single effect has no step and keeps Y 1.0. In the inexact
  // case the rounded sums end at 0x3FBFFFFF, one bit below 1.5.
  struct Case {
    const char* name;
    u16 type, n;
    float width, factor;
    std::vector<u32> ys;
  } cases[] = {
      // clang-format off
      {"no count", 5, 0, 2.0f, 1.5f, {}},
      {"no type", 0, 3, 2.0f, 1.5f, {}},
      {"one: own angles", 5, 1, 2.0f, 1.5f, {0x3F800000}},
      {"two: both ends", 5, 2, 2.0f, 1.5f, {std::bit_cast<u32>(-0.5f), std::bit_cast<u32>(2.5f)}},
      {"three", 5, 3, 2.0f, 1.5f,
       {std::bit_cast<u32>(-0.5f), std::bit_cast<u32>(1.0f), std::bit_cast<u32>(2.5f)}},
      {"four, inexact step", 5, 4, 1.0f, 1.0f, {0x3F000000, 0x3F555555, 0x3F955555, 0x3FBFFFFF}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kFan);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kCopyQuadword, CopyVector);
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(kEffectA));
    // The spawns share one angle vector on the fan's stack and only its Y changes between them. It
    // therefore has to be captured at the moment of each call; read after the run, it could show
    // no more than one of the angles.
    stand_ins.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kT0, 16)});
    PutF32(0x0043F964, k.factor);
    // Fields the record leaves out read as 0xEE bytes, so a read from a wrong offset shows up in
    // the arguments or in the object.
    Poison(kDescriptor, 64, 0xEE);
    PutRecord(kDescriptor, {U16(2, k.type), U16(4, k.n), U16(6, 0x8123), U16(14, 0x9456), F32(20, k.width)});
    Poison(game::kSceneObjects, 256, 0xCD);
    // Byte 12 has its top bit set and byte 13 does not: the first must reach the spawn
    // sign-extended to 64 bits, the second arrives as plain 0x7F. The word at 36 is the one the
    // fan copies to 192.
    PutRecord(game::kSceneObjects,
              {U8(12, 0x80), U8(13, 0x7F), U32(24, 0x01C92000), U32(32, kDescriptor), U32(36, 0x01C93000),
               F32(144, 0.25f), F32(148, 1.0f), F32(152, -0.5f), F32(156, 1.0f)});
    // Taken before the call and then patched with the expected writes, so comparing the full 256
    // bytes also catches a write to any other field.
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, kFan);
    // These three words are expected even when there is no count or no type, so the fan stores
    // them whether or not it spawns. The halfwords 0x9456 and 0x8123 have their top bits set; a
    // sign-extending load would leave 0xFFFF9456 at 196.
    Put(want, 192, 0x01C93000);
    Put(want, 196, 0x9456);
    Put(want, 200, 0x8123);
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
    const auto& spawns = stand_ins.Calls(game::kEffectSpawn);
    // Has to stop the test on a mismatch, because the loop below indexes k.ys by spawn number.
    ASSERT_EQ(spawns.size(), k.ys.size());
    for (size_t i = 0; i < spawns.size(); ++i) {
      SCOPED_TRACE(i);
      const RecordedCall& s = spawns[i];
      // The fan's frame is 32 bytes and its angle vector sits 16 bytes into it, above the words
      // passed on the stack.
      const u32 a = kTestSp - 32 + 16;
      const std::vector<u64> args = {
          k.type, kDescriptor + 32,     game::kSceneObjects + 112, game::kSceneObjects + 128, a, 0,
          0,      0xFFFFFFFFFFFFFF80ull};
      for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(s.Arg(j), args[j]) << j;
      }
      EXPECT_EQ(s.Word(0), 0x7Fu);
      EXPECT_EQ(s.Word(2), 0x01C92000u);
      u32 v[4];
      std::memcpy(v, s.windows[0].data(), 16);
      EXPECT_EQ(v[0], std::bit_cast<u32>(0.25f));
      EXPECT_EQ(v[1], k.ys[i]);
      EXPECT_EQ(v[2], std::bit_cast<u32>(-0.5f));
      EXPECT_EQ(v[3], std::bit_cast<u32>(1.0f));
    }
    // One copy serves the whole fan, and a fan without effects leaves before making it.
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword).size(), k.ys.empty() ? 0u : 1u);
  }
}

TEST(EffectPair, StartFansSpawnsTiesAndInstallsItsPass) {
  // The numbers in ras are return address offsets from kStart, which tell apart calls that go to
  // the same routine: 24 and 32 belong to the first effect, 40 and 48 to the second. A type of 0
  // drops its pair, while a spawn that returns 0 still keeps its link call.
  struct Case {
    const char* name;
    u16 first, second;
    u32 got_first, got_second;  // what the two spawns return
    std::vector<u32> ras;       // the fan, each effect's spawn and link, the start sound
  } cases[] = {
      {"both spawned", 3, 4, kEffectA, kEffectB, {16, 24, 32, 40, 48, 56}},
      {"none asked", 0, 0, 0, 0, {16, 56}},
      {"only the second", 0, 4, 0, kEffectB, {16, 40, 48, 56}},
      {"first pool full", 3, 4, 0, kEffectB, {16, 24, 32, 40, 48, 56}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kStart);
    table.Register();
    StandIns stand_ins;
    // Holds one result per nonzero type, since a type of 0 makes no spawn call. Its size is thus
    // also the number of spawn and link pairs expected below.
    std::vector<u32> results;
    if (k.first != 0) results.push_back(k.got_first);
    if (k.second != 0) results.push_back(k.got_second);
    size_t next = 0;
    stand_ins.Add(game::kEffectSpawn, [&](Context& c) { c.gpr[lifted::kV0] = results[next++]; });
    stand_ins.Add(game::kEffectOwner);
    stand_ins.Add(kFan);
    stand_ins.Add(game::kStartSound);
    Poison(kDescriptor, 64, 0xEE);
    PutRecord(kDescriptor, {U16(8, k.first), U16(10, k.second)});
    Poison(game::kSceneObjects, 256, 0xCD);
    // The words at 16 and 20 start nonzero so that installing the pass and clearing its neighbour
    // are both visible. 216 and 220 start at 0 because the start routine leaves the slot of a type
    // 0 effect as it was.
    PutRecord(game::kSceneObjects,
              {U32(4, 1), U32(16, 0x11111111), U32(20, 0x22222222), U32(32, kDescriptor), U32(216, 0), U32(220, 0)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    CallGuest(ctx, kStart);
    std::vector<u32> order = {kFan};
    for (size_t i = 0; i < results.size(); ++i) {
      order.push_back(game::kEffectSpawn);
      order.push_back(game::kEffectOwner);
    }
    order.push_back(game::kStartSound);
    ASSERT_EQ(stand_ins.Order(), order);
    std::vector<u32> ras;
    for (u32 o : k.ras) ras.push_back(kStart + o);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    EXPECT_EQ(stand_ins.Calls(kFan)[0].Arg(0), game::kSceneObjects);
    EXPECT_EQ(stand_ins.Calls(game::kStartSound)[0].Arg(0), game::kSceneObjects);
    // Packed like results, so that index i means the i-th call made: with types 0 and 4, call 0
    // carries type 4.
    std::vector<u16> types;
    if (k.first != 0) types.push_back(k.first);
    if (k.second != 0) types.push_back(k.second);
    for (size_t i = 0; i < results.size(); ++i) {
      const RecordedCall& s = stand_ins.Calls(game::kEffectSpawn)[i];
      EXPECT_EQ(s.Arg(0), types[i]);
      for (int j = 1; j < 8; ++j) {
        EXPECT_EQ(s.Arg(j), 0u) << j;
      }
      EXPECT_EQ(s.Word(0), 0u);
      EXPECT_EQ(s.Word(2), 0u);
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[i].Arg(0), results[i]);  // also a 0 from a full pool
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[i].Arg(1), game::kSceneObjects + 48);
    }
    // The counter at 4 goes from 1 to 2, the pass address replaces the old word at 16 and 20 is
    // cleared. This holds even when neither effect was asked for or made.
    Put(want, 4, 2);
    Put(want, 16, kPass);
    Put(want, 20, 0);
    if (k.first != 0) Put(want, 216, k.got_first);
    if (k.second != 0) Put(want, 220, k.got_second);
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

TEST(EffectPair, LivesWhileOneOfItsTwoEffectsIsInUse) {
  // An effect counts as in use when the halfword at its start is nonzero: kEffectA is set to 0 and
  // kEffectB to 1. One such effect in either slot is enough to keep the carrier going.
  struct Case {
    const char* name;
    u32 e0, e1, mount;
    bool live;
  } cases[] = {
      {"both empty", 0, 0, 0, false},
      {"both freed", kEffectA, kEffectA, 0, false},
      {"first freed, second live", kEffectA, kEffectB, 0, true},
      {"first live, on a mount", kEffectB, 0, kMount, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, kPass);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kProduct, game::kCopyQuadword, game::kMatrixAngles, game::kMatrixCopy, game::kRotZ,
                  game::kRotateX, game::kRotateY, game::kTranslate}) {
      stand_ins.Add(a);
    }
    Put16(0, 1);  // an empty word must not be read as an effect at address 0
    Put16(kEffectA, 0);
    Put16(kEffectB, 1);
    // The mount case needs a readable pointer at +64 of the mount.
    Put32(kMount + 64, kParent);
    PutF32(0x0043F95C, 1.0f);
    PutF32(0x0043F960, 4.0f);
    Poison(game::kSceneObjects, 256, 0xCD);
    // The word at 192 points to a live effect although the pass must look at 216 and 220 only. If
    // it read the wrong slot, the two dead cases would come out live.
    PutRecord(game::kSceneObjects, {U32(4, 1), U32(40, k.mount), U32(192, kEffectB), U32(216, k.e0), U32(220, k.e1),
                        F32(144, 0.0f), F32(148, 0.0f), F32(152, 6.5f)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kSceneObjects});
    const GuestResult r = CallGuest(ctx, kPass, Returns::kWord);
    // A dead carrier returns 0 before any matrix work and does not advance its counter, so want
    // stays unpatched here.
    if (!k.live) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(stand_ins.Order().empty());
    } else {
      EXPECT_EQ(r.v0, 2u);
      Put(want, 4, 2);
      // The mount's three calls come first in the pass's text, the built matrix's five after them.
      if (k.mount != 0) {
        ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kProduct, game::kCopyQuadword, game::kMatrixAngles}));
        EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{kPass + 16, kPass + 24, kPass + 32}));
      } else {
        ASSERT_EQ(stand_ins.Order(),
                  (std::vector<u32>{game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}));
        EXPECT_EQ(ReturnAddresses(stand_ins),
                  (std::vector<u32>{kPass + 40, kPass + 48, kPass + 56, kPass + 64, kPass + 72}));
        // The Z angle 6.5 less 4.0 gives 2.5. Only the value handed on is reduced: the image
        // comparison below still expects 6.5 at 152.
        EXPECT_EQ(stand_ins.Calls(game::kRotZ)[0].fpr[0], std::bit_cast<u32>(2.5f));  // this kind's E = 1, D = 4
      }
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 256), want);
  }
}

}  // namespace
