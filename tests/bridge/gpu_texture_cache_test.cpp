// The bridge's texture cache and the single-draw fast path on the recording renderer's calls: a
// second identical draw decodes nothing; same-byte re-uploads and alternating contents cost no
// decode; the 4097th texture and the 513th parked image evict the least recently used; the budget's
// 1 MiB floor; a CLUT row loaded on the GPU, TEXA and the region clamp in the key; the content hash
// against xxhsum over the same bytes; a pack file bound once loaded; the texture dumps opened with
// PIL and their names read back, the BMP writer's sizes and refusals; the fast path's
// DrawTrianglesAgain and its fall-backs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "host/bridge/content_hash.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "host/bridge/texture_pack.h"
#include "host/bridge/texture_pack_images.h"
#include "tests/fixtures/fixture.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/bridge/texture_pack_kit.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

using testing::RecordingRenderer;
using testing::bridge_kit::Started;
using Op = RecordingRenderer::Op;
namespace dk = testing::draw_kit;

std::vector<u8> Bytes(u64 seed, size_t size) {
  std::mt19937_64 rng(seed);
  std::vector<u8> out(size);
  for (u8& b : out) b = static_cast<u8>(rng());
  return out;
}

// A fresh GS and bridge in primary mode; with_reference false: the recording renderer alone.
class Cache : public ::testing::Test {
 protected:
  explicit Cache(bool with_reference = true) : with_reference_(with_reference) {}
  void SetUp() override {
    testing::ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline", "gpu bridge", "gpu factories", "gpu targets",
                "texture pack", "settings", "timeline", "profile"});
    testing::OutputCapture quiet;
    started_ = std::make_unique<Started>(kGpuPrimary, false, with_reference_);
    ASSERT_TRUE(started_->ok) << started_->error;
  }
  void TearDown() override { started_.reset(); }

  bridge::Bridge& B() { return started_->B(); }
  RecordingRenderer& Rec() { return *started_->recording; }

  // The cache's id for a texture, as a single draw asks for it.
  u64 Look(u64 tex0, u64 texa = 0, u64 clamp = 0) {
    gs::Context c;
    c.tex0 = tex0;
    c.clamp = clamp;
    return bridge::CachedTexture(B(), c, texa, 1u << ((tex0 >> 26) & 15), 1u << ((tex0 >> 30) & 15), 1);
  }
  // An 8 x 8 PSMCT32 texture at tbp, its 256 bytes given.
  static u64 Small(u32 tbp) { return dk::Tex0(tbp, 1, gs::kPsmCt32, 3, 3); }
  void Fill(u32 tbp, const std::vector<u8>& bytes) {
    testing::bridge_kit::Upload(tbp, 1, gs::kPsmCt32, 0, 0, 8, 8, bytes);
  }
  // The ids ReleaseTexture was called with.
  std::vector<u64> Released() {
    std::vector<u64> out;
    for (const RecordingRenderer::Call& c : Rec().Calls()) {
      if (c.op == Op::kReleaseTexture) out.push_back(c.args[0]);
    }
    return out;
  }

  bool with_reference_;
  std::unique_ptr<Started> started_;
};

class CacheAlone : public Cache {
 protected:
  CacheAlone() : Cache(false) {}
};

// ---- through the GS: draws ----

// A CT32 frame at page 0, 128 x 64, no tests, depth writes masked.
void Canvas(u32 fbp = 0, u32 fbmsk = 0) {
  dk::Regs({{0x4C, dk::Frame(fbp, 2, gs::kPsmCt32, fbmsk)},
            {0x40, dk::Scissor(0, 127, 0, 63)},
            {0x18, 0},
            {0x47, 0},
            {0x4E, 1ull << 32}});
}
void TexturedSprite() {
  dk::Regs({{0x00, dk::Prim(6, false, true, false, false, true)},
            {0x01, dk::Rgba(128, 128, 128, 128)},
            {0x03, 0},
            {0x05, dk::Xyz(0, 0)},
            {0x03, 32 * 16 | u64{32 * 16} << 16},
            {0x05, dk::Xyz(32, 32)}});
}

TEST_F(Cache, ASecondIdenticalDrawDecodesNothing) {
  Canvas();
  testing::bridge_kit::Upload(0x1000, 1, gs::kPsmCt32, 0, 0, 32, 32, Bytes(1, 32 * 32 * 4));
  dk::G().WriteRegister(0x06, dk::Tex0(0x1000, 1, gs::kPsmCt32, 5, 5));
  TexturedSprite();
  dk::Sprite(40, 0, 60, 20, dk::Rgba(10, 20, 30, 255));  // something else between: the slow path again
  TexturedSprite();
  EXPECT_EQ(Rec().Count(Op::kTextureFromMemory), 1u);
  EXPECT_EQ(Rec().Count(Op::kDrawTriangles), 3u);
  EXPECT_EQ(B().decodes, 1u);
  EXPECT_EQ(B().unchanged_textures, 0u);  // current: GS memory not even hashed
}

// ---- the cache's own calls ----

TEST_F(Cache, ASameByteReUploadIsUnchangedAndDecodesNothing) {
  const std::vector<u8> a = Bytes(2, 256);
  Fill(0x800, a);
  const u64 id = Look(Small(0x800));
  Fill(0x800, a);
  EXPECT_FALSE(B().texture_index.begin()->second.current);  // the upload invalidated it
  EXPECT_EQ(Look(Small(0x800)), id);
  EXPECT_EQ(B().unchanged_textures, 1u);
  EXPECT_EQ(B().decodes, 1u);
  EXPECT_EQ(Rec().Count(Op::kTextureFromMemory), 1u);
}

TEST_F(Cache, AlternatingContentsComeBackFromTheParkedImages) {
  const std::vector<u8> a = Bytes(3, 256), b = Bytes(4, 256);
  Fill(0x800, a);
  const u64 id_a = Look(Small(0x800));
  Fill(0x800, b);
  const u64 id_b = Look(Small(0x800));
  EXPECT_NE(id_a, id_b);
  for (int round = 0; round < 3; ++round) {
    Fill(0x800, a);
    EXPECT_EQ(Look(Small(0x800)), id_a);
    Fill(0x800, b);
    EXPECT_EQ(Look(Small(0x800)), id_b);
  }
  EXPECT_EQ(Rec().Count(Op::kTextureFromMemory), 2u);
  EXPECT_EQ(B().decodes, 2u);
  EXPECT_EQ(B().unchanged_textures, 6u);
  EXPECT_EQ(B().parked.size(), 1u);
  EXPECT_TRUE(Released().empty());
  EXPECT_EQ(B().parked_bytes + B().texture_bytes, 2u * 256);
}

TEST_F(CacheAlone, TheTextureAfterTheFourThousandNinetySixthEvictsTheLeastRecentlyUsed) {
  std::vector<u64> ids;
  for (u32 i = 0; i < 4096; ++i) ids.push_back(Look(Small(i)));
  EXPECT_EQ(B().texture_index.size(), 4096u);
  EXPECT_EQ(Look(Small(0)), ids[0]);  // now the most recently used
  EXPECT_TRUE(Released().empty());
  Look(Small(4096));
  EXPECT_EQ(B().texture_index.size(), 4096u);
  EXPECT_EQ(Released(), std::vector<u64>{ids[1]});
  EXPECT_EQ(B().texture_bytes, 4096u * 256);
  // Texture 1 is gone (a new record and a decode); texture 0 is still there.
  const u64 decodes = Rec().Count(Op::kTextureFromMemory);
  EXPECT_EQ(Look(Small(0)), ids[0]);
  EXPECT_EQ(Rec().Count(Op::kTextureFromMemory), decodes);
  EXPECT_NE(Look(Small(1)), ids[1]);
  EXPECT_EQ(Rec().Count(Op::kTextureFromMemory), decodes + 1);
}

TEST_F(CacheAlone, The513thParkedImageEvictsTheOldest) {
  std::vector<u64> ids;
  for (u32 i = 0; i <= 513; ++i) {
    Fill(0x800, Bytes(100 + i, 256));
    ids.push_back(Look(Small(0x800)));
  }
  // 513 images parked, one at a time: the first went when the 513th came.
  EXPECT_EQ(B().parked.size(), 512u);
  EXPECT_EQ(B().parked_lru.size(), 512u);
  EXPECT_EQ(Released(), std::vector<u64>{ids[0]});
  EXPECT_EQ(B().parked.at(B().parked_lru.back()).id, ids[1]);
  EXPECT_EQ(B().parked.at(B().parked_lru.front()).id, ids[512]);
  EXPECT_EQ(B().parked_bytes, 512u * 256);
  EXPECT_EQ(Rec().Count(Op::kTextureFromMemory), 514u);
}

TEST_F(CacheAlone, TheBudgetIsNeverBelowOneMebibyte) {
  Rec().answers.texture_budget = 4096;
  testing::OutputCapture err;
  // Four 256 x 256 PSMCT32 textures fill 1 MiB exactly; the fifth evicts the oldest.
  std::vector<u64> ids;
  for (u32 i = 0; i < 5; ++i) ids.push_back(Look(dk::Tex0(i * 0x400, 4, gs::kPsmCt32, 8, 8)));
  EXPECT_EQ(B().texture_budget, 0x100000u);
  EXPECT_EQ(err.Text(), "[gpu] textures kept on the GPU: up to 1 MB\n");
  EXPECT_EQ(Released(), std::vector<u64>{ids[0]});
  EXPECT_EQ(B().texture_index.size(), 4u);
  EXPECT_EQ(B().texture_bytes, 0x100000u);
  // A texture larger than the whole budget is still returned, and evicts all the others.
  const u64 big = Look(dk::Tex0(0x2000, 8, gs::kPsmCt32, 9, 9));
  EXPECT_NE(big, 0u);
  EXPECT_EQ(B().texture_index.size(), 1u);
}

TEST_F(Cache, AClutRowLoadedOnTheGpuChangesTheKey) {
  gs::Gs& g = gs::TheGs();
  // CLUT memory the mirror holds newer: PSMT4 CSA 5 loads its row on the GPU.
  const std::vector<u8> mirror = Bytes(5, 8 * 256);
  started_->reference->MemoryWrite(0x100, 0x108, mirror.data());
  for (u32 k = 0x100; k < 0x108; ++k) B().block_state[k] = 2;
  const u64 t4 = dk::Tex0(0x800, 1, gs::kPsmT4, 3, 3) | 0x100ull << 37 | u64{gs::kPsmCt16} << 51 | 5ull << 56;
  const u64 t4_row6 = (t4 & ~(31ull << 56)) | 6ull << 56;
  const u64 before5 = bridge::ClutHash(B(), gs::kPsmT4, 5), before6 = bridge::ClutHash(B(), gs::kPsmT4, 6);
  const u64 before8 = bridge::ClutHash(B(), gs::kPsmT8, 0);
  const u64 id = Look(t4);
  g.WriteRegister(0x06, t4 | 1ull << 61);
  ASSERT_EQ(Rec().Count(Op::kClutFromMemory), 1u);
  const u64 after5 = bridge::ClutHash(B(), gs::kPsmT4, 5);
  EXPECT_NE(after5, before5);
  EXPECT_EQ(bridge::ClutHash(B(), gs::kPsmT4, 6), before6);  // a row still on the CPU side
  EXPECT_NE(bridge::ClutHash(B(), gs::kPsmT8, 0), before8);  // all 16 rows, 5 among them
  // Another load of the same row is another key again, whatever its colours.
  g.WriteRegister(0x06, t4 | 1ull << 61);
  ASSERT_EQ(Rec().Count(Op::kClutFromMemory), 2u);
  EXPECT_NE(bridge::ClutHash(B(), gs::kPsmT4, 5), after5);
  // The texture under the new key is a record of its own, decoded from the GPU's memory (the
  // renderer holds the row).
  const u64 decodes = Rec().Count(Op::kTextureFromMemory);
  EXPECT_NE(Look(t4), id);
  EXPECT_EQ(B().texture_index.size(), 2u);
  EXPECT_EQ(Rec().Count(Op::kTextureFromMemory), decodes + 1);
  EXPECT_EQ(B().decodes, 1u);  // the first only: the second came from the GPU side
  Look(t4_row6);
  EXPECT_EQ(B().texture_index.size(), 3u);
}

TEST_F(Cache, TexaSplitsTheKeyAndClampOnlyInRegionModes) {
  const u64 tex0 = dk::Tex0(0x800, 1, gs::kPsmCt16, 3, 3);
  struct Row {
    u64 texa;
    u64 clamp;
    bool new_record;
  };
  // clang-format off
  const Row rows[] = {
      {0x80ull << 32, 0, true},
      {0x40ull << 32, 0, true},                           // TA1 differs
      {0x40ull << 32 | 1u << 15, 0, true},                // AEM
      {0x80ull << 32, 1 | 1 << 2, false},                 // CLAMP, clamp modes: not in the key
      {0x80ull << 32, 3u << 4 | 5ull << 14, false},       // REPEAT with MINU/MAXU set
      {0x80ull << 32, 2 | 3u << 4 | 5ull << 14, true},    // REGION_CLAMP in U
      {0x80ull << 32, 2 | 4u << 4 | 5ull << 14, true},    // another region
      {0x80ull << 32, 3 << 2 | 1ull << 24, true},         // REGION_REPEAT in V
      {0x80ull << 32, 3 << 2 | 1ull << 24, false},        // the same again
  };
  // clang-format on
  u64 records = 0;
  for (const Row& r : rows) {
    Look(tex0, r.texa, r.clamp);
    records += r.new_record;
    EXPECT_EQ(B().texture_index.size(), records) << std::hex << r.texa << " " << r.clamp;
  }
}

// ---- the content hash ----

TEST_F(Cache, TheContentHashIsXxhsumsOverTheSameBlocks) {
  const std::string xxhsum = testing::RequireTool("xxhsum", "xxhash");
  if (xxhsum.empty()) return;
  const std::filesystem::path folder = testing::FreshTestFolder("content_hash");
  auto reference = [&](const u8* data, size_t size) {
    const std::filesystem::path file = folder / "blocks.bin";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    int status = 0;
    const std::string out = testing::CommandOutput(xxhsum + " -H3 " + file.string() + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    // "XXH3 (file) = <16 hex digits>"
    const size_t at = out.rfind("= ");
    return at == std::string::npos ? ~0ull : std::strtoull(out.c_str() + at + 2, nullptr, 16);
  };
  // A 64 x 64 PSMCT32 texture of random bytes: the record's hash over its whole block range.
  testing::bridge_kit::Upload(0x1200, 1, gs::kPsmCt32, 0, 0, 64, 64, Bytes(6, 64 * 64 * 4));
  testing::bridge_kit::Upload(0x1200 + 0x40, 1, gs::kPsmCt32, 0, 0, 64, 32, Bytes(7, 64 * 32 * 4));
  Look(dk::Tex0(0x1200, 1, gs::kPsmCt32, 6, 6));
  const bridge::Cached& t = B().texture_index.begin()->second;
  ASSERT_LT(t.first_block, t.end_block);
  EXPECT_EQ(t.end_block - t.first_block, 64u + 32);  // 64 rows of one page width, and a page more
  const u8* m = gs::TheGs().memory.Data();
  EXPECT_EQ(t.content_hash, reference(m + t.first_block * 256ull, (t.end_block - t.first_block) * 256ull));
  // The last blocks of memory, and no bytes at all.
  EXPECT_EQ(ContentHash(m + 0x3F00 * 256ull, 0x100 * 256), reference(m + 0x3F00 * 256ull, 0x100 * 256));
  EXPECT_EQ(ContentHash(nullptr, 0), 0x2D06800538D394C2ull);
  EXPECT_EQ(reference(m, 0), 0x2D06800538D394C2ull);
  testing::RemoveTestFolder(folder);
}

// ---- texture packs ----

TEST_F(Cache, APackFileIsBoundOnceItsLoadIsDoneWithItsMaterial) {
  const std::filesystem::path folder = testing::FreshTestFolder("pack_bound");
  Fill(0x800, Bytes(11, 256));
  const u64 tex0 = Small(0x800);
  const texture_pack::Name name =
      texture_pack::NameOf(gs::TheGs().memory, tex0, 0, 0, gs::TheGs().clut_buffer->data());
  const std::string texels(16 * 16 * 4, '\x42');
  testing::pack_kit::WriteFile(folder / (name.Text() + ".dds"), testing::pack_kit::Dds(16, 16, 1, nullptr, 0, texels));
  testing::pack_kit::WriteFile(folder / (name.Text() + "_n.dds"),
                               testing::pack_kit::Dds(16, 16, 1, nullptr, 0, texels));
  ASSERT_EQ(texture_pack::Open(folder.string()), 1u);
  auto count = [&](Op op) {
    int n = 0;
    for (const RecordingRenderer::Call& c : Rec().Calls()) n += c.op == op;
    return n;
  };
  // The first lookup finds the file on its way: the game's texture is decoded meanwhile.
  const u64 id = Look(tex0);
  EXPECT_EQ(count(Op::kUseReplacement), 0);
  EXPECT_EQ(B().replaced_textures, 0u);
  texture_pack::testing::WaitForLoaders();
  EXPECT_EQ(Look(tex0), id);
  ASSERT_EQ(count(Op::kUseReplacement), 1);
  EXPECT_EQ(count(Op::kUploadReplacement), 2);  // the picture and its material
  EXPECT_EQ(count(Op::kUseMaterial), 1);
  EXPECT_EQ(B().replaced_textures, 1u);
  for (const RecordingRenderer::Call& c : Rec().Calls()) {
    if (c.op == Op::kUploadReplacement && c.args[0] == 1) {
      EXPECT_EQ(c.args[1], 0u);    // RGBA8
      EXPECT_EQ(c.args[4], 5u);    // 16 x 16 down to 1 x 1
      EXPECT_EQ(c.bytes.size(), (256u + 64 + 16 + 4 + 1) * 4);
    }
    if (c.op == Op::kUseReplacement) {
      EXPECT_EQ(c.args[0], id);
    }
  }
  // Current and bound: nothing more until the pack is switched off, which redoes the texture.
  EXPECT_EQ(Look(tex0), id);
  EXPECT_EQ(count(Op::kUseReplacement), 1);
  texture_pack::SetEnabled(false);
  Look(tex0);
  EXPECT_FALSE(B().texture_index.begin()->second.replaced);
  testing::RemoveTestFolder(folder);
}

// ---- the texture dumps ----

TEST_F(Cache, TextureDumpsOpenWithPilAndTheirStemsAreNames) {
  // Debian's own interpreter, which has Debian's python3-pil.
  const std::string python = ZO2ZORI_DEBIAN_PYTHON;
  ASSERT_FALSE(python.empty());
  const std::filesystem::path folder = testing::FreshTestFolder("texture_dump");
  setenv("ZO2ZORI_TEXTURE_DUMP", folder.c_str(), 1);
  gs::Gs& g = gs::TheGs();
  // A PSMCT32 texture, a PSMT8 one with its CLUT (loaded on the CPU side), and a region-clamped
  // PSMCT16 one; each looked up twice around a re-upload of other bytes.
  testing::bridge_kit::Upload(0x1000, 1, gs::kPsmCt32, 0, 0, 32, 16, Bytes(8, 32 * 16 * 4));
  testing::bridge_kit::Upload(0x1400, 2, gs::kPsmT8, 0, 0, 64, 32, Bytes(9, 64 * 32));
  testing::bridge_kit::Upload(0x3000, 1, gs::kPsmCt32, 0, 0, 16, 16, Bytes(10, 16 * 16 * 4));
  testing::bridge_kit::Upload(0x1800, 1, gs::kPsmCt16, 0, 0, 16, 16, Bytes(11, 16 * 16 * 2));
  const u64 ct32 = dk::Tex0(0x1000, 1, gs::kPsmCt32, 5, 4);
  const u64 t8 = dk::Tex0(0x1400, 2, gs::kPsmT8, 6, 5) | 0x3000ull << 37;
  const u64 ct16 = dk::Tex0(0x1800, 1, gs::kPsmCt16, 4, 4);
  const u64 region = 2 | 2 << 2 | 2u << 4 | 9ull << 14 | 1ull << 24 | 12ull << 34;
  g.WriteRegister(0x06, t8 | 1ull << 61);  // the CLUT load
  Look(ct32);
  gs::Context c;
  c.tex0 = t8;
  bridge::CachedTexture(B(), c, 0, 64, 32, 1);
  Look(ct16, 0x80ull << 32, region);
  testing::bridge_kit::Upload(0x1000, 1, gs::kPsmCt32, 0, 0, 32, 16, Bytes(12, 32 * 16 * 4));
  Look(ct32);
  Look(ct32);  // current: no new file
  unsetenv("ZO2ZORI_TEXTURE_DUMP");

  std::set<std::string> stems;
  std::string files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().extension(), ".bmp") << entry.path();
    const std::string stem = entry.path().stem().string();
    texture_pack::Name name;
    EXPECT_TRUE(texture_pack::ParseName(stem, &name)) << stem;
    EXPECT_EQ(name.Text(), stem);
    stems.insert(stem);
    files += " " + entry.path().string();
  }
  EXPECT_EQ(stems.size(), 4u);  // the CT32 texture's two contents, T8, CT16
  int status = 0;
  const std::string sizes = testing::CommandOutput(
      python + " -c \"import sys; from PIL import Image\nfor f in sorted(sys.argv[1:]):\n"
               " i = Image.open(f); i.load(); print(i.size[0], i.size[1])\"" + files + " 2>&1",
      &status);
  EXPECT_EQ(status, 0) << sizes;
  std::multiset<std::string> lines;
  for (size_t at = 0, end; (end = sizes.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.insert(sizes.substr(at, end - at));
  }
  EXPECT_EQ(lines, (std::multiset<std::string>{"32 16", "32 16", "64 32", "16 16"})) << sizes;
  testing::RemoveTestFolder(folder);
}

TEST(TextureDumpFiles, TheBmpWriterSizesAndRefusals) {
  const std::filesystem::path folder = testing::FreshTestFolder("bmp_writer");
  const std::vector<u32> pixels = {0x11223344u, 0x55667788u, 0x99AABBCCu, 0u, 1u, 2u, 3u, 4u};
  // 3 x 2 taken 4 apart: 54 bytes of headers and 24 of pixels.
  const std::string path = (folder / "three.bmp").string();
  EXPECT_TRUE(bridge::WriteBmp(path, pixels, 4, 3, 2, true));
  EXPECT_EQ(std::filesystem::file_size(path), 78u);
  testing::OutputCapture err;
  EXPECT_FALSE(bridge::WriteBmp((folder / "no" / "such.bmp").string(), pixels, 4, 3, 2, true));
  EXPECT_FALSE(bridge::WriteBmp((folder / "short.bmp").string(), pixels, 4, 3, 3, true));  // too few pixels
  const std::string text = err.Text();
  EXPECT_NE(text.find("such.bmp"), std::string::npos) << text;
  EXPECT_NE(text.find("short.bmp"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_FALSE(std::filesystem::exists(folder / "short.bmp"));
  testing::RemoveTestFolder(folder);
}

// ---- the fast path ----

std::vector<Op> DrawOps(const RecordingRenderer& r) {
  std::vector<Op> out;
  for (const RecordingRenderer::Call& c : r.Calls()) {
    if (c.op == Op::kDrawTriangles || c.op == Op::kDrawTrianglesAgain) out.push_back(c.op);
  }
  return out;
}

TEST_F(Cache, TheFastPath) {
  Canvas();
  const u64 colour = dk::Rgba(10, 20, 30, 255);
  dk::Sprite(0, 0, 20, 20, colour);
  dk::Sprite(0, 0, 20, 20, colour);
  EXPECT_EQ(DrawOps(Rec()), (std::vector<Op>{Op::kDrawTriangles, Op::kDrawTrianglesAgain}));
  // Any change of the targets or the block state: the slow path.
  ++bridge::g_mutations;
  dk::Sprite(0, 0, 20, 20, colour);
  EXPECT_EQ(DrawOps(Rec()).back(), Op::kDrawTriangles);
  // A register the draw reads, changed and changed back: the slow path, then the fast one.
  dk::G().WriteRegister(0x42, dk::Alpha(0, 1, 0, 1));
  dk::Sprite(0, 0, 20, 20, colour);
  dk::G().WriteRegister(0x42, 0);
  dk::Sprite(0, 0, 20, 20, colour);
  dk::Sprite(0, 0, 20, 20, colour);
  const std::vector<Op> ops = DrawOps(Rec());
  ASSERT_EQ(ops.size(), 6u);
  EXPECT_EQ(ops[3], Op::kDrawTriangles);
  EXPECT_EQ(ops[4], Op::kDrawTriangles);
  EXPECT_EQ(ops[5], Op::kDrawTrianglesAgain);
  // Another size under the same state: again, with its own vertices.
  dk::Sprite(0, 0, 10, 10, colour);
  const RecordingRenderer::Call last = Rec().Calls().back();
  EXPECT_EQ(last.op, Op::kDrawTrianglesAgain);
  ASSERT_EQ(last.vertices.size(), 6u);
  EXPECT_EQ(last.vertices[4].x, 10.0f);
}

TEST_F(Cache, AFrameMaskOverEveryBitDrawsNothingIntoTheTarget) {
  Canvas(8, 0xFFFFFFFFu);
  const u64 colour = dk::Rgba(10, 20, 30, 255);
  dk::Sprite(0, 0, 64, 32, colour);
  dk::Sprite(0, 0, 64, 32, colour);  // the fast path too
  ASSERT_EQ(B().targets.count(bridge::Bridge::Key{8, 2, gs::kPsmCt32, false}), 1u);
  const bridge::Owned& t = B().targets.at(bridge::Bridge::Key{8, 2, gs::kPsmCt32, false});
  EXPECT_FALSE(t.gpu_newer);
  EXPECT_EQ(t.drawn_rows, 0u);
  EXPECT_EQ(t.drawn_end, t.first_block);
  for (u32 k = 8 * 32; k < 16 * 32; ++k) ASSERT_EQ(B().block_state[k], 0) << k;
}

// ---- the channel shuffle ----

// A PSMCT16 view over a PSMCT32 target at page 0 drawn with a PSMZ16 texture over a PSMZ32
// depth buffer at page 32: one ChannelShuffle pass, or the ordinary way when the renderer cannot.
class Shuffles : public CacheAlone {
 protected:
  void SetUp() override {
    CacheAlone::SetUp();
    bridge::Use(B(), 0, 2, gs::kPsmCt32, false, 128, 512, 64, true);
    bridge::Use(B(), 32, 2, gs::kPsmZ32, true, 128, 512, 64, true);
    Rec().Clear();
  }
  void Draw(u32 fbmsk, u32 u0 = 8) {
    dk::Regs({{0x4C, dk::Frame(0, 2, gs::kPsmCt16, fbmsk)},
              {0x40, dk::Scissor(0, 127, 0, 47)},
              {0x18, 0},
              {0x47, 0},
              {0x4E, 1ull << 32},
              {0x14, 0},
              {0x06, dk::Tex0(32 * 32, 2, gs::kPsmZ16, 7, 6, 1, 1)},
              {0x00, dk::Prim(6, false, true, false, false, true)},
              {0x03, u0 | 8u << 16},
              {0x05, dk::Xyz(0, 0)},
              {0x03, (u0 + 64 * 16) | u64{8 + 64 * 16} << 16},
              {0x05, dk::Xyz(64, 64)}});
  }
  std::vector<ps2gpu::GsShuffle> Passes() {
    std::vector<ps2gpu::GsShuffle> out;
    for (const RecordingRenderer::Call& c : Rec().Calls()) {
      if (c.op == Op::kChannelShuffle) out.push_back(c.shuffle);
    }
    return out;
  }
};

TEST_F(Shuffles, AShuffleIsOnePass) {
  Rec().answers.can_shuffle = true;
  Draw(0x00FF0000u);  // blue kept
  const std::vector<ps2gpu::GsShuffle> passes = Passes();
  ASSERT_EQ(passes.size(), 1u);
  const ps2gpu::GsShuffle& p = passes[0];
  EXPECT_EQ(p.dst_fbp, 0u);
  EXPECT_EQ(p.view_fbp, 0u);
  EXPECT_EQ(p.dst_view, u32{gs::kPsmCt16});
  EXPECT_EQ(p.src_bp, 32u * 32);
  EXPECT_EQ(p.src_view, u32{gs::kPsmZ16});
  EXPECT_EQ(p.zbp, 32u);
  EXPECT_EQ(std::vector<i32>({p.qx0, p.qy0, p.qx1, p.qy1, p.du, p.dv}), std::vector<i32>({0, 0, 64, 48, 0, 0}));
  EXPECT_EQ(p.write16, (0x7FFFu & ~(0x1Fu << 10)) | 0x8000u);
  EXPECT_EQ(Rec().Count(Op::kDrawTriangles), 0u);
  EXPECT_TRUE(B().targets.at(bridge::Bridge::Key{0, 2, gs::kPsmCt32, false}).gpu_newer);
}

TEST_F(Shuffles, AMaskOverEveryBitDrawsNothingAndTheRestGoTheOrdinaryWay) {
  Rec().answers.can_shuffle = true;
  Draw(0xFFFFFFFFu);
  EXPECT_TRUE(Passes().empty());
  EXPECT_EQ(Rec().Count(Op::kDrawTriangles), 0u);
  Draw(0, 0);  // U off the texel centres
  EXPECT_TRUE(Passes().empty());
  EXPECT_EQ(Rec().Count(Op::kDrawTriangles), 1u);
  Rec().answers.can_shuffle = false;
  ++bridge::g_mutations;  // not the fast path
  Draw(0);
  EXPECT_TRUE(Passes().empty());
  EXPECT_EQ(Rec().Count(Op::kDrawTriangles), 2u);
}

}  // namespace
}  // namespace zo2zori
