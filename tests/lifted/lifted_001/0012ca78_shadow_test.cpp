// Tests of the body shadow chain of the slice generated/guest/lifted_001/0012ca78.cpp: bodies
// shown and passed over by their flags, the real matrix copy, the part draw matrices flattened
// onto the ground plane, the 48-byte headers, the links and END tag, and one shadow segment sent
// through DMA channel 1 and VIF1 into VU1 data memory.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Runs the pass that turns already laid shadow segments into a DMA chain, and reads back the head
// word, the shadow view matrix, the headers, the links and the part matrices. LayBodies prepares
// everything the pass reads, so it must come before the snapshot and the call. The last test
// starts the DMA channel from the head word, so the header is also judged by what arrives in VU1
// memory.
constexpr u32 kStageData = 0x01C00000, kBodies = 0x01C01000, kShadows = 0x01C04000, kRecord = 384;
constexpr u32 kSegments = 0x01D00000, kParts = 0x01C10000;

u32 Body(u32 i) { return kBodies + kRecord * i; }
u32 Shadow(u32 i) { return kShadows + kRecord * i; }
// A segment uses 64 of its 0x100 bytes, the rest staying poisoned so that writes past the closing
// quadword are noticed.
u32 Seg(u32 i) { return kSegments + 0x100 * i; }
u32 Part(u32 i, u32 p) { return kParts + 0x1000 * i + 256 * p; }

// LayBodies stores these at +2, +4 and +256 of the body record. The ground value is the height
// that flattened parts must end up with.
struct Body_ {
  u16 flags, parts;
  float ground;
};

void LayBodies(const std::vector<Body_>& bodies, float depth_offset) {
  Put32(game::kStageData, kStageData);
  Put32(game::kBodyTableWord, kBodies);
  Put32(game::kShadowTableWord, kShadows);
  Put16(kStageData + 4, static_cast<u16>(bodies.size()));
  Put32(game::kShadowHead, 0xCDCDCDCD);
  Poison(game::kShadowView, 64);
  // Sixteen different values expose a misplaced element. Element 14, the one the depth offset is
  // added to, is 8.0.
  for (u32 e = 0; e < 16; ++e) PutF32(game::kFrameWorldToScreen + 4 * e, 1.0f + 0.5f * e);
  PutF32(game::kDepthOffset, depth_offset);
  Poison(kSegments, 0x100 * static_cast<u32>(bodies.size()));
  for (u32 i = 0; i < bodies.size(); ++i) {
    Poison(Body(i), kRecord);
    Poison(Shadow(i), kRecord);
    Put16(Body(i) + 2, bodies[i].flags);
    Put16(Body(i) + 4, bodies[i].parts);
    Put32(Body(i) + 160, Part(i, 0));
    PutF32(Body(i) + 256, bodies[i].ground);
    Put32(Shadow(i) + 284, Seg(i));
    // No template follows the header in this fixture, so the closing quadword comes straight after
    // its 48 bytes.
    Put32(Shadow(i) + 288, Seg(i) + 48);
    for (u32 p = 0; p < bodies[i].parts; ++p) {
      // Each part: identity rotation, translation (10, 5, 20, 1), and p added.
      const float m[16] = {1, 0.5f, 0, 0, 0, 1, 0, 0, 0, 0.75f, 1, 0, 10 + float(p), 5, 20, 1};
      for (u32 e = 0; e < 16; ++e) PutF32(Part(i, p) + 4 * e, m[e]);
    }
  }
}

TEST(ShadowChain, FlattensAndLinksTheShownBodiesAndRebuildsTheShadowView) {
  ResetRuntime();
  GuestTable table;
  for (u32 r : {game::kStagePassA, game::kMatrixCopy}) AddGameRow(table, r);
  table.Register();
  // Body 1 is passed over (0x04); body 3 has only flags that do not hide a shadow.
  const std::vector<Body_> bodies = {{0x0000, 2, 2.0f}, {0x0004, 1, 3.0f}, {0xFF00, 0, 4.0f}, {0x005A, 1, -1.5f}};
  // Across these tests the flags 0x01, 0x04, 0x20 and 0x80 hide a shadow. 0x5A is made of the
  // other four bits of the low byte, and 0xFF00 fills the high byte.
  LayBodies(bodies, 0.25f);
  MemorySnapshot snap({{kBodies, kRecord * 4}, {kShadows, kRecord * 4}, {kSegments, 0x400}, {kParts, 0x4000}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kStagePassA);

  EXPECT_EQ(Get32(game::kShadowHead), Seg(0));
  for (u32 e = 0; e < 16; ++e)
    EXPECT_EQ(GetF32(game::kShadowView + 4 * e), e == 14 ? 8.0f + 0.25f : 1.0f + 0.5f * e) << e;
  // A CNT tag brings one quadword whose last word is an UNPACK of four quadwords to VU1 address 0.
  // The REF tag then supplies those four from the shared shadow view, so the matrix is not copied
  // into each segment.
  const std::vector<u32> header = {0x10000001, 0, 0, 0, 0, 0, 0, 0x6C040000, 0x30000004, game::kShadowView, 0, 0};
  for (u32 i : {0u, 2u, 3u}) EXPECT_EQ(GetWords(Seg(i), 12), header) << i;
  // The link skips hidden body 1 and leads from body 0 straight to body 2.
  EXPECT_EQ(GetWords(Seg(0) + 48, 4), (std::vector<u32>{0x20000000, Seg(2), 0, 0}));
  EXPECT_EQ(GetWords(Seg(2) + 48, 4), (std::vector<u32>{0x20000000, Seg(3), 0, 0}));
  EXPECT_EQ(GetWords(Seg(3) + 48, 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
  for (const auto& [i, p] : std::vector<std::pair<u32, u32>>{{0, 0}, {0, 1}, {3, 0}}) {
    SCOPED_TRACE(i * 10 + p);
    // The y element of each row is cleared, which removes the 0.5, 1 and 0.75 laid at indices 1, 5
    // and 9, and the translation's y of 5 gives way to the body's ground value, -1.5 for body 3.
    const float flat[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 10 + float(p), bodies[i].ground, 20, 1};
    for (u32 e = 0; e < 16; ++e) EXPECT_EQ(GetF32(Part(i, p) + 4 * e), flat[e]) << e;
  }
  EXPECT_EQ(snap.ChangesOutside({{Seg(0), 64}, {Seg(2), 64}, {Seg(3), 64}, {Part(0, 0), 0x40}, {Part(0, 1), 0x40},
                                 {Part(3, 0), 0x40}}),
            "")
      << "body 1's parts, header and closing quadword and every record are left alone";
}

TEST(ShadowChain, WithNoShadowToDrawLeavesTheHeadZeroButStillRebuildsTheView) {
  // Both an empty table and a table of hidden bodies must end with a zero head; LayBodies poisons
  // that word, so the 0 has to be written.
  for (const std::vector<Body_>& bodies :
       {std::vector<Body_>{}, std::vector<Body_>{{0x01, 1, 0}, {0x20, 1, 0}, {0x80, 1, 0}}}) {
    SCOPED_TRACE(bodies.size());
    ResetRuntime();
    GuestTable table;
    for (u32 r : {game::kStagePassA, game::kMatrixCopy}) AddGameRow(table, r);
    table.Register();
    LayBodies(bodies, 0.0f);
    MemorySnapshot snap({{kBodies, kRecord * 3}, {kShadows, kRecord * 3}, {kSegments, 0x300}, {kParts, 0x3000}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kStagePassA);
    EXPECT_EQ(Get32(game::kShadowHead), 0u);
    EXPECT_EQ(GetWords(game::kShadowView, 16), GetWords(game::kFrameWorldToScreen, 16))
        << "an offset of 0 keeps the view-screen matrix";
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(ShadowChain, SentThroughDmaChannelOneLoadsTheShadowViewIntoVu1) {
  ResetRuntime();
  InstallDevices();
  GuestTable table;
  for (u32 r : {game::kStagePassA, game::kMatrixCopy}) AddGameRow(table, r);
  table.Register();
  LayBodies({{0, 1, 2.0f}}, -0.5f);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kStagePassA);
  // The tag address and a zero quadword count go in before the control register, since writing
  // 0x105 there starts the channel: from memory, chain mode, start bit set. Tags themselves are
  // not sent in this mode, which is why the UNPACK sits in the data.
  Put32(0x10009030, Get32(game::kShadowHead));
  Put32(0x10009020, 0);
  Put32(0x10009000, 0x105);
  EXPECT_EQ(GetWords(0x1100C000, 16), GetWords(game::kShadowView, 16));
  // Offset 0x38 is element 14 of the matrix: 8.0 with the offset of -0.5 gives 7.5.
  EXPECT_EQ(GetF32(0x1100C038), 8.0f - 0.5f);
  // The start bit drops to 0 once the chain has reached its END tag.
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u);
}

}  // namespace
}  // namespace zo2zori::testing
