// Tests of the AP and ENEMY AP elements of generated/guest/lifted_000/001144a0.cpp: the shown test,
// the subject machine and its marked colour, the plate glyphs and texture set-ups of both layouts,
// the AP frame sprite moved by the element position, the rounded AP value handed to sprintf and
// the number routine reached through its word with its position. The 16-byte copy runs for real;
// every drawing routine, sprintf and the number routines are recording stand-ins. One chain draws
// the ENEMY AP plate through the real packet routines, PATH3 send, DMA channel 2 and software GS.
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_000/001144a0_kit.h"

namespace {

using namespace hud_elements;

// Number routines the game's words may name (fixtures: AP's word names one, ENEMY AP's the other).
constexpr u32 kNumberA = 0x00112ED8;
constexpr u64 kSheet0 = 0x1111222233334444ull, kSheet3 = 0x5555666677778888ull;
constexpr u32 kApRecord = 0x3C2AE0, kEnemyRecord = 0x3C2B20;

class ApElements : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kAp, game::kEnemyAp, game::kCopyQuad}) AddGameRow(table_, a);
    table_.Register();
    for (u32 a : {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kSend, game::kFrameSprite,
                  game::kSprintf, kNumberA, game::kProportional}) {
      stand_ins_.Add(a);
    }
    stand_ins_.Capture(game::kFrameSprite,
                       {StandIns::AtRegister(lifted::kA1, 32), StandIns::AtRegister(lifted::kA3, 16)});
    for (u32 a : {kNumberA, game::kProportional}) stand_ins_.Capture(a, {StandIns::AtRegister(lifted::kA1, 8)});
    Put64(game::kHudSheet0, kSheet0);
    Put64(game::kHudSheet3, kSheet3);
    Put32(game::kApNumber, kNumberA);
    Put32(game::kTextRoutine2, game::kProportional);
    PutWords(0x43D548, {0x3F000000, 0x3E800000, 0x3F400000, 0x3F800000});
    Put8(game::kProgress + 23, 1);  // player 1: colour entry 1
    Put8(game::kPlayer2 + 23, 3);  // player 2: colour entry 3
    PutWords(0x3C2A30, {0x10, 0x11, 0x12, 0x13});
    PutWords(0x3C2A50, {0x30, 0x31, 0x32, 0x33});
    PutWords(game::kColourFixed, {0xEE, 0xEE, 0xEE, 0xEE});
    Put32(game::kMachine0 + 4, 1000);
    Put32(game::kOwn + 4, 2001);
    PutRecord(kApRecord, {U8(0, 1), U32(16, 100), U32(20, 200)});
    PutRecord(kEnemyRecord, {U8(0, 1), U32(16, 100), U32(20, 200)});
    Put32(game::kHudVariant, 1);
  }
  void Run(u32 routine) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {routine == game::kAp ? kApRecord : kEnemyRecord});
    CallGuest(ctx, routine);
  }
  // The glyphs from the call with index from on.
  std::vector<Glyph> Glyphs(u32 colour, size_t from) const {
    std::vector<Glyph> out;
    const auto& calls = stand_ins_.Calls(game::kGlyph);
    for (size_t i = from; i < calls.size(); ++i) {
      EXPECT_EQ(static_cast<u32>(calls[i].Arg(5)), colour);
      out.push_back(GlyphOf(calls[i]));
    }
    return out;
  }
  static u32 Word(const std::vector<u8>& w, size_t at) {
    return w[at] | w[at + 1] << 8 | w[at + 2] << 16 | static_cast<u32>(w[at + 3]) << 24;
  }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(ApElements, HiddenDrawsNothing) {
  for (u32 routine : {game::kAp, game::kEnemyAp}) {
    const u32 record = routine == game::kAp ? kApRecord : kEnemyRecord;
    Put8(record, 0);
    Poison(record + 32, 16);
    MemorySnapshot snap({{record, 64}});
    Run(routine);
    EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
  }
  EXPECT_TRUE(stand_ins_.Order().empty());
}

TEST_F(ApElements, PlatesOfBothLayouts) {
  struct Case {
    u32 routine, variant;
    std::vector<Glyph> glyphs;
    std::vector<u64> sheets;  // the texture set-ups in order
  };
  const Case cases[] = {
      {game::kAp,
       1,
       {{16, 16, 32, 44, 216, 64, kSheet0},
        {48, 16, 32, 44, 220, 64, kSheet0},
        {80, 16, 32, 44, 220, 64, kSheet0},
        {112, 16, 32, 44, 220, 64, kSheet0},
        {144, 16, 32, 44, 224, 64, kSheet0}},
       {kSheet0}},
      {game::kAp,
       0,
       {{16, 16, 20, 48, 24, 52, kSheet3},
        {36, 16, 64, 48, 32, 52, kSheet3},
        {100, 16, 32, 40, 60, 52, kSheet3},
        {132, 16, 44, 40, 60, 52, kSheet3},
        {24, 51, 24, 8, 184, 238, kSheet0}},
       {kSheet3, kSheet0}},
      {game::kEnemyAp,
       1,
       {{16, 60, 8, 20, 232, 108, kSheet0},
        {24, 76, 64, 4, 140, 144, kSheet0},
        {88, 76, 20, 4, 140, 144, kSheet0},
        {108, 76, 8, 8, 240, 124, kSheet0},
        {116, 80, 52, 4, 140, 144, kSheet0},
        {168, 60, 8, 24, 248, 108, kSheet0},
        {27, 64, 88, 8, 120, 238, kSheet0}},
       {kSheet0}},
      {game::kEnemyAp,
       0,
       {{16, 64, 32, 14, 112, 158, kSheet3},
        {48, 64, 24, 14, 120, 158, kSheet3},
        {72, 64, 24, 14, 120, 158, kSheet3},
        {96, 64, 12, 14, 120, 158, kSheet3},
        {108, 54, 40, 24, 0, 132, kSheet3},
        {148, 54, 28, 24, 20, 132, kSheet3},
        {21, 68, 88, 8, 120, 238, kSheet0}},
       {kSheet3, kSheet0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " variant " << k.variant);
    const size_t glyphs0 = stand_ins_.Calls(game::kGlyph).size(), tex0 = stand_ins_.Calls(game::kTexSetup).size();
    const size_t order0 = stand_ins_.Order().size(), alpha0 = stand_ins_.Calls(game::kAlpha).size();
    const size_t sprintf0 = stand_ins_.Calls(game::kSprintf).size();
    const size_t number0 = stand_ins_.Calls(k.routine == game::kAp ? kNumberA : game::kProportional).size();
    Put32(game::kHudVariant, k.variant);
    Run(k.routine);
    const u32 record = k.routine == game::kAp ? kApRecord : kEnemyRecord;
    EXPECT_EQ(Glyphs(record + 32, glyphs0), k.glyphs);
    std::vector<u64> sheets;
    for (size_t i = tex0; i < stand_ins_.Calls(game::kTexSetup).size(); ++i)
      sheets.push_back(stand_ins_.Calls(game::kTexSetup)[i].Arg(0));
    EXPECT_EQ(sheets, k.sheets);
    // The order: open, ALPHA_1, set-up, the glyphs (a second set-up before the last in B), send.
    std::vector<u32> want = {game::kOpenHudPacket, game::kAlpha, game::kTexSetup};
    for (size_t i = 0; i + 1 < k.glyphs.size(); ++i) want.push_back(game::kGlyph);
    if (k.variant == 0) want.push_back(game::kTexSetup);
    want.insert(want.end(), {game::kGlyph, game::kSend});
    if (k.routine == game::kAp) want.push_back(game::kFrameSprite);
    want.insert(want.end(), {game::kSprintf, k.routine == game::kAp ? kNumberA : game::kProportional});
    EXPECT_EQ(std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(order0),
                               stand_ins_.Order().end()),
              want);
    const RecordedCall& alpha = stand_ins_.Calls(game::kAlpha)[alpha0];
    for (int r = 0; r < 5; ++r) EXPECT_EQ(alpha.Arg(r), (r == 1 || r == 3) ? 1u : 0u) << r;
    // Number positions: AP (21, 28) / (21, 20), ENEMY AP (120, 64) / (122, 60).
    const RecordedCall& number = stand_ins_.Calls(k.routine == game::kAp ? kNumberA : game::kProportional)[number0];
    const u32 want_x = k.routine == game::kAp ? 21 : (k.variant != 0 ? 120 : 122);
    const u32 want_y = k.routine == game::kAp ? (k.variant != 0 ? 28 : 20) : (k.variant != 0 ? 64 : 60);
    EXPECT_EQ(Word(number.windows[0], 0), want_x);
    EXPECT_EQ(Word(number.windows[0], 4), want_y);
    EXPECT_EQ(static_cast<u32>(number.Arg(0)), record + 32);
    EXPECT_EQ(number.Arg(2), stand_ins_.Calls(game::kSprintf)[sprintf0].Arg(0)) << "the text sprintf wrote";
  }
}

TEST_F(ApElements, FrameSpriteFollowsTheElementPosition) {
  struct Case {
    u32 variant, x0, y0, x1, y1;
  };
  // X = 100, Y = 200: 16 X = 0x640 and 8 Y = 0x640 added to the layout's corner words.
  for (const Case& k : {Case{1, 0x7290, 0x7F50, 0x7410, 0x7F90}, Case{0, 0x72C0, 0x8058, 0x7440, 0x8098}}) {
    SCOPED_TRACE(k.variant);
    Put32(game::kHudVariant, k.variant);
    Run(game::kAp);
    const RecordedCall& sprite = stand_ins_.Calls(game::kFrameSprite).back();
    EXPECT_EQ(Word(sprite.windows[0], 0), k.x0);
    EXPECT_EQ(Word(sprite.windows[0], 4), k.y0);
    EXPECT_EQ(Word(sprite.windows[0], 16), k.x1);
    EXPECT_EQ(Word(sprite.windows[0], 20), k.y1);
    for (u32 w = 0; w < 4; ++w) EXPECT_EQ(Word(sprite.windows[1], 4 * w), Get32(0x43D548 + 4 * w)) << w;
    EXPECT_EQ(sprite.Arg(2), kSheet0);
    EXPECT_EQ(static_cast<u32>(sprite.Arg(0)), kApRecord + 32);
  }
}

TEST_F(ApElements, ValueIsTheQuarterRoundedUpTowardZero) {
  struct Case {
    i32 ap, n;
  };
  // (A + 3) / 4 truncated toward zero.
  for (const Case& k : {Case{1000, 250}, Case{1001, 251}, Case{1, 1}, Case{0, 0}, Case{-1, 0}, Case{-6, 0},
                        Case{-7, -1}}) {
    SCOPED_TRACE(k.ap);
    Put32(game::kMachine0 + 4, static_cast<u32>(k.ap));
    Run(game::kAp);
    const RecordedCall& s = stand_ins_.Calls(game::kSprintf).back();
    EXPECT_EQ(s.Arg(1), 0x4407D0u);
    EXPECT_EQ(s.Arg(2), static_cast<u64>(static_cast<i64>(k.n))) << "sign-extended";
  }
}

TEST_F(ApElements, SubjectMachineAndItsMarkedColour) {
  struct Case {
    u32 routine, player, ap_shown, colour_word;
  };
  // Machine 0 marked (bit 3), machine 1 not. AP shows its own machine, ENEMY AP the other one;
  // the colour index is the current player's either way.
  for (const Case& k : {Case{game::kAp, 0, 250, 0xEE}, Case{game::kEnemyAp, 0, 501, 0x10},
                        Case{game::kEnemyAp, 1, 250, 0xEE}, Case{game::kAp, 1, 501, 0x30}}) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " p" << k.player);
    Put16(game::kMachine0 + 0x10, 0x0008);
    Put16(game::kOwn + 0x10, 0xFFF7);
    Put32(game::kCurrentPlayer, k.player);
    const u32 record = k.routine == game::kAp ? kApRecord : kEnemyRecord;
    Run(k.routine);
    EXPECT_EQ(Get32(record + 32), k.colour_word);
    EXPECT_EQ(stand_ins_.Calls(game::kSprintf).back().Arg(2), k.ap_shown);
  }
}

// ENEMY AP's plate drawn for real: each design's glyphs land in the frame in its own sheet's
// texels (sheet 0 red, sheet 3 green, DECAL), pixels no glyph covers keep the frame's fill.
TEST(ApElementToGs, PlateGlyphsOfBothDesignsReachTheFrame) {
  constexpr u32 kRed = 0x800000FF, kGreen = 0x8000FF00, kFill = 0x11223344;
  constexpr u64 kTex0Sheet0 = 0x1000 | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34 | u64{1} << 35;
  constexpr u64 kTex0Sheet3 = 0x1800 | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34 | u64{1} << 35;
  struct Case {
    u32 variant;
    u32 at_17_33, at_50_35, at_130_30;
  };
  // Design A: A1 (x 16-23, GS y 30-39) and A7 (x 27-114, GS y 32-35), nothing at (130, 30).
  // Design B: B1 (x 16-47, GS y 32-38), B7 of sheet 0 (x 21-108, GS y 34-37), B5 (x 108-147,
  // GS y 27-38).
  for (const Case& k : {Case{1, kRed, kRed, kFill}, Case{0, kGreen, kRed, kGreen}}) {
    SCOPED_TRACE(k.variant);
    ResetRuntime();
    GuestTable table;
    for (u32 a : {game::kEnemyAp, game::kCopyQuad, game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph,
                  game::kSend, game::kGifSend})
      AddGameRow(table, a);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSprintf);
    stand_ins.Add(game::kProportional);
    zo2zori::gs::Gs& gs = HudGs();
    for (u32 y = 0; y < 64; ++y) {
      for (u32 x = 0; x < 200; ++x) gs.memory.Write(0, 10, x, y, 0, kFill);
    }
    PaintSheets(gs, kRed, kGreen);
    Put64(game::kHudSheet0, kTex0Sheet0);
    Put64(game::kHudSheet3, kTex0Sheet3);
    Put32(game::kTextRoutine2, game::kProportional);
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, 0x70000400);
    Put32(0x4407a4, 0x70001400);
    Put8(game::kProgress + 23, 1);
    PutWords(0x3C2A30, {0x80, 0x80, 0x80, 0x80});
    PutRecord(kEnemyRecord, {U8(0, 1)});
    Put32(game::kHudVariant, k.variant);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEnemyRecord});
    CallGuest(ctx, game::kEnemyAp);
    gs.Finish();
    gs.FinishJobs();
    EXPECT_EQ(gs.memory.Read(0, 10, 17, 33, 0), k.at_17_33);
    EXPECT_EQ(gs.memory.Read(0, 10, 50, 35, 0), k.at_50_35);
    EXPECT_EQ(gs.memory.Read(0, 10, 130, 30, 0), k.at_130_30);
    EXPECT_EQ(gs.memory.Read(0, 10, 190, 60, 0), kFill) << "outside the plate";
    EXPECT_EQ(gs.contexts[0].alpha, 0x44u) << "the packet's ordinary blending";
    EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "one send, one flip";
  }
}

}  // namespace
