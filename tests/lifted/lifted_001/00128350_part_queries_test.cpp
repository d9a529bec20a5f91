// Tests of the part marker queries and the part axis angles of the slice
// generated/guest/lifted_001/00128350.cpp: a two-part model in the group form and the packet
// form, each routine's own thresholds (the first-marker, occurrence and count tests told apart
// by their values), the form each flag choice selects, the calls made on a marker; the axis
// angles' calls in order and the pitch wrap against a numpy model under the EE float rules.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kFirst = 0x00128448, kNth = 0x001286D8, kCount = 0x001289B8;
constexpr u32 kObject = 0x01C00000, kMeshEntries = 0x01C00200, kParts = 0x01C00400, kMeshTable = 0x01C00800;
constexpr u32 kGroups = 0x01C01000, kVertices = 0x01C01400, kPackets = 0x01C02000, kOut = 0x01C03000;
constexpr u32 kMatrix = kParts + 256 + 64;  // part 1's node matrix

// Thresholds: the "above" tests of the first-marker, occurrence and count queries at 0.5, 1.5
// and 2.5, every "below" test at 0.5.
void PutThresholds() {
  for (const auto& [at, v] : {std::pair{0x43D79Cu, 0.5f}, {0x43D7A0u, 0.5f}, {0x43D7A4u, 0.5f}, {0x43D7A8u, 1.5f},
                              {0x43D7ACu, 0.5f}, {0x43D7B0u, 0.5f}, {0x43D7B4u, 1.5f}, {0x43D7B8u, 2.5f},
                              {0x43D7BCu, 0.5f}, {0x43D7C0u, 0.5f}, {0x43D7C4u, 2.5f}}) {
    PutF32(at, v);
  }
}

// Part 1 in the group form: three groups, (m0, m1, m2, vertex index) per record.
//   group 0: (1.0, 0, 0, 5), (3.0, 0, 0, 6); group 1: (3.0, 0.9, 0, 7); group 2: (2.0, 0, 0, 8),
//   (3.0, 0, 0, 9).
// Part 1 in the packet form, after part 0's packet of one record (m0 9.0: a marker of every
// test, never examined): packet 0 (m0, m1) = (1.0, 0), (3.0, 0), (3.0, 0); packet 1 (2.0, 0),
// (3.0, 0.9).
constexpr u32 kPart0Packet = kPackets + 48, kPacket0 = kPart0Packet + 192 + 48, kPacket1 = kPacket0 + 320;
u32 PacketRecord(u32 packet, u32 k) { return packet + 112 + 64 * k; }

void PutModel(u16 flags) {
  Poison(kGroups, 0x400, 0x11);
  Poison(kPackets, 0x400, 0x22);
  Poison(kOut, 16, 0x33);
  PutThresholds();
  PutRecord(kObject, {U16(4, 2), U32(8, kMeshEntries), U32(160, kParts), U16(168, flags), U32(172, kPackets),
                      U32(176, kMeshTable)});
  PutRecord(kMeshEntries + 80, {U16(48, 3), U32(52, kGroups), U32(60, kVertices)});
  struct G {
    float m0, m1;
    u16 vertex;
  };
  u32 r = kGroups;
  for (const std::vector<G>& group : {std::vector<G>{{1.0f, 0, 5}, {3.0f, 0, 6}}, std::vector<G>{{3.0f, 0.9f, 7}},
                                      std::vector<G>{{2.0f, 0, 8}, {3.0f, 0, 9}}}) {
    Put16(r, static_cast<u16>(group.size()));
    r += 32;
    for (const G& g : group) {
      PutRecord(r, {U16(0, g.vertex), F32(16, g.m0), F32(20, g.m1), F32(24, 0.0f)});
      r += 32;
    }
  }
  PutRecord(kMeshTable, {U16(10, 1), U16(26, 2)});
  Put32(kPart0Packet, 0x1000000B);
  PutRecord(PacketRecord(kPart0Packet, 0), {F32(48, 9.0f), F32(52, 0.0f)});
  Put32(kPacket0, 0x10000013);
  Put32(kPacket1, 0x1000000F);
  const float m[5][2] = {{1.0f, 0}, {3.0f, 0}, {3.0f, 0}, {2.0f, 0}, {3.0f, 0.9f}};
  for (u32 k = 0; k < 5; ++k) {
    const u32 v = k < 3 ? PacketRecord(kPacket0, k) : PacketRecord(kPacket1, k - 3);
    PutRecord(v, {F32(48, m[k][0]), F32(52, m[k][1])});
  }
}

struct ExpectedCall {
  u32 callee;
  u32 a0, a1, a2;
};

TEST(PartMarkers, EachQueryFindsItsMarkersInTheFormItsFlagSelects) {
  struct Case {
    const char* what;
    u32 routine;
    u16 flags;
    u32 occurrence;
    std::vector<ExpectedCall> calls;
    i32 count;  // the count query's v0
  };
  const u32 v = kVertices;
  // clang-format off
  const std::vector<Case> cases = {
      {"first, group form", kFirst, 0x4000, 0, {{game::kTransform, kOut, kMatrix, v + 16 * 5}}, 0},
      {"occurrence 0, group form", kNth, 0x0000, 0, {{game::kTransform, kOut, kMatrix, v + 16 * 6}}, 0},
      {"occurrence 1: a group counts once", kNth, 0x4000, 1, {{game::kTransform, kOut, kMatrix, v + 16 * 8}}, 0},
      {"occurrence 2: past the marked groups", kNth, 0x0000, 2, {}, 0},
      {"count, group form", kCount, 0x4000, 0, {}, 2},
      {"first, packet form", kFirst, 0x8000, 0,
       {{game::kCopyQuadword, kOut, PacketRecord(kPacket0, 0), 0}, {game::kTransform, kOut, kMatrix, kOut}}, 0},
      {"occurrence 0, packet form", kNth, 0xC000, 0,
       {{game::kCopyQuadword, kOut, PacketRecord(kPacket0, 1), 0}, {game::kTransform, kOut, kMatrix, kOut}}, 0},
      {"occurrence 1: a packet counts once", kNth, 0x8000, 1,
       {{game::kCopyQuadword, kOut, PacketRecord(kPacket1, 0), 0}, {game::kTransform, kOut, kMatrix, kOut}}, 0},
      {"occurrence 2, packet form", kNth, 0xC000, 2, {}, 0},
      {"count, packet form", kCount, 0x8000, 0, {}, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.routine);
    AddGameRow(table, game::kPartIndex);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kCopyQuadword);
    stand_ins.Add(game::kTransform);
    stand_ins.Strict({k.routine, game::kPartIndex});
    PutModel(k.flags);
    MemorySnapshot snap({{kObject, 384}, {kGroups, 0x400}, {kPackets, 0x400}, {kOut, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject, 1, kOut, k.occurrence});
    const GuestResult r = CallGuest(ctx, k.routine, k.routine == kCount ? Returns::kWord : Returns::kNothing);
    EXPECT_EQ(snap.Describe(), "") << "nothing is stored but through the callees";
    ASSERT_EQ(stand_ins.Order().size(), k.calls.size());
    for (size_t i = 0; i < k.calls.size(); ++i) {
      const RecordedCall& call = stand_ins.Calls(k.calls[i].callee)[0];  // each callee at most once
      EXPECT_EQ(stand_ins.Order()[i], k.calls[i].callee);
      EXPECT_EQ(call.Arg(0), k.calls[i].a0);
      EXPECT_EQ(call.Arg(1), k.calls[i].a1);
      if (k.calls[i].callee == game::kTransform) {
        EXPECT_EQ(call.Arg(2), k.calls[i].a2);
      }
    }
    if (k.routine == kCount) {
      EXPECT_EQ(r.v0, static_cast<u64>(k.count));
    }
  }
}

TEST(PartMarkers, WithoutAMarkerTheFirstQueryCarriesTheCallersVectorInThePacketForm) {
  struct Case {
    u32 routine;
    u16 flags;
    bool transform;
  };
  for (const Case& k : {Case{kFirst, 0x8000, true}, Case{kFirst, 0x0000, false}, Case{kNth, 0x8000, false},
                        Case{kNth, 0x0000, false}, Case{kCount, 0x0000, false}, Case{kCount, 0x4000, false}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " flags " << k.flags);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.routine);
    AddGameRow(table, game::kPartIndex);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kCopyQuadword);
    stand_ins.Add(game::kTransform);
    stand_ins.Strict({k.routine, game::kPartIndex});
    PutModel(k.flags);
    for (const u32 t : {0x43D79Cu, 0x43D7A4u, 0x43D7A8u, 0x43D7B4u, 0x43D7B8u, 0x43D7C4u}) PutF32(t, 100.0f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject, 1, kOut, 0});
    const GuestResult r = CallGuest(ctx, k.routine, k.routine == kCount ? Returns::kWord : Returns::kNothing);
    if (k.transform) {
      ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kTransform}));
      const RecordedCall& call = stand_ins.Calls(game::kTransform)[0];
      EXPECT_EQ(call.Arg(0), kOut);
      EXPECT_EQ(call.Arg(1), kMatrix);
      EXPECT_EQ(call.Arg(2), kOut);
      EXPECT_EQ(call.Sp(), kTestSp - 128);
    } else {
      EXPECT_TRUE(stand_ins.Order().empty());
    }
    if (k.routine == kCount) {
      EXPECT_EQ(r.v0, 0u);
    }
  }
}

// ---- axis angles ----

TEST(PartAxisAngles, TheCallsInOrderAndThePitchWrappedByThePeriod) {
  struct Case {
    const char* what;
    float dx, dy, dz;         // what the row combination leaves at sp+64
    u32 pitch, yaw;           // the two angle results
    float s, v;               // offset and period
    u32 h;                    // f13 of the pitch call
    u32 stored;               // the wrapped pitch
  };
  // numpy, every step rounded toward zero: h = sqrt(3^2 + 4^2) = 5; X = S + pitch,
  // i = trunc(X / V), r = X - V float(i), stored r - S.
  //   S 3.1415927, V 6.2831855, pitch 4.0: X 7.1415925, i 1, r 0.858407, stored -2.2831857
  //   V 0: q saturates, i = 0x7fffffff, V float(i) = 0: stored (S + pitch) - S = 3.9999998
  //   straight up: h = 0
  const std::vector<Case> cases = {
      {"a slanted axis", 3.0f, 2.0f, 4.0f, 0x40800000, 0x3F000000, 3.1415927f, 6.2831855f, 0x40A00000, 0xC0121FB7},
      {"period 0", 3.0f, 2.0f, 4.0f, 0x40800000, 0x3F000000, 3.1415927f, 0.0f, 0x40A00000, 0x407FFFFF},
      {"straight up", 0.0f, 7.0f, 0.0f, 0x3FC90FDB, 0, 0.0f, 6.2831855f, 0, 0x3FC90FDB},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kPartDirectionAngles);
    AddGameRow(table, game::kPartIndex);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kFill);
    stand_ins.Add(game::kPointTransform, [k](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]);
      PutRecord(d, {F32(0, k.dx), F32(4, k.dy), F32(8, k.dz), F32(12, 0.0f)});
    });
    stand_ins.Add(game::kAtan2,
                  StandIns::Script({[k](Context& c) { c.fpr[0] = k.pitch; }, [k](Context& c) { c.fpr[0] = k.yaw; }}));
    stand_ins.Strict({game::kPartDirectionAngles, game::kPartIndex});
    PutRecord(kObject, {U16(4, 2), U32(160, kParts), U16(168, 0)});
    PutF32(0x43D7C8, -1.5f);
    PutF32(0x43D7CC, k.s);
    PutF32(0x43D7D0, k.v);
    constexpr u32 kResult = kOut + 4;  // word aligned only
    Poison(kOut, 32, 0x44);
    MemorySnapshot snap({{kObject, 384}, {kOut, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject, 1, kResult});
    CallGuest(ctx, game::kPartDirectionAngles);
    ASSERT_TRUE(
        CallsAre(stand_ins, {game::kFill, game::kPointTransform, game::kAtan2, game::kPointTransform, game::kAtan2}));
    const RecordedCall& fill = stand_ins.Calls(game::kFill)[0];
    const u32 sp = fill.Sp();
    EXPECT_EQ(sp, kTestSp - 192);
    EXPECT_EQ(fill.Arg(0), sp + 80);
    EXPECT_EQ(fill.Arg(2), 16u);
    EXPECT_EQ(GetF32(sp + 88), -1.5f) << "L.z = K";
    for (const RecordedCall& rows : stand_ins.Calls(game::kPointTransform)) {
      EXPECT_EQ(rows.Arg(0), sp + 64);
      EXPECT_EQ(rows.Arg(1), kParts + 256 + 64);
      EXPECT_EQ(rows.Arg(2), sp + 80);
    }
    const auto& atan = stand_ins.Calls(game::kAtan2);
    EXPECT_EQ(atan[0].fpr[0], std::bit_cast<u32>(k.dy));
    EXPECT_EQ(atan[0].fpr[1], k.h);
    EXPECT_EQ(atan[1].fpr[0], std::bit_cast<u32>(k.dx));
    EXPECT_EQ(atan[1].fpr[1], std::bit_cast<u32>(k.dz));
    EXPECT_EQ(Get32(kResult), k.stored);
    EXPECT_EQ(Get32(kResult + 4), k.yaw);
    EXPECT_EQ(Get32(kResult + 8), 0u);
    EXPECT_EQ(Get32(kResult + 12), 0x3F800000u);
    EXPECT_EQ(snap.ChangesOutside({{kResult, 16}}), "");
  }
}

}  // namespace
