// Tests of record list screen 6's frame update F_002227B8 (generated/guest/lifted_014/00220d28.cpp)
// at its interface, frame by frame, with every callee a recording stand-in: the saves of its
// frame, the close-word test and the loading dispatch, the staged build by counter value
// (N = 0, 1, 12, 20), the confirm dialogs, the view toggle both ways, the held up and down cursor
// steps with worked examples, the slide into the parameter view and back, and the frame tail
// (cancel, row steps, second step byte, closing countdown with the hand-over, the held frame
// counter), over MenuPadWord values; and the loading phases frame by frame with the slice's real
// loading routines (their own callees recording stand-ins).
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kUpdate = 0x002227B8;
constexpr u32 kStartRead = 0x002222D8, kCompanion = 0x00222370, kUploadItem = 0x002226C8;
constexpr u32 kSound = 0x00198770, kWindowNew = 0x001B4D90, kWindowsClose = 0x001B5998;
constexpr u32 kWindowsShow = 0x001B5B00, kWindowStep = 0x001B5C88, kWindowSpan = 0x001B5D68;
constexpr u32 kWindowFlagOn = 0x001B5DB8, kWindowFlagOff = 0x001B5E28, kBarNew = 0x001B6FD8;
constexpr u32 kBarFlagOn = 0x001B7A98, kBarFlagOff = 0x001B7AE0, kBoxNew = 0x001BACF8;
constexpr u32 kBoxClose = 0x001BB1D0, kBoxShowOn = 0x001BB2D8, kBoxShowOff = 0x001BB348;
constexpr u32 kBoxX = 0x001BB3E8, kRowBoxNew = 0x001BB438, kBoxStep = 0x001BB728;
constexpr u32 kImageNew = 0x001BB790, kImageHide = 0x001BBCD0, kImageHide2 = 0x001BBD40;
constexpr u32 kImageShow = 0x001BBDB0, kImageShow2 = 0x001BBE00, kMarkNew = 0x001C2D28;
constexpr u32 kMarkHide = 0x001C33E0, kMarkHide2 = 0x001C3430, kMarkShow = 0x001C3480;
constexpr u32 kMarkShow2 = 0x001C34D8, kTextField = 0x001C60F8, kParamPanel = 0x001C76F8;
constexpr u32 kRowParamPanel = 0x001C9B20, kDialogOpen = 0x001E2C48, kSlotUsed = 0x001ED620;
constexpr u32 kTaskSlot = 0x001EDAD0, kMeasure = 0x001EDC10, kFindMessage = 0x001EEB58;
constexpr u32 kPreviewNew = 0x00215918, kPreviewMove = 0x00216ED8, kPanel168 = 0x00216F30;
constexpr u32 kPanel168X = 0x00217438, kPanel169 = 0x00217448, kPanel169X = 0x00218460;
constexpr u32 kPanel167 = 0x00224F40, kPanel167X = 0x002254C8, kPanel166 = 0x002254D8;
constexpr u32 kPanel166X = 0x00225AB0, kPanel177 = 0x00225AC0, kPanel177X = 0x00226268;

constexpr u32 kCallees[] = {
    kStartRead,  kCompanion,    kUploadItem, kSound,        kWindowNew,     kWindowsClose, kWindowsShow, kWindowStep,
    kWindowSpan, kWindowFlagOn, kWindowFlagOff, kBarNew,    kBarFlagOn,     kBarFlagOff,   kBoxNew,      kBoxClose,
    kBoxShowOn,  kBoxShowOff,   kBoxX,       kRowBoxNew,    kBoxStep,       kImageNew,     kImageHide,   kImageHide2,
    kImageShow,  kImageShow2,   kMarkNew,    kMarkHide,     kMarkHide2,     kMarkShow,     kMarkShow2,   kTextField,
    kParamPanel, kRowParamPanel, kDialogOpen, kSlotUsed,    kTaskSlot,      kMeasure,      kFindMessage, kPreviewNew,
    kPreviewMove, kPanel168,    kPanel168X,  kPanel169,     kPanel169X,     kPanel167,     kPanel167X,   kPanel166,
    kPanel166X,  kPanel177,     kPanel177X};

constexpr u32 kWorkWord = 0x00440D70, kLoadingState = 0x00440BD2, kReadDone = 0x002AD32C;
constexpr u32 kPad = 0x003F8630, kScreenState = 0x003F8640, kMenuMode = 0x003F88F0;
constexpr u32 kMenuNext = 0x003F88E4, kMenuFlag = 0x003F88E8, kHighlight = 0x0041EAD0, kOnScreen = 0x0041EAD4;
constexpr u32 kAnswer = 0x00421970, kDialogUp = 0x0042197A, kCursor = 0x00421980;
constexpr u32 kSecondStep = 0x0042198C, kRowStep = 0x0042198D, kMoney = 0x003B8C80, kRowRecords = 0x003EEA60;
constexpr u32 kTaskRoutines = 0x00424520, kTaskArgs = 0x0041E810;
constexpr u32 kTableWords = 0x00440BC0;  // A, B, C
constexpr u32 kW = 0x01C00000, kTables = 0x01C10000, kRecord = 0x01C20000;
constexpr u64 kConfirm = 0x20000000, kCancel = 0x40000000, kToggle = 0x10000000;
constexpr u64 kUp = 0x1000000000, kDown = 0x4000000000;

// Every callee recorded; the slot test answers from `used`, the text measure stores 250.0 at a1,
// the message search gives 7 and the task slot search 3.
struct Screen {
  struct Fresh {
    Fresh() { ResetRuntime(); }
  } fresh;
  Rows rows{{kUpdate}};
  StandIns s;
  std::set<u32> used;
  Screen() {
    for (u32 a : kCallees) {
      if (a == kSlotUsed) {
        s.Add(a, [this](lifted::Context& c) { c.gpr[lifted::kV0] = used.count(static_cast<u32>(c.gpr[lifted::kA0])); });
      } else if (a == kMeasure) {
        s.Add(a, [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]), Bits(250.0f)); });
      } else if (a == kFindMessage) {
        s.Add(a, StandIns::Returns(7));
      } else if (a == kTaskSlot) {
        s.Add(a, StandIns::Returns(3));
      } else {
        s.Add(a);
      }
    }
  }
  // The calls as (routine, a0), in order.
  std::vector<std::pair<u32, u32>> Calls() const {
    std::vector<std::pair<u32, u32>> out;
    std::vector<u32> seen;
    for (u32 a : s.Order()) {
      size_t k = 0;
      for (u32 b : seen) k += b == a;
      seen.push_back(a);
      out.push_back({a, static_cast<u32>(s.Calls(a)[k].Arg(0))});
    }
    return out;
  }
  // Call k of routine a (a failure, and an empty record, when there is none).
  const RecordedCall& Nth(u32 a, size_t k) const {
    static const RecordedCall kNone{};
    if (k < s.Calls(a).size()) return s.Calls(a)[k];
    ADD_FAILURE() << "no call " << k << " of " << std::hex << a;
    return kNone;
  }
};

using CallList = std::vector<std::pair<u32, u32>>;

// Screen 6 loaded (loading state 30) with n items (the first n of category 3, owned in table A)
// and the start-up's values; the counter at `frames`.
void World(i32 n, i32 frames = 100) {
  Poison(kW, 9264);
  Put32(kWorkWord, kW);
  Put8(kLoadingState, 30);
  Put32(kReadDone, 1);
  Put32(kW + 9124, static_cast<u32>(frames));
  Put32(kW + 9128, 0);
  Put32(kW + 9140, 3);
  Put32(kW + 9144, 0x11);
  Put32(kW + 9148, 0x22);
  const float starts[10] = {304, 280, 272, 296, 200, 532, 296, 200, 420, 532};
  for (u32 k = 0; k < 10; ++k) PutF32(kW + 9152 + 4 * k, starts[k]);
  Put16(kW + 9232, 0);
  Put16(kW + 9234, static_cast<u16>(n));
  Put16(kW + 9236, static_cast<u16>(n < 12 ? n : 12));
  for (u32 o = 9238; o <= 9248; ++o) Put8(kW + o, 0);
  Put8(kW + 9242, 1);
  Put8(kW + 9244, 11);
  Put32(kScreenState, 0);
  Put32(kMenuMode, 0);
  Put8(kDialogUp, 0);
  Put8(kRowStep, 0);
  Put8(kSecondStep, 0);
  Put64(kPad, 0);
  for (u32 t = 0; t < 3; ++t) {
    Put32(kTableWords + 4 * t, kTables + 0x1000 * t);
    for (u32 i = 0; i < 64 * 16; ++i) Put8(kTables + 0x1000 * t + i, 0);
  }
  for (i32 i = 0; i < n; ++i) Put8(kTables + 64 * 3 + static_cast<u32>(i), 1);
  Put32(kCursor, 0);
  PutF32(0x0043FFF8, 200.0f);
  PutF32(0x00440000, 123.0f);
  PutF32(0x00440004, 60.0f);
  PutF32(0x00440008, 70.0f);
  PutF32(0x0044000C, 210.0f);
  PutF32(0x00440010, 220.0f);
}

CallResult Frame() { return Call(kUpdate, {4}); }

// ---- frame, close-word test and loading ----

TEST(ListScreen6Update, SavesItsRegistersInTheStatedSlots) {
  Screen k;
  World(3, 0);
  Put8(kLoadingState, 0);
  const CallResult r = Frame();
  const u32 sp = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 192;
  for (unsigned j = 0; j < 7; ++j) EXPECT_EQ(Get64(sp + 32 + 16 * j), Canary(lifted::kS0 + j)) << j;
  EXPECT_EQ(static_cast<u32>(Get64(sp + 144)), kReturnSentinel);
  for (unsigned j = 0; j < 4; ++j) EXPECT_EQ(Get32(sp + 160 + 8 * j), FloatCanary(20 + j)) << j;
}

TEST(ListScreen6Update, LoadingDispatchByState) {
  struct Case {
    u8 state;
    u32 done, row;
    std::vector<u32> calls;
    u8 state_after;
    u32 frames_after;
  };
  const Case cases[] = {
      {0, 1, 3, {kStartRead}, 0, 0},     {1, 0, 3, {}, 1, 0},           {1, 1, 3, {kUploadItem}, 2, 0},
      {2, 0, 3, {}, 2, 0},               {2, 1, 3, {kCompanion}, 2, 0}, {2, 1, 14, {}, 30, 0},
      {30, 0, 3, {}, 30, 1},             {3, 1, 3, {}, 3, 1},           {0xFF, 1, 3, {}, 0xFF, 1},
      {0x80, 0, 3, {}, 0x80, 1},
  };
  for (const Case& c : cases) {
    Screen k;
    World(3, 0);
    Put8(kLoadingState, c.state);
    Put32(kReadDone, c.done);
    Put32(kW + 9140, c.row);
    Put8(kW + 9238, c.row);
    Frame();
    EXPECT_EQ(k.s.Order(), c.calls) << int(c.state);
    EXPECT_EQ(Get8(kLoadingState), c.state_after) << int(c.state);
    EXPECT_EQ(Get32(kW + 9124), c.frames_after) << int(c.state);
    const bool row14 = c.row == 14;
    EXPECT_EQ(Get8(kW + 9238), row14 ? 15 : 3) << int(c.state);
    EXPECT_EQ(Get8(kW + 9239), row14 ? 1 : 0) << int(c.state);
  }
  // The loading calls' sites.
  Screen k;
  World(3, 0);
  Put8(kLoadingState, 1);
  Frame();
  EXPECT_EQ(k.Nth(kUploadItem, 0).Ra(), kUpdate + 24);
}

TEST(ListScreen6Update, ClosingSkipsLoadingAndHoldsTheInputOff) {
  Screen k;
  World(3, 0);
  Put8(kLoadingState, 0);
  Put8(kW + 9246, 1);
  Put32(kMenuMode, 5);
  Put32(kScreenState, 2);
  Put64(kPad, kConfirm | kCancel);
  Frame();
  EXPECT_TRUE(k.s.Order().empty());
  EXPECT_EQ(Get32(kScreenState), 0u);
  EXPECT_EQ(Get32(kW + 9128), 1u);
  EXPECT_EQ(Get32(kW + 9124), 1u);
}

// ---- staged build ----

// The last step's marks: created, the marks above hidden, the second flags, and the marks below
// hidden too when all items fit.
CallList FinalMarks(u32 r, bool fit) {
  CallList l{{kWindowsShow, 16},       {kImageNew, kW + 5744}, {kImageNew, kW + 5840}, {kMarkNew, kW + 6128},
             {kMarkNew, kW + 6224},    {kImageNew, kW + 5936}, {kImageNew, kW + 6032}, {kMarkNew, kW + 6320},
             {kMarkNew, kW + 6416},    {kImageHide, 155},      {kMarkHide, 159},       {kImageHide, 157},
             {kMarkHide, 161},         {kImageHide2, 157},     {kImageHide2, 158},     {kMarkHide2, 161},
             {kMarkHide2, 162}};
  (void)r;
  if (fit) l.insert(l.end(), {{kImageHide, 156}, {kMarkHide, 160}, {kImageHide, 158}, {kMarkHide, 162}});
  return l;
}

CallList Group1(u32 n) {
  return {{kWindowNew, kW + 80},           {kWindowNew, kW + 160 + 80 * n}, {kWindowNew, kW + 240 + 80 * n},
          {kWindowNew, kW + 320 + 80 * n}, {kWindowNew, kW + 400 + 80 * n}, {kBoxNew, kW + 6512},
          {kBoxNew, kW + 6512 + 48 * n},   {kPanel167, 3},                  {kPanel166, 3},
          {kBoxNew, kW + 6656 + 48 * n},   {kPreviewNew, 3},                {kPanel168, 168},
          {kPanel169, 3},                  {kPanel177, 177}};
}

CallList Join(std::initializer_list<CallList> parts) {
  CallList out;
  for (const CallList& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(ListScreen6Build, EachStepOnItsCounterValue) {
  struct Case {
    i32 n, frames;
    CallList calls;
    bool opens;
  };
  const CallList last0 = {{kWindowNew, kW + 80}, {kTextField, 3}};
  const Case cases[] = {
      {0, 0, {}, false},
      {0, 5, {{kWindowNew, kW}, {kBarNew, kW + 5680}}, false},
      {0, 8, Join({last0, FinalMarks(0, true)}), true},
      {0, 11, {}, false},
      {1, 5, {{kWindowNew, kW}}, false},
      {1, 6, {}, false},
      {1, 8, Join({Group1(1), {{kBarNew, kW + 5680}}}), false},
      {1, 11, Join({{{kWindowNew, kW + 160}, {kTextField, 3}}, FinalMarks(1, true)}), true},
      {12, 8, Group1(12), false},
      {12, 11, {{kWindowNew, kW + 160}, {kBoxNew, kW + 6512 + 48}}, false},
      {12, 41, {{kWindowNew, kW + 960}, {kBoxNew, kW + 6512 + 48 * 11}, {kBarNew, kW + 5680}}, false},
      {12, 44, Join({{{kWindowNew, kW + 80 + 80 * 12}, {kTextField, 3}}, FinalMarks(12, true)}), true},
      {20, 44, Join({{{kWindowNew, kW + 80 + 80 * 20}, {kTextField, 3}}, FinalMarks(12, false)}), true},
      {20, 45, {}, false},
      {20, 47, {}, false},
  };
  for (const Case& c : cases) {
    Screen k;
    World(c.n, c.frames);
    Frame();
    EXPECT_EQ(k.Calls(), c.calls) << c.n << " at " << c.frames;
    EXPECT_EQ(Get32(kScreenState), c.opens ? 2u : 0u) << c.n << " at " << c.frames;
    EXPECT_EQ(Get32(kW + 9124), static_cast<u32>(c.frames + 1));
  }
}

TEST(ListScreen6Build, ArgumentsOfTheFirstGroupAndTheLastStep) {
  Screen k;
  World(20, 8);
  Put32(kW + 9140, 0xFFFF0105);  // category halfword 0x105, byte 5
  Frame();
  auto floats = [&](u32 a) {
    const RecordedCall& r = k.Nth(a, 0);
    return std::vector<float>{Float(r.fpr[0]), Float(r.fpr[1])};
  };
  EXPECT_EQ(k.Nth(kPanel167, 0).Arg(0), 0x105u);
  EXPECT_EQ(k.Nth(kPanel167, 0).Arg(1), 167u);
  EXPECT_EQ(floats(kPanel167), (std::vector<float>{296.0f, 90.0f}));
  EXPECT_EQ(k.Nth(kPanel166, 0).Arg(1), 166u);
  EXPECT_EQ(floats(kPanel166), (std::vector<float>{123.0f, 90.0f}));
  const RecordedCall& p = k.Nth(kPreviewNew, 0);
  EXPECT_EQ(p.Arg(0), 5u);
  EXPECT_EQ(p.Arg(1), 0u);
  EXPECT_EQ(p.Arg(2), 19u);
  EXPECT_EQ(p.Arg(3), 164u);
  EXPECT_EQ(floats(kPreviewNew), (std::vector<float>{420.0f, 95.0f}));
  EXPECT_EQ(floats(kPanel168), (std::vector<float>{296.0f, 280.0f}));
  EXPECT_EQ(k.Nth(kPanel169, 0).Arg(0), 5u);
  EXPECT_EQ(k.Nth(kPanel169, 0).Arg(1), 169u);
  EXPECT_EQ(floats(kPanel169), (std::vector<float>{123.0f, 280.0f}));
  EXPECT_EQ(k.Nth(kPanel177, 0).Arg(1), 5u);

  Screen l;
  World(20, 44);
  Put32(kW + 9140, 0xFFFF8005);  // a negative halfword
  Frame();
  const RecordedCall& t = l.Nth(kTextField, 0);
  EXPECT_EQ(t.Arg(0), 0xFFFFFFFFFFFF8005u);
  EXPECT_EQ(t.Arg(1), 165u);
  EXPECT_EQ(t.Arg(2), 20u);
  EXPECT_EQ(l.Nth(kWindowsShow, 0).Arg(1), 27u);
}

TEST(ListScreen6Build, ClosingStopsTheBuild) {
  Screen k;
  World(3, 5);
  Put8(kW + 9246, 1);
  Frame();
  EXPECT_TRUE(k.s.Order().empty());
}

// ---- confirm ----

TEST(ListScreen6Confirm, OpensTheDialogForTheModeAndTheItem) {
  enum Kind { kNone, kBuy, kSell, kRefuse };
  struct Case {
    u8 sel, a, b, cflag;
    i32 money;
    u32 cursor;
    Kind kind;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 0, 5, kSell},     {1, 0, 1, 0, 0, 5, kSell},    {1, 0, 0, 1, 0, 5, kNone},
      {0, 0, 0, 1, 500, 5, kBuy},    {0, 0, 0, 1, 499, 5, kRefuse}, {0, 0, 0, 0, 9999, 5, kRefuse},
      {0, 0, 0, 1, -1, 5, kRefuse},  {1, 1, 1, 1, 9999, 64, kNone},
  };
  for (const Case& c : cases) {
    Screen k;
    World(10);
    Put32(kScreenState, 2);
    Put64(kPad, kConfirm | kCancel);
    Put8(kW + 9242, c.sel);
    Put32(kCursor, c.cursor);
    for (u32 i = 0; i < 16; ++i) Put8(kTables + 64 * 3 + i, 0);
    Put8(kTables + 64 * 3 + 5, c.a);
    Put8(kTables + 0x1000 + 64 * 3 + 5, c.b);
    Put8(kTables + 0x2000 + 64 * 3 + 5, c.cflag);
    Put32(kRowRecords + 12, kRecord);
    Put32(kRecord + 36, 500);
    Put32(kMoney, static_cast<u32>(c.money));
    Put32(kAnswer, 0xABCD);
    const CallResult r = Frame();
    const u32 sp = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 192;
    const u32 m = c.kind == kBuy ? 7 : c.kind == kSell ? 8 : 9;
    const u32 t = 0x404C64 + 76 * m;
    if (c.kind == kNone) {
      EXPECT_EQ(k.Calls(), (CallList{{kSound, 1017}}));
      EXPECT_EQ(Get32(kAnswer), 0xABCDu);
      continue;
    }
    const u32 dialog = c.kind == kRefuse ? kW + 9016 : kW + 8912;
    EXPECT_EQ(k.Calls(), (CallList{{kSound, 1017}, {kFindMessage, 1}, {kMeasure, t}, {kDialogOpen, dialog}}));
    EXPECT_EQ(k.Nth(kSound, 0).Arg(1), 127u);
    EXPECT_EQ(k.Nth(kMeasure, 0).Arg(1), c.kind == kRefuse ? sp + 16 : sp);
    EXPECT_EQ(Get32(dialog + 84), t);
    EXPECT_EQ(GetF32(dialog + 40), 250.0f);
    EXPECT_EQ(Get32(kAnswer), c.kind == kBuy ? 0x224500u : c.kind == kSell ? 0x2246D0u : 0xABCDu);
    EXPECT_EQ(Get32(kMenuMode), 0u);  // the cancel of the same frame is not taken
  }
}

TEST(ListScreen6Confirm, NothingWhileADialogIsUp) {
  Screen k;
  World(10);
  Put32(kScreenState, 2);
  Put8(kDialogUp, 1);
  Put64(kPad, kConfirm | kToggle | kUp);
  Put32(kCursor, 1);
  Put8(kW + 9245, 1);
  Frame();
  EXPECT_TRUE(k.s.Order().empty());
}

// ---- view toggle ----

CallList ToggleOn(u32 n, std::set<u32> used) {
  CallList l{{kSound, 1004}};
  for (u32 i = 0; i < 20; ++i) l.push_back({kWindowNew, kW + 560 + 80 * (n + i)});
  l.insert(l.end(), {{kParamPanel, 175}, {kRowParamPanel, 176}});
  for (u32 j = 1; j <= (n < 12 ? n : 12); ++j) l.insert(l.end(), {{kWindowFlagOn, j + 15}, {kBoxShowOn, j + 84}});
  l.push_back({kBarFlagOn, 163});
  for (u32 j : {0u, 1u, 4u, 5u}) {
    const u32 a = j < 4 ? kImageHide2 : kMarkHide2, b = j < 4 ? kImageShow2 : kMarkShow2;
    l.push_back({kSlotUsed, 155 + j});
    if (used.count(155 + j)) l.push_back({a, 155 + j});
    l.push_back({kSlotUsed, 157 + j});
    if (used.count(157 + j)) l.push_back({b, 157 + j});
  }
  return l;
}

TEST(ListScreen6Toggle, IntoTheParameterView) {
  for (u32 n : {0u, 2u}) {
    Screen k;
    k.used = {155, 156, 157, 158, 159, 160, 161};
    World(static_cast<i32>(n));
    Put32(kScreenState, 2);
    Put64(kPad, kToggle | kUp);
    Frame();
    const CallList want = ToggleOn(n, k.used);
    CallList got = k.Calls();
    ASSERT_GE(got.size(), want.size());
    got.resize(want.size());
    EXPECT_EQ(got, want) << n;
    EXPECT_EQ(k.Nth(kRowParamPanel, 0).Arg(1), 3u);
    EXPECT_EQ(Get8(kW + 9240), 1);
    EXPECT_EQ(Get8(kW + 9241), 1);
    EXPECT_EQ(Get32(kScreenState), 0u);
    // The slide's first step follows in the same frame.
    EXPECT_FLOAT_EQ(GetF32(kW + 9184), 396.0f);
  }
}

TEST(ListScreen6Toggle, BackIntoTheListView) {
  Screen k;
  k.used = {156, 157, 158, 159, 160, 161, 162, 24};
  World(2);
  Put8(kW + 9240, 1);
  Put8(kW + 9243, 1);
  Put32(kScreenState, 2);
  Put64(kPad, kToggle);
  Frame();
  CallList want{{kSound, 1004}, {kWindowsClose, 24}, {kWindowFlagOff, 17}, {kBoxShowOff, 86},
                {kWindowFlagOff, 18}, {kBoxShowOff, 87}, {kBarFlagOff, 163}};
  for (u32 j : {0u, 1u, 4u, 5u}) {
    const u32 a = j < 4 ? kImageShow2 : kMarkShow2, b = j < 4 ? kImageHide2 : kMarkHide2;
    want.push_back({kSlotUsed, 155 + j});
    if (k.used.count(155 + j)) want.push_back({a, 155 + j});
    want.push_back({kSlotUsed, 157 + j});
    if (k.used.count(157 + j)) want.push_back({b, 157 + j});
  }
  CallList got = k.Calls();
  ASSERT_GE(got.size(), want.size());
  got.resize(want.size());
  EXPECT_EQ(got, want);
  EXPECT_EQ(k.Nth(kWindowsClose, 0).Arg(1), 43u);
  EXPECT_EQ(Get8(kW + 9240), 0);
  EXPECT_EQ(Get8(kW + 9241), 1);
}

TEST(ListScreen6Toggle, TriangleWithCancelIsLeftToTheCancelTest) {
  Screen k;
  World(2);
  Put32(kScreenState, 2);
  Put64(kPad, kToggle | kCancel);
  Frame();
  EXPECT_EQ(k.Calls(), (CallList{{kSound, 1003}}));
  EXPECT_EQ(Get8(kW + 9240), 0);
  EXPECT_EQ(Get32(kMenuMode), 5u);
  EXPECT_EQ(Get8(kW + 9246), 1);
  EXPECT_EQ(Get32(kScreenState), 0u);
}

// ---- cursor steps ----

TEST(ListScreen6Cursor, StepsToTheNeighbouringPresentItem) {
  struct Case {
    u64 pad;
    u32 index;
    u8 row;
    u32 on_screen;
  };
  for (const Case& c : {Case{kUp, 2, 0, 0}, Case{kDown, 9, 2, 2}}) {
    Screen k;
    World(0);
    Put16(kW + 9234, 3);
    Put16(kW + 9236, 3);
    for (u32 i : {2u, 5u, 9u}) Put8(kTables + 0x1000 + 64 * 3 + i, 1);  // table B
    Put32(kCursor, 5);
    Put8(kW + 9245, 1);
    Put32(kOnScreen, 1);
    Put32(kScreenState, 2);
    Put64(kPad, c.pad);
    Frame();
    EXPECT_EQ(k.Calls(), (CallList{{kSound, 1001}}));
    EXPECT_EQ(k.Nth(kSound, 0).Arg(1), 127u);
    EXPECT_EQ(Get32(kCursor), c.index);
    EXPECT_EQ(Get8(kW + 9245), c.row);
    EXPECT_EQ(Get32(kHighlight), c.row);
    EXPECT_EQ(Get32(kOnScreen), c.on_screen);
    EXPECT_EQ(Get8(kRowStep), 3);
    EXPECT_EQ(Get32(kScreenState), 0u);
  }
}

TEST(ListScreen6Cursor, SearchWrapsAroundInTableC) {
  Screen k;
  World(0);
  Put16(kW + 9234, 2);
  Put16(kW + 9236, 2);
  Put8(kW + 9242, 0);
  Put8(kTables + 0x2000 + 64 * 3 + 1, 1);
  Put8(kTables + 0x2000 + 64 * 3 + 60, 1);
  Put32(kCursor, 60);
  Put8(kW + 9245, 1);
  Put32(kScreenState, 2);
  Put64(kPad, kUp);
  Frame();
  EXPECT_EQ(Get32(kCursor), 1u);
  World(0);
  Put16(kW + 9234, 2);
  Put16(kW + 9236, 2);
  Put8(kW + 9242, 0);
  Put8(kTables + 0x2000 + 64 * 3 + 1, 1);
  Put8(kTables + 0x2000 + 64 * 3 + 60, 1);
  Put32(kCursor, 1);
  Put32(kScreenState, 2);
  Put64(kPad, kDown);
  Frame();
  EXPECT_EQ(Get32(kCursor), 60u);
}

TEST(ListScreen6Cursor, RefusedSteps) {
  struct Case {
    u64 pad;
    u8 row, step, dialog;
  };
  const Case cases[] = {{kUp | kCancel, 3, 0, 0}, {kDown | kCancel, 3, 0, 0}, {kUp, 3, 3, 0},
                        {kDown, 3, 0, 1},         {kDown, 9, 0, 0},          {kUp, 0, 0, 0}};
  for (const Case& c : cases) {
    Screen k;
    World(10);
    Put32(kCursor, c.row);
    Put8(kW + 9245, c.row);
    Put8(kRowStep, c.step);
    Put8(kDialogUp, c.dialog);
    Put32(kScreenState, 2);
    Put64(kPad, c.pad);
    Frame();
    for (const auto& [a, a0] : k.Calls()) EXPECT_NE(a0, 1001u) << c.pad;
    EXPECT_EQ(Get32(kCursor), c.row);
    EXPECT_EQ(Get8(kW + 9245), c.row);
  }
  // Up and down held on row 0: the down step runs.
  Screen k;
  World(10);
  Put32(kScreenState, 2);
  Put64(kPad, kUp | kDown);
  Frame();
  EXPECT_EQ(Get32(kCursor), 1u);
  EXPECT_EQ(Get8(kW + 9245), 1);
}

TEST(ListScreen6Cursor, ScrollsDownFromTheTwelfthRow) {
  Screen k;
  World(20);
  Put32(kCursor, 11);
  Put8(kW + 9245, 11);
  Put32(kOnScreen, 11);
  Put32(kScreenState, 2);
  Put64(kPad, kDown);
  Frame();
  const CallList want{{kSound, 1001},         {kImageShow, 155},   {kMarkShow, 159},  {kImageShow, 157},
                      {kMarkShow, 161},       {kWindowNew, kW + 80 + 80 * 12},     {kWindowsShow, 28},
                      {kWindowsClose, 16},    {kRowBoxNew, kW + 6512 + 48 * 12},   {kBoxClose, 85}};
  CallList got = k.Calls();
  ASSERT_GE(got.size(), want.size());
  got.resize(want.size());
  EXPECT_EQ(got, want);
  EXPECT_EQ(k.Nth(kWindowsShow, 0).Arg(1), 28u);
  EXPECT_EQ(k.Nth(kWindowsClose, 0).Arg(1), 16u);
  EXPECT_EQ(Get32(kCursor), 12u);
  EXPECT_EQ(Get8(kW + 9245), 12);
  EXPECT_EQ(Get8(kW + 9243), 1);
  EXPECT_EQ(Get8(kW + 9244), 12);
  EXPECT_EQ(GetF32(kW + 80 + 80 * 12 + 4), 360.0f);
  EXPECT_EQ(GetF32(kW + 80 + 80 * 12 + 12), 384.0f);
  EXPECT_EQ(GetF32(kW + 6512 + 48 * 12 + 20), 366.0f);
  EXPECT_EQ(Get8(kRowStep), 2);
  EXPECT_EQ(Get32(kOnScreen), 11u);
  EXPECT_EQ(Get32(kHighlight), 12u);
}

TEST(ListScreen6Cursor, ScrollsUpFromTheFirstVisibleRowInTheParameterView) {
  Screen k;
  k.used = {};
  World(20);
  Put8(kW + 9240, 1);
  Put8(kW + 9243, 8);
  Put8(kW + 9244, 19);
  Put32(kCursor, 8);
  Put8(kW + 9245, 8);
  Put32(kOnScreen, 0);
  Put32(kScreenState, 2);
  Put64(kPad, kUp);
  Frame();
  const CallList want{{kSound, 1001},      {kImageShow, 156},  {kMarkShow, 160},
                      {kImageShow, 158},   {kMarkShow, 162},   {kWindowNew, kW + 80 + 80 * 7},
                      {kWindowsShow, 23},  {kWindowsClose, 35}, {kWindowFlagOn, 23},
                      {kRowBoxNew, kW + 6512 + 48 * 7},        {kBoxClose, 104}, {kBoxShowOn, 92}};
  CallList got = k.Calls();
  ASSERT_GE(got.size(), want.size());
  got.resize(want.size());
  EXPECT_EQ(got, want);
  EXPECT_EQ(Get32(kCursor), 7u);
  EXPECT_EQ(Get8(kW + 9243), 7);
  EXPECT_EQ(Get8(kW + 9244), 18);
  EXPECT_EQ(GetF32(kW + 80 + 80 * 7 + 4), 52.0f);
  EXPECT_EQ(GetF32(kW + 80 + 80 * 7 + 12), 76.0f);
  EXPECT_EQ(GetF32(kW + 6512 + 48 * 7 + 20), 57.0f);
  EXPECT_EQ(Get8(kRowStep), 1);
  EXPECT_EQ(Get32(kOnScreen), 0u);
}

TEST(ListScreen6Cursor, MarksAtTheEdgesOfATwelveRowList) {
  struct Case {
    u64 pad;
    u8 from;
    CallList calls;
  };
  const Case cases[] = {
      {kUp, 1, {{kSound, 1001}, {kImageHide, 155}, {kMarkHide, 159}, {kImageHide, 157}, {kMarkHide, 161}}},
      {kDown, 10, {{kSound, 1001}, {kImageHide, 156}, {kMarkHide, 160}, {kImageHide, 158}, {kMarkHide, 162}}},
      {kDown, 5, {{kSound, 1001}}},
  };
  for (const Case& c : cases) {
    Screen k;
    World(12);
    Put32(kCursor, c.from);
    Put8(kW + 9245, c.from);
    Put32(kScreenState, 2);
    Put64(kPad, c.pad);
    Frame();
    EXPECT_EQ(k.Calls(), c.calls) << int(c.from);
    EXPECT_EQ(Get8(kRowStep), 3);
    EXPECT_EQ(Get8(kW + 9243), 0);
    EXPECT_EQ(Get8(kW + 9244), 11);
  }
}

TEST(ListScreen6Cursor, NoPresentItemStops) {
  Screen k;
  World(0);
  Put16(kW + 9234, 3);
  Put16(kW + 9236, 3);
  Put32(kCursor, 5);
  Put8(kW + 9245, 1);
  Put32(kScreenState, 2);
  Put64(kPad, kDown);
  EXPECT_THROW(Frame(), Unimplemented);
}

// ---- slides ----

TEST(ListScreen6Slide, IntoTheParameterViewInElevenSteps) {
  Screen k;
  World(2);
  Put8(kW + 9240, 1);
  Put8(kW + 9241, 1);
  Frame();
  EXPECT_FLOAT_EQ(GetF32(kW + 9184), 396.0f);
  EXPECT_FLOAT_EQ(GetF32(kW + 9156), 256.0f);
  const RecordedCall& w = k.Nth(kWindowSpan, 0);
  EXPECT_EQ(w.Arg(0), 19u);
  EXPECT_EQ(Float(w.fpr[0]), 256.0f);
  EXPECT_EQ(Float(w.fpr[1]), 404.0f);
  for (int f = 2; f <= 10; ++f) Frame();
  EXPECT_EQ(Get8(kW + 9241), 1);
  EXPECT_EQ(Get32(kScreenState), 0u);
  Frame();
  EXPECT_EQ(Get8(kW + 9241), 0);
  EXPECT_EQ(Get32(kScreenState), 2u);
  const float bounds[10] = {56, 32, 24, 48, 60, 284, 48, 70, 172, 284};
  for (u32 j = 0; j < 10; ++j) EXPECT_EQ(GetF32(kW + 9152 + 4 * j), bounds[j]) << j;
  const size_t last = k.s.Calls(kWindowSpan).size() - 4;
  EXPECT_EQ(Float(k.Nth(kWindowSpan, last).fpr[0]), 32.0f);
  EXPECT_EQ(Float(k.Nth(kWindowSpan, last).fpr[1]), 180.0f);
  for (u32 i = 1; i < 4; ++i) {
    EXPECT_EQ(k.Nth(kWindowSpan, last + i).Arg(0), 19u + i);
    EXPECT_EQ(Float(k.Nth(kWindowSpan, last + i).fpr[0]), 56.0f);
    EXPECT_EQ(Float(k.Nth(kWindowSpan, last + i).fpr[1]), 288.0f);
  }
  const RecordedCall& p = k.Nth(kPreviewMove, 10);
  EXPECT_EQ(Float(p.fpr[0]), 172.0f);
  EXPECT_EQ(Float(p.fpr[1]), 40.0f);
  // The order of one step.
  const std::vector<u32> step{kWindowSpan, kWindowSpan, kWindowSpan, kWindowSpan, kBoxX,      kPanel167X,
                              kPanel166X,  kBoxX,       kPanel168X,  kPanel169X,  kPanel177X, kPreviewMove};
  const std::vector<u32> first(k.s.Order().begin(), k.s.Order().begin() + 12);
  EXPECT_EQ(first, step);
  EXPECT_EQ(k.Nth(kBoxX, 0).Arg(0), 87u);
  EXPECT_EQ(k.Nth(kBoxX, 1).Arg(0), 174u);
  EXPECT_EQ(Float(k.Nth(kPanel166X, 0).fpr[0]), 176.0f);
  EXPECT_EQ(Float(k.Nth(kPanel177X, 0).fpr[0]), 508.0f);
}

TEST(ListScreen6Slide, ValuesAtOrBelowTheirBoundsGoToTheBound) {
  Screen k;
  World(2);
  Put8(kW + 9240, 1);
  Put8(kW + 9241, 1);
  PutF32(kW + 9156, 56.0f);   // 24.0 above its bound 32.0
  PutF32(kW + 9168, 50.0f);   // below its bound 60.0
  PutF32(kW + 9184, 196.0f);  // 24.0 above 172.0: the slide ends
  Frame();
  EXPECT_EQ(GetF32(kW + 9156), 32.0f);
  EXPECT_EQ(GetF32(kW + 9168), 60.0f);
  EXPECT_EQ(GetF32(kW + 9184), 172.0f);
  EXPECT_EQ(Get8(kW + 9241), 0);
  EXPECT_EQ(Get32(kScreenState), 2u);
}

TEST(ListScreen6Slide, BackEndsWhenTheFirstExtraWindowIsGone) {
  Screen k;
  k.used = {24};
  World(2);
  const float lower[10] = {56, 32, 24, 48, 60, 284, 48, 70, 172, 284};
  for (u32 j = 0; j < 10; ++j) PutF32(kW + 9152 + 4 * j, lower[j]);
  Put8(kW + 9241, 1);
  Frame();
  EXPECT_EQ(Float(k.Nth(kWindowSpan, 0).fpr[0]), 56.0f);
  EXPECT_EQ(Float(k.Nth(kWindowSpan, 0).fpr[1]), 204.0f);
  EXPECT_EQ(Float(k.Nth(kPreviewMove, 0).fpr[0]), 196.0f);
  EXPECT_EQ(Float(k.Nth(kPreviewMove, 0).fpr[1]), 64.0f);
  EXPECT_EQ(k.Nth(kSlotUsed, 0).Arg(0), 24u);
  for (int f = 2; f <= 10; ++f) Frame();
  EXPECT_EQ(Get8(kW + 9241), 1);
  k.used.clear();
  Frame();
  EXPECT_EQ(Get8(kW + 9241), 0);
  EXPECT_EQ(Get32(kScreenState), 2u);
  const float upper[10] = {304, 280, 272, 296, 210, 532, 296, 220, 420, 532};
  for (u32 j = 0; j < 10; ++j) EXPECT_EQ(GetF32(kW + 9152 + 4 * j), upper[j]) << j;
  EXPECT_EQ(Float(k.Nth(kWindowSpan, 40).fpr[0]), 280.0f);
  EXPECT_EQ(Float(k.Nth(kWindowSpan, 40).fpr[1]), 428.0f);
  EXPECT_EQ(Float(k.Nth(kPreviewMove, 10).fpr[0]), 420.0f);
  EXPECT_EQ(Float(k.Nth(kPreviewMove, 10).fpr[1]), 288.0f);
  // The end test comes after the ten floats and before the preview.
  const std::vector<u32>& order = k.s.Order();
  ASSERT_EQ(order[order.size() - 2], kSlotUsed);
  EXPECT_EQ(order.back(), kPreviewMove);
  // Idle: nothing moves.
  const size_t calls = order.size();
  Frame();
  EXPECT_EQ(k.s.Order().size(), calls);
}

TEST(ListScreen6Slide, WithoutItemsThePanelsAreLeftAlone) {
  for (u8 view : {0, 1}) {
    Screen k;
    World(0);
    Put8(kW + 9240, view);
    Put8(kW + 9241, 1);
    Frame();
    for (u32 a : k.s.Order()) {
      for (u32 panel : {kPanel167X, kPanel166X, kPanel168X, kPanel169X, kPanel177X, kPreviewMove}) EXPECT_NE(a, panel);
    }
    EXPECT_EQ(k.s.Calls(kWindowSpan).size(), 4u);
    EXPECT_EQ(k.s.Calls(kBoxX).size(), 2u);
  }
}

// ---- frame tail ----

TEST(ListScreen6Tail, RowStepsMoveElevenRowsForSevenFrames) {
  struct Case {
    u8 byte;
    u32 first_window, mode;
  };
  for (const Case& c : {Case{1, 17, 2}, Case{2, 17, 1}, Case{3, 0, 0}}) {
    Screen k;
    World(20);
    Put8(kW + 9243, 1);
    Put8(kRowStep, c.byte);
    for (int f = 1; f <= 6; ++f) Frame();
    EXPECT_EQ(Get8(kRowStep), c.byte);
    EXPECT_EQ(Get16(kW + 9232), 12);
    Frame();
    EXPECT_EQ(Get8(kRowStep), 0);
    EXPECT_EQ(Get16(kW + 9232), 0);
    const auto& windows = k.s.Calls(kWindowStep);
    const auto& boxes = k.s.Calls(kBoxStep);
    if (c.byte == 3) {
      EXPECT_TRUE(k.s.Order().empty());
      continue;
    }
    ASSERT_EQ(windows.size(), 14u * 11);
    ASSERT_EQ(boxes.size(), 14u * 11);
    const u32 first = c.byte == 1 ? 18 : 17;  // t = 1: j from t + 2 or t + 1
    for (u32 i = 0; i < 11; ++i) {
      EXPECT_EQ(windows[i].Arg(0), first + i);
      EXPECT_EQ(windows[i].Arg(1), c.mode);
      EXPECT_EQ(boxes[i].Arg(0), first + 69 + i);
      EXPECT_EQ(boxes[i].Arg(1), c.mode);
    }
    EXPECT_EQ(k.s.Order()[0], kWindowStep);
    EXPECT_EQ(k.s.Order()[1], kBoxStep);
  }
}

TEST(ListScreen6Tail, SecondStepByte) {
  const std::pair<u8, u8> cases[] = {{1, 2}, {2, 0}, {0, 0}, {5, 5}};
  for (const auto& [before, after] : cases) {
    Screen k;
    World(3);
    Put8(kSecondStep, before);
    Frame();
    EXPECT_EQ(Get8(kSecondStep), after) << int(before);
  }
}

TEST(ListScreen6Tail, CancelThenTwentyClosingFramesAndTheHandOver) {
  Screen k;
  World(3);
  Put32(kScreenState, 2);
  Put8(kW + 9242, 0xFE);
  Put64(kPad, kCancel);
  Frame();
  EXPECT_EQ(k.Calls(), (CallList{{kSound, 1003}}));
  EXPECT_EQ(k.Nth(kSound, 0).Arg(1), 127u);
  EXPECT_EQ(Get32(kScreenState), 0u);
  EXPECT_EQ(Get8(kW + 9246), 1);
  EXPECT_EQ(Get32(kMenuMode), 5u);
  EXPECT_EQ(Get32(kW + 9128), 1u);
  Put64(kPad, 0);
  for (int f = 1; f <= 18; ++f) {
    Put32(kScreenState, 2);  // forced back to 0 at the top of every closing frame
    Put64(kPad, kCancel);
    Frame();
  }
  EXPECT_EQ(Get32(kW + 9128), 19u);
  EXPECT_EQ(Get8(kW + 9248), 0);
  EXPECT_EQ(k.s.Calls(kSound).size(), 1u);
  Frame();
  EXPECT_EQ(Get32(kW + 9128), 20u);
  EXPECT_EQ(Get32(kMenuMode), 0u);
  EXPECT_EQ(Get8(kW + 9248), 1);
  EXPECT_EQ(Get32(kMenuFlag), 1u);
  EXPECT_EQ(Get32(kMenuNext), 7u);
  EXPECT_EQ(Get32(kHighlight), 0x11u);
  EXPECT_EQ(Get32(kOnScreen), 0x22u);
  EXPECT_EQ(Get32(kTaskRoutines + 12), 0x0021EF10u);
  EXPECT_EQ(Get32(kTaskArgs + 12), 0xFFFFFFFEu);
  EXPECT_EQ(k.s.Calls(kTaskSlot).size(), 1u);
  Frame();
  EXPECT_EQ(Get32(kW + 9128), 20u);
  EXPECT_EQ(k.s.Calls(kTaskSlot).size(), 1u);
}

TEST(ListScreen6Tail, CancelNeedsInputAndNoDialog) {
  struct Case {
    u64 pad;
    u32 state;
    u8 dialog;
  };
  for (const Case& c : {Case{kCancel, 0, 0}, Case{kCancel, 1, 1}, Case{kCancel | kConfirm, 1, 0}}) {
    Screen k;
    World(3);
    Put32(kScreenState, c.state);
    Put8(kDialogUp, c.dialog);
    Put64(kPad, c.pad);
    Frame();
    EXPECT_TRUE(k.s.Order().empty());
    EXPECT_EQ(Get32(kMenuMode), 0u);
    EXPECT_EQ(Get8(kW + 9246), 0);
  }
  // Any screen state other than 0 lets it through.
  Screen k;
  World(3);
  Put32(kScreenState, 1);
  Put64(kPad, kCancel);
  Frame();
  EXPECT_EQ(Get32(kMenuMode), 5u);
}

TEST(ListScreen6Tail, FrameCounterIsHeldPast99999) {
  const std::pair<u32, u32> cases[] = {{99998, 99999}, {99999, 100000}, {100000, 100000}, {0x80000000, 0x80000001}};
  for (const auto& [before, after] : cases) {
    Screen k;
    World(3, 0);
    Put32(kW + 9124, before);
    Frame();
    EXPECT_EQ(Get32(kW + 9124), after) << before;
  }
}

}  // namespace
}  // namespace zo2zori::testing

namespace zo2zori::testing {
namespace {

// ---- the loading phases with the slice's real loading routines ----

constexpr u32 kAlloc = 0x001ED8E0, kFree = 0x001ED900, kFindEntry = 0x001EDEE0, kRecordText = 0x001F03F0;
constexpr u32 kReadFile = 0x001ADEC0, kUpload = 0x001FA2D8, kCopy = 0x0029DF98, kFill = 0x0029E048;
constexpr u32 kGameRecord = 0x00440BCC, kCompanionLists = 0x00440BF8, kItemPack = 0x00421984;
constexpr u32 kBlocks = 0x01D00000, kGame = 0x01E00000, kLists = 0x01E20000;

// The phases frame by frame: which loading routine each frame reaches (through its first callee)
// and the loading state and frame counter after it, the read finishing between frames as marked.
TEST(ListScreen6Loading, PhasesFrameByFrame) {
  struct Frame {
    u32 done_before;  // 1: the pending read has finished before this frame
    u8 state_after;
    u32 counter_after;
    u32 reads_after;
  };
  struct Case {
    u32 row;
    std::vector<Frame> frames;
  };
  const Case cases[] = {
      // Row 5: read start, wait, upload, companion read start, wait, companion copies, loaded.
      {5, {{0, 1, 0, 1}, {0, 1, 0, 1}, {1, 2, 0, 1}, {0, 2, 0, 2}, {0, 2, 0, 2}, {1, 30, 0, 2}, {0, 30, 1, 2}}},
      // Row 14: no companion read; 30 on the frame after the upload.
      {14, {{0, 1, 0, 1}, {1, 2, 0, 1}, {0, 30, 0, 1}, {0, 30, 1, 1}}},
  };
  for (const Case& c : cases) {
    ResetRuntime();
    Rows rows{{kUpdate, kStartRead, kUploadItem, kCompanion}};
    StandIns s;
    u32 next_block = kBlocks;
    s.Add(kAlloc, [&next_block](lifted::Context& ctx) {
      ctx.gpr[lifted::kV0] = next_block;
      next_block += 0x50000;
    });
    s.Add(kReadFile, [](lifted::Context&) { Put32(kReadDone, 0); });
    // Every pack: no picture, its text entry at index 0.
    s.Add(kFindEntry, [](lifted::Context& ctx) {
      ctx.gpr[lifted::kV0] = ctx.gpr[lifted::kA2] == 3 && ctx.gpr[lifted::kA1] == 0 ? 0 : ~u64{0};
    });
    for (u32 a : {kFree, kRecordText, kUpload, kCopy, kFill}) s.Add(a);
    World(3, 0);
    Put8(kLoadingState, 0);
    Put32(kReadDone, 1);
    Put32(kItemPack, 0);
    Put32(kW + 9140, c.row);
    Put8(kW + 9238, static_cast<u8>(c.row));
    Put32(kGameRecord, kGame);
    Put8(kGame + 42042, 0);
    for (u32 r = 0; r < 15; ++r) Put32(kGame + 32768 + 4 * r, 1);
    Put32(kCompanionLists, kLists);
    for (u32 r = 0; r < 15; ++r) Put32(kLists + 4 * r, 2);
    Put32(0x00440D74, 0);
    int n = 0;
    for (const Frame& f : c.frames) {
      ++n;
      if (f.done_before) Put32(kReadDone, 1);
      Call(kUpdate, {4});
      EXPECT_EQ(Get8(kLoadingState), f.state_after) << c.row << " frame " << n;
      EXPECT_EQ(Get32(kW + 9124), f.counter_after) << c.row << " frame " << n;
      EXPECT_EQ(s.Calls(kReadFile).size(), f.reads_after) << c.row << " frame " << n;
    }
    EXPECT_EQ(s.Calls(kRecordText).size(), 1u) << c.row;
    EXPECT_EQ(Get8(kW + 9239), 1) << c.row;
    EXPECT_EQ(Get8(kW + 9238), c.row + 1) << c.row;
  }
}

}  // namespace
}  // namespace zo2zori::testing

namespace zo2zori::testing {
namespace {

// The slide back's end test through the real slot test F_001ED620: the slide runs while the
// object slot N+22 has an update routine and ends on the first frame that finds it empty.
TEST(ListScreen6Slide, BackEndsOnTheRealSlotOfWindowN22) {
  constexpr u32 kObjectUpdates = 0x00422CC0;
  ResetRuntime();
  Rows rows{{kUpdate, kSlotUsed}};
  StandIns s;
  for (u32 a : kCallees) {
    if (a != kSlotUsed) s.Add(a);
  }
  World(5);
  Put8(kW + 9241, 1);
  Put32(kObjectUpdates + 4 * 27, 0x001B4F00);
  Put32(kObjectUpdates + 4 * 26, 0);
  for (int f = 0; f < 3; ++f) Call(kUpdate, {4});
  EXPECT_EQ(Get8(kW + 9241), 1);
  EXPECT_EQ(Get32(kScreenState), 0u);
  Put32(kObjectUpdates + 4 * 27, 0);
  Call(kUpdate, {4});
  EXPECT_EQ(Get8(kW + 9241), 0);
  EXPECT_EQ(Get32(kScreenState), 2u);
  EXPECT_EQ(s.Calls(kPreviewMove).size(), 4u);
}

}  // namespace
}  // namespace zo2zori::testing
