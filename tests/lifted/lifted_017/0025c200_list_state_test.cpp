// Tests of the first-screen submenu's list state routines (generated/guest/lifted_017/0025c200.cpp):
// the enter routine's picture read, the step routine that builds the screen, the every-frame exit
// check and window cues, the message box builder and the two draw routines, each with recording
// stand-ins for its callees.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;

// Separate guest areas for the work record, the loaded picture file, the names and the window
// layouts, far enough apart that a wrong base address shows up in the recorded arguments.
constexpr u32 kW = 0x01000000, kBuffer = 0x01200000, kNames = 0x01300000, kLayouts = 0x01380000;

u32 Row(u32 i) { return kW + 928 + 160 * i; }
// Index 0 is the first float argument register, f12, so a callee's eight float arguments are
// indexes 0 to 7. A ninth goes on the stack and is read with Word(0).
float F(const RecordedCall& call, int n) { return Float(call.fpr[n]); }
// The four bytes of a float as guest memory holds it.
std::vector<u8> BytesOf(float f) {
  const u32 b = Bits(f);
  return {static_cast<u8>(b), static_cast<u8>(b >> 8), static_cast<u8>(b >> 16), static_cast<u8>(b >> 24)};
}

// ---- the enter routine ----

TEST(ListEnter, ReadsThePictureFileInTheBackgroundOnlyWhenAskedFor) {
  Rows rows({game::kEnter});
  StandIns stand_ins;
  stand_ins.Add(game::kReadFile, StandIns::Returns(1));  // a refused read still gives 1
  Put32(game::kWorkWord, kW);
  Put32(game::kLoadBufferWord, kBuffer);
  // W+18 is the request for the pictures. When it is 0 the routine returns 0 without a read; the
  // driver keeps that result and then runs the step without polling.
  Put8(kW + 18, 0);
  EXPECT_EQ(Call(game::kEnter, {}, Returns::kWord).v0, 0u);
  ASSERT_TRUE(CallsAre(stand_ins, {}));
  Put8(kW + 18, 1);
  EXPECT_EQ(Call(game::kEnter, {}, Returns::kWord).v0, 1u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kReadFile}));
  const RecordedCall& read = stand_ins.Calls(game::kReadFile)[0];
  EXPECT_EQ(read.Arg(0), 1998u);
  EXPECT_EQ(read.Arg(1), kBuffer);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 0u);
  EXPECT_EQ(read.Ra(), game::kEnter + 16);
  // The request has to outlive the enter routine, because the step routine looks at the same byte
  // to decide whether to upload the pictures, and clears it afterwards.
  EXPECT_EQ(Get8(kW + 18), 1u);
}

// ---- the step routine ----

class ListBuild : public testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kPictureUpload, game::kCopyWords, game::kElementInit, game::kWindowInit, game::kBoxInit,
                  game::kInputReset})
      stand_ins_.Add(a);
    Put32(game::kWorkWord, kW);
    Put32(game::kLoadBufferWord, kBuffer);
    Put32(game::kRecordWord, 0x003B8C80);
    Put32(game::kPictureWord, kNames);
    // The index byte is signed, so 0xFF is -1. The second text box then gets the name at kNames +
    // 41898 + 48 * (-1), which is kNames + 41850; read as 255 it would point far beyond that.
    Put8(kNames + 42042, 0xFF);  // k = -1
    // The fill covers the last fields written, the two halfwords at +17184 and +17186, and makes
    // their new values visible.
    Poison(kW, 18000, 0x6B);
  }
  Rows rows_{game::kFirstScreenListStep};
  StandIns stand_ins_;
};

TEST_F(ListBuild, LoadsThePicturesAndBuildsFourRowsTwoTextBoxesAndFourPanels) {
  Put8(kW + 18, 1);
  Put32(game::kFirstCount, 4);
  const MemorySnapshot before({{kW, 18000}});
  EXPECT_EQ(Call(game::kFirstScreenListStep, {}, Returns::kWord).v0, 1u);
  // The pictures and the copied words come first, then the elements from the rows down to the last
  // panel. The input reset is last, once the screen has been built.
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kPictureUpload, game::kPictureUpload, game::kCopyWords, game::kElementInit,
                                    game::kElementInit, game::kElementInit, game::kElementInit, game::kWindowInit,
                                    game::kWindowInit, game::kElementInit, game::kBoxInit, game::kBoxInit,
                                    game::kBoxInit, game::kInputReset}));
  const auto& uploads = stand_ins_.Calls(game::kPictureUpload);
  EXPECT_EQ(uploads[0].Arg(0), kBuffer);
  // The loaded file is used as three pieces in a row: the pictures at 0 and 0x10420, and at twice
  // that, 0x20840, the 0x5000 bytes that are copied into the work record.
  EXPECT_EQ(uploads[1].Arg(0), kBuffer + 0x10420);
  const RecordedCall& copy = stand_ins_.Calls(game::kCopyWords)[0];
  EXPECT_EQ(copy.Arg(0), kW + 0x6C80);
  EXPECT_EQ(copy.Arg(1), kBuffer + 0x20840);
  EXPECT_EQ(copy.Arg(2), 0x5000u);
  // The rows: y 56, 88, 120, 152 and start delays 3, 6, 9, 12; then panel 1.
  const auto& elements = stand_ins_.Calls(game::kElementInit);
  // Each row lies 32 lower and starts 3 frames later than the one before it. For row 3 that is y =
  // 56 + 96 = 152 and a delay of 3 * 4 = 12.
  for (u32 i = 0; i < 4; ++i) {
    const RecordedCall& e = elements[i];
    EXPECT_EQ(e.Arg(0), Row(i));
    EXPECT_EQ(std::vector<u64>({e.Arg(1), e.Arg(2), e.Arg(3), e.Arg(4), e.Arg(5), e.Arg(6), e.Arg(7)}),
              std::vector<u64>({5, 125, 150, 255, 134, 45, 3 * (i + 1)}));
    EXPECT_EQ(std::vector<float>({F(e, 0), F(e, 1), F(e, 2), F(e, 3), F(e, 4)}),
              std::vector<float>({16.0f, 56.0f + 32.0f * static_cast<float>(i), 180.0f, 24.0f, 4.0f}));
    EXPECT_EQ(e.Ra(), game::kFirstScreenListStep + 40);
  }
  // The fifth call to the row initialiser sets up panel 1, which shares the row layout. Its last
  // argument is 0, so it has no start delay.
  const RecordedCall& panel1 = elements[4];
  EXPECT_EQ(panel1.Arg(0), kW + 3040);
  EXPECT_EQ(std::vector<u64>({panel1.Arg(1), panel1.Arg(2), panel1.Arg(3), panel1.Arg(4), panel1.Arg(5),
                              panel1.Arg(6), panel1.Arg(7)}),
            std::vector<u64>({5, 125, 150, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<float>({F(panel1, 0), F(panel1, 1), F(panel1, 2), F(panel1, 3), F(panel1, 4)}),
            std::vector<float>({280.0f, 172.0f, 320.0f, 24.0f, 4.0f}));
  // The text boxes: no frame, the ninth float 0.0 in the stack word.
  const auto& boxes = stand_ins_.Calls(game::kWindowInit);
  EXPECT_EQ(boxes[0].Arg(0), kW + 2272);
  EXPECT_EQ(boxes[0].Arg(1), 0u);
  EXPECT_EQ(boxes[0].Arg(2), 0x00437CA0u);
  EXPECT_EQ(boxes[0].Arg(3), 0x003B8C80u + 48);
  EXPECT_EQ(boxes[1].Arg(0), kW + 2656);
  EXPECT_EQ(boxes[1].Arg(2), 0x004410C8u);
  EXPECT_EQ(boxes[1].Arg(3), kNames + 41898 - 48);
  // Both boxes are 320 by 52 at x 280. The last four floats, and the ninth on the stack, describe
  // the frame and are 0 because these boxes have none.
  const std::vector<std::vector<float>> box_floats = {{280, 56, 320, 52, 0, 0, 0, 0}, {280, 112, 320, 52, 0, 0, 0, 0}};
  for (int b = 0; b < 2; ++b) {
    std::vector<float> got;
    for (int f = 0; f < 8; ++f) got.push_back(F(boxes[b], f));
    EXPECT_EQ(got, box_floats[b]) << b;
    EXPECT_EQ(boxes[b].Word(0), 0u) << b;
  }
  const auto& panels = stand_ins_.Calls(game::kBoxInit);
  const std::vector<std::vector<float>> panel_floats = {
      // clang-format off
      {280, 212, 320, 64, 16}, {280, 284, 320, 64, 16}, {280, 356, 320, 16, 16}};
      // clang-format on
  const std::vector<u64> panel_kinds = {4, 4, 1};
  for (int p = 0; p < 3; ++p) {
    // The three panels continue directly after panel 1, at 3200, 3312 and 3424.
    EXPECT_EQ(panels[p].Arg(0), kW + 3200 + 112 * p);
    EXPECT_EQ(panels[p].Arg(1), panel_kinds[p]);
    EXPECT_EQ(std::vector<float>({F(panels[p], 0), F(panels[p], 1), F(panels[p], 2), F(panels[p], 3),
                                  F(panels[p], 4)}),
              panel_floats[p]);
  }
  EXPECT_EQ(stand_ins_.Calls(game::kInputReset)[0].Arg(0), 0u);
  // Exactly these bytes of the record change (the stand-ins write nothing).
  EXPECT_EQ(Get8(kW + 18), 0u);
  // These are the bytes the list routine works with: not entered yet, rows entering, no message.
  // Until the rows are in, that routine ignores the cursor and confirm.
  EXPECT_EQ(GetBytes(kW + 916, 3), (std::vector<u8>{0, 1, 0}));
  EXPECT_EQ(Get8(kW + 17), 0u);
  EXPECT_EQ(Get8(kW + 3542), 0u);
  EXPECT_EQ(Get16(kW + 17184), 0u);
  EXPECT_EQ(Get16(kW + 17186), 1u);
  // Everything outside these ranges keeps the fill, including the action codes from +920 on, so
  // those codes are not set by this step.
  EXPECT_EQ(before.ChangesOutside({{kW + 17, 2}, {kW + 916, 3}, {kW + 3542, 1}, {kW + 17184, 4}}), "");
}

TEST_F(ListBuild, WithoutAPictureRequestItOnlyRebuildsTheElements) {
  Put8(kW + 18, 0);
  // With no rows the single element call left is panel 1. The text boxes and panels are set up
  // regardless of the row count.
  Put32(game::kFirstCount, 0);
  EXPECT_EQ(Call(game::kFirstScreenListStep, {}, Returns::kWord).v0, 1u);
  EXPECT_TRUE(CallsAre(stand_ins_, {game::kWindowInit, game::kWindowInit, game::kElementInit, game::kBoxInit,
                                    game::kBoxInit, game::kBoxInit, game::kInputReset}));
  EXPECT_EQ(Get8(kW + 917), 1u);
}

// ---- the every-frame routine ----

TEST(ListEveryFrame, AnExitRequestOrTheClosingIsReturnedAndNoWindowOpens) {
  Rows rows({game::kFirstScreenListFrame});
  StandIns stand_ins;
  stand_ins.Add(game::kWindow);
  Put32(game::kWorkWord, kW);
  Put32(game::kFirstCount, 4);
  Put32(game::kLayoutWord, kLayouts);
  struct Case {
    u8 b19, b20, b21, b3;
    i32 v0;
  };
  // The bytes are tried in the order +19, +20, +21, +3 and the first nonzero one is returned. W+21
  // is read as signed, so 0xFF gives -1, while the closing counter is unsigned and 0x90 stays 144.
  const std::vector<Case> cases = {
      {7, 8, 9, 10, 7}, {0, 8, 9, 10, 8}, {0, 0, 0xFF, 10, -1}, {0, 0, 0, 0x90, 0x90}, {0, 0, 0, 0, 0}};
  for (const Case& k : cases) {
    // State frame 5 is the one that opens the first window, so a window would appear in every case
    // if the return did not come first.
    PutRecord(kW, {U8(19, k.b19), U8(20, k.b20), U8(21, k.b21), U8(3, k.b3), U32(28, 5)});
    EXPECT_EQ(Call(game::kFirstScreenListFrame, {}, Returns::kWord).Word(), k.v0);
  }
  // Only the last case, with nothing set, opened the first window.
  ASSERT_EQ(stand_ins.Calls(game::kWindow).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kWindow)[0].Arg(0), kLayouts);
  EXPECT_EQ(stand_ins.Calls(game::kWindow)[0].Ra(), game::kFirstScreenListFrame + 16);
}

TEST(ListEveryFrame, OpensTheWindowsAtTheirStateFrames) {
  Rows rows({game::kFirstScreenListFrame});
  StandIns stand_ins;
  stand_ins.Add(game::kWindow);
  Put32(game::kWorkWord, kW);
  Put32(game::kLayoutWord, kLayouts);
  // Frame 5 the first window; 5 + 3 (n + 1) the second: 20 with four rows, 26 with six; none
  // for a row count of 31 (j would be 32).
  struct Case {
    i32 rows, frame;
    std::vector<u32> opened;
  };
  // With 4 rows the second window opens at 5 + 3 * 5 = 20, which is 8 frames after the last row's
  // start delay of 12. Frames 4 and 6 open nothing, so the match is exact and a window opens once.
  // For -1 rows both times fall on frame 5, and only the first window opens.
  const std::vector<Case> cases = {{4, 5, {kLayouts}},  {4, 20, {kLayouts + 80}}, {6, 26, {kLayouts + 80}},
                                   {6, 20, {}},         {4, 4, {}},               {4, 6, {}},
                                   {30, 98, {kLayouts + 80}}, {31, 101, {}},      {-1, 5, {kLayouts}}};
  size_t seen = 0;
  for (const Case& k : cases) {
    Put32(game::kFirstCount, static_cast<u32>(k.rows));
    PutRecord(kW, {U8(19, 0), U8(20, 0), U8(21, 0), U8(3, 0), U32(28, static_cast<u32>(k.frame))});
    EXPECT_EQ(Call(game::kFirstScreenListFrame, {}, Returns::kWord).v0, 0u);
    const auto& calls = stand_ins.Calls(game::kWindow);
    std::vector<u32> opened;
    // The second window's layout lies 80 bytes after the first in the layout data.
    for (size_t i = seen; i < calls.size(); ++i) opened.push_back(static_cast<u32>(calls[i].Arg(0)));
    seen = calls.size();
    EXPECT_EQ(opened, k.opened) << k.rows << " rows, frame " << k.frame;
  }
}

// ---- the message box ----

class MessageBox : public testing::Test {
 protected:
  void SetUp() override {
    Put32(game::kWorkWord, kW);
    // The text is written where the routine points, in its own stack frame, so the following calls
    // work on real bytes there.
    stand_ins_.Add(game::kSprintf, [](Context& c) { PutString(static_cast<u32>(c.gpr[kA0]), "Message"); });
    stand_ins_.Capture(game::kSprintf, {StandIns::AtRegister(kA0, 4)});
    // The measured size is handed back through the a1 and a2 pointers. The handler reads the
    // fixture's members when it is called, so a test can change them from one case to the next.
    stand_ins_.Add(game::kMeasure, [this](Context& c) {
      PutF32(static_cast<u32>(c.gpr[kA1]), width_);
      PutF32(static_cast<u32>(c.gpr[kA2]), height_);
    });
    stand_ins_.Add(game::kWindowInit, StandIns::Returns(0x77));
    // The text, the width and the height live in the routine's stack frame, which is gone once it
    // returns, so they are copied while the callee is running.
    stand_ins_.Capture(game::kWindowInit,
                       {StandIns::AtRegister(lifted::kA3, 8), StandIns::AtRegister(lifted::kSp, 4, 144),
                        StandIns::AtRegister(lifted::kSp, 4, 148)});
  }
  Rows rows_{game::kMessageBox};
  StandIns stand_ins_;
  float width_ = 0, height_ = 0;
};

TEST_F(MessageBox, BuildsTheBoxCentredWithItsFrame) {
  // A text of width 100 on one line, a text wider than 304 on two lines.
  struct Case {
    u32 kind;
    float width, height;
    u32 scheme, argument;
    std::vector<float> floats;  // f12..f19
    float ninth;
  };
  // The box is max(width, 304) + 48 wide and height + 48 high, centred on 640 by 448: a width of
  // 100 gives 352 and x = 144, and 400.5 gives 448.5 and x = 95.75. The frame starts 8 further
  // left and up and is 16 wider and higher. Kind 2 sits 16 higher, and its frame is 48 higher than
  // the box: 72 + 48 = 120.
  const std::vector<Case> cases = {
      {1, 100, 24, 3, 0x00437CB0, {144, 188, 352, 72, 0, 136, 180, 368}, 88},
      {2, 100, 24, 1, 0x00437CC8, {144, 172, 352, 72, 0, 136, 164, 368}, 120},
      {1, 400.5f, 48, 3, 0x00437CB0, {95.75f, 176, 448.5f, 96, 0, 87.75f, 168, 464.5f}, 112},
      {2, 304, 48, 1, 0x00437CC8, {144, 160, 352, 96, 0, 136, 152, 368}, 144},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& k = cases[n];
    width_ = k.width;
    height_ = k.height;
    Put8(kW + 918, 0xEE);
    const CallResult r = Call(game::kMessageBox, {k.kind}, Returns::kNothing);
    EXPECT_EQ(r.v0, 0x77u) << "v0 as the set-up left it";
    EXPECT_EQ(Get8(kW + 918), k.kind);
    const RecordedCall& print = stand_ins_.Calls(game::kSprintf).back();
    EXPECT_EQ(print.Arg(1), 0x004410D0u);
    EXPECT_EQ(print.Arg(2), k.argument);
    EXPECT_EQ(print.Ra(), game::kMessageBox + 16);
    const RecordedCall& measure = stand_ins_.Calls(game::kMeasure).back();
    EXPECT_EQ(measure.Arg(0), print.Arg(0));
    // Printing, measuring and the box set-up share one buffer at sp + 16; the measured width and
    // height follow at sp + 144 and sp + 148.
    EXPECT_EQ(measure.Arg(0), measure.Sp() + 16);
    EXPECT_EQ(measure.Arg(1), measure.Sp() + 144);
    EXPECT_EQ(measure.Arg(2), measure.Sp() + 148);
    const RecordedCall& box = stand_ins_.Calls(game::kWindowInit).back();
    EXPECT_EQ(box.Arg(0), kW + 1888);
    EXPECT_EQ(box.Arg(1), k.scheme);
    EXPECT_EQ(box.Arg(2), 0x004410D8u);
    EXPECT_EQ(box.Arg(3), measure.Arg(0));
    EXPECT_EQ(box.windows[0], std::vector<u8>({'M', 'e', 's', 's', 'a', 'g', 'e', 0}));
    std::vector<float> got;
    for (int f = 0; f < 8; ++f) got.push_back(F(box, f));
    EXPECT_EQ(got, k.floats) << n;
    // Eight floats fill the registers f12 to f19, so the frame height goes in the first stack
    // word.
    EXPECT_EQ(Float(box.Word(0)), k.ninth) << n;
    // w and h are stored back in the frame.
    EXPECT_EQ(box.windows[1], BytesOf(k.floats[2])) << n;
    EXPECT_EQ(box.windows[2], BytesOf(k.floats[3])) << n;
    EXPECT_EQ(box.Ra(), game::kMessageBox + 32);
    EXPECT_EQ(box.Sp() + 192, static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
  }
}

TEST_F(MessageBox, AnyOtherKindIsOnlyRecorded) {
  // 0x102 has the low byte 2, and 2 is what gets stored, yet no box is built. The comparison is
  // therefore made on the whole argument, not on the stored byte.
  for (u32 kind : {0u, 3u, 0x102u}) {
    Put8(kW + 918, 0xEE);
    Call(game::kMessageBox, {kind});
    EXPECT_EQ(Get8(kW + 918), kind & 0xFF);
  }
  EXPECT_TRUE(CallsAre(stand_ins_, {}));
}

// ---- the draw routines ----

class ListDraw : public testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kBoxDrawer, game::kDrawPanel, game::kPanelDrawer, game::kStriped, game::kDrawPanelTwo,
                  game::kDrawPanelThree, game::kCountBox, game::kFrameDrawer, game::kDrawIcon})
      stand_ins_.Add(a);
    stand_ins_.Add(game::kSmallText);
    // The colour is put together on the stack, so its four words have to be copied during the
    // call.
    stand_ins_.Capture(game::kSmallText, {StandIns::AtRegister(kA2, 16)});
    Put32(game::kWorkWord, kW);
    Put32(game::kModeWord, 0);
    Put32(game::kTextColour + 0, 11);
    Put32(game::kTextColour + 4, 22);
    Put32(game::kTextColour + 8, 33);
    PutF32(game::kTextScaleWord, 0.75f);
    // The text table has 12 bytes per action code with the text address first. Giving each code a
    // different address shows which entry a row used.
    for (u32 c = 0; c < 7; ++c) Put32(game::kItemTexts + 12 * c, 0x00500000 + c);
  }
  // Row i: phase, delay byte, cursor mark, position, alpha.
  void PutRowRecord(u32 i, u8 phase, u8 delay, u8 mark, float x, float y, u32 alpha) {
    PutRecord(Row(i), {U8(32, phase), U8(33, 0x5A), U8(34, mark), U8(35, delay), F32(16, x), F32(20, y),
                       U32(76, alpha), U8(48, 0xEE)});
  }
  Rows rows_{game::kDrawA1, game::kDrawB1};
  StandIns stand_ins_;
};

TEST_F(ListDraw, TheFirstPassDrawsTheRowsTheirTextsTheBoxesAndThePanels) {
  Put32(game::kFirstCount, 4);
  // The codes differ from the row numbers, so a text looked up by row instead of by code would
  // have the wrong address.
  PutBytes(kW + 920, {1, 2, 4, 0});
  PutRowRecord(0, 1, 0, 0, 16, 56, 0x80);   // text
  PutRowRecord(1, 1, 1, 0, 16, 88, 0x81);   // delay 1: no text
  PutRowRecord(2, 0, 0, 0, 16, 120, 0x82);  // phase 0: no text
  PutRowRecord(3, 2, 0, 0, 16, 152, 0x83);  // leaving: text, action code 0
  Put8(kW + 918, 0);
  Call(game::kDrawA1);
  // A row's text follows directly after its own box, not after all the boxes. Rows 1 and 2 are
  // still drawn as boxes; only their text is held back, by the delay and by phase 0.
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kBoxDrawer, game::kSmallText, game::kBoxDrawer, game::kBoxDrawer,
                                    game::kBoxDrawer, game::kSmallText, game::kDrawPanel, game::kDrawPanel,
                                    game::kBoxDrawer, game::kPanelDrawer, game::kStriped, game::kDrawPanelTwo,
                                    game::kStriped, game::kDrawPanelThree, game::kStriped, game::kCountBox}));
  const auto& elements = stand_ins_.Calls(game::kBoxDrawer);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(elements[i].Arg(0), Row(i));
  EXPECT_EQ(elements[4].Arg(0), kW + 3040);
  const auto& texts = stand_ins_.Calls(game::kSmallText);
  EXPECT_EQ(texts[0].Arg(0), 0x00500001u);
  EXPECT_EQ(texts[1].Arg(0), 0x00500000u) << "code 0 uses the table's first row";
  // The text sits 8 right of and 5 below the row's corner: (16, 56) becomes (24, 61), and (16,
  // 152) becomes (24, 157).
  const std::vector<std::vector<float>> at = {{24, 61, 0.75f}, {24, 157, 0.75f}};
  const std::vector<u32> alpha = {0x80, 0x83};
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(std::vector<float>({F(texts[t], 0), F(texts[t], 1), F(texts[t], 2)}), at[t]);
    EXPECT_EQ(texts[t].Arg(1), 255u);
    EXPECT_EQ(texts[t].Arg(2), texts[t].Sp() + 16);
    EXPECT_EQ(texts[t].Arg(3), 12u);
    // Three colour words come from kTextColour and the fourth is the row's own alpha, so the text
    // fades together with its row.
    EXPECT_EQ(texts[t].windows[0], std::vector<u8>({11, 0, 0, 0, 22, 0, 0, 0, 33, 0, 0, 0, static_cast<u8>(alpha[t]),
                                                    0, 0, 0}));
    EXPECT_EQ(texts[t].Sp() + 208, static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
  }
  const auto& boxes = stand_ins_.Calls(game::kDrawPanel);
  EXPECT_EQ(boxes[0].Arg(0), kW + 2272);
  EXPECT_EQ(boxes[1].Arg(0), kW + 2656);
  EXPECT_EQ(stand_ins_.Calls(game::kPanelDrawer)[0].Arg(0), kW + 3040);
  const auto& panels = stand_ins_.Calls(game::kStriped);
  for (u32 j = 0; j < 3; ++j) EXPECT_EQ(panels[j].Arg(0), kW + 3200 + 112 * j);
  EXPECT_EQ(stand_ins_.Calls(game::kDrawPanelTwo)[0].Arg(0), kW + 3200);
  EXPECT_EQ(stand_ins_.Calls(game::kDrawPanelThree)[0].Arg(0), kW + 3312);
  EXPECT_EQ(stand_ins_.Calls(game::kCountBox)[0].Arg(0), kW + 3424);
  // With MenuModeWord 0 no flag byte is copied.
  EXPECT_EQ(Get8(Row(0) + 48), 0xEEu);
}

TEST_F(ListDraw, TheFlagCopyAndTheMessageBoxWithNoRows) {
  Put32(game::kModeWord, 1);
  // Only the low byte is copied, so 0x12345601 puts 0x01 into the row. The confirm test in the
  // list routine is different: there the whole word decides.
  Put32(game::kPlayerWords, 0x12345601);
  Put32(game::kSecondFlag, 0x000000AB);
  Put32(game::kFirstCount, 2);
  PutBytes(kW + 920, {1, 1});
  PutRowRecord(0, 0, 0, 0, 0, 0, 0);
  PutRowRecord(1, 0, 0, 0, 0, 0, 0);
  // The record word picks the source: 0x003B8F10 takes kSecondFlag and 0x003B8C80 takes the first
  // player word. Both rows have code 1, so both receive it.
  for (const auto& [record, flag] : std::vector<std::pair<u32, u8>>{{0x003B8F10, 0xAB}, {0x003B8C80, 0x01}}) {
    Put32(game::kRecordWord, record);
    Call(game::kDrawA1);
    EXPECT_EQ(Get8(Row(0) + 48), flag);
    EXPECT_EQ(Get8(Row(1) + 48), flag);
  }
  // A row of another action code is left alone.
  PutBytes(kW + 920, {1, 2});
  Put8(Row(1) + 48, 0xEE);
  Call(game::kDrawA1);
  EXPECT_EQ(Get8(Row(1) + 48), 0xEEu);
  // No rows, the message box open.
  Put32(game::kFirstCount, 0);
  Put8(kW + 918, 2);
  const size_t seen = stand_ins_.Order().size();
  Call(game::kDrawA1);
  const auto& order = stand_ins_.Order();
  // The message box is drawn last and so lies over everything else. The boxes and panels before it
  // do not depend on there being rows.
  EXPECT_EQ(std::vector<u32>(order.begin() + seen, order.end()),
            (std::vector<u32>{game::kDrawPanel, game::kDrawPanel, game::kBoxDrawer, game::kPanelDrawer, game::kStriped,
                              game::kDrawPanelTwo, game::kStriped, game::kDrawPanelThree, game::kStriped,
                              game::kCountBox, game::kDrawPanel}));
  EXPECT_EQ(stand_ins_.Calls(game::kDrawPanel).back().Arg(0), kW + 1888);
}

TEST_F(ListDraw, TheSecondPassDrawsTheCursorFrameAndTheIcon) {
  Put32(game::kFirstCount, 4);
  // Only row 2 carries the cursor mark, and the second pass goes by that mark instead of reading
  // the cursor from the work record.
  for (u32 i = 0; i < 4; ++i) PutRowRecord(i, 1, 0, i == 2 ? 1 : 0, 0, 0, 0);
  Put8(kW + 918, 0);
  Call(game::kDrawB1);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kFrameDrawer}));
  EXPECT_EQ(stand_ins_.Calls(game::kFrameDrawer)[0].Arg(0), Row(2));
  EXPECT_EQ(stand_ins_.Calls(game::kFrameDrawer)[0].Sp() + 96, static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
  Put8(kW + 918, 1);
  // No rows means no second cursor frame, so the one frame call in the list below is left over
  // from the first draw, and the icon is the only new call.
  Put32(game::kFirstCount, 0);
  Call(game::kDrawB1);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kFrameDrawer, game::kDrawIcon}));
  EXPECT_EQ(stand_ins_.Calls(game::kDrawIcon)[0].Arg(0), kW + 1888);
}

}  // namespace
