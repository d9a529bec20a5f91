// Tests of the backdrop vignette 0x1fe948 (create), 0x1fea68 (update), 0x1feae0 (draw), 0x1feca0
// (clipped draw), 0x1fef68 (close) and 0x1fefd0 (removal) (generated/guest/lifted_013/001fd698.cpp):
// the slot-320 record byte for byte on poisoned memory, the level frame by frame, the two draws'
// sections and packets with the real display-list services and sprite primitive (only the chain at
// the chain pointer and the packets at the packet pointer written, each pointer advanced by what
// it holds), the worked scissor examples, and the close and removal.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// The create, update, both draws, the close and the removal run against one record in slot 320,
// with only the heap's allocate and free replaced. Create makes the live vignette through the real
// create routine; the update then raises the level at +116, and a draw truncates it to the
// sprites' alpha. A draw writes to two places, sections at the chain pointer and sprite packets at
// the packet pointer, with a CALL tag in the chain leading to the packets. The tests therefore set
// both pointers before each draw and compare the words at both.
constexpr u32 kUpdate = 0x001FEA68, kDraw = 0x001FEAE0, kClose = 0x001FEF68;
// Slot 320 puts each word 4 * 320 = 0x500 past its table's start, for example 0x422CC0 + 0x500 =
// 0x4231C0.
constexpr u32 kUpdateWord = 0x4231C0, kDrawWord = 0x4239C0, kCloseWord = 0x4241C0;
constexpr u32 kChain = 0x00980000, kPackets = 0x00990000;

class Vignette : public ::testing::Test {
 protected:
  // The record is poisoned before the create can receive it, so bytes the create skips are still
  // 0xCD in the comparison.
  Vignette() {
    s_.Add(game::kHeapFree);
    record_ = heap_.Alloc(128);
    Poison(record_, 128);
    s_.Add(game::kAllocate, StandIns::Returns(record_));
  }
  // A live vignette: the create run on a fresh slot.
  void Create() {
    Call(game::kVignette);
    // A fatal assertion in a helper leaves only the helper, so the calling test still runs on
    // after a failure here.
    ASSERT_EQ(Get32(game::kVignettePointer), record_);
  }
  Rows rows_{game::kVignette,
             kUpdate,
             kDraw,
             game::kClipped,
             kClose,
             game::kEndVignette,
             game::kSlotAllocate,
             game::kOpenSection,
             game::kSprite,
             game::kCloseSection};
  StandIns s_;
  FixtureHeap heap_;
  u32 record_ = 0;
};

TEST_F(Vignette, TheCreateLaysItsRecordInSlot320) {
  Call(game::kVignette);
  std::vector<u8> want(128, 0xCD);
  auto w = [&](u32 o, u32 v) {
    for (u32 b = 0; b < 4; ++b) want[o + b] = static_cast<u8>(v >> (8 * b));
  };
  w(0, 320);
  w(40, Bits(1.0f));
  w(56, Bits(1.0f));
  for (u32 o : {64u, 68u, 72u}) w(o, Bits(128.0f));
  // Single bytes are expected at +80, +84, +88 and +120, so the poison between them must survive.
  // A create that stored whole words there would fail.
  want[80] = 0x42;  // the rest of the doubleword kept
  want[84] = 0;
  want[88] = 1;
  w(112, 0);
  w(116, 0);
  want[120] = 0;
  EXPECT_EQ(GetBytes(record_, 128), want);
  EXPECT_EQ(Get32(game::kVignettePointer), record_);
  EXPECT_EQ((std::vector<u32>{Get32(kUpdateWord), Get32(kDrawWord), Get32(kCloseWord)}),
            (std::vector<u32>{0x1FEA68, 0x1FEAE0, 0x1FEF68}));
  EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(0), 128u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Ra(), game::kVignette + 32);
}

TEST_F(Vignette, ACreateOverALiveRecordFreesItAndKeepsToSlot320) {
  struct Case {
    const char* name;
    bool slot_taken;
  };
  for (const Case& t : {Case{"its slot already cleared", false}, Case{"its routines still installed", true}}) {
    SCOPED_TRACE(t.name);
    // The old record comes from a separate heap, so its address differs from the one the
    // allocation returns and the free can be told from a free of the new record.
    FixtureHeap other(0x01D00000, 0x1000);
    const u32 old = other.Record(128, {U32(0, 320)});
    Put32(game::kVignettePointer, old);
    for (u32 a : {kUpdateWord, kDrawWord, kCloseWord}) Put32(a, t.slot_taken ? 0x1FEAE0 : 0);
    // Taken after the three words are set, so only the create's own changes are listed. A create
    // that moved on to another slot because its own looked taken would show up outside the excused
    // words.
    MemorySnapshot table({{0x00422CC0, 0x1800}});
    const size_t frees = s_.Calls(game::kHeapFree).size();
    Call(game::kVignette);
    ASSERT_EQ(s_.Calls(game::kHeapFree).size(), frees + 1);
    EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), old);
    EXPECT_EQ(s_.Calls(game::kHeapFree).back().Ra(), game::kVignette + 16);
    EXPECT_EQ(Get32(game::kVignettePointer), record_);
    EXPECT_EQ(Get32(record_), 320u);
    EXPECT_EQ(table.ChangesOutside({{kUpdateWord, 4}, {kDrawWord, 4}, {kCloseWord, 4}}), "");
    EXPECT_EQ((std::vector<u32>{Get32(kUpdateWord), Get32(kDrawWord), Get32(kCloseWord)}),
              (std::vector<u32>{0x1FEA68, 0x1FEAE0, 0x1FEF68}));
  }
}

TEST_F(Vignette, TheLevelRisesByTwoFromTheSecondUpdateAndHoldsWhileTheMenuIsLeft) {
  Create();
  for (u32 n = 1; n <= 34; ++n) {
    SCOPED_TRACE(n);
    Call(kUpdate, {320});
    EXPECT_EQ(Get32(record_ + 112), n);
    // The first update leaves the level at 0. The second gives 2, and the thirty-third gives 2 *
    // 32 = 64, where it stays on the thirty-fourth.
    EXPECT_EQ(GetF32(record_ + 116), n >= 33 ? 64.0f : 2.0f * static_cast<float>(n - 1));
  }
  PutF32(record_ + 116, 10.0f);
  Put32(game::kExitWord, 1);
  Call(kUpdate, {320});
  // The frame counter goes on to 35 while the level is held; the exit word stops only the rise.
  EXPECT_EQ(Get32(record_ + 112), 35u);
  EXPECT_EQ(GetF32(record_ + 116), 10.0f) << "held";
  Put32(game::kExitWord, 0);
  Call(kUpdate, {320});
  EXPECT_EQ(GetF32(record_ + 116), 12.0f);
  // The counter no longer advances at 100000, while the level still gains 2, from 12 to 14.
  Put32(record_ + 112, 100000);
  Call(kUpdate, {320});
  EXPECT_EQ(Get32(record_ + 112), 100000u);
  EXPECT_EQ(GetF32(record_ + 116), 14.0f) << "from 100000 on the first-update test is skipped";
}

// The four rows of a texel table and a screen table laid at their guest addresses.
void LayTables(u32 texels, u32 screen, i32 shift) {
  for (u32 k = 0; k < 4; ++k) {
    // Each row has its own numbers, so a swapped row or corner shows. The shift moves just the
    // screen columns, which tells the plain draw's table from the clipped draw's.
    PutWords(texels + 16 * k, {16 * k, 8 * k + 1, 16 * k + 15, 8 * k + 9});
    PutVec(screen + 16 * k, {static_cast<float>(100 * k + shift), static_cast<float>(20 * k + 2),
                             static_cast<float>(100 * k + 64 + shift), static_cast<float>(20 * k + 66)});
  }
}

// The first words of the sprite packet of row k (the menu display list's layout): tag, the corners, the alpha.
void ExpectSprites(u32 at, i32 shift, u32 alpha) {
  for (u32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // A sprite packet is its tag and 14 quadwords: 15 * 16 = 240 bytes. The tag's top digit is 1
    // (CNT) for the first three and 6 (RET) for the last.
    const u32 p = at + 240 * k;
    EXPECT_EQ(Get32(p), (k < 3 ? 0x10000000u : 0x60000000u) | 14);
    EXPECT_EQ(Get64(p + 96), 0x42u) << "ALPHA_1: selectors 0x42, FIX 0";
    // Coordinates have four fraction bits, and the 8 adds half a texel: for row 1, u is 16 * 16 +
    // 8 = 264 and v is 9 * 16 + 8 = 152.
    EXPECT_EQ(Get64(p + 144), u64{16 * k * 16 + 8} | u64{(8 * k + 1) * 16 + 8} << 32) << "UV of the first corner";
    EXPECT_EQ(Get32(p + 172), alpha) << "RGBAQ alpha";
    EXPECT_EQ(Get32(p + 176), static_cast<u32>((100 * k + shift) * 16 + 0x6C00)) << "X0";
    // Screen lines are halved for the 224-line frame, so y is scaled by 8 where x is scaled by 16:
    // row 1's y of 22 becomes 176 + 0x7900, eleven lines below the offset.
    EXPECT_EQ(Get32(p + 180), (20 * k + 2) * 8 + 0x7900) << "Y0";
    EXPECT_EQ(Get32(p + 224), static_cast<u32>((100 * k + 64 + shift) * 16 + 0x6C00)) << "X1";
  }
  EXPECT_EQ(GetWords(at + 960, 4), (std::vector<u32>{0x60000000, 0, 0, 0})) << "the RET tag after the sprites";
}

// Builds the 16 words of one chain section: the DMA tag with its address, VIF codes ending in
// DIRECTHL for two quadwords, a GIF tag for one address-and-data pair, then the 64-bit value and
// the GS register it goes to. The tag counts the three quadwords after itself, so a section takes
// 64 bytes.
std::vector<u32> SectionWords(u32 tag, u32 address, u64 value, u32 reg) {
  return {tag, address, 0, 0, 0, 0, 0x11000000, 0x51000002, 0x00008001, 0x10000000, 0x0000000E, 0,
          static_cast<u32>(value), static_cast<u32>(value >> 32), reg, 0};
}

TEST_F(Vignette, TheDrawAppendsOneCallSectionAndItsSpritesOnly) {
  Create();
  LayTables(0x00425E78, 0x00425EB8, 0);
  PutF32(record_ + 116, 37.9f);
  Put32(game::kChainPointer, kChain);
  Put32(game::kPacketPointer, kPackets);
  // The poison runs from the chain past the start of the packets, so a word the draw leaves
  // unwritten cannot pass for an expected zero.
  Poison(kChain, 0x40000);
  MemorySnapshot snap({{0x00300000, 0x00300000}, {0x00900000, 0x00200000}});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, kDraw);
  // A CALL tag leads to the packets. 0x31001 in TEST_1 makes the alpha test fail for each pixel
  // and lets a failing pixel write the frame but not the depth.
  EXPECT_EQ(GetWords(kChain, 16), SectionWords(0x50000003, kPackets, 0x31001, 0x47));
  EXPECT_EQ(Get32(game::kChainPointer), kChain + 64);
  // Four packets of 240 bytes and the 16-byte closing tag make 976.
  EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 976);
  ExpectSprites(kPackets, 0, 37);
  EXPECT_EQ(GetF32(record_ + 76), 37.0f);
  EXPECT_EQ(snap.ChangesOutside({{kChain, 64}, {kPackets, 976}, {game::kChainPointer, 4}, {game::kPacketPointer, 4},
                                 {record_, 128}}),
            "");
  EXPECT_EQ(heads.Count(kDraw), 4u);
}

TEST_F(Vignette, TheClippedDrawSetsTheDialogsScissorAroundItsSprites) {
  Create();
  LayTables(0x00425EF8, 0x00425F38, 4);
  PutF32(record_ + 116, 64.0f);
  struct Case {
    i32 left, right, top, bottom;
    u64 scissor;
  };
  // The scissor takes x as it is and halves y: 81 gives 40 (0x28) and 367 gives 183 (0xB7). A top
  // of -3 halves toward zero to -1, and the register's 11 bits keep 0x7FF.
  const Case cases[] = {{100, 539, 81, 367, 0x00B70028021B0064ull}, {100, 539, -3, 367, 0x00B707FF021B0064ull}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.top);
    PutWords(game::kInnerLeft, {static_cast<u32>(t.left), static_cast<u32>(t.right), static_cast<u32>(t.top),
                          static_cast<u32>(t.bottom)});
    Put32(game::kChainPointer, kChain);
    Put32(game::kPacketPointer, kPackets);
    MemorySnapshot snap({{0x00300000, 0x00300000}, {0x00900000, 0x00200000}});
    Call(game::kClipped, {511});
    // Three sections are expected in this order: the dialog's scissor, the call to the sprites,
    // and the scissor set back to 640 by 224 (0 to 0x27F, 0 to 0xDF). Without the last one, later
    // drawing would stay clipped to the dialog.
    std::vector<u32> want = SectionWords(0x10000003, 0, t.scissor, 0x40);
    for (const auto& part : {SectionWords(0x50000003, kPackets, 0x30000, 0x47),
                             SectionWords(0x10000003, 0, 0x00DF0000027F0000ull, 0x40)}) {
      want.insert(want.end(), part.begin(), part.end());
    }
    EXPECT_EQ(GetWords(kChain, 48), want);
    EXPECT_EQ(Get32(game::kChainPointer), kChain + 192);
    EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 976);
    ExpectSprites(kPackets, 4, 64);
    EXPECT_EQ(snap.ChangesOutside({{kChain, 192}, {kPackets, 976}, {game::kChainPointer, 4}, {game::kPacketPointer, 4},
                                   {record_, 128}}),
              "");
  }
}

TEST_F(Vignette, TheClippedDrawDrawsNothingWithoutAVignette) {
  Put32(game::kVignettePointer, 0);
  Put32(game::kChainPointer, kChain);
  Put32(game::kPacketPointer, kPackets);
  // Both pointers lie in memory that is compared, so a scissor section added without sprites would
  // show as well.
  MemorySnapshot snap({{0x00300000, 0x00300000}, {0x00900000, 0x00200000}});
  Call(game::kClipped, {511});
  EXPECT_EQ(snap.Describe(), "");
}

TEST_F(Vignette, TheCloseNeedsItsRequestByteAndTheRemovalDoesNot) {
  Create();
  MemorySnapshot snap({{0x00422CC0, 0x1800}, {game::kVignettePointer, 4}, {record_, 128}});
  Call(kClose, {320});
  EXPECT_EQ(snap.Describe(), "") << "request byte 0";
  Put8(record_ + 120, 1);
  Call(kClose, {320});
  EXPECT_EQ(Get32(game::kVignettePointer), 0u);
  EXPECT_EQ((std::vector<u32>{Get32(kUpdateWord), Get32(kDrawWord), Get32(kCloseWord)}),
            (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), record_);
  EXPECT_EQ(s_.Calls(game::kHeapFree).back().Ra(), kClose + 16);

  MemorySnapshot none({{0x00422CC0, 0x1800}, {game::kVignettePointer, 4}});
  Call(game::kEndVignette);
  EXPECT_EQ(none.Describe(), "") << "no vignette: nothing";
  // A second create writes the request byte back to 0, so the removal that follows succeeds
  // without a request.
  Create();
  Call(game::kEndVignette);
  EXPECT_EQ(Get32(game::kVignettePointer), 0u);
  EXPECT_EQ(Get32(kDrawWord), 0u);
  EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), record_);
  EXPECT_EQ(s_.Calls(game::kHeapFree).back().Ra(), game::kEndVignette + 16);
}

}  // namespace
