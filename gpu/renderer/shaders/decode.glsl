// What the texture decoders share: their parameters, the GS's wrap modes, a texel's raw value
// read from GS memory through the layout tables in every texture format, and its expansion into
// the RGBA8 colour it stands for (CLUT lookup, TEXA alpha); mode 1 loads the CLUT buffer from a
// CLUT in memory (the CSM1 arrangement), mode 2 fills the layout tables. The including shader
// defines Output(u, v, c) for a decoded texel of mode 0.
layout(push_constant) uniform Params {
  uint tbp;
  uint tbw;
  uint psm;
  uint tw;
  uint th;
  uint wms;
  uint wmt;
  uint minu;
  uint maxu;
  uint minv;
  uint maxv;
  uint texa_lo;
  uint ta1;
  uint csa;
  uint mode;
  uint row0;
} d;

uint Wrap(uint i, uint size, uint mode, uint lo, uint hi) {
  if (mode == 0u) return i & (size - 1u);
  if (mode == 1u) return uint(clamp(int(i), 0, int(size) - 1));
  if (mode == 2u) return uint(clamp(int(i), int(lo), int(hi)));
  return (i & lo) | hi;
}

uint TexturePage(uint ppr, uint px, uint py) { return d.tbp + 32u * (py * max(ppr, 1u) + px); }

uint ByteAt(uint a) { return (mem[a >> 2] >> ((a & 3u) * 8u)) & 0xFFu; }

uint Raw(uint x, uint y) {
  const uint psm = d.psm;
  if (psm == 19u) {
    const uint block = TexturePage(d.tbw / 2u, x / 128u, y / 64u) + tables[((y % 64u) / 16u) * 8u + (x % 128u) / 16u];
    const uint r = y % 16u;
    return ByteAt((block * 256u + tables[384u + (r % 8u) * 16u + x % 16u] + (r >= 8u ? 128u : 0u)) & 0x3FFFFFu);
  }
  if (psm == 20u) {
    const uint block =
        TexturePage(d.tbw / 2u, x / 128u, y / 128u) + tables[64u + ((y % 128u) / 16u) * 4u + (x % 128u) / 32u];
    const uint r = y % 16u;
    const uint n = tables[512u + (r % 8u) * 32u + x % 32u] + (r >= 8u ? 256u : 0u);
    const uint b = ByteAt((block * 256u + n / 2u) & 0x3FFFFFu);
    return (n & 1u) != 0u ? b >> 4 : b & 15u;
  }
  if (Sixteen(psm)) {
    const uint base = psm == 2u ? 64u : psm == 10u ? 96u : psm == 50u ? 128u : 160u;
    const uint b = tables[base + ((y % 64u) / 8u) * 4u + (x % 64u) / 16u];
    const uint a =
        ((TexturePage(d.tbw, x / 64u, y / 64u) + b) * 256u + tables[256u + (y % 8u) * 16u + x % 16u] * 2u) & 0x3FFFFFu;
    return (mem[a >> 2] >> ((a & 2u) * 8u)) & 0xFFFFu;
  }
  const uint b = tables[(psm == 48u || psm == 49u ? 32u : 0u) + ((y % 32u) / 8u) * 8u + (x % 64u) / 8u];
  const uint a =
      ((TexturePage(d.tbw, x / 64u, y / 32u) + b) * 256u + tables[192u + (y % 8u) * 8u + x % 8u] * 4u) & 0x3FFFFFu;
  const uint w = mem[a >> 2];
  if (psm == 27u) return w >> 24;
  if (psm == 36u) return (w >> 24) & 15u;
  if (psm == 44u) return w >> 28;
  return w;
}

uint Expand(uint raw) {
  const uint psm = d.psm;
  const uint ta0 = d.texa_lo & 255u;
  const bool aem = (d.texa_lo & 0x8000u) != 0u;
  if (psm == 19u || psm == 27u) return clut[raw & 255u];
  if (psm == 20u || psm == 36u || psm == 44u) return clut[(d.csa * 16u + (raw & 15u)) & 255u];
  if (psm == 1u || psm == 49u) {
    const uint rgb = raw & 0xFFFFFFu;
    const uint alpha = aem && rgb == 0u ? 0u : ta0;
    return rgb | alpha << 24;
  }
  if (Sixteen(psm)) {
    const uint alpha = (raw & 0x8000u) != 0u ? d.ta1 : (aem && (raw & 0x7FFFu) == 0u ? 0u : ta0);
    return (raw & 31u) << 3 | ((raw >> 5) & 31u) << 11 | ((raw >> 10) & 31u) << 19 | (alpha & 255u) << 24;
  }
  return raw;
}

// The layout table word i (see the renderer's table of the tables buffer).
uint TableWord(uint i) {
  if (i < 64u) {
    const uint bx = i & 7u, by = (i >> 3) & 3u;
    const uint block = (bx & 1u) | (bx & 2u) << 1 | (bx & 4u) << 2 | (by & 1u) << 1 | (by & 2u) << 2;
    return i < 32u ? block : block ^ 24u;
  }
  if (i < 192u) {
    const uint kind = (i - 64u) / 32u;  // CT16, CT16S, Z16, Z16S
    const uint j = (i - 64u) % 32u;
    const uint bx = j & 3u, by = j >> 2;
    uint block = (bx & 1u) << 1 | (by & 1u);
    if (kind == 1u || kind == 3u) {
      block |= (bx & 2u) << 3 | (by & 2u) << 2 | (by & 4u);
    } else {
      block |= (bx & 2u) << 2 | (by & 2u) << 1 | (by & 4u) << 2;
    }
    return kind >= 2u ? block ^ 24u : block;
  }
  if (i < 256u) {
    const uint x = (i - 192u) & 7u, y = (i - 192u) >> 3;
    return (x & 1u) | ((x & 6u) << 1) | ((y & 1u) << 1) | ((y & 6u) << 3);
  }
  if (i < 384u) {
    const uint x = (i - 256u) & 15u, y = (i - 256u) >> 4;
    return ((x & 1u) << 1) | ((x & 6u) << 2) | ((x & 8u) >> 3) | ((y & 1u) << 2) | ((y & 6u) << 4);
  }
  if (i < 512u) {
    const uint x = (i - 384u) & 15u, y = (i - 384u) >> 4;
    const uint s = ((y >> 1) & 1u) ^ ((y >> 2) & 1u);
    const uint x2 = ((x >> 2) & 1u) ^ s;
    return (y >> 2) * 64u + (x & 1u) * 4u + ((x >> 1) & 1u) * 16u + x2 * 32u + ((x >> 3) & 1u) * 2u + (y & 1u) * 8u +
           ((y >> 1) & 1u);
  }
  const uint x = (i - 512u) & 31u, y = (i - 512u) >> 5;
  const uint s = ((y >> 1) & 1u) ^ ((y >> 2) & 1u);
  const uint x2 = ((x >> 2) & 1u) ^ s;
  return (y >> 2) * 128u + (x & 1u) * 8u + ((x >> 1) & 1u) * 32u + x2 * 64u + ((x >> 3) & 3u) * 2u + (y & 1u) * 16u +
         ((y >> 1) & 1u);
}

void Output(uint u, uint v, uint c);

void Decode() {
  const uint u = gl_GlobalInvocationID.x, v = gl_GlobalInvocationID.y;
  if (d.mode == 2u) {
    if (v == 0u && u < 768u) tables[u] = TableWord(u);
    return;
  }
  if (d.mode == 1u) {
    if (v != 0u || u >= d.tw) return;
    uint x, y, dest;
    if (d.tw == 256u) {
      const uint q = (u & 231u) | (u & 8u) << 1 | (u & 16u) >> 1;
      x = q % 16u;
      y = q / 16u;
      dest = u;
    } else {
      x = u % 8u;
      y = u / 8u;
      dest = (d.csa * 16u + u) % 256u;
    }
    clut[dest] = Expand(Raw(x, y));
    return;
  }
  if (u >= d.tw || v >= d.th) return;
  const uint x = Wrap(u, d.tw, d.wms, d.minu, d.maxu) & 2047u;
  const uint y = Wrap(v, d.th, d.wmt, d.minv, d.maxv) & 2047u;
  Output(u, v, Expand(Raw(x, y)));
}
