// The hub screen's objects and the menus' backdrop vignette (guest 0x1fd698-0x2006ff): the draws of
// the menu model objects (model objects A and B and the hub entry models, one routine family), the
// close of model object A, model object B (init, update, close), the hub sprite object (init, its
// intro and outro steps, draw, close), the backdrop vignette (create, update, draw, clipped draw,
// close, removal), the hub entry models (init, update, close and the state refresh) and the hub
// entry highlight's init and update with its browse animation and chosen-entry sequence.
//
// How these functions are written:
//  - The model draws keep the far-plane distance at sp + 0 and the scratch matrices L and N at
//    sp + 16 and sp + 80 of their frames (192 bytes; 272 for the entry models). Their calls stand
//    at entry + 8, + 16, ... in the order written, the outro projection and its product before
//    the world matrix's calls and the default projection and its product after the mesh; a call
//    skipped keeps its site. The projection's immediates (512.0, 2048.0, 1.0, 65536.0, 0.5) are
//    the code's own.
//  - Model object B's init keeps its two scratch matrices A and B at sp + 0 and sp + 64 of a
//    144-byte frame (the description gives no frame; F_0029E048 and F_001ED958 read them there).
//  - The highlight's update builds the notice dialog's descriptor at sp + 0 and the centred x at
//    sp + 96 of a 112-byte frame (the description gives no frame); the destination points and
//    the init's copy of its two tables are host locals.
//  - The unnamed loops (the highlight init's six entries and fifty trail sprites, the update's
//    passes over the six entries and the fifty trail sprites, the vignette draws' four sprites)
//    charge one unit a pass at the routine's entry.
//  - An init whose slot request is answered -1 creates nothing (it has released its own earlier
//    instance first); one whose heap block is 0 clears the slot's three words again and keeps
//    the pointer word 0. The vignette's create, which does not clear its old slot, takes slot
//    320 itself when the answer is -1: the routines already installed there are its own.
//  - The vignette's clipped draw draws nothing while there is no vignette (0x440ca8 = 0).
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- shared: the menu object table, the services, the hub globals ----

constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kSlotAllocate = 0x001ED820, kHeapAllocate = 0x001ED8E0, kHeapFree = 0x001ED900,
              kMatrixCopy = 0x001ED958, kOpenSection = 0x001ED9D0, kCloseSection = 0x001EECA8,
              kMemoryFill = 0x0029E048, kSprite = 0x001B9228;
constexpr u32 kOutroWord = 0x00441570, kCurrentEntry = 0x00441574, kStartByte = 0x00441578;
constexpr u32 kMenuStateWord = 0x003F8944;
constexpr u32 kTest1 = 0x47, kScissor1 = 0x40;

constexpr u32 k0 = 0x00000000, k05 = 0x3F000000, k1 = 0x3F800000, k128 = 0x43000000, k728 = 0x44360000,
              k1000 = 0x447A0000;

bool Gt(u32 a, u32 b) { return FloatValue(a) > FloatValue(b); }
[[maybe_unused]] bool Lt(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }

// The three routine words of slot s set to 0 (update, draw, close).
void ClearSlot(u32 s) {
  W32(kUpdateWords + 4 * s, 0);
  W32(kDrawWords + 4 * s, 0);
  W32(kCloseWords + 4 * s, 0);
}
void InstallSlot(u32 s, u32 update, u32 draw, u32 close) {
  W32(kUpdateWords + 4 * s, update);
  W32(kDrawWords + 4 * s, draw);
  W32(kCloseWords + 4 * s, close);
}
// The record named by pointer released: its slot's words cleared, the block freed, the word 0.
void Release(Context& c, u32 site, u32 pointer) {
  const u32 record = R32(pointer);
  ClearSlot(R32(record));
  CallArgs(c, site, kHeapFree, {record});
  W32(pointer, 0);
}
bool ValidSlot(u32 s) { return s < 512; }
// The slot of an init: the allocator's answer for `wanted`, or none (-1).
bool TakeSlot(Context& c, u32 site, u32 wanted, u32& s) {
  CallArgs(c, site, kSlotAllocate, {wanted});
  s = Lo(c, kV0);
  return ValidSlot(s);
}
// The record of an init: the heap's block, or 0 with the slot's words cleared again.
u32 TakeRecord(Context& c, u32 site, u32 bytes, u32 s) {
  CallArgs(c, site, kHeapAllocate, {bytes, 0});
  const u32 record = Lo(c, kV0);
  if (record == 0) ClearSlot(s);
  return record;
}
// ((t * k) * t) * t in EE single precision.
[[maybe_unused]] u32 Cube(u32 t, u32 k) { return FloatMul(FloatMul(FloatMul(t, k), t), t); }

// ---- the menu model draws ----

constexpr u32 kLoadScreen = 0x001B84C0, kLoadRows = 0x001B8570, kLoadColour = 0x001B8618, kLoadK = 0x001B8718,
              kPackEntry = 0x001B3470, kMesh = 0x001B8878, kProjection = 0x001B3D90, kProduct = 0x00276810,
              kIdentity = 0x0028A860, kRotate = 0x0028AAF8, kTranslate = 0x0028A7B8;
constexpr u32 kP = 0x003EFD00, kVP = 0x003EFD40, kV = 0x003EFD80, kModelPack = 0x003F8040;
constexpr u32 k512 = 0x44000000, k2048 = 0x45000000, k65536 = 0x47800000;

// The projection at 0x3efd00 from the factors h, v and the near depth, then VP = V x P.
void Project(Context& c, u32 sp, u32 site, u32 h, u32 v, u32 near) {
  W32(sp, k65536);
  Set(c, kA0, kP);
  CallFloats(c, site, kProjection, {k512, h, v, k2048, k2048, k1, near, k1});
  CallArgs(c, site + 8, kProduct, {kVP, kP, kV});
}

struct Model {
  u32 angles, position, r, entry;
};

// Steps 6 to 11 of a model draw: W from the angles and position, N = W x R, L = W x VP, their
// uploads and the model's mesh; sites from `site` on.
void DrawMesh(Context& c, u32 sp, u32 site, const Model& m) {
  const u32 l = sp + 16, n = sp + 80;
  CallArgs(c, site, kIdentity, {l});
  CallArgs(c, site + 8, kRotate, {l, l, m.angles});
  CallArgs(c, site + 16, kTranslate, {l, l, m.position});
  CallArgs(c, site + 24, kProduct, {n, m.r, l});
  CallArgs(c, site + 32, kProduct, {l, kVP, l});
  CallArgs(c, site + 40, kLoadScreen, {l, 1, 0});
  CallArgs(c, site + 48, kLoadRows, {n, 5, 1});
  CallArgs(c, site + 56, kPackEntry, {R32(kModelPack), m.entry});
  CallArgs(c, site + 64, kMesh, {Lo(c, kV0)});
}

// One model object's draw (model objects A and B): the record at pointer, its colour upload
// before or after the depth test, the model of pack entry `entry`, the near-depth constants.
void DrawModelObject(Context& c, u32 entry_address, u32 pointer, bool colour_first, u32 pack_entry, u32 outro_near,
                     u32 default_near) {
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  const u32 e = entry_address;
  u32 record = R32(pointer);
  auto colour = [&](u32 site) { CallArgs(c, site, kLoadColour, {record + 144, 1, 0}); };
  auto test = [&](u32 site) { CallArgs(c, site, kOpenSection, {kTest1, 0x50000, 1, 0}); };
  if (colour_first) {
    colour(e + 8);
    test(e + 16);
  } else {
    test(e + 8);
    colour(e + 16);
  }
  CallArgs(c, e + 24, kLoadK, {record + 80, 1, 0});
  if (RS32(kOutroWord) != 0) Project(c, sp, e + 32, R32(record + 204), R32(record + 200), R32(outro_near));
  DrawMesh(c, sp, e + 48, {record + 160, record + 176, record + 16, pack_entry});
  if (RS32(kOutroWord) != 0) Project(c, sp, e + 120, k1, k05, R32(default_near));
}

// ---- model objects A and B ----

constexpr u32 kPointerA = 0x00440C9C, kPointerB = 0x00440CA0;

// The close of a model object: released once its finished flag +208 is set.
[[maybe_unused]] void CloseModelObject(Context& c, u32 entry_address, u32 pointer) {
  if (R8(R32(pointer) + 208) == 0) return;
  Frame frame(c, 16);
  Release(c, entry_address + 8, pointer);
}

// ---- the hub entry models ----

constexpr u32 kEntryPointer = 0x440CAC;
constexpr u32 kEntryMatrixK = 0x004357D0, kEntryPositions = 0x004358D0, kEntryAngle = 0x0043FEF8;
constexpr u32 kScreenState = 0x003F8640, kPadWord = 0x003F8630, kDialogByte = 0x0042197A;
constexpr u32 kStateRefresh = 0x001FF848, kPlaySound = 0x00198770;

u32 EntryAt(u32 record, u32 i) { return record + 16 + 48 * i; }

}  // namespace

// ---- the menu model draws ----

// Model object A's draw: colour, depth test, K, then the model of pack entry 6.
void F_001FD698(lifted::Context& c) { DrawModelObject(c, 0x001FD698, kPointerA, true, 6, 0x0043FEB8, 0x0043FEBC); }

// Model object B's draw: depth test, colour, K, then the model of pack entry 7.
void F_001FDE30(lifted::Context& c) { DrawModelObject(c, 0x001FDE30, kPointerB, false, 7, 0x0043FEDC, 0x0043FEE0); }

// The hub entry models' draw: depth test and K once, then pack entry 5 for every entry whose state
// is non-zero, each under the outro projection while the hub outro word is set.
void F_001FF598(lifted::Context& c) {
  constexpr u32 e = 0x001FF598;
  Frame frame(c, 272);
  const u32 sp = frame.Sp();
  CallArgs(c, e + 8, kOpenSection, {kTest1, 0x50000, 1, 0});
  CallArgs(c, e + 16, kLoadK, {R32(kEntryPointer) + 368, 1, 0});
  for (u32 i = 0; i < 6; ++i) {
    lifted::LoopHead(c, 0x001FF620);
    const u32 record = R32(kEntryPointer);
    if (RS32(EntryAt(record, i) + 32) == 0) continue;
    if (RS32(kOutroWord) != 0) Project(c, sp, e + 24, R32(record + 472), R32(record + 468), R32(0x0043FF18));
    CallArgs(c, e + 40, kLoadColour, {EntryAt(record, i) + 16, 1, 0});
    DrawMesh(c, sp, e + 48, {record + 432, EntryAt(record, i), record + 304, 5});
    if (RS32(kOutroWord) != 0) Project(c, sp, e + 120, k1, k05, R32(0x0043FF1C));
  }
}

// ---- the hub entry models ----

// Creates the hub entry models in slot 8 with entry a0 marked, the states then taken from the
// current hub entry; v0 = 0.
void F_001FF030(lifted::Context& c) {
  const u32 selected = Lo(c, kA0);
  Frame frame(c, 272);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x001FF064, kMemoryFill, {sp, 0, 64});
  W32(sp + 32, 0xBF800000);
  for (u32 o = 0; o < 64; o += 16) StoreQuad(sp + 64 + o, LoadQuad(kEntryMatrixK + o));
  const u32 old = R32(kEntryPointer);
  for (u32 o = 0; o < 48; o += 4) W32(sp + 128 + o, R32(kEntryPositions + o));
  if (old != 0) Release(c, 0x001FF15C, kEntryPointer);
  u32 s = 0;
  Set(c, kV0, 0);
  if (!TakeSlot(c, 0x001FF168, 8, s)) {
    Set(c, kV0, 0);
    return;
  }
  InstallSlot(s, 0x001FF2F8, 0x001FF598, 0x001FF7B0);
  const u32 record = TakeRecord(c, 0x001FF1B8, 480, s);
  if (record == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(record + 0, s);
  W32(record + 468, k05);
  W32(record + 472, k1);
  W32(kEntryPointer, record);
  W32(record + 448, 0);
  W32(record + 452, 0);
  W32(record + 456, 0);
  CallArgs(c, 0x001FF1F0, kMatrixCopy, {record + 304, sp});
  CallArgs(c, 0x001FF200, kMatrixCopy, {record + 368, sp + 64});
  for (u32 i = 0; i < 6; ++i) {
    lifted::LoopHead(c, 0x001FF230);
    const u32 m = EntryAt(record, i);
    W32(m + 32, 0);
    W32(m + 8, 0x44270000);  // 668.0
    W32(m + 0, FloatFromInt(R32(sp + 128 + 8 * i)));
    W32(m + 24, k0);
    W32(m + 4, FloatFromInt(R32(sp + 132 + 8 * i)));
    W32(m + 20, k0);
    W32(m + 16, k0);
    W32(m + 28, k128);
  }
  W32(record + 444, k1);
  W32(EntryAt(record, selected) + 32, 1);
  W32(record + 20, 0xC3250000);  // -165.0
  W32(kMenuStateWord, 1);
  W32(record + 24, 0x44270000);
  W32(record + 432, R32(kEntryAngle));
  W32(record + 16, k0);
  W32(record + 28, k1);
  W32(record + 436, 0);
  W32(record + 440, 0);
  CallFrom(c, 0x001FF2CC, kStateRefresh);
  Set(c, kV0, 0);
}

// The hub entry models' frame: the outro fade of the current entry, right and left on the pad,
// then each entry's brightening, pulse or dimming while the hub outro word is 0.
void F_001FF2F8(lifted::Context& c) {
  Frame frame(c, 16);
  u32 record = R32(kEntryPointer);
  const u32 count = R32(record + 448);
  if (count < 100000) {
    W32(record + 448, count + 1);
    if (count + 1 == 1) return;
  }
  if (RS32(kOutroWord) != 0 && Gt(R32(record + 468), k0)) {
    const u32 a = EntryAt(record, R32(kCurrentEntry)) + 28;
    const u32 d = FloatSub(R32(a), R32(0x0043FEFC));
    W32(a, Gt(d, k0) ? d : k0);
  }
  if (RS32(kScreenState) == 2) {
    const u32 pad = R16(kPadWord);
    if ((pad & 0x20) != 0 && R8(kDialogByte) == 0) {
      CallArgs(c, 0x001FF3C0, kPlaySound, {1001, 127});
      const u32 next = R32(kCurrentEntry) + 1;
      W32(kCurrentEntry, next);
      if (next == 6) W32(kCurrentEntry, 0);
      CallFrom(c, 0x001FF3E0, kStateRefresh);
    } else {
      lifted::LoopHead(c, 0x001FF3F4);
      if ((pad & 0x80) != 0 && R8(kDialogByte) == 0) {
        CallArgs(c, 0x001FF410, kPlaySound, {1001, 127});
        const u32 was = R32(kCurrentEntry);
        W32(kCurrentEntry, was - 1);
        if (was == 0) W32(kCurrentEntry, 5);
        CallFrom(c, 0x001FF434, kStateRefresh);
      }
    }
  }
  if (RS32(kOutroWord) != 0) return;
  record = R32(kEntryPointer);
  for (u32 i = 0; i < 6; ++i) {
    lifted::LoopHead(c, 0x001FF480);
    const u32 m = EntryAt(record, i);
    const i32 state = RS32(m + 32);
    const u32 r = R32(m + 16);
    auto step = [&](bool up, u32 by) {
      for (u32 o : {16u, 20u, 24u}) W32(m + o, up ? FloatAdd(R32(m + o), by) : FloatSub(R32(m + o), by));
    };
    auto fill = [&](u32 v) {
      for (u32 o : {16u, 20u, 24u}) W32(m + o, v);
    };
    if (state == -1) {
      const u32 floor = R32(0x0043FF14);
      if (Gt(r, floor)) {
        step(false, floor);
      } else {
        fill(k0);
        W32(m + 32, 0);
      }
    } else if (state == 1) {
      if (Gt(R32(0x0043FF00), r)) {
        step(true, R32(0x0043FF04));
      } else {
        fill(k128);
        W32(m + 32, 2);
      }
    } else if (state == 2) {
      if (R32(record + 452) != 0) {
        if (Gt(R32(0x0043FF10), r)) {
          step(true, R32(0x0043FF0C));
        } else {
          W32(record + 452, 0);
        }
      } else if (Gt(r, R32(0x0043FF08))) {
        step(false, R32(0x0043FF0C));
      } else {
        W32(record + 452, 1);
      }
    }
  }
}

// The hub entry models' close: released in the outro once the current entry's alpha is at or
// below the removal threshold.
void F_001FF7B0(lifted::Context& c) {
  if (RS32(kOutroWord) == 0) return;
  const u32 record = R32(kEntryPointer);
  const u32 a = R32(EntryAt(record, R32(kCurrentEntry)) + 28);
  if (Gt(FloatSub(a, R32(0x0043FF20)), k0)) return;
  Frame frame(c, 16);
  Release(c, 0x001FF82C, kEntryPointer);
}

// The six entry states from the current hub entry (1 there, -1 elsewhere), the pulse direction
// cleared; v0 = 0.
void F_001FF848(lifted::Context& c) {
  const u32 record = R32(kEntryPointer);
  const u32 current = R32(kCurrentEntry);
  for (u32 j = 0; j < 6; ++j) {
    lifted::LoopHead(c, 0x001FF860);
    W32(EntryAt(record, j) + 32, j == current ? 1 : 0xFFFFFFFF);
  }
  W32(record + 452, 0);
  Set(c, kV0, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001FD698, F_001FD698, nullptr, 456},
    {0x001FDE30, F_001FDE30, nullptr, 456},
    {0x001FF030, F_001FF030, nullptr, 712},
    {0x001FF2F8, F_001FF2F8, nullptr, 672},
    {0x001FF598, F_001FF598, nullptr, 536},
    {0x001FF7B0, F_001FF7B0, nullptr, 152},
    {0x001FF848, F_001FF848, nullptr, 64},
};
