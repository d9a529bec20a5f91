// Tests of the stage ground height search (generated/guest/lifted_003/0014b1d8.cpp), with the
// game's own quadword copy and matrix load and stand-ins for the circle pre-test, the rejection
// test and the ground contact test: the empty stage, the largest-y rule and the block of the first
// raise, a contact at best, the strips and meshes it walks, the height gate edges, the result over
// the probe point, and best kept in f20 during the contact tests.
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

constexpr u32 kCounts = 0x00710000, kBlocks = 0x00720000, kBounds = 0x00730000, kMesh = 0x00740000;
constexpr u32 kVerts = 0x00750000, kStrips = 0x00760000, kPoint = 0x00770000, kOut = 0x00770020;
constexpr u32 kBuffer = 0x70000100;

struct Strip {
  u16 wall, ground, attr;
};

// n blocks with the y range given, one shared mesh of four vertices, strips of three entries.
void PutStage(u32 blocks, const std::vector<Strip>& strips, float min_y = -100, float max_y = 100, u16 w1c = 1,
              u16 w1e = 1) {
  Put32(game::kObjectTableWord, kBlocks);
  Put32(game::kStageData, kCounts);
  Put16(kCounts, static_cast<u16>(blocks));
  for (u32 i = 0; i < blocks; ++i) {
    const u32 b = kBlocks + 384 * i;
    PutVec(b + 0x40, 1, 0, 0, 0);
    PutVec(b + 0x50, 0, 1, 0, 0);
    PutVec(b + 0x60, 0, 0, 1, 0);
    PutVec(b + 0x70, 0, 0, 0, 1);
    Put32(b + 0xB8, kMesh);
    Put32(b + 0xC0, kBounds);
    PutF32(b + 0x148, min_y);
    PutF32(b + 0x14C, max_y);
  }
  PutF32(kBounds + 0x34, 1.5f);
  PutRecord(kMesh, {U32(0, static_cast<u32>(strips.size())), U32(4, kStrips), U32(8, kVerts), U32(12, 4),
                    U16(0x1C, w1c), U16(0x1E, w1e)});
  for (u32 k = 0; k < 4; ++k) PutVec(kVerts + 16 * k, static_cast<float>(k), 2.0f, 1.0f, 1.0f);
  u32 s = kStrips;
  for (const Strip& st : strips) {
    Put16(s, 3);
    for (u32 e = 0; e < 3; ++e) {
      Put32(s + 32 + 16 * e, kBuffer + 16 * e);
      Put16(s + 32 + 16 * e + 8, e == 0 ? st.wall : 0);
      Put16(s + 32 + 16 * e + 10, e == 0 ? st.ground : 0);
      Put16(s + 32 + 16 * e + 12, e == 0 ? st.attr : 0);
    }
    s += 80;
  }
}

// P = (3, 10, 4, 1), height 6: the foot P.y - height = 4.
struct Result {
  u64 v0, v1;
  std::vector<u32> f20_at_contacts;
  size_t contacts;
  size_t rejects;
};
Result Search(const std::vector<float>& ys, u32 out = kOut) {
  GuestTable table;
  for (u32 a : {game::kStageCeiling, game::kCopyQuadword, game::kLoadMatrixRegisters}) AddGameRow(table, a);
  table.Register();
  PutVec(kPoint, 3, 10, 4, 1);
  StandIns s;
  s.Add(game::kCircle, StandIns::Returns(0));
  s.Add(game::kReject, StandIns::Returns(0));
  Result r;
  size_t n = 0;
  s.Add(game::kSearchContact, [&](Context& c) {
    EXPECT_EQ(c.gpr[lifted::kV0], 0u) << "v0 = 0 at the contact test";
    r.f20_at_contacts.push_back(c.fpr[20]);
    const float y = n < ys.size() ? ys[n] : -1e9f;
    ++n;
    Put32(0x70000050, y > -1e8f ? 1 : 0);
    if (y > -1e8f) PutF32(0x70000004, y);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0xBAD, kPoint, out});
  SetFloatArg(ctx, 0, 6.0f);
  SetFloatArg(ctx, 1, 0.5f);
  CallGuest(ctx, game::kStageCeiling, Returns::kWordPair);
  EXPECT_EQ(ctx.fpr[20], FloatCanary(20));
  r.v0 = ctx.gpr[lifted::kV0];
  r.v1 = ctx.gpr[lifted::kV1];
  r.contacts = s.Calls(game::kSearchContact).size();
  r.rejects = s.Calls(game::kReject).size();
  return r;
}

TEST(HeightSearch, LargestContactAboveTheFootAndTheFirstRaise) {
  struct Case {
    const char* what;
    u32 blocks;
    std::vector<float> ys;  // per contact test, in walk order (one triangle per block)
    float y;
    int first;  // block of the first raise, -1 none
  } cases[] = {
      {"no blocks", 0, {}, 4.0f, -1},
      {"5 then 7", 2, {5, 7}, 7.0f, 0},
      {"7 then 5", 2, {7, 5}, 7.0f, 0},
      {"at the foot only", 1, {4}, 4.0f, -1},
      {"none then 5 then above P.y", 3, {-1e9f, 5, 12}, 12.0f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutStage(k.blocks, {{0, 255, 0}});
    Poison(kOut, 16);
    const Result r = Search(k.ys);
    EXPECT_EQ(Get32(kOut + 0), Bits(3));
    EXPECT_EQ(Get32(kOut + 4), Bits(k.y));
    EXPECT_EQ(Get32(kOut + 8), Bits(4));
    EXPECT_EQ(Get32(kOut + 12), Bits(1));
    EXPECT_EQ(r.v0, k.first < 0 ? 0u : u64{kBlocks + 384 * static_cast<u32>(k.first)});
    EXPECT_EQ(r.v1, k.blocks);
    EXPECT_EQ(Get32(0x70000058), Bits(0.5f));
    EXPECT_EQ(Get32(0x7000005C), Bits(6.0f));
    // best in f20 during each contact test: the foot, then each raise.
    float best = 4.0f;
    ASSERT_EQ(r.f20_at_contacts.size(), k.ys.size());
    for (size_t i = 0; i < k.ys.size(); ++i) {
      EXPECT_EQ(r.f20_at_contacts[i], Bits(best)) << i;
      if (k.ys[i] > best) best = k.ys[i];
    }
  }
}

TEST(HeightSearch, StripsMeshesAndHeightEdges) {
  struct Case {
    const char* what;
    std::vector<Strip> strips;
    float min_y, max_y;
    u16 w1c, w1e;
    size_t rejects;
  } cases[] = {
      {"walked strip, wall mark unset", {{0, 255, 0}}, -100, 100, 1, 1, 1},
      {"attribute 1, 0x0100, mark 254", {{255, 255, 1}, {255, 255, 0x100}, {255, 254, 0}}, -100, 100, 1, 1, 0},
      {"+0x1C zero, +0x1E set", {{0, 255, 0}}, -100, 100, 0, 1, 1},
      {"+0x1E zero", {{0, 255, 0}}, -100, 100, 1, 0, 0},
      {"P.y at the lowest y, foot at the highest", {{0, 255, 0}}, 10, 4, 1, 1, 1},
      {"P.y below the lowest y", {{0, 255, 0}}, 10.000001f, 100, 1, 1, 0},
      {"foot beyond the highest y", {{0, 255, 0}}, -100, 3.9999998f, 1, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutStage(1, k.strips, k.min_y, k.max_y, k.w1c, k.w1e);
    const Result r = Search({});
    EXPECT_EQ(r.rejects, k.rejects);
  }
}

TEST(HeightSearch, ResultOverThePoint) {
  PutStage(1, {{0, 255, 0}});
  const Result r = Search({8.5f}, kPoint);
  EXPECT_EQ(Get32(kPoint + 0), Bits(3));
  EXPECT_EQ(Get32(kPoint + 4), Bits(8.5f));
  EXPECT_EQ(Get32(kPoint + 8), Bits(4));
  EXPECT_EQ(Get32(0x70000014), Bits(10)) << "the work area keeps P";
  EXPECT_EQ(r.v0, u64{kBlocks});
}

}  // namespace
