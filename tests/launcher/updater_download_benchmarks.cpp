// Timings of the install's download: a 200 MB package from a local HTTPS server (https_server.py,
// a certificate made by openssl for 127.0.0.1) through the updater's whole download path (curl,
// the file written, the streaming SHA-256, the size and digest checks; the digest published here
// is another one, so that the run stops there and removes its download) against plain curl
// writing the same body to /dev/null, both in wall time. ZO2ZORI_DOWNLOAD_BENCH_MB changes the
// size.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/launcher/updater_install.h"

// Both benchmarks time whole child-process work, so they measure with a steady clock and hand the
// result over as manual time. The first call to Package() writes the package, makes the
// certificate, starts the server and learns its port; the one object it returns serves both
// benchmarks until the process ends. A failure that setup records as text makes a benchmark skip,
// so the text is looked at before the URL is used.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts a program found on PATH and returns 0 or an error number; *pid means something only after
// 0. A negative stdout_fd leaves standard output on /dev/null.
int Spawn(const std::vector<std::string>& args, int stdout_fd, pid_t* pid) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must outlive the spawn call; the cast only
  // satisfies the older C signature.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The actions run in order in the child, so this replaces the /dev/null just opened as 1. The
  // copy does not inherit close-on-exec and so survives the exec.
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int status = posix_spawnp(pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, so a caller's comparison with 0 catches that as well as a
  // failing exit status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The server with the package, made once and ended at exit.
struct Served {
  fs::path folder;
  pid_t server = -1;
  std::string url;
  size_t bytes = 0;
  std::string error;

  Served() {
    const char* mb = std::getenv("ZO2ZORI_DOWNLOAD_BENCH_MB");
    // A megabyte is 1,000,000 bytes here, so the default is 200,000,000.
    bytes = static_cast<size_t>(mb != nullptr ? std::atol(mb) : 200) * 1000000;
    const char* tmp = std::getenv("TMPDIR");
    folder = fs::path(tmp != nullptr ? tmp : "/tmp") / ("updater_download_bench_" + std::to_string(getpid()));
    fs::create_directories(folder / "root" / "files");
    fs::create_directories(folder / "install");
    {
      std::vector<char> piece(1 << 20);
      std::mt19937 random(11);
      std::ofstream out(folder / "root" / "files" / "package.tar.gz", std::ios::binary);
      // Pieces are 1,048,576 bytes: the default size takes 191 of them, and the last is cut to the
      // remaining 770,560 bytes.
      for (size_t done = 0; done < bytes; done += piece.size()) {
        for (char& c : piece) c = static_cast<char>(random());
        out.write(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), bytes - done)));
      }
    }
    pid_t pid = -1;
    const std::string key = (folder / "key.pem").string(), cert = (folder / "cert.pem").string();
    if (Spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
               "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
               "subjectAltName=IP:127.0.0.1"},
              -1, &pid) != 0 ||
        Wait(pid) != 0) {
      error = "openssl could not make the certificate";
      return;
    }
    // Every curl started later inherits this variable and so accepts the self-signed certificate;
    // it has to be set before the first download.
    setenv("CURL_CA_BUNDLE", cert.c_str(), 1);
    int fds[2];
    // Close-on-exec keeps the server from holding the pipe under any number but its standard
    // output.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    Spawn({ZO2ZORI_UPDATER_PYTHON, ZO2ZORI_UPDATER_SERVER, "--host", "127.0.0.1", "--cert", cert, "--key", key,
           "--log", (folder / "requests.log").string(), "--root", (folder / "root").string(), "--name", "bench"},
          fds[1], &server);
    // With this copy open, a server that died would never give end of file, and the loop below
    // would sit out its 20 seconds.
    close(fds[1]);
    std::string line;
    char c = 0;
    pollfd ready{fds[0], POLLIN, 0};
    while (poll(&ready, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(fds[0]);
    if (line.rfind("PORT ", 0) != 0) {
      error = "the test server did not start";
      return;
    }
    // The server's first line, such as "PORT 8443", carries the port after five characters.
    url = "https://127.0.0.1:" + line.substr(5) + "/files/package.tar.gz";
  }
  ~Served() {
    // The server is ended and reaped before its files are removed; it is still -1 when setup
    // stopped before starting it.
    if (server > 0) {
      kill(server, SIGTERM);
      Wait(server);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

Served& Package() {
  // Built on first use, and destroyed at normal exit, which is what stops the server.
  static Served served;
  return served;
}

void BM_CurlToDevNull(benchmark::State& state) {
  Served& served = Package();
  if (!served.error.empty()) {
    state.SkipWithError(served.error.c_str());
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (Spawn({"curl", "-sS", "--fail", "-o", "/dev/null", served.url}, -1, &pid) != 0 || Wait(pid) != 0) {
      state.SkipWithError("curl failed");
      break;
    }
    // The time includes starting curl, the TLS handshake and waiting for its exit, not the
    // transfer alone.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * served.bytes));
}
BENCHMARK(BM_CurlToDevNull)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DownloadWrittenAndHashed(benchmark::State& state) {
  Served& served = Package();
  if (!served.error.empty()) {
    state.SkipWithError(served.error.c_str());
    return;
  }
  kv2::updater::Config config;
  config.product = "kv2";
  config.current_version = "1.0.0";
  config.install_dir = (served.folder / "install").string();
  kv2::updater::ReleaseInfo release;
  release.version = "1.2.0";
  release.asset_name = "package.tar.gz";
  release.asset_url = served.url;
  // The true size lets the download pass the size check and get as far as the digest.
  release.asset_size = served.bytes;
  release.asset_sha256 = std::string(64, '0');
  const std::atomic<bool> cancel{false};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const kv2::updater::InstallResult result = kv2::updater::DownloadAndInstall(config, release, cancel, nullptr);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // The digest mismatch is the expected end here; any other message means that the run stopped
    // elsewhere and its time cannot be compared.
    if (result.message != kv2::updater::kDigestMismatchMessage) {
      state.SkipWithError(("the download ended otherwise: " + result.message).c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * served.bytes));
}
BENCHMARK(BM_DownloadWrittenAndHashed)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
