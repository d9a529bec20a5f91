// The updater's child processes: a program started by argument vector (never through a shell),
// its standard output handed to a sink as it arrives, its standard error collected, the run
// stopped on request. Both pipes are read together, so that neither can fill while the other is
// awaited. The child gets /dev/null as standard input, no descriptor of ours but its two pipes,
// and the environment without ZO2ZORI_GITHUB_TOKEN.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kv2::updater {

// Takes one piece of a child's output; false asks for the run to stop.
using ByteSink = std::function<bool(const char*, size_t)>;

// Results of RunPosixProcess besides the child's own exit status (0 to 255; 127 also when the
// program cannot be found or started).
inline constexpr int kProcessFailed = -1;   // no pipe or child could be made, or the child died by a signal
inline constexpr int kProcessStopped = -2;  // stopped here: cancel set, the sink said no, or reading failed

// Runs args[0], searched on PATH, with the arguments args and waits for it. While cancel (may be
// null) is not set, the output goes to sink (may be empty: read and dropped); a set flag is seen
// within 100 ms and ends the child with SIGTERM. error_text (may be null) receives the child's
// standard error, pieces of up to 1024 bytes appended while it holds at most 4095 bytes, so it
// never passes 5119.
int RunPosixProcess(const std::vector<std::string>& args, const std::atomic<bool>* cancel, const ByteSink& sink,
                    std::string* error_text);

// The path exec would start for a program name: as given when it holds a slash, else the first
// executable regular file of that name on PATH (the system's default path when PATH is unset).
// Empty when there is none.
std::string FindProgram(const std::string& name);

// The environment a child of the updater gets: this process's, without ZO2ZORI_GITHUB_TOKEN.
// The pointers stay valid while the environment is not changed.
std::vector<char*> ChildEnvironment();

}  // namespace kv2::updater
