// What the RenderWare mesh tests share: a mesh of 64 RenderWare vertices whose words serve all three
// of the mesh shader's programs, and a header for a mode word that places it on a 64 x 64 window.
#pragma once

#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu::testing {

constexpr u32 kRwHeaderFloats = 17088 / 4;  // a large constant block
constexpr u32 kRwVertices = 64;

// RenderWare vertices as words: position floats with the fog word, texture (integers in 1/4096
// or floats), colour words and normal floats, then the specular normals' integers (read from the
// base in the header's first row). Every seventh vertex ends no triangle (bit 15 of its w word).
inline std::vector<u32> RwMesh(std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), tex(0.0f, 1.0f);
  std::uniform_int_distribution<u32> byte(0, 255), fixed(0, 8192), weight(0, 65535);
  std::uniform_int_distribution<i32> normal(-4096, 4096);
  std::vector<u32> w;
  for (u32 v = 0; v < kRwVertices; ++v) {
    const u32 fog = (byte(rng) << 4) | (v % 7 == 3 ? 0x8000u : 0u);
    for (float f : {0.9f * unit(rng), 0.9f * unit(rng), 0.9f * unit(rng)}) w.push_back(std::bit_cast<u32>(f));
    w.push_back(fog);
    // Lanes 0-1: texture integers (or floats for the instanced strips); lanes 2-3 for the cars'
    // second texture pair. Odd vertices hold the cars' bone weights instead in every lane.
    if (v % 2 == 1) {
      for (int l = 0; l < 4; ++l) w.push_back(weight(rng));
    } else if (v % 4 == 0) {
      w.push_back(fixed(rng)), w.push_back(fixed(rng)), w.push_back(fixed(rng)), w.push_back(fixed(rng));
    } else {
      w.push_back(std::bit_cast<u32>(tex(rng))), w.push_back(std::bit_cast<u32>(tex(rng))), w.push_back(fixed(rng)),
          w.push_back(fixed(rng));
    }
    // Colour words for the world, normals as floats for the instanced strips and the cars.
    if (v % 3 == 0) {
      for (int l = 0; l < 4; ++l) w.push_back(byte(rng) | 0x300u);
    } else {
      for (float f : {unit(rng), unit(rng), unit(rng), 0.5f}) w.push_back(std::bit_cast<u32>(f));
    }
  }
  for (u32 q = 0; q < kRwVertices; ++q) {
    for (int l = 0; l < 4; ++l) w.push_back(static_cast<u32>(q % 4 == 3 ? 200 + normal(rng) / 64 : normal(rng)));
  }
  // The last quad, which reads past the mesh are clamped to, holds plain floats.
  for (float f : {0.1f, 0.2f, 0.3f, 0.0f}) w.push_back(std::bit_cast<u32>(f));
  return w;
}

// The mesh with the texture coordinates of every vertex as floats, as the instanced strips read
// them (integers read as floats would be denormals, which devices may flush).
inline std::vector<u32> WithFloatUv(const std::vector<u32>& words) {
  std::vector<u32> float_uv = words;
  for (u32 v = 0; v < kRwVertices; ++v) {
    float_uv[12 * v + 4] = std::bit_cast<u32>(0.25f + v / 256.0f),
                      float_uv[12 * v + 5] = std::bit_cast<u32>(0.75f - v / 512.0f);
  }
  return float_uv;
}

// A RenderWare header (17088 bytes) for the mode word: the clip transform onto the 64 x 64 window
// (w = z + 4; spread widens the screen positions and narrows the judgement's scales with them),
// screen offsets, fog, culling and judgement factors, the specular light, the cars' shading
// matrix, colour ranges, reflection columns and second projection, and the palette.
inline std::vector<float> RwHeader(std::mt19937& rng, u32 mode, float spread = 1.0f) {
  std::uniform_real_distribution<float> jitter(-0.01f, 0.01f), unit(-1.0f, 1.0f);
  std::vector<float> h(kRwHeaderFloats, 0.0f);
  const auto set = [&](int r, float x, float y, float z, float w) {
    h[4 * r] = x, h[4 * r + 1] = y, h[4 * r + 2] = z, h[4 * r + 3] = w;
  };
  const u32 base = 3 * kRwVertices;  // the specular normals' first quad
  set(0, (2048.0f - 32.0f) * 16.0f, (2048.0f - 32.0f) * 16.0f, 0, 0);
  std::memcpy(&h[2], &mode, 4);
  std::memcpy(&h[3], &base, 4);
  set(1, 27.0f * spread + jitter(rng), 0.1f * spread + jitter(rng), 1e5f, 0.0f);
  set(2, 0.2f * spread + jitter(rng), 25.0f * spread + jitter(rng), 0.3f, 0.0f);
  set(3, 0.01f, 0.02f, 1e5f + jitter(rng), 1.0f);
  set(4, 0.001f, 0.002f, 3.6e7f, 4.0f + jitter(rng));
  set(5, 2048.0f + jitter(rng), 2048.0f + jitter(rng), 9e6f, 0.0f);
  set(6, 2048.0f + jitter(rng), 2048.0f + jitter(rng), 5e6f, 60.0f + jitter(rng));
  set(7, 0.3f + jitter(rng), 0.5f, -0.8f, 2.0f + jitter(rng));
  const u32 colour_words[4] = {0x40, 0x80, 0xC0, 0x7F};
  if ((mode & 0x300) == 0x100 && (mode & 2) == 0) std::memcpy(&h[28], colour_words, 16);
  set(8, 60.0f + jitter(rng), (0.2f + jitter(rng)) / spread, 0.0f, 0.0f);
  set(9, 0.0f, (0.2f + jitter(rng)) / spread, 0.5f, 0.0f);
  set(10, 0.3f, -0.6f + jitter(rng), 0.7f, (mode & 0x300) == 0 ? 0.05f : 8.0f);
  set(11, 0.9f + jitter(rng), 0.1f, 0.2f, 0.3f);
  set(12, 0.1f, 0.9f + jitter(rng), 0.3f, -0.4f);
  set(13, 0.2f, 0.3f, 0.8f + jitter(rng), (mode & 0x300) == 0x200 ? 0.01f : 2.5f);
  const u32 cull = 0x7FE0;  // plus 32 for a negative area: bit 15, the triangle goes
  std::memcpy(&h[56], &cull, 4);
  h[57] = -7457472512.0f;  // 1.0's bits times (1 - 8): pw holds the bits of cs to the 8th power
  set(15, 250.0f, 180.0f, 90.0f, 120.0f + jitter(rng));
  h[58] = 20.0f, h[59] = 10.0f;  // q[14].z, .w (q[14].x the culling word, .y the power's bias)
  if ((mode & 0x300) == 0) set(14, 20.0f, 30.0f + jitter(rng), 40.0f, 10.0f);
  if ((mode & 0x300) == 0x200) h[48] = 3.0f;  // q[12].x: the specular alpha's floor
  const u32 reflection[4] = {0x90, 0xA0, 0xB0, 0x60};
  std::memcpy(&h[64], reflection, 16);
  set(17, 1.01f, 0, 0, 0);
  set(18, 0.99f, 0, 0, 0);
  set(19, 27.0f * spread, 0.1f * spread, 0, 0);
  set(20, 0.2f * spread, 25.0f * spread, 0, 0);
  set(21, 0, 0, 0, 1.0f + jitter(rng));
  set(22, 0, 0, 0, 4.0f);
  // The palette: rows 23 on, near-identity matrices four rows at a time.
  for (u32 r = 23; r < kRwHeaderFloats / 4; ++r) {
    const u32 k = (r - 23) % 4;
    set(static_cast<int>(r), (k == 0 ? 1.0f : 0.0f) + 0.1f * unit(rng), (k == 1 ? 1.0f : 0.0f) + 0.1f * unit(rng),
        (k == 2 ? 1.0f : 0.0f) + 0.1f * unit(rng), k == 3 ? 1.0f : 0.0f);
  }
  return h;
}

}  // namespace ps2gpu::testing
