// Captures what the runtime writes to standard error or standard output (file descriptors 2 and
// 1, so C stdio and direct writes alike) while the object lives; and what a shell command prints.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zo2zori::testing {

class OutputCapture {
 public:
  explicit OutputCapture(int fd = 2);
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Everything written so far (the capture goes on).
  std::string Text();
  // The same, split into lines without their line feeds.
  std::vector<std::string> Lines();

 private:
  int fd_;
  int saved_;
  int file_;
};

// Runs body in a child process (fork) with its standard output and error into a pipe; what it
// wrote, and its exit status as waitpid gives it in *status (body's result is the exit code).
std::string ChildOutput(const std::function<int()>& body, int* status);

// The standard output of a shell command (add " 2>&1" to the command for its errors too); its exit
// status, as pclose gives it, in *status when asked (-1 when it could not be started).
std::string CommandOutput(const std::string& command, int* status = nullptr);

}  // namespace zo2zori::testing
