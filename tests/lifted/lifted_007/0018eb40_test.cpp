// Tests of the projectile end and follow-up routines (generated/guest/lifted_007/0018eb40.cpp):
// end objects, the combined end, the follower spawn and the trail segment chain, and the further
// effect types of the slice. The float values
// are short binary fractions, so every EE operation on them is exact (3.0 / 1.5 = 2.0, the
// velocity halved); the expected values are worked by hand from those numbers.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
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

constexpr u32 kEffect = 0x01000000, kPrev = 0x01000400, kFollowerRec = 0x01000800;

u32 Lo32(u64 v) { return static_cast<u32>(v); }
// The records cleared again for the next case of a table (guest memory is fresh per test only).
void ClearRecords() {
  for (u32 a = kEffect; a < kEffect + 0x1400; a += 4) Put32(a, 0);
}

// ---- end objects and the combined end ----

struct EndCase {
  u32 routine;
  u32 a1;          // ED60's id argument
  bool second;     // contact state bit 0
  u32 follower;    // word +200
  u32 id;          // id passed to the 3D object spawner
  bool angles;     // t1 = effect + 144
  bool ends;       // the combined end follows
};

TEST(EndRoutines, ObjectsThenEndsInOrder) {
  // clang-format off
  const EndCase cases[] = {
      {.routine = game::kObjectAt, .a1 = 0x0001FFFF, .second = false, .follower = 0, .id = 0xFFFFFFFF, .angles = false,
       .ends = false},
      {.routine = game::kObjectAt, .a1 = 23, .second = true, .follower = 0, .id = 23, .angles = false, .ends = false},
      {.routine = game::kEndChainOther, .a1 = 0, .second = false, .follower = kFollowerRec, .id = 57, .angles = false,
       .ends = true},
      {.routine = game::kEndChainOther, .a1 = 0, .second = true, .follower = 0, .id = 57, .angles = false,
       .ends = true},
      {.routine = game::kEndChainImpact, .a1 = 0, .second = true, .follower = kFollowerRec, .id = 0xFFFF8001,
       .angles = true, .ends = true},
  };
  // clang-format on
  for (const EndCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " second " << k.second);
    Rows rows({game::kObjectAt, game::kEndChainOther, game::kEndChainImpact, game::kEndLinked});
    StandIns s;
    s.Add(game::kSpawn, StandIns::Returns(0x01100000));
    s.Add(game::kSpawnObject11, StandIns::Returns(0x01200000));
    s.Add(game::kEffectEnd, StandIns::ReturnsPair(0x01, 0x00));
    Put16(game::kImpactIdB, 0x8001);
    Put8(kEffect + 41, k.second ? 0x03 : 0x02);
    Put8(kEffect + 44, 0xF0);
    Put8(kEffect + 45, 0x05);
    Put32(kEffect + 200, k.follower);
    MemorySnapshot snap({{kEffect, 256}, {game::kImpactIdB, 4}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect, k.a1});
    const GuestResult r = CallGuest(ctx, k.routine, k.ends ? Returns::kWordPair : Returns::kWord);
    EXPECT_EQ(snap.Describe(), "");

    std::vector<u32> order = {game::kSpawn};
    if (k.second && k.routine != game::kEndChainImpact) order.push_back(game::kSpawnObject11);
    if (k.ends) {
      order.push_back(game::kEffectEnd);
      order.push_back(game::kEffectEnd);
    }
    ASSERT_EQ(s.Order(), order);
    const RecordedCall& sp = s.Calls(game::kSpawn)[0];
    EXPECT_EQ(Lo32(sp.Arg(0)), k.id);
    EXPECT_EQ(sp.Arg(0), static_cast<u64>(static_cast<i64>(static_cast<i32>(k.id))));
    EXPECT_EQ(Lo32(sp.Arg(1)), 0xFFFFFFF0u);
    EXPECT_EQ(Lo32(sp.Arg(2)), 5u);
    EXPECT_EQ(Lo32(sp.Arg(3)), 0u);
    EXPECT_EQ(Lo32(sp.Arg(4)), kEffect + 80);
    EXPECT_EQ(Lo32(sp.Arg(5)), k.angles ? kEffect + 144 : 0u);
    EXPECT_EQ(Lo32(sp.Arg(6)), 0u);
    EXPECT_EQ(Lo32(sp.Arg(7)), 0u);
    EXPECT_EQ(sp.Word(0), 0u);
    if (k.second && k.routine != game::kEndChainImpact) {
      const RecordedCall& sec = s.Calls(game::kSpawnObject11)[0];
      EXPECT_EQ(Lo32(sec.Arg(0)), kEffect);
      EXPECT_EQ(Lo32(sec.Arg(1)), 4u);
      if (k.routine == game::kObjectAt) {
        EXPECT_EQ(sec.Ra(), kReturnSentinel);  // a tail call
      }
    }
    if (k.ends) {
      const auto& ends = s.Calls(game::kEffectEnd);
      EXPECT_EQ(Lo32(ends[0].Arg(0)), k.follower);
      EXPECT_EQ(Lo32(ends[0].Arg(1)), 0u);
      EXPECT_EQ(Lo32(ends[1].Arg(0)), kEffect);
      EXPECT_EQ(Lo32(ends[1].Arg(1)), 0u);
      EXPECT_EQ(ends[1].Ra(), kReturnSentinel);
      EXPECT_EQ(Lo32(r.v0), 1u);
      EXPECT_EQ(Lo32(r.v1), 0u);
    } else {
      EXPECT_EQ(Lo32(r.v0), k.second ? 0x01200000u : 0x01100000u);
    }
  }
}

TEST(FollowerSpawn, TypeTenAtPositionAndAngles) {
  for (u32 made : {0x01300000u, 0u}) {
    Rows rows({game::kFollowerSpawnRoutine});
    StandIns s;
    s.Add(game::kEffectSpawn, StandIns::Returns(made));
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    const GuestResult r = CallGuest(ctx, game::kFollowerSpawnRoutine, Returns::kWord);
    EXPECT_EQ(snap.Describe(), "");
    ASSERT_TRUE(CallsAre(s, {game::kEffectSpawn}));
    const RecordedCall& c = s.Calls(game::kEffectSpawn)[0];
    const u32 want[8] = {10, 0, 0, kEffect + 128, kEffect + 144, 0, 0, 0};
    for (int n = 0; n < 8; ++n) {
      EXPECT_EQ(Lo32(c.Arg(n)), want[n]) << "argument " << n;
    }
    EXPECT_EQ(c.Word(0), 0u);
    EXPECT_EQ(c.Word(2), 0u);
    EXPECT_EQ(Lo32(r.v0), made);
  }
}

// ---- trail segments ----

struct TrailCase {
  const char* name;
  u32 prev;              // word +196 before
  float prev_z;          // previous segment's z
  u32 made;              // what the kind spawn returns
  std::vector<u32> scale;  // template +48..+60
};

TEST(TrailSegment, TemplateAndChainLinks) {
  // clang-format off
  const TrailCase cases[] = {
      {.name = "first", .prev = 0, .prev_z = 0, .made = 0x01500000,
       .scale = {Bits(0.0f), Bits(0.0f), Bits(0.0f), Bits(1.0f)}},
      {.name = "same place", .prev = kPrev, .prev_z = 3.0f, .made = 0x01500000,
       .scale = {Bits(2.0f), Bits(2.0f), Bits(0.0f), Bits(1.0f)}},
      {.name = "three apart", .prev = kPrev, .prev_z = 6.0f, .made = 0x01500000,
       .scale = {Bits(2.0f), Bits(2.0f), Bits(2.0f), Bits(1.0f)}},
      {.name = "no record", .prev = kPrev, .prev_z = 6.0f, .made = 0,
       .scale = {Bits(2.0f), Bits(2.0f), Bits(2.0f), Bits(1.0f)}},
  };
  // clang-format on
  for (const TrailCase& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Rows rows({game::kTrailSegment, game::kCopyQuadword, game::kScale, game::kVectorSub, game::kDistance});
    StandIns s;
    s.Add(game::kSpawnKind, StandIns::Returns(k.made));
    s.Capture(game::kSpawnKind, {StandIns::AtRegister(lifted::kA0, 144)});
    PutVec(kEffect + 112, {2.0f, -4.0f, 1.0f, 7.0f});
    PutVec(kEffect + 128, {1.0f, 2.0f, 3.0f, 1.0f});
    PutVec(kEffect + 144, {0.25f, 0.5f, 0.75f, 0.0f});
    PutVec(kEffect + 176, {10.0f, 20.0f, 30.0f, 40.0f});
    Put32(kEffect + 196, k.prev);
    Put32(kPrev + 196, 0x0DEAD000);
    PutVec(kPrev + 128, {1.0f, 2.0f, k.prev_z, 1.0f});
    MemorySnapshot snap({{kEffect, 256}, {kPrev, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    const GuestResult r = CallGuest(ctx, game::kTrailSegment, Returns::kWord);
    EXPECT_EQ(Lo32(r.v0), k.made);

    ASSERT_EQ(s.Calls(game::kSpawnKind).size(), 1u);
    const RecordedCall& c = s.Calls(game::kSpawnKind)[0];
    EXPECT_EQ(Lo32(c.Arg(1)), Lo32(c.Arg(0)) + 16);
    const std::vector<u8>& t = c.windows[0];
    ASSERT_EQ(t.size(), 144u);
    auto word = [&t](u32 off) {
      return u32{t[off]} | u32{t[off + 1]} << 8 | u32{t[off + 2]} << 16 | u32{t[off + 3]} << 24;
    };
    EXPECT_EQ(word(0), 3u);
    EXPECT_EQ(std::vector<u8>(t.begin() + 4, t.begin() + 10), (std::vector<u8>{1, 7, 0x44, 0, 0, 0}));
    // clang-format off
    const u32 want[][4] = {
        {Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(1.0f)},                 // +16 position
        {Bits(0.25f), Bits(0.5f), Bits(0.75f), Bits(0.0f)},               // +32 angles
        {k.scale[0], k.scale[1], k.scale[2], k.scale[3]},                 // +48 scale
        {Bits(10.0f), Bits(20.0f), Bits(30.0f), Bits(60.0f)},             // +64 vector, w = 60
    };
    // clang-format on
    for (u32 v = 0; v < 4; ++v) {
      for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(word(16 + 16 * v + 4 * n), want[v][n]) << "template +" << 16 + 16 * v + 4 * n;
      }
    }
    EXPECT_EQ(word(80), k.prev);
    EXPECT_EQ(word(84), 0u);
    const u32 back[4] = {Bits(-1.0f), Bits(2.0f), Bits(-0.5f), Bits(7.0f)};  // velocity x -0.5, w kept
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(word(112 + 4 * n), back[n]) << "template +" << 112 + 4 * n;
    }

    EXPECT_EQ(Get32(kEffect + 196), k.made);
    if (k.prev != 0) {
      EXPECT_EQ(Get32(kPrev + 196), k.made);
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 196, 4}, {kPrev + 196, 4}}), "");
    } else {
      EXPECT_EQ(Get32(kPrev + 196), 0x0DEAD000u);
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 196, 4}}), "");
    }
  }
}

// ---- cone-launched projectiles ----

constexpr u32 kParamsRec = 0x01000C00, kBodyRec = 0x01001000;

struct Member {
  u32 setup, update, steer, aim;
  bool targets;
};
constexpr Member kMembers[] = {
    {.setup = 0x0018EB40, .update = 0x0018EC20, .steer = 0x00195B18, .aim = 0x00195AA0, .targets = true},
    {.setup = 0x0018F010, .update = 0x0018F0F0, .steer = 0x00195ED0, .aim = 0x00195E58, .targets = true},
    {.setup = 0x0018F230, .update = 0x0018F2E0, .steer = 0x00196230, .aim = 0x001961B8, .targets = false},
};

TEST(ProjectileSetUp, FieldsAndCallsPerMember) {
  for (const Member& m : kMembers) {
    for (u32 owner : {kBodyRec, 0u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << m.setup << " owner " << owner);
      ClearRecords();
      Rows rows({m.setup});
      StandIns s;
      for (u32 a : {game::kSetContactMode, game::kDirectionOfAngles, game::kCone, game::kCentre}) s.Add(a);
      s.Add(game::kFollowerSpawnRoutine, StandIns::Returns(0x01300000));
      s.Add(game::kLoopSound, StandIns::Returns(81));
      Put32(kEffect + 72, kParamsRec);
      Put32(kEffect + 76, owner);
      Put8(kEffect + 2, 0x04);
      Put32(kEffect + 196, 0x0DEAD000);
      Put16(kParamsRec + 0, 12);
      Put32(kParamsRec + 4, Bits(3.5f));
      Put32(kParamsRec + 24, Bits(0.25f));
      Put32(kParamsRec + 28, Bits(-0.75f));
      Put32(kParamsRec + 48, 0x1234);
      Put32(kParamsRec + 52, 0x00050006);
      Put32(kParamsRec + 56, Bits(40.0f));
      MemorySnapshot snap({{kEffect, 256}, {kParamsRec, 64}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kEffect});
      CallGuest(ctx, m.setup);

      EXPECT_EQ(Get32(kEffect + 48), m.update);
      EXPECT_EQ(Get32(kEffect + 52), game::kProjectileEvent);
      EXPECT_EQ(Get8(kEffect + 2), m.targets ? 0x24u : 0x04u);
      EXPECT_EQ(Get16(kEffect + 8), 12u);
      EXPECT_EQ(Get32(kEffect + 20), Bits(3.5f));
      EXPECT_EQ(Get8(kEffect + 28), 81u);
      EXPECT_EQ(Get32(kEffect + 196), 0u);
      EXPECT_EQ(Get32(kEffect + 200), 0x01300000u);
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 2, 1}, {kEffect + 8, 2}, {kEffect + 20, 4}, {kEffect + 28, 1},
                                     {kEffect + 48, 8}, {kEffect + 196, 8}}),
                "");
      const bool centre = m.targets && owner != 0;
      std::vector<u32> order = {game::kSetContactMode, game::kFollowerSpawnRoutine, game::kLoopSound,
                                game::kDirectionOfAngles, game::kCone};
      if (centre) order.push_back(game::kCentre);
      ASSERT_EQ(s.Order(), order);
      EXPECT_EQ(Lo32(s.Calls(game::kSetContactMode)[0].Arg(0)), kEffect);
      EXPECT_EQ(Lo32(s.Calls(game::kSetContactMode)[0].Arg(1)), 3u);
      const RecordedCall& snd = s.Calls(game::kLoopSound)[0];
      EXPECT_EQ(Lo32(snd.Arg(0)), 0x1234u);
      EXPECT_EQ(Lo32(snd.Arg(1)), 0x00050006u);
      EXPECT_EQ(Lo32(snd.Arg(2)), kEffect + 128);
      EXPECT_EQ(snd.fpr[0], Bits(40.0f));
      EXPECT_EQ(Lo32(s.Calls(game::kDirectionOfAngles)[0].Arg(0)), kEffect + 96);
      EXPECT_EQ(Lo32(s.Calls(game::kDirectionOfAngles)[0].Arg(1)), kEffect + 144);
      const RecordedCall& cone = s.Calls(game::kCone)[0];
      EXPECT_EQ(Lo32(cone.Arg(0)), kEffect + 96);
      EXPECT_EQ(Lo32(cone.Arg(1)), kEffect + 96);
      EXPECT_EQ(cone.fpr[0], Bits(0.25f));
      EXPECT_EQ(cone.fpr[1], Bits(-0.75f));
      if (centre) {
        EXPECT_EQ(Lo32(s.Calls(game::kCentre)[0].Arg(0)), kEffect + 224);
        EXPECT_EQ(Lo32(s.Calls(game::kCentre)[0].Arg(1)), kBodyRec);
      }
    }
  }
}

struct UpdateCase {
  const char* name;
  u16 frame, life;
  u8 flags;
  u32 follower;
  float speed, step, top;
  u16 speed_from, steer_from;
  // expected
  bool steers;
  float new_speed;
  bool trail, spawns_follower, ends;
};

TEST(ProjectileUpdate, FlightSpeedTrailFollowerAndEnd) {
  // clang-format off
  const UpdateCase cases[] = {
      {.name = "life 1", .frame = 0, .life = 1, .flags = 0, .follower = kFollowerRec, .speed = 4.0f, .step = 2.0f,
       .top = 10.0f, .speed_from = 5, .steer_from = 0, .steers = true, .new_speed = 4.0f, .trail = false,
       .spawns_follower = false, .ends = true},
      {.name = "overshoot", .frame = 7, .life = 10, .flags = 0, .follower = 0, .speed = 9.0f, .step = 2.0f,
       .top = 10.0f, .speed_from = 5, .steer_from = 65535, .steers = false, .new_speed = 10.0f, .trail = true,
       .spawns_follower = true, .ends = false},
      {.name = "negative step", .frame = 5, .life = 7, .flags = 0, .follower = kFollowerRec, .speed = 2.0f,
       .step = -3.0f, .top = 10.0f, .speed_from = 5, .steer_from = 5, .steers = true, .new_speed = -1.0f,
       .trail = false, .spawns_follower = false, .ends = false},
      {.name = "already ending", .frame = 0xFFFF, .life = 1, .flags = 0x02, .follower = kFollowerRec, .speed = 4.0f,
       .step = 0.5f, .top = 10.0f, .speed_from = 0, .steer_from = 0, .steers = true, .new_speed = 4.5f,
       .trail = false, .spawns_follower = false, .ends = false},
  };
  // clang-format on
  for (const Member& m : kMembers) {
    for (const UpdateCase& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << m.update << " " << k.name);
      ClearRecords();
      Rows rows({m.update, game::kAdd, game::kScale, game::kCopyQuadword});
      StandIns s;
      for (u32 a : {m.steer, m.aim, game::kTrailSegment, game::kEndChainOther}) s.Add(a);
      s.Add(game::kFollowerSpawnRoutine, StandIns::Returns(0x01300000));
      Put32(kEffect + 72, kParamsRec);
      Put8(kEffect + 2, k.flags);
      Put16(kEffect + 8, k.life);
      Put32(kEffect + 20, Bits(k.speed));
      Put16(kEffect + 64, k.frame);
      PutVec(kEffect + 96, {0.5f, -0.25f, 1.0f, 1.0f});
      PutVec(kEffect + 112, {1.0f, 2.0f, 3.0f, 9.0f});
      PutVec(kEffect + 128, {10.0f, 20.0f, 30.0f, 1.0f});
      Put32(kEffect + 200, k.follower);
      Put16(kFollowerRec + 8, 40);
      Put32(kParamsRec + 16, Bits(k.step));
      Put32(kParamsRec + 20, Bits(k.top));
      Put16(kParamsRec + 32, k.speed_from);
      Put16(kParamsRec + 34, k.steer_from);
      MemorySnapshot snap({{kEffect, 256}, {kFollowerRec, 256}, {kParamsRec, 64}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kEffect});
      CallGuest(ctx, m.update);

      std::vector<u32> order;
      if (k.steers) order.push_back(m.steer);
      order.push_back(m.aim);
      if (k.trail) order.push_back(game::kTrailSegment);
      if (k.spawns_follower) order.push_back(game::kFollowerSpawnRoutine);
      if (k.ends) order.push_back(game::kEndChainOther);
      ASSERT_EQ(s.Order(), order);
      for (u32 a : order) {
        EXPECT_EQ(Lo32(s.Calls(a)[0].Arg(0)), kEffect);
      }
      // position += velocity (w kept); velocity = direction x new speed (w = direction's w)
      const float v = k.new_speed;
      const u32 pos[4] = {Bits(11.0f), Bits(22.0f), Bits(33.0f), Bits(1.0f)};
      const u32 vel[4] = {Bits(0.5f * v), Bits(-0.25f * v), Bits(1.0f * v), Bits(1.0f)};
      for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(Get32(kEffect + 128 + 4 * n), pos[n]) << "position " << n;
        EXPECT_EQ(Get32(kEffect + 112 + 4 * n), vel[n]) << "velocity " << n;
        EXPECT_EQ(Get32(kEffect + 80 + 4 * n), k.ends ? pos[n] : 0u) << "end position " << n;
        if (k.follower != 0) {
          EXPECT_EQ(Get32(kFollowerRec + 128 + 4 * n), pos[n]) << "follower " << n;
        }
      }
      EXPECT_EQ(Get32(kEffect + 20), Bits(v));
      EXPECT_EQ(Get16(kEffect + 64), static_cast<u16>(k.frame + 1));
      EXPECT_EQ(Get16(kFollowerRec + 8), k.follower != 0 ? 2u : 40u);
      EXPECT_EQ(Get32(kEffect + 200), k.follower != 0 ? k.follower : 0x01300000u);
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 20, 4}, {kEffect + 64, 2}, {kEffect + 80, 16}, {kEffect + 112, 32},
                                     {kEffect + 200, 4}, {kFollowerRec + 8, 2}, {kFollowerRec + 128, 16}}),
                "");
    }
  }
}

// ---- ballistic effect ----

constexpr u32 kDescRec = 0x01001200, kOwnerRec = 0x01001300;
constexpr u32 kBallSetUp = 0x0018F890;
constexpr u32 kMaxFloat = 0x7F7FFFFF;

TEST(BallisticEnd, ObjectChildThenOwnEnd) {
  for (u32 child : {kFollowerRec, 0u}) {
    SCOPED_TRACE(child);
    ClearRecords();
    Rows rows({game::kDetonate});
    StandIns s;
    s.Add(game::kSpawn, StandIns::Returns(0x01100000));
    s.Add(game::kEffectEnd, StandIns::ReturnsPair(0x01, 0x00));
    Put32(kEffect + 220, 0x00018005);  // signed low half: -32763
    Put32(kEffect + 36, 0x00ABCDEF);
    Put32(kEffect + 192, 0x0BADF00D);
    Put32(kEffect + 208, child);
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    CallGuest(ctx, game::kDetonate, Returns::kWordPair);
    const u32 want[8] = {0xFFFF8005, 0, 0, 0x00ABCDEF, kEffect + 128, 0, 0, kEffect + 112};
    ASSERT_EQ(s.Order(), child ? std::vector<u32>({game::kSpawn, game::kEffectEnd, game::kEffectEnd})
                               : std::vector<u32>({game::kSpawn, game::kEffectEnd}));
    const RecordedCall& sp = s.Calls(game::kSpawn)[0];
    for (int n = 0; n < 8; ++n) {
      EXPECT_EQ(Lo32(sp.Arg(n)), want[n]) << "argument " << n;
    }
    EXPECT_EQ(sp.Word(0), 0u);
    const auto& ends = s.Calls(game::kEffectEnd);
    if (child != 0) {
      EXPECT_EQ(Lo32(ends[0].Arg(0)), child);
      EXPECT_EQ(Lo32(ends[0].Arg(1)), 0u);
      EXPECT_EQ(Get32(kEffect + 208), 0u);
      EXPECT_EQ(Get32(kEffect + 192), 0u);
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 192, 4}, {kEffect + 208, 4}}), "");
    } else {
      EXPECT_EQ(snap.Describe(), "");
    }
    EXPECT_EQ(Lo32(ends.back().Arg(0)), kEffect);
    EXPECT_EQ(Lo32(ends.back().Arg(1)), 0u);
    EXPECT_EQ(ends.back().Ra(), kReturnSentinel);
  }
}

// Velocity (4, 1, 12) with vertical term 1 and factor 0.5 gives (2, 1, 6); the spring
// -0.5 x (10 - 6) lifts vy to 3, speed sqrt(49) = 7. A zero factor of either sign leaves vy = 1:
// speed sqrt(41), truncated to single precision = 0x40cce664 (python: math.sqrt(41) packed as
// float32 and stepped down one ulp where it rounded up).
TEST(BallisticMotion, VelocitySpringAndSpeed) {
  struct Case {
    u32 factor, vy, speed;
  };
  const Case cases[] = {
      {.factor = Bits(-0.5f), .vy = Bits(3.0f), .speed = Bits(7.0f)},
      {.factor = 0x80000000, .vy = Bits(1.0f), .speed = 0x40CCE664},
      {.factor = 0x00000000, .vy = Bits(1.0f), .speed = 0x40CCE664},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.factor);
    ClearRecords();
    UseGameFunctions();  // the soft-double routines run for real with their helpers
    StandIns s;
    s.Add(game::kNormalise);
    Put32(kEffect + 72, kParamsRec);
    PutVec(kEffect + 112, {4.0f, 1.0f, 12.0f, 0.25f});
    PutVec(kEffect + 128, {1.0f, 5.0f, -2.0f, 1.0f});
    Put32(kEffect + 236, Bits(10.0f));
    Put32(kEffect + 240, k.factor);
    Put32(kParamsRec + 16, Bits(0.5f));
    Put32(kParamsRec + 20, Bits(1.0f));
    MemorySnapshot snap({{kEffect, 256}, {kParamsRec, 64}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    CallGuest(ctx, game::kMotionStep18FCC8);
    const u32 pos[4] = {Bits(5.0f), Bits(6.0f), Bits(10.0f), Bits(1.0f)};
    const u32 vel[4] = {Bits(2.0f), k.vy, Bits(6.0f), Bits(0.25f)};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kEffect + 128 + 4 * n), pos[n]);
      EXPECT_EQ(Get32(kEffect + 112 + 4 * n), vel[n]);
    }
    EXPECT_EQ(Get32(kEffect + 20), k.speed);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 20, 4}, {kEffect + 112, 32}}), "");
    ASSERT_TRUE(CallsAre(s, {game::kNormalise}));
    EXPECT_EQ(Lo32(s.Calls(game::kNormalise)[0].Arg(0)), kEffect + 96);
    EXPECT_EQ(Lo32(s.Calls(game::kNormalise)[0].Arg(1)), kEffect + 112);
    EXPECT_EQ(s.Calls(game::kNormalise)[0].Ra(), kReturnSentinel);
  }
}

// Bounds fixture: every angle in (-3, 3] stepped by 2. x = 9.5 + 0 takes four steps down to 1.5,
// y = 2.5 + 0.5 = 3.0 equals the bound and stays, z = -7 takes two steps up to -3 (equal, stops).
struct BallUpdateCase {
  const char* name;
  u16 frame, life;
  u8 flags;
  u32 child;
  bool ramps, records, arms, carries, ends;
};

TEST(BallisticUpdate, RampHeightArmingAnglesChildAndEnd) {
  // clang-format off
  const BallUpdateCase cases[] = {
      {.name = "early", .frame = 0, .life = 9, .flags = 0, .child = kFollowerRec, .ramps = true, .records = false,
       .arms = false, .carries = true, .ends = false},
      {.name = "height frame", .frame = 3, .life = 5, .flags = 0, .child = kFollowerRec, .ramps = false,
       .records = true, .arms = false, .carries = true, .ends = false},
      {.name = "arm frame", .frame = 6, .life = 2, .flags = 0, .child = 0, .ramps = false, .records = false,
       .arms = true, .carries = false, .ends = false},
      {.name = "last frame", .frame = 7, .life = 1, .flags = 0, .child = kFollowerRec, .ramps = false,
       .records = false, .arms = false, .carries = false, .ends = true},
      {.name = "ending", .frame = 0xFFFF, .life = 1, .flags = 0x02, .child = kFollowerRec, .ramps = false,
       .records = false, .arms = false, .carries = false, .ends = false},
  };
  // clang-format on
  for (const BallUpdateCase& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Rows rows({game::kBallisticUpdate, game::kAdd, game::kCopyQuadword});
    StandIns s;
    for (u32 a : {game::kMotionStep18FCC8, game::kArmExtra, game::kDetonate}) s.Add(a);
    for (u32 g = 0; g < 3; ++g) PutVec(game::kBallisticAngleBounds + 16 * g, {3.0f, 2.0f, -3.0f, 2.0f});
    Put32(kEffect + 68, kDescRec);
    Put32(kEffect + 72, kParamsRec);
    Put8(kEffect + 2, k.flags);
    Put16(kEffect + 8, k.life);
    Put16(kEffect + 64, k.frame);
    PutVec(kEffect + 128, {1.0f, 4.5f, 2.0f, 1.0f});
    PutVec(kEffect + 144, {9.5f, 2.5f, -7.0f, 1.0f});
    PutVec(kEffect + 160, {1.0f, 2.0f, 3.0f, 4.0f});
    PutVec(kEffect + 224, {0.5f, -0.25f, 2.0f});
    Put32(kEffect + 208, k.child);
    Put16(kFollowerRec + 8, 40);
    Put16(kDescRec + 8, 2);
    PutVec(kDescRec + 128, {0.0f, 0.5f, 0.0f, 8.0f});
    Put16(kParamsRec + 2, 3);
    Put32(kParamsRec + 12, Bits(0.75f));
    Put16(kParamsRec + 32, 6);
    MemorySnapshot snap({{kEffect, 256}, {kFollowerRec, 256}, {game::kBallisticAngleBounds, 48}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    {
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kBallisticUpdate);
      EXPECT_EQ(heads.Heads(), std::vector<u32>(6, game::kBallisticUpdate));
    }
    std::vector<u32> order = {game::kMotionStep18FCC8};
    if (k.arms) order.push_back(game::kArmExtra);
    if (k.ends) order.push_back(game::kDetonate);
    ASSERT_EQ(s.Order(), order);
    for (u32 a : order) {
      EXPECT_EQ(Lo32(s.Calls(a)[0].Arg(0)), kEffect);
    }
    const u32 ramp[3] = {k.ramps ? Bits(1.5f) : Bits(1.0f), k.ramps ? Bits(1.75f) : Bits(2.0f),
                         k.ramps ? Bits(5.0f) : Bits(3.0f)};
    for (u32 n = 0; n < 3; ++n) {
      EXPECT_EQ(Get32(kEffect + 160 + 4 * n), ramp[n]) << "ramp " << n;
    }
    EXPECT_EQ(Get32(kEffect + 144), Bits(1.5f));
    EXPECT_EQ(Get32(kEffect + 148), Bits(3.0f));
    EXPECT_EQ(Get32(kEffect + 152), Bits(-3.0f));
    EXPECT_EQ(Get32(kEffect + 156), Bits(1.0f));  // w not stepped
    EXPECT_EQ(Get32(kEffect + 236), k.records ? Bits(4.5f) : 0u);
    EXPECT_EQ(Get32(kEffect + 240), k.records ? Bits(-0.75f) : 0u);
    EXPECT_EQ(Get16(kFollowerRec + 8), k.carries ? 3u : 40u);
    EXPECT_EQ(Get32(kFollowerRec + 128), k.carries ? Bits(1.0f) : 0u);
    EXPECT_EQ(Get16(kEffect + 64), static_cast<u16>(k.frame + 1));
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 64, 2}, {kEffect + 144, 12}, {kEffect + 160, 12},
                                   {kEffect + 236, 8}, {kFollowerRec + 8, 2}, {kFollowerRec + 128, 16}}),
              "");
  }
}

// Set-up: the direction comes from the angles routine (stood in: it writes (0, 0.5, 0.75, 1)),
// velocity = direction x 4; ramp steps (end - start) / n, n = 0 giving the largest float with the
// difference's sign; the child of the descriptor's type at the position with angles (0, 0, 0, 1).
TEST(BallisticSetUp, FieldsStepsAndChild) {
  struct Case {
    u16 frames, child_type;
    u32 owner, step[3];
  };
  const Case cases[] = {
      {.frames = 4, .child_type = 17, .owner = kOwnerRec, .step = {Bits(0.5f), Bits(-1.0f), 0}},
      {.frames = 0, .child_type = 0, .owner = 0, .step = {kMaxFloat, kMaxFloat | 0x80000000u, kMaxFloat}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames);
    ClearRecords();
    Rows rows({kBallSetUp, game::kScale});
    StandIns s;
    s.Add(game::kSetContactMode);
    s.Add(game::kScatter);
    s.Add(game::kDirectionOfAngles, [](Context& c) { PutVec(Lo32(c.gpr[lifted::kA0]), {0.0f, 0.5f, 0.75f, 1.0f}); });
    s.Add(game::kEffectSpawn, StandIns::Returns(0x01300000));
    s.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kT0, 16)});
    Put32(kEffect + 68, kDescRec);
    Put32(kEffect + 72, kParamsRec);
    Put32(kEffect + 76, k.owner);
    PutVec(kEffect + 144, {0.1f, 0.2f, 0.3f, 0.4f});
    Put32(kEffect + 240, 0x12345678);
    Put32(kOwnerRec + 88, 0x00020031);
    Put16(kParamsRec + 0, 30);
    Put32(kParamsRec + 4, Bits(4.0f));
    Put32(kParamsRec + 24, Bits(0.125f));
    Put32(kParamsRec + 28, Bits(-0.5f));
    Put16(kDescRec + 8, k.frames);
    Put16(kDescRec + 30, k.child_type);
    PutVec(kDescRec + 80, {1.0f, 2.0f, 3.0f});
    PutVec(kDescRec + 112, {3.0f, -2.0f, 3.0f});
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    const GuestResult r = CallGuest(ctx, kBallSetUp);
    EXPECT_EQ(Get16(kEffect + 8), 30u);
    EXPECT_EQ(Get32(kEffect + 20), Bits(4.0f));
    EXPECT_EQ(Get32(kEffect + 48), game::kBallisticUpdate);
    EXPECT_EQ(Get32(kEffect + 52), 0x0018C6D8u);
    const u32 vel[4] = {Bits(0.0f), Bits(2.0f), Bits(3.0f), Bits(1.0f)};
    const u32 ang[4] = {0, 0, 0, Bits(1.0f)};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kEffect + 112 + 4 * n), vel[n]) << "velocity " << n;
      EXPECT_EQ(Get32(kEffect + 144 + 4 * n), ang[n]) << "angles " << n;
    }
    for (u32 n = 0; n < 3; ++n) {
      EXPECT_EQ(Get32(kEffect + 224 + 4 * n), k.step[n]) << "step " << n;
    }
    EXPECT_EQ(Get32(kEffect + 220), k.owner ? 0x00020031u : 0u);
    EXPECT_EQ(Get32(kEffect + 240), 0u);
    EXPECT_EQ(Get32(kEffect + 208), k.child_type ? 0x01300000u : 0u);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 20, 4}, {kEffect + 48, 8}, {kEffect + 96, 64},
                                   {kEffect + 208, 4}, {kEffect + 220, 24}}),
              "");
    std::vector<u32> order = {game::kSetContactMode, game::kScatter, game::kDirectionOfAngles};
    if (k.child_type) order.push_back(game::kEffectSpawn);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(Lo32(s.Calls(game::kSetContactMode)[0].Arg(1)), 2u);
    const RecordedCall& sc = s.Calls(game::kScatter)[0];
    EXPECT_EQ(Lo32(sc.Arg(0)), kEffect + 144);
    EXPECT_EQ(Lo32(sc.Arg(1)), kEffect + 144);
    EXPECT_EQ(sc.fpr[0], Bits(0.125f));
    EXPECT_EQ(sc.fpr[1], Bits(-0.5f));
    if (k.child_type) {
      const RecordedCall& c = s.Calls(game::kEffectSpawn)[0];
      const u32 want[8] = {17, 0, 0, kEffect + 128, kEffect + 144, 0, 0, 0};
      for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(Lo32(c.Arg(n)), want[n]) << "argument " << n;
      }
      EXPECT_EQ(c.Word(0), 0u);
      EXPECT_EQ(c.Word(2), 0u);
      EXPECT_EQ(c.windows[0], (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}));
      EXPECT_EQ(Lo32(r.v0), 0x01300000u);
    }
  }
}

// ---- scale and channel ramp ----

constexpr u32 kRampSetUp = 0x0018FE48;

// Frame count 4. Channel 0: delay 1, 0 -> 90 (step 30 over 3 updates); channel 1: 50 -> -350
// (step -100, clamped to 0); channel 2: 200 -> 600 (step 100, clamped to 255); channel 3: 0 -> 90
// (step 22.5), started from the descriptor's +44 although the record held 77. Scale x: length 2,
// 1 -> 3 with decay 0.5 from t = 2; y: length 0; z: length 4, 1 -> 5. Expected rows worked by hand.
TEST(ScaleChannelRamp, SetUpThenFourUpdates) {
  UseGameFunctions();
  StandIns s;
  s.Add(game::kAngleSetUp);
  s.Add(game::kSpinStep);
  s.Add(game::kAnimationFrame, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1), StandIns::Returns(2),
                                  StandIns::Returns(3)}));
  PutVec(game::kScaleDecay, {0.5f, 0.25f, 0.125f});
  Put32(kEffect + 68, kDescRec);
  Put8(kEffect + 40, 5);
  Put8(kEffect + 43, 1);
  Put32(kEffect + 52, 0x0018C6D8);
  PutVec(kEffect + 160, {1.0f, 1.0f, 1.0f, 6.0f});
  PutVec(kEffect + 176, {0.0f, 50.0f, 200.0f, 77.0f});
  Put16(kDescRec + 8, 4);
  for (u32 n = 0; n < 4; ++n) Put16(kDescRec + 16 + 2 * n, n == 0 ? 1 : 0);
  Put16(kDescRec + 24, 2);
  Put16(kDescRec + 26, 0);
  Put16(kDescRec + 28, 4);
  PutVec(kDescRec + 32, {0.0f, 50.0f, 200.0f, 0.0f});
  PutVec(kDescRec + 64, {90.0f, -350.0f, 600.0f, 90.0f});
  PutVec(kDescRec + 80, {1.0f, 1.0f, 1.0f, 0.0f});
  PutVec(kDescRec + 96, {3.0f, 2.0f, 5.0f, 0.0f});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEffect});
  CallGuest(ctx, kRampSetUp);
  EXPECT_EQ(Get8(kEffect + 40), 0u);
  EXPECT_EQ(Get8(kEffect + 43), 0u);
  EXPECT_EQ(Get32(kEffect + 48), game::kRampUpdate);
  EXPECT_EQ(Get32(kEffect + 52), 0u);
  EXPECT_EQ(Get16(kEffect + 8), 4u);
  EXPECT_EQ(Get32(kEffect + 188), Bits(0.0f));
  const u32 steps[4] = {Bits(30.0f), Bits(-100.0f), Bits(100.0f), Bits(22.5f)};
  for (u32 n = 0; n < 4; ++n) {
    EXPECT_EQ(Get32(kEffect + 224 + 4 * n), steps[n]) << "channel step " << n;
  }
  EXPECT_EQ(Get32(kEffect + 112), Bits(1.0f));
  EXPECT_EQ(Get32(kEffect + 116), Bits(0.0f));
  EXPECT_EQ(Get32(kEffect + 120), Bits(1.0f));
  ASSERT_TRUE(CallsAre(s, {game::kAngleSetUp}));
  EXPECT_EQ(Lo32(s.Calls(game::kAngleSetUp)[0].Arg(0)), kEffect);
  EXPECT_EQ(s.Calls(game::kAngleSetUp)[0].Ra(), kReturnSentinel);

  const float channels[4][4] = {{0, 0, 255, 22.5f}, {30, 0, 255, 45}, {60, 0, 255, 67.5f}, {90, 0, 255, 90}};
  const float scale[4][4] = {{2, 1, 2, 6}, {3, 1, 3, 6}, {4, 1, 4, 6}, {4.5f, 1, 5, 6}};
  for (u32 u = 0; u < 4; ++u) {
    SCOPED_TRACE(u);
    Context uc = NewGuestContext();
    SetArgs(uc, {kEffect});
    CallGuest(uc, game::kRampUpdate);
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kEffect + 176 + 4 * n), Bits(channels[u][n])) << "channel " << n;
      EXPECT_EQ(Get32(kEffect + 160 + 4 * n), Bits(scale[u][n])) << "scale " << n;
    }
    EXPECT_EQ(Lo32(s.Calls(game::kAnimationFrame)[u].Arg(1)), kDescRec);
    EXPECT_EQ(s.Calls(game::kSpinStep)[u].Ra(), kReturnSentinel);
  }
}

// ---- spinning model particles ----

constexpr u32 kPartSetUp = 0x00191DF0;

// Speed low + (high - low) x (0x8000 / 65536) = 3.0 either way round; model index 5 + ((0x12345678
// mod 49152) >> 14) = 5 + 2 = 7, +4 = 0x2F4D00 + 384 x 7 = 0x2F5780.
TEST(ParticleService, SpeedModelDirectionAndDraws) {
  struct Case {
    u16 life;
    float low, high;
    u16 count;
    u32 draws, model;
  };
  const Case cases[] = {
      {.life = 9, .low = 2.0f, .high = 4.0f, .count = 3, .draws = 2, .model = 0x002F5780},
      {.life = 9, .low = 4.0f, .high = 2.0f, .count = 1, .draws = 1, .model = 0x00ABC000},
      {.life = 9, .low = 2.0f, .high = 4.0f, .count = 0, .draws = 1, .model = 0x00ABC000},
      {.life = 0, .low = 2.0f, .high = 4.0f, .count = 3, .draws = 0, .model = 0x00ABC000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.life << " " << k.count);
    ClearRecords();
    Rows rows({game::kMotionSetUp, game::kCopyQuadword});
    StandIns s;
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(0x7FFF8000), StandIns::Returns(0x12345678)}));
    s.Add(game::kDirectionOfAngles, [](Context& c) { PutVec(Lo32(c.gpr[lifted::kA0]), {0.0f, 0.5f, 0.75f, 0.25f}); });
    Put32(kEffect + 4, 0x00ABC000);
    Put16(kParamsRec + 0, k.life);
    Put32(kParamsRec + 4, Bits(k.low));
    Put32(kParamsRec + 16, 0x80000001);
    Put32(kParamsRec + 20, Bits(k.high));
    Put16(kDescRec + 12, 5);
    Put16(kDescRec + 14, k.count);
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect, kDescRec, kParamsRec});
    const GuestResult r = CallGuest(ctx, game::kMotionSetUp);
    EXPECT_EQ(s.Calls(game::kRandom).size(), k.draws);
    if (k.life == 0) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(snap.Describe(), "");
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    EXPECT_EQ(Get16(kEffect + 8), 9u);
    EXPECT_EQ(Get32(kEffect + 20), Bits(3.0f));
    EXPECT_EQ(Get32(kEffect + 24), 0x80000001u);
    EXPECT_EQ(Get32(kEffect + 4), k.model);
    const u32 dir[4] = {Bits(0.0f), Bits(0.5f), Bits(0.75f), Bits(0.25f)};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kEffect + 112 + 4 * n), dir[n]);
    }
    EXPECT_EQ(Lo32(s.Calls(game::kDirectionOfAngles)[0].Arg(0)), kEffect + 96);
    EXPECT_EQ(Lo32(s.Calls(game::kDirectionOfAngles)[0].Arg(1)), kEffect + 144);
    EXPECT_EQ(s.Order().back(), game::kDirectionOfAngles);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 4, 8}, {kEffect + 20, 8}, {kEffect + 96, 32}}), "");
  }
}

TEST(ParticleSetUp, FadeStepAndRoutines) {
  struct Case {
    u16 life;
    float fade;
    u32 step;
  };
  const Case cases[] = {
      {.life = 4, .fade = 6.0f, .step = Bits(1.5f)},
      {.life = 0, .fade = -6.0f, .step = 0xFF7FFFFF},  // zero divisor: largest float, +188's sign
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.life);
    ClearRecords();
    Rows rows({kPartSetUp});
    StandIns s;
    const u16 life = k.life;
    s.Add(game::kMotionSetUp, [life](Context& c) { Put16(Lo32(c.gpr[lifted::kA0]) + 8, life); });
    s.Add(game::kSetContactMode);
    Put32(kEffect + 68, kDescRec);
    Put32(kEffect + 72, kParamsRec);
    Put32(kEffect + 52, 0x0018C6D8);
    Put32(kEffect + 56, 0x00123456);
    Put32(kEffect + 188, Bits(k.fade));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    CallGuest(ctx, kPartSetUp);
    ASSERT_TRUE(CallsAre(s, {game::kMotionSetUp, game::kSetContactMode}));
    const RecordedCall& sv = s.Calls(game::kMotionSetUp)[0];
    EXPECT_EQ(Lo32(sv.Arg(0)), kEffect);
    EXPECT_EQ(Lo32(sv.Arg(1)), kDescRec);
    EXPECT_EQ(Lo32(sv.Arg(2)), kParamsRec);
    EXPECT_EQ(Lo32(s.Calls(game::kSetContactMode)[0].Arg(1)), 0u);
    EXPECT_EQ(Get32(kEffect + 228), k.step);
    EXPECT_EQ(Get32(kEffect + 48), game::kParticleUpdate);
    EXPECT_EQ(Get32(kEffect + 52), 0u);
    EXPECT_EQ(Get32(kEffect + 56), 0u);
  }
}

// Velocity (0, 0, 4, w 2): direction (0, 0, 1, 2); the velocity becomes the direction times
// max(f12 + f13, 0).
TEST(ParticleReaim, UnitDirectionAndClampedLength) {
  struct Case {
    float speed, addend, length;
  };
  const Case cases[] = {{.speed = 2.0f, .addend = 0.5f, .length = 2.5f},
                        {.speed = 1.0f, .addend = -3.0f, .length = 0.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.addend);
    ClearRecords();
    Rows rows({game::kReaim, game::kNormalise, game::kScale});
    PutVec(kEffect + 112, {0.0f, 0.0f, 4.0f, 2.0f});
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect + 96, kEffect + 112});
    ctx.fpr[12] = Bits(k.speed);
    ctx.fpr[13] = Bits(k.addend);
    const GuestResult r = CallGuest(ctx, game::kReaim, Returns::kWord);
    const u32 dir[4] = {0, 0, Bits(1.0f), Bits(2.0f)};
    const u32 vel[4] = {0, 0, Bits(k.length), Bits(2.0f)};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kEffect + 96 + 4 * n), dir[n]) << "direction " << n;
      EXPECT_EQ(Get32(kEffect + 112 + 4 * n), vel[n]) << "velocity " << n;
    }
    EXPECT_EQ(ctx.fpr[12], Bits(k.length));
    EXPECT_EQ(static_cast<u32>(r.v0), Bits(k.length));
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 96, 32}}), "");
  }
}

// Bounds: (-3, 3] stepped by 2 for every angle. x = 9 + 0.5 steps down four times to 1.5;
// y = 3.5 - 0.5 = 3.0 stays; z = 2 - 6.5 = -4.5 steps up once to -2.5: five loop passes.
TEST(ParticleUpdate, MoveReaimDriftSpinAndFade) {
  Rows rows({game::kParticleUpdate, game::kAdd});
  StandIns s;
  s.Add(game::kReaim);
  for (u32 g = 0; g < 3; ++g) PutVec(game::kParticleAngleBounds + 16 * g, {3.0f, 2.0f, -3.0f, 2.0f});
  Put32(kEffect + 68, kDescRec);
  Put32(kEffect + 72, kParamsRec);
  Put32(kEffect + 20, Bits(1.25f));
  Put32(kEffect + 24, Bits(-0.5f));
  PutVec(kEffect + 112, {1.0f, 2.0f, 3.0f, 7.0f});
  PutVec(kEffect + 128, {10.0f, 10.0f, 10.0f, 1.0f});
  PutVec(kEffect + 144, {9.0f, 3.5f, 2.0f, 0.25f});
  Put32(kEffect + 188, Bits(6.0f));
  Put32(kEffect + 228, Bits(1.5f));
  PutVec(kDescRec + 128, {0.5f, -0.5f, -6.5f, 100.0f});
  Put32(kParamsRec + 8, Bits(-0.25f));
  Put32(kParamsRec + 12, Bits(0.125f));
  MemorySnapshot snap({{kEffect, 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEffect});
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kParticleUpdate);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(5, game::kParticleUpdate));
  }
  ASSERT_TRUE(CallsAre(s, {game::kReaim}));
  const RecordedCall& ra = s.Calls(game::kReaim)[0];
  EXPECT_EQ(Lo32(ra.Arg(0)), kEffect + 96);
  EXPECT_EQ(Lo32(ra.Arg(1)), kEffect + 112);
  EXPECT_EQ(ra.fpr[0], Bits(1.25f));
  EXPECT_EQ(ra.fpr[1], Bits(-0.5f));
  const u32 pos[4] = {Bits(11.0f), Bits(12.0f), Bits(13.0f), Bits(1.0f)};
  const u32 vel[4] = {Bits(1.125f), Bits(1.75f), Bits(3.0f), Bits(7.0f)};  // re-aim stood in
  const u32 ang[4] = {Bits(1.5f), Bits(3.0f), Bits(-2.5f), Bits(0.25f)};
  for (u32 n = 0; n < 4; ++n) {
    EXPECT_EQ(Get32(kEffect + 128 + 4 * n), pos[n]) << "position " << n;
    EXPECT_EQ(Get32(kEffect + 112 + 4 * n), vel[n]) << "velocity " << n;
    EXPECT_EQ(Get32(kEffect + 144 + 4 * n), ang[n]) << "angle " << n;
  }
  EXPECT_EQ(Get32(kEffect + 188), Bits(4.5f));
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 112, 48}, {kEffect + 188, 4}}), "");
}

// ---- owner-to-target link ----

constexpr u32 kLinkSetUp = 0x00190AB0;
constexpr u32 kTargetRec = 0x01000400, kTargetEvent = 0x00ABC000;

TEST(LinkSetUp, UpdateRoutineAndLife) {
  Rows rows({kLinkSetUp});
  Put32(kEffect + 72, kParamsRec);
  Put16(kParamsRec + 0, 0x1234);
  MemorySnapshot snap({{kEffect, 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEffect});
  CallGuest(ctx, kLinkSetUp);
  EXPECT_EQ(Get32(kEffect + 48), game::kLinkUpdate);
  EXPECT_EQ(Get16(kEffect + 8), 0x1234u);
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 48, 4}}), "");
}

// Owner at (0, 0, 0) with angles (0.25, 3.0), target at (0, 0, 8), descriptor length 2.0: z scale
// 4.0, direction (0, 0, 1, 1) (1/8 is exact; 1/10 would truncate). The angles routine (stood in) gives (0.75, -0.5):
// +144 = 0.5, +148 = -3.5, raised once by 2 into (-3, 3] = -1.5. The roll uses r = 0x12345678: (r mod 0x190000)
// >> 14 = 41 (python), so a chance of 42 hits and 41 does not.
struct LinkCase {
  const char* name;
  bool owner, target;
  u16 life, chance;
  u32 event;
  bool rolls, hits;
};

TEST(LinkUpdate, LineAnglesScaleAndLastFrameRoll) {
  // clang-format off
  const LinkCase cases[] = {
      {.name = "mid life", .owner = true, .target = true, .life = 2, .chance = 100, .event = kTargetEvent,
       .rolls = false, .hits = false},
      {.name = "hit", .owner = true, .target = true, .life = 1, .chance = 42, .event = kTargetEvent, .rolls = true,
       .hits = true},
      {.name = "miss", .owner = true, .target = true, .life = 1, .chance = 41, .event = kTargetEvent, .rolls = true,
       .hits = false},
      {.name = "hit, no event routine", .owner = true, .target = true, .life = 1, .chance = 100, .event = 0,
       .rolls = true, .hits = true},
      {.name = "no target", .owner = true, .target = false, .life = 1, .chance = 100, .event = kTargetEvent,
       .rolls = false, .hits = false},
      {.name = "no owner", .owner = false, .target = true, .life = 1, .chance = 100, .event = kTargetEvent,
       .rolls = false, .hits = false},
  };
  // clang-format on
  for (const LinkCase& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Rows rows({game::kLinkUpdate, game::kVectorSub, game::kCopyQuadword});
    StandIns s;
    s.Add(game::kAnglesOf, [](Context& c) { PutVec(Lo32(c.gpr[lifted::kA0]), {0.75f, -0.5f, 0.0f, 0.0f}); });
    s.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kRandom, StandIns::Returns(0x12345678));
    s.Add(kTargetEvent);
    for (u32 g = 0; g < 2; ++g) PutVec(game::kLinkAngleBounds + 16 * g, {3.0f, 2.0f, -3.0f, 2.0f});
    Put32(kEffect + 68, kDescRec);
    Put32(kEffect + 72, kParamsRec);
    Put32(kEffect + 76, k.owner ? kOwnerRec : 0);
    Put16(kEffect + 8, k.life);
    Put32(kOwnerRec + 36, k.target ? kTargetRec : 0);
    PutVec(kOwnerRec + 144, {0.25f, 3.0f});
    PutVec(kTargetRec + 128, {0.0f, 0.0f, 8.0f, 4.0f});
    Put32(kTargetRec + 52, k.event);
    Put8(kTargetRec + 42, 0x83);
    Put32(kDescRec + 88, Bits(2.0f));
    Put16(kParamsRec + 2, k.chance);
    MemorySnapshot snap({{kEffect, 256}, {kTargetRec, 256}, {kOwnerRec, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    u32 passes = 0;
    {
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kLinkUpdate);
      passes = static_cast<u32>(heads.Heads().size());
    }
    if (!k.owner || !k.target) {
      EXPECT_EQ(snap.Describe(), "");
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    EXPECT_EQ(passes, 1u);
    EXPECT_EQ(Get32(kEffect + 168), Bits(4.0f));
    EXPECT_EQ(Get32(kEffect + 144), Bits(0.5f));
    EXPECT_EQ(Get32(kEffect + 148), Bits(-1.5f));
    EXPECT_EQ(s.Calls(game::kAnglesOf)[0].windows[0],
              (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F}));
    std::vector<u32> order = {game::kAnglesOf};
    if (k.rolls) order.push_back(game::kRandom);
    if (k.hits && k.event != 0) order.push_back(kTargetEvent);
    ASSERT_EQ(s.Order(), order);
    if (k.hits && k.event != 0) {
      EXPECT_EQ(Lo32(s.Calls(kTargetEvent)[0].Arg(0)), kTargetRec);
      EXPECT_EQ(Lo32(s.Calls(kTargetEvent)[0].Arg(1)), 0x83u);
    }
    const u32 contact[4] = {0, 0, k.hits ? Bits(8.0f) : 0u, k.hits ? Bits(4.0f) : 0u};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kTargetRec + 80 + 4 * n), contact[n]);
    }
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 144, 8}, {kEffect + 168, 4}, {kTargetRec + 80, 16}}), "");
  }
}

// ---- launched carrier ----

constexpr u32 kCarrierSetUp = 0x0018F420;

// Owner velocity (0, 3, 4): length 5; the draw 0x00018000 gives r = 0.5, factor 0.5 x 2 + 1 = 2,
// speed 10; the cone routine (stood in) writes (0, 0.5, 0.75, 1), so the velocity is (0, 5, 7.5, 1).
TEST(CarrierSetUp, LaunchFromOwnerVelocity) {
  for (bool with_params : {true, false}) {
    SCOPED_TRACE(with_params);
    ClearRecords();
    Rows rows({kCarrierSetUp, game::kCopyQuadword, game::kScale});
    StandIns s;
    s.Add(game::kRandom, StandIns::Returns(0x00018000));
    s.Add(game::kNormalise);
    s.Add(game::kCone, [](Context& c) { PutVec(Lo32(c.gpr[lifted::kA0]), {0.0f, 0.5f, 0.75f, 1.0f}); });
    s.Add(game::kSetContactMode);
    s.Add(game::kEffectSpawn, StandIns::Returns(0x01300000));
    Put32(kEffect + 68, kDescRec);
    Put32(kEffect + 72, with_params ? kParamsRec : 0);
    Put32(kEffect + 76, kOwnerRec);
    PutVec(kOwnerRec + 0, {0.0f, 3.0f, 4.0f, 1.0f});
    Put32(kOwnerRec + 88, 0x00030021);
    Put16(kParamsRec + 0, 7);
    Put32(kParamsRec + 4, Bits(1.0f));
    Put32(kParamsRec + 16, Bits(2.0f));
    Put32(kParamsRec + 24, Bits(0.25f));
    Put32(kParamsRec + 28, Bits(0.5f));
    Put16(kDescRec + 30, 12);
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    CallGuest(ctx, kCarrierSetUp);
    if (!with_params) {
      EXPECT_EQ(snap.Describe(), "");
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kRandom, game::kNormalise, game::kCone, game::kSetContactMode,
                                           game::kEffectSpawn}));
    EXPECT_EQ(Get32(kEffect + 220), 0x00030021u);
    EXPECT_EQ(Get16(kEffect + 8), 7u);
    EXPECT_EQ(Get32(kEffect + 20), Bits(10.0f));
    const u32 vel[4] = {0, Bits(5.0f), Bits(7.5f), Bits(1.0f)};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kEffect + 112 + 4 * n), vel[n]) << "velocity " << n;
    }
    EXPECT_EQ(Lo32(s.Calls(game::kNormalise)[0].Arg(0)), kEffect + 96);
    EXPECT_EQ(Lo32(s.Calls(game::kNormalise)[0].Arg(1)), kEffect + 112);
    EXPECT_EQ(s.Calls(game::kCone)[0].fpr[0], Bits(0.25f));
    EXPECT_EQ(s.Calls(game::kCone)[0].fpr[1], Bits(0.5f));
    EXPECT_EQ(Lo32(s.Calls(game::kSetContactMode)[0].Arg(1)), 3u);
    EXPECT_EQ(Get32(kEffect + 48), game::kCarrierUpdate);
    EXPECT_EQ(Get32(kEffect + 52), 0x0018DC10u);
    const RecordedCall& c = s.Calls(game::kEffectSpawn)[0];
    const u32 want[8] = {12, 0, 0, kEffect + 128, kEffect + 144, 0, 0, 0};
    for (int n = 0; n < 8; ++n) {
      EXPECT_EQ(Lo32(c.Arg(n)), want[n]) << "argument " << n;
    }
    EXPECT_EQ(c.Word(0), 0u);
    EXPECT_EQ(c.Word(2), 0u);
    EXPECT_EQ(Get32(kEffect + 208), 0x01300000u);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 20, 4}, {kEffect + 48, 8}, {kEffect + 96, 32},
                                   {kEffect + 208, 4}, {kEffect + 220, 4}}),
              "");
  }
}

// Velocity (3, 2, 4) moves the position, then drift (0, -2) leaves (3, 0, 4): speed 5.
TEST(CarrierUpdate, MoveCarryAndLastFrame) {
  struct Case {
    const char* name;
    u16 life;
    u8 flags;
    u32 end_id;
    bool spawns, ends_child, carries;
  };
  // clang-format off
  const Case cases[] = {
      {.name = "carrying", .life = 5, .flags = 0, .end_id = 0x21, .spawns = false, .ends_child = false,
       .carries = true},
      {.name = "last frame", .life = 1, .flags = 0, .end_id = 0x00050021, .spawns = true, .ends_child = true,
       .carries = false},
      {.name = "last frame, no id", .life = 1, .flags = 0, .end_id = 0, .spawns = false, .ends_child = true,
       .carries = false},
      {.name = "ended elsewhere", .life = 1, .flags = 0x02, .end_id = 0x21, .spawns = false, .ends_child = false,
       .carries = false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Rows rows({game::kCarrierUpdate, game::kAdd, game::kCopyQuadword});
    StandIns s;
    s.Add(game::kNormalise);
    s.Add(game::kSpawn);
    s.Add(game::kEffectEnd);
    for (u32 g = 0; g < 3; ++g) PutVec(game::kCarrierAngleBounds + 16 * g, {3.0f, 2.0f, -3.0f, 2.0f});
    Put32(kEffect + 68, kDescRec);
    Put32(kEffect + 72, kParamsRec);
    Put8(kEffect + 2, k.flags);
    Put16(kEffect + 8, k.life);
    PutVec(kEffect + 112, {3.0f, 2.0f, 4.0f, 1.0f});
    PutVec(kEffect + 128, {1.0f, 1.0f, 1.0f, 1.0f});
    PutVec(kEffect + 144, {0.5f, 0.0f, 0.0f, 0.0f});
    Put32(kEffect + 192, 0x0BADF00D);
    Put32(kEffect + 208, kFollowerRec);
    Put32(kEffect + 220, k.end_id);
    Put16(kFollowerRec + 8, 40);
    PutVec(kDescRec + 128, {4.0f, 0.0f, 0.0f, 9.0f});
    Put32(kParamsRec + 8, Bits(-2.0f));
    MemorySnapshot snap({{kEffect, 256}, {kFollowerRec, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    CallGuest(ctx, game::kCarrierUpdate);
    std::vector<u32> order = {game::kNormalise};
    if (k.spawns) order.push_back(game::kSpawn);
    if (k.ends_child) order.push_back(game::kEffectEnd);
    ASSERT_EQ(s.Order(), order);
    const u32 pos[4] = {Bits(4.0f), Bits(3.0f), Bits(5.0f), Bits(1.0f)};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kEffect + 128 + 4 * n), pos[n]);
    }
    EXPECT_EQ(Get32(kEffect + 116), 0u);
    EXPECT_EQ(Get32(kEffect + 20), Bits(5.0f));
    EXPECT_EQ(Get32(kEffect + 144), Bits(2.5f));  // 0.5 + 4 = 4.5, one step down by 2
    if (k.spawns) {
      const RecordedCall& sp = s.Calls(game::kSpawn)[0];
      const u32 want[8] = {0x21, 0, 0, 0, kEffect + 128, kEffect + 144, 0, 0};
      for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(Lo32(sp.Arg(n)), want[n]) << "argument " << n;
      }
      EXPECT_EQ(sp.Word(0), 0u);
    }
    if (k.ends_child) {
      EXPECT_EQ(Lo32(s.Calls(game::kEffectEnd)[0].Arg(0)), kFollowerRec);
      EXPECT_EQ(Lo32(s.Calls(game::kEffectEnd)[0].Arg(1)), 0u);
    }
    EXPECT_EQ(Get32(kEffect + 208), k.ends_child ? 0u : kFollowerRec);
    EXPECT_EQ(Get32(kEffect + 192), k.ends_child ? 0u : 0x0BADF00Du);
    EXPECT_EQ(Get16(kFollowerRec + 8), k.carries ? 3u : 40u);
    EXPECT_EQ(Get32(kFollowerRec + 128), k.carries ? Bits(4.0f) : 0u);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 20, 4}, {kEffect + 112, 16}, {kEffect + 128, 16}, {kEffect + 144, 4},
                                   {kEffect + 192, 4}, {kEffect + 208, 4}, {kFollowerRec + 8, 2},
                                   {kFollowerRec + 128, 16}}),
              "");
  }
}

// ---- target-marking variant ----

constexpr u32 kVarSetUp = 0x00190D50;
constexpr u32 kBodyA = 0x01001400, kBodyB = 0x01001600;

// The event routine ends through the end routine: both held targets lose their mark (bit 13 only),
// then the end object, the child's end and the object's own end as the ballistic end makes them.
TEST(VariantEnd, ReleasesTargetsThenEnds) {
  Rows rows({game::kVariantEvent, game::kVariantEnd});
  StandIns s;
  s.Add(game::kSpawn);
  s.Add(game::kEffectEnd, StandIns::ReturnsPair(1, 0));
  Put32(kEffect + 192, kBodyA);
  Put32(kEffect + 196, kBodyB);
  Put32(kEffect + 208, kFollowerRec);
  Put16(kEffect + 220, 0x0044);
  Put16(kBodyA + 140, 0xFFFF);
  Put16(kBodyB + 140, 0x2001);
  MemorySnapshot snap({{kEffect, 256}, {kBodyA, 256}, {kBodyB, 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEffect, 5});
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kVariantEvent, Returns::kWordPair);
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{game::kVariantEnd, game::kVariantEnd}));
  }
  EXPECT_EQ(Get16(kBodyA + 140), 0xDFFFu);
  EXPECT_EQ(Get16(kBodyB + 140), 0x0001u);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kSpawn, game::kEffectEnd, game::kEffectEnd}));
  EXPECT_EQ(Lo32(s.Calls(game::kSpawn)[0].Arg(0)), 0x44u);
  EXPECT_EQ(Lo32(s.Calls(game::kSpawn)[0].Arg(7)), kEffect + 112);
  EXPECT_EQ(Lo32(s.Calls(game::kEffectEnd)[0].Arg(0)), kFollowerRec);
  EXPECT_EQ(Lo32(s.Calls(game::kEffectEnd)[1].Arg(0)), kEffect);
  EXPECT_EQ(s.Calls(game::kEffectEnd)[1].Ra(), kReturnSentinel);
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 192, 8}, {kEffect + 208, 4}, {kBodyA + 140, 2}, {kBodyB + 140, 2}}), "");
  for (u32 off : {192u, 196u, 208u}) {
    EXPECT_EQ(Get32(kEffect + off), 0u) << off;
  }
}

TEST(VariantArm, ExtraRoutineAndParameterSeven) {
  Rows rows({game::kVariantArm});
  StandIns s;
  s.Add(game::kSetContactMode, StandIns::Returns(1));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEffect});
  CallGuest(ctx, game::kVariantArm);
  EXPECT_EQ(Get32(kEffect + 252), 0x00191370u);
  ASSERT_TRUE(CallsAre(s, {game::kSetContactMode}));
  EXPECT_EQ(Lo32(s.Calls(game::kSetContactMode)[0].Arg(0)), kEffect);
  EXPECT_EQ(Lo32(s.Calls(game::kSetContactMode)[0].Arg(1)), 7u);
  EXPECT_EQ(s.Calls(game::kSetContactMode)[0].Ra(), kReturnSentinel);
}

TEST(VariantSetUp, InstallsVariantRoutines) {
  Rows rows({kVarSetUp, game::kScale});
  StandIns s;
  for (u32 a : {game::kSetContactMode, game::kScatter, game::kDirectionOfAngles, game::kEffectSpawn}) s.Add(a);
  Put32(kEffect + 68, kDescRec);
  Put32(kEffect + 72, kParamsRec);
  Put16(kParamsRec + 0, 8);
  Put16(kDescRec + 8, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEffect});
  CallGuest(ctx, kVarSetUp);
  EXPECT_EQ(Get32(kEffect + 48), game::kVariantUpdate);
  EXPECT_EQ(Get32(kEffect + 52), game::kVariantEvent);
  EXPECT_EQ(Get16(kEffect + 8), 8u);
  EXPECT_EQ(s.Order(), (std::vector<u32>{game::kSetContactMode, game::kScatter, game::kDirectionOfAngles}));
}

// Height frame 3, arming frame 6: the upkeep runs only after the height frame and while not ending.
TEST(VariantUpdate, UpkeepArmingAndEnd) {
  struct Case {
    const char* name;
    u16 frame, life;
    u8 flags;
    bool records, upkeep, arms, ends;
  };
  // clang-format off
  const Case cases[] = {
      {.name = "before height", .frame = 2, .life = 9, .flags = 0, .records = false, .upkeep = false, .arms = false,
       .ends = false},
      {.name = "height frame", .frame = 3, .life = 9, .flags = 0, .records = true, .upkeep = false, .arms = false,
       .ends = false},
      {.name = "upkeep and arming", .frame = 6, .life = 9, .flags = 0, .records = false, .upkeep = true, .arms = true,
       .ends = false},
      {.name = "ending", .frame = 7, .life = 9, .flags = 0x02, .records = false, .upkeep = false, .arms = false,
       .ends = false},
      {.name = "last frame", .frame = 8, .life = 1, .flags = 0, .records = false, .upkeep = true, .arms = false,
       .ends = true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Rows rows({game::kVariantUpdate, game::kAdd, game::kCopyQuadword});
    StandIns s;
    for (u32 a : {game::kVariantMotion, game::kTargetUpkeep, game::kVariantArm, game::kVariantEnd}) s.Add(a);
    for (u32 g = 0; g < 3; ++g) PutVec(game::kVariantAngleBounds + 16 * g, {3.0f, 2.0f, -3.0f, 2.0f});
    Put32(kEffect + 68, kDescRec);
    Put32(kEffect + 72, kParamsRec);
    Put8(kEffect + 2, k.flags);
    Put16(kEffect + 8, k.life);
    Put16(kEffect + 64, k.frame);
    Put32(kEffect + 132, Bits(4.5f));
    Put16(kParamsRec + 2, 3);
    Put32(kParamsRec + 12, Bits(0.75f));
    Put16(kParamsRec + 32, 6);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    const GuestResult r = CallGuest(ctx, game::kVariantUpdate, Returns::kWord);
    std::vector<u32> order = {game::kVariantMotion};
    if (k.upkeep) order.push_back(game::kTargetUpkeep);
    if (k.arms) order.push_back(game::kVariantArm);
    if (k.ends) order.push_back(game::kVariantEnd);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(Get32(kEffect + 236), k.records ? Bits(4.5f) : 0u);
    EXPECT_EQ(Get32(kEffect + 240), k.records ? Bits(-0.75f) : 0u);
    EXPECT_EQ(Get16(kEffect + 64), k.frame + 1u);
    EXPECT_EQ(r.v0, k.frame + 1u);
  }
}

// Range 5.0: a held body at exactly 5.0 stays, beyond it or flagged (bit 2 of +2) it is released;
// an empty slot searches (mask 0x2000, limits from 0x43F5D8) and takes a candidate at most 5.0 away.
TEST(VariantUpkeep, KeepReleaseSearchAndTake) {
  struct Case {
    const char* name;
    u16 flags_a;
    float held_d;
    u32 found;
    float found_d;
    bool keeps, takes;
  };
  // clang-format off
  const Case cases[] = {
      {.name = "kept at range, taken at range", .flags_a = 0, .held_d = 5.0f, .found = kBodyB, .found_d = 5.0f,
       .keeps = true, .takes = true},
      {.name = "out of range, none found", .flags_a = 0, .held_d = 5.5f, .found = 0, .found_d = 0.0f,
       .keeps = false, .takes = false},
      {.name = "flagged, candidate too far", .flags_a = 0x0004, .held_d = 1.0f, .found = kBodyB, .found_d = 5.5f,
       .keeps = false, .takes = false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Rows rows({game::kTargetUpkeep});
    StandIns s;
    s.Add(game::kCentre);
    s.Add(game::kDistance, StandIns::Script({StandIns::ReturnsFloat(k.held_d), StandIns::ReturnsFloat(k.found_d)}));
    s.Add(game::kCandidates, StandIns::Returns(k.found));
    Put32(kEffect + 72, kParamsRec);
    Put32(kParamsRec + 8, Bits(5.0f));
    Put32(0x0043F5D8, Bits(0.625f));
    Put32(kEffect + 192, kBodyA);
    Put16(kBodyA + 2, k.flags_a);
    Put16(kBodyA + 140, 0x2003);
    Put16(kBodyB + 140, 0x0100);
    MemorySnapshot snap({{kEffect, 256}, {kBodyA, 256}, {kBodyB, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    {
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kTargetUpkeep);
      EXPECT_EQ(heads.Heads(), (std::vector<u32>{game::kTargetUpkeep, game::kTargetUpkeep}));
    }
    std::vector<u32> order = {game::kCentre, game::kDistance, game::kCandidates};
    if (k.found) {
      order.push_back(game::kCentre);
      order.push_back(game::kDistance);
    }
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(Lo32(s.Calls(game::kCentre)[0].Arg(1)), kBodyA);
    EXPECT_EQ(Lo32(s.Calls(game::kDistance)[0].Arg(1)), kEffect + 128);
    const RecordedCall& sr = s.Calls(game::kCandidates)[0];
    const u32 want[5] = {kEffect + 128, kEffect + 144, 0x2000, 0, 0};
    for (int n = 0; n < 5; ++n) {
      EXPECT_EQ(Lo32(sr.Arg(n)), want[n]) << "argument " << n;
    }
    EXPECT_EQ(sr.fpr[0], Bits(5.0f));
    EXPECT_EQ(sr.fpr[1], Bits(0.625f));
    EXPECT_EQ(sr.fpr[2], Bits(0.625f));
    EXPECT_EQ(Get32(kEffect + 192), k.keeps ? kBodyA : 0u);
    EXPECT_EQ(Get16(kBodyA + 140), k.keeps ? 0x2003u : 0x0003u);
    EXPECT_EQ(Get32(kEffect + 196), k.takes ? kBodyB : 0u);
    EXPECT_EQ(Get16(kBodyB + 140), k.takes ? 0x2100u : 0x0100u);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 192, 8}, {kBodyA + 140, 2}, {kBodyB + 140, 2}}), "");
  }
}

// The centre point (stood in) is the origin; the object sits at (0, 0, z): the strict tests end it
// at 9.5 but not at 10.0 (events 1, 2), at 4.0 but not at 4.5 (event 3 in proximity mode).
TEST(VariantExtra, NearnessEndsTheObject) {
  constexpr u32 kOther = 0x01000800;
  struct Case {
    const char* name;
    i32 event;
    u32 arg;
    float z;
    u8 other_param;
    bool measures_body, ends;
  };
  // clang-format off
  const Case cases[] = {
      {.name = "unit at 10", .event = 1, .arg = 77, .z = 10.0f, .other_param = 0, .measures_body = true, .ends = false},
      {.name = "unit at 9.5", .event = 1, .arg = 77, .z = 9.5f, .other_param = 0, .measures_body = true, .ends = true},
      {.name = "player at 9.5", .event = 2, .arg = 1, .z = 9.5f, .other_param = 0, .measures_body = true, .ends = true},
      {.name = "object, not proximity", .event = 3, .arg = kOther, .z = 50.0f, .other_param = 0x03,
       .measures_body = false, .ends = true},
      {.name = "object at 4.5", .event = 3, .arg = kOther, .z = 4.5f, .other_param = 0x07, .measures_body = false,
       .ends = false},
      {.name = "object at 4", .event = 3, .arg = kOther, .z = 4.0f, .other_param = 0x04, .measures_body = false,
       .ends = true},
      {.name = "event 0", .event = 0, .arg = 0, .z = 1.0f, .other_param = 0, .measures_body = false, .ends = false},
      {.name = "event 4", .event = 4, .arg = 0, .z = 1.0f, .other_param = 0, .measures_body = false, .ends = false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Rows rows({game::kVariantExtra, game::kVectorSub});
    StandIns s;
    s.Add(game::kCentre, [](Context& c) { PutVec(Lo32(c.gpr[lifted::kA0]), {0.0f, 0.0f, 0.0f, 1.0f}); });
    s.Add(game::kVariantEnd);
    Put8(kEffect + 47, 2);
    Put32(game::kUnitRecords + 384 * 2, kBodyA);
    Put32(game::kMachine0 + 14560 * 1 + 3140, kBodyB);
    PutVec(kEffect + 128, {0.0f, 0.0f, k.z, 1.0f});
    Put8(kOther + 40, k.other_param);
    PutVec(kOther + 128, {0.0f, 0.0f, 0.0f, 1.0f});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect, static_cast<u64>(static_cast<i64>(k.event)), k.arg});
    CallGuest(ctx, game::kVariantExtra);
    std::vector<u32> order;
    if (k.measures_body) order.push_back(game::kCentre);
    if (k.ends) order.push_back(game::kVariantEnd);
    ASSERT_EQ(s.Order(), order);
    if (k.measures_body) {
      EXPECT_EQ(Lo32(s.Calls(game::kCentre)[0].Arg(1)), k.event == 1 ? kBodyA : kBodyB);
    }
    if (k.ends) {
      EXPECT_EQ(Lo32(s.Calls(game::kVariantEnd)[0].Arg(0)), kEffect);
    }
  }
}

// ---- event routines of the streak projectile and the keyframed effect ----

TEST(StreakAndKeyframeEvents, EndObjectsThenEndWithChild) {
  struct Case {
    u32 routine;
    i32 code;
    u32 end_id;
    u8 contact;
    bool spawns, second;
  };
  // clang-format off
  const Case cases[] = {
      {.routine = game::kStreakEvent, .code = 2, .end_id = 0x00018007, .contact = 0x01, .spawns = true, .second = true},
      {.routine = game::kStreakEvent, .code = 1, .end_id = 0x00018007, .contact = 0x01, .spawns = true,
       .second = false},
      {.routine = game::kStreakEvent, .code = 3, .end_id = 0, .contact = 0x01, .spawns = false, .second = false},
      {.routine = game::kStreakEvent, .code = 0, .end_id = 0, .contact = 0x02, .spawns = false, .second = false},
      {.routine = game::kKeyedEvent, .code = 2, .end_id = 0x00018007, .contact = 0x01, .spawns = false,
       .second = false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " code " << k.code);
    ClearRecords();
    Rows rows({game::kStreakEvent, game::kKeyedEvent});
    StandIns s;
    for (u32 a : {game::kSpawn, game::kSpawnObject11, game::kEndWithChild}) s.Add(a);
    Put32(kEffect + 220, k.end_id);
    Put8(kEffect + 41, k.contact);
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect, static_cast<u64>(static_cast<i64>(k.code))});
    CallGuest(ctx, k.routine);
    EXPECT_EQ(snap.Describe(), "");
    std::vector<u32> order;
    if (k.spawns) order.push_back(game::kSpawn);
    if (k.second) order.push_back(game::kSpawnObject11);
    order.push_back(game::kEndWithChild);
    ASSERT_EQ(s.Order(), order);
    if (k.spawns) {
      const RecordedCall& sp = s.Calls(game::kSpawn)[0];
      const u32 want[8] = {0xFFFF8007, 0, 0, 0, kEffect + 80, kEffect + 144, 0, 0};
      for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(Lo32(sp.Arg(n)), want[n]) << "argument " << n;
      }
      EXPECT_EQ(sp.Word(0), 0u);
    }
    if (k.second) {
      EXPECT_EQ(Lo32(s.Calls(game::kSpawnObject11)[0].Arg(1)), 4u);
    }
    EXPECT_EQ(Lo32(s.Calls(game::kEndWithChild)[0].Arg(0)), kEffect);
    EXPECT_EQ(s.Calls(game::kEndWithChild)[0].Ra(), kReturnSentinel);
  }
}

// ---- the streak projectile and the keyframed effect ----

constexpr u32 kStreakSetUp = 0x00190288, kKeySetUp = 0x00191690;
constexpr u32 kMatrixRec = 0x01001400;
constexpr u32 kScratchHit = 0x70000050, kScratchDistance = 0x70000054, kScratchBody = 0x70000064;

// rand() values giving the draw d (rand() % 21 - 10), offset by whole multiples of 21.
u64 Draw(i32 d) { return static_cast<u64>(21 * 1000 + 10 + d); }

// Set-up of both members. Speed = base + (d * spread) / 10, angles spread likewise; the draws
// and spreads are picked so every quotient is exact (5 * 2 / 10 = 1). Life cases from the worked
// edge cases: L = trunc(range / speed), n = trunc(hit / speed) on a hit.
TEST(StreakSetUp, AimChildSpreadRayAndLife) {
  struct Case {
    const char* name;
    u32 routine;
    u32 owner;
    float aim[3];
    float base, spread;  // speed = base + d0 * spread / 10
    i32 d0;
    float range, hit_at;  // hit_at < 0: no ground hit
    u16 fallback;
    u16 child_type;
    u32 life;
    bool loop_path;  // x of 0.0, y or z not: one backward branch
  };
  // clang-format off
  const Case cases[] = {
      {.name = "hit short of range", .routine = kStreakSetUp, .owner = kOwnerRec, .aim = {4.0f, 0.0f, 1.0f},
       .base = 3.0f, .spread = 2.0f, .d0 = 5, .range = 20.0f, .hit_at = 9.0f, .fallback = 12, .child_type = 17,
       .life = 2, .loop_path = false},
      {.name = "hit inside one step", .routine = kKeySetUp, .owner = kOwnerRec, .aim = {0.0f, 1.0f, 0.0f},
       .base = 3.0f, .spread = 2.0f, .d0 = 5, .range = 20.0f, .hit_at = 3.0f, .fallback = 12, .child_type = 0,
       .life = 2, .loop_path = true},
      {.name = "no hit 7.9", .routine = kStreakSetUp, .owner = kOwnerRec, .aim = {0.0f, 0.0f, 0.0f},
       .base = 1.0f, .spread = 4.0f, .d0 = 0, .range = 7.9f, .hit_at = -1.0f, .fallback = 12, .child_type = 0,
       .life = 7, .loop_path = false},
      {.name = "range under one step", .routine = kStreakSetUp, .owner = kOwnerRec, .aim = {0.0f, 0.0f, 0.0f},
       .base = 1.0f, .spread = 0.0f, .d0 = 3, .range = 0.5f, .hit_at = 0.25f, .fallback = 12, .child_type = 0,
       .life = 0, .loop_path = false},
      {.name = "negative speed", .routine = kKeySetUp, .owner = kOwnerRec, .aim = {0.0f, 0.0f, 0.0f},
       .base = -1.0f, .spread = 0.5f, .d0 = -10, .range = 10.0f, .hit_at = 5.0f, .fallback = 12, .child_type = 0,
       .life = 12, .loop_path = false},
      {.name = "speed 0", .routine = kStreakSetUp, .owner = kOwnerRec, .aim = {0.0f, 0.0f, 0.0f},
       .base = 0.0f, .spread = 0.0f, .d0 = 0, .range = 10.0f, .hit_at = -1.0f, .fallback = 12, .child_type = 0,
       .life = 0xFFFF, .loop_path = false},
      {.name = "no owner", .routine = kStreakSetUp, .owner = 0, .aim = {1.0f, 1.0f, 1.0f},
       .base = 1.0f, .spread = 0.0f, .d0 = 0, .range = 10.0f, .hit_at = -1.0f, .fallback = 12, .child_type = 17,
       .life = 0, .loop_path = false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Put32(kScratchHit, 0);
    Rows rows({kStreakSetUp, kKeySetUp, game::kPathTest, game::kSetContactMode, game::kVectorSub, game::kScale});
    StandIns s;
    s.Add(game::kAnglesOf, [](Context& c) { PutVec(Lo32(c.gpr[lifted::kA0]), {0.5f, 1.25f, 0.0f, 0.0f}); });
    s.Capture(game::kAnglesOf, {StandIns::AtRegister(lifted::kA1, 12)});
    s.Add(game::kEffectSpawn, StandIns::Returns(0x01300000));
    s.Capture(game::kEffectSpawn, {StandIns::AtRegister(lifted::kT0, 16)});
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(Draw(k.d0)), StandIns::Returns(Draw(-10)),
                                   StandIns::Returns(Draw(10))}));
    s.Add(game::kDirectionOfAngles, [](Context& c) { PutVec(Lo32(c.gpr[lifted::kA0]), {0.0f, 0.5f, 0.75f}); });
    s.Capture(game::kDirectionOfAngles, {StandIns::AtRegister(lifted::kA1, 8)});
    const bool hits = k.hit_at >= 0.0f;
    const float hit_at = k.hit_at;
    s.Add(game::kRayTest, [hits, hit_at](Context& c) {
      PutVec(Lo32(c.gpr[lifted::kA2]), {7.0f, 8.0f, 9.0f, 1.0f});
      Put8(kScratchHit, hits ? 1 : 0);
      Put32(kScratchDistance, Bits(hit_at));
      Put16(kScratchBody, 0x0123);
      c.gpr[lifted::kV0] = 0x25;
    });
    Put32(kEffect + 68, kDescRec);
    Put32(kEffect + 72, kParamsRec);
    Put32(kEffect + 76, k.owner);
    PutVec(kEffect + 128, {1.0f, 2.0f, 3.0f, 1.0f});
    PutVec(kEffect + 144, {0.125f, 0.25f, 0.375f, 0.5f});
    PutVec(kOwnerRec, {k.aim[0] + 1.0f, k.aim[1] + 2.0f, k.aim[2] + 3.0f});
    if (k.aim[0] == 0.0f && k.aim[1] == 0.0f && k.aim[2] == 0.0f) PutVec(kOwnerRec, {0.0f, 0.0f, 0.0f});
    if (k.loop_path) PutVec(kOwnerRec, {0.0f, 1.0f, 0.0f});
    Put32(kOwnerRec + 88, 0x00018007);
    Put16(kParamsRec + 0, k.fallback);
    Put32(kParamsRec + 4, Bits(k.base));
    Put32(kParamsRec + 8, Bits(k.range));
    Put32(kParamsRec + 12, Bits(k.spread));
    Put32(kParamsRec + 24, Bits(0.25f));
    Put32(kParamsRec + 28, Bits(0.5f));
    Put16(kDescRec + 30, k.child_type);
    MemorySnapshot snap({{kEffect, 256}, {kOwnerRec, 256}, {kParamsRec, 64}, {kDescRec, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    {
      LoopHeads heads(ctx);
      CallGuest(ctx, k.routine);
      EXPECT_EQ(heads.Heads(), k.loop_path ? std::vector<u32>{k.routine} : std::vector<u32>{});
    }
    if (k.owner == 0) {
      EXPECT_EQ(snap.Describe(), "");
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    const bool aimed = !(k.aim[0] == 0.0f && k.aim[1] == 0.0f && k.aim[2] == 0.0f);
    std::vector<u32> order;
    if (aimed) order.push_back(game::kAnglesOf);
    if (k.child_type) order.push_back(game::kEffectSpawn);
    for (u32 a : {game::kRandom, game::kRandom, game::kRandom, game::kDirectionOfAngles, game::kRayTest})
      order.push_back(a);
    ASSERT_EQ(s.Order(), order);
    // Aim: offset owner point - position, angles (0.5, 1.25) with x negated.
    const float ax = aimed ? -0.5f : 0.125f, ay = aimed ? 1.25f : 0.25f;
    if (aimed) {
      const RecordedCall& an = s.Calls(game::kAnglesOf)[0];
      EXPECT_EQ(Lo32(an.Arg(0)), kEffect + 144);
      const float off[3] = {k.loop_path ? -1.0f : k.aim[0], k.loop_path ? -1.0f : k.aim[1],
                            k.loop_path ? -3.0f : k.aim[2]};
      std::vector<u8> want(12);
      for (int n = 0; n < 3; ++n) {
        const u32 b = Bits(off[n]);
        for (int i = 0; i < 4; ++i) want[static_cast<size_t>(4 * n + i)] = static_cast<u8>(b >> (8 * i));
      }
      EXPECT_EQ(an.windows[0], want);
    }
    if (k.child_type) {
      const RecordedCall& c = s.Calls(game::kEffectSpawn)[0];
      const u32 want[8] = {17, 0, 0, kEffect + 128, kEffect + 144, 0, 0, 0};
      for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(Lo32(c.Arg(n)), want[n]) << "argument " << n;
      }
      EXPECT_EQ(c.Word(0), 0u);
      EXPECT_EQ(c.Word(2), 0u);
      // The child takes the aimed angles, before the spread: (-0.5, 1.25, 0, 0).
      EXPECT_EQ(c.windows[0], (std::vector<u8>{0, 0, 0, 0xBF, 0, 0, 0xA0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0}));
      EXPECT_EQ(Get32(kEffect + 208), 0x01300000u);
    }
    // Spread: x by -10 * 0.25 / 10 = -0.25, y by 10 * 0.5 / 10 = 0.5.
    const float speed = k.base + static_cast<float>(k.d0) * k.spread / 10.0f;
    EXPECT_EQ(Get32(kEffect + 20), Bits(speed));
    EXPECT_EQ(Get32(kEffect + 144), Bits(ax - 0.25f));
    EXPECT_EQ(Get32(kEffect + 148), Bits(ay + 0.5f));
    const RecordedCall& dir = s.Calls(game::kDirectionOfAngles)[0];
    EXPECT_EQ(Lo32(dir.Arg(0)), kEffect + 96);
    EXPECT_EQ(Lo32(dir.Arg(1)), kEffect + 144);
    const RecordedCall& ray = s.Calls(game::kRayTest)[0];
    EXPECT_EQ(Lo32(ray.Arg(0)), kEffect + 128);
    EXPECT_EQ(Lo32(ray.Arg(1)), kEffect + 96);
    EXPECT_EQ(Lo32(ray.Arg(2)), kEffect + 80);
    EXPECT_EQ(ray.fpr[0], Bits(k.range));
    EXPECT_EQ(Get8(kEffect + 40), 1u);
    EXPECT_EQ(Get8(kEffect + 43), 1u);
    EXPECT_EQ(Get8(kEffect + 60), hits ? 1u : 0u);
    EXPECT_EQ(Get8(kEffect + 61), 0x25u);
    EXPECT_EQ(Get16(kEffect + 8), k.life);
    EXPECT_EQ(Get32(kEffect + 220), 0x00018007u);
    EXPECT_EQ(Get32(kEffect + 112), Bits(0.0f * speed));
    EXPECT_EQ(Get32(kEffect + 116), Bits(0.5f * speed));
    EXPECT_EQ(Get32(kEffect + 120), Bits(0.75f * speed));
    EXPECT_EQ(Get32(kEffect + 48), k.routine == kStreakSetUp ? 0x00190558u : 0x00191960u);
    EXPECT_EQ(Get32(kEffect + 52), k.routine == kStreakSetUp ? 0x001909F8u : 0x00191DE8u);
    EXPECT_EQ(Get32(kEffect + 56), 0u);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 20, 4}, {kEffect + 40, 4}, {kEffect + 48, 16},
                                   {kEffect + 60, 4}, {kEffect + 80, 16}, {kEffect + 96, 12}, {kEffect + 112, 16},
                                   {kEffect + 144, 16}, {kEffect + 208, 4}, {kEffect + 220, 4}}),
              "");
  }
}

// Streak update. Angles (2.75, 0, -2.5) + step (0.5, 0, -1) fold once each at bounds (3, 2, -3,
// 2): 1.25, 0, -1.5. Length unit 2, maximum 3, speed 1. The owner matrix diag(1, 2, 0.5) with
// translation (10, 20, 30) carries (1, 2, 3) to (11, 24, 31.5, 1).
TEST(StreakUpdate, EntryTurnFlightEndObjectAndShrink) {
  struct Case {
    const char* name;
    u8 flags, mode, hit;
    float range, length;
    u16 life;
    u32 child;
    float new_length;
    u16 new_life;
    bool spawns, ends_child;
  };
  // clang-format off
  const Case cases[] = {
      {.name = "flight, no entry", .flags = 0, .mode = 0, .hit = 0, .range = 0.0f, .length = 0.0f, .life = 5,
       .child = 0, .new_length = 1.0f, .new_life = 5, .spawns = false, .ends_child = false},
      {.name = "flight at own position, capped", .flags = 0, .mode = 0, .hit = 0, .range = 2.0f, .length = 2.5f,
       .life = 5, .child = kFollowerRec, .new_length = 3.0f, .new_life = 5, .spawns = false, .ends_child = false},
      {.name = "matrix origin, last update", .flags = 0, .mode = 0x80, .hit = 0, .range = 2.0f, .length = 0.5f,
       .life = 1, .child = kFollowerRec, .new_length = 1.5f, .new_life = 1, .spawns = true, .ends_child = false},
      {.name = "carried position, hit flight", .flags = 0, .mode = 0x40, .hit = 1, .range = 2.0f, .length = 0.5f,
       .life = 1, .child = 0, .new_length = 1.5f, .new_life = 1, .spawns = false, .ends_child = false},
      {.name = "ending, shrinking", .flags = 0x02, .mode = 0, .hit = 0, .range = -1.0f, .length = 1.5f, .life = 1,
       .child = kFollowerRec, .new_length = 0.5f, .new_life = 2, .spawns = false, .ends_child = false},
      {.name = "ending, used up", .flags = 0x02, .mode = 0, .hit = 0, .range = 0.0f, .length = 0.5f, .life = 1,
       .child = kFollowerRec, .new_length = 0.0f, .new_life = 1, .spawns = false, .ends_child = true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Rows rows({game::kStreakUpdate, game::kAdd, game::kCopyQuadword});
    StandIns s;
    for (u32 a : {game::kTimedEntry, game::kSpawn, game::kEffectEnd}) s.Add(a);
    s.Capture(game::kTimedEntry, {StandIns::AtRegister(lifted::kA2, 16)});
    for (u32 g = 0; g < 3; ++g) PutVec(game::kStreakAngleBounds + 16 * g, {3.0f, 2.0f, -3.0f, 2.0f});
    Put8(kEffect + 2, k.flags);
    Put16(kEffect + 8, k.life);
    Put8(kEffect + 12, k.mode);
    Put32(kEffect + 20, Bits(1.0f));
    Put32(kEffect + 32, kMatrixRec);
    Put8(kEffect + 60, k.hit);
    Put32(kEffect + 68, kDescRec);
    PutVec(kEffect + 80, {7.0f, 8.0f, 9.0f, 1.0f});
    PutVec(kEffect + 112, {0.5f, -1.0f, 0.25f, 0.0f});
    PutVec(kEffect + 128, {1.0f, 2.0f, 3.0f, 1.0f});
    PutVec(kEffect + 144, {2.75f, 0.0f, -2.5f, 1.0f});
    PutVec(kEffect + 160, {1.0f, 1.0f, 9.0f, 1.0f});
    PutVec(kEffect + 176, {0.25f, 0.5f, 0.75f, 1.0f});
    Put32(kEffect + 192, 0x0BADF00D);
    Put32(kEffect + 208, k.child);
    Put32(kEffect + 220, 0x00018007);
    Put32(kEffect + 224, Bits(k.length));
    Put16(kFollowerRec + 8, 40);
    PutVec(kMatrixRec,
           {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 10.0f, 20.0f, 30.0f, 1.0f});
    Put32(kDescRec + 104, Bits(2.0f));
    Put32(kDescRec + 120, Bits(3.0f));
    PutVec(kDescRec + 128, {0.5f, 0.0f, -1.0f, 8.0f});
    Put32(kDescRec + 144, Bits(k.range));
    MemorySnapshot snap({{kEffect, 256}, {kFollowerRec, 256}, {kMatrixRec, 64}, {kDescRec, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    {
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kStreakUpdate);
      EXPECT_EQ(heads.Heads(), std::vector<u32>(2, game::kStreakUpdate));
    }
    std::vector<u32> order;
    if (k.range > 0.0f) order.push_back(game::kTimedEntry);
    if (k.spawns) order.push_back(game::kSpawn);
    if (k.ends_child) order.push_back(game::kEffectEnd);
    ASSERT_EQ(s.Order(), order);
    // Each written call has its own site (the vector routines run for real): the timed entry + 16,
    // the ending's child release + 40, the flight's end object + 64.
    std::vector<u32> ras;
    if (k.range > 0.0f) ras.push_back(game::kStreakUpdate + 16);
    if (k.spawns) ras.push_back(game::kStreakUpdate + 64);
    if (k.ends_child) ras.push_back(game::kStreakUpdate + 40);
    EXPECT_EQ(ReturnAddresses(s), ras);
    if (k.range > 0.0f) {
      const RecordedCall& t = s.Calls(game::kTimedEntry)[0];
      EXPECT_EQ(Lo32(t.Arg(0)), 3u);
      EXPECT_EQ(Lo32(t.Arg(1)), 0u);
      EXPECT_EQ(Lo32(t.Arg(3)), 1u);
      const u32 where = Lo32(t.Arg(2));
      if (k.mode == 0x80) {
        EXPECT_EQ(where, kMatrixRec + 48);
      } else if (k.mode == 0x40) {
        EXPECT_NE(where, kEffect + 128);
        EXPECT_EQ(t.windows[0],
                  (std::vector<u8>{0, 0, 0x30, 0x41, 0, 0, 0xC0, 0x41, 0, 0, 0xFC, 0x41, 0, 0, 0x80, 0x3F}));
      } else {
        EXPECT_EQ(where, kEffect + 128);
      }
      const u32 f[4] = {Bits(k.range), Bits(0.25f), Bits(0.5f), Bits(0.75f)};
      for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(t.fpr[static_cast<size_t>(n)], f[n]) << "f" << 12 + n;
      }
    }
    EXPECT_EQ(Get32(kEffect + 144), Bits(1.25f));
    EXPECT_EQ(Get32(kEffect + 148), Bits(0.0f));
    EXPECT_EQ(Get32(kEffect + 152), Bits(-1.5f));
    EXPECT_EQ(Get32(kEffect + 224), Bits(k.new_length));
    EXPECT_EQ(Get32(kEffect + 168), Bits(k.new_length / 2.0f));
    EXPECT_EQ(Get16(kEffect + 8), k.new_life);
    const bool ending = k.flags != 0;
    const float pos[4] = {ending ? 7.0f : 1.5f, ending ? 8.0f : 1.0f, ending ? 9.0f : 3.25f, 1.0f};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kEffect + 128 + 4 * n), Bits(pos[n])) << "position " << n;
    }
    const bool follows = !ending && k.child != 0;
    EXPECT_EQ(Get16(kFollowerRec + 8), follows ? 3u : 40u);
    EXPECT_EQ(Get32(kFollowerRec + 128), follows ? Bits(1.5f) : 0u);
    EXPECT_EQ(Get32(kFollowerRec + 140), follows ? Bits(1.0f) : 0u);
    if (k.spawns) {
      const RecordedCall& sp = s.Calls(game::kSpawn)[0];
      const u32 want[8] = {0xFFFF8007, 0, 0, 0, kEffect + 80, kEffect + 144, 0, 0};
      for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(Lo32(sp.Arg(n)), want[n]) << "argument " << n;
      }
      EXPECT_EQ(sp.Arg(0), 0xFFFFFFFFFFFF8007u);
      EXPECT_EQ(sp.Word(0), 0u);
    }
    if (k.ends_child) {
      EXPECT_EQ(Lo32(s.Calls(game::kEffectEnd)[0].Arg(0)), kFollowerRec);
      EXPECT_EQ(Lo32(s.Calls(game::kEffectEnd)[0].Arg(1)), 0u);
    }
    EXPECT_EQ(Get32(kEffect + 192), k.ends_child ? 0u : 0x0BADF00Du);
    EXPECT_EQ(Get32(kEffect + 208), k.ends_child ? 0u : k.child);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 128, 16}, {kEffect + 144, 12}, {kEffect + 168, 4},
                                   {kEffect + 192, 4}, {kEffect + 208, 4}, {kEffect + 224, 4}, {kFollowerRec + 8, 2},
                                   {kFollowerRec + 128, 16}}),
              "");
  }
}

// Keyframed update. n = D+8 frames, s = D+10 updates per frame; f = c (s < 2) or c / s; the keyed
// vectors run while f <= n - 1 with t = f / (n - 1), n = 1 giving 0 / 0 = +3.4028235e38 (EE).
// Angles fold as in the streak update, at this type's own bounds.
TEST(KeyframedUpdate, ModelKeysEntryTurnAndEndOrFollow) {
  struct Case {
    const char* name;
    u16 count, steps, frames, life;
    float range;
    u32 frame;      // f passed to the model routine
    bool keyed;
    u32 t;          // f12 of the keyed calls
    bool ends;
  };
  // clang-format off
  const Case cases[] = {
      {.name = "first update", .count = 0, .steps = 0, .frames = 3, .life = 5, .range = 0.0f, .frame = 0,
       .keyed = true, .t = Bits(0.0f), .ends = false},
      {.name = "three per frame, last key", .count = 7, .steps = 3, .frames = 3, .life = 5, .range = 1.0f,
       .frame = 2, .keyed = true, .t = Bits(1.0f), .ends = false},
      {.name = "past the keys, last update", .count = 9, .steps = 3, .frames = 3, .life = 1, .range = 1.0f,
       .frame = 3, .keyed = false, .t = 0, .ends = true},
      {.name = "n = 0", .count = 0, .steps = 1, .frames = 0, .life = 5, .range = 0.0f, .frame = 0, .keyed = false,
       .t = 0, .ends = false},
      {.name = "n = 1", .count = 0, .steps = 1, .frames = 1, .life = 5, .range = 0.0f, .frame = 0, .keyed = true,
       .t = 0x7F7FFFFF, .ends = false},
      {.name = "counter wraps", .count = 0xFFFF, .steps = 2, .frames = 3, .life = 5, .range = 0.0f, .frame = 32767,
       .keyed = false, .t = 0, .ends = false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearRecords();
    Rows rows({game::kKeyedUpdate, game::kAdd, game::kCopyQuadword});
    StandIns s;
    s.Add(game::kModelIndex, StandIns::Returns(5));
    for (u32 a : {game::kKeyed, game::kTimedEntry, game::kEndWithChild}) s.Add(a);
    for (u32 g = 0; g < 3; ++g) PutVec(game::kKeyedAngleBounds + 16 * g, {3.0f, 2.0f, -3.0f, 2.0f});
    Put16(kEffect + 8, k.life);
    Put16(kEffect + 64, k.count);
    Put32(kEffect + 68, kDescRec);
    PutVec(kEffect + 112, {0.5f, -1.0f, 0.25f, 0.0f});
    PutVec(kEffect + 128, {1.0f, 2.0f, 3.0f, 1.0f});
    PutVec(kEffect + 144, {2.75f, 0.0f, -2.5f, 1.0f});
    PutVec(kEffect + 176, {0.25f, 0.5f, 0.75f, 1.0f});
    Put32(kEffect + 208, kFollowerRec);
    Put16(kFollowerRec + 8, 40);
    Put16(kDescRec + 8, k.frames);
    Put16(kDescRec + 10, k.steps);
    PutVec(kDescRec + 128, {0.5f, 0.0f, -1.0f, 8.0f});
    Put32(kDescRec + 144, Bits(k.range));
    MemorySnapshot snap({{kEffect, 256}, {kFollowerRec, 256}, {kDescRec, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    {
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kKeyedUpdate);
      EXPECT_EQ(heads.Heads(), std::vector<u32>(2, game::kKeyedUpdate));
    }
    std::vector<u32> order = {game::kModelIndex};
    if (k.keyed) {
      order.push_back(game::kKeyed);
      order.push_back(game::kKeyed);
    }
    if (k.range > 0.0f) order.push_back(game::kTimedEntry);
    if (k.ends) order.push_back(game::kEndWithChild);
    ASSERT_EQ(s.Order(), order);
    // The model + 16, the keys + 32 and + 40, the timed entry + 48, the end + 64 (the vector
    // routines run for real).
    const u32 e = game::kKeyedUpdate;
    std::vector<u32> ras = {e + 16};
    if (k.keyed) ras.insert(ras.end(), {e + 32, e + 40});
    if (k.range > 0.0f) ras.push_back(e + 48);
    if (k.ends) ras.push_back(e + 64);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(Lo32(s.Calls(game::kModelIndex)[0].Arg(0)), kDescRec);
    EXPECT_EQ(Lo32(s.Calls(game::kModelIndex)[0].Arg(1)), k.frame);
    EXPECT_EQ(Get32(kEffect + 4), 0x002F4D00u + 384u * 5u);
    EXPECT_EQ(Get16(kEffect + 64), static_cast<u16>(k.count + 1));
    if (k.keyed) {
      const u32 want[2][8] = {
          {kEffect + 160, kDescRec + 24, kDescRec + 80, kDescRec + 96, kDescRec + 112, k.frames, 0, 3},
          {kEffect + 176, kDescRec + 16, kDescRec + 32, kDescRec + 48, kDescRec + 64, k.frames, 0, 4}};
      for (int call = 0; call < 2; ++call) {
        const RecordedCall& kc = s.Calls(game::kKeyed)[static_cast<size_t>(call)];
        for (int n = 0; n < 8; ++n) {
          EXPECT_EQ(Lo32(kc.Arg(n)), want[call][n]) << "call " << call << " argument " << n;
        }
        EXPECT_EQ(kc.fpr[0], k.t);
        EXPECT_EQ(kc.Word(0), 0u);
      }
    }
    if (k.range > 0.0f) {
      const RecordedCall& t = s.Calls(game::kTimedEntry)[0];
      EXPECT_EQ(Lo32(t.Arg(2)), kEffect + 128);
      EXPECT_EQ(t.fpr[1], Bits(0.25f));
    }
    EXPECT_EQ(Get32(kEffect + 144), Bits(1.25f));
    EXPECT_EQ(Get32(kEffect + 152), Bits(-1.5f));
    const float pos[4] = {1.5f, 1.0f, 3.25f, 1.0f};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(kEffect + 128 + 4 * n), Bits(pos[n])) << "position " << n;
    }
    if (k.ends) {
      EXPECT_EQ(Lo32(s.Calls(game::kEndWithChild)[0].Arg(0)), kEffect);
    }
    EXPECT_EQ(Get16(kFollowerRec + 8), k.ends ? 40u : 3u);
    EXPECT_EQ(Get32(kFollowerRec + 132), k.ends ? 0u : Bits(1.0f));
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 4, 4}, {kEffect + 64, 2}, {kEffect + 128, 16}, {kEffect + 144, 12},
                                   {kFollowerRec + 8, 2}, {kFollowerRec + 128, 16}}),
              "");
  }
}

// Chain through the real spawner and per-frame pass: the keyframed effect (type 40, set-up
// through the type init table) spawns its child (type 41, no routines) into the next record, so
// each pass updates the parent, which sets the child's life back to 3, before it counts the child
// down. Range 3.5 at speed 1: life 3, 4 after the spawner's increment; the third update is the
// last and ends both. Positions worked by hand from (1, 2, 3) + k * (0, 0.5, 0.75).
TEST(KeyframedChain, ChildAfterCreatorInEachPass) {
  constexpr u32 kDescriptors = 0x01002000;
  Rows rows({game::kEffectSpawn, game::kSetUp18AB90, game::kAllocate1881A8, game::kBlockFill, game::kQuadCopy,
             game::kCopyQuadword, game::kAdd, game::kScale, game::kPathTest, game::kSetContactMode, game::kEffectEnd,
             game::kEndWithChild, kKeySetUp, game::kKeyedUpdate, game::kEffectPass});
  StandIns s;
  s.Add(game::kRandom, StandIns::Returns(Draw(0)));
  s.Add(game::kDirectionOfAngles, [](Context& c) { PutVec(Lo32(c.gpr[lifted::kA0]), {0.0f, 0.5f, 0.75f}); });
  s.Add(game::kRayTest, StandIns::Returns(0));
  s.Add(game::kModelIndex, StandIns::Returns(0));
  for (u32 a : {game::kClock, game::kVoiceStop}) s.Add(a);
  s.Add(game::kStrike, StandIns::Returns(0));
  Poison(game::kEffects, 512 * 256, 0);
  Put8(kScratchHit, 0);
  Put32(game::kDescriptorWord, kDescriptors);
  Poison(game::kTypeInits, 64, 0);
  Put32(game::kTypeInits + 4 * 5, kKeySetUp);
  PutVec(game::kDefaultVector, {1.0f, 2.0f, 3.0f, 1.0f});
  for (u32 g = 0; g < 3; ++g) PutVec(game::kKeyedAngleBounds + 16 * g, {100.0f, 1.0f, -100.0f, 1.0f});
  const u32 parent_desc = kDescriptors + 256 * 40, child_desc = kDescriptors + 256 * 41;
  Poison(parent_desc, 512, 0);
  Put32(parent_desc, 0x00000500);  // init index 5
  Put16(parent_desc + 30, 41);
  Put32(kParamsRec + 4, Bits(1.0f));
  Put32(kParamsRec + 8, Bits(3.5f));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {40, kParamsRec, kOwnerRec, 0, 0, 0, 0, 0});  // no placement vectors
  SetStackArg(ctx, 0, 0);
  SetStackArg(ctx, 1, 0);
  const u32 parent = static_cast<u32>(CallGuest(ctx, game::kEffectSpawn, Returns::kWord).Word());
  const u32 child = game::kEffects + 256;
  ASSERT_EQ(parent, game::kEffects);
  EXPECT_EQ(Get32(parent + 208), child);
  EXPECT_EQ(Get32(child + 68), child_desc);
  EXPECT_EQ(Get16(parent + 8), 4u);
  EXPECT_EQ(Get16(child + 8), 1u);
  EXPECT_EQ(Get32(parent + 48), game::kKeyedUpdate);
  const float ys[3] = {2.5f, 3.0f, 3.5f}, zs[3] = {3.75f, 4.5f, 5.25f};
  for (u32 pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    Context p = NewGuestContext();
    CallGuest(p, game::kEffectPass);
    EXPECT_EQ(Get32(parent + 132), Bits(ys[pass]));
    EXPECT_EQ(Get32(parent + 136), Bits(zs[pass]));
    const u32 follow = pass < 2 ? pass : 1;  // the last update does not move the child
    EXPECT_EQ(Get32(child + 132), Bits(ys[follow]));
    EXPECT_EQ(Get32(child + 136), Bits(zs[follow]));
    EXPECT_NE(Get16(child + 0), 0u);
    if (pass < 2) {
      EXPECT_EQ(Get16(child + 8), 2u);  // set to 3 by the parent, then counted down
    }
  }
  EXPECT_EQ(Get32(parent + 208), 0u);
  EXPECT_EQ(Get8(parent + 2) & 0x02, 0x02u);
  EXPECT_EQ(Get8(child + 2) & 0x02, 0x02u);
  EXPECT_EQ(s.Calls(game::kModelIndex).size(), 3u);
}

}  // namespace
