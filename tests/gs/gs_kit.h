// What the GS tests share: GIF packets built from tags and quadwords, a recorder of everything
// the Gs hands out (register applications, single draws, draw runs as their primitives, native
// packets and image data), and a printable dump of the Gs's whole state.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/gs/gs.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::gs_kit {

// Low half of a GIF tag: NLOOP in bits 0-14, EOP in 15, PRE in 46, PRIM in 47-57, FLG in 58-59,
// NREG in 60-63. Oversized arguments are cut to their field, so nreg 16 is stored as 0, which the
// GIF reads as sixteen descriptors. Tag(2, 0, 1, true) gives 0x1000000000008002.
inline u64 Tag(u32 nloop, u32 flg, u32 nreg, bool eop = false, bool pre = false, u32 prim = 0) {
  return (nloop & 0x7FFF) | static_cast<u64>(eop) << 15 | static_cast<u64>(pre) << 46 |
         static_cast<u64>(prim & 0x7FF) << 47 | static_cast<u64>(flg & 3) << 58 | static_cast<u64>(nreg & 15) << 60;
}

// Packs register descriptors a nibble each, the first in the lowest bits: {1, 2, 5} gives 0x521.
// Pass at most 16, since a seventeenth would shift by 64 bits, which is undefined.
inline u64 Regs(std::initializer_list<u32> descriptors) {
  u64 regs = 0;
  int i = 0;
  for (u32 d : descriptors) regs |= static_cast<u64>(d & 15) << (4 * i++);
  return regs;
}

// The bit pattern of f, not its rounded value: 1.0f gives 0x3F800000.
inline u32 Float(float f) {
  u32 b;
  std::memcpy(&b, &f, 4);
  return b;
}

// A GIF word stream under construction.
struct Gif {
  std::vector<u32> w;

  // Appends one quadword as four words, least significant first. The builders below all end here
  // or in Words4, so they keep w a whole number of quadwords.
  Gif& Q(u64 low, u64 high) {
    w.push_back(static_cast<u32>(low));
    w.push_back(static_cast<u32>(low >> 32));
    w.push_back(static_cast<u32>(high));
    w.push_back(static_cast<u32>(high >> 32));
    return *this;
  }
  Gif& Words4(u32 a, u32 b, u32 c, u32 d) {
    w.insert(w.end(), {a, b, c, d});
    return *this;
  }
  Gif& TagQ(u32 nloop, u32 flg, u32 nreg, u64 regs, bool eop = false, bool pre = false, u32 prim = 0) {
    return Q(Tag(nloop, flg, nreg, eop, pre, prim), regs);
  }
  // A+D packet of register writes.
  Gif& AD(std::initializer_list<std::pair<u32, u64>> writes, bool eop = false) {
    // One PACKED loop for each write, with the single descriptor 0xE (A+D). NLOOP has 15 bits, so
    // a list must stay below 32768 writes.
    TagQ(static_cast<u32>(writes.size()), 0, 1, 0xE, eop);
    // The value fills the low 64 bits and the register address goes above it, the reverse of the
    // pair's order.
    for (const auto& [reg, value] : writes) Q(value, reg);
    return *this;
  }
  // PACKED data quadwords.
  Gif& Rgbaq(u32 r, u32 g, u32 b, u32 a) { return Words4(r, g, b, a); }
  Gif& St(float s, float t, float q) { return Words4(Float(s), Float(t), Float(q), 0); }
  Gif& Uv(u32 u, u32 v) { return Words4(u, v, 0, 0); }
  // ADC is bit 15 of the fourth word, bit 111 of the quadword; with it set the vertex is queued
  // without a drawing kick.
  Gif& Xyz2(u32 x, u32 y, u32 z, bool adc = false) { return Words4(x, y, z, adc ? 0x8000 : 0); }
  Gif& Xyzf2(u32 x, u32 y, u32 z, u32 f, bool adc = false) {
    // Z takes 24 bits from bit 4 of the third word, F eight bits from bit 4 of the fourth, below
    // ADC at bit 15: f 0xFF with adc gives 0x8FF0.
    return Words4(x, y, (z & 0xFFFFFF) << 4, (f & 0xFF) << 4 | (adc ? 0x8000 : 0));
  }
  Gif& Fog(u32 f) { return Words4(0, 0, 0, (f & 0xFF) << 4); }
};

inline std::string Hex(u64 v) {
  char b[24];
  std::snprintf(b, sizeof b, "%llX", static_cast<unsigned long long>(v));
  return b;
}

// Floats are printed as bit patterns, so two texts match only when the values are the same bit for
// bit; 0.0 and -0.0 differ.
inline std::string VertexText(const gs::Vertex& v) {
  char b[160];
  std::snprintf(b, sizeof b, "(%08X,%08X z%X c%02X%02X%02X%02X st%08X,%08X q%08X uv%X,%X f%X)", Float(v.x), Float(v.y),
                v.z, v.r, v.g, v.b, v.a, Float(v.s), Float(v.t), Float(v.q), v.u, v.v, v.fog);
  return b;
}

inline std::string ContextText(const gs::Context& c) {
  return Hex(c.tex0) + "," + Hex(c.clamp) + "," + Hex(c.tex1) + "," + Hex(c.xyoffset) + "," + Hex(c.scissor) + "," +
         Hex(c.alpha) + "," + Hex(c.test) + "," + Hex(c.fba) + "," + Hex(c.frame) + "," + Hex(c.zbuf) + "," +
         Hex(c.miptbp1) + "," + Hex(c.miptbp2);
}

// The single-draw and the run hook both format through here, so a primitive reads the same
// whichever way it came. c is dereferenced and must not be null.
inline std::string Primitive(u64 prim, const gs::Context* c, u64 texa, const gs::Vertex* v, u32 count, u64 fogcol,
                             bool pabe, u64 serial) {
  std::string s = "D prim " + Hex(prim) + " ctx " + ContextText(*c) + " texa " + Hex(texa) + " fog " + Hex(fogcol) +
                  (pabe ? " pabe" : "") + " serial " + Hex(serial);
  for (u32 i = 0; i < count; ++i) s += " " + VertexText(v[i]);
  return s;
}

// Records what the Gs hands out, in order. Image data runs are merged, so the payload reads the
// same however it was cut.
struct Recorder {
  std::vector<std::string> events;
  std::vector<u8> image;  // every image byte, in order
  // These two counts are kept outside events, where single draws and runs look alike.
  u64 draw_calls = 0;
  u64 run_calls = 0;

  void Image(const u8* data, u32 bytes) {
    // rfind at position 0 only tests the prefix. Bytes join the last event while that is an image
    // event; any other event in between starts a new one.
    if (events.empty() || events.back().rfind("I ", 0) != 0) events.push_back("I ");
    char b[4];
    for (u32 i = 0; i < bytes; ++i) {
      std::snprintf(b, sizeof b, "%02X", data[i]);
      events.back() += b;
    }
    image.insert(image.end(), data, data + bytes);
  }

  // Installs the hooks on the Gs. draw_runs: also take draw runs (the GPU-primary set-up).
  void Install(gs::Gs& gs, bool draw_runs) {
    gs.software_drawing = false;
    // The hooks capture this, so the recorder must stay alive at its address for as long as the Gs
    // may call them.
    gs.apply_observer = [this](u32 reg, u64 value) { events.push_back("A " + Hex(reg) + " " + Hex(value)); };
    gs.image_observer = [this](const u8* data, u32 bytes) { Image(data, bytes); };
    gs.draw_hook = [this](const gs::Gs::DrawCall& c) {
      ++draw_calls;
      events.push_back(Primitive(c.prim, c.context, c.texa, c.vertices, c.count, c.fogcol, c.pabe, c.serial));
    };
    if (draw_runs) {
      gs.draw_run_hook = [this](const gs::Gs::DrawRunCall& c) {
        ++run_calls;
        for (u32 p = 0; p < c.prims; ++p) {
          // The vertices of a run lie back to back: with per_prim 3, primitive 2 starts at vertex
          // 6.
          events.push_back(Primitive(c.prim, c.context, c.texa, c.vertices + p * c.per_prim, c.per_prim, c.fogcol,
                                     c.pabe, c.serial));
        }
      };
    }
    gs.native_hook = [this](const gs::Gs::NativeCall& c) {
      std::string s = "N prim " + Hex(c.prim) + " words";
      for (u32 i = 0; i < c.count; ++i) s += " " + Hex(c.words[i]);
      events.push_back(s);
      return false;
    };
  }
};

// Every register, counter, queued vertex and decoder field of the Gs, and a digest of its memory
// and CLUT.
inline std::string StateText(const gs::Gs& gs) {
  std::string s;
  for (const gs::Context& c : gs.contexts) s += "ctx " + ContextText(c) + "\n";
  const u64 regs[] = {gs.prim,   gs.prmode,    gs.prmodecont, gs.register_serial, gs.texclut, gs.texa,
                      gs.fogcol, gs.dthe,      gs.colclamp,   gs.pabe,            gs.bitbltbuf, gs.trxpos,
                      gs.trxreg, gs.trxdir,    gs.pmode,      gs.smode2,          gs.dispfb1, gs.dispfb2,
                      gs.display1, gs.display2, gs.bgcolor,   gs.draws,           gs.transfer_count,
                      gs.clut_load_count, gs.cbp0, gs.cbp1};
  for (u64 r : regs) s += Hex(r) + " ";
  s += "\nqueue " + std::to_string(gs.vertex_count);
  // Prints the whole container whatever vertex_count says, so leftover entries take part in a
  // comparison.
  for (const gs::Vertex& v : gs.vertices) s += " " + VertexText(v);
  s += "\ntransfer " + std::to_string(gs.transfer.pixels_done) + "," + std::to_string(gs.transfer.rows_done) + "," +
       std::to_string(gs.transfer.active) + "," + Hex(gs.transfer.partial) + "," +
       std::to_string(gs.transfer.partial_bytes);
  const gs::GifState& g = gs.gif;
  for (int p = 0; p < 4; ++p) {
    const gs::GifState::Path& t = g.paths[p];
    s += "\npath " + Hex(t.tag) + " " + Hex(t.regs) + " " + std::to_string(t.loops_left) + " " +
         std::to_string(t.reg_index) + " " + std::to_string(t.reg_count) + " " + std::to_string(t.mode) + " staged " +
         std::to_string(t.staged_count) + " tags " + std::to_string(g.tags[p]);
  }
  s += "\ngif q " + Hex(Float(g.q)) + " rgbaq " + Hex(g.rgbaq) + " st " + Hex(g.st) + " uv " + Hex(g.uv) + " fog " +
       Hex(g.fog) + " prim " + Hex(g.prim) + " prmode " + Hex(g.prmode) + " prmodecont " + Hex(g.prmodecont) +
       " xyoff " + Hex(g.xyoffset[0]) + "," + Hex(g.xyoffset[1]) + " smode2 " + Hex(g.smode2) + " sources " +
       Hex(g.word_source) + "," + Hex(g.colour_source) + "," + Hex(g.vertex_source) + " image " +
       Hex(g.image_quadwords);
  s += "\nwrites";
  for (int r = 0; r < 256; ++r) {
    if (g.register_writes[r] != 0) s += " " + Hex(r) + ":" + std::to_string(g.register_writes[r]);
  }
  u64 h = 1469598103934665603ull;  // FNV-1a over memory and CLUT
  for (u32 i = 0; i < gs::kMemoryBytes; ++i) h = (h ^ gs.memory.Data()[i]) * 1099511628211ull;
  // CLUT entries go in as whole words, not byte by byte, and continue the hash of the memory.
  for (u32 e : *gs.clut_buffer) h = (h ^ e) * 1099511628211ull;
  s += "\nmemory " + Hex(h) + "\n";
  return s;
}

}  // namespace zo2zori::testing::gs_kit
