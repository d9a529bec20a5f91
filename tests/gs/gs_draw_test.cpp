// The rasteriser: what each primitive covers and which vertex gives its attributes, the job list
// and when queued jobs are drawn first (a texture that queued jobs draw into, a job that reads its
// own frame, a job that draws into a queued job's texture), the row pool's threshold, its bands
// run once each inside their batch and its results against one band, and the read-outs beside it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/gs/gs_draw.h"
#include "tests/gs/draw_kit.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

using namespace testing::draw_kit;

// The pixels of a 64 x 64 CT32 frame at page 0 that differ from 0, as (x, y).
std::set<std::pair<u32, u32>> Drawn(u32 w = 64, u32 h = 64) {
  G().FinishJobs();
  std::set<std::pair<u32, u32>> out;
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      if (G().memory.Read(0, 1, x, y, 0) != 0) out.insert({x, y});
    }
  }
  return out;
}

std::set<std::pair<u32, u32>> Rect(u32 x0, u32 x1, u32 y0, u32 y1) {
  std::set<std::pair<u32, u32>> out;
  for (u32 y = y0; y <= y1; ++y) {
    for (u32 x = x0; x <= x1; ++x) out.insert({x, y});
  }
  return out;
}

TEST(GsRaster, SpritesCoverFromTheCeilingOfOneEdgeToBeforeTheOther) {
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
    std::set<std::pair<u32, u32>> covered;
  };
  const Case cases[] = {
      {"whole pixels", 0, 0, 16, 16, Rect(0, 15, 0, 15)},
      {"half pixels", 0.5f, 0.5f, 16.5f, 16.5f, Rect(1, 16, 1, 16)},
      {"corners given the other way round", 16, 16, 0, 0, Rect(0, 15, 0, 15)},
      {"clipped by the scissor (0-39 x 0-29)", 30, 20, 50, 50, Rect(30, 39, 20, 29)},
      {"no width", 5, 5, 5, 9, {}},
  };
  for (const Case& c : cases) {
    testing::ResetRuntime();
    Canvas(1, 40, 30);
    Sprite(c.x0, c.y0, c.x1, c.y1, Rgba(9, 9, 9, 9));
    EXPECT_EQ(Drawn(), c.covered) << c.what;
  }
}

TEST(GsRaster, AttributesComeFromTheVertexThePrimitiveNames) {
  Canvas(1, 64, 64);
  // A flat triangle takes the last vertex's colour.
  Regs({{0x00, Prim(3)}, {0x01, Rgba(1, 2, 3, 4)}, {0x05, Xyz(0, 0)}, {0x01, Rgba(5, 6, 7, 8)}, {0x05, Xyz(20, 0)},
        {0x01, Rgba(9, 10, 11, 12)}, {0x05, Xyz(0, 20)}});
  EXPECT_EQ(Pixel(2, 2), 0x0C0B0A09u);
  // A sprite takes colour, depth and fog from its second vertex.
  Regs({{0x4E, 8}, {0x47, 1u << 16 | 1u << 17}, {0x3D, 0x00FF00}});  // Z32 depth at page 8, ALWAYS
  Regs({{0x00, Prim(6, false, false, true)},
        {0x01, Rgba(1, 1, 1, 1)},
        {0x04, 30 * 16 | (30 * 16) << 16 | 5ull << 32 | 10ull << 56},
        {0x01, Rgba(200, 100, 50, 7)},
        {0x04, 40 * 16 | (40 * 16) << 16 | 1234ull << 32 | 128ull << 56}});
  // Fog 128 of 255 keeps half the colour and mixes in the fog colour's green.
  const u32 r = (200 * 128 + 0 * 127) >> 8, g = (100 * 128 + 255 * 127) >> 8, b = (50 * 128) >> 8;
  EXPECT_EQ(Pixel(35, 35), r | g << 8 | b << 16 | 7u << 24);
  EXPECT_EQ(G().memory.Read(256, 1, 35, 35, 48), 1234u);
}

TEST(GsRaster, ZeroAreaStripsAndFans) {
  Canvas(1, 64, 64);
  Regs({{0x01, Rgba(255, 0, 0, 0)}, {0x00, Prim(3)}, {0x05, Xyz(0, 0)}, {0x05, Xyz(10, 10)}, {0x05, Xyz(20, 20)}});
  EXPECT_TRUE(Drawn().empty()) << "three vertices on a line";
  EXPECT_EQ(G().draws, 1u);
  // A strip of five vertices draws three triangles; together they cover the strip's rectangle.
  Regs({{0x00, Prim(4)},
        {0x05, Xyz(0, 0)},
        {0x05, Xyz(0, 8)},
        {0x05, Xyz(8, 0)},
        {0x05, Xyz(8, 8)},
        {0x05, Xyz(16, 0)}});
  EXPECT_EQ(G().draws, 4u);
  const auto strip = Drawn();
  EXPECT_TRUE(strip.count({1, 1}) && strip.count({7, 6}) && strip.count({9, 1}));
  // A fan keeps its first vertex: four triangles around (40, 40) fill a diamond's inside.
  testing::ResetRuntime();
  Canvas(1, 64, 64);
  Regs({{0x01, Rgba(255, 0, 0, 0)}, {0x00, Prim(5)}, {0x05, Xyz(40, 40)}, {0x05, Xyz(50, 40)}, {0x05, Xyz(40, 50)},
        {0x05, Xyz(30, 40)}, {0x05, Xyz(40, 30)}, {0x05, Xyz(50, 40)}});
  EXPECT_EQ(G().draws, 4u);
  const auto fan = Drawn();
  for (auto p : {std::pair<u32, u32>{44, 44}, {36, 44}, {36, 36}, {44, 36}}) EXPECT_TRUE(fan.count(p));
  EXPECT_FALSE(fan.count({40, 51}));
}

TEST(GsRaster, LinesSampleTheirLongerSide) {
  Canvas(1, 64, 64);
  Regs({{0x01, Rgba(1, 1, 1, 1)}, {0x00, Prim(1)}, {0x05, Xyz(2, 3)}, {0x05, Xyz(9, 5)}});
  // Eight samples at t = j / 7: x = 2..9 and y = round(3 + 2 t).
  std::set<std::pair<u32, u32>> line;
  for (int j = 0; j <= 7; ++j) line.insert({2 + j, static_cast<u32>(std::lroundf(3 + 2 * (j / 7.0f)))});
  EXPECT_EQ(Drawn(), line);
  // A point is the one pixel its coordinates round to.
  testing::ResetRuntime();
  Canvas(1, 64, 64);
  Regs({{0x01, Rgba(1, 1, 1, 1)}, {0x00, Prim(0)}, {0x05, Xyz(4.5f, 6.25f)}});
  EXPECT_EQ(Drawn(), (std::set<std::pair<u32, u32>>{{5, 6}}));
}

// ---- jobs ----

TEST(GsJobs, TheListFlushesAt1024Jobs) {
  Canvas(1, 64, 64);
  Regs({{0x01, Rgba(1, 1, 1, 1)}, {0x00, Prim(0)}});
  for (int i = 0; i < 1023; ++i) G().WriteRegister(0x05, Xyz(static_cast<float>(i % 64), static_cast<float>(i / 64)));
  EXPECT_EQ(G().jobs.size(), 1023u);
  EXPECT_EQ(G().memory.Read(0, 1, 0, 0, 0), 0u) << "nothing drawn yet";
  G().WriteRegister(0x05, Xyz(63, 63));
  EXPECT_TRUE(G().jobs.empty());
  EXPECT_EQ(G().memory.Read(0, 1, 63, 63, 0), 0x01010101u);
  EXPECT_EQ(G().pixels_written, 1024u) << "a point is its one pixel, written once";
}

TEST(GsJobs, BatchesFrom8192EstimatedPixelsGoToThePool) {
  testing::SetRowWorkers(3);
  Canvas(2, 128, 128);
  const u64 batches = testing::RowPoolBatches();
  // 91 x 90 = 8190 estimated pixels, and a point of 1.
  Sprite(0, 0, 90, 89, Rgba(1, 2, 3, 4));
  Regs({{0x00, Prim(0)}, {0x05, Xyz(100, 100)}});
  G().FinishJobs();
  EXPECT_EQ(testing::RowPoolBatches(), batches) << "8191 pixels stay on the GS thread";
  Sprite(0, 0, 90, 89, Rgba(1, 2, 3, 4));
  Regs({{0x00, Prim(0)}, {0x05, Xyz(100, 100)}, {0x05, Xyz(101, 100)}});
  G().FinishJobs();
  EXPECT_EQ(testing::RowPoolBatches(), batches + 1) << "8192 go to the pool";
  EXPECT_EQ(G().memory.Read(0, 2, 89, 88, 0), 0x04030201u);
  testing::SetRowWorkers(-1);
}

// A textured sprite reading the CT32 texture at block tbp (64 x 64, width 1), drawn into the
// frame at page fbp.
void TexturedSprite(u32 fbp, u32 tbp, float x0, float y0, float x1, float y1) {
  Regs({{0x4C, Frame(fbp, 1)}, {0x06, Tex0(tbp, 1, 0, 6, 6, 1, 1)}, {0x00, Prim(6, false, true, false, false, true)},
        {0x03, 0}, {0x05, Xyz(x0, y0)}, {0x03, (64u * 16) | (64u * 16) << 16}, {0x05, Xyz(x1, y1)}});
}

TEST(GsJobs, QueuedWorkThatATextureDependsOnIsDrawnFirst) {
  struct Case {
    const char* what;
    u32 first_fbp, first_tbp;  // the queued job: untextured when first_tbp is ~0
    u32 second_fbp, second_tbp;  // the new job: untextured when second_tbp is ~0
    size_t queued_after;         // jobs waiting after the new one was drawn
  };
  const u32 none = ~0u;
  const Case cases[] = {
      {"independent buffers", 0, none, 1, 64, 2},
      {"the texture is the queued job's frame", 2, none, 0, 64, 1},
      {"the new job draws into the queued job's texture", 1, 64, 2, none, 1},
      {"the job reads its own frame: drawn at once", 5, none, 3, 96, 0},
  };
  for (const Case& c : cases) {
    testing::ResetRuntime();
    Regs({{0x40, Scissor(0, 63, 0, 31)}, {0x47, 0}});
    if (c.first_tbp == none) {
      Regs({{0x4C, Frame(c.first_fbp, 1)}});
      Sprite(0, 0, 8, 8, Rgba(1, 2, 3, 4));
    } else {
      TexturedSprite(c.first_fbp, c.first_tbp, 0, 0, 8, 8);
    }
    ASSERT_EQ(G().jobs.size(), 1u) << c.what;
    if (c.second_tbp == none) {
      Regs({{0x4C, Frame(c.second_fbp, 1)}});
      Sprite(0, 0, 8, 8, Rgba(5, 6, 7, 8));
    } else {
      TexturedSprite(c.second_fbp, c.second_tbp, 0, 0, 8, 8);
    }
    EXPECT_EQ(G().jobs.size(), c.queued_after) << c.what;
  }
  // The same buffer written through another width is drawn in order as well.
  testing::ResetRuntime();
  Regs({{0x40, Scissor(0, 63, 0, 31)}, {0x4C, Frame(0, 1)}});
  Sprite(0, 0, 8, 8, Rgba(1, 2, 3, 4));
  Regs({{0x4C, Frame(0, 2)}});
  Sprite(0, 0, 8, 8, Rgba(1, 2, 3, 4));
  EXPECT_EQ(G().jobs.size(), 1u);
}

// ---- the row pool against one band ----

// A random batch stream: frames, depth and textures in a few overlapping buffers, so that
// textures are read where earlier jobs draw and drawn into where earlier jobs read.
std::vector<std::pair<u32, u64>> RandomScene(u32 seed) {
  std::mt19937 rng(seed);
  auto pick = [&](u32 n) { return static_cast<u32>(rng() % n); };
  std::vector<std::pair<u32, u64>> w;
  w.push_back({0x18, 0});
  w.push_back({0x40, Scissor(0, 255, 0, 191)});
  w.push_back({0x4E, 40 | 1ull << 24});  // Z24 depth at page 40
  for (int i = 0; i < 600; ++i) {
    if (pick(8) == 0) {
      // Frames at pages 0 and 16 (256 wide, CT32 or CT16), textures read from either.
      const u32 fbp = pick(2) * 16;
      w.push_back({0x4C, Frame(fbp, 4, pick(3) == 0 ? 2 : 0, pick(4) == 0 ? 0xFF00FF00u : 0)});
      const u32 tbp = pick(2) * 16 * 32 + pick(4) * 64;
      w.push_back({0x06, Tex0(tbp, 4, pick(2) == 0 ? 0 : 2, 7 + pick(2), 6 + pick(2), pick(2), pick(4))});
      w.push_back({0x08, pick(4) | pick(1024) << 4 | static_cast<u64>(pick(1024)) << 14 |
                             static_cast<u64>(pick(1024)) << 24 | static_cast<u64>(pick(1024)) << 34});
      w.push_back({0x14, pick(2) << 5 | static_cast<u64>(pick(2)) << 6});
      w.push_back({0x42, Alpha(pick(3), pick(3), pick(3), pick(3), pick(256))});
      w.push_back({0x47, pick(2) | pick(8) << 1 | pick(256) << 4 | pick(4) << 12 | pick(2) << 14 | pick(2) << 15 |
                             pick(2) << 16 | 2u << 17});
      w.push_back({0x46, pick(2)});
    }
    const u32 type = pick(3) == 0 ? 6 : 3 + pick(3);
    w.push_back({0x00, Prim(type, pick(2), pick(3) != 0, pick(4) == 0, pick(2), pick(2))});
    const int n = type == 6 ? 2 : 3 + pick(3);
    for (int v = 0; v < n; ++v) {
      w.push_back({0x01, Rgba(pick(256), pick(256), pick(256), pick(256))});
      w.push_back({0x02, static_cast<u64>(rng()) & 0x3FFFFFFF3FFFFFFFull});
      w.push_back({0x03, pick(16384) | static_cast<u64>(pick(16384)) << 16});
      const float x = static_cast<float>(pick(300 * 16)) / 16.0f, y = static_cast<float>(pick(220 * 16)) / 16.0f;
      w.push_back(
          {pick(5) == 0 ? 0x04u : 0x05u, Xyz(x, y, static_cast<u32>(rng())) | static_cast<u64>(pick(256)) << 56});
    }
    if (pick(40) == 0) w.push_back({0x61, 0});  // FINISH now and then
  }
  return w;
}

std::vector<u8> DrawScene(const std::vector<std::pair<u32, u64>>& scene, int workers, bool four_pixel_runs = true) {
  testing::ResetRuntime();
  testing::SetRowWorkers(workers);
  testing::SetFourPixelRuns(four_pixel_runs);
  // Some content to read before anything is drawn.
  std::mt19937 rng(7);
  for (u32 i = 0; i < gs::kMemoryBytes; i += 4) {
    const u32 v = rng();
    std::memcpy(G().memory.Data() + i, &v, 4);
  }
  for (const auto& [reg, value] : scene) G().WriteRegister(reg, value);
  G().FinishJobs();
  std::vector<u8> m(G().memory.Data(), G().memory.Data() + gs::kMemoryBytes);
  testing::SetRowWorkers(-1);
  return m;
}

TEST(GsPool, EveryWorkerCountDrawsWhatOneBandDraws) {
  for (u32 seed : {1u, 2u, 3u}) {
    const auto scene = RandomScene(seed);
    const std::vector<u8> one = DrawScene(scene, 0);
    const u64 pixels = G().pixels_written;
    EXPECT_GT(pixels, 100000u);
    for (int workers = 1; workers <= 7; ++workers) {
      const u64 batches = testing::RowPoolBatches();
      const std::vector<u8> pooled = DrawScene(scene, workers);
      EXPECT_GT(testing::RowPoolBatches(), batches) << "seed " << seed << ", " << workers << " workers";
      EXPECT_EQ(G().pixels_written, pixels) << "seed " << seed << ", " << workers << " workers";
      size_t first = 0;
      while (first < one.size() && one[first] == pooled[first]) ++first;
      EXPECT_EQ(first, one.size()) << "seed " << seed << ", " << workers << " workers: memory differs from byte "
                                   << first;
    }
  }
}

// A stream for the triangles' four-pixel kernel: every texture function, blend selector, wrap
// mode and alpha test, fog, FBA and FBMSK, CT32 and T8 textures (through a CLUT), flat and
// Gouraud colour, UV and STQ (q 0 too, on a whole triangle), triangles of every size partly off
// the scissor; and now and then a state the kernel leaves to the pipeline (bilinear, the depth
// test, DATE, other AFAIL modes, and a triangle that samples its own frame a pixel to the left of
// where it draws, so that each pixel reads what the one before it wrote).
std::vector<std::pair<u32, u64>> KernelScene(u32 seed) {
  std::mt19937 rng(seed);
  auto pick = [&](u32 n) { return static_cast<u32>(rng() % n); };
  std::vector<std::pair<u32, u64>> w;
  w.push_back({0x18, 0});
  w.push_back({0x4E, 40});  // Z32 depth at page 40
  u64 tex0 = Tex0(0x1000, 4, 0, 8, 8), clamp = 0;
  for (int i = 0; i < 400; ++i) {
    if (pick(4) == 0) {
      w.push_back({0x40, Scissor(pick(40), 150 + pick(106), pick(30), 100 + pick(92))});
      const u32 mask = pick(6) == 0 ? static_cast<u32>(rng()) : pick(12) == 0 ? 0xFFFFFFFFu : 0;
      w.push_back({0x4C, Frame(0, 4, 0, mask)});
      const bool t8 = pick(2) == 0;
      tex0 = Tex0(t8 ? 0x2000 : 0x1000, 4, t8 ? 19 : 0, 5 + pick(4), 5 + pick(4), pick(2), pick(4)) |
             (t8 ? 0x3000ull << 37 | 1ull << 61 : 0);
      clamp = pick(4) | pick(4) << 2 | pick(1024) << 4 | static_cast<u64>(pick(1024)) << 14 |
              static_cast<u64>(pick(1024)) << 24 | static_cast<u64>(pick(1024)) << 34;
      w.push_back({0x06, tex0});
      w.push_back({0x08, clamp});
      w.push_back({0x14, pick(10) == 0 ? 1u << 5 : 0u});
      w.push_back({0x42, Alpha(pick(4), pick(4), pick(4), pick(4), pick(256))});
      const u32 afail = pick(5) == 0 ? pick(4) : 0;
      w.push_back({0x47, pick(2) | pick(8) << 1 | pick(256) << 4 | afail << 12 | (pick(12) == 0) << 14 |
                             pick(2) << 15 | (pick(12) == 0) << 16 | 2u << 17});
      w.push_back({0x46, pick(2)});
      w.push_back({0x49, pick(2)});
      w.push_back({0x4A, pick(2)});
      w.push_back({0x3D, rng() & 0xFFFFFF});
    }
    const bool feedback = pick(16) == 0;
    if (feedback) {
      // The frame as a 256 x 256 CT32 texture, DECAL, read at UV one pixel left of each vertex.
      w.push_back({0x06, Tex0(0, 4, 0, 8, 8, 1, 1)});
      w.push_back({0x08, 0});
    }
    w.push_back({0x00, Prim(3 + pick(3), pick(3) != 0, feedback || pick(4) != 0, pick(3) == 0, pick(2),
                            feedback || pick(2) != 0)});
    const int n = 3 + pick(3);
    const u32 size = 8 + pick(4) * 60;
    const u32 cx = pick(260), cy = pick(200);
    const bool q0 = pick(12) == 0;
    for (int v = 0; v < n; ++v) {
      const float q = q0 || pick(10) == 0 ? 0.0f : static_cast<float>(1 + pick(400)) / 200.0f;
      u32 qb;
      std::memcpy(&qb, &q, 4);
      w.push_back({0x01, (Rgba(pick(256), pick(256), pick(256), pick(256)) & 0xFFFFFFFFull) | u64{qb} << 32});
      const float st[2] = {static_cast<float>(pick(2000)) / 1000.0f - 0.5f, static_cast<float>(pick(2000)) / 1000.0f};
      u32 sb, tb;
      std::memcpy(&sb, &st[0], 4);
      std::memcpy(&tb, &st[1], 4);
      w.push_back({0x02, sb | u64{tb} << 32});
      const float x =
          std::max(0.0f, static_cast<float>(cx * 16 + pick(size * 16)) / 16.0f - static_cast<float>(size) / 2.0f);
      const float y =
          std::max(0.0f, static_cast<float>(cy * 16 + pick(size * 16)) / 16.0f - static_cast<float>(size) / 2.0f);
      if (feedback) {
        w.push_back({0x03, static_cast<u32>(std::max(0.0f, x - 1.0f) * 16) | static_cast<u64>(y * 16) << 16});
      } else {
        w.push_back({0x03, pick(16384) | static_cast<u64>(pick(16384)) << 16});
      }
      w.push_back({0x04, Xyz(x, y, static_cast<u32>(rng())) | static_cast<u64>(pick(256)) << 56});
    }
    if (feedback) {
      w.push_back({0x06, tex0});
      w.push_back({0x08, clamp});
    }
  }
  return w;
}

TEST(GsRaster, FourPixelRunsEqualPixelByPixel) {
  for (u32 seed : {11u, 12u, 13u, 14u}) {
    const auto scene = KernelScene(seed);
    const u64 before = testing::FourPixelJobs();
    const std::vector<u8> fast = DrawScene(scene, 0);
    const u64 pixels = G().pixels_written;
    EXPECT_GT(testing::FourPixelJobs() - before, 200u) << "seed " << seed;
    const u64 counted = testing::FourPixelJobs();
    const std::vector<u8> slow = DrawScene(scene, 0, false);
    EXPECT_EQ(testing::FourPixelJobs(), counted) << "seed " << seed;
    EXPECT_EQ(G().pixels_written, pixels) << "seed " << seed;
    size_t first = 0;
    while (first < fast.size() && fast[first] == slow[first]) ++first;
    EXPECT_EQ(first, fast.size()) << "seed " << seed << ": memory differs from byte " << first;
  }
}

// Batches straight on the pool, back to back with every worker count and band count: each band
// runs exactly once, inside its own batch's Run; a worker that still holds an earlier batch's
// task never runs it after that Run has returned.
struct PoolBatch {
  std::atomic<u32> runs[64];
  std::atomic<bool> live{true};
  std::atomic<u32> stale{0};
};

void CountBand(void* context, u32 band) {
  auto& b = *static_cast<PoolBatch*>(context);
  if (!b.live.load()) b.stale.fetch_add(1);
  b.runs[band].fetch_add(1);
}

TEST(GsPool, EveryBandOfEveryBatchRunsOnceInsideItsRun) {
  std::mt19937 rng(11);
  std::vector<PoolBatch> batches(2000);
  for (size_t i = 0; i < batches.size(); ++i) {
    PoolBatch& b = batches[i];
    for (auto& r : b.runs) r = 0;
    const u32 workers = 1 + static_cast<u32>(rng() % 7), bands = 1 + static_cast<u32>(rng() % 64);
    gs::RowPool::Get().Run(CountBand, &b, workers, bands);
    b.live = false;
    for (u32 band = 0; band < 64; ++band) {
      ASSERT_EQ(b.runs[band].load(), band < bands ? 1u : 0u) << "batch " << i << ", band " << band << " of " << bands;
    }
  }
  // Give late workers the time to try an old batch again.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].stale.load(), 0u) << "batch " << i;
    for (u32 band = 0; band < 64; ++band) ASSERT_LE(batches[i].runs[band].load(), 1u) << "batch " << i;
  }
}

// ---- read-outs ----

TEST(GsReadOut, DisplayedFramePixelAndDecodeTexture) {
  u32 base = 77, width = 77, psm = 77;
  EXPECT_FALSE(G().Displayed(&base, &width, &psm));
  EXPECT_EQ(base, 77u);
  G().ApplyPrivileged(0x12000070, 5 | 0u << 9 | 2u << 15);  // DISPFB1 with width 0
  EXPECT_FALSE(G().Displayed(&base, &width, &psm));
  EXPECT_EQ(base, 5u);
  EXPECT_EQ(psm, 2u);
  G().ApplyPrivileged(0x12000090, 9 | 10u << 9);
  G().ApplyPrivileged(0x12000000, 1);  // EN1: circuit 1 although DISPFB2 is set
  EXPECT_FALSE(G().Displayed(&base, &width, &psm));
  G().ApplyPrivileged(0x12000000, 3);
  EXPECT_TRUE(G().Displayed(&base, &width, &psm));
  EXPECT_EQ(base, 9u);
  EXPECT_EQ(width, 10u);

  G().memory.Write(32, 1, 3, 4, 2, 0xFFFF);
  EXPECT_EQ(G().FramePixel(1, 1, 2, 3, 4), 0x80F8F8F8u);
  G().memory.Write(64, 1, 3, 4, 1, 0x123456);
  EXPECT_EQ(G().FramePixel(2, 1, 1, 3, 4), 0x80123456u);
  G().memory.Write(96, 1, 3, 4, 0, 0x01234567);
  EXPECT_EQ(G().FramePixel(3, 1, 0, 3, 4), 0x01234567u);

  // A 4 x 2 CT16 texture, TEXA's TA0 0x40 and TA1 0xC0.
  G().memory.Write(256, 1, 1, 0, 2, 0x801F);
  G().memory.Write(256, 1, 2, 1, 2, 0x03E0);
  Regs({{0x3B, 0x40 | 0xC0ull << 32}, {0x06, Tex0(256, 1, 2, 2, 1)}});
  std::vector<u32> texels;
  u32 w = 0, h = 0;
  G().DecodeTexture(&texels, &w, &h);
  ASSERT_EQ(w, 4u);
  ASSERT_EQ(h, 2u);
  EXPECT_EQ(texels[1], 0xC00000F8u);
  EXPECT_EQ(texels[4 + 2], 0x4000F800u);
  EXPECT_EQ(texels[0], 0x40000000u);
}

TEST(GsReadOut, TheMemoryDumpBeforeATextureNeedsTracing) {
  const std::string dump = "gsmem_before.bin";
  std::remove(dump.c_str());
  setenv("ZO2ZORI_GS_DUMP_BEFORE", "40,0", 1);
  Canvas(1, 64, 32);
  Regs({{0x06, Tex0(0x40, 1, 0, 4, 4)}});
  Sprite(0, 0, 4, 4, Rgba(1, 1, 1, 1), Prim(6, false, true));
  EXPECT_FALSE(std::ifstream(dump).good()) << "not while tracing is off";
  FILE* trace = std::tmpfile();
  G().trace_file = trace;
  G().trace_on = true;
  Sprite(0, 0, 4, 4, Rgba(1, 1, 1, 1), Prim(6, false, true));
  std::ifstream in(dump, std::ios::binary | std::ios::ate);
  ASSERT_TRUE(in.good());
  EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(gs::kMemoryBytes));
  std::remove(dump.c_str());
  Sprite(0, 0, 4, 4, Rgba(1, 1, 1, 1), Prim(6, false, true));
  EXPECT_FALSE(std::ifstream(dump).good()) << "once a run";
  G().trace_on = false;
  G().trace_file = stderr;
  std::fclose(trace);
  unsetenv("ZO2ZORI_GS_DUMP_BEFORE");
}

}  // namespace
}  // namespace zo2zori
