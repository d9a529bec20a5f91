// High-frame-rate interpolation as its neighbours ask it: the game's own picture rate, and the
// blending of two recorded GS pictures that the GPU bridge's in-between picture plays.
//
// Stand-in until the interpolation is built (host/gs/high_fps.cpp): it is never configured, so the
// rate reads 0 (the PC menu then shows neither of its frame-rate rows); no picture is blended and
// no cut is found, each saying so once, so an in-between picture is never shown.
#pragma once

#include "host/gs/gs.h"
#include "zo2zori/types.h"

namespace zo2zori {

// The game's own picture rate in pictures per second; 0 while high-frame-rate stepping has not
// been configured.
double HighFpsOwnRate();

// A position in a recorded picture: a packet index and a word offset inside it.
struct GsCut {
  u32 packet = 0;
  u32 word = 0;
};

// How two pictures are blended: a factor (256.0 in every caller) and the bounds of the GS
// coordinates kept, in 1/16 pixel.
struct GsBlendOptions {
  float factor = 256.0f;
  u32 min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// What one blend did.
struct GsBlendStats {
  u32 packets = 0, matched = 0, jumped_packets = 0, vertices = 0, blended = 0, still = 0, jumped = 0, carried = 0,
      snapped = 0, added = 0, loose = 0;
  double copy_ms = 0, align_ms = 0, blend_ms = 0, packets_ms = 0, snap_ms = 0, carry_ms = 0, add_ms = 0;
};

// The picture between a and b at t into out (the stand-in leaves out empty).
GsBlendStats BlendGsPictures(const GsPicture& a, const GsPicture& b, float t, GsPicture& out,
                             const GsBlendOptions& options);
// Where the drawing of the buffer with base page fbp begins (the stand-in: at the start).
GsCut GsFrameCut(const GsPicture& picture, u32 fbp);
// Feeds the picture's packets between the two cuts into the GS (the stand-in feeds nothing).
void PlayGsPicture(const GsPicture& picture, GsCut from, GsCut to);
// Drops the image uploads whose data GS memory already holds (the stand-in drops none).
void DropKnownUploads(GsPicture& picture);

}  // namespace zo2zori
