// The display-chain transfers of generated/guest/lifted_012/001f9a48.cpp word by word: the
// host-to-local transfer's two packets (the set-up copied from the GsLoadImagePacket the fill
// built, DIRECTHL 6 + n, the REF tag over the data) with the CALL and RET tags of the real
// display-list routines, two transfers in a row, and the two fixed GS-to-GS copies.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kCopyRows = 0x001FABD8, kCopyLine = 0x001FAD70;
// Two separate areas: kChain collects the 16-byte CALL tags, kPackets the packet bodies those tags
// point to.
constexpr u32 kChain = 0x01000000, kPackets = 0x01100000;

// A fill stand-in that lays a GsLoadImagePacket of recognisable words (word i = 0xB0000000 + i)
// whose image GIF tag's low word is `tag_low`.
StandIns::Behaviour FillWith(u32 tag_low) {
  return [tag_low](Context& c) {
    const u32 record = static_cast<u32>(c.gpr[lifted::kA0]);
    for (u32 i = 0; i < 24; ++i) Put32(record + 4 * i, 0xB0000000 + i);
    // Offset 0x50 is word 20, so this overwrites 0xB0000014; words 21 to 23 keep their pattern and
    // show up in the packet's image tag.
    Put32(record + 0x50, tag_low);
  };
}

// The words of the first packet for a record laid by FillWith, then the RET tag.
std::vector<u32> FirstPacket(u32 tag_low, u32 n) {
  // A CNT tag over 7 quadwords: one of VIF codes (FLUSH, DIRECTHL), the GIF tag, four registers
  // and the image tag. DIRECTHL counts the 6 quadwords after itself plus the n of image data that
  // the second packet's REF tag supplies.
  std::vector<u32> w = {0x10000007, 0, 0, 0, 0, 0, 0x11000000, 0x51000000 | (6 + n)};
  for (u32 i = 0; i < 4; ++i) w.push_back(0xB0000000 + i);  // the set-up GIF tag
  // Only the first two words of each register quadword come from the record. The other two must be
  // the GS register number, 0x50 to 0x53, and zero, so a plain copy of the record would show
  // 0xB0000006 and fail.
  for (u32 r = 0; r < 4; ++r) {
    w.push_back(0xB0000004 + 4 * r);  // the register value, low and high words
    w.push_back(0xB0000005 + 4 * r);
    w.push_back(0x50 + r);
    w.push_back(0);
  }
  w.insert(w.end(), {tag_low, 0xB0000015, 0xB0000016, 0xB0000017});
  w.insert(w.end(), {0x60000000, 0, 0, 0});
  return w;
}

std::vector<u32> CallTag(u32 to) { return {0x50000000, to, 0, 0}; }

// Resets both write pointers and fills both areas with 0xEE, so a word the routine should have
// written as zero but left alone does not compare equal to zero.
void OpenList() {
  Put32(game::kChainPointer, kChain);
  Put32(game::kPacketPointer, kPackets);
  Poison(kChain, 0x100, 0xEE);
  Poison(kPackets, 0x400, 0xEE);
}

TEST(ChainTransfer, PacketsWordByWord) {
  Rows rows({game::kLinkPicture, game::kCallTag, game::kCloseSection});
  struct Case {
    // n is the low 15 bits of tag_low: bit 15 is the GIF tag's end-of-packet flag and the upper
    // half must not leak in, so 0xFFFF8001 gives 1 and 0xFFFF gives 0x7FFF.
    u32 tag_low, n;
  } cases[] = {{0x00008004, 4}, {0x00008800, 0x800}, {0x0000FFFF, 0x7FFF}, {0xFFFF8001, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    StandIns stand_ins;
    stand_ins.Add(game::kFillUpload, FillWith(k.tag_low));
    OpenList();
    MemorySnapshot snapshot({{kChain, 0x100}, {kPackets, 0x400}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00812340, 0x3C85, 1, 0, 0x10, 0x20, 8, 2});
    CallGuest(ctx, game::kLinkPicture);
    ASSERT_EQ(stand_ins.Calls(game::kFillUpload).size(), 1u);
    const RecordedCall& fill = stand_ins.Calls(game::kFillUpload)[0];
    EXPECT_EQ(fill.Arg(0), Arg32(fill.Sp())) << "the record at the frame's base";
    EXPECT_EQ(fill.Ra(), game::kLinkPicture + 16);
    EXPECT_EQ(GetWords(kChain, 8), [] {
      std::vector<u32> w = CallTag(kPackets);
      const std::vector<u32> second = CallTag(kPackets + 0x90);
      w.insert(w.end(), second.begin(), second.end());
      return w;
    }());
    EXPECT_EQ(GetWords(kPackets, 36), FirstPacket(k.tag_low, k.n));
    // The second packet starts at 0x90, after the first one's 36 words. Its REF tag sends n
    // quadwords straight from the caller's address, and RET goes back to the chain.
    EXPECT_EQ(GetWords(kPackets + 0x90, 8),
              (std::vector<u32>{0x30000000 | k.n, 0x00812340, 0, 0, 0x60000000, 0, 0, 0}));
    EXPECT_EQ(Get32(game::kChainPointer), kChain + 32);
    EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 176);
    EXPECT_EQ(snapshot.ChangesOutside({{kChain, 32}, {kPackets, 176}}), "");
  }
}

TEST(ChainTransfer, ArgumentsAsSixteenBitValuesAndTwoCallsInARow) {
  Rows rows({game::kLinkPicture, game::kCallTag, game::kCloseSection});
  StandIns stand_ins;
  stand_ins.Add(game::kFillUpload, FillWith(0x8004));
  OpenList();
  Context ctx = NewGuestContext();
  // Most values overflow or have bit 15 set, to show the narrowing: 0x10004 arrives as 4, while
  // 0xFF14 and 0x18000 arrive sign-extended as 0xFFFFFF14 and 0xFFFF8000.
  SetArgs(ctx, {0x00900000, 0x12D40, 0x10004, 0xFF14, 0x18000, 0x7FFF, 0x10100, 0xFFFF0100});
  CallGuest(ctx, game::kLinkPicture);
  std::vector<u64> args;
  for (int i = 1; i < 8; ++i) args.push_back(stand_ins.Calls(game::kFillUpload)[0].Arg(i));
  EXPECT_EQ(args, (std::vector<u64>{0x2D40, 4, Arg32(0xFFFFFF14), Arg32(0xFFFF8000), 0x7FFF, 0x100, 0x100}));
  // OpenList is not called again, so this transfer must continue from the pointers the first one
  // left: its packets start 0xB0 bytes further on.
  Context again = NewGuestContext();
  SetArgs(again, {0x00A00000, 0x3C85, 1, 0, 0, 0, 8, 2});
  CallGuest(again, game::kLinkPicture);
  std::vector<u32> chain;
  for (const u32 to : {kPackets, kPackets + 0x90, kPackets + 0xB0, kPackets + 0x140}) {
    const std::vector<u32> t = CallTag(to);
    chain.insert(chain.end(), t.begin(), t.end());
  }
  EXPECT_EQ(GetWords(kChain, 16), chain);
  EXPECT_EQ(GetWords(kPackets + 0xB0, 36), FirstPacket(0x8004, 4));
  EXPECT_EQ(GetWords(kPackets + 0x140, 2), (std::vector<u32>{0x30000004, 0x00A00000}));
  // The first transfer's REF tag must still be intact after the second call.
  EXPECT_EQ(GetWords(kPackets + 0x90, 2), (std::vector<u32>{0x30000004, 0x00900000}));
}

TEST(ChainCopies, FixedPacketsWordByWord) {
  Rows rows({kCopyRows, kCopyLine, game::kCallTag, game::kCloseSection});
  struct Case {
    // Both copies are 0x400 pixels wide; the height in the upper half of trxreg is 0x18 rows for
    // kCopyRows and 1 for kCopyLine.
    u32 routine;
    u64 bitbltbuf, trxreg;
  } cases[] = {{kCopyRows, 0x0010204000101A40ull, 0x0000001800000400ull},
               {kCopyLine, 0x00103D8000103D40ull, 0x0000000100000400ull}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.routine);
    OpenList();
    MemorySnapshot snapshot({{kChain, 0x100}, {kPackets, 0x400}});
    Call(k.routine);
    EXPECT_EQ(GetWords(kChain, 4), CallTag(kPackets));
    const auto lo = [](u64 v) { return static_cast<u32>(v); };
    const auto hi = [](u64 v) { return static_cast<u32>(v >> 32); };
    // No image data follows here, so one packet and one CALL tag suffice: DIRECTHL covers 5
    // quadwords, the GIF tag and four registers. The last register, 0x53, gets 2, the
    // local-to-local direction that starts the copy, so it has to come after the other three.
    EXPECT_EQ(GetWords(kPackets, 32),
              (std::vector<u32>{0x10000006, 0, 0, 0, 0, 0, 0x11000000, 0x51000005, 0x00008004, 0x10000000, 0xE, 0,
                                lo(k.bitbltbuf), hi(k.bitbltbuf), 0x50, 0, 0, 0, 0x51, 0, lo(k.trxreg), hi(k.trxreg),
                                0x52, 0, 2, 0, 0x53, 0, 0x60000000, 0, 0, 0}));
    EXPECT_EQ(Get32(game::kChainPointer), kChain + 16);
    EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 128);
    EXPECT_EQ(snapshot.ChangesOutside({{kChain, 16}, {kPackets, 128}}), "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
