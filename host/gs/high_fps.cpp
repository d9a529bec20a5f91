// Stand-in for the high-frame-rate interpolation: never configured.
#include "host/gs/high_fps.h"

namespace zo2zori {

double HighFpsOwnRate() { return 0.0; }

}  // namespace zo2zori
