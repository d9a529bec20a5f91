// SMAA's second pass: the blending weights of every edge pixel, from the lengths of the edge runs
// it lies on and the crossing edges at their ends (searches along the edge image, the search
// table for the last step, the area table for the weights), diagonal runs first, corners rounded.
// rg: the weights of the edge above the pixel; ba: those of the edge on its left.
#version 450
#extension GL_GOOGLE_include_directive : require

#include "smaa.glsl"

layout(set = 0, binding = 0) uniform sampler2D edgesTex;
layout(set = 0, binding = 1) uniform sampler2D areaTex;
layout(set = 0, binding = 2) uniform sampler2D searchTex;
layout(set = 0, binding = 3, rgba8) uniform writeonly image2D weights;

vec4 Edges(vec2 q) { return textureLod(edgesTex, q, 0.0); }
#define EdgesOffset(q, o) textureLodOffset(edgesTex, q, 0.0, o)

// ---- diagonal runs ----

// Two edge flags read at once through bilinear filtering, decoded.
vec2 DecodeDiagBilinearAccess(vec2 e) {
  e.r = e.r * abs(5.0 * e.r - 5.0 * 0.75);
  return round(e);
}

vec4 DecodeDiagBilinearAccess(vec4 e) {
  e.rb = e.rb * abs(5.0 * e.rb - 5.0 * 0.75);
  return round(e);
}

vec2 SearchDiag1(vec2 texcoord, vec2 dir, out vec2 e) {
  vec4 coord = vec4(texcoord, -1.0, 1.0);
  vec3 t = vec3(rt.xy, 1.0);
  e = vec2(0.0);
  while (coord.z < float(kMaxSearchStepsDiag - 1) && coord.w > 0.9) {
    coord.xyz = t * vec3(dir, 1.0) + coord.xyz;
    e = Edges(coord.xy).rg;
    coord.w = dot(e, vec2(0.5));
  }
  return coord.zw;
}

vec2 SearchDiag2(vec2 texcoord, vec2 dir, out vec2 e) {
  vec4 coord = vec4(texcoord, -1.0, 1.0);
  coord.x += 0.25 * rt.x;  // both edges in one bilinear fetch
  vec3 t = vec3(rt.xy, 1.0);
  e = vec2(0.0);
  while (coord.z < float(kMaxSearchStepsDiag - 1) && coord.w > 0.9) {
    coord.xyz = t * vec3(dir, 1.0) + coord.xyz;
    e = Edges(coord.xy).rg;
    e = DecodeDiagBilinearAccess(e);
    coord.w = dot(e, vec2(0.5));
  }
  return coord.zw;
}

vec2 AreaDiag(vec2 dist, vec2 e, float offset) {
  vec2 texcoord = vec2(kAreaMaxDistanceDiag) * e + dist;
  texcoord = kAreaPixelSize * texcoord + 0.5 * kAreaPixelSize;
  texcoord.x += 0.5;  // the diagonal half of the table
  texcoord.y += kAreaSubtexSize * offset;
  return textureLod(areaTex, texcoord, 0.0).rg;
}

vec2 CalculateDiagWeights(vec2 texcoord, vec2 e) {
  vec2 w = vec2(0.0);
  vec4 d;
  vec2 end;
  if (e.r > 0.0) {
    d.xz = SearchDiag1(texcoord, vec2(-1.0, 1.0), end);
    d.x += float(end.y > 0.9);
  } else {
    d.xz = vec2(0.0);
  }
  d.yw = SearchDiag1(texcoord, vec2(1.0, -1.0), end);

  if (d.x + d.y > 2.0) {  // d.x + d.y + 1 > 3
    // The crossing edges.
    vec4 coords = vec4(-d.x + 0.25, d.x, d.y, -d.y - 0.25) * rt.xyxy + texcoord.xyxy;
    vec4 c;
    c.xy = EdgesOffset(coords.xy, ivec2(-1, 0)).rg;
    c.zw = EdgesOffset(coords.zw, ivec2(1, 0)).rg;
    c.yxwz = DecodeDiagBilinearAccess(c.xyzw);
    vec2 cc = vec2(2.0) * c.xz + c.yw;
    // No crossing edge where the run's end was not found.
    if (d.z >= 0.9) cc.x = 0.0;
    if (d.w >= 0.9) cc.y = 0.0;
    w += AreaDiag(d.xy, cc, 0.0);
  }

  d.xz = SearchDiag2(texcoord, vec2(-1.0, -1.0), end);
  if (EdgesOffset(texcoord, ivec2(1, 0)).r > 0.0) {
    d.yw = SearchDiag2(texcoord, vec2(1.0, 1.0), end);
    d.y += float(end.y > 0.9);
  } else {
    d.yw = vec2(0.0);
  }

  if (d.x + d.y > 2.0) {
    vec4 coords = vec4(-d.x, -d.x, d.y, d.y) * rt.xyxy + texcoord.xyxy;
    vec4 c;
    c.x = EdgesOffset(coords.xy, ivec2(-1, 0)).g;
    c.y = EdgesOffset(coords.xy, ivec2(0, -1)).r;
    c.zw = EdgesOffset(coords.zw, ivec2(1, 0)).gr;
    vec2 cc = vec2(2.0) * c.xz + c.yw;
    if (d.z >= 0.9) cc.x = 0.0;
    if (d.w >= 0.9) cc.y = 0.0;
    w += AreaDiag(d.xy, cc, 0.0).gr;
  }
  return w;
}

// ---- horizontal and vertical runs ----

float SearchLength(vec2 e, float offset) {
  // The table is stored bottom row first, the left and right cases side by side.
  vec2 scale = kSearchSize * vec2(0.5, -1.0);
  vec2 bias = kSearchSize * vec2(offset, 1.0);
  scale += vec2(-1.0, 1.0);
  bias += vec2(0.5, -0.5);
  scale *= 1.0 / kSearchPackedSize;
  bias *= 1.0 / kSearchPackedSize;
  return textureLod(searchTex, scale * e + bias, 0.0).r;
}

float SearchXLeft(vec2 texcoord, float end) {
  vec2 e = vec2(0.0, 1.0);
  while (texcoord.x > end && e.g > 0.8281 && e.r == 0.0) {
    e = Edges(texcoord).rg;
    texcoord = -vec2(2.0, 0.0) * rt.xy + texcoord;
  }
  float offset = -(255.0 / 127.0) * SearchLength(e, 0.0) + 3.25;
  return rt.x * offset + texcoord.x;
}

float SearchXRight(vec2 texcoord, float end) {
  vec2 e = vec2(0.0, 1.0);
  while (texcoord.x < end && e.g > 0.8281 && e.r == 0.0) {
    e = Edges(texcoord).rg;
    texcoord = vec2(2.0, 0.0) * rt.xy + texcoord;
  }
  float offset = -(255.0 / 127.0) * SearchLength(e, 0.5) + 3.25;
  return -rt.x * offset + texcoord.x;
}

float SearchYUp(vec2 texcoord, float end) {
  vec2 e = vec2(1.0, 0.0);
  while (texcoord.y > end && e.r > 0.8281 && e.g == 0.0) {
    e = Edges(texcoord).rg;
    texcoord = -vec2(0.0, 2.0) * rt.xy + texcoord;
  }
  float offset = -(255.0 / 127.0) * SearchLength(e.gr, 0.0) + 3.25;
  return rt.y * offset + texcoord.y;
}

float SearchYDown(vec2 texcoord, float end) {
  vec2 e = vec2(1.0, 0.0);
  while (texcoord.y < end && e.r > 0.8281 && e.g == 0.0) {
    e = Edges(texcoord).rg;
    texcoord = vec2(0.0, 2.0) * rt.xy + texcoord;
  }
  float offset = -(255.0 / 127.0) * SearchLength(e.gr, 0.5) + 3.25;
  return -rt.y * offset + texcoord.y;
}

vec2 Area(vec2 dist, float e1, float e2, float offset) {
  // Rounding keeps bilinear filtering's precision errors out.
  vec2 texcoord = vec2(kAreaMaxDistance) * round(4.0 * vec2(e1, e2)) + dist;
  texcoord = kAreaPixelSize * texcoord + 0.5 * kAreaPixelSize;
  texcoord.y = kAreaSubtexSize * offset + texcoord.y;
  return textureLod(areaTex, texcoord, 0.0).rg;
}

vec2 DetectHorizontalCornerPattern(vec2 w, vec4 texcoord, vec2 d) {
  vec2 left_right = step(d.xy, d.yx);
  vec2 rounding = (1.0 - kCornerRoundingNorm) * left_right;
  rounding /= left_right.x + left_right.y;  // less blending in the middle of a run
  vec2 factor = vec2(1.0);
  factor.x -= rounding.x * EdgesOffset(texcoord.xy, ivec2(0, 1)).r;
  factor.x -= rounding.y * EdgesOffset(texcoord.zw, ivec2(1, 1)).r;
  factor.y -= rounding.x * EdgesOffset(texcoord.xy, ivec2(0, -2)).r;
  factor.y -= rounding.y * EdgesOffset(texcoord.zw, ivec2(1, -2)).r;
  return w * clamp(factor, 0.0, 1.0);
}

vec2 DetectVerticalCornerPattern(vec2 w, vec4 texcoord, vec2 d) {
  vec2 left_right = step(d.xy, d.yx);
  vec2 rounding = (1.0 - kCornerRoundingNorm) * left_right;
  rounding /= left_right.x + left_right.y;
  vec2 factor = vec2(1.0);
  factor.x -= rounding.x * EdgesOffset(texcoord.xy, ivec2(1, 0)).g;
  factor.x -= rounding.y * EdgesOffset(texcoord.zw, ivec2(1, 1)).g;
  factor.y -= rounding.x * EdgesOffset(texcoord.xy, ivec2(-2, 0)).g;
  factor.y -= rounding.y * EdgesOffset(texcoord.zw, ivec2(-2, 1)).g;
  return w * clamp(factor, 0.0, 1.0);
}

void main() {
  ivec2 p;
  vec2 texcoord;
  if (!SmaaPixel(p, texcoord)) return;
  vec2 pixcoord = texcoord * rt.zw;
  vec4 offset0 = rt.xyxy * vec4(-0.25, -0.125, 1.25, -0.125) + texcoord.xyxy;
  vec4 offset1 = rt.xyxy * vec4(-0.125, -0.25, -0.125, 1.25) + texcoord.xyxy;
  vec4 offset2 = rt.xxyy * (vec4(-2.0, 2.0, -2.0, 2.0) * float(kMaxSearchSteps)) +
                 vec4(offset0.xz, offset1.yw);

  vec4 w = vec4(0.0);
  vec2 e = Edges(texcoord).rg;

  if (e.g > 0.0) {  // an edge above
    // Diagonals have edges above and on the left: looking for them here is enough, and they
    // take precedence over the horizontal and vertical runs.
    w.rg = CalculateDiagWeights(texcoord, e);
    if (w.r == -w.g) {
      vec2 d;
      vec3 coords;
      coords.x = SearchXLeft(offset0.xy, offset2.x);
      coords.y = offset1.y;  // texcoord.y - 0.25 texel: tells the crossing edges apart
      d.x = coords.x;
      float e1 = Edges(coords.xy).r;
      coords.z = SearchXRight(offset0.zw, offset2.y);
      d.y = coords.z;
      d = abs(round(rt.zz * d - pixcoord.xx));
      vec2 sqrt_d = sqrt(d);  // the area table is indexed by the square roots
      float e2 = EdgesOffset(coords.zy, ivec2(1, 0)).r;
      w.rg = Area(sqrt_d, e1, e2, 0.0);
      coords.y = texcoord.y;
      w.rg = DetectHorizontalCornerPattern(w.rg, coords.xyzy, d);
    } else {
      e.r = 0.0;  // a diagonal: no vertical run
    }
  }

  if (e.r > 0.0) {  // an edge on the left
    vec2 d;
    vec3 coords;
    coords.y = SearchYUp(offset1.xy, offset2.z);
    coords.x = offset0.x;
    d.x = coords.y;
    float e1 = Edges(coords.xy).g;
    coords.z = SearchYDown(offset1.zw, offset2.w);
    d.y = coords.z;
    d = abs(round(rt.ww * d - pixcoord.yy));
    vec2 sqrt_d = sqrt(d);
    float e2 = EdgesOffset(coords.xz, ivec2(0, 1)).g;
    w.ba = Area(sqrt_d, e1, e2, 0.0);
    coords.x = texcoord.x;
    w.ba = DetectVerticalCornerPattern(w.ba, coords.xyxz, d);
  }

  imageStore(weights, p, w);
}
