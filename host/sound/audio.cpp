// The host audio output: the Device with its ring and resampling callback, the master volume, the
// WAV dump, and the SDL2 layer under it.
#include "host/sound/audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/base/timeline.h"
#include "host/kernel/pacing.h"
#include "host/sound/music.h"

namespace zo2zori {
namespace {

// Sound enters at AudioFrames, has music mixed in while some is playing, and reaches
// Device::Produce, which copies it to an open WAV dump and, once the device is active, into the
// ring. The device layer's callback thread takes it out through RenderCallback and Device::Render.
// The two sides share the ring through write_pos, read_pos and hold_pos, frame counts that keep
// growing and are masked to find a slot. OpenAudio starts the audio thread, which opens the layer
// and waits for stop; Device::Close joins that thread before the dump is finished. One Device,
// made by D() on first use, holds all of it.
constexpr u32 kRingFrames = 32768;
// Works because the ring size is a power of two: position 32770 lands in slot 2.
constexpr u32 kRingMask = kRingFrames - 1;
// Render also reads the frame just before read_pos, which a completely filled ring would
// overwrite.
constexpr u32 kRingFree = 32764;  // four frames always stay free
// The largest u64, so that the minimum of read_pos and an unused hold_pos is read_pos.
constexpr u64 kNone = ~0ull;
constexpr u32 kFade = 96;         // frames of a fade in or out (2 ms)
constexpr u32 kCrossfade = 240;   // frames of the crossfade after a skip (5 ms)
constexpr u32 kWindow = 14400;    // the skip check's window (300 ms)
constexpr u32 kSkipMargin = 1920; // a window above target + 40 ms skips
constexpr u64 kShrinkEvery = 96000;  // the target shrinks by 1 ms every 2 s above the base
constexpr u32 kGrowStep = 480;    // +10 ms after a short underrun
constexpr u32 kGrowCap = 2880;    // at most 60 ms above the base
constexpr u64 kShortSilence = 11999;  // an underrun's silence that ends within 250 ms
constexpr u64 kWavDataLimit = 0xFFFFFFFFull - 36;  // the header's sizes must fit 32 bits

// ---- the SDL2 layer ----

// SDL2's callback device: the fixed format (48 kHz, two channels, 32-bit float; SDL converts for
// the hardware) and the device's own period, with the frames rendered straight into SDL's buffer.
class AudioDeviceSdl final : public AudioDeviceLayer {
 public:
  bool Init(std::string* error) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {  // SDL2: 0 on success
      *error = SDL_GetError();
      // SDL keeps its error text per thread, so it is copied out before the thread's data is
      // freed.
      SDL_TLSCleanup();
      return false;
    }
    initialised_ = true;
    return true;
  }

  bool Open(int rate, int channels, int period_frames, RenderFunction render, void* user,
            std::string* error) override {
    render_ = render;
    user_ = user;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = rate;
    want.format = AUDIO_F32LSB;
    want.channels = static_cast<Uint8>(channels);
    want.samples = static_cast<Uint16>(period_frames);
    want.callback = &AudioDeviceSdl::Callback;
    want.userdata = this;
    SDL_AudioSpec have;
    SDL_zero(have);
    // Just the period may differ from the request; SDL converts rate, format and channels. The
    // device opens paused, so no callback comes before Resume.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
      *error = SDL_GetError();
      // AudioThread does not call Close after a failed Open, so the subsystem taken by Init is
      // given back here.
      Quit();
      return false;
    }
    rate_ = have.freq;
    period_ = have.samples;
    return true;
  }

  const char* DriverName() const override {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "?";
  }
  int PeriodFrames() const override { return period_; }
  int Rate() const override { return rate_; }
  void Resume() override { SDL_PauseAudioDevice(device_, 0); }

  // May be called twice, by the audio thread and again by the destructor: the cleared device_ and
  // initialised_ make the second call close nothing.
  void Close() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
    Quit();
  }

  ~AudioDeviceSdl() override { Close(); }

 private:
  static void Callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<AudioDeviceSdl*>(userdata);
    const u32 bytes = length > 0 ? static_cast<u32>(length) : 0;
    // A frame is two 32-bit floats, 8 bytes. A request of 2052 bytes renders 256 frames, and the 4
    // bytes left over are zeroed below.
    const u32 frames = bytes / 8;
    if (frames != 0) self->render_(self->user_, reinterpret_cast<float*>(stream), frames);
    std::memset(stream + frames * 8, 0, bytes - frames * 8);  // a request under 8 bytes gets nothing
  }

  // Also frees what SDL keeps for the calling thread (the "audio" thread is not one of SDL's).
  void Quit() {
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialised_ = false;
    SDL_TLSCleanup();
  }

  RenderFunction render_ = nullptr;
  void* user_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
  int rate_ = 0;
  int period_ = 0;
};

// ---- the device ----

// Widens an atomic extreme.
template <typename T>
void Lower(std::atomic<T>& extreme, T value) {
  T seen = extreme.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once another thread has stored a value at
  // least as low. LogStats resets these extremes while the callback updates them.
  while (value < seen && !extreme.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}
template <typename T>
void Raise(std::atomic<T>& extreme, T value) {
  T seen = extreme.load(std::memory_order_relaxed);
  while (value > seen && !extreme.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}

// Whole milliseconds, rounded down: 2160 frames give 45.
u32 Ms(u64 frames) { return static_cast<u32>(frames * 1000 / 48000); }

// The atomics cross threads; the plain fields belong to one side each, as grouped below, and must
// not be touched from the other while the device runs.
struct Device {
  std::vector<float> ring = std::vector<float>(2 * kRingFrames, 0.0f);
  // Ring positions in frames. The producer stores samples, then write_pos (release); the callback
  // reads it (acquire), and publishes read_pos and hold_pos the same way for the producer.
  std::atomic<u64> write_pos{0};
  std::atomic<u64> read_pos{0};
  // While a crossfade runs, the position it still reads from; the producer must not write past the
  // ring's room behind it.
  std::atomic<u64> hold_pos{kNone};
  // Statistics of ZO2ZORI_AUDIO_LOG, reset by each line.
  std::atomic<i32> batches{0};
  std::atomic<i32> ran_dry{0};
  std::atomic<i32> skipped{0};
  std::atomic<u64> dropped{0};
  std::atomic<double> longest_wait{0.0};
  std::atomic<i32> ring_min_ms{0x40000000};
  std::atomic<i32> ring_max_ms{0};
  std::atomic<double> rate_min{1.0};
  std::atomic<double> rate_max{1.0};
  // In frames, 45 ms at first. Set before the callbacks start, then changed by Render.
  std::atomic<u32> target{2160};
  bool mute = false;
  bool log = false;
  std::atomic<float> gain{1.0f};
  std::atomic<bool> active{false};
  std::atomic<bool> stop{false};
  std::atomic<bool> resync{false};
  // 0 while the audio thread is opening the device, 1 when it plays, -1 when it failed.
  std::atomic<i32> start_status{0};
  std::thread thread;
  std::FILE* wav = nullptr;
  u64 wav_frames = 0;
  std::string wav_path;
  bool wav_full = false;
  std::atomic<u64> wav_frames_seen{0};  // wav_frames for other threads
  std::atomic<bool> wav_open{false};     // wav is not null, for other threads
  u64 last_batch = 0;  // steady-clock ns of the previous batch (with log)
  // The resampler: the callback's alone.
  double read_frac = 0.0;
  double fill_avg = 0.0;
  // Silence is played until the ring holds the target; true at the start and after an underrun.
  bool priming = true;
  float last_frame[2] = {0.0f, 0.0f};
  u32 fade_in = 0;
  // The target seen by the first callback, the floor that shrinking returns to; 0 until then.
  u32 base_target = 0;
  u64 window_min = kNone;
  u32 window_frames = 0;
  u64 old_pos = 0;
  u32 crossfade = 0;
  u64 since_shrink = 0;
  // Tells priming after an underrun from the first priming, which must not raise the target.
  bool dry = false;
  u64 silence = 0;
  // The producer's own bookkeeping.
  bool first_batch = true;
  u64 previous_batch = 0;  // steady-clock ns of the previous batch; 0 before the first
  int gap_reports = 0;
  u64 log_start = 0;
  int skip_notes = 0;
  // The layer the next OpenAudio uses.
  std::unique_ptr<AudioDeviceLayer> layer;

  ~Device() { Close(); }

  void Close();
  void Render(float* out, u32 frames);
  bool WriteHeader();
  void Produce(const i16* frames, u32 count);
  void LogStats();
};

std::unique_ptr<Device>& DeviceSlot() {
  static std::unique_ptr<Device> device;
  return device;
}

// Creation is not synchronised, so the first call must not race with another.
Device& D() {
  std::unique_ptr<Device>& slot = DeviceSlot();
  if (!slot) slot = std::make_unique<Device>();
  return *slot;
}

u64 SteadyNs() {
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// Writes byte by byte, lowest first, so the header does not depend on the host's byte order.
void Put32(u8* at, u32 v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<u8>(v >> (8 * i));
}
void Put16(u8* at, u32 v) {
  at[0] = static_cast<u8>(v);
  at[1] = static_cast<u8>(v >> 8);
}

// Rewrites the 44 header bytes from wav_frames, so it serves both for the empty file at opening
// and for the final sizes. wav must be open.
bool Device::WriteHeader() {
  const u32 data = static_cast<u32>(wav_frames * 4);
  u8 h[44];
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);
  Put16(h + 22, 2);
  Put32(h + 24, 48000);
  Put32(h + 28, 192000);
  Put16(h + 32, 4);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, data);
  const bool ok = std::fseek(wav, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, wav) == sizeof h &&
                  std::fflush(wav) == 0;
  // Back to the end, or the next batch would overwrite the samples after the header.
  std::fseek(wav, 0, SEEK_END);
  return ok;
}

// Joining waits until the layer has closed, so no callback can still read the ring afterwards. wav
// is a plain pointer, so no AudioFrames call may overlap this.
void Device::Close() {
  stop.store(true);
  if (thread.joinable()) thread.join();
  active.store(false);
  if (wav != nullptr) {
    if (!WriteHeader()) std::fprintf(stderr, "[audio] cannot finish the WAV dump %s\n", wav_path.c_str());
    std::fclose(wav);
    wav = nullptr;
    wav_open.store(false);
  }
}

void Device::LogStats() {
  const u64 now = SteadyNs();
  // The first call just starts the 2 s clock.
  if (log_start == 0) {
    log_start = now;
    return;
  }
  if (now - log_start < 2000000000ull) return;
  log_start = now;
  // 0x40000000 means that no callback reported a fill since the last line; it is printed as 0.
  const i32 lowest = ring_min_ms.exchange(0x40000000);
  std::fprintf(stderr,
               "[audio] %u batches, longest wait %.1f ms; ring %d-%d ms (target %u), ran dry %u times, %u skipped, "
               "%llu frames dropped, rate %.4f-%.4f\n",
               static_cast<unsigned>(batches.exchange(0)), longest_wait.exchange(0.0),
               lowest == 0x40000000 ? 0 : lowest, ring_max_ms.exchange(0), Ms(target.load()),
               static_cast<unsigned>(ran_dry.exchange(0)), static_cast<unsigned>(skipped.exchange(0)),
               static_cast<unsigned long long>(dropped.exchange(0)), rate_min.exchange(1.0), rate_max.exchange(1.0));
}

// The dump comes before the check for an active device, so it works without sound output and is
// untouched by volume, mute and ring drops.
void Device::Produce(const i16* frames, u32 count) {
  if (wav != nullptr && !wav_full) {
    u64 fit = count;
    if ((wav_frames + count) * 4 > kWavDataLimit) {
      // The limit allows 1073741814 frames. With 1073741810 written, a batch of 10 stores 4 and
      // marks the dump full, so later batches skip it.
      fit = kWavDataLimit / 4 - wav_frames;
      wav_full = true;
    }
    const size_t bytes = std::fwrite(frames, 1, static_cast<size_t>(fit * 4), wav);
    // Counts what was really written, so a short write does not inflate the header's sizes.
    wav_frames += bytes / 4;
    wav_frames_seen.store(wav_frames, std::memory_order_relaxed);
    if (wav_full) std::fprintf(stderr, "[audio] WAV dump full: %s\n", wav_path.c_str());
  }
  // Pairs with the release store in OpenAudio.
  if (!active.load(std::memory_order_acquire)) return;

  // The stall test: the producer sleeps once, at a frame, for a while.
  static struct Stall {
    unsigned long long frame = 0;
    int ms = 0;
    bool set = false;
  } stall = [] {
    Stall s;
    const char* text = std::getenv("ZO2ZORI_AUDIO_TEST_STALL");
    s.set = text != nullptr && std::sscanf(text, "%llu:%d", &s.frame, &s.ms) == 2;
    return s;
  }();
  if (stall.set && stall.ms > 0 && FrameNumber() >= stall.frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(stall.ms));
    // Cleared so that the sleep happens once.
    stall.ms = 0;
  }

  const u64 now = SteadyNs();
  // More than 100 ms between batches is reported, at most 12 times for one Device.
  if (previous_batch != 0 && gap_reports < 12 && now - previous_batch > 100000000ull) {
    ++gap_reports;
    std::fprintf(stderr, "[audio] no sound from the game for %.0f ms (frame %llu)\n",
                 static_cast<double>(now - previous_batch) / 1e6, static_cast<unsigned long long>(FrameNumber()));
  }
  previous_batch = now;

  if (log) {
    if (last_batch != 0) Raise(longest_wait, static_cast<double>(now - last_batch) / 1e6);
    last_batch = now;
    batches.fetch_add(1, std::memory_order_relaxed);
    LogStats();
  }

  const u64 w = write_pos.load(std::memory_order_relaxed);
  // Frames from the older of the two positions on may still be read, so they count as used.
  const u64 oldest = std::min(read_pos.load(std::memory_order_acquire), hold_pos.load(std::memory_order_acquire));
  const u64 used = w - oldest;
  const u64 free = used < kRingFree ? kRingFree - used : 0;
  u32 n = count;
  if (n > free) {
    if (log) dropped.fetch_add(n - free, std::memory_order_relaxed);
    // The tail of the batch is dropped, not what is already buffered: the callback owns read_pos,
    // so the producer cannot make room.
    n = static_cast<u32>(free);
  }
  // In at most two runs, up to the ring's end and on from its start: one multiply a sample.
  constexpr float kScale = 1.0f / 32768.0f;
  const u32 start = static_cast<u32>(w & kRingMask);
  // With w at slot 32760 and 20 frames, 8 go to the ring's end and the other 12 to its start.
  const u32 first = std::min(n, kRingFrames - start);
  float* to = ring.data() + 2 * start;
  for (u32 i = 0; i < 2 * first; ++i) to[i] = frames[i] * kScale;
  to = ring.data();
  for (u32 i = 2 * first; i < 2 * n; ++i) to[i - 2 * first] = frames[i] * kScale;
  // Published after the samples are stored, so the callback never sees a position whose frames are
  // not there yet.
  write_pos.store(w + n, std::memory_order_release);
}

// Applies a pending resync, corrects the latency by skipping or by moving the target, primes if
// needed, then interpolates frame by frame at a rate near 1. Volume and mute come last, so the
// ring drains the same either way.
void Device::Render(float* out, u32 frames) {
  const float* ring_data = ring.data();
  // The exchange uses up the request. With 9600 frames buffered and a target of 2160, the read
  // position jumps 7440 frames, and the fade-in softens the jump.
  if (resync.exchange(false)) {
    const u64 w = write_pos.load(std::memory_order_acquire);
    const u64 r = read_pos.load(std::memory_order_relaxed);
    const u32 t = target.load(std::memory_order_relaxed);
    if (w - r > t) {
      read_pos.store(w - t, std::memory_order_release);
      fill_avg = t;
      fade_in = kFade;
    }
  }
  u32 tgt = target.load(std::memory_order_relaxed);
  if (base_target == 0) base_target = tgt;
  const u64 w = write_pos.load(std::memory_order_acquire);
  u64 r = read_pos.load(std::memory_order_relaxed);
  u64 fill = w - r;

  if (!priming) {
    // The lowest fill of the window decides, so a short burst of batches does not cause a skip;
    // the ring must have stayed too full for the whole 300 ms.
    window_min = std::min(window_min, fill);
    window_frames += frames;
    if (window_frames >= kWindow) {
      if (window_min != kNone && window_min > tgt + kSkipMargin && crossfade == 0) {
        // With a target of 2160 and a lowest fill of 5000, above 4080, it skips 2840 frames. Using
        // the lowest fill rather than the present one leaves the usual swing in place.
        const u64 skip = window_min - tgt;
        old_pos = r;
        // The hold goes out before read_pos moves; the other way round, the producer could see the
        // jump with no hold and overwrite frames the crossfade needs.
        hold_pos.store(r, std::memory_order_release);
        r += skip;
        read_pos.store(r, std::memory_order_release);
        fill -= skip;
        fill_avg = static_cast<double>(fill);
        crossfade = kCrossfade;
        skipped.fetch_add(1, std::memory_order_relaxed);
        if (skip_notes < 20) {
          ++skip_notes;
          std::fprintf(stderr, "[audio] %u ms behind: skipped to %u ms\n", Ms(window_min), Ms(tgt));
        }
      }
      window_min = kNone;
      window_frames = 0;
    }
    since_shrink += frames;
    if (since_shrink >= kShrinkEvery && tgt > base_target) {
      since_shrink = 0;
      // 48 frames are 1 ms; the maximum stops at the base.
      tgt = std::max(tgt - 48, base_target);
      target.store(tgt, std::memory_order_relaxed);
    }
  }
  // Smoothed over many callbacks, since the fill jumps with each batch and would make the pitch
  // waver.
  fill_avg += (static_cast<double>(fill) - fill_avg) * 0.05;

  if (priming) {
    if (fill < tgt) {
      std::memset(out, 0, sizeof(float) * 2 * frames);
      if (dry) silence += frames;
      return;
    }
    // A short gap suggests the target was too low, so 2160 becomes 2640; a longer one is taken as
    // a pause and changes nothing. At 256 frames a callback, 46 silent callbacks (11776 frames)
    // still count as short and 47 (12032) do not.
    if (dry && silence <= kShortSilence) {
      tgt = std::min(tgt + kGrowStep, base_target + kGrowCap);
      target.store(tgt, std::memory_order_relaxed);
    }
    dry = false;
    silence = 0;
    priming = false;
    fade_in = kFade;
    // Starts the average at the real fill, so the rate is not steered by values from before the
    // silence.
    fill_avg = static_cast<double>(fill);
  }

  // An average of 2700 against a target of 2160 gives 0.0025, so the ring drains 0.25% faster. The
  // limit is reached when the average is 50% off the target. The target must not be 0; OpenAudio's
  // clamp keeps it at 960 or more.
  const double d = std::clamp(0.01 * (fill_avg - tgt) / tgt, -0.005, 0.005);
  const double rate = 1.0 + d;
  if (log) {
    Lower(rate_min, rate);
    Raise(rate_max, rate);
  }

  for (u32 j = 0; j < frames; ++j) {
    // Interpolation reads up to r + 2, which must lie below w: with w at 1000, r = 997 is the last
    // position played.
    if (r + 2 >= w) {
      if (log) ran_dry.fetch_add(1, std::memory_order_relaxed);
      dry = true;
      silence = 0;
      since_shrink = 0;
      window_min = kNone;
      window_frames = 0;
      // An unfinished crossfade is dropped, so its hold must go too, or the producer would stay
      // blocked behind it.
      crossfade = 0;
      hold_pos.store(kNone, std::memory_order_release);
      for (u32 k = 0; j + k < frames; ++k) {
        // Falls from the last played frame to zero over 96 frames, avoiding a click.
        const float f = k < kFade ? static_cast<float>(kFade - k) / kFade : 0.0f;
        out[2 * (j + k)] = last_frame[0] * f;
        out[2 * (j + k) + 1] = last_frame[1] * f;
      }
      last_frame[0] = last_frame[1] = 0.0f;
      priming = true;
      break;
    }
    const float t = static_cast<float>(read_frac);
    const u32 i0 = static_cast<u32>(r & kRingMask) * 2;
    // Position 0 has no frame before it and uses itself.
    const u32 im = r == 0 ? i0 : static_cast<u32>((r - 1) & kRingMask) * 2;
    const u32 i1 = static_cast<u32>((r + 1) & kRingMask) * 2;
    const u32 i2 = static_cast<u32>((r + 2) & kRingMask) * 2;
    float y[2];
    for (u32 ch = 0; ch < 2; ++ch) {
      const float xm = ring_data[im + ch], x0 = ring_data[i0 + ch], x1 = ring_data[i1 + ch], x2 = ring_data[i2 + ch];
      // A Catmull-Rom cubic through four neighbouring frames: t = 0 gives x0 and t = 1 gives x1,
      // so successive pieces join without a step.
      y[ch] = x0 + 0.5f * t *
                       ((x1 - xm) + t * ((2.0f * xm - 5.0f * x0 + 4.0f * x1 - x2) + t * (3.0f * (x0 - x1) + x2 - xm)));
    }
    if (fade_in > 0) {
      // Runs from 0 up to 95/96.
      const float f = static_cast<float>(kFade - fade_in) / kFade;
      y[0] *= f;
      y[1] *= f;
      --fade_in;
    }
    if (crossfade > 0) {
      // The old stream starts at full weight and fades as the new one rises. It is read at whole
      // frames, without the resampler's fraction.
      const float h = static_cast<float>(crossfade) / kCrossfade;
      const u32 at = static_cast<u32>((old_pos + (kCrossfade - crossfade)) & kRingMask) * 2;
      y[0] = y[0] * (1.0f - h) + ring_data[at] * h;
      y[1] = y[1] * (1.0f - h) + ring_data[at + 1] * h;
      if (--crossfade == 0) hold_pos.store(kNone, std::memory_order_release);
    }
    out[2 * j] = y[0];
    out[2 * j + 1] = y[1];
    // Kept before the gain is applied, since an underrun's fade built from it passes through the
    // gain itself.
    last_frame[0] = y[0];
    last_frame[1] = y[1];
    read_frac += rate;
    const double whole = std::floor(read_frac);
    // At rates from 0.995 to 1.005 this advances 0, 1 or 2 frames; the fraction carries over to
    // the next frame and the next callback.
    r += static_cast<u64>(whole);
    read_frac -= whole;
  }
  // Published after the last read, which lets the producer reuse the slots.
  read_pos.store(r, std::memory_order_release);

  if (mute) std::memset(out, 0, sizeof(float) * 2 * frames);
  const float g = gain.load(std::memory_order_relaxed);
  if (g != 1.0f) {
    for (u32 i = 0; i < 2 * frames; ++i) out[i] *= g;
  }
  if (log) {
    const i32 ms = static_cast<i32>(Ms(fill));
    Lower(ring_min_ms, ms);
    Raise(ring_max_ms, ms);
  }
}

void RenderCallback(void* user, float* buffer, u32 frames) { static_cast<Device*>(user)->Render(buffer, frames); }

// Init, Open, Resume and Close run on this one thread. When Init or Open fails it returns without
// Close, so a layer must clean up after its own failures.
void AudioThread(Device* d, AudioDeviceLayer* layer) {
  timeline::NameThread("audio");
  std::string error;
  if (!layer->Init(&error)) {
    std::fprintf(stderr, "[audio] no audio: %s\n", error.c_str());
    d->start_status.store(-1);
    return;
  }
  if (!layer->Open(48000, 2, 256, RenderCallback, d, &error)) {
    std::fprintf(stderr, "[audio] no audio device: %s\n", error.c_str());
    d->start_status.store(-1);
    return;
  }
  std::fprintf(stderr, "[audio] playing (SDL %s, %d frames a period at %d Hz, %u ms target)\n", layer->DriverName(),
               layer->PeriodFrames(), layer->Rate(), Ms(d->target.load()));
  layer->Resume();
  // OpenAudio waits for this value; it comes after the messages and Resume.
  d->start_status.store(1);
  while (!d->stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  layer->Close();
}

// Destroying the Device closes the output and any dump; the next D() starts afresh.
void ResetAudio() { DeviceSlot().reset(); }
const testing::ResetHook kReset("audio", 50, ResetAudio);

}  // namespace

// The settings are stored before the thread starts because the first callback takes the target as
// its base. A failed attempt leaves no thread, so a later call tries again.
bool OpenAudio() {
  Device& d = D();
  if (d.thread.joinable()) return d.active.load();  // opened already
  d.mute = std::getenv("ZO2ZORI_AUDIO_MUTE") != nullptr;
  d.log = std::getenv("ZO2ZORI_AUDIO_LOG") != nullptr;
  // Loads the gain from the setting; the value is unchanged, so nothing is saved.
  SetAudioVolume(AudioVolume());
  if (const char* text = std::getenv("ZO2ZORI_AUDIO_LATENCY_MS")) {
    const long ms = std::clamp(std::strtol(text, nullptr, 10), 20L, 250L);
    // 48 frames a millisecond: "100" gives 4800. Text without a number reads as 0 and is raised to
    // 20 ms, 960 frames.
    d.target.store(static_cast<u32>(ms * 48));
  }
  if (!d.layer) d.layer = std::make_unique<AudioDeviceSdl>();
  d.stop.store(false);
  d.start_status.store(0);
  d.thread = std::thread(AudioThread, &d, d.layer.get());
  while (d.start_status.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (d.start_status.load() < 0) {
    d.stop.store(true);
    // A finished thread must still be joined, or destroying or replacing the std::thread would end
    // the program.
    d.thread.join();
    return false;
  }
  d.active.store(true, std::memory_order_release);
  return true;
}

void CloseAudio() {
  // Looks at the slot directly, so closing does not create a Device.
  if (DeviceSlot()) DeviceSlot()->Close();
}

int AudioVolume() {
  // A setting that is not a number reads as 0, which is silence.
  const long v = std::strtol(Setting("master_volume", "50").c_str(), nullptr, 10);
  return static_cast<int>(std::clamp(v, 0L, 100L));
}

void SetAudioVolume(int percent) {
  const int v = std::clamp(percent, 0, 100);
  if (v != AudioVolume()) SetSetting("master_volume", std::to_string(v));
  const float f = static_cast<float>(v) / 100.0f;
  // 50 percent gives a gain of 0.25.
  D().gain.store(f * f, std::memory_order_relaxed);
}

bool OpenWavDump(const std::string& path) {
  Device& d = D();
  if (d.wav != nullptr) {  // a second dump finishes the first
    d.WriteHeader();
    std::fclose(d.wav);
    d.wav = nullptr;
    d.wav_open.store(false);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  d.wav = file;
  d.wav_frames = 0;
  d.wav_frames_seen.store(0);
  d.wav_full = false;
  d.wav_path = path;
  // Writes a header with zero sizes to reserve its 44 bytes; the fields above must be set first,
  // since WriteHeader uses them.
  if (!d.WriteHeader()) {
    std::fclose(file);
    d.wav = nullptr;
    return false;
  }
  d.wav_open.store(true);
  return true;
}

// Just a flag, because the read position belongs to the callback.
void AudioResync() { D().resync.store(true); }

bool AudioActive() {
  Device& d = D();
  return d.active.load() || d.wav_open.load();
}

void AudioFrames(const int16_t* frames, uint32_t count) {
  Device& d = D();
  if (d.first_batch) {
    d.first_batch = false;
    if (const char* music = std::getenv("ZO2ZORI_MUSIC_TEST")) MusicPlay(music, 0.0, false);
  }
  if (MusicMixing()) {
    // The caller's frames are const, so music is mixed into a copy whose storage is kept between
    // calls. The dump and the device both get the mix.
    thread_local std::vector<int16_t> mixed;
    mixed.assign(frames, frames + 2 * static_cast<size_t>(count));
    MusicMix(mixed.data(), count);
    frames = mixed.data();
  }
  d.Produce(frames, count);
}

namespace testing {

// Replacing the layer destroys the old one, so this must not happen while the audio thread still
// uses it.
void UseAudioDeviceLayer(std::unique_ptr<AudioDeviceLayer> layer) { D().layer = std::move(layer); }

AudioState Audio() {
  Device& d = D();
  // The values are loaded one by one, so with the device running they may come from slightly
  // different moments.
  return {d.write_pos.load(), d.read_pos.load(), d.hold_pos.load(),
          d.target.load(),    d.active.load(),   d.wav_frames_seen.load()};
}

AudioCallbackState AudioCallback() { return {D().base_target, D().priming}; }

void PretendWavFrames(u64 frames) {
  // Only the counters change; the file does not grow.
  D().wav_frames = frames;
  D().wav_frames_seen.store(frames);
}

}  // namespace testing

}  // namespace zo2zori
