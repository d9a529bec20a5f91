// The routines below the memory-card save and load screens and the button-assignment screen
// (guest 0x263698-0x26556f): the button-assignment panel (eighteen two-pass sprites, one of them
// highlighted), the two-pass panel sprites and the picture slot sprites of the memory-card
// screens; the message element builder, which picks message n's text for
// the selected card slot, measures it, places a centred window by one of fourteen layout variants
// chosen through the game's per-message table and initialises message element n of the
// `SubmenuWork` record (+0x12f0 + 384 n) with it; and the memory-card step routines: the per-frame
// card check (one step of the memory-card layer, the status byte, the entry tables of both slots
// or the two-phase slot test), the attach of the layer to a screen, the end of a screen's use of
// the card and the three tail jumps to the layer's operation starters 4, 5 and 2; the card
// operation starter; the result handling and card watch with the close-all of the messages and
// the entry list builder; and the confirm message choice.
//
// How these functions are written:
//  - The message element builder F_00264600 is in the per-instruction form: its layout table at
//    0x438060 may lead to any of its instructions, and it makes the budget check before each one
//    at the instruction's own address. Its entry (the text, the defaults, the
//    measurement, the width, height and left edge, the table jump), the fourteen variant entries
//    (0x2646ec, 0x2646f4, 0x264700, 0x26470c, 0x264718, 0x26473c, 0x26474c, 0x264758, 0x264768,
//    0x264780, 0x26479c, 0x2647b0, 0x2647c0, 0x2647cc) and the join 0x2647dc (the top, the
//    window initialiser's call, the four control bytes and the current message) cut it into
//    stretches, each charged on every arrival one unit an instruction. The join's address is a
//    reading: the last variant (0x2647cc) is taken to be as long as its twin 0x2647b0, four
//    instructions.
//  - A table word inside a variant's stretch enters that variant there (charged from the word,
//    its values set as from its first instruction). A word inside the entry's stretch or the
//    join's stops the run (lifted::UnknownCase, the case being the word): the layout kind,
//    which only the variants set, would be whatever the register held. A word outside the routine
//    is a jump there with the frame open (lifted::TailCall).
//  - A message number of 28 or more stops the run before anything is read or written
//    (lifted::UnknownCase, the case being the number): the tables and the record hold 28.
//  - Its two calls stand at entry + 8 (the measurement) and + 16 (the window initialiser),
//    from a 176-byte frame.
//  - The card check F_00264280 keeps s0-s7, fp and ra at +32, +48, ... +176 of its 192-byte frame
//    and reloads them from there; around each entry fill it keeps a3 (W + 0x32) and t0 (384) as
//    quadwords at +0 and +16 and loads them back. Its four loops charge one unit at their named
//    heads on every pass, the first included.
//  - The card operation starter F_00265138 is in the per-instruction form: its message action
//    table at 0x4380d0 may lead to any of its instructions, and it makes the budget check before
//    each one at the instruction's own address. Its entry (the frame, the current message's test
//    and the table jump), the entry points 0x265180 (write start), 0x26521c (read start),
//    0x265288, 0x265324 and 0x265350 (ready timeouts), 0x2652b4 (operation-2 start), 0x2652f8
//    (not-ready timeout), 0x26537c (no-card timeout), 0x2653d0 (choice mark), the timed close
//    0x2653b4 and the way out 0x2653e8 cut it into stretches, each charged on every arrival one
//    unit an instruction; the choice-2 step of the write and read starts, whose address is not
//    known, runs within the start's stretch. A table word inside a stretch enters it there and
//    runs its step as from its first instruction; a word inside the entry's stretch stops the run
//    (lifted::UnknownCase, the case being the word): it would open a second frame. A word
//    outside the routine is a jump there with the frame open.
//  - The result handling F_002649C0 keeps ra in a host value over its 32-byte frame (no saves
//    at known slots). Its four row-closing loops, the loop of the message close-all and the
//    three loops of the list builder charge one unit at their heads for each further pass. Its
//    eight single budget checks are made once where they are passed; their places are readings:
//    0x264b48 where a failed write (modes 1 and 3, which share their code) begins, 0x264bd4 where
//    a failed read (modes 2 and 4) begins, 0x264c38 when the flag-B test is reached with flag A
//    set, 0x264c64 for flag B with a positive status, 0x264c80 for flag B with status 0,
//    0x264d04 in screen state 2 with a current message from 2 to 5, 0x264dc4 in screen states 3
//    and 4 once the card counts as gone and the latch is 0 (before the message-5 test), and
//    0x264e4c on reaching the message check.
//  - The two-pass panel sprites F_00263B70 keep f20-f23 at +224 ... +248 of its 256-byte frame
//    (the entry f13, f15, f12 and f14 in them over the calls). Its loops, whose heads are not
//    named, charge one unit at the routine's entry for each further pass: the second pass of
//    each packet and each further sprite of a row pass. Its calls, whose sites in the game's
//    code are not known, stand at entry + 8 (the picture sprite of both passes), + 16 (the
//    first send), + 24 (every row sprite) and + 32 (the second send).
//  - The button-assignment panel F_00263698 charges one unit at its entry for every pass of its
//    loops, the first included, as every loop whose head is not known: the TEX0 table's four
//    32-byte blocks, the two blocks of each float table and the eighteen entries (26 units). Its
//    calls stand at entry + 8 (first pass), + 16 (second pass) and + 24 (the send).
//  - The picture slot sprites F_00263F38 keep f20 and f21 at +160 and +168 of its 176-byte
//    frame; the second of its two empty-slot passes charges one unit at the routine's entry (the
//    loop's head is not named).
//  - The confirm message choice F_00264EF8 makes its one budget check at 0x264f4c in mode 1 (the
//    backward jump into the shared sequence); mode 3 falls into it unchecked.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kScreenState = 0x0, kSelectedSlot = 0xDD6, kCurrentMessage = 0xDD7, kMessageElements = 0x12F0;
constexpr u32 kElementBytes = 384, kMessages = 28;
constexpr u32 kInUse = 90, kCountdown = 66, kFlag = 68, kKeepByte = 89;

// ---- the message element builder ----

constexpr u32 kBuildFrame = 176;
constexpr u32 kVariantA = 0x002646EC, kVariantB = 0x002646F4, kVariantC = 0x00264700, kVariantD = 0x0026470C,
              kVariantE = 0x00264718, kVariantF = 0x0026473C, kVariantG = 0x0026474C, kVariantH = 0x00264758,
              kVariantI = 0x00264768, kVariantJ = 0x00264780, kVariantK = 0x0026479C, kVariantL = 0x002647B0,
              kVariantM = 0x002647C0, kVariantN = 0x002647CC, kJoin = 0x002647DC;

bool BuildNamed(u32 a) {
  switch (a) {
    case game::kBuild: case kVariantA: case kVariantB: case kVariantC: case kVariantD: case kVariantE:
    case kVariantF: case kVariantG: case kVariantH: case kVariantI: case kVariantJ: case kVariantK:
    case kVariantL: case kVariantM: case kVariantN: case kJoin:
      return true;
    default:
      return false;
  }
}

// The working values of a layout.
struct Layout {
  u32 kind = 0;
  u32 in_use = 2, countdown = 0, flag = 0;
  bool keep = true;
  u32 top = 0;  // 0.0: centred
};

// What the variant at entry a sets.
void ApplyVariant(u32 a, Layout& l) {
  constexpr u32 k248 = Imm(248.0f);
  const auto set = [&l](u32 kind, u32 in_use, u32 countdown, u32 flag, bool keep) {
    l.kind = kind;
    l.in_use = in_use;
    l.countdown = countdown;
    l.flag = flag;
    l.keep = keep;
  };
  switch (a) {
    case kVariantA: set(0, 2, 0, 0, true); break;
    case kVariantB: case kVariantC: set(1, 1, 15, 0, false); break;
    case kVariantD: set(1, 2, 15, 0, true); break;
    case kVariantE:
      set(1, 2, 0, 0, true);
      if (R8(R32(game::kWorkWord) + kScreenState) == 2) l.top = k248;
      break;
    case kVariantF: set(1, 2, 15, 0, false); break;
    case kVariantG: set(2, 1, 0, 0, true); break;
    case kVariantH: set(2, 1, 0, 1, true); break;
    case kVariantI: set(2, 1, 0, 1, true); l.top = k248; break;
    case kVariantJ: set(1, 1, 15, 0, false); l.top = k248; break;
    case kVariantK: set(1, 2, 15, 0, true); l.top = k248; break;
    case kVariantL: case kVariantN: set(1, 2, 0, 0, true); l.top = k248; break;
    case kVariantM: set(2, 2, 45, 0, true); break;
    default: break;
  }
}

u32 BuildSite(u32 k) { return game::kBuild + 8 * k; }

}  // namespace

// The message element builder: a0 = message number n; v0 = message element n.
void F_00264600(lifted::Context& c) {
  const u32 n = Lo(c, kA0);
  if (n >= kMessages) lifted::UnknownCase(game::kBuild, n);
  const u32 ra = Lo(c, kRa);
  StretchEntry entry;
  Layout l;
  u32 text = 0, element = 0, width = 0, height = 0, left = 0;
  u32 at = game::kBuild;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kCardStep, BuildNamed));
    if (at == game::kBuild) {
      const u32 w = R32(game::kWorkWord);
      const u32 slot = R8(w + kSelectedSlot);
      const u32 row = game::kTexts + 8 * n + 4 * slot;
      text = R32(row);
      element = w + kMessageElements + kElementBytes * n;
      const u32 sp = OpenFrame(c, kBuildFrame);
      CallArgs(c, BuildSite(1), game::kMeasure, {text, sp + 16, sp + 20});
      width = FloatAdd(Imm(48.0f), R32(sp + 16));
      if (FloatBelow(width, Imm(304.0f))) width = Imm(304.0f);
      height = FloatAdd(Imm(48.0f), R32(sp + 20));
      left = FloatSub(Imm(320.0f), FloatMul(Imm(0.5f), width));
      const u32 target = R32(game::kLayoutTable + 4 * n);
      if (!entry.Jump(target, game::kBuild, game::kCardStep, BuildNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
      if (at == game::kBuild || at == kJoin) lifted::UnknownCase(game::kBuild, target);
      continue;
    }
    if (at != kJoin) {
      ApplyVariant(at, l);
      at = kJoin;
      continue;
    }
    // The join: the top, the window, the control bytes and the current message.
    const u32 sp = Sp(c);
    u32 top = l.top;
    if (FloatValue(top) == 0.0f) {
      top = FloatSub(Imm(224.0f), FloatMul(Imm(0.5f), height));
      if (l.kind == 2) top = FloatSub(top, Imm(20.0f));
    }
    const u32 row = game::kTexts + 8 * n + 4 * R8(R32(game::kWorkWord) + kSelectedSlot);
    if (l.kind <= 2) {
      u32 rect[4] = {Imm(140.0f), Imm(248.0f), Imm(360.0f), Imm(104.0f)};
      u32 frame[4] = {0, 0, 0, 0};
      if (l.kind != 0) {
        rect[0] = left;
        rect[1] = top;
        rect[2] = width;
        rect[3] = height;
        frame[0] = FloatSub(left, Imm(8.0f));
        frame[1] = FloatSub(top, Imm(8.0f));
        frame[2] = FloatAdd(width, Imm(16.0f));
        frame[3] = FloatAdd(height, l.kind == 2 ? Imm(48.0f) : Imm(16.0f));
      }
      W32(sp + 0, frame[3]);
      PutArgs(c, {element, l.kind == 2 ? 1u : 3u, game::kWindowString, R32(row)});
      c.fpr[12] = rect[0];
      c.fpr[13] = rect[1];
      c.fpr[14] = rect[2];
      c.fpr[15] = rect[3];
      c.fpr[16] = 0;
      c.fpr[17] = frame[0];
      c.fpr[18] = frame[1];
      c.fpr[19] = frame[2];
      CallFrom(c, BuildSite(2), game::kWindowInit);
    }
    W8(element + kInUse, l.in_use);
    W8(element + kCountdown, l.countdown);
    W8(element + kFlag, l.flag);
    if (!l.keep) W8(element + kKeepByte, 0);
    W8(R32(game::kWorkWord) + kCurrentMessage, n);
    CloseFrame(c, kBuildFrame);
    Set(c, kRa, ra);
    Set(c, kV0, element);
    return;
  }
}

namespace {

// ---- the memory-card step routines ----

constexpr u32 kCheckPhase = 0x15, kVerdicts = 0x16, kFreeWord = 0x20, kStatus = 0x30, kSlotFlags = 0x32;
constexpr u32 kEntryFlags = 0x40, kSlotRecords = 0x50, kEntryRecords = 0x90, kCardStop = 0xDD9;
constexpr u32 kCheckFrame = 192;
constexpr u32 kSlotLoop = 0x00264430, kEmptyLoop = 0x00264468, kReadLoop = 0x002644E8, kTestLoop = 0x00264350;

u32 EntryRecord(u32 w, u32 s, u32 e) { return w + kEntryRecords + 384 * s + 48 * e; }
u32 EntryWord(u32 w, u32 s, u32 e) { return EntryRecord(w, s, e) + 36; }
u32 EntryFlag(u32 w, u32 s, u32 e) { return w + kEntryFlags + 8 * s + e; }

// The register the card check keeps in its frame slot i (+32 + 16 i): s0-s7, fp, ra.
unsigned CheckSaved(u32 i) { return i < 8 ? kS0 + i : i == 8 ? kFp : kRa; }

// The slot verdicts' result code.
i32 VerdictCode(u32 v0, u32 v1) {
  if (v0 == 3 && v1 == 3) return -4;
  if (v0 == 1 || v1 == 1) return 1;
  if (v0 == 2 && v1 == 2) return -3;
  if (v0 == 2) return -1;
  if (v1 == 2) return -2;
  return 1;
}

// The card check's work after the poll: its result.
i32 CardCheck(Context& c, u32 mode, u32 w0, u32 status) {
  const u32 w1 = R32(game::kWorkWord);
  if (RS8(w1 + kCardStop) != 0) return 0;
  if (mode == 0) {
    if ((status & 0xFF) == 0) return 0;
    for (u32 s = 0; s < 2; ++s) {
      lifted::LoopHead(c, kSlotLoop);
      if (RS8(w0 + kStatus) < 0) {
        W8(w0 + kSlotFlags + s, 0);
        for (u32 e = 0; e < 8; ++e) {
          lifted::LoopHead(c, kEmptyLoop);
          W32(EntryWord(w0, s, e), 0xFFFFFFFF);
          W8(EntryFlag(w0, s, e), 0);
        }
        continue;
      }
      const u32 card = w0 + kSlotRecords + 32 * s + 20;
      W8(w0 + kSlotFlags + s, RS8(card) == 2 ? 1 : 0);
      if (RS8(card) != 2) continue;
      const u32 sp = Sp(c);
      for (u32 e = 0; e < 8; ++e) {
        lifted::LoopHead(c, kReadLoop);
        Set(c, kA3, w0 + kSlotFlags);
        Set(c, kT0, 384);
        StoreQuad(sp + 0, {c.gpr[kA3], c.gpr_hi[kA3]});
        StoreQuad(sp + 16, {c.gpr[kT0], c.gpr_hi[kT0]});
        CallArgs(c, 0x002644F8, game::kEntryQuery, {EntryRecord(w0, s, e), s + 1, e});
        const Quad a3 = LoadQuad(sp + 0), t0 = LoadQuad(sp + 16);
        c.gpr[kA3] = a3.lo, c.gpr_hi[kA3] = a3.hi;
        c.gpr[kT0] = t0.lo, c.gpr_hi[kT0] = t0.hi;
        const i32 v = V0(c);
        if (v == -2) {
          W8(EntryFlag(w0, s, e), 1);
        } else if (v == -1) {
          W32(EntryWord(w0, s, e), 0xFFFFFFFF);
          W8(EntryFlag(w0, s, e), 0);
        } else {
          W8(EntryFlag(w0, s, e), 0);
        }
      }
    }
    return 0;
  }
  const i32 phase = RS8(w1 + kCheckPhase);
  const i32 t = static_cast<i8>(status & 0xFF);
  if (phase == 1) {
    if (t > 0) {
      Set(c, kV0, 0);
      CallArgs(c, 0x00264308, game::kStartScan, {1});
      if (V0(c) == 0) {
        const u32 w2 = R32(game::kWorkWord);
        W8(w2 + kCheckPhase, R8(w2 + kCheckPhase) + 1);
      }
    }
    return 0;
  }
  if (phase != 2 || t <= 0) return 0;
  for (u32 s = 0; s < 2; ++s) {
    lifted::LoopHead(c, kTestLoop);
    CallArgs(c, 0x00264354, game::kSlotTest, {s + 1});
    const i32 v = V0(c);
    W8(R32(game::kWorkWord) + kVerdicts + s, v == 0 ? 1 : v == 8 ? 2 : 3);
  }
  const u32 w3 = R32(game::kWorkWord);
  return VerdictCode(R8(w3 + kVerdicts), R8(w3 + kVerdicts + 1));
}

}  // namespace

// The per-frame card check: a0 = mode (0 the entry tables, else the slot test); v0 = the verdict
// code of phase 2, else 0.
void F_00264280(lifted::Context& c) {
  const u32 mode = Lo(c, kA0);
  const u32 sp = OpenFrame(c, kCheckFrame);
  for (u32 i = 0; i < 10; ++i) W64(sp + 32 + 16 * i, c.gpr[CheckSaved(i)]);
  const u32 w0 = R32(game::kWorkWord);
  CallArgs(c, 0x002642B8, game::kCardFrame, {1});
  const u32 status = Lo(c, kV0);
  W8(w0 + kStatus, status);
  const i32 result = CardCheck(c, mode, w0, status);
  for (u32 i = 0; i < 10; ++i) c.gpr[CheckSaved(i)] = R64(sp + 32 + 16 * i);
  CloseFrame(c, kCheckFrame);
  Set(c, kV0, static_cast<u32>(result));
}

// Tail jumps to the layer's starters of card operations 4, 5 and 2.
void F_00264588(lifted::Context& c) { lifted::TailCall(c, game::kStartWrite); }
void F_00264590(lifted::Context& c) { lifted::TailCall(c, game::kStartLoad); }
void F_00264598(lifted::Context& c) { lifted::TailCall(c, game::kStartOp2); }

// Attaches the memory-card layer to the screen: a0 = kind (0 save data, 1 pictures); v0 = the
// card check request's result.
void F_00265518(lifted::Context& c) {
  const u32 sp = OpenFrame(c, 32);
  W64(sp + 0, c.gpr[kS0]);
  W64(sp + 16, c.gpr[kRa]);
  c.gpr[kS0] = c.gpr[kA0];
  CallArgs(c, 0x00265530, game::kRoundUp, {R32(R32(game::kWorkWord) + kFreeWord), 16});
  const u32 aligned = Lo(c, kV0);
  W32(R32(game::kWorkWord) + kFreeWord, aligned);
  const u32 w = R32(game::kWorkWord);
  CallArgs(c, 0x0026554C, game::kLayerArm, {w + kSlotRecords, w + kSlotRecords + 32, Lo(c, kS0), aligned});
  W32(R32(game::kWorkWord) + kFreeWord, Lo(c, kV0));
  c.gpr[kS0] = R64(sp + 0);
  c.gpr[kRa] = R64(sp + 16);
  CloseFrame(c, 32);
  lifted::TailCall(c, game::kRequestCheck);
}

// Ends the screen's use of the card: the layer lets its buffers go at its next idle check, the
// card-stop flag is set; v0 = 1, v1 = W.
void F_00265570(lifted::Context& c) {
  const u32 ra = Lo(c, kRa);
  OpenFrame(c, 16);
  CallFrom(c, 0x00265578, game::kLayerLetGo);
  const u32 w = R32(game::kWorkWord);
  W8(w + kCardStop, 1);
  CloseFrame(c, 16);
  Set(c, kRa, ra);
  Set(c, kV0, 1);
  Set(c, kV1, w);
}

namespace {

// ---- the card operation starter ----

constexpr u32 kStarterFrame = 32;
constexpr u32 kTimedClose = 0x002653B4;
constexpr u32 kModeByte = 0x11, kByte14 = 0x14, kSelectedRow = 0xDD2, kPendingA = 0xDD8, kPendingB = 0xDDB;
constexpr u32 kListRows = 0x42F0, kPictureBytes = 17440;

bool StarterNamed(u32 a) {
  switch (a) {
    case game::kPanelWork:
    case game::kWriteStart:
    case game::kReadStart:
    case game::kReadyA:
    case game::kOp2Start:
    case game::kNotReady:
    case game::kReadyB:
    case game::kReadyC:
    case game::kNoCard:
    case kTimedClose:
    case game::kChoiceMark:
    case game::kWayOut:
      return true;
    default:
      return false;
  }
}

u32 StarterSite(u32 k) { return game::kPanelWork + 8 * k; }

// The entry number of the selected row: byte +1 of entry list row r.
u32 SelectedEntry(u32 w) {
  const i32 r = RS16(w + kSelectedRow);
  return static_cast<u32>(RS8(w + static_cast<u32>(4 * r) + kListRows + 1));
}

// The selected slot's flag.
i32 SelectedSlotFlag(u32 w) { return RS8(w + kSlotFlags + R8(w + kSelectedSlot)); }

}  // namespace

// The card operation starter: a0 = a message element; v0 = 1 when it asked the card layer to
// start an operation, else -1.
void F_00265138(lifted::Context& c) {
  StretchEntry entry;
  u32 w = 0, element = 0, result = 0xFFFFFFFF;
  u32 at = game::kPanelWork;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kStarterEnd, StarterNamed));
    switch (at) {
      case game::kPanelWork: {
        const u32 sp = OpenFrame(c, kStarterFrame);
        w = R32(game::kWorkWord);
        W64(sp + 16, c.gpr[kRa]);
        W64(sp + 0, c.gpr[kS0]);
        const u32 m = R8(w + kCurrentMessage);
        result = 0xFFFFFFFF;
        if (m - 1 >= 27) {
          at = game::kWayOut;
          break;
        }
        element = Lo(c, kA0);
        Set(c, kA1, element);
        const u32 target = R32(game::kActionTable + 4 * (m - 1));
        if (!entry.Jump(target, game::kPanelWork, game::kStarterEnd, StarterNamed, at)) {
          lifted::TailCall(c, target);
          return;
        }
        if (at == game::kPanelWork) lifted::UnknownCase(game::kPanelWork, target);
        break;
      }
      case game::kWriteStart: {
        const u32 choice = R8(element + 69);
        at = game::kWayOut;
        if (choice != 1) {
          if (choice == 2) W8(element + kInUse, 2);
          break;
        }
        const u32 mode = R8(R32(game::kWorkWord) + kModeByte);
        if (mode == 1) {
          const u32 p = R32(game::kRecordWord) == game::kPlayer2 ? 1 : 0;
          CallArgs(c, StarterSite(1), game::kSaveImage, {R32(game::kImageBuffer), p});
        } else if (mode == 3) {
          const u32 to = R32(game::kPictureBuffer);
          const u32 from = R32(game::kPictureWord);
          CallArgs(c, StarterSite(2), game::kCopyBytes, {to, from, kPictureBytes});
          CallArgs(c, StarterSite(3), game::kFlushCache, {0});
        }
        const u32 w2 = R32(game::kWorkWord);
        const u32 e = SelectedEntry(w2);
        CallArgs(c, StarterSite(4), game::kCardWrite, {R8(w2 + kSelectedSlot) + 1, e});
        CallArgs(c, StarterSite(7), game::kBuild, {2});
        W8(R32(game::kWorkWord) + kPendingA, 1);
        result = 1;
        break;
      }
      case game::kReadStart: {
        const u32 choice = R8(element + 69);
        at = game::kWayOut;
        if (choice != 1) {
          if (choice == 2) W8(element + kInUse, 2);
          break;
        }
        const u32 mode = R8(w + kModeByte);
        if (mode == 2 || mode == 4) {
          const u32 e = SelectedEntry(w);
          CallArgs(c, StarterSite(5), game::kCardRead, {R8(w + kSelectedSlot) + 1, e});
        }
        CallArgs(c, StarterSite(8), game::kBuild, {3});
        W8(R32(game::kWorkWord) + kPendingA, 2);
        result = 1;
        break;
      }
      case game::kOp2Start: {
        const u32 choice = R8(element + 69);
        c.gpr[kS0] = choice;
        at = game::kWayOut;
        if (choice != 1) {
          if (choice == 2) W8(element + kInUse, 2);
          break;
        }
        CallArgs(c, StarterSite(6), game::kCardOp2, {R8(w + kSelectedSlot) + 1});
        CallArgs(c, StarterSite(9), game::kBuild, {14});
        W8(R32(game::kWorkWord) + kPendingB, Lo(c, kS0));
        result = 1;
        break;
      }
      case game::kReadyA: case game::kReadyB: case game::kReadyC:
        at = SelectedSlotFlag(w) == 1 && R8(element + 64) == 1 ? kTimedClose : game::kWayOut;
        break;
      case game::kNotReady:
        at = SelectedSlotFlag(w) != 1 && R8(element + 64) == 1 ? kTimedClose : game::kWayOut;
        break;
      case game::kNoCard:
        at = R8(w + kScreenState) == 3 && SelectedSlotFlag(w) == 0 && R8(element + 64) == 1 ? kTimedClose
                                                                                            : game::kWayOut;
        break;
      case kTimedClose:
        if (R8(element + 65) >= 31) {
          W8(element + 65, 0);
          W8(element + 64, 2);
        }
        at = game::kWayOut;
        break;
      case game::kChoiceMark:
        if (R8(element + 69) == 1) W8(w + kByte14, 3);
        at = game::kWayOut;
        break;
      default: {  // the way out
        const u32 sp = Sp(c);
        c.gpr[kRa] = R64(sp + 16);
        c.gpr[kS0] = R64(sp + 0);
        CloseFrame(c, kStarterFrame);
        Set(c, kV0, result);
        return;
      }
    }
  }
}

namespace {

// ---- the result handling and card watch ----

constexpr u32 kRowBoxes = 0xDF0, kListReady = 0xDDA, kLossLatch = 0xDDC;
constexpr u32 kResultFrame = 32;

u32 MessageState(u32 w, u32 n) { return w + kMessageElements + kElementBytes * n + 64; }
u32 PlayerIndex() { return R32(game::kRecordWord) == game::kPlayer2 ? 1 : 0; }

// Closes the eight row boxes of the entry list, the loop's head at head.
void CloseListRows(Context& c, u32 head) {
  for (u32 i = 0; i < 8; ++i) {
    if (i != 0) lifted::LoopHead(c, head);
    const u32 r = R32(game::kWorkWord) + kRowBoxes + 160 * i;
    if (R8(r + 32) != 2) {
      W8(r + 35, 0);
      W8(r + 32, 2);
    }
  }
}

// Shows message n from the call whose return address is ra.
void Show(Context& c, u32 ra, u32 n) { CallArgs(c, ra - 8, game::kBuild, {n}); }
void NewRequest(Context& c, u32 ra) { CallFrom(c, ra - 8, game::kRequestCheck); }

// The outcome of a card operation in mode mode with status s (not 0).
void Outcome(Context& c, u32 w, u32 mode, i32 s) {
  if (mode == 1 || mode == 3) {
    if (s > 0) {
      W8(MessageState(w, 2), 2);
      Show(c, 0x00264A40, 4);
      return;
    }
    lifted::LoopHead(c, 0x00264B48);
    W8(MessageState(R32(game::kWorkWord), 2), 2);
    const u32 again = R8(R32(game::kWorkWord) + kModeByte);
    if (again == 1) Show(c, 0x00264B80, 11);
    if (again == 3) Show(c, 0x00264B90, 25);
    CloseListRows(c, 0x00264BA0);
    NewRequest(c, 0x00264BCC);
    return;
  }
  if (mode != 2 && mode != 4) return;
  if (s < 0) {
    lifted::LoopHead(c, 0x00264BD4);
    W8(MessageState(R32(game::kWorkWord), 3), 2);
    Show(c, 0x00264BE8, 6);
    CloseListRows(c, 0x00264BF8);
    NewRequest(c, 0x00264C24);
    return;
  }
  W8(MessageState(w, 3), 2);
  if (mode == 2) {
    Show(c, 0x00264A54, 5);
    CallArgs(c, 0x00264A68, game::kApplyImage, {R32(game::kImageBuffer), PlayerIndex()});
    const u32 flag = R32(game::kModeWord);
    W32(game::kReloaded, 1);
    if (flag == 1) W32(game::kPlayerWords + 4 * PlayerIndex(), 0);
    return;
  }
  Show(c, 0x00264AAC, 5);
  CallArgs(c, 0x00264AB4, game::kPictureSetTex, {R32(game::kPictureBuffer), 0x1FD0, 0x3D78});
  const u32 to = R32(game::kPictureWord);
  CallArgs(c, 0x00264AC4, game::kCopyBytes, {to, R32(game::kPictureBuffer), 0x4420});
  CallArgs(c, 0x00264ACC, game::kFlushCache, {0});
  const u32 picture = R32(game::kPictureWord);
  if (picture != 0 && R32(picture) != 0) CallArgs(c, 0x00264AEC, game::kPictureUpload, {picture});
}

// The step after the outcome tests: the flag-B outcome, the card watch and the message check;
// the result.
i32 WatchAndCheck(Context& c, u32 w) {
  if (RS8(w + kPendingB) != 0) {
    const i32 s = RS8(w + kStatus);
    if (s != 0) {
      if (s > 0) lifted::LoopHead(c, 0x00264C64);
      W8(MessageState(w, 14), 2);
      Show(c, 0x00264C6C, s > 0 ? 15 : 16);
      W8(R32(game::kWorkWord) + kPendingB, 0);
      NewRequest(c, 0x00264C78);
      return 0;
    }
    lifted::LoopHead(c, 0x00264C80);
  }
  const u32 state = R8(w + kScreenState), m = R8(w + kCurrentMessage), slot = R8(w + kSelectedSlot);
  const auto gone = [&] { return RS8(w + kStatus) != 0 && RS8(w + kSlotFlags + slot) == 0; };
  if (state == 2) {
    if (m >= 2 && m <= 5) lifted::LoopHead(c, 0x00264D04);
    if (m != 0 && m != 1 && m != 6 && m != 21 && gone()) {
      CallFrom(c, 0x00264D20, game::kCloseAll2645A0);
      Show(c, 0x00264D30, 6);
      NewRequest(c, 0x00264D38);
      return 1;
    }
  } else if (state == 3 || state == 4) {
    if (m != 6 && m != 11 && m != 25 && gone() && R8(w + kLossLatch) == 0) {
      lifted::LoopHead(c, 0x00264DC4);
      if (state == 3 && m == 5) {
        CloseListRows(c, 0x00264D98);
      } else {
        CallFrom(c, 0x00264DEC, game::kCloseAll2645A0);
        Show(c, 0x00264DFC, 6);
        CloseListRows(c, 0x00264E08);
        NewRequest(c, 0x00264E34);
      }
      W8(R32(game::kWorkWord) + kLossLatch, 1);
      return 1;
    }
  }
  lifted::LoopHead(c, 0x00264E4C);
  const u32 current = R8(w + kCurrentMessage);
  if (current == 0) return -1;
  if (current != 7) return 0;
  if (RS8(w + kStatus) < 1 || R8(MessageState(w, 7)) != 1 || R8(MessageState(w, 7) + 1) < 31) return 0;
  W8(MessageState(w, 7), 2);
  const u32 w1 = R32(game::kWorkWord);
  if (RS8(w + kSlotFlags + R8(w1 + kSelectedSlot)) != 0) {
    W8(w1 + kListReady, 1);
    const u32 mode = R8(R32(game::kWorkWord) + kModeByte);
    CallArgs(c, 0x00264ED0, game::kBuildList, {mode == 1 || mode == 3 ? 1u : 0u});
  }
  return 0;
}

}  // namespace

// The close-all of the screen's messages: every element in use closes; both pending flags 0.
void F_002645A0(lifted::Context& c) {
  for (u32 n = 0; n < kMessages; ++n) {
    if (n != 0) lifted::LoopHead(c, 0x002645B0);
    const u32 e = R32(game::kWorkWord) + kMessageElements + kElementBytes * n;
    if (R8(e + kInUse) == 0) continue;
    W8(e + 64, 2);
    W8(R32(game::kWorkWord) + kMessageElements + kElementBytes * n + 65, 0);
    W8(R32(game::kWorkWord) + kMessageElements + kElementBytes * n + kInUse, 1);
  }
  W8(R32(game::kWorkWord) + kPendingA, 0);
  const u32 w = R32(game::kWorkWord);
  W8(w + kPendingB, 0);
  Set(c, kV0, w);
  Set(c, kV1, w);
  Set(c, kA0, 0x2A00);
  Set(c, kA1, 0xFFFFFFFF);
  Set(c, kA2, 1);
  Set(c, kA3, 2);
}

// The result handling and card watch; v0 = -1, 0 or 1.
void F_002649C0(lifted::Context& c) {
  const u32 ra = Lo(c, kRa);
  OpenFrame(c, kResultFrame);
  const u32 w = R32(game::kWorkWord);
  i32 result = 0;
  bool done = false;
  if (RS8(w + kPendingA) != 0) {
    const i32 s = RS8(w + kStatus);
    if (s != 0) {
      Outcome(c, w, R8(w + kModeByte), s);
      W8(R32(game::kWorkWord) + kPendingA, 0);
      done = true;
    } else if (RS8(w + kPendingB) != 0) {
      lifted::LoopHead(c, 0x00264C38);
    }
  }
  if (!done) result = WatchAndCheck(c, w);
  CloseFrame(c, kResultFrame);
  Set(c, kRa, ra);
  Set(c, kV0, static_cast<u32>(result));
}

// The entry list of the selected slot: a0 = add a row for the first free entry; v0 = the rows.
void F_00265400(lifted::Context& c) {
  const u32 add = Lo(c, kA0);
  const u32 w = R32(game::kWorkWord);
  const u32 s = R8(w + kSelectedSlot);
  for (u32 k = 0; k < 10; ++k) {
    if (k != 0) lifted::LoopHead(c, 0x00265418);
    W8(w + kListRows + 4 * (9 - k), 0);
  }
  u32 rows = 1;
  for (u32 e = 0; e < 8; ++e) {
    if (e != 0) lifted::LoopHead(c, 0x00265458);
    if (RS32(EntryWord(w, s, e)) == -1) continue;
    W8(w + kListRows + 4 * rows, 1);
    W8(w + kListRows + 4 * rows + 1, e);
    rows += 1;
  }
  u32 n = rows - 1;
  if (add != 0) {
    for (u32 e = 0; e < 8; ++e) {
      if (e != 0) lifted::LoopHead(c, 0x002654C4);
      if (RS32(EntryWord(w, s, e)) != -1) continue;
      W8(w + kListRows + 4 * rows, 1);
      W8(w + kListRows + 4 * rows + 1, e);
      n = rows;
      Set(c, kV1, 1);
      break;
    }
  }
  W32(game::kRowCount, n);
  Set(c, kV0, n);
}

namespace {

// ---- the two-pass panel sprites ----

constexpr u32 kPanelFrame = 256;
constexpr u32 kPictureRecords = 0x00428520, kTwoRow = 0x00428560, kThreeRow = 0x004285A0;
// The TEX0_1 setting of the panel sprites' and the empty picture slot's packets.
constexpr u64 kPanelTex0 = 0x8007910621313040ull;

// The settings block and sprite tag of one pass at p (alpha 0x42 or 0x48, tag word first).
void PanelPassHead(u32 p, u32 alpha, u32 first) {
  WriteMenuGsHead(p, alpha, kPanelTex0);
  W32(p + 80, first);
  W32(p + 84, 0x30AB4000);
  W32(p + 88, 0x513);
  W32(p + 92, 0);
}

// One sprite of record rec at (x, y) with colour, depth from the word depth; the write's end.
u32 PanelSprite(Context& c, u32 site, u32 p, u32 rec, u32 colour, u32 x, u32 y, u32 depth) {
  PutArgs(c, {p, rec, colour});
  c.fpr[12] = x;
  c.fpr[13] = y;
  c.fpr[14] = FloatFromInt(R32(rec + 8));
  c.fpr[15] = FloatFromInt(R32(rec + 12));
  c.fpr[16] = R32(depth);
  CallFrom(c, site, game::kSpriteWriter);
  return Lo(c, kV0);
}

}  // namespace

// The button-assignment panel: a0 = highlight selector (entry a0 + 4), a1 = alpha; v0 = 0.
void F_00263698(lifted::Context& c) {
  constexpr u32 kTex0Table = 0x00437F40, kXTable = 0x00437FD0, kYTable = 0x00438018;
  constexpr u32 kDepth = 0x00440398, kRecords = 0x004282E0;
  const i64 sel = static_cast<i64>(c.gpr[kA0]) == -1 ? 255 : static_cast<i64>(c.gpr[kA0]);
  const i32 alpha = SLo(c, kA1);
  const u32 ra = Lo(c, kRa);
  const u32 sp = OpenFrame(c, 544);
  const auto colour = [](u32 at, u32 r, u32 g, u32 b, i32 a) {
    W32(at + 0, r);
    W32(at + 4, g);
    W32(at + 8, b);
    W32(at + 12, static_cast<u32>(a));
  };
  colour(sp + 0, 62, 102, 114, alpha);
  colour(sp + 16, 185, 117, 65, alpha);
  colour(sp + 32, 255, 255, 255, alpha / 2);
  W32(sp + 528, c.fpr[20]);
  W32(sp + 352, sp + 272);
  W32(sp + 356, sp + 192);
  W32(sp + 360, sp + 16);
  W32(sp + 364, sp + 32);
  const auto copy_blocks = [&c](u32 from, u32 to, u32 blocks, u32 words8) {
    for (u32 b = 0; b < blocks; ++b) {
      lifted::LoopHead(c, game::kButtons);
      for (u32 k = 0; k < 4; ++k) W64(to + 32 * b + 8 * k, R64(from + 32 * b + 8 * k));
    }
    for (u32 k = 0; k < words8; ++k) W64(to + 32 * blocks + 8 * k, R64(from + 32 * blocks + 8 * k));
  };
  copy_blocks(kTex0Table, sp + 48, 4, 2);
  copy_blocks(kXTable, sp + 192, 2, 1);
  copy_blocks(kYTable, sp + 272, 2, 1);
  c.fpr[20] = R32(kDepth);
  u32 index = R32(game::kBufferIndex);
  for (u32 i = 0; i < 18; ++i) {
    lifted::LoopHead(c, game::kButtons);
    u32 p = R32(game::kBufferStarts + 4 * index);
    const u32 rec = kRecords + 32 * i;
    for (u32 pass = 0; pass < 2; ++pass) {
      PanelPassHead(p, pass == 0 ? 0x42 : 0x48, 0x8002);
      W32(p + 0, 0x8004);
      W64(p + 64, R64(sp + 48 + 8 * i));
      u32 tint = sp + 32;
      if (pass != 0) tint = sel == static_cast<i64>(i) - 4 ? sp + 16 : sp + 0;
      PutArgs(c, {p + 96, rec, tint});
      c.fpr[12] = R32(sp + 192 + 4 * i);
      c.fpr[13] = R32(sp + 272 + 4 * i);
      c.fpr[14] = FloatFromInt(R32(rec + 8));
      c.fpr[15] = FloatFromInt(R32(rec + 12));
      c.fpr[16] = c.fpr[20];
      CallFrom(c, game::kButtons + 8 + 8 * pass, game::kSpriteWriter);
      p = Lo(c, kV0);
    }
    CallArgs(c, game::kButtons + 24, game::kSender, {p});
    index = R32(game::kBufferIndex);
  }
  c.fpr[20] = R32(sp + 528);
  CloseFrame(c, 544);
  Set(c, kRa, ra);
  Set(c, kV0, 0);
}

// The two-pass panel sprites: a0 = row kind, a1 = picture number, a2 = tint, a3 = alpha,
// f12/f13 the picture's corner, f14/f15 the row's.
void F_00263B70(lifted::Context& c) {
  const bool three = c.gpr[kA0] != 0;
  const u32 picture = Lo(c, kA1), tint = Lo(c, kA2);
  const i32 alpha = SLo(c, kA3);
  const u32 px = c.fpr[12], py = c.fpr[13], rx = c.fpr[14], ry = c.fpr[15];
  const u32 ra = Lo(c, kRa);
  const u32 sp = OpenFrame(c, kPanelFrame);
  for (u32 i = 0; i < 4; ++i) W32(sp + 224 + 8 * i, c.fpr[20 + i]);
  c.fpr[22] = px;
  c.fpr[20] = py;
  c.fpr[23] = rx;
  c.fpr[21] = ry;
  const auto colour = [sp](u32 at, u32 r, u32 g, u32 b, i32 a) {
    W32(at + 0, r);
    W32(at + 4, g);
    W32(at + 8, b);
    W32(at + 12, static_cast<u32>(a));
  };
  colour(sp + 0, 62, 102, 114, alpha);
  colour(sp + 16, 185, 117, 65, alpha);
  colour(sp + 32, 255, 255, 255, alpha / 2);
  // The picture packet.
  u32 p = GifPacketStart();
  const u32 rec = kPictureRecords + 32 * picture;
  for (u32 pass = 0; pass < 2; ++pass) {
    if (pass != 0) lifted::LoopHead(c, game::kPanel);
    PanelPassHead(p, pass == 0 ? 0x42 : 0x48, 0x8002);
    p = PanelSprite(c, game::kPanel + 8, p + 96, rec, pass == 0 ? sp + 32 : sp + 16 * tint, c.fpr[22], c.fpr[20],
                    game::kPictureDepth44039C);
  }
  CallArgs(c, game::kPanel + 16, game::kSender, {p});
  // The row packet.
  W32(sp + 48, three ? 0x8006 : 0x8004);
  p = GifPacketStart();
  const u32 n = three ? 3 : 2;
  for (u32 pass = 0; pass < 2; ++pass) {
    if (pass != 0) lifted::LoopHead(c, game::kPanel);
    PanelPassHead(p, pass == 0 ? 0x42 : 0x48, R32(sp + 48));
    p += 96;
    u32 x = c.fpr[23];
    u32 r = three ? kThreeRow : kTwoRow;
    for (u32 k = 0; k < n; ++k) {
      if (k != 0) lifted::LoopHead(c, game::kPanel);
      p = PanelSprite(c, game::kPanel + 24, p, r, pass == 0 ? sp + 32 : sp + 16 * tint, x,
                      c.fpr[21], game::kRowDepth);
      x = FloatAdd(x, FloatFromInt(R32(r + 8)));
      r += 32;
    }
  }
  CallArgs(c, game::kPanel + 32, game::kSender, {p});
  for (u32 i = 0; i < 4; ++i) c.fpr[20 + i] = R32(sp + 224 + 8 * i);
  CloseFrame(c, kPanelFrame);
  Set(c, kRa, ra);
}

namespace {

// ---- the picture slot sprites ----

constexpr u32 kSlotFrame = 176;
constexpr u32 kPictureRecord = 0x00428600, kEmptyRecord = 0x00428620;
constexpr u32 kSlotPictureDepth = 0x004403A4, kSlotEmptyDepth = 0x004403A8;

}  // namespace

// One picture slot: a0 = the picture or 0, a1 = alpha, a2 = the empty slot's tint, f12/f13 the
// slot's corner.
void F_00263F38(lifted::Context& c) {
  const u64 picture = c.gpr[kA0];
  const i32 alpha = SLo(c, kA1);
  const u32 tint = Lo(c, kA2);
  const u32 ra = Lo(c, kRa);
  const u32 sp = OpenFrame(c, kSlotFrame);
  W32(sp + 168, c.fpr[21]);
  W32(sp + 160, c.fpr[20]);
  c.fpr[20] = c.fpr[12];
  c.fpr[21] = c.fpr[13];
  const auto colour = [](u32 at, u32 r, u32 g, u32 b, i32 a) {
    W32(at + 0, r);
    W32(at + 4, g);
    W32(at + 8, b);
    W32(at + 12, static_cast<u32>(a));
  };
  colour(sp + 0, 100, 160, 190, alpha);
  colour(sp + 16, 255, 200, 120, alpha);
  colour(sp + 32, 255, 255, 255, alpha / 2);
  colour(sp + 48, 128, 128, 128, alpha);
  const auto sprite_tag = [](u32 a) {
    W32(a + 0, 0x8002);
    W32(a + 4, 0x30AB4000);
    W32(a + 8, 0x513);
    W32(a + 12, 0);
  };
  if (picture != 0) {
    CallArgs(c, 0x00263FD8, game::kUploadSync, {static_cast<u32>(picture), 0x2F84, 0x3D20});
    const u32 p = GifPacketStart();
    W32(p + 0, 5);
    W32(p + 4, 0x10000000);
    W32(p + 8, 0xE);
    W32(p + 12, 0);
    StorePair(p + 16, 0xFFFFFFFFull, 0x3F);
    StorePair(p + 32, 0x30003, 0x47);
    StorePair(p + 48, 0x44, 0x42);
    StorePair(p + 64, 0x60, 0x14);
    StorePair(p + 80, 0x4007A405DD30AF84ull, 0x06);
    sprite_tag(p + 96);
    PutArgs(c, {p + 112, kPictureRecord, sp + 48});
    c.fpr[12] = c.fpr[20];
    c.fpr[13] = c.fpr[21];
    c.fpr[14] = Imm(96.0f);
    c.fpr[15] = Imm(96.0f);
    c.fpr[16] = R32(kSlotPictureDepth);
    CallFrom(c, 0x002640EC, game::kSpriteWriter);
    CallArgs(c, 0x002640F4, game::kSender, {Lo(c, kV0)});
  } else {
    u32 q = GifPacketStart();
    for (u32 pass = 0; pass < 2; ++pass) {
      if (pass != 0) lifted::LoopHead(c, game::kDrawFilePicture);
      WriteMenuGsHead(q, pass == 0 ? 0x42 : 0x48, kPanelTex0);
      sprite_tag(q + 80);
      PutArgs(c, {q + 96, kEmptyRecord, pass == 0 ? sp + 32 : sp + 16 * tint});
      c.fpr[12] = FloatAdd(c.fpr[20], Imm(16.0f));
      c.fpr[13] = FloatAdd(c.fpr[21], Imm(38.0f));
      c.fpr[14] = FloatFromInt(R32(kEmptyRecord + 8));
      c.fpr[15] = FloatFromInt(R32(kEmptyRecord + 12));
      c.fpr[16] = R32(kSlotEmptyDepth);
      CallFrom(c, 0x00264238, game::kSpriteWriter);
      q = Lo(c, kV0);
    }
    CallArgs(c, 0x00264250, game::kSender, {q});
  }
  c.fpr[21] = R32(sp + 168);
  c.fpr[20] = R32(sp + 160);
  CloseFrame(c, kSlotFrame);
  Set(c, kRa, ra);
}

// The confirm message choice of the save and load screens: the message for the mode, the
// selected row's entry and the slot's free space, shown by a tail jump to the message builder.
void F_00264EF8(lifted::Context& c) {
  const u32 w = R32(game::kWorkWord);
  const u32 mode = R8(w + kModeByte);
  const auto entry_of = [w](i32 r) { return static_cast<u32>(RS8(w + kListRows + 1 + static_cast<u32>(4 * r))); };
  u32 message = 0;
  if (mode == 2 || mode == 4) {
    const u32 s = R8(w + kSelectedSlot);
    const u32 e = entry_of(RS16(w + kSelectedRow));
    const bool taken = RS32(EntryWord(w, s, e)) < 0 || R8(EntryFlag(w, s, e)) == 1;
    message = taken ? (mode == 2 ? 12 : 22) : 9;
  } else if (mode == 1 || mode == 3) {
    const i32 r = RS16(w + kSelectedRow);
    if (mode == 1) lifted::LoopHead(c, 0x00264F4C);
    const u32 s = R8(w + kSelectedSlot);
    const u32 e = entry_of(r);
    const u32 free_word = w + kSlotRecords + 32 * s + 16;
    const bool empty = RS32(EntryWord(w, s, e)) == -1;
    if (!empty && R8(EntryFlag(w, s, e)) != 1) {
      message = 10;
    } else {
      const u32 again = R8(w + kModeByte);
      if (again == 1) {
        message = RS32(free_word) >= 70 ? (empty ? 8 : 10) : 18;
      } else if (again == 3) {
        message = RS32(free_word) >= 60 ? (empty ? 8 : 10) : 24;
      } else {
        return;
      }
    }
  } else {
    return;
  }
  Set(c, kA0, message);
  lifted::TailCall(c, game::kBuild);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00263698, F_00263698, nullptr, 1240},
    {0x00263B70, F_00263B70, nullptr, 968},
    {0x00263F38, F_00263F38, nullptr, 840},
    {0x00264280, F_00264280, nullptr, 772},
    {0x00264588, F_00264588, nullptr, 8},
    {0x00264590, F_00264590, nullptr, 8},
    {0x00264598, F_00264598, nullptr, 8},
    {0x002645A0, F_002645A0, nullptr, 92},
    {0x00264600, F_00264600, nullptr, 960},
    {0x002649C0, F_002649C0, nullptr, 1332},
    {0x00264EF8, F_00264EF8, nullptr, 572},
    {0x00265138, F_00265138, nullptr, 708},
    {0x00265400, F_00265400, nullptr, 280},
    {0x00265518, F_00265518, nullptr, 84},
    {0x00265570, F_00265570, nullptr, 40},
};
// clang-format on
