// Tests of the bordered and alternative-style window constructors and draws
// (generated/guest/lifted_010/001b5360.cpp): worked layouts, the slot and table cases, and the
// draws' sprites as recording stand-ins of the section and sprite routines see them. The
// float-to-unsigned conversion F_0029D188 is the game's own; the menu allocator, slot allocator
// and block copy are stand-ins that do the routines' work.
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

// A window block is 432 bytes: 144 bytes of window state, then three slices of 96 bytes at +144,
// +240 and +336 for the body, the left cap and the right cap.
constexpr u32 kBlock = 0x01C10000, kRecord = 0x01C00000;

// The allocator gives kBlock (poisoned with 0xAB); the slot allocator the reply given; the block
// copy moves 73 bytes.
void ConstructorStandIns(StandIns& s, u64 slot_reply) {
  s.Add(game::kSlotAllocate, StandIns::Returns(slot_reply));
  s.Add(game::kAllocate, [](Context& c) {
    Poison(kBlock, 432, 0xAB);
    c.gpr[lifted::kV0] = kBlock;
  });
  s.Add(game::kCopyBlock, [](Context& c) {
    PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), 73));
  });
}

// Texel rectangle (u0, v0)-(u1, v1) of the block at off.
std::vector<u32> Texels(u32 off) { return GetWords(kBlock + off, 4); }

// Fills the first count entries with non-zero addresses. The constructors take the first zero
// entry, so the next window goes to entry count.
void TakeEntries(u32 count) {
  for (u32 i = 0; i < count; ++i) Put32(game::kMenuWindowTable + 4 * i, 0x01D00000 + 16 * i);
}

// The parameter-list panel's record: left 368, top 224, right 624, bottom 376, caps 16 and 16,
// steps 5, factor 50, colour (2, 99, 119), alpha 64, row adjustments 1 and -1, slot 78, texture 1,
// style 2.
void PanelRecord() {
  PutVec(kRecord, {368.0f, 224.0f, 624.0f, 376.0f, 16.0f, 16.0f, 5.0f, 50.0f, 2.0f, 99.0f, 119.0f, 64.0f, 1.0f, -1.0f});
  PutRecord(kRecord, {U8(56, 4), U8(57, 0), U8(58, 0), U8(59, 0), U32(60, 0xFFFFFFFF), U32(64, 78), U32(68, 1),
                      U8(76, 2), U8(77, 9)});
}

// The body lies inside the caps: 368 + 16 = 384 and 624 - 16 = 608. The window starts closed, so
// the middle slice has both x corners at the centre, (384 + 608) / 2 = 496, and alpha 0, while the
// full corners at +16 and the alpha of 64 at +112 are stored apart from it.
TEST(BorderedConstructor, ThePanelLayoutGivesItsBlock) {
  UseGameFunctions();  // F_0029D188 and the soft-float routines it calls
  StandIns stand_ins;
  ConstructorStandIns(stand_ins, 78);
  PanelRecord();
  TakeEntries(3);
  EXPECT_EQ(Call(game::kBorderedWindow, {kRecord}, Returns::kWord).Word(), 78);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kSlotAllocate, game::kAllocate, game::kCopyBlock, game::kCopyBlock}));
  EXPECT_EQ(stand_ins.Calls(game::kSlotAllocate)[0].Arg(0), 78u);
  EXPECT_EQ(stand_ins.Calls(game::kAllocate)[0].Arg(0), 432u);
  EXPECT_EQ(stand_ins.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kCopyBlock)[0].Arg(0), kBlock + 240);
  EXPECT_EQ(stand_ins.Calls(game::kCopyBlock)[1].Arg(0), kBlock + 336);
  EXPECT_EQ(stand_ins.Calls(game::kCopyBlock)[1].Arg(1), kBlock + 144);
  const u32 e = game::kBorderedWindow;
  EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{e + 16, e + 24, e + 32, e + 40}));
  EXPECT_EQ(Get32(game::kMenuWindowTable + 12), kBlock);
  EXPECT_EQ(Get32(game::kUpdateWords + 312), 0x1B62C0u);
  EXPECT_EQ(Get32(game::kDrawWords + 312), 0x1B6580u);
  EXPECT_EQ(Get32(game::kCloseWords + 312), 0x1B58E0u);
  EXPECT_EQ(Get32(kBlock), 78u);
  // Some of these are quotients: +80 holds 64 / 5, +48 holds 112 / 6 with 112 half the body's
  // width, and +68 is that times the factor 50. The expected 12.799999 is the float just below
  // 12.8, because the EE rounds toward zero.
  const struct {
    u32 off;
    float value;
  } floats[] = {{16, 384.0f},      {20, 225.0f},      {24, 608.0f},      {28, 375.0f}, {48, 18.666666f},
                {68, 933.33325f},  {80, 12.799999f},  {84, 59.5f},       {88, 2.75f},  {92, -26.0f},
                {160, 496.0f},     {176, 496.0f},     {164, 225.0f},     {180, 375.0f}, {60, 0.0f},
                {168, 1.0f},       {184, 1.0f},       {192, 2.0f},       {196, 99.0f}, {200, 119.0f},
                {204, 0.0f},       {72, 16.0f},       {76, 16.0f},       {112, 64.0f}};
  for (const auto& f : floats) EXPECT_EQ(Get32(kBlock + f.off), Bits(f.value)) << "+" << f.off;
  // The left cap takes u 0..16, the body 16..80 and the right cap 80..96, since the right cap's 16
  // is taken off 96. The row adjustments give 112 + 1 = 113 and 144 - 1 = 143.
  EXPECT_EQ(Texels(144), (std::vector<u32>{16, 113, 80, 143}));
  EXPECT_EQ(Texels(240), (std::vector<u32>{0, 113, 16, 143}));
  EXPECT_EQ(Texels(336), (std::vector<u32>{80, 113, 96, 143}));
  EXPECT_EQ(Get64(kBlock + 208), 0xABABAB00ABABAB44ull) << "selectors 0x44, FIX 0, other bits kept";
  EXPECT_EQ(Get8(kBlock + 216), 1);
  EXPECT_EQ(Get8(kBlock + 128), 9);
  EXPECT_EQ(Get8(kBlock + 129), 2);
  EXPECT_EQ(Get8(kBlock + 130), 4);
  EXPECT_EQ(Get8(kBlock + 132), 0);
  EXPECT_EQ(Get8(kBlock + 133), 0);
  EXPECT_EQ(Get32(kBlock + 116), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kBlock + 4), 0u);
  EXPECT_EQ(Get32(kBlock + 8), 0u);
  EXPECT_EQ(Get32(kBlock + 12), 1u);
  // The caps copy the middle block's corners, colour and blending.
  EXPECT_EQ(GetBytes(kBlock + 240 + 16, 57), GetBytes(kBlock + 144 + 16, 57));
  EXPECT_EQ(Get8(kBlock + 124), 0xAB) << "the three-slice flags are left as the heap held them";
  EXPECT_EQ(Get32(kBlock + 32), 0xABABABABu);
}

// A refused slot stops the constructor only when the request is negative: 78 is taken even if the
// allocator answers -1, while -20 depends on the allocator's answer. A full table of 128 entries
// is noticed first, so the slot allocator is not called at all.
TEST(BorderedConstructor, SlotAndTableCases) {
  UseGameFunctions();  // F_0029D188 and the soft-float routines it calls
  const struct {
    u32 request;
    i64 reply;
    u32 taken;  // entries in use
    i32 v0;
    bool created;
  } cases[] = {
      // clang-format off
      {78, -1, 0, 78, true},    // requested slot in use: taken all the same
      {0xFFFFFFEC, 22, 1, 22, true},  // -20: the allocator's slot
      {0xFFFFFFEC, -1, 0, -1, false}, // no free slot from 20 on: nothing made
      {5, 5, 128, -1, false},   // full table: nothing asked, nothing made
      // clang-format on
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.request << " " << k.reply << " " << k.taken);
    StandIns stand_ins;
    ConstructorStandIns(stand_ins, static_cast<u64>(k.reply));
    PanelRecord();
    Put32(kRecord + 64, k.request);
    // The table is emptied so that each case has exactly its own number of taken entries; the
    // window made by the case before would otherwise still hold one.
    Poison(game::kMenuWindowTable, 512, 0);
    TakeEntries(k.taken);
    // The first range takes in one word past the 128 entries, 516 bytes for 512, so a store beyond
    // a full table would show.
    const MemorySnapshot before({{game::kMenuWindowTable, 516}, {game::kUpdateWords, 0x1800}});
    EXPECT_EQ(Call(game::kBorderedWindow, {kRecord}, Returns::kWord).Word(), k.v0);
    if (k.created) {
      EXPECT_EQ(Get32(game::kMenuWindowTable + 4 * k.taken), kBlock);
      EXPECT_EQ(Get32(kBlock), static_cast<u32>(k.v0));
      EXPECT_EQ(Get32(game::kDrawWords + 4 * static_cast<u32>(k.v0)), 0x1B6580u);
    } else {
      EXPECT_EQ(before.Describe(), "");
      EXPECT_TRUE(stand_ins.Calls(game::kAllocate).empty());
      EXPECT_EQ(stand_ins.Calls(game::kSlotAllocate).size(), k.taken == 128 ? 0u : 1u);
    }
  }
}

// Style 3 leaves the cap widths and texel words unwritten, and the two copies then carry the
// poison into the caps.
TEST(BorderedConstructor, OtherStylesLeaveCapsAndTexelsAndRowsClampAtZero) {
  UseGameFunctions();  // F_0029D188 and the soft-float routines it calls
  StandIns stand_ins;
  ConstructorStandIns(stand_ins, 78);
  PanelRecord();
  Put8(kRecord + 76, 3);
  Call(game::kBorderedWindow, {kRecord}, Returns::kWord);
  EXPECT_EQ(Get32(kBlock + 72), 0xABABABABu);
  EXPECT_EQ(Get32(kBlock + 144), 0xABABABABu);
  EXPECT_EQ(Get32(kBlock + 240), 0xABABABABu) << "the copy of the unwritten texel word";
  // Style 2 with a right cap above 96 and a top adjustment below -112.
  PanelRecord();
  PutF32(kRecord + 20, 100.0f);
  PutF32(kRecord + 48, -120.0f);
  Call(game::kBorderedWindow, {kRecord}, Returns::kWord);
  // Texels clamp at 0: the body's right edge would be 96 - 100 = -4 and the top row 112 - 120 =
  // -8, and both become 0.
  EXPECT_EQ(Texels(144), (std::vector<u32>{16, 0, 0, 143}));
  EXPECT_EQ(Texels(336), (std::vector<u32>{0, 0, 96, 143}));
  EXPECT_EQ(Texels(240)[1], 0u);
}

// Entries 0 to 2 and entry 4 are taken, so the window must fill the hole at entry 3 rather than
// follow the last one in use.
TEST(AlternativeConstructor, TheLayoutAndItsEntryAndSlot) {
  UseGameFunctions();  // F_0029D188 and the soft-float routines it calls
  StandIns stand_ins;
  ConstructorStandIns(stand_ins, 22);
  PutVec(kRecord, {100.0f, 50.0f, 300.0f, 80.0f, 16.0f, 16.0f, 0.0f, 32.0f, 64.0f, 48.0f, 7.0f, 8.0f, 128.0f,
                   128.0f, 128.0f, 112.0f});
  PutRecord(kRecord, {U32(64, 0x11111111), U32(68, 0x22222222), U32(72, 0xFFFFFFEC), U32(76, 3)});
  TakeEntries(3);
  Put32(game::kMenuWindowTable + 16, 0x01D00100);
  EXPECT_EQ(Call(game::kAltWindow, {kRecord}, Returns::kWord).Word(), 22);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kSlotAllocate, game::kAllocate, game::kCopyBlock, game::kCopyBlock}));
  EXPECT_EQ(stand_ins.Calls(game::kSlotAllocate)[0].Arg(0), 0xFFFFFFFFFFFFFFECull);
  EXPECT_EQ(Get32(game::kMenuWindowTable + 12), kBlock);
  EXPECT_EQ(Get32(game::kUpdateWords + 88), 0x1B6C30u);
  EXPECT_EQ(Get32(game::kDrawWords + 88), 0x1B6ED8u);
  EXPECT_EQ(Get32(game::kCloseWords + 88), 0x1B58E0u);
  // The body is 116..284, half of it 84. The divisors come from +44 and +40 of the record: +48
  // holds 84 / 8 = 10.5 and +80 holds 112 / 7 = 16. Unlike the bordered window, this one keeps y
  // at 50..80 unchanged.
  const struct {
    u32 off;
    float value;
  } floats[] = {{16, 116.0f}, {24, 284.0f}, {20, 50.0f},  {28, 80.0f},  {160, 200.0f}, {176, 200.0f},
                {164, 50.0f}, {180, 80.0f}, {48, 10.5f},  {68, 84.0f},  {80, 16.0f},   {112, 112.0f},
                {204, 0.0f},  {300, 0.0f},  {396, 0.0f},  {192, 128.0f}, {72, 16.0f},  {76, 16.0f}};
  for (const auto& f : floats) EXPECT_EQ(Get32(kBlock + f.off), Bits(f.value)) << "+" << f.off;
  EXPECT_EQ(Get32(kBlock + 0), 22u);
  EXPECT_EQ(Get32(kBlock + 12), 3u);
  EXPECT_EQ(Texels(240), (std::vector<u32>{0, 32, 16, 48}));
  EXPECT_EQ(Texels(144), (std::vector<u32>{16, 32, 48, 48}));
  EXPECT_EQ(Texels(336), (std::vector<u32>{48, 32, 64, 48}));
  EXPECT_EQ(Get64(kBlock + 208), 0xABABAB00ABABAB44ull);
  EXPECT_EQ(Get8(kBlock + 131), 0);
  for (u32 off : {84u, 88u, 92u, 116u}) EXPECT_EQ(Get32(kBlock + off), 0xABABABABu) << "+" << off;
  EXPECT_EQ(Get8(kBlock + 130), 0xAB);

  // Truncated and negative texel coordinates; a failed slot request makes nothing.
  PutVec(kRecord + 24, {-3.5f, 16.9f, 64.0f, 48.0f});
  Call(game::kAltWindow, {kRecord}, Returns::kWord);
  // The left edge of -3.5 becomes 0, and the fraction is dropped only after the cap width is
  // added: truncating first would give -3 + 16 = 13, not 12.
  EXPECT_EQ(Texels(240), (std::vector<u32>{0, 16, 12, 48})) << "-3.5 + 16 = 12.5";
}

// A refusal is final here even for the non-negative request 7, unlike in the bordered constructor,
// which takes its requested slot anyway. The second range begins a word before the handler words,
// where an index of -1 would store.
TEST(AlternativeConstructor, AFailedSlotRequestMakesNothing) {
  UseGameFunctions();
  StandIns refused;
  ConstructorStandIns(refused, static_cast<u64>(-1));
  PutRecord(kRecord, {U32(72, 7), U32(76, 3)});
  const MemorySnapshot before({{game::kMenuWindowTable, 516}, {game::kUpdateWords - 4, 0x1808}});
  EXPECT_EQ(Call(game::kAltWindow, {kRecord}, Returns::kWord).Word(), -1);
  EXPECT_EQ(before.Describe(), "");
  EXPECT_TRUE(refused.Calls(game::kAllocate).empty());
}

// Section stand-ins that advance the display list as the real routines do, and capture each
// sprite's 73-byte block.
void DrawStandIns(StandIns& s) {
  s.Add(game::kOpenSection, [](Context&) { Put32(game::kChainPointer, Get32(game::kChainPointer) + 64); });
  s.Add(game::kSprite, [](Context&) { Put32(game::kPacketPointer, Get32(game::kPacketPointer) + 240); });
  s.Add(game::kCloseSection, [](Context&) { Put32(game::kPacketPointer, Get32(game::kPacketPointer) + 16); });
  s.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 73)});
}
u32 WordIn(const std::vector<u8>& b, u32 at) {
  return u32{b[at]} | u32{b[at + 1]} << 8 | u32{b[at + 2]} << 16 | u32{b[at + 3]} << 24;
}

// A drawn window at table entry 9 with id 31: body (120, 200)-(360, 230), caps 12 and 20.
void PutDrawnWindow(u32 first_row, u32 last_row) {
  // The window sits in entry 9 with id 31, so a draw has to search past the entries before it and
  // match on the id rather than on the position.
  Poison(kBlock, 432, 0x00);
  Put32(game::kMenuWindowTable + 36, kBlock);
  Put32(kBlock, 31);
  Put32(kBlock + 12, 4);
  PutVec(kBlock + 72, {12.0f, 20.0f});
  Put32(kBlock + 148, first_row);
  Put32(kBlock + 156, last_row);
  PutVec(kBlock + 160, {120.0f, 200.0f});
  PutVec(kBlock + 176, {360.0f, 230.0f});
  Put8(kBlock + 124, 1);  // hidden: drawn all the same
}

TEST(BorderedDraw, BorderLinesBodyAndCapsThenTheBodyRestored) {
  UseGameFunctions();  // F_0029D188 and the soft-float routines it calls
  // With a first row of 10 the top line samples the row above it, 9..10; a first row of 0 has none
  // above, so the line takes 0..1. In both cases the bottom line starts 31 rows after the top
  // line: 9 + 31 = 40 and 0 + 31 = 31.
  const struct {
    u32 first, last;
    u32 top0, top1, bottom0, bottom1;
  } cases[] = {{10, 42, 9, 10, 40, 41}, {0, 32, 0, 1, 31, 32}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.first);
    StandIns stand_ins;
    DrawStandIns(stand_ins);
    PutDrawnWindow(k.first, k.last);
    Put32(game::kPacketPointer, 0x00500000);
    Put32(game::kChainPointer, 0x00600000);
    const MemorySnapshot before({{kBlock, 432}});
    Call(game::kBorderedDraw, {31});
    ASSERT_TRUE(CallsAre(stand_ins, {game::kOpenSection, game::kSprite, game::kSprite, game::kSprite, game::kSprite,
                                     game::kSprite, game::kCloseSection}));
    EXPECT_EQ(stand_ins.Calls(game::kOpenSection)[0].Arg(1), 0x30000u);
    EXPECT_EQ(stand_ins.Calls(game::kOpenSection)[0].Ra(), game::kBorderedDraw + 16);
    const u32 sprite_ra[] = {40, 64, 88, 96, 104};
    const u32 blocks[] = {144, 144, 144, 240, 336};
    // v0, v1, then x0, y0, x1, y1 of each sprite.
    const struct {
      // The border lines run 16 beyond the body at each side, 104..376, and do not follow the cap
      // widths. The caps do: 120 - 12 = 108 on the left and 360 + 20 = 380 on the right.
      u32 v0, v1;
      float x0, y0, x1, y1;
    } sprites[] = {{k.top0, k.top1, 104.0f, 199.0f, 376.0f, 200.0f},
                   {k.bottom0, k.bottom1, 104.0f, 230.0f, 376.0f, 231.0f},
                   {k.first, k.last, 120.0f, 200.0f, 360.0f, 230.0f},
                   {k.first, k.last, 108.0f, 200.0f, 120.0f, 230.0f},
                   {k.first, k.last, 360.0f, 200.0f, 380.0f, 230.0f}};
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      const RecordedCall& call = stand_ins.Calls(game::kSprite)[i];
      EXPECT_EQ(call.Arg(0), 4u);
      EXPECT_EQ(call.Arg(1), kBlock + blocks[i]);
      EXPECT_EQ(call.Arg(2), 1u);
      EXPECT_EQ(call.Ra(), game::kBorderedDraw + sprite_ra[i]);
      const std::vector<u8>& b = call.windows[0];
      // The caps' texel rows are zero in this setup, so only the three sprites drawn from the
      // body's block have their rows compared.
      if (i < 3) {
        EXPECT_EQ(WordIn(b, 4), sprites[i].v0);
        EXPECT_EQ(WordIn(b, 12), sprites[i].v1);
      }
      EXPECT_EQ(Float(WordIn(b, 16)), sprites[i].x0);
      EXPECT_EQ(Float(WordIn(b, 20)), sprites[i].y0);
      EXPECT_EQ(Float(WordIn(b, 32)), sprites[i].x1);
      EXPECT_EQ(Float(WordIn(b, 36)), sprites[i].y1);
    }
    EXPECT_EQ(stand_ins.Calls(game::kCloseSection)[0].Ra(), game::kBorderedDraw + 112);
    EXPECT_EQ(Get32(game::kPacketPointer), 0x00500000u + 1216u);
    EXPECT_EQ(Get32(game::kChainPointer), 0x00600000u + 64u);
    // The body's block must come back unchanged although it served for both border lines. What may
    // differ is the caps' corners, 8 bytes at +16 and at +32 of each cap block, which the draw
    // works out from the body.
    EXPECT_EQ(before.ChangesOutside({{kBlock + 256, 8}, {kBlock + 272, 8}, {kBlock + 352, 8}, {kBlock + 368, 8}}),
              "");
  }
}

// This draw has no border lines: the body goes out first, then the left and right caps. The packet
// pointer confirms it, with 3 * 240 + 16 = 736.
TEST(AlternativeDraw, ThreeSpritesEvenWhenHidden) {
  Rows rows({game::kAlternativeDraw});
  StandIns stand_ins;
  DrawStandIns(stand_ins);
  PutDrawnWindow(10, 42);
  Put32(game::kPacketPointer, 0x00500000);
  const MemorySnapshot before({{kBlock, 432}});
  Call(game::kAlternativeDraw, {31});
  ASSERT_TRUE(
      CallsAre(stand_ins, {game::kOpenSection, game::kSprite, game::kSprite, game::kSprite, game::kCloseSection}));
  const float corners[3][4] = {{120.0f, 200.0f, 360.0f, 230.0f},
                               {108.0f, 200.0f, 120.0f, 230.0f},
                               {360.0f, 200.0f, 380.0f, 230.0f}};
  for (int i = 0; i < 3; ++i) {
    const std::vector<u8>& b = stand_ins.Calls(game::kSprite)[i].windows[0];
    EXPECT_EQ(stand_ins.Calls(game::kSprite)[i].Ra(), game::kAlternativeDraw + 24 + 8 * i);
    EXPECT_EQ(Float(WordIn(b, 16)), corners[i][0]);
    EXPECT_EQ(Float(WordIn(b, 20)), corners[i][1]);
    EXPECT_EQ(Float(WordIn(b, 32)), corners[i][2]);
    EXPECT_EQ(Float(WordIn(b, 36)), corners[i][3]);
  }
  EXPECT_EQ(Get32(game::kPacketPointer), 0x00500000u + 736u);
  EXPECT_EQ(before.ChangesOutside({{kBlock + 256, 8}, {kBlock + 272, 8}, {kBlock + 352, 8}, {kBlock + 368, 8}}), "");
}

// Neither id matches the window in the table. The second argument has 31 in its low word, the
// window's own id, but the bordered draw compares all 64 bits; cut to 32 bits it would match and
// draw.
TEST(AlternativeDraw, ASlotWithoutAWindowDrawsNothing) {
  Rows rows({game::kAlternativeDraw, game::kBorderedDraw});
  StandIns none;
  DrawStandIns(none);
  PutDrawnWindow(10, 42);
  const MemorySnapshot before({{kBlock, 432}});
  Call(game::kAlternativeDraw, {32});
  Call(game::kBorderedDraw, {0x100000001Full});
  EXPECT_TRUE(none.Order().empty());
  EXPECT_EQ(before.Describe(), "");
}

}  // namespace
