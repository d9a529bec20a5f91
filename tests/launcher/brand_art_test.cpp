// The launcher's two embedded pictures: PNG files of 256 x 256 pixels, 8-bit RGBA, as their own
// header says, decoded by stb_image into pictures with transparent and opaque parts, once per
// process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/launcher/brand_art.h"

namespace kv2 {
namespace {

u32 Be32(const unsigned char* p) { return u32{p[0]} << 24 | u32{p[1]} << 16 | u32{p[2]} << 8 | p[3]; }

TEST(BrandArt, TwoRgbaPngPicturesDecodedOnce) {
  const struct {
    const unsigned char* png;
    std::size_t size;
  } files[] = {{kArtIconPng, kArtIconPngSize}, {kArtPatchPng, kArtPatchPngSize}};
  for (const auto& [png, size] : files) {
    ASSERT_GT(size, 33u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(png), 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(png + 12), 4), "IHDR");
    EXPECT_EQ(Be32(png + 16), 256u);
    EXPECT_EQ(Be32(png + 20), 256u);
    EXPECT_EQ(png[24], 8);  // bits per channel
    EXPECT_EQ(png[25], 6);  // colour type: RGB with alpha
  }
  DecodeBrandArt();
  ASSERT_TRUE(Art().decoded);
  for (const BrandPicture* picture : {&Art().icon, &Art().patch}) {
    ASSERT_EQ(picture->width, 256);
    ASSERT_EQ(picture->height, 256);
    ASSERT_EQ(picture->rgba.size(), 256u * 256u * 4u);
    // The corner is transparent, the centre opaque: the shape is cut out by its alpha.
    EXPECT_EQ(picture->rgba[3], 0);
    EXPECT_EQ(picture->rgba[(128 * 256 + 128) * 4 + 3], 255);
  }
  // Decoded once: a second call leaves what is there.
  Art().icon.width = 7;
  DecodeBrandArt();
  EXPECT_EQ(Art().icon.width, 7);
  Art().icon.width = 256;
}

}  // namespace
}  // namespace kv2
