// Tests of the stage environment set-up of the slice generated/guest/lifted_001/00128350.cpp: the
// clear colours of the four draw-environment packets from the background floats (truncated, not
// masked), the SceneParamBlock halves and the SceneParamCopy taken between them, the words used
// or zeroed by the stage's switch byte, the cleared mode byte and the handed-back argument; the
// conversions and quadword copies are stand-ins that do the routines' work.
#include <gtest/gtest.h>

#include <cstring>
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

constexpr u32 kRecord = 0x01C00000, kBlock = 0x01C10000;
constexpr u32 kClears[] = {0x002B9090, 0x002B9180, 0x002B92C0, 0x002B93B0};

void QuadCopy(Context& c) {
  const u32 d = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, s = static_cast<u32>(c.gpr[lifted::kA1]) & ~15u;
  const auto q = Get128(s);
  Put128(d, q.first, q.second);
}

std::vector<u8> Pattern(u32 bytes, u8 first) {
  std::vector<u8> v(bytes);
  for (u32 n = 0; n < bytes; ++n) v[n] = static_cast<u8>(first + n);
  return v;
}

TEST(StageEnvironment, TheStageColoursAndParametersReachTheRenderersRecords) {
  struct Case {
    u32 offset;  // of the StageDataBlock from a 16-byte boundary
    float r, g, b;
    u64 clear;
    u8 switch_byte;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 255.0f, 0.0f, 127.9f, 0x1807F00FFull, 1},
      {4, 256.0f, 1.0f, 0.0f, 0x180000100ull, 0},  // red spills into green's bit
      {8, 3.99f, 300.0f, 65536.0f, 0x180012C03ull, 0x80},  // blue spills into the Q word
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "block offset " << k.offset << ", switch byte " << int(k.switch_byte));
    GuestTable table;
    AddGameRow(table, game::kEnvironment);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kFloatToU64, [](Context& c) {
      float f;
      std::memcpy(&f, &c.fpr[12], 4);
      c.gpr[lifted::kV0] = static_cast<u64>(f);
    });
    stand_ins.Add(game::kCopyQuadword, QuadCopy);
    stand_ins.Add(game::kCopyQuad, QuadCopy);
    const u32 q = kBlock + k.offset;
    Put32(game::kHeapWord, kRecord);
    PutRecord(kRecord, {U32(0, q), U32(8, 0x00ABC000)});
    PutBytes(q + 0x80, Pattern(0xA0, 0x10));
    PutRecord(q, {F32(0x80, k.r), F32(0x84, k.g), F32(0x88, k.b), U8(0xE3, k.switch_byte)});
    PutBytes(game::kSceneParams, Pattern(128, 0x80));
    Poison(game::kSceneParamCopy, 176);
    Put8(game::kFadeStep, 0x11);
    Put8(0x002B68F1, 0x22);
    Put8(game::kLeaveFlag, 0x33);
    for (u32 a : kClears) Put64(a, 0x123456789ull);
    const std::vector<u8> old_first = GetBytes(game::kSceneParams, 64);
    MemorySnapshot snap({{0x002AC300, 0x200},
                         {game::kShadowView, 0x200},
                         {0x002B6800, 0x200},
                         {game::kDoubleBufferSet1, 0x500},
                         {kBlock, 0x200},
                         {kRecord, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(0x80001234)});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kEnvironment, Returns::kWord).Word()), 0x80001234u);

    // The calls: twelve conversions (red, blue, green per packet), then eleven copies.
    std::vector<u32> order(12, game::kFloatToU64);
    order.insert(order.end(), 10, game::kCopyQuadword);
    order.push_back(game::kCopyQuad);
    ASSERT_EQ(stand_ins.Order(), order);
    const auto& conversions = stand_ins.Calls(game::kFloatToU64);
    for (size_t n = 0; n < conversions.size(); ++n) {
      const u32 offsets[] = {0x80, 0x88, 0x84};
      EXPECT_EQ(conversions[n].fpr[0], Get32(q + offsets[n % 3])) << "conversion " << n;
      EXPECT_EQ(conversions[n].Word(0), 0x80001234u) << "the argument kept at sp+0";
    }
    const auto& copies = stand_ins.Calls(game::kCopyQuadword);
    for (u32 n = 0; n < 8; ++n) {
      EXPECT_EQ(copies[n].Arg(0), game::kSceneParamCopy + 16 * n);
      EXPECT_EQ(copies[n].Arg(1), game::kSceneParams + 16 * n);
    }
    EXPECT_EQ(copies[8].Arg(1), q + 0x80);
    EXPECT_EQ(copies[9].Arg(1), q + 0xC0);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuad)[0].Arg(0), 0x002B6060u);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuad)[0].Arg(1), q + 0xD0);

    for (u32 a : kClears) EXPECT_EQ(Get64(a), k.clear) << std::hex << "clear colour at 0x" << a;
    // SceneParamBlock: new first three quadwords of each half, the stage words or zeros.
    EXPECT_EQ(GetBytes(game::kSceneParams, 48), GetBytes(q + 0xF0, 48));
    EXPECT_EQ(GetBytes(game::kSceneParams + 64, 48), GetBytes(q + 0x90, 48));
    for (u32 n = 0; n < 3; ++n) {
      EXPECT_EQ(Get32(game::kSceneParams + 0x70 + 4 * n), k.switch_byte != 0 ? Get32(q + 0xE4 + 4 * n) : 0u)
          << "word " << n;
    }
    // SceneParamCopy: the old first half, the new second half, then the three stage quadwords
    // (each taken from its 16-byte boundary).
    EXPECT_EQ(GetBytes(game::kSceneParamCopy, 64), old_first);
    EXPECT_EQ(GetBytes(game::kSceneParamCopy + 64, 64), GetBytes(game::kSceneParams + 64, 64));
    EXPECT_EQ(GetBytes(game::kSceneParamCopy + 128, 16), GetBytes((q + 0x80) & ~15u, 16));
    EXPECT_EQ(GetBytes(game::kSceneParamCopy + 144, 16), GetBytes((q + 0xC0) & ~15u, 16));
    EXPECT_EQ(GetBytes(game::kSceneParamCopy + 160, 16), GetBytes((q + 0xD0) & ~15u, 16));
    EXPECT_EQ(Get8(0x002B68F1), 0);
    EXPECT_EQ(snap.ChangesOutside({{game::kSceneParams, 48},
                                   {game::kSceneParams + 64, 60},
                                   {game::kSceneParamCopy, 176},
                                   {0x002B68F1, 1},
                                   {kClears[0], 8},
                                   {kClears[1], 8},
                                   {kClears[2], 8},
                                   {kClears[3], 8}}),
              "");
  }
}

}  // namespace
