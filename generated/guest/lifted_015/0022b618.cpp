// The animated submenu widgets (guest 0x22b618-0x22e92b): the picture view widget's frame border
// placement, off-view bracket update and bracket sprite builder.
//
// How these functions are written:
//  - The frame border placement 0x22d2d0 is written in the per-instruction form: it picks each
//    border slot's placement block through the game's table at 0x436590. Its named addresses are
//    its entry and the eight placement blocks 0x22d358 ... 0x22d46c; the stretch from the entry
//    holds the set-up and the slot loop's head, so the loop's second and later passes charge one
//    unit each at the entry. A table word inside the entry's stretch runs that stretch's step as
//    from its first instruction: the placement starts over from slot 0.
//  - The bracket sprite builder 0x22de78 is written in the per-instruction form over the bracket
//    entries, piece blocks, shared stores (0x22e3d8, 0x22e88c, 0x22e894), creation step and loop
//    test its description names; its 685 instructions end at 0x22e92c. It builds its sprite
//    record at the base of a 64-byte frame. The corner blocks 0x22df54 and 0x22e39c go on through
//    the stores at 0x22e3d8, the blocks 0x22e0b4 and 0x22e224 store their values themselves, the
//    vertical edges' bottom ends through 0x22e88c, every other block through 0x22e894; a piece's
//    values are held until the stores that take them, so a table word naming a store stretch
//    stores the last piece's values again. The slot loop's release step lies in the entry's
//    stretch: the second and later passes charge one unit each at the entry.
//  - The bracket update leaves everything as it is when the off-view byte is set while the cursor
//    lies inside the view, which its caller never asks.
//  - Where the descriptions leave a missing cell to the implementer: a border slot or bracket
//    slot of 0 is skipped; a bracket cell that the pool could not supply leaves its slot 0 and no
//    hook words are written; the bracket's pulse reads slot 0's alpha only when slot 0 holds a cell
//    (else it starts from 0).
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Cell header.
constexpr u32 kRelease = 2, kStep = 4, kAfterDraw = 8;

// Float bit patterns of the instructions.
constexpr u32 kHalfF = 0x3F000000, kEightF = 0x41000000, kSixteenF = 0x41800000, kSixtyFourF = 0x42800000;

// ---- frame border placement ----

constexpr u32 kBorderEntry = 0x0022D2D0, kBorderEnd = 0x0022D4B8, kBorderTable = 0x00436590;
constexpr u32 kBorderBlocks[8] = {0x0022D358, 0x0022D364, 0x0022D388, 0x0022D3AC,
                                  0x0022D3E8, 0x0022D410, 0x0022D444, 0x0022D46C};

bool BorderNamed(u32 t) {
  if (t == kBorderEntry) return true;
  for (u32 b : kBorderBlocks)
    if (t == b) return true;
  return false;
}

}  // namespace

// The frame border placement: the eight border cells along the frame cell's current rectangle,
// with its alpha.
void F_0022D2D0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  StretchEntry entry;
  u32 at = kBorderEntry;
  for (bool again = true; again;) {
    again = false;
    entry.Charge(c, kBorderEntry, kBorderBlocks[0]);
    const u32 f = R32(m + 48);
    const u32 cx = FloatMul(FloatAdd(R32(f + 16), R32(f + 24)), kHalfF);
    const u32 cy = FloatMul(FloatAdd(R32(f + 20), R32(f + 28)), kHalfF);
    const u32 hx = FloatSub(cx, kEightF), hy = FloatSub(cy, kEightF);
    for (u32 t = 0; t < 8 && !again; ++t) {
      if (t != 0) lifted::LoopHead(c, kBorderEntry);
      const u32 cell = R32(m + 52 + 4 * t);
      if (cell != 0) W32(cell + 48, IntFromFloat(R32(f + 64)));
      const u32 target = R32(kBorderTable + 4 * t);
      if (!entry.Jump(target, kBorderEntry, kBorderEnd, BorderNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
      if (at == kBorderEntry) {
        again = true;
        continue;
      }
      entry.Charge(c, at, NextNamed(at, kBorderEnd, BorderNamed));
      u32 b = 0;
      while (kBorderBlocks[b] != at) ++b;
      const u32 x0 = R32(f + 16), y0 = R32(f + 20);
      const u32 x1 = FloatSub(R32(f + 24), kSixteenF), y1 = FloatSub(R32(f + 28), kSixteenF);
      const u32 xs[8] = {x0, x1, x0, x1, hx, hx, x0, x1};
      const u32 ys[8] = {y0, y0, y1, y1, y0, y1, hy, hy};
      if (cell != 0) {
        W16(cell + 44, IntFromFloat(xs[b]) * 16);
        W16(cell + 46, IntFromFloat(ys[b]) * 16);
      }
    }
  }
}

// ---- off-view bracket ----

namespace {

constexpr u32 kBracketBuild = 0x0022DE78, kSpriteCell = 0x00230DF8, kHookAfter = 0x00230D58, kHookBefore = 0x00230D68;
constexpr u32 kBracketEntry = 0x0022DE78, kBracketEnd = 0x0022E92C, kKindTable = 0x004365B0;
constexpr u32 kCornerEntries[4] = {0x0022DF34, 0x0022E094, 0x0022E204, 0x0022E37C};
constexpr u32 kCornerTables[4] = {0x004365D0, 0x004365F0, 0x00436610, 0x00436630};
constexpr u32 kEdgeEntries[4] = {0x0022E4F0, 0x0022E5DC, 0x0022E6C8, 0x0022E7AC};
constexpr u32 kStores3D8 = 0x0022E3D8, kStores88C = 0x0022E88C, kStores894 = 0x0022E894;
constexpr u32 kCreate = 0x0022E8B0, kLoopTest = 0x0022E900;
constexpr u64 kBracketTex0 = 0x8007910621312BB0ull;
constexpr u32 kBracketColour = 0xBA8038, kBracketDepth = 1004100;
// Bracket element offsets.
constexpr u32 kX0 = 16, kY0 = 20, kX1 = 24, kY1 = 28, kSlots = 68, kKind = 136;

// A piece block: its sizes (1/16 pixel), texels, the element fields and offsets of its position
// (pixels) and the store path it takes to the creation step.
enum class Path : u8 { kOwn, k3D8, k894, k88C };
struct Piece {
  u32 at;
  u16 w, h;
  u32 u0, v0, u1, v1;
  u32 xf;
  i32 dx;
  u32 yf;
  i32 dy;
  Path path;
};
// The corners' pieces in address order, one for each slot.
constexpr Piece kCornerPieces[4][5] = {
    {
        {0x0022DF54, 384, 384, 120, 144, 144, 168, kX0, -4, kY0, -4, Path::k3D8},
        {0x0022DF94, 512, 384, 136, 192, 152, 216, kX0, 20, kY0, -4, Path::k894},
        {0x0022DFD4, 256, 384, 152, 192, 168, 216, kX0, 52, kY0, -4, Path::k894},
        {0x0022E014, 384, 512, 96, 160, 120, 176, kX0, -4, kY0, 20, Path::k894},
        {0x0022E054, 384, 256, 96, 176, 120, 192, kX0, -4, kY0, 52, Path::k894},
    },
    {
        {0x0022E0B4, 384, 384, 144, 144, 168, 168, kX1, -20, kY0, -4, Path::kOwn},
        {0x0022E104, 512, 384, 136, 192, 152, 216, kX1, -52, kY0, -4, Path::k894},
        {0x0022E144, 256, 384, 120, 192, 136, 216, kX1, -68, kY0, -4, Path::k894},
        {0x0022E184, 384, 512, 96, 160, 120, 176, kX1, -20, kY0, 20, Path::k894},
        {0x0022E1C4, 384, 256, 96, 176, 120, 192, kX1, -20, kY0, 52, Path::k894},
    },
    {
        {0x0022E224, 384, 384, 120, 168, 144, 192, kX0, -4, kY1, -20, Path::kOwn},
        {0x0022E27C, 512, 384, 136, 192, 152, 216, kX0, 20, kY1, -20, Path::k894},
        {0x0022E2BC, 256, 384, 152, 192, 168, 216, kX0, 52, kY1, -20, Path::k894},
        {0x0022E2FC, 384, 512, 96, 160, 120, 176, kX0, -4, kY1, -52, Path::k894},
        {0x0022E33C, 384, 256, 96, 144, 120, 160, kX0, -4, kY1, -68, Path::k894},
    },
    {
        {0x0022E39C, 384, 384, 144, 168, 168, 192, kX1, -20, kY1, -20, Path::k3D8},
        {0x0022E3F0, 512, 384, 136, 192, 152, 216, kX1, -52, kY1, -20, Path::k894},
        {0x0022E430, 256, 384, 120, 192, 136, 216, kX1, -68, kY1, -20, Path::k894},
        {0x0022E470, 384, 512, 96, 160, 120, 176, kX1, -20, kY1, -52, Path::k894},
        {0x0022E4B0, 384, 256, 96, 144, 120, 160, kX1, -20, kY1, -68, Path::k894},
    },
};
// The edges' pieces for slots 0, 1 and 2, the blocks an edge entry branches to.
constexpr Piece kEdgePieces[4][3] = {
    {
        {0x0022E528, 256, 384, 120, 192, 136, 216, kX0, 60, kY0, -4, Path::k894},
        {0x0022E564, 2176, 384, 136, 192, 152, 216, kX0, 76, kY0, -4, Path::k894},
        {0x0022E5A0, 256, 384, 152, 192, 168, 216, kX1, -76, kY0, -4, Path::k894},
    },
    {
        {0x0022E614, 256, 384, 120, 192, 136, 216, kX0, 60, kY1, -20, Path::k894},
        {0x0022E650, 2176, 384, 136, 192, 152, 216, kX0, 76, kY1, -20, Path::k894},
        {0x0022E68C, 256, 384, 152, 192, 168, 216, kX1, -76, kY1, -20, Path::k894},
    },
    {
        {0x0022E700, 384, 256, 96, 144, 120, 160, kX0, -4, kY0, 60, Path::k894},
        {0x0022E73C, 384, 2176, 96, 160, 120, 176, kX0, -4, kY0, 76, Path::k894},
        {0x0022E778, 384, 256, 96, 176, 120, 192, kX0, -4, kY1, -76, Path::k88C},
    },
    {
        {0x0022E7E4, 384, 256, 96, 144, 120, 160, kX1, -20, kY0, 60, Path::k894},
        {0x0022E820, 384, 2176, 96, 160, 120, 176, kX1, -20, kY0, 76, Path::k894},
        {0x0022E85C, 384, 256, 96, 176, 120, 192, kX1, -20, kY1, -76, Path::k88C},
    },
};

bool BracketNamed(u32 t) {
  if (t == kBracketEntry || t == kStores3D8 || t == kStores88C || t == kStores894 || t == kCreate || t == kLoopTest)
    return true;
  for (u32 i = 0; i < 4; ++i)
    if (t == kCornerEntries[i] || t == kEdgeEntries[i]) return true;
  for (const auto& corner : kCornerPieces)
    for (const Piece& p : corner)
      if (t == p.at) return true;
  for (const auto& edge : kEdgePieces)
    for (const Piece& p : edge)
      if (t == p.at) return true;
  return false;
}

// The piece's values as they go into the sprite record at rec.
struct PieceValues {
  u32 w = 0, h = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0, x = 0, y = 0;
  void Store(u32 rec) const {
    W16(rec + 8, w);
    W16(rec + 28, x);
    W16(rec + 30, y);
    W16(rec + 10, h);
    W32(rec + 12, u0);
    W32(rec + 16, v0);
    W32(rec + 20, u1);
    W32(rec + 24, v1);
  }
};

}  // namespace

// The bracket sprite builder: the old bracket cells released and up to five new sprite cells
// made for the element's bracket kind, through the kind and corner tables.
void F_0022DE78(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 64);
  const u32 rec = frame.Sp();
  StretchEntry entry;
  u32 at = kBracketEntry, slot = 0, stop = 0;
  bool from_start = true;
  PieceValues v;
  for (;;) {
    if (at == kBracketEntry) {
      if (from_start) {
        entry.Charge(c, kBracketEntry, kCornerEntries[0]);
        W64(rec + 0, kBracketTex0);
        W32(rec + 32, 128);
        W32(rec + 36, kBracketColour);
        W32(rec + 40, kBracketDepth);
        W8(rec + 44, 0);
        stop = 0;
        slot = 0;
        from_start = false;
      } else {
        lifted::LoopHead(c, kBracketEntry);
      }
      const u32 word = e + kSlots + 4 * slot;
      const u32 old = R32(word);
      if (old != 0) {
        W8(old + kRelease, 1);
        W32(word, 0);
      }
      const i32 kind = RS8(e + kKind);
      if (kind < 0 || kind > 7) {
        at = kCreate;
        continue;
      }
      const u32 target = R32(kKindTable + 4 * static_cast<u32>(kind));
      if (!entry.Jump(target, kBracketEntry, kBracketEnd, BracketNamed, at)) {
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      if (at == kBracketEntry) from_start = true;
      continue;
    }
    entry.Charge(c, at, NextNamed(at, kBracketEnd, BracketNamed));
    bool done = false;
    for (u32 i = 0; i < 4 && !done; ++i) {
      if (at == kCornerEntries[i]) {
        done = true;
        if (slot >= 5) {
          at = kCreate;
          break;
        }
        const u32 target = R32(kCornerTables[i] + 4 * slot);
        if (!entry.Jump(target, kBracketEntry, kBracketEnd, BracketNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        if (at == kBracketEntry) from_start = true;
      } else if (at == kEdgeEntries[i]) {
        done = true;
        if (slot == 1) {
          at = kEdgePieces[i][1].at;
        } else if (slot < 2) {
          at = kEdgePieces[i][0].at;
        } else if (slot == 2) {
          at = kEdgePieces[i][2].at;
        } else {
          stop = 1;
          at = kCreate;
        }
      }
    }
    if (done) continue;
    const Piece* piece = nullptr;
    for (const auto& corner : kCornerPieces)
      for (const Piece& p : corner)
        if (at == p.at) piece = &p;
    for (const auto& edge : kEdgePieces)
      for (const Piece& p : edge)
        if (at == p.at) piece = &p;
    if (piece != nullptr) {
      const Piece& p = *piece;
      v = {p.w, p.h, p.u0, p.v0, p.u1, p.v1, IntFromFloat(R32(e + p.xf)) + static_cast<u32>(p.dx),
           IntFromFloat(R32(e + p.yf)) + static_cast<u32>(p.dy)};
      switch (p.path) {
        case Path::kOwn:
          v.Store(rec);
          at = kCreate;
          break;
        case Path::k3D8:
          at = kStores3D8;
          break;
        case Path::k894:
          at = kStores894;
          break;
        case Path::k88C:
          at = kStores88C;
          break;
      }
      continue;
    }
    if (at == kStores3D8 || at == kStores894) {
      v.Store(rec);
      at = kCreate;
    } else if (at == kStores88C) {
      at = kStores894;
    } else if (at == kCreate) {
      if (stop == 0) {
        W16(rec + 28, R16(rec + 28) << 4);
        W16(rec + 30, R16(rec + 30) << 4);
        CallArgs(c, kBracketEntry + 8, kSpriteCell, {5, rec});
        const u32 cell = Lo(c, kV0);
        W32(e + kSlots + 4 * slot, cell);
        if (cell != 0) {
          W32(cell + kAfterDraw, kHookAfter);
          W32(cell + kStep, kHookBefore);
        }
      }
      ++slot;
      at = kLoopTest;
    } else {  // the loop test
      if (slot >= 5) return;
      at = kBracketEntry;
    }
  }
}

// The off-view bracket update: the bracket kind chosen from the cursor's place around the view,
// rebuilt when it changes, pulsed between alpha 64 and 128 while it stays, released when the
// cursor is back on the view.
void F_0022DC18(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 framecell = R32(e + 32);
  if (RS8(e + 139) == 0) {
    if (RS8(e + kKind) == -1) return;
    for (u32 slot = 0; slot < 5; ++slot) {
      const u32 cell = R32(e + kSlots + 4 * slot);
      if (cell != 0) {
        W8(cell + kRelease, 1);
        W32(e + kSlots + 4 * slot, 0);
      }
    }
    W8(e + kKind, 0xFF);
    W8(framecell + 95, 0xFF);
    return;
  }
  const float x = FloatValue(R32(e + 124)), y = FloatValue(R32(e + 128));
  const float l = FloatValue(R32(e + 0)), t = FloatValue(R32(e + 4));
  const float r = FloatValue(R32(e + 8)), b = FloatValue(R32(e + 12));
  const float left_in = FloatValue(FloatAdd(R32(e + kX0), kSixtyFourF));
  const float right_in = FloatValue(FloatSub(R32(e + kX1), kSixtyFourF));
  const float top_in = FloatValue(FloatAdd(R32(e + kY0), kSixtyFourF));
  const float bottom_in = FloatValue(FloatSub(R32(e + kY1), kSixtyFourF));
  i32 kind;
  if (y < t) {
    kind = x < left_in ? 0 : !(x < right_in) ? 1 : 4;
  } else if (!(y < b)) {
    kind = x < left_in ? 2 : !(x < right_in) ? 3 : 5;
  } else if (x < l) {
    kind = y < top_in ? 0 : !(y < bottom_in) ? 2 : 6;
  } else if (!(x < r)) {
    kind = y < top_in ? 1 : !(y < bottom_in) ? 3 : 7;
  } else {
    return;  // inside the view: the caller never asks with the off-view byte set
  }
  if (kind != RS8(e + kKind)) {
    W8(e + kKind, static_cast<u32>(kind));
    W8(framecell + 95, static_cast<u32>(kind));
    Frame frame(c, 16);
    CallArgs(c, 0x0022DC20, kBracketBuild, {e});
    W8(e + 140, 1);
    return;
  }
  const u32 first = R32(e + kSlots);
  i32 a = first != 0 ? RS32(first + 48) : 0;
  if (RS8(e + 140) != 0) {
    a -= 1;
    if (a <= 64) {
      a = 64;
      W8(e + 140, 0);
    }
  } else {
    a += 1;
    if (a >= 128) {
      a = 128;
      W8(e + 140, 1);
    }
  }
  for (u32 slot = 0; slot < 5; ++slot) {
    const u32 cell = R32(e + kSlots + 4 * slot);
    if (cell != 0) W32(cell + 48, static_cast<u32>(a));
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0022D2D0, F_0022D2D0, nullptr, 488},
    {0x0022DC18, F_0022DC18, nullptr, 608},
    {0x0022DE78, F_0022DE78, nullptr, 2740},
};
