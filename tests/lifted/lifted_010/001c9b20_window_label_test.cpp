// The setup window label panel at its interface: the 176-byte record and its window layout over
// poison byte for byte, the tail call into the window constructor, the refusals, the update frame
// by frame as a table of states, and the draw's eleven texts as the text drawer receives them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kCreate = 0x001CB4C8, kUpdate = 0x001CB6C8, kDraw = 0x001CB818;
constexpr u32 kClaimSlot = 0x001ED820, kMenuAllocate = 0x001ED8E0, kMakeWindow = 0x001B5E78;
constexpr u32 kOpenSection = 0x001ED9D0, kCloseSection = 0x001EECA8, kDrawText = 0x001B9EE8;
constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kPanelWord = 0x004414F0;
constexpr u32 kPadWord = 0x003F8630, kDialogOpen = 0x0042197A, kDecidedWord = 0x003F88F0;

void Word(std::vector<u8>& b, u32 offset, u32 value) { std::memcpy(&b[offset], &value, 4); }

TEST(WindowLabel, CreationFillsTheRecordAndMakesTheWindow) {
  Rows rows({kCreate});
  StandIns s;
  FixtureHeap heap;
  const u32 r = heap.Alloc(176);
  Poison(r, 176, 0xCD);
  Poison(kUpdateWords - 16, 0x1810, 0xEE);
  const MemorySnapshot before({{kUpdateWords - 16, 0x1810}});
  s.Add(kClaimSlot, StandIns::Returns(79));
  s.Add(kMenuAllocate, StandIns::Returns(r));
  s.Add(kMakeWindow);
  const CallResult res = Call(kCreate, {});
  std::vector<u8> b(176, 0xCD);
  const float text[][2] = {{0, 376}, {4, 232}, {8, 1}, {16, 210}, {20, 210}, {24, 210}, {28, 0}, {156, 232}};
  for (const auto& t : text) Word(b, static_cast<u32>(t[0]), Bits(t[1]));
  b[32] = 0x48;
  b[36] = 0;
  Word(b, 40, 0);
  b[48] = 0;
  b[49] = 1;
  const float layout[] = {368, 224, 624, 376, 16, 16, 5, 50, 2, 99, 119, 64, 1, -1};
  for (u32 k = 0; k < 14; ++k) Word(b, 64 + 4 * k, Bits(layout[k]));
  Word(b, 64 + 56, 0xFFFFFFFF);
  Word(b, 64 + 60, 0xFFFFFFFF);
  Word(b, 64 + 64, 78);
  Word(b, 64 + 68, 1);
  Word(b, 64 + 72, 0xFFFFFFFF);
  b[64 + 76] = 2;
  b[64 + 77] = 0xFF;
  Word(b, 144, 0);
  Word(b, 148, 79);
  Word(b, 152, 0);
  b[160] = 0;
  b[161] = 1;
  EXPECT_EQ(GetBytes(r, 176), b);
  EXPECT_EQ(Get32(kPanelWord), r);
  EXPECT_EQ(Get32(kUpdateWords + 4 * 79), kUpdate);
  EXPECT_EQ(Get32(kDrawWords + 4 * 79), kDraw);
  EXPECT_EQ(Get32(kCloseWords + 4 * 79), 0x001CB938u);
  EXPECT_EQ(before.ChangesOutside({{kUpdateWords + 316, 4}, {kDrawWords + 316, 4}, {kCloseWords + 316, 4}}), "");
  ASSERT_TRUE(CallsAre(s, {kClaimSlot, kMenuAllocate, kMakeWindow}));
  EXPECT_EQ(s.Calls(kClaimSlot)[0].Arg(0), 79u);
  EXPECT_EQ(s.Calls(kMenuAllocate)[0].Arg(0), 176u);
  EXPECT_EQ(s.Calls(kMenuAllocate)[0].Arg(1), 0u);
  const RecordedCall& window = s.Calls(kMakeWindow)[0];
  EXPECT_EQ(window.Arg(0), r + 64);
  EXPECT_EQ(window.Ra(), kReturnSentinel);
  EXPECT_EQ(window.Sp(), static_cast<u32>(res.ctx.gpr[lifted::kSp]));
}

TEST(WindowLabel, CreationRefusesAFailedClaimAndAnEmptyHeap) {
  Rows rows({kCreate});
  for (u32 claim : {0xFFFFFFFFu, 79u}) {
    SCOPED_TRACE(claim);
    StandIns s;
    Poison(kUpdateWords - 16, 0x1810, 0xEE);
    for (u32 words : {kUpdateWords, kDrawWords, kCloseWords}) Put32(words + 316, 0);
    Put32(kPanelWord, 0);
    const MemorySnapshot before({{kUpdateWords - 16, 0x1810}, {kPanelWord, 4}});
    s.Add(kClaimSlot, StandIns::Returns(claim));
    s.Add(kMenuAllocate, StandIns::Returns(0));
    s.Add(kMakeWindow);
    Call(kCreate, {});
    if (claim == 79) {
      EXPECT_TRUE(CallsAre(s, {kClaimSlot, kMenuAllocate}));
    } else {
      EXPECT_TRUE(CallsAre(s, {kClaimSlot}));
    }
    EXPECT_EQ(before.ChangesOutside({}), "");
  }
}

TEST(WindowLabel, UpdateFrameTable) {
  Rows rows({kUpdate});
  struct State {
    u32 close_request;
    u8 finished;
    float alpha;
    u32 frames;
  };
  struct Case {
    const char* what;
    u64 pad;
    u8 dialog;
    u32 decided;
    State before, after;
  };
  constexpr u64 kTriangle = 0x10000000, kConfirm = 0x20000000;
  const Case cases[] = {
      {"triangle on the first frame ignored", kTriangle, 0, 0, {0, 0, 0, 0}, {0, 0, 8, 1}},
      {"triangle later fades out", kTriangle, 0, 0, {0, 0, 128, 4}, {1, 0, 112, 5}},
      {"triangle with confirm: fade-in goes on", kTriangle | kConfirm, 0, 0, {0, 0, 40, 4}, {0, 0, 48, 5}},
      {"fade-in clamps at 128", 0, 0, 0, {0, 0, 124, 4}, {0, 0, 128, 5}},
      {"fade-in keeps 128", 0, 0, 0, {0, 0, 128, 4}, {0, 0, 128, 5}},
      {"dialog: triangle, fade-in and count stand", kTriangle, 1, 0, {0, 0, 40, 4}, {0, 0, 40, 4}},
      {"decided from alpha 0 finishes at once, under a dialog", 0, 1, 3, {0, 0, 0, 4}, {0, 1, 0, 4}},
      {"close request during the fade-in", 0, 0, 0, {1, 0, 40, 4}, {1, 0, 24, 5}},
      {"count stops at 1000000", 0, 0, 0, {0, 0, 128, 999999}, {0, 0, 128, 1000000}},
      {"count at 1000000 stays", 0, 0, 0, {0, 0, 128, 1000000}, {0, 0, 128, 1000000}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    FixtureHeap heap;
    PutF32(0x0043FBF0, 16.0f);
    PutF32(0x0043FBF4, 8.0f);
    const u32 r = heap.Alloc(176);
    Poison(r, 176, 0xCD);
    Put32(r + 152, t.before.close_request);
    Put8(r + 160, t.before.finished);
    Put8(r + 161, 1);
    PutF32(r + 28, t.before.alpha);
    Put32(r + 144, t.before.frames);
    Put32(kPanelWord, r);
    Put64(kPadWord, t.pad);
    Put8(kDialogOpen, t.dialog);
    Put32(kDecidedWord, t.decided);
    const MemorySnapshot before({{r, 176}});
    Call(kUpdate, {79});
    EXPECT_EQ(Get32(r + 152), t.after.close_request);
    EXPECT_EQ(Get8(r + 160), t.after.finished);
    EXPECT_EQ(GetF32(r + 28), t.after.alpha);
    EXPECT_EQ(Get32(r + 144), t.after.frames);
    EXPECT_EQ(before.ChangesOutside({{r + 28, 4}, {r + 144, 4}, {r + 152, 4}, {r + 160, 1}}), "");
  }
}

TEST(WindowLabel, DrawsEightLabelsAndTheShortTextOnLines2To4) {
  Rows rows({kDraw});
  StandIns s;
  s.Add(kOpenSection);
  s.Add(kCloseSection);
  s.Capture(kDrawText, {StandIns::AtRegister(lifted::kA0, 48)});
  s.Add(kDrawText);
  FixtureHeap heap;
  const u32 r = heap.Alloc(176);
  Poison(r, 176, 0xCD);
  PutF32(r + 0, 376.0f);
  PutF32(r + 156, 232.0f);
  PutF32(0x0043FBF8, 500.0f);
  Put32(kPanelWord, r);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {79});
  LoopHeads heads(ctx);
  CallGuest(ctx, kDraw);
  struct Text {
    float x, y;
    u32 ptr, ra;
  };
  std::vector<Text> expected;
  const float y[] = {232, 248, 272, 288, 304, 328, 344, 360};
  for (u32 i = 0; i < 8; ++i) {
    expected.push_back({376, y[i], 0x003FF464 + 44 * i, kDraw + 24});
    if (i >= 2 && i <= 4) expected.push_back({500, y[i], 0x00440AE8, kDraw + 32});
  }
  const auto& calls = s.Calls(kDrawText);
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t k = 0; k < calls.size(); ++k) {
    SCOPED_TRACE(k);
    const std::vector<u8>& w = calls[k].windows[0];
    auto word = [&w](u32 o) { return u32{w[o]} | u32{w[o + 1]} << 8 | u32{w[o + 2]} << 16 | u32{w[o + 3]} << 24; };
    EXPECT_EQ(Float(word(0)), expected[k].x);
    EXPECT_EQ(Float(word(4)), expected[k].y);
    EXPECT_EQ(word(44), expected[k].ptr);
    EXPECT_EQ(calls[k].Ra(), expected[k].ra);
    EXPECT_EQ(calls[k].Arg(0), r);
  }
  EXPECT_EQ(GetF32(r + 0), 376.0f);
  EXPECT_EQ(GetF32(r + 4), 376.0f) << "eight lines down";
  EXPECT_EQ(s.Order().front(), kOpenSection);
  EXPECT_EQ(s.Order().back(), kCloseSection);
  EXPECT_EQ(s.Calls(kOpenSection)[0].Arg(1), 0x30000u);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(8, kDraw));
}

}  // namespace
}  // namespace zo2zori::testing
