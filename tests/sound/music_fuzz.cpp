// libFuzzer target: any bytes as the test music player's MP3 file (ZO2ZORI_MUSIC_TEST): loaded
// by MusicPlay (the ID3 tag skipped, the length pass over every frame, the start position) and
// mixed into a second of frames, as the audio output mixes it. The input's last byte chooses
// the start (0 to 2.55 s). Every outcome is fine (a track, or "no MP3 frames to play") except a
// crash, a hang, a leak or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/sound/music.h"
#include "tests/support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = zo2zori::testing::MakeFuzzFolder("zo2zori-music-fuzz") + "/track.mp3";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  const double start = size != 0 ? data[size - 1] / 100.0 : 0.0;
  if (!zo2zori::MusicPlay(path, start, false)) return 0;
  std::vector<int16_t> frames(2 * 4800);
  for (int block = 0; block < 10 && zo2zori::MusicMixing(); ++block) {
    zo2zori::MusicMix(frames.data(), 4800);
    zo2zori::MusicBlank();
  }
  return 0;
}
