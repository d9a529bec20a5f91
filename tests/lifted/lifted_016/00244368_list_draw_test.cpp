// The list state's row drawing and cursor overlay at their interfaces, and the picture state's
// data file read step: which rows are walked and which are on screen (the strict comparisons),
// which get their texts (state and start delay), every drawer's registers and colour record, the
// worked text positions of a fully open row, the wrapping number, the scroll icons and markers
// with their alphas, the named loop heads, and the file number of each selector. Every drawer is
// a recording stand-in; the colour record and the number buffer are captured at each call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00244368_kit.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

// The 40 row elements start 48 bytes into the work area and take 160 bytes each. They end at 48 +
// 6400 = 0x1930, where the slot table begins.
u32 RowAt(u32 i) { return kWork + 48 + 160 * i; }

// n present slots (row i shows entry 30 - i), every row fully open at y = 46 + 40.5 i, state 1.
void LayRows(u32 n) {
  LayWorkArea();
  Put32(game::kEntryTableWord441600, kBufferBase);
  for (u32 i = 0; i < 40; ++i) {
    // Row i belongs to slot i + 1, so its present byte is at 0x1934 and not at 0x1930, which is
    // slot 0. The entry number is the byte after it.
    Put8(kWork + 0x1934 + 4 * i, i < n ? 1 : 0);
    Put8(kWork + 0x1935 + 4 * i, static_cast<u8>(30 - i));
    const u32 e = RowAt(i);
    // The first value is y at +4, the third the height at +12 and the fourth x at +16. These are
    // the fields that the tests below change to move a row off the screen or to close it partly.
    PutVec(e + 4, {46.0f + 40.5f * static_cast<float>(i), 0.0f, 32.0f, 68.0f, 0.0f, 0.0f, 32.0f});
    Put8(e + 32, 1);
    // This word becomes the fourth word of every colour record made for the row. It differs from
    // row to row, so a value taken from the wrong row would show.
    Put32(e + 76, 100 + i);
  }
  Put8(kWork + 0x1934 + 160, 1);  // a 41st present byte that must not be read
  PutWords(game::kListColours, {11, 12, 13});
  PutWords(game::kTextColour, {21, 22, 23});
  // Nine different depths, 1 to 9, let each drawer call be matched to its own constant: 1 to 5 for
  // the texts of a row, 6 and 7 for the icons, 8 and 9 for the markers.
  for (u32 d = 0; d < 9; ++d) PutF32(0x004400D8 + 4 * d, 1.0f + static_cast<float>(d));
}

struct Draw {
  StandIns s;
  LoopHeads* heads = nullptr;
  Draw() {
    for (u32 a : {game::kBoxDrawer, game::kFrameDrawer, game::kTextPicture, game::kTitleText, game::kSmallText,
                  game::kSprintf, game::kIcon, game::kMarker})
      s.Add(a);
    // The colour record lies in the caller's stack frame and is gone once the routine returns, so
    // its 16 bytes must be copied during the call. The register differs because the text picture
    // takes one more argument before it.
    s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16)});
    s.Capture(game::kTitleText, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Capture(game::kSmallText, {StandIns::AtRegister(lifted::kA2, 16)});
      }
  std::vector<u32> Boxes() const {
    std::vector<u32> v;
    // Turns the element address passed to the box drawer back into a row number, the inverse of
    // RowAt.
    for (const auto& call : s.Calls(game::kBoxDrawer)) v.push_back((static_cast<u32>(call.Arg(0)) - kWork - 48) / 160);
    return v;
  }
};

// Being walked and being drawn are separate matters. With forty rows the loop head is passed 40
// times, but row 9 at y = 410.5 is the last on the screen, as row 10 lies at 451. The walk ends on
// the bound of 40 even though the byte after the last slot says present.
TEST(SubmenuRowDrawing, WalksTheLeadingPresentRowsAndDrawsTheOnScreenOnes) {
  struct Case {
    const char* name;
    u32 n;
    std::vector<u32> boxes;
  };
  for (const Case& k :
       {Case{"row 0 absent", 0, {}}, Case{"three rows", 3, {0, 1, 2}}, Case{"forty rows: ends on the bound", 40, {}}}) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kRowDraw245E88});
    Draw d;
    LayRows(k.n);
    Put8(kWork + 40, 1);
    Put8(kWork + 41, 1);
    auto ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kRowDraw245E88);
    std::vector<u32> boxes = k.boxes;
    // The list is filled in here because the forty-row case above leaves it empty; an empty list
    // there does not mean that nothing is drawn.
    if (k.n == 40)
      for (u32 i = 0; i < 10; ++i) boxes.push_back(i);  // rows 10.. lie at y >= 451
    EXPECT_EQ(d.Boxes(), boxes);
    EXPECT_EQ(heads.Count(0x00245F18), k.n);
    ASSERT_EQ(d.s.Calls(game::kIcon).size(), 2u) << "the icons follow W+40 and W+41 alone";
    EXPECT_EQ(d.s.Calls(game::kIcon)[0].Arg(0), 0u);
    EXPECT_EQ(d.s.Calls(game::kIcon)[1].Arg(0), 1u);
    EXPECT_EQ((std::vector<float>{Float(d.s.Calls(game::kIcon)[0].fpr[0]), Float(d.s.Calls(game::kIcon)[0].fpr[1]),
                                  Float(d.s.Calls(game::kIcon)[0].fpr[2]), Float(d.s.Calls(game::kIcon)[1].fpr[1]),
                                  Float(d.s.Calls(game::kIcon)[1].fpr[2])}),
              (std::vector<float>{580.0f, 52.0f, 6.0f, 376.0f, 7.0f}));
    EXPECT_EQ(d.s.Calls(game::kIcon)[0].Ra(), game::kRowDraw245E88 + 72);
    EXPECT_EQ(d.s.Calls(game::kIcon)[1].Ra(), game::kRowDraw245E88 + 80);
  }
}

TEST(SubmenuRowDrawing, AnAbsentSlotEndsTheWalkAndTheStrictScreenTestsSkipRows) {
  Rows rows({game::kRowDraw245E88});
  Draw d;
  LayRows(8);
  // Rows 6 and 7 are still marked present behind the gap, so they would be drawn if the walk
  // skipped an absent slot instead of ending there.
  Put8(kWork + 0x1934 + 4 * 5, 0);  // slot 6 absent: rows 0..4 only
  PutF32(RowAt(0) + 12, 0.0f);                  // no height
  PutVec(RowAt(1) + 4, {-10.0f, 0.0f, 10.0f});  // y + h exactly 0
  PutF32(RowAt(2) + 4, 448.0f);                 // y exactly 448
  // The bottom edge is at -9.5 + 10 = 0.5, just above zero, so the row counts as on screen. Row 1
  // ends exactly at 0 and is left out.
  PutVec(RowAt(3) + 4, {-9.5f, 0.0f, 10.0f});   // just on screen
  Call(game::kRowDraw245E88);
  EXPECT_EQ(d.Boxes(), (std::vector<u32>{3, 4}));
  EXPECT_TRUE(d.s.Calls(game::kIcon).empty());
}

TEST(SubmenuRowDrawing, TextsNeedState1Or2AndNoStartDelay) {
  struct Case {
    u8 state, delay, other;
    bool texts;
  };
  // The box is drawn in every case; only the texts depend on the state and the delay. The 0xFF
  // given to the neighbouring bytes in the second case shows that none of them is consulted.
  for (const Case& k : {Case{1, 0, 0, true}, Case{2, 0, 0xFF, true}, Case{0, 0, 0, false}, Case{3, 0, 0, false},
                        Case{1, 1, 0, false}, Case{2, 7, 0, false}}) {
    SCOPED_TRACE(static_cast<int>(k.state) * 100 + k.delay);
    Rows rows({game::kRowDraw245E88});
    Draw d;
    LayRows(1);
    Put8(RowAt(0) + 32, k.state);
    Put8(RowAt(0) + 35, k.delay);
    for (u32 b : {33u, 34u, 36u, 37u, 38u, 39u}) Put8(RowAt(0) + b, k.other);
    Call(game::kRowDraw245E88);
    EXPECT_EQ(d.Boxes(), std::vector<u32>{0});
    EXPECT_EQ(d.s.Calls(game::kTextPicture).size(), k.texts ? 1u : 0u);
    // Two is the count for a row whose entry has flag bit 2 clear. With that bit set there would
    // be a third title text.
    EXPECT_EQ(d.s.Calls(game::kTitleText).size(), k.texts ? 2u : 0u);
  }
}

TEST(SubmenuRowDrawing, AFullyOpenRowAt46GetsItsTextsAtTheWorkedPositions) {
  // All four combinations of the low two bits are tried to show that only the bit of value 2 adds
  // the marker text, while bit 1 changes nothing.
  for (u8 flags : {0, 1, 2, 3}) {
    SCOPED_TRACE(flags);
    Rows rows({game::kRowDraw245E88});
    Draw d;
    LayRows(1);
    Put8(game::kFlagBytes + 30, flags);
    // The number shown is the sum of the two words at +36 and +40. 0x7FFFFFFF + 1 wraps to
    // 0x80000000, which must reach the formatter sign-extended to 64 bits.
    PutRecord(kBufferBase + 64 * 30, {U32(36, 0x7FFFFFFF), U32(40, 1)});  // wraps to the smallest s32
    Call(game::kRowDraw245E88);
    const bool marker = (flags & 2) != 0;
    ASSERT_TRUE(CallsAre(
        d.s, marker ? std::initializer_list<u32>{game::kBoxDrawer, game::kTextPicture, game::kTitleText,
                                                 game::kTitleText, game::kSprintf, game::kSmallText, game::kTitleText}
                    : std::initializer_list<u32>{game::kBoxDrawer, game::kTextPicture, game::kTitleText, game::kSprintf,
                                                 game::kSmallText, game::kTitleText}));
    const auto& name = d.s.Calls(game::kTextPicture)[0];
    // The row shows entry 30, so the name comes from that record. The routine's frame is 240
    // bytes: the number buffer lies at its bottom and the colour record 16 bytes above it.
    EXPECT_EQ((std::vector<u64>{name.Arg(0), name.Arg(1), name.Arg(2), name.Arg(3)}),
              (std::vector<u64>{kBufferBase + 64 * 30, 255, 0, kTestSp - 240 + 16}));
    EXPECT_EQ((std::vector<float>{Float(name.fpr[0]), Float(name.fpr[1]), Float(name.fpr[2])}),
              (std::vector<float>{76.0f, 50.0f, 1.0f}));
    EXPECT_EQ(WordsOf(name.windows[0]), (std::vector<u32>{11, 12, 13, 100}));
    EXPECT_EQ(name.Ra(), game::kRowDraw245E88 + 24);
    struct Text {
      u32 address;
      float x, y, depth;
      u32 ra;
    };
    std::vector<Text> texts;
    // The marker text is drawn before the two labels, so it moves their indexes by one. The list
    // is built in call order to allow for that.
    if (marker) texts.push_back({0x00436B10, 468.0f, 50.0f, 2.0f, game::kRowDraw245E88 + 32});
    texts.push_back({0x00440DE0, 392.0f, 66.0f, 3.0f, game::kRowDraw245E88 + 40});
    texts.push_back({0x00440DF0, 552.0f, 66.0f, 5.0f, game::kRowDraw245E88 + 64});
    ASSERT_EQ(d.s.Calls(game::kTitleText).size(), texts.size());
    for (size_t t = 0; t < texts.size(); ++t) {
      const auto& call = d.s.Calls(game::kTitleText)[t];
      EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2)}),
                (std::vector<u64>{texts[t].address, 255, kTestSp - 224}));
      EXPECT_EQ((std::vector<float>{Float(call.fpr[0]), Float(call.fpr[1]), Float(call.fpr[2])}),
                (std::vector<float>{texts[t].x, texts[t].y, texts[t].depth}));
      EXPECT_EQ(WordsOf(call.windows[0]), (std::vector<u32>{21, 22, 23, 100}));
      EXPECT_EQ(call.Ra(), texts[t].ra);
    }
    const auto& format = d.s.Calls(game::kSprintf)[0];
    // The formatter writes to the bottom of the frame, and the small text below is drawn from that
    // same address, so the format call has to come first.
    EXPECT_EQ((std::vector<u64>{format.Arg(0), format.Arg(1), format.Arg(2)}),
              (std::vector<u64>{kTestSp - 240, 0x00440DE8, Arg32(0x80000000)}));
    EXPECT_EQ(format.Ra(), game::kRowDraw245E88 + 48);
    const auto& number = d.s.Calls(game::kSmallText)[0];
    EXPECT_EQ((std::vector<u64>{number.Arg(0), number.Arg(1), number.Arg(2)}),
              (std::vector<u64>{kTestSp - 240, 255, kTestSp - 224}));
    // All positions are offsets from the row at x = 68, y = 46. The number is at +412 and +15, the
    // name at +8 and +4, and the labels at +324 and +484, both at +20.
    EXPECT_EQ((std::vector<float>{Float(number.fpr[0]), Float(number.fpr[1]), Float(number.fpr[2])}),
              (std::vector<float>{480.0f, 61.0f, 4.0f}));
    EXPECT_EQ(number.Ra(), game::kRowDraw245E88 + 56);
    EXPECT_EQ(d.s.Calls(game::kBoxDrawer)[0].Ra(), game::kRowDraw245E88 + 16);
    EXPECT_EQ(d.s.Calls(game::kBoxDrawer)[0].Arg(0), RowAt(0));
  }
}

TEST(SubmenuRowDrawing, AnOpeningRowKeepsItsTextBlockCentred) {
  // Height 9.0 at y = 100.25: centre 104.75, top of the full row 88.75; x 68.
  Rows rows({game::kRowDraw245E88});
  Draw d;
  LayRows(1);
  PutF32(RowAt(0) + 4, 100.25f);
  PutF32(RowAt(0) + 12, 9.0f);
  Call(game::kRowDraw245E88);
  // The texts keep their offsets from the top of the full row, not from the shrunken box: 88.75 +
  // 4 = 92.75 for the name, + 20 = 108.75 for the labels and + 15 = 103.75 for the number.
  EXPECT_EQ(Float(d.s.Calls(game::kTextPicture)[0].fpr[1]), 92.75f);
  EXPECT_EQ(Float(d.s.Calls(game::kTitleText)[0].fpr[1]), 108.75f);
  EXPECT_EQ(Float(d.s.Calls(game::kSmallText)[0].fpr[1]), 103.75f);
  EXPECT_EQ(Float(d.s.Calls(game::kTitleText)[1].fpr[1]), 108.75f);
}

TEST(SubmenuOverlay, FramesTheHighlightedOnScreenRowsThenTheMarkersWithTheirAlphas) {
  struct Case {
    u8 up, down, which;
    std::vector<std::pair<u32, float>> markers;  // number, alpha
  };
  // The bytes at +40 and +41 decide whether each marker is drawn, and +43 only chooses its alpha.
  // Bit 1 gives marker 1 the fixed 28 and bit 2 does the same for marker 0; a clear bit takes the
  // value at +44, here 77.
  for (const Case& k : {Case{1, 1, 0, {{0, 77.0f}, {1, 77.0f}}}, Case{1, 1, 1, {{0, 77.0f}, {1, 28.0f}}},
                        Case{1, 1, 2, {{0, 28.0f}, {1, 77.0f}}}, Case{1, 1, 3, {{0, 28.0f}, {1, 28.0f}}},
                        Case{0, 1, 1, {{1, 28.0f}}}, Case{0, 0, 0, {}}}) {
    SCOPED_TRACE(static_cast<int>(k.which));
    Rows rows({game::kOverlay2461F0});
    Draw d;
    LayRows(6);
    Put8(kWork + 40, k.up);
    Put8(kWork + 41, k.down);
    Put8(kWork + 43, k.which);
    PutF32(kWork + 44, 77.0f);
    // Rows 1 and 4 are left without a highlight. Together with row 3, which has no height, that
    // leaves frames for 0, 2 and 5, while the loop still passes all six rows.
    for (u32 i : {0u, 2u, 3u, 5u}) Put8(RowAt(i) + 34, 1);
    PutF32(RowAt(3) + 12, 0.0f);  // highlighted but off screen
    std::vector<u32> held;        // f20 and f21 at each frame call
    // The screen limits 0 and 448 are held in f20 and f21 over the whole loop. The row tests after
    // the first frame call depend on the drawer leaving both unchanged.
    d.s.Add(game::kFrameDrawer, [&held](lifted::Context& c) {
      held.push_back(c.fpr[20]);
      held.push_back(c.fpr[21]);
    });
    auto ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kOverlay2461F0);
    EXPECT_EQ(heads.Count(0x00246238), 6u);
    std::vector<u32> frames;
    for (const auto& call : d.s.Calls(game::kFrameDrawer)) {
      frames.push_back((static_cast<u32>(call.Arg(0)) - kWork - 48) / 160);
      EXPECT_EQ(call.Ra(), game::kOverlay2461F0 + 16);
    }
    EXPECT_EQ(frames, (std::vector<u32>{0, 2, 5}));
    EXPECT_EQ(held, (std::vector<u32>{0, Bits(448.0f), 0, Bits(448.0f), 0, Bits(448.0f)}));
    std::vector<std::pair<u32, float>> markers;
    for (const auto& call : d.s.Calls(game::kMarker)) {
      const u32 n = static_cast<u32>(call.Arg(0));
      markers.push_back({n, Float(call.fpr[3])});
      // The markers share the positions of the row drawing's icons, 52 for the upper and 376 for
      // the lower, but use their own depths.
      EXPECT_EQ((std::vector<float>{Float(call.fpr[0]), Float(call.fpr[1]), Float(call.fpr[2])}),
                (std::vector<float>{580.0f, n == 0 ? 52.0f : 376.0f, n == 0 ? 8.0f : 9.0f}));
      EXPECT_EQ(call.Ra(), game::kOverlay2461F0 + (n == 0 ? 24 : 32));
    }
    EXPECT_EQ(markers, k.markers);
  }
}

TEST(SubmenuPictureRead, ReadsFile2101PlusTheSignedSelectorInTheFirstStepOnly) {
  struct Case {
    u8 step, selector;
    i32 file;  // -1: no read
  };
  // The selector is a signed byte added to 2101: 0x7F gives 2101 + 127 = 2228, while 0x80 gives
  // 2101 - 128 = 1973. 0xFF, which the module start leaves when nothing is selected, counts as -1
  // and gives 2100.
  for (const Case& k : {Case{0, 0, 2101}, Case{0, 39, 2140}, Case{0, 0xFF, 2100}, Case{0, 0x7F, 2228},
                        Case{0, 0x80, 1973}, Case{1, 0, -1}, Case{5, 3, -1}}) {
    SCOPED_TRACE(k.file);
    Rows rows({game::kPictureRead});
    StandIns s;
    s.Add(game::kReadFile, StandIns::Returns(1));
    LayWorkArea();
    Put8(kWork + 5, k.step);
    Put8(kWork + 19, k.selector);
    // The result is 1 in the later steps too, where no read is made, so it cannot be used to tell
    // whether a read was started.
    EXPECT_EQ(Call(game::kPictureRead, {}, Returns::kWord).Word(), 1);
    if (k.file < 0) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_EQ(s.Calls(game::kReadFile).size(), 1u);
    const auto& call = s.Calls(game::kReadFile)[0];
    EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2), call.Arg(3)}),
              (std::vector<u64>{static_cast<u64>(k.file), kLoadBuffer, 0, 0}));
    EXPECT_EQ(call.Ra(), game::kPictureRead + 16);
    EXPECT_EQ(call.Sp(), kTestSp - 16);
  }
}

}  // namespace
}  // namespace zo2zori::testing
