// Stand-in for the high-frame-rate interpolation: never configured, and no picture is blended.
#include "host/gs/high_fps.h"

#include "host/base/notes.h"

namespace zo2zori {

namespace {
constexpr const char* kMissing =
    "pictures between two game frames are not built yet: no in-between picture is made (ZO2ZORI_GS_BETWEEN)";
}  // namespace

double HighFpsOwnRate() { return 0.0; }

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
