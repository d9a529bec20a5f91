// Tests of the periodic effect emitter and the staged effect object
// (generated/guest/lifted_008/001a1588.cpp). The random-point routine and the vector routines
// run for real; random source, effect, sound, entry and spawn routines are recording stand-ins;
// the emitter's lifetime runs through the real spawner and per-frame pass. Random fractions are
// chosen exact (0x8000 / 65536 = 0.5, 0x4000 = 0.25, 0xC000 = 0.75, 0x6000 = 0.375).
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>
#include <set>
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

constexpr u32 kStart = 0x001A4558;
constexpr u32 kStaged = 0x001A4A28;
constexpr u32 kPass = 0x001A1A88;
// The object is slot 60 of the 256-byte records counted from 0x00333580, the address the spawner
// returns in the lifetime test. The descriptor is likewise number 60 counted from 0x01D00000.
constexpr u32 kObject = 0x00333580 + 256 * 60, kDesc = 0x01D03C00, kBody = 0x01C80000, kE = 0x01E00000;
constexpr u32 kRecord = 0x01C40000;
constexpr u32 kNearPointSize = 480;  // the random point routine's code bytes

// Edits an expected image in place; there is no bounds check, so at + 4 must lie within the
// vector.
void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }
// Gives the bytes as guest memory holds them, low byte first: 1.0f is 0x3F800000 and becomes 00 00
// 80 3F.
std::vector<u8> Floats(std::initializer_list<float> fs) {
  std::vector<u8> out;
  for (float f : fs) {
    const u32 b = Bits(f);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> script;
  for (u32 v : values) script.push_back(StandIns::Returns(v));
  return StandIns::Script(script);
}

// The 0x5A fill makes an unexpected write visible. Both records are overwritten here, so a test
// sets its own fields after this call.
void PutObject() {
  Poison(kObject, 256, 0x5A);
  // The byte 0xFE at + 12 reads as -2 once sign-extended, which the staged start test relies on.
  PutRecord(kObject, {U8(12, 0xFE), U8(13, 0x03), U32(24, 0x01C50000), U32(32, kDesc)});
  Poison(kDesc, 256, 0);
}

// The life at + 4 comes from the record's lifetime at + 68: 5 gives 5 and 0 gives 0, while -1 or
// no record gives 2, the value the update keeps renewing.
TEST(PeriodicEmitter, StartTakesTheSpawnRecord) {
  struct Case {
    u32 record;
    i32 lifetime;
    u32 life;
  } cases[] = {{0, 9, 2}, {kRecord, 5, 5}, {kRecord, 0, 0}, {kRecord, -1, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lifetime + (k.record == 0 ? 100 : 0));
    Rows rows({kStart});
    PutObject();
    Put32(kObject + 36, k.record);
    PutRecord(kRecord, {U32(64, kBody), U32(68, static_cast<u32>(k.lifetime))});
    std::vector<u8> want = GetBytes(kObject, 256);
    // Without a record, + 192 and + 196 must keep their fill. The lifetime 9 lies in memory in
    // that case, so a life of 2 shows that it was not used.
    if (k.record != 0) {
      Set32(want, 192, kBody);
      Set32(want, 196, static_cast<u32>(k.lifetime));
    }
    Set32(want, 4, k.life);
    Set32(want, 20, 0);
    Set32(want, 16, game::kPeriodicUpdate);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    EXPECT_EQ(CallGuest(ctx, kStart, Returns::kWord).v0, game::kPeriodicUpdate);
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// Emission depends on the frame counter alone, renewal on the release field and on having no
// limited lifetime. At frame 0 with a release the effect is still emitted but the life is left to
// run out.
TEST(PeriodicEmitter, UpdateEmitsOnEveryTenthFrame) {
  struct Case {
    // Frame 0xFFFFFFFA tells an unsigned remainder from a signed one: 4294967290 divides by ten,
    // whereas -6 would leave -6 and emit nothing.
    u32 frame, record;
    i32 lifetime;
    u16 release;
    bool emits, renews;
    u32 v0;
  } cases[] = {
      // clang-format off
      {20, 0, 0, 0, true, true, 2},          {7, 0, 0, 0, false, true, 2},
      {0, 0, 0, 1, true, false, 2},          {21, kRecord, 5, 0, false, false, 5},
      {30, kRecord, -1, 0, true, true, 2},   {0xFFFFFFFA, 0, 0, 0, true, true, 2},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    Rows rows({game::kPeriodicUpdate});
    StandIns stand_ins;
    stand_ins.Add(game::kEmission);
    PutObject();
    PutRecord(kObject, {U32(36, k.record), U32(196, static_cast<u32>(k.lifetime)), U16(28, k.release)});
    Put32(game::kFrameCounter, k.frame);
    std::vector<u8> want = GetBytes(kObject, 256);
    // Where the life is not renewed, the fill at + 4 has to survive.
    if (k.renews) Set32(want, 4, 2);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    EXPECT_EQ(CallGuest(ctx, game::kPeriodicUpdate, Returns::kWord).v0, k.v0);
    ASSERT_EQ(stand_ins.Calls(game::kEmission).size(), k.emits ? 1u : 0u);
    if (k.emits) {
      EXPECT_EQ(stand_ins.Calls(game::kEmission)[0].Arg(0), kObject);
      EXPECT_EQ(stand_ins.Calls(game::kEmission)[0].Arg(1), 1u);
    }
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// Follows six draws through the near point and the emission: four for the point, then pitch, then
// yaw. The yaw fractions 0.25, 0 and 0.5 give 0.5, 1.0 and 0.0, which is 1 - 2f. Pitch fractions
// 0.25 and 0 both give 1.0, so the upper bound caps it.
TEST(PeriodicEmitter, EmissionPointAndAngles) {
  struct Case {
    const char* name;
    bool body;
    u32 pitch_draw, yaw_draw;
    float x, y, z, pitch, yaw;
  } cases[] = {
      {"pitch at the upper bound stays", true, 0x4000, 0x4000, 11, 19.25f, 30.75f, 1.0f, 0.5f},
      {"pitch above the upper bound", true, 0, 0, 11, 19.25f, 30.75f, 1.0f, 1.0f},
      {"pitch below the lower bound", true, 0xC000, 0x8000, 11, 19.25f, 30.75f, 0.0f, 0.0f},
      {"pitch in range, no body", false, 0x6000, 0x8000, 2.25f, 0.75f, 4.25f, 0.0f, 0.0f},
  };
  std::map<bool, std::vector<u32>> point_draws;  // the return addresses of the near point's draws, by body
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kEmission, game::kNearPoint, game::kScale, game::kAdd});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn);
    // The point, angles and colour-sized block are passed by pointer, so their bytes are recorded
    // at the moment of the call.
    stand_ins.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kA3, 12), StandIns::AtRegister(lifted::kT0, 16),
                                     StandIns::AtRegister(lifted::kT2, 16)});
    // x 0.5, y 0.25, z 0.75 on the body; 0.5 each in the box
    stand_ins.Add(game::kRandom, Draws({4096 + 5, 0x8000, k.body ? 0x4000u : 0x8000u, k.body ? 0xC000u : 0x8000u,
                                  k.pitch_draw, k.yaw_draw}));
    PutObject();
    PutRecord(kObject, {U32(192, k.body ? kBody : 0), F32(128, 1.0f), F32(132, 2.0f), F32(136, 3.0f)});
    PutRecord(kDesc, {U16(2, 0x47)});
    Poison(kBody, 256, 0x21);
    PutRecord(kBody, {F32(16, 10.0f), F32(20, 20.0f), F32(24, 30.0f), F32(212, 8.0f), F32(216, 6.0f)});
    // The first draw, 4096 + 5, wraps to table index 5. Index 1029 is 5 + 1024, a quarter of 4096
    // further on, so the two entries serve as sine and cosine of one angle.
    PutF32(game::kSineTable + 4 * 5, 0.5f);
    PutF32(game::kSineTable + 4 * 1029, 0.25f);
    PutWords(0x0043F908, {Bits(2.0f), Bits(1.0f), Bits(8.0f), Bits(3.0f), Bits(-1.0f), Bits(-3.0f)});
    std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject), 1});
    CallGuest(ctx, game::kEmission);
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), 6u);
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), 1u);
    const RecordedCall& e = stand_ins.Calls(game::kEffectSpawn)[0];
    EXPECT_EQ(e.Arg(0), 0x47u);
    EXPECT_EQ(e.Arg(1), kDesc + 32);
    EXPECT_EQ(e.Arg(2), 0u);
    EXPECT_EQ(e.Arg(7), 0u);
    // This pointer is only required to be non-zero; its target is not compared.
    EXPECT_NE(e.Arg(5), 0u);
    EXPECT_EQ(e.Word(0), 0u);
    EXPECT_EQ(e.Word(2), 0u);
    EXPECT_EQ(e.windows[0], Floats({k.x, k.y, k.z}));
    EXPECT_EQ(e.windows[1], Floats({k.pitch, k.yaw, 0.0f, 1.0f}));
    EXPECT_EQ(e.windows[2], Floats({128.0f, 128.0f, 128.0f, 128.0f}));
    EXPECT_EQ(GetBytes(kObject, 256), object);
    std::vector<u32>& ras = point_draws[k.body];
    // Three cases share the body key, so the list is emptied first and ends up holding the last
    // case's four addresses.
    ras.clear();
    for (size_t i = 0; i < 4; ++i) ras.push_back(stand_ins.Calls(game::kRandom)[i].Ra());
  }
  // The step's draw is one call for both kinds of point; the three draws on the body and the three
  // in the box are six calls, each returning to a place of its own inside the routine.
  ASSERT_EQ(point_draws.size(), 2u);
  EXPECT_EQ(point_draws[true][0], point_draws[false][0]);
  std::set<u32> places;
  for (bool body : {true, false}) {
    for (size_t i = 1; i < 4; ++i) {
      const u32 ra = point_draws[body][i];
      EXPECT_GT(ra, game::kNearPoint);
      // A return address lies after its call, hence strictly above the routine's start, and must
      // stay below its end.
      EXPECT_LT(ra, game::kNearPoint + kNearPointSize);
      places.insert(ra);
    }
  }
  EXPECT_EQ(places.size(), 6u);
}

// The count is signed: -1 makes no effect, as 0 does, instead of looping some four billion times.
TEST(PeriodicEmitter, EmissionCount) {
  for (u64 n : {u64{0}, Arg32(0xFFFFFFFF), u64{3}}) {
    SCOPED_TRACE(n);
    Rows rows({game::kEmission});
    StandIns stand_ins;
    for (u32 a : {game::kNearPoint, game::kRandom, game::kScale, game::kEffectSpawn}) stand_ins.Add(a);
    PutObject();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject), n});
    CallGuest(ctx, game::kEmission);
    const size_t want = n == 3 ? 3 : 0;
    EXPECT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), want);
    EXPECT_EQ(stand_ins.Calls(game::kNearPoint).size(), want);
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), 2 * want);
  }
}

// A lifetime of n gives n updates and frees the slot in pass n + 1. Without a limit the life is
// renewed until the release; then one more update runs without renewing and the next pass frees
// the slot. Released after pass 2, the object updates in pass 3 and is gone in pass 4.
TEST(PeriodicEmitter, LifetimeThroughSpawnAndPasses) {
  struct Case {
    u32 record;
    i32 lifetime;
    int release_after;  // release after this pass (0: never)
    int freed_after;
  } cases[] = {{kRecord, 0, 0, 1}, {kRecord, 1, 0, 2}, {kRecord, 3, 0, 4}, {0, 0, 2, 4}, {kRecord, -1, 1, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lifetime * 10 + k.release_after);
    Rows rows({game::kSpawn, kPass, game::kAllocate1A19D0, game::kCopyQuadword, kStart, game::kPeriodicUpdate,
               game::kRelease});
    StandIns stand_ins;
    for (u32 a : {game::kEmission, game::kSpawnSetUp, game::kBlockFill}) stand_ins.Add(a);
    stand_ins.Add(game::kClock, StandIns::Returns(0));
    Poison(game::kSceneObjects, 512 * 256, 0);
    Put32(game::kDescriptorTable, 0x01D00000);
    // Descriptor 9 names type 5, and entry 5 of the init table leads the spawner to the emitter's
    // start routine.
    Put16(0x01D00000 + 256 * 9, 5);
    Put32(game::kInitTable + 4 * 5, kStart);
    // The counter stays at 40, a multiple of ten, so each update emits and the emission calls
    // count the updates.
    Put32(game::kFrameCounter, 40);
    PutRecord(kRecord, {U32(64, 0), U32(68, static_cast<u32>(k.lifetime))});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {9, 0, 0, 0, 0, 0, 0, 0});
    // The spawn record travels as the first stack argument, after the eight register arguments.
    SetStackArg(ctx, 0, k.record);
    const u32 object = static_cast<u32>(CallGuest(ctx, game::kSpawn, Returns::kWord).v0);
    ASSERT_EQ(object, 0x00333580u);
    for (int pass = 1; pass <= k.freed_after; ++pass) {
      SCOPED_TRACE(pass);
      ctx = NewGuestContext();
      CallGuest(ctx, kPass, Returns::kWord);
      // A zero first byte marks a free slot. Checking it in each pass also catches a slot freed
      // too early.
      EXPECT_EQ(Get8(object) == 0, pass == k.freed_after);
      if (pass == k.release_after) {
        ctx = NewGuestContext();
        SetArgs(ctx, {Arg32(object)});
        CallGuest(ctx, game::kRelease);
      }
    }
    EXPECT_EQ(stand_ins.Calls(game::kEmission).size(), static_cast<size_t>(k.freed_after - 1));
  }
}

// The effect and the second spawn depend on non-zero descriptor fields, while the sound and the
// descriptor entry are called in both cases.
TEST(StagedObject, StartRoutine) {
  struct Case {
    u16 type, id;
    std::vector<u32> calls;
  } cases[] = {{0x44, 0xFFFE, {game::kEffectSpawn, game::kStartSound, game::kDescriptorEntry, game::kSpawn}},
               {0, 0, {game::kStartSound, game::kDescriptorEntry}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    Rows rows({kStaged});
    StandIns stand_ins;
    for (u32 a : {game::kEffectSpawn, game::kStartSound, game::kDescriptorEntry, game::kSpawn}) stand_ins.Add(a);
    PutObject();
    PutRecord(kDesc, {U16(2, k.type), U16(6, k.id), U16(14, 7)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Set32(want, 16, game::kStagedUpdate);
    // The life is the descriptor's 7 at + 14 plus one.
    Set32(want, 4, 8);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kStaged);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    EXPECT_EQ(GetBytes(kObject, 256), want);
    EXPECT_EQ(stand_ins.Calls(game::kStartSound)[0].Arg(0), kObject);
    EXPECT_EQ(stand_ins.Calls(game::kDescriptorEntry)[0].Arg(0), kObject);
    if (k.type == 0) continue;
    const RecordedCall& e = stand_ins.Calls(game::kEffectSpawn)[0];
    // The halfword 0xFFFE and the object's byte 0xFE both arrive sign-extended as -2, so a
    // zero-extending load would fail here.
    const std::vector<u64> args = {0x44, kDesc + 32, 0, kObject + 128, kObject + 144, 0, 0, Arg32(0xFFFFFFFE)};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(e.Arg(n), args[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(e.Word(0), 3u);
    EXPECT_EQ(e.Word(2), 0x01C50000u);
    const RecordedCall& s = stand_ins.Calls(game::kSpawn)[0];
    const std::vector<u64> spawn = {Arg32(0xFFFFFFFE), Arg32(0xFFFFFFFE), 3, 0x01C50000,
                                    kObject + 128,     kObject + 144,     0, 0};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(s.Arg(n), spawn[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(s.Word(0), 0u);
  }
}

// On the switch-on clocks 3 and 5 the contact mode is not set in the same update. With no effect
// in use neither call is made.
TEST(StagedObject, UpdateByClock) {
  // Later effects at clock 1, on at 3 and 5, the end at 6.
  struct Case {
    u32 clock, effect;
    u16 in_use;
    std::vector<u32> calls;
    bool renews;
  } cases[] = {
      {0, 0, 0, {}, true},
      {1, 0, 1, {game::kLaterEffects, game::kSetContactMode}, true},
      {3, kE, 1, {game::kSwitchOn}, true},
      {4, kE, 1, {game::kSetContactMode}, true},
      {5, kE, 1, {game::kSwitchOn}, true},
      {6, kE, 1, {game::kSetContactMode}, false},
      {6, kE, 0, {}, true},
      {6, 0, 0, {}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.clock * 10 + k.in_use);
    Rows rows({game::kStagedUpdate});
    StandIns stand_ins;
    // Plays the creation of the effect by storing 0x01E00000, low byte first, at + 192. The
    // contact mode call at clock 1 must then receive that address, so the update has to read the
    // field again after the call.
    stand_ins.Add(game::kLaterEffects, StandIns::Writes(kObject + 192, {0x00, 0x00, 0xE0, 0x01}));
    stand_ins.Add(game::kSwitchOn);
    stand_ins.Add(game::kSetContactMode);
    PutObject();
    PutRecord(kDesc, {U16(14, 1), U16(32, 3), U16(34, 5)});
    PutRecord(kObject, {U32(192, k.effect), U32(200, k.clock)});
    Put16(kE, k.in_use);
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kStagedUpdate);
    EXPECT_EQ(stand_ins.Order(), k.calls);
    if (k.clock == 1) Set32(want, 192, kE);
    if (k.renews) Set32(want, 4, 2);
    // The clock advances by one in all the cases, whether or not an effect is in use.
    Set32(want, 200, k.clock + 1);
    EXPECT_EQ(GetBytes(kObject, 256), want);
    for (const RecordedCall& c : stand_ins.Calls(game::kSwitchOn)) EXPECT_EQ(c.Arg(0), kE);
    for (const RecordedCall& c : stand_ins.Calls(game::kSetContactMode)) {
      EXPECT_EQ(c.Arg(0), kE);
      EXPECT_EQ(c.Arg(1), 0u);
    }
  }
}

}  // namespace
