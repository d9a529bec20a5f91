// The machine setup screen's per-frame routine at its interface: the phase table, phase 0's
// default parts and slot conflicts over several frames, phase 1's model read, phase 2's wait, its
// screen-data build (bytes, the writes it keeps to, its 201 units under the aligned and unaligned
// heads) and its picture choice; then the running screen: the element creation schedule and the
// slot marker, the cursor and item steps, confirm, the part list window's three states with its
// 20 line records, the cancel, the assembly check request, the hand-over 20 frames after the
// cancel, the message auto-close and the frame counter's stop; and a whole sequence from the
// initialisation through phases 0 to 3 and the hand-over to the teardown by pass B. Recording
// stand-ins for every callee of other slices; expected values from the game's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Upper limit for the return addresses that ExpectSitesInside accepts. Together with the entry
// address it fences in the routine, so a recorded call made from elsewhere fails the check.
constexpr u32 kFrameEnd = 0x001C1EC4;

constexpr u32 kCallees[] = {game::kFirstItem,          game::kPartLoader,     game::kAllocate,
                            game::kReadFile,           game::kPackEntry,      game::kNormaliseItem,
                            game::kCheckIndicators,    game::kWindow,         game::kTextDisplay,
                            game::kPreviewPanel,       game::kTextList,       game::kSetupPanel128,
                            game::kComparePanelCreate, game::kSetupPanel112,  game::kParameterList,
                            game::kSetupModelCreate,   game::kImage,          game::kIndicator,
                            game::kSlotAllowed,        game::kImageRemove,    game::kSound,
                            game::kPhaseMessage,       game::kConfirmMessage, game::kCheck,
                            game::kListCopy,           game::kCloseWindows,   game::kWindowsOpen,
                            game::kListPanel1,         game::kListPanel2,     game::kLabelCreate,
                            game::kDetailPanel2,       game::kFreeTask};

// SetupScreenState.
constexpr u32 kFrameCount = 4044, kHandOver = 4048, kCommitted = 4052, kSaved10 = 4056, kSaved11 = 4060,
              kCommittedFlat = 4064, kVariant = 4068, kLastConfirm = 4072, kPhase = 4140, kFlags = 4143,
              kCreation = 4149, kEnd = 4150;

// Masks in the 64-bit pad word that Run stores before the call. Tests combine them with | to find
// out which key wins when several are down in one frame.
constexpr u64 kConfirmKey = 0x20000000, kCancelKey = 0x40000000, kListKey = 0x10000000;
constexpr u64 kUp = 0x10, kRight = 0x20, kDown = 0x40, kLeft = 0x80;

// The part records: sizes and the staging buffers' and tables' places.
struct PartRecord {
  // offset counts from the start of the AssemblyRecord, while stage and entry0 are absolute guest
  // addresses. The table holds two entries for each record, the second one size bytes after
  // entry0.
  u32 offset, size, stage, entry0;
};
// The rows lie back to back in all three places. Record 0 starts at 0x8450 and is 160 bytes long,
// so record 1 starts at 0x84f0, its staging buffer 0xa0 further on and its table entries 0x140
// further on, as there are two of them. The sizes add up to 0x900 bytes, which makes 0x900 of
// staging and 0x1200 of tables. A changed size therefore moves all later rows and those totals.
constexpr PartRecord kRecords[14] = {
    {0x8450, 160, 0x1d1e000, 0x4219a0}, {0x84f0, 176, 0x1d1e0a0, 0x421ae0}, {0x85a0, 192, 0x1d1e150, 0x421c40},
    {0x8660, 208, 0x1d1e210, 0x421dc0}, {0x8730, 144, 0x1d1e2e0, 0x421f60}, {0x87c0, 208, 0x1d1e370, 0x422080},
    {0x8890, 144, 0x1d1e440, 0x422220}, {0x8920, 144, 0x1d1e4d0, 0x422340}, {0x89b0, 144, 0x1d1e560, 0x422460},
    {0x8a40, 144, 0x1d1e5f0, 0x422580}, {0x8ad0, 160, 0x1d1e680, 0x4226a0}, {0x8b70, 160, 0x1d1e720, 0x4227e0},
    {0x8c10, 144, 0x1d1e7c0, 0x422920}, {0x8ca0, 176, 0x1d1e850, 0x422a40},
};
// The copies' loop heads (unaligned, aligned) in the build's order.
constexpr u32 kBuildHeads[42][2] = {
    {0x1be92c, 0x1be9c4}, {0x1bea0c, 0x1bea68}, {0x1beab0, 0x1beb0c}, {0x1beb74, 0x1bebe0}, {0x1bec48, 0x1beca4},
    {0x1bed0c, 0x1bed68}, {0x1bedf0, 0x1bee5c}, {0x1beea4, 0x1bef00}, {0x1bef4c, 0x1befa8}, {0x1bf010, 0x1bf07c},
    {0x1bf0e4, 0x1bf140}, {0x1bf1a4, 0x1bf200}, {0x1bf288, 0x1bf2f4}, {0x1bf35c, 0x1bf3b8}, {0x1bf41c, 0x1bf478},
    {0x1bf500, 0x1bf56c}, {0x1bf5d4, 0x1bf630}, {0x1bf694, 0x1bf6f0}, {0x1bf77c, 0x1bf7e8}, {0x1bf850, 0x1bf8ac},
    {0x1bf910, 0x1bf96c}, {0x1bf9fc, 0x1bfa68}, {0x1bfad0, 0x1bfb2c}, {0x1bfb90, 0x1bfbec}, {0x1bfc7c, 0x1bfce8},
    {0x1bfd50, 0x1bfdac}, {0x1bfe10, 0x1bfe6c}, {0x1bfefc, 0x1bff68}, {0x1bffd0, 0x1c002c}, {0x1c0090, 0x1c00ec},
    {0x1c017c, 0x1c01e8}, {0x1c0230, 0x1c028c}, {0x1c02d8, 0x1c0334}, {0x1c03a4, 0x1c0410}, {0x1c0458, 0x1c04b4},
    {0x1c0500, 0x1c055c}, {0x1c05cc, 0x1c0638}, {0x1c06a0, 0x1c06fc}, {0x1c0764, 0x1c07c0}, {0x1c0850, 0x1c08bc},
    {0x1c0924, 0x1c0980}, {0x1c09e8, 0x1c0a44},
};
// The routine's 45 budget points outside the build.
// clang-format off
constexpr u32 kPoints[45] = {
    0x1be61c, 0x1be648, 0x1be76c, 0x1be7c4, 0x1c0acc, 0x1c0b28, 0x1c0c10, 0x1c0cb8, 0x1c0e90, 0x1c1050, 0x1c1110,
    0x1c11a0, 0x1c1320, 0x1c1360, 0x1c1408, 0x1c1458, 0x1c1498, 0x1c1524, 0x1c15a8, 0x1c1634, 0x1c16b8, 0x1c1728,
    0x1c174c, 0x1c1794, 0x1c17c0, 0x1c1810, 0x1c1880, 0x1c18a4, 0x1c18ec, 0x1c1918, 0x1c19ac, 0x1c1a04, 0x1c1a60,
    0x1c1ab0, 0x1c1ae0, 0x1c1b64, 0x1c1bb8, 0x1c1c8c, 0x1c1cbc, 0x1c1cd8, 0x1c1d0c, 0x1c1e00, 0x1c1e74, 0x1c1e94,
    0x1c1e98,
};
// clang-format on
bool IsPoint(u32 head) {
  // Only the points outside the screen-data build are listed, so a head from kBuildHeads answers
  // false here. The build tests compare against kBuildHeads instead.
  for (u32 p : kPoints)
    if (p == head) return true;
  return false;
}

// Turns a pointer argument into an offset from base. The subtraction is unsigned, so a pointer
// below base comes out as a huge number and fails the comparison instead of looking like a small
// offset.
u32 Off(const RecordedCall& call, u32 base) { return static_cast<u32>(call.Arg(0)) - base; }

// Fixture for single frames. A test calls Reset, shapes guest memory, sets the phase byte (or
// calls Running for phase 3), then uses Run or RunHeads and compares memory with the recorded
// calls. The state lives in guest memory and the recordings add up from frame to frame, so tests
// with several cases call Reset at the start of each one.
class SetupFrame : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }

  StandIns& S() { return *stand_ins_; }
  const StandIns& S() const { return *stand_ins_; }

  // Fresh stand-ins and a cleared screen: the state block, an AssemblyRecord at a multiple of 16
  // plus misalign, the screen's globals zero, every part list entry 2, every callee a recording
  // stand-in: the list copy copies, the normaliser writes flat item 1000 + list 0 of the cursor
  // row, the slot test answers allowed (1), the window test and the confirmation message 0.
  void Reset(u32 misalign = 0) {
    // The old set goes before the new one is built, so recorded calls, scripts and replaced
    // behaviours of the previous case don't reach the next one.
    stand_ins_.reset();
    stand_ins_.emplace();
    // The guest blocks are allocated once per fixture, with state_ still 0 as the mark for "not
    // yet". Later Resets clear and reuse them, so the addresses stay the same over a loop of
    // cases. The extra 16 bytes leave room for a misaligned AssemblyRecord.
    if (state_ == 0) {
      state_ = heap_.Alloc(4160);
      assembly_base_ = heap_.Alloc(0xA500 + 16);
    }
    // Tests address the record through assembly_, which already holds the shift. With misalign 3
    // its fields move up by 3 bytes while the allocation stays where it was.
    assembly_ = assembly_base_ + misalign;
    // With 0 as the fill, Poison serves as a clear. The whole allocation is cleared from its
    // unshifted base, so bytes left by a case with another misalign are gone too.
    Poison(state_, 4160, 0);
    Poison(assembly_base_, 0xA500 + 16, 0);
    for (const auto& [address, length] : std::initializer_list<std::pair<u32, u32>>{
             // clang-format off
             {0x00441480, 0x80}, {0x00440BB0, 0x50}, {0x00421970, 0x10}, {0x003F8630, 0x40}, {0x003F88E0, 0x20},
             {0x01D1DF00, 0xA00}, {0x002AD320, 0x10}, {0x00424520, 0x80}, {0x0041E810, 0x80}})
             // clang-format on
      Poison(address, length, 0);
    // The routine finds both blocks through these two global words, so they are written again on
    // each Reset, after misalign may have moved assembly_.
    Put32(game::kScreenRecordPtr, state_);
    Put32(game::kDataWord, assembly_);
    for (u32 callee : kCallees) S().Add(callee);
    // Source in a0, destination in a1, 14 words for the 14 slots. Tests that compare whole part
    // lists after a frame depend on this copy really taking place.
    S().Add(game::kListCopy, [](lifted::Context& c) {
      const u32 from = static_cast<u32>(c.gpr[lifted::kA0]), to = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 k = 0; k < 14; ++k) Put32(to + 4 * k, Get32(from + 4 * k));
    });
    // The result depends on the cursor row and on list 0 at the moment of the call. With the
    // default entries of 2 it gives 1002, so a test can tell from the flat item which row and
    // which value the routine had in place when it called.
    S().Add(game::kNormaliseItem, [](lifted::Context&) {
      Put32(game::kCursorItem, 1000 + Get32(game::kPartListA + 4 * Get32(game::kPartSlot)));
    });
    S().Add(game::kSlotAllowed, StandIns::Returns(1));
    S().Add(game::kWindowsOpen, StandIns::Returns(0));
    S().Add(game::kConfirmMessage, StandIns::Returns(0));
    // An entry of 2 means the slot is filled. Only slots that a test sets to 0xFFFFFFFF count as
    // empty, so phase 0 asks for no defaults unless the test wants them.
    for (u32 k = 0; k < 14; ++k) {
      for (u32 list : {game::kPartListA, game::kPartListB, game::kPartList2, game::kPartListO}) Put32(list + 4 * k, 2);
    }
  }
  // The running screen at frame counter n with input open.
  void Running(u32 n = 100, u32 screen_state = 2) {
    // Phase 3 skips the set-up phases. The default counter of 100 lies past the last scheduled
    // step at frame 40, so no creation calls mix with those under test, and screen state 2 is the
    // value under which the routine takes input.
    Put8(state_ + kPhase, 3);
    Put32(state_ + kFrameCount, n);
    Put32(game::kScreenState, screen_state);
  }
  // The pad word is stored anew for each frame, so a key lasts for one Run only and a plain Run()
  // means that no key is down.
  CallResult Run(u64 pad = 0) {
    Put64(game::kMenuPadWord, pad);
    return Call(game::kFrameEntry, {4});
  }
  // The same frame as Run, but with a context made here, since LoopHeads has to be attached to the
  // context before the guest code starts. Returns the loop heads in the order in which they were
  // charged.
  RecordList<u32> RunHeads(u64 pad = 0) {
    Put64(game::kMenuPadWord, pad);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {4});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kFrameEntry);
    return heads.Heads();
  }
  // The calls since the last Clear, but for the every-frame refresh of the indicators and marker.
  std::vector<u32> Order(bool all = false) const {
    std::vector<u32> out;
    for (u32 a : S().Order())
      if (all || (a != game::kCheckIndicators && a != game::kSlotAllowed)) out.push_back(a);
    return out;
  }
  void ExpectSitesInside() const {
    for (u32 callee : kCallees) {
      for (const RecordedCall& call : S().Calls(callee)) {
        // On MIPS a call returns to the address 8 bytes after itself, behind its delay slot. A
        // lower bound of entry + 16 thus admits a call at entry + 8 at the earliest. The third
        // check requires the return address to lie a multiple of 8 from the entry.
        EXPECT_GE(call.Ra(), game::kFrameEntry + 16) << std::hex << callee;
        EXPECT_LE(call.Ra(), kFrameEnd) << std::hex << callee;
        EXPECT_EQ((call.Ra() - game::kFrameEntry) % 8, 0u) << std::hex << callee;
      }
    }
  }
  // Returns the sound numbers in call order and checks on the way that each call passes 127 as its
  // second argument. Tests that read Calls(kSound) directly don't get that second check.
  std::vector<u32> Sounds() const {
    std::vector<u32> out;
    for (const RecordedCall& call : S().Calls(game::kSound)) {
      EXPECT_EQ(call.Arg(1), 127u);
      out.push_back(static_cast<u32>(call.Arg(0)));
    }
    return out;
  }

  Rows rows_{game::kFrameEntry};
  std::optional<StandIns> stand_ins_;
  FixtureHeap heap_;
  // state_ doubles as the "allocated" mark for Reset. assembly_base_ is what the heap returned and
  // assembly_ is that plus the current misalign, so only assembly_ belongs in tests.
  u32 state_ = 0, assembly_ = 0, assembly_base_ = 0;
};

// ---- the phase table ----

TEST_F(SetupFrame, PhasesOtherThanZeroToTwoRunTheScreen) {
  // 0x7F, 0x80 and 0xFF sit on both sides of the sign bit, so the test fails if the phase byte is
  // compared as a signed number. The counter going from 7 to 8 is the proof that the running
  // screen's code was reached.
  for (u8 phase : {u8{3}, u8{4}, u8{0x7F}, u8{0x80}, u8{0xFF}}) {
    SCOPED_TRACE(int{phase});
    Reset();
    Put8(state_ + kPhase, phase);
    Put32(state_ + kFrameCount, 7);
    Run();
    EXPECT_EQ(Get32(state_ + kFrameCount), 8u);
    EXPECT_EQ(Get8(state_ + kPhase), phase);
  }
}

// ---- phase 0 ----

TEST_F(SetupFrame, Phase0WithEverySlotFilledWritesTheFlagsThenMovesOn) {
  // The flags are filled with other bytes first, so eight words of 1 can only come from this
  // frame.
  Poison(game::kFilled, 32);
  auto heads = RunHeads();
  EXPECT_EQ(GetWords(game::kFilled, 8), std::vector<u32>(8, 1));
  // Eight filled slots need no loading, so one frame walks through them all and the load state
  // goes from 0 to 8. The phase byte stays 0 here, because the count of 8 is acted on at the start
  // of the next frame.
  EXPECT_EQ(Get8(game::kLoadState), 8u);
  EXPECT_EQ(Get8(state_ + kPhase), 0u);
  EXPECT_EQ(heads, std::vector<u32>(8, 0x1be648));
  for (u32 h : heads) EXPECT_TRUE(IsPoint(h));
  EXPECT_TRUE(S().Order().empty());
  Run();
  EXPECT_EQ(Get8(state_ + kPhase), 1u);
  EXPECT_TRUE(S().Order().empty());
}

// Slot 0 empty: its default is asked for every frame until the loader reports it done.
TEST_F(SetupFrame, Phase0LoadsADefaultOverSeveralFrames) {
  Put32(game::kPartListA, 0xFFFFFFFF);
  Poison(game::kFilled, 32);
  S().Add(game::kFirstItem, StandIns::Returns(6));
  S().Add(game::kPartLoader,
          StandIns::Script({StandIns::Returns(0), StandIns::Returns(Arg32(-3)), [](lifted::Context& c) {
                              Put8(game::kLoadState, Get8(game::kLoadState) + 1);
                              c.gpr[lifted::kV0] = 1;
                            }}));
  for (int f = 0; f < 2; ++f) {
    Run();
    EXPECT_EQ(Get32(game::kPartListA), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(game::kFilled), 0u);
  }
  Run();
  // The default goes into all four lists at once, and only after the loader has answered 1. Until
  // then list 0 keeps 0xFFFFFFFF, which is what makes the next frame ask again.
  for (u32 list : {game::kPartListA, game::kPartListB, game::kPartList2, game::kPartListO})
    EXPECT_EQ(Get32(list), 6u) << std::hex << list;
  EXPECT_EQ(Get8(state_ + kFlags), 1u);
  EXPECT_EQ(Get8(game::kBusy), 1u);
  EXPECT_EQ(Get8(game::kLoadState), 1u);
  ASSERT_EQ(S().Calls(game::kFirstItem).size(), 3u);
  ASSERT_EQ(S().Calls(game::kPartLoader).size(), 3u);
  // The item is asked for anew in each frame and not remembered between them, so both callees show
  // three equal calls.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(S().Calls(game::kFirstItem)[k].Arg(0), 0u);
    EXPECT_EQ(S().Calls(game::kFirstItem)[k].Arg(1), 0u);
    EXPECT_EQ(S().Calls(game::kPartLoader)[k].Arg(0), 0u);
    EXPECT_EQ(S().Calls(game::kPartLoader)[k].Arg(1), 6u);
  }
  ExpectSitesInside();
  // Calls to two different callees are put in order by their return addresses: the query's site
  // lies before the loader's in the routine.
  EXPECT_LT(S().Calls(game::kFirstItem)[0].Ra(), S().Calls(game::kPartLoader)[0].Ra());
  // The next frame goes on from slot 1 (filled).
  Run();
  // Word 0 stays 0 although slot 0 now holds item 6. The flag records whether the slot was filled
  // when it was looked at, and this frame starts at load state 1, so slot 0 isn't looked at again.
  EXPECT_EQ(GetWords(game::kFilled, 8), (std::vector<u32>{0, 1, 1, 1, 1, 1, 1, 1}));
}

// Byte offset 20 is slot 5. An answer of -1 marks the slot as not filled and raises the load state
// from 5 to 6 without a call to the loader. The frame ends there: slots 6 and 7 are filled, yet
// the load state isn't 8.
TEST_F(SetupFrame, Phase0SlotWithNoAvailableItemStaysEmpty) {
  Put8(game::kLoadState, 5);
  Put32(game::kPartListA + 20, 0xFFFFFFFF);
  Poison(game::kFilled, 32, 0x77);
  S().Add(game::kFirstItem, StandIns::Returns(Arg32(-1)));
  Run();
  EXPECT_EQ(Get8(game::kLoadState), 6u);
  EXPECT_EQ(Get32(game::kFilled + 20), 0u);
  EXPECT_EQ(Get32(game::kPartListA + 20), 0xFFFFFFFFu);
  EXPECT_TRUE(CallsAre(S(), {game::kFirstItem}));
  EXPECT_EQ(Get8(game::kBusy), 0u);
  EXPECT_EQ(Get8(state_ + kFlags), 0u);
}

// Slot 4 empty: no default when slot 3 holds a part of kind 3 or 4 (byte +34536).
TEST_F(SetupFrame, Phase0Slot4RuleAfterSlot3) {
  struct Case {
    u32 slot3;
    u8 kind;
    bool defaulted;
  };
  // The rule needs both halves. Kind 3 or 4 with a filled slot 3 skips slot 4, kind 2 does not,
  // and kind 3 with an empty slot 3 does not either, since the kind byte then says nothing about a
  // fitted part.
  for (const Case t : {Case{5, 3, false}, Case{5, 4, false}, Case{5, 2, true}, Case{0xFFFFFFFF, 3, true}}) {
    SCOPED_TRACE(t.kind);
    SCOPED_TRACE(t.slot3);
    Reset();
    Put8(game::kLoadState, 3);
    Put32(game::kPartListA + 12, t.slot3);
    Put32(game::kPartListA + 16, 0xFFFFFFFF);
    // Slot 5 is emptied as well, so there is exactly one query in either outcome and its first
    // argument tells which way it went: 4 if slot 4 was asked for, 5 if it was skipped. The
    // loader's 0 then stops the frame at that slot.
    Put32(game::kPartListA + 20, 0xFFFFFFFF);
    Put8(assembly_ + 34536, t.kind);
    Put32(game::kFilled + 16, 0x55);
    S().Add(game::kFirstItem, StandIns::Returns(9));
    S().Add(game::kPartLoader, StandIns::Returns(0));
    // With slot 3 empty, a start at load state 3 would ask for slot 3's own default and never get
    // as far as slot 4 in this frame, so this case starts one slot later.
    if (t.slot3 == 0xFFFFFFFF) Put8(game::kLoadState, 4);
    Run();
    ASSERT_EQ(S().Calls(game::kFirstItem).size(), 1u);
    if (t.defaulted) {
      EXPECT_EQ(S().Calls(game::kFirstItem)[0].Arg(0), 4u);
      EXPECT_EQ(Get32(game::kFilled + 16), 0u);
    } else {
      EXPECT_EQ(Get32(game::kFilled + 16), 0x55u) << "the filled flag of slot 4 is not written";
      EXPECT_EQ(S().Calls(game::kFirstItem)[0].Arg(0), 5u) << "the next slot asked instead";
      EXPECT_EQ(Get32(game::kPartListA + 16), 0xFFFFFFFFu);
    }
  }
}

// The slot conflicts of a default for slot 3.
TEST_F(SetupFrame, Phase0Slot3Conflicts) {
  struct Case {
    // slot4 and slot12 are what list 0 holds before the frame. The flags add up: 1 for the stored
    // default, 2 when item 21 or 23 meets a filled slot 4, and 4 when slot 12 is emptied. Item 23
    // with slot 4 filled and 19 in slot 12 gives 1 + 2 + 4. Item 23 also empties a slot 12 that
    // holds 15, while item 22 leaves 15 in place.
    u32 item, slot4, slot12;
    u8 flags;
    u32 slot12_after;
  };
  // clang-format off
  const Case cases[] = {
      {20, 1, 19, 1, 19},             {21, 1, 19, 1 | 2, 19},
      {21, 0xFFFFFFFF, 19, 1, 19},    {22, 0xFFFFFFFF, 19, 1 | 4, 0xFFFFFFFF},
      {23, 1, 19, 1 | 2 | 4, 0xFFFFFFFF}, {23, 0xFFFFFFFF, 15, 1 | 4, 0xFFFFFFFF},
      {22, 0xFFFFFFFF, 15, 1, 15},    {24, 0xFFFFFFFF, 19, 1, 19},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.item);
    SCOPED_TRACE(t.slot12);
    Reset();
    Put8(game::kLoadState, 3);
    Put8(state_ + kFlags, 0);
    Put32(game::kPartListA + 12, 0xFFFFFFFF);
    Put32(game::kPartListA + 16, t.slot4);
    Put32(game::kPartListA + 48, t.slot12);
    Put32(game::kPartListB + 48, 0x66);
    S().Add(game::kFirstItem, StandIns::Returns(t.item));
    // The load goes through in the first frame, because the conflicts are looked at only when the
    // default is stored.
    S().Add(game::kPartLoader, [](lifted::Context& c) {
      Put8(game::kLoadState, 4);
      c.gpr[lifted::kV0] = 1;
    });
    Run();
    EXPECT_EQ(Get8(state_ + kFlags), t.flags);
    EXPECT_EQ(Get32(game::kPartListA + 48), t.slot12_after);
    EXPECT_EQ(Get32(game::kPartListB + 48), 0x66u) << "only list 0 changes";
    for (u32 list : {game::kPartListA, game::kPartListB, game::kPartList2, game::kPartListO})
      EXPECT_EQ(Get32(list + 12), t.item);
  }
}

// ---- phase 1 ----

TEST_F(SetupFrame, Phase1AllocatesTheModelBufferAndStartsTheRead) {
  // An empty slot 0 reads the fixed file 3780. A filled one reads the base plus the item, here
  // 0x100 + 7 = 0x107.
  for (u32 first : {0xFFFFFFFFu, 7u}) {
    SCOPED_TRACE(first);
    Reset();
    S().Add(game::kAllocate, StandIns::Returns(0x00A40000));
    Put8(state_ + kPhase, 1);
    Put8(game::kLoadState, 8);
    Put32(game::kPartListA, first);
    Put32(game::kPartFileBase, 0x100);
    Run();
    EXPECT_TRUE(CallsAre(S(), {game::kAllocate, game::kReadFile}));
    EXPECT_EQ(S().Calls(game::kAllocate)[0].Arg(0), 0x48000u);
    EXPECT_EQ(S().Calls(game::kAllocate)[0].Arg(1), 1u);
    const RecordedCall& read = S().Calls(game::kReadFile)[0];
    EXPECT_EQ(read.Arg(0), first == 7 ? 0x107u : 3780u);
    EXPECT_EQ(read.Arg(1), 0x00A40000u);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 0u);
    // The address from the allocator goes to two places: it is the read's destination and it is
    // kept in kCurrentBlock.
    EXPECT_EQ(Get32(game::kCurrentBlock), 0x00A40000u);
    EXPECT_EQ(Get8(state_ + kPhase), 2u);
    // The load state was 8 on entry, left over from phase 0, and phase 1 sets it to 1.
    EXPECT_EQ(Get8(game::kLoadState), 1u);
  }
}

// ---- phase 2 ----

TEST_F(SetupFrame, Phase2WaitsForTheRead) {
  Put8(state_ + kPhase, 2);
  // The snapshot covers the whole state block, so it also shows that the phase byte and the frame
  // counter stand still while the read is pending. A read-done word other than 0 is what lets
  // phase 2 go on.
  const MemorySnapshot before({{0x01D1DF00, 0xA00}, {game::kPairs, 0x1200}, {state_, 4160}, {assembly_, 0xA500}});
  for (int f = 0; f < 3; ++f) Run();
  EXPECT_EQ(before.Describe(), "");
  EXPECT_TRUE(S().Order().empty());
}

// The assembly's part records laid with distinct bytes, the buffers and tables poisoned.
void LayRecords(u32 assembly) {
  // Byte k is k * 7 + 3 cut to 8 bits: 3, 10, 17 and so on. As 7 is odd, 256 neighbouring bytes
  // are all different, so a copy that is shifted by a few bytes doesn't match.
  for (u32 k = 0; k < 0x900; ++k) Put8(assembly + 0x8450 + k, static_cast<u8>(k * 7 + 3));
  // The destinations get 0xCD so that bytes the build leaves out stand out. The tables need twice
  // the length of the staging area because each record goes into two entries.
  Poison(0x01D1E000, 0x900, 0xCD);
  Poison(game::kPairs, 0x1200, 0xCD);
}

// Compares all three copies of each record with the bytes now in the AssemblyRecord: the staging
// buffer and both table entries. It must be given the shifted address when the record is
// misaligned.
void ExpectRecordsCopied(u32 assembly) {
  for (const PartRecord& r : kRecords) {
    SCOPED_TRACE(r.offset);
    const std::vector<u8> bytes = GetBytes(assembly + r.offset, r.size);
    EXPECT_EQ(GetBytes(r.stage, r.size), bytes);
    EXPECT_EQ(GetBytes(r.entry0, r.size), bytes);
    EXPECT_EQ(GetBytes(r.entry0 + r.size, r.size), bytes);
  }
}

TEST_F(SetupFrame, Phase2BuildsTheScreenDataUnderTheAlignedHeads) {
  Put8(state_ + kPhase, 2);
  Put32(game::kReadDone, 4);
  LayRecords(assembly_);
  // Taken after the records are laid, so the laying doesn't count as a change. The ranges reach
  // beyond the buffers and tables on both sides, which is what lets a write outside them show.
  const MemorySnapshot before({{0x01D1D000, 0x2000}, {0x00421000, 0x2000}, {assembly_, 0xA500}});
  const auto heads = RunHeads();
  ExpectRecordsCopied(assembly_);
  // Outside the buffers and tables: the cursor row, the part lists' slot 4 are not touched here
  // (kind 0), the picture fields of the AssemblyRecord.
  EXPECT_EQ(before.ChangesOutside({{0x01D1E000, 0x900}, {game::kPairs, 0x1200}, {assembly_ + 41828, 4},
                                   {assembly_ + 42043, 1}}),
            "");
  // Each record is copied three times, so copy k belongs to record k / 3. A copy charges one unit
  // per 32 bytes and none for a rest of 16: a size of 144 gives 4 units and 176 gives 5. Over the
  // 14 records that is 67 units, and three times 67 is the 201 checked below.
  std::vector<u32> expected;
  for (u32 k = 0; k < 42; ++k) {
    const u32 size = kRecords[k / 3].size;
    expected.insert(expected.end(), size / 32, kBuildHeads[k][1]);
  }
  EXPECT_EQ(heads.size(), 201u);
  EXPECT_EQ(heads, expected);
}

TEST_F(SetupFrame, Phase2BuildFromAnUnalignedRecordTakesTheUnalignedHeadsOfItsFirstCopies) {
  // A shift of 4 keeps words aligned and a shift of 3 does not. Both have to lead to the unaligned
  // loops and still deliver the right bytes.
  for (u32 misalign : {4u, 3u}) {
    SCOPED_TRACE(misalign);
    Reset(misalign);
    Put8(state_ + kPhase, 2);
    Put32(game::kReadDone, 4);
    LayRecords(assembly_);
    const auto heads = RunHeads();
    ExpectRecordsCopied(assembly_);
    std::vector<u32> expected;
    for (u32 k = 0; k < 42; ++k) {
      const u32 size = kRecords[k / 3].size;
      // Column 0 holds the unaligned head. Only the first of a record's three copies reads from
      // the shifted AssemblyRecord, so k % 3 == 0 takes that column and the other two copies stay
      // on the aligned heads.
      expected.insert(expected.end(), size / 32, kBuildHeads[k][k % 3 == 0 ? 0 : 1]);
    }
    EXPECT_EQ(heads, expected);
  }
}

// A budget spent in the middle of the build: the budget routine runs at the next iteration's head
// and the copy goes on.
TEST_F(SetupFrame, Phase2BuildGoesOnAfterTheBudgetRoutine) {
  Put8(state_ + kPhase, 2);
  Put32(game::kReadDone, 4);
  LayRecords(assembly_);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {4});
  LoopHeads heads(ctx);
  // A small budget replaces the usual one, so that it runs out many times during the build and not
  // just at its edges.
  heads.Refill(9);
  CallGuest(ctx, game::kFrameEntry);
  ExpectRecordsCopied(assembly_);
  // The budget routine at unit 1 and then every 10 units, each at the head of the iteration that
  // goes on.
  std::vector<u32> units;
  // This is the full list of 201 units, all with aligned heads because the fixture's record is
  // unshifted here. Taking each tenth one gives indices 0, 10, up to 200, so 21 entries. Index 10,
  // for example, is the first iteration of record 0's third copy, since the two copies before it
  // use 5 units each.
  for (u32 k = 0; k < 42; ++k) units.insert(units.end(), kRecords[k / 3].size / 32, kBuildHeads[k][1]);
  std::vector<u32> expected;
  for (size_t k = 0; k < units.size(); k += 10) expected.push_back(units[k]);
  EXPECT_EQ(heads.Heads(), expected);
}

// The picture index from list 1's slots 1, 2 and 3, and the rest of the phase-2 frame.
TEST_F(SetupFrame, Phase2PicksThePictureAndTheFirstCursorPosition) {
  struct Case {
    // The cases fit a sum of three parts. List 1's slot 1 gives 24 up to 1, 48 for 2 and 3, and 0
    // from 4 on. Slot 2 gives 8 up to 4, 16 for 5 to 8, and 0 from 9 on. Slot 3 gives 1 up to 4, 2
    // for 5 to 7, 0 for 8 to 10, and after that values from 3 to 7. So 2, 5, 5 gives 48 + 16 + 2 =
    // 66.
    i32 s1, s2, s3;
    u8 picture;
  };
  // clang-format off
  const Case cases[] = {
      {-1, -1, -1, 24 + 8 + 1}, {1, 4, 4, 33},  {2, 5, 5, 48 + 16 + 2}, {3, 8, 7, 66},  {4, 9, 8, 0},
      {4, 9, 10, 0},            {9, 9, 11, 4},  {9, 9, 13, 4},          {9, 9, 14, 3}, {9, 9, 15, 3},
      {9, 9, 16, 5},            {9, 9, 20, 5},  {9, 9, 21, 6},          {9, 9, 25, 6}, {9, 9, 26, 7},
      {2, 1, 9, 48 + 8},        {0, 100, 99, 24 + 7},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.s1 << " " << t.s2 << " " << t.s3);
    Reset();
    S().Add(game::kPackEntry, StandIns::Returns(0x00B00040));
    // Gives 1234 whatever the row is, so the two flat-item words checked below can only have been
    // filled from kCursorItem after this call.
    S().Add(game::kNormaliseItem, [](lifted::Context&) { Put32(game::kCursorItem, 1234); });
    Put8(state_ + kPhase, 2);
    Put32(game::kReadDone, 1);
    Put32(game::kMenuPackWord, 0x00B00000);
    // 0xEE isn't among the expected pictures, so a picture byte that isn't written fails in each
    // case.
    Put8(assembly_ + 42043, 0xEE);
    Put32(game::kPartListB + 4, static_cast<u32>(t.s1));
    Put32(game::kPartListB + 8, static_cast<u32>(t.s2));
    Put32(game::kPartListB + 12, static_cast<u32>(t.s3));
    // The cursor starts on row 9 to show that phase 2 moves it to row 0. The committed word must
    // then hold 0x31 from row 0, and not the entry of row 9.
    Put32(game::kPartSlot, 9);
    Put32(game::kPartListA, 0x31);
    // Byte offsets 40 and 44 are slots 10 and 11. These two depend on each other, so their values
    // are kept aside in words of their own for a later restore.
    Put32(game::kPartListA + 40, 0x3A);
    Put32(game::kPartListA + 44, 0x3B);
    Put32(state_ + kLastConfirm, 0x99);
    Run();
    EXPECT_EQ(Get8(assembly_ + 42043), t.picture);
    EXPECT_TRUE(CallsAre(S(), {game::kPackEntry, game::kNormaliseItem, game::kCheckIndicators}));
    EXPECT_EQ(S().Calls(game::kPackEntry)[0].Arg(0), 0x00B00000u);
    EXPECT_EQ(S().Calls(game::kPackEntry)[0].Arg(1), t.picture);
    EXPECT_EQ(S().Calls(game::kNormaliseItem)[0].Arg(0), 0u);
    EXPECT_EQ(S().Calls(game::kNormaliseItem)[0].Arg(1), state_);
    EXPECT_EQ(S().Calls(game::kCheckIndicators)[0].Arg(0), state_);
    EXPECT_EQ(Get32(assembly_ + 41828), 0x00B00040u);
    EXPECT_EQ(Get32(game::kPartSlot), 0u);
    EXPECT_EQ(Get32(state_ + kLastConfirm), 0u);
    EXPECT_EQ(Get32(game::kSavedFlat), 1234u);
    EXPECT_EQ(Get32(state_ + kCommittedFlat), 1234u);
    EXPECT_EQ(Get32(state_ + kCommitted), 0x31u);
    EXPECT_EQ(Get32(state_ + kSaved10), 0x3Au);
    EXPECT_EQ(Get32(state_ + kSaved11), 0x3Bu);
    EXPECT_EQ(Get8(state_ + kPhase), 3u);
    EXPECT_EQ(Get32(state_ + kFrameCount), 0u) << "the phase-3 steps wait for the next frame";
  }
}

// Offset 0x86E8 is the kind byte of slot 3 that phase 0 reads at +34536. Kinds 2 and 5 are the
// neighbours on either side of the range. For kinds 3 and 4 slot 4 becomes empty in all four
// lists, since slot 3 is filled here.
TEST_F(SetupFrame, Phase2EmptiesSlot4AfterASlot3PartOfKind3Or4) {
  for (u8 kind : {u8{2}, u8{3}, u8{4}, u8{5}}) {
    SCOPED_TRACE(int{kind});
    Reset();
    Put8(state_ + kPhase, 2);
    Put32(game::kReadDone, 1);
    for (u32 list : {game::kPartListA, game::kPartListB, game::kPartList2, game::kPartListO}) Put32(list + 16, 8);
    Put8(assembly_ + 0x86E8, kind);
    Run();
    const u32 expected = kind == 3 || kind == 4 ? 0xFFFFFFFF : 8;
    for (u32 list : {game::kPartListA, game::kPartListB, game::kPartList2, game::kPartListO})
      EXPECT_EQ(Get32(list + 16), expected) << std::hex << list;
  }
}

// ---- phase 3: the element creation ----

TEST_F(SetupFrame, ElementsAppearAtTheirFrames) {
  Running(0, 0);
  Put8(state_ + kFlags, 0);
  std::map<u32, std::vector<std::pair<u32, u32>>> got;  // frame -> (callee, a0 - state or a0)
  std::map<u32, u32> screen_state;
  for (u32 frame = 0; frame <= 45; ++frame) {
    // The recordings run on over all 46 frames. The length of the order list and the number of
    // calls per callee are noted before each frame, so the loop below sees only this frame's
    // calls.
    const size_t first = S().Order().size();
    std::map<u32, size_t> seen;
    for (u32 callee : kCallees) seen[callee] = S().Calls(callee).size();
    Run();
    EXPECT_EQ(Get32(state_ + kFrameCount), frame + 1);
    screen_state[frame] = Get32(game::kScreenState);
    for (size_t k = first; k < S().Order().size(); ++k) {
      const u32 callee = S().Order()[k];
      // The order list holds addresses only. The running index per callee finds the matching
      // record, so the third window call in the order is paired with record 2 of that callee.
      const RecordedCall& call = S().Calls(callee)[seen[callee]++];
      if (callee == game::kCheckIndicators || callee == game::kSlotAllowed) continue;
      // These four callees get a pointer into the state block as their first argument, which is
      // logged as an offset so that the table below doesn't depend on where the block lies. The
      // others are logged with 0.
      const bool by_record = callee == game::kWindow || callee == game::kTextList || callee == game::kImage ||
                             callee == game::kIndicator;
      got[frame].emplace_back(callee, by_record ? Off(call, state_) : 0);
    }
  }
  // clang-format off
  const std::map<u32, std::vector<std::pair<u32, u32>>> expected = {
      {0, {{game::kPreviewPanel, 0}}},
      {5, {{game::kWindow, 0}}},
      {10, {{game::kWindow, 80}}},
      {12, {{game::kTextList, 2080}}},
      {15, {{game::kWindow, 160}, {game::kWindow, 240}, {game::kWindow, 2000}, {game::kSetupModelCreate, 0}}},
      {17,
       {{game::kSetupPanel128, 0}, {game::kComparePanelCreate, 0}, {game::kSetupPanel112, 0}, {game::kParameterList, 0},
        {game::kImage, 2208}, {game::kImage, 2304},
        {game::kImage, 2400}, {game::kImage, 2496}}},
      {20, {{game::kWindow, 320}, {game::kTextDisplay, 0}}},
      {35, {{game::kIndicator, 3552}, {game::kIndicator, 3648}, {game::kIndicator, 3744}, {game::kIndicator, 3840}}},
  };
  // clang-format on
  EXPECT_EQ(got, expected);
  EXPECT_EQ(S().Calls(game::kPreviewPanel)[0].Arg(0), state_);
  EXPECT_EQ(S().Calls(game::kSetupModelCreate)[0].Arg(0), state_);
  for (u32 frame = 0; frame <= 45; ++frame) {
    // The word is read after each frame. Frame 20 is thus the first to show 1 and frame 40 the
    // first to show 2, and the loop runs to 45 to show that nothing follows.
    EXPECT_EQ(screen_state[frame], frame < 20 ? 0u : frame < 40 ? 1u : 2u) << frame;
  }
  // The indicators and the slot test every frame (decided word 0).
  ASSERT_EQ(S().Calls(game::kCheckIndicators).size(), 46u);
  EXPECT_EQ(S().Calls(game::kCheckIndicators)[0].Arg(0), state_);
  // Two tests per frame make 92 calls in 46 frames: while the marker is off and the slot is
  // allowed, the routine asks once to show the marker and once more to remove it.
  ASSERT_EQ(S().Calls(game::kSlotAllowed).size(), 92u);
  for (const RecordedCall& call : S().Calls(game::kSlotAllowed)) {
    EXPECT_EQ(call.Arg(1), 0x003EE850u);
    EXPECT_EQ(call.Arg(2), game::kPartListB);
  }
  EXPECT_TRUE(S().Calls(game::kSound).empty());
  ExpectSitesInside();
  // The first and the second slot test, the five windows of the loop and the extra one, keep
  // sites of their own.
  EXPECT_NE(S().Calls(game::kSlotAllowed)[0].Ra(), S().Calls(game::kSlotAllowed)[1].Ra());
  // Calls 0 to 3 are the windows at offsets 0, 80, 160 and 240 and come from one site in the loop.
  // Call 4 is the extra window at offset 2000, which is created in frame 15 as well but from
  // another site.
  EXPECT_EQ(S().Calls(game::kWindow)[0].Ra(), S().Calls(game::kWindow)[3].Ra());
  EXPECT_NE(S().Calls(game::kWindow)[3].Ra(), S().Calls(game::kWindow)[4].Ra());
}

// No window is due at frame 3, yet the loop passes over its five entries and charges its head for
// each. The cost of a frame therefore doesn't depend on whether something is created.
TEST_F(SetupFrame, TheWindowLoopChargesOneOfTheRoutinesPointsAPass) {
  Running(3, 0);
  const auto heads = RunHeads();
  EXPECT_EQ(heads, std::vector<u32>(5, 0x1c0b28));
  for (u32 h : heads) EXPECT_TRUE(IsPoint(h));
}

TEST_F(SetupFrame, Frame20OpensThePhase0MessageAndFrame40OpensInput) {
  struct Case {
    u32 frame;
    u8 flags;
    u32 decided, screen_state;
  };
  // Flags 5 and 0x82 bring the message and the sound, and flags 0 brings neither. A decided word
  // of 5 doesn't hold back the state word's 1 at frame 20, but at frame 40 it does: there the 7
  // put in beforehand stays.
  for (const Case t : {Case{20, 5, 0, 1}, Case{20, 0, 0, 1}, Case{20, 0x82, 5, 1}, Case{40, 0, 0, 2},
                       Case{40, 0, 5, 7}}) {
    SCOPED_TRACE(::testing::Message() << t.frame << " " << int{t.flags} << " " << t.decided);
    Reset();
    Running(t.frame, 7);
    Put8(state_ + kFlags, t.flags);
    Put8(game::kDialog, 0);
    Put32(game::kDecided, t.decided);
    // With the decided word set, the hand-over count runs. It acts when the count reaches 20, so
    // starting it at 100 keeps the hand-over out of these frames.
    Put32(state_ + kHandOver, 100);
    Run();
    EXPECT_EQ(Get32(game::kScreenState), t.screen_state);
    EXPECT_EQ(Get8(state_ + kFlags), 0u);
    if (t.flags != 0) {
      ASSERT_EQ(S().Calls(game::kSound).size(), 1u);
      EXPECT_EQ(S().Calls(game::kSound)[0].Arg(0), 1017u);
      ASSERT_EQ(S().Calls(game::kPhaseMessage).size(), 1u);
      // The flags byte goes to the message sign-extended: 0x82 arrives as -126 and not as 130.
      EXPECT_EQ(S().Calls(game::kPhaseMessage)[0].Arg(0), Arg32(static_cast<i8>(t.flags)));
      EXPECT_EQ(Get8(game::kDialog), 1u);
    } else {
      EXPECT_TRUE(S().Calls(game::kSound).empty());
      EXPECT_TRUE(S().Calls(game::kPhaseMessage).empty());
      EXPECT_EQ(Get8(game::kDialog), 0u);
    }
    EXPECT_EQ(S().Calls(game::kCheckIndicators).size(), t.decided == 0 ? 1u : 0u);
  }
}

TEST_F(SetupFrame, TheSlotMarkerFollowsTheCursorSlot) {
  Running(100, 0);
  // Blocked, marker off: shown.
  S().Add(game::kSlotAllowed, StandIns::Returns(0));
  Run();
  EXPECT_TRUE(CallsAre(S(), {game::kCheckIndicators, game::kSlotAllowed, game::kImage, game::kImage}));
  EXPECT_EQ(Off(S().Calls(game::kImage)[0], state_), 3360u);
  EXPECT_EQ(Off(S().Calls(game::kImage)[1], state_), 3456u);
  EXPECT_EQ(Get8(game::kConfirmHeld), 1u);
  // Blocked, marker on: the test is asked twice, nothing changes.
  Run();
  // One test in the first frame plus two in the second. With the marker already on, the first
  // answer shows nothing new, and the second one, still "blocked", keeps the marker from being
  // removed.
  ASSERT_EQ(S().Calls(game::kSlotAllowed).size(), 3u);
  EXPECT_EQ(S().Calls(game::kImage).size(), 2u);
  EXPECT_TRUE(S().Calls(game::kImageRemove).empty());
  EXPECT_EQ(Get8(game::kConfirmHeld), 1u);
  // Free again: faded.
  S().Add(game::kSlotAllowed, StandIns::Returns(1));
  // Moving the cursor shows that the test is asked for the row of this frame: the last call must
  // carry 12.
  Put32(game::kPartSlot, 12);
  Run();
  ASSERT_EQ(S().Calls(game::kImageRemove).size(), 1u);
  EXPECT_EQ(S().Calls(game::kImageRemove)[0].Arg(0), 46u);
  EXPECT_EQ(S().Calls(game::kImageRemove)[0].Arg(1), 47u);
  EXPECT_EQ(S().Calls(game::kSlotAllowed).back().Arg(0), 12u);
  EXPECT_EQ(Get8(game::kConfirmHeld), 0u);
  // Decided: no refresh at all; creation switch set: no creation step.
  Put32(game::kDecided, 3);
  // The recordings aren't cleared in this test, so "no calls" is checked as an unchanged total.
  // The same total serves for the frame with the creation switch set.
  const size_t calls = S().Order().size();
  Run();
  EXPECT_EQ(S().Order().size(), calls);
  Put32(game::kDecided, 0);
  Put8(state_ + kCreation, 1);
  Run();
  EXPECT_EQ(S().Order().size(), calls);
}

// ---- phase 3: the cursor and the item steps ----

TEST_F(SetupFrame, UpAndDownMoveTheCursorRoundAndRestoreTheSlotsLeft) {
  struct Case {
    u64 pad;
    u32 row, new_row;
  };
  // The cases cover the wrap at both ends (0 to 13 and 13 to 0), the paired rows 10 and 11 from
  // either side, and the order of precedence: up beats down and right, and down beats left.
  for (const Case t : {Case{kUp, 0, 13}, Case{kDown, 13, 0}, Case{kUp, 10, 9}, Case{kDown, 10, 11},
                       Case{kDown, 11, 12}, Case{kUp, 12, 11}, Case{kUp | kDown | kRight, 5, 4},
                       Case{kDown | kLeft, 5, 6}}) {
    SCOPED_TRACE(::testing::Message() << t.row << " -> " << t.new_row);
    Reset();
    S().Add(game::kNormaliseItem, [](lifted::Context&) {
      Put32(game::kCursorItem, 1000 + Get32(game::kPartListA + 4 * Get32(game::kPartSlot)));
    });
    Running();
    for (u32 k = 0; k < 14; ++k) Put32(game::kPartListA + 4 * k, 0x40 + k);
    Put32(game::kPartSlot, t.row);
    // The committed value differs from the list entry, as after steps that were not confirmed.
    // Leaving the row must put 0x77 back, so unconfirmed steps are dropped when the cursor moves
    // on.
    Put32(state_ + kCommitted, 0x77);
    Put32(state_ + kSaved10, 0x7A);
    Put32(state_ + kSaved11, 0x7B);
    Run(t.pad);
    EXPECT_EQ(Get32(game::kPartSlot), t.new_row);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get32(game::kPartListA + 4 * t.row), 0x77u);
    if (t.row == 10) {
      EXPECT_EQ(Get32(game::kPartListA + 44), 0x7Bu);
    }
    if (t.row == 11) {
      EXPECT_EQ(Get32(game::kPartListA + 40), 0x7Au);
    }
    // Down from row 10 shows why the order matters. Row 10 gets 0x77 back and row 11 gets 0x7B
    // from its saved word, and only then is row 11 read as the new committed value. It must be
    // 0x7B, its flat item 1123, and the saved word for slot 10 takes the restored 0x77.
    const u32 now = Get32(game::kPartListA + 4 * t.new_row);
    EXPECT_EQ(Get32(state_ + kCommitted), now);
    EXPECT_EQ(Get32(state_ + kCommittedFlat), 1000 + now);
    if (t.new_row == 10) {
      EXPECT_EQ(Get32(state_ + kSaved11), Get32(game::kPartListA + 44));
    }
    if (t.new_row == 11) {
      EXPECT_EQ(Get32(state_ + kSaved10), Get32(game::kPartListA + 40));
    }
    ASSERT_EQ(S().Calls(game::kSound).size(), 1u);
    EXPECT_EQ(S().Calls(game::kSound)[0].Arg(0), 1006u);
    ASSERT_EQ(S().Calls(game::kNormaliseItem).size(), 1u);
    EXPECT_EQ(S().Calls(game::kNormaliseItem)[0].Arg(0), 0u);
    EXPECT_TRUE(S().Calls(game::kCheck).empty());
  }
}

TEST_F(SetupFrame, NoInputWhileAMessageIsOpenOrTheStateWordIsNot2) {
  struct Case {
    u64 pad;
    u8 message;
    u32 screen_state;
  };
  // In the first three cases the open message stops the key. In the others the state word does, or
  // the cancel key takes precedence over a direction. The cancel acts in state 1 or 2 and is
  // ignored in state 0.
  for (const Case t : {Case{kUp, 1, 2}, Case{kRight, 1, 2}, Case{kListKey, 1, 2}, Case{kLeft, 0, 1},
                       Case{kDown | kCancelKey, 0, 2}, Case{kRight | kListKey, 0, 1}, Case{kUp | kCancelKey, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.pad << " " << int{t.message} << " " << t.screen_state);
    Reset();
    Running(100, t.screen_state);
    Put8(game::kDialog, t.message);
    Put8(game::kDialogLevel, 0);
    // A level 0 message closes when its frame count reaches exactly 180. At 5000 that point has
    // passed, so the message stays open for the whole frame.
    Put32(game::kCleared, 5000);
    Put32(game::kPartSlot, 4);
    Run(t.pad);
    EXPECT_EQ(Get32(game::kPartSlot), 4u);
    if ((t.pad & kCancelKey) == 0 || t.screen_state == 0) {
      EXPECT_EQ(Get32(game::kPartListA + 16), 2u);
      EXPECT_EQ(Get32(game::kScreenState), t.screen_state);
      EXPECT_TRUE(S().Calls(game::kSound).empty());
    } else {
      EXPECT_EQ(Sounds(), std::vector<u32>{1003}) << "the cancel, not the direction";
    }
    EXPECT_TRUE(S().Calls(game::kNormaliseItem).empty());
    EXPECT_TRUE(S().Calls(game::kWindowsOpen).empty());
  }
}

TEST_F(SetupFrame, RightAndLeftStepTheItemUnlessTheSlotTakesNone) {
  struct Case {
    u64 pad;
    u32 row, slot2;
    u8 no_tail;
    bool steps;
  };
  // Rows 9 and 12 take no step while slot 2 is empty, and row 13 takes none while the byte at
  // +34344 is set. That byte doesn't hold back row 9, which still steps when slot 2 is filled.
  for (const Case t : {Case{kRight, 5, 2, 0, true}, Case{kLeft, 5, 2, 0, true}, Case{kRight, 12, 0xFFFFFFFF, 0, false},
                       Case{kLeft, 13, 2, 1, false}, Case{kRight, 9, 0xFFFFFFFF, 0, false},
                       Case{kRight, 9, 2, 1, true}, Case{kLeft, 12, 2, 0, true}}) {
    SCOPED_TRACE(::testing::Message() << t.row << " " << t.slot2 << " " << int{t.no_tail});
    Reset();
    Running();
    Put32(game::kPartListA + 8, t.slot2);
    Put8(assembly_ + 34344, t.no_tail);
    Put32(game::kPartSlot, t.row);
    Put32(game::kPartListA + 4 * t.row, t.row == 2 ? t.slot2 : 6);
    Run(t.pad);
    // Even when the slot takes no item, the key press closes the state word and plays the sound.
    // Only the change of the entry and the call to the normaliser are left out.
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    ASSERT_EQ(S().Calls(game::kSound).size(), 1u);
    EXPECT_EQ(S().Calls(game::kSound)[0].Arg(0), 1006u);
    const i32 step = t.pad == kRight ? 1 : -1;
    if (t.steps) {
      EXPECT_EQ(Get32(game::kPartListA + 4 * t.row), static_cast<u32>(6 + step));
      ASSERT_EQ(S().Calls(game::kNormaliseItem).size(), 1u);
      EXPECT_EQ(S().Calls(game::kNormaliseItem)[0].Arg(0), Arg32(static_cast<u32>(step)));
    } else {
      EXPECT_EQ(Get32(game::kPartListA + 4 * t.row), 6u);
      EXPECT_TRUE(S().Calls(game::kNormaliseItem).empty());
    }
  }
}

// Stepping off a paired item (145-151, 177-183) of slots 10 and 11 puts the partner back.
TEST_F(SetupFrame, StepOffAPairedItemRestoresThePartnerSlot) {
  struct Case {
    u32 row;
    // committed goes into kSavedFlat as the item before the step, now is what the normaliser
    // reports after it, and saved fills the partner's saved word. 145 to 144 on row 10 leaves the
    // range, so slot 11 gets 7 back. A saved value of 25 becomes empty, while 24 is still
    // restored. With 144 to 140, or 150 to 180, nothing is restored.
    i32 committed, now, saved;
    u32 partner_after;
  };
  // clang-format off
  const Case cases[] = {
      {10, 145, 144, 7, 7},  {10, 151, 152, 25, 0xFFFFFFFF}, {11, 177, 176, 24, 24}, {11, 183, 184, -1, 0xFFFFFFFF},
      {10, 144, 140, 7, 0x5A}, {10, 150, 180, 7, 0x5A},       {5, 150, 100, 7, 0x5A}, {10, 184, 100, 7, 0x5A},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.row << " " << t.committed << " -> " << t.now);
    Reset();
    const u32 now = static_cast<u32>(t.now);
    S().Add(game::kNormaliseItem, [now](lifted::Context&) { Put32(game::kCursorItem, now); });
    Running();
    Put32(game::kPartSlot, t.row);
    Put32(game::kSavedFlat, static_cast<u32>(t.committed));
    Put32(state_ + kSaved10, static_cast<u32>(t.saved));
    Put32(state_ + kSaved11, static_cast<u32>(t.saved));
    // 0x5A stands in both paired slots beforehand, so a partner that isn't touched can be told
    // from one that is restored or emptied.
    Put32(game::kPartListA + 40, 0x5A);
    Put32(game::kPartListA + 44, 0x5A);
    Run(kRight);
    const u32 partner = t.row == 11 ? game::kPartListA + 40 : game::kPartListA + 44;
    EXPECT_EQ(Get32(partner), t.partner_after);
  }
}

// ---- phase 3: confirm ----

TEST_F(SetupFrame, ConfirmCommitsChecksAndCopiesTheList) {
  struct Case {
    u32 row;
    u32 reply;
    std::vector<u32> checked;
  };
  // A row of 10 or 11 has both slots of the pair checked, its own slot first. The reply of the
  // confirmation message picks the sound: 1017 for an answer other than 0, and 1009 for 0.
  for (const Case& t : {Case{4, 0, {4}}, Case{10, 1, {10, 11}}, Case{11, 3, {11, 10}}}) {
    SCOPED_TRACE(t.row);
    Reset();
    S().Add(game::kConfirmMessage, StandIns::Returns(t.reply));
    S().Add(game::kListCopy, [](lifted::Context& c) {
      for (u32 k = 0; k < 14; ++k)
        Put32(static_cast<u32>(c.gpr[lifted::kA1]) + 4 * k, Get32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * k));
    });
    Running();
    for (u32 k = 0; k < 14; ++k) Put32(game::kPartListA + 4 * k, 0x20 + k);
    Put32(game::kPartSlot, t.row);
    Put32(game::kCursorItem, 0x1234);
    // Up and cancel are held down too. The unchanged row and the decided word of 0 show that
    // confirm takes the frame for itself.
    Run(kConfirmKey | kUp | kCancelKey);
    EXPECT_EQ(Get32(game::kPartSlot), t.row) << "confirm only";
    EXPECT_EQ(Get32(game::kScreenState), 2u);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Sounds(), (std::vector<u32>{t.reply != 0 ? 1017u : 1009u}));
    EXPECT_EQ(Get32(state_ + kCommitted), 0x20 + t.row);
    EXPECT_EQ(Get32(state_ + kLastConfirm), t.row);
    EXPECT_EQ(Get32(state_ + kCommittedFlat), 0x1234u);
    if (t.row == 10) {
      // Confirming one slot of the pair also saves the other one's current entry, so a later
      // cancel or cursor move restores the pair as it was confirmed: 0x20 + 11 = 0x2B.
      EXPECT_EQ(Get32(state_ + kSaved11), 0x2Bu);
    }
    if (t.row == 11) {
      EXPECT_EQ(Get32(state_ + kSaved10), 0x2Au);
    }
    ASSERT_EQ(S().Calls(game::kCheck).size(), t.checked.size());
    for (size_t k = 0; k < t.checked.size(); ++k) {
      const RecordedCall& check = S().Calls(game::kCheck)[k];
      EXPECT_EQ(check.Arg(0), t.checked[k]);
      EXPECT_EQ(check.Arg(1), 0x003EEA60u);
      EXPECT_EQ(check.Arg(2), assembly_ + 42044);
      EXPECT_EQ(check.Arg(3), 0u);
    }
    // List 0 is taken over into list 2 first and then into list 3. List 1 isn't a target here; it
    // follows with the check request.
    ASSERT_EQ(S().Calls(game::kListCopy).size(), 2u);
    EXPECT_EQ(S().Calls(game::kListCopy)[0].Arg(0), game::kPartListA);
    EXPECT_EQ(S().Calls(game::kListCopy)[0].Arg(1), game::kPartList2);
    EXPECT_EQ(S().Calls(game::kListCopy)[1].Arg(1), game::kPartListO);
    EXPECT_EQ(GetWords(game::kPartListO, 14), GetWords(game::kPartListA, 14));
    EXPECT_TRUE(S().Calls(game::kCloseWindows).empty());
  }
}

TEST_F(SetupFrame, ConfirmEmptiesTheSlotsThatTakeNoPart) {
  struct Case {
    const char* what;
    u32 row, slot2;
    u8 no_tail;
    // Slots expected to be empty after the confirm, for list 0 and list 1. Slot 2 shows up only
    // under list 0 because the test itself empties it there, while list 1 keeps its 0x42.
    std::vector<u32> list0_empty, list1_empty;
    bool committed_empty;
  };
  // Confirming an empty slot 2 empties slots 9, 12 and 13 in both lists. Confirming on row 9 or 12
  // while slot 2 is empty leaves the lists alone and only makes the committed value empty. With
  // the byte at +34344 set, slots 12 and 13 are emptied whatever the row, and the committed value
  // follows only if the cursor is on one of them.
  const Case cases[] = {
      {"slot 2 emptied", 2, 0xFFFFFFFF, 0, {2, 9, 12, 13}, {9, 12, 13}, false},
      {"row 9 with slot 2 empty", 9, 0xFFFFFFFF, 0, {2}, {}, true},
      {"row 12 with slot 2 empty", 12, 0xFFFFFFFF, 0, {2}, {}, true},
      {"no tail", 5, 3, 1, {12, 13}, {12, 13}, false},
      {"no tail, row 13", 13, 3, 1, {12, 13}, {12, 13}, true},
      {"row 9, no tail, slot 2 filled", 9, 3, 1, {12, 13}, {12, 13}, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Reset();
    Running();
    // The two lists get different values per slot, 0x20 + k and 0x40 + k, so an entry copied from
    // the wrong list or slot shows up at once.
    for (u32 k = 0; k < 14; ++k) {
      Put32(game::kPartListA + 4 * k, 0x20 + k);
      Put32(game::kPartListB + 4 * k, 0x40 + k);
    }
    Put32(game::kPartListA + 8, t.slot2);
    Put8(assembly_ + 34344, t.no_tail);
    Put32(game::kPartSlot, t.row);
    Run(kConfirmKey);
    for (u32 k = 0; k < 14; ++k) {
      const bool e0 = std::find(t.list0_empty.begin(), t.list0_empty.end(), k) != t.list0_empty.end();
      const bool e1 = std::find(t.list1_empty.begin(), t.list1_empty.end(), k) != t.list1_empty.end();
      EXPECT_EQ(Get32(game::kPartListA + 4 * k), e0 ? 0xFFFFFFFF : (k == 2 ? t.slot2 : 0x20 + k)) << k;
      EXPECT_EQ(Get32(game::kPartListB + 4 * k), e1 ? 0xFFFFFFFF : 0x40 + k) << k;
    }
    const u32 committed = t.row == 2 ? t.slot2 : 0x20 + t.row;
    EXPECT_EQ(Get32(state_ + kCommitted), t.committed_empty ? 0xFFFFFFFF : committed);
  }
}

// The record behind kPartListWord holds the item at +4, which is compared with slot 1's entry of
// 7. If it is 8, the word at +56 and one halfword of the AssemblyRecord become 0. The halfword is
// picked by the signed byte at +42042: 0xFE is -2, so it lies 2 * -2 = -4 bytes from +41844. Read
// as unsigned, it would be 254 and hit another place.
TEST_F(SetupFrame, ConfirmOnSlot1ClearsTheRowWordsWhenTheItemChanged) {
  for (u32 held : {7u, 8u}) {
    SCOPED_TRACE(held);
    Reset();
    Running();
    const u32 p = heap_.Record(64, {U32(4, held), U32(56, 0x99)});
    Put32(game::kPartListWord, p);
    Put32(game::kPartSlot, 1);
    Put32(game::kPartListA + 4, 7);
    Put8(assembly_ + 42042, 0xFE);  // row -2
    Put16(assembly_ + 41844 - 4, 0x5555);
    Run(kConfirmKey);
    EXPECT_EQ(Get32(p + 56), held == 7 ? 0x99u : 0u);
    EXPECT_EQ(Get16(assembly_ + 41844 - 4), held == 7 ? 0x5555u : 0u);
  }
}

TEST_F(SetupFrame, ConfirmIsHeldBackByTheMarkerAndAMessage) {
  Running();
  Put8(game::kBusy, 1);
  Put8(game::kConfirmHeld, 1);
  // The answer "blocked" is needed as well as the held byte. With "allowed" the marker step would
  // remove the marker and clear the byte, as the marker test shows.
  S().Add(game::kSlotAllowed, StandIns::Returns(0));
  Run(kConfirmKey);
  EXPECT_EQ(Get8(game::kBusy), 1u);
  EXPECT_TRUE(S().Calls(game::kConfirmMessage).empty());
  Put8(game::kConfirmHeld, 0);
  S().Add(game::kSlotAllowed, StandIns::Returns(1));
  Put8(game::kDialog, 1);
  Put8(game::kDialogLevel, 1);
  Run(kConfirmKey);
  // Under a message of level 1 the confirm key does reach the routine and clears kBusy, but it
  // commits nothing. In the held case above kBusy stays 1, which tells the two situations apart.
  EXPECT_EQ(Get8(game::kBusy), 0u);
  EXPECT_TRUE(S().Calls(game::kConfirmMessage).empty());
  EXPECT_TRUE(S().Calls(game::kSound).empty());
}

// List 3 differing from list 0 after the copy with the part list open: the detail view.
TEST_F(SetupFrame, ConfirmWithThePartListOpenTurnsToTheDetailViewWhenList3Differs) {
  for (bool copies : {true, false}) {
    SCOPED_TRACE(copies);
    Reset();
    // The comparison comes after the copy. With a real copy list 3 equals list 0 again and the
    // view stays at 1. With a mere recorder slot 3 keeps 9 against 2, so the line windows 26 to 45
    // are closed and the detail view is opened.
    if (!copies) S().Add(game::kListCopy);  // a copy that leaves list 3 as it was
    Running();
    Put32(game::kListState, 1);
    Put32(game::kPartSlot, 3);
    Put32(game::kPartListO + 12, 9);
    Run(kConfirmKey);
    if (copies) {
      EXPECT_EQ(Get32(game::kListState), 1u);
      EXPECT_TRUE(S().Calls(game::kCloseWindows).empty());
    } else {
      EXPECT_EQ(Get32(game::kListState), 2u);
      EXPECT_EQ(S().Calls(game::kSound).back().Arg(0), 1004u);
      ASSERT_EQ(S().Calls(game::kCloseWindows).size(), 1u);
      EXPECT_EQ(S().Calls(game::kCloseWindows)[0].Arg(0), 26u);
      EXPECT_EQ(S().Calls(game::kCloseWindows)[0].Arg(1), 45u);
      EXPECT_EQ(S().Calls(game::kLabelCreate).size(), 1u);
      EXPECT_EQ(S().Calls(game::kDetailPanel2).size(), 1u);
    }
  }
}

// ---- phase 3: the part list window ----

// The 20 line records as the window's layout table gives them.
std::vector<u8> LineRecords(u8 poison) {
  // The poison remains in the bytes that the routine doesn't write, which are the last two of each
  // 80-byte record. Comparing all 1600 bytes therefore checks those as well.
  std::vector<u8> b(1600, poison);
  auto word = [&b](u32 o, u32 v) { std::memcpy(&b[o], &v, 4); };
  for (u32 i = 0; i < 20; ++i) {
    const u32 o = 80 * i;
    const float y = 56.0f + 16.0f * static_cast<float>(i);
    const float f[] = {320, y, 624, y + 16, 16, 16, 5, 50, 2, (i & 1) ? 77.0f : 99.0f, (i & 1) ? 99.0f : 119.0f,
                       128, i == 0 ? 0.0f : 1.0f, i == 19 ? 0.0f : -1.0f};
    for (u32 k = 0; k < 14; ++k) word(o + 4 * k, Bits(f[k]));
    word(o + 56, 0xFFFFFFFF);
    word(o + 60, 0xFFFFFFFF);
    // Numbers 26 to 45, the same range that the routine passes when it asks whether the line
    // windows are open and when it closes them.
    word(o + 64, 26 + i);
    word(o + 68, 1);
    word(o + 72, 0xFFFFFFFF);
    b[o + 76] = 2;
    b[o + 77] = 0xFF;
  }
  return b;
}

TEST_F(SetupFrame, TheListKeyOpensThePartListWithItsLineWindows) {
  Running();
  // The poisoned stretch starts 80 bytes before the records and ends 40 bytes after them, so a
  // write just outside them changes a known byte.
  Poison(state_ + 320, 1720, 0xA5);
  const MemorySnapshot before({{state_, 4160}});
  const auto heads = RunHeads(kListKey);
  EXPECT_EQ(Get32(game::kListState), 1u);
  EXPECT_EQ(GetBytes(state_ + 400, 1600), LineRecords(0xA5));
  EXPECT_EQ(before.ChangesOutside({{state_ + 400, 1600}, {state_ + kFrameCount, 4}}), "");
  // Both window tests come before the first window is created, and the two panels come last. An
  // answer of "open" at either test ends the sequence early, as the next tests show.
  EXPECT_EQ(Order(), (std::vector<u32>{
                         game::kSound,  game::kWindowsOpen, game::kWindowsOpen, game::kWindow,     game::kWindow,
                         game::kWindow, game::kWindow,      game::kWindow,      game::kWindow,     game::kWindow,
                         game::kWindow, game::kWindow,      game::kWindow,      game::kWindow,     game::kWindow,
                         game::kWindow, game::kWindow,      game::kWindow,      game::kWindow,     game::kWindow,
                         game::kWindow, game::kWindow,      game::kWindow,      game::kListPanel1, game::kListPanel2}));
  EXPECT_EQ(Sounds(), std::vector<u32>{1004});
  EXPECT_EQ(S().Calls(game::kWindowsOpen)[0].Arg(0), 78u);
  EXPECT_EQ(S().Calls(game::kWindowsOpen)[0].Arg(1), 78u);
  EXPECT_EQ(S().Calls(game::kWindowsOpen)[1].Arg(0), 26u);
  EXPECT_EQ(S().Calls(game::kWindowsOpen)[1].Arg(1), 45u);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(Off(S().Calls(game::kWindow)[i], state_), 400 + 80 * i);
  // Five passes of the creation loop, then two loops of 20 passes each. They run one after the
  // other, since all heads of the first come before those of the second.
  std::vector<u32> expected(5, 0x1c0b28);
  expected.insert(expected.end(), 20, 0x1c1360);
  expected.insert(expected.end(), 20, 0x1c1408);
  EXPECT_EQ(heads, expected);
  for (u32 h : heads) EXPECT_TRUE(IsPoint(h)) << std::hex << h;
  ExpectSitesInside();
}

TEST_F(SetupFrame, TheListKeyStepsThroughItsViews) {
  struct Case {
    u32 state;
    u32 open_answer;  // of the first window test
    u32 state_after;
    std::vector<u32> calls;
    std::vector<u32> sounds;
  };
  // The view goes from 1 to 2 and from 2 to 0. From 0 it stays at 0 here because the first window
  // test answers "open", though the sound has already played. A value of 3 or 0xFFFFFFFF isn't
  // known to the step, so not even the sound is played. The up key held at the same time has no
  // effect in these cases.
  const Case cases[] = {
      {0, 1, 0, {game::kSound, game::kWindowsOpen}, {1004}},
      {1, 0, 2, {game::kSound, game::kCloseWindows, game::kLabelCreate, game::kDetailPanel2}, {1004}},
      {2, 0, 0, {game::kSound, game::kCloseWindows}, {1005}},
      {3, 0, 3, {}, {}},
      {0xFFFFFFFF, 0, 0xFFFFFFFF, {}, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.state);
    Reset();
    S().Add(game::kWindowsOpen, StandIns::Returns(t.open_answer));
    Running();
    Put32(game::kListState, t.state);
    Run(kListKey | kUp);
    EXPECT_EQ(Get32(game::kListState), t.state_after);
    std::vector<u32> calls;
    for (u32 a : S().Order())
      if (a != game::kCheckIndicators && a != game::kSlotAllowed) calls.push_back(a);
    EXPECT_EQ(calls, t.calls);
    std::vector<u32> sounds;
    for (const RecordedCall& call : S().Calls(game::kSound)) sounds.push_back(static_cast<u32>(call.Arg(0)));
    EXPECT_EQ(sounds, t.sounds);
    if (t.state == 1) {
      EXPECT_EQ(S().Calls(game::kCloseWindows)[0].Arg(0), 26u);
    }
    if (t.state == 2) {
      EXPECT_EQ(S().Calls(game::kCloseWindows)[0].Arg(0), 78u);
      EXPECT_EQ(S().Calls(game::kCloseWindows)[0].Arg(1), 78u);
    }
  }
}

TEST_F(SetupFrame, TheListKeyIsIgnoredWhileLockedAndTheLineWindowsStillOpenStopIt) {
  Running();
  Put32(game::kListKeyLock, 1);
  Run(kListKey);
  EXPECT_TRUE(Order().empty());
  Put32(game::kListKeyLock, 0);
  // The first test, for window 78, answers "closed" and the second, for windows 26 to 45, "open".
  // The list must wait until its old line windows are gone.
  S().Add(game::kWindowsOpen, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  Run(kListKey);
  EXPECT_EQ(Order(), (std::vector<u32>{game::kSound, game::kWindowsOpen, game::kWindowsOpen}));
  EXPECT_EQ(Get32(game::kListState), 0u);
}

// ---- phase 3: the cancel ----

TEST_F(SetupFrame, CancelRestoresTheSlotClosesTheListAndDecides) {
  // 5 is a view number that the cancel doesn't know: it stays as it is and no windows are closed.
  // Rows 10 and 11 are the paired slots, and row 3 stands for one without a partner.
  for (u32 list_state : {0u, 1u, 2u, 5u}) {
    for (u32 row : {3u, 10u, 11u}) {
      SCOPED_TRACE(::testing::Message() << list_state << " " << row);
      Reset();
      Running(100, 2);
      Put32(game::kDecided, 0);
      Put32(game::kListState, list_state);
      Put32(game::kPartSlot, row);
      Put32(state_ + kCommitted, 0x51);
      Put32(state_ + kSaved10, 0x5A);
      Put32(state_ + kSaved11, 0x5B);
      Put32(state_ + kCommittedFlat, 0x777);
      Put8(game::kAssemblyCheckRequest, 0);
      for (u32 k = 0; k < 14; ++k) Put32(game::kPartListA + 4 * k, 0x20 + k);
      Run(kCancelKey);
      EXPECT_EQ(Get32(game::kPartListA + 4 * row), 0x51u);
      EXPECT_EQ(Get32(game::kPartListB + 4 * row), 0x51u);
      // On row 10 the cancel writes the committed 0x51 to slot 10 and the saved 0x5B to slot 11.
      // On row 11 it is the other way round, with 0x5A going to slot 10. On row 3 both keep their
      // entries.
      EXPECT_EQ(Get32(game::kPartListA + 44), row == 10 ? 0x5Bu : row == 11 ? 0x51u : 0x2Bu);
      EXPECT_EQ(Get32(game::kPartListA + 40), row == 11 ? 0x5Au : row == 10 ? 0x51u : 0x2Au);
      EXPECT_EQ(Get32(game::kDecided), 5u);
      EXPECT_EQ(Get32(state_ + kHandOver), 1u) << "the cancel's own frame counts first";
      // Three words for the flat item have to agree after a cancel, so the cursor item and the
      // saved one both return to the committed 0x777.
      EXPECT_EQ(Get32(game::kCursorItem), 0x777u);
      EXPECT_EQ(Get32(game::kSavedFlat), 0x777u);
      EXPECT_EQ(Get32(game::kScreenState), 0u);
      EXPECT_EQ(Get32(game::kListState), list_state == 1 || list_state == 2 ? 0u : list_state);
      std::vector<u32> calls;
      for (u32 a : S().Order())
        if (a != game::kCheckIndicators && a != game::kSlotAllowed) calls.push_back(a);
      if (list_state == 1 || list_state == 2) {
        EXPECT_EQ(calls, (std::vector<u32>{game::kSound, game::kCloseWindows, game::kListCopy, game::kListCopy}));
        EXPECT_EQ(S().Calls(game::kCloseWindows)[0].Arg(0), list_state == 1 ? 26u : 78u);
        EXPECT_EQ(S().Calls(game::kCloseWindows)[0].Arg(1), list_state == 1 ? 45u : 78u);
      } else {
        EXPECT_EQ(calls, (std::vector<u32>{game::kSound, game::kListCopy, game::kListCopy}));
      }
      EXPECT_EQ(S().Calls(game::kSound)[0].Arg(0), 1003u);
      EXPECT_EQ(S().Calls(game::kListCopy)[0].Arg(1), game::kPartList2);
      EXPECT_EQ(S().Calls(game::kListCopy)[1].Arg(1), game::kPartListO);
    }
  }
}

TEST_F(SetupFrame, CancelWithConfirmOrUnderALevel0MessageIsNoCancel) {
  struct Case {
    u64 pad;
    u8 message, level;
    bool sound, cancels;
  };
  // With confirm held as well, the cancel key does nothing at all. Under a level 0 message it
  // plays the sound and clears kBusy but doesn't cancel. Under a level 2 message it cancels in
  // full and leaves kBusy alone.
  for (const Case t : {Case{kCancelKey | kConfirmKey, 0, 0, false, false}, Case{kCancelKey, 1, 0, true, false},
                       Case{kCancelKey, 1, 2, true, true}}) {
    SCOPED_TRACE(::testing::Message() << int{t.message} << " " << int{t.level});
    Reset();
    Running(100, 1);  // no input step, so confirm is not taken
    Put32(game::kDecided, 0);
    Put8(game::kDialog, t.message);
    Put8(game::kDialogLevel, t.level);
    // 500 is past the 180 at which a level 0 message closes by itself, so a cleared kBusy can only
    // come from the cancel key.
    Put32(game::kCleared, 500);
    Put8(game::kBusy, 1);
    Put32(game::kPartSlot, 3);
    Put32(state_ + kCommitted, 0x51);
    Run(t.pad);
    EXPECT_EQ(S().Calls(game::kSound).size(), t.sound ? 1u : 0u);
    EXPECT_EQ(Get32(game::kDecided), t.cancels ? 5u : 0u);
    EXPECT_EQ(Get32(game::kPartListA + 12), t.cancels ? 0x51u : 2u);
    EXPECT_EQ(Get8(game::kBusy), t.sound && !t.cancels ? 0u : 1u);
  }
}

// ---- phase 3: the check request ----

TEST_F(SetupFrame, TheCheckRequestChecksTheSlotAndTakesTheListOver) {
  struct Check {
    u32 slot, table_a;  // table_a 0: the AssemblyRecord area
    u32 may_open;
  };
  struct Case {
    const char* what;
    // row is the cursor slot now and prev is the slot of the last check request. partner11 and
    // partner10 fill the two mark bytes that decide whether the other slot of a pair is checked
    // too when the cursor has left it.
    u32 row, prev;
    u8 partner11, partner10;
    std::vector<Check> checks;
  };
  // On an unchanged slot the check uses the fixed table, and for row 10 or 11 the partner follows
  // with a last argument of 0. After a slot change the slot that was left is checked against the
  // AssemblyRecord area, with its partner in front if the matching mark is set. From 10 to 4 with
  // partner11 set, the order is 11, then 10.
  const Case cases[] = {
      {"same slot", 4, 4, 0, 0, {{4, 0x3EEA60, 1}}},
      {"same slot 10", 10, 10, 0, 0, {{10, 0x3EEA60, 1}, {11, 0x3EEA60, 0}}},
      {"same slot 11", 11, 11, 0, 0, {{11, 0x3EEA60, 1}, {10, 0x3EEA60, 0}}},
      {"slot change", 4, 6, 1, 1, {{6, 0, 1}}},
      {"from 10 with its partner", 4, 10, 1, 0, {{11, 0, 1}, {10, 0, 1}}},
      {"from 10 without", 4, 10, 0, 1, {{10, 0, 1}}},
      {"from 11 with its partner", 4, 11, 0, 1, {{10, 0, 1}, {11, 0, 1}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Reset();
    S().Add(game::kListCopy, [](lifted::Context& c) {
      for (u32 k = 0; k < 14; ++k)
        Put32(static_cast<u32>(c.gpr[lifted::kA1]) + 4 * k, Get32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * k));
    });
    // The state word is 0 here, so the request is served even while the screen takes no input.
    Running(100, 0);
    for (u32 k = 0; k < 14; ++k) Put32(game::kPartListA + 4 * k, 0x20 + k);
    Put32(game::kPartSlot, t.row);
    Put32(game::kTreeSlot, t.prev);
    Put8(game::kSlot10Mark, t.partner11);
    Put8(game::kGateB, t.partner10);
    Put8(game::kAssemblyCheckRequest, 1);
    Put32(game::kCursorItem, 0x444);
    Put8(game::kCurrentPairFlag, 1);
    Run();
    ASSERT_EQ(S().Calls(game::kCheck).size(), t.checks.size());
    for (size_t k = 0; k < t.checks.size(); ++k) {
      const RecordedCall& call = S().Calls(game::kCheck)[k];
      EXPECT_EQ(call.Arg(0), t.checks[k].slot);
      if (t.checks[k].table_a == 0) {
        EXPECT_EQ(call.Arg(1), assembly_ + 42044);
      } else {
        EXPECT_EQ(call.Arg(1), t.checks[k].table_a);
      }
      EXPECT_EQ(call.Arg(2), 0x003EE850u);
      EXPECT_EQ(call.Arg(3), t.checks[k].may_open);
    }
    EXPECT_EQ(Get32(game::kTreeSlot), t.row);
    EXPECT_EQ(Get8(game::kAssemblyCheckRequest), 2u);
    EXPECT_EQ(Get32(game::kSavedFlat), 0x444u);
    EXPECT_EQ(Get32(game::kMountRecord), 1u);
    EXPECT_EQ(GetWords(game::kPartListB, 14), GetWords(game::kPartListA, 14));
    EXPECT_EQ(GetWords(game::kPartList2, 14), GetWords(game::kPartListA, 14));
    // The pair flag was set to 1 before the frame. The next test starts it at 0 and gets 0 here
    // even where the flag itself becomes 1, so this byte takes the flag's value from before the
    // update.
    EXPECT_EQ(Get8(game::kSlot10Enable), 1u);
    EXPECT_EQ(S().Calls(game::kListCopy)[0].Arg(1), game::kPartListB);
    EXPECT_EQ(S().Calls(game::kListCopy)[1].Arg(1), game::kPartList2);
    // The next frame turns 2 into 0 and checks nothing.
    Run();
    EXPECT_EQ(Get8(game::kAssemblyCheckRequest), 0u);
    EXPECT_EQ(S().Calls(game::kCheck).size(), t.checks.size());
  }
}

TEST_F(SetupFrame, TheCheckRequestWaitsForAMessageAndIgnoresOtherValues) {
  Running(100, 0);
  Put8(game::kDialog, 1);
  // Level 1 keeps the message from closing by itself, so the request stays at 1 until the test
  // closes the message. The value 3 is neither a request nor its follow-up and stays as it is.
  Put8(game::kDialogLevel, 1);
  Put8(game::kAssemblyCheckRequest, 1);
  Run();
  EXPECT_EQ(Get8(game::kAssemblyCheckRequest), 1u);
  Put8(game::kDialog, 0);
  Put8(game::kAssemblyCheckRequest, 3);
  Run();
  EXPECT_EQ(Get8(game::kAssemblyCheckRequest), 3u);
  EXPECT_TRUE(S().Calls(game::kCheck).empty());
  EXPECT_TRUE(S().Calls(game::kListCopy).empty());
}

TEST_F(SetupFrame, TheCheckOfSlot2AndThePairFlag) {
  struct Case {
    u32 row, slot2;
    u8 stage_byte, pair10, pair11;
    u32 slot10, slot11;
    std::vector<u32> list2_empty;
    u8 pair;
  };
  // The first three cases have the cursor on slot 2. An empty slot 2 empties 9, 12 and 13 in list
  // 2, and a mode byte of 1 empties 12 and 13. On row 10 the same mode byte empties nothing. The
  // pair flag needs a cursor on 10 or 11, a two-model flag of exactly 1 (2 isn't enough) and a
  // filled slot.
  const Case cases[] = {
      {2, 0xFFFFFFFF, 0, 0, 0, 1, 1, {2, 9, 12, 13}, 0},
      {2, 5, 1, 0, 0, 1, 1, {12, 13}, 0},
      {2, 5, 0, 0, 0, 1, 1, {}, 0},
      {10, 5, 1, 1, 0, 1, 1, {}, 1},
      {10, 5, 0, 1, 0, 0xFFFFFFFF, 1, {}, 0},
      {10, 5, 0, 2, 1, 1, 1, {}, 0},
      {11, 5, 0, 0, 1, 1, 1, {}, 1},
      {11, 5, 0, 1, 1, 1, 0xFFFFFFFF, {}, 0},
      {4, 5, 0, 1, 1, 1, 1, {}, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.row << " " << t.slot2 << " " << int{t.stage_byte});
    Reset();
    Running(100, 0);
    for (u32 k = 0; k < 14; ++k) Put32(game::kPartListA + 4 * k, 0x20 + k);
    Put32(game::kPartListA + 8, t.slot2);
    Put32(game::kPartListA + 40, t.slot10);
    Put32(game::kPartListA + 44, t.slot11);
    Put8(game::kModeByte, t.stage_byte);
    Put8(game::kTwoModelFlag10, t.pair10);
    Put8(game::kTwoModelFlag11, t.pair11);
    Put32(game::kPartSlot, t.row);
    Put32(game::kTreeSlot, t.row);
    Put8(game::kAssemblyCheckRequest, 1);
    Put8(game::kCurrentPairFlag, 0);
    Run();
    for (u32 k = 0; k < 14; ++k) {
      const bool empty = std::find(t.list2_empty.begin(), t.list2_empty.end(), k) != t.list2_empty.end();
      // Compared with list 0 and not with fixed numbers: the emptying happens in list 2 after the
      // copy, and list 0 keeps its entries.
      EXPECT_EQ(Get32(game::kPartList2 + 4 * k), empty ? 0xFFFFFFFF : Get32(game::kPartListA + 4 * k)) << k;
    }
    EXPECT_EQ(Get8(game::kCurrentPairFlag), t.pair);
    EXPECT_EQ(Get8(game::kSlot10Enable), 0u);
  }
}

// ---- phase 3: the hand-over, the message close and the frame counter ----

TEST_F(SetupFrame, TheHandOverComes20FramesAfterTheDecision) {
  struct Case {
    u32 variant, routine;
  };
  // Variants 0 to 2 each name a routine for the freed task. For 3 and 0xFFFFFFFF the routine word
  // must keep what was there before.
  for (const Case t : {Case{0, 0x001DB8D0}, Case{1, 0x00202B98}, Case{2, 0x00208D90}, Case{3, 0x0BADF00D},
                       Case{0xFFFFFFFF, 0x0BADF00D}}) {
    SCOPED_TRACE(t.variant);
    Reset();
    // The answer 7 is a task index and the tables hold 4-byte words, which is why the entries at
    // +28 are watched.
    S().Add(game::kFreeTask, StandIns::Returns(7));
    Running(100, 0);
    Put32(state_ + kVariant, t.variant);
    Put32(state_ + kHandOver, 0);
    Put8(state_ + kEnd, 0);
    Put32(game::kDecided, 5);
    Put32(game::kMenuCursorWord, 9);
    Put32(game::kMenuWordE4, 0);
    Put32(game::kSignal, 0);
    Put32(game::kMachineArg, 0x4321);
    Put32(game::kTaskRoutines + 28, 0x0BADF00D);
    Put32(game::kTaskArguments + 28, 0x0BADF00D);
    // The count rises once per frame while the decided word is set. After 19 frames nothing has
    // happened yet, and the 20th does everything at once.
    for (int f = 0; f < 19; ++f) Run();
    EXPECT_EQ(Get32(state_ + kHandOver), 19u);
    EXPECT_EQ(Get8(state_ + kEnd), 0u);
    EXPECT_TRUE(S().Calls(game::kFreeTask).empty());
    Run();
    EXPECT_EQ(Get32(state_ + kHandOver), 20u);
    EXPECT_EQ(Get8(state_ + kEnd), 1u);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    ASSERT_EQ(S().Calls(game::kFreeTask).size(), 1u);
    EXPECT_EQ(Get32(game::kTaskRoutines + 28), t.routine);
    // The argument is written for all variants, including those that leave the routine word alone.
    EXPECT_EQ(Get32(game::kTaskArguments + 28), 0x4321u);
    Run();
    EXPECT_EQ(Get32(state_ + kHandOver), 20u) << "the decided word is 0 again";
  }
}

TEST_F(SetupFrame, AMessageOfLevel0ClosesAfter180Frames) {
  struct Case {
    u32 frames;
    u8 level;
    u32 frames_after;
    u8 open_after;
  };
  // The message closes only in the frame in which the count becomes 180: 179 closes, while 180
  // counts on to 181 with the message open. The count stops at 100000. 0xFFFFFFFF stays too, which
  // shows an unsigned comparison, as a signed one would take it for -1 and count on.
  for (const Case t : {Case{178, 0, 179, 1}, Case{179, 0, 180, 0}, Case{179, 1, 180, 1}, Case{180, 0, 181, 1},
                       Case{99999, 0, 100000, 1}, Case{100000, 0, 100000, 1}, Case{0xFFFFFFFF, 0, 0xFFFFFFFF, 1}}) {
    SCOPED_TRACE(::testing::Message() << t.frames << " " << int{t.level});
    Reset();
    Running(100, 0);
    Put8(game::kDialog, 1);
    Put8(game::kDialogLevel, t.level);
    Put32(game::kCleared, t.frames);
    Put8(game::kBusy, 1);
    Run();
    EXPECT_EQ(Get32(game::kCleared), t.frames_after);
    EXPECT_EQ(Get8(game::kDialog), t.open_after);
    EXPECT_EQ(Get8(game::kBusy), t.open_after);
  }
  // Without an open message the count stands still.
  Put8(game::kDialog, 0);
  Put32(game::kCleared, 3);
  Run();
  EXPECT_EQ(Get32(game::kCleared), 3u);
}

TEST_F(SetupFrame, TheFrameCounterStopsAt1000000) {
  // 999999 takes the last step and 1000000 stays. 0xFFFFFFFF stays as well, so the limit is
  // compared unsigned. Were it taken for -1, the counter would go to 0 and the creation schedule
  // would start over.
  for (u32 n : {999999u, 1000000u, 0xFFFFFFFFu}) {
    Reset();
    Running(n, 0);
    Run();
    EXPECT_EQ(Get32(state_ + kFrameCount), n == 999999 ? 1000000u : n);
  }
}

// The routine keeps the preserved registers and its frame; v0 as the last call left it.
TEST_F(SetupFrame, ReturnsWithTheCallersRegisters) {
  Running(100, 0);
  S().Add(game::kSlotAllowed, StandIns::Returns(1));
  const CallResult r = Run();  // CallGuest checks the preserved registers, sp and ra
  EXPECT_EQ(r.v0, 1u);
}

// ---- a whole sequence ----

// From the initialisation through phases 0 to 3 with the hand-shake of the 3D machine object, a
// confirm and its check, the cancel and the hand-over, to the teardown by pass B.
TEST(SetupScreenSequence, FromTheInitialisationToTheTeardown) {
  Rows rows({game::kSetupInit, game::kFrameEntry, game::kPassBRoutine});
  StandIns s;
  FixtureHeap heap;
  const u32 block = heap.Record(4160);
  const u32 assembly = heap.Alloc(0xA500);
  Put32(game::kDataWord, assembly);
  Put8(assembly + 42042, 0);
  // The part list that the initialisation starts from. Only slot 2 is empty, so phase 0 has
  // exactly one default to load.
  for (u32 k = 0; k < 14; ++k) Put32(assembly + 0x8000 + 4 * k, k == 2 ? 0xFFFFFFFF : 3);
  for (u32 k = 0; k < 0x900; ++k) Put8(assembly + 0x8450 + k, static_cast<u8>(k));
  for (u32 callee : kCallees) s.Add(callee);
  for (u32 callee : {game::kScreenSlot, game::kFindMessage, game::kCentreText, game::kFindName, game::kRepeatOn,
                     game::kRepeatOff, game::kHeapFree})
    s.Add(callee);
  // The screen slot 6 fixes the places used below: word 6 of the two pass tables lies at +24. In
  // the same way the free task 12 leads to +48 in the task tables.
  s.Add(game::kScreenSlot, StandIns::Returns(6));
  // The order matters: the first allocation is the initialisation's state block and the second is
  // phase 1's model buffer.
  s.Add(game::kAllocate, StandIns::Script({StandIns::Returns(block), StandIns::Returns(0x00A00000)}));
  s.Add(game::kFirstItem, StandIns::Returns(4));
  s.Add(game::kPartLoader, [](lifted::Context& c) {
    Put8(game::kLoadState, Get8(game::kLoadState) + 1);
    c.gpr[lifted::kV0] = 1;
  });
  // Clearing the word here makes phase 2 wait until the test itself reports the read as done.
  s.Add(game::kReadFile, [](lifted::Context&) { Put32(game::kReadDone, 0); });
  s.Add(game::kSlotAllowed, StandIns::Returns(1));
  s.Add(game::kFreeTask, StandIns::Returns(12));
  s.Add(game::kListCopy, [](lifted::Context& c) {
    for (u32 k = 0; k < 14; ++k)
      Put32(static_cast<u32>(c.gpr[lifted::kA1]) + 4 * k, Get32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * k));
  });
  Put32(game::kMachineArg, 0x99);
  Call(game::kSetupInit, {1});
  ASSERT_EQ(Get32(game::kScreenRecordPtr), block);
  // Plays the part of the menu's frame loop. The routines are taken from the pass tables and not
  // called by name, so the test also covers their entry and removal. Pass B runs after pass A,
  // which is how the hand-over and the teardown fall into the same frame.
  const auto frame = [](u64 pad = 0) {
    Put64(game::kMenuPadWord, pad);
    Call(Get32(game::kMenuScreenPassA + 24), {6});
    if (Get32(game::kMenuScreenPassB + 24) != 0) Call(Get32(game::kMenuScreenPassB + 24), {6});
  };
  // Phase 0: slots 0 and 1 filled, slot 2 gets a default, then 3..7 filled.
  frame();
  EXPECT_EQ(Get32(game::kPartListA + 8), 4u);
  EXPECT_EQ(Get8(game::kLoadState), 3u);
  frame();
  EXPECT_EQ(Get8(game::kLoadState), 8u);
  // The flag of slot 2 stays 0 though it holds its default by now, because it tells what was found
  // and not what was put in.
  EXPECT_EQ(GetWords(game::kFilled, 8), (std::vector<u32>{1, 1, 0, 1, 1, 1, 1, 1}));
  frame();
  EXPECT_EQ(Get8(block + 4140), 1);
  frame();  // phase 1
  EXPECT_EQ(Get8(block + 4140), 2);
  frame();  // the read pending
  EXPECT_EQ(Get8(block + 4140), 2);
  Put32(game::kReadDone, 0x0F05);
  frame();  // phase 2
  EXPECT_EQ(Get8(block + 4140), 3);
  EXPECT_EQ(GetBytes(game::kPairs, 160), GetBytes(assembly + 0x8450, 160));
  // Phase 3 up to frame 40: input opens.
  for (int f = 0; f <= 40; ++f) frame();
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(s.Calls(game::kWindow).size(), 6u);
  // The default part of slot 2 was reported at frame 20; the message's own dialog closes it.
  ASSERT_EQ(s.Calls(game::kPhaseMessage).size(), 1u);
  EXPECT_EQ(s.Calls(game::kPhaseMessage)[0].Arg(0), 1u);
  EXPECT_EQ(Get8(game::kDialog), 1u);
  frame(kRight);
  EXPECT_EQ(Get32(game::kPartListA), 3u) << "no step while the message is open";
  // The message routine is only a recorder here, so the test has to close the message itself.
  Put8(game::kDialog, 0);
  // Right on row 0: the state word closes; the 3D object's hand-shake opens it and asks the check.
  frame(kRight);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get32(game::kPartListA), 4u);
  frame(kRight);
  EXPECT_EQ(Get32(game::kPartListA), 4u) << "no input while the state word is 0";
  // The test takes the part of the 3D machine object: it opens the state word again and asks for
  // the check. Without this the screen would stay closed to input after the step.
  Put32(game::kScreenState, 2);
  Put8(game::kAssemblyCheckRequest, 1);
  frame();
  EXPECT_EQ(s.Calls(game::kCheck).size(), 1u);
  EXPECT_EQ(Get32(game::kPartListB), 4u);
  EXPECT_EQ(Get8(game::kAssemblyCheckRequest), 2u);
  frame();
  EXPECT_EQ(Get8(game::kAssemblyCheckRequest), 0u);
  // Cancel, then 19 more frames to the hand-over; pass B tears the screen down in that frame.
  frame(kCancelKey);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get32(game::kPartListA), 3u) << "back to the committed item of row 0";
  EXPECT_EQ(Get32(game::kPartListB), 3u);
  // The cancel's own frame already counted to 1, so 18 more make 19 and the screen still stands.
  // The next frame makes 20, and with it come the hand-over and the teardown.
  for (int f = 0; f < 18; ++f) frame();
  EXPECT_EQ(Get32(game::kScreenRecordPtr), block);
  frame();
  // This is the routine that the hand-over test expects for variant 1, and the initialisation was
  // called with 1.
  EXPECT_EQ(Get32(game::kTaskRoutines + 48), 0x00202B98u);
  EXPECT_EQ(Get32(game::kTaskArguments + 48), 0x99u);
  EXPECT_EQ(Get32(game::kScreenRecordPtr), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 24), 0u);
  // The state block is freed exactly once, and the pointer to it and both pass entries are 0 by
  // then, so later frames can't reach it through them.
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), block);
  EXPECT_EQ(s.Calls(game::kRepeatOff).size(), 8u);
}

}  // namespace
}  // namespace zo2zori::testing
