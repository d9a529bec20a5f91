// The hub's outro as one chain (generated/guest/lifted_013/001fd698.cpp and 001faf08.cpp): the
// hub's objects created by their inits (model object A's record laid as its init leaves it),
// then the hub outro word set to 1 and the menu's real update, draw and close passes run frame by
// frame: every object plays its own exit and frees itself in its close pass, the vignette stays.
// Stand-ins: the heap, the mesh builder, the highlight's draw, close and refresh (another slice;
// the close and the refresh do what the game's routines do), and the sprite object's update word
// 0x1fe1d8, which the game resolves from the disc's code: here it runs the outro step.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kSpriteUpdateWord = 0x001FE1D8, kSpriteOutroStep = 0x001FE1E0;

TEST(HubOutro, EveryObjectPlaysItsExitAndFreesItselfInItsClosePass) {
  UseGameFunctions();
  StandIns s;
  FixtureHeap heap(0x01C00000, 0x00100000);
  s.Add(game::kAllocate, [&heap](lifted::Context& c) {
    c.gpr[lifted::kV0] = heap.Alloc(static_cast<u32>(c.gpr[lifted::kA0]));
  });
  s.Add(game::kHeapFree);
  s.Add(game::kMesh, [](lifted::Context&) {
    const u32 p = Get32(game::kPacketPointer);
    Put128(p, 0x60000000, 0);
    Put32(game::kPacketPointer, p + 16);
  });
  s.Add(game::kHighlightDraw);
  s.Add(game::kItemStates, [](lifted::Context& c) {
    const u32 r = Get32(game::kHubCursor), current = Get32(game::kHubItem);
    for (u32 j = 0; j < 6; ++j) {
      if (j == current) {
        Put32(r + 0x1530 + 4 * j, 1);
      } else if (Get32(r + 0x1530 + 4 * j) == 1) {
        Put32(r + 0x1530 + 4 * j, 0xFFFFFFFF);
      }
    }
    c.gpr[lifted::kV0] = 0;
  });
  s.Add(game::kRemove, [](lifted::Context&) {
    const u32 r = Get32(game::kHubCursor);
    if (Get8(r + 0x1751) == 0) return;
    const u32 slot = Get32(r);
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(base + 4 * slot, 0);
    Put32(game::kHubCursor, 0);
  });
  s.Add(kSpriteUpdateWord, [](lifted::Context& c) {
    if (Get32(game::kOutro) != 0) zo2zori::Dispatch(c, kSpriteOutroStep);
  });

  // The game's constants of the exits.
  // clang-format off
  const std::map<u32, float> data = {
      {0x0043FE98, -0.001f}, {0x0043FE9C, -0.0005f}, {0x0043FEA0, 0.002f},  {0x0043FEA4, 20.0f},  // A
      {0x0043FEC0, -0.002f}, {0x0043FEC4, -0.001f},  {0x0043FEC8, 0.003f},  {0x0043FECC, 25.0f},  // B
      {0x0043FEFC, 16.0f},   {0x0043FF20, 1.0f},                                                  // entry models
      {0x0043FF24, 128.0f},  {0x0043FF28, 2.0f},     {0x0043FF2C, 10.0f},   {0x0043FF30, 5.0f},
      {0x0043FF34, 2.5f},                                                                         // highlight
      {0x0043FEE4, 0.25f},   {0x0043FEE8, 0.125f},   {0x0043FEEC, 12.0f},   {0x0043FEF0, 30.0f},
      {0x0043FEF4, 2.0f},                                                                         // sprite object
      {0x0043FEB8, 0.5f},    {0x0043FEBC, 0.5f},     {0x0043FEDC, 0.5f},    {0x0043FEE0, 0.5f},
      {0x0043FF18, 0.5f},    {0x0043FF1C, 0.5f},
  };
  // clang-format on
  for (const auto& [address, value] : data) PutF32(address, value);
  PutVec(0x004359C0, {0, 0, 0, 0, 40.0f, 300.0f, 0, 0, 0, 0, 0, 0});
  for (u32 j = 0; j < 6; ++j) PutWords(0x00435960 + 16 * j, {100, 50, 259, 74});
  Put32(game::kPackWord, 0x00600000);
  Put32(game::kHubItem, 2);
  Put32(game::kScreenState, 0);

  // Model object A as its init leaves it in slot 2.
  const u32 a = heap.Record(224, {U32(0, 2), F32(48, -1.0f), F32(144, 128), F32(148, 128), F32(152, 128),
                                  F32(156, 128), F32(172, 1), F32(184, 728), F32(188, 1), U32(192, 10000),
                                  F32(200, 0.5f), F32(204, 1.0f)});
  Put32(game::kHubCenterModelWord, a);
  PutWords(0x422CC8, {0x1FD308});
  PutWords(0x4234C8, {0x1FD698});
  PutWords(0x423CC8, {0x1FD860});
  Call(game::kModelObject);              // model object B
  Call(game::kVignette);              // the backdrop vignette
  Call(game::kSpriteObject);              // the hub sprite object
  Call(game::kItemObject, {2});         // the entry models
  Call(game::kSlotNineObject, {2});         // the entry highlight
  const std::vector<std::pair<std::string, u32>> pointers = {
      // clang-format off
      {"model object A", 0x00440C9C}, {"model object B", 0x00440CA0}, {"sprite object", 0x00440CA4},
      {"entry models", 0x00440CAC},   {"entry highlight", 0x00440CB0}};
      // clang-format on
  for (const auto& [name, word] : pointers) ASSERT_NE(Get32(word), 0u) << name;

  // Two frames of browsing, then the outro.
  std::map<std::string, int> freed;
  for (int frame = 1; frame <= 120 && freed.size() < pointers.size(); ++frame) {
    if (frame == 3) Put32(game::kOutro, 1);
    Put32(game::kChainPointer, 0x00980000);
    Put32(game::kPacketPointer, 0x00A00000);
    Call(game::kUpdatePass);
    Call(game::kDrawPass);
    for (const auto& [name, word] : pointers) {
      if (!freed.count(name)) {
        EXPECT_NE(Get32(word), 0u) << name << " freed before its close pass, frame " << frame;
      }
    }
    Call(game::kClosePass);
    for (const auto& [name, word] : pointers) {
      if (!freed.count(name) && Get32(word) == 0) freed[name] = frame;
    }
  }
  for (const auto& [name, word] : pointers) {
    EXPECT_TRUE(freed.count(name)) << name << " never freed";
    EXPECT_GT(freed[name], 3) << name << " freed before the outro";
  }
  // From the constants, the outro starting on frame 3: A finishes at t = 8 (0.001 t^3 > 0.5), B at
  // t = 7 (0.002 t^3 > 0.5), the band's top edge reaches 224 at c = 6, the current entry's
  // alpha 128 falls by 16 to 0 on the eighth outro frame.
  EXPECT_EQ(freed["model object A"], 11);
  EXPECT_EQ(freed["model object B"], 10);
  EXPECT_EQ(freed["sprite object"], 9);
  EXPECT_EQ(freed["entry models"], 10);
  for (u32 slot : {1u, 2u, 8u, 9u, 321u}) {
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords})
      EXPECT_EQ(Get32(base + 4 * slot), 0u) << "slot " << slot;
  }
  EXPECT_NE(Get32(game::kVignettePointer), 0u) << "the vignette stays";
  EXPECT_EQ(Get32(0x4239C0), 0x1FEAE0u);
}

}  // namespace
