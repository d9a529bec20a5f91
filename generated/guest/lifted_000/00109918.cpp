// The versus frame's pause check and per-player update with the frozen-state updates, the
// attachment of loaded models and motion blocks to game objects with the reporting wrappers in
// front of them, the frame-buffer page viewer, the frame boundary with its single-set twin, the
// three GIF PATH3 sends and the textured-model packet builder (guest 0x109918-0x10b100 and the
// builder's continuation row at 0x10b100), translated.
//
// How these functions are written:
//  - A frame is opened wherever the routine has one, of the size the game's code gives it.
//  - The per-player update's call of the player input routine returns to 0x109b78 (its site
//    0x109b70) on both of its paths: the return address the game layer knows it by.
//  - No loop of these routines has a named head. The waits on a DMA channel's start bit (the PATH3
//    sends and the pause check) rely on the channel moving on while they poll: each re-read of the
//    channel's CHCR is charged one unit at the routine's entry. The page viewer's frame loop
//    charges nothing; it yields through the single-set swap's vertical-blank wait.
//  - The textured-model builder does its vertex arithmetic as VU0 macro operations on the
//    context's VU0 registers (lifted::MacroFmac, FTOI0 through lifted::Cop2Slow), keeping the
//    projection matrix in vf1-vf4, the light rows in vf5-vf7 and the light colours in vf8-vf11
//    as its service routines expect; its working registers are vf19-vf30. Its per-call state
//    (colour scale, fog vectors, light matrices, light rows and the two GIF tag images) lives in
//    its 592-byte frame; the values no other routine reads are host locals.
//  - The row at 0x10b100 is the builder's own code from inside its last projection loop on, run
//    by the builder itself; nothing enters it there, so a call of it stops the run.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- DMA channels ----

constexpr u32 kD1Chcr = 0x10009000;
constexpr u32 kD2Chcr = 0x1000a000, kD2Madr = 0x1000a010, kD2Qwc = 0x1000a020, kD2Tadr = 0x1000a030;
constexpr u32 kStartBit = 0x100;

// ---- the versus match state ----

}  // namespace

// ============================================================================================
// Versus pause check and per-player update
// ============================================================================================

// The versus frame's pause check: 3 when the match must end, 2 when the pause menu has run in
// this call, else 0. Blocks the button pair at a0 during the end fades and ends a watched replay
// on a new press of 0x4000.
void F_00109918(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 pair = Lo(c, kA0);
  if (R8(game::kLeaveFlag) != 0) {
    Set(c, kV0, 3);
    return;
  }
  const i32 fade = RS8(game::kFadeState);
  if (fade == 3 || fade == 4 || fade == 5) {
    W32(pair, 0);
    W32(pair + 4, 0);
  }
  if (RS8(game::kInputBlock) != 0) {
    Set(c, kV0, 0);
    return;
  }
  // game::kCombined: gp-19976
  const u32 combined = R32(game::kCombined);
  // game::kPrevCombinedNot: gp-19972
  const u32 previous_not = R32(game::kPrevCombinedNot);
  if (RS8(game::kReplayByte) != 0 || fade != 0) {
    if (fade == 0 && (combined & 0x4000) != 0 && (previous_not & 0x4000) != 0) {
      CallFrom(c, game::kPauseCheck + 8, game::kHudReset);
      W8(game::kFadeState, 5);
      W8(game::kEndMarker, 1);
      W16(game::kFadeValue, 0);
    }
    Set(c, kV0, 0);
    return;
  }
  if (RS8(game::kReticleBlock) == 0 && (combined & 0x0008) != 0 && (previous_not & 0x0008) != 0) {
    W8(game::kSavedHudOff, R8(game::kHudHide));
    W8(game::kHudHide, 1);
    W8(game::kReticleBlock, 1);
  }
  const i32 s = RS8(game::kReticleBlock);
  if (s >= 2) {
    WaitChannelStopped(c, kD1Chcr, game::kPauseCheck);
    WaitChannelStopped(c, kD2Chcr, game::kPauseCheck);
    CallArgs(c, game::kPauseCheck + 16, game::kSync, {0});
    CallArgs(c, game::kPauseCheck + 24, game::kPauseMenu, {0});
    W8(game::kReticleBlock, 0);
    W8(game::kHudHide, R8(game::kSavedHudOff));
    Set(c, kV0, 2);
    return;
  }
  if (s == 1) W8(game::kReticleBlock, static_cast<u32>(s) + 1);
  Set(c, kV0, 0);
}

// The frozen-state updates: the timed entries, the mission status and the mission data entries,
// only while the freeze countdown is 0; v0 = 0.
void F_00109AD8(lifted::Context& c) {
  Frame frame(c, 16);
  // game::kFreeze: gp-19948
  if (R32(game::kFreeze) == 0) {
    CallFrom(c, game::kFrozen + 8, 0x00124BB8);
    CallFrom(c, game::kFrozen + 16, 0x0015A778);
    CallFrom(c, game::kFrozen + 24, 0x001A7CC0);
  }
  Set(c, kV0, 0);
}

// One player's share of the versus frame: a0 player, a1 replay flag, a2 record flag, a3 the
// button pair, t0 the player's record pointer. Feeds the machine live or from the record, records
// live input, runs the camera and area updates and goes on in the versus camera rebuild.
void F_00109B10(lifted::Context& c) {
  constexpr u32 kInputSite = 0x00109B70;
  const u32 player = Lo(c, kA0);
  const bool replay = c.gpr[kA1] != 0;
  const u32 k = Lo(c, kA2);
  const bool record = c.gpr[kA2] != 0;
  const u32 pair = Lo(c, kA3);
  const u32 pointer = Lo(c, kT0);
  {
    Frame frame(c, 80);
    if (replay) {
      const u32 p = R32(pointer);
      CallArgs(c, kInputSite, 0x00138AB8, {player, R16(p), k});
      if (record) {
        W32(pointer, p + 4);
        // game::kRecordCount: gp-16744
        W32(game::kRecordCount, R32(game::kRecordCount) - 2);
      }
    } else {
      CallArgs(c, kInputSite, 0x00138AB8, {player, R32(pair + 4 * player), k});
      if (record) {
        const u32 p = R32(pointer);
        W32(pointer, p + 4);
        W16(p, R32(pair + 4 * player));
        W32(game::kRecordCount, R32(game::kRecordCount) + 2);
      }
    }
    CallArgs(c, game::kVersusPlayerFrame + 8, 0x0015A198, {player});
    CallArgs(c, game::kVersusPlayerFrame + 16, 0x0012C458, {0x2c2b00 + 384 * player});
    CallFrom(c, game::kVersusPlayerFrame + 24, 0x001A7DE8);
    frame.Leave();
    Set(c, kA0, player);
  }
  lifted::TailCall(c, 0x0015A390);
}

// ============================================================================================
// Model attachment
// ============================================================================================

namespace {

// ModelObject fields.
constexpr u32 kObjCount = 4, kObjCount2 = 6, kObjEntries = 8, kObjParts = 160, kObjFlags = 168,
              kObjRemainder = 172, kObjPartTable = 176, kObjTrailing = 180, kObjMotion = 184,
              kObjBlockEntries = 200, kObjPartTable2 = 252, kObjRemainder2 = 276, kObjRemainderSize = 292;
constexpr u32 kPartBytes = 256, kPartPosition = 128, kPartRotation = 144, kPartMatrix = 64;
constexpr u32 kEntryBytes = 80;

// Places the object's part array at the model area's free address and moves the free address on.
void PlaceFromArea(Context& c, u32 site, u32 object) {
  // game::kHeapWord: gp-19936: the model area record; its +8 is the free address
  CallArgs(c, site, game::kPlaceParts, {R32(R32(game::kHeapWord) + 8), object});
  W32(R32(game::kHeapWord) + 8, Lo(c, kV0));
}

// Copies position and rotation of part entry entry into part j.
void CopyPart(u32 object, u32 entry, u32 j) {
  const u32 part = R32(object + kObjParts) + kPartBytes * j;
  StoreQuad(part + kPartPosition, LoadQuad(entry + 0));
  StoreQuad(part + kPartRotation, LoadQuad(entry + 16));
}

// The sections of one sectioned part entry from cursor on: the block list, then the two tables;
// their addresses go into the entry. Returns the address past them.
u32 WalkSectionedEntry(u32 entry, u32 cursor) {
  const u32 blocks = R16(entry + 48);
  W32(entry + 52, cursor);
  for (u32 b = 0; b < blocks; ++b) cursor = cursor + 32 + 32 * R16(cursor);
  W32(entry + 60, cursor);
  cursor += 16 * R16(entry + 56);
  W32(entry + 68, cursor);
  cursor += 16 * R16(entry + 64);
  return cursor;
}

// The part count of model's u16 at offset, stored in both count fields of the object.
u32 StoreCount(u32 model, u32 offset, u32 object) {
  const u32 n = R16(model + offset);
  W16(object + kObjCount2, n);
  W16(object + kObjCount, n);
  return n;
}

void SetFlag(u32 object, u32 bit) { W16(object + kObjFlags, R16(object + kObjFlags) | bit); }

}  // namespace

// Places an object's part array: a0 the free address (rounded up to 16 bytes), a1 the object;
// v0 = the address past the array.
void F_00109FD0(lifted::Context& c) {
  const u32 free = Lo(c, kA0);
  const u32 object = Lo(c, kA1);
  const u32 start = (free & 15) == 0 ? free : (free & ~15u) + 16;
  const u32 n = R16(object + kObjCount);
  W32(object + kObjParts, start);
  Set(c, kV0, start + kPartBytes * n);
}

// Sectioned attach: a0 model, a1 object, a2 flag (0: place and fill the parts).
void F_00109C68(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 model = Lo(c, kA0), object = Lo(c, kA1);
  const bool fill = c.gpr[kA2] == 0;
  StoreCount(model, 8, object);
  if (fill) PlaceFromArea(c, game::kSectioned + 8, object);
  W32(object + kObjEntries, model + 16);
  u32 cursor = model + 16 + kEntryBytes * R16(object + kObjCount);
  const u32 m = R16(object + kObjCount2);
  for (u32 j = 0; j < m; ++j) {
    const u32 entry = R32(object + kObjEntries) + kEntryBytes * j;
    if (fill) CopyPart(object, entry, j);
    cursor = WalkSectionedEntry(entry, cursor);
  }
  Set(c, kV0, cursor);
}

// Block attach: a0 model, a1 object, a2 flag (0: place the parts).
void F_00109D90(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 model = Lo(c, kA0), object = Lo(c, kA1);
  const bool place = c.gpr[kA2] == 0;
  const u32 n = StoreCount(model, 8, object);
  if (place) PlaceFromArea(c, game::kCompanionAttach + 8, object);
  W32(object + kObjBlockEntries, model + 16);
  u32 cursor = model + 16 + 64 * n;
  const u32 m = R16(object + kObjCount2);
  for (u32 j = 0; j < m; ++j) {
    const u32 entry = R32(object + kObjBlockEntries) + 64 * j;
    W32(entry + 52, cursor);
    const u32 blocks = R16(entry + 48);
    for (u32 b = 0; b < blocks; ++b) cursor = cursor + 16 + 16 * R16(cursor);
    const u32 rows = R16(entry + 50);
    W32(entry + 56, cursor);
    cursor += 16 * rows;
  }
  Set(c, kV0, cursor);
}

// Sectioned attach with the part array at a free address: a0 model, a1 object, a2 the word that
// holds the free address (it receives the address past the array); fills every part and builds
// every part's local matrix.
void F_00109E70(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 model = Lo(c, kA0), object = Lo(c, kA1), free_word = Lo(c, kA2);
  StoreCount(model, 8, object);
  CallArgs(c, game::kModelSetUp + 8, game::kPlaceParts, {R32(free_word), object});
  W32(free_word, Lo(c, kV0));
  W32(object + kObjEntries, model + 16);
  u32 cursor = model + 16 + kEntryBytes * R16(object + kObjCount);
  const u32 m = R16(object + kObjCount2);
  for (u32 j = 0; j < m; ++j) {
    const u32 entry = R32(object + kObjEntries) + kEntryBytes * j;
    CopyPart(object, entry, j);
    cursor = WalkSectionedEntry(entry, cursor);
  }
  const u32 n = R16(object + kObjCount);
  for (u32 j = 0; j < n; ++j) {
    const u32 part = R32(object + kObjParts) + kPartBytes * j;
    CallArgs(c, game::kModelSetUp + 16, game::kPartMatrix, {object, part, part + kPartMatrix});
  }
  Set(c, kV0, cursor);
}

// Sized attach: a0 model, a1 object, a2 flag (0: place and fill the parts); v0 = model + size.
void F_0010A078(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 model = Lo(c, kA0), object = Lo(c, kA1);
  const bool fill = c.gpr[kA2] == 0;
  const u32 n = StoreCount(model, 0, object);
  if (fill) PlaceFromArea(c, game::kAttach + 8, object);
  W32(object + kObjPartTable, model + 16);
  W32(object + kObjEntries, model + 16 + 16 * n);
  const u32 size = R32(model + 4);
  SetFlag(object, 0x8000);
  W32(object + kObjRemainder, model + 16 + 96 * n);
  if (fill && n != 0) {
    for (u32 j = 0; j < n; ++j) CopyPart(object, R32(object + kObjEntries) + kEntryBytes * j, j);
  }
  W32(object + kObjRemainderSize, model + size - R32(object + kObjRemainder));
  Set(c, kV0, model + size);
}

// Sized attach that also builds each filled part's local matrix: a0 model, a1 object, a2 flag.
// It takes the part entries from the object's word +8 as the caller left it.
void F_0010A170(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 model = Lo(c, kA0), object = Lo(c, kA1);
  const bool fill = c.gpr[kA2] == 0;
  const u32 n = StoreCount(model, 0, object);
  if (fill) PlaceFromArea(c, game::kSizedMatrices + 8, object);
  W32(object + kObjPartTable, model + 16);
  const u32 size = R32(model + 4);
  SetFlag(object, 0x8000);
  W32(object + kObjRemainder, model + 16 + 96 * n);
  if (fill && n != 0) {
    for (u32 j = 0; j < n; ++j) {
      CopyPart(object, R32(object + kObjEntries) + kEntryBytes * j, j);
      const u32 part = R32(object + kObjParts) + kPartBytes * j;
      CallArgs(c, game::kSizedMatrices + 16, game::kPartMatrix, {object, part, part + kPartMatrix});
    }
  }
  Set(c, kV0, model + size);
}

namespace {

// The two leaf sized attaches: the per-part table and the remainder go to the given fields.
void AttachSizedLeaf(Context& c, u32 table_field, u32 remainder_field) {
  const u32 model = Lo(c, kA0), object = Lo(c, kA1);
  W32(object + table_field, model + 16);
  const u32 n = R16(model + 0);
  W16(object + kObjCount, n);
  W16(object + kObjCount2, n);
  W32(object + kObjEntries, model + 16 + 16 * n);
  SetFlag(object, 0x8000);
  W32(object + remainder_field, model + 16 + 96 * n);
  Set(c, kV0, model + R32(model + 4));
}

}  // namespace

// Sized attach without parts, the tables at +252 and +276: a0 model, a1 object.
void F_0010A280(lifted::Context& c) { AttachSizedLeaf(c, kObjPartTable2, kObjRemainder2); }

// Sized attach without parts, the tables at +176 and +172: a0 model, a1 object.
void F_0010A350(lifted::Context& c) { AttachSizedLeaf(c, kObjPartTable, kObjRemainder); }

// Sectioned attach with a trailing per-part table and no parts: a0 model, a1 object; v0 = the
// address past the trailing table.
void F_0010A408(lifted::Context& c) {
  const u32 model = Lo(c, kA0), object = Lo(c, kA1);
  const u32 n = StoreCount(model, 8, object);
  W32(object + kObjEntries, model + 16);
  u32 cursor = model + 16 + kEntryBytes * R16(object + kObjCount);
  for (u32 j = 0; j < n; ++j) cursor = WalkSectionedEntry(R32(object + kObjEntries) + kEntryBytes * j, cursor);
  W32(object + kObjTrailing, cursor);
  SetFlag(object, 0x4000);
  Set(c, kV0, cursor + 16 * R16(object + kObjCount));
}

// Motion block attach: a0 block, a1 object. Turns each group entry's slot number into its
// scratchpad address and links the block's sections; v0 = the end of the block.
void F_0010A560(lifted::Context& c) {
  const u32 block = Lo(c, kA0), object = Lo(c, kA1);
  const i32 groups = RS32(block + 0);
  W32(object + kObjMotion, block);
  W32(block + 4, block + 32);
  u32 cursor = block + 32;
  if (groups > 0) {
    u32 k = R16(cursor);
    for (i32 i = 0; i < groups; ++i) {
      cursor += 32;
      for (u32 e = 0; e < k; ++e) {
        W32(cursor, R32(cursor) * 16 + 0x70000100);
        cursor += 16;
      }
      if (i + 1 < groups) k = R16(cursor);
    }
  }
  const u32 b = R32(object + kObjMotion);
  const u32 third_rows = R16(b + 20);
  const i32 second_rows = RS32(b + 12);
  W32(b + 8, cursor);
  cursor += 16 * static_cast<u32>(second_rows);
  W32(b + 16, cursor);
  Set(c, kV0, cursor + 16 * third_rows);
}

// ============================================================================================
// Reporting attach wrappers
// ============================================================================================

namespace {

// The test and, when it answers nonzero, the two report lines; true on the report path.
bool Report(Context& c, u32 entry, u32 argument, u32 text) {
  CallFrom(c, entry + 8, game::kAlwaysOne);
  if (c.gpr[kV0] == 0) return false;
  // game::kReportFormat: gp-19672
  CallArgs(c, entry + 16, game::kPrintf, {game::kReportFormat, argument});
  CallArgs(c, entry + 24, game::kPrintf, {text});
  return true;
}

// A wrapper that reports instead of attaching: on the pass path a1-a3 go on as a0-a2.
void ReportOrAttach(Context& c, u32 entry, u32 frame_bytes, u32 text, u32 attach) {
  Frame frame(c, frame_bytes);
  const u32 argument = Lo(c, kA0), data = Lo(c, kA1), object = Lo(c, kA2), flag = Lo(c, kA3);
  if (Report(c, entry, argument, text)) {
    Set(c, kV0, data);
    return;
  }
  CallArgs(c, entry + 32, attach, {data, object, flag});
}

}  // namespace

void F_00109BE8(lifted::Context& c) { ReportOrAttach(c, 0x00109BE8, 80, 0x4336d0, game::kSectioned); }
void F_00109FF8(lifted::Context& c) { ReportOrAttach(c, 0x00109FF8, 80, 0x4336e8, game::kAttach); }
void F_0010A2D0(lifted::Context& c) { ReportOrAttach(c, 0x0010A2D0, 80, 0x4336e8, 0x0010A350); }

// Reports and then attaches all the same: a0 report argument, a1 model, a2 object.
void F_0010A3A0(lifted::Context& c) {
  constexpr u32 kEntry = 0x0010A3A0;
  Frame frame(c, 64);
  const u32 argument = Lo(c, kA0), data = Lo(c, kA1), object = Lo(c, kA2);
  Report(c, kEntry, argument, 0x433700);
  CallArgs(c, kEntry + 32, 0x0010A408, {data, object});
}

// Reports and clears the object's motion-block link, or attaches: a0 report argument, a1 block,
// a2 object.
void F_0010A4E8(lifted::Context& c) {
  constexpr u32 kEntry = 0x0010A4E8;
  Frame frame(c, 64);
  const u32 argument = Lo(c, kA0), data = Lo(c, kA1), object = Lo(c, kA2);
  if (Report(c, kEntry, argument, 0x433718)) {
    W32(object + kObjMotion, 0);
    Set(c, kV0, data);
    return;
  }
  CallArgs(c, kEntry + 32, game::kCollisionAttach, {data, object});
}

// ============================================================================================
// Frame boundary and the frame-buffer page viewer
// ============================================================================================

namespace {

constexpr u32 kSetBBlock0 = 0x2b9220, kSetBBlock1 = 0x2b9310;

u32 Toggled(i32 index) { return index == 0 ? 1 : 0; }
// game::kParity: gp-19640
u32 ParityHalf() { return static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(game::kParity)))); }

// The start of both frame boundaries: the vertical blank, the parity word, set A's offset and
// the cache write-back; the calls stand from entry + 8 on.
void WaitAndOffsetSetA(Context& c, u32 entry) {
  CallArgs(c, entry + 8, game::kVsync, {0});
  const u64 r = c.gpr[kV0];
  // game::kDoubleBufferIndex1: gp-19804
  const i32 a = RS32(game::kDoubleBufferIndex1);
  W32(game::kParity, r == 0 ? 1 : 0);
  CallArgs(c, entry + 16, game::kDrawOffset,
           {a == 0 ? game::kSetABlock0 : game::kSetABlock1, 2048, 2048, ParityHalf()});
  CallArgs(c, entry + 24, game::kFlushCache, {0});
}

}  // namespace

// The frame boundary: waits for the vertical blank, sets the field parity and the half-pixel
// offset of both sets' next draw environments and flips both double-buffer sets.
void F_0010A8B8(lifted::Context& c) {
  Frame frame(c, 16);
  WaitAndOffsetSetA(c, game::kSwap);
  // game::kDoubleBufferIndex2: gp-19800
  const i32 b = RS32(game::kDoubleBufferIndex2);
  CallArgs(c, game::kSwap + 32, game::kDrawOffset, {b == 0 ? kSetBBlock0 : kSetBBlock1, 2048, 2048, ParityHalf()});
  CallArgs(c, game::kSwap + 40, game::kFlushCache, {0});
  CallArgs(c, game::kSwap + 48, game::kFlip,
           {game::kDoubleBufferSet1, static_cast<u32>(RS32(game::kDoubleBufferIndex1))});
  const i32 a = RS32(game::kDoubleBufferIndex1);
  const i32 b2 = RS32(game::kDoubleBufferIndex2);
  W32(game::kDoubleBufferIndex1, Toggled(a));
  CallArgs(c, game::kSwap + 56, game::kFlip, {game::kDoubleBufferSet2, static_cast<u32>(b2)});
  W32(game::kDoubleBufferIndex2, Toggled(RS32(game::kDoubleBufferIndex2)));
}

// The single-set frame boundary: the same steps for set A alone.
void F_0010A840(lifted::Context& c) {
  Frame frame(c, 16);
  WaitAndOffsetSetA(c, game::kSwapA);
  CallArgs(c, game::kSwapA + 32, game::kFlip,
           {game::kDoubleBufferSet1, static_cast<u32>(RS32(game::kDoubleBufferIndex1))});
  W32(game::kDoubleBufferIndex1, Toggled(RS32(game::kDoubleBufferIndex1)));
}

// The frame-buffer page viewer: shows the GS page of the page word on set A, moved with the pad,
// until 0x2000 is held; then puts the display set-up back.
void F_0010A608(lifted::Context& c) {
  constexpr u32 kFormat = 0x4407b0;
  Frame frame(c, 0x10110);
  const u32 saved0 = R16(game::kDispfb0) & 0x1ff;
  const u32 saved1 = R16(game::kDispfb1) & 0x1ff;
  auto rebuild = [&](u32 site, u32 width) {
    Set(c, kT0, 3);
    Set(c, lifted::kT1, 49);
    Set(c, lifted::kT2, 1);
    CallArgs(c, site, game::kDoubleBufferSetUp, {game::kDoubleBufferSet1, 0, width, 224});
  };
  auto set_fbp = [](u32 a, u32 fbp) { W64(a, (R64(a) & ~u64{0x1ff}) | fbp); };
  rebuild(game::kViewer + 8, 512);
  u32 frames = 0;
  u32 previous = 0;
  for (;;) {
    // game::kShownFramePage: gp-19656
    CallArgs(c, game::kViewer + 16, game::kPrintf, {kFormat, static_cast<u32>(RS32(game::kShownFramePage)) * 32});
    CallFrom(c, game::kViewer + 24, game::kSwapA);
    CallFrom(c, game::kViewer + 32, game::kPadPoll);
    CallFrom(c, game::kViewer + 40, game::kPadEdge);
    const u32 held = R16(game::kPadHeld);
    const u32 pressed = held & ~previous;
    if ((pressed & 0x0010) != 0) {
      const i32 v = RS32(game::kShownFramePage) - 8;
      W32(game::kShownFramePage, v < 0 ? 0 : static_cast<u32>(v));
    }
    if ((pressed & 0x0040) != 0) W32(game::kShownFramePage, R32(game::kShownFramePage) + 8);
    if ((held & 0x2000) != 0) break;
    const u32 fbp = R32(game::kShownFramePage) & 0x1ff;
    set_fbp(game::kDispfb0, fbp);
    set_fbp(game::kDispfb1, fbp);
    ++frames;
    previous = held;
  }
  if (frames % 2 == 0) CallFrom(c, game::kViewer + 48, game::kSwapA);
  rebuild(game::kViewer + 56, 640);
  set_fbp(game::kDispfb1, saved1);
  set_fbp(game::kDispFbB1, saved1);
  set_fbp(game::kDispfb0, saved0);
  set_fbp(game::kDispFbB0, saved0);
  CallArgs(c, game::kViewer + 64, game::kSync, {0});
  CallFrom(c, game::kViewer + 72, game::kSwap);
}

// ============================================================================================
// GIF PATH3 sends
// ============================================================================================

// Sends the scratchpad packet at a0 of a1 quadwords in source-chain mode.
void F_0010A980(lifted::Context& c) {
  WaitChannelStopped(c, kD2Chcr, 0x0010A980);
  W32(kD2Qwc, Lo(c, kA1));
  W32(kD2Madr, Lo(c, kA0) | 0x80000000u);
  W32(kD2Chcr, 0x105);
}

// Sends the scratchpad packet at a0 of a1 quadwords in normal mode.
void F_0010A9E0(lifted::Context& c) {
  WaitChannelStopped(c, kD2Chcr, 0x0010A9E0);
  W32(kD2Qwc, Lo(c, kA1));
  W32(kD2Madr, Lo(c, kA0) | 0x80000000u);
  W32(kD2Chcr, 0x101);
}

// Sends the main-memory packet at a0 of a1 quadwords, after writing back the data cache.
void F_0010AA50(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 packet = Lo(c, kA0), quadwords = Lo(c, kA1);
  CallArgs(c, game::kSendMain + 8, game::kFlushCache, {0});
  WaitChannelStopped(c, kD2Chcr, game::kSendMain);
  W32(kD2Qwc, quadwords);
  W32(kD2Madr, packet & 0x7fffffffu);
  W32(kD2Tadr, 0x3b9760);
  W32(kD2Chcr, 0x105);
}

// ============================================================================================
// Textured-model packet builder
// ============================================================================================

namespace {

// ---- VU0 macro steps ----

constexpr u32 kXyzw = 15;
// fd (or ACC) = fs (op) ft in all four lanes.
void Vu(Context& c, lifted::FmacKind kind, lifted::FmacSource source, bool to_acc, u32 fd, u32 fs, u32 ft) {
  lifted::MacroFmac<true>(c, FmacWord(kXyzw, to_acc ? 0 : fd, fs, ft), lifted::FmacForm{kind, source, to_acc});
}
// FTOI0 vf[ft] = vf[fs].
void Ftoi0(Context& c, u32 ft, u32 fs) { lifted::Cop2Slow(c, 0x4BE0017Cu | ft << 16 | fs << 11); }

// The working VU0 registers of the builder: the world-to-screen rows and a node row while the
// projection matrix is built, the normal, intensities, colour and scale while lighting.
constexpr unsigned kVfG = 20, kVfRow = 24, kVfNormal = 19, kVfIntensity = 25, kVfColour = 29, kVfScale = 30;

constexpr u32 kScratchWork = 0x70000000, kMainColours = 0x378580;

// vf1-vf4 = the rows of node matrix x world-to-screen matrix.
void BuildProjection(Context& c, u32 node) {
  for (u32 r = 0; r < 4; ++r) LoadVf(c, kVfG + r, game::kViewProjectionMatrix + 16 * r);
  for (u32 r = 0; r < 4; ++r) {
    LoadVf(c, kVfRow, node + 16 * r);
    Vu(c, lifted::kFmacMul, lifted::kFmacLaneX, true, 0, kVfG + 0, kVfRow);
    Vu(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, 0, kVfG + 1, kVfRow);
    Vu(c, lifted::kFmacMadd, lifted::kFmacLaneZ, true, 0, kVfG + 2, kVfRow);
    Vu(c, lifted::kFmacMadd, lifted::kFmacLaneW, false, 1 + r, kVfG + 3, kVfRow);
  }
}

// The screen test of one projected vertex; true when it counts (flagged or outside the window).
bool ScreenTest(u32 e, u64 z_limit) {
  const i32 x = RS32(e), y = RS32(e + 4), z = RS32(e + 8), f = RS32(e + 12);
  const u64 sx = S32(static_cast<u32>(x)), sy = S32(static_cast<u32>(y));
  if (S32(static_cast<u32>(z)) > z_limit || ((sx | sy) & 0xffffffffffff0000ull) != 0) {
    W32(e + 12, static_cast<u32>(f) | 0x8000);
    return true;
  }
  if (f < 0) W32(e + 12, 0);
  else if (f >= 4081) W32(e + 12, 4080);
  return static_cast<u32>(x - 27168) > 11200 || y < 30368 || y > 35168;
}

// Lights the normal at in into the colour at out with vf5-vf11 and the scale at scale.
void LightNormal(Context& c, u32 in, u32 out, u32 scale) {
  LoadVf(c, kVfNormal, in);
  Vu(c, lifted::kFmacMul, lifted::kFmacLaneX, true, 0, 5, kVfNormal);
  Vu(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, 0, 6, kVfNormal);
  Vu(c, lifted::kFmacMadd, lifted::kFmacLaneZ, false, kVfIntensity, 7, kVfNormal);
  Vu(c, lifted::kFmacMax, lifted::kFmacLaneX, false, kVfIntensity, kVfIntensity, 0);
  Vu(c, lifted::kFmacMul, lifted::kFmacLaneX, true, 0, 8, kVfIntensity);
  Vu(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, 0, 9, kVfIntensity);
  Vu(c, lifted::kFmacMadd, lifted::kFmacLaneZ, true, 0, 10, kVfIntensity);
  Vu(c, lifted::kFmacMadd, lifted::kFmacLaneW, false, kVfColour, 11, 0);
  LoadVf(c, kVfScale, scale);
  Vu(c, lifted::kFmacMul, lifted::kFmacVector, false, kVfColour, kVfColour, kVfScale);
  Ftoi0(c, kVfColour, kVfColour);
  StoreVf(c, kVfColour, out);
}

// The builder's per-call state in its frame.
constexpr u32 kBuilderFrame = 592;
constexpr u32 kScaleAt = 0x100, kFogAAt = 0x110, kFogBAt = 0x120, kLightDirAt = 0x130, kLightColAt = 0x170,
              kLightRowsAt = 0x1b0, kAdTagAt = 0x1e0, kVertexTagAt = 0x1f0;

struct Builder {
  Context& c;
  u32 sp;
  u32 object;
  u32 extra_prim;
  bool first_send = true;
  u32 write = 0;  // the write position
  u32 base = 0;   // the start of the buffer being filled

  u32 Current() const { return GifPacketStart(); }
  void Send(u32 site) {
    if (first_send) {
      first_send = false;
      CallArgs(c, site, game::kSync, {0, 0});
    }
    const u32 index = R32(game::kBufferIndex);
    const u32 start = R32(game::kBufferStarts + 4 * index);
    CallArgs(c, site + 8, game::kGifSend, {start, static_cast<u32>(static_cast<i32>(write - start) >> 4)});
    W32(game::kBufferIndex, R32(game::kBufferIndex) == 0 ? 1 : 0);
    write = base = Current();
  }
  // Writes one strip at the write position; returns the next strip.
  u32 WriteStrip(u32 strip, u32 positions, u32 colours) {
    const u32 n = R16(strip);
    StoreQuad(write, LoadQuad(sp + kAdTagAt));
    W64(write + 16, R64(strip + 24));
    W64(write + 24, 0x14);
    W64(write + 32, R64(strip + 8));
    W64(write + 40, 0x06);
    W64(write + 48, 0);
    W64(write + 56, 0x08);
    W32(sp + kVertexTagAt + 0, n | 0x8000);
    W32(sp + kVertexTagAt + 4, 0x30004000u | (R16(strip + 6) & 0x7ff) << 15 | extra_prim);
    StoreQuad(write + 64, LoadQuad(sp + kVertexTagAt));
    write += 80;
    u32 window = 0;
    for (u32 v = 0; v < n; ++v) {
      const u32 entry = strip + 32 + 32 * v;
      const u32 p = R16(entry), col = R16(entry + 2);
      StoreQuad(write + 32, LoadQuad(positions + 16 * p));
      StoreQuad(write + 16, LoadQuad(colours + 16 * col));
      W64(write + 0, R64(entry + 8));
      W32(write + 8, 0x3f800000);
      window = (window & 3) << 1 | (R32(write + 44) >> 15 & 1);
      if (window != 0) W32(write + 44, R32(write + 44) | 0x8000);
      write += 48;
    }
    return strip + 32 + 32 * n;
  }
};

}  // namespace

// Draws one textured, vertex-lit model: a0 = the ModelObject, attached with 0x10a408. Each shown
// part's selected mesh is projected, screen-tested, lit and sent as GIF strips from the
// scratchpad packet buffers; v0 = 0.
void F_0010AAF0(lifted::Context& c) {
  Frame frame(c, kBuilderFrame);
  const u32 sp = frame.Sp();
  const u32 object = Lo(c, kA0);
  StoreQuad(sp + kScaleAt, LoadQuad(0x433730));
  const u32 fog = R8(R32(game::kStageData) + 225);
  W32(sp + kAdTagAt + 0, 0x00008003);
  W32(sp + kAdTagAt + 4, 0x10004000);
  W32(sp + kAdTagAt + 8, 0x0000000E);
  W32(sp + kAdTagAt + 12, 0);
  W32(sp + kVertexTagAt + 8, 0x412);
  W32(sp + kVertexTagAt + 12, 0);
  Builder b{c, sp, object, fog != 0 ? 0x300000u : 0x200000u};
  W32(sp + kFogAAt + 12, R32(0x2b6078));
  W32(sp + kFogBAt + 12, R32(0x2b607c));
  CallArgs(c, game::kBuilder + 8, game::kLoadFog, {sp + kFogAAt, sp + kFogBAt});
  CallArgs(c, game::kBuilder + 16, game::kHeaderMatrices, {object, sp + kLightDirAt, sp + kLightColAt});
  if (R16(object + 4) == 0) {
    Set(c, kV0, 0);
    return;
  }
  for (u32 i = 0;; ++i) {
    const u32 parts = R32(object + 160);
    const u32 part = parts + 256 * i;
    if (R8(part + 168) == 0) {
      const u32 header = R32(object + 164);
      const u32 list = R32(header + 376 + 4 * R8(header + 753));
      const u32 m = R8(list + 48 * i + 2);
      const u32 mesh = R32(object + 8) + 80 * m;
      const u32 binding = R32(object + 180) + 16 * m;
      const u32 n = R16(mesh + 56), nn = R16(mesh + 64);
      const bool scratch = static_cast<i32>(n + nn) < 512;
      const u32 positions = scratch ? kScratchWork : game::kScreenLarge;
      const u32 colours = scratch ? kScratchWork + 16 * n : kMainColours;
      // Projection and screen test.
      u32 out = positions, in = R32(mesh + 60), count = 0;
      const i32 nb = RS32(binding + 0), nbn = RS32(binding + 4), k = RS32(binding + 8);
      const u32 node_k = R32(object + 160) + static_cast<u32>(k) * 256 + 64;
      const u32 node_i = R32(object + 160) + i * 256 + 64;
      if (nb != 0) {
        BuildProjection(c, node_k);
        for (i32 v = 0; v < nb; ++v) {
          CallArgs(c, game::kBuilder + 24, game::kProject1, {out, in});
          count += ScreenTest(out, 0x00ffffff);
          out += 16;
          in += 16;
        }
      }
      BuildProjection(c, node_i);
      const u64 own_limit = scratch ? 0x00fffff0 : 0x00ffffff;
      const i32 rest = static_cast<i32>(n) - nb;
      for (i32 t = 0; t < rest / 3; ++t) {
        CallArgs(c, game::kBuilder + 32, game::kProjectFog3, {out, out + 16, out + 32, in, in + 16, in + 32});
        for (u32 e = 0; e < 3; ++e) count += ScreenTest(out + 16 * e, own_limit);
        out += 48;
        in += 48;
      }
      for (i32 t = 0; t < rest % 3; ++t) {
        CallArgs(c, game::kBuilder + 40, game::kProject1, {out, in});
        count += ScreenTest(out, own_limit);
        out += 16;
        in += 16;
      }
      if (static_cast<i32>(count) < static_cast<i32>(n)) {
        // Lighting.
        const u32 scale = sp + kScaleAt, rows = sp + kLightRowsAt;
        u32 lit = colours, normal = R32(mesh + 68);
        CallArgs(c, game::kBuilder + 48, 0x00276488, {sp + kLightColAt});
        if (nbn != 0) {
          CallArgs(c, game::kBuilder + 56, 0x00111740, {rows, sp + kLightDirAt, node_k});
          CallArgs(c, game::kBuilder + 64, 0x00276478, {rows});
          for (i32 v = 0; v < nbn; ++v) {
            LightNormal(c, normal, lit, scale);
            normal += 16;
            lit += 16;
          }
        }
        CallArgs(c, game::kBuilder + 72, 0x00111740, {rows, sp + kLightDirAt, node_i});
        CallArgs(c, game::kBuilder + 80, 0x00276478, {rows});
        const i32 lit_rest = static_cast<i32>(nn) - nbn;
        for (i32 t = 0; t < lit_rest / 3 * 3 + lit_rest % 3; ++t) {
          LightNormal(c, normal, lit, scale);
          normal += 16;
          lit += 16;
        }
        // Strips.
        const u32 strips = R16(mesh + 48);
        u32 strip = R32(mesh + 52);
        if (scratch) {
          b.write = b.base = b.Current();
          for (u32 s = 0;; ++s) {
            strip = b.WriteStrip(strip, positions, colours);
            if (s + 1 >= strips) {
              b.Send(game::kBuilder + 88);
              break;
            }
            const u32 next = R16(strip);
            if ((b.write - b.base) + 48 * next >= 4017) b.Send(game::kBuilder + 88);
          }
        } else {
          for (u32 s = 0; s < strips; ++s) {
            b.write = b.base = b.Current();
            strip = b.WriteStrip(strip, positions, colours);
            b.Send(game::kBuilder + 104);
          }
        }
      }
    }
    if (static_cast<i32>(i + 1) >= static_cast<i32>(R16(object + 4))) break;
  }
  Set(c, kV0, 0);
}

// The builder's own code from the store of the fog word clamped to 4080 in its last projection
// loop on: no entry sequence, the builder's registers and frame expected as they are there, and
// the builder's epilogue as its way out. F_0010AAF0 runs this stretch itself and no routine calls
// it here, so a call of this row stops the run, naming it.
void F_0010B100(lifted::Context&) { lifted::UnenteredEntry(game::kBuilder, 0x0010B100); }

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00109918, F_00109918, nullptr, 448},
    {0x00109AD8, F_00109AD8, nullptr, 56},
    {0x00109B10, F_00109B10, nullptr, 216},
    {0x00109BE8, F_00109BE8, nullptr, 128},
    {0x00109C68, F_00109C68, nullptr, 296},
    {0x00109D90, F_00109D90, nullptr, 224},
    {0x00109E70, F_00109E70, nullptr, 352},
    {0x00109FD0, F_00109FD0, nullptr, 40},
    {0x00109FF8, F_00109FF8, nullptr, 128},
    {0x0010A078, F_0010A078, nullptr, 248},
    {0x0010A170, F_0010A170, nullptr, 272},
    {0x0010A280, F_0010A280, nullptr, 80},
    {0x0010A2D0, F_0010A2D0, nullptr, 128},
    {0x0010A350, F_0010A350, nullptr, 80},
    {0x0010A3A0, F_0010A3A0, nullptr, 104},
    {0x0010A408, F_0010A408, nullptr, 224},
    {0x0010A4E8, F_0010A4E8, nullptr, 120},
    {0x0010A560, F_0010A560, nullptr, 168},
    {0x0010A608, F_0010A608, nullptr, 568},
    {0x0010A840, F_0010A840, nullptr, 120},
    {0x0010A8B8, F_0010A8B8, nullptr, 200},
    {0x0010A980, F_0010A980, nullptr, 96},
    {0x0010A9E0, F_0010A9E0, nullptr, 112},
    {0x0010AA50, F_0010AA50, nullptr, 160},
    {0x0010AAF0, F_0010AAF0, nullptr, 1552},
    {0x0010B100, F_0010B100, nullptr, 3764},
};
// clang-format on
