// shuffle_comp: a channel shuffle (a sprite drawn into a 16-bit view of a 32-bit colour target,
// textured from a 16-bit view of a depth buffer with texel = pixel + a constant offset) done
// straight on the renderer's images: each invocation takes one texel of the colour target, finds
// the two 16-bit view pixels its GS word holds, and for each one the sprite covers reads the
// depth halfword its texel names from the depth image. A run of equal strips stepping across the
// target is one pass: a view pixel counts when its column lies in the first `run` columns of its
// `period`.
#version 450
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 0, rgba8) uniform image2D target;
layout(set = 1, binding = 0) uniform sampler2D depth;

layout(push_constant) uniform Params {
  uint dst_bp;
  uint dst_bw;
  uint dst_view;
  uint view_bp;
  uint rx0;
  uint ry0;
  uint cols;
  uint rows;
  int qx0;
  int qy0;
  int qx1;
  int qy1;
  int period;
  int run;
  int du;
  int dv;
  uint src_bp;
  uint src_bw;
  uint src_view;
  uint img_bp;
  uint img_w;
  uint img_h;
  uint write16;
  uint ta0;
  uint ta1;
  uint flags;
  uint scale;
} p;

const float kTopRange = 0.4990234375;  // 0xFF800000 x 2^-33

uint ZOfDepth(float d) {
  if (d < kTopRange) return uint(max(d, 0.0) * exp2(33.0));
  return 0xFF800000u + uint(min((d - kTopRange) * exp2(24.0) + 0.5, 8388607.0));
}

// The PSMCT32 word address of pixel q.
uint Word32(uint bp, uint bw, uvec2 q) {
  const uint w = max(bw, 1u);
  const uint bx = (q.x >> 3) & 7u, by = (q.y >> 3) & 3u;
  const uint block = bp + 32u * ((q.y / 32u) * w + q.x / 64u) +
                     ((bx & 1u) | (bx & 2u) << 1 | (bx & 4u) << 2 | (by & 1u) << 1 | (by & 2u) << 2);
  const uint column = (q.x & 1u) | (q.x & 6u) << 1 | (q.y & 1u) << 1 | (q.y & 6u) << 3;
  return (block * 64u + column) & 0xFFFFFu;
}

// The halfword address of pixel q in a 16-bit format.
uint Half16(uint bp, uint bw, uint psm, uvec2 q) {
  const uint w = max(bw, 1u);
  const uint bx = (q.x >> 4) & 3u, by = (q.y >> 3) & 7u;
  uint b = (bx & 1u) << 1 | (by & 1u);
  if (psm == 10u || psm == 58u) {
    b |= (bx & 2u) << 3 | (by & 2u) << 2 | (by & 4u);
  } else {
    b |= (bx & 2u) << 2 | (by & 2u) << 1 | (by & 4u) << 2;
  }
  if (psm == 50u || psm == 58u) b ^= 24u;
  const uint block = bp + 32u * ((q.y / 64u) * w + q.x / 64u) + b;
  const uint column = (q.x & 1u) << 1 | (q.x & 6u) << 2 | (q.x & 8u) >> 3 | (q.y & 1u) << 2 | (q.y & 6u) << 4;
  return (block * 128u + column) & 0x1FFFFFu;
}

// The pixel of the 16-bit view at halfword address hw (the inverse of Half16).
ivec2 Pixel16(uint hw, uint bp, uint bw, uint psm) {
  const uint w = max(bw, 1u);
  const uint rel = (hw - bp * 128u) & 0x1FFFFFu;
  const uint page = rel / 4096u;
  uint b = (rel % 4096u) / 128u;
  if (psm == 50u || psm == 58u) b ^= 24u;
  const uint c = rel % 128u;
  uint bx, by;
  if (psm == 10u || psm == 58u) {
    by = (b & 1u) | ((b >> 3) & 1u) << 1 | ((b >> 2) & 1u) << 2;
    bx = ((b >> 1) & 1u) | ((b >> 4) & 1u) << 1;
  } else {
    by = (b & 1u) | ((b >> 2) & 1u) << 1 | ((b >> 4) & 1u) << 2;
    bx = ((b >> 1) & 1u) | ((b >> 3) & 1u) << 1;
  }
  const uint x = ((c >> 1) & 1u) | ((c >> 3) & 1u) << 1 | ((c >> 4) & 1u) << 2 | (c & 1u) << 3;
  const uint y = ((c >> 2) & 1u) | ((c >> 5) & 1u) << 1 | ((c >> 6) & 1u) << 2;
  return ivec2((page % w) * 64u + bx * 16u + x, (page / w) * 64u + by * 8u + y);
}

// The PSMZ32 pixel of word address word.
uvec2 PixelZ32(uint word, uint bp, uint bw) {
  const uint w = max(bw, 1u);
  const uint rel = (word - bp * 64u) & 0xFFFFFu;
  const uint page = rel / 2048u;
  const uint b = ((rel % 2048u) / 64u) ^ 24u;
  const uint c = rel % 64u;
  const uint bx = (b & 1u) | ((b >> 2) & 1u) << 1 | ((b >> 4) & 1u) << 2;
  const uint by = ((b >> 1) & 1u) | ((b >> 3) & 1u) << 1;
  const uint x = (c & 1u) | ((c >> 2) & 1u) << 1 | ((c >> 3) & 1u) << 2;
  const uint y = ((c >> 1) & 1u) | ((c >> 4) & 1u) << 1 | ((c >> 5) & 1u) << 2;
  return uvec2((page % w) * 64u + bx * 8u + x, (page / w) * 32u + by * 8u + y);
}

void main() {
  const uvec2 g = gl_GlobalInvocationID.xy;
  if (g.x >= p.cols * p.scale || g.y >= p.rows * p.scale) return;
  const ivec2 at = ivec2(p.rx0 * p.scale + g.x, p.ry0 * p.scale + g.y);
  const ivec2 size = imageSize(target);
  if (at.x >= size.x || at.y >= size.y) return;
  const uvec2 pixel = uvec2(at) / p.scale, sub = uvec2(at) % p.scale;
  const uint word = Word32(p.dst_bp, p.dst_bw, pixel);
  uint value = packUnorm4x8(imageLoad(target, at));
  bool wrote = false;
  const ivec2 depth_size = textureSize(depth, 0);
  for (uint h = 0u; h < 2u; ++h) {
    const ivec2 q = Pixel16(word * 2u + h, p.view_bp, p.dst_bw, p.dst_view);
    if (q.x < p.qx0 || q.x >= p.qx1 || q.y < p.qy0 || q.y >= p.qy1 || (q.x - p.qx0) % p.period >= p.run) continue;
    const ivec2 t = q + ivec2(p.du, p.dv);
    if (t.x < 0 || t.y < 0) continue;
    const uint th = Half16(p.src_bp, p.src_bw, p.src_view, uvec2(t));
    const uvec2 zp = PixelZ32(th / 2u, p.img_bp, p.src_bw);
    if (zp.x >= p.img_w || zp.y >= p.img_h) continue;
    const ivec2 zat = min(ivec2(zp * p.scale + sub), depth_size - 1);
    const uint z = ZOfDepth(texelFetch(depth, zat, 0).r);
    const uint hv = (th & 1u) == 0u ? z & 0xFFFFu : z >> 16;
    uint alpha = p.ta0;
    if ((hv & 0x8000u) != 0u) {
      alpha = p.ta1;
    } else if ((p.flags & 1u) != 0u && (hv & 0x7FFFu) == 0u) {
      alpha = 0u;
    }
    const uint out16 = (hv & 0x7FFFu) | (alpha >= 128u || (p.flags & 2u) != 0u ? 0x8000u : 0u);
    const uint shift = 16u * h;
    const uint old = (value >> shift) & 0xFFFFu;
    const uint merged = (old & ~p.write16) | (out16 & p.write16);
    value = (value & ~(0xFFFFu << shift)) | (merged & 0xFFFFu) << shift;
    wrote = true;
  }
  if (wrote) imageStore(target, at, unpackUnorm4x8(value));
}
