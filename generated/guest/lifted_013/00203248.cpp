// Machine screen variant 1 (guest 0x203248-0x2058d7): its data loader, which reads the part data
// file of one part slot of the selected assembly per load step in the background and spreads it
// over the menu data (data blocks, pictures, list records and the step's part record, copied
// twice into its fixed buffer with both text fields cut and once into its slot of the part
// record area); its per-frame update, which loads the screen's picture file and the selected
// assembly's part data over frames, creates the windows, boxes and bar on a step schedule, takes
// the pad commands (five command bodies through the cursor table, cursor moves, assembly
// switches, cancel), counts out the decisions and hands over to the next screen or runs the
// first-screen submenu; and its close routine, which frees the screen's state block once the
// update has set the close request.
//
// How these functions are written:
//  - The loader is in the per-instruction form: its one computed jump goes through word k of the
//    table at 0x435a20, read at run time. Its known addresses (its entry, the 14 case bodies'
//    starts, the four 16-byte steps 0x204144, 0x204284, 0x204730, 0x204870 and the common exit
//    0x204890) cut it into stretches. Every call charges the head's stretch (0x203248-0x20382b,
//    whose instructions are not laid out one by one) whole, the waiting calls included; every
//    further pass of the picture loop charges one unit at the entry. A body's stretch is charged
//    on its arrival (from the instruction the table word names), each 32-byte turn of its slot
//    copy one unit at the body's start, its 16-byte step's stretch whole, and the exit's stretch
//    whole (from the word's instruction when the word names one inside it).
//  - Valid table words: a body's start or an instruction inside a body (the body runs as from its
//    start), the exit or an instruction inside it. A word inside the head's stretch or inside a
//    16-byte step stops the run (lifted::UnknownEntry): the registers the code there finds are
//    not known. A word outside the routine is a jump there with the saved registers and the frame
//    given back (the exit skipped: the buffer stays allocated and the load step unchanged).
//  - The loader's 0x14b0-byte frame holds ra, fp and s7 ... s0 as doublewords at +0x14a0, +0x1490,
//    +0x1480 ... +0x1410, written on entry and reloaded on both returns, and the address of the
//    file's offset table at +0x1400 during the picture loop. s6 holds the buffer, s2 the buffer
//    + 0x10 and s0 the kind-3 search's result from the points where the game's code sets them.
//  - The loader's calls stand at entry + 8 x n, n their place in calling order (1 the buffer's
//    allocation, 2 and 3 the two reads, 4-6 the first data block, 7-9 the second, 10-13 the
//    picture loop, 14 the block's picture, 15-17 the list record of steps 0-3, 18-23 those of
//    steps 9-13, 24 the kind-3 search, 25-30 a body's two copies and four cuts, 31 the free at
//    the exit); every body's calls stand at the same six sites.
//  - The loader uses the results of the kind searches, allocations and the read as they come, as
//    the routine does (a missing entry's index names words before the tables).
//  - The update 0x2048e0 is in the per-instruction form, every one of its 992 instructions an
//    entry of its two table jumps (0x204d40 over the cursor table 0x435a60, the leave dispatch
//    0x2053d0 over the leave table 0x435a80). Its known addresses cut it into stretches: the
//    start-up steps with the command gate (0x2048e0-0x204d3f, charged whole on every frame, the
//    early returns included, as its instructions are not laid out one by one), the cursor jump
//    0x204d40, the five command bodies, the continuation points 0x205050, 0x205054, 0x20532c and
//    0x205330, the countdown's end 0x2053cc, the leave dispatch 0x2053d0, the five hand-over
//    bodies, the tail's s0 set-up 0x2057a0, the return to the entry screen 0x2057a4, the step
//    counter 0x205818 and the common return 0x20583c (ra) and 0x205840. Each stretch is charged on
//    every arrival from the instruction it was entered at; a table word inside a stretch runs its
//    step as from its first instruction. A table word inside the start-up stretch or the cursor
//    jump stops the run (lifted::UnknownEntry): the registers the code there finds are not known. A
//    word outside the routine is a jump there with the frame still open, as the routine leaves it.
//    The unnamed loops (the seven window passes, the switch load's word copies, the flag scans, the
//    switches' list copies and the submenu's record moves) charge each pass after the first one
//    unit at the routine's entry.
//  - The update's 240-byte frame holds ra and s5 ... s0 as doublewords at +0xe0 ... +0x80, written
//    on entry and reloaded by the common return. The command step addresses the pad word and the
//    state word through s4 - 0x79d0 and the words from 0x3f8650 on through s5 - 0x79b0; the
//    leaving steps through s0 = 0x3f8650. 0x205054 and 0x205330 test the pad word in v0, 0x2053d0
//    dispatches on v1.
//  - The update's calls stand at entry + 8 x n, n their place in calling order (1 the picture
//    step, 2 the loader, 3-7 the restart finish, 8-11 the switch load, 12-16 the element steps,
//    17-19 body 1, 20-26 body 2, 27-30 body 3, 31-34 body 4, 35 body 5, 36 up, 37 down, 38
//    cancel, 39-42 the hand-over bodies, 43-56 the submenu hand-over, 57 the return to the entry
//    screen).
//  - The update's part tests take any non-zero answer of the part check as a part present.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kNone = 0xFFFFFFFF;

// The screen's routines and its globals.
constexpr u32 kFirstBody = 0x0020382C;
constexpr u32 kEmptySlotFile = 0xEC4;

// MenuDataBlock offsets.
constexpr u32 kAssemblies = 0x8000, kSelected = 0xA43A, kFirstBlocks = 0xA2F0, kSecondBlocks = 0xA2F4;
constexpr u32 kPictureCopy = 0xA360, kListA = 0x8330, kListB = 0x8100;

// MachineScreen1State offsets.
constexpr u32 kSlotIndex = 0x398, kCloseRequest = 0x3AC;

// The frame and its save slots.
constexpr u32 kFrameSize = 0x14B0, kOffsetTableSlot = 0x1400;

u32 LoaderSite(u32 n) { return game::kLoader + 8 * n; }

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
  if (t == game::kLoader || t == game::kExit204890 || IsStep16(t)) return true;
  return t >= kFirstBody && t < game::kExit204890 && BodyHolding(t).start == t;
}

u32 FindKind(Context& c, u32 site, u32 file, u32 from, u32 kind) {
  CallArgs(c, LoaderSite(site), game::kFindEntry, {file, from, kind});
  return Lo(c, kV0);
}

// Allocation of bytes from menu heap 1 at site, the address stored at the word at (the block's
// address) + offset, entry i of the file copied into it from site + 1; the block's address.
u32 CopyEntry(Context& c, u32 site, u32 file, u32 i, u32 bytes, u32 offset) {
  CallArgs(c, LoaderSite(site), game::kAllocate, {bytes, 1});
  const u32 block = Lo(c, kV0);
  W32(DataBlock() + offset, block);
  CallArgs(c, LoaderSite(site + 1), game::kMemCopy, {block, file + PackEntryOffset(file, i), PackEntrySize(file, i)});
  return block;
}

// A case body: the part record (entry s0 of the file, addressed from s2) copied to B and B + Y,
// the four text cuts, and the first copy moved to the slot Z of the data block.
void RunBody(Context& c, StretchEntry& entry, const Body& b) {
  entry.Charge(c, b.start, b.end);
  for (u32 n = 0; n < 2; ++n) {
    const u32 s2 = Lo(c, kS2), s0 = Lo(c, kS0);
    const u32 offset = R32(s2 + 0x24 + 4 * s0), size = R32(s2 + 4 + 4 * s0);
    CallArgs(c, LoaderSite(25 + n), game::kMemCopy,
             {b.buffer + b.size * n, R32(game::kBufferWord441588) + offset, size});
  }
  CallArgs(c, LoaderSite(27), game::kCut, {b.buffer});
  CallArgs(c, LoaderSite(28), game::kCut, {b.buffer + b.size});
  CallArgs(c, LoaderSite(29), game::kCut, {b.buffer + 0x29});
  CallArgs(c, LoaderSite(30), game::kCut, {b.buffer + b.size + 0x29});
  const u32 slot = DataBlock() + b.slot;
  BlockMove(c, b.buffer, slot, b.size, b.start, b.start);
  if (b.step != 0)
    lifted::ChargeStretch(c, b.step, (NextNamed(b.step, game::kMachineScreen1Update, LoaderNamed) - b.step) / 4);
}

}  // namespace

// The data loader: one load step per call; v0 = -1 while the step's read runs, else the new load
// step.
void F_00203248(lifted::Context& c) {
  Frame frame(c, kFrameSize);
  const u32 sp = frame.Sp();
  SaveRegisters(c, sp);
  lifted::ChargeStretch(c, game::kLoader, (kFirstBody - game::kLoader) / 4);
  const auto part = [] {
    const i32 m = RS8(DataBlock() + kSelected), k = RS8(game::kLoadState);
    return RS32(DataBlock() + kAssemblies + static_cast<u32>(60 * m + 4 * k));
  };
  const u32 k = static_cast<u32>(RS8(game::kLoadState));
  if (R32(game::kStepStarted) == 0) {
    W32(game::kStepStarted, 1);
    CallArgs(c, LoaderSite(1), game::kAllocate, {0x48000, 1});
    W32(game::kBufferWord441588, Lo(c, kV0));
    if (part() != -1) {
      const u32 file = R32(game::kPartFileBase + 4 * k) + static_cast<u32>(part());
      CallArgs(c, LoaderSite(2), game::kReadFile, {file, R32(game::kBufferWord441588), 0, 0});
    } else {
      CallArgs(c, LoaderSite(3), game::kReadFile, {kEmptySlotFile, R32(game::kBufferWord441588), 0, 0});
    }
  }
  if (R32(game::kReadDone) == 0) {
    RestoreRegisters(c, sp);
    Set(c, kV0, kNone);
    return;
  }
  const u32 file = R32(game::kBufferWord441588);
  Set(c, kS6, file);
  Set(c, kS2, file + 0x10);
  const u32 step = R8(game::kLoadState);
  // The data blocks.
  const u32 i0 = FindKind(c, 4, file, 0, 0);
  CopyEntry(c, 5, file, i0, R32(game::kBlockSizes + 4 * k), kFirstBlocks + 8 * k);
  if (step >= 5 && step <= 9) {
    const u32 i1 = FindKind(c, 7, file, i0 + 1, 0);
    CopyEntry(c, 8, file, i1, R32(game::kBlockSizes + 4 * k), kSecondBlocks + 8 * k);
  } else {
    W32(DataBlock() + kSecondBlocks + 8 * k, 0);
  }
  // The pictures.
  if (part() != -1) {
    W32(sp + kOffsetTableSlot, file + 0x34);
    u32 from = 0;
    for (u32 count = 0; count < 4;) {
      if (count != 0) lifted::LoopHead(c, game::kLoader);
      const u32 j = FindKind(c, 10, file, from, 1);
      if (static_cast<i32>(j) < 0 || PackEntryOffset(file, j) == kNone) break;
      const u32 picture = file + PackEntryOffset(file, j);
      CallArgs(c, LoaderSite(11), game::kUpload, {picture, 0, 1, 0, 0});
      if (step == 11) {
        CallArgs(c, LoaderSite(12), game::kAllocate, {0x18000, 1});
        const u32 copy = Lo(c, kV0);
        W32(DataBlock() + kPictureCopy, copy);
        CallArgs(c, LoaderSite(13), game::kMemCopy, {copy, picture, PackEntrySize(file, j)});
      }
      ++count;
      from = j + 1;
    }
  }
  if (step == 2) CallArgs(c, LoaderSite(14), game::kUpload, {DataBlock(), 0, 1, 0, 0});
  // The list records.
  if (step < 4) {
    const u32 n = R32(game::kFirstModels);
    if (part() == -1) {
      W32(DataBlock() + kListA + 80 * n, 0);
    } else {
      const u32 j = FindKind(c, 15, file, 0, 2);
      CopyEntry(c, 16, file, j, 0x8000, kListA + 80 * n);
    }
    W32(game::kFirstModels, n + 1);
  }
  if (step >= 9 && step <= 13) {
    const u32 n = R32(game::kSecondModels);
    if (part() == -1) {
      W32(DataBlock() + kListB + 80 * n, 0);
      W32(game::kSecondModels, n + 1);
      if (step == 9) {
        W32(DataBlock() + kListB + 80 * (n + 1), 0);
        W32(game::kSecondModels, n + 2);
      }
    } else {
      const u32 j = FindKind(c, 18, file, 0, 2);
      CopyEntry(c, 19, file, j, 0x8000, kListB + 80 * n);
      W32(game::kSecondModels, R32(game::kSecondModels) + 1);
      if (step == 9) {
        const u32 j2 = FindKind(c, 21, file, j + 1, 2);
        CopyEntry(c, 22, file, j2, 0x8000, kListB + 80 * R32(game::kSecondModels));
        W32(game::kSecondModels, R32(game::kSecondModels) + 1);
      }
    }
  }
  // The part record and the computed jump.
  StretchEntry entry;
  if (part() != -1) {
    Set(c, kS0, FindKind(c, 24, file, 0, 3));
    if (k < 14) {
      const u32 t = R32(game::kBodyTable + 4 * k);
      u32 at = 0;
      if (!entry.Jump(t, game::kLoader, game::kMachineScreen1Update, LoaderNamed, at)) {
        RestoreRegisters(c, sp);
        frame.Leave();
        lifted::TailCall(c, t);
        return;
      }
      if (at < kFirstBody || IsStep16(at)) lifted::UnknownEntry(game::kLoader, t);
      if (at != game::kExit204890) RunBody(c, entry, BodyHolding(at));
    }
  }
  // The common exit.
  entry.Charge(c, game::kExit204890, game::kMachineScreen1Update);
  CallArgs(c, LoaderSite(31), game::kHeapFree, {R32(game::kBufferWord441588)});
  W32(game::kBufferWord441588, 0);
  W32(game::kStepStarted, 0);
  const u32 next = R8(game::kLoadState) + 1;
  W8(game::kLoadState, next);
  RestoreRegisters(c, sp);
  Set(c, kV0, next);
}

// The close routine: with the close request set, auto-repeat off for up and down, the screen's
// slot emptied, the state block freed and its word cleared.
void F_00205860(lifted::Context& c) {
  Frame frame(c, 16);
  if (RS8(R32(game::kStateWord) + kCloseRequest) == 0) return;
  CallArgs(c, game::kMachineFree + 8, game::kRepeatOff, {0, 0, 16});
  CallArgs(c, game::kMachineFree + 16, game::kRepeatOff, {0, 0, 64});
  const u32 block = R32(game::kStateWord);
  const u32 slot = R32(block + kSlotIndex);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, game::kMachineFree + 24, game::kHeapFree, {block});
  W32(game::kStateWord, 0);
}

// ---- the per-frame update 0x2048e0 ----

namespace {

// The update's named addresses: its entry, the cursor jump and the five command bodies, the
// continuation points of the command step, the countdown's end, the leave dispatch and its five
// hand-over bodies, the tail with its s0 set-up, the step counter and the common return.
// clang-format off
enum : u32 {
  kUpCursorJump = 0x00204D40,
  kUpBody1 = 0x00204D48, kUpBody2 = 0x00204D84, kUpBody3 = 0x00204F34, kUpBody4 = 0x00204F9C, kUpBody5 = 0x0020502C,
  kUpMoves = 0x00205050, kUpMovesPad = 0x00205054, kUpCancelLoad = 0x0020532C, kUpCancel = 0x00205330,
  kUpLeaveLoad = 0x002053CC, kUpLeave = 0x002053D0,
  kUpHand1 = 0x002053F4, kUpHand2 = 0x0020542C, kUpHand3 = 0x00205470, kUpHand4 = 0x002054C4,
  kUpSubmenu = 0x00205528, kUpTailS0 = 0x002057A0, kUpTail = 0x002057A4, kUpCounter = 0x00205818,
  kUpReturnRa = 0x0020583C, kUpReturn = 0x00205840,
};
// clang-format on

bool UpdateNamed(u32 t) {
  switch (t) {
    case game::kMachineScreen1Update:
    case kUpCursorJump:
    case kUpBody1:
    case kUpBody2:
    case kUpBody3:
    case kUpBody4:
    case kUpBody5:
    case kUpMoves: case kUpMovesPad: case kUpCancelLoad: case kUpCancel: case kUpLeaveLoad: case kUpLeave:
    case kUpHand1: case kUpHand2: case kUpHand3: case kUpHand4: case kUpSubmenu: case kUpTailS0: case kUpTail:
    case kUpCounter: case kUpReturnRa: case kUpReturn:
      return true;
    default:
      return false;
  }
}

// The calls of the update in calling order; call n stands at entry + 8n.
// clang-format off
enum UpSite : u32 {
  kSitePicture = 1, kSiteRestartLoad, kSiteRestartCheck, kSiteRestartModel, kSiteRestartVariant,
  kSiteRestartPack, kSiteRestartPictures, kSiteSwitchStep, kSiteSwitchVariant, kSiteSwitchPack,
  kSiteSwitchPictures, kSiteWindow, kSiteBox, kSiteFirstCheck, kSiteFirstModel, kSiteBar,
  kSiteBody1Check, kSiteBody1Refuse, kSiteBody1Accept,
  kSiteBody2Check, kSiteBody2Refuse, kSiteBody2Sound, kSiteBody2Message, kSiteBody2Centre, kSiteBody2Dialog,
  kSiteBody2Accept,
  kSiteBody3Message, kSiteBody3Check, kSiteBody3Refuse, kSiteBody3Accept,
  kSiteBody4Check, kSiteBody4Dialog, kSiteBody4Refuse, kSiteBody4Accept, kSiteBody5Accept,
  kSiteUp, kSiteDown, kSiteCancel,
  kSiteHand1, kSiteHand2, kSiteHand3, kSiteHand4,
  kSiteSubCheck, kSiteSubOut, kSiteSubBlank, kSiteSubSetUp, kSiteSubLoop, kSiteSubCheck2, kSiteSubIn,
  kSiteSubRepeatUp, kSiteSubRepeatDown, kSiteSubTask, kSiteSubModel, kSiteSubCheck3, kSiteSubPassObject,
  kSiteSubFree, kSiteEntryTask,
};
// clang-format on
u32 UpSiteAt(UpSite n) { return game::kMachineScreen1Update + 8 * n; }

// Globals of the update.
constexpr u32 kDialogDatum = 0x00440CC0;

// The menu words as the command step and the tail address them: s4 - 0x79d0 is 0x3f8630 (the
// pad word, +0x10 the state word), s5 - 0x79b0 and s0 are 0x3f8650.
u32 PadBase(const Context& c) { return Lo(c, kS4) - 0x79D0; }
u32 MenuBase(const Context& c) { return Lo(c, kS5) - 0x79B0; }
constexpr u32 kOffFlag = 0x0A, kOffEntryArgument = 0x14, kOffChosen = 0x18, kOffPage = 0x294, kOffRequest = 0x298;
constexpr u32 kOffCursor = 0x29C, kOffDecided = 0x2A0;

// MachineScreen1State fields of the update.
constexpr u32 kWorkList = 0x360, kStepCounter = 0x39C, kCountdown = 0x3A0, kSkipFirst = 0x3A4, kModelToMake = 0x3A8;
constexpr u32 kPictureLoaded = 0x3A9, kModelFlag = 0x3AA, kLeaving = 0x3AB;

// MenuDataBlock fields of the update.
constexpr u32 kPictures = 0x8DE0, kTarget = 0xA2E4, kStep = 0xA2E8, kPackEntryWord = 0xA364, kVariantByte = 0xA43B;
constexpr u32 kRecordTable = 0xA43C, kDirection = 0xA474;

constexpr u32 kUpFrame = 0xF0;

u32 SelectedIndexRecord() { return DataBlock() + kAssemblies + static_cast<u32>(60 * RS8(DataBlock() + kSelected)); }
u32 PartWord() { return R32(SelectedIndexRecord() + 4); }

// Copies n words upward from one list to another; each pass after the first is charged at the
// routine's entry.
void CopyWords(Context& c, u32 from, u32 to, u32 n) {
  for (u32 w = 0; w < n; ++w) {
    if (w != 0) lifted::LoopHead(c, game::kMachineScreen1Update);
    W32(to + 4 * w, R32(from + 4 * w));
  }
}

// The variant index, its pack entry and the assembly's pictures, after a load has finished.
void Variant(Context& c, UpSite site, u32 record) {
  CallArgs(c, UpSiteAt(site), game::kVariant, {record});
  W8(DataBlock() + kVariantByte, Lo(c, kV0));
  CallArgs(c, UpSiteAt(static_cast<UpSite>(site + 1)), game::kPackEntry,
           {R32(game::kMenuPackWord), R8(DataBlock() + kVariantByte)});
  W32(DataBlock() + kPackEntryWord, Lo(c, kV0));
}

void RestartFinish(Context& c) {
  W32(game::kLoadCategory, R32(game::kLoadCategory) + 1);
  W8(game::kLoadState, 0x1E);
  W8(game::kRestartRequest, 0);
  const i32 i = RS8(DataBlock() + kSelected);
  const u32 record = DataBlock() + kAssemblies + static_cast<u32>(60 * i);
  CallArgs(c, UpSiteAt(kSiteRestartCheck), game::kPartCheck, {R32(record + 4), 1});
  if (Lo(c, kV0) != 0) {
    CallFrom(c, UpSiteAt(kSiteRestartModel), game::kMachineModel);
  } else {
    W8(StateBlock() + kModelFlag, 0);
  }
  W8(StateBlock() + kModelToMake, 0);
  Variant(c, kSiteRestartVariant, record);
  CallArgs(c, UpSiteAt(kSiteRestartPictures), game::kPanelPictures,
           {DataBlock() + kPictures + 0x300 * static_cast<u32>(i)});
  W32(game::kPartListWord, record);
}

void SwitchLoad(Context& c) {
  if (RS32(game::kLoadCategory) < 14)
    CallArgs(c, UpSiteAt(kSiteSwitchStep), game::kPartDataStep, {StateBlock() + kWorkList});
  const i32 n = RS32(game::kLoadCategory);
  if (n > 0) CopyWords(c, StateBlock() + kWorkList, R32(game::kPartListWord), static_cast<u32>(n));
  if (RS32(game::kLoadCategory) != 14) return;
  W32(game::kScreenState, 2);
  W8(game::kSwitchRequest, 0);
  CopyWords(c, StateBlock() + kWorkList, R32(game::kPartListWord), 14);
  Variant(c, kSiteSwitchVariant, R32(game::kPartListWord));
  const u32 i = static_cast<u32>(RS8(DataBlock() + kSelected));
  CallArgs(c, UpSiteAt(kSiteSwitchPictures), game::kPanelPictures, {DataBlock() + kPictures + 0x300 * i});
}

void ElementSteps(Context& c) {
  const u32 count = R32(StateBlock() + kStepCounter);
  for (u32 r = 0; r < 7; ++r) {
    if (r != 0) lifted::LoopHead(c, game::kMachineScreen1Update);
    if (count != 3 * r + 5) continue;
    CallArgs(c, UpSiteAt(kSiteWindow), game::kWindow, {StateBlock() + 0x50 * r});
    if (r >= 1 && r <= 5) CallArgs(c, UpSiteAt(kSiteBox), game::kBox, {StateBlock() + 0x200 + 0x30 * r});
  }
  if (count == 0 && R32(StateBlock() + kSkipFirst) == 0) {
    W8(DataBlock() + kDirection, 1);
    W32(DataBlock() + kTarget, R32(game::kTargetFloat));
    W32(DataBlock() + kStep, R32(game::kStepFloat));
    CallArgs(c, UpSiteAt(kSiteFirstCheck), game::kPartCheck, {PartWord(), 1});
    if (R8(StateBlock() + kModelToMake) != 0) {
      if (Lo(c, kV0) != 0) {
        CallFrom(c, UpSiteAt(kSiteFirstModel), game::kMachineModel);
      } else {
        W8(StateBlock() + kModelFlag, 0);
      }
    }
  }
  if (count == 20) W32(game::kScreenState, 1);
  if (count == 45) {
    if (R32(game::kDecided) == 0) W32(game::kScreenState, 2);
    CallArgs(c, UpSiteAt(kSiteBar), game::kBar, {StateBlock() + 0x320});
  }
}

// The start-up steps up to the command gate; the address the frame goes on at.
u32 StartUp(Context& c) {
  const u32 sp = Sp(c);
  const auto early = [&c, sp](UpSite site, u32 target) {
    CallFrom(c, UpSiteAt(site), target);
    c.gpr[kRa] = R64(sp + 0xE0);
    return static_cast<u32>(kUpReturn);
  };
  if (R8(StateBlock() + kPictureLoaded) == 0) {
    if (R32(game::kLoadCategory) == 0) return early(kSitePicture, game::kPictureStep);
    W8(StateBlock() + kPictureLoaded, 1);
  }
  if (R8(game::kRestartRequest) != 0 && R8(StateBlock() + kLeaving) == 0) {
    const i32 k = RS8(game::kLoadState);
    if (k < 14) return early(kSiteRestartLoad, game::kLoader);
    if (k == 14) RestartFinish(c);
  } else if (R8(game::kSwitchRequest) != 0) {
    SwitchLoad(c);
  }
  if (R8(StateBlock() + kLeaving) == 0) ElementSteps(c);
  // The command gate.
  Set(c, kS4, game::kHigh40);
  Set(c, kS5, game::kHigh40);
  c.gpr[kV0] = R64(PadBase(c));
  if (R32(PadBase(c) + 0x10) != 2) return kUpCancel;
  if ((Lo(c, kV0) & 0x20000000) == 0) return kUpMoves;
  Set(c, kS1, game::kHigh42);
  if (R8(game::kDialog) != 0) return kUpMovesPad;
  if (R32(MenuBase(c) + kOffCursor) >= 5) return kUpCancelLoad;
  return kUpCursorJump;
}

// Accepting a command: 1002, the state word 0, the decided word 1. Refusing: 1017.
void Accept(Context& c, UpSite site) {
  PlaySound(c, UpSiteAt(site), 1002);
  W32(PadBase(c) + 0x10, 0);
  W32(MenuBase(c) + kOffDecided, 1);
}
void Refuse(Context& c, UpSite site) { PlaySound(c, UpSiteAt(site), 1017); }

// The 64 flag bytes from a: true at the first non-zero one; each pass after the first is charged
// at the routine's entry.
bool ScanFlags(Context& c, u32 a) {
  for (u32 i = 0; i < 64; ++i) {
    if (i != 0) lifted::LoopHead(c, game::kMachineScreen1Update);
    if (R8(a + i) != 0) return true;
  }
  return false;
}

// Body 2's message dialog: the text of the record after the key-0 one, centred, in a
// MenuDialogParams record on the frame.
void MessageDialog(Context& c) {
  const u32 sp = Sp(c);
  Refuse(c, kSiteBody2Sound);
  CallArgs(c, UpSiteAt(kSiteBody2Message), game::kFindMessage, {0});
  const u32 text = game::kMessageTexts1 + 76 * Lo(c, kV0);
  CallArgs(c, UpSiteAt(kSiteBody2Centre), game::kCentreText, {text, sp + 0x70});
  W32(sp + 0x00, Imm(100.0f));
  W32(sp + 0x04, Imm(180.0f));
  W32(sp + 0x08, Imm(540.0f));
  W32(sp + 0x0C, Imm(268.0f));
  W32(sp + 0x10, Imm(108.0f));
  W32(sp + 0x14, Imm(188.0f));
  W32(sp + 0x18, Imm(532.0f));
  W32(sp + 0x1C, Imm(260.0f));
  W32(sp + 0x20, Imm(116.0f));
  W32(sp + 0x24, Imm(192.0f));
  W32(sp + 0x28, R32(sp + 0x70));
  W32(sp + 0x2C, Imm(220.0f));
  W32(sp + 0x30, Imm(208.0f));
  W32(sp + 0x34, Imm(222.0f));
  W32(sp + 0x38, Imm(248.0f));
  W32(sp + 0x3C, Imm(222.0f));
  W32(sp + 0x40, Imm(104.0f));
  W32(sp + 0x44, 0);
  W32(sp + 0x48, 100);
  W8(sp + 0x4C, 1);
  W32(sp + 0x50, kDialogDatum);
  W32(sp + 0x54, text);
  W8(sp + 0x58, 2);
  CallArgs(c, UpSiteAt(kSiteBody2Dialog), game::kOpenDialog, {sp});
}

// The assembly switch: R1 (forward, 3 wraps to 0) or L1 (backward, -1 wraps to 2).
void SwitchAssembly(Context& c, bool forward) {
  const i32 old = RS8(DataBlock() + kSelected);
  W32(game::kPreviousIndex, static_cast<u32>(old));
  W8(DataBlock() + kSelected, R8(DataBlock() + kSelected) + (forward ? 1 : 0xFF));
  if (forward && RS8(DataBlock() + kSelected) >= 3) W8(DataBlock() + kSelected, 0);
  if (!forward && RS8(DataBlock() + kSelected) < 0) W8(DataBlock() + kSelected, 2);
  W32(PadBase(c) + 0x10, 0);
  W8(game::kSwitchRequest, 1);
  W32(game::kLoadCategory, 0);
  W32(game::kExtraBlockCountB, 0);
  W32(game::kExtraBlockCountB + 4, 0);
  W32(game::kPartListWord, SelectedIndexRecord());
  CopyWords(c, R32(game::kPartListWord), StateBlock() + kWorkList, 14);
  CopyWords(c, DataBlock() + kAssemblies + static_cast<u32>(60 * old), R32(game::kPartListWord), 14);
}

// The cursor moves and the switches, with the pad word in v0.
void Moves(Context& c) {
  const u32 pad = Lo(c, kV0);
  const bool quiet = R8(game::kDialog) == 0;
  const u32 cursor = MenuBase(c) + kOffCursor;
  if ((pad & 0x40000010) == 0x10 && quiet) {
    PlaySound(c, UpSiteAt(kSiteUp), 1001);
    W32(cursor, R32(cursor) - 1);
    if (RS32(cursor) == -1) W32(cursor, 4);
    W32(game::kCursorCopy, R32(cursor));
  } else if ((pad & 0x40000040) == 0x40 && quiet) {
    PlaySound(c, UpSiteAt(kSiteDown), 1001);
    W32(cursor, R32(cursor) + 1);
    if (RS32(cursor) == 5) W32(cursor, 0);
    W32(game::kCursorCopy, R32(cursor));
  } else if ((pad & 0x48000000) == 0x08000000 && quiet && R8(game::kRestartRequest) == 0) {
    SwitchAssembly(c, true);
  } else if ((pad & 0x44000000) == 0x04000000 && quiet && R8(game::kRestartRequest) == 0) {
    SwitchAssembly(c, false);
  }
}

// The cancel test and the command countdown, with the pad word in v0; the address the frame
// goes on at.
u32 CancelAndCountdown(Context& c) {
  const u32 pad = Lo(c, kV0);
  const u32 menu = MenuBase(c);
  if ((pad & 0x60000000) == 0x40000000 && R32(PadBase(c) + 0x10) != 0 && R8(game::kDialog) == 0) {
    PlaySound(c, UpSiteAt(kSiteCancel), 1003);
    W32(PadBase(c) + 0x10, 0);
    W8(StateBlock() + kLeaving, 1);
    W32(menu + kOffDecided, 5);
    W8(menu + kOffFlag, 0);
  }
  Set(c, kS0, menu);
  if (R32(menu + kOffDecided) != 1) return kUpTail;
  W32(StateBlock() + kCountdown, R32(StateBlock() + kCountdown) + 1);
  if (R32(StateBlock() + kCountdown) != 20) return kUpTail;
  W32(menu + kOffChosen, R32(menu + kOffCursor));
  W32(menu + kOffDecided, 0);
  W32(menu + kOffRequest, 1);
  W32(menu + kOffCursor, 0);
  W8(StateBlock() + kCloseRequest, 1);
  return kUpLeaveLoad;
}

void QueueTask(Context& c, UpSite site, u32 routine, u32 argument) {
  CallFrom(c, UpSiteAt(site), game::kFreeTask);
  const u32 i = Lo(c, kV0);
  W32(game::kTaskRoutines + 4 * i, routine);
  W32(game::kTaskArguments + 4 * i, argument);
}
void QueueSpecial(Context& c, UpSite site, u32 routine) {
  CallFrom(c, UpSiteAt(site), game::kFreeSpecial);
  const u32 i = Lo(c, kV0);
  W32(game::kSpecialRoutines + 4 * i, routine);
  W32(game::kSpecialArguments + 8 * i, 0);
  W32(game::kSpecialArguments + 8 * i + 4, 1);
}

// The 656-byte part-data record from over to, as the routine moves it: 20 turns of four
// doublewords, then (words, when given, written in between) two more doublewords.
void MoveRecord(Context& c, u32 from, u32 to, bool words) {
  for (u32 t = 0; t < 20; ++t) {
    if (t != 0) lifted::LoopHead(c, game::kMachineScreen1Update);
    const u32 s = from + 32 * t, d = to + 32 * t;
    const u64 q0 = R64(s), q1 = R64(s + 8), q2 = R64(s + 16), q3 = R64(s + 24);
    W64(d, q0);
    W64(d + 8, q1);
    W64(d + 16, q2);
    W64(d + 24, q3);
  }
  if (words) {
    W32(game::kRecordWord + 4, game::kMenuDataBlock0);
    W32(game::kRecordWord + 8, 1);
    W32(game::kRecordWord, game::kProgress);
  }
  const u64 q0 = R64(from + 640), q1 = R64(from + 648);
  W64(to + 640, q0);
  W64(to + 648, q1);
}

bool PartTest(Context& c, UpSite site) {
  CallArgs(c, UpSiteAt(site), game::kPartCheck, {PartWord(), 0});
  return Lo(c, kV0) != 0;
}

// The submenu hand-over (body 5), with s0 = 0x3f8650.
void Submenu(Context& c) {
  const u32 menu = Lo(c, kS0);
  W32(menu + kOffPage, 7);
  const u32 slot = R32(StateBlock() + kSlotIndex);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  if (PartTest(c, kSiteSubCheck)) CallArgs(c, UpSiteAt(kSiteSubOut), game::kPassObject, {0});
  MoveRecord(c, game::kProgress + 656 * R32(game::kPlayerIndex), game::kProgress, true);
  CallArgs(c, UpSiteAt(kSiteSubBlank), game::kVsync, {0});
  CallArgs(c, UpSiteAt(kSiteSubSetUp), game::kFirstScreen, {0});
  CallFrom(c, UpSiteAt(kSiteSubLoop), game::kSubmenuLoop);
  MoveRecord(c, game::kProgress, game::kProgress + 656 * R32(game::kPlayerIndex), false);
  if (PartTest(c, kSiteSubCheck2)) CallArgs(c, UpSiteAt(kSiteSubIn), game::kPassObject, {1});
  CallArgs(c, UpSiteAt(kSiteSubRepeatUp), game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, UpSiteAt(kSiteSubRepeatDown), game::kRepeatOff, {0, 0, 0x40});
  W32(menu + kOffRequest, 1);
  W32(menu + kOffPage, 1);
  QueueTask(c, kSiteSubTask, game::kMachineSetUp, 4);
  if (R32(game::kReloaded) != 0) {
    W8(game::kRestartRequest, 1);
    if (RS8(StateBlock() + kModelFlag) != 0) CallFrom(c, UpSiteAt(kSiteSubModel), game::kRemoveModel);
    if (PartTest(c, kSiteSubCheck3)) CallFrom(c, UpSiteAt(kSiteSubPassObject), game::kRemovePassObject);
    W8(menu + kOffFlag, 0);
  }
  CallArgs(c, UpSiteAt(kSiteSubFree), game::kHeapFree, {StateBlock()});
  W32(game::kStateWord, 0);
}

// The return to the entry screen after a cancel, with s0 = 0x3f8650.
void ReturnToEntry(Context& c) {
  const u32 menu = Lo(c, kS0);
  if (R32(menu + kOffDecided) != 5) return;
  W32(StateBlock() + kCountdown, R32(StateBlock() + kCountdown) + 1);
  if (R32(StateBlock() + kCountdown) != 20) return;
  W32(menu + kOffPage, 21);
  W32(menu + kOffRequest, 1);
  W32(menu + kOffDecided, 0);
  W32(menu + kOffCursor, 0);
  W8(StateBlock() + kCloseRequest, 1);
  QueueTask(c, kSiteEntryTask, game::kEntryInit1, R32(menu + kOffEntryArgument));
}

const unsigned kUpSaved[7] = {kRa, kS5, kS4, kS3, kS2, kS1, kS0};

}  // namespace

// The per-frame update: a0 = the screen slot (not read); no result.
void F_002048E0(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kMachineScreen1Update;
  // A jump through one of the two tables: false when it leaves the routine (a tail call, with the
  // frame still open as the routine leaves it).
  const auto jump = [&c, &entry, &at](u32 t) {
    u32 to = 0;
    if (!entry.Jump(t, game::kMachineScreen1Update, game::kMachineFree, UpdateNamed, to)) {
      lifted::TailCall(c, t);
      return false;
    }
    if (to < kUpBody1) lifted::UnknownEntry(game::kMachineScreen1Update, t);
    at = to;
    return true;
  };
  for (;;) {
    const u32 to = NextNamed(at, game::kMachineFree, UpdateNamed);
    entry.Charge(c, at, to);
    switch (at) {
      case game::kMachineScreen1Update: {
        const u32 sp = OpenFrame(c, kUpFrame);
        for (u32 n = 0; n < 7; ++n) W64(sp + 0xE0 - 0x10 * n, c.gpr[kUpSaved[n]]);
        at = StartUp(c);
        break;
      }
      case kUpCursorJump:
        if (!jump(R32(game::kCursorTable + 4 * R32(MenuBase(c) + kOffCursor)))) return;
        break;
      case kUpBody1:
        CallArgs(c, UpSiteAt(kSiteBody1Check), game::kPartCheck, {PartWord(), 1});
        if (Lo(c, kV0) != 0) {
          Accept(c, kSiteBody1Accept);
        } else {
          Refuse(c, kSiteBody1Refuse);
        }
        at = kUpCancelLoad;
        break;
      case kUpBody2:
        CallArgs(c, UpSiteAt(kSiteBody2Check), game::kPartCheck, {PartWord(), 1});
        if (Lo(c, kV0) == 0) {
          Refuse(c, kSiteBody2Refuse);
        } else if (ScanFlags(c, R32(game::kFirstFlags) + 0x380)) {
          Accept(c, kSiteBody2Accept);
        } else {
          MessageDialog(c);
        }
        at = kUpCancelLoad;
        break;
      case kUpBody3: {
        CallArgs(c, UpSiteAt(kSiteBody3Message), game::kFindMessage, {6});
        PutArgs(c, {R32(game::kPartListWord), DataBlock() + kRecordTable, Lo(c, kV0)});
        CallFloats(c, UpSiteAt(kSiteBody3Check), game::kAssemblyCheck, {Imm(180.0f), Imm(460.0f)});
        if (Lo(c, kV0) == 1) {
          Accept(c, kSiteBody3Accept);
        } else {
          Refuse(c, kSiteBody3Refuse);
        }
        at = kUpCancelLoad;
        break;
      }
      case kUpBody4:
        CallArgs(c, UpSiteAt(kSiteBody4Check), game::kPartCheck, {PartWord(), 0});
        if (Lo(c, kV0) != 0 || ScanFlags(c, R32(game::kSecondFlags) + 0x40)) {
          Accept(c, kSiteBody4Accept);
        } else {
          CallArgs(c, UpSiteAt(kSiteBody4Dialog), game::kPartCheck, {kNone, 1});
          Refuse(c, kSiteBody4Refuse);
        }
        at = kUpCancelLoad;
        break;
      case kUpBody5:
        Accept(c, kSiteBody5Accept);
        at = kUpCancelLoad;
        break;
      case kUpMoves:
        c.gpr[kV0] = R64(PadBase(c));
        at = kUpMovesPad;
        break;
      case kUpMovesPad:
        Moves(c);
        at = kUpCancelLoad;
        break;
      case kUpCancelLoad:
        c.gpr[kV0] = R64(PadBase(c));
        at = kUpCancel;
        break;
      case kUpCancel:
        at = CancelAndCountdown(c);
        break;
      case kUpLeaveLoad:
        Set(c, kV1, R32(Lo(c, kS0) + kOffChosen));
        at = kUpLeave;
        break;
      case kUpLeave:
        if (Lo(c, kV1) >= 5) {
          at = kUpTail;
        } else if (!jump(R32(game::kLeaveTable + 4 * Lo(c, kV1)))) {
          return;
        }
        break;
      case kUpHand1:
        W32(Lo(c, kS0) + kOffPage, 2);
        QueueTask(c, kSiteHand1, game::kSetupInit, 1);
        at = kUpTailS0;
        break;
      case kUpHand2:
        W32(Lo(c, kS0) + kOffPage, 7);
        QueueTask(c, kSiteHand2, game::kRecordListInit, 1);
        at = kUpTailS0;
        break;
      case kUpHand3:
        W32(Lo(c, kS0) + kOffPage, 7);
        QueueSpecial(c, kSiteHand3, game::kPromptInit);
        at = kUpTailS0;
        break;
      case kUpHand4:
        W32(Lo(c, kS0) + kOffPage, 7);
        QueueSpecial(c, kSiteHand4, game::kRecordListsInit);
        W32(game::kCursorCopy, 0);
        W32(game::kCursorCopy + 4, 0);
        at = kUpTailS0;
        break;
      case kUpSubmenu:
        Submenu(c);
        at = kUpReturnRa;
        break;
      case kUpTailS0:
        Set(c, kS0, MenuBase(c));
        at = kUpTail;
        break;
      case kUpTail:
        ReturnToEntry(c);
        at = kUpCounter;
        break;
      case kUpCounter: {
        const u32 counter = R32(StateBlock() + kStepCounter);
        if (counter <= 0x1869F) W32(StateBlock() + kStepCounter, counter + 1);
        at = kUpReturnRa;
        break;
      }
      case kUpReturnRa:
        c.gpr[kRa] = R64(Sp(c) + 0xE0);
        at = kUpReturn;
        break;
      case kUpReturn: {
        const u32 sp = Sp(c);
        for (u32 n = 1; n < 7; ++n) c.gpr[kUpSaved[n]] = R64(sp + 0xE0 - 0x10 * n);
        CloseFrame(c, kUpFrame);
        return;
      }
      default:  // every named address has its case: a fault of this translation
        lifted::Unreachable(game::kMachineScreen1Update, at);
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00203248, F_00203248, nullptr, 5784},
    {0x002048E0, F_002048E0, nullptr, 3968},
    {0x00205860, F_00205860, nullptr, 120},
};
