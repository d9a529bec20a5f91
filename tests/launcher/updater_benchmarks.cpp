// Timings of the updater: the streaming SHA-256 on 64 KiB pieces in memory and read from a
// 64 MiB file, against sha256sum (coreutils) hashing the same file, its wall time measured; and
// the JSON reader on an 8 MiB release list (the largest answer the check reads).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/launcher/streaming_sha256.h"
#include "game/launcher/updater_check.h"
#include "game/launcher/updater_json.h"

// POSIX leaves the declaration of environ to the program; posix_spawnp below hands it on so that
// the child gets this process's environment.
extern char** environ;

namespace {

// 64 MiB is exactly 1024 pieces of kPiece. The in-memory benchmark passes kPiece on each Update
// without a check for a short tail, so this must stay a multiple of it.
constexpr size_t kFileBytes = 64u << 20;
constexpr size_t kPiece = 65536;

// A file of random bytes, made once and removed at exit.
const std::string& HashFile() {
  // The lambda runs on the first call only. Both file benchmarks call this ahead of their timed
  // loops, so creating the file is not measured.
  static const std::string path = [] {
    // The process id keeps two runs at the same time from sharing a file.
    std::string name = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") +
                       "/updater_bench_" + std::to_string(getpid());
    std::vector<unsigned char> bytes(kFileBytes);
    // The fixed seed gives the same bytes on every run, so timings compare like with like.
    std::mt19937 random(7);
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    FILE* out = std::fopen(name.c_str(), "wb");
    if (out != nullptr) {
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    std::atexit([] { std::remove(HashFile().c_str()); });
    return name;
  }();
  return path;
}

void BM_StreamingSha256InMemory(benchmark::State& state) {
  std::vector<unsigned char> bytes(kFileBytes, 0x5a);
  for (auto _ : state) {
    // A new hash for each iteration, so that every one digests the whole buffer from the initial
    // state.
    kv2::updater::StreamingSha256 hash;
    for (size_t at = 0; at < bytes.size(); at += kPiece) hash.Update(bytes.data() + at, kPiece);
    // Without a use of the digest the compiler could drop the work being timed.
    benchmark::DoNotOptimize(hash.FinalHex());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_StreamingSha256InMemory)->Unit(benchmark::kMillisecond);

void BM_StreamingSha256File(benchmark::State& state) {
  const std::string& path = HashFile();
  std::vector<unsigned char> piece(kPiece);
  for (auto _ : state) {
    // Opening, reading and closing stay inside the timed loop, because sha256sum's measured time
    // includes them too.
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
      state.SkipWithError("no file");
      return;
    }
    kv2::updater::StreamingSha256 hash;
    size_t got;
    while ((got = std::fread(piece.data(), 1, piece.size(), in)) > 0) hash.Update(piece.data(), got);
    std::fclose(in);
    benchmark::DoNotOptimize(hash.FinalHex());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_StreamingSha256File)->Unit(benchmark::kMillisecond);

// sha256sum on the same file, from its start to its end.
void BM_Sha256sumReference(benchmark::State& state) {
  const std::string& path = HashFile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output goes to /dev/null, or its digest line would land in the benchmark
  // report. The actions are set up once and serve every spawn.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    char name[] = "sha256sum";
    char* argv[] = {name, const_cast<char*>(path.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    if (posix_spawnp(&child, "sha256sum", &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("sha256sum could not start");
      // Leaves the loop rather than the function, so the actions are still destroyed below.
      break;
    }
    int status = 0;
    // The clock is read only after the child has ended, so process start and exit count as well.
    waitpid(child, &status, 0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("sha256sum failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
// The work happens in another process, so the rates must come from the wall time given to
// SetIterationTime.
BENCHMARK(BM_Sha256sumReference)->UseManualTime()->Unit(benchmark::kMillisecond);

// Releases as the API lists them, each with notes and three assets, repeated up to 8 MiB.
std::string ReleaseList() {
  std::string list = "[";
  // The size is tested before a whole release is appended. One entry takes well under 4096 bytes,
  // so the last one and the closing bracket still fit below the limit.
  for (int i = 0; list.size() < kv2::updater::kMaxReleaseListBytes - 4096; ++i) {
    // Each i gives its own version: 0 is 1.0.0, 9 is 1.0.9 and 123 is 1.12.3.
    const std::string version = "1." + std::to_string(i / 10) + "." + std::to_string(i % 10);
    if (i != 0) list += ",\n";
    list += R"({"url": "https://api.github.com/repos/O/N/releases/)" + std::to_string(1000 + i) +
            R"(", "tag_name": "v)" + version + R"(", "name": "Release )" + version +
            R"(", "draft": false, "prerelease": false, "published_at": "2025-06-01T12:00:00Z",
    "body": "## What's new\n- Fixed sound \u00e9\n* Faster load\n\nMore text to make the notes longer than one line.",
    "assets": [)";
    bool first = true;
    for (const char* suffix : {"-linux-x64.tar.gz", "-linux-x64.AppImage", "-windows-x64.zip"}) {
      list +=
          std::string(first ? "" : ",") + R"({"name": "KV2-PC-)" + version + suffix +
          R"(", "size": 73400320, "digest": "sha256:0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
       "url": "https://api.github.com/repos/O/N/releases/assets/)" +
          std::to_string(i) + R"(",
       "browser_download_url": "https://github.com/O/N/releases/download/v)" +
          version + "/KV2-PC-" + version + suffix + "\"}";
      first = false;
    }
    list += "]}";
  }
  return list + "]";
}

void BM_JsonReader8MiB(benchmark::State& state) {
  const std::string list = ReleaseList();
  for (auto _ : state) {
    kv2::updater::JsonReader reader(list);
    // The parsed tree is local to the iteration, so freeing it is timed along with building it.
    kv2::updater::Json value = reader.Value(0);
    if (!reader.ok) state.SkipWithError("the list did not parse");
    benchmark::DoNotOptimize(value.items.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list.size()));
}
BENCHMARK(BM_JsonReader8MiB)->Unit(benchmark::kMillisecond);

void BM_SelectRelease8MiB(benchmark::State& state) {
  const std::string list = ReleaseList();
  kv2::updater::Config config;
  // Equal to the first version in the list; all the later entries are numbered higher.
  config.current_version = "1.0.0";
  config.asset_prefix = "KV2-PC";
  for (auto _ : state) {
    // Starts from the raw text each time, so this covers reading the list as well as choosing from
    // it.
    benchmark::DoNotOptimize(kv2::updater::SelectReleaseFromJson(list, config, kv2::updater::PackageKind::LinuxTarGz));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list.size()));
}
BENCHMARK(BM_SelectRelease8MiB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
