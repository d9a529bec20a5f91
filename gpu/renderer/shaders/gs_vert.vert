// gs_vert: every GS draw's vertex shader. GS pixel positions (relative to the target's top-left,
// unscaled) become clip positions in the draw's clip span, the GS depth becomes a float depth, and the colour, texture
// coordinate, fog coefficient and texture range pass on.
#version 450

layout(location = 0) in vec2 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec3 stq;
layout(location = 3) in uint z;
layout(location = 4) in float fog;
layout(location = 5) in vec4 range;

// The clip span: GS pixels from -0.5 reach ndc start and grow by 2 / size a pixel. A draw's span is
// centred on the target's corner and far larger than the target (start 0), so that the driver
// never clips a primitive that leaves the target (a clip moves its edges off the GS's sample
// points); where the device's viewport cannot be that large, the span is the target (start -1).
layout(push_constant) uniform Target {
  vec2 size;    // the clip span in GS pixels
  float edge;   // above 0: vertices on the top or left edge are pushed out this far
  float start;  // the ndc of GS position -0.5
} target;

layout(location = 0) out vec4 shade;
layout(location = 1) noperspective out vec3 coordinate;
layout(location = 2) noperspective out float fog_out;
layout(location = 3) flat out vec4 range_out;

// Below 0xFF800000 a GS depth is z * 2^-33; from there up 0.4990234375 + (z - 0xFF800000) * 2^-24,
// so every depth below 2^24 and every depth of the top range is exact.
float DepthOfZ(uint depth) {
  if (depth < 0xFF800000u) return float(depth) * exp2(-33.0);
  return 0.4990234375 + float(depth - 0xFF800000u) * exp2(-24.0);
}

void main() {
  vec2 at = position;
  if (target.edge > 0.0) {
    if (at.x <= 0.0) at.x -= target.edge;
    if (at.y <= 0.0) at.y -= target.edge;
  }
  vec2 ndc = (at + 0.5) / target.size * 2.0 + target.start;
  gl_Position = vec4(ndc, DepthOfZ(z), 1.0);
  shade = colour;
  coordinate = stq;
  fog_out = fog;
  range_out = range;
}
