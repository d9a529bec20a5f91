// High-frame-rate interpolation as its neighbours ask it: the game's own picture rate.
//
// Stand-in until the interpolation is built (host/gs/high_fps.cpp): it is never configured, so the
// rate reads 0 (the PC menu then shows neither of its frame-rate rows).
#pragma once

namespace zo2zori {

// The game's own picture rate in pictures per second; 0 while high-frame-rate stepping has not
// been configured.
double HighFpsOwnRate();

}  // namespace zo2zori
