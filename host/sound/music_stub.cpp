// Stand-in for the test music player until it is built: no track ever plays.
#include "host/base/notes.h"
#include "host/sound/music.h"

namespace zo2zori {

bool MusicPlay(const std::string& path, double, bool) {
  Note("music stand-in", "the test music player is not built yet: " + path + " is not played");
  return false;
}

bool MusicMixing() { return false; }

void MusicMix(int16_t*, uint32_t) {}

}  // namespace zo2zori
