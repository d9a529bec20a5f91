// What the GS fragment shaders read: the specialisation constant kFeatures, the push-constant
// block Params (bytes 16-123 of the draw layout's range; the vertex block takes 0-11), the
// texture set, the CLUT and the interpolated inputs of gs_vert.

// Each bit enables one part of the shaders; a pipeline without the specialisation runs them all.
layout(constant_id = 0) const uint kFeatures = 0xFFFFFFFFu;

const uint kTexture = 0x1u;     // texture sampling and the texture function
const uint kReplaced = 0x2u;    // pictures with ordinary mip levels (replacements, upscaled textures)
const uint kMipmapped = 0x4u;   // mipmapped GS sampling and modern sampling
const uint kBilinear = 0x8u;    // bilinear GS sampling
const uint kExpand = 0x10u;     // 24-bit, 16-bit and 8-bit-index texel expansion
const uint kScaled = 0x20u;     // an upscaled texture image sampled at its own resolution
const uint kRange = 0x40u;      // the per-vertex texture range clamp
const uint kFog = 0x80u;
const uint kAlphaTest = 0x100u;
const uint kPabe = 0x200u;
const uint kLogic = 0x400u;     // the logic / keep outputs
const uint k16Bit = 0x800u;     // 16-bit targets: source-side blend modes and 5-bit colour

bool Has(uint feature) { return (kFeatures & feature) != 0u; }

layout(push_constant) uniform Params {
  layout(offset = 16) uint textured;
  uint tfx;
  uint tcc;
  uint atst;
  uint aref;
  uint fix_factor;
  uint fix;
  uint afail;
  uint fge;
  uint fogcol;
  uint pabe;
  uint bilinear;    // bit 0 bilinear, 1 mipmapped, 2-4 MXL, 5-7 MMIN, 8 MMAG, 9 LCM, 10-11 L, 16-27 K
  uint wms;
  uint wmt;
  uint minu;
  uint maxu;
  uint minv;
  uint maxv;
  uint tw;
  uint th;
  uint tex_format;  // 0-7 texel kind; bit 8 a picture with mip levels; 9-11 its last level
  uint texa;        // TA0 0-7, TA1 8-15, AEM 16
  uint image_size;  // width 0-15, height 16-31 of the bound image
  uint logic;
  uint keep;
  uint scale;
  uint blend_ops;   // A 0-1, B 2-3, C 4-5, D 6-7; 8-15 snap scale; 16 a 16-bit target; 17-18 way;
                    // 19 reflection; 20 modern; 21 soft; 22-24 log2 anisotropy; 25-26 forced filter;
                    // 27 a material; 28 the blend's results wrap (COLCLAMP off)
} p;

layout(set = 0, binding = 0) uniform sampler2D texture_image;
layout(set = 0, binding = 1) uniform usampler2D texture_words;
layout(set = 1, binding = 0) readonly buffer Clut {
  uint entries[256];
} clut;

layout(location = 0) in vec4 shade;
layout(location = 1) noperspective in vec3 coordinate;
layout(location = 2) noperspective in float fog_in;
layout(location = 3) flat in vec4 range_in;

// The inverse of gs_vert's depth encoding.
float ZOfDepthF(float d) {
  if (d < 0.4990234375) return d * exp2(33.0);
  return 4286578688.0 + (d - 0.4990234375) * exp2(24.0);
}

// Bytes of an RGBA8 word (R in the low byte) as integer-valued floats.
vec4 Bytes(uint word) {
  return vec4(float(word & 255u), float((word >> 8) & 255u), float((word >> 16) & 255u), float(word >> 24));
}
