// The bar object's table operations, the marker object, the menu VU1 upload and mesh packets and
// the menu sprite primitive (guest 0x1b78a0-0x1b970f): the bar close routine, find, close
// request, destroy, hide and show over the bar table; the marker's constructor, update, draw and
// close routines, toggle, scroll and close request over the marker table; the five loaders of the
// VU1 constant quadwords and the object-matrix loader; the three mesh packet writers; and the
// 240-byte sprite packet that every menu window, bar, box and panel draws with.
//
// How these functions are written:
//  - A table search reads the three entry words afresh and stops at the first whose block's word
//    +0 is the id; the routines that fall back to the overflow word take it when none matches.
//  - The marker's float constants (32.0, 1.0, 255.0, 160.0, 128.0, 64.0, 44.0, 392.0, 2.0) and
//    the mesh writers' 254.0 are immediates of their code; the marker's fade-out and pulse steps
//    are game data read at each update.
//  - The object-matrix loader builds only the product it loads: the second product its frame
//    also holds (by the matrix at a2), whose place among its calls is not known, is left out.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// MenuBarObject.
constexpr u32 kBarHidden = 1200, kBarCloseRequest = 1213, kBarFinished = 1219;

// MenuMarkerObject.
constexpr u32 kMarkerSize = 6416;
constexpr u32 kFrames = 4, kFadeStep = 12, kUnused28 = 28, kUnused32 = 32, kCount = 40, kGapA = 48, kGapB = 52;
constexpr u32 kEntries = 64, kEntrySize = 96;
constexpr u32 kOn = 6208, kRising = 6272, kFadedIn = 6336;
constexpr u32 kRestart = 6400, kCloseRequest = 6401, kRecordByte = 6402, kMode = 6403, kFinished = 6404,
              kClosing = 6405;

// MarkerLayoutRecord.
constexpr u32 kLayoutX0 = 0, kLayoutY0 = 4, kLayoutX1 = 8, kLayoutY1 = 12, kLayoutPitch = 16, kLayoutCount = 32,
              kLayoutGapA = 36, kLayoutGapB = 40, kLayoutSlot = 44, kLayoutByte = 48, kLayoutMode = 49;

// MenuSpriteParams.
constexpr u32 kFirstU = 0, kFirstV = 4, kSecondU = 8, kSecondV = 12, kX0 = 16, kY0 = 20, kZ0 = 24, kX1 = 32,
              kY1 = 36, kZ1 = 40, kRed = 48, kGreen = 52, kBlue = 56, kAlpha = 60, kAlphaSelectors = 64,
              kAlphaFix = 68, kBlendFlag = 72;

// EE single-precision bit patterns of the immediates.
constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kF2 = 0x40000000, kFMinus2 = 0xC0000000, kF32 = 0x42000000,
              kF44 = 0x42300000, kF64 = 0x42800000, kF128 = 0x43000000, kF160 = 0x43200000, kF255 = 0x437F0000,
              kF392 = 0x43C40000;

// The entry word of table whose block has id (entries 0, 1, 2), else 0; with overflow, the
// overflow word's address instead of 0.
u32 FindEntry(u32 table, u32 id, bool overflow) {
  for (u32 i = 0; i < 3; ++i) {
    const u32 block = R32(table + 4 * i);
    if (block != 0 && R32(block) == id) return table + 4 * i;
  }
  return overflow ? table + 12 : 0;
}

// Frees the object of the entry: its slot's update, draw and close words, the block, the entry.
void Remove(Context& c, u32 site, u32 entry) {
  const u32 block = R32(entry);
  const u32 slot = R32(block);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  CallArgs(c, site, game::kHeapFree, {block});
  W32(entry, 0);
}

// Writes value to byte offset of the bar with id; v0 = 1 on a match, else 0.
void SetBarByte(Context& c, u32 offset, u32 value) {
  const u32 entry = FindEntry(game::kBarTable, Lo(c, kA0), false);
  if (entry != 0) W8(R32(entry) + offset, value);
  Set(c, kV0, entry != 0 ? 1 : 0);
}

}  // namespace

// The bar close routine: a0 = the slot the close pass visits.
void F_001B78A0(lifted::Context& c) {
  const u32 entry = FindEntry(game::kBarTable, Lo(c, kA0), true);
  if (RS8(R32(entry) + kBarFinished) == 0) return;
  Frame frame(c, 16);
  Remove(c, 0x001B78A0 + 8, entry);
}

// Bar close request: a0 = id; v0 = 1 when a bar matched, else 0.
void F_001B7958(lifted::Context& c) { SetBarByte(c, kBarCloseRequest, 1); }

// Bar find: a0 = id; v0 = 1 when entry 0, 1 or 2 holds it, else -1.
void F_001B79A0(lifted::Context& c) {
  Set(c, kV0, FindEntry(game::kBarTable, Lo(c, kA0), false) != 0 ? 1 : 0xFFFFFFFF);
}

// Bar destroy: a0 = id; removes the bar at once, whatever its state.
void F_001B79E8(lifted::Context& c) {
  const u32 entry = FindEntry(game::kBarTable, Lo(c, kA0), true);
  Frame frame(c, 16);
  Remove(c, game::kDestroyBar + 8, entry);
}

// Bar hide and show: a0 = id; v0 = 1 when a bar matched, else 0.
void F_001B7A98(lifted::Context& c) { SetBarByte(c, kBarHidden, 1); }
void F_001B7AE0(lifted::Context& c) { SetBarByte(c, kBarHidden, 0); }

// The marker constructor: a0 = a MarkerLayoutRecord; v0 is left 0.
void F_001B7B28(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  u32 position = game::kMarkerTable + 12;
  for (u32 i = 0; i < 3; ++i) {
    if (R32(game::kMarkerTable + 4 * i) == 0) {
      position = game::kMarkerTable + 4 * i;
      break;
    }
  }
  Frame frame(c, 16);
  CallArgs(c, game::kConstruct + 8, game::kSlotAllocate, {R32(record + kLayoutSlot)});
  const u32 slot = Lo(c, kV0);
  W32(game::kUpdateWords + 4 * slot, game::kMarkerUpdate);
  W32(game::kDrawWords + 4 * slot, game::kMarkerDraw);
  W32(game::kCloseWords + 4 * slot, game::kMarkerClose);
  CallArgs(c, game::kConstruct + 16, game::kAllocate, {kMarkerSize, 0});
  const u32 b = Lo(c, kV0);
  W32(b + 0, slot);
  W32(b + kFrames, 0);
  W32(position, b);
  W8(b + kRestart, 0);
  W32(b + kCount, R32(record + kLayoutCount));
  W32(b + kGapA, R32(record + kLayoutGapA));
  W32(b + kGapB, R32(record + kLayoutGapB));
  W8(b + kRecordByte, R8(record + kLayoutByte));
  W8(b + kMode, R8(record + kLayoutMode));
  W8(b + kCloseRequest, 0);
  W32(b + kUnused28, 0);
  W32(b + kUnused32, 0);
  W8(b + kClosing, 0);
  W8(b + kFinished, 0);
  W32(b + kFadeStep, kF32);
  if (R32(b + kCount) != 0) {
    u32 d = kF0;
    for (u32 i = 0; i < R32(b + kCount); ++i) {
      lifted::LoopHead(c, game::kConstruct);
      W8(b + kOn + i, 0);
      W8(b + kRising + i, 0);
      W8(b + kFadedIn + i, 0);
      const u32 pitch = R32(record + kLayoutPitch);
      if (R32(b + kGapA) == i) d = FloatAdd(d, pitch);
      if (R32(b + kGapB) == i) d = FloatAdd(d, R32(record + kLayoutPitch));
      const u32 e = b + kEntries + kEntrySize * i;
      const u32 mode = R8(b + kMode);
      if (mode == 0) {
        W32(e + kX0, R32(record + kLayoutX0));
        W32(e + kY0, R32(record + kLayoutY0));
        W32(e + kX1, R32(record + kLayoutX1));
        W32(e + kY1, R32(record + kLayoutY1));
      } else if (mode == 1) {
        W32(e + kX0, R32(record + kLayoutX0));
        W32(e + kX1, R32(record + kLayoutX1));
        W32(e + kY0, FloatAdd(R32(record + kLayoutY0), d));
        W32(e + kY1, FloatAdd(R32(record + kLayoutY1), d));
      }
      W8(e + kBlendFlag, 1);
      W32(e + kZ0, kF1);
      W32(e + kZ1, kF1);
      W32(e + kRed, kF255);
      W32(e + kGreen, kF160);
      W32(e + kBlue, kF128);
      W32(e + kAlpha, kF0);
      W64(e + kAlphaSelectors, (R64(e + kAlphaSelectors) & ~u64{0xFF}) | 0x48);
      W32(e + kSecondV, 252);
      W32(e + kFirstV, 220);
      W32(e + kSecondU, 32);
      W32(e + kFirstU, 0);
      W8(e + kAlphaFix, 0);
      d = FloatAdd(d, R32(record + kLayoutPitch));
    }
  }
  Set(c, kV0, 0);
}

// The marker update routine: a0 = the slot the update pass visits.
void F_001B7E70(lifted::Context& c) {
  const u32 b = R32(FindEntry(game::kMarkerTable, Lo(c, kA0), true));
  const u32 n = R32(b + kCount);
  if (R8(b + kRestart) == 1) {
    for (u32 i = 0; i < n; ++i) {
      lifted::LoopHead(c, game::kMarkerUpdate);
      if (R8(b + kOn + i) == 0) continue;
      W8(b + kFadedIn + i, 0);
      W8(b + kRising + i, 1);
      W32(b + kEntries + kEntrySize * i + kAlpha, kF128);
    }
    W8(b + kRestart, 0);
  }
  if (R32(game::kLeave) != 0) W8(b + kClosing, 1);
  if (n != 0) {
    const u32 f = R32(game::kFadeOutStep43FAF4), p = R32(game::kPulseStep43FAF8);
    u32 faded = 0;
    for (u32 i = 0; i < n; ++i) {
      lifted::LoopHead(c, game::kMarkerUpdate);
      const u32 alpha = b + kEntries + kEntrySize * i + kAlpha;
      const u32 a = R32(alpha);
      const u32 t = R32(b + kFadeStep);
      if (R32(game::kDecided) != 0 || R8(b + kCloseRequest) != 0 || R8(b + kClosing) != 0) {
        const u32 s = FloatSub(a, f);
        if (FloatBelow(kF0, s)) {
          W32(alpha, s);
        } else {
          W32(alpha, kF0);
          ++faded;
          if (faded >= n) W8(b + kFinished, 1);
        }
      } else if (R8(b + kOn + i) != 1) {
        const u32 s = FloatSub(a, t);
        W32(alpha, FloatBelow(kF0, s) ? s : kF0);
      } else if (R8(b + kFadedIn + i) == 0) {
        const u32 s = FloatAdd(t, a);
        if (FloatBelow(s, kF128)) {
          W32(alpha, s);
        } else {
          W32(alpha, kF128);
          W8(b + kFadedIn + i, 1);
        }
      } else if (R8(b + kRising + i) != 0) {
        const u32 s = FloatAdd(p, a);
        if (FloatBelow(s, kF128)) {
          W32(alpha, s);
        } else {
          W32(alpha, kF128);
          W8(b + kRising + i, 0);
        }
      } else {
        const u32 s = FloatSub(a, p);
        if (FloatBelow(kF64, s)) {
          W32(alpha, s);
        } else {
          W32(alpha, kF64);
          W8(b + kRising + i, 1);
        }
      }
    }
  }
  if (R32(b + kFrames) < 100000) W32(b + kFrames, R32(b + kFrames) + 1);
}

// The marker draw routine: a0 = the slot the draw pass visits.
void F_001B80D8(lifted::Context& c) {
  const u32 b = R32(FindEntry(game::kMarkerTable, Lo(c, kA0), true));
  Frame frame(c, 16);
  CallArgs(c, game::kMarkerDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  for (u32 i = 0; i < R32(b + kCount); ++i) {
    lifted::LoopHead(c, game::kMarkerDraw);
    const u32 e = b + kEntries + kEntrySize * i;
    if (R8(b + kOn + i) != 0 && !FloatBelow(R32(e + kY0), kF44) && !FloatBelow(kF392, R32(e + kY1))) {
      CallArgs(c, game::kMarkerDraw + 16, game::kSprite, {3, e, 1});
    }
  }
  CallFrom(c, game::kMarkerDraw + 24, game::kCloseSection);
}

// Marker toggle: a0 = id, a1 = entry number.
void F_001B8210(lifted::Context& c) {
  const u32 b = R32(FindEntry(game::kMarkerTable, Lo(c, kA0), true));
  const u32 on = b + kOn + Lo(c, kA1);
  if (R8(on) != 0) {
    W8(on, 0);
    return;
  }
  W8(on, 1);
  W8(b + kRestart, 1);
}

// Marker scroll: a0 = id, a1 = 1 up, 2 down.
void F_001B8290(lifted::Context& c) {
  const u32 b = R32(FindEntry(game::kMarkerTable, Lo(c, kA0), true));
  const u32 direction = Lo(c, kA1);
  if (direction != 1 && direction != 2) return;
  const u32 step = direction == 1 ? kFMinus2 : kF2;
  for (u32 i = 0; i < R32(b + kCount); ++i) {
    lifted::LoopHead(c, game::kMarkerMove);
    const u32 e = b + kEntries + kEntrySize * i;
    W32(e + kY0, FloatAdd(R32(e + kY0), step));
    W32(e + kY1, FloatAdd(R32(e + kY1), step));
  }
}

// The marker close routine: a0 = the slot the close pass visits.
void F_001B83C0(lifted::Context& c) {
  const u32 entry = FindEntry(game::kMarkerTable, Lo(c, kA0), true);
  if (R8(R32(entry) + kFinished) == 0) return;
  Frame frame(c, 16);
  Remove(c, game::kMarkerClose + 8, entry);
}

// Marker close request: a0 = id; v0 = 1 when a marker of entries 0-2 matched, else 0.
void F_001B8478(lifted::Context& c) {
  const u32 entry = FindEntry(game::kMarkerTable, Lo(c, kA0), false);
  if (entry != 0) W8(R32(entry) + kCloseRequest, 1);
  Set(c, kV0, entry != 0 ? 1 : 0);
}

// ---- the VU1 upload packets ----

namespace {

// A loader with a tag id (a1) and a link flag (a2).
void LinkedUpload(Context& c, u32 n, u32 vu) {
  WriteVu1UploadOfArgs(c, game::kChainPointer, game::kPacketPointer, n, vu);
}

}  // namespace

// Loads the position matrix (a0, four quadwords) to VU1 0-3: a1 = tag id, a2 = link flag.
void F_001B84C0(lifted::Context& c) { LinkedUpload(c, 4, 0); }

// Loads the three light rows (a0) to VU1 4-6.
void F_001B8570(lifted::Context& c) { LinkedUpload(c, 3, 4); }

// Loads the colour scale (a0, one quadword) to VU1 7.
void F_001B8618(lifted::Context& c) { LinkedUpload(c, 1, 7); }

// Loads the two bound quadwords (a0) to VU1 12-13 with a plain CNT tag.
void F_001B86B0(lifted::Context& c) { WriteVu1Upload(game::kChainPointer, 0x10000003, 0, 2, 12, Lo(c, kA0)); }

// Loads the light colour matrix (a0) to VU1 8-11.
void F_001B8718(lifted::Context& c) { LinkedUpload(c, 4, 8); }

// Builds the object matrix from the angles at a0 and the translation at a1, combines it with
// MenuScreenMatrix and loads the product to VU1 0-3 (a3 = tag id, t0 = link flag).
void F_001B87C8(lifted::Context& c) {
  const u32 angles = Lo(c, kA0), translation = Lo(c, kA1), tag = Lo(c, kA3), link = Lo(c, kT0);
  Frame frame(c, 0x120);
  const u32 m = frame.Sp(), screen = frame.Sp() + 0x40;
  CallSites sites(game::kMenuObjectMatrix + 8);
  CallArgs(c, sites.Next(), game::kIdentity, {m});
  CallArgs(c, sites.Next(), game::kRotate1B3C40, {m, m, angles});
  CallArgs(c, sites.Next(), game::kTranslate, {m, m, translation});
  CallArgs(c, sites.Next(), game::kProduct, {screen, game::kWorldToScreen, m});
  CallArgs(c, sites.Next(), game::kVuPart, {screen, tag, link});
}

// ---- the VU1 mesh packets ----

namespace {

// MenuMesh, MenuMeshPart, MenuMeshStrip and MenuMeshVertex.
constexpr u32 kMeshParts = 8, kMeshPart0 = 16, kPartSize = 80;
constexpr u32 kPartStrips = 48, kPartFirstStrip = 52, kPartPositions = 60, kPartNormals = 68;
constexpr u32 kStripAlpha = 4, kStripFix = 5, kStripPrim = 6, kStripTex0 = 8, kStripTex1 = 24, kStripVertices = 32;
constexpr u32 kVertexSize = 32, kVertexS = 8, kVertexT = 12, kFirstVertexMark = 32 + 28;
constexpr u32 kNoDrawMark = 0x437E0000;  // 254.0

struct StripState {
  u32 prim, tex0, alpha_lo, alpha_hi, descriptors;
};

// Writes the packet of the strip at s (its vertices from the part's arrays); returns the next
// strip. Each vertex is one pass of a loop charged at entry.
u32 StripPacket(Context& c, u32 entry, u32 mesh, u32 s, u32 positions, u32 normals, u64 prim, u64 tex0, u64 alpha,
                u64 descriptors, u32 j) {
  const u32 p = R32(game::kPacketPointer);
  const u32 n = R16(s);
  W32(p + 0, 0x10000000 + (3 * n + 8));
  W32(p + 4, 0);
  W32(p + 8, 0);
  W32(p + 12, 0);
  W32(p + 16, 0);
  W32(p + 20, 0);
  W32(p + 24, 0x11000000);
  W32(p + 28, 0x6C00C000 + ((3 * n + 6) << 16));
  W64(p + 32, 0x1000400000000004 + (prim << 47));
  W64(p + 40, 0xE);
  W64(p + 48, tex0);
  W64(p + 56, 6);
  W64(p + 64, R64(s + kStripTex1));
  W64(p + 72, 0x14);
  W64(p + 80, alpha);
  W64(p + 88, 0x42);
  W64(p + 96, 0);
  W64(p + 104, 0x49);
  W64(p + 112, 0x3000000000008000 + n);
  W64(p + 120, descriptors);
  for (u32 k = 0; k < n; ++k) {
    lifted::LoopHead(c, entry);
    const u32 v = s + kStripVertices + kVertexSize * k;
    const u32 out = p + 128 + 48 * k;
    StoreQuad(out, LoadQuad(mesh + positions + 16 * R16(v)));
    StoreQuad(out + 16, LoadQuad(mesh + normals + 16 * R16(v + 2)));
    W32(out + 32, R32(v + kVertexS));
    W32(out + 36, R32(v + kVertexT));
    W32(out + 40, 0x3F800000);
    W32(out + 44, 0);
  }
  W32(p + 128 + 48 * n, j == 0 ? 0x15000000 : 0x17000000);
  W32(p + 132 + 48 * n, 0);
  W32(p + 136 + 48 * n, 0);
  W32(p + 140 + 48 * n, 0);
  W32(game::kPacketPointer, p + 144 + 48 * n);
  return s + kStripVertices + kVertexSize * n;
}

u64 StripAlpha(u32 s) { return R8(s + kStripAlpha) | u64{R8(s + kStripFix)} << 32; }
u64 Descriptors254(u32 s) { return FloatBelow(R32(s + kFirstVertexMark), kNoDrawMark) ? 0x412 : 0xC12; }
u64 BlendedPrim(u32 s) { return (R16(s + kStripPrim) & 0x7BF) | 0x40; }

void WriteRet() {
  const u32 p = R32(game::kPacketPointer);
  W32(p + 0, 0x60000000);
  W32(p + 4, 0);
  W32(p + 8, 0);
  W32(p + 12, 0);
  W32(game::kPacketPointer, p + 16);
}

// The parts of the mesh at a0, every strip through strip(s, j) which writes one packet.
template <typename StripFn>
void EveryPart(Context& c, u32 entry, u32 mesh, StripFn strip, u32 frame_base, bool keep_words) {
  const u32 count = R32(mesh + kMeshParts);
  if (keep_words) W32(frame_base + 0, count);
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, entry);
    if (keep_words) W32(frame_base + 4, i + 1);
    const u32 part = mesh + kMeshPart0 + kPartSize * i;
    const u32 m = R16(part + kPartStrips);
    u32 s = mesh + R32(part + kPartFirstStrip);
    for (u32 j = 0; j < m; ++j) {
      lifted::LoopHead(c, entry);
      s = strip(s, R32(part + kPartPositions), R32(part + kPartNormals), j);
    }
  }
  WriteRet();
}

}  // namespace

// Every strip of every part of the MenuMesh at a0 with its own PRIM and ALPHA_1, then a RET.
void F_001B8878(lifted::Context& c) {
  const u32 mesh = Lo(c, kA0);
  Frame frame(c, 160);
  EveryPart(
      c, game::kMesh, mesh,
      [&](u32 s, u32 positions, u32 normals, u32 j) {
        return StripPacket(c, game::kMesh, mesh, s, positions, normals, R16(s + kStripPrim) & 0x7FF,
                           R64(s + kStripTex0), StripAlpha(s), 0x412, j);
      },
      frame.Sp(), true);
}

// As F_001B8878 with blending and texture alpha forced on, ALPHA_1 the u64 at a1, and a strip
// whose first vertex's mark reaches 254.0 sent without drawing.
void F_001B8BB0(lifted::Context& c) {
  const u32 mesh = Lo(c, kA0), alpha = Lo(c, kA1);
  EveryPart(
      c, game::kMeshSet, mesh,
      [&](u32 s, u32 positions, u32 normals, u32 j) {
        return StripPacket(c, game::kMeshSet, mesh, s, positions, normals, BlendedPrim(s),
                           R64(s + kStripTex0) | (u64{1} << 34), R64(alpha), Descriptors254(s), j);
      },
      0, false);
}

// The textured strips of part a1 of the MenuMesh at a0: a2 = blend flag, t0 = the ALPHA_1 value's
// address or 0 for each strip's own; no RET.
void F_001B8EB8(lifted::Context& c) {
  const u32 mesh = Lo(c, kA0), blend = Lo(c, kA2), alpha = Lo(c, kT0);
  const u32 part = mesh + kMeshPart0 + kPartSize * Lo(c, kA1);
  const u32 m = R16(part + kPartStrips);
  u32 s = mesh + R32(part + kPartFirstStrip);
  for (u32 j = 0; j < m; ++j) {
    lifted::LoopHead(c, game::kMeshPacket);
    const u32 prim_word = R16(s + kStripPrim);
    if ((prim_word & 0x10) == 0) {
      s += kStripVertices + kVertexSize * R16(s);
      continue;
    }
    s = StripPacket(c, game::kMeshPacket, mesh, s, R32(part + kPartPositions), R32(part + kPartNormals),
                    blend != 0 ? BlendedPrim(s) : (prim_word & 0x7FF), R64(s + kStripTex0) | (u64{1} << 34),
                    alpha != 0 ? R64(alpha) : StripAlpha(s), Descriptors254(s), j);
  }
}

// The menu sprite primitive: a0 = MenuTextureList index, a1 = MenuSpriteParams, a2 = DMA tag id.
// Appends the 15-quadword packet at the packet pointer and advances it by 240.
void F_001B9228(lifted::Context& c) {
  const u32 texture = game::kTextureList + 16 * Lo(c, kA0);
  const u32 s = Lo(c, kA1);
  const u32 p = R32(game::kPacketPointer);
  auto integer = [](u32 a) { return IntFromFloat(R32(a)); };
  W32(p + 0, (Lo(c, kA2) << 28) | 14);
  W32(p + 4, 0);
  W32(p + 8, 0);
  W32(p + 12, 0);
  W32(p + 16, 0);
  W32(p + 20, 0);
  W32(p + 24, 0x11000000);
  W32(p + 28, 0x5100000D);
  W64(p + 32, 0x1000000000000005);
  W64(p + 40, 0xE);
  W64(p + 48, R64(texture));
  W64(p + 56, 0x06);
  W64(p + 64, R64(texture + 8) & 0xFFF001803FD);
  W64(p + 72, 0x14);
  W64(p + 80, 5);
  W64(p + 88, 0x08);
  W64(p + 96, u64{R8(s + kAlphaFix)} << 32 | R8(s + kAlphaSelectors));
  W64(p + 104, 0x42);
  W64(p + 112, 0);
  W64(p + 120, 0x49);
  W64(p + 128, R8(s + kBlendFlag) != 0 ? 0x60AF400000008001 : 0x608F400000008001);
  W64(p + 136, 0x413413);
  const u32 colour[4] = {integer(s + kRed) & 0xFF, integer(s + kGreen) & 0xFF, integer(s + kBlue) & 0xFF,
                         integer(s + kAlpha) & 0xFF};
  const u32 vertices[6][4] = {
      {R32(s + kFirstU) * 16 + 8, R32(s + kFirstV) * 16 + 8, 0, 0},
      {colour[0], colour[1], colour[2], colour[3]},
      {integer(s + kX0) * 16 + 0x6C00, integer(s + kY0) * 8 + 0x7900, integer(s + kZ0) * 16, 0},
      {R32(s + kSecondU) * 16, R32(s + kSecondV) * 16, 0, 0},
      {colour[0], colour[1], colour[2], colour[3]},
      {integer(s + kX1) * 16 + 0x6C00, integer(s + kY1) * 8 + 0x7900, integer(s + kZ1) * 16, 0},
  };
  for (u32 q = 0; q < 6; ++q) {
    for (u32 w = 0; w < 4; ++w) W32(p + 144 + 16 * q + 4 * w, vertices[q][w]);
  }
  W32(game::kPacketPointer, p + 240);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001B78A0, F_001B78A0, nullptr, 184},
    {0x001B7958, F_001B7958, nullptr, 72},
    {0x001B79A0, F_001B79A0, nullptr, 72},
    {0x001B79E8, F_001B79E8, nullptr, 176},
    {0x001B7A98, F_001B7A98, nullptr, 72},
    {0x001B7AE0, F_001B7AE0, nullptr, 72},
    {0x001B7B28, F_001B7B28, nullptr, 840},
    {0x001B7E70, F_001B7E70, nullptr, 616},
    {0x001B80D8, F_001B80D8, nullptr, 312},
    {0x001B8210, F_001B8210, nullptr, 128},
    {0x001B8290, F_001B8290, nullptr, 304},
    {0x001B83C0, F_001B83C0, nullptr, 184},
    {0x001B8478, F_001B8478, nullptr, 72},
    {0x001B84C0, F_001B84C0, nullptr, 176},
    {0x001B8570, F_001B8570, nullptr, 168},
    {0x001B8618, F_001B8618, nullptr, 152},
    {0x001B86B0, F_001B86B0, nullptr, 104},
    {0x001B8718, F_001B8718, nullptr, 176},
    {0x001B87C8, F_001B87C8, nullptr, 176},
    {0x001B8878, F_001B8878, nullptr, 824},
    {0x001B8BB0, F_001B8BB0, nullptr, 776},
    {0x001B8EB8, F_001B8EB8, nullptr, 880},
    {0x001B9228, F_001B9228, nullptr, 1256},
};
// clang-format on
