// Tests of the list panels of generated/guest/lifted_015/00224500.cpp: the balance panel, the part
// name and part price panels and the comparison mark panel, each created on a poisoned heap block
// and run frame by frame (update, draw, close in the order of the object passes) from fixture
// records, with recording stand-ins for the menu services; the mark fill chained through the
// game's own category-0 comparison, its marks checked against the comparison's independent model.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;

// The heap recorder hands out this one address for each allocation, so a created record sits at
// kRec and the tests can check its fields as kRec plus an offset without following the panel's
// pointer word.
constexpr u32 kRec = 0x01C80000;
// Bit 36 and bit 20 of the 64-bit menu pad word. The balance panel reacts to the pressed bit,
// while the name panel test uses the held bit; shifting kUpHeld left by 2 gives bit 38, which the
// mark test uses as down held.
constexpr u64 kUpHeld = 0x0000001000000000, kUpPressed = 0x0000000000100000;

// The expected bytes of a record: the poison of the heap block with the fields laid.
struct Expected {
  std::vector<u8> bytes;
  // Starting from 0xCD, the poison's fill, makes the comparison cover gaps too: a byte not laid
  // here must still be 0xCD in guest memory, so a creator that writes too much fails as surely as
  // one that writes too little.
  explicit Expected(u32 size) : bytes(size, 0xCD) {}
  // There is no bounds check, so the offset must lie below the size given to the constructor.
  // Returning *this lets a whole record be laid in one chain.
  Expected& W8(u32 o, u8 v) {
    bytes[o] = v;
    return *this;
  }
  // Bytes go lowest first, as the guest stores them: W32(68, 171) lays AB 00 00 00 at offsets 68
  // to 71. The last offset touched is o + 3, which must still be inside the block.
  Expected& W32(u32 o, u32 v) {
    for (u32 i = 0; i < 4; ++i) bytes[o + i] = static_cast<u8>(v >> (8 * i));
    return *this;
  }
  // Stores the float's bit pattern, not a converted integer, so F(8, 1) lays 00 00 80 3F.
  Expected& F(u32 o, float v) { return W32(o, Bits(v)); }
};

// The object passes of one frame over one slot: update, draw, close.
void Frame(u32 slot) {
  // Each handler word is read just before its pass, not once for the frame. A word of 0 skips that
  // pass. Since close comes last, a panel whose update sets its close byte is still drawn once and
  // is removed within the same frame.
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) {
    const u32 fn = Get32(words + 4 * slot);
    if (fn != 0) Call(fn, {slot});
  }
}

// Stand-ins for the services every panel calls; the heap gives kRec.
void PanelServices(StandIns& s, u32 slot) {
  // The slot given here is what the creator receives, so the tests look for its handlers at 4 *
  // slot in the three word tables. A test can add the same address again afterwards to change the
  // answer, as the refused slot test does.
  s.Add(game::kSlotAllocate, StandIns::Returns(slot));
  s.Add(game::kAllocate, StandIns::Returns(kRec));
  for (u32 a : {game::kHeapFree, game::kOpenSection, game::kCloseSection, game::kCallTag, game::kDrawText,
                game::kSprintf, game::kSprite})
    s.Add(a);
  // Every text measures 48 wide, so right-aligned text must start 48 to the left of its edge.
  s.Add(game::kTextWidth, StandIns::Returns(48));
}

// ---- the balance panel ----

constexpr u32 kBalanceUpdate = 0x00224BE8, kBalanceClose = 0x00224EC8;

// Lays the six floats the balance panel reads: the height 90, the three alpha steps per frame, and
// the right edges 500 for the shown layer and 520 for the incoming one. The different edges let
// the draw test tell the layers apart.
void BalanceSteps(float close, float shown, float incoming) {
  PutF32(0x00440014, 90.0f);
  PutF32(0x00440018, close);
  PutF32(0x0044001C, shown);
  PutF32(0x00440020, incoming);
  PutF32(0x00440024, 500.0f);
  PutF32(0x00440028, 520.0f);
}

// Poisoning exactly the 96 bytes requested shows which fields the creator sets itself, because the
// heap does not clear the block. Offsets such as 12 to 15 and 50 to 63 are left unwritten, and
// code that reads them must not count on zero.
TEST(BalancePanel, CreatorLaysTheRecordOnTheUnclearedBlock) {
  Rows rows({game::kBalanceCreate});
  StandIns s;
  PanelServices(s, 171);
  BalanceSteps(16, 32, 48);
  Poison(kRec, 96);
  Call(game::kBalanceCreate);
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 171u);
  // On MIPS the return address is the call's own address plus 8, for the delay slot. Entry + 16
  // therefore pins this call to the instruction at entry + 8.
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), game::kBalanceCreate + 16);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 96u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), game::kBalanceCreate + 24);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 171), kBalanceUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 171), game::kBalanceDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 171), kBalanceClose);
  EXPECT_EQ(Get32(game::kBalancePanel), kRec);
  Expected e(96);
  // The two alphas at 80 and 84 start at 0 and the fading byte at 90 starts at 1, so a new panel
  // fades in from nothing without any input.
  e.W32(0, 0).F(4, 90).F(8, 1).F(16, 210).F(20, 210).F(24, 210).W32(28, 0).W8(32, 0x48).W8(36, 0).W32(40, 0);
  e.W8(48, 1).W8(49, 1).W32(64, 0).W32(68, 171).F(76, 90).W32(80, 0).W32(84, 0).W8(88, 0).W8(89, 0).W8(90, 1);
  EXPECT_EQ(GetBytes(kRec, 96), e.bytes);
}

TEST(BalancePanel, RefusedSlotRegistersNothing) {
  Rows rows({game::kBalanceCreate});
  StandIns s;
  PanelServices(s, 0);
  // This replaces the slot answer of 0 with -1, the refusal. The creator must give up before it
  // asks for memory: the call list holds the slot request alone, and neither the handler words nor
  // the panel pointer may change.
  s.Add(game::kSlotAllocate, StandIns::Returns(static_cast<u64>(-1)));
  const MemorySnapshot before({{game::kUpdateWords, 0x1800}, {game::kBalancePanel, 4}});
  Call(game::kBalanceCreate);
  EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate}));
  EXPECT_EQ(before.Describe(), "");
}

// The course starts at shown 0 and incoming 0 with steps 32 and 48. Fade-in: 48, 96, then 144
// clamps to 128, and with shown already 0 the layers swap at once. Cross-fade: 96/48, 64/96,
// 32/128, where incoming is full but shown is not yet 0, so the swap waits one more frame and
// gives 128/0.
TEST(BalancePanel, FadesInCrossFadesOnADirectionPressAndClosesOnRequest) {
  Rows rows({game::kBalanceCreate, kBalanceUpdate, game::kBalanceDraw, kBalanceClose, game::kPanelClose});
  StandIns s;
  PanelServices(s, 171);
  BalanceSteps(40, 32, 48);
  Call(game::kBalanceCreate);
  struct Step {
    u64 pad;
    u8 dialog;
    float shown, incoming;
    u8 fading;
    u32 counter;
  };
  // clang-format off
  const Step course[] = {
      {0, 0, 0, 48, 1, 1},           {0, 0, 0, 96, 1, 2},           {0, 0, 128, 0, 0, 3},
      {0, 0, 128, 0, 0, 4},          {kUpPressed, 1, 128, 0, 0, 4},  // a dialog holds everything
      {kUpPressed, 0, 96, 48, 1, 5}, {0, 0, 64, 96, 1, 6},          {0, 0, 32, 128, 1, 7},
      {0, 0, 128, 0, 0, 8},
  };
  // clang-format on
  int n = 0;
  // The pad and dialog are written before the frame because the update reads them. The press made
  // under the dialog is lost, not queued: the alphas stay 128/0 and the counter stays 4, and the
  // next row has to press again to start a fade.
  for (const Step& k : course) {
    Put64(game::kMenuPadWord, k.pad);
    Put8(game::kDialog, k.dialog);
    Frame(171);
    SCOPED_TRACE(n++);
    EXPECT_EQ(GetF32(kRec + 80), k.shown);
    EXPECT_EQ(GetF32(kRec + 84), k.incoming);
    EXPECT_EQ(Get8(kRec + 90), k.fading);
    EXPECT_EQ(Get32(kRec + 64), k.counter);
  }
  // The pad is cleared so that no direction press can start a cross-fade during the closing
  // frames.
  Put64(game::kMenuPadWord, 0);
  const CallResult r = Call(game::kPanelClose, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, kRec);
  // The close step 40: 128 -> 88 -> 48 -> 8 -> 0, and the close pass of that frame removes it.
  for (float want : {88.0f, 48.0f, 8.0f}) {
    Frame(171);
    EXPECT_EQ(GetF32(kRec + 80), want);
    EXPECT_EQ(Get8(kRec + 89), 0u);
  }
  // 8 - 40 clamps to 0, which lets the update set the close byte; the close pass of the same frame
  // then clears the three handler words and the pointer and frees the record.
  Frame(171);
  EXPECT_EQ(Get32(game::kBalancePanel), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 171), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 171), 0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 171), 0u);
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kRec);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), kBalanceClose + 16);
}

// The balance layers are tested against zero, not against 1.0 as the name layers are: an alpha of
// 1e-30 still draws. The section is opened and closed once even when both alphas are 0 and no text
// is drawn.
TEST(BalancePanel, DrawsEveryLayerWhoseAlphaIsNotZeroAtItsRightEdge) {
  Rows rows({game::kBalanceDraw});
  BalanceSteps(16, 32, 48);
  struct Case {
    float shown, incoming;
    std::vector<float> edges;
  };
  const Case cases[] = {{0, 0, {}}, {64, 0, {500}}, {0, 0.25f, {520}}, {1e-30f, 96, {500, 520}}};
  for (const Case& k : cases) {
    StandIns s;
    PanelServices(s, 171);
    // Both layers are drawn through the same record at kRec, so its contents have to be copied at
    // the moment of each call; read afterwards, the first layer's position and alpha would already
    // be overwritten by the second's.
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 50)});
    Put32(game::kBalancePanel, kRec);
    Poison(kRec, 96);
    PutF32(kRec + 80, k.shown);
    PutF32(kRec + 84, k.incoming);
    PutF32(kRec + 76, 90.0f);
    Put32(game::kProgress, static_cast<u32>(-250));
    Call(game::kBalanceDraw);
    ASSERT_EQ(s.Calls(game::kDrawText).size(), k.edges.size());
    ASSERT_EQ(s.Calls(game::kOpenSection).size(), 1u);
    EXPECT_EQ(s.Calls(game::kOpenSection)[0].Arg(0), 0x47u);
    EXPECT_EQ(s.Calls(game::kOpenSection)[0].Arg(1), 0x30000u);
    EXPECT_EQ(s.Calls(game::kOpenSection)[0].Arg(2), 5u);
    EXPECT_EQ(s.Calls(game::kOpenSection)[0].Arg(3), 1u);
    EXPECT_EQ(s.Calls(game::kCloseSection).size(), 1u);
    for (size_t i = 0; i < k.edges.size(); ++i) {
      const RecordedCall& print = s.Calls(game::kSprintf)[i];
      EXPECT_EQ(print.Arg(0), 0x01D245C0u);
      EXPECT_EQ(print.Arg(1), 0x00440D78u);
      EXPECT_EQ(static_cast<u32>(print.Arg(2)), static_cast<u32>(-250));
      EXPECT_EQ(s.Calls(game::kTextWidth)[i].Arg(0), 0x01D245C0u);
      const std::vector<u8>& p = s.Calls(game::kDrawText)[i].windows[0];
      // Reads one float out of the captured bytes at a byte offset: 0 is the left edge, 4 the
      // height, 16 a colour value and 28 the alpha.
      auto f = [&](u32 o) { return Float(WordsOf(std::vector<u8>(p.begin() + o, p.begin() + o + 4))[0]); };
      // Right alignment: 500 - 48 = 452 for the shown layer and 520 - 48 = 472 for the incoming
      // one.
      EXPECT_EQ(f(0), k.edges[i] - 48.0f);
      EXPECT_EQ(f(4), 90.0f);
      EXPECT_EQ(f(16), 210.0f);
      // The first text belongs to the shown layer only if that layer was drawn. With alphas 0 and
      // 0.25 the single text is the incoming one, so index 0 must carry 0.25.
      EXPECT_EQ(f(28), i == 0 && k.shown != 0 ? k.shown : k.incoming);
      EXPECT_EQ(s.Calls(game::kDrawText)[i].Arg(0), kRec);
    }
  }
}

// With a null panel pointer the request still answers 1 in v0, with 0 as the record in v1. A field
// write through the null pointer would land at a small address, which is why the lowest 0x200
// bytes are compared.
TEST(BalancePanel, CloseRequestWithoutAPanelWritesNothing) {
  Rows rows({game::kPanelClose});
  Put32(game::kBalancePanel, 0);
  const MemorySnapshot before({{0, 0x200}});
  const CallResult r = Call(game::kPanelClose, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 0u);
  EXPECT_EQ(before.Describe(), "");
}

// ---- the part name and part price panels ----

constexpr u32 kNameUpdate = 0x002250D0, kNameClose = 0x00225460, kNamePointer = 0x004415E8;
constexpr u32 kPriceUpdate = 0x00225640, kPriceClose = 0x00225A48, kPricePointer = 0x004415EC;
// The part records are 0x100 apart, which leaves room for the name at the start and the price at
// +36 without one record reaching into the next.
constexpr u32 kShownPart = 0x01C90000, kIncomingPart = 0x01C90100, kOtherPart = 0x01C90200;

// Points the category's words in the shown and entry tables at two part records with different
// names and prices, then lays two sets of fade steps, 50, 40, 50 each. In a cross-fade the shown
// alpha falls by 40 while the incoming one rises by 50.
void PartTables(u32 category) {
  Put32(game::kShownTable + 4 * category, kShownPart);
  Put32(game::kEntryTable + 4 * category, kIncomingPart);
  PutString(kShownPart, "FRAME A");
  PutString(kIncomingPart, "FRAME B");
  Put32(kShownPart + 36, 1200);
  Put32(kIncomingPart + 36, 3450);
  PutF32(0x0044002C, 50);
  PutF32(0x00440030, 40);
  PutF32(0x00440034, 50);
  PutF32(0x00440038, 50);
  PutF32(0x0044003C, 40);
  PutF32(0x00440040, 50);
}

TEST(PartNamePanel, CreatorLaysTheRecordOnTheUnclearedBlock) {
  Rows rows({game::kPanelC});
  StandIns s;
  PanelServices(s, 167);
  PartTables(3);
  Poison(kRec, 128);
  // The category argument is 0x70003 to show that only its low half is kept: the record holds 3, 0
  // at 108 and 109, and the 7 is dropped. Category 3 then selects the table words that PartTables
  // laid.
  Call(game::kPanelC, {0x70003, 167}, Returns::kNothing, {296.0f, 90.0f});
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 167u);
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), game::kPanelC + 16);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), game::kPanelC + 24);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 167), kNameUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 167), game::kNameDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 167), kNameClose);
  EXPECT_EQ(Get32(kNamePointer), kRec);
  Expected e(128);
  e.F(0, 296).F(4, 90).F(8, 1).F(16, 210).F(20, 210).F(24, 210).W32(28, 0).W8(32, 0x48).W8(36, 0).W32(40, 0);
  e.W8(48, 1).W8(49, 1).W32(80, 0).W32(84, 167).W32(88, 1).W32(92, 1).W32(100, 0).W32(104, 0);
  e.W8(108, 3).W8(109, 0).W8(110, 0).W32(112, kShownPart).W32(116, kIncomingPart).W8(120, 0).W8(121, 1);
  EXPECT_EQ(GetBytes(kRec, 128), e.bytes);
}

// The category 0xFFFF is stored as the two bytes FF FF at 112 and 113. No part tables are laid in
// this test, and the expected record holds no part pointers. The x argument 480 is stored twice,
// at 0 for the text and at 96 as the right edge.
TEST(PartPricePanel, CreatorLaysTheRecordOnTheUnclearedBlock) {
  Rows rows({game::kPanel166});
  StandIns s;
  PanelServices(s, 166);
  Poison(kRec, 128);
  Call(game::kPanel166, {0xFFFF, 166}, Returns::kNothing, {480.0f, 90.0f});
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 166u);
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), game::kPanel166 + 16);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), game::kPanel166 + 24);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 166), kPriceUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 166), game::kPriceDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 166), kPriceClose);
  EXPECT_EQ(Get32(kPricePointer), kRec);
  Expected e(128);
  e.F(0, 480).F(4, 90).F(8, 1).F(16, 210).F(20, 210).F(24, 210).W32(28, 0).W8(32, 0x48).W8(36, 0).W32(40, 0);
  e.W8(48, 1).W8(49, 1).W32(80, 0).W32(84, 166).W32(88, 1).W32(92, 1).F(96, 480).W32(104, 0).W32(108, 0);
  e.W8(112, 0xFF).W8(113, 0xFF).W8(114, 0).W8(115, 0).W8(116, 1);
  EXPECT_EQ(GetBytes(kRec, 128), e.bytes);
}

TEST(PartNamePanel, FadesInCopiesTheIncomingBlockAndTakesARequestOnlyAtPhase100) {
  Rows rows({game::kPanelC, kNameUpdate, game::kNameDraw, kNameClose});
  StandIns s;
  PanelServices(s, 167);
  PartTables(3);
  // The source bytes run from 1 to 144, all different and none equal to the 0xEE fill of the
  // destination, so a missing, early, short or shifted copy shows up in the comparisons below.
  for (u32 i = 0; i < 144; ++i) {
    Put8(game::kEntryInfo + i, static_cast<u8>(i + 1));
    Put8(game::kPairsEnd + i, 0xEE);
  }
  Call(game::kPanelC, {3, 167}, Returns::kNothing, {296.0f, 90.0f});
  // The incoming alpha rises by 50: 50, 100, then 128 (clamped), which ends the fade-in.
  Frame(167);
  Frame(167);
  EXPECT_EQ(GetF32(kRec + 104), 100.0f);
  // At alpha 100 the fade is not finished and the block must still be untouched; the copy belongs
  // to the frame that reaches 128.
  EXPECT_EQ(Get8(game::kPairsEnd), 0xEEu);
  Frame(167);
  EXPECT_EQ(GetF32(kRec + 100), 128.0f);
  EXPECT_EQ(GetF32(kRec + 104), 0.0f);
  EXPECT_EQ(Get8(kRec + 121), 0u);
  EXPECT_EQ(GetBytes(game::kPairsEnd, 144), GetBytes(game::kEntryInfo, 144));
  // Draws: frames 1 and 2 the incoming name only (alpha 50, 100); frame 3 the shown name at 128.
  ASSERT_EQ(s.Calls(game::kDrawText).size(), 3u);

  // Up held while the phase byte is not 100: the request waits, then is taken at 100.
  Put32(game::kEntryTable + 12, kOtherPart);
  // With the phase at 30 the held direction only sets the request byte at 110; no fade begins, so
  // the fading byte at 121 stays 0.
  Put8(game::kLoadState, 30);
  Put64(game::kMenuPadWord, kUpHeld);
  Frame(167);
  EXPECT_EQ(Get8(kRec + 110), 1u);
  EXPECT_EQ(Get8(kRec + 121), 0u);
  // The pad is released before the phase reaches 100, so what starts the fade in the next frame
  // can only be the remembered request.
  Put64(game::kMenuPadWord, 0);
  Put8(game::kLoadState, 100);
  // The incoming state is forced to -1 so that the check for 1 below proves that taking the
  // request sets it again.
  Put32(kRec + 92, static_cast<u32>(-1));
  Frame(167);
  EXPECT_EQ(Get8(kRec + 110), 0u);
  EXPECT_EQ(Get32(kRec + 92), 1u);
  EXPECT_EQ(Get32(kRec + 116), kOtherPart);
  // The fade begins in the very frame that takes the request: 128 - 40 = 88 for the shown name and
  // 0 + 50 = 50 for the incoming one.
  EXPECT_EQ(GetF32(kRec + 100), 88.0f);
  EXPECT_EQ(GetF32(kRec + 104), 50.0f);
}

// The bound is inclusive: 0.99 is skipped and 1.0 is drawn. A state of -1 hides its layer at full
// alpha. The 4e9 case lies above the signed 32-bit range and must still count as visible.
TEST(PartNamePanel, DrawSkipsLayersBelowAlphaOneOrWithStateMinusOne) {
  Rows rows({game::kNameDraw});
  PartTables(5);
  struct Case {
    float shown, incoming;
    i32 shown_state, incoming_state;
    std::vector<u32> texts;
  };
  // clang-format off
  const Case cases[] = {
      {128, 0, 1, 1, {kShownPart}},         {0.99f, 64, 1, 1, {kIncomingPart}},
      {1.0f, 1.5f, 1, 1, {kShownPart, kIncomingPart}}, {128, 128, -1, 1, {kIncomingPart}},
      {128, 128, 1, -1, {kShownPart}},      {4e9f, 0, 1, 1, {kShownPart}},
  };
  // clang-format on
  for (const Case& k : cases) {
    StandIns s;
    PanelServices(s, 167);
    // The 48 bytes make 12 words, just enough for word 7, the alpha at +28, and word 11, the text
    // pointer at +44.
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 48)});
    Put32(kNamePointer, kRec);
    Put16(kRec + 108, 5);
    PutF32(kRec + 100, k.shown);
    PutF32(kRec + 104, k.incoming);
    Put32(kRec + 88, static_cast<u32>(k.shown_state));
    Put32(kRec + 92, static_cast<u32>(k.incoming_state));
    Call(game::kNameDraw);
    ASSERT_EQ(s.Calls(game::kDrawText).size(), k.texts.size()) << k.shown << " " << k.incoming;
    for (size_t i = 0; i < k.texts.size(); ++i) {
      const std::vector<u32> w = WordsOf(s.Calls(game::kDrawText)[i].windows[0]);
      EXPECT_EQ(w[11], k.texts[i]);
      EXPECT_EQ(Float(w[7]), k.texts[i] == kShownPart ? k.shown : k.incoming);
    }
    EXPECT_TRUE(CallsInclude(s, {game::kOpenSection, game::kCloseSection}));
  }
}

TEST(PartPricePanel, DrawFormatsEachPriceRightAlignedAtItsEdge) {
  Rows rows({game::kPriceDraw});
  PartTables(2);
  StandIns s;
  PanelServices(s, 166);
  // Two different widths replace the fixed 48, so the test can tell that each price is aligned by
  // its own measurement: 400 - 48 = 352 and 400 - 64 = 336.
  s.Add(game::kTextWidth, StandIns::Script({StandIns::Returns(48), StandIns::Returns(64)}));
  s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 48)});
  Put32(kPricePointer, kRec);
  Put16(kRec + 112, 2);
  PutF32(kRec + 96, 400.0f);
  PutF32(kRec + 104, 20.0f);
  PutF32(kRec + 108, 108.0f);
  Put32(kRec + 88, 1);
  Put32(kRec + 92, 1);
  Call(game::kPriceDraw);
  // The order matters because both prices are formatted into the same buffer at 0x01D245E0. Each
  // one must be measured and drawn before the next is formatted, or both layers would show the
  // second price.
  ASSERT_TRUE(CallsAre(s, {game::kOpenSection, game::kSprintf, game::kTextWidth, game::kDrawText, game::kSprintf,
                           game::kTextWidth, game::kDrawText, game::kCloseSection}));
  EXPECT_EQ(s.Calls(game::kSprintf)[0].Arg(2), 1200u);
  EXPECT_EQ(s.Calls(game::kSprintf)[1].Arg(2), 3450u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.Calls(game::kSprintf)[i].Arg(0), 0x01D245E0u);
    EXPECT_EQ(s.Calls(game::kSprintf)[i].Arg(1), 0x00440D78u);
    const std::vector<u32> w = WordsOf(s.Calls(game::kDrawText)[i].windows[0]);
    EXPECT_EQ(Float(w[0]), i == 0 ? 352.0f : 336.0f);
    EXPECT_EQ(Float(w[7]), i == 0 ? 20.0f : 108.0f);
    EXPECT_EQ(w[11], 0x01D245E0u);
  }
  EXPECT_EQ(s.Calls(game::kSprintf)[0].Ra(), game::kPriceDraw + 24);
  EXPECT_EQ(s.Calls(game::kSprintf)[1].Ra(), game::kPriceDraw + 48);
}

TEST(PartPricePanel, LeaveFadeSetsTheCloseRequestAndTheCloseFreesInTheSameFrame) {
  Rows rows({game::kPanel166, kPriceUpdate, game::kPriceDraw, kPriceClose, game::kPanel166X});
  StandIns s;
  PanelServices(s, 166);
  PartTables(2);
  Call(game::kPanel166, {2, 166}, Returns::kNothing, {480.0f, 90.0f});
  const CallResult set = Call(game::kPanel166X, {}, Returns::kWord, {432.0f});
  EXPECT_EQ(set.v0, kRec);
  // The setter moves only the stored edge at 96; the text position at 0 keeps its old value of
  // 480.
  EXPECT_EQ(GetF32(kRec + 96), 432.0f);
  EXPECT_EQ(GetF32(kRec + 0), 480.0f);
  Frame(166);  // incoming alpha 50
  // A nonzero decision word starts the leave fade. The incoming alpha is 50 after one frame and
  // the step is 50, so a single frame brings it to 0, sets the close byte and lets the close pass
  // free the record.
  Put32(game::kDecided, 5);
  Put8(game::kDialog, 1);  // the leave fade runs with a dialog open
  Frame(166);
  // The record can still be read after the free because the heap is only recorded here and leaves
  // the bytes as they were.
  EXPECT_EQ(GetF32(kRec + 108), 0.0f);
  EXPECT_EQ(Get8(kRec + 115), 1u);
  EXPECT_EQ(Get32(kPricePointer), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 166), 0u);
  EXPECT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(Get8(game::kPairsEnd), 0u);  // the interrupted fade never copied the block
}

TEST(PartPanels, SettersWithoutAPanelWriteNothing) {
  Rows rows({game::kPanel167X, game::kPanel166X});
  Put32(kNamePointer, 0);
  Put32(kPricePointer, 0);
  const MemorySnapshot before({{0, 0x200}});
  EXPECT_EQ(Call(game::kPanel167X, {}, Returns::kWord, {10.0f}).v0, 0u);
  EXPECT_EQ(Call(game::kPanel166X, {}, Returns::kWord, {10.0f}).v0, 0u);
  EXPECT_EQ(before.Describe(), "");
}

// The frame counters of all four panels count to 1000000 and stay there, and stand still while a
// dialog is open.
TEST(ListPanels, FrameCountersStopAt1000000AndPauseUnderADialog) {
  // Holds the update routine, the word pointing at the panel's record, and the offset of the frame
  // counter inside that record.
  struct Case {
    u32 update, pointer, counter;
  };
  const Case cases[] = {{kBalanceUpdate, game::kBalancePanel, 64},
                        {kNameUpdate, kNamePointer, 80},
                        {kPriceUpdate, kPricePointer, 80},
                        {0x00225CA0, 0x004415F0, 96}};
  for (const Case& k : cases) {
    Rows rows({k.update});
    StandIns s;
    PanelServices(s, 1);
    Put32(k.pointer, kRec);
    // The fill value is 0 here, not the usual poison, so no fading, request or close byte is set
    // and the update has nothing to do but count.
    Poison(kRec, 160, 0);
    Put32(kRec + k.counter, 999999);
    Put8(game::kDialog, 1);
    Call(k.update);
    EXPECT_EQ(Get32(kRec + k.counter), 999999u);
    Put8(game::kDialog, 0);
    Call(k.update);
    EXPECT_EQ(Get32(kRec + k.counter), 1000000u);
    Call(k.update);
    EXPECT_EQ(Get32(kRec + k.counter), 1000000u);
    // As a signed number 0x80000000 is below 1000000 and would be counted up. That it stays put
    // shows the limit is compared unsigned.
    Put32(kRec + k.counter, 0x80000000);
    Call(k.update);
    EXPECT_EQ(Get32(kRec + k.counter), 0x80000000u);
  }
}

// The close handlers of all four panels: nothing until the close byte is set, then the slot's
// three words cleared, the record freed and the pointer word cleared.
TEST(ListPanels, CloseHandlersActOnlyOnceTheCloseByteIsSet) {
  // The close byte and the slot word sit at different offsets in each record, so both are listed
  // beside the handler and the pointer word.
  struct Case {
    u32 close, pointer, close_byte, slot_word;
  };
  const Case cases[] = {{kBalanceClose, game::kBalancePanel, 89, 68},
                        {kNameClose, kNamePointer, 120, 84},
                        {kPriceClose, kPricePointer, 115, 84},
                        {0x00226200, 0x004415F0, 147, 100}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.close);
    Rows rows({k.close});
    StandIns s;
    PanelServices(s, 1);
    Put32(k.pointer, kRec);
    Poison(kRec, 160, 0);
    Put32(kRec + k.slot_word, 300);
    // All three words of slot 300 get a nonzero value first, so the zeros checked at the end must
    // come from the handler.
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 4 * 300, k.close);
    // The first range covers the panels' pointer words and the second the record itself. The first
    // call, made with the close byte still 0, must change neither and must call no service.
    const MemorySnapshot before({{0x00400000, 0x50000}, {kRec, 160}});
    Call(k.close, {300});
    EXPECT_EQ(before.Describe(), "");
    EXPECT_TRUE(s.Order().empty());
    Put8(kRec + k.close_byte, 1);
    Call(k.close, {300});
    ASSERT_TRUE(CallsAre(s, {game::kHeapFree}));
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kRec);
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), k.close + 16);
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(words + 4 * 300), 0u);
    EXPECT_EQ(Get32(k.pointer), 0u);
  }
}

TEST(PartNamePanel, SetterMovesOnlyTheLeftEdge) {
  Rows rows({game::kPanel167X});
  Put32(kNamePointer, kRec);
  Poison(kRec, 128);
  const CallResult r = Call(game::kPanel167X, {}, Returns::kWord, {48.0f});
  EXPECT_EQ(r.v0, kRec);
  // 48.0f is 0x42400000, stored as 00 00 40 42. The other 124 bytes must keep the poison, which
  // shows the setter touches nothing else.
  std::vector<u8> want(128, 0xCD);
  want[0] = 0;
  want[1] = 0;
  want[2] = 0x40;
  want[3] = 0x42;
  EXPECT_EQ(GetBytes(kRec, 128), want);
}

// ---- the comparison mark panel ----

constexpr u32 kMarkUpdate = 0x00225CA0, kMarkClose = 0x00226200;
constexpr u32 kBlock = 0x01CA0000, kForced = 0x01CB0000, kListData = 0x01CB1000;
constexpr u32 kCase0 = 0x00226300;

// The game's table: category 0's case at kCase0, the other categories' case code after it.
void MarkWorld(u32 fitted, u32 candidate, bool forced) {
  // The table has 14 entries, for categories 0 to 13. Entry k after the first is 0x00226310 + 16 *
  // k, so category 1 goes to 0x00226320 and category 13 to 0x002263E0.
  std::vector<u32> table{kCase0};
  for (u32 k = 1; k < 14; ++k) table.push_back(0x00226310 + 16 * k);
  PutWords(game::kMarkTable, table);
  Put32(game::kDataWord, kBlock);
  Put32(kBlock + 0xA43C, fitted);
  Put32(game::kEntryTable, candidate);
  Put32(game::kPartListWord, kForced);
  // All bits set forces every category at once. With forcing on, the comparison marks each of the
  // six rows 1 and the part records at the two addresses need no contents.
  Put32(kForced, forced ? 0xFFFFFFFF : 0);
  Put32(game::kDataFileWord, kListData);
  // The value 77 identifies the list; the creator copies it to 108 and 112, for the shown and the
  // incoming layer.
  Put32(kListData + 84, 77);
}

// Turns pairs of hex digits into bytes, so "01ff" gives 01 and FF. A last unpaired digit is
// dropped, and an empty text gives an empty vector.
std::vector<u8> Hex(const std::string& text) {
  std::vector<u8> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    out.push_back(static_cast<u8>(std::stoul(text.substr(i, 2), nullptr, 16)));
  return out;
}

TEST(MarkPanel, CreatedMarksMatchTheComparisonModel) {
  std::ostringstream cmd;
  // The model's error output is folded into its normal output, so when it fails the status check
  // below can print the reason.
  cmd << "/usr/bin/python3 " << ZO2ZORI_SOURCE_DIR
      << "/tests/lifted/lifted_010/001d1578_compare_model.py 1d1e80 7 60 2>&1";
  int status = 0;
  const std::string text = CommandOutput(cmd.str(), &status);
  ASSERT_EQ(status, 0) << text;
  std::istringstream in(text);
  std::string word, a, b, want;
  u32 cases = 0;
  constexpr u32 kFitted = 0x01CC0000, kCandidate = 0x01CC1000;
  // The output is read word by word. A "scale" word is followed by one hex value that applies to
  // the cases after it; any other word opens a case of three hex strings: the fitted part, the
  // candidate and the six expected marks.
  while (in >> word) {
    if (word == "scale") {
      in >> a;
      Put32(game::kScale43FC78, static_cast<u32>(std::stoul(a, nullptr, 16)));
      continue;
    }
    in >> a >> b >> want;
    Rows rows({game::kPanelD, game::kMarkFill, game::kCompareScaledValue});
    StandIns s;
    PanelServices(s, 177);
    PutBytes(kFitted, Hex(a));
    PutBytes(kCandidate, Hex(b));
    // Forcing is off, so the marks come from comparing the two part records; with it on, every row
    // would be 1 whatever the model says.
    MarkWorld(kFitted, kCandidate, false);
    Poison(kRec, 160);
    Call(game::kPanelD, {177, 0x100});
    ASSERT_EQ(GetBytes(kRec + 140, 6), Hex(want)) << "case " << cases;
    ++cases;
  }
  // Without this count an empty or shortened output would pass, since the loop would check few
  // cases or none. It must match the 60 given on the command line.
  EXPECT_EQ(cases, 60u);
}

TEST(MarkPanel, CreatorLaysTheRecordAndAForcedCategoryMarksEveryRowLarger) {
  Rows rows({game::kPanelD, game::kMarkFill, game::kCompareScaledValue});
  StandIns s;
  PanelServices(s, 177);
  MarkWorld(0x01CC0000, 0x01CC1000, true);
  Poison(kRec, 160);
  Call(game::kPanelD, {177, 0x100});
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 177u);
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), game::kPanelD + 16);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), game::kPanelD + 24);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 177), kMarkUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 177), game::kMarkDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 177), kMarkClose);
  Expected e(160);
  // The left edge 532 at 16 and the right edge 544 at 32 are 12 apart, the width the setter keeps
  // when it moves the panel.
  e.W32(0, 0).W32(4, 64).W32(8, 0).W32(12, 72).F(16, 532).W32(20, 0).F(24, 1).F(32, 544).W32(36, 0).F(40, 1);
  e.F(48, 255).W32(52, 0).W32(56, 0).W32(60, 0).W8(64, 0x48).W8(68, 0).W8(72, 1);
  e.W32(96, 0).W32(100, 177).W32(108, 77).W32(112, 77).F(116, 280).F(120, 228).W32(124, 0).W32(128, 0);
  e.W8(132, 0).W8(133, 0);
  // The shown marks at 134 to 139 start at 0 and the forced result goes only to the incoming marks
  // at 140 to 145, so the first marks fade in like any later change.
  for (u32 i = 0; i < 6; ++i) e.W8(134 + i, 0).W8(140 + i, 1);
  e.W8(146, 1).W8(147, 0);
  EXPECT_EQ(GetBytes(kRec, 160), e.bytes);
}

TEST(MarkFill, OtherCategoriesClearOrLeaveTheMarksAndTheUnknownCasesStop) {
  Rows rows({game::kMarkFill});
  StandIns s;
  s.Add(game::kCompareScaledValue);
  MarkWorld(0x01CC0000, 0x01CC1000, false);
  Put32(game::kMarkPanel, kRec);
  Put8(kRec + 133, 0);
  constexpr u32 kMarks = 0x01CD0000;
  struct Case {
    u64 a0, a1;
    std::vector<u8> after;
  };
  // Two different categories cannot be compared, so the marks are cleared. Equal categories
  // outside 0 to 13, here 14, 127 and all ones, return without touching the marks, and the old 9s
  // remain.
  const Case cases[] = {
      {3, 4, {0, 0, 0, 0, 0, 0}},
      {14, 14, {9, 9, 9, 9, 9, 9}},
      {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, {9, 9, 9, 9, 9, 9}},
      {127, 127, {9, 9, 9, 9, 9, 9}},
  };
  for (const Case& k : cases) {
    // Eight bytes of 9 starting one before the marks leave a guard byte on each side of the six,
    // which catches a write that runs past either end.
    Poison(kMarks - 1, 8, 9);
    Call(game::kMarkFill, {k.a0, k.a1, kMarks});
    EXPECT_EQ(GetBytes(kMarks, 6), k.after) << k.a0;
    EXPECT_EQ(Get8(kMarks - 1), 9u);
    EXPECT_EQ(Get8(kMarks + 6), 9u);
  }
  EXPECT_TRUE(s.Calls(game::kCompareScaledValue).empty());
  // These categories are within the table, but their cases stop with Unimplemented. The stop has
  // to come before any mark is written, so a caller does not see a half-filled row.
  for (u64 category : {1, 7, 13}) {
    Poison(kMarks - 1, 8, 9);
    EXPECT_THROW(Call(game::kMarkFill, {category, category, kMarks}), zo2zori::Unimplemented) << category;
    EXPECT_EQ(GetBytes(kMarks - 1, 8), std::vector<u8>(8, 9)) << category << ": no mark written";
  }
}

TEST(MarkFill, CategoryZeroCallsTheComparisonAndChargesEachInstruction) {
  Rows rows({game::kMarkFill});
  StandIns s;
  s.Add(game::kCompareScaledValue);
  MarkWorld(0x01CC0000, 0x01CC1000, true);
  Put32(game::kMarkPanel, kRec);
  Put8(kRec + 133, 0);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0, 0x01CD0000});
  // Declared outside the block so the list outlives the hook, whose scope ends before the checks
  // run.
  RecordList<u32> heads;
  {
    LoopHeads hook(ctx);
    CallGuest(ctx, game::kMarkFill);
    heads = hook.Heads();
  }
  ASSERT_EQ(s.Calls(game::kCompareScaledValue).size(), 1u);
  const RecordedCall& call = s.Calls(game::kCompareScaledValue)[0];
  EXPECT_EQ(call.Arg(0), 0x01CC0000u);
  EXPECT_EQ(call.Arg(1), 0x01CC1000u);
  EXPECT_EQ(call.Arg(2), 0x01CD0000u);
  // The fourth argument is the force flag, 1 because MarkWorld set the forced word.
  EXPECT_EQ(call.Arg(3), 1u);
  EXPECT_EQ(call.Ra(), kCase0 + 8);
  std::vector<u32> want;
  // Expects one entry for every instruction from the routine's start through kCase0 + 8, the point
  // the comparison returns to, and then the four at the ending. A skipped, repeated or reordered
  // instruction changes the list.
  for (u32 pc = game::kMarkFill; pc < kCase0 + 12; pc += 4) want.push_back(pc);
  for (u32 pc = game::kMarkEnding; pc < game::kMarkEnding + 16; pc += 4) want.push_back(pc);
  EXPECT_EQ(heads, want);
}

TEST(MarkFill, TheBudgetSweep) {
  Rows rows({game::kMarkFill, game::kCompareScaledValue});
  constexpr u32 kMarks = 0x01CD0000;
  for (u64 other : {0, 3}) {
    const auto units = BudgetSweep(
        [other](lifted::Context& ctx) {
          // The whole setup is inside the lambda so that each run starts from the same memory;
          // marks left by an earlier run would otherwise leak into the result text.
          MarkWorld(0x01CC0000, 0x01CC1000, true);
          Put32(game::kMarkPanel, kRec);
          Put8(kRec + 133, 0);
          Poison(kMarks, 8, 9);
          SetArgs(ctx, {0, other, kMarks});
          CallGuest(ctx, game::kMarkFill);
          std::string out;
          for (u8 b : GetBytes(kMarks, 8)) out += std::to_string(b) + " ";
          return out;
        });
    // Category 0: the entry stretch, the case's call and its jump, the ending; a0 != a1: the
    // entry stretch and the ending. The comparison's own units (its empty-slot loop) come between.
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kMarkFill);
    EXPECT_EQ(units.back(), game::kMarkEnding + 12);
    // kCase0 + 8 is where the comparison returns, so it is charged exactly once for equal
    // categories and not at all when 0 and 3 differ and the table is bypassed.
    EXPECT_EQ(std::count(units.begin(), units.end(), kCase0 + 8), other == 0 ? 1 : 0);
  }
}

TEST(MarkPanel, DrawPutsOneArrowPerMarkedRowOfEachShownLayer) {
  Rows rows({game::kMarkDraw});
  StandIns s;
  PanelServices(s, 177);
  // The float to unsigned conversion, for the whole non-negative values the panel converts.
  s.Add(game::kToUnsigned, [](lifted::Context& ctx) { ctx.gpr[lifted::kV0] = static_cast<u32>(Float(ctx.fpr[12])); });
  s.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 64)});
  Put32(game::kMarkPanel, kRec);
  Poison(kRec, 160, 0);
  PutF32(kRec + 116, 280.0f);
  PutF32(kRec + 120, 228.0f);
  PutF32(kRec + 124, 0.5f);  // old layer below 1.0: not drawn
  PutF32(kRec + 128, 64.0f);
  Put32(kRec + 108, 1);
  Put32(kRec + 112, 1);
  // If the old layer were drawn, its six marks would add six sprites; the count of 4 shows that
  // alpha 0.5 hides it.
  PutBytes(kRec + 134, {1, 1, 1, 1, 1, 1});
  // A mark of 1 or 0xFF gives an arrow, while 0 and the unknown value 5 give none, so only rows 0,
  // 1, 4 and 5 are drawn.
  PutBytes(kRec + 140, {1, 0xFF, 0, 5, 1, 0xFF});
  Call(game::kMarkDraw);
  ASSERT_EQ(s.Calls(game::kSprite).size(), 4u);
  struct Want {
    u32 u0, u1;
    float y0, r, g, b;
  };
  // Rows are 16 apart from 280, giving 280, 296, 344 and 360, with gaps left for rows 2 and 3.
  // Mark 1 takes the image columns 228 to 240 in blue, mark 0xFF the columns 240 to 252 in red.
  const Want wants[] = {{228, 240, 280, 98, 225, 253}, {240, 252, 296, 253, 72, 64},
                        {228, 240, 344, 98, 225, 253}, {240, 252, 360, 253, 72, 64}};
  for (int i = 0; i < 4; ++i) {
    const std::vector<u32> w = WordsOf(s.Calls(game::kSprite)[i].windows[0]);
    EXPECT_EQ(s.Calls(game::kSprite)[i].Arg(0), 1u);
    EXPECT_EQ(s.Calls(game::kSprite)[i].Arg(2), 1u);
    EXPECT_EQ(w[0], wants[i].u0) << i;
    EXPECT_EQ(w[2], wants[i].u1) << i;
    EXPECT_EQ(Float(w[5]), wants[i].y0) << i;
    EXPECT_EQ(Float(w[9]), wants[i].y0 + 8) << i;
    EXPECT_EQ(Float(w[12]), wants[i].r);
    EXPECT_EQ(Float(w[13]), wants[i].g);
    EXPECT_EQ(Float(w[14]), wants[i].b);
    EXPECT_EQ(Float(w[15]), 64.0f);
  }
  EXPECT_EQ(s.Calls(game::kOpenSection)[0].Arg(2), 1u);
  EXPECT_EQ(s.Calls(game::kOpenSection)[0].Arg(3), 0u);
  EXPECT_TRUE(CallsInclude(s, {game::kOpenSection, game::kCallTag, game::kSprite, game::kCloseSection}));
}

// Only the update is called, so nothing is drawn or removed between steps. The steps are 30 for
// leaving and 64 for both layers: the first update goes from 128/0 to 64/64, the second reaches
// 0/128, and there the new marks and list number become the shown ones and the alphas return to
// 128/0.
TEST(MarkPanel, ANewComparisonCrossFadesAndCommitsTheNewMarks) {
  Rows rows({kMarkUpdate, game::kMarkFill, game::kCompareScaledValue, game::kPanel177X});
  StandIns s;
  PanelServices(s, 177);
  MarkWorld(0x01CC0000, 0x01CC1000, true);
  PutF32(0x00440044, 30);
  PutF32(0x00440048, 64);
  PutF32(0x0044004C, 64);
  Put32(game::kMarkPanel, kRec);
  Poison(kRec, 160, 0);
  PutF32(kRec + 124, 128.0f);
  Put32(kRec + 108, 5);
  // The old marks are 0xFF and the forced new ones 1, so the copy from 140 to 134 can be seen when
  // the fade ends.
  PutBytes(kRec + 134, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  Put32(game::kIncomingFileWord, kListData);
  Put32(kListData + 84, 9);
  Put8(game::kLoadState, 100);
  Put64(game::kMenuPadWord, kUpHeld << 2);  // down held
  Call(kMarkUpdate);
  Put64(game::kMenuPadWord, 0);
  EXPECT_EQ(GetBytes(kRec + 140, 6), std::vector<u8>(6, 1));
  EXPECT_EQ(Get32(kRec + 112), 9u);
  EXPECT_EQ(GetF32(kRec + 124), 64.0f);
  EXPECT_EQ(GetF32(kRec + 128), 64.0f);
  Call(kMarkUpdate);
  EXPECT_EQ(Get8(kRec + 146), 0u);
  EXPECT_EQ(GetBytes(kRec + 134, 6), std::vector<u8>(6, 1));
  EXPECT_EQ(Get32(kRec + 108), 9u);
  EXPECT_EQ(GetF32(kRec + 124), 128.0f);
  EXPECT_EQ(GetF32(kRec + 128), 0.0f);
  const CallResult r = Call(game::kPanel177X, {}, Returns::kWord, {500.0f});
  EXPECT_EQ(r.v0, kRec);
  // The setter returns the new right edge in f0: 500 + 12 = 512, the same value it stores at 32.
  EXPECT_EQ(Float(r.f0), 512.0f);
  EXPECT_EQ(GetF32(kRec + 16), 500.0f);
  EXPECT_EQ(GetF32(kRec + 32), 512.0f);
  Put32(game::kDecided, 1);
  // Leaving takes 30 per frame from 128: 98, 68, 38, 8. The close byte stays 0 through all four,
  // and the fifth update, where 8 - 30 would fall below 0, sets it.
  for (float want : {98.0f, 68.0f, 38.0f, 8.0f}) {
    Call(kMarkUpdate);
    EXPECT_EQ(GetF32(kRec + 124), want);
  }
  EXPECT_EQ(Get8(kRec + 147), 0u);
  Call(kMarkUpdate);
  EXPECT_EQ(Get8(kRec + 147), 1u);
}

}  // namespace
