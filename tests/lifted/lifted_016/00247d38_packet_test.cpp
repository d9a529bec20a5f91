// The menu 2D GIF packet writer and sender: the sprite data with and without texture coordinates
// for cases worked out by hand and edge cases (positions, truncation, Z saturation, the words overwritten
// whatever the buffer held), the sender's count, call and flip, and the contract the game layer
// relies on, run for real: the game layer's override over the translation, the PATH3 send on DMA
// channel 2 and the sprite landing in the software GS.
#include <gtest/gtest.h>

#include <vector>

#include "game/widescreen.h"
#include "generated/guest/names.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace menu2d;

// Output, texture coordinates and colour lie 0x1000 bytes apart, so the poisoned margins around
// the output stay clear of the sources.
constexpr u32 kOut = 0x00300000, kUv = 0x00301000, kColour = 0x00302000;

// The members stand in the order of the writer's five float arguments, and the tests read them by
// index from x on; reordering them would swap arguments without any error.
struct Sprite {
  float x, y, w, h, depth;
};

// A uv of 0 asks for a sprite without texture coordinates; any other value is the address of two
// quadwords, one a corner.
lifted::Context WriterContext(u32 uv, const Sprite& s) {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut, uv, kColour});
  for (int i = 0; i < 5; ++i) SetFloatArg(ctx, i, (&s.x)[i]);
  return ctx;
}

// The upper two words of each texture coordinate hold marker values, which shows that the writer
// copies whole quadwords and not just the first two words.
void LaySources() {
  PutWords(kUv, {0x10, 0x20, 0x1111, 0x2222, 0x30, 0x40, 0x3333, 0x4444});
  PutWords(kColour, {0x80, 0x40, 0x20, 0x7F});
}

// The writer returns the address just past its output, 96 or 64 bytes on, which the sender later
// takes as the packet's end. The full-screen corners follow from (0 + 1728) x 16 = 0x6C00 and (448
// x 0.5 + 1936) x 16 = 0x8700.
TEST(SpriteWriter, TexturedSpritesAreSixQuadwordsUntexturedFour) {
  Rows rows({game::kSpriteWriter});
  LaySources();
  for (const bool textured : {true, false}) {
    SCOPED_TRACE(textured);
    Poison(kOut - 16, 128);
    lifted::Context ctx = WriterContext(textured ? kUv : 0, {0, 0, 640, 448, 1.0f});
    EXPECT_EQ(CallGuest(ctx, game::kSpriteWriter, Returns::kWord).v0, kOut + (textured ? 96u : 64u));
    const std::vector<u32> colour = {0x80, 0x40, 0x20, 0x7F};
    const std::vector<u32> top_left = {0x6C00, 0x7900, 1, 0}, bottom_right = {0x9400, 0x8700, 1, 0};
    std::vector<u32> expected;
    const auto add = [&](const std::vector<u32>& q) { expected.insert(expected.end(), q.begin(), q.end()); };
    if (textured) add({0x10, 0x20, 0x1111, 0x2222});
    add(colour);
    add(top_left);
    if (textured) add({0x30, 0x40, 0x3333, 0x4444});
    add(colour);
    add(bottom_right);
    EXPECT_EQ(GetWords(kOut, textured ? 24 : 16), expected);
    const u32 end = kOut + (textured ? 96 : 64);
    // The 16 bytes before the output and the rest of the poisoned 128 after it (16 textured, 48
    // not) must be untouched, so a write past either end fails here.
    EXPECT_EQ(GetBytes(kOut - 16, 16), std::vector<u8>(16, 0xCD));
    EXPECT_EQ(GetBytes(end, 128 - 16 - (end - kOut)), std::vector<u8>(128 - 16 - (end - kOut), 0xCD));
    EXPECT_EQ(ctx.vf[16].u[0], 0x9400u) << "VF16 keeps the second position";
  }
}

// Positions are 12.4 fixed point with y halved: y 41 gives (20.5 + 1936) x 16 = 0x7A48. Fractions
// are cut off, so x 0.03 leaves 0x6C00. An x of -1729 ends at -1 unit, which stays a whole
// negative word, 0xFFFFFFF0. Depth is cut to an integer and stops at 0x7FFFFFFF.
TEST(SpriteWriter, PositionsAndDepthFollowTheEeRules) {
  Rows rows({game::kSpriteWriter});
  LaySources();
  struct Case {
    const char* what;
    Sprite s;
    u32 x1, y1, x2, y2, z;
  };
  const Case cases[] = {
      {"full screen", {0, 0, 640, 448, 1.0f}, 0x6C00, 0x7900, 0x9400, 0x8700, 1},
      {"odd height: a half line", {0, 0, 1, 1, 0}, 0x6C00, 0x7900, 0x6C10, 0x7908, 0},
      {"fractions truncate", {0.03f, 0, 0, 0, 0}, 0x6C00, 0x7900, 0x6C00, 0x7900, 0},
      {"left of the picture", {-1729.0f, 0, 0, 0, 0}, 0xFFFFFFF0, 0x7900, 0xFFFFFFF0, 0x7900, 0},
      {"depth 1.9", {0, 0, 0, 0, 1.9f}, 0x6C00, 0x7900, 0x6C00, 0x7900, 1},
      {"depth -0.5", {0, 0, 0, 0, -0.5f}, 0x6C00, 0x7900, 0x6C00, 0x7900, 0},
      {"depth 3e9 saturates", {0, 0, 0, 0, 3.0e9f}, 0x6C00, 0x7900, 0x6C00, 0x7900, 0x7FFFFFFF},
      {"a point inside", {100, 41, 50, 20, 7.0f}, 0x7240, 0x7A48, 0x7560, 0x7AE8, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Word 2 and word 3 of each position hold garbage first.
    for (u32 i = 0; i < 24; ++i) Put32(kOut + 4 * i, 0x7F7FFFFF);
    lifted::Context ctx = WriterContext(0, k.s);
    CallGuest(ctx, game::kSpriteWriter, Returns::kWord);
    // Without texture coordinates the positions are the second and fourth quadwords. Their last
    // word must be written as 0, whatever the buffer held before.
    EXPECT_EQ(GetWords(kOut + 16, 4), (std::vector<u32>{k.x1, k.y1, k.z, 0}));
    EXPECT_EQ(GetWords(kOut + 48, 4), (std::vector<u32>{k.x2, k.y2, k.z, 0}));
  }
}

// The argument is the packet's end address, and the length is its distance from the current base
// in whole quadwords: 40 bytes send 2, 8 bytes send none. With nothing to send the index must not
// flip, or the next packet would go to the other buffer.
TEST(Sender, SendsTheWholeQuadwordsFromTheCurrentBaseAndFlips) {
  struct Case {
    u32 index, offset;
    bool sends;
    u32 qwc;
  };
  const Case cases[] = {{0, 0, false, 0}, {0, 8, false, 0}, {0, 40, true, 2}, {1, 40, true, 2}, {1, 16, true, 1},
                        {0, 0x800, true, 0x80}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.index << " +" << k.offset);
    Rows rows({game::kSender});
    StandIns s;
    s.Add(game::kGifSend);
    LayBuffers(k.index);
    const u32 base = BufferOf(k.index);
    Call(game::kSender, {base + k.offset});
    if (k.sends) {
      ASSERT_EQ(s.Calls(game::kGifSend).size(), 1u);
      const RecordedCall& r = s.Calls(game::kGifSend)[0];
      EXPECT_EQ(r.Arg(0), Arg32(base));
      EXPECT_EQ(r.Arg(1), k.qwc);
      // A return address inside the sender: this is a normal call and no tail call, because the
      // flip still has to follow.
      EXPECT_EQ(r.Ra(), 0x002487ACu);
      EXPECT_EQ(Get32(game::kBufferIndex), 1 - k.index);
    } else {
      EXPECT_TRUE(s.Calls(game::kGifSend).empty());
      EXPECT_EQ(Get32(game::kBufferIndex), k.index);
    }
  }
}

// The distance is signed: an end 32 bytes below the base counts as nothing to send and not as a
// huge length.
TEST(Sender, AnEndBelowTheBaseSendsNothing) {
  Rows rows({game::kSender});
  StandIns s;
  s.Add(game::kGifSend);
  LayBuffers(1);
  Call(game::kSender, {kBuffer1 - 32});
  EXPECT_TRUE(s.Calls(game::kGifSend).empty());
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
}

// The sender stores 1 minus the index it finds after the send. Had it kept the 0 from before, it
// would store 1 here.
TEST(Sender, TheIndexIsReadAgainAfterTheSend) {
  // A send that leaves the index 1 (as another sender would) makes this one store 0.
  Rows rows({game::kSender});
  StandIns s;
  s.Add(game::kGifSend, [](lifted::Context&) { Put32(game::kBufferIndex, 1); });
  LayBuffers(0);
  Call(game::kSender, {kBuffer0 + 16});
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
}

// A flat sprite packet in the current buffer, written by the writer; the sender's end address.
u32 WriteFlatSprite(u32 colour_address, const Sprite& s) {
  // The base comes from the current index, so a flip by the sender moves the next packet to the
  // other buffer without the caller's help.
  const u32 base = BufferOf(Get32(game::kBufferIndex));
  // The tag fills the first quadword, so the writer starts at base + 16 and its four quadwords end
  // at base + 80.
  PutWords(base, {0x8002, 0x20034000, 0x51, 0});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {base + 16, 0, colour_address});
  for (int i = 0; i < 5; ++i) SetFloatArg(ctx, i, (&s.x)[i]);
  return static_cast<u32>(CallGuest(ctx, game::kSpriteWriter, Returns::kWord).v0);
}

// Runs writer, sender, transfer and software GS together, then checks pixels instead of recorded
// calls. Two packets are sent so that both buffers and both directions of the flip are covered.
TEST(SenderOnGs, TheGameLayersOverrideSendsTheSpriteIntoTheGs) {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  // The expected columns are the plain layout x, 100 to 150, which the test pairs with the 4:3
  // setting.
  zo2zori::SetSetting("aspect", "4:3");
  gs::Gs& gs = direct2d::MenuGs();
  LayBuffers(0);
  PutWords(kColour, {0x10, 0x20, 0x30, 0x80});
  const u32 end = WriteFlatSprite(kColour, {100, 40, 50, 20, 0});
  EXPECT_EQ(end, kBuffer0 + 80);
  Call(game::kSender, {end});
  gs.Finish();
  EXPECT_EQ(direct2d::WrongPixels(gs, 100, 20, 150, 30, 0x80302010), 0u)
      << "x 100 to 150, lines 20 to 30 (layout y halved)";
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "the transfer has ended";
  // The next packet is built in buffer 1 and sent from there; the first one is left as it was.
  const std::vector<u32> first = GetWords(kBuffer0, 20);
  PutWords(kColour, {0x40, 0x50, 0x60, 0x80});
  const u32 second = WriteFlatSprite(kColour, {0, 0, 10, 4, 0});
  EXPECT_EQ(second, kBuffer1 + 80);
  Call(game::kSender, {second});
  gs.Finish();
  EXPECT_EQ(direct2d::FramePixel(gs, 0, 0), 0x80605040u);
  // The sprite is 10 units wide from x 0, so column 9 is its last and column 10 keeps the fill
  // colour.
  EXPECT_EQ(direct2d::FramePixel(gs, 10, 0), direct2d::kFill);
  EXPECT_EQ(GetWords(kBuffer0, 20), first);
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
}

// Eight bytes are less than a quadword, so the real path must leave the picture, the index and the
// transfer count alone.
TEST(SenderOnGs, NothingWrittenMeansNothingSent) {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  zo2zori::SetSetting("aspect", "4:3");
  gs::Gs& gs = direct2d::MenuGs();
  LayBuffers(1);
  Call(game::kSender, {kBuffer1 + 8});
  gs.Finish();
  EXPECT_EQ(direct2d::WrongPixels(gs, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  EXPECT_EQ(Get32(0x1000A020), 0u) << "no count written";
}

}  // namespace
}  // namespace zo2zori::testing
