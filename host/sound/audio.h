// The host audio output: 48 kHz stereo 16-bit frames from the sound model go through a lock-free
// ring of 32768 frames to the host's audio device (SDL, 48000 Hz, two channels, 32-bit float),
// whose callback resamples very slightly (0.995-1.005) to hold the buffered audio near a latency
// target, skips with a crossfade when far too much is buffered, and fades out and primes again
// when it runs dry. Also the master volume (the setting "master_volume", square law), an optional
// WAV copy of everything produced, and the diagnostics of ZO2ZORI_AUDIO_LOG.
//
// Threads: the producer (AudioFrames, on the thread that advances the sound model), the device's
// callback thread, the thread that opens and closes (start-up and exit) and the "audio" thread,
// which opens the device and then only sleeps. Nothing is locked.
//
// Environment: ZO2ZORI_AUDIO_MUTE (zeros out, the ring still drains), ZO2ZORI_AUDIO_LOG (a
// statistics line every 2 s), ZO2ZORI_AUDIO_LATENCY_MS (the target, 20-250 ms; 45 by default),
// ZO2ZORI_AUDIO_TEST_STALL ("frame:ms": the producer sleeps once at that frame),
// ZO2ZORI_MUSIC_TEST (an MP3 file mixed in, host/sound/music.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// Opens the output once per run, before any frames are produced: false, with "[audio] no audio:
// ..." or "[audio] no audio device: ..." on standard error, when there is no sound; the run then
// goes on silent.
bool OpenAudio();
// Ends the output and finishes a WAV dump (its header gets the final sizes). Nothing to do when
// neither was opened.
void CloseAudio();
// The master volume in percent (0-100) from the setting "master_volume" (50 when unset).
int AudioVolume();
// Sets the master volume (clamped to 0-100), saving the setting when it changed; the output's gain
// is (percent / 100) squared.
void SetAudioVolume(int percent);
// Opens a WAV file that receives every frame given to AudioFrames from now on; false when it
// cannot be created or its header cannot be written.
bool OpenWavDump(const std::string& path);
// The next device callback drops what is buffered beyond the target (the run switched to real time).
void AudioResync();
// The device plays, or a WAV dump is open.
bool AudioActive();
// The producer: count interleaved stereo frames. One thread at a time; never blocks (a full ring
// drops the frames that do not fit).
void AudioFrames(const int16_t* frames, uint32_t count);

// The device under the output. The built-in one is SDL2's callback device; tests put a fake in
// its place (testing::UseAudioDeviceLayer).
class AudioDeviceLayer {
 public:
  // Fills buffer with frames interleaved stereo floats; called on the device's own thread.
  using RenderFunction = void (*)(void* user, float* buffer, u32 frames);

  virtual ~AudioDeviceLayer() = default;
  // The audio subsystem; false with the reason.
  virtual bool Init(std::string* error) = 0;
  // Opens the default playback device; false with the reason (Init was done).
  virtual bool Open(int rate, int channels, int period_frames, RenderFunction render, void* user,
                    std::string* error) = 0;
  virtual const char* DriverName() const = 0;
  virtual int PeriodFrames() const = 0;
  virtual int Rate() const = 0;
  // Starts the callbacks.
  virtual void Resume() = 0;
  // Stops the callbacks (waiting for a running one), closes the device and the subsystem.
  virtual void Close() = 0;
};

namespace testing {

// The next OpenAudio uses this layer (until the runtime is reset).
void UseAudioDeviceLayer(std::unique_ptr<AudioDeviceLayer> layer);

// What the device's ring holds, read from any thread.
struct AudioState {
  u64 write_pos;
  u64 read_pos;
  u64 hold_pos;
  u32 target;
  bool active;
  u64 wav_frames;
};
AudioState Audio();
// The callback's own state; only while no callback runs (tests that pull the callbacks).
struct AudioCallbackState {
  u32 base_target;
  bool priming;
};
AudioCallbackState AudioCallback();
// Counts frames as already written to the open WAV dump, to reach its size limit without
// writing 4 GiB.
void PretendWavFrames(u64 frames);

}  // namespace testing

}  // namespace zo2zori
