// Tests of the script text overlay slice (generated/guest/lifted_008/001a02d0.cpp): the window
// bar's sprites, the digit coordinates, the countdown step, the empty routines, the translucent
// rectangle's packet, the overlay clears, the per-frame driver's opening, typing, close rules and
// closing, and the part value total against part_total_model.py.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Runs single guest routines on a test context and compares the registers, guest memory and calls
// they leave with worked values. The usual pattern registers the routine under test through Rows
// and answers its callees with StandIns, which record order, arguments and return addresses and
// copy memory at the moment of a call. PutOverlay writes the record that the driver and the text
// renderer share: Frame then steps the driver over it frame by frame, while RunText makes one
// renderer call. The part total is also checked against a Python model fed with the same input
// strings.
constexpr u32 kDigits = 0x001A0570, kCountStep = 0x001A05E0, kRect = 0x001A0CC8;
constexpr u32 kClear1 = 0x001A0F08;
// Scratch guest address for the four floats of the digit test, in the order s0, t0, s1, t1.
constexpr u32 kRecord = 0x01C00000;

// ---- the window bar ----

TEST(WindowBar, ThreeSpritesAtTheHeight) {
  Rows rows({game::kWindowBar});
  // The first of these six floats is the K of the height formula, the second the top t of all
  // three sprites. The values differ from one another, so a load from the wrong slot shows up in
  // the expected coordinates.
  PutF32(0x0043F850, 0.5f);
  PutF32(0x0043F854, 0.125f);
  PutF32(0x0043F858, 0.0f);
  PutF32(0x0043F85C, 0.25f);
  PutF32(0x0043F860, 0.625f);
  PutF32(0x0043F864, 1.0f);
  struct Case {
    u32 a2;
    float t1;  // a2 x K / 64
  };
  // The height is taken unsigned: 0x8030 is 32816, and 32816 x 0.5 / 64 = 256.375, where a
  // sign-extended halfword would give a negative t. Height 0 still sends three sprites, with equal
  // top and bottom.
  for (const Case& k : {Case{64, 0.5f}, Case{8, 0.0625f}, Case{0, 0.0f}, Case{0x8030, 256.375f}}) {
    SCOPED_TRACE(k.a2);
    StandIns stand_ins;
    stand_ins.Add(game::kAlphaPreset);
    stand_ins.Add(game::kSetUpSprite);
    // The three calls pass the same stack address, so the block has to be copied at each call;
    // read afterwards, it could show no more than the last sprite. The 64 bytes span colour (+0),
    // corners (+16) and texture coordinates (+48).
    stand_ins.Capture(game::kSetUpSprite, {StandIns::AtRegister(lifted::kA0, 64)});
    Context ctx = NewGuestContext();
    // Registers f20 and f21 belong to the caller, so the routine has to bring these marks back
    // unchanged if it uses them.
    ctx.fpr[20] = 0x11111111;
    ctx.fpr[21] = 0x22222222;
    SetArgs(ctx, {72, 152, k.a2});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kWindowBar);
    EXPECT_EQ(ctx.fpr[20], 0x11111111u);
    EXPECT_EQ(ctx.fpr[21], 0x22222222u);
    // With the channel and the GIF idle, the wait at the end takes a single pass.
    EXPECT_EQ(heads.Count(0x001A0508), 1u);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kAlphaPreset, game::kSetUpSprite, game::kSetUpSprite, game::kSetUpSprite}));
    const RecordedCall& blend = stand_ins.Calls(game::kAlphaPreset)[0];
    const u64 want_blend[6] = {0, 1, 0, 1, 0, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(blend.Arg(i), want_blend[i]);
    EXPECT_EQ(blend.Ra(), 0x001A0358u);
    // Less the origin 0x6C00 and divided by 16, the edges lie at 0, 64, 464 and 496 pixels from x:
    // a 64-pixel left end, a 400-pixel middle and a 32-pixel right end. Each sprite starts where
    // the one before it stops, so the bar has no gap.
    const u32 x0[] = {72 * 16 + 0x6C00, 72 * 16 + 0x7000, 72 * 16 + 0x8900};
    const u32 x1[] = {72 * 16 + 0x7000, 72 * 16 + 0x8900, 72 * 16 + 0x8B00};
    const float s0[] = {0.0f, 0.5f, 0.75f}, s1[] = {0.25f, 0.625f, 1.0f};
    // Return addresses tie each recorded call to its own call site, which arguments alone would
    // not do.
    const u32 ras[] = {0x001A0404, 0x001A047C, 0x001A04F4};
    for (int i = 0; i < 3; ++i) {
      const RecordedCall& call = stand_ins.Calls(game::kSetUpSprite)[i];
      EXPECT_EQ(call.Ra(), ras[i]);
      EXPECT_EQ(call.Arg(0), kTestSp - 224);
      EXPECT_EQ(call.Arg(1), kTestSp - 224 + 16);
      EXPECT_EQ(call.Arg(2), 0x4007F805DD30B940ull);
      EXPECT_EQ(call.Arg(3), kTestSp - 224 + 48);
      EXPECT_EQ(call.Arg(4), 0x302B4000u);
      EXPECT_EQ(call.Arg(5), 1u);
      u32 w[16];
      std::memcpy(w, call.windows[0].data(), 64);
      // Four colour words, two corners of four words and the s, t pairs. The bottom edge adds
      // 0x790 before the multiplication by 16, which is the same origin as 0x7900 added after it;
      // with a2 = 0 both edges come to 33408.
      const u32 want[16] = {0x70, 0x70, 0x70, 0x70, x0[i], 152 * 16 + 0x7900, 0x124F7F0, 0,
                            x1[i], (152 + k.a2 + 0x790) * 16, 0x124F7F0, 0, Bits(s0[i]), Bits(0.125f),
                            Bits(s1[i]), Bits(k.t1)};
      for (int j = 0; j < 16; ++j) EXPECT_EQ(w[j], want[j]) << i << " word " << j;
    }
  }
  // The borderless bit: nothing at all.
  StandIns none;
  none.Add(game::kAlphaPreset);
  none.Add(game::kSetUpSprite);
  Context ctx = NewGuestContext();
  // 0x140 is height 0x40 with bit 0x100 set. The bit has to end the routine before the blend
  // set-up and also before the wait, hence no loop heads either.
  SetArgs(ctx, {72, 152, 0x140});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kWindowBar);
  EXPECT_TRUE(none.Order().empty());
  EXPECT_EQ(heads.Heads().size(), 0u);
}

TEST(WindowBar, WaitsForTheGif) {
  Rows rows({game::kWindowBar});
  StandIns stand_ins;
  stand_ins.Add(game::kAlphaPreset);
  stand_ins.Add(game::kSetUpSprite);
  ScriptedRegister chcr(0x1000A000);
  // 0x100 is the running bit of the GIF channel's control register. The script gives two busy
  // reads before it turns idle, and the GIF status fake then adds two busy answers of its own.
  chcr.Reads({0x100, 0x100, 0, 0});
  GifStatFake gif(2);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0, 16});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kWindowBar);
  // Two busy channel reads, then two busy GIF reads: five passes.
  EXPECT_EQ(heads.Count(0x001A0508), 5u);
}

// ---- the small routines ----

TEST(SmallOverlayRoutines, DigitCoordinates) {
  // The s coordinate is (ch - '0') / 8 and the cell is 1/8 wide. '0' to '7' use t from 0 to 0.375
  // and return 0, while '8' and '9' use t from 0.5 to 0.875 and return 1. s is not wrapped for the
  // second row: '9' gives 9 / 8 = 1.125.
  Rows rows({kDigits});
  struct Case {
    char ch;
    u32 v0;
    float s0, t0, s1, t1;
  };
  // 'A' and '/' lie outside the digits: s is still worked out, (65 - 48) / 8 = 2.125 and (47 - 48)
  // / 8 = -0.125, but t is not written and keeps its earlier value.
  for (const Case& k : {Case{'7', 0, 0.875f, 0.0f, 1.0f, 0.375f}, Case{'0', 0, 0.0f, 0.0f, 0.125f, 0.375f},
                        Case{'9', 1, 1.125f, 0.5f, 1.25f, 0.875f}, Case{'8', 1, 1.0f, 0.5f, 1.125f, 0.875f},
                        Case{'A', 0, 2.125f, -1.0f, 2.25f, -2.0f}, Case{'/', 0, -0.125f, -1.0f, 0.0f, -2.0f}}) {
    SCOPED_TRACE(k.ch);
    // Marks in the two t slots, so that a character for which t is not stored can be told from one
    // that stores 0.
    PutF32(kRecord + 4, -1.0f);
    PutF32(kRecord + 12, -2.0f);
    Context ctx = NewGuestContext();
    // The 0x1200 above the character shows that the routine looks at the low byte of a1 alone.
    SetArgs(ctx, {kRecord, 0x1200u | static_cast<u8>(k.ch)});
    const GuestResult r = CallGuest(ctx, kDigits, Returns::kWord);
    EXPECT_EQ(static_cast<u32>(r.v0), k.v0);
    EXPECT_EQ(GetF32(kRecord), k.s0);
    EXPECT_EQ(GetF32(kRecord + 4), k.t0);
    EXPECT_EQ(GetF32(kRecord + 8), k.s1);
    EXPECT_EQ(GetF32(kRecord + 12), k.t1);
    // The caller also sees s1 in f0 and s0 in f1, so these leftovers count as part of the result.
    EXPECT_EQ(ctx.fpr[0], Bits(k.s1));
    EXPECT_EQ(ctx.fpr[1], Bits(k.s0));
  }
}

// The counter goes down by 6 a call and takes the reload value once it is no longer above 0: 7
// becomes 1 and stays, 100 becomes 94, and 2 ends as the reload 30. The reload halfword itself
// must not change, and 60 is both returned and stored at 0x00440A70.
TEST(SmallOverlayRoutines, CountdownStep) {
  Rows rows({kCountStep, 0x001A0568, 0x001A0C88, 0x001A0C90, 0x001A0C98, 0x001A0CA0, 0x001A0CA8, 0x001A0CB0,
            0x001A0CB8, 0x001A0CC0});
  struct Case {
    i16 count;
    u32 a0;
    u16 reload;
    i16 after;
  };
  for (const Case& k :
       {Case{2, 1, 30, 30}, Case{7, 0, 30, 1}, Case{6, 0, 0, 0}, Case{-3, 5, 9, 9}, Case{100, 0, 9, 94}}) {
    Put16(game::kModeRecord, static_cast<u16>(k.count));
    Put16(0x002B67D2, k.reload);
    Put32(0x00440A70, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0});
    EXPECT_EQ(CallGuest(ctx, kCountStep, Returns::kWord).Word(), 60);
    EXPECT_EQ(static_cast<i16>(Get16(game::kModeRecord)), k.after) << k.count;
    EXPECT_EQ(Get16(0x002B67D2), k.reload);
    EXPECT_EQ(Get32(0x00440A70), 60u);
  }
  // The empty routines must leave all general registers and both watched memory ranges as they
  // were. The snapshot is taken before the call, and an empty description means no difference.
  for (u32 a : {0x001A0568u, 0x001A0C88u, 0x001A0C90u, 0x001A0C98u, 0x001A0CA0u, 0x001A0CA8u, 0x001A0CB0u,
                0x001A0CB8u, 0x001A0CC0u}) {
    Context ctx = NewGuestContext();
    const Context before = ctx;
    MemorySnapshot snap({{0x002B67D0, 16}, {game::kOverlay, 0x40}});
    CallGuest(ctx, a);
    EXPECT_EQ(std::memcmp(ctx.gpr, before.gpr, sizeof(ctx.gpr)), 0) << a;
    EXPECT_EQ(snap.Describe(), "");
  }
}

// ---- the translucent rectangle ----

TEST(TranslucentRectangle, PacketFlipAndWait) {
  Rows rows({kRect});
  struct Case {
    u32 buffer;
    i32 x, y, w, h;
    u32 rgb, alpha;
  };
  // The second case has a buffer that is not 16-byte aligned, a size of zero and an alpha wider
  // than a byte, which goes into the packet whole. The third has a negative size: x1 = (50 - 20) x
  // 16 + 0x6C00 = 0x6DE0, left of x0 = 0x6F20, and the corners are neither swapped nor clamped.
  for (const Case& k :
       {Case{0x01C50000, 10, 20, 100, 50, 0x123456, 0x80}, Case{0x01C50103, 0, 0, 0, 0, 0xFF00FF, 0x1C0},
        Case{0x01C50000, 50, 50, -20, -10, 0x000001, 0x20}}) {
    SCOPED_TRACE(k.buffer);
    StandIns stand_ins;
    stand_ins.Add(game::kAlphaPreset);
    stand_ins.Add(game::kGifSend);
    stand_ins.Capture(game::kGifSend, {StandIns::AtRegister(lifted::kSp, 48)});
    // Index 1 selects the second buffer start, which is the word at 0x004407A4. The first start
    // gets a different address, so a packet built in the wrong buffer would be noticed.
    Put32(game::kBufferIndex, 1);
    Put32(game::kBufferStarts, 0x01C60000);
    Put32(0x004407A4, k.buffer);
    // 96 bytes are filled although the packet takes 80, so that the word just past its end can
    // show that nothing was written there.
    Poison(k.buffer, 96);
    ScriptedRegister chcr(0x1000A000);
    chcr.Reads({0x100, 0});
    GifStatFake gif(1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {static_cast<u32>(k.x), static_cast<u32>(k.y), static_cast<u32>(k.w), static_cast<u32>(k.h), k.rgb,
                  k.alpha});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, kRect, Returns::kWordPair);
    // v0 and v1 are what the wait leaves behind: a final idle status of 0 and the address of the
    // GIF status register.
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(static_cast<u32>(r.v1), 0x10003020u);
    EXPECT_EQ(heads.Count(kRect), 3u);  // channel busy, GIF busy, idle
    ASSERT_TRUE(CallsAre(stand_ins, {game::kAlphaPreset, game::kGifSend}));
    const RecordedCall& blend = stand_ins.Calls(game::kAlphaPreset)[0];
    // The last argument is 0 here, where the window bar passes 1.
    const u64 want_blend[6] = {0, 1, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(blend.Arg(i), want_blend[i]);
    const RecordedCall& send = stand_ins.Calls(game::kGifSend)[0];
    EXPECT_EQ(send.Arg(0), k.buffer);
    EXPECT_EQ(send.Arg(1), 5u);
    EXPECT_EQ(send.Sp(), kTestSp - 160);
    const u32 r8 = (k.rgb >> 16) & 0xFF, g8 = (k.rgb >> 8) & 0xFF, b8 = k.rgb & 0xFF;
    const u32 x0 = static_cast<u32>(k.x) * 16 + 0x6C00, y0 = static_cast<u32>(k.y) * 16 + 0x7900;
    const u32 x1 = static_cast<u32>(k.x + k.w) * 16 + 0x6C00, y1 = static_cast<u32>(k.y + k.h) * 16 + 0x7900;
    // One tag quadword followed by two pairs of colour and corner: 20 words, 80 bytes, matching
    // the 5 quadwords given to the send. The colour is repeated for the second corner.
    const u32 packet[20] = {0x00008002, 0x20234000, 0x41, 0, r8, g8, b8, k.alpha, x0, y0, 0, 0,
                            r8, g8, b8, k.alpha, x1, y1, 0, 0};
    for (u32 i = 0; i < 20; ++i) EXPECT_EQ(Get32(k.buffer + 4 * i), packet[i]) << i;
    EXPECT_EQ(Get32(k.buffer + 80), 0xCDCDCDCDu);
    // The routine also builds colour and corners in its own frame, with the colour held once; they
    // are captured at the send because the frame is gone after the return.
    const u32 frame[12] = {r8, g8, b8, k.alpha, x0, y0, 0, 0, x1, y1, 0, 0};
    u32 seen[12];
    std::memcpy(seen, send.windows[0].data(), 48);
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(seen[i], frame[i]) << i;
    // The index has flipped from 1 to 0 for the next packet, and 0x700000E0 holds the address just
    // after this one.
    EXPECT_EQ(Get32(game::kBufferIndex), 0u);
    EXPECT_EQ(Get32(0x700000E0), k.buffer + 80);
  }
}

// ---- the overlay clears and the driver ----

TEST(OverlayDriver, ClearsLeaveTheRest) {
  Rows rows({kClear1, game::kOverlayClear});
  // Both routines must clear the same fields and leave the same v0 and v1, so one set of checks
  // serves for both.
  for (u32 routine : {kClear1, game::kOverlayClear}) {
    Poison(game::kOverlay, 0x50, 0x5A);
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, routine, Returns::kWordPair);
    EXPECT_EQ(static_cast<u32>(r.v0), game::kOverlay);
    EXPECT_EQ(static_cast<u32>(r.v1), 0x003F0000u);
    for (u32 off = 0; off < 0x50; off += 2) {
      // Cleared are state, count, hold counter, pause, height, alpha and fade. Style, hold time,
      // revealed count, delay counter and delay keep their old values, so whoever starts a new
      // text has to set those.
      const bool cleared = off < 8 || off == 0x0E || off == 0x10 || off == 0x12 || off == 0x18 || off == 0x1A;
      EXPECT_EQ(Get16(game::kOverlay + off), cleared ? 0u : 0x5A5Au) << off;
    }
  }
}

// The typing table: kind 0 reveal unless frozen, 1 reveal now, 2 pause, 3 set speed, 4 the clamp,
// 5 restart delay, 6 a routine outside.
constexpr u32 kOutside = 0x00300000;
// An entry's upper halfword is its kind and picks one of these seven code addresses; the lower
// halfword is its value, so 0x00030002 is "set speed" with 2.
void PutTypingTable() {
  const u32 targets[7] = {0x001A128C, 0x001A12B4, 0x001A12C0, 0x001A12CC, 0x001A12E0, 0x001A12A4, kOutside};
  for (u32 i = 0; i < 7; ++i) Put32(0x00434A20 + 4 * i, targets[i]);
}

// The members are in the order of the guest record, and the tests fill them by position, so a
// member added or moved here shifts the meaning of every initialiser list.
struct Overlay {
  u32 state = 0, count = 0;
  u16 style = 0;
  i16 hold = 0, revealed = 0, held_for = 0, pause = 0, height = 0, delay_counter = 0, delay = 0, alpha = 0, fade = 0;
};

void PutOverlay(const Overlay& o, const std::vector<u32>& entries) {
  // Zeroes the header and the room for 128 entry words first. Entries past the given list
  // therefore read as 0, which some cases rely on.
  Poison(game::kOverlay, 0x240, 0);
  Put32(game::kOverlay, o.state);
  Put32(game::kOverlay + 4, o.count);
  const u16 h[10] = {o.style, static_cast<u16>(o.hold), static_cast<u16>(o.revealed), static_cast<u16>(o.held_for),
                     static_cast<u16>(o.pause), static_cast<u16>(o.height), static_cast<u16>(o.delay_counter),
                     static_cast<u16>(o.delay), static_cast<u16>(o.alpha), static_cast<u16>(o.fade)};
  // The ten halfwords lie from +8 to +0x1A: style 8, hold A, revealed C, hold counter E, pause 10,
  // height 12, delay counter 14, delay 16, alpha 18, fade 1A. The checks with Field use these
  // offsets.
  for (u32 i = 0; i < 10; ++i) Put16(game::kOverlay + 8 + 2 * i, h[i]);
  for (u32 i = 0; i < entries.size(); ++i) Put32(game::kOverlay + 0x40 + 4 * i, entries[i]);
}

// Reads signed, so a counter that ran below zero shows as negative and not as a large number.
i16 Field(u32 off) { return static_cast<i16>(Get16(game::kOverlay + off)); }

// One frame; the calls it made as "bar:<a2> text:<a0>", then "=> v0".
std::string Frame(StandIns& s, u32 held = 0, u32 complement = 0, std::vector<std::string>* slips = nullptr) {
  // A press is new when its bit is set both in the held buttons and in the complement; with the
  // default of 0 for both, no button acts.
  Put32(game::kFrameLoopButtons, held);
  Put32(game::kNotHeld0, complement);
  const size_t before = s.Order().size();
  Context ctx = NewGuestContext();
  // With a slips list the call goes through the checked variant, which hands back breaches of the
  // calling convention for the test to inspect.
  const GuestResult r = slips ? CallGuestChecked(ctx, game::kTextOverlayDriver, Returns::kWord, slips)
                              : CallGuest(ctx, game::kTextOverlayDriver, Returns::kWord);
  std::ostringstream out;
  size_t bars = 0, texts = 0;
  for (size_t i = 0; i < before; ++i) (s.Order()[i] == game::kWindowBar ? bars : texts) += 1;
  for (size_t i = before; i < s.Order().size(); ++i) {
    if (s.Order()[i] == game::kWindowBar) {
      const RecordedCall& c = s.Calls(game::kWindowBar)[bars++];
      EXPECT_EQ(c.Arg(0), 72u);
      EXPECT_EQ(c.Arg(1), 152u);
      out << "bar:" << std::hex << static_cast<u32>(c.Arg(2)) << std::dec << " ";
    } else if (s.Order()[i] == game::kOverlayText) {
      out << "text:" << std::hex << static_cast<u32>(s.Calls(game::kOverlayText)[texts++].Arg(0)) << std::dec << " ";
    } else {
      out << "outside ";
    }
  }
  out << "=> " << r.Word();
  return out.str();
}

void AddDriverStandIns(StandIns& s) {
  s.Add(game::kWindowBar);
  s.Add(game::kOverlayText);
  s.Add(kOutside, StandIns::Returns(7));  // the code outside answers for the driver
}

TEST(OverlayDriver, OffOpeningAndTyping) {
  Rows rows({game::kTextOverlayDriver});
  PutTypingTable();
  StandIns s;
  AddDriverStandIns(s);
  // State 0 draws nothing and returns 0 even though the count is 2.
  PutOverlay({0, 2, 0x0100}, {});
  EXPECT_EQ(Frame(s), "=> 0");
  // Opening from a cleared record: 8 .. 56 bar only; 64 types and draws the text, one bar.
  PutOverlay({1, 3, 0x0102, 0, 0, 0, 0, 0, 0, 0, 40, 7}, {0x00010041, 0x00010042, 0x00000043});
  // The height grows by 8 a frame. The bar's argument joins the upper byte of the style to the
  // height, so 0x0102 at height 8 gives 0x108. The old alpha 40 and fade 7 are replaced by 0 and 1
  // while the bar opens.
  for (u32 h = 8; h < 64; h += 8) {
    std::ostringstream want;
    want << "bar:" << std::hex << (0x100 | h) << " => 1";
    EXPECT_EQ(Frame(s), want.str());
    EXPECT_EQ(Field(0x1A), 1);
  }
  EXPECT_EQ(Field(0x18), 0);
  // The eighth frame reaches 64 = 0x40. The text routine gets the whole style, 0x102, where the
  // bar gets only its upper byte.
  EXPECT_EQ(Frame(s), "bar:140 text:102 => 1");
  EXPECT_EQ(Field(0x0C), 1);  // kind 1: revealed at once
  EXPECT_EQ(Field(0x18), 8);  // the text fade rises
  // Typing on: bar at 0x40 now, kind 1 again, then kind 0 restarts the delay of 0.
  EXPECT_EQ(Frame(s), "bar:140 text:102 => 1");
  EXPECT_EQ(Field(0x0C), 2);
  EXPECT_EQ(Frame(s), "bar:140 text:102 => 1");
  EXPECT_EQ(Field(0x0C), 3);
  // All revealed; mode 2 has no close rule; the word after the last entry (0) is clamped.
  EXPECT_EQ(Frame(s), "bar:140 text:102 => 1");
  EXPECT_EQ(Field(0x0C), 3);
  EXPECT_EQ(Field(0x12), 64);
}

TEST(OverlayDriver, PauseSpeedFreezeAndOutside) {
  Rows rows({game::kTextOverlayDriver});
  PutTypingTable();
  StandIns s;
  AddDriverStandIns(s);
  // Set speed 2 (kind 3), then kind 0 reveals and restarts the delay, pause 2 (kind 2), kind 7.
  PutOverlay({1, 5, 0x0000, 0, 1, 0, 0, 64}, {0, 0x00030002, 0x00000041, 0x00020002, 0x00070000, 0x00010041});
  // Revealed starts at 1 because 0 in state 1 takes the opening path. The revealed count is also
  // the index of the next entry, so this frame handles entry 1: the delay becomes 2 and the count
  // moves on to 2.
  Frame(s);
  EXPECT_EQ(Field(0x16), 2);
  EXPECT_EQ(Field(0x0C), 2);
  Frame(s);  // kind 0: revealed 3, delay counter 2
  EXPECT_EQ(Field(0x0C), 3);
  EXPECT_EQ(Field(0x14), 2);
  Frame(s);
  Frame(s);  // the delay runs down: 1, 0
  EXPECT_EQ(Field(0x14), 0);
  EXPECT_EQ(Field(0x0C), 3);
  Frame(s);  // the pause entry: pause counter 2
  EXPECT_EQ(Field(0x10), 2);
  EXPECT_EQ(Field(0x0C), 3);
  Frame(s);  // 1
  EXPECT_EQ(Field(0x10), 1);
  Frame(s);  // 0: the pause ends and the entry is passed
  EXPECT_EQ(Field(0x10), 0);
  EXPECT_EQ(Field(0x0C), 4);
  // Kind 7 lies past the seven table slots, so no jump is taken and the revealed count stays at 4.
  Frame(s);  // kind 7: only the clamp
  EXPECT_EQ(Field(0x0C), 4);
  // Frozen: kind 0 does not reveal.
  PutOverlay({1, 2, 0x0000, 0, 1, 0, 0, 64, 0, 5}, {0, 0x00000041, 0x00060000});
  Put32(game::kFreeze, 3);
  // While frozen, kind 0 still restarts the delay counter, here from the delay of 5; only the step
  // of the revealed count is left out.
  Frame(s);
  EXPECT_EQ(Field(0x0C), 1);
  EXPECT_EQ(Field(0x14), 5);
  // Cleared again, since the freeze word lies outside the overlay record and PutOverlay does not
  // reset it.
  Put32(game::kFreeze, 0);
  // An entry past the count with a kind reaching outside: the call leaves there, with the
  // driver's frame still open (sp 48 below the caller's), as the guest's jump leaves it.
  PutOverlay({1, 2, 0x0000, 0, 2, 0, 0, 64}, {0, 0, 0x00060000});
  std::vector<std::string> slips;
  EXPECT_EQ(Frame(s, 0, 0, &slips), "outside => 7");
  ASSERT_EQ(s.Calls(kOutside).size(), 1u);
  EXPECT_EQ(s.Calls(kOutside)[0].Sp(), kTestSp - 48);
  // The one expected breach is the stack pointer, since the driver's epilogue is not run on this
  // way out.
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_NE(slips[0].find("sp"), std::string::npos) << slips[0];
}

TEST(OverlayDriver, ButtonCloseRule) {
  Rows rows({game::kTextOverlayDriver});
  PutTypingTable();
  struct Case {
    u16 style;
    u32 closed_state;
  };
  // Bit 4 of the style decides what a close leads to: without it state 3, which keeps the bar
  // standing, with it state 2, which shrinks the bar away.
  for (const Case& k : {Case{0x0000, 3}, Case{0x0010, 2}}) {
    StandIns s;
    AddDriverStandIns(s);
    // The delay counter of 9 keeps typing from advancing during these few frames, so each change
    // of the revealed count comes from the button.
    PutOverlay({1, 3, k.style, 0, 1, 0, 0, 64, 9}, {0x00000041, 0x00000042, 0x00000043});
    // Held from before (complement clear): nothing.
    Frame(s, 0x2000, 0);
    EXPECT_EQ(Field(0x0C), 1);
    // A new press while typing: the whole text.
    Frame(s, 0x2000, 0xFFFF);
    EXPECT_EQ(Field(0x0C), 3);
    // Another button: nothing.
    Frame(s, 0x4000, 0xFFFF);
    EXPECT_EQ(Get32(game::kOverlay), 1u);
    // A new press with all shown: closed; the frame still draws both.
    std::ostringstream want;
    want << "bar:" << std::hex << ((k.style & 0xFF00) | 0x40) << " text:" << k.style << std::dec << " => "
         << k.closed_state;
    EXPECT_EQ(Frame(s, 0x2000, 0xDFFF | 0x2000), want.str());
    EXPECT_EQ(Get32(game::kOverlay), k.closed_state);
    // Closing empties the count and the revealed count in the same frame that still draws the
    // text.
    EXPECT_EQ(Get32(game::kOverlay + 4), 0u);
    EXPECT_EQ(Field(0x0C), 0);
  }
}

TEST(OverlayDriver, TimedCloseRuleAndFades) {
  Rows rows({game::kTextOverlayDriver});
  PutTypingTable();
  StandIns s;
  AddDriverStandIns(s);
  // Mode 17, hold time 2, all revealed, alpha rising from 96.
  PutOverlay({1, 1, 0x0011, 2, 1, 0, 0, 64, 0, 0, 96, 1}, {0x00000041});
  // Hold counter before each frame: 0, 1, 2 (no close, 2 < 2 false), 3: close.
  Frame(s);
  EXPECT_EQ(Field(0x0E), 1);
  // The fade turns when the hold time is less than the hold counter + 16. At 8 a frame, a full
  // alpha of 128 needs those 16 frames to reach 0.
  EXPECT_EQ(Field(0x1A), 2);  // 2 < 0 + 16: the fade turns at once
  EXPECT_EQ(Field(0x18), 88);
  Frame(s);
  Frame(s);
  EXPECT_EQ(Field(0x0E), 3);
  EXPECT_EQ(Get32(game::kOverlay), 1u);
  EXPECT_EQ(Frame(s), "bar:40 text:11 => 2");
  EXPECT_EQ(Field(0x0E), 0);
  EXPECT_EQ(Get32(game::kOverlay + 4), 0u);
  // Four frames of falling alpha: 96, 88, 80, 72, 64.
  EXPECT_EQ(Field(0x18), 64);
  // Closing from 64: 56 .. 8 return 1, 0 returns 0 with the state off.
  for (u32 h = 56; h >= 8; h -= 8) {
    std::ostringstream want;
    want << "bar:" << std::hex << h << " => 1";
    EXPECT_EQ(Frame(s), want.str());
  }
  EXPECT_EQ(Frame(s), "bar:0 => 0");
  EXPECT_EQ(Get32(game::kOverlay), 0u);
  // The fade limits: rising stops at 128, falling at 0.
  PutOverlay({1, 1, 0x0002, 0, 1, 0, 0, 64, 0, 0, 124, 1}, {0x00000041});
  Frame(s);
  EXPECT_EQ(Field(0x18), 128);
  PutOverlay({1, 1, 0x0002, 0, 1, 0, 0, 64, 0, 0, 4, 2}, {0x00000041});
  Frame(s);
  EXPECT_EQ(Field(0x18), 0);
}

TEST(OverlayDriver, HeldAndNewBlock) {
  Rows rows({game::kTextOverlayDriver});
  PutTypingTable();
  StandIns s;
  AddDriverStandIns(s);
  PutOverlay({3, 0, 0x0100, 0, 0, 0, 0, 0}, {});
  // State 3 draws the bar at the full 0x40 whatever height is stored; here the record holds 0.
  EXPECT_EQ(Frame(s), "bar:140 => 3");
  // The block loader keeps 3: the next frame types at once at height 64.
  Put32(game::kOverlay + 4, 1);
  Put32(game::kOverlay + 0x40, 0x00010041);
  EXPECT_EQ(Frame(s), "bar:140 text:100 => 1");
  EXPECT_EQ(Field(0x12), 64);
  EXPECT_EQ(Field(0x0C), 1);
  // State 1 behind a pause at revealed 0: the opening path grows past 64.
  PutOverlay({1, 2, 0x0000, 0, 0, 0, 3, 64}, {0x00010041, 0x00010041});
  EXPECT_EQ(Frame(s), "bar:48 text:0 => 1");
  EXPECT_EQ(Field(0x12), 72);
}

TEST(OverlayDriver, BudgetSweep) {
  Rows rows({game::kTextOverlayDriver});
  for (u32 first : {0x00010041u, 0x00000041u, 0x00030004u, 0x00070000u}) {
    SCOPED_TRACE(first);
    // All set-up is inside the lambda because a frame changes the record, and each run has to
    // begin from the same state. Revealed 1 makes `first` the entry that is handled.
    BudgetSweep([&](Context& ctx) {
      StandIns s;
      AddDriverStandIns(s);
      PutTypingTable();
      PutOverlay({1, 2, 0x0000, 0, 1, 0, 0, 64}, {0, first, 0x00010041});
      const GuestResult r = CallGuest(ctx, game::kTextOverlayDriver, Returns::kWord);
      std::ostringstream out;
      out << r.Word() << " " << Field(0x0C) << " " << Field(0x14) << " " << Field(0x16) << " " << s.Order().size();
      return out.str();
    });
  }
}

// ---- the part value total ----

constexpr u32 kTable = 0x01C70000, kParts = 0x01C80000;

// Both sides work from the same strings: the test turns them into guest tables and part records,
// and the model gets them on its command line. The outputs are compared as text, one total a line.
TEST(PartTotal, AgainstTheModel) {
  Rows rows({game::kPartsTotal, game::kBonuses, game::kRaised});
  // Entries are index:base:flags, the flags in hex. Each becomes a 128-byte row with the base at
  // +4 and the flags at +24.
  const char* table = "1:10:0x10,2:10:0x30,3:200:0x20,4:7:0x00,5:33:0x1F30,6:0:0x30,7:999:0xFF";
  Put32(game::kPartDataWord, kTable);
  for (const char* entry = table; *entry;) {
    u32 i, base, flags;
    int n = 0;
    std::sscanf(entry, "%u:%u:%x%n", &i, &base, &flags, &n);
    Put16(kTable + 128 * i + 4, static_cast<u16>(base));
    Put16(kTable + 128 * i + 24, static_cast<u16>(flags));
    // %n gives the number of characters the entry took, so the pointer lands on the comma or on
    // the end of the string.
    entry += n;
    if (*entry == ',') ++entry;
  }
  // Each line lists the parts for a0 to a4 as kind:index:percent, and "-" stands for a null
  // pointer. Negative percentages are among them.
  const std::vector<std::string> cases = {
      "- - - - -",
      "1:1:0 - - - -",
      "1:1:0 3:0:15 - - -",
      "1:2:0 3:0:15 4:0:10 - -",
      "0:2:0 3:0:15 - 0:3:0 -",
      "1:2:0 - - 0:3:0 -",
      "- 0:4:50 0:5:-40 - 2:3:0",
      "- 3:0:-30 4:0:-25 2:7:0 1:7:0",
      "1:0:0 0:0:99 0:6:12 0:1:0 5:2:0",
      "1:5:0 4:0:100 3:0:300 - 9:7:0",
  };
  std::ostringstream got, arg;
  for (size_t n = 0; n < cases.size(); ++n) {
    std::istringstream in(cases[n]);
    std::vector<u32> pointers;
    for (u32 k = 0; k < 5; ++k) {
      std::string f;
      in >> f;
      if (f == "-") {
        pointers.push_back(0);
        continue;
      }
      int kind, index, percent;
      std::sscanf(f.c_str(), "%d:%d:%d", &kind, &index, &percent);
      // Parts are 0x100 apart but cases 0x400, so the fifth part of one case has the address of
      // the first part of the next. That works because a case is filled and called before the next
      // one is written.
      const u32 p = kParts + 0x400 * static_cast<u32>(n) + 0x100 * k;
      // Filled with 0xEE so that a read from a wrong offset brings in a large value instead of a
      // harmless 0.
      Poison(p, 0x100, 0xEE);
      // The five records are laid out differently: the kind lies at 136, 129, 129 or 128 and the
      // index at 156, 132 or 136, depending on the argument. The a3 part has no kind byte, so its
      // 0 here is a filler that is never used.
      const u32 kind_at[5] = {136, 129, 129, 0, 128};
      const u32 index_at[5] = {156, 132, 132, 132, 136};
      if (k != 3) Put8(p + kind_at[k], static_cast<u8>(kind));
      Put16(p + index_at[k], static_cast<u16>(index));
      Put16(p + 134, static_cast<u16>(percent));
      pointers.push_back(p);
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, {pointers[0], pointers[1], pointers[2], pointers[3], pointers[4]});
    got << CallGuest(ctx, game::kPartsTotal, Returns::kWord).Word() << "\n";
    arg << (n ? ";" : "") << cases[n];
  }
  std::ostringstream cmd;
  // The single quotes keep the shell from splitting the cases at their spaces and semicolons.
  cmd << "python3 " << ZO2ZORI_SOURCE_DIR << "/tests/lifted/lifted_008/part_total_model.py '" << table << "' '"
      << arg.str() << "'";
  int status = -1;
  const std::string want = CommandOutput(cmd.str(), &status);
  // Checked before the comparison, so that a model that fails to run shows its own output instead
  // of a misleading difference.
  ASSERT_EQ(status, 0) << want;
  EXPECT_EQ(got.str(), want);
}

TEST(PartTotal, HandWorkedCasesAndCalls) {
  Rows rows({game::kPartsTotal});
  Context ctx = NewGuestContext();
  {
  StandIns s;
  // Adds to the word instead of storing it, so the bonuses of both calls gather in one place. A
  // null part adds nothing, which leaves 15 after the two calls.
  s.Add(game::kBonuses, [](Context& c) {
    const u32 part = static_cast<u32>(c.gpr[lifted::kA0]);
    if (part != 0) Put32(static_cast<u32>(c.gpr[lifted::kA1]), Get32(static_cast<u32>(c.gpr[lifted::kA1])) + 15);
  });
  s.Add(game::kRaised, StandIns::Returns(100));
  Poison(kParts, 0x400, 0);
  Put8(kParts + 0x100 + 129, 0);
  Put16(kParts + 0x100 + 132, 5);
  SetArgs(ctx, {0, kParts + 0x100, 0, kParts + 0x300, 0});
  // Two parts are present, a1 and a3, and each raised value is answered with 100, so the total is
  // 200.
  EXPECT_EQ(CallGuest(ctx, game::kPartsTotal, Returns::kWord).Word(), 200);
  ASSERT_TRUE(CallsAre(s, {game::kBonuses, game::kBonuses, game::kRaised, game::kRaised}));
  // The bonuses + 16 and + 24; each raised value the routine writes has its place: the a3 part's
  // + 40 (the a0 part's + 32 is skipped), the a1 part's + 48.
  EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{game::kPartsTotal + 16, game::kPartsTotal + 24,
                                                  game::kPartsTotal + 40, game::kPartsTotal + 48}));
  // The two bonus sums are adjacent words at the bottom of the routine's 144-byte frame.
  EXPECT_EQ(s.Calls(game::kBonuses)[0].Arg(1), kTestSp - 144);
  EXPECT_EQ(s.Calls(game::kBonuses)[0].Arg(2), kTestSp - 144 + 4);
  EXPECT_EQ(s.Calls(game::kBonuses)[1].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kRaised)[0].Arg(0), 0u);  // the a3 part's index
  EXPECT_EQ(s.Calls(game::kRaised)[0].Arg(1), 15u);
  EXPECT_EQ(s.Calls(game::kRaised)[1].Arg(0), 5u);
  }
}

TEST(PartTotal, RaisedValueExample) {
  // 10 with a 15 % bonus becomes 12; index 0 reads nothing.
  Rows rows({game::kRaised});
  Context ctx = NewGuestContext();
  Put32(game::kPartDataWord, kTable);
  Put16(kTable + 128 * 3 + 4, 10);
  Put16(kTable + 128 * 3 + 24, 0x0010);
  // Flag 0x0010 picks the first bonus: 10 plus 15 % is 11.5 and comes out as 12, where the second
  // bonus, 50, would give 15.
  SetArgs(ctx, {3, 15, 50});
  EXPECT_EQ(CallGuest(ctx, game::kRaised, Returns::kWord).Word(), 12);
  // Points the table near the top of the address space, so index 0 must return 0 without going
  // through the pointer.
  Put32(game::kPartDataWord, 0xFFFFFFF0);
  SetArgs(ctx, {0, 15, 50});
  EXPECT_EQ(CallGuest(ctx, game::kRaised, Returns::kWord).Word(), 0);
}

}  // namespace

namespace {

// ---- the overlay text renderer ----

constexpr u32 kFont = 0x01D20000;

// The command table: kind 0 glyph, 1 colour, 2 grey, 3 newline, 4 centre, 5 the loop's
// continuation, 6 a routine outside.
void PutCommandTable() {
  // This table has its own kinds and lies just before the typing table: the same entry word is
  // read by the driver through one and by the renderer through the other.
  const u32 targets[7] = {0x001A0780, 0x001A0A74, 0x001A0AA4, 0x001A0AC0, 0x001A0AD0, 0x001A0AEC, kOutside};
  for (u32 i = 0; i < 7; ++i) Put32(0x00434A00 + 4 * i, targets[i]);
  Put32(game::kFontBank, kFont);
  // The first three words are the shadow's colour. The fourth, 0x99, must not turn up in any
  // sprite, since the alpha takes its place.
  PutWords(0x004349F0, {0x10, 0x20, 0x30, 0x99});
  PutF32(0x0043F868, 0.875f);
}

// A glyph is kind 0, so its command is just the character code.
u32 Glyph(u32 p) { return p; }
// The low twelve bits hold three 4-bit parts, each multiplied by 8: 0x0F80 gives 120, 64, 0.
u32 Colour(u32 p) { return 0x00010000 | p; }
constexpr u32 kGrey = 0x00020000, kNewline = 0x00030000, kNoEffect = 0x00050000;
// The value is the line's length in half-width cells of 12 pixels, and the line starts at 316 -
// 6n: 10 gives 256 and 40 gives 76.
u32 Centre(u32 n) { return 0x00040000 | n; }

void AddTextStandIns(StandIns& s) {
  for (u32 a : {game::kAlphaPreset, game::kGlyphUpload, game::kTexFlush, kOutside}) s.Add(a);
  s.Add(game::kSetUpSprite);
  // Colour, corners and texture coordinates are copied at each call, because the colour block is
  // shared and changes between sprites.
  s.Capture(game::kSetUpSprite, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32),
                      StandIns::AtRegister(lifted::kA3, 16)});
}

// A call of the renderer with the overlay (state, count, revealed, alpha) and its commands.
void RunText(u32 style, u32 state, u32 count, i16 revealed, i16 alpha, const std::vector<u32>& commands) {
  // The same style goes into the record and, sign-extended as a halfword, into a0. The height of
  // 64 is that of a fully open bar.
  PutOverlay({state, count, static_cast<u16>(style), 0, revealed, 0, 0, 64, 0, 0, alpha, 0}, commands);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {static_cast<u32>(static_cast<i16>(style))});
  CallGuest(ctx, game::kOverlayText);
}

std::vector<u32> Words(const std::vector<u8>& bytes) {
  std::vector<u32> w(bytes.size() / 4);
  std::memcpy(w.data(), bytes.data(), bytes.size());
  return w;
}

// Same as x * 16 + 0x6C00, since 1728 x 16 = 0x6C00; in Y, 1936 x 16 = 0x7900.
u32 X(u32 x) { return (x + 1728) * 16; }
u32 Y(u32 y) { return (y + 1936) * 16; }

TEST(OverlayText, HalfWidthGlyphsAndPalette) {
  Rows rows({game::kOverlayText});
  PutCommandTable();
  StandIns s;
  AddTextStandIns(s);
  // "A b 7" with a skipped '#', revealed 4 of 5: the last is not drawn; no marker (not all shown).
  RunText(0x0000, 1, 5, 5 - 1, 0, {Glyph('A'), Glyph(' '), Glyph('b'), Glyph('#'), Glyph('7')});
  ASSERT_TRUE(CallsAre(s, {game::kAlphaPreset, game::kGlyphUpload, game::kTexFlush, game::kSetUpSprite,
                           game::kGlyphUpload, game::kTexFlush, game::kSetUpSprite}));
  const auto& up = s.Calls(game::kGlyphUpload);
  // Half-width glyphs take 384 bytes each. 'A' is number 10 and 'b' number 37, which fits ten
  // digits followed by the capitals and then the small letters.
  EXPECT_EQ(up[0].Arg(0), kFont + 0xB1B00 + 384 * 10);
  EXPECT_EQ(up[0].Arg(1), kFont + 0x400);
  EXPECT_EQ(up[0].Arg(2), 0x21u);
  EXPECT_EQ(up[1].Arg(0), kFont + 0xB1B00 + 384 * 37);
  EXPECT_EQ(up[1].Arg(2), 0x20u);
  EXPECT_EQ(up[0].Ra(), 0x001A0928u);
  EXPECT_EQ(s.Calls(game::kTexFlush)[0].Ra(), 0x001A0930u);
  const auto& sprites = s.Calls(game::kSetUpSprite);
  EXPECT_EQ(sprites[0].Ra(), 0x001A09A8u);
  EXPECT_EQ(sprites[0].Arg(0), game::kPrinterColour);
  EXPECT_EQ(sprites[0].Arg(2), 0x4007FF8551307B20ull);
  EXPECT_EQ(sprites[0].Arg(4), 0x306B4000u);
  EXPECT_EQ(sprites[0].Arg(5), 1u);
  EXPECT_EQ(Words(sprites[0].windows[0]), (std::vector<u32>{0x80, 0x80, 0x80, 0x80}));
  // A half-width cell is 12 by 12 pixels, and the first one stands at (124, 159).
  EXPECT_EQ(Words(sprites[0].windows[1]),
            (std::vector<u32>{X(124), Y(159), 0x124F800, 0, X(136), Y(171), 0x124F800, 0}));
  EXPECT_EQ(Words(sprites[0].windows[2]), (std::vector<u32>{0, 0, 0x3F400000, 0x3F400000}));
  // 'b' after the space: x = 124 + 12 + 12.
  EXPECT_EQ(Words(sprites[1].windows[1])[0], X(148));
  const RecordedCall& blend = s.Calls(game::kAlphaPreset)[0];
  EXPECT_EQ(blend.Ra(), 0x001A068Cu);
  EXPECT_EQ(blend.Sp(), kTestSp - 272);
}

TEST(OverlayText, FullWidthBorderlessWithShadowAndMarker) {
  Rows rows({game::kOverlayText});
  PutCommandTable();
  StandIns s;
  AddTextStandIns(s);
  Put32(game::kFrameCounter, 0x1000 + 40);  // frame counter: k = 40, p = 24
  // Borderless: all commands at alpha 72; a full-width glyph (row 2, column 3), then 'C'.
  RunText(0x0100, 1, 2, 2, 72, {Glyph(0x0203), Glyph('C')});
  // The full-width glyph is drawn twice from one upload: the shadow under the subtracting blend,
  // then the glyph under the adding one. 'C' needs no blend call of its own, and the last pair is
  // the marker.
  ASSERT_TRUE(CallsAre(s, {game::kAlphaPreset, game::kGlyphUpload, game::kTexFlush, game::kAlphaPreset,
                           game::kSetUpSprite, game::kAlphaPreset, game::kSetUpSprite, game::kGlyphUpload,
                           game::kTexFlush, game::kSetUpSprite, game::kAlphaPreset, game::kSetUpSprite}));
  const auto& up = s.Calls(game::kGlyphUpload);
  // Row and column count from 1 with 42 glyphs to a row, so 0x0203 is number (2 - 1) x 42 + (3 -
  // 1) = 44, at 576 bytes each.
  EXPECT_EQ(up[0].Arg(0), kFont + 0x800 + 576 * (42 + 2));
  EXPECT_EQ(up[0].Arg(1), kFont);
  EXPECT_EQ(up[0].Arg(2), 0x11u);
  EXPECT_EQ(up[0].Ra(), 0x001A07D0u);
  EXPECT_EQ(up[1].Arg(2), 0x21u);
  const auto& blends = s.Calls(game::kAlphaPreset);
  const u64 subtract[6] = {2, 0, 0, 1, 0, 1}, add[6] = {0, 2, 0, 1, 0, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(blends[1].Arg(i), subtract[i]);
    EXPECT_EQ(blends[2].Arg(i), add[i]);
  }
  EXPECT_EQ(blends[1].Ra(), 0x001A07F8u);
  EXPECT_EQ(blends[2].Ra(), 0x001A088Cu);
  EXPECT_EQ(blends[3].Ra(), 0x001A0B50u);
  const auto& sprites = s.Calls(game::kSetUpSprite);
  // The shadow: its colour from the game's block with the alpha, offset by (2, 1).
  EXPECT_EQ(sprites[0].Ra(), 0x001A0870u);
  EXPECT_EQ(Words(sprites[0].windows[0]), (std::vector<u32>{0x10, 0x20, 0x30, 72}));
  EXPECT_EQ(Words(sprites[0].windows[1]),
            (std::vector<u32>{X(126), Y(160), 0x124F800, 0, X(150), Y(172), 0x124F800, 0}));
  EXPECT_EQ(sprites[0].Arg(2), 0x4007FF8555307B20ull);
  EXPECT_EQ(sprites[1].Ra(), 0x001A0A24u);
  EXPECT_EQ(Words(sprites[1].windows[0]), (std::vector<u32>{0x80, 0x80, 0x80, 72}));
  EXPECT_EQ(Words(sprites[1].windows[1])[4], X(148));
  // 'C' after it at x + 24, with no shadow.
  EXPECT_EQ(Words(sprites[2].windows[1])[0], X(148));
  // The marker.
  EXPECT_EQ(sprites[3].Ra(), 0x001A0C1Cu);
  // The red of 72 comes from the wave, 48 + 24, and only happens to equal the text's alpha; the
  // marker's own alpha stays 0x80.
  EXPECT_EQ(Words(sprites[3].windows[0]), (std::vector<u32>{72, 104, 120, 0x80}));
  // In pixels this is the rectangle from (512, 192) to (544, 208), a fixed place that does not
  // depend on the text.
  EXPECT_EQ(Words(sprites[3].windows[1]),
            (std::vector<u32>{0x8C00, 0x8500, 0x124F830, 0, 0x8E00, 0x8600, 0x124F830, 0}));
  EXPECT_EQ(Words(sprites[3].windows[2]), (std::vector<u32>{0x3F400000, 0x3F000000, Bits(0.875f), Bits(0.875f)}));
  EXPECT_EQ(sprites[3].Arg(2), 0x4007F9059D30BA00ull);
  EXPECT_EQ(sprites[3].Arg(4), 0x302B4000u);
}

TEST(OverlayText, LayoutCommands) {
  Rows rows({game::kOverlayText});
  PutCommandTable();
  struct Case {
    std::vector<u32> before;  // commands before one 'A'
    u32 x, y, r, g, b;
  };
  // Two newlines add 2 x 12 to y and bring x back from the centred start to 124. A kind past the
  // table, as in 0x00090041, draws nothing even though its low byte is 'A'.
  const std::vector<Case> cases = {
      {{Colour(0x0F80)}, 124, 159, 120, 64, 0},
      {{Colour(0x0123), kGrey}, 124, 159, 96, 96, 96},
      {{Centre(10)}, 256, 159, 0x80, 0x80, 0x80},
      {{Centre(32)}, 124, 159, 0x80, 0x80, 0x80},
      {{Centre(40)}, 76, 159, 0x80, 0x80, 0x80},
      {{Centre(10), kNewline, kNewline}, 124, 183, 0x80, 0x80, 0x80},
      {{kNoEffect, 0x00090041}, 124, 159, 0x80, 0x80, 0x80},
  };
  for (const Case& k : cases) {
    StandIns s;
    AddTextStandIns(s);
    std::vector<u32> commands = k.before;
    commands.push_back(Glyph('A'));
    RunText(0x0010, 1, static_cast<u32>(commands.size()), static_cast<i16>(commands.size()), 0, commands);
    ASSERT_EQ(s.Calls(game::kSetUpSprite).size(), 1u);  // bit 4: no marker
    const std::vector<u32> corners = Words(s.Calls(game::kSetUpSprite)[0].windows[1]);
    EXPECT_EQ(corners[0], X(k.x));
    EXPECT_EQ(corners[1], Y(k.y));
    // The colour block keeps its last value after the call. The cases after the grey one expect
    // 0x80 again, so the renderer has to reset the colour on entry.
    EXPECT_EQ(Get32(game::kPrinterColour), k.r);
    EXPECT_EQ(Get32(game::kPrinterColour + 4), k.g);
    EXPECT_EQ(Get32(game::kPrinterColour + 8), k.b);
    EXPECT_EQ(Get32(game::kPrinterColour + 12), 0x80u);
  }
}

TEST(OverlayText, NothingRevealedMarkerWaveAndOutside) {
  Rows rows({game::kOverlayText});
  PutCommandTable();
  // Count 0 with all shown (0 of 0) and state 1: only the marker, whose red runs the wave.
  for (u32 frame : {0u, 1u, 31u, 32u, 33u, 63u, 64u}) {
    StandIns s;
    AddTextStandIns(s);
    Put32(game::kFrameCounter, frame);
    RunText(0x0000, 1, 0, 0, 0, {});
    ASSERT_TRUE(CallsAre(s, {game::kAlphaPreset, game::kAlphaPreset, game::kSetUpSprite}));
    // A triangle of period 64: p climbs from 0 to 32 and falls back, so the red is 48 at frame 0,
    // 80 at 32, 79 at both 31 and 33, and 48 again at 64.
    const u32 k = frame & 63, p = k < 32 ? k : 64 - k;
    EXPECT_EQ(Words(s.Calls(game::kSetUpSprite)[0].windows[0])[0], 48 + p) << frame;
  }
  // State 3 or a count not all shown: no marker.
  for (u32 state : {3u, 2u}) {
    StandIns s;
    AddTextStandIns(s);
    RunText(0x0000, state, 0, 0, 0, {});
    ASSERT_TRUE(CallsAre(s, {game::kAlphaPreset}));
  }
  // A kind reaching outside leaves through it.
  StandIns s;
  AddTextStandIns(s);
  PutOverlay({1, 1, 0, 0, 1, 0, 0, 64}, {0x00060000});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  std::vector<std::string> slips;
  CallGuestChecked(ctx, game::kOverlayText, Returns::kNothing, &slips);
  ASSERT_TRUE(CallsAre(s, {game::kAlphaPreset, kOutside}));
  // The renderer's 272-byte frame is still open at this point, as its epilogue has not run.
  EXPECT_EQ(s.Calls(kOutside)[0].Sp(), kTestSp - 272);
}

TEST(OverlayText, WaitsAfterFullWidthGlyphs) {
  Rows rows({game::kOverlayText});
  PutCommandTable();
  StandIns s;
  AddTextStandIns(s);
  ScriptedRegister chcr(0x1000A000);
  // One busy read for the first wait and two for the second, each closed by an idle read, so the
  // two waits give different counts and cannot be mixed up.
  chcr.Reads({0x100, 0, 0x100, 0x100, 0});
  GifStatFake gif(0);
  PutOverlay({2, 1, 0, 0, 1, 0, 0, 64}, {Glyph(0x0101)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kOverlayText);
  // Each wait's stretch once, and one unit at its start for every busy pass.
  EXPECT_EQ(heads.Count(0x001A0A24), 1u + 1);
  EXPECT_EQ(heads.Count(0x001A0C1C), 1u + 2);
}

TEST(OverlayText, BudgetSweep) {
  Rows rows({game::kOverlayText});
  // The first text has a half-width and a full-width glyph; the second is mostly layout commands,
  // including a kind past the table.
  const std::vector<std::vector<u32>> texts = {
      {Glyph('A'), Glyph(0x0102), kGrey},
      {Centre(12), kNewline, Colour(0x0FFF), Glyph(' '), 0x00090000, kNoEffect},
  };
  for (u32 style : {0x0000u, 0x0100u}) {
    for (const auto& text : texts) {
      BudgetSweep([&](Context& ctx) {
        StandIns s;
        AddTextStandIns(s);
        PutCommandTable();
        PutOverlay({1, static_cast<u32>(text.size()), static_cast<u16>(style), 0, static_cast<i16>(text.size()), 0, 0,
                    64, 0, 0, 64, 0},
                   text);
        SetArgs(ctx, {style});
        CallGuest(ctx, game::kOverlayText);
        std::ostringstream out;
        for (u32 a : s.Order()) out << std::hex << a << " ";
        for (const RecordedCall& call : s.Calls(game::kSetUpSprite))
          for (u32 w : Words(call.windows[1])) out << w << ",";
        // The closing colour and alpha are added because a colour command with no glyph after it
        // leaves no trace in the sprites.
        out << Get32(game::kPrinterColour) << "," << Get32(game::kPrinterColour + 12);
        return out.str();
      });
    }
  }
}

}  // namespace
