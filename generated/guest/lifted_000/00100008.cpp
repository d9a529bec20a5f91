// The top of the game's own code (guest 0x100008-0x10422f), translated: the small memory
// routines that the whole game calls (word zero, block fill, word, byte and quadword copies) and
// the constant routines beside them, and the main-memory area layout at start-up and for play.
//
// How these functions are written:
//  - Guest registers live in the context; values a routine keeps across a call are host locals,
//    since no other routine reads them. A frame is opened wherever the routine has one.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. Where a routine's
//    call sites are not recorded, each call stands at a site of its own inside its routine,
//    entry + 8, entry + 16, ... (a call repeated in a loop keeps its site).
//  - Only the loops whose heads are named are charged; the memory loops are not.
//  - Game data (the block fill's pattern quadword) is read from its guest address at each use.
//  - The quadword routines move their data through VF16-VF19 of the calling context, which keep
//    the last quadwords moved.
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
using lifted::kV0;
using lifted::kV1;

// ---- guest data ----

constexpr u32 kFillPattern = 0x433220;  // the 16-byte pattern of the block fill

// The main-memory layout words and MemoryAreaRecord.
constexpr u32 kAreaRecord = 0x2ad250;
constexpr u32 kAreaRecordWord = 0x440690;
constexpr u32 kMainAreaSize = 0x440694;
constexpr u32 kSaveBlockSize = 0x440698;
constexpr u32 kModelHeapSize = 0x44069c;
constexpr u32 kBaseBlockSize = 0x4406a0;
constexpr u32 kMachineBufferSize = 0x4406a4;
constexpr u32 kMachine1Buffer = 0x4406a8;
constexpr u32 kMachine2Buffer = 0x4406ac;
constexpr u32 kStartupBuffersEnd = 0x4406b4;
constexpr u32 kEffectData = 0x4406b8;
constexpr u32 kMachineCount = 0x440724;
constexpr u32 kWorkBase = 0x441880;
// MemoryAreaRecord fields.
constexpr u32 kAreaMainStart = 4, kAreaHeapNext = 8, kAreaMainSecond = 12, kAreaHeapStart = 16, kAreaMainEnd = 32;

// ---- VU0 quadword moves ----

void LoadVf(Context& c, unsigned vf, u32 a) {
  const Quad q = LoadQuad(a);
  c.vf[vf].d[0] = q.lo;
  c.vf[vf].d[1] = q.hi;
}
void StoreVf(const Context& c, unsigned vf, u32 a) { StoreQuad(a, {c.vf[vf].d[0], c.vf[vf].d[1]}); }

}  // namespace

// ============================================================================================
// Constant routines
// ============================================================================================

void F_00100F58(lifted::Context&) {}
void F_00100F60(lifted::Context&) {}
void F_00100F68(lifted::Context& c) { Set(c, kV0, 0); }
void F_00100F70(lifted::Context&) {}
void F_00100F78(lifted::Context& c) { Set(c, kV0, 1); }
void F_00100F88(lifted::Context& c) { Set(c, kV0, 1); }

// ============================================================================================
// Memory fill and copy
// ============================================================================================

// Zeroes a1 words from a0 upward; v0 = -1.
void F_00101888(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  for (u32 n = Lo(c, kA1); n != 0; --n, d += 4) W32(d, 0);
  Set(c, kV0, 0xFFFFFFFF);
}

// Fills a1 blocks of 64 bytes from a0 (each quadword address rounded down to 16) with the pattern
// quadword at 0x433220, loaded once into VF16; v0 = -1.
void F_001018C0(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  LoadVf(c, 16, kFillPattern);
  for (u32 n = Lo(c, kA1); n != 0; --n, d += 64) {
    StoreVf(c, 16, d);
    StoreVf(c, 16, d + 16);
    StoreVf(c, 16, d + 32);
    StoreVf(c, 16, d + 48);
  }
  Set(c, kV0, 0xFFFFFFFF);
}

// Copies a2 words from a1 to a0; v0 = the last word copied, sign-extended (unchanged for none).
void F_00101928(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  u32 s = Lo(c, kA1);
  for (u32 n = Lo(c, kA2); n != 0; --n, d += 4, s += 4) {
    const u32 w = R32(s);
    W32(d, w);
    Set(c, kV0, w);
  }
}

// Copies a2 bytes from a1 to a0; v0 = the last byte copied (unchanged for none).
void F_00101960(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  u32 s = Lo(c, kA1);
  for (u32 n = Lo(c, kA2); n != 0; --n, ++d, ++s) {
    const u32 b = R8(s);
    W8(d, b);
    c.gpr[kV0] = b;
  }
}

// Copies a2 quadwords from a1 to a0 (every address rounded down to 16): blocks of four through
// VF16-VF19, loads before stores, then the rest one at a time through VF16; v0 = v1 = -1.
void F_00101998(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  u32 s = Lo(c, kA1);
  const u32 count = Lo(c, kA2);
  for (u32 blocks = count / 4; blocks != 0; --blocks, d += 64, s += 64) {
    for (unsigned k = 0; k < 4; ++k) LoadVf(c, 16 + k, s + 16 * k);
    for (unsigned k = 0; k < 4; ++k) StoreVf(c, 16 + k, d + 16 * k);
  }
  for (u32 rest = count % 4; rest != 0; --rest, d += 16, s += 16) {
    LoadVf(c, 16, s);
    StoreVf(c, 16, d);
  }
  Set(c, kV0, 0xFFFFFFFF);
  Set(c, kV1, 0xFFFFFFFF);
}

// ============================================================================================
// Main memory area layout
// ============================================================================================

// The start-up layout from the size words; v0 = the model heap's start, v1 = 0x2ad250.
void F_00101A58(lifted::Context& c) {
  const u32 w1 = R32(kBaseBlockSize);
  const u32 w2 = R32(kMachineBufferSize);
  const u32 w3 = R32(kMainAreaSize);
  const u32 w4 = R32(kSaveBlockSize);
  const u32 main_start = kWorkBase + w1;
  const u32 heap = main_start + w3 + w4;
  W32(kAreaRecord + kAreaMainStart, main_start);
  W32(kAreaRecord + kAreaMainSecond, main_start);
  W32(kAreaRecord + kAreaMainEnd, main_start + w3);
  W32(kStartupBuffersEnd, kWorkBase + 2 * w2);
  W32(kAreaRecord + kAreaHeapStart, heap);
  W32(kMachine1Buffer, kWorkBase);
  W32(kEffectData, kWorkBase);
  W32(kMachine2Buffer, kWorkBase + w2);
  W32(kAreaRecordWord, kAreaRecord);
  W32(kAreaRecord + kAreaHeapNext, heap);
  Set(c, kV0, heap);
  Set(c, kV1, kAreaRecord);
}

// The play layout for the machine count at 0x440724: fixed sizes, the main data area and the model
// heap cleared (the save block between them kept).
void F_00101AB8(lifted::Context& c) {
  constexpr u32 kEntry = 0x00101AB8;
  Frame frame(c, 32);
  W32(kMachine1Buffer, 0x541880);
  const u32 machines = R32(kMachineCount);
  W32(kAreaRecordWord, kAreaRecord);
  W32(kMainAreaSize, 0x1100000);
  W32(kSaveBlockSize, 0x80000);
  W32(kModelHeapSize, 0x100000);
  W32(kMachineBufferSize, 0x200000);
  u32 start = 0x741880;
  if (machines == 2) {
    W32(kMachine2Buffer, 0x741880);
    W32(kMainAreaSize, 0xf00000);
    start = 0x941880;
  }
  W32(kAreaRecord + kAreaMainSecond, start);
  W32(kAreaRecord + kAreaMainStart, start);
  Set(c, kA0, start);
  Set(c, kA1, R32(kMainAreaSize) / 4);
  CallFrom(c, kEntry + 8, 0x00101888);
  const u32 size = R32(kMainAreaSize);
  const u32 heap = start + size + R32(kSaveBlockSize);
  W32(kAreaRecord + kAreaMainEnd, start + size);
  W32(kAreaRecord + kAreaHeapStart, heap);
  W32(kAreaRecord + kAreaHeapNext, heap);
  Set(c, kA0, heap);
  Set(c, kA1, R32(kModelHeapSize) / 4);
  CallFrom(c, kEntry + 16, 0x00101888);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00100F58, F_00100F58, nullptr, 8},
    {0x00100F60, F_00100F60, nullptr, 8},
    {0x00100F68, F_00100F68, nullptr, 8},
    {0x00100F70, F_00100F70, nullptr, 8},
    {0x00100F78, F_00100F78, nullptr, 16},
    {0x00100F88, F_00100F88, nullptr, 16},
    {0x00101888, F_00101888, nullptr, 56},
    {0x001018C0, F_001018C0, nullptr, 104},
    {0x00101928, F_00101928, nullptr, 56},
    {0x00101960, F_00101960, nullptr, 56},
    {0x00101998, F_00101998, nullptr, 192},
    {0x00101A58, F_00101A58, nullptr, 96},
    {0x00101AB8, F_00101AB8, nullptr, 192},
};
