// Tests of hub submenu 2's list page draws (generated/guest/lifted_017/0025a3e0.cpp): the row walk
// and visibility test of the box and text layer and of the frame and badge layer, the texts'
// positions and colours, the scroll markers and their flashing alphas, and one badge's packet and
// pulse. The drawing callees are recording stand-ins.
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

// Entry addresses of the two row walks, followed by the guest addresses where the tests put the
// work area, the entry table and the packet buffer. The walks take none of these as arguments:
// they find them through pointer words in guest memory, so those words must be written before each
// call.
constexpr u32 kBoxes = 0x0025ABF8, kFrames = 0x0025AE90;
constexpr u32 kWork = 0x01000040, kTable = 0x00C00000;
constexpr u32 kBuffer = 0x00B00000;

// One list row in the order the cases spell it: y and current height come before x and width.
// LayRows scatters the fields over the 160-byte record and the entry and flag tables.
struct Row {
  // h is the current height and set_h the full one. Texts are placed from both, so a row with h 20
  // and set_h 40 still gets a text centred on its middle.
  float y, h, x, w, set_h;
  u32 state;  // word +32
  // Overlaps the third byte of the state word. The value 0xCD means "leave what the state word put
  // there", so it cannot itself be used as a test value.
  u8 framed;  // byte +34 (written after the state word)
  u32 alpha;  // word +76
  // Index into both the 528-byte entry records and the flag bytes. Two rows with the same index
  // share one flag byte, and the later row's flag wins.
  u8 entry;   // the row entry's byte +1
  u8 flag;    // the entry's flag byte
};

// Rows start 48 bytes into the work area, 160 bytes apart. Eighty of them end at +12848, just
// before the row entries at +12852.
u32 RowAt(u32 k) { return kWork + 48 + 160 * k; }

// Lays the rows with their row entries in use; the entry after the last is 0, the one after it 1.
void LayRows(const std::vector<Row>& rows) {
  Put32(game::kWorkAreaWord, kWork);
  Put32(game::kEntryTableWord, kTable);
  // The fill has to come before the fields. It leaves a nonzero pattern in everything a test does
  // not set, so a read of an unset field shows up in the results.
  Poison(kWork, 13200);
  for (u32 k = 0; k < rows.size(); ++k) {
    const Row& r = rows[k];
    const u32 at = RowAt(k);
    PutF32(at + 4, r.y);
    PutF32(at + 12, r.h);
    PutF32(at + 16, r.x);
    PutF32(at + 24, r.w);
    PutF32(at + 28, r.set_h);
    Put32(at + 32, r.state);
    if (r.framed != 0xCD) Put8(at + 34, r.framed);
    Put32(at + 76, r.alpha);
    // Each row entry is four bytes: the in-use byte at +12852 + 4k and the table index one byte
    // later.
    Put8(kWork + 12852 + 4 * k, 1);
    Put8(kWork + 12853 + 4 * k, r.entry);
    Put8(game::kEntryFlags + r.entry, r.flag);
  }
  // The zero entry ends the walk, as the fill pattern would otherwise count as in use. With 80
  // rows there is no entry left to hold it.
  if (rows.size() < 80) Put8(kWork + 12852 + 4 * rows.size(), 0);
  // The nonzero entry behind the zero one tells stopping from skipping: a walk that skipped unused
  // entries would visit one row too many.
  if (rows.size() < 79) Put8(kWork + 12852 + 4 * (rows.size() + 1), 1);
}

std::vector<u32> Colour(u32 r, u32 g, u32 b, u32 a) { return {r, g, b, a}; }

// Seven rows sit on both sides of each visibility limit. A row is drawn when its height is not
// zero, y is below 448 and y + h is above 0, so y = 448 and y + h = 0 are both hidden.
TEST(Hub2ListBoxes, RowWalkBoxesTextsAndMarks) {
  Rows rows({kBoxes});
  StandIns s;
  for (u32 a : {game::kBoxDrawer, game::kTextPicture, game::kRightText, game::kIcon}) s.Add(a);
  // The colour is captured at the moment of the call because each row builds it at the same stack
  // address. Read afterwards, only the last row's colour would be left.
  s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16)});
  s.Capture(game::kRightText, {StandIns::AtRegister(lifted::kA2, 16)});
  LayRows({
      {200.0f, 40.0f, 100.0f, 400.0f, 40.0f, 1, 0xCD, 90, 3, 0x80},           // text at (108, 204), mark to 488 at 218
      {100.0f, 0.0f, 100.0f, 400.0f, 40.0f, 1, 0xCD, 90, 4, 0x80},            // height 0: nothing
      {200.0f, 20.0f, 100.0f, 400.0f, 40.0f, 0x00FFFF02, 0xCD, 70, 5, 0x7F},  // text at y 194, no mark
      {-10.0f, 20.0f, 0.0f, 100.0f, 20.0f, 0x01000001, 0xCD, 90, 6, 0x80},    // byte +35 set: box only
      {448.0f, 20.0f, 0.0f, 100.0f, 20.0f, 1, 0xCD, 90, 7, 0x80},             // below the screen
      {-20.0f, 20.0f, 0.0f, 100.0f, 20.0f, 1, 0xCD, 90, 8, 0x80},             // y + h = 0
      {-10.0f, 20.0f, 0.0f, 100.0f, 40.0f, 2, 0xCD, 50, 9, 0x00},             // partly above: text at y -16
  });
  // Only three colour words come from memory. The fourth, the alpha, is taken from the row's word
  // +76, so row 0 gives 10, 11, 12, 90.
  for (u32 i = 0; i < 3; ++i) {
    Put32(game::kListColours + 4 * i, 10 + i);
    Put32(game::kTextColour + 4 * i, 20 + i);
  }
  // Three different values, so that a callee given another callee's float fails the test.
  PutF32(0x004402FC, 1.5f);
  PutF32(0x00440300, 2.5f);
  PutF32(0x00440304, 3.5f);
  Put8(kWork + 40, 1);
  Put8(kWork + 41, 0);
  Context ctx = NewGuestContext();
  // The stack pointer on entry. The walk's frame lies 224 bytes below it, and expected stack
  // addresses are counted from there.
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  RecordList<u32> heads;
  {
    LoopHeads loop(ctx);
    CallGuest(ctx, kBoxes, Returns::kWordPair);
    heads = loop.Heads();
  }
  // Hidden rows pass the loop head too, so seven rows give seven heads, while the zero entry after
  // them adds none.
  EXPECT_EQ(heads, std::vector<u32>(7, 0x0025AC78));
  // Row 0 gives box, text and mark; rows 2 and 6 give box and text; row 3 gives the box alone; the
  // icon follows once all rows are done.
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kBoxDrawer, game::kTextPicture, game::kRightText, game::kBoxDrawer,
                                         game::kTextPicture, game::kBoxDrawer, game::kBoxDrawer, game::kTextPicture,
                                         game::kIcon}));
  const auto& boxes = s.Calls(game::kBoxDrawer);
  EXPECT_EQ(boxes[0].Arg(0), RowAt(0));
  EXPECT_EQ(boxes[1].Arg(0), RowAt(2));
  EXPECT_EQ(boxes[2].Arg(0), RowAt(3));
  EXPECT_EQ(boxes[3].Arg(0), RowAt(6));
  EXPECT_EQ(boxes[0].Ra(), 0x0025ACC8u);
  struct Text {
    u32 row, entry;
    float x, y;
    u32 alpha;
  };
  // Text x is x + 8 and text y is y + h/2 - set_h/2 + 4. Row 2 gives 200 + 10 - 20 + 4 = 194, and
  // row 6 gives -10 + 10 - 20 + 4 = -16.
  const std::vector<Text> texts = {{0, 3, 108.0f, 204.0f, 90}, {2, 5, 108.0f, 194.0f, 70}, {6, 9, 8.0f, -16.0f, 50}};
  const auto& t = s.Calls(game::kTextPicture);
  for (u32 i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].Arg(0), kTable + 528 * texts[i].entry);
    EXPECT_EQ(t[i].Arg(1), 255u);
    EXPECT_EQ(t[i].Arg(2), 0u);
    EXPECT_EQ(t[i].Arg(3), sp - 224 + 16);
    EXPECT_EQ(t[i].Ra(), 0x0025AD68u);
    EXPECT_EQ(Float(t[i].fpr[0]), texts[i].x);
    EXPECT_EQ(Float(t[i].fpr[1]), texts[i].y);
    EXPECT_EQ(Float(t[i].fpr[2]), 1.5f);
    EXPECT_EQ(WordsOf(t[i].windows[0]), Colour(10, 11, 12, texts[i].alpha));
  }
  // The mark needs bit 7 of the flag byte: 0x80 draws it and 0x7F does not. Its x is 100 + 400 -
  // 12 = 488 and its y is 14 below the text's 204.
  const RecordedCall& mark = s.Calls(game::kRightText)[0];
  EXPECT_EQ(mark.Arg(0), 0x00440F80u);
  EXPECT_EQ(mark.Arg(1), 255u);
  EXPECT_EQ(mark.Arg(2), sp - 224 + 16);
  EXPECT_EQ(mark.Ra(), 0x0025ADD4u);
  EXPECT_EQ(Float(mark.fpr[0]), 488.0f);
  EXPECT_EQ(Float(mark.fpr[1]), 218.0f);
  EXPECT_EQ(Float(mark.fpr[2]), 2.5f);
  EXPECT_EQ(WordsOf(mark.windows[0]), Colour(20, 21, 22, 90));
  // The mark colour is stored whether or not the mark is drawn: the frame holds the last row's.
  EXPECT_EQ(GetWords(sp - 224 + 16, 4), Colour(20, 21, 22, 50));
  // Only byte +40 is set, so there is one icon, number 0.
  const RecordedCall& icon = s.Calls(game::kIcon)[0];
  EXPECT_EQ(icon.Arg(0), 0u);
  EXPECT_EQ(icon.Ra(), 0x0025AE28u);
  EXPECT_EQ(Float(icon.fpr[0]), 580.0f);
  EXPECT_EQ(Float(icon.fpr[1]), 52.0f);
  EXPECT_EQ(Float(icon.fpr[2]), 3.5f);
  EXPECT_EQ(ctx.gpr[lifted::kV0], kWork);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 0u);
  // The walk saves three float registers in its frame before using them. Finding the canaries
  // there shows the caller's values were stored unchanged.
  EXPECT_EQ(Get32(sp - 224 + 192), FloatCanary(20));
  EXPECT_EQ(Get32(sp - 224 + 200), FloatCanary(21));
  EXPECT_EQ(Get32(sp - 224 + 208), FloatCanary(22));
}

// Checks the two ends of the walk, no rows and the full 80, with rows of height 0 so that any
// recorded call must be a marker icon.
TEST(Hub2ListBoxes, EightyRowsAtMostAndTheMarkersAlone) {
  struct Case {
    u32 rows;
    u8 marker0, marker1;
    std::vector<u32> icons;  // a0 of each icon call
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, 0, {}}, {0, 1, 1, {0, 1}}, {0, 0, 1, {1}}, {80, 1, 0, {0}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.rows << " " << int(k.marker0) << int(k.marker1));
    Rows rows({kBoxes});
    StandIns s;
    for (u32 a : {game::kBoxDrawer, game::kTextPicture, game::kRightText}) s.Add(a);
    s.Add(game::kIcon, StandIns::ReturnsPair(0x61, 0x62));
    std::vector<Row> laid(k.rows, Row{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1, 0xCD, 0, 0, 0});
    LayRows(laid);
    if (k.rows == 0) Put8(kWork + 12856, 1);  // an entry in use after the zero one is not reached
    // Byte 320 is 4 * 80, the place where an 81st entry would be. With a nonzero value there, only
    // the row count can stop the walk.
    Put8(kWork + 12852 + 320, 1);            // the bound after row 79
    Put8(kWork + 40, k.marker0);
    Put8(kWork + 41, k.marker1);
    Context ctx = NewGuestContext();
    RecordList<u32> heads;
    {
      LoopHeads loop(ctx);
      CallGuest(ctx, kBoxes);
      heads = loop.Heads();
    }
    EXPECT_EQ(heads.size(), k.rows);
    const auto& icons = s.Calls(game::kIcon);
    ASSERT_EQ(icons.size(), k.icons.size());
    for (u32 i = 0; i < icons.size(); ++i) {
      EXPECT_EQ(icons[i].Arg(0), k.icons[i]);
      EXPECT_EQ(icons[i].Ra(), k.icons[i] == 0 ? 0x0025AE28u : 0x0025AE54u);
      EXPECT_EQ(Float(icons[i].fpr[1]), k.icons[i] == 0 ? 52.0f : 376.0f);
    }
    EXPECT_EQ(s.Order().size(), k.icons.size()) << "rows of height 0 draw nothing";
    // With the second marker on, its icon is the last call, so that callee's result is still in v0
    // on return.
    if (k.marker1 != 0) {
      EXPECT_EQ(ctx.gpr[lifted::kV0], 0x61u);
    }
  }
}

// Window and badge are decided separately: the window by byte +34, the badge by the state and the
// entry's flag byte. Row 2 has state 3 and gets a window without a badge.
TEST(Hub2ListFrames, RowWalkFramedWindowsAndBadges) {
  Rows rows({kFrames});
  StandIns s;
  for (u32 a : {game::kFrameDrawer, game::kBadge, game::kMarker}) s.Add(a);
  LayRows({
      // clang-format off
      {200.0f, 20.0f, 100.0f, 400.0f, 40.0f, 1, 1, 0xFFFFFF80, 3, 0x00},      // window and badge
      {200.0f, 40.0f, 100.0f, 400.0f, 40.0f, 2, 0, 128, 4, 0x80},             // reward granted: nothing
      {200.0f, 40.0f, 100.0f, 400.0f, 40.0f, 3, 1, 128, 5, 0x00},             // window only
      {200.0f, 0.0f, 100.0f, 400.0f, 40.0f, 1, 1, 128, 6, 0x00},              // height 0: nothing
      {-5.0f, 10.0f, 20.0f, 400.0f, 10.0f, 0x00FFFF02, 0xCD, 128, 7, 0x7F},   // bytes +33, +34 0xff
      // clang-format on
  });
  // Row 4 passes the state test with bytes +33 and +34 set, and its byte +34 asks for the window.
  Put32(kWork + 12, 0xFFFFFFF0);
  Put8(kWork + 40, 0);
  Put8(kWork + 41, 0);
  PutF32(0x0044030C, 6.0f);
  Context ctx = NewGuestContext();
  RecordList<u32> heads;
  {
    LoopHeads loop(ctx);
    CallGuest(ctx, kFrames, Returns::kWordPair);
    heads = loop.Heads();
  }
  EXPECT_EQ(heads, std::vector<u32>(5, 0x0025AEF0));
  // Row 0 gives window and badge, row 2 the window, row 4 window and badge. Rows 1 and 3 add
  // nothing although the walk visits them.
  EXPECT_EQ(s.Order(),
            (std::vector<u32>{game::kFrameDrawer, game::kBadge, game::kFrameDrawer, game::kFrameDrawer, game::kBadge}));
  const auto& windows = s.Calls(game::kFrameDrawer);
  EXPECT_EQ(windows[0].Arg(0), RowAt(0));
  EXPECT_EQ(windows[1].Arg(0), RowAt(2));
  EXPECT_EQ(windows[2].Arg(0), RowAt(4));
  EXPECT_EQ(windows[0].Ra(), 0x0025AF44u);
  const auto& badges = s.Calls(game::kBadge);
  // The badge gets the row's word +76 and the work area's word +12. Both have their top bit set
  // here, so the upper halves of the 64-bit argument registers are compared as well.
  EXPECT_EQ(badges[0].Arg(0), Arg32(0xFFFFFF80));
  EXPECT_EQ(badges[0].Arg(1), Arg32(0xFFFFFFF0));
  EXPECT_EQ(badges[0].Ra(), 0x0025AFB8u);
  // Badge x is the row's x + 6. Its y is worked out like the text's, from the middle of the
  // current height, with 12 added in place of 4.
  EXPECT_EQ(Float(badges[0].fpr[0]), 106.0f);
  EXPECT_EQ(Float(badges[0].fpr[1]), 202.0f);  // (200 + 10) - 20 + 12
  EXPECT_EQ(Float(badges[1].fpr[0]), 26.0f);
  EXPECT_EQ(Float(badges[1].fpr[1]), 7.0f);    // (-5 + 5) - 5 + 12
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
  EXPECT_EQ(ctx.gpr[lifted::kV1], kWork);
}

// Bit 1 of byte +43 belongs to marker 0 and bit 0 to marker 1. A clear bit passes the float at
// +44, here 77.0, and a set bit passes 28.0. The value 255 shows that higher bits change nothing.
TEST(Hub2ListFrames, FlashingMarkerAlphas) {
  struct Case {
    u8 blinking;
    float alpha0, alpha1;
  };
  const std::vector<Case> cases = {{0, 77.0f, 77.0f}, {1, 77.0f, 28.0f}, {2, 28.0f, 77.0f}, {3, 28.0f, 28.0f},
                                   {255, 28.0f, 28.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.blinking));
    Rows rows({kFrames});
    StandIns s;
    s.Add(game::kMarker);
    // No rows, so the two markers are the only calls.
    LayRows({});
    Put8(kWork + 40, 1);
    Put8(kWork + 41, 1);
    Put8(kWork + 43, k.blinking);
    PutF32(kWork + 44, 77.0f);
    PutF32(0x00440310, 4.0f);
    PutF32(0x00440314, 5.0f);
    Context ctx = NewGuestContext();
    CallGuest(ctx, kFrames);
    ASSERT_TRUE(CallsAre(s, {game::kMarker, game::kMarker}));
    const auto& m = s.Calls(game::kMarker);
    EXPECT_EQ(m[0].Arg(0), 0u);
    EXPECT_EQ(m[0].Ra(), 0x0025B024u);
    // Floats are compared as bit patterns: x, y, the marker's own constant, then the alpha.
    EXPECT_EQ(std::vector<u32>(m[0].fpr.begin(), m[0].fpr.begin() + 4),
              (std::vector<u32>{Bits(580.0f), Bits(52.0f), Bits(4.0f), Bits(k.alpha0)}));
    EXPECT_EQ(m[1].Arg(0), 1u);
    EXPECT_EQ(m[1].Ra(), 0x0025B074u);
    EXPECT_EQ(std::vector<u32>(m[1].fpr.begin(), m[1].fpr.begin() + 4),
              (std::vector<u32>{Bits(580.0f), Bits(376.0f), Bits(5.0f), Bits(k.alpha1)}));
  }
}

// An alpha of exactly 128 pulses over 48 counts: from 64 up to 128 at count 24, then down again.
// Count 1 adds 64/24 = 2.67, cut to 2, giving 66; count 25 gives 128 - 2.67, cut to 125.
TEST(Hub2Badge, PacketAndPulse) {
  struct Case {
    // All 64 bits count. 0x100000080 is not equal to 128, so it does not pulse and its low word
    // 128 is used as it is, as 101 is.
    u64 a0;
    // Taken as signed: 0xFFFFFFFF is -1, and 64 - 2.67 cut toward zero gives 62.
    u32 counter;
    u32 alpha;  // worked by hand
  };
  // clang-format off
  const std::vector<Case> cases = {
      {128, 0, 64},   {128, 1, 66},    {128, 12, 96},          {128, 24, 128}, {128, 25, 125},
      {128, 47, 66},  {128, 48, 64},   {128, 0xFFFFFFFF, 62},  {101, 7, 101},  {0x100000080ull, 3, 128},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.a0 << " " << k.counter);
    Rows rows({game::kBadge});
    StandIns s;
    // Returns the address 96 bytes on, as if the writer had filled its part. The second packet's
    // place and the address given to the sender both follow from this result.
    s.Add(game::kSpriteWriter, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + 96; });
    s.Capture(game::kSpriteWriter, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Add(game::kSender);
    // Index 1 selects the second start word, so only that one needs to point at the buffer.
    Put32(game::kBufferIndex, 1);
    Put32(game::kBufferStarts + 4, kBuffer);
    Poison(kBuffer, 512);
    // Stored as integers but expected as the floats 24.0 and 16.0 in the writer's arguments.
    Put32(0x00427F98, 24);
    Put32(0x00427F9C, 16);
    PutF32(0x00440318, 9.0f);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    ctx.gpr[lifted::kA0] = k.a0;
    ctx.gpr[lifted::kA1] = Arg32(k.counter);
    SetFloatArg(ctx, 0, 130.0f);
    SetFloatArg(ctx, 1, 60.0f);
    CallGuest(ctx, game::kBadge);
    for (u32 h = 0; h < 2; ++h) {
      SCOPED_TRACE(h);
      const u32 at = kBuffer + 192 * h;
      // The two headers of 24 words differ only in word 8 and word 20. Each is followed by the 96
      // bytes the writer owns, so packets start 192 bytes apart.
      const std::vector<u32> header = {4,    0x10000000, 0xE,        0,          0x30003, 0, 0x47, 0,
                                       h == 0 ? 0x42u : 0x48u,       0,          0x42,    0, 0,    0,
                                       0x14, 0,          0x21312BB0, 0x80079106, 6,       0,
                                       h == 0 ? 2u : 0x8002u,        0x30AB4000, 0x513,   0};
      EXPECT_EQ(GetWords(at, 24), header);
      EXPECT_EQ(GetBytes(at + 96, 96), std::vector<u8>(96, 0xCD)) << "left to the writer";
    }
    ASSERT_TRUE(CallsAre(s, {game::kSpriteWriter, game::kSpriteWriter, game::kSender}));
    const auto& w = s.Calls(game::kSpriteWriter);
    const u32 ra[] = {0x0025BBB4, 0x0025BC90};
    // The first sprite gets half the pulsed alpha, rounded toward zero: 125 gives 62. The second
    // gets the full value.
    const std::vector<u32> colours[] = {Colour(255, 255, 255, static_cast<u32>(static_cast<i32>(k.alpha) / 2)),
                                        Colour(255, 160, 144, k.alpha)};
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(w[i].Arg(0), kBuffer + 192 * i + 96);
      EXPECT_EQ(w[i].Arg(1), 0x00427F90u);
      EXPECT_EQ(w[i].Arg(2), sp - 208);
      EXPECT_EQ(w[i].Ra(), ra[i]);
      EXPECT_EQ(WordsOf(w[i].windows[0]), colours[i]);
      EXPECT_EQ(std::vector<u32>(w[i].fpr.begin(), w[i].fpr.begin() + 5),
                (std::vector<u32>{Bits(130.0f), Bits(60.0f), Bits(24.0f), Bits(16.0f), Bits(9.0f)}));
    }
    // Two packets of 192 bytes: the sender receives the end of the data, not its start.
    EXPECT_EQ(s.Calls(game::kSender)[0].Arg(0), kBuffer + 384);
    EXPECT_EQ(s.Calls(game::kSender)[0].Ra(), 0x0025BC98u);
    EXPECT_EQ(Get32(sp - 208 + 176), FloatCanary(20));
    EXPECT_EQ(Get32(sp - 208 + 184), FloatCanary(21));
    EXPECT_EQ(Get32(sp - 208 + 192), FloatCanary(22));
  }
}

}  // namespace
