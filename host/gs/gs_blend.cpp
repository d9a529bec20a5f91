// Stand-in for the blending of two recorded GS pictures (declared in high_fps.h) until it is
// built: no picture is blended and no cut is found, each saying so once, so an in-between picture
// is never shown.
#include "host/base/notes.h"
#include "host/gs/high_fps.h"

namespace zo2zori {

namespace {
constexpr const char* kMissing =
    "pictures between two game frames are not built yet: no in-between picture is made (ZO2ZORI_GS_BETWEEN)";
}  // namespace

GsBlendStats BlendGsPictures(const GsPicture&, const GsPicture&, float, GsPicture& out, const GsBlendOptions&) {
  Note("gs blending stand-in", kMissing);
  out = GsPicture{};
  return {};
}

GsCut GsFrameCut(const GsPicture&, u32) {
  Note("gs blending stand-in", kMissing);
  return {};
}

void PlayGsPicture(const GsPicture&, GsCut, GsCut) { Note("gs blending stand-in", kMissing); }

void DropKnownUploads(GsPicture&) {}

}  // namespace zo2zori
