// Decoding the embedded pictures, PNG files, as RGBA.
#include "game/launcher/brand_art.h"

#include "host/base/png_decode.h"

namespace kv2 {
namespace {

// When decoding fails the block is skipped, so the result keeps its defaults: width and height 0
// and no bytes.
BrandPicture Decode(const unsigned char* png, std::size_t size) {
  BrandPicture picture;
  zo2zori::png::Picture decoded;
  if (zo2zori::png::Decode(png, size, zo2zori::png::kMaxSide, &decoded)) {
    picture.width = static_cast<int>(decoded.width);
    picture.height = static_cast<int>(decoded.height);
    const unsigned char* pixels = decoded.rgba.get();
    // Copies the pixels out because decoded is a local; widening first keeps the product out of
    // 32-bit arithmetic.
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(decoded.width) * decoded.height * 4);
  }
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
  // Set whatever the two decodes give; no lock guards it.
  art.decoded = true;
  art.icon = Decode(kArtIconPng, kArtIconPngSize);
  art.patch = Decode(kArtPatchPng, kArtPatchPngSize);
}

}  // namespace kv2
