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

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0012DE40, F_0012DE40, nullptr, 176},
    {0x0012E4D8, F_0012E4D8, nullptr, 184},
    {0x0012E590, F_0012E590, nullptr, 216},
};
