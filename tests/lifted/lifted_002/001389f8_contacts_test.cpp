// Tests of the contact point objects and the footprints (generated/guest/lifted_002/001389f8.cpp):
// where the object is placed, which surface and row choose it, the thinning by the frame counter
// and the placement block the spawner is shown. The contact points are turned by the real vector
// routines (identity matrices); the blend values are worked by hand and exact.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

// The contact point tests keep their guest data in separate blocks. The kind bytes reach kBody +
// 0x11B, below the matrix at + 0x200, and the rows used in each entry end 36 bytes in, so the
// blocks don't overlap.
constexpr u32 kBody = 0x01000000, kParts = 0x01010000, kMatrix = 0x01000200;
constexpr u32 kEntryGround = 0x01000400, kEntrySecond = 0x01000500;

// Rebuilds n little-endian floats from captured bytes, starting at byte offset from. The buffer
// must hold at least from + 4 * n bytes, since nothing checks its length.
std::vector<float> Floats(const std::vector<u8>& b, size_t from, size_t n) {
  std::vector<float> f;
  for (size_t i = from; i < from + 4 * n; i += 4) {
    f.push_back(Float(u32{b[i]} | u32{b[i + 1]} << 8 | u32{b[i + 2]} << 16 | u32{b[i + 3]} << 24));
  }
  return f;
}

// A machine with identity part matrices, contact points (4 + i, 1, 8, 1), ground kind 2, second
// level kind 5, body point (0, 2, 0).
void ContactMachine(u8 layout) {
  const u32 m = game::kMachine0;
  // The other three bytes stay 0, so a load of the whole word would give 254. The tests expect -2,
  // which requires a signed load of the low byte.
  Put32(m, 0x000000FE);  // player byte -2
  Put8(m + 0x7A0, layout);
  Put32(m + 0xC44, kBody);
  Put8(kBody + 0x11A, 2);
  Put8(kBody + 0x11B, 5);
  Put32(m + 0xC48, kParts);
  PutVec(kParts + 0x1670, {0, 2, 0, 1});
  PutVec(kMatrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  // Contact records are 80 bytes apart from + 0xFE0, with the point at + 0x30 and a pointer to its
  // matrix at + 0x40. The x values 4 to 7 tell which point was used.
  for (u32 i = 0; i < 4; ++i) {
    PutVec(m + 0xFE0 + 80 * i + 0x30, {4.0f + static_cast<float>(i), 1, 8, 1});
    Put32(m + 0xFE0 + 80 * i + 0x40, kMatrix);
  }
  // Rows of kinds 3, 4, 5: id, interval, interval with two players.
  for (u32 k = 3; k <= 5; ++k) {
    // Ids start at 20 for the ground and 50 for the second level, so the spawned id shows both the
    // table and the kind: 23 is ground kind 3 and 53 is second level kind 3. An interval of 1
    // places on every frame, which spares most tests from setting the frame counter.
    Put16(kEntryGround + 6 * k, static_cast<u16>(20 + k));
    Put16(kEntryGround + 6 * k + 2, 1);
    Put16(kEntryGround + 6 * k + 4, 1);
    Put16(kEntrySecond + 6 * k, static_cast<u16>(50 + k));
    Put16(kEntrySecond + 6 * k + 2, 1);
    Put16(kEntrySecond + 6 * k + 4, 1);
  }
}

void SurfaceStandIn(StandIns& s) {
  s.Add(game::kSurfaceEntry, [](Context& c) {
    const u32 kind = static_cast<u32>(c.gpr[lifted::kA0]);
    c.gpr[lifted::kV0] = kind == 2 ? kEntryGround : kind == 5 ? kEntrySecond : 0;
  });
}

TEST(ContactObject, PlacesOnTheGroundOrPulledOntoTheSecondLevel) {
  Rows rows({game::kContactObject, game::kTransform, game::kCopyQuadword});
  struct Case {
    const char* name;
    // On the ground the object takes y from A; on the second level it takes y from B, and x and z
    // are pulled toward the body point at x = z = 0. A blend of 0.75 turns (4, 8) into (3, 6). A
    // least blend of 0.9 overrides the 0.75 and gives (3.6, 7.2).
    float a, b, qy, least;
    u8 layout, ground_kind;
    bool spawns;
    u32 id;
    float x, y, z;
  };
  // y = 8, height 6: level B counts when A > B > 5. Contact point 0 at (4, 1, 8).
  const std::vector<Case> cases = {
      {"ground: A not above B", 6, 6, 2, 0.5f, 1, 2, true, 23, 4, 6, 8},
      {"second level, blend 0.75", 10, 6, 2, 0.5f, 1, 2, true, 53, 3, 6, 6},
      {"second level, least blend 0.9", 10, 6, 2, 0.9f, 1, 2, true, 53, 4 * 0.9f, 6, 8 * 0.9f},
      {"second level, layout 0: blend 1", 10, 6, 2, 0.5f, 0, 2, true, 53, 4, 6, 8},
      {"second level, body point at A: blend 1", 10, 6, 10, 0.5f, 1, 2, true, 53, 4, 6, 8},
      {"B at y - height/2: ground", 10, 5, 2, 0.5f, 1, 2, true, 23, 4, 10, 8},
      {"ground kind above 11", 6, 6, 2, 0.5f, 1, 12, false, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    SurfaceStandIn(s);
    s.Add(game::kSpawnPlaced);
    // The placement block lies on the guest stack at the moment of the call, so its 64 bytes are
    // copied then; by the time the routine has returned, that stack space may hold something else.
    s.Capture(game::kSpawnPlaced, {StandIns::AtRegister(lifted::kA3, 64)});
    ContactMachine(k.layout);
    const u32 m = game::kMachine0;
    Put8(kBody + 0x11A, k.ground_kind);
    PutF32(m + 0xAC, k.a);
    PutF32(m + 0xB0, k.b);
    PutF32(m + 0x54, 8);
    PutF32(m + 0xC30, 6);
    PutF32(kParts + 0x1674, k.qy);
    PutF32(0x0043DA10, k.least);
    MemorySnapshot snap({{m, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, 0, 3});
    CallGuest(ctx, game::kContactObject);
    EXPECT_EQ(snap.Describe(), "");
    if (!k.spawns) {
      EXPECT_TRUE(s.Calls(game::kSpawnPlaced).empty());
      continue;
    }
    ASSERT_EQ(s.Calls(game::kSpawnPlaced).size(), 1u);
    const RecordedCall& sp = s.Calls(game::kSpawnPlaced)[0];
    EXPECT_EQ(sp.Arg(0), k.id);
    EXPECT_EQ(sp.Arg(1), 0u);
    EXPECT_EQ(sp.Arg(2), Arg32(0xFFFFFFFE)) << "the player byte as s8";
    EXPECT_EQ(sp.Arg(3), sp.Sp()) << "the block at sp+0";
    const std::vector<float> block = Floats(sp.windows[0], 0, 16);
    EXPECT_EQ(block[0], k.x);
    EXPECT_EQ(block[1], k.y);
    EXPECT_EQ(block[2], k.z);
    EXPECT_EQ(std::vector<float>(block.begin() + 4, block.end()),
              (std::vector<float>{0, 0, 0, 1, 1, 1, 1, 1, 128, 128, 128, 128}));
  }
}

TEST(ContactObject, ThinnedByTheFrameCounter) {
  Rows rows({game::kContactObject, game::kTransform, game::kCopyQuadword});
  struct Case {
    // A point is placed when the counter and the point number leave the same remainder for the
    // interval, which spreads the points over different frames. Point 1 with interval 2 skips
    // frame 4 and is placed on frame 7. Mode 3 uses n_two: for point 2 on frame 5, interval 3
    // matches and interval 2 does not. 0xFFFFFFFF must be divided as unsigned, where it is a
    // multiple of 3.
    u32 point;
    i16 n, n_two;
    u32 counter;
    u8 mode;
    bool places;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 2, 9, 4, 0, true},  {1, 2, 9, 4, 0, false}, {1, 2, 9, 7, 0, true},     {3, 1, 9, 12345, 0, true},
      {2, 2, 3, 5, 3, true},  {2, 3, 2, 5, 0, true},  {2, 3, 2, 5, 3, false},    {0, 3, 3, 0xFFFFFFFF, 0, true},
      {1, 0, 0, 5, 0, false},  // interval 0: nothing placed
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "point " << k.point << " n " << k.n << " frame " << k.counter);
    StandIns s;
    SurfaceStandIn(s);
    s.Add(game::kSpawnPlaced);
    ContactMachine(1);
    Put16(kEntryGround + 6 * 4 + 2, static_cast<u16>(k.n));
    Put16(kEntryGround + 6 * 4 + 4, static_cast<u16>(k.n_two));
    Put32(game::kFrameCounter, k.counter);
    Put8(game::kGameMode, k.mode);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, k.point, 4});
    CallGuest(ctx, game::kContactObject);
    EXPECT_EQ(s.Calls(game::kSpawnPlaced).size(), k.places ? 1u : 0u);
  }
}

TEST(ContactObject, KindFiveEntryAndAllPointsByLayout) {
  Rows rows({game::kContactObjectsKind5, game::kTransform, game::kCopyQuadword});
  StandIns s;
  SurfaceStandIn(s);
  s.Add(game::kSpawnPlaced);
  ContactMachine(3);
  Context ctx = NewGuestContext();
  // The third argument is junk: this entry supplies kind 5 itself, so the expected id is 20 + 5 =
  // 25.
  SetArgs(ctx, {game::kMachine0, 1, 0x77});
  CallGuest(ctx, game::kContactObjectsKind5);
  ASSERT_EQ(s.Calls(game::kSpawnPlaced).size(), 1u) << "layout 3 does not stop kind 5";
  EXPECT_EQ(s.Calls(game::kSpawnPlaced)[0].Arg(0), 25u);
}

TEST(ContactObject, AllPointsFollowTheLayout) {
  Rows rows({game::kAllPoints});
  struct Case {
    // Layout 3 places nothing, layout 0 uses just the first two points, and layouts 1 and 4 use
    // four, in ascending order. The layout 3 stop sits in this loop and not in the single-point
    // routine, as the kind 5 test shows.
    u8 layout;
    std::vector<u32> points;
  };
  for (const Case& k : std::vector<Case>{{3, {}}, {0, {0, 1}}, {1, {0, 1, 2, 3}}, {4, {0, 1, 2, 3}}}) {
    SCOPED_TRACE(int{k.layout});
    StandIns s;
    s.Add(game::kContactObject);
    Put8(game::kMachine0 + 0x7A0, k.layout);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, 4});
    CallGuest(ctx, game::kAllPoints);
    std::vector<u32> points;
    for (const RecordedCall& c : s.Calls(game::kContactObject)) {
      EXPECT_EQ(c.Arg(0), game::kMachine0);
      EXPECT_EQ(c.Arg(2), 4u);
      points.push_back(static_cast<u32>(c.Arg(1)));
    }
    EXPECT_EQ(points, k.points);
  }
}

TEST(Footprint, FacesAlongTheTravelOrTheVelocity) {
  Rows rows({game::kFootprint, game::kTransform, game::kVectorSub});
  struct Case {
    const char* name;
    // The travel since the last position is preferred even when the velocity is large; the
    // velocity is the fallback for a step that is too short. A travel of (0.5, 0.5) is about 0.71
    // long, under 1, and a speed of (1, 1) is about 1.41, under 2, so the last case leaves no
    // footprint.
    float tx, tz, vx, vz;
    bool places;
    float f12, f13;
  };
  // Least travel 1, least speed 2.
  const std::vector<Case> cases = {
      {"long travel", 3, 4, 6, 8, true, 3, 4},
      {"short travel, fast", 0.5f, 0.5f, 6, 8, true, 6, 8},
      {"short travel, slow", 0.5f, 0.5f, 1, 1, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.625f));
    s.Add(game::kSpawnPlaced);
    s.Capture(game::kSpawnPlaced, {StandIns::AtRegister(lifted::kA3, 64)});
    ContactMachine(1);
    const u32 m = game::kMachine0;
    PutVec(m + 0x50, {1, 2, 3, 1});
    // The height changes from 2 to 7 in each case, yet the short travels still count as short, so
    // only x and z may enter the distance.
    PutVec(m + 0x70, {1 + k.tx, 7, 3 + k.tz, 1});
    PutF32(m + 0x90, k.vx);
    PutF32(m + 0x98, k.vz);
    PutF32(0x0043DA14, 1.0f);
    PutF32(0x0043DA18, 2.0f);
    MemorySnapshot snap({{m, kMachineSize}});
    Context ctx = NewGuestContext();
    // m + 0x1030 is 0xFE0 + 80, the record of contact point 1, which is why the footprint is
    // expected at (5, 1, 8).
    SetArgs(ctx, {m, m + 0x1030});
    CallGuest(ctx, game::kFootprint);
    EXPECT_EQ(snap.Describe(), "");
    if (!k.places) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kAtan2, game::kSpawnPlaced}));
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[0]), k.f12);
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[1]), k.f13);
    const RecordedCall& sp = s.Calls(game::kSpawnPlaced)[0];
    EXPECT_EQ(sp.Arg(0), 196u);
    EXPECT_EQ(sp.Arg(2), Arg32(0xFFFFFFFE));
    EXPECT_EQ(Floats(sp.windows[0], 0, 16),
              (std::vector<float>{5, 1, 8, 1, 0, 0.625f, 0, 0, 1, 1, 1, 1, 128, 128, 128, 128}));
  }
}

}  // namespace
