// The game's 2D packet primitives and its model renderers' neighbours (guest 0x10bfb8-0x10f19f),
// translated: the flat-colour sprite and line packets, the textured sprite packets of the two
// contexts and the flushing one, the textured quad and triangle, the projected 3D line and the
// projection of point arrays; the VU0 model strip renderer and the draw-list one, which project a
// model's parts with VU0 into the scratchpad and send their strips as textured packets; the
// composition of a part's children's matrices with its own; the draw environments of the terrain
// pass's 256 x 256 off-screen picture and the put-back of the frame's; the VIF1 chain kick; the
// empty routines beside them; and the projected-texture renderer, which lays a 256 x 256
// texture onto a model's parts from a projection centre, small parts through the scratchpad and
// large ones through main memory.
//
// How these functions are written:
//  - The 2D primitives write one whole GIF packet from the start of the current buffer of the
//    packet buffer pair (index word 0x44071c, start words 0x4407a0/0x4407a4), through the
//    scratchpad staging tags and write pointers they have always used, send it with 0x10a980 and
//    flip the index. The packet's words are stored in the guest's order: the staged tag copied
//    with two doubleword loads and two unaligned doubleword stores, then the records.
//  - The loops whose heads are named are charged there on every arrival, the first included:
//    the record loops of the primitives, the projection groups, the register-block copy, the
//    VIF1 channel wait and every further child of the matrix composition.
//  - The VU0 work runs on the calling context's registers with the runtime's macro arithmetic;
//    the quadword moves are LQC2/SQC2 of the aligned quadword.
//  - The VU0 model renderer projects through the game's VU0 projection routines, the shared
//    vertices of a mesh first; its window count drops a part only when every vertex is out.
//  - The draw-list renderer projects with its own VU0 macro instructions, vertex after vertex
//    inside each group of three (each Q is used by the step right after its division, so the
//    interleaving of the three changes nothing); its strips are collected in packets of at
//    most 4096 bytes.
//  - The projection of point arrays tests its group count after each group; a count below 3
//    (outside what the routine handles) runs one group and stops, rather than counting down
//    from zero through four billion groups; the draw-list renderer's group, strip and vertex
//    loops do the same for counts of zero.
//  - The projected-texture renderer makes its calls from the guest call sites that it has always
//    had (the game's own), and charges its known loop heads on the paths named: the one-vertex
//    projection loop of small parts where it flags a vertex outside the GS range and where it
//    counts one whose Y lies past the window, the texture-coordinate culls reached from the second,
//    third and fourth range test, and the next-part head on the two ways a small part is given up
//    after its projection. Its projection groups run vertex after vertex as the draw-list
//    renderer's do, its VNOPs (which change nothing) are left out, and its counts below 3, strip
//    counts and strip lengths of zero run one pass and stop.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- guest data ----

// Scratchpad staging areas and write pointers.
constexpr u32 kVertexTag = 0x70000090;   // the vertex (or only) tag
constexpr u32 kAdTag = 0x700000a0;       // the A+D tag of the textured primitives
constexpr u32 kFlatWrite = 0x700000e0;   // write pointer of the flat primitives
constexpr u32 kTexWrite = 0x700000e4;    // write pointer of the textured primitives
// DMA channel 1.
constexpr u32 kD1Chcr = 0x10009000;
constexpr u32 kD1Tadr = 0x10009030;

constexpr u32 kOne = 0x3f800000;  // 1.0, the Q of every ST quadword

// ---- calls ----

void Args(Context& c, u32 a0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
  Set(c, kA0, a0);
  Set(c, kA1, a1);
  Set(c, kA2, a2);
  Set(c, kA3, a3);
}
void Call(Context& c, u32 site, u32 target, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
  Args(c, a0, a1, a2, a3);
  CallFrom(c, site, target);
}

// ---- the packet buffer pair ----

// The 16 staged bytes at from copied to the write position that write holds (two doubleword
// loads, two unaligned doubleword stores); the write pointer moves past them.
void CopyStaged(u32 from, u32 write) {
  const u32 p = R32(write);
  const u64 lo = R64(from);
  const u64 hi = R64(from + 8);
  lifted::StoreLeft(p + 7, lo, 8);
  lifted::StoreRight(p, lo, 8);
  lifted::StoreLeft(p + 15, hi, 8);
  lifted::StoreRight(p + 8, hi, 8);
  W32(write, p + 16);
}

// Sends the packet from the current start up to end when it holds a quadword at least, and then
// flips the index; v0 = the new index.
void SendAndFlip(Context& c, u32 site, u32 end) {
  const u32 start = GifPacketStart();
  const u32 n = end - start;
  if (n < 16) return;
  Call(c, site, game::kGifSend, start, static_cast<u32>(static_cast<i32>(n) >> 4));
  const u32 index = R32(game::kBufferIndex) == 0 ? 1 : 0;
  W32(game::kBufferIndex, index);
  Set(c, kV0, index);
}

// The A+D tag staged and copied, then the vertex tag's first words staged around the four A+D
// quadwords written at the write position; the vertex tag copied after them.
struct AdWrite {
  u32 reg;
  u64 value;
};
void TexturePrologue(u32 vertex_tag, u32 prim, const AdWrite (&ad)[4]) {
  const u32 start = GifPacketStart();
  W32(kAdTag, 0x8004);
  W32(kTexWrite, start);
  W32(kAdTag + 4, 0x10004000);
  W32(kAdTag + 8, 0xe);
  W32(kAdTag + 12, 0);
  CopyStaged(kAdTag, kTexWrite);
  W32(kVertexTag, vertex_tag);
  const u32 p = R32(kTexWrite);
  W32(kVertexTag + 4, prim);
  for (u32 k = 0; k < 4; ++k) {
    W64(p + 16 * k, ad[k].value);
    W64(p + 16 * k + 8, ad[k].reg);
  }
  W32(kVertexTag + 8, 0x412);
  W32(kTexWrite, p + 64);
  W32(kVertexTag + 12, 0);
  CopyStaged(kVertexTag, kTexWrite);
}

// One textured vertex at the write position: ST (s, t, 1.0, 0), the colour, the vertex.
u32 TexturedVertex(u32 colour, u32 vertex, u32 s, u32 t) {
  const u32 p = R32(kTexWrite);
  CopyFourWords(p + 32, vertex);
  W32(p, s);
  W32(p + 4, t);
  W32(p + 8, kOne);
  W32(p + 12, 0);
  W32(kTexWrite, p + 48);
  CopyFourWords(p + 16, colour);
  return p + 48;
}

// The textured sprites: the A+D registers, then two vertices with S and T from a3.
void TexturedSprite(Context& c, u32 entry, u32 loop_head, const AdWrite (&ad)[4]) {
  Frame f(c, 16);
  const u32 colour = Lo(c, kA0), vertices = Lo(c, kA1), st = Lo(c, kA3);
  TexturePrologue(0x8002, Lo(c, kT0), ad);
  u32 end = 0;
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, loop_head);
    end = TexturedVertex(colour, vertices + 16 * i, R32(st + 8 * i), R32(st + 8 * i + 4));
  }
  SendAndFlip(c, entry + 8, end);
}

// ---- VU0 ----


// An FMAC operation over fd, fs and ft with a lane mask (bit 3 x ... bit 0 w).
void Fmac(Context& c, u32 kind, u32 source, bool accumulate, u32 fd, u32 fs, u32 ft, u32 mask = 0xf) {
  const u32 word = (mask << 21) | (ft << 16) | (fs << 11) | (fd << 6);
  lifted::MacroFmac<true>(c, word, {kind, source, accumulate});
}

// The row in vf(in) through the matrix in vf(rows)..vf(rows + 3), into vf(out) (ACC keeps the
// sum before the w term).
void Transform(Context& c, u32 rows, u32 in, u32 out) {
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, true, 0, rows, in);
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, 0, rows + 1, in);
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneZ, true, 0, rows + 2, in);
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneW, false, out, rows + 3, in);
}

}  // namespace

// ============================================================================================
// Empty routines
// ============================================================================================

void F_0010C7B0(lifted::Context& c) { c.gpr[lifted::kRa] &= 0xffffffffu; }
void F_0010C940(lifted::Context& c) { c.gpr[lifted::kRa] &= 0xffffffffu; }
void F_0010C948(lifted::Context& c) { c.gpr[lifted::kRa] &= 0xffffffffu; }

// ============================================================================================
// Child part matrices
// ============================================================================================

// Every direct child of the part at a0 (first child +160, next sibling +164) gets its matrix at
// +64 replaced by child x parent, computed row by row in VU0 with the parent's rows in vf1-vf4.
void F_0010C7B8(lifted::Context& c) {
  const u32 parent = Lo(c, kA0);
  u32 child = R32(parent + 160);
  if (child == 0) {
    Set(c, kV0, parent + 64);
    Set(c, kV1, 0);
    return;
  }
  for (unsigned r = 0; r < 4; ++r) LoadVf(c, 1 + r, parent + 64 + 16 * r);
  for (bool first = true;; first = false) {
    if (!first) lifted::LoopHead(c, 0x0010c888);
    for (unsigned r = 0; r < 4; ++r) LoadVf(c, 22 + r, child + 64 + 16 * r);
    for (unsigned r = 22; r < 26; ++r) {
      Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, true, 0, 1, r);
      Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, 0, 2, r);
      Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneZ, true, 0, 3, r);
      Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneW, false, r, 4, r);
    }
    for (unsigned r = 0; r < 4; ++r) StoreVf(c, 22 + r, child + 64 + 16 * r);
    Set(c, kV1, child + 64);
    const u32 next = R32(child + 164);
    Set(c, kV0, next);
    if (next == 0) return;
    child = R32(child + 164);
  }
}

// ============================================================================================
// Draw-list model strip renderer
// ============================================================================================

namespace {

constexpr u32 kProjected = 0x70000000;  // projected-vertex array, 16 bytes a vertex
constexpr u32 kColours = 0x70001000;    // faded vertex colours

// vf(v) (vf16-vf18) through the combined matrix in vf1-vf4 to 12.4 screen coordinates and the
// fog word a + b / w (vf12.w, vf13.w), with vf(v + 10) as the temporary.
void ProjectVertex(Context& c, u32 v) {
  const u32 t = v + 10;
  Transform(c, 1, v, v);
  lifted::Cop2Slow(c, 0x4bf003bc | (v - 16) << 16);  // VDIV Q, vf0w, vf(v)w
  Fmac(c, lifted::kFmacMul, lifted::kFmacVector, true, 0, 12, 0, 0x1);
  Fmac(c, lifted::kFmacMadd, lifted::kFmacQ, false, t, 13, 0, 0x1);
  Fmac(c, lifted::kFmacMul, lifted::kFmacQ, false, t, v, 0, 0xe);
  lifted::Cop2Slow(c, 0x4bf0d17d + (v - 16) * 0x10800);  // VFTOI4.xyzw vf(v), vf(t)
}

struct Counts {
  i32 culled = 2;
  i32 faded = 0;
};

// Flags a projected vertex the GS cannot take, or clamps its fog word and fades its alpha.
void Classify(u32 o, u32 colour, Counts& n) {
  const i32 x = RS32(o), y = RS32(o + 4);
  const u32 z = R32(o + 8);
  i32 w = RS32(o + 12);
  if (z >= 0xffff29 || x < 0 || x > 0xffff || y < 0 || y > 0xffff) {
    W32(o + 12, static_cast<u32>(w) | 0x8000);
    ++n.culled;
    return;
  }
  if (w < 0) {
    w = 0;
    ++n.faded;
  } else if (w >= 0xff1) {
    w = 0xff0;
  }
  W32(o + 12, static_cast<u32>(w));
  const i32 product = static_cast<i32>(R32(colour + 12) * static_cast<u32>(w));
  W32(colour + 12, static_cast<u32>(product / 4080));
}

// Sends the packet from start up to end, flips the index and points the write pointer at the
// new buffer's start, which it returns.
u32 SendStrips(Context& c, u32 site, u32 start, u32 end) {
  Call(c, site, game::kGifSend, start, static_cast<u32>(static_cast<i32>(end - start) >> 4));
  const u32 index = R32(game::kBufferIndex) == 0 ? 1 : 0;
  W32(game::kBufferIndex, index);
  const u32 next = R32(game::kBufferStarts + 4 * index);
  // game::kStripWrite: the strip packets' write pointer
  W32(game::kStripWrite, next);
  return next;
}

// Copies a 16-byte template of the frame to p as two unaligned doublewords.
void CopyTemplate(u32 from, u32 p) {
  const u64 lo = lifted::LoadDoubleRight(from, lifted::LoadDoubleLeft(from + 7, 0));
  const u64 hi = lifted::LoadDoubleRight(from + 8, lifted::LoadDoubleLeft(from + 15, 0));
  lifted::StoreLeft(p + 7, lo, 8);
  lifted::StoreRight(p, lo, 8);
  lifted::StoreLeft(p + 15, hi, 8);
  lifted::StoreRight(p + 8, hi, 8);
}

}  // namespace

namespace {

constexpr u32 kModelColour = 0x433730;  // the vertex colour floats
constexpr u32 kFogBase = 0x2b6078, kFogScale = 0x2b607c;

// One projected vertex of the VU0 model renderer: flags what the GS cannot take, clamps the fog
// word of the rest and counts the vertices that are unusable or outside the window.
void ClassifyModel(u32 o, u32& outside) {
  const i32 x = RS32(o), y = RS32(o + 4);
  const u32 z = R32(o + 8);
  i32 w = RS32(o + 12);
  if (z >= 0x1000000 || x < 0 || x > 0xffff || y < 0 || y > 0xffff) {
    W32(o + 12, static_cast<u32>(w) | 0x8000);
    ++outside;
    return;
  }
  if (w < 0) w = 0;
  else if (w >= 0xff1) w = 0xff0;
  W32(o + 12, static_cast<u32>(w));
  if (x < 0x6a20 || x > 0x95e0 || y < 0x76a0 || y > 0x8960) ++outside;
}

}  // namespace

// Draws every visible part of the ModelObject at a0 through the VU0 projection routines.
void F_0010BFB8(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  Frame f(c, 544);
  const u32 sp = f.Sp();
  W32(sp + 528, c.fpr[20]);
  for (u32 k = 0; k < 32; k += 8) W64(sp + k, R64(kModelColour + k));
  W32(sp + 292, 1);
  W32(sp + 296, 0x1000000);
  W32(sp + 288, object);
  if (R8(R32(game::kStageData) + 225) != 0) W32(sp + 296, 0x1100000);
  Call(c, game::kModelObjectDraw + 8, game::kToInt, sp + 16, sp);
  W32(sp + 272, 0x8003);
  W32(sp + 276, 0x10004000);
  W32(sp + 280, 0xe);
  W32(sp + 284, 0);
  W32(sp + 264, 0x412);
  W32(sp + 268, 0);
  c.fpr[0] = R32(kFogBase);
  W32(sp + 44, c.fpr[0]);
  c.fpr[1] = R32(kFogScale);
  W32(sp + 60, c.fpr[1]);
  Call(c, game::kModelObjectDraw + 16, game::kLoadFog, sp + 32, sp + 48);
  if (R16(object + 4) != 0) {
    u32 i = 0;
    do {
      lifted::LoopHead(c, 0x0010c0c0);
      W32(sp + 308, i + 1);
      W32(sp + 312, i * 256);
      const u32 part = R32(object + 160) + 256 * i;
      if (R8(part + 168) == 0) {
        u32 j = i;
        if ((R16(object + 168) & 1) != 0) {
          const u32 header = R32(object + 164);
          j = R8(R32(header + 376 + 4 * R8(header + 753)) + 48 * i + 2);
        }
        const u32 mesh = R32(object + 8) + 80 * j;
        const u32 shared = R32(object + 180) + 16 * j;
        W32(sp + 300, mesh);
        W32(sp + 304, sp + 192);
        const u32 s = R32(shared);
        const u32 total = R16(mesh + 56);
        u32 outside = 0, out = kProjected, in = R32(mesh + 60);
        if (s != 0) {
          Call(c, game::kModelObjectDraw + 24, game::kProduct, sp + 192, game::kViewProjectionMatrix,
               R32(object + 160) + 256 * R32(shared + 8) + 64);
          Call(c, game::kModelObjectDraw + 32, game::kLoadMatrixRegisters, sp + 192);
          u32 left = s;
          do {
            lifted::LoopHead(c, 0x0010c1b8);
            Call(c, game::kModelObjectDraw + 40, game::kProject1, out, in);
            ClassifyModel(out, outside);
            out += 16;
            in += 16;
          } while (--left != 0);
        }
        Call(c, game::kModelObjectDraw + 48, game::kProduct, sp + 192, game::kViewProjectionMatrix, part + 64);
        Call(c, game::kModelObjectDraw + 56, game::kLoadMatrixRegisters, sp + 192);
        lifted::Divide(c.hi, c.lo, total - s, 3, true);
        i32 groups = static_cast<i32>(c.lo);
        i32 rest = static_cast<i32>(c.hi);
        for (; groups > 0; --groups) {
          lifted::LoopHead(c, 0x0010c2d8);
          Args(c, out, out + 16, out + 32, in);
          Set(c, kT0, in + 16);
          Set(c, kT1, in + 32);
          CallFrom(c, game::kModelObjectDraw + 64, game::kProjectFog3);
          for (u32 k = 0; k < 3; ++k) ClassifyModel(out + 16 * k, outside);
          out += 48;
          in += 48;
        }
        for (; rest > 0; --rest) {
          lifted::LoopHead(c, 0x0010c4d0);
          Call(c, game::kModelObjectDraw + 72, game::kProject1, out, in);
          ClassifyModel(out, outside);
          out += 16;
          in += 16;
        }
        if (static_cast<i32>(outside) < static_cast<i32>(total)) {
          i32 strips = static_cast<i32>(R16(mesh + 48));
          u32 strip = R32(mesh + 52);
          u32 start = GifPacketStart();
          c.fpr[20] = kOne;
          bool more = true;
          while (more) {
            lifted::LoopHead(c, 0x0010c5a8);
            u32 p = start;
            i32 n = static_cast<i32>(R16(strip));
            for (;;) {
              lifted::LoopHead(c, 0x0010c5ac);
              CopyTemplate(sp + 272, p);
              W64(p + 16, R64(strip + 24));
              W64(p + 24, 0x15);
              W64(p + 32, R64(strip + 8));
              W64(p + 40, 0x07);
              W64(p + 48, 0);
              W64(p + 56, 0x09);
              W32(sp + 256, static_cast<u32>(n) | 0x8000);
              W32(sp + 260, R32(sp + 296) | ((R16(strip + 6) << 15) & 0x3df8000) | 0x30004000);
              CopyTemplate(sp + 256, p + 64);
              p += 80;
              LoadVf(c, 17, sp + 16);
              --strips;
              u32 history = 0;
              strip += 32;
              do {
                lifted::LoopHead(c, 0x0010c670);
                const u32 v = R16(strip);
                LoadVf(c, 16, kProjected + 16 * v);
                const u64 st = R64(strip + 8);
                StoreVf(c, 17, p + 16);
                StoreVf(c, 16, p + 32);
                W64(p, st);
                history = ((history * 2) & 6) | ((R32(kProjected + 16 * v + 12) >> 15) & 1);
                if (history != 0) W32(p + 44, R32(p + 44) | 0x8000);
                W32(p + 8, c.fpr[20]);
                strip += 32;
                p += 48;
              } while (--n > 0);
              bool send = strips <= 0;
              if (!send) {
                n = static_cast<i32>(R16(strip));
                send = (p - start) + 48 * static_cast<u32>(n) > 0xfb0;
              }
              if (!send) continue;
              if (R32(sp + 292) != 0) {
                W32(sp + 292, 0);
                Call(c, game::kModelObjectDraw + 80, game::kSync, 0);
              }
              Call(c, game::kModelObjectDraw + 88, game::kGifSend, start, (p - start) >> 4);
              const u32 index = R32(game::kBufferIndex) == 0 ? 1 : 0;
              W32(game::kBufferIndex, index);
              start = R32(game::kBufferStarts + 4 * index);
              more = strips > 0;
              break;
            }
          }
          lifted::LoopHead(c, 0x0010c760);
        }
      }
      ++i;
    } while (static_cast<i32>(i) < static_cast<i32>(R16(object + 4)));
  }
  c.fpr[20] = R32(sp + 528);
  Set(c, kV0, 0);
  Set(c, kV1, object);
}

// Draws one model of the frame's draw list: a0 the ModelObject, a1 its ModelDrawEntry, a2 the
// work matrix to screen coordinates.
void F_0010D7A8(lifted::Context& c) {
  const u32 object = Lo(c, kA0), entry = Lo(c, kA1), work = Lo(c, kA2);
  Frame f(c, 240);
  const u32 sp = f.Sp();
  W32(sp + 224, c.fpr[20]);
  W32(sp + 48, work);
  Call(c, game::kDrawListModel + 8, game::kToInt, sp, entry + 176);
  W32(sp + 40, 0x412);
  W32(sp + 16, 3);
  W32(sp + 20, 0x10004000);
  W32(sp + 24, 0xe);
  W32(sp + 28, 0);
  W32(sp + 44, 0);
  if (R16(object + 4) != 0) {
    u32 i = 0;
    do {
      lifted::LoopHead(c, 0x0010d830);
      W32(sp + 52, i + 1);
      const u32 part = R32(object + 160) + 256 * i;
      if (R8(part + 168) == 0) {
        const u32 matrix = R32(sp + 48);
        for (u32 r = 0; r < 4; ++r) LoadVf(c, 16 + r, matrix + 16 * r);
        for (u32 r = 0; r < 4; ++r) LoadVf(c, 22 + r, part + 64 + 16 * r);
        for (u32 r = 0; r < 4; ++r) Transform(c, 16, 22 + r, 1 + r);
        const u32 mesh = R32(object + 8) + 80 * i;
        const i32 n = static_cast<i32>(R16(mesh + 56));
        u32 in = R32(mesh + 60);
        LoadVf(c, 30, sp);
        Counts counts;
        u32 xyz = kProjected, col = kColours;
        lifted::Divide(c.hi, c.lo, static_cast<u64>(n), 3, true);
        i32 groups = static_cast<i32>(c.lo);
        i32 rest = static_cast<i32>(c.hi);
        do {
          lifted::LoopHead(c, 0x0010d910);
          for (u32 k = 0; k < 3; ++k) LoadVf(c, 16 + k, in + 16 * k);
          for (u32 k = 0; k < 3; ++k) ProjectVertex(c, 16 + k);
          for (u32 k = 0; k < 3; ++k) StoreVf(c, 30, col + 16 * k);
          for (u32 k = 0; k < 3; ++k) StoreVf(c, 16 + k, xyz + 16 * k);
          for (u32 k = 0; k < 3; ++k) Classify(xyz + 16 * k, col + 16 * k, counts);
          in += 48;
          xyz += 48;
          col += 48;
        } while (--groups > 0);
        for (; rest > 0; --rest) {
          lifted::LoopHead(c, 0x0010db68);
          LoadVf(c, 16, in);
          ProjectVertex(c, 16);
          StoreVf(c, 30, col);
          StoreVf(c, 16, xyz);
          Classify(xyz, col, counts);
          in += 16;
          xyz += 16;
          col += 16;
        }
        if (counts.culled < n && counts.faded < n) {
          i32 strips = static_cast<i32>(R16(mesh + 48));
          u32 strip = R32(mesh + 52);
          u32 start = GifPacketStart();
          W32(game::kStripWrite, start);
          c.fpr[20] = kOne;
          for (;;) {
            lifted::LoopHead(c, 0x0010dcb0);
            const u32 p = R32(game::kStripWrite);
            CopyTemplate(sp + 16, p);
            W64(p + 16, R64(strip + 24));
            W64(p + 24, 0x15);
            W64(p + 32, R64(strip + 8));
            W64(p + 40, 0x07);
            W64(p + 48, R8(entry + 14));
            W64(p + 56, 0x43);
            W32(sp + 32, R16(strip) | 0x8000);
            W32(sp + 36, ((R16(strip + 6) << 15) & 0x2ff8000) | 0x31004000);
            CopyTemplate(sp + 32, p + 64);
            W32(game::kStripWrite, p + 80);
            i32 m = static_cast<i32>(R16(strip));
            --strips;
            u32 history = 0;
            strip += 32;
            do {
              lifted::LoopHead(c, 0x0010dd78);
              const u32 v = R16(strip);
              const u32 out = R32(game::kStripWrite);
              LoadVf(c, 16, kProjected + 16 * v);
              LoadVf(c, 18, kColours + 16 * v);
              const u64 st = R64(strip + 8);
              StoreVf(c, 16, out + 32);
              W64(out, st);
              StoreVf(c, 18, out + 16);
              history = ((history * 2) & 6) | ((R32(kProjected + 16 * v + 12) >> 15) & 1);
              if (history != 0) W32(out + 44, R32(out + 44) | 0x8000);
              W32(out + 8, c.fpr[20]);
              W32(game::kStripWrite, out + 48);
              strip += 32;
            } while (--m > 0);
            const u32 end = R32(game::kStripWrite);
            if (strips <= 0) {
              SendStrips(c, game::kDrawListModel + 16, start, end);
              break;
            }
            start = GifPacketStart();
            if ((end - start) + 48 * R16(strip) > 0xfb0) start = SendStrips(c, game::kDrawListModel + 16, start, end);
          }
        }
      }
      ++i;
    } while (static_cast<i32>(i) < static_cast<i32>(R16(object + 4)));
  }
  c.fpr[20] = R32(sp + 224);
}

// ============================================================================================
// Textured sprites
// ============================================================================================

// Context 1, bilinear filtering.
void F_0010C950(lifted::Context& c) {
  const u64 tex0 = c.gpr[kA2];
  TexturedSprite(c, game::kSprite10C950, 0x0010ca80, {{0x00, 0}, {0x14, 0x60}, {0x06, tex0}, {0x08, 0}});
}

// Context 2, bilinear filtering.
void F_0010CB50(lifted::Context& c) {
  const u64 tex0 = c.gpr[kA2];
  TexturedSprite(c, 0x0010cb50, 0x0010cc80, {{0x00, 0}, {0x15, 0x60}, {0x07, tex0}, {0x09, 0}});
}

// Context 1 after a texture cache flush, nearest filtering.
void F_0010D5A8(lifted::Context& c) {
  const u64 tex0 = c.gpr[kA2];
  TexturedSprite(c, game::kBlit, 0x0010d6d8, {{0x3f, 0}, {0x14, 0}, {0x06, tex0}, {0x08, 0}});
}

// ============================================================================================
// Flat sprites and lines
// ============================================================================================

// One flat two-vertex primitive: a0 the colour, a1 the two vertices, a2 the primitive word.
void F_0010CD50(lifted::Context& c) {
  Frame f(c, 16);
  const u32 colour = Lo(c, kA0), vertices = Lo(c, kA1);
  const u32 start = GifPacketStart();
  W32(kVertexTag, 0x8002);
  W32(kFlatWrite, start);
  W32(kVertexTag + 4, Lo(c, kA2));
  W32(kVertexTag + 8, 0x41);
  W32(kVertexTag + 12, 0);
  CopyStaged(kVertexTag, kFlatWrite);
  u32 end = 0;
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, 0x0010cdd8);
    const u32 p = R32(kFlatWrite);
    CopyFourWords(p + 16, vertices + 16 * i);
    W32(kFlatWrite, p + 32);
    CopyFourWords(p, colour);
    end = p + 32;
  }
  SendAndFlip(c, game::kFlat + 8, end);
}

// The same packet moved through VU0 as whole quadwords, sent without a size test.
void F_0010D338(lifted::Context& c) {
  Frame f(c, 16);
  const u32 start = GifPacketStart();
  W32(start, 0x8002);
  W32(start + 4, Lo(c, kA2));
  W32(start + 8, 0x41);
  W32(start + 12, 0);
  LoadVf(c, 16, Lo(c, kA0));
  LoadVf(c, 17, Lo(c, kA1));
  LoadVf(c, 18, Lo(c, kA1) + 16);
  StoreVf(c, 16, start + 16);
  StoreVf(c, 17, start + 32);
  StoreVf(c, 16, start + 48);
  StoreVf(c, 18, start + 64);
  const u32 now = GifPacketStart();
  Call(c, game::kLine + 8, game::kGifSend, now, static_cast<u32>(static_cast<i32>(start + 80 - now) >> 4));
  const u32 index = R32(game::kBufferIndex) == 0 ? 1 : 0;
  W32(game::kBufferIndex, index);
  Set(c, kV0, index);
}

// A flat line between two points in pixels of a 640 x 448 layout: a0 the colour, (a1, a2) and
// (a3, t0) the points, t1 the depth.
void F_0010D2B8(lifted::Context& c) {
  Frame f(c, 48);
  const u32 sp = f.Sp();
  const u32 z = Lo(c, kT1);
  W32(sp, Lo(c, kA1) * 16 + 0x6c00);
  W32(sp + 4, static_cast<u32>(SLo(c, kA2) / 2) * 16 + 0x7900);
  W32(sp + 8, z);
  W32(sp + 12, 16);
  W32(sp + 16, Lo(c, kA3) * 16 + 0x6c00);
  W32(sp + 20, static_cast<u32>(SLo(c, kT0) / 2) * 16 + 0x7900);
  W32(sp + 24, z);
  W32(sp + 28, 16);
  Set(c, kA1, sp);
  Set(c, kA2, 0x2000c000);
  CallFrom(c, game::kLine10D2B8 + 8, game::kLine);
}

// ============================================================================================
// Textured quad and triangle, projected line, point projection
// ============================================================================================

// A textured quad: a0 four colours, a1 four vertices, a2 TEX0, a3 the rectangle (S0, T0, S1,
// T1), t0 the primitive word.
void F_0010CE78(lifted::Context& c) {
  Frame f(c, 16);
  const u32 colours = Lo(c, kA0), vertices = Lo(c, kA1), rect = Lo(c, kA3);
  TexturePrologue(0x8004, Lo(c, kT0), {{0x00, 0}, {0x14, 0x60}, {0x06, c.gpr[kA2]}, {0x08, 0}});
  u32 end = 0;
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, 0x0010cfa8);
    const u32 s = R32(rect + ((i & 1) != 0 ? 8 : 0));
    const u32 t = R32(rect + (i >= 2 ? 12 : 4));
    const u32 p = R32(kTexWrite);
    CopyFourWords(p + 32, vertices + 16 * i);
    CopyFourWords(p + 16, colours + 16 * i);
    W32(p, s);
    W32(p + 4, t);
    W32(p + 8, kOne);
    W32(p + 12, 0);
    W32(kTexWrite, p + 48);
    end = p + 48;
  }
  SendAndFlip(c, 0x0010ce78 + 8, end);
}

// A textured triangle: a0 three colours, a1 three vertices, a2 TEX0, a3 three ST records of 16
// bytes, t0 the primitive word.
void F_0010D0A8(lifted::Context& c) {
  Frame f(c, 16);
  const u32 colours = Lo(c, kA0), vertices = Lo(c, kA1), st = Lo(c, kA3);
  TexturePrologue(0x8003, Lo(c, kT0), {{0x00, 0}, {0x14, 0x60}, {0x06, c.gpr[kA2]}, {0x08, 0}});
  u32 end = 0;
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, 0x0010d1e8);
    const u32 p = R32(kTexWrite);
    CopyFourWords(p + 32, vertices + 16 * i);
    CopyFourWords(p + 16, colours + 16 * i);
    W32(p, R32(st + 16 * i));
    W32(p + 4, R32(st + 16 * i + 4));
    W32(p + 8, kOne);
    W32(p + 12, 0);
    W32(kTexWrite, p + 48);
    end = p + 48;
  }
  SendAndFlip(c, 0x0010d0a8 + 8, end);
}

// A flat line between two 3D points projected through the world-to-screen matrix: a0, a1 the
// points, a2, a3 their colours, t0 the depth bias (-1 for 400000).
void F_0010D3C8(lifted::Context& c) {
  constexpr u32 kEntry = 0x0010d3c8;
  const u32 p0 = Lo(c, kA0), p1 = Lo(c, kA1);
  const u32 colours[2] = {Lo(c, kA2), Lo(c, kA3)};
  const u32 bias = c.gpr[kT0] == ~0ull ? 400000u : Lo(c, kT0);
  W32(kFlatWrite, GifPacketStart());
  Frame f(c, 160);
  const u32 sp = f.Sp();
  Call(c, kEntry + 8, game::kLoadMatrixRegisters, game::kViewProjectionMatrix);
  Call(c, kEntry + 16, game::kProjectFixed, sp, p0);
  Call(c, kEntry + 24, game::kProjectFixed, sp + 16, p1);
  W32(kVertexTag + 4, 0x2000c000);
  W32(kVertexTag + 8, 0x41);
  W32(kVertexTag, 0x8002);
  W32(kVertexTag + 12, 0);
  CopyStaged(kVertexTag, kFlatWrite);
  u32 end = 0;
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, 0x0010d4b8);
    const u32 p = R32(kFlatWrite);
    const u32 v = sp + 16 * i;
    W32(p + 16, R32(v));
    W32(p + 20, R32(v + 4));
    W32(p + 24, R32(v + 8) + bias);
    W32(p + 28, R32(v + 12));
    CopyFourWords(p, colours[i]);
    W32(kFlatWrite, p + 32);
    end = p + 32;
  }
  SendAndFlip(c, kEntry + 32, end);
}

// Projects a2 points from a1 to a0 through the matrix already in VU0: three at a time, then the
// rest one at a time.
void F_0010E0E8(lifted::Context& c) {
  constexpr u32 kEntry = 0x0010e0e8;
  u32 out = Lo(c, kA0), in = Lo(c, kA1);
  lifted::Divide(c.hi, c.lo, c.gpr[kA2], 3, true);
  i32 groups = static_cast<i32>(c.lo);
  i32 rest = static_cast<i32>(c.hi);
  Frame f(c, 80);
  do {
    lifted::LoopHead(c, 0x0010e128);
    Args(c, out, out + 16, out + 32, in);
    Set(c, kT0, in + 16);
    Set(c, kT1, in + 32);
    CallFrom(c, kEntry + 8, game::kProject3);
    out += 48;
    in += 48;
  } while (--groups > 0);
  for (; rest > 0; --rest) {
    lifted::LoopHead(c, 0x0010e178);
    Call(c, kEntry + 16, game::kProjectFixed, out, in);
    out += 16;
    in += 16;
  }
}

// ============================================================================================
// Terrain-pass draw environments and the VIF1 chain kick
// ============================================================================================

namespace {

// The draw-environment packet's GIF tag at at: NLOOP 8, EOP, NREG 1, A+D.
void DrawEnvTag(u32 at) {
  W32(at, 0x8008);
  W32(at + 4, 0x10000000);
  W32(at + 8, 0xe);
  W32(at + 12, 0);
}

// Fills the register block of the packet at sp for the 256 x 256 16-bit picture with the given
// scissor, writes back the data cache, puts the packet and waits for idle paths.
void PutPictureEnv(Context& c, u32 sp, u32 site, u64 scissor) {
  DrawEnvTag(sp);
  Args(c, sp + 16, 2, 256, 256);
  Set(c, kT0, 0);
  Set(c, kT1, 0);
  CallFrom(c, site, game::kFillDrawEnv);
  W64(sp + 16, 0x20401da);
  W64(sp + 64, scissor);
  Call(c, site + 8, game::kFlushCache, 0);
  Call(c, site + 16, game::kSceGsPutDrawEnv, sp);
  Call(c, site + 24, game::kSync, 0);
}

}  // namespace

// Points the GS at the cleared off-screen picture with a one-pixel border left out.
void F_0010DED0(lifted::Context& c) {
  Frame f(c, 288);
  const u32 sp = f.Sp();
  PutPictureEnv(c, sp, game::kOffscreenTarget + 8, 0xff000000ff0000ull);
  for (u32 k = 0; k < 16; k += 4) W32(sp + 144 + k, 0);
  const u32 v0[4] = {0x7800, 0x7800, 0xfffff0, 0}, v1[4] = {0x8800, 0x8800, 0xfffff0, 0};
  for (u32 k = 0; k < 4; ++k) {
    W32(sp + 160 + 4 * k, v0[k]);
    W32(sp + 176 + 4 * k, v1[k]);
  }
  Call(c, game::kOffscreenTarget + 40, game::kFlat, sp + 144, sp + 160, 0x20034000);
  Call(c, game::kOffscreenTarget + 48, game::kSync, 0);
  PutPictureEnv(c, sp, game::kOffscreenTarget + 56, 0xfe000100fe0001ull);
}

// Puts back the draw environment put for the current frame.
void F_0010E050(lifted::Context& c) {
  Frame f(c, 160);
  const u32 sp = f.Sp();
  const u32 from = R32(game::kDoubleBufferIndex1) != 0 ? game::kSetABlock0 : game::kSetABlock1;
  DrawEnvTag(sp);
  for (u32 k = 0; k < 128; k += 32) {
    lifted::LoopHead(c, 0x0010e098);
    const u64 a = R64(from + k), b = R64(from + k + 8), d = R64(from + k + 16), e = R64(from + k + 24);
    W64(sp + 16 + k, a);
    W64(sp + 24 + k, b);
    W64(sp + 32 + k, d);
    W64(sp + 40 + k, e);
  }
  Call(c, game::kDrawEnvRestore + 8, game::kFlushCache, 0);
  Call(c, game::kDrawEnvRestore + 16, game::kSceGsPutDrawEnv, sp);
}

// Starts the VIF1 source chain at a0 once the channel is free.
void F_0010E1B0(lifted::Context& c) {
  Frame f(c, 16);
  const u32 chain = Lo(c, kA0);
  for (;;) {
    lifted::LoopHead(c, 0x0010e1c8);
    if ((R32(kD1Chcr) & 0x100) == 0) break;
  }
  Call(c, game::kKick + 8, game::kFlushCache, 0);
  W32(kD1Tadr, chain);
  W32(kD1Chcr, 0x105);
}

// ============================================================================================
// Projected-texture mesh renderer
// ============================================================================================

namespace {

constexpr u32 kWorkArea = 0x70000000;      // world, then screen positions of a small part
constexpr u32 kFar = 0x43c80000;           // 400.0: 20 units squared
constexpr u32 kMinusOne = 0xbf800000, kTwo = 0x40000000;

// The frame: the projection matrix at +0x00, the part's combined matrix at +0x40, the colour at
// +0x80, P at +0x90, the strip tag at +0xa0, the A+D tag at +0xb0, the object, the current buffer
// start, sp + 0x40 and the next part's index at +0xc0..+0xcc, a register save slot at +0xd0 and
// the caller's f20-f22 at +0x180, +0x188, +0x190.
constexpr u32 kProjTexFrame = 0x1a0;

// vf(v) (vf16-vf18) through vf1-vf4, divided by its w into vf(v + 10), Q into vf31.w, the
// converted lanes into vf(v); vf31 stored at qa, vf(v) at pos.
void ProjectToScreen(Context& c, u32 v, u32 qa, u32 pos) {
  Transform(c, 1, v, v);
  lifted::Cop2Slow(c, 0x4bf003bc | (v - 16) << 16);  // VDIV Q, vf0w, vf(v)w
  Fmac(c, lifted::kFmacMul, lifted::kFmacQ, false, v + 10, v, 0);
  Fmac(c, lifted::kFmacMul, lifted::kFmacQ, false, 31, 0, 0, 0x1);
  lifted::Cop2Slow(c, 0x4bf0d17d + (v - 16) * 0x10800);  // VFTOI4.xyzw vf(v), vf(v + 10)
  StoreVf(c, 31, qa);
  StoreVf(c, v, pos);
}

void FlagAdc(u32 pos) { W32(pos + 12, R32(pos + 12) | 0x8000); }

// The screen test of the scratchpad path: depth and the GS range flag and count, the screen
// window only counts. single: the one-vertex loop, which passes two loop heads of its own.
void ScreenTest(Context& c, u32 pos, bool single, i32& culled) {
  const i32 x = RS32(pos), y = RS32(pos + 4), z = RS32(pos + 8);
  if (z < 0 || z >= 0x1000000) {
    FlagAdc(pos);
    ++culled;
  } else if (x < 0 || x > 0xffff || y < 0 || y > 0xffff) {
    if (single) lifted::LoopHead(c, 0x0010e89c);
    FlagAdc(pos);
    ++culled;
  } else if (x < 0x6b60 || x > 0x94a0 || y < 0x77e0 || y > 0x8820) {
    if (single && y > 0x8820 && x >= 0x6b60 && x <= 0x94a0) lifted::LoopHead(c, 0x0010e8d0);
    ++culled;
  }
}

// The drawability test of the direct path: depth and the GS range flag, the fog word of the
// rest is clamped to 0..0xff0.
void DrawTest(u32 pos) {
  const i32 x = RS32(pos), y = RS32(pos + 4), z = RS32(pos + 8), f = RS32(pos + 12);
  if (z < 0 || z >= 0x1000000 || x < 0 || x > 0xffff || y < 0 || y > 0xffff) {
    W32(pos + 12, static_cast<u32>(f) | 0x8000);
  } else if (f < 0) {
    W32(pos + 12, 0);
  } else if (f > 0xff0) {
    W32(pos + 12, 0xff0);
  }
}

// Every vertex of the part at src through vf1-vf4 into the Q array and the position array at
// pos: groups of three while q lasts (one group at least), then r single vertices; test(pos,
// single) runs on each entry.
template <typename Test>
void ProjectPart(Context& c, u32 src, u32 pos, i32 q, i32 r, u32 group_head, u32 single_head, Test test) {
  // game::kStq: Q, then S, T, Q of both
  u32 qa = game::kStq;
  do {
    lifted::LoopHead(c, group_head);
    for (u32 k = 0; k < 3; ++k) LoadVf(c, 16 + k, src + 16 * k);
    for (u32 k = 0; k < 3; ++k) ProjectToScreen(c, 16 + k, qa + 16 * k, pos + 16 * k);
    for (u32 k = 0; k < 3; ++k) test(pos + 16 * k, false);
    src += 48;
    qa += 48;
    pos += 48;
  } while (--q > 0);
  for (; r > 0; --r) {
    lifted::LoopHead(c, single_head);
    LoadVf(c, 16, src);
    ProjectToScreen(c, 16, qa, pos);
    test(pos, true);
    src += 16;
    qa += 16;
    pos += 16;
  }
}

// vf1-vf4 = the node matrix of part i times the projection matrix at sp (vf16-vf19 the latter,
// vf22-vf25 the former).
void TextureMatrix(Context& c, u32 sp, u32 node) {
  for (u32 r = 0; r < 4; ++r) LoadVf(c, 16 + r, sp + 16 * r);
  for (u32 r = 0; r < 4; ++r) LoadVf(c, 22 + r, node + 16 * r);
  for (u32 r = 0; r < 4; ++r) Transform(c, 16, 22 + r, 1 + r);
}

// The vertex at src into the projection space, stored at qa; (c + f20) * f21 of its x and z.
void TextureCoords(Context& c, u32 src, u32 qa, u32& u, u32& v) {
  LoadVf(c, 16, src);
  Transform(c, 1, 16, 16);
  StoreVf(c, 16, qa);
  u = generated::FloatMul(generated::FloatAdd(R32(qa), c.fpr[20]), c.fpr[21]);
  v = generated::FloatMul(generated::FloatAdd(R32(qa + 8), c.fpr[20]), c.fpr[21]);
}

// The state the two drawing paths share with the part loop.
struct ProjTex {
  u32 sp;
  u32 ptr;  // the packet write pointer: the start of the current buffer when a part begins
};

// The scratchpad path's send: the packet from the buffer start in the frame up to ptr, the
// index flipped, ptr at the new buffer's start.
void ProjTexFlush(Context& c, ProjTex& t) {
  const u32 start = R32(t.sp + 0xc4);
  Call(c, 0x0010eb78, game::kGifSend, start, static_cast<u32>(static_cast<i32>(t.ptr - start) >> 4));
  const u32 index = R32(game::kBufferIndex) == 0 ? 1 : 0;
  W32(game::kBufferIndex, index);
  t.ptr = R32(game::kBufferStarts + 4 * index);
  W32(t.sp + 0xc4, t.ptr);
}

// The scratchpad path for part i (3 to 512 vertices), from its projection to its last send.
void ScratchpadPath(Context& c, ProjTex& t, u32 mesh, u32 i, u32 k, i32 q, i32 r) {
  const u32 sp = t.sp;
  i32 culled = 0;
  ProjectPart(c, R32(mesh + 0x3c), kWorkArea, q, r, 0x0010e5f0, 0x0010e810,
              [&](u32 pos, bool single) { ScreenTest(c, pos, single, culled); });
  const u32 object = R32(sp + 0xc0);
  if (culled >= static_cast<i32>(k)) {
    lifted::LoopHead(c, 0x0010f148);
    return;
  }
  const u32 src = R32(mesh + 0x3c);
  TextureMatrix(c, sp, R32(object + 0xa0) + 256 * i + 0x40);
  for (u32 j = 0; j < k; ++j) {
    lifted::LoopHead(c, 0x0010e980);
    const u32 pos = kWorkArea + 16 * j, qa = game::kStq + 16 * j;
    const u32 f = R32(pos + 12);
    if ((f & 0x8000) != 0) continue;
    const u32 qv = R32(qa + 12);
    u32 u = 0, v = 0;
    TextureCoords(c, src + 16 * j, qa, u, v);
    const u32 s = generated::FloatMul(u, qv), tt = generated::FloatMul(v, qv);
    bool cull = true;
    if (FloatBelow(s, kMinusOne)) {
    } else if (FloatBelow(kTwo, s)) {
      lifted::LoopHead(c, 0x0010ea38);
    } else if (FloatBelow(tt, kMinusOne)) {
      lifted::LoopHead(c, 0x0010ea3c);
    } else if (FloatBelow(kTwo, tt)) {
      lifted::LoopHead(c, 0x0010ea34);
    } else {
      cull = false;
    }
    if (cull) {
      W32(pos + 12, f | 0x8000);
      ++culled;
    } else {
      W32(qa, s);
      W32(qa + 4, tt);
      W32(qa + 8, qv);
    }
  }
  if (culled >= static_cast<i32>(k)) {
    lifted::LoopHead(c, 0x0010f148);
    return;
  }
  u32 p = R32(mesh + 0x34);
  i32 strips = static_cast<i32>(R16(mesh + 0x30));
  LoadVf(c, 17, sp + 0x80);
  i32 n = static_cast<i32>(R16(p));
  u32 head = 0x0010ea90;
  for (;;) {
    lifted::LoopHead(c, head);
    W32(sp + 0xa0, static_cast<u32>(n) | 0x8000);
    CopyTemplate(sp + 0xa0, t.ptr);
    p += 32;
    t.ptr += 16;
    u32 window = 0;
    do {
      lifted::LoopHead(c, 0x0010ead0);
      const u32 j = R16(p);
      LoadVf(c, 16, kWorkArea + 16 * j);
      LoadVf(c, 18, game::kStq + 16 * j);
      StoreVf(c, 18, t.ptr);
      StoreVf(c, 17, t.ptr + 0x10);
      StoreVf(c, 16, t.ptr + 0x20);
      window = (window & 3) * 2 + ((R32(kWorkArea + 16 * j + 12) >> 15) & 1);
      if (window != 0) FlagAdc(t.ptr + 0x20);
      t.ptr += 0x30;
      p += 32;
    } while (--n > 0);
    if (strips <= 1) {
      ProjTexFlush(c, t);
      lifted::LoopHead(c, 0x0010eba8);
      return;
    }
    const u32 next = R16(p);
    --strips;
    if ((t.ptr - R32(sp + 0xc4)) + 48 * next > 0xff0) {
      ProjTexFlush(c, t);
      n = static_cast<i32>(R16(p));
      head = 0x0010ea90;
    } else {
      n = static_cast<i32>(next);
      head = 0x0010ea94;
    }
  }
}

// The direct path for part i (513 vertices or more): one packet a strip, from the buffer the
// index names.
void DirectPath(Context& c, ProjTex& t, u32 mesh, u32 parts, u32 i, u32 k, i32 q, i32 r) {
  const u32 sp = t.sp;
  const u32 w = R32(mesh + 0x3c);
  // game::kScreenLarge: screen positions of a large part
  ProjectPart(c, w, game::kScreenLarge, q, r, 0x0010ec08, 0x0010ede8, [](u32 pos, bool) { DrawTest(pos); });
  TextureMatrix(c, sp, parts + 256 * i + 0x40);
  i32 flagged = 0;
  for (u32 j = 0; j < k; ++j) {
    lifted::LoopHead(c, 0x0010ef30);
    const u32 pos = game::kScreenLarge + 16 * j, qa = game::kStq + 16 * j;
    const u32 f = R32(pos + 12);
    if ((f & 0x8000) != 0) {
      ++flagged;
      continue;
    }
    const u32 qv = R32(qa + 12);
    u32 u = 0, v = 0;
    TextureCoords(c, w + 16 * j, qa, u, v);
    W32(qa + 8, qv);
    W32(qa, generated::FloatMul(u, qv));
    W32(qa + 4, generated::FloatMul(qv, v));
    if (FloatBelow(u, kMinusOne) || FloatBelow(kTwo, u) || FloatBelow(v, kMinusOne) || FloatBelow(kTwo, v)) {
      ++flagged;
      W32(pos + 12, f | 0x8000);
    }
  }
  if (flagged >= static_cast<i32>(k)) return;
  u32 h = R32(mesh + 0x34);
  i32 strips = static_cast<i32>(R16(mesh + 0x30));
  u32 b = GifPacketStart();
  do {
    lifted::LoopHead(c, 0x0010f058);
    i32 n = static_cast<i32>(R16(h));
    W32(sp + 0xa0, static_cast<u32>(n) | 0x8000);
    W64(b, R64(sp + 0xa0));
    W64(b + 8, R64(sp + 0xa8));
    LoadVf(c, 17, sp + 0x80);
    u32 window = 0, e = h + 0x20, o = b + 0x10;
    do {
      lifted::LoopHead(c, 0x0010f098);
      const u32 j = R16(e);
      LoadVf(c, 16, game::kScreenLarge + 16 * j);
      LoadVf(c, 18, game::kStq + 16 * j);
      StoreVf(c, 17, o + 0x10);
      StoreVf(c, 16, o + 0x20);
      StoreVf(c, 18, o);
      window = ((window << 1) & 6) | ((R32(game::kScreenLarge + 16 * j + 12) >> 15) & 1);
      if (window != 0) FlagAdc(o + 0x20);
      o += 0x30;
      e += 0x20;
    } while (--n > 0);
    h = e;
    // The Q array base lives in a 128-bit register, kept here across the send.
    W64(sp + 0xd0, game::kStq);
    W64(sp + 0xd8, 0);
    const u32 start = GifPacketStart();
    Call(c, 0x0010f11c, game::kGifSend, start, static_cast<u32>(static_cast<i32>(o - start) >> 4));
    const u32 index = R32(game::kBufferIndex) == 0 ? 1 : 0;
    W32(game::kBufferIndex, index);
    b = R32(game::kBufferStarts + 4 * index);
    W32(sp + 0xc4, b);
    t.ptr = b;
  } while (--strips > 0);
}

}  // namespace

// Draws the parts of the ModelObject at a0 with the 256 x 256 texture laid on them from the
// point at a1 + 16 over a square of 100 f12 units in x and z, f13 the depth bias.
void F_0010E218(lifted::Context& c) {
  const u32 object = Lo(c, kA0), centre = Lo(c, kA1) + 16;
  Frame f(c, kProjTexFrame);
  const u32 sp = f.Sp();
  W32(sp + 0xc0, object);
  W32(sp + 0x190, c.fpr[22]);
  W32(sp + 0x188, c.fpr[21]);
  W32(sp + 0x180, c.fpr[20]);
  c.fpr[22] = c.fpr[13];
  c.fpr[20] = c.fpr[12];
  // game::kStripColour: the RGBAQ quadword of the strips
  W64(sp + 0x80, R64(game::kStripColour));
  W64(sp + 0x88, R64(game::kStripColour + 8));
  Call(c, 0x0010e284, game::kCopyQuadword, sp + 0x90, centre);
  const u32 start = GifPacketStart();
  W32(sp + 0xc4, start);
  W32(sp + 0xa4, 0x302a4000);
  W32(sp + 0xa8, 0x412);
  W32(sp + 0xac, 0);
  W32(sp + 0xb0, 0x8003);
  W32(sp + 0xb4, 0x10004000);
  W32(sp + 0xb8, 0xe);
  W32(sp + 0xbc, 0);
  CopyTemplate(sp + 0xb0, start);
  W64(start + 0x10, 0x60);
  W64(start + 0x18, 0x14);
  W64(start + 0x20, 0x8007f40620213b40ull);
  W64(start + 0x28, 0x06);
  W64(start + 0x30, 0x05);
  W64(start + 0x38, 0x08);
  c.fpr[20] = generated::FloatMul(c.fpr[20], 0x42480000);                                // x 50.0
  c.fpr[21] = generated::FloatDiv(kOne, generated::FloatMul(c.fpr[12], 0x42c80000));  // 1 / 100 s
  Call(c, 0x0010e37c, game::kGifSend, start, 4);
  const u32 index = R32(game::kBufferIndex) == 0 ? 1 : 0;
  W32(game::kBufferIndex, index);
  ProjTex t{sp, R32(game::kBufferStarts + 4 * index)};
  // game::kBaseMatrix: the camera block's first matrix
  Call(c, 0x0010e3a8, game::kTranslate, sp, game::kBaseMatrix, centre);
  Call(c, 0x0010e3b4, game::kRigidInverse, sp, sp, centre);
  W32(sp + 0xc4, t.ptr);
  if (R16(R32(sp + 0xc0) + 4) != 0) {
    W32(sp + 0xc8, sp + 0x40);
    u32 i = 0;
    do {
      lifted::LoopHead(c, 0x0010e3e0);
      const u32 owner = R32(sp + 0xc0);
      const u32 meshes = R32(owner + 8), parts = R32(owner + 160);
      const u32 node = parts + 256 * i + 64;
      Call(c, 0x0010e40c, game::kProduct, R32(sp + 0xc8), game::kFrameWorldToScreen, node);
      const u32 mesh = meshes + 80 * i;
      const u32 k = R16(mesh + 0x38);
      W32(sp + 0x78, generated::FloatAdd(R32(sp + 0x78), c.fpr[22]));
      const u32 w = R32(mesh + 0x3c);
      Call(c, 0x0010e430, game::kLoadMatrixRegisters, sp + 0x40);
      if (k >= 0x201) {
        const u32 large_parts = R32(R32(sp + 0xc0) + 160);
        W32(sp + 0xcc, i + 1);
        lifted::Divide(c.hi, c.lo, k, 3, true);
        DirectPath(c, t, mesh, large_parts, i, k, static_cast<i32>(c.lo), static_cast<i32>(c.hi));
      } else {
        W32(sp + 0xcc, i + 1);
        Call(c, 0x0010e45c, game::kLoadMatrixRegisters, node);
        lifted::Divide(c.hi, c.lo, k, 3, true);
        const i32 q = static_cast<i32>(c.lo), r = static_cast<i32>(c.hi);
        // World positions: groups of three (one group at least), then the rest.
        u32 src = w, out = kWorkArea;
        i32 groups = q;
        do {
          lifted::LoopHead(c, 0x0010e480);
          for (u32 m = 0; m < 3; ++m) LoadVf(c, 16 + m, src + 16 * m);
          for (u32 m = 0; m < 3; ++m) Transform(c, 1, 16 + m, 16 + m);
          for (u32 m = 0; m < 3; ++m) StoreVf(c, 16 + m, out + 16 * m);
          src += 48;
          out += 48;
        } while (--groups > 0);
        for (i32 m = r; m > 0; --m) {
          lifted::LoopHead(c, 0x0010e508);
          LoadVf(c, 16, src);
          Transform(c, 1, 16, 16);
          StoreVf(c, 16, out);
          src += 16;
          out += 16;
        }
        // The near test: a vertex 20 units or more from P in x and z is far.
        i32 far = 0;
        if (k != 0) {
          const u32 px = R32(sp + 0x90), pz = R32(sp + 0x98);
          for (u32 j = 0; j < k; ++j) {
            lifted::LoopHead(c, 0x0010e578);
            const u32 dx = generated::FloatSub(px, R32(kWorkArea + 16 * j));
            const u32 dz = generated::FloatSub(pz, R32(kWorkArea + 16 * j + 8));
            const u32 d = generated::FloatAdd(generated::FloatMul(dx, dx), generated::FloatMul(dz, dz));
            if (!FloatBelow(d, kFar)) ++far;
          }
        }
        if (far < static_cast<i32>(k)) {
          Call(c, 0x0010e5c0, game::kLoadMatrixRegisters, R32(sp + 0xc8));
          ScratchpadPath(c, t, mesh, i, k, q, r);
        }
      }
      i = R32(sp + 0xcc);
    } while (static_cast<i32>(i) < static_cast<i32>(R16(R32(sp + 0xc0) + 4)));
  }
  c.fpr[22] = R32(sp + 0x190);
  c.fpr[21] = R32(sp + 0x188);
  c.fpr[20] = R32(sp + 0x180);
  Set(c, kV0, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0010BFB8, F_0010BFB8, nullptr, 2040},
    {0x0010C7B0, F_0010C7B0, nullptr, 8},
    {0x0010C7B8, F_0010C7B8, nullptr, 392},
    {0x0010C940, F_0010C940, nullptr, 8},
    {0x0010C948, F_0010C948, nullptr, 8},
    {0x0010C950, F_0010C950, nullptr, 512},
    {0x0010CB50, F_0010CB50, nullptr, 512},
    {0x0010CD50, F_0010CD50, nullptr, 296},
    {0x0010CE78, F_0010CE78, nullptr, 560},
    {0x0010D0A8, F_0010D0A8, nullptr, 528},
    {0x0010D2B8, F_0010D2B8, nullptr, 128},
    {0x0010D338, F_0010D338, nullptr, 144},
    {0x0010D3C8, F_0010D3C8, nullptr, 480},
    {0x0010D5A8, F_0010D5A8, nullptr, 512},
    {0x0010D7A8, F_0010D7A8, nullptr, 1832},
    {0x0010DED0, F_0010DED0, nullptr, 384},
    {0x0010E050, F_0010E050, nullptr, 152},
    {0x0010E0E8, F_0010E0E8, nullptr, 200},
    {0x0010E1B0, F_0010E1B0, nullptr, 104},
    {0x0010E218, F_0010E218, nullptr, 3976},
};
// clang-format on
