// Tests of the projectile end and follow-up routines (generated/guest/lifted_007/0018eb40.cpp):
// end objects, the combined end, the follower spawn and the trail segment chain. The float values
// are short binary fractions, so every EE operation on them is exact (3.0 / 1.5 = 2.0, the
// velocity halved); the expected values are worked by hand from those numbers.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kEffect = 0x01000000, kPrev = 0x01000400, kFollowerRec = 0x01000800;
constexpr u32 kEndSpawn = 0x0018ED60, kDefaultEnd = 0x0018EDD0, kAltEnd = 0x0018EE00;
constexpr u32 kFollowerSpawn = 0x0018EE50, kTrail = 0x0018EE98, kCombinedEnd = 0x0018EFD8;
constexpr u32 kSpawn3d = 0x001A16A8, kSecondObject = 0x00188B98, kEndObject = 0x0018A620;
constexpr u32 kSpawner = 0x0018AD38, kByKind = 0x001880C0, kDistance = 0x00123B28;
constexpr u32 kVecCopy = 0x00276440, kVecScale = 0x00276970, kVecSub = 0x00276940;
constexpr u32 kAltEndId = 0x003CC51C;

u32 Bits(float f) { return std::bit_cast<u32>(f); }
void PutVec(u32 at, std::initializer_list<float> v) {
  u32 i = 0;
  for (float f : v) Put32(at + 4 * i++, Bits(f));
}
u32 Lo32(u64 v) { return static_cast<u32>(v); }

struct Rows {
  GuestTable table;
  Rows(std::initializer_list<u32> addresses) {
    for (u32 a : addresses) AddGameRow(table, a);
    table.Register();
  }
};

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
  const EndCase cases[] = {
      {.routine = kEndSpawn, .a1 = 0x0001FFFF, .second = false, .follower = 0, .id = 0xFFFFFFFF, .angles = false, .ends = false},
      {.routine = kEndSpawn, .a1 = 23, .second = true, .follower = 0, .id = 23, .angles = false, .ends = false},
      {.routine = kDefaultEnd, .a1 = 0, .second = false, .follower = kFollowerRec, .id = 57, .angles = false, .ends = true},
      {.routine = kDefaultEnd, .a1 = 0, .second = true, .follower = 0, .id = 57, .angles = false, .ends = true},
      {.routine = kAltEnd, .a1 = 0, .second = true, .follower = kFollowerRec, .id = 0xFFFF8001, .angles = true, .ends = true},
  };
  for (const EndCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " second " << k.second);
    Rows rows({kEndSpawn, kDefaultEnd, kAltEnd, kCombinedEnd});
    StandIns s;
    s.Add(kSpawn3d, StandIns::Returns(0x01100000));
    s.Add(kSecondObject, StandIns::Returns(0x01200000));
    s.Add(kEndObject, StandIns::ReturnsPair(0x01, 0x00));
    Put16(kAltEndId, 0x8001);
    Put8(kEffect + 41, k.second ? 0x03 : 0x02);
    Put8(kEffect + 44, 0xF0);
    Put8(kEffect + 45, 0x05);
    Put32(kEffect + 200, k.follower);
    MemorySnapshot snap({{kEffect, 256}, {kAltEndId, 4}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect, k.a1});
    const GuestResult r = CallGuest(ctx, k.routine, k.ends ? Returns::kWordPair : Returns::kWord);
    EXPECT_EQ(snap.Describe(), "");

    std::vector<u32> order = {kSpawn3d};
    if (k.second && k.routine != kAltEnd) order.push_back(kSecondObject);
    if (k.ends) {
      order.push_back(kEndObject);
      order.push_back(kEndObject);
    }
    ASSERT_EQ(s.Order(), order);
    const RecordedCall& sp = s.Calls(kSpawn3d)[0];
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
    if (k.second && k.routine != kAltEnd) {
      const RecordedCall& sec = s.Calls(kSecondObject)[0];
      EXPECT_EQ(Lo32(sec.Arg(0)), kEffect);
      EXPECT_EQ(Lo32(sec.Arg(1)), 4u);
      if (k.routine == kEndSpawn) {
        EXPECT_EQ(sec.Ra(), kReturnSentinel);  // a tail call
      }
    }
    if (k.ends) {
      const auto& ends = s.Calls(kEndObject);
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
    Rows rows({kFollowerSpawn});
    StandIns s;
    s.Add(kSpawner, StandIns::Returns(made));
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEffect});
    const GuestResult r = CallGuest(ctx, kFollowerSpawn, Returns::kWord);
    EXPECT_EQ(snap.Describe(), "");
    ASSERT_TRUE(CallsAre(s, {kSpawner}));
    const RecordedCall& c = s.Calls(kSpawner)[0];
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
  for (const TrailCase& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kTrail, kVecCopy, kVecScale, kVecSub, kDistance});
    StandIns s;
    s.Add(kByKind, StandIns::Returns(k.made));
    s.Capture(kByKind, {StandIns::AtRegister(lifted::kA0, 144)});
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
    const GuestResult r = CallGuest(ctx, kTrail, Returns::kWord);
    EXPECT_EQ(Lo32(r.v0), k.made);

    ASSERT_EQ(s.Calls(kByKind).size(), 1u);
    const RecordedCall& c = s.Calls(kByKind)[0];
    EXPECT_EQ(Lo32(c.Arg(1)), Lo32(c.Arg(0)) + 16);
    const std::vector<u8>& t = c.windows[0];
    ASSERT_EQ(t.size(), 144u);
    auto word = [&t](u32 off) {
      return u32{t[off]} | u32{t[off + 1]} << 8 | u32{t[off + 2]} << 16 | u32{t[off + 3]} << 24;
    };
    EXPECT_EQ(word(0), 3u);
    EXPECT_EQ(std::vector<u8>(t.begin() + 4, t.begin() + 10), (std::vector<u8>{1, 7, 0x44, 0, 0, 0}));
    const u32 want[][4] = {
        {Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(1.0f)},                 // +16 position
        {Bits(0.25f), Bits(0.5f), Bits(0.75f), Bits(0.0f)},               // +32 angles
        {k.scale[0], k.scale[1], k.scale[2], k.scale[3]},                 // +48 scale
        {Bits(10.0f), Bits(20.0f), Bits(30.0f), Bits(60.0f)},             // +64 vector, w = 60
    };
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

}  // namespace
