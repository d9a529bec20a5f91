// The setup model object's update frame by frame at its interface: the real first parse, read
// start, kind search, byte copy and VU0 matrix routines, and stand-ins for the heap, the picture
// upload (its calls checked by their registers here; 001c22b0_upload_chain_test.cpp runs it for
// real into the software GS), the disc archive's read
// (which finishes when the test sets the read channel's word, as the archive's poll does), the
// parameter rebuild and the part-tree walker. Expected values are the routines' numbers: the
// create's positions and bounds, the fade and slide steps, the slot tables, written out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// The addresses lie far apart, so a pointer in an expectation names its source: the menu block,
// the old part block or the allocator's first result. kTable holds a pair of words for each of 14
// slots, slot s at kTable + 8 * s. It ends at 0xA2F0 + 112 = 0xA360, the menu offset of slot 10's
// extra picture word.
constexpr u32 kSize = 1680, kMenu = 0x00800000, kTable = kMenu + 0xA2F0, kOldBlock = 0x00A00000,
              kNewBlockAddress = 0x01000000;

// Call site n sits 8 * n bytes into the update and returns 8 bytes further on: SiteRa(26) is +216.
u32 SiteRa(u32 n) { return game::kModelUpdate + 8 * n + 8; }

// A PartDataBlock at block: kinds in list order; entry k at +0x100 + 0x100 k, 0x40 + 8 k bytes of
// the pattern (k << 4) + i + tag.
void LayBlock(u32 block, const std::vector<u8>& kinds, u8 tag = 0) {
  // The list has room for ten kinds, so a longer kinds vector would write past it. Places not used
  // hold 0xFF, which is none of the kinds laid in these tests.
  std::vector<u8> list(10, 0xFF);
  for (u32 k = 0; k < kinds.size(); ++k) list[k] = kinds[k];
  PutBytes(block + 6, list);
  for (u32 k = 0; k < kinds.size(); ++k) {
    // Ten entries at most give a largest size of 0x40 + 8 * 9 = 0x88, below the spacing of 0x100,
    // so entries do not overlap. The offset table ends at 0x34 + 40 = 0x5C, ahead of the first
    // entry.
    const u32 offset = 0x100 + 0x100 * k, size = 0x40 + 8 * k;
    // The size table has only eight words: a ninth would go to 0x14 + 32 = 0x34 and overwrite the
    // first offset.
    if (k < 8) Put32(block + 0x14 + 4 * k, size);
    Put32(block + 0x34 + 4 * k, offset);
    for (u32 i = 0; i < size; ++i) Put8(block + offset + i, static_cast<u8>((k << 4) + i + tag));
  }
}
u32 Entry(u32 block, u32 k) { return block + 0x100 + 0x100 * k; }
u32 EntrySize(u32 k) { return 0x40 + 8 * k; }

class ModelUpdate : public ::testing::Test {
 protected:
  // The record starts as the create leaves it for slot 0: sliding in, alpha 0, X on its lower
  // bound. The depth 30 is on purpose none of the views' depths (10 to 23), so a depth taken over
  // by a rebuild shows.
  void SetUp() override {
    record_ = heap_.Record(kSize);
    PutRecord(record_, {U32(0, 11), F32(1488, 128), F32(1492, 128), F32(1496, 128), F32(1500, 0), U64(1552, 0x44),
                        U64(1560, 0x48), F32(1568, 142), F32(1572, 95), F32(1576, 30), F32(1588, 172), F32(1592, 142),
                        F32(1596, 202), F32(1600, 95), F32(1604, 75), F32(1608, 115), U8(1661, 1), U8(1662, 0),
                        U8(1663, 2)});
    Put32(game::kRecordPtr, record_);
    Put8(game::kLoadState, 10);
    Put32(game::kDataWord, kMenu);
    // With steps of 32 a full fade between 0 and 128 takes four frames.
    PutF32(game::kFadeInStep43FB2C, 32);
    PutF32(game::kFadeOutStep43FB30, 32);
    PutF32(game::kTurnStep, 0.25f);
    PutF32(game::kTurnUpper, 6);
    PutF32(game::kTurnDown, 6);
    PutF32(game::kTurnLower, -6);
    PutF32(game::kTurnUp, 6);
    PutF32(game::kTurnExtraUpper, 3);
    PutF32(game::kTurnExtraDown, 6);
    PutF32(game::kExitFadeStep, 16);
    // The sine series of the VU0 rotation routines: the Taylor terms of x^9, x^7, x^5, x^3.
    PutVec(game::kCoefficients, 1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6);
    // Each table's value depends on the slot, so a wrong index gives a wrong number. Slot 6, for
    // example, has block size 0x1600 and a view with depth 16 and offsets -9 and 6; its file
    // number would be 700 + 7.
    for (u32 slot = 0; slot < 14; ++slot) {
      Put32(game::kPartListA + 4 * slot, slot + 1);
      Put32(game::kPartListB + 4 * slot, 0);
      Put32(game::kPartFileBase + 4 * slot, 100 * slot + 100);
      Put32(game::kBlockSizes + 4 * slot, 0x1000 + 0x100 * slot);
      views_[slot] = heap_.Record(128, {F32(120, 10.0f + slot), U16(124, static_cast<u16>(-3 - slot)),
                                        U16(126, static_cast<u16>(slot))});
      Put32(game::kEntryTable + 4 * slot, views_[slot]);
    }
    LayBlock(kOldBlock, {0, 1, 2});
    // The first tree's word must point into the current block, or the posing skips the tree.
    Put32(game::kCurrentBlock, kOldBlock);
    Put32(record_ + 1628, Entry(kOldBlock, 2));
    Put32(game::kReadDone, 1);
    // Held in an optional so that a test can drop this set and install its own, with a fresh log
    // for each case.
    s_.emplace();
    // Hands out rising addresses rounded up to 64 KiB, so a request for 0x1000 bytes moves the
    // next one by 0x10000. Freed memory is not given out again, which keeps stale pointers
    // distinguishable.
    s_->Add(game::kAllocate, [this](lifted::Context& c) {
      const u32 block = next_;
      next_ += (static_cast<u32>(c.gpr[lifted::kA0]) + 0xFFFF) & ~0xFFFFu;
      c.gpr[lifted::kV0] = block;
    });
    s_->Add(game::kHeapFree);
    s_->Add(game::kUpload, StandIns::Returns(1));
    // A 0 in the channel's word means the read is still running. It stays so until the test puts
    // another value there.
    s_->Add(game::kReadFile, [](lifted::Context& c) {
      Put32(game::kReadDone, 0);
      c.gpr[lifted::kV0] = 0;
    });
    s_->Add(game::kParameters);
    s_->Add(game::kTreeWalk, [](lifted::Context&) { Put32(game::kWalkCounter, 3); });
  }
  // One call is one frame, with the object's slot 11 as its argument. All state lies in guest
  // memory, so calling this repeatedly chains frames.
  void Frame() { Call(game::kModelUpdate, {11}); }
  float Alpha() const { return GetF32(record_ + 1500); }
  float X() const { return GetF32(record_ + 1568); }
  float Y() const { return GetF32(record_ + 1572); }
  u8 Mode() const { return Get8(record_ + 1661); }
  std::vector<std::pair<u32, u32>> Uploads() const {
    std::vector<std::pair<u32, u32>> out;
    for (const RecordedCall& call : s_->Calls(game::kUpload)) {
      EXPECT_EQ((std::vector<u64>{call.Arg(1), call.Arg(3), call.Arg(4)}), (std::vector<u64>{0, 0, 0}));
      out.emplace_back(static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(2)));
    }
    return out;
  }
  std::vector<u32> Frees() const {
    std::vector<u32> out;
    for (const RecordedCall& call : s_->Calls(game::kHeapFree)) out.push_back(static_cast<u32>(call.Arg(0)));
    return out;
  }

  Rows rows_{game::kModelUpdate, game::kFirstParse, game::kStartRead, game::kFindEntry,
             game::kMemCopy,     game::kIdentity4,  game::kRotate,    0x0028A900,
             0x0028A9A8,         0x0028AA50,        0x0028A888,       game::kTranslate};
  std::optional<StandIns> s_;
  FixtureHeap heap_;
  u32 record_ = 0, next_ = kNewBlockAddress;
  u32 views_[14] = {};
};

// The counter is a signed byte, so 0x80 is -128 and lies below 10. At 5 the update waits for the
// first file: with the read channel's word at 0 nothing happens, with 106 it goes on to 10 in the
// same frame.
TEST_F(ModelUpdate, ACounterBelow10ChangesNothingAndTheFirstFileFrameRunsEveryPhase) {
  for (u8 counter : {9, 5, 0x80}) {
    SCOPED_TRACE(int{counter});
    Put8(game::kLoadState, counter);
    Put32(game::kReadDone, counter == 5 ? 0 : 1);
    MemorySnapshot before({{record_, kSize}, {0x00440B00, 0x1000}});
    Frame();
    EXPECT_EQ(before.Describe(), "");
    EXPECT_TRUE(CallsAre(*s_, {}));
  }
  // The first file has arrived: the counter goes to 10, the first parse runs, then all phases.
  Put8(game::kLoadState, 5);
  Put32(game::kReadDone, 106);
  Frame();
  EXPECT_EQ(Get8(game::kLoadState), 10u);
  EXPECT_EQ(Get32(record_ + 1624), Entry(kOldBlock, 0)) << "first parse";
  // The copy is the first allocation of this test, so it gets the allocator's start address.
  EXPECT_EQ(Get32(record_ + 1636), kNewBlockAddress) << "first parse's picture copy";
  EXPECT_EQ(Alpha(), 32.0f) << "slide-in step";
  EXPECT_EQ(GetF32(record_ + 1508), 0.25f) << "turntable";
  EXPECT_EQ(GetF32(record_ + 144 + 56), 30.0f) << "base matrix: z of the translation row";
  EXPECT_EQ(s_->Calls(game::kTreeWalk).size(), 1u);
}

TEST_F(ModelUpdate, OnePartChangeFromTheFirstSlideInToTheNewModelAtRest) {
  Put32(game::kPartSlot, 0);
  Put32(game::kPartListA, 5);  // file 105
  // The read stand-in lays the new part's file into the block it is given.
  s_->Add(game::kReadFile, [](lifted::Context& c) {
    // The tag keeps the new bytes apart from the old block's: entry 1 begins with 0x50 here and
    // with 0x10 there. The first model stands at position 1 and not 0, so the update has to search
    // by kind to find it.
    LayBlock(static_cast<u32>(c.gpr[lifted::kA1]), {3, 0, 1, 2, 1}, 0x40);
    Put32(game::kReadDone, 0);
    c.gpr[lifted::kV0] = 0;
  });
  // Stands for slot 0's present model, which the rebuild has to free before it puts the new one in
  // this word.
  Put32(kTable, 0x00A80000);
  struct Step {
    u64 pad;
    u8 progress, gate_before;
    u32 done_before;  // 0: leave the read channel's word
    float alpha, x;
    u8 mode, load, gate_after;
  };
  // Frames 1-4 end the first slide-in (X placed on the rest at once, as the step passes it);
  // frame 5 presses right; frames 6-10 slide out (the read starts at 6, ends before 9); frame 10
  // starts the slide-in from the right bound; frame 11 rebuilds; frames 11-15 slide in.
  // clang-format off
  const Step steps[] = {
      {0, 10, 0, 0, 32, 172, 1, 0, 0},     {0, 10, 0, 0, 64, 172, 1, 0, 0},
      {0, 10, 0, 0, 96, 172, 1, 0, 0},     {0, 10, 0, 0, 128, 172, 255, 0, 0},
      {0x20, 10, 0, 0, 128, 172, 0, 0, 0}, {0, 15, 0, 0, 96, 166, 0, 3, 0},
      {0, 15, 0, 0, 64, 160, 0, 3, 0},     {0, 15, 0, 0, 32, 154, 0, 3, 0},
      {0, 15, 0, 106, 0, 148, 0, 1, 0},    {0, 15, 0, 0, 0, 202, 1, 1, 1},
      {0, 15, 2, 0, 32, 196, 1, 1, 2},     {0, 15, 0, 0, 64, 190, 1, 1, 0},
      {0, 15, 0, 0, 96, 184, 1, 1, 0},     {0, 15, 0, 0, 128, 178, 1, 1, 0},
      {0, 15, 0, 0, 128, 172, 255, 1, 0},
  };
  // clang-format on
  u32 frame = 0;
  // While sliding out X falls by 6 a frame, 166 at frame 6 to 148 at frame 9. At frame 10 it
  // reaches the bound 142 with alpha 0 and the file loaded, so it jumps to 202 and comes in from
  // there: 196 at frame 11, 172 at frame 15. Alpha is back at 128 by frame 14, but X is then 178,
  // so the slide-in lasts one frame more.
  for (const Step& step : steps) {
    ++frame;
    SCOPED_TRACE(frame);
    Put64(game::kMenuPadWord, step.pad);
    // Frame 5 raises the change request at counter 10. The read begins only at frame 6, when the
    // counter has come to 15.
    Put8(game::kLoadState, step.progress);
    // The update raises this word to 1 when the slide-out ends. The test answers with 2 before
    // frame 11, which lets the rebuild run; the update leaves the 2 in place, so the table puts it
    // back to 0 for frame 12.
    Put8(game::kAssemblyCheckRequest, step.gate_before);
    if (step.done_before != 0) Put32(game::kReadDone, step.done_before);
    // The logs grow over the whole test; the counts taken here turn the totals into the calls of
    // this frame alone.
    const size_t reads = s_->Calls(game::kReadFile).size(), rebuilds = s_->Calls(game::kParameters).size();
    Frame();
    EXPECT_EQ(Alpha(), step.alpha);
    EXPECT_EQ(X(), step.x);
    EXPECT_EQ(Y(), 95.0f);
    EXPECT_EQ(Mode(), step.mode);
    EXPECT_EQ(Get8(game::kPartDataState), step.load);
    EXPECT_EQ(Get8(game::kAssemblyCheckRequest), step.gate_after);
    EXPECT_EQ(Get8(record_ + 1669), frame == 5 ? 1u : 0u) << "change request";
    ASSERT_EQ(s_->Calls(game::kReadFile).size() - reads, frame == 6 ? 1u : 0u);
    EXPECT_EQ(s_->Calls(game::kParameters).size() - rebuilds, frame == 9 ? 1u : 0u);
    EXPECT_EQ(Get32(game::kScreenState), frame == 15 ? 2u : 0u) << "set only when a later slide-in ends";
    if (frame == 6) {
      // File 105 is slot 0's base 100 plus its list word 5, and the destination is the block
      // allocated in the same frame.
      const RecordedCall& read = s_->Calls(game::kReadFile).back();
      EXPECT_EQ((std::vector<u64>{read.Arg(0), read.Arg(1), read.Arg(2), read.Arg(3)}),
                (std::vector<u64>{105, kNewBlockAddress, 0, 0}));
      EXPECT_EQ(Get32(game::kNewBlock), kNewBlockAddress);
      EXPECT_EQ(s_->Calls(game::kAllocate).back().Arg(1), 1u);
    }
    if (frame == 10) {
      EXPECT_TRUE(s_->Calls(game::kUpload).empty());
    }
    if (frame == 11) {
      // The rebuild: the old block and slot 0's old model freed, the new block adopted.
      EXPECT_EQ(Frees(), (std::vector<u32>{kOldBlock, 0x00A80000}));
      EXPECT_EQ(Get32(game::kCurrentBlock), kNewBlockAddress);
      const u32 model = Get32(kTable);
      EXPECT_EQ(model, kNewBlockAddress + 0x50000);
      EXPECT_EQ(s_->Calls(game::kAllocate).back().Arg(0), 0x1000u);
      EXPECT_EQ(GetBytes(model, EntrySize(1)), GetBytes(Entry(kNewBlockAddress, 1), EntrySize(1)));
      EXPECT_EQ(Get32(record_ + 1624), Entry(kNewBlockAddress, 1));
      EXPECT_EQ(Get32(record_ + 1628), Entry(kNewBlockAddress, 3));
      EXPECT_EQ(GetF32(record_ + 1576), 10.0f);
      EXPECT_EQ(GetF32(record_ + 1580), -3.0f);
      EXPECT_EQ(GetF32(record_ + 1584), 0.0f);
      EXPECT_EQ(GetF32(record_ + 144 + 56), 10.0f) << "the new depth in the same frame";
      // The new block's pictures stand at positions 2 and 4; for slot 0 both go up with flag 0.
      EXPECT_EQ(Uploads(), (std::vector<std::pair<u32, u32>>{{Entry(kNewBlockAddress, 2), 0},
                                                             {Entry(kNewBlockAddress, 4), 0}}));
      EXPECT_EQ(s_->Calls(game::kTreeWalk).back().Arg(0), Entry(kNewBlockAddress, 3));
    }
  }
  EXPECT_EQ(Get8(record_ + 1668), 1u);
  EXPECT_EQ(s_->Calls(game::kTreeWalk).size(), 15u) << "tree 1 posed every frame";
  EXPECT_EQ(GetF32(record_ + 1508), 15 * 0.25f);
}

// The bits are tried in the order 0x10, 0x40, 0x20, 0x80, so 0xE0 gives direction 1 and 0xA0 gives
// 2. A press is ignored with a dialog open or with 0x2000, 0x10000000 or 0x20000000 also set. Bit
// 0x4000 and the upper 32 bits do not block it, and 0x00200000 alone is no direction.
TEST_F(ModelUpdate, TheDirectionInputTakesTheFirstDirectionAndIgnoresBlockedPresses) {
  struct Case {
    u64 pad;
    u8 dialog;
    int direction;  // -1: no swap
  };
  for (const Case& k : {Case{0x10, 0, 0}, Case{0x40, 0, 1}, Case{0x20, 0, 2}, Case{0x80, 0, 3}, Case{0x30, 0, 0},
                        Case{0xE0, 0, 1}, Case{0xA0, 0, 2}, Case{0x2020, 0, -1}, Case{0x10000020, 0, -1},
                        Case{0x20000080, 0, -1}, Case{0x00200000, 0, -1}, Case{0x0020000000000020ull, 0, 2},
                        Case{0x20, 1, -1}, Case{0x4020, 0, 2}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.pad << " " << int{k.dialog});
    // Each case starts idle and at full alpha. Direction 9 is none the update writes, so finding
    // it afterwards shows that the press was ignored.
    PutRecord(record_, {U8(1661, 255), U8(1663, 9), U8(1669, 0), F32(1500, 128), F32(1568, 172)});
    Put64(game::kMenuPadWord, k.pad);
    Put8(game::kDialog, k.dialog);
    Frame();
    if (k.direction < 0) {
      EXPECT_EQ(GetBytes(record_ + 1661, 1), (std::vector<u8>{255}));
      EXPECT_EQ(Get8(record_ + 1663), 9u);
      EXPECT_EQ(Get8(record_ + 1669), 0u);
    } else {
      EXPECT_EQ(Mode(), 0u);
      EXPECT_EQ(Get8(record_ + 1663), static_cast<u8>(k.direction));
      // The request is still up after the frame because the counter stands at 10, too low for the
      // read that would clear it.
      EXPECT_EQ(Get8(record_ + 1669), 1u);
      EXPECT_EQ(Alpha(), 128.0f) << "the slide-out starts on the next frame";
    }
  }
}

// Directions 0 to 3 slide out by Y +4, Y -4, X -6 and X +6. A slide-out ends when a bound is
// reached, alpha is 0 and the load state is 1; the model then starts its slide-in from the
// opposite bound. For direction 3, X 200 + 6 passes 202 and restarts at 142. A slide-in ends only
// with both X and Y at rest and alpha at 128.
TEST_F(ModelUpdate, SlidesMoveTheirAxisToTheBoundAndADialogFreezesThem) {
  struct Case {
    u8 mode, direction;
    float x, y, alpha;
    u8 load, dialog;
    float x_after, y_after, alpha_after;
    u8 mode_after;
  };
  for (const Case& k : {
           // Slide-out up: Y +4 to the lower bound 115; ends at a bound with alpha 0 and load 1.
           // clang-format off
           Case{0, 0, 172, 95, 128, 1, 0, 172, 99, 96, 0}, Case{0, 0, 172, 113, 32, 1, 0, 172, 75, 0, 1},
           Case{0, 1, 172, 77, 32, 1, 0, 172, 115, 0, 1}, Case{0, 3, 200, 95, 32, 1, 0, 142, 95, 0, 1},
           // At its bound but not faded out, or the file not there yet: it waits.
           Case{0, 2, 142, 95, 64, 1, 0, 142, 95, 32, 0}, Case{0, 2, 142, 95, 0, 3, 0, 142, 95, 0, 0},
           // An upward swap while X still stands at a bound passes the position test at once.
           Case{0, 0, 142, 95, 32, 1, 0, 142, 75, 0, 1},
           // Slide-in down: Y -4 to the rest 95; X off its rest keeps the slide-in going.
           Case{1, 1, 172, 101, 96, 1, 0, 172, 97, 128, 1}, Case{1, 1, 172, 97, 96, 1, 0, 172, 95, 128, 255},
           Case{1, 1, 160, 97, 128, 1, 0, 160, 95, 128, 1}, Case{1, 7, 172, 95, 96, 1, 0, 172, 95, 128, 255},
           // A dialog freezes both.
           Case{0, 2, 160, 95, 64, 1, 1, 160, 95, 64, 0}, Case{1, 2, 190, 95, 64, 1, 1, 190, 95, 64, 1},
           // Idle and other modes stand still.
           Case{255, 2, 150, 95, 64, 1, 0, 150, 95, 64, 255}, Case{7, 2, 150, 95, 64, 1, 0, 150, 95, 64, 7}}) {
           // clang-format on
    SCOPED_TRACE(::testing::Message() << int{k.mode} << " " << int{k.direction} << " " << k.x << " " << k.y);
    PutRecord(record_, {U8(1661, k.mode), U8(1663, k.direction), F32(1568, k.x), F32(1572, k.y), F32(1500, k.alpha),
                        U8(1668, 1)});
    Put8(game::kPartDataState, k.load);
    Put8(game::kDialog, k.dialog);
    Put8(game::kAssemblyCheckRequest, 0);
    Frame();
    EXPECT_EQ(X(), k.x_after);
    EXPECT_EQ(Y(), k.y_after);
    EXPECT_EQ(Alpha(), k.alpha_after);
    EXPECT_EQ(Mode(), k.mode_after);
    // The gate goes up to 1 only in the frame in which a slide-out turns into a slide-in.
    EXPECT_EQ(Get8(game::kAssemblyCheckRequest), k.mode == 0 && k.mode_after == 1 ? 1u : 0u);
  }
}

// The request must be exactly 1, so 2 and 0xFF start nothing. The counter is compared as a signed
// byte: 127 starts a read, 0x80 is -128 and does not.
TEST_F(ModelUpdate, TheChangeGateStartsAReadOnlyFromCounter15AndTheRebuildWaitsForTheDialog) {
  struct Case {
    u8 request, counter;
    bool read;
  };
  for (const Case& k : {Case{1, 14, false}, Case{1, 15, true}, Case{1, 127, true}, Case{1, 0x80, false},
                        Case{2, 20, false}, Case{0xFF, 20, false}}) {
    SCOPED_TRACE(::testing::Message() << int{k.request} << " " << int{k.counter});
    const size_t reads = s_->Calls(game::kReadFile).size();
    Put8(record_ + 1669, k.request);
    Put8(game::kLoadState, k.counter);
    Put32(game::kReadDone, 1);
    Put8(game::kPartDataState, 0);
    Frame();
    if (k.counter == 0x80) {
      EXPECT_EQ(Get8(record_ + 1669), 1u) << "a negative counter returns before every phase";
      continue;
    }
    EXPECT_EQ(s_->Calls(game::kReadFile).size() - reads, k.read ? 1u : 0u);
    // Starting the read uses up the request and sets the load state to 3. A request that starts no
    // read stays for a later frame.
    EXPECT_EQ(Get8(record_ + 1669), k.read ? 0u : k.request);
    EXPECT_EQ(Get8(game::kPartDataState), k.read ? 3u : 0u);
  }
  // Gate 2 with a dialog open: no rebuild until the dialog closes.
  Put8(game::kLoadState, 10);
  Put32(game::kNewBlock, 0x00B00000);
  LayBlock(0x00B00000, {0, 1, 2});
  Put8(game::kAssemblyCheckRequest, 2);
  Put8(game::kDialog, 1);
  Frame();
  EXPECT_EQ(Get32(game::kCurrentBlock), kOldBlock);
  // The gate is not put again here, so the rebuild in the next frame also shows that the blocked
  // frame left it at 2.
  Put8(game::kDialog, 0);
  Frame();
  EXPECT_EQ(Get32(game::kCurrentBlock), 0x00B00000u);
  EXPECT_EQ(Get32(game::kNewBlock), 0x00B00000u) << "the new block's word keeps its value";
}

// The first model goes to the slot's own pair, at 8 * slot. With the second-model flag set, slot 6
// puts the second model in the other word of its pair (+52). Slots 10 and 11 put it in the first
// word of each other's pair: slot 10 fills +80 and then +88, slot 11 the reverse, and each
// allocation has the size of the slot whose word it fills.
TEST_F(ModelUpdate, TheBlockSwapFillsTheSlotsPairsByTheSlotAndTheSecondModelFlag) {
  s_.reset();
  struct Case {
    u32 slot;
    u8 second;
    std::vector<u32> freed;                            // after the old block
    std::vector<std::pair<u32, u32>> filled;           // table word, entry copied
    std::vector<u32> sizes;                            // the allocations' sizes
  };
  // Block: 0 model, 1 picture, 2 model, 3 tree, 4 model, 5 tree, 6 tree, 7 tree.
  const u32 b = 0x00B00000;
  for (const Case& k : {
           Case{0, 0, {0xA0000000}, {{kTable + 0, 0}}, {0x1000}},
           Case{6, 1, {0xA0000030, 0xA0000034}, {{kTable + 48, 0}, {kTable + 52, 2}}, {0x1600, 0x1600}},
           Case{10, 1, {0xA0000050, 0xA0000058}, {{kTable + 80, 0}, {kTable + 88, 2}}, {0x1A00, 0x1B00}},
           Case{11, 1, {0xA0000058, 0xA0000050}, {{kTable + 88, 0}, {kTable + 80, 2}}, {0x1B00, 0x1A00}},
           Case{3, 0, {0xA0000018}, {{kTable + 24, 0}}, {0x1300}},
       }) {
    SCOPED_TRACE(k.slot);
    StandIns s;
    std::vector<u32> allocated;
    s.Add(game::kAllocate, [&](lifted::Context& c) {
      allocated.push_back(static_cast<u32>(c.gpr[lifted::kA0]));
      EXPECT_EQ(c.gpr[lifted::kA1], 1u);
      // Addresses follow the order of the calls, so the nth filled word must hold the nth address.
      c.gpr[lifted::kV0] = 0x01100000 + 0x10000 * static_cast<u32>(allocated.size() - 1);
    });
    s.Add(game::kHeapFree);
    s.Add(game::kUpload);
    s.Add(game::kTreeWalk);
    // Each word carries its own offset, so a freed address names the word it came from: 0xA0000030
    // is word 12, the first of slot 6's pair.
    for (u32 w = 0; w < 28; ++w) Put32(kTable + 4 * w, 0xA0000000 + 4 * w);
    LayBlock(b, {0, 1, 0, 2, 0, 2, 2, 2});
    // The pass before made b the current block. Without this line the first free would be b and
    // not the old block.
    Put32(game::kCurrentBlock, kOldBlock);
    Put32(game::kNewBlock, b);
    Put32(game::kPartSlot, k.slot);
    Put8(game::kCurrentPairFlag, k.second);
    // A held slot equal to the slot, and direction 0 below, keep the picture-copy refresh and the
    // sideways uploads out of this test. The refresh would allocate with a1 = 0 and fail the check
    // above.
    Put8(record_ + 1662, static_cast<u8>(k.slot));
    Put8(record_ + 1663, 0);
    Put8(game::kAssemblyCheckRequest, 2);
    Frame();
    std::vector<u32> frees;
    for (const RecordedCall& call : s.Calls(game::kHeapFree)) frees.push_back(static_cast<u32>(call.Arg(0)));
    std::vector<u32> expected_frees = {kOldBlock};
    for (u32 w : k.freed) expected_frees.push_back(w);
    EXPECT_EQ(frees, expected_frees);
    EXPECT_EQ(allocated, k.sizes);
    for (u32 n = 0; n < k.filled.size(); ++n) {
      const auto& [word, entry] = k.filled[n];
      EXPECT_EQ(Get32(word), 0x01100000 + 0x10000 * n);
      EXPECT_EQ(GetBytes(Get32(word), EntrySize(entry)), GetBytes(Entry(b, entry), EntrySize(entry)));
    }
    // Words outside the filled ones must keep their old pointers, since those models still belong
    // to other slots.
    for (u32 w = 0; w < 28; ++w) {
      bool filled = false;
      for (const auto& f : k.filled) filled = filled || f.first == kTable + 4 * w;
      if (!filled) {
        EXPECT_EQ(Get32(kTable + 4 * w), 0xA0000000 + 4 * w) << w;
      }
    }
    EXPECT_EQ(Get32(record_ + 1624), Entry(b, 0));
    EXPECT_EQ(GetF32(record_ + 1576), 10.0f + k.slot);
    EXPECT_EQ(GetF32(record_ + 1580), -3.0f - k.slot);
    EXPECT_EQ(GetF32(record_ + 1584), static_cast<float>(k.slot));
  }
}

// The list word at 4 * 4 = 16 is 0xFFFFFFFF, so the block itself is swapped but no model is
// copied, even with the second-model flag set. The offsets 7 and 8 are left alone, unlike in the
// create, which takes the view's offsets for an empty slot too.
TEST_F(ModelUpdate, AnEmptySlotAdoptsTheBlockWithDepth15AndTouchesNoSlotBlock) {
  const u32 b = 0x00B00000;
  LayBlock(b, {1, 0, 2});
  Put32(game::kNewBlock, b);
  Put32(game::kPartSlot, 4);
  Put32(game::kPartListA + 16, 0xFFFFFFFF);
  Put8(record_ + 1662, 4);
  PutF32(record_ + 1580, 7);
  PutF32(record_ + 1584, 8);
  Put8(game::kCurrentPairFlag, 1);
  Put8(game::kAssemblyCheckRequest, 2);
  Put8(record_ + 1663, 2);
  Frame();
  EXPECT_EQ(Frees(), (std::vector<u32>{kOldBlock}));
  EXPECT_TRUE(s_->Calls(game::kAllocate).empty());
  EXPECT_EQ(Get32(game::kCurrentBlock), b);
  EXPECT_EQ(Get32(record_ + 1624), Entry(b, 1));
  EXPECT_EQ(GetF32(record_ + 1576), 15.0f);
  EXPECT_EQ((std::vector<float>{GetF32(record_ + 1580), GetF32(record_ + 1584)}), (std::vector<float>{7, 8}));
  EXPECT_TRUE(Uploads().empty()) << "an empty slot uploads none of its pictures";
}

// With the flag clear, slot 0 takes the first tree, slots 10 and 12 the second and slot 9 the
// third. With it set, slots 4, 9 and 12 take the third and fourth. Slot 7 with the flag, and slot
// 2 with an empty list B word, leave both tree words as they were.
TEST_F(ModelUpdate, TheRebuildPicksTheTreesOfTheSlotAndTheFlag) {
  struct Case {
    u32 slot;
    u8 second;
    u32 list_b;
    int first, second_tree;  // entry positions; -1 unchanged
  };
  // Trees at positions 1, 3, 5, 6 (1st to 4th).
  for (const Case& k : {Case{0, 0, 0, 1, -1}, Case{4, 1, 0, 5, 6}, Case{9, 0, 0, 5, -1}, Case{9, 1, 0, 5, 6},
                        Case{12, 0, 0, 3, -1}, Case{12, 1, 0, 5, 6}, Case{10, 0, 0, 3, -1}, Case{7, 1, 0, -1, -1},
                        Case{2, 1, 0xFFFFFFFF, -1, -1}}) {
    SCOPED_TRACE(::testing::Message() << k.slot << " " << int{k.second});
    // The block's address depends on the slot, so a pointer kept from another slot's block does
    // not match.
    const u32 b = 0x00B00000 + 0x10000 * k.slot;
    LayBlock(b, {0, 2, 0, 2, 1, 2, 2});
    Put32(game::kNewBlock, b);
    Put32(game::kPartSlot, k.slot);
    Put32(game::kPartListB + 4 * k.slot, k.list_b);
    Put8(game::kCurrentPairFlag, k.second);
    // Marker values that lie in no block: they show an unchanged word, and the posing does not
    // walk them.
    Put32(record_ + 1628, 0x11111111);
    Put32(record_ + 1632, 0x22222222);
    Put8(game::kAssemblyCheckRequest, 2);
    Frame();
    EXPECT_EQ(Get32(record_ + 1628), k.first < 0 ? 0x11111111u : Entry(b, static_cast<u32>(k.first)));
    EXPECT_EQ(Get32(record_ + 1632), k.second_tree < 0 ? 0x22222222u : Entry(b, static_cast<u32>(k.second_tree)));
  }
}

// The colour table flag goes by the held slot and not by the new one: moving to slot 4 gives zeros
// from held slot 3 and ones from held slot 5. Only directions 2 and 3 upload the block's pictures;
// slot 10's extra picture also goes up after direction 1.
TEST_F(ModelUpdate, TheRebuildUploadsTheBlocksPicturesAfterASidewaysSwap) {
  s_.reset();
  struct Case {
    u32 slot;
    u8 direction, held;
    u8 second, enable;
    u32 extra;
    std::vector<u32> clut;  // per picture of the block (pictures at 1, 2, 4, 5, 6)
    bool menu, slot10;
  };
  for (const Case& k : {Case{0, 2, 0, 0, 0, 0, {0, 0, 0, 0}, false, false},
                        Case{2, 3, 2, 0, 0, 0, {0, 0, 0, 1}, true, false},
                        Case{4, 2, 3, 0, 0, 0, {0, 0, 0, 0}, false, false},
                        Case{4, 2, 5, 0, 0, 0, {1, 1, 1, 1}, false, false},
                        Case{7, 2, 7, 0, 0, 0, {1, 1, 1, 1}, false, false},
                        Case{2, 0, 2, 0, 0, 0, {}, false, false},
                        Case{10, 1, 10, 0, 1, 0x00C00000, {}, false, true},
                        Case{10, 2, 10, 0, 1, 0x00C00000, {1, 1, 1, 1}, false, true},
                        Case{10, 2, 10, 1, 1, 0x00C00000, {1, 1, 1, 1}, false, false},
                        Case{10, 2, 10, 0, 1, 0, {1, 1, 1, 1}, false, false}}) {
    SCOPED_TRACE(::testing::Message() << k.slot << " " << int{k.direction} << " " << int{k.held});
    StandIns s;
    s.Add(game::kAllocate, StandIns::Returns(0x01200000));
    s.Add(game::kHeapFree);
    s.Add(game::kUpload);
    s.Add(game::kTreeWalk);
    const u32 b = 0x00B00000;
    LayBlock(b, {0, 1, 1, 2, 1, 1, 1, 0});
    Put32(game::kNewBlock, b);
    Put32(game::kPartSlot, k.slot);
    Put8(record_ + 1662, k.held);
    Put8(record_ + 1663, k.direction);
    Put8(game::kCurrentPairFlag, k.second);
    Put8(game::kSlot10Enable, k.enable);
    Put32(kMenu + 0xA360, k.extra);
    Put8(game::kAssemblyCheckRequest, 2);
    Frame();
    std::vector<std::pair<u32, u32>> expected;
    // The block has a fifth picture at position 6, but the rebuild takes four. In the held slot 2
    // case the fifth upload must already be the menu block.
    const u32 pictures[] = {1, 2, 4, 5};
    for (u32 n = 0; n < k.clut.size(); ++n) expected.emplace_back(Entry(b, pictures[n]), k.clut[n]);
    if (k.menu) expected.emplace_back(kMenu, 1);
    // Expected for slot 10 with its enable byte at 1, the second-model flag clear and a nonzero
    // word in the menu block.
    if (k.slot10) expected.emplace_back(k.extra, 1);
    std::vector<std::pair<u32, u32>> seen;
    for (const RecordedCall& call : s.Calls(game::kUpload)) {
      seen.emplace_back(static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(2)));
    }
    // The held slot differs from the slot in some cases: the picture-copy refresh then follows
    // with its own uploads; only the rebuild's are compared here.
    seen.resize(std::min(seen.size(), expected.size()));
    EXPECT_EQ(seen, expected);
    if (!s.Calls(game::kUpload).empty()) {
      // Site 26 uploads the block's pictures and site 28 slot 10's extra one, which comes first
      // when no picture was due.
      EXPECT_EQ(s.Calls(game::kUpload)[0].Ra(), k.clut.empty() ? SiteRa(28) : SiteRa(26));
    }
  }
}

// A confirm press (0x20000000) refreshes the copies only while the held flag is 0. A slot change
// does so only at gate 2 with no dialog open, and first uploads the old copies again. Where both
// come together the case checks the new copies but not the uploads.
TEST_F(ModelUpdate, ThePictureCopiesFollowAConfirmPressOrASlotChangeUnderTheGate) {
  s_.reset();
  struct Case {
    u64 pad;
    u8 confirm_held, gate, dialog, held;
    u32 slot;
    bool refresh, reupload;
  };
  for (const Case& k : {Case{0x20000000, 0, 0, 0, 3, 3, true, false}, Case{0x20000000, 1, 0, 0, 3, 3, false, false},
                        Case{0, 0, 2, 0, 2, 3, true, true}, Case{0, 0, 1, 0, 2, 3, false, false},
                        Case{0, 0, 2, 1, 2, 3, false, false}, Case{0, 0, 0, 0, 3, 3, false, false},
                        Case{0x20000000, 0, 2, 0, 2, 3, true, false}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.pad << " " << int{k.gate} << " " << int{k.held});
    StandIns s;
    u32 next = 0x01300000;
    std::vector<u32> heap0;
    // The picture copies are allocated with a1 = 0 and the rebuild's model with 1, so this list
    // keeps just the copies.
    s.Add(game::kAllocate, [&](lifted::Context& c) {
      if (c.gpr[lifted::kA1] == 0) heap0.push_back(next);
      c.gpr[lifted::kV0] = next;
      next += 0x18000;
    });
    s.Add(game::kHeapFree);
    s.Add(game::kUpload);
    s.Add(game::kTreeWalk);
    const u32 b = 0x00B00000;
    LayBlock(b, {1, 0, 1, 2});
    Put32(game::kCurrentBlock, b);
    Put32(game::kNewBlock, b);
    // The second word is 0, so the re-upload and the release both have to skip a gap in the
    // middle. The flag still goes by position: the fourth copy gets 1 although it is the third one
    // uploaded.
    for (u32 n = 0; n < 4; ++n) Put32(record_ + 1636 + 4 * n, n == 1 ? 0 : 0x00D00000 + 0x18000 * n);
    Put64(game::kMenuPadWord, k.pad);
    Put8(game::kConfirmHeld, k.confirm_held);
    Put8(game::kDialog, k.dialog);
    Put8(record_ + 1662, k.held);
    Put32(game::kPartSlot, k.slot);
    // Gate 2 with no dialog also runs a rebuild, of the block already current, before the refresh.
    Put8(game::kAssemblyCheckRequest, k.gate);
    Put32(kMenu + 0xA2F0 + 8 * k.slot, 0);
    Frame();
    std::vector<u32> frees;
    for (const RecordedCall& call : s.Calls(game::kHeapFree)) frees.push_back(static_cast<u32>(call.Arg(0)));
    std::vector<std::pair<u32, u32>> uploads;
    for (const RecordedCall& call : s.Calls(game::kUpload)) {
      uploads.emplace_back(static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(2)));
    }
    if (!k.refresh) {
      EXPECT_EQ(GetWords(record_ + 1636, 4), (std::vector<u32>{0x00D00000, 0, 0x00D30000, 0x00D48000}));
      EXPECT_EQ(Get8(record_ + 1662), k.held);
      continue;
    }
    // Slot-2 held copies re-uploaded: the fourth with the colour table; then the menu picture.
    std::vector<std::pair<u32, u32>> reuploads = {{0x00D00000, 0}, {0x00D30000, 0}, {0x00D48000, 1}, {kMenu, 1}};
    if (k.reupload) {
      ASSERT_GE(uploads.size(), 4u);
      // The rebuild's own uploads come first in the same frame, so the re-upload is the last four
      // calls.
      uploads.erase(uploads.begin(), uploads.end() - 4);
      EXPECT_EQ(uploads, reuploads);
    }
    // Searched for and not compared as a list, because the rebuild's frees can stand in the same
    // log.
    EXPECT_TRUE(std::find(frees.begin(), frees.end(), 0x00D00000u) != frees.end());
    EXPECT_TRUE(std::find(frees.begin(), frees.end(), 0x00D48000u) != frees.end());
    // The block's pictures are at positions 0 and 2, so two copies are made. They fill the words
    // from the front, and the third and fourth, which held addresses before, end up 0.
    ASSERT_EQ(heap0.size(), 2u);
    EXPECT_EQ(GetWords(record_ + 1636, 4), (std::vector<u32>{heap0[0], heap0[1], 0, 0}))
        << "the two pictures copied, the rest left 0";
    EXPECT_EQ(GetBytes(heap0[1], EntrySize(2)), GetBytes(Entry(b, 2), EntrySize(2)));
    EXPECT_EQ(Get8(record_ + 1662), k.slot);
  }
}

// The held slot decides on tree 1: 4, 9 and 13 walk it, while 5, 8 and 14 do not. A list B word of
// 0xFFFFFFFF also stops it. That word is found through kTreeSlot, here 6 and so at +24, and not
// through the held slot. Tree 2 depends on the flag alone.
TEST_F(ModelUpdate, ThePosingWalksTree1ByTheHeldSlotAndListBAndTree2ByTheFlag) {
  s_.reset();
  struct Case {
    u8 held;
    u32 list_b;
    u8 second;
    bool tree1, tree2;
  };
  for (const Case& k : {Case{4, 0, 0, true, false}, Case{5, 0, 0, false, false}, Case{8, 0, 1, false, true},
                        Case{9, 0, 1, true, true}, Case{13, 0, 0, true, false}, Case{14, 0, 0, false, false},
                        Case{13, 0xFFFFFFFF, 1, false, true}}) {
    SCOPED_TRACE(::testing::Message() << int{k.held} << " " << int{k.second});
    StandIns s;
    std::vector<u32> counters;
    // Notes the counter on entry and then leaves 8 or 9 in it, so a 0 seen by the second walk
    // proves that the update reset it in between.
    s.Add(game::kTreeWalk, [&](lifted::Context&) {
      counters.push_back(Get32(game::kWalkCounter));
      Put32(game::kWalkCounter, 7 + static_cast<u32>(counters.size()));
    });
    Put32(game::kPartSlot, k.held);
    Put8(record_ + 1662, k.held);
    Put32(game::kTreeSlot, 6);
    Put32(game::kPartListB + 24, k.list_b);
    Put8(game::kCurrentPairFlag, k.second);
    Put32(record_ + 1628, Entry(kOldBlock, 2));
    Put32(record_ + 1632, Entry(kOldBlock, 1));
    Put32(game::kWalkCounter, 99);
    Frame();
    std::vector<u32> files;
    for (const RecordedCall& call : s.Calls(game::kTreeWalk)) {
      const u32 file = static_cast<u32>(call.Arg(0));
      files.push_back(file);
      // Tree 1 writes its matrices from +144 and tree 2 from +1168, which leaves 1024 bytes, or 16
      // matrices, for the first.
      const u32 out = file == Entry(kOldBlock, 2) ? record_ + 144 : record_ + 1168;
      EXPECT_EQ((std::vector<u64>{call.Arg(1), call.Arg(2), call.Arg(3), call.Arg(4), call.Arg(5)}),
                (std::vector<u64>{file + 16, out, out, 0, 0xFFFFFFFFFFFFFFFFull}));
    }
    std::vector<u32> expected;
    if (k.tree1) expected.push_back(Entry(kOldBlock, 2));
    if (k.tree2) expected.push_back(Entry(kOldBlock, 1));
    EXPECT_EQ(files, expected);
    EXPECT_EQ(counters, std::vector<u32>(expected.size(), 0)) << "the counter restarts at 0 for each tree";
    if (k.tree1 && k.tree2) {
      EXPECT_EQ(s.Calls(game::kTreeWalk)[1].Ra(), SiteRa(47));
    }
  }
}

// The flag is set, so both trees would be due if their words lay in the block. The counter keeps
// its 5, which shows that its reset belongs to a walk and does not happen in every frame.
TEST_F(ModelUpdate, ATreeWordOutsideTheCurrentBlockIsNotWalked) {
  Put8(game::kCurrentPairFlag, 1);
  Put32(record_ + 1628, 0x00C00000);  // a released block
  Put32(record_ + 1632, 0);
  Put32(game::kWalkCounter, 5);
  Frame();
  EXPECT_TRUE(s_->Calls(game::kTreeWalk).empty());
  EXPECT_EQ(Get32(game::kWalkCounter), 5u);
}

TEST_F(ModelUpdate, TheBaseMatricesAreTheRotationThenTheDepthTranslation) {
  // The VU0 rotation's sine series is the guest's approximation (a few thousandths off at these
  // angles): the rotation part is compared with a float64 rotation about Y within 1e-2; the
  // translation row, added after the rotation, is exact.
  const auto expect_rotation = [](u32 base, double a) {
    const double c = std::cos(a), s = std::sin(a);
    const double rows[3][4] = {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}};
    for (u32 row = 0; row < 3; ++row) {
      const std::vector<float> m = GetVec(base + 16 * row);
      for (u32 col = 0; col < 4; ++col) {
        // Only the sizes are compared here, which leaves the direction of the turn open. The check
        // on the two sine terms further down covers their opposite signs.
        EXPECT_NEAR(std::fabs(m[col]), std::fabs(rows[row][col]), 1e-2) << row << " " << col;
      }
    }
  };
  Put8(game::kCurrentPairFlag, 1);
  Put8(record_ + 1661, 255);
  Frame();
  for (u32 base : {record_ + 144, record_ + 1168}) {
    // The angle is 0 although this frame moves the turntable on to 0.25: the matrices are built
    // from the angle found at the start of the frame.
    expect_rotation(base, 0.0);
    EXPECT_EQ(GetVec(base + 48), (std::vector<float>{0, 0, 30, 1}));
  }
  EXPECT_EQ(GetF32(record_ + 1544), 30.0f);
  // The next frame rotates by the angle the turntable left (0.25 after one frame; set 1.0 here).
  Put8(game::kCurrentPairFlag, 0);
  PutF32(record_ + 1508, 1.0f);
  PutF32(record_ + 1576, 12.5f);
  Poison(record_ + 1168, 64);
  Frame();
  expect_rotation(record_ + 144, 1.0);
  const std::vector<float> m0 = GetVec(record_ + 144), m2 = GetVec(record_ + 176);
  EXPECT_LT(m0[2] * m2[0], 0.0f) << "the two sine terms of opposite signs";
  EXPECT_EQ(GetVec(record_ + 192), (std::vector<float>{0, 0, 12.5f, 1}));
  EXPECT_EQ(GetBytes(record_ + 1168, 64), std::vector<u8>(64, 0xCD)) << "tree 2 left while the flag is clear";
}

// The limits are tested after the step and are strict: 5.75 + 0.25 = 6 stays, while 5.875 gives
// 6.125 and wraps to 0.125. A value wraps once at most. All the angles are multiples of 1/8, exact
// in a float, so they can be compared for equality. The loop leaves the mode idle, so no slide
// moves the alpha in the second half.
TEST_F(ModelUpdate, TheTurntableKeepsItsLimitsAndTheExitFadeLatches) {
  struct Case {
    float angle;
    u32 saved;
    float after;
  };
  // Step 0.25; above 6 minus 6, below -6 plus 6; with 234 saved above 3 minus 6.
  for (const Case& k : {Case{0, 0, 0.25f}, Case{5.75f, 0, 6.0f}, Case{5.875f, 0, 0.125f}, Case{-6.5f, 0, -0.25f},
                        Case{-6.25f, 0, -6.0f}, Case{2.5f, 234, 2.75f}, Case{2.875f, 234, -2.875f},
                        Case{5.875f, 234, 0.125f}, Case{2.875f, 233, 3.125f}}) {
    SCOPED_TRACE(k.angle);
    PutF32(record_ + 1508, k.angle);
    Put32(game::kSavedFlat, k.saved);
    Put8(record_ + 1661, 255);
    Frame();
    EXPECT_EQ(GetF32(record_ + 1508), k.after);
  }
  // The decided flag for one frame: the latch holds and the alpha falls by 16 to 0.
  PutF32(record_ + 1500, 40);
  Put32(game::kDecided, 5);
  Frame();
  Put32(game::kDecided, 0);
  std::vector<float> alphas = {Alpha()};
  for (int f = 0; f < 3; ++f) {
    Frame();
    alphas.push_back(Alpha());
  }
  // 40 falls to 24 in the frame with the decided flag, and goes on falling after the flag is
  // cleared because the latch at +1664 holds. From 8 the next step would give -8, so it stops at
  // 0.
  EXPECT_EQ(alphas, (std::vector<float>{24, 8, 0, 0}));
  EXPECT_EQ(Get8(record_ + 1664), 1u);
  PutF32(record_ + 1500, 16);
  Frame();
  EXPECT_EQ(Alpha(), 0.0f) << "alpha equal to the step becomes 0";
}

// The case makes every loop run in one frame: a sideways direction with gate 2 brings the
// rebuild's uploads, and the held slot 2 against slot 3 brings the re-upload, the release and the
// new copies.
TEST_F(ModelUpdate, TheLoopsChargeTheEntry) {
  const u32 b = 0x00B00000;
  LayBlock(b, {1, 1, 0, 1, 2});
  Put32(game::kNewBlock, b);
  Put32(game::kPartSlot, 3);
  Put8(record_ + 1662, 2);
  Put8(record_ + 1663, 2);
  Put8(game::kAssemblyCheckRequest, 2);
  // Calls the guest directly and not through Frame, because the loop counter has to be attached to
  // the context before the call.
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kModelUpdate);
  // Uploads: 3 pictures + the end (4 passes); re-upload 4; release 4; copies 3 + the end (4).
  EXPECT_EQ(heads.Count(game::kModelUpdate), 16u);
}

}  // namespace
}  // namespace zo2zori::testing
