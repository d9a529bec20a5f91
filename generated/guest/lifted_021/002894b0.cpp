// The game's SDK libraries from guest 0x2894b0 up to the end of 0x28db58: the pad library
// (0x2894b0-0x28a4d8: start-up, version and end, port open and close, the per-frame PadDmaArea
// readers, the mode, actuator, button-mask and parameter commands and the port block send), the
// VU0 vector and matrix library from 0x28a540 to 0x28b0e8 (vector times matrix, matrix product,
// cross and dot product, normalisation, transpose; rigid inverse, translate, copies, division and
// scaling by a float, blend, lane-by-lane sum, difference and product; float and fixed-point
// conversions; the unit matrix, the library's sine and cosine and the axis rotations; the camera,
// lighting, light-colour, screen and shadow matrices; point projection, clamp and the xyz
// operations) and the CD/DVD library (0x28b280-0x28db58: start-up, locks, syncs and end routines,
// file search, sector reads, the other N-commands, the S-commands, the disk-ready query, the stream
// commands, the callback thread and the time codes).
//
// The pad and CD/DVD routines reach the host only through the SIF RPC client and the EE kernel
// call entries; each call sets ra = its own site + 8. Their state words, clients and buffers are
// fixed guest addresses, written as local constants; texts and formats are read by address only. Their
// busy-wait and bind-delay loops charge a loop head per pass: the bind delays at a head of their
// own inside each binding routine, the N- and S-command syncs at 0x28ca50 and 0x28cad8, the
// repeating stream read at 0x28d980.
//
// How these functions are written:
//  - Vector4 and Matrix4 operands are reached by guest address; every 128-bit access ignores the
//    low four bits of the address and moves four 32-bit words (VU0 registers) or two 64-bit
//    words (general registers) in ascending address order.
//  - The VU0 steps run on the calling thread's VU0 registers with the VU0 macro arithmetic:
//    FMAC steps through lifted::MacroFmac with the step's register fields and lane mask, the outer
//    products, square root, divide and wait through lifted::Cop2Slow with their words.
//  - The matrix builders keep their frames on the guest stack where the callees read them.
//  - The only loop head is that of the many-point projection (0x28aff0).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- 128-bit accesses ----

// A quadword through a general register (two 64-bit halves).
void SetQuad(Context& c, unsigned r, const Quad& q) {
  c.gpr[r] = q.lo;
  c.gpr_hi[r] = q.hi;
}
// A general register moved whole into a VU0 register.
void QuadToVf(Context& c, unsigned vf, unsigned r) {
  c.vf[vf].d[0] = c.gpr[r];
  c.vf[vf].d[1] = c.gpr_hi[r];
}
// The float argument f12 through t0 into a VU0 register: x = s, y = its sign repeated, z and w
// the upper half t0 held.
void ScalarToVf(Context& c, unsigned vf) {
  c.gpr[kT0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(c.fpr[12])));
  QuadToVf(c, vf, kT0);
}

// ---- VU0 FMAC steps ----

// Lane masks (bit 24 x ... bit 21 w of a COP2 word).
constexpr u32 kX = 8, kY = 4, kZ = 2, kW = 1, kXyz = 14, kXyzw = 15;

// One FMAC step: fd (or ACC) lanes of mask = fs (op) second operand.
void Fmac(Context& c, lifted::FmacKind kind, lifted::FmacSource source, bool to_acc, u32 mask, u32 fd, u32 fs,
          u32 ft = 0) {
  lifted::MacroFmac<true>(c, FmacWord(mask, to_acc ? 0 : fd, fs, ft), lifted::FmacForm{kind, source, to_acc});
}

// Row vector vf8 times the matrix in vf4-vf7 into vf9, through ACC.
void RowTimesMatrix(Context& c) {
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, true, kXyzw, 0, 4, 8);   // MULAx ACC, vf4, vf8x
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, kXyzw, 0, 5, 8);  // MADDAy ACC, vf5, vf8y
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneZ, true, kXyzw, 0, 6, 8);  // MADDAz ACC, vf6, vf8z
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneW, false, kXyzw, 9, 7, 8); // MADDw vf9, vf7, vf8w
}

constexpr u32 kOuterProductAcc = 0x4BC522FE;  // OPMULA.xyz ACC, vf4, vf5
constexpr u32 kOuterProductSub = 0x4BC429AE;  // OPMSUB.xyz vf6, vf5, vf4
constexpr u32 kSqrtVf5x = 0x4A2503BD;         // SQRT Q, vf5x
constexpr u32 kDivOneByVf5x = 0x4A6503BC;     // DIV Q, vf0w, vf5x
constexpr u32 kWaitQ = 0x4A0003BF;
constexpr u32 kMoveVf5FromVf4 = 0x4BE5233C;
constexpr u32 kMoveVf9FromVf4 = 0x4BE9233C;

}  // namespace

// Vector times matrix: a0 = result, a1 = matrix, a2 = vector.
void F_0028A540(lifted::Context& c) {
  const u32 matrix = Lo(c, kA1);
  for (u32 row = 0; row < 4; ++row) LoadVf(c, 4 + row, matrix + 16 * row);
  LoadVf(c, 8, Lo(c, kA2));
  RowTimesMatrix(c);
  StoreVf(c, 9, Lo(c, kA0));
}

// Matrix product R = A B: a0 = R, a1 = B (right factor), a2 = A (left factor).
void F_0028A570(lifted::Context& c) {
  const u32 right = Lo(c, kA1);
  for (u32 row = 0; row < 4; ++row) LoadVf(c, 4 + row, right + 16 * row);
  u32 left = Lo(c, kA2), result = Lo(c, kA0);
  for (u32 row = 0; row < 4; ++row, left += 16, result += 16) {
    LoadVf(c, 8, left);
    RowTimesMatrix(c);
    StoreVf(c, 9, result);
  }
}

// Cross product: a0 = result, a1 = u, a2 = v; u x v with w = +0.
void F_0028A5B8(lifted::Context& c) {
  LoadVf(c, 4, Lo(c, kA1));
  LoadVf(c, 5, Lo(c, kA2));
  lifted::Cop2Slow(c, kOuterProductAcc);
  lifted::Cop2Slow(c, kOuterProductSub);
  Fmac(c, lifted::kFmacSub, lifted::kFmacVector, false, kW, 6, 6, 6);  // SUB.w vf6, vf6, vf6
  StoreVf(c, 6, Lo(c, kA0));
}

// Dot product of x, y, z: a0 = u, a1 = v; f0 and the 128-bit v0.
void F_0028A5D8(lifted::Context& c) {
  LoadVf(c, 4, Lo(c, kA0));
  LoadVf(c, 5, Lo(c, kA1));
  Fmac(c, lifted::kFmacMul, lifted::kFmacVector, false, kXyz, 5, 4, 5);  // MUL.xyz vf5, vf4, vf5
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneY, false, kX, 5, 5, 5);     // ADDy.x vf5, vf5, vf5y
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneZ, false, kX, 5, 5, 5);     // ADDz.x vf5, vf5, vf5z
  c.gpr[kV0] = c.vf[5].d[0];
  c.gpr_hi[kV0] = c.vf[5].d[1];
  c.fpr[0] = c.vf[5].u[0];
}

// Normalisation of x, y, z: a0 = result, a1 = v; w = +0.
void F_0028A600(lifted::Context& c) {
  LoadVf(c, 4, Lo(c, kA1));
  Fmac(c, lifted::kFmacMul, lifted::kFmacVector, false, kXyz, 5, 4, 4);  // MUL.xyz vf5, vf4, vf4
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneY, false, kX, 5, 5, 5);     // ADDy.x vf5, vf5, vf5y
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneZ, false, kX, 5, 5, 5);     // ADDz.x vf5, vf5, vf5z
  lifted::Cop2Slow(c, kSqrtVf5x);
  lifted::Cop2Slow(c, kWaitQ);
  Fmac(c, lifted::kFmacAdd, lifted::kFmacQ, false, kX, 5, 0);            // ADDq.x vf5, vf0, Q
  lifted::Cop2Slow(c, kDivOneByVf5x);
  Fmac(c, lifted::kFmacSub, lifted::kFmacVector, false, kXyzw, 6, 0, 0); // SUB vf6, vf0, vf0
  lifted::Cop2Slow(c, kWaitQ);
  Fmac(c, lifted::kFmacMul, lifted::kFmacQ, false, kXyz, 6, 4);          // MULq.xyz vf6, vf4, Q
  StoreVf(c, 6, Lo(c, kA0));
}

// Transpose: a0 = result, a1 = matrix; the words move as bit patterns, all read first.
void F_0028A638(lifted::Context& c) {
  const u32 source = Lo(c, kA1) & ~15u;
  u64 rows[4][2];
  for (u32 row = 0; row < 4; ++row) {
    rows[row][0] = generated::ReadU64(source + 16 * row);
    rows[row][1] = generated::ReadU64(source + 16 * row + 8);
  }
  const auto word = [&](u32 row, u32 lane) { return static_cast<u32>(rows[row][lane / 2] >> (32 * (lane % 2))); };
  const u32 result = Lo(c, kA0) & ~15u;
  for (u32 i = 0; i < 4; ++i) {
    generated::Write64(result + 16 * i, word(0, i) | static_cast<u64>(word(1, i)) << 32);
    generated::Write64(result + 16 * i + 8, word(2, i) | static_cast<u64>(word(3, i)) << 32);
  }
}

// Rigid inverse: a0 = D, a1 = S; rows 0-2 transposed, row 3 = -t R^T with w kept.
void F_0028A680(lifted::Context& c) {
  const u32 source = Lo(c, kA1);
  const Quad rows[3] = {LoadQuad(source), LoadQuad(source + 16), LoadQuad(source + 32)};
  SetQuad(c, kT0, rows[0]);
  SetQuad(c, kT1, rows[1]);
  SetQuad(c, kT2, rows[2]);
  LoadVf(c, 4, source + 48);
  lifted::Cop2Slow(c, kMoveVf5FromVf4);
  Fmac(c, lifted::kFmacSub, lifted::kFmacVector, false, kXyz, 4, 4, 4);  // SUB.xyz vf4, vf4, vf4
  lifted::Cop2Slow(c, kMoveVf9FromVf4);
  c.gpr[kT3] = c.vf[4].d[0];
  c.gpr_hi[kT3] = c.vf[4].d[1];
  const auto word = [&](u32 row, u32 lane) {
    const Quad& q = rows[row];
    return static_cast<u32>((lane < 2 ? q.lo : q.hi) >> (32 * (lane % 2)));
  };
  const u32 zero = static_cast<u32>(c.gpr[kT3]);
  Quad columns[3];
  for (u32 i = 0; i < 3; ++i) {
    columns[i] = {word(0, i) | static_cast<u64>(word(1, i)) << 32, word(2, i) | static_cast<u64>(zero) << 32};
    SetQuad(c, kT4 + i, columns[i]);
    QuadToVf(c, 6 + i, kT4 + i);
  }
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, true, kXyz, 0, 6, 5);    // MULAx.xyz ACC, vf6, vf5x
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, kXyz, 0, 7, 5);   // MADDAy.xyz ACC, vf7, vf5y
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneZ, false, kXyz, 4, 8, 5);  // MADDz.xyz vf4, vf8, vf5z
  Fmac(c, lifted::kFmacSub, lifted::kFmacVector, false, kXyz, 4, 9, 4);  // SUB.xyz vf4, vf9, vf4
  const u32 destination = Lo(c, kA0);
  for (u32 i = 0; i < 3; ++i) StoreQuad(destination + 16 * i, columns[i]);
  StoreVf(c, 4, destination + 48);
}

namespace {

// A times 1/s, in the lanes of mask: a0 = result, a1 = A, f12 = s.
void DivideByFloat(Context& c, u32 mask) {
  LoadVf(c, 4, Lo(c, kA1));
  ScalarToVf(c, 5);
  lifted::Cop2Slow(c, kDivOneByVf5x);
  lifted::Cop2Slow(c, kWaitQ);
  Fmac(c, lifted::kFmacMul, lifted::kFmacQ, false, mask, 4, 4);  // MULq vf4, vf4, Q
  StoreVf(c, 4, Lo(c, kA0));
}

// A (op) B in all four lanes: a0 = result, a1 = A, a2 = B.
void TwoVectors(Context& c, lifted::FmacKind kind) {
  LoadVf(c, 4, Lo(c, kA1));
  LoadVf(c, 5, Lo(c, kA2));
  Fmac(c, kind, lifted::kFmacVector, false, kXyzw, 6, 4, 5);
  StoreVf(c, 6, Lo(c, kA0));
}

}  // namespace

void F_0028A6F0(lifted::Context& c) { DivideByFloat(c, kXyzw); }
void F_0028A710(lifted::Context& c) { DivideByFloat(c, kXyz); }

// Blend A s + B (1 - s): a0 = result, a1 = A, a2 = B, f12 = s.
void F_0028A730(lifted::Context& c) {
  LoadVf(c, 4, Lo(c, kA1));
  LoadVf(c, 5, Lo(c, kA2));
  ScalarToVf(c, 6);
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneW, false, kX, 7, 0, 0);    // ADDw.x vf7, vf0, vf0w
  Fmac(c, lifted::kFmacSub, lifted::kFmacLaneX, false, kX, 8, 7, 6);    // SUBx.x vf8, vf7, vf6x
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, true, kXyzw, 0, 4, 6);  // MULAx ACC, vf4, vf6x
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneX, false, kXyzw, 9, 5, 8);  // MADDx vf9, vf5, vf8x
  StoreVf(c, 9, Lo(c, kA0));
}

void F_0028A758(lifted::Context& c) { TwoVectors(c, lifted::kFmacAdd); }
void F_0028A770(lifted::Context& c) { TwoVectors(c, lifted::kFmacSub); }
void F_0028A788(lifted::Context& c) { TwoVectors(c, lifted::kFmacMul); }

// Scale: a0 = result, a1 = A, f12 = s.
void F_0028A7A0(lifted::Context& c) {
  LoadVf(c, 4, Lo(c, kA1));
  ScalarToVf(c, 5);
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, false, kXyzw, 6, 4, 5);  // MULx vf6, vf4, vf5x
  StoreVf(c, 6, Lo(c, kA0));
}

// Translate: a0 = D, a1 = S, a2 = V; D[3].xyz = S[3].xyz + V.xyz.
void F_0028A7B8(lifted::Context& c) {
  const u32 source = Lo(c, kA1);
  LoadVf(c, 4, Lo(c, kA2));
  LoadVf(c, 5, source + 48);
  const Quad rows[3] = {LoadQuad(source), LoadQuad(source + 16), LoadQuad(source + 32)};
  SetQuad(c, kA3, rows[0]);
  SetQuad(c, kT0, rows[1]);
  SetQuad(c, kT1, rows[2]);
  Fmac(c, lifted::kFmacAdd, lifted::kFmacVector, false, kXyz, 5, 5, 4);  // ADD.xyz vf5, vf5, vf4
  const u32 destination = Lo(c, kA0);
  for (u32 i = 0; i < 3; ++i) StoreQuad(destination + 16 * i, rows[i]);
  StoreVf(c, 5, destination + 48);
}

// Vector copy: a0 = destination, a1 = source.
void F_0028A7E8(lifted::Context& c) {
  const Quad q = LoadQuad(Lo(c, kA1));
  SetQuad(c, kA2, q);
  StoreQuad(Lo(c, kA0), q);
}

// Matrix copy: all four rows read, then written.
void F_0028A7F8(lifted::Context& c) {
  const u32 source = Lo(c, kA1);
  const Quad rows[4] = {LoadQuad(source), LoadQuad(source + 16), LoadQuad(source + 32), LoadQuad(source + 48)};
  const unsigned registers[4] = {kA2, kA3, kT0, kT1};
  for (u32 i = 0; i < 4; ++i) SetQuad(c, registers[i], rows[i]);
  const u32 destination = Lo(c, kA0);
  for (u32 i = 0; i < 4; ++i) StoreQuad(destination + 16 * i, rows[i]);
}

// ---- float and fixed-point conversions: a0 = destination, a1 = source ----

namespace {

void Convert(Context& c, u32 word) {
  LoadVf(c, 4, Lo(c, kA1));
  lifted::Cop2Slow(c, word);
  StoreVf(c, 5, Lo(c, kA0));
}

}  // namespace

void F_0028A820(lifted::Context& c) { Convert(c, 0x4BE5217D); }  // FTOI4 vf5, vf4
void F_0028A830(lifted::Context& c) { Convert(c, 0x4BE5217C); }  // FTOI0 vf5, vf4
void F_0028A840(lifted::Context& c) { Convert(c, 0x4BE5213D); }  // ITOF4 vf5, vf4
void F_0028A850(lifted::Context& c) { Convert(c, 0x4BE5213C); }  // ITOF0 vf5, vf4

// ---- unit matrix, sine and cosine, axis rotations ----

// The unit matrix at a0, built in vf4-vf7 and stored from the last row up.
void F_0028A860(lifted::Context& c) {
  Fmac(c, lifted::kFmacSub, lifted::kFmacVector, false, kXyzw, 4, 0, 0);  // SUB vf4, vf0, vf0
  Fmac(c, lifted::kFmacAdd, lifted::kFmacVector, false, kW, 4, 4, 0);     // ADD.w vf4, vf4, vf0
  lifted::Cop2Slow(c, 0x4BE5233D);  // MR32 vf5, vf4
  lifted::Cop2Slow(c, 0x4BE62B3D);  // MR32 vf6, vf5
  lifted::Cop2Slow(c, 0x4BE7333D);  // MR32 vf7, vf6
  const u32 destination = Lo(c, kA0);
  StoreVf(c, 4, destination + 48);
  StoreVf(c, 5, destination + 32);
  StoreVf(c, 6, destination + 16);
  StoreVf(c, 7, destination + 0);
}

namespace {

constexpr u32 kHalfPi = 0x3FC90FDB;

}  // namespace

// Sine and cosine of the reduced angle in vf6.x: vf4.y = p (the sine), vf4.x = q or -q by a3,
// q the square root of |1 - p^2|.
void F_0028A888(lifted::Context& c) {
  // game::kCoefficients: x^9, x^7, x^5, x^3 in lanes x, y, z, w
  LoadVf(c, 5, game::kCoefficients);
  lifted::Cop2Slow(c, 0x4A26333D);                                        // MR32.w vf6, vf6
  Fmac(c, lifted::kFmacAdd, lifted::kFmacVector, false, kX, 4, 0, 6);     // ADD.x vf4, vf0, vf6
  Fmac(c, lifted::kFmacMul, lifted::kFmacVector, false, kX, 6, 6, 6);     // MUL.x vf6, vf6, vf6
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, false, kY | kZ | kW, 4, 4, 0);  // MULx.yzw vf4, vf4, vf0x
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneW, false, kXyzw, 8, 5, 6);   // MULw vf8, vf5, vf6w
  Fmac(c, lifted::kFmacSub, lifted::kFmacVector, false, kXyzw, 5, 0, 0);  // SUB vf5, vf0, vf0
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, false, kXyzw, 8, 8, 6);   // MULx vf8, vf8, vf6x
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, false, kXyz, 8, 8, 6);    // MULx.xyz vf8, vf8, vf6x
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneW, false, kX, 4, 4, 8);      // ADDw.x vf4, vf4, vf8w
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, false, kX | kY, 8, 8, 6); // MULx.xy vf8, vf8, vf6x
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneZ, false, kX, 4, 4, 8);      // ADDz.x vf4, vf4, vf8z
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, false, kX, 8, 8, 6);      // MULx.x vf8, vf8, vf6x
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneY, false, kX, 4, 4, 8);      // ADDy.x vf4, vf4, vf8y
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneX, false, kX, 4, 4, 8);      // ADDx.x vf4, vf4, vf8x
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneX, false, kX | kY, 4, 5, 4); // ADDx.xy vf4, vf5, vf4x
  Fmac(c, lifted::kFmacMul, lifted::kFmacVector, false, kX, 7, 4, 4);     // MUL.x vf7, vf4, vf4
  Fmac(c, lifted::kFmacSub, lifted::kFmacLaneX, false, kW, 7, 0, 7);      // SUBx.w vf7, vf0, vf7x
  lifted::Cop2Slow(c, 0x4BA703BD);                                        // SQRT Q, vf7w
  lifted::Cop2Slow(c, kWaitQ);
  Fmac(c, lifted::kFmacAdd, lifted::kFmacQ, false, kX, 7, 0);             // ADDq.x vf7, vf0, Q
  const lifted::FmacKind sign = c.gpr[kA3] != 0 ? lifted::kFmacSub : lifted::kFmacAdd;
  Fmac(c, sign, lifted::kFmacVector, false, kX, 4, 5, 7);                 // SUB.x / ADD.x vf4, vf5, vf7
}

namespace {

enum class Axis { kZ, kX, kY };

// A rotation of the matrix a1 into a0 by the angle f12 about one axis.
void Rotate(Context& c, Axis axis, u32 entry) {
  // The angle reduced on the FPU: x = theta + pi/2 (a3 = 1) below zero, else pi/2 - theta.
  c.gpr[lifted::kAt] = kHalfPi;
  c.fpr[0] = kHalfPi;
  const u32 theta = c.fpr[12];
  const bool negative = generated::FloatValue(theta) < 0.0f;
  c.fcc = negative ? 1 : 0;
  c.fpr[12] = negative ? generated::FloatAdd(theta, kHalfPi) : generated::FloatSub(kHalfPi, theta);
  c.gpr[kA3] = negative ? 1 : 0;
  c.gpr[kT0] = S32(c.fpr[12]);
  QuadToVf(c, 6, kT0);
  // The sine and cosine routine links through a2; ra is left alone.
  c.gpr[kA2] = S32(entry + 0x30 + 8);
  zo2zori::Dispatch(c, game::kSineCosine);
  // c = vf4.y, s = vf4.x; the rows in vf6-vf9 from the zeros of vf5.
  const auto add = [&](u32 mask, u32 fd, lifted::FmacSource lane, u32 ft) {
    Fmac(c, lifted::kFmacAdd, lane, false, mask, fd, 5, ft);
  };
  const auto sub = [&](u32 mask, u32 fd, lifted::FmacSource lane, u32 ft) {
    Fmac(c, lifted::kFmacSub, lane, false, mask, fd, 5, ft);
  };
  lifted::Cop2Slow(c, 0x4BE62B3C);  // MOVE vf6, vf5
  lifted::Cop2Slow(c, 0x4BE72B3C);  // MOVE vf7, vf5
  switch (axis) {
    case Axis::kZ:
      lifted::Cop2Slow(c, 0x4BE9033C);                                        // MOVE vf9, vf0
      Fmac(c, lifted::kFmacSub, lifted::kFmacVector, false, kXyz, 9, 9, 9);   // SUB.xyz vf9, vf9, vf9
      lifted::Cop2Slow(c, 0x4BE84B3D);                                        // MR32 vf8, vf9
      add(kY, 6, lifted::kFmacLaneX, 4);  // vf6.y = 0 + s
      add(kX, 6, lifted::kFmacLaneY, 4);  // vf6.x = 0 + c
      sub(kX, 7, lifted::kFmacLaneX, 4);  // vf7.x = 0 - s
      add(kY, 7, lifted::kFmacLaneY, 4);  // vf7.y = 0 + c
      break;
    case Axis::kX:
      lifted::Cop2Slow(c, 0x4BE82B3C);    // MOVE vf8, vf5
      lifted::Cop2Slow(c, 0x4BE92B3C);    // MOVE vf9, vf5
      add(kX, 6, lifted::kFmacLaneW, 0);  // vf6.x = 0 + 1
      add(kW, 9, lifted::kFmacLaneW, 0);  // vf9.w = 0 + 1
      add(kZ, 7, lifted::kFmacLaneX, 4);  // vf7.z = 0 + s
      add(kY, 7, lifted::kFmacLaneY, 4);  // vf7.y = 0 + c
      sub(kY, 8, lifted::kFmacLaneX, 4);  // vf8.y = 0 - s
      add(kZ, 8, lifted::kFmacLaneY, 4);  // vf8.z = 0 + c
      break;
    case Axis::kY:
      lifted::Cop2Slow(c, 0x4BE82B3C);    // MOVE vf8, vf5
      lifted::Cop2Slow(c, 0x4BE92B3C);    // MOVE vf9, vf5
      add(kY, 7, lifted::kFmacLaneW, 0);  // vf7.y = 0 + 1
      add(kW, 9, lifted::kFmacLaneW, 0);  // vf9.w = 0 + 1
      sub(kZ, 6, lifted::kFmacLaneX, 4);  // vf6.z = 0 - s
      add(kX, 6, lifted::kFmacLaneY, 4);  // vf6.x = 0 + c
      add(kX, 8, lifted::kFmacLaneX, 4);  // vf8.x = 0 + s
      add(kZ, 8, lifted::kFmacLaneY, 4);  // vf8.z = 0 + c
      break;
  }
  Fmac(c, lifted::kFmacSub, lifted::kFmacVector, false, kZ | kW, 4, 4, 4);  // SUB.zw vf4, vf4, vf4
  u32 source = Lo(c, kA1), destination = Lo(c, kA0);
  for (u32 row = 0; row < 4; ++row, source += 16, destination += 16) {
    LoadVf(c, 4, source);
    Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, true, kXyzw, 0, 6, 4);    // MULAx ACC, vf6, vf4x
    Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneY, true, kXyzw, 0, 7, 4);   // MADDAy ACC, vf7, vf4y
    Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneZ, true, kXyzw, 0, 8, 4);   // MADDAz ACC, vf8, vf4z
    Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneW, false, kXyzw, 5, 9, 4);  // MADDw vf5, vf9, vf4w
    StoreVf(c, 5, destination);
  }
}

}  // namespace

void F_0028A900(lifted::Context& c) { Rotate(c, Axis::kZ, 0x0028A900); }
void F_0028A9A8(lifted::Context& c) { Rotate(c, Axis::kX, 0x0028A9A8); }
void F_0028AA50(lifted::Context& c) { Rotate(c, Axis::kY, 0x0028AA50); }

// Rotation by three angles: a0 = destination, a1 = source, a2 = angles (x, y, z); about Z, then
// Y, then X.
void F_0028AAF8(lifted::Context& c) {
  const u32 sp = Lo(c, kSp) - 48;
  c.gpr[kSp] = S32(sp);
  generated::Write64(sp + 0, c.gpr[kS0]);
  generated::Write64(sp + 16, c.gpr[kS1]);
  generated::Write64(sp + 32, c.gpr[kRa]);
  c.gpr[kS0] = c.gpr[kA0];
  c.gpr[kS1] = c.gpr[kA2];
  c.fpr[12] = static_cast<u32>(generated::ReadU32(Lo(c, kA2) + 8));
  CallFrom(c, game::kRotate + 0x20, game::kRotZ);
  c.fpr[12] = static_cast<u32>(generated::ReadU32(Lo(c, kS1) + 4));
  c.gpr[kA0] = c.gpr[kS0];
  c.gpr[kA1] = c.gpr[kS0];
  CallFrom(c, game::kRotate + 0x34, game::kRotateY);
  c.fpr[12] = static_cast<u32>(generated::ReadU32(Lo(c, kS1) + 0));
  c.gpr[kA0] = c.gpr[kS0];
  c.gpr[kA1] = c.gpr[kS0];
  c.gpr[kS0] = generated::ReadU64(sp + 0);
  c.gpr[kS1] = generated::ReadU64(sp + 16);
  c.gpr[kRa] = generated::ReadU64(sp + 32);
  c.gpr[kSp] = S32(sp + 48);
  lifted::TailCall(c, game::kRotateX);
}

// ---- camera, lighting, light-colour, screen and shadow matrices ----

namespace {

constexpr u32 kOne = 0x3F800000, kMinusOne = 0xBF800000;

// A guest call at site with a0-a2 as given.
void Call3(Context& c, u32 target, u32 site, u32 a0, u32 a1 = 0, u32 a2 = 0) {
  c.gpr[kA0] = S32(a0);
  c.gpr[kA1] = S32(a1);
  c.gpr[kA2] = S32(a2);
  CallFrom(c, site, target);
}

}  // namespace

// Camera matrix: a0 = result, a1 = position p, a2 = viewing direction d, a3 = reference u.
void F_0028AB70(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 result = Lo(c, kA0), p = Lo(c, kA1), d = Lo(c, kA2), u = Lo(c, kA3);
  const u32 w = Lo(c, kSp) - 176, t = w + 64;
  c.gpr[kSp] = S32(w);
  Call3(c, game::kIdentity4, game::kCameraMatrix + 0x20, w);
  Call3(c, game::kCrossProduct, game::kCameraMatrix + 0x30, t, u, d);
  Call3(c, game::kNorm, game::kCameraMatrix + 0x40, w, t);
  Call3(c, game::kNorm, game::kCameraMatrix + 0x50, w + 32, d);
  Call3(c, game::kCrossProduct, game::kCameraMatrix + 0x60, w + 16, w + 32, w);
  Call3(c, game::kTranslate, game::kCameraMatrix + 0x70, w, w, p);
  Call3(c, game::kRigidInverse, game::kCameraMatrix + 0x80, result, w);
  c.gpr[kSp] = S32(w + 176);
  c.gpr[kRa] = ra;
}

// Normal-lighting matrix: a0 = result, a1-a3 = light directions l0-l2.
void F_0028AC20(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 result = Lo(c, kA0);
  const u32 lights[3] = {Lo(c, kA1), Lo(c, kA2), Lo(c, kA3)};
  const u32 frame = Lo(c, kSp) - 96;
  c.gpr[kSp] = S32(frame);
  generated::Write32(frame + 80, c.fpr[20]);
  c.fpr[20] = kMinusOne;
  c.fpr[12] = kMinusOne;
  for (u32 i = 0; i < 3; ++i) {
    if (i != 0) c.fpr[12] = generated::FloatMove(c.fpr[20]);
    Call3(c, game::kScale28A7A0, game::kLighting + 0x30 + 0x20 * i, frame, lights[i]);
    Call3(c, game::kNorm, game::kLighting + 0x40 + 0x20 * i, result + 16 * i, frame);
  }
  generated::Write32(result + 48, 0);
  generated::Write32(result + 60, kOne);
  generated::Write32(result + 56, 0);
  generated::Write32(result + 52, 0);
  Call3(c, game::kTransposeRoutine, game::kLighting + 0xA0, result, result);
  c.fpr[20] = static_cast<u32>(generated::ReadU32(frame + 80));
  c.gpr[kSp] = S32(frame + 96);
  c.gpr[kRa] = ra;
}

// Light-colour matrix: a0 = result, a1-a3 = colours c0-c2, t0 = ambient colour; the rows copied.
void F_0028ACE0(lifted::Context& c) {
  const u32 frame = Lo(c, kSp) - 80;
  c.gpr[kSp] = S32(frame);
  generated::Write64(frame + 0, c.gpr[kS0]);
  generated::Write64(frame + 16, c.gpr[kS1]);
  generated::Write64(frame + 32, c.gpr[kS2]);
  generated::Write64(frame + 48, c.gpr[kS3]);
  generated::Write64(frame + 64, c.gpr[kRa]);
  c.gpr[kS0] = c.gpr[kA0];
  c.gpr[kS1] = c.gpr[kA2];
  c.gpr[kS2] = c.gpr[kA3];
  c.gpr[kS3] = c.gpr[kT0];
  Call3(c, game::kQuadCopyA, game::kLightColours + 0x30, Lo(c, kS0), Lo(c, kA1));
  Call3(c, game::kQuadCopyA, game::kLightColours + 0x3C, Lo(c, kS0) + 16, Lo(c, kS1));
  Call3(c, game::kQuadCopyA, game::kLightColours + 0x48, Lo(c, kS0) + 32, Lo(c, kS2));
  c.gpr[kA0] = S32(Lo(c, kS0) + 48);
  c.gpr[kA1] = c.gpr[kS3];
  c.gpr[kS0] = generated::ReadU64(frame + 0);
  c.gpr[kS1] = generated::ReadU64(frame + 16);
  c.gpr[kS2] = generated::ReadU64(frame + 32);
  c.gpr[kS3] = generated::ReadU64(frame + 48);
  c.gpr[kRa] = generated::ReadU64(frame + 64);
  c.gpr[kSp] = S32(frame + 80);
  lifted::TailCall(c, game::kQuadCopyA);
}

// View-to-screen matrix: a0 = result; f12 s, f13 ax, f14 ay, f15 cx, f16 cy, f17 zmin, f18 zmax,
// f19 n, the word at the caller's sp + 0 f.
void F_0028AD48(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 result = Lo(c, kA0);
  const u32 far = static_cast<u32>(generated::ReadU32(Lo(c, kSp)));
  const u32 frame = Lo(c, kSp) - 160;
  c.gpr[kSp] = S32(frame);
  for (u32 i = 0; i < 7; ++i) generated::Write32(frame + 96 + 8 * i, c.fpr[20 + i]);
  const u32 zmin = c.fpr[17], zmax = c.fpr[18], n = c.fpr[19];
  const u32 range = FloatAdd(zmax, FloatNeg(zmin));
  const u32 zf = FloatMul(zmin, far);
  const u32 nf = FloatMul(n, far);
  const u32 az_num = FloatMul(range, nf);
  const u32 zn = FloatMul(n, FloatNeg(zmax));
  const u32 cz_num = FloatAdd(zf, zn);
  const u32 span = FloatAdd(far, FloatNeg(n));
  const u32 az = FloatDiv(az_num, span);
  const u32 cz = FloatDiv(cz_num, span);
  const u32 screen = FloatMove(c.fpr[12]), ax = FloatMove(c.fpr[13]), ay = FloatMove(c.fpr[14]),
            cx = FloatMove(c.fpr[15]), cy = FloatMove(c.fpr[16]);
  c.fpr[20] = screen;
  c.fpr[21] = ax;
  c.fpr[22] = ay;
  c.fpr[23] = cx;
  c.fpr[24] = cy;
  c.fpr[25] = az;
  c.fpr[26] = cz;
  Call3(c, game::kIdentity4, game::kViewScreenMatrix + 0x80, result);
  generated::Write32(result + 0, screen);
  generated::Write32(result + 20, screen);
  generated::Write32(result + 40, 0);
  generated::Write32(result + 60, 0);
  generated::Write32(result + 44, kOne);
  generated::Write32(result + 56, kOne);
  Call3(c, game::kIdentity4, game::kViewScreenMatrix + 0xB0, frame);
  generated::Write32(frame + 0, ax);
  generated::Write32(frame + 20, ay);
  generated::Write32(frame + 40, az);
  generated::Write32(frame + 48, cx);
  generated::Write32(frame + 52, cy);
  generated::Write32(frame + 56, cz);
  Call3(c, game::kMatrixProduct, game::kViewScreenMatrix + 0xD8, result, frame, result);
  for (u32 i = 0; i < 7; ++i) c.fpr[20 + i] = static_cast<u32>(generated::ReadU32(frame + 96 + 8 * i));
  c.gpr[kSp] = S32(frame + 160);
  c.gpr[kRa] = ra;
}

// Shadow projection: a0 = result, a1 = light L, a2 = mode (point light when non-zero), f12-f14 =
// the plane A x + B y + C z = 1.
void F_0028AE50(lifted::Context& c) {
  c.fpr[16] = FloatMove(c.fpr[12]);
  c.fpr[15] = FloatMove(c.fpr[13]);
  const u32 light = Lo(c, kA1);
  const u32 lx = static_cast<u32>(generated::ReadU32(light)), ly = static_cast<u32>(generated::ReadU32(light + 4)),
            lz = static_cast<u32>(generated::ReadU32(light + 8));
  const u32 a = c.fpr[16], b = c.fpr[15], cc = c.fpr[14];
  const u32 d = FloatAdd(FloatAdd(FloatMul(lx, a), FloatMul(ly, b)), FloatMul(lz, cc));
  u32 m[4][4];
  if (c.gpr[kA2] != 0) {
    c.gpr[lifted::kAt] = kOne;
    const u32 k = FloatSub(kOne, d);
    const u32 rows[4][4] = {
        {FloatAdd(FloatMul(lx, a), k), FloatMul(ly, a), FloatMul(lz, a), a},
        {FloatMul(lx, b), FloatAdd(k, FloatMul(ly, b)), FloatMul(lz, b), b},
        {FloatMul(lx, cc), FloatMul(ly, cc), FloatAdd(k, FloatMul(lz, cc)), cc},
        {FloatNeg(lx), FloatNeg(ly), FloatNeg(lz), FloatSub(k, kOne)},
    };
    for (u32 r = 0; r < 4; ++r) {
      for (u32 l = 0; l < 4; ++l) m[r][l] = rows[r][l];
    }
  } else {
    c.gpr[lifted::kAt] = S32(kMinusOne);
    const u32 e = FloatDiv(kMinusOne, d);
    const u32 rows[4][4] = {
        {FloatMul(FloatSub(FloatMul(lx, a), d), e), FloatMul(FloatMul(a, ly), e), FloatMul(FloatMul(a, lz), e), 0},
        {FloatMul(FloatMul(b, lx), e), FloatMul(FloatSub(FloatMul(ly, b), d), e), FloatMul(FloatMul(b, lz), e), 0},
        {FloatMul(FloatMul(cc, lx), e), FloatMul(FloatMul(cc, ly), e), FloatMul(FloatSub(FloatMul(lz, cc), d), e), 0},
        {FloatMul(FloatNeg(lx), e), FloatMul(FloatNeg(ly), e), FloatMul(FloatNeg(lz), e), FloatMul(FloatNeg(d), e)},
    };
    for (u32 r = 0; r < 4; ++r) {
      for (u32 l = 0; l < 4; ++l) m[r][l] = rows[r][l];
    }
  }
  const u32 result = Lo(c, kA0);
  for (u32 r = 0; r < 4; ++r) {
    for (u32 l = 0; l < 4; ++l) generated::Write32(result + 16 * r + 4 * l, m[r][l]);
  }
}

// ---- point projection, clamp and xyz operations ----

// Clamp: a0 = result, a1 = v, f12 = lower bound, f13 = upper bound.
void F_0028AB48(lifted::Context& c) {
  LoadVf(c, 6, Lo(c, kA1));
  c.gpr[kT0] = S32(c.fpr[12]);
  c.gpr[kT1] = S32(c.fpr[13]);
  QuadToVf(c, 4, kT0);
  QuadToVf(c, 5, kT1);
  Fmac(c, lifted::kFmacMax, lifted::kFmacLaneX, false, kXyzw, 6, 6, 4);  // MAXx vf6, vf6, vf4x
  Fmac(c, lifted::kFmacMin, lifted::kFmacLaneX, false, kXyzw, 6, 6, 5);  // MINIx vf6, vf6, vf5x
  StoreVf(c, 6, Lo(c, kA0));
}

namespace {

// One point through the matrix in vf4-vf7, divided by w and converted: vf8 the point, vf9 the
// transformed point, vf10 the output (12.4 fixed point, z and w plain integers in mode non-zero).
void ProjectPoint(Context& c, u32 output, u32 point, bool plain_zw) {
  LoadVf(c, 8, point);
  RowTimesMatrix(c);
  lifted::Cop2Slow(c, 0x4BE903BC);  // DIV Q, vf0w, vf9w
  lifted::Cop2Slow(c, kWaitQ);
  Fmac(c, lifted::kFmacMul, lifted::kFmacQ, false, kXyz, 9, 9);  // MULq.xyz vf9, vf9, Q
  lifted::Cop2Slow(c, 0x4BEA497D);                               // FTOI4 vf10, vf9
  if (plain_zw) lifted::Cop2Slow(c, 0x4A6A497C);                 // FTOI0.zw vf10, vf9
  StoreVf(c, 10, output);
}

}  // namespace

// Many points: a0 = outputs, a1 = matrix, a2 = points, a3 = count (low 32 bits, at least 1),
// t0 = mode.
void F_0028AFE0(lifted::Context& c) {
  const u32 matrix = Lo(c, kA1);
  for (u32 row = 0; row < 4; ++row) LoadVf(c, 4 + row, matrix + 16 * row);
  for (;;) {
    lifted::LoopHead(c, 0x0028AFF0);
    ProjectPoint(c, Lo(c, kA0), Lo(c, kA2), c.gpr[kT0] != 0);
    c.gpr[kA0] = S32(Lo(c, kA0) + 16);
    c.gpr[kA2] = S32(Lo(c, kA2) + 16);
    c.gpr[kA3] = S32(Lo(c, kA3) - 1);
    if (Lo(c, kA3) == 0) break;
  }
}

// One point: a0 = output, a1 = matrix, a2 = point, a3 = mode.
void F_0028B038(lifted::Context& c) {
  const u32 matrix = Lo(c, kA1);
  for (u32 row = 0; row < 4; ++row) LoadVf(c, 4 + row, matrix + 16 * row);
  ProjectPoint(c, Lo(c, kA0), Lo(c, kA2), c.gpr[kA3] != 0);
}

// Copy of x, y, z word by word: a0 = destination, a1 = source.
void F_0028B080(lifted::Context& c) {
  const u32 from = Lo(c, kA1), to = Lo(c, kA0);
  c.fpr[0] = static_cast<u32>(generated::ReadU32(from));
  generated::Write32(to, c.fpr[0]);
  c.fpr[1] = static_cast<u32>(generated::ReadU32(from + 4));
  generated::Write32(to + 4, c.fpr[1]);
  c.fpr[0] = static_cast<u32>(generated::ReadU32(from + 8));
  generated::Write32(to + 8, c.fpr[0]);
}

// Interpolation of x, y, z: a0 = result, a1 = A, a2 = B, f12 = r; result.w = A.w.
void F_0028B0A0(lifted::Context& c) {
  LoadVf(c, 4, Lo(c, kA1));
  LoadVf(c, 5, Lo(c, kA2));
  ScalarToVf(c, 6);
  lifted::Cop2Slow(c, 0x4A29233C);                                       // MOVE.w vf9, vf4
  Fmac(c, lifted::kFmacAdd, lifted::kFmacLaneW, false, kX, 7, 0, 0);     // ADDw.x vf7, vf0, vf0w
  Fmac(c, lifted::kFmacSub, lifted::kFmacLaneX, false, kX, 8, 7, 6);     // SUBx.x vf8, vf7, vf6x
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, true, kXyz, 0, 4, 6);    // MULAx.xyz ACC, vf4, vf6x
  Fmac(c, lifted::kFmacMadd, lifted::kFmacLaneX, false, kXyz, 9, 5, 8);  // MADDx.xyz vf9, vf5, vf8x
  StoreVf(c, 9, Lo(c, kA0));
}

// Scale of x, y, z: a0 = result, a1 = A, f12 = s; result.w = A.w.
void F_0028B0D0(lifted::Context& c) {
  LoadVf(c, 4, Lo(c, kA1));
  ScalarToVf(c, 5);
  Fmac(c, lifted::kFmacMul, lifted::kFmacLaneX, false, kXyz, 4, 4, 5);  // MULx.xyz vf4, vf4, vf5x
  StoreVf(c, 4, Lo(c, kA0));
}

// ---- the pad and CD/DVD libraries: shared helpers ----
namespace {

// ---- the pad library's fixed data ----
constexpr u32 kPadStateTexts = 0x0042FB18, kPadRequestTexts = 0x0042FB38, kPadOutOfRangeText = 0x0043B540;
constexpr u32 kPadClient = 0x01D84F40, kPadClient2 = 0x01D84F68;
constexpr u32 kClientServerWord = 0x24;

u32 PadPort(u32 port, u32 slot) { return game::kPadPorts + port * 0x300 + slot * 0x60; }
u32 PadArea(const Context& c) { return R32(PadPort(Lo(c, kA0), Lo(c, kA1)) + 0x0C); }
// The current PadFrameRecord of an area: record 1 when its frame number is the larger (signed).
u32 PadCurrent(u32 area) { return RS32(area + 88) < RS32(area + 216) ? area + 128 : area; }

// The exchange of the command buffer with padman 0x80000100 from the given site: false when the
// call failed.
bool PadExchange(Context& c, const Frame& f, u32 site) {
  W32(f.Sp(), 0);
  CallArgs(c, site, game::kRpcCall, {kPadClient, 1, 0, game::kPadBuffer, 128, game::kPadBuffer, 128, 0});
  return V0(c) >= 0;
}

// The area of a port and slot written back from the data cache (a0 = area, a1 = 256) and its
// current record; a0 and a1 are given back afterwards.
u32 PadWrittenBackRecord(Context& c, u32 site) {
  const u32 port = Lo(c, kA0), slot = Lo(c, kA1);
  const u32 area = PadArea(c);
  CallArgs(c, site, game::kWriteBack, {area, 256});
  Site(c, site);
  PutArgs(c, {port, slot});
  return PadCurrent(area);
}

// A command with port and slot whose accepted reply (word `reply` = 1) marks the request under
// way through the request-state setter; returns the reply word, 0 when the call failed.
template <typename Fill>
void PadHandshake(Context& c, u32 entry, u32 code, u32 reply, Fill fill) {
  Frame f(c, 48);
  const u32 port = Lo(c, kA0), slot = Lo(c, kA1);
  W32(game::kPadBuffer + 0, code);
  W32(game::kPadBuffer + 4, port);
  W32(game::kPadBuffer + 8, slot);
  fill();
  if (!PadExchange(c, f, entry + 0x40)) return Set(c, kV0, 0);
  if (R32(game::kPadBuffer + reply) == 1) {
    CallArgs(c, entry + 0x60, 0x00289B30, {port, slot, 2});
  }
  Set(c, kV0, R32(game::kPadBuffer + reply));
}

// A command whose reply word +12 is returned (0 when the call failed); fill stores its fields.
template <typename Fill>
void PadQuery(Context& c, u32 entry, u32 code, u32 reply, Fill fill) {
  Frame f(c, 32);
  W32(game::kPadBuffer + 0, code);
  fill();
  Set(c, kV0, PadExchange(c, f, entry + 0x30) ? R32(game::kPadBuffer + reply) : 0);
}

// Binding a pad client: bind, and while the server word is 0 run the delay loop (0xffff down to
// -1) and bind again, without limit.
void PadBind(Context& c, u32 site, u32 client, u32 server, u32 head) {
  for (;;) {
    CallArgs(c, site, game::kRpcBind, {client, server, 0});
    if (R32(client + kClientServerWord) != 0) return;
    for (i32 k = 0xFFFF; k >= -1; --k) lifted::LoopHead(c, head);
  }
}

// The text of a state (or request state) below `bound`, else the single out-of-range byte.
void PadText(Context& c, u32 entry, u32 table, u32 bound) {
  const u32 value = Lo(c, kA0), destination = Lo(c, kA1);
  if (value < bound) {
    Frame f(c, 16);
    CallArgs(c, entry + 0x18, game::kStringCopy, {destination, R32(table + 4 * value)});
  } else {
    W8(destination, R8(kPadOutOfRangeText));
  }
}

}  // namespace

// ---- the pad library ----

// Port block send: a0 port, a1 slot; v0 = the SIF DMA transfer id.
void F_002894B0(lifted::Context& c) {
  Frame f(c, 48);
  const u32 record = PadPort(Lo(c, kA0), Lo(c, kA1));
  const u32 destination = R32(record + 0x10);
  W32(record + 0x20, R32(record + 0x20) + 1);
  const u32 transfer = f.Sp() + 16;
  W32(transfer + 0, record + 0x20);
  W32(transfer + 4, destination);
  W32(transfer + 8, 20);
  W32(transfer + 12, 0);
  CallArgs(c, 0x002894E8, game::kSifSetDma, {transfer, 1});
  if (V0(c) == 0) {
    CallArgs(c, 0x00289500, game::kPrintf, {0x0043B478});
  }
}

// Start-up: binds both padman clients, checks the server version, then the start command.
void F_00289538(lifted::Context& c) {
  Frame f(c, 32);
  W32(game::kPadStarted, 1);
  PadBind(c, 0x00289550, kPadClient, 0x80000100, 0x00289570);
  PadBind(c, 0x00289590, kPadClient2, 0x80000101, 0x002895B0);
  CallFrom(c, 0x002895D0, 0x0028A4D8);
  if (V0(c) < 0x204) {
    CallArgs(c, 0x002895F0, game::kPrintf, {0x0043B4C0});
    return Set(c, kV0, 0);
  }
  CallFrom(c, 0x00289610, 0x00289648);
}

// Start command: clears words +0, +4, +8 of every port record, sends command 16.
void F_00289648(lifted::Context& c) {
  Frame f(c, 32);
  for (u32 slot = 0; slot < 8; ++slot) {
    for (u32 port = 0; port < 2; ++port) {
      for (u32 word = 0; word < 12; word += 4) W32(PadPort(port, slot) + word, 0);
    }
  }
  W32(game::kPadBuffer + 0, 16);
  Set(c, kV0, PadExchange(c, f, 0x002896A0) ? R32(game::kPadBuffer + 12) : 0);
}

// End: command 15; a reply of 1 clears the started word.
void F_002896E0(lifted::Context& c) {
  Frame f(c, 32);
  W32(game::kPadBuffer + 0, 15);
  if (!PadExchange(c, f, 0x00289710)) return Set(c, kV0, 0);
  const u32 reply = R32(game::kPadBuffer + 12);
  if (reply == 1) W32(game::kPadStarted, 0);
  Set(c, kV0, reply);
}

// Port open: a0 port, a1 slot, a2 area (64-byte aligned).
void F_00289760(lifted::Context& c) {
  Frame f(c, 48);
  const u32 port = Lo(c, kA0), slot = Lo(c, kA1), area = Lo(c, kA2);
  if ((area & 63) != 0) {
    CallArgs(c, 0x00289790, game::kPrintf, {0x0043B4E8, area, area});
    return Set(c, kV0, 0);
  }
  for (u32 record = area; record <= area + 128; record += 128) {
    W32(record + 88, 0);
    W8(record + 112, 5);
    W8(record + 113, 2);
    W8(record + 103, 0);
    CallArgs(c, 0x002897D0, game::kFill, {record, 0xFF, 32});
    W32(record + 96, 0);
  }
  W32(game::kPadBuffer + 0, 1);
  W32(game::kPadBuffer + 4, port);
  W32(game::kPadBuffer + 8, slot);
  W32(game::kPadBuffer + 16, area);
  if (!PadExchange(c, f, 0x00289820)) return Set(c, kV0, 0);
  const u32 result = R32(game::kPadBuffer + 12);
  const u32 record = PadPort(port, slot);
  W32(record + 0x10, R32(game::kPadBuffer + 20));
  for (u32 word = 0x20; word < 0x30; word += 4) W32(record + word, 0);
  W32(record + 0x00, 1);
  W32(record + 0x0C, area);
  Set(c, kV0, result);
}

// Port close: command 14 with +16 = 1.
void F_002898B8(lifted::Context& c) {
  Frame f(c, 32);
  W32(game::kPadBuffer + 0, 14);
  W32(game::kPadBuffer + 4, Lo(c, kA0));
  W32(game::kPadBuffer + 8, Lo(c, kA1));
  W32(game::kPadBuffer + 16, 1);
  Set(c, kV0, PadExchange(c, f, 0x002898F0) ? R32(game::kPadBuffer + 12) : 0);
}

// Current record of a port and slot.
void F_00289930(lifted::Context& c) {
  Frame f(c, 16);
  const u32 area = PadArea(c);
  CallArgs(c, 0x00289950, game::kCacheRange, {area, area + 256});
  Set(c, kV0, PadCurrent(area));
}

// Frame count: word +88 of the current record.
void F_00289990(lifted::Context& c) {
  Frame f(c, 16);
  CallArgs(c, 0x00289998, 0x00289930, {Lo(c, kA0), Lo(c, kA1)});
  Set(c, kV0, R32(Lo(c, kV0) + 88));
}

// Read: copies the current record's valid data bytes to a2; v0 = the length word.
void F_002899B0(lifted::Context& c) {
  Frame f(c, 32);
  const u32 destination = Lo(c, kA2);
  const u32 record = PadWrittenBackRecord(c, 0x002899D0);
  CallArgs(c, 0x00289A10, game::kMemCopy, {destination, record, R32(record + 96)});
  Set(c, kV0, R32(record + 96));
}

// State: byte +112 of the current record, a stored 6 reported as 5 while a request is under way.
void F_00289A40(lifted::Context& c) {
  Frame f(c, 32);
  const u32 port = Lo(c, kA0), slot = Lo(c, kA1);
  const u32 record = PadWrittenBackRecord(c, 0x00289A60);
  if (R8(record + 112) == 6) {
    CallArgs(c, 0x00289AB0, game::kPadGetReqState, {port, slot});
    if (V0(c) == 2) return Set(c, kV0, 5);
  }
  Set(c, kV0, R8(record + 112));
}

// State text: a0 state, a1 destination.
void F_00289AF8(lifted::Context& c) { PadText(c, 0x00289AF8, kPadStateTexts, 8); }

// Request-state set: the low byte of a2 into byte +113 of the current record; v0 = 1.
void F_00289B30(lifted::Context& c) {
  Frame f(c, 32);
  const u32 value = Lo(c, kA2);
  const u32 record = PadWrittenBackRecord(c, 0x00289B50);
  W8(record + 113, value & 0xFF);
  Set(c, kV0, 1);
}

// Request state: byte +113 of the current record.
void F_00289BA8(lifted::Context& c) {
  Frame f(c, 32);
  Set(c, kV0, R8(PadWrittenBackRecord(c, 0x00289BC8) + 113));
}

// Request-state text: a0 request state, a1 destination.
void F_00289C10(lifted::Context& c) { PadText(c, 0x00289C10, kPadRequestTexts, 4); }

// Actuator information: a2 index or -1, a3 item 1-4.
void F_00289C48(lifted::Context& c) {
  Frame f(c, 32);
  const i32 index = static_cast<i32>(Lo(c, kA2));
  const i32 item = static_cast<i32>(Lo(c, kA3));
  CallArgs(c, 0x00289C68, 0x00289930, {Lo(c, kA0), Lo(c, kA1)});
  const u32 record = Lo(c, kV0);
  if (R8(record + 114) != 1 || R8(record + 100) < 2) return Set(c, kV0, 0);
  const i32 n = static_cast<i32>(R8(record + 106));
  if (index >= n) return Set(c, kV0, 0);
  if (index == -1) return Set(c, kV0, static_cast<u32>(n));
  if (item < 1 || item > 4) return Set(c, kV0, 0);
  Set(c, kV0, R8(record + 48 + 4 * static_cast<u32>(index) + static_cast<u32>(item - 1)));
}

// Combination information: a2 index or -1, a3 item -1, 0, 1 or 2.
void F_00289D38(lifted::Context& c) {
  Frame f(c, 32);
  const i32 index = static_cast<i32>(Lo(c, kA2));
  const i32 item = static_cast<i32>(Lo(c, kA3));
  CallArgs(c, 0x00289D58, 0x00289930, {Lo(c, kA0), Lo(c, kA1)});
  const u32 record = Lo(c, kV0);
  if (R8(record + 114) != 1 || R8(record + 100) < 2) return Set(c, kV0, 0);
  const i32 n = static_cast<i32>(R8(record + 107));
  if (index == -1) return Set(c, kV0, static_cast<u32>(n));
  if (index >= n) return Set(c, kV0, 0);
  if (item < -1 || item > 2) return Set(c, kV0, 0);
  Set(c, kV0, R8(record + 64 + 4 * static_cast<u32>(index) + static_cast<u32>(item + 1)));
}

// Mode information: a2 item 1-4, a3 mode index or -1 (item 4).
void F_00289E20(lifted::Context& c) {
  Frame f(c, 32);
  const i32 item = static_cast<i32>(Lo(c, kA2));
  const i32 index = static_cast<i32>(Lo(c, kA3));
  CallArgs(c, 0x00289E40, 0x00289930, {Lo(c, kA0), Lo(c, kA1)});
  const u32 record = Lo(c, kV0);
  if (R8(record + 114) != 1 || R8(record + 113) == 2) return Set(c, kV0, 0);
  switch (item) {
    case 1: {
      const u32 id = R8(record + 101);
      return Set(c, kV0, id == 0xF3 ? 0 : id >> 4);
    }
    case 2:
      if (R8(record + 100) == 1) return Set(c, kV0, 0);
      return Set(c, kV0, R16(record + 80 + 2 * R8(record + 105)));
    case 3:
      if (R8(record + 100) == 1) return Set(c, kV0, 0);
      return Set(c, kV0, R8(record + 105));
    case 4: {
      if (R8(record + 100) == 1) return Set(c, kV0, 0);
      const i32 n = static_cast<i32>(R8(record + 104));
      if (index == -1) return Set(c, kV0, static_cast<u32>(n));
      if (index >= n) return Set(c, kV0, 0);
      return Set(c, kV0, R16(record + 80 + 2 * static_cast<u32>(index)));
    }
    default:
      return Set(c, kV0, 0);
  }
}

// Mode command 6: a2 mode index, a3 lock word; reply word +20.
void F_00289F28(lifted::Context& c) {
  const u32 mode = Lo(c, kA2), lock = Lo(c, kA3);
  PadHandshake(c, game::kPadSetMainMode, 6, 20, [&] {
    W32(game::kPadBuffer + 12, mode);
    W32(game::kPadBuffer + 16, lock);
  });
}

// Actuator values, command 7: the six bytes at a2; reply word +20, no request state.
void F_00289FD8(lifted::Context& c) {
  Frame f(c, 32);
  const u32 source = Lo(c, kA2);
  W32(game::kPadBuffer + 0, 7);
  W32(game::kPadBuffer + 8, Lo(c, kA1));
  W32(game::kPadBuffer + 4, Lo(c, kA0));
  for (u32 i = 0; i < 6; ++i) W8(game::kPadBuffer + 12 + i, R8(source + i));
  Set(c, kV0, PadExchange(c, f, 0x0028A040) ? R32(game::kPadBuffer + 20) : 0);
}

// Actuator map, command 8: the six bytes at a2; reply word +20.
void F_0028A070(lifted::Context& c) {
  const u32 source = Lo(c, kA2);
  PadHandshake(c, game::kPadSetActAlign, 8, 20, [&] {
    for (u32 i = 0; i < 6; ++i) W8(game::kPadBuffer + 12 + i, R8(source + i));
  });
}

// Button-mask query, command 9; reply word +12.
void F_0028A140(lifted::Context& c) {
  const u32 port = Lo(c, kA0), slot = Lo(c, kA1);
  PadQuery(c, 0x0028A140, 9, 12, [&] {
    W32(game::kPadBuffer + 4, port);
    W32(game::kPadBuffer + 8, slot);
  });
}

// Button-mask command 10: a2 mask; reply word +16.
void F_0028A1B0(lifted::Context& c) {
  const u32 mask = Lo(c, kA2);
  PadHandshake(c, 0x0028A1B0, 10, 16, [&] { W32(game::kPadBuffer + 12, mask); });
}

// Pressure test: 1 when the button-mask query answers 0x3FFFF.
void F_0028A260(lifted::Context& c) {
  Frame f(c, 16);
  CallArgs(c, 0x0028A268, 0x0028A140, {Lo(c, kA0), Lo(c, kA1)});
  Set(c, kV0, Lo(c, kV0) == 0x3FFFF ? 1 : 0);
}

// Pressure on: the button-mask command with 0xFFF.
void F_0028A290(lifted::Context& c) {
  Frame f(c, 16);
  CallArgs(c, 0x0028A298, 0x0028A1B0, {Lo(c, kA0), Lo(c, kA1), 0xFFF});
}

// Pressure off: the button-mask command with 0.
void F_0028A2B0(lifted::Context& c) {
  Frame f(c, 16);
  CallArgs(c, 0x0028A2B8, 0x0028A1B0, {Lo(c, kA0), Lo(c, kA1), 0});
}

// Parameter command 11: the twelve bytes at a2 (any alignment); reply word +28.
void F_0028A2D0(lifted::Context& c) {
  const u32 source = Lo(c, kA2);
  PadHandshake(c, 0x0028A2D0, 11, 28, [&] {
    for (u32 i = 0; i < 12; ++i) W8(game::kPadBuffer + 12 + i, R8(source + i));
  });
}

// Query 12.
void F_0028A398(lifted::Context& c) {
  PadQuery(c, 0x0028A398, 12, 12, [] {});
}

// Port query 13: a0 port.
void F_0028A400(lifted::Context& c) {
  const u32 port = Lo(c, kA0);
  PadQuery(c, 0x0028A400, 13, 12, [&] { W32(game::kPadBuffer + 4, port); });
}

// Port and slot query 17.
void F_0028A468(lifted::Context& c) {
  const u32 port = Lo(c, kA0), slot = Lo(c, kA1);
  PadQuery(c, 0x0028A468, 17, 12, [&] {
    W32(game::kPadBuffer + 4, port);
    W32(game::kPadBuffer + 8, slot);
  });
}

// Version query, command 18; reply word +12.
void F_0028A4D8(lifted::Context& c) {
  PadQuery(c, 0x0028A4D8, 18, 12, [] {});
}

// ---- the CD/DVD library: state, clients and shared steps ----
namespace {

// CdLibState at 0x42fb90.
constexpr u32 kCdSHolder = 0x0042FB94, kCdNotifyBound = 0x0042FBB4, kCdSearchBound = 0x0042FBB8,
              kCdReservedBound = 0x0042FBC0, kCdSBound = 0x0042FBC4, kCdDiskReadyBound = 0x0042FBC8,
              kCdSpareBound = 0x0042FBCC;
// The RPC clients.
constexpr u32 kCdInitClient = 0x01D86AC8, kCdNClient = 0x01D85940, kCdSClient = 0x01D86AA0,
              kCdSearchClient = 0x01D85968, kCdNotifyClient = 0x01D85720, kCdDiskReadyClient = 0x01D86AF0;
// Buffers and records.
constexpr u32 kCdInitSend = 0x01D86B90, kCdAnswer = 0x01D86680, kCdNotifyCode = 0x01D85748, kCdDriveState = 0x01D856C0,
              kCdOwnerThread = 0x01D85640, kCdThreadStatus = 0x01D85648, kCdSearchReply = 0x01D85900,
              kCdSeekRequest = 0x01D86650, kCdTocRequest = 0x01D85E10, kCdTocBuffer = 0x01D85E40,
              kCdDiskReadySend = 0x01D86BA0, kCdSCommand22Send = 0x01D86BB0, kCdSCommand5Send = 0x01D86BC0,
              kCdCallbackThreadParam = 0x01D85678;
constexpr u32 kUncached = 0x20000000;
constexpr u32 kEndRoutine = 0x0028B2C0, kReadEndRoutine = 0x0028B528;

bool CdDebug() { return RS32(game::kCdDebugLevel) > 0; }

// A diagnostic through the C library's print, with the format and the arguments given.
template <typename... Args>
void CdPrint(Context& c, u32 site, u32 format, Args... args) {
  CallArgs(c, site, game::kPrintf, {format, static_cast<u32>(args)...});
}

void CdSignal(Context& c, u32 site, u32 sema_word) {
  CallArgs(c, site, game::kSignalSema, {R32(sema_word)});
}

// The SIF RPC call: sp + 0 = the end routine's argument.
i32 CdCall(Context& c, const Frame& f, u32 site, u32 client, u32 function, u32 mode, u32 send, u32 send_size,
           u32 receive, u32 receive_size, u32 end, u32 end_argument) {
  W32(f.Sp(), end_argument);
  CallArgs(c, site, game::kRpcCall, {client, function, mode, send, send_size, receive, receive_size, end});
  return V0(c);
}

// The bind loop: binds until the server word is nonzero, then the bind state word = 0. A negative
// bind result prints the diagnostic (at debugLevel > 0); each retry follows the delay. With a
// limit, the limit-th try that ends with a zero server word gives up (false).
struct CdBind {
  u32 site, client, server, bound, diagnostic, head;
  int zero_limit = 0;  // 0: none
  bool with_count = false;  // the start-up's diagnostic: a1 = bind result, a2 = startupCount
};
bool CdBindLoop(Context& c, const CdBind& b) {
  int zero_tries = 0;
  for (;;) {
    CallArgs(c, b.site, game::kRpcBind, {b.client, b.server, 0});
    const i32 result = V0(c);
    if (result < 0) {
      if (CdDebug()) {
        if (b.with_count) {
          CdPrint(c, b.site + 0x10, b.diagnostic, static_cast<u32>(result), R32(game::kCdStartupCount));
        } else {
          CdPrint(c, b.site + 0x10, b.diagnostic);
        }
      }
      DelayLoop(c, b.head);
      continue;
    }
    if (R32(b.client + kClientServerWord) == 0) {
      DelayLoop(c, b.head);
      if (b.zero_limit > 0 && ++zero_tries >= b.zero_limit) return false;
      continue;
    }
    W32(b.bound, 0);
    return true;
  }
}

// The lock of a command family (N or S): v0 = 1 with the semaphore held.
struct CdLock {
  u32 entry, sema, holder, sync, client, server, bound, busy_diagnostic, bind_diagnostic;
};
void CdLockRoutine(Context& c, const CdLock& l) {
  Frame f(c, 32);
  const u32 code = Lo(c, kA0);
  CallFrom(c, l.entry + 0x10, 0x0028B5C0);
  CallArgs(c, l.entry + 0x20, 0x00283170, {R32(l.sema)});
  if (Lo(c, kV0) != R32(l.sema)) {
    if (CdDebug()) CdPrint(c, l.entry + 0x40, l.busy_diagnostic, code, R32(l.holder));
    return Set(c, kV0, 0);
  }
  W32(l.holder, code);
  CallArgs(c, l.entry + 0x60, 0x00283020, {R32(kCdOwnerThread), kCdThreadStatus});
  CallArgs(c, l.entry + 0x70, l.sync, {1});
  if (Lo(c, kV0) != 0) {
    CdSignal(c, l.entry + 0x80, l.sema);
    return Set(c, kV0, 0);
  }
  CallArgs(c, l.entry + 0x90, game::kRpcStart, {0});
  if (RS32(l.bound) < 0) {
    CdBindLoop(c, {l.entry + 0xA0, l.client, l.server, l.bound, l.bind_diagnostic, l.entry + 0xD0});
  }
  Set(c, kV0, 1);
}

// The start of the N-command issuing sequence: the drive state query (6: not ready) and the
// lock with the routine's code; false when refused.
bool CdNTake(Context& c, u32 entry, u32 lock_code, bool drive_state = true) {
  if (drive_state) {
    CallFrom(c, entry + 0x10, 0x0028BDA0);
    if (V0(c) == 6) return false;
  }
  CallArgs(c, entry + 0x20, 0x0028BC20, {lock_code});
  return V0(c) != 0;
}

// The end of the N-command issuing sequence: the command noted as current with its callback
// pending, the call, the debug print when asked and the semaphore signalled; v0 = 1 sent, 0 failed.
void CdNSend(Context& c, const Frame& f, u32 site, u32 code, u32 function, u32 request, u32 size, u32 end,
             u32 end_argument, bool print) {
  W32(game::kCdCurrentN, code);
  W32(game::kCdCallbackPending, 1);
  if (CdCall(c, f, site, kCdNClient, function, 1, request, size, 0, 0, end, end_argument) < 0) {
    W32(game::kCdCurrentN, 0);
    W32(game::kCdCallbackPending, 0);
    CdSignal(c, site + 0x10, game::kCdNSema);
    return Set(c, kV0, 0);
  }
  if (print && CdDebug()) CdPrint(c, site + 0x20, 0x0043B6E8);
  CdSignal(c, site + 0x30, game::kCdNSema);
  Set(c, kV0, 1);
}

// Bytes a sector for a read mode's data pattern.
u32 CdSectorBytes(u32 pattern) { return pattern == 1 ? 2328 : pattern == 2 ? 2340 : 2048; }

// An S-command: the lock with its code, an optional request word, the waiting call to the
// S-command server with the answer in the shared area, then deliver(); returns the answer's word
// +0, or `refused` when the lock refused or the call failed.
template <typename Deliver>
void CdSCommand(Context& c, u32 entry, u32 lock_code, u32 function, u32 send, u32 receive_size, i32 refused,
                Deliver deliver) {
  Frame f(c, 48);
  const u32 request = Lo(c, kA0);
  CallArgs(c, entry + 0x10, 0x0028CB08, {lock_code});
  if (V0(c) == 0) return Set(c, kV0, static_cast<u32>(refused));
  deliver(f, 0);
  if (send != 0) {
    W32(send, request);
    CallArgs(c, entry + 0x20, game::kWriteBack, {send, 4});
  }
  if (CdCall(c, f, entry + 0x30, kCdSClient, function, 0, send, send != 0 ? 4 : 0, kCdAnswer, receive_size, 0, 0) < 0) {
    CdSignal(c, entry + 0x40, game::kCdSSema);
    deliver(f, 2);
    return Set(c, kV0, static_cast<u32>(refused));
  }
  deliver(f, 1);
  const u32 answer = R32(kCdAnswer | kUncached);
  CdSignal(c, entry + 0x50, game::kCdSSema);
  deliver(f, 3);
  Set(c, kV0, answer);
}

// A stream command's wrapper: the stream command with its words, code and read-mode record.
void CdStream(Context& c, u32 site, u32 w0, u32 w1, u32 w2, u32 code, u32 mode_record) {
  Frame f(c, 16);
  CallArgs(c, site, 0x0028DB58, {w0, w1, w2, code, mode_record});
}

}  // namespace

// ---- the CD/DVD library ----

// Callback exchange: a0 = routine; v0 = the previous routine, 0 while an N-command is busy.
void F_0028B280(lifted::Context& c) {
  Frame f(c, 16);
  const u32 routine = Lo(c, kA0);
  CallArgs(c, 0x0028B290, game::kCommandSync, {1});
  if (Lo(c, kV0) != 0) return Set(c, kV0, 0);
  const u32 previous = R32(game::kCdCallbackFunc);
  W32(game::kCdCallbackFunc, routine);
  Set(c, kV0, previous);
}

// End routine of N-commands and of the notification request: a0 = address of the ended code.
void F_0028B2C0(lifted::Context& c) {
  Frame f(c, 16);
  const u32 code = R32(Lo(c, kA0));
  W32(game::kCdCurrentN, code);
  W32(game::kCdCallbackReason, R32(game::kCdCurrentN));
  if (R32(game::kCdStartupActive) != 0 && code == 11) {
    W32(game::kCdCurrentN, 0);
    W32(game::kCdCallbackPending, 0);
    return;
  }
  CallArgs(c, 0x0028B300, 0x00283150, {R32(game::kCdNSema)});
  if (R32(game::kCdCallbackThread) == 0 || R32(game::kCdCallbackFunc) == 0) {
    W32(game::kCdCallbackPending, 0);
  } else {
    CallArgs(c, 0x0028B330, 0x00283150, {R32(game::kCdCallbackSema)});
  }
  W32(game::kCdCurrentN, 0);
}

// The callback thread's body: waits for each end, runs the user routine, clears callbackPending.
void F_0028B378(lifted::Context& c) {
  Frame f(c, 16);
  for (;;) {
    CallArgs(c, 0x0028B388, game::kWaitSema, {R32(game::kCdCallbackSema)});
    if (RS32(game::kCdCurrentN) == -1) {
      W32(game::kCdCallbackPending, 0);
      CallFrom(c, 0x0028B3B0, 0x00282F50);
      return;
    }
    if (CdDebug()) CdPrint(c, 0x0028B3D0, 0x0043B578, R32(game::kCdCallbackFunc), R32(game::kCdCallbackReason));
    if (R32(game::kCdCallbackFunc) != 0 && R32(game::kCdCallbackReason) != 0) {
      CallArgs(c, 0x0028B3F8, R32(game::kCdCallbackFunc), {R32(game::kCdCallbackReason)});
    }
    if (R32(game::kCdCallbackReason) == 11) {
      CallFrom(c, 0x0028B418, 0x0028B7D0);
    }
    W32(game::kCdCallbackPending, 0);
  }
}

// Callback thread start: a0 priority, a1 stack address, a2 stack size.
void F_0028B450(lifted::Context& c) {
  Frame f(c, 32);
  const u32 priority = Lo(c, kA0), stack = Lo(c, kA1), size = Lo(c, kA2);
  if (R32(game::kCdCallbackThread) != 0) {
    CallArgs(c, 0x0028B470, game::kChangeThreadPriority, {R32(game::kCdCallbackThread), priority});
    return Set(c, kV0, 0);
  }
  CallFrom(c, 0x0028B490, game::kGetThreadId);
  W32(kCdOwnerThread, Lo(c, kV0));
  CallArgs(c, 0x0028B4A0, 0x00283020, {R32(kCdOwnerThread), kCdThreadStatus});
  W32(kCdCallbackThreadParam + 12, size);
  W32(kCdCallbackThreadParam + 16, 0x00445470);
  W32(kCdCallbackThreadParam + 4, 0x0028B378);
  W32(kCdCallbackThreadParam + 8, stack);
  W32(kCdCallbackThreadParam + 20, priority);
  CallArgs(c, 0x0028B4E0, game::kCreateThread, {kCdCallbackThreadParam});
  W32(game::kCdCallbackThread, Lo(c, kV0));
  CallArgs(c, 0x0028B4F8, game::kStartThread, {R32(game::kCdCallbackThread), 0});
  Set(c, kV0, 1);
}

// End routine of the sector read: a0 = CdReadFixupRecord; copies the head and tail bytes, then
// continues as the N-command end routine.
void F_0028B528(lifted::Context& c) {
  const u32 record = Lo(c, kA0) | kUncached;
  for (i32 i = 0; i < RS32(record + 0); ++i) {
    W8(R32(record + 8) + static_cast<u32>(i), R8(record + 16 + static_cast<u32>(i)));
  }
  for (i32 i = 0; i < RS32(record + 4); ++i) {
    W8(R32(record + 12) + static_cast<u32>(i), R8(record + 80 + static_cast<u32>(i)));
  }
  c.gpr[kA0] = S32(game::kCdCurrentN);
  lifted::TailCall(c, 0x0028B2C0);
}

// Creates the three semaphores when either command semaphore is missing.
void F_0028B5C0(lifted::Context& c) {
  if (RS32(game::kCdNSema) != -1 && RS32(game::kCdSSema) != -1) return;
  Frame f(c, 48);
  const u32 record = f.Sp() + 16;
  W32(record + 4, 1);
  W32(record + 8, 1);
  W32(record + 20, 0);
  CallArgs(c, 0x0028B5F0, game::kCreateSema, {record});
  W32(game::kCdNSema, Lo(c, kV0));
  CallArgs(c, 0x0028B600, game::kCreateSema, {record});
  W32(game::kCdSSema, Lo(c, kV0));
  W32(record + 8, 0);
  CallArgs(c, 0x0028B618, game::kCreateSema, {record});
  W32(game::kCdCallbackSema, Lo(c, kV0));
  W32(game::kCdCallbackPending, 0);
}

// Stops the callback thread (when there is one) and deletes the three semaphores.
void F_0028B648(lifted::Context& c) {
  Frame f(c, 16);
  if (R32(game::kCdCallbackThread) != 0) {
    W32(game::kCdCurrentN, 0xFFFFFFFF);
    CdSignal(c, 0x0028B660, game::kCdCallbackSema);
  }
  CallArgs(c, 0x0028B670, game::kDeleteSema, {R32(game::kCdNSema)});
  CallArgs(c, 0x0028B680, game::kDeleteSema, {R32(game::kCdSSema)});
  CallArgs(c, 0x0028B690, game::kDeleteSema, {R32(game::kCdCallbackSema)});
}

// Sector number to time code: a0 sector, a1 three-byte destination; v0 = a1.
void F_0028B6A8(lifted::Context& c) {
  const i32 h = static_cast<i32>(Lo(c, kA0)) + 150;
  const u32 destination = Lo(c, kA1);
  const i32 m = h / 4500;
  const auto bcd = [](i32 v) { return static_cast<u32>(v + 6 * (v / 10)); };
  W8(destination + 0, bcd(m) & 0xFF);
  W8(destination + 1, bcd(h / 75 - 60 * m) & 0xFF);
  W8(destination + 2, bcd(h % 75) & 0xFF);
  Set(c, kV0, destination);
}

// Time code to sector number: a0 three-byte source.
void F_0028B770(lifted::Context& c) {
  const u32 source = Lo(c, kA0);
  const auto decode = [](u32 b) { return static_cast<i32>((b >> 4) * 10 + (b & 15)); };
  const i32 minute = decode(R8(source + 0)), second = decode(R8(source + 1)), frame = decode(R8(source + 2));
  Set(c, kV0, static_cast<u32>((minute * 60 + second) * 75 + frame - 150));
}

// Binds the notification client and sends the standing notification request (no wait).
void F_0028B7D0(lifted::Context& c) {
  Frame f(c, 48);
  CallArgs(c, 0x0028B7E0, game::kRpcStart, {0});
  if (RS32(kCdNotifyBound) < 0) {
    CdBind bind{0x0028B800, kCdNotifyClient, 0x80000596, kCdNotifyBound, 0x0043B5A0, 0x0028B820};
    bind.zero_limit = 18;
    if (!CdBindLoop(c, bind)) return Set(c, kV0, 0);
  }
  W32(f.Sp(), kCdNotifyCode);
  W32(kCdNotifyCode, 11);
  CallArgs(c, 0x0028B8C0, game::kRpcCall, {kCdNotifyClient, 1, 1, 0, 0, 0, 0, kEndRoutine});
  Set(c, kV0, V0(c) >= 0 ? 1 : 0);
}

// Disc file search: a0 = CdFileRecord to fill, a1 = path; v0 = the answer word, 0 when refused.
void F_0028B930(lifted::Context& c) {
  Frame f(c, 48);
  const u32 record = Lo(c, kA0), path = Lo(c, kA1);
  CallFrom(c, 0x0028B940, 0x0028B5C0);
  CallArgs(c, 0x0028B950, 0x00283170, {R32(game::kCdNSema)});
  if (Lo(c, kV0) != R32(game::kCdNSema)) return Set(c, kV0, 0);
  W32(game::kCdNHolder, 1);
  CallArgs(c, 0x0028B970, 0x00283020, {R32(kCdOwnerThread), kCdThreadStatus});
  CallArgs(c, 0x0028B980, game::kCommandSync, {1});
  if (Lo(c, kV0) != 0) {
    CdSignal(c, 0x0028B990, game::kCdNSema);
    return Set(c, kV0, 0);
  }
  CallArgs(c, 0x0028B9A0, game::kRpcStart, {0});
  if (RS32(kCdSearchBound) < 0) {
    CdBindLoop(c, {0x0028B9B0, kCdSearchClient, 0x80000597, kCdSearchBound, 0x0043B5C0, 0x0028B9D0});
  }
  const u32 text = game::kCdSearchRequest + 32;
  u32 copied = 0;
  for (; copied < 256; ++copied) {
    const u32 b = R8(path + copied);
    W8(text + copied, b);
    if (b == 0) break;
  }
  if (copied == 256) W8(game::kCdSearchRequest + 287, 0);
  W32(game::kCdSearchRequest + 288, game::kCdSearchRequest);
  if (CdDebug()) CdPrint(c, 0x0028BA80, 0x0043B5E0, text);
  CallArgs(c, 0x0028BA90, game::kWriteBack, {game::kCdSearchRequest, 292});
  if (CdCall(c, f, 0x0028BAA0, kCdSearchClient, 0, 0, game::kCdSearchRequest, 292, kCdSearchReply, 4, 0, 0) < 0) {
    CdSignal(c, 0x0028BAB0, game::kCdNSema);
    return Set(c, kV0, 0);
  }
  CopyBytewise(record, game::kCdSearchRequest | kUncached, 32);
  if (CdDebug()) CdPrint(c, 0x0028BB40, 0x0043B5F8, record + 8);
  if (CdDebug()) CdPrint(c, 0x0028BB60, 0x0043B608, R32(record + 4));
  if (CdDebug()) CdPrint(c, 0x0028BB80, 0x0043B618, R32(record + 0));
  const u32 answer = R32(kCdSearchReply | kUncached);
  CdSignal(c, 0x0028BBA0, game::kCdNSema);
  Set(c, kV0, answer);
}

// N-command lock and bind: a0 = lock code.
void F_0028BC20(lifted::Context& c) {
  CdLockRoutine(c, {0x0028BC20, game::kCdNSema, game::kCdNHolder, 0x0028C9F8, kCdNClient, 0x80000595, game::kCdNBound,
                    0x0043B630, 0x0043B658});
}

// Drive-state query (N-command function 14, waiting).
void F_0028BDA0(lifted::Context& c) {
  Frame f(c, 32);
  CallArgs(c, 0x0028BDA8, 0x0028BC20, {2});
  if (V0(c) == 0) return Set(c, kV0, 0);
  if (CdCall(c, f, 0x0028BDC0, kCdNClient, 14, 0, 0, 0, kCdDriveState, 4, 0, 0) < 0) {
    CdSignal(c, 0x0028BDD0, game::kCdNSema);
    return Set(c, kV0, 0);
  }
  CdSignal(c, 0x0028BDE8, game::kCdNSema);
  Set(c, kV0, R32(kCdDriveState | kUncached));
}

// Read progress: cdReadPosition while a sector read is in flight, else 0.
void F_0028BE38(lifted::Context& c) {
  Set(c, kV0, R32(game::kCdCurrentN) == 1 ? R32(game::kCdReadPosition | kUncached) : 0);
}

// Chained read (function 15): a0 = list of CdChainEntry ended by a -1 word, a1 = CdReadMode.
void F_0028BE68(lifted::Context& c) {
  Frame f(c, 176);
  const u32 list = Lo(c, kA0), mode = Lo(c, kA1);
  if (!CdNTake(c, 0x0028BE68, 3)) return Set(c, kV0, 0);
  if (CdDebug()) CdPrint(c, 0x0028BEA0, 0x0043B670);
  u32 words = 0;
  while (words < 192) {
    const u32 w = R32(list + 4 * words);
    if (w == 0xFFFFFFFF) break;
    W32(game::kCdChainRequest + 4 * words, w);
    ++words;
  }
  const u32 n = words / 3;
  for (u32 k = 0; k < 3; ++k) W32(game::kCdChainRequest + 12 * n + 4 * k, 0xFFFFFFFF);
  W8(game::kCdChainRequest + 780, R8(mode + 0));
  W8(game::kCdChainRequest + 781, R8(mode + 1));
  W8(game::kCdChainRequest + 782, R8(mode + 2));
  W32(game::kCdChainRequest + 784, game::kCdReadPosition);
  const u32 bytes = CdSectorBytes(R8(mode + 2));
  W32(game::kCdReadPosition, 0);
  if (CdDebug()) CdPrint(c, 0x0028BF80, 0x0043B688, game::kCdChainRequest, 0xFFFFFFFF, game::kCdReadPosition, 1);
  for (u32 i = 0; i < n; ++i) {
    const u32 entry = game::kCdChainRequest + 12 * i;
    const u32 destination = R32(entry + 8);
    if ((destination & 1) != 0) continue;
    const u32 length = R32(entry + 4) * bytes;
    if (CdDebug()) CdPrint(c, 0x0028BFD0, 0x0043B6A0, destination, length);
    CallArgs(c, 0x0028BFF0, game::kWriteBack, {destination, length});
  }
  CallArgs(c, 0x0028C010, game::kWriteBack, {game::kCdChainRequest, 788});
  CallArgs(c, 0x0028C020, game::kWriteBack, {game::kCdReadPosition, 4});
  if (CdDebug()) CdPrint(c, 0x0028C030, 0x0043B6D0);
  CdNSend(c, f, 0x0028C050, 1, 15, game::kCdChainRequest, 788, kEndRoutine, game::kCdCurrentN, true);
}

// Read into EE memory (function 1): a0 first sector, a1 count, a2 destination, a3 CdReadMode.
void F_0028C140(lifted::Context& c) {
  Frame f(c, 112);
  const u32 first = Lo(c, kA0), count = Lo(c, kA1), destination = Lo(c, kA2), mode = Lo(c, kA3);
  if (!CdNTake(c, game::kSectorRead, 4)) return Set(c, kV0, 0);
  W32(game::kCdReadRequest + 0, first);
  W32(game::kCdReadRequest + 4, count);
  W32(game::kCdReadRequest + 8, destination);
  W8(game::kCdReadRequest + 12, R8(mode + 0));
  W8(game::kCdReadRequest + 13, R8(mode + 1));
  W32(game::kCdReadRequest + 20, game::kCdReadPosition);
  W8(game::kCdReadRequest + 14, R8(mode + 2));
  W32(game::kCdReadRequest + 16, game::kCdReadFixup);
  const u32 pattern = R8(mode + 2);
  const u32 bytes = pattern == 1 ? count * 2328 : pattern == 2 ? count * 2340 : count << 11;
  W32(game::kCdReadPosition, 0);
  CallArgs(c, 0x0028C1F0, game::kWriteBack, {destination, bytes});
  CallArgs(c, 0x0028C200, game::kWriteBack, {game::kCdReadFixup, 144});
  CallArgs(c, 0x0028C210, game::kWriteBack, {game::kCdReadRequest, 24});
  CallArgs(c, 0x0028C220, game::kWriteBack, {game::kCdReadPosition, 4});
  if (CdDebug()) CdPrint(c, 0x0028C230, 0x0043B6F8);
  CdNSend(c, f, 0x0028C260, 1, 1, game::kCdReadRequest, 24, kReadEndRoutine, game::kCdReadFixup, true);
}

// Read into IOP memory (function 13): a0 first sector, a1 count, a2 IOP address, a3 CdReadMode.
void F_0028C310(lifted::Context& c) {
  Frame f(c, 112);
  const u32 first = Lo(c, kA0), count = Lo(c, kA1), destination = Lo(c, kA2), mode = Lo(c, kA3);
  if (!CdNTake(c, 0x0028C310, 5)) return Set(c, kV0, 0);
  W32(game::kCdReadRequest + 0, first);
  W32(game::kCdReadRequest + 4, count);
  W32(game::kCdReadRequest + 8, destination);
  W8(game::kCdReadRequest + 12, R8(mode + 0));
  W8(game::kCdReadRequest + 13, R8(mode + 1));
  W32(game::kCdReadRequest + 16, game::kCdReadFixup);
  W8(game::kCdReadRequest + 14, R8(mode + 2));
  W32(game::kCdReadRequest + 20, game::kCdReadPosition);
  CallArgs(c, 0x0028C3A0, game::kWriteBack, {game::kCdReadRequest, 24});
  CdNSend(c, f, 0x0028C3B0, 1, 13, game::kCdReadRequest, 24, kEndRoutine, game::kCdCurrentN, true);
}

// Table of contents (function 4, waiting): a0 = destination.
void F_0028C458(lifted::Context& c) {
  Frame f(c, 128);
  const u32 destination = Lo(c, kA0);
  if (!CdNTake(c, 0x0028C458, 8, false)) return Set(c, kV0, 0);
  W32(kCdTocRequest, kCdTocBuffer);
  CallArgs(c, 0x0028C4A0, game::kWriteBack, {kCdTocBuffer, 2064});
  CallArgs(c, 0x0028C4B0, game::kWriteBack, {kCdTocRequest, 12});
  W32(game::kCdCurrentN, 3);
  if (CdCall(c, f, 0x0028C4C8, kCdNClient, 4, 0, kCdTocRequest, 12, kCdDriveState, 8, 0, 0) < 0) {
    W32(game::kCdCurrentN, 0);
    CdSignal(c, 0x0028C4E0, game::kCdNSema);
    return Set(c, kV0, 0);
  }
  const u32 size_selector = R32((kCdDriveState + 4) | kUncached);
  W32(game::kCdCurrentN, 0);
  const u32 result = R32(kCdDriveState | kUncached);
  CopyBytewise(destination, kCdTocBuffer | kUncached, size_selector != 0 ? 2064 : 1024);
  CdSignal(c, 0x0028C6A0, game::kCdNSema);
  Set(c, kV0, result);
}

// Seek (function 5, no wait): a0 = target sector.
void F_0028C6C8(lifted::Context& c) {
  Frame f(c, 80);
  const u32 sector = Lo(c, kA0);
  if (!CdNTake(c, game::kSeek28C6C8, 9)) return Set(c, kV0, 0);
  W32(kCdSeekRequest, sector);
  CallArgs(c, 0x0028C710, game::kWriteBack, {kCdSeekRequest, 4});
  CdNSend(c, f, 0x0028C720, 4, 5, kCdSeekRequest, 4, kEndRoutine, game::kCdCurrentN, false);
}

// Standby (function 6, no wait).
void F_0028C7B0(lifted::Context& c) {
  Frame f(c, 64);
  if (!CdNTake(c, 0x0028C7B0, 10)) return Set(c, kV0, 0);
  CdNSend(c, f, 0x0028C7F0, 5, 6, 0, 0, kEndRoutine, game::kCdCurrentN, false);
}

// Stop (function 7, no wait).
void F_0028C870(lifted::Context& c) {
  Frame f(c, 80);
  if (!CdNTake(c, 0x0028C870, 11)) return Set(c, kV0, 0);
  CdNSend(c, f, 0x0028C8B0, 6, 7, 0, 0, kEndRoutine, game::kCdCurrentN, false);
}

// Pause (function 8, no wait).
void F_0028C938(lifted::Context& c) {
  Frame f(c, 64);
  if (!CdNTake(c, 0x0028C938, 12)) return Set(c, kV0, 0);
  CdNSend(c, f, 0x0028C978, 7, 8, 0, 0, kEndRoutine, game::kCdCurrentN, false);
}

// N-command sync: a0 = 0 waits for the end of the N-command in flight; other checks (v0 1 busy).
void F_0028C9F8(lifted::Context& c) {
  Frame f(c, 16);
  if (Lo(c, kA0) != 0) {
    if (R32(game::kCdCallbackPending) != 0) return Set(c, kV0, 1);
    CallArgs(c, 0x0028CA10, game::kRpcStatus, {kCdNClient});
    return Set(c, kV0, Lo(c, kV0) != 0 ? 1 : 0);
  }
  if (CdDebug()) CdPrint(c, 0x0028CA40, 0x0043B710);
  for (;;) {
    lifted::LoopHead(c, 0x0028CA50);
    if (R32(game::kCdCallbackPending) != 0) continue;
    CallArgs(c, 0x0028CA60, game::kRpcStatus, {kCdNClient});
    if (Lo(c, kV0) == 0) break;
  }
  Set(c, kV0, 0);
}

// S-command sync: a0 = 0 waits while an S-command call is in flight; other checks.
void F_0028CAA0(lifted::Context& c) {
  Frame f(c, 16);
  if (Lo(c, kA0) != 0) {
    CallArgs(c, 0x0028CAB0, game::kRpcStatus, {kCdSClient});
    return;
  }
  if (CdDebug()) CdPrint(c, 0x0028CAC8, 0x0043B720);
  for (;;) {
    lifted::LoopHead(c, 0x0028CAD8);
    CallArgs(c, 0x0028CAE0, game::kRpcStatus, {kCdSClient});
    if (Lo(c, kV0) == 0) break;
  }
  Set(c, kV0, 0);
}

// S-command lock and bind: a0 = lock code.
void F_0028CB08(lifted::Context& c) {
  CdLockRoutine(c, {0x0028CB08, game::kCdSSema, kCdSHolder, 0x0028CAA0, kCdSClient, 0x80000593, kCdSBound, 0x0043B730,
                    0x0043B758});
}

// Start-up: a0 = mode (5: shutdown); v0 = 1 done, 0 refused or failed.
void F_0028CC88(lifted::Context& c) {
  Frame f(c, 48);
  const u32 mode = Lo(c, kA0);
  CallArgs(c, 0x0028CC98, 0x0028CAA0, {1});
  if (Lo(c, kV0) != 0) return Set(c, kV0, 0);
  CallArgs(c, 0x0028CCB0, game::kRpcStart, {0});
  CallFrom(c, 0x0028CCB8, game::kGetThreadId);
  W32(kCdOwnerThread, Lo(c, kV0));
  W32(kCdNotifyBound, 0xFFFFFFFF);
  W32(game::kCdStartupActive, 1);
  W32(kCdSearchBound, 0xFFFFFFFF);
  W32(game::kCdNBound, 0xFFFFFFFF);
  W32(kCdReservedBound, 0xFFFFFFFF);
  W32(kCdSBound, 0xFFFFFFFF);
  W32(kCdDiskReadyBound, 0xFFFFFFFF);
  W32(kCdSpareBound, 0xFFFFFFFF);
  W32(game::kCdStartupCount, R32(game::kCdStartupCount) + 1);
  W32(game::kCdInitBound, 0xFFFFFFFF);
  CdBind bind{0x0028CD10, kCdInitClient, 0x80000592, game::kCdInitBound, 0x0043B770, 0x0028CD40};
  bind.with_count = true;
  CdBindLoop(c, bind);
  W32(kCdInitSend, mode);
  CallArgs(c, 0x0028CDA0, game::kWriteBack, {kCdInitSend, 4});
  if (CdCall(c, f, 0x0028CDC0, kCdInitClient, 0, 0, kCdInitSend, 4, kCdAnswer, 16, 0, 0) < 0) {
    W32(game::kCdStartupActive, 0);
    return Set(c, kV0, 0);
  }
  if (R32((kCdAnswer + 12) | kUncached) == 0xFE) W32(game::kCdDebugLevel, 1);
  W32(game::kCdStartupActive, 0);
  if (mode == 5) {
    if (CdDebug()) CdPrint(c, 0x0028CE40, 0x0043B790);
    CallFrom(c, 0x0028CE50, 0x0028B648);
    W32(game::kCdNSema, 0xFFFFFFFF);
    W32(game::kCdSSema, 0xFFFFFFFF);
    W32(game::kCdCallbackSema, 0xFFFFFFFF);
    return Set(c, kV0, 1);
  }
  CallFrom(c, 0x0028CE80, 0x0028B5C0);
  CallFrom(c, 0x0028CE88, 0x0028B7D0);
  Set(c, kV0, 1);
}

// Disk-ready query (server 0x8000059a under the S-command lock): a0 = mode.
void F_0028CF28(lifted::Context& c) {
  Frame f(c, 48);
  const u32 mode = Lo(c, kA0);
  const u32 refused = mode == 8 ? 0xFFFFFFFF : 6;
  if (CdDebug()) CdPrint(c, 0x0028CF40, 0x0043B7A0);
  CallFrom(c, 0x0028CF50, 0x0028B5C0);
  CallArgs(c, 0x0028CF60, 0x00283170, {R32(game::kCdSSema)});
  if (Lo(c, kV0) != R32(game::kCdSSema)) return Set(c, kV0, 6);
  CallArgs(c, 0x0028CF80, 0x0028CAA0, {1});
  if (Lo(c, kV0) != 0) {
    CdSignal(c, 0x0028CF90, game::kCdSSema);
    return Set(c, kV0, refused);
  }
  CallArgs(c, 0x0028CFA0, game::kRpcStart, {0});
  if (RS32(kCdDiskReadyBound) < 0) {
    CdBindLoop(c, {0x0028CFB0, kCdDiskReadyClient, 0x8000059A, kCdDiskReadyBound, 0x0043B7B0, 0x0028CFD0});
  }
  W32(kCdDiskReadySend, mode);
  CallArgs(c, 0x0028D050, game::kWriteBack, {kCdDiskReadySend, 4});
  if (CdCall(c, f, 0x0028D070, kCdDiskReadyClient, 0, 0, kCdDiskReadySend, 4, kCdAnswer, 4, 0, 0) < 0) {
    CdSignal(c, 0x0028D080, game::kCdSSema);
    return Set(c, kV0, refused);
  }
  if (CdDebug()) CdPrint(c, 0x0028D0C0, 0x0043B7D0);
  CdSignal(c, 0x0028D0D0, game::kCdSSema);
  Set(c, kV0, R32(kCdAnswer | kUncached));
}

// S-command 22: currentNCommand = 8 for the length of the call.
void F_0028D120(lifted::Context& c) {
  CdSCommand(c, 0x0028D120, 30, 22, 0, 4, 0, [&](const Frame&, int phase) {
    if (phase == 0) W32(game::kCdCurrentN, 8);
    if (phase == 1 || phase == 2) W32(game::kCdCurrentN, 0);
  });
}

// S-command 3: the disc type.
void F_0028D1D8(lifted::Context& c) {
  CdSCommand(c, 0x0028D1D8, 1, 3, 0, 4, 0, [](const Frame&, int) {});
}

// S-command 12.
void F_0028D270(lifted::Context& c) {
  CdSCommand(c, 0x0028D270, 2, 12, 0, 4, -1, [&](const Frame&, int phase) {
    if (phase == 3 && RS32(game::kCdDebugLevel) >= 2) CdPrint(c, 0x0028D2F0, 0x0043B7E8);
  });
}

// S-command 4: the error code (0 = none).
void F_0028D328(lifted::Context& c) {
  CdSCommand(c, game::kErrorQuery, 3, 4, 0, 4, -1, [](const Frame&, int) {});
}

// S-command 6: a0 = 8-byte destination, a1 = word destination.
void F_0028D3C0(lifted::Context& c) {
  const u32 bytes = Lo(c, kA0), word = Lo(c, kA1);
  CdSCommand(c, 0x0028D3C0, 4, 6, 0, 16, 0, [&](const Frame&, int phase) {
    if (phase != 1) return;
    CopyBytewise(bytes, (kCdAnswer + 8) | kUncached, 8);
    W32(word, R32((kCdAnswer + 4) | kUncached));
  });
}

// S-command 26: a0 = 16-byte destination, a1 = word destination.
void F_0028D498(lifted::Context& c) {
  const u32 bytes = Lo(c, kA0), word = Lo(c, kA1);
  CdSCommand(c, 0x0028D498, 5, 26, 0, 24, 0, [&](const Frame&, int phase) {
    if (phase != 1) return;
    CopyBytewise(bytes, (kCdAnswer + 8) | kUncached, 8);
    CopyBytewise(bytes + 8, (kCdAnswer + 16) | kUncached, 8);
    W32(word, R32((kCdAnswer + 4) | kUncached));
  });
}

// S-command 34 (0x22): a0 = request word.
void F_0028D580(lifted::Context& c) {
  CdSCommand(c, game::kSCommand22, 34, 34, kCdSCommand22Send, 4, 0, [](const Frame&, int) {});
}

// S-command 1: the clock record copied to a0 (8 bytes, any alignment).
void F_0028D640(lifted::Context& c) {
  const u32 destination = Lo(c, kA0);
  CdSCommand(c, 0x0028D640, 15, 1, 0, 16, 0, [&](const Frame&, int phase) {
    if (phase == 0 && CdDebug()) CdPrint(c, 0x0028D670, 0x0043B7F8);
    if (phase == 1) {
      CopyBytewise(destination, (kCdAnswer + 4) | kUncached, 8);
      if (CdDebug()) CdPrint(c, 0x0028D6E0, 0x0043B818);
    }
  });
}

// S-command 5: a0 = request word, a1 = word destination or 0.
void F_0028D738(lifted::Context& c) {
  const u32 word = Lo(c, kA1);
  CdSCommand(c, 0x0028D738, 26, 5, kCdSCommand5Send, 8, -1, [&](const Frame&, int phase) {
    if (phase == 1 && word != 0) W32(word, R32((kCdAnswer + 4) | kUncached));
  });
}

// Stream init (code 5): a0, a1, a2 the set-up words.
void F_0028D820(lifted::Context& c) {
  W32(game::kCdStreamActive, 0);
  CdStream(c, 0x0028D830, Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), 5, game::kCdStreamReadMode);
}

// Stream start (code 1): a0 sector, a1 CdReadMode (0: the previous bytes stay).
void F_0028D850(lifted::Context& c) {
  W32(game::kCdStreamActive, 1);
  CdStream(c, 0x0028D868, Lo(c, kA0), 0, 0, 1, Lo(c, kA1));
}

// Stream seek (code 4): a0 sector.
void F_0028D888(lifted::Context& c) {
  CdStream(c, 0x0028D898, Lo(c, kA0), 0, 0, 4, game::kCdStreamReadMode);
}

// Stream stop (code 3).
void F_0028D8B8(lifted::Context& c) {
  W32(game::kCdStreamActive, 0);
  CdStream(c, 0x0028D8D0, 0, 0, 0, 3, game::kCdStreamReadMode);
}

// Stream read (code 2): a0 sectors wanted, a1 destination, a2 mode (0 once, other repeat),
// a3 error word; v0 = sectors delivered.
void F_0028D8F0(lifted::Context& c) {
  Frame f(c, 64);
  const u32 wanted = Lo(c, kA0), destination = Lo(c, kA1), mode = Lo(c, kA2), error_word = Lo(c, kA3);
  if (CdDebug()) CdPrint(c, 0x0028D910, 0x0043B838, wanted, mode);
  if (R32(game::kCdStreamActive) == 0) return Set(c, kV0, 0);
  CallArgs(c, 0x0028D930, game::kWriteBack, {destination, wanted * 2048});
  if (mode == 0) {
    CallArgs(c, 0x0028D950, 0x0028DB58, {0, wanted, destination, 2, game::kCdStreamReadMode});
    const u32 answer = Lo(c, kV0);
    W32(error_word, answer >> 16);
    return Set(c, kV0, answer & 0xFFFF);
  }
  u32 done = 0, last_error = 0;
  for (;;) {
    lifted::LoopHead(c, 0x0028D980);
    CallArgs(c, 0x0028D988, 0x0028DB58, {0, wanted - done, destination + done * 2048, 2, game::kCdStreamReadMode});
    const u32 answer = Lo(c, kV0);
    const u32 got = answer & 0xFFFF, error = answer >> 16;
    done += got;
    if (error != 0) {
      last_error = error;
      if (CdDebug()) CdPrint(c, 0x0028D9D0, 0x0043B868, done, got, wanted, error);
    }
    if (done == wanted) break;
    if (error != 0 && got == 0) break;
  }
  if (CdDebug()) CdPrint(c, 0x0028DA30, 0x0043B8B0);
  W32(error_word, last_error);
  Set(c, kV0, done);
}

// Stream pause (code 7).
void F_0028DA68(lifted::Context& c) {
  const bool debug = CdDebug();
  W32(game::kCdStreamActive, 0);
  Frame f(c, 16);
  if (debug) CdPrint(c, 0x0028DA80, 0x0043B8D0);
  CallArgs(c, 0x0028DA98, 0x0028DB58, {0, 0, 0, 7, game::kCdStreamReadMode});
}

// Stream resume (code 8).
void F_0028DAB8(lifted::Context& c) {
  const u32 debug = R32(game::kCdDebugLevel);
  W32(game::kCdStreamActive, 1);
  Frame f(c, 16);
  if (static_cast<i32>(debug) > 0) CdPrint(c, 0x0028DAD0, 0x0043B8E8, R32(game::kCdDebugLevel));
  CallArgs(c, 0x0028DAF0, 0x0028DB58, {0, 0, 0, 8, game::kCdStreamReadMode});
}

// Stream status (code 6).
void F_0028DB10(lifted::Context& c) {
  Frame f(c, 16);
  if (CdDebug()) CdPrint(c, 0x0028DB20, 0x0043B900);
  CallArgs(c, 0x0028DB38, 0x0028DB58, {0, 0, 0, 6, game::kCdStreamReadMode});
}

// The stream command (N-command function 9, waiting): a0-a2 words 0-2, a3 code, t0 CdReadMode or 0.
void F_0028DB58(lifted::Context& c) {
  Frame f(c, 48);
  const u32 w0 = Lo(c, kA0), w1 = Lo(c, kA1), w2 = Lo(c, kA2), code = Lo(c, kA3), mode = Lo(c, kT0);
  CallArgs(c, 0x0028DB80, 0x0028BC20, {15});
  if (V0(c) == 0) return Set(c, kV0, 0);
  if (CdDebug()) CdPrint(c, 0x0028DBA0, 0x0043B918);
  W32(game::kCdStreamSend + 0, w0);
  W32(game::kCdStreamSend + 4, w1);
  W32(game::kCdStreamSend + 8, w2);
  W32(game::kCdStreamSend + 12, code);
  if (mode != 0) {
    for (u32 i = 0; i < 3; ++i) W8(game::kCdStreamSend + 16 + i, R8(mode + i));
  }
  if (CdDebug()) CdPrint(c, 0x0028DC10, 0x0043B930);
  CallArgs(c, 0x0028DC20, game::kWriteBack, {game::kCdStreamSend, 20});
  if (CdCall(c, f, 0x0028DC40, kCdNClient, 9, 0, game::kCdStreamSend, 20, kCdDriveState, 4, 0, 0) < 0) {
    CdSignal(c, 0x0028DC50, game::kCdNSema);
    return Set(c, kV0, 0);
  }
  if (CdDebug()) CdPrint(c, 0x0028DC70, 0x0043B6E8);
  const u32 answer = R32(kCdDriveState | kUncached);
  CdSignal(c, 0x0028DC90, game::kCdNSema);
  Set(c, kV0, answer);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x002894B0, F_002894B0, nullptr, 136},
    {0x00289538, F_00289538, nullptr, 272},
    {0x00289648, F_00289648, nullptr, 152},
    {0x002896E0, F_002896E0, nullptr, 128},
    {0x00289760, F_00289760, nullptr, 344},
    {0x002898B8, F_002898B8, nullptr, 120},
    {0x00289930, F_00289930, nullptr, 96},
    {0x00289990, F_00289990, nullptr, 32},
    {0x002899B0, F_002899B0, nullptr, 144},
    {0x00289A40, F_00289A40, nullptr, 184},
    {0x00289AF8, F_00289AF8, nullptr, 56},
    {0x00289B30, F_00289B30, nullptr, 120},
    {0x00289BA8, F_00289BA8, nullptr, 104},
    {0x00289C10, F_00289C10, nullptr, 56},
    {0x00289C48, F_00289C48, nullptr, 240},
    {0x00289D38, F_00289D38, nullptr, 232},
    {0x00289E20, F_00289E20, nullptr, 264},
    {0x00289F28, F_00289F28, nullptr, 176},
    {0x00289FD8, F_00289FD8, nullptr, 152},
    {0x0028A070, F_0028A070, nullptr, 208},
    {0x0028A140, F_0028A140, nullptr, 112},
    {0x0028A1B0, F_0028A1B0, nullptr, 176},
    {0x0028A260, F_0028A260, nullptr, 48},
    {0x0028A290, F_0028A290, nullptr, 32},
    {0x0028A2B0, F_0028A2B0, nullptr, 32},
    {0x0028A2D0, F_0028A2D0, nullptr, 200},
    {0x0028A398, F_0028A398, nullptr, 104},
    {0x0028A400, F_0028A400, nullptr, 104},
    {0x0028A468, F_0028A468, nullptr, 112},
    {0x0028A4D8, F_0028A4D8, nullptr, 104},
    {0x0028A540, F_0028A540, nullptr, 44},
    {0x0028A570, F_0028A570, nullptr, 68},
    {0x0028A5B8, F_0028A5B8, nullptr, 28},
    {0x0028A5D8, F_0028A5D8, nullptr, 36},
    {0x0028A600, F_0028A600, nullptr, 52},
    {0x0028A638, F_0028A638, nullptr, 68},
    {0x0028A680, F_0028A680, nullptr, 108},
    {0x0028A6F0, F_0028A6F0, nullptr, 32},
    {0x0028A710, F_0028A710, nullptr, 32},
    {0x0028A730, F_0028A730, nullptr, 40},
    {0x0028A758, F_0028A758, nullptr, 20},
    {0x0028A770, F_0028A770, nullptr, 20},
    {0x0028A788, F_0028A788, nullptr, 20},
    {0x0028A7A0, F_0028A7A0, nullptr, 24},
    {0x0028A7B8, F_0028A7B8, nullptr, 44},
    {0x0028A7E8, F_0028A7E8, nullptr, 12},
    {0x0028A7F8, F_0028A7F8, nullptr, 36},
    {0x0028A820, F_0028A820, nullptr, 16},
    {0x0028A830, F_0028A830, nullptr, 16},
    {0x0028A840, F_0028A840, nullptr, 16},
    {0x0028A850, F_0028A850, nullptr, 16},
    {0x0028A860, F_0028A860, nullptr, 40},
    {0x0028A888, F_0028A888, nullptr, 116},
    {0x0028A900, F_0028A900, nullptr, 164},
    {0x0028A9A8, F_0028A9A8, nullptr, 168},
    {0x0028AA50, F_0028AA50, nullptr, 168},
    {0x0028AAF8, F_0028AAF8, nullptr, 80},
    {0x0028AB48, F_0028AB48, nullptr, 36},
    {0x0028AB70, F_0028AB70, nullptr, 176},
    {0x0028AC20, F_0028AC20, nullptr, 192},
    {0x0028ACE0, F_0028ACE0, nullptr, 104},
    {0x0028AD48, F_0028AD48, nullptr, 260},
    {0x0028AE50, F_0028AE50, nullptr, 400},
    {0x0028AFE0, F_0028AFE0, nullptr, 88},
    {0x0028B038, F_0028B038, nullptr, 68},
    {0x0028B080, F_0028B080, nullptr, 28},
    {0x0028B0A0, F_0028B0A0, nullptr, 44},
    {0x0028B0D0, F_0028B0D0, nullptr, 24},
    {0x0028B280, F_0028B280, nullptr, 64},
    {0x0028B2C0, F_0028B2C0, nullptr, 184},
    {0x0028B378, F_0028B378, nullptr, 216},
    {0x0028B450, F_0028B450, nullptr, 216},
    {0x0028B528, F_0028B528, nullptr, 152},
    {0x0028B5C0, F_0028B5C0, nullptr, 136},
    {0x0028B648, F_0028B648, nullptr, 96},
    {0x0028B6A8, F_0028B6A8, nullptr, 200},
    {0x0028B770, F_0028B770, nullptr, 96},
    {0x0028B7D0, F_0028B7D0, nullptr, 352},
    {0x0028B930, F_0028B930, nullptr, 752},
    {0x0028BC20, F_0028BC20, nullptr, 384},
    {0x0028BDA0, F_0028BDA0, nullptr, 152},
    {0x0028BE38, F_0028BE38, nullptr, 48},
    {0x0028BE68, F_0028BE68, nullptr, 728},
    {0x0028C140, F_0028C140, nullptr, 464},
    {0x0028C310, F_0028C310, nullptr, 328},
    {0x0028C458, F_0028C458, nullptr, 624},
    {0x0028C6C8, F_0028C6C8, nullptr, 232},
    {0x0028C7B0, F_0028C7B0, nullptr, 192},
    {0x0028C870, F_0028C870, nullptr, 200},
    {0x0028C938, F_0028C938, nullptr, 192},
    {0x0028C9F8, F_0028C9F8, nullptr, 168},
    {0x0028CAA0, F_0028CAA0, nullptr, 104},
    {0x0028CB08, F_0028CB08, nullptr, 384},
    {0x0028CC88, F_0028CC88, nullptr, 672},
    {0x0028CF28, F_0028CF28, nullptr, 504},
    {0x0028D120, F_0028D120, nullptr, 184},
    {0x0028D1D8, F_0028D1D8, nullptr, 152},
    {0x0028D270, F_0028D270, nullptr, 184},
    {0x0028D328, F_0028D328, nullptr, 152},
    {0x0028D3C0, F_0028D3C0, nullptr, 216},
    {0x0028D498, F_0028D498, nullptr, 232},
    {0x0028D580, F_0028D580, nullptr, 192},
    {0x0028D640, F_0028D640, nullptr, 248},
    {0x0028D738, F_0028D738, nullptr, 232},
    {0x0028D820, F_0028D820, nullptr, 48},
    {0x0028D850, F_0028D850, nullptr, 56},
    {0x0028D888, F_0028D888, nullptr, 48},
    {0x0028D8B8, F_0028D8B8, nullptr, 56},
    {0x0028D8F0, F_0028D8F0, nullptr, 376},
    {0x0028DA68, F_0028DA68, nullptr, 80},
    {0x0028DAB8, F_0028DAB8, nullptr, 88},
    {0x0028DB10, F_0028DB10, nullptr, 72},
    {0x0028DB58, F_0028DB58, nullptr, 352},
};
// clang-format on
