// Tests of the submenu frame flip, the pointer state and its poll, the root cell and the nested
// submenu frame loop (generated/guest/lifted_015/0022e930.cpp), with recording stand-ins for the
// GS library, the RPC clients, the heap, the menu passes and the 2D layer.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace submenu_kit;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kV0;

// The first call starts with flip index 0 and a vsync answer of 0. It passes 0x003EFAC0 with
// half-offset argument 1, hands 0 to the flip and returns the pair (1, 0), where the first word
// equals the index now stored. The second call mirrors this: 0x003EFBB0, argument 0, flip argument
// 1, pair (0, 1). The field flag holds the inverse of the vsync answer.
TEST(SubmenuFlip, AlternatesTheBuffersAndShiftsHalfAPixelOnFieldZero) {
  Rows rows({game::kSubmenuFlip});
  StandIns stand_ins;
  stand_ins.Add(game::kVsync, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  stand_ins.Add(game::kDrawOffset);
  stand_ins.Add(game::kFlushCache);
  stand_ins.Add(game::kFlip);
  Put32(game::kFlipIndex, 0);
  CallResult r = Call(game::kSubmenuFlip, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 0u);
  EXPECT_EQ(Get32(game::kFieldFlag), 1u);
  EXPECT_EQ(Get32(game::kFlipIndex), 1u);
  r = Call(game::kSubmenuFlip, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(r.v1, 1u);
  EXPECT_EQ(Get32(game::kFieldFlag), 0u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kVsync, game::kDrawOffset, game::kFlushCache, game::kFlip, game::kVsync,
                                   game::kDrawOffset, game::kFlushCache, game::kFlip}));
  const auto& offsets = stand_ins.Calls(game::kDrawOffset);
  EXPECT_EQ(offsets[0].Arg(0), 0x003EFAC0u);
  EXPECT_EQ(offsets[0].Arg(1), 2048u);
  EXPECT_EQ(offsets[0].Arg(2), 2048u);
  EXPECT_EQ(offsets[0].Arg(3), 1u);
  EXPECT_EQ(offsets[1].Arg(0), 0x003EFBB0u);
  EXPECT_EQ(offsets[1].Arg(3), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kFlip)[0].Arg(0), 0x003EFA60u);
  EXPECT_EQ(stand_ins.Calls(game::kFlip)[0].Arg(1), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kFlip)[1].Arg(1), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kVsync)[0].Arg(0), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kVsync)[0].Ra(), game::kSubmenuFlip + 16);
  EXPECT_EQ(stand_ins.Calls(game::kFlip)[0].Ra(), game::kSubmenuFlip + 40);
}

// The pointer poll over scripted answers of the two services.
class PointerPoll : public testing::Test {
 protected:
  // The 84 bytes here split in two: the services write their answers from offset 0, and the
  // 20-byte pointer record that lasts between polls starts at 0x40.
  static constexpr u32 kState = 0x01C00040;
  void SetUp() override {
    Put32(game::kAuxWord, kState);
    // The nonzero fill makes a field that the reset fails to write stand out from a real zero.
    Poison(kState, 84, 0x11);
    stand_ins_.Add(game::kAsk0, [this](Context& c) {
      probes_.push_back(static_cast<i32>(c.gpr[kA0]));
      EXPECT_EQ(c.gpr[kA1], 0u);
      EXPECT_EQ(static_cast<u32>(c.gpr[kA2]), kState);
      const i32 index = static_cast<i32>(c.gpr[kA0]);
      // Absence is the whole word -1, written at the start of the receive area. The return value
      // separately reports whether the call itself worked.
      Put32(kState, static_cast<u32>(index == device_at_ ? device_ : -1));
      c.gpr[kV0] = probe_fails_ ? static_cast<u64>(-1) : 0;
    });
    stand_ins_.Add(game::kAsk1, [this](Context& c) {
      reads_.push_back(static_cast<i32>(c.gpr[kA0]));
      EXPECT_EQ(static_cast<u32>(c.gpr[kA1]), kState);
      // Offset 10 says whether the data is new and 11 holds the button bits. The three halfwords
      // at 12, 16 and 20 end up packed at 0x48, 0x4A and 0x4C of the record.
      PutRecord(kState, {U8(10, fresh_), U8(11, buttons_), U16(12, 0xFFFE), U16(16, 5), U16(20, 0x8003)});
      c.gpr[kV0] = read_fails_ ? 1 : 0;
    });
    stand_ins_.Add(game::kRpcWait);
  }
  void Poll() { Call(game::kPointerPoll); }
  Rows rows_{game::kPointerPoll, game::kPointerReset};
  StandIns stand_ins_;
  std::vector<i32> probes_, reads_;
  i32 device_at_ = 1;
  u32 device_ = 0x30;
  u8 fresh_ = 1, buttons_ = 0;
  bool probe_fails_ = false, read_fails_ = false;
};

TEST_F(PointerPoll, ResetGivesTheIdleStateAndLeavesTheReceiveArea) {
  const MemorySnapshot before({{kState, 84}});
  const CallResult r = Call(game::kPointerReset, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, kState);
  EXPECT_EQ(before.ChangesOutside({{kState + 0x40, 20}}), "");
  // Read as little-endian fields, the word at 0x44 is 256, the byte at 0x4E is the index to probe
  // first (1), and 0x4F is the device byte, 0xFF when there is none.
  EXPECT_EQ(GetBytes(kState + 0x40, 20),
            (std::vector<u8>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0, 0, 0, 0}));
}

// Index 0 is never probed, so a device placed there is never found. Both frames must start again
// at 1, because a fruitless search leaves no index to remember.
TEST_F(PointerPoll, NoDeviceProbesOneAndTwoThenResets) {
  device_at_ = 0;
  Call(game::kPointerReset);
  for (int frame = 0; frame < 2; ++frame) {
    Poll();
    EXPECT_EQ(Get8(kState + 0x4E), 1u);
    EXPECT_EQ(Get8(kState + 0x4F), 0xFFu);
  }
  EXPECT_EQ(probes_, (std::vector<i32>{1, 2, 1, 2}));
  EXPECT_TRUE(reads_.empty());
}

TEST_F(PointerPoll, ADeviceAtIndexTwoIsReadAndProbedFirstFromThenOn) {
  device_at_ = 2;
  // The word differs from -1 although its low byte is 0xFF, so the device counts as present. The
  // read then receives that byte sign-extended, hence -1 in both reads.
  device_ = 0x1FF;  // low byte 0xff: passed on as -1
  Call(game::kPointerReset);
  Poll();
  Poll();
  // The first poll searches 1, then 2. The second goes straight to 2, so a found index must
  // survive in the record between polls.
  EXPECT_EQ(probes_, (std::vector<i32>{1, 2, 2}));
  EXPECT_EQ(reads_, (std::vector<i32>{-1, -1}));
  EXPECT_EQ(Get8(kState + 0x53), 1u);
  EXPECT_EQ(Get16(kState + 0x48), 0xFFFEu);
  EXPECT_EQ(Get16(kState + 0x4A), 5u);
  EXPECT_EQ(Get16(kState + 0x4C), 0x8003u);
}

// Each button bit has its own byte counter from 0x50 on. Mask 0x05 sets bits 0 and 2, so 0x50 and
// 0x52 count while 0x51 stays 0.
TEST_F(PointerPoll, HeldButtonsCountToTwoFiftyFiveAndStaleDataKeepsTheBits) {
  Call(game::kPointerReset);
  buttons_ = 0x05;
  for (int f = 1; f <= 300; ++f) {
    Poll();
    if (f == 1 || f == 254 || f == 255 || f == 300) {
      // The counter saturates instead of wrapping: after 300 polls a wrapped byte would read 44,
      // not 255.
      EXPECT_EQ(Get8(kState + 0x50), static_cast<u8>(f < 255 ? f : 255)) << f;
      EXPECT_EQ(Get8(kState + 0x52), static_cast<u8>(f < 255 ? f : 255)) << f;
      EXPECT_EQ(Get8(kState + 0x51), 0u);
    }
  }
  // With stale data the button byte just received is ignored. The held word stays 5 and the
  // counters stay at their limit, but the movement is zeroed so that an old motion is not applied
  // twice.
  fresh_ = 0;
  buttons_ = 0;
  Poll();
  EXPECT_EQ(Get8(kState + 0x53), 0u);
  EXPECT_EQ(Get32(kState + 0x40), 5u);
  EXPECT_EQ(Get16(kState + 0x48), 0u);
  EXPECT_EQ(Get16(kState + 0x4A), 0u);
  EXPECT_EQ(Get16(kState + 0x4C), 0u);
  EXPECT_EQ(Get8(kState + 0x50), 255u);
  // Once the same empty button byte arrives as new data, it counts as a release and the counter
  // drops to 0.
  fresh_ = 1;
  Poll();
  EXPECT_EQ(Get8(kState + 0x50), 0u);
}

// A nonzero return from either service puts the idle record back, which also drops the hold
// counters. The second argument of the wait tells the clients apart: 0 for the probe, 1 for the
// read.
TEST_F(PointerPoll, AFailedCallResetsTheRecordAndStillWaitsForThatClient) {
  Call(game::kPointerReset);
  buttons_ = 1;
  Poll();
  read_fails_ = true;
  Poll();
  EXPECT_EQ(Get8(kState + 0x50), 0u);
  EXPECT_EQ(Get8(kState + 0x4F), 0xFFu);
  EXPECT_EQ(Get32(kState + 0x44), 256u);
  const auto& waits = stand_ins_.Calls(game::kRpcWait);
  EXPECT_EQ(waits.back().Arg(1), 1u);
  probe_fails_ = true;
  read_fails_ = false;
  Poll();
  EXPECT_EQ(stand_ins_.Calls(game::kRpcWait).back().Arg(1), 0u);
  // The failed probe still wrote a valid device word, yet no third read follows: the return value
  // is checked before the answer is used.
  EXPECT_EQ(reads_.size(), 2u);
}

// ---- the root cell ----

constexpr u32 kWidget = 0x01C20000, kCopy = 0x01C30000, kWorking = 0x01C40000, kExchanged = 0x01C40400;

TEST(RootCell, CreationMakesTheKindOneCellAndTheWidgetAfterIt) {
  Rows rows({game::kRootMake, game::kTakeCell, game::kSpriteCell});
  StandIns stand_ins;
  stand_ins.Add(game::kGridMake, StandIns::Returns(kWidget));
  LayArena();
  std::vector<u8> row(32);
  for (u32 i = 0; i < 32; ++i) row[i] = static_cast<u8>(0x60 + i);
  PutBytes(game::kSpriteRows, row);
  const CallResult r = Call(game::kRootMake, {0x01230000}, Returns::kWord);
  const u32 root = CellOf(0, 0);
  ASSERT_EQ(r.v0, root);
  EXPECT_EQ(Get8(root), 0u);
  EXPECT_EQ(Get32(root + 4), game::kRootPulse);
  EXPECT_EQ(Get32(root + 32), CellOf(0, 1));
  EXPECT_EQ(Get32(root + 36), kWidget);
  EXPECT_EQ(Get32(root + 40), 0u);
  EXPECT_EQ(GetBytes(root + 44, 3), (std::vector<u8>{0, 0, 0}));
  EXPECT_EQ(stand_ins.Calls(game::kGridMake)[0].Arg(0), 0x01230000u);
  const u32 k1 = CellOf(0, 1);
  EXPECT_EQ(Get8(k1), 1u);
  // The row takes 32 bytes in the table but 28 are compared, since the cell's own position starts
  // at offset 44, right after 16 + 28.
  EXPECT_EQ(GetBytes(k1 + 16, 28), std::vector<u8>(row.begin(), row.begin() + 28));
  // Sprite positions are in sixteenths of a pixel: 240 is 15 x 16 and 384 is 24 x 16.
  EXPECT_EQ(Get16(k1 + 44), 240u);
  EXPECT_EQ(Get16(k1 + 46), 384u);
  EXPECT_EQ(Get32(k1 + 48), 128u);
  EXPECT_EQ(Get32(k1 + 52), 0x57D96u);
  EXPECT_EQ(Get32(k1 + 56), 0xF4640u);
  EXPECT_EQ(Get8(k1 + 60), 0u);
  // Pool 0 full: nothing at all.
  LayArena();
  // The byte at offset 1 marks a cell as taken. Marking all 608 leaves the root creation nothing
  // to take.
  for (u32 i = 0; i < 608; ++i) Put8(CellOf(0, i) + 1, 1);
  EXPECT_EQ(Call(game::kRootMake, {1}, Returns::kWord).v0, 0u);
  // The count still includes the successful creation above, so 1 means the failed one never
  // reached the widget's creator.
  EXPECT_EQ(stand_ins.Calls(game::kGridMake).size(), 1u);
}

class RootPulse : public testing::Test {
 protected:
  void SetUp() override {
    stand_ins_.Add(game::kFlushCache);
    stand_ins_.Add(game::kImageUpload);
    stand_ins_.Add(game::kGsRegister);
    Put32(game::kPaletteWord, kWorking);
    Put32(game::kExchangedTable, kExchanged);
    Put32(game::kGridWord, kCopy);
    // Entry e is a grey of level e with alpha e & 0x7F, for example 0x48C8C8C8 for entry 200. No
    // two entries match, so a misplaced one shows. The table sits at 16416 = 32 + 128 x 128, after
    // the header and one byte per texel.
    for (u32 e = 0; e < 256; ++e) Put32(kCopy + 16416 + 4 * e, 0x01000000u * (e & 0x7F) + 0x010101u * e);
    root_ = heap_.Record(256, {U32(36, kWidget), U32(4, game::kRootPulse)});
  }
  Rows rows_{game::kRootPulse, game::kRootWatch};
  StandIns stand_ins_;
  FixtureHeap heap_;
  u32 root_ = 0;
};

// The glow moves 0.75 a call: 64 calls take it to 48, where the direction byte turns to 1, and 64
// more bring it back to 0, where it turns to 0 again. The steps are exact in binary, so the floats
// can be compared for equality.
TEST_F(RootPulse, GlowRisesAndFallsByThreeQuartersAndBecomesEntryZerosRed) {
  struct Point {
    int calls;
    float glow;
    u8 dir;
  };
  int done = 0;
  for (const Point& p : {Point{1, 0.75f, 0}, Point{2, 1.5f, 0}, Point{63, 47.25f, 0}, Point{64, 48.0f, 1},
                         Point{65, 47.25f, 1}, Point{128, 0.0f, 0}, Point{129, 0.75f, 0}}) {
    while (done < p.calls) {
      Call(game::kRootPulse, {root_});
      ++done;
    }
    EXPECT_EQ(GetF32(root_ + 40), p.glow) << p.calls;
    EXPECT_EQ(Get8(root_ + 44), p.dir) << p.calls;
  }
  // Entry 0 carries the truncated glow of this call: 0.75 -> 0 on the first, 47.25 -> 47.
  Call(game::kRootPulse, {root_});  // 1.5
  // Call 130 has glow 1.5, truncated to 1 in the low byte, which is red. The alpha 0x80 is set by
  // the step itself, as entry 0 of the copy is all zero.
  EXPECT_EQ(Get32(kWorking), 0x80000001u);
  for (u32 e = 1; e < 256; ++e) ASSERT_EQ(Get32(kWorking + 4 * e), Get32(kCopy + 16416 + 4 * e)) << e;
}

TEST_F(RootPulse, ExchangedTableSwapsBitsThreeAndFourAndUploadsGoOutInOrder) {
  Call(game::kRootPulse, {root_});
  EXPECT_EQ(Get32(kWorking), 0x80000000u);
  for (u32 e = 0; e < 256; ++e) {
    // Bits 3 and 4 trade places and the rest stay: entry 43 (32 + 8 + 3) goes to 51 (32 + 16 + 3),
    // while entry 24, with both bits set, stays put.
    const u32 p = (e & ~0x18u) | ((e & 8) ? 16 : 0) | ((e & 16) ? 8 : 0);
    ASSERT_EQ(Get32(kExchanged + 4 * p), Get32(kWorking + 4 * e)) << e;
  }
  // These two pairs are written out by hand so that the check does not rest on the loop's formula
  // alone.
  EXPECT_EQ(Get32(kExchanged + 4 * 16), Get32(kWorking + 4 * 8));
  EXPECT_EQ(Get32(kExchanged + 4 * 8), Get32(kWorking + 4 * 16));
  // The cache flush has to come first, because the uploads read main memory and would otherwise
  // miss table entries still in the data cache. The register write closes the sequence once the
  // new texels and tables are sent.
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kFlushCache, game::kImageUpload, game::kImageUpload, game::kImageUpload,
                                    game::kImageUpload, game::kGsRegister}));
  const auto& up = stand_ins_.Calls(game::kImageUpload);
  // Columns are source, destination, side length and pixel format. The picture is 128 x 128 at one
  // byte per texel; each palette goes as 16 x 16 words, which is its 256 entries.
  const u32 expected[4][4] = {{kCopy + 32, 0x1FD0, 128, 0x13}, {kCopy + 16416, 0x3D78, 16, 0},
                              {kWorking, 0x3C9C, 16, 0}, {kExchanged, 0x3C98, 16, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(up[i].Arg(0), expected[i][0]);
    EXPECT_EQ(up[i].Arg(1), expected[i][1]);
    EXPECT_EQ(up[i].Arg(2), 0u);
    EXPECT_EQ(up[i].Arg(3), 0u);
    EXPECT_EQ(up[i].Arg(4), expected[i][2]);
    EXPECT_EQ(up[i].Arg(5), expected[i][2]);
    EXPECT_EQ(up[i].Arg(6), expected[i][3]);
  }
  EXPECT_EQ(stand_ins_.Calls(game::kGsRegister)[0].Arg(0), 0x3Fu);
  EXPECT_EQ(static_cast<u32>(stand_ins_.Calls(game::kGsRegister)[0].Arg(1)), 0xFFFFFFFFu);
}

// Shutdown takes two stages. The byte at 183 of the widget makes the pulse step replace itself
// with the watch, which then waits until the byte at 185 reads 3; at 2 it must leave everything
// alone.
TEST_F(RootPulse, ExitByteSwitchesToTheEndWatchWhichReleasesTheFinishedWidget) {
  Put8(kWidget + 183, 1);
  Call(game::kRootPulse, {root_});
  EXPECT_EQ(Get32(root_ + 4), game::kRootWatch);
  EXPECT_EQ(stand_ins_.Calls(game::kImageUpload).size(), 4u);  // that call still uploads
  Put8(kWidget + 185, 2);
  Call(game::kRootWatch, {root_});
  EXPECT_EQ(Get32(root_ + 36), kWidget);
  EXPECT_EQ(Get8(root_ + 45), 0u);
  Put8(kWidget + 185, 3);
  Call(game::kRootWatch, {root_});
  // The release sets the widget's byte 2, then drops the root's pointer and step so that neither
  // is used again. Byte 45 of the root is the end flag that the submenu loop polls.
  EXPECT_EQ(Get8(kWidget + 2), 1u);
  EXPECT_EQ(Get32(root_ + 36), 0u);
  EXPECT_EQ(Get32(root_ + 4), 0u);
  EXPECT_EQ(Get8(root_ + 45), 1u);
}

// ---- the nested submenu frame loop ----

constexpr u32 kFrameCalls[] = {0x002304A8, 0x00235D00, 0x001B3B10, 0x001ED640, 0x001ED4C0, 0x001ED518, 0x001EDB08,
                               0x001EDBA8, 0x001ED570, 0x001ED5C8, 0x00196F38, 0x002303C8, 0x001ED3C0, 0x00281C38,
                               0x00232178, 0x00281C38, 0x001ED288, 0x00281C38, 0x00232178, 0x00281C38};

class NestedLoop : public testing::Test {
 protected:
  static constexpr u32 kRecord = 0x01C80000, kRoot = 0x01CA0000;
  void SetUp() override {
    std::vector<u8> rec(17440);
    // As 7 is odd, the pattern repeats only every 256 bytes, so a copy that is off by a few bytes
    // cannot compare equal.
    for (u32 i = 0; i < rec.size(); ++i) rec[i] = static_cast<u8>(i * 7 + 3);
    PutBytes(kRecord, rec);
    record_ = rec;
    stand_ins_.Add(game::kHeapAlloc, [this](Context& c) { c.gpr[kV0] = arena_; });
    stand_ins_.Add(game::kFree);
    stand_ins_.Add(game::kAlphaFix, [](Context& c) {
      const u32 t = static_cast<u32>(c.gpr[kA0]);
      for (u32 e = 1; e < 256; ++e) Put8(t + 4 * e + 3, 128);
    });
    stand_ins_.Add(game::kFlushCache);
    stand_ins_.Add(game::kRootMake, [this](Context& c) { c.gpr[kV0] = root_; });
    stand_ins_.Add(game::kImageUpload);
    stand_ins_.Add(game::kGsRegister);
    stand_ins_.Add(game::kFrameStart);
    for (u32 f : kFrameCalls) {
      if (f == game::kLayer || f == 0x002304A8) continue;
      stand_ins_.Add(f);
    }
    stand_ins_.Add(game::kPointerPoll);
    stand_ins_.Add(game::kLayer, [this](Context& c) {
      // The layer runs twice a frame, with 0 and then 1. Counting just the second pass makes the
      // count equal to frames, and the end flag goes up in the middle of the last one.
      if (c.gpr[kA0] == 1 && ++passes_ == frames_) Put8(kRoot + 45, 1);
    });
  }
  Rows rows_{game::kRecordSubmenu, game::kArenaReset, game::kPointerReset};
  StandIns stand_ins_;
  std::vector<u8> record_;
  u32 arena_ = 0x01000000, root_ = kRoot;
  int passes_ = 0, frames_ = 3;
};

TEST_F(NestedLoop, RunsItsFramesUntilTheEndFlagThenPutsTheCallersPictureBack) {
  Put8(kRoot + 45, 0);
  const CallResult r = Call(game::kRecordSubmenu, {kRecord}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  // The work area begins 0x40000 into the allocation. Its parts follow one another: two palettes
  // of 1024 bytes, then the record's copy at 2048, whose 17440 bytes end at 19488, where the next
  // area starts.
  const u32 q = arena_ + 0x40000;
  EXPECT_EQ(Get32(0x004415F4), arena_);
  EXPECT_EQ(Get32(game::kPaletteWord), q);
  EXPECT_EQ(Get32(game::kExchangedTable), q + 1024);
  EXPECT_EQ(Get32(game::kGridWord), q + 2048);
  EXPECT_EQ(Get32(game::kWorkArea1), q + 19488);
  EXPECT_EQ(Get32(game::kBitBufferWord), q + 54368);
  EXPECT_EQ(Get32(game::kAuxWord), q + 0xDC80);
  EXPECT_EQ(Get8(q + 0xDC80 + 0x4F), 0xFFu);
  // The copy and the working table: alpha 128 from entry 1 on, entry 0 and the caller untouched.
  std::vector<u8> copy = record_;
  for (u32 e = 1; e < 256; ++e) copy[16416 + 4 * e + 3] = 128;
  EXPECT_EQ(GetBytes(q + 2048, 17440), copy);
  EXPECT_EQ(GetBytes(q, 1024), std::vector<u8>(copy.begin() + 16416, copy.end()));
  EXPECT_EQ(GetBytes(kRecord, 17440), record_);
  EXPECT_EQ(Get8(kRoot + 2), 1u);
  // Three frames, the frame start between them only.
  std::vector<u32> expected = {game::kHeapAlloc, game::kAlphaFix, game::kFlushCache, game::kRootMake,
                               game::kFlushCache};
  for (int f = 0; f < 3; ++f) {
    if (f > 0) expected.push_back(game::kFrameStart);
    // The last frame has the full list too: a flag raised inside a frame does not cut it short.
    expected.insert(expected.end(), std::begin(kFrameCalls), std::end(kFrameCalls));
  }
  expected.insert(expected.end(),
                  {game::kImageUpload, game::kImageUpload, game::kGsRegister, game::kFree, game::kFlushCache});
  ASSERT_EQ(stand_ins_.Order(), expected);
  const auto& up = stand_ins_.Calls(game::kImageUpload);
  // The restoring uploads read the caller's record, not the copy, whose alphas were changed. Their
  // destinations 8144 and 15736 are 0x1FD0 and 0x3D78, the ones the pulse step overwrites each
  // frame.
  EXPECT_EQ(up[0].Arg(0), kRecord + 32);
  EXPECT_EQ(up[0].Arg(1), 8144u);
  EXPECT_EQ(up[0].Arg(4), 128u);
  EXPECT_EQ(up[0].Arg(5), 128u);
  EXPECT_EQ(up[0].Arg(6), 19u);
  EXPECT_EQ(up[1].Arg(0), kRecord + 16416);
  EXPECT_EQ(up[1].Arg(1), 15736u);
  EXPECT_EQ(up[1].Arg(6), 0u);
  EXPECT_EQ(stand_ins_.Calls(game::kFree)[0].Arg(0), arena_);
  EXPECT_EQ(stand_ins_.Calls(game::kHeapAlloc)[0].Arg(0), 0x80000u);
  EXPECT_EQ(stand_ins_.Calls(game::kHeapAlloc)[0].Arg(1), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kRootMake)[0].Arg(0), kRecord);
  EXPECT_EQ(stand_ins_.Calls(game::kLayer)[0].Arg(0), 0u);
  EXPECT_EQ(stand_ins_.Calls(game::kLayer)[1].Arg(0), 1u);
}

TEST_F(NestedLoop, AnEndFlagRaisedInTheFirstFrameRunsExactlyOne) {
  frames_ = 1;
  // Moving Q by 16, from 0x01040000 to 0x01040010, moves the pointer record by 32, from 0x0104DC80
  // to 0x0104DCA0. Its offset from Q therefore depends on Q's alignment and cannot be taken as
  // fixed.
  arena_ = 0x01000010 - 0x40000 + 0x40000;  // Q = 64n + 16
  Call(game::kRecordSubmenu, {kRecord}, Returns::kWord);
  EXPECT_EQ(stand_ins_.Calls(game::kFrameStart).size(), 0u);
  EXPECT_EQ(stand_ins_.Calls(game::kPointerPoll).size(), 1u);
  EXPECT_EQ(Get32(game::kAuxWord), arena_ + 0x40000 + 0xDC90);
}

// Each failure stops at a different depth: a null record before the first call, a failed
// allocation before the pools are touched, and a missing root after the arena exists, so that one
// must also free it.
TEST_F(NestedLoop, FailuresGiveMinusOne) {
  const MemorySnapshot before({{0x00440D90, 0x20}, {game::kPoolWords, 24}});
  EXPECT_EQ(Call(game::kRecordSubmenu, {0}, Returns::kWord).v0, 0xFFFFFFFFFFFFFFFFull);
  EXPECT_TRUE(stand_ins_.Order().empty());
  arena_ = 0;
  // The nonzero seed shows that the allocation's result is stored before it is tested, leaving 0
  // here on failure.
  Put32(0x004415F4, 0x1234);
  EXPECT_EQ(Call(game::kRecordSubmenu, {kRecord}, Returns::kWord).v0, 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(Get32(0x004415F4), 0u);
  EXPECT_EQ(before.Describe(), "");
  arena_ = 0x01000000;
  root_ = 0;
  EXPECT_EQ(Call(game::kRecordSubmenu, {kRecord}, Returns::kWord).v0, 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(stand_ins_.Calls(game::kFree).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kImageUpload).size(), 0u);
  EXPECT_EQ(stand_ins_.Calls(game::kPointerPoll).size(), 0u);
}

}  // namespace
