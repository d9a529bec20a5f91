// The fork and exec of the updater's children and the reading of their two pipes. Everything the
// child needs (the program's path, the argument and environment arrays) is made before the fork:
// the program has other threads, so the child only moves descriptors and execs.
#include "game/launcher/updater_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace kv2::updater {
namespace {

constexpr size_t kOutputPiece = 65536;
constexpr int kOutputPipeBytes = 1 << 20;
constexpr size_t kErrorPiece = 1024;
constexpr size_t kErrorKeep = 4095;
constexpr int kCancelPollMs = 100;
constexpr char kTokenAssignment[] = "ZO2ZORI_GITHUB_TOKEN=";

void CloseFd(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

// A close-on-exec descriptor numbered 3 or above, so that the child's dup2 onto 0, 1 and 2 never
// lands on one of its own pipe ends.
bool AboveStandardStreams(int* fd) {
  if (*fd > 2) return true;
  const int moved = fcntl(*fd, F_DUPFD_CLOEXEC, 3);
  close(*fd);
  *fd = moved;
  return moved >= 0;
}

struct Pipe {
  int read = -1;
  int write = -1;

  bool Open() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    if (AboveStandardStreams(&read) && AboveStandardStreams(&write)) return true;
    Close();
    return false;
  }
  void Close() {
    CloseFd(&read);
    CloseFd(&write);
  }
};

// Appends a piece of standard error under the keeping rule.
void KeepError(std::string* error_text, const char* data, size_t length) {
  if (error_text != nullptr && error_text->size() <= kErrorKeep) error_text->append(data, length);
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return name;
  const char* path_value = std::getenv("PATH");
  const std::string path = path_value != nullptr ? path_value : "/bin:/usr/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string folder = end > start ? path.substr(start, end - start) : ".";
    const std::string candidate = folder + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

std::vector<char*> ChildEnvironment() {
  std::vector<char*> environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, kTokenAssignment, sizeof kTokenAssignment - 1) != 0) environment.push_back(*entry);
  }
  environment.push_back(nullptr);
  return environment;
}

int RunPosixProcess(const std::vector<std::string>& args, const std::atomic<bool>* cancel, const ByteSink& sink,
                    std::string* error_text) {
  if (args.empty()) return kProcessFailed;
  const std::string program = FindProgram(args[0]);
  if (program.empty()) return 127;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp = ChildEnvironment();

  Pipe out;
  Pipe err;
  if (!out.Open()) return kProcessFailed;
  // Room for a megabyte of output, so that a download goes on arriving while the last piece is
  // written and hashed (a smaller pipe is kept when the system refuses).
  fcntl(out.read, F_SETPIPE_SZ, kOutputPipeBytes);
  if (!err.Open()) {
    out.Close();
    return kProcessFailed;
  }
  const pid_t child = fork();
  if (child < 0) {
    out.Close();
    err.Close();
    return kProcessFailed;
  }
  if (child == 0) {
    // Every pipe end is close-on-exec and above 2; the copies on 1 and 2 are not.
    dup2(out.write, 1);
    dup2(err.write, 2);
    const int null_fd = open("/dev/null", O_RDONLY);
    if (null_fd > 0) {
      dup2(null_fd, 0);
      if (null_fd > 2) close(null_fd);
    }
    // Descriptors another thread opened without close-on-exec stay behind as well.
    close_range(3, ~0U, 0);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  CloseFd(&out.write);
  CloseFd(&err.write);
  fcntl(err.read, F_SETFL, fcntl(err.read, F_GETFL) | O_NONBLOCK);
  std::vector<char> piece(kOutputPiece);

  bool stopped = false;
  const auto stop = [&] {
    if (!stopped) kill(child, SIGTERM);
    stopped = true;
    CloseFd(&out.read);  // nothing more reaches the sink
  };
  while (out.read >= 0 || err.read >= 0) {
    if (cancel != nullptr && !stopped && cancel->load()) stop();
    pollfd fds[2];
    nfds_t count = 0;
    int out_slot = -1, err_slot = -1;
    if (out.read >= 0) {
      out_slot = static_cast<int>(count);
      fds[count++] = {out.read, POLLIN, 0};
    }
    if (err.read >= 0) {
      err_slot = static_cast<int>(count);
      fds[count++] = {err.read, POLLIN, 0};
    }
    if (count == 0) break;
    const int ready = poll(fds, count, cancel != nullptr && !stopped ? kCancelPollMs : -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      stop();
      break;
    }
    if (ready == 0) continue;
    if (err_slot >= 0 && fds[err_slot].revents != 0) {
      char text[kErrorPiece];
      for (;;) {
        const ssize_t n = read(err.read, text, sizeof text);
        if (n > 0) {
          KeepError(error_text, text, static_cast<size_t>(n));
          continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        CloseFd(&err.read);  // end of file, or a failing read: nothing more to collect
        break;
      }
    }
    if (out_slot >= 0 && out.read >= 0 && fds[out_slot].revents != 0) {
      const ssize_t n = read(out.read, piece.data(), piece.size());
      if (n > 0) {
        if (sink && !sink(piece.data(), static_cast<size_t>(n))) stop();
      } else if (n == 0) {
        CloseFd(&out.read);
      } else if (errno != EINTR) {
        stop();
      }
    }
  }
  CloseFd(&out.read);
  CloseFd(&err.read);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return stopped ? kProcessStopped : kProcessFailed;
  }
  if (stopped) return kProcessStopped;
  if (!WIFEXITED(status)) return kProcessFailed;
  return WEXITSTATUS(status);
}

}  // namespace kv2::updater
