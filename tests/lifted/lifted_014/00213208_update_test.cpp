// List screen 1's per-frame update frame by frame, with recording stand-ins for every widget
// constructor and widget routine, the sound, the dialog, the task slot search and the loading
// step: the hand-over of loading frames, the frame counter, the opening (one item every three
// frames through a fixture step table at 0x436290 that sends index K to the block of threshold K,
// the right-hand panels and gauge, the scroll markers, the last item with the marks of earlier
// visits), a table target outside the routine, the input gate and the confirm step against a
// capacity, the cursor steps with their scrolls and markers over MenuPadWord values, the cancel
// step and the hand-over on the 20th frame, the row slide, the pulse byte and the budget sweep.
// Expected calls and values come from the update's formulas, worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kElsewhere = 0x00200000;

struct Callee {
  u32 address;
  const char* name;
  int args;
  bool floats;
};
// clang-format off
constexpr Callee kCallees[] = {
    {game::kLoadingStep, "Loading", 0, false}, {game::kWindow, "Window", 1, false},
    {game::kTextField, "TextField", 3, false},
    {game::kBoxB3, "BoxTwo", 1, false},       {game::kBox, "Box", 1, false},         {game::kPanelA, "PanelA", 1, true},
    {game::kPanelB, "PanelB", 2, true},        {game::kPanelC, "PanelC", 2, true},
    {game::kPreview, "Preview", 4, true},
    {game::kColour, "Colour", 5, false},       {game::kImage, "Image", 1, false},
    {game::kIndicator, "Indicator", 1, false},
    {game::kImageClose, "ImageOff", 1, false},   {game::kIndicatorOff, "IndicatorOff", 1, false},
    {game::kImageFadeIn, "ImageOn", 1, false},     {game::kIndicatorOn, "IndicatorOn", 1, false},
    {game::kShow, "Show", 2, false},           {game::kBar, "Bar", 1, false},
    {game::kConstruct, "Marker", 1, false},
    {game::kMarkerFlag, "Toggle", 2, false},       {game::kSound, "Sound", 2, false},
    {game::kOpenDialog, "Dialog", 1, false},
    {game::kCloseWindows, "Close", 2, false},         {game::kBoxClose, "BoxClose", 1, false},
    {game::kWindowMove, "Move", 2, false},
    {game::kBoxMove, "BoxMove", 2, false},     {game::kMarkerMove, "MarkerMove", 2, false},
    {game::kFreeTask, "TaskSlot", 0, false},   {kElsewhere, "Elsewhere", 0, false},
};
// clang-format on

constexpr u32 kRecord = 0x01C80000, kGame = 0x01CA0000, kFlags = 0x01CC0000;
constexpr u32 kSlotIndex = 42042, kMarks = 32824, kCapacity = 34172, kSlotK = 2;
constexpr u32 kMarkWord = kGame + kMarks + 60 * kSlotK;

// The record's fields.
constexpr u32 kArg = 8140, kCounter = 8144, kCountdown = 8148, kV = 8154, kShown = 8156, kCursorRow = 8158;
constexpr u32 kTop = 8160, kBottom = 8162, kSlideCount = 8164, kMoved = 8167, kCloseRequest = 8169, kLeave = 8171;

constexpr u64 kConfirm = 0x20000000, kCancel = 0x40000000, kTriangle = 0x10000000;
constexpr u64 kUpHeld = 0x1000000000, kDownHeld = 0x4000000000;

// The step blocks by threshold (index 0 goes to the join).
constexpr u32 kBlocks[13] = {0x00214B80, 0x00214684, 0x002146EC, 0x002148B8, 0x002148F8, 0x00214938, 0x00214978,
                             0x002149B8, 0x002149F8, 0x00214A38, 0x00214A78, 0x00214B08, 0x00214B48};

std::string Number(u64 v) {
  const u32 x = static_cast<u32>(v);
  if (x >= kRecord && x < kRecord + 8176) return "r+" + std::to_string(x - kRecord);
  return std::to_string(static_cast<i32>(x));
}

// Every stand-in call in order, as "Name args [floats]".
std::vector<std::string> Trace(const StandIns& s) {
  std::map<u32, size_t> next;
  std::vector<std::string> out;
  for (u32 a : s.Order()) {
    const RecordedCall& call = s.Calls(a)[next[a]++];
    for (const Callee& k : kCallees) {
      if (k.address != a) continue;
      std::string line = k.name;
      for (int n = 0; n < k.args; ++n) line += " " + Number(call.Arg(n));
      if (k.floats) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, " f%g,%g", Float(call.fpr[0]), Float(call.fpr[1]));
        line += buffer;
      }
      out.push_back(line);
    }
  }
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// A screen with V list entries and N shown rows, open (loading flag 30), its opening over
// (counter 1000), menu input on (state word 2), pad idle.
struct Screen {
  Rows rows{{game::kListScreen1Update}};
  StandIns s;
  Screen(i16 v, i16 n) {
    for (const Callee& k : kCallees) s.Add(k.address);
    s.Add(game::kFreeTask, StandIns::Returns(7));
    Poison(kRecord, 8176);
    Poison(kGame + 32768, 9400);
    Poison(kFlags, 1024, 0);
    Put32(game::kStateWord4415B4, kRecord);
    Put32(game::kDataWord, kGame);
    Put32(game::kFirstFlags, kFlags);
    Put8(kGame + kSlotIndex, kSlotK);
    Put32(kMarkWord, 0);
    Put8(kGame + kCapacity, 5);
    Put16(kRecord + kV, static_cast<u16>(v));
    Put16(kRecord + kShown, static_cast<u16>(n));
    for (u32 f : {kCursorRow, kTop, kSlideCount}) Put16(kRecord + f, 0);
    Put16(kRecord + kBottom, static_cast<u16>(n - 1));
    Put32(kRecord + kCounter, 1000);
    Put32(kRecord + kCountdown, 0);
    Put32(kRecord + kArg, 0);
    Put8(kRecord + kLeave, 0);
    Put8(game::kLoadState, 30);
    Put32(game::kScreenState, 2);
    Put64(game::kMenuPadWord, 0);
    Put8(game::kDialog, 0);
    Put8(game::kSlide, 0);
    Put8(game::kPulse, 0);
    Put32(game::kDecided, 0);
    Put16(game::kCapacityTotal, 0);
    PutF32(game::kPanelX, 420.0f);
    PutF32(game::kLastRowY, 365.0f);
    for (u32 i = 0; i < 13; ++i) Put32(game::kStepTable436290 + 4 * i, kBlocks[i]);
  }
  void Available(std::initializer_list<u32> entries) {
    for (u32 e : entries) Put8(kFlags + 896 + e, 1);
  }
  // One frame; the trace of its calls (the recordings cleared first).
  std::vector<std::string> Frame() {
    const size_t before = s.Order().size();
    Call(game::kListScreen1Update, {3});
    std::vector<std::string> all = Trace(s);
    return {all.begin() + static_cast<long>(before), all.end()};
  }
};

// The calls of one frame of a slide of direction code dir (1 up, 2 down) from top and list
// length v: the row window, row box window and row box of each moved row, then the marker.
std::vector<std::string> SlideCalls(u32 dir, i32 top, i32 v) {
  std::vector<std::string> out;
  const i32 from = dir == 2 ? top + 2 : top + 1, to = dir == 2 ? top + 13 : top + 12;
  const std::string d = " " + std::to_string(dir);
  for (i32 s = from; s < to; ++s) {
    out.push_back("Move " + std::to_string(s + 15) + d);
    out.push_back("Move " + std::to_string(v + 16 + s) + d);
    out.push_back("BoxMove " + std::to_string(s + 105) + d);
  }
  out.push_back("MarkerMove 411" + d);
  return out;
}

std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ListScreen1Update, HandsLoadingFramesOver) {
  {
    Screen sc(4, 4);
    Put8(game::kLoadState, 0);
    Put32(kRecord + kCounter, 0);
    lifted::Context ctx = NewGuestContext();
    const i64 budget = ctx.budget;
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    CallGuest(ctx, game::kListScreen1Update);
    EXPECT_EQ(Trace(sc.s), std::vector<std::string>{"Loading"});
    const RecordedCall& call = sc.s.Calls(game::kLoadingStep)[0];
    EXPECT_EQ(call.Ra(), kReturnSentinel);
    EXPECT_EQ(call.Sp(), sp);
    EXPECT_EQ(Get32(kRecord + kCounter), 0u);
    // The entry block 0x214528-0x2145b4: 36 instructions.
    EXPECT_EQ(budget - ctx.budget, 36);
    // The saves in the 176-byte frame.
    const unsigned saved[10] = {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4,
                                lifted::kS5, lifted::kS6, lifted::kS7, lifted::kFp, lifted::kRa};
    for (u32 r = 0; r < 10; ++r) {
      const u64 want = saved[r] == lifted::kRa ? kReturnSentinel : Canary(saved[r]);
      EXPECT_EQ(Get64(sp - 176 + 16 * r), want) << r;
    }
    EXPECT_EQ(Get32(sp - 176 + 160), FloatCanary(20));
    EXPECT_EQ(Get32(sp - 176 + 168), FloatCanary(21));
  }
  // Loading flag 0 with the leave flag set: the frame is the screen's own.
  Screen sc(4, 4);
  Put8(game::kLoadState, 0);
  Put8(kRecord + kLeave, 1);
  Put32(kRecord + kCounter, 0);
  Put32(game::kScreenState, 0);
  EXPECT_TRUE(sc.Frame().empty());
  EXPECT_EQ(Get32(kRecord + kCounter), 1u);
}

// The hand-over into the real loading step: it starts the read from the update's caller's frame
// and its v0 (-1, still reading) is what the update leaves.
TEST(ListScreen1Update, HandOverChainsIntoTheLoadingStep) {
  Rows rows({game::kListScreen1Update, game::kLoadingStep});
  StandIns s;
  s.Add(game::kAllocate, StandIns::Returns(0x01C40000));
  s.Add(game::kReadFile);
  Put32(game::kStateWord4415B4, kRecord);
  Poison(kRecord, 8176);
  Put8(kRecord + kLeave, 0);
  Put32(kRecord + kCounter, 0);
  Put8(game::kLoadState, 0);
  Put8(game::kReadStarted, 0);
  Put32(game::kReadDone, 0);
  Put32(game::kCursorEntry, 4);
  lifted::Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  const GuestResult r = CallGuest(ctx, game::kListScreen1Update, Returns::kWord);
  EXPECT_EQ(r.Word(), -1);
  ASSERT_TRUE(CallsAre(s, {game::kAllocate, game::kReadFile}));
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Sp(), sp - 64);
  EXPECT_EQ(Get8(game::kReadStarted), 1u);
  EXPECT_EQ(Get32(kRecord + kCounter), 0u);
}

TEST(ListScreen1Update, FrameCounterStopsAt100000) {
  const u32 cases[][2] = {{0, 1}, {99998, 99999}, {99999, 100000}, {100000, 100000}, {0xFFFFFFFF, 0xFFFFFFFF}};
  for (const auto& k : cases) {
    Screen sc(4, 4);
    Put8(kRecord + kLeave, 1);
    Put32(game::kScreenState, 0);
    Put32(kRecord + kCounter, k[0]);
    MemorySnapshot snap({{kRecord, 8176}});
    EXPECT_TRUE(sc.Frame().empty()) << k[0];
    EXPECT_EQ(Get32(kRecord + kCounter), k[1]) << k[0];
    EXPECT_EQ(snap.ChangesOutside({{kRecord + kCounter, 4}}), "") << k[0];
  }
}

TEST(ListScreen1Update, OpeningOfATwoEntryList) {
  Screen sc(2, 2);
  Put8(kGame + kCapacity, 3);
  Put16(game::kCapacityTotal, 1);
  Put32(game::kScreenState, 0);
  sc.Available({2, 5});
  Put32(kMarkWord, (1u << 1) | (1u << 5) | (1u << 31));
  Put32(kRecord + kCounter, 4);
  // clang-format off
  const std::vector<std::vector<std::string>> frames = {
      {},  // counter 4
      {"Window r+0"},
      {},
      {},
      {"Window r+80", "Window r+320", "BoxTwo r+6544", "Window r+480", "Box r+6400"},
      {},
      {},
      {"Window r+160", "Window r+400", "BoxTwo r+6592", "Window r+560", "Window r+640", "Window r+720",
       "PanelA 104 f308,280", "PanelB 14 105 f420,280", "PanelC 14 103 f308,90", "Preview 14 0 1 145 f432,95",
       "Window r+800", "Box r+6448", "Box r+6496", "Window r+880", "Window r+960", "Window r+1040",
       "Colour 26 26 255 134 45"},
      {},
      {},
      // The last item (N + 1 = 3): its window, the text field, the last-item step with the
      // marks of entries 1, 5 and 31 on rows 0, 2 and 3 (entry 1 is marked though not
      // available, entry 2 available and unmarked).
      {"Window r+240", "TextField 14 146 2", "Show 16 17", "Bar r+7456", "Marker r+7520", "Toggle 411 0",
       "Colour 19 19 255 134 45", "Toggle 411 2", "Colour 21 21 255 134 45", "Toggle 411 3",
       "Colour 22 22 255 134 45"},
      {},  // counter 15: nothing more
  };
  // clang-format on
  for (size_t f = 0; f < frames.size(); ++f) {
    EXPECT_EQ(Join(sc.Frame()), Join(frames[f])) << "counter " << 4 + f;
    EXPECT_EQ(Get32(game::kScreenState), f >= 10 ? 2u : 0u) << f;
  }
  EXPECT_EQ(Get32(kRecord + kCounter), 4 + frames.size());
  // The preview panel's position and the panels' f12/f13 floats; the block's working registers.
  const RecordedCall& preview = sc.s.Calls(game::kPreview)[0];
  EXPECT_EQ(preview.gpr[lifted::kS0], 160u);
  EXPECT_EQ(preview.fpr[0], Bits(432.0f));
}

TEST(ListScreen1Update, OpeningStepsOfLongerLists) {
  struct Case {
    i16 v, n;
    u32 counter;
    std::vector<std::string> calls;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // Threshold 10 with 13 entries: its row pair, the four markers, the upper one off.
      {13, 12, 35,
       {"Window r+800", "Window r+1920", "BoxTwo r+6976", "Image r+7584", "Image r+7680", "Indicator r+7776",
        "Indicator r+7872", "ImageOff 140", "IndicatorOff 415"}},
      {12, 12, 35, {"Window r+800", "Window r+1840", "BoxTwo r+6976"}},
      // Below 10 the block skips its pair and still makes the (failing) marker test.
      {5, 10, 35, {"Window r+800"}},
      // Threshold 7 with V = 7: row 6's pair from entry 15 and box 9.
      {7, 7, 26, {"Window r+560", "Window r+1200", "BoxTwo r+6832"}},
      {7, 7, 29, {"Window r+640", "TextField 14 146 7", "Show 16 22", "Bar r+7456", "Marker r+7520"}},
      // Threshold 12, the last block, running into the join.
      {13, 12, 41, {"Window r+960", "Window r+2080", "BoxTwo r+7072"}},
      // Item 13 (N = 12): the window from r + 80 + 80V, the text field, the last-item step.
      {13, 12, 44, {"Window r+1120", "TextField 14 146 13", "Show 16 27", "Bar r+7456", "Marker r+7520"}},
      // Threshold 1 with an empty list: no pair.
      {0, 0, 8, {"Window r+80", "TextField 14 146 0", "Window r+160", "Box r+6400", "Show 16 15", "Bar r+7456",
                 "Marker r+7520"}},
      // A list length of 0x8000 or more counts as negative.
      {-32768, 4, 17, {"Window r+320"}},
      // No loop at all for N + 2 <= 0.
      {4, -2, 5, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    Screen sc(k.v, k.n);
    Put32(game::kScreenState, 0);
    Put32(kRecord + kCounter, k.counter);
    EXPECT_EQ(Join(sc.Frame()), Join(k.calls)) << k.v << " " << k.counter;
  }
}

TEST(ListScreen1Update, StepTableTargetOutsideTheRoutineIsAJump) {
  Screen sc(4, 4);
  Put32(game::kScreenState, 0);
  Put32(kRecord + kCounter, 5);
  Put32(game::kStepTable436290, kElsewhere);
  lifted::Context ctx = NewGuestContext();
  CallGuest(ctx, game::kListScreen1Update);
  EXPECT_EQ(Join(Trace(sc.s)), Join({"Window r+0", "Elsewhere"}));
  const RecordedCall& jump = sc.s.Calls(kElsewhere)[0];
  EXPECT_EQ(jump.Ra(), kReturnSentinel);
  EXPECT_EQ(jump.gpr[lifted::kS1], Canary(lifted::kS1));
  EXPECT_EQ(Get32(kRecord + kCounter), 5u);
}

TEST(ListScreen1Update, ConfirmMarksAgainstTheCapacity) {
  struct Case {
    const char* name;
    u32 entry, mark_word, total, cost, capacity;
    u32 total_after, mark_after;
    std::vector<std::string> calls;
  };
  // V = 4: row box window of cursor row 2 is id 23; the gauge cells start at id 30.
  // clang-format off
  const std::vector<Case> cases = {
      {"to exactly the capacity", 3, 0, 2, 3, 5, 5, 1u << 3,
       {"Sound 1009 127", "Colour 23 23 255 134 45", "Toggle 411 2", "Colour 30 34 255 134 45"}},
      {"refused", 3, 0x100, 4, 3, 5, 4, 0x100,
       {"Sound 1017 127", "Dialog r+8032", "Colour 30 33 255 134 45", "Colour 34 34 2 77 99"}},
      {"unmarked", 3, 0x108, 5, 3, 5, 2, 0x100,
       {"Sound 1009 80", "Colour 23 23 5 125 150", "Toggle 411 2", "Colour 30 31 255 134 45",
        "Colour 32 34 2 77 99"}},
      {"no capacity, no cost", 3, 0, 0, 0, 0, 0, 1u << 3,
       {"Sound 1009 127", "Colour 23 23 255 134 45", "Toggle 411 2", "Colour 30 29 255 134 45"}},
      {"entry 35 shares bit 3", 35, 1u << 3, 4, 2, 5, 2, 0,
       {"Sound 1009 80", "Colour 23 23 5 125 150", "Toggle 411 2", "Colour 30 31 255 134 45",
        "Colour 32 34 2 77 99"}},
  };
  // clang-format on
  for (const Case& k : cases) {
    Screen sc(4, 4);
    Put64(game::kMenuPadWord, kConfirm);
    Put32(game::kCursorEntry, k.entry);
    Put32(game::kCursorCopy, 2);
    Put32(kMarkWord, k.mark_word);
    Put16(game::kCapacityTotal, static_cast<u16>(k.total));
    Put8(game::kCost422CB0, static_cast<u8>(k.cost));
    Put8(kGame + kCapacity, static_cast<u8>(k.capacity));
    MemorySnapshot snap({{kRecord, 8176}, {kGame + 32768, 9400}, {game::kCapacityTotal, 2}, {game::kScreenState, 4}});
    EXPECT_EQ(Join(sc.Frame()), Join(k.calls)) << k.name;
    EXPECT_EQ(Get16(game::kCapacityTotal), k.total_after) << k.name;
    EXPECT_EQ(Get32(kMarkWord), k.mark_after) << k.name;
    EXPECT_EQ(snap.ChangesOutside({{kRecord + kCounter, 4}, {game::kCapacityTotal, 2}, {kMarkWord, 4}}), "") << k.name;
  }
}

TEST(ListScreen1Update, InputGateAndDialogStopConfirmAndCursor) {
  struct Case {
    u32 state;
    u8 dialog;
    u64 pad;
  };
  for (const Case& k : {Case{0, 0, kConfirm | kUpHeld}, Case{1, 0, kConfirm | kDownHeld},
                        Case{2, 1, kConfirm | kUpHeld}, Case{2, 1, kDownHeld}, Case{2, 0, kUpHeld | kTriangle},
                        Case{2, 0, kDownHeld | kTriangle}}) {
    Screen sc(20, 12);
    sc.Available({0, 1, 2, 3, 4, 5, 6, 7});
    Put16(kRecord + kCursorRow, 3);
    Put32(game::kCursorEntry, 3);
    Put32(game::kScreenState, k.state);
    Put8(game::kDialog, k.dialog);
    Put64(game::kMenuPadWord, k.pad);
    MemorySnapshot snap({{kRecord, 8176}, {kGame + 32768, 9400}, {game::kCursorEntry, 4}, {game::kLoadState, 1}});
    EXPECT_TRUE(sc.Frame().empty()) << k.state << " " << k.pad;
    EXPECT_EQ(snap.ChangesOutside({{kRecord + kCounter, 4}}), "") << k.pad;
  }
}

TEST(ListScreen1Update, UpStep) {
  // A move inside the shown rows: entries 8 and 9 unavailable are skipped.
  {
    Screen sc(20, 12);
    sc.Available({3, 7, 10});
    Put16(kRecord + kCursorRow, 5);
    Put32(game::kCursorCopy, 5);
    Put32(game::kOptionA, 5);
    Put32(game::kCursorEntry, 10);
    Put64(game::kMenuPadWord, kUpHeld);
    EXPECT_EQ(Join(sc.Frame()), Join({"Sound 1001 127"}));
    EXPECT_EQ(Get32(game::kCursorEntry), 7u);
    EXPECT_EQ(Get16(kRecord + kCursorRow), 4u);
    EXPECT_EQ(Get32(game::kCursorCopy), 4u);
    EXPECT_EQ(Get32(game::kOptionA), 4u);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get8(kRecord + kMoved), 1u);
    EXPECT_EQ(Get8(game::kLoadState), 0u);
  }
  // From row 1 to row 0, from entry 0 down through 63 to 62: the upper markers go off.
  {
    Screen sc(20, 12);
    sc.Available({62});
    Put16(kRecord + kCursorRow, 1);
    Put32(game::kOptionA, 0);
    Put32(game::kCursorEntry, 0);
    Put64(game::kMenuPadWord, kUpHeld);
    EXPECT_EQ(Join(sc.Frame()), Join({"Sound 1001 127", "ImageOff 140", "IndicatorOff 415"}));
    EXPECT_EQ(Get32(game::kCursorEntry), 62u);
    EXPECT_EQ(Get32(game::kOptionA), 0u);
  }
  // From the first shown row 8 = V - 12 to row 7 = V - 13: the lower markers come on and the
  // list scrolls up; the marked entry's row box window is coloured; the slide starts at once.
  {
    Screen sc(20, 12);
    sc.Available({4, 9});
    Put32(kMarkWord, 1u << 4);
    Put16(kRecord + kCursorRow, 8);
    Put16(kRecord + kTop, 8);
    Put16(kRecord + kBottom, 19);
    Put32(game::kCursorEntry, 9);
    Put64(game::kMenuPadWord, kUpHeld);
    const std::vector<std::string> want =
        Cat({"Sound 1001 127", "ImageOn 141", "IndicatorOn 416", "Window r+640", "Show 23 23", "Close 35 35",
             "Window r+2320", "Close 56 56", "Colour 44 44 255 134 45", "BoxTwo r+6880", "BoxClose 125"},
            SlideCalls(2, 7, 20));
    EXPECT_EQ(Join(sc.Frame()), Join(want));
    EXPECT_EQ(Get16(kRecord + kTop), 7u);
    EXPECT_EQ(Get16(kRecord + kBottom), 18u);
    EXPECT_EQ(Get8(game::kSlide), 1u);
    EXPECT_EQ(Get16(kRecord + kSlideCount), 1u);
    for (u32 e : {640u, 2320u}) {
      EXPECT_EQ(GetF32(kRecord + e + 4), 52.0f);
      EXPECT_EQ(GetF32(kRecord + e + 12), 76.0f);
    }
    EXPECT_EQ(GetF32(kRecord + 6880 + 20), 57.0f);
  }
  // Row 0, or no way out of the search: no move, or a stop.
  {
    Screen sc(20, 12);
    sc.Available({1});
    Put32(game::kCursorEntry, 1);
    Put64(game::kMenuPadWord, kUpHeld);
    EXPECT_TRUE(sc.Frame().empty());
    EXPECT_EQ(Get32(game::kCursorEntry), 1u);
  }
  {
    Screen sc(20, 12);
    Put16(kRecord + kCursorRow, 3);
    Put32(game::kCursorEntry, 5);
    Put64(game::kMenuPadWord, kUpHeld);
    EXPECT_THROW(Call(game::kListScreen1Update, {3}), Unimplemented);
  }
}

TEST(ListScreen1Update, DownStep) {
  // Row 11 to row 12 of a list of 20: next available entry 13, the upper markers on again, the
  // scroll by one row with the new row made at the last row's place, the slide at once.
  {
    Screen sc(20, 12);
    for (u32 e = 0; e < 21; ++e) {
      if (e != 12) sc.Available({e});
    }
    Put32(kMarkWord, 1u << 13);
    Put16(kRecord + kCursorRow, 11);
    Put32(game::kCursorCopy, 11);
    Put32(game::kOptionA, 11);
    Put32(game::kCursorEntry, 11);
    Put64(game::kMenuPadWord, kDownHeld);
    const std::vector<std::string> want =
        Cat({"Sound 1001 127", "ImageOn 140", "IndicatorOn 415", "Window r+1040", "Show 28 28", "Close 16 16",
             "Window r+2720", "Close 37 37", "Colour 49 49 255 134 45", "BoxTwo r+7120", "BoxClose 106"},
            SlideCalls(1, 1, 20));
    EXPECT_EQ(Join(sc.Frame()), Join(want));
    EXPECT_EQ(Get32(game::kCursorEntry), 13u);
    EXPECT_EQ(Get16(kRecord + kCursorRow), 12u);
    EXPECT_EQ(Get32(game::kCursorCopy), 12u);
    EXPECT_EQ(Get32(game::kOptionA), 11u);
    EXPECT_EQ(Get16(kRecord + kTop), 1u);
    EXPECT_EQ(Get16(kRecord + kBottom), 12u);
    EXPECT_EQ(Get8(game::kSlide), 2u);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get8(kRecord + kMoved), 1u);
    EXPECT_EQ(Get8(game::kLoadState), 0u);
    for (u32 e : {1040u, 2720u}) {
      EXPECT_EQ(GetF32(kRecord + e + 4), 360.0f);
      EXPECT_EQ(GetF32(kRecord + e + 12), 384.0f);
    }
    EXPECT_EQ(GetF32(kRecord + 7120 + 20), 365.0f);
  }
  // Onto the last row of a list of 13: the lower markers go off (tested first), then the scroll.
  {
    Screen sc(13, 12);
    sc.Available({20, 30});
    Put16(kRecord + kCursorRow, 11);
    Put32(game::kOptionA, 11);
    Put32(game::kCursorEntry, 20);
    Put64(game::kMenuPadWord, kDownHeld);
    const std::vector<std::string> calls = sc.Frame();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(Join({calls.begin(), calls.begin() + 4}), Join({"Sound 1001 127", "ImageOff 141", "IndicatorOff 416",
                                                                "Window r+1040"}));
    EXPECT_EQ(Get32(game::kCursorEntry), 30u);
  }
  // A move inside the shown rows; the search wraps from 63 to 0.
  {
    Screen sc(5, 5);
    sc.Available({63, 0});
    Put16(kRecord + kCursorRow, 1);
    Put32(game::kOptionA, 1);
    Put32(game::kCursorEntry, 63);
    Put64(game::kMenuPadWord, kDownHeld);
    EXPECT_EQ(Join(sc.Frame()), Join({"Sound 1001 127"}));
    EXPECT_EQ(Get32(game::kCursorEntry), 0u);
    EXPECT_EQ(Get32(game::kOptionA), 2u);
  }
  // The last row: no move. Down with a new cancel press: the cancel step from its dialog test.
  {
    Screen sc(5, 5);
    Put16(kRecord + kCursorRow, 4);
    Put64(game::kMenuPadWord, kDownHeld);
    EXPECT_TRUE(sc.Frame().empty());
    Put16(kRecord + kCursorRow, 1);
    Put64(game::kMenuPadWord, kDownHeld | kCancel);
    EXPECT_EQ(Join(sc.Frame()), Join({"Sound 1003 127"}));
    EXPECT_EQ(Get16(kRecord + kCursorRow), 1u);
    EXPECT_EQ(Get8(kRecord + kLeave), 1u);
  }
}

// Frame by frame over a MenuPadWord sequence on a list of 14: Down scrolls (the upper marker on),
// the loading frames pause the slide, the slide ends after 14 frames of the screen's own, input
// comes back (the test stands in for the preview panel's release), Down onto the last row scrolls
// again with the lower marker off, and Up then moves inside the shown rows.
TEST(ListScreen1Update, CursorSequenceWithScrollsAndLoading) {
  Screen sc(14, 12);
  for (u32 e = 0; e < 14; ++e) sc.Available({e});
  Put16(kRecord + kCursorRow, 11);
  Put32(game::kCursorCopy, 11);
  Put32(game::kOptionA, 11);
  Put32(game::kCursorEntry, 11);
  const auto head = [](const std::vector<std::string>& calls, size_t n) {
    return Join({calls.begin(), calls.begin() + static_cast<long>(std::min(n, calls.size()))});
  };
  Put64(game::kMenuPadWord, kDownHeld);
  EXPECT_EQ(head(sc.Frame(), 4), Join({"Sound 1001 127", "ImageOn 140", "IndicatorOn 415", "Window r+1040"}));
  EXPECT_EQ(Get16(kRecord + kTop), 1u);
  EXPECT_EQ(Get16(kRecord + kSlideCount), 1u);
  // Held on: the next frames go to the loading step until it sets the flag again.
  EXPECT_EQ(Join(sc.Frame()), "Loading\n");
  EXPECT_EQ(Join(sc.Frame()), "Loading\n");
  EXPECT_EQ(Get16(kRecord + kSlideCount), 1u);
  Put8(game::kLoadState, 30);
  for (u32 f = 2; f <= 14; ++f) EXPECT_EQ(Join(sc.Frame()), Join(SlideCalls(1, 1, 14))) << f;
  EXPECT_EQ(Get8(game::kSlide), 0u);
  EXPECT_TRUE(sc.Frame().empty());  // input still off
  Put32(game::kScreenState, 2);
  EXPECT_EQ(head(sc.Frame(), 4), Join({"Sound 1001 127", "ImageOff 141", "IndicatorOff 416", "Window r+1120"}));
  EXPECT_EQ(Get16(kRecord + kCursorRow), 13u);
  EXPECT_EQ(Get16(kRecord + kTop), 2u);
  EXPECT_EQ(Get16(kRecord + kBottom), 13u);
  EXPECT_EQ(Get32(game::kOptionA), 11u);
  Put8(game::kLoadState, 30);
  for (u32 f = 2; f <= 14; ++f) sc.Frame();
  EXPECT_EQ(Get8(game::kSlide), 0u);
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, kUpHeld);
  EXPECT_EQ(Join(sc.Frame()), Join({"Sound 1001 127"}));
  EXPECT_EQ(Get16(kRecord + kCursorRow), 12u);
  EXPECT_EQ(Get32(game::kCursorEntry), 12u);
  EXPECT_EQ(Get32(game::kOptionA), 10u);
  EXPECT_EQ(Get16(kRecord + kTop), 2u);
}

TEST(ListScreen1Update, CancelAndHandOverOnThe20thFrame) {
  const u32 routines[] = {0x001DB8D0, 0x00202B98, 0x00208D90, 0xCDCDCDCD};
  for (u32 variant = 0; variant < 4; ++variant) {
    Screen sc(4, 4);
    Put32(kRecord + kArg, variant);
    Put32(game::kMachineArg, 0x55);
    Put32(game::kMenuCursorWord, 9);
    Put32(game::kMenuWordE4, 0xFFFFFFFF);
    Put32(game::kSignal, 0);
    Poison(game::kTaskRoutines, 64);
    Poison(game::kTaskArguments, 64);
    Put64(game::kMenuPadWord, kCancel);
    EXPECT_EQ(Join(sc.Frame()), Join({"Sound 1003 127"}));
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get8(kRecord + kLeave), 1u);
    EXPECT_EQ(Get32(game::kDecided), 5u);
    EXPECT_EQ(Get32(kRecord + kCountdown), 1u);
    // The leave flag keeps the loading frames with the screen; a second cancel finds the state
    // word at 0.
    Put8(game::kLoadState, 0);
    for (u32 f = 2; f < 20; ++f) {
      EXPECT_TRUE(sc.Frame().empty()) << f;
      Put64(game::kMenuPadWord, 0);
    }
    EXPECT_EQ(Get8(kRecord + kCloseRequest), 0xCDu);
    EXPECT_EQ(Join(sc.Frame()), Join({"TaskSlot"}));
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
    EXPECT_EQ(Get8(kRecord + kCloseRequest), 1u);
    EXPECT_EQ(Get32(game::kTaskRoutines + 28), routines[variant]);
    EXPECT_EQ(Get32(game::kTaskArguments + 28), 0x55u);
    EXPECT_EQ(Get32(game::kTaskRoutines + 24), 0xCDCDCDCDu);
    // Counted on from 21, with no second hand-over.
    Put32(game::kDecided, 5);
    EXPECT_TRUE(sc.Frame().empty());
    EXPECT_EQ(Get32(kRecord + kCountdown), 21u);
    EXPECT_EQ(Get32(kRecord + kCounter), 1021u);
  }
}

TEST(ListScreen1Update, CancelRefused) {
  struct Case {
    u32 state;
    u8 dialog;
    u64 pad;
    bool accepted;
  };
  for (const Case& k : {Case{1, 0, kCancel, true}, Case{1, 0, kCancel | kConfirm, false}, Case{0, 0, kCancel, false},
                        Case{1, 1, kCancel, false}, Case{2, 0, kUpHeld | kCancel, true}}) {
    Screen sc(4, 4);
    Put16(kRecord + kCursorRow, 2);
    Put32(game::kScreenState, k.state);
    Put8(game::kDialog, k.dialog);
    Put64(game::kMenuPadWord, k.pad);
    EXPECT_EQ(Join(sc.Frame()), k.accepted ? "Sound 1003 127\n" : "") << k.pad;
    EXPECT_EQ(Get8(kRecord + kLeave), k.accepted ? 1u : 0u);
    EXPECT_EQ(Get32(game::kDecided), k.accepted ? 5u : 0u);
  }
}

TEST(ListScreen1Update, RowSlideOver14Frames) {
  for (u8 slide : {1, 2, 3}) {
    Screen sc(20, 12);
    Put32(game::kScreenState, 0);
    Put16(kRecord + kTop, 3);
    Put8(game::kSlide, slide);
    for (u32 f = 1; f <= 14; ++f) {
      const std::vector<std::string> want = slide == 3 ? std::vector<std::string>{} : SlideCalls(3 - slide, 3, 20);
      EXPECT_EQ(Join(sc.Frame()), Join(want)) << f;
      EXPECT_EQ(Get8(game::kSlide), f < 14 ? slide : 0u) << f;
      EXPECT_EQ(Get16(kRecord + kSlideCount), f < 14 ? f : 0u) << f;
    }
    EXPECT_TRUE(sc.Frame().empty());
  }
  // Frames handed to the loading step do not move the rows.
  Screen sc(20, 12);
  Put8(game::kSlide, 1);
  Put8(game::kLoadState, 0);
  EXPECT_EQ(Join(sc.Frame()), "Loading\n");
  EXPECT_EQ(Get16(kRecord + kSlideCount), 0u);
}

TEST(ListScreen1Update, PulseByte) {
  const i8 cases[][2] = {{1, 2}, {2, 0}, {0, 0}, {3, 3}, {-1, -1}};
  for (const auto& k : cases) {
    Screen sc(4, 4);
    Put32(game::kScreenState, 0);
    Put8(game::kPulse, static_cast<u8>(k[0]));
    sc.Frame();
    EXPECT_EQ(static_cast<i8>(Get8(game::kPulse)), k[1]) << int{k[0]};
  }
}

// One frame on a fresh fixture: its calls and the fields it changed.
std::string RunOne(lifted::Context& ctx, u32 counter, u64 pad) {
  Screen sc(20, 12);
  for (u32 e = 0; e < 21; ++e) sc.Available({e});
  Put16(kRecord + kCursorRow, 11);
  Put32(game::kOptionA, 11);
  Put32(game::kCursorEntry, 11);
  Put32(kRecord + kCounter, counter);
  Put64(game::kMenuPadWord, pad);
  Put8(kGame + kCapacity, 4);
  Put16(game::kCapacityTotal, 2);
  MemorySnapshot snap({{kRecord, 8176}, {game::kCursorEntry, 4}, {game::kSlide, 1}, {game::kScreenState, 4}});
  CallGuest(ctx, game::kListScreen1Update);
  return Join(Trace(sc.s)) + snap.Describe();
}

TEST(ListScreen1Update, BudgetSweep) {
  // The opening frame of the right-hand panels (four gauge cells: three more passes) and a down
  // move with its scroll and slide (eleven rows: ten more passes); the passes of loops with no
  // named head are charged at the entry.
  struct Case {
    u32 counter;
    u64 pad;
    long entry_units;
  };
  for (const Case& k : {Case{11, 0, 1 + 3}, Case{1000, kDownHeld, 1 + 10}}) {
    const auto units = BudgetSweep([k](lifted::Context& ctx) { return RunOne(ctx, k.counter, k.pad); },
                                   game::kListScreen1Update, game::kListScreen1Close);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kListScreen1Update);
    EXPECT_EQ(std::count(units.begin(), units.end(), game::kListScreen1Update), k.entry_units) << k.counter;
  }
}

}  // namespace
}  // namespace zo2zori::testing
