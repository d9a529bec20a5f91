// The game's SDK libraries from guest 0x2894b0 up to the end of 0x28db58, translated so far: the
// VU0 vector and matrix library from 0x28a540 to 0x28b0e8 (vector times matrix, matrix product,
// cross and dot product, normalisation, transpose; rigid inverse, translate, copies, division and
// scaling by a float, blend, lane-by-lane sum, difference and product; float and fixed-point
// conversions; the unit matrix, the library's sine and cosine and the axis rotations; the camera,
// lighting, light-colour, screen and shadow matrices; point projection, clamp and the xyz
// operations). The pad and CD/DVD libraries of this stretch are not built yet.
//
// How these functions are written:
//  - Vector4 and Matrix4 operands are reached by guest address; every 128-bit access ignores the
//    low four bits of the address and moves four 32-bit words (VU0 registers) or two 64-bit
//    words (general registers) in ascending address order.
//  - The VU0 steps run on the calling thread's VU0 registers with the VU0 macro arithmetic:
//    FMAC steps through lifted::MacroFmac with the step's register fields and lane mask, the outer
//    products, square root, divide and wait through lifted::Cop2Slow with their words.
//  - The matrix builders call the smaller routines through zo2zori::Dispatch with ra = call site
//    + 8 (each call at a site of its own inside its routine) and keep their frames on the guest
//    stack where the callees read them; floats outside VU0 go through the EE FPU primitives.
//  - The only loop head is that of the many-point projection (0x28aff0).
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "zo2zori/dispatch.h"

namespace {

using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kAt;
using lifted::kRa;
using lifted::kS0;
using lifted::kS1;
using lifted::kS2;
using lifted::kS3;
using lifted::kSp;
using lifted::kT0;
using lifted::kT1;
using lifted::kT2;
using lifted::kT3;
using lifted::kT4;
using lifted::kV0;

u32 Lo(const Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); }
u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// ---- 128-bit accesses ----

void LoadVf(Context& c, unsigned vf, u32 address) {
  const u32 a = address & ~15u;
  for (u32 lane = 0; lane < 4; ++lane) c.vf[vf].u[lane] = static_cast<u32>(generated::ReadU32(a + 4 * lane));
}
void StoreVf(const Context& c, unsigned vf, u32 address) {
  const u32 a = address & ~15u;
  for (u32 lane = 0; lane < 4; ++lane) generated::Write32(a + 4 * lane, c.vf[vf].u[lane]);
}

// A quadword through a general register (two 64-bit halves).
struct Quad {
  u64 low, high;
};
Quad LoadQuad(u32 address) {
  const u32 a = address & ~15u;
  return {generated::ReadU64(a), generated::ReadU64(a + 8)};
}
void StoreQuad(u32 address, const Quad& q) {
  const u32 a = address & ~15u;
  generated::Write64(a, q.low);
  generated::Write64(a + 8, q.high);
}
void SetQuad(Context& c, unsigned r, const Quad& q) {
  c.gpr[r] = q.low;
  c.gpr_hi[r] = q.high;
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

// The COP2 word of an FMAC step: its lane mask and register fields.
constexpr u32 Word(u32 mask, u32 fd, u32 fs, u32 ft) {
  return 0x4A000000u | mask << 21 | ft << 16 | fs << 11 | fd << 6;
}

// One FMAC step: fd (or ACC) lanes of mask = fs (op) second operand.
void Fmac(Context& c, lifted::FmacKind kind, lifted::FmacSource source, bool to_acc, u32 mask, u32 fd, u32 fs,
          u32 ft = 0) {
  lifted::MacroFmac<true>(c, Word(mask, to_acc ? 0 : fd, fs, ft), lifted::FmacForm{kind, source, to_acc});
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
    return static_cast<u32>((lane < 2 ? q.low : q.high) >> (32 * (lane % 2)));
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

constexpr u32 kSineCoefficients = 0x0042FB50;  // x^9, x^7, x^5, x^3 in lanes x, y, z, w
constexpr u32 kHalfPi = 0x3FC90FDB;
constexpr u32 kSineCosine = 0x0028A888;

}  // namespace

// Sine and cosine of the reduced angle in vf6.x: vf4.y = p (the sine), vf4.x = q or -q by a3,
// q the square root of |1 - p^2|.
void F_0028A888(lifted::Context& c) {
  LoadVf(c, 5, kSineCoefficients);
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
  c.gpr[kAt] = kHalfPi;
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
  zo2zori::Dispatch(c, kSineCosine);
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
  constexpr u32 kEntry = 0x0028AAF8;
  const u32 sp = Lo(c, kSp) - 48;
  c.gpr[kSp] = S32(sp);
  generated::Write64(sp + 0, c.gpr[kS0]);
  generated::Write64(sp + 16, c.gpr[kS1]);
  generated::Write64(sp + 32, c.gpr[kRa]);
  c.gpr[kS0] = c.gpr[kA0];
  c.gpr[kS1] = c.gpr[kA2];
  c.fpr[12] = static_cast<u32>(generated::ReadU32(Lo(c, kA2) + 8));
  c.gpr[kRa] = S32(kEntry + 0x20 + 8);
  zo2zori::Dispatch(c, 0x0028A900);
  c.fpr[12] = static_cast<u32>(generated::ReadU32(Lo(c, kS1) + 4));
  c.gpr[kA0] = c.gpr[kS0];
  c.gpr[kA1] = c.gpr[kS0];
  c.gpr[kRa] = S32(kEntry + 0x34 + 8);
  zo2zori::Dispatch(c, 0x0028AA50);
  c.fpr[12] = static_cast<u32>(generated::ReadU32(Lo(c, kS1) + 0));
  c.gpr[kA0] = c.gpr[kS0];
  c.gpr[kA1] = c.gpr[kS0];
  c.gpr[kS0] = generated::ReadU64(sp + 0);
  c.gpr[kS1] = generated::ReadU64(sp + 16);
  c.gpr[kRa] = generated::ReadU64(sp + 32);
  c.gpr[kSp] = S32(sp + 48);
  lifted::TailCall(c, 0x0028A9A8);
}

// ---- camera, lighting, light-colour, screen and shadow matrices ----

namespace {

constexpr u32 kOne = 0x3F800000, kMinusOne = 0xBF800000;
constexpr u32 kCrossProduct = 0x0028A5B8, kNormalise = 0x0028A600, kTransposeRoutine = 0x0028A638,
              kRigidInverse = 0x0028A680, kScale = 0x0028A7A0, kTranslate = 0x0028A7B8, kCopyVector = 0x0028A7E8,
              kMatrixProduct = 0x0028A570, kUnitMatrix = 0x0028A860;

// A guest call at site with a0-a2 as given.
void Call3(Context& c, u32 target, u32 site, u32 a0, u32 a1 = 0, u32 a2 = 0) {
  c.gpr[kA0] = S32(a0);
  c.gpr[kA1] = S32(a1);
  c.gpr[kA2] = S32(a2);
  c.gpr[kRa] = S32(site + 8);
  zo2zori::Dispatch(c, target);
}

}  // namespace

// Camera matrix: a0 = result, a1 = position p, a2 = viewing direction d, a3 = reference u.
void F_0028AB70(lifted::Context& c) {
  constexpr u32 kEntry = 0x0028AB70;
  const u64 ra = c.gpr[kRa];
  const u32 result = Lo(c, kA0), p = Lo(c, kA1), d = Lo(c, kA2), u = Lo(c, kA3);
  const u32 w = Lo(c, kSp) - 176, t = w + 64;
  c.gpr[kSp] = S32(w);
  Call3(c, kUnitMatrix, kEntry + 0x20, w);
  Call3(c, kCrossProduct, kEntry + 0x30, t, u, d);
  Call3(c, kNormalise, kEntry + 0x40, w, t);
  Call3(c, kNormalise, kEntry + 0x50, w + 32, d);
  Call3(c, kCrossProduct, kEntry + 0x60, w + 16, w + 32, w);
  Call3(c, kTranslate, kEntry + 0x70, w, w, p);
  Call3(c, kRigidInverse, kEntry + 0x80, result, w);
  c.gpr[kSp] = S32(w + 176);
  c.gpr[kRa] = ra;
}

// Normal-lighting matrix: a0 = result, a1-a3 = light directions l0-l2.
void F_0028AC20(lifted::Context& c) {
  constexpr u32 kEntry = 0x0028AC20;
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
    Call3(c, kScale, kEntry + 0x30 + 0x20 * i, frame, lights[i]);
    Call3(c, kNormalise, kEntry + 0x40 + 0x20 * i, result + 16 * i, frame);
  }
  generated::Write32(result + 48, 0);
  generated::Write32(result + 60, kOne);
  generated::Write32(result + 56, 0);
  generated::Write32(result + 52, 0);
  Call3(c, kTransposeRoutine, kEntry + 0xA0, result, result);
  c.fpr[20] = static_cast<u32>(generated::ReadU32(frame + 80));
  c.gpr[kSp] = S32(frame + 96);
  c.gpr[kRa] = ra;
}

// Light-colour matrix: a0 = result, a1-a3 = colours c0-c2, t0 = ambient colour; the rows copied.
void F_0028ACE0(lifted::Context& c) {
  constexpr u32 kEntry = 0x0028ACE0;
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
  Call3(c, kCopyVector, kEntry + 0x30, Lo(c, kS0), Lo(c, kA1));
  Call3(c, kCopyVector, kEntry + 0x3C, Lo(c, kS0) + 16, Lo(c, kS1));
  Call3(c, kCopyVector, kEntry + 0x48, Lo(c, kS0) + 32, Lo(c, kS2));
  c.gpr[kA0] = S32(Lo(c, kS0) + 48);
  c.gpr[kA1] = c.gpr[kS3];
  c.gpr[kS0] = generated::ReadU64(frame + 0);
  c.gpr[kS1] = generated::ReadU64(frame + 16);
  c.gpr[kS2] = generated::ReadU64(frame + 32);
  c.gpr[kS3] = generated::ReadU64(frame + 48);
  c.gpr[kRa] = generated::ReadU64(frame + 64);
  c.gpr[kSp] = S32(frame + 80);
  lifted::TailCall(c, kCopyVector);
}

// View-to-screen matrix: a0 = result; f12 s, f13 ax, f14 ay, f15 cx, f16 cy, f17 zmin, f18 zmax,
// f19 n, the word at the caller's sp + 0 f.
void F_0028AD48(lifted::Context& c) {
  constexpr u32 kEntry = 0x0028AD48;
  using generated::FloatAdd;
  using generated::FloatDiv;
  using generated::FloatMove;
  using generated::FloatMul;
  using generated::FloatNeg;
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
  Call3(c, kUnitMatrix, kEntry + 0x80, result);
  generated::Write32(result + 0, screen);
  generated::Write32(result + 20, screen);
  generated::Write32(result + 40, 0);
  generated::Write32(result + 60, 0);
  generated::Write32(result + 44, kOne);
  generated::Write32(result + 56, kOne);
  Call3(c, kUnitMatrix, kEntry + 0xB0, frame);
  generated::Write32(frame + 0, ax);
  generated::Write32(frame + 20, ay);
  generated::Write32(frame + 40, az);
  generated::Write32(frame + 48, cx);
  generated::Write32(frame + 52, cy);
  generated::Write32(frame + 56, cz);
  Call3(c, kMatrixProduct, kEntry + 0xD8, result, frame, result);
  for (u32 i = 0; i < 7; ++i) c.fpr[20 + i] = static_cast<u32>(generated::ReadU32(frame + 96 + 8 * i));
  c.gpr[kSp] = S32(frame + 160);
  c.gpr[kRa] = ra;
}

// Shadow projection: a0 = result, a1 = light L, a2 = mode (point light when non-zero), f12-f14 =
// the plane A x + B y + C z = 1.
void F_0028AE50(lifted::Context& c) {
  using generated::FloatAdd;
  using generated::FloatDiv;
  using generated::FloatMove;
  using generated::FloatMul;
  using generated::FloatNeg;
  using generated::FloatSub;
  c.fpr[16] = FloatMove(c.fpr[12]);
  c.fpr[15] = FloatMove(c.fpr[13]);
  const u32 light = Lo(c, kA1);
  const u32 lx = static_cast<u32>(generated::ReadU32(light)), ly = static_cast<u32>(generated::ReadU32(light + 4)),
            lz = static_cast<u32>(generated::ReadU32(light + 8));
  const u32 a = c.fpr[16], b = c.fpr[15], cc = c.fpr[14];
  const u32 d = FloatAdd(FloatAdd(FloatMul(lx, a), FloatMul(ly, b)), FloatMul(lz, cc));
  u32 m[4][4];
  if (c.gpr[kA2] != 0) {
    c.gpr[kAt] = kOne;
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
    c.gpr[kAt] = S32(kMinusOne);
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

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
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
};
