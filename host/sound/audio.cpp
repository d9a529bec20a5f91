// The host audio output. Stand-in until sound is built: there is no sound device (the run says
// "no sound device: running silent"), and a WAV dump writes nothing and says so.
#include "host/sound/audio.h"

#include "host/base/notes.h"

namespace zo2zori {

bool OpenAudio() { return false; }

bool OpenWavDump(const std::string& path) {
  Note("wav stand-in", "sound output is not built yet: nothing is written to " + path);
  return true;
}

void CloseAudio() {}

// No output is ever open, so there is no stream to resynchronise.
void AudioResync() {}

namespace iop {
void EnableSound() {}
}  // namespace iop

}  // namespace zo2zori
