// Tests of the lock-on reticles (generated/guest/lifted_004/00158638.cpp): the driver, the main
// reticle with its glide, number and ticks, the sprite list and its packet, the screen test, the
// secondary reticle and the lock frame with the target guide. Callees of other slices are
// recording stand-ins; expected values are worked by hand (packet words from the game's table,
// glide steps and frame points from worked numbers, computed in the comments).
#include <gtest/gtest.h>

#include <bit>
#include <string>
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

// Two scratch buffers, 0x1000 bytes apart. Buffers writes their addresses into the start table at
// game::kBufferStarts, so the sprite tests know beforehand where a packet must land and can
// compare that memory word for word.
constexpr u32 kBuf0 = 0x70001000, kBuf1 = 0x70002000;
// The driver tests set the current player to 1 and expect this address, 240 bytes past kOwn, to be
// the state handed on. The entry list for the main reticle then starts 64 bytes into it.
constexpr u32 kState2 = game::kOwn + 240;

float Fpr(const Context& c, unsigned n) { return std::bit_cast<float>(c.fpr[n]); }

void Copy16(Context& c) {
  const auto q = Get128(Lo(c, lifted::kA1));
  Put128(Lo(c, lifted::kA0), q.first, q.second);
}

// Index selects which buffer the next packet uses. Both buffers are poisoned over 0x200 bytes,
// more than the 176 a packet takes, so a word the code leaves alone shows up as 0xCDCDCDCD in the
// comparisons. Call it before taking a MemorySnapshot, or the setup itself counts as a change.
void Buffers(u32 index) {
  Put32(game::kBufferIndex, index);
  Put32(game::kBufferStarts, kBuf0);
  Put32(game::kBufferStarts + 4, kBuf1);
  Poison(kBuf0, 0x200);
  Poison(kBuf1, 0x200);
}

// ============================================================================================
// Sprite list and packet
// ============================================================================================

// A template: colour, two UVs, corner offsets, TEX0.
void Template(u32 r, u32 tag, i32 x0, i32 y0, i32 x1, i32 y1) {
  // A template spans 80 bytes, which is why a second one goes at r + 80. The tag is added to the
  // colour, UV and TEX0 fields, so a value taken from the wrong template or the wrong field fails
  // the comparison. The offsets are signed and stored as their 32-bit patterns.
  PutRecord(r, {U32(0, 0x10 + tag), U32(4, 0x20 + tag), U32(8, 0x30 + tag), U32(12, 0x80),
                U64(16, 0x0000010000000200ull + tag), U64(24, 0x0000030000000400ull + tag),
                U32(32, static_cast<u32>(x0)), U32(36, static_cast<u32>(y0)), U32(48, static_cast<u32>(x1)),
                U32(52, static_cast<u32>(y1)), U64(64, 0x1234567800000000ull + tag)});
}

TEST(ReticleSprites, EachTemplateIsOnePacketFromTheBuffersInTurn) {
  Rows rows({game::kSpriteList, game::kSpriteSend});
  Buffers(0);
  constexpr u32 kListAt = 0x003C9800;
  Template(kListAt, 1, -160, -160, 160, 160);
  // Added to the centre 0x8000, the first x offset gives 0x80007FF0, beyond the signed range, and
  // the offset -0x8000 gives exactly 0. The sums must therefore wrap as unsigned 32-bit values,
  // with no clamping.
  Template(kListAt + 80, 2, 0x7FFFFFF0, 16, -0x8000, 0);  // wraps around 32 bits
  StandIns s;
  s.Add(game::kGifSend);
  // The 176 bytes are copied at the moment of the call. Comparing this copy as well as the final
  // memory shows that a packet was complete when it was handed over, not finished afterwards.
  s.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kA0, 176)});
  MemorySnapshot snap({{0x70000000, 0x4000}, {0x00440000, 0x1000}, {0x003C9000, 0x1000}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x8000, 0x7000, kListAt, 2});
  CallGuest(ctx, game::kSpriteList);
  ASSERT_EQ(s.Calls(game::kGifSend).size(), 2u);
  // Starting from 0, two sends switch the index to 1 and back to 0. The first packet is therefore
  // expected in kBuf0 and the second in kBuf1.
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  // Packet quadwords 0-4, 7 and 9-10 from the packet table; 5 and 8 carry the UV doublewords.
  for (u32 k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const u32 tag = k + 1, buf = k == 0 ? kBuf0 : kBuf1;
    // Centre plus corner offset, worked in unsigned arithmetic so the overflowing case is well
    // defined in the test too. For the first template x0 is 0x8000 - 160 = 32608 and y0 is 0x7000
    // - 160 = 28512.
    const u32 x0 = k == 0 ? 0x8000 - 160 : 0x8000u + 0x7FFFFFF0u, y0 = k == 0 ? 0x7000 - 160 : 0x7010;
    const u32 x1 = k == 0 ? 0x8000 + 160 : 0, y1 = k == 0 ? 0x7000 + 160 : 0x7000;
    const u32 cd = 0xCDCDCDCD;
    // 44 words make 11 quadwords, the length passed as the second argument. Quadword 6 and the
    // upper halves of 5 and 8 are expected to keep the poison: the send leaves them unwritten.
    // Code that starts clearing them would fail here.
    const std::vector<u32> want = {0x8003,      0x10004000, 0xE,        0,  0x60,        0,          0x14,       0,
                                   tag,         0x12345678, 0x06,       0,  0,           0,          0x08,       0,
                                   0x8002,      0x30EB4000, 0x413,      0,  0x200 + tag, 0x100,      cd,         cd,
                                   cd,          cd,         cd,         cd, x0,          y0,         0xFFFFFFFF, 0,
                                   0x400 + tag, 0x300,      cd,         cd, 0x10 + tag,  0x20 + tag, 0x30 + tag, 0x80,
                                   x1,          y1,         0xFFFFFFFF, 0};
    EXPECT_EQ(GetWords(buf, 44), want);
    EXPECT_EQ(WordsOf(s.Calls(game::kGifSend)[k].windows[0]), want);
    EXPECT_EQ(s.Calls(game::kGifSend)[k].Arg(0), buf);
    EXPECT_EQ(s.Calls(game::kGifSend)[k].Arg(1), 11u);
    EXPECT_EQ(s.Calls(game::kGifSend)[k].Ra(), game::kSpriteSend + 16);
  }
  // The snapshot also covers the templates and the page at 0x00440000. Reading a template must not
  // alter it, and neither packet may spill past its 176 bytes.
  EXPECT_EQ(snap.ChangesOutside({{kBuf0, 176}, {kBuf1, 176}}), "");
}

TEST(ReticleSprites, NoTemplatesSendNothing) {
  // The count is signed: -1 has to end the loop before it starts, just like 0, and must not be
  // taken as a huge unsigned number. It is widened through i64 below so that the 64-bit argument
  // register holds a proper sign extension.
  for (i32 count : {0, -1}) {
    Rows rows({game::kSpriteList, game::kSpriteSend});
    Buffers(1);
    StandIns s;
    s.Add(game::kGifSend);
    // The guest stack is part of this snapshot, so with an empty ChangesOutside list the early
    // exit may not even save a register there. The buffer index must stay at 1 as well.
    MemorySnapshot snap({{0x70000000, 0x4000}, {0x00440000, 0x1000}, {kTestStackLow, kTestStackTop - kTestStackLow}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x8000, 0x8000, 0x003C9800, static_cast<u64>(static_cast<i64>(count))});
    CallGuest(ctx, game::kSpriteList);
    EXPECT_TRUE(s.Calls(game::kGifSend).empty());
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

TEST(ReticleSprites, TheListCallsTheSendWithTheTemplateItsCornersAndTex0) {
  Rows rows({game::kSpriteList});
  constexpr u32 kListAt = 0x003C9800;
  Template(kListAt, 1, -16, -32, 48, 64);
  StandIns s;
  s.Add(game::kSpriteSend);
  // The corners are handed over by pointer, so their 32 bytes are copied during the call, while
  // they are certain to be valid.
  s.Capture(game::kSpriteSend, {StandIns::AtRegister(lifted::kA1, 32)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {100, 200, kListAt, 1});
  CallGuest(ctx, game::kSpriteList);
  ASSERT_EQ(s.Calls(game::kSpriteSend).size(), 1u);
  const RecordedCall& call = s.Calls(game::kSpriteSend)[0];
  EXPECT_EQ(call.Arg(0), kListAt);
  EXPECT_EQ(call.Arg(2), 0x1234567800000001ull);  // the whole 64-bit TEX0
  EXPECT_EQ(call.Arg(3), kListAt + 16);
  EXPECT_EQ(call.Ra(), game::kSpriteList + 16);
  // Centre (100, 200) with offsets (-16, -32) and (48, 64) gives corners (84, 168) and (148, 264).
  // Each is padded to a quadword with a z of 0xFFFFFFFF and a zero.
  EXPECT_EQ(WordsOf(call.windows[0]), (std::vector<u32>{84, 168, 0xFFFFFFFF, 0, 148, 264, 0xFFFFFFFF, 0}));
}

// ============================================================================================
// Screen test
// ============================================================================================

TEST(ReticleScreenTest, TheBoundsOfEachAxis) {
  struct Case {
    i32 x, y, z;
    i32 outside;
  };
  // Both ends of a range count as inside: 0 to 65552 for x and y, 0 to 16770000 for z. Each
  // failing row breaks a single axis by one unit, so an off-by-one or a swapped axis is caught.
  // The routine returns 1 for outside, not for visible.
  const Case cases[] = {{65552, 0, 0, 0},  {65553, 0, 0, 1},     {-1, 0, 0, 1},        {0, 65552, 0, 0},
                        {0, 65553, 0, 1},  {0, -1, 0, 1},        {0, 0, 16770000, 0},  {0, 0, 16770001, 1},
                        {0, 0, -1, 1},     {100, 100, 100, 0}};
  Rows rows({game::kScreenTest});
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << " " << k.y << " " << k.z);
    PutWords(0x00500000, {static_cast<u32>(k.x), static_cast<u32>(k.y), static_cast<u32>(k.z)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00500000});
    EXPECT_EQ(CallGuest(ctx, game::kScreenTest, Returns::kWord).Word(), k.outside);
  }
}

// ============================================================================================
// Main reticle
// ============================================================================================

constexpr u32 kEntries = 0x01D00000;
// Templates take 80 bytes each, so the two in the first list end at 0x003C98A0, well short of the
// second list. The lists must not overlap, because drawing rewrites the colour inside the
// templates.
constexpr u32 kFirstList = 0x003C9800, kSecondList = 0x003C9900;

// Kind 1: the first shape of two templates, the second of one, the number 160 right and 32 up.
void Styles() {
  // The pair for kind 1 sits 8 bytes into each table, and kind 1 is what the tests pass as the
  // third argument. The first two tables hold a list address and a template count, the third a
  // signed x and y offset.
  PutWords(0x003C9710 + 8, {kFirstList, 2});
  PutWords(0x003C9728 + 8, {kSecondList, 1});
  PutWords(0x003C9740 + 8, {160, static_cast<u32>(-32)});
}

// Scripted results for the projection. Next wraps round at the end of out, so a single row serves
// any number of entries or frames. Out must not be empty, since the index is taken modulo its
// size.
struct Projections {
  std::vector<std::vector<i32>> out;  // x, y, z per call
  size_t next = 0;
};

void MainStandIns(StandIns& s, Projections& p) {
  s.Add(game::kProject, [&p](Context& c) {
    const std::vector<i32>& o = p.out[p.next++ % p.out.size()];
    PutWords(Lo(c, lifted::kA1), {static_cast<u32>(o[0]), static_cast<u32>(o[1]), static_cast<u32>(o[2]), 0});
  });
  s.Add(game::kCopyQuad, Copy16);
  s.Add(game::kSpriteList);
  s.Add(game::kNumber);
}

// Entries are 128 bytes apart. The target word at 0 is made non-zero because an entry without one
// is skipped. The words at 112 and 116 hold the position kept between frames, from which the glide
// starts, and ticks is a signed 16-bit count.
void Entry(u32 n, u16 flags, float distance, i16 ticks, i32 sx = 0x8000, i32 sy = 0x8000) {
  PutRecord(kEntries + 128 * n, {U32(0, 0x1234), F32(4, distance), U16(14, flags), U16(16, static_cast<u16>(ticks)),
                                 U32(112, static_cast<u32>(sx)), U32(116, static_cast<u32>(sy))});
}

TEST(MainReticle, AnEntryIsDrawnOnlyInsideTheProjectionBounds) {
  struct Case {
    i32 x, y, z;
    bool drawn;
  };
  // The limits here are tighter than in the screen test: x and y may reach 65520 (0xFFF0), not
  // 65552. A negative z rejects the entry too. Each rejected row has one bad coordinate.
  const Case cases[] = {{65520, 100, 0, true}, {65521, 100, 0, false}, {-16, 100, 0, false}, {100, 65520, 5, true},
                        {100, 65521, 5, false}, {100, -1, 5, false},   {100, 100, -1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << " " << k.y << " " << k.z);
    Rows rows({game::kMainReticle});
    Styles();
    Entry(0, 0x2, 1.0f, 0, 0x1230, 0x4560);
    Put32(game::kFreeze, 1);  // frozen: drawn at the masked point itself
    Projections p{{{k.x, k.y, k.z}}};
    StandIns s;
    MainStandIns(s, p);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntries, 1, 1});
    CallGuest(ctx, game::kMainReticle);
    ASSERT_EQ(s.Calls(game::kProject).size(), 1u);
    EXPECT_EQ(s.Calls(game::kProject)[0].Arg(0), kEntries + 48);
    EXPECT_EQ(s.Calls(game::kProject)[0].Ra(), game::kMainReticle + 16);
    EXPECT_EQ(s.Calls(game::kNumber).size(), k.drawn ? 1u : 0u);
    if (k.drawn) {
      // The low four bits of the projected point are dropped before drawing, so x = 100 is drawn
      // at 96. A change that removes the mask fails on the rows that contain 100.
      EXPECT_EQ(s.Calls(game::kSpriteList)[0].Arg(0), static_cast<u32>(k.x) & 0xFFF0);
      EXPECT_EQ(s.Calls(game::kSpriteList)[0].Arg(1), static_cast<u32>(k.y) & 0xFFF0);
    }
    // The stored position must survive both outcomes. A frozen frame draws at the new point
    // without recording it, and a rejected entry leaves the glide where it was.
    EXPECT_EQ(Get32(kEntries + 112), 0x1230u);
    EXPECT_EQ(Get32(kEntries + 116), 0x4560u);
  }
}

// The step is the difference shifted right by two with its sign kept, and a step of zero jumps to
// the target. Negative shifts round downwards, so a difference of -1 still moves by -1. Without
// the jump, a positive difference of 1 to 3 would never close.
TEST(MainReticle, TheReticleGlidesAQuarterOfTheWayEachFrame) {
  struct Case {
    const char* name;
    i32 stored, target;
    std::vector<i32> frames;  // stored (and drawn) after each frame
  };
  // Worked numbers: 0x8000 -> 0x9000 steps 1024 then 768; 35 -> 32 steps -1 three times (-3 >> 2,
  // -2 >> 2, -1 >> 2); 29 -> 32: 3 >> 2 is 0, so 32 at once.
  const Case cases[] = {{"far", 32768, 36864, {33792, 34560}},
                        {"down", 35, 32, {34, 33, 32, 32}},
                        {"up", 29, 32, {32}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kMainReticle});
    Styles();
    Entry(0, 0x2, 1.0f, 0, k.stored, k.stored);
    Projections p{{{k.target, k.target, 1}}};
    StandIns s;
    MainStandIns(s, p);
    // Each frame gets a fresh context, so the position can carry over only through the entry in
    // guest memory. The recorded calls pile up across frames, and with one sprite list per frame,
    // call f belongs to frame f.
    for (size_t f = 0; f < k.frames.size(); ++f) {
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kEntries, 1, 1});
      CallGuest(ctx, game::kMainReticle);
      EXPECT_EQ(static_cast<i32>(Get32(kEntries + 112)), k.frames[f]);
      EXPECT_EQ(static_cast<i32>(Get32(kEntries + 116)), k.frames[f]);
      EXPECT_EQ(static_cast<i32>(s.Calls(game::kSpriteList)[f].Arg(0)), k.frames[f]);
    }
  }
}

TEST(MainReticle, ShapesColoursNumberAndTicksFollowTheFlags) {
  Rows rows({game::kMainReticle});
  Styles();
  Entry(0, 0x2, 12.9f, 3);      // lockable: normal colour, first shape only
  Entry(1, 0x8, -3.7f, 0);      // locked: highlight colour and the second shape, no ticks
  Entry(2, 0x1, 5.0f, 1);       // neither bit 1-3: skipped
  Entry(3, 0x4, 7.0f, -2);      // highlight; negative ticks draw none
  Put32(kEntries + 128 * 4 + 0, 0);
  // All three drawing bits are set here, so the zero target word is the one thing that can cause
  // the skip.
  Put16(kEntries + 128 * 4 + 14, 0xE);  // no target: skipped
  // A value other than 1 shows that anything non-zero freezes the glide. Unfrozen, y would move
  // from the stored 0x8000 a quarter of the way to 0x7000 and be drawn at 0x7C00, and the lists
  // below would not match.
  Put32(game::kFreeze, 7);
  Projections p{{{0x8000, 0x7000, 1}}};
  StandIns s;
  MainStandIns(s, p);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEntries, 5, 1});
  CallGuest(ctx, game::kMainReticle);
  EXPECT_EQ(s.Calls(game::kProject).size(), 3u);
  // Each entry is projected before any of its sprites, and drawn whole before the next projection.
  ASSERT_TRUE(CallsAre(s, {game::kProject,    game::kCopyQuad,   game::kCopyQuad, game::kSpriteList, game::kNumber,
                           game::kSpriteList, game::kProject,    game::kCopyQuad, game::kCopyQuad,   game::kSpriteList,
                           game::kCopyQuad,   game::kSpriteList, game::kNumber,   game::kProject,    game::kCopyQuad,
                           game::kCopyQuad,   game::kSpriteList, game::kCopyQuad, game::kSpriteList, game::kNumber}));
  // Copies: entry 0: first shape (2); entry 1: first (2) and second (1); entry 3 the same.
  std::vector<std::pair<u32, u32>> copies;
  // The templates are shared by all entries, so the colour has to be copied in again for each one.
  // Entry 1 paints highlight over the normal colour that entry 0 left; skipping the copy would
  // draw it in its predecessor's colour.
  for (const RecordedCall& c : s.Calls(game::kCopyQuad))
    copies.emplace_back(static_cast<u32>(c.Arg(0)), static_cast<u32>(c.Arg(1)));
  const std::vector<std::pair<u32, u32>> want_copies = {
      // clang-format off
      {kFirstList, game::kNormalColour}, {kFirstList + 80, game::kNormalColour}, {kFirstList, game::kHighlightColour},
      {kFirstList + 80, game::kHighlightColour}, {kSecondList, game::kHighlightColour},
      {kFirstList, game::kHighlightColour},   {kFirstList + 80, game::kHighlightColour},
      {kSecondList, game::kHighlightColour}};
      // clang-format on
  EXPECT_EQ(copies, want_copies);
  std::vector<std::vector<u32>> lists;
  for (const RecordedCall& c : s.Calls(game::kSpriteList)) {
    // The return address identifies the call site, which separates the three uses of the same
    // routine: first shape at +32, second shape at +48 and ticks at +64. The tick count of 3 goes
    // straight through as the number of templates.
    lists.push_back({static_cast<u32>(c.Arg(0)), static_cast<u32>(c.Arg(1)), static_cast<u32>(c.Arg(2)),
                     static_cast<u32>(c.Arg(3)), c.Ra()});
  }
  const std::vector<std::vector<u32>> want_lists = {
      // clang-format off
      {0x8000, 0x7000, kFirstList, 2, game::kMainReticle + 32},
      {0x8000, 0x7000, 0x003C9760, 3, game::kMainReticle + 64},
      {0x8000, 0x7000, kFirstList, 2, game::kMainReticle + 32},
      {0x8000, 0x7000, kSecondList, 1, game::kMainReticle + 48},
      {0x8000, 0x7000, kFirstList, 2, game::kMainReticle + 32},
      {0x8000, 0x7000, kSecondList, 1, game::kMainReticle + 48}};
      // clang-format on
  EXPECT_EQ(lists, want_lists);
  ASSERT_EQ(s.Calls(game::kNumber).size(), 3u);
  // Conversion cuts towards zero: 12.9 becomes 12 and -3.7 becomes -3, where rounding down would
  // give -4.
  const i32 values[] = {12, -3, 7};
  const u32 colours[] = {game::kNormalColour, game::kHighlightColour, game::kHighlightColour};
  for (u32 k = 0; k < 3; ++k) {
    const RecordedCall& n = s.Calls(game::kNumber)[k];
    EXPECT_EQ(n.Arg(0), 0x8000u + 160);
    EXPECT_EQ(n.Arg(1), 0x7000u - 32);
    EXPECT_EQ(n.Arg(2), 0x004408D0u);
    EXPECT_EQ(static_cast<i64>(n.Arg(3)), values[k]);
    EXPECT_EQ(n.Arg(4), colours[k]);
    EXPECT_EQ(n.Ra(), game::kMainReticle + 56);
  }
}

TEST(MainReticle, ANumberOutsideTheIntegerRangeSaturates) {
  struct Case {
    u32 bits;
    i64 value;
  };
  // A plain C++ cast of a float beyond the integer range is undefined, so the clamp must be
  // explicit. Arg(3) is compared as 64 bits, which also checks the sign extension. The last row is
  // the smallest denormal and must give 0; it is written as raw bits to keep it exact.
  const Case cases[] = {{Bits(3.0e9f), 0x7FFFFFFF}, {Bits(-3.0e9f), -0x7FFFFFFFll - 1}, {0x00000001, 0}};
  for (const Case& k : cases) {
    Rows rows({game::kMainReticle});
    Styles();
    Entry(0, 0x2, 0.0f, 0);
    Put32(kEntries + 4, k.bits);
    Put32(game::kFreeze, 1);
    Projections p{{{0x8000, 0x7000, 1}}};
    StandIns s;
    MainStandIns(s, p);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntries, 1, 1});
    CallGuest(ctx, game::kMainReticle);
    ASSERT_EQ(s.Calls(game::kNumber).size(), 1u);
    EXPECT_EQ(static_cast<i64>(s.Calls(game::kNumber)[0].Arg(3)), k.value);
  }
}

// ============================================================================================
// Number
// ============================================================================================

TEST(ReticleNumber, EachDigitTakesItsGlyphAndEveryCharacterMovesThePen) {
  Rows rows({game::kNumber});
  for (u32 d = 0; d < 10; ++d) {
    // One glyph takes 32 bytes: two UV doublewords, then TEX0. The digit is added to all three, so
    // the captured template shows which glyph was picked and whether its fields landed in the
    // right places.
    PutRecord(0x003C9B20 + 32 * d, {U64(0, 0x1000 + d), U64(8, 0x2000 + d), U64(16, 0xABC00000000ull + d)});
  }
  PutRecord(game::kHighlightColour, {U32(0, 1), U32(4, 2), U32(8, 3), U32(12, 0x80)});
  StandIns s;
  s.Add(game::kCopyQuad, Copy16);
  // The text is chosen freely and does not depend on the value passed. It mixes digits with a
  // leading minus and a letter, to show that other characters draw nothing but still take up
  // space.
  s.Add(game::kSprintf, [](Context& c) { PutString(Lo(c, lifted::kA0), "-4x07"); });
  s.Add(game::kSpriteList);
  // All digits are built in the same 80-byte template at 0x003C9DB0, so it must be copied at each
  // call. Read after the run, it would show the last digit alone.
  s.Capture(game::kSpriteList, {StandIns::At(0x003C9DB0, 80)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1000, 2000, 0x004408D0, static_cast<u64>(-407), 0x003C9D70});
  CallGuest(ctx, game::kNumber);
  ASSERT_EQ(s.Calls(game::kSprintf).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSprintf)[0].Arg(1), 0x004408D0u);
  EXPECT_EQ(static_cast<i64>(s.Calls(game::kSprintf)[0].Arg(2)), -407);
  const u32 text = static_cast<u32>(s.Calls(game::kSprintf)[0].Arg(0));
  EXPECT_EQ(s.Calls(game::kSprintf)[0].Sp() + 0, text + 0);  // the text buffer is the caller's frame base
  ASSERT_EQ(s.Calls(game::kSpriteList).size(), 3u);
  // The pen moves 128 per character. In "-4x07" the digits stand at positions 1, 3 and 4, which
  // gives offsets 128, 384 and 512; the minus and the x account for the gaps.
  const u32 pens[] = {1000 + 128, 1000 + 384, 1000 + 512};
  const u32 digits[] = {4, 0, 7};
  for (u32 k = 0; k < 3; ++k) {
    const RecordedCall& c = s.Calls(game::kSpriteList)[k];
    EXPECT_EQ(c.Arg(0), pens[k]);
    EXPECT_EQ(c.Arg(1), 2000u);
    EXPECT_EQ(c.Arg(2), 0x003C9DB0u);
    EXPECT_EQ(c.Arg(3), 1u);
    const std::vector<u32> t = WordsOf(c.windows[0]);
    EXPECT_EQ((std::vector<u32>{t[0], t[1], t[2], t[3]}), (std::vector<u32>{1, 2, 3, 0x80}));
    EXPECT_EQ(t[4], 0x1000 + digits[k]);
    EXPECT_EQ(t[6], 0x2000 + digits[k]);
    // Words 16 and 17 are the two halves of TEX0. The value 0xABC00000000 + d splits into d in the
    // low word and 0xABC in the high word, so a 32-bit copy would lose the second one.
    EXPECT_EQ(t[16], digits[k]);
    EXPECT_EQ(t[17], 0xABCu);
  }
}

// ============================================================================================
// Driver
// ============================================================================================

void DriverStandIns(StandIns& s) {
  for (u32 a : {game::kAlphaPreset, game::kSetPixelTest, game::kMainReticle, game::kSubReticle, game::kLockFrame})
    s.Add(a);
  // The result is unrelated to the argument, so when -1.5 turns up as the second float of the lock
  // frame, it can have come from this call alone.
  s.Add(game::kHalfTurn, StandIns::ReturnsFloat(-1.5f));
  s.Capture(game::kLockFrame, {StandIns::AtRegister(lifted::kA1, 16)});
}

TEST(ReticleDriver, WithoutLockParamsNothingIsDrawn) {
  Rows rows({game::kReticles});
  Put32(game::kCurrentPlayer, 1);
  // A null parameter pointer in the state of the current player ends the driver at once. No preset
  // is sent, and the stack snapshot below shows that no frame is set up either.
  Put32(kState2 + 4, 0);
  StandIns s;
  DriverStandIns(s);
  MemorySnapshot snap({{kTestStackLow, kTestStackTop - kTestStackLow}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kReticles);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

TEST(ReticleDriver, PresetsMainReticleSecondaryReticleAndLockFrameInOrder) {
  struct Case {
    const char* name;
    u8 kind;
    bool selected;
    u16 entry_flags, cursor;
    bool secondary;
  };
  // The secondary reticle needs four things together: kind 1, a selected entry, entry flags of 0x2
  // and a cursor of 0x1. The first row meets them all and each later row breaks one. The other
  // calls must happen in every row.
  const Case cases[] = {{"all hold", 1, true, 0x2, 0x1, true},
                        {"kind 2", 2, true, 0x2, 0x1, false},
                        {"no selected entry", 1, false, 0x2, 0x1, false},
                        {"entry not lockable", 1, true, 0x8, 0x1, false},
                        {"cursor elsewhere", 1, true, 0x2, 0x2, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kReticles});
    Put32(game::kCurrentPlayer, 1);
    constexpr u32 kParams = 0x003D0000;
    Put8(kParams + 52, k.kind);
    PutRecord(game::kOwn, {F32(48, 0.25f), F32(80, 1.0f), F32(84, 2.0f), F32(88, 3.0f), F32(100, 4.0f)});
    // The state points 52 bytes into the parameter block, right at the kind byte, and not at the
    // start of the block.
    PutRecord(kState2, {U32(0, k.selected ? 0x01D00000u : 0u), U32(4, kParams + 52), U16(8, k.cursor)});
    Put16(0x01D00000 + 14, k.entry_flags);
    StandIns s;
    DriverStandIns(s);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kReticles);
    std::vector<u32> order = {game::kAlphaPreset, game::kSetPixelTest, game::kMainReticle};
    if (k.secondary) order.push_back(game::kSubReticle);
    order.push_back(game::kHalfTurn);
    order.push_back(game::kLockFrame);
    ASSERT_EQ(s.Order(), order);
    const RecordedCall& alpha = s.Calls(game::kAlphaPreset)[0];
    EXPECT_EQ((std::vector<u64>{alpha.Arg(0), alpha.Arg(1), alpha.Arg(2), alpha.Arg(3), alpha.Arg(4), alpha.Arg(5)}),
              (std::vector<u64>{0, 1, 0, 1, 0, 1}));
    const RecordedCall& test = s.Calls(game::kSetPixelTest)[0];
    // Eight arguments travel in registers. The ninth is read with Word(0), the first argument word
    // on the stack.
    EXPECT_EQ((std::vector<u64>{test.Arg(0), test.Arg(1), test.Arg(2), test.Arg(3), test.Arg(4), test.Arg(5),
                                test.Arg(6), test.Arg(7), test.Word(0)}),
              (std::vector<u64>{1, 7, 0, 0, 0, 1, 1, 1, 1}));
    const RecordedCall& main = s.Calls(game::kMainReticle)[0];
    EXPECT_EQ((std::vector<u64>{main.Arg(0), main.Arg(1), main.Arg(2)}), (std::vector<u64>{kState2 + 64, 12, k.kind}));
    if (k.secondary) {
      EXPECT_EQ(s.Calls(game::kSubReticle)[0].Arg(0), kState2);
      // V0 is no argument of this call. The test still pins the value it holds at that point, so
      // the register state has to match along with the arguments.
      EXPECT_EQ(s.Calls(game::kSubReticle)[0].gpr[lifted::kV0], 1u);
    }
    EXPECT_EQ(s.Calls(game::kHalfTurn)[0].fpr[0], Bits(4.0f));
    const RecordedCall& frame = s.Calls(game::kLockFrame)[0];
    EXPECT_EQ(frame.Arg(0), kState2);
    EXPECT_EQ(frame.fpr[0], Bits(0.25f));
    EXPECT_EQ(frame.fpr[1], Bits(-1.5f));
    // The driver passes a position of four floats: the three words from kOwn + 80 and a w of 1.0
    // that it supplies itself, since the fixture sets no fourth word.
    EXPECT_EQ(WordsOf(frame.windows[0]), (std::vector<u32>{Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(1.0f)}));
    // Each call from its own site: ra = site + 8.
    EXPECT_EQ(alpha.Ra(), game::kReticles + 16);
    EXPECT_EQ(test.Ra(), game::kReticles + 24);
    EXPECT_EQ(main.Ra(), game::kReticles + 32);
    EXPECT_EQ(frame.Ra(), game::kReticles + 56);
  }
}

// ============================================================================================
// Secondary reticle
// ============================================================================================

TEST(SecondaryReticle, TheDiamondAroundTheProjectedAimPoint) {
  struct Case {
    const char* name;
    float tx, tz;  // target position; the origin is (1, 2, 3)
    std::vector<float> aim;
    i32 px, py;
  };
  // d = |(3, 0, 4)| = 5 along (0.6, 0, 0.8): aim (4, 2, 7); d = 0 gives the origin itself.
  const Case cases[] = {{"five away", 4.0f, 7.0f, {4.0f, 2.0f, 7.0f, 1.0f}, 0x8000, 0x7000},
                        {"at the origin", 1.0f, 3.0f, {1.0f, 2.0f, 3.0f, 1.0f}, 100, 50}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kSubReticle});
    constexpr u32 kState = 0x01D00000, kTarget = 0x01D01000;
    PutRecord(kState, {U32(0, kTarget), F32(24, 0.5f), F32(28, 0.25f), F32(32, 1.0f), F32(36, 2.0f), F32(48, 1.0f),
                       F32(52, 2.0f), F32(56, 3.0f)});
    PutRecord(kTarget, {F32(48, k.tx), F32(52, 2.0f), F32(56, k.tz)});
    // Five vertices of 16 bytes fill these 80 bytes. The fill byte 0x5A reveals that the fourth
    // word of each vertex is left as it was.
    Poison(0x003C9E00, 80, 0x5A);
    Put32(game::kBufferIndex, 0);
    StandIns s;
    s.Add(game::kAngleSum, [](Context& c) { c.fpr[0] = Bits(Fpr(c, 12) + Fpr(c, 13)); });
    s.Add(game::kDirection, [](Context& c) { PutWords(Lo(c, lifted::kA0), {Bits(0.6f), 0, Bits(0.8f), Bits(1.0f)}); });
    s.Add(game::kProject, [&k](Context& c) {
      PutWords(Lo(c, lifted::kA1), {static_cast<u32>(k.px), static_cast<u32>(k.py), 9, 9});
    });
    s.Capture(game::kProject, {StandIns::AtRegister(lifted::kA0, 16)});
    s.Add(game::kLine);
    s.Capture(game::kLine, {StandIns::At(0x003C9E00, 80)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kState});
    CallGuest(ctx, game::kSubReticle);
    ASSERT_TRUE(CallsAre(s, {game::kAngleSum, game::kAngleSum, game::kDirection, game::kProject, game::kLine,
                             game::kLine, game::kLine, game::kLine}));
    EXPECT_EQ((std::vector<u32>{s.Calls(game::kAngleSum)[0].fpr[0], s.Calls(game::kAngleSum)[0].fpr[1],
                                s.Calls(game::kAngleSum)[1].fpr[0], s.Calls(game::kAngleSum)[1].fpr[1]}),
              (std::vector<u32>{Bits(1.0f), Bits(0.5f), Bits(2.0f), Bits(0.25f)}));
    // The arguments change order on the way: the second sum, 2.0 + 0.25 = 2.25, goes in first and
    // the first sum, 1.0 + 0.5 = 1.5, second. The sums are not symmetric, so a swap would be
    // noticed.
    EXPECT_EQ(s.Calls(game::kDirection)[0].fpr[0], Bits(2.25f));
    EXPECT_EQ(s.Calls(game::kDirection)[0].fpr[1], Bits(1.5f));
    std::vector<u32> aim;
    for (float f : k.aim) aim.push_back(Bits(f));
    EXPECT_EQ(WordsOf(s.Calls(game::kProject)[0].windows[0]), aim);
    const u32 x = static_cast<u32>(k.px), y = static_cast<u32>(k.py), p = 0x5A5A5A5A, z = 0xFFFFFFFF;
    // The fifth vertex repeats the first to close the shape. There is no clipping: in the second
    // case x - 240 is 100 - 240 = -140, stored as 0xFFFFFF74, and the lines are still drawn. The
    // projected z of 9 is replaced by 0xFFFFFFFF.
    const std::vector<u32> verts = {x - 240, y, z, p,       x, y + 120, z,       p, x + 240, y,
                                    z,       p, x, y - 120, z, p,       x - 240, y, z,       p};
    EXPECT_EQ(GetWords(0x003C9E00, 20), verts);
    for (u32 i = 0; i < 4; ++i) {
      const RecordedCall& line = s.Calls(game::kLine)[i];
      EXPECT_EQ(line.Arg(0), 0x003C9D70u);
      EXPECT_EQ(line.Arg(1), 0x003C9E00u + 16 * i);
      EXPECT_EQ(line.Arg(2), 0x2060C000u);
      EXPECT_EQ(line.Ra(), game::kSubReticle + 48);
      EXPECT_EQ(WordsOf(line.windows[0]), verts);  // the whole diamond is written before the first line
    }
  }
}

// ============================================================================================
// Lock frame and target guide
// ============================================================================================

constexpr u32 kLockState = 0x01D00000, kParams = 0x01D02000, kSelected = 0x01D01000;

struct FrameRun {
  float h_sine = 0.5f, v_sine = 0.25f;  // sin(+72), sin(+68)
  // The default of -1 matches no point used in these tests, so nothing is pushed off screen unless
  // a test asks for it.
  float far_z = -1.0f;                      // a point 0 of this z projects off screen (z too large)
  std::vector<std::vector<u32>> projected;  // the points each projection was handed
};

// Stand-ins: the projection maps a point (x, y, z) to (32768 + x, 32768 + y, z, 7) in whole units.
void FrameStandIns(StandIns& s, FrameRun& run) {
  for (u32 a : {game::kRotateX, game::kRotateY, game::kTranslate, game::kMatrixProduct, game::kLine}) s.Add(a);
  // The sines are handed out in call order, whatever angle is passed: first the horizontal, then
  // the vertical. If the code swapped its two calls, the frame would come out with width and
  // height exchanged.
  s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(run.h_sine), StandIns::ReturnsFloat(run.v_sine)}));
  s.Add(game::kFix, [&run](Context& c) {
    const u32 p = Lo(c, lifted::kA2);
    run.projected.push_back({Get32(p), Get32(p + 4), Get32(p + 8), Get32(p + 12)});
    // The z of 16770001 is one past the limit of the screen test, which runs for real in these
    // tests. It applies just to a point in the first slot of kFramePoints, so one end of a dash
    // can fail while the other stays valid.
    PutWords(Lo(c, lifted::kA0),
             {static_cast<u32>(32768 + static_cast<i32>(GetF32(p))),
              static_cast<u32>(32768 + static_cast<i32>(GetF32(p + 4))),
              GetF32(p + 8) == run.far_z && p == game::kFramePoints ? 16770001u
                                                                    : static_cast<u32>(static_cast<i32>(GetF32(p + 8))),
              7});
  });
  s.Add(game::kDirection, [](Context& c) { PutWords(Lo(c, lifted::kA0), {0, 0, Bits(1.0f), Bits(1.0f)}); });
  // Adds three components and leaves w alone. It has to do the arithmetic, because the guide moves
  // its points by these additions, and the positions of the later dashes depend on the sums.
  s.Add(game::kAdd, [](Context& c) {
    for (u32 i = 0; i < 3; ++i) {
      PutF32(Lo(c, lifted::kA0) + 4 * i, GetF32(Lo(c, lifted::kA1) + 4 * i) + GetF32(Lo(c, lifted::kA2) + 4 * i));
    }
  });
}

// In display, bit 1 turns on the octagon and bit 2 the guide. The entry is filled in even when
// selected is false, so code that reads it without checking the pointer meets real-looking flags.
// The poison at the end lets a test see which point words were written.
void FrameFixture(u8 display, bool selected, u32 target, u16 flags, u32 frames) {
  PutRecord(kLockState, {U32(0, selected ? kSelected : 0u), U32(4, kParams + 52), F32(32, 0.125f), F32(36, 0.75f)});
  PutRecord(kParams, {U8(54, display), F32(68, 0.3f), F32(72, 0.6f)});
  PutRecord(kSelected, {U32(0, target), U16(14, flags), F32(64, 0.5f), F32(68, 0.25f)});
  Put32(game::kFrameCounter, frames);
  Poison(game::kFramePoints, 0x180, 0x77);
  PutRecord(0x00500000, {F32(0, 1.0f), F32(4, 2.0f), F32(8, 3.0f), F32(12, 1.0f)});
}

void RunFrame() {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kLockState, 0x00500000});
  SetFloatArg(ctx, 0, 0.1f);
  SetFloatArg(ctx, 1, 0.2f);
  CallGuest(ctx, game::kLockFrame);
}

std::vector<u32> P(float x, float y, float z) { return {Bits(x), Bits(y), Bits(z), Bits(1.0f)}; }

TEST(LockFrame, WithoutLockParamsNothingHappens) {
  Rows rows({game::kLockFrame, game::kScreenTest});
  FrameFixture(3, true, 1, 0, 0);
  // This must come after FrameFixture, which sets the pointer. Both display bits are on, so the
  // null pointer is the sole reason for the silence.
  Put32(kLockState + 4, 0);
  FrameRun run;
  StandIns s;
  FrameStandIns(s, run);
  MemorySnapshot snap({{game::kFramePoints, 0x180}, {kTestStackLow, kTestStackTop - kTestStackLow}});
  RunFrame();
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

TEST(LockFrame, NoDisplayFlagsBuildTheMachineFrameAndSetTheWWords) {
  Rows rows({game::kLockFrame, game::kScreenTest});
  FrameFixture(0, true, 1, 0, 0);
  FrameRun run;
  StandIns s;
  FrameStandIns(s, run);
  MemorySnapshot snap({{game::kFramePoints, 0x180}});
  RunFrame();
  ASSERT_TRUE(CallsAre(s, {game::kRotateX, game::kRotateY, game::kTranslate, game::kMatrixProduct}));
  EXPECT_EQ(s.Calls(game::kRotateX)[0].fpr[0], Bits(0.1f));
  EXPECT_EQ(s.Calls(game::kRotateX)[0].Arg(1), 0x002AC180u);
  EXPECT_EQ(s.Calls(game::kRotateY)[0].fpr[0], Bits(0.2f));
  // The address the first rotation writes to must be the input of the second, and the first and
  // third argument of the product: the matrix is built up in place.
  const u32 w = static_cast<u32>(s.Calls(game::kRotateX)[0].Arg(0));
  EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(1), w);
  EXPECT_EQ(s.Calls(game::kTranslate)[0].Arg(2), 0x00500000u);
  EXPECT_EQ((std::vector<u64>{s.Calls(game::kMatrixProduct)[0].Arg(0), s.Calls(game::kMatrixProduct)[0].Arg(1),
                              s.Calls(game::kMatrixProduct)[0].Arg(2)}),
            (std::vector<u64>{w, 0x002B5C00, w}));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Get32(game::kFramePoints + 16 * i + 12), Bits(1.0f));
  std::vector<std::pair<u32, u32>> w_words;
  for (u32 i = 0; i < 8; ++i) w_words.emplace_back(game::kFramePoints + 16 * i + 12, 4);
  // Just the w word of the eight points may change, even though nothing is drawn. The x, y and z
  // words must keep their poison, since each shape writes its own later.
  EXPECT_EQ(snap.ChangesOutside(
                {w_words[0], w_words[1], w_words[2], w_words[3], w_words[4], w_words[5], w_words[6], w_words[7]}),
            "");
}

TEST(LockFrame, TheOctagonIsDrawnWhenEveryCornerIsOnScreen) {
  struct Case {
    const char* name;
    bool selected;
    u16 flags;
    u32 colour;
  };
  // The highlight colour at 0x003C9D70 needs a selected entry with flag 0x8; a zero target word
  // does not prevent it. The first row leaves 0x8 in the unselected entry, so the selection has to
  // be checked before the flags.
  const Case cases[] = {{"no selected entry", false, 0x8, 0x003C9D60},
                        {"selected, not locked", true, 0x2, 0x003C9D60},
                        {"locked without a target word", true, 0x8, 0x003C9D70}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kLockFrame, game::kScreenTest});
    FrameFixture(1, k.selected, 0, k.flags, 0);
    FrameRun run;
    StandIns s;
    FrameStandIns(s, run);
    // 144 bytes are nine vertices. Taken at the first line, the copy shows that the whole outline
    // was ready before any of it was drawn.
    s.Capture(game::kLine, {StandIns::At(game::kFrameVertices, 144)});
    RunFrame();
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.6f));  // +72 first
    EXPECT_EQ(s.Calls(game::kSine)[1].fpr[0], Bits(0.3f));
    // H = 0.5 * 1000 = 500, V = 0.25 * 1000 = 250, corners cut by 25.
    const std::vector<std::vector<u32>> want = {P(475, -250, 1000),  P(500, -225, 1000), P(500, 225, 1000),
                                                P(475, 250, 1000),   P(-475, 250, 1000), P(-500, 225, 1000),
                                                P(-500, -225, 1000), P(-475, -250, 1000)};
    EXPECT_EQ(run.projected, want);
    ASSERT_EQ(s.Calls(game::kLine).size(), 8u);
    const std::vector<u32> verts = WordsOf(s.Calls(game::kLine)[0].windows[0]);
    for (u32 i = 0; i < 9; ++i) {
      // The ninth vertex repeats corner 0, so eight lines close the shape. The x of corner 0 is
      // 32768 + 475 = 33243. The 7 from the projection passes through in the fourth word, while z
      // is replaced by 0xFFFFFFFF.
      const std::vector<u32>& p = want[i % 8];
      EXPECT_EQ(verts[4 * i], 32768 + static_cast<u32>(static_cast<i32>(std::bit_cast<float>(p[0]))));
      EXPECT_EQ(verts[4 * i + 2], 0xFFFFFFFFu);
      EXPECT_EQ(verts[4 * i + 3], 7u);
    }
    for (u32 i = 0; i < 8; ++i) {
      EXPECT_EQ(s.Calls(game::kLine)[i].Arg(0), k.colour);
      EXPECT_EQ(s.Calls(game::kLine)[i].Arg(1), game::kFrameVertices + 16 * i);
      EXPECT_EQ(s.Calls(game::kLine)[i].Arg(2), 0x2060C000u);
    }
  }
}

TEST(LockFrame, OneCornerOffScreenSuppressesTheWholeOctagon) {
  Rows rows({game::kLockFrame, game::kScreenTest});
  FrameFixture(1, false, 0, 0, 0);
  Poison(game::kFrameVertices + 128, 16, 0x33);
  FrameRun run;
  run.h_sine = 40.0f;  // H = 40000: x of the right corners 72768 > 65552
  StandIns s;
  FrameStandIns(s, run);
  RunFrame();
  EXPECT_TRUE(s.Calls(game::kLine).empty());
  // The fixed z is written to all eight vertices even though the frame is dropped, so the loop
  // does not stop at the first bad corner. Just the closing copy in the ninth slot is left out, as
  // its untouched poison shows below.
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Get32(game::kFrameVertices + 16 * i + 8), 0xFFFFFFFFu);
  EXPECT_EQ(GetWords(game::kFrameVertices + 128, 4), (std::vector<u32>(4, 0x33333333)));
}

TEST(LockFrame, TheGuideDashesStepOutWithTheFrameCounter) {
  struct Case {
    u32 frames;
    float n;
  };
  // The step is frames / 3 % 4 + 1: it holds for three frames and starts again after twelve. The
  // counter is unsigned: 0xFFFFFFFF / 3 = 1431655765, which leaves 1 modulo 4 and so gives 2. A
  // signed division would give 1.
  const Case cases[] = {{0, 1}, {2, 1}, {3, 2}, {9, 4}, {11, 4}, {12, 1}, {0xFFFFFFFF, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames);
    Rows rows({game::kLockFrame, game::kScreenTest});
    FrameFixture(2, false, 0, 0, k.frames);
    FrameRun run;
    StandIns s;
    FrameStandIns(s, run);
    RunFrame();
    // No target: G = (0, 0, 410); A = n * 410 / 4, dashes at z = A + 103, + 205, + 410.
    const float a = k.n * 410.0f * 0.25f;
    // With n = 1, A is 102.5 and the dashes lie at z 205.5, 410.5 and 615.5; with n = 4 they lie
    // at 513, 718 and 923. Each runs from x -15 to x 15.
    const std::vector<std::vector<u32>> want = {P(-15, 0, a + 103), P(15, 0, a + 103),  P(-15, 0, a + 308),
                                                P(15, 0, a + 308),  P(-15, 0, a + 513), P(15, 0, a + 513)};
    EXPECT_EQ(run.projected, want);
    EXPECT_EQ(s.Calls(game::kLine).size(), 3u);
    EXPECT_TRUE(s.Calls(game::kRotateY).size() == 1u);  // M1 kept
    for (const RecordedCall& line : s.Calls(game::kLine)) {
      EXPECT_EQ(line.Arg(0), 0x003C9D70u);
      // All three dashes reuse the first two vertices, so each must be drawn before the next one
      // is projected.
      EXPECT_EQ(line.Arg(1), game::kFrameVertices);
    }
  }
}

TEST(LockFrame, WithATargetTheGuideTurnsByTheAimAndTheEntryOffsets) {
  Rows rows({game::kLockFrame, game::kScreenTest});
  FrameFixture(2, true, 0x1234, 0, 9);
  FrameRun run;
  StandIns s;
  FrameStandIns(s, run);
  RunFrame();
  // With a target, a second matrix is built and a direction fetched before the first dash. The two
  // additions follow each line, including the last, where their result is no longer drawn.
  ASSERT_TRUE(
      CallsAre(s, {game::kRotateX,   game::kRotateY,       game::kTranslate, game::kMatrixProduct, game::kRotateY,
                   game::kTranslate, game::kMatrixProduct, game::kDirection, game::kFix,           game::kFix,
                   game::kLine,      game::kAdd,           game::kAdd,       game::kFix,           game::kFix,
                   game::kLine,      game::kAdd,           game::kAdd,       game::kFix,           game::kFix,
                   game::kLine,      game::kAdd,           game::kAdd}));
  ASSERT_EQ(s.Calls(game::kRotateY).size(), 2u);
  EXPECT_EQ(s.Calls(game::kRotateY)[1].fpr[0], Bits(0.75f));
  EXPECT_EQ(s.Calls(game::kRotateY)[1].Arg(1), 0x002AC180u);
  ASSERT_EQ(s.Calls(game::kDirection).size(), 1u);
  EXPECT_EQ(s.Calls(game::kDirection)[0].fpr[0], Bits(0.25f));
  EXPECT_EQ(s.Calls(game::kDirection)[0].fpr[1], Bits(0.625f));  // 0.125 + 0.5
  // The direction (0, 0, 1) scaled to 410: the same dashes as straight ahead with n = 4.
  EXPECT_EQ(run.projected[0], P(-15, 0, 513));
  EXPECT_EQ(run.projected[5], P(15, 0, 923));
}

TEST(LockFrame, ADashEndOffScreenSuppressesThatDashAlone) {
  Rows rows({game::kLockFrame, game::kScreenTest});
  FrameFixture(2, false, 0, 0, 9);
  FrameRun run;
  run.far_z = 718.0f;  // dash ends at z 513, 718, 923: the second dash's left end fails
  StandIns s;
  FrameStandIns(s, run);
  s.Capture(game::kLine, {StandIns::At(game::kFrameVertices, 32)});
  RunFrame();
  ASSERT_EQ(s.Calls(game::kLine).size(), 2u);
  // Word 6 is the z of the right end in the first drawn dash, word 2 that of the left end in the
  // other. Read as signed, 0xFFFFFFFF is -1 and would fail the screen test, so it has to be
  // written after the test.
  EXPECT_EQ(WordsOf(s.Calls(game::kLine)[0].windows[0])[6], 0xFFFFFFFFu);
  EXPECT_EQ(WordsOf(s.Calls(game::kLine)[1].windows[0])[2], 0xFFFFFFFFu);
}

}  // namespace
