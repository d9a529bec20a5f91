// Tests of the sound data loads, the sound hand-over between game modes and the message box and
// loading-screen graphics loads (generated/guest/lifted_007/00196580.cpp). Fixtures are built
// from the game's layouts: the bank file header words (+8, +12, +16, +40, +44, +48), the stage
// record's descriptor pairs (+288 + 8i addresses, +328 + 8i sizes), the 256-byte boundary above
// the caller's buffer.
#include <initializer_list>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_007/00196580_kit.h"

namespace {

using namespace sound_kit;

// While this word is 0 a sound load first reads file 2502 to 0x003DEB00 and then sets the word to
// 1. Once it is 1 that read is skipped, so a test that expects the read has to clear it.
constexpr u32 kTableLoaded = 0x004409E8;

// Zeroes the 36 words of the state record and aims the state pointer at it. Fields a test needs at
// another value must be written after this call, or they are wiped.
void StateAt() {
  for (u32 a = game::kStateRecord; a < game::kStateRecord + 144; a += 4) Put32(a, 0);
  Put32(kStatePtr, game::kStateRecord);
}

// A bank file header at b: blocks at +0x40 (0x123 bytes) and +0x200 (0x456 bytes), the sequence
// at +0x800 (0x789 bytes).
void PutHeader(u32 b) {
  PutRecord(b, {U32(8, 0x40), U32(12, 0x200), U32(16, 0x800), U32(40, 0x123), U32(44, 0x456), U32(48, 0x789)});
}

// The bank load's arguments a0, a1, a2, a3, t0, t1.
std::vector<u32> LoadArgs(const RecordedCall& c) {
  // The order is port, first block address and size, second block address and size, then a word
  // that is 0 in every expectation here. Low words are enough because the routines pass 32-bit
  // values.
  return {Lo32(c.Arg(0)), Lo32(c.Arg(1)), Lo32(c.Arg(2)), Lo32(c.Arg(3)), Lo32(c.Arg(4)), Lo32(c.Arg(5))};
}

// ---- sound data loading ----

TEST(MissionSoundData, TableOnceBufferAboveAndCommonBank) {
  // Both buffers must lead to 0x01000100. 0x010000FF would get there by plain rounding up, but
  // 0x01000000 is already on a boundary and still has to move a full 256 bytes, which tells the
  // two rules apart.
  for (u32 buffer : {0x01000000u, 0x010000FFu}) {
    SCOPED_TRACE(::testing::Message() << std::hex << buffer);
    Rows rows({0x00196580, game::kSoundBank});
    StandIns s;
    s.Add(game::kLoadLoadingData);
    s.Add(game::kReadFile);
    s.Add(game::kFlushCache);
    // A negative row shows that the result is stored as it comes: the state record is expected to
    // hold 0xFFFFFFFE, and the wait for the transfer still runs.
    s.Add(game::kBankLoad, StandIns::Returns(static_cast<u64>(-2)));
    // The wait polls until the step returns nonzero, so 0, 0, 1 gives three calls, all from one
    // place in the routine.
    s.Add(game::kXferStep, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
    s.Add(game::kLoadMessageData, StandIns::Returns(1));
    // The ping is polled the same way by the menu bank load: 0 keeps it waiting, and 3 ends the
    // wait and becomes that routine's result.
    s.Add(game::kDriverPing, StandIns::Script({StandIns::Returns(0), StandIns::Returns(3)}));
    StateAt();
    // Needed on each pass of the loop, because the pass before leaves the word at 1 and the
    // table's read would then be missing from the expected calls.
    Put32(kTableLoaded, 0);
    PutHeader(0x01000100);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {buffer});
    EXPECT_EQ(CallGuest(ctx, 0x00196580, Returns::kWord).Word(), 1);
    ASSERT_TRUE(
        CallsAre(s, {game::kLoadLoadingData, game::kReadFile, game::kReadFile, game::kFlushCache, game::kBankLoad,
                     game::kXferStep, game::kXferStep, game::kXferStep, game::kLoadMessageData}));
    const auto& reads = s.Calls(game::kReadFile);
    EXPECT_EQ((std::vector<u32>{Lo32(reads[0].Arg(0)), Lo32(reads[0].Arg(1)), Lo32(reads[0].Arg(2)),
                                Lo32(reads[0].Arg(3))}),
              (std::vector<u32>{2502, 0x003DEB00, 0, 1}));
    EXPECT_EQ((std::vector<u32>{Lo32(reads[1].Arg(0)), Lo32(reads[1].Arg(1)), Lo32(reads[1].Arg(2)),
                                Lo32(reads[1].Arg(3))}),
              (std::vector<u32>{2500, 0x01000100, 0, 1}));
    // Port 4, with the block addresses being the header's offsets added to the rounded buffer:
    // 0x01000100 + 0x40 and 0x01000100 + 0x200.
    EXPECT_EQ(LoadArgs(s.Calls(game::kBankLoad)[0]), (std::vector<u32>{4, 0x01000140, 0x123, 0x01000300, 0x456, 0}));
    EXPECT_EQ(Get32(game::kStateRecord + 48), 0xFFFFFFFEu);
    EXPECT_EQ(Get32(kTableLoaded), 1u);
    // Each written call has its place: the table's read before the bank's, the waits' one site.
    EXPECT_TRUE(CallsReturnTo(s, 0x00196580,
                              {{game::kLoadLoadingData, {16}},
                               {game::kReadFile, {24, 32}},
                               {game::kFlushCache, {40}},
                               {game::kBankLoad, {48}},
                               {game::kXferStep, {56, 56, 56}},
                               {game::kLoadMessageData, {64}}}));

    // The menu bank afterwards reads only its own file, on port 5, then waits for the driver.
    SetArgs(ctx, {0x01000000});
    // The header at 0x01000100 is used again, since this buffer is rounded to the same place. The
    // 3 is the last ping's value.
    EXPECT_EQ(CallGuest(ctx, game::kSoundBank, Returns::kWord).Word(), 3);
    const auto& more = s.Calls(game::kReadFile);
    ASSERT_EQ(more.size(), 3u);
    EXPECT_EQ(Lo32(more[2].Arg(0)), 2501u);
    EXPECT_EQ(s.Calls(game::kBankLoad)[1].Arg(0), 5u);
    // The menu bank's row goes to +52, next to the common bank's at +48, so loading one leaves the
    // other's row alone.
    EXPECT_EQ(Get32(game::kStateRecord + 52), 0xFFFFFFFEu);
    ASSERT_EQ(s.Calls(game::kDriverPing).size(), 2u);
    EXPECT_EQ(Lo32(s.Calls(game::kDriverPing)[0].Arg(0)), 0u);
    // The table is read already: its call is skipped and the others keep their places.
    EXPECT_EQ(more[2].Ra(), game::kSoundBank + 24);
    // Call places are 8 bytes apart from +16 on, in the order the routine writes them. The skipped
    // table read owns +16, so the bank's read returns to +24 and the flush to +32.
    EXPECT_EQ(s.Calls(game::kFlushCache)[1].Ra(), game::kSoundBank + 32);
    EXPECT_EQ(s.Calls(game::kBankLoad)[1].Ra(), game::kSoundBank + 40);
    EXPECT_EQ(s.Calls(game::kXferStep).back().Ra(), game::kSoundBank + 48);
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kDriverPing)),
              (std::vector<u32>{game::kSoundBank + 56, game::kSoundBank + 56}));
  }
}

// Follows one bank row through the whole routine: the bank load returns 9, the sequence load
// receives it as its second argument, and the state record keeps it at +16. Each of the two
// uploads is followed by its own transfer wait and driver ping before the next step starts.
TEST(MenuMusicSet, BankSequenceAndEffectSetting) {
  Rows rows({game::kSoundData});
  StandIns s;
  s.Add(game::kReadFile);
  s.Add(game::kFlushCache);
  // A value that appears nowhere else in the fixture, so finding 9 in the sequence load's
  // arguments and at +16 proves it came from here.
  s.Add(game::kBankLoad, StandIns::Returns(9));
  s.Add(game::kXferStep, StandIns::Returns(1));
  s.Add(game::kDriverPing, StandIns::Returns(1));
  s.Add(game::kSequenceLoad, StandIns::Returns(0));
  // The setting number returned here must reach the send call and the state record at +56. It is
  // separate from the 2 that the routine passes as the record call's own first argument.
  s.Add(game::kEffectRecord, StandIns::Returns(2));
  s.Add(game::kEffectSend);
  StateAt();
  Put32(game::kStateRecord + 96, 0);
  PutHeader(0x01000000);
  Context ctx = NewGuestContext();
  // The first argument, 3, goes with file 2603 and is remembered at 0x004413CC. The buffer is used
  // as given, without the 256-byte step of the mission load, so the header sits at 0x01000000
  // itself.
  SetArgs(ctx, {3, 0x01000000});
  CallGuest(ctx, game::kSoundData);
  ASSERT_TRUE(CallsAre(s, {game::kReadFile, game::kFlushCache, game::kFlushCache, game::kBankLoad, game::kXferStep,
                           game::kDriverPing, game::kSequenceLoad, game::kXferStep, game::kDriverPing,
                           game::kEffectRecord, game::kEffectSend}));
  EXPECT_TRUE(CallsReturnTo(s, game::kSoundData,
                            {{game::kReadFile, {16}},
                             {game::kFlushCache, {24, 32}},
                             {game::kBankLoad, {40}},
                             {game::kXferStep, {48, 72}},
                             {game::kDriverPing, {56, 80}},
                             {game::kSequenceLoad, {64}},
                             {game::kEffectRecord, {88}},
                             {game::kEffectSend, {96}}}));
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[0].Arg(0)), 2603u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[0].Arg(1)), 0x01000000u);
  EXPECT_EQ(Get32(0x004413CC), 3u);
  EXPECT_EQ(LoadArgs(s.Calls(game::kBankLoad)[0]), (std::vector<u32>{0, 0x01000040, 0x123, 0x01000200, 0x456, 0}));
  const RecordedCall& q = s.Calls(game::kSequenceLoad)[0];
  EXPECT_EQ((std::vector<u32>{Lo32(q.Arg(0)), Lo32(q.Arg(1)), Lo32(q.Arg(2)), Lo32(q.Arg(3))}),
            (std::vector<u32>{0, 9, 0x01000800, 0x789}));
  const RecordedCall& e = s.Calls(game::kEffectRecord)[0];
  // After the leading 2 the values come in three equal pairs. The loop compares them one by one so
  // that a failure names the argument's index.
  const std::vector<u32> want = {2, 0x3000, 0x3000, 0x28, 0x28, 0x3800, 0x3800};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Lo32(e.Arg(k)), want[k]) << k;
  EXPECT_EQ(Lo32(s.Calls(game::kEffectSend)[0].Arg(0)), 2u);
  EXPECT_EQ(Get32(game::kStateRecord + 16), 9u);
  EXPECT_EQ(Get32(game::kStateRecord + 32), 0u);
  EXPECT_EQ(Get32(game::kStateRecord + 56), 2u);
  // The fixture set this word to 0, so the -1 must have been written by the routine.
  EXPECT_EQ(Get32(game::kStateRecord + 96), 0xFFFFFFFFu);
}

// Argument 4 goes with file 2904, and the buffer moves from 0x01000100 to the next boundary,
// 0x01000200. Unlike the other bank reads, this one passes 0 as its fourth argument, and the
// loading frames and a second cache flush come between the read and the bank load.
TEST(DialogueVoiceBank, ReadWhileLoadingScreenRuns) {
  Rows rows({0x00196710});
  StandIns s;
  for (u32 a : {game::kFlushCache, game::kReadFile, game::kLoadingFrames, game::kBlank}) s.Add(a);
  s.Add(game::kBankLoad, StandIns::Returns(6));
  // The wait ends on any nonzero value, not just 1, and the routine hands that value back: the
  // expected result is 8.
  s.Add(game::kXferStep, StandIns::Script({StandIns::Returns(0), StandIns::Returns(8)}));
  StateAt();
  PutHeader(0x01000200);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x01000100, 4});
  EXPECT_EQ(CallGuest(ctx, 0x00196710, Returns::kWord).Word(), 8);
  ASSERT_TRUE(CallsAre(s, {game::kFlushCache, game::kReadFile, game::kLoadingFrames, game::kFlushCache, game::kBlank,
                           game::kBankLoad, game::kXferStep, game::kXferStep}));
  EXPECT_TRUE(CallsReturnTo(s, 0x00196710,
                            {{game::kFlushCache, {16, 40}},
                             {game::kReadFile, {24}},
                             {game::kLoadingFrames, {32}},
                             {game::kBlank, {48}},
                             {game::kBankLoad, {56}},
                             {game::kXferStep, {64, 64}}}));
  const RecordedCall& r = s.Calls(game::kReadFile)[0];
  EXPECT_EQ((std::vector<u32>{Lo32(r.Arg(0)), Lo32(r.Arg(1)), Lo32(r.Arg(2)), Lo32(r.Arg(3))}),
            (std::vector<u32>{2904, 0x01000200, 0, 0}));
  EXPECT_EQ(LoadArgs(s.Calls(game::kBankLoad)[0]), (std::vector<u32>{1, 0x01000240, 0x123, 0x01000400, 0x456, 0}));
  // The dialogue bank's row has its own field, +120, which is one of the rows released by the
  // hand-over routine at 0x001967B8.
  EXPECT_EQ(Get32(game::kStateRecord + 120), 6u);
}

// The stage record R (word at the stage block, whose address is the word at 0x440690).
constexpr u32 kStageBlock = 0x01100000, kStage = 0x01100100;
// Writes five descriptors whose addresses and first sizes all differ, so an expectation reveals
// which one was read. For i = 3 the first block is 0x01203000 with size 0x103, the addresses being
// at +312 and +316 and the sizes at +352 and +356.
void PutStage(std::initializer_list<std::pair<u32, u32>> sizes_second) {
  Put32(game::kHeapWord, kStageBlock);
  Put32(kStageBlock, kStage);
  for (u32 i = 0; i < 5; ++i) {
    Put32(kStage + 288 + 8 * i, 0x01200000 + 0x1000 * i);
    Put32(kStage + 292 + 8 * i, 0x01280000 + 0x1000 * i);
    Put32(kStage + 328 + 8 * i, 0x100 + i);
    Put32(kStage + 332 + 8 * i, 0);
  }
  // Second sizes start at 0, which the routines treat as nothing to load, so a test lists just the
  // descriptors it wants loaded.
  for (auto [i, size] : sizes_second) Put32(kStage + 332 + 8 * i, size);
}

// Covers descriptor 0. A second size of 0 means no calls at all. A first address of 0x01200020
// prints a message but is still loaded from that address. A load returning -1 is stored as the row
// and sets the byte at 0x002B6844.
TEST(StageBank, EmptyMisalignedAndFailed) {
  struct Case {
    u32 second;
    u32 first_addr;
    u64 row;
    bool prints;
    u8 failed;
  };
  for (const Case& k : {Case{0, 0x01200000, 3, false, 0}, Case{0x800, 0x01200000, 3, false, 0},
                        Case{0x800, 0x01200020, 3, true, 0}, Case{0x800, 0x01200000, static_cast<u64>(-1), false, 1}}) {
    SCOPED_TRACE(::testing::Message() << k.second << " " << std::hex << k.first_addr);
    Rows rows({0x00196A78});
    StandIns s;
    s.Add(game::kPrintf);
    s.Add(game::kBankLoad, StandIns::Returns(k.row));
    s.Add(game::kXferStep, StandIns::Returns(1));
    StateAt();
    Put8(0x002B6844, 0);
    PutStage({{0, k.second}});
    // Has to follow PutStage, which writes its own first address into the same word.
    Put32(kStage + 288, k.first_addr);
    Context ctx = NewGuestContext();
    CallGuest(ctx, 0x00196A78);
    if (k.second == 0) {
      ASSERT_TRUE(CallsAre(s, {}));
      continue;
    }
    if (k.prints) {
      ASSERT_TRUE(CallsAre(s, {game::kPrintf, game::kBankLoad, game::kXferStep}));
      EXPECT_EQ(Lo32(s.Calls(game::kPrintf)[0].Arg(0)), 0x00434280u);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kBankLoad, game::kXferStep}));
    }
    // The load and its wait keep their places with or without the message before them.
    EXPECT_TRUE(CallsReturnTo(
        s, 0x00196A78,
        {{game::kPrintf, std::vector<u32>(k.prints ? 1 : 0, 16)}, {game::kBankLoad, {24}}, {game::kXferStep, {32}}}));
    // Port 6, with the first address passed on unchanged even in the case that prints. 0x100 is
    // descriptor 0's first size.
    EXPECT_EQ(LoadArgs(s.Calls(game::kBankLoad)[0]),
              (std::vector<u32>{6, k.first_addr, 0x100, 0x01280000, k.second, 0}));
    EXPECT_EQ(Get32(game::kStateRecord + 52), Lo32(k.row));
    EXPECT_EQ(Get8(0x002B6844), k.failed);
  }
}

// The argument picks a descriptor, with -1 standing for descriptor 1 without a release. Otherwise
// nothing happens when that set is already the current one; if it is another, the old row is
// released first and the new bank is loaded when its second size is not 0.
TEST(FurtherStageBank, DescriptorCases) {
  struct Case {
    u32 a0;
    u32 set_before;
    u32 second_size;   // of the descriptor asked for
    // A result of -1 from the release causes the message to be printed five times, after which the
    // load goes ahead as usual.
    u64 release;
    u64 row;
    std::vector<u32> calls;
    u32 high, set;     // +124, +128 afterwards
    int prints;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0xFFFFFFFF, 7, 0, 0, 4, {}, 0x55, 7, 0},
      {0xFFFFFFFF, 7, 0x900, 0, 4, {game::kBankLoad, game::kXferStep}, 4, 1, 0},
      {2, 2, 0x900, 0, 4, {}, 0x55, 2, 0},
      {2, 1, 0, 0, 4, {game::kBankRelease}, 0x55, 1, 0},
      {3, 1, 0x900, static_cast<u64>(-1), 4,
       {game::kBankRelease, game::kPrintf, game::kPrintf, game::kPrintf, game::kPrintf, game::kPrintf, game::kBankLoad,
        game::kXferStep}, 4, 3, 5},
      {3, 1, 0x900, 0, static_cast<u64>(-2), {game::kBankRelease, game::kBankLoad, game::kXferStep}, 0xFFFFFFFE, 3, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<i32>(k.a0) << " set " << k.set_before);
    Rows rows({0x00196B08});
    StandIns s;
    s.Add(game::kPrintf);
    s.Add(game::kBankRelease, StandIns::Returns(k.release));
    s.Add(game::kBankLoad, StandIns::Returns(k.row));
    s.Add(game::kXferStep, StandIns::Returns(1));
    StateAt();
    Put8(0x002B6844, 0);
    // 0x55 marks the old row: it must be what the release receives, and it must still be at +124
    // in the cases where no load runs.
    PutRecord(game::kStateRecord, {U32(124, 0x55), U32(128, k.set_before)});
    // Mirrors the routine's choice of descriptor, so the size is put where the routine will look:
    // -1 becomes 1, while 2 and 3 stand for themselves.
    const u32 i = k.a0 == 0xFFFFFFFF ? 1 : k.a0;
    PutStage({{i, k.second_size}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(k.a0)});
    CallGuest(ctx, 0x00196B08);
    ASSERT_EQ(s.Order(), k.calls);
    // The release + 16, its message (five times from one place) + 24, the load + 32 and its wait
    // + 40, whichever of them run.
    EXPECT_TRUE(CallsReturnTo(s, 0x00196B08,
                              {{game::kBankRelease, std::vector<u32>(s.Calls(game::kBankRelease).size(), 16)},
                               {game::kPrintf, std::vector<u32>(static_cast<size_t>(k.prints), 24)},
                               {game::kBankLoad, std::vector<u32>(s.Calls(game::kBankLoad).size(), 32)},
                               {game::kXferStep, std::vector<u32>(s.Calls(game::kXferStep).size(), 40)}}));
    if (!s.Calls(game::kBankRelease).empty()) {
      EXPECT_EQ(Lo32(s.Calls(game::kBankRelease)[0].Arg(0)), 0x55u);
    }
    for (const RecordedCall& p : s.Calls(game::kPrintf)) EXPECT_EQ(Lo32(p.Arg(0)), 0x004342B0u);
    if (!s.Calls(game::kBankLoad).empty()) {
      EXPECT_EQ(LoadArgs(s.Calls(game::kBankLoad)[0]),
                (std::vector<u32>{2, 0x01200000 + 0x1000 * i, 0x100 + i, 0x01280000 + 0x1000 * i, 0x900, 0}));
    }
    EXPECT_EQ(Get32(game::kStateRecord + 124), k.high);
    EXPECT_EQ(Get32(game::kStateRecord + 128), k.set);
    // The byte follows the sign of the stored row. Row 0xFFFFFFFE sets it, while 4 and the
    // untouched 0x55 do not. The failed release alone leaves it 0, as the case with five messages
    // shows.
    EXPECT_EQ(Get8(0x002B6844), static_cast<i32>(k.high) < 0 ? 1 : 0);
  }
}

// One file is looked up under a fixed name, then 23 numbered ones. A search that finds nothing is
// repeated with the name already built, so the two misses give 26 searches for 24 names.
TEST(StreamFileLookUp, NamesAndRetriedSearches) {
  Rows rows({0x00197530});
  StandIns s;
  s.Add(game::kSprintf);
  s.Add(game::kFlushCache);
  // Not found twice, then found; every later search finds at once.
  s.Add(game::kFindFile, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, 0x00197530, Returns::kWord).Word(), 0);
  const auto& names = s.Calls(game::kSprintf);
  ASSERT_EQ(names.size(), 24u);
  // The name buffer's address is taken from the first call instead of being fixed here. The later
  // calls must reuse that same buffer.
  const u32 buffer = Lo32(names[0].Arg(0));
  EXPECT_EQ(Lo32(names[0].Arg(1)), 0x004342E0u);
  for (u32 n = 0; n < 23; ++n) {
    EXPECT_EQ(Lo32(names[n + 1].Arg(0)), buffer);
    EXPECT_EQ(Lo32(names[n + 1].Arg(1)), 0x004342F8u);
    EXPECT_EQ(Lo32(names[n + 1].Arg(2)), n);
  }
  const auto& finds = s.Calls(game::kFindFile);
  ASSERT_EQ(finds.size(), 26u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Lo32(finds[k].Arg(0)), 0x01C97A70u);
  for (u32 n = 0; n < 23; ++n) {
    // Each numbered file has a 32-byte step of its own in the result table, so number 22 lands at
    // 0x01C97910. The finds are offset by 3 because the first file took three searches.
    EXPECT_EQ(Lo32(finds[3 + n].Arg(0)), 0x01C97650u + 32 * n);
    EXPECT_EQ(Lo32(finds[3 + n].Arg(1)), buffer);
  }
  EXPECT_EQ(s.Calls(game::kFlushCache).size(), 25u);
  // The buffer must lie below the test's starting stack pointer, where a local array goes on a
  // stack that grows down.
  EXPECT_LT(buffer, kTestSp);
}

// ---- hand-over between game modes ----

struct HandOverCase {
  u32 routine;
  // The third argument of the two sound commands, in the order they are sent.
  std::vector<u32> ports;
  // Total calls of the blank wait, which equals the length of blank_sites because no wait is
  // repeated in a loop.
  u32 blanks;
  // Given as state record offsets, since the test fills each field with its own offset. 0x30 is
  // the row the mission load stores at +48, and 0x78 the dialogue bank's at +120.
  std::vector<u32> released;  // the bank rows passed to the release, in order
  int effect;                 // the effect setting freed, -1 none
  // Offsets from the routine's entry at which each callee returns, in call order.
  std::vector<u32> queue_sites, blank_sites, effect_sites, command_sites, release_sites, clear_sites;
};

// Each blank, command and release the routine's text writes has a place of its own.
TEST(SoundHandOver, OrderBlanksPortsAndReleases) {
  // clang-format off
  const HandOverCase cases[] = {
      {0x001967B8, {1, 4}, 10, {0x30, 0x78}, 0x3C, {24, 72}, {32, 40, 80, 88, 104, 112, 136, 144, 152, 160}, {48},
       {56, 64}, {96, 120}, {128}},
      {0x00196918, {2, 6}, 8, {0x34, 0x7C}, -1, {24, 64}, {32, 40, 72, 80, 96, 104, 128, 136}, {}, {48, 56},
       {88, 112}, {120}},
      {0x00196880, {0, 5}, 6, {0x34}, 0x38, {24, 72}, {32, 40, 80, 88, 112, 120}, {48}, {56, 64}, {96}, {104}},
  };
  // clang-format on
  for (const HandOverCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine);
    Rows rows({k.routine});
    StandIns s;
    for (u32 a : {game::kStopAll, game::kSendQueue, game::kVsync, game::kEffectFree, game::kSoundCommand,
                  game::kBankRelease, game::kClearSlots})
      s.Add(a);
    StateAt();
    // Every field holds its own offset, so each release names the field it read.
    for (u32 off = 0; off < 144; off += 4) Put32(game::kStateRecord + off, off);
    Context ctx = NewGuestContext();
    CallGuest(ctx, k.routine);
    EXPECT_EQ(s.Calls(game::kVsync).size(), k.blanks);
    const auto& cmds = s.Calls(game::kSoundCommand);
    // An ASSERT, because the port checks index both entries and the search for the first command
    // further down needs one to exist.
    ASSERT_EQ(cmds.size(), 2u);
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(Lo32(cmds[p].Arg(0)), 1u);
      EXPECT_EQ(Lo32(cmds[p].Arg(1)), 0x1030u);
      EXPECT_EQ(Lo32(cmds[p].Arg(2)), k.ports[p]);
    }
    std::vector<u32> released;
    for (const RecordedCall& c : s.Calls(game::kBankRelease)) released.push_back(Lo32(c.Arg(0)));
    EXPECT_EQ(released, k.released);
    if (k.effect >= 0) {
      ASSERT_EQ(s.Calls(game::kEffectFree).size(), 1u);
      EXPECT_EQ(Lo32(s.Calls(game::kEffectFree)[0].Arg(0)), static_cast<u32>(k.effect));
    } else {
      EXPECT_EQ(s.Calls(game::kEffectFree).size(), 0u);
    }
    // Voices stopped and the queue sent before the first notes-off, and sent again after them.
    const auto& order = s.Order();
    EXPECT_EQ(order[0], game::kStopAll);
    EXPECT_EQ(order[1], game::kSendQueue);
    // This scan has no bound of its own. It ends because the count of two commands was asserted
    // above.
    size_t first_cmd = 0;
    while (order[first_cmd] != game::kSoundCommand) ++first_cmd;
    EXPECT_EQ(order[first_cmd + 1], game::kSoundCommand);
    EXPECT_EQ(order[first_cmd + 2], game::kSendQueue);
    EXPECT_EQ(s.Calls(game::kClearSlots).size(), 1u);
    EXPECT_TRUE(CallsReturnTo(s, k.routine,
                              {{game::kStopAll, {16}},
                               {game::kSendQueue, k.queue_sites},
                               {game::kVsync, k.blank_sites},
                               {game::kEffectFree, k.effect_sites},
                               {game::kSoundCommand, k.command_sites},
                               {game::kBankRelease, k.release_sites},
                               {game::kClearSlots, k.clear_sites}}));
  }
}

// The two results are those of the releases of the rows at +52 and +124, in that order. Among
// these cases the byte at 0x002B6846 is raised for 0 followed by -1, but not when the first
// release returned 1.
TEST(SoundHandOver, SecondMissionStepResetsMusicAndFlagsFailure) {
  struct Case {
    u64 first, second;
    u8 flag;
  };
  for (const Case& k : {Case{0, 0, 0}, Case{0, static_cast<u64>(-1), 1}, Case{1, static_cast<u64>(-1), 0}}) {
    Rows rows({0x00196918});
    StandIns s;
    for (u32 a : {game::kStopAll, game::kSendQueue, game::kVsync, game::kSoundCommand, game::kClearSlots}) s.Add(a);
    s.Add(game::kBankRelease, StandIns::Script({StandIns::Returns(k.first), StandIns::Returns(k.second)}));
    StateAt();
    // Adding 0x100 keeps every word different from both 0 and -1, so each reset the routine makes
    // is visible, including the one at offset 0.
    for (u32 off = 0; off < 144; off += 4) Put32(game::kStateRecord + off, 0x100 + off);
    Put8(0x002B6846, 0);
    // Taken after the fixture is written and before the call, so the differences it reports are
    // the routine's own writes.
    MemorySnapshot snap({{game::kStateRecord, 144}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, 0x00196918);
    // Three runs of four words, at +0, +16 and +32. The first two are cleared to 0, while the
    // third takes -1.
    for (u32 w = 0; w < 4; ++w) {
      EXPECT_EQ(Get32(game::kStateRecord + 4 * w), 0u);
      EXPECT_EQ(Get32(game::kStateRecord + 16 + 4 * w), 0u);
      EXPECT_EQ(Get32(game::kStateRecord + 32 + 4 * w), 0xFFFFFFFFu);
    }
    EXPECT_EQ(Get32(game::kStateRecord + 96), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(game::kStateRecord + 100), 0u);
    EXPECT_EQ(Get32(game::kStateRecord + 104), 0u);
    EXPECT_EQ(Get32(game::kStateRecord + 108), 0u);
    // The record may change at +0 to +47 and +96 to +111 and nowhere else. The released rows at
    // +52 and +124 therefore keep their old values.
    EXPECT_EQ(snap.ChangesOutside({{game::kStateRecord, 48}, {game::kStateRecord + 96, 16}}), "");
    EXPECT_EQ(Get8(0x002B6846), k.flag);
  }
}

// ---- message box and loading-screen graphics ----

TEST(GraphicsLoads, EachFileOnceAndCountersEveryCall) {
  // Each load keeps a word that becomes 1 after its first read. The test does not clear these two
  // words, so it relies on them being 0 when it starts.
  Rows rows({game::kLoadMessageData, game::kLoadLoadingData});
  StandIns s;
  s.Add(game::kReadFile, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  GuestResult r = CallGuest(ctx, game::kLoadMessageData, Returns::kWordPair);
  EXPECT_EQ(r.Word(), 0);
  EXPECT_EQ(Lo32(r.v1), 1u);
  ASSERT_EQ(s.Calls(game::kReadFile).size(), 2u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[0].Arg(0)), 2700u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[0].Arg(1)), 0x01C97B00u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[0].Arg(3)), 1u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[1].Arg(0)), 2701u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[1].Arg(1)), 0x01CB7B00u);
  EXPECT_EQ(Get32(0x004409F8), 1u);
  // The repeat call reads nothing and returns 1, where the first returned the read's 0.
  EXPECT_EQ(CallGuest(ctx, game::kLoadMessageData, Returns::kWord).Word(), 1);
  ASSERT_EQ(s.Calls(game::kReadFile).size(), 2u);

  // Starting with 1 shows that the index is really copied to 0x004413DC, and the following 0 shows
  // that it is copied again on a later call. The preset 17 and 9 match no expected value, so stale
  // contents would fail.
  for (u32 index : {1u, 0u}) {
    Put32(game::kBufferIndex, index);
    Put32(0x004413D8, 17);
    Put32(0x004413DC, 9);
    r = CallGuest(ctx, game::kLoadLoadingData, Returns::kWord);
    EXPECT_EQ(Get32(0x004413DC), index);
    EXPECT_EQ(Get32(0x004413D8), 0u);
  }
  // Two message files plus one loading-screen file: the second pass of the loop updated the
  // counters without reading again.
  ASSERT_EQ(s.Calls(game::kReadFile).size(), 3u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[2].Arg(0)), 2800u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[2].Arg(1)), 0x01CEFB80u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[2].Arg(2)), 0u);
  EXPECT_EQ(Lo32(s.Calls(game::kReadFile)[2].Arg(3)), 1u);
  EXPECT_EQ(Get32(0x004409FC), 1u);
  // This is the result of the loop's last call, the one that read nothing. It is 0 here, unlike
  // the message data load, which returns 1 on a repeat.
  EXPECT_EQ(r.Word(), 0);
}

}  // namespace
