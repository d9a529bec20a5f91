// Machine screen variant 1 (guest 0x203248-0x2058d7): its data loader, which reads the part data
// file of one part slot of the selected assembly per load step in the background and spreads it
// over the menu data (data blocks, pictures, list records and the step's part record, copied
// twice into its fixed buffer with both text fields cut and once into its slot of the part
// record area); and its close routine, which frees the screen's state block once the update has
// set the close request. The per-frame update 0x2048e0 between them is not built yet.
//
// How these functions are written:
//  - The loader is in the per-instruction form: its one computed jump goes through word k of the
//    table at 0x435a20, read at run time. The addresses its description names (its entry, the 14
//    case bodies' starts, the four 16-byte steps 0x204144, 0x204284, 0x204730, 0x204870 and the
//    common exit 0x204890) cut it into stretches. Every call charges the head's stretch
//    (0x203248-0x20382b, whose instructions are not laid out one by one) whole, the waiting calls
//    included; every further pass of the picture loop charges one unit at the entry. A body's
//    stretch is charged on its arrival (from the instruction the table word names), each 32-byte
//    turn of its slot copy one unit at the body's start, its 16-byte step's stretch whole, and
//    the exit's stretch whole (from the word's instruction when the word names one inside it).
//  - Valid table words: a body's start or an instruction inside a body (the body runs as from its
//    start), the exit or an instruction inside it. A word inside the head's stretch or inside a
//    16-byte step stops the run (lifted::UndescribedEntry): the registers the code there finds are
//    not described. A word outside the routine is a jump there with the saved registers and the
//    frame given back (the exit skipped: the buffer stays allocated and the load step unchanged).
//  - The loader's 0x14b0-byte frame holds ra, fp and s7 ... s0 as doublewords at +0x14a0, +0x1490,
//    +0x1480 ... +0x1410, written on entry and reloaded on both returns, and the address of the
//    file's offset table at +0x1400 during the picture loop. s6 holds the buffer, s2 the buffer +
//    0x10 and s0 the kind-3 search's result from the points where the description sets them.
//  - The loader's calls stand at entry + 8 x n, n their place in the order the description writes
//    them (1 the buffer's allocation, 2 and 3 the two reads, 4-6 the first data block, 7-9 the
//    second, 10-13 the picture loop, 14 the block's picture, 15-17 the list record of steps 0-3,
//    18-23 those of steps 9-13, 24 the kind-3 search, 25-30 a body's two copies and four cuts, 31
//    the free at the exit); every body's calls stand at the same six sites.
//  - The loader uses the results of the kind searches, allocations and the read as they come, as
//    the routine does (a missing entry's index names words before the tables).
//  - The close routine keeps a 16-byte frame; its calls stand at entry + 8, + 16, + 24.
#include "generated/accessors.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kNone = 0xFFFFFFFF;

// The screen's routines and its globals.
constexpr u32 kLoader = 0x00203248, kLoaderEnd = 0x002048E0, kExit = 0x00204890, kFirstBody = 0x0020382C;
constexpr u32 kClose = 0x00205860;
constexpr u32 kStateWord = 0x00440CB8, kDataBlockWord = 0x00440BCC, kLoadStep = 0x00440BD2;
constexpr u32 kStepStarted = 0x00440CBC, kBufferWord = 0x00441588;
constexpr u32 kListCountA = 0x00440BE8, kListCountB = 0x00440BE4;
constexpr u32 kFileNumbers = 0x003EEAA0, kBlockSizes = 0x003EEB90, kBodyTable = 0x00435A20;
constexpr u32 kReadDone = 0x002AD32C;
constexpr u32 kEmptySlotFile = 0xEC4;
constexpr u32 kScreenPassA = 0x004244C0, kScreenPassB = 0x004244F0;

// MenuDataBlock offsets.
constexpr u32 kAssemblies = 0x8000, kSelected = 0xA43A, kFirstBlocks = 0xA2F0, kSecondBlocks = 0xA2F4;
constexpr u32 kPictureCopy = 0xA360, kListA = 0x8330, kListB = 0x8100;

// MachineScreen1State offsets.
constexpr u32 kSlotIndex = 0x398, kCloseRequest = 0x3AC;

// Routines called.
constexpr u32 kAlloc = 0x001ED8E0, kFreeBlock = 0x001ED900, kReadFile = 0x001ADEC0, kFindKind = 0x001EDEE0;
constexpr u32 kMemCopy = 0x0029DF98, kUpload = 0x001FA2D8, kCutField = 0x001F9A08, kRepeatOff = 0x00277CB0;

// The frame and its save slots.
constexpr u32 kFrameSize = 0x14B0, kOffsetTableSlot = 0x1400;

u32 DataBlock() { return R32(kDataBlockWord); }
u32 LoaderSite(u32 n) { return kLoader + 8 * n; }

// The saved registers and their slots: s0 ... s7 at +0x1410 + 16 x n, fp at +0x1490.
unsigned SavedRegister(u32 n) { return n < 8 ? kS0 + n : kFp; }
u32 SaveSlot(u32 n) { return 0x1410 + 16 * n; }

void SaveRegisters(Context& c, u32 sp) {
  W64(sp + 0x14A0, c.gpr[kRa]);
  for (u32 n = 9; n-- > 0;) W64(sp + SaveSlot(n), c.gpr[SavedRegister(n)]);
}
void RestoreRegisters(Context& c, u32 sp) {
  for (u32 n = 0; n < 9; ++n) c.gpr[SavedRegister(n)] = R64(sp + SaveSlot(n));
}

// A case body: its code [start, end), its buffer B, record size Y, slot offset Z and the 16-byte
// step it ends in (0: it goes straight to the exit).
struct Body {
  u32 start, end, buffer, size, slot, step;
};

// The body that holds the instruction t (t from the first body's start up to the exit), its
// code running up to the next named address.
Body BodyHolding(u32 t) {
  if (t < 0x00203950) return {0x0020382C, 0x00203950, 0x004219A0, 0xA0, 0x8450, 0};
  if (t < 0x00203A74) return {0x00203950, 0x00203A74, 0x00421AE0, 0xB0, 0x84F0, 0x00204284};
  if (t < 0x00203B98) return {0x00203A74, 0x00203B98, 0x00421C40, 0xC0, 0x85A0, 0};
  if (t < 0x00203CBC) return {0x00203B98, 0x00203CBC, 0x00421DC0, 0xD0, 0x8660, 0x00204144};
  if (t < 0x00203DE0) return {0x00203CBC, 0x00203DE0, 0x00421F60, 0x90, 0x8730, 0x00204284};
  if (t < 0x00203F04) return {0x00203DE0, 0x00203F04, 0x00422080, 0xD0, 0x87C0, 0x00204730};
  if (t < 0x00204028) return {0x00203F04, 0x00204028, 0x00422220, 0x90, 0x8890, 0x00204870};
  if (t < 0x00204168) return {0x00204028, 0x00204144, 0x00422340, 0x90, 0x8920, 0x00204144};
  if (t < 0x002042A8) return {0x00204168, 0x00204284, 0x00422460, 0x90, 0x89B0, 0x00204284};
  if (t < 0x002043CC) return {0x002042A8, 0x002043CC, 0x00422580, 0x90, 0x8A40, 0x00204730};
  if (t < 0x002044F0) return {0x002043CC, 0x002044F0, 0x004226A0, 0xA0, 0x8AD0, 0};
  if (t < 0x00204614) return {0x002044F0, 0x00204614, 0x004227E0, 0xA0, 0x8B70, 0};
  if (t < 0x00204754) return {0x00204614, 0x00204730, 0x00422920, 0x90, 0x8C10, 0x00204730};
  return {0x00204754, 0x00204870, 0x00422A40, 0xB0, 0x8CA0, 0x00204870};
}

bool IsStep16(u32 t) { return t == 0x00204144 || t == 0x00204284 || t == 0x00204730 || t == 0x00204870; }

// The named addresses: the entry, the bodies' starts, the 16-byte steps and the exit.
bool LoaderNamed(u32 t) {
  if (t == kLoader || t == kExit || IsStep16(t)) return true;
  return t >= kFirstBody && t < kExit && BodyHolding(t).start == t;
}

// The file's entry i: its offset word and its size word.
u32 EntryOffset(u32 file, u32 i) { return R32(file + 0x34 + 4 * i); }
u32 EntrySize(u32 file, u32 i) { return R32(file + 0x14 + 4 * i); }

u32 FindKind(Context& c, u32 site, u32 file, u32 from, u32 kind) {
  CallArgs(c, LoaderSite(site), kFindKind, {file, from, kind});
  return Lo(c, kV0);
}

// Allocation of bytes from menu heap 1 at site, the address stored at the word at (the block's
// address) + offset, entry i of the file copied into it from site + 1; the block's address.
u32 CopyEntry(Context& c, u32 site, u32 file, u32 i, u32 bytes, u32 offset) {
  CallArgs(c, LoaderSite(site), kAlloc, {bytes, 1});
  const u32 block = Lo(c, kV0);
  W32(DataBlock() + offset, block);
  CallArgs(c, LoaderSite(site + 1), kMemCopy, {block, file + EntryOffset(file, i), EntrySize(file, i)});
  return block;
}

// A case body: the part record (entry s0 of the file, addressed from s2) copied to B and B + Y,
// the four text cuts, and the first copy moved to the slot Z of the data block.
void RunBody(Context& c, StretchEntry& entry, const Body& b) {
  entry.Charge(c, b.start, b.end);
  for (u32 n = 0; n < 2; ++n) {
    const u32 s2 = Lo(c, kS2), s0 = Lo(c, kS0);
    const u32 offset = R32(s2 + 0x24 + 4 * s0), size = R32(s2 + 4 + 4 * s0);
    CallArgs(c, LoaderSite(25 + n), kMemCopy, {b.buffer + b.size * n, R32(kBufferWord) + offset, size});
  }
  CallArgs(c, LoaderSite(27), kCutField, {b.buffer});
  CallArgs(c, LoaderSite(28), kCutField, {b.buffer + b.size});
  CallArgs(c, LoaderSite(29), kCutField, {b.buffer + 0x29});
  CallArgs(c, LoaderSite(30), kCutField, {b.buffer + b.size + 0x29});
  const u32 slot = DataBlock() + b.slot;
  BlockMove(c, b.buffer, slot, b.size, b.start, b.start);
  if (b.step != 0) lifted::ChargeStretch(c, b.step, (NextNamed(b.step, kLoaderEnd, LoaderNamed) - b.step) / 4);
}

}  // namespace

// The data loader: one load step per call; v0 = -1 while the step's read runs, else the new load
// step.
void F_00203248(lifted::Context& c) {
  Frame frame(c, kFrameSize);
  const u32 sp = frame.Sp();
  SaveRegisters(c, sp);
  lifted::ChargeStretch(c, kLoader, (kFirstBody - kLoader) / 4);
  const auto part = [] {
    const i32 m = RS8(DataBlock() + kSelected), k = RS8(kLoadStep);
    return RS32(DataBlock() + kAssemblies + static_cast<u32>(60 * m + 4 * k));
  };
  const u32 k = static_cast<u32>(RS8(kLoadStep));
  if (R32(kStepStarted) == 0) {
    W32(kStepStarted, 1);
    CallArgs(c, LoaderSite(1), kAlloc, {0x48000, 1});
    W32(kBufferWord, Lo(c, kV0));
    if (part() != -1) {
      const u32 file = R32(kFileNumbers + 4 * k) + static_cast<u32>(part());
      CallArgs(c, LoaderSite(2), kReadFile, {file, R32(kBufferWord), 0, 0});
    } else {
      CallArgs(c, LoaderSite(3), kReadFile, {kEmptySlotFile, R32(kBufferWord), 0, 0});
    }
  }
  if (R32(kReadDone) == 0) {
    RestoreRegisters(c, sp);
    Set(c, kV0, kNone);
    return;
  }
  const u32 file = R32(kBufferWord);
  Set(c, kS6, file);
  Set(c, kS2, file + 0x10);
  const u32 step = R8(kLoadStep);
  // The data blocks.
  const u32 i0 = FindKind(c, 4, file, 0, 0);
  CopyEntry(c, 5, file, i0, R32(kBlockSizes + 4 * k), kFirstBlocks + 8 * k);
  if (step >= 5 && step <= 9) {
    const u32 i1 = FindKind(c, 7, file, i0 + 1, 0);
    CopyEntry(c, 8, file, i1, R32(kBlockSizes + 4 * k), kSecondBlocks + 8 * k);
  } else {
    W32(DataBlock() + kSecondBlocks + 8 * k, 0);
  }
  // The pictures.
  if (part() != -1) {
    W32(sp + kOffsetTableSlot, file + 0x34);
    u32 from = 0;
    for (u32 count = 0; count < 4;) {
      if (count != 0) lifted::LoopHead(c, kLoader);
      const u32 j = FindKind(c, 10, file, from, 1);
      if (static_cast<i32>(j) < 0 || EntryOffset(file, j) == kNone) break;
      const u32 picture = file + EntryOffset(file, j);
      CallArgs(c, LoaderSite(11), kUpload, {picture, 0, 1, 0, 0});
      if (step == 11) {
        CallArgs(c, LoaderSite(12), kAlloc, {0x18000, 1});
        const u32 copy = Lo(c, kV0);
        W32(DataBlock() + kPictureCopy, copy);
        CallArgs(c, LoaderSite(13), kMemCopy, {copy, picture, EntrySize(file, j)});
      }
      ++count;
      from = j + 1;
    }
  }
  if (step == 2) CallArgs(c, LoaderSite(14), kUpload, {DataBlock(), 0, 1, 0, 0});
  // The list records.
  if (step < 4) {
    const u32 n = R32(kListCountA);
    if (part() == -1) {
      W32(DataBlock() + kListA + 80 * n, 0);
    } else {
      const u32 j = FindKind(c, 15, file, 0, 2);
      CopyEntry(c, 16, file, j, 0x8000, kListA + 80 * n);
    }
    W32(kListCountA, n + 1);
  }
  if (step >= 9 && step <= 13) {
    const u32 n = R32(kListCountB);
    if (part() == -1) {
      W32(DataBlock() + kListB + 80 * n, 0);
      W32(kListCountB, n + 1);
      if (step == 9) {
        W32(DataBlock() + kListB + 80 * (n + 1), 0);
        W32(kListCountB, n + 2);
      }
    } else {
      const u32 j = FindKind(c, 18, file, 0, 2);
      CopyEntry(c, 19, file, j, 0x8000, kListB + 80 * n);
      W32(kListCountB, R32(kListCountB) + 1);
      if (step == 9) {
        const u32 j2 = FindKind(c, 21, file, j + 1, 2);
        CopyEntry(c, 22, file, j2, 0x8000, kListB + 80 * R32(kListCountB));
        W32(kListCountB, R32(kListCountB) + 1);
      }
    }
  }
  // The part record and the computed jump.
  StretchEntry entry;
  if (part() != -1) {
    Set(c, kS0, FindKind(c, 24, file, 0, 3));
    if (k < 14) {
      const u32 t = R32(kBodyTable + 4 * k);
      u32 at = 0;
      if (!entry.Jump(t, kLoader, kLoaderEnd, LoaderNamed, at)) {
        RestoreRegisters(c, sp);
        frame.Leave();
        lifted::TailCall(c, t);
        return;
      }
      if (at < kFirstBody || IsStep16(at)) lifted::UndescribedEntry(kLoader, t);
      if (at != kExit) RunBody(c, entry, BodyHolding(at));
    }
  }
  // The common exit.
  entry.Charge(c, kExit, kLoaderEnd);
  CallArgs(c, LoaderSite(31), kFreeBlock, {R32(kBufferWord)});
  W32(kBufferWord, 0);
  W32(kStepStarted, 0);
  const u32 next = R8(kLoadStep) + 1;
  W8(kLoadStep, next);
  RestoreRegisters(c, sp);
  Set(c, kV0, next);
}

// The close routine: with the close request set, auto-repeat off for up and down, the screen's
// slot emptied, the state block freed and its word cleared.
void F_00205860(lifted::Context& c) {
  Frame frame(c, 16);
  if (RS8(R32(kStateWord) + kCloseRequest) == 0) return;
  CallArgs(c, kClose + 8, kRepeatOff, {0, 0, 16});
  CallArgs(c, kClose + 16, kRepeatOff, {0, 0, 64});
  const u32 block = R32(kStateWord);
  const u32 slot = R32(block + kSlotIndex);
  W32(kScreenPassA + 4 * slot, 0);
  W32(kScreenPassB + 4 * slot, 0);
  CallArgs(c, kClose + 24, kFreeBlock, {block});
  W32(kStateWord, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00203248, F_00203248, nullptr, 5784},
    {0x00205860, F_00205860, nullptr, 120},
};
