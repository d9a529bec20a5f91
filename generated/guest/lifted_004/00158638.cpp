// Mission routines of the game (guest 0x158638-0x15b32f), translated so far: the mission start
// set-up that clears the per-mission work blocks, registers the mission's sound entry, creates the
// units, runs the mission's start routine, places both machines, starts the opening event script
// and picks the HUD of the game mode; the mission frame routine caller; the empty mission
// routines; the map-marker trackers; and the progress-flag routines.
//
// How these functions are written:
//  - The call sites are not given by the routines' descriptions: a routine's calls are made from
//    entry + 8 on, 8 bytes apart in the order they are made (each call its own site), and a guest
//    call sets ra = that site + 8 and goes through zo2zori::Dispatch, also the calls through the
//    per-mission routine words read from guest memory.
//  - A routine that calls keeps ra in a 16-byte guest frame of its own (ra at sp+0); nothing else
//    reads the frame. The routines' own values live in host locals across the calls; no
//    callee-saved register is changed.
//  - The per-mission routine tables, the stage data block and the body records are read from
//    guest memory at every call.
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
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kT0;
using lifted::kT1;
using lifted::kT2;
using lifted::kV0;

// Guest words and blocks.
constexpr u32 kMissionNumber = 0x00440654;
constexpr u32 kStageBlock = 0x00440764;   // word: the stage data block
constexpr u32 kBodyTable = 0x00440738;    // word: the 384-byte body records
constexpr u32 kMarkerCount = 0x00440a68;
constexpr u32 kMarkers = 0x003eaf50;      // 32-byte map markers
constexpr u32 kTimer = 0x00440814;
constexpr u32 kSoundEntries = 0x002ac480; // 32 bytes per mission
constexpr u32 kSoundIndex = 0x003e6b00 + 60;
constexpr u32 kStartRoutines = 0x003c9e50, kFrameRoutines = 0x003ca170;
constexpr u32 kUnitTable = 0x00324d80;
constexpr u32 kMachine1 = 0x002bb8f0, kMachine2 = 0x002bf1d0;
constexpr u32 kOutcome = 0x002b68f6, kModeFlag = 0x002b68ec, kMatchResult = 0x002b6900;
constexpr u32 kGameMode = 0x002b6902;
constexpr u32 kModeTimeLimit = 0x002b9458;
constexpr u32 kProgressCount = 0x003b8c98;

// Routines called.
constexpr u32 kClearWords = 0x00101888, kEffectReset = 0x00194008;
constexpr u32 kSoundRegister = 0x0027a7c8, kSoundSend = 0x0027a8f8;
constexpr u32 kAreaTable = 0x0012c5b0, kCollisionWork = 0x0014fd38, kCreateUnits = 0x00161e68;
constexpr u32 kVectorCopy = 0x00276440;
constexpr u32 kScriptStart = 0x001a8068, kScriptFrame = 0x001a82a0;
constexpr u32 kHudShow = 0x00114c00, kHudTimed = 0x00114d90, kHudVersus = 0x00114fa0, kHudPlain = 0x00114c50;

// A routine's 16-byte frame with ra kept at sp+0, and its call sites from entry + 8 on.
class CallingFrame {
 public:
  CallingFrame(Context& c, u32 entry) : frame_(c, 16), sites_(entry + 8) {
    W64(frame_.Sp(), c.gpr[lifted::kRa]);
  }
  u32 Next() { return sites_.Next(); }

 private:
  Frame frame_;
  CallSites sites_;
};

u32 Body(u32 n) { return R32(kBodyTable) + 384 * n; }
bool Flagged(u32 n) { return (R16(Body(n) + 2) & 0x4) != 0; }

// Map-marker tracker: every marker's position from its body first, then the hiding in the same
// order.
struct Pair {
  u32 marker;
  u32 body;
};
void Track(Context& c, u32 entry, std::initializer_list<Pair> pairs) {
  CallingFrame f(c, entry);
  for (const Pair& p : pairs) {
    CallArgs(c, f.Next(), kVectorCopy, {kMarkers + 32 * p.marker + 16, Body(p.body) + 16});
  }
  for (const Pair& p : pairs) {
    if (Flagged(p.body)) W8(kMarkers + 32 * p.marker + 1, 0);
  }
}

// Progress flag: set once when its condition holds, counting the progress when asked.
void Progress(u32 flag, bool condition, bool counts) {
  if (R8(flag) == 255 || !condition) return;
  W8(flag, 255);
  if (counts) W32(kProgressCount, R32(kProgressCount) + 1);
}

}  // namespace

// ============================================================================================
// Mission start set-up
// ============================================================================================

void F_0015A538(lifted::Context& c) {
  CallingFrame f(c, 0x0015a538);
  CallArgs(c, f.Next(), kClearWords, {0x003ca300, 32});
  CallArgs(c, f.Next(), kClearWords, {0x003ca380, 32});
  CallArgs(c, f.Next(), kClearWords, {0x003b9260, 256});
  CallArgs(c, f.Next(), kClearWords, {0x003b9660, 64});
  CallArgs(c, f.Next(), kClearWords, {0x003eb350, 16});
  CallFrom(c, f.Next(), kEffectReset);
  CallArgs(c, f.Next(), kClearWords, {kMarkers, 256});

  const u32 mission = R32(kMissionNumber);
  W32(kMarkerCount, 0);
  const u32 e = kSoundEntries + 32 * mission;
  const u32 p4 = static_cast<u32>(RS16(e + 4)), p10 = static_cast<u32>(RS16(e + 10));
  PutArgs(c, {static_cast<u32>(RS8(e)), p4, p4, static_cast<u32>(RS16(e + 6)), static_cast<u32>(RS16(e + 8)), p10,
              p10});
  CallFrom(c, f.Next(), kSoundRegister);
  const u32 index = Lo(c, kV0);
  W32(kSoundIndex, index);
  Set(c, kA0, index);
  CallFrom(c, f.Next(), kSoundSend);

  CallFrom(c, f.Next(), kAreaTable);
  CallFrom(c, f.Next(), kCollisionWork);
  CallArgs(c, f.Next(), kCreateUnits, {R16(R32(kStageBlock) + 4), kUnitTable, R32(kBodyTable)});

  W8(kOutcome, 0);
  W8(kModeFlag, 0);
  CallFrom(c, f.Next(), R32(kStartRoutines + 4 * mission));

  const u32 stage = R32(kStageBlock);
  CallArgs(c, f.Next(), kVectorCopy, {kMachine1 + 80, stage + 432});
  CallArgs(c, f.Next(), kVectorCopy, {kMachine2 + 80, stage + 448});
  W32(kMachine1 + 96, 0);
  W32(kMachine2 + 104, 0);
  W32(kMachine2 + 96, 0);
  W32(kMachine1 + 104, 0);
  W32(kMachine1 + 100, R32(stage + 464));
  W8(kMatchResult, 255);
  W32(kMachine2 + 100, R32(stage + 468));

  CallArgs(c, f.Next(), kScriptStart, {0x7fff, 0});
  CallFrom(c, f.Next(), kScriptFrame);

  if (RS8(kGameMode) == 0) {
    CallFrom(c, f.Next(), kHudPlain);
    return;
  }
  CallArgs(c, f.Next(), kHudShow, {27});
  const i32 mode = RS8(kGameMode);
  if (mode == 1 || mode == 2) {
    const i32 limit = RS32(kModeTimeLimit);
    W32(kTimer, mode == 1 && limit >= 7200 ? static_cast<u32>(limit) : 0xffffffffu);
    CallFrom(c, f.Next(), kHudTimed);
    CallArgs(c, f.Next(), kHudShow, {7});
  } else {
    CallFrom(c, f.Next(), mode == 3 ? kHudVersus : kHudPlain);
  }
}

// ============================================================================================
// Mission frame routine caller and the empty mission routines
// ============================================================================================

void F_0015B198(lifted::Context& c) {
  CallingFrame f(c, 0x0015b198);
  CallFrom(c, f.Next(), R32(kFrameRoutines + 4 * R32(kMissionNumber)));
}

void F_0015A770(lifted::Context&) {}
void F_0015ACE0(lifted::Context&) {}
void F_0015ACE8(lifted::Context&) {}
void F_0015B1D0(lifted::Context&) {}
void F_0015B1D8(lifted::Context&) {}
void F_0015B2D0(lifted::Context&) {}
void F_0015B2F0(lifted::Context&) {}

// ============================================================================================
// Map-marker trackers
// ============================================================================================

void F_0015ADB0(lifted::Context& c) { Track(c, 0x0015adb0, {{0, 0}, {1, 7}}); }
void F_0015AD20(lifted::Context& c) { Track(c, 0x0015ad20, {{1, 12}, {2, 13}, {3, 14}}); }
void F_0015AE20(lifted::Context& c) { Track(c, 0x0015ae20, {{2, 0}, {3, 1}}); }
void F_0015AE90(lifted::Context& c) { Track(c, 0x0015ae90, {{0, 8}}); }
void F_0015AED8(lifted::Context& c) { Track(c, 0x0015aed8, {{0, 2}, {1, 7}}); }
void F_0015AF48(lifted::Context& c) { Track(c, 0x0015af48, {{0, 9}, {1, 10}}); }

// ============================================================================================
// Progress-flag routines
// ============================================================================================

void F_0015AFB8(lifted::Context&) { Progress(0x003b8e09, RS8(kOutcome) == 3, true); }
void F_0015AFF8(lifted::Context&) {
  Progress(0x003b8dfa, Flagged(14), true);
  Progress(0x003b8e00, Flagged(7), true);
}
void F_0015B070(lifted::Context&) {
  constexpr u32 kFlag = 0x003b8ce1;  // counts as set once non-zero; set to 1
  if (R8(kFlag) != 0 || !Flagged(4)) return;
  W8(kFlag, 1);
  W32(kProgressCount, R32(kProgressCount) + 1);
}
void F_0015B0B0(lifted::Context&) { Progress(0x003b8e03, Flagged(8), true); }
void F_0015B0F0(lifted::Context&) {
  Progress(0x003b8e10, Flagged(0), true);
  Progress(0x003b8e04, Flagged(1), true);
}
void F_0015ACF0(lifted::Context&) { Progress(0x003b8e11, R8(0x002b6a82) == 1, false); }
void F_0015B168(lifted::Context&) { Progress(0x003b8dfc, R8(0x002b74c2) == 1, false); }

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0015A538, F_0015A538, nullptr, 568},
    {0x0015A770, F_0015A770, nullptr, 8},
    {0x0015ACE0, F_0015ACE0, nullptr, 8},
    {0x0015ACE8, F_0015ACE8, nullptr, 8},
    {0x0015ACF0, F_0015ACF0, nullptr, 48},
    {0x0015AD20, F_0015AD20, nullptr, 144},
    {0x0015ADB0, F_0015ADB0, nullptr, 112},
    {0x0015AE20, F_0015AE20, nullptr, 112},
    {0x0015AE90, F_0015AE90, nullptr, 72},
    {0x0015AED8, F_0015AED8, nullptr, 112},
    {0x0015AF48, F_0015AF48, nullptr, 112},
    {0x0015AFB8, F_0015AFB8, nullptr, 64},
    {0x0015AFF8, F_0015AFF8, nullptr, 120},
    {0x0015B070, F_0015B070, nullptr, 64},
    {0x0015B0B0, F_0015B0B0, nullptr, 64},
    {0x0015B0F0, F_0015B0F0, nullptr, 120},
    {0x0015B168, F_0015B168, nullptr, 48},
    {0x0015B198, F_0015B198, nullptr, 56},
    {0x0015B1D0, F_0015B1D0, nullptr, 8},
    {0x0015B1D8, F_0015B1D8, nullptr, 8},
    {0x0015B2D0, F_0015B2D0, nullptr, 8},
    {0x0015B2F0, F_0015B2F0, nullptr, 8},
};
