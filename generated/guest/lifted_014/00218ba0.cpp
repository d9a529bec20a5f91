// List screen 2 (guest 0x218ba0-0x21a05f) and list screen 3's set-up (0x21a060): the set-up of list screen 2,
// which takes a menu screen slot, allocates and fills the screen's state record (window, label
// box and text layouts, then the parameter value rows with their printed texts and the grade
// band label), its frame routine, which builds the screen in five steps through its step table
// and leaves it on a confirm or cancel press, and its close routine, which gives the slot back and
// frees the state.
//
// How these functions are written:
//  - The set-up charges its three loops at their heads (0x218fe0, 0x219258, 0x2192f0), one unit
//    a pass; its calls stand at the game's sites (the return address - 8).
//  - The set-up's float registers are set to the game's constants at the label lookup, and
//    f0-f3, v0, v1 and a0 end as its last stores leave them.
//  - Row 9 divides by row 2's value with no guard, as the game does: a zero divisor ends the run in
//    the divide routine's trap.
//  - List screen 3's set-up saves s0-s7, fp, ra and f20 in its 176-byte frame and ends in its
//    tail call of the pad auto-repeat routine; its calls stand at the game's sites.
//  - The frame routine is in the per-instruction form. The addresses its stretches start at are
//    the entry, the build loop's head 0x219c20, the five step blocks (0x219c58, 0x219c8c,
//    0x219cd8, 0x219d44, 0x219e24), the heads of the step loops (0x219ca0, 0x219cf0, 0x219d58)
//    and the final delay slot 0x21a000; each stretch is charged on every arrival, one unit an
//    instruction, each pass of a step loop arriving at its head again (the stretch of a loop's head
//    also holds the step's code after the loop, which is thus charged each pass). The end of a step
//    (the loop's next turn) and the code after the build loop have no known address: the turn is
//    counted within the loop head's pass, and the code after the loop shares the stretch
//    0x219e24-0x219fff with step 4's block, charged once a call. A table word inside a stretch
//    enters it there and runs its step from the stretch's start; 0x21a000 entered alone releases
//    the frame and goes on at 0x21a004 through the dispatcher; a word outside the routine is a jump
//    there with the frame still open.
//  - The step loops keep their down-counter in s0 and the window and box record offsets in s1
//    and s2 (saved on entry and reloaded at the return); the frame routine's calls, whose sites
//    are not known, have one site per call instruction (the three and the thirteen unrolled box
//    calls each have their own).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kRowEdge = 0x0043FFD4, kBandEdge = 0x0043FFD8, kRowFormat = 0x00440D40;
constexpr u32 kStateSize = 3920;

// ListScreen2State fields.
constexpr u32 kBoxLayouts = 1760, kTextLayout = 3536, kScreenSlot = 3600, kVariant = 3604, kStepCounter = 3608;
constexpr u32 kLeaveDelay = 3612, kReturnArg = 3616, kRowTexts = 3620, kCloseFlag = 3908, kClosingByte = 3910;

constexpr u32 kF0 = Imm(0.0f), kF1 = Imm(1.0f), kFm1 = Imm(-1.0f), kF2 = Imm(2.0f), kF5 = Imm(5.0f);
constexpr u32 kF10 = Imm(10.0f), kF16 = Imm(16.0f), kF50 = Imm(50.0f), kF128 = Imm(128.0f), kF210 = Imm(210.0f);
constexpr u32 kF304 = Imm(304.0f), kF312 = Imm(312.0f), kF624 = Imm(624.0f);

u32 State() { return R32(game::kStateWord4415C4); }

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

// A box layout record: the three 210.0 words, the text's x and y, 10.0, the slot, the text and
// the byte +38.
void FillBox(u32 r, u32 x, u32 y, u32 slot, u32 text, u32 b38 = 0) {
  W8(r + 38, b38);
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
  Set(c, kA0, R32(game::kPartListWord));
  Set(c, kA1, R32(game::kDataWord) + 42044);
}

// One value row: box k, its y, the sites of its print and measure calls (return addresses).
void PrintRow(Context& c, u32 k, u32 y, u32 value, u32 print_ra, u32 measure_ra) {
  const u32 text_offset = kRowTexts + 16 * (k - 19);
  CallArgs(c, print_ra - 8, game::kSprintf, {State() + text_offset, kRowFormat, value});
  if (k == 19) {
    c.fpr[20] = kF210;
    c.fpr[21] = kF10;
  }
  CallArgs(c, measure_ra - 8, game::kTextWidth, {State() + text_offset});
  const u32 x = FloatSub(c.fpr[22], FloatFromInt(Lo(c, kV0)));
  const u32 s = State();
  FillBox(s + kBoxLayouts + 48 * k, x, y, 50 + k, s + text_offset);
}

// A row whose value comes from a value routine called with its return address value_ra.
u32 CallValue(Context& c, u32 value_ra, u32 routine) {
  CallFrom(c, value_ra - 8, routine);
  return Lo(c, kV0);
}

// A sprite layout record of list screen 3: corners, colour, the blend selectors (a 64-bit read,
// the low byte replaced, the write back, then the FIX byte), texels, texture, slot, blending.
struct Sprite {
  u32 left, top, right, bottom, red, green, blue, selectors, u0, v0, u1, v1, texture, slot;
};
void FillSprite(u32 r, const Sprite& p) {
  W32(r + 0, p.left);
  W32(r + 4, p.top);
  W32(r + 16, p.right);
  W32(r + 20, p.bottom);
  W32(r + 32, p.red);
  W32(r + 36, p.green);
  W32(r + 40, p.blue);
  W64(r + 48, (R64(r + 48) & ~u64{0xFF}) | p.selectors);
  W8(r + 52, 0);
  W32(r + 56, p.u0);
  W32(r + 60, p.v0);
  W32(r + 64, p.u1);
  W32(r + 68, p.v1);
  W32(r + 72, p.texture);
  W32(r + 76, p.slot);
  W8(r + 80, 1);
}

}  // namespace

// List screen 2's set-up: a0 = the argument handed back to the machine screen when the screen
// ends, a1 = the machine-screen variant (0, 1 or 2). No result.
void F_00218BA0(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0), a1 = Lo(c, kA1);
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 224);
  for (u32 k = 0; k < 6; ++k) W32(sp + 176 + 8 * k, c.fpr[20 + k]);

  CallFrom(c, 0x00218BE8, game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * slot, game::kFrameRoutine);
  W32(game::kMenuScreenPassB + 4 * slot, game::kCloseRoutine);
  Set(c, kV0, game::kMenuScreenPassA + 4 * slot);
  Set(c, kV1, game::kFrameRoutine);
  Set(c, kA2, game::kMenuScreenPassB + 4 * slot);
  CallArgs(c, 0x00218C2C, game::kAllocate, {kStateSize, 0});
  W32(game::kStateWord4415C4, Lo(c, kV0));

  u32 s = State();
  W8(s + kClosingByte, 0);
  W32(s + kScreenSlot, slot);
  W32(s + kStepCounter, 0);
  W32(s + kLeaveDelay, 0);
  W8(s + kCloseFlag, 0);
  const u32 x = R32(game::kLeftEdges + 4 * a1);
  W32(s + kVariant, a1);
  W32(s + 0, x);
  W32(s + 4, Imm(24.0f));
  W32(s + kReturnArg, a0);
  W32(game::kLeave, 0);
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
  const u32 p = R32(game::kDataWord);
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
  CallArgs(c, 0x002191CC, game::kFindName, {21});
  const u32 name = Lo(c, kV0);

  // Label 0, then labels 1 to 3 and 4 to 18.
  s = State();
  FillBox(s + kBoxLayouts, c.fpr[21], Imm(56.0f), 50, game::kNameTexts + 44 * name);
  y = Imm(112.0f);
  for (u32 j = 1; j <= 3; ++j) {
    lifted::LoopHead(c, 0x00219258);
    const u32 here = y;
    y = FloatAdd(y, c.fpr[20]);
    FillBox(State() + kBoxLayouts + 48 * j, c.fpr[21], here, 50 + j, game::kNameTexts + 44 * (name + j));
  }
  y = Imm(164.0f);
  for (u32 j = 4; j <= 18; ++j) {
    lifted::LoopHead(c, 0x002192F0);
    const u32 here = y;
    y = FloatAdd(y, kF16);
    FillBox(State() + kBoxLayouts + 48 * j, kF312, here, 50 + j, game::kNameTexts + 44 * (name + j));
  }

  // The value rows.
  PartArgs(c);
  u32 v = CallValue(c, 0x0021935C, game::kD580);
  c.fpr[22] = R32(kRowEdge);
  u32 total = v;
  PrintRow(c, 19, Imm(112.0f), v, 0x0021937C, 0x002193A0);
  PartArgs(c);
  Set(c, kA2, 1);
  const u32 row2 = CallValue(c, 0x002193FC, game::kFirstTotal);
  PrintRow(c, 20, Imm(128.0f), row2, 0x00219418, 0x00219424);
  PartArgs(c);
  v = CallValue(c, 0x0021947C, game::kCost);
  PrintRow(c, 21, Imm(144.0f), v, 0x00219490, 0x0021949C);
  PartArgs(c);
  v = CallValue(c, 0x002194F4, game::kD200);
  total += v;
  PrintRow(c, 22, Imm(164.0f), v, 0x00219510, 0x0021951C);
  PartArgs(c);
  v = CallValue(c, 0x00219574, game::kD168);
  total += v;
  PrintRow(c, 23, Imm(180.0f), v, 0x00219590, 0x0021959C);
  Set(c, kA0, R32(game::kDataWord) + 42044);
  v = CallValue(c, 0x002195F0, 0x0020D378);
  total += v;
  PrintRow(c, 24, Imm(196.0f), v, 0x0021960C, 0x00219618);
  struct FieldRow {
    u32 k, y, field, print_ra, measure_ra;
  };
  for (const FieldRow& r : {FieldRow{26, Imm(228.0f), 140, 0x00219688, 0x00219694},
                            FieldRow{27, Imm(244.0f), 158, 0x00219704, 0x00219710}}) {
    const u32 q = R32(R32(game::kDataWord) + 42056);
    v = R16(q + r.field) * 10;
    c.lo = S32(v);
    c.hi = 0;
    total += v;
    PrintRow(c, r.k, r.y, v, r.print_ra, r.measure_ra);
  }
  PutArgs(c, {row2, R32(game::kDataWord) + 42044});
  v = CallValue(c, 0x00219768, 0x0020DA38);
  total += v;
  PrintRow(c, 28, Imm(260.0f), v, 0x00219784, 0x00219790);
  v = R16(R32(game::kDataWord) + 34174);
  total += v;
  PrintRow(c, 29, Imm(276.0f), v, 0x002197F8, 0x00219804);
  Set(c, kA0, R32(game::kDataWord) + 35104);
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
  Set(c, kA0, R32(game::kDataWord) + 34752);
  v = CallValue(c, 0x002199DC, 0x0020DA98);
  total += v;
  PrintRow(c, 34, Imm(356.0f), v, 0x002199F8, 0x00219A04);
  PrintRow(c, 35, Imm(372.0f), total, 0x00219A5C, 0x00219A68);

  // The band label, right-aligned to the second edge.
  const i32 t = static_cast<i32>(total);
  const u32 band = t >= 37000 ? 19 : t >= 34000 ? 20 : t >= 31500 ? 21 : t >= 29500 ? 22 : 23;
  CallArgs(c, 0x00219B18, game::kFindName, {21});
  const u32 label = game::kNameTexts + 44 * (Lo(c, kV0) + band);
  CallArgs(c, 0x00219B34, game::kTextWidth, {label});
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
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, 0x0021A010, game::kHeapFree, {s, s});
  W32(game::kStateWord4415C4, 0);
}

// List screen 3's set-up: a0 = the first visible row, a1 = the machine-screen variant to return
// to (the low byte of each is kept). v0 and v1: what the tail-called pad auto-repeat routine leaves.
void F_0021A060(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0), a1 = Lo(c, kA1);
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 176);
  for (u32 k = 0; k < 8; ++k) W64(sp + 16 * k, c.gpr[kS0 + k]);
  W64(sp + 128, c.gpr[kFp]);
  W64(sp + 144, ra);
  W32(sp + 160, c.fpr[20]);
  c.gpr[kS2] = c.gpr[kA0];
  c.gpr[kS1] = c.gpr[kA1];

  CallFrom(c, 0x0021A094, game::kScreenSlot);
  c.gpr[kS0] = c.gpr[kV0];
  const u32 slot = Lo(c, kS0);
  W32(game::kMenuScreenPassA + 4 * slot, 0x0021A7F8);
  W32(game::kMenuScreenPassB + 4 * slot, 0x0021BB10);
  CallArgs(c, 0x0021A0D8, game::kAllocate, {2528, 0});
  W32(game::kState3Word, Lo(c, kV0));

  u32 s = R32(game::kState3Word);
  W8(s + 2514, 0);
  W32(s + 2496, slot);
  W32(s + 2500, 0);
  W16(s + 2512, 0);
  W8(game::kVariant3, a1);
  W32(s + 2504, 0);
  W8(s + 2515, R8(game::kCursorCopy));
  W8(s + 2516, 0);
  W8(s + 2517, 0);
  W8(game::kBottom3, a0 + 11);
  W8(game::kTop3, a0);
  W32(game::kMenuCursorWord, 0);

  s = R32(game::kState3Word);
  WriteWindowLayout(s, Imm(164.0f), Imm(24.0f), Imm(464.0f), Imm(40.0f), 15, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);
  u32 y = Imm(56.0f);
  for (u32 i = 0; i < 13; ++i) {
    lifted::LoopHead(c, 0x0021A238);
    WriteWindowLayout(R32(game::kState3Word) + 80 + 80 * i, kF16, y, Imm(196.0f), FloatAdd(y, Imm(24.0f)), 16 + i, i, 0,
                      0, 1);
    y = FloatAdd(y, Imm(28.0f));
  }

  s = R32(game::kState3Word);
  WriteWindowLayout(s + 1200, kF16, Imm(408.0f), kF624, Imm(424.0f), 30, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);
  const u32 bar = s + 1280;
  W32(bar + 0, Imm(12.0f));
  W32(bar + 4, Imm(52.0f));
  W32(bar + 8, Imm(200.0f));
  W32(bar + 32, 12);
  W32(bar + 36, 0xFFFFFFFF);
  W32(bar + 40, 0xFFFFFFFF);
  W8(bar + 48, 1);
  W32(bar + 12, Imm(84.0f));
  W32(bar + 16, Imm(28.0f));
  W32(bar + 44, 32);
  W8(bar + 49, 1);

  const u32 f255 = Imm(255.0f), f134 = Imm(134.0f), f45 = Imm(45.0f), f160 = Imm(160.0f);
  FillSprite(s + 1344,
             {Imm(200.0f), Imm(64.0f), Imm(216.0f), Imm(80.0f), f255, f134, f45, 0x44, 0, 144, 16, 160, 1, 167});
  FillSprite(s + 1440,
             {Imm(200.0f), Imm(364.0f), Imm(216.0f), Imm(380.0f), f255, f134, f45, 0x44, 16, 144, 32, 160, 1, 168});
  FillSprite(s + 1536,
             {Imm(196.0f), Imm(60.0f), Imm(220.0f), Imm(84.0f), f255, f160, kF128, 0x48, 0, 176, 24, 200, 3, 410});
  W8(s + 1536 + 81, 0);
  FillSprite(s + 1632,
             {Imm(196.0f), Imm(360.0f), Imm(220.0f), Imm(384.0f), f255, f160, kF128, 0x48, 24, 176, 48, 200, 3, 411});
  W8(s + 1632 + 81, 1);

  c.fpr[20] = Imm(28.0f);
  CallArgs(c, 0x0021A620, game::kFindName, {20});
  const u32 k = Lo(c, kV0);
  y = Imm(61.0f);
  for (u32 n = 0; n < 13; ++n) {
    lifted::LoopHead(c, 0x0021A668);
    const u32 here = y;
    y = FloatAdd(y, c.fpr[20]);
    FillBox(R32(game::kState3Word) + 1728 + 48 * n, Imm(24.0f), here, 115 + n, game::kNameTexts + 44 * (k + n), 1);
  }
  CallArgs(c, 0x0021A6B8, game::kFindName, {19});
  const u32 j = Lo(c, kV0);
  s = R32(game::kState3Word);
  FillBox(s + 2400, Imm(476.0f), R32(0x0043FFE8), 129, 0x003FF4BC + 44 * j, 1);
  FillBox(s + 2448, Imm(604.0f), Imm(410.0f), 130, 0x003FF4E8 + 44 * j);

  CallArgs(c, 0x0021A778, game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, 0x0021A790, game::kRepeatOn, {0, 0, 0x40, 20, 10});
  CallArgs(c, 0x0021A7A8, game::kRepeatOn, {1, 0, 0x10, 20, 10});
  for (u32 r = 0; r < 8; ++r) c.gpr[kS0 + r] = R64(sp + 16 * r);
  c.gpr[kFp] = R64(sp + 128);
  c.gpr[kRa] = R64(sp + 144);
  c.fpr[20] = R32(sp + 160);
  CloseFrame(c, 176);
  PutArgs(c, {1, 0, 0x40, 20, 10});
  lifted::TailCall(c, game::kRepeatOn);
}

namespace {

// ---- the frame routine (per-instruction form) ----

constexpr u32 kFrameEnd = 0x0021A004;
constexpr u32 kLoopHead = 0x00219C20, kStep0 = 0x00219C58, kStep1 = 0x00219C8C, kLoop1 = 0x00219CA0;
constexpr u32 kStep2 = 0x00219CD8, kLoop2 = 0x00219CF0, kStep3 = 0x00219D44, kLoop3 = 0x00219D58;
constexpr u32 kStep4 = 0x00219E24, kLastSlot = 0x0021A000;
constexpr u32 kStepTable = 0x00436390;
constexpr u32 kModelWords = 0x0043FFDC;
// Two labels of code whose addresses are not known: a step's end and the code after the loop.
constexpr u32 kContinue = 1, kAfterLoop = 2;

bool FrameNamed(u32 t) {
  switch (t) {
    case game::kFrameRoutine: case kLoopHead: case kStep0: case kStep1: case kLoop1: case kStep2:
    case kLoop2: case kStep3: case kLoop3: case kStep4: case kLastSlot:
      return true;
    default:
      return false;
  }
}

// The call sites, which are not known.
// clang-format off
enum FrameSite : u32 {
  kSiteWindow0 = game::kFrameRoutine + 8, kSiteModel = game::kFrameRoutine + 16,
  kSiteWindow1 = game::kFrameRoutine + 24,
  kSiteBox1 = game::kFrameRoutine + 32, kSiteText = game::kFrameRoutine + 40, kSiteWindow2 = game::kFrameRoutine + 48,
  kSiteBox2 = game::kFrameRoutine + 56, kSiteBoxes2 = game::kFrameRoutine + 64,    // three sites, 8 apart
  kSiteWindow3 = game::kFrameRoutine + 88, kSiteBox3 = game::kFrameRoutine + 96,
  kSiteBoxes3 = game::kFrameRoutine + 104,                                 // thirteen sites, 8 apart
  kSiteWindow4 = game::kFrameRoutine + 208, kSiteSound = game::kFrameRoutine + 216,
  kSiteRemove = game::kFrameRoutine + 224,
  kSiteFreeTask = game::kFrameRoutine + 232,
};
// clang-format on

void Make(Context& c, u32 site, u32 routine, u32 offset) { CallArgs(c, site, routine, {State() + offset}); }

// One of the step loops: s0 is the down-counter, s1 the window record offset and s2 the box
// record offset (0: windows only); each further pass arrives at the head again and charges the
// stretch [head, end) whole, as the caller charged the first.
void StepLoop(Context& c, u32 head, u32 end, u32 window_site, u32 box_site) {
  for (bool first = true;; first = false) {
    if (!first) lifted::ChargeStretch(c, head, (end - head) / 4);
    Set(c, kS0, Lo(c, kS0) - 1);
    Make(c, window_site, game::kWindow, Lo(c, kS1));
    if (box_site != 0) Make(c, box_site, game::kBox, Lo(c, kS2));
    Set(c, kS1, Lo(c, kS1) + 80);
    Set(c, kS2, Lo(c, kS2) + 48);
    if (SLo(c, kS0) < 0) return;
  }
}

}  // namespace

// List screen 2's frame routine: a0 = the slot index (not read). Builds the screen in five steps
// through its step table, writes the screen state word on the frames 20 and 45, starts the leave
// on a confirm or cancel press and hands over to the successor screen twenty frames later.
void F_00219BD8(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kFrameRoutine;
  u32 sp = Sp(c);
  u32 i = 0;
  bool closing_skip = false, tail_charged = false;
  auto jump = [&](u32 t) { return entry.Jump(t, game::kFrameRoutine, kFrameEnd, FrameNamed, at); };
  for (;;) {
    switch (at) {
      case game::kFrameRoutine: {
        entry.Charge(c, game::kFrameRoutine, kLoopHead);
        sp = OpenFrame(c, 128);
        for (u32 r = 0; r < 7; ++r) W64(sp + 16 * r, c.gpr[kS0 + r]);
        W64(sp + 112, c.gpr[kRa]);
        i = 0;
        closing_skip = RS8(State() + kClosingByte) != 0;
        at = closing_skip ? kAfterLoop : kLoopHead;
        break;
      }
      case kLoopHead: {
        entry.Charge(c, kLoopHead, kStep0);
        const i32 counter = RS32(State() + kStepCounter);
        if (counter == static_cast<i32>(5 + 3 * i) && i < 5) {
          const u32 t = R32(kStepTable + 4 * i);
          if (!jump(t)) {
            lifted::TailCall(c, t);
            return;
          }
          break;
        }
        ++i;
        at = static_cast<i32>(i) < 5 ? kLoopHead : kAfterLoop;
        break;
      }
      case kStep0:
        entry.Charge(c, kStep0, kStep1);
        Make(c, kSiteWindow0, game::kWindow, 0);
        c.fpr[12] = Imm(-7.0f);
        c.fpr[13] = R32(kModelWords);
        c.fpr[14] = R32(kModelWords + 4);
        c.fpr[15] = R32(kModelWords + 8);
        CallArgs(c, kSiteModel, game::kModel, {1});
        at = kContinue;
        break;
      case kStep1:
        entry.Charge(c, kStep1, kLoop1);
        Set(c, kS0, 1);
        Set(c, kS1, 80);
        Set(c, kS2, 0);
        [[fallthrough]];
      case kLoop1:
        entry.Charge(c, kLoop1, kStep2);
        StepLoop(c, kLoop1, kStep2, kSiteWindow1, 0);
        Make(c, kSiteBox1, game::kBox, kBoxLayouts);
        Make(c, kSiteText, game::kText, kTextLayout);
        at = kContinue;
        break;
      case kStep2:
        entry.Charge(c, kStep2, kLoop2);
        Set(c, kS0, 2);
        Set(c, kS1, 240);
        Set(c, kS2, 1808);
        [[fallthrough]];
      case kLoop2:
        entry.Charge(c, kLoop2, kStep3);
        StepLoop(c, kLoop2, kStep3, kSiteWindow2, kSiteBox2);
        for (u32 k = 0; k < 3; ++k) Make(c, kSiteBoxes2 + 8 * k, game::kBox, kBoxLayouts + 48 * (19 + k));
        at = kContinue;
        break;
      case kStep3:
        entry.Charge(c, kStep3, kLoop3);
        Set(c, kS0, 14);
        Set(c, kS1, 480);
        Set(c, kS2, 1952);
        [[fallthrough]];
      case kLoop3: {
        entry.Charge(c, kLoop3, kStep4);
        StepLoop(c, kLoop3, kStep4, kSiteWindow3, kSiteBox3);
        // Records 22-24, 26-30 and 32-36: 25 and 31 are skipped.
        for (u32 k = 0; k < 13; ++k)
          Make(c, kSiteBoxes3 + 8 * k, game::kBox, kBoxLayouts + 48 * (k < 3 ? 22 + k : k < 8 ? 23 + k : 24 + k));
        at = kContinue;
        break;
      }
      case kStep4:
        // Step 4's block; it and the code after the build loop are one stretch, charged once a call.
        entry.Charge(c, kStep4, kLastSlot);
        tail_charged = true;
        Make(c, kSiteWindow4, game::kWindow, 80 * 21);
        at = kContinue;
        break;
      case kAfterLoop: {
        if (!tail_charged) lifted::ChargeStretch(c, kStep4, (kLastSlot - kStep4) / 4);
        if (!closing_skip) {
          const i32 counter = RS32(State() + kStepCounter);
          if (counter == 20) {
            W32(game::kScreenState, 1);
          } else if (counter == 45 && R32(game::kDecided) == 0) {
            W32(game::kScreenState, 2);
          }
        }
        if ((R64(game::kMenuPadWord) & 0x60000000u) != 0) {
          PlaySound(c, kSiteSound, 1003);
          const u32 s = State();
          W32(game::kScreenState, 0);
          W8(s + kClosingByte, 1);
          W32(game::kDecided, 5);
        }
        const u32 s = State();
        if (R32(game::kDecided) == 5) {
          const u32 delay = R32(s + kLeaveDelay) + 1;
          W32(s + kLeaveDelay, delay);
          if (delay == 20) {
            W32(game::kDecided, 0);
            W32(game::kMenuWordE4, 1);
            W32(game::kSignal, 1);
            W8(s + kCloseFlag, 1);
            CallFrom(c, kSiteRemove, game::kModelRequest);
            CallFrom(c, kSiteFreeTask, game::kFreeTask);
            const u32 slot = Lo(c, kV0);
            const u32 variant = R32(State() + kVariant);
            if (variant == 0) W32(game::kTaskRoutines + 4 * slot, 0x001DB8D0);
            if (variant == 1) W32(game::kTaskRoutines + 4 * slot, 0x00202B98);
            if (variant == 2) W32(game::kTaskRoutines + 4 * slot, 0x00208D90);
            W32(game::kTaskArguments + 4 * slot, R32(State() + kReturnArg));
          }
        }
        const u32 counter_at = State() + kStepCounter;
        const u32 counter = R32(counter_at);
        if (S32(counter) <= 99999) W32(counter_at, counter + 1);
        c.gpr[kRa] = R64(sp + 112);
        for (u32 r = 0; r < 7; ++r) c.gpr[kS0 + r] = R64(sp + 16 * r);
        CloseFrame(c, 128);
        return;
      }
      case kLastSlot:
        entry.Charge(c, kLastSlot, kFrameEnd);
        CloseFrame(c, 128);
        lifted::TailCall(c, kFrameEnd);
        return;
      case kContinue:
        // The end of every step: the next turn of the build loop.
        ++i;
        at = static_cast<i32>(i) < 5 ? kLoopHead : kAfterLoop;
        break;
      default:  // every named address and label has its case: a fault of this translation
        lifted::Unreachable(game::kFrameRoutine, at);
    }
  }
}


[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00218BA0, F_00218BA0, nullptr, 4152},
    {0x00219BD8, F_00219BD8, nullptr, 1068},
    {0x0021A008, F_0021A008, nullptr, 84},
    {0x0021A060, F_0021A060, nullptr, 1944},
};
