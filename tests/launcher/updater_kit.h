// What the updater's request tests share: a folder of their own, a self-signed certificate made
// by openssl for 127.0.0.1 and 127.0.0.2, two HTTPS servers (tests/launcher/https_server.py) on
// those addresses with their request log, curl trusting the certificate (CURL_CA_BUNDLE) and
// wget trusting it in a mount namespace of this process (the certificate over the system's CA
// file), PATH limited to chosen programs, fake programs, and the children of this process.
//
// For the install tests: files served by the servers, digests by the real sha256sum, tools run
// with their output captured, mounts in the test's own mount namespace (a tmpfs of a given size,
// a bind mount, read-only or not), which work as root where file modes do not stop writes, and
// the file system calls of the test's thread as strace sees them.
//
// The REST API's base address is server 0's. Every environment variable a test changes is put
// back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/launcher/launcher.h"

namespace kv2::updater_test {

namespace fs = std::filesystem;

// One request as a server logged it; "-" for a header that was not sent.
struct LoggedRequest {
  std::string server;  // "first" (127.0.0.1) or "second" (127.0.0.2)
  std::string path;
  std::string authorization;
  std::string accept;
  std::string api_version;
  std::string user_agent;
};

class HttpsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // "https://127.0.0.1:<port>" (server 0) or "https://127.0.0.2:<port>" (server 1), then path.
  std::string Url(int server, const std::string& path) const;
  // Every request so far, in the order logged.
  std::vector<LoggedRequest> Log() const;
  // PATH for the rest of the test: a folder of its own holding links to the named programs only.
  void PathWith(std::initializer_list<const char*> programs);
  // A fake program in the fake-program folder: /bin/sh running script; PATH becomes that folder
  // (plus the one of PathWith, when given).
  void FakeProgram(const std::string& name, const std::string& script);
  // Lets wget trust the certificate: this process moves into a mount namespace of its own with
  // the certificate over /etc/ssl/certs/ca-certificates.crt. False (with a recorded skip, or a
  // failure under CI) when it cannot (it needs root).
  bool TrustForWget();
  // Sets (or with an empty value, removes) a variable until the end of the test.
  void SetEnv(const char* name, const std::string& value);
  // The command lines (arguments joined by spaces) of this process's children.
  static std::vector<std::string> ChildCommandLines();
  static std::string ReadText(const fs::path& path);
  // What the token files' folder (TMPDIR of the test) holds.
  std::vector<std::string> TemporaryEntries() const;
  // Serves bytes as /files/name from both servers; the URL on server 0.
  std::string ServeFile(const std::string& name, const std::string& bytes);
  // Runs a program (searched on the PATH the test started with) to its end with its standard
  // output in *out (may be null); its exit status, -1 when it could not start or was killed.
  int RunCapture(const std::vector<std::string>& args, std::string* out) const;
  // The SHA-256 of a file by the real sha256sum; empty when it failed.
  std::string Sha256Sum(const fs::path& path) const;
  // Moves this process into a mount namespace of its own with private mounts, then mounts a
  // tmpfs of size bytes on folder, or folder from over to (read_only: then remounted read-only).
  // Every mount goes at the end of the test. False (a recorded skip, or a failure under CI) when
  // it cannot (it needs root).
  bool MountTmpfs(const fs::path& folder, size_t size);
  bool BindMount(const fs::path& from, const fs::path& to, bool read_only);
  // Traces the calling thread's fsync, fdatasync, renames and close through strace attached to it
  // (each descriptor named by its file) until StopTrace, which gives the calls that succeeded, one
  // line each, in their order. False (a recorded skip, or a failure under CI) when strace is
  // missing or cannot attach (it needs the right to trace this process: root).
  bool StartTrace();
  std::vector<std::string> StopTrace();

  fs::path folder_;
  fs::path cert_;
  fs::path fake_bin_;
  fs::path tools_bin_;
  std::string api_base_;

 private:
  struct Server {
    pid_t pid = -1;
    int port = 0;
  };
  bool StartServer(int index);
  bool PrivateMounts(const char** step);
  bool MountFailed(const char* step);
  std::vector<fs::path> mounts_;
  pid_t trace_pid_ = -1;
  std::string start_path_;
  Server servers_[2];
  bool ca_mounted_ = false;
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_env_;
};

// The launcher on its update screen with a finished check that offers release over config, as
// after a check: presses UPDATE NOW (the install worker starts) and runs until the worker's result
// is taken (without a time limit: an install that never ends hangs the test).
void InstallFromTheUpdateScreen(VelloranLauncher& launcher, const updater::Config& config,
                                const updater::ReleaseInfo& release);

}  // namespace kv2::updater_test
