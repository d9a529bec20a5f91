// Tests of the 2D packet routines of the area-map slice (generated/guest/lifted_007/0019b800.cpp):
// the textured sprite and picture blits, the sprite blit with its optional texture set-up, the
// small-font text line, the overlay's GS mode packet and its textured quad. Corners and texture
// coordinates come from the game's screen convention with an independent round-toward-zero
// single-precision model of the divisions; packets are built here from their layouts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

// Both buffers lie in the 16 KB scratchpad at 0x70000000, so one 0x4000-byte snapshot covers them
// along with the work words near 0x70000090.
constexpr u32 kBuffer0 = 0x70001000, kBuffer1 = 0x70002000;
constexpr u32 kRecords = 0x00500000;
constexpr u32 kOne = 0x3F800000;
// Bits are set in both halves, so a routine that carried just the low 32 bits of the register
// would fail the comparisons.
constexpr u64 kTex0 = 0x8007EC0622411580ull;

// a / b in single precision, rounded toward zero (the EE's rule), from the double quotient.
u32 Rz(double a, double b) {
  // The cast rounds to nearest, which can land farther from zero than the quotient; in that case
  // one step back toward zero gives the truncated value. For 1/255 the cast yields 0x3B808081,
  // which is too large, and the step returns 0x3B808080. An exact quotient such as 255/255 is left
  // alone.
  const double q = a / b;
  float f = static_cast<float>(q);
  if (std::fabs(static_cast<double>(f)) > std::fabs(q)) f = std::nextafter(f, 0.0f);
  return Bits(f);
}
void Append(std::vector<u32>& to, std::initializer_list<u32> words) { to.insert(to.end(), words); }
// One register write fills a quadword: the 64-bit value with its low word first, then the register
// number, then a zero word.
void AppendAd(std::vector<u32>& to, u64 data, u32 reg) {
  Append(to, {static_cast<u32>(data), static_cast<u32>(data >> 32), reg, 0});
}
// Call this before taking a MemorySnapshot, because the poisoning itself changes scratchpad
// memory. Poisoning both buffers keeps a packet left by an earlier case from satisfying the next
// one, and 0x400 bytes is well above the 288 of the longest packet tested here.
void PutBuffers(u32 index) {
  Put32(game::kBufferIndex, index);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Poison(kBuffer0, 0x400);
  Poison(kBuffer1, 0x400);
  Poison(0x70000080, 0x80);
}
// The window is 18 quadwords, the size of the overlay quad's packet, which is the longest sent
// through this routine here. Shorter packets leave unrelated words at the end of the window, so a
// test that compares it must cut it to length first.
void AddSend(StandIns& s, u32 send = game::kGifSend) {
  s.Add(send);
  s.Capture(send, {StandIns::AtRegister(lifted::kA0, 18 * 16)});
}

// ============================================================================================
// Textured sprite and picture blits
// ============================================================================================

struct BlitCase {
  const char* name;
  u32 routine;
  // Screen position and size in pixels, before the vertical halving. For the picture routine the
  // size still gives the second corner, but the texture coordinates come from f12 to f15 alone.
  i32 x, y, w, h;
  float f12, f13, f14, f15;
  // Two corners of four words each. Horizontally a corner is 0x6C00 + 16 * x; vertically it is
  // 0x7900 + 16 * the halved line.
  u32 corners[8];
  // Expected s0, t0, s1, t1 as float bits. For the sprite routine the second pair is (f12 + w) /
  // 255 and (f13 + h) / 255, using the full height: 8 + 31 gives 39/255 in the first case.
  u32 st[4];
  // Return address the blit must see, which tells the call sites of the two routines apart.
  u32 ra;
};

// The y position and the height are halved one by one, each truncated toward zero, and then added.
// With y 101 and h 31 that is 50 + 15 = 65, whereas halving the sum 132 would give 66. With y -3
// the result is -1, where an arithmetic shift would give -2, and a height of 1 halves to 0, so
// both corners share a line.
TEST(SpriteBlits, CornersHalvedSeparatelyAndTexelsOver255ReachTheBlitWithTheCallersRegisters) {
  // clang-format off
  const BlitCase cases[] = {
      {"halves truncated apart", game::kSpriteBlit, 10, 101, 20, 31, 4, 8, 0, 0,
       {0x6C00 + 160, 0x7900 + 50 * 16, 0xFFFFF0, 16, 0x6C00 + 30 * 16, 0x7900 + 65 * 16, 0xFFFFF0, 16},
       {Rz(4, 255), Rz(8, 255), Rz(24, 255), Rz(39, 255)}, 0x19EDD4},
      {"negative y, one line high, s1 exactly 1", game::kSpriteBlit, 0, -3, 255, 1, 0, 0, 0, 0,
       {0x6C00, 0x7900 - 16, 0xFFFFF0, 16, 0x6C00 + 255 * 16, 0x7900 - 16, 0xFFFFF0, 16},
       {0, 0, kOne, Rz(1, 255)}, 0x19EDD4},
      {"256 texels wide", game::kSpriteBlit, -2, 0, 256, 2, 0, 0.5f, 0, 0,
       {0x6C00 - 32, 0x7900, 0xFFFFF0, 16, 0x6C00 + 254 * 16, 0x7900 + 16, 0xFFFFF0, 16},
       {0, Rz(0.5, 255), Rz(256, 255), Rz(2.5, 255)}, 0x19EDD4},
      {"picture corners apart, not swapped", 0x0019EDE0, 5, 7, 100, 64, 10, 20, 2, 300,
       {0x6C00 + 80, 0x7900 + 48, 0xFFFFF0, 16, 0x6C00 + 105 * 16, 0x7900 + 35 * 16, 0xFFFFF0, 16},
       {Rz(10, 255), Rz(20, 255), Rz(2, 255), Rz(300, 255)}, 0x19EEB8},
  };
  // clang-format on
  for (const BlitCase& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kBlit);
    // The corners and texture coordinates are passed by pointer into the routine's own stack
    // frame, so their contents are captured through the argument registers at the blit.
    stand_ins.Capture(game::kBlit, {StandIns::AtRegister(lifted::kA1, 32), StandIns::AtRegister(lifted::kA3, 16)});
    // Poison the stack area first and snapshot it second, so the filler does not count as a change
    // made by the routine.
    Poison(kTestSp - 0x100, 0x100);
    MemorySnapshot snap({{kTestSp - 0x100, 0x100}, {0x00440000, 0x1000}, {0x70000000, 0x4000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.x)), Arg32(static_cast<u32>(k.y)), Arg32(static_cast<u32>(k.w)),
                  Arg32(static_cast<u32>(k.h)), kTex0, kRecords});
    SetFloatArg(ctx, 0, k.f12);
    SetFloatArg(ctx, 1, k.f13);
    SetFloatArg(ctx, 2, k.f14);
    SetFloatArg(ctx, 3, k.f15);
    CallGuest(ctx, k.routine);
    // This has to be an ASSERT: the next line indexes the first recorded call.
    ASSERT_TRUE(CallsAre(stand_ins, {game::kBlit}));
    const RecordedCall& call = stand_ins.Calls(game::kBlit)[0];
    // The colour pointer arrives as the sixth argument and leaves as the first, while the texture
    // value moves from fifth to third.
    EXPECT_EQ(call.Arg(0), kRecords);
    EXPECT_EQ(call.Arg(1), kTestSp - 64);
    EXPECT_EQ(call.Arg(2), kTex0);
    EXPECT_EQ(call.Arg(3), kTestSp - 32);
    EXPECT_EQ(call.Arg(4), 0x302B4000u);
    EXPECT_EQ(call.Ra(), k.ra);
    EXPECT_EQ(WordsOf(call.windows[0]), std::vector<u32>(k.corners, k.corners + 8));
    EXPECT_EQ(WordsOf(call.windows[1]), std::vector<u32>(k.st, k.st + 4));
    // The 48 bytes allowed are the 32 of corners at sp - 64 and the 16 of texture coordinates at
    // sp - 32. The globals and the scratchpad must stay untouched, since building the packet is
    // left to the blit.
    EXPECT_EQ(snap.ChangesOutside({{kTestSp - 64, 48}}), "");
  }
}

// Both routines run for real here and the recording starts at the send. Twelve quadwords are one
// tag, four register writes, a second tag and two vertices of three quadwords each.
TEST(SpriteBlits, ThroughTheRealBlitTheSpriteGoesOutAsOneTwelveQuadwordPacket) {
  GuestTable table;
  AddGameRow(table, game::kSpriteBlit);
  AddGameRow(table, game::kBlit);
  table.Register();
  StandIns stand_ins;
  AddSend(stand_ins);
  // Starting at index 1 selects the second buffer, and the index must be back at 0 afterwards.
  PutBuffers(1);
  PutWords(kRecords, {0x80, 0x40, 0x20, 0x10});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {100, 200, 16, 24, kTex0, kRecords});
  SetFloatArg(ctx, 0, 64);
  SetFloatArg(ctx, 1, 32);
  CallGuest(ctx, game::kSpriteBlit);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kGifSend}));
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(0), kBuffer1);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(1), 12u);
  std::vector<u32> want = {0x8004, 0x10004000, 0xE, 0};
  AppendAd(want, 0, 0x3F);
  AppendAd(want, 0, 0x14);
  AppendAd(want, kTex0, 0x06);
  AppendAd(want, 0, 0x08);
  Append(want, {0x8002, 0x302B4000, 0x412, 0});
  Append(want, {Rz(64, 255), Rz(32, 255), kOne, 0, 0x80, 0x40, 0x20, 0x10, 0x6C00 + 1600, 0x7900 + 1600, 0xFFFFF0, 16});
  Append(want, {Rz(80, 255), Rz(56, 255), kOne, 0, 0x80, 0x40, 0x20, 0x10, 0x6C00 + 1856, 0x7900 + 1792, 0xFFFFF0, 16});
  std::vector<u32> sent = WordsOf(stand_ins.Calls(game::kGifSend)[0].windows[0]);
  // The captured window holds 72 words, but this packet has 48.
  sent.resize(48);
  EXPECT_EQ(sent, want);
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
}

// ============================================================================================
// Sprite blit with optional texture set-up
// ============================================================================================

TEST(SetUpSprite, FlagOneSendsFifteenQuadwordsAndAnyOtherValueTheVertexPacketOnly) {
  constexpr u64 kTex = 0x0000000600401234ull;
  const std::vector<u32> colour = {0x11, 0x22, 0x33, 0x44};
  // The last two words differ between the corners, so the comparison also shows that they are
  // copied from the matching corner and not filled in with constants.
  const std::vector<u32> corners = {0x7000, 0x7100, 0xFFFFF0, 16, 0x7200, 0x7300, 0xFFFFF1, 17};
  const std::vector<u32> st = {Bits(0.125f), Bits(0.25f), Bits(0.75f), Bits(0.5f)};
  struct Case {
    const char* name;
    u64 flag;
    // The long form is 1 + 4 + 1 + 2 + 1 + 6 = 15 quadwords; without the set-up, the vertex tag
    // and its six quadwords make 7.
    u32 tag, quadwords;
  };
  // The flag is compared as a whole 64-bit register: 0x100000001 has 1 in its low word and still
  // gets the short packet. The tag varies as well, to show that it is passed through from the
  // argument.
  for (const Case& k :
       {Case{"flag 1", 1, 0x302B4000, 15}, Case{"flag 0", 0, 0x306B4000, 7}, Case{"flag 2", 2, 0x30234000, 7},
        Case{"flag 1 in the low word only", 0x100000001ull, 0x302B4000, 7}}) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kSetUpSprite);
    table.Register();
    StandIns stand_ins;
    AddSend(stand_ins);
    PutBuffers(0);
    PutWords(kRecords + 4, colour);  // not 16-byte aligned: read from the exact address
    PutWords(kRecords + 0x100, corners);
    PutWords(kRecords + 0x200, st);
    MemorySnapshot snap({{0x00440000, 0x1000}, {0x70000000, 0x4000}, {kRecords, 0x300}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecords + 4, kRecords + 0x100, kTex, kRecords + 0x200, k.tag, k.flag});
    CallGuest(ctx, game::kSetUpSprite);
    // The loop runs once per vertex, whichever form is sent.
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x1A0208, 0x1A0208}));
    ASSERT_TRUE(CallsAre(stand_ins, {game::kGifSend}));
    const RecordedCall& send = stand_ins.Calls(game::kGifSend)[0];
    EXPECT_EQ(send.Arg(0), kBuffer0);
    EXPECT_EQ(send.Arg(1), k.quadwords);
    EXPECT_EQ(send.Ra(), 0x1A02ACu);
    std::vector<u32> want;
    if (k.quadwords == 15) {
      Append(want, {0x8004, 0x10004000, 0xE, 0});
      AppendAd(want, 0, 0x00);
      AppendAd(want, 0, 0x14);
      AppendAd(want, kTex, 0x06);
      AppendAd(want, 0, 0x08);
      Append(want, {0x8002, 0x10004000, 0xE, 0});
      AppendAd(want, 4, 0x1C);
      AppendAd(want, kTex, 0x16);
    }
    Append(want, {0x8002, k.tag, 0x412, 0});
    for (u32 i = 0; i < 2; ++i) {
      Append(want, {st[2 * i], st[2 * i + 1], kOne, 0});
      want.insert(want.end(), colour.begin(), colour.end());
      want.insert(want.end(), corners.begin() + 4 * i, corners.begin() + 4 * i + 4);
    }
    EXPECT_EQ(GetWords(kBuffer0, 4 * k.quadwords), want);
    EXPECT_EQ(Get32(game::kBufferIndex), 1u);
    // This word is left pointing just past the finished packet, for example kBuffer0 + 240 after
    // the long form.
    EXPECT_EQ(Get32(0x700000E4), kBuffer0 + 16 * k.quadwords);
    EXPECT_EQ(GetWords(0x70000090, 4), (std::vector<u32>{0x8002, k.tag, 0x412, 0}));
    // The set-up tags are staged at 0x700000A0 and 0x700000B0 for the long form alone. In the
    // short form the allowed range stops at 0x700000A0, so touching them would be reported.
    if (k.quadwords == 15) {
      EXPECT_EQ(GetWords(0x700000A0, 8), (std::vector<u32>{0x8004, 0x10004000, 0xE, 0, 0x8002, 0x10004000, 0xE, 0}));
      EXPECT_EQ(snap.ChangesOutside({{game::kBufferIndex, 4}, {kBuffer0, 240}, {0x70000090, 48}, {0x700000E4, 4}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{game::kBufferIndex, 4}, {kBuffer0, 112}, {0x70000090, 16}, {0x700000E4, 4}}), "");
    }
  }
}

// Each call gets a new context, so the buffer index in guest memory is what carries over: 1 picks
// the second buffer, 0 the first, and the index ends at 1 again. The source records are not filled
// because packet contents are not compared.
TEST(SetUpSprite, TwoCallsInARowUseTheOtherBufferAndFlipTheIndexBack) {
  GuestTable table;
  AddGameRow(table, game::kSetUpSprite);
  table.Register();
  StandIns stand_ins;
  AddSend(stand_ins);
  PutBuffers(1);
  for (u32 call = 0; call < 2; ++call) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecords, kRecords + 0x100, kTex0, kRecords + 0x200, 0x302B4000, 1});
    CallGuest(ctx, game::kSetUpSprite);
  }
  ASSERT_EQ(stand_ins.Calls(game::kGifSend).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[0].Arg(0), kBuffer1);
  EXPECT_EQ(stand_ins.Calls(game::kGifSend)[1].Arg(0), kBuffer0);
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
}

// ============================================================================================
// Small-font text line
// ============================================================================================

struct Glyph {
  u32 x;
  // Texel position of the cell, as handed to the sprite blit before its division by 255.
  float u, v;
};

// Letters sit eleven to a row: with n counted from 'A', u is 124 + 12 * (n % 11) and v is 44 + 8 *
// (n / 11). So K (10) is at 244, 44 and L (11) wraps to 124, 52; '[' simply follows Z. Other
// characters use u = 12 * (c - '0'), with no range check: a backslash gives 12 * 44 = 528, and
// byte 0xB0 is read as signed -80, giving -1536. A space draws nothing but still advances 12
// pixels.
TEST(SmallFontLine, LettersDigitsSpacesAndTheOtherRowMapToTheirCells) {
  // Planted at 0x0043F840 below and expected back as v for the glyphs outside the letter rows.
  constexpr float kDigitRow = 76.0f;
  struct Case {
    const char* name;
    std::string text;
    std::vector<Glyph> glyphs;
  };
  // clang-format off
  const Case cases[] = {
      {"A, B, space, 9", "AB 9", {{100, 124, 44}, {112, 136, 44}, {136, 108, kDigitRow}}},
      {"K L V W Z [", "KLVWZ[",
       {{100, 244, 44}, {112, 124, 52}, {124, 244, 52}, {136, 124, 60}, {148, 160, 60}, {160, 172, 60}}},
      {"backslash, minus and a high byte fall to the other row", "\\-\xB0",
       {{100, 528, kDigitRow}, {112, -36, kDigitRow}, {124, -1536, kDigitRow}}},
      {"empty", "", {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, 0x0019F118);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSpriteBlit);
    PutF32(0x0043F840, kDigitRow);
    PutF32(0x0043F83C, -1.0f);
    PutString(kRecords + 0x100, k.text);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {100, 50, kRecords, kRecords + 0x100});
    CallGuest(ctx, 0x0019F118);
    // One pass per character, spaces included, and none for the empty string.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.text.size(), 0x19F160));
    const auto& calls = stand_ins.Calls(game::kSpriteBlit);
    ASSERT_EQ(calls.size(), k.glyphs.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(calls[i].Arg(0), k.glyphs[i].x);
      // The y value is passed on unhalved, because the sprite blit does the halving itself.
      EXPECT_EQ(calls[i].Arg(1), 50u);
      EXPECT_EQ(calls[i].Arg(2), 12u);
      EXPECT_EQ(calls[i].Arg(3), 8u);
      // The test passes no texture value to the routine, so this one must be supplied by the text
      // routine.
      EXPECT_EQ(calls[i].Arg(4), kTex0);
      EXPECT_EQ(calls[i].Arg(5), kRecords);
      EXPECT_EQ(calls[i].fpr[0], Bits(k.glyphs[i].u));
      EXPECT_EQ(calls[i].fpr[1], Bits(k.glyphs[i].v));
      EXPECT_EQ(calls[i].Ra(), 0x19F230u);
    }
  }
}

// ============================================================================================
// The overlay's GS mode packet
// ============================================================================================

TEST(OverlayModes, EachModeWritesAndSendsItsPacketThenWaitsForTheGsPaths) {
  struct Case {
    const char* name;
    u32 a0;
    u32 tag, quadwords, ra;
    // Entry q is written to regs[q] in the list below. The overlay packet has seven writes, so its
    // last element is unused.
    u64 data[8];
  };
  const Case cases[] = {
      {"terrain", 0, 0x8008, 9, 0x19BA10, {0, 0x0000001400000064ull, 0, 0x44, 0x31001, 0x10FF1, 0, 0x40}},
      {"overlay", 1, 0x8007, 8, 0x19BAFC, {0, 0x48, 0, 0x44, 0x71001, 0x70FF5, 1, 0}},
      {"overlay, any non-zero", 0x80000000, 0x8007, 8, 0x19BAFC, {0, 0x48, 0, 0x44, 0x71001, 0x70FF5, 1, 0}},
  };
  const u32 regs[8] = {0x49, 0x42, 0x49, 0x43, 0x47, 0x48, 0x1A, 0x1B};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kModeSwitch);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSendMain);
    stand_ins.Add(game::kSync);
    // 0x90 bytes is nine quadwords, the longer packet. In the overlay cases the ninth must keep
    // its filler, which the final check enforces.
    Poison(0x01CFFB90, 0x90);
    MemorySnapshot snap({{0x01CFFB00, 0x200}});
    Context ctx = NewGuestContext();
    // The second argument is junk on purpose: the wait must still receive zero in both arguments,
    // so the routine has to clear them itself.
    SetArgs(ctx, {Arg32(k.a0), 0x1234});
    CallGuest(ctx, game::kModeSwitch);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kSendMain, game::kSync}));
    const RecordedCall& send = stand_ins.Calls(game::kSendMain)[0];
    EXPECT_EQ(send.Arg(0), 0x01CFFB90u);
    EXPECT_EQ(send.Arg(1), k.quadwords);
    EXPECT_EQ(send.Ra(), k.ra);
    const RecordedCall& wait = stand_ins.Calls(game::kSync)[0];
    EXPECT_EQ(wait.Arg(0), 0u);
    EXPECT_EQ(wait.Arg(1), 0u);
    // The wait sees the test's own return address and the original stack pointer. It is therefore
    // reached by a jump after the frame is released, and returns straight to the routine's caller.
    EXPECT_EQ(wait.Ra(), kReturnSentinel);
    EXPECT_EQ(wait.Sp(), kTestSp);
    std::vector<u32> want = {k.tag, 0x10004000, 0xE, 0};
    // The tag takes the first quadword, so one register write fewer than the quadword count is
    // appended.
    for (u32 q = 0; q + 1 < k.quadwords; ++q) AppendAd(want, k.data[q], regs[q]);
    EXPECT_EQ(GetWords(0x01CFFB90, 4 * k.quadwords), want);
    EXPECT_EQ(snap.ChangesOutside({{0x01CFFB90, 16 * k.quadwords}}), "");
  }
}

// ============================================================================================
// The overlay's textured quad
// ============================================================================================

TEST(OverlayQuad, FourCornersGoOutAsAStripWithUnhalvedFrameLinesAndTheTextureRectangle) {
  constexpr u64 kTex = 0x0000000A12345678ull;
  const std::vector<u32> colour = {0x80, 0x70, 0x60, 0x50};
  // A quadrilateral that is not an upright rectangle; y values are frame lines.
  const i32 corner[4][2] = {{10, 20}, {300, 5}, {-4, 200}, {639, 223}};
  const std::vector<u32> st = {Bits(0.1f), Bits(0.2f), Bits(0.9f), Bits(0.8f)};
  GuestTable table;
  AddGameRow(table, game::kViewQuad);
  table.Register();
  StandIns stand_ins;
  AddSend(stand_ins);
  PutBuffers(1);
  PutWords(kRecords, colour);
  for (u32 i = 0; i < 4; ++i) {
    // Corner records are 16 bytes apart. The last two words are marker values that must not reach
    // the packet, where 0xFFFFF0 and 16 are expected instead.
    PutWords(kRecords + 0x100 + 16 * i,
             {static_cast<u32>(corner[i][0]), static_cast<u32>(corner[i][1]), 0xAAAA, 0xBBBB});
  }
  PutWords(kRecords + 0x200, st);
  MemorySnapshot snap({{0x00440000, 0x1000}, {0x70000000, 0x4000}, {kRecords, 0x300}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kRecords, kRecords + 0x100, kTex, kRecords + 0x200});
  const GuestResult r = CallGuest(ctx, game::kViewQuad);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(4, 0x19C330));
  ASSERT_TRUE(CallsAre(stand_ins, {game::kGifSend}));
  const RecordedCall& send = stand_ins.Calls(game::kGifSend)[0];
  EXPECT_EQ(send.Arg(0), kBuffer1);
  // One tag, four register writes, the vertex tag and four vertices of three quadwords: 1 + 4 + 1
  // + 12 = 18.
  EXPECT_EQ(send.Arg(1), 18u);
  EXPECT_EQ(send.Ra(), 0x19C408u);
  EXPECT_EQ(send.Sp(), kTestSp - 96);
  std::vector<u32> want = {0x8004, 0x10004000, 0xE, 0};
  AppendAd(want, 0, 0x00);
  AppendAd(want, kTex, 0x06);
  AppendAd(want, 0, 0x14);
  AppendAd(want, 5, 0x08);
  Append(want, {0x8004, 0x302A4000, 0x412, 0});
  for (u32 i = 0; i < 4; ++i) {
    // Bit 0 of the corner number picks s and bit 1 picks t, so corners 0 to 3 get (0.1, 0.2),
    // (0.9, 0.2), (0.1, 0.8) and (0.9, 0.8). The corners must therefore be supplied in strip
    // order, top pair first, for the texture to lie straight.
    Append(want, {st[(i & 1) ? 2 : 0], st[i >= 2 ? 3 : 1], kOne, 0});
    want.insert(want.end(), colour.begin(), colour.end());
    Append(want,
           {static_cast<u32>(corner[i][0] * 16 + 0x6C00), static_cast<u32>(corner[i][1] * 16 + 0x7900), 0xFFFFF0, 16});
  }
  EXPECT_EQ(GetWords(kBuffer1, 72), want);
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  EXPECT_EQ(r.v1, 0u);
  EXPECT_EQ(Get32(0x700000E4), kBuffer1 + 288);
  EXPECT_EQ(GetWords(0x70000090, 4), (std::vector<u32>{0x8004, 0x302A4000, 0x412, 0}));
  EXPECT_EQ(GetWords(0x700000A0, 4), (std::vector<u32>{0x8004, 0x10004000, 0xE, 0}));
  // The two staged tags account for the 32 bytes at 0x70000090; the source records are in the
  // snapshot too and must come through unchanged.
  EXPECT_EQ(snap.ChangesOutside({{game::kBufferIndex, 4}, {kBuffer1, 288}, {0x70000090, 32}, {0x700000E4, 4}}), "");
}

}  // namespace
