// The HUD's packet primitives and element state (guest 0x1144a0-0x118568), translated: the
// self-contained textured sprite, the open and the send-and-flip of the HUD packet, the texture
// set-up and ALPHA_1 writes appended to it, the glyph, flat rectangle and scaled glyph appended to
// it, the element flag setters, the three visibility sets, the display counters' setters, the
// element condition flags, the empty routine and the record word setter; the mission HUD render
// and the element routines RADAR, AP, ENEMY AP, ENERGY and WEAPON.
//
// How these functions are written:
//  - Guest registers live in the context at every call; the routines that call keep their caller's
//    ra in a Frame and give it back on return. The send-and-flip calls the PATH3 send from its
//    site 0x1146b8, the self-contained sprite from its site 0x114650. The visibility sets show each
//    element by calling the shown-flag setter 0x114c20 with (element, 1), the calls at sites of
//    their own, entry + 8, entry + 16, ..., in the order the set makes them. The condition flags
//    make their first call from entry + 8 and end in a tail call of the second-flag setter.
//    The render and the element routines have no recorded call sites either: each call stands at
//    a site of its own inside its routine, entry + 8, entry + 16, ... in the order the calls are
//    written (a call repeated in a loop, as the render's element call, keeps its site).
//  - The routines keep no state of their own: the packet pair's index and buffer starts
//    (0x44071c, 0x4407a0) and the open packet's start and write pointer (0x441348, 0x44134c) are
//    guest words read and written at each use. The buffers' start addresses come with the game.
//  - Texel coordinates become S and T through the EE float primitives (divisor 255.0, Q 1.0).
//  - Nothing here loops, so nothing is charged.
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
using generated::FloatAdd;
using generated::FloatDiv;
using generated::FloatFromInt;

// ---- the packet pair and the open HUD packet ----

constexpr u32 kPacketIndex = 0x44071c;   // s32: the current buffer, 0 or 1
constexpr u32 kPacketStarts = 0x4407a0;  // u32[2]: the buffers' start addresses
constexpr u32 kHudStart = 0x441348;      // u32: start of the open HUD packet
constexpr u32 kHudWrite = 0x44134c;      // u32: its write pointer

constexpr u32 kPath3Send = 0x0010A980;

// ---- GIF tags and GS registers ----

constexpr u32 kAdTagWord1 = 0x10004000;  // PRE 1, PRIM 0, PACKED, NREG 1
constexpr u32 kAdRegs = 0x0000000E;      // A+D
constexpr u32 kSpriteTagWord0 = 0x00008002;  // NLOOP 2, EOP 1
constexpr u32 kGlyphTagWord1 = 0x302B4000;   // PRIM 0x56, NREG 3
constexpr u32 kStqRgbaXyz = 0x00000412;      // ST, RGBAQ, XYZ2
constexpr u32 kFlatTagWord1 = 0x20234000;    // PRIM 0x46, NREG 2
constexpr u32 kRgbaXyz = 0x00000041;         // RGBAQ, XYZ2
constexpr u64 kTex0_1 = 0x06, kClamp1 = 0x08, kTex1_1 = 0x14, kAlpha1 = 0x42;

constexpr u32 kVertexZ = 0x00FFFFF0, kXyzFourth = 0x00000010;
constexpr u32 kOne = 0x3F800000;     // 1.0f
constexpr u32 kTexels = 0x437F0000;  // 255.0f

// ---- the self-contained sprite's scratchpad words ----

constexpr u32 kSpriteTagStage = 0x70000090;
constexpr u32 kAdTagStage = 0x700000a0;
constexpr u32 kSpriteWrite = 0x700000e4;

void PutWords4(u32 a, u32 w0, u32 w1, u32 w2, u32 w3) {
  W32(a, w0);
  W32(a + 4, w1);
  W32(a + 8, w2);
  W32(a + 12, w3);
}

u32 CurrentBuffer() { return R32(kPacketStarts + 4 * R32(kPacketIndex)); }
void FlipIndex() { W32(kPacketIndex, R32(kPacketIndex) == 0 ? 1 : 0); }

// The HUD screen point (x, y) in GS window coordinates, 12.4 fixed point.
u32 ScreenX(i32 x) { return static_cast<u32>(x) * 16 + 0x6C00; }
u32 ScreenY(i32 half_y) { return static_cast<u32>(half_y) * 16 + 0x7900; }

// The sprite's two XYZ2 quadwords for the rectangle (x, y, w, h) at p+off0 and p+off1.
void PutCorners(Context& c, u32 p, u32 off0, u32 off1) {
  const i32 x = SLo(c, kA0), y = SLo(c, kA1), w = SLo(c, kA2), h = SLo(c, kA3);
  PutWords4(p + off0, ScreenX(x), ScreenY(y / 2), kVertexZ, kXyzFourth);
  PutWords4(p + off1, static_cast<u32>(x) * 16 + static_cast<u32>(w) * 16 + 0x6C00,
            ScreenY(static_cast<i32>(static_cast<u32>(y / 2) + static_cast<u32>(h / 2))), kVertexZ, kXyzFourth);
}

// A textured sprite of the glyph primitives at the write pointer, its texture corners given.
void AppendGlyph(Context& c, u32 u0, u32 v0, u32 u1, u32 v1) {
  const u32 p = R32(kHudWrite);
  PutWords4(p, kSpriteTagWord0, kGlyphTagWord1, kStqRgbaXyz, 0);
  W32(p + 16, FloatDiv(u0, kTexels));
  W32(p + 20, FloatDiv(v0, kTexels));
  W32(p + 24, kOne);
  PutCorners(c, p, 48, 96);
  W32(p + 64, FloatDiv(u1, kTexels));
  W32(p + 68, FloatDiv(v1, kTexels));
  W32(p + 72, kOne);
  const u32 colour = Lo(c, kT1);
  PutWords4(p + 80, R32(colour), R32(colour + 4), R32(colour + 8), R32(colour + 12));
  W32(kHudWrite, p + 112);
}

// ---- the HUD element records and the visibility sets ----

constexpr u32 kElementRecords = 0x3c2aa0;  // 34 records of 64 bytes
constexpr u32 kSetShown = 0x00114C20;
constexpr u32 kGameMode = 0x2b6902;        // s8
constexpr u32 kModePlayer = 0x2b6910;      // s32
constexpr u32 kCurrentPlayer = 0x440728;   // s32
constexpr u32 kOptionWord = 0x3b8c9c;      // PlayerPartData +0x1c of player 0
constexpr u32 kPlayerPartStride = 656;
constexpr u32 kHudWorkWords[] = {0x441318, 0x44131c, 0x441320, 0x441324, 0x441328, 0x44132c};

u32 ElementRecord(u32 element) { return kElementRecords + 64 * element; }

// Calls the shown-flag setter with (element, 1) from the next call site.
void Show(Context& c, CallSites& sites, u32 element) { CallArgs(c, sites.Next(), kSetShown, {element, 1}); }

void ZeroWorkWords() {
  for (u32 a : kHudWorkWords) W32(a, 0);
}

// ---- the display counters ----

constexpr u32 kBoostCounters = 0x1C7DB98;      // 12 x s16 per player, 24 bytes apart
constexpr u32 kSubWeaponCounters = 0x1C7DBC8;  // the same
constexpr u32 kCounterBlock = 24;

// Row a0 of the current player's block at blocks = the low 16 bits of a1.
void SetCounter(Context& c, u32 blocks) {
  W16(blocks + kCounterBlock * R32(kCurrentPlayer) + 2 * Lo(c, kA0), Lo(c, kA1) & 0xFFFF);
}

// ---- the machines' HUD words ----

constexpr u32 kMachines = 0x2BB8F0;  // MachineObject of player p at + 14560 * p
constexpr u32 kMachineStride = 14560;
constexpr u32 kSetSecondFlag = 0x00114C38;

u32 CurrentMachine() { return kMachines + kMachineStride * R32(kCurrentPlayer); }

// ---- the HUD renders' per-frame words and callees ----

constexpr u32 kHudVariant = 0x441330;   // s32
constexpr u32 kRadarCentreX = 0x441340;  // s32
constexpr u32 kRadarCentreY = 0x441344;  // s32
constexpr u32 kRadarBlips = 0x1C7DBF8;       // 32 bytes per player
constexpr u32 kRadarBlipTemplate = 0x3C2A00;  // 32 bytes of game data
constexpr u32 kStatistics = 0x0011A6A8;
constexpr u32 kSubWeaponTriggers = 0x001159B0;
constexpr u32 kBoostTriggers = 0x001157C0;
constexpr u32 kConditionFlags = 0x00115BF0;
constexpr u32 kEmptyRoutine = 0x00115C88;
constexpr u32 kRadarBlipRoutine = 0x0011EA18;

}  // namespace

// Builds one textured sprite of its own at the start of the current buffer and sends it.
void F_001144A0(lifted::Context& c) {
  Frame frame(c, 0);
  const u32 colour = Lo(c, kA0), corners = Lo(c, kA1), st = Lo(c, kA3);
  const u64 tex0 = c.gpr[kA2];
  const u32 b = CurrentBuffer();
  W32(kSpriteWrite, b);
  PutWords4(kAdTagStage, 3, kAdTagWord1, kAdRegs, 0);
  StoreQuad(b, LoadQuad(kAdTagStage));
  W64(b + 16, 0);
  W64(b + 24, kTex1_1);
  W64(b + 32, tex0);
  W64(b + 40, kTex0_1);
  W64(b + 48, 0);
  W64(b + 56, kClamp1);
  W32(kSpriteWrite, b + 64);
  PutWords4(kSpriteTagStage, kSpriteTagWord0, Lo(c, kT0), kStqRgbaXyz, 0);
  StoreQuad(b + 64, LoadQuad(kSpriteTagStage));
  W32(kSpriteWrite, b + 80);
  for (u32 k = 0; k < 2; ++k) {
    const u32 v = R32(kSpriteWrite);
    PutWords4(v, R32(st + 8 * k), R32(st + 8 * k + 4), kOne, 0);
    StoreQuad(v + 16, LoadQuad(colour));
    StoreQuad(v + 32, LoadQuad(corners + 16 * k));
    W32(kSpriteWrite, v + 48);
  }
  CallArgs(c, 0x00114650, kPath3Send, {b, static_cast<u32>(static_cast<i32>(R32(kSpriteWrite) - b) >> 4)});
  FlipIndex();
}

// Opens a HUD packet at the start of the current buffer.
void F_00114680(lifted::Context& c) {
  (void)c;
  const u32 b = CurrentBuffer();
  W32(kHudStart, b);
  W32(kHudWrite, b);
}

// Sends the open HUD packet over PATH3 and flips the pair.
void F_001146A0(lifted::Context& c) {
  Frame frame(c, 0);
  const u32 s = R32(kHudStart), w = R32(kHudWrite);
  CallArgs(c, 0x001146b8, kPath3Send, {s, static_cast<u32>(static_cast<i32>(w - s) >> 4)});
  FlipIndex();
}

// Appends TEX1_1 = 0, TEX0_1 = a0, CLAMP_1 = 0.
void F_001146D8(lifted::Context& c) {
  const u32 p = R32(kHudWrite);
  PutWords4(p, 3, kAdTagWord1, kAdRegs, 0);
  W64(p + 16, 0);
  W64(p + 24, kTex1_1);
  W64(p + 32, c.gpr[kA0]);
  W64(p + 40, kTex0_1);
  W64(p + 48, 0);
  W64(p + 56, kClamp1);
  W32(kHudWrite, p + 64);
}

// Appends ALPHA_1 = a0 | a1 << 2 | a2 << 4 | a3 << 6 | t0 << 32, unmasked.
void F_00114778(lifted::Context& c) {
  const u32 p = R32(kHudWrite);
  const u64 v = c.gpr[kA0] | c.gpr[kA1] << 2 | c.gpr[kA2] << 4 | c.gpr[kA3] << 6 | c.gpr[kT0] << 32;
  PutWords4(p, 1, kAdTagWord1, kAdRegs, 0);
  W64(p + 16, v);
  W64(p + 24, kAlpha1);
  W32(kHudWrite, p + 32);
}

// Appends a glyph: the sheet cell at (f12, f13) of the screen size (a2, a3), drawn at (a0, a1).
void F_00114800(lifted::Context& c) {
  const u32 u = c.fpr[12], v = c.fpr[13];
  AppendGlyph(c, u, v, FloatAdd(u, FloatFromInt(Lo(c, kA2))), FloatAdd(v, FloatFromInt(Lo(c, kA3))));
}

// Appends an untextured white rectangle of alpha t0.
void F_00114980(lifted::Context& c) {
  const u32 p = R32(kHudWrite);
  PutWords4(p, kSpriteTagWord0, kFlatTagWord1, kRgbaXyz, 0);
  PutCorners(c, p, 32, 64);
  PutWords4(p + 48, 255, 255, 255, Lo(c, kT0));
  W32(kHudWrite, p + 80);
}

// Appends a scaled glyph: texture corners (f12, f13)-(f14, f15) stretched over (a0, a1, a2, a3).
void F_00114A98(lifted::Context& c) { AppendGlyph(c, c.fpr[12], c.fpr[13], c.fpr[14], c.fpr[15]); }

// Shows element a0.
void F_00114C00(lifted::Context& c) { W8(ElementRecord(Lo(c, kA0)), 1); }

// Sets element a0's shown flag to the low byte of a1.
void F_00114C20(lifted::Context& c) { W8(ElementRecord(Lo(c, kA0)), Lo(c, kA1) & 0xFF); }

// Sets element a0's second flag to the low byte of a1.
void F_00114C38(lifted::Context& c) { W8(ElementRecord(Lo(c, kA0)) + 1, Lo(c, kA1) & 0xFF); }

// The mission visibility set, with player 0's optional elements.
void F_00114C50(lifted::Context& c) {
  Frame frame(c, 0);
  CallSites sites(0x00114C50 + 8);
  Show(c, sites, 0);
  Show(c, sites, 1);
  Show(c, sites, 3);
  Show(c, sites, 4);
  Show(c, sites, 5);
  Show(c, sites, 6);
  Show(c, sites, 21);
  Show(c, sites, 22);
  Show(c, sites, 20);
  Show(c, sites, 8);
  ZeroWorkWords();
  if ((R32(kOptionWord) & 0x10) != 0) Show(c, sites, 14);
  if ((R32(kOptionWord) & 0x20) != 0) Show(c, sites, 15);
  if ((R32(kOptionWord) & 0x40) != 0) Show(c, sites, 16);
  if ((R32(kOptionWord) & 0x200) != 0) {
    Show(c, sites, 18);
    Show(c, sites, 19);
  }
  if ((R32(kOptionWord) & 0x400) != 0) Show(c, sites, 33);
}

// The visibility set with the optional elements of the current (or the mode's) player.
void F_00114D90(lifted::Context& c) {
  Frame frame(c, 0);
  CallSites sites(0x00114D90 + 8);
  Show(c, sites, 0);
  Show(c, sites, 1);
  Show(c, sites, 2);
  Show(c, sites, 3);
  Show(c, sites, 4);
  Show(c, sites, 5);
  Show(c, sites, 6);
  Show(c, sites, 21);
  Show(c, sites, 22);
  Show(c, sites, 20);
  Show(c, sites, 8);
  ZeroWorkWords();
  u32 p = R32(kCurrentPlayer);
  if (RS8(kGameMode) == 1) p = R32(kModePlayer);
  const u32 options = kOptionWord + kPlayerPartStride * p;
  auto bit = [options](u32 b) { return (R32(options) & b) != 0; };
  if (bit(0x1) || bit(0x8)) Show(c, sites, 10);
  if (bit(0x4)) Show(c, sites, 11);
  if (bit(0x2)) Show(c, sites, 9);
  if (bit(0x20)) Show(c, sites, 15);
  if (bit(0x40)) Show(c, sites, 16);
  if (bit(0x200)) {
    Show(c, sites, 18);
    Show(c, sites, 19);
  }
  if (bit(0x400)) Show(c, sites, 33);
  if (bit(0x80)) Show(c, sites, 17);
  if (bit(0x100)) {
    Show(c, sites, 13);
    Show(c, sites, 12);
  }
}

// The fixed visibility set.
void F_00114FA0(lifted::Context& c) {
  Frame frame(c, 0);
  CallSites sites(0x00114FA0 + 8);
  Show(c, sites, 0);
  Show(c, sites, 1);
  Show(c, sites, 3);
  Show(c, sites, 4);
  Show(c, sites, 11);
  Show(c, sites, 10);
  Show(c, sites, 5);
  Show(c, sites, 6);
  Show(c, sites, 21);
  Show(c, sites, 22);
  Show(c, sites, 20);
  Show(c, sites, 19);
  Show(c, sites, 7);
  Show(c, sites, 8);
  ZeroWorkWords();
}

// Sets the condition flags of EXTENSION (20) and AREA WARN (21) from the current machine; the
// second setter call is a tail call.
void F_00115BF0(lifted::Context& c) {
  {
    Frame frame(c, 0);
    CallArgs(c, 0x00115BF0 + 8, kSetSecondFlag, {20, R8(CurrentMachine() + 0x1860) != 0 ? 1u : 0u});
  }
  PutArgs(c, {21, R16(CurrentMachine() + 20) != 0 ? 1u : 0u});
  lifted::TailCall(c, kSetSecondFlag);
}

// The mission HUD render: the per-frame words, the statistics, the element walk, the triggers,
// the condition flags, the radar blips and the clearing of the one-frame event bits.
void F_00115078(lifted::Context& c) {
  constexpr u32 kE = 0x00115078;
  Frame frame(c, 0);
  u32 m = CurrentMachine();
  const u32 variant = static_cast<u32>(RS8(R32(m + 0x768) + 40));
  W32(kRadarCentreX, 567);
  W32(kHudVariant, variant);
  W32(kRadarCentreY, 71);
  if (RS8(kGameMode) != 0 && (R8(ElementRecord(17)) == 1 || R8(ElementRecord(13)) == 1)) {
    CallFrom(c, kE + 8, kStatistics);
  }
  for (u32 i = 0; i < 34; ++i) {
    const u32 r = ElementRecord(i);
    if (R8(r) == 0) continue;
    PutArgs(c, {r});
    CallFrom(c, kE + 16, R32(r + 8));
  }
  CallFrom(c, kE + 24, kSubWeaponTriggers);
  CallFrom(c, kE + 32, kBoostTriggers);
  CallFrom(c, kE + 40, kConditionFlags);
  CallFrom(c, kE + 48, kEmptyRoutine);
  m = CurrentMachine();
  if (R8(ElementRecord(0)) != 0) {
    const u32 range = R32(m + 0xC88);
    if (generated::FloatValue(range) > 0.0f) {
      const u32 blips = kRadarBlips + 32 * R32(kCurrentPlayer);
      for (u32 k = 0; k < 32; k += 4) W32(blips + k, R32(kRadarBlipTemplate + k));
      W32(blips, range);
      CallFrom(c, kE + 56, kRadarBlipRoutine);
    }
  }
  m = CurrentMachine();
  W16(m + 16, R16(m + 16) & 0xFFCC);
  if (RS8(kGameMode) != 0) {
    const u32 other = R32(kCurrentPlayer) != 0 ? kMachines : kMachines + kMachineStride;
    W16(other + 16, R16(other + 16) & 0xFFCC);
  }
}

// Returns at once.
void F_00115C88(lifted::Context& c) { (void)c; }

// Stores a1 into word +12 of element a0's record.
void F_00115C90(lifted::Context& c) { W32(ElementRecord(Lo(c, kA0)) + 12, Lo(c, kA1)); }

// Sets row a0 of the current player's boost indicator counters to a1 (the same code as 0x1173b8).
void F_00117230(lifted::Context& c) { SetCounter(c, kBoostCounters); }

// Sets row a0 of the current player's sub-weapon counters to a1.
void F_00117390(lifted::Context& c) { SetCounter(c, kSubWeaponCounters); }

// Sets row a0 of the current player's boost indicator counters to a1.
void F_001173B8(lifted::Context& c) { SetCounter(c, kBoostCounters); }

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001144A0, F_001144A0, nullptr, 480},
    {0x00114680, F_00114680, nullptr, 32},
    {0x001146A0, F_001146A0, nullptr, 56},
    {0x001146D8, F_001146D8, nullptr, 160},
    {0x00114778, F_00114778, nullptr, 136},
    {0x00114800, F_00114800, nullptr, 384},
    {0x00114980, F_00114980, nullptr, 280},
    {0x00114A98, F_00114A98, nullptr, 360},
    {0x00114C00, F_00114C00, nullptr, 32},
    {0x00114C20, F_00114C20, nullptr, 24},
    {0x00114C38, F_00114C38, nullptr, 24},
    {0x00114C50, F_00114C50, nullptr, 320},
    {0x00114D90, F_00114D90, nullptr, 528},
    {0x00114FA0, F_00114FA0, nullptr, 216},
    {0x00115078, F_00115078, nullptr, 472},
    {0x00115BF0, F_00115BF0, nullptr, 152},
    {0x00115C88, F_00115C88, nullptr, 8},
    {0x00115C90, F_00115C90, nullptr, 24},
    {0x00117230, F_00117230, nullptr, 40},
    {0x00117390, F_00117390, nullptr, 40},
    {0x001173B8, F_001173B8, nullptr, 40},
};
