// The GS pixel pipeline of the draw fragment shaders, in the GS's 8-bit arithmetic on
// integer-valued floats: vertex colour, texture function, fog, alpha test with its fail modes,
// PABE, the reflection and soft-blend enhancements, the source-side blend modes of 16-bit
// targets (or the whole GS blend against a copy of the target, GS_BLEND), 16-bit quantisation
// and the frame-buffer write mask by logic outputs. GS_DUAL adds the blend factor output; GS_LIT
// (after gs_lit.glsl) replaces the vertex colour by the mesh lighting's.

#ifdef GS_BLEND
layout(set = 2, binding = 0) uniform sampler2D destination;  // the target's pixels under the draw
#else
layout(set = 2, binding = 0) uniform sampler2D scene_depth;
#endif

#ifdef GS_LIT
// The lighting inputs of the enhanced mesh vertex shaders (LitShade, gs_lit.glsl).
layout(location = 4) in vec4 lit_place;
layout(location = 5) in vec3 lit_normal;
layout(location = 6) in vec4 lit_colour;
layout(location = 7) in float lit_on;
layout(location = 8) flat in uint lit_program;
layout(location = 9) flat in vec3 lit_eye;
#endif

layout(location = 0, index = 0) out vec4 colour;
#ifdef GS_DUAL
layout(location = 0, index = 1) out vec4 factor;
#endif

// The GS blend's operand by its code: 0 the source, 1 the destination, 2 zero.
vec3 Operand(uint code, vec3 source, vec3 dest) { return code == 0u ? source : (code == 1u ? dest : vec3(0.0)); }

bool AlphaPasses(uint a) {
  switch (p.atst) {
    case 0u: return false;
    case 1u: return true;
    case 2u: return a < p.aref;
    case 3u: return a <= p.aref;
    case 4u: return a == p.aref;
    case 5u: return a >= p.aref;
    case 6u: return a > p.aref;
    default: return a != p.aref;
  }
}

void main() {
  float q = coordinate.z == 0.0 ? 1.0 : coordinate.z;
  vec2 st = coordinate.xy / q;
  vec2 st_dx = dFdx(st);
  vec2 st_dy = dFdy(st);

#ifdef GS_LIT
  // The lit colour replaces the vertex colour; a material picture (blend_ops bit 27) is bound in
  // the scene depth's place, never in the blending shader, whose set 2 holds the destination.
#ifdef GS_BLEND
  const bool material = false;
  vec4 detail = vec4(0.0);
#else
  const bool material = (p.blend_ops & 0x8000000u) != 0u;
  vec4 detail = vec4(0.0);
  if (material) detail = texture(scene_depth, st);
#endif
  const vec3 place_dx = dFdx(lit_place.xyz), place_dy = dFdy(lit_place.xyz);
  vec4 v = floor(LitShadeOf(shade, lit_place, lit_normal, lit_colour, lit_on, lit_program, lit_eye, material, detail,
                            place_dx, place_dy, st_dx, st_dy) * 255.0 + 0.5);
#else
  // The GS truncates its interpolated colour; the small bias only keeps a whole value (every
  // vertex's own, and a colour equal at all three) from falling below itself by the
  // interpolation's rounding.
  vec4 v = floor(shade * 255.0 + 0.002);
#endif
  vec4 c = v;
  if (Has(kTexture) && p.textured != 0u) {
    vec4 t = SampleTexture(st, st_dx, st_dy);
    vec3 product = floor(t.rgb * v.rgb / 128.0);
    bool tcc = p.tcc != 0u;
    if (p.tfx == 0u) {  // MODULATE
      c.rgb = product;
      c.a = tcc ? floor(t.a * v.a / 128.0) : v.a;
    } else if (p.tfx == 1u) {  // DECAL
      c.rgb = t.rgb;
      c.a = tcc ? t.a : v.a;
    } else if (p.tfx == 2u) {  // HIGHLIGHT
      c.rgb = product + v.a;
      c.a = tcc ? t.a + v.a : v.a;
    } else {  // HIGHLIGHT2
      c.rgb = product + v.a;
      c.a = tcc ? t.a : v.a;
    }
    c = min(c, vec4(255.0));
  }

  if (Has(kFog) && p.fge != 0u) {
    float f = floor(fog_in * 255.0 + 0.5);
    c.rgb = floor((c.rgb * f + Bytes(p.fogcol).rgb * (255.0 - f)) / 256.0);
  }

  if (Has(kAlphaTest)) {
    bool pass = AlphaPasses(uint(c.a));
    if ((p.afail == 0u && !pass) || (p.afail == 1u && pass)) discard;
  }

  if (Has(kPabe)) {
    if (p.pabe == 1u && c.a < 128.0) discard;
    if (p.pabe == 2u && c.a >= 128.0) discard;
  }

  if ((p.blend_ops & 0x80000u) != 0u) {  // reflection: the coordinates as a sphere-map direction
    vec2 dir = st * 2.0 - 1.0;
    float r2 = min(dot(dir, dir), 0.85);
    float facing = 1.0 - sqrt(1.0 - r2);
    float fresnel = 0.04 + 0.96 * facing * facing * facing;
    float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    float glint = 1.0 + 1.1 * smoothstep(96.0, 128.0, lum);
    c.rgb = min(c.rgb * (0.7 + 3.0 * fresnel) * glint, vec3(255.0));
  }

  uint a_code = p.blend_ops & 3u;
  uint b_code = (p.blend_ops >> 2) & 3u;
  uint c_code = (p.blend_ops >> 4) & 3u;
  uint d_code = (p.blend_ops >> 6) & 3u;
  bool sixteen = Has(k16Bit) && (p.blend_ops & 0x10000u) != 0u;
#ifdef GS_BLEND
  vec4 dst = floor(texelFetch(destination, ivec2(gl_FragCoord.xy), 0) * 255.0 + 0.5);
  if (sixteen) dst.rgb = floor(dst.rgb / 8.0) * 8.0;
  {
    float cf = c_code == 0u ? c.a : (c_code == 1u ? dst.a : float(p.fix));
    vec3 s = floor((Operand(a_code, c.rgb, dst.rgb) - Operand(b_code, c.rgb, dst.rgb)) * cf / 128.0) +
             Operand(d_code, c.rgb, dst.rgb);
    // COLCLAMP off keeps the low 8 bits (a negative sum wraps as the GS's two's complement does).
    c.rgb = (p.blend_ops & 0x10000000u) != 0u ? s - 256.0 * floor(s / 256.0) : clamp(s, 0.0, 255.0);
  }
  uint way = 0u;
#else
  if ((p.blend_ops & 0x200000u) != 0u) {  // soft blending against the scene's depth
    vec4 scene = texelFetch(scene_depth, ivec2(gl_FragCoord.xy), 0);
    float z = ZOfDepthF(gl_FragCoord.z);
    if (scene.w > 0.5 && z > scene.z + 0.5) {
      float mine = scene.y * 1024.0 / (z - scene.z);
      float soft = 0.35 + 0.025 * mine;
      c.a = floor(c.a * clamp((scene.x - mine) / soft, 0.0, 1.0) + 0.5);
    }
  }
  // The source side of a 16-bit target's blend; the fixed-function blender adds the destination.
  uint way = Has(k16Bit) && p.pabe != 2u ? (p.blend_ops >> 17) & 3u : 0u;
  if (way != 0u) {
    float cf = c_code == 0u ? c.a : float(p.fix);
    vec3 s = floor((Operand(a_code, c.rgb, vec3(0.0)) - Operand(b_code, c.rgb, vec3(0.0))) * cf / 128.0) +
             Operand(d_code, c.rgb, vec3(0.0));
    if (way == 1u) {
      c.rgb = clamp(s, 0.0, 255.0);
    } else if (way == 2u) {
      c.rgb = min(floor(s / 8.0) * 8.0, vec3(255.0));
    } else {
      c.rgb = min(ceil(-s / 8.0) * 8.0, vec3(255.0));
    }
  }
#endif

  if (sixteen) c.rgb = floor(c.rgb / 8.0) * 8.0;
  colour = c / 255.0;
#ifdef GS_BLEND
  if (p.logic == 0u && p.keep != 0u) {
    colour = unpackUnorm4x8((packUnorm4x8(dst / 255.0) & p.keep) | (packUnorm4x8(colour) & ~p.keep));
  }
#endif
  if (Has(kLogic)) {
    if (p.logic == 1u) colour = unpackUnorm4x8(p.keep);
    if (p.logic == 2u) colour = unpackUnorm4x8(packUnorm4x8(c / 255.0) & ~p.keep);
  }
#ifdef GS_DUAL
  float k = p.fix_factor != 0u ? float(p.fix) : c.a;
  factor = vec4(way != 0u ? 1.0 : k / 128.0);
#endif
}
