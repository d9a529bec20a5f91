// The picture between two recorded GS pictures: b's GIF stream with every drawing packet that
// pairs with the same drawing step in a moved toward a, for the GPU bridge's in-between picture
// and the GS stream replay. Also the frame cut (where drawing into another frame buffer than the
// displayed one begins), the replay of a stretch of a picture into the GS, and the pruning of the
// uploads a picture repeats (gs_blend.cpp). Everything runs on its caller's thread.
#pragma once

#include <utility>
#include <vector>

#include "host/gs/gs.h"
#include "zo2zori/types.h"

namespace zo2zori {

// A position in a recorded picture: a record index and a word offset inside that record's run.
// The picture's end is {number of records, 0}.
struct GsCut {
  u64 record = 0;
  u32 word = 0;
};

// How two pictures are blended: the largest move in pixels a vertex may make and still count as
// motion, and the near-screen rectangle in 12.4 primitive coordinates (bounds included).
struct GsBlendOptions {
  float max_move = 256.0f;
  u32 x_min = 0, y_min = 0, x_max = 0xFFFF, y_max = 0xFFFF;
};

// The options both callers use: max_move 256 and the 640 x 448 screen of an XYOFFSET_1 value
// with a margin of 64 pixels on every side.
GsBlendOptions GsBlendOptionsFor(u64 xyoffset);

// What one blend did: packets cut from b, b packets paired, paired vertex packets refused by the
// jump test; vertices of b's PACKED packets, of blended packets (less those snapped back), of
// paired packets identical in both pictures, of jumped packets; packets carried by a neighbour's
// motion, vertices of snapped groups, packets of a added, paired packets that do not follow one
// affine motion; and the times of its phases in milliseconds.
struct GsBlendStats {
  u32 packets = 0, matched = 0, jumped = 0, vertices = 0, blended = 0, still = 0, jumped_vertices = 0, carried = 0,
      snapped = 0, added = 0, loose = 0;
  double copy_ms = 0, align_ms = 0, blend_ms = 0, packets_ms = 0, snap_ms = 0, carry_ms = 0, add_ms = 0;
};

// The picture between a (t = 0) and b (t = 1) into out, which becomes b's records and words with
// the vertices moved. a and b are only read; out may be b.
GsBlendStats BlendGsPictures(const GsPicture& a, const GsPicture& b, float t, GsPicture& out,
                             const GsBlendOptions& options);
// Where drawing into a FRAME other than the buffer at base fbp (in pages) begins: the earliest
// such packet over the three paths, in record order; the picture's end when there is none.
GsCut GsFrameCut(const GsPicture& picture, u32 fbp);
// Feeds the picture's words from `from` (included) to `to` (excluded) to the GS through
// Gs::Words; the GS's GIF decoder state carries over from run to run.
void PlayGsPicture(const GsPicture& picture, GsCut from, GsCut to);
// Removes the image uploads that bring one and the same content to their destination every time
// in the picture, with their transfer set-up packets; the words removed over all paths.
int DropKnownUploads(GsPicture& picture);

namespace testing {

// The packet alignment over two sequences of shape keys, each (tag, REGS) as the alignment
// compares packets: the index pairs it matches, and the cells of the longest-common-subsequence
// tables it filled (the largest one and all together).
struct GsAlignment {
  std::vector<std::pair<u32, u32>> pairs;
  u64 largest_table = 0;
  u64 table_cells = 0;
};
GsAlignment AlignGsShapes(const std::vector<std::pair<u64, u64>>& a, const std::vector<std::pair<u64, u64>>& b);
// The calling thread's tables of its last BlendGsPictures: {largest, all cells}.
std::pair<u64, u64> LastGsBlendTables();
// Whether the blend may use its eight-loop lanes where the processor has them (it does by
// default); the previous setting.
bool UseGsBlendWideLanes(bool on);

}  // namespace testing
}  // namespace zo2zori
