// The parameter list panel of the machine setup screen at its interface: the create's record
// byte for byte over a poisoned heap block, its calls and slot words (and a taken slot); frames
// of the real menu object passes for the fade-in, the change request and its taking, the
// cross-fade with the copy of the incoming parameter records over the displayed ones (the pair
// table laid from the panel's own sizes, each element a distinct pattern), the leaving fade and
// the close.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kCreate = 0x001C7C70, kUpdate = 0x001C7DF0, kDraw = 0x001C8B38, kClose = 0x001C9690;
constexpr u32 kTakeSlot = 0x001ED820, kAllocate = 0x001ED8E0, kFree = 0x001ED900;
constexpr u32 kUpdatePass = 0x001ED4C0, kClosePass = 0x001ED570;
constexpr u32 kObjectUpdate = 0x00422CC0, kObjectDraw = 0x004234C0, kObjectClose = 0x00423CC0;
constexpr u32 kPointer = 0x004414E4, kPreviewWord = 0x00441498;
constexpr u32 kPartDataState = 0x00440BD1, kSelected = 0x00441480, kPartList = 0x01D1DF00, kPad = 0x003F8630,
              kDialog = 0x0042197A, kDecided = 0x003F88F0;
constexpr u32 kLeaveStep = 0x0043FBA8, kOutStep = 0x0043FBAC, kInStep = 0x0043FBB0;
constexpr u32 kPairs = 0x004219A0, kPairsEnd = 0x00422BA0;
constexpr u32 kRecord = 0x01C80000;

struct Pair {
  u32 base, size;
};
constexpr Pair kPairTable[14] = {{0x4219a0, 160}, {0x421ae0, 176}, {0x421c40, 192}, {0x421dc0, 208},
                                 {0x421f60, 144}, {0x422080, 208}, {0x422220, 144}, {0x422340, 144},
                                 {0x422460, 144}, {0x422580, 144}, {0x4226a0, 160}, {0x4227e0, 160},
                                 {0x422920, 144}, {0x422a40, 176}};

// Element e of pair k: bytes (k << 4 | e << 3 | i) for the pattern, or `fill`.
std::vector<u8> Element(u32 k, u32 e) {
  std::vector<u8> b(kPairTable[k].size);
  for (u32 i = 0; i < b.size(); ++i) b[i] = static_cast<u8>(k * 16 + e * 8 + i * 3);
  return b;
}

// The setup screen's frame with the panel: the real update and close passes (the draw pass is
// left out: the panel's draw is not under test here) and slot allocator, the panel's rows,
// recording heap stand-ins.
struct Menu {
  Rows rows{{kCreate, kUpdate, kClose, kTakeSlot, kUpdatePass, kClosePass}};
  StandIns s;
  Menu() {
    PutBytes(kObjectUpdate, std::vector<u8>(0x1800, 0));
    Poison(kRecord, 112);
    s.Add(kAllocate, StandIns::Returns(kRecord));
    s.Add(kFree);
    PutF32(kLeaveStep, 24.0f);
    PutF32(kOutStep, 40.0f);
    PutF32(kInStep, 48.0f);
    Put32(kSelected, 2);
    for (u32 k = 0; k < 14; ++k) Put32(kPartList + 4 * k, 100 + k);
    Put8(kPartDataState, 0);
    Put64(kPad, 0);
    Put8(kDialog, 0);
    Put32(kDecided, 0);
    Put32(kPreviewWord, 0x5A5A5A5A);
    Poison(kPairs - 16, kPairsEnd - kPairs + 32, 0xEE);
    for (u32 k = 0; k < 14; ++k) PutBytes(kPairTable[k].base + kPairTable[k].size, Element(k, 1));
  }
  void Make() { Call(kCreate); }
  void Frame() {
    Call(kUpdatePass);
    Call(kClosePass);
  }
  float Shown() const { return GetF32(kRecord + 96); }
  float Incoming() const { return GetF32(kRecord + 100); }
  bool Copied() const {
    for (u32 k = 0; k < 14; ++k) {
      if (GetBytes(kPairTable[k].base, kPairTable[k].size) != Element(k, 1)) return false;
    }
    return true;
  }
  bool Untouched() const {
    for (u32 k = 0; k < 14; ++k) {
      if (GetBytes(kPairTable[k].base, kPairTable[k].size) != std::vector<u8>(kPairTable[k].size, 0xEE)) return false;
    }
    return true;
  }
};

TEST(ParamListPanel, TheCreateFillsItsRecordAndSlot) {
  for (u32 part : {105u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(part);
    Menu m;
    Put32(kPartList + 8, part);
    m.s.Add(kTakeSlot, StandIns::Returns(56));
    MemorySnapshot snapshot({{kObjectUpdate, 0x1800}, {kPointer, 4}, {kPairs - 16, 0x1220}, {kPreviewWord, 4}});
    Call(kCreate);
    ASSERT_TRUE(CallsAre(m.s, {kTakeSlot, kAllocate}));
    EXPECT_EQ(m.s.Calls(kTakeSlot)[0].Arg(0), 56u);
    EXPECT_EQ(m.s.Calls(kTakeSlot)[0].Ra(), 0x001C7C78u + 8);
    EXPECT_EQ(m.s.Calls(kAllocate)[0].Arg(0), 112u);
    EXPECT_EQ(m.s.Calls(kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(m.s.Calls(kAllocate)[0].Ra(), 0x001C7C80u + 8);
    EXPECT_EQ(Get32(kObjectUpdate + 4 * 56), kUpdate);
    EXPECT_EQ(Get32(kObjectDraw + 4 * 56), kDraw);
    EXPECT_EQ(Get32(kObjectClose + 4 * 56), kClose);
    EXPECT_EQ(snapshot.ChangesOutside({{kObjectUpdate + 224, 4}, {kObjectDraw + 224, 4}, {kObjectClose + 224, 4},
                                       {kPointer, 4}}),
              "");
    EXPECT_EQ(Get32(kPointer), kRecord);
    std::vector<u8> expected(112, 0xCD);
    auto word = [&](u32 o, u32 v) {
      for (u32 k = 0; k < 4; ++k) expected[o + k] = static_cast<u8>(v >> (8 * k));
    };
    const u32 flag = part == 0xFFFFFFFF ? 0xFFFFFFFF : 1;
    const std::pair<u32, u32> words[] = {{0, 0}, {4, Bits(280.0f)}, {8, Bits(1.0f)}, {16, Bits(210.0f)},
                                         {20, Bits(210.0f)}, {24, Bits(210.0f)}, {28, 0}, {40, 0}, {68, 56},
                                         {76, flag}, {80, flag}, {84, 0}, {88, 0}, {92, Bits(280.0f)},
                                         {96, 0}, {100, 0}};
    for (const auto& [o, v] : words) word(o, v);
    expected[32] = 0x48;
    expected[36] = 0;
    expected[48] = 0;
    expected[49] = 1;
    expected[104] = 0;
    expected[105] = 0;
    expected[106] = 0;
    expected[107] = 1;
    EXPECT_EQ(GetBytes(kRecord, 112), expected);
  }
}

TEST(ParamListPanel, ATakenSlotMakesNoPanel) {
  Menu m;
  Put32(kObjectDraw + 4 * 56, 0x00123450);
  MemorySnapshot snapshot({{kObjectUpdate - 16, 0x1820}, {kPointer, 4}, {kRecord, 112}});
  Call(kCreate);
  EXPECT_TRUE(CallsAre(m.s, {}));
  EXPECT_EQ(snapshot.Describe(), "");
}

TEST(ParamListPanel, TheFadeInEndsWithTheRecordsCopied) {
  for (u32 part : {105u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(part);
    Menu m;
    Put32(kPartList + 8, part);
    m.Make();
    const float rising[] = {48, 96};
    for (float up : rising) {
      m.Frame();
      EXPECT_EQ(m.Shown(), 0.0f);
      EXPECT_EQ(m.Incoming(), up);
      EXPECT_TRUE(m.Untouched());
      EXPECT_EQ(Get32(kPreviewWord), 0x5A5A5A5Au);
    }
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, kUpdate);  // 144 clamped to 128 with the shown alpha at 0: the end
    EXPECT_EQ(m.Shown(), 128.0f);
    EXPECT_EQ(m.Incoming(), 0.0f);
    EXPECT_EQ(Get8(kRecord + 107), 0u);
    EXPECT_EQ(Get32(kPreviewWord), 0u);
    EXPECT_EQ(Get32(kRecord + 84), 0u);
    if (part == 0xFFFFFFFF) {
      EXPECT_TRUE(m.Untouched());
      EXPECT_EQ(heads.Count(kUpdate), 0u);
    } else {
      EXPECT_TRUE(m.Copied());
      EXPECT_EQ(heads.Count(kUpdate), 14u);
    }
    // The bytes around the table and the incoming elements stay as they were.
    EXPECT_EQ(GetBytes(kPairs - 16, 16), std::vector<u8>(16, 0xEE));
    EXPECT_EQ(GetBytes(kPairsEnd, 16), std::vector<u8>(16, 0xEE));
    for (u32 k = 0; k < 14; ++k) EXPECT_EQ(GetBytes(kPairTable[k].base + kPairTable[k].size, kPairTable[k].size), Element(k, 1));
  }
}

TEST(ParamListPanel, TheChangeRequestAndItsTaking) {
  struct Case {
    const char* name;
    u64 pad;
    u8 dialog;
    i8 state;
    u8 request;   // +104 after the frame
    u32 part;     // +88 after the frame
  };
  const Case cases[] = {
      {"down, data ready", 0x40, 0, 1, 0, 9},
      {"left, data loading", 0x80, 0, 3, 1, 0},
      {"triangle too", 0x10000010, 0, 1, 0, 0},
      {"dialog open", 0x20, 1, 1, 0, 0},
      {"no direction", 0x2000, 0, 1, 0, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    m.Make();
    PutRecord(kRecord, {U8(107, 0), F32(96, 128), F32(100, 0)});
    Put32(kSelected, 9);
    Put32(kPartList + 36, 0xFFFFFFFF);
    Put64(kPad, t.pad);
    Put8(kDialog, t.dialog);
    Put8(kPartDataState, static_cast<u8>(t.state));
    m.Frame();
    EXPECT_EQ(Get8(kRecord + 104), t.request);
    EXPECT_EQ(Get32(kRecord + 88), t.part);
    EXPECT_EQ(Get32(kRecord + 80), t.part == 9 ? 0xFFFFFFFFu : 1u);
    EXPECT_EQ(Get8(kRecord + 107), t.part == 9 ? 1u : 0u);
  }
}

TEST(ParamListPanel, APendingChangeTakesTheSelectionOfItsFrame) {
  Menu m;
  m.Make();
  PutRecord(kRecord, {U8(107, 0), F32(96, 128), F32(100, 0)});
  Put64(kPad, 0x10);
  Put8(kPartDataState, 2);
  m.Frame();
  Put64(kPad, 0);
  Put32(kSelected, 4);
  Put8(kPartDataState, 3);
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 104), 1u);
  Put32(kSelected, 11);
  Put8(kPartDataState, 1);
  m.Frame();  // taken: 88 / 48
  EXPECT_EQ(Get32(kRecord + 88), 11u);
  EXPECT_EQ(Get32(kRecord + 84), 0u);
  const float steps[][2] = {{88, 48}, {48, 96}, {8, 128}};
  EXPECT_EQ(m.Shown(), steps[0][0]);
  EXPECT_EQ(m.Incoming(), steps[0][1]);
  for (u32 k = 1; k < 3; ++k) {
    m.Frame();
    EXPECT_EQ(m.Shown(), steps[k][0]);
    EXPECT_EQ(m.Incoming(), steps[k][1]);
    EXPECT_TRUE(m.Untouched());
  }
  m.Frame();  // 0 and 128 at once: the end
  EXPECT_EQ(Get32(kRecord + 84), 11u);
  EXPECT_EQ(Get32(kRecord + 76), 1u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  EXPECT_TRUE(m.Copied());
}

TEST(ParamListPanel, TheLeavingFadeFreesThePanelInTheSameFrame) {
  Menu m;
  m.Make();
  PutRecord(kRecord, {U8(107, 1), F32(96, 40), F32(100, 20)});
  Put32(kDecided, 5);
  Put8(kDialog, 1);
  m.Frame();
  EXPECT_EQ(m.Shown(), 16.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  EXPECT_TRUE(m.s.Calls(kFree).empty());
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 106), 1u);
  ASSERT_EQ(m.s.Calls(kFree).size(), 1u);
  EXPECT_EQ(m.s.Calls(kFree)[0].Arg(0), kRecord);
  EXPECT_EQ(m.s.Calls(kFree)[0].Ra(), 0x001C9698u + 8);
  EXPECT_EQ(Get32(kPointer), 0u);
  for (u32 words : {kObjectUpdate, kObjectDraw, kObjectClose}) EXPECT_EQ(Get32(words + 4 * 56), 0u);
  EXPECT_TRUE(m.Untouched());
}

TEST(ParamListPanel, MadeWhileDecidedItIsGoneAfterOneFrame) {
  Menu m;
  Put32(kDecided, 1);
  m.Make();
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 106), 1u);
  EXPECT_EQ(m.s.Calls(kFree).size(), 1u);
  EXPECT_EQ(Get32(kPointer), 0u);
}

TEST(ParamListPanel, TheCloseWaitsForTheDoneByte) {
  Menu n;
  n.Make();
  MemorySnapshot snapshot({{kObjectUpdate, 0x1800}, {kPointer, 4}, {kRecord, 112}});
  Call(kClose, {56});
  EXPECT_TRUE(CallsAre(n.s, {kAllocate}));
  EXPECT_EQ(snapshot.Describe(), "");
}

}  // namespace
}  // namespace zo2zori::testing
