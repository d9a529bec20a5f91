// Texture packs at run time: the index of the pack folder by name, the non-blocking lookup, the
// loader threads that load pack files in the order they are asked for and hold them within a
// memory limit, the game layer's own override images, and the switches with their generation.
//
// Memory: the images held stay within the held limit (the least recently used dropped first), and
// the loads being decoded at once within the decoding limit, each an eighth of the machine's memory
// and at most 1.5 GiB. Before a loader reads a file whole it reserves what the load needs at most
// (from the file's header), waiting while the other loaders' loads leave too little, and drops held
// images until they and the loads under way fit the larger of the two limits together (so the
// pack's whole memory stays within 1.5 GiB by default); a file that needs
// more than the whole decoding limit is reported and never loaded. The decoder itself is held to
// the reservation (png_decode.cpp): image data that inflates past what its header needs fails.
#include "host/bridge/texture_pack.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "host/base/folder_walk.h"
#include "host/base/reset.h"
#include "host/bridge/texture_pack_images.h"

namespace zo2zori::texture_pack {

namespace {

// Image identifiers: texture files count from 1 below 2^40, material files from 2^40 + 1, the game
// layer's images from 2^48.
constexpr u64 kMaterialIds = (1ull << 40) + 1;
constexpr u64 kOverrideIds = 1ull << 48;
// Held images beyond this many bytes drop the least recently used, and loads being decoded stay
// within as many: at most 1.5 GiB each, an eighth of the machine's memory on a smaller machine.
constexpr u64 kKeptLimit = 0x60000000;
// Pack folders below the pack's own folder this many levels down are indexed; deeper ones are not.
constexpr unsigned kMaxPackDepth = 32;

u64 MachineMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page <= 0) return 8 * kKeptLimit;  // unknown: as much as the limits want
  return static_cast<u64>(pages) * static_cast<u64>(page);
}

u64 MachineLimit() { return std::min<u64>(kKeptLimit, MachineMemory() / 8); }

std::atomic<u64> g_count{0};
std::atomic<u64> g_generation{1};
std::atomic<bool> g_enabled{true};
std::atomic<bool> g_block_compression{false};
std::atomic<bool> g_any_override{false};
std::atomic<u64> g_override_bits[256];
std::atomic<bool> g_upscale_available{false};
std::atomic<bool> g_upscale_enabled{false};
std::atomic<u32> g_upscale_scale{4};
std::atomic<u64> g_kept_limit{MachineLimit()};
std::atomic<u64> g_decode_limit{MachineLimit()};

struct Pack {
  struct File {
    std::string path;
    u64 id = 0;
  };
  struct Kept {
    std::shared_ptr<const Image> image;
    std::list<Name>::iterator position;
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;  // a loader finished a name (WaitForLoaders)
  std::condition_variable room;  // a loader gave its reservation back
  std::unordered_map<Name, File, NameHash> files;
  std::unordered_map<Name, File, NameHash> materials;
  std::unordered_map<Name, Kept, NameHash> kept;
  std::list<Name> lru;
  u64 kept_bytes = 0;
  std::unordered_set<Name, NameHash> failed;
  std::unordered_set<Name, NameHash> pending;
  std::deque<Name> queue;
  std::vector<std::thread> threads;
  bool stop = false;
  unsigned loading = 0;
  u64 decoding_bytes = 0;  // reserved by the loads under way
  u64 decoding_peak = 0;
  // Identifiers already handed out by earlier Opens: a later Open never gives an old image's id
  // to another file.
  u64 texture_ids = 0;
  u64 material_ids = 0;
  std::function<void(const std::string&)> observer;

  ~Pack() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
    room.notify_all();
    for (std::thread& t : threads) t.join();
  }
};

Pack& ThePack() {
  static Pack pack;
  return pack;
}

struct Overrides {
  std::mutex mutex;
  std::unordered_map<Name, std::shared_ptr<const Image>, NameHash> images;
  u64 next_id = kOverrideIds;
};

Overrides& TheOverrides() {
  static Overrides overrides;
  return overrides;
}

u64 Bytes(const Image& image) { return image.data.size() + (image.material ? image.material->data.size() : 0); }

void ReportUnreadable(const std::string& path) {
  std::fprintf(stderr, "[texture pack] could not read %s\n", path.c_str());
}

void ReportTooLarge(const std::string& path, u64 need, u64 limit) {
  constexpr u64 kMiB = 1 << 20;
  std::fprintf(stderr,
               "[texture pack] %s is not loaded: it needs %llu MiB of memory to load, more than the %llu MiB "
               "that loading may take at once on this machine (%llu MiB of memory)\n",
               path.c_str(), static_cast<unsigned long long>((need + kMiB - 1) / kMiB),
               static_cast<unsigned long long>(limit / kMiB), static_cast<unsigned long long>(MachineMemory() / kMiB));
}

// With the pack's lock held: the least recently used held image let go.
void DropLeastRecent(Pack& p) {
  auto last = p.kept.find(p.lru.back());
  p.kept_bytes -= std::min(p.kept_bytes, Bytes(*last->second.image));
  p.kept.erase(last);
  p.lru.pop_back();
}

void LoaderLoop(Pack& p) {
  std::unique_lock<std::mutex> lock(p.mutex);
  for (;;) {
    p.wake.wait(lock, [&] { return p.stop || !p.queue.empty(); });
    if (p.stop) return;
    const Name name = p.queue.front();
    p.queue.pop_front();
    ++p.loading;
    Pack::File texture, material;
    if (auto f = p.files.find(name); f != p.files.end()) texture = f->second;
    if (auto m = p.materials.find(name); m != p.materials.end()) material = m->second;
    const std::function<void(const std::string&)> observer = p.observer;
    lock.unlock();

    // The files opened and their headers read: what loading both needs, reserved before either is
    // read whole.
    std::unique_ptr<PackFile> texture_file, material_file;
    if (!texture.path.empty()) texture_file = std::make_unique<PackFile>(texture.path);
    if (!material.path.empty()) material_file = std::make_unique<PackFile>(material.path);
    const u64 need = (texture_file ? texture_file->Needed() : 0) + (material_file ? material_file->Needed() : 0);
    lock.lock();
    const bool too_large = need > g_decode_limit.load();
    if (!too_large) {
      p.room.wait(lock, [&] { return p.stop || p.decoding_bytes + need <= g_decode_limit.load(); });
      if (p.stop) {
        --p.loading;
        return;
      }
      // What the pack holds and what its loads take stay together within the larger of the two
      // limits (both 1.5 GiB at most): held images make room for the load, the least recently
      // used first (a dropped one loads again when it is asked for).
      const u64 whole = std::max(g_kept_limit.load(), g_decode_limit.load());
      while (!p.lru.empty() && p.kept_bytes + p.decoding_bytes + need > whole) DropLeastRecent(p);
      p.decoding_bytes += need;
      p.decoding_peak = std::max(p.decoding_peak, p.decoding_bytes);
    }
    lock.unlock();

    std::shared_ptr<Image> image;
    if (!too_large) {
      if (observer) observer(texture.path);
      image = texture_file ? texture_file->Load() : nullptr;
      texture_file.reset();
      if (image != nullptr) {
        image->id = texture.id;
        if (material_file) {
          if (std::shared_ptr<Image> m = material_file->Load()) {
            m->id = material.id;
            image->material = std::move(m);
          } else {
            ReportUnreadable(material.path);
          }
        }
      }
      material_file.reset();
    }

    lock.lock();
    if (!too_large) {
      p.decoding_bytes -= need;
      p.room.notify_all();
    }
    p.pending.erase(name);
    if (image != nullptr) {
      if (auto held = p.kept.find(name); held != p.kept.end()) {  // loaded again meanwhile
        p.kept_bytes -= std::min(p.kept_bytes, Bytes(*held->second.image));
        p.lru.erase(held->second.position);
        p.kept.erase(held);
      }
      p.lru.push_front(name);
      p.kept_bytes += Bytes(*image);
      p.kept[name] = Pack::Kept{std::move(image), p.lru.begin()};
      while (p.kept_bytes > g_kept_limit.load() && p.lru.size() > 1) DropLeastRecent(p);
    } else {
      p.failed.insert(name);
      if (too_large) {
        ReportTooLarge(texture.path, need, g_decode_limit.load());
      } else {
        ReportUnreadable(texture.path);
      }
    }
    --p.loading;
    p.idle.notify_all();
  }
}

void RaiseGeneration() { g_generation.fetch_add(1); }

void ResetPack() {
  Pack& p = ThePack();
  {
    std::unique_lock<std::mutex> lock(p.mutex);
    p.queue.clear();
    p.idle.wait(lock, [&] { return p.loading == 0; });
    p.files.clear();
    p.materials.clear();
    p.kept.clear();
    p.lru.clear();
    p.kept_bytes = 0;
    p.failed.clear();
    p.pending.clear();
    p.texture_ids = p.material_ids = 0;
    p.observer = nullptr;
    p.decoding_peak = 0;
  }
  {
    Overrides& o = TheOverrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.images.clear();
    o.next_id = kOverrideIds;
  }
  for (std::atomic<u64>& word : g_override_bits) word = 0;
  g_any_override = false;
  g_count = 0;
  g_generation = 1;
  g_enabled = true;
  g_block_compression = false;
  g_upscale_available = false;
  g_upscale_enabled = false;
  g_upscale_scale = 4;
  g_kept_limit = MachineLimit();
  g_decode_limit = MachineLimit();
}

const zo2zori::testing::ResetHook kReset("texture pack", 32, ResetPack);

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return text;
}

}  // namespace

std::size_t Open(const std::string& folder) {
  namespace fs = std::filesystem;
  Pack& p = ThePack();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.texture_ids += p.files.size();
  p.material_ids += p.materials.size();
  p.files.clear();
  p.materials.clear();
  // One folder open at a time, each entered once, to a bounded depth (links to folders are not
  // walked into); a folder passed by is named.
  FolderWalk walk;
  walk.max_depth = kMaxPackDepth;
  walk.follow_folder_links = false;
  walk.skipped = [](const fs::path& path, const std::string& why) {
    std::fprintf(stderr, "[texture pack] skipped the folder %s: %s\n", path.c_str(), why.c_str());
  };
  walk.file = [&p](const fs::path& path, const struct stat&) {
    const std::string extension = Lower(path.extension().string());
    if (extension != ".dds" && extension != ".png") return;
    const std::string stem = path.stem().string();
    Name name;
    if (stem.size() >= 3 && stem.compare(stem.size() - 2, 2, "_n") == 0) {
      if (!ParseName(stem.substr(0, stem.size() - 2), &name)) return;
      const u64 id = kMaterialIds + p.material_ids + p.materials.size();
      p.materials.emplace(name, Pack::File{path.string(), id});
    } else {
      if (!ParseName(stem, &name)) return;
      const u64 id = 1 + p.texture_ids + p.files.size();
      p.files.emplace(name, Pack::File{path.string(), id});
    }
  };
  WalkFolder(folder, walk);
  if (!p.files.empty() && p.threads.empty()) {
    const unsigned n = testing::LoaderThreadsFor(std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i) p.threads.emplace_back(LoaderLoop, std::ref(p));
  }
  g_count = p.files.size();
  RaiseGeneration();
  return p.files.size();
}

std::shared_ptr<const Image> Find(const Name& name, bool* found) {
  *found = false;
  if (g_any_override) {
    Overrides& o = TheOverrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (auto it = o.images.find(name); it != o.images.end()) return it->second;
  }
  if (g_count == 0 || !g_enabled) return nullptr;
  Pack& p = ThePack();
  std::lock_guard<std::mutex> lock(p.mutex);
  if (auto it = p.kept.find(name); it != p.kept.end()) {
    if (it->second.position != p.lru.begin()) p.lru.splice(p.lru.begin(), p.lru, it->second.position);
    return it->second.image;
  }
  if (p.failed.count(name) != 0) return nullptr;
  if (p.files.count(name) != 0) {
    *found = true;
    if (p.pending.insert(name).second) {
      p.queue.push_back(name);
      p.wake.notify_one();
    }
  }
  return nullptr;
}

u64 Count() { return g_count; }
u64 Generation() { return g_generation; }
bool Enabled() { return g_enabled; }
void SetEnabled(bool on) {
  if (g_enabled.exchange(on) != on) RaiseGeneration();
}
bool Active() { return g_any_override || (g_count != 0 && g_enabled); }

bool Wanted(u32 key) {
  if (g_count != 0 && g_enabled) return true;
  if (!g_any_override) return false;
  const u32 bit = key & 0x3FFF;
  return (g_override_bits[bit >> 6].load(std::memory_order_relaxed) >> (bit & 63)) & 1;
}

void SetBlockCompression(bool on) { g_block_compression = on; }
bool BlockCompression() { return g_block_compression; }

bool UpscaleAvailable() { return g_upscale_available; }
void SetUpscaleAvailable(bool on) { g_upscale_available = on; }
bool UpscaleEnabled() { return g_upscale_enabled; }
void SetUpscaleEnabled(bool on) {
  if (g_upscale_enabled.exchange(on) != on) RaiseGeneration();
}
u32 UpscaleScale() { return g_upscale_scale; }
void SetUpscaleScale(u32 factor) {
  const u32 scale = factor >= 3 ? 4 : 2;
  if (g_upscale_scale.exchange(scale) != scale && g_upscale_enabled) RaiseGeneration();
}
u32 ActiveUpscale() { return g_upscale_enabled ? g_upscale_scale.load() : 1; }

bool SetOverride(const std::string& text, std::shared_ptr<const Image> image) {
  Name name;
  if (!ParseName(text, &name)) return false;
  Overrides& o = TheOverrides();
  std::lock_guard<std::mutex> lock(o.mutex);
  auto it = o.images.find(name);
  if (image != nullptr) {
    if (it != o.images.end() && it->second == image) return true;
    o.images[name] = std::move(image);
  } else {
    if (it == o.images.end()) return true;
    o.images.erase(it);
  }
  for (std::atomic<u64>& word : g_override_bits) word.store(0, std::memory_order_relaxed);
  for (const auto& [n, i] : o.images) {
    const u32 bit = n.tag & 0x3FFF;
    g_override_bits[bit >> 6].fetch_or(1ull << (bit & 63), std::memory_order_relaxed);
  }
  g_any_override = !o.images.empty();
  RaiseGeneration();
  return true;
}

std::shared_ptr<Image> MakeImage(std::vector<u32> pixels, u32 width, u32 height) {
  if (width == 0 || height == 0 || pixels.size() != static_cast<std::size_t>(width) * height) return nullptr;
  std::vector<std::vector<u32>> levels;
  levels.push_back(std::move(pixels));
  std::shared_ptr<Image> image = Rgba(std::move(levels), width, height);
  Overrides& o = TheOverrides();
  std::lock_guard<std::mutex> lock(o.mutex);
  image->id = o.next_id++;
  return image;
}

namespace testing {

u64 SetKeptLimit(u64 bytes) { return g_kept_limit.exchange(bytes); }

u64 SetDecodeLimit(u64 bytes) {
  Pack& p = ThePack();
  const u64 before = g_decode_limit.exchange(bytes);
  std::lock_guard<std::mutex> lock(p.mutex);
  p.room.notify_all();
  return before;
}

u64 DecodingPeak() {
  Pack& p = ThePack();
  std::lock_guard<std::mutex> lock(p.mutex);
  return p.decoding_peak;
}

void SetLoadObserver(std::function<void(const std::string& path)> observer) {
  Pack& p = ThePack();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.observer = std::move(observer);
}

void WaitForLoaders() {
  Pack& p = ThePack();
  std::unique_lock<std::mutex> lock(p.mutex);
  p.idle.wait(lock, [&] { return p.queue.empty() && p.loading == 0; });
}

unsigned LoaderThreadsFor(unsigned hardware_threads) { return hardware_threads < 4 ? 1 : hardware_threads < 8 ? 2 : 3; }

unsigned LoaderThreads() {
  Pack& p = ThePack();
  std::lock_guard<std::mutex> lock(p.mutex);
  return static_cast<unsigned>(p.threads.size());
}

u64 KeptBytes() {
  Pack& p = ThePack();
  std::lock_guard<std::mutex> lock(p.mutex);
  return p.kept_bytes;
}

}  // namespace testing

}  // namespace zo2zori::texture_pack
