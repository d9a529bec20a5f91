// The bridge's coherence, model-based: seeded random sequences of GS work run twice, (a) in a
// software GS alone and (b) in the GS with the bridge in primary mode on the CPU reference
// renderer, whose targets and depth buffers live apart from its copy of GS memory. Every
// local-to-host read-back, and GS memory as a whole after a full read sync at the end, must be
// byte for byte the same. The work: draws into several targets (32-, 24- and 16-bit, one frame
// inside a larger target), textured from GS memory (8- and 4-bit with CLUTs, 32-bit over drawn
// pixels, PSMT8H/4HL/4HH over a 24-bit target), host-to-local uploads over whole and partial
// blocks in every transfer format, read-backs, local copies, CLUT loads (CSM1 and CSM2) and
// changes of the internal resolution.
//
// In (b) the draws reach the renderer in two ways: through a small draw hook that does only what a
// draw does with the targets (Use, the container of a frame, Drew) and with the texture (GPU-newer
// data over it written back, CPU-newer blocks uploaded, the software GS's CLUT rows sent, a decode
// from the renderer's memory), and through the bridge's own single draws (their texture sources,
// the texture cache and the fast path).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "host/gs/gs_draw.h"
#include "host/base/reset.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/support/capture.h"
#include "tests/support/draw_translation.h"

namespace zo2zori {
namespace {

using bridge::Owned;

// ---- the draw translation in (b) ----

void BridgeDraw(const gs::Gs::DrawCall& call) {
  bridge::Bridge& b = *bridge::g_bridge;
  testing::TranslatedDraw d = testing::TranslateDraw(call);
  ps2gpu::GsDrawState& s = d.state;
  if ((call.prim & 7) == 7 || d.Empty()) return;
  // A frame drawn inside a larger target of the same width and format goes there.
  u32 down = 0, cols = 0;
  if (b.targets.count(bridge::Bridge::Key{s.fbp, s.fbw, s.psm, false}) == 0) {
    if (Owned* c = bridge::Containing(b, s.fbp, s.fbw, s.psm, &down, &cols, 0)) {
      if (cols == 0 || c->Width() * 64 >= cols + d.right) {
        testing::MoveDraw(&d, c->bp, cols, down);
      } else {
        down = cols = 0;
      }
    }
  }
  const u32 rows = std::max<u32>(1, d.bottom);
  Owned& target = bridge::Use(b, s.fbp, s.fbw, s.psm, false, s.width, s.height, rows, true);
  if (s.textured) {
    const gs::Context& c = *call.context;
    const u32 bits = gs::TexelBits(d.tpsm);
    const u32 blocks = static_cast<u32>((u64{bits} * std::max<u32>(d.tbw, 1) * 64 * s.th) / 2048) + 32;
    const u32 first = d.tbp, end = std::min<u32>(first + blocks, bridge::kBlocks);
    // The mirror made current over the texture: newer GPU pixels first (24-bit targets hold
    // nothing a high-byte read takes), then the blocks the CPU holds newer.
    for (auto& [key, t] : b.targets) {
      if (!t.gpu_newer || !(t.dirty_first < end && first < t.dirty_end)) continue;
      if (bridge::HighByte(d.tpsm) && bridge::TwentyFour(t.psm)) continue;
      bridge::WriteBack(b, t);
    }
    bridge::Coherent(b, first, end, true);
    const bool indexed = d.tpsm == gs::kPsmT8 || d.tpsm == gs::kPsmT4 || bridge::HighByte(d.tpsm);
    if (indexed) {
      gs::Gs& g = gs::TheGs();
      const u32 rows_wanted = b.clut_cpu_rows & ~b.clut_gpu_rows;
      if (rows_wanted != 0) b.renderer->ClutRows(g.clut_buffer->data(), rows_wanted);
      b.clut_gpu_rows |= b.clut_cpu_rows;
    }
    ps2gpu::GsTextureDecode decode = testing::DecodeRequest(c, call.texa, 1);
    b.renderer->TextureFromMemory(1, decode);
    s.texture = 1;
  }
  b.renderer->DrawTriangles(s, d.vertices.data(), d.vertices.size());
  bridge::Drew(b, target, d.left, d.right, d.bottom, d.top);
}

// ---- the work ----

// The frames drawn into: 32-bit, 16-bit, 24-bit, 16-bit S, and a 32-bit frame 32 rows inside
// the first.
constexpr u64 kFrames[] = {0 | 2ull << 16 | 0ull << 24, 8 | 2ull << 16 | 2ull << 24, 12 | 2ull << 16 | 1ull << 24,
                           20 | 1ull << 16 | 10ull << 24, 2 | 2ull << 16 | 0ull << 24};
// Where uploads, read-backs and copies go (block bases), and their formats.
constexpr u32 kBases[] = {0, 64, 8 * 32, 12 * 32, 20 * 32, 0x300, 0x340, 0x3C0};
constexpr u32 kFormats[] = {gs::kPsmCt32, gs::kPsmCt24, gs::kPsmCt16, gs::kPsmT8,
                            gs::kPsmT4,   gs::kPsmT8H,  gs::kPsmT4HL, gs::kPsmT4HH};

u32 PixelBits(u32 psm) {
  switch (psm) {
    case gs::kPsmCt32: return 32;
    case gs::kPsmCt24: return 24;
    case gs::kPsmCt16: return 16;
    case gs::kPsmT8: case gs::kPsmT8H: return 8;
    default: return 4;
  }
}

using testing::bridge_kit::Action;
using testing::bridge_kit::Work;

// Random work, one operation at a time.
class Generator {
 public:
  explicit Generator(u64 seed) : rng_(seed) {}

  Work Next() {
    work_.clear();
    const u32 kind = Pick(100);
    if (kind < 34) {
      Draw();
    } else if (kind < 56) {
      Transfer(0);
    } else if (kind < 72) {
      Registers(1, kFormats[Pick(8)], gs::kPsmCt32);
      work_.push_back(Action::Of(Action::kRead));
    } else if (kind < 82) {
      Transfer(2);
    } else if (kind < 95) {
      ClutLoad();
    } else {
      work_.push_back(Action::Of(Action::kScale, 0, 1 + Pick(3)));
    }
    return work_;
  }

 private:
  u32 Pick(u32 n) { return static_cast<u32>(rng_() % n); }
  void Reg(u32 reg, u64 value) { work_.push_back(Action::Of(Action::kRegister, reg, value)); }

  void Draw() {
    const u32 f = Pick(5);
    const u64 frame = kFrames[f] | (Pick(8) == 0 ? static_cast<u64>(0xFF00FF00u) << 32 : 0);
    const u32 width = ((kFrames[f] >> 16) & 0x3F) * 64;
    Reg(0x4C, frame);
    Reg(0x40, 0 | static_cast<u64>(width - 1) << 16 | 0ull << 32 | 63ull << 48);
    Reg(0x18, 0);
    Reg(0x47,
        Pick(5) == 0 ? 1 | (Pick(8) << 1) | (static_cast<u64>(Pick(256)) << 4) | (static_cast<u64>(Pick(4)) << 12) : 0);
    Reg(0x42, Pick(3) | Pick(3) << 2 | Pick(3) << 4 | Pick(3) << 6 | static_cast<u64>(Pick(256)) << 32);
    const bool textured = Pick(2) == 0;
    if (textured) {
      // 8- and 4-bit textures with the loaded CLUT, a 32-bit one over the first frame, high-byte
      // ones over the 24-bit frame, a 16-bit one over the 16-bit frame.
      static constexpr u64 kTextures[] = {
          0x300 | 2ull << 14 | u64{gs::kPsmT8} << 20 | 6ull << 26 | 5ull << 30,
          0x340 | 2ull << 14 | u64{gs::kPsmT4} << 20 | 6ull << 26 | 6ull << 30,
          0 | 2ull << 14 | u64{gs::kPsmCt32} << 20 | 7ull << 26 | 6ull << 30 | 1ull << 34,
          12 * 32 | 2ull << 14 | u64{gs::kPsmT8H} << 20 | 7ull << 26 | 6ull << 30,
          12 * 32 | 2ull << 14 | u64{gs::kPsmT4HL} << 20 | 7ull << 26 | 5ull << 30 | 1ull << 34,
          12 * 32 | 2ull << 14 | u64{gs::kPsmT4HH} << 20 | 6ull << 26 | 6ull << 30 | 1ull << 34 | 1ull << 35,
          8 * 32 | 2ull << 14 | u64{gs::kPsmCt16} << 20 | 7ull << 26 | 6ull << 30 | 1ull << 34,
      };
      // Not a texture over the frame drawn into (the GS would read back what the draw writes).
      u32 t = Pick(7);
      while ((t == 2 && (f == 0 || f == 4)) || (t == 6 && f == 1)) t = Pick(7);
      Reg(0x06, kTextures[t] | static_cast<u64>(Pick(16)) << 56);
      Reg(0x14, Pick(3) == 0 ? 1 << 5 | 1 << 6 : 0);
      Reg(0x08, Pick(4) == 0 ? 1 | 1 << 2 : 0);
      Reg(0x3B, 0x80ull << 32 | (Pick(2) ? 1u << 15 : 0) | Pick(128));
    }
    const bool sprite = Pick(2) == 0;
    const bool gouraud = Pick(2) == 0;
    Reg(0x00, (sprite ? 6 : 3) | (gouraud ? 8u : 0) | (textured ? 16u | 256u : 0) | (Pick(3) == 0 ? 64u : 0));
    const u32 n = sprite ? 2 : 3;
    for (u32 i = 0; i < n; ++i) {
      Reg(0x01, Pick(256) | Pick(256) << 8 | Pick(256) << 16 | static_cast<u64>(Pick(256)) << 24 | 0x3F800000ull << 32);
      if (textured) Reg(0x03, Pick(128 * 16) | static_cast<u64>(Pick(64 * 16)) << 16);
      Reg(0x05, Pick(width * 16 + 64) | static_cast<u64>(Pick(72 * 16)) << 16);
    }
  }

  // A rectangle inside a buffer `width` pixels wide: whole blocks as often as partial ones.
  void Rect(u32* x, u32* y, u32* w, u32* h, u32 psm, u32 width) {
    const bool whole = Pick(2) == 0;
    const u32 bw = psm == gs::kPsmT4 ? 32 : psm == gs::kPsmCt16 || psm == gs::kPsmT8 ? 16 : 8;
    const u32 bh = psm == gs::kPsmT4 || psm == gs::kPsmT8 ? 16 : 8;
    *x = whole ? Pick(width / bw) * bw : Pick(width - 1);
    *y = whole ? Pick(4) * bh : Pick(60);
    *w = whole ? (1 + Pick(4)) * bw : 1 + Pick(60);
    *w = std::min(*w, width - *x);
    *h = whole ? (1 + Pick(3)) * bh : 1 + Pick(30);
  }

  void Registers(u32 dir, u32 spsm, u32 dpsm) {
    const u64 sbp = kBases[Pick(8)], dbp = kBases[Pick(8)];
    const u64 sbw = 2, dbw = Pick(4) == 0 ? 1 : 2;
    u32 x, y, w, h, sx, sy, sw, sh;
    Rect(&x, &y, &w, &h, dpsm, static_cast<u32>(dbw) * 64);
    Rect(&sx, &sy, &sw, &sh, spsm, static_cast<u32>(sbw) * 64);
    if (dir != 0) w = std::min(w, static_cast<u32>(sbw) * 64 - sx);
    Reg(0x50, sbp | sbw << 16 | u64{spsm} << 24 | dbp << 32 | dbw << 48 | u64{dpsm} << 56);
    Reg(0x51, sx | static_cast<u64>(sy) << 16 | static_cast<u64>(x) << 32 | static_cast<u64>(y) << 48);
    Reg(0x52, w | static_cast<u64>(h) << 32);
    Reg(0x53, dir);
    width_ = w, height_ = h;
  }

  void Transfer(u32 dir) {
    const u32 dpsm = kFormats[Pick(8)];
    const u32 spsm = dir == 2 && Pick(2) == 0 ? dpsm : kFormats[Pick(8)];
    Registers(dir, spsm, dpsm);
    if (dir != 0) return;
    const u64 bytes = (u64{width_} * height_ * PixelBits(dpsm) + 7) / 8;
    Action image = Action::Of(Action::kImage);
    image.data.resize((bytes + 15) / 16 * 16);
    for (u8& b : image.data) b = static_cast<u8>(rng_());
    work_.push_back(std::move(image));
  }

  void ClutLoad() {
    const bool eight = Pick(2) == 0;
    const bool csm2 = Pick(3) == 0;
    static constexpr u32 kClutBases[] = {0x3C0, 0, 12 * 32 + 8, 8 * 32};
    const u32 cpsm = Pick(2) == 0 ? gs::kPsmCt32 : gs::kPsmCt16;
    // CSM2 reads a row of a CBW-wide buffer: 512 pixels wide, so that every entry lies inside it.
    if (csm2) Reg(0x1C, 8 | static_cast<u64>(Pick(16)) << 6 | static_cast<u64>(Pick(64)) << 12);
    Reg(0x3B, 0x80ull << 32 | (Pick(2) ? 1u << 15 : 0) | Pick(128));
    Reg(0x06, u64{eight ? gs::kPsmT8 : gs::kPsmT4} << 20 | static_cast<u64>(kClutBases[Pick(4)]) << 37 |
                  u64{cpsm} << 51 | static_cast<u64>(csm2) << 55 | static_cast<u64>(Pick(32)) << 56 | 1ull << 61);
  }

  std::mt19937_64 rng_;
  Work work_;
  u32 width_ = 0, height_ = 0;
};

std::string Describe(const std::vector<Work>& works) {
  std::string text;
  for (const Work& w : works) {
    text += "\n  --";
    for (const Action& a : w) {
      char line[64];
      if (a.kind == Action::kRegister) {
        std::snprintf(line, sizeof line, " %02X=%llX", a.reg, static_cast<unsigned long long>(a.value));
      } else if (a.kind == Action::kImage) {
        std::snprintf(line, sizeof line, " image %zu quadwords", a.data.size() / 16);
      } else if (a.kind == Action::kRead) {
        std::snprintf(line, sizeof line, " read back");
      } else {
        std::snprintf(line, sizeof line, " scale %llu", static_cast<unsigned long long>(a.value));
      }
      text += line;
    }
  }
  return text;
}

using DrawHook = std::function<void(const gs::Gs::DrawCall&)>;

// Seeded sequences of work, each from a fresh runtime in both GSs, the draws through the hook
// (null: the bridge's own single draws, with the texture cache and the fast path). A failing
// sequence is reported shortened to the operations that matter.
void CheckSequences(u32 sequences, const DrawHook& hook) {
  constexpr u32 kOperations = 30;
  u32 failures = 0;
  for (u64 seed = 1; seed <= sequences; ++seed) {
    Generator generator(seed);
    std::vector<Work> works;
    for (u32 i = 0; i < kOperations; ++i) works.push_back(generator.Next());
    std::string difference = testing::bridge_kit::RunTwins(works, hook);
    if (difference.empty() || failures++ >= 3) continue;
    for (size_t i = works.size(); i-- > 0;) {
      std::vector<Work> shorter = works;
      shorter.erase(shorter.begin() + static_cast<long>(i));
      const std::string still = testing::bridge_kit::RunTwins(shorter, hook);
      if (!still.empty()) {
        works = std::move(shorter);
        difference = still;
      }
    }
    ADD_FAILURE() << "seed " << seed << ": " << difference << " after " << works.size() << " operations:"
                  << Describe(works);
  }
  EXPECT_EQ(failures, 0u);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr u32 kScale = 5;  // a sanitizer's pass checks how memory is used, not breadth
#else
constexpr u32 kScale = 1;
#endif

TEST(GpuCoherence, RandomSequencesLeaveTheSameMemoryAsTheSoftwareGsAlone) { CheckSequences(2000 / kScale, BridgeDraw); }

// The same with the bridge's own draws: its frame and texture sources, the texture cache's
// refreshes, parking and invalidation, and the fast path between them.
TEST(GpuCoherence, RandomSequencesWithTheBridgesOwnDrawsLeaveTheSameMemory) { CheckSequences(1000 / kScale, nullptr); }

}  // namespace
}  // namespace zo2zori
