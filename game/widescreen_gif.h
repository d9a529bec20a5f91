// The rewrite of the game's 2D GIF data for a picture wider or taller than 4:3: a walk over a GIF
// stream (PACKED, REGLIST, A+D and IMAGE data) that collects the vertices of each batch (one tag's
// data, split at every PRIM, TEX0, XYOFFSET and SCISSOR write), picks the batch's anchor (left,
// right, centre or stretch, from the draw scope, the HUD layout editor and the menu rules) and moves
// every coordinate towards it by the aspect scale, so that each element keeps its shape and its
// distance to its edge or centre; scissor rectangles move with their anchor. The same walk makes
// two texel fixes on request: REPEAT wrap modes of CLAMP_1 become CLAMP, and header text loses the
// last texel column of each glyph.
//
// Coordinates are GS primitive coordinates, unsigned 12.4 fixed point with 0x8000 at the screen's
// centre; the game's 640 x 224 field spans 0x6c00-0x9400 by 0x7900-0x8700.
//
// PATH3 packets are rewritten in place in the scratchpad around the game's send routines and put
// back byte for byte afterwards (RewriteAndCallGifDma); PATH2 data is rewritten in the words the
// device model is about to hand to the GS (Path2MenuFilter), on the EE thread or the VIF1 worker.
// Everything else runs on the EE thread.
#pragma once

#include <vector>

#include "game/widescreen.h"
#include "game/widescreen_menu.h"
#include "host/window/hud.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/types.h"

namespace kv2 {

enum ScopeKind : u32 {
  kScopeNone = 0,     // no 2D rewrite
  kScopeElement = 1,  // a 2D element
  kScopeReticle = 2,  // a lock-on reticle drawn at a projected 3D point
};

// What the 2D drawing in progress belongs to.
struct DrawScope {
  u32 kind = kScopeNone;
  zo2zori::hud::ElementId id{};  // cell "??": found from the batch's position
  i32 half_width = 0x1400;       // of the element's screen area: 320 pixels, 160 in split screen
  bool pivot_valid = false;
  i32 pivot_x = 0x8000;
  i32 pivot_y = 0x8000;
  bool menu = false;                      // menu display-chain data: the menu rules anchor it
  const MenuDrawRecord* window = nullptr;  // the menu window whose packets hold the data
};

// The current scope, set by the overrides around the game's draw routines; the empty scope at
// start and between them.
extern DrawScope g_scope;

// Sets g_scope for its lifetime and puts the previous scope back, also when an exception passes.
class ScopedDrawScope {
 public:
  explicit ScopedDrawScope(const DrawScope& scope) : saved_(g_scope) { g_scope = scope; }
  ~ScopedDrawScope() { g_scope = saved_; }
  ScopedDrawScope(const ScopedDrawScope&) = delete;
  ScopedDrawScope& operator=(const ScopedDrawScope&) = delete;

 private:
  DrawScope saved_;
};

// One vertex of the batch being collected.
struct VertexRef {
  u32* x_word = nullptr;  // x in its low 16 bits
  u32* y_word = nullptr;
  bool packed = false;    // y in the high 16 bits of the y word (then the x word), else its low 16
  i32 x = 0, y = 0;       // as collected
};

// Rewrites count words of GIF data in place: transform asks for the aspect rewrite (done only when
// scale is active), clamp for the CLAMP_1 fix, header_text for the header UV fix. Tags whose data
// runs past count stop the walk; nothing beyond count is read or written.
void RewriteGifStream(u32* words, u32 count, const AspectScale& scale, const DrawScope& scope, bool transform,
                      bool clamp, bool header_text);

// A SCISSOR register value moved to its anchor (left edge, right edge, centre; stretch and an
// inactive scale leave it). A full-width or full-height scissor keeps that direction.
u64 TransformScissorReg(u64 value, const AspectScale& scale, zo2zori::hud::Anchor anchor);

// Rewrites the scratchpad packet of quadwords quadwords at address for scope, runs the game's send
// routine on ctx, and puts the packet back as it was. A packet out of the scratchpad's reach goes
// to the routine unchanged.
void RewriteAndCallGifDma(u32 address, u32 quadwords, const DrawScope& scope, zo2zori::HostFunction routine,
                          lifted::Context& ctx, bool transform, bool clamp, bool header_text);
// The same with the scale the sender has just taken for its own decision.
void RewriteAndCallGifDma(u32 address, u32 quadwords, const DrawScope& scope, zo2zori::HostFunction routine,
                          lifted::Context& ctx, bool transform, bool clamp, bool header_text, const AspectScale& scale);

// The PATH2 filter: menu display-chain data on its way to the GS, read from guest_address.
void Path2MenuFilter(u32* words, u32 count, u32 guest_address);

}  // namespace kv2
