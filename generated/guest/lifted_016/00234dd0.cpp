// The submenu 2D layer's packet builders, the submenu pad input and the picture editor's
// selector, commands and screens: the eight-piece frame builder (guest 0x234dd0, kind-6 elements),
// the grid line packet builder (0x235098, kind 7), the outline and bitmap builders (0x2357b0,
// 0x2359d8, kinds 8 and 9), the submenu pad input (0x235d00), which turns pad port 0's held
// buttons into the hold counts of SubmenuPadFlags once a frame, the screen selector (0x236148),
// the line plotter (0x236578), the entry menu's buffer rotation and widget look (0x236710,
// 0x2367e0), the zoom, mode and clear commands (0x236880, 0x2369f8, 0x236bb0), the two-option
// colour screen's set-up and main state routine (0x236c20, 0x236e18), the grid paint screen's
// init and state routine (0x238010, 0x238188) and the line screen's set-up (0x2384f8). The
// colour edit sub-screen (0x237460) and the colour gradient sub-screen with its run marker and
// blend (0x237b78, 0x237c20, 0x237dc8) are here too.
//
// How these functions are written:
//  - The frame builder is in the per-instruction form, and every one of its 178 instructions is an
//    entry: the piece table at 0x4367e0 is read at run time and its word is taken through the
//    instruction index. The named addresses (the entry, the eight piece blocks 0x234ee8 ...
//    0x235000 and the return address 0x235068 of the sprite call) cut it into ten stretches: the
//    set-up with the first pass's loop top [0x234dd0, 0x234ee8), one stretch per piece, and the
//    loop's end with the return [0x235068, 0x235098). The right edge's stretch also holds the
//    shared step that scales the position and calls the sprite writer at 0x235060.
//  - Each stretch is charged on every arrival at its named address, one unit an instruction, less
//    one unit for each jump it must hold with its delay slot (the table jump of the set-up, the way
//    of each of the first seven pieces to the shared step, the sprite call, the loop branch and the
//    return). The two points whose address is not known are charged one unit at their stretch's first
//    address: the loop top of each further pass (0x234dd0) and the shared step reached from the
//    first seven pieces (0x235000). A table word inside a stretch enters it there, charged from
//    that instruction and its step run as from its first; a word outside the routine is a jump
//    there with the frame still open, as the guest's jump leaves it.
//  - The registers the routine keeps between its stretches (not known): s0 the element, s1 the
//    loop index, s2 the template table, s3 the edge width and s4 the edge height (both in 1/16
//    pixel); the 144-byte frame holds the sprite record at sp+0 and the saves at +48 ... +128.
//  - The grid builder's 224-byte frame holds the colour block at sp+0 and the integer rectangle at
//    sp+16. Each tag it starts takes word +4 from the alpha word read again, and each vertex the Z
//    word read again.
//  - The outline builder keeps the colour block at sp+0 of its 192-byte frame and the copied
//    rectangle at sp+16 (the places are not known); the bitmap builder its colour block at sp+0 of
//    its 208-byte frame. Their loops' heads are not known: each pass of a loop (and the outline's
//    block head after the copy) charges one unit at the routine's entry. Their calls stand at
//    entry + 8 (the copies), + 16 (the outline's vertex copy, the bitmap's full packet) and + 24
//    (the send of the last packet). A bitmap column's bit is bit (x mod 8) taken as x & 7.
//  - The screen selector is in the per-instruction form too, every one of its 268 instructions an
//    entry through the entry table at 0x436800. The entry, the no-op 0x23618c and the sixteen
//    block entries cut it into eighteen stretches: the set-up with the range test and the table
//    jump, the no-op (which runs on into block 1), and one stretch per block, each charged on
//    every arrival one unit an instruction, less one for each jump with its delay slot (the
//    table jump; a block's init call, its hand-over call and its jump to the sound). The blocks
//    work from s1 (the cell) and t1 (the entry word) as the set-up left them. Their calls stand
//    at entry + 8 on, one after another in the blocks' order (a hand-over call right after its
//    block's init): block 1 at + 8 and + 16, block 2 at + 24, ..., block 16 at + 152 and + 160;
//    a hand-over reads the index byte +182 again. A table word outside the routine is a jump
//    there with the frame still open.
//  - The widget look's one charge, at the join 0x23682c, is read as the head of the first look,
//    which both of its tests reach; the second look charges nothing.
//  - The value a renewed display cell shows goes into the word at +4 of its record (the cell's +20,
//    where the record lies at cell + 16).
//  - The two-option screen's set-up makes its calls from entry + 8 (the cell), + 16 (the backup
//    block) and + 24 (the owner's display); each 32-byte step of its colour table copy charges
//    one unit at its entry. Heap 1 failing to give the backup block (v0 = 0) is a case not known:
//    it stops the run, naming the routine and the block address 0.
//  - The two-option screen's main state routine copies the label placements at 0x436840 into its
//    128-byte frame at sp+16 on every call; the second option's highlight widget takes its ninth
//    argument at sp+0. Its loops (the colour table copy in 32-byte steps and the passes over the
//    two labels) charge one unit a pass at its entry; its joins have no known addresses and charge
//    nothing. What the game's code does with a label that cannot be made (v0 = 0) is not known: it
//    stops the run, naming the routine and 0.
//  - The colour edit sub-screen saves s0, s1, s2 and ra at +0, +16, +32 and +48 of its 64-byte
//    frame and gives them back on every way out, before its last-act jumps (the help
//    text, the grid's sounds). Its calls stand at entry + 8 (the grid start), + 16, + 24 (the
//    editor and the owner), + 32, + 40 (the moves up), + 48, + 56 (the component sounds), + 64,
//    + 72, + 80 (the value sounds), + 88, + 96 (the editor's Cross and Circle sounds), + 104 ...
//    + 120 (closing the editor) and + 128 ... + 144 (leaving). Its eleven charged joins are read
//    in the order of its steps: 0x2375c0 the grid's Cross, 0x237620 the grid's Circle, 0x2376dc
//    after the saved colour, 0x2376ec Down, 0x237748 Up, 0x237754 after the component choice,
//    0x2377f4 after the digital step, 0x237830 an amount that is not 0, 0x237904 the editor's
//    Cross, 0x2379e4 the editor's Circle, 0x237a1c the closing phase.
//  - The colour gradient sub-screen keeps s0, s1, s2 and ra at +0 ... +48 of its 64-byte frame;
//    its calls stand at entry + 8 (the grid start), + 16 (text 5), + 24 (the bitmap cleared),
//    + 32, + 40 (the anchor's text and sound), + 48 ... + 64 (the blend, its text and sound),
//    + 72, + 80 (Circle's text and sound), + 88 ... + 112 (leaving); the run marking is its last
//    act, a jump. Its two joins are charged when the aux input's Cross (0x237ea8) or Circle
//    (0x237f3c) test made the press. Phase 1 without a highlight widget (+104 = 0) is a case left
//    open: it stops the run, naming the routine and 0. The run marker's bit call stands at
//    entry + 8 of its 80-byte frame, which it leaves unwritten; the blend saves s0-s4 at +0 ...
//    +64 of its own.
//  - The grid paint screen's init's calls stand at entry + 8 (the cell), + 16 and + 24 (the item's
//    display in paint and in erase mode); the state routine's at + 8 (the sound), + 16 (the end
//    path's display), + 24 (the pixel read), + 32 and + 40 (a stroke's display in paint and in
//    erase mode), + 48 (the backup), + 56 (one pixel) and + 64 (the line); its label call and its
//    cache flush are its last acts, made as jumps. Its seven join points are read in the order of
//    its steps: 0x238230 the stroke reset, 0x238238 the join after it, 0x238278 the end path,
//    0x2382fc the paint step, 0x238358 the join after the pixel test, 0x23838c the pixel write
//    after a stroke's first change, 0x238460 the position store.
//  - The line screen's set-up makes its calls from entry + 8 (the cell), + 16 (the mask cell, its
//    ninth argument at sp+0 of its 144-byte frame) and + 24 (the item's display).
//  - The pad input's frame size is not known: 16 bytes, ra kept there. Its calls stand at entry + 8
//    (the poll), + 16 (the status), + 24 (the button block when the pad is not ready) and + 32 (the
//    button block otherwise).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the eight-piece frame builder ----

constexpr u32 kTopLeft = 0x00234EE8, kTopRight = 0x00234F08, kBottomLeft = 0x00234F1C, kBottomRight = 0x00234F30;
constexpr u32 kTopEdge = 0x00234F5C, kBottomEdge = 0x00234F8C, kLeftEdge = 0x00234FD0, kRightEdge = 0x00235000;
constexpr u32 kSpriteSite = 0x00235060;
constexpr u32 kFrameBytes = 144;
constexpr u32 kHighlightColour = 0x00F06E0F, kNormalColour = 0x00026377;

// Element offsets (the cell + 16).
constexpr u32 kX0 = 0, kY0 = 4, kX1 = 8, kY1 = 12, kAlpha = 48, kZ = 56, kBorder = 68, kStyle = 78, kHighlight = 79;
// Sprite record offsets.
constexpr u32 kRecWidth = 8, kRecHeight = 10, kRecX = 28, kRecY = 30, kRecAlpha = 32, kRecColour = 36, kRecZ = 40,
              kRecOpaque = 44;

bool FrameNamed(u32 t) {
  switch (t) {
    case game::kEightPieceFrame:
    case kTopLeft:
    case kTopRight:
    case kBottomLeft:
    case kBottomRight:
    case kTopEdge:
    case kBottomEdge:
    case kLeftEdge:
    case kRightEdge:
    case game::kAfterSprite:
      return true;
    default:
      return false;
  }
}

// The jumps with delay slots each stretch holds (one unit each pair).
u32 FrameFolded(u32 start) {
  if (start == game::kAfterSprite) return 2;
  return 1;
}

// The loop top: the colour by the highlight byte read afresh, template row s1 copied into the
// record's bytes 0..27, and the piece table's word s1 read; gives the target.
u32 LoopTop(Context& c) {
  const u32 sp = Sp(c);
  const u32 i = Lo(c, kS1);
  const i32 highlight = RS8(Lo(c, kS0) + kHighlight);
  W32(sp + kRecColour, static_cast<u32>(highlight) == i ? kHighlightColour : kNormalColour);
  const u32 row = Lo(c, kS2) + 32 * i;
  W64(sp + 0, R64(row + 0));
  W16(sp + kRecWidth, R16(row + 8));
  W16(sp + kRecHeight, R16(row + 10));
  W32(sp + 12, R32(row + 12));
  W32(sp + 16, R32(row + 16));
  W32(sp + 20, R32(row + 20));
  W32(sp + 24, R32(row + 24));
  Set(c, kV0, R32(game::kPieceTable + 4 * i));
  return Lo(c, kV0);
}

// The set-up: the frame, the saves, the table, the edge sizes and the parts of the record that stay
// the same for all pieces; s1 = 0.
void SetUp(Context& c) {
  const u32 sp = OpenFrame(c, kFrameBytes);
  W64(sp + 48, c.gpr[kS0]);
  W64(sp + 64, c.gpr[kS1]);
  W64(sp + 80, c.gpr[kS2]);
  W64(sp + 96, c.gpr[kS3]);
  W64(sp + 112, c.gpr[kS4]);
  W64(sp + 128, c.gpr[kRa]);
  const u32 e = Lo(c, kA0);
  c.gpr[kS0] = c.gpr[kA0];
  Set(c, kS2, RS8(e + kStyle) == 1 ? game::kFramePiecesStyle1 : game::kFramePiecesOther);
  const u32 b = R32(e + kBorder);
  const u32 bb = FloatAdd(b, b);
  const u32 w = FloatSub(FloatSub(R32(e + kX1), R32(e + kX0)), bb);
  const u32 h = FloatSub(FloatSub(R32(e + kY1), R32(e + kY0)), bb);
  Set(c, kS3, IntFromFloat(w) * 16);
  Set(c, kS4, IntFromFloat(h) * 16);
  W8(sp + kRecOpaque, 1);
  W32(sp + kRecZ, R32(e + kZ));
  W32(sp + kRecAlpha, IntFromFloat(R32(e + kAlpha)));
  Set(c, kS1, 0);
}

// A piece's position: x and y as halfwords at +28 and +30.
void PutPosition(Context& c, u32 x, u32 y) {
  W16(Sp(c) + kRecX, x);
  W16(Sp(c) + kRecY, y);
}

// The piece blocks of the table: the position (and an edge's size) by the piece.
void Piece(Context& c, u32 block) {
  const u32 e = Lo(c, kS0);
  const u32 sp = Sp(c);
  const u32 b = R32(e + kBorder);
  const u32 x0 = R32(e + kX0), y0 = R32(e + kY0), x1 = R32(e + kX1), y1 = R32(e + kY1);
  const u32 offset = RS8(e + kStyle) == 0 ? 48 : 0;
  switch (block) {
    case kTopLeft:
      PutPosition(c, IntFromFloat(x0), IntFromFloat(y0));
      break;
    case kTopRight:
      PutPosition(c, IntFromFloat(FloatSub(x1, b)), IntFromFloat(y0));
      break;
    case kBottomLeft:
      PutPosition(c, IntFromFloat(x0), IntFromFloat(FloatSub(y1, b)));
      break;
    case kBottomRight:
      PutPosition(c, IntFromFloat(FloatSub(x1, b)), IntFromFloat(FloatSub(y1, b)));
      break;
    case kTopEdge:
      PutPosition(c, IntFromFloat(FloatAdd(x0, b)), IntFromFloat(y0));
      W16(sp + kRecWidth, Lo(c, kS3));
      break;
    case kBottomEdge:
      PutPosition(c, IntFromFloat(FloatAdd(x0, b)), IntFromFloat(FloatSub(y1, b)) + offset);
      W16(sp + kRecWidth, Lo(c, kS3));
      break;
    case kLeftEdge:
      PutPosition(c, IntFromFloat(x0), IntFromFloat(FloatAdd(y0, b)));
      W16(sp + kRecHeight, Lo(c, kS4));
      break;
    default:  // kRightEdge
      PutPosition(c, IntFromFloat(FloatSub(x1, b)) + offset, IntFromFloat(FloatAdd(y0, b)));
      W16(sp + kRecHeight, Lo(c, kS4));
      break;
  }
}

// The shared step: the position scaled to 1/16 pixel, then the sprite drawn from the record.
void ScaleAndDraw(Context& c) {
  const u32 sp = Sp(c);
  W16(sp + kRecX, R16(sp + kRecX) << 4);
  W16(sp + kRecY, R16(sp + kRecY) << 4);
  c.gpr[kA0] = c.gpr[kSp];
  CallFrom(c, kSpriteSite, game::kSpriteB);
}

}  // namespace

// The eight-piece frame builder: a0 = the element (a kind-6 cell + 16). No result.
void F_00234DD0(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kEightPieceFrame;
  bool further_pass = false;  // at kFrame: the loop top of a pass after the first
  bool joined = false;        // at kRightEdge: the shared step reached from another piece
  for (;;) {
    const u32 end = NextNamed(at, game::kGrid, FrameNamed);
    if (further_pass || joined) {
      lifted::LoopHead(c, at);
    } else {
      const u32 from = entry.From(at, end);
      const u32 units = (end - from) / 4;
      const u32 folded = FrameFolded(at);
      lifted::ChargeStretch(c, from, units > folded ? units - folded : 1);
    }

    if (at == game::kEightPieceFrame) {
      if (!further_pass) SetUp(c);
      further_pass = false;
      const u32 target = LoopTop(c);
      if (!entry.Jump(target, game::kEightPieceFrame, game::kGrid, FrameNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    if (at == game::kAfterSprite) {
      Set(c, kS1, Lo(c, kS1) + 1);
      if (SLo(c, kS1) < 8) {
        at = game::kEightPieceFrame;
        further_pass = true;
        continue;
      }
      const u32 sp = Sp(c);
      c.gpr[kS0] = R64(sp + 48);
      c.gpr[kS1] = R64(sp + 64);
      c.gpr[kS2] = R64(sp + 80);
      c.gpr[kS3] = R64(sp + 96);
      c.gpr[kS4] = R64(sp + 112);
      c.gpr[kRa] = R64(sp + 128);
      CloseFrame(c, kFrameBytes);
      return;
    }
    if (joined) {
      joined = false;
    } else {
      Piece(c, at);
      if (at != kRightEdge) {
        at = kRightEdge;
        joined = true;
        continue;
      }
    }
    ScaleAndDraw(c);
    at = game::kAfterSprite;
  }
}

// ---- the grid line packet builder ----

namespace {

constexpr u32 kFullPacket = 3072;
constexpr u32 kAlpha1 = 0x42;
constexpr u64 kFixedBlend = 0x0000004000000021ull, kNormalBlend = 0x44;
constexpr u32 kPrimLine = 0x2080C000, kPrimLineBlended = 0x20A0C000;

// The sites of one pass's calls: the colour copy, the full packet's send and the rest's send.
struct PassSites {
  u32 copy, full, rest;
};

// A packet in the current MenuDirectGifBuffer: its base, data start and write pointer.
struct Packet {
  u32 base = 0, data = 0, p = 0;
  // A tag at the current buffer's base (index and address read again), word +4 as given.
  void Start(u32 prim) {
    base = R32(game::kBufferTable + 4 * R32(game::kGifHalfIndex));
    W32(base + 0, 0x8000);
    W32(base + 4, prim);
    W32(base + 8, 0x51);
    W32(base + 12, 0);
    data = p = base + 16;
  }
  void AddLine() { W32(base, R32(base) + 2); }
  u32 Quadwords() const { return (p - base) >> 4; }
};

}  // namespace

// The grid line packet builder: a0 = the element (a kind-7 cell + 16). No result.
void F_00235098(lifted::Context& c) {
  Frame frame(c, 224);
  const u32 sp = frame.Sp();
  const u32 e = Lo(c, kA0);
  CallArgs(c, 0x002350CC, game::kToInt, {sp + 16, e});
  const i32 x0 = RS32(sp + 16), y0 = RS32(sp + 20), x1 = RS32(sp + 24), y1 = RS32(sp + 28);
  const u32 u = R32(e + 16), w = R32(e + 20), h = R32(e + 24), s = R32(e + 28);
  const u32 dx = u * s * w;
  if (dx == 0) lifted::Trap(0x0023510C);
  lifted::Divide(c.hi, c.lo, S32(static_cast<u32>(x1 - x0)), S32(dx), true);
  const u32 nx_quotient = static_cast<u32>(c.lo);
  const u32 dy = h * s * u;
  lifted::Divide(c.hi, c.lo, S32(static_cast<u32>(y1 - y0)), S32(dy), true);
  const u32 ny_quotient = static_cast<u32>(c.lo);
  const u32 px = R32(e + 32);
  const i32 nx = static_cast<i32>(nx_quotient - (px != 0 ? 1 : 0));
  const i32 colour = RS32(e + 40);
  if (colour < 256) {
    W32(sp + 0, static_cast<u32>(colour));
    W32(sp + 4, static_cast<u32>(colour));
    W32(sp + 8, static_cast<u32>(colour));
  } else {
    W32(sp + 0, static_cast<u32>(colour >> 16));
    W32(sp + 4, static_cast<u32>(colour >> 8) & 0xFF);
    W32(sp + 8, static_cast<u32>(colour) & 0xFF);
  }
  const u32 ox = px * w * s;
  const u32 oy = R32(e + 36) * h * s;
  const i32 ny = static_cast<i32>(ny_quotient - (R32(e + 36) != 0 ? 1 : 0));
  W32(sp + 12, R32(e + 44));
  auto prim_by_alpha = [e] { return R32(e + 44) == 128 ? kPrimLine : kPrimLineBlended; };

  Packet packet;
  // One vertex at the write pointer: the colour block, then X, Y, Z and 0.
  auto vertex = [&](u32 head, u32 site, u32 x, u32 y, u32 z) {
    lifted::LoopHead(c, head);
    CallArgs(c, site, game::kCopyQuad, {packet.p, sp});
    W32(packet.p + 16, x);
    W32(packet.p + 20, y);
    W32(packet.p + 24, z);
    W32(packet.p + 28, 0);
    packet.p += 32;
  };
  // After a line (or a pair of rows): a full packet sent and a new one started.
  auto full_test = [&](const PassSites& sites, u32 prim_word, bool by_alpha) {
    if (static_cast<i32>(packet.p - packet.base) >= static_cast<i32>(kFullPacket)) {
      CallArgs(c, sites.full, game::kSend232688, {packet.Quadwords()});
      packet.Start(by_alpha ? prim_by_alpha() : prim_word);
    }
  };
  auto send_rest = [&](const PassSites& sites) {
    if (packet.p != packet.data) CallArgs(c, sites.rest, game::kSend232688, {packet.Quadwords()});
  };

  // The packet's start (its primitive by the alpha), then the vertical pass.
  packet.Start(prim_by_alpha());
  if (nx >= 0) {
    const PassSites sites{0x00235244, 0x002352F4, 0x0023538C};
    for (i32 i = 0; i <= nx; ++i) {
      lifted::LoopHead(c, 0x00235230);
      const u32 x = static_cast<u32>(x0) + ox + static_cast<u32>(i) * dx;
      const u32 gx = (x + 1728) * 16 - 16;
      vertex(0x00235240, sites.copy, gx, static_cast<u32>(y0) * 8 + 0x7900, R32(e + 48));
      vertex(0x00235240, sites.copy, gx, static_cast<u32>(y1) * 8 + 0x7900, R32(e + 48));
      packet.AddLine();
      full_test(sites, 0, true);
    }
    send_rest(sites);
  }

  const u32 gx0 = static_cast<u32>(x0) * 16 + 0x6C00, gx1 = static_cast<u32>(x1) * 16 + 0x6C00;
  if (R32(game::kFlipIndex) == 1) {
    // The doubled pass under the fixed half blend.
    Set(c, kA0, kAlpha1);
    c.gpr[kA1] = kFixedBlend;
    CallFrom(c, 0x00235598, game::kGsRegister);
    packet.Start(kPrimLineBlended);
    if (ny >= 0) {
      const PassSites sites{0x0023561C, 0x002356E4, 0x0023576C};
      for (i32 i = 0; i <= ny; ++i) {
        lifted::LoopHead(c, 0x00235600);
        const u32 y = static_cast<u32>(y0) + oy + static_cast<u32>(i) * dy;
        for (u32 m = 0; m < 2; ++m) {
          lifted::LoopHead(c, 0x00235610);
          const u32 gy = y * 8 + (m == 0 ? 0x78F0 : 0x7900);
          vertex(0x00235618, sites.copy, gx0, gy, R32(e + 48) - 2);
          vertex(0x00235618, sites.copy, gx1, gy, R32(e + 48) - 2);
          packet.AddLine();
        }
        full_test(sites, kPrimLineBlended, false);
      }
      send_rest(sites);
    }
    Set(c, kA0, kAlpha1);
    c.gpr[kA1] = kNormalBlend;
    CallFrom(c, 0x00235778, game::kGsRegister);
    return;
  }

  // The single pass.
  packet.Start(prim_by_alpha());
  if (ny >= 0) {
    const PassSites sites{0x0023543C, 0x002354E4, 0x0023557C};
    for (i32 i = 0; i <= ny; ++i) {
      lifted::LoopHead(c, 0x00235428);
      const u32 y = static_cast<u32>(y0) + oy + static_cast<u32>(i) * dy;
      const u32 gy = y * 8 + 0x78F8;
      vertex(0x00235438, sites.copy, gx0, gy, R32(e + 48));
      vertex(0x00235438, sites.copy, gx1, gy, R32(e + 48));
      packet.AddLine();
      full_test(sites, 0, true);
    }
    send_rest(sites);
  }
}

// ---- the outline and bitmap element builders ----

namespace {

constexpr u32 kPrimLineStrip = 0x20814000, kPrimSprite = 0x20834000, kBlendBit = 0x00200000;

// The colour block at sp+0 from a colour word and an alpha: R, G, B and A as words.
void PutColourBlock(u32 sp, i32 colour, u32 alpha) {
  if (colour >= 256) {
    W32(sp + 0, static_cast<u32>(colour >> 16));
    W32(sp + 4, static_cast<u32>(colour >> 8) & 0xFF);
    W32(sp + 8, static_cast<u32>(colour) & 0xFF);
  } else {
    W32(sp + 0, static_cast<u32>(colour));
    W32(sp + 4, static_cast<u32>(colour));
    W32(sp + 8, static_cast<u32>(colour));
  }
  W32(sp + 12, alpha);
}

// A tag at base: NLOOP as given with EOP, the PRIM word, REGS RGBAQ and XYZ2.
void PutTag(u32 base, u32 word0, u32 prim) {
  W32(base + 0, word0);
  W32(base + 4, prim);
  W32(base + 8, 0x51);
  W32(base + 12, 0);
}

// One vertex at p: the colour block copied from sp+0 by the call at site, then X, Y, Z and 0.
void PutVertex(Context& c, u32 site, u32 p, u32 sp, u32 x, u32 y, u32 z) {
  CallArgs(c, site, game::kCopyQuad, {p, sp});
  W32(p + 16, x * 16 + 0x6C00);
  W32(p + 20, y * 8 + 0x7900);
  W32(p + 24, z);
  W32(p + 28, 0);
}

}  // namespace

// The outline builder: a0 = the kind-8 element (cell + 16). No result.
void F_002357B0(lifted::Context& c) {
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  const u32 e = Lo(c, kA0);
  PutColourBlock(sp, RS32(e + 16), R32(e + 20));
  CallArgs(c, game::kOutline + 8, game::kCopyQuad, {sp + 16, e});
  lifted::LoopHead(c, game::kOutline);  // the block head after the copy
  const u32 left = R32(sp + 16) - 1, top = R32(sp + 20) - 1, right = R32(sp + 24) + 1, bottom = R32(sp + 28) + 1;
  const u32 base = GifHalfStart();
  PutTag(base, 0x8005, R32(e + 20) == 128 ? kPrimLineStrip : kPrimLineStrip | kBlendBit);
  u32 p = base + 16;
  for (u32 j = 0; j < 5; ++j) {
    lifted::LoopHead(c, game::kOutline);
    const u32 x = j == 1 || j == 2 ? right : left;
    const u32 y = j == 2 || j == 3 ? bottom : top;
    PutVertex(c, game::kOutline + 16, p, sp, x, y, R32(e + 28) + j);
    p += 32;
  }
  CallArgs(c, game::kOutline + 24, game::kSend232688, {(p - base) >> 4});
}

// The bitmap builder: a0 = the kind-9 element (cell + 16). No result.
void F_002359D8(lifted::Context& c) {
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  const u32 e = Lo(c, kA0);
  PutColourBlock(sp, RS32(e + 36), R32(e + 40));
  auto prim = [e] { return R32(e + 40) == 128 ? kPrimSprite : kPrimSprite | kBlendBit; };
  u32 base = GifHalfStart();
  PutTag(base, 0x8000, prim());
  u32 data = base + 16, p = data;
  const u32 rect = R32(e + 8);
  const i32 first_column = RS32(rect + 0), first_row = RS32(rect + 4);
  const i32 columns = RS32(rect + 8), rows = RS32(rect + 12);
  if (rows < 1) return;
  for (i32 r = 0; r < rows; ++r) {
    lifted::LoopHead(c, game::kKind9);
    const i32 y = first_row + r;
    for (i32 col = 0; col < columns; ++col) {
      lifted::LoopHead(c, game::kKind9);
      const i32 x = first_column + col;
      const u32 row_bytes = static_cast<u32>(RS32(e + 20) / 8);
      const u32 byte = R8(R32(e + 0) + static_cast<u32>(x / 8) + static_cast<u32>(y) * row_bytes);
      if (((byte >> (static_cast<u32>(x) & 7)) & 1) == 0) continue;
      for (u32 k = 0; k < 2; ++k) {
        lifted::LoopHead(c, game::kKind9);
        const u32 sx = R32(e + 12) + R32(e + 28) * (static_cast<u32>(col) + k);
        const u32 sy = R32(e + 16) + R32(e + 32) * (static_cast<u32>(r) + k);
        PutVertex(c, game::kKind9 + 8, p, sp, sx, sy, R32(e + 44));
        p += 32;
      }
      W32(base, R32(base) + 2);
      if (static_cast<i32>(p - base) > 3071) {
        CallArgs(c, game::kKind9 + 16, game::kSend232688, {(p - base) >> 4});
        base = GifHalfStart();
        PutTag(base, 0x8000, prim());
        data = p = base + 16;
      }
    }
  }
  if (p != data) CallArgs(c, game::kKind9 + 24, game::kSend232688, {(p - base) >> 4});
}

// ---- the submenu pad input ----

// The submenu pad input: no arguments, no result.
void F_00235D00(lifted::Context& c) {
  Frame frame(c, 16);
  CallFrom(c, game::kPadInput + 8, game::kPadPoll);
  CallArgs(c, game::kPadInput + 16, game::kPadStatus, {0, 0});
  const u32 status = Lo(c, kV0) & 0xFF;
  W8(game::kStatusByte, status);
  if (status == 255) {
    W8(game::kUp + 0, 0);
    W8(game::kUp + 14, 0);
    for (u32 k = 1; k <= 13; ++k) W8(game::kUp + k, 0);
    W8(game::kUp + 15, 0);
    CallArgs(c, game::kPadInput + 24, game::kPadBlock, {0, 0});
    W16(Lo(c, kV0) + 2, 0);
    return;
  }
  CallArgs(c, game::kPadInput + 32, game::kPadBlock, {0, 0});
  const u32 held = R16(Lo(c, kV0) + 2);
  // Each button in the routine's order: its count's byte and its bit of the held word.
  auto count = [held](u32 offset, u32 bit) {
    const u32 n = R8(game::kUp + offset);
    if ((held & bit) != 0) {
      if (n < 255) W8(game::kUp + offset, n + 1);
    } else {
      W8(game::kUp + offset, 0);
    }
  };
  count(0, 0x0010);   // Up
  count(1, 0x0040);   // Down
  count(2, 0x0080);   // Left
  count(3, 0x0020);   // Right
  count(4, 0x1000);   // Triangle
  count(5, 0x4000);   // Cross
  count(6, 0x8000);   // Square
  count(7, 0x2000);   // Circle
  count(8, 0x0400);   // L1
  count(9, 0x0100);   // L2
  count(10, 0x0002);  // L3
  count(11, 0x0800);  // R1
  count(12, 0x0200);  // R2
  count(13, 0x0004);  // R3
  count(15, 0x0001);  // Select
  count(14, 0x0008);  // Start
  // The fold: a count of 255 back to 249, 0x426110 ... 0x42611d, then 0x42611f, then 0x42611e.
  auto fold = [](u32 offset) {
    if (R8(game::kUp + offset) == 255) W8(game::kUp + offset, 249);
  };
  for (u32 k = 0; k <= 13; ++k) fold(k);
  fold(15);
  fold(14);
}

// ---- the submenu screen selector ----

namespace {

constexpr u32 kSelectorFrame = 48;

// The first instruction of block k (1 .. 16), and the end of the routine after block 16.
u32 BlockStart(u32 k) {
  switch (k) {
    case 1: return 0x00236190;
    case 2: return 0x002361E4;
    case 3: return 0x00236208;
    case 4: return 0x0023622C;
    case 5: return 0x00236250;
    case 6: return 0x00236298;
    case 7: return 0x002362E0;
    case 8: return 0x00236324;
    case 9: return 0x00236374;
    case 10: return 0x002363C4;
    case 11: return 0x00236408;
    case 12: return 0x00236448;
    case 13: return 0x0023648C;
    case 14: return 0x002364CC;
    case 15: return 0x00236508;
    case 16: return 0x0023652C;
    default: return game::kPlotter;
  }
}

// The block that starts at t (0 when none does).
u32 BlockAt(u32 t) {
  for (u32 k = 1; k <= 16; ++k)
    if (BlockStart(k) == t) return k;
  return 0;
}

bool SelectorNamed(u32 t) { return t == game::kScreenSelector || t == game::kSelectorNoOp || BlockAt(t) != 0; }

// Whether block k hands the cell over through F_0022F470.
bool HandsOver(u32 k) { return k == 1 || k == 8 || k == 9 || k == 16; }

// One block: its routine's arguments and call, +152, the hand-over, +185, then the sound jump.
void SelectorBlock(Context& c, u32 k) {
  const u32 cell = Lo(c, kS1);
  const u32 entry = Lo(c, kT1);
  // The call sites: entry + 8 on, in the blocks' order, a hand-over's right after its init.
  u32 site = game::kScreenSelector + 8;
  for (u32 j = 1; j < k; ++j) site += HandsOver(j) ? 16 : 8;
  auto screen_args = [&] {
    Set(c, kA0, R32(cell + 100));
    Set(c, kA1, R32(cell + 104));
    Set(c, kA2, cell + 160);
    Set(c, kA3, cell + 164);
  };
  u32 routine = 0, sound = 1002;
  bool keeps = true, sets_state = true;
  switch (k) {
    case 1:
      screen_args();
      Set(c, kT0, cell + 176);
      Set(c, kT1, entry);
      Set(c, kT2, R32(cell + 108));
      Set(c, kT3, R32(cell + 112));
      routine = game::kStartTwoOption;
      break;
    case 2:
    case 3:
    case 4:
    case 15:
      Set(c, kA0, cell);
      routine = k == 2 ? game::kZoom : k == 3 ? game::kRunRotation : k == 4 ? game::kRunMode : game::kClear;
      sound = k == 15 ? 1009 : 1006;
      keeps = false;
      sets_state = false;
      break;
    case 5:
    case 6:
      screen_args();
      Set(c, kT0, R32(cell + 116));
      Set(c, kT1, k == 5 ? cell + 176 : 0);
      Set(c, kT2, k == 5 ? 0 : 1);
      routine = game::kPaintInit;
      break;
    case 7:
    case 10:
    case 12:
      screen_args();
      Set(c, kT0, R32(cell + 116));
      Set(c, kT1, cell + 176);
      routine = k == 7 ? game::kLineSetUp : k == 10 ? 0x002397D8 : 0x0023AF50;
      break;
    case 8:
    case 9:
      screen_args();
      Set(c, kT0, R32(cell + 116));
      Set(c, kT1, cell + 176);
      Set(c, kT2, entry);
      Set(c, kT3, k == 8 ? 0 : 1);
      routine = 0x002388E8;
      sets_state = false;
      break;
    case 11:
    case 13:
      screen_args();
      Set(c, kT0, R32(cell + 116));
      routine = k == 11 ? 0x00239C88 : 0x0023A338;
      break;
    case 14:
      screen_args();
      routine = 0x0023B198;
      break;
    default:  // 16
      Set(c, kA0, cell);
      routine = 0x0023BC40;
      sets_state = false;
      break;
  }
  CallFrom(c, site, routine);
  if (keeps) W32(cell + 152, Lo(c, kV0));
  if (HandsOver(k))
    CallArgs(c, site + 8, game::kCollapse, {cell, k == 16 ? 0xFFFFFFFFu : static_cast<u32>(RS8(cell + 182))});
  if (sets_state) W8(cell + 185, 7);
  const u32 sp = Sp(c);
  c.gpr[kRa] = R64(sp + 32);
  c.gpr[kS1] = R64(sp + 16);
  c.gpr[kS0] = R64(sp + 0);
  CloseFrame(c, kSelectorFrame);
  PutArgs(c, {sound, 127});
  lifted::TailCall(c, game::kSound);
}

}  // namespace

// The submenu screen selector: a0 = the entry menu cell. v0 = 0 for an index out of range, else
// the sound's voice slot.
void F_00236148(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kScreenSelector;
  for (;;) {
    const u32 end = NextNamed(at, game::kPlotter, SelectorNamed);
    const u32 from = entry.From(at, end);
    const u32 units = (end - from) / 4;
    const u32 block = BlockAt(at);
    // Folded delay slots: the entry's table jump; a block's calls and its jump to the sound.
    const u32 folded = at == game::kSelectorNoOp ? 0 : block == 0 ? 1 : (HandsOver(block) ? 3 : 2);
    lifted::ChargeStretch(c, from, units > folded ? units - folded : 1);
    if (at == game::kSelectorNoOp) {
      at = BlockStart(1);
      continue;
    }
    if (block != 0) {
      SelectorBlock(c, block);
      return;
    }
    // The entry: the frame, the saves, the cell and its handler (v0 = 0 for an index past 15).
    const u32 sp = OpenFrame(c, kSelectorFrame);
    W64(sp + 16, c.gpr[kS1]);
    W64(sp + 0, c.gpr[kS0]);
    W64(sp + 32, c.gpr[kRa]);
    const u32 cell = Lo(c, kA0);
    Set(c, kS1, cell);
    Set(c, kS0, cell + 16);
    const i32 index = RS8(cell + 182);
    Set(c, kT1, R32(cell + 32 + 4 * static_cast<u32>(index)));
    if (static_cast<u32>(index) >= 16) {
      c.gpr[kRa] = R64(sp + 32);
      c.gpr[kS1] = R64(sp + 16);
      c.gpr[kS0] = R64(sp + 0);
      CloseFrame(c, kSelectorFrame);
      Set(c, kV0, 0);
      return;
    }
    const u32 target = R32(game::kEntryTable436800 + 4 * static_cast<u32>(index));
    if (!entry.Jump(target, game::kScreenSelector, game::kPlotter, SelectorNamed, at)) {
      lifted::TailCall(c, target);
      return;
    }
  }
}

// ---- the line plotter ----

// The line plotter: a0 = target (not 0: the picture grid; 0: the bitmap record in a1), a2, a3 =
// the first point, t0, t1 = the last, t2 = the grid's byte value. No result.
void F_00236578(lifted::Context& c) {
  const u32 sp = OpenFrame(c, 176);
  // s0-s7, fp and ra at sp+16, +32, ..., +160.
  for (unsigned r = kS0; r <= kS7; ++r) W64(sp + 16 + 16 * (r - kS0), c.gpr[r]);
  W64(sp + 144, c.gpr[kFp]);
  W64(sp + 160, c.gpr[kRa]);
  const u32 grid = Lo(c, kA0), record = Lo(c, kA1), value = Lo(c, kT2);
  const i32 x0 = SLo(c, kA2), y0 = SLo(c, kA3), x1 = SLo(c, kT0), y1 = SLo(c, kT1);
  W32(sp + 0, x0 < x1 ? 1u : 0xFFFFFFFFu);
  W32(sp + 4, y0 < y1 ? 1u : 0xFFFFFFFFu);
  auto abs_diff = [](i32 a, i32 b) {
    const u32 d = static_cast<u32>(a) - static_cast<u32>(b);
    return static_cast<i32>(d) < 0 ? 0u - d : d;
  };
  const u32 dx = abs_diff(x1, x0), dy = abs_diff(y1, y0);
  auto plot = [&](u32 x, u32 y) {
    if (grid != 0) {
      CallArgs(c, game::kPlotter + 8, game::kGridPut, {x, y, value});
    } else {
      CallArgs(c, game::kPlotter + 16, game::kSetBit, {record, x, y});
    }
  };
  u32 x = static_cast<u32>(x0), y = static_cast<u32>(y0);
  const bool x_major = static_cast<i32>(dx) >= static_cast<i32>(dy);
  const u32 major = x_major ? dx : dy, minor = x_major ? dy : dx;
  u32 err = 0u - major;
  for (u32 n = 0; n <= major; ++n) {
    lifted::LoopHead(c, x_major ? 0x00236618 : 0x00236688);
    plot(x, y);
    err += 2 * minor;
    const u32 sx = R32(sp + 0), sy = R32(sp + 4);
    if (static_cast<i32>(err) >= 0) {
      if (x_major) {
        y += sy;
      } else {
        x += sx;
      }
      err -= 2 * major;
    }
    if (x_major) {
      x += sx;
    } else {
      y += sy;
    }
    if (n == major) break;  // a count of 2^32 passes ends with the last point
  }
  for (unsigned r = kS0; r <= kS7; ++r) c.gpr[r] = R64(sp + 16 + 16 * (r - kS0));
  c.gpr[kFp] = R64(sp + 144);
  c.gpr[kRa] = R64(sp + 160);
  CloseFrame(c, 176);
}

// ---- the entry menu's buffer rotation and widget look ----

namespace {

// SubmenuMenuCell offsets.
constexpr u32 kMenuCount = 160, kMenuPosition = 164, kMenuCursorCell = 116, kMenuDisplayJ = 120, kMenuDisplayP = 124,
              kMenuModeS = 128, kMenuModeM = 132, kMenuZoomK = 140;

}  // namespace

// One step of the buffer list's back-and-forth rotation: a0 = the entry menu cell.
void F_00236710(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  if (RS32(cell + kMenuPosition) >= static_cast<i32>(R32(cell + kMenuCount) * 2)) W32(cell + kMenuPosition, 0);
  const i32 position = RS32(cell + kMenuPosition);
  const i32 count = RS32(cell + kMenuCount);
  const i32 twice = static_cast<i32>(static_cast<u32>(count) * 2);
  if (position < count) {
    const u32 kept = R32(game::kGridWord);
    for (i32 i = 0; i < count; ++i) {
      lifted::LoopHead(c, 0x00236758);
      W32(game::kGridWord + 4 * static_cast<u32>(i), R32(game::kGridWord + 4 * static_cast<u32>(i + 1)));
    }
    W32(cell + kMenuPosition, static_cast<u32>(position + 1));
    W32(game::kGridWord + 4 * static_cast<u32>(count), kept);
  } else if (position < twice) {
    const u32 kept = R32(game::kGridWord + 4 * static_cast<u32>(count));
    for (i32 i = count; i >= 1; --i) {
      lifted::LoopHead(c, 0x002367B0);
      W32(game::kGridWord + 4 * static_cast<u32>(i), R32(game::kGridWord + 4 * static_cast<u32>(i - 1)));
    }
    W32(game::kGridWord, kept);
    W32(cell + kMenuPosition, static_cast<u32>(position + 1));
  }
}

// The entry menu's widget look from the zoom and mode its display cells show: a0 = the cell.
void F_002367E0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  const u32 h = R32(cell + kMenuCursorCell), j = R32(cell + kMenuDisplayJ), p = R32(cell + kMenuDisplayP);
  const u32 s = R32(cell + kMenuModeS), m = R32(cell + kMenuModeM), k = R32(cell + kMenuZoomK);
  const i32 u = RS32(k + 20), y = RS32(s + 20);
  if (y == 0 || (u < 3 && y == 1)) {
    lifted::LoopHead(c, 0x0023682C);
    W8(R32(h + 112) + 3, 0);
    W8(j + 26, 7);
    W32(p + 24, 144);
    W32(s + 32, 144);
    W32(m + 32, 144);
  } else {
    W8(R32(h + 112) + 3, 1);
    W8(j + 26, 1);
    W32(s + 32, 210);
    W32(m + 32, 210);
    W32(p + 24, 210);
  }
}

// ---- the picture editor's commands: zoom, mode and clear ----

namespace {

constexpr u32 kMenuLeft = 16, kMenuTop = 20, kMenuWidth = 24, kMenuHeight = 28, kMenuItem = 100, kMenuColumn = 168,
              kMenuRow = 172, kMenuZoom = 180, kMenuMode = 181;

// The 32 bytes of a display cell's record (cell + 16) copied to the record at to.
void CopyDisplayRecord(u32 to, u32 cell) {
  for (u32 k = 0; k < 32; k += 4) W32(to + k, R32(cell + 16 + k));
}

// A display cell let go: release byte 1, its Z one lower.
void ReleaseDisplay(u32 cell) {
  const u32 z = R32(cell + 40);
  W8(cell + 45, 1);
  W32(cell + 40, z - 1);
}

// The window's left column or top row for a cursor at at in a window of size.
u32 WindowStart(i32 at, i32 size) {
  const i32 half = size >> 1;
  if (at < half) return 0;
  if (at < 128 - half) return static_cast<u32>(at - half);
  return static_cast<u32>(128 - size);
}

}  // namespace

// The zoom command: a0 = the entry menu cell. Its last step is a jump to the widget look.
void F_00236880(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  const u32 sp = OpenFrame(c, 96);
  const u64 ra = c.gpr[kRa];
  const u32 old = R32(cell + kMenuZoomK);
  const u32 zu = R8(cell + kMenuZoom);
  const i32 zs = RS8(cell + kMenuZoom);
  CopyDisplayRecord(sp, old);
  if (zs == 8) {
    W8(cell + kMenuZoom, 1);
    W32(cell + kMenuHeight, 128);
    W32(cell + kMenuWidth, 128);
  } else {
    const i32 h0 = RS32(cell + kMenuHeight), w0 = RS32(cell + kMenuWidth);
    W8(cell + kMenuZoom, (2 * zu) & 0xFF);
    W32(cell + kMenuWidth, static_cast<u32>(w0 >> 1));
    W32(cell + kMenuHeight, static_cast<u32>(h0 >> 1));
  }
  const i32 w = RS32(cell + kMenuWidth), x = RS32(cell + kMenuColumn);
  const i32 z = RS8(cell + kMenuZoom), y = RS32(cell + kMenuRow);
  W32(sp + 4, static_cast<u32>(z));  // the new cell's +20
  const u32 left = WindowStart(x, w);
  const u32 top = WindowStart(y, RS32(cell + kMenuHeight));
  W32(cell + kMenuLeft, left);
  W32(cell + kMenuTop, top);
  CallArgs(c, game::kZoom + 8, game::kValueCell, {1, sp});
  const u32 fresh = Lo(c, kV0);
  const u32 cursor = R32(cell + kMenuCursorCell);
  W32(cell + kMenuZoomK, fresh);
  CallArgs(c, game::kZoom + 16, game::kViewZoom, {cursor, static_cast<u32>(z)});
  ReleaseDisplay(old);
  c.gpr[kRa] = ra;
  CloseFrame(c, 96);
  Set(c, kA0, cell);
  lifted::TailCall(c, game::kLook);
}

// The mode command: a0 = the entry menu cell.
void F_002369F8(lifted::Context& c) {
  Frame frame(c, 176);
  const u32 sp = frame.Sp();
  const u32 cell = Lo(c, kA0);
  const u32 view = R32(R32(cell + kMenuCursorCell) + 112);
  const u32 old_a = R32(cell + kMenuModeS), old_b = R32(cell + kMenuModeM);
  const i32 m = RS8(cell + kMenuMode);
  CopyDisplayRecord(sp, old_a);
  CopyDisplayRecord(sp + 32, old_b);
  switch (m) {
    case 1: W8(cell + kMenuMode, 4); break;
    case 0: W8(cell + kMenuMode, 1); break;
    case 8: W8(cell + kMenuMode, 0); break;
    case 4: W8(cell + kMenuMode, 8); break;
    default: break;
  }
  const u32 mode = static_cast<u32>(RS8(cell + kMenuMode));
  W32(view + 32, mode);
  W32(sp + 4, mode);  // the new cells' +20
  W32(sp + 32 + 4, R32(view + 32));
  CallArgs(c, game::kRunMode + 8, game::kValueCell, {1, sp});
  const u32 new_a = Lo(c, kV0);
  W32(cell + kMenuModeS, new_a);
  CallArgs(c, game::kRunMode + 16, game::kValueCell, {1, sp + 32});
  const u32 new_b = Lo(c, kV0);
  W32(cell + kMenuModeM, new_b);
  CallArgs(c, game::kRunMode + 24, game::kLook, {cell});
  ReleaseDisplay(old_a);
  W32(old_a + 32, R32(new_a + 32));
  ReleaseDisplay(old_b);
  W32(old_b + 32, R32(new_b + 32));
}

// The clear command: a0 = the entry menu cell. Its last step is a jump to the item cell's slots.
void F_00236BB0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  OpenFrame(c, 32);
  const u64 ra = c.gpr[kRa];
  CallArgs(c, game::kClear + 8, game::kBackUp, {cell + kMenuCount, cell + kMenuPosition});
  const u32 pixels = R32(game::kGridWord) + 32;
  for (u32 k = 0; k < 16384; ++k) {
    lifted::LoopHead(c, 0x00236BD8);
    W8(pixels + k, 0);
  }
  c.gpr[kRa] = ra;
  CloseFrame(c, 32);
  PutArgs(c, {R32(cell + kMenuItem), 6, 0, 3, 0xFFFFFFFFu, 5});
  lifted::TailCall(c, game::kItemSlots);
}

// ---- the two-option screen's set-up ----

namespace {

constexpr u32 kColourTable = 0x4020;

}  // namespace

// The two-option screen's set-up: a0 owner cell, a1 help text object, a2 and a3 the
// addresses of the count and position words, t0 the address of the colour index word, t1 the
// selected entry's widget cell, t2 and t3 the entry menu's grid and companion widgets. v0 = the
// new cell, or 0 when pool 0 is full.
void F_00236C20(lifted::Context& c) {
  const u32 owner = Lo(c, kA0), text = Lo(c, kA1), count = Lo(c, kA2), position = Lo(c, kA3);
  const u32 colour = Lo(c, kT0), entry = Lo(c, kT1), grid = Lo(c, kT2), companion = Lo(c, kT3);
  Frame frame(c, 160);
  CallArgs(c, game::kStartTwoOption + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + 16, owner);
  W8(cell + 0, 0);
  W32(cell + 4, game::kTwoOptionMain);
  W32(cell + 20, text);
  W32(cell + 24, count);
  W32(cell + 28, position);
  W32(cell + 92, companion);
  W32(cell + 96, grid);
  W32(cell + 112, colour);
  W32(cell + 88, entry);
  W16(cell + 32, 0);
  W16(cell + 34, 0);
  for (u32 offset : {38u, 37u, 40u, 36u, 39u}) W8(cell + offset, 0);
  for (u32 offset : {64u, 68u, 84u, 80u, 104u, 124u, 100u, 108u}) W32(cell + offset, 0);
  W8(cell + 136, 0);
  W8(cell + 137, 0);
  W32(cell + 128, 0);
  W32(cell + 76, 16);
  W32(cell + 72, 16);
  CallArgs(c, game::kStartTwoOption + 16, game::kHeapAlloc, {1024, 1});
  const u32 backup = Lo(c, kV0);
  W32(cell + 120, backup);
  if (backup == 0) lifted::UnknownCase(game::kStartTwoOption, 0);
  const u32 table = R32(game::kGridWord) + kColourTable;
  for (u32 k = 0; k < 1024; k += 32) {
    lifted::LoopHead(c, game::kStartTwoOption);
    for (u32 b = 0; b < 32; b += 8) W64(backup + k + b, R64(table + k + b));
  }
  CallArgs(c, game::kStartTwoOption + 24, game::kItemSlots,
           {R32(cell + 16), 0xFFFFFFFFu, 0, 3, 0xFFFFFFFFu, 0xFFFFFFFFu});
  Set(c, kV0, cell);
}

// ---- the two-option screen's main state routine ----

namespace {

constexpr u32 kFirstOptionText = 0x00426228, kSecondOptionText = 0x00426248;

// The backup block's 1024 bytes into the colour table of the table at table, in 32-byte steps
// from the lowest address up, each step charged one unit at routine.
void PutColourTableBack(Context& c, u32 routine, u32 backup, u32 table) {
  for (u32 k = 0; k < 1024; k += 32) {
    lifted::LoopHead(c, routine);
    for (u32 b = 0; b < 32; b += 8) W64(table + kColourTable + k + b, R64(backup + k + b));
  }
}

}  // namespace

// The two-option screen's main state routine: a0 = the cell.
void F_00236E18(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  for (u32 k = 0; k < 32; k += 8) W64(sp + 16 + k, R64(game::kPlacements + k));
  const i32 phase = RS8(cell + 36);
  const u32 aux = R32(game::kAuxWord);
  auto show_help = [&](u32 site) {
    CallArgs(c, site, game::kLabelText, {R32(cell + 20), 0, RS8(cell + 136) != 0 ? 2u : 1u});
  };
  if (phase == 0) {
    if (RS8(R32(cell + 88) + 43) == 6) return;
    if (R32(cell + 80) == 0) {
      CallArgs(c, game::kTwoOptionMain + 8, game::kLabel,
               {0, sp + 16, 1, 8, 5, kFirstOptionText, 0, RS8(cell + 136) == 0 ? 1u : 0u});
      W32(cell + 80, Lo(c, kV0));
      CallArgs(c, game::kTwoOptionMain + 16, game::kLabel,
               {0, sp + 32, 1, 8, 5, kSecondOptionText, 0, RS8(cell + 136) == 1 ? 1u : 0u});
      W32(cell + 84, Lo(c, kV0));
      if (R32(cell + 80) == 0 || R32(cell + 84) == 0) lifted::UnknownCase(game::kTwoOptionMain, 0);
      CallArgs(c, game::kTwoOptionMain + 24, game::kLabelAppear, {R32(cell + 80)});
      CallArgs(c, game::kTwoOptionMain + 32, game::kLabelAppear, {R32(cell + 84)});
      return;
    }
    if (RS8(R32(cell + 80) + 26) != 1) return;
    if (R32(cell + 108) == 0) {
      CallArgs(c, game::kTwoOptionMain + 40, game::kPopUp, {16, 56, 312, 152, 0});
      W32(cell + 108, Lo(c, kV0));
      show_help(game::kTwoOptionMain + 48);
      return;
    }
    if (RS8(R32(cell + 108) + 59) == 1) W8(cell + 36, 1);
    return;
  }
  if (phase != 1) return;

  const i32 kept = RS8(cell + 136);
  bool moved = HoldRepeats(R8(game::kUp)) || HoldRepeats(R8(game::kDown)) || RS16(aux + 76) != 0;
  if (moved) {
    W8(cell + 136, 1 - R8(cell + 136));
    PlaySound(c, game::kTwoOptionMain + 56, 1001);
  } else if (R8(game::kPadCross) == 1 || R8(aux + 80) == 1) {
    // The entering path.
    W8(cell + 36, 0);
    const u32 index = R32(cell + 112);
    if (RS32(index) == 0) W32(index, 1);
    PlaySound(c, game::kTwoOptionMain + 72, 1002);
    W8(R32(cell + 108) + 58, 1);
    W32(cell + 108, 0);
    CallArgs(c, game::kTwoOptionMain + 80, game::kEntryRestart, {R32(cell + 88)});
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, game::kTwoOptionMain);
      W8(R32(cell + 80 + 4 * i) + 24, 1);
      W32(cell + 80 + 4 * i, 0);
    }
    const u32 m1 = 0xFFFFFFFFu, up = static_cast<u32>(-96);
    if (RS8(cell + 136) == 0) {
      W16(cell + 34, 1);
      CallArgs(c, game::kTwoOptionMain + 88, game::kItemSlots, {R32(cell + 16), m1, 0, 3, m1, m1});
      W8(cell + 39, 0);
      CallArgs(c, game::kTwoOptionMain + 96, game::kCompanionMove, {R32(cell + 92), 0, up});
      CallArgs(c, game::kTwoOptionMain + 104, game::kGridMove, {R32(cell + 96), 0, up});
      W32(cell + 4, game::kEdit);
      return;
    }
    W16(cell + 34, 2);
    CallArgs(c, game::kTwoOptionMain + 112, game::kItemSlots, {R32(cell + 16), m1, 0, 3, m1, m1});
    CallArgs(c, game::kTwoOptionMain + 120, game::kCompanionMove, {R32(cell + 92), 0, up});
    CallArgs(c, game::kTwoOptionMain + 128, game::kGridMove, {R32(cell + 96), 0, up});
    CallArgs(c, game::kTwoOptionMain + 136, game::kHeapAlloc, {32, 1});
    const u32 block = Lo(c, kV0);
    W32(cell + 124, block);
    if (block == 0) return;
    W32(sp + 0, 8);
    CallArgs(c, game::kTwoOptionMain + 144, game::kMakeBitmap, {5, block, cell + 64, 24, 144, 16, 16, 8});
    const u32 highlight = Lo(c, kV0);
    W32(cell + 116, m1);
    W32(cell + 4, game::kGradient);
    W32(cell + 104, highlight);
    return;
  } else if (R8(game::kPadCircle) == 1 || R8(aux + 81) == 1) {
    // The leaving path.
    W8(cell + 37, 1);
    PlaySound(c, game::kTwoOptionMain + 152, 1003);
    if (RS8(cell + 38) != 0) {
      CallArgs(c, game::kTwoOptionMain + 160, game::kBackUp, {R32(cell + 24), R32(cell + 28)});
      PutColourTableBack(c, game::kTwoOptionMain, R32(cell + 120), R32(game::kWorkArea1));
    } else {
      PutColourTableBack(c, game::kTwoOptionMain, R32(cell + 120), R32(game::kGridWord));
    }
    CallArgs(c, game::kTwoOptionMain + 168, game::kItemSlots,
             {R32(cell + 16), 6, 0, 3, 0xFFFFFFFFu, RS32(R32(cell + 24)) < 1 ? 0xFFFFFFFFu : 5u});
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, game::kTwoOptionMain);
      W8(R32(cell + 80 + 4 * i) + 24, 1);
    }
    W8(R32(cell + 108) + 58, 1);
    W32(cell + 108, 0);
    if (R32(cell + 104) != 0) {
      W8(R32(cell + 104) + 2, 1);
      W32(cell + 104, 0);
    }
    CallArgs(c, game::kTwoOptionMain + 176, game::kFree, {R32(cell + 120)});
    return;
  }
  // The highlight refresh.
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, game::kTwoOptionMain);
    W8(R32(cell + 80 + 4 * i) + 25, static_cast<i32>(i) == RS8(cell + 136) ? 1 : 0);
  }
  if (RS8(cell + 136) != kept) show_help(game::kTwoOptionMain + 64);
}

// ---- the colour edit sub-screen ----

namespace {

// The address of entry i of a colour table at t: bits 3 and 4 of the index exchanged.
u32 ColourEntry(u32 t, i32 i) {
  return t + static_cast<u32>(128 * (i / 32) + 4 * (i % 32) + ((i & 8) != 0 ? 32 : 0) - ((i & 16) != 0 ? 32 : 0));
}

}  // namespace

// The colour edit sub-screen's state routine: a0 = the two-option screen's cell.
void F_00237460(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  const u32 sp = OpenFrame(c, 64);
  W64(sp + 0, c.gpr[kS0]);
  W64(sp + 16, c.gpr[kS1]);
  W64(sp + 32, c.gpr[kS2]);
  W64(sp + 48, c.gpr[kRa]);
  auto leave = [&] {
    c.gpr[kS0] = R64(sp + 0);
    c.gpr[kS1] = R64(sp + 16);
    c.gpr[kS2] = R64(sp + 32);
    c.gpr[kRa] = R64(sp + 48);
    CloseFrame(c, 64);
  };
  // A last act: the frame given back, then the jump.
  auto jump = [&](u32 target, std::initializer_list<u32> args) {
    leave();
    PutArgs(c, args);
    lifted::TailCall(c, target);
  };
  const u32 m1 = 0xFFFFFFFFu;
  const i32 phase = RS8(cell + 36);
  const i32 step = RS16(cell + 34);
  const u32 aux = R32(game::kAuxWord);
  const u32 grid = R32(cell + 96);
  auto cross = [aux] { return R8(game::kPadCross) == 1 || R8(aux + 80) == 1; };
  auto circle = [aux] { return R8(game::kPadCircle) == 1 || R8(aux + 81) == 1; };
  auto index = [cell] { return RS32(R32(cell + 112)); };
  auto colour_entry = [&] { return ColourEntry(R32(game::kGridWord) + kColourTable, index()); };
  auto sound = [&](u32 site, u32 number) { PlaySound(c, site, number); };

  if (phase == 0) {
    if (RS8(grid + 83) == 6) return leave();
    if (step == 1) {
      if (RS8(grid + 83) != 7) return leave();
      CallArgs(c, game::kEdit + 8, game::kGridStart, {grid, static_cast<u32>(RS16(cell + 32)), 1, 1, 0});
      W8(cell + 36, 1);
      return jump(game::kLabelText, {R32(cell + 20), 0, 3});
    }
    if (R32(cell + 100) == 0) {
      CallArgs(c, game::kEdit + 16, game::kColourEditor, {cell + 128, R32(cell + 112)});
      W32(cell + 100, Lo(c, kV0));
      CallArgs(c, game::kEdit + 24, game::kItemSlots, {R32(cell + 16), 6, 0, 3, m1, m1});
      return jump(game::kLabelText, {R32(cell + 20), 0, 4});
    }
    if (R8(R32(cell + 100) + 86) == 1) {
      W8(cell + 39, 1);
      W8(cell + 36, 1);
    }
    return leave();
  }

  if (phase == 1 && step == 1) {
    // The grid.
    if (cross()) {
      lifted::LoopHead(c, 0x002375C0);
      W8(cell + 36, 0);
      W16(cell + 34, R16(cell + 34) + 1);
      CallArgs(c, game::kEdit + 32, game::kGridMove, {grid, 0, static_cast<u32>(-30)});
      CallArgs(c, game::kEdit + 40, game::kCompanionMove, {R32(cell + 92), 0, static_cast<u32>(-30)});
      return jump(game::kSound, {1002, 127});
    }
    if (circle()) {
      lifted::LoopHead(c, 0x00237620);
      const i32 picked = RS32(grid + 52);
      if (picked >= 0) W32(R32(cell + 112), static_cast<u32>(picked));
      W8(cell + 36, 2);
      return jump(game::kSound, {1003, 127});
    }
    return leave();
  }

  if (phase == 1) {
    // The colour editor.
    if (R8(cell + 137) == 0) W32(cell + 132, R32(ColourEntry(R32(game::kPaletteWord), index())));
    lifted::LoopHead(c, 0x002376DC);
    const i32 vertical = RS16(aux + 76);
    if (HoldRepeats(R8(game::kDown)) || vertical == -1) {
      lifted::LoopHead(c, 0x002376EC);
      u32 component = R32(cell + 128) + 1;
      if (component == 3) component = 0;
      W32(cell + 128, component);
      sound(game::kEdit + 48, 1001);
    } else if (HoldRepeats(R8(game::kUp)) || vertical == 1) {
      lifted::LoopHead(c, 0x00237748);
      u32 component = R32(cell + 128) - 1;
      if (static_cast<i32>(component) < 0) component = 2;
      W32(cell + 128, component);
      sound(game::kEdit + 56, 1001);
    }
    lifted::LoopHead(c, 0x00237754);
    const u32 p = colour_entry() + R32(cell + 128);
    const u32 right = R8(game::kRight), left = R8(game::kLeft);
    if (right == 1 || right >= 24) {
      if (R8(p) < 255) {
        W8(p, R8(p) + 1);
        W8(cell + 137, 1);
        sound(game::kEdit + 64, 1012);
      }
    } else if (left == 1 || left >= 24) {
      if (R8(p) > 0) {
        W8(p, R8(p) - 1);
        W8(cell + 137, 1);
        sound(game::kEdit + 72, 1012);
      }
    }
    lifted::LoopHead(c, 0x002377F4);
    const i32 x = RS16(aux + 72);
    const i32 amount = x >= -2 && x <= 2 ? 0 : x > 0 ? x / 8 + 1 : -(-x / 8 + 1);
    if (x != 0) {
      lifted::LoopHead(c, 0x00237830);
      const i32 value = static_cast<i32>(R8(p)) + amount;
      if (x > 0 ? value <= 255 : value >= 0) {
        if (amount != 0) sound(game::kEdit + 80, 1012);
        W8(p, static_cast<u32>(R8(p)) + static_cast<u32>(amount));
        W8(cell + 137, 1);
      }
    }
    if (cross()) {
      lifted::LoopHead(c, 0x00237904);
      sound(game::kEdit + 88, 1002);
      W8(cell + 38, 1);
      W8(cell + 36, 2);
      W8(cell + 137, 0);
    } else if (circle()) {
      lifted::LoopHead(c, 0x002379E4);
      sound(game::kEdit + 96, 1003);
      if (R8(cell + 137) != 0) {
        W32(colour_entry(), R32(cell + 132));
        W8(cell + 137, 0);
      }
      W8(cell + 36, 2);
    }
    return leave();
  }

  if (phase == 2) {
    lifted::LoopHead(c, 0x00237A1C);
    W16(cell + 34, R16(cell + 34) - 1);
    const i32 now = RS16(cell + 34);
    if (now == 1) {
      W8(R32(cell + 100) + 85, 1);
      W32(cell + 100, 0);
      CallArgs(c, game::kEdit + 104, game::kGridMove, {R32(cell + 96), 0, 30});
      CallArgs(c, game::kEdit + 112, game::kCompanionMove, {R32(cell + 92), 0, 30});
      W8(cell + 36, 0);
      CallArgs(c, game::kEdit + 120, game::kItemSlots, {R32(cell + 16), m1, 0, 3, m1, m1});
      W8(cell + 39, 0);
    } else if (now == 0) {
      W8(cell + 36, 0);
      CallArgs(c, game::kEdit + 128, game::kGridMove, {R32(cell + 96), 0, 96});
      CallArgs(c, game::kEdit + 136, game::kCompanionMove, {R32(cell + 92), 0, 96});
      CallArgs(c, game::kEdit + 144, game::kEntryWidgetRestart, {R32(cell + 88)});
      W32(cell + 4, game::kTwoOptionMain);
    }
    return leave();
  }

  if (phase == 7 && R8(cell + 137) != 0) {
    W32(colour_entry(), R32(cell + 132));
    W8(cell + 137, 0);
  }
  leave();
}

// ---- the colour gradient sub-screen ----

// The run between the anchor and the current index marked in the highlight bitmap: a0 = the
// two-option cell + 16.
void F_00237B78(lifted::Context& c) {
  const u32 d = Lo(c, kA0);
  Frame frame(c, 80);
  const i32 anchor = RS32(d + 100);
  const u32 widget = R32(d + 88);
  const i32 current = RS32(R32(d + 96));
  const i32 low = current < anchor ? current : anchor, high = current < anchor ? anchor : current;
  i32 j = low;
  do {
    lifted::LoopHead(c, 0x00237BD8);
    CallArgs(c, game::kMarkRun + 8, game::kSetBit,
             {widget + 16, static_cast<u32>(j % 16), static_cast<u32>(j / 16), static_cast<u32>(current),
              static_cast<u32>(anchor)});
    ++j;
  } while (j <= high);
}

// The blend between two colour table entries: a0 and a1 = the two end indexes, in either order.
void F_00237C20(lifted::Context& c) {
  const i32 a = SLo(c, kA0), b = SLo(c, kA1);
  const u32 sp = OpenFrame(c, 80);
  for (unsigned r = kS0; r <= kS4; ++r) W64(sp + 16 * (r - kS0), c.gpr[r]);
  const i32 d = a > b ? a - b : b - a;
  const i32 low = a < b ? a : b, high = a < b ? b : a;
  if (d >= 2) {
    const u32 copy = R32(game::kPaletteWord);
    const u32 start = ColourEntry(copy, low), end = ColourEntry(copy, high);
    i32 first[3], delta[3], sum[3];
    for (u32 k = 0; k < 3; ++k) {
      first[k] = static_cast<i32>(R8(start + k));
      delta[k] = static_cast<i32>(R8(end + k)) - first[k];
      sum[k] = 0;
    }
    const u32 table = R32(game::kGridWord) + kColourTable;
    for (i32 k = 1; k < d; ++k) {
      lifted::LoopHead(c, 0x00237D10);
      u32 word = 0x80000000u;
      for (u32 n = 0; n < 3; ++n) {
        sum[n] += delta[n];
        word |= (static_cast<u32>(first[n] + sum[n] / d) & 0xFF) << (8 * n);
      }
      W32(ColourEntry(table, low + k), word);
    }
  }
  for (unsigned r = kS0; r <= kS4; ++r) c.gpr[r] = R64(sp + 16 * (r - kS0));
  CloseFrame(c, 80);
}

// The colour gradient sub-screen's state routine: a0 = the two-option screen's cell.
void F_00237DC8(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  const u32 sp = OpenFrame(c, 64);
  W64(sp + 0, c.gpr[kS0]);
  W64(sp + 16, c.gpr[kS1]);
  W64(sp + 32, c.gpr[kS2]);
  W64(sp + 48, c.gpr[kRa]);
  auto leave = [&] {
    c.gpr[kS0] = R64(sp + 0);
    c.gpr[kS1] = R64(sp + 16);
    c.gpr[kS2] = R64(sp + 32);
    c.gpr[kRa] = R64(sp + 48);
    CloseFrame(c, 64);
  };
  constexpr u32 kState = game::kGradient;
  const u32 owner = R32(cell + 16), highlight = R32(cell + 104), grid = R32(cell + 96);
  const i32 phase = RS8(cell + 36);
  auto text = [&](u32 site, u32 line) { CallArgs(c, site, game::kLabelText, {R32(cell + 20), 0, line}); };
  auto sound = [&](u32 site, u32 number) { PlaySound(c, site, number); };
  if (phase == 0) {
    if (RS8(owner + 49) == 1 && RS8(grid + 83) == 7) {
      CallArgs(c, kState + 8, game::kGridStart,
               {grid, static_cast<u32>(RS16(cell + 32)), static_cast<u32>(RS16(cell + 34)), 1, 0});
      text(kState + 16, 5);
      W8(cell + 36, 1);
    }
    return leave();
  }
  if (phase == 1) {
    if (highlight == 0) lifted::UnknownCase(kState, 0);
    CallArgs(c, kState + 24, game::kClearBits, {highlight + 16});
    const u32 aux = R32(game::kAuxWord);
    const i32 step = RS16(cell + 34);
    const bool cross_pad = R8(game::kPadCross) == 1;
    if (cross_pad || R8(aux + 80) == 1) {
      if (!cross_pad) lifted::LoopHead(c, 0x00237EA8);
      if (step == 2) {
        W32(cell + 116, R32(R32(cell + 112)));
        text(kState + 32, 6);
        W16(cell + 34, R16(cell + 34) + 1);
        sound(kState + 40, 1006);
      } else {
        CallArgs(c, kState + 48, game::kBlend, {R32(cell + 116), R32(R32(cell + 112))});
        W8(cell + 38, 1);
        text(kState + 56, 5);
        W16(cell + 34, 2);
        sound(kState + 64, 1009);
      }
    } else {
      const bool circle_pad = R8(game::kPadCircle) == 1;
      if (circle_pad || R8(aux + 81) == 1) {
        if (!circle_pad) lifted::LoopHead(c, 0x00237F3C);
        if (step == 3) {
          W16(cell + 34, 2);
          text(kState + 72, 5);
        } else {
          W8(cell + 36, 2);
        }
        sound(kState + 80, 1003);
      }
    }
    if (RS16(cell + 34) == 3) {
      leave();
      Set(c, kA0, cell + 16);
      lifted::TailCall(c, game::kMarkRun);
      return;
    }
    return leave();
  }
  if (phase == 2) {
    W16(cell + 34, 0);
    W8(cell + 36, 0);
    if (highlight != 0) {
      W8(highlight + 2, 1);
      W32(cell + 104, 0);
    }
    CallArgs(c, kState + 88, game::kFree, {R32(cell + 124)});
    W32(cell + 124, 0);
    CallArgs(c, kState + 96, game::kGridMove, {grid, 0, 96});
    CallArgs(c, kState + 104, game::kCompanionMove, {R32(cell + 92), 0, 96});
    CallArgs(c, kState + 112, game::kEntryWidgetRestart, {R32(cell + 88)});
    W32(cell + 4, game::kTwoOptionMain);
  }
  leave();
}

// ---- the grid paint screen ----

namespace {

constexpr u32 kMinusOne = 0xBF800000;  // -1.0
// SubmenuPaintCell offsets.
constexpr u32 kPaintItem = 16, kPaintLabel = 20, kPaintCount = 24, kPaintPosition = 28, kPaintScreen = 32,
              kPaintHanded = 34, kPaintStateByte = 36, kPaintEnded = 37, kPaintStroke = 38, kPaintSuspend = 39,
              kPaintRotate = 40, kPaintCursor = 52, kPaintColour = 56, kPaintLastColumn = 60, kPaintLastRow = 64,
              kPaintMode = 68, kPaintLatch = 72;

// s of the display bytes: -1 while the count word is below 1, else 5.
u32 CountSlot(u32 count_word) { return RS32(count_word) < 1 ? 0xFFFFFFFFu : 5; }

}  // namespace

// The grid paint screen's init: a0 item cell, a1 label widget cell, a2 and a3 the addresses of
// the count and position words, t0 cursor cell, t1 the address of the colour index word, t2 the
// mode (0 paint). v0 = the cell, or 0 when pool 0 is full.
void F_00238010(lifted::Context& c) {
  const u32 item = Lo(c, kA0), label = Lo(c, kA1), count = Lo(c, kA2), position = Lo(c, kA3);
  const u32 cursor = Lo(c, kT0), colour = Lo(c, kT1), mode = Lo(c, kT2);
  Frame frame(c, 16);
  CallArgs(c, game::kPaintInit + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + kPaintItem, item);
  W32(cell + 4, game::kPaintState);
  W8(cell + 0, 0);
  W32(cell + kPaintLabel, label);
  W32(cell + kPaintCount, count);
  W32(cell + kPaintPosition, position);
  W16(cell + kPaintHanded, 0xFFFF);
  W32(cell + kPaintCursor, cursor);
  W32(cell + kPaintColour, colour);
  W32(cell + kPaintMode, mode);
  W32(cell + kPaintLastRow, kMinusOne);
  W8(cell + kPaintStroke, 0);
  W8(cell + kPaintRotate, 1);
  W8(cell + kPaintEnded, 0);
  W8(cell + kPaintStateByte, 0);
  W32(cell + kPaintLastColumn, kMinusOne);
  u32 latch = 0;
  if (R8(game::kPadCross) != 0) {
    latch = 1;
  } else if (R8(R32(game::kAuxWord) + 80) != 0) {
    latch = 1;
  }
  W8(cell + kPaintLatch, latch);
  const u32 slot = CountSlot(count);
  if (mode == 0) {
    CallArgs(c, game::kPaintInit + 16, game::kItemSlots, {item, 6, 1, 3, 4, slot});
    W8(cell + kPaintSuspend, 1);
    W16(cell + kPaintScreen, 4);
  } else {
    CallArgs(c, game::kPaintInit + 24, game::kItemSlots, {item, 0xFFFFFFFFu, 1, 3, 0xFFFFFFFFu, slot});
    W16(cell + kPaintScreen, 5);
    W8(cell + kPaintSuspend, 0);
  }
  Set(c, kV0, cell);
}

// The grid paint screen's state routine: a0 = the cell. Its opening state and its paint step end
// by jumping to their last callee.
void F_00238188(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  const u32 state = R8(cell + kPaintStateByte);
  const bool erase = R32(cell + kPaintMode) != 0;
  if (state == 0) {
    if (RS8(R32(cell + kPaintItem) + 49) != 1) return;
    W8(cell + kPaintStateByte, 1);
    PutArgs(c, {R32(cell + kPaintLabel), erase ? 5u : 4u, 1});
    lifted::TailCall(c, game::kLabelText);
    return;
  }
  if (state != 1) return;
  const u32 aux = R32(game::kAuxWord);
  const u32 cursor = R32(cell + kPaintCursor);
  auto held = [aux] { return R8(game::kPadCross) != 0 || R8(aux + 80) != 0; };
  // The stroke reset.
  if (!held() || RS8(cursor + 155) != 0) {
    lifted::LoopHead(c, 0x00238230);
    W8(cell + kPaintLatch, 0);
    W32(cell + kPaintLastRow, kMinusOne);
    W32(cell + kPaintLastColumn, kMinusOne);
    W8(cell + kPaintStroke, 0);
  }
  lifted::LoopHead(c, 0x00238238);
  W8(cursor + 154, 1);
  if (R8(game::kPadCircle) == 1 || R8(aux + 81) == 1) {
    // The end path.
    lifted::LoopHead(c, 0x00238278);
    Frame frame(c, 16);
    PlaySound(c, game::kPaintState + 8, 1003);
    CallArgs(c, game::kPaintState + 16, game::kItemSlots,
             {R32(cell + kPaintItem), 6, 0, 3, 0xFFFFFFFFu, CountSlot(R32(cell + kPaintCount))});
    W8(R32(cell + kPaintCursor) + 154, 0);
    W8(cell + kPaintStateByte, 3);
    W8(cell + kPaintEnded, 1);
    return;
  }
  if (!held() || RS8(cursor + 155) != 0 || R8(cell + kPaintLatch) != 0) return;
  lifted::LoopHead(c, 0x002382FC);
  {
    Frame frame(c, 16);
    const u32 column = R32(R32(cursor + 132)), row = R32(R32(cursor + 136));
    CallArgs(c, game::kPaintState + 24, game::kGridGet, {column, row});
    const u32 pixel = Lo(c, kV0);
    const u32 value = erase ? 0 : R32(R32(cell + kPaintColour));
    const bool change = pixel != value;
    lifted::LoopHead(c, 0x00238358);
    if (change) {
      if (R8(cell + kPaintStroke) == 0) {
        if (R32(R32(cell + kPaintCount)) == 0) {
          if (erase) {
            CallArgs(c, game::kPaintState + 40, game::kItemSlots,
                     {R32(cell + kPaintItem), 0xFFFFFFFFu, 1, 3, 0xFFFFFFFFu, 5});
          } else {
            CallArgs(c, game::kPaintState + 32, game::kItemSlots, {R32(cell + kPaintItem), 6, 1, 3, 4, 5});
          }
        }
        CallArgs(c, game::kPaintState + 48, game::kBackUp, {R32(cell + kPaintCount), R32(cell + kPaintPosition)});
        W8(cell + kPaintStroke, 1);
      }
      lifted::LoopHead(c, 0x0023838C);
      const u32 last_column = R32(cell + kPaintLastColumn), last_row = R32(cell + kPaintLastRow);
      if (last_column == kMinusOne && last_row == kMinusOne) {
        CallArgs(c, game::kPaintState + 56, game::kGridPut, {column, row, value});
      } else {
        CallArgs(c, game::kPaintState + 64, game::kPlotter,
                 {1, 0, IntFromFloat(last_column), IntFromFloat(last_row), column, row, value});
      }
    }
    lifted::LoopHead(c, 0x00238460);
    const u32 cursor_now = R32(cell + kPaintCursor);
    const u32 column_now = R32(R32(cursor_now + 132)), row_now = R32(R32(cursor_now + 136));
    W32(cell + kPaintLastRow, FloatFromInt(row_now));
    W32(cell + kPaintLastColumn, FloatFromInt(column_now));
  }
  Set(c, kA0, 0);
  lifted::TailCall(c, game::kFlushCache);
}

// ---- the line screen's set-up ----

// The line screen's set-up: a0 item cell, a1 label widget cell, a2 and a3 the addresses of the
// count and position words, t0 cursor cell, t1 the address of the colour index word. v0 = the
// new cell, or 0 when pool 0 is full.
void F_002384F8(lifted::Context& c) {
  const u32 item = Lo(c, kA0), label = Lo(c, kA1), count = Lo(c, kA2), position = Lo(c, kA3);
  const u32 cursor = Lo(c, kT0), colour = Lo(c, kT1);
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  CallArgs(c, game::kLineSetUp + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  const u32 view = R32(cursor + 112);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + 16, item);
  W8(cell + 0, 0);
  W32(cell + 4, game::kLineTool);
  W8(cell + 38, 0);
  W8(cell + 39, 1);
  W8(cell + 40, 1);
  W8(cell + 37, 0);
  W8(cell + 36, 0);
  W16(cell + 32, 6);
  const u32 z = R32(view + 44), w = R32(view + 36), h = R32(view + 40);
  const u32 fy = R32(cursor + 20), fx = R32(cursor + 16);
  const u32 ix = IntFromFloat(fx);
  W32(cell + 20, label);
  const u32 iy = IntFromFloat(fy);
  W32(cell + 24, count);
  W32(cell + 28, position);
  W32(cell + 60, colour);
  const u32 source = R32(cursor + 128);
  W16(cell + 34, 0);
  W32(cell + 52, cursor);
  const u32 mask_bits = R32(game::kBitBufferWord);
  W32(sp + 0, h * z);
  CallArgs(c, game::kLineSetUp + 16, game::kMakeBitmap, {5, mask_bits, source, ix, iy, 128, 128, w * z});
  const u32 mask = Lo(c, kV0);
  W32(cell + 64, 0xFFFFFFFFu);
  W32(cell + 68, 0xFFFFFFFFu);
  W32(cell + 56, mask);
  CallArgs(c, game::kLineSetUp + 24, game::kItemSlots,
           {R32(cell + 16), 6, 1, 3, 4, RS32(R32(cell + 24)) >= 1 ? 5u : 0xFFFFFFFFu});
  Set(c, kV0, cell);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00234DD0, F_00234DD0, nullptr, 712},
    {0x00235098, F_00235098, nullptr, 1816},
    {0x002357B0, F_002357B0, nullptr, 552},
    {0x002359D8, F_002359D8, nullptr, 808},
    {0x00235D00, F_00235D00, nullptr, 1096},
    {0x00236148, F_00236148, nullptr, 1072},
    {0x00236578, F_00236578, nullptr, 408},
    {0x00236710, F_00236710, nullptr, 208},
    {0x002367E0, F_002367E0, nullptr, 160},
    {0x00236880, F_00236880, nullptr, 376},
    {0x002369F8, F_002369F8, nullptr, 440},
    {0x00236BB0, F_00236BB0, nullptr, 112},
    {0x00236C20, F_00236C20, nullptr, 504},
    {0x00236E18, F_00236E18, nullptr, 1608},
    {0x00237460, F_00237460, nullptr, 1816},
    {0x00237B78, F_00237B78, nullptr, 168},
    {0x00237C20, F_00237C20, nullptr, 424},
    {0x00237DC8, F_00237DC8, nullptr, 584},
    {0x00238010, F_00238010, nullptr, 376},
    {0x00238188, F_00238188, nullptr, 880},
    {0x002384F8, F_002384F8, nullptr, 352},
};
// clang-format on
