// List screen 2 (guest 0x218ba0-0x21a05f) and list screen 3's set-up: the set-up of list screen 2,
// which takes a menu screen slot, allocates and fills the screen's state record (window, label
// box and text layouts, then the parameter value rows with their printed texts and the grade
// band label), and its close routine, which gives the slot back and frees the state.
//
// How these functions are written:
//  - The set-up charges its three loops at their heads (0x218fe0, 0x219258, 0x2192f0), one unit
//    a pass; its calls stand at the sites its description gives (the return address - 8).
//  - The set-up's float registers are set to the constants its description lists at the label
//    lookup, and f0-f3, v0, v1 and a0 end as its last stores leave them.
//  - Row 9 divides by row 2's value with no guard, as the game does: a zero divisor ends the run in
//    the divide routine's trap.
//  - The close routine's one call stands at entry + 8; its saved ra has no stated slot and is
//    not written.
//  - The frame routine 0x219bd8 and list screen 3's set-up 0x21a060 are not built here yet.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kStateWord = 0x004415C4;
constexpr u32 kPassA = 0x004244C0, kPassB = 0x004244F0;
constexpr u32 kFrameRoutine = 0x00219BD8, kCloseRoutine = 0x0021A008;
constexpr u32 kTakeScreenSlot = 0x001ED8A8, kAllocate = 0x001ED8E0, kFree = 0x001ED900;
constexpr u32 kFindName = 0x001EEB20, kTextWidth = 0x001EEC00, kPrint = 0x0029E2B0;
constexpr u32 kTopLeftTable = 0x003EEC18, kBoxFlagWord = 0x003F8900, kMenuTables = 0x00440BCC;
constexpr u32 kPartListWord = 0x00440BF8, kRowEdge = 0x0043FFD4, kBandEdge = 0x0043FFD8, kRowFormat = 0x00440D40;
constexpr u32 kNameTexts = 0x003FF464;
constexpr u32 kStateSize = 3920;

// ListScreen2State fields.
constexpr u32 kBoxLayouts = 1760, kTextLayout = 3536, kScreenSlot = 3600, kVariant = 3604, kStepCounter = 3608;
constexpr u32 kLeaveDelay = 3612, kReturnArg = 3616, kRowTexts = 3620, kCloseFlag = 3908, kClosingByte = 3910;

constexpr u32 kF0 = Imm(0.0f), kF1 = Imm(1.0f), kFm1 = Imm(-1.0f), kF2 = Imm(2.0f), kF5 = Imm(5.0f);
constexpr u32 kF10 = Imm(10.0f), kF16 = Imm(16.0f), kF50 = Imm(50.0f), kF128 = Imm(128.0f), kF210 = Imm(210.0f);
constexpr u32 kF304 = Imm(304.0f), kF312 = Imm(312.0f), kF624 = Imm(624.0f);

u32 State() { return R32(kStateWord); }

// The fields of a window layout record that vary by record; the rest are the same in all.
struct WindowFields {
  u32 left, top, right, bottom, v32, v36, v40, v48, v52, slot, b76;
};

void FillWindow(u32 r, const WindowFields& w) {
  W32(r + 0, w.left);
  W32(r + 4, w.top);
  W32(r + 8, w.right);
  W32(r + 12, w.bottom);
  W32(r + 16, kF16);
  W32(r + 20, kF16);
  W32(r + 24, kF5);
  W32(r + 28, kF50);
  W32(r + 32, w.v32);
  W32(r + 36, w.v36);
  W32(r + 40, w.v40);
  W32(r + 44, kF128);
  W32(r + 48, w.v48);
  W32(r + 52, w.v52);
  W32(r + 56, 0xFFFFFFFF);
  W32(r + 60, 0xFFFFFFFF);
  W32(r + 64, w.slot);
  W32(r + 68, 1);
  W32(r + 72, 0xFFFFFFFF);
  W8(r + 76, w.b76);
  W8(r + 77, 255);
}

// A box layout record: the three 210.0 words, the text's x and y, 10.0, the slot, the text.
void FillBox(u32 r, u32 x, u32 y, u32 slot, u32 text) {
  W8(r + 38, 0);
  W32(r + 20, y);
  W32(r + 16, x);
  W32(r + 28, slot);
  W32(r + 32, text);
  W32(r + 24, kF10);
  W32(r + 0, kF210);
  W32(r + 4, kF210);
  W32(r + 8, kF210);
}

// The value routines' two arguments: the part list and the part-record pointer table.
void PartArgs(Context& c) {
  Set(c, kA0, R32(kPartListWord));
  Set(c, kA1, R32(kMenuTables) + 42044);
}

// One value row: box k, its y, the sites of its print and measure calls (return addresses).
void PrintRow(Context& c, u32 k, u32 y, u32 value, u32 print_ra, u32 measure_ra) {
  const u32 text_offset = kRowTexts + 16 * (k - 19);
  CallArgs(c, print_ra - 8, kPrint, {State() + text_offset, kRowFormat, value});
  if (k == 19) {
    c.fpr[20] = kF210;
    c.fpr[21] = kF10;
  }
  CallArgs(c, measure_ra - 8, kTextWidth, {State() + text_offset});
  const u32 x = FloatSub(c.fpr[22], FloatFromInt(Lo(c, kV0)));
  const u32 s = State();
  FillBox(s + kBoxLayouts + 48 * k, x, y, 50 + k, s + text_offset);
}

// A row whose value comes from a value routine called with its return address value_ra.
u32 CallValue(Context& c, u32 value_ra, u32 routine) {
  CallFrom(c, value_ra - 8, routine);
  return Lo(c, kV0);
}

}  // namespace

// List screen 2's set-up: a0 = the argument handed back to the machine screen when the screen
// ends, a1 = the machine-screen variant (0, 1 or 2). No result.
void F_00218BA0(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0), a1 = Lo(c, kA1);
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 224);
  for (u32 k = 0; k < 6; ++k) W32(sp + 176 + 8 * k, c.fpr[20 + k]);

  CallFrom(c, 0x00218BE8, kTakeScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(kPassA + 4 * slot, kFrameRoutine);
  W32(kPassB + 4 * slot, kCloseRoutine);
  Set(c, kV0, kPassA + 4 * slot);
  Set(c, kV1, kFrameRoutine);
  Set(c, kA2, kPassB + 4 * slot);
  CallArgs(c, 0x00218C2C, kAllocate, {kStateSize, 0});
  W32(kStateWord, Lo(c, kV0));

  u32 s = State();
  W8(s + kClosingByte, 0);
  W32(s + kScreenSlot, slot);
  W32(s + kStepCounter, 0);
  W32(s + kLeaveDelay, 0);
  W8(s + kCloseFlag, 0);
  const u32 x = R32(kTopLeftTable + 4 * a1);
  W32(s + kVariant, a1);
  W32(s + 0, x);
  W32(s + 4, Imm(24.0f));
  W32(s + kReturnArg, a0);
  W32(kBoxFlagWord, 0);
  W8(s + 76, 0);
  const u32 right = FloatAdd(x, Imm(396.0f));

  // Window records 0 to 5.
  s = State();
  FillWindow(s + 0, {x, Imm(24.0f), right, Imm(40.0f), kF5, Imm(125.0f), Imm(150.0f), kF0, kF0, 15, 0});
  FillWindow(s + 80, {kF304, Imm(52.0f), kF624, Imm(68.0f), kF5, Imm(125.0f), Imm(150.0f), kF0, kF0, 16, 2});
  FillWindow(s + 160, {kF304, Imm(68.0f), kF624, Imm(104.0f), kF2, Imm(99.0f), Imm(119.0f), kF1, kF0, 17, 2});
  FillWindow(s + 240, {kF304, Imm(108.0f), kF624, Imm(124.0f), kF2, Imm(99.0f), Imm(119.0f), kF0, kFm1, 18, 2});
  FillWindow(s + 320, {kF304, Imm(124.0f), kF624, Imm(140.0f), kF2, Imm(77.0f), Imm(99.0f), kF1, kFm1, 19, 2});
  FillWindow(s + 400, {kF304, Imm(140.0f), kF624, Imm(156.0f), kF2, Imm(99.0f), Imm(119.0f), kF1, kF0, 20, 2});

  // Rows 4 to 18: the varying values pass through the frame words.
  u32 y = Imm(160.0f);
  for (u32 i = 0, o = 480; i < 15; ++i, o += 80) {
    lifted::LoopHead(c, 0x00218FE0);
    W32(sp + 16, kF2);
    W32(sp + 20, i % 2 == 0 ? Imm(99.0f) : Imm(77.0f));
    W32(sp + 24, i % 2 == 0 ? Imm(119.0f) : Imm(99.0f));
    W32(sp + 0, i == 0 ? kF0 : kF1);
    W32(sp + 4, kFm1);
    const u32 next = FloatAdd(y, kF16);
    s = State();
    FillWindow(s + o, {kF304, y, kF624, next, R32(sp + 16), R32(sp + 20), R32(sp + 24), R32(sp + 0), R32(sp + 4),
                       21 + i, 2});
    y = next;
  }

  // The bottom bar and the text layout; the text's address is the last store.
  s = State();
  FillWindow(s + 1680, {Imm(16.0f), Imm(408.0f), kF624, Imm(424.0f), kF5, Imm(125.0f), Imm(150.0f), kF0, kF0, 36, 0});
  const u32 p = R32(kMenuTables);
  W32(s + kTextLayout + 0, kF128);
  W32(s + kTextLayout + 4, kF128);
  W32(s + kTextLayout + 8, kF128);
  W32(s + kTextLayout + 28, 10);
  W32(s + kTextLayout + 32, kF312);
  W32(s + kTextLayout + 36, Imm(74.0f));
  const i32 n = RS8(p + 0xA43A);
  W32(s + kTextLayout + 24, 90);
  W32(s + kTextLayout + 40, p + 0xA3AA + 48 * static_cast<u32>(n));

  // The constants the float registers hold at the label lookup.
  u32 f = 0;
  for (u32 v : {kF128, Imm(125.0f), Imm(150.0f), Imm(74.0f), kF5, kF50, kF128, Imm(99.0f), Imm(140.0f), kF2, kF304,
                kF624, Imm(119.0f), kF1, kFm1, kF1, Imm(99.0f), kF2, kF16, Imm(77.0f), kF16, kF312, kF304, kF128, kF50,
                kF5})
    c.fpr[f++] = v;
  CallArgs(c, 0x002191CC, kFindName, {21});
  const u32 name = Lo(c, kV0);

  // Label 0, then labels 1 to 3 and 4 to 18.
  s = State();
  FillBox(s + kBoxLayouts, c.fpr[21], Imm(56.0f), 50, kNameTexts + 44 * name);
  y = Imm(112.0f);
  for (u32 j = 1; j <= 3; ++j) {
    lifted::LoopHead(c, 0x00219258);
    const u32 here = y;
    y = FloatAdd(y, c.fpr[20]);
    FillBox(State() + kBoxLayouts + 48 * j, c.fpr[21], here, 50 + j, kNameTexts + 44 * (name + j));
  }
  y = Imm(164.0f);
  for (u32 j = 4; j <= 18; ++j) {
    lifted::LoopHead(c, 0x002192F0);
    const u32 here = y;
    y = FloatAdd(y, kF16);
    FillBox(State() + kBoxLayouts + 48 * j, kF312, here, 50 + j, kNameTexts + 44 * (name + j));
  }

  // The value rows.
  PartArgs(c);
  u32 v = CallValue(c, 0x0021935C, 0x0020D580);
  c.fpr[22] = R32(kRowEdge);
  u32 total = v;
  PrintRow(c, 19, Imm(112.0f), v, 0x0021937C, 0x002193A0);
  PartArgs(c);
  Set(c, kA2, 1);
  const u32 row2 = CallValue(c, 0x002193FC, 0x0020D6C0);
  PrintRow(c, 20, Imm(128.0f), row2, 0x00219418, 0x00219424);
  PartArgs(c);
  v = CallValue(c, 0x0021947C, 0x0020D898);
  PrintRow(c, 21, Imm(144.0f), v, 0x00219490, 0x0021949C);
  PartArgs(c);
  v = CallValue(c, 0x002194F4, 0x0020D200);
  total += v;
  PrintRow(c, 22, Imm(164.0f), v, 0x00219510, 0x0021951C);
  PartArgs(c);
  v = CallValue(c, 0x00219574, 0x0020D168);
  total += v;
  PrintRow(c, 23, Imm(180.0f), v, 0x00219590, 0x0021959C);
  Set(c, kA0, R32(kMenuTables) + 42044);
  v = CallValue(c, 0x002195F0, 0x0020D378);
  total += v;
  PrintRow(c, 24, Imm(196.0f), v, 0x0021960C, 0x00219618);
  struct FieldRow {
    u32 k, y, field, print_ra, measure_ra;
  };
  for (const FieldRow& r : {FieldRow{26, Imm(228.0f), 140, 0x00219688, 0x00219694},
                            FieldRow{27, Imm(244.0f), 158, 0x00219704, 0x00219710}}) {
    const u32 q = R32(R32(kMenuTables) + 42056);
    v = R16(q + r.field) * 10;
    c.lo = S32(v);
    c.hi = 0;
    total += v;
    PrintRow(c, r.k, r.y, v, r.print_ra, r.measure_ra);
  }
  PutArgs(c, {row2, R32(kMenuTables) + 42044});
  v = CallValue(c, 0x00219768, 0x0020DA38);
  total += v;
  PrintRow(c, 28, Imm(260.0f), v, 0x00219784, 0x00219790);
  v = R16(R32(kMenuTables) + 34174);
  total += v;
  PrintRow(c, 29, Imm(276.0f), v, 0x002197F8, 0x00219804);
  Set(c, kA0, R32(kMenuTables) + 35104);
  v = CallValue(c, 0x0021985C, 0x0020DB10);
  total += v;
  PrintRow(c, 30, Imm(292.0f), v, 0x00219878, 0x00219884);
  PartArgs(c);
  v = CallValue(c, 0x002198DC, 0x0020DB28);
  total += v;
  PrintRow(c, 32, Imm(324.0f), v, 0x002198F8, 0x00219904);
  PartArgs(c);
  v = CallValue(c, 0x0021995C, 0x0020DBE0);
  total += v;
  PrintRow(c, 33, Imm(340.0f), v, 0x00219978, 0x00219984);
  Set(c, kA0, R32(kMenuTables) + 34752);
  v = CallValue(c, 0x002199DC, 0x0020DA98);
  total += v;
  PrintRow(c, 34, Imm(356.0f), v, 0x002199F8, 0x00219A04);
  PrintRow(c, 35, Imm(372.0f), total, 0x00219A5C, 0x00219A68);

  // The band label, right-aligned to the second edge.
  const i32 t = static_cast<i32>(total);
  const u32 band = t >= 37000 ? 19 : t >= 34000 ? 20 : t >= 31500 ? 21 : t >= 29500 ? 22 : 23;
  CallArgs(c, 0x00219B18, kFindName, {21});
  const u32 label = kNameTexts + 44 * (Lo(c, kV0) + band);
  CallArgs(c, 0x00219B34, kTextWidth, {label});
  const u32 lx = FloatSub(R32(kBandEdge), FloatFromInt(Lo(c, kV0)));
  s = State();
  FillBox(s + kBoxLayouts + 48 * 36, lx, Imm(388.0f), 86, label);
  Set(c, kV0, s);
  Set(c, kV1, s);
  Set(c, kA0, 86);
  c.fpr[0] = kF210;
  c.fpr[1] = Imm(388.0f);
  c.fpr[2] = kF10;
  c.fpr[3] = lx;

  for (u32 k = 0; k < 6; ++k) c.fpr[20 + k] = R32(sp + 176 + 8 * k);
  CloseFrame(c, 224);
  c.gpr[kRa] = ra;
}

// List screen 2's close routine: a0 = the slot index (not read). Once the frame routine has set
// closeFlag, empties both slot words, frees the state and clears the state pointer.
void F_0021A008(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = State();
  if (RS8(s + kCloseFlag) == 0) return;
  const u32 slot = R32(s + kScreenSlot);
  W32(kPassA + 4 * slot, 0);
  W32(kPassB + 4 * slot, 0);
  CallArgs(c, 0x0021A010, kFree, {s, s});
  W32(kStateWord, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00218BA0, F_00218BA0, nullptr, 4152},
    {0x0021A008, F_0021A008, nullptr, 84},
};
