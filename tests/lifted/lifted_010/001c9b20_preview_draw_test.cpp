// The machine preview panel's draw at its interface, with stand-ins for the GS register write,
// the VU1 uploads, the matrix routines, the palette transfers and the two tree draws: the skip
// word and the hide counter, TEST_1 and the scissor values by the frame counter, the palette
// transfers of both calls for the S and B cases, the machine tree and the six attached trees
// with their gates and highlight flags, and the selected item's packets.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPanelSize = 15808, kDataSize = 0xA500;
constexpr u32 kTaken = 37, kOwn = 260;

struct World {
  u32 panel = 0, data = 0;
};

// Lays a neutral scene that each case then overrides, so a case must write its own values after
// this call. Both records are filled with nonzero bytes first, so a field the draw reads without
// it being set here does not pass for a zero.
World Lay(FixtureHeap& heap, StandIns& s) {
  World w;
  w.panel = heap.Alloc(kPanelSize);
  Poison(w.panel, kPanelSize, 0xCD);
  w.data = heap.Alloc(kDataSize);
  Poison(w.data, kDataSize, 0x5A);
  Put32(game::kPanelWord, w.panel);
  Put32(game::kDataWord, w.data);
  Put32(w.panel + 0x1900, kTaken);
  Put32(w.panel + 0x1904, kOwn);
  // Frame counter 5 is below the 19 at which scissor writes appear, and the hide counter after it
  // is 0, so by default the draw runs with TEST_1 as its one register write.
  Put32(w.panel + 0x3D28, 5);
  Put32(w.panel + 0x3D2C, 0);
  // All ones is -1, an empty category. With all fourteen empty no attached tree or selected item
  // is drawn unless a case fills a word.
  for (u32 c = 0; c < 14; ++c) Put32(w.panel + 0x3D38 + 4 * c, 0xFFFFFFFFu);
  Put8(w.panel + 0x3DAE, 0xFF);
  Put32(w.data + 0xA364, 0x00B00000);
  // The blocks lie 0x1000 apart so that a tree's index can be worked back from the address it was
  // drawn with: 0x00C03000 is tree 3.
  for (u32 j = 0; j < 6; ++j) Put32(w.data + 0x8100 + 0x50 * j, 0x00C00000 + 0x1000 * j);
  for (u32 c = 0; c < 14; ++c) Put32(w.data + 0xA2F4 + 8 * c, 0x00D00000 + 0x100 * c);
  for (u32 g = 0; g < 4; ++g) {
    Put16(game::kClutTable + 4 * g, static_cast<u16>(0x100 + g));
    Put16(game::kClutTable + 4 * g + 2, static_cast<u16>(0xFF00 + g));  // negative: taken signed
  }
  // 7 lies outside palette groups 0 to 3, so the taken-over slot's call leaves no group out by
  // default.
  Put32(game::kPartSlot, 7);
  Put32(game::kTreeSlot, 0);
  for (u32 a : {game::kOpenSection, game::kVuBase, game::kIdentity4, game::kRotate, game::kTranslate,
                game::kLinkPicture, game::kMachineDraw, game::kTreeDraw, game::kProduct, game::kVuPart, game::kVuRows,
                game::kVuColour, game::kCallTag, game::kMeshPacket, game::kCloseSection})
    s.Add(a);
  return w;
}

// The transfers as "group:table:destination" with the table 0 (256 entries) or 1 (64).
std::vector<std::string> Transfers(const StandIns& s, const World& w) {
  std::vector<std::string> out;
  for (const RecordedCall& c : s.Calls(game::kLinkPicture)) {
    const u32 from = static_cast<u32>(c.Arg(0)) - w.panel;
    const i64 dest = static_cast<i64>(c.Arg(1));
    // A group takes 1280 bytes: 256 colours of 4 bytes, then 64 more starting at byte 1024. Panel
    // offset 0x1800 is 6144, which gives group 4 with remainder 1024, so its small table.
    const bool small = (from % 1280) == 1024;
    EXPECT_EQ(c.Arg(2), 1u);
    EXPECT_EQ(c.Arg(3), 0u);
    EXPECT_EQ(c.Arg(4), 0u);
    EXPECT_EQ(c.Arg(5), 0u);
    EXPECT_EQ(c.Arg(6), 16u);
    EXPECT_EQ(c.Arg(7), small ? 4u : 16u);
    out.push_back(std::to_string(from / 1280) + ":" + (small ? "1" : "0") + ":" + std::to_string(dest));
  }
  return out;
}

TEST(PreviewDraw, SkipWordAndHideCounterAppendNothing) {
  for (int which = 0; which < 2; ++which) {
    Rows rows({game::kPreviewDraw});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s);
    if (which == 0)
      Put32(game::kListState, 1);
    else
      Put32(w.panel + 0x3D2C, 3);
    // Taken after the case's own writes, so any difference found later was made by the draw
    // itself.
    const MemorySnapshot before({{w.panel, kPanelSize}});
    Call(game::kPreviewDraw, {kTaken});
    EXPECT_TRUE(s.Order().empty());
    EXPECT_TRUE(before.Changes().empty());
  }
}

TEST(PreviewDraw, RegisterWritesAndFrameCounter) {
  // 18 and 19 sit on either side of the threshold: 18 gives no scissor write, 19 gives the narrow
  // one and then the full one.
  for (u32 frames : {18u, 19u}) {
    SCOPED_TRACE(frames);
    Rows rows({game::kPreviewDraw});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s);
    Put32(game::kListState, 2);
    Put32(w.panel + 0x3D28, frames);
    const CallResult r = Call(game::kPreviewDraw, {kTaken});
    // The stack pointer is back at its entry value after the return, so the draw's 288-byte frame
    // starts 288 below it, with the first matrix at its bottom. A change of frame size must be
    // followed here and in SelectedItemInBothCalls.
    const u32 m0 = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 288;
    const auto& gs = s.Calls(game::kOpenSection);
    ASSERT_EQ(gs.size(), frames == 19 ? 3u : 1u);
    EXPECT_EQ(gs[0].Arg(0), 0x47u);
    EXPECT_EQ(gs[0].Arg(1), 0x7100Fu);
    EXPECT_EQ(gs[0].Arg(2), 1u);
    EXPECT_EQ(gs[0].Arg(3), 0u);
    if (frames == 19) {
      EXPECT_EQ(gs[1].Arg(0), 0x40u);
      // The mask keeps SCISSOR's four 11-bit fields and drops the unused bits between them. The
      // value reads as x 0x130 to 0x27F (304 to 639) and y 0 to 0xDF (223); the closing write puts
      // the left edge back to 0.
      EXPECT_EQ(gs[1].Arg(1) & 0x07FF07FF07FF07FFull, 0x00DF0000027F0130ull);
      EXPECT_EQ(gs[2].Arg(0), 0x40u);
      EXPECT_EQ(gs[2].Arg(1) & 0x07FF07FF07FF07FFull, 0x00DF0000027F0000ull);
      // The full scissor has to be the last call, otherwise later drawing would stay clipped to
      // the narrow area.
      EXPECT_EQ(s.Order().back(), game::kOpenSection);
      ASSERT_TRUE(CallsInclude(s, {game::kOpenSection, game::kVuBase, game::kIdentity4, game::kRotate, game::kTranslate,
                                   game::kOpenSection, game::kLinkPicture}));
    }
    EXPECT_EQ(s.Calls(game::kVuBase)[0].Arg(0), w.panel + 0x1950);
    EXPECT_EQ(s.Calls(game::kIdentity4)[0].Arg(0), m0);
    EXPECT_EQ(s.Calls(game::kRotate)[0].Arg(2), w.data + 0x8430);
    EXPECT_EQ(s.Calls(game::kTranslate)[0].Arg(2), w.data + 0x8440);
    const RecordedCall& machine = s.Calls(game::kMachineDraw)[0];
    EXPECT_EQ(machine.Arg(0), 0x00B00010u);
    EXPECT_EQ(machine.Arg(1), m0);
    EXPECT_EQ(machine.Arg(2), kTaken);
  }
}

TEST(PreviewDraw, PaletteTransfersOfBothCalls) {
  struct Case {
    u32 slot;
    i32 s_value;
    i8 b_value;
    std::vector<std::string> transfers;
  };
  // Group 4 in the expected lists is the fifth group, at panel offset 4 * 1280 = 0x1400. It has no
  // destination of its own and borrows those of S and B.
  const std::string g0 = "0:0:256", g0s = "0:1:-256", g1 = "1:0:257", g1s = "1:1:-255", g2 = "2:0:258",
                    g2s = "2:1:-254", g3 = "3:0:259", g3s = "3:1:-253";
  // The taken-over slot's call sends every group but S. The own slot's call sends the fifth group
  // to the places of S and B, then those groups' own tables, S first. S equal to B is done once,
  // and a value outside 0 to 3 is passed over.
  const std::vector<Case> cases = {
      {kTaken, 2, 0, {g0, g0s, g1, g1s, g3, g3s}},
      {kTaken, 7, 0, {g0, g0s, g1, g1s, g2, g2s, g3, g3s}},
      {kOwn, 1, 1, {"4:0:257", "4:1:-255", g1, g1s}},
      {kOwn, 0, 3, {"4:0:256", "4:1:-256", "4:0:259", "4:1:-253", g0, g0s, g3, g3s}},
      {kOwn, 5, 2, {"4:0:258", "4:1:-254", g2, g2s}},
      {kOwn, -1, 4, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "slot " << k.slot << " S " << k.s_value << " B " << int{k.b_value});
    Rows rows({game::kPreviewDraw});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s);
    Put32(game::kPartSlot, static_cast<u32>(k.s_value));
    Put8(w.panel + 0x3DAE, static_cast<u8>(k.b_value));
    Call(game::kPreviewDraw, {k.slot});
    EXPECT_EQ(Transfers(s, w), k.transfers);
  }
}

// The attached trees: (block word, array, category, variant, flag) in the order of the table.
TEST(PreviewDraw, AttachedTreesGatesAndHighlightFlags) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, i32>> words;
    u8 flags, mode;
    i8 all;
    i32 k;
    std::vector<std::string> trees;
  };
  // Trees come in the order 0, 1, 4, 5, 2, 3. An empty category 2 drops all but 2 and 3; zero
  // mount flags drop the category 9 pair, and the mode byte drops tree 4. The last field is 1 when
  // the tree's category is the selected one or the highlight-all byte is set.
  const std::vector<Case> cases = {
      {"everything",
       {{2, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}},
       3,
       0,
       0,
       9,
       {"0:2610:9:0:1", "1:29d0:9:1:1", "4:3510:12:0:0", "5:38d0:13:0:0", "2:2d90:10:0:0", "3:3150:11:0:0"}},
      {"category 2 empty",
       {{9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}},
       3,
       0,
       0,
       12,
       {"2:2d90:10:0:0", "3:3150:11:0:0"}},
      {"highlight all",
       {{2, 0}, {10, 0}, {11, 0}, {13, 0}},
       2,
       0,
       1,
       13,
       {"5:38d0:13:0:1", "2:2d90:10:0:1", "3:3150:11:0:1"}},
      {"K 11, mode byte set", {{2, 0}, {10, 0}, {11, 0}, {12, 0}}, 0, 1, 0, 11, {"2:2d90:10:0:0", "3:3150:11:0:1"}},
      {"K 12", {{2, 0}, {12, 0}, {9, 0}}, 0, 0, 0, 12, {"4:3510:12:0:1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kPreviewDraw});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s);
    for (const auto& [c, v] : k.words) Put32(w.panel + 0x3D38 + 4 * c, static_cast<u32>(v));
    Put8(game::kMountFlags, k.flags);
    Put8(game::kModeByte, k.mode);
    Put8(game::kCurrentPairFlag, static_cast<u8>(k.all));
    Put32(game::kTreeSlot, static_cast<u32>(k.k));
    // Each tree draw sees the node counter at 0.
    s.Add(game::kTreeDraw, [&](lifted::Context&) {
      EXPECT_EQ(Get32(w.panel + 0x3D74), 0u);
      Put32(w.panel + 0x3D74, 9);
    });
    s.Add(game::kMachineDraw, [&](lifted::Context&) { EXPECT_EQ(Get32(w.panel + 0x3D74), 0u); });
    Call(game::kPreviewDraw, {kOwn});
    std::vector<std::string> got;
    for (const RecordedCall& c : s.Calls(game::kTreeDraw)) {
      const u32 block = static_cast<u32>(c.Arg(0));
      EXPECT_EQ(c.Arg(1), block + 16);
      EXPECT_EQ(c.Arg(6), kOwn);
      char text[64];
      std::snprintf(text, sizeof text, "%u:%x:%u:%u:%u", (block - 0x00C00000) / 0x1000,
                    static_cast<u32>(c.Arg(2)) - w.panel, static_cast<u32>(c.Arg(3)), static_cast<u32>(c.Arg(4)),
                    static_cast<u32>(c.Arg(5)));
      got.push_back(text);
    }
    EXPECT_EQ(got, k.trees);
  }
}

TEST(PreviewDraw, SelectedItemInBothCalls) {
  struct Case {
    i32 k;
    bool fitted;
    bool drawn;
  };
  // Only 5 and 8 with a filled word reach the mesh packet. 6 fails on its empty word, while 4 and
  // 9 are filled and still give none, so a filled word alone is not enough.
  for (const Case& k :
       {Case{5, true, true}, Case{8, true, true}, Case{6, false, false}, Case{4, true, false}, Case{9, true, false}}) {
    for (u32 slot : {kTaken, kOwn}) {
      SCOPED_TRACE(::testing::Message() << "K " << k.k << " slot " << slot);
      Rows rows({game::kPreviewDraw});
      StandIns s;
      FixtureHeap heap;
      const World w = Lay(heap, s);
      Put32(game::kTreeSlot, static_cast<u32>(k.k));
      Put32(w.panel + 0x3D38 + 4 * static_cast<u32>(k.k), k.fitted ? 3 : 0xFFFFFFFFu);
      const CallResult r = Call(game::kPreviewDraw, {slot});
      if (!k.drawn) {
        EXPECT_TRUE(s.Calls(game::kMeshPacket).empty());
        continue;
      }
      const u32 m0 = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 288;
      ASSERT_EQ(s.Calls(game::kProduct).size(), 2u);
      // The first product goes to the frame's second matrix and the next to its third. The uploads
      // below take them the other way round: kVuPart gets the second product, kVuRows the first.
      EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(0), m0 + 64);
      EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(1), w.panel + 0x1910);
      EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(2), w.panel + 0x3C90);
      EXPECT_EQ(s.Calls(game::kProduct)[1].Arg(0), m0 + 128);
      EXPECT_EQ(s.Calls(game::kProduct)[1].Arg(1), 0x003EFD40u);
      EXPECT_EQ(s.Calls(game::kVuPart)[0].Arg(0), m0 + 128);
      EXPECT_EQ(s.Calls(game::kVuRows)[0].Arg(0), m0 + 64);
      EXPECT_EQ(s.Calls(game::kVuColour)[0].Arg(0), w.panel + 0x3D00);
      const RecordedCall& mesh = s.Calls(game::kMeshPacket)[0];
      // The mesh comes from the item's own word in the data record, so 5 gives 0x00D00500.
      EXPECT_EQ(mesh.Arg(0), 0x00D00000u + 0x100 * static_cast<u32>(k.k));
      for (int a = 1; a < 5; ++a) {
        EXPECT_EQ(mesh.Arg(a), 0u);
      }
      EXPECT_TRUE(CallsInclude(s, {game::kProduct, game::kProduct, game::kVuPart, game::kVuRows, game::kVuColour,
                                   game::kCallTag, game::kMeshPacket, game::kCloseSection}));
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
