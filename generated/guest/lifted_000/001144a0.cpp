// The HUD's packet primitives and element state (guest 0x1144a0-0x118568), translated: the
// self-contained textured sprite, the open and the send-and-flip of the HUD packet, the texture
// set-up and ALPHA_1 writes appended to it, the glyph, flat rectangle and scaled glyph appended to
// it, the element flag setters, the three visibility sets, the display counters' setters, the
// element condition flags, the empty routine and the record word setter; the mission, versus,
// shared versus and replay HUD renders, the HUD reset, the two indicator triggers and the element
// routines RADAR, AP, ENEMY AP, ENERGY, WEAPON, BOOST IND, SUB WEAPON, AREA WARN, WARN BOX,
// EXTENSION, TIMER, HEAT, OVERBOOST and ARENA BAR.
//
// How these functions are written:
//  - The routines that call keep their caller's ra in a Frame and give it back on return. The
//    send-and-flip calls the PATH3 send from its site 0x1146b8, the self-contained sprite from its
//    site 0x114650. The visibility sets show each element by calling the shown-flag setter 0x114c20
//    with (element, 1). The condition flags make their first call from entry + 8 and end in a tail
//    call of the second-flag setter.
//  - Frames: their sizes are not recorded. Routines that build records for their callees open a
//    frame just large enough for them, at the offsets each routine's comment gives; the others
//    open none. The callee-saved float registers the element routines keep are never touched here.
//  - The routines keep no state of their own: the packet pair's index and buffer starts
//    (0x44071c, 0x4407a0) and the open packet's start and write pointer (0x441348, 0x44134c) are
//    guest words read and written at each use. The buffers' start addresses come with the game.
//  - Texel coordinates become S and T through the EE float primitives (divisor 255.0, Q 1.0).
//  - The two indicator triggers jump through case tables of their own code addresses (0x433800,
//    0x4337e0) and are written in the per-instruction form. Only the listed case addresses are
//    valid entries: another word inside the routine stops the run as an unknown entry, a word past
//    it is a jump there. The entry, the case addresses and the next-bit step cut each routine into
//    stretches, each charged in full, one unit per instruction at its own address, on every
//    arrival: the entry stretch once, a case's stretch when its bit takes it (the beeping case
//    runs on into its second half), and the next-bit stretch, which runs to the routine's end,
//    after every bit. The loops whose heads have no address (the bit loop in the entry stretch,
//    the count-downs in the next-bit stretch) charge each further pass one unit at the first
//    address of their stretch.
//  - ARENA BAR jumps through its mark table (0x433860) to four case bodies of its own and is
//    written in the same form: the entry and the case bodies 0x119178, 0x1191f4, 0x1192c4 and
//    0x119360 are its valid entries and cut it into stretches; the entry stretch is charged once
//    on arrival, a case's stretch each time a mark takes it (the double-flag pair of kind 1 also
//    the kind 2 case's), the last case's stretch running to the routine's end. Its slot loops have
//    no named heads and charge each further pass one unit at the entry. The calls of a case stand
//    at sites of their own inside its body, case + 8, case + 16, ...
//  - AREA WARN, when the flag is set but the position lies beyond no face of the area box, leaves
//    the band width unset in the game's code; that frame takes the interval at the face, 64.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the packet pair and the open HUD packet ----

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

// The HUD screen point (x, y) in GS window coordinates, 12.4 fixed point.
u32 ScreenX(i32 x) { return static_cast<u32>(x) * 16 + 0x6C00; }
u32 ScreenY(i32 half_y) { return static_cast<u32>(half_y) * 16 + 0x7900; }

// The sprite's two XYZ2 quadwords for the rectangle (x, y, w, h) at p+off0 and p+off1.
void PutCorners(Context& c, u32 p, u32 off0, u32 off1) {
  const i32 x = SLo(c, kA0), y = SLo(c, kA1), w = SLo(c, kA2), h = SLo(c, kA3);
  StoreFourWords(p + off0, ScreenX(x), ScreenY(y / 2), kVertexZ, kXyzFourth);
  StoreFourWords(p + off1, static_cast<u32>(x) * 16 + static_cast<u32>(w) * 16 + 0x6C00,
            ScreenY(static_cast<i32>(static_cast<u32>(y / 2) + static_cast<u32>(h / 2))), kVertexZ, kXyzFourth);
}

// A textured sprite of the glyph primitives at the write pointer, its texture corners given.
void AppendGlyph(Context& c, u32 u0, u32 v0, u32 u1, u32 v1) {
  // game::kHudWrite: u32: its write pointer
  const u32 p = R32(game::kHudWrite);
  StoreFourWords(p, kSpriteTagWord0, kGlyphTagWord1, kStqRgbaXyz, 0);
  W32(p + 16, FloatDiv(u0, kTexels));
  W32(p + 20, FloatDiv(v0, kTexels));
  W32(p + 24, kOne);
  PutCorners(c, p, 48, 96);
  W32(p + 64, FloatDiv(u1, kTexels));
  W32(p + 68, FloatDiv(v1, kTexels));
  W32(p + 72, kOne);
  const u32 colour = Lo(c, kT1);
  StoreFourWords(p + 80, R32(colour), R32(colour + 4), R32(colour + 8), R32(colour + 12));
  W32(game::kHudWrite, p + 112);
}

// ---- the HUD element records and the visibility sets ----

constexpr u32 kPlayerPartStride = 656;
constexpr u32 kHudWorkWords[] = {0x441318, 0x44131c, 0x441320, 0x441324, 0x441328, 0x44132c};

// game::kHudElementRecords: 34 records of 64 bytes
u32 ElementRecord(u32 element) { return game::kHudElementRecords + 64 * element; }

// Calls the shown-flag setter with (element, 1) from the call site given.
void Show(Context& c, u32 site, u32 element) { CallArgs(c, site, game::kSetShown, {element, 1}); }

void ZeroWorkWords() {
  for (u32 a : kHudWorkWords) W32(a, 0);
}

// ---- the display counters ----

constexpr u32 kCounterBlock = 24;

// Row a0 of the current player's block at blocks = the low 16 bits of a1.
void SetCounter(Context& c, u32 blocks) {
  // game::kCurrentPlayer: s32
  W16(blocks + kCounterBlock * R32(game::kCurrentPlayer) + 2 * Lo(c, kA0), Lo(c, kA1) & 0xFFFF);
}

// ---- the machines' HUD words ----

constexpr u32 kMachineStride = 14560;

// game::kMachine0: MachineObject of player p at + 14560 * p
u32 CurrentMachine() { return game::kMachine0 + kMachineStride * R32(game::kCurrentPlayer); }

// ---- the HUD renders' per-frame words and callees ----


// ---- the element routines' callees and game data ----

constexpr u32 kTurnLimit = 0x43D538, kTurnStep = 0x43D53C;  // floats
constexpr u32 kCompassPoints = 0x433820;  // four Vector4
constexpr u32 kApFrameCorners = 0x43D548;  // four floats s0, t0, s1, t1

// The entry of the current player's HUD colour in the colour table.
u32 PlayerColour() {
  // game::kColourTable: 16 bytes per HUD colour index
  // game::kProgress: PlayerPartData, 656 bytes per player
  return game::kColourTable +
         16 * static_cast<u32>(RS8(game::kProgress + kPlayerPartStride * R32(game::kCurrentPlayer) + 23));
}

// The HUD packet's ALPHA_1 write of ordinary blending, (0, 1, 0, 1, FIX 0), from site.
void BlendInPacket(Context& c, u32 site) { CallArgs(c, site, game::kAlpha, {0, 1, 0, 1, 0}); }

// ---- the indicator triggers ----

constexpr u32 kSubCaseTable = 0x433800;    // 6 code addresses of game data
constexpr u32 kBoostCaseTable = 0x4337E0;  // 8 code addresses of game data
constexpr u32 kBeepParameter = 0x3C0050;   // parameter 0x50, priority 60

u32 OtherMachine() { return R32(game::kCurrentPlayer) != 0 ? game::kMachine0 : game::kMachine0 + kMachineStride; }
// game::kGameMode: s8
bool LooksAfterOther() { return R8(game::kGameMode) - 1 < 2; }

// ---- the later element routines' callees and game data ----

constexpr u32 kExtensionNumber = 0x3C297C;  // number routine words
constexpr u32 kArenaFormat = 0x4407F0;
constexpr u32 kStartDepth = 0x43D558;    // float
constexpr u32 kHeatDivisor = 0x43D55C, kOverboostDivisor = 0x43D560;  // floats
constexpr u32 kMarkTable = 0x433860;     // six code addresses of game data

// Float immediates of the element routines.
constexpr u32 kF1 = 0x3F800000, kF24 = 0x41C00000, kF64 = 0x42800000, kF79 = 0x429E0000;
constexpr u32 kF88 = 0x42B00000, kF128 = 0x43000000;

// The glyph of site with its screen rectangle and texel corners stretched over it.
void ScaledGlyphAt(Context& c, u32 site, u32 x, u32 y, u32 w, u32 h, u32 u0, u32 v0, u32 u1, u32 v1, u64 tex0,
                   u32 colour) {
  PutArgs(c, {x, y, w, h, 0, colour});
  c.gpr[kT0] = tex0;
  c.fpr[12] = FloatFromInt(u0);
  c.fpr[13] = FloatFromInt(v0);
  c.fpr[14] = FloatFromInt(u1);
  c.fpr[15] = FloatFromInt(v1);
  CallFrom(c, site, game::kScaled);
}

// The HUD packet's ALPHA_1 writes of the shadow pass (2, 0, 0, 1) and the colour pass (0, 2, 0, 1).
void ShadowInPacket(Context& c, u32 site) { CallArgs(c, site, game::kAlpha, {2, 0, 0, 1, 0}); }
void ColourInPacket(Context& c, u32 site) { CallArgs(c, site, game::kAlpha, {0, 2, 0, 1, 0}); }

// The sine table's entry for the frame counter's 32-frame warning pulse.
u32 PulseSine() {
  // game::kFrameCounter: u32
  const u32 phase =
      static_cast<u32>(IntFromFloat(generated::FloatMul(FloatFromUnsigned(R32(game::kFrameCounter)), kF128)));
  // game::kSineTable: 4096 floats
  return R32(game::kSineTable + 4 * (phase & 4095));
}

// The warning pulse into the element's red and alpha words and the grey record's alpha.
void WarningPulse(u32 record, u32 grey) {
  const u32 g = FloatAdd(PulseSine(), kF1);
  const u32 alpha = IntFromFloat(FloatAdd(generated::FloatMul(g, kF24), kF79));
  const u32 red = IntFromFloat(FloatAdd(generated::FloatMul(g, kF88), kF79));
  W32(record + 32, red);
  W32(record + 44, alpha);
  W32(grey + 12, alpha);
}

// The dim state of a warning label: 80 into the grey alpha, the element's red and its alpha.
void DimLabel(u32 record, u32 grey) {
  W32(grey + 12, 80);
  W32(record + 32, 80);
  W32(record + 44, 80);
}

// The grey record's red, green and blue at 128, after its alpha.
void GreyRgb(u32 grey) {
  W32(grey, 128);
  W32(grey + 4, 128);
  W32(grey + 8, 128);
}

// One packet with a warning label of the third sheet drawn twice, shadow pass then colour pass.
void TwoPassLabel(Context& c, u32 site, u32 record, u32 grey, u32 x, u32 y, u32 w, u32 h, u32 u, u32 v) {
  CallFrom(c, site, game::kOpenHudPacket);
  ShadowInPacket(c, site + 8);
  // game::kHudSheet0, game::kHudSheet2, game::kHudSheet3: TEX0 values
  TexSetup(c, site + 16, game::kHudSheet2);
  GlyphAt(c, site + 24, x, y, w, h, u, v, game::kHudSheet2, grey);
  ColourInPacket(c, site + 32);
  GlyphAt(c, site + 40, x, y, w, h, u, v, game::kHudSheet2, record + 32);
  CallFrom(c, site + 48, game::kSend);
}

// The rows of an indicator strip column drawn twice each: the shadow pass in grey, then the colour
// pass in the element colour, both with the row's alpha. Frame: the grey record at +0, the
// position pair at +16.
struct StripPasses {
  u32 record, grey, pair, routine;
  void Draw(Context& c, u32 site, u32 row, u32 alpha) const {
    W32(record + 44, alpha);
    StoreFourWords(grey, 128, 128, 128, alpha);
    CallArgs(c, site, game::kAlphaPreset, {2, 0, 0, 1, 0, 1});
    W32(pair, static_cast<u32>(RS32(record + 16)) * 16 + 0x6C00);
    W32(pair + 4, static_cast<u32>(RS32(record + 20)) * 8 + 0x7900);
    CallArgs(c, site + 8, routine, {grey, pair, row});
    CallArgs(c, site + 16, game::kAlphaPreset, {0, 2, 0, 1, 0, 1});
    CallArgs(c, site + 24, routine, {record + 32, pair, row});
  }
};

// ---- ARENA BAR's stretches ----

}  // namespace

// Builds one textured sprite of its own at the start of the current buffer and sends it.
void F_001144A0(lifted::Context& c) {
  Frame frame(c, 0);
  const u32 colour = Lo(c, kA0), corners = Lo(c, kA1), st = Lo(c, kA3);
  const u64 tex0 = c.gpr[kA2];
  const u32 b = GifPacketStart();
  W32(kSpriteWrite, b);
  StoreFourWords(kAdTagStage, 3, kAdTagWord1, kAdRegs, 0);
  StoreQuad(b, LoadQuad(kAdTagStage));
  W64(b + 16, 0);
  W64(b + 24, kTex1_1);
  W64(b + 32, tex0);
  W64(b + 40, kTex0_1);
  W64(b + 48, 0);
  W64(b + 56, kClamp1);
  W32(kSpriteWrite, b + 64);
  StoreFourWords(kSpriteTagStage, kSpriteTagWord0, Lo(c, kT0), kStqRgbaXyz, 0);
  StoreQuad(b + 64, LoadQuad(kSpriteTagStage));
  W32(kSpriteWrite, b + 80);
  for (u32 k = 0; k < 2; ++k) {
    const u32 v = R32(kSpriteWrite);
    StoreFourWords(v, R32(st + 8 * k), R32(st + 8 * k + 4), kOne, 0);
    StoreQuad(v + 16, LoadQuad(colour));
    StoreQuad(v + 32, LoadQuad(corners + 16 * k));
    W32(kSpriteWrite, v + 48);
  }
  CallArgs(c, 0x00114650, game::kGifSend, {b, static_cast<u32>(static_cast<i32>(R32(kSpriteWrite) - b) >> 4)});
  FlipGifPacketBuffer();
}

// Opens a HUD packet at the start of the current buffer.
void F_00114680(lifted::Context& c) {
  (void)c;
  const u32 b = GifPacketStart();
  // game::kHudStart: u32: start of the open HUD packet
  W32(game::kHudStart, b);
  W32(game::kHudWrite, b);
}

// Sends the open HUD packet over PATH3 and flips the pair.
void F_001146A0(lifted::Context& c) {
  Frame frame(c, 0);
  const u32 s = R32(game::kHudStart), w = R32(game::kHudWrite);
  CallArgs(c, 0x001146b8, game::kGifSend, {s, static_cast<u32>(static_cast<i32>(w - s) >> 4)});
  FlipGifPacketBuffer();
}

// Appends TEX1_1 = 0, TEX0_1 = a0, CLAMP_1 = 0.
void F_001146D8(lifted::Context& c) {
  const u32 p = R32(game::kHudWrite);
  StoreFourWords(p, 3, kAdTagWord1, kAdRegs, 0);
  W64(p + 16, 0);
  W64(p + 24, kTex1_1);
  W64(p + 32, c.gpr[kA0]);
  W64(p + 40, kTex0_1);
  W64(p + 48, 0);
  W64(p + 56, kClamp1);
  W32(game::kHudWrite, p + 64);
}

// Appends ALPHA_1 = a0 | a1 << 2 | a2 << 4 | a3 << 6 | t0 << 32, unmasked.
void F_00114778(lifted::Context& c) {
  const u32 p = R32(game::kHudWrite);
  const u64 v = c.gpr[kA0] | c.gpr[kA1] << 2 | c.gpr[kA2] << 4 | c.gpr[kA3] << 6 | c.gpr[kT0] << 32;
  StoreFourWords(p, 1, kAdTagWord1, kAdRegs, 0);
  W64(p + 16, v);
  W64(p + 24, kAlpha1);
  W32(game::kHudWrite, p + 32);
}

// Appends a glyph: the sheet cell at (f12, f13) of the screen size (a2, a3), drawn at (a0, a1).
void F_00114800(lifted::Context& c) {
  const u32 u = c.fpr[12], v = c.fpr[13];
  AppendGlyph(c, u, v, FloatAdd(u, FloatFromInt(Lo(c, kA2))), FloatAdd(v, FloatFromInt(Lo(c, kA3))));
}

// Appends an untextured white rectangle of alpha t0.
void F_00114980(lifted::Context& c) {
  const u32 p = R32(game::kHudWrite);
  StoreFourWords(p, kSpriteTagWord0, kFlatTagWord1, kRgbaXyz, 0);
  PutCorners(c, p, 32, 64);
  StoreFourWords(p + 48, 255, 255, 255, Lo(c, kT0));
  W32(game::kHudWrite, p + 80);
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
  CallSites sites(game::kHudPlain + 8);
  Show(c, sites.At(0), 0);
  Show(c, sites.At(1), 1);
  Show(c, sites.At(2), 3);
  Show(c, sites.At(3), 4);
  Show(c, sites.At(4), 5);
  Show(c, sites.At(5), 6);
  Show(c, sites.At(6), 21);
  Show(c, sites.At(7), 22);
  Show(c, sites.At(8), 20);
  Show(c, sites.At(9), 8);
  ZeroWorkWords();
  // game::kOptionWord: PlayerPartData +0x1c of player 0
  if ((R32(game::kOptionWord) & 0x10) != 0) Show(c, sites.At(10), 14);
  if ((R32(game::kOptionWord) & 0x20) != 0) Show(c, sites.At(11), 15);
  if ((R32(game::kOptionWord) & 0x40) != 0) Show(c, sites.At(12), 16);
  if ((R32(game::kOptionWord) & 0x200) != 0) {
    Show(c, sites.At(13), 18);
    Show(c, sites.At(14), 19);
  }
  if ((R32(game::kOptionWord) & 0x400) != 0) Show(c, sites.At(15), 33);
}

// The visibility set with the optional elements of the current (or the mode's) player.
void F_00114D90(lifted::Context& c) {
  Frame frame(c, 0);
  CallSites sites(game::kHudTimed + 8);
  Show(c, sites.At(0), 0);
  Show(c, sites.At(1), 1);
  Show(c, sites.At(2), 2);
  Show(c, sites.At(3), 3);
  Show(c, sites.At(4), 4);
  Show(c, sites.At(5), 5);
  Show(c, sites.At(6), 6);
  Show(c, sites.At(7), 21);
  Show(c, sites.At(8), 22);
  Show(c, sites.At(9), 20);
  Show(c, sites.At(10), 8);
  ZeroWorkWords();
  u32 p = R32(game::kCurrentPlayer);
  // game::kModePlayer: s32
  if (RS8(game::kGameMode) == 1) p = R32(game::kModePlayer);
  const u32 options = game::kOptionWord + kPlayerPartStride * p;
  auto bit = [options](u32 b) { return (R32(options) & b) != 0; };
  if (bit(0x1) || bit(0x8)) Show(c, sites.At(11), 10);
  if (bit(0x4)) Show(c, sites.At(12), 11);
  if (bit(0x2)) Show(c, sites.At(13), 9);
  if (bit(0x20)) Show(c, sites.At(14), 15);
  if (bit(0x40)) Show(c, sites.At(15), 16);
  if (bit(0x200)) {
    Show(c, sites.At(16), 18);
    Show(c, sites.At(17), 19);
  }
  if (bit(0x400)) Show(c, sites.At(18), 33);
  if (bit(0x80)) Show(c, sites.At(19), 17);
  if (bit(0x100)) {
    Show(c, sites.At(20), 13);
    Show(c, sites.At(21), 12);
  }
}

// The fixed visibility set.
void F_00114FA0(lifted::Context& c) {
  Frame frame(c, 0);
  CallSites sites(game::kHudVersus + 8);
  Show(c, sites.Next(), 0);
  Show(c, sites.Next(), 1);
  Show(c, sites.Next(), 3);
  Show(c, sites.Next(), 4);
  Show(c, sites.Next(), 11);
  Show(c, sites.Next(), 10);
  Show(c, sites.Next(), 5);
  Show(c, sites.Next(), 6);
  Show(c, sites.Next(), 21);
  Show(c, sites.Next(), 22);
  Show(c, sites.Next(), 20);
  Show(c, sites.Next(), 19);
  Show(c, sites.Next(), 7);
  Show(c, sites.Next(), 8);
  ZeroWorkWords();
}

// Sets the condition flags of EXTENSION (20) and AREA WARN (21) from the current machine; the
// second setter call is a tail call.
void F_00115BF0(lifted::Context& c) {
  {
    Frame frame(c, 0);
    CallArgs(c, game::kConditions + 8, game::kSetSecondFlag, {20, R8(CurrentMachine() + 0x1860) != 0 ? 1u : 0u});
  }
  PutArgs(c, {21, R16(CurrentMachine() + 20) != 0 ? 1u : 0u});
  lifted::TailCall(c, game::kSetSecondFlag);
}

// The mission HUD render: the per-frame words, the statistics, the element walk, the triggers,
// the condition flags, the radar blips and the clearing of the one-frame event bits.
void F_00115078(lifted::Context& c) {
  Frame frame(c, 0);
  u32 m = CurrentMachine();
  const u32 variant = static_cast<u32>(RS8(R32(m + 0x768) + 40));
  // game::kRadarCentreX: s32
  W32(game::kRadarCentreX, 567);
  // game::kHudVariant: s32
  W32(game::kHudVariant, variant);
  // game::kRadarCentreY: s32
  W32(game::kRadarCentreY, 71);
  if (RS8(game::kGameMode) != 0 && (R8(ElementRecord(17)) == 1 || R8(ElementRecord(13)) == 1)) {
    CallFrom(c, game::kMission + 8, game::kStatistics);
  }
  for (u32 i = 0; i < 34; ++i) {
    const u32 r = ElementRecord(i);
    if (R8(r) == 0) continue;
    CallArgs(c, game::kMission + 16, R32(r + 8), {r});
  }
  CallFrom(c, game::kMission + 24, game::kSubTriggers);
  CallFrom(c, game::kMission + 32, game::kBoostTriggers);
  CallFrom(c, game::kMission + 40, game::kConditions);
  CallFrom(c, game::kMission + 48, game::kEmptyRoutine);
  m = CurrentMachine();
  if (R8(ElementRecord(0)) != 0) {
    const u32 range = R32(m + 0xC88);
    if (generated::FloatValue(range) > 0.0f) {
      // game::kRadarBlips: 32 bytes per player
      const u32 blips = game::kRadarBlips + 32 * R32(game::kCurrentPlayer);
      // game::kHudScale: 32 bytes of game data
      for (u32 k = 0; k < 32; k += 4) W32(blips + k, R32(game::kHudScale + k));
      W32(blips, range);
      CallFrom(c, game::kMission + 56, game::kBlips);
    }
  }
  m = CurrentMachine();
  W16(m + 16, R16(m + 16) & 0xFFCC);
  if (RS8(game::kGameMode) != 0) {
    const u32 other = R32(game::kCurrentPlayer) != 0 ? game::kMachine0 : game::kMachine0 + kMachineStride;
    W16(other + 16, R16(other + 16) & 0xFFCC);
  }
}

// Returns at once.
void F_00115C88(lifted::Context& c) { (void)c; }

// Stores a1 into word +12 of element a0's record.
void F_00115C90(lifted::Context& c) { W32(ElementRecord(Lo(c, kA0)) + 12, Lo(c, kA1)); }

namespace {

// The per-frame words of the versus and replay renders: radar centre (408, 376) and the variant.
void VersusWords() {
  const u32 variant = static_cast<u32>(RS8(R32(CurrentMachine() + 0x768) + 40));
  W32(game::kRadarCentreX, 408);
  W32(game::kHudVariant, variant);
  W32(game::kRadarCentreY, 376);
}

void ClearEventBits(u32 m) { W16(m + 16, R16(m + 16) & 0xFFCC); }

}  // namespace

// The versus HUD render of one half: the words, the fixed list of versus element routines with the
// condition flags and the triggers among them, the radar blips while the machine's versus radar
// condition is above 0, and the current machine's event bits cleared.
void F_00115250(lifted::Context& c) {
  Frame frame(c, 0);
  VersusWords();
  auto element = [&c](u32 site, u32 routine, u32 r) { CallArgs(c, site, routine, {ElementRecord(r)}); };
  element(game::kHud + 8, 0x0011F8E8, 0);
  element(game::kHud + 16, 0x0011FA50, 1);
  element(game::kHud + 24, 0x00120358, 3);
  element(game::kHud + 32, 0x001206C8, 4);
  element(game::kHud + 40, 0x00120998, 5);
  element(game::kHud + 48, 0x00120AD0, 6);
  element(game::kHud + 56, 0x00120C38, 8);
  element(game::kHud + 64, 0x00120ED0, 19);
  CallFrom(c, game::kHud + 72, game::kConditions);
  element(game::kHud + 80, 0x00121060, 20);
  element(game::kHud + 88, 0x001212A8, 21);
  element(game::kHud + 96, 0x00121690, 22);
  CallFrom(c, game::kHud + 104, game::kSubTriggers);
  CallFrom(c, game::kHud + 112, game::kBoostTriggers);
  CallFrom(c, game::kHud + 120, game::kEmptyRoutine);
  const u32 m = CurrentMachine();
  if (R8(ElementRecord(0)) != 0 && generated::FloatValue(R32(m + 0x7B4)) > 0.0f) {
    const u32 blips = game::kRadarBlips + 32 * R32(game::kCurrentPlayer);
    for (u32 k = 0; k < 32; k += 4) W32(blips + k, R32(game::kHudScale + k));
    W32(blips, R32(m + 0xC88));
    CallFrom(c, game::kHud + 128, game::kBlips);
  }
  ClearEventBits(CurrentMachine());
}

// The shared versus HUD: the versus statistics, the versus timer and the banners of records 25 to
// 32; the last call is a tail call.
void F_001153F0(lifted::Context& c) {
  constexpr u32 kBanners[] = {0x0011CEA0, 0x0011D3D0, 0x0011D838, 0x0011DBD8,
                              0x0011DE08, 0x0011E070, 0x0011E308, 0x0011E5C0};
  {
    Frame frame(c, 0);
    CallFrom(c, game::kVersusSharedHud + 8, 0x0011A8E8);
    CallArgs(c, game::kVersusSharedHud + 16, 0x00121888, {ElementRecord(7)});
    for (u32 k = 0; k < 7; ++k) CallArgs(c, game::kVersusSharedHud + 24 + 8 * k, kBanners[k], {ElementRecord(25 + k)});
  }
  PutArgs(c, {ElementRecord(32)});
  lifted::TailCall(c, kBanners[7]);
}

// The replay HUD render: the words, both players' replay marks, the statistics and the sub-weapon
// triggers; with record 1 shown the two player marks and their labels; both machines' event bits
// cleared and the mission timer run down. Frame: the colour record K at +0.
void F_00115460(lifted::Context& c) {
  constexpr u64 kReplaySheet = 0x8007EC059AC05980ull;
  Frame frame(c, 16);
  const u32 k = frame.Sp();
  VersusWords();
  CallArgs(c, game::kReplay + 8, 0x00121E38, {ElementRecord(1), 0});
  CallArgs(c, game::kReplay + 16, 0x00121E38, {ElementRecord(1), 1});
  CallFrom(c, game::kReplay + 24, game::kStatistics);
  CallFrom(c, game::kReplay + 32, game::kSubTriggers);
  if (R8(ElementRecord(1)) != 0) {
    StoreFourWords(k, 170, 77, 118, 128);
    CallFrom(c, game::kReplay + 40, game::kOpenHudPacket);
    BlendInPacket(c, game::kReplay + 48);
    c.gpr[kA0] = kReplaySheet;
    CallFrom(c, game::kReplay + 56, game::kTexSetup);
    ScaledGlyphAt(c, game::kReplay + 64, 96, 400, 12, 12, 144, 128, 192, 176, kReplaySheet, k);
    StoreFourWords(k, 50, 114, 201, 128);
    ScaledGlyphAt(c, game::kReplay + 72, 352, 400, 12, 12, 48, 128, 96, 176, kReplaySheet, k);
    CallFrom(c, game::kReplay + 80, game::kSend);
    CallArgs(c, game::kReplay + 88, game::kCopyQuad,
             {k, game::kColourTable + 16 * static_cast<u32>(RS8(game::kColourSelect))});
    CallArgs(c, game::kReplay + 96, 0x0019F118, {112, 402, k, 0x4337A0});
    CallArgs(c, game::kReplay + 104, 0x0019F118, {368, 402, k, 0x4337B0});
    CallArgs(c, game::kReplay + 112, game::kPointLabel, {0x2C2B10, k, 0x4337C0});
    CallArgs(c, game::kReplay + 120, game::kCopyQuad, {k, game::kColourTable + 16 * static_cast<u32>(RS8(0x3B8F27))});
    CallArgs(c, game::kReplay + 128, game::kPointLabel,
             {0x2C2C90, k, RS8(game::kGameMode) == 2 ? 0x4407C8u : 0x4337D0u});
  }
  ClearEventBits(CurrentMachine());
  ClearEventBits(OtherMachine());
  // game::kTimerWord: s32: frames left
  const i32 t = RS32(game::kTimerWord);
  // game::kFreshInputByte: s8
  if (t > 0 && RS8(game::kFreshInputByte) != 0) W32(game::kTimerWord, static_cast<u32>(t - 1));
}

// The HUD reset: every element hidden, both counter blocks and the event-0 counters zeroed.
void F_00115758(lifted::Context& c) {
  Frame frame(c, 0);
  for (u32 i = 0; i < 34; ++i) W8(ElementRecord(i), 0);
  // game::kBoostRows: 12 x s16 per player, 24 bytes apart
  CallArgs(c, game::kHudReset + 8, game::kZeroWords, {game::kBoostRows, 12});
  // game::kSubRows: the same
  CallArgs(c, game::kHudReset + 16, game::kZeroWords, {game::kSubRows, 12});
  // game::kEvents: u32 per player
  W32(game::kEvents, 0);
  W32(game::kEvents + 4, 0);
}

// The boost indicator triggers: each set request bit goes to its case through the table at
// 0x4337e0; then the current player's rows, and in game modes 1 and 2 the other player's, count
// down. Per-instruction form (see the opening comment).
void F_001157C0(lifted::Context& c) {
  constexpr u32 kE = game::kBoostTriggers;
  Frame frame(c, 0);
  StretchEntry stretch;
  stretch.Charge(c, kE, game::kBoostBeep);
  for (u32 i = 0; i < 8; ++i) {
    if (i > 0) lifted::LoopHead(c, kE);
    if ((R16(CurrentMachine() + 18) >> i & 1) != 0) {
      const u32 t = R32(kBoostCaseTable + 4 * i);
      if (lifted::EntryIndex(t, kE) >= (game::kSubTriggers - kE) / 4) {
        frame.Leave();
        lifted::TailCall(c, t);
        return;
      }
      bool start = true;
      switch (t) {
        case game::kBoostBeep:
          stretch.Charge(c, game::kBoostBeep, game::kBoostBeepStart);
          // game::kViewMode: s32
          if (RS32(game::kViewMode) == RS32(game::kCurrentPlayer) && R32(game::kFrameCounter) % 60 == 0) {
            CallArgs(c, kE + 8, game::kSound, {27, kBeepParameter});
          }
          [[fallthrough]];
        case game::kBoostBeepStart:
          stretch.Charge(c, game::kBoostBeepStart, game::kBoostStart);
          break;
        case game::kBoostStart:
          stretch.Charge(c, game::kBoostStart, game::kBoostNextBit);
          break;
        case game::kBoostNextBit:
          start = false;
          break;
        default:
          lifted::UnknownEntry(kE, t);
      }
      if (start && RS16(game::kBoostRows + kCounterBlock * R32(game::kCurrentPlayer) + 2 * i) == 0) {
        CallArgs(c, kE + 16, game::kSetBoost, {i, 120});
      }
    }
    stretch.Charge(c, game::kBoostNextBit, game::kSubTriggers);
  }
  const u32 own = game::kBoostRows + kCounterBlock * R32(game::kCurrentPlayer);
  for (u32 i = 8; i-- > 0;) {
    if (i < 7) lifted::LoopHead(c, game::kBoostNextBit);
    const i32 n = RS16(own + 2 * i);
    if (n > 0) W16(own + 2 * i, static_cast<u32>(n - 1));
  }
  if (LooksAfterOther()) {
    const u32 other = game::kBoostRows + (R32(game::kCurrentPlayer) != 0 ? 0 : kCounterBlock);
    for (u32 i = 0; i < 8; ++i) {
      if (i > 0) lifted::LoopHead(c, game::kBoostNextBit);
      const i32 n = RS16(other + 2 * i);
      if (n > 0) W16(other + 2 * i, static_cast<u32>(n - 1));
    }
  }
}

// The sub-weapon indicator triggers: each set event bit of the HUD flag word goes to its case
// through the table at 0x433800; then the current player's rows count down, and in game modes 1
// and 2 the other player's bit-0 events are counted. Per-instruction form (see the opening
// comment).
void F_001159B0(lifted::Context& c) {
  constexpr u32 kE = game::kSubTriggers;
  Frame frame(c, 0);
  StretchEntry stretch;
  auto beep_then_hold = [&c](u32 site, u32 sound, u32 row) {
    if (RS32(game::kViewMode) == RS32(game::kCurrentPlayer) && R32(game::kFrameCounter) % 30 == 0) {
      CallArgs(c, site, game::kSound, {sound, kBeepParameter});
    }
    CallArgs(c, site + 8, game::kSetSub, {row, 2});
  };
  stretch.Charge(c, kE, game::kSubEvent0);
  for (u32 i = 0; i < 6; ++i) {
    if (i > 0) lifted::LoopHead(c, kE);
    if ((R16(CurrentMachine() + 16) >> i & 1) != 0) {
      const u32 t = R32(kSubCaseTable + 4 * i);
      if (lifted::EntryIndex(t, kE) >= (game::kConditions - kE) / 4) {
        frame.Leave();
        lifted::TailCall(c, t);
        return;
      }
      switch (t) {
        case game::kSubEvent0: {
          stretch.Charge(c, game::kSubEvent0, game::kSubEvent1);
          CallArgs(c, kE + 8, game::kSetSub, {0, 120});
          const u32 counter = game::kEvents + 4 * R32(game::kCurrentPlayer);
          W32(counter, R32(counter) + 1);
          break;
        }
        case game::kSubEvent1:
          stretch.Charge(c, game::kSubEvent1, game::kSubCondition2);
          CallArgs(c, kE + 16, game::kSetSub, {1, 120});
          break;
        case game::kSubCondition2:
          stretch.Charge(c, game::kSubCondition2, game::kSubCondition3);
          beep_then_hold(kE + 24, 22, 2);
          break;
        case game::kSubCondition3:
          stretch.Charge(c, game::kSubCondition3, game::kSubEvent4);
          beep_then_hold(kE + 40, 23, 3);
          break;
        case game::kSubEvent4:
          stretch.Charge(c, game::kSubEvent4, game::kSubEvent5);
          CallArgs(c, kE + 56, game::kSetSub, {4, 120});
          break;
        case game::kSubEvent5:
          stretch.Charge(c, game::kSubEvent5, game::kSubNextBit);
          CallArgs(c, kE + 64, game::kSetSub, {5, 120});
          break;
        case game::kSubNextBit:
          break;
        default:
          lifted::UnknownEntry(kE, t);
      }
    }
    stretch.Charge(c, game::kSubNextBit, game::kConditions);
  }
  const u32 own = game::kSubRows + kCounterBlock * R32(game::kCurrentPlayer);
  for (u32 i = 6; i-- > 0;) {
    if (i < 5) lifted::LoopHead(c, game::kSubNextBit);
    const i32 n = RS16(own + 2 * i);
    if (n > 0) W16(own + 2 * i, static_cast<u32>(n - 1));
  }
  if (LooksAfterOther() && (R16(OtherMachine() + 16) & 1) != 0) {
    const u32 counter = game::kEvents + 4 * (1 - R32(game::kCurrentPlayer));
    W32(counter, R32(counter) + 1);
  }
}

// RADAR: the dial, then one packet with the fixed pieces of the layout and the four compass marks
// turned with the player's heading. Frame: the dial's pair at +0, the rotated matrix at +16, the
// copied compass points at +80, the integer vector at +144.
void F_00115CA8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 160);
  const u32 pair = frame.Sp(), rotated = pair + 16, points = pair + 80, ints = pair + 144;
  const u32 p = R32(game::kCurrentPlayer);
  const u32 colour = record + 32;
  const i32 x = RS32(record + 16), y = RS32(record + 20);
  CallArgs(c, game::kRadar + 8, game::kCopyQuad, {colour, PlayerColour()});
  W32(pair, static_cast<u32>(x) * 16 + 0x70B0);
  W32(pair + 4, static_cast<u32>(y) * 8 + 0x7960);
  CallArgs(c, game::kRadar + 16, game::kRadarDial, {colour, pair, R8(game::kMachine0 + kMachineStride * p + 0x7A7)});
  CallFrom(c, game::kRadar + 24, game::kOpenHudPacket);
  BlendInPacket(c, game::kRadar + 32);
  if (RS32(game::kHudVariant) != 0) {
    TexSetup(c, game::kRadar + 40, game::kHudSheet0);
    GlyphAt(c, game::kRadar + 48, 512, 16, 112, 112, 64, 0, game::kHudSheet0, colour);
    GlyphAt(c, game::kRadar + 56, 448, 52, 60, 52, 4, 0, game::kHudSheet0, colour);
  } else {
    TexSetup(c, game::kRadar + 64, game::kHudSheet3);
    GlyphAt(c, game::kRadar + 72, 512, 16, 112, 112, 144, 52, game::kHudSheet3, colour);
    GlyphAt(c, game::kRadar + 80, 510, 16, 40, 40, 104, 104, game::kHudSheet3, colour);
    GlyphAt(c, game::kRadar + 88, 446, 50, 36, 52, 104, 52, game::kHudSheet3, colour);
    GlyphAt(c, game::kRadar + 96, 482, 50, 28, 52, 116, 52, game::kHudSheet3, colour);
  }
  const u32 limit = R32(kTurnLimit);
  // game::kHeadings: float per player, 384 bytes apart
  u32 angle = generated::FloatSub(limit, R32(game::kHeadings + 384 * p));
  if (FloatAbove(angle, limit)) angle = generated::FloatSub(angle, R32(kTurnStep));
  PutArgs(c, {rotated, game::kBaseMatrix});
  c.fpr[12] = generated::FloatNeg(angle);
  CallFrom(c, game::kRadar + 104, game::kRotateY);
  TexSetup(c, game::kRadar + 112, game::kHudSheet0);
  CallArgs(c, game::kRadar + 120, game::kLoadMatrixRegisters, {rotated});
  for (u32 k = 0; k < 64; k += 16) StoreQuad(points + k, LoadQuad(kCompassPoints + k));
  for (u32 i = 0; i < 4; ++i) {
    const u32 point = points + 16 * i;
    LoadVf(c, 16, point);
    VuTransformPoint(c, 16);
    StoreVf(c, 16, point);
    CallArgs(c, game::kRadar + 128, game::kToInt, {ints, point});
    GlyphAt(c, game::kRadar + 136, R32(ints) + 564, R32(ints + 8) + 69, 12, 8, i % 2 == 0 ? 132 : 144,
            i < 2 ? 238 : 228, game::kHudSheet0, colour);
  }
  CallFrom(c, game::kRadar + 144, game::kSend);
}

namespace {

// The start of the two AP plates of the routine at entry: the colour copied from the marked
// colour while the machine m's flag 8 of +0x10 is set, else from the player's; the packet opened
// with ordinary blending and the sheet of the HUD variant set up (0 for the first variant, else
// 3). True for the first variant.
bool PlateStart(Context& c, u32 entry, u32 colour, u32 m) {
  // game::kColourFixed: also the empty slot's colour
  CallArgs(c, entry + 8, game::kCopyQuad, {colour, (R16(m + 0x10) & 8) != 0 ? game::kColourFixed : PlayerColour()});
  const bool a = RS32(game::kHudVariant) != 0;
  CallFrom(c, entry + 16, game::kOpenHudPacket);
  BlendInPacket(c, entry + 24);
  TexSetup(c, entry + 32, a ? game::kHudSheet0 : game::kHudSheet3);
  return a;
}

}  // namespace

// AP: the plate of glyphs, the frame sprite moved by the element position and the own machine's AP
// through the number routine at 0x3c2968. Frame: the sprite's vertex pair, later the text buffer,
// at +0, the sprite's texture corners at +32, the number's position pair at +48.
void F_001160E0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 64);
  const u32 pair = frame.Sp(), text = pair, corners = pair + 32, at = pair + 48;
  const u32 colour = record + 32;
  const u32 m = CurrentMachine();
  const bool a = PlateStart(c, game::kAp, colour, m);
  const u32 sheet = a ? game::kHudSheet0 : game::kHudSheet3;
  if (a) {
    GlyphAt(c, game::kAp + 40, 16, 16, 32, 44, 216, 64, sheet, colour);
    GlyphAt(c, game::kAp + 48, 48, 16, 32, 44, 220, 64, sheet, colour);
    GlyphAt(c, game::kAp + 56, 80, 16, 32, 44, 220, 64, sheet, colour);
    GlyphAt(c, game::kAp + 64, 112, 16, 32, 44, 220, 64, sheet, colour);
    GlyphAt(c, game::kAp + 72, 144, 16, 32, 44, 224, 64, sheet, colour);
  } else {
    GlyphAt(c, game::kAp + 80, 16, 16, 20, 48, 24, 52, sheet, colour);
    GlyphAt(c, game::kAp + 88, 36, 16, 64, 48, 32, 52, sheet, colour);
    GlyphAt(c, game::kAp + 96, 100, 16, 32, 40, 60, 52, sheet, colour);
    GlyphAt(c, game::kAp + 104, 132, 16, 44, 40, 60, 52, sheet, colour);
    TexSetup(c, game::kAp + 112, game::kHudSheet0);
    GlyphAt(c, game::kAp + 120, 24, 51, 24, 8, 184, 238, game::kHudSheet0, colour);
  }
  CallFrom(c, game::kAp + 128, game::kSend);
  for (u32 k = 0; k < 16; k += 4) W32(corners + k, R32(kApFrameCorners + k));
  const u32 x = static_cast<u32>(RS32(record + 16)) * 16, y = static_cast<u32>(RS32(record + 20)) * 8;
  W32(pair, x + (a ? 0x6C50 : 0x6C80));
  W32(pair + 4, y + (a ? 0x7910 : 0x7A18));
  W32(pair + 16, x + (a ? 0x6DD0 : 0x6E00));
  W32(pair + 20, y + (a ? 0x7950 : 0x7A58));
  PutArgs(c, {colour, pair, 0, corners});
  c.gpr[kA2] = R64(game::kHudSheet0);
  CallFrom(c, game::kAp + 136, game::kFrameSprite);
  const i32 n = static_cast<i32>(R32(m + 4) + 3) / 4;
  // game::kApFormat, game::kAmmoFormat: formats
  CallArgs(c, game::kAp + 144, game::kSprintf, {text, game::kApFormat, static_cast<u32>(n)});
  W32(at, 21);
  W32(at + 4, a ? 28 : 20);
  // game::kApNumber, game::kTextRoutine2: number routine words
  CallArgs(c, game::kAp + 152, R32(game::kApNumber), {colour, at, text});
}

// ENEMY AP: the plate of glyphs and the other machine's AP through the number routine at
// 0x3c2970. Frame: the text buffer at +0, the number's position pair at +32.
void F_001164E0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 text = frame.Sp(), at = text + 32;
  const u32 colour = record + 32;
  const u32 m = R32(game::kCurrentPlayer) == 0 ? game::kMachine0 + kMachineStride : game::kMachine0;
  const bool a = PlateStart(c, game::kEnemyAp, colour, m);
  const u32 sheet = a ? game::kHudSheet0 : game::kHudSheet3;
  if (a) {
    GlyphAt(c, game::kEnemyAp + 40, 16, 60, 8, 20, 232, 108, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 48, 24, 76, 64, 4, 140, 144, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 56, 88, 76, 20, 4, 140, 144, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 64, 108, 76, 8, 8, 240, 124, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 72, 116, 80, 52, 4, 140, 144, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 80, 168, 60, 8, 24, 248, 108, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 88, 27, 64, 88, 8, 120, 238, sheet, colour);
  } else {
    GlyphAt(c, game::kEnemyAp + 96, 16, 64, 32, 14, 112, 158, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 104, 48, 64, 24, 14, 120, 158, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 112, 72, 64, 24, 14, 120, 158, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 120, 96, 64, 12, 14, 120, 158, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 128, 108, 54, 40, 24, 0, 132, sheet, colour);
    GlyphAt(c, game::kEnemyAp + 136, 148, 54, 28, 24, 20, 132, sheet, colour);
    TexSetup(c, game::kEnemyAp + 144, game::kHudSheet0);
    GlyphAt(c, game::kEnemyAp + 152, 21, 68, 88, 8, 120, 238, game::kHudSheet0, colour);
  }
  CallFrom(c, game::kEnemyAp + 160, game::kSend);
  const i32 n = static_cast<i32>(R32(m + 4) + 3) / 4;
  CallArgs(c, game::kEnemyAp + 168, game::kSprintf, {text, game::kApFormat, static_cast<u32>(n)});
  W32(at, a ? 120 : 122);
  W32(at + 4, a ? 64 : 60);
  CallArgs(c, game::kEnemyAp + 176, R32(game::kTextRoutine2), {colour, at, text});
}

// ENERGY: the frame glyphs of the layout, then the bar in the element colour with the warning
// level over it, or all of it in the warning colour at or below that level, with the warning beep
// after each fall of more than 800. Frame: the bar's vertex pair at +0.
void F_00116908(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 p = R32(game::kCurrentPlayer), m = CurrentMachine();
  const i32 capacity = RS32(m + 0xB40), energy = RS32(m + 8), warning = RS32(m + 0xB44);
  if (R8(record) == 0) return;
  Frame frame(c, 32);
  const u32 bar = frame.Sp(), colour = record + 32;
  const u32 flags = R16(m + 0x10);
  CallArgs(c, game::kEnergy + 8, game::kCopyQuad, {colour, PlayerColour()});
  BlendPreset(c, game::kEnergy + 16);
  const u32 sheet = RS32(game::kHudVariant) != 0 ? game::kHudSheet0 : game::kHudSheet2;
  CallFrom(c, game::kEnergy + 24, game::kOpenHudPacket);
  BlendInPacket(c, game::kEnergy + 32);
  TexSetup(c, game::kEnergy + 40, sheet);
  if (RS32(game::kHudVariant) != 0) {
    GlyphAt(c, game::kEnergy + 48, 16, 100, 24, 60, 176, 0, sheet, colour);
    GlyphAt(c, game::kEnergy + 56, 16, 160, 24, 40, 176, 20, sheet, colour);
    GlyphAt(c, game::kEnergy + 64, 16, 200, 24, 40, 176, 20, sheet, colour);
    GlyphAt(c, game::kEnergy + 72, 16, 240, 28, 36, 176, 60, sheet, colour);
    GlyphAt(c, game::kEnergy + 80, 16, 276, 28, 20, 176, 76, sheet, colour);
    GlyphAt(c, game::kEnergy + 88, 16, 296, 28, 20, 176, 76, sheet, colour);
    GlyphAt(c, game::kEnergy + 96, 16, 316, 28, 20, 176, 76, sheet, colour);
    GlyphAt(c, game::kEnergy + 104, 16, 336, 28, 20, 176, 76, sheet, colour);
    GlyphAt(c, game::kEnergy + 112, 16, 356, 28, 20, 176, 76, sheet, colour);
    GlyphAt(c, game::kEnergy + 120, 16, 376, 28, 20, 176, 76, sheet, colour);
    GlyphAt(c, game::kEnergy + 128, 16, 396, 28, 36, 176, 76, sheet, colour);
  } else {
    GlyphAt(c, game::kEnergy + 136, 16, 100, 20, 84, 232, 140, sheet, colour);
    GlyphAt(c, game::kEnergy + 144, 16, 184, 20, 64, 232, 156, sheet, colour);
    GlyphAt(c, game::kEnergy + 152, 16, 248, 20, 64, 232, 156, sheet, colour);
    GlyphAt(c, game::kEnergy + 160, 16, 312, 24, 60, 232, 156, sheet, colour);
    GlyphAt(c, game::kEnergy + 168, 16, 372, 24, 32, 232, 192, sheet, colour);
    GlyphAt(c, game::kEnergy + 176, 16, 404, 24, 28, 232, 212, sheet, colour);
  }
  CallFrom(c, game::kEnergy + 184, game::kSend);
  const i32 divisor = capacity != 0 ? capacity : 1;
  const i32 level = (flags & 4) != 0 ? divisor : warning;
  const u32 x = static_cast<u32>(RS32(record + 16)) * 16, y = static_cast<u32>(RS32(record + 20)) * 8;
  auto build_bar = [&] {
    W32(bar, x + 0x6C40);
    W32(bar + 4, y + 0x82E0);
    W32(bar + 16, x + 0x6D00);
    W32(bar + 20, y + 0x7980);
  };
  auto gauge = [&](u32 site, u32 layer_colour, i32 value) {
    PutArgs(c, {layer_colour, bar, 1});
    c.fpr[12] = FloatDiv(FloatFromInt(static_cast<u32>(value)), FloatFromInt(static_cast<u32>(divisor)));
    CallFrom(c, site, game::kGauge);
  };
  // game::kAlarmMarks: s32 per player
  const u32 reference = game::kAlarmMarks + 4 * p;
  build_bar();
  if (level < energy) {
    gauge(game::kEnergy + 192, colour, energy);
    W32(reference, static_cast<u32>(energy));
    build_bar();
    gauge(game::kEnergy + 200, game::kGaugeColour, level);
  } else {
    if (RS32(reference) < energy) W32(reference, static_cast<u32>(energy));
    if (static_cast<i32>(R32(reference) - static_cast<u32>(energy)) > 800) {
      W32(reference, static_cast<u32>(energy));
      PlaySound(c, game::kEnergy + 208, 22);
    }
    gauge(game::kEnergy + 216, game::kGaugeColour, energy);
  }
}

// WEAPON: the chosen slot's bar, name plate, label and numbers, then a list row for every other
// slot but those of kind 5, in slot order after the chosen one. Frame: the text buffer at +0, the
// colour record at +16, the position pair at +32.
void F_00116E30(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 p = R32(game::kCurrentPlayer), m = CurrentMachine();
  const u32 n = R8(m + 0xB30), chosen = R8(m + 0x1D);
  if (n == 0 || R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 text = frame.Sp(), colour = text + 16, at = text + 32;
  BlendPreset(c, game::kWeapon + 8);
  const bool second = RS8(game::kGameMode) == 1 ? R32(game::kModePlayer) != p : p != 0;
  const u32 o = second ? 4 : 0;
  const u32 x = static_cast<u32>(RS32(record + 16)) * 16, y = static_cast<u32>(RS32(record + 20));
  auto put_at = [&](u32 px, u32 py) {
    W32(at, px);
    W32(at + 4, py);
  };
  u32 q = m + 0x8B0 + 128 * chosen;
  CallArgs(c, game::kWeapon + 16, game::kCopyQuad,
           {colour, R16(q + 0x18) != 0 ? game::kChosenColour : game::kColourFixed});
  put_at(x + 0x6C00, 8 * y + 0x7900);
  CallArgs(c, game::kWeapon + 24, game::kWeaponBar, {colour, at, chosen + o});
  put_at(x + 0x7100, 8 * y + 0x7960);
  CallArgs(c, game::kWeapon + 32, game::kNamePlate, {colour, at, chosen});
  put_at(x + 0x7100, 8 * y + 0x7A60);
  const u32 kind = R8(q + 6);
  if (kind == 4 || kind == 5) {
    CallArgs(c, game::kWeapon + 40, game::kSecondLabel, {colour, at, 1});
  } else if (kind == 6) {
    CallArgs(c, game::kWeapon + 48, game::kSecondLabel, {colour, at, 0});
  } else {
    CallArgs(c, game::kWeapon + 56, game::kLabel1139A8, {colour, at, kind});
  }
  CallArgs(c, game::kWeapon + 64, game::kSprintf, {text, game::kAmmoFormat, R16(q + 0x18), R16(q + 0x1A)});
  put_at(516, 196);
  CallArgs(c, game::kWeapon + 72, R32(game::kTextRoutine3), {colour, at, text});
  u32 row = 0;
  for (u32 k = 1; k < n; ++k) {
    const u32 j = (chosen + k) % n;
    q = m + 0x8B0 + 128 * j;
    if (R8(q + 6) == 5) continue;
    CallArgs(c, game::kWeapon + 80, game::kCopyQuad,
             {colour, R16(q + 0x18) != 0 ? game::kListColour : game::kColourFixed});
    put_at(x + 0x6FC0, 8 * (y + 76 + 24 * row) + 0x7900);
    CallArgs(c, game::kWeapon + 88, game::kWeaponBar, {colour, at, 0x10000 | (j + o)});
    CallArgs(c, game::kWeapon + 96, game::kSprintf, {text, game::kAmmoFormat, R16(q + 0x18), R16(q + 0x1A)});
    put_at(552, 222 + 24 * row);
    CallArgs(c, game::kWeapon + 104, R32(game::kTextRoutine4), {colour, at, text});
    ++row;
  }
}

// Sets row a0 of the current player's boost indicator counters to a1 (the same code as 0x1173b8).
void F_00117230(lifted::Context& c) { SetCounter(c, game::kBoostRows); }

// Sets row a0 of the current player's sub-weapon counters to a1.
void F_00117390(lifted::Context& c) { SetCounter(c, game::kSubRows); }

// Sets row a0 of the current player's boost indicator counters to a1.
void F_001173B8(lifted::Context& c) { SetCounter(c, game::kBoostRows); }

// BOOST IND: each shown row of the current player's boost indicator counters, drawn twice, at
// alpha 128 above a count of 7 and 16 per count below. Frame: the grey record at +0, the position
// pair at +16.
void F_00117258(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 32);
  const StripPasses strips{record, frame.Sp(), frame.Sp() + 16, game::kBoostRow};
  u32 p = R32(game::kCurrentPlayer);
  for (u32 j = 0; j < 8; ++j) {
    const i32 n = RS16(game::kBoostRows + kCounterBlock * p + 2 * j);
    if (n != 0) strips.Draw(c, game::kBoostInd + 8, j, n > 7 ? 128 : static_cast<u32>(n) * 16);
    p = R32(game::kCurrentPlayer);
  }
}

// SUB WEAPON: each shown row of the current player's sub-weapon counters, drawn twice with the
// alpha of the 64-frame pulse. Frame: the grey record at +0, the position pair at +16.
void F_001173E0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 32);
  const StripPasses strips{record, frame.Sp(), frame.Sp() + 16, game::kSubRow};
  const u32 p = R32(game::kCurrentPlayer);
  for (u32 j = 0; j < 6; ++j) {
    if (RS16(game::kSubRows + kCounterBlock * p + 2 * j) == 0) continue;
    const u32 sine = R32(game::kSineTable + 4 * ((R32(game::kFrameCounter) & 63) * 64));
    strips.Draw(c, game::kSubWeapon + 8, j, IntFromFloat(generated::FloatMul(FloatAdd(sine, kF1), kF64)));
  }
}

// AREA WARN: while the flag says the player is out of the mission area, the beep at an interval
// by the depth past the nearest passed face of the area box and the red pulse; dim otherwise; the
// label twice in one packet. Frame: the grey record at +0, the copied corners U, L, OU, OL and the
// position P at +16, +32, +48, +64, +80.
void F_00117550(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 96);
  const u32 grey = frame.Sp(), up = grey + 16, low = grey + 32, outer_up = grey + 48, outer_low = grey + 64;
  const u32 pos = grey + 80;
  if (R8(record + 1) != 0) {
    const u32 p = R32(game::kCurrentPlayer);
    // game::kStageData: u32: the stage data block
    // game::kCopyQuadword: the same code as 0x276450
    CallArgs(c, game::kAreaWarn + 8, game::kCopyQuadword, {up, R32(game::kStageData) + 368});
    CallArgs(c, game::kAreaWarn + 16, game::kCopyQuadword, {low, R32(game::kStageData) + 384});
    CallArgs(c, game::kAreaWarn + 24, game::kCopyQuadword, {outer_up, R32(game::kStageData) + 400});
    CallArgs(c, game::kAreaWarn + 32, game::kCopyQuadword, {outer_low, R32(game::kStageData) + 416});
    CallArgs(c, game::kAreaWarn + 40, game::kCopyQuadword, {pos, 0x2C2B10 + 384 * p});
    auto value = [](u32 a) { return generated::FloatValue(R32(a)); };
    u32 depth = R32(kStartDepth), band = 0;
    bool passed = false;
    for (u32 k = 0; k < 12; k += 4) {
      if (value(pos + k) > value(up + k)) {
        const u32 e = generated::FloatSub(R32(pos + k), R32(up + k));
        if (FloatBelow(e, depth)) {
          depth = e;
          band = generated::FloatSub(R32(outer_up + k), R32(up + k));
          passed = true;
        }
      }
    }
    for (u32 k = 0; k < 12; k += 4) {
      if (value(low + k) > value(pos + k)) {
        const u32 e = generated::FloatSub(R32(low + k), R32(pos + k));
        if (FloatBelow(e, depth)) {
          depth = e;
          band = generated::FloatSub(R32(low + k), R32(outer_low + k));
          passed = true;
        }
      }
    }
    // With no face passed the band is never set: that frame takes the interval at the face, 64.
    i32 interval = 64;
    if (passed) {
      const u32 q = FloatDiv(generated::FloatMul(generated::FloatMul(kF64, depth), depth),
                             generated::FloatMul(band, band));
      interval = static_cast<i32>(68u - IntFromFloat(q));
      if (interval >= 65) {
        interval = 64;
      } else if (interval < 6) {
        interval = 6;
      }
    }
    // game::kBeepTimes: u32 per player
    const u32 f = R32(game::kFrameCounter), beep = game::kBeepTimes + 4 * p;
    if (f - R32(beep) >= static_cast<u32>(interval)) {
      W32(beep, f);
      CallArgs(c, game::kAreaWarn + 48, game::kSound, {21, kBeepParameter});
    }
    WarningPulse(record, grey);
  } else {
    DimLabel(record, grey);
  }
  GreyRgb(grey);
  TwoPassLabel(c, game::kAreaWarn + 56, record, grey, 458, 58, 50, 22, 168, 176);
}

// WARN BOX: the red pulse while the other machine's first lock-on entry holds a target with flag
// bit 0x2, dim otherwise; the label twice in one packet. Frame: the grey record at +0.
void F_00117938(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 16);
  const u32 grey = frame.Sp();
  const u32 m = R32(game::kCurrentPlayer) == 0 ? game::kMachine0 + kMachineStride : game::kMachine0;
  if (R32(m + 0x130) != 0 && (R16(m + 0x13E) & 2) != 0) {
    WarningPulse(record, grey);
  } else {
    DimLabel(record, grey);
  }
  GreyRgb(grey);
  TwoPassLabel(c, game::kWarnBox + 8, record, grey, 458, 86, 50, 16, 168, 200);
}

// EXTENSION: the label and the extension's uses left through the number routine at 0x3c297c (or
// the mark when it has no use count), bright while the flag is set; the shadow pass of both, then
// the colour pass. Frame: the grey record at +0, the number's position pair at +16, the text
// buffer at +32.
void F_00117B30(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 128);
  const u32 grey = frame.Sp(), at = grey + 16, text = grey + 32, colour = record + 32;
  const u32 m = CurrentMachine();
  if (R8(record + 1) != 0) {
    W32(record + 32, 255);
    W32(record + 44, 128);
    W32(grey + 12, 128);
  } else {
    DimLabel(record, grey);
  }
  GreyRgb(grey);
  CallFrom(c, game::kExtension + 8, game::kOpenHudPacket);
  ShadowInPacket(c, game::kExtension + 16);
  TexSetup(c, game::kExtension + 24, game::kHudSheet2);
  GlyphAt(c, game::kExtension + 32, 448, 16, 64, 36, 168, 140, game::kHudSheet2, grey);
  CallFrom(c, game::kExtension + 40, game::kSend);
  auto count_or_mark = [&](u32 site, u32 with, bool format) {
    if (R16(m + 0xACA) != 0) {
      if (format) CallArgs(c, site, game::kSprintf, {text, game::kExtFormat, R16(m + 0xAC8)});
      W32(at, 473);
      W32(at + 4, 41);
      CallArgs(c, site + 8, R32(kExtensionNumber), {with, at, text});
    } else {
      CallFrom(c, site + 16, game::kOpenHudPacket);
      GlyphAt(c, site + 24, 489, 41, 20, 10, 120, 128, game::kHudSheet2, with);
      CallFrom(c, site + 32, game::kSend);
    }
  };
  count_or_mark(game::kExtension + 48, grey, true);
  CallFrom(c, game::kExtension + 88, game::kOpenHudPacket);
  ColourInPacket(c, game::kExtension + 96);
  GlyphAt(c, game::kExtension + 104, 448, 16, 64, 36, 168, 140, game::kHudSheet2, colour);
  CallFrom(c, game::kExtension + 112, game::kSend);
  count_or_mark(game::kExtension + 120, colour, false);
}

// TIMER: seconds then minutes of the mission timer through the number routine at 0x3c296c, the
// separator and the labels of each design; the timer runs down by one while the mission runs.
// Frame: the text buffer at +0, the number's position pair at +32.
void F_00117D80(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 text = frame.Sp(), at = text + 32, colour = record + 32;
  const i32 t = RS32(game::kTimerWord);
  u32 minutes = 0, seconds = 0;
  if (t >= 0) {
    minutes = static_cast<u32>(t / 3600);
    seconds = static_cast<u32>((t / 60) % 60);
    if (t != 0 && R8(game::kFreshInputByte) != 0) W32(game::kTimerWord, static_cast<u32>(t - 1));
  }
  CallArgs(c, game::kHudTimer + 8, game::kCopyQuad, {colour, PlayerColour()});
  BlendPreset(c, game::kHudTimer + 16);
  CallArgs(c, game::kHudTimer + 24, game::kSprintf, {text, game::kTimeFormat, seconds});
  W32(at, 324);
  W32(at + 4, 40);
  CallArgs(c, game::kHudTimer + 32, R32(game::kTimerNumber), {colour, at, text});
  CallArgs(c, game::kHudTimer + 40, game::kSprintf, {text, game::kTimeFormat, minutes});
  W32(at, 262);
  W32(at + 4, 40);
  CallArgs(c, game::kHudTimer + 48, R32(game::kTimerNumber), {colour, at, text});
  CallFrom(c, game::kHudTimer + 56, game::kOpenHudPacket);
  GlyphAt(c, game::kHudTimer + 64, 318, 40, 4, 20, 252, 236, game::kHudSheet0, colour);
  GlyphAt(c, game::kHudTimer + 72, 280, 63, 80, 8, 80, 248, game::kHudSheet0, colour);
  if (RS32(game::kHudVariant) != 0) {
    GlyphAt(c, game::kHudTimer + 80, 252, 58, 28, 12, 136, 112, game::kHudSheet0, colour);
    GlyphAt(c, game::kHudTimer + 88, 360, 58, 28, 12, 164, 112, game::kHudSheet0, colour);
  } else {
    // game::kHudSheet1: TEX0 value
    TexSetup(c, game::kHudTimer + 96, game::kHudSheet1);
    GlyphAt(c, game::kHudTimer + 104, 260, 62, 20, 8, 236, 60, game::kHudSheet1, colour);
    GlyphAt(c, game::kHudTimer + 112, 360, 62, 20, 8, 236, 52, game::kHudSheet1, colour);
  }
  CallFrom(c, game::kHudTimer + 120, game::kSend);
}

namespace {

// What tells HEAT and OVERBOOST apart.
struct HeatDesign {
  u32 label_sheet;
  i32 label_x[2], label_w[2], label_v[2];  // [0] variant word not 0, [1] variant word 0
  u32 label_y, label_h, label_u;
  bool second_setup;
  u32 mark_x[3], mark_y[3];
  u32 number_word, number_x, number_y;
  u32 cx0, cy0, cx1[2], cy1, divisor;
};

// The heat value of machine m as a number capped at 999 and a gauge bar, with the label and the
// three marks. Frame: the text buffer at +0, the position pair, later the bar's vertex pair, at +32.
void HeatElement(Context& c, u32 entry, u32 m, const HeatDesign& d) {
  const u32 record = Lo(c, kA0);
  const i32 value = static_cast<i32>(IntFromFloat(R32(m + 0xA0)));
  if (R8(record) == 0) return;
  Frame frame(c, 64);
  const u32 text = frame.Sp(), pv = text + 32, colour = record + 32;
  CallArgs(c, entry + 8, game::kCopyQuad, {colour, PlayerColour()});
  CallFrom(c, entry + 16, game::kOpenHudPacket);
  BlendInPacket(c, entry + 24);
  TexSetup(c, entry + 32, d.label_sheet);
  const int b = RS32(game::kHudVariant) != 0 ? 0 : 1;
  GlyphAt(c, entry + 40 + 8 * static_cast<u32>(b), static_cast<u32>(d.label_x[b]), d.label_y,
          static_cast<u32>(d.label_w[b]), d.label_h, d.label_u, static_cast<u32>(d.label_v[b]), d.label_sheet, colour);
  if (d.second_setup) TexSetup(c, entry + 56, game::kHudSheet0);
  GlyphAt(c, entry + 64, d.mark_x[0], d.mark_y[0], 4, 4, 252, 232, game::kHudSheet0, colour);
  GlyphAt(c, entry + 72, d.mark_x[1], d.mark_y[1], 8, 8, 232, 248, game::kHudSheet0, colour);
  GlyphAt(c, entry + 80, d.mark_x[2], d.mark_y[2], 8, 8, 224, 248, game::kHudSheet0, colour);
  CallFrom(c, entry + 88, game::kSend);
  const u32 shown = static_cast<u32>(value < 1000 ? value : 999);
  CallArgs(c, entry + 96, game::kSprintf, {text, game::kExtFormat, shown});
  W32(pv, d.number_x);
  W32(pv + 4, d.number_y);
  CallArgs(c, entry + 104, R32(d.number_word), {colour, pv, text});
  const u32 x = static_cast<u32>(RS32(record + 16)) * 16, y = static_cast<u32>(RS32(record + 20)) * 8;
  W32(pv, x + d.cx0);
  W32(pv + 4, y + d.cy0);
  W32(pv + 16, x + d.cx1[RS32(game::kHudVariant) != 0 ? 0 : 1]);
  W32(pv + 20, y + d.cy1);
  PutArgs(c, {colour, pv, 0});
  c.fpr[12] = FloatDiv(FloatFromInt(shown), R32(d.divisor));
  CallFrom(c, entry + 112, game::kGauge);
}

}  // namespace

// HEAT: the current player's own machine's heat value.
void F_00118050(lifted::Context& c) {
  constexpr HeatDesign kHeat{game::kHudSheet1, {461, 462}, {108, 108}, {116, 104}, 420, 12, 128, true,
                             {620, 572, 452}, {421, 422, 422}, game::kTextRoutine3, 584, 422,
                             27696, 31440, {29296, 29296}, 31504, kHeatDivisor};
  HeatElement(c, 0x00118050, CurrentMachine(), kHeat);
}

// OVERBOOST: the other machine's heat value.
void F_001182E0(lifted::Context& c) {
  constexpr HeatDesign kOverboost{game::kHudSheet0, {292, 292}, {108, 112}, {120, 112}, 368, 8, 24, false,
                                  {439, 404, 280}, {367, 368, 368}, game::kTextRoutine4, 416, 368,
                                  27840, 31000, {29440, 29504}, 31032, kOverboostDivisor};
  HeatElement(c, 0x001182E0, R32(game::kCurrentPlayer) == 0 ? game::kMachine0 + kMachineStride : game::kMachine0,
              kOverboost);
}

// ARENA BAR: each design's frame, then the other machine's slots from its chosen one, each but
// kind 5 with bar, count and figure mark; design B's marks go through the table at 0x433860.
// Per-instruction form (see the opening comment). Frame: the text buffer at +0, colour record A
// at +16, the neutral record at +32, colour record B at +48, the position pair at +64.
void F_00118568(lifted::Context& c) {
  constexpr u32 kE = game::kArenaBar;
  StretchEntry stretch;
  stretch.Charge(c, kE, game::kArenaCase0);
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  const u32 p = R32(game::kCurrentPlayer);
  const u32 m = p != 0 ? game::kMachine0 : game::kMachine0 + kMachineStride;
  const u32 chosen = R8(m + 0x1D), n = R8(m + 0xB30);
  if (n == 0) return;
  Frame frame(c, 80);
  const u32 text = frame.Sp(), colour_a = text + 16, neutral = text + 32, colour_b = text + 48, at = text + 64;
  const u32 colour = record + 32;
  const u32 sheet = RS32(game::kHudVariant) != 0 ? game::kHudSheet1 : game::kHudSheet3;
  auto option = [](u32 bit) {
    return (R32(game::kOptionWord + kPlayerPartStride * R32(game::kModePlayer)) & bit) != 0;
  };
  auto glyph = [&](u32 site, u32 x, u32 y, u32 w, u32 h, u32 u, u32 v) {
    GlyphAt(c, site, x, y, w, h, u, v, sheet, colour);
  };
  CallFrom(c, kE + 8, game::kOpenHudPacket);
  BlendInPacket(c, kE + 16);
  TexSetup(c, kE + 24, sheet);
  CallArgs(c, kE + 32, game::kCopyQuad, {colour, PlayerColour()});
  if (RS32(game::kHudVariant) != 0) {
    if (option(0x8)) {
      glyph(kE + 40, 272, 380, 24, 52, 228, 0);
      ScaledGlyphAt(c, kE + 48, 296, 380, 120, 52, 232, 0, 251, 52, R64(sheet), colour);
      glyph(kE + 56, 416, 380, 4, 52, 232, 0);
      glyph(kE + 64, 420, 380, 24, 52, 232, 0);
    }
    if (option(0x1)) {
      glyph(kE + 72, 200, 356, 28, 76, 176, 180);
      glyph(kE + 80, 228, 356, 16, 76, 188, 180);
      glyph(kE + 88, 244, 356, 8, 76, 188, 180);
      glyph(kE + 96, 252, 356, 24, 76, 188, 180);
    }
  } else {
    if (option(0x8)) {
      glyph(kE + 104, 260, 380, 48, 52, 48, 104);
      glyph(kE + 112, 308, 380, 32, 52, 64, 104);
      glyph(kE + 120, 340, 380, 32, 52, 64, 104);
      glyph(kE + 128, 372, 380, 32, 52, 64, 104);
      glyph(kE + 136, 404, 380, 40, 52, 64, 104);
    }
    if (option(0x1)) {
      TexSetup(c, kE + 144, game::kHudSheet0);
      GlyphAt(c, kE + 152, 208, 354, 28, 28, 216, 196, game::kHudSheet0, colour);
      GlyphAt(c, kE + 160, 248, 354, 28, 28, 216, 196, game::kHudSheet0, colour);
      GlyphAt(c, kE + 168, 228, 376, 28, 28, 216, 196, game::kHudSheet0, colour);
      GlyphAt(c, kE + 176, 208, 398, 28, 28, 216, 196, game::kHudSheet0, colour);
    }
  }
  CallFrom(c, kE + 184, game::kSend);

  const u32 o = (RS8(game::kGameMode) == 1 ? R32(game::kModePlayer) == p : p == 0) ? 4 : 0;
  const u32 x = static_cast<u32>(RS32(record + 16)) * 16, y = static_cast<u32>(RS32(record + 20));
  auto slot = [m, n, chosen](u32 i) { return m + 0x8B0 + 128 * ((chosen + i) % n); };
  auto slot_colour = [](u32 q, u32 i) {
    return R16(q + 0x18) == 0 ? game::kColourFixed : i == 0 ? game::kChosenColour : game::kListColour;
  };
  // The bar, the count and the number routine of list row r for slot j.
  auto list_row = [&](u32 site, u32 q, u32 j, u32 r) {
    W32(at, x + 0x7080);
    W32(at + 4, 8 * (y + 28 + 12 * r) + 0x7900);
    CallArgs(c, site, game::kWeaponBar, {colour_a, at, 0x10000 | (j + o)});
    CallArgs(c, site + 8, game::kSprintf, {text, kArenaFormat, R16(q + 0x18)});
    W32(at, 408);
    W32(at + 4, 384 + 12 * r);
    CallArgs(c, site + 16, R32(game::kTextRoutine4), {colour_a, at, text});
  };
  // The kind remapped for the marks: 4 is 1 with the double flag, 6 is 0.
  auto remap = [](u32 q, bool& twice) {
    const u32 kind = R8(q + 6);
    twice = kind == 4;
    return kind == 4 ? 1 : kind == 6 ? 0 : kind;
  };

  if (RS32(game::kHudVariant) != 0) {
    CallFrom(c, kE + 192, game::kOpenHudPacket);
    TexSetup(c, kE + 200, game::kHudSheet0);
    if (option(0x1)) GlyphAt(c, kE + 208, 216, 365, 50, 60, 206, 0, game::kHudSheet0, colour);
    CallFrom(c, kE + 216, game::kSend);
    u32 r = 0;
    for (u32 i = 0; i < n; ++i) {
      if (i > 0) lifted::LoopHead(c, kE);
      const u32 q = slot(i);
      if (R8(q + 6) == 5) continue;
      CallArgs(c, kE + 224, game::kCopyQuad, {colour_a, slot_colour(q, i)});
      CallArgs(c, kE + 232, game::kCopyQuad, {colour_b, slot_colour(q, i)});
      bool twice = false;
      const u32 kind = remap(q, twice);
      if (option(0x8)) list_row(kE + 240, q, (chosen + i) % n, r);
      if (option(0x1)) {
        auto mark = [&](u32 site, u32 mx, u32 my, u32 w, u32 h, u32 u, u32 v) {
          CallFrom(c, site, game::kOpenHudPacket);
          GlyphAt(c, site + 8, mx, my, w, h, u, v, game::kHudSheet0, colour_b);
          CallFrom(c, site + 16, game::kSend);
        };
        if (kind == 0) {
          mark(kE + 264, 208, 388, 12, 40, 204, 64);
        } else if (kind == 1) {
          mark(kE + 288, 249, 363, 8, 6, 248, 196);
          if (twice) mark(kE + 312, 225, 363, 8, 6, 248, 196);
        } else if (kind == 2) {
          mark(kE + 336, 225, 363, 8, 6, 248, 196);
        } else if (kind == 3) {
          mark(kE + 360, 237, 376, 8, 6, 248, 196);
        }
      }
      ++r;
    }
    return;
  }

  StoreFourWords(neutral, 128, 128, 128, 128);
  if (option(0x8)) {
    u32 r = 0;
    for (u32 i = 0; i < n; ++i) {
      if (i > 0) lifted::LoopHead(c, kE);
      const u32 q = slot(i);
      if (R8(q + 6) == 5) continue;
      CallArgs(c, kE + 384, game::kCopyQuad, {colour_a, slot_colour(q, i)});
      list_row(kE + 392, q, (chosen + i) % n, r);
      ++r;
    }
  }
  if (!option(0x1)) return;
  CallFrom(c, kE + 416, game::kOpenHudPacket);
  TexSetup(c, kE + 424, game::kHudSheet1);
  // A mark's pair from its case body: shadow pass in the neutral record, colour pass in record B.
  auto pair = [&](u32 body, u32 mx, u32 my, u32 u, u32 v) {
    ShadowInPacket(c, body + 8);
    GlyphAt(c, body + 16, mx, my, 20, 20, u, v, game::kHudSheet0, neutral);
    ColourInPacket(c, body + 24);
    GlyphAt(c, body + 32, mx, my, 20, 20, u, v, game::kHudSheet0, colour_b);
  };
  for (u32 i = 0; i < n; ++i) {
    if (i > 0) lifted::LoopHead(c, kE);
    const u32 q = slot(i);
    if (R8(q + 6) == 5) continue;
    CallArgs(c, kE + 432, game::kCopyQuad, {colour_a, slot_colour(q, i)});
    CallArgs(c, kE + 440, game::kCopyQuad, {colour_b, slot_colour(q, i)});
    bool twice = false;
    const u32 kind = remap(q, twice);
    if (kind >= 6) continue;
    const u32 t = R32(kMarkTable + 4 * kind);
    if (lifted::EntryIndex(t, kE) >= (game::kStatusElement - kE) / 4) {
      frame.Leave();
      lifted::TailCall(c, t);
      return;
    }
    switch (t) {
      case game::kArenaCase0:
        stretch.Charge(c, game::kArenaCase0, game::kArenaCase1);
        pair(game::kArenaCase0, 212, 402, 20, 148);
        break;
      case game::kArenaCase1:
        stretch.Charge(c, game::kArenaCase1, game::kArenaCase2);
        pair(game::kArenaCase1, 252, 358, 0, 128);
        if (twice) {
          stretch.Charge(c, game::kArenaCase2, game::kArenaCase3);
          pair(game::kArenaCase2, 212, 358, 20, 128);
        }
        break;
      case game::kArenaCase2:
        stretch.Charge(c, game::kArenaCase2, game::kArenaCase3);
        pair(game::kArenaCase2, 212, 358, 20, 128);
        break;
      case game::kArenaCase3:
        stretch.Charge(c, game::kArenaCase3, game::kStatusElement);
        pair(game::kArenaCase3, 232, 380, 0, 148);
        break;
      default:
        lifted::UnknownEntry(kE, t);
    }
  }
  CallFrom(c, kE + 448, game::kSend);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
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
    {0x00115250, F_00115250, nullptr, 416},
    {0x001153F0, F_001153F0, nullptr, 112},
    {0x00115460, F_00115460, nullptr, 760},
    {0x00115758, F_00115758, nullptr, 104},
    {0x001157C0, F_001157C0, nullptr, 496},
    {0x001159B0, F_001159B0, nullptr, 576},
    {0x00115BF0, F_00115BF0, nullptr, 152},
    {0x00115C88, F_00115C88, nullptr, 8},
    {0x00115C90, F_00115C90, nullptr, 24},
    {0x00115CA8, F_00115CA8, nullptr, 1080},
    {0x001160E0, F_001160E0, nullptr, 1024},
    {0x001164E0, F_001164E0, nullptr, 1064},
    {0x00116908, F_00116908, nullptr, 1320},
    {0x00116E30, F_00116E30, nullptr, 1024},
    {0x00117230, F_00117230, nullptr, 40},
    {0x00117258, F_00117258, nullptr, 312},
    {0x00117390, F_00117390, nullptr, 40},
    {0x001173B8, F_001173B8, nullptr, 40},
    {0x001173E0, F_001173E0, nullptr, 368},
    {0x00117550, F_00117550, nullptr, 1000},
    {0x00117938, F_00117938, nullptr, 504},
    {0x00117B30, F_00117B30, nullptr, 592},
    {0x00117D80, F_00117D80, nullptr, 720},
    {0x00118050, F_00118050, nullptr, 656},
    {0x001182E0, F_001182E0, nullptr, 648},
    {0x00118568, F_00118568, nullptr, 3792},
};
// clang-format on
