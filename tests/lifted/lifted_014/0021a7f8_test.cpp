// List screen 3's pass-B routine and list screen 4's set-up at their interfaces, with recording
// stand-ins for their callees. The pass-B routine: nothing happens while the close request is 0;
// once it is set, the four auto-repeat calls in order, the slot named by the record (not a0)
// cleared before the free, the record pointer cleared last, the frame and the result registers.
// The set-up: the state record on a poisoned heap block byte for byte against the independent
// model 0021bba8_record_model.py, the globals, the calls in order with their registers and
// return addresses, the loop heads and the saved float registers. The entry file routines over
// fixture files with the real part-kind search and stand-ins for the disc read, heap, category
// record and picture upload: the step byte, the block handling, the file number, the parts
// handed on and the picture loop's ends. The page file routine over fixture page files with the
// real part search, copy and fill: the read's start, the wait, the parts copied into their
// slots byte for byte, the second page of index 10 and the counters.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kS3 = 0x01C20000;

std::string Hex64(u64 v) {
  char text[24];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(v));
  return text;
}

void LayScreen3(u32 slot, u8 close) {
  Poison(kS3, 2528);
  Put32(game::kState3Word, kS3);
  Put32(kS3 + 2496, slot);
  Put8(kS3 + 2517, close);
  for (u32 k = 0; k < 10; ++k) {
    Put32(game::kMenuScreenPassA + 4 * k, 0xAAAA0000 + k);
    Put32(game::kMenuScreenPassB + 4 * k, 0xBBBB0000 + k);
  }
}

TEST(ListScreenThreePassB, DoesNothingWhileTheCloseRequestIsClear) {
  Rows rows{{game::kListScreen3Close}};
  StandIns s;
  s.Add(game::kRepeatOff);
  s.Add(game::kHeapFree);
  LayScreen3(4, 0);
  const auto before = GetBytes(kS3, 2528);
  for (int frame = 0; frame < 3; ++frame) {
    const auto r = Call(game::kListScreen3Close, {4});
    EXPECT_EQ(r.v0, kS3);
    EXPECT_EQ(r.v1, 0u);
  }
  EXPECT_TRUE(CallsAre(s, {}));
  EXPECT_EQ(Get32(game::kState3Word), kS3);
  EXPECT_EQ(GetBytes(kS3, 2528), before);
  for (u32 k = 0; k < 10; ++k) {
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * k), 0xAAAA0000 + k);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * k), 0xBBBB0000 + k);
  }
}

TEST(ListScreenThreePassB, EndsTheScreenOnceTheCloseRequestIsSet) {
  // {slot in the record, a0, close request byte}: the slot comes from the record whatever a0
  // holds; the request is a signed byte, any non-zero value closes.
  struct Case {
    u32 slot, a0;
    u8 close;
  };
  for (const Case& k : {Case{4, 4, 1}, Case{7, 2, 0x80}, Case{0, 9, 0xFF}}) {
    SCOPED_TRACE(k.slot);
    Rows rows{{game::kListScreen3Close}};
    StandIns s;
    s.Add(game::kRepeatOff);
    s.Capture(game::kHeapFree, {StandIns::At(game::kMenuScreenPassA, 40), StandIns::At(game::kMenuScreenPassB, 40),
                                StandIns::At(game::kState3Word, 4)});
    s.Add(game::kHeapFree, StandIns::ReturnsPair(0x1111, 0x2222));
    LayScreen3(k.slot, k.close);
    const auto before = GetBytes(kS3, 2528);
    const auto r = Call(game::kListScreen3Close, {k.a0});

    ASSERT_TRUE(CallsAre(s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
    const auto& off = s.Calls(game::kRepeatOff);
    const u32 expect[4][4] = {{0, 0, 0x10, 0x21BB34}, {0, 0, 0x40, 0x21BB44},
                              {1, 0, 0x10, 0x21BB54}, {1, 0, 0x40, 0x21BB64}};
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(off[n].Arg(0), expect[n][0]) << n;
      EXPECT_EQ(off[n].Arg(1), expect[n][1]) << n;
      EXPECT_EQ(off[n].Arg(2), expect[n][2]) << n;
      EXPECT_EQ(off[n].Ra(), expect[n][3]) << n;
      EXPECT_EQ(off[n].Sp(), kTestSp - 16) << n;
    }
    const auto& free = s.Calls(game::kHeapFree)[0];
    EXPECT_EQ(free.Arg(0), kS3);
    EXPECT_EQ(free.Arg(1), game::kMenuScreenPassA);
    EXPECT_EQ(free.Ra(), 0x21BB94u);
    EXPECT_EQ(free.Sp(), kTestSp - 16);
    // At the free both slot words of the record's slot are 0, the others and the pointer are not.
    for (u32 j = 0; j < 10; ++j) {
      const auto word = [&](int w) {
        const auto& b = free.windows[w];
        return static_cast<u32>(b[4 * j] | b[4 * j + 1] << 8 | b[4 * j + 2] << 16 | b[4 * j + 3] << 24);
      };
      EXPECT_EQ(word(0), j == k.slot ? 0u : 0xAAAA0000 + j) << j;
      EXPECT_EQ(word(1), j == k.slot ? 0u : 0xBBBB0000 + j) << j;
    }
    EXPECT_EQ(free.windows[2], (std::vector<u8>{0x00, 0x00, 0xC2, 0x01}));

    EXPECT_EQ(Get32(game::kState3Word), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * k.slot), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * k.slot), 0u);
    EXPECT_EQ(GetBytes(kS3, 2528), before);  // the record itself is left to the heap
    EXPECT_EQ(r.v0, 0x1111u);
    EXPECT_EQ(r.v1, 0x2222u);
    EXPECT_EQ(r.ctx.gpr[lifted::kSp], kTestSp);
  }
}


// ==== list screen 3's per-frame routine ====
// List screen 3's per-frame routine over a fixture state record and the build table of the
// game's body addresses, with recording stand-ins for every callee: each build step on its frame
// with its calls, return addresses and moved layouts (window top 0, 1 and -127), step 10's
// marker pairs and step 13's flag range, table words inside and outside the routine, the opening
// frames, confirm (filled and empty categories, the dialog block byte for byte) and cancel, the
// two entry moves with their scrolls, seven frames of the move animation, both exits, the frame
// counter's ceiling, the saved registers, the units charged, and a budget stop at every unit.

constexpr u32 kTableA3 = 0x01C30000, kTableB3 = 0x01C31000;

// The game's body addresses of the build steps (step 0, rows 1-12, 13).
constexpr u32 kBodies3[14] = {0x21A888, 0x21A898, 0x21A944, 0x21A9F4, 0x21AAA4, 0x21AB54, 0x21AC04,
                              0x21ACB4, 0x21AD64, 0x21AE14, 0x21AEC4, 0x21B018, 0x21B0C8, 0x21B184};

// One call the routine made: the callee, a0 and a1 (a0 relative to the record when it points
// into it), ra.
struct Made3 {
  u32 routine, a0, a1, ra;
  bool operator==(const Made3&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Made3& m) {
  return o << std::hex << "{" << m.routine << ", " << m.a0 << ", " << m.a1 << ", " << m.ra << "}";
}

struct Screen3 {
  Rows rows{game::kFrame3Start};
  StandIns s;
  explicit Screen3(u32 counter, i8 top = 0, u8 cursor = 0) {
    for (u32 a : {game::kWindow, game::kShow, game::kCloseWindows, game::kWindowMove, game::kBar, game::kBox,
                  game::kBoxB3, game::kBoxClose, game::kBoxMove, game::kImage, game::kImageClose, game::kImageFadeIn,
                  game::kIndicator, game::kIndicatorOff, game::kIndicatorOn, game::kSound, game::kOpenDialog})
      s.Add(a);
    s.Add(game::kFindMessage, StandIns::Returns(2));
    s.Add(game::kCentreText, [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]), Bits(250.5f)); });
    s.Add(game::kFreeSpecial, StandIns::Returns(3));
    s.Add(game::kFreeTask, StandIns::Returns(7));
    Poison(kS3, 2528);
    Put32(game::kState3Word, kS3);
    // The layouts the build steps and moves touch, as the set-up leaves them.
    for (u32 r = 0; r < 13; ++r) {
      PutF32(kS3 + 80 * (r + 1) + 4, 56.0f + 28.0f * r);
      PutF32(kS3 + 80 * (r + 1) + 12, 80.0f + 28.0f * r);
      PutF32(kS3 + 1728 + 48 * r + 20, 61.0f + 28.0f * r);
    }
    Put32(kS3 + 2500, counter);
    Put32(kS3 + 2504, 0);
    Put16(kS3 + 2512, 0);
    Put8(kS3 + 2514, 0);
    Put8(kS3 + 2515, cursor);
    Put8(kS3 + 2516, 0);
    Put8(kS3 + 2517, 0);
    Put8(game::kTop3, static_cast<u8>(top));
    Put8(game::kBottom3, static_cast<u8>(top + 11));
    for (u32 i = 0; i < 14; ++i) Put32(game::kBuildTable3 + 4 * i, kBodies3[i]);
    Put64(game::kMenuPadWord, 0);
    Put32(game::kScreenState, 9);
    Put32(game::kDecided, 0);
    Put8(game::kDialog, 0);
    Put32(game::kCursorCopy, cursor);
    Put32(game::kCursorCopy + 4, cursor);
    Put32(game::kFirstFlags, kTableB3);
    Put32(game::kSecondFlags, kTableA3);
    Poison(kTableA3, 64 * 14, 0);
    Poison(kTableB3, 64 * 14, 0);
  }
  std::vector<Made3> Made() const {
    std::vector<Made3> out;
    std::map<u32, size_t> next;
    for (u32 a : s.Order()) {
      const RecordedCall& m = s.Calls(a)[next[a]++];
      u32 a0 = static_cast<u32>(m.Arg(0));
      if (a0 >= kS3 && a0 < kS3 + 2528) a0 -= kS3;
      out.push_back({a, a0, static_cast<u32>(m.Arg(1)), m.Ra()});
    }
    return out;
  }
};

Made3 M3(u32 routine, u32 a0, u32 ra, u32 a1 = ~0u) { return {routine, a0, a1, ra}; }

// The calls of build step i with the window top at 0 (a1 not compared: each entry's a1 is what
// the call leaves there; the tests compare it only where the routine sets it).
std::vector<Made3> Built3(u32 i) {
  if (i == 0) return {M3(game::kWindow, 0, 0x21A890)};
  if (i == 13) return {M3(game::kWindow, 1200, 0x21B190), M3(game::kShow, 16, 0x21B1A8, 27)};
  const u32 e = kBodies3[i];
  std::vector<Made3> v = {M3(game::kWindow, 80 * i, e + 0x1C), M3(game::kBox, 1728 + 48 * (i - 1), e + 0x28)};
  if (i == 10) {
    for (auto [r, a0, ra] : {std::tuple{game::kImage, 1344u, 0x21AF84u}, {game::kImage, 1440u, 0x21AF90u},
                             {game::kIndicator, 1536u, 0x21AF9Cu}, {game::kIndicator, 1632u, 0x21AFA8u}})
      v.push_back(M3(r, a0, ra));
  }
  return v;
}

// Compares calls, a1 only where the expectation gives it.
::testing::AssertionResult SameCalls3(const std::vector<Made3>& got, const std::vector<Made3>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " calls, want " << want.size();
  for (size_t n = 0; n < got.size(); ++n) {
    Made3 g = got[n];
    if (want[n].a1 == ~0u) g.a1 = ~0u;
    if (!(g == want[n])) return ::testing::AssertionFailure() << "call " << n << ": " << got[n] << " want " << want[n];
  }
  return ::testing::AssertionSuccess();
}

void Frame3() { Call(game::kFrame3Start, {4}); }

TEST(ListScreenThreeFrame, EachBuildStepRunsOnItsFrameThroughTheTable) {
  for (u32 i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    Screen3 f(5 + 3 * i);
    const auto before = GetBytes(kS3, 2500);
    Frame3();
    std::vector<Made3> want = Built3(i);
    if (i == 10) {  // cursor 0, window 0..11: the upper pair is closed and set
      want.push_back(M3(game::kImageClose, 167, 0x21AFD0));
      want.push_back(M3(game::kIndicatorOff, 410, 0x21AFD8));
    }
    EXPECT_TRUE(SameCalls3(f.Made(), want));
    EXPECT_EQ(GetBytes(kS3, 2500), before);  // window top 0: no layout moves
    EXPECT_EQ(Get32(kS3 + 2500), 6 + 3 * i);
    EXPECT_EQ(Get32(game::kScreenState), i == 5 ? 1u : 0u);  // frame 20 is step 5's frame
    // s1 holds the step index at the body's first call.
    EXPECT_EQ(f.s.Calls(game::kWindow)[0].gpr[lifted::kS1], i);
    EXPECT_EQ(f.s.Calls(game::kWindow)[0].gpr[lifted::kS3], 0x400000u);
  }
  for (u32 counter : {0u, 4u, 6u, 7u, 45u + 1, 99999u}) {
    SCOPED_TRACE(counter);
    Screen3 f(counter);
    Frame3();
    EXPECT_TRUE(CallsAre(f.s, {}));
  }
}

TEST(ListScreenThreeFrame, AShiftedWindowMovesTheRowLayoutsUpBeforeTheyAreMade) {
  // Window top 1: step k builds entry k from its layouts moved up by 28.0.
  for (u32 k : {1u, 5u, 12u}) {
    SCOPED_TRACE(k);
    Screen3 f(5 + 3 * k, 1);
    const auto before = GetBytes(kS3, 2528);
    Frame3();
    const u32 e = kBodies3[k], w = 80 * (k + 1), b = 1728 + 48 * k;
    EXPECT_TRUE(SameCalls3(f.Made(), {M3(game::kWindow, w, e + (k == 1 ? 0x98 : 0x9C)), M3(game::kBox, b, 0x21B17C)}));
    EXPECT_EQ(GetF32(kS3 + w + 4), 56.0f + 28.0f * (k - 1));
    EXPECT_EQ(GetF32(kS3 + w + 12), 80.0f + 28.0f * (k - 1));
    EXPECT_EQ(GetF32(kS3 + b + 20), 61.0f + 28.0f * (k - 1));
    auto after = GetBytes(kS3, 2528);
    for (u32 o : {w + 4, w + 12, b + 20, 2500u})
      for (u32 n = 0; n < 4; ++n) after[o + n] = before[o + n];
    EXPECT_EQ(after, before);
  }
  // Step 10 shifted: its box from 0x21af70, then its extra part.
  Screen3 f(35, 1, 12);
  Put8(game::kBottom3, 12);
  Frame3();
  std::vector<Made3> want = {M3(game::kWindow, 880, 0x21AF60), M3(game::kBox, 1728 + 480, 0x21AF78)};
  for (size_t n = 2; n < 6; ++n) want.push_back(Built3(10)[n]);
  EXPECT_TRUE(SameCalls3(f.Made(), want));  // cursor 12, top 1: nothing closed or set
}

TEST(ListScreenThreeFrame, ANegativeWindowTopShiftsByItsSignedValue) {
  // Top 0x81 (-127): f1 = -127 * 28.0 = -3556.0; step 1 moves the layouts of entry -126, below
  // the record, down by 3556.0 (the bodies read the top as a signed byte).
  Screen3 f(8, static_cast<i8>(-127));
  const u32 w = kS3 - 80 * 126, b = kS3 + 1728 - 48 * 127;
  PutF32(w + 4, 1.5f);
  PutF32(w + 12, -3556.0f);
  PutF32(b + 20, 0.25f);
  Frame3();
  EXPECT_EQ(GetF32(w + 4), 3557.5f);
  EXPECT_EQ(GetF32(w + 12), 0.0f);
  EXPECT_EQ(GetF32(b + 20), 3556.25f);
  EXPECT_TRUE(SameCalls3(f.Made(), {M3(game::kWindow, w, kBodies3[1] + 0x98), M3(game::kBox, b, 0x21B17C)}));
}

TEST(ListScreenThreeFrame, StepTenClosesAtMostOneMarkerPair) {
  struct Case { u8 cursor; i8 top, bottom; u32 image, indicator, ra; };
  const Case cases[] = {{0, 0, 11, 167, 410, 0x21AFD0}, {12, 1, 12, 0, 0, 0}, {5, 2, 13, 168, 411, 0x21B008},
                        {1, 2, 13, 0, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int{k.cursor});
    Screen3 f(35, 0, k.cursor);
    Put8(game::kTop3, static_cast<u8>(k.top));  // the body's path follows a1, read at the schedule
    Put8(game::kBottom3, static_cast<u8>(k.bottom));
    Frame3();
    std::vector<Made3> want;
    if (k.top == 0) want = Built3(10);
    else want = {M3(game::kWindow, 80 * (k.top + 10), 0x21AF60), M3(game::kBox, 1728 + 48 * (k.top + 9), 0x21AF78),
                 Built3(10)[2], Built3(10)[3], Built3(10)[4], Built3(10)[5]};
    if (k.image != 0) {
      want.push_back(M3(game::kImageClose, k.image, k.ra));
      want.push_back(M3(game::kIndicatorOff, k.indicator, k.ra + 8));
    }
    EXPECT_TRUE(SameCalls3(f.Made(), want));
  }
}

TEST(ListScreenThreeFrame, StepThirteenFlagsTheShownWindows) {
  struct Case { i8 top, bottom; u32 low, high, ra; };
  for (const Case& k : {Case{0, 5, 16, 27, 0x21B1A8}, Case{1, 12, 17, 28, 0x21B1BC}}) {
    Screen3 f(44);
    Put8(game::kTop3, static_cast<u8>(k.top));
    Put8(game::kBottom3, static_cast<u8>(k.bottom));
    Frame3();
    EXPECT_TRUE(SameCalls3(f.Made(), {M3(game::kWindow, 1200, 0x21B190), M3(game::kShow, k.low, k.ra, k.high)}));
  }
}

TEST(ListScreenThreeFrame, TableWordsOutsideTheRoutineAreTailCallsAndInsideOnesAreEntries) {
  {
    Screen3 f(8);
    f.s.Add(0x00300000);
    Put32(game::kBuildTable3 + 4, 0x00300000);
    lifted::Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    ctx.gpr[lifted::kRa] = kReturnSentinel;
    zo2zori::Dispatch(ctx, game::kFrame3Start);
    ASSERT_TRUE(CallsAre(f.s, {0x00300000}));
    EXPECT_EQ(f.s.Calls(0x00300000)[0].Sp(), sp - 224);  // the frame is still open
    EXPECT_EQ(f.s.Calls(0x00300000)[0].Arg(0), 0x00300000u);
    EXPECT_EQ(Get32(kS3 + 2500), 8u);
  }
  {
    // Step 1's word naming step 2's plain path, and one inside it: that path runs, charged from
    // the word on.
    for (u32 word : {kBodies3[2] + 16, kBodies3[2] + 24}) {
      Screen3 f(8);
      Put32(game::kBuildTable3 + 4, word);
      Frame3();
      EXPECT_TRUE(
          SameCalls3(f.Made(), {M3(game::kWindow, 160, kBodies3[2] + 0x1C), M3(game::kBox, 1776, kBodies3[2] + 0x28)}));
    }
  }
}

// Every instruction after the build loop is an entry: a table word naming it runs the routine on
// from there to its return. Left out: the build loop's own instructions (they run the schedule
// again), the animation's row loops (they count from the caller's s0) and the shifted paths of
// the row bodies (their first layout address comes from v0, the top that the body's entry
// computes; entered directly v0 still holds the table's address, and the store goes wild, as in
// the game).
TEST(ListScreenThreeFrame, EveryInstructionAfterTheBuildLoopIsAnEntry) {
  const auto shifted = [](u32 t) {
    for (u32 k = 1; k <= 12; ++k) {
      const u32 end = k == 12 ? 0x21B174 : k == 10 ? 0x21AF78 : kBodies3[k + 1];
      if (t >= kBodies3[k] + 48 && t < end) return true;
    }
    return false;
  };
  for (u32 t = 0x21A888; t < 0x21BB10; t += 4) {
    if ((t >= 0x21B854 && t < 0x21B954) || shifted(t)) continue;
    SCOPED_TRACE(t);
    Screen3 f(8);
    Put32(game::kBuildTable3 + 4, t);
    ASSERT_NO_THROW(Frame3());
  }
}

TEST(ListScreenThreeFrame, OpeningFramesWriteTheScreenStateAndMakeTheBar) {
  struct Case { u32 counter, decided, state; bool bar; };
  const Case cases[] = {{20, 0, 1, false}, {45, 0, 2, true}, {45, 1, 9, false}, {30, 0, 0, false},
                        {46, 0, 9, false}, {0x80000000u, 0, 9, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    Screen3 f(k.counter);
    Put32(game::kDecided, k.decided);
    Frame3();
    EXPECT_EQ(Get32(game::kScreenState), k.state);
    if (k.bar) {
      EXPECT_TRUE(SameCalls3(f.Made(), {M3(game::kBar, 1280, 0x21A808, kS3)}));
    } else {
      EXPECT_TRUE(SameCalls3(f.Made(), k.counter == 20 ? Built3(5) : std::vector<Made3>{}));  // 20: step 5's frame
    }
  }
}

TEST(ListScreenThreeFrame, ConfirmChoosesAFilledCategoryOrShowsTheMessage) {
  // {entry, table (0 none, 1 first, 2 second), position}: entries 11 and 12 scan categories 12, 13.
  struct Case { u32 entry, table, position, category; };
  for (const Case& k : {Case{0, 1, 0, 0}, Case{4, 2, 63, 4}, Case{11, 1, 17, 12}, Case{12, 2, 5, 13}}) {
    SCOPED_TRACE(k.entry);
    Screen3 f(50, 0, static_cast<u8>(k.entry));
    Put32(game::kScreenState, 2);
    Put64(game::kMenuPadWord, 0x20000000);
    Put8((k.table == 1 ? kTableB3 : kTableA3) + 64 * k.category + k.position, 0x80);
    Put8((k.table == 1 ? kTableA3 : kTableB3) + 64 * (k.category == 12 ? 11 : 12) + 3, 1);  // a neighbour
    Frame3();
    EXPECT_TRUE(SameCalls3(f.Made(), {M3(game::kSound, 1002, 0x21A810, 127)}));
    EXPECT_EQ(Get32(game::kDecided), 1u);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
  }
  // Empty: entry 11 with category 11 filled (never offered) counts as empty.
  Screen3 f(50, 0, 11);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, 0x20000000);
  Put8(kTableA3 + 64 * 11, 1);
  f.s.Capture(game::kOpenDialog, {StandIns::AtRegister(lifted::kA0, 92)});
  Frame3();
  const u32 sp = kTestSp - 224, text = 0x404C64 + 76 * 2;
  EXPECT_TRUE(
      SameCalls3(f.Made(), {M3(game::kFindMessage, 3, 0x21A818), M3(game::kCentreText, text, 0x21A820, sp + 112),
                            M3(game::kSound, 1017, 0x21A828, 127), M3(game::kOpenDialog, sp, 0x21A830)}));
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  const std::vector<u8>& block = f.s.Calls(game::kOpenDialog)[0].windows[0];
  const std::vector<u32> words = WordsOf(block);
  const float floats[] = {100, 180, 540, 268, 108, 188, 532, 260, 116, 192, 250.5f, 220, 220, 244, 340, 244, 104};
  for (u32 n = 0; n < 17; ++n) EXPECT_EQ(words[n], Bits(floats[n])) << n;
  EXPECT_EQ(words[17], 0u);
  EXPECT_EQ(words[18], 100u);
  EXPECT_EQ(block[76], 1);
  EXPECT_EQ(words[20], 0x440D50u);
  EXPECT_EQ(words[21], text);
  EXPECT_EQ(block[88], 2);
}

TEST(ListScreenThreeFrame, ConfirmWaitsForTheOpenInputAndTheDialog) {
  struct Case { u32 state; u8 dialog; u64 pad; };
  for (const Case& k : {Case{0, 0, 0x20000000}, Case{1, 0, 0x20000000}, Case{2, 1, 0x20000000},
                        Case{2, 0, 0x00002000}}) {
    Screen3 f(50, 0, 3);
    Put8(kTableB3 + 64 * 3, 1);
    Put32(game::kScreenState, k.state);
    Put8(game::kDialog, k.dialog);
    Put64(game::kMenuPadWord, k.pad);
    Frame3();
    EXPECT_TRUE(CallsAre(f.s, {}));
    EXPECT_EQ(Get32(game::kDecided), 0u);
  }
}

TEST(ListScreenThreeFrame, CancelNeedsAnOpenInputAndNotTheConfirmButton) {
  struct Case { u32 state; u8 dialog; u64 pad; bool cancels; };
  const Case cases[] = {{2, 0, 0x40000000, true}, {1, 0, 0x40000000, true}, {0, 0, 0x40000000, false},
                        {2, 1, 0x40000000, false}, {2, 0, 0x60000000, false}, {2, 0, 0x00004000, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    Screen3 f(50, 0, 3);
    Put32(game::kScreenState, k.state);
    Put8(game::kDialog, k.dialog);
    Put64(game::kMenuPadWord, k.pad);
    Frame3();
    if (k.cancels) {
      EXPECT_TRUE(SameCalls3(f.Made(), {M3(game::kSound, 1003, 0x21A8D8, 127)}));
      EXPECT_EQ(Get32(game::kScreenState), 0u);
      EXPECT_EQ(Get8(kS3 + 2516), 1);
      EXPECT_EQ(Get32(game::kDecided), 5u);
    } else {
      if (k.pad != 0x60000000) {
        EXPECT_TRUE(CallsAre(f.s, {}));  // else the confirm step acts
      }
      EXPECT_EQ(Get8(kS3 + 2516), 0);
      EXPECT_EQ(Get32(game::kDecided), 0u);
    }
  }
  // After the cancel a later frame starts at the gate: no build step at its frame.
  Screen3 f(8);
  Put8(kS3 + 2516, 1);
  Put32(game::kScreenState, 0);
  Put64(game::kMenuPadWord, 0x40000000);
  Frame3();
  EXPECT_TRUE(CallsAre(f.s, {}));
  EXPECT_EQ(Get32(kS3 + 2500), 9u);
}

// The two passes of the move animation's frame: window then box of each of the 11 rows.
std::vector<Made3> Slide3(u8 move, i8 top) {
  std::vector<Made3> v;
  const u32 first = static_cast<u32>(top + (move == 1 ? 2 : 1)), d = move == 1 ? 2 : 1;
  const u32 window_ra = move == 1 ? 0x21B8A0 : 0x21B8F0, box_ra = move == 1 ? 0x21B8AC : 0x21B8FC;
  for (int pass = 0; pass < 2; ++pass) {
    for (u32 n = first; n < first + 11; ++n) {
      v.push_back(M3(game::kWindowMove, n + 15, window_ra, d));
      v.push_back(M3(game::kBoxMove, n + 114, box_ra, d));
    }
  }
  return v;
}

struct Move3Case {
  const char* name;
  u8 cursor;
  i8 top;
  u64 pad;
  u8 cursor_after;
  i8 top_after;
  u8 move_after;
  u32 row_after;
  std::vector<Made3> calls;
};

TEST(ListScreenThreeFrame, EntryMovesUpdateTheCursorMarkersAndWindow) {
  const u32 p = 0x21A830, n = 0x21A880;  // the first sites of the two moves
  // clang-format off
  const std::vector<Move3Case> cases = {
      {"up inside", 5, 0, 0x10, 4, 0, 3, 4, {M3(game::kSound, 1001, p + 8, 127)}},
      {"up at 0", 0, 0, 0x10, 0, 0, 0, 0, {}},
      {"down at 12", 12, 1, 0x40, 12, 1, 0, 11, {}},
      {"up with cancel", 5, 0, 0x40000010, 5, 0, 0, 5, {M3(game::kSound, 1003, 0x21A8D8, 127)}},
      {"up and down", 5, 0, 0x50, 4, 0, 3, 4, {M3(game::kSound, 1001, p + 8, 127)}},
      {"up and down at 0", 0, 0, 0x50, 1, 0, 3, 1, {M3(game::kSound, 1001, n + 8, 127)}},
      {"up 1 to 0 scrolls", 1, 1, 0x10, 0, 0, 1, 0,
       {M3(game::kSound, 1001, p + 8, 127), M3(game::kImageClose, 167, p + 16), M3(game::kIndicatorOff, 410, p + 24),
        M3(game::kImageFadeIn, 168, p + 32), M3(game::kIndicatorOn, 411, p + 40), M3(game::kWindow, 80, p + 48),
        M3(game::kShow, 16, p + 56, 16),
        M3(game::kCloseWindows, 28, p + 64, 28), M3(game::kBoxB3, 1728, p + 72), M3(game::kBoxClose, 127, p + 80)}},
      {"up 1 to 0 at the top", 1, 0, 0x10, 0, 0, 3, 0,
       {M3(game::kSound, 1001, p + 8, 127), M3(game::kImageClose, 167, p + 16), M3(game::kIndicatorOff, 410, p + 24)}},
      {"down 11 to 12 scrolls", 11, 0, 0x40, 12, 1, 2, 11,
       {M3(game::kSound, 1001, n + 8, 127), M3(game::kImageClose, 168, n + 16), M3(game::kIndicatorOff, 411, n + 24),
        M3(game::kImageFadeIn, 167, n + 32), M3(game::kIndicatorOn, 410, n + 40), M3(game::kWindow, 1040, n + 48),
        M3(game::kShow, 28, n + 56, 28),
        M3(game::kCloseWindows, 16, n + 64, 16), M3(game::kBoxB3, 1728 + 576, n + 72),
        M3(game::kBoxClose, 115, n + 80)}},
  };
  // clang-format on
  for (const Move3Case& k : cases) {
    SCOPED_TRACE(k.name);
    Screen3 f(50, k.top, k.cursor);
    Put32(game::kScreenState, 2);
    Put32(game::kCursorCopy + 4, static_cast<u32>(k.cursor - k.top));
    Put64(game::kMenuPadWord, k.pad);
    Frame3();
    std::vector<Made3> want = k.calls;
    if (k.move_after == 1 || k.move_after == 2) {
      const auto slide = Slide3(k.move_after, k.top_after);
      want.insert(want.end(), slide.begin(), slide.end());
    }
    EXPECT_TRUE(SameCalls3(f.Made(), want));
    EXPECT_EQ(Get8(kS3 + 2515), k.cursor_after);
    EXPECT_EQ(static_cast<i8>(Get8(game::kTop3)), k.top_after);
    EXPECT_EQ(static_cast<i8>(Get8(game::kBottom3)), k.top_after + 11);
    EXPECT_EQ(Get32(game::kCursorCopy), k.cursor_after);
    EXPECT_EQ(Get32(game::kCursorCopy + 4), k.row_after);
    if (k.move_after == 1 || k.move_after == 2) {
      // The animation's first frame ran: one 2.0 step per pass of the 11 rows, counter 2.
      EXPECT_EQ(Get8(kS3 + 2514), k.move_after);
      EXPECT_EQ(Get16(kS3 + 2512), 2u);
    } else if (k.move_after == 3) {
      EXPECT_EQ(Get8(kS3 + 2514), 3);
      EXPECT_EQ(Get16(kS3 + 2512), 2u);
    }
    if (k.name == std::string("up 1 to 0 scrolls")) {
      EXPECT_EQ(GetF32(kS3 + 80 + 4), 56.0f);
      EXPECT_EQ(GetF32(kS3 + 80 + 12), 80.0f);
      EXPECT_EQ(GetF32(kS3 + 1728 + 20), 61.0f);
    }
    if (k.name == std::string("down 11 to 12 scrolls")) {
      EXPECT_EQ(GetF32(kS3 + 1040 + 4), 364.0f);
      EXPECT_EQ(GetF32(kS3 + 1040 + 12), 388.0f);
      EXPECT_EQ(GetF32(kS3 + 2304 + 20), 370.0f);
    }
  }
}

// Frame by frame over pad sequences, against the independent model 0021a7f8_frames_model.py:
// the cursor, the window, the row word, the move state and counter, the screen state word, the
// window made and closed by a scroll and the animation's slides.
TEST(ListScreenThreeFrame, PadSequencesMatchTheFrameModel) {
  struct Case { u32 cursor; i8 top; std::vector<u64> pads; };
  std::vector<u64> down_then_up(100, 0x40);  // to the end of the list, scrolling once, and back
  down_then_up.resize(200, 0x10);
  std::vector<u64> mixed;
  for (u32 n = 0; n < 90; ++n) mixed.push_back(n % 5 == 0 ? 0x50 : n % 3 == 0 ? 0x10 : n % 7 == 0 ? 0 : 0x40);
  for (const Case& k : {Case{0, 0, down_then_up}, Case{12, 1, std::vector<u64>(100, 0x10)}, Case{6, 1, mixed}}) {
    SCOPED_TRACE(k.cursor);
    std::string input = std::to_string(k.cursor) + " " + std::to_string(static_cast<u8>(k.top));
    for (u64 p : k.pads) input += " " + Hex64(p);
    const auto model =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_014/0021a7f8_frames_model.py", input + "\\n");
    ASSERT_EQ(model.size(), k.pads.size());
    Screen3 f(50, k.top, static_cast<u8>(k.cursor));
    Put32(game::kScreenState, 2);
    Put32(game::kCursorCopy + 4, static_cast<u32>(static_cast<i32>(k.cursor) - k.top));
    for (size_t n = 0; n < k.pads.size(); ++n) {
      SCOPED_TRACE(n);
      Put64(game::kMenuPadWord, k.pads[n]);
      const size_t before = f.s.Order().size();
      Frame3();
      std::vector<Made3> got = f.Made();
      got.erase(got.begin(), got.begin() + static_cast<long>(before));
      u32 made = 0xFFFFFFFF, closed = 0xFFFFFFFF, windows = 0, boxes = 0;
      for (const Made3& m : got) {
        if (m.routine == game::kWindow) made = m.a0 / 80 - 1 + 16;
        if (m.routine == game::kCloseWindows) closed = m.a0;
        windows += m.routine == game::kWindowMove;
        boxes += m.routine == game::kBoxMove;
      }
      const std::vector<u32> row = {Get8(kS3 + 2515),
                                    Get8(game::kTop3),
                                    Get8(game::kBottom3),
                                    Get32(game::kCursorCopy + 4),
                                    Get8(kS3 + 2514),
                                    Get16(kS3 + 2512),
                                    Get32(game::kScreenState),
                                    made,
                                    closed,
                                    windows,
                                    boxes};
      ASSERT_EQ(row, model[n]);
    }
  }
}

TEST(ListScreenThreeFrame, TheMoveAnimationSlidesElevenRowsForSevenFrames) {
  struct Case { u8 move; i8 top; u32 first, d, window_ra, box_ra; };
  for (const Case& k : {Case{1, 3, 5, 2, 0x21B8A0, 0x21B8AC}, Case{2, 1, 2, 1, 0x21B8F0, 0x21B8FC},
                        Case{3, 0, 0, 0, 0, 0}}) {
    SCOPED_TRACE(int{k.move});
    Screen3 f(50, k.top, 4);
    Put8(kS3 + 2514, k.move);
    Put32(game::kScreenState, 0);
    std::vector<Made3> pass;
    if (k.d != 0) {
      for (u32 n = k.first; n < k.first + 11; ++n) {
        pass.push_back(M3(game::kWindowMove, n + 15, k.window_ra, k.d));
        pass.push_back(M3(game::kBoxMove, n + 114, k.box_ra, k.d));
      }
    }
    for (u32 frame = 1; frame <= 7; ++frame) {
      SCOPED_TRACE(frame);
      const size_t before = f.s.Order().size();
      Frame3();
      std::vector<Made3> got = f.Made();
      got.erase(got.begin(), got.begin() + static_cast<long>(before));
      std::vector<Made3> want = pass;
      want.insert(want.end(), pass.begin(), pass.end());  // two passes a frame
      EXPECT_TRUE(SameCalls3(got, want));
      EXPECT_EQ(Get8(kS3 + 2514), frame < 7 ? k.move : 0);
      EXPECT_EQ(Get16(kS3 + 2512), frame < 7 ? 2 * frame : 0u);
      EXPECT_EQ(Get32(game::kScreenState), frame < 7 ? 0u : 2u);
    }
  }
  // Move state 0: no pass, the counter untouched.
  Screen3 f(50);
  Put16(kS3 + 2512, 5);
  Put32(game::kScreenState, 0);
  Frame3();
  EXPECT_TRUE(CallsAre(f.s, {}));
  EXPECT_EQ(Get16(kS3 + 2512), 5u);
}

TEST(ListScreenThreeFrame, TheForwardExitQueuesListScreenFourOnTheTwentiethFrame) {
  Screen3 f(60, 1, 9);
  Put32(game::kDecided, 1);
  Put32(game::kScreenState, 0);
  for (u32 frame = 1; frame <= 19; ++frame) {
    Frame3();
    EXPECT_EQ(Get32(kS3 + 2504), frame);
  }
  EXPECT_TRUE(CallsAre(f.s, {}));
  EXPECT_EQ(Get8(kS3 + 2517), 0);
  Put32(game::kChoicePair, 0xDEAD);
  Frame3();
  ASSERT_TRUE(SameCalls3(f.Made(), {M3(game::kFreeSpecial, 0x3F8650, 0x21B998)}));
  EXPECT_EQ(Get32(kS3 + 2504), 20u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kChoicePair), 9u);
  EXPECT_EQ(Get8(kS3 + 2517), 1);
  EXPECT_EQ(Get32(game::kSpecialArguments + 8 * 3), 9u);
  EXPECT_EQ(Get32(game::kSpecialArguments + 8 * 3 + 4), 1u);
  EXPECT_EQ(Get32(game::kSpecialRoutines + 4 * 3), 0x0021BBA8u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
}

TEST(ListScreenThreeFrame, TheCancelExitQueuesTheMachineScreenOfTheVariant) {
  struct Case { i8 variant; u32 routine; };
  for (const Case& k : {Case{0, 0x1DB8D0}, Case{1, 0x202B98}, Case{2, 0x208D90}, Case{-1, 0xCDCDCDCD},
                        Case{3, 0xCDCDCDCD}}) {
    SCOPED_TRACE(int{k.variant});
    Screen3 f(60);
    Put8(game::kVariant3, static_cast<u8>(k.variant));
    Put32(game::kDecided, 5);
    Put32(kS3 + 2504, 19);
    Put32(game::kMachineArg, 0x1234);
    Poison(game::kTaskRoutines + 4 * 7, 4);
    Poison(game::kTaskArguments + 4 * 7, 4);
    Put32(game::kScreenState, 0);
    Frame3();
    ASSERT_TRUE(SameCalls3(f.Made(), {M3(game::kFreeTask, 0x3F8650, 0x21BA28)}));
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get8(kS3 + 2517), 1);
    EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get32(game::kTaskRoutines + 4 * 7), k.routine);
    EXPECT_EQ(Get32(game::kTaskArguments + 4 * 7), 0x1234u);
  }
}

TEST(ListScreenThreeFrame, FrameCounterStopsAtOneHundredThousandAndRegistersComeBack) {
  struct Case { u32 counter, after; };
  for (const Case& k : {Case{99999, 100000}, Case{100000, 100000}, Case{0x80000000u, 0x80000000u}}) {
    Screen3 f(k.counter);
    lifted::Context ctx = NewGuestContext();
    const auto saved = ctx.gpr;
    CallGuest(ctx, game::kFrame3Start);
    EXPECT_EQ(Get32(kS3 + 2500), k.after);
    for (unsigned r : {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4, lifted::kSp})
      EXPECT_EQ(ctx.gpr[r], saved[r]) << r;
    const u32 sp = kTestSp - 224;
    EXPECT_EQ(Get64(sp + 128), saved[lifted::kS0]);
    EXPECT_EQ(Get64(sp + 192), saved[lifted::kS4]);
    EXPECT_EQ(Get64(sp + 208), u64{kReturnSentinel});
  }
}

// Units counted from the known addresses: the entry 0x21a7f8-0x21a827 (12, its branch and delay
// slot one) and 0x21a82c-0x21a833 (2); fourteen turns of the schedule's head 0x21a834- 0x21a843
// (4) and end 0x21b1c0-0x21b1cf (4); the opening step 0x21b1d0-0x21b22f (24), the gate
// 0x21b230-0x21b243 (5), the cancel step 0x21b800-0x21b853 (21), the animation's test
// 0x21b854-0x21b863 (4), the two exit tests 0x21b954-0x21b98f (15) and 0x21b9e8-0x21ba1f (14),
// the frame end 0x21bad4-0x21baeb (6) with the increment 0x21baec-0x21baf3 (2) and the reload
// 0x21baf4-0x21bb0b (6).
TEST(ListScreenThreeFrame, ChargesOneUnitAnInstruction) {
  // cancel: 1 the cancel flag set, 2 a confirm at an open gate.
  struct Case { u32 counter; u8 cancel; i64 units; };
  const Case cases[] = {{4, 0, 14 + 14 * 8 + 24 + 5 + 21 + 4 + 15 + 14 + 6 + 2 + 6},
                        // the gate open, confirm pressed: the confirm step 0x21b244-0x21b41f
                        // (119) and 63 further passes of its scan; the choice made, the forward
                        // exit's counter test goes on at 0x21b9e4 (1)
                        {50, 2, 14 + 14 * 8 + 24 + 5 + 119 + 63 + 21 + 4 + 15 + 1 + 14 + 6 + 2 + 6},
                        {4, 1, 12 + 5 + 21 + 4 + 15 + 14 + 6 + 2 + 6},
                        {100000, 1, 12 + 5 + 21 + 4 + 15 + 14 + 6 + 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    Screen3 f(k.counter);
    Put8(kS3 + 2516, k.cancel == 1 ? 1 : 0);
    Put32(game::kScreenState, k.cancel == 2 ? 2 : 0);
    Put64(game::kMenuPadWord, k.cancel == 2 ? 0x20000000 : 0);
    Put8(kTableA3 + 64 * 0 + 63, k.cancel == 2 ? 1 : 0);  // the scan finds the last position
    lifted::Context ctx = NewGuestContext();
    ctx.budget = kTestBudget;
    CallGuest(ctx, game::kFrame3Start);
    EXPECT_EQ(kTestBudget - ctx.budget, k.units);
  }
}

// One unit an instruction: each budget stop comes at its unit's address and the frame resumed
// from it ends as the unstopped one; a build frame, a move frame and an exit frame.
TEST(ListScreenThreeFrame, EveryStopResumesToTheSameFrame) {
  struct Case { u32 counter; i8 top; u8 cursor, move; u64 pad; u32 decided, exit; };
  const Case cases[] = {{8, 1, 0, 0, 0, 0, 0}, {35, 0, 0, 0, 0, 0, 0}, {50, 1, 1, 0, 0x10, 0, 0},
                        {50, 3, 4, 1, 0, 0, 0}, {50, 0, 4, 0, 0, 5, 19}, {44, 1, 0, 0, 0, 1, 19},
                        {50, 0, 3, 0, 0x20000000, 0, 0}, {50, 0, 11, 0, 0x40, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    std::unique_ptr<Screen3> f;
    const auto units = BudgetSweep([&](lifted::Context& ctx) {
      f.reset();
      f = std::make_unique<Screen3>(k.counter, k.top, k.cursor);
      Put8(kS3 + 2514, k.move);
      Put32(game::kScreenState, 2);
      Put64(game::kMenuPadWord, k.pad);
      Put32(game::kDecided, k.decided);
      Put32(kS3 + 2504, k.exit);
      CallGuest(ctx, game::kFrame3Start);
      std::ostringstream o;
      for (const Made3& m : f->Made()) o << m;
      for (u8 b : GetBytes(kS3, 2528)) o << int{b} << ",";
      o << Get32(game::kScreenState) << Get32(game::kDecided) << Get32(game::kCursorCopy + 4) << int{Get8(game::kTop3)};
      return o.str();
    }, game::kFrame3Start, game::kListScreen3Close);
    EXPECT_FALSE(units.empty());
  }
}

// ==== end of list screen 3's per-frame routine ====
// ---- list screen 4's set-up ----

constexpr u32 kSetUp4 = 0x0021BBA8;
constexpr u32 kS4 = 0x01C60000, kSize4 = 11120, kTableA = 0x01C40000, kTableB = 0x01C50000;
constexpr u32 kSlot = 3;

struct SetUpCase {
  u32 entry, k, m, r;
  u64 marks_a, marks_b;  // bit q: the table marks position q of the category's row
  u32 category, first;
};

void LayTables(const SetUpCase& t) {
  Poison(kTableA, 64 * 16, 0);
  Poison(kTableB, 64 * 16, 0);
  Put32(game::kSecondFlags, kTableA);
  Put32(game::kFirstFlags, kTableB);
  for (u32 q = 0; q < 64; ++q) {
    if ((t.marks_a >> q) & 1) Put8(kTableA + 64 * t.category + q, static_cast<u8>(q % 2 ? 0x80 : 3));
    if ((t.marks_b >> q) & 1) Put8(kTableB + 64 * t.category + q, 0xFF);
  }
  // The neighbouring rows are full: only row c counts.
  for (u32 q = 0; q < 64; ++q) {
    if (t.category > 0) Put8(kTableA + 64 * (t.category - 1) + q, 1);
    Put8(kTableB + 64 * (t.category + 1) + q, 1);
  }
}

TEST(ListScreenFourSetUp, FillsTheStateRecordAndGlobals) {
  // Marked 3, 7, 9 (9 in both tables); categories 12 and 13 for entries 11 and 12; no mark (the
  // trailing box alone, slot word 64); 20 marks with position 0 in table B only; position 63 only;
  // 12 marks in both tables; 13 marks (12 rows visible).
  const std::vector<SetUpCase> cases = {
      {5, 10, 2, 1, (1ull << 3) | (1ull << 9), (1ull << 7) | (1ull << 9), 5, 3},
      {11, 0, 0, 0, 0, 0, 12, 64},
      {12, 4, 7, 2, 0xFFFFEull, 1, 13, 0},
      {10, 1, 3, 5, 1ull << 63, 0, 10, 63},
      {0, 0, 0, 0, 0x3Full << 20, 0x3Full << 40, 0, 20},
      {3, 2, 1, 4, 0x1FFFull << 5, 0, 3, 5},  // 13 marks: one more than the window's rows
  };
  for (const SetUpCase& t : cases) {
    SCOPED_TRACE(t.entry);
    Rows rows{{kSetUp4}};
    StandIns s;
    s.Add(game::kScreenSlot, StandIns::Returns(kSlot));
    s.Add(game::kAllocate, StandIns::Returns(kS4));
    s.Add(game::kFindList, StandIns::Returns(t.k));
    s.Add(game::kFindName, StandIns::Returns(t.m));
    s.Add(game::kFindMessage, StandIns::Returns(t.r));
    s.Add(game::kCentreText, StandIns::Returns(0x777));
    s.Add(game::kRepeatOn);
    s.Capture(game::kPassObject, {StandIns::At(0x004415D4, 4)});
    s.Add(game::kPassObject, [](lifted::Context& c) {
      for (u32 f = 20; f < 32; ++f) c.fpr[f] = 0xDEAD0000 + f;
      c.gpr[lifted::kV0] = 0x4321;
    });
    Poison(kS4, kSize4);
    for (u32 k = 0; k < 10; ++k) {
      Put32(game::kMenuScreenPassA + 4 * k, 0xAAAA0000 + k);
      Put32(game::kMenuScreenPassB + 4 * k, 0xBBBB0000 + k);
    }
    Put32(game::kState4Word, 0x12345678);
    Put32(game::kCursorCopy, 0x11);
    Put32(game::kOptionA, 0x22);
    for (u32 a : {0x004415D8u, 0x004415CCu, 0x004415D4u, game::kCursorEntry}) Put32(a, 0x5A5A5A5A);
    for (u32 a : {game::kLoadState, game::kPulse, game::kSlide}) Put8(a, 0x5A);
    LayTables(t);

    lifted::Context ctx = NewGuestContext();
    for (u32 f = 20; f < 32; ++f) ctx.fpr[f] = 0x3F800000 + f;
    LoopHeads heads(ctx);
    SetArgs(ctx, {t.entry, 0x1207});
    CallGuest(ctx, kSetUp4);

    // The record byte for byte: the model's fields on the poison, and the fields the stand-ins
    // and the globals decide.
    std::vector<u8> expected(kSize4, 0xCD);
    const std::string input = std::to_string(t.entry) + " " + std::to_string(t.k) + " " + std::to_string(t.m) +
                              " " + std::to_string(t.r) + " " + Hex64(t.marks_a) + " " + Hex64(t.marks_b) + "\\n";
    const auto model =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_014/0021bba8_record_model.py", input);
    ASSERT_FALSE(model.empty());
    for (const auto& w : model) {
      if (w.size() != 3) continue;
      for (u32 b = 0; b < w[1]; ++b) expected[w[0] + b] = static_cast<u8>(w[2] >> (8 * b));
    }
    const auto put = [&](u32 at, u32 v) {
      for (u32 b = 0; b < 4; ++b) expected[at + b] = static_cast<u8>(v >> (8 * b));
    };
    put(0x2B0C, kSlot);
    put(0x2B24, 0x11);
    put(0x2B28, 0x22);
    expected[0x2B5A] = 0x07;
    const auto got = GetBytes(kS4, kSize4);
    for (u32 b = 0; b < kSize4; ++b) {
      if (got[b] != expected[b]) {
        ADD_FAILURE() << "record +0x" << std::hex << b << ": 0x" << int{got[b]} << ", expected 0x" << int{expected[b]};
        break;
      }
    }

    EXPECT_EQ(Get32(game::kState4Word), kS4);
    for (u32 k = 0; k < 10; ++k) {
      EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * k), k == kSlot ? 0x21CEA8u : 0xAAAA0000 + k);
      EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * k), k == kSlot ? 0x21E300u : 0xBBBB0000 + k);
    }
    for (u32 a : {0x0041EAD0u, 0x0041EAD4u, 0x004415D8u, 0x004415CCu}) EXPECT_EQ(Get32(a), 0u) << std::hex << a;
    for (u32 a : {0x00440BD2u, 0x0042198Cu, 0x0042198Du}) EXPECT_EQ(Get8(a), 0u) << std::hex << a;
    EXPECT_EQ(Get32(0x004415D4), t.category);
    EXPECT_EQ(Get32(game::kCursorEntry), t.first);

    ASSERT_TRUE(CallsAre(s, {game::kScreenSlot, game::kAllocate, game::kFindList, game::kFindName, game::kFindMessage,
                             game::kCentreText, game::kRepeatOn, game::kRepeatOn, game::kPassObject}));
    const u32 sp = kTestSp - 304;
    const auto one = [&](u32 a, u32 n = 0) { return s.Calls(a)[n]; };
    EXPECT_EQ(one(game::kScreenSlot).Ra(), 0x21BC10u);
    EXPECT_EQ(one(game::kAllocate).Ra(), 0x21BC54u);
    EXPECT_EQ(one(game::kAllocate).Arg(0), 11120u);
    EXPECT_EQ(one(game::kAllocate).Arg(1), 0u);
    EXPECT_EQ(one(game::kFindList).Ra(), 0x21C708u);
    EXPECT_EQ(one(game::kFindList).Arg(0), t.entry);
    EXPECT_EQ(one(game::kFindName).Ra(), 0x21C7F8u);
    EXPECT_EQ(one(game::kFindName).Arg(0), 20u);
    EXPECT_EQ(one(game::kFindMessage).Ra(), 0x21C88Cu);
    EXPECT_EQ(one(game::kFindMessage).Arg(0), 3u);
    EXPECT_EQ(one(game::kCentreText).Ra(), 0x21C8A4u);
    EXPECT_EQ(one(game::kCentreText).Arg(0), 0x404CB0u + 76 * t.r);
    EXPECT_EQ(one(game::kCentreText).Arg(1), sp);
    for (u32 n = 0; n < 2; ++n) {
      const auto& call = one(game::kRepeatOn, n);
      EXPECT_EQ(call.Ra(), n == 0 ? 0x21C9A0u : 0x21C9B8u);
      EXPECT_EQ(call.Arg(0), 0u);
      EXPECT_EQ(call.Arg(1), 0u);
      EXPECT_EQ(call.Arg(2), n == 0 ? 0x10u : 0x40u);
      EXPECT_EQ(call.Arg(3), 20u);
      EXPECT_EQ(call.Arg(4), 10u);
    }
    EXPECT_EQ(one(game::kPassObject).Ra(), 0x21C9CCu);
    EXPECT_EQ(one(game::kPassObject).Arg(0), 0u);
    EXPECT_EQ(one(game::kPassObject).Sp(), sp);
    EXPECT_EQ(one(game::kPassObject).windows[0], (std::vector<u8>{static_cast<u8>(t.category), 0, 0, 0}));
    for (u32 f = 20; f < 32; ++f) {
      EXPECT_EQ(ctx.fpr[f], 0x3F800000 + f) << f;
      EXPECT_EQ(Get32(sp + 208 + 8 * (f - 20)), 0x3F800000 + f) << f;
    }
    EXPECT_EQ(ctx.gpr[lifted::kSp], kTestSp);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x4321u);  // as the last call left it

    // The loop heads: 64 in the count; the search's heads up to the first mark (none when it
    // is position 0, 64 passes when there is none); one per row; the box loop up to the last
    // marked position, with the second head where only table B marks a position.
    std::vector<u32> marked;
    for (u32 q = 0; q < 64; ++q)
      if (((t.marks_a | t.marks_b) >> q) & 1) marked.push_back(q);
    const u32 n = static_cast<u32>(marked.size());
    u32 b_only = 0;
    if (n > 0)
      for (u32 q = 0; q <= marked.back(); ++q) b_only += !((t.marks_a >> q) & 1) && ((t.marks_b >> q) & 1);
    EXPECT_EQ(heads.Count(0x21BD18), 64u);
    EXPECT_EQ(heads.Count(0x21BDC0), t.first == 0 ? 0u : t.first);
    EXPECT_EQ(heads.Count(0x21BDF8), t.first == 0 || t.first == 64 ? 0u : 1u);
    EXPECT_EQ(heads.Count(0x21BF18), n);
    EXPECT_EQ(heads.Count(0x21C760), n == 0 ? 0u : marked.back() + 1);
    EXPECT_EQ(heads.Count(0x21C798), b_only);
    EXPECT_EQ(heads.Heads().size(), 64 + heads.Count(0x21BDC0) + heads.Count(0x21BDF8) + n +
                                        heads.Count(0x21C760) + b_only);
  }
}

// ---- list screen 4's entry file ----

constexpr u32 kFile = 0x01C80000, kNewBlock = 0x01D00000;

TEST(ListScreenFourEntryRead, WaitsForTheReaderThenStartsTheRead) {
  // {disc word, old block, slot word, category, base of the category}: a pending read; the old
  // block freed; no old block; slot 64 of a category with no mark.
  struct Case {
    u32 disc, old, slot, category, base;
  };
  for (const Case& k : {Case{0, 0x01CF0000, 7, 5, 300}, Case{9, 0x01CF0000, 7, 5, 300}, Case{1, 0, 3, 0, 12},
                        Case{2, 0, 64, 13, 0x4000}}) {
    SCOPED_TRACE(k.disc);
    Rows rows{{game::kStartEntryFile}};
    StandIns s;
    s.Add(game::kHeapFree);
    s.Add(game::kAllocate, StandIns::Returns(kNewBlock));
    s.Add(game::kReadFile, StandIns::ReturnsPair(0x55, 0x66));
    Poison(kS4, kSize4);
    Put32(game::kState4Word, kS4);
    Put32(kS4 + 0x2B20, k.category);
    Poison(game::kPartFileBase, 4 * 14, 0x77);
    Put32(game::kPartFileBase + 4 * k.category, k.base);
    Put32(game::kReadDone, k.disc);
    Put32(game::kDataFileWord, k.old);
    Put32(game::kCursorEntry, k.slot);
    Put8(game::kLoadState, 0x5A);
    lifted::Context ctx = NewGuestContext();
    ctx.gpr[lifted::kS0] = 0x1111222233334444;
    ctx.gpr[lifted::kS1] = 0x5555666677778888;
    const GuestResult r = CallGuest(ctx, game::kStartEntryFile);
    EXPECT_EQ(ctx.gpr[lifted::kS0], 0x1111222233334444u);
    EXPECT_EQ(ctx.gpr[lifted::kS1], 0x5555666677778888u);
    EXPECT_EQ(Get64(kTestSp - 48), 0x1111222233334444u);
    EXPECT_EQ(Get64(kTestSp - 32), 0x5555666677778888u);
    EXPECT_EQ(Get32(kTestSp - 16), kReturnSentinel);
    if (k.disc == 0) {
      ASSERT_TRUE(CallsAre(s, {}));
      EXPECT_EQ(Get8(game::kLoadState), 0u);
      EXPECT_EQ(r.v0, ~u64{0});
      EXPECT_EQ(r.v1, 0u);
      EXPECT_EQ(Get32(game::kDataFileWord), k.old);
      continue;
    }
    if (k.old != 0) {
      ASSERT_TRUE(CallsAre(s, {game::kHeapFree, game::kAllocate, game::kReadFile}));
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), k.old);
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), 0x21CBA4u);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kAllocate, game::kReadFile}));
    }
    const auto& alloc = s.Calls(game::kAllocate)[0];
    EXPECT_EQ(alloc.Arg(0), 0x48000u);
    EXPECT_EQ(alloc.Arg(1), 1u);
    EXPECT_EQ(alloc.Ra(), 0x21CBB4u);
    const auto& read = s.Calls(game::kReadFile)[0];
    EXPECT_EQ(read.Arg(0), k.base + k.slot);
    EXPECT_EQ(read.Arg(1), kNewBlock);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 0u);
    EXPECT_EQ(read.Ra(), 0x21CBECu);
    EXPECT_EQ(read.Sp(), kTestSp - 48);
    EXPECT_EQ(read.gpr[lifted::kS0], 0x420000u);
    EXPECT_EQ(read.gpr[lifted::kS1], 0x421980u);
    EXPECT_EQ(Get8(game::kLoadState), 1u);
    EXPECT_EQ(Get32(game::kDataFileWord), kNewBlock);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(r.v1, 0x66u);
  }
}

TEST(ListScreenFourEntryTake, HandsOnTheRecordPartAndUploadsUpToFourPictures) {
  // {part kinds, chosen entry word, result, pictures}: two pictures then the end mark; five
  // pictures of which four are uploaded; the entry word's unsigned test at 3, 4 and -1.
  struct Case {
    std::vector<u8> kinds;
    u32 entry;
    i64 result;
    std::vector<u32> pictures;  // part indices uploaded
  };
  const std::vector<Case> cases = {
      {{3, 1, 1, 0xFF}, 3, -1, {1, 2}},
      {{1, 3, 1, 1, 1, 1, 0xFF}, 4, 0, {0, 2, 3, 4}},
      {{1, 2, 3, 0xFF}, 0xFFFFFFFF, -1, {0}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.entry);
    Rows rows{{game::kEntryFile, game::kFindEntry}};
    StandIns s;
    s.Add(game::kRecordText);
    s.Add(game::kUpload);
    Poison(kFile, 0x100, 0);
    PutBytes(kFile + 6, t.kinds);
    for (u32 i = 0; i < 10; ++i) Put32(kFile + 0x34 + 4 * i, 0x100 * (i + 1));
    Put32(game::kDataFileWord, kFile);
    Put32(game::kIncomingFileWord, 0x5A5A5A5A);
    Poison(kS4, kSize4);
    Put32(game::kState4Word, kS4);
    Put32(kS4 + 0x2B20, 0x185);  // the category's low byte, signed: -123
    Put32(kS4 + 0x2B1C, t.entry);
    const auto before = GetBytes(kS4, kSize4);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kEntryFile);

    EXPECT_EQ(static_cast<i64>(r.v0), t.result);
    EXPECT_EQ(Get32(game::kIncomingFileWord), kFile);
    std::vector<u8> after = before;
    for (u32 b = 0; b < 8; ++b) after[0x2B4C + b] = 0;
    EXPECT_EQ(GetBytes(kS4, kSize4), after);
    ASSERT_EQ(s.Calls(game::kRecordText).size(), 1u);
    u32 record_part = 0;
    while (t.kinds[record_part] != 3) ++record_part;
    const auto& rec = s.Calls(game::kRecordText)[0];
    EXPECT_EQ(rec.Arg(0), static_cast<u64>(-123));
    EXPECT_EQ(rec.Arg(1), kFile + 0x100 * (record_part + 1));
    EXPECT_EQ(rec.Ra(), 0x21CA9Cu);
    EXPECT_EQ(rec.Sp(), kTestSp - 96);
    const auto& up = s.Calls(game::kUpload);
    ASSERT_EQ(up.size(), t.pictures.size());
    const bool low = t.entry < 4;
    for (size_t n = 0; n < up.size(); ++n) {
      EXPECT_EQ(up[n].Arg(0), kFile + 0x100 * (t.pictures[n] + 1)) << n;
      EXPECT_EQ(up[n].Arg(1), 0u);
      EXPECT_EQ(up[n].Arg(2), low ? 0u : 1u);
      EXPECT_EQ(up[n].Arg(3), 0u);
      EXPECT_EQ(up[n].Arg(4), 0u);
      EXPECT_EQ(up[n].Ra(), low ? 0x21CADCu : 0x21CB08u);
    }
    EXPECT_EQ(heads.Count(0x21CB10), t.pictures.size() + 1);
    EXPECT_EQ(ctx.gpr[lifted::kSp], kTestSp);
  }
}

// ---- list screen 4's page files ----

constexpr u32 kPage = 0x01D00000, kBlocks = 0x01900000, kPageTable = 0x01C90000;

// A page file at kPage: part i of the kinds has size 0x40 + 8i at offset 0x100 + 0x200i, its
// bytes i + 1, 2i + 1, 3i + 1, ...
void LayPage(const std::vector<u8>& kinds) {
  Poison(kPage, 0x2000, 0);
  PutBytes(kPage + 6, kinds);
  for (u32 i = 0; i < kinds.size(); ++i) {
    Put32(kPage + 0x14 + 4 * i, 0x40 + 8 * i);
    Put32(kPage + 0x34 + 4 * i, 0x100 + 0x200 * i);
    std::vector<u8> bytes(0x40 + 8 * i);
    for (u32 b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<u8>((b + 1) * (i + 1));
    PutBytes(kPage + 0x100 + 0x200 * i, bytes);
  }
}

struct PageWorld {
  Rows rows{{game::kPageFiles, game::kFindEntry, game::kMemCopy, game::kFill}};
  StandIns s;
  u32 next = kBlocks;
  PageWorld() {
    s.Add(game::kAllocate, [this](lifted::Context& c) {
      const u32 size = static_cast<u32>(c.gpr[lifted::kA0]);
      c.gpr[lifted::kV0] = size == 0x48000 ? kPage : next;
      if (size != 0x48000) next += 0x20000;
    });
    s.Add(game::kReadFile, StandIns::Writes(game::kReadDone, {0, 0, 0, 0}));
    s.Add(game::kHeapFree);
    Poison(kS4, kSize4);
    Put32(game::kState4Word, kS4);
    Poison(kBlocks, 0x20000 * 8, 0xEE);
    Poison(game::kPartFileBase, 4 * 14, 0);
    Poison(kPageTable, 4 * 14, 0);
    Put32(game::kPartListWord, kPageTable);
    Put32(0x004415D8, 0);
    Put32(0x004415CC, 0);
    Put8(game::kLoadState, 2);
  }
};

// One call on ctx (made by NewGuestContext, its budget kept), the saved registers checked.
GuestResult PageCall(lifted::Context& ctx) {
  for (u32 r = 0; r < 6; ++r) ctx.gpr[lifted::kS0 + r] = 0x0101010100000000ull * (r + 1) + r;
  ctx.gpr[lifted::kA1] = 0xA1A1;
  const GuestResult res = CallGuest(ctx, game::kPageFiles);
  for (u32 r = 0; r < 6; ++r) EXPECT_EQ(ctx.gpr[lifted::kS0 + r], 0x0101010100000000ull * (r + 1) + r) << r;
  EXPECT_EQ(ctx.gpr[lifted::kSp], kTestSp);
  return res;
}

// The part of the page file at index i of the kinds, as its copy must hold it.
void ExpectCopy(u32 block, u32 i) {
  EXPECT_EQ(GetBytes(block, 0x40 + 8 * i), GetBytes(kPage + 0x100 + 0x200 * i, 0x40 + 8 * i)) << i;
  EXPECT_EQ(Get8(block + 0x40 + 8 * i), 0xEEu) << i;  // nothing beyond the part's size
}

TEST(ListScreenFourPages, WaitsForTheReaderAndStartsTheRead) {
  PageWorld w;
  Put32(0x004415D4, 5);
  Put32(kPageTable + 4 * 5, 40);
  Put32(game::kPartFileBase + 4 * 5, 300);
  Put32(game::kReadDone, 0);
  lifted::Context ctx = NewGuestContext();
  GuestResult r = PageCall(ctx);
  ASSERT_TRUE(CallsAre(w.s, {}));
  EXPECT_EQ(static_cast<i64>(r.v0), -1);
  EXPECT_EQ(r.v1, 2u);
  EXPECT_EQ(ctx.gpr[lifted::kA1], 0xA1A1u);
  EXPECT_EQ(Get8(game::kLoadState), 2u);
  EXPECT_EQ(Get32(0x004415D8), 0u);

  Put32(game::kReadDone, 8);
  const auto before = GetBytes(kS4, kSize4);
  LoopHeads heads(ctx);
  r = PageCall(ctx);
  ASSERT_TRUE(CallsAre(w.s, {game::kAllocate, game::kReadFile}));
  EXPECT_EQ(w.s.Calls(game::kAllocate)[0].Arg(0), 0x48000u);
  EXPECT_EQ(w.s.Calls(game::kAllocate)[0].Arg(1), 1u);
  EXPECT_EQ(w.s.Calls(game::kAllocate)[0].Ra(), 0x21CC68u);
  const auto& read = w.s.Calls(game::kReadFile)[0];
  EXPECT_EQ(read.Arg(0), 340u);
  EXPECT_EQ(read.Arg(1), kPage);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 0u);
  EXPECT_EQ(read.Ra(), 0x21CCACu);
  EXPECT_EQ(read.Sp(), kTestSp - 112);
  EXPECT_EQ(Get32(kTestSp - 16), kReturnSentinel);  // ra saved at sp+96
  EXPECT_EQ(Get64(kTestSp - 112 + 80), 0x0606060600000005u);  // s5 at sp+80
  EXPECT_EQ(static_cast<i64>(r.v0), -1);
  EXPECT_EQ(r.v1, 0u);
  EXPECT_EQ(Get32(0x004415D8), 1u);
  EXPECT_EQ(Get32(0x004415C8), kPage);
  EXPECT_EQ(GetBytes(kS4, kSize4), before);
}

TEST(ListScreenFourPages, TakesOnePageAndEndsTheLoading) {
  PageWorld w;
  Put32(0x004415D4, 5);
  Put32(0x004415D8, 1);
  Put32(0x004415C8, kPage);
  Put32(game::kReadDone, 1);
  LayPage({1, 3, 2, 1, 0xFF});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = PageCall(ctx);
  ASSERT_TRUE(CallsAre(w.s, {game::kAllocate, game::kAllocate, game::kAllocate, game::kHeapFree}));
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(w.s.Calls(game::kAllocate)[n].Arg(0), n < 2 ? 0x18000u : 0x8000u);
    EXPECT_EQ(w.s.Calls(game::kAllocate)[n].Arg(1), 0u);
    EXPECT_EQ(w.s.Calls(game::kAllocate)[n].Ra(), n < 2 ? 0x21CD04u : 0x21CDC8u);
  }
  EXPECT_EQ(w.s.Calls(game::kHeapFree)[0].Arg(0), kPage);
  EXPECT_EQ(w.s.Calls(game::kHeapFree)[0].Ra(), 0x21CE3Cu);
  EXPECT_EQ(Get32(kS4 + 0x2B2C), kBlocks);
  EXPECT_EQ(Get32(kS4 + 0x2B30), kBlocks + 0x20000);
  for (u32 k = 2; k < 8; ++k) EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), 0u) << k;
  EXPECT_EQ(Get32(kS4 + 0x2B4C), kBlocks + 0x40000);
  EXPECT_EQ(Get32(kS4 + 0x2B50), 0xCDCDCDCDu);
  ExpectCopy(kBlocks, 0);
  ExpectCopy(kBlocks + 0x20000, 3);
  ExpectCopy(kBlocks + 0x40000, 1);
  EXPECT_EQ(Get32(0x004415C8), 0u);
  EXPECT_EQ(Get32(0x004415CC), 1u);
  EXPECT_EQ(Get32(0x004415D4), 6u);
  EXPECT_EQ(Get8(game::kLoadState), 30u);
  EXPECT_EQ(Get32(0x004415D8), 1u);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 6u);
  EXPECT_EQ(ctx.gpr[lifted::kA1], 1u);
  EXPECT_EQ(heads.Count(0x21CD44), 3u);
  EXPECT_EQ(heads.Count(0x21CD88), 6u);
  EXPECT_EQ(heads.Count(0x21CE6C), 0u);
}

TEST(ListScreenFourPages, IndexTenLoadsASecondPageFromIndexEleven) {
  PageWorld w;
  Put32(0x004415D4, 10);
  Put32(kPageTable + 4 * 10, 7);
  Put32(game::kPartFileBase + 4 * 10, 1000);
  Put32(kPageTable + 4 * 11, 0xFFFFFFFF);
  Put32(game::kPartFileBase + 4 * 11, 555);
  Put32(game::kReadDone, 1);
  lifted::Context ctx = NewGuestContext();
  PageCall(ctx);  // starts the read of page 0
  EXPECT_EQ(w.s.Calls(game::kReadFile)[0].Arg(0), 1007u);
  Put32(game::kReadDone, 1);
  LayPage({1, 1, 1, 1, 1, 3, 0xFF});
  LoopHeads heads(ctx);
  GuestResult r = PageCall(ctx);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), kBlocks + 0x20000 * k) << k;
    ExpectCopy(kBlocks + 0x20000 * k, k);
  }
  for (u32 k = 4; k < 8; ++k) EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), 0u) << k;
  EXPECT_EQ(Get32(kS4 + 0x2B4C), kBlocks + 0x20000 * 4);
  ExpectCopy(kBlocks + 0x20000 * 4, 5);
  EXPECT_EQ(Get8(game::kLoadState), 2u);
  EXPECT_EQ(Get32(0x004415D8), 0u);
  EXPECT_EQ(Get32(0x004415CC), 1u);
  EXPECT_EQ(Get32(0x004415D4), 11u);
  EXPECT_EQ(r.v1, 11u);
  EXPECT_EQ(heads.Count(0x21CD44), 5u);  // the fifth arrival leaves on the slot bound
  EXPECT_EQ(heads.Count(0x21CE6C), 1u);

  Put32(game::kReadDone, 1);
  PageCall(ctx);  // page 1: the table word -1 reads file 3780
  ASSERT_EQ(w.s.Calls(game::kReadFile).size(), 2u);
  EXPECT_EQ(w.s.Calls(game::kReadFile)[1].Arg(0), 3780u);
  EXPECT_EQ(w.s.Calls(game::kReadFile)[1].Ra(), 0x21CCC4u);
  Put32(game::kReadDone, 1);
  LayPage({2, 1, 0xFF});
  const u32 next = w.next;
  r = PageCall(ctx);
  EXPECT_EQ(Get32(kS4 + 0x2B2C + 16), next);
  ExpectCopy(next, 1);
  for (u32 k = 5; k < 8; ++k) EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), 0u) << k;
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), kBlocks + 0x20000 * k) << k;
  // No kind-3 part: the record block is allocated and zero-filled.
  EXPECT_EQ(Get32(kS4 + 0x2B50), next + 0x20000);
  EXPECT_EQ(GetBytes(next + 0x20000, 0x8000), std::vector<u8>(0x8000, 0));
  EXPECT_EQ(Get8(next + 0x20000 + 0x8000), 0xEEu);
  EXPECT_EQ(w.s.Calls(game::kAllocate).back().Ra(), 0x21CE10u);
  EXPECT_EQ(Get8(game::kLoadState), 30u);
  EXPECT_EQ(Get32(0x004415CC), 2u);
  EXPECT_EQ(Get32(0x004415D4), 12u);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(ctx.gpr[lifted::kA1], 2u);
}

}  // namespace
}  // namespace zo2zori::testing
