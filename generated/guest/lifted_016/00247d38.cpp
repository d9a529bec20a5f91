// The menu 2D drawing core (guest 0x247d38-0x24a4cf): the submenu screen's draw routine with its
// revealed text lines, its marker and panel icon pass, its list's row and field-text handlers and
// number-to-text routine, the assembly check of the submenus, the menu 2D GIF packet writer (one
// sprite's register data) and sender (the filled part of the current scratchpad buffer over
// PATH3, then the other buffer), the drawers of menu fonts 1 and 2 with their centring and
// right-aligning wrappers, the third glyph set drawer with its optional drop shadow, the
// synchronous GS picture upload and read-back, the one-character Shift-JIS to EUC-JP conversion,
// and the menu text renderer (each character's glyph copied from the menu font pack into a 4-bit
// picture, uploaded and drawn as shadowed, coloured sprites; inline icons and line breaks) with
// the menu text measurement.
//
// Records and data, by guest address: the `SubMenuScreenWork` (its address the word 0x440e50;
// +19 the current entry, +0x19e1 the track-started flag, +0x19e2 the panel state, +0x19e5 the
// text flag, +0x19e6 and +0x19f4 the lines' reveal counters and shown flags, the element groups
// from +0x1a30, +0x1c30 and +0x1e30, the list box +0x2230, the panels +0x22c0, the list state
// +0x2740); the `RevealTextEntry` records (48 bytes: +16 column, +18 row, +22 text); the entry
// table (the word 0x441600; 64-byte entries, +36 and +40 the shown numbers); the digit table
// 0x436b80; the `GifPacketBuffer` (index word 0x44071c, base words 0x4407a0 and 0x4407a4); the `MenuGlyphTable`s of
// fonts 1, 2 and 3 (0x427210, 0x427300, 0x4273e8; 5-byte records: code, texture x, texture y, width, height); the size
// trims 0x440134 and 0x440138; `MenuTextExtraAdvance` 0x440e58; the transfer records 0x1d25fd0 (load) and 0x1d26030
// (store); the `MachineAssemblyTable` 0x411f10 with its current number, the byte 0x41434a.
//
// How these functions are written:
//  - The draw routine reads the work record's address (0x440e50) and the text line table's
//    (0x441604) once a call. Its measuring loop (0x247e30) charges one unit a measured byte, the
//    terminator not counted. The tick's text length is asked for only when the counter is a
//    multiple of 3 (the first of the tick's two tests).
//  - The number-to-text routine stops the run for values of 1,000,000,000 and above
//    (lifted::UnknownCase, the case being the value), before it writes anything: what its
//    digit scan does with them is not known.
//  - The text renderer F_002487C8 is in the per-instruction form: its shift and advance tables at
//    0x436bb0 and 0x436c60 may lead to any of its instructions. Its entry, the loop head 0x248990
//    (line break, icon and blank tests, the icon's packet and the character's classification),
//    the stages of a character (0x248ca0 two-byte and 0x248cc0 single-byte glyph codes, 0x248ccc
//    font page, 0x248d24 cell, 0x248d90 clear, 0x248dbc and 0x248e3c the copies, 0x248e10 and
//    0x248e90 the uploads, 0x248eb8 the shift, its handlers 0x248eec, 0x248efc and 0x248f0c,
//    0x248f14 the packet, 0x2490cc the advance, its handlers 0x249110, 0x249120, 0x249130 and
//    0x249144, the blank's entry), the next step 0x249154, the icon's join 0x249158 and the exit
//    0x249174 cut it into stretches, each charged on every arrival one unit an instruction at the
//    instruction's own address; each further line of a copy charges one unit at its stretch's
//    first address. A two-byte character goes from its upload through the shift stretch to the
//    packet unshifted; each shift and advance handler applies its value and goes on to the packet
//    or the next step itself. A table word inside the entry's stretch stops the run
//    (lifted::UnknownCase, the case being the word): it would open a second frame with
//    whatever the argument registers then hold. A word outside the routine is a jump there with
//    the frame open and fp, s6 and f23-f26 holding the cursor, the two-byte flag, the pen, the
//    line, the depth and the left x. The pen, line, cursor and flag live in host locals.
//  - The text measurement F_002491C0 is in the per-instruction form: its width table at
//    0x436d10 may lead to any of its instructions. Its entry and its width cases 0x2492f4 (the
//    empty step, running on into the 6.0 case), 0x2492f8 (6.0), 0x249308 (10.0) and 0x249318
//    (12.0, also the case of the bytes outside the table's range other than the blank and lead
//    bytes) cut it into stretches, each charged on every arrival one unit an instruction at the
//    instruction's own address; the last runs to the routine's end. The scan loop lies in the
//    entry's stretch: each further pass charges one unit at 0x2491c0. A table word inside the
//    entry's stretch starts the measurement over from a0; a word outside the routine is a jump
//    there with a3, t0, f1 and f2 holding the cursor, the lines, the current and the widest width.
//  - The font drawers' search loop charges one unit at its head for every record it compares,
//    record 0 included; the character loops one unit for every character, the first included.
//  - A character that the searchable records of its font do not hold (any byte from 0x80 up, and
//    any code missing from the table) is skipped: the search stops at the table's blank record
//    (where the game's search would start over and go round the table for ever), and the
//    character draws nothing and advances the pen by nothing, in the drawers and in their measuring wrappers alike; it
//    still counts against the character count.
//  - The third glyph set drawer writes f20, f21 and f22 at its sp + 240, + 248 and + 256, where
//    the game's frame layout puts them.
//  - The read-back with a format other than 0, 19 and 20 stops the run after its transfer
//    (lifted::UnknownCase, the case being the format): its size is not known.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Data.
constexpr u32 kD2Chcr = 0x1000A000;
constexpr u32 kLoadRecord = 0x01D25FD0, kStoreRecord = 0x01D26030, kUncached = 0x20000000;

// GS registers of the state packets.
constexpr u32 kTest1 = 0x47, kAlpha1 = 0x42, kTex1 = 0x14, kTex0 = 0x06, kTexFlush = 0x3F;
constexpr u64 kFontTex0 = 0x8007908621412B30ull;

// The position quadword of one vertex at p: X and Y as float bits, word 3 zero, converted by
// VFTOI4 in VF16; then Z.
void PutPosition(Context& c, u32 p, u32 x, u32 y, u32 depth) {
  W32(p + 12, 0);
  W32(p, x);
  W32(p + 4, y);
  LoadVf(c, 16, p);
  lifted::Cop2Slow(c, 0x4BF0817D);
  StoreVf(c, 16, p);
  W32(p + 8, IntFromFloat(depth));
}

// ---- menu fonts ----

// What tells the fonts apart.
struct Font {
  u32 table;
  u32 char_head, search_head;
  bool half_underscore;  // '_' advances by half the blank (font 2) or by 4.0 (font 1)
};
constexpr Font kFont1{0x00427210, 0x002494C0, 0x00249518, false};
constexpr Font kFont2{0x00427300, 0x00249A50, 0x00249AC0, true};

// The search for the string byte c (a signed byte against the records' unsigned codes): the
// record's address, or 0 when one round of the searchable records holds no match.
u32 FindGlyph(Context& c, u32 table, u32 search_head, i32 code) {
  u32 index = 0;
  for (;;) {
    lifted::LoopHead(c, search_head);
    const u32 record = table + 5 * index;
    if (index != 0 && R8(record) == 0x20) return 0;
    if (static_cast<i32>(R8(record)) == code) return record;
    ++index;
  }
}

// The advance of a blank, '_' or a glyph record of fonts 1 and 2 (record 0 for no glyph).
u32 BlankAdvance(const Font& f) { return FloatFromInt(R8(f.table + 3) + R32(game::kExtraAdvance)); }
u32 UnderscoreAdvance(const Font& f) {
  return f.half_underscore ? FloatMul(BlankAdvance(f), Imm(0.5f)) : Imm(4.0f);
}

// The walk a drawer and its wrappers share: the characters it processes, each handed to `each`
// as (byte, record address or 0 for a blank, '_' or missing character, advance); ends with v0 and
// v1 as the drawer leaves them.
template <typename Each>
void WalkString(Context& c, const Font& f, u32 text, i32 count, Each each) {
  i32 code = RS8(text);
  Set(c, kV1, static_cast<u32>(code) & 0xFF);
  if (code == 0) {
    Set(c, kV0, 0);
    return;
  }
  if (count <= 0) {
    Set(c, kV0, static_cast<u32>(count));
    return;
  }
  i32 remaining = count;
  for (;;) {
    lifted::LoopHead(c, f.char_head);
    if (code == 0x20) {
      each(code, 0u, BlankAdvance(f));
    } else if (code == 0x5F) {
      each(code, 0u, UnderscoreAdvance(f));
    } else {
      const u32 record = FindGlyph(c, f.table, f.search_head, code);
      each(code, record, record == 0 ? 0u : FloatFromInt(R8(record + 3) + R32(game::kExtraAdvance)));
    }
    ++text;
    code = RS8(text);
    Set(c, kV1, static_cast<u32>(code) & 0xFF);
    if (code == 0) break;
    if (--remaining <= 0) break;
  }
  Set(c, kV0, 0);
}

// The UV pair of a glyph record at a (words 2 and 3 left alone).
void PutUvPair(u32 a, u32 record) {
  const u32 tx = R8(record + 1), ty = R8(record + 2), w = R8(record + 3), h = R8(record + 4);
  W32(a, tx * 16);
  W32(a + 4, ty * 16);
  W32(a + 16, (tx + w) * 16);
  W32(a + 20, (ty + h) * 16);
}

struct DrawerSites {
  u32 state_send, sprite, glyph_send;
  u32 trim;
};

// The drawer of menu font 1 or 2 (a0 text, a1 count, a2 colour, f12 x, f13 y, f14 depth).
void DrawFont(Context& c, const Font& f, const DrawerSites& s) {
  const u32 text = Lo(c, kA0), colour = Lo(c, kA2);
  const i32 count = SLo(c, kA1);
  const u32 y = c.fpr[13], depth = c.fpr[14];
  u32 pen = c.fpr[12];
  Frame frame(c, 224);
  const u32 sp = frame.Sp();
  const bool font1 = !f.half_underscore;
  const u32 base = GifPacketStart();
  StoreFourWords(base, font1 ? 0x8005 : 0x8004, 0x10000000, 0xE, 0);
  StorePair(base + 16, 0x31001, kTest1);
  StorePair(base + 32, 0x48, kAlpha1);
  StorePair(base + 48, 0, kTex1);
  StorePair(base + 64, kFontTex0, kTex0);
  if (font1) StorePair(base + 80, 0xFFFFFFFFull, kTexFlush);
  CallArgs(c, s.state_send, game::kSender, {base + (font1 ? 96u : 80u)});
  const u32 trim_at = s.trim;
  u32 trim = 0;
  bool trim_read = false;
  WalkString(c, f, text, count, [&](i32, u32 record, u32 advance) {
    if (!trim_read) {
      trim = R32(trim_at);
      trim_read = true;
    }
    if (record != 0) {
      const u32 e = GifPacketStart();
      StoreFourWords(e, 0x8002, 0x30AB4000, 0x513, 0);
      PutUvPair(sp, record);
      Set(c, kA0, e + 16);
      Set(c, kA1, sp);
      Set(c, kA2, colour);
      const u32 width = FloatSub(FloatFromInt(R8(record + 3)), trim);
      const u32 height = FloatSub(FloatFromInt(R8(record + 4)), trim);
      CallFloats(c, s.sprite, game::kSpriteWriter, {pen, y, width, height, depth});
      CallArgs(c, s.glyph_send, game::kSender, {Lo(c, kV0)});
    }
    pen = FloatAdd(pen, advance);
  });
  W32(game::kExtraAdvance, 0);
}

// The measuring wrappers: the sum of the advances of the characters the drawer would process.
template <typename Step>
void MeasureFont(Context& c, const Font& f, Step step) {
  const u32 kept_v0 = Lo(c, kV0), kept_v1 = Lo(c, kV1);
  Frame frame(c, 32);
  WalkString(c, f, Lo(c, kA0), SLo(c, kA1), [&](i32, u32, u32 advance) { step(advance); });
  Set(c, kV0, kept_v0);
  Set(c, kV1, kept_v1);
}

}  // namespace

// ---- the submenu screen ----

namespace {

// The advance of a revealed line's character: 'I' narrow, every other byte 8.
u32 RevealAdvance(u32 byte) { return byte == 0x49 ? Imm(4.0f) : Imm(8.0f); }

// One colour record: (180, 112, 64) scaled by s / 6 and truncated, alpha 128.
void PutRevealColour(u32 at, u32 s) {
  W32(at, IntFromFloat(FloatDiv(FloatMul(Imm(180.0f), s), Imm(6.0f))));
  W32(at + 4, IntFromFloat(FloatDiv(FloatMul(Imm(112.0f), s), Imm(6.0f))));
  W32(at + 8, IntFromFloat(FloatDiv(FloatMul(Imm(64.0f), s), Imm(6.0f))));
  W32(at + 12, 128);
}

}  // namespace

// The screen's draw routine: element groups, revealed text lines, list box and rows, panels.
void F_00247D38(lifted::Context& c) {
  Frame frame(c, 336);
  const u32 sp = frame.Sp();
  for (u32 i = 0; i < 7; ++i) W32(sp + 272 + 8 * i, c.fpr[20 + i]);
  const u32 w = R32(game::kSubmenuState);
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, 0x00247D88);
    CallArgs(c, 0x00247D90, game::kSpriteDrawer, {w + 0x1A30 + 128 * j});
  }
  if (R8(w + 0x19E5) != 0) {
    const u32 table = R32(game::kRevealTable);
    for (u32 k = 0; k < 8; ++k) {
      lifted::LoopHead(c, 0x00247DC0);
      if (R8(w + 0x19F4 + k) == 0) continue;
      const u32 entry = table + 48 * k, text = entry + 22;
      const u32 x_at = sp + 4 * k, width_at = sp + 32 + 4 * k;
      W32(width_at, 0);
      for (u32 p = text; R8(p) != 0; ++p) {
        lifted::LoopHead(c, 0x00247E30);
        W32(width_at, FloatAdd(R32(width_at), RevealAdvance(R8(p))));
      }
      const u32 column = static_cast<u32>(RS16(entry + 16)), row = static_cast<u32>(RS16(entry + 18));
      W32(x_at, FloatSub(FloatAdd(FloatFromInt((column << 4) | 8), Imm(104.0f)),
                         FloatMul(R32(width_at), Imm(0.5f))));
      const u32 n = R8(w + 0x19E6 + k);
      if (n >= 3) {
        const u32 y = FloatAdd(FloatAdd(FloatAdd(FloatFromInt(row << 4), Imm(56.0f)), Imm(16.0f)), Imm(4.0f));
        for (u32 i = 0; i < n / 3 && i < 32; ++i) {
          lifted::LoopHead(c, 0x00247F00);
          const u32 d = FloatFromInt(n - 3 * i);
          if (FloatValue(d) < 6.0f) {
            PutRevealColour(sp + 64, d);
            PutRevealColour(sp + 80, d);
          } else {
            StoreFourWords(sp + 64, 180, 112, 64, 128);
            u32 e = FloatSub(d, Imm(6.0f));
            if (FloatValue(e) > 6.0f) e = Imm(6.0f);
            PutRevealColour(sp + 80, FloatSub(Imm(6.0f), e));
          }
          CallArgs(c, 0x00248028, game::kStringLength, {text});
          const i32 length = V0(c);
          if (static_cast<i32>(i) <= length - 1) {
            const u32 depth = R32(game::kGlyphDepth);
            Set(c, kA0, text + i);
            Set(c, kA1, 1);
            Set(c, kA2, sp + 80);
            Set(c, kA3, 1);
            CallFloats(c, 0x00248094, game::kFont3Drawer, {R32(x_at), y, depth});
            Set(c, kA0, text + i);
            Set(c, kA1, 1);
            Set(c, kA2, sp + 64);
            Set(c, kA3, 0);
            CallFloats(c, 0x002480B4, game::kFont3Drawer, {R32(x_at), y, depth});
            W32(x_at, FloatAdd(R32(x_at), RevealAdvance(R8(text + i))));
          }
        }
      }
      if (static_cast<i32>(n + 1) % 3 == 1) {
        CallArgs(c, 0x00248168, game::kStringLength, {text});
        if (Lo(c, kV0) >= ((n / 3) & 0xFF)) PlaySound(c, 0x00248180, 1014);
      }
      const u32 counter = R8(w + 0x19E6 + k);
      if (counter <= 254) W8(w + 0x19E6 + k, counter + 1);
    }
  }
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, 0x002481D8);
    CallArgs(c, 0x002481E0, game::kSpriteDrawer, {w + 0x1C30 + 128 * j});
  }
  if (R8(w + 0x19E5) != 0) {
    for (u32 j = 0; j < 8; ++j) {
      lifted::LoopHead(c, 0x00248208);
      CallArgs(c, 0x00248210, game::kSpriteDrawer, {w + 0x1E30 + 128 * j});
    }
  }
  const u32 box = w + 0x2230;
  CallArgs(c, 0x00248228, game::kListBox, {box});
  Set(c, kA0, w + 0x2740);
  CallFloats(c, 0x00248264, game::kListText,
             {FloatAdd(R32(box + 16), Imm(8.0f)), FloatAdd(FloatAdd(R32(box + 20), R32(box + 64)), Imm(4.0f)),
              FloatFromInt(R32(box + 92))});
  if (R8(w + 0x19E2) != 0) {
    for (u32 j = 0; j < 3; ++j) {
      lifted::LoopHead(c, 0x00248280);
      const u32 panel = w + 0x22C0 + 384 * j;
      if (R8(panel + 0x5A) != 0) CallArgs(c, 0x00248294, game::kDrawPanel, {panel});
    }
  }
}

// The marker and panel icon pass.
void F_002482F0(lifted::Context& c) {
  Frame frame(c, 144);
  const u32 w = R32(game::kSubmenuState);
  CallArgs(c, 0x00248308, game::kMarkers, {w + 0x2230, w + 0x2740});
  if (R8(w + 0x19E2) == 0) return;
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, 0x00248328);
    const u32 panel = w + 0x22C0 + 384 * j;
    if (R8(panel + 0x5A) != 0) CallArgs(c, 0x0024833C, game::kDrawIcon, {panel});
  }
}

// The list's row handler: a0 = the row.
void F_00248360(lifted::Context& c) {
  const u32 row = Lo(c, kA0);
  Frame frame(c, 16);
  if (R8(R32(game::kSubmenuState) + 0x19E1) != 0) CallFrom(c, 0x0024837C, game::kStreamStop);
  if (row == 0) return;
  CallArgs(c, 0x00248390, game::kMarkerTest, {R32(game::kSubmenuState) + 0x2740});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, 0x002483A4, game::kStartTrack, {static_cast<u32>(RS8(R32(game::kSubmenuState) + 19)), row - 1});
  W8(R32(game::kSubmenuState) + 0x19E1, 1);
  Set(c, kV0, 1);
}

// The list's field-text handler: a0 = the field number, a1 = the buffer.
void F_002483C8(lifted::Context& c) {
  const u32 field = Lo(c, kA0);
  const i32 k = RS8(R32(game::kSubmenuState) + 19);
  const u32 entry = R32(game::kEntryTableWord441600) + static_cast<u32>(64 * k);
  if (field != 0 && field != 1) {
    Set(c, kV0, 1);
    return;
  }
  Set(c, kA0, R32(entry + (field == 0 ? 36 : 40)));
  Set(c, kA2, static_cast<u32>(k));
  lifted::TailCall(c, game::kNumberText);
}

// A value in decimal from the digit table: a0 = the value, a1 = the buffer; v0 = 0, or -1 for a
// negative value.
void F_00248410(lifted::Context& c) {
  i32 v = SLo(c, kA0);
  const u32 buffer = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  for (u32 i = 0; i < 10; ++i) W32(sp + 4 * i, R32(game::kDigitTable + 4 * i));
  u32 n = 0;
  i32 q = 1;
  if (v == 0) {
    n = 1;
  } else if (v > 0) {
    if (v >= 1000000000) lifted::UnknownCase(game::kNumberText, static_cast<u32>(v));
    i32 m = 1;
    do {
      lifted::LoopHead(c, 0x002484B0);
      m *= 10;
      ++n;
    } while (v >= m);
    q = m / 10;
  }
  W8(buffer + n, 0);
  if (n == 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  for (u32 at = buffer; at < buffer + n; ++at) {
    lifted::LoopHead(c, 0x00248500);
    const i32 d = v / q;
    v -= d * q;
    CallArgs(c, 0x0024852C, game::kCopyBytes, {at, R32(sp + 4 * static_cast<u32>(d)), 1});
    q /= 10;
  }
  Set(c, kV0, 0);
}

// ---- the assembly check ----

// v0 = the verdict of the assembly check on the current machine assembly: 0, or a message text.
void F_00248570(lifted::Context& c) {
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  const i32 k = RS8(game::kSlotByte);
  const u32 entry = game::kSlotParts + static_cast<u32>(60 * k);
  for (u32 i = 0; i < 15; ++i) {
    lifted::LoopHead(c, 0x002485A8);
    W32(sp + 4 * i, R32(entry + 4 * i));
  }
  const u32 parts = sp + 64;
  W32(parts + 0, 0x00412360);
  W32(parts + 4, 0x00412400);
  W32(parts + 8, 0x004124B0);
  W32(parts + 12, 0x00412570);
  W32(parts + 16, 0x00412640);
  W32(parts + 20, 0x004126D0);
  W32(parts + 24, 0x004127A0);
  W32(parts + 28, 0x00412830);
  W32(parts + 32, 0x004128C0);
  W32(parts + 36, 0x00412950);
  W32(parts + 40, 0x004129E0);
  W32(parts + 44, 0x00412A80);
  W32(parts + 48, 0x00412B20);
  W32(parts + 52, 0x00412BB0);
  W32(parts + 56, 0x00412C60);
  CallArgs(c, 0x00248640, game::kSilent, {sp, parts});
}

// ---- the menu 2D GIF packet writer and sender ----

// The sprite writer: a0 = where the data starts, a1 = the UV pair or 0, a2 = the colour, f12 x,
// f13 y, f14 width, f15 height, f16 depth; v0 = the address after the data.
void F_00248660(lifted::Context& c) {
  const u32 out = Lo(c, kA0), uv = Lo(c, kA1), colour = Lo(c, kA2);
  const u32 x = c.fpr[12], y = c.fpr[13], w = c.fpr[14], h = c.fpr[15], depth = c.fpr[16];
  u32 p;
  if (uv != 0) {
    StoreQuad(out, LoadQuad(uv));
    StoreQuad(out + 16, LoadQuad(colour));
    p = out + 32;
  } else {
    StoreQuad(out, LoadQuad(colour));
    p = out + 16;
  }
  const u32 x1 = FloatAdd(x, Imm(1728.0f));
  const u32 y1 = FloatAdd(FloatMul(y, Imm(0.5f)), Imm(1936.0f));
  PutPosition(c, p, x1, y1, depth);
  u32 q;
  if (uv != 0) {
    StoreQuad(p + 16, LoadQuad(uv + 16));
    StoreQuad(p + 32, LoadQuad(colour));
    q = p + 48;
  } else {
    StoreQuad(p + 16, LoadQuad(colour));
    q = p + 32;
  }
  const u32 x2 = FloatAdd(FloatAdd(x, Imm(1728.0f)), w);
  const u32 y2 = FloatAdd(FloatMul(FloatAdd(y, h), Imm(0.5f)), Imm(1936.0f));
  PutPosition(c, q, x2, y2, depth);
  Set(c, kV0, q + 16);
}

// The sender: a0 = the end of the packet in the current buffer.
void F_00248778(lifted::Context& c) {
  const u32 end = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 base = GifPacketStart();
  const i32 count = static_cast<i32>(end - base) >> 4;
  if (count <= 0) return;
  CallArgs(c, 0x002487A4, game::kGifSend, {base, static_cast<u32>(count)});
  W32(game::kBufferIndex, R32(game::kBufferIndex) == 0 ? 1 : 0);
}

// ---- the menu text renderer ----

namespace {

constexpr u32 kRenderLoop = 0x00248990, kRenderTwoByte = 0x00248CA0, kRenderSingle = 0x00248CC0,
              kRenderPage = 0x00248CCC, kRenderCell = 0x00248D24, kRenderClear = 0x00248D90,
              kRenderCopyFull = 0x00248DBC, kRenderUploadFull = 0x00248E10, kRenderCopyHalf = 0x00248E3C,
              kRenderUploadHalf = 0x00248E90, kRenderShift = 0x00248EB8, kRenderShift3 = 0x00248EEC,
              kRenderShift1 = 0x00248EFC, kRenderShift0 = 0x00248F0C, kRenderPacket = 0x00248F14,
              kRenderAdvance = 0x002490CC, kRenderAdvance9 = 0x00249110, kRenderAdvance11 = 0x00249120,
              kRenderAdvance12 = 0x00249130, kRenderBlank = 0x00249144, kRenderNext = 0x00249154,
              kRenderIconJoin = 0x00249158, kRenderExit = 0x00249174;
constexpr u64 kGlyphTex0 = 0x800790A621412D40ull, kIconTex0 = 0x8007918621412CB0ull;
constexpr u32 kClamp1 = 0x08;

bool RenderNamed(u32 a) {
  switch (a) {
    case game::kTextPicture:
    case kRenderLoop:
    case kRenderTwoByte:
    case kRenderSingle:
    case kRenderPage:
    case kRenderCell:
    case kRenderClear: case kRenderCopyFull: case kRenderUploadFull: case kRenderCopyHalf: case kRenderUploadHalf:
    case kRenderShift: case kRenderShift3: case kRenderShift1: case kRenderShift0: case kRenderPacket:
    case kRenderAdvance: case kRenderAdvance9: case kRenderAdvance11: case kRenderAdvance12: case kRenderBlank:
    case kRenderNext: case kRenderIconJoin: case kRenderExit:
      return true;
    default:
      return false;
  }
}

// The glyph and icon sprites: a0 the write address, a1 the corners, a2 the colour, 24 x 24 at
// (x, y); the address after the sprite.
u32 RenderSprite(Context& c, u32 site, u32 out, u32 corners, u32 colour, u32 x, u32 y, u32 depth) {
  Set(c, kA0, out);
  Set(c, kA1, corners);
  Set(c, kA2, colour);
  CallFloats(c, site, game::kSpriteWriter, {x, y, Imm(24.0f), Imm(24.0f), depth});
  return Lo(c, kV0);
}

}  // namespace

// a0 = the text, a1 = the step limit, a2 = the darkening level, a3 = the text colour; f12 and
// f13 the first line's left x and top, f14 the depth.
void F_002487C8(lifted::Context& c) {
  StretchEntry entry;
  entry.Charge(c, game::kTextPicture, kRenderLoop);
  const u32 kept_sp = Sp(c), kept_ra = Lo(c, kRa);
  const u32 sp = OpenFrame(c, 384);
  u32 cursor = Lo(c, kA0), left = c.fpr[12], pen = c.fpr[12], line = c.fpr[13];
  const u32 depth = c.fpr[14];
  const u32 alpha = R32(Lo(c, kA3) + 12), dark = Lo(c, kA2);
  StoreFourWords(sp + 32, 128, 128, 128, alpha);
  StoreFourWords(sp + 48, dark, dark, dark, alpha);
  StoreFourWords(sp + 64, 160, 160, 160, alpha);
  W32(sp + 144, Lo(c, kA1));
  W32(sp + 148, Lo(c, kA3));
  W32(sp + 152, 0);
  W64(sp + 128, R64(game::kGlyphBuffers));
  const u32 first = GifPacketStart();
  StoreFourWords(first, 0x8003, 0x10000000, 0xE, 0);
  StorePair(first + 16, 0x31001, kTest1);
  StorePair(first + 32, 0, kTex1);
  StorePair(first + 48, kGlyphTex0, kTex0);
  CallArgs(c, 0x002487D0, game::kSender, {first + 64});
  W32(sp + 0, 0);
  W32(sp + 4, 0);
  W32(sp + 16, 400);
  W32(sp + 20, 400);
  W8(sp + 82, 0);
  W8(sp + 98, 0);
  bool two = false;
  i32 glyph = 0;
  u32 page = 0, row = 0, column = 0, buffer = 0, slot = 0, shift = 0;
  u32 at = kRenderExit;
  if (R8(cursor) != 0) {
    const i32 n = RS32(sp + 144);
    W32(sp + 144, static_cast<u32>(n - 1));
    if (n > 0) at = kRenderLoop;
  }
  // A table word: the stretch it names, or a jump out of the routine.
  const auto jump = [&](u32 target) {
    if (entry.Jump(target, game::kTextPicture, game::kMeasure, RenderNamed, at)) {
      if (at == game::kTextPicture) lifted::UnknownCase(game::kTextPicture, target);
      return true;
    }
    Set(c, kFp, cursor);
    Set(c, kS6, two ? 1 : 0);
    c.fpr[23] = pen;
    c.fpr[24] = line;
    c.fpr[25] = depth;
    c.fpr[26] = left;
    lifted::TailCall(c, target);
    return false;
  };
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kMeasure, RenderNamed));
    switch (at) {
      case kRenderLoop: {
        u32 ch = R8(cursor);
        if (ch == 0x40 && R8(cursor + 1) == 0x2F) {
          pen = left;
          line = FloatAdd(line, Imm(24.0f));
          cursor += 2;
          at = kRenderNext;
          break;
        }
        if (ch == 0x40) {
          cursor += 1;
          const u32 code = R8(cursor);
          if (code >= 0x41 && code <= 0x44) {
            const u32 e = GifPacketStart();
            StoreFourWords(e, 6, 0x10000000, 0xE, 0);
            StorePair(e + 16, 0xFFFFFFFFull, kTexFlush);
            StorePair(e + 32, 0x31001, kTest1);
            StorePair(e + 48, 0x42, kAlpha1);
            StorePair(e + 64, 0x60, kTex1);
            StorePair(e + 80, kIconTex0, kTex0);
            StorePair(e + 96, 5, kClamp1);
            StoreFourWords(e + 112, 0x8002, 0x30AB4000, 0x513, 0);
            const u32 icon = game::kIconTable + 32 * (code - 0x41);
            const u32 x = pen;
            const u32 f = RenderSprite(c, 0x002487D8, e + 128, icon, sp + 64, x, line, depth);
            pen = FloatAdd(pen, Imm(24.0f));
            StoreFourWords(f, 1, 0x10000000, 0xE, 0);
            StorePair(f + 16, 0x48, kAlpha1);
            StoreFourWords(f + 32, 0x8002, 0x30AB4000, 0x513, 0);
            const u32 g = RenderSprite(c, 0x002487E0, f + 48, icon, sp + 64, x, line, depth);
            StoreFourWords(g, 0x8003, 0x10000000, 0xE, 0);
            StorePair(g + 16, 0, kTex1);
            StorePair(g + 32, kGlyphTex0, kTex0);
            StorePair(g + 48, 0, kClamp1);
            CallArgs(c, 0x002487E8, game::kSender, {g + 64});
            cursor += 1;
            Set(c, kV0, static_cast<u32>(RS8(cursor)));
            at = kRenderIconJoin;
            break;
          }
          if (code == 0) {
            at = kRenderExit;
            break;
          }
          ch = code;
        }
        if (ch == 0x20) {
          at = kRenderBlank;
          break;
        }
        const u32 b1 = R8(cursor), b2 = R8(cursor + 1);
        W8(sp + 80, b1);
        W8(sp + 81, b2);
        two = ((b1 + 0x80) & 0xFF) < 33 || b1 >= 0xE0;
        if (!two) W8(sp + 81, 0);
        at = two ? kRenderTwoByte : kRenderSingle;
        break;
      }
      case kRenderTwoByte:
        CallArgs(c, 0x002487F0, game::kToEucJp, {sp + 80, sp + 96});
        CallArgs(c, 0x002487F8, game::kJapanese, {sp + 96, sp + 112});
        at = kRenderPage;
        break;
      case kRenderSingle:
        CallArgs(c, 0x00248800, game::kByteGlyphs, {sp + 80, sp + 112});
        at = kRenderPage;
        break;
      case kRenderPage:
        glyph = RS32(sp + 112);
        CallArgs(c, 0x00248808, game::kPackEntry,
                 {R32(game::kPackWord), two ? static_cast<u32>(9 + glyph / 100) : 13u});
        page = Lo(c, kV0);
        at = kRenderCell;
        break;
      case kRenderCell:
        if (two) {
          row = static_cast<u32>((glyph % 100) / 10);
          column = static_cast<u32>(glyph % 10);
        } else {
          row = static_cast<u32>(glyph / 21);
          column = static_cast<u32>(glyph % 21);
        }
        at = kRenderClear;
        break;
      case kRenderClear:
        slot = R32(sp + 152);
        buffer = R32(sp + 128 + 4 * slot);
        CallArgs(c, 0x00248810, game::kZeroFill, {buffer, 128});
        at = two ? kRenderCopyFull : kRenderCopyHalf;
        break;
      case kRenderCopyFull:
      case kRenderCopyHalf: {
        const bool full = at == kRenderCopyFull;
        u32 source = page + 32 + 3072 * row + (full ? 12 : 6) * column;
        for (u32 l = 0; l < 24; ++l) {
          if (l != 0) lifted::LoopHead(c, at);
          CallArgs(c, full ? 0x00248818 : 0x00248820, full ? game::kCopyWords : game::kCopyBytes,
                   {buffer + 16 * l, source, full ? 3u : 6u});
          source += 128;
        }
        at = full ? kRenderUploadFull : kRenderUploadHalf;
        break;
      }
      case kRenderUploadFull:
      case kRenderUploadHalf:
        CallArgs(c, at == kRenderUploadFull ? 0x00248828 : 0x00248830, game::kMemoryToGs,
                 {buffer, 0x2D40, 0, 0, 32, 32, 20});
        W32(sp + 152, slot == 0 ? 1 : 0);
        at = kRenderShift;
        break;
      case kRenderShift: {
        if (two) {
          at = kRenderPacket;
          break;
        }
        const u32 k = R8(sp + 80) - 0x49;
        if (k < 44) {
          if (!jump(R32(game::kShiftTable + 4 * k))) return;
        } else {
          at = kRenderShift0;
        }
        break;
      }
      case kRenderShift3:
      case kRenderShift1:
      case kRenderShift0:
        shift = at == kRenderShift3 ? Imm(3.0f) : at == kRenderShift1 ? Imm(1.0f) : 0;
        pen = FloatSub(pen, shift);
        at = kRenderPacket;
        break;
      case kRenderPacket: {
        const u32 e = GifPacketStart();
        StoreFourWords(e, 0x8001, 0x10004000, 0xE, 0);
        StorePair(e + 16, 0xFFFFFFFFull, kTexFlush);
        StoreFourWords(e + 32, 0x8001, 0x10000000, 0xE, 0);
        StorePair(e + 48, 0x42, kAlpha1);
        StoreFourWords(e + 64, 0x8002, 0x30AB4000, 0x513, 0);
        u32 w = RenderSprite(c, 0x00248838, e + 80, sp, sp + 32, FloatAdd(pen, Imm(1.0f)), FloatAdd(line, Imm(1.0f)),
                             depth);
        const u32 colour = R32(sp + 148);
        const u32 r = R32(colour), g = R32(colour + 4), b = R32(colour + 8);
        if (!(r == g && g == b)) {
          StoreFourWords(w, 0x8002, 0x30AB4000, 0x513, 0);
          w = RenderSprite(c, 0x00248840, w + 16, sp, sp + 48, pen, line, depth);
        }
        StoreFourWords(w, 1, 0x10000000, 0xE, 0);
        StorePair(w + 16, 0x48, kAlpha1);
        StoreFourWords(w + 32, 0x8002, 0x30AB4000, 0x513, 0);
        const u32 end = RenderSprite(c, 0x00248848, w + 48, sp, colour, pen, line, depth);
        CallArgs(c, 0x00248850, game::kSender, {end});
        at = kRenderAdvance;
        break;
      }
      case kRenderAdvance: {
        if (two) {
          pen = FloatAdd(pen, Imm(24.0f));
          cursor += 2;
          at = R8(sp + 81) == 0 ? kRenderExit : kRenderNext;
          break;
        }
        const i32 k = static_cast<i32>(static_cast<i8>(R8(cursor) - 0x49));
        if (k >= 0 && k < 44) {
          if (!jump(R32(game::kAdvanceTable + 4 * static_cast<u32>(k)))) return;
        } else {
          at = kRenderAdvance12;
        }
        break;
      }
      case kRenderAdvance9:
      case kRenderAdvance11:
      case kRenderAdvance12:
      case kRenderBlank:
        pen = FloatAdd(pen, at == kRenderAdvance9 ? Imm(9.0f) : at == kRenderAdvance11 ? Imm(11.0f) : Imm(12.0f));
        cursor += 1;
        at = kRenderNext;
        break;
      case kRenderNext:
        Set(c, kV0, static_cast<u32>(RS8(cursor)));
        at = kRenderIconJoin;
        break;
      case kRenderIconJoin: {
        at = kRenderExit;
        if (Lo(c, kV0) == 0) break;
        const i32 n = RS32(sp + 144);
        W32(sp + 144, static_cast<u32>(n - 1));
        if (n > 0) {
          Set(c, kA0, R8(cursor));
          at = kRenderLoop;
        }
        break;
      }
      default:  // kRenderExit
        Set(c, kSp, kept_sp);
        Set(c, kRa, kept_ra);
        return;
    }
  }
}

// ---- the menu text measurement ----

namespace {

bool MeasureNamed(u32 a) {
  return a == game::kMeasure || a == game::kMeasureEmpty || a == game::kMeasureNarrow || a == game::kMeasureMiddle ||
         a == game::kMeasureWide;
}

// A Shift-JIS lead byte.
bool LeadByte(u32 b) { return ((b + 0x80) & 0xFF) < 33 || b >= 0xE0; }

}  // namespace

// a0 = the text, a1 = where the widest line's width goes, a2 = where the height goes.
void F_002491C0(lifted::Context& c) {
  StretchEntry entry;
  u32 cursor = 0, lines = 0, current = 0, widest = 0;
  const auto keep = [&] {
    Set(c, kA3, cursor);
    Set(c, kT0, lines);
    c.fpr[1] = current;
    c.fpr[2] = widest;
  };
  const auto line_end = [&] {
    if (FloatAbove(current, widest)) widest = FloatMove(current);
  };
  u32 at = game::kMeasure;
  bool pass = false;  // a further pass of the scan loop, from its loop head
  for (;;) {
    if (pass) {
      lifted::LoopHead(c, game::kMeasure);
    } else {
      entry.Charge(c, at, NextNamed(at, game::kSmallText, MeasureNamed));
      if (at == game::kMeasure) {
        cursor = Lo(c, kA0);
        widest = current = 0;
        lines = 0;
        if (R8(cursor) == 0) break;
      } else if (at == game::kMeasureEmpty) {
        at = game::kMeasureNarrow;  // the empty step runs on into the 6.0 case
        continue;
      } else {
        const u32 width = at == game::kMeasureNarrow ? Imm(6.0f) : at == game::kMeasureMiddle ? Imm(10.0f) : Imm(12.0f);
        current = FloatAdd(current, width);
        cursor += 1;
        if (R8(cursor) == 0) break;
        pass = true;
        continue;
      }
    }
    pass = true;
    u32 ch = R8(cursor);
    if (ch == 0x40) {
      cursor += 1;
      const u32 next = R8(cursor);
      if (next == 0x2F) {
        lines += 1;
        line_end();
        current = 0;
        cursor += 1;
        if (R8(cursor) == 0) break;
        continue;
      }
      if (next >= 0x41 && next <= 0x44) {
        current = FloatAdd(current, Imm(24.0f));
        cursor += 1;
        if (R8(cursor) == 0) break;
        continue;
      }
      if (next == 0) break;
      ch = next;
    }
    if (LeadByte(ch)) {
      current = FloatAdd(current, Imm(24.0f));
      cursor += R8(cursor + 1) == 0 ? 1 : 2;
    } else if (ch == 0x20) {
      current = FloatAdd(current, Imm(12.0f));
      cursor += 1;
    } else if (ch >= 0x49 && ch <= 0x74) {
      const u32 target = R32(game::kWidthTable + 4 * (ch - 0x49));
      keep();
      if (!entry.Jump(target, game::kMeasure, game::kSmallText, MeasureNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
      pass = false;
      continue;
    } else {
      at = game::kMeasureWide;
      pass = false;
      continue;
    }
    if (R8(cursor) == 0) break;
  }
  line_end();
  lines += 1;
  const u32 height = FloatMul(FloatFromInt(lines), Imm(24.0f));
  W32(Lo(c, kA1), widest);
  W32(Lo(c, kA2), height);
  Set(c, kV0, 0);
  Set(c, kV1, 0);
  keep();
  c.fpr[0] = height;
  c.fpr[1] = Imm(24.0f);
}

// ---- menu fonts 1 and 2 ----

// Menu font 1 from the left edge x.
void F_00249378(lifted::Context& c) { DrawFont(c, kFont1, {0x00249490, 0x0024960C, 0x00249618, 0x00440134}); }

// Menu font 1 centred on x.
void F_00249698(lifted::Context& c) {
  u32 sum = 0;
  MeasureFont(c, kFont1, [&](u32 advance) { sum = FloatAdd(sum, advance); });
  c.fpr[12] = FloatSub(c.fpr[12], FloatMul(sum, Imm(0.5f)));
  lifted::TailCall(c, game::kSmallText);
}

// Menu font 1 ending at x.
void F_002497E8(lifted::Context& c) {
  u32 x = c.fpr[12];
  MeasureFont(c, kFont1, [&](u32 advance) { x = FloatSub(x, advance); });
  c.fpr[12] = x;
  lifted::TailCall(c, game::kSmallText);
}

// Menu font 2 from the left edge x.
void F_00249920(lifted::Context& c) { DrawFont(c, kFont2, {0x00249A1C, 0x00249BB4, 0x00249BC0, 0x00440138}); }

// Menu font 2 ending at x.
void F_00249C40(lifted::Context& c) {
  u32 x = c.fpr[12];
  MeasureFont(c, kFont2, [&](u32 advance) { x = FloatSub(x, advance); });
  c.fpr[12] = x;
  lifted::TailCall(c, game::kTitleText);
}

// ---- the third glyph set ----

// a0 text, a1 count, a2 colour, a3 shadow flag, f12 x, f13 y, f14 depth.
void F_00249D78(lifted::Context& c) {
  const u32 colour = Lo(c, kA2);
  u32 text = Lo(c, kA0);
  const i32 count = SLo(c, kA1);
  const u32 y = c.fpr[13], depth = c.fpr[14];
  u32 pen = c.fpr[12];
  Frame frame(c, 272);
  const u32 sp = frame.Sp();
  W32(sp + 240, c.fpr[20]);
  W32(sp + 248, c.fpr[21]);
  W32(sp + 256, c.fpr[22]);
  W32(sp + 48, 210);
  W32(sp + 52, 210);
  W32(sp + 56, 210);
  W32(sp + 60, R32(colour + 12));
  StoreQuad(sp + 32, LoadQuad(sp + 48));
  W32(sp + 64, Lo(c, kA3));
  const u32 base = GifPacketStart();
  StoreFourWords(base, 0x8003, 0x10000000, 0xE, 0);
  StorePair(base + 16, 0x31001, kTest1);
  StorePair(base + 32, 0, kTex1);
  StorePair(base + 48, kFontTex0, kTex0);
  CallArgs(c, 0x00249E80, game::kSender, {base + 64});
  i32 code = RS8(text);
  Set(c, kV1, static_cast<u32>(code) & 0xFF);
  if (code == 0 || count <= 0) {
    Set(c, kV0, code == 0 ? 0 : static_cast<u32>(count));
    return;
  }
  // One sprite part at e: its blending, its tag, its sprite; the address after it.
  const auto part = [&](u32 e, u32 alpha, u32 site, u32 part_colour, u32 x, u32 part_y, u32 record) {
    StoreFourWords(e, 1, 0x10000000, 0xE, 0);
    StorePair(e + 16, alpha, kAlpha1);
    StoreFourWords(e + 32, 0x8002, 0x30AB4000, 0x513, 0);
    Set(c, kA0, e + 48);
    Set(c, kA1, sp);
    Set(c, kA2, part_colour);
    CallFloats(c, site, game::kSpriteWriter,
               {x, part_y, FloatFromInt(R8(record + 3)), FloatFromInt(R8(record + 4)), depth});
    return Lo(c, kV0);
  };
  i32 remaining = count;
  for (;;) {
    lifted::LoopHead(c, 0x00249EB8);
    u32 advance = 0;
    if (code == 0x20) {
      advance = FloatMul(FloatFromInt(R8(game::kMenuFont3Glyphs + 3) + 1), Imm(0.5f));
    } else if (const u32 record = FindGlyph(c, game::kMenuFont3Glyphs, 0x00249F18, code); record != 0) {
      PutUvPair(sp, record);
      u32 e = GifPacketStart();
      if (R32(sp + 64) != 0) {
        e = part(e, 0x42, 0x0024A050, sp + 32, FloatAdd(pen, Imm(1.0f)), FloatAdd(y, Imm(1.0f)), record);
      }
      const u32 end = part(e, 0x48, 0x0024A148, colour, pen, y, record);
      CallArgs(c, 0x0024A150, game::kSender, {end});
      advance = FloatFromInt(R8(record + 3));
    }
    pen = FloatAdd(pen, advance);
    ++text;
    code = RS8(text);
    Set(c, kV1, static_cast<u32>(code) & 0xFF);
    if (code == 0) break;
    if (--remaining <= 0) break;
  }
  Set(c, kV0, 0);
}

// ---- the synchronous picture transfers ----

namespace {

// The rectangle's arguments (a1 base, a2 x, a3 y, t0 width, t1 height, t2 format) handed to a
// GS library set-up routine as signed 16-bit values, with the buffer width from the full width.
void FillRecord(Context& c, u32 site, u32 fill, u32 record) {
  const auto s16 = [](u32 v) { return static_cast<u32>(static_cast<i32>(static_cast<i16>(v))); };
  const i32 width = SLo(c, kT0);
  const i32 columns = width / 64 + (width % 64 != 0 ? 1 : 0);
  CallArgs(c, site, fill,
           {record, s16(Lo(c, kA1)), s16(static_cast<u32>(columns)), s16(Lo(c, kT2)), s16(Lo(c, kA2)),
            s16(Lo(c, kA3)), s16(Lo(c, kT0)), s16(Lo(c, kT1))});
}

}  // namespace

// The upload: a0 = the pixels, a1 base, a2 x, a3 y, t0 width, t1 height, t2 format; v0 = 0.
void F_0024A1C0(lifted::Context& c) {
  const u32 pixels = Lo(c, kA0);
  Frame frame(c, 16);
  FillRecord(c, 0x0024A258, game::kFillUpload, kLoadRecord | kUncached);
  CallArgs(c, 0x0024A260, game::kFlushCache, {0});
  CallArgs(c, 0x0024A26C, game::kRunLoadImage, {kLoadRecord, pixels});
  WaitChannelIdle(c, kD2Chcr, 0x0024A280);
  Set(c, kV0, 0);
  Set(c, kV1, kD2Chcr);
}

// The read-back: a0 = the buffer, the rectangle as for the upload; v0 = the data's size in bytes.
void F_0024A2B0(lifted::Context& c) {
  const u32 buffer = Lo(c, kA0);
  const u32 pixels = Lo(c, kT0) * Lo(c, kT1), format = Lo(c, kT2);
  Frame frame(c, 16);
  FillRecord(c, 0x0024A354, game::kFillStore, kStoreRecord | kUncached);
  CallArgs(c, 0x0024A35C, game::kFlushCache, {0});
  CallArgs(c, 0x0024A368, game::kDownload, {kStoreRecord, buffer});
  WaitChannelIdle(c, kD2Chcr, 0x0024A378);
  u32 size;
  if (format == 0) {
    size = pixels * 4;
  } else if (format == 19) {
    size = pixels;
  } else if (format == 20) {
    size = static_cast<u32>(static_cast<i32>(pixels) / 2);
  } else {
    lifted::UnknownCase(game::kGsToMemory, format);
  }
  Set(c, kV0, size);
  Set(c, kV1, kD2Chcr);
}

// ---- Shift-JIS to EUC-JP ----

// a0 = the lead and trail byte, a1 = the destination; v0 = 1 when written, 0 when rejected.
void F_0024A3F0(lifted::Context& c) {
  const u32 src = Lo(c, kA0), dst = Lo(c, kA1);
  const u32 t = R8(src + 1), l = R8(src);
  u32 row = 0, cell = 0;
  if (l != 0) {
    row = l < 0xA0 ? 2 * l - 0xE1 : 2 * l - 0x161;
    if (t < 0x9F) {
      cell = t < 0x80 ? t - 0x1F : t - 0x20;
    } else {
      cell = t - 0x7E;
      row = row + 1;
    }
    row &= 0xFF;
    cell &= 0xFF;
  }
  if (l != 0 && row != 0) {
    const u32 low = cell & 0x7F;
    if (low < 0x20 || low > 0x7E || row < 0x20 || row > 0x7E) {
      Set(c, kV0, 0);
      return;
    }
    W8(dst + 1, low | 0x80);
    W8(dst, row | 0x80);
    Set(c, kV0, 1);
    return;
  }
  const u32 b = l == 0 ? t : cell;
  if (b < 0x80) {
    W8(dst, b);
  } else {
    W8(dst + 1, b);
    W8(dst, 0x8E);
  }
  Set(c, kV0, 1);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00247D38, F_00247D38, nullptr, 1464},
    {0x002482F0, F_002482F0, nullptr, 112},
    {0x00248360, F_00248360, nullptr, 104},
    {0x002483C8, F_002483C8, nullptr, 72},
    {0x00248410, F_00248410, nullptr, 352},
    {0x00248570, F_00248570, nullptr, 240},
    {0x00248660, F_00248660, nullptr, 280},
    {0x00248778, F_00248778, nullptr, 80},
    {0x002487C8, F_002487C8, nullptr, 2552},
    {0x002491C0, F_002491C0, nullptr, 440},
    {0x00249378, F_00249378, nullptr, 800},
    {0x00249698, F_00249698, nullptr, 336},
    {0x002497E8, F_002497E8, nullptr, 312},
    {0x00249920, F_00249920, nullptr, 800},
    {0x00249C40, F_00249C40, nullptr, 312},
    {0x00249D78, F_00249D78, nullptr, 1096},
    {0x0024A1C0, F_0024A1C0, nullptr, 240},
    {0x0024A2B0, F_0024A2B0, nullptr, 320},
    {0x0024A3F0, F_0024A3F0, nullptr, 224},
};
// clang-format on
