// The hub scene draw at its interface, with stand-ins for every routine it calls: the TEST_1
// write and the preset upload first in every frame, then for each piece not below z = 0 the
// colour, matrix and direction uploads, the mesh of pack entry 8 and the extra return tag, with
// the registers each call is handed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kSize = 0x2170, kColumn = 0xAF0;
constexpr u32 kPiece = 0x00ABC000, kPack = 0x00AB0000;

// The twelve calls for one drawn piece, in order. kProduct comes twice, before the translation for
// the direction matrix and after it for the screen matrix, so piece k owns product calls 2k and 2k
// + 1.
const std::vector<u32> kGroup = {game::kVuColour, game::kIdentity4, game::kRotateY, game::kRotate,
                                 game::kProduct,  game::kTranslate, game::kProduct, game::kVuPart,
                                 game::kVuRows,   game::kPackEntry, game::kMesh,    game::kCloseSection};

TEST(HubSceneDraw, DrawsEveryPieceNotBelowZeroAfterTheDepthStateAndThePreset) {
  struct Case {
    const char* name;
    bool all;                                  // every piece at z 10.0
    std::vector<std::pair<u32, u32>> visible;  // else these (column, piece), the rest below zero
  };
  const Case cases[] = {
      {"none visible", false, {}},
      {"zero, minus zero and a last piece", false, {{0, 1}, {1, 0}, {2, 34}}},
      {"all 105", true, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kSceneDraw});
    StandIns s;
    for (u32 a : {game::kCacheRange, game::kOpenSection, game::kVuBase, game::kVuColour, game::kIdentity4,
                  game::kRotateY, game::kRotate, game::kProduct, game::kTranslate, game::kVuPart, game::kVuRows,
                  game::kMesh, game::kCloseSection}) {
      s.Add(a);
    }
    // The returned address must come back as the mesh call's argument, which ties the two calls
    // together.
    s.Add(game::kPackEntry, StandIns::Returns(kPiece));
    // These eight bytes lie in the draw's own stack frame, so they are captured at the call
    // itself.
    s.Capture(game::kCacheRange, {StandIns::AtRegister(lifted::kA0, 8)});
    FixtureHeap heap;
    const u32 r = heap.Record(kSize, {F32(0x2164, 0.75f)});
    std::set<std::pair<u32, u32>> shown(t.visible.begin(), t.visible.end());
    for (u32 c = 0; c < 3; ++c) {
      for (u32 i = 0; i < 35; ++i) {
        // A hidden piece sits just below zero: a comparison that first truncated z to an integer
        // would draw it and fail the order check.
        u32 z = t.all || shown.count({c, i}) != 0 ? Bits(10.0f) : Bits(-0.001f);
        // Of the three chosen pieces, (0, 1) gets -0.0, (1, 0) gets 0.0 and (2, 34) keeps 10.0.
        // Both zeros must be drawn, which rules out a test of the sign bit alone.
        if (!t.all && shown.count({c, i}) != 0 && c < 2) z = c == 0 ? Bits(-0.0f) : Bits(0.0f);
        Put32(r + 0x248 + kColumn * c + 16 * i, z);
      }
    }
    Put32(game::kSceneWord, r);
    Put32(game::kPackWord, kPack);
    // Taken after the last setup write to the record, so a difference can only come from the draw.
    const MemorySnapshot snap({{r, kSize}});
    const CallResult result = Call(game::kSceneDraw, {322}, Returns::kWord);
    EXPECT_EQ(result.v0, 0u);
    EXPECT_EQ(snap.Describe(), "") << "the record is only read";

    std::vector<std::pair<u32, u32>> drawn;
    for (u32 c = 0; c < 3; ++c) {
      for (u32 i = 0; i < 35; ++i) {
        if (t.all || shown.count({c, i}) != 0) drawn.push_back({c, i});
      }
    }
    // With no piece visible the three opening calls must still happen and nothing may follow; with
    // all 105 the list holds 3 + 105 * 12 = 1263 calls.
    std::vector<u32> order = {game::kCacheRange, game::kOpenSection, game::kVuBase};
    for (size_t k = 0; k < drawn.size(); ++k) order.insert(order.end(), kGroup.begin(), kGroup.end());
    ASSERT_EQ(s.Order(), order);

    // The frame is 304 bytes. Two 64-byte matrices lie at its bottom: m, built up in place, and n,
    // which receives the direction product.
    const u32 sp = kTestSp - 304, m = sp, n = sp + 0x40;
    const RecordedCall& cache = s.Calls(game::kCacheRange)[0];
    EXPECT_EQ(cache.Arg(0), sp + 0x80);
    EXPECT_EQ(cache.Arg(1), sp + 0x80);
    EXPECT_EQ(WordsOf(cache.windows[0]), (std::vector<u32>{0x51001, 0}));
    EXPECT_EQ(cache.Ra(), game::kSceneDraw + 16);
    const RecordedCall& gs = s.Calls(game::kOpenSection)[0];
    EXPECT_EQ(gs.Arg(0), 0x47u);
    EXPECT_EQ(gs.Arg(1), 0x51001u);
    EXPECT_EQ(gs.Arg(2), 1u);
    EXPECT_EQ(gs.Arg(3), 0u);
    const RecordedCall& preset = s.Calls(game::kVuBase)[0];
    EXPECT_EQ(preset.Arg(0), r + 0x2120);
    EXPECT_EQ(preset.Arg(1), 1u);
    EXPECT_EQ(preset.Arg(2), 0u);
    EXPECT_EQ(preset.Ra(), game::kSceneDraw + 32);

    for (size_t k = 0; k < drawn.size(); ++k) {
      // p leaves out the array offset: the tilt is at p + 0x10, the position at p + 0x240 and the
      // colour at p + 0x470. Piece (1, 0) gives r + 0xAF0.
      const u32 p = r + kColumn * drawn[k].first + 16 * drawn[k].second;
      SCOPED_TRACE(k);
      const RecordedCall& colour = s.Calls(game::kVuColour)[k];
      EXPECT_EQ((std::vector<u64>{colour.Arg(0), colour.Arg(1), colour.Arg(2)}), (std::vector<u64>{p + 0x470, 1, 0}));
      EXPECT_EQ(s.Calls(game::kIdentity4)[k].Arg(0), m);
      const RecordedCall& yaw = s.Calls(game::kRotateY)[k];
      EXPECT_EQ(yaw.Arg(0), m);
      EXPECT_EQ(yaw.Arg(1), m);
      EXPECT_EQ(yaw.fpr[0], Bits(0.75f));
      const RecordedCall& tilt = s.Calls(game::kRotate)[k];
      EXPECT_EQ((std::vector<u64>{tilt.Arg(0), tilt.Arg(1), tilt.Arg(2)}), (std::vector<u64>{m, m, p + 0x10}));
      // This product must read m before the translation is applied, so that n carries the
      // rotations without the position.
      const RecordedCall& direction = s.Calls(game::kProduct)[2 * k];
      EXPECT_EQ((std::vector<u64>{direction.Arg(0), direction.Arg(1), direction.Arg(2)}),
                (std::vector<u64>{n, r + 0x20E0, m}));
      const RecordedCall& move = s.Calls(game::kTranslate)[k];
      EXPECT_EQ((std::vector<u64>{move.Arg(0), move.Arg(1), move.Arg(2)}), (std::vector<u64>{m, m, p + 0x240}));
      const RecordedCall& screen = s.Calls(game::kProduct)[2 * k + 1];
      EXPECT_EQ((std::vector<u64>{screen.Arg(0), screen.Arg(1), screen.Arg(2)}),
                (std::vector<u64>{m, game::kWorldToScreen, m}));
      const RecordedCall& matrix = s.Calls(game::kVuPart)[k];
      EXPECT_EQ((std::vector<u64>{matrix.Arg(0), matrix.Arg(1), matrix.Arg(2)}), (std::vector<u64>{m, 1, 0}));
      const RecordedCall& light = s.Calls(game::kVuRows)[k];
      EXPECT_EQ((std::vector<u64>{light.Arg(0), light.Arg(1), light.Arg(2)}), (std::vector<u64>{n, 5, 1}));
      const RecordedCall& entry = s.Calls(game::kPackEntry)[k];
      EXPECT_EQ((std::vector<u64>{entry.Arg(0), entry.Arg(1)}), (std::vector<u64>{kPack, 8}));
      EXPECT_EQ(s.Calls(game::kMesh)[k].Arg(0), kPiece);
      // The return tag is the same for each piece because the loop reuses its call sites: twelve
      // sites of 8 after the preset's +32 give +128.
      EXPECT_EQ(s.Calls(game::kCloseSection)[k].Ra(), game::kSceneDraw + 128);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
