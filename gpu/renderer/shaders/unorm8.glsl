// Unorm8: the byte c as c / 255 rounded to nearest (255 gives exactly 1.0). GLSL's division need
// not round correctly and a table indexed at run time compiles slowly on some drivers, so the
// nearest of three neighbours is picked by the exact error of each times 255.
#ifndef UNORM8_GLSL
#define UNORM8_GLSL
float Unorm8Error(float r, float c) {
  // r * 255 - c exactly: 255 = 256 - 1, so r * 255 = r * 256 - r with r * 256 exact.
  precise float big = r * 256.0;
  precise float d = (big - c) - r;
  return abs(d);
}

float Unorm8(uint c) {
  const float value = float(c & 255u);
  precise float r = value * (1.0 / 255.0);
  float best = r;
  float best_error = Unorm8Error(r, value);
  for (int step = -1; step <= 1; step += 2) {
    const float other = uintBitsToFloat(uint(int(floatBitsToUint(r)) + step));
    const float error = Unorm8Error(other, value);
    if (r != 0.0 && error < best_error) {
      best = other;
      best_error = error;
    }
  }
  return best;
}
#endif
