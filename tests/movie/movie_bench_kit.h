// What the movie benchmarks share: streams made by ffmpeg when the benchmark runs (in a folder of
// their own under the system's temporary folder, removed at exit) and ffmpeg's own time for
// decoding a stream on one thread, as the yardstick the benchmarks print their ratio to.
#pragma once

#include <cstddef>
#include <string>

namespace zo2zori::testing {

// The stream `name` (a file name ending in .m2v) made by `ffmpeg -f lavfi -i <source> <options>
// <name>` once per process; empty when ffmpeg is missing or fails (the reason in *error).
std::string BenchmarkStream(const std::string& name, const std::string& source, const std::string& options,
                            std::string* error);

// A rotating test card with a little noise (every vector sub-pixel), width x height at 30 Hz.
std::string TestCardSource(int width, int height);

struct FfmpegTimes {
  double real = 0;  // seconds from its -benchmark lines: rtime, and utime + stime
  double cpu = 0;
};
// ffmpeg -threads 1 decoding the stream of `pictures` pictures to nothing, `output` its output
// options (e.g. a pixel format to convert to): the times of the whole stream less those of its
// first picture alone (ffmpeg's start-up: its processor time counts from the process's start),
// scaled back to all pictures; zeros without ffmpeg.
FfmpegTimes FfmpegDecodeTimes(const std::string& path, std::size_t pictures, const std::string& output = "");

// The processor time of the calling thread, in seconds.
double ThreadSeconds();

}  // namespace zo2zori::testing
