// The HUD's part routines (guest 0x112e88-0x11449f): the banner and frame sprite wrappers, the
// seven number-string routines and the empty routine beside them, the strip sprite, the seven
// strip sprites of the WEAPON element and the list rows, the gauge bar, the threshold sprite, the
// radar sweep pair, the black box and the line.
//
// How these functions are written:
//  - The wrappers continue in the sprite primitive with a tail call.
//  - A routine that calls keeps ra in a guest frame of its own; the records it passes by address
//    lie in that frame: the strip sprites' HudSpriteVertices at sp+0 and HudSpriteTexCoords at
//    sp+32 (64 bytes, ra at sp+48); the gauge bar's texture coordinates at sp+0 (32, ra at sp+16);
//    the threshold sprite's preset argument at sp+0 (32, ra at sp+16); the radar sweep's preset
//    argument at sp+0, vertices at sp+16 and coordinates at sp+48 (80, ra at sp+64); the box's
//    preset argument at sp+0, colour at sp+16 and corners at sp+32 (80, ra at sp+64); the number
//    strings and the line keep ra at sp+0 of 16 bytes. Where the game's code keeps these locals is
//    not known.
//  - Texel rows and columns become coordinates as float(n) / 255.0 through the EE float
//    primitives; the sheets' TEX0 values (0x3c2988 ... 0x3c29b0) and the float constants of the
//    coordinates (0x43d4e8 ... 0x43d534) are read from guest memory at each call.
//  - The proportional font 0x113120 continues through the 15-word table at 0x433760 (game data,
//    read at each special character) and is written in the per-instruction form: its entry and
//    the five handlers 0x1131ec, 0x113210, 0x11323c, 0x113248 and 0x113254 cut it into stretches,
//    each charged on every arrival, one unit for each of its instructions at its own address (the
//    entry's 51, the handlers' 9, 11, 3, 3 and 43, the last up to the routine's end). Every
//    instruction of the routine is a valid target: a word inside a stretch enters it there
//    (charged from that instruction, its step run as from its first); inside the entry's stretch
//    that starts the string over. A word outside the routine is a jump there, the frame left
//    first. The character loop has no named head: each character after the first charges one unit
//    at the entry's address, the first address of the stretch that holds the loop. A handler's
//    step is its pen advance and glyph; the loop then goes on with the next character.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kSheetThreshold = 0x003c29b0, kSheetRadar = 0x003c29a8;
constexpr u32 kBlendSprite = 0x302b4000, kOpaqueSprite = 0x300b4000;
constexpr u32 kBannerZ = 0xfffd0, kFrameZ = 0xfffe0;
constexpr u32 k255 = 0x437f0000, kOne = 0x3f800000;

u32 Texel(i32 n) { return FloatDiv(FloatFromInt(static_cast<u32>(n)), k255); }

// Z word and fog word 0 into both corners of a HudSpriteVertices.
void Depth(u32 vertices, u32 z) {
  W32(vertices + 8, z);
  W32(vertices + 12, 0);
  W32(vertices + 24, z);
  W32(vertices + 28, 0);
}

// The sprite primitive from site: a0 the colour, a1 the vertices, a2 the 64-bit TEX0, a3 the
// coordinates, t0 the primitive word.
void DrawSprite(Context& c, u32 site, u32 colour, u32 vertices, u64 tex0, u32 coords, u32 primitive) {
  PutArgs(c, {colour, vertices, 0, coords, primitive});
  c.gpr[kA2] = tex0;
  CallFrom(c, site, game::kSprite1144A0);
}

// ---- number strings ----

// One glyph of a font: size, cell and the offsets from the pen; drawn false for a character the
// font does not know.
struct Cell {
  bool drawn;
  i32 w, h, u, v, dx, dy;
};

constexpr Cell kNone = {.drawn = false, .w = 0, .h = 0, .u = 0, .v = 0, .dx = 0, .dy = 0};
constexpr Cell At(i32 w, i32 h, i32 u, i32 v, i32 dy = 0) {
  return {.drawn = true, .w = w, .h = h, .u = u, .v = v, .dx = 0, .dy = dy};
}
bool Digit(i32 ch) { return ch >= '0' && ch <= '9'; }

void GlyphCall(Context& c, u32 site, i32 x, i32 y, const Cell& g, u64 tex0, u32 colour) {
  PutArgs(c, {static_cast<u32>(x + g.dx), static_cast<u32>(y + g.dy), static_cast<u32>(g.w), static_cast<u32>(g.h), 0,
              colour});
  c.gpr[kT0] = tex0;
  c.fpr[12] = FloatFromInt(static_cast<u32>(g.u));
  c.fpr[13] = FloatFromInt(static_cast<u32>(g.v));
  CallFrom(c, site, game::kGlyph);
}

// A fixed-advance string: begin, texture, one glyph per known character at x + i * advance, send.
void FixedString(Context& c, u32 entry, u32 sheet, i32 advance, Cell (*cell)(i32)) {
  const u32 colour = Lo(c, kA0), origin = Lo(c, kA1), text = Lo(c, kA2);
  Frame frame(c, 16);
  W64(frame.Sp(), c.gpr[lifted::kRa]);
  const u64 tex0 = R64(sheet);
  const i32 x = RS32(origin), y = RS32(origin + 4);
  CallFrom(c, entry + 8, game::kOpenHudPacket);
  c.gpr[kA0] = tex0;
  CallFrom(c, entry + 16, game::kTexSetup);
  for (u32 i = 0;; ++i) {
    const i32 ch = RS8(text + i);
    if (ch == 0) break;
    const Cell g = cell(ch);
    if (g.drawn) GlyphCall(c, entry + 24, x + static_cast<i32>(i) * advance, y, g, tex0, colour);
  }
  CallFrom(c, entry + 32, game::kSend);
}

// ---- the proportional font ----

constexpr u32 kSpecialTable = 0x00433760;

bool ProportionalNamed(u32 t) {
  return t == game::kProportional || t == game::kPercent || t == game::kStar || t == game::kSpace ||
         t == game::kMinus || t == game::kDot;
}
u32 ProportionalStretchEnd(u32 at) {
  for (u32 t = at + 4; t < game::kHudNumbers12; t += 4) {
    if (ProportionalNamed(t)) return t;
  }
  return game::kHudNumbers12;
}

// ---- strip sprites ----

struct StripFrame {
  Frame frame;
  u32 vertices, coords;
  StripFrame(Context& c) : frame(c, 64), vertices(frame.Sp()), coords(frame.Sp() + 32) {
    W64(frame.Sp() + 48, c.gpr[lifted::kRa]);
  }
};

struct Strip {
  i32 x0, y0, x1, y1;
  u32 s0, t0, s1, t1;
};

// One strip sprite: corners with the Z word z and fog 0, coordinates, then the sprite primitive.
void StripSprite(Context& c, StripFrame& f, u32 site, u32 colour, u64 tex0, u32 z, const Strip& s) {
  W32(f.vertices, static_cast<u32>(s.x0));
  W32(f.vertices + 4, static_cast<u32>(s.y0));
  W32(f.vertices + 16, static_cast<u32>(s.x1));
  W32(f.vertices + 20, static_cast<u32>(s.y1));
  Depth(f.vertices, z);
  W32(f.coords, s.s0);
  W32(f.coords + 4, s.t0);
  W32(f.coords + 8, s.s1);
  W32(f.coords + 12, s.t1);
  DrawSprite(c, site, colour, f.vertices, tex0, f.coords, kBlendSprite);
}

// A list row: r signed, row r 96 units below row r - 1, a band of 10 texel rows from base.
void ListRow(Context& c, u32 entry, i32 width, u32 s0, i32 base, u32 s1) {
  const u32 colour = Lo(c, kA0), position = Lo(c, kA1);
  const i32 r = SLo(c, kA2);
  const i32 x = RS32(position), y = RS32(position + 4) + 96 * r;
  StripFrame f(c);
  StripSprite(c, f, entry + 8, colour, R64(game::kHudSheet2), kFrameZ,
              {.x0 = x, .y0 = y, .x1 = x + width, .y1 = y + 80, .s0 = s0, .t0 = Texel(10 * r + base), .s1 = s1,
               .t1 = Texel(10 * r + base + 10)});
}

// The two presets: ALPHA_1 (a, b, c, d, fix) and TEST_1 with the ninth argument 1 at sp+0.
void Presets(Context& c, u32 entry, u32 ninth_at, std::initializer_list<u32> alpha, std::initializer_list<u32> test) {
  CallArgs(c, entry + 8, game::kAlphaPreset, alpha);
  W32(ninth_at, 1);
  CallArgs(c, entry + 16, game::kSetPixelTest, test);
}

}  // namespace

// ============================================================================================
// Sprite wrappers
// ============================================================================================

void F_00112E88(lifted::Context& c) {
  Depth(Lo(c, kA1), kBannerZ);
  Set(c, kT0, kBlendSprite);
  lifted::TailCall(c, game::kSprite1144A0);
}

void F_00112EB0(lifted::Context& c) {
  Depth(Lo(c, kA1), kFrameZ);
  Set(c, kT0, kBlendSprite);
  lifted::TailCall(c, game::kSprite1144A0);
}

void F_001137A8(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), position = Lo(c, kA1), selector = Lo(c, kA2);
  const u32 x = R32(position), y = R32(position + 4);
  const u64 tex0 = R64(game::kHudSheet1);
  const u32 kind = selector >> 16, k = selector & 0xffff;
  StripFrame f(c);
  W32(f.vertices, x);
  W32(f.vertices + 4, y);
  W32(f.vertices + 8, kFrameZ);
  W32(f.vertices + 12, 0);
  if (kind == 0 || kind == 1) {
    const u32 width = kind == 0 ? 3008 : 2048;
    const i32 top = static_cast<i32>(8 * k + (kind == 0 ? 0 : 64));
    W32(f.vertices + 16, x + width);
    W32(f.vertices + 20, y + 64);
    W32(f.vertices + 24, kFrameZ);
    W32(f.vertices + 28, 0);
    W32(f.coords, 0);
    W32(f.coords + 4, Texel(top));
    W32(f.coords + 8, R32(kind == 0 ? 0x0043d4e8 : 0x0043d4ec));
    W32(f.coords + 12, Texel(top + 8));
  }
  DrawSprite(c, game::kWeaponBar + 8, colour, f.vertices, tex0, f.coords, kBlendSprite);
}

// ============================================================================================
// Number strings
// ============================================================================================

void F_00112ED8(lifted::Context& c) {
  FixedString(c, 0x00112ed8, game::kHudSheet0, 38, [](i32 ch) {
    const i32 d = ch - '0';
    if (!Digit(ch)) return kNone;
    return d <= 3 ? At(36, 28, 36 * d, 168) : At(36, 28, 36 * (d - 4), 196);
  });
}

void F_00112FE8(lifted::Context& c) {
  FixedString(c, 0x00112fe8, game::kHudSheet0, 28, [](i32 ch) {
    const i32 d = ch - '0';
    if (!Digit(ch)) return kNone;
    return d <= 4 ? At(26, 20, 26 * d, 128) : At(26, 20, 26 * (d - 5), 148);
  });
}

void F_00113300(lifted::Context& c) {
  FixedString(c, game::kHudNumbers12, game::kHudSheet0, 12, [](i32 ch) {
    if (Digit(ch)) return At(12, 8, 12 * (ch - '0'), 238);
    if (ch == '/') return At(12, 8, 220, 238);
    if (ch == '-') return At(12, 8, 244, 207);
    return kNone;
  });
}

void F_00113450(lifted::Context& c) {
  FixedString(c, 0x00113450, game::kHudSheet0, 8, [](i32 ch) {
    if (Digit(ch)) return At(8, 8, 8 * (ch - '0'), 248);
    if (ch == '-') return At(8, 4, 244, 238, 2);
    if (ch == '/') return At(8, 4, 236, 228, 2);
    return kNone;
  });
}

void F_001135B8(lifted::Context& c) {
  FixedString(c, 0x001135b8, game::kHudSheet2, 12, [](i32 ch) {
    return Digit(ch) || ch == '/' ? At(12, 10, 12 * (ch - 48), 128) : kNone;
  });
}

void F_001136A8(lifted::Context& c) {
  FixedString(c, 0x001136a8, game::kHudSheet2, 12, [](i32 ch) {
    return Digit(ch) || ch == '/' ? At(12, 10, 12 * (ch - 48) + 92, 200) : kNone;
  });
}

void F_001137A0(lifted::Context&) {}

// The proportional font: digits advance 12, the five special characters go through the table.
void F_00113120(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), origin = Lo(c, kA1), text = Lo(c, kA2);
  Frame frame(c, 16);
  W64(frame.Sp(), c.gpr[lifted::kRa]);
  StretchEntry entry;
  u64 tex0 = 0;
  i32 y = 0, pen = 0;
  u32 p = text;
  u32 at = game::kProportional;
  for (;;) {
    entry.Charge(c, at, ProportionalStretchEnd(at));
    bool first_pass = false;
    if (at == game::kProportional) {
      tex0 = R64(game::kHudSheet0);
      y = RS32(origin + 4);
      pen = RS32(origin) - 12;
      p = text;
      CallFrom(c, game::kProportional + 8, game::kOpenHudPacket);
      c.gpr[kA0] = tex0;
      CallFrom(c, game::kProportional + 16, game::kTexSetup);
      first_pass = true;
    } else {
      // A handler: its pen advance and glyph for the character at p.
      switch (at) {
        case game::kPercent:
          pen += 12;
          GlyphCall(c, at + 8, pen, y, At(12, 8, 232, 238, 5), tex0, colour);
          break;
        case game::kStar:
          pen += 4;
          GlyphCall(c, at + 8, pen, y, {.drawn = true, .w = 4, .h = 4, .u = 252, .v = 232, .dx = 8, .dy = 10}, tex0,
                    colour);
          break;
        case game::kSpace:
          pen += 2;
          break;
        case game::kMinus:
          pen += 12;
          break;
        default:  // kDot
          pen += 12;
          GlyphCall(c, at + 8, pen, y, At(12, 8, 244, 206, 2), tex0, colour);
          break;
      }
      ++p;
    }
    // The character loop: a further pass charges one unit at the entry's address.
    for (;; first_pass = false) {
      if (!first_pass) lifted::LoopHead(c, game::kProportional);
      const i32 ch = RS8(p);
      if (ch == 0) {
        CallFrom(c, game::kProportional + 32, game::kSend);
        return;
      }
      if (ch == ' ' || ch == '%' || ch == '*' || ch == '-' || ch == '.') {
        const u32 target = R32(kSpecialTable + 4 * static_cast<u32>(ch - 32));
        if (!entry.Jump(target, game::kProportional, game::kHudNumbers12, ProportionalNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        break;
      }
      if (Digit(ch)) {
        pen += 12;
        GlyphCall(c, game::kProportional + 24, pen, y, At(12, 14, 12 * (ch - '0'), 224), tex0, colour);
      }
      ++p;
    }
  }
}

// ============================================================================================
// Strip sprites
// ============================================================================================

void F_001138E8(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), position = Lo(c, kA1);
  const i32 r = static_cast<i32>(Lo(c, kA2) & 0xffff);
  const i32 x = RS32(position), y = RS32(position + 4);
  StripFrame f(c);
  StripSprite(c, f, game::kNamePlate + 8, colour, R64(game::kHudSheet2), kBannerZ,
              {.x0 = x, .y0 = y, .x1 = x + 1728, .y1 = y + 256, .s0 = 0, .t0 = Texel(32 * r), .s1 = R32(0x0043d4f0),
               .t1 = Texel(32 * r + 32)});
}

void F_001139A8(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), position = Lo(c, kA1);
  const i32 r = static_cast<i32>(Lo(c, kA2) & 0xffff);
  const i32 x = RS32(position), y = RS32(position + 4);
  const u64 tex0 = R64(game::kHudSheet0);
  StripFrame f(c);
  StripSprite(c, f, game::kLabel1139A8 + 8, colour, tex0, kFrameZ,
              {.x0 = x, .y0 = y, .x1 = x + 1152, .y1 = y + 96, .s0 = R32(0x0043d4f8), .t0 = Texel(12 * r + 148),
               .s1 = R32(0x0043d4f4), .t1 = Texel(12 * r + 160)});
  StripSprite(c, f, game::kLabel1139A8 + 16, colour, tex0, kFrameZ,
              {.x0 = x + 1152, .y0 = y, .x1 = x + 1728, .y1 = y + 96, .s0 = R32(0x0043d4f4), .t0 = R32(0x0043d4fc),
               .s1 = kOne, .t1 = R32(0x0043d500)});
}

void F_00113B28(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), position = Lo(c, kA1);
  const i32 r = static_cast<i32>(Lo(c, kA2) & 0xffff);
  const i32 x = RS32(position), y = RS32(position + 4);
  const u64 tex0 = R64(game::kHudSheet0);
  const i32 w = r != 0 ? 1024 : 928, e = r != 0 ? 212 : 206;
  StripFrame f(c);
  StripSprite(c, f, game::kSecondLabel + 8, colour, tex0, kFrameZ,
              {.x0 = x, .y0 = y, .x1 = x + w, .y1 = y + 96, .s0 = R32(0x0043d504), .t0 = Texel(12 * r + 148),
               .s1 = Texel(e), .t1 = Texel(12 * r + 160)});
  StripSprite(c, f, game::kSecondLabel + 16, colour, tex0, kFrameZ,
              {.x0 = x + w, .y0 = y, .x1 = x + 1728, .y1 = y + 96, .s0 = R32(0x0043d508), .t0 = R32(0x0043d50c),
               .s1 = kOne, .t1 = R32(0x0043d510)});
}

void F_00113CF8(lifted::Context& c) { ListRow(c, game::kBoostRow, 2688, 0, 144, R32(0x0043d514)); }
void F_00113DD8(lifted::Context& c) { ListRow(c, 0x00113dd8, 1728, R32(0x0043d51c), 68, R32(0x0043d518)); }
void F_00113EC0(lifted::Context& c) { ListRow(c, game::kSubRow, 1792, R32(0x0043d520), 80, kOne); }
void F_00113FA8(lifted::Context& c) { ListRow(c, 0x00113fa8, 1344, 0, 148, R32(0x0043d524)); }

// ============================================================================================
// Gauge bar, threshold sprite and radar sweep
// ============================================================================================

void F_00114088(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), vertices = Lo(c, kA1), axis = Lo(c, kA2) & 1;
  const u32 fraction = c.fpr[12];
  Frame frame(c, 32);
  W64(frame.Sp() + 16, c.gpr[lifted::kRa]);
  const u32 coords = frame.Sp();
  W32(coords, R32(0x0043d528));
  W32(coords + 4, R32(0x0043d52c));
  W32(coords + 8, kOne);
  W32(coords + 12, R32(0x0043d530));
  Depth(vertices, kBannerZ);
  const u32 start = vertices + 4 * axis, end = vertices + 16 + 4 * axis;
  const u32 span = R32(end) - R32(start);
  W32(end, R32(start) + generated::IntFromFloat(generated::FloatMul(fraction, FloatFromInt(span))));
  DrawSprite(c, game::kGauge + 8, colour, vertices, R64(game::kHudSheet0), coords, kOpaqueSprite);
}

void F_00114150(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), vertices = Lo(c, kA1), coords = Lo(c, kA2), reference = Lo(c, kA3);
  Frame frame(c, 32);
  W64(frame.Sp() + 16, c.gpr[lifted::kRa]);
  Presets(c, game::kThresholdSprite, frame.Sp(), {0, 1, 2, 1, 0x80, 1}, {1, 5, reference, 0, 0, 0, 1, 1});
  Depth(vertices, kBannerZ);
  DrawSprite(c, game::kThresholdSprite + 24, colour, vertices, R64(kSheetThreshold), coords, kBlendSprite);
}

void F_00114218(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), position = Lo(c, kA1), f = Lo(c, kA2);
  Frame frame(c, 80);
  W64(frame.Sp() + 64, c.gpr[lifted::kRa]);
  const u32 vertices = frame.Sp() + 16, coords = frame.Sp() + 48;
  Presets(c, game::kRadarDial, frame.Sp(), {0, 2, 0, 1, 0, 1}, {1, 1, 0, 0, 0, 0, 1, 1});
  const u32 x = R32(position), y = R32(position + 4);
  const u64 tex0 = R64(kSheetRadar);
  W32(coords, Texel(static_cast<i32>(44 * f)));
  W32(coords + 4, 0);
  W32(coords + 8, Texel(static_cast<i32>(44 * f + 43)));
  W32(coords + 12, R32(0x0043d534));
  W32(vertices, x);
  W32(vertices + 4, y);
  W32(vertices + 16, x + 704);
  W32(vertices + 20, y + 704);
  Depth(vertices, kFrameZ);
  DrawSprite(c, game::kRadarDial + 24, colour, vertices, tex0, coords, kBlendSprite);
  W32(vertices, x + 1408);
  W32(vertices + 4, y);
  DrawSprite(c, game::kRadarDial + 32, colour, vertices, tex0, coords, kBlendSprite);
}

// ============================================================================================
// Box and line
// ============================================================================================

void F_001143A0(lifted::Context& c) {
  Frame frame(c, 80);
  W64(frame.Sp() + 64, c.gpr[lifted::kRa]);
  const u32 colour = frame.Sp() + 16, corners = frame.Sp() + 32;
  CallArgs(c, 0x001143a0 + 8, game::kFill, {colour, 0, 16});
  W32(colour + 12, 0x80);
  CallArgs(c, 0x001143a0 + 16, game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  W32(frame.Sp(), 1);
  CallArgs(c, 0x001143a0 + 24, game::kSetPixelTest, {1, 1, 0, 0, 0, 0, 1, 1});
  W32(corners, 0x78c0);
  W32(corners + 4, 0x7ea0);
  W32(corners + 16, 0x7a80);
  W32(corners + 20, 0x7b20);
  Depth(corners, kBannerZ);
  CallArgs(c, 0x001143a0 + 32, game::kFlat, {colour, corners, 0x20234000});
}

void F_00114460(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), vertices = Lo(c, kA1);
  Frame frame(c, 16);
  W64(frame.Sp(), c.gpr[lifted::kRa]);
  Depth(vertices, kFrameZ);
  CallArgs(c, 0x00114460 + 8, game::kLine, {colour, vertices, 0x2020c000});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00112E88, F_00112E88, nullptr, 40},
    {0x00112EB0, F_00112EB0, nullptr, 40},
    {0x00112ED8, F_00112ED8, nullptr, 272},
    {0x00112FE8, F_00112FE8, nullptr, 312},
    {0x00113120, F_00113120, nullptr, 480},
    {0x00113300, F_00113300, nullptr, 336},
    {0x00113450, F_00113450, nullptr, 360},
    {0x001135B8, F_001135B8, nullptr, 240},
    {0x001136A8, F_001136A8, nullptr, 248},
    {0x001137A0, F_001137A0, nullptr, 8},
    {0x001137A8, F_001137A8, nullptr, 320},
    {0x001138E8, F_001138E8, nullptr, 192},
    {0x001139A8, F_001139A8, nullptr, 384},
    {0x00113B28, F_00113B28, nullptr, 464},
    {0x00113CF8, F_00113CF8, nullptr, 224},
    {0x00113DD8, F_00113DD8, nullptr, 232},
    {0x00113EC0, F_00113EC0, nullptr, 232},
    {0x00113FA8, F_00113FA8, nullptr, 224},
    {0x00114088, F_00114088, nullptr, 200},
    {0x00114150, F_00114150, nullptr, 200},
    {0x00114218, F_00114218, nullptr, 392},
    {0x001143A0, F_001143A0, nullptr, 192},
    {0x00114460, F_00114460, nullptr, 64},
};
// clang-format on
