// The test music player as the audio output reaches it: an MP3 track (ZO2ZORI_MUSIC_TEST) mixed
// into the game's frames on their way to the device, and the frame loop's step of it.
// The MP3 frames are decoded by host/sound/mp3_frames.h.
#pragma once

#include <cstdint>
#include <string>

namespace zo2zori {

// Loads the file as the track; whether there is one to play.
bool MusicPlay(const std::string& path, double start_seconds, bool on_hold);
// A track is loaded and has not finished.
bool MusicMixing();
// Adds the track into count interleaved stereo frames at 48 kHz, in place.
void MusicMix(int16_t* frames, uint32_t count);
// Once per vertical blank: keeps the track's time while no audio output consumes frames.
void MusicBlank();

namespace testing {
// What the player holds, for tests: the track's length and play position in source samples, its
// rate and channels, and the gain of the fade-in.
struct MusicState {
  bool loaded = false;
  bool finished = false;
  double track_len = 0;
  double play_pos = 0;
  int song_rate = 0;
  int song_channels = 0;
  float gain_now = 0;
};
MusicState Music();
}  // namespace testing

}  // namespace zo2zori
