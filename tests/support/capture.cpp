/*
 * Collects output in two ways: OutputCapture points a descriptor at a temporary file while it
 * lives, and the two functions read a child process through a pipe until it ends.
 */
#include "tests/support/capture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace zo2zori::testing {

OutputCapture::OutputCapture(int fd) : fd_(fd) {
  // Text buffered earlier must go to the old destination, not into the capture.
  std::fflush(fd == 1 ? stdout : stderr);
  char name[] = "/tmp/zo2zori-capture-XXXXXX";
  file_ = mkstemp(name);
  if (file_ < 0) throw std::runtime_error("cannot create a capture file");
  // Without a name the file disappears when its descriptors close.
  unlink(name);
  saved_ = dup(fd_);
  dup2(file_, fd_);
}

OutputCapture::~OutputCapture() {
  // Flushed before the descriptor is restored, or captured text would reach the real output.
  std::fflush(fd_ == 1 ? stdout : stderr);
  dup2(saved_, fd_);
  close(saved_);
  close(file_);
}

std::string OutputCapture::Text() {
  std::fflush(fd_ == 1 ? stdout : stderr);
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    // pread leaves alone the file offset that the redirected writes share.
    const ssize_t n = pread(file_, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    at += n;
  }
  return text;
}

std::vector<std::string> OutputCapture::Lines() {
  std::vector<std::string> lines;
  const std::string text = Text();
  size_t start = 0;
  // A final line feed adds no empty line, but empty lines between others are kept.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string ChildOutput(const std::function<int()>& body, int* status) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("cannot make a pipe");
  // Otherwise buffered text would be copied by fork and written twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    ::close(out[0]);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    const int code = body();
    // _exit does not flush stdio.
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(out[1]);
  // Read to the end before waiting, or a child that fills the pipe would block forever.
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  *status = 0;
  ::waitpid(child, status, 0);
  return text;
}

std::string CommandOutput(const std::string& command, int* status) {
  std::string out;
  int result = -1;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    result = ::pclose(pipe);
  }
  if (status != nullptr) *status = result;
  return out;
}

}  // namespace zo2zori::testing
