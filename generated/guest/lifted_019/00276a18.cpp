// The game's layer of low-level interfaces (guest 0x276a18 up to the end of 0x27bef8), translated:
// the timer set-up; the on-screen debug text layer (font upload, layout and colour, print, append,
// glyphs, texture set-up and draw); the pad layer, that is the pad records with their start-up and
// port open, the per-frame poll that drives each opened controller through detection and mode
// changes over the pad library, the read-and-decode step and the auto-repeat step, and the small
// pad queries and request setters the rest of the game reads the records through; the EE side of
// the sound driver, that is the one command sender to server 0x1010, the piecewise transfer into
// IOP memory, the driver's start-up, resume, pause and reset, the output mode and per-bank header
// switches, the bank loaders, slot search and release, the sample upload and SPU RAM packing, the
// port settings, the music sequence slots and player commands, the sound disc file routines, the
// reverb presets and stream set-up commands, and the voice command queue with its send; and the
// memory-card layer's card check (its phase table's words not read: their targets are not known),
// card verdict, its result word from a library code, the card check and directory listing steps,
// the data file save, the plain file write and the data file load (their step tables not read
// either).
//
// How these functions are written:
//  - The record fields are read again after every call. Frames are opened by the routine's frame
//    size around the calls (16 or 32 bytes where the size is not recorded); the blocks a callee
//    reads (the actuator alignment block, the read buffer, the RPC call's end argument at sp+0) lie
//    at the start of the frame.
//  - The routines' loops (ports and slots, the sixteen button bits, the actuator numbers, the
//    work area's records) have no named heads and charge nothing, with two exceptions the
//    game's code counts: each of the 10001 passes of the start-up's pause after a bind is a
//    yield point (charged at entry + 16), and each re-read of the DMA state in the voice queue
//    send is charged at that routine's entry, as every wait on a device is.
//  - The sound routines reach the work area through its pointer word (the voice queue, reverb,
//    sequence and disc file routines through gp-15880) and the voice queue through its uncached
//    mirror, as the game does.
//  - Game data is not read by these routines; the pad records, the sound interface's records and
//    the memory-card records are the game's own data at their fixed guest addresses.
//  - Every wait on a device (D2_CHCR and GIF_STAT in the debug text) charges each re-read at its
//    routine's entry; so does each new try of the two disc file routines, which retry a failing
//    open, seek or load without end as the game's code does.
//  - The debug text's append formats into the base of its 1072-byte frame (the frame's size is
//    known, not the buffer's place in it).
//  - The streaming bank loader halves its temporary IOP buffer while the heap refuses it; once the
//    size has reached 0 it releases the slot and fails with -1 rather than asking for 0 bytes.
//  - The actuator alignment numbers at most six actuators: the block has six entries and a larger
//    count from the controller would run over the poll's frame. A bind of the sound server that
//    the SIF layer refuses ends the start-up with the bind's result instead of idling for good.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the pad records ----

constexpr u32 kPadRecordSize = 448;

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

u32 Record(u32 port, u32 slot) { return game::kPadRecord + (port * 4 + slot) * kPadRecordSize; }
u32 Record(const Context& c) { return Record(Lo(c, kA0), Lo(c, kA1)); }

// ---- the pad library ----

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
  const i32 r = Ask(c, kSiteReadDecode, game::kReadDecode, {rec, port, slot});
  if (r == -1) SetPhase(rec, 0);
  if (r == 0) return;
  W16(rec + kEdge, R16(rec + kHeld) & ~previous);
  CallArgs(c, kSiteAutoRepeat, game::kAutoRepeat, {rec});
  if ((R8(rec + kCaps) & kCapActuators) != 0 && RS32(rec + kState) == 6) {
    CallArgs(c, kSiteActDirect, game::kPadSetActDirect, {port, slot, rec + kActBlock});
  }
}

// One opened controller, one frame; block is the 6-byte alignment block in the poll's frame.
void PollController(Context& c, u32 port, u32 slot, u32 block) {
  const u32 rec = Record(port, slot);
  const i32 state = Ask(c, kSiteState, game::kPadGetState, {port, slot});
  W32(rec + kState, static_cast<u32>(state));
  if (state == 0) SetPhase(rec, 0);
  const i32 request = Ask(c, kSiteRequest, game::kPadGetReqState, {port, slot});
  W32(rec + kRequest, static_cast<u32>(request));
  const bool failed = request == 1;
  const bool ready = request == 0 && (state == 2 || state == 6);

  const u32 phase = R8(rec + kPhase);
  switch (phase) {
    case 0: {
      W8(rec + kStatus, 0xFF);
      if (state == 0) return;
      const i32 id1 = Ask(c, kSiteId1, game::kPadInfoMode, {port, slot, 1, 0});
      if (id1 == 0) return;
      const i32 id2 = Ask(c, kSiteId2, game::kPadInfoMode, {port, slot, 2, 0});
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
        if (Ask(c, kSiteModes, game::kPadInfoMode, {port, slot, 4, 0xFFFFFFFF}) != 0) AddCaps(rec, kCapModes);
      } else {
        AddCaps(rec, kCapModes);
      }
      const i32 count = Ask(c, kSiteActCount, game::kPadInfoAct, {port, slot, 0xFFFFFFFF, 0});
      W32(rec + kActCount, static_cast<u32>(count));
      if (count != 0) AddCaps(rec, kCapActuators);
      if (Ask(c, kSitePressCaps, game::kPadInfoPressMode, {port, slot}) == 1) AddCaps(rec, kCapPressure);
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
      if (Ask(c, kSiteSetDigital, game::kPadSetMainMode, {port, slot, 0, R8(rec + kLock)}) == 1) SetPhase(rec, 101);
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
      if (Ask(c, kSiteSetAnalogue, game::kPadSetMainMode, {port, slot, 1, R8(rec + kLock)}) == 1) SetPhase(rec, 111);
      return;
    case 111:
      if (failed) {
        SetPhase(rec, 110);
      } else if (ready) {
        W8(rec + kAligned, 0);
        if (Ask(c, kSitePressCapsAfter, game::kPadInfoPressMode, {port, slot}) == 1) AddCaps(rec, kCapPressure);
        SetPhase(rec, 254);
      }
      return;
    case 120:
      if (Ask(c, kSitePressOn, game::kPadEnterPressMode, {port, slot}) == 1) SetPhase(rec, 121);
      return;
    case 121:
      if (failed) {
        SetPhase(rec, 120);
      } else if (ready) {
        SetPhase(rec, 255);
      }
      return;
    case 130:
      if (Ask(c, kSitePressOff, game::kPadExitPressMode, {port, slot}) == 1) SetPhase(rec, 131);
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
      if (Ask(c, kSiteAlign, game::kPadSetActAlign, {port, slot, block}) == 1) SetPhase(rec, 201);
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
  const i32 len = Ask(c, game::kReadDecode + 8, game::kPadRead2899B0, {port, slot, buffer});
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
  // game::kOpenMasks: one byte per port
  W8(game::kOpenMasks, 0);
  W8(game::kOpenMasks + 1, 0);
  for (u32 i = 0; i < 8; ++i) {
    const u32 rec = game::kPadRecord + i * kPadRecordSize;
    W16(rec + kEdge, 0);
    W16(rec + kRepeat, 0);
    W16(rec + kMask, 0);
    W8(rec + kPhase, 0);
    W8(rec + kModeId, 0);
    W8(rec + kStatus, 0xFF);
    W8(rec + kModeRequest, 0xFF);
    W8(rec + kLock, 0);
  }
  CallFrom(c, 0x00277380 + 8, game::kPadInit);
}

// Opens one port and slot: a0 = port, a1 = slot; v0 = the library's answer.
void F_002773E8(lifted::Context& c) {
  const u32 port = Lo(c, kA0), slot = Lo(c, kA1);
  Frame frame(c, 16);
  W8(game::kOpenMasks + port, R8(game::kOpenMasks + port) | (1u << (slot & 31)));
  CallArgs(c, 0x002773E8 + 8, game::kPadPortOpen, {port, slot, Record(port, slot)});
}

// The per-frame poll: every opened slot of port 0, then of port 1; v0 = 0.
void F_00277438(lifted::Context& c) {
  Frame frame(c, 192);
  for (u32 port = 0; port < 2; ++port) {
    for (u32 slot = 0; slot < 4; ++slot) {
      if ((R8(game::kOpenMasks + port) & (1u << slot)) == 0) continue;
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
  Set(c, kV0, level != 0 ? 1 : game::kPadRecord);
}

// Digital mode request: a2 = lock value.
void F_00277D78(lifted::Context& c) {
  const u32 rec = Record(c);
  W8(rec + kLock, Lo(c, kA2));
  W8(rec + kModeRequest, 0);
  Set(c, kV0, game::kPadRecord);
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

// ---- the timer set-up ----

namespace {

constexpr u32 kTimerMode = 0x10000010, kTimerCompare = 0x10000020, kTimerStride = 0x800;
constexpr u32 kIntcTimer0 = 9;

}  // namespace

// Programs timer a0 (0-3): a1 = mode, a2 = compare value, a3 = interrupt handler (timers 0 and 1
// only); v0 = 0, or -1 for a timer number above 3.
void F_00276A18(lifted::Context& c) {
  const u32 timer = Lo(c, kA0), mode = Lo(c, kA1), compare = Lo(c, kA2), handler = Lo(c, kA3);
  if (timer > 3) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 16);
  W32(kTimerMode + timer * kTimerStride, mode);
  W32(kTimerCompare + timer * kTimerStride, compare);
  if (timer < 2) {
    const u32 cause = kIntcTimer0 + timer;
    CallArgs(c, 0x00276A18 + 8, game::kAddIntcHandler, {cause, handler, 0xFFFFFFFF, handler});
    CallArgs(c, 0x00276A18 + 16, game::kEnableCause, {cause});
  }
  Set(c, kV0, 0);
}

// ---- the sound driver interface ----

namespace {


constexpr u32 kSoundServer = 0x1010;
constexpr u32 kSoundClientServer = 0x01D6A1B4;
constexpr u32 kUncached = 0x20000000;

// SoundTransferStatus.
constexpr u32 kXferDestination = 0x01D6A170;
constexpr u32 kXferSource = 0x01D6A174;
constexpr u32 kXferLeft = 0x01D6A178;
constexpr u32 kXferRounded = 0x01D6A17C;
constexpr u32 kXferPiece = 0x01D6A180;
constexpr u32 kXferId = 0x01D6A184;
constexpr u32 kXferBusy = 0x01D6A188;
constexpr u32 kPieceSize = 0x4000;

// SoundWorkArea fields.
constexpr u32 kFirstLoadIop = 1208, kSpuPackBase = 1212, kSpuAllocTop = 1216, kQueueBufferIop = 1220,
              kTransferBufferIop = 1224, kVoiceQueueField = 1228, kMainVolume = 1232, kStereoOutput = 1236,
              kQueueEnabled = 1238;
constexpr u32 kVoiceSlots = 576, kReverbAttrs = 1088;

// game::kSoundWorkAreaPointer: gp-15880
u32 WorkArea() { return R32(game::kSoundWorkAreaPointer); }
// The work area through gp-15880, as the voice queue routines reach it.
u32 WorkAreaGp(const Context& c) { return R32(Lo(c, lifted::kGp) - 15880); }

// A command with wait from site: a1 = command, a2.. = the argument words given.
i32 Command(Context& c, u32 site, u32 command, std::initializer_list<u32> words = {}) {
  Set(c, kA0, 1);
  Set(c, kA1, command);
  unsigned n = 0;
  for (u32 w : words) {
    Set(c, n < 2 ? kA2 + n : kT0 + n - 2, w);
    ++n;
  }
  CallFrom(c, site, game::kSoundCommand);
  return V0(c);
}

// Sizes the piece of n bytes still to move: both size words, the DMA one rounded up to 16.
void SizePiece(u32 n) {
  if (n > kPieceSize) {
    W32(kXferPiece, kPieceSize);
    W32(kXferRounded, kPieceSize);
    return;
  }
  W32(kXferPiece, n);
  W32(kXferRounded, n);
  if ((n & 15) != 0) W32(kXferRounded, (n + 15) & ~15u);
}

// Sends the current piece into the driver's transfer buffer; the DMA id.
u32 SendPiece(Context& c, u32 site_flush, u32 site_dma) {
  // game::kXferDma: SIF DMA record: source, destination, size, attribute
  W32(game::kXferDma + 0, R32(kXferSource));
  W32(game::kXferDma + 4, R32(WorkArea() + kTransferBufferIop));
  W32(game::kXferDma + 8, R32(kXferRounded));
  W32(game::kXferDma + 12, 0);
  CallArgs(c, site_flush, game::kFlushCache, {0});
  CallArgs(c, site_dma, game::kSifSetDma, {game::kXferDma, 1});
  const u32 id = Lo(c, kV0);
  W32(kXferId, id);
  return id;
}

// The voice queue: the work area, or refused (queue disabled) with v0 = -1.
struct Queue {
  u32 swa;
  u32 q;  // the queue area through its uncached mirror
  i32 n;
  u32 Record() const { return (q + static_cast<u32>(n) + 4) | kUncached; }
};
bool OpenQueue(Context& c, Queue& out) {
  out.swa = WorkAreaGp(c);
  if (R16(out.swa + kQueueEnabled) == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return false;
  }
  out.q = R32(out.swa + kVoiceQueueField) | kUncached;
  out.n = RS32(out.q);
  return true;
}
void PutBytes(u32 at, std::initializer_list<u32> bytes) {
  for (u32 b : bytes) W8(at++, b);
}
u32 Port(u32 swa, u32 bank_slot) { return R8(swa + 32 * bank_slot + 24); }
// The pan a voice gets: its own in stereo with the bank's stereo header, else 63.
u32 Pan(u32 swa, u32 bank_slot, u32 pan) {
  return R16(swa + kStereoOutput) != 0 && R32(swa + 32 * bank_slot + 28) != 0 ? pan : 63;
}
u32 BendLow(u32 v) { return v & 0x7F; }
u32 BendHigh(u32 v) { return ((v >> 7) & 0x7F) ^ 0x40; }

}  // namespace

// Sends one command to the sound driver: a0 = wait flag, a1 = command word, argument words 1-8
// from a2, a3, t0-t3 and the caller's stack slots sp+0 and sp+8; v0 = word 0 of the command
// buffer in the 64-byte forms.
void F_00278130(lifted::Context& c) {
  const u32 wait = Lo(c, kA0), command = Lo(c, kA1);
  const u32 caller_sp = Sp(c);
  const u32 words[8] = {Lo(c, kA2), Lo(c, kA3), Lo(c, kT0), Lo(c, kT1),
                        Lo(c, kT2), Lo(c, kT3), R32(caller_sp), R32(caller_sp + 8)};
  Frame frame(c, 32);
  W32(game::kCommandBuffer, game::kCommandBuffer);
  for (u32 i = 0; i < 8; ++i) W32(game::kCommandBuffer + 4 + 4 * i, words[i]);
  u32 send = game::kCommandBuffer, send_size = 64, receive = game::kCommandBuffer, receive_size = 16,
      end_arg = game::kCommandBuffer;
  if ((command & 0x80000) != 0) {
    send_size = 160;
    receive = words[0];
    receive_size = 160;
    end_arg = words[0];
  } else if ((command & 0x40000) != 0) {
    send = words[0];
  }
  W32(frame.Sp(), end_arg);
  CallArgs(c, game::kSoundCommand + 8, game::kRpcCall,
           {game::kSoundRpcClient, command, wait == 0 ? 1u : 0u, send, send_size, receive, receive_size, 0});
  if ((command & 0x80000) == 0) Set(c, kV0, R32(game::kCommandBuffer));
}

// Starts a transfer into IOP memory: a0 = IOP destination, a1 = EE source, a2 = size; v0 = 0, or -1
// when the DMA service gave id 0 (v1 = the id).
void F_00278240(lifted::Context& c) {
  const u32 destination = Lo(c, kA0), source = Lo(c, kA1), size = Lo(c, kA2);
  Frame frame(c, 16);
  W32(kXferSource, source);
  W32(kXferDestination, destination);
  W32(kXferBusy, 1);
  W32(kXferLeft, size);
  SizePiece(size);
  const u32 id = SendPiece(c, game::kXferStart + 8, game::kXferStart + 16);
  Set(c, kV1, id);
  Set(c, kV0, id == 0 ? 0xFFFFFFFF : 0);
}

// Moves a running transfer on by one piece; v0 = 1 when none runs (or it just ended), else 0.
void F_00278330(lifted::Context& c) {
  Frame frame(c, 16);
  if (R32(kXferBusy) == 0) {
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, game::kXferStep + 8, game::kSifDmaStat, {R32(kXferId)});
  if (V0(c) >= 0) {
    Set(c, kV0, 0);
    return;
  }
  Command(c, game::kXferStep + 16, 0xB0, {R32(kXferDestination), R32(kXferPiece)});
  const i32 left = RS32(kXferLeft) - static_cast<i32>(R32(kXferPiece));
  W32(kXferLeft, static_cast<u32>(left));
  if (left <= 0) {
    W32(kXferBusy, 0);
    Set(c, kV0, 1);
    return;
  }
  W32(kXferSource, R32(kXferSource) + kPieceSize);
  W32(kXferDestination, R32(kXferDestination) + kPieceSize);
  SizePiece(static_cast<u32>(left));
  SendPiece(c, game::kXferStep + 24, game::kXferStep + 32);
  Set(c, kV0, 0);
}

// Sound driver start-up: binds server 0x1010, has the driver initialise itself and gives the work
// area its start-up values; v0 = 0. A bind the SIF layer refuses ends the start-up at once with
// the bind's negative result in v0 and the work area pointer left as it was.
void F_00277E50(lifted::Context& c) {
  Frame frame(c, 16);
  for (;;) {
    CallArgs(c, game::kDriverConnect + 8, game::kRpcBind, {game::kSoundRpcClient, kSoundServer, 0});
    if (V0(c) < 0) return;
    // The pause after each bind: 10001 passes of an empty loop, each a yield point.
    for (u32 i = 0; i < 10001; ++i) lifted::LoopHead(c, game::kDriverConnect + 16);
    if (R32(kSoundClientServer) != 0) break;
  }
  CallArgs(c, game::kDriverConnect + 24, game::kFlushCache, {0});
  W32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
  const i32 queue_buffer = Command(c, game::kDriverConnect + 32, 0x10);
  W32(WorkArea() + kMainVolume, 0x3FFF);
  W32(WorkArea() + kQueueBufferIop, static_cast<u32>(queue_buffer));
  Command(c, game::kDriverConnect + 40, 0x30, {0x3FFF, 0x3FFF});
  W32(WorkArea() + kFirstLoadIop, 0);
  const i32 transfer_buffer = Command(c, game::kDriverConnect + 48, 0xA0);
  const u32 swa = WorkArea();
  W32(swa + kTransferBufferIop, static_cast<u32>(transfer_buffer));
  W32(swa + kVoiceQueueField, game::kVoiceQueue);
  W32(game::kVoiceQueue, 0);
  W32(swa + kSpuPackBase, 0x5010);
  W16(swa + kStereoOutput, 1);
  W32(swa + kSpuAllocTop, 0x5010);
  W16(swa + kQueueEnabled, 0);
  for (u32 i = 0; i < 16; ++i) {
    const u32 slot = swa + 32 * i;
    W32(slot + 12, 0);
    W32(slot + 8, 0);
    W32(slot + 4, 0);
    W32(slot + 0, 0);
    W8(slot + 27, 0);
    W16(slot + 24, 0);
    W8(slot + 26, 0);
    W32(slot + 20, 0);
    W32(slot + 28, 1);
  }
  for (u32 i = 0; i < 4; ++i) {
    const u32 seq = swa + 512 + 16 * i;
    W32(seq + 0, 0);
    W32(seq + 12, 0);
    W32(seq + 4, 0);
  }
  for (u32 i = 0; i < 126; ++i) {
    const u32 voice = swa + kVoiceSlots + 4 * i;
    W8(voice + 3, 0xFF);
    W8(voice + 2, 0xFF);
    W8(voice + 1, 0xFF);
    W8(voice + 0, 0xFF);
  }
  for (u32 i = 0; i < 4; ++i) {
    const u32 r = swa + kReverbAttrs + 24 * i;
    W32(r + 0, 0xFFFFFFFF);
    W16(r + 22, 0);
    W16(r + 20, 0);
    W32(r + 16, 0);
    W32(r + 12, 0);
    W16(r + 10, 0);
    W16(r + 8, 0);
    W32(r + 4, 0);
  }
  W32(kXferBusy, 0);
  CallArgs(c, game::kDriverConnect + 56, game::kFlushCache, {0});
  Set(c, kV0, 0);
}

// Resumes the driver (command 0x40) unless it runs; v0 = 1 when it ran, else the driver's reply.
void F_00278470(lifted::Context& c) {
  Frame frame(c, 16);
  if (R16(WorkArea() + kQueueEnabled) == 1) {
    Set(c, kV0, 1);
    return;
  }
  const i32 r = Command(c, game::kResume + 8, 0x40);
  W16(WorkArea() + kQueueEnabled, 1);
  Set(c, kV0, static_cast<u32>(r));
}

// Pauses the driver (command 0x50) unless it is paused.
void F_002784B0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 enabled = R16(WorkArea() + kQueueEnabled);
  if (enabled == 0) {
    Set(c, kV0, 0);
    return;
  }
  Command(c, game::kPauseDriver + 8, 0x50);
  W16(WorkArea() + kQueueEnabled, 0);
}

// ---- the driver reset, the output mode and the bank slots ----

namespace {

constexpr u32 kSpuSampleBase = 0x5010;

// SoundBankSlot fields.
constexpr u32 kHeaderIop = 0, kMonoHeaderIop = 4, kSamplesIop = 8, kSamplesSpu = 12, kHeaderSize = 16,
              kSamplesSize = 20, kBankPort = 24, kBankChannel = 26, kBankNumber = 27, kUseStereo = 28;
// SoundSeqSlot fields.
constexpr u32 kSeqSlots = 512, kSeqIop = 0, kSeqBankSlot = 8, kSeqPlayer = 12;

u32 BankSlot(u32 index) { return WorkArea() + 32 * index; }
u32 SeqSlot(u32 index) { return WorkArea() + kSeqSlots + 16 * index; }
u32 HeaderFor(u32 slot, bool stereo) { return R32(slot + (stereo ? kHeaderIop : kMonoHeaderIop)); }
// Command 0x1010 for bank slot at slot with the header of the given form, from site.
i32 RegisterBank(Context& c, u32 site, u32 slot, u32 header) {
  return Command(c, site, 0x1010,
                 {static_cast<u32>(RS16(slot + kBankPort)), R32(slot + kSamplesSpu), header,
                  static_cast<u32>(RS8(slot + kBankNumber))});
}

// The whole output to stereo (1) or mono (0); v0 = the reply to 0x40 when the driver ran, else 0.
void SwitchOutput(Context& c, u32 entry, u32 stereo) {
  Frame frame(c, 32);
  const CallSites sites(entry + 8);
  if (R16(WorkArea() + kQueueEnabled) != 0) Command(c, sites.At(0), 0x50);
  W16(WorkArea() + kStereoOutput, stereo);
  Command(c, sites.At(1), 0xC0, {stereo});
  const u32 register_site = sites.At(2);
  for (u32 k = 0; k < 16; ++k) {
    const u32 slot = BankSlot(k);
    W32(slot + kUseStereo, stereo);
    if (R32(slot + kHeaderIop) != 0 && R32(slot + kSamplesSpu) != 0 && R32(slot + kMonoHeaderIop) != 0) {
      RegisterBank(c, register_site, slot, HeaderFor(slot, stereo != 0));
    }
  }
  const u32 seq_site = sites.At(3);
  for (u32 i = 0; i < 4; ++i) {
    const u32 seq = SeqSlot(i);
    const i32 b = RS32(seq + kSeqBankSlot);
    if (R32(seq + kSeqIop) == 0 || b == -1) continue;
    const u32 bank = WorkArea() + 32 * static_cast<u32>(b);
    Command(c, seq_site, 0x2070,
            {R32(seq + kSeqPlayer), R32(bank + kSamplesSpu), HeaderFor(bank, stereo != 0),
             static_cast<u32>(RS8(bank + kBankNumber)), stereo});
  }
  if (R16(WorkArea() + kQueueEnabled) != 0) {
    Command(c, sites.At(4), 0x40);
    return;
  }
  Set(c, kV0, 0);
}

// One bank slot to stereo (1) or mono (0); v0 = 0, or -1 when a command was refused.
void SwitchBank(Context& c, u32 entry, u32 stereo) {
  const u32 index = Lo(c, kA0);
  Frame frame(c, 32);
  CallSites sites(entry + 8);
  W32(BankSlot(index) + kUseStereo, stereo);
  const u32 pause_site = sites.Next();
  if (R16(WorkArea() + kQueueEnabled) != 0) Command(c, pause_site, 0x50);
  const u32 slot = BankSlot(index);
  const i32 r = RegisterBank(c, sites.Next(), slot, HeaderFor(slot, stereo != 0));
  bool refused = r != 0;
  const u32 seq_site = sites.Next();
  for (u32 k = 0; k < 4; ++k) {
    const u32 seq = SeqSlot(k);
    if (R32(seq + kSeqBankSlot) != index) continue;
    const u32 bank = BankSlot(index);
    const i32 s = Command(c, seq_site, 0x2070,
                          {R32(seq + kSeqPlayer), R32(bank + kSamplesSpu), HeaderFor(bank, stereo != 0),
                           static_cast<u32>(RS8(bank + kBankNumber)), stereo});
    if (s != 0) {
      refused = true;
      break;
    }
  }
  const u32 resume_site = sites.Next();
  if (R16(WorkArea() + kQueueEnabled) != 0) Command(c, resume_site, 0x40);
  Set(c, kV0, refused ? 0xFFFFFFFF : 0);
}

// A port setter: command with words 1 = the slot's port, 2 = value; v0 = the reply.
void SetPort(Context& c, u32 entry, u32 command, u32 index, u32 value) {
  Frame frame(c, 16);
  Command(c, entry + 8, command, {static_cast<u32>(RS16(BankSlot(index) + kBankPort)), value});
}

// Frees the IOP area in the slot's field at, from site; false when the free failed.
bool FreeArea(Context& c, u32 site, u32 slot_index, u32 field) {
  const u32 area = R32(BankSlot(slot_index) + field);
  if (area == 0) return true;
  CallArgs(c, site, game::kIopFree, {area});
  if (V0(c) != 0) return false;
  W32(BankSlot(slot_index) + field, 0);
  return true;
}

}  // namespace

// Takes the driver back to an empty state: pause, both stream channels closed, every sequence and
// bank released, the driver's tick stopped; v0 = the cache write-back's result.
void F_00278078(lifted::Context& c) {
  Frame frame(c, 32);
  CallFrom(c, game::kDriverReset + 8, game::kPauseDriver);
  Command(c, game::kDriverReset + 16, 0x3030, {0});
  Command(c, game::kDriverReset + 24, 0x3030, {1});
  for (u32 i = 0; i < 4; ++i) {
    if (R32(SeqSlot(i) + kSeqIop) != 0) CallArgs(c, game::kDriverReset + 32, game::kReleaseSeq, {i});
  }
  for (u32 j = 0; j < 16; ++j) {
    if (R32(BankSlot(j) + kHeaderIop) != 0) CallArgs(c, game::kDriverReset + 40, game::kBankRelease, {j});
  }
  Command(c, game::kDriverReset + 48, 0x20);
  CallArgs(c, game::kDriverReset + 56, game::kFlushCache, {0});
}

// The whole sound output to mono.
void F_002784E8(lifted::Context& c) { SwitchOutput(c, 0x002784E8, 0); }

// The whole sound output to stereo.
void F_00278628(lifted::Context& c) { SwitchOutput(c, 0x00278628, 1); }

// The first free bank slot; v0 = its index, or -1 when all 16 are in use.
void F_00278770(lifted::Context& c) {
  for (u32 k = 0; k < 16; ++k) {
    if (R32(BankSlot(k) + kHeaderIop) == 0) {
      Set(c, kV0, k);
      return;
    }
  }
  Set(c, kV0, 0xFFFFFFFF);
}

// Releases bank slot a0: its IOP areas freed, its SPU RAM given back; v0 = 0, or -1 for an index
// above 15 or a failed free.
void F_002792D8(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  if (index > 15) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 32);
  const u32 slot = BankSlot(index);
  if (R32(WorkArea() + kSpuAllocTop) == R32(slot + kSamplesSpu) + R32(slot + kSamplesSize)) {
    W32(WorkArea() + kSpuAllocTop, R32(slot + kSamplesSpu));
  }
  W32(slot + kSamplesSpu, 0);
  // The three areas, each freed by a call of its own.
  const CallSites sites(game::kBankRelease + 8);
  if (!FreeArea(c, sites.At(0), index, kSamplesIop) || !FreeArea(c, sites.At(1), index, kHeaderIop) ||
      !FreeArea(c, sites.At(2), index, kMonoHeaderIop)) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  const u32 swa = WorkArea();
  W32(swa + kSpuAllocTop, kSpuSampleBase);
  for (u32 k = 0; k < 16; ++k) {
    const u32 s = swa + 32 * k;
    if (R32(s + kSamplesSpu) >= R32(swa + kSpuAllocTop)) {
      W32(swa + kSpuAllocTop, R32(s + kSamplesSpu) + R32(s + kSamplesSize));
    }
  }
  CallArgs(c, sites.At(3), game::kFlushCache, {0});
  Set(c, kV0, 0);
}

// Frees only bank slot a0's IOP copy of its sample data; v0 = 0, or -1 when it has none or the
// free failed.
void F_002793D8(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  const u32 area = R32(BankSlot(index) + kSamplesIop);
  if (area == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, 0x002793D8 + 8, game::kIopFree, {area});
  if (V0(c) != 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W32(BankSlot(index) + kSamplesIop, 0);
  CallArgs(c, 0x002793D8 + 16, game::kFlushCache, {0});
  Set(c, kV0, 0);
}

// The port's priority: a0 = bank slot, a1 = priority (low byte); v0 = the reply.
void F_002796E8(lifted::Context& c) { SetPort(c, 0x002796E8, 0x1040, Lo(c, kA0), Lo(c, kA1) & 0xFF); }

// The port's voice limit: a0 = bank slot, a1 = most voices (low byte); v0 = the reply.
void F_00279708(lifted::Context& c) { SetPort(c, 0x00279708, 0x1050, Lo(c, kA0), Lo(c, kA1) & 0xFF); }

// The port's volume: a0 = bank slot, a1 = volume (low 16 bits, signed); v0 = the reply, or -1 for
// an index above 15 or a free slot.
void F_00279728(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  if (index > 15 || R32(BankSlot(index) + kHeaderIop) == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  SetPort(c, 0x00279728, 0x1060, index,
          static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, kA1) & 0xFFFF))));
}

// Bank slot a0 to its mono header.
void F_00279780(lifted::Context& c) { SwitchBank(c, 0x00279780, 0); }

// Bank slot a0 to its stereo header.
void F_00279888(lifted::Context& c) { SwitchBank(c, 0x00279888, 1); }

// ---- the sample upload and the SPU RAM packing ----

namespace {

constexpr u32 kSpuSampleEnd = 0x1E7FBF;

u32 Channel(u32 slot) { return static_cast<u32>(RS8(slot + kBankChannel)); }
// Command 0x90 uploading the slot's sample data from IOP memory into SPU RAM; the reply.
i32 Upload(Context& c, u32 site, u32 slot) {
  return Command(c, site, 0x90,
                 {Channel(slot), 0, R32(slot + kSamplesIop), R32(slot + kSamplesSpu), R32(slot + kSamplesSize)});
}
// Command 0x80 waiting for the slot's channel.
void WaitChannel(Context& c, u32 site, u32 slot) { Command(c, site, 0x80, {Channel(slot), 1}); }
// The header a registration takes by the slot's use_stereo_header.
u32 SelectedHeader(u32 slot) { return HeaderFor(slot, R32(slot + kUseStereo) != 0); }

}  // namespace

// Uploads bank slot a0's sample data on channel a1; v0 = 0 when all of it was transferred, else -1.
void F_00279170(lifted::Context& c) {
  const u32 slot = BankSlot(Lo(c, kA0));
  W8(slot + kBankChannel, Lo(c, kA1));
  Frame frame(c, 16);
  const i32 n = Upload(c, 0x00279170 + 8, slot);
  Set(c, kV0, static_cast<u32>(n) == R32(slot + kSamplesSize) ? 0 : 0xFFFFFFFF);
}

// Moves bank slot a0's sample data to SPU RAM address a2 over channel a1; v0 = 0, or -1.
void F_002791D8(lifted::Context& c) {
  const u32 index = Lo(c, kA0), address = Lo(c, kA2);
  W8(BankSlot(index) + kBankChannel, Lo(c, kA1));
  if (address < kSpuSampleBase || R32(BankSlot(index) + kSamplesSize) + address > kSpuSampleEnd) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 32);
  W32(BankSlot(index) + kSamplesSpu, address);
  u32 slot = BankSlot(index);
  if (RegisterBank(c, 0x002791D8 + 8, slot, R32(slot + kHeaderIop)) != 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  slot = BankSlot(index);
  const u32 n = static_cast<u32>(Upload(c, 0x002791D8 + 16, slot));
  slot = BankSlot(index);
  if (n != R32(slot + kSamplesSize)) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  if (R32(WorkArea() + kSpuAllocTop) < address + n) W32(WorkArea() + kSpuAllocTop, address + n);
  Set(c, kV0, 0);
}

// Sets bank slot a0's SPU RAM address to a1; v0 = 0, or -1 for an index above 15.
void F_002796C0(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  if (index > 15) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W32(BankSlot(index) + kSamplesSpu, Lo(c, kA1));
  Set(c, kV0, 0);
}

// Asks transfer channel a0's state without waiting; v0 = the driver's reply.
void F_002792B0(lifted::Context& c) {
  Frame frame(c, 16);
  Command(c, game::kDriverPing + 8, 0x80, {Lo(c, kA0), 0});
}

// Packs every bank's sample data at the bottom of the sample area, in address order, and
// registers the moved banks and the sequence players' banks again; v0 = 0, or -1 at the first
// failing command. The sorted slot addresses live in the routine's frame.
void F_00279430(lifted::Context& c) {
  Frame frame(c, 112);
  const u32 list = frame.Sp();
  for (u32 k = 0; k < 16; ++k) W32(list + 4 * k, BankSlot(k));
  auto spu = [list](u32 k) { return R32(R32(list + 4 * k) + kSamplesSpu); };
  for (u32 gap = 8; gap > 0; gap /= 2) {
    for (u32 j = 0; j < gap; ++j) {
      for (u32 p = j + gap; p < 16; p += gap) {
        for (i32 r = static_cast<i32>(p - gap);
             r >= static_cast<i32>(j) && spu(static_cast<u32>(r)) > spu(static_cast<u32>(r) + gap);
             r -= static_cast<i32>(gap)) {
          const u32 a = list + 4 * static_cast<u32>(r), b = a + 4 * gap;
          const u32 t = R32(a);
          W32(a, R32(b));
          W32(b, t);
        }
      }
    }
  }
  CallSites sites(0x00279430 + 8);
  const u32 wait_before = sites.Next(), upload = sites.Next(), wait_after = sites.Next(), reg = sites.Next(),
            reg_seq = sites.Next(), flush = sites.Next();
  u32 level = R32(WorkArea() + kSpuPackBase);
  for (u32 k = 0; k < 16; ++k) {
    const u32 w = R32(list + 4 * k);
    if (R32(w + kSamplesIop) == 0 || R32(w + kSamplesSpu) == 0) continue;
    if (level >= R32(w + kSamplesSpu)) {
      level = R32(w + kSamplesSpu) + R32(w + kSamplesSize);
      continue;
    }
    W32(w + kSamplesSpu, level);
    WaitChannel(c, wait_before, w);
    const u32 n = static_cast<u32>(Upload(c, upload, w));
    if (n != R32(w + kSamplesSize)) {
      Set(c, kV0, 0xFFFFFFFF);
      return;
    }
    WaitChannel(c, wait_after, w);
    if (RegisterBank(c, reg, w, SelectedHeader(w)) != 0) {
      Set(c, kV0, 0xFFFFFFFF);
      return;
    }
    level += n;
  }
  W32(WorkArea() + kSpuAllocTop, level);
  for (u32 k = 0; k < 4; ++k) {
    const u32 seq = SeqSlot(k);
    const i32 b = RS32(seq + kSeqBankSlot);
    if (R32(seq + kSeqIop) == 0 || b == -1) continue;
    const u32 bank = BankSlot(static_cast<u32>(b));
    const i32 r = Command(c, reg_seq, 0x1010,
                          {R32(seq + kSeqPlayer), R32(bank + kSamplesSpu), SelectedHeader(bank),
                           static_cast<u32>(RS8(bank + kBankNumber))});
    if (r != 0) {
      Set(c, kV0, 0xFFFFFFFF);
      return;
    }
  }
  CallArgs(c, flush, game::kFlushCache, {0});
  Set(c, kV0, 0);
}

// ---- the sound disc files and the music sequences ----

namespace {

constexpr u32 kSeqSize = 4;

// The first free sequence slot through gp-15880, or -1.
i32 FreeSeqSlot(const Context& c) {
  const u32 swa = WorkAreaGp(c);
  for (u32 i = 0; i < 4; ++i) {
    if (R32(swa + kSeqSlots + 16 * i + kSeqIop) == 0) return static_cast<i32>(i);
  }
  return -1;
}

// Common start of the sequence loaders: slot claimed, player and bank slot written; false with
// v0 set when refused.
bool ClaimSeq(Context& c, u32& index, u32& seq) {
  const i32 i = FreeSeqSlot(c);
  if (i < 0) {
    Set(c, kV0, 0xFFFFFFFE);
    return false;
  }
  index = static_cast<u32>(i);
  const u32 a0 = Lo(c, kA0);
  u32 player = index;
  if (a0 != 0xFFFFFFFF) {
    if (a0 > 3) {
      Set(c, kV0, 0xFFFFFFFF);
      return false;
    }
    player = a0;
  }
  seq = WorkAreaGp(c) + kSeqSlots + 16 * index;
  W32(seq + kSeqPlayer, player);
  W32(seq + kSeqBankSlot, Lo(c, kA1));
  return true;
}

// The loaders' end: the bank registered on the player's port, the sequence loaded
// into the player, the cache written back; false when the driver refused.
bool LoadIntoPlayer(Context& c, u32 entry, u32 index, u32 bank_slot) {
  const u32 swa = WorkAreaGp(c);
  const u32 seq = swa + kSeqSlots + 16 * index, bank = swa + 32 * bank_slot;
  if (Command(c, entry + 40, 0x1010,
              {R32(seq + kSeqPlayer), R32(bank + kSamplesSpu), SelectedHeader(bank),
               static_cast<u32>(RS8(bank + kBankNumber))}) != 0) {
    return false;
  }
  const u32 seq2 = WorkAreaGp(c) + kSeqSlots + 16 * index;
  if (Command(c, entry + 48, 0x2000, {R32(seq2 + kSeqPlayer), R32(seq2 + kSeqIop)}) != 0) return false;
  CallArgs(c, entry + 56, game::kFlushCache, {0});
  return true;
}

// A player command: the slot's player with the given words after it; v0 = the answer.
i32 PlayerCommand(Context& c, u32 site, u32 command, u32 index, std::initializer_list<u32> more = {}) {
  const u32 seq = WorkAreaGp(c) + kSeqSlots + 16 * index;
  const u32 player = R32(seq + kSeqPlayer);
  switch (more.size()) {
    case 0: return Command(c, site, command, {player});
    default: return Command(c, site, command, {player, *more.begin()});
  }
}

bool SeqInUse(const Context& c, u32 index) { return R32(WorkAreaGp(c) + kSeqSlots + 16 * index + kSeqIop) != 0; }

}  // namespace

// The IOP memory a disc file needs: a0 = the path; v0 = its size rounded up to 64. A file that
// cannot be opened or sized is tried again without end, each new try charged at the entry.
void F_0027A960(lifted::Context& c) {
  const u32 path = Lo(c, kA0);
  Frame frame(c, 32);
  for (bool first = true;; first = false) {
    if (!first) lifted::LoopHead(c, game::kFileSize);
    i32 fd;
    for (bool first_open = true;; first_open = false) {
      if (!first_open) lifted::LoopHead(c, game::kFileSize);
      CallArgs(c, game::kFileSize + 8, game::kFileOpen, {path, 1});
      fd = V0(c);
      if (fd >= 0) break;
    }
    CallArgs(c, game::kFileSize + 16, game::kFileSeek, {static_cast<u32>(fd), 0, 2});
    const i32 size = V0(c);
    CallArgs(c, game::kFileSize + 24, game::kFileClose, {static_cast<u32>(fd)});
    if (size >= 0) {
      Set(c, kV0, (static_cast<u32>(size) + 63) & ~63u);
      return;
    }
  }
}

// Loads a disc file into IOP memory: a0 = the path, a1 = the IOP address; v0 = 0. A failing load
// is tried again without end, each new try charged at the entry.
void F_0027AA00(lifted::Context& c) {
  const u32 path = Lo(c, kA0), address = Lo(c, kA1);
  const u32 swa = WorkAreaGp(c);
  if (R32(swa + kFirstLoadIop) == 0) W32(swa + kFirstLoadIop, address);
  Frame frame(c, 32);
  for (bool first = true;; first = false) {
    if (!first) lifted::LoopHead(c, game::kFileLoad);
    CallArgs(c, game::kFileLoad + 8, game::kIopLoad, {path, address});
    if (V0(c) >= 0) break;
  }
  Set(c, kV0, 0);
}

// Loads a sequence from a disc file: a0 = player or -1, a1 = bank slot, a2 = the path; v0 = the
// sequence slot, -2 none free, -1 failed (the slot stays claimed).
void F_00279990(lifted::Context& c) {
  const u32 bank_slot = Lo(c, kA1), path = Lo(c, kA2);
  u32 index = 0, seq = 0;
  if (!ClaimSeq(c, index, seq)) return;
  Frame frame(c, 48);
  CallArgs(c, 0x00279990 + 8, game::kFileSize, {path});
  const i32 size = V0(c);
  if (size < 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W32(seq + kSeqSize, static_cast<u32>(size));
  CallArgs(c, 0x00279990 + 16, game::kIopAlloc, {static_cast<u32>(size)});
  const u32 addr = Lo(c, kV0);
  seq = WorkAreaGp(c) + kSeqSlots + 16 * index;
  W32(seq + kSeqIop, addr);
  if (addr == 0 || addr + R32(seq + kSeqSize) > game::kIopEnd) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  CallArgs(c, 0x00279990 + 24, game::kFileLoad, {path, addr});
  if (V0(c) != 0 || !LoadIntoPlayer(c, 0x00279990, index, bank_slot)) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Set(c, kV0, index);
}

// Loads a sequence from EE memory: a0 = player or -1, a1 = bank slot, a2 = the data, a3 = its
// size; v0 = the sequence slot, -2 none free, -1 failed (the slot released).
void F_00279AF8(lifted::Context& c) {
  const u32 bank_slot = Lo(c, kA1), data = Lo(c, kA2), bytes = Lo(c, kA3);
  u32 index = 0, seq = 0;
  if (!ClaimSeq(c, index, seq)) return;
  Frame frame(c, 48);
  const u32 size = (bytes + 15) & ~15u;
  W32(seq + kSeqSize, size);
  CallArgs(c, game::kSequenceLoad + 8, game::kIopAlloc, {size});
  const u32 addr = Lo(c, kV0);
  seq = WorkAreaGp(c) + kSeqSlots + 16 * index;
  W32(seq + kSeqIop, addr);
  bool ok = addr != 0 && addr + R32(seq + kSeqSize) <= game::kIopEnd;
  if (ok) {
    CallArgs(c, game::kSequenceLoad + 16, game::kXferStart, {addr, data, R32(seq + kSeqSize), size});
    do {
      CallFrom(c, game::kSequenceLoad + 24, game::kXferStep);
    } while (Lo(c, kV0) == 0);
    ok = LoadIntoPlayer(c, game::kSequenceLoad, index, bank_slot);
  }
  if (!ok) {
    CallArgs(c, game::kSequenceLoad + 32, game::kReleaseSeq, {index});
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Set(c, kV0, index);
}

// Registers sequence data already in IOP memory: a0 = player or -1, a1 = bank slot, a2 = the IOP
// address, a3 = its size; v0 = the sequence slot, -2, -1.
void F_00279C88(lifted::Context& c) {
  const u32 bank_slot = Lo(c, kA1), addr = Lo(c, kA2), size = Lo(c, kA3);
  u32 index = 0, seq = 0;
  if (!ClaimSeq(c, index, seq)) return;
  Frame frame(c, 48);
  W32(seq + kSeqSize, size);
  W32(seq + kSeqIop, addr);
  if (addr == 0 || !LoadIntoPlayer(c, 0x00279C88, index, bank_slot)) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Set(c, kV0, index);
}

// Releases sequence slot a0 (not range-checked); v0 = 0, or -1 when not in use or the free failed.
void F_00279D90(lifted::Context& c) {
  const u32 seq = WorkAreaGp(c) + kSeqSlots + 16 * Lo(c, kA0);
  const u32 addr = R32(seq + kSeqIop);
  if (addr == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 32);
  CallArgs(c, game::kReleaseSeq + 8, game::kIopFree, {addr});
  if (V0(c) != 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W32(seq + kSeqSize, 0);
  W32(seq + kSeqIop, 0);
  CallArgs(c, game::kReleaseSeq + 16, game::kFlushCache, {0});
  Set(c, kV0, 0);
}

// Play: a0 = sequence slot, a1 = repeat request; v0 = 0, or -1.
void F_00279DF0(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  if (R16(WorkAreaGp(c) + kQueueEnabled) == 0 || index > 3 || !SeqInUse(c, index)) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 16);
  const i32 r = PlayerCommand(c, game::kSequenceStart + 8, 0x2030, index, {Lo(c, kA1)});
  Set(c, kV0, r == 0 ? 0 : 0xFFFFFFFF);
}

// Query: a0 = sequence slot; v0 = the driver's answer (sent for a slot not in use too), -1 out of
// range.
void F_00279E58(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  if (index > 3) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 16);
  PlayerCommand(c, game::kSequenceState + 8, 0x2010, index);
}

namespace {

// Stop, pause and resume: slot a0 in range and in use (and the driver running where asked).
void PlayerStep(Context& c, u32 entry, u32 command, bool needs_driver) {
  const u32 index = Lo(c, kA0);
  if ((needs_driver && R16(WorkAreaGp(c) + kQueueEnabled) == 0) || index > 3 || !SeqInUse(c, index)) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 16);
  const i32 r = PlayerCommand(c, entry + 8, command, index);
  Set(c, kV0, r == 0 ? 0 : 0xFFFFFFFF);
}

}  // namespace

// Stop: a0 = sequence slot; v0 = 0, or -1.
void F_00279E98(lifted::Context& c) { PlayerStep(c, game::kSequenceStop, 0x2040, false); }

// Pause: a0 = sequence slot; v0 = 0, or -1.
void F_00279EF0(lifted::Context& c) { PlayerStep(c, 0x00279EF0, 0x2050, false); }

// Resume: a0 = sequence slot; v0 = 0, or -1.
void F_00279F48(lifted::Context& c) { PlayerStep(c, 0x00279F48, 0x2060, true); }

// Volume: a0 = sequence slot (not checked), a1 = volume (low 16 bits, signed); v0 = the answer.
void F_00279FA8(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  Frame frame(c, 16);
  PlayerCommand(c, game::kSequenceVolume + 8, 0x1060, index,
                {static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, kA1) & 0xFFFF)))});
}

// ---- the bank loaders ----

namespace {

constexpr u32 kSifDmaRecord = game::kXferDma;  // the first four words of the transfer status
constexpr u32 kStreamBuffer = 0x80000;

// The first bank slot whose header_iop is 0, or -1.
i32 FirstFreeBank() {
  for (u32 k = 0; k < 16; ++k) {
    if (R32(BankSlot(k) + kHeaderIop) == 0) return static_cast<i32>(k);
  }
  return -1;
}

// The common start of the loaders: a free slot, its port (a0, or the slot for -1, at most bound)
// and bank number (low byte of t1); false with v0 set when refused.
bool StartBankLoad(Context& c, u32 bound, u32& index) {
  const i32 free_slot = FirstFreeBank();
  if (free_slot < 0) {
    Set(c, kV0, 0xFFFFFFFE);
    return false;
  }
  index = static_cast<u32>(free_slot);
  const u32 a0 = Lo(c, kA0);
  if (a0 != 0xFFFFFFFF && a0 > bound) {
    Set(c, kV0, 0xFFFFFFFF);
    return false;
  }
  W16(BankSlot(index) + kBankPort, a0 == 0xFFFFFFFF ? index : a0);
  W8(BankSlot(index) + kBankNumber, Lo(c, kT1));
  return true;
}

// The SPU address rule: a slot without an address takes spu_alloc_top, which then moves past the
// slot's samples when the slot lies at or above it.
void PlaceSamples(u32 index) {
  const u32 slot = BankSlot(index);
  if (R32(slot + kSamplesSpu) == 0) W32(slot + kSamplesSpu, R32(WorkArea() + kSpuAllocTop));
  if (R32(slot + kSamplesSpu) >= R32(WorkArea() + kSpuAllocTop)) {
    W32(WorkArea() + kSpuAllocTop, R32(slot + kSamplesSpu) + R32(slot + kSamplesSize));
  }
}
bool SamplesFit(u32 index) {
  const u32 slot = BankSlot(index);
  return static_cast<i32>(kSpuSampleEnd - R32(slot + kSamplesSpu)) >= static_cast<i32>(R32(slot + kSamplesSize));
}
bool IopFits(u32 base, u32 size) { return base + size <= game::kIopEnd; }

// Releases the slot from site; v0 = -1.
void ReleaseBank(Context& c, u32 site, u32 index) {
  CallArgs(c, site, game::kBankRelease, {index});
  Set(c, kV0, 0xFFFFFFFF);
}

// A transfer into IOP memory run to its end, from two sites.
void TransferAll(Context& c, u32 site_start, u32 site_step, u32 destination, u32 source, u32 size) {
  CallArgs(c, site_start, game::kXferStart, {destination, source, size});
  do {
    CallFrom(c, site_step, game::kXferStep);
  } while (Lo(c, kV0) == 0);
}

// The header areas of F_002789F0 and F_00278C70: both allocated, checked, the header moved in and
// the mono copy made; false when released (v0 = -1). Its six calls stand from the site first on.
bool LoadHeader(Context& c, u32 first, u32 index, u32 header_ee, u32 header_bytes) {
  const u32 h = (header_bytes + 15) & ~15u;
  W32(BankSlot(index) + kHeaderSize, h);
  CallArgs(c, first, game::kIopAlloc, {R32(BankSlot(index) + kHeaderSize)});
  W32(BankSlot(index) + kHeaderIop, Lo(c, kV0));
  CallArgs(c, first + 8, game::kIopAlloc, {R32(BankSlot(index) + kHeaderSize)});
  W32(BankSlot(index) + kMonoHeaderIop, Lo(c, kV0));
  const u32 slot = BankSlot(index);
  if (R32(slot + kHeaderIop) == 0 || R32(slot + kMonoHeaderIop) == 0 || !IopFits(R32(slot + kHeaderIop), h) ||
      !IopFits(R32(slot + kMonoHeaderIop), h)) {
    ReleaseBank(c, first + 16, index);
    return false;
  }
  TransferAll(c, first + 24, first + 32, R32(slot + kHeaderIop), header_ee, h);
  const u32 s2 = BankSlot(index);
  Command(c, first + 40, 0x1070, {R32(s2 + kMonoHeaderIop), R32(s2 + kHeaderIop), R32(s2 + kHeaderSize)});
  return true;
}

// Registers the loaded bank and writes the cache back; v0 = the slot, or -1 after releasing it
// (when release is set) on a refusal. Its three calls stand from the site first on.
void FinishBank(Context& c, u32 first, u32 index, bool release) {
  const u32 slot = BankSlot(index);
  const i32 r = RegisterBank(c, first, slot, SelectedHeader(slot));
  if (r != 0) {
    if (release) {
      ReleaseBank(c, first + 8, index);
    } else {
      Set(c, kV0, 0xFFFFFFFF);
    }
    return;
  }
  CallArgs(c, first + 16, game::kFlushCache, {0});
  Set(c, kV0, index);
}

}  // namespace

// Loads a bank held in EE memory, its sample data kept in IOP memory: a0 = port (0-15) or -1,
// a1 = header, a2 = header size, a3 = sample data, t0 = its size, t1 = bank number; v0 = the bank
// slot, -2 none free, -1 failed (the slot released).
void F_002789F0(lifted::Context& c) {
  const u32 header = Lo(c, kA1), header_bytes = Lo(c, kA2), samples = Lo(c, kA3), sample_bytes = Lo(c, kT0);
  u32 index = 0;
  if (!StartBankLoad(c, 15, index)) return;
  Frame frame(c, 64);
  const CallSites sites(0x002789F0 + 8);
  if (!LoadHeader(c, sites.At(0), index, header, header_bytes)) return;
  const u32 s = (sample_bytes + 15) & ~15u;
  W32(BankSlot(index) + kSamplesSize, s);
  PlaceSamples(index);
  CallArgs(c, sites.At(6), game::kIopAlloc, {s});
  W32(BankSlot(index) + kSamplesIop, Lo(c, kV0));
  const u32 release_site = sites.At(7);
  const u32 slot = BankSlot(index);
  if (R32(slot + kSamplesIop) == 0 || !IopFits(R32(slot + kSamplesIop), s)) {
    ReleaseBank(c, release_site, index);
    return;
  }
  const u32 start = sites.At(8), step = sites.At(9);
  TransferAll(c, start, step, R32(slot + kSamplesIop), samples, s);
  if (!SamplesFit(index)) {
    ReleaseBank(c, release_site, index);
    return;
  }
  FinishBank(c, sites.At(10), index, true);
}

// Loads a bank held in EE memory and streams its sample data into SPU RAM through a temporary IOP
// buffer: arguments as F_002789F0 (port up to 16); v0 = the bank slot, -2, -1. The buffer is
// halved until the heap gives one; a heap that cannot give even one byte fails the load.
void F_00278C70(lifted::Context& c) {
  const u32 header = Lo(c, kA1), header_bytes = Lo(c, kA2), samples = Lo(c, kA3), sample_bytes = Lo(c, kT0);
  u32 index = 0;
  if (!StartBankLoad(c, 16, index)) return;
  Frame frame(c, 80);
  const CallSites sites(game::kBankLoad + 8);
  if (!LoadHeader(c, sites.At(0), index, header, header_bytes)) return;
  const u32 s = (sample_bytes + 15) & ~15u;
  W32(BankSlot(index) + kSamplesSize, s);
  PlaceSamples(index);
  const u32 release_site = sites.At(6);
  if (!SamplesFit(index)) {
    ReleaseBank(c, release_site, index);
    return;
  }
  const u32 alloc_site = sites.At(7);
  u32 z = kStreamBuffer, buffer = 0;
  for (;;) {
    CallArgs(c, alloc_site, game::kIopAlloc, {z});
    buffer = Lo(c, kV0);
    if (buffer != 0) break;
    z >>= 1;
    if (z == 0) {
      ReleaseBank(c, release_site, index);
      return;
    }
  }
  const u32 wait_site = sites.At(8), dma_site = sites.At(9), stat_site = sites.At(10), upload_site = sites.At(11),
            free_site = sites.At(12);
  if (static_cast<i32>(s) > 0) {
    u32 src = samples, dst = R32(BankSlot(index) + kSamplesSpu);
    i32 left = static_cast<i32>(s);
    for (;;) {
      const u32 piece = z < static_cast<u32>(left) ? z : static_cast<u32>(left);
      W32(kSifDmaRecord + 0, src);
      W32(kSifDmaRecord + 4, buffer);
      W32(kSifDmaRecord + 8, piece);
      W32(kSifDmaRecord + 12, 0);
      const u32 slot = BankSlot(index);
      WaitChannel(c, wait_site, slot);
      CallArgs(c, dma_site, game::kSifSetDma, {kSifDmaRecord, 1});
      const u32 id = Lo(c, kV0);
      bool failed = id == 0;
      if (!failed) {
        do {
          CallArgs(c, stat_site, game::kSifDmaStat, {id});
        } while (V0(c) >= 0);
        const u32 count = R32(kSifDmaRecord + 8);
        const i32 n = Command(c, upload_site, 0x90, {Channel(BankSlot(index)), 0, buffer, dst, count});
        failed = static_cast<u32>(n) != count;
      }
      if (failed) {
        CallArgs(c, free_site, game::kIopFree, {buffer});
        ReleaseBank(c, release_site, index);
        return;
      }
      src += piece;
      dst += piece;
      if (left - static_cast<i32>(piece) < 1) break;
      left -= static_cast<i32>(piece);
    }
  }
  WaitChannel(c, sites.At(13), BankSlot(index));
  CallArgs(c, free_site, game::kIopFree, {buffer});
  FinishBank(c, sites.At(14), index, true);
}

// Registers a bank whose header and sample data the caller holds in IOP memory: a0 = port (up to
// 16) or -1, a1 = header, a2 = its size, a3 = sample data, t0 = its size, t1 = bank number; v0 =
// the bank slot, -2, -1 (the slot left as it stands).
void F_00278FC8(lifted::Context& c) {
  const u32 header = Lo(c, kA1), header_bytes = Lo(c, kA2), samples = Lo(c, kA3), sample_bytes = Lo(c, kT0);
  u32 index = 0;
  if (!StartBankLoad(c, 16, index)) return;
  Frame frame(c, 48);
  const CallSites sites(0x00278FC8 + 8);
  W32(BankSlot(index) + kHeaderSize, header_bytes);
  W32(BankSlot(index) + kHeaderIop, header);
  if (header == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  CallArgs(c, sites.At(0), game::kIopAlloc, {header_bytes});
  W32(BankSlot(index) + kMonoHeaderIop, Lo(c, kV0));
  u32 slot = BankSlot(index);
  if (R32(slot + kMonoHeaderIop) == 0 || !IopFits(R32(slot + kMonoHeaderIop), R32(slot + kHeaderSize))) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Command(c, sites.At(1), 0x1070, {R32(slot + kMonoHeaderIop), R32(slot + kHeaderIop), R32(slot + kHeaderSize)});
  slot = BankSlot(index);
  W32(slot + kSamplesSize, sample_bytes);
  W32(slot + kSamplesIop, samples);
  PlaceSamples(index);
  if (R32(BankSlot(index) + kSamplesIop) == 0 || !SamplesFit(index)) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  FinishBank(c, sites.At(2), index, false);
}

// Loads a bank straight from disc files into IOP memory: a0 = port or -1, a1 = the bank file's
// path, a2 = the sample-data file's path or 0, a3 = bank number; v0 = the bank slot, -2 none
// free, -1 failed (the slot released).
void F_002787B8(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0), bank_path = Lo(c, kA1), samples_path = Lo(c, kA2), bank = Lo(c, kA3);
  const i32 free_slot = FirstFreeBank();
  if (free_slot < 0) {
    Set(c, kV0, 0xFFFFFFFE);
    return;
  }
  const u32 index = static_cast<u32>(free_slot);
  Frame frame(c, 64);
  const CallSites sites(0x002787B8 + 8);
  W8(BankSlot(index) + kBankNumber, bank);
  W16(BankSlot(index) + kBankPort, a0 == 0xFFFFFFFF ? index : a0);
  CallArgs(c, sites.At(0), game::kFileSize, {bank_path});
  const u32 size1 = Lo(c, kV0);
  W32(BankSlot(index) + kHeaderSize, size1);
  CallArgs(c, sites.At(1), game::kIopAlloc, {size1});
  W32(BankSlot(index) + kHeaderIop, Lo(c, kV0));
  CallArgs(c, sites.At(2), game::kIopAlloc, {size1});
  W32(BankSlot(index) + kMonoHeaderIop, Lo(c, kV0));
  const u32 release_site = sites.At(3);
  u32 slot = BankSlot(index);
  if (R32(slot + kHeaderIop) == 0 || R32(slot + kMonoHeaderIop) == 0 ||
      R32(slot + kHeaderIop) + size1 >= 0x200000 || R32(slot + kMonoHeaderIop) + size1 >= 0x200000) {
    ReleaseBank(c, release_site, index);
    return;
  }
  CallArgs(c, sites.At(4), game::kFileLoad, {bank_path, R32(slot + kHeaderIop)});
  slot = BankSlot(index);
  Command(c, sites.At(5), 0x1070, {R32(slot + kMonoHeaderIop), R32(slot + kHeaderIop), size1});
  if (samples_path == 0) {
    Set(c, kV0, index);
    return;
  }
  CallArgs(c, sites.At(6), game::kFileSize, {samples_path});
  const u32 size2 = Lo(c, kV0);
  W32(BankSlot(index) + kSamplesSize, size2);
  slot = BankSlot(index);
  if (R32(slot + kSamplesSpu) == 0) W32(slot + kSamplesSpu, R32(WorkArea() + kSpuAllocTop));
  if (R32(slot + kSamplesSpu) >= R32(WorkArea() + kSpuAllocTop)) {
    W32(WorkArea() + kSpuAllocTop, R32(slot + kSamplesSpu) + size2);
  }
  CallArgs(c, sites.At(7), game::kIopAlloc, {size2});
  W32(BankSlot(index) + kSamplesIop, Lo(c, kV0));
  slot = BankSlot(index);
  if (R32(slot + kSamplesIop) == 0 || R32(slot + kSamplesIop) + size2 >= 0x200000) {
    ReleaseBank(c, release_site, index);
    return;
  }
  CallArgs(c, sites.At(8), game::kFileLoad, {samples_path, R32(slot + kSamplesIop)});
  slot = BankSlot(index);
  if (static_cast<i32>(kSpuSampleEnd - R32(slot + kSamplesSpu)) < static_cast<i32>(size2)) {
    ReleaseBank(c, release_site, index);
    return;
  }
  FinishBank(c, sites.At(9), index, true);
}

// ---- the voice command queue ----

// Key on: a0 voice slot, a1 bank slot, a2 channel, a3 program (0xff none), t0 note, t1 volume,
// t2 pitch bend offset, t3 pan; v0 = a0 (v1 = the new count), -1 disabled or bad slot, -2 full.
void F_00279FE0(lifted::Context& c) {
  Queue qu{};
  if (!OpenQueue(c, qu)) return;
  const u32 slot = Lo(c, kA0), bank = Lo(c, kA1), ch = Lo(c, kA2) & 0xFF, program = Lo(c, kA3) & 0xFF;
  const u32 note = Lo(c, kT0) & 0xFF, volume = Lo(c, kT1) & 0xFF, bend = Lo(c, kT2), pan = Lo(c, kT3) & 0xFF;
  const bool longer = program != 0xFF;
  const i32 length = longer ? 27 : 25;
  if (qu.n + length > 1019) {
    Set(c, kV0, 0xFFFFFFFE);
    Set(c, kV1, static_cast<u32>(qu.n));
    return;
  }
  if (slot > 125) {
    Set(c, kV0, 0xFFFFFFFF);
    Set(c, kV1, 0);
    return;
  }
  const u32 e = qu.swa + kVoiceSlots + 4 * slot;
  W8(e + 3, 1);
  W8(e + 0, bank);
  W8(e + 1, ch);
  W8(e + 2, note);
  const u32 r = qu.Record();
  PutBytes(r, {0xFF, Port(qu.swa, bank), longer ? 24u : 22u});
  u32 k = 3;
  if (longer) {
    PutBytes(r + 3, {(Lo(c, kA2) - 64) & 0xFF, program});
    k = 5;
  }
  const u32 p = Pan(qu.swa, bank, pan);
  PutBytes(r + k, {0xF9, 1, ch, p, 0, 0xF9, 2, ch, BendLow(bend), BendHigh(bend), 0xF9, 0, ch, volume, 0,
                   0xFD, 16, ch, note, slot & 0xFF, 127, 0});
  const u32 count = static_cast<u32>(RS32(qu.q) + length);
  W32(qu.q, count);
  Set(c, kV0, slot);
  Set(c, kV1, count);
}

// Key off: a0 voice slot; v0 = 0, -1 disabled or bad slot, -2 full.
void F_0027A200(lifted::Context& c) {
  Queue qu{};
  if (!OpenQueue(c, qu)) return;
  const u32 slot = Lo(c, kA0);
  if (slot >= 126) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  if (qu.n > 1009) {
    Set(c, kV0, 0xFFFFFFFE);
    return;
  }
  const u32 e = qu.swa + kVoiceSlots + 4 * slot;
  const u32 b = static_cast<u32>(static_cast<i32>(static_cast<int8_t>(R8(e))));
  PutBytes(qu.Record(), {0xFF, Port(qu.swa, b), 7, 0xFD, 16, R8(e + 1), R8(e + 2), slot, 0, 0});
  W32(qu.q, static_cast<u32>(qu.n + 10));
  W8(e + 3, 0xFF);
  Set(c, kV0, 0);
}

// Voice change: a0 kind (0 volume, 1 pan, 2 pitch), a1 voice slot, a2 value; v0 = 0, -1, -2.
void F_0027A2F0(lifted::Context& c) {
  Queue qu{};
  if (!OpenQueue(c, qu)) return;
  const u32 kind = Lo(c, kA0), slot = Lo(c, kA1), value = Lo(c, kA2);
  if (slot >= 126) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  if (qu.n > 1009) {
    Set(c, kV0, 0xFFFFFFFE);
    return;
  }
  const u32 e = qu.swa + kVoiceSlots + 4 * slot;
  const u32 b = static_cast<u32>(static_cast<i32>(static_cast<int8_t>(R8(e))));
  const u32 r = qu.Record();
  PutBytes(r, {0xFF, Port(qu.swa, b), 7});
  if (kind == 0) PutBytes(r + 3, {0xFD, 0, R8(e + 1), R8(e + 2), slot, value, 0});
  if (kind == 1) PutBytes(r + 3, {0xFD, 1, R8(e + 1), R8(e + 2), slot, Pan(qu.swa, b, value & 0xFF), 0});
  if (kind == 2) PutBytes(r + 3, {0xFD, 2, R8(e + 1), R8(e + 2), slot, BendLow(value), BendHigh(value)});
  W32(qu.q, static_cast<u32>(qu.n + 10));
  Set(c, kV0, 0);
}

// Program change: a0 bank slot, a1 channel, a2 program; v0 = 0, -1 disabled, -2 full.
void F_0027A488(lifted::Context& c) {
  Queue qu{};
  if (!OpenQueue(c, qu)) return;
  if (qu.n > 1014) {
    Set(c, kV0, 0xFFFFFFFE);
    return;
  }
  PutBytes(qu.Record(), {0xFF, Port(qu.swa, Lo(c, kA0)), 2, (Lo(c, kA1) - 64) & 0xFF, Lo(c, kA2)});
  W32(qu.q, static_cast<u32>(qu.n + 5));
  Set(c, kV0, 0);
}

// Sends the voice queue into the driver's queue buffer and notifies it (procedure 0x1080); v0 = 0,
// -1 when disabled or the DMA could not be started. Each re-read of the DMA state is a yield
// point charged at the routine's entry.
void F_0027A530(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 swa = WorkAreaGp(c);
  if (R16(swa + kQueueEnabled) == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  const u32 q = R32(swa + kVoiceQueueField);
  const u32 n = R32(q | kUncached);
  W32(game::kQueueDma + 0, q);
  W32(game::kQueueDma + 4, R32(swa + kQueueBufferIop));
  W32(game::kQueueDma + 8, (n + 4 + 15) & ~15u);
  W32(game::kQueueDma + 12, 0);
  CallArgs(c, game::kSendQueue + 8, game::kSifSetDma, {game::kQueueDma, 1});
  const u32 id = Lo(c, kV0);
  if (id == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  for (bool first = true;; first = false) {
    if (!first) lifted::LoopHead(c, game::kSendQueue);
    CallArgs(c, game::kSendQueue + 16, game::kSifDmaStat, {id});
    if (V0(c) < 0) break;
  }
  W32(q | kUncached, 0);
  Command(c, game::kSendQueue + 24, 0x1080);
  Set(c, kV0, 0);
}

// ---- the reverb presets and the stream set-up commands ----

namespace {

constexpr u32 kReverbSend = kReverbAttrs + 4 * 24;  // record 4, the copy that is sent

u32 Half(Context& c, unsigned r) { return Lo(c, r) & 0xFFFF; }
u32 SignedHalf(Context& c, unsigned r) { return static_cast<u32>(static_cast<i32>(static_cast<i16>(Half(c, r)))); }

// Sends the name at name to the driver with procedure, as the open-by-name forms do; v0 = the
// SIF call's result and word 0 of the command buffer the driver's answer.
void SendName(Context& c, const Frame& frame, u32 site_copy, u32 site_call, u32 procedure, u32 name) {
  CallArgs(c, site_copy, game::kStringCopy, {game::kStreamName, name});
  W32(frame.Sp(), 0);
  CallArgs(c, site_call, game::kRpcCall,
           {game::kSoundRpcClient, procedure, 0, game::kStreamName, 256, game::kCommandBuffer, 1, 0});
}

}  // namespace

// Stream set-up: a0 = channel, a1 = disc sector, a2 = IOP buffer size; v0 = a0, or -1 when the
// driver refused.
void F_0027A780(lifted::Context& c) {
  const u32 channel = Lo(c, kA0), sector = Lo(c, kA1), size = Lo(c, kA2);
  Frame frame(c, 16);
  const i32 r = Command(c, game::kStreamSetUp27A780 + 8, 0x30C0, {channel, sector, size});
  Set(c, kV0, r == 0 ? channel : 0xFFFFFFFF);
}

// Opens a stream by name, first form: a0 = channel (bit 0), a1 = the name, a2 = the parameter of
// 0x3040; v0 = the channel, or -1.
void F_0027A608(lifted::Context& c) {
  const u32 channel = Lo(c, kA0) & 1, name = Lo(c, kA1), parameter = Lo(c, kA2);
  Frame frame(c, 32);
  SendName(c, frame, 0x0027A608 + 8, 0x0027A608 + 16, 0x3000 + channel, name);
  if (R32(game::kCommandBuffer) != 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  if (Command(c, 0x0027A608 + 24, 0x3040, {channel, parameter}) != 0) {
    Command(c, 0x0027A608 + 32, 0x3030, {channel});
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Set(c, kV0, channel);
}

// Opens a stream by name, second form: a0 = channel, a1 = the name, a2 = the parameter of 0x3040;
// v0 = the channel, or -1.
void F_0027A6C8(lifted::Context& c) {
  const u32 channel = Lo(c, kA0), name = Lo(c, kA1), parameter = Lo(c, kA2);
  Frame frame(c, 32);
  if (Command(c, 0x0027A6C8 + 8, 0x3040, {channel, parameter}) != 0) {
    Command(c, 0x0027A6C8 + 16, 0x3030, {channel});
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  SendName(c, frame, 0x0027A6C8 + 24, 0x0027A6C8 + 32, channel | 0x30A0, name);
  if (R32(game::kCommandBuffer) == 0) {
    Set(c, kV0, channel);
    return;
  }
  Command(c, 0x0027A6C8 + 40, 0x3030, {channel});
  Set(c, kV0, 0xFFFFFFFF);
}

// Stores a reverb preset in the first free record of 0-3: a0 = effect type, a1/a2 = depth left
// and right, a3 = delay, t0 = feedback, t1/t2 = return volume left and right; v0 = the record,
// or -2 when all four are in use.
void F_0027A7C8(lifted::Context& c) {
  const u32 swa = WorkAreaGp(c);
  u32 k = 0;
  while (k < 4 && RS32(swa + kReverbAttrs + 24 * k) != -1) ++k;
  if (k == 4) {
    Set(c, kV0, 0xFFFFFFFE);
    return;
  }
  const u32 r = swa + kReverbAttrs + 24 * k;
  W32(r + 0, 1);
  W32(r + 4, Lo(c, kA0) | 0x100);
  W16(r + 8, Half(c, kA1));
  W16(r + 10, Half(c, kA2));
  W32(r + 12, SignedHalf(c, kA3));
  W32(r + 16, SignedHalf(c, kT0));
  W16(r + 20, Half(c, kT1));
  W16(r + 22, Half(c, kT2));
  Frame frame(c, 16);
  CallArgs(c, game::kEffectRecord + 8, game::kFlushCache, {0});
  Set(c, kV0, k);
}

// Frees reverb record a0 (0-4); v0 = 0, or -1 when out of range or already free.
void F_0027A8A0(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  if (index > 4) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  const u32 r = WorkAreaGp(c) + kReverbAttrs + 24 * index;
  if (RS32(r) == -1) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W32(r, 0xFFFFFFFF);
  Frame frame(c, 16);
  CallArgs(c, game::kEffectFree + 8, game::kFlushCache, {0});
  Set(c, kV0, 0);
}

// Applies reverb record a0 (0-4): copied into the send record and sent with 0x40070; v0 = the
// driver's answer, or 24 for a record out of range (nothing sent).
void F_0027A8F8(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  if (index > 4) {
    Set(c, kV0, 24);
    return;
  }
  const u32 swa = WorkAreaGp(c);
  const u32 from = swa + kReverbAttrs + 24 * index;
  for (u32 i = 0; i < 24; ++i) W8(swa + kReverbSend + i, R8(from + i));
  Frame frame(c, 16);
  Command(c, game::kEffectSend + 8, 0x40070, {swa + kReverbSend});
}

// ---- the debug text layer ----

namespace {

constexpr u32 kTextWrite = game::kTextD280C0 + 0x00, kTextLeft = game::kTextD280C0 + 0x10,
              kTextTop = game::kTextD280C0 + 0x14, kTextWidth = game::kTextD280C0 + 0x18,
              kTextHeight = game::kTextD280C0 + 0x1C, kTextDepth = game::kTextD280C0 + 0x20,
              kTextRed = game::kTextD280C0 + 0x30, kTextGreen = game::kTextD280C0 + 0x34,
              kTextBlue = game::kTextD280C0 + 0x38, kFontBase = game::kTextD280C0 + 0x40,
              kClutBase = game::kTextD280C0 + 0x44, kFontWidth = game::kTextD280C0 + 0x48,
              kTextCount = game::kTextD280C0 + 0x4C, kTextChars = game::kTextD280C0 + 0x50;
constexpr u32 kTextCapacity = 2048;
constexpr u32 kClosingPacket = 0x01D28040, kTexturePacket = 0x01D28060, kGlyphPacket = 0x01D28910,
              kGlyphs = 0x01D28920;
constexpr u32 kFontClut = 0x0042B730, kFontImage = 0x0042B770;

constexpr u32 kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020, kGifStat = 0x10003020;

// Waits for DMA channel 2 (and, when asked, for the GIF's paths) to be idle; each re-read is
// charged at the routine's entry.
void WaitGif(Context& c, u32 entry, bool paths) {
  for (bool first = true;; first = false) {
    if (!first) lifted::LoopHead(c, entry);
    const bool idle = (R32(kD2Chcr) & 0x100) == 0;
    if (!paths) {
      if (idle) return;
      continue;
    }
    const bool paths_idle = (R32(kGifStat) & 0xC00) == 0;  // both read on every pass
    if (idle && paths_idle) return;
  }
}
// A normal-mode GIF transfer of qwc quadwords from madr.
void KickGif(Context& c, u32 entry, u32 madr, u32 qwc) {
  WaitGif(c, entry, false);
  W32(kD2Qwc, qwc);
  W32(kD2Madr, madr);
  W32(kD2Chcr, 0x100);
}

}  // namespace

// Font upload: a0 = the font texture's GS base, a1 = its colour table's; the image, the colour
// table and the closing packet sent to the GS.
void F_00276A98(lifted::Context& c) {
  const u32 font = Lo(c, kA0), clut = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 record = frame.Sp();
  W32(kFontBase, font);
  W32(kFontWidth, 4);
  W32(kClutBase, clut);
  auto base = [](u32 field) { return static_cast<u32>(RS16(field)); };
  CallArgs(c, 0x00276A98 + 8, game::kFillUpload, {record, base(kFontBase), 4, 0x14, 0, 0, 256, 128});
  CallArgs(c, 0x00276A98 + 16, game::kFlushCache, {0});
  CallArgs(c, 0x00276A98 + 24, game::kRunLoadImage, {record, kFontImage});
  WaitGif(c, 0x00276A98, true);
  CallArgs(c, 0x00276A98 + 32, game::kFillUpload, {record, base(kClutBase), 1, 0, 0, 0, 8, 2});
  CallArgs(c, 0x00276A98 + 40, game::kFlushCache, {0});
  CallArgs(c, 0x00276A98 + 48, game::kRunLoadImage, {record, kFontClut});
  WaitGif(c, 0x00276A98, true);
  StoreFourWords(kClosingPacket | kUncached, 0x8001, 0x10004000, 0xE, 0);
  StoreFourWords((kClosingPacket + 16) | kUncached, 0xFFFFFFFF, 0, 3, 0);
  KickGif(c, 0x00276A98, kClosingPacket, 2);
}

// Layout: a0/a1 = x and y, a2/a3 = width and height, t0/t1 = the GS coordinate centre, t2/t3 =
// the screen size, the word at sp+0 = depth; y and height are halved. The buffer is emptied.
void F_00276C98(lifted::Context& c) {
  auto half = [](i32 v) { return v / 2; };
  const i32 x = SLo(c, kA0), y = SLo(c, kA1), w = SLo(c, kA2), h = SLo(c, kA3);
  const i32 cx = SLo(c, kT0), cy = SLo(c, kT1), sw = SLo(c, kT2), sh = SLo(c, kT3);
  const u32 depth = R32(Sp(c));
  W32(kTextLeft, static_cast<u32>(x + cx - half(sw)));
  W32(kTextTop, static_cast<u32>(half(y) + cy - half(sh)));
  W32(kTextHeight, static_cast<u32>(half(h)));
  W32(kTextDepth, depth);
  W32(kTextRed, 255);
  W32(kTextWidth, static_cast<u32>(w));
  W32(kTextBlue, 255);
  W32(kTextGreen, 255);
  if (w <= 15) W32(kTextWidth, 16);
  W32(kTextCount, 0);
  W32(kTextWrite, kGlyphPacket);
}

// Colour: a0 = three words red, green, blue.
void F_002771D8(lifted::Context& c) {
  const u32 rgb = Lo(c, kA0);
  W32(kTextRed, R32(rgb));
  W32(kTextGreen, R32(rgb + 4));
  W32(kTextBlue, R32(rgb + 8));
}

// Glyph: a0 = character, a1/a2 = x and y, a3 = depth; six quadwords at the write pointer.
void F_00276D30(lifted::Context& c) {
  const i32 ch = static_cast<i32>(static_cast<i8>(Lo(c, kA0) & 0xFF));
  const u32 x = Lo(c, kA1), y = Lo(c, kA2), z = Lo(c, kA3);
  const u32 g = ch >= 33 && ch <= 127 ? static_cast<u32>(ch - 33) : 95;
  const u32 p = R32(kTextWrite);
  const u32 u = (g % 16) * 256 + 16, v = (g / 16) * 256 + 16;
  const u32 r = R32(kTextRed), gr = R32(kTextGreen), b = R32(kTextBlue);
  W32(p + 0, u);
  W32(p + 4, v);
  StoreFourWords(p + 16, r, gr, b, 128);
  W32(p + 32, x * 16);
  W32(p + 36, y * 16);
  W32(p + 40, z * 16);
  W32(p + 48, u + 256);
  W32(p + 52, v + 256);
  StoreFourWords(p + 64, r, gr, b, 128);
  W32(p + 80, x * 16 + 256);
  W32(p + 84, y * 16 + 128);
  W32(p + 88, z * 16);
  W32(kTextWrite, p + 96);
}

// Sends the font's texture and blending registers.
void F_00276E18(lifted::Context& c) {
  const u32 pkt = kTexturePacket | kUncached;
  const u64 tex0 = static_cast<u64>(static_cast<i64>(RS32(kFontBase))) |
                   static_cast<u64>(static_cast<i64>(RS32(kFontWidth))) << 14 |
                   static_cast<u64>(R32(kClutBase)) << 37 | 0x80000005E1400000ull;
  StoreFourWords(pkt, 0x8005, 0x10004000, 0xE, 0);
  W64(pkt + 16, tex0);
  W64(pkt + 24, 0x06);
  W64(pkt + 32, 0x60);
  W64(pkt + 40, 0x14);
  W64(pkt + 48, 0);
  W64(pkt + 56, 0x49);
  W64(pkt + 64, 0x44);
  W64(pkt + 72, 0x42);
  W64(pkt + 80, 1);
  W64(pkt + 88, 0x1C);
  KickGif(c, game::kTextureSend, kTexturePacket, 6);
}

// Formats a0 with the argument list a1 and appends what fits of it to the buffer; v0 = the copy's
// result. The text buffer is the frame's base.
void F_00276F58(lifted::Context& c) {
  const u32 format = Lo(c, kA0), args = Lo(c, kA1);
  Frame frame(c, 1072);
  const u32 buffer = frame.Sp();
  CallArgs(c, game::kDebugAppend + 8, game::kPrintList, {buffer, format, args});
  CallArgs(c, game::kDebugAppend + 16, game::kStringLength, {buffer});
  const u32 length = Lo(c, kV0);
  const u32 n = R32(kTextCount);
  const u32 m = n + length > kTextCapacity ? kTextCapacity - n : length;
  CallArgs(c, game::kDebugAppend + 24, game::kMemCopy, {kTextChars + n, buffer, m});
  W32(kTextCount, R32(kTextCount) + m);
}

// Print: a0 = format, a1-a3 and t0-t3 = up to seven arguments.
void F_00276FD8(lifted::Context& c) {
  Frame frame(c, 144);
  const u32 list = frame.Sp() + 88;
  const unsigned regs[] = {kA1, kA2, kA3, kT0, kT1, kT2, kT3};
  for (u32 i = 0; i < 7; ++i) W64(list + 8 * i, c.gpr[regs[i]]);
  Set(c, kA1, list);
  CallFrom(c, game::kDebugPrint276FD8 + 8, game::kDebugAppend);
}

// Draw: lays the buffered characters out in the window, sends them as sprites and empties the
// buffer.
void F_00277010(lifted::Context& c) {
  Frame frame(c, 160);
  const i32 n = RS32(kTextCount);
  W32(kTextWrite, kGlyphs);
  i32 x = RS32(kTextLeft), y = RS32(kTextTop);
  u32 vertices = 0;
  for (i32 i = 0; i < n; ++i) {
    const i32 ch = RS8(kTextChars + static_cast<u32>(i));
    if (ch == 10) {
      y += 8;
      x = RS32(kTextLeft);
    } else {
      CallArgs(c, game::kDebugDraw + 8, game::kDebugGlyph,
               {static_cast<u32>(ch), static_cast<u32>(x), static_cast<u32>(y), R32(kTextDepth)});
      vertices += 2;
      if (RS32(kTextLeft) + RS32(kTextWidth) - 16 >= x + 16) {
        x += 16;
      } else {
        y += 8;
        x = RS32(kTextLeft);
      }
    }
    if (RS32(kTextTop) + RS32(kTextHeight) - 8 < y) break;
  }
  if (vertices > 0) {
    CallFrom(c, game::kDebugDraw + 16, game::kTextureSend);
    StoreFourWords(kGlyphPacket, vertices | 0x8000, 0x30AB4000, 0x413, 0);
    CallArgs(c, game::kDebugDraw + 24, game::kFlushCache, {0});
    KickGif(c, game::kDebugDraw, kGlyphPacket, (R32(kTextWrite) - kGlyphPacket) >> 4);
  }
  W32(kTextCount, 0);
}

// ---- the memory-card layer's verdicts ----

namespace {

constexpr u32 kMcRequestSlot = 0x01D6A284;

}  // namespace

// The card verdict: a0 = a final check value, for the request's card; v0 = 0 usable, 1 not
// usable, 2 and 4 the check's codes -1 and -2, 3 unformatted, 100 failure.
void F_0027AB40(lifted::Context& c) {
  const i32 check = SLo(c, kA0);
  const u32 index = R32(game::kMemoryCardRequest) * 16 + R32(kMcRequestSlot) * 4;
  const bool type3 = RS32(game::kCardType + index) == 3;
  u32 verdict;
  if (check >= 0) {
    verdict = type3 ? 1 : RS32(game::kFormatState + index) != 0 ? 0 : 3;
  } else if (check == -1) {
    verdict = type3 ? 1 : 2;
  } else if (check == -2) {
    verdict = type3 ? 1 : 4;
  } else if (check >= -10) {
    verdict = 100;
  } else {
    verdict = 1;
  }
  Set(c, kV0, verdict);
}

// The result word from a library code a0; v0 = the code written for a negative a0, else the
// upper half of the result word's address.
void F_0027AC10(lifted::Context& c) {
  const i32 code = SLo(c, kA0);
  if (code >= 0) {
    W32(game::kMcResult, 0);
    Set(c, kV0, 0x01D70000);
    return;
  }
  const u32 result = code == -2 ? 3 : code == -3 ? 30 : code <= -11 ? 1 : 100;
  W32(game::kMcResult, result);
  Set(c, kV0, result);
}

// ---- the card check and directory listing steps ----

namespace {

constexpr u32 kMcRequestPhase = 0x01D6A28C;
constexpr u32 kMcRequestEntries = 0x01D6A294;
constexpr u32 kMcRequestRetry = 0x01D6A29C;
constexpr u32 kMcRequestName = 0x01D6A2A0;
constexpr u32 kMcRequestSize = 0x01D6A2A8;
constexpr u32 kMcRequestMost = 0x01D6A2AC;
constexpr u32 kMcRequestTable = 0x01D6A2B0;

// One poll of the pending command into the result slot at the frame's base; true when finished.
bool PollOnce(Context& c, u32 site, const Frame& frame) {
  CallArgs(c, site, game::kMcSync, {1, 0, frame.Sp()});
  return V0(c) != 0;
}

// A command that did not start: one more try while retry is below 2; false when given up.
bool RetryStart() {
  const i32 retry = RS32(kMcRequestRetry);
  if (retry < 2) {
    W32(kMcRequestRetry, static_cast<u32>(retry + 1));
    return true;
  }
  return false;
}

}  // namespace

// The card check: a0 port, a1 slot, a2/a3/t0 the card's type, free-space and format words, t1 the
// check phase; v0 = the next phase (1..5) while it runs, else the final library code or -100.
// The phase's step is chosen by its number: the table of code addresses at 0x43a3d0 is not read,
// its targets not being known. One budget unit per call at the entry; the result slot of the
// polls is the base of a 16-byte frame.
void F_0027AA58(lifted::Context& c) {
  lifted::LoopHead(c, game::kCardCheck);
  const u32 phase = Lo(c, kT1);
  if (phase >= 6) {
    Set(c, kV0, phase);
    return;
  }
  Frame frame(c, 16);
  const u32 port = Lo(c, kA0), slot = Lo(c, kA1);
  if (phase % 2 == 0) {
    CallArgs(c, game::kCardCheck + 8, game::kGetInfo, {port, slot, Lo(c, kA2), Lo(c, kA3), Lo(c, kT0)});
    if (V0(c) == 0) {
      Set(c, kV0, phase + 1);
    } else {
      Set(c, kV0, phase == 4 ? static_cast<u32>(-100) : phase + 2);
    }
    return;
  }
  if (!PollOnce(c, phase == 5 ? game::kCardCheck + 24 : game::kCardCheck + 16, frame)) {
    Set(c, kV0, phase);
    return;
  }
  const u32 r = R32(frame.Sp());
  if (phase == 5) {
    W32(game::kInfoResult + port * 16 + slot * 4, r);
    Set(c, kV0, r);
    return;
  }
  Set(c, kV0, r != 0 ? r : phase + 1);
}

// Operation 3, the card check request: one card information query, repeated while it fails;
// v0 = 0 running, 1 the card is usable, -10 failed.
void F_0027AC90(lifted::Context& c) {
  Frame frame(c, 32);
  const i32 phase = RS32(kMcRequestPhase);
  const u32 port = R32(game::kMemoryCardRequest), slot = R32(kMcRequestSlot);
  const u32 card = port * 16 + slot * 4;
  if (phase == 1) {
    CallArgs(c, 0x0027AC90 + 8, game::kGetInfo,
             {port, slot, game::kCardType + card, game::kFreeSpace + card, game::kFormatState + card});
    if (V0(c) == 0) {
      W32(kMcRequestPhase, 2);
    } else if (!RetryStart()) {
      W32(game::kMcResult, 100);
      Set(c, kV0, static_cast<u32>(-10));
      return;
    }
    Set(c, kV0, 0);
    return;
  }
  if (phase == 0) {
    W32(kMcRequestPhase, 1);
    W32(kMcRequestRetry, 0);
    Set(c, kV0, 0);
    return;
  }
  if (phase == 2) {
    if (!PollOnce(c, 0x0027AC90 + 16, frame)) {
      Set(c, kV0, 0);
      return;
    }
    const i32 r = RS32(frame.Sp());
    W32(game::kInfoResult + card, static_cast<u32>(r));
    if (r < 0) {
      const i32 retry = RS32(kMcRequestRetry);
      if (retry < 2) {
        W32(kMcRequestRetry, static_cast<u32>(retry + 1));
        W32(kMcRequestPhase, 1);
        Set(c, kV0, 0);
        return;
      }
      CallArgs(c, 0x0027AC90 + 24, game::kVerdict, {static_cast<u32>(r)});
      W32(game::kMcResult, Lo(c, kV0));
      Set(c, kV0, static_cast<u32>(-10));
      return;
    }
    W32(game::kMcRequestOp, 0);
    CallArgs(c, 0x0027AC90 + 32, game::kVerdict, {static_cast<u32>(r)});
    const u32 verdict = Lo(c, kV0);
    W32(game::kMcResult, verdict);
    Set(c, kV0, verdict == 0 ? 1 : static_cast<u32>(-10));
    return;
  }
  // Any other phase, negative or from 3 on: one poll, and once nothing runs the request fails.
  if (!PollOnce(c, 0x0027AC90 + 40, frame)) {
    Set(c, kV0, 0);
    return;
  }
  W32(game::kMcResult, 100);
  W32(game::kMcRequestOp, 0);
  Set(c, kV0, static_cast<u32>(-10));
}

// Operation 4, the directory listing; v0 = 0 running, 1 done (entryCount set), negative failed.
void F_0027AE40(lifted::Context& c) {
  Frame frame(c, 32);
  const i32 phase = RS32(kMcRequestPhase);
  if (phase == 0) {
    W32(kMcRequestPhase, 1);
    W32(kMcRequestRetry, 0);
    Set(c, kV0, 0);
    return;
  }
  if (phase == 1) {
    CallArgs(c, 0x0027AE40 + 8, game::kGetDir,
             {R32(game::kMemoryCardRequest), R32(kMcRequestSlot), R32(kMcRequestName), R32(kMcRequestSize),
              R32(kMcRequestMost), R32(kMcRequestTable)});
    if (V0(c) == 0) {
      W32(kMcRequestPhase, 2);
    } else if (!RetryStart()) {
      W32(game::kMcRequestOp, 0);
      W32(game::kMcResult, 100);
      Set(c, kV0, 0xFFFFFFFF);
      return;
    }
    Set(c, kV0, 0);
    return;
  }
  if (phase == 2) {
    if (!PollOnce(c, 0x0027AE40 + 16, frame)) {
      Set(c, kV0, 0);
      return;
    }
    const i32 r = RS32(frame.Sp());
    if (r >= 0) {
      W32(kMcRequestEntries, static_cast<u32>(r));
      W32(game::kMcRequestOp, 0);
      W32(game::kMcResult, 0);
      Set(c, kV0, 1);
      return;
    }
    const i32 retry = RS32(kMcRequestRetry);
    if (retry < 2) {
      W32(kMcRequestRetry, static_cast<u32>(retry + 1));
      W32(kMcRequestPhase, 1);
      Set(c, kV0, 0);
      return;
    }
    W32(game::kMcResult, r == -2 ? 3 : 100);
    Set(c, kV0, static_cast<u32>(r));
    return;
  }
  if (!PollOnce(c, 0x0027AE40 + 24, frame)) {
    Set(c, kV0, 0);
    return;
  }
  W32(game::kMcResult, 100);
  W32(game::kMcRequestOp, 0);
  Set(c, kV0, 0xFFFFFFFF);
}

// ---- the plain file write ----
//
// Its stage is chosen by the phase number: the table of code addresses at 0x43a730 is not read,
// its targets not being known. The phases no stage sets (6, 7 and 15 to 99) stop the run naming
// the routine and the phase. One budget unit per call at the entry; the polls' result slot is the
// base of a 16-byte frame.
namespace {

constexpr u32 kMcRequestSource = 0x01D6A2B8;

}  // namespace

// Operation 7, the plain file write; v0 = 0 running, 1 written and closed, negative failed.
void F_0027BEF8(lifted::Context& c) {
  lifted::LoopHead(c, game::kWriteStep);
  const u32 phase = R32(kMcRequestPhase);
  if (phase >= 103) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  const u32 port = R32(game::kMemoryCardRequest), slot = R32(kMcRequestSlot);
  const u32 card = port * 16 + slot * 4;
  const auto ret = [&c](i32 v) { Set(c, kV0, static_cast<u32>(v)); };
  const auto end = [&](u32 result, i32 v) {
    W32(game::kMcRequestOp, 0);
    W32(game::kMcResult, result);
    ret(v);
  };
  const auto retry = [] { return RS32(kMcRequestRetry); };
  const auto bump = [] { W32(kMcRequestRetry, R32(kMcRequestRetry) + 1); };
  const auto phase_to = [](u32 p) { W32(kMcRequestPhase, p); };
  const auto cleanup = [&] {
    phase_to(100);
    W32(game::kMcCheckState, static_cast<u32>(-1));
    ret(0);
  };
  const auto started = [&c] { return V0(c) == 0; };
  const auto poll = [&](u32 site) { return PollOnce(c, site, frame); };
  const auto r_of = [&frame] { return RS32(frame.Sp()); };
  switch (phase) {
    case 0:
      W32(game::kMcFileDescriptor, 0);
      W32(game::kMcRawWritten, 0);
      phase_to(1);
      return ret(0);
    case 1: {
      CallArgs(c, game::kWriteStep + 8, game::kCardCheck,
               {port, slot, game::kCardType + card, game::kFreeSpace + card, game::kFormatState + card,
                R32(game::kMcCheckState)});
      const u32 v = Lo(c, kV0);
      W32(game::kMcCheckState, v);
      if (static_cast<i32>(v) > 0) return ret(0);
      CallArgs(c, game::kWriteStep + 16, game::kVerdict, {v});
      const u32 code = Lo(c, kV0);
      W32(game::kMcResult, code);
      if (code == 0) {
        phase_to(2);
        return ret(0);
      }
      if (code == 100) W32(game::kMcResult, 61);
      W32(game::kMcRequestOp, 0);
      return ret(-10);
    }
    case 2:
      if (R32(game::kCardType + card) == 2) {
        W32(kMcRequestRetry, 0);
        phase_to(3);
        return ret(0);
      }
      return end(61, -4);
    case 3:
      CallArgs(c, game::kWriteStep + 24, game::kGetDir, {port, slot, R32(kMcRequestName), 0, 1, game::kListEntry});
      if (started()) {
        phase_to(4);
      } else if (retry() < 2) {
        bump();
      } else {
        return end(100, -1);
      }
      return ret(0);
    case 4: {
      if (!poll(game::kWriteStep + 32)) return ret(0);
      const i32 r = r_of();
      if (r >= 0) {
        if (r == 0) W32(game::kEntrySize, 0);
        phase_to(5);
        return ret(0);
      }
      if (retry() < 2) {
        bump();
        phase_to(3);
        return ret(0);
      }
      if (r == -4) {
        W32(game::kEntrySize, 0);
        phase_to(5);
        return ret(0);
      }
      W32(game::kMcResult, r == -2 ? 3 : 100);
      return ret(r);
    }
    case 5: {
      const u32 e = R32(game::kEntrySize), n = R32(kMcRequestSize);
      const u32 a = R32(game::kFreeSpace + card) + ((e + 1023) >> 10);
      if (e == 0 && static_cast<i32>(a) < 3) return end(31, -6);
      const u32 d = e == 0 ? 2 : 0;
      if (a - d < ((n + 1023) >> 10)) return end(61, -101);
      W32(kMcRequestRetry, 0);
      phase_to(8);
      return ret(0);
    }
    case 8:
      CallArgs(c, game::kWriteStep + 40, game::kMcOpen,
               {port, slot, R32(kMcRequestName), R32(game::kEntrySize) != 0 ? 3u : 0x203u});
      if (started()) {
        phase_to(9);
      } else if (retry() < 2) {
        bump();
      } else {
        return end(61, -11);
      }
      return ret(0);
    case 9: {
      if (!poll(game::kWriteStep + 48)) return ret(0);
      const i32 r = r_of();
      if (r >= 0) {
        W32(game::kMcFileDescriptor, static_cast<u32>(r));
        phase_to(10);
        return ret(0);
      }
      if (retry() < 2) {
        bump();
        phase_to(8);
        return ret(0);
      }
      CallArgs(c, game::kWriteStep + 56, game::kResultFrom, {static_cast<u32>(r)});
      if (R32(game::kMcResult) == 100) W32(game::kMcResult, 61);
      return cleanup();
    }
    case 10: {
      const u32 remaining = R32(kMcRequestSize) - R32(game::kMcRawWritten);
      W32(game::kMcRawChunk, static_cast<i32>(remaining) < 1025 ? remaining : 1024);
      W32(kMcRequestRetry, 0);
      phase_to(11);
      return ret(0);
    }
    case 11:
      CallArgs(c, game::kWriteStep + 64, game::kMcWrite,
               {R32(game::kMcFileDescriptor), R32(kMcRequestSource) + R32(game::kMcRawWritten),
                R32(game::kMcRawChunk)});
      if (started()) {
        phase_to(12);
      } else if (retry() < 2) {
        bump();
      } else {
        return cleanup();
      }
      return ret(0);
    case 12: {
      if (!poll(game::kWriteStep + 72)) return ret(0);
      const i32 r = r_of();
      if (r >= 0) {
        W32(game::kMcRawWritten, R32(game::kMcRawWritten) + static_cast<u32>(r));
        W32(kMcRequestRetry, 0);
        phase_to(R32(game::kMcRawWritten) < R32(kMcRequestSize) ? 10 : 13);
        return ret(0);
      }
      if (retry() >= 2 || r == -8) return cleanup();
      bump();
      phase_to(11);
      return ret(0);
    }
    case 13:
      CallArgs(c, game::kWriteStep + 80, game::kMcClose, {R32(game::kMcFileDescriptor)});
      if (started()) {
        phase_to(14);
      } else if (retry() < 2) {
        bump();
      } else {
        return cleanup();
      }
      return ret(0);
    case 14: {
      if (!poll(game::kWriteStep + 88)) return ret(0);
      W32(game::kMcRequestOp, 0);
      const i32 r = r_of();
      if (r >= 0) {
        W32(game::kMcResult, 62);
        return ret(1);
      }
      if (retry() < 2) {
        bump();
        phase_to(13);
        return ret(0);
      }
      W32(game::kMcResult, 61);
      return ret(r);
    }
    case 100:
      if (RS32(game::kMcFileDescriptor) < 0) return end(61, -999);
      W32(kMcRequestRetry, 0);
      phase_to(101);
      return ret(0);
    case 101:
      CallArgs(c, game::kWriteStep + 96, game::kMcClose, {R32(game::kMcFileDescriptor)});
      if (started()) {
        phase_to(102);
      } else if (retry() < 2) {
        bump();
      } else {
        return end(61, -999);
      }
      return ret(0);
    case 102:
      if (!poll(game::kWriteStep + 104)) return ret(0);
      return end(61, -999);
    default:
      lifted::UnknownCase(game::kWriteStep, phase);
  }
}

// ---- the data file load ----
//
// Its step is chosen by the phase number: the table of code addresses at 0x43a590 is not read,
// its targets not being known. A phase from 18 to 99, which the load never sets, returns 0 and
// changes nothing, as the phases from 103 on do. A chunk with no data left to check (k = 0) goes
// on to phase 15 as after a partly filled chunk; a negative data size in the file's first word is
// rejected as a check-byte mismatch (checkState -399, result 71, the error path). One budget unit
// per call at the entry; the completion checks' outcome word is the base of a 96-byte frame.
namespace {

constexpr u32 kMcLoadDestination = 0x01D6A2B4;
constexpr u32 kMcLoadCopied = 0x00441678, kMcLoadDataSize = 0x0044167C, kMcLoadMarker = 0x00441680;
constexpr u32 kMcLoadLength = 0x00441684;

}  // namespace

// Operation 6, the data file load; v0 = 0 running, 1 loaded, negative failed.
void F_0027B7D0(lifted::Context& c) {
  constexpr u32 kE = 0x0027B7D0;
  lifted::LoopHead(c, kE);
  u32 phase = R32(kMcRequestPhase);
  if (phase >= 103 || (phase >= 18 && phase < 100)) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 96);
  const u32 port = R32(game::kMemoryCardRequest), slot = R32(kMcRequestSlot);
  const u32 card = port * 16 + slot * 4;
  const auto ret = [&c](i32 v) { Set(c, kV0, static_cast<u32>(v)); };
  const auto retry = [] { return RS32(kMcRequestRetry); };
  const auto bump = [] { W32(kMcRequestRetry, R32(kMcRequestRetry) + 1); };
  const auto phase_to = [](u32 p) { W32(kMcRequestPhase, p); };
  const auto fail = [&] {  // giving up in the steps after the open
    W32(game::kMcResult, 71);
    phase_to(100);
    ret(0);
  };
  // A command's start: true when given up (retry 2), after which the caller gives up.
  const auto start = [&](u32 site, u32 fn, std::initializer_list<u32> args) {
    CallArgs(c, site, fn, args);
    if (V0(c) == 0) {
      phase_to(phase + 1);
      ret(0);
      return false;
    }
    if (retry() != 2) {
      bump();
      ret(0);
      return false;
    }
    return true;
  };
  // A command's completion: 0 running or stepped back (v0 set), 1 success (r set), 2 given up.
  i32 r = 0;
  const auto complete = [&](u32 site) {
    if (!PollOnce(c, site, frame)) {
      ret(0);
      return 0;
    }
    r = RS32(frame.Sp());
    if (r >= 0) return 1;
    if (retry() != 2) {
      bump();
      phase_to(phase - 1);
      ret(0);
      return 0;
    }
    return 2;
  };
  if (phase == 0) {
    W32(kMcRequestRetry, 0);
    W32(game::kMcFileDescriptor, static_cast<u32>(-1));
    phase_to(1);
    W32(kMcLoadCopied, 0);
    phase = 1;
  }
  switch (phase) {
    case 1: {
      CallArgs(c, kE + 8, game::kCardCheck,
               {port, slot, game::kCardType + card, game::kFreeSpace + card, game::kFormatState + card,
                R32(game::kMcCheckState)});
      const u32 v = Lo(c, kV0);
      W32(game::kMcCheckState, v);
      if (static_cast<i32>(v) > 0) return ret(0);
      CallArgs(c, kE + 16, game::kVerdict, {v});
      W32(game::kMcResult, Lo(c, kV0));
      if (Lo(c, kV0) != 0 || R32(game::kCardType + card) != 2) {
        if (Lo(c, kV0) == 0) W32(game::kMcResult, 1);
        W32(game::kMcRequestOp, 0);
        return ret(-10);
      }
      W32(kMcRequestRetry, 0);
      phase_to(2);
      return ret(0);
    }
    case 2:
      if (start(kE + 24, game::kMcOpen, {port, slot, R32(kMcRequestName), 1})) {
        W32(game::kMcRequestOp, 0);
        W32(game::kMcResult, 71);
        ret(-10);
      }
      return;
    case 3: {
      const int k = complete(kE + 32);
      if (k == 1) {
        W32(game::kMcFileDescriptor, static_cast<u32>(r));
        W32(kMcRequestRetry, 0);
        phase_to(4);
        return ret(0);
      }
      if (k == 2) {
        CallArgs(c, kE + 40, game::kResultFrom, {static_cast<u32>(r)});
        if (R32(game::kMcResult) == 100) W32(game::kMcResult, 71);
        W32(game::kMcRequestOp, 0);
        return ret(r);
      }
      return;
    }
    case 4:
      if (start(kE + 48, game::kMcRead, {R32(game::kMcFileDescriptor), kMcLoadDataSize, 4})) fail();
      return;
    case 5: {
      const int k = complete(kE + 56);
      if (k == 1) {
        phase_to(6);
        return ret(0);
      }
      if (k == 2) fail();
      return;
    }
    case 6: {
      const i32 n = RS32(kMcLoadDataSize);
      i32 t = n + 6;
      if (n > 1019) t = n + 6 + (n + 3) / 1023;
      const i32 l = (t + 31) & ~31;
      W32(kMcLoadMarker, static_cast<u32>(t + 31 - l));
      W32(kMcLoadLength, static_cast<u32>(l));
      phase_to(7);
      W32(kMcRequestRetry, 0);
      return ret(0);
    }
    case 7:
      if (start(kE + 64, game::kMcSeek, {R32(game::kMcFileDescriptor), R32(kMcLoadLength) - 32, 0})) fail();
      return;
    case 8: {
      const int k = complete(kE + 72);
      if (k == 1) {
        W32(kMcRequestRetry, 0);
        phase_to(9);
        return ret(0);
      }
      if (k == 2) fail();
      return;
    }
    case 9:
      if (start(kE + 80, game::kMcRead, {R32(game::kMcFileDescriptor), game::kMcTransfer, 32})) fail();
      return;
    case 10: {
      const int k = complete(kE + 88);
      if (k == 1) {
        if (R8(game::kMcTransfer + R32(kMcLoadMarker)) != 1) return fail();
        W32(kMcRequestRetry, 0);
        phase_to(11);
        return ret(0);
      }
      if (k == 2) fail();
      return;
    }
    case 11:
      if (start(kE + 96, game::kMcSeek, {R32(game::kMcFileDescriptor), 4, 0})) fail();
      return;
    case 12: {
      const int k = complete(kE + 104);
      if (k == 1) {
        phase_to(13);
        CallArgs(c, kE + 112, game::kFill, {game::kMcTransfer, 0, 1024});
        W32(kMcRequestRetry, 0);
        return ret(0);
      }
      if (k == 2) fail();
      return;
    }
    case 13:
      if (start(kE + 120, game::kMcRead,
                {R32(game::kMcFileDescriptor), game::kMcTransfer, R32(kMcLoadCopied) == 0 ? 1020u : 1024u})) {
        fail();
      }
      return;
    case 14: {
      const int k = complete(kE + 128);
      if (k == 2) {
        W32(game::kMcResult, r == -2 ? 3 : r < -10 ? 1 : 71);
        W32(game::kMcCheckState, static_cast<u32>(r));
        phase_to(100);
        return ret(0);
      }
      if (k == 0) return;
      const i32 p = RS32(kMcLoadCopied), limit = p == 0 ? 1019 : 1023, n = RS32(kMcLoadDataSize);
      const i32 left = n - p > limit ? limit : n - p;
      if (left < 0) {
        W32(game::kMcCheckState, static_cast<u32>(-399));
        W32(game::kMcResult, 71);
        phase_to(100);
        return ret(0);
      }
      if (left == 0) {
        phase_to(15);
        return ret(0);
      }
      u32 s = 0;
      for (i32 i = 0; i < left; ++i) s = (s + 255 - R8(game::kMcTransfer + static_cast<u32>(i))) & 0xFF;
      if (s != R8(game::kMcTransfer + static_cast<u32>(left))) {
        W32(game::kMcCheckState, static_cast<u32>(-399));
        W32(game::kMcResult, 71);
        phase_to(100);
        return ret(0);
      }
      const u32 size = R32(kMcRequestSize);
      const i32 m = size < static_cast<u32>(n) ? static_cast<i32>(size) : n;
      const i32 j = m - p > limit ? limit : m - p;
      CallArgs(c, kE + 136, game::kMemCopy,
               {R32(kMcLoadDestination) + static_cast<u32>(p), game::kMcTransfer, static_cast<u32>(j)});
      if (j < limit) {
        phase_to(15);
        return ret(0);
      }
      W32(kMcLoadCopied, static_cast<u32>(p + j));
      phase_to(13);
      W32(kMcRequestRetry, 0);
      return ret(0);
    }
    case 15:
      W32(kMcRequestRetry, 0);
      phase_to(16);
      return ret(0);
    case 16:
      if (start(kE + 144, game::kMcClose, {R32(game::kMcFileDescriptor)})) {
        W32(game::kMcRequestOp, 0);
        W32(game::kMcResult, 71);
        ret(-100);
      }
      return;
    case 17: {
      const int k = complete(kE + 152);
      if (k == 1) {
        W32(game::kMcResult, 72);
        W32(game::kMcRequestOp, 0);
        return ret(1);
      }
      if (k == 2) {
        W32(game::kMcResult, 71);
        W32(game::kMcRequestOp, 0);
        return ret(r);
      }
      return;
    }
    case 100:
      if (RS32(game::kMcFileDescriptor) < 0) {
        W32(game::kMcRequestOp, 0);
        return ret(-100);
      }
      W32(kMcRequestRetry, 0);
      phase_to(101);
      return ret(0);
    case 101:
      if (start(kE + 160, game::kMcClose, {R32(game::kMcFileDescriptor)})) {
        W32(game::kMcResult, 71);
        ret(-1);
      }
      return;
    default:  // 102
      if (!PollOnce(c, kE + 168, frame)) return ret(0);
      W32(game::kMcRequestOp, 0);
      return ret(-200);
  }
}

// ---- the data file save ----
//
// Its step is chosen by the phase number: the table of code addresses at its guest place is not
// read, its targets not being known. The phases no step sets (6 to 8 and 24 to 99) return 0 and
// change nothing, as the phases from 103 on do. One budget unit per call at the entry; the
// completion checks' outcome word is the base of a 16-byte frame.
// Operation 5, the data file save; v0 = 0 running, 1 saved, negative failed.
void F_0027AFB0(lifted::Context& c) {
  lifted::LoopHead(c, game::kSaveStep);
  u32 phase = R32(kMcRequestPhase);
  if (phase >= 103 || (phase >= 6 && phase <= 8) || (phase >= 24 && phase < 100)) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  const u32 port = R32(game::kMemoryCardRequest), slot = R32(kMcRequestSlot);
  const u32 card = port * 16 + slot * 4;
  const auto ret = [&c](i32 v) { Set(c, kV0, static_cast<u32>(v)); };
  const auto retry = [] { return RS32(kMcRequestRetry); };
  const auto bump = [] { W32(kMcRequestRetry, R32(kMcRequestRetry) + 1); };
  const auto phase_to = [](u32 p) { W32(kMcRequestPhase, p); };
  const auto to_cleanup = [&] {  // giving up once the file is open
    W32(game::kMcResult, 61);
    phase_to(100);
    ret(0);
  };
  const auto final_cleanup = [&] {
    W32(game::kMcResult, 61);
    W32(game::kMcRequestOp, 0);
    const i32 check = RS32(game::kMcCheckState);
    ret(check < 0 ? check : -999);
  };
  // A command's start: true when given up (the third failed start), after which the caller gives up.
  const auto start = [&](u32 site, u32 fn, std::initializer_list<u32> args) {
    CallArgs(c, site, fn, args);
    const bool started = V0(c) == 0;
    ret(0);
    if (started) {
      phase_to(phase + 1);
      return false;
    }
    if (retry() != 2) {
      bump();
      return false;
    }
    return true;
  };
  // A command's completion: 0 running or stepped back (v0 set), 1 success (r set), 2 given up.
  // With fatal_8, a result of -8 is given up at once.
  i32 r = 0;
  const auto complete = [&](u32 site, bool fatal_8 = false) {
    const bool finished = PollOnce(c, site, frame);
    ret(0);
    if (!finished) return 0;
    r = RS32(frame.Sp());
    if (r >= 0) return 1;
    if (retry() != 2 && !(fatal_8 && r == -8)) {
      bump();
      phase_to(phase - 1);
      return 0;
    }
    return 2;
  };
  switch (phase) {
    case 0:
      W32(game::kMcFileDescriptor, 0);
      W32(kMcRequestRetry, 0);
      W32(game::kMcSaveOffset, 0);
      W32(game::kMcSaveChunkLength, 0);
      phase_to(1);
      return ret(0);
    case 1: {
      CallArgs(c, game::kSaveStep + 8, game::kCardCheck,
               {port, slot, game::kCardType + card, game::kFreeSpace + card, game::kFormatState + card,
                R32(game::kMcCheckState)});
      const u32 v = Lo(c, kV0);
      W32(game::kMcCheckState, v);
      if (static_cast<i32>(v) > 0) return ret(0);
      CallArgs(c, game::kSaveStep + 16, game::kVerdict, {v});
      const u32 code = Lo(c, kV0);
      W32(game::kMcResult, code);
      if (code == 0) {
        phase_to(2);
        return ret(0);
      }
      W32(game::kMcRequestOp, 0);
      return ret(-1);
    }
    case 2:
      if (R32(game::kCardType + card) == 2) {
        W32(kMcRequestRetry, 0);
        phase_to(3);
        return ret(0);
      }
      W32(game::kMcResult, 1);
      W32(game::kMcRequestOp, 0);
      return ret(-4);
    case 3:
      if (start(game::kSaveStep + 24, game::kGetDir, {port, slot, R32(kMcRequestName), 0, 1, game::kListEntry})) {
        W32(game::kMcResult, 100);
        W32(game::kMcRequestOp, 0);
        ret(-1);
      }
      return;
    case 4: {
      const int k = complete(game::kSaveStep + 32);
      if (k == 1) {
        if (r == 0) W32(game::kEntrySize, 0);
        phase_to(5);
      } else if (k == 2) {
        if (r == -2) {
          W32(game::kMcResult, 3);
          ret(-2);
        } else if (r == -4) {
          W32(game::kEntrySize, 0);
          phase_to(5);
        } else {
          W32(game::kMcResult, 100);
          ret(r);
        }
      }
      return;
    }
    case 5: {
      const u32 e = R32(game::kEntrySize), size = R32(kMcRequestSize);
      const u32 a = R32(game::kFreeSpace + card) + ((e + 1023) >> 10);
      bool enough = !(e == 0 && static_cast<i32>(a) < 3);
      if (enough) {
        u32 t = size + 6;
        if (static_cast<i32>(size - 1019) > 0)
          t = size + 6 + static_cast<u32>(static_cast<i32>(size - 1019 + 1022) / 1023);
        W32(game::kMcSaveFileLength, t);
        const u32 l = (R32(game::kMcSaveFileLength) + 31) & 0xFFFFFFE0;
        W32(game::kMcSaveFileLength, l);
        const u32 d = e == 0 ? 2 : 0;
        enough = !(static_cast<i32>(a - d) < static_cast<i32>((l + 1023) >> 10));
      }
      if (!enough) {
        W32(game::kMcRequestOp, 0);
        W32(game::kMcResult, 31);
        return ret(-6);
      }
      phase_to(9);
      return ret(0);
    }
    case 9:
    case 10:
      if (phase == 9) {
        W32(kMcRequestRetry, 0);
        phase_to(10);
        phase = 10;
      }
      if (start(game::kSaveStep + 40, game::kMcOpen,
                {port, slot, R32(kMcRequestName), R32(game::kEntrySize) != 0 ? 3u : 0x203u})) {
        W32(game::kMcResult, 61);
        W32(game::kMcRequestOp, 0);
        ret(-10);
      }
      return;
    case 11: {
      const int k = complete(game::kSaveStep + 48);
      if (k == 1) {
        W32(game::kMcFileDescriptor, static_cast<u32>(r));
        W32(kMcRequestRetry, 0);
        phase_to(12);
      } else if (k == 2) {
        CallArgs(c, game::kSaveStep + 56, game::kResultFrom, {static_cast<u32>(r)});
        if (R32(game::kMcResult) == 100) W32(game::kMcResult, 61);
        W32(game::kMcRequestOp, 0);
        ret(-5);
      }
      return;
    }
    case 12:
      if (start(game::kSaveStep + 64, game::kMcSeek,
                {R32(game::kMcFileDescriptor), R32(game::kMcSaveFileLength) - 32, 0}))
        to_cleanup();
      return;
    case 13:
    case 18: {
      const int k = complete(game::kSaveStep + (phase == 13 ? 72 : 112));
      if (k == 1) phase_to(phase + 1);
      if (k == 2) to_cleanup();
      return;
    }
    case 14:
    case 15:
      if (phase == 14) {
        W32(kMcRequestRetry, 0);
        CallArgs(c, game::kSaveStep + 80, game::kFill, {game::kMcTransfer, 0, 32});
        phase_to(15);
        phase = 15;
      }
      if (start(game::kSaveStep + 88, game::kMcWrite, {R32(game::kMcFileDescriptor), game::kMcTransfer, 32}))
        to_cleanup();
      return;
    case 16: {
      const int k = complete(game::kSaveStep + 96, true);
      if (k == 1) {
        W32(kMcRequestRetry, 0);
        phase_to(17);
      }
      if (k == 2) to_cleanup();
      return;
    }
    case 17:
      if (start(game::kSaveStep + 104, game::kMcSeek, {R32(game::kMcFileDescriptor), 0, 0})) to_cleanup();
      return;
    case 19: {
      const u32 size = R32(kMcRequestSize);
      if (size < R32(game::kMcSaveOffset)) {
        phase_to(22);
        return ret(0);
      }
      CallArgs(c, game::kSaveStep + 120, game::kFill, {game::kMcTransfer, 0, 0x420});
      u32 o = R32(game::kMcSaveOffset);
      const i32 left = static_cast<i32>(R32(kMcRequestSize) - o);
      i32 n, full;
      u32 p;
      if (o == 0) {
        n = left >= 1019 ? 1019 : left;
        W32(game::kMcTransfer, R32(kMcRequestSize));
        p = 4;
        full = 1019;
      } else {
        n = left >= 1023 ? 1023 : left;
        p = 0;
        full = 1023;
      }
      u32 e = p + static_cast<u32>(n);
      if (n > 0) {
        CallArgs(c, game::kSaveStep + 128, game::kMemCopy,
                 {game::kMcTransfer + p, R32(kMcRequestSource) + o, static_cast<u32>(n)});
        u32 sum = 0;
        for (i32 i = 0; i < n; ++i) sum = (sum + (~R8(game::kMcTransfer + p + static_cast<u32>(i)))) & 0xFF;
        W8(game::kMcTransfer + e, sum);
        ++e;
      }
      if (n < full) {
        W8(game::kMcTransfer + e, 1);
        ++e;
        ++o;
      }
      W32(game::kMcSaveOffset, o + static_cast<u32>(n));
      W32(game::kMcSaveChunkLength, (e + 31) & 0xFFFFFFE0);
      W32(kMcRequestRetry, 0);
      phase_to(20);
      return ret(0);
    }
    case 20:
      if (start(game::kSaveStep + 136, game::kMcWrite,
                {R32(game::kMcFileDescriptor), game::kMcTransfer, R32(game::kMcSaveChunkLength)}))
        to_cleanup();
      return;
    case 21: {
      const int k = complete(game::kSaveStep + 144, true);
      if (k == 1) {
        phase_to(19);
        W32(kMcRequestRetry, 0);
      }
      if (k == 2) to_cleanup();
      return;
    }
    case 22:
      if (start(game::kSaveStep + 152, game::kMcClose, {R32(game::kMcFileDescriptor)})) to_cleanup();
      return;
    case 23: {
      const bool finished = PollOnce(c, game::kSaveStep + 160, frame);
      ret(0);
      if (!finished) return;
      W32(game::kMcRequestOp, 0);
      r = RS32(frame.Sp());
      if (r >= 0) {
        W32(game::kMcResult, 62);
        return ret(1);
      }
      if (retry() != 2) {
        bump();
        phase_to(22);
        return;
      }
      W32(game::kMcResult, 61);
      return ret(-8);
    }
    case 100:
      if (!PollOnce(c, game::kSaveStep + 168, frame)) return ret(0);
      if (RS32(game::kMcFileDescriptor) < 0) return final_cleanup();
      W32(kMcRequestRetry, 0);
      phase_to(101);
      return ret(0);
    case 101:
      if (start(game::kSaveStep + 176, game::kMcClose, {R32(game::kMcFileDescriptor)})) {
        W32(game::kMcResult, 61);
        W32(game::kMcRequestOp, 0);
        ret(-999);
      }
      return;
    default:  // 102
      if (!PollOnce(c, game::kSaveStep + 184, frame)) return ret(0);
      return final_cleanup();
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00276A18, F_00276A18, nullptr, 128},
    {0x00276A98, F_00276A98, nullptr, 512},
    {0x00276C98, F_00276C98, nullptr, 152},
    {0x00276D30, F_00276D30, nullptr, 232},
    {0x00276E18, F_00276E18, nullptr, 320},
    {0x00276F58, F_00276F58, nullptr, 128},
    {0x00276FD8, F_00276FD8, nullptr, 56},
    {0x00277010, F_00277010, nullptr, 456},
    {0x002771D8, F_002771D8, nullptr, 40},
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
    {0x00277E50, F_00277E50, nullptr, 552},
    {0x00278078, F_00278078, nullptr, 184},
    {0x00278130, F_00278130, nullptr, 272},
    {0x00278240, F_00278240, nullptr, 240},
    {0x00278330, F_00278330, nullptr, 320},
    {0x00278470, F_00278470, nullptr, 64},
    {0x002784B0, F_002784B0, nullptr, 56},
    {0x002784E8, F_002784E8, nullptr, 320},
    {0x00278628, F_00278628, nullptr, 328},
    {0x00278770, F_00278770, nullptr, 72},
    {0x002787B8, F_002787B8, nullptr, 568},
    {0x002789F0, F_002789F0, nullptr, 640},
    {0x00278C70, F_00278C70, nullptr, 856},
    {0x00278FC8, F_00278FC8, nullptr, 424},
    {0x00279170, F_00279170, nullptr, 104},
    {0x002791D8, F_002791D8, nullptr, 216},
    {0x002792B0, F_002792B0, nullptr, 40},
    {0x002792D8, F_002792D8, nullptr, 256},
    {0x002793D8, F_002793D8, nullptr, 88},
    {0x00279430, F_00279430, nullptr, 656},
    {0x002796C0, F_002796C0, nullptr, 40},
    {0x002796E8, F_002796E8, nullptr, 32},
    {0x00279708, F_00279708, nullptr, 32},
    {0x00279728, F_00279728, nullptr, 88},
    {0x00279780, F_00279780, nullptr, 264},
    {0x00279888, F_00279888, nullptr, 264},
    {0x00279990, F_00279990, nullptr, 360},
    {0x00279AF8, F_00279AF8, nullptr, 400},
    {0x00279C88, F_00279C88, nullptr, 264},
    {0x00279D90, F_00279D90, nullptr, 96},
    {0x00279DF0, F_00279DF0, nullptr, 104},
    {0x00279E58, F_00279E58, nullptr, 64},
    {0x00279E98, F_00279E98, nullptr, 88},
    {0x00279EF0, F_00279EF0, nullptr, 88},
    {0x00279F48, F_00279F48, nullptr, 96},
    {0x00279FA8, F_00279FA8, nullptr, 56},
    {0x00279FE0, F_00279FE0, nullptr, 544},
    {0x0027A200, F_0027A200, nullptr, 240},
    {0x0027A2F0, F_0027A2F0, nullptr, 408},
    {0x0027A488, F_0027A488, nullptr, 168},
    {0x0027A530, F_0027A530, nullptr, 216},
    {0x0027A608, F_0027A608, nullptr, 192},
    {0x0027A6C8, F_0027A6C8, nullptr, 184},
    {0x0027A780, F_0027A780, nullptr, 72},
    {0x0027A7C8, F_0027A7C8, nullptr, 216},
    {0x0027A8A0, F_0027A8A0, nullptr, 88},
    {0x0027A8F8, F_0027A8F8, nullptr, 104},
    {0x0027A960, F_0027A960, nullptr, 160},
    {0x0027AA00, F_0027AA00, nullptr, 88},
    {0x0027AA58, F_0027AA58, nullptr, 232},
    {0x0027AB40, F_0027AB40, nullptr, 208},
    {0x0027AC10, F_0027AC10, nullptr, 128},
    {0x0027AC90, F_0027AC90, nullptr, 432},
    {0x0027AE40, F_0027AE40, nullptr, 368},
    {0x0027AFB0, F_0027AFB0, nullptr, 2080},
    {0x0027B7D0, F_0027B7D0, nullptr, 1832},
    {0x0027BEF8, F_0027BEF8, nullptr, 1432},
};
// clang-format on
