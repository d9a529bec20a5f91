// The parameter comparison panel of the machine setup screen (guest 0x1d1578-0x1d467f): the panel
// object `MenuComparePanel` (creator, update, draw and close), the comparison dispatcher with its
// thirteen call blocks, and the comparison routines that fill a `CompareMarks` row from the
// fitted and the candidate `PartRecord`.
//
// How these functions are written:
//  - The panel's calls stand where their known return addresses put them: the creator's at
//    0x1d1584 and 0x1d15e0, the update's dispatcher call at 0x1d17cc and the close's free at
//    0x1d1cfc (return address 0x1d1d04).
//  - The creator stops the run (lifted::UnknownCase, 0x1d1578) when slot 57 is taken (the
//    allocator's -1 is the index), before any handler word is written, or when menu heap 0 gives
//    no block (index 160, the size asked), with the three handler words written and the panel
//    pointer word not yet: what the panel does then is not known.
//  - The dispatcher is in the per-instruction form: the routine table at 0x435240 may lead to any
//    of its instructions. Its entry, each call block's start and the block's return address
//    (block + 8) and the common exit 0x1d1e70 cut it into stretches, each charged on every arrival
//    one unit an instruction at the instruction's own address, delay slots included (their
//    instructions are not known one by one, so no branch is known to share its delay slot's unit):
//    the entry's 36 (from the frame to the table jump), a block's 2 before its call and 2 after it
//    (the last block returns straight into the exit), the exit's 4. A table word inside a stretch
//    enters it there, charged from that instruction on, its step run as from its first; a word
//    outside the routine is a jump there with the registers and the frame as they stand. ra is
//    kept at sp+0 of its 16-byte frame and loaded back from there at the exit.
//  - F_001D3FF0's kind tests are read as a short-circuit "first record of the kind and candidate of
//    the kind, or else second record of the kind and candidate of the kind": a failed test on the
//    first record goes on to the second's, which reads the candidate's kind byte again; 0x1d41c4
//    and 0x1d4480 are charged after the candidate's kind byte is read on the first record's
//    path, 0x1d41ac and 0x1d4464 when the first record is present with another kind, and 0x1d4450
//    when the kind-0 test fails on a present second record.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The panel and the menu's globals.
constexpr u32 kPanelSlot = 57, kPanelSize = 160;

constexpr u32 kZeroF = 0x00000000, k128 = 0x43000000;

}  // namespace

// ---- the panel object ----

// The creator: slot 57, the three handler words, the 160-byte record with its template.
void F_001D1578(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, 0x001D1584, game::kSlotAllocate, {kPanelSlot});
  const u32 slot = Lo(c, kV0);
  if (V0(c) == -1) lifted::UnknownCase(game::kComparePanelCreate, slot);
  W32(game::kUpdateWords + 4 * slot, game::kComparePanelUpdate);
  W32(game::kDrawWords + 4 * slot, game::kComparePanelDraw);
  W32(game::kCloseWords + 4 * slot, game::kComparePanelClose);
  CallArgs(c, 0x001D15E0, game::kAllocate, {kPanelSize, 0});
  const u32 p = Lo(c, kV0);
  if (p == 0) lifted::UnknownCase(game::kComparePanelCreate, kPanelSize);
  W32(game::kPanelPointer, p);
  W32(p + 0, 0);
  W32(p + 4, 64);
  W32(p + 8, 0);
  W32(p + 12, 72);
  W32(p + 16, 0x438E0000);  // 284.0
  W32(p + 20, 0);
  W32(p + 24, 0x3F800000);  // 1.0
  W32(p + 32, 0x43940000);  // 296.0
  W32(p + 36, 0);
  W32(p + 40, 0x3F800000);
  W32(p + 48, 0x437F0000);  // 255.0
  W32(p + 52, 0);
  W32(p + 56, 0);
  W32(p + 60, 0);
  W64(p + 64, (R64(p + 64) & ~u64{0xFF}) | 0x48);
  W8(p + 68, 0);
  W8(p + 72, 1);
  W32(p + 96, 0);
  W32(p + 100, slot);
  W32(p + 116, 0);
  W32(p + 120, 0);
  W32(p + 124, 0x438C0000);  // 280.0
  W32(p + 128, 0x43640000);  // 228.0
  W32(p + 132, 0);
  W32(p + 136, 0);
  W8(p + 140, 0);
  for (u32 k = 141; k <= 152; ++k) W8(p + k, 0);
  W8(p + 153, 1);
  W8(p + 154, 0);
}

// The update: refresh request and refresh, the fades and the commit, the frame counter.
void F_001D1728(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 p = R32(game::kPanelPointer);
  if ((R64(game::kMenuPadWord) & 0x200000F0) != 0 && RS8(game::kDialog) == 0) W8(p + 140, 1);
  if (R8(p + 140) != 0 && RS8(game::kPartDataState) == 1) {
    W8(p + 140, 0);
    W8(p + 153, 1);
    const u32 s = R32(game::kPartSlot);
    W32(p + 120, s);
    if (RS32(game::kPartListA + 4 * s) == -1) {
      W32(p + 112, 0xFFFFFFFF);
    } else {
      W32(p + 112, R32(R32(game::kNewBlock) + 84));
    }
    CallArgs(c, 0x001D17CC, game::kDispatcher, {R32(p + 116), R32(p + 120), p + 147});
  }
  if (R32(game::kDecided) != 0) {
    const u32 d = R32(game::kLeaveStep);
    W32(p + 132, StepDown(R32(p + 132), d));
    W32(p + 136, StepDown(R32(p + 136), d));
    if (FloatValue(R32(p + 132)) == 0.0f && FloatValue(R32(p + 136)) == 0.0f) W8(p + 154, 1);
  } else if (R8(p + 153) != 0 && RS8(game::kDialog) == 0) {
    W32(p + 132, StepDown(R32(p + 132), R32(game::kShownStep)));
    const u32 up = FloatAdd(R32(p + 136), R32(game::kPendingStep));
    W32(p + 136, FloatBelow(up, k128) ? up : k128);
    if (FloatValue(R32(p + 132)) == 0.0f && FloatEqual(R32(p + 136), k128)) {
      W8(p + 153, 0);
      for (u32 k = 0; k < 6; ++k) W8(p + 141 + k, R8(p + 147 + k));
      W32(p + 116, R32(p + 120));
      W32(p + 136, kZeroF);
      W32(p + 108, R32(p + 112));
      W32(p + 132, k128);
    }
  }
  const u32 n = R32(p + 96);
  if (n <= 999999 && RS8(game::kDialog) == 0) W32(p + 96, n + 1);
}

// The close: once the panel is ready to close, its handler words cleared and its record freed.
void F_001D1CB0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 p = R32(game::kPanelPointer);
  if (R8(p + 154) == 0) return;
  const u32 slot = R32(p + 100);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  CallArgs(c, 0x001D1CFC, game::kHeapFree, {p});
  W32(game::kPanelPointer, 0);
}

// ---- the comparison marks drawing ----

namespace {

constexpr u32 k8 = 0x41000000, k12 = 0x41400000, k16 = 0x41800000, k24 = 0x41C00000, k64 = 0x42800000,
              k72 = 0x42900000, k98 = 0x42C40000, k225 = 0x43610000, k253 = 0x437D0000;

// One row of the marks: its alpha and marker words, its first mark byte, its loop head and the
// budget check point of its raise marks.
struct MarkRow {
  u32 alpha, marker, base, head, raise_check;
};

// The texel column of a float, as the guest's conversion to unsigned gives it.
u32 Column(Context& c, u32 site, u32 f) {
  CallFloats(c, site, game::kToUnsigned, {f});
  return Lo(c, kV0);
}

// One row drawn; its six calls (raise mark: two columns and the sprite, then the lower mark's)
// stand at the six sites from s on.
void DrawRow(Context& c, u32 s, const MarkRow& row) {
  u32 p = R32(game::kPanelPointer);
  const u32 a = R32(p + row.alpha);
  if (IntFromFloat(a) == 0 || RS32(p + row.marker) == -1) return;
  W32(p + 60, a);
  const u32 top = R32(p + 124);
  W32(p + 20, top);
  W32(p + 36, FloatAdd(top, k8));
  p = R32(game::kPanelPointer);
  for (u32 k = 0; k < 6; ++k) {
    lifted::LoopHead(c, row.head);
    const i32 m = RS8(p + row.base + k);
    if (m == 1) {
      const u32 t = R32(p + 128);
      W32(p + 0, Column(c, s, FloatMove(t)));
      W32(p + 8, Column(c, s + 8, FloatAdd(t, k12)));
      W32(p + 48, k98);
      W32(p + 52, k225);
      W32(p + 56, k253);
      lifted::LoopHead(c, row.raise_check);
      CallArgs(c, s + 16, game::kSprite, {1, p, 1});
      p = R32(game::kPanelPointer);
    }
    if (m == -1) {
      const u32 t = R32(p + 128);
      W32(p + 0, Column(c, s + 24, FloatAdd(t, k12)));
      W32(p + 8, Column(c, s + 32, FloatAdd(t, k24)));
      W32(p + 56, k64);
      W32(p + 52, k72);
      W32(p + 48, k253);
      CallArgs(c, s + 40, game::kSprite, {1, p, 1});
      p = R32(game::kPanelPointer);
    }
    W32(p + 20, FloatAdd(R32(p + 20), k16));
    W32(p + 36, FloatAdd(R32(p + 36), k16));
    p = R32(game::kPanelPointer);
  }
}

}  // namespace

// The draw: the TEST_1 section, the call into the packets, the shown and the pending row's
// marks, the return tag.
void F_001D19A0(lifted::Context& c) {
  const u32 sp = OpenFrame(c, 96);
  W32(sp + 88, c.fpr[23]);
  W32(sp + 80, c.fpr[22]);
  W32(sp + 72, c.fpr[21]);
  W32(sp + 64, c.fpr[20]);
  const u64 ra = c.gpr[kRa];
  CallSites sites(game::kComparePanelDraw + 8);
  CallArgs(c, sites.At(0), game::kOpenSection, {0x47, 0x30000, 1, 0});
  CallFrom(c, sites.At(1), game::kCallTag);
  DrawRow(c, sites.At(2), {132, 108, 141, 0x001D1A48, 0x001D1AF4});
  DrawRow(c, sites.At(8), {136, 112, 147, 0x001D1B98, 0x001D1C44});
  CallFrom(c, sites.At(14), game::kCloseSection);
  c.fpr[23] = R32(sp + 88);
  c.fpr[22] = R32(sp + 80);
  c.fpr[21] = R32(sp + 72);
  c.fpr[20] = R32(sp + 64);
  c.gpr[kRa] = ra;
  CloseFrame(c, 96);
}

// ---- the comparison dispatcher ----

namespace {

constexpr u32 kFirstBlock = 0x001D1DA8;
constexpr u32 kFittedRecords = 0xA43C;

bool DispatcherNamed(u32 t) {
  if (t == game::kDispatcher || t == game::kDispatchExit) return true;
  return t >= kFirstBlock && t < game::kDispatchExit && (t - kFirstBlock) % 8 == 0;
}

// The comparison routine that call block k calls.
u32 BlockRoutine(u32 k) {
  switch (k) {
    case 0: return 0x001D1E80;
    case 1: return 0x001D2140;
    case 2: return 0x001D22E0;
    case 3: return 0x001D2778;
    case 4: return 0x001D2948;
    case 5: return 0x001D2AA0;
    case 6: return 0x001D2D48;
    case 7: return 0x001D2EC0;
    case 8: return 0x001D3020;
    case 9: return 0x001D3258;
    case 10: return 0x001D36F0;
    case 11: return 0x001D3A88;
    default: return 0x001D3CC0;
  }
}

}  // namespace

// The dispatcher: a0 = the shown row's slot, a1 = the pending row's, a2 = the row to fill.
void F_001D1D18(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kDispatcher;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kCompareScaledValue, DispatcherNamed));
    if (at == game::kDispatcher) {
      Set(c, kSp, Sp(c) - 16);
      c.gpr[kT2] = c.gpr[kA0];
      W64(Sp(c), c.gpr[kRa]);
      c.gpr[kT0] = c.gpr[kA2];
      const u32 row = Lo(c, kT0);
      if (c.gpr[kA0] != c.gpr[kA1]) {
        for (u32 k : {0u, 5u, 4u, 3u, 2u, 1u}) W8(row + k, 0);
        at = game::kDispatchExit;
        continue;
      }
      const u64 slot = c.gpr[kT2];
      Set(c, kT1, static_cast<u32>(slot) << 2);
      if (slot >= 14) {
        at = game::kDispatchExit;
        continue;
      }
      const u32 t1 = Lo(c, kT1);
      const u32 w = R32(game::kDataWord);
      Set(c, kA3, RS32(game::kPartListO + t1) == -1 ? 1 : 0);
      Set(c, kA0, R32(w + kFittedRecords + t1));
      Set(c, kA1, R32(game::kEntryTable + t1));
      const u32 t = R32(game::kRoutineTable + t1);
      if (!entry.Jump(t, game::kDispatcher, game::kCompareScaledValue, DispatcherNamed, at)) {
        lifted::TailCall(c, t);
        return;
      }
      continue;
    }
    if (at == game::kDispatchExit) {
      c.gpr[kRa] = R64(Sp(c));
      Set(c, kSp, Sp(c) + 16);
      return;
    }
    const u32 k = (at - kFirstBlock) / 16;
    const u32 block = kFirstBlock + 16 * k;
    if (at == block) {
      c.gpr[kA2] = c.gpr[kT0];
      CallFrom(c, block, BlockRoutine(k));
      at = block + 8;
      continue;
    }
    at = game::kDispatchExit;
  }
}

// ---- the comparison routines ----

namespace {

// A mark by the rule of the comparison routines: 0xFF when the candidate's value is lower, 0x01
// when it is higher, else 0x00.
template <typename T>
u32 Mark(T fitted, T candidate) {
  return candidate < fitted ? 0xFF : fitted < candidate ? 0x01 : 0x00;
}
// The same for two float bit patterns, compared as the FPU does (both tests strict, a denormal
// counting as zero of its sign).
u32 FloatMark(u32 fitted, u32 candidate) {
  return Mark(FloatValue(fitted), FloatValue(candidate));
}

// The arguments of a comparison routine.
struct Compare {
  u32 fitted, candidate, row;
  bool empty;
};
Compare Args(const Context& c) { return {Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), (Lo(c, kA3) & 0xFF) != 0}; }

// A mark of one unsigned 16-bit field, and of the sum of two.
u32 Field(const Compare& a, u32 off) { return Mark(R16(a.fitted + off), R16(a.candidate + off)); }
u32 Sum(const Compare& a, u32 x, u32 y) {
  return Mark(static_cast<i32>(R16(a.fitted + x) + R16(a.fitted + y)),
              static_cast<i32>(R16(a.candidate + x) + R16(a.candidate + y)));
}

// An empty-slot loop: one pass per mark in the order given, each charged at head, storing v.
void FillLoop(Context& c, u32 head, u32 row, std::initializer_list<u32> marks, u32 v) {
  for (u32 k : marks) {
    lifted::LoopHead(c, head);
    W8(row + k, v);
  }
}

constexpr u32 kHalf = 0x3F000000, k15 = 0x41700000;

// The scaled value of F_001D1E80's mark 4: K x field 0x88 + field 0x8a.
u32 Scaled(u32 r, u32 k) { return FloatAdd(FloatMul(FloatFromInt(R16(r + 0x88)), k), FloatFromInt(R16(r + 0x8A))); }
// The flag-count value of its mark 5: the float at 0x90 plus 10 or 50 for each of the bits 0 to 2
// of the byte at 0x8f and for the byte at 0x8d, truncated.
i32 FlagCount(u32 r) {
  const u32 bits = R8(r + 0x8F);
  const u32 n = ((bits & 1) != 0 ? 50 : 10) + ((bits & 2) != 0 ? 50 : 10) + ((bits & 4) != 0 ? 50 : 10) +
                (R8(r + 0x8D) != 0 ? 50 : 10);
  return static_cast<i32>(IntFromFloat(FloatAdd(R32(r + 0x90), FloatFromInt(n))));
}

// The sum of four signed fields divided by 4, truncated toward zero.
i32 Quarter(u32 r, u32 a, u32 b, u32 c, u32 d) {
  const i32 sum = RS16(r + a) + RS16(r + b) + RS16(r + c) + RS16(r + d);
  return (sum < 0 ? sum + 3 : sum) >> 2;
}
i32 Weighted(u32 r) {
  return 10 * Quarter(r, 0x94, 0xA4, 0xB4, 0xC4) + 4 * Quarter(r, 0x96, 0xA6, 0xB6, 0xC6);
}

// F_001D3CC0's mark 4 value of a record, by its own type byte.
u32 TypedValue(u32 r) {
  if (R8(r + 0x80) == 2) return FloatMul(FloatFromInt(static_cast<u32>(RS16(r + 0xA6) + RS16(r + 0xA8))), kHalf);
  return FloatMul(R32(r + 0xAC), k15);
}

}  // namespace

// Summed fields with the scaled value and the flag count (also the record list screen's).
void F_001D1E80(lifted::Context& c) {
  const Compare a = Args(c);
  if (a.empty) {
    FillLoop(c, 0x001D1E98, a.row, {0, 1, 2, 3, 4, 5}, 1);
    return;
  }
  const u32 k = R32(game::kScale43FC78);
  W8(a.row + 0, Field(a, 0x72));
  W8(a.row + 1, Field(a, 0x74));
  W8(a.row + 2, Field(a, 0x80));
  W8(a.row + 3, Sum(a, 0x82, 0x84));
  const u32 fitted = Scaled(a.fitted, k);
  W8(a.row + 4, FloatMark(fitted, Scaled(a.candidate, k)));
  const i32 count = FlagCount(a.fitted);
  W8(a.row + 5, Mark(count, FlagCount(a.candidate)));
}

// Summed fields, no empty-slot test.
void F_001D2140(lifted::Context& c) {
  const Compare a = Args(c);
  W8(a.row + 0, Field(a, 0x72));
  W8(a.row + 1, Field(a, 0x74));
  W8(a.row + 2, Field(a, 0x80));
  W8(a.row + 3, Sum(a, 0x82, 0x84));
  W8(a.row + 4, Field(a, 0x88));
  W8(a.row + 5, Sum(a, 0x8E, 0x92));
}

void F_001D2778(lifted::Context& c) {
  const Compare a = Args(c);
  if (a.empty) {
    FillLoop(c, 0x001D2790, a.row, {0, 1, 2, 3, 4, 5}, 1);
    return;
  }
  W8(a.row + 0, Field(a, 0x72));
  W8(a.row + 1, Field(a, 0x74));
  W8(a.row + 2, Field(a, 0x80));
  W8(a.row + 3, Sum(a, 0x82, 0x84));
  W8(a.row + 4, Field(a, 0x8A));
  W8(a.row + 5, Sum(a, 0x8C, 0x9E));
}

void F_001D2948(lifted::Context& c) {
  const Compare a = Args(c);
  if (a.empty) {
    FillLoop(c, 0x001D2958, a.row, {0, 1, 2, 3}, 1);
    FillLoop(c, 0x001D2978, a.row, {4, 5}, 0);
    return;
  }
  W8(a.row + 0, Field(a, 0x72));
  W8(a.row + 1, Field(a, 0x74));
  W8(a.row + 2, Field(a, 0x80));
  W8(a.row + 3, Field(a, 0x82));
  W8(a.row + 5, 0);
  W8(a.row + 4, 0);
}

// Two fields, a byte, an average and a weighted sum of two averages.
void F_001D2AA0(lifted::Context& c) {
  const Compare a = Args(c);
  if (a.empty) {
    FillLoop(c, 0x001D2AD0, a.row, {5, 4, 3, 2, 1, 0}, 1);
    W8(a.row + 4, 0);
    return;
  }
  W8(a.row + 0, Field(a, 0x72));
  W8(a.row + 1, Field(a, 0x74));
  W8(a.row + 2, Mark(R8(a.fitted + 0x82), R8(a.candidate + 0x82)));
  W8(a.row + 3, Mark(Quarter(a.fitted, 0x9C, 0xAC, 0xBC, 0xCC), Quarter(a.candidate, 0x9C, 0xAC, 0xBC, 0xCC)));
  W8(a.row + 4, 0);
  W8(a.row + 5, Mark(Weighted(a.fitted), Weighted(a.candidate)));
}

void F_001D2D48(lifted::Context& c) {
  const Compare a = Args(c);
  if (a.empty) {
    FillLoop(c, 0x001D2D60, a.row, {4, 3, 2, 1, 0}, 1);
    W8(a.row + 5, 0);
    return;
  }
  W8(a.row + 0, Field(a, 0x72));
  W8(a.row + 1, Field(a, 0x80));
  W8(a.row + 2, Field(a, 0x82));
  W8(a.row + 3, Field(a, 0x84));
  W8(a.row + 4, Field(a, 0x86));
  W8(a.row + 5, 0);
}

void F_001D2EC0(lifted::Context& c) {
  const Compare a = Args(c);
  if (a.empty) {
    FillLoop(c, 0x001D2ED8, a.row, {3, 2, 1, 0}, 1);
    FillLoop(c, 0x001D2EF8, a.row, {4, 5}, 0);
    return;
  }
  W8(a.row + 0, Field(a, 0x72));
  W8(a.row + 1, Field(a, 0x74));
  W8(a.row + 2, Field(a, 0x80));
  W8(a.row + 3, Field(a, 0x82));
  W8(a.row + 5, 0);
  W8(a.row + 4, 0);
}

// Type-dependent marks 2 and 4.
void F_001D3CC0(lifted::Context& c) {
  const Compare a = Args(c);
  if (a.empty) {
    FillLoop(c, 0x001D3CE0, a.row, {4, 3, 2, 1, 0}, 1);
    W8(a.row + 5, 0);
    return;
  }
  W8(a.row + 0, Field(a, 0x72));
  W8(a.row + 1, Field(a, 0x74));
  const bool fitted2 = R8(a.fitted + 0x80) == 2, candidate2 = R8(a.candidate + 0x80) == 2;
  if (fitted2 && candidate2) {
    W8(a.row + 2, Sum(a, 0xA0, 0xA2));
  } else if (!fitted2 && !candidate2) {
    W8(a.row + 2, Field(a, 0x8A));
  } else {
    W8(a.row + 2, 0);
  }
  W8(a.row + 3, Field(a, 0x82));
  const u32 fitted = TypedValue(a.fitted);
  W8(a.row + 4, FloatMark(fitted, TypedValue(a.candidate)));
  W8(a.row + 5, 0);
}

// ---- the comparison routines through linked records ----

namespace {

// The address of the PartLinkRecord that the index field at off of record r selects, the table
// address and the index read afresh.
u32 Link(u32 r, u32 off) { return R32(game::kPartDataWord) + 128 * R16(r + off); }

// The descriptor compare: the ObjectDescriptor float of the PartLinkRecord that the index field at
// off selects, the fitted record's kept in f20 across the candidate's call; both fetched again
// when the first test does not give 0xFF. r1 ... r4: the four calls' return addresses.
u32 DescriptorMark(Context& c, u32 fitted, u32 candidate, u32 off, u32 r1, u32 r2, u32 r3, u32 r4) {
  CallArgs(c, r1 - 8, game::kObjectFloat, {Link(fitted, off)});
  c.fpr[20] = FloatMove(c.fpr[0]);
  CallArgs(c, r2 - 8, game::kObjectFloat, {Link(candidate, off)});
  if (CompareBelow(c, c.fpr[0], c.fpr[20])) return 0xFF;
  CallArgs(c, r3 - 8, game::kObjectFloat, {Link(fitted, off)});
  c.fpr[20] = FloatMove(c.fpr[0]);
  CallArgs(c, r4 - 8, game::kObjectFloat, {Link(candidate, off)});
  return CompareBelow(c, c.fpr[20], c.fpr[0]) ? 0x01 : 0x00;
}

// A mark of a u16 field of the two linked records.
u32 LinkedField(u32 fitted, u32 candidate, u32 index, u32 field) {
  const u32 i0 = R16(fitted + index), t = R32(game::kPartDataWord), i1 = R16(candidate + index);
  return Mark(R16(t + 128 * i0 + field), R16(t + 128 * i1 + field));
}

// f20 kept in its save slot of the routine's frame for the whole call.
class KeepF20 {
 public:
  KeepF20(Context& c, u32 slot) : c_(c), slot_(slot) { W32(slot, c.fpr[20]); }
  ~KeepF20() { c_.fpr[20] = R32(slot_); }
  KeepF20(const KeepF20&) = delete;
  KeepF20& operator=(const KeepF20&) = delete;

 private:
  Context& c_;
  u32 slot_;
};

// The PartLinkRecord value of F_001D22E0's types 1: F_0020DF48 of the index at 0x9c.
i32 LinkValue(Context& c, u32 ra, u32 index) {
  CallArgs(c, ra - 8, game::kItemValue, {index});
  return V0(c);
}

}  // namespace

// Marks 3 to 5 by the part types of the two records.
void F_001D22E0(lifted::Context& c) {
  const Compare a = Args(c);
  Frame frame(c, 112);
  KeepF20 keep(c, frame.Sp() + 96);
  const u32 f = a.fitted, k = a.candidate, row = a.row;
  auto tf = [&] { return R8(f + 0x88); };
  auto tc = [&] { return R8(k + 0x88); };
  if (a.empty) {
    FillLoop(c, 0x001D2328, row, {5, 4, 3, 2, 1, 0}, 1);
    if (tc() == 1) W8(row + 5, 0);
    return;
  }
  W8(row + 0, Field(a, 0x72));
  W8(row + 1, Field(a, 0x74));
  W8(row + 2, Field(a, 0x80));

  // Mark 3.
  {
    u32 m = 0;
    bool shared = true;  // on to the type-2 test, with the fitted type read again there
    u32 again = 0;
    const u32 t = tf();
    if (t == 0) {
      if (tc() == 0) {
        m = Sum(a, 0x82, 0x84);
        shared = false;
      } else {
        lifted::LoopHead(c, 0x001D2468);
        again = tf();
      }
    } else if (t == 1) {
      const u32 u = tc();
      if (u == 1) {
        const i32 fv = LinkValue(c, 0x001D2488, R16(f + 0x9C));
        const i32 cv = LinkValue(c, 0x001D2494, R16(k + 0x9C));
        if (cv < fv) {
          m = 0xFF;
        } else {
          const i32 fv2 = LinkValue(c, 0x001D24A8, R16(f + 0x9C));
          const u32 index = R16(k + 0x9C);
          lifted::LoopHead(c, 0x001D24B0);
          m = fv2 < LinkValue(c, 0x001D24B8, index) ? 1 : 0;
        }
        shared = false;
      } else if (u == 2) {
        const i32 fv = LinkValue(c, 0x001D24DC, R16(f + 0x9C));
        if (static_cast<i32>(R16(k + 0xA6)) < fv) {
          m = 0xFF;
        } else {
          const i32 fv2 = LinkValue(c, 0x001D24F4, R16(f + 0x9C));
          m = fv2 < static_cast<i32>(R16(k + 0xA6)) ? 1 : 0;
        }
        shared = false;
      } else {
        again = tf();
        lifted::LoopHead(c, 0x001D250C);
      }
    } else {
      again = tf();
    }
    if (shared) {
      if (again == 2) {
        const u32 u = tc();
        if (u == 1) {
          const i32 fv = static_cast<i32>(R16(f + 0xA6));
          if (LinkValue(c, 0x001D2534, R16(k + 0x9C)) < fv) {
            m = 0xFF;
          } else {
            const u32 index = R16(k + 0x9C);
            const i32 fv2 = static_cast<i32>(R16(f + 0xA6));
            m = fv2 < LinkValue(c, 0x001D24B8, index) ? 1 : 0;
          }
        } else if (u == 2) {
          m = Field(a, 0xA6);
        }
      }
    }
    W8(row + 3, m);
  }

  // Mark 4.
  {
    u32 m = 0;
    bool shared = true;
    u32 again = 0;
    const u32 t = tf();
    if (t == 0) {
      if (tc() == 0) {
        m = Mark(static_cast<i32>(10 * R16(f + 0x8A)), static_cast<i32>(10 * R16(k + 0x8A)));
        shared = false;
      } else {
        lifted::LoopHead(c, 0x001D25E0);
        again = tf();
      }
    } else if (t == 1) {
      if (tc() == 1) {
        const u32 link_table = R32(game::kPartDataWord);
        m = Mark(R16(link_table + 128 * R16(f + 0x9C) + 4), R16(link_table + 128 * R16(k + 0x9C) + 4));
        shared = false;
      } else {
        again = tf();
        lifted::LoopHead(c, 0x001D263C);
      }
    } else {
      again = tf();
    }
    if (shared && again == 2 && tc() == 2) {
      m = DescriptorMark(c, f, k, 0x9C, 0x001D2668, 0x001D2680, 0x001D26B0, 0x001D26C8);
    }
    W8(row + 4, m);
  }

  // Mark 5.
  {
    u32 m = 0;
    const u32 t = tf();
    if (t == 0) {
      if (tc() == 0) {
        m = Sum(a, 0x8C, 0x8E);
      } else {
        lifted::LoopHead(c, 0x001D2744);
      }
    } else if (t == 2) {
      tc();
    }
    W8(row + 5, m);
  }
}

namespace {

// The linked-record twins, which differ only in their own addresses: the empty-slot loop's head
// and the return addresses of the four descriptor calls.
void LinkedRecords(Context& c, u32 head, u32 r1, u32 r2, u32 r3, u32 r4) {
  const Compare a = Args(c);
  Frame frame(c, 80);
  KeepF20 keep(c, frame.Sp() + 0x40);
  if (a.empty) {
    FillLoop(c, head, a.row, {5, 4, 3, 2, 1, 0}, 1);
    W8(a.row + 4, 0);
    return;
  }
  W8(a.row + 0, Field(a, 0x72));
  W8(a.row + 1, Field(a, 0x74));
  W8(a.row + 2, LinkedField(a.fitted, a.candidate, 0x84, 0x1A));
  W8(a.row + 3, LinkedField(a.fitted, a.candidate, 0x84, 0x04));
  W8(a.row + 4, 0);
  W8(a.row + 5, DescriptorMark(c, a.fitted, a.candidate, 0x84, r1, r2, r3, r4));
}

}  // namespace

void F_001D3020(lifted::Context& c) { LinkedRecords(c, 0x001D3058, 0x001D31C4, 0x001D31DC, 0x001D3208, 0x001D3220); }

void F_001D3A88(lifted::Context& c) { LinkedRecords(c, 0x001D3AC0, 0x001D3C2C, 0x001D3C44, 0x001D3C70, 0x001D3C88); }

// ---- the kind-selected comparison routines ----

// Kind groups 0-1, 2 and 3-4 by the kind byte at 0x80.
void F_001D3258(lifted::Context& c) {
  const Compare a = Args(c);
  Frame frame(c, 0x50);
  KeepF20 keep(c, frame.Sp() + 0x40);
  const u32 row = a.row;
  if (a.empty) {
    FillLoop(c, 0x001D3290, row, {2, 1, 0}, 1);
    const u32 k = R8(a.candidate + 0x80);
    if (k <= 1) {
      W8(row + 5, 0);
      W8(row + 3, 1);
      W8(row + 4, 0);
    } else if (k == 2) {
      W8(row + 4, 0);
      W8(row + 5, 1);
      W8(row + 3, 1);
    } else {
      W8(row + 3, 0);
      W8(row + 5, 1);
      W8(row + 4, 1);
    }
    return;
  }
  W8(row + 0, Field(a, 0x72));
  W8(row + 1, Field(a, 0x74));
  const u32 kf = R8(a.fitted + 0x80), kc = R8(a.candidate + 0x80);
  int group = -1;
  if (kf <= 1) {
    if (kc <= 1) {
      group = 0;
    } else {
      lifted::LoopHead(c, 0x001D340C);
    }
  }
  if (group < 0 && kf == 2) {
    if (kc == 2) {
      group = 2;
    } else {
      lifted::LoopHead(c, 0x001D3560);
    }
  }
  if (group < 0 && (kf == 3 || kf == 4) && (kc == 3 || kc == 4)) group = 3;
  switch (group) {
    case 0:
      W8(row + 2, Field(a, 0x82));
      W8(row + 3, Field(a, 0x84));
      W8(row + 5, 0);
      W8(row + 4, 0);
      break;
    case 2:
      W8(row + 2, LinkedField(a.fitted, a.candidate, 0x88, 0x1A));
      W8(row + 3, LinkedField(a.fitted, a.candidate, 0x88, 0x04));
      W8(row + 4, 0);
      W8(row + 5, DescriptorMark(c, a.fitted, a.candidate, 0x88, 0x001D34F4, 0x001D350C, 0x001D3530, 0x001D3548));
      break;
    case 3:
      W8(row + 2, LinkedField(a.fitted, a.candidate, 0x88, 0x04));
      W8(row + 3, 0);
      W8(row + 4, DescriptorMark(c, a.fitted, a.candidate, 0x88, 0x001D35F8, 0x001D3610, 0x001D3640, 0x001D3658));
      W8(row + 5, Mark(R8(a.fitted + 0x8A), R8(a.candidate + 0x8A)));
      break;
    default:
      W8(row + 2, 0);
      W8(row + 3, 0);
      W8(row + 5, 0);
      W8(row + 4, 0);
  }
}

namespace {

// The flag value of kind 1: 10 or 100 for each of the bits 0x02 and 0x04.
u32 FlagValue(u32 b) { return ((b & 0x02) != 0 ? 100 : 10) + ((b & 0x04) != 0 ? 100 : 10); }

}  // namespace

// Kinds 0 and 1 by the kind byte at 0x81.
void F_001D36F0(lifted::Context& c) {
  const Compare a = Args(c);
  Frame frame(c, 0x50);
  KeepF20 keep(c, frame.Sp() + 0x40);
  const u32 row = a.row;
  if (a.empty) {
    FillLoop(c, 0x001D3728, row, {5, 4, 3, 2, 1, 0}, 1);
    const u32 k = R8(a.candidate + 0x81);
    if (k == 0) {
      W8(row + 4, 0);
    } else if (k == 1) {
      W8(row + 5, 0);
      W8(row + 4, 0);
    } else if (k <= 4) {
      for (u32 m : {5u, 2u, 3u, 4u}) W8(row + m, 0);
    }
    return;
  }
  W8(row + 0, Field(a, 0x72));
  W8(row + 1, Field(a, 0x74));
  const u32 kf = R8(a.fitted + 0x81);
  int kind = -1;
  if (kf == 0) {
    if (R8(a.candidate + 0x81) == 0) {
      kind = 0;
    } else {
      lifted::LoopHead(c, 0x001D3974);
    }
  } else if (kf == 1 && R8(a.candidate + 0x81) == 1) {
    kind = 1;
  }
  if (kind == 0) {
    W8(row + 2, LinkedField(a.fitted, a.candidate, 0x84, 0x1A));
    W8(row + 3, LinkedField(a.fitted, a.candidate, 0x84, 0x04));
    W8(row + 4, 0);
    W8(row + 5, DescriptorMark(c, a.fitted, a.candidate, 0x84, 0x001D38F4, 0x001D390C, 0x001D3938, 0x001D3950));
  } else if (kind == 1) {
    W8(row + 2, Mark(FlagValue(R8(a.fitted + 0x9C)), FlagValue(R8(a.candidate + 0x9C))));
    c.fpr[1] = R32(a.fitted + 0x90);
    c.fpr[0] = R32(a.candidate + 0x90);
    W8(row + 3, FloatMark(c.fpr[1], c.fpr[0]));
    W8(row + 5, 0);
    W8(row + 4, 0);
  } else {
    W8(row + 2, 0);
    W8(row + 3, 0);
    W8(row + 5, 0);
    W8(row + 4, 0);
  }
}

// ---- the two-part averaged comparison ----

namespace {

// The fitted side of F_001D3FF0: up to two records, each counting for a mark when present (and,
// for the kind blocks, of the candidate's kind).
struct FittedSide {
  u32 first, second;
  bool first_counts, second_counts;

  // The integer value: the counting records' sum, halved when both count.
  template <typename Value>
  u32 Integer(Value value) const {
    u32 sum = 0;
    if (first_counts) sum += value(first);
    if (second_counts) sum += value(second);
    return first_counts && second_counts ? sum >> 1 : sum;
  }
};

}  // namespace

// One candidate against the mean of two fitted-side records: a0, a1 = the fitted side (0: none),
// a2 = the candidate, a3 = the row, t0 = the fixed-row flag.
void F_001D3FF0(lifted::Context& c) {
  const u32 first = Lo(c, kA0), second = Lo(c, kA1), cand = Lo(c, kA2), row = Lo(c, kA3);
  const bool fixed = (Lo(c, kT0) & 0xFF) != 0;
  Frame frame(c, 0x80);
  KeepF20 keep(c, frame.Sp() + 0x70);
  if (fixed) {
    FillLoop(c, 0x001D4058, row, {5, 4, 3, 2, 1, 0}, 1);
    const u32 k = R8(cand + 0x81);
    if (k == 0) {
      W8(row + 4, 0);
    } else if (k == 1) {
      W8(row + 5, 0);
      W8(row + 4, 0);
    } else if (k <= 4) {
      for (u32 m : {5u, 2u, 3u, 4u}) W8(row + m, 0);
    }
    return;
  }
  const FittedSide present{first, second, first != 0, second != 0};
  W8(row + 0, Mark(present.Integer([](u32 r) { return R16(r + 0x72); }), R16(cand + 0x72)));
  W8(row + 1, Mark(present.Integer([](u32 r) { return R16(r + 0x74); }), R16(cand + 0x74)));

  // The kind-0 test, then the kind-1 test: a record of the candidate's kind, the first's tested
  // before the second's.
  auto kind_test = [&](u32 kind, u32 not_kind, u32 after_candidate) {
    if (first != 0) {
      if (R8(first + 0x81) == kind) {
        const u32 kc = R8(cand + 0x81);
        lifted::LoopHead(c, after_candidate);
        if (kc == kind) return 1;
      } else {
        lifted::LoopHead(c, not_kind);
      }
    }
    if (second == 0) return -1;
    return R8(second + 0x81) == kind && R8(cand + 0x81) == kind ? 1 : 0;
  };
  auto side = [&](u32 kind) {
    return FittedSide{first, second, first != 0 && R8(first + 0x81) == kind,
                      second != 0 && R8(second + 0x81) == kind};
  };
  const int zero = kind_test(0, 0x001D41AC, 0x001D41C4);
  if (zero == 1) {
    const FittedSide s = side(0);
    W8(row + 2, Mark(s.Integer([](u32 r) { return R16(Link(r, 0x84) + 0x1A); }), R16(Link(cand, 0x84) + 0x1A)));
    W8(row + 3, Mark(s.Integer([](u32 r) { return R16(Link(r, 0x84) + 0x04); }), R16(Link(cand, 0x84) + 0x04)));
    W8(row + 4, 0);
    const FittedSide m = side(0);
    c.fpr[20] = kZeroF;
    if (m.first_counts) {
      CallArgs(c, 0x001D438C, game::kObjectFloat, {Link(first, 0x84)});
      c.fpr[20] = FloatAdd(c.fpr[0], c.fpr[20]);
    }
    if (m.second_counts) {
      CallArgs(c, 0x001D43B4, game::kObjectFloat, {Link(second, 0x84)});
      c.fpr[20] = FloatAdd(c.fpr[20], c.fpr[0]);
    }
    if (m.first_counts && m.second_counts) c.fpr[20] = FloatMul(c.fpr[20], kHalf);
    CallArgs(c, 0x001D43FC, game::kObjectFloat, {Link(cand, 0x84)});
    if (CompareBelow(c, c.fpr[0], c.fpr[20])) {
      W8(row + 5, 0xFF);
      return;
    }
    CallArgs(c, 0x001D4428, game::kObjectFloat, {Link(cand, 0x84)});
    W8(row + 5, CompareBelow(c, c.fpr[20], c.fpr[0]) ? 1 : 0);
    return;
  }
  if (zero == 0) lifted::LoopHead(c, 0x001D4450);
  if (kind_test(1, 0x001D4464, 0x001D4480) == 1) {
    const FittedSide s = side(1);
    W8(row + 2, Mark(s.Integer([](u32 r) { return FlagValue(R8(r + 0x9C)); }), FlagValue(R8(cand + 0x9C))));
    const FittedSide m = side(1);
    c.fpr[20] = kZeroF;
    if (m.first_counts) c.fpr[20] = FloatAdd(c.fpr[20], R32(first + 0x90));
    if (m.second_counts) c.fpr[20] = FloatAdd(c.fpr[20], R32(second + 0x90));
    if (m.first_counts && m.second_counts) c.fpr[20] = FloatMul(c.fpr[20], kHalf);
    c.fpr[0] = R32(cand + 0x90);
    u32 mark = 0;
    if (CompareBelow(c, c.fpr[0], c.fpr[20])) {
      mark = 0xFF;
    } else if (CompareBelow(c, c.fpr[20], c.fpr[0])) {
      mark = 1;
    }
    W8(row + 3, mark);
    W8(row + 5, 0);
    W8(row + 4, 0);
    return;
  }
  W8(row + 2, 0);
  W8(row + 3, 0);
  W8(row + 5, 0);
  W8(row + 4, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001D1578, F_001D1578, nullptr, 432},
    {0x001D1728, F_001D1728, nullptr, 632},
    {0x001D19A0, F_001D19A0, nullptr, 784},
    {0x001D1CB0, F_001D1CB0, nullptr, 104},
    {0x001D1D18, F_001D1D18, nullptr, 360},
    {0x001D1E80, F_001D1E80, nullptr, 704},
    {0x001D2140, F_001D2140, nullptr, 416},
    {0x001D22E0, F_001D22E0, nullptr, 1176},
    {0x001D2778, F_001D2778, nullptr, 464},
    {0x001D2948, F_001D2948, nullptr, 344},
    {0x001D2AA0, F_001D2AA0, nullptr, 680},
    {0x001D2D48, F_001D2D48, nullptr, 376},
    {0x001D2EC0, F_001D2EC0, nullptr, 352},
    {0x001D3020, F_001D3020, nullptr, 568},
    {0x001D3258, F_001D3258, nullptr, 1176},
    {0x001D36F0, F_001D36F0, nullptr, 920},
    {0x001D3A88, F_001D3A88, nullptr, 568},
    {0x001D3CC0, F_001D3CC0, nullptr, 816},
    {0x001D3FF0, F_001D3FF0, nullptr, 1680},
};
// clang-format on
