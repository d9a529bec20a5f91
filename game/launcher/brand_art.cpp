// Decoding the embedded pictures with stb_image, four channels forced.
#include "game/launcher/brand_art.h"

#include <stb/stb_image.h>

namespace kv2 {
namespace {

BrandPicture Decode(const unsigned char* png, std::size_t size) {
  BrandPicture picture;
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(png, static_cast<int>(size), &width, &height, &channels, 4);
  if (pixels != nullptr && width > 0 && height > 0) {
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  }
  stbi_image_free(pixels);
  return picture;
}

}  // namespace

BrandArt& Art() {
  static BrandArt art;
  return art;
}

void DecodeBrandArt() {
  BrandArt& art = Art();
  if (art.decoded) return;
  art.decoded = true;
  art.icon = Decode(kArtIconPng, kArtIconPngSize);
  art.patch = Decode(kArtPatchPng, kArtPatchPngSize);
}

}  // namespace kv2
