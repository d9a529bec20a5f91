// The game's frame loops after its start-up (guest 0x104230-0x109917), translated: here the
// versus frame loop, which runs a two-player split-screen match frame by frame, recorded from the
// pads or played back from the record, until the match ends.
//
// How these functions are written:
//  - Guest registers live in the context at every call; values a routine keeps across a call are
//    host locals, since no other routine reads them. A frame is opened wherever the routine has
//    one, and the locals that callees reach through pointers (the versus loop's button pair,
//    complemented pair and the two record pointers) live in it.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. The versus loop's
//    first call of the player input routine stands at its recorded site 0x109418, on both paths.
//    Every other call stands at a site of its own inside its routine, entry + 8, entry + 16, ...,
//    in the order the routine makes them; the frame loop's calls from entry + 0x120 on (a call
//    repeated in a loop keeps its site).
//  - The versus frame loop has no named head and charges nothing; it yields through the frame
//    boundary's vertical-blank wait. Its waits on the DMA channels' start bits before it returns
//    rely on the channels moving on while they poll: each re-read of a CHCR is charged one unit
//    at the routine's entry.
//  - Game data (the sound table at 0x3b8c40) is read from its guest address at each use.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using lifted::Context;
using lifted::kA0;
using lifted::kT0;
using lifted::kV0;

// The versus match state.
constexpr u32 kRecordBuffer = 0x4406d0;     // gp-19872
constexpr u32 kRecordCount = 0x441308;      // gp-16744
constexpr u32 kSavedSize = 0x44130c;        // gp-16740
constexpr u32 kHeld0 = 0x440658, kNotHeld0 = 0x44065c, kHeld1 = 0x440660, kNotHeld1 = 0x440664;
constexpr u32 kCombined = 0x440668, kPrevCombinedNot = 0x44066c;
constexpr u32 kModeIndex = 0x440654;        // gp-19996
constexpr u32 kFreezeCountdown = 0x440684;  // gp-19948
constexpr u32 kVif1Chain = 0x4406ec;        // gp-19844
constexpr u32 kCurrentView = 0x440728;      // gp-19784
constexpr u32 kFrameStep = 0x440640;        // gp-20016
constexpr u32 kFrameCounter = 0x2b68fc;
constexpr u32 kInputBlock = 0x2b68ec, kFadeState = 0x2b68ed, kLeaveFlag = 0x2b68f2, kHudHide = 0x2b6901,
              kReplayByte = 0x2b6904, kNormalFrame = 0x2b690c;
constexpr u32 kHeldPad0 = 0x2ad102, kHeldPad1 = 0x2ad132;
constexpr u32 kSoundTable = 0x3b8c40;
constexpr i32 kRecordLimit = 819200;

// The loop's locals in its frame.
constexpr u32 kFrameBytes = 224;
constexpr u32 kPairAt = 16, kComplementAt = 24, kComplementPointerAt = 32, kPointer1At = 36, kPointer0At = 40;

// The view matrix slots.
constexpr u32 kViewA80 = 0x2b5a80, kViewB00 = 0x2b5b00, kViewC00 = 0x2b5c00, kViewC80 = 0x2b5c80,
              kViewD80 = 0x2b5d80, kViewE00 = 0x2b5e00;

i32 SByte(u32 a) { return static_cast<i8>(R8(a)); }

}  // namespace

// The versus frame loop: a0 = replay flag. Returns the recorded byte count when it recorded.
void F_00109300(lifted::Context& c) {
  constexpr u32 kEntry = 0x00109300;
  constexpr u32 kFirstInputSite = 0x00109418;
  Frame frame(c, kFrameBytes);
  const u32 sp = frame.Sp();
  const u32 pair = sp + kPairAt, complement = sp + kComplementAt;
  const u32 pointer0 = sp + kPointer0At, pointer1 = sp + kPointer1At;
  const bool replay = c.gpr[kA0] != 0;
  const u32 replay_flag = Lo(c, kA0);
  u32 k = 1;
  CallSites start(kEntry + 8);

  CallFrom(c, start.Next(), 0x00111D70, {0, 0, 0, 128});
  const u32 buffer = R32(kRecordBuffer);
  W32(pointer0, buffer);
  W32(pointer1, buffer + 2);
  W32(pair, 0);
  W32(pair + 4, 0);
  W32(complement, 0);
  W32(complement + 4, 0);
  W32(sp + kComplementPointerAt, complement);
  CallFrom(c, start.Next(), 0x00197440, {R32(kSoundTable + 4 * ((R32(kModeIndex) % 50) & 15)), 0});
  CallFrom(c, start.Next(), 0x00281BA0, {0});
  CallFrom(c, start.Next(), 0x00277438);
  CallFrom(c, start.Next(), 0x00101F10);
  {
    const u32 h0 = R16(kHeldPad0), h1 = R16(kHeldPad1);
    W32(kHeld0, h0);
    W32(kNotHeld0, ~h0);
    W32(kHeld1, h1);
    W32(kNotHeld1, ~h1);
    const u32 p = R32(pointer0);
    if (replay) {
      CallFrom(c, kFirstInputSite, 0x00138AB8, {0, R16(p), h0});
      W32(pointer0, p + 4);
      W32(kRecordCount, R32(kRecordCount) - 2);
    } else {
      CallFrom(c, kFirstInputSite, 0x00138AB8, {0, h0, h0});
      W16(p, h0);
      W32(pointer0, p + 4);
      W32(kRecordCount, R32(kRecordCount) + 2);
    }
  }
  CallFrom(c, start.Next(), 0x0015A198, {0});

  auto tests = [&](CallSites& s) {
    Set(c, kT0, 0);
    Set(c, lifted::kT1, 0);
    Set(c, lifted::kT2, 1);
    Set(c, lifted::kT3, 1);
    W64(sp + 0, 1);
    CallFrom(c, s.Next(), 0x00110550, {1, 2, 255, 1});
  };
  auto kick_terrain = [&](CallSites& s) {
    const u32 chain = R32(kVif1Chain);
    if (chain != 0) CallFrom(c, s.Next(), 0x0010E1B0, {chain});
  };

  for (;;) {
    CallSites s(kEntry + 0x120);
    const u32 freeze = R32(kFreezeCountdown);
    if (freeze != 0) W32(kFreezeCountdown, freeze - 1);
    CallFrom(c, s.Next(), 0x0010A8B8);
    if (replay && SByte(kFadeState) == 0 && RS32(kRecordCount) <= 0) {
      W8(kFadeState, 5);
      k = 0;
    }
    CallFrom(c, s.Next(), 0x00277438);
    CallFrom(c, s.Next(), 0x00101F10);
    const u32 h0 = R16(kHeldPad0), h1 = R16(kHeldPad1);
    W32(pair, h0);
    W32(pair + 4, h1);
    W32(kHeld0, h0);
    W32(kHeld1, h1);
    if (SByte(kInputBlock) != 0) {
      W32(pair, 0);
      W32(pair + 4, 0);
    }
    W32(kPrevCombinedNot, ~R32(kCombined));
    W32(kCombined, R32(pair) | R32(pair + 4));
    CallFrom(c, s.Next(), 0x00109918, {pair});
    const i32 check = V0(c);
    if (check == 3) break;
    if (check != 2) {
      W32(kCurrentView, 0);
      CallFrom(c, s.Next(), 0x00154630, {0, kViewC00});
      CallFrom(c, s.Next(), 0x0028A7F8, {kViewD80, kViewC00});
      CallFrom(c, s.Next(), 0x00110978, {0});
      CallFrom(c, s.Next(), 0x0012CA78);
      CallFrom(c, s.Next(), 0x00281C38, {0});
      kick_terrain(s);
      CallFrom(c, s.Next(), 0x00109B10, {1, replay_flag, k, pair, pointer1});
      if (R8(kLeaveFlag) != 0) break;
      W8(kNormalFrame, 1);
      CallFrom(c, s.Next(), 0x00196F38);
      CallFrom(c, s.Next(), 0x00197748);
      CallFrom(c, s.Next(), 0x0012B5D0);
      CallFrom(c, s.Next(), 0x001A1A88);
      if (R32(kFreezeCountdown) != 2) CallFrom(c, s.Next(), 0x00187A40);
      CallFrom(c, s.Next(), 0x00130320, {0});
      W32(kCurrentView, 1);
      CallFrom(c, s.Next(), 0x0028A7F8, {kViewE00, kViewD80});
      CallFrom(c, s.Next(), 0x0028A7F8, {kViewC80, kViewC00});
      CallFrom(c, s.Next(), 0x0028A7F8, {kViewB00, kViewA80});
      CallFrom(c, s.Next(), 0x00154630, {1, kViewC00});
      CallFrom(c, s.Next(), 0x0028A7F8, {kViewD80, kViewC00});
      CallFrom(c, s.Next(), 0x00110978, {1});
      CallFrom(c, s.Next(), 0x0012CA78);
      CallFrom(c, s.Next(), 0x00281C38, {0});
      CallFrom(c, s.Next(), 0x00130940);
      kick_terrain(s);
      CallFrom(c, s.Next(), 0x0014F260);
      CallFrom(c, s.Next(), 0x00109AD8);
      CallFrom(c, s.Next(), 0x0012B5D0);
      CallFrom(c, s.Next(), 0x00109B10, {0, replay_flag, k, pair, pointer0});
      CallFrom(c, s.Next(), 0x00130320, {0});
      CallFrom(c, s.Next(), 0x001308B8);
      CallFrom(c, s.Next(), 0x0015B198);
      CallFrom(c, s.Next(), 0x00281C38, {0});
      tests(s);
      W32(kCurrentView, 1);
      if (R8(kHudHide) == 0) CallFrom(c, s.Next(), 0x00115250);
      CallFrom(c, s.Next(), 0x00110978, {0});
      tests(s);
      W32(kCurrentView, 0);
      if (R8(kHudHide) == 0) CallFrom(c, s.Next(), 0x00115250);
      CallFrom(c, s.Next(), 0x00110AE0);
      if (R32(kFreezeCountdown) == 0) CallFrom(c, s.Next(), 0x001A82A0);
      CallFrom(c, s.Next(), 0x001153F0);
      CallFrom(c, s.Next(), 0x001AE008);
      W32(kFrameStep, R32(kFrameStep) + 1);
      W32(kFrameCounter, R32(kFrameCounter) + 1);
    }
    W32(kNotHeld0, ~R32(kHeld0));
    W32(kNotHeld1, ~R32(kHeld1));
    W32(complement, ~R32(pair));
    W32(complement + 4, ~R32(pair + 4));
    k = SByte(kFadeState) == 0 && (SByte(kReplayByte) != 0 || RS32(kRecordCount) < kRecordLimit) ? 1 : 0;
  }

  while ((R32(0x10009000) & 0x100) != 0) lifted::LoopHead(c, kEntry);
  while ((R32(0x1000a000) & 0x100) != 0) lifted::LoopHead(c, kEntry);
  CallFrom(c, kEntry + 0x110, 0x00281C38, {0});
  if (!replay) {
    W32(kSavedSize, R32(kRecordCount));
    Set(c, kV0, R32(kSavedSize));
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00109300, F_00109300, nullptr, 1560},
};
