// The 2D GIF rewrite: a vertex of each form moved to its anchor, clamps, scissors, reticles, the
// whole-screen rule, off-screen drawing and backdrops, the walk's bounds over PACKED, REGLIST,
// IMAGE and short data, the header UV and CLAMP fixes; then the PATH3 senders around the game's
// routines: the scratchpad put back byte for byte after every send over random packets, what each
// sender rewrites and when, the scopes they set, and sends interleaved on two guest fibers.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/base/settings.h"
#include "host/kernel/fiber.h"
#include "tests/game/widescreen_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace kv2::test {
namespace {

using zo2zori::testing::CallGuestFrom;
using zo2zori::testing::NewGuestContext;
using zo2zori::testing::SetArgs;

// Packs the four edges as a GS SCISSOR register holds them, 16 bits apart: x0, x1, y0, y1 from the
// lowest. Edges are whole pixels and inclusive, so a full 640 by 224 field is (0, 639, 0, 223).
// The y edges are widened first, since shifting a u32 by 32 or more is undefined.
u64 Scissor(u32 x0, u32 x1, u32 y0, u32 y1) {
  return x0 | x1 << 16 | static_cast<u64>(y0) << 32 | static_cast<u64>(y1) << 48;
}

// A sprite of two PACKED XYZ2 vertices.
std::vector<u32> Sprite(u32 x0, u32 y0, u32 x1, u32 y1, bool textured = false) {
  // The order of these writes fixes the indices X and Y read: the A+D tag and its PRIM write fill
  // words 0 to 7, the vertex tag 8 to 11, and the vertices start at 12 and 16. PRIM 6 is a sprite,
  // and 0x10 on top of it is the texture bit, TME.
  Gif g;
  g.AD({{0x00, textured ? 0x16u : 0x06u}});
  g.TagQ(2, 0, 1, Regs({5}), true).Xyz2(x0, y0, 0).Xyz2(x1, y1, 0);
  return g.w;
}
// Reads one end of a packet made by Sprite and of no other layout; vertex is 0 or 1. In PACKED
// XYZ2 x is the low half of the first word and y the low half of the second, hence 12 and 13.
u32 X(const std::vector<u32>& sprite, int vertex) { return sprite[12 + 4 * vertex] & 0xffff; }
u32 Y(const std::vector<u32>& sprite, int vertex) { return sprite[13 + 4 * vertex] & 0xffff; }

class WidescreenGif : public WidescreenTest {};

// The factor at 16:9 is 0.75 and the new x is pivot + (x - pivot) * 0.75. From 0x7000 the left
// pivot gives 0x6c00 + 0x300 = 0x6f00, the right 0x9400 - 0x1b00 = 0x7900 and the centre 0x8000 -
// 0xc00 = 0x7400.
TEST_F(WidescreenGif, AVertexOfEveryFormMovesTowardsItsAnchor) {
  Aspect("16:9");
  // 11AAF8 in the setting's name is the slot of the last row below; without this line that element
  // would not be stretched and its x would move.
  zo2zori::SetSetting("hud.115078.11AAF8.ML", "stretch");
  struct Case {
    const char* anchor;
    u32 slot;
    u32 x;
  };
  // x = 0x7000 at 16:9: the left pivot 0x6c00, the right 0x9400, the centre 0x8000.
  const Case cases[] = {{"left", kApSlot, 0x6f00}, {"right", kRadarSlot, 0x7900}, {"centre", kTimerSlot, 0x7400},
                        {"stretch", 0x11aaf8, 0x7000}};
  for (const Case& c : cases) {
    // The loop variable is a copy, as Rewrite changes the words in place; the untouched words are
    // kept in before for the comparison.
    for (VertexForm form : VertexForms(0x7000, 0x8000)) {
      SCOPED_TRACE(std::string(c.anchor) + " " + form.name);
      const std::vector<u32> before = form.words;
      Rewrite(form.words, CurrentAspectScale(), HudScope(c.slot));
      EXPECT_EQ(XOf(form), c.x);
      EXPECT_EQ(YOf(form), 0x8000u);
      for (size_t i = 0; i < before.size(); ++i) {
        // Only the low half of the word holding x may differ. Every other bit, including y,
        // colour, tags and whatever shares the word with x, must come back as it went in.
        const u32 kept = i == form.x_word ? 0xffff0000u : ~0u;
        EXPECT_EQ(form.words[i] & kept, before[i] & kept) << "word " << i;
      }
    }
  }
}

// Here y is scaled and x is not. With corners, 0x7a00 lies 0x100 below the top edge 0x7900 and
// ends 0xc0 below it, at 0x79c0. With centered, the same line is 0x600 above 0x8000 and ends 0x480
// above it, at 0x7b80.
TEST_F(WidescreenGif, PicturesTallerThan43MoveYTowardsTheFieldsEdgesOrItsMiddle) {
  Aspect("1:1");  // y factor 0.75
  struct Case {
    u32 y, moved;
    const char* layout;
  };
  const Case cases[] = {
      {0x7a00, 0x79c0, "corners"},   // a top-row element: about the field's top 0x7900
      {0x8600, 0x8640, "corners"},   // bottom row: about its bottom 0x8700
      {0x8100, 0x80c0, "corners"},   // middle row: about 0x8000
      {0x7a00, 0x7b80, "centered"},  // every row about the middle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + " " + c.layout);
    zo2zori::SetSetting("hud_layout", c.layout);
    for (VertexForm form : VertexForms(0x7000, c.y)) {
      Rewrite(form.words, CurrentAspectScale(), HudScope(kApSlot));
      EXPECT_EQ(XOf(form), 0x7000u) << form.name;
      EXPECT_EQ(YOf(form), c.moved) << form.name;
    }
  }
  // Only the mission HUD's elements keep to the edges.
  DrawScope other = HudScope(kApSlot);
  // Same slot, same y and the corners layout, but another caller: the result is 0x7b80, the value
  // about the middle, not 0x79c0. The edge rule therefore hangs on the caller and not on the slot
  // alone.
  other.id.caller = 0x199af8;
  zo2zori::SetSetting("hud_layout", "corners");
  std::vector<VertexForm> forms = VertexForms(0x7000, 0x7a00);
  Rewrite(forms[0].words, CurrentAspectScale(), other);
  EXPECT_EQ(YOf(forms[0]), 0x7b80u);
}

TEST_F(WidescreenGif, CoordinatesBeyondTheGsRangeAreClamped) {
  // The scale is built by hand to widen instead of narrow, so that results leave the 16-bit range.
  // About 0x8000, 0x1000 goes to 0x8000 - 0x15000, below zero, and 0xf000 to 0x1d000. Cut to 16
  // bits instead of clamped, these would land at 0x3000 and 0xd000.
  const AspectScale triple{3.0f, 3.0f, true};
  struct Case {
    u32 at, moved;
  };
  for (const Case& c : {Case{0x1000, 0}, Case{0xf000, 0xffff}}) {
    for (VertexForm form : VertexForms(c.at, c.at)) {
      Rewrite(form.words, triple, HudScope(kTimerSlot));
      EXPECT_EQ(XOf(form), c.moved) << form.name << " at " << c.at;
      EXPECT_EQ(YOf(form), c.moved) << form.name << " at " << c.at;
    }
  }
}

// The low edge is scaled and rounded down; the high edge is scaled as high + 1, rounded up, and
// reduced by one, so the inclusive range never loses a partly covered pixel. For the left row: 101
// * 0.75 = 75.75 gives 75, and 199 * 0.75 = 149.25 gives 150 - 1 = 149.
TEST_F(WidescreenGif, ScissorsMoveWithTheirAnchor) {
  using zo2zori::hud::kCentre;
  using zo2zori::hud::kLeft;
  using zo2zori::hud::kRight;
  using zo2zori::hud::kStretch;
  const AspectScale wide = AspectScaleFor(16.0f / 9.0f);
  const AspectScale square = AspectScaleFor(1.0f);
  // Sets bits 11 to 15 of each 16-bit field, which lie above the 11-bit scissor edges. The
  // identity scale must return the value bit for bit, junk included, while any other scale writes
  // the register anew, even when the full-width rule leaves the edges where they were.
  const u64 junk = 0xF800ull | 0xF800ull << 16 | 0xF800ull << 32 | 0xF800ull << 48;
  struct Case {
    const char* what;
    AspectScale scale;
    zo2zori::hud::Anchor anchor;
    u64 value, moved;
  };
  // Pivots are in pixels here, not in the sixteenths of vertex coordinates: 0, 320 and 640 for x
  // and 112 for y. Full-width and full-height scissors are exempt, for scaling them would cut the
  // picture's sides; 1..639 still counts as full, 3..636 does not and shrinks to 82..557.
  const Case cases[] = {
      // floor(154.99998) and ceil(230.0) - 1.
      {"centre", wide, kCentre, Scissor(100, 199, 0, 223), Scissor(154, 229, 0, 223)},
      {"left", wide, kLeft, Scissor(101, 198, 0, 223), Scissor(75, 149, 0, 223)},
      {"right", wide, kRight, Scissor(441, 538, 0, 223), Scissor(490, 564, 0, 223)},
      {"stretch", wide, kStretch, Scissor(100, 199, 0, 223), Scissor(100, 199, 0, 223)},
      {"4:3", AspectScale{}, kCentre, Scissor(100, 199, 0, 223) | junk, Scissor(100, 199, 0, 223) | junk},
      {"the full width stays", wide, kCentre, Scissor(0, 639, 0, 223), Scissor(0, 639, 0, 223)},
      {"so does 1..639", wide, kLeft, Scissor(1, 639, 10, 20), Scissor(1, 639, 10, 20)},
      {"almost the full width", wide, kCentre, Scissor(3, 636, 0, 223), Scissor(82, 557, 0, 223)},
      {"taller: y about line 112", square, kCentre, Scissor(100, 199, 10, 100), Scissor(100, 199, 35, 103)},
      {"the full height stays", square, kCentre, Scissor(100, 199, 0, 223), Scissor(100, 199, 0, 223)},
      {"an empty scissor stays empty", wide, kCentre, Scissor(320, 319, 0, 223), Scissor(320, 320, 0, 223)},
      {"edges held to 0..2047", AspectScale{3.0f, 1.0f, true}, kCentre, Scissor(10, 1000, 0, 223),
       Scissor(0, 2047, 0, 223)},
      {"other bits dropped", wide, kCentre, Scissor(0, 639, 0, 223) | junk, Scissor(0, 639, 0, 223)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TransformScissorReg(c.value, c.scale, c.anchor), c.moved) << c.what;
  }
}

// The edges 101 and 198 are chosen so that no scaled edge falls on a whole pixel: about the centre
// they give 155.75 and 229.25, and a tiny float error cannot change the rounding. Slot 0, which
// names no element, is treated as centred.
TEST_F(WidescreenGif, ScissorWritesInTheStreamTakeTheElementsAnchoring) {
  Aspect("16:9");
  struct Case {
    u32 slot;
    u64 moved;
  };
  for (const Case& c : {Case{kApSlot, Scissor(75, 149, 0, 223)}, Case{kTimerSlot, Scissor(155, 229, 0, 223)},
                        Case{0, Scissor(155, 229, 0, 223)}}) {
    Gif g;
    g.AD({{0x40, Scissor(101, 198, 0, 223)}, {0x41, Scissor(101, 198, 0, 223)}, {0x42, Scissor(101, 198, 0, 223)}});
    Rewrite(g.w, CurrentAspectScale(), HudScope(c.slot));
    // Word 4 is the first data word after the A+D tag. Each write takes one quadword, with the
    // 64-bit value in its first two words and the register number in the third, so the three
    // values start at 4, 8 and 12.
    const u64 first = g.w[4] | static_cast<u64>(g.w[5]) << 32;
    const u64 second = g.w[8] | static_cast<u64>(g.w[9]) << 32;
    const u64 other = g.w[12] | static_cast<u64>(g.w[13]) << 32;
    EXPECT_EQ(first, c.moved) << "slot " << c.slot;
    EXPECT_EQ(second, c.moved) << "SCISSOR_2";
    EXPECT_EQ(other, Scissor(101, 198, 0, 223)) << "register 0x42 is no scissor";
  }
}

// With no pivot each pair of vertices is a sprite of its own: 0x7000 and 0x7400 have their
// midpoint at 0x7200, and the half width 0x200 becomes 0x180, giving 0x7080 and 0x7380. The sprite
// gets narrower but stays where it is.
TEST_F(WidescreenGif, ReticlesNarrowAboutTheirPivotOrEachSpritesMidpoint) {
  Aspect("16:9");
  DrawScope reticle;
  reticle.kind = kScopeReticle;
  std::vector<u32> sprite = Sprite(0x7000, 0x7e00, 0x7400, 0x8200);
  Rewrite(sprite, CurrentAspectScale(), reticle);
  EXPECT_EQ(X(sprite, 0), 0x7080u);
  EXPECT_EQ(X(sprite, 1), 0x7380u);
  EXPECT_EQ(Y(sprite, 0), 0x7e00u);

  reticle.pivot_valid = true;
  // With a valid pivot the whole reticle closes in on it, so the sprite also shifts: 0x7000 is
  // 0x1000 left of 0x8000 and ends 0xc00 left, at 0x7400, and 0x7400 ends at 0x7700.
  reticle.pivot_x = 0x8000;
  reticle.pivot_y = 0x8000;
  sprite = Sprite(0x7000, 0x7e00, 0x7400, 0x8200);
  Rewrite(sprite, CurrentAspectScale(), reticle);
  EXPECT_EQ(X(sprite, 0), 0x7400u);
  EXPECT_EQ(X(sprite, 1), 0x7700u);

  // Without a pivot a last odd vertex, or a lone one, stays.
  reticle.pivot_valid = false;
  // The midpoint needs both ends of a pair. The first two vertices narrow to 0x7080 and 0x7380,
  // and the third has no partner, so it must keep its 0x7000 exactly.
  Gif three;
  three.TagQ(3, 0, 1, Regs({5}), true).Xyz2(0x7000, 0x8000, 0).Xyz2(0x7400, 0x8000, 0).Xyz2(0x7000, 0x8000, 0);
  Rewrite(three.w, CurrentAspectScale(), reticle);
  EXPECT_EQ(three.w[4] & 0xffff, 0x7080u);
  EXPECT_EQ(three.w[12] & 0xffff, 0x7000u);

  // Taller: y narrows about the midpoint.
  Aspect("1:1");
  sprite = Sprite(0x7000, 0x7e00, 0x7400, 0x8200);
  Rewrite(sprite, CurrentAspectScale(), reticle);
  EXPECT_EQ(X(sprite, 0), 0x7000u);
  EXPECT_EQ(Y(sprite, 0), 0x7e80u);
  EXPECT_EQ(Y(sprite, 1), 0x8180u);
}

// A quad from 0x6c00 to 0x9400 and 0x7900 to 0x8700 covers the field of 640 by 224. Narrowed about
// the centre it would end at 0x7100 and 0x8f00 and leave the sides of the picture bare, which is
// why an untextured one stays. The textured one is narrowed, except for the pause caller.
TEST_F(WidescreenGif, WholeScreenQuadsStayStretchedUnlessTexturedOutsideThePause) {
  Aspect("16:9");
  DrawScope pause = HudScope(0x1036e0, "MC");
  pause.id.caller = 0x1030a0;
  struct Case {
    const char* what;
    bool textured;
    DrawScope scope;
    u32 bottom;
    u32 x0, x1;
  };
  // In the last row 0x86b0 is 0x50 short of 0x8700. Coordinates are in sixteenths of a pixel, so
  // that is five lines, enough for the quad to lose its whole-screen standing and be narrowed.
  const Case cases[] = {
      {"untextured", false, HudScope(kTimerSlot), 0x8700, 0x6c00, 0x9400},
      {"textured", true, HudScope(kTimerSlot), 0x8700, 0x7100, 0x8f00},
      {"textured under the pause menu", true, pause, 0x8700, 0x6c00, 0x9400},
      {"untextured, five lines short", false, HudScope(kTimerSlot), 0x86b0, 0x7100, 0x8f00},
  };
  for (const Case& c : cases) {
    std::vector<u32> quad = Sprite(0x6c00, 0x7900, 0x9400, c.bottom, c.textured);
    Rewrite(quad, CurrentAspectScale(), c.scope);
    EXPECT_EQ(X(quad, 0), c.x0) << c.what;
    EXPECT_EQ(X(quad, 1), c.x1) << c.what;
  }
  // TME from a tag's PRIM field counts as well.
  Gif tagged;
  // This stream has no A+D write of PRIM; the texture bit comes only from the tag, whose PRE flag
  // is set. If the walk ignored that field, the quad would pass as untextured and stay at 0x6c00.
  tagged.TagQ(2, 0, 1, Regs({5}), true, true, 0x16).Xyz2(0x6c00, 0x7900, 0).Xyz2(0x9400, 0x8700, 0);
  Rewrite(tagged.w, CurrentAspectScale(), HudScope(kTimerSlot));
  EXPECT_EQ(tagged.w[4] & 0xffff, 0x7100u);
}

TEST_F(WidescreenGif, OffScreenDrawingAndBackdropsAreLeftAlone) {
  Aspect("16:9");
  Gif offscreen;
  // Register 0x18 is XYOFFSET_1, with x in the low word and y in the high one. It must come before
  // the vertex, since the walk judges drawing by the offset seen so far. The left anchor would
  // otherwise move the vertex to 0x6f00.
  offscreen.AD({{0x18, 0x7800 | 0x7800ull << 32}});
  offscreen.TagQ(1, 0, 1, Regs({5}), true).Xyz2(0x7000, 0x8000, 0);
  const std::vector<u32> before = offscreen.w;
  Rewrite(offscreen.w, CurrentAspectScale(), HudScope(kApSlot));
  EXPECT_EQ(offscreen.w, before);

  // The scope holds only a pointer to this record, so the record has to outlive each rewrite made
  // with it. The slot is left-anchored and would give 0x6f00; only the record's kind keeps the
  // sprite at 0x7000.
  MenuDrawRecord backdrop{0, 0, kMenuBackdrop, 0x8000, 0x8000, 0};
  DrawScope scope = HudScope(kApSlot);
  scope.window = &backdrop;
  std::vector<u32> sprite = Sprite(0x7000, 0x7e00, 0x7400, 0x8200);
  Rewrite(sprite, CurrentAspectScale(), scope);
  EXPECT_EQ(X(sprite, 0), 0x7000u);

  // The drawing offset decides what the whole screen is.
  Gif shifted;
  // The quad starts at this offset and spans 0x2800 by 0xe00, that is 640 by 224 pixels, so it
  // fills the screen and stays. The same coordinates without the offset write no longer line up
  // with the field, and the quad is narrowed.
  shifted.AD({{0x18, 0x7000 | 0x7d00ull << 32}});
  shifted.TagQ(2, 0, 1, Regs({5}), true).Xyz2(0x7000, 0x7d00, 0).Xyz2(0x9800, 0x8b00, 0);
  Rewrite(shifted.w, CurrentAspectScale(), HudScope(kTimerSlot));
  EXPECT_EQ(shifted.w[12] & 0xffff, 0x7000u);
  std::vector<u32> unshifted = Sprite(0x7000, 0x7d00, 0x9800, 0x8b00);
  Rewrite(unshifted, CurrentAspectScale(), HudScope(kTimerSlot));
  EXPECT_NE(X(unshifted, 0), 0x7000u);
}

// The walk must step over exactly as many quadwords as each tag announces. One too few or too many
// and it would take vertex data for a tag, so most streams here end with a plain vertex whose move
// proves that the walk arrived at the right place.
TEST_F(WidescreenGif, TheWalkReadsEachTagsDataAndNothingBeyondTheCount) {
  Aspect("16:9");
  const DrawScope left = HudScope(kApSlot);
  const u32 xy = 0x7000 | 0x8000u << 16;

  // A REGLIST of three entries fills two quadwords; the next tag follows them.
  Gif odd;
  // REGLIST entries are 64 bits, two to a quadword: three take 24 bytes, padded to 32. The fourth
  // entry is made to look like a vertex, so a walk that reads the padding would be caught at word
  // 10, and one that does not skip it would miss the tag at word 12.
  odd.TagQ(3, 1, 1, Regs({5}), false).Words4(xy, 0, xy, 0).Words4(xy, 0, xy, 0x7000);
  odd.TagQ(1, 0, 1, Regs({5}), true).Xyz2(0x7000, 0x8000, 0);
  Rewrite(odd.w, CurrentAspectScale(), left);
  EXPECT_EQ(odd.w[4], 0x6f00 | 0x8000u << 16);
  EXPECT_EQ(odd.w[6], 0x6f00 | 0x8000u << 16);
  EXPECT_EQ(odd.w[8], 0x6f00 | 0x8000u << 16);
  EXPECT_EQ(odd.w[10], xy) << "the padding entry is no vertex";
  EXPECT_EQ(odd.w[16] & 0xffff, 0x6f00u) << "the tag after the padded quadword";

  // NREG 0 means 16 registers.
  Gif sixteen;
  // One loop with NREG 0 holds sixteen vertices, the last at word 4 + 4 * 15. Taken as zero
  // registers, the tag would have no data and the walk would read the first vertex as a tag.
  sixteen.TagQ(1, 0, 0, 0x5555555555555555ull, true);
  for (int i = 0; i < 16; ++i) sixteen.Xyz2(0x7000, 0x8000, 0);
  Rewrite(sixteen.w, CurrentAspectScale(), left);
  EXPECT_EQ(sixteen.w[4 + 4 * 15] & 0xffff, 0x6f00u);

  // A tag of no loops is skipped; IMAGE data is never read as vertices.
  Gif image;
  image.TagQ(0, 0, 1, Regs({5}), false);
  // For IMAGE, NLOOP counts quadwords and the register list means nothing. The two data quadwords
  // are filled with the vertex value, so any attempt to read them as drawing would show.
  image.TagQ(2, 2, 0, 0, false).Words4(xy, xy, xy, xy).Words4(xy, xy, xy, xy);
  image.TagQ(1, 0, 1, Regs({5}), true).Xyz2(0x7000, 0x8000, 0);
  Rewrite(image.w, CurrentAspectScale(), left);
  for (int i = 8; i < 16; ++i) EXPECT_EQ(image.w[i], xy) << "image word " << i;
  EXPECT_EQ(image.w[20] & 0xffff, 0x6f00u);

  // Tags whose data runs past the count stop the walk: what came before moves, nothing after
  // them and nothing beyond the count changes, whatever the buffer holds there.
  struct Cut {
    const char* what;
    u64 tag_low, regs;
  };
  const Cut cuts[] = {
      {"PACKED", Tag(4, 0, 1), Regs({5})},
      {"REGLIST", Tag(9, 1, 1), Regs({5})},
      {"IMAGE", Tag(0x7fff, 2, 0), 0},
  };
  for (const Cut& cut : cuts) {
    Gif g;
    g.TagQ(1, 0, 1, Regs({5}), false).Xyz2(0x7000, 0x8000, 0);
    // Only two quadwords follow this tag within the count, while the cases ask for four, five and
    // 0x7fff. The tag's first vertex is inside the count, yet it must stay: a tag that does not
    // fit is left as a whole, not rewritten in part.
    g.Q(cut.tag_low, cut.regs).Xyz2(0x7000, 0x8000, 0).Words4(xy, xy, xy, xy);
    const size_t count = g.w.size();
    // For the PACKED case these two quadwords complete the four its tag asks for. A walk that
    // trusted the tag over the count would therefore find plausible vertices here and change them.
    g.Words4(xy, xy, xy, xy).Xyz2(0x7000, 0x8000, 0);  // beyond the count
    const std::vector<u32> before = g.w;
    // Called directly, because Rewrite takes a whole vector and the count here must be smaller
    // than the buffer. The three flags at the end switch the vertex transform, the clamp fix and
    // the header UV fix.
    RewriteGifStream(g.w.data(), static_cast<u32>(count), CurrentAspectScale(), left, true, false, false);
    EXPECT_EQ(g.w[4] & 0xffff, 0x6f00u) << cut.what;
    for (size_t i = 8; i < g.w.size(); ++i) EXPECT_EQ(g.w[i], before[i]) << cut.what << " word " << i;
  }

  // Only whole quadwords count, and fewer than four words are no stream.
  std::vector<u32> short_stream = VertexForms(0x7000, 0x8000)[0].words;
  // Seven words hold the tag and three quarters of its vertex. The last, broken quadword does not
  // count, so the tag has no data and x stays.
  short_stream.resize(7);
  Rewrite(short_stream, CurrentAspectScale(), left);
  EXPECT_EQ(short_stream[4] & 0xffff, 0x7000u);
  std::vector<u32> tiny = {0x8001, 0x10000000, 0x5, 0};
  // The four words form a complete tag, but the count says three. All three fixes are switched on
  // to show that none of them reads a stream this short.
  RewriteGifStream(tiny.data(), 3, CurrentAspectScale(), left, true, true, true);
  EXPECT_EQ(tiny, (std::vector<u32>{0x8001, 0x10000000, 0x5, 0}));
}

// Header text: UV, RGBAQ, XYZ2 loops in pairs.
std::vector<u32> HeaderText(std::initializer_list<u32> us, u64 regs = 0x513) {
  // Each u makes one loop of three quadwords, so the U of loop i is at word 4 + 12 * i and its x
  // at 12 + 12 * i. The 0x234 in the upper half is there to show that the fix changes the low half
  // only. regs goes into the tag alone; the data order stays the same.
  Gif g;
  g.TagQ(static_cast<u32>(us.size()), 0, 3, regs, true);
  for (u32 u : us) g.Uv(u | 0x2340000u, 0).Rgbaq(0x80, 0x80, 0x80, 0x80).Xyz2(0x7000, 0x8000, 0);
  return g.w;
}

// Loops are taken in pairs, the two ends of a glyph. U has four fraction bits, so one texel is 16:
// 0x100 and 0x400 become 0x100 and 0x3f0. The second U is pulled in only if it lies more than one
// texel above the first, or the glyph would vanish or turn over.
TEST_F(WidescreenGif, HeaderTextLosesTheLastTexelOfEachGlyphAtAnyAspect) {
  std::vector<u32> text = HeaderText({0x100, 0x400, 0x100, 0x110, 0x400, 0x100});
  Rewrite(text, CurrentAspectScale(), DrawScope{}, false, false, true);
  EXPECT_EQ(text[4 + 12 * 1], 0x3f0u | 0x2340000u) << "pulled in by 16, V kept";
  EXPECT_EQ(text[4 + 12 * 3], 0x110u | 0x2340000u) << "one texel wide: kept";
  EXPECT_EQ(text[4 + 12 * 5], 0x100u | 0x2340000u) << "the second U below the first";
  EXPECT_EQ(text[12] & 0xffff, 0x7000u) << "no vertex moves at 4:3";

  // Three loops do not form pairs, and 0x531 names another register order than the UV, RGBAQ, XYZ2
  // of header text. Either one means that the data is something else and must pass unchanged.
  const std::vector<u32> odd = HeaderText({0x100, 0x400, 0x100});
  const std::vector<u32> other = HeaderText({0x100, 0x400}, 0x531);
  for (std::vector<u32> words : {odd, other}) {
    const std::vector<u32> before = words;
    Rewrite(words, CurrentAspectScale(), DrawScope{}, false, false, true);
    EXPECT_EQ(words, before);
  }
  std::vector<u32> asked_not = HeaderText({0x100, 0x400});
  Rewrite(asked_not, CurrentAspectScale(), DrawScope{}, true, false, false);
  EXPECT_EQ(asked_not, HeaderText({0x100, 0x400}));
}

TEST_F(WidescreenGif, RepeatWrapBecomesClampOnlyWhenAsked) {
  const auto stream = [] {
    Gif g;
    // The A+D values land at words 4, 8, 12 and 16: CLAMP_1 as 0, CLAMP_1 as 1, CLAMP_2 as 0, and
    // one vertex. The second and third are there to catch a fix that is too broad.
    g.AD({{0x08, 0}, {0x08, 1}, {0x09, 0}, {0x05, 0x7000 | 0x8000u << 16}});
    return g.w;
  };
  for (const char* aspect : {"4:3", "16:9"}) {
    Aspect(aspect);
    std::vector<u32> fixed = stream();
    Rewrite(fixed, CurrentAspectScale(), HudScope(kTimerSlot), false, true);
    std::vector<u32> want = stream();
    // In CLAMP the wrap mode for U is bits 0 and 1 and for V bits 2 and 3. Zero repeats on both
    // axes; 5 is 1 | 1 << 2, clamp on both.
    want[4] = 5;
    EXPECT_EQ(fixed, want) << aspect << ": only CLAMP_1 of 0, and no vertex moved without the transform";
    std::vector<u32> plain = stream();
    Rewrite(plain, CurrentAspectScale(), HudScope(kTimerSlot), false, false);
    EXPECT_EQ(plain, stream()) << aspect;
  }
  // The aspect is still 16:9 from the loop's last turn, which the moved vertex below relies on:
  // 0x7000 goes to 0x7400 about the centre.
  std::vector<u32> both = stream();
  Rewrite(both, CurrentAspectScale(), HudScope(kTimerSlot), true, true);
  EXPECT_EQ(both[4], 5u);
  EXPECT_EQ(both[16] & 0xffff, 0x7400u);
}

// ---- the PATH3 senders ----

constexpr u32 kScratch = 0x70000000;

// Host pointer to the 16 KB scratchpad. The helpers below take byte offsets into it and do no
// bounds check, so callers must keep offset plus length within 0x4000.
u8* Scratchpad() { return zo2zori::GuestMemory().Translate(kScratch, 0x4000); }
void PutScratch(u32 offset, const std::vector<u32>& words) {
  std::memcpy(Scratchpad() + offset, words.data(), 4 * words.size());
}
std::vector<u32> ScratchWords(u32 offset, size_t count) {
  std::vector<u32> words(count);
  std::memcpy(words.data(), Scratchpad() + offset, 4 * count);
  return words;
}

// One random GIF packet of quadwords quadwords: tags of every kind, loop counts that may run
// past the end, A+D writes of the registers the walk reads, coordinates about the screen.
std::vector<u32> RandomPacket(std::mt19937& rng, u32 quadwords) {
  // The walk reacts to some of these registers, such as the offsets, scissors and clamps. In the
  // descriptors 14, which is A+D, appears three times out of twelve so that such writes are met
  // often enough.
  const u32 registers[] = {0x00, 0x01, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0c, 0x0d, 0x18, 0x19, 0x40, 0x41, 0x3f};
  const u32 descriptors[] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 14, 14, 15};
  std::vector<u32> w;
  while (w.size() < 4 * quadwords) {
    const u32 nreg = rng() % 4;
    const u32 nloop = rng() % 8 == 0 ? rng() % 0x8000 : rng() % 5;
    const u32 flg = rng() % 6 == 0 ? 2 + rng() % 2 : rng() % 3 == 0 ? 1 : 0;
    u64 regs = 0;
    for (u32 k = 0; k < 16; ++k) regs |= static_cast<u64>(descriptors[rng() % 12]) << (4 * k);
    const u64 tag = Tag(nloop, flg, nreg, rng() % 2 != 0, rng() % 4 == 0, rng() & 0x7ff);
    w.insert(w.end(), {static_cast<u32>(tag), static_cast<u32>(tag >> 32), static_cast<u32>(regs),
                       static_cast<u32>(regs >> 32)});
    // The amount of data is drawn without regard to the tag's loop count, so many tags are too
    // long or too short for what follows and the walk soon reads data as tags. Half the quadwords
    // have the shape of an A+D write, the other half that of a PACKED vertex.
    const u32 data = rng() % 12;
    for (u32 q = 0; q < data; ++q) {
      const u32 x = 0x6000 + rng() % 0x4000, y = 0x7000 + rng() % 0x2000;
      const u32 reg = registers[rng() % 15];
      if (rng() % 2 == 0) {
        w.insert(w.end(), {x | y << 16, rng() % 3 == 0 ? 0u : static_cast<u32>(rng()), reg, 0});
      } else {
        w.insert(w.end(), {x, y, static_cast<u32>(rng()), static_cast<u32>(rng())});
      }
    }
  }
  // The loop may overshoot, so the packet is cut to the size asked for, often in the middle of a
  // tag's data.
  w.resize(4 * quadwords);
  return w;
}

TEST_F(WidescreenGif, EverySendLeavesTheScratchpadAsTheGameBuiltIt) {
  std::mt19937 rng(78);
  const char* aspects[] = {"16:9", "21:9", "32:9", "1:1", "auto", "4:3"};
  std::vector<u8> before(0x4000);
  u32 offset = 0, quadwords = 0;
  bool outside_kept = true;
  // The lambda holds before, offset and quadwords by reference, so each round must set them before
  // its send. The outcome goes into a flag because a failed ASSERT in here would leave only the
  // lambda and not the test.
  kit_->Act(kPath3Send, [&](lifted::Context&) {
    // While the game sends, only the packet itself differs from what the game wrote.
    const u8* now = Scratchpad();
    outside_kept = std::memcmp(now, before.data(), offset) == 0 &&
                   std::memcmp(now + offset + 16 * quadwords, before.data() + offset + 16 * quadwords,
                               0x4000 - offset - 16 * quadwords) == 0;
  });
  u32 rewritten = 0;
  for (int round = 0; round < 400; ++round) {
    for (u8& b : before) b = static_cast<u8>(rng());
    quadwords = 1 + rng() % 64;
    // Keeps the packet inside the 1024 quadwords of the scratchpad: with 64 quadwords the highest
    // start is 959, so the packet ends at 1023 at most.
    offset = 16 * (rng() % (1024 - quadwords));
    const std::vector<u32> packet = RandomPacket(rng, quadwords);
    // The packet goes into the random background first, and the whole picture is then copied to
    // the scratchpad. before is thus the exact state that the send must leave behind.
    std::memcpy(before.data() + offset, packet.data(), 16 * quadwords);
    std::memcpy(Scratchpad(), before.data(), before.size());
    Aspect(aspects[rng() % 6]);
    WindowSize(200 + rng() % 2000, 200 + rng() % 1000);
    const u32 slots[] = {kApSlot, kRadarSlot, kTimerSlot, 0};
    DrawScope scope = HudScope(slots[rng() % 4]);
    scope.kind = rng() % 3;
    scope.pivot_valid = rng() % 2 == 0;
    scope.pivot_x = 0x7000 + rng() % 0x2000;
    const ScopedDrawScope set(scope);
    g_hud_clamp_depth = rng() % 2;
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kScratch + offset, quadwords});
    CallGuestFrom(ctx, kPath3Send, 0x00112000);
    // Reset before the assertions, since a failing ASSERT returns at once and a depth left above
    // zero would switch the clamp fix on for later tests.
    g_hud_clamp_depth = 0;
    ASSERT_TRUE(outside_kept) << "round " << round << ": bytes outside the packet changed";
    ASSERT_EQ(std::memcmp(Scratchpad(), before.data(), before.size()), 0) << "round " << round;
    // Compares what the game's routine saw with what was built. Without this count the test would
    // also pass if no packet were ever rewritten, as there would be nothing to put back.
    if (kit_->Calls(kPath3Send).back().packet != packet) ++rewritten;
  }
  EXPECT_GT(rewritten, 40u) << "the rounds rewrote too little to show anything";
}

// Two independent reasons lead to a rewrite: a scope on a picture that is not 4:3 moves vertices,
// and a clamp depth above zero fixes CLAMP_1 at any aspect. Word 4 shows the clamp fix and word 8
// the move, so each row tells which of them ran.
TEST_F(WidescreenGif, APath3SendIsRewrittenOnlyForAScopeOnAWidePictureOrForTheClampFix) {
  Gif g;
  g.AD({{0x08, 0}, {0x05, 0x7000 | 0x8000u << 16}});
  const std::vector<u32> packet = g.w;
  std::vector<u32> clamped = packet;
  clamped[4] = 5;
  std::vector<u32> moved = packet;
  moved[8] = 0x6f00 | 0x8000u << 16;
  std::vector<u32> both = moved;
  both[4] = 5;
  struct Case {
    const char* what;
    const char* aspect;
    DrawScope scope;
    i32 clamp_depth;
    u32 offset, quadwords;
    std::vector<u32> taken;
  };
  const Case cases[] = {
      {"4:3 with a scope", "4:3", HudScope(kApSlot), 0, 0x200, 3, packet},
      {"4:3 inside a HUD sprite", "4:3", HudScope(kApSlot), 1, 0x200, 3, clamped},
      {"16:9 without a scope", "16:9", DrawScope{}, 0, 0x200, 3, packet},
      {"16:9 with a scope", "16:9", HudScope(kApSlot), 0, 0x200, 3, moved},
      {"16:9, both", "16:9", HudScope(kApSlot), 2, 0x200, 3, both},
      {"no quadwords", "16:9", HudScope(kApSlot), 1, 0x200, 0, {}},
      {"past the scratchpad's end", "16:9", HudScope(kApSlot), 1, 0x3fe0, 3, {packet.begin(), packet.begin() + 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Aspect(c.aspect);
    // At offset 0x3fe0 only 32 bytes are left, so 8 of the packet's 12 words are written. The send
    // still asks for three quadwords, and the expected words are the unmodified ones: a packet
    // that does not fit is not rewritten even in its valid part.
    const size_t fits = std::min<size_t>(packet.size(), (0x4000 - c.offset) / 4);
    PutScratch(c.offset, std::vector<u32>(packet.begin(), packet.begin() + fits));
    const std::vector<u32> wrote = ScratchWords(c.offset, fits);
    const ScopedDrawScope set(c.scope);
    g_hud_clamp_depth = c.clamp_depth;
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kScratch + c.offset, c.quadwords});
    ctx.gpr[lifted::kRa] = 0x00112000;
    // Taken after the arguments and return address are set, so it can be compared with the
    // registers the game's routine received. The override must hand them on unchanged.
    const lifted::Context caller = ctx;
    CallGuestFrom(ctx, kPath3Send, 0x00112000);
    g_hud_clamp_depth = 0;
    ASSERT_FALSE(kit_->Calls(kPath3Send).empty());
    EXPECT_TRUE(zo2zori::testing::SameContext(kit_->Calls(kPath3Send).back().entry, caller));
    EXPECT_EQ(kit_->Calls(kPath3Send).back().packet, c.taken);
    EXPECT_EQ(ScratchWords(c.offset, wrote.size()), wrote);
  }
  // A count above 4096 goes to the game as it is.
  Aspect("16:9");
  PutScratch(0, packet);
  const ScopedDrawScope set(HudScope(kApSlot));
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kScratch, 4097});
  CallGuestFrom(ctx, kPath3Send, 0x00112000);
  const std::vector<u32>& taken = kit_->Calls(kPath3Send).back().packet;
  EXPECT_EQ(std::vector<u32>(taken.begin(), taken.begin() + 12), packet);
}

TEST_F(WidescreenGif, TheMenuSendRewritesOnWidePicturesAndInsideTheHeaderText) {
  // The send's packet: the table entry the buffer index names.
  Write32(0x4415fc, 1);
  // Entry 1 of the table, four bytes in, to match the index of 1 written above. The send finds its
  // packet through these two values; its argument is only the size in quadwords.
  Write32(0x440db0 + 4, kScratch + 0x100);
  Gif g;
  g.TagQ(1, 0, 1, Regs({5}), true).Xyz2(0x7000, 0x8000, 0);
  const std::vector<u32> header = HeaderText({0x100, 0x400});
  std::vector<u32> header_fixed = header;
  header_fixed[4 + 12] = 0x3f0 | 0x2340000u;

  Aspect("4:3");
  PutScratch(0x100, g.w);
  Call(kMenuSendRoutine, {2}, 0x232c00);
  EXPECT_EQ(kit_->Calls(kMenuSendRoutine).back().packet, g.w) << "4:3: nothing";
  EXPECT_EQ(Read32(0x4415fc), 0u) << "the routine ran (and flipped the index)";

  // The routine flipped the index to 0, so it is set back to 1 before the next send; otherwise the
  // override would look at entry 0 and not at the packet placed here.
  Write32(0x4415fc, 1);
  Aspect("16:9");
  Call(kMenuSendRoutine, {2}, 0x232c00);
  std::vector<u32> moved = g.w;
  moved[4] = 0x7400;  // the menu send's element: centre by default
  EXPECT_EQ(kit_->Calls(kMenuSendRoutine).back().packet, moved);
  EXPECT_EQ(ScratchWords(0x100, 8), g.w);

  // Inside the header text routine, at 4:3 too.
  Aspect("4:3");
  PutScratch(0x100, header);
  // The send has to come from inside this routine, as the header fix applies only while
  // g_menu_header_text_depth is raised. It runs on a copy of the context, so the outer call keeps
  // its own registers.
  kit_->Act(0x232b90, [](lifted::Context& c) {
    Write32(0x4415fc, 1);
    lifted::Context send = c;
    send.gpr[lifted::kA0] = 7;
    send.gpr[lifted::kRa] = 0x232c40;
    zo2zori::Dispatch(send, kMenuSendRoutine);
  });
  Call(0x232b90, {});
  EXPECT_EQ(kit_->Calls(kMenuSendRoutine).back().packet, header_fixed);
  EXPECT_EQ(ScratchWords(0x100, header.size()), header);
  EXPECT_EQ(g_menu_header_text_depth, 0);
  Write32(0x4415fc, 1);
  // The same text at the same aspect, now sent from outside, keeps its last texel. This shows that
  // the fix ends with the header routine.
  Call(kMenuSendRoutine, {7}, 0x232c00);
  EXPECT_EQ(kit_->Calls(kMenuSendRoutine).back().packet, header) << "after the header text routine";
}

// a0 carries the register number and a1 its value. Only 0x40 and 0x41, the two scissors, are
// moved, about the centre, and only on a wide picture. The new value is for the game's routine
// alone, so the caller must find its own a1 again.
TEST_F(WidescreenGif, TheMenuRegisterWriteMovesScissorsOnly) {
  struct Case {
    const char* aspect;
    u32 reg;
    u64 value, sent;
  };
  const Case cases[] = {
      {"16:9", 0x40, Scissor(100, 199, 0, 223), Scissor(154, 229, 0, 223)},
      {"16:9", 0x41, Scissor(100, 199, 0, 223), Scissor(154, 229, 0, 223)},
      {"16:9", 0x42, Scissor(100, 199, 0, 223), Scissor(100, 199, 0, 223)},
      {"4:3", 0x40, Scissor(100, 199, 0, 223), Scissor(100, 199, 0, 223)},
  };
  for (const Case& c : cases) {
    Aspect(c.aspect);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {c.reg, c.value});
    CallGuestFrom(ctx, kMenuRegister, 0x232500);
    EXPECT_EQ(kit_->Calls(kMenuRegister).back().entry.gpr[lifted::kA1], c.sent) << c.aspect << " " << c.reg;
    EXPECT_EQ(ctx.gpr[lifted::kA1], c.value) << "the caller's a1 comes back";
  }
}

TEST_F(WidescreenGif, TheSubmenuSendAndPreviewSetTheirScopesForTheCallOnly) {
  DrawScope during;
  int depth = -1;
  // One recorder serves both routines, so during and depth describe whichever ran last. They are
  // read inside the call, because the scope and the depth are put back before Call returns.
  for (const u32 routine : {kSubMenuSend, 0x242ed8u}) {
    kit_->Act(routine, [&](lifted::Context&) {
      during = g_scope;
      depth = g_submenu_3d_depth;
    });
  }
  Aspect("16:9");
  Call(kSubMenuSend, {kScratch + 0x40}, 0x249000);
  EXPECT_EQ(during.kind, kScopeElement);
  EXPECT_EQ(during.id.caller, kMenuSendRoutine);
  // The slot is the address the call returns to, which tells one caller of the submenu send from
  // another.
  EXPECT_EQ(during.id.slot, 0x249000u);
  EXPECT_EQ(g_scope.kind, kScopeNone);

  // Inside the preview, or under a scope already set, the send keeps the scope it finds.
  kit_->Act(0x2425b0, [](lifted::Context& c) {
    lifted::Context inner = c;
    zo2zori::Dispatch(inner, kSubMenuSend);
  });
  Call(0x2425b0, {});
  EXPECT_EQ(during.kind, kScopeNone);
  EXPECT_EQ(depth, 1);
  {
    const ScopedDrawScope hud(HudScope(kRadarSlot));
    Call(kSubMenuSend, {kScratch + 0x40}, 0x249000);
    EXPECT_EQ(during.id.slot, kRadarSlot);
    // The preview's packets are no 2D drawing.
    Call(0x242ed8, {});
    EXPECT_EQ(during.kind, kScopeNone);
    EXPECT_EQ(during.id.slot, 0u);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(g_scope.id.slot, kRadarSlot);
  }
  EXPECT_EQ(g_submenu_3d_depth, 0);

  // A routine that ends by an exception still gets its scope back.
  kit_->Act(kSubMenuSend, [](lifted::Context&) { throw std::runtime_error("the guest stopped"); });
  EXPECT_THROW(Call(kSubMenuSend, {kScratch + 0x40}, 0x249000), std::runtime_error);
  EXPECT_EQ(g_scope.kind, kScopeNone);
  EXPECT_EQ(g_scope.id.slot, 0u);
}

// Sends of two guest fibers interleave on the EE thread: A starts a send, B starts one while A's
// is in the game's routine, A's send ends and A sends again, then B's send ends. Each packet must
// come back as its fiber wrote it.
struct Interleaving {
  zo2zori::Fiber* main = nullptr;
  zo2zori::Fiber* a = nullptr;
  zo2zori::Fiber* b = nullptr;
};
// Shared by the fibers' entry functions and the action run in the game's routine, which all need
// to name the fiber to switch to.
Interleaving g_fibers;

// Sends two quadwords, one tag and one vertex. The context is local and so lives on the fiber's
// own stack, where it survives while the other fiber runs.
void Send(u32 offset) {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kScratch + offset, 2});
  ctx.gpr[lifted::kRa] = 0x112000;
  zo2zori::Dispatch(ctx, kPath3Send);
}

void FiberA(void*) {
  Send(0x000);
  Send(0x400);
  // Leaves for the main fiber instead of returning from the entry function. This happens only
  // after B's last switch has let the second send finish.
  zo2zori::SwitchToFiber(g_fibers.main);
}

void FiberB(void*) {
  Send(0x200);
  // By now B's packet has been put back, but A is still suspended inside its second send; this
  // switch lets A finish.
  zo2zori::SwitchToFiber(g_fibers.a);
}

// The sends begin in the order A, B, A but end as A, B, A too, so the first to start ends while a
// later one is open. Saved packets kept in one shared buffer, or taken back last in, first out,
// would be returned to the wrong place.
TEST_F(WidescreenGif, SendsInterleavedOnTwoFibersEachPutTheirOwnPacketBack) {
  Aspect("16:9");
  std::vector<std::vector<u32>> packets;
  for (u32 i = 0; i < 3; ++i) {
    Gif g;
    // Each packet has its own x and z, so one put back in place of another cannot go unnoticed.
    g.TagQ(1, 0, 1, Regs({5}), true).Xyz2(0x7000 + 0x100 * i, 0x8000, i);
    packets.push_back(g.w);
    PutScratch(0x200 * i, g.w);
  }
  // The game's routine: A's first send lets B run, B's lets A run, A's second lets B finish.
  kit_->Act(kPath3Send, [this](lifted::Context&) {
    // Read once, before any switch. While this call is suspended the other fiber adds calls, so
    // reading the size again after resuming would match a later condition and switch a second
    // time.
    const size_t n = kit_->Calls(kPath3Send).size();
    if (n == 1) zo2zori::SwitchToFiber(g_fibers.b);
    if (n == 2) zo2zori::SwitchToFiber(g_fibers.a);
    if (n == 3) zo2zori::SwitchToFiber(g_fibers.b);
  });
  const ScopedDrawScope set(HudScope(kApSlot));
  // Only a fiber can switch to another, so the test's thread becomes one unless it already is.
  g_fibers.main = zo2zori::CurrentFiber() != nullptr ? zo2zori::CurrentFiber() : zo2zori::ConvertThreadToFiber();
  g_fibers.a = zo2zori::CreateFiber(256 * 1024, FiberA, nullptr);
  g_fibers.b = zo2zori::CreateFiber(256 * 1024, FiberB, nullptr);
  zo2zori::SwitchToFiber(g_fibers.a);
  // Control is back on the main fiber and both others are parked in their last switch, with all
  // three sends complete. Neither is resumed after this.
  zo2zori::DeleteFiber(g_fibers.a);
  zo2zori::DeleteFiber(g_fibers.b);
  ASSERT_EQ(kit_->Calls(kPath3Send).size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(ScratchWords(0x200 * i, 8), packets[i]) << "packet " << i;
    EXPECT_NE(kit_->Calls(kPath3Send)[i].packet, packets[i]) << "rewritten when sent";
  }
}

}  // namespace
}  // namespace kv2::test
