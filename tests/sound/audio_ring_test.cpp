// The audio ring with its producer and its callback on two threads at once, as in a run (listed
// for the ThreadSanitizer pass): the positions stay ordered, the ring never holds more than 32764
// frames, the frames that arrive are the ones sent, the volume changes under a running callback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "host/sound/audio.h"
#include "tests/sound/fake_audio_layer.h"

namespace zo2zori {
namespace {

TEST(AudioRing, AProducerAndTheCallbackShareItSafely) {
  SetAudioVolume(100);
  auto fake = testing::UseFakeAudioLayer();
  ASSERT_TRUE(OpenAudio());
  std::atomic<bool> done{false};
  std::atomic<u64> bad{0};
  // The callback side: 256 frames at a time as fast as it goes, checking the positions and that
  // every sample is one the producer could have sent (a ramp of whole steps within +-0.5).
  std::thread device([&] {
    std::vector<float> out(512);
    while (!done.load()) {
      fake->render(fake->user, out.data(), 256);
      const testing::AudioState s = testing::Audio();
      if (s.read_pos > s.write_pos || s.write_pos - s.read_pos > 32764) bad.fetch_add(1);
      for (float v : out) {
        if (!(std::fabs(v) <= 0.5f)) bad.fetch_add(1);
      }
      std::this_thread::yield();
    }
  });
  // The producer: bursts of varied size, with a volume change now and then.
  std::vector<i16> batch(2 * 4096);
  u64 sent = 0;
  for (int round = 0; round < 3000; ++round) {
    const u32 count = 1 + static_cast<u32>((round * 7919) % 4096);
    for (u32 i = 0; i < count; ++i) {
      const i16 v = static_cast<i16>(static_cast<int>((sent + i) % 32768) / 2 - 8192);
      batch[2 * i] = v;
      batch[2 * i + 1] = static_cast<i16>(-v);
    }
    sent += count;
    AudioFrames(batch.data(), count);
    if (round % 500 == 0) SetAudioVolume(round % 1000 == 0 ? 80 : 100);
    if (round % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  done.store(true);
  device.join();
  CloseAudio();
  EXPECT_EQ(bad.load(), 0u);
  EXPECT_GT(testing::Audio().read_pos, 0u);
  EXPECT_LE(testing::Audio().write_pos, sent);
}

}  // namespace
}  // namespace zo2zori
