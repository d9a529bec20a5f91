// The parts the three SMAA passes share: the high-quality settings, the picture metrics and the
// sampling helpers. The passes follow the published SMAA reference (luma edge detection, blending
// weights with diagonal and corner detection, neighbourhood blending), one invocation per pixel,
// texture coordinates with row 0 at the top.

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(push_constant) uniform Metrics {
  vec4 rt;  // 1 / width, 1 / height, width, height
};

const float kThreshold = 0.1;
const int kMaxSearchSteps = 16;
const int kMaxSearchStepsDiag = 8;
const float kCornerRounding = 25.0;
const float kLocalContrastFactor = 2.0;
const float kCornerRoundingNorm = kCornerRounding / 100.0;

const float kAreaMaxDistance = 16.0;
const float kAreaMaxDistanceDiag = 20.0;
const vec2 kAreaPixelSize = 1.0 / vec2(160.0, 560.0);
const float kAreaSubtexSize = 1.0 / 7.0;
const vec2 kSearchSize = vec2(66.0, 33.0);
const vec2 kSearchPackedSize = vec2(64.0, 16.0);

// The pixel this invocation works on, or false past the picture's edge; `texcoord` its centre.
bool SmaaPixel(out ivec2 p, out vec2 texcoord) {
  p = ivec2(gl_GlobalInvocationID.xy);
  texcoord = (vec2(p) + 0.5) * rt.xy;
  return p.x < int(rt.z) && p.y < int(rt.w);
}
