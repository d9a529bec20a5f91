// The asynchronous half of the pipeline machinery: the compile workers fed by a queue of keys
// (one member of a group compiling at a time in the whole renderer), their results taken into
// the tables on the draw thread, the warm-up that queues at start the keys earlier runs on this
// device made and the game's hints (one of every group first), and the pipeline cache folder's
// three files, read at start and rewritten by a detached saver at most every five seconds (the
// key lists read up to their caps, and written back without the listed keys no pipeline came of),
// and the fresh files that saves cut short left beside them, removed at start.
//
// The asynchronous fall-back (a draw uses the all-features variant while its specialised
// pipeline compiles) is on only when a cache folder is set; without one no worker ever starts.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

std::atomic<u64> g_warm_total{0};
std::atomic<u64> g_warm_made{0};

namespace {

// The hints handed by the bridge, read by the next renderer's warm-up.
std::mutex g_hints_lock;
std::vector<u32> g_pipeline_hints;

constexpr u64 kCacheSaveEveryNs = 4'999'999'999ull;

// The cache folder's files. A save writes each through a fresh file beside it: its name, kFreshMark
// and the six letters or digits mkostemp puts there, locked (flock) by the save while it exists.
constexpr const char* kCacheFiles[] = {"gpu_pipeline_cache.bin", "gpu_pipelines.txt", "gpu_pipelines_baked.txt"};
constexpr char kFreshMark[] = ".new.";
constexpr std::size_t kFreshLetters = 6;
// Fresh files made before a save gives up, when renderers starting meanwhile take each one for a
// leftover between its making and its lock.
constexpr int kFreshTries = 4;

// Whether name is that of a fresh file of one of the cache files, exactly.
bool IsFreshName(const char* name) {
  const std::size_t length = std::strlen(name);
  for (const char* file : kCacheFiles) {
    const std::size_t stem = std::strlen(file);
    const std::size_t letters = stem + sizeof kFreshMark - 1;
    if (length != letters + kFreshLetters || std::strncmp(name, file, stem) != 0 ||
        std::strncmp(name + stem, kFreshMark, sizeof kFreshMark - 1) != 0) {
      continue;
    }
    bool all = true;
    for (std::size_t i = letters; i < length; ++i) all = all && std::isalnum(static_cast<unsigned char>(name[i])) != 0;
    if (all) return true;
  }
  return false;
}

// Removes from the cache folder the fresh files that saves ended part-way (a program killed
// during one) left: regular files of exactly that form that no running save holds locked. Nothing
// is opened through a link: a link of that name, which no save makes, stays with what it names,
// and so do folders and FIFOs.
void RemoveLeftoverFreshFiles(const std::string& folder) {
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return;
  DIR* dir = ::fdopendir(dir_fd);
  if (dir == nullptr) {
    ::close(dir_fd);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsFreshName(entry->d_name)) names.emplace_back(entry->d_name);
  }
  for (const std::string& name : names) {
    const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// ZO2ZORI_PIPELINE_SLOW_MS: a slow driver, each worker compile sleeping that long first.
u64 SlowMilliseconds() {
  static const u64 ms = [] {
    const char* v = std::getenv("ZO2ZORI_PIPELINE_SLOW_MS");
    const long n = v != nullptr ? std::strtol(v, nullptr, 10) : 0;
    return n > 0 ? static_cast<u64>(n) : 0ull;
  }();
  return ms;
}

// Keys whose pipelines need the logicOp feature (the cache folder may hold another GPU's keys).
bool NeedsLogicOp(u64 key) { return (static_cast<u32>(key) & 0x6000u) != 0; }

// The saver thread's work: the driver's cache data, then the two key lists.
void SaveFiles(VkDevice device, VkPipelineCache cache, const std::string& folder, const std::string& keys,
               const std::string& baked, std::atomic<bool>* saving) {
  size_t size = 0;
  std::vector<u8> bytes;
  if (vkGetPipelineCacheData(device, cache, &size, nullptr) == VK_SUCCESS && size > 0) {
    std::vector<u8> data(size, 0);
    if (vkGetPipelineCacheData(device, cache, &size, data.data()) == VK_SUCCESS) {
      data.resize(size);
      bytes = std::move(data);
    }
  }
  if (!bytes.empty()) WriteCacheFile(folder + "/gpu_pipeline_cache.bin", bytes.data(), bytes.size());
  if (!keys.empty()) WriteCacheFile(folder + "/gpu_pipelines.txt", keys.data(), keys.size());
  if (!baked.empty()) WriteCacheFile(folder + "/gpu_pipelines_baked.txt", baked.data(), baked.size());
  saving->exchange(false);
}

// The known keys a save writes, ascending: all of them, or when there are more than the next
// start reads, those this run made first and then the others from the lowest, up to the cap (so
// a list cut at the start is written back within it, and is not cut again at the next).
template <typename Key, typename Made>
std::vector<Key> KeysToWrite(const std::set<Key>& known, Made made) {
  if (known.size() <= kKeyListMaxKeys) return std::vector<Key>(known.begin(), known.end());
  std::vector<Key> keys;
  keys.reserve(kKeyListMaxKeys);
  for (const bool first : {true, false}) {
    for (const Key k : known) {
      if (keys.size() == kKeyListMaxKeys) break;
      if (made(k) == first) keys.push_back(k);
    }
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

void SetPipelineHints(const u32* keys, std::size_t count) {
  std::lock_guard<std::mutex> lock(g_hints_lock);
  g_pipeline_hints.assign(keys, keys + (keys != nullptr ? count : 0));
}

bool PipelineWarmProgress(u64* made, u64* total) {
  const u64 t = g_warm_total.load();
  const u64 m = g_warm_made.load();
  if (made != nullptr) *made = std::min(m, t);
  if (total != nullptr) *total = t;
  return m < t;
}

u32 PipelineWorkerCount(const char* value, u32 hardware) {
  if (value != nullptr) {
    const auto n = static_cast<unsigned long>(std::strtol(value, nullptr, 10));
    return n < 2 ? 1 : n > 64 ? 64 : static_cast<u32>(n);
  }
  if (hardware < 2) return 1;
  return hardware <= 17 ? hardware / 2 : 8;
}

bool WriteCacheFile(const std::string& path, const void* data, u64 size) {
  // A name of its own, made by this call alone: a file, a link or a FIFO someone left under a
  // fixed name beside the cache is never opened, so nothing elsewhere is written through it.
  // Locked for as long as it exists: a renderer starting meanwhile leaves it alone.
  std::string fresh;
  int fd = -1;
  for (int attempt = 0; attempt < kFreshTries && fd < 0; ++attempt) {
    fresh = path + kFreshMark + std::string(kFreshLetters, 'X');
    fd = ::mkostemp(fresh.data(), O_CLOEXEC);
    if (fd < 0) return false;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Taken for a leftover before the lock: it has no name any more.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_nlink == 0) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return false;
  const auto* p = static_cast<const u8*>(data);
  u64 left = size;
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<u64>(n);
  }
  // On the disk before it takes the old file's name, so a crash leaves one whole file or the other;
  // renamed while still locked, so that no renderer starting meanwhile takes it for a leftover.
  if (ok && ::fsync(fd) != 0) ok = false;
  const bool renamed = ok && std::rename(fresh.c_str(), path.c_str()) == 0;
  ::close(fd);
  if (renamed) return true;
  ::unlink(fresh.c_str());
  return false;
}

KeyList ReadKeyList(const std::string& path, u32 digits) {
  KeyList list;
  // Opened without blocking (a FIFO would wait for a writer) and read only when it is a regular
  // file: anything else under the name is an empty list.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return list;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return list;
  }
  const std::string name = path.substr(path.find_last_of('/') + 1);
  digits = std::min<u32>(digits, 16);
  // Tokens split at white space as a stream's >> splits them; only a token's first digits + 1
  // characters are kept, enough to tell that it is too long.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  char token[18];
  u32 length = 0;
  // False when the list is full, so the token is not taken and the reading stops.
  const auto take = [&]() {
    const bool fits = length <= digits;
    const u32 was = length;
    length = 0;
    if (was == 0 || !fits) return true;
    if (list.keys.size() == kKeyListMaxKeys) {
      list.cut = "[gpu] " + name + ": more than " + std::to_string(kKeyListMaxKeys) +
                 " keys, more than a list holds: the rest left out";
      return false;
    }
    token[was] = 0;
    list.keys.push_back(std::strtoull(token, nullptr, 16));
    return true;
  };
  char buffer[65536];
  u64 read = 0;
  bool full = false;
  while (!full) {
    const u64 room = kKeyListMaxBytes - read;
    if (room == 0) {
      // At the cap: a byte more means the file goes on, and the token at the cut may be a part.
      char more = 0;
      ssize_t n = 0;
      do {
        n = ::read(fd, &more, 1);
      } while (n < 0 && errno == EINTR);
      if (n > 0) {
        list.cut = "[gpu] " + name + ": " + std::to_string(static_cast<u64>(info.st_size)) +
                   " bytes, more than a list takes (" + std::to_string(kKeyListMaxBytes >> 10) +
                   " KiB at most): the rest left out";
        length = 0;
      }
      break;
    }
    const ssize_t n = ::read(fd, buffer, static_cast<size_t>(std::min<u64>(sizeof buffer, room)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    read += static_cast<u64>(n);
    for (ssize_t i = 0; i < n; ++i) {
      if (!blank(buffer[i])) {
        if (length <= digits) token[length++] = buffer[i];
      } else if (!take()) {
        full = true;
        break;
      }
    }
  }
  if (!full) take();
  ::close(fd);
  return list;
}

bool ListedKeyCanBeMade(u64 key) {
  if (((static_cast<u32>(key) >> 28) & 7) == 4) return false;
  return key <= 0xFFFFFFFFull || (key >> 32) - 1 < 0x80;
}

std::string VulkanGsRenderer::CacheFile(const char* name) { return PipelineCacheDir() + "/" + name; }

void VulkanGsRenderer::AskWorker(u64 key, bool urgent) {
  if (workers.empty()) {
    const u32 n = PipelineWorkerCount(std::getenv("ZO2ZORI_PIPELINE_WORKERS"), std::thread::hardware_concurrency());
    workers.reserve(n);
    for (u32 i = 0; i < n; ++i) {
      workers.emplace_back([this] {
        std::unique_lock<std::mutex> lock(pipeline_mutex);
        for (;;) {
          if (workers_stop) return;
          auto it = worker_queue.begin();
          while (it != worker_queue.end() && groups_in_progress.count(static_cast<u32>(*it) & kGroupMask) != 0) ++it;
          if (it == worker_queue.end()) {
            pipeline_cv.wait(lock);
            continue;
          }
          const u64 key = *it;
          const u32 group = static_cast<u32>(key) & kGroupMask;
          worker_queue.erase(it);
          groups_in_progress.insert(group);
          lock.unlock();
          if (const u64 slow = SlowMilliseconds(); slow > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(slow));
          const auto start = std::chrono::steady_clock::now();
          VkSampleCountFlagBits made_for = VK_SAMPLE_COUNT_1_BIT;
          VkPipeline made = MakePipeline(static_cast<u32>(key), static_cast<u32>((key >> 32) - 1), &made_for);
          if (PipelineLog()) {
            std::fprintf(stderr, "[gpu] worker: pipeline %016llX made in %.0f ms\n",
                         static_cast<unsigned long long>(key),
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
          }
          lock.lock();
          groups_in_progress.erase(group);
          // Made for a sample count the kick has changed meanwhile: it never reaches the tables
          // (its key is asked again for the new count, or not at all with MSAA off).
          if (made != VK_NULL_HANDLE && (key & kKeyMultisampled) != 0 && made_for != msaa_samples) {
            vkDestroyPipeline(device, made, nullptr);
            made = VK_NULL_HANDLE;
          }
          made_list.emplace_back(key, made);
          made_waiting.store(true);
          g_warm_made.fetch_add(1);
          pipeline_cv.notify_all();
        }
      });
    }
  }
  {
    std::lock_guard<std::mutex> lock(pipeline_mutex);
    if (urgent) {
      worker_queue.push_front(key);
    } else {
      worker_queue.push_back(key);
    }
  }
  pipeline_cv.notify_one();
}

void VulkanGsRenderer::TakeMadePipelines() {
  std::vector<std::pair<u64, VkPipeline>> results;
  {
    std::lock_guard<std::mutex> lock(pipeline_mutex);
    results.swap(made_list);
    made_waiting.store(false);
  }
  for (const auto& [key, pipeline] : results) {
    asked.erase(key);
    const bool from_list = listed.erase(key) != 0;
    if (warm_count != 0 && --warm_count == 0) {
      std::fprintf(stderr,
                   "[gpu] the pipelines known from the start (the last runs', the game's) made ready in %.0f ms\n",
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - warm_start).count());
    }
    if (pipeline == VK_NULL_HANDLE) {
      // A listed key this device makes no pipeline of is not written back with the list.
      if (from_list && key > 0xFFFFFFFFull) {
        if (baked_pipelines.count(key) == 0 && known_baked_keys.erase(key) != 0) pipelines_dirty = true;
      } else if (from_list) {
        const u32 k = static_cast<u32>(key);
        if (made_pipelines.count(k) == 0 && known_keys.erase(k) != 0) pipelines_dirty = true;
      }
      continue;
    }
    if (key > 0xFFFFFFFFull) {
      if (baked_pipelines.count(key) != 0) {
        vkDestroyPipeline(device, pipeline, nullptr);
      } else {
        KeepBaked(key, pipeline);
      }
    } else if (made_pipelines.count(static_cast<u32>(key)) != 0) {
      vkDestroyPipeline(device, pipeline, nullptr);
    } else {
      KeepPipeline(static_cast<u32>(key), pipeline, -1);
    }
  }
  last_key = 0xFFFFFFFFu;
  last_baked_key = ~0ull;
}

void VulkanGsRenderer::WarmPipelines() {
  if (PipelineCacheDir().empty()) return;
  RemoveLeftoverFreshFiles(PipelineCacheDir());
  asynchronous = true;
  // Logic-op keys another GPU made stay in the lists but are not compiled here without logicOp.
  const bool logic = gpu.logic_op;
  std::vector<u64> baked_list;
  std::vector<u32> list;
  if (g_vk_baked_states) {
    const KeyList read = ReadKeyList(CacheFile("gpu_pipelines_baked.txt"), 16);
    if (!read.cut.empty()) std::fprintf(stderr, "%s\n", read.cut.c_str());
    for (const u64 v : read.keys) {
      if (v < 0x100000001ull || (v & kKeyMultisampled) != 0 || !ListedKeyCanBeMade(v)) continue;
      if (!logic && NeedsLogicOp(v)) {
        known_baked_keys.insert(v);
        continue;
      }
      if (baked_pipelines.count(v) != 0 || asked.count(v) != 0) continue;
      asked.insert(v);
      listed.insert(v);
      known_baked_keys.insert(v);
      baked_list.push_back(v);
    }
  } else {
    const KeyList read = ReadKeyList(CacheFile("gpu_pipelines.txt"), 8);
    if (!read.cut.empty()) std::fprintf(stderr, "%s\n", read.cut.c_str());
    for (const u64 token : read.keys) {
      const u32 k = static_cast<u32>(token);
      if (!ListedKeyCanBeMade(k)) continue;
      if ((k & kKeyMultisampled) != 0 || k == 0 || (!logic && NeedsLogicOp(k))) {
        known_keys.insert(k);
        continue;
      }
      if (made_pipelines.count(k) != 0 || asked.count(k) != 0) continue;
      asked.insert(k);
      listed.insert(k);
      known_keys.insert(k);
      list.push_back(k);
    }
    std::vector<u32> hints;
    {
      std::lock_guard<std::mutex> lock(g_hints_lock);
      hints = g_pipeline_hints;
    }
    for (const u32 k : hints) {
      if (k == 0 || made_pipelines.count(k) != 0 || asked.count(k) != 0 || (!logic && NeedsLogicOp(k))) continue;
      asked.insert(k);
      list.push_back(k);
    }
  }
  const u64 count = baked_list.size() + list.size();
  if (count == 0) return;
  FirstOfEachGroup(baked_list);
  FirstOfEachGroup(list);
  warm_start = std::chrono::steady_clock::now();
  warm_count = count;
  g_warm_total.exchange(count);
  g_warm_made.exchange(0);
  for (const u64 key : baked_list) AskWorker(key, false);
  for (const u32 key : list) AskWorker(key, false);
}

void VulkanGsRenderer::SavePipelineCache() {
  if (!pipelines_dirty || pipeline_cache == VK_NULL_HANDLE || saving.load()) return;
  const u64 now = SteadyNs();
  if (now - last_cache_save_ns <= kCacheSaveEveryNs) return;
  std::string folder = PipelineCacheDir();
  if (folder.empty()) return;
  last_cache_save_ns = now;
  pipelines_dirty = false;
  std::string keys, baked;
  char line[24];
  for (const u32 k : KeysToWrite(known_keys, [this](u32 k) { return made_pipelines.count(k) != 0; })) {
    std::snprintf(line, sizeof line, "%08X\n", k);
    keys += line;
  }
  for (const u64 k : KeysToWrite(known_baked_keys, [this](u64 k) { return baked_pipelines.count(k) != 0; })) {
    std::snprintf(line, sizeof line, "%016llX\n", static_cast<unsigned long long>(k));
    baked += line;
  }
  saving.exchange(true);
  std::thread(SaveFiles, device, pipeline_cache, std::move(folder), std::move(keys), std::move(baked), &saving)
      .detach();
}

void VulkanGsRenderer::StopPipelineWorkers() {
  if (!workers.empty()) {
    {
      std::lock_guard<std::mutex> lock(pipeline_mutex);
      workers_stop = true;
    }
    pipeline_cv.notify_all();
    for (std::thread& worker : workers) worker.join();
    workers.clear();
  }
  // What the workers finished joins the tables (and goes with them); keys still queued are dropped.
  for (const auto& [key, pipeline] : made_list) {
    if (pipeline == VK_NULL_HANDLE) continue;
    const bool present = key > 0xFFFFFFFFull ? baked_pipelines.count(key) != 0
                                             : made_pipelines.count(static_cast<u32>(key)) != 0;
    if (present) {
      vkDestroyPipeline(device, pipeline, nullptr);
    } else if (key > 0xFFFFFFFFull) {
      baked_pipelines[key] = pipeline;
    } else {
      made_pipelines[static_cast<u32>(key)] = pipeline;
    }
  }
  made_list.clear();
  worker_queue.clear();
  while (saving.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace ps2gpu
