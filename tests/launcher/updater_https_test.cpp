// The updater's requests: the child-process runner on small shell children (statuses, both pipes
// read together, the standard-error cap, sink and cancel, descriptors and the token variable kept
// from the child); HTTPS through real curl and real wget against two local servers (bodies and
// headers, failures and their texts, https-only redirects, the token for the REST API only,
// cancel, no token in any argument list); the exact argument tables and the private header file
// through fake programs; the refusals; the browser opener; and the release check end to end and
// its failures.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/launcher/launcher.h"
#include "game/launcher/updater_check.h"
#include "game/launcher/updater_https.h"
#include "game/launcher/updater_process.h"
#include "tests/launcher/updater_kit.h"
#include "tests/launcher/updater_seam.h"
#include "tests/support/capture.h"

// Tests the updater in layers: the bare process runner, then single requests, then the release
// check built on them. RunChild and Get gather a run's output and error so that a test can compare
// whole results. Tests against real programs judge a request from both ends, by what the caller
// received and by what the servers logged, and those on HttpsProgramTest run once with curl and
// once with wget. Tests with fake programs instead read the files that the fake wrote about its
// own arguments, environment and private file.
extern char** environ;

namespace kv2::updater_test {
namespace {

using namespace kv2::updater;

// Given explicitly by the tests that call HttpGet; the release check makes its own from the
// product and current version.
constexpr char kUserAgent[] = "kv2/9.9.9 (Orvane Velloran Updater)";
constexpr char kToken[] = "kv2-secret-token-4f1c";

std::string Pattern(size_t n) {
  std::string bytes(n, '\0');
  // The pattern repeats every 251 bytes, a prime, so it never lines up with power-of-two buffers:
  // a lost or doubled 4096-byte block changes the comparison. Byte 250 is 250 and byte 251 is 0
  // again.
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// Escapes everything but letters and digits, so that a URL placed inside another keeps its own ?
// and = out of the outer query: "/bytes?n=4" becomes "%2Fbytes%3Fn%3D4".
std::string Encode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because isalnum and the shift below would go wrong with a negative char.
  for (const unsigned char c : text) {
    if (std::isalnum(c) != 0) {
      out.push_back(static_cast<char>(c));
    } else {
      out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return out;
}

// The body holds whatever reached the sink, even when ok is false, so tests can also check that a
// failed request delivered nothing.
struct Fetch {
  bool ok = false;
  std::string body;
  std::string error;
};

// Runs one request to its end and collects it. The sink accepts every piece, so only the request
// itself or the cancel flag can end it early.
Fetch Get(const std::string& url, bool api = false, const std::string& token = "", int timeout_ms = 20000,
          const std::atomic<bool>* cancel = nullptr) {
  Fetch fetch;
  fetch.ok = HttpGet(
      url, kUserAgent, timeout_ms, api, cancel,
      [&fetch](const char* data, size_t length) {
        fetch.body.append(data, length);
        return true;
      },
      &fetch.error, token);
  return fetch;
}

// Returns the child's exit status or one of the runner's own codes. A null out still reads the
// output but drops it.
int RunChild(const std::vector<std::string>& args, std::string* out, std::string* err,
        const std::atomic<bool>* cancel = nullptr) {
  return RunPosixProcess(
      args, cancel,
      [out](const char* data, size_t length) {
        if (out != nullptr) out->append(data, length);
        return true;
      },
      err);
}

// ---- the child-process runner ----

TEST(UpdaterProcess, StatusesOutputAndTheStandardStreams) {
  std::string out, err;
  EXPECT_EQ(RunChild({"sh", "-c", "printf out; printf err >&2; exit 3"}, &out, &err), 3);
  EXPECT_EQ(out, "out");
  EXPECT_EQ(err, "err");
  // 127 is also what a shell reports for a command it cannot find.
  EXPECT_EQ(RunChild({"kv2-no-such-program"}, nullptr, nullptr), 127);
  // $$ is the shell's own process id, so the child dies by a signal and has no exit status to
  // return.
  EXPECT_EQ(RunChild({"sh", "-c", "kill -TERM $$"}, nullptr, nullptr), kProcessFailed);
  EXPECT_EQ(RunChild({}, nullptr, nullptr), kProcessFailed);
  out.clear();
  // The child names its own standard input, which must be /dev/null and not the terminal or pipe
  // of the test.
  EXPECT_EQ(RunChild({"readlink", "/proc/self/fd/0"}, &out, nullptr), 0);
  EXPECT_EQ(out, "/dev/null\n");
  // An empty sink reads and drops the output.
  EXPECT_EQ(RunPosixProcess({"sh", "-c", "head -c 300000 /dev/zero"}, nullptr, ByteSink(), nullptr), 0);
}

TEST(UpdaterProcess, BothPipesAreReadTogetherAndStandardErrorIsCapped) {
  // A megabyte on standard error before anything on standard output: read one after the other,
  // the child would wait on a full pipe while this side waited for output: the test hangs.
  std::string out, err;
  EXPECT_EQ(RunChild({"sh", "-c",
                      "printf FIRST >&2; head -c 1048576 /dev/zero | tr '\\0' e >&2; head -c 1048576 /dev/zero"},
                     &out, &err),
            0);
  // Standard output arrives whole; only the text kept from standard error is limited.
  EXPECT_EQ(out.size(), 1048576u);
  EXPECT_LE(err.size(), 5119u);
  EXPECT_GE(err.size(), 4096u);
  // The beginning is what is kept: FIRST, then the first of the letters that tr made from zero
  // bytes.
  EXPECT_EQ(err.substr(0, 6), "FIRSTe");

  err.clear();
  // Text beyond the cap must still be read away, and the failing status must still come through.
  EXPECT_EQ(RunChild({"sh", "-c", "head -c 10000 /dev/zero | tr '\\0' e >&2; exit 1"}, nullptr, &err), 1);
  EXPECT_LE(err.size(), 5119u);
  EXPECT_GE(err.size(), 4096u);
}

TEST(UpdaterProcess, TheSinkAndTheCancelFlagStopTheChild) {
  int pieces = 0;
  // The program yes never ends by itself. The sink accepts pieces 1 and 2 and refuses the third,
  // and the count shows that it is not called again after refusing.
  EXPECT_EQ(RunPosixProcess({"yes"}, nullptr, [&pieces](const char*, size_t) { return ++pieces < 3; }, nullptr),
            kProcessStopped);
  EXPECT_EQ(pieces, 3);

  // The child would sleep a day: a cancel that does not stop it hangs the test.
  std::atomic<bool> cancel{false};
  // The delay gives the child time to start, so that the flag interrupts a run already under way.
  std::thread setter([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel = true;
  });
  EXPECT_EQ(RunChild({"sleep", "86400"}, nullptr, nullptr, &cancel), kProcessStopped);
  setter.join();
  // A flag already set stops the child before it says anything.
  std::string out;
  EXPECT_EQ(RunChild({"sh", "-c", "sleep 1; printf late"}, &out, nullptr, &cancel), kProcessStopped);
  EXPECT_EQ(out, "");
}

TEST(UpdaterProcess, NoDescriptorAndNoTokenOfOursReachTheChild) {
  const std::string marker = ::testing::TempDir() + "/updater_marker_" + std::to_string(getpid());
  // Deliberately inheritable.
  const int opened = open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(opened, 0);
  // F_DUPFD takes the lowest free number from 40 up and leaves close-on-exec off. A number that
  // high cannot be mistaken for one that the child opens for itself.
  const int fd = fcntl(opened, F_DUPFD, 40);
  close(opened);
  ASSERT_GE(fd, 40);
  std::string out;
  // readlink exits with 1 and prints nothing when the descriptor does not exist in the child.
  EXPECT_EQ(RunChild({"readlink", "/proc/self/fd/" + std::to_string(fd)}, &out, nullptr), 1);
  EXPECT_EQ(out, "");
  close(fd);
  unlink(marker.c_str());

  // Later tests share this process's environment, so the caller's value is copied now and put back
  // at the end.
  const char* saved = std::getenv("ZO2ZORI_GITHUB_TOKEN");
  const std::string keep = saved != nullptr ? saved : "";
  setenv("ZO2ZORI_GITHUB_TOKEN", kToken, 1);
  setenv("KV2_UPDATER_NEIGHBOUR", "kept", 1);
  out.clear();
  // ${NAME-unset} prints "unset" only for a variable that is absent; one that was merely emptied
  // would print nothing. The neighbour shows that the rest of the environment is passed on.
  EXPECT_EQ(RunChild({"sh", "-c", "printf '%s %s' \"${ZO2ZORI_GITHUB_TOKEN-unset}\" \"$KV2_UPDATER_NEIGHBOUR\""}, &out,
                nullptr),
            0);
  EXPECT_EQ(out, "unset kept");
  unsetenv("KV2_UPDATER_NEIGHBOUR");
  if (saved != nullptr) {
    setenv("ZO2ZORI_GITHUB_TOKEN", keep.c_str(), 1);
  } else {
    unsetenv("ZO2ZORI_GITHUB_TOKEN");
  }
}

// The pipe descriptors of this process that a program started meanwhile by another thread would
// inherit (no close-on-exec in /proc/self/fdinfo).
std::vector<int> InheritablePipes() {
  std::vector<int> found;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(entry.path(), error).string();
    // A descriptor can close between the listing and this look; an entry that cannot be read is
    // passed over.
    if (error || target.rfind("pipe:", 0) != 0) continue;
    const std::string fd = entry.path().filename().string();
    std::ifstream info("/proc/self/fdinfo/" + fd);
    for (std::string line; std::getline(info, line);) {
      // The kernel writes the flags in octal, hence base 8; stoul skips the tab after the colon.
      if (line.rfind("flags:", 0) == 0 && (std::stoul(line.substr(6), nullptr, 8) & O_CLOEXEC) == 0) {
        found.push_back(std::stoi(fd));
      }
    }
  }
  return found;
}

TEST(UpdaterProcess, ThePipesAreCloseOnExec) {
  // A program another thread starts while a run is under way must not inherit the run's pipes:
  // holding a write end, it would keep the run waiting for its end. The child runs until the
  // test has looked 20 times, and the run's pipes are open all that while.
  const std::string go = ::testing::TempDir() + "/updater_pipes_go_" + std::to_string(getpid());
  unlink(go.c_str());
  // The test process may already own inheritable pipes, for instance from whatever started it, so
  // the looks are compared with this list and not with an empty one.
  const std::vector<int> before = InheritablePipes();
  // Atomic because it is read while the thread still runs; result is plain because it is read only
  // after the join.
  std::atomic<bool> running{true};
  int result = -99;
  std::thread run([&] {
    // With sh -c, the first argument after the script becomes $0, so the path needs no quoting
    // inside the script.
    result = RunChild({"sh", "-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done", go}, nullptr, nullptr);
    running = false;
  });
  std::vector<int> leaked = before;
  for (int looks = 0; looks < 20; ++looks) {
    // One differing look out of the 20 is enough: it is remembered and never reset to the starting
    // list.
    if (const std::vector<int> now = InheritablePipes(); now != before) leaked = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(running) << "the child ended before the test let it";
  // Creating the file ends the child's loop, so it must come before the join.
  std::ofstream(go).put('\n');
  run.join();
  unlink(go.c_str());
  EXPECT_EQ(leaked, before);
  EXPECT_EQ(result, 0);
}

// ---- HTTPS through the real programs ----

class HttpsProgramTest : public HttpsTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Leaves only the program under test on PATH, so that a pass with wget cannot be curl's work.
  void SetUp() override {
    HttpsTest::SetUp();
    // A skip or failure inside the base SetUp returns only from that function, so it has to be
    // looked for here.
    if (IsSkipped() || HasFailure()) return;
    if (wget() && !TrustForWget()) return;
    PathWith({wget() ? "wget" : "curl"});
  }
  bool wget() const { return GetParam() == "wget"; }
};

TEST_P(HttpsProgramTest, BodiesAndTheRequestHeaders) {
  // The two requests differ in their api argument, which decides the Accept header and whether a
  // version header is sent.
  const Fetch file = Get(Url(0, "/bytes?n=200000"), false, "", 20000);
  ASSERT_TRUE(file.ok) << file.error;
  EXPECT_EQ(file.body, Pattern(200000));
  const Fetch api = Get(Url(0, "/bytes?n=5"), true, "", 8000);
  ASSERT_TRUE(api.ok) << api.error;
  EXPECT_EQ(api.body, Pattern(5));
  const std::vector<LoggedRequest> log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].accept, "application/octet-stream");
  // The log writes "-" for a header that the request did not carry.
  EXPECT_EQ(log[0].api_version, "-");
  EXPECT_EQ(log[1].accept, "application/vnd.github+json");
  EXPECT_EQ(log[1].api_version, "2022-11-28");
  for (const LoggedRequest& request : log) {
    EXPECT_EQ(request.user_agent, kUserAgent);
    EXPECT_EQ(request.authorization, "-");
  }
}

TEST_P(HttpsProgramTest, FailuresAndTheirTexts) {
  const Fetch missing = Get(Url(0, "/status/404"));
  EXPECT_FALSE(missing.ok);
  if (wget()) {
    // wget's failures are reported by exit status; 8 is its code for an error response from the
    // server.
    EXPECT_EQ(missing.error, "Download failed (exit 8).");
  } else {
    // curl -f exits 22 and says why on standard error.
    EXPECT_EQ(missing.error.rfind("curl: (22)", 0), 0u) << missing.error;
    EXPECT_NE(missing.error.find("404"), std::string::npos) << missing.error;
  }
  // A port nobody listens on.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Port 0 asks the system for a free port. The socket never listens and is closed once its number
  // is known, so a connection there is refused.
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  close(s);
  const Fetch refused = Get("https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x");
  EXPECT_FALSE(refused.ok);
  if (wget()) {
    // 4 is wget's code for a network failure, as 7 is curl's for a connection that could not be
    // made.
    EXPECT_EQ(refused.error, "Download failed (exit 4).");
  } else {
    EXPECT_EQ(refused.error.rfind("curl: (7)", 0), 0u) << refused.error;
  }
}

TEST_P(HttpsProgramTest, RedirectsStayOnHttpsAndAreCounted) {
  // The first answer comes over HTTPS and points to plain HTTP. curl refuses the protocol itself
  // with code 1, while for wget the refusal is the updater's own text.
  const Fetch plain = Get(Url(0, "/redirect?to=" + Encode("http://127.0.0.1:1/bytes?n=3")));
  EXPECT_FALSE(plain.ok);
  EXPECT_EQ(plain.body, "");
  if (wget()) {
    EXPECT_EQ(plain.error, "Refused non-HTTPS URL.");
  } else {
    EXPECT_EQ(plain.error.rfind("curl: (1)", 0), 0u) << plain.error;
  }
  // A Location without scheme or host has to be resolved against the URL that was asked for.
  const Fetch relative = Get(Url(0, "/redirect?to=" + Encode("/bytes?n=4")));
  EXPECT_TRUE(relative.ok) << relative.error;
  EXPECT_EQ(relative.body, Pattern(4));
  // Five redirects are the most that may be followed; the sixth must fail without handing over a
  // body.
  const Fetch five = Get(Url(0, "/chain?n=5"));
  EXPECT_TRUE(five.ok) << five.error;
  EXPECT_EQ(five.body, "end of chain");
  const Fetch six = Get(Url(0, "/chain?n=6"));
  EXPECT_FALSE(six.ok);
  EXPECT_EQ(six.body, "");
  if (wget()) {
    EXPECT_EQ(six.error, "Too many redirects.");
  } else {
    EXPECT_EQ(six.error.rfind("curl: (47)", 0), 0u) << six.error;
  }
  // The HTTP target is never asked for, the relative redirect takes two requests, and five
  // redirects take six. The chain of six also stops at six, because its seventh request is not
  // sent.
  EXPECT_EQ(Log().size(), 1u + 2u + 6u + 6u);
}

TEST_P(HttpsProgramTest, TheTokenGoesToTheApiAlone) {
  const std::string bearer = std::string("Bearer ") + kToken;
  // The requests are listed in the order in which the servers should log them, one for each hop.
  struct Case {
    const char* what;
    std::string url;
    std::string token;
    std::vector<std::pair<std::string, std::string>> requests;  // server, Authorization
  };
  // clang-format off
  const Case cases[] = {
      {"the API", Url(0, "/bytes?n=3"), kToken, {{"first", bearer}}},
      {"no token", Url(0, "/bytes?n=3"), "", {{"first", "-"}}},
      {"another origin", Url(1, "/bytes?n=3"), kToken, {{"second", "-"}}},
      {"the API redirecting to another origin", Url(0, "/redirect?to=" + Encode(Url(1, "/bytes?n=3"))), kToken,
       {{"first", bearer}, {"second", "-"}}},
      {"the API redirecting within itself", Url(0, "/redirect?to=" + Encode("/bytes?n=3")), kToken,
       {{"first", bearer}, {"first", bearer}}},
  };
  // clang-format on
  zo2zori::testing::OutputCapture captured;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log grows across the cases, so each one compares only the entries added after this
    // point.
    const size_t before = Log().size();
    // Every case asks as an API request, so what decides about the token is the origin of each hop
    // and not the flag.
    const Fetch fetch = Get(c.url, true, c.token);
    EXPECT_TRUE(fetch.ok) << fetch.error;
    EXPECT_EQ(fetch.body, Pattern(3));
    const std::vector<LoggedRequest> log = Log();
    ASSERT_EQ(log.size(), before + c.requests.size());
    for (size_t i = 0; i < c.requests.size(); ++i) {
      EXPECT_EQ(log[before + i].server, c.requests[i].first) << i;
      EXPECT_EQ(log[before + i].authorization, c.requests[i].second) << i;
    }
    EXPECT_TRUE(TemporaryEntries().empty()) << "the private header file was left behind";
  }
  // A failure is where a token could slip into a message, so both the error text and everything
  // printed during the test are searched.
  const Fetch failed = Get(Url(0, "/status/500"), true, kToken);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error.find(kToken), std::string::npos);
  EXPECT_EQ(captured.Text().find(kToken), std::string::npos);
}

// The server trickles until the client goes, and the low-speed limit is a day: only the cancel
// can end the request, and one that does not hangs the test.
TEST_P(HttpsProgramTest, CancelEndsTheRequestAndNoArgumentListHoldsTheToken) {
  updater::testing::SetLowSpeedSeconds(86400);
  std::atomic<bool> cancel{false};
  std::atomic<size_t> received{0};
  Fetch fetch;
  std::thread request([&] {
    fetch.ok = HttpGet(
        Url(0, "/slow?seconds=held"), kUserAgent, 20000, false, &cancel,
        [&received](const char*, size_t length) {
          received += length;
          return true;
        },
        &fetch.error, kToken);
  });
  while (received < 1000) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::vector<std::string> children = ChildCommandLines();
  bool seen = false;
  for (const std::string& line : children) {
    // Without this sighting the search for the token would pass on an empty list. The space after
    // the name keeps out programs whose names merely begin the same way.
    if (line.rfind(GetParam() + " ", 0) == 0) seen = true;
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
  }
  EXPECT_TRUE(seen) << "no " << GetParam() << " child was found";
  cancel = true;
  request.join();
  EXPECT_FALSE(fetch.ok);
  EXPECT_EQ(fetch.error, "Download cancelled.");
  EXPECT_TRUE(TemporaryEntries().empty());
}

// A file request whose server stops sending after the connection, or sends less than 1 KB/s,
// ends once that has lasted the low-speed limit's time (here 2 s), with a message that says so.
TEST_F(HttpsTest, AFileRequestThatStallsOrTricklesEnds) {
  updater::testing::SetLowSpeedSeconds(2);
  // The first path sends 1000 bytes and then falls silent, the second keeps sending too slowly;
  // both would go on for 30 seconds, well past the 2-second limit.
  for (const char* path : {"/stall?after=1000&seconds=30", "/slow?seconds=30"}) {
    SCOPED_TRACE(path);
    const Fetch fetch = Get(Url(0, path), false, "", 20000);
    EXPECT_FALSE(fetch.ok);
    EXPECT_EQ(fetch.error, "The download stalled: less than 1 KB/s for 2 seconds.");
  }
}

// EXIT while the update check that the launcher's start began waits on a server that stalls: the
// launcher ends without waiting for the request, and the check's curl has ended with it. The
// server holds the request until the client goes and the check's limit is a day, so nothing but
// the exit can end the check: a launcher that waits for it hangs the test. The repository is the
// test's own, whatever the build names.
TEST_F(HttpsTest, ExitDuringAStalledUpdateCheckEndsTheLauncherAndTheCheck) {
  // The request path is appended to the base, which therefore ends with a slash.
  updater::testing::SetApiBase(Url(0, "/stall/held/"));
  updater::testing::SetCheckTimeoutMs(86400000);
  kv2::testing::LauncherNeighbours().repository = "O/N";
  zo2zori::LauncherContext context;
  context.data_dir = (folder_ / "data").string();
  context.program_dir = (folder_ / "program").string();
  fs::create_directories(context.data_dir);
  fs::create_directories(context.program_dir);
  auto launcher = std::make_unique<VelloranLauncher>(&context);
  launcher->Begin();
  ASSERT_TRUE(launcher->checking);
  const auto curl_running = [] {
    for (const std::string& line : ChildCommandLines()) {
      if (line.rfind("curl ", 0) == 0) return true;
    }
    return false;
  };
  while (Log().empty() || !curl_running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The logged request shows that the server already holds the check, and the running curl that
  // there is something left to end, before EXIT is chosen.
  ASSERT_EQ(Log()[0].path, "/stall/held/repos/O/N/releases?per_page=20");
  ASSERT_TRUE(curl_running());
  launcher->ActivateTitleItem(5);  // EXIT
  EXPECT_FALSE(launcher->Pass());
  EXPECT_FALSE(launcher->Finish());
  // The launcher is destroyed before the last look, so by the end of its destructor no curl may
  // remain.
  launcher.reset();
  EXPECT_FALSE(curl_running());
}

TEST_P(HttpsProgramTest, TheReleaseCheckEndToEnd) {
  // The first release is newer than the configured 1.2.0 and has a package. Its digest is written
  // in upper case with a prefix on purpose, to see it normalised.
  std::ofstream(folder_ / "root" / "releases.json")
      << R"([{"tag_name": "v1.3.0", "name": "Third", "html_url": "https://example.invalid/r/3",
             "body": "## New\n- More",
             "assets": [{"name": "KV2-PC-1.3.0-linux-x64.tar.gz", "size": 2048,
                         "browser_download_url": "https://example.invalid/d/KV2-PC-1.3.0-linux-x64.tar.gz",
                         "url": "https://example.invalid/a/1", "digest": "sha256:AB12"}]},
            {"tag_name": "v1.2.0", "assets": []}])";
  // The release check reads the token from the environment, whereas Get is handed one directly.
  SetEnv("ZO2ZORI_GITHUB_TOKEN", kToken);
  Config config;
  config.current_version = "1.2.0";
  config.product = "kv2";
  config.repository = "O/N";
  config.asset_prefix = "KV2-PC";
  const CheckResult result = CheckForUpdates(config);
  EXPECT_EQ(result.error, "");
  EXPECT_TRUE(result.completed);
  EXPECT_TRUE(result.has_release);
  EXPECT_TRUE(result.update_available);
  EXPECT_EQ(result.current_version, "1.2.0");
  // The tag keeps its leading v, though the version compared with it is written without one.
  EXPECT_EQ(result.release.tag, "v1.3.0");
  EXPECT_EQ(result.release.name, "Third");
  EXPECT_EQ(result.release.asset_name, "KV2-PC-1.3.0-linux-x64.tar.gz");
  EXPECT_EQ(result.release.asset_size, 2048u);
  // "sha256:AB12" loses its prefix and becomes lower case, ready to be compared with a computed
  // digest.
  EXPECT_EQ(result.release.asset_sha256, "ab12");
  const std::vector<LoggedRequest> log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].path, "/repos/O/N/releases?per_page=20");
  EXPECT_EQ(log[0].authorization, std::string("Bearer ") + kToken);
  EXPECT_EQ(log[0].accept, "application/vnd.github+json");
  EXPECT_EQ(log[0].api_version, "2022-11-28");
  EXPECT_EQ(log[0].user_agent, "kv2/1.2.0 (Orvane Velloran Updater)");
}

// The parameter becomes the end of the test's name, so a failure shows which program it belongs
// to.
INSTANTIATE_TEST_SUITE_P(Programs, HttpsProgramTest, ::testing::Values("curl", "wget"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// ---- argument tables and the private header file, through fake programs ----

// A fake curl or wget that records its arguments, its command line, the header or start-up file
// it was given (with its mode and its folder's) and its environment, then prints a body.
std::string RecordingScript(const fs::path& log) {
  // The tools are called by full path because PATH leads to the fake programs. The private file is
  // found either as the @ argument after -H or behind --config=, and it is copied while the script
  // runs because the updater removes it afterwards. The .path record is written only when there
  // was such a file.
  const std::string l = log.string();
  return ": > '" + l + ".ran'\n"
         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + l + ".argv'\n"
         "/usr/bin/tr '\\0' '\\n' < /proc/$$/cmdline > '" + l + ".cmdline'\n"
         "prev=\n"
         "for a in \"$@\"; do\n"
         "  f=\n"
         "  if [ \"$prev\" = -H ]; then case \"$a\" in @*) f=${a#@};; esac; fi\n"
         "  case \"$a\" in --config=*) f=${a#--config=};; esac\n"
         "  if [ -n \"$f\" ]; then\n"
         "    /usr/bin/cat \"$f\" > '" + l + ".file'\n"
         "    /usr/bin/stat -c %a \"$f\" > '" + l + ".filemode'\n"
         "    /usr/bin/stat -c %a \"${f%/*}\" > '" + l + ".dirmode'\n"
         "    printf %s \"$f\" > '" + l + ".path'\n"
         "  fi\n"
         "  prev=$a\n"
         "done\n"
         "/usr/bin/env > '" + l + ".env'\n"
         "printf 'fake body'\n";
}

// A final newline adds no empty entry, so "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST_F(HttpsTest, TheCurlArgumentsAndThePrivateHeaderFile) {
  const std::string log = (folder_ / "curl").string();
  FakeProgram("curl", RecordingScript(log));
  SetEnv("ZO2ZORI_GITHUB_TOKEN", kToken);
  const std::string url = api_base_ + "repos/O/N/releases?per_page=20";
  // The 8000 ms limit should show up as 8 seconds to connect and 16 for the whole request.
  const Fetch api = Get(url, true, kToken, 8000);
  ASSERT_TRUE(api.ok) << api.error;
  EXPECT_EQ(api.body, "fake body");
  // The file's name is not known beforehand, so it is taken from the record and put into the
  // expected table.
  const std::string header_path = ReadText(log + ".path");
  EXPECT_EQ(Lines(ReadText(log + ".argv")),
            (std::vector<std::string>{"-fsSL", "--proto", "=https", "--proto-redir", "=https", "--max-redirs", "5",
                                      "--connect-timeout", "8", "-A", kUserAgent, "-H",
                                      "Accept: application/vnd.github+json", "-H", "X-GitHub-Api-Version: 2022-11-28",
                                      "--max-time", "16", "--globoff", "-H", "@" + header_path, url}));
  // curl reads headers from the file line by line, so the token stands there and the argument list
  // holds only the path.
  EXPECT_EQ(ReadText(log + ".file"), std::string("Authorization: Bearer ") + kToken + "\n");
  // Only the owner may read the file or enter its folder, which keeps the token from other users
  // of the machine.
  EXPECT_EQ(ReadText(log + ".filemode"), "600\n");
  EXPECT_EQ(ReadText(log + ".dirmode"), "700\n");
  EXPECT_EQ(header_path.rfind((folder_ / "tmp").string() + "/kv2-update-", 0), 0u) << header_path;
  // The file must be gone as soon as the request returns.
  EXPECT_FALSE(fs::exists(header_path));
  EXPECT_TRUE(TemporaryEntries().empty());
  EXPECT_EQ(ReadText(log + ".cmdline").find(kToken), std::string::npos);
  EXPECT_EQ(ReadText(log + ".env").find(kToken), std::string::npos);

  // A file request with a short limit: 3 seconds to connect, no API headers, no token off the API;
  // no whole-request limit, but less than 1 KB/s for 30 seconds ends it.
  fs::remove(log + ".path");
  // Nothing is contacted: the fake curl prints its body without opening a connection.
  const Fetch file = Get("https://127.0.0.2:9/pkg.tar.gz", false, kToken, 2000);
  ASSERT_TRUE(file.ok) << file.error;
  EXPECT_EQ(Lines(ReadText(log + ".argv")),
            (std::vector<std::string>{"-fsSL", "--proto", "=https", "--proto-redir", "=https", "--max-redirs", "5",
                                      "--connect-timeout", "3", "-A", kUserAgent, "-H",
                                      "Accept: application/octet-stream", "--speed-limit", "1024",
                                      "--speed-time", "30", "--globoff", "https://127.0.0.2:9/pkg.tar.gz"}));
  EXPECT_FALSE(fs::exists(log + ".path"));
  // The API with a short limit: a whole-request limit of 10 seconds.
  ASSERT_TRUE(Get(api_base_ + "x", true, "", 2000).ok);
  // Only the end of the list matters here, where the time limit, --globoff and the URL stand; the
  // size is checked first so that the iterators stay in range.
  const std::vector<std::string> short_api = Lines(ReadText(log + ".argv"));
  ASSERT_GE(short_api.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(short_api.end() - 4, short_api.end()),
            (std::vector<std::string>{"--max-time", "10", "--globoff", api_base_ + "x"}));
}

TEST_F(HttpsTest, TheWgetArgumentsAndItsPrivateStartUpFile) {
  const std::string log = (folder_ / "wget").string();
  FakeProgram("wget", RecordingScript(log));  // and no curl on PATH
  const std::string url = api_base_ + "repos/O/N/releases?per_page=20";
  const Fetch api = Get(url, true, kToken, 8000);
  ASSERT_TRUE(api.ok) << api.error;
  EXPECT_EQ(api.body, "fake body");
  const std::string config_path = ReadText(log + ".path");
  // The token travels in a start-up file named by --config, since a --header argument would show
  // it in the process list. --max-redirect=0 keeps wget from following a redirect itself, and -S
  // prints the response headers.
  EXPECT_EQ(Lines(ReadText(log + ".argv")),
            (std::vector<std::string>{"-qO-", "-S", "--max-redirect=0", "--timeout=8",
                                      std::string("--user-agent=") + kUserAgent,
                                      "--header=Accept: application/vnd.github+json",
                                      "--header=X-GitHub-Api-Version: 2022-11-28", "--config=" + config_path, url}));
  // A start-up file takes settings, so the same header line stands behind "header = ".
  EXPECT_EQ(ReadText(log + ".file"), std::string("header = Authorization: Bearer ") + kToken + "\n");
  EXPECT_EQ(ReadText(log + ".filemode"), "600\n");
  EXPECT_EQ(ReadText(log + ".dirmode"), "700\n");
  EXPECT_FALSE(fs::exists(config_path));
  EXPECT_TRUE(TemporaryEntries().empty());
  EXPECT_EQ(ReadText(log + ".cmdline").find(kToken), std::string::npos);

  // As with curl, the old record must not be taken for one from the next request.
  fs::remove(log + ".path");
  ASSERT_TRUE(Get("https://127.0.0.2:9/pkg.tar.gz", false, kToken, 20000).ok);
  EXPECT_EQ(Lines(ReadText(log + ".argv")),
            (std::vector<std::string>{"-qO-", "-S", "--max-redirect=0", "--timeout=20",
                                      std::string("--user-agent=") + kUserAgent,
                                      "--header=Accept: application/octet-stream", "https://127.0.0.2:9/pkg.tar.gz"}));
  EXPECT_FALSE(fs::exists(log + ".path"));
}

TEST_F(HttpsTest, RefusedUrlsStartNothing) {
  const std::string log = (folder_ / "curl").string();
  FakeProgram("curl", RecordingScript(log));
  FakeProgram("wget", RecordingScript(log));
  FakeProgram("xdg-open", RecordingScript(log));
  // Among them are a scheme in capitals, a URL with no host, a leading space, and line breaks or a
  // zero byte inside. The zero byte is added as a char because a string literal would end at it.
  const std::string refused[] = {"http://127.0.0.1/x",     "HTTPS://127.0.0.1/x",     "https://",
                                 "https:/127.0.0.1/x",     "ftp://127.0.0.1/x",       "https://127.0.0.1/a\nb",
                                 "https://127.0.0.1/a\rb", std::string("https://127.0.0.1/a") + '\0' + "b",
                                 "",                       " https://127.0.0.1/"};
  for (const std::string& url : refused) {
    const Fetch fetch = Get(url, true, kToken);
    EXPECT_FALSE(fetch.ok) << url;
    EXPECT_EQ(fetch.error, "Refused non-HTTPS URL.") << url;
    // The browser opener has to refuse the same URLs as the request does.
    EXPECT_FALSE(OpenUrlWithOs(url)) << url;
  }
  // All three fakes share one record name, so this single look covers each of them.
  EXPECT_FALSE(fs::exists(log + ".ran")) << "a child was started for a refused URL";
  EXPECT_TRUE(UrlPassesCheck("https://1"));  // nine characters are enough

  // A token that would break its header line is refused where it would be sent, for both
  // programs, and unused elsewhere.
  for (const char* program : {"curl", "wget"}) {
    SCOPED_TRACE(program);
    // The folder is emptied so that just the program named in this round can be found.
    fs::remove_all(fake_bin_);
    fs::create_directories(fake_bin_);
    FakeProgram(program, RecordingScript(log));
    for (const std::string& token :
         {std::string(kToken) + "\nX-Injected: 1", std::string("a\rb"), std::string("a\tb")}) {
      // The newline would add a header of its own to the request; a carriage return and a tab are
      // refused in the same way.
      const Fetch api = Get(api_base_ + "repos/O/N/releases", true, token);
      EXPECT_FALSE(api.ok);
      EXPECT_EQ(api.error, "The GitHub token (ZO2ZORI_GITHUB_TOKEN) holds a control character.");
      EXPECT_FALSE(fs::exists(log + ".ran"));
      EXPECT_TRUE(TemporaryEntries().empty());
    }
    // A file request does not send the token, so a malformed one must not stop it.
    EXPECT_TRUE(Get("https://127.0.0.2:9/pkg.tar.gz", false, "a\nb").ok);
    EXPECT_TRUE(fs::exists(log + ".ran"));
    // The next round expects no record before its first permitted request.
    fs::remove(log + ".ran");
  }
}

TEST_F(HttpsTest, WithNeitherProgram) {
  // With an empty PATH the request fails before the server hears of it.
  PathWith({});
  const Fetch fetch = Get(Url(0, "/bytes?n=1"));
  EXPECT_FALSE(fetch.ok);
  EXPECT_EQ(fetch.error, "Neither curl nor wget is installed on this system.");
  EXPECT_TRUE(Log().empty());
}

TEST_F(HttpsTest, AFailureThatSaysMuchKeepsTheFirst5119Bytes) {
  // The fake writes 10,002 bytes: two spaces, FIRST and 9995 letters. The lower bound below is a
  // little under 4096 because trimming removes the leading spaces.
  FakeProgram("curl", "printf '  FIRST' >&2\n/usr/bin/head -c 9995 /dev/zero | /usr/bin/tr '\\0' e >&2\nexit 1\n");
  const Fetch fetch = Get(Url(0, "/bytes?n=1"));
  EXPECT_FALSE(fetch.ok);
  EXPECT_LE(fetch.error.size(), 5119u);
  EXPECT_GE(fetch.error.size(), 4000u);
  EXPECT_EQ(fetch.error.substr(0, 6), "FIRSTe");  // trimmed
  // With nothing on standard error, the message falls back to the exit status.
  FakeProgram("curl", "exit 6\n");
  EXPECT_EQ(Get(Url(0, "/bytes?n=1")).error, "Download failed (exit 6).");
}

TEST_F(HttpsTest, CurlTakesUrlsLiterally) {
  PathWith({"curl"});
  // By default curl would expand {1,2} into two requests and [1-3] into three. One logged request
  // with the path unchanged shows that it does not, and the server answers with the path as body.
  for (const std::string path : {"/g{1,2}", "/h[1-3]"}) {
    const size_t before = Log().size();
    const Fetch fetch = Get(Url(0, path));
    EXPECT_TRUE(fetch.ok) << fetch.error;
    EXPECT_EQ(fetch.body, path);
    const std::vector<LoggedRequest> log = Log();
    ASSERT_EQ(log.size(), before + 1) << path;
    EXPECT_EQ(log.back().path, path);
  }
}

TEST_F(HttpsTest, TheGuardRefusesEveryHostOffTheLoopbackRange) {
  const std::string log = (folder_ / "curl").string();
  FakeProgram("curl", RecordingScript(log));
  const Fetch fetch = Get("https://api.github.com/repos/O/N/releases", true);
  EXPECT_FALSE(fetch.ok);
  EXPECT_EQ(fetch.error, "Refused a request outside the test servers.");
  // The real API address is set on purpose: the release check must be stopped by the same guard as
  // a direct request.
  updater::testing::SetApiBase(kGitHubApiBase);
  Config config;
  config.repository = "O/N";
  config.asset_prefix = "KV2-PC";
  EXPECT_EQ(CheckForUpdates(config).error, "Refused a request outside the test servers.");
  // One refusal from the direct request and one from the release check.
  EXPECT_EQ(updater::testing::RefusedRequests(), 2);
  EXPECT_FALSE(fs::exists(log + ".ran"));

  // The refused entries include lookalikes: a loopback address as the user name before @, names
  // that merely start with 127. or with a whole loopback address, and 1270 as the first number.
  const std::pair<const char*, bool> urls[] = {
      // clang-format off
      {"https://127.0.0.1:8443/x", true},        {"https://127.255.3.4/", true},
      {"https://localhost/x", true},             {"https://[::1]:5/x", true},
      {"https://127.0.0.1@example.com/", false}, {"https://127.evil.example/", false},
      {"https://128.0.0.1/", false},             {"https://10.0.0.1/", false},
      {"https://127.0.0.1.example/", false},     {"https://[::1].example/", false},
      {"https://api.github.com/", false},        {"https://1270.0.0.1/", false}};
      // clang-format on
  for (const auto& [url, loopback] : urls) EXPECT_EQ(updater::testing::IsLoopbackUrl(url), loopback) << url;
}

TEST_F(HttpsTest, TheBrowserOpenerStartsXdgOpenOnItsOwn) {
  SetEnv("ZO2ZORI_GITHUB_TOKEN", kToken);
  const std::string log = (folder_ / "open").string();
  // Inheritable, and numbered away from what the shell opens for itself.
  const int opened = open((folder_ / "inherited").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(opened, 0);
  const int inherited = fcntl(opened, F_DUPFD, 40);
  close(opened);
  ASSERT_GE(inherited, 40);
  // The .done file is written last, so once it exists the other records are complete. readlink
  // prints nothing for a descriptor that is not open, so a leaked one would add a fourth line to
  // .fds.
  FakeProgram("xdg-open",
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log + ".argv'\n"
              "/usr/bin/cat /proc/$$/stat > '" + log + ".stat'\n"
              "fds=$(for fd in 0 1 2 " + std::to_string(inherited) +
                  "; do /usr/bin/readlink /proc/$$/fd/$fd; done)\n"
              "printf '%s\\n' \"$fds\" > '" + log + ".fds'\n"
              "/usr/bin/env > '" + log + ".env'\n"
              "printf done > '" + log + ".done'\n");
  const std::string url = "https://example.invalid/releases/tag/v1.3.0";
  // True says only that the program was started; its records may come later, hence the wait below.
  EXPECT_TRUE(OpenUrlWithOs(url));
  close(inherited);
  while (!fs::exists(log + ".done")) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Lines(ReadText(log + ".argv")), (std::vector<std::string>{url}));
  // Its own session: the session id (field 6 of stat) is its process id.
  std::stringstream stat(ReadText(log + ".stat"));
  std::string pid, rest;
  stat >> pid;
  std::getline(stat, rest);
  // The program name in stat stands in parentheses and may itself hold spaces, so the fields are
  // counted from the last ")". From "123 (xdg-open) S 1 123 123" the fourth value read is the
  // session, 123.
  std::stringstream fields(rest.substr(rest.rfind(')') + 2));
  std::string state, parent, group, session;
  fields >> state >> parent >> group >> session;
  EXPECT_EQ(session, pid);
  EXPECT_EQ(Lines(ReadText(log + ".fds")), (std::vector<std::string>{"/dev/null", "/dev/null", "/dev/null"}));
  EXPECT_EQ(ReadText(log + ".env").find(kToken), std::string::npos);
  // Reaps the opener's process if it is still a child of this one; WNOHANG keeps the test from
  // waiting for it.
  waitpid(-1, nullptr, WNOHANG);

  PathWith({});
  EXPECT_FALSE(OpenUrlWithOs(url));  // no xdg-open on PATH
}

// ---- the release check's failures ----

TEST_P(HttpsProgramTest, TheReleaseCheckFails) {
  Config config;
  config.current_version = "1.2.0";
  config.repository = "O/N";
  config.asset_prefix = "KV2-PC";
  const fs::path releases = folder_ / "root" / "releases.json";
  struct Case {
    const char* what;
    std::string body;  // empty: no file (404)
    bool completed;
    std::string error;
  };
  // Spaces after an empty list are still valid JSON, so the size alone separates the last two
  // cases. One byte under the limit completes without a release; reaching the limit exactly
  // already ends the download.
  std::string just_under = "[]";
  just_under.resize(kMaxReleaseListBytes - 1, ' ');
  std::string at_cap = just_under + " ";
  const Case cases[] = {
      {"not found", "", false, wget() ? "Download failed (exit 8)." : "curl: (22)"},
      {"not JSON", "<html>rate limited</html>", false, "GitHub returned an unexpected response."},
      {"an object", R"({"message": "Bad credentials"})", false, "GitHub returned an unexpected response."},
      {"too deep", std::string(64, '[') + std::string(64, ']'), false, "GitHub returned an unexpected response."},
      {"just under 8 MiB", just_under, true, ""},
      {"8 MiB", at_cap, false, "Download cancelled."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without the previous file, which is what makes the first one a 404;
    // removing a file that is not there is no error.
    fs::remove(releases);
    if (!c.body.empty()) std::ofstream(releases, std::ios::binary) << c.body;
    const CheckResult result = CheckForUpdates(config);
    EXPECT_EQ(result.completed, c.completed);
    EXPECT_FALSE(result.has_release);
    EXPECT_FALSE(result.update_available);
    EXPECT_EQ(result.current_version, "1.2.0");
    // Only the beginning is compared, because curl's message goes on after its code. An empty
    // expectation would match any text, so those cases are compared in full below.
    EXPECT_EQ(result.error.substr(0, c.error.size()), c.error);
    if (c.error.empty()) {
      EXPECT_EQ(result.error, "");
    }
  }
  for (const char* field : {"repository", "asset_prefix"}) {
    // Each round blanks one field in a fresh copy, so either one missing is enough for the
    // refusal.
    Config missing = config;
    (std::string(field) == "repository" ? missing.repository : missing.asset_prefix).clear();
    const CheckResult result = CheckForUpdates(missing);
    EXPECT_EQ(result.error, "GitHub repository is not configured.") << field;
    // The current version is filled in even when the check never starts, so a caller can still
    // show it.
    EXPECT_EQ(result.current_version, "1.2.0");
  }
}

}  // namespace
}  // namespace kv2::updater_test
