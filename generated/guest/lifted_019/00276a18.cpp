// The game's layer of low-level interfaces (guest 0x276a18 up to the end of 0x27bef8), translated:
// so far the pad layer, that is the pad records with their start-up and port open, the per-frame
// poll that drives each opened controller through detection and mode changes over the pad
// library, the read-and-decode step and the auto-repeat step, and the small pad queries and
// request setters the rest of the game reads the records through.
//
// How these functions are written:
//  - Guest registers live in the context; what a routine keeps across its calls is held in host
//    locals and the record fields are read again after every call. Frames are opened by the
//    routine's frame size around the calls; the blocks a callee reads (the actuator alignment
//    block, the read buffer) lie at the start of the frame.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. Each call stands at
//    a site of its own inside its routine (entry + 8, entry + 16, ...), so ra always names the
//    caller and the call.
//  - The routines' loops (ports and slots, the sixteen button bits, the actuator numbers) have no
//    named heads and charge nothing.
//  - Game data is not read by these routines; the pad records and the open-slot masks are the
//    game's own data at their fixed guest addresses.
//  - The actuator alignment numbers at most six actuators: the block has six entries and a larger
//    count from the controller would run over the poll's frame.
#include "generated/accessors.h"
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
using lifted::kV0;

// ---- the pad records ----

constexpr u32 kPadRecords = 0x01D68940;
constexpr u32 kPadRecordSize = 448;
constexpr u32 kOpenMasks = 0x01D69740;  // one byte per port

constexpr u32 kData = 0x100;      // the controller's data block, 32 bytes
constexpr u32 kHeld = 0x102;      // u16, 1 = down
constexpr u32 kEdge = 0x120;      // u16
constexpr u32 kRepeat = 0x122;    // u16
constexpr u32 kEntries = 0x124;   // 16 x {delay, interval, countdown, stage}
constexpr u32 kMask = 0x164;      // u16 repeat mask
constexpr u32 kState = 0x168;     // s32
constexpr u32 kRequest = 0x16C;   // s32
constexpr u32 kActCount = 0x170;  // s32
constexpr u32 kActBlock = 0x174;  // 6 bytes
constexpr u32 kPhase = 0x17A;
constexpr u32 kReturnPhase = 0x17B;
constexpr u32 kModeId = 0x17C;
constexpr u32 kCaps = 0x17D;
constexpr u32 kStatus = 0x17E;
constexpr u32 kModeRequest = 0x17F;
constexpr u32 kLock = 0x180;
constexpr u32 kAligned = 0x181;

constexpr u32 kCapModes = 1, kCapActuators = 2, kCapPressure = 4;

u32 Record(u32 port, u32 slot) { return kPadRecords + (port * 4 + slot) * kPadRecordSize; }
u32 Record(const Context& c) { return Record(Lo(c, kA0), Lo(c, kA1)); }

// ---- the pad library ----

constexpr u32 kPadInit = 0x00289538;
constexpr u32 kPadPortOpen = 0x00289760;
constexpr u32 kPadGetState = 0x00289A40;
constexpr u32 kPadGetReqState = 0x00289BA8;
constexpr u32 kPadRead = 0x002899B0;
constexpr u32 kPadInfoMode = 0x00289E20;
constexpr u32 kPadInfoAct = 0x00289C48;
constexpr u32 kPadInfoPressMode = 0x0028A260;
constexpr u32 kPadSetMainMode = 0x00289F28;
constexpr u32 kPadEnterPressMode = 0x0028A290;
constexpr u32 kPadExitPressMode = 0x0028A2B0;
constexpr u32 kPadSetActAlign = 0x0028A070;
constexpr u32 kPadSetActDirect = 0x00289FD8;

constexpr u32 kReadDecode = 0x00277200;
constexpr u32 kAutoRepeat = 0x002772D0;

// A call from site with its arguments; the answer as a signed word.
i32 Ask(Context& c, u32 site, u32 target, std::initializer_list<u32> args) {
  CallArgs(c, site, target, args);
  return V0(c);
}

// ---- the poll's state table ----

// The call sites of the poll, one per call.
enum PollSite : u32 {
  kSiteState = 0x00277438 + 8,
  kSiteRequest = 0x00277438 + 16,
  kSiteId1 = 0x00277438 + 24,
  kSiteId2 = 0x00277438 + 32,
  kSiteModes = 0x00277438 + 40,
  kSiteActCount = 0x00277438 + 48,
  kSitePressCaps = 0x00277438 + 56,
  kSiteSetDigital = 0x00277438 + 64,
  kSiteSetAnalogue = 0x00277438 + 72,
  kSitePressCapsAfter = 0x00277438 + 80,
  kSitePressOn = 0x00277438 + 88,
  kSitePressOff = 0x00277438 + 96,
  kSiteAlign = 0x00277438 + 104,
  kSiteReadDecode = 0x00277438 + 112,
  kSiteAutoRepeat = 0x00277438 + 120,
  kSiteActDirect = 0x00277438 + 128,
};

void SetPhase(u32 rec, u32 phase) { W8(rec + kPhase, phase); }
void AddCaps(u32 rec, u32 bits) { W8(rec + kCaps, R8(rec + kCaps) | bits); }

// The read step of a steady phase, after its status was written.
void ReadStep(Context& c, u32 rec, u32 port, u32 slot, u32 phase) {
  if (R8(rec + kAligned) == 0 && (R8(rec + kCaps) & kCapActuators) != 0) {
    W8(rec + kReturnPhase, phase);
    SetPhase(rec, 200);
    return;
  }
  const u32 previous = R16(rec + kHeld);
  const i32 r = Ask(c, kSiteReadDecode, kReadDecode, {rec, port, slot});
  if (r == -1) SetPhase(rec, 0);
  if (r == 0) return;
  W16(rec + kEdge, R16(rec + kHeld) & ~previous);
  CallArgs(c, kSiteAutoRepeat, kAutoRepeat, {rec});
  if ((R8(rec + kCaps) & kCapActuators) != 0 && RS32(rec + kState) == 6) {
    CallArgs(c, kSiteActDirect, kPadSetActDirect, {port, slot, rec + kActBlock});
  }
}

// One opened controller, one frame; block is the 6-byte alignment block in the poll's frame.
void PollController(Context& c, u32 port, u32 slot, u32 block) {
  const u32 rec = Record(port, slot);
  const i32 state = Ask(c, kSiteState, kPadGetState, {port, slot});
  W32(rec + kState, static_cast<u32>(state));
  if (state == 0) SetPhase(rec, 0);
  const i32 request = Ask(c, kSiteRequest, kPadGetReqState, {port, slot});
  W32(rec + kRequest, static_cast<u32>(request));
  const bool failed = request == 1;
  const bool ready = request == 0 && (state == 2 || state == 6);

  const u32 phase = R8(rec + kPhase);
  switch (phase) {
    case 0: {
      W8(rec + kStatus, 0xFF);
      if (state == 0) return;
      const i32 id1 = Ask(c, kSiteId1, kPadInfoMode, {port, slot, 1, 0});
      if (id1 == 0) return;
      const i32 id2 = Ask(c, kSiteId2, kPadInfoMode, {port, slot, 2, 0});
      W8(rec + kCaps, 0);
      W8(rec + kAligned, 0);
      const i32 id = id2 >= 1 ? id2 : id1;
      if (id == 4) SetPhase(rec, 40);
      if (id == 7) SetPhase(rec, 70);
      return;
    }
    case 40:
    case 70: {
      if (phase == 40) {
        if (Ask(c, kSiteModes, kPadInfoMode, {port, slot, 4, 0xFFFFFFFF}) != 0) AddCaps(rec, kCapModes);
      } else {
        AddCaps(rec, kCapModes);
      }
      const i32 count = Ask(c, kSiteActCount, kPadInfoAct, {port, slot, 0xFFFFFFFF, 0});
      W32(rec + kActCount, static_cast<u32>(count));
      if (count != 0) AddCaps(rec, kCapActuators);
      if (Ask(c, kSitePressCaps, kPadInfoPressMode, {port, slot}) == 1) AddCaps(rec, kCapPressure);
      const u32 m = R8(rec + kModeRequest);
      if ((R8(rec + kCaps) & kCapModes) != 0 && (m == 1 || m == 2)) {
        SetPhase(rec, 110);
      } else if (m != 0) {
        SetPhase(rec, phase == 40 ? 253 : 254);
      } else {
        SetPhase(rec, 100);
      }
      return;
    }
    case 100:
      if (Ask(c, kSiteSetDigital, kPadSetMainMode, {port, slot, 0, R8(rec + kLock)}) == 1) SetPhase(rec, 101);
      return;
    case 101:
      if (failed) {
        SetPhase(rec, 100);
      } else if (ready) {
        SetPhase(rec, 253);
        W8(rec + kAligned, 0);
      }
      return;
    case 110:
      if (Ask(c, kSiteSetAnalogue, kPadSetMainMode, {port, slot, 1, R8(rec + kLock)}) == 1) SetPhase(rec, 111);
      return;
    case 111:
      if (failed) {
        SetPhase(rec, 110);
      } else if (ready) {
        W8(rec + kAligned, 0);
        if (Ask(c, kSitePressCapsAfter, kPadInfoPressMode, {port, slot}) == 1) AddCaps(rec, kCapPressure);
        SetPhase(rec, 254);
      }
      return;
    case 120:
      if (Ask(c, kSitePressOn, kPadEnterPressMode, {port, slot}) == 1) SetPhase(rec, 121);
      return;
    case 121:
      if (failed) {
        SetPhase(rec, 120);
      } else if (ready) {
        SetPhase(rec, 255);
      }
      return;
    case 130:
      if (Ask(c, kSitePressOff, kPadExitPressMode, {port, slot}) == 1) SetPhase(rec, 131);
      return;
    case 131:
      if (failed) {
        SetPhase(rec, 130);
      } else if (ready) {
        SetPhase(rec, 254);
      }
      return;
    case 200: {
      for (u32 j = 0; j < 6; ++j) W8(block + j, 0xFF);
      for (u32 j = 0; j < 6; ++j) W8(rec + kActBlock + j, 0);
      const i32 count = RS32(rec + kActCount);
      for (i32 j = 0; j < count && j < 6; ++j) W8(block + static_cast<u32>(j), static_cast<u32>(j));
      if (Ask(c, kSiteAlign, kPadSetActAlign, {port, slot, block}) == 1) SetPhase(rec, 201);
      return;
    }
    case 201:
      if (failed) {
        SetPhase(rec, 200);
      } else if (request == 0) {
        W8(rec + kAligned, 1);
        SetPhase(rec, R8(rec + kReturnPhase));
      }
      return;
    case 253: {
      const u32 m = R8(rec + kModeRequest);
      if (m == 0) W8(rec + kModeRequest, 0xFF);
      if (m == 1 || m == 2) {
        SetPhase(rec, 0);
        W8(rec + kStatus, 0xFF);
        return;
      }
      W8(rec + kStatus, 0);
      ReadStep(c, rec, port, slot, phase);
      return;
    }
    case 254: {
      const u32 m = R8(rec + kModeRequest);
      if (m == 1) W8(rec + kModeRequest, 0xFF);
      if (m == 2 || m == 0) {
        SetPhase(rec, m == 2 ? 120 : 0);
        W8(rec + kStatus, 0xFF);
        return;
      }
      W8(rec + kStatus, 1);
      ReadStep(c, rec, port, slot, phase);
      return;
    }
    case 255: {
      const u32 m = R8(rec + kModeRequest);
      if (m == 2) W8(rec + kModeRequest, 0xFF);
      if (m == 0 || m == 1) {
        SetPhase(rec, 130);
        W8(rec + kStatus, 0xFF);
        return;
      }
      W8(rec + kStatus, 2);
      ReadStep(c, rec, port, slot, phase);
      return;
    }
    default:
      return;
  }
}

}  // namespace

// Read and decode one controller: a0 = record, a1 = port, a2 = slot; v0 = 1 answered, 0 nothing
// delivered, -1 the mode id changed.
void F_00277200(lifted::Context& c) {
  const u32 rec = Lo(c, kA0), port = Lo(c, kA1), slot = Lo(c, kA2);
  Frame frame(c, 96);
  const u32 buffer = frame.Sp();
  const u32 previous_mode = R8(rec + kModeId);
  const i32 len = Ask(c, 0x00277200 + 8, kPadRead, {port, slot, buffer});
  if (len == 0) {
    Set(c, kV0, 0);
    return;
  }
  if (R8(buffer) != 0) {
    Set(c, kV0, 1);
    return;
  }
  const u32 mode = R8(buffer + 1) >> 4;
  W8(rec + kModeId, mode);
  if (previous_mode != 0 && previous_mode != mode) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  for (u32 i = 0; i < 36; i += 4) W32(rec + kData + i, R32(buffer + i));
  W16(rec + kHeld, ~R16(rec + kHeld) & 0xFFFF);
  Set(c, kV0, 1);
}

// Auto-repeat step: a0 = record.
void F_002772D0(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  const u32 mask = R16(rec + kMask);
  const u32 held = R16(rec + kHeld);
  const u32 edge = R16(rec + kEdge);
  u32 repeat = 0;
  W16(rec + kRepeat, 0);
  for (u32 j = 0; j < 16; ++j) {
    const u32 bit = 1u << j;
    if ((mask & bit) == 0) continue;
    const u32 e = rec + kEntries + 4 * j;
    if ((held & bit) == 0) {
      W8(e + 3, 0);
    } else if ((edge & bit) != 0) {
      repeat |= bit;
      W8(e + 3, 1);
      W8(e + 2, R8(e + 0));
    } else {
      const u32 count = (R8(e + 2) - 1) & 0xFF;
      W8(e + 2, count);
      if (count == 0) {
        repeat |= bit;
        W8(e + 3, 2);
        W8(e + 2, R8(e + 1));
      }
    }
  }
  W16(rec + kRepeat, repeat);
  Set(c, kV0, 0);
}

// Pad start-up: a0 = the library's start-up mode, passed on; v0 = the library's answer.
void F_00277380(lifted::Context& c) {
  Frame frame(c, 16);
  W8(kOpenMasks, 0);
  W8(kOpenMasks + 1, 0);
  for (u32 i = 0; i < 8; ++i) {
    const u32 rec = kPadRecords + i * kPadRecordSize;
    W16(rec + kEdge, 0);
    W16(rec + kRepeat, 0);
    W16(rec + kMask, 0);
    W8(rec + kPhase, 0);
    W8(rec + kModeId, 0);
    W8(rec + kStatus, 0xFF);
    W8(rec + kModeRequest, 0xFF);
    W8(rec + kLock, 0);
  }
  CallFrom(c, 0x00277380 + 8, kPadInit);
}

// Opens one port and slot: a0 = port, a1 = slot; v0 = the library's answer.
void F_002773E8(lifted::Context& c) {
  const u32 port = Lo(c, kA0), slot = Lo(c, kA1);
  Frame frame(c, 16);
  W8(kOpenMasks + port, R8(kOpenMasks + port) | (1u << (slot & 31)));
  CallArgs(c, 0x002773E8 + 8, kPadPortOpen, {port, slot, Record(port, slot)});
}

// The per-frame poll: every opened slot of port 0, then of port 1; v0 = 0.
void F_00277438(lifted::Context& c) {
  Frame frame(c, 192);
  for (u32 port = 0; port < 2; ++port) {
    for (u32 slot = 0; slot < 4; ++slot) {
      if ((R8(kOpenMasks + port) & (1u << slot)) == 0) continue;
      PollController(c, port, slot, frame.Sp());
    }
  }
  Set(c, kV0, 0);
}

// ---- the pad queries: a0 = port, a1 = slot ----

void F_00277B40(lifted::Context& c) { Set(c, kV0, R32(Record(c) + kState)); }
void F_00277B68(lifted::Context& c) { Set(c, kV0, R32(Record(c) + kRequest)); }
void F_00277B90(lifted::Context& c) { Set(c, kV0, Record(c) + kData); }
void F_00277BB0(lifted::Context& c) { Set(c, kV0, R16(Record(c) + kHeld)); }
void F_00277BD8(lifted::Context& c) { Set(c, kV0, R16(Record(c) + kEdge)); }
void F_00277C00(lifted::Context& c) { Set(c, kV0, R16(Record(c) + kRepeat)); }

// Auto-repeat on: a2 = buttons, a3 = first delay, t0 = interval; v0 = bit 15 of the buttons.
void F_00277C28(lifted::Context& c) {
  const u32 rec = Record(c);
  const u32 mask = Lo(c, kA2) & 0xFFFF;
  W16(rec + kMask, R16(rec + kMask) | mask);
  for (u32 j = 0; j < 16; ++j) {
    if ((mask & (1u << j)) == 0) continue;
    const u32 e = rec + kEntries + 4 * j;
    W8(e + 0, Lo(c, kA3));
    W8(e + 1, Lo(c, kT0));
    W8(e + 2, 0);
    W8(e + 3, 0);
  }
  Set(c, kV0, mask >> 15);
}

// Auto-repeat off: a2 = buttons; v0 = the repeat mask left.
void F_00277CB0(lifted::Context& c) {
  const u32 rec = Record(c);
  const u32 left = R16(rec + kMask) & ~Lo(c, kA2) & 0xFFFF;
  W16(rec + kMask, left);
  Set(c, kV0, left);
}

// Actuator values: a2 = guest address of six bytes.
void F_00277CE8(lifted::Context& c) {
  const u32 rec = Record(c);
  const u32 from = Lo(c, kA2);
  for (u32 j = 0; j < 6; ++j) W8(rec + kActBlock + j, R8(from + j));
  Set(c, kV0, 0);
}

// Vibration: a2 = level (low byte); byte 0 the switch, byte 1 the level.
void F_00277D38(lifted::Context& c) {
  const u32 rec = Record(c);
  const u32 level = Lo(c, kA2) & 0xFF;
  W8(rec + kActBlock, level != 0 ? 1 : 0);
  W8(rec + kActBlock + 1, level);
  Set(c, kV0, level != 0 ? 1 : kPadRecords);
}

// Digital mode request: a2 = lock value.
void F_00277D78(lifted::Context& c) {
  const u32 rec = Record(c);
  W8(rec + kLock, Lo(c, kA2));
  W8(rec + kModeRequest, 0);
  Set(c, kV0, kPadRecords);
}

// Analogue mode request: a2 = lock value; only on a controller that can switch modes.
void F_00277DA0(lifted::Context& c) {
  const u32 rec = Record(c);
  if ((R8(rec + kCaps) & kCapModes) == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(rec + kLock, Lo(c, kA2));
  W8(rec + kModeRequest, 1);
  Set(c, kV0, 1);
}

// Pressure mode request: only on a controller with pressure-sensitive buttons.
void F_00277DE8(lifted::Context& c) {
  const u32 rec = Record(c);
  if ((R8(rec + kCaps) & kCapPressure) == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(rec + kModeRequest, 2);
  Set(c, kV0, 1);
}

void F_00277E28(lifted::Context& c) { Set(c, kV0, R8(Record(c) + kStatus)); }

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00277200, F_00277200, nullptr, 208},
    {0x002772D0, F_002772D0, nullptr, 176},
    {0x00277380, F_00277380, nullptr, 104},
    {0x002773E8, F_002773E8, nullptr, 80},
    {0x00277438, F_00277438, nullptr, 1800},
    {0x00277B40, F_00277B40, nullptr, 40},
    {0x00277B68, F_00277B68, nullptr, 40},
    {0x00277B90, F_00277B90, nullptr, 32},
    {0x00277BB0, F_00277BB0, nullptr, 40},
    {0x00277BD8, F_00277BD8, nullptr, 40},
    {0x00277C00, F_00277C00, nullptr, 40},
    {0x00277C28, F_00277C28, nullptr, 136},
    {0x00277CB0, F_00277CB0, nullptr, 56},
    {0x00277CE8, F_00277CE8, nullptr, 80},
    {0x00277D38, F_00277D38, nullptr, 64},
    {0x00277D78, F_00277D78, nullptr, 40},
    {0x00277DA0, F_00277DA0, nullptr, 72},
    {0x00277DE8, F_00277DE8, nullptr, 64},
    {0x00277E28, F_00277E28, nullptr, 40},
};
