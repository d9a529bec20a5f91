// The run timeline. Stand-in until the timeline is built: nothing is recorded, and a run that
// asks for a timeline file says so.
#include "host/timeline.h"

#include <cstdlib>

#include "host/host.h"

namespace zo2zori::timeline {

void NameThread(const std::string&) {
  const char* path = std::getenv("ZO2ZORI_PROFILE");
  if (path != nullptr && *path != '\0') {
    Note("timeline stand-in", std::string("the run timeline is not built yet: nothing is written to ") + path);
  }
}

void Finish() {}

}  // namespace zo2zori::timeline
