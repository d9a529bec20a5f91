// The game's GS presets, screen fills, matrices, draw list and VU0 mesh renderers (guest
// 0x10f1a0-0x112e87), translated: the preset GS register packets (the frame preset and its twin,
// the single-register set-ups for alpha blending, pixel test, depth buffer, texture alpha, fog
// colour, texture filtering, mipmap bases and texture flush, the split-screen and full-width
// presets), the full-screen fill, fade, letterbox bands, line and corner marker, the sends of the
// fixed VIF1 set-up chains, the part and object matrix builders with their angle reduction and the
// scale-free copy of a lighting pair, the object matrix with scale and the direction transform
// (both working in the scratchpad's first 64 bytes), the VU1 mesh block writer and the two empty
// routines, the draw-list object matrices of the four orientation kinds, and the model draw list's
// matrix pass, depth sort (a Shell sort that moves entries and matrices together) and two-group
// render, the object lighting matrix pair (blended or copied, scale divided out) and the part
// light rotation, the bounding-sphere visibility test, the three HUD texture sheet loaders, and the
// pause picture save and restore, the two full-screen blend passes, the part-address passes with
// the near/far model choice, and the projected terrain decal renderer.
//
// How these functions are written:
//  - The presets take their arguments as whole 64-bit registers and OR them into the register value
//    unmasked; a context argument selects the context-1 register only when it equals 1.
//  - Every preset rewrites its whole packet at its fixed guest address, then jumps into the PATH3
//    send routine (a tail call: ra stays the caller's).
//  - The fills build their colour record and their two vertex records back to back at the
//    bottom of a 64-byte frame (colour at sp + 0, vertices at sp + 16 and sp + 32).
//  - The pause picture copies charge their two loops (columns, then rows) at entry + 16 and
//    entry + 24 on every arrival.
//  - The blend passes poll D2_CHCR until STR clears, each pass a loop head at entry + 24.
//  - The decal renderer charges its known loop heads on every arrival (parts, selection,
//    projection, texture coordinates, strips and strip vertices of the small and the large case,
//    next part); its small-case strip-vertex loop goes through lifted::LoopHead like the others. It
//    stops its selection at 4096 vertices, where the selected-vertex list ends.
//  - The chain sends poll D1_CHCR until STR clears; the poll's head is not named, so every pass
//    is charged one unit at the routine's entry.
//  - The part and object builders keep their frames as the game lays them out (s0 +0, s1 +16, ra
//    +32, f20 +48, f21 +56; the lighting-pair copy s0, s1, s2, ra at +0, +16, +32, +48; the scaled
//    builder its scratch matrix at +0 and f20, f21 at +144, +152), since the object builder's axis
//    path is also an entry of its own that finishes on that frame. Each angle is reduced with the
//    routine's constant pair read from the game's data, by the EE single-precision primitives.
//  - The lighting routines do their VU0 macro operations (VMUL, VADD, VMULA, VMADDA, VMADD with
//    their broadcasts and lane masks) through lifted::Cop2Slow, in the guest's order of
//    operations.
//  - The VU1 mesh block writer builds its six template quadwords at the bottom of a 96-byte frame
//    (T0 at sp + 0 ... T5 at sp + 80) and copies them out; what a template word held before the
//    routine first computes it in the call (the first part's header) is what the frame held.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- routines of other slices ----

// ---- preset packets ----

constexpr u64 kRegClamp1 = 0x08, kRegTex1_1 = 0x14, kRegTex1_2 = 0x15, kRegXyoffset1 = 0x18, kRegXyoffset2 = 0x19,
              kRegMiptbp1_1 = 0x34, kRegMiptbp1_2 = 0x35, kRegTexa = 0x3B, kRegFogcol = 0x3D, kRegTexflush = 0x3F,
              kRegScissor1 = 0x40, kRegScissor2 = 0x41, kRegAlpha1 = 0x42, kRegAlpha2 = 0x43, kRegTest1 = 0x47,
              kRegTest2 = 0x48, kRegPabe = 0x49, kRegZbuf1 = 0x4E, kRegZbuf2 = 0x4F;

// The GIF tag of a preset packet: NLOOP n, EOP, PRE with PRIM 0, PACKED, one register A+D.
void PresetTag(u32 packet, u32 n) {
  W32(packet + 0, 0x8000 + n);
  W32(packet + 4, 0x10004000);
  W32(packet + 8, 0x0000000E);
  W32(packet + 12, 0);
}
// A+D quadword i (1 ...) of a packet.
void PresetReg(u32 packet, u32 i, u64 value, u64 reg) {
  W64(packet + 16 * i, value);
  W64(packet + 16 * i + 8, reg);
}
// The jump into the PATH3 send with the packet and its quadword count.
void SendPreset(Context& c, u32 packet, u32 quadwords) {
  Set(c, kA0, packet);
  Set(c, kA1, quadwords);
  // game::kSendMain: GIF packet from main memory over PATH3
  lifted::TailCall(c, game::kSendMain);
}
// The seven quadwords of the frame preset, as the split-screen preset repeats them.
void FramePresetRegs(u32 packet) {
  PresetReg(packet, 1, 0, kRegPabe);
  PresetReg(packet, 2, 0x0A, kRegAlpha1);
  PresetReg(packet, 3, 0, kRegPabe);
  PresetReg(packet, 4, 0x44, kRegAlpha2);
  PresetReg(packet, 5, 0x7000F, kRegTest1);
  PresetReg(packet, 6, 0x70FF5, kRegTest2);
  PresetReg(packet, 7, 0, kRegClamp1);
}
// OFY of the XYOFFSET values: 0x7900, or 0x7908 on fields with the extra half line.
u64 OffsetY() { return (R32(game::kParity) != 0 ? u64{1} << 35 : 0) | 0x790000000000ull; }

// ---- screen fills ----

constexpr u32 kFillFrame = 64;
constexpr u32 kSprite1 = 0x20034000, kSprite2 = 0x21034000, kBlendSprite2 = 0x21234000, kBlendLine1 = 0x2020C000;

void PutVertex(u32 at, u32 x, u32 y, u32 z) {
  W32(at + 0, x);
  W32(at + 4, y);
  W32(at + 8, z);
  W32(at + 12, 0);
}
void Primitive(Context& c, u32 site, u32 routine, u32 base, u32 word) {
  Set(c, kA0, base);
  Set(c, kA1, base + 16);
  Set(c, kA2, word);
  CallFrom(c, site, routine);
}
void Sync(Context& c, u32 site) {
  Set(c, kA0, 0);
  Set(c, kA1, 0);
  // game::kSync: waits until the GS paths are idle
  CallFrom(c, site, game::kSync);
}

// ---- VIF1 set-up chains ----

constexpr u32 kD1Chcr = 0x10009000;

// Sends one chain from the site `site` on and waits until VIF1's channel has walked it: the
// lookup at site, the send at site + 8; each pass of the poll is charged one unit at the
// routine's entry.
void SendChain(Context& c, u32 entry, u32 site, u32 chain) {
  Set(c, kA0, 1);
  // game::kChannel: DMA channel register block by number
  CallFrom(c, site, game::kChannel);
  const u32 block = Lo(c, kV0);
  W32(block, R32(block) | 0x40);
  Set(c, kA0, block);
  Set(c, kA1, chain);
  // game::kChainSend: starts a source chain on a channel
  CallFrom(c, site + 8, game::kChainSend);
  for (;;) {
    lifted::LoopHead(c, entry);
    if ((R32(kD1Chcr) & 0x100) == 0) break;
  }
}

// ---- model draw list ----

// ---- lighting matrices ----

// VU0 macro words: COP2, the destination lanes, ft, fs, fd and the operation.
constexpr u32 kXyzw = 0xF, kXyz = 0xE;
constexpr u32 Vop(u32 lanes, u32 ft, u32 fs, u32 fd, u32 funct) {
  return 0x4A000000 | lanes << 21 | ft << 16 | fs << 11 | fd << 6 | funct;
}
constexpr u32 VmulX(u32 lanes, u32 fd, u32 fs, u32 ft) { return Vop(lanes, ft, fs, fd, 0x18); }
constexpr u32 Vadd(u32 lanes, u32 fd, u32 fs, u32 ft) { return Vop(lanes, ft, fs, fd, 0x28); }
constexpr u32 VmaddZ(u32 lanes, u32 fd, u32 fs, u32 ft) { return Vop(lanes, ft, fs, fd, 0x0A); }
constexpr u32 VmulaX(u32 lanes, u32 fs, u32 ft) { return Vop(lanes, ft, fs, 6, 0x3C); }
constexpr u32 VmaddaY(u32 lanes, u32 fs, u32 ft) { return Vop(lanes, ft, fs, 2, 0x3D); }
constexpr u32 VmaddaZ(u32 lanes, u32 fs, u32 ft) { return Vop(lanes, ft, fs, 2, 0x3E); }
constexpr u32 VmaddW(u32 lanes, u32 fd, u32 fs, u32 ft) { return Vop(lanes, ft, fs, fd, 0x0B); }
constexpr u32 VmulQ(u32 lanes, u32 fd, u32 fs) { return Vop(lanes, 0, fs, fd, 0x1C); }
constexpr u32 kVdivQ16 = 0x4BF003BC;    // VDIV Q = vf0.w / vf16.w
constexpr u32 kVftoi4_16 = 0x4BF0D17D;  // VFTOI4 vf16 = vf26 x 16 as integers
// vf[to] = the row vector vf[from] x the matrix in vf[m] .. vf[m + 3] (VMULAx, VMADDAy, VMADDAz,
// VMADDw, all four lanes).
void VectorTimes(Context& c, unsigned to, unsigned from, unsigned m) {
  lifted::Cop2Slow(c, VmulaX(kXyzw, m, from));
  lifted::Cop2Slow(c, VmaddaY(kXyzw, m + 1, from));
  lifted::Cop2Slow(c, VmaddaZ(kXyzw, m + 2, from));
  lifted::Cop2Slow(c, VmaddW(kXyzw, to, m + 3, from));
}


// The four rows at a times vf21.x plus the four rows at b times vf22.x, stored at to after all
// four sums are formed.
void BlendMatrix(Context& c, u32 to, u32 a, u32 b) {
  for (unsigned r = 0; r < 4; ++r) {
    LoadVf(c, 1 + r, a + 16 * r);
    LoadVf(c, 5 + r, b + 16 * r);
  }
  for (unsigned r = 0; r < 4; ++r) {
    lifted::Cop2Slow(c, VmulX(kXyzw, 1 + r, 1 + r, 21));
    lifted::Cop2Slow(c, VmulX(kXyzw, 5 + r, 5 + r, 22));
    lifted::Cop2Slow(c, Vadd(kXyzw, 10 + r, 1 + r, 5 + r));
  }
  for (unsigned r = 0; r < 4; ++r) StoreVf(c, 10 + r, to + 16 * r);
}

// ---- VU1 mesh blocks ----

constexpr u32 kMeshFrame = 96;

// ---- matrix builders ----

// The angle reduction with the pair C1 (f21) and C2 (f20): f12 = ((s - C2 n) - C1) with s = a + C1
// and n = s / C2 truncated toward zero.
void ReduceValue(Context& c, u32 angle) { c.fpr[12] = ReduceAngle(angle, c.fpr[21], c.fpr[20]); }
void Reduce(Context& c, u32 angle_address) { ReduceValue(c, R32(angle_address)); }
// Loads the reduction pair at c1_address (C1) and c1_address + 4 (C2) into f21 and f20.
void LoadPair(Context& c, u32 c1_address) {
  c.fpr[21] = R32(c1_address);
  c.fpr[20] = R32(c1_address + 4);
}
void Args3(Context& c, u32 a0, u32 a1, u32 a2) {
  Set(c, kA0, a0);
  Set(c, kA1, a1);
  Set(c, kA2, a2);
}
// A rotation call: destination = source x R(f12).
void Rotate(Context& c, u32 site, u32 routine, u32 destination, u32 source) {
  Args3(c, destination, source, 0);
  CallFrom(c, site, routine);
}
// The saves of the 64-byte frame of the part and object builders: s0 +0, s1 +16, ra +32, f20 +48,
// f21 +56.
void SaveBuilderFrame(Context& c, u32 sp) {
  W64(sp + 0, c.gpr[lifted::kS0]);
  W64(sp + 16, c.gpr[lifted::kS1]);
  W64(sp + 32, c.gpr[lifted::kRa]);
  W32(sp + 48, c.fpr[20]);
  W32(sp + 56, c.fpr[21]);
}
// Reloads them and raises sp by 64.
void RestoreBuilderFrame(Context& c) {
  const u32 sp = Sp(c);
  c.gpr[lifted::kS0] = R64(sp + 0);
  c.gpr[lifted::kS1] = R64(sp + 16);
  c.gpr[lifted::kRa] = R64(sp + 32);
  c.fpr[20] = R32(sp + 48);
  c.fpr[21] = R32(sp + 56);
  CloseFrame(c, 64);
}

// The axis path of the object builder and its epilogue, on s0 (destination) and s1 (object) with
// the builder's frame at sp: unit x Rx x Ry x Rz, then the position added to row 3 in a jump.
void ObjectAxisPath(Context& c) {
  const u32 destination = Lo(c, lifted::kS0), object = Lo(c, lifted::kS1);
  LoadPair(c, 0x0043D4A8);
  Reduce(c, object + 32);
  Rotate(c, game::kAxisEntry + 8, game::kRotateX, destination, game::kBaseMatrix);
  Reduce(c, object + 36);
  Rotate(c, game::kAxisEntry + 16, game::kRotateY, destination, destination);
  Reduce(c, object + 40);
  Rotate(c, game::kAxisEntry + 24, game::kRotZ, destination, destination);
  Args3(c, destination, destination, object + 16);
  RestoreBuilderFrame(c);
  lifted::TailCall(c, game::kTranslate);
}

// The draw-list object matrices: the four orientation kinds of a listed effect object.
enum class ListKind { kZXY, kZYX, kFacing, kCarried };

// World matrix into the drawn object's matrix, world-to-screen matrix with the depth key into the
// entry's place P, for the effect record E.
void DrawListMatrix(Context& c, u32 entry, ListKind kind, u32 pair, u32 frame_bytes) {
  const u32 e = Lo(c, kA0), place = Lo(c, kA1);
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  Frame f(c, frame_bytes);
  Args3(c, place, game::kBaseMatrix, 0);
  CallFrom(c, entry + 8, game::kMatrixCopy);
  W32(place + 0, R32(e + 160));
  W32(place + 20, R32(e + 164));
  if (kind != ListKind::kFacing) W32(place + 40, R32(e + 168));
  LoadPair(c, pair);
  Reduce(c, e + 152);
  Rotate(c, entry + 16, game::kRotZ, place, place);
  if (kind == ListKind::kZYX) {
    Reduce(c, e + 148);
    Rotate(c, entry + 24, game::kRotateY, place, place);
    ReduceValue(c, generated::FloatNeg(R32(e + 144)));
    Rotate(c, entry + 32, game::kRotateX, place, place);
  } else if (kind != ListKind::kFacing) {
    ReduceValue(c, generated::FloatNeg(R32(e + 144)));
    Rotate(c, entry + 24, game::kRotateX, place, place);
    Reduce(c, e + 148);
    Rotate(c, entry + 32, game::kRotateY, place, place);
  } else {
    Args3(c, place, game::kInverseView, place);
    CallFrom(c, entry + 24, game::kProduct);
  }
  Args3(c, R32(e + 4) + 64, place, e + 128);
  CallFrom(c, entry + 40, game::kTranslate);
  if (kind == ListKind::kCarried) {
    const u32 world = R32(e + 4) + 64;
    Args3(c, world, R32(e + 32), world);
    CallFrom(c, entry + 48, game::kProduct);
  }
  Args3(c, place, kind == ListKind::kCarried ? game::kViewProjectionMatrix : game::kFrameWorldToScreen,
        R32(e + 4) + 64);
  CallFrom(c, entry + 56, game::kProduct);
  W32(place + 56, generated::FloatAdd(R32(place + 56), R32(e + 16)));
  c.fpr[20] = f20;
  c.fpr[21] = f21;
}

}  // namespace

// ---- empty routines ----

void F_001102E8(lifted::Context&) {}
void F_001102F0(lifted::Context&) {}

// ---- preset GS register packets ----

void F_001102F8(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D180;
  PresetTag(kPacket, 7);
  FramePresetRegs(kPacket);
  SendPreset(c, kPacket, 8);
}

void F_001103D0(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D380;
  PresetTag(kPacket, 7);
  PresetReg(kPacket, 1, 0, kRegPabe);
  PresetReg(kPacket, 2, 0x48, kRegAlpha1);
  PresetReg(kPacket, 3, 0, kRegPabe);
  PresetReg(kPacket, 4, 0x48, kRegAlpha2);
  PresetReg(kPacket, 5, 0x70FF5, kRegTest1);
  PresetReg(kPacket, 6, 0x71FF1, kRegTest2);
  PresetReg(kPacket, 7, 0, kRegFogcol);
  SendPreset(c, kPacket, 8);
}

void F_001104A0(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D510;
  PresetTag(kPacket, 2);
  PresetReg(kPacket, 1, 0, kRegPabe);
  const u64 value = c.gpr[kA0] | c.gpr[kA1] << 2 | c.gpr[kA2] << 4 | c.gpr[kA3] << 6 | c.gpr[kT0] << 32;
  PresetReg(kPacket, 2, value, c.gpr[kT1] == 1 ? kRegAlpha1 : kRegAlpha2);
  SendPreset(c, kPacket, 3);
}

void F_00110550(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D590;
  PresetTag(kPacket, 1);
  const u64 value = c.gpr[kA0] | c.gpr[kA1] << 1 | c.gpr[kA2] << 4 | c.gpr[kA3] << 12 | c.gpr[kT0] << 14 |
                    c.gpr[kT1] << 15 | c.gpr[kT2] << 16 | c.gpr[kT3] << 17;
  const i32 context = RS32(Sp(c));
  PresetReg(kPacket, 1, value, context == 1 ? kRegTest1 : kRegTest2);
  SendPreset(c, kPacket, 2);
}

void F_00110610(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D610;
  PresetTag(kPacket, 1);
  const u64 value = c.gpr[kA0] | c.gpr[kA1] << 24 | c.gpr[kA2] << 32;
  PresetReg(kPacket, 1, value, c.gpr[kA3] == 1 ? kRegZbuf1 : kRegZbuf2);
  SendPreset(c, kPacket, 2);
}

void F_001106A0(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D690;
  PresetTag(kPacket, 1);
  PresetReg(kPacket, 1, c.gpr[kA0] | c.gpr[kA1] << 15 | c.gpr[kA2] << 32, kRegTexa);
  SendPreset(c, kPacket, 2);
}

void F_00110720(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D710;
  PresetTag(kPacket, 1);
  PresetReg(kPacket, 1, c.gpr[kA0] | c.gpr[kA1] << 8 | c.gpr[kA2] << 16, kRegFogcol);
  SendPreset(c, kPacket, 2);
}

void F_001107A8(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D790;
  PresetTag(kPacket, 1);
  const u64 value = c.gpr[kA0] | c.gpr[kA1] << 2 | c.gpr[kA2] << 5 | c.gpr[kA3] << 6 | c.gpr[kT0] << 9 |
                    c.gpr[kT1] << 19 | c.gpr[kT2] << 32;
  PresetReg(kPacket, 1, value, c.gpr[kT3] == 1 ? kRegTex1_1 : kRegTex1_2);
  SendPreset(c, kPacket, 2);
}

void F_00110858(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D810;
  PresetTag(kPacket, 1);
  const u64 value = c.gpr[kA0] | c.gpr[kA1] << 14 | c.gpr[kA2] << 20 | c.gpr[kA3] << 34 | c.gpr[kT0] << 40 |
                    c.gpr[kT1] << 54;
  PresetReg(kPacket, 1, value, c.gpr[kT2] == 1 ? kRegMiptbp1_1 : kRegMiptbp1_2);
  SendPreset(c, kPacket, 2);
}

void F_00110900(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D890;
  PresetTag(kPacket, 1);
  PresetReg(kPacket, 1, 0x00000000FFFFFFFFull, kRegTexflush);
  SendPreset(c, kPacket, 2);
}

void F_00110978(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7D980;
  const bool right = c.gpr[kA0] != 0;
  PresetTag(kPacket, 11);
  FramePresetRegs(kPacket);
  const u64 scissor = right ? 0x00DF0000027F0140ull : 0x00DF0000013F0000ull;
  const u64 offset = OffsetY() | (right ? 0x6200 : 0x7600);
  PresetReg(kPacket, 8, scissor, kRegScissor1);
  PresetReg(kPacket, 9, scissor, kRegScissor2);
  PresetReg(kPacket, 10, offset, kRegXyoffset1);
  PresetReg(kPacket, 11, offset, kRegXyoffset2);
  SendPreset(c, kPacket, 12);
}

void F_00110AE0(lifted::Context& c) {
  constexpr u32 kPacket = 0x01C7DB00;
  PresetTag(kPacket, 4);
  const u64 offset = OffsetY() | 0x6C00;
  PresetReg(kPacket, 1, 0x00DF0000027F0000ull, kRegScissor1);
  PresetReg(kPacket, 2, 0x00DF0000027F0000ull, kRegScissor2);
  PresetReg(kPacket, 3, offset, kRegXyoffset1);
  PresetReg(kPacket, 4, offset, kRegXyoffset2);
  SendPreset(c, kPacket, 5);
}

// ---- screen fills, fades, bands and markers ----

void F_00111D00(lifted::Context& c) {
  Frame f(c, kFillFrame);
  const u32 base = f.Sp();
  StoreFourWords(base, Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), Lo(c, kA3));
  PutVertex(base + 16, 0x6C00, 0x7600, 0xFFFFFF);
  PutVertex(base + 32, 0x9400, 0x8A00, 0xFFFFFF);
  // game::kFlat: two-vertex 2D primitive, records read by words
  Primitive(c, game::kFadeSprite + 8, game::kFlat, base, kBlendSprite2);
}

void F_00111D70(lifted::Context& c) {
  Frame f(c, kFillFrame);
  const u32 base = f.Sp();
  StoreFourWords(base, Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), Lo(c, kA3));
  PutVertex(base + 16, 0x6C00, 0x7600, 16777000);
  PutVertex(base + 32, 0x9400, 0x8A00, 16777000);
  Primitive(c, game::kScreenFill + 8, game::kFlat, base, kSprite1);
  Sync(c, game::kScreenFill + 16);
  Primitive(c, game::kScreenFill + 24, game::kFlat, base, kSprite2);
  Sync(c, game::kScreenFill + 32);
}

void F_00111E18(lifted::Context& c) {
  const u32 x1 = Lo(c, kT0), y1 = static_cast<u32>(SLo(c, kT1) / 2);
  const u32 x2 = Lo(c, kT2), y2 = static_cast<u32>(SLo(c, kT3) / 2);
  Frame f(c, kFillFrame);
  const u32 base = f.Sp();
  StoreFourWords(base, Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), Lo(c, kA3));
  PutVertex(base + 16, 0x6C00 + 16 * x1, 0x7600 + 16 * y1, 0xFFFFFF);
  PutVertex(base + 32, 0x9400 + 16 * x2, 0x8A00 + 16 * y2, 0xFFFFFF);
  // game::kLine: the same, records read as quadwords
  Primitive(c, game::kLine111E18 + 8, game::kLine, base, kBlendLine1);
}

void F_00111EB0(lifted::Context& c) {
  const u32 top = Lo(c, kA0), bottom = Lo(c, kA1);
  Frame f(c, kFillFrame);
  const u32 base = f.Sp();
  StoreFourWords(base, 0, 0, 0, 0);
  PutVertex(base + 16, 0x6C00, 0x7900, 0xFFFFFF);
  PutVertex(base + 32, 0x9400, 0x7900 + 16 * top, 0xFFFFFF);
  Primitive(c, game::kBands + 8, game::kFlat, base, kSprite1);
  PutVertex(base + 16, 0x6C00, 0x8700 - 16 * bottom, 0xFFFFFF);
  PutVertex(base + 32, 0x9400, 0x8700, 0xFFFFFF);
  Primitive(c, game::kBands + 16, game::kFlat, base, kSprite1);
}

void F_00111F60(lifted::Context& c) {
  Frame f(c, kFillFrame);
  const u32 base = f.Sp();
  StoreFourWords(base, 255, 255, 255, 0x80);
  PutVertex(base + 16, 0x6B80, 0x7880, 0xFFFFF0);
  PutVertex(base + 32, 0x6C80, 0x7980, 0xFFFFF0);
  Sync(c, game::kMarker111F60 + 8);
  Primitive(c, game::kMarker111F60 + 16, game::kFlat, base, kSprite1);
  Sync(c, game::kMarker111F60 + 24);
}

// ---- VU1 set-up chain uploads ----

void F_0010FF28(lifted::Context& c) {
  Frame f(c, 16);
  SendChain(c, game::kSendVu1Microcode, game::kSendVu1Microcode + 8, 0x00431430);
  SendChain(c, game::kSendVu1Microcode, game::kSendVu1Microcode + 32, 0x00430F30);
  SendChain(c, game::kSendVu1Microcode, game::kSendVu1Microcode + 56, 0x00431CC0);
  SendChain(c, game::kSendVu1Microcode, game::kSendVu1Microcode + 80, 0x00432810);
}

void F_00110078(lifted::Context& c) {
  Frame f(c, 16);
  SendChain(c, game::kTwoPlayers, game::kTwoPlayers + 8, 0x00432880);
}

void F_001100D8(lifted::Context& c) {
  Frame f(c, 16);
  SendChain(c, game::kOtherModes, game::kOtherModes + 8, 0x00431430);
}

// ---- VU1 mesh packet writer ----

void F_0010FC80(lifted::Context& c) {
  const u32 model = Lo(c, kA0);
  u32 out = Lo(c, kA1);
  Frame f(c, kMeshFrame);
  const u32 t0 = f.Sp(), t1 = t0 + 16, t2 = t0 + 32, t3 = t0 + 48, t4 = t0 + 64, t5 = t0 + 80;
  // The constant words.
  W32(t1 + 0, 0x8002);
  W32(t1 + 4, 0x10004000);
  W32(t1 + 8, 0xE);
  W32(t1 + 12, 0);
  W32(t0 + 8, 0x412);
  W32(t0 + 12, 0);
  W32(t2 + 8, 0);
  W32(t2 + 12, 0);
  W32(t3 + 0, 0);
  W32(t3 + 4, 0);
  W32(t3 + 8, 0);
  const u32 parts = R16(model + 4);
  u32 part = R32(model + 8);
  for (u32 p = 0; p < parts; ++p, part += 80) {
    CopyQuad(out, t2);
    CopyQuad(out + 16, t3);
    CopyQuad(out + 32, t2);
    out += 48;
    const u32 batches = R16(part + 48);
    if (batches == 0) {
      W32(t2 + 0, 0x30000004);
      W32(t2 + 4, 0);
      W32(t3 + 12, 0x6C040004);
      continue;
    }
    const u32 positions = R32(part + 60);
    u32 batch = R32(part + 52);
    W32(t3 + 12, 0x14000200);
    for (u32 b = 0; b < batches; ++b) {
      const u32 n = R16(batch + 0);
      W32(t2 + 0, 0x10000000 | (2 * n + 7));
      W32(t2 + 4, 0);
      CopyQuad(out, t2);
      CopyQuad(out + 16, t3);
      CopyQuad(out + 32, t1);
      W64(t4 + 0, R64(batch + 24));
      W64(t4 + 8, 0x14);
      W64(t5 + 0, R64(batch + 8));
      W64(t5 + 8, 0x06);
      const u32 prim = R16(batch + 6);
      W32(t0 + 0, n | 0x8000);
      W32(t0 + 4, 0x30104000 | ((prim << 15) & 0x3EF8000));
      CopyQuad(out + 48, t4);
      CopyQuad(out + 64, t5);
      CopyQuad(out + 80, t3);
      CopyQuad(out + 96, t0);
      out += 112;
      u32 vertex = batch + 32;
      for (u32 v = 0; v < n; ++v, vertex += 32, out += 32) {
        CopyQuad(out, positions + 16 * R16(vertex + 0));
        W64(out + 16, R64(vertex + 8));
        W32(out + 24, 0x3F800000);
      }
      CopyQuad(out, t3);
      out += 16;
      batch = vertex;
      W32(t3 + 12, 0x17000000);
    }
  }
  Set(c, kV0, out);
}

// ---- object and part matrix builders ----

void F_00110EC8(lifted::Context& c) {
  const u32 part = Lo(c, kA1), destination = Lo(c, kA2);
  SaveBuilderFrame(c, OpenFrame(c, 64));
  c.gpr[lifted::kS1] = S32(part);
  c.gpr[lifted::kS0] = S32(destination);
  LoadPair(c, 0x0043D498);
  Reduce(c, part + 144);
  Rotate(c, game::kPartMatrix + 8, game::kRotateX, destination, game::kBaseMatrix);
  Reduce(c, part + 152);
  Rotate(c, game::kPartMatrix + 16, game::kRotZ, destination, destination);
  Reduce(c, part + 148);
  Rotate(c, game::kPartMatrix + 24, game::kRotateY, destination, destination);
  Args3(c, destination, destination, part + 128);
  RestoreBuilderFrame(c);
  lifted::TailCall(c, game::kTranslate);
}

void F_00110FD0(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  SaveBuilderFrame(c, OpenFrame(c, 64));
  c.gpr[lifted::kS1] = S32(object);
  c.gpr[lifted::kS0] = S32(object + 64);
  if ((R16(object + 170) & 4) == 0) {
    ObjectAxisPath(c);
    return;
  }
  const u32 destination = object + 64;
  LoadPair(c, 0x0043D4A0);
  Reduce(c, object + 40);
  Rotate(c, game::kObjectBuilder + 8, game::kRotZ, destination, game::kBaseMatrix);
  Args3(c, destination, game::kInverseView, destination);
  CallFrom(c, game::kObjectBuilder + 16, game::kProduct);
  Args3(c, destination, destination, object + 16);
  RestoreBuilderFrame(c);
  lifted::TailCall(c, game::kTranslate);
}

void F_00111080(lifted::Context& c) { ObjectAxisPath(c); }

void F_001113D8(lifted::Context& c) {
  const u32 object = Lo(c, kA0), position = Lo(c, kA1), angles = Lo(c, kA2), scale = Lo(c, kA3);
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  Frame f(c, 160);
  const u32 sp = f.Sp();
  W32(sp + 144, f20);
  W32(sp + 152, f21);
  Args3(c, sp, game::kBaseMatrix, 0);
  CallFrom(c, game::kScaledBuilder + 8, game::kMatrixCopy);
  W32(sp + 0, R32(scale + 0));
  W32(sp + 20, R32(scale + 4));
  W32(sp + 40, R32(scale + 8));
  const u32 destination = object + 64;
  LoadPair(c, 0x0043D4B0);
  Reduce(c, angles + 0);
  Rotate(c, game::kScaledBuilder + 16, game::kRotateX, destination, sp);
  Reduce(c, angles + 4);
  Rotate(c, game::kScaledBuilder + 24, game::kRotateY, destination, destination);
  Reduce(c, angles + 8);
  Rotate(c, game::kScaledBuilder + 32, game::kRotZ, destination, destination);
  Args3(c, destination, destination, position);
  CallFrom(c, game::kScaledBuilder + 40, game::kTranslate);
  c.fpr[20] = R32(sp + 144);
  c.fpr[21] = R32(sp + 152);
}

void F_00111168(lifted::Context& c) {
  const u32 object = Lo(c, kA0), direction = Lo(c, kA1), colour = Lo(c, kA2);
  const u64 ra = c.gpr[lifted::kRa];
  Frame f(c, 64);
  const u32 sp = f.Sp();
  W64(sp + 0, c.gpr[lifted::kS0]);
  W64(sp + 16, c.gpr[lifted::kS1]);
  W64(sp + 32, c.gpr[lifted::kS2]);
  W64(sp + 48, ra);
  const u64 s0 = c.gpr[lifted::kS0], s1 = c.gpr[lifted::kS1], s2 = c.gpr[lifted::kS2];
  c.gpr[lifted::kS1] = S32(object);
  c.gpr[lifted::kS0] = S32(direction);
  c.gpr[lifted::kS2] = S32(colour);
  Args3(c, direction, R32(R32(object + 192) + 48), 0);
  CallFrom(c, game::kLightCopy + 8, game::kMatrixCopy);
  for (u32 row = 0; row < 3; ++row) {
    Args3(c, direction + 16 * row, direction + 16 * row, 0);
    c.fpr[12] = R32(object + 48 + 4 * row);
    CallFrom(c, game::kLightCopy + 16 + 8 * row, game::kDivideRow);
  }
  Args3(c, colour, R32(R32(object + 192) + 48) + 64, 0);
  c.gpr[lifted::kS0] = s0;
  c.gpr[lifted::kS1] = s1;
  c.gpr[lifted::kS2] = s2;
  f.Leave();
  lifted::TailCall(c, game::kMatrixCopy);
}

// ---- object matrix with scale, and direction transform ----

void F_00111528(lifted::Context& c) {
  constexpr u32 kWork = 0x70000000;  // the work matrix at the scratchpad's start
  const u32 object = Lo(c, kA0), position = Lo(c, kA1), angles = Lo(c, kA2), scale = Lo(c, kA3);
  const u64 ra = c.gpr[lifted::kRa];
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  Frame f(c, 96);
  const u32 sp = f.Sp();
  W64(sp + 0, c.gpr[lifted::kS0]);
  W64(sp + 16, c.gpr[lifted::kS1]);
  W64(sp + 32, c.gpr[lifted::kS2]);
  W64(sp + 48, c.gpr[lifted::kS3]);
  W64(sp + 64, ra);
  W32(sp + 80, f20);
  W32(sp + 88, f21);
  const bool facing = (R16(object + 170) & 4) != 0;
  Args3(c, kWork, 0x002AC200, 0);
  CallFrom(c, game::kObjectMatrix + 8, game::kMatrixCopy);
  W32(kWork + 0, R32(scale + 0));
  W32(kWork + 20, R32(scale + 4));
  W32(kWork + 40, R32(scale + 8));
  u32 translation = position;
  if (!facing) {
    LoadPair(c, 0x0043D4C0);
    Reduce(c, angles + 0);
    Rotate(c, game::kObjectMatrix + 16, game::kRotateX, kWork, kWork);
    Reduce(c, angles + 4);
    Rotate(c, game::kObjectMatrix + 24, game::kRotateY, kWork, kWork);
    Reduce(c, angles + 8);
    Rotate(c, game::kObjectMatrix + 32, game::kRotZ, kWork, kWork);
  } else {
    LoadPair(c, 0x0043D4B8);
    Reduce(c, object + 40);
    Rotate(c, game::kObjectMatrix + 40, game::kRotZ, kWork, kWork);
    Args3(c, kWork, game::kInverseView, kWork);
    CallFrom(c, game::kObjectMatrix + 48, game::kProduct);
    translation = object + 16;
  }
  c.fpr[20] = R32(sp + 80);
  c.fpr[21] = R32(sp + 88);
  Args3(c, object + 64, kWork, translation);
  f.Leave();
  lifted::TailCall(c, game::kTranslate);
}

void F_00111798(lifted::Context& c) {
  constexpr u32 kWork = 0x70000000;
  const u32 destination = Lo(c, kA0), matrix = Lo(c, kA1), source = Lo(c, kA2);
  const u64 ra = c.gpr[lifted::kRa];
  {
    Frame f(c, 48);
    W64(f.Sp() + 0, c.gpr[lifted::kS0]);
    W64(f.Sp() + 16, c.gpr[lifted::kS1]);
    W64(f.Sp() + 32, ra);
    Args3(c, kWork, matrix, 0);
    CallFrom(c, game::kPointTransform + 8, game::kMatrixCopy);
  }
  W32(kWork + 56, 0);
  W32(kWork + 48, 0);
  W32(kWork + 52, 0);
  Args3(c, destination, kWork, source);
  lifted::TailCall(c, game::kTransform);
}

// ---- draw-list object matrices ----

void F_001117E8(lifted::Context& c) { DrawListMatrix(c, 0x001117E8, ListKind::kZXY, 0x0043D4C8, 64); }
void F_00111948(lifted::Context& c) { DrawListMatrix(c, 0x00111948, ListKind::kZYX, 0x0043D4D0, 64); }
void F_00111AA8(lifted::Context& c) { DrawListMatrix(c, 0x00111AA8, ListKind::kFacing, 0x0043D4D8, 48); }
void F_00111B88(lifted::Context& c) { DrawListMatrix(c, 0x00111B88, ListKind::kCarried, 0x0043D4E0, 64); }

// ---- model draw list ----

void F_00111FF0(lifted::Context& c) {
  Frame f(c, 48);
  for (i32 i = 0; i < RS32(game::kDrawCount); ++i) {
    const u32 e = R32(game::kDrawList + 4 * static_cast<u32>(i));
    const u32 place = game::kDrawListMatrices + 64 * static_cast<u32>(i);
    const u32 mode = R8(e + 12);
    if (mode & 0x80) {
      Args3(c, place, 0x002B5C00, R32(e + 32));
      CallFrom(c, game::kMatrixPass + 8, game::kProduct);
      continue;
    }
    Set(c, kA0, e);
    Set(c, kA1, place);
    if (mode & 0x20) {
      CallFrom(c, game::kMatrixPass + 16, 0x001882A0);
    } else if (mode & 0x40) {
      CallFrom(c, game::kMatrixPass + 24, 0x00111B88);
    } else if (mode & 0x01) {
      CallFrom(c, game::kMatrixPass + ((mode & 0x10) ? 32 : 40), (mode & 0x10) ? 0x00111948 : 0x001117E8);
    } else {
      CallFrom(c, game::kMatrixPass + 48, 0x00111AA8);
    }
  }
}

void F_00112250(lifted::Context&) {
  const i32 n = RS32(game::kDrawCount);
  for (i32 i = 0; i < n; ++i)
    W32(game::kDrawListSorted + 4 * static_cast<u32>(i), R32(game::kDrawList + 4 * static_cast<u32>(i)));
  if (n < 2) return;
  i32 h = 1;
  do {
    h = 3 * h + 1;
  } while (h < n);
  auto key = [](i32 k) { return generated::FloatValue(R32(game::kDrawListMatrices + 64 * static_cast<u32>(k) + 56)); };
  for (;;) {
    if (h < n) {
      for (i32 i = h; i < n; ++i) {
        for (i32 j = i - h; j >= 0 && key(j) > key(j + h); j -= h) {
          const u32 a = game::kDrawListSorted + 4 * static_cast<u32>(j),
                    b = game::kDrawListSorted + 4 * static_cast<u32>(j + h);
          const u32 wa = R32(a), wb = R32(b);
          W32(a, wb);
          W32(b, wa);
          const u32 ma = game::kDrawListMatrices + 64 * static_cast<u32>(j),
                    mb = game::kDrawListMatrices + 64 * static_cast<u32>(j + h);
          for (u32 q = 0; q < 64; q += 16) {
            const Quad qa = LoadQuad(ma + q), qb = LoadQuad(mb + q);
            StoreQuad(ma + q, qb);
            StoreQuad(mb + q, qa);
          }
        }
      }
    }
    if (h <= 2) break;
    h /= 3;
  }
}

void F_001120F0(lifted::Context& c) {
  Frame f(c, 64);
  const u32 sp = f.Sp();
  W32(sp + 16 + 12, R32(0x002B6078));
  W32(sp + 32 + 12, R32(0x002B607C));
  Args3(c, sp + 16, sp + 32, 0);
  CallFrom(c, game::kRenderList + 8, game::kLoadFog);
  for (int group = 0; group < 2; ++group) {
    Args3(c, group == 0 ? 0 : 1, 0, 0);
    Set(c, kA3, 1);
    Set(c, kT0, 0);
    Set(c, kT1, 0);
    Set(c, kT2, 1);
    Set(c, kT3, 3);
    W64(sp + 0, 2);
    CallFrom(c, game::kRenderList + 16 + 16 * static_cast<u32>(group), game::kSetPixelTest);
    for (i32 i = 0; i < RS32(game::kDrawCount); ++i) {
      const u32 e = R32(game::kDrawListSorted + 4 * static_cast<u32>(i));
      const bool writes_depth = (R8(e + 15) & 0x10) != 0;
      if (writes_depth != (group == 0)) continue;
      Args3(c, R32(e + 4), e, game::kDrawListMatrices + 64 * static_cast<u32>(i));
      CallFrom(c, game::kRenderList + 24 + 16 * static_cast<u32>(group), game::kDrawListModel);
    }
  }
  Set(c, kA0, 0);
  Set(c, kA1, 0);
  CallFrom(c, game::kRenderList + 56, game::kSync);
}

// ---- lighting matrix pair and part light rotation ----

void F_001111F8(lifted::Context& c) {
  const u32 object = Lo(c, kA0), direction = Lo(c, kA1), colour = Lo(c, kA2);
  const u64 ra = c.gpr[lifted::kRa];
  const u64 saved[4] = {c.gpr[lifted::kS0], c.gpr[lifted::kS1], c.gpr[lifted::kS2], c.gpr[lifted::kS3]};
  Frame f(c, 0x150);
  const u32 sp = f.Sp();
  for (u32 i = 0; i < 4; ++i) W64(sp + 0x100 + 0x10 * i, saved[i]);
  W64(sp + 0x140, ra);
  c.gpr[lifted::kS1] = S32(object);
  c.gpr[lifted::kS2] = S32(direction);
  c.gpr[lifted::kS3] = S32(colour);
  const u32 b = R32(object + 148);
  if (b == 0) {
    auto source = [&] { return R32(R32(R32(game::kObjectTableWord) + 384 * R16(object + 280) + 192) + 56); };
    Args3(c, direction, source(), 0);
    CallFrom(c, game::kHeaderMatrices + 8, game::kMatrixCopy);
    Args3(c, colour, source() + 64, 0);
    CallFrom(c, game::kHeaderMatrices + 16, game::kMatrixCopy);
  } else {
    const u32 a = R32(object + 144);
    const u32 count = static_cast<u32>(static_cast<i32>(static_cast<int8_t>(R8(object + 143))));
    const u32 t = generated::FloatDiv(generated::FloatFromInt(count), 0x41400000);
    const u32 u = generated::FloatSub(0x3F800000, t);
    c.vf[21].u[0] = t;
    c.vf[22].u[0] = u;
    BlendMatrix(c, direction, a, b);
    BlendMatrix(c, colour, a + 64, b + 64);
  }
  for (u32 i = 0; i < 3; ++i) {
    Args3(c, direction + 16 * i, direction + 16 * i, 0);
    c.fpr[12] = R32(object + 48 + 4 * i);
    CallFrom(c, game::kHeaderMatrices + 24 + 8 * i, game::kDivideRow);
  }
  for (u32 i = 0; i < 4; ++i) c.gpr[lifted::kS0 + i] = R64(sp + 0x100 + 0x10 * i);
}

void F_00111740(lifted::Context& c) {
  const u32 out = Lo(c, kA0), m = Lo(c, kA1), rows = Lo(c, kA2);
  for (unsigned r = 0; r < 4; ++r) LoadVf(c, 1 + r, m + 16 * r);
  for (unsigned r = 0; r < 4; ++r) LoadVf(c, 22 + r, rows + 16 * r);
  for (unsigned i = 0; i < 3; ++i) {
    lifted::Cop2Slow(c, VmulaX(kXyz, 1, 22 + i));
    lifted::Cop2Slow(c, VmaddaY(kXyz, 2, 22 + i));
    lifted::Cop2Slow(c, VmaddZ(kXyz, 22 + i, 3, 22 + i));
  }
  for (unsigned i = 0; i < 3; ++i) StoreVf(c, 22 + i, out + 16 * i);
}

// ---- bounding-sphere visibility test ----

void F_001101C0(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  u32 result = 1;
  {
    Frame f(c, 80);
    const u32 sp = f.Sp();
    Args3(c, sp + 16, R32(object + 192) + 16, 0);
    CallFrom(c, game::kOnScreen + 8, game::kCopyQuadword);
    W32(sp + 28, 0x3F800000);
    Args3(c, sp + 16, sp + 0, 0);
    CallFrom(c, game::kOnScreen + 16, 0x00123D08);
    const u32 sx = R32(sp + 0), sy = R32(sp + 4), sz = R32(sp + 8), q = R32(sp + 12);
    const u32 node = R32(object + 192);
    Set(c, lifted::kV1, node);
    const u32 r = generated::FloatMul(generated::FloatMul(R32(node + 52), 0x44200000), q);  // x 640.0
    auto v = [](u32 x) { return generated::FloatValue(x); };
    const u32 d = generated::FloatMul(0x41800000, r);  // 16.0 x r
    if (v(generated::FloatAdd(sx, r)) < 1728.0f) {
    } else if (v(generated::FloatSub(sx, r)) > 2368.0f) {
    } else if (v(generated::FloatAdd(sy, r)) < 1936.0f) {
    } else if (v(generated::FloatSub(sy, r)) > 2160.0f) {
    } else if (v(sz) > v(generated::FloatAdd(R32(0x0043D494), d))) {
    } else if (v(sz) < v(generated::FloatSub(0, d))) {
    } else {
      result = 0;
    }
  }
  Set(c, kV0, result);
}

// ---- HUD texture sheet loader ----

namespace {
void LoadHudSheets(lifted::Context& c, u32 entry) {
  Frame f(c, 16);
  Set(c, kA0, Lo(c, kA1));
  Set(c, kA1, 1);
  CallFrom(c, entry + 8, game::kArchiveUpload);
  W64(game::kHudSheet0 + 0, 0x8007EC0622411180ull);
  W64(game::kHudSheet0 + 8, 0x8007EC0622C11180ull);
  W64(game::kHudSheet0 + 16, 0x8007EC0622411580ull);
  W64(game::kHudSheet0 + 24, 0x8007EC0622C11580ull);
  W64(game::kHudSheet0 + 32, 0x8007E085E13139C0ull);
  W64(game::kHudSheet0 + 40, 0x8007ED05DD30B980ull);
}

// ---- pause picture save and restore ----

// 70 waited-for local copies of 64 x 32 PSMCT24 tiles between the frame buffer on display and
// the save area, column by column.
void CopyPicture(lifted::Context& c, u32 entry, bool save) {
  const u64 kept[7] = {c.gpr[lifted::kS0], c.gpr[lifted::kS1], c.gpr[lifted::kS2], c.gpr[lifted::kS3],
                       c.gpr[lifted::kS4], c.gpr[lifted::kGp], c.gpr[lifted::kRa]};
  Frame f(c, 128);
  const u32 sp = f.Sp();
  for (u32 i = 0; i < 7; ++i) W64(sp + 48 + 8 * i, kept[i]);
  Set(c, kA0, 0);
  Set(c, kA1, 0);
  CallFrom(c, entry + 8, game::kSync);
  const u32 frame = R32(game::kDoubleBufferIndex1) != 0 ? 0 : 2240;
  constexpr u32 kSaveArea = 4480;
  for (u32 column = 0; column < 10; ++column) {
    lifted::LoopHead(c, entry + 16);
    for (u32 row = 0; row < 7; ++row) {
      lifted::LoopHead(c, entry + 24);
      Set(c, kA0, save ? frame : kSaveArea);
      Set(c, kA1, 10);
      Set(c, kA2, 1);
      Set(c, kA3, 64 * column);
      Set(c, kT0, 32 * row);
      Set(c, kT1, 64);
      Set(c, kT2, 32);
      Set(c, kT3, save ? kSaveArea : frame);
      W32(sp + 0, 10);
      W32(sp + 8, 1);
      W32(sp + 16, 64 * column);
      W32(sp + 24, 32 * row);
      CallFrom(c, entry + 32, game::kLocalCopy);
    }
  }
  for (u32 i = 0; i < 5; ++i) c.gpr[lifted::kS0 + i] = R64(sp + 48 + 8 * i);
  c.gpr[lifted::kGp] = R64(sp + 88);
  Set(c, kA0, 0);
  Set(c, kA1, 0);
  f.Leave();
  lifted::TailCall(c, game::kSync);
}
}  // namespace

void F_00112C18(lifted::Context& c) { LoadHudSheets(c, 0x00112C18); }
void F_00112CE8(lifted::Context& c) { LoadHudSheets(c, game::kHudSheets); }
void F_00112DB8(lifted::Context& c) { LoadHudSheets(c, 0x00112DB8); }

void F_001129A8(lifted::Context& c) { CopyPicture(c, 0x001129A8, true); }
void F_00112AE0(lifted::Context& c) { CopyPicture(c, 0x00112AE0, false); }

// ---- full-screen blend passes ----

namespace {
// An A+D pair written as four 32-bit words.
void AdWords(u32 at, u64 value, u64 reg) {
  W32(at + 0, static_cast<u32>(value));
  W32(at + 4, static_cast<u32>(value >> 32));
  W32(at + 8, static_cast<u32>(reg));
  W32(at + 12, static_cast<u32>(reg >> 32));
}
// One frame buffer blended over the other as a full-screen sprite: the packet in the routine's
// frame, sent as a normal-mode transfer on channel 2 and waited for. from_page is the texture's
// (upper_into_lower: page 70 into page 0, the texture taken one line lower).
void BlendPass(lifted::Context& c, u32 entry, bool upper_into_lower) {
  constexpr u32 kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020;
  Frame f(c, 672);
  const u32 sp = f.Sp();
  StoreQuad(sp, Quad{0, 0});
  const Quad tag = LoadQuad(sp);
  StoreQuad(sp, Quad{(tag.lo & 0x0FFFFFFFFFFF0000ull) | 0x1000000000008013ull, (tag.hi & ~u64{0xF}) | 0xE});
  AdWords(sp + 16, 1, 0x1A);
  AdWords(sp + 32, upper_into_lower ? 0x000A0000ull : 0x000A0046ull, 0x4C);
  AdWords(sp + 48, 0, 0x47);
  AdWords(sp + 64, 0x00DF0000027F0000ull, 0x40);
  AdWords(sp + 80, 0x0000003000000064ull, 0x42);
  AdWords(sp + 96, 5, 0x08);
  AdWords(sp + 112, 0, 0x18);
  AdWords(sp + 128, 1, 0x46);
  AdWords(sp + 144, 0, 0x49);
  AdWords(sp + 160, upper_into_lower ? 0x00000006A80288C0ull : 0x00000006A8028000ull, 0x06);
  AdWords(sp + 176, 0x60, 0x14);
  AdWords(sp + 192, 0x0000008000000080ull, 0x3B);
  AdWords(sp + 208, 0x3F80000080808080ull, 0x01);
  AdWords(sp + 224, 0x15E, 0x00);
  AdWords(sp + 240, upper_into_lower ? 0x00100000ull : 0ull, 0x03);
  AdWords(sp + 256, 0x0000000100000000ull, 0x04);
  AdWords(sp + 272, upper_into_lower ? 0x0E102800ull : 0x0E002800ull, 0x03);
  AdWords(sp + 288, 0x000000000E002800ull, 0x04);
  AdWords(sp + 304, 0, 0x3F);
  Set(c, kA0, 0);
  CallFrom(c, entry + 8, game::kFlushCache);
  W32(kD2Qwc, static_cast<u32>(R64(sp) & 0x7FFF) + 1);
  W32(kD2Madr, sp & 0x0FFFFFFF);
  Set(c, kA0, 0);
  CallFrom(c, entry + 16, game::kFlushCache);
  W32(kD2Chcr, 0x101);
  for (;;) {
    lifted::LoopHead(c, entry + 24);
    if ((R32(kD2Chcr) & 0x100) == 0) break;
  }
}
}  // namespace

void F_001123E0(lifted::Context& c) { BlendPass(c, 0x001123E0, true); }
void F_001126C8(lifted::Context& c) { BlendPass(c, 0x001126C8, false); }

// ---- model part-address passes and near/far model choice ----

namespace {
// Stores into the packet data at B the address of each part's record (or of the constant block
// when the part's switch is set) at its mesh's part-address word, the offsets taken from the mesh
// table T relative to the model block's start B - 96 n - 16.
void PartAddressPass(u32 object, u32 packet, u32 table) {
  const u32 block = packet - 96 * R16(object + 6) - 16;
  const u32 parts = R16(object + 4);
  const bool by_motion = (R16(object + 168) & 1) != 0;
  for (u32 j = 0; j < parts; ++j) {
    u32 mesh = j;
    if (by_motion) {
      const u32 header = R32(object + 164);
      const u32 motion_table = R32(header + 376 + 4 * R8(header + 753));
      mesh = R8(motion_table + 48 * j + 2);
      if (mesh == 0xFF) continue;
    }
    const u32 part = R32(object + 160) + 256 * j;
    const u32 value = R8(part + 168) == 0 ? part : 0x002AC300;
    W32(block + R32(table + 16 * mesh), value);
  }
}
}  // namespace

void F_00110BA0(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  PartAddressPass(object, R32(object + 172), R32(object + 176));
}

void F_00110DA0(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  PartAddressPass(object, Lo(c, kA1), R32(object + 176));
}

void F_00110CD0(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  PartAddressPass(object, R32(object + 276), R32(object + 252));
}

void F_00110138(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  u32 result = 0;
  {
    Frame f(c, 96);
    const u32 sp = f.Sp();
    LoadVf(c, 25, object + 112);
    for (unsigned r = 0; r < 4; ++r) LoadVf(c, 1 + r, game::kViewProjectionMatrix + 16 * r);
    lifted::Cop2Slow(c, VmulaX(kXyzw, 1, 25));
    lifted::Cop2Slow(c, VmaddaY(kXyzw, 2, 25));
    lifted::Cop2Slow(c, VmaddaZ(kXyzw, 3, 25));
    lifted::Cop2Slow(c, VmaddW(kXyzw, 25, 4, 25));
    StoreVf(c, 25, sp + 48);
    const bool near = FloatBelow(R32(sp + 60), 0x44800000);
    Set(c, kA0, object);
    CallFrom(c, near ? game::kChoice110138 + 8 : game::kChoice110138 + 16, near ? game::kPartPass : 0x00110CD0);
    result = R32(object + (near ? 172 : 276));
  }
  Set(c, kV0, result);
}

// ---- projected terrain decal renderer ----

namespace {
constexpr u32 kDecalCount = 0x00441310, kSelected = 0x01C6B180, kIndexMap = 0x01C7B180, kScreenSmall = 0x70000000;
constexpr u32 kMaxSelected = 4096;

struct DecalBuffer {
  u32 start, pos;
};
// Sends the filled part of the current buffer and moves on to the other one.
void SendDecal(Context& c, u32 site, DecalBuffer& b) {
  Set(c, kA0, b.start);
  Set(c, kA1, (b.pos - b.start) / 16);
  CallFrom(c, site, game::kGifSend);
  const u32 index = RS32(game::kBufferIndex) == 0 ? 1 : 0;
  W32(game::kBufferIndex, index);
  b.start = R32(game::kBufferStarts + 4 * index);
  b.pos = b.start;
}
bool Outside(u32 d, u32 bound) {
  const float v = generated::FloatValue(d), hi = generated::FloatValue(bound);
  return v > hi || v < -hi;
}
bool OutsideTexture(u32 x) {
  const float v = generated::FloatValue(x);
  return v < -1.0f || v > 2.0f;
}
}  // namespace

void F_0010F1A0(lifted::Context& c) {
  const u32 block = Lo(c, kA0), owner = Lo(c, kA1);
  const u32 size = c.fpr[12];
  Frame f(c, 256);
  const u32 sp = f.Sp();
  const u32 ref = sp + 0, tinv = sp + 16, pinv = sp + 80, local = sp + 144, screen_matrix = sp + 160;
  Args3(c, ref, owner + 16, 0);
  CallFrom(c, game::kShadowMesh + 8, game::kCopyQuadword);
  W32(ref + 4, R32(owner + 256));
  DecalBuffer b;
  b.start = R32(game::kBufferStarts + 4 * static_cast<u32>(RS32(game::kBufferIndex)));
  W32(b.start + 0, 0x8003);
  W32(b.start + 4, 0x10004000);
  W32(b.start + 8, 0xE);
  W32(b.start + 12, 0);
  W64(b.start + 16, 0x60);
  W64(b.start + 24, 0x14);
  W64(b.start + 32, 0x8007F40620213B40ull);
  W64(b.start + 40, 0x06);
  W64(b.start + 48, 5);
  W64(b.start + 56, 0x08);
  b.pos = b.start + 64;
  const u32 width = generated::FloatMul(0x42C80000, size);
  const u32 inv = generated::FloatDiv(0x3F800000, width);
  const u32 half = generated::FloatMul(0x42480000, size);
  Args3(c, tinv, game::kBaseMatrix, owner + 16);
  CallFrom(c, game::kShadowMesh + 16, game::kTranslate);
  Args3(c, tinv, tinv, 0);
  CallFrom(c, game::kShadowMesh + 24, game::kRigidInverse);
  if (R16(block + 4) == 0) {
    Set(c, kV0, 0);
    return;
  }
  for (u32 i = 0;; ++i) {
    lifted::LoopHead(c, 0x0010F348);
    const u32 part_matrix = R32(block + 160) + 256 * i + 64;
    Args3(c, pinv, part_matrix, 0);
    CallFrom(c, game::kShadowMesh + 32, game::kRigidInverse);
    Args3(c, local, pinv, ref);
    CallFrom(c, game::kShadowMesh + 40, game::kTransform);
    W32(kDecalCount, 0);
    const u32 mesh = R32(block + 200) + 64 * i;
    const u32 n = R16(mesh + 50), vertices = R32(mesh + 56);
    for (u32 k = 0; k < n; ++k) {
      lifted::LoopHead(c, 0x0010F3D0);
      const u32 v = vertices + 16 * k;
      const bool rejected = Outside(generated::FloatSub(R32(local + 0), R32(v + 0)), 0x41C80000) ||
                            Outside(generated::FloatSub(R32(local + 8), R32(v + 8)), 0x41C80000) ||
                            Outside(generated::FloatSub(R32(local + 4), R32(v + 4)), 0x41400000);
      const u32 count = R32(kDecalCount);
      if (rejected || count >= kMaxSelected) {
        W16(kIndexMap + 2 * k, 0xFFFF);
        continue;
      }
      Args3(c, kSelected + 16 * count, v, 0);
      CallFrom(c, game::kShadowMesh + 48, game::kCopyQuadword);
      W16(kIndexMap + 2 * k, count);
      W32(kDecalCount, count + 1);
    }
    const u32 count = R32(kDecalCount);
    if (count >= 3) {
      Args3(c, screen_matrix, 0x002B5D80, part_matrix);
      CallFrom(c, game::kShadowMesh + 56, game::kProduct);
      Set(c, kA0, screen_matrix);
      CallFrom(c, game::kShadowMesh + 64, game::kLoadMatrixRegisters);
      const bool large = count >= 0x201;
      const u32 screen = large ? game::kScreenLarge : kScreenSmall;
      for (u32 j = 0; j < count; ++j) {
        lifted::LoopHead(c, large ? 0x0010F8E8 : 0x0010F528);
        LoadVf(c, 26, kSelected + 16 * j);
        VectorTimes(c, 16, 26, 1);
        lifted::Cop2Slow(c, kVdivQ16);
        lifted::Cop2Slow(c, VmulQ(kXyzw, 26, 16));
        lifted::Cop2Slow(c, VmulQ(0x1, 17, 0));
        lifted::Cop2Slow(c, kVftoi4_16);
        StoreVf(c, 17, game::kStq + 16 * j);
        StoreVf(c, 16, screen + 16 * j);
        if (R32(screen + 16 * j + 8) >= 0x1000000) W32(screen + 16 * j + 12, R32(screen + 16 * j + 12) | 0x8000);
      }
      // The texture matrix: part matrix x Tinv, in vf1-vf4.
      for (unsigned r = 0; r < 4; ++r) LoadVf(c, 22 + r, tinv + 16 * r);
      for (unsigned r = 0; r < 4; ++r) {
        LoadVf(c, 26, part_matrix + 16 * r);
        VectorTimes(c, 1 + r, 26, 22);
      }
      for (u32 j = 0; j < count; ++j) {
        lifted::LoopHead(c, large ? 0x0010FA18 : 0x0010F660);
        const u32 entry = screen + 16 * j;
        if (R32(entry + 12) & 0x8000) continue;
        const u32 q = R32(game::kStq + 16 * j + 12);
        LoadVf(c, 26, kSelected + 16 * j);
        VectorTimes(c, 16, 26, 1);
        StoreVf(c, 16, game::kStq + 16 * j);
        const u32 sq = generated::FloatMul(generated::FloatMul(generated::FloatAdd(c.vf[16].u[0], half), inv), q);
        const u32 tq = generated::FloatMul(generated::FloatMul(generated::FloatAdd(c.vf[16].u[2], half), inv), q);
        if (OutsideTexture(sq) || OutsideTexture(tq)) {
          W32(entry + 12, R32(entry + 12) | 0x8000);
          continue;
        }
        W32(game::kStq + 16 * j + 0, sq);
        W32(game::kStq + 16 * j + 4, tq);
        W32(game::kStq + 16 * j + 8, q);
      }
      LoadVf(c, 31, game::kStripColour);
      u32 strips_left = R16(mesh + 48);
      u32 list = R32(mesh + 52);
      u32 v = R16(list);
      while (strips_left != 0) {
        if (large) {
          lifted::LoopHead(c, 0x0010FB20);
        } else {
          lifted::LoopHead(c, 0x0010F768);
          lifted::LoopHead(c, 0x0010F76C);
        }
        const u32 tag = b.pos;
        W32(tag + 4, 0x302A4000);
        W32(tag + 8, 0x412);
        W32(tag + 12, 0);
        b.pos += 16;
        list += 16;
        u32 emitted = 0, flags = 0;
        for (u32 e = 0; e < v; ++e) {
          lifted::LoopHead(c, large ? 0x0010FB60 : 0x0010F7A8);
          const u32 k = R16(list);
          list += 16;
          const u32 j = R16(kIndexMap + 2 * k);
          if (j == 0xFFFF) continue;
          CopyQuad(b.pos, game::kStq + 16 * j);
          StoreVf(c, 31, b.pos + 16);
          CopyQuad(b.pos + 32, screen + 16 * j);
          flags = ((flags * 2) & 6) | ((R32(screen + 16 * j + 12) >> 15) & 1);
          if (flags != 0) W32(b.pos + 44, R32(b.pos + 44) | 0x8000);
          b.pos += 48;
          ++emitted;
        }
        W32(tag, emitted | 0x8000);
        if (large) {
          SendDecal(c, game::kShadowMesh + 80, b);
          if (--strips_left != 0) v = R16(list);
        } else if (strips_left == 1) {
          SendDecal(c, game::kShadowMesh + 72, b);
          strips_left = 0;
        } else {
          --strips_left;
          v = R16(list);
          if ((b.pos - b.start) + 48 * v > 0xFF0) SendDecal(c, game::kShadowMesh + 72, b);
        }
      }
    }
    lifted::LoopHead(c, 0x0010FC24);
    if (i + 1 >= R16(block + 4)) break;
  }
  Set(c, kV0, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0010F1A0, F_0010F1A0, nullptr, 2784},
    {0x0010FC80, F_0010FC80, nullptr, 680},
    {0x0010FF28, F_0010FF28, nullptr, 336},
    {0x00110078, F_00110078, nullptr, 96},
    {0x001100D8, F_001100D8, nullptr, 96},
    {0x00110138, F_00110138, nullptr, 136},
    {0x001101C0, F_001101C0, nullptr, 296},
    {0x001102E8, F_001102E8, nullptr, 8},
    {0x001102F0, F_001102F0, nullptr, 8},
    {0x001102F8, F_001102F8, nullptr, 216},
    {0x001103D0, F_001103D0, nullptr, 208},
    {0x001104A0, F_001104A0, nullptr, 176},
    {0x00110550, F_00110550, nullptr, 192},
    {0x00110610, F_00110610, nullptr, 144},
    {0x001106A0, F_001106A0, nullptr, 128},
    {0x00110720, F_00110720, nullptr, 136},
    {0x001107A8, F_001107A8, nullptr, 176},
    {0x00110858, F_00110858, nullptr, 168},
    {0x00110900, F_00110900, nullptr, 120},
    {0x00110978, F_00110978, nullptr, 360},
    {0x00110AE0, F_00110AE0, nullptr, 192},
    {0x00110BA0, F_00110BA0, nullptr, 304},
    {0x00110CD0, F_00110CD0, nullptr, 208},
    {0x00110DA0, F_00110DA0, nullptr, 296},
    {0x00110EC8, F_00110EC8, nullptr, 264},
    {0x00110FD0, F_00110FD0, nullptr, 176},
    {0x00111080, F_00111080, nullptr, 232},
    {0x00111168, F_00111168, nullptr, 144},
    {0x001111F8, F_001111F8, nullptr, 480},
    {0x001113D8, F_001113D8, nullptr, 336},
    {0x00111528, F_00111528, nullptr, 536},
    {0x00111740, F_00111740, nullptr, 88},
    {0x00111798, F_00111798, nullptr, 80},
    {0x001117E8, F_001117E8, nullptr, 352},
    {0x00111948, F_00111948, nullptr, 352},
    {0x00111AA8, F_00111AA8, nullptr, 224},
    {0x00111B88, F_00111B88, nullptr, 376},
    {0x00111D00, F_00111D00, nullptr, 112},
    {0x00111D70, F_00111D70, nullptr, 168},
    {0x00111E18, F_00111E18, nullptr, 152},
    {0x00111EB0, F_00111EB0, nullptr, 176},
    {0x00111F60, F_00111F60, nullptr, 144},
    {0x00111FF0, F_00111FF0, nullptr, 256},
    {0x001120F0, F_001120F0, nullptr, 352},
    {0x00112250, F_00112250, nullptr, 400},
    {0x001123E0, F_001123E0, nullptr, 744},
    {0x001126C8, F_001126C8, nullptr, 736},
    {0x001129A8, F_001129A8, nullptr, 312},
    {0x00112AE0, F_00112AE0, nullptr, 312},
    {0x00112C18, F_00112C18, nullptr, 208},
    {0x00112CE8, F_00112CE8, nullptr, 208},
    {0x00112DB8, F_00112DB8, nullptr, 208},
};
// clang-format on
