// The GPU layer's test doubles against the software GS: the CPU reference renderer's texture
// decodes, target and depth moves, memory operations, local copies and draws give what the
// software GS gives for the same work; the recording renderer logs calls and their data as they
// were at the call; the fake display records what is shown on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gpu/renderer/gs_renderer.h"
#include "host/gs/gs.h"
#include "host/gs/gs_draw.h"
#include "host/gs/gs_memory.h"
#include "tests/gs/draw_kit.h"
#include "tests/support/cpu_reference_renderer.h"
#include "tests/support/draw_translation.h"
#include "tests/support/fake_display.h"
#include "tests/support/recording_renderer.h"

namespace zo2zori {
namespace {

using namespace testing::draw_kit;
using ps2gpu::GsDrawState;
using ps2gpu::GsVertex;
using testing::CpuReferenceRenderer;
using testing::RecordingRenderer;

// The engine's output for a given seed is fixed by the C++ standard, so a failing case fails again
// with the same bytes. Without a size the result fills the whole GS memory.
std::vector<u8> RandomBytes(u64 seed, size_t n = gs::kMemoryBytes) {
  std::mt19937_64 rng(seed);
  std::vector<u8> bytes(n);
  for (size_t i = 0; i < n; i += 8) {
    const u64 v = rng();
    // The last copy is cut to what is left: for n = 10 the second round copies 2 bytes, not 8.
    std::memcpy(bytes.data() + i, &v, std::min<size_t>(8, n - i));
  }
  return bytes;
}

// The same bytes in the software GS's memory and in the renderer's.
void SameMemory(CpuReferenceRenderer& r, const std::vector<u8>& bytes) {
  // G() is one software GS shared by the tests, so what an earlier test left in its memory has to
  // be overwritten before the two sides can be compared.
  std::memcpy(G().memory.Data(), bytes.data(), gs::kMemoryBytes);
  r.MemoryWrite(0, gs::kBlocks, bytes.data());
}

// Two colour and two depth formats. Depth formats count too, because a colour target may be stored
// in one, as the target cases below do.
bool Is16(u32 psm) { return psm == 0x02 || psm == 0x0A || psm == 0x32 || psm == 0x3A; }
bool Is24(u32 psm) { return psm == 0x01 || psm == 0x31; }

// A stored buffer pixel as an RGBA8 target pixel (the contract's colour form).
u32 AsTargetPixel(u32 psm, u32 raw) {
  // Each 5-bit channel moves to the top of its byte with the low three bits left zero, and bit 15
  // becomes an alpha of 0 or 0x80. A raw 0xFFFF turns into 0x80F8F8F8.
  if (Is16(psm)) {
    return (raw & 31) << 3 | ((raw >> 5) & 31) << 11 | ((raw >> 10) & 31) << 19 | ((raw >> 15) & 1) << 31;
  }
  // A 24-bit pixel has no alpha of its own, so the top byte, which may hold unrelated data in
  // memory, is dropped.
  return Is24(psm) ? raw & 0xFFFFFF : raw;
}

// ---- texture decodes ----

TEST(CpuReference, TextureDecodesEqualTheSoftwareGsForEveryFormat) {
  CpuReferenceRenderer r;
  SameMemory(r, RandomBytes(25));
  const u32 kFormats[] = {gs::kPsmCt32, gs::kPsmCt24, gs::kPsmCt16, gs::kPsmCt16S, gs::kPsmT8,
                          gs::kPsmT4,   gs::kPsmT8H,  gs::kPsmT4HL, gs::kPsmT4HH,  gs::kPsmZ32,
                          gs::kPsmZ24,  gs::kPsmZ16,  gs::kPsmZ16S};
  // TEXA: AEM on and off, alphas on both sides of 0x80; CLUTs in 32 and 16 bits, CSA for 4 bits.
  const u64 kTexa[] = {0x0000008000000040ull, 0x000000FF00008020ull};
  // Rotated by the case counter instead of looped over, which keeps the run at 13 formats x 2 TEXA
  // x 2 CLAMP = 52 decodes.
  const u32 kCpsm[] = {gs::kPsmCt32, gs::kPsmCt16, gs::kPsmCt16S};
  // Plain repeat, and region repeat with a clamp on v.
  const u64 kClamp[] = {0, 3 | 2ull << 2 | 0x0Full << 4 | 0x30ull << 14 | 2ull << 24 | 9ull << 34};
  int cases = 0;
  for (u32 psm : kFormats) {
    for (u64 texa : kTexa) {
      for (u64 clamp : kClamp) {
        const u32 cpsm = kCpsm[cases % 3];
        // 7 and 32 share no factor, so the first 32 cases each get a different CSA; case 5 gets 35
        // % 32 = 3.
        const u32 csa = (cases * 7) % 32;
        const u32 tbp = 0x1000 + 32 * (cases % 5), tbw = 1 + cases % 3, cbp = 0x3000 + 8 * (cases % 4);
        // The size fields hold powers of two: 5 and 4 mean 32 x 16 texels, the same size that the
        // request below states in plain pixels as tw and th.
        const u64 tex0 = tbp | u64{tbw} << 14 | u64{psm} << 20 | 5ull << 26 | 4ull << 30 | u64{cbp} << 37 |
                         u64{cpsm} << 51 | u64{csa} << 56 | 1ull << 61;
        Regs({{0x3B, texa}, {0x08, clamp}, {0x06, tex0}});  // TEX0 with CLD 1 loads the CLUT
        std::vector<u32> expected;
        u32 w = 0, h = 0;
        G().setup_stale = true;  // the set-up of these registers, not of the last draw
        G().DecodeTexture(&expected, &w, &h);

        const bool indexed = psm == gs::kPsmT8 || psm == gs::kPsmT4 || psm == gs::kPsmT8H || psm == gs::kPsmT4HL ||
                             psm == gs::kPsmT4HH;
        // The software GS loaded its CLUT through the TEX0 write above. The renderer has to be
        // told separately, and before TextureFromMemory, because this request leaves d.clut null.
        if (indexed) {
          ps2gpu::GsClutLoad load;
          load.cbp = cbp, load.cpsm = cpsm, load.csa = csa;
          load.eight_bit = psm == gs::kPsmT8 || psm == gs::kPsmT8H;
          // The mask keeps TA0 in the low byte and AEM in bit 15. The second TEXA value gives
          // texa_lo 0x8020 and ta1 0xFF.
          load.texa_lo = static_cast<u32>(texa) & 0x80FF, load.ta1 = static_cast<u32>(texa >> 32) & 0xFF;
          r.ClutFromMemory(load);
        }
        ps2gpu::GsTextureDecode d;
        d.tbp = tbp, d.tbw = tbw, d.psm = psm, d.tw = 32, d.th = 16;
        // Takes apart the CLAMP value the GS was given, so both sides wrap alike. The second value
        // yields wms 3, wmt 2, minu 0x0F, maxu 0x30, minv 2 and maxv 9.
        d.wms = clamp & 3, d.wmt = (clamp >> 2) & 3;
        d.minu = (clamp >> 4) & 0x3FF, d.maxu = (clamp >> 14) & 0x3FF;
        d.minv = (clamp >> 24) & 0x3FF, d.maxv = (clamp >> 34) & 0x3FF;
        d.texa_lo = static_cast<u32>(texa) & 0x80FF, d.ta1 = static_cast<u32>(texa >> 32) & 0xFF, d.csa = csa;
        r.TextureFromMemory(7, d);
        std::vector<u32> got;
        u32 gw = 0, gh = 0;
        ASSERT_TRUE(r.ReadTexture(7, &got, &gw, &gh));
        // The sizes are asserted before the contents, so a wrong size is reported as such and not
        // as a long list of different pixels.
        ASSERT_EQ(gw, w);
        ASSERT_EQ(gh, h);
        EXPECT_EQ(got, expected) << "psm " << psm << " texa " << std::hex << texa << " clamp " << clamp;
        ++cases;
      }
    }
  }
}

TEST(CpuReference, MipLevelsStackBelowLevelZeroAndARequestsClutLoadsFirst) {
  CpuReferenceRenderer r;
  SameMemory(r, RandomBytes(3));
  // Three levels of a 64 x 32 PSMT8 texture, each decoded by the software GS as a texture of its own.
  const u32 bases[3] = {0x800, 0x900, 0x980}, widths[3] = {2, 1, 1};
  // CLD is set in this write alone. The level writes in the loop leave it clear, so the three
  // decodes share the CLUT loaded here.
  Regs({{0x06, u64{gs::kPsmT8} << 20 | 0x3000ull << 37 | 1ull << 61}});  // a CLUT for the GS
  std::vector<u32> expected;
  for (u32 l = 0; l < 3; ++l) {
    // Each level halves both sides through the exponents: 64 x 32, then 32 x 16, then 16 x 8.
    Regs({{0x06, bases[l] | u64{widths[l]} << 14 | u64{gs::kPsmT8} << 20 | u64{6 - l} << 26 | u64{5 - l} << 30}});
    std::vector<u32> level;
    u32 w = 0, h = 0;
    G().setup_stale = true;
    G().DecodeTexture(&level, &w, &h);
    for (u32 y = 0; y < h; ++y) {
      // The stacked image keeps level 0's width, so narrower levels are padded on the right with
      // zeros: in level 1 the columns 32 to 63 are 0.
      for (u32 x = 0; x < 64; ++x) expected.push_back(x < w ? level[y * w + x] : 0);
    }
  }
  // The software GS's CLUT (all zero here) handed over with the request.
  std::vector<u32> clut(G().clut_buffer->begin(), G().clut_buffer->end());
  // The renderer's own CLUT gets a marker value. If the decode used it in place of the table sent
  // with the request, 0xDEADBEEF would appear in the result.
  std::vector<u32> other(256, 0xDEADBEEF);
  r.ClutRows(other.data(), 0xFFFF);
  ps2gpu::GsTextureDecode d;
  d.tbp = bases[0], d.tbw = widths[0], d.psm = gs::kPsmT8, d.tw = 64, d.th = 32, d.levels = 3;
  // Level 0 is described by tbp and tbw, so the per-level arrays are filled from index 1.
  d.level_tbp[1] = bases[1], d.level_tbp[2] = bases[2], d.level_tbw[1] = widths[1], d.level_tbw[2] = widths[2];
  // The request carries just a pointer, so the vector has to stay alive until TextureFromMemory
  // returns.
  d.clut = clut.data();
  r.TextureFromMemory(1, d);
  std::vector<u32> got;
  u32 w = 0, h = 0;
  ASSERT_TRUE(r.ReadTexture(1, &got, &w, &h));
  EXPECT_EQ(w, 64u);
  // 56 rows, the three level heights one below the other.
  EXPECT_EQ(h, 32u + 16u + 8u);
  EXPECT_EQ(got, expected);
  // Nothing was decoded under handle 2, so the read must report failure.
  EXPECT_FALSE(r.ReadTexture(2, &got, &w, &h));
}

// ---- targets, depth buffers and memory ----

TEST(CpuReference, TargetsAndDepthBuffersGoBackToMemoryAsTheyCame) {
  struct Case {
    u32 psm;
    bool depth;
  };
  const Case kCases[] = {{0x00, false}, {0x01, false}, {0x02, false}, {0x0A, false}, {0x30, false}, {0x31, false},
                         {0x32, false}, {0x3A, false}, {0x30, true},  {0x31, true},  {0x32, true},  {0x3A, true}};
  const std::vector<u8> first = RandomBytes(100), second = RandomBytes(200);
  for (const Case& c : kCases) {
    // Each case gets a fresh renderer, since they use the same base and a buffer left by the
    // previous format could otherwise answer.
    CpuReferenceRenderer r;
    r.MemoryWrite(0, gs::kBlocks, first.data());
    // The base counts pages of 32 blocks, hence bp * 32 wherever the software memory is addressed.
    // A width of 3 stands for 3 * 64 = 192 pixels.
    const u32 bp = 0x40, bw = 3, w = 192, h = 96;
    if (c.depth) {
      r.DepthFromMemory(bp, w, h, bw, c.psm);
    } else {
      r.TargetFromMemory(bp, bw, c.psm, w, h);
    }
    // Other bytes everywhere, then the buffer back into memory: a region first (odd 16-bit columns
    // share words with columns outside it), then the rest.
    r.MemoryWrite(0, gs::kBlocks, second.data());
    const u32 x0 = 4, x1 = 41, y0 = 3, y1 = 50;
    // The ends come before the beginnings, and y_begin before x_begin. The values are all u32, so
    // the compiler would not notice a swap.
    const auto to_memory = [&](u32 x_end, u32 y_end, u32 y_begin, u32 x_begin) {
      return c.depth ? r.DepthToMemory(bp, w, h, bw, c.psm, x_end, y_end, y_begin, x_begin)
                     : r.TargetToMemory(bp, bw, c.psm, x_end, y_end, y_begin, x_begin);
    };
    ASSERT_TRUE(to_memory(x1, y1, y0, x0));
    // The expected memory is the second set of bytes with the region's pixels put in from the
    // first, moved by the software GS's own pixel addressing.
    gs::Memory expected;
    std::memcpy(expected.Data(), second.data(), gs::kMemoryBytes);
    gs::Memory original;
    std::memcpy(original.Data(), first.data(), gs::kMemoryBytes);
    for (u32 y = y0; y < y1; ++y) {
      for (u32 x = x0; x < x1; ++x) expected.Write(bp * 32, bw, x, y, c.psm, original.Read(bp * 32, bw, x, y, c.psm));
    }
    // Comparing the whole memory also catches a write outside the region, such as one that spills
    // into the neighbouring pixel of a shared word.
    ASSERT_EQ(std::memcmp(r.Memory(), expected.Data(), gs::kMemoryBytes), 0) << "psm " << c.psm << " depth " << c.depth;
    ASSERT_TRUE(to_memory(1000, 1000, 0, 0));  // cut at the buffer's size
    // Goes on from the expectation of the first move, as the renderer's memory does, so the order
    // of the two moves has to stay the same on both sides.
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < w; ++x) expected.Write(bp * 32, bw, x, y, c.psm, original.Read(bp * 32, bw, x, y, c.psm));
    }
    EXPECT_EQ(std::memcmp(r.Memory(), expected.Data(), gs::kMemoryBytes), 0) << "psm " << c.psm << " depth " << c.depth;
    // What the buffer holds crosses the interface in the contract's form.
    std::vector<u32> pixels;
    u32 pw = 0, ph = 0;
    if (c.depth) {
      ASSERT_TRUE(r.ReadDepth(bp, w, h, &pixels));
      // Depth comes back as the raw stored value, while a colour target comes back as RGBA8 and
      // needs AsTargetPixel. Row 5, column 7 serves as the sample.
      EXPECT_EQ(pixels[5 * w + 7], original.Read(bp * 32, bw, 7, 5, c.psm));
    } else {
      ASSERT_TRUE(r.ReadTarget(bp, bw, c.psm, &pixels, &pw, &ph));
      EXPECT_EQ(pixels[5 * w + 7], AsTargetPixel(c.psm, original.Read(bp * 32, bw, 7, 5, c.psm)));
    }
  }
}

TEST(CpuReference, MovesWithoutABufferAndReloadsOfSomeRows) {
  CpuReferenceRenderer r;
  // Moving a buffer that was never made must fail, and the HasTarget check shows that the attempt
  // does not create one.
  EXPECT_FALSE(r.TargetToMemory(0, 1, 0, 64, 64, 0, 0));
  EXPECT_FALSE(r.DepthToMemory(0, 64, 64, 1, 0x30, 64, 64, 0, 0));
  EXPECT_FALSE(r.HasTarget(0, 1, 0));
  const std::vector<u8> bytes = RandomBytes(5);
  r.MemoryWrite(0, gs::kBlocks, bytes.data());
  // A missing target is made and loaded whole; an existing one takes only the band asked for.
  r.TargetRowsFromMemory(0x10, 1, 0, 64, 64, 8, 4, 0, 64);
  EXPECT_TRUE(r.HasTarget(0x10, 1, 0));
  std::vector<u32> whole, banded;
  u32 w = 0, h = 0;
  ASSERT_TRUE(r.ReadTarget(0x10, 1, 0, &whole, &w, &h));
  // Memory gets new contents after the first read-out, so a reloaded pixel can be told from one
  // the target kept.
  const std::vector<u8> other = RandomBytes(6);
  r.MemoryWrite(0, gs::kBlocks, other.data());
  // The last four arguments are the first row, the number of rows, the first column and the column
  // past the end: rows 8 to 11, columns 16 to 39.
  r.TargetRowsFromMemory(0x10, 1, 0, 64, 64, 8, 4, 16, 40);
  ASSERT_TRUE(r.ReadTarget(0x10, 1, 0, &banded, &w, &h));
  gs::Memory now;
  std::memcpy(now.Data(), other.data(), gs::kMemoryBytes);
  for (u32 y = 0; y < 64; ++y) {
    for (u32 x = 0; x < 64; ++x) {
      const bool band = y >= 8 && y < 12 && x >= 16 && x < 40;
      EXPECT_EQ(banded[y * 64 + x], band ? now.Read(0x10 * 32, 1, x, y, 0) : whole[y * 64 + x]) << x << "," << y;
    }
  }
}

TEST(CpuReference, MemoryWritesReadsAndPatchesStayInsideTheMemory) {
  CpuReferenceRenderer r;
  const std::vector<u8> bytes = RandomBytes(9, 10 * 256);
  // The end block is exclusive and the memory has 16384 blocks of 256 bytes, so four of the ten
  // blocks fit, which are the 1024 bytes compared next.
  r.MemoryWrite(16380, 16390, bytes.data());  // blocks 16380-16383 only
  EXPECT_EQ(std::memcmp(r.Memory() + 16380 * 256, bytes.data(), 1024), 0);
  r.MemoryWrite(16384, 16390, bytes.data());  // nothing
  // Filled with 0xEE so that the zeros expected past the memory's end must have been written by
  // the read. Of the 500 blocks, 16384 - 16000 = 384 exist and 116 do not.
  std::vector<u8> out(500 * 256, 0xEE);
  r.MemoryRead(16000, 16500, out.data());
  EXPECT_EQ(std::memcmp(out.data(), r.Memory() + 16000 * 256, 384 * 256), 0);
  EXPECT_TRUE(std::all_of(out.begin() + 384 * 256, out.end(), [](u8 b) { return b == 0; }));
  std::vector<u8> past(10 * 256, 0xEE);
  r.MemoryRead(17000, 17010, past.data());
  EXPECT_TRUE(std::all_of(past.begin(), past.end(), [](u8 b) { return b == 0; }));

  // Only the masked bits of each named word change; an index past the memory changes nothing.
  const std::vector<u8> before(r.Memory(), r.Memory() + gs::kMemoryBytes);
  // Three words to an entry: word index, value, mask. Index 0x100000 is one past the last word,
  // 0xFFFFF is the last, and the entry for word 77 has an empty mask and so changes nothing.
  const u32 entries[] = {5, 0x12345678, 0x0000FF00, 0x100000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFF, 0xA5A5A5A5, 0xF0F0F0F0,
                         77, 0, 0};
  // The count is in entries, not in words of the array.
  r.MemoryPatch(entries, 4);
  // Walks the whole memory, not just the patched words, to show that the entry past the end did
  // not land somewhere else.
  for (u32 word = 0; word < 0x100000; ++word) {
    u32 was, now;
    std::memcpy(&was, before.data() + 4 * word, 4);
    std::memcpy(&now, r.Memory() + 4 * word, 4);
    u32 expected = was;
    // Mask 0xFF00 picks 0x5600 out of 0x12345678; the other bits keep their old value.
    if (word == 5) expected = (was & ~0x0000FF00u) | 0x00005600u;
    if (word == 0xFFFFF) expected = (was & ~0xF0F0F0F0u) | (0xA5A5A5A5u & 0xF0F0F0F0u);
    ASSERT_EQ(now, expected) << word;
  }
}

TEST(CpuReference, LocalCopiesAreTheSoftwareGss) {
  CpuReferenceRenderer r;
  const std::vector<u8> bytes = RandomBytes(44);
  SameMemory(r, bytes);
  // An overlapping copy between formats, and one too large to do.
  ps2gpu::GsLocalCopy c;
  // PSMT8 pages are 128 x 64 pixels and take 32 blocks. With two pages across, source rows from 64
  // on lie in blocks 0x240 and up, where the destination starts, so the result depends on how the
  // overlap is handled.
  c.sbp = 0x200, c.sbw = 4, c.spsm = gs::kPsmT8, c.sx = 10, c.sy = 3;
  c.dbp = 0x240, c.dbw = 4, c.dpsm = gs::kPsmT8, c.dx = 2, c.dy = 7, c.w = 200, c.h = 90;
  r.LocalCopy(c);
  gs::LocalToLocal(G().memory,
                   gs::TransferRect{c.sbp, c.sbw, c.spsm, c.dbp, c.dbw, c.dpsm, c.sx, c.sy, c.dx, c.dy, c.w, c.h});
  EXPECT_EQ(std::memcmp(r.Memory(), G().memory.Data(), gs::kMemoryBytes), 0);
  // The software GS is not asked to repeat this one. Its memory still holds the first copy's
  // result, so the comparison passes if the renderer leaves its own memory untouched.
  c.w = 2048, c.h = 1025;
  r.LocalCopy(c);
  EXPECT_EQ(std::memcmp(r.Memory(), G().memory.Data(), gs::kMemoryBytes), 0);
}

// ---- draws ----

// A draw hook that does, in small, what the bridge's draw translation does: each primitive the
// software GS draws also goes to the reference renderer as a draw state and triangles (sprites as
// two), with the texture decoded from the renderer's memory or sampled from one of its targets.
// Targets start from memory the first time a draw uses them.
struct MiniBridge {
  // Held by reference, so the renderer must outlive the bridge; declaring the bridge after it
  // gives that order.
  CpuReferenceRenderer& r;
  // The base, width and format of the targets already loaded. Use adds to it, and Draw looks here
  // to decide whether a texture is really a target.
  std::set<std::tuple<u32, u32, u32>> targets;

  explicit MiniBridge(CpuReferenceRenderer& renderer) : r(renderer) {
    // The hook captures this, so the bridge must not be copied or moved while it is installed. The
    // destructor clears the hook, or the shared GS would go on calling a dead object in later
    // tests.
    G().draw_hook = [this](const gs::Gs::DrawCall& call) { Draw(call); };
  }
  ~MiniBridge() { G().draw_hook = nullptr; }

  void Use(u32 bp, u32 bw, u32 psm, u32 width, u32 height) {
    // insert reports true just for a new key. Loading again would replace what has been drawn with
    // the old contents of memory, because the bridge does not write colour back.
    if (targets.insert({bp, bw, psm}).second) r.TargetFromMemory(bp, bw, psm, width, height);
  }

  // Runs once for each primitive: translate it, settle where its texture comes from, make sure the
  // target exists, load depth, draw, and store depth.
  void Draw(const gs::Gs::DrawCall& call) {
    testing::TranslatedDraw d = testing::TranslateDraw(call);
    GsDrawState& s = d.state;
    const gs::Context& c = *call.context;
    if (s.textured) {
      // Texture bases count blocks and target bases count pages of 32, so a base that is not a
      // multiple of 32 cannot match. The renderer's memory lacks what was drawn into a target, so
      // such a texture has to be sampled from the target itself.
      if (d.tbp % 32 == 0 && targets.count({d.tbp / 32, d.tbw, d.tpsm}) != 0) {
        s.from_target = 1, s.source_fbp = d.tbp / 32, s.source_fbw = d.tbw, s.source_psm = d.tpsm;
      } else {
        s.mip = gs::MipMode(c);
        ps2gpu::GsTextureDecode decode = testing::DecodeRequest(c, call.texa, s.mip != 0 ? 7 : 1);
        // Takes the table as it stands at this draw. It has to be declared before the call that
        // reads it through decode.clut.
        const std::vector<u32> clut(G().clut_buffer->begin(), G().clut_buffer->end());
        decode.clut = clut.data();
        // Handle 1 is reused for each textured draw, which works because the draw follows at once.
        r.TextureFromMemory(1, decode);
        s.texture = 1;
      }
    }
    // Load and store below must name the same height to address the same depth buffer, hence one
    // shared value.
    const u32 depth_height = std::min<u32>(s.height, 512);
    Use(s.fbp, s.fbw, s.psm, s.width, s.height);
    // Unlike colour, depth goes through memory around each draw: it is loaded here and stored
    // after DrawTriangles, so the next draw, perhaps with another target, starts from the current
    // values.
    if (s.depth_test) r.DepthFromMemory(s.zbp, s.width, depth_height, s.fbw, d.zpsm);
    r.DrawTriangles(s, d.vertices.data(), d.vertices.size());
    if (s.depth_test && s.depth_write) r.DepthToMemory(s.zbp, s.width, depth_height, s.fbw, d.zpsm, s.width, 512, 0, 0);
  }
};

// Every pixel of the target and of the depth buffer, against the software GS's memory.
void ExpectSamePixels(CpuReferenceRenderer& r, u32 fbp, u32 fbw, u32 psm, u32 rows, const char* what) {
  std::vector<u32> pixels;
  u32 w = 0, h = 0;
  ASSERT_TRUE(r.ReadTarget(fbp, fbw, psm, &pixels, &w, &h)) << what;
  // The software GS's memory is read directly below, so its outstanding work has to be finished
  // first.
  G().FinishJobs();
  u32 wrong = 0;
  // The caller's row count must not exceed the target's height, since pixels is indexed without a
  // check.
  for (u32 y = 0; y < rows; ++y) {
    for (u32 x = 0; x < w; ++x) {
      const u32 want = AsTargetPixel(psm, G().memory.Read(fbp * 32, fbw, x, y, psm));
      // The && makes wrong count each mismatch, while a failure is printed for the first five. The
      // total is checked at the end.
      if (pixels[y * w + x] != want && wrong++ < 5) {
        ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << pixels[y * w + x]
                      << ", the GS has " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0u) << what;
}

// Packs the GS TEST register, one argument to a field, from bit 0 upwards. The depth step's call,
// with zte 1 and ztst 2, gives 0x10000 | 0x40000 = 0x50000.
u64 TestReg(u32 ate, u32 atst, u32 aref, u32 afail, u32 date, u32 datm, u32 zte, u32 ztst) {
  return ate | atst << 1 | aref << 4 | afail << 12 | date << 14 | datm << 15 | zte << 16 | ztst << 17;
}

u64 Vertex(float x, float y, u32 z) { return Xyz(x, y, z); }

// RGBAQ with Q's float bits.
u64 RgbaQ(u32 r, u32 g, u32 b, u32 a, u32 q_bits) { return r | g << 8 | b << 16 | a << 24 | u64{q_bits} << 32; }

TEST(CpuReference, ASceneOfTrianglesAndSpritesDrawsWhatTheSoftwareGsDraws) {
  CpuReferenceRenderer r;
  // Textures and a CLUT in memory; targets start as memory holds them.
  std::vector<u8> bytes(gs::kMemoryBytes, 0);
  const std::vector<u8> noise = RandomBytes(77, 0x100000);
  // Block 0x3000 is byte 0x300000. The depth buffer starts at page 0xE0 and is 10 pages wide; with
  // 512 rows it ends at page 0x180, which is block 0x3000. The textures therefore begin just past
  // it, and moving either would let drawing overwrite texture data.
  std::memcpy(bytes.data() + 0x300000, noise.data(), noise.size());  // blocks 0x3000 up
  SameMemory(r, bytes);
  // Has to exist before the first vertex is written, because primitives drawn without the hook
  // would reach the software GS alone.
  MiniBridge bridge(r);

  struct Step {
    const char* name;
    std::vector<std::pair<u32, u64>> regs;  // registers, then the primitive's vertex writes
  };
  // A 64 x 64 texture with its CLUT at block 0x3800, loaded by the CLD bit at 61. Bit 34, TCC, is
  // clear here and set in the two direct-colour textures, so texture alpha is used there and not
  // here.
  const u64 kTex8 = 0x3000 | 4ull << 14 | u64{gs::kPsmT8} << 20 | 6ull << 26 | 6ull << 30 | 0x3800ull << 37 |
                    1ull << 61;
  const u64 kTex32 = 0x3400 | 2ull << 14 | u64{gs::kPsmCt32} << 20 | 7ull << 26 | 6ull << 30 | 1ull << 34;
  const u64 kTex16 = 0x3500 | 2ull << 14 | u64{gs::kPsmCt16} << 20 | 6ull << 26 | 6ull << 30 | 1ull << 34;
  // clang-format off
  const std::vector<Step> steps = {
      {"gouraud triangle into CT32",
       {{0x4C, Frame(0, 10)}, {0x40, Scissor(0, 639, 0, 447)}, {0x47, 0}, {0x00, Prim(3, true)},
        {0x01, Rgba(255, 0, 0, 128)}, {0x05, Vertex(10.5f, 10.25f, 0)}, {0x01, Rgba(0, 255, 0, 64)},
        {0x05, Vertex(300.0f, 40.0f, 0)}, {0x01, Rgba(0, 0, 255, 255)}, {0x05, Vertex(120.0f, 300.5f, 0)}}},
      {"flat triangle with blending",
       {{0x42, Alpha(0, 1, 0, 1)}, {0x00, Prim(3, false, false, false, true)}, {0x01, Rgba(10, 200, 30, 100)},
        {0x05, Vertex(50.0f, 20.0f, 0)}, {0x01, Rgba(90, 90, 90, 20)}, {0x05, Vertex(400.0f, 200.0f, 0)},
        {0x01, Rgba(250, 10, 120, 90)}, {0x05, Vertex(80.0f, 250.0f, 0)}}},
      {"textured sprite, 8-bit CLUT texture, UV",
       {{0x06, kTex8}, {0x14, 0}, {0x08, 0}, {0x3B, 0x0000008000000000ull},
        {0x00, Prim(6, false, true, false, false, true)},
        {0x01, Rgba(128, 128, 128, 128)}, {0x03, 8 | 8ull << 16}, {0x05, Vertex(200.0f, 100.0f, 0)},
        {0x03, (64 * 16 + 8) | (64ull * 16 + 8) << 16}, {0x05, Vertex(264.0f, 164.0f, 0)}}},
      {"bilinear perspective triangle, CT32 texture, repeat",
       {{0x06, kTex32}, {0x14, 1 << 5 | 1 << 6}, {0x00, Prim(3, true, true)},
        {0x02, 0x3F000000ull | 0x3E800000ull << 32},
        {0x01, RgbaQ(128, 128, 128, 128, 0x3F800000)}, {0x05, Vertex(5.0f, 300.0f, 0)},
        {0x02, 0x40400000ull | 0x3F000000ull << 32}, {0x01, RgbaQ(200, 100, 128, 128, 0x40000000)},
        {0x05, Vertex(600.0f, 310.0f, 0)}, {0x02, 0x3F800000ull | 0x40000000ull << 32},
        {0x01, RgbaQ(128, 255, 0, 128, 0x3FC00000)}, {0x05, Vertex(320.0f, 440.0f, 0)}}},
      {"alpha test, fog and region clamp",
       {{0x14, 0}, {0x08, 2 | 2 << 2 | 4ull << 4 | 40ull << 14 | 3ull << 24 | 20ull << 34},
        {0x47, TestReg(1, 5, 0x40, 1, 0, 0, 0, 0)}, {0x3D, 0x204060}, {0x00, Prim(6, false, true, true, false, true)},
        {0x01, Rgba(128, 128, 128, 128)}, {0x0A, 0x60ull << 56}, {0x03, 0}, {0x05, Vertex(400.0f, 10.0f, 0)},
        {0x03, (60 * 16) | (40ull * 16) << 16}, {0x0A, 0x60ull << 56}, {0x05, Vertex(460.0f, 50.0f, 0)}}},
      {"depth-tested triangles into a Z24 buffer",
       {{0x47, TestReg(0, 0, 0, 0, 0, 0, 1, 2)}, {0x4E, 0xE0 | 1ull << 24}, {0x00, Prim(3, true)},
        {0x01, Rgba(255, 255, 0, 128)}, {0x05, Vertex(100.0f, 100.0f, 0x800000)},
        {0x05, Vertex(500.0f, 120.0f, 0x800000)},
        {0x05, Vertex(300.0f, 400.0f, 0x800000)}, {0x01, Rgba(0, 255, 255, 128)},
        {0x05, Vertex(150.0f, 50.0f, 0x400000)},
        {0x05, Vertex(550.0f, 300.0f, 0xC00000)}, {0x05, Vertex(120.0f, 350.0f, 0xA00000)}}},
      {"masked writes and destination alpha test",
       {{0x4C, Frame(0, 10, 0, 0x00FF00FF)}, {0x47, TestReg(0, 0, 0, 0, 1, 1, 0, 0)}, {0x00, Prim(6)},
        {0x01, Rgba(1, 2, 3, 4)}, {0x05, Vertex(0.0f, 0.0f, 0)}, {0x05, Vertex(640.0f, 448.0f, 0)}}},
      {"a 16-bit target",
       {{0x4C, Frame(0x90, 5, gs::kPsmCt16)}, {0x40, Scissor(0, 319, 0, 511)}, {0x47, 0},
        {0x42, Alpha(0, 1, 2, 1, 0x50)},
        {0x00, Prim(3, true, false, false, true)}, {0x01, Rgba(255, 128, 7, 255)}, {0x05, Vertex(3.0f, 5.0f, 0)},
        {0x01, Rgba(13, 250, 77, 0)}, {0x05, Vertex(310.0f, 90.0f, 0)}, {0x01, Rgba(100, 0, 200, 128)},
        {0x05, Vertex(60.0f, 500.0f, 0)}}},
      {"a 24-bit target, textured from a 16-bit texture",
       {{0x4C, Frame(0xC0, 4, gs::kPsmCt24)}, {0x40, Scissor(0, 255, 0, 255)}, {0x06, kTex16},
        {0x3B, 0x000000FF00000040ull}, {0x00, Prim(6, false, true, false, false, true)},
        {0x01, Rgba(128, 128, 128, 128)},
        {0x03, 0}, {0x05, Vertex(0.0f, 0.0f, 0)}, {0x03, (64 * 16) | (64ull * 16) << 16},
        {0x05, Vertex(256.0f, 256.0f, 0)}}},
      {"the first target sampled as a texture",
       {{0x4C, Frame(0xC0, 4, gs::kPsmCt24)},
        {0x06, 0 | 10ull << 14 | u64{gs::kPsmCt32} << 20 | 8ull << 26 | 8ull << 30},
        {0x00, Prim(6, false, true, false, false, true)}, {0x03, 100 * 16 | (50ull * 16) << 16},
        {0x05, Vertex(10.0f, 10.0f, 0)}, {0x03, 228 * 16 | (178ull * 16) << 16}, {0x05, Vertex(138.0f, 138.0f, 0)}}},
  };
  // clang-format on
  for (const Step& step : steps) {
    // A zero XYOFFSET makes the vertex coordinates window coordinates. Other registers carry over
    // from step to step, such as the frame set by the first one, so the steps cannot be reordered
    // freely.
    Regs({{0x18, 0}});
    // The pairs are written one at a time in list order, since a vertex write takes the colour and
    // texture coordinate that stand at that moment.
    for (const auto& [reg, value] : step.regs) Regs({{reg, value}});
  }
  ExpectSamePixels(r, 0, 10, gs::kPsmCt32, 448, "the CT32 target");
  ExpectSamePixels(r, 0x90, 5, gs::kPsmCt16, 512, "the 16-bit target");
  ExpectSamePixels(r, 0xC0, 4, gs::kPsmCt24, 256, "the 24-bit target");
  std::vector<u32> z;
  // 512 rows is the height cap the bridge uses for depth; the 448 rows of the scissor are what
  // gets compared.
  ASSERT_TRUE(r.ReadDepth(0xE0, 640, 512, &z));
  u32 wrong = 0;
  for (u32 y = 0; y < 448; ++y) {
    for (u32 x = 0; x < 640; ++x) wrong += z[y * 640 + x] != G().memory.Read(0xE0 * 32, 10, x, y, gs::kPsmZ24);
  }
  EXPECT_EQ(wrong, 0u);
  // Ten steps, of which the depth step holds two triangles. A sprite is sent as two triangles but
  // in a single draw.
  EXPECT_EQ(r.Draws(), 11u);
}

TEST(CpuReference, ADrawOfFewerThanThreeVerticesDrawsNothingAndScaleStaysInRange) {
  CpuReferenceRenderer r;
  GsDrawState s{};
  const GsVertex v[2] = {};
  r.DrawTriangles(s, v, 2);
  // The short draw must stop before it makes a target, not just leave one empty.
  EXPECT_FALSE(r.HasTarget(0, 1, 0));
  r.SetScale(0);
  EXPECT_EQ(r.Scale(), 1u);
  r.SetScale(9);
  EXPECT_EQ(r.Scale(), 8u);
  // A scale change drops every target; the scaled read-out repeats each pixel.
  r.TargetFromMemory(0, 1, 0, 64, 32);
  r.SetScale(2);
  EXPECT_FALSE(r.HasTarget(0, 1, 0));
  r.TargetFromMemory(0, 1, 0, 64, 32);
  std::vector<u32> full;
  u32 w = 0, h = 0;
  ASSERT_TRUE(r.ReadTargetFull(0, 1, 0, &full, &w, &h));
  // The scale of 2 turns 64 x 32 into 128 x 64.
  EXPECT_EQ(w, 128u);
  EXPECT_EQ(h, 64u);
  // The image is an opaque number that DisplayTarget fills in and ReadImage accepts.
  u64 image = 0;
  i32 layout = 0;
  ASSERT_TRUE(r.DisplayTarget(0, 1, 0, &image, &layout, &w, &h));
  EXPECT_EQ(w, 128u);
  std::vector<u32> shown;
  EXPECT_TRUE(r.ReadImage(image, &shown, &w, &h));
  EXPECT_EQ(r.UploadReplacement(1, 5, 4, 4, 1, nullptr, 0), false);
  EXPECT_EQ(r.UploadReplacement(1, 0, 0, 4, 1, nullptr, 0), false);
  // Neither of the refused uploads may leave an entry behind.
  EXPECT_FALSE(r.HasReplacement(1));
}

// ---- the recording renderer ----

TEST(RecordingRenderer, LogsEveryCallWithItsDataAsItWasAtTheCall) {
  RecordingRenderer rec(std::make_unique<CpuReferenceRenderer>());
  std::vector<u32> pixels(16, 0x11223344);
  rec.UploadTexture(5, pixels.data(), 4, 4);
  std::fill(pixels.begin(), pixels.end(), 0);  // the caller reuses its buffer
  GsDrawState s{};
  s.fbp = 3;
  GsVertex v[3] = {};
  // The corners are (0,0), (10,0) and (0,10). The first vertex's x is changed after the draws, so
  // the log can show 0 only if it copied the vertices.
  v[1].x = 10, v[2].y = 10, v[0].rgba = 0xFF0000FF;
  rec.DrawTriangles(s, v, 3);
  rec.DrawTrianglesAgain(s, v, 3);
  v[0].x = 99;
  std::vector<u8> blocks(2 * 256, 0xAB);
  // The buffer holds two blocks although the range names seven. The recorder has to cut the range
  // at the end of memory, or it would read past the vector.
  rec.MemoryWrite(16383, 16390, blocks.data());  // one block past the end is not copied
  std::vector<u32> clut(256, 7);
  ps2gpu::GsTextureDecode d;
  d.clut = clut.data();
  rec.TextureFromMemory(9, d);
  clut.assign(256, 0);
  EXPECT_TRUE(rec.CanLocalCopy());

  const auto calls = rec.Calls();
  // Six entries, because the CanLocalCopy question is logged too; Names(false) leaves it out and
  // returns five.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(rec.Names(false), (std::vector<std::string>{"UploadTexture", "DrawTriangles", "DrawTrianglesAgain",
                                                         "MemoryWrite", "TextureFromMemory"}));
  EXPECT_EQ(calls[0].args, (std::vector<u64>{5, 4, 4}));
  EXPECT_EQ(calls[0].words, std::vector<u32>(16, 0x11223344));
  EXPECT_EQ(std::memcmp(&calls[1].state, &s, sizeof s), 0);
  ASSERT_EQ(calls[1].vertices.size(), 3u);
  EXPECT_EQ(calls[1].vertices[0].x, 0.0f);
  EXPECT_EQ(calls[1].vertices[0].rgba, 0xFF0000FFu);
  // The arguments are logged as passed, with the end still 16390, while the bytes are cut to the
  // one block that exists.
  EXPECT_EQ(calls[3].args, (std::vector<u64>{16383, 16390}));
  EXPECT_EQ(calls[3].bytes.size(), 256u);
  // The logged request must not keep the caller's pointer, which may dangle by the time the log is
  // read. The table's contents are kept in words instead.
  EXPECT_EQ(calls[4].decode.clut, nullptr);
  EXPECT_EQ(calls[4].words, std::vector<u32>(256, 7));
  EXPECT_EQ(rec.Count(RecordingRenderer::Op::kDrawTrianglesAgain), 1u);
  // The calls reached the inner renderer: the twin draws made the target.
  EXPECT_TRUE(rec.HasTarget(3, 1, 0));
  // The cast is valid because the recorder was built around a CpuReferenceRenderer at the top of
  // the test.
  EXPECT_EQ(static_cast<CpuReferenceRenderer*>(rec.Inner())->Draws(), 2u);
}

TEST(RecordingRenderer, AloneItAnswersAsConfigured) {
  RecordingRenderer rec;
  EXPECT_EQ(rec.Scale(), 1u);
  rec.SetScale(12);
  // The recorder limits the scale itself here, as there is no inner renderer to do it.
  EXPECT_EQ(rec.Scale(), 8u);
  EXPECT_FALSE(rec.HasTarget(0, 1, 0));
  rec.answers.has_target = true;
  EXPECT_TRUE(rec.HasTarget(0, 1, 0));
  // Holds values beforehand so that the checks below can show a failed read leaves both the vector
  // and the size alone.
  std::vector<u32> out{1, 2};
  u32 w = 9, h = 9;
  EXPECT_FALSE(rec.ReadTarget(0, 1, 0, &out, &w, &h));
  EXPECT_EQ(out, (std::vector<u32>{1, 2}));
  EXPECT_EQ(w, 9u);
  EXPECT_EQ(std::string(RecordingRenderer::Name(RecordingRenderer::Op::kReadTargetFull)), "ReadTargetFull");
}

// ---- the fake display ----

TEST(FakeDisplay, RecordsPresentsDueTimesAndHeldPictures) {
  // Without a GPU there is no device whose images could be shown, so presenting fails and holding
  // returns -1 in place of a slot.
  testing::FakeDisplay none;
  EXPECT_EQ(none.SharedGpu(), nullptr);
  EXPECT_FALSE(none.PresentImage(1, 1, 64, 64));
  EXPECT_EQ(none.HoldImage(1, 1, 64, 64), -1);

  testing::FakeDisplay display(std::make_unique<testing::FakeGpu>());
  ASSERT_NE(display.SharedGpu(), nullptr);
  EXPECT_EQ(display.SharedGpu()->Describe(), "a fake GPU");
  // Set before the present, since the tag is recorded with the picture that follows it.
  display.SetPresentTag(42);
  EXPECT_TRUE(display.PresentImageAt(7, 1, 640, 448, 1000));
  const int held = display.HoldImage(8, 1, 640, 448);
  EXPECT_EQ(held, 0);
  // The due time is given when the held picture is shown, not when it is held. Holding adds
  // nothing to the log, so two entries are expected below.
  display.ShowHeld(held, 2000);
  display.holds = false;
  EXPECT_EQ(display.HoldImage(9, 1, 640, 448), -1);
  const std::vector<testing::FakeDisplay::Shown> shown = display.Images();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, testing::FakeDisplay::Shown::kImageAt);
  EXPECT_EQ(shown[0].image, 7u);
  EXPECT_EQ(shown[0].due, 1000u);
  EXPECT_EQ(shown[0].tag, 42u);
  EXPECT_EQ(shown[1].kind, testing::FakeDisplay::Shown::kHeld);
  EXPECT_EQ(shown[1].image, 8u);
  EXPECT_EQ(shown[1].due, 2000u);
  const u32 picture[4] = {1, 2, 3, 4};
  EXPECT_TRUE(display.Present(picture, 2, 2));
  u32 w = 0, h = 0;
  EXPECT_EQ(display.LastPicture(&w, &h), (std::vector<u32>{1, 2, 3, 4}));
  EXPECT_EQ(display.Pictures(), 1u);
  // Kept for its address alone; it must not be used as a device after the reset.
  ps2gpu::Gpu* before = display.SharedGpu();
  EXPECT_TRUE(display.ResetDevice());
  EXPECT_NE(display.SharedGpu(), before);
  display.resets_succeed = false;
  EXPECT_FALSE(display.ResetDevice());
  // The failed attempt counts as well as the one that succeeded.
  EXPECT_EQ(display.Resets(), 2);
  display.closed = true;
  EXPECT_FALSE(display.Pump());
  EXPECT_FALSE(display.Present(picture, 2, 2));
}

}  // namespace
}  // namespace zo2zori
