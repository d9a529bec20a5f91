// Tests of hub submenu 2's entry page set-up (generated/guest/lifted_017/0025a3e0.cpp): the
// step-start routine's reads, the slot sentinel reset, the picture stream record, the step
// routine's copies, element creations and reward grant, and the frame routine's window layout.
// Every callee is a recording stand-in.
#include <gtest/gtest.h>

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

// Entry addresses of the three routines under test. The return addresses expected below lie
// between them, so each one names a single call site: 0x0025B0E4 and 0x0025B138 are two different
// reads made by the step-start routine.
constexpr u32 kStepStart = 0x0025B0A0, kStep = 0x0025B150, kFrame = 0x0025B3B0;
// kWork begins 64 bytes after kPool because the header sits directly in front of the work area.
// Step 0 fills those 64 bytes with 16 words, and the reward fields at header +48 and +50 lie
// inside them.
constexpr u32 kPool = 0x01000000, kWork = kPool + 64, kTable = 0x00C00000, kLoadBuffer = 0x00D00000,
              kScreenState = 0x00E00000;
// The slot region is 180 slots of 17440 bytes, 3139200 in all. It starts 4 bytes after the end of
// the 28-byte stream record at +13968 and ends well before the list data at +3185968.
constexpr u32 kSlots = kWork + 14000, kSlotBytes = 17440, kRegionBytes = 3139200;

// Sets only the pointers and the two bytes that the routines read, leaving the rest of memory to
// the test. A test that poisons an overlapping range has to do so before this call, or the step
// and entry bytes are lost.
void LayWorkArea(u32 step, u8 entry) {
  Put32(game::kWorkAreaWord, kWork);
  Put32(game::kEntryTableWord, kTable);
  Put32(game::kEntryHeaderWord, kPool);
  Put32(game::kLoadBufferWord, kLoadBuffer);
  Put32(game::kScreenStateWord, kScreenState);
  Put8(kWork + 7, static_cast<u8>(step));
  Put8(kWork + 19, entry);
}

TEST(Hub2EntryStepStart, ReadsTheDataFileThenThePictureFileUnlessComplete) {
  struct Case {
    const char* name;
    u32 step;
    // The picture byte comes from the entry's own table record and is compared with the work area
    // byte. Equal values at 0 and 7 skip the read, while the pair 200 and 200 still reads, so
    // equality alone does not decide it.
    u8 entry, picture, complete;  // entry index, its record byte +48, work area byte +5
    u32 v0;
    bool reads_data, reads_pictures;
  };
  const std::vector<Case> cases = {
      {"step 0 reads the data file", 0, 3, 7, 0xFF, 1, true, false},
      {"step 0, entry 79", 0, 79, 7, 0xFF, 1, true, false},
      {"step 1, new picture file", 1, 3, 7, 0xFF, 0, false, true},
      {"step 1, picture file complete", 1, 3, 7, 7, 1, false, false},
      {"step 1, byte 200 never matches", 1, 5, 200, 200, 0, false, true},
      {"step 1, byte 0 against 0", 1, 0, 0, 0, 1, false, false},
      {"step 2 does nothing", 2, 3, 7, 0xFF, 1, false, false},
      {"step 255 does nothing", 255, 3, 7, 0xFF, 1, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kStepStart});
    StandIns s;
    // The reader returns 1 in every row. The 0 expected for a new picture file is therefore the
    // routine's own result and not a value passed through from the read.
    s.Add(game::kReadFile, StandIns::Returns(1));
    s.Add(game::kSlotReset);
    LayWorkArea(k.step, k.entry);
    Put8(kWork + 5, k.complete);
    // Table records are 528 bytes apart, so entry 79 puts its picture byte at 528 * 79 + 48 =
    // 41760 from the table start.
    Put8(kTable + 528 * k.entry + 48, k.picture);
    Context ctx = NewGuestContext();
    // Taken before the call so that the stack pointer seen by a callee can be compared with it:
    // the routine is expected to open a 32-byte frame.
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    const GuestResult r = CallGuest(ctx, kStepStart, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    // Stays empty for the rows that read nothing, which then demand no call at all. The assertion
    // on it also guards the indexing of the recorded calls further down.
    std::vector<u32> order;
    if (k.reads_data) order = {game::kReadFile};
    if (k.reads_pictures) order = {game::kSlotReset, game::kReadFile};
    ASSERT_EQ(s.Order(), order);
    if (k.reads_data) {
      const RecordedCall& c = s.Calls(game::kReadFile)[0];
      // The data file argument is the entry index plus 125, so entry 3 asks for 128 and entry 79
      // for 204.
      EXPECT_EQ(c.Arg(0), k.entry + 125u);
      EXPECT_EQ(c.Arg(1), kLoadBuffer);
      EXPECT_EQ(c.Arg(2), 0u);
      EXPECT_EQ(c.Arg(3), 0u);
      EXPECT_EQ(c.Ra(), 0x0025B0E4u);
      EXPECT_EQ(c.Sp(), sp - 32);
    }
    if (k.reads_pictures) {
      // The reset and the read work on the same region, so their order matters: a reset after the
      // read would overwrite the last word of each slot in the loaded data.
      EXPECT_EQ(s.Calls(game::kSlotReset)[0].Arg(0), kSlots);
      EXPECT_EQ(s.Calls(game::kSlotReset)[0].Ra(), 0x0025B114u);
      const RecordedCall& c = s.Calls(game::kReadFile)[0];
      // Byte 200 must give 330 here, which shows that the argument is built from the unsigned
      // value. A sign-extended byte would give 74.
      EXPECT_EQ(c.Arg(0), k.picture + 130u);
      EXPECT_EQ(c.Arg(1), kSlots);
      EXPECT_EQ(c.Arg(2), 0u);
      EXPECT_EQ(c.Arg(3), 0u);
      EXPECT_EQ(c.Ra(), 0x0025B138u);
      EXPECT_EQ(c.Sp(), sp - 32);
    }
  }
}

TEST(Hub2SlotReset, WritesTheSentinelOfEverySlotLastFirstAndWritesTheCacheBack) {
  Rows rows({game::kSlotReset});
  StandIns s;
  s.Add(game::kFlushCache, StandIns::Returns(0));
  // Poisons 64 bytes on each side of the region as well, so that a store just before the first
  // slot or just after the last one shows up in the byte count at the end.
  Poison(kSlots - 64, kRegionBytes + 128);
  std::vector<u32> written;  // slot indices whose sentinel is set, at each loop-head arrival
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSlots});
  {
    // The observer lives only inside this block. Its callbacks run at each numbered loop-head
    // arrival, which lets the test look at guest memory in the middle of the routine.
    LoopHeads heads(ctx);
    for (size_t n = 1; n <= 180; ++n) {
      heads.At(n, [&written](Context&) {
        u32 count = 0;
        // Poisoned words read 0xCDCDCDCD and cannot be mistaken for a sentinel, so the count
        // starts at 0 and grows only through the routine's own stores.
        for (u32 k = 0; k < 180; ++k) count += Get32(kSlots + kSlotBytes * k + 17436) == 0xFFFFFFFFu;
        written.push_back(count);
      });
    }
    const GuestResult r = CallGuest(ctx, game::kSlotReset, Returns::kWord);
    // The cache routine is reached by a tail call, so the 0 it returns is what the caller
    // receives.
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(heads.Count(0x0025C168), 180u);
    // Together with the count above, this shows that the routine has no other loop: all 180
    // arrivals are at the one head.
    EXPECT_EQ(heads.Heads().size(), 180u);
  }
  // At the k-th arrival k - 1 sentinels are written; the first written is slot 179's.
  ASSERT_EQ(written.size(), 180u);
  for (u32 n = 0; n < 180; ++n) EXPECT_EQ(written[n], n);
  ASSERT_TRUE(CallsAre(s, {game::kFlushCache}));
  EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kFlushCache)[0].Ra(), kReturnSentinel) << "a tail call";
  // 179 * 17440 + 17436 = 3139196, the last word of the last slot and also the last word of the
  // region.
  EXPECT_EQ(Get32(kSlots + 3139196), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kSlots + 17436), 0xFFFFFFFFu);
  // Exactly the 180 sentinel words change, nothing around the region.
  u32 changed = 0;
  const std::vector<u8> after = GetBytes(kSlots - 64, kRegionBytes + 128);
  // Counts bytes, not words. Each byte of a sentinel is 0xFF and differs from the poison, so 180
  // sentinels give 720 changed bytes, and any further changed byte would raise the total.
  for (u8 b : after) changed += b != 0xCD;
  EXPECT_EQ(changed, 180u * 4);
  for (u32 k = 0; k < 180; ++k) EXPECT_EQ(Get32(kSlots + kSlotBytes * k + 17436), 0xFFFFFFFFu);
}

TEST(Hub2PictureStreamSetUp, FillsTheRecordAndNothingElse) {
  Rows rows({game::kStreamSetUp});
  Put32(game::kWorkAreaWord, kWork);
  Poison(kWork + 13900, 200);
  // Must follow the poisoning, since the snapshot is the baseline for the check that nothing
  // outside the record was written.
  MemorySnapshot snap({{kWork + 13900, 200}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x00A00000});
  CallGuest(ctx, game::kStreamSetUp);
  const u32 s = kWork + 13968;
  EXPECT_EQ(Get8(s + 0), 0u);
  EXPECT_EQ(Get8(s + 1), 0u);
  EXPECT_EQ(Get16(s + 2), 0u);
  EXPECT_EQ(Get32(s + 4), 0x00A00000u);
  // The second pointer is the exclusive end of the buffer, its start plus the size of the whole
  // slot region. The third equals the start again.
  EXPECT_EQ(Get32(s + 8), 0x00A00000u + 3139200);
  EXPECT_EQ(Get32(s + 12), 0x00A00000u);
  EXPECT_EQ(GetF32(s + 16), 424.0f);
  EXPECT_EQ(GetF32(s + 20), 96.0f);
  EXPECT_EQ(Get32(s + 24), 0u);
  EXPECT_EQ(snap.ChangesOutside({{s, 28}}), "");
}

// Step 0 splits the loaded file in two: the first 64 bytes become the header in front of the work
// area, and the 1024 words after them become the list data. The later step reads both, so it
// depends on this one having run.
TEST(Hub2EntryStep, StepZeroCopiesTheHeaderAndTheListData) {
  Rows rows({kStep});
  StandIns s;
  s.Add(game::kCopyWords);
  LayWorkArea(0, 4);
  Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  const GuestResult r = CallGuest(ctx, kStep, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_TRUE(CallsAre(s, {game::kCopyWords, game::kCopyWords}));
  const auto& c = s.Calls(game::kCopyWords);
  EXPECT_EQ(c[0].Arg(0), kPool);
  EXPECT_EQ(c[0].Arg(1), kLoadBuffer);
  EXPECT_EQ(c[0].Arg(2), 16u);
  EXPECT_EQ(c[0].Ra(), 0x0025B194u);
  EXPECT_EQ(c[1].Arg(0), kWork + 3185968);
  EXPECT_EQ(c[1].Arg(1), kLoadBuffer + 64);
  EXPECT_EQ(c[1].Arg(2), 1024u);
  EXPECT_EQ(c[1].Ra(), 0x0025B1B4u);
  EXPECT_EQ(c[0].Sp(), sp - 96);
  // The routine keeps the caller's f20 in its 96-byte frame. Finding the canary at +80 proves that
  // it was saved before the routine used the register.
  EXPECT_EQ(Get32(sp - 96 + 80), FloatCanary(20)) << "f20 saved at sp+80";
}

struct Grant {
  const char* name;
  // Bit 0x80 marks the reward as granted. The step sets it and keeps the other bits, so 0x03
  // becomes 0x83, and a byte that already has it skips both the item and the sum.
  u8 flags;           // the entry's progress byte before
  // Split by 100 into category and item: 1205 gives 12 and 5, and -150 gives -1 and -50. Only -1
  // means no item; other negative values are still handed on.
  i16 reward;         // header +48
  u16 sum;            // header +50
  // The cap of 9999999 is applied only when something is added: 9999990 + 30 is cut to 9999999,
  // while a sum of 0 leaves 12000000 as it was.
  u32 total;          // 0x3b8c80 before
  bool grants;        // F_001EDC90 called
  u32 category, item;  // its a1 (sign-extended), a2
  u32 total_after;
  u8 flags_after;
};

TEST(Hub2EntryStep, LaterStepCreatesTheElementsListAndStreamAndGrantsTheRewardOnce) {
  const std::vector<Grant> cases = {
      {"item 1205 and a sum", 0x03, 1205, 250, 1000, true, 12, 5, 1250, 0x83},
      {"item 0 is a real reward", 0x01, 0, 0, 77, true, 0, 0, 77, 0x81},
      {"no item", 0x05, -1, 10, 5, false, 0, 0, 15, 0x85},
      {"negative item truncates toward zero", 0x02, -150, 0, 0, true, 0xFFFFFFFF, 0xFFFFFFCE, 0, 0x82},
      {"sum capped", 0x01, -1, 30, 9999990, false, 0, 0, 9999999, 0x81},
      {"sum 0 leaves a total above the cap", 0x01, -1, 0, 12000000, false, 0, 0, 12000000, 0x81},
      {"sum to exactly the cap", 0x01, -1, 9, 9999990, false, 0, 0, 9999999, 0x81},
      {"sum to one below the cap", 0x01, -1, 8, 9999990, false, 0, 0, 9999998, 0x81},
      {"already granted", 0x83, 1205, 250, 1000, false, 0, 0, 1000, 0x83},
  };
  for (const Grant& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kStep});
    StandIns s;
    for (u32 a :
         {game::kElementInit, game::kWindowInit, game::kTextInit, game::kListInit, game::kStreamSetUp, game::kGiveItem})
      s.Add(a);
    Poison(kWork + 13000, 1200);
    LayWorkArea(1, 6);
    Put8(game::kEntryFlags + 6, k.flags);
    // A neighbouring entry's byte gets a known value, so that a write with a wrong index is caught
    // by the snapshot.
    Put8(game::kEntryFlags + 5, 0x11);
    Put16(kPool + 48, static_cast<u16>(k.reward));
    Put16(kPool + 50, k.sum);
    Put32(game::kProgress, k.total);
    Put32(game::kProgressCounter, 40);
    // Taken after all the seeding and before the call, so the differences are the routine's own
    // stores.
    MemorySnapshot snap({{kWork + 13000, 1200}, {game::kEntryFlags, 80}});
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    // Fills the coming stack frame with a known pattern. The zero fifth argument and the saved f20
    // must then have been stored by this call and cannot be leftovers.
    Poison(sp - 96, 96, 0xAB);
    const GuestResult r = CallGuest(ctx, kStep, Returns::kWord);
    EXPECT_EQ(r.v0, 1u);
    std::vector<u32> order = {game::kElementInit, game::kWindowInit, game::kTextInit, game::kListInit,
                              game::kStreamSetUp};
    if (k.grants) order.push_back(game::kGiveItem);
    ASSERT_EQ(s.Order(), order);

    const RecordedCall& box = s.Calls(game::kElementInit)[0];
    EXPECT_EQ(box.Arg(0), kWork + 13200);
    EXPECT_EQ(box.Ra(), 0x0025B200u);
    EXPECT_EQ(box.Sp(), sp - 96);
    EXPECT_EQ(std::vector<u32>(box.fpr.begin(), box.fpr.begin() + 5),
              (std::vector<u32>{Bits(408.0f), Bits(80.0f), Bits(160.0f), Bits(160.0f), Bits(4.0f)}));
    // Starts at 1 because argument 0 is the element address checked above; the leading 0 in the
    // table is only a placeholder that keeps the indices aligned.
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(box.Arg(n), (std::vector<u64>{0, 5, 125, 150, 0, 0, 0, 15})[n]);

    const RecordedCall& title = s.Calls(game::kWindowInit)[0];
    EXPECT_EQ(title.Arg(0), kWork + 13360);
    EXPECT_EQ(title.Arg(1), 0u);
    EXPECT_EQ(title.Arg(2), 0x004372B8u);
    EXPECT_EQ(title.Arg(3), kPool);
    EXPECT_EQ(title.Word(0), 0u) << "fifth argument at sp+0";
    EXPECT_EQ(title.Ra(), 0x0025B250u);
    // Compares all eight float argument registers, so the last four must be zero as well, not just
    // the four that carry the rectangle.
    EXPECT_EQ(std::vector<u32>(title.fpr.begin(), title.fpr.end()),
              (std::vector<u32>{Bits(72.0f), Bits(128.0f), Bits(304.0f), Bits(56.0f), 0, 0, 0, 0}));

    const RecordedCall& number = s.Calls(game::kTextInit)[0];
    EXPECT_EQ(number.Arg(0), kWork + 13744);
    EXPECT_EQ(number.Arg(1), 0x00440F88u);
    EXPECT_EQ(number.Arg(2), 0u);
    EXPECT_EQ(number.Ra(), 0x0025B290u);
    EXPECT_EQ(std::vector<u32>(number.fpr.begin(), number.fpr.begin() + 5),
              (std::vector<u32>{Bits(36.0f), Bits(272.0f), Bits(568.0f), Bits(152.0f), Bits(16.0f)}));

    const RecordedCall& list = s.Calls(game::kListInit)[0];
    EXPECT_EQ(list.Arg(0), kWork + 13888);
    // The list is built over the data that step 0 copied, not over the load buffer.
    EXPECT_EQ(list.Arg(1), kWork + 3185968);
    EXPECT_EQ(list.Arg(2), 1u);
    EXPECT_EQ(list.Arg(3), 0u);
    EXPECT_EQ(list.Arg(4), 0u);
    EXPECT_EQ(list.Ra(), 0x0025B2B8u);
    EXPECT_EQ(s.Calls(game::kStreamSetUp)[0].Arg(0), kSlots);
    EXPECT_EQ(s.Calls(game::kStreamSetUp)[0].Ra(), 0x0025B2C4u);

    if (k.grants) {
      const RecordedCall& g = s.Calls(game::kGiveItem)[0];
      EXPECT_EQ(g.Arg(0), 1u);
      // Guest registers are 64 bits wide, so the expected value is widened in the same way before
      // comparing; otherwise a category of -1 would not match.
      EXPECT_EQ(g.Arg(1), Arg32(k.category));
      EXPECT_EQ(g.Arg(2), Arg32(k.item));
      EXPECT_EQ(g.Ra(), 0x0025B334u);
    }
    // The counter follows the item and not the sum: the row with reward -1 and sum 10 raises the
    // total from 5 to 15 and leaves the counter at 40.
    EXPECT_EQ(Get32(game::kProgressCounter), k.grants ? 41u : 40u);
    EXPECT_EQ(Get32(game::kProgress), k.total_after);
    EXPECT_EQ(Get8(game::kEntryFlags + 6), k.flags_after);
    // The title's byte +66, the number's byte +34 and the list-entered flag are cleared; the
    // elements themselves are the stand-ins' (untouched here), the entry flags of others kept.
    EXPECT_EQ(Get8(kWork + 13426), 0u);
    // The offsets are 13744 + 34 here and 13360 + 66 for the title byte above. Both areas were
    // poisoned, so a zero must have been written by the step itself.
    EXPECT_EQ(Get8(kWork + 13778), 0u);
    EXPECT_EQ(Get8(kWork + 13184), 0u);
    EXPECT_EQ(snap.ChangesOutside(
                  {{kWork + 13426, 1}, {kWork + 13778, 1}, {kWork + 13184, 1}, {game::kEntryFlags + 6, 1}}),
              "");
    EXPECT_EQ(Get32(sp - 96 + 80), FloatCanary(20)) << "f20 saved at sp+80";
  }
}

TEST(Hub2EntryFrame, FillsLayoutRecordZeroOnTheFirstFrameAndCreatesTheWindowOnTheSixth) {
  struct Case {
    u32 frames;  // work area word +24
    bool fills, creates;
  };
  // 1 and 6 sit next to the two acting values and 0xFFFFFFFF is the far end, so these rows require
  // exact matches with 0 and 5 rather than ranges.
  const std::vector<Case> cases = {{0, true, false}, {5, false, true}, {1, false, false}, {6, false, false},
                                   {0xFFFFFFFF, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames);
    Rows rows({kFrame});
    StandIns s;
    s.Add(game::kWindow);
    LayWorkArea(0, 0);
    Put32(kWork + 24, k.frames);
    Poison(kScreenState, 192);
    // Both words start with values that the first frame changes, 7 to 20 and 0 to 1, so the other
    // frames can show that they left them alone.
    Put32(game::kMenuWordE4, 7);
    Put32(game::kSignal, 0);
    MemorySnapshot snap({{kScreenState, 192}});
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    const GuestResult r = CallGuest(ctx, kFrame, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    if (k.fills) {
      const std::vector<u32> expected = {Bits(100.0f), Bits(24.0f),  Bits(488.0f), Bits(40.0f), Bits(16.0f),
                                         Bits(16.0f),  Bits(5.0f),   Bits(50.0f),  Bits(5.0f),  Bits(125.0f),
                                         Bits(150.0f), Bits(128.0f), 0,            0,           0xFFFFFFFF,
                                         0xFFFFFFFF,   10,           1,            0xFFFFFFFF};
      // 19 words cover bytes 0 to 75. The two single bytes after them bring the record to 78
      // bytes, the range allowed to change.
      EXPECT_EQ(GetWords(kScreenState, 19), expected);
      EXPECT_EQ(Get8(kScreenState + 76), 0u);
      EXPECT_EQ(Get8(kScreenState + 77), 0xFFu);
      EXPECT_EQ(snap.ChangesOutside({{kScreenState, 78}}), "");
      EXPECT_EQ(Get32(game::kMenuWordE4), 20u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
    } else {
      EXPECT_EQ(snap.ChangesOutside({}), "");
      EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
      EXPECT_EQ(Get32(game::kSignal), 0u);
    }
    if (k.creates) {
      ASSERT_TRUE(CallsAre(s, {game::kWindow}));
      // The window is created from the record that frame 0 filled, so the two frames rely on the
      // same screen state memory staying intact between them.
      EXPECT_EQ(s.Calls(game::kWindow)[0].Arg(0), kScreenState);
      EXPECT_EQ(s.Calls(game::kWindow)[0].Ra(), 0x0025B4D8u);
      EXPECT_EQ(s.Calls(game::kWindow)[0].Sp(), sp - 64);
    } else {
      EXPECT_TRUE(s.Order().empty());
    }
  }
}

}  // namespace
