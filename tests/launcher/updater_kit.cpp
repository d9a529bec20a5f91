// The updater's HTTPS test kit: the certificate, the two servers and their log, PATH and the
// environment, the mount namespace for wget, the children of this process.
#include "tests/launcher/updater_kit.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "game/launcher/updater_install.h"
#include "tests/fixtures/fixture.h"
#include "tests/launcher/updater_seam.h"
#include "tests/support/folders.h"

// Runs the updater's tests against real processes: two local HTTPS servers that share one folder
// of files and one request log, plus whichever tools a test lets the updater find. SetUp saves the
// environment, makes a certificate, starts the servers and only then points the updater at the
// first one; TearDown ends the trace, the mounts and the servers before it restores the
// environment and removes the folder. Programs are started through Spawn, which hands down the
// current environment, so PATH and the other variables have to be set before the call. Helpers
// that need root or a tool report a failure or skip the test, and return false so that the caller
// can stop.
extern char** environ;

namespace kv2::updater_test {
namespace {

// SetUp saves exactly these and TearDown restores them. A test that changes another variable leaks
// it into the next test of the process unless the name is added here.
constexpr const char* kSavedVariables[] = {"PATH",   "CURL_CA_BUNDLE",       "ZO2ZORI_GITHUB_TOKEN",
                                           "TMPDIR", "ZO2ZORI_TEST_VERSION", "APPIMAGE"};
constexpr char kSystemCaFile[] = "/etc/ssl/certs/ca-certificates.crt";

// Returns posix_spawn's error number, 0 on success. PATH is not searched, so args must start with
// a path to the program. A negative stdout_fd leaves the child with this process's stdout. The
// caller has to wait for the pid.
int Spawn(const std::vector<std::string>& args, int stdout_fd, const std::string& stderr_path, pid_t* pid) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copy made as descriptor 1 loses the close-on-exec flag, so the child keeps its stdout
  // while the pipe's original descriptors close.
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  // Appending lets several runs share one log, as the RunCapture calls of a test do.
  posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  const int status = posix_spawn(pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

// Runs a program to its end; its exit status (-1 when it could not start).
int RunToEnd(const std::vector<std::string>& args, const std::string& stderr_path) {
  pid_t pid = -1;
  if (Spawn(args, -1, stderr_path, &pid) != 0) return -1;
  int status = 0;
  // An interrupted wait is repeated. Otherwise status would still be 0, which reads as a clean
  // exit, and the child would not be reaped.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status and gives -1 as well.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Undoes percent-encoding in one field of the request log: "a%09b" becomes a, a tab, b. Log splits
// the line at its tabs first, so a decoded tab cannot shift the columns.
std::string Decode(const std::string& field) {
  if (field == "-") return "-";
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // Both digits must be there, so "%41" decodes to A while a trailing "%4" is copied unchanged.
    if (field[i] == '%' && i + 2 < field.size()) {
      out.push_back(static_cast<char>(std::strtol(field.substr(i + 1, 2).c_str(), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

}  // namespace

void HttpsTest::SetUp() {
  folder_ = zo2zori::testing::FreshTestFolder("updater_test");
  for (const char* name : kSavedVariables) {
    const char* value = std::getenv(name);
    // The flag keeps an unset variable apart from one set to an empty string, which the value
    // alone could not do.
    saved_env_.push_back({name, {value != nullptr, value != nullptr ? value : ""}});
  }
  // Kept from before any test narrows PATH; RunCapture looks up its tools here.
  start_path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
  fake_bin_ = folder_ / "fake-bin";
  fs::create_directories(fake_bin_);
  fs::create_directories(folder_ / "tmp");
  fs::create_directories(folder_ / "root");
  SetEnv("TMPDIR", (folder_ / "tmp").string());
  // An empty value unsets the variable, so a token, test version or AppImage path from the
  // surrounding shell cannot influence the tests.
  SetEnv("ZO2ZORI_GITHUB_TOKEN", "");
  SetEnv("ZO2ZORI_TEST_VERSION", "");
  SetEnv("APPIMAGE", "");
  const std::string openssl = zo2zori::testing::RequireTool("openssl", "openssl");
  if (openssl.empty()) return;
  if (zo2zori::testing::RequireTool("curl", "curl").empty()) return;
  cert_ = folder_ / "cert.pem";
  // Both loopback addresses are listed as IP alternative names because the tests' URLs use bare
  // addresses, which clients check against those entries. -nodes leaves the key unencrypted, so no
  // passphrase is needed to load it.
  const int made = RunToEnd({openssl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                             "-nodes", "-keyout", (folder_ / "key.pem").string(), "-out", cert_.string(), "-days",
                             "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,IP:127.0.0.2"},
                            (folder_ / "openssl.log").string());
  ASSERT_EQ(made, 0) << ReadText(folder_ / "openssl.log");
  ASSERT_TRUE(StartServer(0));
  ASSERT_TRUE(StartServer(1));
  // The curl program takes its trusted certificates from this variable. wget does not read it,
  // which is why TrustForWget exists.
  SetEnv("CURL_CA_BUNDLE", cert_.string());
  // The address contains the port, which is known only once StartServer has read it.
  api_base_ = Url(0, "/");
  updater::testing::SetApiBase(api_base_);
}

void HttpsTest::TearDown() {
  // Ends strace while the folder it writes to still exists; does nothing when no trace is running.
  StopTrace();
  // The next test of this process makes a namespace of its own inside this one: the certificate,
  // about to be removed, must not stay mounted in it.
  if (ca_mounted_) umount2(kSystemCaFile, MNT_DETACH);
  ca_mounted_ = false;
  // Newest first, since a later mount may sit on or inside an earlier one. They must be gone
  // before the folder is removed, or the removal would run into the mounted contents.
  for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
  mounts_.clear();
  for (Server& server : servers_) {
    if (server.pid > 0) {
      kill(server.pid, SIGTERM);
      int status = 0;
      // Reaping the server means it no longer writes to the folder and does not show up among the
      // next test's children.
      waitpid(server.pid, &status, 0);
      server.pid = -1;
    }
  }
  for (const auto& [name, value] : saved_env_) {
    if (value.first) {
      // Calls setenv directly because SetEnv would unset a variable that was saved as empty.
      setenv(name.c_str(), value.second.c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  zo2zori::testing::RemoveTestFolder(folder_);
}

bool HttpsTest::StartServer(int index) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  // Two addresses make the servers different hosts to a client, which two ports on one address
  // would not.
  const std::string host = index == 0 ? "127.0.0.1" : "127.0.0.2";
  const std::string name = index == 0 ? "first" : "second";
  const std::vector<std::string> args = {ZO2ZORI_UPDATER_PYTHON,
                                         ZO2ZORI_UPDATER_SERVER,
                                         "--host",
                                         host,
                                         "--cert",
                                         cert_.string(),
                                         "--key",
                                         (folder_ / "key.pem").string(),
                                         "--log",
                                         (folder_ / "requests.log").string(),
                                         "--root",
                                         (folder_ / "root").string(),
                                         "--name",
                                         name};
  const int spawned = Spawn(args, fds[1], (folder_ / ("server-" + name + ".log")).string(), &servers_[index].pid);
  // This process must drop its write end. If it stayed open and the server died, the loop below
  // would see no end of file and would sit out the whole poll timeout.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    ADD_FAILURE() << "the test server could not start";
    return false;
  }
  std::string line;
  char c = 0;
  // The server announces its port on the first line of its stdout. It is read a byte at a time up
  // to the newline, with up to 20 seconds for each wait; a timeout or a server that exits leaves
  // the line incomplete.
  pollfd ready{fds[0], POLLIN, 0};
  while (poll(&ready, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  close(fds[0]);
  if (line.rfind("PORT ", 0) != 0) {
    ADD_FAILURE() << "the test server on " << host << " did not start: "
                  << ReadText(folder_ / ("server-" + name + ".log"));
    return false;
  }
  // Skips the five characters of "PORT ", so "PORT 40123" gives 40123.
  servers_[index].port = std::atoi(line.c_str() + 5);
  return true;
}

std::string HttpsTest::Url(int server, const std::string& path) const {
  return std::string(server == 0 ? "https://127.0.0.1:" : "https://127.0.0.2:") +
         std::to_string(servers_[server].port) + path;
}

// Reads the file anew on each call, and both servers write to it, so requests to either appear in
// one list.
std::vector<LoggedRequest> HttpsTest::Log() const {
  std::vector<LoggedRequest> requests;
  std::ifstream in(folder_ / "requests.log");
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(Decode(field));
    // Drops lines that do not have six fields. getline yields no field after a final tab, so a
    // line whose last field is empty counts one short and is dropped too.
    if (fields.size() != 6) continue;
    requests.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
  }
  return requests;
}

// Makes a folder of links to just these programs the whole of PATH, so other tools cannot be found
// by name. This also takes the fake programs off PATH, so FakeProgram has to be called afterwards.
void HttpsTest::PathWith(std::initializer_list<const char*> programs) {
  tools_bin_ = folder_ / "tools-bin";
  fs::remove_all(tools_bin_);
  fs::create_directories(tools_bin_);
  for (const char* program : programs) {
    const std::string real = zo2zori::testing::RequireTool(program, program);
    if (!real.empty()) fs::create_symlink(real, tools_bin_ / program);
  }
  SetEnv("PATH", tools_bin_.string());
}

// The fake folder comes first on PATH and hides a real tool of the same name. The script sees the
// same narrowed PATH, so outside commands it calls by name must be on it too.
void HttpsTest::FakeProgram(const std::string& name, const std::string& script) {
  const fs::path path = fake_bin_ / name;
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before anything can run it.
  std::ofstream(path) << "#!/bin/sh\n" << script;
  fs::permissions(path, fs::perms::owner_all);
  SetEnv("PATH", fake_bin_.string() + (tools_bin_.empty() ? "" : ":" + tools_bin_.string()));
}

bool HttpsTest::TrustForWget() {
  if (zo2zori::testing::RequireTool("wget", "wget").empty()) return false;
  const char* step = "unshare";
  // unshare moves only the calling thread. Programs started from it afterwards see the new mounts,
  // while threads that already exist stay in the old namespace.
  bool moved = unshare(CLONE_NEWNS) == 0;
  if (moved) {
    step = "making the mounts private";
    // Without this a shared mount could pass the bind mount on to the rest of the system.
    moved = mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  }
  if (moved) {
    step = "mounting the certificate";
    moved = mount(cert_.c_str(), kSystemCaFile, nullptr, MS_BIND, nullptr) == 0;
  }
  if (moved) {
    ca_mounted_ = true;
    return true;
  }
  const std::string why =
      std::string("wget's trust needs a mount namespace of its own (root): ") + step + ": " + std::strerror(errno);
  if (zo2zori::testing::FixturesRequired()) {
    ADD_FAILURE() << why;
  } else {
    // GTEST_SKIP returns from a void function, so it sits in a lambda. That leaves only the
    // lambda, and the false below is what tells the caller to stop.
    [&why] { GTEST_SKIP() << why; }();
  }
  return false;
}

void HttpsTest::SetEnv(const char* name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name);
  } else {
    setenv(name, value.c_str(), 1);
  }
}

// Lists direct children only, the test servers among them; a child of a child has another parent
// and is left out.
std::vector<std::string> HttpsTest::ChildCommandLines() {
  std::vector<std::string> lines;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return lines;
  const std::string self = std::to_string(getpid());
  while (const dirent* entry = readdir(proc)) {
    const std::string pid = entry->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = ReadText("/proc/" + pid + "/stat");
    // The program name stands in parentheses and may itself hold spaces or parentheses, so the
    // fields are counted from the last one. Two characters further on is the state, followed by
    // the parent's pid. A process that has just ended reads as empty text and is skipped.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::stringstream fields(stat.substr(close + 2));
    std::string state, parent;
    fields >> state >> parent;
    if (parent != self) continue;
    std::string cmdline = ReadText("/proc/" + pid + "/cmdline");
    // The kernel separates the arguments with zero bytes. The last one is replaced too, so a line
    // usually ends in a space.
    for (char& c : cmdline) {
      if (c == '\0') c = ' ';
    }
    lines.push_back(cmdline);
  }
  closedir(proc);
  return lines;
}

// A file that cannot be opened gives an empty string, just like an empty file. Reading to the end
// instead of asking for the size also works for /proc, whose files report a size of zero.
std::string HttpsTest::ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> HttpsTest::TemporaryEntries() const {
  std::vector<std::string> entries;
  std::error_code error;
  // With the error code a missing folder gives an empty list instead of an exception. TMPDIR
  // points here, so these are the entries left in the temporary folder.
  for (const auto& entry : fs::directory_iterator(folder_ / "tmp", error)) entries.push_back(entry.path().string());
  return entries;
}

// The name goes into the address unescaped, so it must need no encoding. Serving the same name
// again replaces the contents.
std::string HttpsTest::ServeFile(const std::string& name, const std::string& bytes) {
  fs::create_directories(folder_ / "root" / "files");
  std::ofstream(folder_ / "root" / "files" / name, std::ios::binary) << bytes;
  return Url(0, "/files/" + name);
}

int HttpsTest::RunCapture(const std::vector<std::string>& args, std::string* out) const {
  std::vector<std::string> resolved = args;
  // Spawn does not search PATH, and a test may have narrowed it, so a bare name is looked up on
  // the PATH saved in SetUp. The child itself still runs with the current one.
  if (!resolved.empty() && resolved[0].find('/') == std::string::npos) {
    std::stringstream dirs(start_path_);
    for (std::string dir; std::getline(dirs, dir, ':');) {
      if (!dir.empty() && access((dir + "/" + resolved[0]).c_str(), X_OK) == 0) {
        resolved[0] = dir + "/" + resolved[0];
        break;
      }
    }
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  pid_t pid = -1;
  const int spawned = Spawn(resolved, fds[1], (folder_ / "tools.log").string(), &pid);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return -1;
  }
  char buffer[65536];
  // Drains the pipe before waiting. A child that writes more than the pipe holds would otherwise
  // block and never exit. The output is read even when out is null, for the same reason.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (out != nullptr) out->append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HttpsTest::Sha256Sum(const fs::path& path) const {
  std::string out;
  // The sum is the first 64 characters of the output; an empty string means it could not be
  // computed.
  if (RunCapture({"sha256sum", "-b", path.string()}, &out) != 0 || out.size() < 64) return "";
  return out.substr(0, 64);
}

// The new namespace starts as a copy of the current one, so mounts from earlier calls stay
// visible. On failure step names the call that errno belongs to, ready for MountFailed.
bool HttpsTest::PrivateMounts(const char** step) {
  *step = "unshare";
  if (unshare(CLONE_NEWNS) != 0) return false;
  *step = "making the mounts private";
  return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Reads errno, so it must be called straight after the failing call. It returns false so that
// callers can return its result directly.
bool HttpsTest::MountFailed(const char* step) {
  const std::string why = std::string("the install's fault tests need mounts of their own (root): ") + step + ": " +
                          std::strerror(errno);
  if (zo2zori::testing::FixturesRequired()) {
    ADD_FAILURE() << why;
  } else {
    [&why] { GTEST_SKIP() << why; }();
  }
  return false;
}

bool HttpsTest::MountTmpfs(const fs::path& folder, size_t size) {
  const char* step = nullptr;
  if (!PrivateMounts(&step)) return MountFailed(step);
  // The size is in bytes, and tmpfs rounds it up to whole pages. What the folder held before is
  // hidden until the unmount.
  const std::string options = "size=" + std::to_string(size);
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return MountFailed("mounting a tmpfs");
  mounts_.push_back(folder);
  return true;
}

bool HttpsTest::BindMount(const fs::path& from, const fs::path& to, bool read_only) {
  const char* step = nullptr;
  if (!PrivateMounts(&step)) return MountFailed(step);
  if (mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) != 0) return MountFailed("bind mounting");
  // Recorded before the read-only step, so TearDown still removes the mount if that step fails.
  mounts_.push_back(to);
  // Linux ignores the read-only flag on the first bind call, so it takes a remount. MS_BIND limits
  // the change to this mount point and leaves the source writable.
  if (read_only && mount(nullptr, to.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    return MountFailed("remounting read-only");
  }
  return true;
}

bool HttpsTest::StartTrace() {
  const std::string strace = zo2zori::testing::RequireTool("strace", "strace");
  if (strace.empty()) return false;
  // strace attaches to this one thread and does not follow others, so the work to be traced must
  // run on the thread that calls StartTrace.
  const std::string thread = std::to_string(static_cast<long>(gettid()));
  const std::string log = (folder_ / "strace.log").string();
  if (Spawn({strace, "-qq", "-y", "-s", "4096", "-e", "trace=fsync,fdatasync,rename,renameat,renameat2,close", "-e",
             "signal=none", "-o", (folder_ / "strace.out").string(), "-p", thread},
            -1, log, &trace_pid_) != 0) {
    trace_pid_ = -1;
    ADD_FAILURE() << "strace did not start";
    return false;
  }
  // Attached once this thread names it as its tracer.
  const std::string tracer = "TracerPid:\t" + std::to_string(trace_pid_) + "\n";
  for (int waited = 0; waited < 10000; waited += 5) {
    if (ReadText("/proc/thread-self/status").find(tracer) != std::string::npos) return true;
    int status = 0;
    // strace ended by itself and has been reaped here, so the pid is cleared to keep StopTrace
    // from signalling it.
    if (waitpid(trace_pid_, &status, WNOHANG) == trace_pid_) {
      trace_pid_ = -1;
      const std::string why = "strace could not attach to the test's thread: " + ReadText(log);
      if (zo2zori::testing::FixturesRequired()) {
        ADD_FAILURE() << why;
      } else {
        [&why] { GTEST_SKIP() << why; }();
      }
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ADD_FAILURE() << "strace did not attach within 10 s: " << ReadText(log);
  StopTrace();
  return false;
}

// Hands back the traced calls that succeeded, in the order strace wrote them. Without a running
// trace it returns an empty list, which lets TearDown call it after a test that has already
// stopped its own.
std::vector<std::string> HttpsTest::StopTrace() {
  if (trace_pid_ <= 0) return {};
  kill(trace_pid_, SIGINT);  // detaches, then ends
  int status = 0;
  // strace must have exited before its output is read, or the last lines could be missing.
  while (waitpid(trace_pid_, &status, 0) < 0 && errno == EINTR) {
  }
  trace_pid_ = -1;
  std::vector<std::string> lines;
  std::istringstream text(ReadText(folder_ / "strace.out"));
  for (std::string line; std::getline(text, line);) {
    if (line.find(" = -1 ") == std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Puts the launcher in the state that follows a successful check, without making one, then presses
// the button and waits for the install. A failed ASSERT leaves only this function, so a caller
// that goes on must check for a fatal failure itself.
void InstallFromTheUpdateScreen(VelloranLauncher& launcher, const updater::Config& config,
                                const updater::ReleaseInfo& release) {
  launcher.config = config;
  launcher.can_install = updater::CanInstallInPlace(config, &launcher.install_blocker);
  ASSERT_TRUE(launcher.can_install) << launcher.install_blocker;
  launcher.screen = LauncherScreen::Update;
  launcher.checked = true;
  launcher.check.completed = launcher.check.has_release = launcher.check.update_available = true;
  launcher.check.release = release;
  ASSERT_EQ(launcher.UpdateButtonCount(), 3);
  launcher.ActivateUpdateItem(2);
  ASSERT_TRUE(launcher.installing);
  for (bool ready = false; !ready;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The lock is let go at the end of each pass, so it is held neither during the sleep nor when
    // TakeResults runs.
    std::lock_guard<std::mutex> lock(launcher.mutex);
    ready = launcher.install_ready;
  }
  launcher.TakeResults();
}

}  // namespace kv2::updater_test
