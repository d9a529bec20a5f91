// The test music player as the audio output reaches it: an MP3 track (ZO2ZORI_MUSIC_TEST) mixed
// into the game's frames on their way to the device. The frame loop's step of the track,
// MusicBlank, is declared in host/base/frame_seams.h.
//
// Stand-in until the player is built (host/sound/music_stub.cpp): there is never a track, and
// asking for one says so.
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

}  // namespace zo2zori
