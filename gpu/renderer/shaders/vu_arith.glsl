// The VU's float arithmetic, which rounds toward zero, built from the GPU's round-to-nearest
// operations and their exact errors. Every product, sum and error term is `precise`, so that the
// driver neither fuses nor reassociates them. With MESH_NO_FMA the product errors come from
// splitting the factors into halves (Split, ProductError) instead of fma, for drivers whose fma
// is not fused.

// One unit toward zero / away from zero: the bit pattern minus / plus one.
float TowardZero(float r) { return uintBitsToFloat(floatBitsToUint(r) - 1u); }
float AwayFromZero(float r) { return uintBitsToFloat(floatBitsToUint(r) + 1u); }

#ifdef MESH_NO_FMA
// a = hi + lo with hi holding the upper 12 bits of the significand.
void Split(float a, out float hi, out float lo) {
  precise float c = 4097.0 * a;
  precise float big = c - a;
  precise float h = c - big;
  hi = h;
  precise float l = a - h;
  lo = l;
}
// a * b - r exactly, for r the rounded product.
float ProductError(float a, float b, float r) {
  float ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  precise float e1 = ah * bh - r;
  precise float e2 = e1 + ah * bl;
  precise float e3 = e2 + al * bh;
  precise float e = e3 + al * bl;
  return e;
}
#else
float ProductError(float a, float b, float r) {
  precise float e = fma(a, b, -r);
  return e;
}
#endif

// r rounded to nearest with its exact error e: r moved toward zero when it went away from zero.
float Fix(float r, float e) {
  if ((r > 0.0 && e < 0.0) || (r < 0.0 && e > 0.0)) return TowardZero(r);
  return r;
}

float Mul(float a, float b) {
  precise float r = a * b;
  return Fix(r, ProductError(a, b, r));
}

float Add(float a, float b) {
  precise float r = a + b;
  precise float bb = r - a;
  precise float e = (a - (r - bb)) + (b - bb);
  return Fix(r, e);
}

float Sub(float a, float b) { return Add(a, -b); }
float Madd(float acc, float a, float b) { return Add(acc, Mul(a, b)); }
float Msub(float acc, float a, float b) { return Sub(acc, Mul(a, b)); }

// a * b compared with c exactly: the sign of a * b - c (c near a * b).
float ProductMinus(float a, float b, float c) {
  precise float r = a * b;
  precise float d = (r - c) + ProductError(a, b, r);
  return d;
}

// q * x > 1, exactly.
bool Exceeds1(float q, float x) { return ProductMinus(q, x, 1.0) > 0.0; }

float LargestFinite(float x) { return uintBitsToFloat(0x7F7FFFFFu | (floatBitsToUint(x) & 0x80000000u)); }

float Recip(float x) {
  if (x == 0.0) return LargestFinite(x);
  const float ax = abs(x);
  precise float q = 1.0 / ax;
  if (isinf(q) || q == 0.0) return x < 0.0 ? -q : q;
#ifdef MESH_NO_FMA
  precise float rounded = q * ax;
  precise float residual = (1.0 - rounded) - ProductError(q, ax, rounded);
#else
  precise float residual = fma(-q, ax, 1.0);
#endif
  precise float refined = q + q * residual;
  q = refined;
  for (int i = 0; i < 2 && Exceeds1(q, ax); ++i) q = TowardZero(q);
  for (int i = 0; i < 2 && !Exceeds1(AwayFromZero(q), ax); ++i) q = AwayFromZero(q);
  return x < 0.0 ? -q : q;
}

// y * y * x > 1, exactly enough to decide: y * y = s + e1, (s + e1) * x - 1.
bool Past(float y, float x) {
  precise float s = y * y;
  float e1 = ProductError(y, y, s);
  precise float t = s * x;
  float e2 = ProductError(s, x, t);
  precise float d = (t - 1.0) + (e2 + e1 * x);
  return d > 0.0;
}

float Rsqrt(float x) {
  const float ax = abs(x);
  if (ax == 0.0) return uintBitsToFloat(0x7F7FFFFFu);
  if (isinf(ax)) return 0.0;
  float y = inversesqrt(ax);
  for (int i = 0; i < 3 && Past(y, ax); ++i) y = TowardZero(y);
  for (int i = 0; i < 3 && !Past(AwayFromZero(y), ax); ++i) y = AwayFromZero(y);
  return y;
}

int Ftoi(float y) {
  if (y >= 2147483648.0) return 0x7FFFFFFF;
  if (y < -2147483648.0) return int(0x80000000u);
  if (isnan(y)) return 0;
  return int(y);
}

float ItofTZ(int i) {
  float f = float(i);
  if (abs(f) >= 2147483648.0) {
    if (i == int(0x80000000u)) return -2147483648.0;
    return i < 0 ? -2147483520.0 : 2147483520.0;
  }
  // The integer value of |f| from its bits (a conversion back could be folded away): from 2^24 up
  // f is an integer, below it float(i) is exact.
  const uint bits = floatBitsToUint(abs(f));
  if (bits >= 0x4B800000u) {
    const uint magnitude = ((bits & 0x7FFFFFu) | 0x800000u) << ((bits >> 23) - 150u);
    const uint wanted = i < 0 ? uint(-(i + 1)) + 1u : uint(i);
    if (magnitude > wanted) f = TowardZero(f);
  }
  return f;
}

float Itof12(int i) { return ItofTZ(i) * (1.0 / 4096.0); }

// The largest float whose square does not exceed |x|.
float SqrtTZ(float x) {
  const float ax = abs(x);
  if (ax == 0.0) return 0.0;
  if (isinf(ax)) return ax;
  float s = sqrt(ax);
  for (int i = 0; i < 3 && ProductMinus(s, s, ax) > 0.0; ++i) s = TowardZero(s);
  for (int i = 0; i < 3 && ProductMinus(AwayFromZero(s), AwayFromZero(s), ax) <= 0.0; ++i) s = AwayFromZero(s);
  return s;
}

int VuOrder(float f) {
  const uint bits = floatBitsToUint(f);
  return (bits & 0x80000000u) != 0u ? -int(bits & 0x7FFFFFFFu) : int(bits);
}
float VuMax(float a, float b) { return VuOrder(a) < VuOrder(b) ? b : a; }
float VuMin(float a, float b) { return VuOrder(b) < VuOrder(a) ? b : a; }
