// The long text page panel of the machine setup screen at its interface: the create's record byte
// for byte over a poisoned heap block and its calls; frames of the real menu object passes for
// the first load, the reload request and its taking, the triangle presses, the close request of
// list screen 6, the cross-fade, the fade-out and the close; the draw's calls with the record as
// the string drawer sees it. Expected values are the panel's own numbers (slot 53, x 328, y 60 +
// 16 per line, twenty lines of 32 bytes in pages of 656 bytes from 0x3fa264).
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kCreate = 0x001C7348, kUpdate = 0x001C7490, kDraw = 0x001C7A90, kClose = 0x001C7BF8,
              kCloseRequest = 0x001C7C60;
constexpr u32 kTakeSlot = 0x001ED820, kAllocate = 0x001ED8E0, kFree = 0x001ED900, kOpenSection = 0x001ED9D0,
              kClosePacket = 0x001EECA8, kDrawString = 0x001B9EE8;
constexpr u32 kUpdatePass = 0x001ED4C0, kDrawPass = 0x001ED518, kClosePass = 0x001ED570;
constexpr u32 kObjectUpdate = 0x00422CC0, kObjectDraw = 0x004234C0, kObjectClose = 0x00423CC0;
constexpr u32 kPointer = 0x004414E0;
constexpr u32 kPartDataState = 0x00440BD1, kSelected = 0x00441480, kPartList = 0x01D1DF00, kBlockWord = 0x004414C0,
              kPad = 0x003F8630, kDialog = 0x0042197A, kDecided = 0x003F88F0;
constexpr u32 kLeaveStep = 0x0043FB90, kOutStep = 0x0043FB94, kInStep = 0x0043FB98;
constexpr u32 kPages = 0x003FA264;
constexpr u32 kRecord = 0x01C80000, kBlock = 0x01CA0000;
constexpr u64 kTriangle = 0x10000000, kConfirm = 0x20000000;

struct Menu {
  Rows rows{{kCreate, kUpdate, kDraw, kClose, kCloseRequest, kTakeSlot, kUpdatePass, kDrawPass, kClosePass}};
  StandIns s;
  Menu() {
    PutBytes(kObjectUpdate, std::vector<u8>(0x1800, 0));
    Poison(kRecord, 112);
    s.Add(kAllocate, StandIns::Returns(kRecord));
    for (u32 a : {kFree, kOpenSection, kClosePacket}) s.Add(a);
    s.Add(kDrawString);
    s.Capture(kDrawString, {StandIns::AtRegister(lifted::kA0, 112)});
    PutF32(kLeaveStep, 24.0f);
    PutF32(kOutStep, 40.0f);
    PutF32(kInStep, 48.0f);
    Put32(kBlockWord, kBlock);
    Put32(kBlock + 88, 17);
    Put32(kSelected, 6);
    for (u32 k = 0; k < 14; ++k) Put32(kPartList + 4 * k, 200 + k);
    Put8(kPartDataState, 0);
    Put64(kPad, 0);
    Put8(kDialog, 0);
    Put32(kDecided, 0);
  }
  void Frame() {
    Call(kUpdatePass);
    Call(kDrawPass);
    Call(kClosePass);
  }
  // A panel showing page 4 at full alpha.
  void Steady() {
    Call(kCreate);
    PutRecord(kRecord, {U32(76, 4), U32(80, 4), F32(96, 128), F32(100, 0), U8(104, 0), U8(107, 0)});
  }
  float Shown() const { return GetF32(kRecord + 96); }
  float Incoming() const { return GetF32(kRecord + 100); }
};

TEST(LongTextPanel, TheCreateFillsItsRecordAndSlot) {
  Menu m;
  m.s.Add(kTakeSlot, StandIns::Returns(53));
  MemorySnapshot snapshot({{kObjectUpdate, 0x1800}, {kPointer, 4}});
  Call(kCreate);
  ASSERT_TRUE(CallsAre(m.s, {kTakeSlot, kAllocate}));
  EXPECT_EQ(m.s.Calls(kTakeSlot)[0].Arg(0), 53u);
  EXPECT_EQ(m.s.Calls(kTakeSlot)[0].Ra(), 0x001C7350u + 8);
  EXPECT_EQ(m.s.Calls(kAllocate)[0].Arg(0), 112u);
  EXPECT_EQ(m.s.Calls(kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(m.s.Calls(kAllocate)[0].Ra(), 0x001C7358u + 8);
  EXPECT_EQ(Get32(kPointer), kRecord);
  EXPECT_EQ(Get32(kObjectUpdate + 4 * 53), kUpdate);
  EXPECT_EQ(Get32(kObjectDraw + 4 * 53), kDraw);
  EXPECT_EQ(Get32(kObjectClose + 4 * 53), kClose);
  EXPECT_EQ(snapshot.ChangesOutside({{kObjectUpdate + 212, 4}, {kObjectDraw + 212, 4}, {kObjectClose + 212, 4},
                                     {kPointer, 4}}),
            "");
  std::vector<u8> expected(112, 0xCD);
  auto word = [&](u32 o, u32 v) {
    for (u32 k = 0; k < 4; ++k) expected[o + k] = static_cast<u8>(v >> (8 * k));
  };
  const std::pair<u32, u32> words[] = {{0, Bits(328.0f)}, {4, Bits(60.0f)}, {8, Bits(1.0f)}, {16, Bits(210.0f)},
                                       {20, Bits(210.0f)}, {24, Bits(210.0f)}, {28, 0}, {40, 0}, {68, 53},
                                       {92, Bits(60.0f)}, {96, 0}, {100, 0}};
  for (const auto& [o, v] : words) word(o, v);
  expected[32] = 0x48;
  expected[36] = 0;
  expected[48] = 0;
  expected[49] = 1;
  expected[104] = 2;
  expected[105] = 0;
  expected[106] = 0;
  expected[107] = 1;
  EXPECT_EQ(GetBytes(kRecord, 112), expected);
}

TEST(LongTextPanel, ATakenSlotMakesNoPanel) {
  Menu m;
  Put32(kObjectDraw + 4 * 53, 0x00123450);
  MemorySnapshot snapshot({{kObjectUpdate - 16, 0x1820}, {kPointer, 4}, {kRecord, 112}});
  Call(kCreate);
  EXPECT_TRUE(CallsAre(m.s, {}));
  EXPECT_EQ(snapshot.Describe(), "");
}

TEST(LongTextPanel, TheFirstUpdateTakesThePageWhateverThePartDataState) {
  for (u32 part : {210u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(part);
    Menu m;
    Put32(kPartList + 24, part);
    Put8(kPartDataState, 3);
    Call(kCreate);
    m.Frame();
    const u32 page = part == 0xFFFFFFFF ? 0xFFFFFFFF : 17;
    EXPECT_EQ(Get32(kRecord + 80), page);
    EXPECT_EQ(Get8(kRecord + 104), 0u);
    EXPECT_EQ(Get8(kRecord + 107), 1u);
    EXPECT_EQ(m.Shown(), 0.0f);
    EXPECT_EQ(m.Incoming(), 48.0f);
    m.Frame();
    m.Frame();  // 144 clamped to 128: the end
    EXPECT_EQ(Get32(kRecord + 76), page);
    EXPECT_EQ(m.Shown(), 128.0f);
    EXPECT_EQ(m.Incoming(), 0.0f);
    EXPECT_EQ(Get8(kRecord + 107), 0u);
  }
}

TEST(LongTextPanel, TheButtons) {
  struct Case {
    const char* name;
    u64 pad;
    u8 dialog;
    u8 close_before;
    u8 close_after;
    u8 request;
  };
  const Case cases[] = {
      {"first triangle", kTriangle, 0, 0, 1, 0},
      {"second triangle", kTriangle, 0, 1, 2, 0},
      {"triangle with a direction", kTriangle | 0x40, 0, 0, 1, 0},
      {"triangle with confirm and a direction", kTriangle | kConfirm | 0x40, 0, 0, 0, 1},
      {"triangle, dialog open", kTriangle | 0x40, 1, 0, 0, 0},
      {"direction", 0x80, 0, 0, 0, 1},
      {"direction, dialog open", 0x20, 1, 0, 0, 0},
      {"confirm alone", kConfirm, 0, 1, 1, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    m.Steady();
    Put8(kRecord + 105, t.close_before);
    Put64(kPad, t.pad);
    Put8(kDialog, t.dialog);
    Put8(kPartDataState, 3);
    Call(kUpdate, {53});
    EXPECT_EQ(Get8(kRecord + 105), t.close_after);
    EXPECT_EQ(Get8(kRecord + 104), t.request);
  }
}

TEST(LongTextPanel, AReloadWaitsForThePartDataAndCrossFades) {
  Menu m;
  m.Steady();
  Put64(kPad, 0x10);
  Put8(kPartDataState, 2);
  m.Frame();
  Put64(kPad, 0);
  EXPECT_EQ(Get8(kRecord + 104), 1u);
  EXPECT_EQ(m.Shown(), 128.0f);
  Put32(kBlock + 88, 23);
  Put8(kPartDataState, 1);
  Put8(kDialog, 1);  // taken, but the fade waits
  m.Frame();
  EXPECT_EQ(Get32(kRecord + 80), 23u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  Put8(kDialog, 0);
  const float steps[][2] = {{88, 48}, {48, 96}, {8, 128}};
  for (const auto& step : steps) {
    m.Frame();
    EXPECT_EQ(m.Shown(), step[0]);
    EXPECT_EQ(m.Incoming(), step[1]);
    EXPECT_EQ(Get32(kRecord + 76), 4u);
  }
  m.Frame();
  EXPECT_EQ(Get32(kRecord + 76), 23u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
}

TEST(LongTextPanel, TwoTrianglePressesCloseThePanel) {
  Menu m;
  m.Steady();
  Put64(kPad, kTriangle);
  m.Frame();
  Put64(kPad, 0);
  m.Frame();
  EXPECT_EQ(m.Shown(), 128.0f);  // one press changes nothing else
  Put64(kPad, kTriangle);
  Put8(kDialog, 0);
  m.Frame();  // 2: fading out from this frame on
  Put64(kPad, 0);
  EXPECT_EQ(m.Shown(), 104.0f);
  Put8(kDialog, 1);  // does not hold the fade-out
  for (int k = 0; k < 4; ++k) m.Frame();
  EXPECT_EQ(m.Shown(), 8.0f);
  EXPECT_EQ(Get32(kPointer), kRecord);
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 106), 1u);
  ASSERT_EQ(m.s.Calls(kFree).size(), 1u);
  EXPECT_EQ(m.s.Calls(kFree)[0].Arg(0), kRecord);
  EXPECT_EQ(m.s.Calls(kFree)[0].Ra(), 0x001C7C00u + 8);
  EXPECT_EQ(Get32(kPointer), 0u);
  for (u32 words : {kObjectUpdate, kObjectDraw, kObjectClose}) EXPECT_EQ(Get32(words + 4 * 53), 0u);
  // A close request with no panel left writes nothing.
  MemorySnapshot low({{0, 0x200}, {kRecord, 112}});
  Call(kCloseRequest);
  EXPECT_EQ(low.Describe(), "");
}

TEST(LongTextPanel, TheCloseRequestOfListScreen6) {
  Menu m;
  m.Steady();
  Call(kCloseRequest);
  EXPECT_EQ(Get8(kRecord + 105), 2u);
  m.Frame();
  EXPECT_EQ(m.Shown(), 104.0f);
}

TEST(LongTextPanel, AFadeOutOnTheDecidedFlagAloneStopsWithIt) {
  Menu n;
  n.Steady();
  Put32(kDecided, 5);
  n.Frame();
  Put32(kDecided, 0);
  n.Frame();
  EXPECT_EQ(n.Shown(), 104.0f);
  EXPECT_EQ(Get8(kRecord + 106), 0u);
}

TEST(LongTextPanel, MadeWhileDecidedItIsGoneAfterOneFrame) {
  Menu m;
  Put32(kDecided, 1);
  Call(kCreate);
  m.Frame();
  EXPECT_EQ(m.s.Calls(kFree).size(), 1u);
  EXPECT_EQ(Get32(kPointer), 0u);
  // The draw of that frame opened and closed its section with no line.
  EXPECT_TRUE(m.s.Calls(kDrawString).empty());
  EXPECT_EQ(m.s.Calls(kOpenSection).size(), 1u);
}

TEST(LongTextPanel, TheDrawPrintsTwentyLinesAPage) {
  struct Case {
    const char* name;
    u32 shown_alpha, incoming_alpha;
    u32 shown, incoming;
    struct Layer {
      u32 page;
      float alpha;
      u32 site;
    };
    std::vector<Layer> layers;
  };
  constexpr u32 kCurrent = 0x001C7AA0, kNext = 0x001C7AA8;
  const Case cases[] = {
      {"both", Bits(100.0f), Bits(28.0f), 3, 9, {{3, 100.0f, kCurrent}, {9, 28.0f, kNext}}},
      {"current only", Bits(128.0f), 0, 3, 9, {{3, 128.0f, kCurrent}}},
      {"a page of -1", Bits(128.0f), Bits(8.0f), 0xFFFFFFFF, 0, {{0, 8.0f, kNext}}},
      {"negative zero and denormal", 0x80000000, 0x00000001, 3, 9, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    Call(kCreate);
    PutRecord(kRecord, {U32(76, t.shown), U32(80, t.incoming), U32(96, t.shown_alpha), U32(100, t.incoming_alpha),
                        F32(92, 60.0f), F32(4, 999.0f)});
    m.s.Capture(kOpenSection, {StandIns::At(kRecord, 8)});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {53});
    LoopHeads heads(ctx);
    CallGuest(ctx, kDraw);
    std::vector<u32> order = {kAllocate, kOpenSection};
    for (size_t k = 0; k < 20 * t.layers.size(); ++k) order.push_back(kDrawString);
    order.push_back(kClosePacket);
    ASSERT_EQ(m.s.Order(), order);
    const RecordedCall& open = m.s.Calls(kOpenSection)[0];
    EXPECT_EQ(open.Arg(0), 0x47u);
    EXPECT_EQ(open.Arg(1), 0x30000u);
    EXPECT_EQ(open.Arg(2), 5u);
    EXPECT_EQ(open.Arg(3), 1u);
    EXPECT_EQ(open.Ra(), 0x001C7A98u + 8);
    EXPECT_EQ(Float(WordsOf(open.windows[0])[1]), 60.0f);  // y reset before the section
    EXPECT_EQ(m.s.Calls(kClosePacket)[0].Ra(), 0x001C7AB0u + 8);
    ASSERT_EQ(heads.Count(kDraw), 20 * t.layers.size());
    const auto& lines = m.s.Calls(kDrawString);
    for (size_t l = 0; l < t.layers.size(); ++l) {
      for (u32 i = 0; i < 20; ++i) {
        const RecordedCall& call = lines[20 * l + i];
        SCOPED_TRACE(20 * l + i);
        EXPECT_EQ(call.Arg(0), kRecord);
        EXPECT_EQ(call.Ra(), t.layers[l].site + 8);
        const std::vector<u32> w = WordsOf(call.windows[0]);
        EXPECT_EQ(w[0], Bits(328.0f));
        EXPECT_EQ(Float(w[1]), 60.0f + 16.0f * i);
        EXPECT_EQ(Float(w[7]), t.layers[l].alpha);
        EXPECT_EQ(w[11], kPages + 656 * t.layers[l].page + 32 * i);
      }
    }
    EXPECT_EQ(GetF32(kRecord + 4), t.layers.empty() ? 60.0f : 380.0f);  // 60 + 20 x 16
  }
}

}  // namespace
}  // namespace zo2zori::testing
