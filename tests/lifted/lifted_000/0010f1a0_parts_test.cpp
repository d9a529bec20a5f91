// Tests of the model part-address passes and the near/far model choice of
// generated/guest/lifted_000/0010f1a0.cpp: a small model block laid as the attach routines lay it
// (mesh table, part rows, packet data), the words each pass stores for the one-to-one and the
// per-motion mapping, skipped parts, the constant block, a copy in the chain, the far model, and
// the choice's depth bound with the depth from a matrix fixture.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kFar = 0x00110CD0;
constexpr u32 kObject = 0x00200000, kParts = 0x00210000, kModel = 0x00220000, kFarModel = 0x00230000;
constexpr u32 kMotion = 0x00240000, kMotionTable = 0x00241000, kCopy = 0x00250000;
constexpr u32 kMeshes = 3, kPacketSize = 0x100;
constexpr u32 kConstantBlock = 0x002AC300;

u32 Packet(u32 model) { return model + 16 + 96 * kMeshes; }
// Mesh m's part-address word lies at packet offset 0x20 + 0x40 m (offsets in the table count from
// the block's start).
u32 WordOffset(u32 m) { return 16 + 96 * kMeshes + 0x20 + 0x40 * m; }

void LayObject(u32 parts, u16 flags) {
  Put16(kObject + 4, static_cast<u16>(parts));
  Put16(kObject + 6, kMeshes);
  Put32(kObject + 160, kParts);
  Put32(kObject + 164, kMotion);
  Put16(kObject + 168, flags);
  Put16(kObject + 170, 1);  // the object flags are another field
  Put32(kObject + 172, Packet(kModel));
  Put32(kObject + 176, kModel + 16);
  Put32(kObject + 252, kFarModel + 16);
  Put32(kObject + 276, Packet(kFarModel));
  for (u32 model : {kModel, kFarModel}) {
    Put16(model, kMeshes);
    for (u32 m = 0; m < kMeshes; ++m) Put32(model + 16 + 16 * m, WordOffset(m));
    Poison(Packet(model), kPacketSize);
  }
  for (u32 j = 0; j < 4; ++j) Put8(kParts + 256 * j + 168, 0);
}

struct PassCase {
  const char* name;
  u32 routine;
  u32 parts;
  u16 flags;
  std::vector<u8> motion_meshes;  // byte +2 of each part's row in the current motion's table
  std::vector<u8> switches;       // byte +168 of each part
  std::vector<u32> words;         // the part-address word of each mesh after the pass (0: kept)
};

u32 PartAt(u32 j) { return kParts + 256 * j; }

TEST(PartAddressPasses, EachPartsMeshWordTakesItsRecordOrTheConstantBlock) {
  const u32 kept = 0xCDCDCDCD;
  // clang-format off
  const PassCase cases[] = {
      {"one to one", game::kPartPass, 3, 0x8000, {}, {0, 0, 0}, {PartAt(0), PartAt(1), PartAt(2)}},
      {"the switch names the constant block", game::kPartPass, 3, 0x8000, {}, {0, 1, 0x80},
       {PartAt(0), kConstantBlock, kConstantBlock}},
      {"fewer parts than meshes", game::kPartPass, 2, 0, {}, {0, 0}, {PartAt(0), PartAt(1), kept}},
      {"no parts", game::kPartPass, 0, 1, {}, {}, {kept, kept, kept}},
      {"by motion, a skipped part and a shared mesh", game::kPartPass, 3, 0x8001, {2, 0xFF, 2}, {0, 0, 0},
       {kept, kept, PartAt(2)}},
      {"by motion, reordered", game::kPartPass, 3, 1, {1, 2, 0}, {1, 0, 0}, {PartAt(2), kConstantBlock, PartAt(1)}},
      {"far model, one to one", kFar, 3, 0, {}, {0, 0, 1}, {PartAt(0), PartAt(1), kConstantBlock}},
      {"far model, by motion", kFar, 2, 1, {0xFF, 0}, {0, 0}, {PartAt(1), kept, kept}},
  };
  // clang-format on
  for (const PassCase& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    LayObject(k.parts, k.flags);
    for (u32 j = 0; j < k.switches.size(); ++j) Put8(kParts + 256 * j + 168, k.switches[j]);
    Put8(kMotion + 753, 2);
    Put32(kMotion + 376 + 8, kMotionTable);
    Put32(kMotion + 376 + 4, 0xBAD00000);  // another motion's table, not read
    for (u32 j = 0; j < k.motion_meshes.size(); ++j) Put8(kMotionTable + 48 * j + 2, k.motion_meshes[j]);
    const u32 model = k.routine == kFar ? kFarModel : kModel;
    const MemorySnapshot memory({{0x00100000, 0x1C00000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    CallGuest(ctx, k.routine);
    std::vector<u32> got;
    for (u32 m = 0; m < kMeshes; ++m) got.push_back(Get32(model + WordOffset(m)));
    std::vector<u32> want = k.words;
    EXPECT_EQ(got, want);
    EXPECT_EQ(memory.ChangesOutside({{Packet(model), kPacketSize}}), "") << "only the part-address words";
  }
}

TEST(PartAddressPasses, ThePassOverACopyWritesTheSameOffsetsInsideTheCopy) {
  GuestTable table;
  AddGameRow(table, game::kBindCopy);
  table.Register();
  LayObject(3, 0);
  Put8(kParts + 256 + 168, 1);
  Poison(kCopy, kPacketSize);
  const MemorySnapshot own({{kModel, 16 + 96 * kMeshes + kPacketSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kObject, kCopy});
  CallGuest(ctx, game::kBindCopy);
  EXPECT_EQ(own.Describe(), "") << "the object's own packet data is untouched";
  const u32 want[3] = {PartAt(0), kConstantBlock, PartAt(2)};
  for (u32 m = 0; m < kMeshes; ++m) EXPECT_EQ(Get32(kCopy + 0x20 + 0x40 * m), want[m]) << m;
}

TEST(NearFarChoice, DepthsBelow1024TakeTheNearModel) {
  struct Case {
    float depth;
    bool near;
  };
  const Case cases[] = {{1024.0f, false},
                        {std::nextafter(1024.0f, 0.0f), true},
                        {-5.0f, true},
                        {5000.0f, false},
                        {0.0f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.depth);
    GuestTable table;
    AddGameRow(table, game::kChoice110138);
    table.Register();
    StandIns s;
    s.Add(game::kPartPass);
    s.Add(kFar);
    for (u32 a : {game::kPartPass, kFar}) s.Capture(a, {StandIns::AtRegister(lifted::kSp, 16, 48)});
    LayObject(3, 0);
    // A world-to-screen matrix whose w column takes y + 2z + 1: with the position (x, y, z, 1)
    // = (7, depth - 21, 10, 1) the depth is depth exactly.
    for (u32 i = 0; i < 16; ++i) PutF32(game::kViewProjectionMatrix + 4 * i, 0.0f);
    PutF32(game::kViewProjectionMatrix + 0, 1.0f);
    PutF32(game::kViewProjectionMatrix + 16 + 12, 1.0f);
    PutF32(game::kViewProjectionMatrix + 32 + 12, 2.0f);
    PutF32(game::kViewProjectionMatrix + 48 + 12, 1.0f);
    PutF32(kObject + 16, 99.0f);  // +16 is not the position read
    PutF32(kObject + 112, 7.0f);
    PutF32(kObject + 116, k.depth - 21.0f);
    PutF32(kObject + 120, 10.0f);
    PutF32(kObject + 124, 1.0f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    const GuestResult r = CallGuest(ctx, game::kChoice110138, Returns::kWord);
    const u32 routine = k.near ? game::kPartPass : kFar;
    ASSERT_TRUE(CallsAre(s, {routine}));
    const RecordedCall& call = s.Calls(routine)[0];
    EXPECT_EQ(call.Arg(0), kObject);
    EXPECT_EQ(call.Sp(), kTestSp - 96);
    const std::vector<u8>& v = call.windows[0];
    const u32 w = v[12] | v[13] << 8 | v[14] << 16 | static_cast<u32>(v[15]) << 24;
    const u32 x = v[0] | v[1] << 8 | v[2] << 16 | static_cast<u32>(v[3]) << 24;
    EXPECT_EQ(std::bit_cast<float>(w), k.depth) << "the transformed position at frame + 48";
    EXPECT_EQ(std::bit_cast<float>(x), 7.0f);
    EXPECT_EQ(r.v0, k.near ? Packet(kModel) : Packet(kFarModel));
  }
}

}  // namespace
