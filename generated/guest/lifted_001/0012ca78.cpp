// The stage's object chain builders (guest 0x12ca78-0x12efa0), translated: the segments of the
// dynamic stage objects, the bodies and the body shadows laid once at stage preparation.
//
// How these functions are written:
//  - Guest registers live in the context at every call; values a routine keeps across a call
//    (the record index, the count, the table address, the cursor) are host locals, since no
//    other routine reads them. Each routine opens a frame of kSegmentFrame bytes.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. The calls stand at
//    sites of their own inside their routine, entry + 8, entry + 16, ..., in the order the
//    routine makes them (a call repeated in the record loop keeps its site).
//  - The record loops of the segment builders have no named head and charge nothing.
//  - The object chain area's cursor word is written back at every move, so it always holds where
//    the next segment starts.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using lifted::Context;

// ---- the stage's fixed words ----

constexpr u32 kStageData = 0x440764;     // gp-19724: StageDataBlock (u16 +0 objects, u16 +4 bodies)
constexpr u32 kObjectTable = 0x440730;   // gp-19776
constexpr u32 kBodyTable = 0x440738;     // gp-19768
constexpr u32 kShadowTable = 0x440748;   // gp-19752: shadow segment records, one per body
constexpr u32 kCursor = 0x4406DC;        // gp-19860: object chain area write cursor
constexpr u32 kDynamicHead = 0x4406F0;   // gp-19840
constexpr u32 kBodyHead = 0x4406F4;      // gp-19836
constexpr u32 kShadowHead = 0x4406F8;    // gp-19832

constexpr u32 kRecordBytes = 384;

// ---- ModelObject fields ----

constexpr u32 kObjFlags170 = 170;        // u16; bit 0x40 = dynamic stage object
constexpr u32 kObjTemplate = 172;        // word: the chain template
constexpr u32 kObjSegment = 284;         // word: segment start (its header slot)
constexpr u32 kObjClosing = 288;         // word: the segment's closing quadword
constexpr u32 kDynamicBit = 0x40;

// ---- callees ----

constexpr u32 kBindTemplate = 0x00110BA0;  // part matrices bound into the template
constexpr u32 kBindCopy = 0x00110DA0;      // part matrices bound into a copy
constexpr u32 kPrepareBody = 0x00124118;   // a body's template prepared before the copy
constexpr u32 kCopyTemplate = 0x00128350;  // template copied into a segment; v0 = past its end
constexpr u32 kAdaptShadow = 0x0012A318;   // a body's copy adapted for the flattened shadow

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

constexpr u32 kCopyMatrix = 0x0028A7F8;   // one Matrix4, source read before the destination is written
constexpr u32 kDivideRow = 0x0028A710;    // x, y, z of a row times 1.0 / f12
constexpr u32 kViewScreen = 0x002B5D80;
constexpr u32 kTimedEntries = 0x00353580;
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
    CallArgs(c, at.part_call, kCopyMatrix, {a, a + 0x40});
    ++k;
  } while (k < static_cast<i32>(R16(rec + kObjParts)));
}

// Local matrices: M0 = the pair's first matrix with rows 0-2 divided by the row divisors, M1 =
// its second matrix.
void LocalMatrices(Context& c, u32 rec, u32 m0, u32 m1, const RefreshSites& at) {
  const u32 m = R32(R32(rec + kObjRenderParams) + kRpbMatrices);
  CallArgs(c, at.local[0], kCopyMatrix, {m0, m});
  for (u32 r = 0; r < 3; ++r) {
    c.fpr[12] = R32(rec + kObjDivisors + 4 * r);
    CallArgs(c, at.local[1 + r], kDivideRow, {m0 + 16 * r, m0 + 16 * r});
  }
  const u32 pair = R32(R32(rec + kObjRenderParams) + kRpbMatrices);
  CallArgs(c, at.local[4], kCopyMatrix, {m1, pair + 0x40});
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

// The 31 quadwords of the object's draw header at P = rec+0x11C; rpb() gives the
// RenderParamBlock of the fog steps, read where the guest reads it.
template <typename Rpb>
void WriteHeader(Context& c, u32 rec, u32 m0, u32 m1, Rpb rpb) {
  const u32 p = R32(rec + kObjSegment);
  // qw 0-2: the view-screen matrix by reference.
  W32(p + 0x00, kDmaCnt | 1);
  W32(p + 0x04, 0);
  W32(p + 0x08, 0);
  for (u32 o = 0x0C; o <= 0x18; o += 4) W32(p + o, 0);
  W32(p + 0x1C, 0x6C040000);
  W32(p + 0x20, kDmaRef | 4);
  W32(p + 0x24, kViewScreen);
  W32(p + 0x28, 0);
  W32(p + 0x2C, 0);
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
  for (u32 j = 0; j < 4; ++j) Copy16(p + 0x170 + 16 * j, kTimedEntries + 128 * R8(rec + kObjLights + j));
  for (u32 j = 0; j < 4; ++j) Copy16(p + 0x1B0 + 16 * j, kTimedEntries + 16 + 128 * R8(rec + kObjLights + j));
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
// Segments of the dynamic stage objects
// ============================================================================================

void F_0012DE40(lifted::Context& c) {
  constexpr u32 kEntry = 0x0012DE40;
  Frame frame(c, kSegmentFrame);
  const u32 table = R32(kObjectTable);
  const u32 count = R16(R32(kStageData) + 0);
  u32 cursor = R32(kCursor) + 16;
  W32(kCursor, cursor);
  for (u32 i = 0; i < count; ++i) {
    const u32 obj = table + kRecordBytes * i;
    if ((R16(obj + kObjFlags170) & kDynamicBit) == 0) continue;
    const u32 s = cursor;
    WriteLink(s);
    W32(obj + kObjSegment, s);
    cursor = s + kHeaderSlot;
    W32(kCursor, cursor);
    CallSites sites(kEntry + 8);
    CallArgs(c, sites.Next(), kBindTemplate, {obj});
    CallArgs(c, sites.Next(), kCopyTemplate, {cursor, obj});
    cursor = Lo(c, lifted::kV0);
    W32(kCursor, cursor);
    W32(obj + kObjClosing, cursor - 16);
  }
  W32(kDynamicHead, 0);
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
  W32(kDynamicHead, 0);
  W32(first_slot, 1);
  u32 prev = 0;
  const u32 n = R16(R32(kStageData) + 0);
  W32(count_slot, n);
  const u32 table = R32(kObjectTable);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, kLoopHead);
    const u32 rec = table + kRecordBytes * i;
    if ((R16(rec + kObjFlags170) & kDynamicBit) == 0) continue;
    if ((R8(rec + 2) & 0x21) != 0) continue;
    LinkSegment(first_slot, kDynamicHead, prev, rec);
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
  constexpr u32 kEntry = 0x0012E4D8;
  Frame frame(c, kSegmentFrame);
  const u32 table = R32(kBodyTable);
  const u32 count = R16(R32(kStageData) + 4);
  u32 cursor = R32(kCursor);
  for (u32 i = 0; i < count; ++i) {
    const u32 body = table + kRecordBytes * i;
    const u32 s = cursor;
    WriteLink(s);
    W32(body + kObjSegment, s);
    cursor = s + kHeaderSlot;
    W32(kCursor, cursor);
    CallSites sites(kEntry + 8);
    CallArgs(c, sites.Next(), kPrepareBody, {body, R32(body + kObjTemplate)});
    CallArgs(c, sites.Next(), kCopyTemplate, {s + kHeaderSlot, body});
    cursor = Lo(c, lifted::kV0);
    W32(kCursor, cursor);
    CallArgs(c, sites.Next(), kBindCopy, {body, s + kHeaderSlot});
    W32(body + kObjClosing, cursor - 16);
  }
  W32(kBodyHead, 0);
}

// ============================================================================================
// Shadow segments of the bodies (missions)
// ============================================================================================

void F_0012E590(lifted::Context& c) {
  constexpr u32 kEntry = 0x0012E590;
  Frame frame(c, kSegmentFrame);
  const u32 bodies = R32(kBodyTable);
  const u32 shadows = R32(kShadowTable);
  const u32 count = R16(R32(kStageData) + 4);
  u32 cursor = R32(kCursor) + 16;
  W32(kCursor, cursor);
  for (u32 i = 0; i < count; ++i) {
    const u32 body = bodies + kRecordBytes * i;
    const u32 shadow = shadows + kRecordBytes * i;
    const u32 s = cursor;
    WriteLink(s);
    W32(shadow + kObjSegment, s);
    cursor = s + kShadowHeaderSlot;
    W32(kCursor, cursor);
    CallSites sites(kEntry + 8);
    CallArgs(c, sites.Next(), kCopyTemplate, {s + kShadowHeaderSlot, body});
    cursor = Lo(c, lifted::kV0);
    W32(kCursor, cursor);
    CallArgs(c, sites.Next(), kBindCopy, {body, s + kShadowHeaderSlot});
    CallArgs(c, sites.Next(), kAdaptShadow, {body, s + kShadowHeaderSlot});
    W32(shadow + kObjClosing, cursor - 16);
  }
  W32(kShadowHead, 0);
}

// ============================================================================================
// The body shadow chain, every mission frame
// ============================================================================================

void F_0012E668(lifted::Context& c) {
  constexpr u32 kEntry = 0x0012E668;
  constexpr u32 kShadowView = 0x002B5F00;
  constexpr u32 kDepthOffset = 0x0043D7EC;  // gp-31876
  constexpr u32 kShadowFlags = 0xA5;
  constexpr u32 kObjGround = 256;
  Frame frame(c, kSegmentFrame);
  const u32 n = R16(R32(kStageData) + 4);
  const u32 bodies = R32(kBodyTable);
  const u32 shadows = R32(kShadowTable);
  W32(kShadowHead, 0);
  CallArgs(c, kEntry + 8, kCopyMatrix, {kShadowView, kViewScreen});
  W32(kShadowView + 0x38, generated::FloatAdd(R32(kShadowView + 0x38), R32(kDepthOffset)));
  u32 head = R32(kShadowHead);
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
    W32(k + 0x24, kShadowView);
    W32(k + 0x28, 0);
    W32(k + 0x2C, 0);
    previous = shadow;
  }
  W32(kShadowHead, head);
  if (previous != 0) {
    const u32 t = R32(previous + kObjClosing);
    W32(t + 0, kDmaEnd);
    W32(t + 12, 0);
    W32(t + 4, 0);
    W32(t + 8, 0);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0012DE40, F_0012DE40, nullptr, 176},
    {0x0012DEF0, F_0012DEF0, nullptr, 1512},
    {0x0012E4D8, F_0012E4D8, nullptr, 184},
    {0x0012E590, F_0012E590, nullptr, 216},
    {0x0012E668, F_0012E668, nullptr, 504},
};
