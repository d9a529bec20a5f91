// The machine AI's behaviours and equipment use (guest 0x134d60-0x1389f7), translated: the
// behaviour list entries built from their descriptors and choices with the kind table's routine
// words; the equipment-use set-up of a slot with its use-kind classification and the setters
// that install a use kind's use and weight routines.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch, also for the
//    routine words read from the game's tables. The routines' call sites are not given one by
//    one: the calls a routine makes are read as made from entry + 8, + 16, + 24 ... in the order
//    in which they stand in it.
//  - A routine that calls lowers sp by 16 bytes (no routine here names its frame); its own values
//    live in host locals across the calls.
//  - Float arithmetic is the EE's, through generated/float.h. The numbers the routines use as
//    immediates (0.0, 0.75, 1.0, 2.0, 100.0) are written in the code; every other constant and
//    table is read from guest data at each use.
//  - The classification 0x138950 is of the per-instruction form: it continues at a word of the
//    game's item-id table at 0x433b40. Its named addresses cut it into stretches, each charged one
//    unit per instruction at its own address on arrival: the entry stretch 0x138950-0x138988 on
//    every call, the five return pairs at 0x13898c, 0x138994, 0x13899c, 0x1389a4 and 0x1389ac
//    (kinds 4 to 8; an item id outside the table's range leaves through the kind-8 pair), and
//    the sub-class stretch 0x1389b4-0x1389f4, which classes other than 3 run. A table word inside
//    a stretch enters it there: inside the entry stretch the classification runs again from the
//    top, inside a pair it returns that pair's kind, inside the sub-class stretch it classifies
//    by the sub-class; a word outside the routine is a tail call.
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
using lifted::kV0;
using lifted::kV1;
using generated::FloatDiv;
using generated::FloatFromInt;
using generated::FloatMul;
using generated::FloatValue;

constexpr u32 kZero = 0, kThreeQuarters = 0x3f400000, kOne = 0x3f800000, kTwo = 0x40000000, k100 = 0x42c80000;

constexpr u32 kMemset = 0x0029e048;
constexpr u32 kKindTable = 0x003c7868, kCondition1 = 0x003c79a0, kCondition2 = 0x003c79a4, kSetterTable = 0x003c79a8;
constexpr u32 kStoreWeights = 0x00136ec0, kClassify = 0x00138950;
constexpr u32 kItemTable = 0x00433b40, kReachLimit = 0x0043d9a0;

// byte / 100.0 in EE single precision.
u32 Hundredths(u32 b) { return FloatDiv(FloatFromInt(b), k100); }

}  // namespace

// ============================================================================================
// Behaviour list entries
// ============================================================================================

// Stores the entry a0's weight routines: +248 = a2, +244 = a1, then clears byte +1 and word +4.
void F_00136EC0(lifted::Context& c) {
  const u32 x = Lo(c, kA0);
  W32(x + 248, Lo(c, kA2));
  W32(x + 244, Lo(c, kA1));
  W8(x + 1, 0);
  W32(x + 4, 0);
}

// Builds the entry a0 from the descriptor a1 and the choice a2; v0 = 1, or 0 for an empty
// descriptor.
void F_00136FC8(lifted::Context& c) {
  constexpr u32 kE = 0x00136fc8;
  const u32 x = Lo(c, kA0), d = Lo(c, kA1), q = Lo(c, kA2);
  Frame frame(c, 16);
  CallSites site(kE + 8);
  CallArgs(c, site.Next(), kMemset, {x, 0, 272});
  const u32 k = R8(d);
  if (k == 0) {
    Set(c, kV0, 0);
    Set(c, kV1, 0);
    return;
  }
  if (k == 1) {
    W8(q + 2, 0);
    W8(q + 3, 100);
    W8(q + 1, 100);
  }
  if (k == 3) W8(d + 6, 100);
  const u32 base = Hundredths(R8(q + 1));
  W32(x + 12, base);
  W32(x + 16, base);
  W32(x + 20, Hundredths(R8(q + 2)));
  W16(x + 60, R16(q + 4));
  W32(x + 8, kZero);
  W32(x + 64, kZero);
  W16(x + 62, R16(q + 6));
  W32(x + 68, kZero);
  W32(x + 24, Hundredths(R8(q + 3)));
  for (u32 j = 0; j < 4; ++j) W32(x + 28 + 4 * j, Hundredths(R8(d + 4 + j)));
  const u32 row = kKindTable + 24 * k;
  W32(x + 216, q);
  W32(x + 212, d);
  W32(x + 208, d + 8);
  W32(x + 240, R32(row));
  W32(x + 252, R32(row + 12));
  W32(x + 256, R32(row + 16));
  W32(x + 260, R32(row + 20));
  CallArgs(c, site.Next(), kStoreWeights, {x, R32(row + 4), R32(row + 8)});
  W32(x + 232, R8(q + 8) != 0 ? R32(kCondition1) : 0);
  W32(x + 236, R8(q + 12) != 0 ? R32(kCondition2) : 0);
  const u32 init = R32(x + 240);
  const u32 init_site = site.Next();
  if (init != 0) CallArgs(c, init_site, init, {x, d, x + 80, kSetterTable});
  Set(c, kV0, 1);
}

// Builds the entry a0 from the descriptor a1 alone; v0 = 1, or 0 for an empty descriptor.
void F_00137220(lifted::Context& c) {
  constexpr u32 kE = 0x00137220;
  const u32 x = Lo(c, kA0), d = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites site(kE + 8);
  CallArgs(c, site.Next(), kMemset, {x, 0, 272});
  const u32 k = R8(d);
  const u32 work_site = site.Next(), init_site = site.Next();
  if (k == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(x, k);
  for (u32 j = 0; j < 4; ++j) {
    W32(x + 28 + 4 * j, Hundredths(R8(d + 4 + j)));
    W32(x + 44 + 4 * j, Hundredths(static_cast<u32>(RS8(d + 24 + j))));
  }
  W8(d + 23, 0);
  W32(x + 208, d + 8);
  CallArgs(c, work_site, kMemset, {x + 80, 0, 128});
  const u32 row = kKindTable + 24 * k;
  W32(x + 252, R32(row + 12));
  W32(x + 256, R32(row + 16));
  W32(x + 260, R32(row + 20));
  W32(x + 212, d);
  const u32 init = R32(row);
  W32(x + 240, init);
  W32(x + 228, kZero);
  if (init != 0) CallArgs(c, init_site, init, {x, d, x + 80, init});
  Set(c, kV0, 1);
}

// ============================================================================================
// Equipment-use set-up and the use-kind setters
// ============================================================================================

namespace {

// A setter: the use routine into S+184, then the weight routine into S+188; v0 = 1, v1 = the
// weight routine.
void InstallUseKind(Context& c, u32 use, u32 weight) {
  const u32 s = Lo(c, kA0);
  W32(s + 184, use);
  W32(s + 188, weight);
  Set(c, kV0, 1);
  Set(c, kV1, weight);
}

}  // namespace

void F_001381F0(lifted::Context& c) { InstallUseKind(c, 0x001380e8, 0x001381b0); }
void F_001382A8(lifted::Context& c) { InstallUseKind(c, 0x00138210, 0x00138288); }
void F_00138360(lifted::Context& c) { InstallUseKind(c, 0x001382c8, 0x00138340); }
void F_00138588(lifted::Context& c) { InstallUseKind(c, 0x00138380, 0x00138568); }
void F_001386C0(lifted::Context& c) { InstallUseKind(c, 0x001385a8, 0x001386a0); }

// Fills the AiSlotUse a0 from the AiUseParams a1 and the EquipmentEntry a2, normalising a1, and
// calls the setter of the slot's use kind; v0 = the setter's v0.
void F_001386F0(lifted::Context& c) {
  constexpr u32 kE = 0x001386f0;
  const u32 s = Lo(c, kA0), p = Lo(c, kA1), e = Lo(c, kA2);
  Frame frame(c, 16);
  CallSites site(kE + 8);
  u32 kind = R8(p + 1024);
  const u32 classify_site = site.Next(), setter_site = site.Next();
  if (kind == 0) {
    CallArgs(c, classify_site, kClassify, {e, 0});
    kind = Lo(c, kV0);
  }
  const u32 low = R8(p + 1026);
  if (R8(p + 1027) < low) W8(p + 1027, low);
  const u32 h = R16(p + 1028);
  if (R16(p + 1030) < h) W16(p + 1030, h);
  W32(s + 180, e);
  const u32 level = Hundredths(R8(p + 1025));
  W32(s + 0, level);
  W32(s + 4, level);
  W32(s + 8, Hundredths(R8(p + 1026)));
  W32(s + 12, Hundredths(R8(p + 1027)));
  W32(s + 16, Hundredths(R8(p + 1032)));
  W32(s + 20, Hundredths(R8(p + 1038)));
  if (R8(p + 1036) == 0) W8(p + 1036, 30);
  if (R8(p + 1037) == 0) W8(p + 1037, 30);
  u32 distance = FloatFromInt(R16(p + 1034));
  W32(s + 28, distance);
  W32(s + 24, Hundredths(static_cast<u32>(RS8(p + 1033))));
  if (FloatValue(distance) == 0.0f) {
    distance = FloatMul(R32(e + 32), kThreeQuarters);
    W32(s + 28, distance);
  }
  const u32 m = FloatMul(R32(e + 32), R32(kReachLimit));
  if (FloatValue(distance) > FloatValue(m)) W32(s + 28, m);
  W16(s + 32, h);
  W32(s + 176, p);
  W16(s + 34, R16(p + 1030));
  const u32 n = R8(e + 11);
  const u32 chance = R32(s + 16);
  if (FloatValue(chance) < FloatValue(kOne) && n != 0) W32(s + 16, FloatMul(FloatDiv(chance, FloatFromInt(n)), kTwo));
  const u32 second = R32(s + 20);
  if (FloatValue(second) < FloatValue(kOne) && n != 0) W32(s + 20, FloatMul(FloatDiv(second, FloatFromInt(n)), kTwo));
  CallArgs(c, setter_site, R32(kSetterTable + 4 * kind), {s, p, s + 48});
}

namespace {

constexpr u32 kClassStart = 0x00138950, kReturnPairs = 0x0013898c, kSubClass = 0x001389b4, kClassEnd = 0x001389f8;

bool ClassNamed(u32 a) { return a == kClassStart || a == kSubClass || (a >= kReturnPairs && a < kSubClass && (a - kReturnPairs) % 8 == 0); }

}  // namespace

// v0 = the use kind (1 to 8) of the EquipmentEntry a0.
void F_00138950(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  StretchEntry entry;
  u32 at = kClassStart;
  for (;;) {
    if (at == kClassStart) {
      entry.Charge(c, kClassStart, kReturnPairs);
      if (R8(e + 6) != 3) {
        at = kSubClass;
        continue;
      }
      const u32 w = R32(e) - 116;
      if (w >= 7) {
        at = kReturnPairs + 8 * 4;
        continue;
      }
      const u32 target = R32(kItemTable + 4 * w);
      if (lifted::EntryIndex(target, kClassStart) >= (kClassEnd - kClassStart) / 4) {
        lifted::TailCall(c, target);
        return;
      }
      entry.Enter(target);
      at = StretchStart(target, ClassNamed);
    } else if (at == kSubClass) {
      entry.Charge(c, kSubClass, kClassEnd);
      const u32 x = R8(e + 4);
      Set(c, kV0, x == 1 ? 2 : x == 2 ? 3 : 1);
      return;
    } else {
      entry.Charge(c, at, at + 8);
      Set(c, kV0, 4 + (at - kReturnPairs) / 8);
      return;
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00136EC0, F_00136EC0, nullptr, 24},
    {0x00136FC8, F_00136FC8, nullptr, 600},
    {0x00137220, F_00137220, nullptr, 328},
    {0x001381F0, F_001381F0, nullptr, 32},
    {0x001382A8, F_001382A8, nullptr, 32},
    {0x00138360, F_00138360, nullptr, 32},
    {0x00138588, F_00138588, nullptr, 32},
    {0x001386C0, F_001386C0, nullptr, 32},
    {0x001386F0, F_001386F0, nullptr, 608},
    {0x00138950, F_00138950, nullptr, 168},
};
