// The host audio output, as the run and the program's entry use it.
#pragma once

#include <string>

namespace zo2zori {

// Opens the host audio device; false when there is no sound device.
bool OpenAudio();
// Opens a WAV file that receives a copy of all sound; false when it cannot be created.
bool OpenWavDump(const std::string& path);
// Stops the audio output and finishes a WAV dump; nothing when audio was never opened.
void CloseAudio();
// Asks the audio output to resynchronise its stream with the game (a run switched to real time).
void AudioResync();

namespace iop {
// Switches the sound model's output on, once an output is open.
void EnableSound();
}  // namespace iop

}  // namespace zo2zori
