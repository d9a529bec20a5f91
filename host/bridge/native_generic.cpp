// The CPU's evaluation of generic native meshes: the generic mesh shader's vertex program on the
// CPU's copy of the mesh, with every product and sum a single-precision operation of its own (the
// build turns contraction off) in round-to-nearest.
#include "host/bridge/native_generic.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstring>

#include "host/bridge/bridge.h"
#include "host/bridge/rounding_mode.h"

namespace zo2zori::generic_native {

namespace {

constexpr u64 kHeaderFloats = 64;  // what a vertex reads of the header: 16 vectors
constexpr u64 kVertexWords = 16;

// Rounded half up and limited to a byte (NaN gives 0).
u8 RoundedByte(float f) {
  const float r = std::floor(f + 0.5f);
  if (!(r > 0.0f)) return 0;
  return r >= 255.0f ? 255 : static_cast<u8>(r);
}

}  // namespace

bool EvaluateVertex(const float* H, const float* V, u32 offset_x, u32 offset_y, gs::Vertex* out) {
  const u32 flags = std::bit_cast<u32>(H[2]);
  gs::Vertex v;
  float inv = 0.0f;
  // The position, depth and q.
  float z = 0.0f;
  if (flags & kScreenSpace) {
    v.x = V[0];
    v.y = V[1];
    z = V[2];
    inv = V[3];
  } else {
    const float w = V[0] * H[7] + V[1] * H[11] + V[2] * H[15] + H[19];
    if ((flags & kDropBehind) && w <= 0.0f) return false;
    inv = w == 0.0f ? 0.0f : 1.0f / w;
    const float cx = V[0] * H[4] + V[1] * H[8] + V[2] * H[12] + H[16];
    const float cy = V[0] * H[5] + V[1] * H[9] + V[2] * H[13] + H[17];
    const float cz = V[0] * H[6] + V[1] * H[10] + V[2] * H[14] + H[18];
    v.x = (H[22] + H[20] * inv * cx - static_cast<float>(offset_x)) / 16.0f;
    v.y = (H[23] + H[21] * inv * cy - static_cast<float>(offset_y)) / 16.0f;
    z = cz * inv * H[24] + H[25];
  }
  // Limited to [0, 16777215] and truncated (NaN gives 0).
  v.z = z > 0.0f ? static_cast<u32>(std::min(z, 16777215.0f)) : 0;
  // The colour.
  if (flags & kLit) {
    float d[3];
    for (int i = 0; i < 3; ++i) {
      d[i] = std::max(0.0f, V[4] * H[28 + 4 * i] + V[5] * H[29 + 4 * i] + V[6] * H[30 + 4 * i]);
    }
    u8* channel[3] = {&v.r, &v.g, &v.b};
    for (int c = 0; c < 3; ++c) {
      const float light = H[40 + c] * d[0] + H[44 + c] * d[1] + H[48 + c] * d[2] + H[52 + c];
      *channel[c] = RoundedByte(V[12 + c] * (1.0f / 128.0f) * light * H[56 + c]);
    }
    v.a = RoundedByte(V[15] * H[59] * H[55]);  // the colour scale's alpha too, as the mesh shader
  } else {
    v.r = RoundedByte(V[12] * H[56]);
    v.g = RoundedByte(V[13] * H[57]);
    v.b = RoundedByte(V[14] * H[58]);
    v.a = RoundedByte(V[15] * H[59]);
  }
  // The texture.
  v.s = H[62] + H[60] * V[8];
  v.t = H[63] + H[61] * V[9];
  if (flags & kPerspective) {
    v.s *= inv;
    v.t *= inv;
    v.q = inv;
  } else {
    v.q = 1.0f;
  }
  // The fog.
  const float fog = (flags & kFogFromDepth) ? H[26] * inv + H[27] : V[7];
  v.fog = RoundedByte(std::clamp(fog, 0.0f, 255.0f));
  *out = v;
  return true;
}

void GenericTriangles(const u32* words, u32 count, u32 offset_x, u32 offset_y, std::vector<gs::Vertex>* out) {
  out->clear();
  const u64 n = words[5], m = words[6];
  if (n <= 15 || 7 + 4 * n + m > count) return;
  const u64 key = bridge::MeshKey(words);
  const auto& store = bridge::TheVerify()->meshes;
  const auto copy = store.find(key);
  if (copy == store.end()) return;
  bridge::RoundingMode nearest(FE_TONEAREST);
  float header[kHeaderFloats];
  std::memcpy(header, words + 7, sizeof header);
  const std::vector<u32>& c = copy->second;
  const u64 vertices = c.size() / kVertexWords;
  const u32* index = words + 7 + 4 * n;
  for (u64 i = 0; i + 2 < m; i += 3) {
    gs::Vertex v[3];
    bool kept = true;
    for (int k = 0; k < 3 && kept; ++k) {
      if (index[i + k] >= vertices) {
        kept = false;  // beyond the copy
        break;
      }
      float vertex[kVertexWords];
      std::memcpy(vertex, c.data() + kVertexWords * index[i + k], sizeof vertex);
      kept = EvaluateVertex(header, vertex, offset_x, offset_y, &v[k]);
    }
    if (kept) out->insert(out->end(), v, v + 3);
  }
}

}  // namespace zo2zori::generic_native
