// The launcher's two pictures, the icon and the emblem: 256 x 256 RGBA PNG files embedded in the
// program (made at build time by tools/launcher_art.cpp), decoded once per process.
#pragma once

#include <cstddef>
#include <vector>

#include "zo2zori/types.h"

namespace kv2 {

extern const unsigned char kArtIconPng[];
extern const std::size_t kArtIconPngSize;
extern const unsigned char kArtPatchPng[];
extern const std::size_t kArtPatchPngSize;

// One decoded picture: width x height x 4 bytes (R, G, B, A with straight alpha), rows top to
// bottom; width 0 when it could not be decoded.
struct BrandPicture {
  int width = 0;
  int height = 0;
  std::vector<u8> rgba;
};

struct BrandArt {
  BrandPicture icon;
  BrandPicture patch;  // the emblem
  bool decoded = false;
};

// The pictures, zeroed until DecodeBrandArt; kept for the life of the process.
BrandArt& Art();
// Decodes both pictures the first time it is called (a failed decode is not tried again).
void DecodeBrandArt();

}  // namespace kv2
