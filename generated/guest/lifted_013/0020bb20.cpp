// Machine screen variant 2's close routine and the hub's sub-screen (guest 0x20bb20-0x20c2ab):
// the close routine 0x20bb20 (the variant's pass-B routine), the sub-screen's launcher 0x20bbb8
// and initialisation 0x20bbc0 with its 192-byte HubSubScreenState, the nested menu frame loop
// 0x20bf08 that runs whole menu frames around the submenu driver until the sub-screen has gone,
// and the sub-screen's pass-A routine 0x20c070 (opening timeline, end detection, closing count)
// and pass-B routine 0x20c1f8 (removal).
//
// How these functions are written:
//  - All six are in the plain form. The initialisation and the nested loop open their 64-byte
//    frames and write none of the saves.
//  - The launcher 0x20bbb8 sets a0 = 0 and jumps into the initialisation with ra unchanged.
//  - The nested loop keeps s1 = 0x3efa60, s2 = 1 and s0 = the frame's field flag in the context
//    while it runs, as the routine does, and gives back their entry values on return. Its loop
//    has no named head: each pass charges one unit at the routine's entry.
//  - The initialisation stops the run (lifted::UnknownCase, 0x20bbc0) when no screen slot is
//    free (the slot search's -1, index -1) and when menu heap 0 gives no 192-byte block (index
//    192): the routine tests neither result and what it then does is not known.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Machine screen variant 2's state record.
constexpr u32 kScreen2Slot = 1744, kScreen2Close = 1823;

// HubSubScreenState.
constexpr u32 kSubSize = 192;
constexpr u32 kSlot = 160, kFrames = 164, kClosing = 168, kFlagCopy = 172, kClosingFlag = 176;
constexpr u32 kCloseRequest = 177, kByte178 = 178;

// The six buttons the sub-screen repeats: Up, Down, Left, Right, L1, R1.
constexpr u32 kSubButtons[6] = {0x10, 0x40, 0x80, 0x20, 0x400, 0x800};

// Clears the two routine words of a screen slot.
void ClearSlot(u32 slot) {
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
}

// Auto-repeat off on port 0, slot 0 for the sub-screen's six buttons, one call each from the site
// first on.
void SubRepeatOff(Context& c, u32 first) {
  for (u32 k = 0; k < 6; ++k) CallArgs(c, first + 8 * k, game::kRepeatOff, {0, 0, kSubButtons[k]});
}

}  // namespace

// ---- machine screen variant 2's close routine ----

// Once the close request byte is set: Up and Down auto-repeat off on both pads, the slot's two
// routine words cleared, the state record freed and its word cleared.
void F_0020BB20(lifted::Context& c) {
  if (RS8(R32(game::kScreen2Word) + kScreen2Close) == 0) return;
  Frame frame(c, 16);
  CallSites sites(game::kClose2 + 8);
  CallArgs(c, sites.Next(), game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, sites.Next(), game::kRepeatOff, {0, 0, 0x40});
  CallArgs(c, sites.Next(), game::kRepeatOff, {1, 0, 0x10});
  CallArgs(c, sites.Next(), game::kRepeatOff, {1, 0, 0x40});
  const u32 record = R32(game::kScreen2Word);
  ClearSlot(R32(record + kScreen2Slot));
  CallArgs(c, sites.Next(), game::kHeapFree, {record});
  W32(game::kScreen2Word, 0);
}

// ---- the hub sub-screen's launcher and initialisation ----

// a0 = 0, then on into the initialisation (its results are the caller's).
void F_0020BBB8(lifted::Context& c) {
  Set(c, kA0, 0);
  lifted::TailCall(c, game::kHubSubScreenInit);
}

// Removes an earlier sub-screen, takes a screen slot for the two pass routines, allocates and
// fills the HubSubScreenState and turns auto-repeat on for the six buttons; v0 = 1.
void F_0020BBC0(lifted::Context& c) {
  Frame frame(c, 64);
  const CallSites sites(game::kHubSubScreenInit + 8);

  // An earlier sub-screen removed.
  if (R32(game::kSubScreenWord) != 0) {
    SubRepeatOff(c, sites.At(0));
    ClearSlot(R32(R32(game::kSubScreenWord) + kSlot));
    CallArgs(c, sites.At(6), game::kHeapFree, {R32(game::kSubScreenWord)});
    W32(game::kSubScreenWord, 0);
  }

  // The screen slot and its routines.
  CallFrom(c, sites.At(7), game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  if (V0(c) < 0) lifted::UnknownCase(game::kHubSubScreenInit, slot);
  W32(game::kMenuScreenPassA + 4 * slot, game::kHubSubScreenPassA);
  W32(game::kMenuScreenPassB + 4 * slot, game::kHubSubScreenPassB);

  // The record.
  CallArgs(c, sites.At(8), game::kAllocate, {kSubSize, 0});
  const u32 s = Lo(c, kV0);
  if (s == 0) lifted::UnknownCase(game::kHubSubScreenInit, kSubSize);
  W32(game::kSubScreenWord, s);

  // Its fields and the menu words.
  W8(s + kByte178, 2);
  W32(s + kSlot, slot);
  W8(s + kClosingFlag, 0);
  W32(s + kFrames, 0);
  W32(s + kClosing, 0);
  W8(s + kCloseRequest, 0);
  W32(s + kFlagCopy, R8(game::kSubFlag));
  W32(game::kCursorCopy, 0);
  W32(game::kMenuCursorWord, 0);

  // The two window layouts.
  WriteWindowLayout(s + 0, Imm(156.0f), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
  WriteWindowLayout(s + 80, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), 11);

  // Auto-repeat on, one call for each of the six buttons.
  CallArgs(c, sites.At(9), game::kRepeatOn, {0, 0, kSubButtons[0], 20, 10});
  CallArgs(c, sites.At(10), game::kRepeatOn, {0, 0, kSubButtons[1], 20, 10});
  CallArgs(c, sites.At(11), game::kRepeatOn, {0, 0, kSubButtons[2], 20, 10});
  CallArgs(c, sites.At(12), game::kRepeatOn, {0, 0, kSubButtons[3], 20, 10});
  CallArgs(c, sites.At(13), game::kRepeatOn, {0, 0, kSubButtons[4], 20, 10});
  CallArgs(c, sites.At(14), game::kRepeatOn, {0, 0, kSubButtons[5], 20, 10});

  // The sub-screen flag set and the set-up flag cleared.
  W8(game::kSubFlag, 1);
  W32(game::kSetUpFlag, 0);
  Set(c, kV0, 1);
}

// ---- the nested menu frame loop ----

// Runs whole menu frames around the submenu driver until the HubSubScreenState is gone; v0 = 0.
void F_0020BF08(lifted::Context& c) {
  Frame frame(c, 64);
  const u64 s0 = c.gpr[kS0], s1 = c.gpr[kS1], s2 = c.gpr[kS2];
  Set(c, kS1, game::kDoubleBuffer);
  Set(c, kS2, 1);
  const CallSites sites(game::kEntryLoop + 8);
  for (;;) {
    lifted::LoopHead(c, game::kEntryLoop);
    CallFrom(c, sites.At(0), game::kPadRead);
    CallFrom(c, sites.At(1), game::kCamera);
    CallFrom(c, sites.At(2), game::kHubSubScreenDriver);
    if (R32(game::kSubScreenWord) == 0) break;
    CallFrom(c, sites.At(3), game::kScreenPassA);
    CallFrom(c, sites.At(4), game::kUpdatePass);
    CallFrom(c, sites.At(5), game::kDrawPass);
    CallFrom(c, sites.At(6), game::kTaskPass);
    CallFrom(c, sites.At(7), game::kSpecialPass);
    CallFrom(c, sites.At(8), game::kClosePass);
    CallFrom(c, sites.At(9), game::kScreenPassB);
    CallFrom(c, sites.At(10), game::kSoundTick);
    CallFrom(c, sites.At(11), game::kAfterSound);
    CallArgs(c, sites.At(12), game::kSync, {0});
    CallArgs(c, sites.At(13), game::kVsync, {0});
    const u32 field = Lo(c, kV0) == 0 ? 1 : 0;
    Set(c, kS0, field);
    const u32 index = R32(game::kFlipIndex);
    CallArgs(c, sites.At(14), game::kDrawOffset, {index == 1 ? game::kDrawEnv1 : game::kDrawEnv0, 2048, 2048, field});
    CallArgs(c, sites.At(15), game::kFlushCache, {0});
    CallArgs(c, sites.At(16), game::kFlip, {game::kDoubleBuffer, index});
    W32(game::kFlipIndex, 1 - index);
    CallFrom(c, sites.At(17), game::kSecondChain);
    CallArgs(c, sites.At(18), game::kSync, {0});
    CallArgs(c, sites.At(19), game::kDrawStep245268, {0, field});
    CallArgs(c, sites.At(20), game::kSync, {0});
    CallFrom(c, sites.At(21), game::kMainChain);
    CallArgs(c, sites.At(22), game::kSync, {0});
    CallArgs(c, sites.At(23), game::kDrawStep245268, {1, field});
    CallArgs(c, sites.At(24), game::kSync, {0});
    CallFrom(c, sites.At(25), game::kFrameStart);
  }
  c.gpr[kS0] = s0;
  c.gpr[kS1] = s1;
  c.gpr[kS2] = s2;
  Set(c, kV0, 0);
}

// ---- the sub-screen's pass routines ----

// Pass A: the opening timeline, the end detection, the closing counts and the frame counter.
void F_0020C070(lifted::Context& c) {
  Frame frame(c, 16);
  auto rec = [] { return R32(game::kSubScreenWord); };
  const u32 frames = R32(rec() + kFrames);

  // The opening steps.
  if (RS8(rec() + kClosingFlag) == 0) {
    if (frames == 25) CallArgs(c, game::kHubSubScreenPassA + 8, game::kFramedWindow, {5});
    if (frames == 20) W32(game::kScreenState, 1);
    if (frames == 45 && R32(game::kDecided) == 0) W32(game::kScreenState, 2);
  }

  // The end detection.
  if (R32(game::kScreenState) != 0 && R32(game::kSetUpFlag) != 0 && R8(R32(game::kSubmenuState) + 4) != 0) {
    W32(game::kScreenState, 0);
    W8(rec() + kClosingFlag, 1);
    W32(game::kDecided, 5);
    W32(game::kSignal, 1);
    W32(game::kMenuWordE4, 0);
    W8(game::kSubFlag, 0);
  }

  // The closing counts.
  const u32 decided = R32(game::kDecided);
  if (decided == 1 || decided == 5) {
    const u32 closing = R32(rec() + kClosing) + 1;
    W32(rec() + kClosing, closing);
    if (closing == 20) {
      W8(rec() + kCloseRequest, 1);
      if (decided == 5 && RS32(game::kEntryWord) == -1) {
        W32(game::kMenuCursorWord, 5);
        W32(game::kDecided, 0);
      }
    }
  }

  // The frame counter.
  if (frames <= 99999) W32(rec() + kFrames, frames + 1);
}

// Pass B: once the close request is set, auto-repeat off for the six buttons, the slot's routine
// words cleared, the record freed and its word cleared.
void F_0020C1F8(lifted::Context& c) {
  if (RS8(R32(game::kSubScreenWord) + kCloseRequest) == 0) return;
  Frame frame(c, 16);
  const CallSites sites(game::kHubSubScreenPassB + 8);
  SubRepeatOff(c, sites.At(0));
  const u32 record = R32(game::kSubScreenWord);
  ClearSlot(R32(record + kSlot));
  CallArgs(c, sites.At(6), game::kHeapFree, {record});
  W32(game::kSubScreenWord, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0020BB20, F_0020BB20, nullptr, 152},
    {0x0020BBB8, F_0020BBB8, nullptr, 8},
    {0x0020BBC0, F_0020BBC0, nullptr, 840},
    {0x0020BF08, F_0020BF08, nullptr, 360},
    {0x0020C070, F_0020C070, nullptr, 392},
    {0x0020C1F8, F_0020C1F8, nullptr, 184},
};
// clang-format on
