// The game's 2D packet primitives and its model renderers' neighbours (guest 0x10bfb8-0x10f19f),
// translated: the flat-colour sprite and line packets, the textured sprite packets of the two
// contexts and the flushing one, the textured quad and triangle, the projected 3D line and the
// projection of point arrays; the VU0 model strip renderer and the draw-list one, which project a
// model's parts with VU0 into the scratchpad and send their strips as textured packets; the
// composition of a part's children's matrices with its own; the draw environments of the terrain
// pass's 256 x 256 off-screen picture and the put-back of the frame's; the VIF1 chain kick; and
// the empty routines beside them.
//
// How these functions are written:
//  - The 2D primitives write one whole GIF packet from the start of the current buffer of the
//    packet buffer pair (index word 0x44071c, start words 0x4407a0/0x4407a4), through the
//    scratchpad staging tags and write pointers they have always used, send it with 0x10a980 and
//    flip the index. The packet's words are stored in the guest's order: the staged tag copied
//    with two doubleword loads and two unaligned doubleword stores, then the records.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. The routines' call
//    sites are not recorded; each call stands at a site of its own inside its routine, entry + 8,
//    entry + 16, ..., in the order the calls are made (a call repeated in a loop keeps its site).
//  - A routine that calls another keeps ra in a frame of its own: the frame sizes the
//    descriptions give, else 16 bytes, which nothing else reads.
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
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kT0;
using lifted::kT1;
using lifted::kV0;
using lifted::kV1;

// ---- guest data ----

// The GIF packet buffer pair.
constexpr u32 kBufferIndex = 0x44071c;
constexpr u32 kBufferStarts = 0x4407a0;
// Scratchpad staging areas and write pointers.
constexpr u32 kVertexTag = 0x70000090;   // the vertex (or only) tag
constexpr u32 kAdTag = 0x700000a0;       // the A+D tag of the textured primitives
constexpr u32 kFlatWrite = 0x700000e0;   // write pointer of the flat primitives
constexpr u32 kTexWrite = 0x700000e4;    // write pointer of the textured primitives
// Routines called.
constexpr u32 kGifSend = 0x0010a980;
constexpr u32 kFlatSprite = 0x0010cd50;
constexpr u32 kQuadLine = 0x0010d338;
constexpr u32 kLoadMatrix = 0x00276460;
constexpr u32 kProject1 = 0x002764b0;
constexpr u32 kProject3 = 0x00276580;
constexpr u32 kFillDrawEnv = 0x002815c0;
constexpr u32 kPutDrawEnv = 0x002817a8;
constexpr u32 kSyncPaths = 0x00281c38;
constexpr u32 kFlushCache = 0x002833a0;
// The world-to-screen matrix of the projected line.
constexpr u32 kScreenMatrix = 0x2b5c00;
// The double-buffer set's index and register blocks.
constexpr u32 kDoubleBufferIndex = 0x440714;
constexpr u32 kDrawEnv0 = 0x2b8ff0;
constexpr u32 kDrawEnv1 = 0x2b90e0;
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

u32 BufferStart() { return R32(kBufferStarts + 4 * R32(kBufferIndex)); }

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

void CopyWords(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) W32(to + k, R32(from + k));
}

// Sends the packet from the current start up to end when it holds a quadword at least, and then
// flips the index; v0 = the new index.
void SendAndFlip(Context& c, u32 site, u32 end) {
  const u32 start = BufferStart();
  const u32 n = end - start;
  if (n < 16) return;
  Call(c, site, kGifSend, start, static_cast<u32>(static_cast<i32>(n) >> 4));
  const u32 index = R32(kBufferIndex) == 0 ? 1 : 0;
  W32(kBufferIndex, index);
  Set(c, kV0, index);
}

// The A+D tag staged and copied, then the vertex tag's first words staged around the four A+D
// quadwords written at the write position; the vertex tag copied after them.
struct AdWrite {
  u32 reg;
  u64 value;
};
void TexturePrologue(u32 vertex_tag, u32 prim, const AdWrite (&ad)[4]) {
  const u32 start = BufferStart();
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
  CopyWords(p + 32, vertex);
  W32(p, s);
  W32(p + 4, t);
  W32(p + 8, kOne);
  W32(p + 12, 0);
  W32(kTexWrite, p + 48);
  CopyWords(p + 16, colour);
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

// LQC2 and SQC2 of the aligned quadword that holds a.
void LoadVf(Context& c, unsigned vf, u32 a) {
  const Quad q = LoadQuad(a);
  c.vf[vf].d[0] = q.lo;
  c.vf[vf].d[1] = q.hi;
}
void StoreVf(const Context& c, unsigned vf, u32 a) { StoreQuad(a, {c.vf[vf].d[0], c.vf[vf].d[1]}); }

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
constexpr u32 kStripWrite = 0x4407c0;   // the strip packets' write pointer
constexpr u32 kToInt = 0x002768e0;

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
  Call(c, site, kGifSend, start, static_cast<u32>(static_cast<i32>(end - start) >> 4));
  const u32 index = R32(kBufferIndex) == 0 ? 1 : 0;
  W32(kBufferIndex, index);
  const u32 next = R32(kBufferStarts + 4 * index);
  W32(kStripWrite, next);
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
constexpr u32 kStageData = 0x440764;
constexpr u32 kMatrixProduct = 0x00276810;
constexpr u32 kProjectFog1 = 0x00276518;
constexpr u32 kProjectFog3 = 0x00276628;
constexpr u32 kLoadFog = 0x002764a0;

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
  constexpr u32 kEntry = 0x0010bfb8;
  const u32 object = Lo(c, kA0);
  Frame f(c, 544);
  const u32 sp = f.Sp();
  W32(sp + 528, c.fpr[20]);
  for (u32 k = 0; k < 32; k += 8) W64(sp + k, R64(kModelColour + k));
  W32(sp + 292, 1);
  W32(sp + 296, 0x1000000);
  W32(sp + 288, object);
  if (R8(R32(kStageData) + 225) != 0) W32(sp + 296, 0x1100000);
  Call(c, kEntry + 8, kToInt, sp + 16, sp);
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
  Call(c, kEntry + 16, kLoadFog, sp + 32, sp + 48);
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
          Call(c, kEntry + 24, kMatrixProduct, sp + 192, kScreenMatrix, R32(object + 160) + 256 * R32(shared + 8) + 64);
          Call(c, kEntry + 32, kLoadMatrix, sp + 192);
          u32 left = s;
          do {
            lifted::LoopHead(c, 0x0010c1b8);
            Call(c, kEntry + 40, kProjectFog1, out, in);
            ClassifyModel(out, outside);
            out += 16;
            in += 16;
          } while (--left != 0);
        }
        Call(c, kEntry + 48, kMatrixProduct, sp + 192, kScreenMatrix, part + 64);
        Call(c, kEntry + 56, kLoadMatrix, sp + 192);
        lifted::Divide(c.hi, c.lo, total - s, 3, true);
        i32 groups = static_cast<i32>(c.lo);
        i32 rest = static_cast<i32>(c.hi);
        for (; groups > 0; --groups) {
          lifted::LoopHead(c, 0x0010c2d8);
          Args(c, out, out + 16, out + 32, in);
          Set(c, kT0, in + 16);
          Set(c, kT1, in + 32);
          CallFrom(c, kEntry + 64, kProjectFog3);
          for (u32 k = 0; k < 3; ++k) ClassifyModel(out + 16 * k, outside);
          out += 48;
          in += 48;
        }
        for (; rest > 0; --rest) {
          lifted::LoopHead(c, 0x0010c4d0);
          Call(c, kEntry + 72, kProjectFog1, out, in);
          ClassifyModel(out, outside);
          out += 16;
          in += 16;
        }
        if (static_cast<i32>(outside) < static_cast<i32>(total)) {
          i32 strips = static_cast<i32>(R16(mesh + 48));
          u32 strip = R32(mesh + 52);
          u32 start = BufferStart();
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
                Call(c, kEntry + 80, kSyncPaths, 0);
              }
              Call(c, kEntry + 88, kGifSend, start, (p - start) >> 4);
              const u32 index = R32(kBufferIndex) == 0 ? 1 : 0;
              W32(kBufferIndex, index);
              start = R32(kBufferStarts + 4 * index);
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
  constexpr u32 kEntry = 0x0010d7a8;
  const u32 object = Lo(c, kA0), entry = Lo(c, kA1), work = Lo(c, kA2);
  Frame f(c, 240);
  const u32 sp = f.Sp();
  W32(sp + 224, c.fpr[20]);
  W32(sp + 48, work);
  Call(c, kEntry + 8, kToInt, sp, entry + 176);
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
          u32 start = BufferStart();
          W32(kStripWrite, start);
          c.fpr[20] = kOne;
          for (;;) {
            lifted::LoopHead(c, 0x0010dcb0);
            const u32 p = R32(kStripWrite);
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
            W32(kStripWrite, p + 80);
            i32 m = static_cast<i32>(R16(strip));
            --strips;
            u32 history = 0;
            strip += 32;
            do {
              lifted::LoopHead(c, 0x0010dd78);
              const u32 v = R16(strip);
              const u32 out = R32(kStripWrite);
              LoadVf(c, 16, kProjected + 16 * v);
              LoadVf(c, 18, kColours + 16 * v);
              const u64 st = R64(strip + 8);
              StoreVf(c, 16, out + 32);
              W64(out, st);
              StoreVf(c, 18, out + 16);
              history = ((history * 2) & 6) | ((R32(kProjected + 16 * v + 12) >> 15) & 1);
              if (history != 0) W32(out + 44, R32(out + 44) | 0x8000);
              W32(out + 8, c.fpr[20]);
              W32(kStripWrite, out + 48);
              strip += 32;
            } while (--m > 0);
            const u32 end = R32(kStripWrite);
            if (strips <= 0) {
              SendStrips(c, kEntry + 16, start, end);
              break;
            }
            start = BufferStart();
            if ((end - start) + 48 * R16(strip) > 0xfb0) start = SendStrips(c, kEntry + 16, start, end);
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
  TexturedSprite(c, 0x0010c950, 0x0010ca80, {{0x00, 0}, {0x14, 0x60}, {0x06, tex0}, {0x08, 0}});
}

// Context 2, bilinear filtering.
void F_0010CB50(lifted::Context& c) {
  const u64 tex0 = c.gpr[kA2];
  TexturedSprite(c, 0x0010cb50, 0x0010cc80, {{0x00, 0}, {0x15, 0x60}, {0x07, tex0}, {0x09, 0}});
}

// Context 1 after a texture cache flush, nearest filtering.
void F_0010D5A8(lifted::Context& c) {
  const u64 tex0 = c.gpr[kA2];
  TexturedSprite(c, 0x0010d5a8, 0x0010d6d8, {{0x3f, 0}, {0x14, 0}, {0x06, tex0}, {0x08, 0}});
}

// ============================================================================================
// Flat sprites and lines
// ============================================================================================

// One flat two-vertex primitive: a0 the colour, a1 the two vertices, a2 the primitive word.
void F_0010CD50(lifted::Context& c) {
  Frame f(c, 16);
  const u32 colour = Lo(c, kA0), vertices = Lo(c, kA1);
  const u32 start = BufferStart();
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
    CopyWords(p + 16, vertices + 16 * i);
    W32(kFlatWrite, p + 32);
    CopyWords(p, colour);
    end = p + 32;
  }
  SendAndFlip(c, 0x0010cd50 + 8, end);
}

// The same packet moved through VU0 as whole quadwords, sent without a size test.
void F_0010D338(lifted::Context& c) {
  Frame f(c, 16);
  const u32 start = BufferStart();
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
  const u32 now = BufferStart();
  Call(c, 0x0010d338 + 8, kGifSend, now, static_cast<u32>(static_cast<i32>(start + 80 - now) >> 4));
  const u32 index = R32(kBufferIndex) == 0 ? 1 : 0;
  W32(kBufferIndex, index);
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
  CallFrom(c, 0x0010d2b8 + 8, kQuadLine);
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
    CopyWords(p + 32, vertices + 16 * i);
    CopyWords(p + 16, colours + 16 * i);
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
    CopyWords(p + 32, vertices + 16 * i);
    CopyWords(p + 16, colours + 16 * i);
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
  W32(kFlatWrite, BufferStart());
  Frame f(c, 160);
  const u32 sp = f.Sp();
  Call(c, kEntry + 8, kLoadMatrix, kScreenMatrix);
  Call(c, kEntry + 16, kProject1, sp, p0);
  Call(c, kEntry + 24, kProject1, sp + 16, p1);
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
    CopyWords(p, colours[i]);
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
    CallFrom(c, kEntry + 8, kProject3);
    out += 48;
    in += 48;
  } while (--groups > 0);
  for (; rest > 0; --rest) {
    lifted::LoopHead(c, 0x0010e178);
    Call(c, kEntry + 16, kProject1, out, in);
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
  CallFrom(c, site, kFillDrawEnv);
  W64(sp + 16, 0x20401da);
  W64(sp + 64, scissor);
  Call(c, site + 8, kFlushCache, 0);
  Call(c, site + 16, kPutDrawEnv, sp);
  Call(c, site + 24, kSyncPaths, 0);
}

}  // namespace

// Points the GS at the cleared off-screen picture with a one-pixel border left out.
void F_0010DED0(lifted::Context& c) {
  constexpr u32 kEntry = 0x0010ded0;
  Frame f(c, 288);
  const u32 sp = f.Sp();
  PutPictureEnv(c, sp, kEntry + 8, 0xff000000ff0000ull);
  for (u32 k = 0; k < 16; k += 4) W32(sp + 144 + k, 0);
  const u32 v0[4] = {0x7800, 0x7800, 0xfffff0, 0}, v1[4] = {0x8800, 0x8800, 0xfffff0, 0};
  for (u32 k = 0; k < 4; ++k) {
    W32(sp + 160 + 4 * k, v0[k]);
    W32(sp + 176 + 4 * k, v1[k]);
  }
  Call(c, kEntry + 40, kFlatSprite, sp + 144, sp + 160, 0x20034000);
  Call(c, kEntry + 48, kSyncPaths, 0);
  PutPictureEnv(c, sp, kEntry + 56, 0xfe000100fe0001ull);
}

// Puts back the draw environment put for the current frame.
void F_0010E050(lifted::Context& c) {
  constexpr u32 kEntry = 0x0010e050;
  Frame f(c, 160);
  const u32 sp = f.Sp();
  const u32 from = R32(kDoubleBufferIndex) != 0 ? kDrawEnv0 : kDrawEnv1;
  DrawEnvTag(sp);
  for (u32 k = 0; k < 128; k += 32) {
    lifted::LoopHead(c, 0x0010e098);
    const u64 a = R64(from + k), b = R64(from + k + 8), d = R64(from + k + 16), e = R64(from + k + 24);
    W64(sp + 16 + k, a);
    W64(sp + 24 + k, b);
    W64(sp + 32 + k, d);
    W64(sp + 40 + k, e);
  }
  Call(c, kEntry + 8, kFlushCache, 0);
  Call(c, kEntry + 16, kPutDrawEnv, sp);
}

// Starts the VIF1 source chain at a0 once the channel is free.
void F_0010E1B0(lifted::Context& c) {
  Frame f(c, 16);
  const u32 chain = Lo(c, kA0);
  for (;;) {
    lifted::LoopHead(c, 0x0010e1c8);
    if ((R32(kD1Chcr) & 0x100) == 0) break;
  }
  Call(c, 0x0010e1b0 + 8, kFlushCache, 0);
  W32(kD1Tadr, chain);
  W32(kD1Chcr, 0x105);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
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
};
