// Tests of the submenu runners, the submenu's set-up and its page-0 exit step
// (generated/guest/lifted_016/00240268.cpp): the runners with recording stand-ins for every callee
// and as a chain with the real heap-free cell arena, set-up, string routines and exit step; the
// set-up with the real arena and string routines and stand-ins for the panel group; the exit
// step over a table of widget and panel states.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kS0;
using lifted::kS1;
using lifted::kS2;
using lifted::kS3;
using lifted::kV0;

// The nineteen calls of a frame, in order.
constexpr u32 kFrameCalls[] = {0x00235D00, 0x001B3B10, 0x001ED640, 0x001ED4C0, 0x001ED518, 0x001EDB08, 0x001EDBA8,
                               0x001ED570, 0x001ED5C8, 0x00196F38, 0x002303C8, 0x001ED3C0, 0x00281C38, 0x00232178,
                               0x00281C38, 0x001ED288, 0x00281C38, 0x00232178, 0x00281C38};

// The return addresses of a frame's calls, as the runners make them.
std::vector<u32> FrameReturns(u32 head) {
  std::vector<u32> ra;
  // These twelve calls stand back to back, a jump and its delay slot each, so they return at head
  // + 8, head + 16 and so on up to head + 96. For the head 0x00241A00 that is 0x00241A08 to
  // 0x00241A60.
  for (u32 k = 1; k <= 12; ++k) ra.push_back(head + 8 * k);
  // The other seven calls have instructions between them, so their offsets are listed singly,
  // counted from 8 below the head: 0x6C gives head + 0x64. Twelve and seven make the nineteen
  // entries of kFrameCalls, and the two lists have to stay equally long because the runner test
  // compares calls and return addresses in step.
  for (u32 d : {0x6Cu, 0x74u, 0x80u, 0x88u, 0x94u, 0x9Cu, 0xA8u}) ra.push_back(head - 8 + d);
  return ra;
}

// What differs between the two runners, so that one test body can check both. The head is the
// address of the frame loop's first instruction and also the return address of the frame-start
// call just before it. end_byte is the offset in the control cell of the byte that ends the loop:
// 130 for one runner, 66 for the other.
struct RunnerShape {
  const char* name;
  u32 routine, set_up, head, end_byte;
  std::vector<u32> before;  // ra of alloc, reset, set-up, flush
  std::vector<u32> after;   // ra of free, flush
  bool s1_is_cell;          // s1 = cell + 16 and s2 = area (else the other way round)
};

// clang-format off
const RunnerShape kShapes[] = {
    {"submenu", game::kRunner, game::kSubmenuSetUp, 0x00241A00, 130, {0x002419A4, 0x002419B8, 0x002419C8, 0x002419EC},
     {0x00241AC4, 0x00241ACC}, true},
    {"first submenu", game::kFirstSubmenu, game::kFirstSetUp, 0x00242430, 66,
     {0x002423DC, 0x002423F0, 0x002423F8, 0x0024241C},
     {0x002424F4, 0x002424FC}, false},
};
// clang-format on

struct RunnerCase {
  const RunnerShape* shape;
  // How many whole frames the runner has to make. The end byte is written during the last of them,
  // and the expected call list still holds that frame's full nineteen calls, so a loop that left
  // in mid-frame would fail.
  int frames;
  // The value put into the end byte. 1, 0x80 and 0xFF are tried: the last two are negative when
  // read as signed, so a runner that tested for "greater than zero" instead of "not zero" would
  // run on past the expected frame.
  u8 end;
};
const RunnerCase kRunnerCases[] = {{&kShapes[0], 1, 1},    {&kShapes[0], 3, 0x80}, {&kShapes[0], 2, 0xFF},
                                   {&kShapes[1], 1, 1},    {&kShapes[1], 3, 0x80}, {&kShapes[1], 2, 0x01}};

// A runner with a stand-in for every callee: the set-up returns kCell, the second 2D-layer pass of
// frame `frames` writes the end value to the end byte.
class Runner : public testing::TestWithParam<RunnerCase> {
 protected:
  // The cell lies 0x400 above the area, so that the address handed to the free call and the
  // addresses derived from the cell (kCell, kCell + 16) can't be mistaken for each other in the
  // register checks.
  static constexpr u32 kArea = 0x01000000, kCell = 0x01000400;
  // Replaces every callee before the runner is called. The cell is cleared first, because the loop
  // reads its end byte and the test reads byte +2, and both have to start at zero for a later
  // non-zero value to mean anything.
  void SetUp() override {
    const RunnerCase& k = GetParam();
    Poison(kCell, 256, 0);
    stand_ins_.Add(game::kHeapAlloc, StandIns::Returns(kArea));
    // Byte +2 of the cell is read at the moment of the free call. Looking at it after the runner
    // has returned would show that it was set, but not that it was set before the area was given
    // back.
    stand_ins_.Add(game::kFree, [this](Context& c) {
      halt_at_free_ = Get8(kCell + 2);
      Record(c);
    });
    stand_ins_.Add(game::kArenaReset, StandIns::Returns(kArea + 0x40000));
    stand_ins_.Add(k.shape->set_up, StandIns::Returns(kCell));
    stand_ins_.Add(game::kFlushCache);
    stand_ins_.Add(game::kFrameStart);
    for (u32 f : {game::kPadInput, game::kCamera, game::kScreenPassA, game::kUpdatePass, game::kDrawPass,
                  game::kTaskPass, game::kSpecialPass, game::kClosePass, game::kScreenPassB, game::kSoundTick,
                  game::kSubmenuFlip, game::kSecondChain, game::kMainChain}) {
      stand_ins_.Add(f, [this](Context& c) { Record(c); });
    }
    stand_ins_.Add(game::kSync, [this](Context& c) { Record(c); });
    stand_ins_.Add(game::kLayer, [this, k](Context& c) {
      Record(c);
      // A non-zero +130 of the first submenu's cell must not end it.
      if (k.shape->end_byte == 66) Put8(kCell + 130, 1);
      // Counts the layer passes whose first argument is 1, one for each frame. With frames = 3 the
      // first two passes leave the end byte at zero and the third writes it, so the loop test at
      // the end of frame three sees it.
      if (c.gpr[kA0] == 1 && ++passes_ == k.frames) Put8(kCell + k.shape->end_byte, k.end);
    });
  }
  // The s registers a callee of the frame loop sees.
  void Record(const Context& c) {
    // Keeps the four registers as one row per call, whole 64-bit values. The test then wants the
    // same row from every recorded callee, which shows that the runner sets them before the loop
    // and doesn't change them inside it.
    seen_.push_back({c.gpr[kS0], c.gpr[kS1], c.gpr[kS2], c.gpr[kS3]});
  }
  Rows rows_{game::kRunner, game::kFirstSubmenu};
  StandIns stand_ins_;
  std::vector<std::vector<u64>> seen_;
  int passes_ = 0;
  // Starts at -1, a value that a byte read can't give, so a free call that did not happen is told
  // apart from one that found byte +2 at zero.
  int halt_at_free_ = -1;
};

INSTANTIATE_TEST_SUITE_P(Runners, Runner, ::testing::ValuesIn(kRunnerCases));

// Builds the full expected call list and the matching list of return addresses, then compares both
// with what was recorded. One frame makes 4 + 19 + 2 = 25 calls; three frames make 4 + 57 + 2 + 2
// = 65, the extra two being the frame-start calls between frames. Arguments, saved registers and
// the stack frame are checked afterwards.
TEST_P(Runner, RunsFramesUntilTheEndByteThenHaltsTheCellAndFreesTheArea) {
  const RunnerCase& k = GetParam();
  const RunnerShape& shape = *k.shape;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x100, 0x01100000, 0x01100100});
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, shape.routine, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);

  std::vector<u32> order = {game::kHeapAlloc, game::kArenaReset, shape.set_up, game::kFlushCache};
  std::vector<u32> ras = shape.before;
  const std::vector<u32> frame_ras = FrameReturns(shape.head);
  for (int f = 0; f < k.frames; ++f) {
    // The first frame is entered without a frame-start call. From the second frame on that call
    // comes first, and it returns straight to the loop head.
    if (f > 0) {
      order.push_back(game::kFrameStart);
      ras.push_back(shape.head);
    }
    order.insert(order.end(), std::begin(kFrameCalls), std::end(kFrameCalls));
    ras.insert(ras.end(), frame_ras.begin(), frame_ras.end());
  }
  order.insert(order.end(), {game::kFree, game::kFlushCache});
  ras.insert(ras.end(), shape.after.begin(), shape.after.end());
  ASSERT_EQ(stand_ins_.Order(), order);
  // Every call's return address, in order.
  std::vector<u32> seen_ras;
  std::map<u32, size_t> next;
  // Calls(a) holds one routine's calls in order, while Order() mixes all routines. The map counts
  // how many calls of each address have been used so far, so the nth appearance of an address in
  // the mixed list picks that routine's nth record. This matters for the routines that a frame
  // calls more than once.
  for (u32 a : stand_ins_.Order()) seen_ras.push_back(stand_ins_.Calls(a)[next[a]++].Ra());
  EXPECT_EQ(seen_ras, ras);

  const auto& alloc = stand_ins_.Calls(game::kHeapAlloc)[0];
  EXPECT_EQ(alloc.Arg(0), 0x80000u);
  EXPECT_EQ(alloc.Arg(1), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kArenaReset)[0].Arg(0), kArea);
  // Only this runner takes arguments to hand on; its three arguments must reach the set-up
  // unchanged and in the same registers. The other runner's set-up is called without any that the
  // test could compare.
  if (shape.routine == game::kRunner) {
    const auto& set_up = stand_ins_.Calls(game::kSubmenuSetUp)[0];
    EXPECT_EQ(set_up.Arg(0), 0x100u);
    EXPECT_EQ(set_up.Arg(1), 0x01100000u);
    EXPECT_EQ(set_up.Arg(2), 0x01100100u);
  }
  for (const auto& flush : stand_ins_.Calls(game::kFlushCache)) EXPECT_EQ(flush.Arg(0), 0u);
  for (const auto& wait : stand_ins_.Calls(game::kSync)) {
    EXPECT_EQ(wait.Arg(0), 0u);
    EXPECT_EQ(wait.Arg(1), 0u);
  }
  const auto& layer = stand_ins_.Calls(game::kLayer);
  // The two layer passes of a frame get 0 and then 1, so over the whole run the argument is the
  // call's index modulo 2. The recorder in SetUp relies on the same order when it counts frames by
  // the passes with argument 1.
  for (size_t i = 0; i < layer.size(); ++i) EXPECT_EQ(layer[i].Arg(0), i % 2) << "layer pass " << i;
  EXPECT_EQ(stand_ins_.Calls(game::kFree)[0].Arg(0), kArea);
  EXPECT_EQ(halt_at_free_, 1) << "the cell is halted before the area is freed";
  // s0 the cell, the cell + 16 and the area in s1/s2 by the routine, s3 = 1.
  const u64 s1 = shape.s1_is_cell ? kCell + 16 : kArea, s2 = shape.s1_is_cell ? kArea : kCell + 16;
  for (const auto& s : seen_) EXPECT_EQ(s, (std::vector<u64>{kCell, s1, s2, 1}));
  // The loop head once a frame, and nothing else.
  EXPECT_EQ(heads.Heads(), std::vector<u32>(k.frames, shape.head));
  // The frame: s0-s3 and ra saved as doublewords at sp-80 ... sp-16.
  const u32 base = kTestSp - 80;
  EXPECT_EQ(Get64(base + 0), Canary(kS0));
  EXPECT_EQ(Get64(base + 16), Canary(kS1));
  EXPECT_EQ(Get64(base + 32), Canary(kS2));
  EXPECT_EQ(Get64(base + 48), Canary(kS3));
  EXPECT_EQ(Get64(base + 64), kReturnSentinel);
}

// Either text address being zero is enough to refuse, as is both. The result is -1 sign-extended
// to the full 64-bit register, hence the sixteen F digits. The refusal has to come before the
// allocation: nothing would free the area otherwise, and the empty call list proves that the heap
// wasn't asked.
TEST(SubmenuRunner, AZeroTextAddressGivesMinusOneAndRunsNothing) {
  Rows rows({game::kRunner});
  StandIns stand_ins;
  stand_ins.Add(game::kHeapAlloc);
  stand_ins.Add(game::kSubmenuSetUp);
  for (auto args : {std::pair<u32, u32>{0, 0x01100000}, {0x01100000, 0}, {0, 0}}) {
    const CallResult r = Call(game::kRunner, {0, args.first, args.second}, Returns::kWord);
    EXPECT_EQ(r.v0, 0xFFFFFFFFFFFFFFFFull);
  }
  EXPECT_TRUE(stand_ins.Order().empty());
}

// ---- the set-up ----

struct SetUpCase {
  u64 a0;
  u32 length;
  u8 mode;  // what +125 holds
};
// The mode is the low byte of the first argument: 0x100 gives mode 0 and takes the page-0 path
// although the register isn't zero, and 0x1FF gives 0xFF. The lengths test the halving that is
// stored in one byte: 7 gives 3, 64 gives 32, and 513 gives 256, which is cut to 0.
const SetUpCase kSetUpCases[] = {{0, 7, 0}, {0x100, 0, 0}, {1, 7, 1}, {2, 64, 2}, {0x1FF, 513, 0xFF}};

// Runs the set-up alone against replaced callees. Each maker returns a different address, so that
// a word stored in the wrong field shows up in the byte-for-byte comparison of the cell.
class ControlSetUp : public testing::TestWithParam<SetUpCase> {
 protected:
  static constexpr u32 kCell = 0x01000400, kKind = 0x01000500, kGroup = 0x01000600;
  static constexpr u32 kFirst = 0x01100000, kSecond = 0x01100100;
  // The copy routine is recorded but copies nothing, so the two text buffers of the cell keep
  // their fill pattern and the test can tell the set-up's own writes from those of its callees.
  void SetUp() override {
    Poison(kCell, 256);
    stand_ins_.Add(game::kTakeCell, StandIns::Returns(kCell));
    stand_ins_.Add(game::kStringCopy);
    stand_ins_.Add(game::kStringLength, StandIns::Returns(GetParam().length));
    stand_ins_.Add(game::kSpriteCell, StandIns::Returns(kKind));
    stand_ins_.Add(game::kPanelGroup, StandIns::Returns(kGroup));
    // The record lies in the set-up's own stack frame, so its bytes are copied at the moment of
    // the call. The window of 45 bytes is the 28 that come from the table plus the 17 that the
    // set-up adds behind them.
    stand_ins_.Capture(game::kSpriteCell, {StandIns::AtRegister(kA1, 45)});
  }
  Rows rows_{game::kSubmenuSetUp};
  StandIns stand_ins_;
};

INSTANTIATE_TEST_SUITE_P(Modes, ControlSetUp, ::testing::ValuesIn(kSetUpCases));

// Checks the order of the calls, their arguments, the record on the stack and then all 256 bytes
// of the cell. Mode 0 makes one more cell than the others and starts on page 0; modes 1, 2 and
// 0xFF skip it and start on page 1.
TEST_P(ControlSetUp, FillsTheControlCellAndStartsOnPageZeroOrOne) {
  const SetUpCase& k = GetParam();
  const bool zero = k.mode == 0;
  std::vector<u8> source(28);
  // Steps of 3 keep all 28 bytes different, from 0x40 to 0x91, so a copy that is shifted or has
  // two parts swapped can't pass by chance.
  for (u32 i = 0; i < 28; ++i) source[i] = static_cast<u8>(0x40 + 3 * i);
  PutBytes(game::kSpriteRows, source);
  // Covers the memory on both sides of the cell but leaves out the cell's own 256 bytes. The
  // second range also holds the addresses returned for the other two cells, so the set-up may
  // store those addresses but must not write through them.
  const MemorySnapshot outside({{0x01000000, 0x400}, {0x01000500, 0x300}});
  const CallResult r = Call(game::kSubmenuSetUp, {k.a0, kFirst, kSecond}, Returns::kWord);
  EXPECT_EQ(r.v0, kCell);
  EXPECT_EQ(outside.Describe(), "");

  if (zero) {
    ASSERT_TRUE(CallsAre(stand_ins_, {game::kTakeCell, game::kStringCopy, game::kStringCopy, game::kSpriteCell,
                                      game::kPanelGroup, game::kStringLength}));
  } else {
    ASSERT_TRUE(CallsAre(stand_ins_, {game::kTakeCell, game::kStringCopy, game::kStringCopy, game::kPanelGroup,
                                      game::kStringLength}));
  }
  EXPECT_EQ(stand_ins_.Calls(game::kTakeCell)[0].Ra(), 0x00240D14u);
  EXPECT_EQ(stand_ins_.Calls(game::kTakeCell)[0].Arg(0), 0u);
  const auto& copy = stand_ins_.Calls(game::kStringCopy);
  EXPECT_EQ(copy[0].Ra(), 0x00240D38u);
  EXPECT_EQ(copy[0].Arg(0), kCell + 16);
  EXPECT_EQ(copy[0].Arg(1), kFirst);
  EXPECT_EQ(copy[1].Ra(), 0x00240D44u);
  EXPECT_EQ(copy[1].Arg(0), kCell + 48);
  EXPECT_EQ(copy[1].Arg(1), kSecond);
  const auto& group = stand_ins_.Calls(game::kPanelGroup)[0];
  EXPECT_EQ(group.Ra(), zero ? 0x00240E10u : 0x00240E58u);
  EXPECT_EQ(group.Arg(0), zero ? 1u : 2u);
  const auto& length = stand_ins_.Calls(game::kStringLength)[0];
  EXPECT_EQ(length.Ra(), zero ? 0x00240E28u : 0x00240E64u);
  // The measured text is the copy in the cell at +16, not the caller's string, and it is that
  // first text in every mode, including those that start on page 1.
  EXPECT_EQ(length.Arg(0), kCell + 16);
  if (zero) {
    const auto& record = stand_ins_.Calls(game::kSpriteCell)[0];
    EXPECT_EQ(record.Ra(), 0x00240E04u);
    EXPECT_EQ(record.Arg(0), 0u);
    EXPECT_EQ(record.Arg(1), kTestSp - 160) << "the record at the frame's base";
    std::vector<u8> expected = source;
    // The fields the set-up adds behind the 28 table bytes, low byte first: 128, 1 is the halfword
    // 384. The chain test below reads the same values back from the finished cell, for instance
    // 240 at +44 and 384 at +46.
    for (u8 b : {240, 0, 128, 1, 128, 0, 0, 0, 0x96, 0x7D, 0x05, 0, 0x40, 0x46, 0x0F, 0, 0}) expected.push_back(b);
    EXPECT_EQ(record.windows[0], expected);
  }

  // The cell: the fields the set-up writes (the copies belong to the stand-ins), the rest untouched.
  std::vector<u8> cell(256, 0xCD);
  auto word = [&](u32 at, u32 v) {
    for (u32 i = 0; i < 4; ++i) cell[at + i] = static_cast<u8>(v >> 8 * i);
  };
  // The word at +4 is the routine that the cell runs next: the page-0 routine or the page-1
  // routine. It has to agree with the page number stored at +128, which is set a few lines further
  // down.
  word(4, zero ? 0x00240EA8 : 0x00240FB8);
  word(80, zero ? kKind : 0);
  word(84, kGroup);
  for (u32 at : {88u, 92u, 96u, 100u, 104u, 108u}) word(at, 0);
  word(112, kFirst);
  word(116, kSecond);
  for (u32 at = 120; at < 124; ++at) cell[at] = 0;
  // Half the length, cut to a byte. The page tests hand the address of this byte to the widget
  // makers, and the result step works it out again on each call that gets past its popup phase.
  cell[124] = static_cast<u8>(k.length >> 1);
  cell[125] = k.mode;
  cell[126] = cell[127] = cell[129] = cell[130] = cell[131] = cell[132] = 0;
  cell[128] = zero ? 0 : 1;
  cell[133] = 1;
  EXPECT_EQ(GetBytes(kCell, 256), cell);
}

// The same set-up with its real helpers, so that the parts have to fit together. The freshly reset
// arena hands out consecutive cells of 256 bytes: the control cell at the area's start and the
// next one at +256. The source texts start at odd addresses, so the copy can't depend on
// alignment.
TEST(SetUpChain, CopiesBothTextsAndBuildsTheKindOneCellInTheFreshArena) {
  Rows rows({game::kSubmenuSetUp, game::kArenaReset, game::kTakeCell, game::kSpriteCell, game::kStringCopy,
             game::kStringLength});
  StandIns stand_ins;
  stand_ins.Add(game::kPanelGroup, StandIns::Returns(0x01200000));
  constexpr u32 kArea = 0x01000000;
  Poison(kArea, 0x600);
  Call(game::kArenaReset, {kArea});
  std::vector<u8> source(28);
  for (u32 i = 0; i < 28; ++i) source[i] = static_cast<u8>(0xA0 + i);
  PutBytes(game::kSpriteRows, source);
  PutString(0x01100003, "Seven!!");
  // Thirty characters and the terminator take 31 bytes, one less than the 32 between the buffer at
  // +48 and the word at +80. The text therefore fills the buffer almost to its end without
  // reaching the next field.
  PutString(0x01100101, "the second text, 30 characters");
  const CallResult r = Call(game::kSubmenuSetUp, {0, 0x01100003, 0x01100101}, Returns::kWord);
  ASSERT_EQ(r.v0, kArea);
  EXPECT_EQ(GetString(kArea + 16), "Seven!!");
  EXPECT_EQ(GetString(kArea + 48), "the second text, 30 characters");
  EXPECT_EQ(Get8(kArea + 124), 3u);
  EXPECT_EQ(Get32(kArea + 80), kArea + 256);
  // The kind-1 cell as the record cell maker lays the record out.
  const u32 kind = kArea + 256;
  EXPECT_EQ(Get8(kind + 0), 1u);
  // The record is laid out in one piece from +16 on, so record byte n is found at +16 + n: the 28
  // table bytes end at +43, the added fields begin at +44, and the last of the 45 bytes is at +60.
  EXPECT_EQ(GetBytes(kind + 16, 24), std::vector<u8>(source.begin(), source.begin() + 24));
  EXPECT_EQ(GetBytes(kind + 40, 4), std::vector<u8>(source.begin() + 24, source.end()));
  EXPECT_EQ(Get16(kind + 44), 240u);
  EXPECT_EQ(Get16(kind + 46), 384u);
  EXPECT_EQ(Get32(kind + 48), 128u);
  EXPECT_EQ(Get32(kind + 52), 0x57D96u);
  EXPECT_EQ(Get32(kind + 56), 0xF4640u);
  EXPECT_EQ(Get8(kind + 60), 0u);
  // The table row is a source only. Building the record must happen in the stack copy and leave
  // the row as it was for the next set-up.
  EXPECT_EQ(GetBytes(game::kSpriteRows, 28), source);
}

// ---- the page-0 exit step ----

struct ExitCase {
  const char* name;
  u8 cancel, frame_state, widget_state, group_phase;
  char outcome;  // 'n' nothing, 'e' end, 'm' move to page 1
  std::vector<u32> heads;
};
// The waiting rows carry settled values in the fields that don't count. Both cancelled rows that
// do nothing have widget state 3 and group phase 1, which would let a choice move on; the last
// waiting choice has frame state 7, which would end a cancel. A step that mixed up the two paths
// fails here.
const ExitCase kExitCases[] = {
    {"cancel, frame shown", 1, 1, 3, 1, 'n', {}},
    {"cancel, frame 0", 1, 0, 0, 0, 'e', {0x0024130C}},
    {"cancel (negative byte), frame 7", 0xFF, 7, 1, 0, 'e', {}},
    {"cancel, frame 0x80", 1, 0x80, 3, 1, 'n', {}},
    {"choice, widget 3, group 0", 0, 0, 3, 0, 'm', {}},
    {"choice, widget 2, group 1", 0, 7, 2, 1, 'm', {0x00241380}},
    {"choice, widget 2, group 0", 0, 0, 2, 0, 'n', {}},
    {"choice, widget 0, group 3", 0, 7, 0, 3, 'n', {}},
};

class ExitStep : public testing::TestWithParam<ExitCase> {};
INSTANTIATE_TEST_SUITE_P(States, ExitStep, ::testing::ValuesIn(kExitCases));

// Builds a control cell whose words point to four cells of their own, calls the exit step once,
// and compares the whole 0x600 bytes with the snapshot. Each outcome lists the exact bytes that
// may change, so a stray write anywhere in these cells fails the test.
TEST_P(ExitStep, EndsAfterCancelOrMovesToPageOneOnceSettled) {
  const ExitCase& k = GetParam();
  SCOPED_TRACE(k.name);
  Rows rows({game::kExitZero});
  constexpr u32 kC = 0x01000000, kGroupCell = 0x01000100, kWidget = 0x01000200, kFrame = 0x01000300;
  constexpr u32 kKind = 0x01000400, kTimed = 0x01000500;
  for (u32 cell = kC; cell < 0x01000600; cell += 256) Poison(cell, 256, 0x11);
  // Three neighbouring words, at +80, +84 and +88. The panel frame isn't among them: the step has
  // to reach it through the word at +44 of the panel group.
  PutWords(kC + 80, {kKind, kGroupCell, kWidget});
  Put32(kC + 100, kTimed);
  Put32(kC + 4, 0x002415E0);
  Put32(kGroupCell + 44, kFrame);
  Put8(kGroupCell + 49, k.group_phase);
  Put8(kFrame + 112, k.frame_state);
  Put8(kWidget + 57, k.cancel);
  Put8(kWidget + 58, k.widget_state);
  const MemorySnapshot before({{kC, 0x600}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kC});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kExitZero);
  EXPECT_EQ(heads.Heads(), k.heads);
  if (k.outcome == 'n') {
    EXPECT_EQ(before.Describe(), "");
    return;
  }
  // Ending releases four cells: byte +2 of each is set to 1, the same halt mark that the runner
  // test looks for, and the control cell's words for them are cleared. Byte +130 is the one the
  // runner polls. Word +4 is cleared as well, so the control cell has no further step to run.
  if (k.outcome == 'e') {
    EXPECT_EQ(Get8(kC + 130), 1u);
    for (u32 at : {80u, 84u, 88u, 100u, 4u}) EXPECT_EQ(Get32(kC + at), 0u) << at;
    for (u32 cell : {kKind, kGroupCell, kWidget, kTimed}) EXPECT_EQ(Get8(cell + 2), 1u);
    EXPECT_EQ(before.ChangesOutside({{kC + 130, 1},
                                     {kC + 80, 12},
                                     {kC + 100, 4},
                                     {kC + 4, 4},
                                     {kKind + 2, 1},
                                     {kGroupCell + 2, 1},
                                     {kWidget + 2, 1},
                                     {kTimed + 2, 1}}),
              "");
    return;
  }
  // Moving to page 1 gives up the page-0 widget and nothing else. The panel group and the other
  // cells stay, because the next page goes on using them. Page, phase and the routine at +4 change
  // together; a page routine entered with an old phase byte would start half-way through.
  EXPECT_EQ(Get8(kC + 128), 1u);
  EXPECT_EQ(Get8(kC + 129), 0u);
  EXPECT_EQ(Get32(kC + 4), 0x00240FB8u);
  EXPECT_EQ(Get8(kWidget + 2), 1u);
  EXPECT_EQ(Get32(kC + 88), 0u);
  EXPECT_EQ(before.ChangesOutside({{kC + 128, 2}, {kC + 4, 4}, {kWidget + 2, 1}, {kC + 88, 4}}), "");
}

// Ending must cope with cells that were not made: the words at +80 and +100 are zero here. A halt
// through a zero word would write 1 to address 2, so the snapshot watches the first 0x100 bytes of
// memory, while the two cells that do exist still have to be halted.
TEST(ExitStepEnd, SkipsAKindOneWordThatIsAlreadyZero) {
  Rows rows({game::kExitZero});
  constexpr u32 kC = 0x01000000, kGroupCell = 0x01000100, kWidget = 0x01000200, kFrame = 0x01000300;
  Poison(kC, 0x500, 0x22);
  PutWords(kC + 80, {0, kGroupCell, kWidget});
  Put32(kC + 100, 0);
  Put32(kGroupCell + 44, kFrame);
  Put8(kFrame + 112, 7);
  Put8(kWidget + 57, 1);
  const MemorySnapshot before({{0, 0x100}});
  Call(game::kExitZero, {kC});
  EXPECT_EQ(Get8(kC + 130), 1u);
  EXPECT_EQ(Get8(kGroupCell + 2), 1u);
  EXPECT_EQ(Get8(kWidget + 2), 1u);
  EXPECT_EQ(before.Describe(), "") << "nothing written through a zero word";
}

// ---- the exit steps of pages 1 and 2 ----

struct PageExitCase {
  const char* name;
  u32 routine;
  u8 mode, outcome, state, answer, fresh, frame_state, group_phase;
  char next;  // 'n' nothing, 'e' end, '0' '1' '2' the page moved to
  std::vector<u32> heads;
};
// Page 1: outcome and answer are one byte (+70), state +68. Page 2: outcome +202 (also the fresh
// read), state +199, answer +207.
const PageExitCase kPageExitCases[] = {
    {"1: mode 1, accepted, finished, frame not settled", game::kExitOne, 1, 1, 3, 1, 0, 2, 1, 'n', {}},
    {"1: mode 1, accepted, finished, frame settled", game::kExitOne, 1, 1, 3, 1, 0, 0, 0, '2', {0x00241428}},
    {"1: mode 1, accepted, not finished", game::kExitOne, 1, 1, 2, 1, 0, 0, 1, 'n', {}},
    {"1: mode 1, refused, group lets go", game::kExitOne, 1, 0, 2, 0, 0, 5, 1, 'e', {0x00241408, 0x00241428}},
    {"1: mode 1, refused, finished", game::kExitOne, 1, 0, 3, 0, 0, 5, 0, 'e', {0x00241408}},
    {"1: mode 1, refused, waiting", game::kExitOne, 1, 0, 2, 0, 0, 0, 0, 'n', {0x00241408}},
    {"1: mode 0, finished, refused", game::kExitOne, 0, 0, 3, 0, 0, 5, 0, '0', {0x0024149C}},
    {"1: mode 0, accepted, group lets go", game::kExitOne, 0, 1, 1, 1, 0, 5, 1, '2', {0x00241428}},
    {"1: mode 2, refused, finished", game::kExitOne, 2, 0, 3, 0, 0, 5, 0, 'e', {}},
    {"2: stay on page 2", game::kExitTwo, 0, 1, 3, 1, 1, 5, 0, '2', {}},
    {"2: back to page 1", game::kExitTwo, 1, 0, 3, 0, 0, 5, 0, '1', {0x00241518}},
    {"2: mode 1 outcome, frame settled", game::kExitTwo, 1, 1, 3, 0, 1, 0, 0, 'e', {0x00241538}},
    {"2: mode 0 outcome, group lets go", game::kExitTwo, 0, 1, 0, 0, 1, 5, 1, '0', {0x00241538}},
    {"2: mode 0, waiting", game::kExitTwo, 0, 1, 0, 0, 1, 5, 0, 'n', {}},
};

class PageExit : public testing::TestWithParam<PageExitCase> {};
INSTANTIATE_TEST_SUITE_P(States, PageExit, ::testing::ValuesIn(kPageExitCases));

// One body for both exit steps. It fills in the widget bytes that the chosen routine reads, runs
// the step once and checks either no change at all, the end of the submenu, or the move to another
// page. In the last two cases the list of changed bytes has to be complete.
TEST_P(PageExit, MovesToTheNextPageOrEndsOnceSettled) {
  const PageExitCase& k = GetParam();
  SCOPED_TRACE(k.name);
  const bool one = k.routine == game::kExitOne;
  Rows rows({game::kExitOne, game::kExitTwo});
  constexpr u32 kC = 0x01000000, kGroupCell = 0x01000100, kWidget = 0x01000200, kFrame = 0x01000300;
  constexpr u32 kTimed = 0x01000500;
  // Each page has its own widget word in the control cell, at +88 + 4 * page: 92 for page 1 and 96
  // for page 2. The exit step has to clear the word of the page it leaves, since a page routine
  // makes its widget when it finds that word zero.
  const u32 word = one ? 92 : 96;
  for (u32 cell = kC; cell < 0x01000600; cell += 256) Poison(cell, 256, 0x11);
  Put32(kC + 4, 0x002415E0);
  Put32(kC + 84, kGroupCell);
  Put32(kC + word, kWidget);
  Put32(kC + 100, kTimed);
  Put8(kC + 125, k.mode);
  Put32(kGroupCell + 44, kFrame);
  Put8(kGroupCell + 49, k.group_phase);
  Put8(kFrame + 112, k.frame_state);
  if (one) {
    Put8(kWidget + 70, k.outcome);
    Put8(kWidget + 68, k.state);
  } else {
    Put8(kWidget + 202, k.outcome);
    Put8(kWidget + 199, k.state);
    Put8(kWidget + 207, k.answer);
  }
  const MemorySnapshot before({{kC, 0x600}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kC});
  LoopHeads heads(ctx);
  CallGuest(ctx, k.routine);
  EXPECT_EQ(heads.Heads(), k.heads);
  if (k.next == 'n') {
    EXPECT_EQ(before.Describe(), "");
    return;
  }
  // Compared with the page-0 step, this end leaves two words alone: +80 and the routine at +4 are
  // not in the list of allowed changes. The panel group, the widget and the cell at +100 are
  // halted and their words cleared.
  if (k.next == 'e') {
    EXPECT_EQ(Get8(kC + 130), 1u);
    for (u32 at : {84u, word, 100u}) EXPECT_EQ(Get32(kC + at), 0u) << at;
    for (u32 cell : {kGroupCell, kWidget, kTimed}) EXPECT_EQ(Get8(cell + 2), 1u);
    EXPECT_EQ(before.ChangesOutside({{kC + 130, 1},
                                     {kC + 84, 4},
                                     {kC + word, 4},
                                     {kC + 100, 4},
                                     {kGroupCell + 2, 1},
                                     {kWidget + 2, 1},
                                     {kTimed + 2, 1}}),
              "");
    return;
  }
  // The outcome character is the digit of the next page, and the same number selects the page
  // routine that must stand at +4. A page can follow itself: page 2 to page 2 still halts the old
  // widget and clears its word, so that a new one gets made.
  const u32 page = static_cast<u32>(k.next - '0');
  const u32 routine[] = {0x00240EA8, 0x00240FB8, 0x002411D8};
  EXPECT_EQ(Get8(kC + 128), page);
  EXPECT_EQ(Get8(kC + 129), 0u);
  EXPECT_EQ(Get32(kC + 4), routine[page]);
  EXPECT_EQ(Get8(kWidget + 2), 1u);
  EXPECT_EQ(Get32(kC + word), 0u);
  EXPECT_EQ(before.ChangesOutside({{kC + 128, 2}, {kC + 4, 4}, {kWidget + 2, 1}, {kC + word, 4}}), "");
}

// The same guard as in the page-0 step, for a zero word at +100. Mode 1 with a refused (+70 = 0)
// and finished (+68 = 3) widget ends the submenu, and the low memory must show no write through
// the zero word.
TEST(PageExitEnd, SkipsTheWordsThatAreAlreadyZero) {
  Rows rows({game::kExitOne});
  constexpr u32 kC = 0x01000000, kGroupCell = 0x01000100, kWidget = 0x01000200, kFrame = 0x01000300;
  Poison(kC, 0x500, 0x33);
  Put32(kC + 84, kGroupCell);
  Put32(kC + 92, kWidget);
  Put32(kC + 100, 0);
  Put8(kC + 125, 1);
  Put32(kGroupCell + 44, kFrame);
  Put8(kWidget + 70, 0);
  Put8(kWidget + 68, 3);
  const MemorySnapshot low({{0, 0x100}});
  Call(game::kExitOne, {kC});
  EXPECT_EQ(Get8(kC + 130), 1u);
  EXPECT_EQ(Get8(kGroupCell + 2), 1u);
  EXPECT_EQ(Get8(kWidget + 2), 1u);
  EXPECT_EQ(Get32(kC + 84), 0u);
  EXPECT_EQ(low.Describe(), "");
}

// ---- the page routines ----

// A control cell with its panel group and frame, stand-ins for every maker, and one call of a
// page routine per frame.
class Pages : public testing::Test {
 protected:
  static constexpr u32 kC = 0x01000000, kGroupCell = 0x01000100, kFrame = 0x01000200;
  static constexpr u32 kWidget = 0x01000300, kTimed = 0x01000400, kOption = 0x01000500, kPopup = 0x01000600;
  // Clears the six words that the page routines fill in, since they take a zero word to mean "not
  // made yet". Word +4 gets an address that is none of the routines under test, so it is plain
  // when a page replaces it, and byte +133 is set as the set-up leaves it.
  void SetUp() override {
    Poison(kC, 0x700, 0x11);
    for (u32 at : {88u, 92u, 96u, 100u, 104u, 108u}) Put32(kC + at, 0);
    Put32(kC + 84, kGroupCell);
    Put32(kC + 4, 0x0024AAAA);
    Put8(kC + 133, 1);
    Put32(kGroupCell + 44, kFrame);
    Put8(kFrame + 112, 0);
    PutWords(0x00436A10, {0x10203040, 0x50607080, 0x90A0B0C0, 0xD0E0F000});
    PutWords(0x00436A20, {Bits(10.5f), Bits(20.25f), Bits(300.0f), Bits(100.75f)});
    // All three widget makers return the same cell. Which of them ran is read from the call list,
    // and where the result was stored from the control cell.
    for (u32 f : {game::kChooserMake, game::kTwoOptionMake, game::kPageTwoMake})
      stand_ins_.Add(f, StandIns::Returns(kWidget));
    stand_ins_.Add(game::kBoxCell, StandIns::Returns(kTimed));
    stand_ins_.Add(game::kBoxAppear);
    stand_ins_.Add(game::kOptionMake, StandIns::Returns(kOption));
    stand_ins_.Add(game::kPopupMake, StandIns::Returns(kPopup));
    stand_ins_.Add(game::kSound);
    stand_ins_.Capture(game::kBoxCell, {StandIns::AtRegister(kA3, 16)});
    stand_ins_.Capture(game::kPopupMake, {StandIns::AtRegister(kA0, 16), StandIns::AtRegister(kA2, 8)});
  }
  // One frame's call; the budget points it passed.
  RecordList<u32> Step(u32 page) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kC});
    LoopHeads heads(ctx);
    CallGuest(ctx, page);
    return heads.Heads();
  }
  // Counts every recorded call, the makers as well as the appear and sound calls. An unchanged
  // number shows that a frame did nothing beyond its checks.
  size_t Made() const { return stand_ins_.Order().size(); }
  Rows rows_{game::kPageZero, game::kPageOne, game::kPageTwo};
  StandIns stand_ins_;
};

// Page 0 takes one step per frame: make the widget, wait until the widget's byte +58 is 1, make
// the timed cell and start it, then wait until that cell's byte +112 is 1. Then it sets the phase
// at +129 to 1 and hands over to the routine at 0x002415E0.
TEST_F(Pages, PageZeroBuildsTheChooserThenShowsTheTimedCellAndPutsThePageUp) {
  Put8(kC + 126, 1);
  Put32(kC + 104, 0x01234560);
  Step(game::kPageZero);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kChooserMake}));
  const auto& make = stand_ins_.Calls(game::kChooserMake)[0];
  EXPECT_EQ(make.Ra(), 0x00240F18u);
  // Six of the seven arguments are addresses inside the control cell, so the widget reads and
  // writes the shared selection, text and phase bytes directly. The second is the value of word
  // +104, the option cell kept from earlier.
  const std::vector<u64> args = {kC + 126, 0x01234560, kC + 127, kC + 16, kC + 48, kC + 124, kC + 129};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(make.Arg(n), args[n]) << "argument " << n;
  EXPECT_EQ(Get32(kC + 88), kWidget);
  EXPECT_EQ(Get32(kC + 100), 0u) << "the timed cell is not touched in the widget's frame";

  for (u8 state : {0, 2, 3}) {
    Put8(kWidget + 58, state);
    Step(game::kPageZero);
    EXPECT_EQ(Made(), 1u) << "widget state " << int(state);
  }
  Put8(kWidget + 58, 1);
  Step(game::kPageZero);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kChooserMake, game::kBoxCell, game::kBoxAppear}));
  const auto& timed = stand_ins_.Calls(game::kBoxCell)[0];
  EXPECT_EQ(timed.Ra(), 0x00240F60u);
  const std::vector<u64> targs = {0, 0, 0, kTestSp - 48, 0x57D96, 1000000, 0};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(timed.Arg(n), targs[n]) << "argument " << n;
  EXPECT_EQ(timed.windows[0], GetBytes(0x00436A10, 16));
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[0].Ra(), 0x00240F6Cu);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[0].Arg(0), kTimed);
  EXPECT_EQ(Get32(kC + 100), kTimed);

  // State 3 makes the page start the timed cell again without making a new one, state 2 is left
  // alone, and state 1 finishes the page. That gives four calls in all: the widget, the timed cell
  // and two starts.
  Put8(kTimed + 112, 3);
  Step(game::kPageZero);
  ASSERT_EQ(stand_ins_.Calls(game::kBoxAppear).size(), 2u);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[1].Ra(), 0x00240F88u);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[1].Arg(0), kTimed);
  Put8(kTimed + 112, 2);
  const MemorySnapshot before({{kC, 0x700}});
  Step(game::kPageZero);
  EXPECT_EQ(before.Describe(), "");
  Put8(kTimed + 112, 1);
  const MemorySnapshot up({{kC, 0x700}});
  Step(game::kPageZero);
  EXPECT_EQ(Get8(kC + 129), 1u);
  EXPECT_EQ(Get32(kC + 4), 0x002415E0u);
  EXPECT_EQ(up.ChangesOutside({{kC + 129, 1}, {kC + 4, 4}}), "");
  EXPECT_EQ(Made(), 4u);
}

// The guard comes before anything else in all three page routines: with the panel frame's state
// above 1 nothing is made or written. 0x80 and 0xFF stop them too, so the byte has to be compared
// as unsigned; read as signed it would be below 1 and let the page run.
TEST_F(Pages, APanelFrameAboveOneStopsEveryPageRoutine) {
  for (u8 state : {2, 7, 0x80, 0xFF}) {
    Put8(kFrame + 112, state);
    const MemorySnapshot before({{kC, 0x700}});
    for (u32 page : {game::kPageZero, game::kPageOne, game::kPageTwo}) Step(page);
    EXPECT_EQ(before.Describe(), "") << "frame state " << int(state);
  }
  EXPECT_EQ(Made(), 0u);
}

// Follows page 1 in mode 1 through all its frames. It makes the option cell and the widget in one
// frame, then the timed cell, waits for it, and then opens a popup on the first visit. Byte +133
// remembers that visit, and the last part of the test enters the page again to show the plain
// ending.
TEST_F(Pages, PageOneInModeOneMakesTheOptionTheWidgetTheTimedCellThenOpensThePopupOnce) {
  Put8(kC + 125, 1);
  Put8(kC + 126, 2);
  EXPECT_EQ(Step(game::kPageOne), std::vector<u32>{});
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kOptionMake, game::kTwoOptionMake}));
  const auto& option = stand_ins_.Calls(game::kOptionMake)[0];
  EXPECT_EQ(option.Ra(), 0x00241078u);
  const std::vector<u64> oargs = {0, kC + 48, kC + 124, 0};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(option.Arg(n), oargs[n]) << "argument " << n;
  const auto& widget = stand_ins_.Calls(game::kTwoOptionMake)[0];
  EXPECT_EQ(widget.Ra(), 0x002410A0u);
  // The option cell made just before is handed on as the second argument. The text buffer is the
  // one at +48 with its byte at +132, where the mode-0 test below expects +16 and +131.
  const std::vector<u64> wargs = {1, kOption, kC + 126, kC + 127, kC + 48, kC + 124, kC + 132, kC + 129};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(widget.Arg(n), wargs[n]) << "argument " << n;
  EXPECT_EQ(Get32(kC + 104), kOption);
  EXPECT_EQ(Get32(kC + 92), kWidget);

  EXPECT_EQ(Step(game::kPageOne), std::vector<u32>{});
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kOptionMake, game::kTwoOptionMake, game::kBoxCell, game::kBoxAppear}));
  const auto& timed = stand_ins_.Calls(game::kBoxCell)[0];
  EXPECT_EQ(timed.Ra(), 0x002410E8u);
  EXPECT_EQ(timed.Arg(3), kTestSp - 128 + 16u);
  EXPECT_EQ(timed.windows[0], GetBytes(0x00436A10, 16));
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[0].Ra(), 0x002410F4u);

  Put8(kTimed + 112, 3);
  EXPECT_EQ(Step(game::kPageOne), std::vector<u32>{0x00241104});
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[1].Ra(), 0x00241118u);
  Put8(kTimed + 112, 0);
  EXPECT_EQ(Step(game::kPageOne), std::vector<u32>{0x00241104});
  EXPECT_EQ(Made(), 5u);

  // The snapshot includes the box row at 0x00436A20. The page lowers the fourth float by 16, from
  // 100.75 to 84.75, and has to do so in its stack copy: changing the row itself would shrink the
  // box on each visit.
  Put8(kTimed + 112, 1);
  Put8(kWidget + 68, 1);
  const MemorySnapshot before({{kC, 0x700}, {0x00436A20, 16}});
  EXPECT_EQ(Step(game::kPageOne), std::vector<u32>{0x00241104});
  ASSERT_TRUE(CallsInclude(stand_ins_, {game::kPopupMake, game::kSound}));
  const auto& popup = stand_ins_.Calls(game::kPopupMake)[0];
  EXPECT_EQ(popup.Ra(), 0x0024117Cu);
  EXPECT_EQ(popup.Arg(0), kTestSp - 128);
  EXPECT_EQ(popup.Arg(1), 1u);
  EXPECT_EQ(popup.Arg(2), kTestSp - 128 + 32u);
  EXPECT_EQ(popup.Arg(3), 0xFFFFFFFFFFFFFFFFull);
  std::vector<u8> box = GetBytes(0x00436A20, 12);
  for (int i = 0; i < 4; ++i) box.push_back(static_cast<u8>(Bits(84.75f) >> 8 * i));
  EXPECT_EQ(popup.windows[0], box) << "the copy's fourth float less 16";
  // The popup's list has one entry of two words: -1 and the address of a text. The argument 1
  // before it is the number of entries, as the popup with two of them in the first submenu's build
  // test shows.
  EXPECT_EQ(popup.windows[1], (std::vector<u8>{0xFF, 0xFF, 0xFF, 0xFF, 0x28, 0x6B, 0x42, 0x00}));
  const auto& sound = stand_ins_.Calls(game::kSound)[0];
  EXPECT_EQ(sound.Ra(), 0x0024118Cu);
  EXPECT_EQ(sound.Arg(0), 1017u);
  EXPECT_EQ(sound.Arg(1), 127u);
  EXPECT_EQ(Get32(kC + 108), kPopup);
  // Phase 7 stands for "popup open" in both the control cell and the widget, so the widget doesn't
  // take the buttons meant for the popup. The result step sets both back to 1 once the popup has
  // closed.
  EXPECT_EQ(Get8(kC + 129), 7u);
  EXPECT_EQ(Get8(kWidget + 68), 7u);
  EXPECT_EQ(Get32(kC + 4), 0x002415E0u);
  EXPECT_EQ(Get8(kC + 133), 0u);
  EXPECT_EQ(before.ChangesOutside({{kC + 108, 4}, {kC + 129, 1}, {kWidget + 68, 1}, {kC + 4, 4}, {kC + 133, 1}}),
            "");

  // The page entered again: the plain completion.
  Put32(kC + 4, game::kPageOne);
  // The phase is cleared and the routine put back by hand, as a new visit to the page would. With
  // +133 now zero the page ends with phase 1, and the counts of popups and sounds stay at one.
  Put8(kC + 129, 0);
  Step(game::kPageOne);
  EXPECT_EQ(Get8(kC + 129), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kPopupMake).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kSound).size(), 1u);
}

// In mode 0 there is an option cell already, at word +104, so none is made and that word is handed
// to the widget. The timed cell is ready from the start, yet the first call only makes the widget;
// the second one finds the timed cell in state 1 and finishes. Byte +133 keeps its 1.
TEST_F(Pages, PageOneInModeZeroHandsOnTheChoiceAndWaitsForTheTimedCellItHasAlready) {
  Put8(kC + 125, 0);
  Put8(kC + 126, 0);
  Put32(kC + 104, 0x01234560);
  Put32(kC + 100, kTimed);
  Put8(kTimed + 112, 1);
  Step(game::kPageOne);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kTwoOptionMake}));
  const auto& widget = stand_ins_.Calls(game::kTwoOptionMake)[0];
  const std::vector<u64> wargs = {0, 0x01234560, kC + 126, kC + 127, kC + 16, kC + 124, kC + 131, kC + 129};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(widget.Arg(n), wargs[n]) << "argument " << n;
  EXPECT_EQ(Step(game::kPageOne), std::vector<u32>{});
  EXPECT_EQ(Get8(kC + 129), 1u);
  EXPECT_EQ(Get32(kC + 4), 0x002415E0u);
  EXPECT_EQ(Get8(kC + 133), 1u) << "no popup in mode 0";
  EXPECT_EQ(Made(), 1u);
}

// Page 2 passes more arguments than fit in registers. The first frame makes the widget and clears
// the two halfwords at +120 and +122; the timed cell is looked at from the second frame on.
TEST_F(Pages, PageTwoBuildsItsWidgetWithTheStackArgumentsThenWaitsForTheTimedCell) {
  Put8(kC + 125, 1);
  Put8(kC + 126, 0xFF);
  Put8(kC + 127, 0x81);
  Put32(kC + 104, 0x01234560);
  Put16(kC + 120, 0x1234);
  Put16(kC + 122, 0x5678);
  Put32(kC + 100, kTimed);
  Put8(kTimed + 112, 1);
  Step(game::kPageTwo);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kPageTwoMake}));
  const auto& make = stand_ins_.Calls(game::kPageTwoMake)[0];
  EXPECT_EQ(make.Ra(), 0x00241280u);
  // Byte +127 is passed by value and read as signed, so 0x81 arrives as 0xFFFFFFFFFFFFFF81. Byte
  // +126 is passed by address, so its 0xFF plays no part in the arguments.
  const std::vector<u64> args = {1, 0xFFFFFFFFFFFFFF81ull, 0x01234560, kGroupCell, kC + 126, kC + 127, kC + 48,
                                 kC + 124};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(make.Arg(n), args[n]) << "argument " << n;
  // The four stack arguments take eight bytes each, which is why they are found at words 0, 2, 4
  // and 6. The last two are addresses in the control cell: byte +132 for the second text and the
  // phase byte +129.
  EXPECT_EQ(make.Word(0), 0u);
  EXPECT_EQ(make.Word(2), 0u);
  EXPECT_EQ(make.Word(4), kC + 132);
  EXPECT_EQ(make.Word(6), kC + 129);
  EXPECT_EQ(Get16(kC + 120), 0u);
  EXPECT_EQ(Get16(kC + 122), 0u);
  EXPECT_EQ(Get32(kC + 96), kWidget);
  EXPECT_NE(Get32(kC + 4), 0x002415E0u) << "the timed cell is not looked at in the widget's frame";
  Put8(kTimed + 112, 3);
  Step(game::kPageTwo);
  ASSERT_EQ(stand_ins_.Calls(game::kBoxAppear).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[0].Ra(), 0x002412A0u);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[0].Arg(0), kTimed);
  Put8(kTimed + 112, 1);
  Step(game::kPageTwo);
  EXPECT_EQ(Get8(kC + 129), 1u);
  EXPECT_EQ(Get32(kC + 4), 0x002415E0u);
}

// A maker that returns zero leaves the widget word at zero, which is the very condition for making
// the widget. The next frame therefore asks again, and no separate retry state is needed.
TEST_F(Pages, AFullPoolLeavesTheWidgetWordZeroForTheNextFrame) {
  stand_ins_.Add(game::kChooserMake, StandIns::Returns(0));
  Put32(kC + 88, 0);
  Step(game::kPageZero);
  EXPECT_EQ(Get32(kC + 88), 0u);
  Step(game::kPageZero);
  EXPECT_EQ(stand_ins_.Calls(game::kChooserMake).size(), 2u);
}

// ---- the first submenu's set-up and build step ----

TEST(FirstSetUp, TakesTheCellBuildsTheVariantThreeGroupAndClearsTheSlots) {
  Rows rows({game::kFirstSetUp});
  StandIns stand_ins;
  constexpr u32 kCell = 0x01000400;
  Poison(kCell, 256);
  stand_ins.Add(game::kTakeCell, StandIns::Returns(kCell));
  stand_ins.Add(game::kPanelGroup, StandIns::Returns(0x01200000));
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kFirstSetUp, Returns::kWord).v0, kCell);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kTakeCell, game::kPanelGroup}));
  EXPECT_EQ(stand_ins.Calls(game::kTakeCell)[0].Ra(), 0x00241B08u);
  EXPECT_EQ(stand_ins.Calls(game::kTakeCell)[0].Arg(0), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kPanelGroup)[0].Ra(), 0x00241B44u);
  EXPECT_EQ(stand_ins.Calls(game::kPanelGroup)[0].Arg(0), 3u);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00241B58, 0x00241B58}));
  std::vector<u8> cell(256, 0xCD);
  cell[0] = 0;
  auto word = [&](u32 at, u32 v) {
    for (u32 i = 0; i < 4; ++i) cell[at + i] = static_cast<u8>(v >> 8 * i);
  };
  word(4, game::kFirstBuild);
  word(16, 0x01200000);
  for (u32 at = 20; at < 60; at += 4) word(at, 0);
  cell[64] = cell[65] = cell[66] = 0;
  cell[67] = 1;
  EXPECT_EQ(GetBytes(kCell, 256), cell) << "word +60 untouched";
}

class FirstBuild : public testing::Test {
 protected:
  static constexpr u32 kCell = 0x01000000, kGroupCell = 0x01000100, kGroupFrame = 0x01000200;
  static constexpr u32 kFrame = 0x01000300, kPopup = 0x01000400, kLabels = 0x01010000;
  // Clears the words from +20 to +60 that the build step tests or fills in. The panel frame's
  // state is zero, which lets the build go on.
  void SetUp() override {
    Poison(kCell, 0x500, 0x11);
    for (u32 at = 20; at < 64; at += 4) Put32(kCell + at, 0);
    Put32(kCell + 4, game::kFirstBuild);
    Put32(kCell + 16, kGroupCell);
    Put32(kGroupCell + 44, kGroupFrame);
    Put8(kGroupFrame + 112, 0);
    // The five boxes.
    for (u32 b = 0; b < 5; ++b) {
      // Box b is (100 + b, 50.5 + 10b, 200.25 + b, 70 + 10b), so no two boxes share a number in
      // the same place and the expected coordinates tell which box a label was built from.
      PutWords(0x00436A30 + 16 * b, {Bits(100.0f + b), Bits(50.5f + 10 * b), Bits(200.25f + b), Bits(70.0f + 10 * b)});
    }
    // Returns a new cell address per call: kLabels + 256, + 512 and so on, in the order of the
    // calls. Setting labels_ to zero makes it return zero each time, which plays a pool without a
    // free cell.
    stand_ins_.Add(game::kLabel, [this](Context& c) { c.gpr[kV0] = labels_ == 0 ? 0 : kLabels + 256 * labels_++; });
    stand_ins_.Add(game::kLabelAppear);
    stand_ins_.Add(game::kBoxCell, StandIns::Returns(kFrame));
    stand_ins_.Add(game::kBoxAppear);
    stand_ins_.Add(game::kSound);
    stand_ins_.Add(game::kPopupMake, StandIns::Returns(kPopup));
    stand_ins_.Capture(game::kLabel, {StandIns::AtRegister(kA1, 16)});
    stand_ins_.Capture(game::kBoxCell, {StandIns::AtRegister(kA3, 16)});
    stand_ins_.Capture(game::kPopupMake, {StandIns::AtRegister(kA0, 16), StandIns::AtRegister(kA2, 16)});
  }
  // One call of the build step. Each call also checks that the step has saved the caller's f20,
  // f21 and f22 in its 256-byte frame, at +224, +232 and +240, because it keeps coordinates in
  // them across the label calls.
  RecordList<u32> Step() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kCell});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kFirstBuild);
    EXPECT_EQ(Get32(kTestSp - 256 + 224), FloatCanary(20));
    EXPECT_EQ(Get32(kTestSp - 256 + 232), FloatCanary(21));
    EXPECT_EQ(Get32(kTestSp - 256 + 240), FloatCanary(22));
    return heads.Heads();
  }
  // Turns four floats into the sixteen bytes they take in guest memory, low byte first, for
  // comparison with the captured windows.
  static std::vector<u8> Box(float x0, float y0, float x1, float y1) {
    std::vector<u8> out;
    for (float f : {x0, y0, x1, y1}) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(Bits(f) >> 8 * i));
    }
    return out;
  }
  // Compares one label call with its expected return address, column, text, highlight and box.
  // Argument 1 is left out of the loop because its address differs between call sites; what it
  // points to is compared instead.
  void ExpectLabel(size_t n, u32 ra, u32 x, u32 text, u32 flag, const std::vector<u8>& box) {
    SCOPED_TRACE("label " + std::to_string(n));
    const auto& call = stand_ins_.Calls(game::kLabel)[n];
    EXPECT_EQ(call.Ra(), ra);
    const std::vector<u64> args = {0, 0, 1, x, 5, text, 0, flag};  // a1: the box, checked by its bytes
    for (int i : {0, 2, 3, 4, 5, 6, 7}) EXPECT_EQ(call.Arg(i), args[i]) << "argument " << i;
    EXPECT_EQ(call.windows[0], box);
  }
  Rows rows_{game::kFirstBuild};
  StandIns stand_ins_;
  u32 labels_ = 1;
};

// Three build frames and a wait: row 0 with its two options, row 1 with its two options, the
// frame, then the popup when the frame's state is 1. Spreading the work over calls is what the
// zero words are for, since each call builds the first group that is still missing.
TEST_F(FirstBuild, BuildsOneGroupAFrameThenOpensThePopupOnceTheFrameIsShown) {
  EXPECT_EQ(Step(), (std::vector<u32>{0x00241CC0, 0x00241CC0}));
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kLabel, game::kLabelAppear, game::kLabel, game::kLabelAppear, game::kLabel,
                                    game::kLabelAppear}));
  // Label 0 uses box 1 as it is, (101, 60.5, 201.25, 80). Row 1's label further down is the same
  // box 32 lower, 92.5 to 112, and its options are 32 below those of row 0, 80.5 to 112.5.
  ExpectLabel(0, 0x00241C90, 8, 0x00426C50, 1, Box(101, 60.5f, 201.25f, 80));
  ExpectLabel(1, 0x00241CEC, 15, 0x00426CB0, 1, Box(103, 80.5f, 203.25f, 100));
  ExpectLabel(2, 0x00241CEC, 27, 0x00426CD0, 0, Box(310, 80.5f, 412, 100));
  EXPECT_EQ(stand_ins_.Calls(game::kLabel)[0].Arg(1), kTestSp - 256 + 16);
  EXPECT_EQ(stand_ins_.Calls(game::kLabel)[1].Arg(1), kTestSp - 256 + 48);
  // A reference to the recorded list, not a copy, so the indexes 3 to 5 further down see the calls
  // that the next step makes.
  const auto& appear = stand_ins_.Calls(game::kLabelAppear);
  const u32 appear_ras[] = {0x00241CA4, 0x00241CFC, 0x00241CFC};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(appear[i].Ra(), appear_ras[i]);
    EXPECT_EQ(appear[i].Arg(0), kLabels + 256u * (i + 1));
  }
  EXPECT_EQ(Get32(kCell + 24), kLabels + 256);
  EXPECT_EQ(Get32(kCell + 36), kLabels + 512);
  EXPECT_EQ(Get32(kCell + 40), kLabels + 768);
  EXPECT_EQ(Get32(kCell + 28), 0u);

  EXPECT_EQ(Step(), (std::vector<u32>{0x00241DD0, 0x00241DD0}));
  ExpectLabel(3, 0x00241D74, 8, 0x00426C90, 0, Box(101, 92.5f, 201.25f, 112));
  // The options of row 1 are made in the order +48, +44: the first one made belongs to setting
  // value 0. The highlight numbers passed over both frames, 1, 1, 0 and then 0, 2, 0, are those
  // the choose step gives for row 0 with both settings at 0, so nothing flickers when it takes
  // over.
  ExpectLabel(4, 0x00241DFC, 33, 0x00426D30, 2, Box(310, 112.5f, 412, 132));
  ExpectLabel(5, 0x00241DFC, 39, 0x00426D34, 0, Box(204, 112.5f, 306, 132));
  EXPECT_EQ(appear[3].Ra(), 0x00241D88u);
  EXPECT_EQ(appear[4].Ra(), 0x00241E0Cu);
  EXPECT_EQ(appear[5].Ra(), 0x00241E0Cu);
  EXPECT_EQ(Get32(kCell + 28), kLabels + 1024);
  EXPECT_EQ(Get32(kCell + 48), kLabels + 1280);
  EXPECT_EQ(Get32(kCell + 44), kLabels + 1536);
  EXPECT_EQ(Get32(kCell + 20), 0u);

  EXPECT_EQ(Step(), std::vector<u32>{});
  const auto& timed = stand_ins_.Calls(game::kBoxCell)[0];
  EXPECT_EQ(timed.Ra(), 0x00241E5Cu);
  const std::vector<u64> targs = {0, 0, 0, kTestSp - 256, 0x57D96, 1000000, 0};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(timed.Arg(n), targs[n]) << "argument " << n;
  EXPECT_EQ(timed.windows[0], Box(100, 50.5f, 200.25f, 70));
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[0].Ra(), 0x00241E68u);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[0].Arg(0), kFrame);
  EXPECT_EQ(Get32(kCell + 20), kFrame);

  // The frame's other states leave the build waiting. State 3 is among them, unlike in the page
  // routines, which start their timed cell again in that state.
  for (u8 phase : {0, 2, 3}) {
    Put8(kFrame + 112, phase);
    const MemorySnapshot before({{kCell, 0x500}});
    Step();
    EXPECT_EQ(before.Describe(), "") << "frame phase " << int(phase);
  }
  // Six labels, six label starts, the frame and its start make 14 calls. The check comes before
  // the popup so that a call too many during the waiting frames is noticed here.
  EXPECT_EQ(stand_ins_.Order().size(), 14u);
  Put8(kFrame + 112, 1);
  const MemorySnapshot before({{kCell, 0x500}, {0x00436A30, 80}});
  Step();
  ASSERT_TRUE(CallsInclude(stand_ins_, {game::kSound, game::kPopupMake}));
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), 0x00241E88u);
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(0), 1017u);
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(1), 127u);
  const auto& popup = stand_ins_.Calls(game::kPopupMake)[0];
  EXPECT_EQ(popup.Ra(), 0x00241EBCu);
  EXPECT_EQ(popup.Arg(0), kTestSp - 256 + 64);
  EXPECT_EQ(popup.Arg(1), 2u);
  EXPECT_EQ(popup.Arg(2), kTestSp - 256 + 80);
  EXPECT_EQ(popup.Arg(3), 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(popup.windows[0], Box(104, 90.5f, 204.25f, 110));
  EXPECT_EQ(popup.windows[1], (std::vector<u8>{0xFF, 0xFF, 0xFF, 0xFF, 0x50, 0x6D, 0x42, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                               0x70, 0x6D, 0x42, 0x00}));
  // The build step hands over by writing phase 7, the choose step's address and the popup's
  // address in one call. The phase must be 7 and not 1, because the choose step would otherwise
  // take button presses while the opening popup is still up.
  EXPECT_EQ(Get8(kCell + 65), 7u);
  EXPECT_EQ(Get32(kCell + 4), 0x00241F08u);
  EXPECT_EQ(Get32(kCell + 60), kPopup);
  EXPECT_EQ(before.ChangesOutside({{kCell + 65, 1}, {kCell + 4, 4}, {kCell + 60, 4}}), "");
}

// States 2, 3, 7 and 0x80 of the panel group's frame each stop the step before it makes a label.
// 0x80 belongs to the refused ones, so the byte has to be compared as unsigned.
TEST_F(FirstBuild, AClosingGroupFrameStopsTheBuild) {
  for (u8 phase : {2, 3, 7, 0x80}) {
    Put8(kGroupFrame + 112, phase);
    const MemorySnapshot before({{kCell, 0x500}});
    Step();
    EXPECT_EQ(before.Describe(), "");
  }
  EXPECT_TRUE(stand_ins_.Order().empty());
}

// With no free cell the three label words stay zero and no start call is made on a zero address.
// The next step builds row 0 again from its first label. The second half marks both rows as built
// with dummy words and shows that a failed frame isn't started either.
TEST_F(FirstBuild, AFullPoolStoresZeroWithoutAStartAndTheGroupIsBuiltAgain) {
  labels_ = 0;  // every label maker call finds its pool full
  Step();
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kLabel, game::kLabel, game::kLabel}));
  for (u32 at : {24u, 36u, 40u}) EXPECT_EQ(Get32(kCell + at), 0u);
  Step();
  ASSERT_EQ(stand_ins_.Calls(game::kLabel).size(), 6u);
  EXPECT_EQ(stand_ins_.Calls(game::kLabel)[3].Ra(), 0x00241C90u) << "row 0 again";
  stand_ins_.Add(game::kBoxCell, StandIns::Returns(0));
  PutWords(kCell + 24, {1, 1, 0, 1, 1, 1, 1});
  Step();
  EXPECT_EQ(stand_ins_.Calls(game::kBoxCell).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear).size(), 0u);
}

// ---- the first submenu's choose step ----

class Choose : public testing::Test {
 protected:
  static constexpr u32 kCell = 0x01000000, kGroupCell = 0x01000100, kFrame = 0x01000200, kPopup = 0x01000300;
  static constexpr u32 kNewPopup = 0x01000400, kLabels = 0x01010000;
  // The six labels: row 0, row 1, then the options at +36, +40, +44, +48.
  static u32 Label(u32 slot) { return kLabels + 256 * slot; }
  // Puts the cell into the state in which the rows take input: all labels made, phase 1, row 0,
  // the opening mark cleared, no button held. The words at +32, +52 and +56 are zero, as the build
  // step leaves them.
  void SetUp() override {
    Poison(kCell, 0x500, 0x11);
    Poison(kLabels, 0x1000, 0x11);
    Poison(game::kUp, 16, 0);
    Put32(kCell + 16, kGroupCell);
    Put32(kCell + 20, kFrame);
    PutWords(kCell + 24, {Label(24), Label(28), 0, Label(36), Label(40), Label(44), Label(48), 0, 0, kPopup});
    Put8(kCell + 64, 0);
    Put8(kCell + 65, 1);
    Put8(kCell + 67, 0);
    Put8(game::kLevelOff, 0);
    Put8(game::kSettingRow1, 0);
    PutWords(0x00436A80, {Bits(120.0f), Bits(140.0f), Bits(520.0f), Bits(260.0f)});
    stand_ins_.Add(game::kSound);
    stand_ins_.Add(game::kPopupMake, StandIns::Returns(kNewPopup));
    stand_ins_.Add(game::kItemSlots);
    stand_ins_.Capture(game::kPopupMake, {StandIns::AtRegister(kA0, 16), StandIns::AtRegister(kA2, 8)});
  }
  RecordList<u32> Step() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kCell});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kFirstChoose);
    return heads.Heads();
  }
  // The highlights of row labels 0, 1 and the options +36, +40, +48, +44.
  std::vector<u32> Highlights() const {
    // Lists the options in value order, which for row 1 means +48 before +44. Positions 2 and 3
    // are thus row 0's options for the values 0 and 1, and positions 4 and 5 are row 1's.
    std::vector<u32> h;
    for (u32 slot : {24u, 28u, 36u, 40u, 48u, 44u}) h.push_back(Get8(Label(slot) + 25));
    return h;
  }
  Rows rows_{game::kFirstChoose};
  StandIns stand_ins_;
};

// Button bytes count the frames a button has been held. The remaining fields give the row and both
// settings before and after the step, whether a sound is played, and the loop heads that show
// which branch acted.
struct InputCase {
  const char* name;
  u8 up, down, left, right, row, setting0, setting1;
  u8 row_after, setting0_after, setting1_after;
  bool sound;
  std::vector<u32> input_heads;
};
// A button acts at count 1, then at 24, 30, 36 and so on in steps of 6; 252 = 24 + 38 * 6 acts,
// while 23, 29 and 254 don't. A setting becomes 1 minus its value, so 0 and 1 change places and 5
// becomes -4, stored as 0xFC. On row 3 the sound is played but no setting changes.
const InputCase kInputCases[] = {
    {"down on row 0", 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, true, {0x00241FC0, 0x00241FF0}},
    {"down on row 1 wraps", 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, true, {0x00241FC0, 0x00241FF0}},
    {"up on row 0 wraps", 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, true, {0x00242028, 0x00242054}},
    {"down before up", 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, true, {0x00241FC0, 0x00241FF0}},
    {"down held 23 frames", 0, 23, 0, 0, 0, 0, 0, 0, 0, 0, false, {}},
    {"down held 24 frames", 0, 24, 0, 0, 0, 0, 0, 1, 0, 0, true, {0x00241FC0, 0x00241FF0}},
    {"down held 29 frames", 0, 29, 0, 0, 0, 0, 0, 0, 0, 0, false, {}},
    {"down held 30 frames", 0, 30, 0, 0, 0, 0, 0, 1, 0, 0, true, {0x00241FC0, 0x00241FF0}},
    {"up held 254 frames", 254, 0, 0, 0, 1, 0, 0, 1, 0, 0, false, {}},
    {"up held 252 frames", 252, 0, 0, 0, 1, 0, 0, 0, 0, 0, true, {0x00242028, 0x00242054}},
    {"right on row 0", 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, true, {0x00242090, 0x002420C8}},
    {"left on row 1", 0, 0, 1, 0, 1, 1, 1, 1, 1, 0, true, {0x00242090, 0x002420C8}},
    {"left and right toggle once", 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, true, {0x00242090, 0x002420C8}},
    {"left held 36 frames", 0, 0, 36, 0, 0, 0, 0, 0, 1, 0, true, {0x00242090, 0x002420C8}},
    {"a setting of 5", 0, 0, 0, 1, 1, 0, 5, 1, 0, 0xFC, true, {0x00242090, 0x002420C8}},
    {"row 3 toggles nothing", 0, 0, 0, 1, 3, 0, 0, 3, 0, 0, true, {0x00242090, 0x002420C8}},
    {"down before right", 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, true, {0x00241FC0, 0x00241FF0}},
};

class ChooseInput : public Choose, public testing::WithParamInterface<InputCase> {};
INSTANTIATE_TEST_SUITE_P(Pads, ChooseInput, ::testing::ValuesIn(kInputCases));

// At most one direction acts per step, in the order down, up, then left or right. Some cases have
// the same result for two branches, such as down or up from row 0 of 2, so the loop heads and the
// sound call's return address are compared as well.
TEST_P(ChooseInput, TakesTheFirstActionThatActsWithKeyRepeat) {
  const InputCase& k = GetParam();
  SCOPED_TRACE(k.name);
  PutBytes(game::kUp, {k.up, k.down, k.left, k.right});
  Put8(kCell + 64, k.row);
  Put8(game::kLevelOff, k.setting0);
  Put8(game::kSettingRow1, k.setting1);
  std::vector<u32> heads = k.input_heads;
  // The highlight pass follows the input on each call, whether or not a button acted: for each of
  // the two rows one outer head and two inner ones, one per option.
  for (u32 i = 0; i < 2; ++i) heads.insert(heads.end(), {0x00242138, 0x002421A8, 0x002421A8});
  EXPECT_EQ(Step(), heads);
  EXPECT_EQ(Get8(kCell + 64), k.row_after);
  EXPECT_EQ(Get8(game::kLevelOff), k.setting0_after);
  EXPECT_EQ(Get8(game::kSettingRow1), k.setting1_after);
  if (k.sound) {
    ASSERT_TRUE(CallsAre(stand_ins_, {game::kSound}));
    // The first head tells which branch ran, and each branch has its own sound call. Left and
    // right share a branch and thus a return address.
    const u32 ra = k.input_heads[0] == 0x00241FC0   ? 0x00241FCC
                   : k.input_heads[0] == 0x00242028 ? 0x00242034
                                                    : 0x002420D0;
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), ra);
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(0), 1001u);
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(1), 127u);
  } else {
    EXPECT_TRUE(stand_ins_.Order().empty());
  }
}

// The label of the selected row gets 1 and the other one 0. The option that matches a row's
// setting gets 1 in the selected row and 2 in the other; the rest get 0. A setting of 5 or 0xFF
// matches neither option, so the whole row of options is dark, as the last case shows.
TEST_F(Choose, TheHighlightFollowsTheRowAndTheSettings) {
  struct Case {
    u8 row, s0, s1;
    std::vector<u32> highlights;
  };
  const Case cases[] = {
      {0, 0, 0, {1, 0, 1, 0, 2, 0}},
      {1, 0, 0, {0, 1, 2, 0, 1, 0}},
      {0, 1, 1, {1, 0, 0, 1, 0, 2}},
      {1, 5, 0xFF, {0, 1, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    Put8(kCell + 64, k.row);
    Put8(game::kLevelOff, k.s0);
    Put8(game::kSettingRow1, k.s1);
    const MemorySnapshot before({{kCell, 0x500}, {kLabels, 0x1000}});
    Step();
    EXPECT_EQ(Highlights(), k.highlights) << "row " << int(k.row);
    std::initializer_list<std::pair<u32, u32>> allowed = {{Label(24) + 25, 1}, {Label(28) + 25, 1},
                                                          {Label(36) + 25, 1}, {Label(40) + 25, 1},
                                                          {Label(44) + 25, 1}, {Label(48) + 25, 1}};
    EXPECT_EQ(before.ChangesOutside(allowed), "");
  }
  // The frame's locals: the box copy and, last, row 1's two option labels.
  EXPECT_EQ(GetBytes(kTestSp - 128, 16), GetBytes(0x00436A80, 16));
  // The step copies row 1's option labels into a small table on the stack, indexed by the
  // setting's value. It holds +48 for value 0 and +44 for value 1, the reverse of their order in
  // the cell.
  EXPECT_EQ(Get32(kTestSp - 128 + 32), Label(48));
  EXPECT_EQ(Get32(kTestSp - 128 + 36), Label(44));
}

// Moving the row and confirming aren't exclusive here. The move comes first, so the highlight
// already shows row 1 when the popup opens. Phase 7 then keeps the rows from taking input, and +67
// stays 0 so that the popup's answer will count.
TEST_F(Choose, DownAndCrossOnOneFrameMoveTheRowThenOpenTheConfirmation) {
  Put8(game::kDown, 1);
  Put8(game::kPadCross, 1);
  Step();
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kSound, game::kPopupMake, game::kSound, game::kItemSlots}));
  EXPECT_EQ(Get8(kCell + 64), 1u);
  EXPECT_EQ(Highlights(), (std::vector<u32>{0, 1, 2, 0, 1, 0}));
  const auto& popup = stand_ins_.Calls(game::kPopupMake)[0];
  EXPECT_EQ(popup.Ra(), 0x00242234u);
  EXPECT_EQ(popup.Arg(0), kTestSp - 128);
  EXPECT_EQ(popup.Arg(1), 1u);
  EXPECT_EQ(popup.Arg(2), kTestSp - 128 + 16);
  EXPECT_EQ(popup.Arg(3), 0u);
  EXPECT_EQ(popup.windows[0], GetBytes(0x00436A80, 16));
  EXPECT_EQ(popup.windows[1], (std::vector<u8>{0xFF, 0xFF, 0xFF, 0xFF, 0xB0, 0x6D, 0x42, 0x00}));
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[1].Ra(), 0x00242244u);
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[1].Arg(0), 1017u);
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[1].Arg(1), 127u);
  const auto& items = stand_ins_.Calls(game::kItemSlots)[0];
  EXPECT_EQ(items.Ra(), 0x00242320u);
  const std::vector<u64> args = {kGroupCell, ~0ull, ~0ull, 0, 3, ~0ull};
  for (int n = 0; n < 6; ++n) EXPECT_EQ(items.Arg(n), args[n]) << "argument " << n;
  EXPECT_EQ(Get32(kCell + 60), kNewPopup);
  EXPECT_EQ(Get8(kCell + 65), 7u);
  EXPECT_EQ(Get8(kCell + 67), 0u);
}

// Confirming has no key repeat: circle held for 2 frames and cross for 30 do nothing, although 30
// would repeat a direction button. As soon as circle is at 1 the popup opens, with the long-held
// cross still down.
TEST_F(Choose, CircleHeldLongerDoesNotOpenTheConfirmation) {
  Put8(game::kPadCircle, 2);
  Put8(game::kPadCross, 30);
  Step();
  EXPECT_TRUE(stand_ins_.Order().empty());
  Put8(game::kPadCircle, 1);
  Step();
  EXPECT_EQ(stand_ins_.Calls(game::kPopupMake).size(), 1u);
}

// A popup that may have closed, with the panel group's phase and the answer. Answer 0 closes the
// screen, while 1 and -1 go back to the rows. The opening mark matters before the answer does,
// because the opening popup's answer has no meaning.
struct PopupCase {
  const char* name;
  u8 group_phase, popup_state, opening;
  i8 answer;
  char outcome;  // 'n' nothing, 'o' opening popup closed, 'b' back to the rows, 'c' the screen closes
  std::vector<u32> heads;
};
// clang-format off
const PopupCase kPopupCases[] = {
    {"group not shown", 0, 3, 1, 0, 'n', {}},
    {"popup not closed", 1, 2, 1, 0, 'n', {}},
    {"opening popup closed", 1, 3, 1, 0, 'o', {}},
    {"cancelled", 1, 3, 0, -1, 'b', {}},
    {"answer 1", 1, 3, 0, 1, 'b', {0x002422F0}},
    {"answer 0", 1, 3, 0, 0, 'c', {0x00242358, 0x00242358}},
    {"answer 0, group not shown", 3, 3, 0, 0, 'n', {}},
};
// clang-format on

class ChoosePopup : public Choose, public testing::WithParamInterface<PopupCase> {};
INSTANTIATE_TEST_SUITE_P(Popups, ChoosePopup, ::testing::ValuesIn(kPopupCases));

// Phase 7 acts only when the group's phase is 1 and the popup's state is 3; the cases fail one
// condition at a time. In each acting case the popup is halted and its word cleared in the same
// step, so the answer can't be taken twice.
TEST_P(ChoosePopup, ActsOnTheClosedPopupOnceTheGroupIsShown) {
  const PopupCase& k = GetParam();
  SCOPED_TRACE(k.name);
  Put8(kCell + 65, 7);
  Put8(kCell + 67, k.opening);
  Put8(kGroupCell + 49, k.group_phase);
  Put8(kPopup + 27, k.popup_state);
  Put8(kPopup + 25, static_cast<u8>(k.answer));
  const MemorySnapshot before({{kCell, 0x500}, {kLabels, 0x1000}, {game::kLevelOff, 0x200}});
  EXPECT_EQ(Step(), k.heads);
  switch (k.outcome) {
    case 'n':
      EXPECT_EQ(before.Describe(), "");
      EXPECT_TRUE(stand_ins_.Order().empty());
      break;
    case 'o':
      // The opening popup has no answer to act on. The step clears the mark at +67 and goes to
      // phase 1, without a call for the item slots.
      EXPECT_EQ(Get8(kPopup + 2), 1u);
      EXPECT_EQ(Get32(kCell + 60), 0u);
      EXPECT_EQ(Get8(kCell + 65), 1u);
      EXPECT_EQ(Get8(kCell + 67), 0u);
      EXPECT_EQ(before.ChangesOutside({{kPopup + 2, 1}, {kCell + 60, 4}, {kCell + 65, 1}, {kCell + 67, 1}}), "");
      EXPECT_TRUE(stand_ins_.Order().empty());
      break;
    case 'b': {
      // Going back to the rows changes the item slots with 10 as the third argument and -1 for the
      // rest, unlike the call made when the confirmation opened, which has 0 and 3. The cell then
      // returns to phase 1.
      EXPECT_EQ(Get8(kPopup + 2), 1u);
      EXPECT_EQ(Get32(kCell + 60), 0u);
      EXPECT_EQ(Get8(kCell + 65), 1u);
      ASSERT_TRUE(CallsAre(stand_ins_, {game::kItemSlots}));
      const auto& items = stand_ins_.Calls(game::kItemSlots)[0];
      EXPECT_EQ(items.Ra(), 0x00242320u);
      const std::vector<u64> args = {kGroupCell, ~0ull, 10, ~0ull, ~0ull, ~0ull};
      for (int n = 0; n < 6; ++n) EXPECT_EQ(items.Arg(n), args[n]) << "argument " << n;
      EXPECT_EQ(before.ChangesOutside({{kPopup + 2, 1}, {kCell + 60, 4}, {kCell + 65, 1}}), "");
      break;
    }
    default: {
      EXPECT_EQ(Get8(kPopup + 2), 1u);
      EXPECT_EQ(Get32(kCell + 60), 0u);
      // Closing the screen asks everything on it to leave: byte +48 of the group, byte +24 of each
      // of the six labels and byte +113 of the frame. Phase 2 then waits for the frame to finish,
      // which the next test follows.
      EXPECT_EQ(Get8(kGroupCell + 48), 1u);
      for (u32 slot : {24u, 28u, 36u, 40u, 44u, 48u}) EXPECT_EQ(Get8(Label(slot) + 24), 1u) << slot;
      EXPECT_EQ(Get8(kFrame + 113), 1u);
      EXPECT_EQ(Get8(kCell + 65), 2u);
      EXPECT_TRUE(stand_ins_.Order().empty());
      EXPECT_EQ(before.ChangesOutside({{kPopup + 2, 1},
                                       {kCell + 60, 4},
                                       {kGroupCell + 48, 1},
                                       {kFrame + 113, 1},
                                       {kCell + 65, 1},
                                       {Label(24) + 24, 1},
                                       {Label(28) + 24, 1},
                                       {Label(36) + 24, 1},
                                       {Label(40) + 24, 1},
                                       {Label(44) + 24, 1},
                                       {Label(48) + 24, 1}}),
                "");
    }
  }
}

// Phase 2 waits until the frame's state is 3. It then sets byte +66, the end byte that the first
// submenu's runner polls, and clears the routine at +4 so that the step isn't entered again. The
// other phases tried, 0, 3 and 0x81, do nothing.
TEST_F(Choose, TheLeavePhaseEndsTheSubmenuOnceTheFrameHasClosed) {
  Put8(kCell + 65, 2);
  for (u8 state : {0, 1, 2, 7}) {
    Put8(kFrame + 112, state);
    const MemorySnapshot before({{kCell, 0x500}});
    Step();
    EXPECT_EQ(before.Describe(), "") << int(state);
  }
  Put8(kFrame + 112, 3);
  const MemorySnapshot before({{kCell, 0x500}});
  Step();
  EXPECT_EQ(Get8(kCell + 66), 1u);
  EXPECT_EQ(Get32(kCell + 4), 0u);
  EXPECT_EQ(before.ChangesOutside({{kCell + 66, 1}, {kCell + 4, 4}}), "");
  for (u8 phase : {0, 3, 0x81}) {
    Put8(kCell + 65, phase);
    const MemorySnapshot other({{kCell, 0x500}, {kLabels, 0x1000}});
    Step();
    EXPECT_EQ(other.Describe(), "") << "phase " << int(phase);
  }
  EXPECT_TRUE(stand_ins_.Order().empty());
}

// ---- the text choice cell ----

TEST(ChooserMake, FillsTheCellAndKeepsAHandedOptionInTheSelectedSlot) {
  Rows rows({game::kChooserMake});
  StandIns stand_ins;
  constexpr u32 kCell = 0x01000400, kSelection = 0x01100000;
  stand_ins.Add(game::kTakeCell, StandIns::Returns(kCell));
  for (u8 selection : {0, 1}) {
    Poison(kCell, 256);
    Put8(kSelection, selection);
    Context ctx = NewGuestContext();
    // The argument order isn't the storage order: the two texts are arguments 3 and 4 but stand
    // first, at +32 and +36, followed by the selection at +40. The rest go to +44, +48 and +52.
    SetArgs(ctx, {kSelection, 0x01200000, 0x01100001, 0x01100010, 0x01100030, 0x01100002, 0x01100003});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kChooserMake, Returns::kWord).v0, kCell);
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x002408D8, 0x002408D8}));
    std::vector<u8> cell(256, 0xCD);
    auto word = [&](u32 at, u32 v) {
      for (u32 i = 0; i < 4; ++i) cell[at + i] = static_cast<u8>(v >> 8 * i);
    };
    word(4, game::kChooserStep);
    for (u32 at = 16; at < 32; at += 4) word(at, 0);
    word(16 + 4 * selection, 0x01200000);
    word(32, 0x01100010);
    word(36, 0x01100030);
    word(40, kSelection);
    word(44, 0x01100001);
    word(48, 0x01100002);
    word(52, 0x01100003);
    cell[56] = cell[57] = cell[58] = 0;
    EXPECT_EQ(GetBytes(kCell, 256), cell) << "selection " << int(selection);
  }
  EXPECT_EQ(stand_ins.Calls(game::kTakeCell)[0].Ra(), 0x00240890u);
  EXPECT_EQ(stand_ins.Calls(game::kTakeCell)[0].Arg(0), 0u);
  stand_ins.Add(game::kTakeCell, StandIns::Returns(0));
  Poison(kCell, 256);
  const MemorySnapshot before({{kCell, 256}});
  EXPECT_EQ(Call(game::kChooserMake, {kSelection, 0x01200000}, Returns::kWord).v0, 0u);
  EXPECT_EQ(before.Describe(), "");
}

class Chooser : public testing::Test {
 protected:
  static constexpr u32 kCell = 0x01000000, kSelection = 0x01000100, kEnable = 0x01000101;
  static constexpr u32 kOption0 = 0x01000200, kOption1 = 0x01000300, kLabel0 = 0x01000400, kLabel1 = 0x01000500;
  // Lays out the cell as the maker leaves it, with four empty slots and state 0. The two scripted
  // makers give different cells for the first and the second call, which lets the test see the
  // order in which they are made.
  void SetUp() override {
    Poison(kCell, 0x600, 0x11);
    Poison(game::kUp, 16, 0);
    PutWords(kCell + 16, {0, 0, 0, 0, 0x01100010, 0x01100030, kSelection, 0x01100001, 0x01100002, kEnable});
    Put8(kCell + 56, 0);
    Put8(kCell + 57, 0);
    Put8(kCell + 58, 0);
    Put8(kSelection, 0);
    Put8(kEnable, 1);
    std::vector<u8> records(32);
    for (u32 i = 0; i < 32; ++i) records[i] = static_cast<u8>(0x60 + i);
    PutBytes(0x004369F0, records);
    stand_ins_.Add(game::kOptionMake, StandIns::Script({StandIns::Returns(kOption0), StandIns::Returns(kOption1)}));
    stand_ins_.Add(game::kLabel, StandIns::Script({StandIns::Returns(kLabel0), StandIns::Returns(kLabel1)}));
    stand_ins_.Add(game::kLabelAppear);
    stand_ins_.Add(game::kSound);
    stand_ins_.Add(game::kOptionMove);
    stand_ins_.Capture(game::kLabel, {StandIns::AtRegister(kA1, 16)});
  }
  // Skips the build frames: all four slots filled and state 1, the state in which the buttons are
  // read.
  void Built() {
    PutWords(kCell + 16, {kOption0, kOption1, kLabel0, kLabel1});
    Put8(kCell + 58, 1);
  }
  RecordList<u32> Step() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kCell});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kChooserStep);
    return heads.Heads();
  }
  Rows rows_{game::kChooserStep};
  StandIns stand_ins_;
};

// Option 0 and label 0 come in one call, then label 1, then option 1, and the fourth call finds
// nothing missing and goes to state 1. Each label gets a flag that says whether it is the selected
// one: with selection 1 that is 0 for label 0 and 1 for label 1.
TEST_F(Chooser, BuildsOptionZeroWithLabelZeroThenLabelOneThenOptionOneThenChooses) {
  Put8(kSelection, 1);
  Step();
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kOptionMake, game::kLabel, game::kLabelAppear}));
  const auto& option = stand_ins_.Calls(game::kOptionMake)[0];
  EXPECT_EQ(option.Ra(), 0x002409E4u);
  const std::vector<u64> oargs = {0, 0x01100010, 0x01100002, 0};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(option.Arg(n), oargs[n]) << "argument " << n;
  const auto& label = stand_ins_.Calls(game::kLabel)[0];
  EXPECT_EQ(label.Ra(), 0x00240A24u);
  const std::vector<u64> largs = {0, kTestSp - 96, 1, 8, 5, 0x00426A28, 0, 0};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(label.Arg(n), largs[n]) << "argument " << n;
  EXPECT_EQ(label.windows[0], GetBytes(0x004369F0, 16));
  EXPECT_EQ(stand_ins_.Calls(game::kLabelAppear)[0].Ra(), 0x00240A74u);
  EXPECT_EQ(stand_ins_.Calls(game::kLabelAppear)[0].Arg(0), kLabel0);
  EXPECT_EQ(Get32(kCell + 16), kOption0);
  EXPECT_EQ(Get32(kCell + 24), kLabel0);

  Step();
  const auto& label1 = stand_ins_.Calls(game::kLabel)[1];
  EXPECT_EQ(label1.Ra(), 0x00240A68u);
  const std::vector<u64> l1args = {0, kTestSp - 96 + 16, 1, 8, 5, 0x00426A48, 0, 1};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(label1.Arg(n), l1args[n]) << "argument " << n;
  EXPECT_EQ(label1.windows[0], GetBytes(0x00436A00, 16));
  EXPECT_EQ(stand_ins_.Calls(game::kLabelAppear)[1].Ra(), 0x00240A74u);
  EXPECT_EQ(Get32(kCell + 28), kLabel1);
  ASSERT_EQ(stand_ins_.Calls(game::kOptionMake).size(), 1u);

  Step();
  const auto& option1 = stand_ins_.Calls(game::kOptionMake)[1];
  EXPECT_EQ(option1.Ra(), 0x00240A98u);
  const std::vector<u64> o1args = {1, 0x01100030, 0x01100002, 0};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(option1.Arg(n), o1args[n]) << "argument " << n;
  EXPECT_EQ(Get32(kCell + 20), kOption1);
  EXPECT_EQ(Get8(kCell + 58), 0u);
  Step();
  EXPECT_EQ(Get8(kCell + 58), 1u);
  EXPECT_EQ(stand_ins_.Order().size(), 6u);
}

// A zero from the option maker doesn't hold up the labels. The next call makes option 0 and, in
// the same call, label 1, so the two lists go forward independently.
TEST_F(Chooser, AFullOptionPoolIsTriedAgainOnTheNextCall) {
  stand_ins_.Add(game::kOptionMake, StandIns::Script({StandIns::Returns(0), StandIns::Returns(kOption0)}));
  Step();
  EXPECT_EQ(Get32(kCell + 16), 0u);
  EXPECT_EQ(Get32(kCell + 24), kLabel0) << "label 0 is made in the same call";
  Step();
  EXPECT_EQ(Get32(kCell + 16), kOption0);
  EXPECT_EQ(Get32(kCell + 28), kLabel1);
}

// Button counts, the enable byte and the selection, with the expected outcome. The enable byte
// belongs to the page and is read through the address in the cell.
struct ChooserCase {
  const char* name;
  u8 up, down, cross, circle, enable, selection;
  char outcome;  // 't' toggled, 'c' confirmed, 'x' cancelled, 'h' highlight only, 'n' nothing at all
  std::vector<u32> heads;
};
// Directions act at 1 and repeat at 24 up to 252 in steps of 6; cross and circle act at 1 alone. A
// direction wins over cross, and cross over circle. The enable byte has to be exactly 1: with 7
// the cell does nothing, and even the highlight isn't refreshed.
const ChooserCase kChooserCases[] = {
    {"up", 1, 0, 0, 0, 1, 0, 't', {}},
    {"down from 1", 0, 1, 0, 0, 1, 1, 't', {}},
    {"up and down", 1, 1, 0, 0, 1, 0, 't', {}},
    {"up held 2", 2, 0, 0, 0, 1, 0, 'h', {}},
    {"up held 24", 24, 0, 0, 0, 1, 0, 't', {}},
    {"up held 25", 25, 0, 0, 0, 1, 0, 'h', {0x00240AE8}},
    {"down held 252, up held 25", 25, 252, 0, 0, 1, 0, 't', {0x00240AE8}},
    {"down held 253", 0, 253, 0, 0, 1, 1, 'h', {0x00240B40}},
    {"up and cross", 1, 0, 1, 0, 1, 0, 't', {}},
    {"cross", 0, 0, 1, 0, 1, 1, 'c', {0x00240B80, 0x00240B80}},
    {"cross and circle", 0, 0, 1, 1, 1, 0, 'c', {0x00240B80, 0x00240B80}},
    {"cross disabled", 0, 0, 1, 0, 0, 0, 'n', {}},
    {"cross held 2", 0, 0, 2, 0, 1, 0, 'h', {}},
    {"circle", 0, 0, 0, 1, 1, 1, 'x', {0x00240C28, 0x00240C28}},
    {"circle disabled", 0, 0, 0, 1, 7, 1, 'n', {}},
};

class ChooserInput : public Chooser, public testing::WithParamInterface<ChooserCase> {};
INSTANTIATE_TEST_SUITE_P(Pads, ChooserInput, ::testing::ValuesIn(kChooserCases));

// Up and down both flip the selection, so one expression covers either. Confirming and cancelling
// set state 2 and leave the rest to later calls. All writes are then held against a list that
// grows with the outcome.
TEST_P(ChooserInput, TogglesConfirmsOrCancelsAndRefreshesTheHighlight) {
  const ChooserCase& k = GetParam();
  SCOPED_TRACE(k.name);
  Built();
  Put8(kSelection, k.selection);
  Put8(kEnable, k.enable);
  PutBytes(game::kUp, {k.up, k.down});
  Put8(game::kPadCross, k.cross);
  Put8(game::kPadCircle, k.circle);
  const MemorySnapshot before({{kCell, 0x600}});
  std::vector<u32> heads = k.heads;
  if (k.outcome != 'n') heads.insert(heads.end(), {0x00240C58, 0x00240C58});
  EXPECT_EQ(Step(), heads);
  if (k.outcome == 'n') {
    EXPECT_EQ(before.Describe(), "");
    EXPECT_TRUE(stand_ins_.Order().empty());
    return;
  }
  const u32 selection = k.outcome == 't' ? 1u - k.selection : k.selection;
  EXPECT_EQ(Get8(kSelection), selection);
  EXPECT_EQ(Get8(kLabel0 + 25), selection == 0 ? 1u : 0u);
  EXPECT_EQ(Get8(kLabel1 + 25), selection == 1 ? 1u : 0u);
  std::vector<std::pair<u32, u32>> allowed = {{kLabel0 + 25, 1}, {kLabel1 + 25, 1}, {kSelection, 1}};
  if (k.outcome == 't') {
    ASSERT_TRUE(CallsAre(stand_ins_, {game::kSound}));
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), 0x00240B28u);
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(0), 1001u);
  } else if (k.outcome == 'c') {
    ASSERT_TRUE(CallsAre(stand_ins_, {game::kSound, game::kOptionMove}));
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), 0x00240B6Cu);
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(0), 1002u);
    // The chosen option is sent to (296, 56), while the other is told to close through its byte
    // +71. A step that swapped the two would move the option that has just been refused.
    const auto& move = stand_ins_.Calls(game::kOptionMove)[0];
    EXPECT_EQ(move.Ra(), 0x00240BE0u);
    const std::vector<u64> args = {k.selection == 0 ? kOption0 : kOption1, 296, 56, 1};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(move.Arg(n), args[n]) << "argument " << n;
    const u32 other = k.selection == 0 ? kOption1 : kOption0;
    EXPECT_EQ(Get8(other + 71), 1u);
    EXPECT_EQ(Get8(kLabel0 + 24), 1u);
    EXPECT_EQ(Get8(kLabel1 + 24), 1u);
    EXPECT_EQ(Get8(kCell + 56), 1u);
    EXPECT_EQ(Get8(kCell + 57), 0u);
    EXPECT_EQ(Get8(kCell + 58), 2u);
    allowed.insert(allowed.end(),
                   {{other + 71, 1}, {kLabel0 + 24, 1}, {kLabel1 + 24, 1}, {kCell + 56, 1}, {kCell + 58, 1}});
  } else if (k.outcome == 'x') {
    ASSERT_TRUE(CallsAre(stand_ins_, {game::kSound}));
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), 0x00240C0Cu);
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(0), 1003u);
    for (u32 cell : {kOption0 + 71, kOption1 + 71, kLabel0 + 24, kLabel1 + 24}) EXPECT_EQ(Get8(cell), 1u);
    EXPECT_EQ(Get8(kCell + 56), 1u);
    EXPECT_EQ(Get8(kCell + 57), 1u);
    EXPECT_EQ(Get8(kCell + 58), 2u);
    allowed.insert(allowed.end(), {{kOption0 + 71, 1}, {kOption1 + 71, 1}, {kLabel0 + 24, 1}, {kLabel1 + 24, 1},
                                   {kCell + 56, 3}});
  } else {
    EXPECT_TRUE(stand_ins_.Order().empty());
  }
  for (const auto& call : stand_ins_.Calls(game::kSound)) EXPECT_EQ(call.Arg(1), 127u);
  // The allowed list is built at run time by outcome, so each changed byte is looked up here by
  // hand: it has to lie inside one of the address and length pairs.
  for (const auto& change : before.Changes()) {
    bool ok = false;
    for (const auto& a : allowed) ok = ok || (change.address >= a.first && change.address < a.first + a.second);
    EXPECT_TRUE(ok) << std::hex << change.address;
  }
}

// State 2 after a cancel goes to 3 at once and leaves +4 as it was. After a confirm it waits until
// byte +68 of the chosen option is 1, then goes to 3 and clears +4. The option not chosen has its
// byte at 1 all along, so a step that watched the wrong option would end too early.
TEST_F(Chooser, ClosingEndsAtOnceAfterACancelAndAfterAConfirmOnceTheOptionRests) {
  Built();
  Put8(kCell + 58, 2);
  Put8(kCell + 57, 1);
  Step();
  EXPECT_EQ(Get8(kCell + 58), 3u);
  EXPECT_EQ(Get32(kCell + 4), 0x11111111u) << "the step word stays after a cancel";
  const MemorySnapshot finished({{kCell, 0x600}});
  Step();
  EXPECT_EQ(finished.Describe(), "");

  Put8(kCell + 58, 2);
  Put8(kCell + 57, 0);
  Put8(kSelection, 1);
  for (u8 rest : {0, 6, 2}) {
    Put8(kOption1 + 68, rest);
    Put8(kOption0 + 68, 1);
    const MemorySnapshot before({{kCell, 0x600}});
    Step();
    EXPECT_EQ(before.Describe(), "") << int(rest);
  }
  Put8(kOption1 + 68, 1);
  Step();
  EXPECT_EQ(Get8(kCell + 58), 3u);
  EXPECT_EQ(Get32(kCell + 4), 0u);
  EXPECT_TRUE(stand_ins_.Order().empty());
  for (u8 state : {4, 0x80, 0xFF}) {
    Put8(kCell + 58, state);
    const MemorySnapshot before({{kCell, 0x600}});
    Step();
    EXPECT_EQ(before.Describe(), "") << int(state);
  }
}

// ---- the two-option cell step ----

constexpr u32 kTwoOption = 0x00240268;

class TwoOption : public testing::Test {
 protected:
  static constexpr u32 kCell = 0x01000000, kBytes = 0x01000100;  // selector, selection, confirmation, gate
  static constexpr u32 kSelector = kBytes, kSelection = kBytes + 1, kConfirm = kBytes + 2, kGate = kBytes + 3;
  static constexpr u32 kOption = 0x01000200, kOptionChild = 0x01000300, kLabel0 = 0x01000400, kLabel1 = 0x01000500;
  static constexpr u32 kPopup = 0x01000600, kNewPopup = 0x01000700;
  // Besides the labels at +20 and +24 the cell holds addresses of bytes that belong to its page:
  // selector, selection, confirmation and gate. The bytes from +68 on are its own state, ready,
  // result, popup level, commit and mode. The gate is open and every other shared byte zero.
  void SetUp() override {
    Poison(kCell, 0x800, 0x11);
    Poison(game::kUp, 16, 0);
    PutWords(kCell + 16, {kOption, 0, 0, 0, 0, 0, 0, 0x01100000, kSelector, kSelection, 0x01100004, kConfirm, kGate});
    PutBytes(kCell + 68, {0, 0, 0, 0, 0, 0});
    PutBytes(kBytes, {0, 0, 0, 1});
    Put32(kOption + 16, kOptionChild);
    PutWords(0x004369E0, {Bits(60.0f), Bits(100.5f), Bits(260.0f), Bits(124.25f)});
    PutWords(game::kBoxRecord, {Bits(150.0f), Bits(200.0f), Bits(490.0f), Bits(300.5f)});
    stand_ins_.Add(game::kLabel, StandIns::Script({StandIns::Returns(kLabel0), StandIns::Returns(kLabel1)}));
    stand_ins_.Add(game::kLabelAppear);
    stand_ins_.Add(game::kSound);
    stand_ins_.Add(game::kPopupMake, StandIns::Returns(kNewPopup));
    stand_ins_.Add(game::kOptionMove);
    stand_ins_.Capture(game::kLabel, {StandIns::AtRegister(kA1, 16)});
    stand_ins_.Capture(game::kPopupMake, {StandIns::AtRegister(kA0, 16), StandIns::AtRegister(kA2, 8)});
  }
  // Skips the build calls: both labels made and state 1. The mode at +73 decides how circle
  // behaves and how the cell leaves.
  void Choosing(u8 mode = 0) {
    Put32(kCell + 20, kLabel0);
    Put32(kCell + 24, kLabel1);
    Put8(kCell + 68, 1);
    Put8(kCell + 73, mode);
  }
  RecordList<u32> Step() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kCell});
    LoopHeads heads(ctx);
    CallGuest(ctx, kTwoOption);
    return heads.Heads();
  }
  static std::vector<u8> Floats(std::initializer_list<float> values) {
    std::vector<u8> out;
    for (float f : values) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(Bits(f) >> 8 * i));
    }
    return out;
  }
  // Compares the nth popup with its text. The box is the row's copy with the fourth float 16 less,
  // 300.5 to 284.5, and the new popup has to be stored at +40, where the answer step looks for it.
  void ExpectPopup(size_t n, u32 ra, u32 text) {
    const auto& popup = stand_ins_.Calls(game::kPopupMake).at(n);
    EXPECT_EQ(popup.Ra(), ra);
    EXPECT_EQ(popup.Arg(1), 1u);
    EXPECT_EQ(popup.Arg(3), 0u);
    EXPECT_EQ(popup.windows[0], Floats({150.0f, 200.0f, 490.0f, 284.5f}));
    std::vector<u8> entry = {0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 4; ++i) entry.push_back(static_cast<u8>(text >> 8 * i));
    EXPECT_EQ(popup.windows[1], entry);
    EXPECT_EQ(Get32(kCell + 40), kNewPopup);
  }
  Rows rows_{kTwoOption};
  StandIns stand_ins_;
};

// One label per call, with the third call finding both and going to state 1. Label i is 40 * i
// lower, so 100.5 to 124.25 becomes 140.5 to 164.25 for the second. The shift is made in the stack
// copy, and the last line shows that the row is unchanged.
TEST_F(TwoOption, BuildsOneLabelACallTheSecondFortyBelowThenChooses) {
  Put8(kSelection, 1);
  EXPECT_EQ(Step(), (std::vector<u32>{0x00240378, 0x00240838}));
  EXPECT_EQ(Step(), (std::vector<u32>{0x00240378, 0x00240378, 0x00240838}));
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kLabel, game::kLabelAppear, game::kLabel, game::kLabelAppear}));
  const auto& labels = stand_ins_.Calls(game::kLabel);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(labels[i].Ra(), 0x00240350u);
    const std::vector<u64> args = {0, kTestSp - 96, 2, 8, 4, 0x00426A88 + 32 * i, 4, i == 1 ? 1u : 0u};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(labels[i].Arg(n), args[n]) << "label " << i << " argument " << n;
    EXPECT_EQ(stand_ins_.Calls(game::kLabelAppear)[i].Ra(), 0x0024035Cu);
  }
  EXPECT_EQ(labels[0].windows[0], Floats({60.0f, 100.5f, 260.0f, 124.25f}));
  EXPECT_EQ(labels[1].windows[0], Floats({60.0f, 140.5f, 260.0f, 164.25f}));
  EXPECT_EQ(stand_ins_.Calls(game::kLabelAppear)[0].Arg(0), kLabel0);
  EXPECT_EQ(stand_ins_.Calls(game::kLabelAppear)[1].Arg(0), kLabel1);
  EXPECT_EQ(Get8(kCell + 68), 0u);
  EXPECT_EQ(Step(), (std::vector<u32>{0x00240378, 0x00240378, 0x00240838}));
  EXPECT_EQ(Get8(kCell + 68), 1u);
  EXPECT_EQ(GetBytes(0x004369E0, 16), Floats({60.0f, 100.5f, 260.0f, 124.25f}));
}

// The label word stays zero and the next call asks for the same label. Unlike the first submenu's
// build step, this one hands the maker's result to the appear routine without testing it, so that
// routine receives a zero here.
TEST_F(TwoOption, AFullPoolAsksForTheSameLabelAgain) {
  stand_ins_.Add(game::kLabel, StandIns::Script({StandIns::Returns(0), StandIns::Returns(kLabel0)}));
  Step();
  EXPECT_EQ(Get32(kCell + 20), 0u);
  EXPECT_EQ(stand_ins_.Calls(game::kLabelAppear)[0].Arg(0), 0u) << "the label routine's result handed on";
  Step();
  EXPECT_EQ(Get32(kCell + 20), kLabel0);
  EXPECT_EQ(stand_ins_.Calls(game::kLabel)[1].Ra(), 0x00240350u);
  EXPECT_EQ(Get8(kCell + 68), 0u);
}

struct MoveCase {
  const char* name;
  u8 down, up, cross, selection, selection_after;
  u32 sound_ra;  // 0: none
  std::vector<u32> heads;
};
// Down adds 1 and goes to 0 when the result is above 1, so 5 becomes 0. Up takes 1 away and goes
// to 1 when the signed result is below 0: 5 becomes 4, while 0xFF, read as -1, becomes 1. The case
// with down at 29 and up at 30 shows that a down that doesn't act still lets up be tried.
const MoveCase kMoveCases[] = {
    {"down", 1, 0, 0, 0, 1, 0x002403FC, {}},
    {"down from 1", 1, 0, 0, 1, 0, 0x002403FC, {}},
    {"down and up", 1, 1, 0, 0, 1, 0x002403FC, {}},
    {"up", 0, 1, 0, 1, 0, 0x0024046C, {}},
    {"up from 0", 0, 1, 0, 0, 1, 0x0024046C, {}},
    {"down 24", 24, 0, 0, 0, 1, 0x002403FC, {0x002403F0}},
    {"down 25", 25, 0, 0, 0, 0, 0, {0x00240428}},
    {"down 29, up 30", 29, 30, 0, 0, 1, 0x0024046C, {0x00240428, 0x00240460}},
    {"down 252", 252, 0, 0, 1, 0, 0x002403FC, {0x002403F0}},
    {"up 253", 0, 253, 0, 1, 1, 0, {0x00240494}},
    {"selection 5, down", 1, 0, 0, 5, 0, 0x002403FC, {}},
    {"selection 5, up", 0, 1, 0, 5, 4, 0x0024046C, {}},
    {"selection 0xff, down", 1, 0, 0, 0xFF, 0, 0x002403FC, {}},
    {"selection 0xff, up", 0, 1, 0, 0xFF, 1, 0x0024046C, {}},
    {"a move does not look at cross", 1, 0, 1, 0, 1, 0x002403FC, {}},
};

class TwoOptionMove : public TwoOption, public testing::WithParamInterface<MoveCase> {};
INSTANTIATE_TEST_SUITE_P(Pads, TwoOptionMove, ::testing::ValuesIn(kMoveCases));

// The highlight is refreshed on each of these calls, moved or not. With a selection of 4 neither
// label matches and both are dark, which is why the two comparisons are separate.
TEST_P(TwoOptionMove, MovesTheSelectionWithKeyRepeatAndRefreshesTheHighlight) {
  const MoveCase& k = GetParam();
  SCOPED_TRACE(k.name);
  Choosing();
  PutBytes(game::kUp, {k.up, k.down});
  Put8(game::kPadCross, k.cross);
  Put8(kSelection, k.selection);
  const MemorySnapshot before({{kCell, 0x800}});
  std::vector<u32> heads = k.heads;
  heads.insert(heads.end(), {0x002405D0, 0x002405D0});
  EXPECT_EQ(Step(), heads);
  EXPECT_EQ(Get8(kSelection), k.selection_after);
  EXPECT_EQ(Get8(kLabel0 + 25), k.selection_after == 0 ? 1u : 0u);
  EXPECT_EQ(Get8(kLabel1 + 25), k.selection_after == 1 ? 1u : 0u);
  if (k.sound_ra != 0) {
    ASSERT_TRUE(CallsAre(stand_ins_, {game::kSound}));
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), k.sound_ra);
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(0), 1001u);
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(1), 127u);
  } else {
    EXPECT_TRUE(stand_ins_.Order().empty());
  }
  EXPECT_EQ(before.ChangesOutside({{kSelection, 1}, {kLabel0 + 25, 1}, {kLabel1 + 25, 1}}), "");
}

// A closed gate stops the step before the highlight. With the gate open, cross wins over circle,
// and the step runs on into its ending in the same call: result 0, labels told to close, the
// option sent to (168, 56) and state 2.
TEST_F(TwoOption, CrossEndsTheCellAtOnceAndMovesTheOption) {
  Choosing();
  Put8(game::kPadCross, 1);
  Put8(game::kPadCircle, 1);
  Put8(kGate, 0);
  const MemorySnapshot closed({{kCell, 0x800}});
  Step();
  EXPECT_EQ(closed.Describe(), "") << "the gate closed: not even the highlight";
  Put8(kGate, 1);
  EXPECT_EQ(Step(), (std::vector<u32>{0x002405D0, 0x002405D0, 0x00240670, 0x00240670}));
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kSound, game::kOptionMove}));
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), 0x002404BCu);
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(0), 1002u);
  const auto& move = stand_ins_.Calls(game::kOptionMove)[0];
  EXPECT_EQ(move.Ra(), 0x0024065Cu);
  EXPECT_EQ(move.Arg(0), kOption);
  EXPECT_EQ(move.Arg(1), 168u);
  EXPECT_EQ(move.Arg(2), 56u);
  EXPECT_EQ(Get8(kCell + 69), 1u);
  EXPECT_EQ(Get8(kCell + 70), 0u);
  EXPECT_EQ(Get8(kCell + 68), 2u);
  EXPECT_EQ(Get8(kLabel0 + 25), 1u);
  EXPECT_EQ(Get8(kLabel0 + 24), 1u);
  EXPECT_EQ(Get8(kLabel1 + 24), 1u);
}

// Circle has three outcomes: the mode-1 popup, the first mode-0 popup when the confirmation byte
// is set, or the end with result 1. The label's highlight is set to 9 beforehand to show that mode
// 1 leaves without refreshing it, while mode 0 goes on to the highlight.
TEST_F(TwoOption, CircleOpensTheConfirmationOfItsModeOrEndsWithResultOne) {
  // Mode 1: the popup of mode 1, no highlight.
  Choosing(1);
  Put8(game::kPadCircle, 1);
  Put8(kLabel0 + 25, 9);
  EXPECT_EQ(Step(), std::vector<u32>{});
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kPopupMake, game::kSound}));
  ExpectPopup(0, 0x00240528, 0x00426B48);
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), 0x00240538u);
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(0), 1017u);
  EXPECT_EQ(Get8(kCell + 71), 0u);
  EXPECT_EQ(Get8(kCell + 68), 7u);
  EXPECT_EQ(Get8(kLabel0 + 25), 9u);
  EXPECT_EQ(GetBytes(game::kBoxRecord, 16), Floats({150.0f, 200.0f, 490.0f, 300.5f}));
  // Mode 0 with the confirmation byte: the first popup, then the highlight.
  Choosing(0);
  Put8(kConfirm, 1);
  EXPECT_EQ(Step(), (std::vector<u32>{0x002405D0, 0x002405D0}));
  ExpectPopup(1, 0x00240590, 0x00426AC8);
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[1].Ra(), 0x002405A0u);
  EXPECT_EQ(Get8(kCell + 68), 7u);
  EXPECT_EQ(Get8(kLabel0 + 25), 1u);
  // Mode 0 without it: sound 1003 and the end, the option sent to (296, 56 or 112).
  for (u8 selector : {0, 3}) {
    Choosing(0);
    Put8(kConfirm, 0);
    Put8(kSelector, selector);
    Put8(kCell + 69, 0);
    EXPECT_EQ(Step(), (std::vector<u32>{0x002405D0, 0x002405D0, 0x00240670, 0x00240670}));
    EXPECT_EQ(stand_ins_.Calls(game::kSound).back().Ra(), 0x002405C0u);
    EXPECT_EQ(stand_ins_.Calls(game::kSound).back().Arg(0), 1003u);
    const auto& move = stand_ins_.Calls(game::kOptionMove).back();
    EXPECT_EQ(move.Ra(), 0x00240644u);
    EXPECT_EQ(move.Arg(1), 296u);
    // The selector is tested for zero and not for a certain value: 0 sends the option to height
    // 56, 3 to 112.
    EXPECT_EQ(move.Arg(2), selector != 0 ? 112u : 56u);
    EXPECT_EQ(Get8(kCell + 70), 1u);
    EXPECT_EQ(Get8(kCell + 68), 2u);
  }
  // Mode 1 ending with circle asks the option cell to close instead.
  Choosing(1);
  // Ready and result are set by hand, as a confirmed popup would leave them. The option then gets
  // the close mark at +71, and the number of move calls stays at the two made before.
  PutBytes(kCell + 69, {1, 1});
  Put8(game::kPadCircle, 0);
  Step();
  EXPECT_EQ(Get8(kOption + 71), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kOptionMove).size(), 2u);
  EXPECT_EQ(Get8(kCell + 68), 2u);
}

// The popup's answer with the cell's mode, popup level, confirmation byte and selector, followed
// by the state expected after the step. A signed answer of -1 is a cancel.
struct AnswerCase {
  const char* name;
  u8 mode, level, confirm, selector;
  i8 answer;
  u8 state, ready, result, commit, level_after, confirm_after;
  bool released;
  u32 second_text;  // 0: no second popup
};
// In mode 0 there are two popups in a row. Answer 0 to the first opens the second, whose text
// depends on the selector; either answer to the second makes the cell ready and clears the
// confirmation byte, and only answer 0 sets commit. A cancel goes back to state 1 without changing
// that byte. In mode 1 answer 0 commits at once and 1 goes back.
const AnswerCase kAnswerCases[] = {
    {"cancelled", 0, 0, 1, 0, -1, 1, 0, 0, 0, 0, 1, true, 0},
    {"first popup, answer 1", 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, true, 0},
    {"first popup, answer 0", 0, 0, 1, 0, 0, 7, 0, 0, 0, 1, 1, true, 0x00426AE8},
    {"first popup, answer 0, selector", 0, 0, 1, 2, 0, 7, 0, 0, 0, 1, 1, true, 0x00426B08},
    {"first popup, answer 0, no confirmation", 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, true, 0},
    {"second popup, answer 0", 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0, true, 0},
    {"second popup, answer 1", 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, true, 0},
    {"second popup, cancelled", 0, 1, 1, 0, -1, 1, 0, 0, 0, 1, 1, true, 0},
    {"mode 1, answer 0", 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, true, 0},
    {"mode 1, answer 1", 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, true, 0},
};

class TwoOptionAnswer : public TwoOption, public testing::WithParamInterface<AnswerCase> {};
INSTANTIATE_TEST_SUITE_P(Popups, TwoOptionAnswer, ::testing::ValuesIn(kAnswerCases));

// The first call finds the popup's state at 2 and must change nothing. With state 3 the popup is
// halted and the answer used. Either a second popup replaces it in word +40 and the state stays 7,
// or the word is cleared and the state becomes 1.
TEST_P(TwoOptionAnswer, ActsOnTheClosedPopupsAnswer) {
  const AnswerCase& k = GetParam();
  SCOPED_TRACE(k.name);
  Choosing(k.mode);
  Put8(kCell + 68, 7);
  Put8(kCell + 71, k.level);
  Put8(kConfirm, k.confirm);
  Put8(kSelector, k.selector);
  Put32(kCell + 40, kPopup);
  Put8(kPopup + 25, static_cast<u8>(k.answer));
  Put8(kPopup + 27, 2);
  const MemorySnapshot waiting({{kCell, 0x800}});
  Step();
  EXPECT_EQ(waiting.Describe(), "") << "the popup not closed yet";
  Put8(kPopup + 27, 3);
  EXPECT_EQ(Step(), std::vector<u32>{});
  EXPECT_EQ(Get8(kCell + 68), k.state);
  EXPECT_EQ(Get8(kCell + 69), k.ready);
  EXPECT_EQ(Get8(kCell + 70), k.result);
  EXPECT_EQ(Get8(kCell + 72), k.commit);
  EXPECT_EQ(Get8(kCell + 71), k.level_after);
  EXPECT_EQ(Get8(kConfirm), k.confirm_after);
  EXPECT_EQ(Get8(kPopup + 2), k.released ? 1u : 0x11u);
  if (k.second_text != 0) {
    ASSERT_TRUE(CallsAre(stand_ins_, {game::kPopupMake, game::kSound}));
    ExpectPopup(0, 0x002407D0, k.second_text);
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), 0x002407E0u);
    EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(0), 1017u);
  } else {
    EXPECT_TRUE(stand_ins_.Order().empty());
    EXPECT_EQ(Get32(kCell + 40), 0u);
  }
}

// State 7 with no popup has to wait and not read through a zero address. State 2 waits for
// different things: after cross for the option's byte +68 to be 1, after circle in mode 1 for the
// option's child to reach state 3. There +68 is already 1, so it alone isn't enough.
TEST_F(TwoOption, WaitsWithoutAPopupAndLeavesOnceTheOptionRests) {
  Choosing();
  Put8(kCell + 68, 7);
  Put32(kCell + 40, 0);
  const MemorySnapshot idle({{kCell, 0x800}});
  Step();
  EXPECT_EQ(idle.Describe(), "");
  // Leaving after cross, mode 0 and mode 1: the option cell's rest byte.
  for (u8 mode : {0, 1}) {
    Choosing(mode);
    Put8(kCell + 68, 2);
    Put8(kCell + 70, 0);
    Put32(kCell + 4, kTwoOption);
    Put8(kOption + 68, 6);
    const std::vector<u32> heads = mode == 1 ? std::vector<u32>{0x002406D0} : std::vector<u32>{};
    EXPECT_EQ(Step(), heads);
    EXPECT_EQ(Get8(kCell + 68), 2u);
    Put8(kOption + 68, 1);
    EXPECT_EQ(Step(), heads);
    EXPECT_EQ(Get8(kCell + 68), 3u);
    EXPECT_EQ(Get32(kCell + 4), 0u);
  }
  // Mode 1 after circle: the option cell's child closing.
  Choosing(1);
  Put8(kCell + 68, 2);
  Put8(kCell + 70, 1);
  Put32(kCell + 4, kTwoOption);
  Put8(kOption + 68, 1);
  Put8(kOptionChild + 112, 2);
  Step();
  EXPECT_EQ(Get8(kCell + 68), 2u);
  Put8(kOptionChild + 112, 3);
  Step();
  EXPECT_EQ(Get8(kCell + 68), 3u);
  EXPECT_EQ(Get32(kCell + 4), 0u);
  for (u8 state : {3, 4, 5, 6, 0x80}) {
    Put8(kCell + 68, state);
    const MemorySnapshot before({{kCell, 0x800}});
    Step();
    EXPECT_EQ(before.Describe(), "") << int(state);
  }
  EXPECT_TRUE(stand_ins_.Order().empty());
}

// ---- the page result step ----

struct ResultCase {
  const char* name;
  u8 page, mode, t;
  u8 done, outcome, direction, extra;  // page 0: decided, cancelled; pages 1, 2: done, outcome, +72/+204, +207
  char set;                            // the part ids: 'P', 'Q' or 'R'; 0: the page is not done
  u32 group_ra, close_ra, exit;
  u32 copy_ra;                         // 0: no copy
};
// A text is copied when page 1 or 2 is done with outcome 1; direction 1 writes the buffer back to
// its source and 0 restores the buffer from it. Which list of item slots follows depends on the
// page, the outcome and the mode: for a copy it is P in mode 0 and R in mode 1.
const ResultCase kResultCases[] = {
    {"page 0 chosen", 0, 0, 1, 1, 0, 0, 0, 'P', 0x002416E8, 0x002416F0, 0x002412D0, 0},
    {"page 0 cancelled", 0, 0, 1, 1, 1, 0, 0, 'P', 0x0024171C, 0x00241724, 0x002412D0, 0},
    {"page 0 not decided", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"page 1 backed out", 1, 1, 0, 1, 0, 1, 0, 'Q', 0x00241774, 0x0024181C, 0x002413B0, 0},
    {"page 1 restore first, mode 0", 1, 0, 0, 1, 1, 0, 0, 'P', 0x002417F4, 0x0024181C, 0x002413B0, 0x002417B8},
    {"page 1 write second back, mode 1", 1, 1, 1, 1, 1, 1, 0, 'R', 0x00241814, 0x0024181C, 0x002413B0, 0x002417CC},
    {"page 1 t = 2 copies the second", 1, 0, 2, 1, 1, 1, 0, 'P', 0x002417F4, 0x0024181C, 0x002413B0, 0x002417CC},
    {"page 1 not done", 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {"page 2 stays, ids Q", 2, 1, 0, 1, 0, 0, 1, 'Q', 0x00241874, 0x00241938, 0x002414C0, 0},
    {"page 2 backed out, ids P", 2, 1, 0, 1, 0, 0, 0, 'P', 0x00241930, 0x00241938, 0x002414C0, 0},
    {"page 2 write first back, mode 0", 2, 0, 0, 1, 1, 1, 0, 'P', 0x0024190C, 0x00241938, 0x002414C0, 0x002418D0},
    {"page 2 restore second, mode 1", 2, 1, 1, 1, 1, 0, 0, 'R', 0x00241930, 0x00241938, 0x002414C0, 0x002418E4},
    {"page 2 not done", 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {"page 3", 3, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0},
};

class PageResult : public testing::TestWithParam<ResultCase> {
 protected:
  static constexpr u32 kC = 0x01000000, kGroupCell = 0x01000100, kWidget = 0x01000200, kTimed = 0x01000300;
  static constexpr u32 kOption0 = 0x01000400, kOption1 = 0x01000500, kPopup = 0x01000600;
  static constexpr u32 kSource1 = 0x01100000, kSource2 = 0x01100040;
  // The words for the widgets of all three pages hold the same cell, since each case uses a single
  // page. Source and buffer addresses all differ, so a swapped copy shows in the recorded
  // arguments.
  void SetUp() override {
    Poison(kC, 0x700, 0x11);
    PutWords(kC + 84, {kGroupCell, kWidget, kWidget, kWidget, kTimed, 0x01234560, kPopup, kSource1, kSource2});
    stand_ins_.Add(game::kStringLength, StandIns::Returns(9));
    stand_ins_.Add(game::kStringCopy);
    stand_ins_.Add(game::kItemSlots);
    stand_ins_.Add(game::kTimedClose);
  }
  Rows rows_{game::kPageResult};
  StandIns stand_ins_;
};

INSTANTIATE_TEST_SUITE_P(Pages, PageResult, ::testing::ValuesIn(kResultCases));

// The length is worked out again first, even on a page that isn't done: 9 gives 4 at +124. A page
// that is done then gets its copy, if any, the item slots, the closing of the timed cell, phase 2
// and its exit step, in that order of calls.
TEST_P(PageResult, AppliesTheDonePagesResultAndInstallsItsExitStep) {
  const ResultCase& k = GetParam();
  SCOPED_TRACE(k.name);
  PutBytes(kC + 125, {k.mode, k.t, 0x11, k.page, 0});
  PutBytes(kC + 131, {1, 1});
  if (k.page == 0) {
    PutBytes(kWidget + 56, {k.done, k.outcome});
    PutWords(kWidget + 16, {kOption0, kOption1, kOption1 + 256});
  } else if (k.page == 1) {
    PutBytes(kWidget + 69, {k.done, k.outcome, 0x11, k.direction});
  } else {
    Put8(kWidget + 200, k.done);
    Put8(kWidget + 202, k.outcome);
    Put8(kWidget + 204, k.direction);
    Put8(kWidget + 207, k.extra);
  }
  const MemorySnapshot before({{kC, 0x700}});
  Call(game::kPageResult, {kC});
  // The length of the text the selector's test for 1 names, on every call.
  ASSERT_GE(stand_ins_.Order().size(), 1u);
  EXPECT_EQ(stand_ins_.Order()[0], game::kStringLength);
  EXPECT_EQ(stand_ins_.Calls(game::kStringLength)[0].Ra(), 0x00241660u);
  // The length is taken from the second buffer only when t is exactly 1, while the copy below
  // treats any t but 0 as the second text. With t = 2 the step thus measures the buffer at +16 and
  // copies the one at +48.
  EXPECT_EQ(stand_ins_.Calls(game::kStringLength)[0].Arg(0), kC + (k.t == 1 ? 48u : 16u));
  EXPECT_EQ(Get8(kC + 124), 4u);
  if (k.set == 0) {
    EXPECT_EQ(stand_ins_.Order().size(), 1u);
    EXPECT_EQ(before.ChangesOutside({{kC + 124, 1}}), "");
    return;
  }
  std::vector<u32> order = {game::kStringLength};
  if (k.copy_ra != 0) order.push_back(game::kStringCopy);
  order.insert(order.end(), {game::kItemSlots, game::kTimedClose});
  ASSERT_EQ(stand_ins_.Order(), order);
  const auto& ids = stand_ins_.Calls(game::kItemSlots)[0];
  EXPECT_EQ(ids.Ra(), k.group_ra);
  const u64 n = ~0ull;
  const std::vector<u64> set = k.set == 'P'   ? std::vector<u64>{kGroupCell, n, n, 0, 3, n}
                               : k.set == 'Q' ? std::vector<u64>{kGroupCell, n, 13, 0, 3, 7}
                                              : std::vector<u64>{kGroupCell, n, n, n, n, 11};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ids.Arg(i), set[i]) << "argument " << i;
  EXPECT_EQ(stand_ins_.Calls(game::kTimedClose)[0].Ra(), k.close_ra);
  EXPECT_EQ(stand_ins_.Calls(game::kTimedClose)[0].Arg(0), kTimed);
  EXPECT_EQ(Get8(kC + 129), 2u);
  EXPECT_EQ(Get32(kC + 4), k.exit);
  std::vector<std::pair<u32, u32>> allowed = {{kC + 124, 1}, {kC + 129, 1}, {kC + 4, 4}};
  if (k.copy_ra != 0) {
    const bool second = k.t != 0;
    const u32 buffer = kC + (second ? 48 : 16), source = second ? kSource2 : kSource1;
    const auto& copy = stand_ins_.Calls(game::kStringCopy)[0];
    EXPECT_EQ(copy.Ra(), k.copy_ra);
    EXPECT_EQ(copy.Arg(0), k.direction != 0 ? source : buffer);
    EXPECT_EQ(copy.Arg(1), k.direction != 0 ? buffer : source);
    // The byte for the copied text, +131 or +132, goes to zero because buffer and source now
    // agree. The other text's byte keeps its 1.
    EXPECT_EQ(Get8(kC + (second ? 132 : 131)), 0u);
    EXPECT_EQ(Get8(kC + (second ? 131 : 132)), 1u);
    allowed.push_back({kC + (second ? 132 : 131), 1});
  }
  if (k.page == 0 && k.outcome == 0) {
    // A choice on page 0 stores the chosen option cell in word +104, from where page 1 hands it to
    // its widget. After a cancel the word stays as it was.
    EXPECT_EQ(Get32(kC + 104), k.t == 0 ? kOption0 : kOption1);
    allowed.push_back({kC + 104, 4});
  }
  for (const auto& change : before.Changes()) {
    bool ok = false;
    for (const auto& a : allowed) ok = ok || (change.address >= a.first && change.address < a.first + a.second);
    EXPECT_TRUE(ok) << std::hex << change.address;
  }
}

// In phase 7 the step looks only at the popup, and returns before the length is measured. When the
// popup's state is 3 it is halted, its word cleared, and the phase and the widget's byte +68 both
// go from waiting to 1, which gives page 1's widget its buttons back.
TEST_F(PageResult, ThePopupPhaseHandsPageOneBackOnceThePopupHasClosed) {
  Put8(kC + 129, 7);
  Put8(kPopup + 27, 2);
  const MemorySnapshot open({{kC, 0x700}});
  Call(game::kPageResult, {kC});
  EXPECT_EQ(open.Describe(), "") << "not even the length";
  Put8(kPopup + 27, 3);
  const MemorySnapshot before({{kC, 0x700}});
  Call(game::kPageResult, {kC});
  EXPECT_TRUE(stand_ins_.Order().empty());
  EXPECT_EQ(Get8(kPopup + 2), 1u);
  EXPECT_EQ(Get32(kC + 108), 0u);
  EXPECT_EQ(Get8(kC + 129), 1u);
  EXPECT_EQ(Get8(kWidget + 68), 1u);
  EXPECT_EQ(before.ChangesOutside({{kPopup + 2, 1}, {kC + 108, 4}, {kC + 129, 1}, {kWidget + 68, 1}}), "");
}

// Page 2 with mode 1, t = 1 and direction 1 writes the buffer at +48 over the source text through
// the real copy routine. The eleven characters also give the half length 5 through the real length
// routine, and page 2's exit step is installed.
TEST(PageResultChain, WritesTheEditedTextBackToItsSourceThroughTheRealStringRoutines) {
  Rows rows({game::kPageResult, game::kStringCopy, game::kStringLength});
  StandIns stand_ins;
  stand_ins.Add(game::kItemSlots);
  stand_ins.Add(game::kTimedClose);
  constexpr u32 kC = 0x01000000, kWidget = 0x01000200, kSource = 0x01100000;
  Poison(kC, 0x300, 0);
  PutWords(kC + 84, {0x01000100, 0, 0, kWidget, 0x01000300});
  Put32(kC + 112, 0x01100100);
  Put32(kC + 116, kSource);
  PutString(kC + 48, "EDITED NAME");
  PutString(kSource, "OLD");
  PutBytes(kC + 125, {1, 1, 0, 2, 0});
  Put8(kWidget + 200, 1);
  Put8(kWidget + 202, 1);
  Put8(kWidget + 204, 1);
  Call(game::kPageResult, {kC});
  EXPECT_EQ(GetString(kSource), "EDITED NAME");
  EXPECT_EQ(Get8(kC + 124), 5u);
  EXPECT_EQ(Get32(kC + 4), 0x002414C0u);
}

// ---- the submenu machine preview ----

TEST(PreviewGate, DrawsEverySlotInUseThatIsNotSwitchedOff) {
  Rows rows({game::kPreviewModelDraw});
  StandIns stand_ins;
  stand_ins.Add(game::kDrawPreviewSlot);
  constexpr u32 kRecord = 0x01200000;
  Poison(kRecord, 1024, 0);
  Poison(game::kSourceTable, 60, 0);
  for (u32 j : {1u, 4u, 9u}) Put16(kRecord + 48 + 64 * j, 0xFFFF);
  for (u32 j : {2u, 4u, 14u}) Put32(game::kSourceTable + 4 * j, 0xFFFFFFFF);
  Put16(kRecord + 48 + 64 * 3, 0x8000);
  Put32(game::kSourceTable + 4 * 5, 0xFFFFFFFE);
  const MemorySnapshot before({{kRecord, 2048}, {game::kSourceTable, 60}});
  Context ctx = NewGuestContext();
  // The upper half of the register is filled on purpose. The routine has to use the low 32 bits
  // for its own addressing and still pass on the full 64-bit value.
  SetArgs(ctx, {0xABCD000001200000ull});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kPreviewModelDraw, Returns::kWord).v0, 0u);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(15, 0x00242558));
  std::vector<u64> slots;
  for (const auto& call : stand_ins.Calls(game::kDrawPreviewSlot)) {
    slots.push_back(call.Arg(1));
    EXPECT_EQ(call.Arg(0), 0xABCD000001200000ull) << "a0 handed on whole";
    EXPECT_EQ(call.Ra(), 0x0024257Cu);
    EXPECT_EQ(call.Sp(), kTestSp - 96);
  }
  EXPECT_EQ(slots, (std::vector<u64>{0, 3, 5, 6, 7, 8, 10, 11, 12, 13}));
  EXPECT_EQ(before.Describe(), "");
}

// A record, its model record and the stand-ins of every callee of the slot routine, which write
// small whole-number matrices where the routine reads them back.
class PreviewDraw : public testing::Test {
 protected:
  static constexpr u32 kRecord = 0x01200000, kModel = 0x01210000, kMesh0 = 0x01220000, kMesh1 = 0x01230000;
  static constexpr u32 kBuffers0 = 0x01240000, kBuffers1 = 0x01250000;
  static constexpr u32 kBase = kTestSp - 720;
  // Whole numbers from -5 to 5 that depend on the seed: seed 1 begins 2, 5, -3. Products of such
  // matrices are exact in single precision, so results can be compared bit for bit, and different
  // seeds show which matrix went where.
  static std::vector<u32> Matrix(int seed) {
    std::vector<u32> m;
    for (int i = 0; i < 16; ++i) m.push_back(Bits(static_cast<float>((seed * 7 + i * 3) % 11 - 5)));
    return m;
  }
  void SetUp() override {
    Poison(kRecord, 2048, 0);
    Poison(kBase, 720, 0);
    const u32 slot = 3;
    // The slot's model address is at +1024 + 16 * slot, so slot 3 uses +1072, the address that the
    // submit call gets as its first argument.
    Put32(kRecord + 1024 + 16 * slot, kModel);
    PutWords(kRecord + 1280, {Bits(5.0f), Bits(6.0f), Bits(7.0f), Bits(1.0f)});
    PutWords(kRecord + 1296, {Bits(2.5f), Bits(3.5f), Bits(1.5f)});
    PutWords(kRecord + 1312, {Bits(2.0f), Bits(3.0f), Bits(0.5f), Bits(9.0f)});
    PutWords(kRecord + 1328, {Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(128.0f)});
    // Three directions of four floats, with lengths 2, 8 and 0. Normalising gives (0, 1, 0), (0,
    // 0, -1) and, for the third, zeros, which must not turn into the result of a division by zero.
    // The fourth floats 7, 1 and 5 are there to show that they pass through unscaled.
    PutWords(0x00426E40, {0, Bits(2.0f), 0, Bits(7.0f), 0, 0, Bits(-8.0f), Bits(1.0f), 0, 0, 0, Bits(5.0f)});
    PutWords(0x00426E80, Matrix(9));
    Put32(0x004400A8, Bits(0.875f));
    Put32(0x004400AC, Bits(65535.0f));
    // Two sub-models with 3 parts and 1 part. Their tables are given by an address 16 below the
    // first entry; entries are 80 bytes long and the matching buffer rows 32. The counts at +56
    // and +64 of each entry all differ, so a wrong entry shows in the arguments.
    PutWords(kModel, {3, 1, kMesh0 - 16, kMesh1 - 16});
    PutWords(kModel + 40, {kBuffers0, kBuffers1});
    for (u32 e = 0; e < 3; ++e) {
      Put16(kMesh0 + 80 * e + 56, 100 + e);
      Put16(kMesh0 + 80 * e + 64, 200 + e);
      PutWords(kBuffers0 + 32 * e, {0x01300000 + e, 0x01310000 + e, 0x01320000 + e, 0, 0x01330000 + e, 0x01340000 + e});
    }
    Put16(kMesh1 + 56, 300);
    Put16(kMesh1 + 64, 400);
    PutWords(kBuffers1, {0x01400000, 0x01410000, 0x01420000, 0, 0x01430000, 0x01440000});
    // Adds 10 instead of wrapping, so that an angle that skipped this call can be told from one
    // that went through it: 1.5 has to reach the rotation as 11.5.
    stand_ins_.Add(game::kWrap, [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) + 10.0f); });
    stand_ins_.Add(game::kRotZ, [](Context& c) { PutWords(static_cast<u32>(c.gpr[kA0]), Matrix(1)); });
    stand_ins_.Add(game::kRotateX);
    stand_ins_.Add(game::kRotateY);
    // Left out when the derived fixture has set the flag, so that the real routine runs. The flag
    // has to be set before SetUp, that is in a constructor.
    if (!real_view_)
      stand_ins_.Add(game::kViewScreenMatrix, [](Context& c) { PutWords(static_cast<u32>(c.gpr[kA0]), Matrix(2)); });
    stand_ins_.Add(game::kPEntry, [this](Context& c) {
      const int n = parts_++;
      // The second part asked for is refused with -1 and gets no matrix. Every other one gets a
      // matrix of its own, seeded 3 + n, at the address in t0.
      if (n == 1) {
        c.gpr[kV0] = ~0ull;
        return;
      }
      PutWords(static_cast<u32>(c.gpr[lifted::kT0]), Matrix(3 + n));
      c.gpr[kV0] = 0x01FF0000;
    });
    stand_ins_.Add(game::kVertexStep, [this](Context& c) { vertex_vf_.push_back(Vf(c, 1, 4)); });
    stand_ins_.Add(game::kLight, [this](Context& c) { light_vf_.push_back(Vf(c, 5, 3)); });
    stand_ins_.Add(game::kSubmit, [this](Context& c) { alpha_.push_back(c.fpr[0]); });
  }
  static std::vector<u32> Vf(const Context& c, unsigned first, unsigned count) {
    std::vector<u32> out;
    for (unsigned r = first; r < first + count; ++r) {
      // Each vector register is held as two 64-bit halves, so lanes 0 and 1 are the low and high
      // word of the first half and lanes 2 and 3 those of the second.
      for (int lane = 0; lane < 4; ++lane) out.push_back(static_cast<u32>(c.vf[r].d[lane / 2] >> 32 * (lane % 2)));
    }
    return out;
  }
  // Multiplies two matrices with the script that models the console's arithmetic, and so doesn't
  // depend on the host's floating point. The 32 words go out as hexadecimal text; if the script
  // gives no row back, an empty result makes the comparison fail instead of reading past the end.
  static std::vector<u32> Product(const std::vector<u32>& x, const std::vector<u32>& y) {
    std::string line;
    char word[12];
    for (u32 v : x) line += (std::snprintf(word, sizeof word, "%08x ", v), word);
    for (u32 v : y) line += (std::snprintf(word, sizeof word, "%08x ", v), word);
    const auto rows = HexRows(ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00240268_model.py",
                                        line + "\\n"));
    return rows.empty() ? std::vector<u32>{} : rows[0];
  }
  bool real_view_ = false;
  Rows rows_{game::kDrawPreviewSlot, game::kViewScreenMatrix, 0x0028A860, 0x0028A570};
  StandIns stand_ins_;
  int parts_ = 0;
  std::vector<std::vector<u32>> vertex_vf_, light_vf_;
  std::vector<u32> alpha_;
};

// Follows one slot from the angles to the submit calls. Four parts are asked for and three drawn,
// since the second is refused, so the indexes of the drawn parts no longer match those of the
// parts asked for.
TEST_F(PreviewDraw, BuildsTheMatricesAndTablesThenDrawsEveryAcceptedPartOfBothSubModels) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, 3});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kDrawPreviewSlot);
  // The model matrix: Z, X then Y rotation by the wrapped angles; rows 0-2 scaled on x, y, z.
  ASSERT_TRUE(CallsInclude(stand_ins_, {game::kWrap, game::kRotZ, game::kWrap, game::kRotateX, game::kWrap,
                                        game::kRotateY, game::kViewScreenMatrix}));
  const auto& wraps = stand_ins_.Calls(game::kWrap);
  const u32 wrap_ras[] = {0x0024260C, 0x00242624, 0x0024263C};
  const float angles[] = {1.5f, 2.5f, 3.5f};
  const u32 rotations[] = {game::kRotZ, game::kRotateX, game::kRotateY};
  const u32 rotation_ras[] = {0x0024261C, 0x00242634, 0x0024264C};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(wraps[i].Ra(), wrap_ras[i]);
    EXPECT_EQ(wraps[i].fpr[0], Bits(angles[i]));
    const auto& rotation = stand_ins_.Calls(rotations[i])[0];
    EXPECT_EQ(rotation.Ra(), rotation_ras[i]);
    EXPECT_EQ(rotation.fpr[0], Bits(angles[i] + 10.0f));
    EXPECT_EQ(rotation.Arg(0), kRecord + 1344);
    EXPECT_EQ(rotation.Arg(1), i == 0 ? 0x00426E00u : kRecord + 1344);
  }
  std::vector<u32> model = Matrix(1);
  const float scale[] = {2.0f, 3.0f, 0.5f};
  for (int r = 0; r < 3; ++r) {
    // The scale works on the lanes, x, y and z of each of the first three rows, not on whole rows.
    // The first row 2, 5, -3 becomes 4, 15, -1.5 with the scale (2, 3, 0.5); the fourth lane is
    // left alone.
    for (int lane = 0; lane < 3; ++lane) model[4 * r + lane] = Bits(Float(model[4 * r + lane]) * scale[lane]);
  }
  for (int lane = 0; lane < 4; ++lane) model[12 + lane] = GetWords(kRecord + 1280, 4)[lane];
  EXPECT_EQ(GetWords(kRecord + 1344, 16), model);
  // The wrapped angles go to the rotations only. Storing them back would change the record that
  // other code keeps.
  EXPECT_EQ(GetWords(kRecord + 1296, 3), (std::vector<u32>{Bits(2.5f), Bits(3.5f), Bits(1.5f)}));

  // The lighting tables: the transpose of the normalised directions, the colours copied.
  EXPECT_EQ(GetWords(kBase + 272, 16),
            (std::vector<u32>{0, 0, 0, 0, Bits(1.0f), 0, 0, 0, 0, Bits(-1.0f), 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GetWords(kBase + 400, 16), Matrix(9));
  EXPECT_EQ(GetWords(kBase + 512, 4), (std::vector<u32>{kBase + 336, kBase + 144, kBase + 272, kBase + 400}));
  // The view-screen call and the GIF tag words.
  const auto& view = stand_ins_.Calls(game::kViewScreenMatrix)[0];
  EXPECT_EQ(view.Ra(), 0x002427CCu);
  EXPECT_EQ(view.Arg(0), kBase + 144);
  const std::vector<u32> floats(view.fpr.begin(), view.fpr.end());
  // Eight floats in registers and a ninth, 262144, on the stack. The 0.875 and 65535 come from the
  // two global words set in SetUp, not from constants in the routine.
  EXPECT_EQ(floats, (std::vector<u32>{Bits(512.0f), Bits(1.0f), Bits(0.875f), Bits(2048.0f), Bits(2048.0f), 0,
                                      Bits(65535.0f), Bits(1.0f)}));
  EXPECT_EQ(view.Word(0), Bits(262144.0f));
  EXPECT_EQ(GetWords(kBase + 472, 6), (std::vector<u32>{0x412, 0, 2, 0x10000000, 14, 0}));
  EXPECT_EQ(GetWords(kBase + 496, 3), (std::vector<u32>{3, kRecord + 1024 + 48, 2}));

  // The parts: 0 and 2 of sub-model 0 (part 1 rejected), then part 0 of sub-model 1.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x002426C0, 0x002426C0, 0x002426C0, 0x00242718, 0x00242730, 0x00242730,
                                             0x00242730, 0x00242718, 0x00242730, 0x00242730, 0x00242730, 0x00242718,
                                             0x00242730, 0x00242730, 0x00242730, 0x00242808, 0x00242860, 0x00242860,
                                             0x00242860, 0x00242808, 0x00242860}));
  const auto& parts = stand_ins_.Calls(game::kPEntry);
  ASSERT_EQ(parts.size(), 4u);
  const u64 part_args[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 1, 0}};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(parts[p].Ra(), 0x00242874u);
    EXPECT_EQ(parts[p].Arg(0), kRecord);
    EXPECT_EQ(parts[p].Arg(1), 3u);
    EXPECT_EQ(parts[p].Arg(2), part_args[p][2]);
    EXPECT_EQ(parts[p].Arg(3), part_args[p][3]);
    EXPECT_EQ(parts[p].Arg(4), kBase + 16);
  }
  const auto& vertex = stand_ins_.Calls(game::kVertexStep);
  const auto& lighting = stand_ins_.Calls(game::kLight);
  const auto& submit = stand_ins_.Calls(game::kSubmit);
  ASSERT_EQ(vertex.size(), 3u);
  ASSERT_EQ(lighting.size(), 3u);
  ASSERT_EQ(submit.size(), 3u);
  // Drawn part d used mesh entry e of the table of sub-model k.
  const u32 mesh[] = {kMesh0, kMesh0 + 80, kMesh1};
  const u32 buffers[] = {kBuffers0, kBuffers0 + 32, kBuffers1};
  // The seeds of the matrices the three drawn parts received, 3 + n for the calls n = 0, 2 and 3.
  // Seed 4 is missing because call 1 was refused.
  const int seeds[] = {3, 5, 6};
  std::vector<u32> light = GetWords(kBase + 272, 16);
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE("drawn part " + std::to_string(d));
    const u32 b = buffers[d];
    EXPECT_EQ(vertex[d].Ra(), 0x0024298Cu);
    EXPECT_EQ(vertex[d].Arg(0), Get32(b + 16));
    EXPECT_EQ(vertex[d].Arg(1), Get32(b + 0));
    EXPECT_EQ(vertex[d].Arg(2), Get32(b + 8));
    EXPECT_EQ(vertex[d].Arg(3), Get16(mesh[d] + 56));
    EXPECT_EQ(lighting[d].Ra(), 0x00242A34u);
    EXPECT_EQ(lighting[d].Arg(0), kRecord + 1328);
    EXPECT_EQ(lighting[d].Arg(1), Get32(b + 20));
    EXPECT_EQ(lighting[d].Arg(2), Get32(b + 4));
    EXPECT_EQ(lighting[d].Arg(3), Get16(mesh[d] + 64));
    EXPECT_EQ(submit[d].Ra(), 0x00242A94u);
    const std::vector<u64> args = {kRecord + 1072, d < 2 ? kMesh0 - 16 : kMesh1 - 16, mesh[d], b, kBase + 464,
                                   kBase + 480, Get32(b + 0), Get32(b + 4)};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(submit[d].Arg(n), args[n]) << "argument " << n;
    EXPECT_EQ(submit[d].Word(0), Get32(b + 8));
    EXPECT_EQ(submit[d].Word(2), 0u) << "alpha 128";
    EXPECT_EQ(alpha_[d], Bits(128.0f));
    // The matrices through VU0: S = (N*M)*V for the vertex step, rows 0-2 of (N*M)*L for the
    // lighting step.
    const std::vector<u32> world = Product(Matrix(seeds[d]), model);
    EXPECT_EQ(vertex_vf_[d], Product(world, Matrix(2)));
    const std::vector<u32> part_light = Product(world, light);
    EXPECT_EQ(light_vf_[d], std::vector<u32>(part_light.begin(), part_light.begin() + 12));
  }
  // The routine keeps a float in f20 across its calls and has to give the caller's value back.
  EXPECT_EQ(ctx.fpr[20], FloatCanary(20));
}

// A zero address for the first table means that there is nothing to draw. The model matrix, the
// view-screen matrix and the lighting tables are built all the same, and no part is asked for.
TEST_F(PreviewDraw, ASlotWithoutSubModelsBuildsItsTablesAndDrawsNothing) {
  Put32(kModel + 8, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, 3});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kDrawPreviewSlot);
  EXPECT_EQ(stand_ins_.Calls(game::kPEntry).size(), 0u);
  EXPECT_EQ(stand_ins_.Calls(game::kViewScreenMatrix).size(), 1u);
  EXPECT_EQ(heads.Count(0x00242808), 0u);
  // The normalised directions, w as read; the zero direction stays zero.
  EXPECT_EQ(GetWords(kBase + 336, 12), (std::vector<u32>{0, Bits(1.0f), 0, Bits(7.0f), 0, 0, Bits(-1.0f), Bits(1.0f), 0,
                                                          0, 0, Bits(5.0f)}));
}

// Two ways a sub-model can be missing. A part count of zero skips it and goes on to the next; a
// zero second table ends the drawing. The recorded calls add up over both runs: 1 + 3 parts asked
// for and 1 + 2 submitted. Alpha 64 and 255 both give flag 1, where 128 gave 0.
TEST_F(PreviewDraw, SkipsASubModelWithoutPartsAndStopsWithoutASecondTableAndFlagsAnOtherAlpha) {
  PutWords(kModel, {0, 1, kMesh0 - 16, kMesh1 - 16});
  Put32(kRecord + 1340, Bits(64.0f));
  Call(game::kDrawPreviewSlot, {kRecord, 3});
  ASSERT_EQ(stand_ins_.Calls(game::kPEntry).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kPEntry)[0].Arg(2), 1u);
  ASSERT_EQ(stand_ins_.Calls(game::kSubmit).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kSubmit)[0].Word(2), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kSubmit)[0].Arg(2), kMesh1);
  // Sub-model 1 absent: only sub-model 0's parts.
  PutWords(kModel, {3, 1, kMesh0 - 16, 0});
  Put32(kRecord + 1340, Bits(255.0f));
  // Restarts the part counter, so that the second part of this run is refused again as in the full
  // test.
  parts_ = 0;
  Call(game::kDrawPreviewSlot, {kRecord, 3});
  EXPECT_EQ(stand_ins_.Calls(game::kPEntry).size(), 4u);
  ASSERT_EQ(stand_ins_.Calls(game::kSubmit).size(), 3u);
  EXPECT_EQ(stand_ins_.Calls(game::kSubmit)[2].Word(2), 1u);
}

// The same with the real view-screen routine.
class PreviewDrawRealView : public PreviewDraw {
 protected:
  // The base fixture reads the flag in its SetUp, which runs after construction, so this is early
  // enough to keep the view-screen routine from being replaced.
  PreviewDrawRealView() { real_view_ = true; }
};

// Runs the real view-screen routine with three far bounds and compares the sixteen words with the
// model script's. 16777215 is the largest odd whole number a float holds exactly, and 1000.5 has a
// fraction. The first table is set to zero, so that the matrix is built without drawing.
TEST_F(PreviewDrawRealView, TheViewScreenMatrixIsTheOneTheEeRulesGive) {
  for (float far_bound : {65535.0f, 16777215.0f, 1000.5f}) {
    Put32(0x004400AC, Bits(far_bound));
    Put32(kModel + 8, 0);
    EXPECT_EQ(Outcome([&] { Call(game::kDrawPreviewSlot, {kRecord, 3}); }), "returned");
    char line[160];
    // The nine inputs in hexadecimal, in the order of the arguments checked above: 44000000 is
    // 512, 45000000 is 2048 and 48800000 is 262144. They have to match what the slot routine
    // passes, since the script works from this line alone.
    std::snprintf(line, sizeof line, "view 44000000 3f800000 %08x 45000000 45000000 00000000 %08x 3f800000 48800000",
                  Bits(0.875f), Bits(far_bound));
    const auto rows = HexRows(ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00240268_model.py",
                                        std::string(line) + "\\n"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(GetWords(kBase + 144, 16), rows[0]) << "zmax " << far_bound;
  }
}

}  // namespace
