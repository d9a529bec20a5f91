// Profile sections: every host thread attributes its time to a fixed set of sections with a
// scoped timer (Timed); nested sections pause the enclosing one. The totals of all threads make
// one line of the host report, and while the run timeline records, each closed section is also a
// span on the thread's lane. Beside them: the run's sampling switches, the GPU renderer thread's
// CPU clock, and the sampler's entry points, which are empty in this program.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

enum class Section : int {
  kGsDrawing = 0,          // the software rasteriser's drawing and its pending jobs
  kGsImageTransfers = 1,   // GS local-to-local image transfers
  kVu1 = 2,                // VU1 microprogram runs
  kVu0 = 3,                // VU0 microprogram runs
  kGpuBookkeeping = 4,     // the GPU bridge's handling of one draw
  kGpuDrawing = 5,         // comparisons of GPU targets with GS memory
  kGpuMemoryInStep = 6,    // the GPU bridge's write-backs and coherence syncs
  kDmaVif = 7,             // the DMA channel start handler
  kIop = 8,                // steps of the IOP model
  kSpu2 = 9,               // the sound model's interrupt work and native sound advance
  kWaitingForGs = 10,      // waits for the VIF1 worker and for the GS feed
};
inline constexpr int kSectionCount = 11;
extern const char* const kSectionNames[kSectionCount];

// Times its scope under the section, exclusive of sections opened inside it. No lock and no
// allocation after the thread's first use.
class Timed {
 public:
  explicit Timed(Section section);
  ~Timed();
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 private:
  Section section_;
};

// The profile line of the host report: "time: %.1f s; GS drawing %.1f%%, ...".
std::string ProfileSummary();

// Sampling from this frame on (--sample, --sample-from): on at once for 0.
void SetSampleFrom(u64 frame);
// The frame end: switches sampling on once the frame has reached the start frame.
void SampleFrame(u64 frame);
bool Sampling();
// Which host thread sampling follows besides the EE thread (at most one).
void SetSampleGsThread(bool on);
bool SampleGsThread();
void SetSampleVif1Thread(bool on);
bool SampleVif1Thread();
// Installs (or, with false, removes) the GPU renderer thread's start hook, NoteRendererThread.
void SetSampleRendererThread(bool on);
// The setter of the GPU renderer thread's start function (the GPU layer's
// ps2gpu::SetRendererThreadStart), which the run registers before anything else:
// SetSampleRendererThread and the profile's reset install and remove the start hook through it.
// Until one is registered they install nothing. The reset keeps the registration.
void RegisterRendererThreadStart(void (*set_start)(void (*start)()));
bool SampleRendererThread();

// On the GPU renderer thread: names its lane "GPU renderer" and notes its CPU clock.
void NoteRendererThread();
// That thread's CPU time in milliseconds, and the same in nanoseconds; 0 before it was noted.
double RendererThreadCpuMs();
u64 RendererThreadCycles();

// A window of steady-clock time (from, to) worth sampling; the sampler keeps them unread.
void SampleOnly(u64 from, u64 to);

// The sampler and the stall watch are empty in this program.
void InstallCrashReport();
void StartStallWatch();
void StallWorkBegan();
void StallWorkEnded();
void StartSampler();
std::string SampleReport(int top);

namespace testing {
// The clock in nanoseconds that sections, their spans and the summary read (null: the steady
// clock again, as after a reset); the summary's time starts anew from it.
void SetProfileClock(u64 (*clock)());
// A section's total so far over all threads, ended ones included.
u64 SectionNanoseconds(Section section);
}  // namespace testing

}  // namespace zo2zori
