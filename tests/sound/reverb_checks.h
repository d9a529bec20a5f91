// What the two reverbs (the SPU2 model's and the host mixer's) are both checked for, on the
// left channel of their answer to one impulse: that it decays, and where its echo comes back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zo2zori::testing::reverb {

inline double Energy(const std::vector<double>& x, size_t from, size_t to) {
  double e = 0;
  for (size_t i = from; i < std::min(to, x.size()); ++i) e += x[i] * x[i];
  return e;
}

// Something comes back, and the energy of each second is no more than the one before; after
// four seconds under half the first's.
inline void ExpectDecay(const std::vector<double>& response, u32 mode) {
  double windows[4];
  for (int w = 0; w < 4; ++w) windows[w] = Energy(response, w * 48000, (w + 1) * 48000);
  EXPECT_GT(windows[0], 0.0) << "mode " << mode;
  for (int w = 1; w < 4; ++w) EXPECT_LE(windows[w], windows[w - 1]) << "mode " << mode << " second " << w;
  EXPECT_LT(windows[3], windows[0] * 0.5) << "mode " << mode;
}

// The echo's delay: what the same-side reflection writes at its offset is read by the first comb
// (offset comb1_l) as many bytes later as the offsets differ, 2 bytes (one work-area entry) a
// 24 kHz step, so after (same_l_dst - comb1_l) x 8 frames, where delay d gives same_l_dst =
// 64d + 61 and comb1_l = 32d + 41; the two all-passes and the two half-band filters add a few
// dozen frames. The loudest frame lies there and nothing comes back before.
inline void ExpectEcho(const std::vector<double>& response, u32 delay) {
  const size_t expected = ((64 * delay + 61) - (32 * delay + 41)) * 8;
  size_t at = 0;
  double peak = 0;
  for (size_t i = 0; i < response.size(); ++i) {
    if (std::abs(response[i]) > peak) {
      peak = std::abs(response[i]);
      at = i;
    }
  }
  EXPECT_GT(peak, 1000.0) << delay;
  EXPECT_GE(at, expected) << delay;
  EXPECT_LE(at, expected + 120) << delay;
  EXPECT_LT(Energy(response, 0, expected - 200), peak * peak * 1e-3) << "nothing comes back early, delay " << delay;
}

}  // namespace zo2zori::testing::reverb
