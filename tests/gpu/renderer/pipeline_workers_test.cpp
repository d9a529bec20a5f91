// The pipeline compile workers, the warm-up and the pipeline cache files on the driver: the
// worker count, the warm-up order, key lists with junk, duplicates, key 0, multisampled and
// logic-op keys, hints, one member of a group compiling at a time, the files' text format (a
// FIFO or a folder under a list's name read as no list, at once), lists past their caps (a 6 GiB
// sparse one among them) cut with a line, keys that give no pipeline not written back, the
// five-second rule and the single saver, files replaced whole through a fresh file of their own
// (a link or a FIFO beside the cache neither followed nor opened, nothing left by a failed save),
// the destructor joining the workers and waiting for a save; the threaded renderer around the
// Vulkan renderer against the Vulkan renderer alone, bit for bit; and, with a slow driver
// (ZO2ZORI_PIPELINE_SLOW_MS, read once: in an entry of its own), draws that never wait for a
// specialised pipeline and look the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gpu/renderer/threaded_renderer.h"
#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/gpu/renderer/threaded_scene.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::GpuTest;
using zo2zori::testing::OutputCapture;
using testing::ScopedEnv;
using testing::ScopedFunction;

TEST(PipelineWorkers, TheWorkerCountFromTheEnvironmentOrTheMachine) {
  const struct {
    const char* value;
    u32 hardware;
    u32 workers;
  } rows[] = {{"0", 16, 1},      {"1", 16, 1},       {"2", 1, 2},        {"7", 1, 7},      {"64", 1, 64},
              {"100", 1, 64},    {"-3", 1, 64},      {"junk", 8, 1},     {nullptr, 0, 1},  {nullptr, 1, 1},
              {nullptr, 2, 1},   {nullptr, 3, 1},    {nullptr, 4, 2},    {nullptr, 15, 7}, {nullptr, 17, 8},
              {nullptr, 18, 8},  {nullptr, 64, 8}};
  for (const auto& row : rows) {
    EXPECT_EQ(PipelineWorkerCount(row.value, row.hardware), row.workers)
        << (row.value != nullptr ? row.value : "unset") << " on " << row.hardware;
  }
}

TEST(PipelineWorkers, TheWarmUpOrderPutsTheFirstOfEveryGroupFirst) {
  // Groups are the key's bits 15-31.
  std::vector<u32> keys = {0x8001, 0x0002, 0x8003, 0x10001, 0x0005, 0x10000, 0x80000000};
  FirstOfEachGroup(keys);
  EXPECT_EQ(keys, (std::vector<u32>{0x8001, 0x0002, 0x10001, 0x80000000, 0x8003, 0x0005, 0x10000}));
  // Baked keys are grouped by their low half.
  std::vector<u64> baked = {0x200000001ull, 0x300000001ull, 0x200010000ull, 0x400000003ull};
  FirstOfEachGroup(baked);
  EXPECT_EQ(baked, (std::vector<u64>{0x200000001ull, 0x200010000ull, 0x300000001ull, 0x400000003ull}));
  std::vector<u32> none;
  FirstOfEachGroup(none);
  EXPECT_TRUE(none.empty());
}

TEST(PipelineWorkers, KeyListsAreHexadecimalTokensAndAFileIsReplacedWhole) {
  const std::filesystem::path folder = zo2zori::testing::FreshTestFolder("pipeline_lists");
  const std::string list = (folder / "list.txt").string();
  {
    std::ofstream out(list);
    out << "0000ABCD\n  12\tzz 1FFFFFFFF\r\n\n80000001 7q";
  }
  EXPECT_EQ(ReadKeyList(list).keys, (std::vector<u64>{0xABCD, 0x12, 0, 0x1FFFFFFFFull, 0x80000001, 7}));
  EXPECT_TRUE(ReadKeyList((folder / "missing.txt").string()).keys.empty());
  // A FIFO (reading it would wait for a writer) or a folder under a list's name: no keys, at once.
  const std::filesystem::path fifo = folder / "fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directories(folder / "folder.txt");
  for (const std::filesystem::path& odd : {fifo, folder / "folder.txt"}) {
    EXPECT_TRUE(ReadKeyList(odd.string()).keys.empty()) << odd;  // a read that waits on the FIFO hangs the test
  }
  const std::string path = (folder / "cache.bin").string();
  ASSERT_TRUE(WriteCacheFile(path, "old contents, longer", 20));
  ASSERT_TRUE(WriteCacheFile(path, "new", 3));
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "new");
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  // A folder that is not there: nothing written, false.
  EXPECT_FALSE(WriteCacheFile((folder / "no" / "cache.bin").string(), "x", 1));
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keys from `from` on, one "%08X\n" line each, as the saver writes them.
std::string KeyLines(u32 from, u32 count) {
  std::string text;
  char line[16];
  for (u32 i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "%08X\n", from + i);
    text += line;
  }
  return text;
}

TEST(PipelineWorkers, AKeyListIsReadUpToItsCapsAndTokensLongerThanAKeyAreLeftOut) {
  const std::filesystem::path folder = zo2zori::testing::FreshTestFolder("pipeline_list_caps");
  const std::string path = (folder / "list.txt").string();
  const std::string bytes_cut = " bytes, more than a list takes (128 KiB at most): the rest left out";
  const std::string keys_cut = "[gpu] list.txt: more than 2048 keys, more than a list holds: the rest left out";
  const std::string cap_of_blanks(kKeyListMaxBytes, ' ');
  struct Case {
    const char* what;
    std::string text;
    u64 sparse;  // when not 0: the file made this long (the rest NUL bytes, not on the disk)
    u32 digits;
    std::size_t count;
    u64 first, last;
    std::string cut;
  } const cases[] = {
      {"as many keys as a list holds", KeyLines(1, kKeyListMaxKeys), 0, 8, kKeyListMaxKeys, 1, 0x800, ""},
      {"one key more", KeyLines(1, kKeyListMaxKeys + 1), 0, 8, kKeyListMaxKeys, 1, 0x800, keys_cut},
      {"a sparse file of 6 GiB of NUL bytes", "", 6ull << 30, 8, 0, 0, 0, "[gpu] list.txt: 6442450944" + bytes_cut},
      {"a key past the cap", "00000001" + cap_of_blanks + "00000003\n", 0, 8, 1, 1, 1,
       "[gpu] list.txt: 131089" + bytes_cut},
      {"a key the cap cuts in two", cap_of_blanks.substr(4) + "00000005\n", 0, 8, 0, 0, 0,
       "[gpu] list.txt: 131077" + bytes_cut},
      {"a list of exactly the cap's size", cap_of_blanks.substr(9) + "00000007\n", 0, 8, 1, 7, 7, ""},
      {"tokens longer than a key", "123456789 12345678 000000001 " + std::string(100000, '1') + " 0000000A", 0, 8, 2,
       0x12345678, 0xA, ""},
      {"tokens longer than a baked key", "00000000000000001 1234567890ABCDEF", 0, 16, 1, 0x1234567890ABCDEFull,
       0x1234567890ABCDEFull, ""},
      {"a run of NUL bytes between keys", "00000001 " + std::string(4096, '\0') + " 00000002", 0, 8, 2, 1, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << c.text;
    }
    if (c.sparse != 0) std::filesystem::resize_file(path, c.sparse);
    const KeyList list = ReadKeyList(path, c.digits);
    EXPECT_EQ(list.keys.size(), c.count);
    if (!list.keys.empty()) {
      EXPECT_EQ(list.keys.front(), c.first);
      EXPECT_EQ(list.keys.back(), c.last);
    }
    EXPECT_EQ(list.cut, c.cut);
  }
  zo2zori::testing::RemoveTestFolder(folder);
}

// A fresh file of the save's own beside the cache: what lies under another name (a link to a
// player's file elsewhere, a FIFO) is neither followed nor opened, a link under the cache's own
// name is replaced, not followed; and a save that fails leaves no fresh file behind.
TEST(PipelineWorkers, ACacheFileIsWrittenThroughAFreshFileOfItsOwn) {
  namespace fs = std::filesystem;
  const std::set<std::string> with_planted = {"gpu_pipelines.txt", "gpu_pipelines.txt.new"};
  struct Case {
    const char* what;
    std::function<void(const fs::path& cache, const fs::path& players)> plant;
    bool written;
    std::set<std::string> after;  // the names in the cache's folder afterwards
  } const cases[] = {
      {"a link to a player's file under the old fresh name",
       [](const fs::path& cache, const fs::path& players) { fs::create_symlink(players, cache.string() + ".new"); },
       true, with_planted},
      // Opening it for writing would wait for a reader: the saver, and the renderer's end, with it.
      {"a FIFO under the old fresh name",
       [](const fs::path& cache, const fs::path&) { ASSERT_EQ(::mkfifo((cache.string() + ".new").c_str(), 0600), 0); },
       true, with_planted},
      {"a link to a player's file under the cache's name",
       [](const fs::path& cache, const fs::path& players) { fs::create_symlink(players, cache); }, true,
       {"gpu_pipelines.txt"}},
      {"a folder under the cache's name",
       [](const fs::path& cache, const fs::path&) { fs::create_directories(cache / "inside"); }, false,
       {"gpu_pipelines.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = zo2zori::testing::FreshTestFolder("pipeline_fresh_file");
    fs::create_directories(folder / "cache");
    fs::create_directories(folder / "elsewhere");
    const fs::path cache = folder / "cache" / "gpu_pipelines.txt";
    const fs::path players = folder / "elsewhere" / "save.txt";
    {
      std::ofstream out(players, std::ios::binary);
      out << "the player's";
    }
    c.plant(cache, players);
    EXPECT_EQ(WriteCacheFile(cache.string(), "00000001\n", 9), c.written);
    EXPECT_EQ(ReadText(players), "the player's");
    if (c.written) {
      EXPECT_FALSE(fs::is_symlink(cache));
      EXPECT_EQ(ReadText(cache), "00000001\n");
    }
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "cache")) {
      names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, c.after);
    zo2zori::testing::RemoveTestFolder(folder);
  }
}

// The draw pipelines (two vertex streams) compiling at this moment, and the most at once.
PFN_vkCreateGraphicsPipelines g_create = nullptr;
std::mutex g_overlap_lock;
int g_running = 0, g_most = 0;
VKAPI_ATTR VkResult VKAPI_CALL WatchDrawPipelines(VkDevice d, VkPipelineCache c, u32 n,
                                                  const VkGraphicsPipelineCreateInfo* i,
                                                  const VkAllocationCallbacks* a, VkPipeline* p) {
  const bool draw = i->pVertexInputState != nullptr && i->pVertexInputState->vertexBindingDescriptionCount == 2;
  if (draw) {
    std::lock_guard<std::mutex> lock(g_overlap_lock);
    g_most = std::max(g_most, ++g_running);
  }
  if (draw) std::this_thread::sleep_for(std::chrono::milliseconds(3));
  const VkResult r = g_create(d, c, n, i, a, p);
  if (draw) {
    std::lock_guard<std::mutex> lock(g_overlap_lock);
    --g_running;
  }
  return r;
}

u64 NowNs() {
  return static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
}

class PipelineCacheTest : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folder_ = zo2zori::testing::FreshTestFolder("pipeline_workers");
    SetPipelineCacheDir(folder_.string());
  }
  void TearDown() override {
    renderer_.reset();
    SetPipelineCacheDir("");
    SetPipelineHints(nullptr, 0);
    GpuTest::TearDown();
  }
  void WriteList(const char* name, const std::string& text) {
    std::ofstream out(folder_ / name);
    out << text;
  }
  // The warm-up's pipelines are made and taken into the tables.
  void FinishWarmUp() {
    u64 made = 0, total = 0;
    while (PipelineWarmProgress(&made, &total)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(made, total);
    R().TakeMadePipelines();
    EXPECT_EQ(R().warm_count, 0u);
    EXPECT_TRUE(R().asked.empty());
  }
  // A save that falls due now, and its end.
  void SaveNow() {
    R().last_cache_save_ns = 0;
    R().Kick();
    EXPECT_EQ(R().pipelines_dirty, false);
    while (R().saving.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  VulkanGsRenderer& R() { return *renderer_; }

  std::filesystem::path folder_;
  std::unique_ptr<VulkanGsRenderer> renderer_;
};

// A program killed during a save leaves the fresh file beside a cache file: the next renderer's
// start removes it. Only regular files of exactly that form (a cache file's name, ".new." and six
// letters or digits) that no save running elsewhere holds locked go; a link of that name stays
// with the player's file it names, and so do a folder, a FIFO and names of any other form.
TEST_F(PipelineCacheTest, FreshFilesThatSavesLeftGoAtTheStart) {
  namespace fs = std::filesystem;
  const fs::path players = folder_ / "elsewhere" / "save.txt";
  fs::create_directories(players.parent_path());
  std::ofstream(players, std::ios::binary) << "the player's";
  enum class Kind { kFile, kLink, kFolder, kFifo };
  const struct {
    const char* name;
    Kind kind;
    bool stays;
  } cases[] = {
      {"gpu_pipeline_cache.bin.new.a1B2c3", Kind::kFile, false},
      {"gpu_pipelines.txt.new.XYZ789", Kind::kFile, false},
      {"gpu_pipelines_baked.txt.new.000000", Kind::kFile, false},
      {"gpu_pipelines.txt.new.link01", Kind::kLink, true},
      {"gpu_pipelines.txt.new.dir001", Kind::kFolder, true},
      {"gpu_pipelines.txt.new.fifo01", Kind::kFifo, true},
      {"gpu_pipelines.txt.new.locked", Kind::kFile, true},
      {"gpu_pipelines.txt.new.abcde", Kind::kFile, true},
      {"gpu_pipelines.txt.new.abcdefg", Kind::kFile, true},
      {"gpu_pipelines.txt.new.ab-def", Kind::kFile, true},
      {"gpu_pipelines.txt.new", Kind::kFile, true},
      {"other.txt.new.abcdef", Kind::kFile, true},
      {".gpu_pipelines.txt.new.abcdef", Kind::kFile, true},
      {"gpu_pipelines.txt.old.abcdef", Kind::kFile, true},
  };
  for (const auto& c : cases) {
    const fs::path at = folder_ / c.name;
    switch (c.kind) {
      case Kind::kFile:
        std::ofstream(at, std::ios::binary) << "left";
        break;
      case Kind::kLink:
        fs::create_symlink(players, at);
        break;
      case Kind::kFolder:
        fs::create_directories(at / "inside");
        break;
      case Kind::kFifo:
        ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
        break;
    }
  }
  // A save running in another program holds its fresh file locked.
  const int held = ::open((folder_ / "gpu_pipelines.txt.new.locked").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  renderer_ = testing::MakeRenderer(Gpu());  // one that opens the FIFO waits for a writer and hangs the test
  ASSERT_NE(renderer_, nullptr);
  ::close(held);
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(fs::symlink_status(folder_ / c.name)), c.stays) << c.name;
  }
  EXPECT_TRUE(fs::is_symlink(folder_ / "gpu_pipelines.txt.new.link01"));
  EXPECT_EQ(ReadText(players), "the player's");
}

TEST_F(PipelineCacheTest, TheWarmUpCompilesTheListedKeysAndHintsAndKeepsTheRestForTheFile) {
  // Junk, a duplicate, key 0 and a multisampled key; two hints already listed or 0.
  WriteList("gpu_pipelines.txt", "00000001\n00010000\n00000003\n00000001\n00000000\n80000001\nzz\n00020001 00002000\n"
                                 "  00010001\n");
  const u32 hints[] = {0, 3, 0x30000, 0x30000};
  SetPipelineHints(hints, 4);
  ASSERT_FALSE(g_vk_baked_states) << "the device's default is the dynamic-state path";
  renderer_ = testing::MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  EXPECT_TRUE(R().asynchronous);
  u64 made = 0, total = 0;
  PipelineWarmProgress(&made, &total);
  const u64 expected = Gpu().logic_op ? 7 : 6;
  EXPECT_EQ(total, expected);
  FinishWarmUp();
  for (u32 key : {0x1u, 0x3u, 0x10000u, 0x10001u, 0x20001u, 0x30000u}) {
    EXPECT_EQ(R().made_pipelines.count(key), 1u) << std::hex << key;
  }
  EXPECT_EQ(R().made_pipelines.count(0x80000001u), 0u);
  // Every key of the list stays known for the next save; a hint joins once it is made.
  SaveNow();
  const std::string keys = ReadText(folder_ / "gpu_pipelines.txt");
  EXPECT_EQ(keys, "00000000\n00000001\n00000003\n00002000\n00010000\n00010001\n00020001\n00030000\n80000001\n");
  // The driver's cache data, its header for this device.
  std::ifstream bin(folder_ / "gpu_pipeline_cache.bin", std::ios::binary);
  std::vector<u8> data((std::istreambuf_iterator<char>(bin)), std::istreambuf_iterator<char>());
  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(Gpu().physical_device, &properties);
  EXPECT_TRUE(PipelineCacheDataFits(data, properties));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "gpu_pipelines_baked.txt"));  // no baked keys
  EXPECT_FALSE(std::filesystem::exists(folder_ / "gpu_pipelines.txt.new"));
}

TEST_F(PipelineCacheTest, LogicOpKeysAreKeptButNotCompiledOnADeviceWithoutLogicOp) {
  WriteList("gpu_pipelines.txt", "00000001 00002001 00004000\n");
  const u32 hint = 0x6001;
  SetPipelineHints(&hint, 1);
  Gpu().logic_op = false;
  renderer_ = testing::MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  u64 total = 0;
  PipelineWarmProgress(nullptr, &total);
  EXPECT_EQ(total, 1u);
  FinishWarmUp();
  EXPECT_EQ(R().made_pipelines.count(0x2001u), 0u);
  EXPECT_EQ(R().known_keys.count(0x2001u), 1u);
  EXPECT_EQ(R().known_keys.count(0x4000u), 1u);
  EXPECT_EQ(R().MakePipeline(0x2001u, kDynamicStates), VK_NULL_HANDLE);
}

TEST_F(PipelineCacheTest, BakedKeysWarmFromTheirOwnList) {
  DropGpu();
  ScopedEnv baked("ZO2ZORI_VK_BAKED", "1");
  std::unique_ptr<VulkanGpu> gpu;
  ASSERT_NO_FATAL_FAILURE(gpu = MakeGpu());
  ASSERT_TRUE(g_vk_baked_states);
  // Below 0x100000001 (no states, or key 0 with states 0) and multisampled keys are not warmed;
  // states past the seven bits a draw composes, or a lit fragment shader over GS vertices, name
  // no pipeline: neither warmed nor written back.
  WriteList("gpu_pipelines_baked.txt", "0000000400000001\n0000000100000000\n0000000000000001\n0000000480000001\n"
                                       "0000000400000001\n0000000200010000\n0000010000000001\n0000000440000001\n");
  const u32 hint = 3;
  SetPipelineHints(&hint, 1);  // not used on this path
  renderer_ = testing::MakeRenderer(*gpu);
  ASSERT_NE(renderer_, nullptr);
  u64 total = 0;
  PipelineWarmProgress(nullptr, &total);
  EXPECT_EQ(total, 2u);
  FinishWarmUp();
  EXPECT_EQ(R().baked_pipelines.count(0x400000001ull), 1u);
  EXPECT_EQ(R().baked_pipelines.count(0x200010000ull), 1u);
  SaveNow();
  EXPECT_EQ(ReadText(folder_ / "gpu_pipelines_baked.txt"), "0000000100000000\n0000000200010000\n0000000400000001\n");
  renderer_.reset();
}

TEST_F(PipelineCacheTest, AListPastTheCapsIsCutWithItsLineAndTheStartGoesOn) {
  // Key 1 to warm, multisampled keys (kept for a run with MSAA, not compiled at start) up to the
  // cap, and key 3 past it.
  std::string text = "00000001\n";
  char line[16];
  for (u32 i = 1; i < kKeyListMaxKeys; ++i) {
    std::snprintf(line, sizeof line, "%08X\n", kKeyMultisampled | i);
    text += line;
  }
  WriteList("gpu_pipelines.txt", text + "00000003\n");
  {
    OutputCapture errors;
    renderer_ = testing::MakeRenderer(Gpu());
    ASSERT_NE(renderer_, nullptr);
    const std::string cut = "[gpu] gpu_pipelines.txt: more than 2048 keys, more than a list holds: the rest left out\n";
    EXPECT_NE(errors.Text().find(cut), std::string::npos) << errors.Text();
  }
  u64 total = 0;
  PipelineWarmProgress(nullptr, &total);
  EXPECT_EQ(total, 1u);
  FinishWarmUp();
  EXPECT_EQ(R().made_pipelines.count(1u), 1u);
  EXPECT_EQ(R().known_keys.count(3u), 0u);
  // Written back within the cap, what this run made first: keys 0 and 1, then the listed keys in
  // their order; the next start reads it whole.
  SaveNow();
  const std::string saved = ReadText(folder_ / "gpu_pipelines.txt");
  ASSERT_EQ(saved.size(), kKeyListMaxKeys * 9u);
  EXPECT_EQ(saved.substr(0, 27), "00000000\n00000001\n80000001\n");
  EXPECT_EQ(saved.substr(saved.size() - 9), "800007FE\n");
  renderer_.reset();
  OutputCapture errors;
  renderer_ = testing::MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  EXPECT_EQ(errors.Text().find("left out"), std::string::npos) << errors.Text();
}

// The driver's answer for pipelines whose fragment shader has these features: out of memory.
PFN_vkCreateGraphicsPipelines g_create_refusing = nullptr;
u32 g_refused_features = 0;
VKAPI_ATTR VkResult VKAPI_CALL RefuseFeatures(VkDevice d, VkPipelineCache c, u32 n,
                                              const VkGraphicsPipelineCreateInfo* i, const VkAllocationCallbacks* a,
                                              VkPipeline* p) {
  for (u32 k = 0; k < n; ++k) {
    for (u32 s = 0; s < i[k].stageCount; ++s) {
      const VkSpecializationInfo* constants = i[k].pStages[s].pSpecializationInfo;
      if (i[k].pStages[s].stage != VK_SHADER_STAGE_FRAGMENT_BIT || constants == nullptr || constants->dataSize != 4) {
        continue;
      }
      if (*static_cast<const u32*>(constants->pData) != g_refused_features) continue;
      for (u32 j = 0; j < n; ++j) p[j] = VK_NULL_HANDLE;
      return VK_ERROR_OUT_OF_HOST_MEMORY;
    }
  }
  return g_create_refusing(d, c, n, i, a, p);
}

TEST_F(PipelineCacheTest, ListedKeysThatGiveNoPipelineAreNotWrittenBack) {
  // On the dynamic-state path: key 1, made; a lit fragment shader over GS vertices, alone and
  // multisampled (no such pipeline on any device); a key the driver refuses; a multisampled key,
  // kept for a run with MSAA. On the baked path (ZO2ZORI_VK_BAKED=1): two baked keys, made, and
  // one of the key the driver refuses; key 0 with states 0 is made at the start.
  const struct {
    const char* what;
    bool baked;
    const char* list;
    const char* keys;
    u64 total;
    const char* saved;
  } cases[] = {
      {"dynamic states", false, "gpu_pipelines.txt", "00000001\n40000001\nC0000001\n0ABC0001\n80000001\n", 2,
       "00000000\n00000001\n80000001\n"},
      {"baked states", true, "gpu_pipelines_baked.txt", "0000000400000001\n000000040ABC0001\n0000000200010000\n", 3,
       "0000000100000000\n0000000200010000\n0000000400000001\n"},
  };
  std::unique_ptr<VulkanGpu> baked_gpu;
  std::unique_ptr<ScopedEnv> baked_env;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    renderer_.reset();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    if (c.baked) {
      DropGpu();
      baked_env = std::make_unique<ScopedEnv>("ZO2ZORI_VK_BAKED", "1");
      ASSERT_NO_FATAL_FAILURE(baked_gpu = MakeGpu());
      ASSERT_TRUE(g_vk_baked_states);
    }
    WriteList(c.list, c.keys);
    // A link under the name the fresh file once had leads to a player's file elsewhere.
    const std::filesystem::path players = folder_ / "elsewhere" / "save.txt";
    std::filesystem::create_directories(players.parent_path());
    {
      std::ofstream out(players, std::ios::binary);
      out << "the player's";
    }
    std::filesystem::create_symlink(players, folder_ / (std::string(c.list) + ".new"));
    g_create_refusing = vkCreateGraphicsPipelines;
    g_refused_features = KeyFeatures(0x0ABC0001u);
    {
      ScopedFunction refuse(vkCreateGraphicsPipelines, RefuseFeatures);
      renderer_ = testing::MakeRenderer(c.baked ? *baked_gpu : Gpu());
      ASSERT_NE(renderer_, nullptr);
      u64 total = 0;
      PipelineWarmProgress(nullptr, &total);
      EXPECT_EQ(total, c.total);
      FinishWarmUp();
    }
    EXPECT_EQ(R().made_pipelines.count(0x0ABC0001u), 0u);
    EXPECT_EQ(R().baked_pipelines.count(0x40ABC0001ull), 0u);
    SaveNow();
    EXPECT_EQ(ReadText(folder_ / c.list), c.saved);
    EXPECT_EQ(ReadText(players), "the player's");
  }
  renderer_.reset();
}

TEST_F(PipelineCacheTest, OneGroupCompilesOneAfterAnotherWhateverTheWorkers) {
  // Six keys of group 0 and four workers.
  WriteList("gpu_pipelines.txt", "00000001 00000003 00000005 00000007 00000201 00000401\n");
  ScopedEnv workers("ZO2ZORI_PIPELINE_WORKERS", "4");
  g_create = vkCreateGraphicsPipelines;
  g_most = 0;
  {
    ScopedFunction watch(vkCreateGraphicsPipelines, WatchDrawPipelines);
    renderer_ = testing::MakeRenderer(Gpu());
    ASSERT_NE(renderer_, nullptr);
    EXPECT_EQ(R().workers.size(), 4u);
    FinishWarmUp();
  }
  EXPECT_EQ(g_most, 1);
  EXPECT_EQ(R().made_pipelines.size(), 7u);  // key 0 and the six
}

TEST_F(PipelineCacheTest, TheFirstSaveComesFiveSecondsAfterInitAndNeverBesideARunningOne) {
  renderer_ = testing::MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  EXPECT_TRUE(R().pipelines_dirty);  // key 0 was made
  EXPECT_TRUE(R().workers.empty());  // nothing to warm: no worker started
  R().last_cache_save_ns = NowNs();
  R().Kick();
  EXPECT_FALSE(R().saving.load());
  EXPECT_TRUE(R().pipelines_dirty);
  // A save still running: no second one, however long ago the last.
  R().saving = true;
  R().last_cache_save_ns -= 5'000'000'000ull;
  const u64 last = R().last_cache_save_ns;
  R().Kick();
  EXPECT_EQ(R().last_cache_save_ns, last);
  EXPECT_TRUE(R().pipelines_dirty);
  R().saving = false;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "gpu_pipelines.txt"));
  // Five seconds on: the save.
  R().Kick();
  EXPECT_GT(R().last_cache_save_ns, last);
  EXPECT_FALSE(R().pipelines_dirty);
  // The destructor waits for it: the files are there once the renderer has gone.
  renderer_.reset();
  EXPECT_EQ(ReadText(folder_ / "gpu_pipelines.txt"), "00000000\n");
  EXPECT_TRUE(std::filesystem::exists(folder_ / "gpu_pipeline_cache.bin"));
}

// Every pipeline made, with the sample count it rasterises at.
PFN_vkCreateGraphicsPipelines g_create_counted = nullptr;
std::mutex g_samples_lock;
std::map<VkPipeline, u32> g_samples;
VKAPI_ATTR VkResult VKAPI_CALL CountSamples(VkDevice d, VkPipelineCache c, u32 n, const VkGraphicsPipelineCreateInfo* i,
                                            const VkAllocationCallbacks* a, VkPipeline* p) {
  const VkResult r = g_create_counted(d, c, n, i, a, p);
  if (r == VK_SUCCESS) {
    std::lock_guard<std::mutex> lock(g_samples_lock);
    for (u32 k = 0; k < n; ++k) {
      g_samples[p[k]] = i[k].pMultisampleState != nullptr ? i[k].pMultisampleState->rasterizationSamples : 1;
    }
  }
  return r;
}

TEST_F(PipelineCacheTest, AnMsaaChangeWhileWorkersCompileLetsNoPipelineOfTheOldCountIn) {
  ScopedEnv workers("ZO2ZORI_PIPELINE_WORKERS", "4");
  g_create_counted = vkCreateGraphicsPipelines;
  ScopedFunction watch(vkCreateGraphicsPipelines, CountSamples);
  renderer_ = testing::MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  ASSERT_TRUE(R().asynchronous);
  const u32 configured = GpuMsaa();
  // The multisampled pipelines in the tables are all of the count in use (none with MSAA off).
  auto only_current = [&](const char* when) {
    R().TakeMadePipelines();
    const u32 in_use = static_cast<u32>(R().msaa_samples);
    std::lock_guard<std::mutex> lock(g_samples_lock);
    for (const auto& [key, pipeline] : R().made_pipelines) {
      if ((key & kKeyMultisampled) == 0) continue;
      ASSERT_GT(in_use, 1u) << when << ": pipeline " << std::hex << key << " kept with MSAA off";
      ASSERT_EQ(g_samples[pipeline], in_use) << when << ": pipeline " << std::hex << key << " of another count";
    }
  };
  u32 next = 0;
  for (int round = 0; round < 16; ++round) {
    const u32 count = round % 2 == 0 ? 4 : 1;
    SetGpuMsaa(count);
    R().Kick();
    if (round == 0 && R().msaa_samples != VK_SAMPLE_COUNT_4_BIT) {
      SetGpuMsaa(configured);
      GTEST_SKIP() << "the device draws no 4x MSAA";
    }
    only_current("after the change");
    // Multisampled keys of groups of their own, compiling while the next change comes.
    for (u32 i = 0; i < 24; ++i, ++next) {
      const u32 key = kKeyMultisampled | ((next % 4095 + 1) << 16);
      if (R().made_pipelines.count(key) != 0 || !R().asked.insert(key).second) continue;
      R().AskWorker(key, false);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(round % 4));
    only_current("while the workers compile");
  }
  // The workers' last results, taken once they are all in (a result that never comes hangs the
  // test).
  while (!R().asked.empty()) {
    R().TakeMadePipelines();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  only_current("at the end");
  SetGpuMsaa(configured);
}

TEST_F(PipelineCacheTest, TheDestructorStopsTheWorkersWithKeysStillQueued) {
  std::string text;
  char line[16];
  for (u32 i = 1; i <= 40; ++i) {
    std::snprintf(line, sizeof line, "%08X\n", (i << 16) | 1);  // forty groups
    text += line;
  }
  WriteList("gpu_pipelines.txt", text);
  ScopedEnv workers("ZO2ZORI_PIPELINE_WORKERS", "2");
  renderer_ = testing::MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  u64 total = 0;
  PipelineWarmProgress(nullptr, &total);
  EXPECT_EQ(total, 40u);
  renderer_.reset();  // joins; what was made goes with the tables (the harness sees no leak or error)
}

TEST_F(PipelineCacheTest, WithoutAFolderNothingIsWarmedOrSaved) {
  WriteList("gpu_pipelines.txt", "00000001\n");
  SetPipelineCacheDir("");
  renderer_ = testing::MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  EXPECT_FALSE(R().asynchronous);
  EXPECT_EQ(R().made_pipelines.count(1u), 0u);
  R().last_cache_save_ns = 0;
  R().Kick();
  EXPECT_FALSE(R().saving.load());
  EXPECT_TRUE(R().workers.empty());
}

// The same calls through the threaded renderer as straight into the Vulkan renderer.
TEST_F(PipelineCacheTest, TheThreadedRendererDrawsWhatTheVulkanRendererDrawsDirectly) {
  SetPipelineCacheDir("");
  testing::SceneResult want, got;
  {
    std::unique_ptr<VulkanGsRenderer> direct = testing::MakeRenderer(Gpu());
    ASSERT_NE(direct, nullptr);
    want = testing::ThreadedScene(*direct);
  }
  {
    std::unique_ptr<VulkanGsRenderer> inner = testing::MakeRenderer(Gpu());
    ASSERT_NE(inner, nullptr);
    ThreadedGsRenderer threaded(std::move(inner));
    got = testing::ThreadedScene(threaded);
    EXPECT_GT(threaded.Chunks(), 3u);
    EXPECT_EQ(threaded.WrongAnswers(), 0u);
  }
  testing::ExpectSameScene(want, got);
}

// ---- a slow driver (ZO2ZORI_PIPELINE_SLOW_MS=200) ----

std::vector<u32> DrawSprite(VulkanGsRenderer& r, std::vector<u32>* keys, u32 fbp = 0) {
  GsDrawState state = testing::TargetState(fbp, 2);
  state.blend = 1;  // a specialised key: blending on, no texture, no fog
  state.blend_c = 2;
  state.fix = 64;
  const auto sprite = testing::SpriteVertices(4, 4, 60, 40, 0x80336699);
  testing::CommandLog log;
  r.DrawTriangles(state, sprite.data(), sprite.size());
  r.Kick();
  for (VkPipeline p : log.seen().draw_pipelines) keys->push_back(testing::KeyOf(r, p));
  std::vector<u32> pixels;
  u32 w = 0, h = 0;
  EXPECT_TRUE(r.ReadTargetFull(fbp, 2, 0, &pixels, &w, &h));
  return pixels;
}

TEST_F(PipelineCacheTest, SlowDriverDrawsNeverWaitForASpecialisedPipeline) {
  // The picture of a renderer that compiles every pipeline on the draw thread.
  SetPipelineCacheDir("");
  std::vector<u32> keys;
  std::vector<u32> want;
  {
    renderer_ = testing::MakeRenderer(Gpu());
    ASSERT_NE(renderer_, nullptr);
    want = DrawSprite(R(), &keys);
    ASSERT_EQ(keys.size(), 1u);
    ASSERT_NE(keys[0] & kKeyFeaturesOff, 0u);
    renderer_.reset();
  }
  const u32 specialised = keys[0];
  SetPipelineCacheDir(folder_.string());
  renderer_ = testing::MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  keys.clear();
  EXPECT_TRUE(DrawSprite(R(), &keys) == want);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], specialised & ~kKeyFeaturesOff);  // the all-features variant
  EXPECT_EQ(R().asked.size(), 1u);
  // Once the worker is done, the next frame takes the specialised pipeline: the same picture (on
  // a fresh target, as the sprite blends).
  while (!R().made_waiting.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  keys.clear();
  EXPECT_TRUE(DrawSprite(R(), &keys, 64) == want);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], specialised);
}

}  // namespace
}  // namespace ps2gpu
