// The menu palette routines, the 3D preview panels, the colour preset screen and the machine
// screen of the first variant (guest 0x1d8d90-0x1dcf77): the machine screen's init, which
// builds the screen's state record (0x790 bytes on menu heap 0, address in 0x440B14), registers
// its update 0x1DC098 and pass-B routine 0x1DCF78 in a menu screen slot, repairs the assemblies of
// the machine data block (address in 0x440BCC) and fills the layout records of its windows,
// boxes, cursor bar and dialog; the screen's per-frame update with its picture-file gate, part
// loading and reload, opening schedule, confirm handlers (confirm table at 0x435320), navigation
// and assembly switch, cancel and 20-frame delay, and the state handlers (state table at 0x435350)
// that hand over or run nested sub-screens; the menu CLUT colour ramp and the palette builds of a colour set
// (four groups of five base colours) with the queued CLUT transfers of the panel palettes, the
// synchronous upload of a set and the single-ramp updates of the panel palettes; the colour
// preset screen (state record 0x6F0 bytes on menu heap 0, address in 0x441524) with its backup
// of the colour cache, and the direct upload of a colour preset's palettes; the two 3D preview
// panels' inits, updates and close routines (item preview record 0x4E0 bytes, address in
// 0x44151C; machine preview record 0xDA0 bytes, address in 0x441520; both in object slot 51),
// their draws, recursive part draws and the machine preview's part-matrix walk.
//
// How these functions are written:
//  - The init runs on a 0x80-byte frame whose word at sp+0 receives the centred x of the title;
//    its calls carry the game's return addresses. Its assembly, part-search, part-drop, window
//    and box loops charge one unit a pass at the routine's entry.
//  - The update is in the per-instruction form. Its known addresses cut it into stretches: the
//    entry, 0x1dc0f4, 0x1dc11c, 0x1dc1dc, 0x1dc2e0, 0x1dc2e4, 0x1dc41c, 0x1dc450, the confirm
//    jump's delay slot 0x1dc478, the confirm handlers and shared blocks 0x1dc47c, 0x1dc4e0,
//    0x1dc52c, 0x1dc574, 0x1dc594, 0x1dc5a4, 0x1dc5a8, 0x1dc5c8, 0x1dc738, the navigation
//    0x1dc768 and 0x1dc76c, the assembly switches 0x1dc848 and 0x1dc95c with the empty delay
//    slots of their copy loops (0x1dc8e8, 0x1dc928, 0x1dca00; 0x1dca40 is the tail's first
//    instruction), the tail 0x1dca44 and 0x1dca48, the state jump's delay slot 0x1dcb18, the ten
//    state handlers, the common exit 0x1dceb8 and 0x1dcebc, the frame counter 0x1dcf24, the ra
//    reload 0x1dcf48 and the epilogue 0x1dcf4c. A loop inside a stretch (the opening's window
//    loop, the category scan, the copy loops) charges each further pass one unit at the stretch's
//    first address. A table word outside the routine is a jump there with the frame given back
//    (ra and the saved registers reloaded from their slots, sp raised).
//  - A special-slot hand-over that finds all five special slots in use (index 5) writes no slot;
//    change_code is stored all the same.
//  - The colour ramp keeps its working floats in its 0x40-byte frame as the game's code lays
//    them out (active steps at +0x0, running values at +0x10, the top values and then the second
//    steps at +0x20) and leaves entry 63's blue and red integers in v0 and v1 and the green and
//    blue second steps in f0 and f1.
//  - The palette builds hold f20 = 30.0 while they run, with the caller's f20 in their frame's
//    own slot for it; their group and ramp loops charge one unit a pass at the routine's entry (the
//    ramp colour cache copy too: a pass per group and per base colour).
//  - The synchronous upload charges its staging fill and its copy of ramp 4 one unit per
//    four-byte entry at its entry, its waits at 0x1D9280 and 0x1D93D0 a unit per pass.
//  - The all-groups single-ramp update charges a unit per group and per copied entry at its
//    entry.
//  - The colour preset screen's init, update and backup copy charge their row, box, window and
//    colour loops one unit a pass (a group, a colour) at the routine's entry. The backup copy
//    leaves v0 = 256 and does not set v1 (the address it holds is not known).
//  - The direct preset upload charges its group and colour loops a unit a pass at its entry.
//  - The item preview init copies the two base matrices into its 0x110-byte frame, the machine
//    preview update builds its model matrix at sp+0 of its 0x60-byte frame.
//  - The four projection calls of the panels' draws, part draws and matrix walk stand at their
//    known sites, outside the count of the other calls. The attachment loop charges a unit a pass
//    at the part draw's entry. The matrix walk leaves out the unused pose matrix of parts 14-16 and
//    18-20.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the menu object system and the services the screens call ----

// ---- the menu state record and the machine screen's globals ----

constexpr u32 kDialogLink = 0x00440B18;
constexpr u32 kBoxTexts = 0x003EE8D0, kBoxTextsEnd = 0x003EE998;

// ---- the machine screen's routines and its state record ----

constexpr u32 kStateSize = 0x790;
constexpr u32 kBoxLayouts = 0x4B0, kBarLayout = 0x690, kDialogLayout = 0x6D0;
constexpr u32 kSlotField = 0x738, kOpenStep = 0x73C, kCloseStep = 0x740, kReentered = 0x744;
constexpr u32 kLoaded = 0x780, kHoldMode = 0x781, kSpare = 0x782, kClosing = 0x783, kCloseRequest = 0x784;

// ---- the machine data block ----

constexpr u32 kAssemblies = 0x8000, kAssemblySize = 60, kAssemblyWord = 0x38;
constexpr u32 kAssemblyHalves = 0xA374, kAssemblyIndex = 0xA43A;

// ---- float words ----

constexpr u32 kFMinus1 = 0xBF800000, kF5 = 0x40A00000, kF7 = 0x40E00000;
constexpr u32 kF12 = 0x41400000, kF15 = 0x41700000, kF16 = 0x41800000, kF24 = 0x41C00000;
constexpr u32 kF32 = 0x42000000, kF40 = 0x42200000;
constexpr u32 kF50 = 0x42480000, kF52 = 0x42500000, kF56 = 0x42600000, kF61 = 0x42740000;
constexpr u32 kF84 = 0x42A80000, kF100 = 0x42C80000, kF104 = 0x42D00000, kF108 = 0x42D80000;
constexpr u32 kF116 = 0x42E80000, kF125 = 0x42FA0000, kF128 = 0x43000000, kF150 = 0x43160000;
constexpr u32 kF164 = 0x43240000, kF180 = 0x43340000, kF188 = 0x433C0000, kF192 = 0x43400000;
constexpr u32 kF196 = 0x43440000, kF200 = 0x43480000, kF208 = 0x43500000, kF210 = 0x43520000;
constexpr u32 kF220 = 0x435C0000, kF222 = 0x435E0000, kF248 = 0x43780000;
constexpr u32 kF260 = 0x43820000, kF268 = 0x43860000, kF320 = 0x43A00000, kF408 = 0x43CC0000;
constexpr u32 kF424 = 0x43D40000, kF532 = 0x44050000, kF540 = 0x44070000, kF624 = 0x441C0000;

// One WindowLayoutRecord: corners, the style floats every window of the screen shares, then the
// index, delay, id, the two words and the two bytes.
struct WindowWords {
  u32 x0, y0, x1, y1, index, delay, id, last;
  u32 byte_4c, byte_4d;
};
void WriteWindow(u32 w, const WindowWords& v) {
  W32(w + 0x00, v.x0);
  W32(w + 0x04, v.y0);
  W32(w + 0x08, v.x1);
  W32(w + 0x0C, v.y1);
  W32(w + 0x10, kF16);
  W32(w + 0x14, kF16);
  W32(w + 0x18, kF7);
  W32(w + 0x1C, kF50);
  W32(w + 0x20, kF5);
  W32(w + 0x24, kF125);
  W32(w + 0x28, kF150);
  W32(w + 0x2C, kF128);
  W32(w + 0x30, kFMinus1);
  W32(w + 0x34, kFMinus1);
  W32(w + 0x38, v.index);
  W32(w + 0x3C, v.delay);
  W32(w + 0x40, v.id);
  W32(w + 0x44, 1);
  W32(w + 0x48, v.last);
  W8(w + 0x4C, v.byte_4c);
  W8(w + 0x4D, v.byte_4d);
}

// The init's part fix-up: every assembly without a category-1 part gets one, the current
// assembly too, and the current assembly's parts without a positive count in item table 0 are
// dropped.
void RepairAssemblies(Context& c) {
  const u32 data = R32(game::kDataWord);
  for (u32 n = 0; n < 3; ++n) {
    lifted::LoopHead(c, game::kMachineInit);
    const u32 e = data + kAssemblies + kAssemblySize * n;
    if (RS32(e + 4) != -1) continue;
    W32(e + kAssemblyWord, 0);
    W16(data + kAssemblyHalves + 2 * n, 0);
    CallArgs(c, 0x001DBA3C - 8, game::kFirstItem, {1, 0});
    W32(e + 4, Lo(c, kV0));
    if (V0(c) >= 0) continue;
    CallArgs(c, 0x001DBA5C - 8, game::kSecondItem, {1, 0});
    W32(e + 4, Lo(c, kV0));
    const u32 up = R32(game::kFirstFlags) + 64 + Lo(c, kV0);
    W8(up, R8(up) + 1);
    const u32 down = R32(game::kSecondFlags) + 64 + R32(e + 4);
    W8(down, R8(down) - 1);
  }
}

void RepairCurrentAssembly(Context& c, u32 record) {
  if (R8(game::kModeFlag) != 1) W8(record + kHoldMode, 1);
  const u32 data = R32(game::kDataWord);
  const u32 w = R32(game::kPartListWord);
  if (RS32(w + 4) == -1) {
    W32(w + kAssemblyWord, 0);
    W16(data + kAssemblyHalves + 2 * static_cast<u32>(RS8(data + kAssemblyIndex)), 0);
    const u32 row = R32(game::kFirstFlags) + 64;
    if (RS8(row) > 0) {
      W32(w + 4, 0);
    } else {
      for (u32 i = 1; i < 64; ++i) {
        lifted::LoopHead(c, game::kMachineInit);
        if (RS8(row + i) > 0) {
          W32(w + 4, i);
          break;
        }
      }
    }
  }
  for (u32 k = 0; k < 14; ++k) {
    lifted::LoopHead(c, game::kMachineInit);
    const u32 e = R32(game::kDataWord) + kAssemblies + kAssemblySize * static_cast<u32>(RS8(data + kAssemblyIndex));
    const i32 p = RS32(e + 4 * k);
    if (p >= 0 && RS8(R32(game::kFirstFlags) + 64 * k + static_cast<u32>(p)) <= 0) W32(e + 4 * k, 0xFFFFFFFF);
  }
}

// The init's layouts: the twelve windows, the ten boxes and the cursor bar.
void WriteLayouts(Context& c, u32 r) {
  WriteWindow(r, {kF164, kF24, kF320, kF40, 0xFFFFFFFF, 0xFFFFFFFF, 13, 0xFFFFFFFF, 0, 0xFF});
  u32 y = kF56;
  i32 d = 35;
  for (u32 k = 0; k < 10; ++k) {
    lifted::LoopHead(c, game::kMachineInit);
    WriteWindow(r + 0x50 * (k + 1),
                {kF16, y, kF196, FloatAdd(y, kF24), k, d > 0 ? static_cast<u32>(d) : 0, 14 + k, 0, 1, 0});
    y = FloatAdd(y, kF32);
    d -= 5;
  }
  WriteWindow(r + 0x50 * 11, {kF16, kF408, kF624, kF424, 0xFFFFFFFF, 0xFFFFFFFF, 24, 0xFFFFFFFF, 0, 0xFF});

  u32 box = r + kBoxLayouts;
  y = kF61;
  u32 n = 27;
  for (u32 t = kBoxTexts; t < kBoxTextsEnd; t += 0x14) {
    lifted::LoopHead(c, game::kMachineInit);
    W32(box + 0x00, kF210);
    W32(box + 0x04, kF210);
    W32(box + 0x08, kF210);
    W32(box + 0x10, kF24);
    W32(box + 0x14, y);
    W32(box + 0x18, kF15);
    W32(box + 0x1C, n);
    W32(box + 0x20, t);
    W8(box + 0x26, 1);
    y = FloatAdd(y, kF32);
    n += 1;
    box += 0x30;
  }

  const u32 bar = r + kBarLayout;
  W32(bar + 0x00, kF12);
  W32(bar + 0x04, kF52);
  W32(bar + 0x08, kF200);
  W32(bar + 0x0C, kF84);
  W32(bar + 0x10, kF32);
  W32(bar + 0x20, 10);
  W32(bar + 0x24, 0xFFFFFFFF);
  W32(bar + 0x28, 0xFFFFFFFF);
  W32(bar + 0x2C, 0x19A);
  W8(bar + 0x30, 0);
  W8(bar + 0x31, 1);
}

void WriteDialog(u32 r, u32 centred_x, u32 title) {
  const u32 g = r + kDialogLayout;
  W32(g + 0x00, kF100);
  W32(g + 0x04, kF180);
  W32(g + 0x08, kF540);
  W32(g + 0x0C, kF268);
  W32(g + 0x10, kF108);
  W32(g + 0x14, kF188);
  W32(g + 0x18, kF532);
  W32(g + 0x1C, kF260);
  W32(g + 0x20, kF116);
  W32(g + 0x24, kF192);
  W32(g + 0x28, centred_x);
  W32(g + 0x2C, kF220);
  W32(g + 0x30, kF208);
  W32(g + 0x34, kF222);
  W32(g + 0x38, kF248);
  W32(g + 0x3C, kF222);
  W32(g + 0x40, kF104);
  W32(g + 0x44, 0);
  W32(g + 0x48, 100);
  W8(g + 0x4C, 1);
  W32(g + 0x50, kDialogLink);
  W32(g + 0x54, title);
  W8(g + 0x58, 2);
}

// ---- the colour ramp ----

constexpr u32 kRampLoop = 0x001D9908;
constexpr u32 kF3 = 0x40400000, kFMinus3 = 0xC0400000, kF25 = 0x41C80000, kF38 = 0x42180000;
constexpr u32 kF255 = 0x437F0000;

// ---- the palette builds ----

constexpr u32 kPanelSecond = 0x01D20840;
constexpr u32 kF30 = 0x41F00000;

// The three floats of base colour at (signed integer words) + 30.0 at sp+0, +4, +8.
void BaseFloats(u32 sp, u32 colour) {
  for (u32 ch = 0; ch < 3; ++ch) W32(sp + 4 * ch, FloatAdd(FloatFromInt(R32(colour + 4 * ch)), kF30));
}

// f20 held at 30.0 for the routine, the caller's value kept in the frame slot.
class HoldF20 {
 public:
  HoldF20(Context& c, u32 slot) : c_(c), slot_(slot) {
    W32(slot_, c_.fpr[20]);
    c_.fpr[20] = kF30;
  }
  ~HoldF20() { c_.fpr[20] = R32(slot_); }
  HoldF20(const HoldF20&) = delete;
  HoldF20& operator=(const HoldF20&) = delete;

 private:
  Context& c_;
  u32 slot_;
};

// ---- the synchronous upload ----

constexpr u32 kStagingBlack = 0x01D1EA20;
constexpr u32 kTexflush = 0x3F;

// ---- the colour preset screen ----

constexpr u32 kPresetStateSize = 0x6F0;
constexpr u32 kPBoxLayouts = 0x460, kPBarLayout = 0x6A0, kPSlot = 0x6E0, kPOpenStep = 0x6E4, kPCloseStep = 0x6E8;
constexpr u32 kPSpare = 0x6EC, kPClosing = 0x6ED, kPCloseRequest = 0x6EE;
constexpr u32 kColourSets = 0x8DE0, kSavedColourSets = 0x8EE0, kColourSetStride = 0x300;
constexpr u32 kF0 = 0x00000000, kF10 = 0x41200000, kF28 = 0x41E00000, kF464 = 0x43E80000;
constexpr u32 kConfirm = 0x20000000, kUpKeys = 0x00100010, kDownKeys = 0x00400040;

// One colour-preset WindowLayoutRecord: the screen's style floats differ from the machine
// screen's at +0x18 and +0x30, +0x34.
void WritePresetWindow(u32 w, const WindowWords& v) {
  WriteWindow(w, v);
  W32(w + 0x18, kF5);
  W32(w + 0x30, kF0);
  W32(w + 0x34, kF0);
}

// The current assembly's colour set n (0x8DE0) or its saved copy (0x8EE0), assembly index re-read.
u32 AssemblyColourSet(u32 which) {
  const u32 data = R32(game::kDataWord);
  return data + which + kColourSetStride * static_cast<u32>(RS8(data + kAssemblyIndex));
}

// For the 4 x 5 colours of a set, three words from source(o, i) to dest(o, i); a pass per group
// and per colour is charged at entry.
template <typename Src, typename Dst>
void CopyColours(Context& c, u32 entry, Src source, Dst dest) {
  for (u32 o = 0; o < 4; ++o) {
    lifted::LoopHead(c, entry);
    for (u32 i = 0; i < 5; ++i) {
      lifted::LoopHead(c, entry);
      const u32 from = source(o, i), to = dest(o, i);
      W32(to + 0, R32(from + 0));
      W32(to + 4, R32(from + 4));
      W32(to + 8, R32(from + 8));
    }
  }
}

}  // namespace

// The colour preset screen's init: a0 = the machine screen variant, which picks the title's x0.
void F_001DACB8(lifted::Context& c) {
  const u32 variant = Lo(c, kA0);
  Frame frame(c, 0x30);
  CallFrom(c, 0x001DACD0 - 8, game::kScreenSlot);
  const u32 s = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * s, game::kPresetUpdate);
  W32(game::kMenuScreenPassB + 4 * s, game::kPresetPassB);
  CallArgs(c, 0x001DAD14 - 8, game::kAllocate, {kPresetStateSize, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kPresetRecordWord, r);
  W8(r + kPSpare, 0);
  W32(r + kPSlot, s);
  W32(r + kPOpenStep, 0);
  W8(r + kPClosing, 0);
  W32(r + kPCloseStep, 0);
  W8(r + kPCloseRequest, 0);

  WritePresetWindow(r, {R32(game::kLeftEdges + 4 * variant), kF24, kF464, kF40, 0xFFFFFFFF, 0xFFFFFFFF, 15, 0xFFFFFFFF,
                        0, 0xFF});
  u32 y = kF56;
  i32 d = 65;
  for (u32 k = 0; k < 12; ++k) {
    lifted::LoopHead(c, game::kPresetInit);
    WritePresetWindow(r + 0x50 * (k + 1),
                      {kF16, y, kF196, FloatAdd(y, kF24), k, d > 0 ? static_cast<u32>(d) : 0, 16 + k, 0, 1, 0xFF});
    y = FloatAdd(y, kF28);
    d -= 5;
  }
  WritePresetWindow(r + 0x50 * 13, {kF16, kF408, kF624, kF424, 0xFFFFFFFF, 0xFFFFFFFF, 28, 0xFFFFFFFF, 0, 0xFF});

  CallArgs(c, 0x001DAF9C - 8, game::kFindName, {2});
  u32 text = game::kNameTexts + 44 * Lo(c, kV0);
  y = kF61;
  for (u32 k = 0; k < 12; ++k) {
    lifted::LoopHead(c, game::kPresetInit);
    const u32 box = r + kPBoxLayouts + 0x30 * k;
    W32(box + 0x00, kF210);
    W32(box + 0x04, kF210);
    W32(box + 0x08, kF210);
    W32(box + 0x10, kF24);
    W32(box + 0x14, y);
    W32(box + 0x18, kF10);
    W32(box + 0x1C, 30 + k);
    W32(box + 0x20, text);
    W8(box + 0x26, 1);
    y = FloatAdd(y, kF28);
    text += 44;
  }

  const u32 bar = r + kPBarLayout;
  W32(bar + 0x00, kF12);
  W32(bar + 0x04, kF52);
  W32(bar + 0x08, kF200);
  W32(bar + 0x0C, kF84);
  W32(bar + 0x10, kF28);
  W32(bar + 0x20, 12);
  W32(bar + 0x24, 0xFFFFFFFF);
  W32(bar + 0x28, 0xFFFFFFFF);
  W32(bar + 0x2C, 0x19A);
  W8(bar + 0x30, 0);
  W8(bar + 0x31, 1);

  CopyColours(
      c, game::kPresetInit, [](u32 o, u32 i) { return AssemblyColourSet(kColourSets) + 0x40 * o + 0xC * i; },
      [](u32 o, u32 i) { return game::kColourTableA + 0x40 * o + 0xC * i; });
  CallFrom(c, 0x001DB150 - 8, game::kPresetBackup);

  CallArgs(c, 0x001DB168 - 8, game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, 0x001DB180 - 8, game::kRepeatOn, {0, 0, 0x40, 20, 10});
  CallArgs(c, 0x001DB198 - 8, game::kRepeatOn, {1, 0, 0x10, 20, 10});
  frame.Leave();
  PutArgs(c, {1, 0, 0x40, 20, 10});
  lifted::TailCall(c, game::kRepeatOn);
}

// The colour preset screen, each frame: opening, list input, cancel and closing.
void F_001DB1C0(lifted::Context& c) {
  Frame frame(c, 0x70);
  const u32 r = R32(game::kPresetRecordWord);
  if (R8(r + kPClosing) == 0) {
    for (u32 i = 0; i < 14; ++i) {
      lifted::LoopHead(c, game::kPresetUpdate);
      if (RS32(r + kPOpenStep) != static_cast<i32>(5 + 3 * i)) continue;
      CallArgs(c, 0x001DB224 - 8, game::kWindow, {r + 0x50 * i});
      if (i >= 1 && i <= 12) CallArgs(c, 0x001DB23C - 8, game::kBox, {r + 0x430 + 0x30 * i});
    }
    if (RS32(r + kPOpenStep) == 44) CallArgs(c, 0x001DB270 - 8, game::kBar, {r + kPBarLayout});
    if (RS32(r + kPOpenStep) == 20) {
      W32(game::kScreenState, 1);
    } else if (RS32(r + kPOpenStep) == 44 && RS32(game::kDecided) == 0) {
      W32(game::kScreenState, 2);
      W32(game::kMenuCursorWord, 0);
    }
  }

  if (RS32(game::kScreenState) == 2) {
    const u32 pad = R32(game::kMenuPadWord);
    if ((pad & kConfirm) != 0) {
      PlaySound(c, 0x001DB2E8 - 8, 1002);
      if (RS32(game::kMenuCursorWord) != 0) {
        CallArgs(c, 0x001DB3B8 - 8, game::kFindNumber, {1});
        const u32 first = Lo(c, kV0);
        for (u32 o = 0; o < 4; ++o) {
          lifted::LoopHead(c, game::kPresetUpdate);
          for (u32 i = 0; i < 5; ++i) {
            lifted::LoopHead(c, game::kPresetUpdate);
            const u32 record = game::kNumbers + 16 * (first + 15 * (R32(game::kMenuCursorWord) - 1) + 3 * i);
            const u32 to = AssemblyColourSet(kColourSets) + 0x40 * o + 0xC * i;
            W32(to + 0, R32(record + 0x00));
            W32(to + 4, R32(record + 0x10));
            W32(to + 8, R32(record + 0x20));
          }
        }
      } else {
        CallArgs(c, 0x001DB304 - 8, game::kFindNumber, {0});
        CopyColours(
            c, game::kPresetUpdate,
            [](u32 o, u32 i) { return AssemblyColourSet(kSavedColourSets) + 0x40 * o + 0xC * i; },
            [](u32 o, u32 i) { return AssemblyColourSet(kColourSets) + 0x40 * o + 0xC * i; });
      }
      CallArgs(c, 0x001DB4E0 - 8, game::kPanelPictures, {AssemblyColourSet(kColourSets)});
    } else if ((pad & kUpKeys) != 0) {
      PlaySound(c, 0x001DB504 - 8, 1001);
      i32 cursor = RS32(game::kMenuCursorWord) - 1;
      if (cursor < 0) cursor = 11;
      W32(game::kMenuCursorWord, static_cast<u32>(cursor));
      W32(game::kCursorCopy, R32(game::kMenuCursorWord));
    } else if ((pad & kDownKeys) != 0) {
      PlaySound(c, 0x001DB544 - 8, 1001);
      i32 cursor = RS32(game::kMenuCursorWord) + 1;
      if (cursor == 12) cursor = 0;
      W32(game::kMenuCursorWord, static_cast<u32>(cursor));
      W32(game::kCursorCopy, R32(game::kMenuCursorWord));
    }
  }

  if (RS32(game::kScreenState) != 0 && (R32(game::kMenuPadWord) & 0x60000000) == 0x40000000) {
    PlaySound(c, 0x001DB59C - 8, 1003);
    W32(game::kScreenState, 0);
    W8(r + kPClosing, 1);
    W32(game::kDecided, 5);
  }

  if (RS32(game::kDecided) == 1) {
    W32(r + kPCloseStep, R32(r + kPCloseStep) + 1);
    if (RS32(r + kPCloseStep) == 20) {
      W32(game::kLastChoice, R32(game::kMenuCursorWord));
      W32(game::kMenuCursorWord, 0);
      W32(game::kDecided, 0);
      W8(r + kPCloseRequest, 1);
    }
  }
  if (RS32(game::kDecided) == 5) {
    W32(r + kPCloseStep, R32(r + kPCloseStep) + 1);
    if (RS32(r + kPCloseStep) == 20) {
      W32(game::kDecided, 0);
      W32(game::kMenuCursorWord, 0);
      W8(r + kPCloseRequest, 1);
      CallFrom(c, 0x001DB628 - 8, game::kFreeSpecial);
      const u32 j = Lo(c, kV0);
      W32(game::kSpecialArguments + 8 * j, R32(game::kLastChoice));
      W32(game::kSpecialRoutines + 4 * j, game::kPromptInit);
    }
  }

  if (R32(r + kPOpenStep) <= 99999) W32(r + kPOpenStep, R32(r + kPOpenStep) + 1);
}

// The colour preset screen's pass B: removes the screen once its close request is set.
void F_001DB6A0(lifted::Context& c) {
  const u32 r = R32(game::kPresetRecordWord);
  if (R8(r + kPCloseRequest) == 0) return;
  Frame frame(c, 16);
  CallArgs(c, 0x001DB6C4 - 8, game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, 0x001DB6D4 - 8, game::kRepeatOff, {0, 0, 0x40});
  CallArgs(c, 0x001DB6E4 - 8, game::kRepeatOff, {1, 0, 0x10});
  CallArgs(c, 0x001DB6F4 - 8, game::kRepeatOff, {1, 0, 0x40});
  const u32 s = R32(r + kPSlot);
  W32(game::kMenuScreenPassA + 4 * s, 0);
  W32(game::kMenuScreenPassB + 4 * s, 0);
  CallArgs(c, 0x001DB724 - 8, game::kHeapFree, {r});
  W32(game::kPresetRecordWord, 0);
}

// The colour cache copied into the current assembly's saved colour set.
void F_001DB738(lifted::Context& c) {
  CopyColours(
      c, game::kPresetBackup, [](u32 o, u32 i) { return game::kColourTableA + 0x40 * o + 0xC * i; },
      [](u32 o, u32 i) { return AssemblyColourSet(kSavedColourSets) + 0x40 * o + 0xC * i; });
  Set(c, kV0, 256);
}

// ---- the 3D preview panels ----

constexpr u32 kPanelSlot = 51;
constexpr u32 kF1 = 0x3F800000, kF35 = 0x420C0000, kF83 = 0x42A60000, kF148 = 0x43140000;

// The y angle at a turned by the step at step, then corrected once: down by the value at
// upper + 4 when the bound at upper is below it, else up by the value at lower + 4 when the bound
// at lower is above it.
void TurnY(u32 a, u32 step, u32 upper, u32 lower) {
  const u32 y = FloatAdd(R32(a), R32(step));
  W32(a, y);
  if (FloatBelow(R32(upper), y)) {
    W32(a, FloatSub(y, R32(upper + 4)));
  } else if (FloatAbove(R32(lower), y)) {
    W32(a, FloatAdd(y, R32(lower + 4)));
  }
}

// Object slot 51 with the three routines.
u32 TakePanelSlot(Context& c, u32 site, u32 update, u32 draw, u32 close) {
  CallArgs(c, site, game::kSlotAllocate, {kPanelSlot});
  const u32 s = Lo(c, kV0);
  W32(game::kUpdateWords + 4 * s, update);
  W32(game::kDrawWords + 4 * s, draw);
  W32(game::kCloseWords + 4 * s, close);
  return s;
}

// The close pass of a panel: once flag is set, its slot's words cleared, its record freed.
void ClosePanel(Context& c, u32 entry, u32 word, u32 flag, u32 slot) {
  const u32 r = R32(word);
  if (R8(r + flag) == 0) return;
  Frame frame(c, 16);
  const u32 s = R32(r + slot);
  W32(game::kUpdateWords + 4 * s, 0);
  W32(game::kDrawWords + 4 * s, 0);
  W32(game::kCloseWords + 4 * s, 0);
  CallArgs(c, entry + 8, game::kHeapFree, {r});
  W32(word, 0);
}

// Item preview init: a0 = the category to show.
void F_001D99C8(lifted::Context& c) {
  const u32 category = Lo(c, kA0);
  Frame frame(c, 0x110);
  const u32 sp = frame.Sp();
  for (u32 i = 0; i < 0x80; i += 8) W64(sp + i, R64(0x004352A0 + i));
  const u32 s = TakePanelSlot(c, game::kItemPreview + 8, 0x001D9C18, 0x001D9DA0, 0x001DA1A8);
  CallArgs(c, game::kItemPreview + 16, game::kAllocate, {0x4E0, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kItemPanelWord, r);
  W8(r + 0x4D4, 1);
  W32(r + 0x4B8, s);
  W32(r + 0x4BC, 0);
  W8(r + 0x4D5, 0);
  W8(r + 0x4D6, 0);
  W32(r + 0x4D0, kF83);
  W32(r + 0x4CC, kF148);
  const u32 data = R32(game::kDataWord);
  const u32 item_word =
      data + kAssemblies + kAssemblySize * static_cast<u32>(RS8(data + kAssemblyIndex)) + 4 * category;
  CallArgs(c, game::kItemPreview + 24, game::kFlatItem, {category, R32(item_word)});
  W32(r + 0x4C4, category);
  W32(r + 0x4C0, Lo(c, kV0));
  W32(r + 0x4C8, R32(item_word));
  CallArgs(c, game::kItemPreview + 32, game::kCopyMatrix, {r, sp});
  CallArgs(c, game::kItemPreview + 40, game::kCopyMatrix, {r + 0x40, sp + 0x40});
  W64(r + 0x4B0, 0x44);
  StoreFourWords(r + 0x480, kF128, kF128, kF128, kF0);
  StoreFourWords(r + 0x490, kF0, kF0, kF0, kF1);
  W32(r + 0x4A0, kF0);
  W32(r + 0x4A4, kF0);
  W32(r + 0x4AC, kF1);
}

// Item preview update: fade, model matrix, part matrices and the turn.
void F_001D9C18(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 r = R32(game::kItemPanelWord);
  if (RS32(game::kLeave) != 0) W8(r + 0x4D5, 1);
  const u32 level = r + 0x48C;
  if (RS32(game::kDecided) == 0 && R8(r + 0x4D5) == 0) {
    const u32 step = R32(0x0043FCD0);
    const u32 sum = FloatAdd(R32(level), step);
    if (FloatBelow(sum, kF128)) {
      const u32 next = FloatAdd(sum, step);
      W32(level, FloatAbove(next, kF128) ? kF128 : next);
    } else {
      W32(level, kF128);
    }
  } else {
    const u32 d = FloatSub(R32(level), R32(0x0043FCCC));
    if (FloatAbove(d, kF0)) {
      W32(level, d);
    } else {
      W32(level, kF0);
      W8(r + 0x4D6, 1);
    }
  }
  const u32 category = R32(r + 0x4C4);
  CallArgs(c, game::kItemUpdate + 8, game::kIdentity4, {r + 0x80});
  CallArgs(c, game::kItemUpdate + 16, game::kRotate, {r + 0x80, r + 0x80, r + 0x490});
  W32(r + 0x4A8, R32(R32(game::kShownTable + 4 * category) + 0x78));
  CallArgs(c, game::kItemUpdate + 24, game::kTranslate, {r + 0x80, r + 0x80, r + 0x4A0});
  W32(game::kWalkCounter, 0);
  const u32 root = R32(R32(game::kDataWord) + 0x8330 + 0x50 * category);
  CallArgs(c, game::kItemUpdate + 32, game::kTreeWalk, {root, root + 0x10, r + 0x80, r + 0x80, 0, 0xFFFFFFFF});
  TurnY(r + 0x494, 0x0043FCD4, 0x0043FCD8, 0x0043FCE0);
}

// Item preview close: removes the panel once its fade-out has ended.
void F_001DA1A8(lifted::Context& c) { ClosePanel(c, 0x001DA1A8, game::kItemPanelWord, 0x4D6, 0x4B8); }

// Machine preview init.
void F_001DA210(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = TakePanelSlot(c, game::kItemZeroPreview + 8, 0x001DA340, 0x001DA448, 0x001DAC50);
  CallArgs(c, game::kItemZeroPreview + 16, game::kAllocate, {0xDA0, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kMachinePanelWord, r);
  W8(r + 0xD90, 0);
  W32(r + 0x000, s);
  W32(r + 0xD48, 0);
  W32(r + 0xD88, 0);
  CallArgs(c, game::kItemZeroPreview + 24, game::kCopyMatrix, {r + 0x10, 0x003EE9A0});
  CallArgs(c, game::kItemZeroPreview + 32, game::kCopyMatrix, {r + 0x50, 0x003EE9E0});
  W64(r + 0xD40, 0x44);
  StoreFourWords(r + 0xD30, kF0, kF0, kF35, kF1);
  StoreFourWords(r + 0xD20, kF0, kF0, kF0, kF1);
  StoreFourWords(r + 0xD10, kF128, kF128, kF128, kF128);
  CallArgs(c, game::kItemZeroPreview + 40, game::kPackEntry,
           {R32(game::kMenuPackWord), R8(R32(game::kDataWord) + 0xA43B)});
  W32(r + 0xD94, Lo(c, kV0));
}

// Machine preview update: the turn, the model matrix and the part matrices.
void F_001DA340(lifted::Context& c) {
  Frame frame(c, 0x60);
  const u32 sp = frame.Sp();
  const u32 r = R32(game::kMachinePanelWord);
  TurnY(r + 0xD24, 0x0043FCEC, 0x0043FCF0, 0x0043FCF8);
  if (RS32(game::kLeave) != 0) W8(r + 0xD90, 1);
  CallArgs(c, game::kMachineUpdate + 8, game::kIdentity4, {sp});
  CallArgs(c, game::kMachineUpdate + 16, game::kRotate, {sp, sp, r + 0xD20});
  CallArgs(c, game::kMachineUpdate + 24, game::kTranslate, {sp, sp, r + 0xD30});
  W32(r + 0xD88, 0);
  CallArgs(c, game::kMachineUpdate + 32, game::kMachineWalk, {R32(r + 0xD94) + 0x10, sp});
  if (RS32(game::kDecided) != 0) W8(r + 0xD90, 1);
  if (R32(r + 0xD48) <= 99999) W32(r + 0xD48, R32(r + 0xD48) + 1);
}

// Machine preview close: removes the panel once it is closing.
void F_001DAC50(lifted::Context& c) { ClosePanel(c, 0x001DAC50, game::kMachinePanelWord, 0xD90, 0x000); }

// ---- the preview panels' draws and walks ----

constexpr u32 kPoseFlag = 0x00421CC8;
constexpr u32 kF0_5 = 0x3F000000, kF512 = 0x44000000, kF1728 = 0x44D80000, kF1936 = 0x44F20000;
constexpr u32 kF2048 = 0x45000000, kF65536 = 0x47800000;
constexpr u32 kRegTest1 = 0x47, kRegScissor1 = 0x40;

u64 Scissor(u64 kept, u64 x0, u64 x1, u64 y0, u64 y1) {
  return (kept & 0xF800F800F800F800ull) | x0 | x1 << 16 | y0 << 32 | y1 << 48;
}

// One menu projection (cx, cy, zmax) from the given site, the far plane in the word at sp, then
// the world-to-screen matrix rebuilt.
void Projection(Context& c, u32 site, u32 sp, u32 cx, u32 cy, u32 zmax, u32 rebuild_site) {
  W32(sp, kF65536);
  Set(c, kA0, game::kViewScreen);
  CallFloats(c, site, game::kProjection, {kF512, kF1, kF0_5, cx, cy, kF1, zmax, kF1});
  CallArgs(c, rebuild_site, game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView});
}

// The part's two matrices for VU1: sp+0x80 = part matrix through base, sp+0 = through the
// world-to-screen matrix, then both sent; the four calls from the site first on.
void SendPartMatrices(Context& c, u32 first, u32 sp, u32 base, u32 part) {
  CallArgs(c, first, game::kProduct, {sp + 0x80, base, part});
  CallArgs(c, first + 8, game::kProduct, {sp, game::kWorldToScreen, part});
  CallArgs(c, first + 16, game::kVuPart, {sp, 1, 0});
  CallArgs(c, first + 24, game::kVuRows, {sp + 0x80, 1, 0});
}

// One mesh's CALL, packet and return, from the site first on.
void Mesh(Context& c, u32 first, u32 set, u32 index, u32 alpha) {
  CallFrom(c, first, game::kCallTag);
  CallArgs(c, first + 8, game::kMeshPacket, {set, index, 1, 0, alpha});
  CallFrom(c, first + 16, game::kCloseSection);
}

// The angle at a brought back once: down by the f32 at 0x43FD10 above the bound at 0x43FD0C, up
// by it below the bound at 0x43FD14.
void WrapKeyAngle(u32 a) {
  const u32 v = R32(a);
  if (FloatAbove(v, R32(0x0043FD0C))) {
    W32(a, FloatSub(v, R32(0x0043FD10)));
  } else if (FloatBelow(v, R32(0x0043FD14))) {
    W32(a, FloatAdd(v, R32(0x0043FD10)));
  }
}

// The four-argument start of a key curve from the keys at k: value, end, tangent, end tangent.
void CurveStart(Context& c, u32 site, u32 out, u32 k, u32 value, u32 end, u32 tangent, u32 end_tangent) {
  PutArgs(c, {out, k + value, k + end, k + tangent, k + end_tangent});
  CallFloats(c, site, game::kHermite, {kF0});
}

// One menu 3D model transform of M by the angle in f12.
void RotateM(Context& c, u32 site, u32 target, u32 m, u32 angle) {
  PutArgs(c, {m, m});
  CallFloats(c, site, target, {angle});
}

// Item preview draw: a0 = the object slot (not used).
void F_001D9DA0(lifted::Context& c) {
  const u64 test_kept = c.gpr[kS1], scissor_kept = c.gpr[kS0];
  Frame frame(c, 0x190);
  const u32 sp = frame.Sp();
  CallSites sites(game::kItemDraw + 8);
  const u32 r = R32(game::kItemPanelWord);
  CallArgs(c, sites.Next(), game::kVuColour, {r + 0x480, 1, 0});
  ChainRegister(c, sites.Next(), kRegTest1, (test_kept & ~0x7FFFFull) | 0x7100F);
  CallArgs(c, sites.Next(), game::kVuBase, {r + 0x40, 1, 0});
  ChainRegister(c, sites.Next(), kRegScissor1, Scissor(scissor_kept, 16, 279, 40, 125));
  Projection(c, 0x001D9F5C - 8, sp, FloatAdd(R32(r + 0x4CC), kF1728), FloatAdd(R32(r + 0x4D0), kF1936),
             R32(0x0043FCE8), sites.Next());
  W32(game::kWalkCounter, 0);
  const u32 category = R32(r + 0x4C4);
  const u32 root = R32(R32(game::kDataWord) + 0x8330 + 0x50 * category);
  CallArgs(c, sites.Next(), game::kItemPartDraw, {root, root + 0x10, r + 0x80, category, 0});
  Projection(c, 0x001D9FD8 - 8, sp, kF2048, kF2048, R32(0x0043FCE8), sites.Next());
  ChainRegister(c, sites.Next(), kRegScissor1, Scissor(scissor_kept, 0, 639, 0, 223));
}

// Item preview part draw: a0 = tree base, a1 = node, a2 = matrix array, a3 = category, t0 handed
// on.
void F_001DA060(lifted::Context& c) {
  const u32 base = Lo(c, kA0), node = Lo(c, kA1), matrices = Lo(c, kA2), category = Lo(c, kA3), t0 = Lo(c, kT0);
  Frame frame(c, 0x130);
  const u32 sp = frame.Sp();
  CallSites sites(game::kItemPartDraw + 8);
  const u32 r = R32(game::kItemPanelWord);
  const u32 n = R32(game::kWalkCounter);
  if (R16(node + 4) != 0xFFFF) {
    const u32 part = matrices + 0x40 * n;
    SendPartMatrices(c, sites.At(0), sp, r, part);
    Mesh(c, sites.At(4), R32(R32(game::kDataWord) + 0xA2F0 + 8 * category), n, r + 0x4B0);
  }
  W32(game::kWalkCounter, n + 1);
  if (RS32(node + 0x38) != 0)
    CallArgs(c, sites.At(7), game::kItemPartDraw, {base, base + R32(node + 0x38), matrices, category, t0});
  if (RS32(node + 0x3C) != 0)
    CallArgs(c, sites.At(8), game::kItemPartDraw, {base, base + R32(node + 0x3C), matrices, category, t0});
}

// Machine preview draw: a0 = the object slot (not used).
void F_001DA448(lifted::Context& c) {
  const u64 scissor_kept = c.gpr[kS0];
  Frame frame(c, 0x120);
  const u32 sp = frame.Sp();
  CallSites sites(game::kMachinePreviewDraw + 8);
  const u32 r = R32(game::kMachinePanelWord);
  ChainRegister(c, sites.Next(), kRegTest1, 0x7100F);
  ChainRegister(c, sites.Next(), kRegScissor1, Scissor(scissor_kept, 16, 279, 40, 124));
  CallArgs(c, sites.Next(), game::kVuBase, {r + 0x50, 1, 0});
  Projection(c, 0x001DA5C4 - 8, sp, R32(0x0043FD04), R32(0x0043FD08), R32(0x0043FD00), sites.Next());
  W32(r + 0xD88, 0);
  CallArgs(c, sites.Next(), game::kMachinePartDraw, {R32(r + 0xD94) + 0x10});
  Projection(c, 0x001DA628 - 8, sp, kF2048, kF2048, R32(0x0043FD00), sites.Next());
  ChainRegister(c, sites.Next(), kRegScissor1, Scissor(scissor_kept, 0, 639, 0, 223));
}

// Machine preview part draw: a0 = node.
void F_001DA960(lifted::Context& c) {
  const u32 node = Lo(c, kA0);
  Frame frame(c, 0x150);
  const u32 sp = frame.Sp();
  CallSites sites(game::kMachinePartDraw + 8);
  const u32 r = R32(game::kMachinePanelWord);
  const u32 n = R32(r + 0xD88);
  if (R16(node + 4) != 0xFFFF) {
    SendPartMatrices(c, sites.At(0), sp, r + 0x10, r + 0x90 + 0x40 * n);
    for (u32 i = 0; i < 10; ++i) {
      lifted::LoopHead(c, game::kMachinePartDraw);
      const u32 data = R32(game::kDataWord);
      const u32 entry = game::kPieceMap + 0x30 * R8(data + 0xA43B) + 4 * i;
      const i32 first = RS8(entry + 0), last = RS8(entry + 1), offset = RS8(entry + 2), category = RS8(entry + 3);
      if (first < 0) continue;
      const u32 set = R32(data + 0xA2F0 + 8 * static_cast<u32>(category));
      if (set == 0) continue;
      if (static_cast<u32>(category) > 3) continue;
      if (category != 1) {
        const u32 list = data + kAssemblies + kAssemblySize * static_cast<u32>(RS8(data + kAssemblyIndex));
        if (RS32(list + 4 * static_cast<u32>(category)) == -1) continue;
      }
      const i32 k = RS32(r + 0xD88);
      if (k < first || last < k) continue;
      CallArgs(c, sites.At(4), game::kVuColour, {r + 0xD10, 1, 0});
      Mesh(c, sites.At(5), set, static_cast<u32>(k + offset), r + 0xD40);
    }
  }
  W32(r + 0xD88, n + 1);
  const u32 root = R32(r + 0xD94);
  if (RS32(node + 0x38) != 0) CallArgs(c, sites.At(8), game::kMachinePartDraw, {root + R32(node + 0x38)});
  if (RS32(node + 0x3C) != 0) CallArgs(c, sites.At(9), game::kMachinePartDraw, {R32(r + 0xD94) + R32(node + 0x3C)});
}

// Machine preview part matrices: a0 = node, a1 = the parent's world matrix.
void F_001DA6B0(lifted::Context& c) {
  const u32 node = Lo(c, kA0), parent = Lo(c, kA1);
  Frame frame(c, 0xE0);
  const u32 sp = frame.Sp();
  const u32 m = sp, rot = sp + 0x40, trans = sp + 0x50;
  const u32 r = R32(game::kMachinePanelWord);
  const u32 n = R32(r + 0xD88);
  const u32 slot = r + 0x90 + 0x40 * n;
  if (R16(node + 4) == 0xFFFF) {
    CallArgs(c, game::kMachineWalk + 8, game::kCopyMatrix, {slot, parent});
  } else {
    const u32 k = R32(r + 0xD94) + R32(node + 0x30);
    CurveStart(c, game::kMachineWalk + 16, rot, k, 0x40, 0xC0, 0x60, 0xD0);
    WrapKeyAngle(rot + 0);
    WrapKeyAngle(rot + 4);
    WrapKeyAngle(rot + 8);
    CallArgs(c, game::kMachineWalk + 24, game::kIdentity, {m});
    RotateM(c, game::kMachineWalk + 32, game::kRotateX, m, R32(rot + 0));
    RotateM(c, game::kMachineWalk + 40, game::kRotateY, m, R32(rot + 4));
    RotateM(c, game::kMachineWalk + 48, game::kRotZ, m, R32(rot + 8));
    CurveStart(c, game::kMachineWalk + 56, trans, k, 0x10, 0x90, 0x30, 0xA0);
    if (R8(kPoseFlag) == 1 && (n == 13 || n == 17))
      RotateM(c, game::kMachineWalk + 64, game::kRotateX, m, R32(0x0043FD18));
    CallArgs(c, game::kMachineWalk + 72, game::kTranslate, {m, m, trans});
    CallArgs(c, game::kMachineWalk + 80, game::kMatrixProduct, {slot, parent, m});
  }
  W32(r + 0xD88, n + 1);
  if (RS32(node + 0x38) != 0)
    CallArgs(c, game::kMachineWalk + 88, game::kMachineWalk, {R32(r + 0xD94) + R32(node + 0x38), slot});
  if (RS32(node + 0x3C) != 0)
    CallArgs(c, game::kMachineWalk + 96, game::kMachineWalk, {R32(r + 0xD94) + R32(node + 0x3C), parent});
}

// One colour preset (a1) built into the preset colour set and uploaded at once; a0 non-zero
// moves the CLUTs by 64 blocks.
void F_001DB7E8(lifted::Context& c) {
  constexpr u32 kPresetBuffer = 0x01D1ED20;
  const u32 selector = Lo(c, kA0), preset = Lo(c, kA1);
  Frame frame(c, 0x30);
  CallFrom(c, 0x001DB804 - 8, game::kLoad3301);
  CallFrom(c, 0x001DB80C - 8, game::kResetMachines);
  CallArgs(c, 0x001DB814 - 8, game::kFindNumber, {1});
  const u32 first = Lo(c, kV0);
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, game::kDirect);
    for (u32 i = 0; i < 5; ++i) {
      lifted::LoopHead(c, game::kDirect);
      const u32 record = game::kNumbers + 16 * (15 * preset + first - 15 + 3 * i);
      const u32 to = game::kPresetSet + 0x40 * j + 0xC * i;
      W32(to + 0, R32(record + 0x00));
      W32(to + 4, R32(record + 0x10));
      W32(to + 8, R32(record + 0x20));
    }
  }
  frame.Leave();
  PutArgs(c, {game::kPresetSet, kPresetBuffer, selector != 0 ? 64u : 0u});
  lifted::TailCall(c, game::kPalettes);
}

// The selected ramp of the selected group rebuilt from the cache and its 16 x 4 band queued.
void F_001D8D90(lifted::Context& c) {
  Frame frame(c, 0x30);
  const u32 sp = frame.Sp();
  i32 k = RS32(game::kColumnWord);
  u32 group = R32(game::kItemWord) - 1;
  const u32 dest = k < 4 ? game::kPanelBuffer + 0x500 * group + 0x100 * static_cast<u32>(k)
                         : kPanelSecond + 0x500 * group;
  BaseFloats(sp, game::kColourTableA + 0x40 * group + 0xC * static_cast<u32>(k));
  CallArgs(c, 0x001D8E54 - 8, game::kRamp, {sp, dest});
  k = RS32(game::kColumnWord);
  group = R32(game::kItemWord) - 1;
  if (k < 4) {
    CallArgs(c, 0x001D8EB4 - 8, game::kLinkPicture,
             {game::kPanelBuffer + 0x500 * group + 0x100 * static_cast<u32>(k),
              static_cast<u32>(RS16(game::kClutTable + 4 * group)), 1, 0, 0, 4 * static_cast<u32>(k), 16, 4});
  } else {
    CallArgs(c, 0x001D8F08 - 8, game::kLinkPicture,
             {kPanelSecond + 0x500 * group, static_cast<u32>(RS16(game::kClutTable + 2 + 4 * group)), 1, 0, 0, 0, 16,
              4});
  }
}

// The selected ramp built once from the cache's first group and given to all four groups, each
// group's band queued.
void F_001D8F18(lifted::Context& c) {
  Frame frame(c, 0x1A0);
  const u32 sp = frame.Sp();
  BaseFloats(sp, game::kColourTableA + 0xC * static_cast<u32>(RS32(game::kColumnWord)));
  CallArgs(c, 0x001D8FBC - 8, game::kRamp, {sp, sp + 0x10});
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, game::kItemZeroPicture);
    i32 k = RS32(game::kColumnWord);
    const u32 dest = k < 4 ? game::kPanelBuffer + 0x100 * static_cast<u32>(k) + 0x500 * j : kPanelSecond + 0x500 * j;
    for (u32 e = 0; e < 64; ++e) {
      lifted::LoopHead(c, game::kItemZeroPicture);
      W8(dest + 4 * e + 0, R8(sp + 0x10 + 4 * e + 0));
      W8(dest + 4 * e + 1, R8(sp + 0x10 + 4 * e + 1));
      W8(dest + 4 * e + 2, R8(sp + 0x10 + 4 * e + 2));
      W8(dest + 4 * e + 3, 0x80);
    }
    k = RS32(game::kColumnWord);
    if (k < 4) {
      CallArgs(c, 0x001D907C - 8, game::kLinkPicture,
               {dest, static_cast<u32>(RS16(game::kClutTable + 4 * j)), 1, 0, 0, 4 * static_cast<u32>(k), 16, 4});
    } else {
      CallArgs(c, 0x001D90B4 - 8, game::kLinkPicture,
               {dest, static_cast<u32>(RS16(game::kClutTable + 2 + 4 * j)), 1, 0, 0, 0, 16, 4});
    }
  }
  Set(c, kV0, 0);
}

// The palettes of a colour set (a0) built into a buffer (a1) and uploaded to the GS at once, two
// CLUTs per group at the table's blocks moved by a2, each transfer waited for.
void F_001D90F0(lifted::Context& c) {
  const u32 buffer = Lo(c, kA1);
  Frame frame(c, 0x130);
  const u32 sp = frame.Sp();
  W32(sp + 0x70, Lo(c, kA0));
  W32(sp + 0x74, Lo(c, kA2));
  for (u32 a = kStagingBlack; a < kStagingBlack + 0x300; a += 4) {
    lifted::LoopHead(c, game::kPalettes);
    W8(a + 0, 0);
    W8(a + 1, 0);
    W8(a + 2, 0);
    W8(a + 3, 0x80);
  }
  {
    HoldF20 f20(c, sp + 0x120);
    for (u32 g = 0; g < 4; g = R32(sp + 0x78)) {
      lifted::LoopHead(c, game::kPalettes);
      W32(sp + 0x78, g + 1);
      const u32 block = buffer + 0x500 * g;
      for (u32 r = 0; r < 5; ++r) {
        lifted::LoopHead(c, game::kPalettes);
        BaseFloats(sp, R32(sp + 0x70) + 0x40 * g + 0xC * r);
        CallArgs(c, 0x001D9204 - 8, game::kRamp, {sp, block + 0x100 * r});
      }
      const u32 main =
          static_cast<u32>(static_cast<i16>(R32(sp + 0x74) + static_cast<u32>(RS16(game::kClutTable + 4 * g))));
      CallArgs(c, 0x001D9250 - 8, game::kFillUpload, {sp + 0x10, main, 1, 0, 0, 0, 16, 16});
      CallArgs(c, 0x001D9258 - 8, game::kFlushCache, {0});
      CallArgs(c, 0x001D926C - 8, game::kRunLoadImage, {sp + 0x10, block});
      WaitGifIdle(c, 0x001D9280);

      const u32 second =
          static_cast<u32>(static_cast<i16>(R32(sp + 0x74) + static_cast<u32>(RS16(game::kClutTable + 2 + 4 * g))));
      CallArgs(c, 0x001D92F0 - 8, game::kFillUpload, {sp + 0x10, second, 1, 0, 0, 0, 16, 16});
      for (u32 i = 0; i < 0x100; i += 4) {
        lifted::LoopHead(c, game::kPalettes);
        for (u32 b = 0; b < 4; ++b) W8(game::kStaging + i + b, R8(block + 0x400 + i + b));
      }
      CallArgs(c, 0x001D93B0 - 8, game::kFlushCache, {0});
      CallArgs(c, 0x001D93C0 - 8, game::kRunLoadImage, {sp + 0x10, game::kStaging});
      WaitGifIdle(c, 0x001D93D0);
      CallArgs(c, 0x001D940C - 8, game::kOpenSection, {kTexflush, 0, 1, 0});
    }
  }
  Set(c, kV0, 0);
}

// The 20 ramps of a colour set (a0) into a buffer (a1); nothing is uploaded.
void F_001D9450(lifted::Context& c) {
  const u32 set = Lo(c, kA0), buffer = Lo(c, kA1);
  Frame frame(c, 0xA0);
  const u32 sp = frame.Sp();
  {
    HoldF20 f20(c, sp + 0x90);
    for (u32 g = 0; g < 4; ++g) {
      lifted::LoopHead(c, game::kBuildPalettes);
      for (u32 r = 0; r < 5; ++r) {
        lifted::LoopHead(c, game::kBuildPalettes);
        BaseFloats(sp, set + 0x40 * g + 0xC * r);
        CallArgs(c, 0x001D9504 - 8, game::kRamp, {sp, buffer + 0x500 * g + 0x100 * r});
      }
    }
  }
  Set(c, kV0, 0);
  Set(c, kV1, 4);
}

// The panel palettes of a colour set (a0): the 20 ramps into the panel buffer, two CLUT
// transfers per group queued in the menu display chain, and the set copied to the cache.
void F_001D9550(lifted::Context& c) {
  Frame frame(c, 0xD0);
  const u32 sp = frame.Sp();
  {
    HoldF20 f20(c, sp + 0xC0);
    W32(sp + 0x10, Lo(c, kA0));
    for (u32 g = 0; g < 4; ++g) {
      lifted::LoopHead(c, game::kPanelPictures);
      W32(sp + 0x14, 2 * g);
      for (u32 r = 0; r < 5; ++r) {
        lifted::LoopHead(c, game::kPanelPictures);
        BaseFloats(sp, R32(sp + 0x10) + 0x40 * g + 0xC * r);
        CallArgs(c, 0x001D9630 - 8, game::kRamp, {sp, game::kPanelBuffer + 0x500 * g + 0x100 * r});
      }
      CallArgs(c, 0x001D9684 - 8, game::kLinkPicture,
               {game::kPanelBuffer + 0x500 * g, static_cast<u32>(RS16(game::kClutTable + 4 * g)), 1, 0, 0, 0, 16, 16});
      const u32 h = R32(sp + 0x14);
      CallArgs(c, 0x001D96C8 - 8, game::kLinkPicture,
               {kPanelSecond + 0x280 * h, static_cast<u32>(RS16(game::kClutTable + 2 + 2 * h)), 1, 0, 0, 0, 16, 4});
    }
    const u32 set = R32(sp + 0x10);
    for (u32 g = 0; g < 4; ++g) {
      lifted::LoopHead(c, game::kPanelPictures);
      for (u32 r = 0; r < 5; ++r) {
        lifted::LoopHead(c, game::kPanelPictures);
        for (u32 ch = 0; ch < 3; ++ch) {
          const u32 off = 0x40 * g + 0xC * r + 4 * ch;
          W32(game::kColourTableA + off, IntFromFloat(FloatFromInt(R32(set + off))));
        }
      }
    }
  }
  Set(c, kV0, 0);
  Set(c, kV1, 4);
}

// One 64-entry CLUT ramp: a0 = the base colour (three floats), a1 = the 256-byte ramp.
void F_001D9788(lifted::Context& c) {
  const u32 base = Lo(c, kA0);
  u32 pos = Lo(c, kA1);
  Frame frame(c, 0x40);
  const u32 sp = frame.Sp();
  for (u32 ch = 0; ch < 3; ++ch) {
    const u32 v = R32(base + 4 * ch);
    W32(sp + 4 * ch, FloatDiv(FloatAdd(v, kFMinus3), kF38));
    u32 top = FloatAdd(v, kF100);
    if (!FloatBelow(top, kF255)) top = kF255;
    W32(sp + 0x20 + 4 * ch, top);
    W32(sp + 0x20 + 4 * ch, FloatDiv(FloatSub(top, v), kF25));
    W32(sp + 0x10 + 4 * ch, kF3);
  }
  u32 red = 0, blue = 0;
  for (u32 i = 0; i < 64; ++i) {
    lifted::LoopHead(c, kRampLoop);
    if (i == 8 || i == 24 || i == 40 || i == 56) pos += 0x20;
    if (i == 16 || i == 48) pos -= 0x40;
    if (i == 38) {
      for (u32 ch = 0; ch < 3; ++ch) W32(sp + 4 * ch, R32(sp + 0x20 + 4 * ch));
    }
    red = IntFromFloat(R32(sp + 0x10));
    const u32 green = IntFromFloat(R32(sp + 0x14));
    blue = IntFromFloat(R32(sp + 0x18));
    W8(pos + 0, red);
    W8(pos + 1, green);
    W8(pos + 2, blue);
    W8(pos + 3, 0x80);
    for (u32 ch = 0; ch < 3; ++ch) W32(sp + 0x10 + 4 * ch, FloatAdd(R32(sp + 4 * ch), R32(sp + 0x10 + 4 * ch)));
    pos += 4;
  }
  Set(c, kV0, blue);
  Set(c, kV1, red);
  c.fpr[0] = R32(sp + 0x24);
  c.fpr[1] = R32(sp + 0x28);
}

// The machine screen's init: a0 = the cursor's starting row.
void F_001DB8D0(lifted::Context& c) {
  const u32 cursor = Lo(c, kA0);
  Frame frame(c, 0x80);
  const u32 sp = frame.Sp();

  const u32 old = R32(game::kRecordWord440B14);
  if (old != 0) {
    CallArgs(c, 0x001DB914 - 8, game::kRepeatOff, {0, 0, 0x10});
    CallArgs(c, 0x001DB924 - 8, game::kRepeatOff, {0, 0, 0x40});
    const u32 s = R32(old + kSlotField);
    W32(game::kMenuScreenPassA + 4 * s, 0);
    W32(game::kMenuScreenPassB + 4 * s, 0);
    CallArgs(c, 0x001DB94C - 8, game::kHeapFree, {old});
    W32(game::kRecordWord440B14, 0);
  }

  CallFrom(c, 0x001DB958 - 8, game::kScreenSlot);
  const u32 s = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * s, game::kMachineScreen0Update);
  W32(game::kMenuScreenPassB + 4 * s, game::kMachineScreen0Close);

  CallArgs(c, 0x001DB99C - 8, game::kAllocate, {kStateSize, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kRecordWord440B14, r);
  W8(r + kSpare, 0);
  W32(r + kSlotField, s);
  W8(r + kHoldMode, 0);
  W32(r + kOpenStep, 0);
  W8(r + kLoaded, 0);
  W8(r + kClosing, 0);
  W32(r + kCloseStep, 0);
  W8(r + kCloseRequest, 0);
  W32(r + kReentered, R8(game::kInitFlag));

  W32(game::kMenuCursorWord, cursor);
  W8(game::kReloadRequest, 0);
  W32(game::kLoadCategory, 0);
  W32(game::kExtraBlockCountB, 0);
  W32(game::kListRecordCountA, 0);

  RepairAssemblies(c);
  RepairCurrentAssembly(c, r);
  WriteLayouts(c, r);

  CallArgs(c, 0x001DBF18 - 8, game::kFindMessage, {0, 0x19A});
  // game::kMessageTexts1: text of the record after record i: + 76 * i
  const u32 title = game::kMessageTexts1 + 76 * Lo(c, kV0);
  CallArgs(c, 0x001DBF38 - 8, game::kCentreText, {title, sp});
  WriteDialog(r, R32(sp), title);

  CallArgs(c, 0x001DC044 - 8, game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, 0x001DC05C - 8, game::kRepeatOn, {0, 0, 0x40, 20, 10});

  W8(game::kInitFlag, 1);
  W32(game::kCursorCopy, R32(game::kMenuCursorWord));
}

// ---- the machine screen's per-frame update ----

namespace {

// The menu's globals the update reads and writes.
constexpr u32 kSpecialA1 = 0x0041EA94;  // after kSpecialArgs, the a0 words
constexpr u32 kViewPresetA = 0x0043FD1C, kViewPresetB = 0x0043FD20;
constexpr u32 kTargetPartList = 0x748;
constexpr u32 kVariant = 0xA43B, kModelPackEntry = 0xA364, kChecksData = 0xA43C, kAssemblyTexts = 0xA3AA;

// The update's named addresses, each the first instruction of a stretch.
constexpr u32 kPathSelect = 0x001DC0F4, kFirstLoad = 0x001DC11C, kReload = 0x001DC1DC;
constexpr u32 kOpening = 0x001DC2E0, kOpeningOn = 0x001DC2E4, kInputGate = 0x001DC41C;
constexpr u32 kConfirmJump = 0x001DC450, kConfirmSlot = 0x001DC478, kCategoryCheck = 0x001DC47C;
constexpr u32 kSlotCheckA = 0x001DC4E0, kSlotCheckB = 0x001DC52C, kPassedAccept = 0x001DC574;
constexpr u32 kDialogSound = 0x001DC594, kAcceptBlock = 0x001DC5A4, kAcceptSound = 0x001DC5A8;
constexpr u32 kFinish = 0x001DC5C8, kDirectChoice = 0x001DC738, kNavigation = 0x001DC768;
constexpr u32 kNavigationOn = 0x001DC76C, kNextAssembly = 0x001DC848, kNextCopied = 0x001DC8E8;
constexpr u32 kNextDone = 0x001DC928, kPrevAssembly = 0x001DC95C, kPrevCopied = 0x001DCA00;
constexpr u32 kTailStart = 0x001DCA40, kTail = 0x001DCA44, kTailOn = 0x001DCA48, kStateSlot = 0x001DCB18;
constexpr u32 kToSetup = 0x001DCB1C, kToList3 = 0x001DCB54, kToList1 = 0x001DCBB4, kSubmenu1 = 0x001DCBF4;
constexpr u32 kToList2 = 0x001DCC5C, kRecords = 0x001DCCB0, kToPrompt = 0x001DCD30, kTexts = 0x001DCD80;
constexpr u32 kExitKindSet = 0x001DCE2C, kSubmenu2 = 0x001DCE48;
constexpr u32 kExit = 0x001DCEB8, kExitOn = 0x001DCEBC, kFrameCounter = 0x001DCF24;
constexpr u32 kReloadRa = 0x001DCF48, kEpilogue = 0x001DCF4C;

bool UpdateNamed(u32 a) {
  switch (a) {
    case game::kMachineScreen0Update:
    case kPathSelect:
    case kFirstLoad:
    case kReload:
    case kOpening:
    case kOpeningOn:
    case kInputGate:
    case kConfirmJump:
    case kConfirmSlot:
    case kCategoryCheck:
    case kSlotCheckA:
    case kSlotCheckB:
    case kPassedAccept:
    case kDialogSound:
    case kAcceptBlock:
    case kAcceptSound:
    case kFinish:
    case kDirectChoice:
    case kNavigation:
    case kNavigationOn:
    case kNextAssembly:
    case kNextCopied:
    case kNextDone:
    case kPrevAssembly:
    case kPrevCopied:
    case kTailStart:
    case kTail:
    case kTailOn:
    case kStateSlot:
    case kToSetup:
    case kToList3:
    case kToList1:
    case kSubmenu1:
    case kToList2:
    case kRecords:
    case kToPrompt:
    case kTexts:
    case kExitKindSet:
    case kSubmenu2:
    case kExit:
    case kExitOn:
    case kFrameCounter:
    case kReloadRa:
    case kEpilogue:
      return true;
    default:
      return false;
  }
}

// The frame: 256 bytes, the saved registers in their slots.
constexpr u32 kFrameSize = 256, kSaveRa = 0xE0, kSaveF21 = 0xF8, kSaveF20 = 0xF0;
constexpr unsigned kSavedS[] = {kS5, kS4, kS3, kS2, kS1, kS0};
constexpr u32 kSaveS[] = {0xD0, 0xC0, 0xB0, 0xA0, 0x90, 0x80};

constexpr u32 kF130 = 0x43020000, kF460 = 0x43E60000, kF510 = 0x43FF0000;

// What a stretch leads to: the next stretch, a jump through a table (target in a0), or the
// return.
struct Next {
  enum Kind { kStretch, kTable, kReturn } kind;
  u32 at;
};
Next Go(u32 at) { return {Next::kStretch, at}; }

u32 Screen() { return R32(game::kRecordWord440B14); }
u32 CurrentIndex() { return static_cast<u32>(RS8(DataBlock() + kAssemblyIndex)); }
u32 ColourSet() { return DataBlock() + kColourSets + kColourSetStride * CurrentIndex(); }

// Words copied one by one, first word first; each further pass one unit at the stretch's start.
void CopyWords(Context& c, u32 stretch, u32 from, u32 to, u32 n) {
  for (u32 k = 0; k < n; ++k) {
    if (k != 0) lifted::LoopHead(c, stretch);
    W32(to + 4 * k, R32(from + 4 * k));
  }
}

// The epilogue's restores from the frame and sp raised by 256 (ra is reloaded before it).
void RestoreFrame(Context& c) {
  const u32 sp = Sp(c);
  for (u32 k = 0; k < 6; ++k) c.gpr[kSavedS[k]] = R64(sp + kSaveS[k]);
  c.fpr[21] = R32(sp + kSaveF21);
  c.fpr[20] = R32(sp + kSaveF20);
  CloseFrame(c, kFrameSize);
}

Next Prologue(Context& c) {
  const u32 sp = OpenFrame(c, kFrameSize);
  Set(c, kV1, Screen());
  W64(sp + kSaveRa, c.gpr[kRa]);
  for (u32 k = 0; k < 6; ++k) W64(sp + kSaveS[k], c.gpr[kSavedS[k]]);
  W32(sp + kSaveF21, c.fpr[21]);
  W32(sp + kSaveF20, c.fpr[20]);
  const u32 screen = Lo(c, kV1);
  if (RS8(screen + kLoaded) == 0) {
    if (RS32(game::kLoadCategory) == 0) {
      Set(c, kV0, 1);
      CallFrom(c, 0x001DC0DC, game::kPictureStep);
      c.gpr[kRa] = R64(Sp(c) + kSaveRa);
      return Go(kEpilogue);
    }
    Set(c, kV0, 1);
    W8(screen + kLoaded, 1);
    W32(game::kLoadCategory, 0);
  }
  Set(c, kV1, 0x00400000);
  Set(c, kS1, 1);
  Set(c, kS0, game::kInitFlag);
  Set(c, kS4, 0x00400000);
  Set(c, kV0, R8(game::kModeFlag));
  return Go(kPathSelect);
}

Next PathSelect(Context& c) {
  if (R8(game::kModeFlag) == 1) {
    Set(c, kV0, R8(game::kReloadRequest));
    return Go(kReload);
  }
  Set(c, kV1, static_cast<u32>(RS8(Screen() + kClosing)));
  Set(c, kV0, static_cast<u32>(RS8(game::kReloadRequest)));
  return Go(SLo(c, kV1) != 0 ? kReload : kFirstLoad);
}

Next FirstLoad(Context& c) {
  Set(c, kA2, DataBlock());
  if (RS32(game::kLoadCategory) < 14)
    CallArgs(c, 0x001DC144, game::kPartDataStep, {DataBlock() + kAssemblies + kAssemblySize * CurrentIndex()});
  if (RS32(game::kLoadCategory) == 14) {
    CallArgs(c, 0x001DC17C, game::kPanelPictures, {ColourSet()});
    CallFrom(c, 0x001DC184, game::kMachineModel);
    W32(game::kLoadCategory, R32(game::kLoadCategory) + 1);
  }
  if (RS32(game::kLoadCategory) == 15) W32(game::kLoadCategory, 16);
  if (RS32(game::kLoadCategory) == 16) {
    W8(game::kModeFlag, Lo(c, kS1));
    W32(game::kScreenState, 2);
    W32(game::kLoadCategory, 17);
  }
  Set(c, kS5, 0x00400000);
  return Go(kOpening);
}

Next Reload(Context& c) {
  Set(c, kV0, static_cast<u32>(RS8(game::kReloadRequest)));
  Set(c, kS5, 0x00400000);
  if (V0(c) == 0) return Go(kOpening);
  if (RS32(game::kLoadCategory) < 14) CallArgs(c, 0x001DC1FC, game::kPartDataStep, {Screen() + kTargetPartList});
  const i32 n = RS32(game::kLoadCategory);
  if (n > 0) CopyWords(c, kReload, Screen() + kTargetPartList, R32(game::kPartListWord), static_cast<u32>(n));
  if (RS32(game::kLoadCategory) != 14) {
    Set(c, kV0, Screen());
    return Go(kOpeningOn);
  }
  W32(game::kScreenState, 2);
  W8(game::kReloadRequest, 0);
  CopyWords(c, kReload, Screen() + kTargetPartList, R32(game::kPartListWord), 14);
  CallArgs(c, 0x001DC290, game::kVariant, {R32(game::kPartListWord)});
  W8(DataBlock() + kVariant, Lo(c, kV0));
  CallArgs(c, 0x001DC2B0, game::kPackEntry, {R32(game::kMenuPackWord), R8(DataBlock() + kVariant)});
  W32(DataBlock() + kModelPackEntry, Lo(c, kV0));
  CallArgs(c, 0x001DC2D8, game::kPanelPictures, {ColourSet()});
  return Go(kOpening);
}

Next Opening(Context& c) {
  const u32 screen = Screen();
  Set(c, kV1, static_cast<u32>(RS8(screen + kClosing)));
  Set(c, kV0, game::kMenuPadWord);
  if (SLo(c, kV1) != 0) return Go(kInputGate);
  for (u32 i = 0; i < 12; ++i) {
    if (i != 0) lifted::LoopHead(c, kOpeningOn);
    Set(c, kS0, i);
    Set(c, kS1, 0x50 * i);
    Set(c, kS2, 0x480 + 0x30 * i);
    Set(c, kS3, 3 * i);
    if (RS32(Screen() + kOpenStep) != static_cast<i32>(3 * i + 5)) continue;
    CallArgs(c, 0x001DC314, game::kWindow, {Screen() + 0x50 * i});
    if (i - 1 < 10) CallArgs(c, 0x001DC330, game::kBox, {Screen() + 0x480 + 0x30 * i});
  }
  Set(c, kS0, 12);
  Set(c, kS1, 0x50 * 12);
  Set(c, kS2, 0x480 + 0x30 * 12);
  Set(c, kS3, 36);
  const i32 step = RS32(Screen() + kOpenStep);
  if (step == 0 && RS32(Screen() + kReentered) == 0) {
    W8(DataBlock() + 0xA474, 1);
    W32(DataBlock() + 0xA2E4, R32(kViewPresetA));
    W32(DataBlock() + 0xA2E8, R32(kViewPresetB));
  }
  if (RS32(Screen() + kOpenStep) == 15 && RS32(Screen() + kReentered) == 0) {
    CallArgs(c, 0x001DC3B0, game::kFramedWindow, {0});
  }
  if (RS32(Screen() + kOpenStep) == 45) {
    if (RS32(game::kDecided) == 0 && RS8(Screen() + kHoldMode) == 0) W32(game::kScreenState, 2);
    CallArgs(c, 0x001DC404, game::kBar, {Screen() + kBarLayout});
    CallArgs(c, 0x001DC410, game::kShow, {14, 23});
  }
  Set(c, kV0, game::kMenuPadWord);
  return Go(kInputGate);
}

Next InputGate(Context& c) {
  Set(c, kA0, 2);
  Set(c, kV1, R32(game::kScreenState));
  LoadMenuPad(c);
  if (SLo(c, kV1) != 2) return Go(kTailOn);
  if ((c.gpr[kV0] & 0x20000000) == 0) {
    Set(c, kV0, 0x00420000);
    return Go(kNavigation);
  }
  Set(c, kS2, 0x00420000);
  Set(c, kV1, static_cast<u32>(RS8(game::kDialog)));
  LoadMenuPad(c);
  return Go(SLo(c, kV1) != 0 ? kNavigationOn : kConfirmJump);
}

Next ConfirmJump(Context& c) {
  Set(c, kV0, game::kInitFlag);
  Set(c, kA0, R32(game::kMenuCursorWord));
  Set(c, kV1, Lo(c, kA0) < 10 ? 1 : 0);
  Set(c, kV0, 0x00430000);
  if (Lo(c, kV1) == 0) return Go(kTail);
  Set(c, kV0, game::kConfirmTable);
  Set(c, kV1, game::kConfirmTable + 4 * Lo(c, kA0));
  Set(c, kA0, R32(Lo(c, kV1)));
  return {Next::kTable, Lo(c, kA0)};
}

Next CategoryCheck(Context& c) {
  const u32 table = R32(game::kFirstFlags);
  Set(c, kV1, table);
  u32 s = 0;
  while (s < 64 && RS8(table + 0x380 + s) == 0) {
    ++s;
    if (s < 64) lifted::LoopHead(c, kCategoryCheck);
  }
  Set(c, kS0, s);
  Set(c, kA0, 1002);
  if (s != 64) return Go(kAcceptSound);
  Set(c, kV0, 0x00421970);
  Set(c, kV1, static_cast<u32>(RS8(game::kDialog)));
  if (SLo(c, kV1) != 0) {
    LoadMenuPad(c);
    return Go(kTailOn);
  }
  CallArgs(c, 0x001DC4D0, game::kOpenDialog, {Screen() + kDialogLayout});
  Set(c, kA0, 1017);
  return Go(kDialogSound);
}

// The part-slot check: message key 6, then the assembly's empty-slot check.
Next SlotCheck(Context& c, u32 index_site, u32 check_site) {
  Set(c, kS0, DataBlock() + kChecksData);
  CallArgs(c, index_site, game::kFindMessage, {6});
  PutArgs(c, {R32(game::kPartListWord), Lo(c, kS0), Lo(c, kV0)});
  CallFloats(c, check_site, game::kAssemblyCheck, {kF180, kF460});
  Set(c, kA0, Lo(c, kV0));
  if (V0(c) == 1) {
    Set(c, kV0, game::kInitFlag);
    return Go(kPassedAccept);
  }
  Set(c, kV0, 1);
  Set(c, kA0, 1017);
  return Go(kDialogSound);
}

Next PassedAccept(Context& c) {
  Set(c, kV1, game::kMenuPadWord);
  W32(game::kDecided, Lo(c, kA0));
  W32(game::kScreenState, 0);
  PlaySound(c, 0x001DC584, 1002);
  LoadMenuPad(c);
  return Go(kTailOn);
}

Next DialogSound(Context& c) {
  Set(c, kA1, 127);
  CallFrom(c, 0x001DC594, game::kSound);
  LoadMenuPad(c);
  return Go(kTailOn);
}

Next AcceptSound(Context& c) {
  Set(c, kA1, 127);
  CallFrom(c, 0x001DC5A8, game::kSound);
  Set(c, kV1, game::kMenuPadWord);
  Set(c, kA0, game::kInitFlag);
  Set(c, kV0, 1);
  W32(game::kScreenState, 0);
  W32(game::kDecided, 1);
  return Go(kTail);
}

Next Finish(Context& c) {
  Set(c, kS0, DataBlock() + kChecksData);
  c.fpr[20] = kF130;
  c.fpr[21] = kF510;
  CallArgs(c, 0x001DC5E4, game::kFindMessage, {6});
  PutArgs(c, {R32(game::kPartListWord), Lo(c, kS0), Lo(c, kV0)});
  CallFloats(c, 0x001DC5FC, game::kFinishCheck, {FloatMove(c.fpr[20]), FloatMove(c.fpr[21])});
  const i32 result = V0(c);
  Set(c, kV1, game::kInitFlag);
  if (result == -1) return Go(kTail);
  Set(c, kS1, 1);
  Set(c, kV0, R32(game::kExitWord));
  Set(c, kA0, 1017);
  if (V0(c) == 1) return Go(kTail);
  PlaySound(c, 0x001DC620, 1017);
  CallArgs(c, 0x001DC628, game::kFindMessage, {8});
  const i64 product = static_cast<i64>(V0(c)) * 76;
  c.lo = S32(static_cast<u32>(product));
  c.hi = S32(static_cast<u32>(static_cast<u64>(product) >> 32));
  Set(c, kS0, game::kMessageTexts1 + static_cast<u32>(product));
  const u32 sp = Sp(c);
  CallArgs(c, 0x001DC648, game::kCentreText, {Lo(c, kS0), sp + 0x70});
  const u32 centred = R32(sp + 0x70);
  constexpr u32 kF138 = 0x430A0000, kF146 = 0x43120000, kF158 = 0x431E0000, kF166 = 0x43260000;
  constexpr u32 kF170 = 0x432A0000, kF198 = 0x43460000, kF238 = 0x436E0000, kF246 = 0x43760000;
  constexpr u32 kF370 = 0x43B90000, kF502 = 0x43FB0000;
  c.fpr[0] = kF246;
  c.fpr[1] = kF502;
  c.fpr[2] = kF238;
  c.fpr[3] = kF146;
  c.fpr[4] = kF170;
  c.fpr[5] = kF166;
  c.fpr[6] = kF198;
  c.fpr[7] = kF188;
  c.fpr[8] = kF370;
  c.fpr[9] = kF158;
  c.fpr[10] = kF138;
  c.fpr[11] = kF104;
  c.fpr[12] = centred;
  W32(sp + 0x00, kF130);
  W32(sp + 0x04, kF158);
  W32(sp + 0x08, kF510);
  W32(sp + 0x0C, kF246);
  W32(sp + 0x10, kF138);
  W32(sp + 0x14, kF166);
  W32(sp + 0x18, kF502);
  W32(sp + 0x1C, kF238);
  W32(sp + 0x20, kF146);
  W32(sp + 0x24, kF170);
  W32(sp + 0x28, centred);
  W32(sp + 0x2C, kF198);
  W32(sp + 0x30, kF188);
  W32(sp + 0x34, kF246);
  W32(sp + 0x38, kF370);
  W32(sp + 0x3C, kF246);
  W32(sp + 0x40, kF104);
  W32(sp + 0x44, 2);
  W32(sp + 0x48, 100);
  W8(sp + 0x4C, 1);
  W32(sp + 0x50, kDialogLink);
  W32(sp + 0x54, Lo(c, kS0));
  W8(sp + 0x58, 2);
  Set(c, kV1, 2);
  Set(c, kA1, 100);
  CallArgs(c, 0x001DC720, game::kTwoChoice, {sp});
  Set(c, kV1, game::kExitAnswer);
  W32(game::kAnswerRoutine, game::kExitAnswer);
  return Go(kTail);
}

Next DirectChoice(Context& c) {
  PlaySound(c, 0x001DC73C, 1002);
  W32(game::kDecided, 1);
  W32(game::kMenuWordE4, 7);
  W32(game::kScreenState, 0);
  W32(game::kSignal, 1);
  return Go(kTail);
}

Next Navigation(Context& c) {
  if ((R64(game::kMenuPadWord) & 0x40000010) == 0x10 && !DialogOpen()) {
    PlaySound(c, 0x001DC798, 1001);
    const i32 n = RS32(game::kMenuCursorWord) - 1;
    W32(game::kMenuCursorWord, static_cast<u32>(n));
    if (n < 0) W32(game::kMenuCursorWord, 9);
    W32(game::kCursorCopy, R32(game::kMenuCursorWord));
    return Go(kTail);
  }
  if ((R64(game::kMenuPadWord) & 0x40000040) == 0x40 && !DialogOpen()) {
    PlaySound(c, 0x001DC7F0, 1001);
    const i32 n = RS32(game::kMenuCursorWord) + 1;
    W32(game::kMenuCursorWord, static_cast<u32>(n));
    if (n >= 10) W32(game::kMenuCursorWord, 0);
    W32(game::kCursorCopy, R32(game::kMenuCursorWord));
    return Go(kTail);
  }
  if ((R64(game::kMenuPadWord) & 0x48000000) == 0x08000000 && !DialogOpen() && R8(game::kModeFlag) != 0)
    return Go(kNextAssembly);
  if ((R64(game::kMenuPadWord) & 0x44000000) == 0x04000000 && !DialogOpen() && R8(game::kModeFlag) != 0)
    return Go(kPrevAssembly);
  LoadMenuPad(c);
  return Go(kTailOn);
}

// The assembly switch up to its first copy: the index stepped by +1 or -1 with wrap-around, the
// reload started and the new assembly's parts kept in target_part_list.
Next SwitchAssembly(Context& c, u32 stretch, i32 step, u32 next) {
  W32(game::kPreviousAssembly, static_cast<u32>(RS8(DataBlock() + kAssemblyIndex)));
  W8(DataBlock() + kAssemblyIndex, R8(DataBlock() + kAssemblyIndex) + static_cast<u32>(step));
  const i32 n = RS8(DataBlock() + kAssemblyIndex);
  if (step > 0 && n >= 3) W8(DataBlock() + kAssemblyIndex, 0);
  if (step < 0 && n < 0) W8(DataBlock() + kAssemblyIndex, 2);
  W32(game::kScreenState, 0);
  W8(game::kReloadRequest, 1);
  W32(game::kLoadCategory, 0);
  W32(game::kExtraBlockCountB, 0);
  W32(game::kListRecordCountA, 0);
  W32(game::kPartListWord, DataBlock() + kAssemblies + kAssemblySize * CurrentIndex());
  CopyWords(c, stretch, R32(game::kPartListWord), Screen() + kTargetPartList, 14);
  Set(c, kS0, 0xFFFFFFFF);
  return Go(next);
}

// The switch's second copy: the previous assembly's parts over the current record.
Next CopyPrevious(Context& c, u32 stretch, u32 next) {
  const u32 previous = DataBlock() + kAssemblies + kAssemblySize * R32(game::kPreviousAssembly);
  CopyWords(c, stretch, previous, R32(game::kPartListWord), 14);
  Set(c, kS0, 0xFFFFFFFF);
  return Go(next);
}

Next Tail(Context& c) {
  const u64 pad = c.gpr[kV0];
  Set(c, kA0, 0x60000000);
  Set(c, kV1, 0x40000000);
  Set(c, kS0, game::kMenuPadWord);
  if (!DialogOpen() && (pad & 0x60000000) == 0x40000000 && RS32(game::kScreenState) != 0) {
    PlaySound(c, 0x001DCA78, 1003);
    const u32 screen = Screen();
    Set(c, kA1, screen);
    W32(game::kScreenState, 0);
    W8(screen + kClosing, 1);
    W32(game::kDecided, 5);
    W32(game::kSignal, 1);
    W32(game::kMenuWordE4, 0);
    W8(game::kInitFlag, 0);
    W8(game::kModeFlag, 0);
  }
  Set(c, kA0, game::kInitFlag);
  Set(c, kV0, 1);
  Set(c, kA2, R32(game::kDecided));
  Set(c, kS0, game::kInitFlag);
  if (SLo(c, kA2) != 1) return Go(kExitOn);
  const u32 screen = Screen();
  Set(c, kA1, screen);
  Set(c, kV1, 20);
  W32(screen + kCloseStep, R32(screen + kCloseStep) + 1);
  if (RS32(screen + kCloseStep) != 20) return Go(kExitOn);
  Set(c, kV0, R32(game::kMenuCursorWord));
  W32(game::kDecided, 0);
  W32(game::kMachineArg, Lo(c, kV0));
  W32(game::kSignal, Lo(c, kA2));
  W32(game::kMenuCursorWord, 0);
  W8(screen + kCloseRequest, 1);
  Set(c, kV1, R32(game::kMachineArg));
  if (Lo(c, kV1) >= 10) return Go(kExitOn);
  Set(c, kV0, game::kStateTable435350);
  Set(c, kV1, game::kStateTable435350 + 4 * Lo(c, kV1));
  Set(c, kA0, R32(Lo(c, kV1)));
  return {Next::kTable, Lo(c, kA0)};
}

// A hand-over through a task slot: change_code, then the slot's argument and routine words.
Next TaskHandOver(Context& c, u32 code, u32 site, u32 routine) {
  W32(game::kMenuWordE4, code);
  CallFrom(c, site, game::kFreeTask);
  const u32 i = Lo(c, kV0);
  W32(game::kTaskArguments + 4 * i, 0);
  W32(game::kTaskRoutines + 4 * i, routine);
  return Go(kExit);
}

// A hand-over through a special slot; with all five slots in use (index 5) no slot is written.
Next SpecialHandOver(Context& c, u32 code, u32 site, u32 routine, u32 a0) {
  W32(game::kMenuWordE4, code);
  CallFrom(c, site, game::kFreeSpecial);
  const u32 i = Lo(c, kV0);
  if (i >= 5) return Go(kExit);
  if (routine == game::kRecordListsInit) {
    W32(game::kSpecialArguments + 8 * i, 0);
    W32(kSpecialA1 + 8 * i, 0);
    W32(game::kCursorCopy, 0);
    W32(game::kSpecialRoutines + 4 * i, routine);
    W32(game::kCursorCopy + 4, 0);
  } else {
    W32(game::kSpecialArguments + 8 * i, a0);
    W32(game::kSpecialRoutines + 4 * i, routine);
    W32(kSpecialA1 + 8 * i, 0);
  }
  return Go(kExit);
}

// The end of a nested sub-screen: the codes, then this screen's init queued with the row.
Next BackToScreen(Context& c, u32 site, u32 row) {
  W32(game::kMenuWordE4, 1);
  W32(game::kSignal, 1);
  CallFrom(c, site, game::kFreeTask);
  const u32 i = Lo(c, kV0);
  W32(game::kTaskRoutines + 4 * i, game::kMachineInit);
  W32(game::kTaskArguments + 4 * i, row);
  return Go(kReloadRa);
}

Next Submenu1(Context& c) {
  CallArgs(c, 0x001DCBF4, game::kPassObject, {0});
  CallArgs(c, 0x001DCBFC, game::kVsync, {0});
  CallFrom(c, 0x001DCC04, game::kSubmenu1Setup);
  CallFrom(c, 0x001DCC0C, game::kSubmenu1Run);
  CallArgs(c, 0x001DCC14, game::kPassObject, {1});
  return BackToScreen(c, 0x001DCC28, 3);
}

Next RecordsSubmenu(Context& c) {
  CallFrom(c, 0x001DCCB0, game::kHideFramed);
  CallFrom(c, 0x001DCCB8, game::kHideStarts);
  CallArgs(c, 0x001DCCC0, game::kPassObject, {0});
  CallArgs(c, 0x001DCCC8, game::kVsync, {0});
  CallArgs(c, 0x001DCCD0, game::kRecordSubmenu, {DataBlock()});
  CallArgs(c, 0x001DCCD8, game::kPassObject, {1});
  CallFrom(c, 0x001DCCE0, game::kShowFramed);
  CallFrom(c, 0x001DCCE8, game::kShowStarts);
  return BackToScreen(c, 0x001DCCFC, 6);
}

Next TextsSubmenu(Context& c) {
  CallFrom(c, 0x001DCD80, game::kHideFramed);
  CallFrom(c, 0x001DCD88, game::kHideStarts);
  CallArgs(c, 0x001DCD90, game::kPassObject, {0});
  CallArgs(c, 0x001DCD98, game::kVsync, {0});
  const u32 data = DataBlock();
  CallArgs(c, 0x001DCDCC, game::kRunner,
           {0, game::kPlayerName, data + kAssemblyTexts + 48 * static_cast<u32>(RS8(data + kAssemblyIndex))});
  CallArgs(c, 0x001DCDD4, game::kPassObject, {1});
  CallFrom(c, 0x001DCDDC, game::kShowFramed);
  CallFrom(c, 0x001DCDE4, game::kShowStarts);
  return BackToScreen(c, 0x001DCDF8, 7);
}

Next Submenu2(Context& c) {
  CallArgs(c, 0x001DCE48, game::kPassObject, {0});
  CallArgs(c, 0x001DCE50, game::kVsync, {0});
  CallFrom(c, 0x001DCE58, game::kSubmenu2Setup);
  CallFrom(c, 0x001DCE60, game::kSubmenu2Run);
  CallArgs(c, 0x001DCE68, game::kPassObject, {1});
  return BackToScreen(c, 0x001DCE7C, 9);
}

Next ExitOn(Context& c) {
  Set(c, kV1, 5);
  Set(c, kV0, R32(game::kDecided));
  const u32 screen = Screen();
  Set(c, kA0, screen);
  if (V0(c) != 5) return Go(kFrameCounter);
  Set(c, kV1, 20);
  W32(screen + kCloseStep, R32(screen + kCloseStep) + 1);
  if (RS32(screen + kCloseStep) != 20) return Go(kFrameCounter);
  W32(game::kDecided, 0);
  Set(c, kV0, 1);
  W32(game::kMenuCursorWord, 0);
  W8(screen + kCloseRequest, 1);
  CallFrom(c, 0x001DCEEC, game::kFreeTask);
  const u32 i = Lo(c, kV0);
  W32(game::kTaskRoutines + 4 * i, game::kReentryRoutine);
  W32(game::kTaskArguments + 4 * i, R32(game::kEntryChoice));
  return Go(kFrameCounter);
}

Next FrameCounter(Context& c) {
  const u32 screen = Screen();
  Set(c, kA0, screen);
  Set(c, kV0, 99999);
  Set(c, kV1, R32(screen + kOpenStep));
  if (Lo(c, kV1) <= 99999) W32(screen + kOpenStep, Lo(c, kV1) + 1);
  return Go(kReloadRa);
}

// The step of the stretch that starts at pc.
Next RunStretch(Context& c, u32 pc) {
  switch (pc) {
    case game::kMachineScreen0Update: return Prologue(c);
    case kPathSelect: return PathSelect(c);
    case kFirstLoad: return FirstLoad(c);
    case kReload: return Reload(c);
    case kOpening:
      Set(c, kV0, Screen());
      return Go(kOpeningOn);
    case kOpeningOn: return Opening(c);
    case kInputGate: return InputGate(c);
    case kConfirmJump: return ConfirmJump(c);
    case kConfirmSlot: return Go(kCategoryCheck);
    case kCategoryCheck: return CategoryCheck(c);
    case kSlotCheckA: return SlotCheck(c, 0x001DC4EC, 0x001DC50C);
    case kSlotCheckB: return SlotCheck(c, 0x001DC538, 0x001DC558);
    case kPassedAccept: return PassedAccept(c);
    case kDialogSound: return DialogSound(c);
    case kAcceptBlock:
      Set(c, kA0, 1002);
      return Go(kAcceptSound);
    case kAcceptSound: return AcceptSound(c);
    case kFinish: return Finish(c);
    case kDirectChoice: return DirectChoice(c);
    case kNavigation:
      LoadMenuPad(c);
      return Go(kNavigationOn);
    case kNavigationOn: return Navigation(c);
    case kNextAssembly: return SwitchAssembly(c, kNextAssembly, 1, kNextCopied);
    case kNextCopied: return CopyPrevious(c, kNextCopied, kNextDone);
    case kNextDone:
      LoadMenuPad(c);
      return Go(kTailOn);
    case kPrevAssembly: return SwitchAssembly(c, kPrevAssembly, -1, kPrevCopied);
    case kPrevCopied: return CopyPrevious(c, kPrevCopied, kTailStart);
    case kTailStart: return Go(kTail);
    case kTail:
      LoadMenuPad(c);
      return Go(kTailOn);
    case kTailOn: return Tail(c);
    case kStateSlot: return Go(kToSetup);
    case kToSetup: return TaskHandOver(c, 2, 0x001DCB24, game::kSetupInit);
    case kToList3: return SpecialHandOver(c, 7, 0x001DCB5C, game::kRecordListsInit, 0);
    case kToList1: return TaskHandOver(c, 7, 0x001DCBBC, game::kRecordListInit);
    case kSubmenu1: return Submenu1(c);
    case kToList2: return SpecialHandOver(c, 3, 0x001DCC64, game::kListScreen2Init, 4);
    case kRecords: return RecordsSubmenu(c);
    case kToPrompt: return SpecialHandOver(c, 7, 0x001DCD38, game::kPromptInit, 0);
    case kTexts: return TextsSubmenu(c);
    case kExitKindSet:
      W16(game::kRecord0Half22, 90);
      W32(game::kExitKind, 2);
      return Go(kExit);
    case kSubmenu2: return Submenu2(c);
    case kExit:
      Set(c, kS0, game::kInitFlag);
      return Go(kExitOn);
    case kExitOn: return ExitOn(c);
    case kFrameCounter: return FrameCounter(c);
    case kReloadRa:
      c.gpr[kRa] = R64(Sp(c) + kSaveRa);
      return Go(kEpilogue);
    case kEpilogue:
    default:  // (every stretch starts at a named address: the cases above)
      RestoreFrame(c);
      return {Next::kReturn, 0};
  }
}

}  // namespace

// The machine screen's per-frame update (screen pass A): a0, the slot index, is not read; no
// result.
void F_001DC098(lifted::Context& c) {
  StretchEntry entry;
  u32 pc = game::kMachineScreen0Update;
  for (;;) {
    entry.Charge(c, pc, NextNamed(pc, game::kMachineScreen0Close, UpdateNamed));
    const Next next = RunStretch(c, pc);
    if (next.kind == Next::kReturn) return;
    if (next.kind == Next::kStretch) {
      pc = next.at;
      continue;
    }
    u32 at = 0;
    if (!entry.Jump(next.at, game::kMachineScreen0Update, game::kMachineScreen0Close, UpdateNamed, at)) {
      c.gpr[kRa] = R64(Sp(c) + kSaveRa);
      RestoreFrame(c);
      lifted::TailCall(c, next.at);
      return;
    }
    pc = at;
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001D8D90, F_001D8D90, nullptr, 392},
    {0x001D8F18, F_001D8F18, nullptr, 472},
    {0x001D90F0, F_001D90F0, nullptr, 864},
    {0x001D9450, F_001D9450, nullptr, 256},
    {0x001D9550, F_001D9550, nullptr, 568},
    {0x001D9788, F_001D9788, nullptr, 576},
    {0x001D99C8, F_001D99C8, nullptr, 592},
    {0x001D9C18, F_001D9C18, nullptr, 392},
    {0x001D9DA0, F_001D9DA0, nullptr, 704},
    {0x001DA060, F_001DA060, nullptr, 328},
    {0x001DA1A8, F_001DA1A8, nullptr, 104},
    {0x001DA210, F_001DA210, nullptr, 304},
    {0x001DA340, F_001DA340, nullptr, 264},
    {0x001DA448, F_001DA448, nullptr, 616},
    {0x001DA6B0, F_001DA6B0, nullptr, 688},
    {0x001DA960, F_001DA960, nullptr, 752},
    {0x001DAC50, F_001DAC50, nullptr, 104},
    {0x001DACB8, F_001DACB8, nullptr, 1288},
    {0x001DB1C0, F_001DB1C0, nullptr, 1248},
    {0x001DB6A0, F_001DB6A0, nullptr, 152},
    {0x001DB738, F_001DB738, nullptr, 176},
    {0x001DB7E8, F_001DB7E8, nullptr, 232},
    {0x001DB8D0, F_001DB8D0, nullptr, 1992},
    {0x001DC098, F_001DC098, nullptr, 3808},
};
// clang-format on
