// The EE's floating-point unit (COP1) for translated code. The EE is not IEEE-754: it has no
// infinities, NaNs or denormals, saturates at the largest finite single (0x7F7FFFFF), takes
// denormal operands as zeros of their sign and rounds toward zero. Every function takes and
// returns the registers' 32-bit bit patterns (FloatValue excepted) and never returns an infinity
// or a NaN.
//
// The arithmetic is done in double precision and brought back to single precision with the host's
// default rounding (to nearest); the step toward zero is one compare and one integer decrement on
// the result, so the host's floating-point control state is never changed.
//
// With the environment variable PS2RT_EE_ROUND_NEAREST present at start-up (whatever its value,
// an empty one included) the whole unit, and the VU0 macro operations, round to nearest instead:
// operands are then not flushed and results are not moved toward zero.
#pragma once

#include "zo2zori/types.h"

namespace generated {

// Round-to-nearest mode; set once during static initialisation, constant afterwards.
extern const bool kNearest;

u32 FloatAdd(u32 a, u32 b);   // ADD.S
u32 FloatSub(u32 a, u32 b);   // SUB.S: a - b
u32 FloatMul(u32 a, u32 b);   // MUL.S
u32 FloatDiv(u32 a, u32 b);   // DIV.S: a / b; a zero divisor gives the largest finite value, sign a ^ b
u32 FloatNeg(u32 a);          // NEG.S
u32 FloatSqrt(u32 a);         // SQRT.S; anything not above zero gives +0
u32 FloatMove(u32 a);         // MOV.S: a register value brought into the FPU's range
u32 FloatFromInt(u32 x);      // CVT.S.W: x as a signed 32-bit integer
u32 IntFromFloat(u32 a);      // CVT.W.S: truncation toward zero, saturating at 2^31
// A register as a host float, for code that works on the value directly (comparisons): the
// operand as the arithmetic reads it. Infinity and NaN patterns stay what they are, so a
// comparison with a NaN is false.
float FloatValue(u32 a);

}  // namespace generated

namespace lifted {
using generated::kNearest;
}  // namespace lifted
