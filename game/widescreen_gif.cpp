// The GIF stream rewrite, the scissor transform, the rewrite around a PATH3 send and the PATH2
// filter (see widescreen_gif.h).
#include "game/widescreen_gif.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "game/widescreen_hud.h"
#include "host/base/reset.h"
#include "zo2zori/memory.h"

namespace kv2 {

// Walks GIF data tag by tag, gathers vertices as pointers into the stream, and writes their moved
// coordinates back once a batch is complete. RewriteGifStream drives it: Add collects, AddressData
// reacts to register writes, and Flush measures the batch, picks an anchor and scales around it. A
// state change has to flush before it is recorded, because Flush judges the batch by the offset
// and texture flag it was drawn with. PATH3 sends take their scope from the caller and restore the
// packet afterwards, while the PATH2 filter builds a menu scope and lends the walk a published
// menu frame through a thread-local pointer.
DrawScope g_scope;

namespace {

using zo2zori::hud::Anchor;
using zo2zori::hud::kCentre;
using zo2zori::hud::kLeft;
using zo2zori::hud::kRight;
using zo2zori::hud::kStretch;

constexpr i32 kCentreGs = 0x8000;
// The field's edges lie 112 lines of 16 units from the centre: 0x8000 - 0x700 and 0x8000 + 0x700.
// Flush pins the mission HUD's top and bottom rows to them.
constexpr i32 kFieldTop = 0x7900;
constexpr i32 kFieldBottom = 0x8700;
constexpr u32 kPauseMenu = 0x1030a0;
constexpr u32 kMenuMarker = 0x232689;  // one past the menu send routine: PATH2 menu data

// The batch of the thread's current rewrite; its storage is kept.
thread_local std::vector<VertexRef> t_batch;
// The published menu frame the PATH2 filter rewrites with (null: the EE thread's own).
thread_local const MenuFrameState* t_menu_frame = nullptr;

// The menu rules read the frame through this, so the same code serves both the filter and the EE
// thread's own sends.
const MenuFrameState& MenuFrame() { return t_menu_frame != nullptr ? *t_menu_frame : g_menu_frame; }

// State of one walk. It holds references to the caller's scale and scope, so it must not outlive
// the call. The offsets start at the defaults with each walk and then last across tags until an
// XYOFFSET write replaces them.
struct Walk {
  const AspectScale& scale;
  const DrawScope& scope;
  bool rewrite;
  std::vector<VertexRef>& batch;
  i32 offset_x = 0x6c00;  // XYOFFSET, GS units: the game's drawing offset
  i32 offset_y = 0x7900;
  bool textured = false;  // TME of the last primitive setting
};

// Holds a coordinate to 16 bits. Without it, a vertex pushed past either end would wrap round to
// the opposite side.
u32 Clamped(long value) { return value < 1 ? 0 : value >= 0xffff ? 0xffff : static_cast<u32>(value); }

// Only the low half changes: in the single-word layout the high half is y, so SetX and SetY can
// run in either order without undoing each other.
void SetX(const VertexRef& v, long x) { *v.x_word = (*v.x_word & 0xffff0000u) | Clamped(x); }

void SetY(const VertexRef& v, long y) {
  // The flag means that x and y share one word, which is the layout of A+D and REGLIST data.
  // Vertices of the GIF's PACKED mode have separate words and carry false.
  if (v.packed) {
    *v.y_word = (*v.y_word & 0x0000ffffu) | Clamped(y) << 16;
  } else {
    *v.y_word = (*v.y_word & 0xffff0000u) | Clamped(y);
  }
}

// lround of a float, halves away from zero: exact in double for every coordinate the walk makes.
long RoundHalfAway(float v) { return static_cast<long>(static_cast<double>(v) + (v < 0 ? -0.5 : 0.5)); }

// Scales the distance to the pivot. With pivot 0x8000 and factor 0.75, 0x6c00 is 5120 units left
// of the pivot, becomes 3840 units left of it and lands on 0x7100.
long About(i32 value, float pivot, float factor) {
  return RoundHalfAway((static_cast<float>(value) - pivot) * factor + pivot);
}

// The cell of a point of the game screen (pixels, field lines), in thirds of 640 x 224.
void CellOfScreen(float x, float y, char* cell) {
  // The row letter comes first, then the column. At 640 x 224, the point (600, 20) gives "TR",
  // since 600 is past 426.7 and 20 is above 74.7.
  cell[0] = y < kGameScreenHeight / 3 ? 'T' : y < 2 * kGameScreenHeight / 3 ? 'M' : 'B';
  cell[1] = x < kGameScreenWidth / 3 ? 'L' : x < 2 * kGameScreenWidth / 3 ? 'C' : 'R';
  cell[2] = 0;
}

void MoveReticle(Walk& w) {
  const float sx = w.scale.x, sy = w.scale.y;
  std::vector<VertexRef>& batch = w.batch;
  // With a known pivot, all vertices move about that one point, so the parts of the reticle keep
  // their places relative to each other.
  if (w.scope.pivot_valid) {
    const float px = static_cast<float>(w.scope.pivot_x), py = static_cast<float>(w.scope.pivot_y);
    for (const VertexRef& v : batch) {
      if (sx != 1.0f) SetX(v, About(v.x, px, sx));
      if (sy != 1.0f) SetY(v, About(v.y, py, sy));
    }
    return;
  }
  if (batch.size() < 2) return;
  // Without a pivot, vertices are taken as pairs of opposite corners and each pair shrinks about
  // its own midpoint. At 0.75, x values 0x7f00 and 0x8100 become 0x7f40 and 0x80c0. An odd last
  // vertex stays where it is.
  for (size_t i = 0; i + 1 < batch.size(); i += 2) {
    const VertexRef& a = batch[i];
    const VertexRef& b = batch[i + 1];
    const float mx = (static_cast<float>(a.x) + static_cast<float>(b.x)) * 0.5f;
    const float my = (static_cast<float>(a.y) + static_cast<float>(b.y)) * 0.5f;
    if (sx != 1.0f) {
      SetX(a, About(a.x, mx, sx));
      SetX(b, About(b.x, mx, sx));
    }
    if (sy != 1.0f) {
      SetY(a, About(a.y, my, sy));
      SetY(b, About(b.y, my, sy));
    }
  }
}

// Takes the batch's bounds in pixels and field lines. Anything but the centre is possible only
// with extended menus on a wider picture. A known window decides by its kind alone; the position
// rules below serve data without a window record.
Anchor MenuAnchor(const Walk& w, float minx, float maxx, float miny, float maxy) {
  if (!(MenuExtendedEnabled() && w.scale.x < 1.0f)) return kCentre;
  const MenuFrameState& frame = MenuFrame();
  if (const MenuDrawRecord* window = w.scope.window) {
    switch (window->kind) {
      case kMenuHeaderLeft: return kLeft;
      case kMenuHeaderRight: return kRight;
      case kMenuSidePanel:
        if (!frame.garage) return kCentre;
        return window->side == 1 ? kLeft : window->side == 2 ? kRight : kCentre;
      default: return kCentre;
    }
  }
  const float cx = (minx + maxx) / 2, cy = (miny + maxy) / 2;
  // The first matching rule wins, so the order matters: the top strip is split at x 280 before the
  // bottom strip and the garage panels are considered.
  if (maxy <= 24) return cx < 280 ? kLeft : kRight;
  if (miny >= 192 && frame.wide_window) return kLeft;
  if (!frame.InsideModal(cx, cy) && miny >= 22 && frame.garage && maxy <= 194) {
    // A batch must lie wholly on one side of x 312 to go to an edge. One that spans it, say 200 to
    // 400, stays centred so that it is not pulled to one side.
    return maxx <= 312 ? kLeft : minx >= 312 ? kRight : kCentre;
  }
  return kCentre;
}

// Moves the batch's vertices and empties it.
void Flush(Walk& w) {
  std::vector<VertexRef>& batch = w.batch;
  // Leaving early without clearing loses nothing: vertices are added only when rewriting, so the
  // batch is empty otherwise.
  if (!w.rewrite || batch.empty()) return;
  const DrawScope& scope = w.scope;
  const float sx = w.scale.x, sy = w.scale.y;
  // These batches keep their coordinates, so a backdrop goes on filling the stretched picture. The
  // batch is still cleared, or its vertices would join the next one.
  if (!w.scale.active || (w.offset_x == 0x7800 && w.offset_y == 0x7800) ||
      (scope.window != nullptr && scope.window->kind == kMenuBackdrop)) {
    batch.clear();
    return;
  }
  if (scope.kind == kScopeReticle) {
    MoveReticle(w);
    batch.clear();
    return;
  }

  // The bounds come from the coordinates as collected, before anything is written back.
  i32 min_x = batch[0].x, max_x = batch[0].x, min_y = batch[0].y, max_y = batch[0].y;
  for (const VertexRef& v : batch) {
    min_x = std::min(min_x, v.x);
    max_x = std::max(max_x, v.x);
    min_y = std::min(min_y, v.y);
    max_y = std::max(max_y, v.y);
  }

  // A full-width menu window: each half pinned to its edge.
  if (scope.window != nullptr && scope.window->kind == kMenuFullWidth && sx < 1.0f && MenuExtendedEnabled()) {
    const i32 g = scope.window->left, h = scope.window->right;
    const float left = static_cast<float>(kCentreGs - scope.half_width);
    const float right = static_cast<float>(kCentreGs + scope.half_width);
    const i32 middle = (g + h) / 2;
    for (const VertexRef& v : batch) {
      // A batch that ends within one pixel (16 units) of the window's left edge, or starts within
      // one of its right edge, moves whole. Any other is split at the middle vertex by vertex, so
      // a piece spanning the window stretches between its pinned ends. With sx 0.75 and the left
      // pivot at 0x6c00, 0x7000 moves to 0x6f00.
      const float pivot = max_x <= g + 16 ? left : min_x >= h - 16 ? right : v.x > middle ? right : left;
      SetX(v, About(v.x, pivot, sx));
    }
    batch.clear();
    return;
  }

  // GS units become pixels and lines: less the drawing offset, 16 units to each. With offset
  // 0x6c00, x 0x8000 is pixel 320.
  const float minx = static_cast<float>(min_x - w.offset_x) / 16.0f;
  const float maxx = static_cast<float>(max_x - w.offset_x) / 16.0f;
  const float miny = static_cast<float>(min_y - w.offset_y) / 16.0f;
  const float maxy = static_cast<float>(max_y - w.offset_y) / 16.0f;
  const bool whole_screen =
      minx <= 2 && maxx >= 638 && maxx - minx >= 630 && miny <= 2 && maxy >= 220 && maxy - miny >= 216;
  // An untextured fill of the whole screen must keep covering it; shrunk, it would leave the sides
  // or the top and bottom uncovered. Textured ones are kept only for the pause menu, and others go
  // on to be anchored.
  if (whole_screen && (!w.textured || scope.id.caller == kPauseMenu)) {
    batch.clear();
    return;
  }

  Anchor anchor = kCentre;
  zo2zori::hud::ElementId id = scope.id;
  if (scope.menu) {
    anchor = MenuAnchor(w, minx, maxx, miny, maxy);
  } else {
    if (id.cell[0] == '?') CellOfScreen((minx + maxx) / 2, (miny + maxy) / 2, id.cell);
    zo2zori::hud::Seen(id);
    anchor = HudAnchorOf(id);
  }

  // A stretched element keeps its x and so widens with the picture; the vertical step below still
  // applies to it.
  if (sx != 1.0f && anchor != kStretch) {
    // zo2zori::hud::PlaceGs(x, 0x8000, half width, sx, anchor), without its call per vertex.
    const i32 pivot = anchor == kLeft    ? kCentreGs - scope.half_width
                      : anchor == kRight ? kCentreGs + scope.half_width
                                         : kCentreGs;
    for (const VertexRef& v : batch) SetX(v, About(v.x, static_cast<float>(pivot), sx));
  }
  if (sy != 1.0f) {
    i32 pivot = kCentreGs;
    // On a taller picture, the mission HUD's outer rows keep their distance to the top or bottom
    // edge, and everything else closes in on the centre. At sy 0.75 a bottom-row y of 0x8600
    // becomes 0x8640.
    if (id.caller == kMissionHud && (id.cell[0] == 'B' || id.cell[0] == 'T') && HudCornersEnabled()) {
      pivot = id.cell[0] == 'B' ? kFieldBottom : kFieldTop;
    }
    for (const VertexRef& v : batch) SetY(v, About(v.y, static_cast<float>(pivot), sy));
  }
  batch.clear();
}

// Keeps pointers as well as values: the anchor is known only when the batch is complete, and the
// words are written then. The stream must therefore stay in place until the flush.
void Add(Walk& w, u32* x_word, u32* y_word, bool packed) {
  const i32 x = static_cast<i32>(*x_word & 0xffff);
  const i32 y = static_cast<i32>(packed ? *y_word >> 16 : *y_word & 0xffff);
  w.batch.push_back({x_word, y_word, packed, x, y});
}

// A scissor is written before the drawing it limits, so there is no batch to measure. Menu data is
// judged by the rectangle itself, with the same split at x 312 as MenuAnchor; the HUD uses the
// scope's element, and a scope without a slot is centred.
Anchor ScissorAnchor(const Walk& w, u64 value) {
  if (w.scope.menu) {
    if (MenuExtendedEnabled() && MenuFrame().garage && w.scale.x < 1.0f) {
      if ((value >> 16 & 0x7ff) <= 312) return kLeft;
      if ((value & 0x7ff) >= 312) return kRight;
    }
    return kCentre;
  }
  return w.scope.id.slot != 0 ? HudAnchorOf(w.scope.id) : kCentre;
}

// One A+D quadword: q[0..1] the data, the low byte of q[2] the register.
void AddressData(Walk& w, u32* q, bool clamp) {
  const u32 address = q[2] & 0xff;
  const u64 data = q[0] | static_cast<u64>(q[1]) << 32;
  // Only a register that is wholly zero, REPEAT in both directions, is changed. This comes before
  // the rewrite test because the texel fix is also wanted on a 4:3 picture.
  if (clamp && address == 0x08 && data == 0) {
    q[0] = 5;  // CLAMP in both directions
    return;
  }
  if (!w.rewrite) return;
  // Dropping the lowest bit joins registers that come in pairs, such as the two contexts of TEX0,
  // XYOFFSET and SCISSOR.
  switch (address & ~1u) {
    case 0x04:  // XYZF2, XYZ2
    case 0x0c:  // XYZF3, XYZ3
      Add(w, q, q, true);
      break;
    case 0x00:
      // The masked pair also holds RGBAQ at 0x01, which comes with ordinary vertices and must not
      // split the batch.
      if (address == 0x00) {  // PRIM
        // Flush first: the old texture flag decides whether a whole-screen batch is left alone.
        Flush(w);
        w.textured = (data >> 4 & 1) != 0;
      }
      break;
    case 0x06:  // TEX0
      Flush(w);
      break;
    case 0x18:  // XYOFFSET
      // The collected vertices were drawn under the old offset, and their pixel positions are
      // worked out from it.
      Flush(w);
      w.offset_x = static_cast<i32>(q[0] & 0xffff);
      w.offset_y = static_cast<i32>(q[1] & 0xffff);
      break;
    case 0x40: {  // SCISSOR
      Flush(w);
      const u64 moved = TransformScissorReg(data, w.scale, ScissorAnchor(w, data));
      q[0] = static_cast<u32>(moved);
      q[1] = static_cast<u32>(moved >> 32);
      break;
    }
    default:
      break;
  }
}

// Header text: in pairs of UV, RGBAQ, XYZ2 loops, the second U is pulled in by one texel.
void FixHeaderUv(u32* data, u32 nloop) {
  for (u32 loop = 0; loop + 1 < nloop; loop += 2) {
    // Each loop is three quadwords with UV first, hence the step of 12 words.
    const u32 a = data[4 * (3 * loop)];
    u32& b = data[4 * (3 * (loop + 1))];
    // U has four fraction bits, so 16 is one texel: a pair from 0x40 to 0x140 now ends at 0x130.
    // The test keeps a glyph of one texel or less from collapsing or turning over.
    if ((b & 0x3fff) > (a & 0x3fff) + 16) b = (b & ~0x3fffu) | ((b & 0x3fff) - 16);
  }
}

// Saved copies of packets being sent, one per send in progress: sends on different guest fibers
// may interleave on the EE thread, so a copy belongs to its send, not to a nesting depth.
class SavedPacket {
 public:
  SavedPacket(u8* packet, u32 bytes) : packet_(packet), bytes_(bytes) {
    Pool& pool = ThePool();
    if (pool.free.empty()) {
      pool.owned.push_back(std::make_unique<std::vector<u32>>());
      // Room for every buffer is reserved here so that handing one back in the destructor needs no
      // allocation and cannot throw.
      pool.free.reserve(pool.owned.size());
      buffer_ = pool.owned.back().get();
    } else {
      buffer_ = pool.free.back();
      pool.free.pop_back();
    }
    buffer_->resize(bytes / 4);
    std::memcpy(buffer_->data(), packet_, bytes_);
  }
  ~SavedPacket() {
    // Runs when the send returns and also when an exception passes through it, so the guest finds
    // its packet unchanged either way.
    std::memcpy(packet_, buffer_->data(), bytes_);
    ThePool().free.push_back(buffer_);
  }
  SavedPacket(const SavedPacket&) = delete;
  SavedPacket& operator=(const SavedPacket&) = delete;

 private:
  struct Pool {
    // The buffers are held by pointer, so those in use stay put when this list grows.
    std::vector<std::unique_ptr<std::vector<u32>>> owned;
    std::vector<std::vector<u32>*> free;
  };
  static Pool& ThePool() {
    thread_local Pool pool;
    return pool;
  }
  u8* packet_;
  u32 bytes_;
  std::vector<u32>* buffer_ = nullptr;
};

// Lends the menu frame to the walk on this thread. The destructor sets null, not the previous
// value, so two of these must not be nested.
class FilterFrame {
 public:
  explicit FilterFrame(const MenuFrameState* frame) { t_menu_frame = frame; }
  ~FilterFrame() { t_menu_frame = nullptr; }
  FilterFrame(const FilterFrame&) = delete;
  FilterFrame& operator=(const FilterFrame&) = delete;
};

void ResetScope() { g_scope = DrawScope{}; }

const zo2zori::testing::ResetHook kReset("kv2 widescreen gif", 43, ResetScope);

}  // namespace

void RewriteGifStream(u32* words, u32 count, const AspectScale& scale, const DrawScope& scope, bool transform,
                      bool clamp, bool header_text) {
  const bool rewrite = transform && scale.active;
  // The clamp and header fixes can be asked for without the aspect rewrite, so an inactive scale
  // alone does not end the call.
  if ((!rewrite && !clamp && !header_text) || count < 4) return;
  Walk w{scale, scope, rewrite, t_batch};
  w.batch.clear();
  // Whole quadwords only; one to three words left over at the end are not touched.
  const u32 n = count / 4;
  u32 i = 0;
  while (i < n) {
    const u32* tag = words + 4 * i;
    const u32 nloop = tag[0] & 0x7fff;
    const u32 flg = tag[1] >> 26 & 3;
    // NREG has four bits, and 0 stands for 16 registers.
    const u32 nreg = (tag[1] >> 28) == 0 ? 16 : tag[1] >> 28;
    const u64 regs = tag[2] | static_cast<u64>(tag[3]) << 32;
    const u32 next = i + 1;
    if (rewrite && (tag[1] >> 14 & 1) != 0) {  // PRE
      Flush(w);
      // The tag's PRIM field starts at bit 15 of this word, so its TME flag, bit 4, is bit 19
      // here.
      w.textured = (tag[1] >> 19 & 1) != 0;
    }
    if (nloop == 0) {
      i = next;
      continue;
    }
    if ((flg & 2) != 0) {  // IMAGE
      Flush(w);
      // Image data is skipped unread. Should its length run past the buffer, the loop condition
      // ends the walk.
      i = next + nloop;
      continue;
    }
    if (flg == 1) {  // REGLIST: 64-bit entries, two to a quadword
      const u32 entries = nreg * nloop;
      // An odd number of entries is padded to a full quadword: 3 registers by 5 loops make 15
      // entries in 8 quadwords.
      const u32 end = next + (entries + 1) / 2;
      if (end > n) break;
      if (rewrite) {
        u32* entry = words + 4 * next;
        u32 k = 0;
        for (u32 j = 0; j < entries; ++j, entry += 2) {
          // The tag lists four bits per register, lowest first, and the list starts over with each
          // loop.
          const u32 d = regs >> (4 * k) & 0xf;
          if (++k == nreg) k = 0;
          if (d == 4 || d == 5 || d == 12 || d == 13) {
            Add(w, entry, entry, true);
          } else if (d == 0) {
            Flush(w);
          }
        }
        Flush(w);
      }
      i = end;
      continue;
    }
    // PACKED
    const u32 end = next + nreg * nloop;
    if (end > n) break;
    u32* data = words + 4 * next;
    // 0x513 read from the lowest digit is UV (3), RGBAQ (1), XYZ2 (5), the layout FixHeaderUv
    // indexes by. The loop count must be even because it works on pairs.
    if (header_text && nreg == 3 && (regs & 0xfff) == 0x513 && nloop % 2 == 0) FixHeaderUv(data, nloop);
    if (rewrite || clamp) {
      const u32 quadwords = nreg * nloop;
      u32 k = 0;
      for (u32 p = 0; p < quadwords; ++p) {
        u32* q = data + 4 * p;
        const u32 d = regs >> (4 * k) & 0xf;
        if (++k == nreg) k = 0;
        if (d == 4 || d == 5 || d == 12 || d == 13) {
          if (rewrite) Add(w, q, q + 1, false);
        } else if (d == 14) {
          AddressData(w, q, clamp);
        }
      }
      // A batch does not reach past its tag, so the next tag's element is measured and anchored by
      // itself.
      Flush(w);
    }
    i = end;
  }
  Flush(w);
}

u64 TransformScissorReg(u64 value, const AspectScale& scale, zo2zori::hud::Anchor anchor) {
  if (anchor == kStretch || !scale.active) return value;
  u32 x0 = value & 0x7ff, x1 = value >> 16 & 0x7ff, y0 = value >> 32 & 0x7ff, y1 = value >> 48 & 0x7ff;
  // A scissor over the full width stays, or it would cut off what has been moved to the edges.
  if (scale.x != 1.0f && !(x0 < 2 && x1 >= 639)) {
    const float p = anchor == kLeft ? 0.0f : anchor == kRight ? 640.0f : 320.0f;
    const float low = std::floor((static_cast<float>(x0) - p) * scale.x + p);
    // The right edge is inclusive, so the far side of its pixel is scaled and one taken off again.
    // Rounding outwards keeps partly covered pixels. Centred at 0.75, 100 to 199 becomes 155 to
    // 229.
    const float t = std::ceil((static_cast<float>(x1 + 1) - p) * scale.x + p);
    const i32 first = std::clamp(static_cast<i32>(low), 0, 2047);
    // Held between the new left edge and 2047, so the rectangle never turns inside out and the
    // value fits its 11 bits.
    x1 = t >= 2049 ? 2047 : static_cast<u32>(std::max(static_cast<i32>(t) - 1, first)) & 0x7ff;
    x0 = static_cast<u32>(first);
  }
  if (scale.y != 1.0f && !(y0 < 2 && y1 >= 223)) {
    const float low = std::floor((static_cast<float>(y0) - 112.0f) * scale.y + 112.0f);
    const float t = std::ceil((static_cast<float>(y1) - 111.0f) * scale.y + 112.0f);
    const i32 first = std::clamp(static_cast<i32>(low), 0, 2047);
    y1 = t >= 2049 ? 2047 : static_cast<u32>(std::max(static_cast<i32>(t) - 1, first)) & 0x7ff;
    y0 = static_cast<u32>(first);
  }
  return x0 | x1 << 16 | static_cast<u64>(y0) << 32 | static_cast<u64>(y1) << 48;
}

void RewriteAndCallGifDma(u32 address, u32 quadwords, const DrawScope& scope, zo2zori::HostFunction routine,
                          lifted::Context& ctx, bool transform, bool clamp, bool header_text) {
  RewriteAndCallGifDma(address, quadwords, scope, routine, ctx, transform, clamp, header_text, CurrentAspectScale());
}

void RewriteAndCallGifDma(u32 address, u32 quadwords, const DrawScope& scope, zo2zori::HostFunction routine,
                          lifted::Context& ctx, bool transform, bool clamp, bool header_text,
                          const AspectScale& scale) {
  const u32 bytes = quadwords * 16;
  // Only the offset within the 16 KB scratchpad is kept and put on its base, so 0x80001230 reads
  // 0x70001230.
  u8* packet = zo2zori::GuestMemory().Translate((address & 0x3fff) | 0x70000000, bytes);
  if (packet == nullptr || (reinterpret_cast<std::uintptr_t>(packet) & 3) != 0) {
    routine(ctx);
    return;
  }
  // Must be made before the rewrite, as it copies the packet as the game built it. It restores the
  // packet when this function ends, so the routine has to be done with the data by the time it
  // returns.
  const SavedPacket saved(packet, bytes);
  RewriteGifStream(reinterpret_cast<u32*>(packet), quadwords * 4, scale, scope, transform, clamp, header_text);
  routine(ctx);
}

void Path2MenuFilter(u32* words, u32 count, u32 guest_address) {
  if (count < 4) return;
  // The first tag's image data reaches to the end of the buffer, so there are no vertices to find:
  // 16 quadwords plus the tag are 68 words.
  if ((words[1] >> 27 & 1) != 0 && 4 * (words[0] & 0x7fff) + 4 >= count) return;  // a pure image transfer
  const AspectScale scale = CurrentAspectScale();
  if (!scale.active) return;
  // Kept in a local so that the frame and the window record stay available during the walk. The
  // FilterFrame below is declared later and thus destroyed first, clearing the thread's pointer
  // before the view goes.
  const MenuFrameView view = PublishedMenuFrameFor(guest_address);
  DrawScope scope;
  scope.kind = kScopeElement;
  // Both the caller and the slot carry the marker, by which HudElementName labels the data as
  // menu.
  scope.id = zo2zori::hud::ElementId{kMenuMarker, kMenuMarker, {'?', '?', 0}};
  scope.menu = true;
  scope.window = view.window;
  const FilterFrame frame(view.frame.get());
  RewriteGifStream(words, count, scale, scope, true, false, false);
}

}  // namespace kv2
