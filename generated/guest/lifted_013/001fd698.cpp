// The hub screen's objects and the menus' backdrop vignette (guest 0x1fd698-0x2006ff): the draws of
// the menu model objects (model objects A and B and the hub entry models, one routine family), the
// close of model object A, model object B (init, update, close), the hub sprite object (init, its
// intro and outro steps, draw, close), the backdrop vignette (create, update, draw, clipped draw,
// close, removal), the hub entry models (init, update, close and the state refresh) and the hub
// entry highlight's init and update with its browse animation and chosen-entry sequence.
//
// How these functions are written:
//  - The model draws keep the far-plane distance at sp + 0 and the scratch matrices L and N at
//    sp + 16 and sp + 80 of their frames (192 bytes; 272 for the entry models). The projection's
//    immediates (512.0, 2048.0, 1.0, 65536.0, 0.5) are the code's own.
//  - Model object B's init keeps its two scratch matrices A and B at sp + 0 and sp + 64 of a
//    144-byte frame (the game's frame is not known; F_0029E048 and F_001ED958 read them there).
//  - The highlight's update builds the notice dialog's descriptor at sp + 0 and the centred x at
//    sp + 96 of a 112-byte frame (the game's frame is not known); the destination points and the
//    init's copy of its two tables are host locals.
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
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- shared: the menu object table, the services, the hub globals ----

constexpr u32 kTest1 = 0x47, kScissor1 = 0x40;

constexpr u32 k0 = 0x00000000, k05 = 0x3F000000, k1 = 0x3F800000, k128 = 0x43000000, k728 = 0x44360000,
              k1000 = 0x447A0000;

// The three routine words of slot s set to 0 (update, draw, close).
// The record named by pointer released: its slot's words cleared, the block freed, the word 0.
void Release(Context& c, u32 site, u32 pointer) {
  const u32 record = R32(pointer);
  ClearMenuSlot(R32(record));
  CallArgs(c, site, game::kHeapFree, {record});
  W32(pointer, 0);
}
// The slot of an init: the allocator's answer for `wanted`, or none (-1).
bool TakeSlot(Context& c, u32 site, u32 wanted, u32& s) {
  CallArgs(c, site, game::kSlotAllocate, {wanted});
  s = Lo(c, kV0);
  return MenuSlotValid(s);
}
// The record of an init: the heap's block, or 0 with the slot's words cleared again.
u32 TakeRecord(Context& c, u32 site, u32 bytes, u32 s) {
  CallArgs(c, site, game::kAllocate, {bytes, 0});
  const u32 record = Lo(c, kV0);
  if (record == 0) ClearMenuSlot(s);
  return record;
}

// ---- the menu model draws ----

constexpr u32 k512 = 0x44000000, k2048 = 0x45000000, k65536 = 0x47800000;

// The projection at 0x3efd00 from the factors h, v and the near depth, then VP = V x P.
void Project(Context& c, u32 sp, u32 site, u32 h, u32 v, u32 near) {
  W32(sp, k65536);
  Set(c, kA0, game::kViewScreen);
  CallFloats(c, site, game::kProjection, {k512, h, v, k2048, k2048, k1, near, k1});
  CallArgs(c, site + 8, game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView});
}

struct Model {
  u32 angles, position, r, entry;
};

// A model draw's mesh: W from the angles and position, N = W x R, L = W x VP, their
// uploads and the model's mesh; sites from `site` on.
void DrawMesh(Context& c, u32 sp, u32 site, const Model& m) {
  const u32 l = sp + 16, n = sp + 80;
  CallArgs(c, site, game::kIdentity4, {l});
  CallArgs(c, site + 8, game::kRotate, {l, l, m.angles});
  CallArgs(c, site + 16, game::kTranslate, {l, l, m.position});
  CallArgs(c, site + 24, game::kProduct, {n, m.r, l});
  CallArgs(c, site + 32, game::kProduct, {l, game::kWorldToScreen, l});
  CallArgs(c, site + 40, game::kVuPart, {l, 1, 0});
  CallArgs(c, site + 48, game::kVuRows, {n, 5, 1});
  CallArgs(c, site + 56, game::kPackEntry, {R32(game::kPackWord), m.entry});
  CallArgs(c, site + 64, game::kMesh, {Lo(c, kV0)});
}

// One model object's draw (model objects A and B): the record at pointer, its colour upload
// before or after the depth test, the model of pack entry `entry`, the near-depth constants.
void DrawModelObject(Context& c, u32 entry_address, u32 pointer, bool colour_first, u32 pack_entry, u32 outro_near,
                     u32 default_near) {
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  const u32 e = entry_address;
  u32 record = R32(pointer);
  auto colour = [&](u32 site) { CallArgs(c, site, game::kVuColour, {record + 144, 1, 0}); };
  auto test = [&](u32 site) { CallArgs(c, site, game::kOpenSection, {kTest1, 0x50000, 1, 0}); };
  if (colour_first) {
    colour(e + 8);
    test(e + 16);
  } else {
    test(e + 8);
    colour(e + 16);
  }
  CallArgs(c, e + 24, game::kVuBase, {record + 80, 1, 0});
  if (RS32(game::kOutro) != 0) Project(c, sp, e + 32, R32(record + 204), R32(record + 200), R32(outro_near));
  DrawMesh(c, sp, e + 48, {record + 160, record + 176, record + 16, pack_entry});
  if (RS32(game::kOutro) != 0) Project(c, sp, e + 120, k1, k05, R32(default_near));
}

// ---- model objects A and B ----

// The close of a model object: released once its finished flag +208 is set.
void CloseModelObject(Context& c, u32 entry_address, u32 pointer) {
  if (R8(R32(pointer) + 208) == 0) return;
  Frame frame(c, 16);
  Release(c, entry_address + 8, pointer);
}

// ---- the hub sprite object ----

constexpr u32 kTexelsA = 0x00425E48, kTexelsB = 0x00425E58, kColumnsA = 0x00425E68, kColumnsB = 0x00425E70;

// The low byte of the ALPHA doubleword at a set to selector, the rest kept.
void SetSelector(u32 a, u32 selector) { W64(a, (R64(a) & ~u64{0xFF}) | selector); }

// ---- the backdrop vignette ----

// A register section of the menu display list: a0 = register, a1 = its 64-bit value.
void Section(Context& c, u32 site, u32 reg, u64 value, u32 tag, u32 call) {
  PutArgs(c, {reg, 0, tag, call});
  c.gpr[kA1] = value;
  CallFrom(c, site, game::kOpenSection);
}

// A vignette draw's sprites: the alpha from the level, the four sprites from the texel and
// screen tables, the closing RET tag; sites from `site` on.
void VignetteSprites(Context& c, u32 entry, u32 site, u32 texels, u32 screen) {
  const u32 r = R32(game::kVignettePointer);
  W32(r + 76, FloatFromInt(IntFromFloat(R32(r + 116))));
  for (u32 k = 0; k < 4; ++k) {
    lifted::LoopHead(c, entry);
    const u32 v = R32(game::kVignettePointer);
    for (u32 i = 0; i < 4; ++i) W32(v + 16 + 4 * i, R32(texels + 16 * k + 4 * i));
    W32(v + 32, R32(screen + 16 * k));
    W32(v + 36, R32(screen + 16 * k + 4));
    W32(v + 48, R32(screen + 16 * k + 8));
    W32(v + 52, R32(screen + 16 * k + 12));
    CallArgs(c, site, game::kSprite, {0, v + 16, k < 3 ? 1u : 6u});
  }
  CallFrom(c, site + 8, game::kCloseSection);
}

// The vignette record's slot words cleared, the record freed, the pointer word 0.
void RemoveVignette(Context& c, u32 site) {
  Frame frame(c, 16);
  Release(c, site, game::kVignettePointer);
}

// ---- the hub entry models ----

constexpr u32 kEntryPositions = 0x004358D0, kEntryAngle = 0x0043FEF8;

u32 EntryAt(u32 record, u32 i) { return record + 16 + 48 * i; }

// ---- the hub entry highlight ----

constexpr u32 kSpriteTexels = 0x00435900, kSpriteBoxes = 0x00435960;
constexpr u32 kDestinations = 0x004359C0;
constexpr u32 kMessageSize = 76;
// Record offsets.
constexpr u32 kCounter = 0x1510, kFlightFrames = 0x1514, kAccumulators = 0x1518, kStates = 0x1530,
              kBoxes = 0x1548, kSteps = 0x15A8, kTargets = 0x15D8, kOpen = 0x1638, kTrailPlaced = 0x1650,
              kStartTimes = 0x1654, kArrivals = 0x171C, kMode = 0x1720, kNewTarget = 0x1750, kFinished = 0x1751;
// MenuSpriteBlock fields.
constexpr u32 kX0 = 16, kY0 = 20, kZ0 = 24, kX1 = 32, kY1 = 36, kZ1 = 40, kR = 48, kG = 52, kB = 56, kA = 60,
              kBlend = 72;

u32 EntrySprite(u32 record, u32 j) { return record + 0x10 + 96 * j; }
u32 TrailSprite(u32 record, u32 k) { return record + 0x250 + 96 * k; }

// The box of sprite s set to x0, y0, x1, y1.
void SetBox(u32 s, u32 x0, u32 y0, u32 x1, u32 y1) {
  W32(s + kX0, x0);
  W32(s + kY0, y0);
  W32(s + kX1, x1);
  W32(s + kY1, y1);
}

// The browse phase: the alpha pass, then the box pass over the six entries.
void Browse(Context& c, u32 entry, u32 record) {
  const u32 alpha_step = R32(0x0043FF38);
  for (u32 j = 0; j < 6; ++j) {
    lifted::LoopHead(c, entry);
    const i32 state = RS32(record + kStates + 4 * j);
    const u32 s = EntrySprite(record, j), acc = record + kAccumulators + 4 * j;
    if (state == 1) {
      if (!FloatBelow(R32(s + kA), 0x42CC0000)) {  // 102.0
        W32(s + kA, k128);
      } else {
        const u32 v = FloatAdd(R32(acc), alpha_step);
        W32(acc, v);
        W32(s + kA, FloatFromInt(IntFromFloat(v)));
      }
    } else if (state == -1) {
      if (!FloatAbove(R32(s + kA), 0x41C80000)) {  // 25.0
        W32(s + kA, k0);
      } else {
        const u32 v = FloatSub(R32(acc), alpha_step);
        W32(acc, v);
        W32(s + kA, FloatFromInt(IntFromFloat(v)));
      }
    }
  }
  for (u32 j = 0; j < 6; ++j) {
    lifted::LoopHead(c, entry);
    const i32 state = RS32(record + kStates + 4 * j);
    const u32 s = EntrySprite(record, j), t = record + kOpen + 4 * j, box = record + kBoxes + 16 * j;
    const u32 x0 = FloatFromInt(R32(box)), y0 = FloatFromInt(R32(box + 4)), x1 = FloatFromInt(R32(box + 8)),
              y1 = FloatFromInt(R32(box + 12));
    auto formula = [&](u32 open) {
      const u32 closed = FloatSub(k1, open);
      const u32 w = FloatMul(FloatMul(closed, 0x431F0000), k05);  // 159.0
      const u32 h = FloatMul(FloatMul(closed, 0x41C00000), k05);  // 24.0
      SetBox(s, FloatAdd(x0, w), FloatAdd(y0, h), FloatSub(x1, w), FloatSub(y1, h));
    };
    if (state == 1) {
      if (FloatBelow(R32(t), R32(0x0043FF40))) {
        const u32 v = FloatAdd(R32(t), R32(0x0043FF3C));
        W32(t, v);
        formula(v);
      } else {
        SetBox(s, x0, y0, x1, y1);
      }
    } else if (state == -1) {
      if (!FloatAbove(R32(t), R32(0x0043FF44))) {
        W32(record + kStates + 4 * j, 0);
        W32(t, k0);
      } else {
        const u32 v = FloatSub(R32(t), R32(0x0043FF3C));
        W32(t, v);
        formula(v);
      }
    }
  }
}

// The fade-out of the chosen entry and its trail with the given steps (alpha, R, G, B): the
// steps are read through step(), afresh at each use.
template <typename Step>
void FadeOut(Context& c, u32 entry, u32 record, Step step) {
  const u32 e = EntrySprite(record, R32(game::kHubItem)) + kA;
  const u32 a = FloatSub(R32(e), step(0));
  W32(e, FloatAbove(a, k0) ? a : k0);
  for (u32 k = 0; k < 50; ++k) {
    lifted::LoopHead(c, entry);
    const u32 t = TrailSprite(R32(game::kHubCursor), k);
    const u32 r = FloatSub(R32(t + kR), step(1));
    if (FloatAbove(r, k0)) {
      W32(t + kR, r);
      W32(t + kG, FloatSub(R32(t + kG), step(2)));
      W32(t + kB, FloatSub(R32(t + kB), step(3)));
    } else {
      W32(t + kB, k0);
      W32(t + kR, k0);
      W32(t + kG, k0);
      W8(R32(game::kHubCursor) + kFinished, 1);
    }
  }
}

// The chosen-entry phase by the mode word; points are the six destination points (x, y).
void Chosen(Context& c, u32 entry, u32 record, const u32 (&points)[12]) {
  const i32 mode = RS32(record + kMode);
  if (mode == 1) {
    FadeOut(c, entry, record, [](u32 i) { return R32(R32(game::kHubCursor) + 0x173C + 4 * i); });
    return;
  }
  if (mode == 2) {
    FadeOut(c, entry, record, [](u32 i) { return R32(i == 0 ? 0x0043FF48 : 0x0043FF4C); });
    return;
  }
  if (mode != 0) return;
  const u32 current = R32(game::kHubItem);
  const u32 px = points[2 * current], py = points[2 * current + 1];
  constexpr u32 k10 = 0x41200000, k50 = 0x42480000;
  for (u32 j = 0; j < 6; ++j) {
    lifted::LoopHead(c, entry);
    if (RS32(record + kStates + 4 * j) != 1) continue;
    const u32 s = EntrySprite(record, j), box = record + kBoxes + 16 * j, step = record + kSteps + 8 * j,
              target = record + kTargets + 16 * j;
    if (R8(record + kNewTarget) != 0) {
      const i32 bx0 = RS32(box), by0 = RS32(box + 4), bx1 = RS32(box + 8), by1 = RS32(box + 12);
      W32(target, px);
      W32(target + 4, py);
      W32(target + 8, FloatAdd(FloatFromInt(static_cast<u32>(bx1 - bx0)), px));
      W32(target + 12, FloatAdd(FloatFromInt(static_cast<u32>(by1 - by0)), py));
      W32(step, FloatDiv(FloatSub(FloatFromInt(static_cast<u32>(bx0)), px), k10));
      W32(step + 4, FloatDiv(FloatSub(FloatFromInt(static_cast<u32>(by0)), py), k10));
      W8(record + kNewTarget, 0);
    }
    const u32 dx = R32(step), dy = R32(step + 4);
    const u32 sx = FloatDiv(dx, k50), sy = FloatDiv(dy, k50);
    const u32 tx0 = R32(target), ty0 = R32(target + 4), tx1 = R32(target + 8), ty1 = R32(target + 12);
    const u32 moved = FloatSub(R32(s + kX0), dx);
    if (FloatBelow(tx0, moved)) {
      SetBox(s, moved, FloatSub(R32(s + kY0), dy), FloatSub(R32(s + kX1), dx), FloatSub(R32(s + kY1), dy));
    } else {
      SetBox(s, tx0, ty0, tx1, ty1);
    }
    const bool placed = R32(record + kTrailPlaced) != 0;
    for (u32 k = 0; k < 50; ++k) {
      lifted::LoopHead(c, entry);
      const u32 t = TrailSprite(record, k);
      if (!placed) {
        for (u32 o = 0; o < 16; o += 4) W32(t + o, R32(s + o));
        const u32 f = FloatFromInt(10 * k);
        SetBox(t, FloatAdd(R32(s + kX0), FloatMul(f, sx)), FloatAdd(R32(s + kY0), FloatMul(f, sy)),
               FloatAdd(R32(s + kX1), FloatMul(f, sx)), FloatAdd(R32(s + kY1), FloatMul(f, sy)));
      } else {
        const u32 d = FloatSub(R32(t + kX0), dx);
        if (!FloatAbove(d, tx0)) {
          SetBox(t, tx0, ty0, tx1, ty1);
          W32(record + kArrivals, R32(record + kArrivals) + 1);
        } else {
          SetBox(t, d, FloatSub(R32(t + kY0), dy), FloatSub(R32(t + kX1), dx), FloatSub(R32(t + kY1), dy));
        }
      }
    }
    if (!placed) W32(record + kTrailPlaced, 1);
  }
  W32(record + kFlightFrames, R32(record + kFlightFrames) + 1);
}

}  // namespace

// ---- model objects A and B, and their draws ----

// Model object A's draw: colour, depth test, K, then the model of pack entry 6.
void F_001FD698(lifted::Context& c) {
  DrawModelObject(c, 0x001FD698, game::kHubCenterModelWord, true, 6, 0x0043FEB8, 0x0043FEBC);
}

// Model object A's close: released once its finished flag is set.
void F_001FD860(lifted::Context& c) { CloseModelObject(c, game::kCenterClose, game::kHubCenterModelWord); }

// Creates model object B in slot 1 (a live one released first), faded in at depth 728.0, or
// from 1000.0 in a direct start.
void F_001FD8C8(lifted::Context& c) {
  constexpr u32 e = 0x001FD8C8;
  Frame frame(c, 144);
  const u32 a = frame.Sp(), b = frame.Sp() + 64;
  CallArgs(c, e + 8, game::kFill, {a, 0, 64});
  W32(a + 32, 0xBF800000);  // -1.0
  for (u32 o = 0; o < 64; o += 16) StoreQuad(b + o, LoadQuad(0x00435830 + o));
  if (R32(game::kHubModelWord) != 0) Release(c, e + 16, game::kHubModelWord);
  u32 s = 0;
  if (!TakeSlot(c, e + 24, 1, s)) return;
  MenuSlotRoutines(s, 0x001FDAC8, 0x001FDE30, 0x001FDFF8);
  const u32 r = TakeRecord(c, e + 32, 224, s);
  if (r == 0) return;
  W32(game::kHubModelWord, r);
  W8(r + 208, 0);
  W32(r + 0, s);
  W32(r + 200, k05);
  W32(r + 192, 0);
  W32(r + 196, 0);
  W32(r + 204, k1);
  CallArgs(c, e + 40, game::kCopyMatrix, {r + 16, a});
  CallArgs(c, e + 48, game::kCopyMatrix, {r + 80, b});
  W32(r + 172, k1);
  W32(r + 184, k728);
  W32(r + 152, k0);
  W32(r + 148, k0);
  W32(r + 144, k0);
  W32(r + 156, k128);
  W32(r + 176, k0);
  W32(r + 180, k0);
  W32(r + 188, k1);
  W32(r + 160, k0);
  W32(r + 164, k0);
  W32(r + 168, k0);
  if (RS8(game::kReentry) != 0) {
    W32(r + 192, 1000);
    W32(r + 184, k1000);
  }
  W32(game::kCreatedFlag, 1);
}

// Model object B's frame: the outro's projection factors and alpha while the hub outro word is
// set, the fade-in of a direct or a timed start, then the frame counter.
void F_001FDAC8(lifted::Context& c) {
  const u32 r = R32(game::kHubModelWord);
  if (RS32(game::kOutro) != 0) {
    const u32 t = FloatFromInt(R32(r + 196));
    if (FloatAbove(FloatAdd(Cube(t, R32(0x0043FEC0)), k05), k0)) {
      W32(r + 200, FloatAdd(Cube(t, R32(0x0043FEC4)), k05));
    } else {
      W8(r + 208, 1);
      W32(r + 200, k0);
    }
    W32(r + 204, FloatAdd(Cube(t, R32(0x0043FEC8)), k1));
    const u32 d = FloatSub(R32(r + 156), R32(0x0043FECC));
    W32(r + 156, FloatAbove(d, k0) ? d : k0);
    W32(r + 196, R32(r + 196) + 1);
  }
  const u32 counter = R32(r + 192);
  if (RS8(game::kReentry) != 0) {
    const u32 z = FloatAdd(R32(r + 184), R32(0x0043FED4));
    W32(r + 184, FloatAbove(z, k728) ? z : k728);
    const u32 step = R32(0x0043FED8);
    const u32 v = FloatAdd(R32(r + 144), step);
    if (FloatBelow(v, k128)) {
      W32(r + 144, v);
      W32(r + 148, FloatAdd(R32(r + 148), step));
      W32(r + 152, FloatAdd(R32(r + 152), step));
    } else {
      for (u32 o : {144u, 148u, 152u}) W32(r + o, k128);
    }
  } else if (counter < 25) {
    const u32 step = R32(0x0043FED0);
    for (u32 o : {144u, 148u, 152u}) W32(r + o, FloatAdd(R32(r + o), step));
  } else if (counter == 25) {
    for (u32 o : {144u, 148u, 152u}) W32(r + o, k128);
  }
  if (counter <= 9999) W32(r + 192, counter + 1);
}

// Model object B's draw: depth test, colour, K, then the model of pack entry 7.
void F_001FDE30(lifted::Context& c) {
  DrawModelObject(c, 0x001FDE30, game::kHubModelWord, false, 7, 0x0043FEDC, 0x0043FEE0);
}

// Model object B's close: released once its finished flag is set.
void F_001FDFF8(lifted::Context& c) { CloseModelObject(c, 0x001FDFF8, game::kHubModelWord); }

// ---- the hub sprite object ----

// Creates the hub sprite object in slot 321 (a live one released first), its update word the
// guest address 0x1fe1d8.
void F_001FE060(lifted::Context& c) {
  constexpr u32 e = 0x001FE060;
  Frame frame(c, 16);
  if (R32(game::kSpritePointer) != 0) Release(c, e + 8, game::kSpritePointer);
  u32 s = 0;
  if (!TakeSlot(c, e + 16, 321, s)) return;
  MenuSlotRoutines(s, 0x001FE1D8, 0x001FE670, 0x001FE8C0);
  const u32 r = TakeRecord(c, e + 24, 240, s);
  if (r == 0) return;
  W32(r + 0, s);
  W32(r + 208, 0);
  W32(r + 212, 0);
  W32(r + 144, 0);
  W32(r + 192, 1);
  W32(r + 228, k0);
  W32(r + 216, k1);
  W32(game::kSpritePointer, r);
  W64(r + 128, R64(0x003F7E00));
  W64(r + 136, R64(0x003F7E08));
  W64(r + 176, R64(0x003F7E10));
  W64(r + 184, R64(0x003F7E18));
  W32(r + 224, 0x43B00000);  // 352.0
  W32(game::kCreatedFlag, 1);
  W32(r + 56, k1);
  W32(r + 72, k128);
  W32(r + 220, 0x42C00000);  // 96.0
  W32(r + 36, 0x42C00000);
  W32(r + 40, k1);
  W32(r + 52, 0x43B00000);
  W32(r + 64, k128);
  W32(r + 68, k128);
  W32(r + 76, k0);
}

// The hub sprite object's outro step: the band closes onto line 224, the alpha falls, the
// sprites spread by 10 columns.
void F_001FE1E0(lifted::Context& c) {
  constexpr u32 k192 = 0x43400000, k224 = 0x43600000, k10 = 0x41200000;
  const u32 r = R32(game::kSpritePointer);
  const u32 count = R32(r + 212), t = FloatFromUnsigned(count);
  if (FloatBelow(FloatAdd(Cube(t, R32(0x0043FEE4)), k192), k224)) {
    W32(r + 220, FloatAdd(Cube(t, R32(0x0043FEE8)), k192));
  } else {
    W32(r + 220, k224);
  }
  const u32 b = FloatSub(R32(r + 224), R32(0x0043FEEC));
  W32(r + 224, FloatAbove(b, k224) ? b : k224);
  const u32 a = FloatSub(R32(r + 76), R32(0x0043FEF0));
  W32(r + 76, FloatAbove(a, k0) ? a : k0);
  W32(r + 212, count + 1);
  W32(r + 228, FloatAdd(R32(r + 228), k10));
  const u32 intro = R32(r + 208);
  if (intro <= 9999) W32(r + 208, intro + 1);
}

// The hub sprite object's intro step: the alpha rises from 1 to 128 while the band narrows from
// lines 96..352 to 192..256.
void F_001FE3C8(lifted::Context& c) {
  constexpr u32 k192 = 0x43400000, k256 = 0x43800000, k96 = 0x42C00000, k352 = 0x43B00000;
  constexpr u32 kRise = 0x3CC00000, kFall = 0xBCC00000, kAlphaRise = 0x3EFE0000;  // 0.0234375, 0.49609375
  const u32 r = R32(game::kSpritePointer);
  const u32 count = R32(r + 208), t = FloatFromUnsigned(count);
  if (FloatBelow(R32(r + 220), k192)) {
    const u32 v = FloatAdd(Cube(t, kRise), k96);
    W32(r + 220, FloatAbove(v, k192) ? k192 : v);
  }
  if (FloatAbove(R32(r + 224), k256)) {
    const u32 v = FloatAdd(Cube(t, kFall), k352);
    W32(r + 224, FloatBelow(v, k256) ? k256 : v);
  }
  if (FloatBelow(R32(r + 216), k128)) {
    const u32 v = FloatAdd(FloatMul(FloatMul(t, kAlphaRise), t), k1);
    W32(r + 216, v);
    if (!FloatAbove(v, k128)) {
      W32(r + 76, v);
    } else {
      W32(r + 216, k128);
      W32(r + 76, k128);
    }
  } else {
    W32(r + 76, R32(r + 216));
  }
  if (count <= 9999) W32(r + 208, count + 1);
}

// The hub sprite object's draw: a CALL section setting TEST_1, then the four sprites of the band
// in the packet area, the fourth closing the section with its RET tag.
void F_001FE670(lifted::Context& c) {
  constexpr u32 e = 0x001FE670;
  Frame frame(c, 16);
  Section(c, e + 8, kTest1, 0x30000, 5, 1);
  u32 r = R32(game::kSpritePointer);
  W8(r + 88, 1);
  W32(r + 36, R32(r + 220));
  W32(r + 52, R32(r + 224));
  const u32 d = R32(r + 228);
  auto texels = [&](u32 from) {
    for (u32 i = 0; i < 4; ++i) W32(r + 16 + 4 * i, R32(from + 4 * i));
  };
  SetSelector(r + 80, 0x42);
  W8(r + 84, 0);
  texels(kTexelsA);
  W32(r + 32, FloatSub(R32(kColumnsA), d));
  W32(r + 48, FloatAdd(d, R32(kColumnsA + 4)));
  CallArgs(c, e + 16, game::kSprite, {5, r + 16, 1});
  r = R32(game::kSpritePointer);
  texels(kTexelsB);
  W32(r + 32, FloatSub(R32(kColumnsB), d));
  W32(r + 48, FloatAdd(d, R32(kColumnsB + 4)));
  CallArgs(c, e + 24, game::kSprite, {5, r + 16, 1});
  r = R32(game::kSpritePointer);
  SetSelector(r + 80, 0x44);
  W8(r + 84, 0);
  W8(r + 88, 1);
  texels(kTexelsA);
  W32(r + 32, FloatSub(R32(kColumnsA), FloatAdd(d, d)));
  W32(r + 48, FloatSub(R32(kColumnsA + 4), d));
  CallArgs(c, e + 32, game::kSprite, {4, r + 16, 1});
  r = R32(game::kSpritePointer);
  texels(kTexelsB);
  W32(r + 32, R32(kColumnsB));
  W32(r + 48, FloatAdd(d, R32(kColumnsB + 4)));
  CallArgs(c, e + 40, game::kSprite, {4, r + 16, 6});
}

// The hub sprite object's close: in the outro, released once the band's top edge plus the margin
// reaches line 224.
void F_001FE8C0(lifted::Context& c) {
  if (RS32(game::kOutro) == 0) return;
  const u32 r = R32(game::kSpritePointer);
  if (FloatBelow(FloatAdd(R32(r + 220), R32(0x0043FEF4)), 0x43600000)) return;  // 224.0
  Frame frame(c, 16);
  Release(c, 0x001FE8C8, game::kSpritePointer);
}

// ---- the backdrop vignette ----

// Creates the backdrop vignette in slot 320 (a live record freed first, its slot words left).
void F_001FE948(lifted::Context& c) {
  constexpr u32 e = 0x001FE948;
  Frame frame(c, 16);
  if (R32(game::kVignettePointer) != 0) {
    CallArgs(c, e + 8, game::kHeapFree, {R32(game::kVignettePointer)});
    W32(game::kVignettePointer, 0);
  }
  CallArgs(c, e + 16, game::kSlotAllocate, {320});
  u32 s = Lo(c, kV0);
  if (!MenuSlotValid(s)) s = 320;
  MenuSlotRoutines(s, 0x001FEA68, 0x001FEAE0, 0x001FEF68);
  const u32 r = TakeRecord(c, e + 24, 128, s);
  if (r == 0) return;
  W32(game::kVignettePointer, r);
  W8(r + 120, 0);
  W32(r + 116, k0);
  W32(r + 0, s);
  W32(r + 112, 0);
  W8(r + 88, 1);
  W32(r + 56, k1);
  W32(r + 72, k128);
  W32(r + 40, k1);
  SetSelector(r + 80, 0x42);
  W32(r + 64, k128);
  W32(r + 68, k128);
  W32(game::kCreatedFlag, 1);
  W8(r + 84, 0);
}

// The vignette's frame: after the first, the level rises by 2.0 up to 64.0 unless the menu is
// being left.
void F_001FEA68(lifted::Context& c) {
  const u32 r = R32(game::kVignettePointer);
  const u32 count = R32(r + 112);
  if (count < 100000) {
    W32(r + 112, count + 1);
    if (count + 1 == 1) return;
  }
  if (R32(game::kExitWord) != 0) return;
  const u32 v = FloatAdd(R32(r + 116), 0x40000000);  // 2.0
  W32(r + 116, FloatAbove(v, 0x42800000) ? 0x42800000 : v);  // 64.0
}

// The vignette's draw: a CALL section setting TEST_1, the four sprites, a RET tag.
void F_001FEAE0(lifted::Context& c) {
  constexpr u32 e = 0x001FEAE0;
  Frame frame(c, 16);
  Section(c, e + 8, kTest1, 0x31001, 5, 1);
  VignetteSprites(c, e, e + 16, 0x00425E78, 0x00425EB8);
}

// The vignette's draw behind a modal dialog: clipped to the dialog's rectangle by SCISSOR_1,
// which is set back to the full area afterwards; nothing while there is no vignette.
void F_001FECA0(lifted::Context& c) {
  constexpr u32 e = 0x001FECA0;
  if (R32(game::kVignettePointer) == 0) return;
  Frame frame(c, 16);
  const u64 scissor = u64{R32(game::kInnerLeft) & 0x7FF} | u64{R32(game::kInnerRight) & 0x7FF} << 16 |
                      u64{static_cast<u32>(RS32(game::kInnerTop) / 2) & 0x7FF} << 32 |
                      u64{static_cast<u32>(RS32(game::kInnerBottom) / 2) & 0x7FF} << 48;
  Section(c, e + 8, kScissor1, scissor, 1, 0);
  Section(c, e + 16, kTest1, 0x30000, 5, 1);
  VignetteSprites(c, e, e + 24, 0x00425EF8, 0x00425F38);
  Section(c, e + 40, kScissor1, 0x00DF0000027F0000ull, 1, 0);
}

// The vignette's close: released once its request byte is set.
void F_001FEF68(lifted::Context& c) {
  if (R8(R32(game::kVignettePointer) + 120) == 0) return;
  RemoveVignette(c, 0x001FEF70);
}

// Removes the vignette, if there is one, whatever its request byte.
void F_001FEFD0(lifted::Context& c) {
  if (R32(game::kVignettePointer) == 0) return;
  RemoveVignette(c, 0x001FEFD8);
}

// ---- the hub entry models ----

// Creates the hub entry models in slot 8 with entry a0 marked, the states then taken from the
// current hub entry; v0 = 0.
void F_001FF030(lifted::Context& c) {
  const u32 selected = Lo(c, kA0);
  Frame frame(c, 272);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x001FF064, game::kFill, {sp, 0, 64});
  W32(sp + 32, 0xBF800000);
  for (u32 o = 0; o < 64; o += 16) StoreQuad(sp + 64 + o, LoadQuad(game::kPresetData + o));
  const u32 old = R32(game::kEntryPointer);
  for (u32 o = 0; o < 48; o += 4) W32(sp + 128 + o, R32(kEntryPositions + o));
  if (old != 0) Release(c, 0x001FF15C, game::kEntryPointer);
  u32 s = 0;
  Set(c, kV0, 0);
  if (!TakeSlot(c, 0x001FF168, 8, s)) {
    Set(c, kV0, 0);
    return;
  }
  MenuSlotRoutines(s, 0x001FF2F8, 0x001FF598, 0x001FF7B0);
  const u32 record = TakeRecord(c, 0x001FF1B8, 480, s);
  if (record == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(record + 0, s);
  W32(record + 468, k05);
  W32(record + 472, k1);
  W32(game::kEntryPointer, record);
  W32(record + 448, 0);
  W32(record + 452, 0);
  W32(record + 456, 0);
  CallArgs(c, 0x001FF1F0, game::kCopyMatrix, {record + 304, sp});
  CallArgs(c, 0x001FF200, game::kCopyMatrix, {record + 368, sp + 64});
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
  W32(game::kCreatedFlag, 1);
  W32(record + 24, 0x44270000);
  W32(record + 432, R32(kEntryAngle));
  W32(record + 16, k0);
  W32(record + 28, k1);
  W32(record + 436, 0);
  W32(record + 440, 0);
  CallFrom(c, 0x001FF2CC, game::kStateRefresh);
  Set(c, kV0, 0);
}

// The hub entry models' frame: the outro fade of the current entry, right and left on the pad,
// then each entry's brightening, pulse or dimming while the hub outro word is 0.
void F_001FF2F8(lifted::Context& c) {
  Frame frame(c, 16);
  u32 record = R32(game::kEntryPointer);
  const u32 count = R32(record + 448);
  if (count < 100000) {
    W32(record + 448, count + 1);
    if (count + 1 == 1) return;
  }
  if (RS32(game::kOutro) != 0 && FloatAbove(R32(record + 468), k0)) {
    const u32 a = EntryAt(record, R32(game::kHubItem)) + 28;
    const u32 d = FloatSub(R32(a), R32(0x0043FEFC));
    W32(a, FloatAbove(d, k0) ? d : k0);
  }
  if (RS32(game::kScreenState) == 2) {
    const u32 pad = R16(game::kMenuPadWord);
    if ((pad & 0x20) != 0 && R8(game::kDialog) == 0) {
      PlaySound(c, 0x001FF3C0, 1001);
      const u32 next = R32(game::kHubItem) + 1;
      W32(game::kHubItem, next);
      if (next == 6) W32(game::kHubItem, 0);
      CallFrom(c, 0x001FF3E0, game::kStateRefresh);
    } else {
      lifted::LoopHead(c, 0x001FF3F4);
      if ((pad & 0x80) != 0 && R8(game::kDialog) == 0) {
        PlaySound(c, 0x001FF410, 1001);
        const u32 was = R32(game::kHubItem);
        W32(game::kHubItem, was - 1);
        if (was == 0) W32(game::kHubItem, 5);
        CallFrom(c, 0x001FF434, game::kStateRefresh);
      }
    }
  }
  if (RS32(game::kOutro) != 0) return;
  record = R32(game::kEntryPointer);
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
      if (FloatAbove(r, floor)) {
        step(false, floor);
      } else {
        fill(k0);
        W32(m + 32, 0);
      }
    } else if (state == 1) {
      if (FloatAbove(R32(0x0043FF00), r)) {
        step(true, R32(0x0043FF04));
      } else {
        fill(k128);
        W32(m + 32, 2);
      }
    } else if (state == 2) {
      if (R32(record + 452) != 0) {
        if (FloatAbove(R32(0x0043FF10), r)) {
          step(true, R32(0x0043FF0C));
        } else {
          W32(record + 452, 0);
        }
      } else if (FloatAbove(r, R32(0x0043FF08))) {
        step(false, R32(0x0043FF0C));
      } else {
        W32(record + 452, 1);
      }
    }
  }
}

// The hub entry models' draw: depth test and K once, then pack entry 5 for every entry whose state
// is non-zero, each under the outro projection while the hub outro word is set.
void F_001FF598(lifted::Context& c) {
  constexpr u32 e = 0x001FF598;
  Frame frame(c, 272);
  const u32 sp = frame.Sp();
  CallArgs(c, e + 8, game::kOpenSection, {kTest1, 0x50000, 1, 0});
  CallArgs(c, e + 16, game::kVuBase, {R32(game::kEntryPointer) + 368, 1, 0});
  for (u32 i = 0; i < 6; ++i) {
    lifted::LoopHead(c, 0x001FF620);
    const u32 record = R32(game::kEntryPointer);
    if (RS32(EntryAt(record, i) + 32) == 0) continue;
    if (RS32(game::kOutro) != 0) Project(c, sp, e + 24, R32(record + 472), R32(record + 468), R32(0x0043FF18));
    CallArgs(c, e + 40, game::kVuColour, {EntryAt(record, i) + 16, 1, 0});
    DrawMesh(c, sp, e + 48, {record + 432, EntryAt(record, i), record + 304, 5});
    if (RS32(game::kOutro) != 0) Project(c, sp, e + 120, k1, k05, R32(0x0043FF1C));
  }
}

// The hub entry models' close: released in the outro once the current entry's alpha is at or
// below the removal threshold.
void F_001FF7B0(lifted::Context& c) {
  if (RS32(game::kOutro) == 0) return;
  const u32 record = R32(game::kEntryPointer);
  const u32 a = R32(EntryAt(record, R32(game::kHubItem)) + 28);
  if (FloatAbove(FloatSub(a, R32(0x0043FF20)), k0)) return;
  Frame frame(c, 16);
  Release(c, 0x001FF82C, game::kEntryPointer);
}

// The six entry states from the current hub entry (1 there, -1 elsewhere), the pulse direction
// cleared; v0 = 0.
void F_001FF848(lifted::Context& c) {
  const u32 record = R32(game::kEntryPointer);
  const u32 current = R32(game::kHubItem);
  for (u32 j = 0; j < 6; ++j) {
    lifted::LoopHead(c, 0x001FF860);
    W32(EntryAt(record, j) + 32, j == current ? 1 : 0xFFFFFFFF);
  }
  W32(record + 452, 0);
  Set(c, kV0, 0);
}

// ---- the hub entry highlight ----

// Creates the hub entry highlight in slot 9 with its six entry sprites and fifty trail sprites,
// entry a0 marked and then the current hub entry applied; the first one after the menu set-up
// starts the menu music.
void F_001FF888(lifted::Context& c) {
  constexpr u32 e = 0x001FF888;
  const u32 selected = 4 * Lo(c, kA0);
  u32 texels[24], boxes[24];
  for (u32 i = 0; i < 24; ++i) {
    texels[i] = R32(kSpriteTexels + 4 * i);
    boxes[i] = R32(kSpriteBoxes + 4 * i);
  }
  Frame frame(c, 16);
  if (R8(game::kMusicByte) != 0) {
    CallFrom(c, e + 8, game::kMusic);
    W8(game::kMusicByte, 0);
  }
  if (R32(game::kHubCursor) != 0) Release(c, e + 16, game::kHubCursor);
  u32 s = 0;
  if (!TakeSlot(c, e + 24, 9, s)) return;
  MenuSlotRoutines(s, 0x001FFDC0, 0x00200818, 0x00200A18);
  const u32 record = TakeRecord(c, e + 32, 5984, s);
  if (record == 0) return;
  W32(game::kHubCursor, record);
  W8(record + kNewTarget, 1);
  W32(record + 0, s);
  for (u32 o : {kCounter, kFlightFrames, kTrailPlaced, kArrivals, kMode}) W32(record + o, 0);
  W8(record + kFinished, 0);
  for (u32 j = 0; j < 6; ++j) {
    lifted::LoopHead(c, e);
    W32(record + kStates + 4 * j, 0);
    W32(record + kAccumulators + 4 * j, 0);
    W32(record + kOpen + 4 * j, 0);
    const u32 sp = EntrySprite(record, j);
    for (u32 i = 0; i < 4; ++i) W32(sp + 4 * i, texels[4 * j + i]);
    SetBox(sp, FloatFromInt(boxes[4 * j]), FloatFromInt(boxes[4 * j + 1]), FloatFromInt(boxes[4 * j + 2]),
           FloatFromInt(boxes[4 * j + 3]));
    W32(sp + kZ0, k1);
    W32(sp + kZ1, k1);
    W32(sp + kR, 0x437F0000);  // 255.0
    W32(sp + kG, 0x43200000);  // 160.0
    W32(sp + kB, k128);
    W32(sp + kA, k0);
    W8(sp + kBlend, 1);
    for (u32 i = 0; i < 4; ++i) W32(record + kBoxes + 16 * j + 4 * i, boxes[4 * j + i]);
  }
  u32 t = k0, a = R32(0x0043FF24);
  for (u32 i = 0;;) {
    lifted::LoopHead(c, e);
    const u32 sp = TrailSprite(record, i);
    W32(sp + kZ0, k1);
    W32(sp + kZ1, k1);
    W32(sp + kR, k128);
    W32(sp + kG, 0x42800000);  // 64.0
    W32(sp + kB, 0x42000000);  // 32.0
    W32(sp + kA, a);
    W8(sp + kBlend, 1);
    W32(record + kStartTimes + 4 * i, t);
    t = FloatAdd(t, k05);
    a = FloatSub(a, R32(0x0043FF28));
    if (!FloatBelow(FloatFromInt(i + 1), 0x42480000)) break;  // 50.0
    ++i;
  }
  W32(record + kStates + selected, 1);
  W32(game::kCreatedFlag, 1);
  W32(record + 0x1740, R32(0x0043FF2C));
  W32(record + 0x1744, R32(0x0043FF30));
  W32(record + 0x1748, R32(0x0043FF34));
  W32(record + 0x174C, k0);
  for (u32 o : {0x1730u, 0x1734u, 0x1738u, 0x173Cu}) W32(record + o, R32(0x0043FF2C));
  CallFrom(c, e + 40, game::kItemStates);
}

// The hub entry highlight's frame: the pad's refresh and cancel, the browse phase or the
// chosen-entry phase, the arrival test, and the notice dialog of the tenth call.
void F_001FFDC0(lifted::Context& c) {
  constexpr u32 e = 0x001FFDC0;
  const u32 record = R32(game::kHubCursor);
  u32 points[12];
  for (u32 i = 0; i < 12; ++i) points[i] = R32(kDestinations + 4 * i);
  const u32 count = R32(record + kCounter);
  if (count < 100000) {
    W32(record + kCounter, count + 1);
    if (count + 1 == 1) return;
  }
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  const u32 pad = R32(game::kMenuPadWord);
  const bool dialog = R8(game::kDialog) != 0;
  if (RS32(game::kScreenState) == 2) {
    if ((pad & 0x20) != 0 && !dialog) {
      CallFrom(c, e + 8, game::kItemStates);
    } else if ((pad & 0x80) != 0 && !dialog) {
      CallFrom(c, e + 16, game::kItemStates);
    }
  }
  if ((pad & 0x40000000) != 0 && !dialog) {
    const i32 mode = RS32(record + kMode);
    const bool outro = RS32(game::kOutro) != 0;
    if ((!outro && mode == 1) || (outro && (mode == 0 || mode == 1))) W32(record + kMode, 2);
  }
  W32(record + kArrivals, 0);
  if (RS32(game::kOutro) == 0) {
    Browse(c, e, record);
  } else {
    Chosen(c, e, record, points);
  }
  if (RS32(record + kArrivals) == 50) W32(record + kMode, 1);
  const i32 menu_state = RS32(game::kMenuState);
  if (R32(record + kCounter) != 10 || (menu_state != 7 && menu_state != 0)) return;
  W32(game::kScreenState, 2);
  if (R8(game::kNoticeByte) == 0) return;
  W8(game::kNoticeByte, 0);
  CallArgs(c, e + 24, game::kFindMessage, {4});
  const u32 text = game::kMessageTexts + kMessageSize * Lo(c, kV0);
  CallArgs(c, e + 32, game::kCentreText, {text, sp + 96});
  const u32 d = sp;
  W32(d + 0x00, 0x43020000);  // 130.0
  W32(d + 0x04, 0x43340000);  // 180.0
  W32(d + 0x08, 0x43FF0000);  // 510.0
  W32(d + 0x0C, 0x43860000);  // 268.0
  W32(d + 0x10, 0x430A0000);  // 138.0
  W32(d + 0x14, 0x433C0000);  // 188.0
  W32(d + 0x18, 0x43FB0000);  // 502.0
  W32(d + 0x1C, 0x43820000);  // 260.0
  W32(d + 0x20, 0x43120000);  // 146.0
  W32(d + 0x24, 0x43400000);  // 192.0
  W32(d + 0x28, R32(sp + 96));
  W32(d + 0x2C, 0x435C0000);  // 220.0
  W32(d + 0x30, 0x435C0000);  // 220.0
  W32(d + 0x34, 0x43740000);  // 244.0
  W32(d + 0x38, 0x43AA0000);  // 340.0
  W32(d + 0x3C, 0x43740000);  // 244.0
  W32(d + 0x40, 0x42D00000);  // 104.0
  W32(d + 0x44, 1);
  W32(d + 0x48, 100);
  W8(d + 0x4C, 1);
  W32(d + 0x50, game::kBoxLayout);
  W32(d + 0x54, text);
  W8(d + 0x58, 2);
  CallArgs(c, e + 40, game::kOpenDialog, {d});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001FD698, F_001FD698, nullptr, 456},
    {0x001FD860, F_001FD860, nullptr, 104},
    {0x001FD8C8, F_001FD8C8, nullptr, 512},
    {0x001FDAC8, F_001FDAC8, nullptr, 872},
    {0x001FDE30, F_001FDE30, nullptr, 456},
    {0x001FDFF8, F_001FDFF8, nullptr, 104},
    {0x001FE060, F_001FE060, nullptr, 384},
    {0x001FE1E0, F_001FE1E0, nullptr, 488},
    {0x001FE3C8, F_001FE3C8, nullptr, 680},
    {0x001FE670, F_001FE670, nullptr, 592},
    {0x001FE8C0, F_001FE8C0, nullptr, 136},
    {0x001FE948, F_001FE948, nullptr, 288},
    {0x001FEA68, F_001FEA68, nullptr, 120},
    {0x001FEAE0, F_001FEAE0, nullptr, 448},
    {0x001FECA0, F_001FECA0, nullptr, 712},
    {0x001FEF68, F_001FEF68, nullptr, 104},
    {0x001FEFD0, F_001FEFD0, nullptr, 96},
    {0x001FF030, F_001FF030, nullptr, 712},
    {0x001FF2F8, F_001FF2F8, nullptr, 672},
    {0x001FF598, F_001FF598, nullptr, 536},
    {0x001FF7B0, F_001FF7B0, nullptr, 152},
    {0x001FF848, F_001FF848, nullptr, 64},
    {0x001FF888, F_001FF888, nullptr, 1336},
    {0x001FFDC0, F_001FFDC0, nullptr, 2648},
};
// clang-format on
