// The stage's object chain builders (guest 0x12ca78-0x12efa0), translated: the segments of the
// dynamic stage objects, the bodies and the body shadows laid once at stage preparation; the
// per-frame terrain chain (static stage objects, bodies, machines) and its variant with the
// on-screen test and the blend state packet; the dynamic object chain; the body shadow chain; and
// the machine view chains with their per-frame view copy refresh.
//
// How these functions are written:
//  - The frame words other code or a later step reads (the matrix slots M0 and M1, the counts, the
//    first-record word, the counter slot) are guest stack words at their own offsets in the game's frame. The
//    terrain chain's frame is 0x1b0 bytes with f20 saved at sp+0x1a0, the variant's 0x160; the
//    dynamic object chain opens 0xa0 bytes (M0, M1, the count at sp+0x80, the first-record word at
//    sp+0x84), the machine view routines 0x60 (the X rotation at sp+0), the segment builders and
//    the shadow chain 48.
//  - Calls whose return addresses are recorded (the object header refresh's local-matrix and
//    part-matrix calls, the header matrix call of the body and machine passes) stand at those
//    sites; a further machine model object's part call stands 12 bytes past its loop head, as the
//    machine's own part loop does.
//  - Loop heads: the record loops and part loops of the terrain chain, its variant and the dynamic
//    object chain charge at their named heads on every arrival; a record loop charges once per
//    record.
//  - The object header refresh is one set of helpers here (link, part matrices, local matrices,
//    header head and the rest of the header) that each instance calls in its own step order.
//    The header matrices go through VF16-VF19 with 128-bit loads and stores; the fog vector and
//    the light quadwords are copied in 8-byte pieces with LDL/LDR and SDL/SDR.
//  - The object chain area's cursor word is written back at every move, so it always holds where
//    the next segment starts.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the stage's fixed words ----

constexpr u32 kRecordBytes = 384;

// ---- ModelObject fields ----

constexpr u32 kObjFlags170 = 170;        // u16; bit 0x40 = dynamic stage object
constexpr u32 kObjTemplate = 172;        // word: the chain template
constexpr u32 kObjSegment = 284;         // word: segment start (its header slot)
constexpr u32 kObjClosing = 288;         // word: the segment's closing quadword
constexpr u32 kDynamicBit = 0x40;

// ---- callees ----

// ---- segment layout ----

constexpr u32 kDmaNext = 0x20000000;
constexpr u32 kHeaderSlot = 496;        // room for the object draw header
constexpr u32 kShadowHeaderSlot = 48;   // room for the shadow header
constexpr u32 kSegmentFrame = 48;

// The link quadword at s - 16: DMA NEXT, QWC 0, to s.
void WriteLink(u32 s) {
  W32(s - 16, kDmaNext);
  W32(s - 12, s);
  W32(s - 8, 0);
  W32(s - 4, 0);
}

// ---- the object header refresh ----

constexpr u32 kDmaCnt = 0x10000000, kDmaRef = 0x30000000, kDmaEnd = 0x70000000;

constexpr u32 kObjParts = 0x004;          // u16: number of model parts
constexpr u32 kObjDivisors = 0x030;       // f32 x3
constexpr u32 kObjPartArray = 0x0A0;      // word: ModelPart array, 256 bytes a part
constexpr u32 kObjRenderParams = 0x0C0;   // word: RenderParamBlock
constexpr u32 kObjLightCount = 0x128;
constexpr u32 kObjLights = 0x12C;         // 4 x u8 TimedEntry numbers
constexpr u32 kRpbFog = 0x2C;             // word: FogBlock
constexpr u32 kRpbMatrices = 0x30;        // word: the matrix pair

// An 8-byte piece copied from any alignment to any alignment (LDL/LDR, SDL/SDR).
void CopyPiece(u32 to, u32 from) {
  const u64 v = lifted::LoadDoubleRight(from, lifted::LoadDoubleLeft(from + 7, 0));
  lifted::StoreLeft(to + 7, v, 8);
  lifted::StoreRight(to, v, 8);
}
void Copy16(u32 to, u32 from) {
  CopyPiece(to, from);
  CopyPiece(to + 8, from + 8);
}

// Where one instance of the refresh makes its calls and charges its part loop.
struct RefreshSites {
  u32 local[5];    // the call sites of the local-matrix step (copy, three divisions, copy)
  u32 part_head;   // loop head of the part matrices
  u32 part_call;   // the call site inside it
};

// Link: the first record's segment goes to the head word, any later one behind prev.
void LinkSegment(u32 first_slot, u32 head, u32 prev, u32 rec) {
  if (R32(first_slot) != 0) {
    W32(first_slot, 0);
    W32(head, R32(rec + kObjSegment));
  }
  if (prev != 0) {
    const u32 q = R32(prev + kObjClosing);
    W32(q + 0x0, kDmaNext);
    W32(q + 0x4, R32(rec + kObjSegment));
    W32(q + 0xC, 0);
    W32(q + 0x8, 0);
  }
}

// Part matrices: every part's node matrix copied into its draw matrix; the count is read again
// after each part.
void RefreshParts(Context& c, u32 rec, const RefreshSites& at) {
  if (R16(rec + kObjParts) == 0) return;
  i32 k = 0;
  do {
    lifted::LoopHead(c, at.part_head);
    const u32 a = R32(rec + kObjPartArray) + 256u * static_cast<u32>(k);
    // game::kMatrixCopy: one Matrix4, source read before the destination is written
    CallArgs(c, at.part_call, game::kMatrixCopy, {a, a + 0x40});
    ++k;
  } while (k < static_cast<i32>(R16(rec + kObjParts)));
}

// Local matrices: M0 = the pair's first matrix with rows 0-2 divided by the row divisors, M1 =
// its second matrix.
void LocalMatrices(Context& c, u32 rec, u32 m0, u32 m1, const RefreshSites& at) {
  const u32 m = R32(R32(rec + kObjRenderParams) + kRpbMatrices);
  CallArgs(c, at.local[0], game::kMatrixCopy, {m0, m});
  for (u32 r = 0; r < 3; ++r) {
    c.fpr[12] = R32(rec + kObjDivisors + 4 * r);
    // game::kDivideRow: x, y, z of a row times 1.0 / f12
    CallArgs(c, at.local[1 + r], game::kDivideRow, {m0 + 16 * r, m0 + 16 * r});
  }
  const u32 pair = R32(R32(rec + kObjRenderParams) + kRpbMatrices);
  CallArgs(c, at.local[4], game::kMatrixCopy, {m1, pair + 0x40});
}

// Four quadwords of a matrix through VF16-VF19 into the header.
void MatrixThroughVf(Context& c, u32 to, u32 from) {
  for (u32 r = 0; r < 4; ++r) {
    const Quad q = LoadQuad(from + 16 * r);
    c.vf[16 + r].d[0] = q.lo;
    c.vf[16 + r].d[1] = q.hi;
  }
  for (u32 r = 0; r < 4; ++r) StoreQuad(to + 16 * r, {c.vf[16 + r].d[0], c.vf[16 + r].d[1]});
}

// qw 0-2 of the object's draw header at P = rec+0x11C: the view-screen matrix by reference.
void WriteHeaderHead(u32 rec) {
  const u32 p = R32(rec + kObjSegment);
  W32(p + 0x00, kDmaCnt | 1);
  W32(p + 0x04, 0);
  W32(p + 0x08, 0);
  for (u32 o = 0x0C; o <= 0x18; o += 4) W32(p + o, 0);
  W32(p + 0x1C, 0x6C040000);
  W32(p + 0x20, kDmaRef | 4);
  W32(p + 0x24, game::kFrameWorldToScreen);
  W32(p + 0x28, 0);
  W32(p + 0x2C, 0);
}

// The rest of the 31 quadwords (qw 3-30), after WriteHeaderHead; rpb() gives the
// RenderParamBlock of the fog steps, read where the guest reads it.
template <typename Rpb>
void WriteHeaderBody(Context& c, u32 rec, u32 m0, u32 m1, Rpb rpb) {
  const u32 p = R32(rec + kObjSegment);
  // qw 3-12: M0 and M1.
  W32(p + 0x30, kDmaCnt | 9);
  for (u32 o = 0x34; o <= 0x48; o += 4) W32(p + o, 0);
  W32(p + 0x4C, 0x6C08000C);
  MatrixThroughVf(c, p + 0x50, m0);
  MatrixThroughVf(c, p + 0x90, m1);
  // qw 13-15: the fog vector.
  W32(p + 0xD0, kDmaCnt | 2);
  W32(p + 0xD4, 0);
  u32 fog = R32(rpb() + kRpbFog);
  for (u32 o = 0xD8; o <= 0xE8; o += 4) W32(p + o, 0);
  W32(p + 0xEC, 0x6C010014);
  Copy16(p + 0xF0, fog + 0x10);
  // qw 16-19: the fog colour by one A+D write.
  W32(p + 0x100, kDmaCnt | 3);
  const u32 s = rpb();
  W32(p + 0x104, 0);
  fog = R32(s + kRpbFog);
  for (u32 o = 0x108; o <= 0x118; o += 4) W32(p + o, 0);
  W32(p + 0x11C, 0x6C020015);
  W32(p + 0x128, 0x0000000E);
  W32(p + 0x124, 0x10004000);
  W32(p + 0x120, 0x00008001);
  W32(p + 0x12C, 0);
  const u64 r = S32(R32(fog + 0x0)), g = S32(R32(fog + 0x4)), b = S32(R32(fog + 0x8));
  W32(p + 0x138, 0x3D);
  W32(p + 0x13C, 0);
  W64(p + 0x130, r | (g << 8) | (b << 16));
  // qw 20-22: the light block head with the count.
  W32(p + 0x140, kDmaCnt | 10);
  for (u32 o = 0x144; o <= 0x158; o += 4) W32(p + o, 0);
  W32(p + 0x15C, 0x6C090040);
  W32(p + 0x160, 0);
  W32(p + 0x164, 0);
  W32(p + 0x168, 0);
  W32(p + 0x16C, R32(rec + kObjLightCount));
  // qw 23-30: the four lights' two quadwords, whatever the count.
  for (u32 j = 0; j < 4; ++j) Copy16(p + 0x170 + 16 * j, game::kTimedEntries + 128 * R8(rec + kObjLights + j));
  for (u32 j = 0; j < 4; ++j) Copy16(p + 0x1B0 + 16 * j, game::kTimedEntries + 16 + 128 * R8(rec + kObjLights + j));
}

// The whole header, where the head needs no call in between.
template <typename Rpb>
void WriteHeader(Context& c, u32 rec, u32 m0, u32 m1, Rpb rpb) {
  WriteHeaderHead(rec);
  WriteHeaderBody(c, rec, m0, m1, rpb);
}

// DMA END in prev's closing quadword, once the last pass is done.
void EndChain(u32 prev) {
  if (prev == 0) return;
  const u32 q = R32(prev + kObjClosing);
  W32(q + 0x0, kDmaEnd);
  W32(q + 0x4, 0);
  W32(q + 0x8, 0);
  W32(q + 0xC, 0);
}

}  // namespace

// ============================================================================================
// The per-frame terrain chain: static stage objects, bodies and machines
// ============================================================================================

namespace {

constexpr u32 kObjRenderIndex = 0x118;

// The RenderParamBlock of a body or machine: that of stage object h = u16 rec+0x118, all read
// afresh each time.
// game::kObjectTableWord: gp-19776
u32 IndexedRpb(u32 rec) {
  return R32(R32(game::kObjectTableWord) + kRecordBytes * R16(rec + kObjRenderIndex) + kObjRenderParams);
}

// The machine header pass: machines shown are linked and refreshed with their blended or copied
// header matrices, then their six further model objects get their part matrices.
struct MachinePass {
  u32 loop_head, first_slot, counter_slot, matrix_site, part_head, part_call;
  u32 further_heads[6];
};

void MachineHeaders(Context& c, u32 head, u32 m0, u32 m1, u32& prev, const MachinePass& at) {
  // game::kMachineCount: gp-19788, signed
  i32 n = RS32(game::kMachineCount);
  if (n < 1) return;
  const RefreshSites parts = {{}, at.part_head, at.part_call};
  for (i32 k = 0;; ++k) {
    lifted::LoopHead(c, at.loop_head);
    W32(at.counter_slot, static_cast<u32>(k + 1));
    const u32 r = game::kMachines + kRecordBytes * static_cast<u32>(k);
    const u32 flags = R16(r + 2);
    n = RS32(game::kMachineCount);
    if ((flags & 1) == 0) {
      LinkSegment(at.first_slot, head, prev, r);
      CallArgs(c, at.matrix_site, game::kHeaderMatrices, {r, m0, m1});
      RefreshParts(c, r, parts);
      WriteHeader(c, r, m0, m1, [r] { return IndexedRpb(r); });
      for (u32 m = 0; m < 6; ++m) {
        const u32 a = game::kFurtherMachines + 768 * m + kRecordBytes * static_cast<u32>(k);
        RefreshParts(c, a, {{}, at.further_heads[m], at.further_heads[m] + 0xC});
      }
      n = RS32(game::kMachineCount);
      prev = r;
    }
    if (!(static_cast<i32>(R32(at.counter_slot)) < n)) break;
  }
}

}  // namespace

void F_0012CA78(lifted::Context& c) {
  constexpr u32 kZoneDirection = 0x004339B0;
  constexpr u32 kC1 = 0x43D7E0, kC2 = 0x43D7E4, kC3 = 0x43D7E8;
  constexpr u32 kFloat35 = 0x420C0000;
  constexpr RefreshSites kStatic = {{0x0012CD88, 0x0012CD98, 0x0012CDA8, 0x0012CDB8, 0x0012CDCC}, 0x0012CCE0,
                                    0x0012CCEC};
  constexpr RefreshSites kBodyParts = {{}, 0x0012D258, 0x0012D26C};
  constexpr u32 kBodyMatrixSite = 0x0012D30C;

  Frame frame(c, 0x1B0);
  const u32 sp = frame.Sp();
  const u32 m0 = sp, m1 = sp + 0x40, point = sp + 0x90, direction = sp + 0xC0;
  const u32 object_count = sp + 0xD0, body_count = sp + 0xD4, first_slot = sp + 0xD8, keep_slot = sp + 0xDC,
            counter = sp + 0xE0;
  const u32 saved_f20 = c.fpr[20];
  W32(sp + 0x1A0, saved_f20);
  W64(direction, R64(kZoneDirection));
  W64(direction + 8, R64(kZoneDirection + 8));
  u32 a = generated::FloatSub(R32(game::kC0), R32(game::kHeadings));
  W32(first_slot, 1);
  // game::kStageData: gp-19724: StageDataBlock (u16 +0 objects, u16 +4 bodies)
  const u32 stage = R32(game::kStageData);
  const u32 objects = R32(game::kObjectTableWord);
  // game::kChainHead: gp-19844
  W32(game::kChainHead, 0);
  W32(object_count, R16(stage + 0));
  if (FloatAbove(a, R32(game::kC0))) a = generated::FloatSub(a, R32(kC1));
  if (FloatBelow(a, R32(kC2))) a = generated::FloatAdd(a, R32(kC3));
  c.fpr[20] = a;
  CallSites sites(game::kTerrain + 8);
  CallArgs(c, sites.Next(), game::kCopyQuadword, {point, game::kFirstPlayer});
  c.fpr[12] = generated::FloatNeg(c.fpr[20]);
  CallArgs(c, sites.Next(), game::kRotateY, {sp, game::kBaseMatrix});
  CallArgs(c, sites.Next(), game::kTransform, {direction, sp, direction});
  c.fpr[12] = kFloat35;
  CallArgs(c, sites.Next(), game::kScale, {direction, direction});
  CallArgs(c, sites.Next(), game::kAdd, {point, point, direction});
  const u32 zone_site = sites.Next();
  W32(keep_slot, static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(game::kFlagByte))) & 1));
  u32 prev = 0;

  // Pass 1: static stage objects, keeping the stage object bitmap.
  if (RS32(object_count) != 0) {
    for (u32 i = 0;; ++i) {
      lifted::LoopHead(c, 0x0012CB98);
      const u32 rec = objects + kRecordBytes * i;
      const u32 f = R16(rec + kObjFlags170) & 0x7F;
      W32(counter, i + 1);
      if ((f & kDynamicBit) == 0 && (R16(rec + 2) & 0x421) == 0) {
        CallArgs(c, zone_site, game::kZoneTest, {rec, point});
        const u32 byte = game::kBitmap + i / 8, bit = 1u << (i % 8);
        if (V0(c) == 0) {
          W8(byte, R8(byte) | bit);
        } else if (R32(keep_slot) == 0) {
          W8(byte, R8(byte) & ~bit);
        }
        LinkSegment(first_slot, game::kChainHead, prev, rec);
        W32(counter, i + 1);
        RefreshParts(c, rec, kStatic);
        WriteHeaderHead(rec);
        LocalMatrices(c, rec, m0, m1, kStatic);
        WriteHeaderBody(c, rec, m0, m1, [rec] { return R32(rec + kObjRenderParams); });
        prev = rec;
      }
      if (!(RS32(counter) < RS32(object_count))) break;
    }
  }

  // Pass 2: bodies.
  // game::kBodyTableWord: gp-19768
  const u32 bodies = R32(game::kBodyTableWord);
  W32(body_count, R16(R32(game::kStageData) + 4));
  if (RS32(body_count) != 0) {
    for (u32 j = 0;; ++j) {
      lifted::LoopHead(c, 0x0012D1D8);
      const u32 rec = bodies + kRecordBytes * j;
      const u32 f = R16(rec + 2) & 0x3F;
      W32(counter, j + 1);
      if ((f & 0x25) == 0) {
        LinkSegment(first_slot, game::kChainHead, prev, rec);
        RefreshParts(c, rec, kBodyParts);
        WriteHeaderHead(rec);
        CallArgs(c, kBodyMatrixSite, game::kHeaderMatrices, {rec, m0, m1});
        WriteHeaderBody(c, rec, m0, m1, [rec] { return IndexedRpb(rec); });
        prev = rec;
      }
      if (!(RS32(counter) < RS32(body_count))) break;
    }
  }

  // Pass 3: machines.
  MachineHeaders(c, game::kChainHead, m0, m1, prev,
                 {0x0012D720, first_slot, counter, 0x0012D788, 0x0012D7A8, 0x0012D7B4,
                  {0x0012DC50, 0x0012DC98, 0x0012DCE0, 0x0012DD28, 0x0012DD70, 0x0012DDB8}});

  if (prev != 0) {
    const u32 q = R32(prev + kObjClosing);
    W32(q + 0, kDmaEnd);
    W32(q + 12, 0);
    W32(q + 4, 0);
    W32(q + 8, 0);
  }
  c.fpr[20] = R32(sp + 0x1A0);
}

// ============================================================================================
// Segments of the dynamic stage objects
// ============================================================================================

void F_0012DE40(lifted::Context& c) {
  Frame frame(c, kSegmentFrame);
  const u32 table = R32(game::kObjectTableWord);
  const u32 count = R16(R32(game::kStageData) + 0);
  // game::kCursorWord: gp-19860: object chain area write cursor
  u32 cursor = R32(game::kCursorWord) + 16;
  W32(game::kCursorWord, cursor);
  for (u32 i = 0; i < count; ++i) {
    const u32 obj = table + kRecordBytes * i;
    if ((R16(obj + kObjFlags170) & kDynamicBit) == 0) continue;
    const u32 s = cursor;
    WriteLink(s);
    W32(obj + kObjSegment, s);
    cursor = s + kHeaderSlot;
    W32(game::kCursorWord, cursor);
    CallSites sites(game::kChainPass2 + 8);
    // game::kPartPass: part matrices bound into the template
    CallArgs(c, sites.Next(), game::kPartPass, {obj});
    // game::kModelCopy: template copied into a segment; v0 = past its end
    CallArgs(c, sites.Next(), game::kModelCopy, {cursor, obj});
    cursor = Lo(c, lifted::kV0);
    W32(game::kCursorWord, cursor);
    W32(obj + kObjClosing, cursor - 16);
  }
  // game::kDynamicHead: gp-19840
  W32(game::kDynamicHead, 0);
}

// ============================================================================================
// The dynamic object chain, every frame
// ============================================================================================

void F_0012DEF0(lifted::Context& c) {
  constexpr u32 kFrameBytes = 0xA0;
  constexpr u32 kLoopHead = 0x0012DF50;
  constexpr RefreshSites kSites = {{0x0012DFCC, 0x0012DFDC, 0x0012DFEC, 0x0012DFFC, 0x0012E010}, 0x0012E028,
                                   0x0012E034};
  Frame frame(c, kFrameBytes);
  const u32 m0 = frame.Sp() + 0x00, m1 = frame.Sp() + 0x40;
  const u32 count_slot = frame.Sp() + 0x80, first_slot = frame.Sp() + 0x84;
  W32(game::kDynamicHead, 0);
  W32(first_slot, 1);
  u32 prev = 0;
  const u32 n = R16(R32(game::kStageData) + 0);
  W32(count_slot, n);
  const u32 table = R32(game::kObjectTableWord);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, kLoopHead);
    const u32 rec = table + kRecordBytes * i;
    if ((R16(rec + kObjFlags170) & kDynamicBit) == 0) continue;
    if ((R8(rec + 2) & 0x21) != 0) continue;
    LinkSegment(first_slot, game::kDynamicHead, prev, rec);
    LocalMatrices(c, rec, m0, m1, kSites);
    RefreshParts(c, rec, kSites);
    WriteHeader(c, rec, m0, m1, [rec] { return R32(rec + kObjRenderParams); });
    prev = rec;
  }
  EndChain(prev);
}

// ============================================================================================
// Segments of the bodies (they continue the static stage objects' chain)
// ============================================================================================

void F_0012E4D8(lifted::Context& c) {
  Frame frame(c, kSegmentFrame);
  const u32 table = R32(game::kBodyTableWord);
  const u32 count = R16(R32(game::kStageData) + 4);
  u32 cursor = R32(game::kCursorWord);
  for (u32 i = 0; i < count; ++i) {
    const u32 body = table + kRecordBytes * i;
    const u32 s = cursor;
    WriteLink(s);
    W32(body + kObjSegment, s);
    cursor = s + kHeaderSlot;
    W32(game::kCursorWord, cursor);
    CallSites sites(game::kChainPass3 + 8);
    // game::kGeometry: a body's template prepared before the copy
    CallArgs(c, sites.Next(), game::kGeometry, {body, R32(body + kObjTemplate)});
    CallArgs(c, sites.Next(), game::kModelCopy, {s + kHeaderSlot, body});
    cursor = Lo(c, lifted::kV0);
    W32(game::kCursorWord, cursor);
    // game::kBindCopy: part matrices bound into a copy
    CallArgs(c, sites.Next(), game::kBindCopy, {body, s + kHeaderSlot});
    W32(body + kObjClosing, cursor - 16);
  }
  // game::kBodyHead: gp-19836
  W32(game::kBodyHead, 0);
}

// ============================================================================================
// Shadow segments of the bodies (missions)
// ============================================================================================

void F_0012E590(lifted::Context& c) {
  Frame frame(c, kSegmentFrame);
  const u32 bodies = R32(game::kBodyTableWord);
  // game::kShadowTableWord: gp-19752: shadow segment records, one per body
  const u32 shadows = R32(game::kShadowTableWord);
  const u32 count = R16(R32(game::kStageData) + 4);
  u32 cursor = R32(game::kCursorWord) + 16;
  W32(game::kCursorWord, cursor);
  for (u32 i = 0; i < count; ++i) {
    const u32 body = bodies + kRecordBytes * i;
    const u32 shadow = shadows + kRecordBytes * i;
    const u32 s = cursor;
    WriteLink(s);
    W32(shadow + kObjSegment, s);
    cursor = s + kShadowHeaderSlot;
    W32(game::kCursorWord, cursor);
    CallSites sites(game::kChainPass4 + 8);
    CallArgs(c, sites.Next(), game::kModelCopy, {s + kShadowHeaderSlot, body});
    cursor = Lo(c, lifted::kV0);
    W32(game::kCursorWord, cursor);
    CallArgs(c, sites.Next(), game::kBindCopy, {body, s + kShadowHeaderSlot});
    // game::kAdaptShadow: a body's copy adapted for the flattened shadow
    CallArgs(c, sites.Next(), game::kAdaptShadow, {body, s + kShadowHeaderSlot});
    W32(shadow + kObjClosing, cursor - 16);
  }
  // game::kShadowHead: gp-19832
  W32(game::kShadowHead, 0);
}

// ============================================================================================
// The body shadow chain, every mission frame
// ============================================================================================

void F_0012E668(lifted::Context& c) {
  constexpr u32 kShadowFlags = 0xA5;
  constexpr u32 kObjGround = 256;
  Frame frame(c, kSegmentFrame);
  const u32 n = R16(R32(game::kStageData) + 4);
  const u32 bodies = R32(game::kBodyTableWord);
  const u32 shadows = R32(game::kShadowTableWord);
  W32(game::kShadowHead, 0);
  CallArgs(c, game::kStagePassA + 8, game::kMatrixCopy, {game::kShadowView, game::kFrameWorldToScreen});
  // game::kDepthOffset: gp-31876
  W32(game::kShadowView + 0x38, generated::FloatAdd(R32(game::kShadowView + 0x38), R32(game::kDepthOffset)));
  u32 head = R32(game::kShadowHead);
  u32 previous = 0;
  bool taken = false;
  for (u32 i = 0; i < n; ++i) {
    const u32 body = bodies + kRecordBytes * i;
    const u32 shadow = shadows + kRecordBytes * i;
    if ((R8(body + 2) & kShadowFlags) != 0) continue;
    if (!taken) head = R32(shadow + kObjSegment);
    taken = true;
    if (previous != 0) {
      const u32 t = R32(previous + kObjClosing);
      W32(t + 12, 0);
      W32(t + 4, R32(shadow + kObjSegment));
      W32(t + 0, kDmaNext);
      W32(t + 8, 0);
    }
    const u32 parts = R16(body + kObjParts);
    for (u32 k = 0; k < parts; ++k) {
      const u32 m = R32(body + kObjPartArray) + 256 * k;
      for (u32 o : {28u, 24u, 20u, 16u, 4u, 36u}) W32(m + o, 0);
      W32(m + 52, R32(body + kObjGround));
    }
    const u32 k = R32(shadow + kObjSegment);
    W32(k + 0x00, kDmaCnt | 1);
    for (u32 o = 0x04; o <= 0x18; o += 4) W32(k + o, 0);
    W32(k + 0x1C, 0x6C040000);
    W32(k + 0x20, kDmaRef | 4);
    W32(k + 0x24, game::kShadowView);
    W32(k + 0x28, 0);
    W32(k + 0x2C, 0);
    previous = shadow;
  }
  W32(game::kShadowHead, head);
  if (previous != 0) {
    const u32 t = R32(previous + kObjClosing);
    W32(t + 0, kDmaEnd);
    W32(t + 12, 0);
    W32(t + 4, 0);
    W32(t + 8, 0);
  }
}

// ============================================================================================
// The machine view chains: built at mission preparation, their view copies refreshed per frame
// ============================================================================================

namespace {

constexpr u32 kViewCopies = 0x002CF600;       // the own model's view copy, 384 bytes a machine
constexpr u32 kFurtherViewCopies = 0x002D2900;
constexpr u32 kMachineViewFrame = 0x60;

// Machine model object S(k, m) and its view copy D(k, m); m = 6 names the own model.
u32 MachineObject(u32 k, u32 m) {
  return m == 6 ? game::kMachines + kRecordBytes * k : game::kFurtherMachines + 768 * m + kRecordBytes * k;
}
u32 ViewCopy(u32 k, u32 m) {
  return m == 6 ? kViewCopies + kRecordBytes * k : kFurtherViewCopies + 768 * m + kRecordBytes * k;
}

}  // namespace

void F_0012E860(lifted::Context& c) {
  constexpr u32 kFloat70 = 0x428C0000;
  Frame frame(c, kMachineViewFrame);
  const u32 k = Lo(c, lifted::kA0);
  const u32 own = MachineObject(k, 6);
  for (u32 m : {6u, 0u, 1u, 2u, 3u, 4u, 5u}) {
    const u32 src = MachineObject(k, m), dst = ViewCopy(k, m);
    for (u32 p = 0; p < R16(src + kObjParts); ++p) {
      const u32 to = R32(dst + kObjPartArray) + 256 * p;
      CallArgs(c, game::kShadowChainUpdate + 8, game::kMatrixCopy, {to, R32(src + kObjPartArray) + 256 * p + 64});
      W32(to + 52, kFloat70);
      W32(to + 48, generated::FloatSub(R32(to + 48), R32(own + 16)));
      W32(to + 56, generated::FloatSub(R32(to + 56), R32(own + 24)));
    }
  }
}

void F_0012EC70(lifted::Context& c) {
  constexpr u32 kViewAngle = 0x0043D7F0;  // gp-31872
  Frame frame(c, kMachineViewFrame);
  const u32 r = frame.Sp();
  CallSites sites(game::kChainPass5 + 8);
  u32 cursor = R32(game::kCursorWord) + 16;
  W32(game::kCursorWord, cursor);
  c.fpr[12] = R32(kViewAngle);
  CallArgs(c, sites.Next(), game::kRotateX, {r, game::kBaseMatrix});
  CallArgs(c, sites.Next(), game::kProduct, {game::kMachineView, game::kViewScreenBlock, r});
  const u32 copy_site = sites.Next(), adapt_site = sites.Next();
  if (RS32(game::kMachineCount) < 1) return;
  for (u32 k = 0; static_cast<i32>(k) < RS32(game::kMachineCount); ++k) {
    const u32 a = cursor;
    W32(a + 0x00, kDmaCnt | 1);
    for (u32 o = 0x04; o <= 0x18; o += 4) W32(a + o, 0);
    W32(a + 0x1C, 0x6C040000);
    W32(a + 0x20, kDmaRef | 4);
    W32(a + 0x24, game::kMachineView);
    W32(a + 0x28, 0);
    W32(a + 0x2C, 0);
    // game::kShadowChains: gp-19824
    W32(game::kShadowChains + 4 * k, a);
    cursor = a + 48;
    W32(game::kCursorWord, cursor);
    CallArgs(c, copy_site, game::kModelCopy, {a + 48, ViewCopy(k, 6)});
    cursor = Lo(c, lifted::kV0);
    W32(game::kCursorWord, cursor);
    CallArgs(c, adapt_site, game::kAdaptView, {ViewCopy(k, 6), a + 48});
    for (u32 m = 0; m < 6; ++m) {
      const u32 d = ViewCopy(k, m);
      if (R16(d + kObjParts) == 0) continue;
      const u32 at = cursor - 16;
      cursor = at;
      W32(game::kCursorWord, cursor);
      CallArgs(c, copy_site, game::kModelCopy, {at, d});
      cursor = Lo(c, lifted::kV0);
      W32(game::kCursorWord, cursor);
      CallArgs(c, adapt_site, game::kAdaptView, {d, at});
    }
    W32(cursor - 16, kDmaEnd);
    W32(cursor - 12, 0);
    W32(cursor - 8, 0);
    W32(cursor - 4, 0);
  }
}

// ============================================================================================
// The terrain chain variant: on-screen test, blend state packet and the dynamic objects
// ============================================================================================

void F_0012EFA0(lifted::Context& c) {
  constexpr RefreshSites kStatic = {{0x0012F17C, 0x0012F18C, 0x0012F19C, 0x0012F1AC, 0x0012F1C0}, 0x0012F0D0,
                                    0x0012F0DC};
  constexpr RefreshSites kDynamic = {{0x0012FE14, 0x0012FE24, 0x0012FE34, 0x0012FE44, 0x0012FE58}, 0x0012FE70,
                                     0x0012FE7C};
  Frame frame(c, 0x160);
  const u32 sp = frame.Sp();
  const u32 m0 = sp, m1 = sp + 0x40, count = sp + 0xB0, first_slot = sp + 0xB4, counter = sp + 0xB8;
  W32(first_slot, 1);
  const u32 stage = R32(game::kStageData);
  u32 table = R32(game::kObjectTableWord);
  W32(game::kChainHead, 0);
  W32(count, R16(stage + 0));
  u32 prev = 0;

  // Pass 1: static stage objects, marking those on screen.
  if (RS32(count) != 0) {
    for (u32 i = 0;; ++i) {
      lifted::LoopHead(c, 0x0012F000);
      const u32 rec = table + kRecordBytes * i;
      const u32 f = R16(rec + kObjFlags170) & 0x7F;
      W32(counter, i + 1);
      if ((f & kDynamicBit) == 0 && (R16(rec + 2) & 1) == 0) {
        CallArgs(c, game::kVariant12EFA0 + 8, game::kOnScreen, {rec});
        if (V0(c) == 0) W8(game::kBitmap + i / 8, R8(game::kBitmap + i / 8) | (1u << (i % 8)));
        LinkSegment(first_slot, game::kChainHead, prev, rec);
        RefreshParts(c, rec, kStatic);
        WriteHeaderHead(rec);
        LocalMatrices(c, rec, m0, m1, kStatic);
        WriteHeaderBody(c, rec, m0, m1, [rec] { return R32(rec + kObjRenderParams); });
        prev = rec;
      }
      if (!(RS32(counter) < RS32(count))) break;
    }
  }

  // Pass 2: machines.
  MachineHeaders(c, game::kChainHead, m0, m1, prev,
                 {0x0012F5B8, first_slot, counter, 0x0012F620, 0x0012F640, 0x0012F64C,
                  {0x0012FAD0, 0x0012FB18, 0x0012FB60, 0x0012FBA8, 0x0012FBF0, 0x0012FC38}});

  // The blend and test state packet behind the earlier objects.
  if (prev != 0) {
    const u32 q = R32(prev + kObjClosing);
    W32(q + 0, kDmaNext);
    W32(q + 4, game::kBlendTestStatePacket);
    W32(q + 12, 0);
    W32(q + 8, 0);
  }
  W32(game::kBlendTestStatePacket + 0x00, kDmaCnt | 5);
  W32(game::kBlendTestStatePacket + 0x04, 0);
  W32(game::kBlendTestStatePacket + 0x08, 0);
  W32(game::kBlendTestStatePacket + 0x0C, 0);
  W32(game::kBlendTestStatePacket + 0x10, 0);
  W32(game::kBlendTestStatePacket + 0x14, 0);
  W32(game::kBlendTestStatePacket + 0x18, 0);
  W32(game::kBlendTestStatePacket + 0x1C, 0x6C030000);
  W32(game::kBlendTestStatePacket + 0x20, 0x00008002);
  W32(game::kBlendTestStatePacket + 0x24, 0x10004000);
  W32(game::kBlendTestStatePacket + 0x28, 0x0000000E);
  W32(game::kBlendTestStatePacket + 0x2C, 0);
  W64(game::kBlendTestStatePacket + 0x30, 0x44);
  W32(game::kBlendTestStatePacket + 0x38, 0x42);
  W32(game::kBlendTestStatePacket + 0x3C, 0);
  W64(game::kBlendTestStatePacket + 0x40, 0x51001);
  W32(game::kBlendTestStatePacket + 0x48, 0x47);
  W32(game::kBlendTestStatePacket + 0x4C, 0);
  W32(game::kBlendTestStatePacket + 0x50, 0);
  W32(game::kBlendTestStatePacket + 0x54, 0);
  W32(game::kBlendTestStatePacket + 0x58, 0);
  W32(game::kBlendTestStatePacket + 0x5C, 0x15000500);
  W32(game::kBlendTestStatePacket + 0x60, kDmaNext);
  W32(game::kBlendTestStatePacket + 0x68, 0);
  W32(game::kBlendTestStatePacket + 0x6C, 0);
  W32(first_slot, 1);
  table = R32(game::kObjectTableWord);

  // Pass 3: dynamic stage objects behind the packet.
  if (RS32(count) != 0) {
    for (u32 i = 0;; ++i) {
      lifted::LoopHead(c, 0x0012FD90);
      const u32 rec = table + kRecordBytes * i;
      const u32 f = R16(rec + kObjFlags170) & 0x7F;
      W32(counter, i + 1);
      if ((f & kDynamicBit) != 0 && (R16(rec + 2) & 1) == 0) {
        if (R32(first_slot) != 0) {
          W32(first_slot, 0);
          W32(game::kPacketLink, R32(rec + kObjSegment));
        } else if (prev != 0) {
          const u32 q = R32(prev + kObjClosing);
          W32(q + 0, kDmaNext);
          W32(q + 4, R32(rec + kObjSegment));
          W32(q + 12, 0);
          W32(q + 8, 0);
        }
        W32(counter, i + 1);
        LocalMatrices(c, rec, m0, m1, kDynamic);
        RefreshParts(c, rec, kDynamic);
        WriteHeader(c, rec, m0, m1, [rec] { return R32(rec + kObjRenderParams); });
        prev = rec;
      }
      if (!(RS32(counter) < RS32(count))) break;
    }
  }

  if (prev != 0) {
    const u32 q = R32(prev + kObjClosing);
    W32(q + 0, kDmaEnd);
    W32(q + 12, 0);
    W32(q + 4, 0);
    W32(q + 8, 0);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0012CA78, F_0012CA78, nullptr, 5064},
    {0x0012DE40, F_0012DE40, nullptr, 176},
    {0x0012DEF0, F_0012DEF0, nullptr, 1512},
    {0x0012E4D8, F_0012E4D8, nullptr, 184},
    {0x0012E590, F_0012E590, nullptr, 216},
    {0x0012E668, F_0012E668, nullptr, 504},
    {0x0012E860, F_0012E860, nullptr, 1040},
    {0x0012EC70, F_0012EC70, nullptr, 816},
    {0x0012EFA0, F_0012EFA0, nullptr, 4992},
};
// clang-format on
