// Profile sections and sampling. Stand-in until the profile is built: no section is ever timed,
// so the summary shows the time since the program started and the four sections that are always
// listed at zero; sampling says it is not built.
#include "host/profile.h"

#include <chrono>
#include <cstdio>

#include "host/host.h"

namespace zo2zori {
namespace {

const std::chrono::steady_clock::time_point g_program_start = std::chrono::steady_clock::now();

void SamplingNotBuilt() { Note("sample stand-in", "profile sampling is not built yet: --sample samples nothing"); }

}  // namespace

void SetSampleFrom(u64) { SamplingNotBuilt(); }
void SetSampleGsThread(bool on) {
  if (on) SamplingNotBuilt();
}
void SetSampleVif1Thread(bool on) {
  if (on) SamplingNotBuilt();
}
void SetSampleRendererThread(bool on) {
  if (on) SamplingNotBuilt();
}

std::string ProfileSummary() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - g_program_start).count();
  char text[160];
  std::snprintf(text, sizeof text, "time: %.1f s; GS drawing 0.0%%, GS image transfers 0.0%%, VU1 0.0%%, VU0 0.0%%",
                seconds);
  return text;
}

}  // namespace zo2zori
