// Streams made at benchmark time and ffmpeg's decoding times.
#include "tests/movie/movie_bench_kit.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace zo2zori::testing {
namespace {

// The folder of this process's streams, removed when the process ends.
struct StreamFolder {
  std::filesystem::path path;
  // Keyed by stream name alone, so a later call with the same name but another source or other
  // options gets the stream made first.
  std::map<std::string, std::string> made;  // name -> path, or "" after a failure
  StreamFolder() {
    // The process id keeps two benchmark processes running at once from writing into, or removing,
    // each other's streams.
    path = std::filesystem::temp_directory_path() / ("zo2zori-movie-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
  }
  ~StreamFolder() {
    // The overload taking an error code is used because a filesystem exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The folder is made on the first call and removed when static objects are destroyed at a normal
// exit, so a process that asks for no stream creates none.
StreamFolder& Folder() {
  static StreamFolder folder;
  return folder;
}

// The last number after `key` on any line of the command's output.
double Field(const std::string& output, const char* key) {
  // Stays 0 when the key is absent. Each later match overwrites the earlier one, and atof stops at
  // the first character that is not part of the number, so "rtime=1.25s" gives 1.25.
  double value = 0;
  for (const char* at = std::strstr(output.c_str(), key); at != nullptr; at = std::strstr(at + 1, key)) {
    value = std::atof(at + std::strlen(key));
  }
  return value;
}

// The pipe carries standard output only, so callers add 2>&1 to see ffmpeg's messages. The status
// is what pclose returns, not a plain exit code, and is meant to be tested against zero; -1 also
// stands for a pipe that could not be opened.
std::string Run(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    *status = -1;
    return output;
  }
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  *status = pclose(pipe);
  return output;
}

}  // namespace

std::string TestCardSource(int width, int height) {
  // The card is made a little larger than the picture, so that rotating it leaves no corners.
  const int card_w = width * 9 / 8, card_h = height * 9 / 8;
  // For 640 x 448 the card is 720 x 504; ow and oh then cut the rotated picture back to 640 x 448.
  return "testsrc2=size=" + std::to_string(card_w) + "x" + std::to_string(card_h) +
         ":rate=30,rotate=a=0.01*n:ow=" + std::to_string(width) + ":oh=" + std::to_string(height) +
         ",noise=alls=6:allf=t";
}

std::string BenchmarkStream(const std::string& name, const std::string& source, const std::string& options,
                            std::string* error) {
  StreamFolder& folder = Folder();
  const auto known = folder.made.find(name);
  if (known != folder.made.end()) {
    // A failure is remembered as an empty path, so ffmpeg is not started again for that name; its
    // full output is reported only the first time.
    if (known->second.empty()) *error = "ffmpeg could not make " + name;
    return known->second;
  }
  const std::string path = (folder.path / name).string();
  int status = 0;
  // The source and the path are quoted for the shell and must hold no single quote; the options
  // are left bare so that the shell splits them into separate arguments.
  const std::string output =
      Run("ffmpeg -hide_banner -nostdin -v error -y -f lavfi -i '" + source + "' -threads 1 " + options + " '" + path +
              "' 2>&1",
          &status);
  std::error_code ignored;
  if (status != 0 || !std::filesystem::exists(path, ignored)) {
    *error = "ffmpeg could not make " + name + " (is ffmpeg installed?): " + output;
    folder.made[name] = "";
    return "";
  }
  folder.made[name] = path;
  return path;
}

FfmpegTimes FfmpegDecodeTimes(const std::string& path, std::size_t pictures, const std::string& output) {
  const auto run = [&](const std::string& limit) {
    int status = 0;
    const std::string text = Run("ffmpeg -hide_banner -nostdin -benchmark -threads 1 -i '" + path + "' " + limit + " " +
                                     output + " -f null - 2>&1",
                                 &status);
    FfmpegTimes times;
    if (status != 0) return times;
    times.real = Field(text, "rtime=");
    times.cpu = Field(text, "utime=") + Field(text, "stime=");
    return times;
  };
  FfmpegTimes times;
  // One picture leaves nothing after the subtraction below, and the scale would divide by zero.
  if (pictures < 2) return times;
  const FfmpegTimes all = run("");
  const FfmpegTimes one = run("-frames:v 1");
  if (all.real <= 0 || all.cpu <= 0) return times;
  // Without the start-up: the pictures after the first, scaled to all of them.
  const double scale = static_cast<double>(pictures) / static_cast<double>(pictures - 1);
  // For 150 pictures, 3.10 s in all and 0.12 s for the first give 2.98 * 150 / 149 = 3.00 s. The
  // clamp keeps timing noise on very short streams from giving a negative time.
  times.real = std::max(0.0, all.real - one.real) * scale;
  times.cpu = std::max(0.0, all.cpu - one.cpu) * scale;
  return times;
}

double ThreadSeconds() {
  timespec t;
  // This clock advances only while the calling thread runs, so waiting and the work of other
  // threads or of ffmpeg are not counted.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace zo2zori::testing
