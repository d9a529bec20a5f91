// Tests of the versus, shared versus and replay HUD renders and the HUD reset of
// generated/guest/lifted_000/001144a0.cpp: the per-frame words, the fixed call lists with their
// records, the versus radar test, the event bits each render clears, the replay's player marks,
// labels and timer count-down, and the reset's effect on the element block and both counter
// blocks. Element routines and the other slices' callees are recording stand-ins; chains run the
// real triggers, condition flags and strip elements frame by frame.
#include <gtest/gtest.h>

#include <cstring>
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

constexpr u32 kVsStats = 0x0011A8E8;
constexpr u32 kReplayMark = 0x00121E38, kScreenText = 0x0019F118;
// The versus element routines in call order, and the shared HUD's.
constexpr u32 kVsElements[] = {0x0011F8E8, 0x0011FA50, 0x00120358, 0x001206C8, 0x00120998, 0x00120AD0,
                               0x00120C38, 0x00120ED0, 0x00121060, 0x001212A8, 0x00121690};
// Entry 0 is drawn from record 7 and entry i above 0 from record 24 + i, so the last one, entry 8,
// uses record 32.
constexpr u32 kSharedElements[] = {0x00121888, 0x0011CEA0, 0x0011D3D0, 0x0011D838, 0x0011DBD8,
                                   0x0011DE08, 0x0011E070, 0x0011E308, 0x0011E5C0};

// Records are 64 bytes apart: byte 0 is the shown flag and byte 1 the second flag. Record(20) is
// therefore 1280 bytes past the base.
u32 Record(u32 i) { return game::kHudElementRecords + 64 * i; }

// Reads a little-endian word from captured bytes. The top byte is widened to u32 before its shift,
// because a u8 promotes to int and a value of 0x80 or more would be shifted into the sign bit.
u32 Word(const std::vector<u8>& w, size_t at) {
  return w[at] | w[at + 1] << 8 | w[at + 2] << 16 | static_cast<u32>(w[at + 3]) << 24;
}

// The machines' variant records: player 0's byte +40 is -3, player 1's is 5.
void PutVariants() {
  // The variant is reached through a pointer: the word at machine + 0x768 leads to a record, and
  // byte 40 of that record holds the value.
  Put32(game::kMachine0 + 0x768, 0x00600000);
  Put32(game::kOwn + 0x768, 0x00600100);
  // 0xFD is 253 unsigned and 253 - 256 = -3 signed, so a render that forgot to sign-extend the
  // byte would leave 253 in the variant word and fail.
  Put8(0x00600000 + 40, 0xFD);
  Put8(0x00600100 + 40, 5);
}

// Fixture in which the render under test is real and the routines it calls only record their
// arguments. SetUp also plants the two variants and a recognisable scale block, which the
// per-frame word checks and the radar checks rely on.
class Renders : public ::testing::Test {
 protected:
  void SetUp() override {
    // These five go into the table as real routines; the addresses added to stand_ins_ below are
    // the ones whose calls are recorded.
    for (u32 a : {game::kHud, game::kVersusSharedHud, game::kReplay, game::kHudReset, game::kCopyQuad})
      AddGameRow(table_, a);
    table_.Register();
    for (u32 a : kVsElements) stand_ins_.Add(a);
    for (u32 a : kSharedElements) stand_ins_.Add(a);
    for (u32 a : {game::kConditions, game::kSubTriggers, game::kBoostTriggers, game::kEmptyRoutine, game::kBlips,
                  game::kStatistics, kVsStats, kReplayMark, kScreenText, game::kPointLabel, game::kOpenHudPacket,
                  game::kAlpha, game::kTexSetup, game::kScaled, game::kSend}) {
      stand_ins_.Add(a);
    }
    // The 16 bytes behind the pointer are captured at the time of the call, so two calls that pass
    // the same buffer with different colours can still be told apart afterwards.
    stand_ins_.Capture(game::kScaled, {StandIns::AtRegister(lifted::kT1, 16)});
    stand_ins_.Capture(kScreenText, {StandIns::AtRegister(lifted::kA2, 16)});
    stand_ins_.Capture(game::kPointLabel, {StandIns::AtRegister(lifted::kA1, 16)});
    PutVariants();
    // Every scale word equals 0xB0 plus its own offset, from 0xB0 at 0 to 0xCC at 28, so a copied
    // word shows which source word it came from.
    for (u32 k = 0; k < 32; k += 4) Put32(game::kHudScale + k, 0xB0 + k);
  }
  // Returns the calls logged since an earlier length of the log. Without that start index, a
  // second case in the same test would also see the calls of the first.
  std::vector<u32> OrderFrom(size_t from) const {
    return std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(from), stand_ins_.Order().end());
  }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(Renders, VersusHalfCallsItsFixedListAndClearsOnlyItsMachine) {
  // Entry i is the record expected for versus element i. Record 7 is absent because the shared HUD
  // draws it once for both halves.
  const u32 want_records[] = {0, 1, 3, 4, 5, 6, 8, 19, 20, 21, 22};
  for (u32 p : {0u, 1u}) {
    SCOPED_TRACE(p);
    Put32(game::kCurrentPlayer, p);
    // Both event words start with all bits set, so the checks below show which bits are cleared as
    // well as whose word is touched.
    Put16(game::kMachine0 + 16, 0xFFFF);
    Put16(game::kOwn + 16, 0xFFFF);
    const size_t order0 = stand_ins_.Order().size();
    Call(game::kHud);
    // The condition routine comes just before elements 8 and 9, which take records 20 and 21.
    // Those are the records whose second flags it writes, so moving it later would let them draw
    // with flags from an earlier call.
    EXPECT_EQ(OrderFrom(order0), (std::vector<u32>{kVsElements[0], kVsElements[1], kVsElements[2], kVsElements[3],
                                                   kVsElements[4], kVsElements[5], kVsElements[6], kVsElements[7],
                                                   game::kConditions, kVsElements[8], kVsElements[9], kVsElements[10],
                                                   game::kSubTriggers, game::kBoostTriggers, game::kEmptyRoutine}));
    for (size_t i = 0; i < 11; ++i) {
      // The log also holds the previous player's calls, so back() picks the one made by this
      // render.
      EXPECT_EQ(stand_ins_.Calls(kVsElements[i]).back().Arg(0), Record(want_records[i])) << "element record";
    }
    EXPECT_EQ(Get32(game::kRadarCentreX), 408u);
    EXPECT_EQ(Get32(game::kRadarCentreY), 376u);
    EXPECT_EQ(static_cast<i32>(Get32(game::kHudVariant)), p == 0 ? -3 : 5);
    // The render clears bits 0, 1, 4 and 5, mask 0x33: 0xFFFF & ~0x33 = 0xFFCC. The other half
    // still needs its own events, so its word must stay 0xFFFF.
    EXPECT_EQ(Get16(game::kMachine0 + 16), p == 0 ? 0xFFCC : 0xFFFF);
    EXPECT_EQ(Get16(game::kOwn + 16), p == 1 ? 0xFFCC : 0xFFFF);
  }
}

TEST_F(Renders, VersusRadarFollowsTheVersusConditionNotTheRange) {
  struct Case {
    u8 shown;
    float condition, range;
    bool blips;
  };
  // Blips need record 0 shown and a non-zero condition. Ranges 0 and -7 still draw, while 2000
  // does not help when the condition is 0. The fourth row's 1e-40 is a denormal float and has to
  // count as zero.
  const Case cases[] = {{1, 1.0f, 0.0f, true}, {1, 0.5f, -7.0f, true}, {1, 0.0f, 2000.0f, false},
                        {1, 1e-40f, 2000.0f, false}, {0, 1.0f, 2000.0f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int{k.shown} << " " << k.condition << " " << k.range);
    // With player 1 current, the condition and range come from kOwn and the output goes to the
    // second 32-byte blip record.
    Put32(game::kCurrentPlayer, 1);
    Put8(Record(0), k.shown);
    PutF32(game::kOwn + 0x7B4, k.condition);
    PutF32(game::kOwn + 0xC88, k.range);
    // A known fill makes stray writes visible, both in player 0's record and in the cases where
    // nothing may be written.
    Poison(game::kRadarBlips, 64, 0x11);
    const size_t blips = stand_ins_.Calls(game::kBlips).size();
    MemorySnapshot snap({{game::kRadarBlips, 64}});
    Call(game::kHud);
    ASSERT_EQ(stand_ins_.Calls(game::kBlips).size(), blips + (k.blips ? 1 : 0));
    if (k.blips) {
      u32 range;
      // The range is compared by its bits, so the copy has to be exact and not merely close in
      // value.
      std::memcpy(&range, &k.range, 4);
      EXPECT_EQ(Get32(game::kRadarBlips + 32), range);
      // Word 0 of the record takes the range in place of the scale block's first word, so the
      // comparison starts at offset 4, where 0xB4 is expected.
      for (u32 o = 4; o < 32; o += 4) EXPECT_EQ(Get32(game::kRadarBlips + 32 + o), 0xB0 + o);
      EXPECT_TRUE(snap.ChangesOutside({{game::kRadarBlips + 32, 32}}).empty()) << "player 1's record only";
      EXPECT_EQ(stand_ins_.Order().back(), game::kBlips);
    } else {
      EXPECT_TRUE(snap.Changes().empty()) << snap.Describe();
    }
  }
}

TEST_F(Renders, SharedVersusHudEndsInATailCallOfTheLastBanner) {
  Call(game::kVersusSharedHud);
  ASSERT_TRUE(CallsAre(stand_ins_, {kVsStats, kSharedElements[0], kSharedElements[1], kSharedElements[2],
                                    kSharedElements[3], kSharedElements[4], kSharedElements[5], kSharedElements[6],
                                    kSharedElements[7], kSharedElements[8]}));
  EXPECT_EQ(stand_ins_.Calls(kSharedElements[0])[0].Arg(0), Record(7));
  // Entries 1 to 8 map to records 25 to 32.
  for (u32 i = 1; i < 9; ++i) EXPECT_EQ(stand_ins_.Calls(kSharedElements[i])[0].Arg(0), Record(24 + i));
  // A tail call leaves the return address as the render's own caller set it, so the last element
  // sees the sentinel. The element before it is called normally and must see a different address.
  EXPECT_EQ(stand_ins_.Calls(kSharedElements[8])[0].Ra(), kReturnSentinel);
  EXPECT_NE(stand_ins_.Calls(kSharedElements[7])[0].Ra(), kReturnSentinel);
}

TEST_F(Renders, ReplayWithRecordOneHiddenAndTheTimer) {
  struct Case {
    i32 timer;
    u8 run;
    i32 after;
  };
  // The timer drops by one only when it is above zero and the run byte is set: 3 becomes 2 and 1
  // becomes 0, but 0 and -1 stay put. The last row keeps 3 because its run byte is 0.
  const Case cases[] = {{3, 1, 2}, {1, 1, 0}, {0, 1, 0}, {-1, 1, -1}, {3, 0, 3}};
  // Hiding record 1 cuts the render short after the sub-weapon triggers: no packet is opened, and
  // no marks, texts or point labels are drawn.
  Put8(Record(1), 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.timer);
    Put32(game::kTimerWord, static_cast<u32>(k.timer));
    Put8(game::kFreshInputByte, k.run);
    Put32(game::kCurrentPlayer, 0);
    Put8(game::kGameMode, 0);
    // The two words differ so that each result identifies its machine: 0xFF & ~0x33 = 0xCC and
    // 0x33 & ~0x33 = 0.
    Put16(game::kMachine0 + 16, 0x00FF);
    Put16(game::kOwn + 16, 0x0033);
    const size_t order0 = stand_ins_.Order().size();
    Call(game::kReplay);
    EXPECT_EQ(OrderFrom(order0), (std::vector<u32>{kReplayMark, kReplayMark, game::kStatistics, game::kSubTriggers}));
    const auto& marks = stand_ins_.Calls(kReplayMark);
    // Both mark calls share record 1 and differ in the second argument, 0 and then 1. The last two
    // log entries are used because earlier cases stay in the log.
    ASSERT_EQ((std::vector<u64>{marks[marks.size() - 2].Arg(0), marks[marks.size() - 2].Arg(1),
                                marks.back().Arg(0), marks.back().Arg(1)}),
              (std::vector<u64>{Record(1), 0, Record(1), 1}));
    EXPECT_EQ(static_cast<i32>(Get32(game::kTimerWord)), k.after);
    EXPECT_EQ(Get16(game::kMachine0 + 16), 0x00CCu);
    EXPECT_EQ(Get16(game::kOwn + 16), 0x0000u) << "the other machine too, in game mode 0";
    EXPECT_EQ(Get32(game::kRadarCentreX), 408u);
    EXPECT_EQ(static_cast<i32>(Get32(game::kHudVariant)), -3);
  }
}

TEST_F(Renders, ReplayMarksAndLabelsWithRecordOneShown) {
  constexpr u64 kReplaySheet = 0x8007EC059AC05980ull;
  Put8(Record(1), 1);
  Put8(game::kColourSelect, 2);
  Put8(0x3B8F27, 0xFF);  // -1: the entry before the table
  // Colour entries are 16 bytes long, so entry 2 at 0x3C2A40 puts entry 0 at 0x3C2A20 and entry -1
  // at 0x3C2A10, which the next line fills. Reading the selector 0xFF as 255 would miss it.
  PutWords(0x3C2A40, {0x21, 0x22, 0x23, 0x24});
  PutWords(0x3C2A10, {0x91, 0x92, 0x93, 0x94});
  // Only the last label's text depends on the mode here: mode 2 uses 0x4407C8 and mode 1 uses
  // 0x4337D0.
  for (u8 mode : {u8{2}, u8{1}}) {
    SCOPED_TRACE(int{mode});
    Put8(game::kGameMode, mode);
    const size_t order0 = stand_ins_.Order().size(), sc0 = stand_ins_.Calls(game::kScaled).size();
    const size_t st0 = stand_ins_.Calls(kScreenText).size(), pt0 = stand_ins_.Calls(game::kPointLabel).size();
    Call(game::kReplay);
    EXPECT_EQ(OrderFrom(order0),
              (std::vector<u32>{kReplayMark, kReplayMark, game::kStatistics, game::kSubTriggers, game::kOpenHudPacket,
                                game::kAlpha, game::kTexSetup, game::kScaled, game::kScaled, game::kSend, kScreenText,
                                kScreenText, game::kPointLabel, game::kPointLabel}));
    EXPECT_EQ(stand_ins_.Calls(game::kTexSetup).back().Arg(0), kReplaySheet);
    const auto& sc = stand_ins_.Calls(game::kScaled);
    struct Mark {
      u32 x, y, w, h;
      float u0, v0, u1, v1;
      u32 r, g, b, a;
    };
    // Each mark squeezes a 48 by 48 area of the sheet into 12 by 12 on screen; for the first, 192
    // - 144 = 48 and 176 - 128 = 48.
    const Mark want[] = {{96, 400, 12, 12, 144, 128, 192, 176, 170, 77, 118, 128},
                         {352, 400, 12, 12, 48, 128, 96, 176, 50, 114, 201, 128}};
    for (size_t i = 0; i < 2; ++i) {
      const RecordedCall& s = sc[sc0 + i];
      float f[4];
      // The four float arguments are copied out of the recorded registers as raw bits, with no
      // numeric conversion.
      std::memcpy(f, &s.fpr[0], 16);
      EXPECT_EQ((std::vector<u64>{s.Arg(0), s.Arg(1), s.Arg(2), s.Arg(3), s.Arg(4)}),
                (std::vector<u64>{want[i].x, want[i].y, want[i].w, want[i].h, kReplaySheet}));
      EXPECT_EQ((std::vector<float>{f[0], f[1], f[2], f[3]}),
                (std::vector<float>{want[i].u0, want[i].v0, want[i].u1, want[i].v1}));
      EXPECT_EQ((std::vector<u32>{Word(s.windows[0], 0), Word(s.windows[0], 4), Word(s.windows[0], 8),
                                  Word(s.windows[0], 12)}),
                (std::vector<u32>{want[i].r, want[i].g, want[i].b, want[i].a}));
    }
    const auto& st = stand_ins_.Calls(kScreenText);
    // Each text sits 16 to the right of its mark and 2 lower: 96 + 16 = 112, 352 + 16 = 368 and
    // 400 + 2 = 402.
    EXPECT_EQ((std::vector<u64>{st[st0].Arg(0), st[st0].Arg(1), st[st0].Arg(3), st[st0 + 1].Arg(0),
                                st[st0 + 1].Arg(3)}),
              (std::vector<u64>{112, 402, 0x4337A0, 368, 0x4337B0}));
    EXPECT_EQ(Word(st[st0 + 1].windows[0], 0), 0x21u) << "player 1's colour entry 2";
    const auto& pt = stand_ins_.Calls(game::kPointLabel);
    EXPECT_EQ((std::vector<u64>{pt[pt0].Arg(0), pt[pt0].Arg(2), pt[pt0 + 1].Arg(0), pt[pt0 + 1].Arg(2)}),
              (std::vector<u64>{0x2C2B10, 0x4337C0, 0x2C2C90, mode == 2 ? 0x4407C8u : 0x4337D0u}));
    EXPECT_EQ(Word(pt[pt0].windows[0], 0), 0x21u);
    EXPECT_EQ(Word(pt[pt0 + 1].windows[0], 0), 0x91u) << "player 2's colour entry -1";
  }
}

TEST_F(Renders, ResetHidesEveryElementAndClearsBothCounterBlocks) {
  stand_ins_.Add(game::kZeroWords, [](Context& ctx) {
    const u32 a = static_cast<u32>(ctx.gpr[lifted::kA0]), n = static_cast<u32>(ctx.gpr[lifted::kA1]);
    for (u32 k = 0; k < n; ++k) Put32(a + 4 * k, 0);
  });
  // Shown bytes cycle through 1, 2 and 3, so none starts at 0. The other fields get non-zero
  // values so that a reset clearing more than byte 0 would show up.
  for (u32 i = 0; i < 34; ++i) PutRecord(Record(i), {U8(0, 1 + i % 3), U8(1, 1), U32(8, 0x115CA8), U32(32, 0x77)});
  Poison(game::kBoostRows, 96, 0x5A);
  // Six event words are filled but the reset may clear just the first two; 9 to 12 have to
  // survive.
  PutWords(game::kEvents, {7, 8, 9, 10, 11, 12});
  Poison(game::kRadarBlips, 64, 0x33);
  // The ranges reach past what the reset may touch: 16 bytes before the records, 64 after the
  // counters, and both sides of the two event words.
  MemorySnapshot snap(
      {{game::kHudElementRecords - 16, 34 * 64 + 16}, {game::kBoostRows, 96 + 64}, {game::kEvents - 8, 32}});
  Call(game::kHudReset);
  const auto& zero = stand_ins_.Calls(game::kZeroWords);
  ASSERT_EQ(zero.size(), 2u);
  // Twelve words are 48 bytes, or 0x30, so the second block at 0x1C7DBC8 begins exactly where the
  // first ends.
  EXPECT_EQ((std::vector<u64>{zero[0].Arg(0), zero[0].Arg(1), zero[1].Arg(0), zero[1].Arg(1)}),
            (std::vector<u64>{0x1C7DB98, 12, 0x1C7DBC8, 12}));
  for (u32 i = 0; i < 34; ++i) EXPECT_EQ(Get8(Record(i)), 0u);
  for (u32 a = game::kBoostRows; a < game::kBoostRows + 96; a += 4) EXPECT_EQ(Get32(a), 0u);
  EXPECT_EQ(Get32(game::kEvents), 0u);
  EXPECT_EQ(Get32(game::kEvents + 4), 0u);
  // What changed: the shown bytes, one byte each, the 96 counter bytes and the two event words.
  for (const MemorySnapshot::Change& c : snap.Changes()) {
    // A change counts as a shown byte only if it starts on a 64-byte record boundary and is one
    // byte long; a wider write into the same record fails.
    const bool shown = c.address >= game::kHudElementRecords && c.address < game::kHudElementRecords + 34 * 64 &&
                       (c.address - game::kHudElementRecords) % 64 == 0 && c.after.size() == 1;
    const bool counters = c.address >= game::kBoostRows && c.address + c.after.size() <= game::kBoostRows + 96;
    const bool events = c.address >= game::kEvents && c.address + c.after.size() <= game::kEvents + 8;
    EXPECT_TRUE(shown || counters || events) << std::hex << c.address << "\n" << snap.Describe();
  }
}

}  // namespace

// The mission render with the real triggers, setters and strip elements, frame by frame: a
// request bit and an event bit of frame 1 start their rows, which the elements draw from frame 2
// on at the counters the triggers left (119, then 118); the render clears the event bit but not
// the request bit.
TEST(HudChain, StripElementsDrawTheCountersTheTriggersLeave) {
  GuestTable table;
  for (u32 a : {game::kMission, game::kBoostInd, game::kSubWeapon, game::kSubTriggers, game::kBoostTriggers,
                game::kSetSub, game::kSetBoost, game::kConditions, game::kSetSecondFlag, game::kEmptyRoutine}) {
    AddGameRow(table, a);
  }
  table.Register();
  StandIns s;
  for (u32 a : {game::kAlphaPreset, game::kBoostRow, game::kSubRow, game::kSound}) s.Add(a);
  s.Capture(game::kBoostRow, {StandIns::AtRegister(lifted::kA0, 16)});
  s.Capture(game::kSubRow, {StandIns::AtRegister(lifted::kA0, 16)});
  PutVariants();
  // 0x4337e0's eight words end where the table at 0x433800 begins: laid first.
  PutJumpTable(0x4337E0, {game::kBoostStart, game::kBoostStart, game::kBoostStart, game::kBoostNextBit,
                          game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit});
  PutJumpTable(0x433800, {game::kSubEvent0, game::kSubEvent1, game::kSubCondition2, game::kSubCondition3,
                          game::kSubEvent4, game::kSubEvent5});
  // Table entries are four-byte floats, so this sets entry 1024 to the peak value 1.0 that the
  // pulse needs for full alpha.
  PutF32(game::kSineTable + 4 * 1024, 1.0f);
  Put32(game::kFrameCounter, 16);  // the sub-weapon pulse at its top: alpha 128
  for (u32 i = 0; i < 34; ++i) Put8(Record(i), 0);
  Poison(game::kBoostRows, 96, 0);
  PutRecord(Record(5), {U8(0, 1), U32(8, game::kBoostInd)});
  PutRecord(Record(6), {U8(0, 1), U32(8, game::kSubWeapon)});
  Put32(game::kCurrentPlayer, 0);
  // Bit 2 selects boost row 2 and event bit 4 selects sub-weapon row 4. Counters are two bytes
  // wide, so they are found at +4 and +8 in their blocks.
  Put16(game::kMachine0 + 18, 0x0004);  // boost request bit 2
  Put16(game::kMachine0 + 16, 0x0010);  // sub-weapon event 4
  // Every frame gets a fresh context, so registers carry nothing over and guest memory alone links
  // one frame to the next.
  auto frame = [] {
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kMission);
  };
  frame();
  EXPECT_TRUE(s.Calls(game::kBoostRow).empty()) << "frame 1 draws the counters as they were";
  // The trigger starts the row at 120 and counts it down in the same frame, leaving 119. The
  // elements ran earlier in the frame and saw 0, hence no row calls yet.
  EXPECT_EQ(Get16(game::kBoostRows + 4), 119u);
  EXPECT_EQ(Get16(game::kSubRows + 8), 119u);
  EXPECT_EQ(Get16(game::kMachine0 + 16), 0u);
  EXPECT_EQ(Get16(game::kMachine0 + 18), 4u);
  frame();
  ASSERT_EQ(s.Calls(game::kBoostRow).size(), 2u);
  ASSERT_EQ(s.Calls(game::kSubRow).size(), 2u);
  EXPECT_EQ(s.Calls(game::kBoostRow)[0].Arg(2), 2u);
  EXPECT_EQ(s.Calls(game::kSubRow)[0].Arg(2), 4u);
  EXPECT_EQ(Word(s.Calls(game::kBoostRow)[0].windows[0], 12), 128u);
  EXPECT_EQ(Word(s.Calls(game::kSubRow)[0].windows[0], 12), 128u);
  // The request bit is still set in frame 2, yet the counter goes from 119 to 118 and not back to
  // 119, so a running row ignores its request.
  EXPECT_EQ(Get16(game::kBoostRows + 4), 118u) << "no restart while the row runs";
  EXPECT_EQ(Get16(game::kSubRows + 8), 118u);
}

// The versus frame's two halves with the real triggers and condition flags: each half counts down
// and clears its own player's words only; the reset afterwards clears both players' rows.
TEST(HudChain, VersusHalvesLookAfterTheirOwnPlayerThenTheResetClears) {
  GuestTable table;
  for (u32 a : {game::kHud, game::kHudReset, game::kSubTriggers, game::kBoostTriggers, game::kSetSub, game::kSetBoost,
                game::kConditions, game::kSetSecondFlag, game::kEmptyRoutine, game::kZeroWords}) {
    AddGameRow(table, a);
  }
  table.Register();
  StandIns s;
  for (u32 a : kVsElements) s.Add(a);
  s.Add(game::kSound);
  PutVariants();
  // 0x4337e0's eight words end where the table at 0x433800 begins: laid first.
  PutJumpTable(0x4337E0, {game::kBoostStart, game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit,
                          game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit});
  PutJumpTable(0x433800, {game::kSubEvent0, game::kSubEvent1, game::kSubCondition2, game::kSubCondition3,
                          game::kSubEvent4, game::kSubEvent5});
  // In this mode the halves keep to their own player's event word; in mode 0 the replay test sees
  // both words cleared.
  Put8(game::kGameMode, 1);
  for (u32 i = 0; i < 34; ++i) Put8(Record(i), 0);
  Poison(game::kBoostRows, 96, 0);
  PutWords(game::kEvents, {0, 0});
  Put8(Record(20), 1);
  Put16(game::kMachine0 + 16, 0x0001);  // player 1: event 0
  Put16(game::kOwn + 18, 0x0001);  // player 2: boost request 0
  Put8(game::kOwn + 0x1860, 1);    // player 2's extension in use
  for (u32 p : {0u, 1u}) {
    Put32(game::kCurrentPlayer, p);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kHud);
    // Both halves write the same flag byte, so it has to be read inside the loop, before the
    // second half replaces the first half's value.
    EXPECT_EQ(Get8(Record(20) + 1), p == 1 ? 1u : 0u) << "the condition flag of the half's machine";
  }
  // A value of 119 means 120 less a single count; 118 would mean that player 2's half had counted
  // this row down as well.
  EXPECT_EQ(Get16(game::kSubRows), 119u) << "player 1's sub-weapon row 0";
  // Player 2's boost row 0 started in its own half (120 - 1); player 1's half, in game mode 1, had
  // counted player 2's rows (then 0) down without effect.
  EXPECT_EQ(Get16(game::kBoostRows + 24), 119u);
  // The halves have left this word set, which gives the check for 0 after the reset something to
  // prove.
  EXPECT_EQ(Get32(game::kEvents), 1u);
  EXPECT_EQ(Get16(game::kMachine0 + 16), 0u);
  // Requests outlive the render, which clears bits in the event word at +16 but leaves the word at
  // +18 alone.
  EXPECT_EQ(Get16(game::kOwn + 18), 1u);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kHudReset);
  // The step of 2 matches the counter width, covering 48 counters across both blocks. The real
  // word-zeroing routine does the clearing in this test.
  for (u32 a = game::kBoostRows; a < game::kBoostRows + 96; a += 2) EXPECT_EQ(Get16(a), 0u);
  EXPECT_EQ(Get32(game::kEvents), 0u);
  EXPECT_EQ(Get8(Record(20)), 0u);
}
