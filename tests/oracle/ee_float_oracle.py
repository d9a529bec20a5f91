#!/usr/bin/env python3
"""Reference results of the EE floating-point unit and of VU0 macro FMAC lanes, computed with
exact rational arithmetic (no host floating point anywhere), written as a vector file that
tests/guest/eefpu_test.cpp and tests/vu/vu0_test.cpp compare bit for bit.

The console's rules as the runtime reproduces them:

EE FPU (ADD.S, SUB.S, MUL.S, DIV.S, SQRT.S)
  - operand flush: exponent field 0 -> a zero of its sign (not in round-to-nearest mode);
  - the operation as IEEE double arithmetic (round to nearest even; infinities and NaNs follow
    IEEE), a NaN result -> +0, beyond +-FLT_MAX -> +-FLT_MAX;
  - conversion to single rounded to nearest even; in the default mode one step toward zero when
    that increased the magnitude, and exponent field 0 -> a zero of its sign;
  - DIV.S: a (flushed) zero divisor gives FLT_MAX with the sign of a XOR b;
  - SQRT.S: only a value above zero has a root (an infinity's is FLT_MAX); anything else gives 0.

VU0 FMAC lanes (ADD, SUB, MUL, MADD = ACC + product, MSUB = ACC - product)
  - lane clamp on every operand and result: magnitude below 0x800000 -> a zero of its sign,
    0x7F7FFFFF or more -> +-FLT_MAX;
  - single-precision IEEE arithmetic rounded toward zero (default) or to nearest even;
  - MADD/MSUB clamp the product before the addition.

Record layout (little-endian u32): a, b, c, then for the default mode and then for the
round-to-nearest mode: FloatAdd(a,b), FloatSub(a,b), FloatMul(a,b), FloatDiv(a,b), FloatSqrt(a),
VADD(a,b), VSUB(a,b), VMUL(a,b), VMADD(acc=c; a,b), VMSUB(acc=c; a,b).
The file starts with the 8 bytes b"EEFPVEC1", the record count and the words per record (u32 each).
"""

import argparse
import os
import random
import struct
import sys
from array import array
from fractions import Fraction
from math import isqrt

SIGN = 0x80000000
EXPONENT = 0x7F800000
FLT_MAX_BITS = 0x7F7FFFFF
FLT_MAX = Fraction((1 << 24) - 1) * (1 << 104)  # (2 - 2^-23) * 2^127

MAGIC = b"EEFPVEC1"
RESULTS_PER_MODE = 10
WORDS = 3 + 2 * RESULTS_PER_MODE

# A value: (kind, sign, magnitude). kind NUM has a Fraction magnitude >= 0.
NUM, INF, NAN = 0, 1, 2


def decode(bits):
    sign = bits >> 31
    exponent = (bits >> 23) & 0xFF
    mantissa = bits & 0x7FFFFF
    if exponent == 0xFF:
        return (NAN if mantissa else INF, sign, None)
    if exponent == 0:
        return (NUM, sign, Fraction(mantissa, 1 << 149))
    significand = mantissa | 0x800000
    shift = exponent - 150
    if shift >= 0:
        return (NUM, sign, Fraction(significand << shift))
    return (NUM, sign, Fraction(significand, 1 << -shift))


def floor_log2(n, d):
    """floor(log2(n / d)) for positive integers."""
    e = n.bit_length() - d.bit_length()
    if e >= 0:
        if n < (d << e):
            e -= 1
    elif (n << -e) < d:
        e -= 1
    return e


def round_binary(mag, precision, emin, nearest):
    """Rounds mag > 0 to a binary format of `precision` significant bits whose smallest normal
    exponent is emin (gradual underflow below it, no upper bound): to nearest even or toward zero.
    Returns the result as a Fraction."""
    n, d = mag.numerator, mag.denominator
    quantum = max(floor_log2(n, d), emin) - (precision - 1)
    if quantum >= 0:
        k, r = divmod(n, d << quantum)
        den = d << quantum
    else:
        k, r = divmod(n << -quantum, d)
        den = d
    if nearest and (2 * r > den or (2 * r == den and k & 1)):
        k += 1
    if quantum >= 0:
        return Fraction(k << quantum)
    return Fraction(k, 1 << -quantum)


def sqrt_double(mag):
    """The square root of mag > 0 rounded to nearest even in double precision."""
    n, d = mag.numerator, mag.denominator
    # Scale by 4^s so the integer root has at least 56 bits.
    s = (116 - (n.bit_length() - d.bit_length())) // 2
    if s >= 0:
        x, rem = divmod(n << (2 * s), d)
    else:
        x, rem = divmod(n, d << (-2 * s))
    root = isqrt(x)
    inexact = rem != 0 or root * root != x
    # sqrt(mag) * 2^s lies in [root, root + 1), equal to root only when exact.
    e = root.bit_length() - 1 - s  # floor(log2(sqrt(mag))); root has >= 56 bits
    quantum = max(e, -1022) - 52
    shift = quantum + s  # bits of root below the quantum; at least 4
    k = root >> shift
    low = root & ((1 << shift) - 1)
    half = 1 << (shift - 1)
    if low > half or (low == half and (inexact or k & 1)):
        k += 1
    return Fraction(k) * Fraction(2) ** quantum


def encode(sign, mag):
    """Bit pattern of a single-precision value mag (exactly representable, <= FLT_MAX)."""
    if mag == 0:
        return sign << 31
    n, d = mag.numerator, mag.denominator
    e = floor_log2(n, d)
    shift = 149 if e < -126 else 23 - e  # mag * 2^shift is the integer significand
    if shift >= 0:
        significand, rest = divmod(n << shift, d)
    else:
        significand, rest = divmod(n, d << -shift)
    assert rest == 0 and e <= 127
    if e < -126:
        return (sign << 31) | significand
    return (sign << 31) | ((e + 127) << 23) | (significand - (1 << 23))


# ---- exact IEEE arithmetic on values (rounding comes after) ----


def add(x, y):
    (kx, sx, mx), (ky, sy, my) = x, y
    if kx == NAN or ky == NAN:
        return (NAN, 0, None)
    if kx == INF or ky == INF:
        if kx == INF and ky == INF and sx != sy:
            return (NAN, 0, None)
        return (INF, sx if kx == INF else sy, None)
    exact = (-mx if sx else mx) + (-my if sy else my)
    if exact == 0:
        # An exact zero sum is +0 unless both operands are -0 (rounding to nearest or to zero).
        return (NUM, 1 if (sx and sy and mx == 0 and my == 0) else 0, exact)
    return (NUM, 1 if exact < 0 else 0, abs(exact))


def negate(x):
    return (x[0], x[1] ^ 1, x[2])


def multiply(x, y):
    (kx, sx, mx), (ky, sy, my) = x, y
    sign = sx ^ sy
    if kx == NAN or ky == NAN:
        return (NAN, 0, None)
    if kx == INF or ky == INF:
        if (kx == NUM and mx == 0) or (ky == NUM and my == 0):
            return (NAN, 0, None)
        return (INF, sign, None)
    return (NUM, sign, mx * my)


def divide(x, y):
    (kx, sx, mx), (ky, sy, my) = x, y
    sign = sx ^ sy
    if kx == NAN or ky == NAN:
        return (NAN, 0, None)
    if kx == INF:
        return (NAN, 0, None) if ky == INF else (INF, sign, None)
    if ky == INF:
        return (NUM, sign, Fraction(0))
    assert my != 0, "the FPU never divides by zero"
    return (NUM, sign, mx / my)


def rounded(v, precision, emin, nearest):
    kind, sign, mag = v
    if kind != NUM or mag == 0:
        return v
    return (NUM, sign, round_binary(mag, precision, emin, nearest))


def to_double(v):
    return rounded(v, 53, -1022, True)


# ---- EE FPU ----


def fpu_operand(bits, nearest):
    if not nearest and (bits & EXPONENT) == 0:
        bits &= SIGN
    return decode(bits)


def fpu_finish(v, nearest):
    kind, sign, mag = v
    if kind == NAN:
        return 0
    if kind == INF or mag > FLT_MAX:
        return (sign << 31) | FLT_MAX_BITS
    f = round_binary(mag, 24, -126, True) if mag else mag
    bits = encode(sign, f)
    if nearest:
        return bits
    if f > mag:
        bits -= 1
    if (bits & EXPONENT) == 0:
        bits &= SIGN
    return bits


def fpu_doubles(a, b, nearest):
    """The double-precision results of ADD.S, SUB.S, MUL.S, DIV.S and SQRT.S before finishing."""
    x, y = fpu_operand(a, nearest), fpu_operand(b, nearest)
    results = [to_double(add(x, y)), to_double(add(x, negate(y))), to_double(multiply(x, y))]
    if y[0] == NUM and y[2] == 0:
        results.append(None)  # a zero divisor: nothing is computed
    else:
        results.append(to_double(divide(x, y)))
    kind, sign, mag = x
    if kind == INF and not sign:
        results.append((NUM, 0, FLT_MAX))
    elif kind == NUM and not sign and mag > 0:
        results.append((NUM, 0, min(sqrt_double(mag), FLT_MAX)))
    else:
        results.append((NUM, 0, Fraction(0)))
    return results


def fpu_results(a, b, doubles, nearest):
    out = [fpu_finish(d, nearest) if d is not None else ((a ^ b) & SIGN) | FLT_MAX_BITS for d in doubles]
    return out


# ---- VU0 FMAC lanes ----


def lane_clamp(bits):
    magnitude = bits & 0x7FFFFFFF
    if magnitude < 0x800000:
        return bits & SIGN
    if magnitude >= FLT_MAX_BITS:
        return (bits & SIGN) | FLT_MAX_BITS
    return bits


def vu_result(exact, nearest):
    """A single-precision operation's result lane: rounded, then clamped."""
    kind, sign, mag = rounded(exact, 24, -126, nearest)
    assert kind == NUM, "clamped operands give finite results"
    if mag > FLT_MAX:  # overflow: FLT_MAX toward zero, infinity to nearest; both clamp to FLT_MAX
        return (sign << 31) | FLT_MAX_BITS
    return lane_clamp(encode(sign, mag))


def vu_results(a, b, c, nearest):
    s, t, acc = (decode(lane_clamp(v)) for v in (a, b, c))
    vadd = vu_result(add(s, t), nearest)
    vsub = vu_result(add(s, negate(t)), nearest)
    vmul = vu_result(multiply(t, s), nearest)
    product = decode(vmul)
    vmadd = vu_result(add(acc, product), nearest)
    vmsub = vu_result(add(acc, negate(product)), nearest)
    return [vadd, vsub, vmul, vmadd, vmsub]


# ---- operands ----


def random_operand(rng):
    sign = rng.getrandbits(1) << 31
    pick = rng.random()
    if pick < 0.22:
        return rng.getrandbits(32)
    if pick < 0.27:
        return sign
    if pick < 0.35:
        return sign | rng.randrange(1, 0x800000)  # denormal
    if pick < 0.39:
        return sign | 0x7F800000  # infinity
    if pick < 0.43:
        return sign | 0x7F800000 | rng.randrange(1, 0x800000)  # NaN
    if pick < 0.51:
        return sign | (FLT_MAX_BITS - rng.randrange(0, 64))  # neighbours of FLT_MAX
    if pick < 0.57:
        return sign | (0x00800000 + rng.randrange(-4, 64)) & 0x7FFFFFFF  # around the smallest normal
    if pick < 0.70:
        return sign | (rng.randrange(0x7C, 0x83) << 23) | rng.getrandbits(23)  # near 1.0
    if pick < 0.85:
        # few mantissa bits: sums and products land on rounding ties
        bits = rng.randrange(1, 8)
        mantissa = (rng.getrandbits(bits) << (23 - bits)) if bits else 0
        return sign | (rng.randrange(1, 0xFF) << 23) | mantissa
    return sign | (rng.randrange(1, 0xFF) << 23) | rng.getrandbits(23)


def related_operand(rng, a):
    """An operand chosen against a: cancellation, ties, overflow and underflow of the result."""
    exponent = (a >> 23) & 0xFF
    pick = rng.random()
    if pick < 0.15:
        return a ^ SIGN  # exact cancellation
    if pick < 0.35:
        return (a ^ SIGN) + rng.randrange(-3, 4) & 0xFFFFFFFF  # near cancellation
    if pick < 0.60:
        # a smaller addend with a short mantissa: sums near halfway between singles
        e = max(1, min(0xFE, exponent - rng.randrange(0, 30)))
        bits = rng.randrange(0, 4)
        mantissa = (rng.getrandbits(bits) << (23 - bits)) if bits else 0
        return (rng.getrandbits(1) << 31) | (e << 23) | mantissa
    if pick < 0.80:
        # a product near the top or the bottom of the range
        target = rng.choice((254, 255, 256, 1, 0, 2, -1, 24, -22))
        e = target + 127 - exponent
        e = max(1, min(0xFE, e + rng.randrange(-1, 2)))
        return (rng.getrandbits(1) << 31) | (e << 23) | rng.getrandbits(23)
    return random_operand(rng)


def records(count, seed):
    rng = random.Random(seed)
    fixed = [0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x00800000, 0x3F800000, 0xBF800000,
             0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFFFFFFF, 0x34000000,
             0x34400000, 0x40400000]
    for a in fixed:
        for b in fixed:
            yield a, b, fixed[(a + b) % len(fixed)]
    produced = len(fixed) ** 2
    while produced < count:
        a = random_operand(rng)
        b = related_operand(rng, a) if rng.random() < 0.5 else random_operand(rng)
        c = related_operand(rng, b) if rng.random() < 0.3 else random_operand(rng)
        if rng.random() < 0.5:
            a, b = b, a
        yield a, b, c
        produced += 1


def compute(chunk):
    out = array("I")
    for a, b, c in chunk:
        out.extend((a, b, c))
        doubles = fpu_doubles(a, b, False)
        out.extend(fpu_results(a, b, doubles, False))
        out.extend(vu_results(a, b, c, False))
        # Round-to-nearest reads denormal operands as they are; other operands give the same doubles.
        if (a & EXPONENT) == 0 or (b & EXPONENT) == 0:
            doubles = fpu_doubles(a, b, True)
        out.extend(fpu_results(a, b, doubles, True))
        out.extend(vu_results(a, b, c, True))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--count", type=int, default=200000)
    parser.add_argument("--seed", type=int, default=0x5EED2)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    operands = list(records(args.count, args.seed))
    size = 4000
    chunks = [operands[i:i + size] for i in range(0, len(operands), size)]
    if args.jobs > 1:
        import multiprocessing
        with multiprocessing.Pool(args.jobs) as pool:
            parts = pool.map(compute, chunks)
    else:
        parts = [compute(chunk) for chunk in chunks]

    words = array("I")
    for part in parts:
        words.extend(part)
    if sys.byteorder != "little":
        words.byteswap()
    partial = args.out + ".part"
    with open(partial, "wb") as f:
        f.write(MAGIC)
        f.write(struct.pack("<II", len(operands), WORDS))
        words.tofile(f)
    os.replace(partial, args.out)


if __name__ == "__main__":
    main()
