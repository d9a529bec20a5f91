// The parameters of one move between an image (or the linear buffer) and GS memory, and the
// specialisation constants that fix format, direction, scale and depth for the common cases
// (0xFFFFFFFF, or 0 for the scale: the push constant is used).
layout(push_constant) uniform Params {
  uint bp;
  uint bw;
  uint psm;
  uint cols;
  uint rows;
  uint stride;
  uint to_memory;
  uint depth;
  uint row0;
  uint scale;
  uint keep_colour;
  uint col0;
} p;

layout(constant_id = 0) const uint specialized_format = 0xFFFFFFFFu;
layout(constant_id = 1) const uint specialized_direction = 0xFFFFFFFFu;
layout(constant_id = 2) const uint specialized_scale = 0u;
layout(constant_id = 3) const uint specialized_depth = 0xFFFFFFFFu;

uint Psm() { return specialized_format != 0xFFFFFFFFu ? specialized_format : p.psm; }
bool ToMemory() { return (specialized_direction != 0xFFFFFFFFu ? specialized_direction : p.to_memory) == 1u; }
uint Scale() { return specialized_scale != 0u ? specialized_scale : max(p.scale, 1u); }
bool Depth() { return (specialized_depth != 0xFFFFFFFFu ? specialized_depth : p.depth) == 1u; }

// Whether an invocation going to memory writes the whole word of its 16-bit pixel and the one 8
// columns right of it: the row band fits the buffer width and the 16-column group lies wholly in
// the region.
bool Paired(uint x) {
  const uint group = x & ~15u;
  return p.bw <= 32u && p.cols <= max(p.bw, 1u) * 64u && p.row0 + p.rows <= 1024u && group >= p.col0 &&
         group + 16u <= p.cols;
}

// The halfword or word of a value read from the image side, as memory holds it.
uint MemoryValue(uint v, bool sixteen, bool depth) {
  if (sixteen) return depth ? (v & 0xFFFFu) : To16(v);
  return v;
}

// Stores v (already converted) at pixel address a: 16-bit halves atomically, 24-bit formats keep
// memory's top byte.
void StoreOne(uint a, uint v, uint psm) {
  const uint word = a >> 2;
  if (Sixteen(psm)) {
    const uint shift = (a & 2u) * 8u;
    atomicAnd(mem[word], ~(0xFFFFu << shift));
    atomicOr(mem[word], (v & 0xFFFFu) << shift);
  } else if (TwentyFour(psm)) {
    mem[word] = (mem[word] & 0xFF000000u) | (v & 0xFFFFFFu);
  } else {
    mem[word] = v;
  }
}

// The value of pixel address a as the image side holds it (depth: the bits of the float).
uint LoadOne(uint a, uint psm, bool depth) {
  const uint w = mem[a >> 2];
  uint v;
  if (Sixteen(psm)) {
    const uint h = (w >> ((a & 2u) * 8u)) & 0xFFFFu;
    v = depth ? h : From16(h);
  } else if (TwentyFour(psm)) {
    v = w & 0xFFFFFFu;
  } else {
    v = w;
  }
  return depth ? floatBitsToUint(DepthOfZ(v)) : v;
}
