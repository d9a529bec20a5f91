// The parameter text formatters of the second parameter list (guest 0x20fa68-0x213207): each
// writes one line of a side's record (categories 0 to 14) into the line buffer for the list's
// draw routine, as a name, a number or the absent-value text.
//
// How these functions are written:
//  - The 21 formatters that select their line through a jump table of their own are in the
//    per-instruction form, one scheme for all: the entry, the bodies, the shared tails whose
//    addresses are known, the return of v0 = 1 past the table and the common exit (where given) cut
//    each into stretches, charged on every arrival, one unit an instruction at its own address. A
//    body charges its own stretch, then the shared tails it runs through, then the exit; where no
//    tail or exit is known, a body charges its own stretch alone and an index past the table the
//    entry's stretch alone. A table word inside the routine enters the stretch that holds it there,
//    charged from that instruction on, and runs the stretch's step: a body (the jump's delay slot,
//    where named, runs on into the first body); a shared tail, whose call takes the line buffer and
//    what the bodies leave in a register as the jump left it (a1, the text address of a copy; a2,
//    the value of a print), then gives v0 = 1 through the exit (a tail that first sets a0 does so,
//    the absent-value tail and the two tails that form the format from gp form theirs, and the
//    key-13 lookup of categories 10 and 11's variant 1 takes bit 0 of the byte +156 unshifted); the
//    return past the table, v0 = 1; the exit, v0 as it is; the entry, which opens another frame and
//    jumps through the same word again, for ever. Every stretch has its step, so no word reaches
//    the default of a body switch or a body the six-line test refuses: those end in a check of
//    the translation (lifted::Unreachable), not in a stop. A word outside the routine is a jump
//    there with the frame and the saved registers given back first.
//  - A shared tail whose address is known is also the site of its call; a call several bodies share
//    has one site.
//  - Frames are 16 bytes with ra at the base, except the categories 0 (64 bytes) and 1 (48
//    bytes), ra at the base, and category 9's variants 2 to 4 (48 bytes: s0 at +0, s1 at +16, ra
//    at +32, with a1 in t0, the record in s0 and the buffer in s1 as the game's code keeps
//    them). Elsewhere the registers a formatter keeps for its bodies live in host locals;
//    categories 0 and 1 leave their record + 128 in a2 as the game's code does.
//  - The absent-value bodies that the tables of categories 10, 11 and 12 leave out (16 words for
//    17 bodies) are reached as the tails of the others, and run when a table names them.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// A formatter of the per-instruction form: its code [start, end), its jump table of words
// entries, the return of v0 = 1 past the table and the common exit (0: not named), which
// addresses are its bodies and its shared tails.
struct Formatter {
  u32 start, end, table, words, past, exit;
  bool (*is_body)(u32);
  u32 tails[8];  // 0 after the last
};

bool IsNamed(const Formatter& f, u32 t) {
  if (t == f.start || (f.past != 0 && t == f.past) || (f.exit != 0 && t == f.exit) || f.is_body(t)) return true;
  for (u32 tail : f.tails) {
    if (tail != 0 && tail == t) return true;
  }
  return false;
}

// Charges the stretch that starts at the named address at.
void Charge(Context& c, const Formatter& f, u32 at) {
  const u32 to = NextNamed(at, f.end, [&f](u32 t) { return IsNamed(f, t); });
  lifted::ChargeStretch(c, at, (to - at) / 4);
}

// A formatter's frame: its size and the slots of ra, s0 and s1 (kNoSlot: not kept there).
constexpr u32 kNoSlot = 0xFFFFFFFF;
struct FrameSlots {
  u32 bytes = 16, ra = 0, s0 = kNoSlot, s1 = kNoSlot;
};

// Runs a formatter: the entry with its frame, the bound test and the table jump, the step of the
// stretch the word leads to (a body or a shared tail, which gives v0), and the common exit;
// entry_moves makes the entry's own register moves once the frame holds the saved registers. A
// word inside a stretch enters it there, charged from that instruction on: the entry's stretch
// runs the entry again (another frame, the same word again), the past-the-table return gives v0 =
// 1, the exit leaves with v0 as it is, and body(at) runs any other stretch from its start.
template <typename Body, typename Entry>
void RunFormatter(Context& c, const Formatter& f, Body body, FrameSlots frame, Entry entry_moves) {
  const auto named = [&f](u32 t) { return IsNamed(f, t); };
  StretchEntry entry;
  u32 sp = 0;
  auto give_back = [&] {
    if (frame.s0 != kNoSlot) c.gpr[kS0] = R64(sp + frame.s0);
    if (frame.s1 != kNoSlot) c.gpr[kS1] = R64(sp + frame.s1);
    c.gpr[kRa] = R64(sp + frame.ra);
    CloseFrame(c, frame.bytes);
  };
  u32 at = f.start;
  u32 v0 = 1;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, f.end, named));
    if (at == f.start) {
      sp = OpenFrame(c, frame.bytes);
      if (frame.s0 != kNoSlot) W64(sp + frame.s0, c.gpr[kS0]);
      if (frame.s1 != kNoSlot) W64(sp + frame.s1, c.gpr[kS1]);
      W64(sp + frame.ra, c.gpr[kRa]);
      entry_moves();
      if (c.gpr[kA0] >= f.words) {
        if (f.past == 0) break;
        at = f.past;
        continue;
      }
      const u32 target = R32(f.table + 4 * Lo(c, kA0));
      if (!entry.Jump(target, f.start, f.end, named, at)) {
        give_back();
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    if (at == f.exit) {
      give_back();
      return;
    }
    if (at != f.past) v0 = body(at);
    break;
  }
  if (f.exit != 0) Charge(c, f, f.exit);
  give_back();
  Set(c, kV0, v0);
}

template <typename Body>
void RunFormatter(Context& c, const Formatter& f, Body body, FrameSlots frame = {}) {
  RunFormatter(c, f, body, frame, [] {});
}

// The number line from the call at site.
u32 Number(Context& c, u32 site, u32 buffer, u32 value) {
  CallArgs(c, site, game::kSprintf, {buffer, game::kRowNumberFormat, value});
  return 1;
}

// A copy tail entered from the table, the call at site: the line buffer and the text address
// the bodies leave in a1, a1 being as the jump left it.
u32 CopyTail(Context& c, u32 site, u32 buffer) {
  CallArgs(c, site, game::kStringCopy, {buffer, Lo(c, kA1)});
  return 1;
}

// A print tail entered from the table, the call at site: the line buffer, the format and the
// value the bodies leave in a2, a2 being as the jump left it.
u32 PrintTail(Context& c, u32 site, u32 buffer, u32 format = game::kRowNumberFormat) {
  CallArgs(c, site, game::kSprintf, {buffer, format, Lo(c, kA2)});
  return 1;
}

// The absent-value line from the call at site.
u32 AbsentLine(Context& c, u32 site, u32 buffer) {
  CallArgs(c, site, game::kSprintf, {buffer, game::kZeroFormat, game::kZeroText});
  return 1;
}

// x / 4 truncated toward zero, as the guest forms it: 3 added to a negative x, then an
// arithmetic shift right by 2.
u32 Quarter(u32 x) {
  const i32 v = static_cast<i32>(x);
  return static_cast<u32>((v < 0 ? v + 3 : v) >> 2);
}

// Bit n of the byte at a.
u32 Bit(u32 a, u32 n) { return (R8(a) >> n) & 1; }

// The part record of index i: (signed word at 0x440754) + 128 i.
u32 Part(u32 i) { return R32(game::kPartDataWord) + 128 * i; }

// Whether the part record p is there with bit 4 of its flags set.
bool PartFlag(u32 p) { return p != 0 && (R16(p + 24) & 0x10) != 0; }

// The object float of part record p from the call at site, truncated.
u32 ObjectValue(Context& c, u32 site, u32 p) {
  CallArgs(c, site, game::kObjectFloat, {p});
  return IntFromFloat(c.fpr[0]);
}

// The index the name lookup of key gives, from the call at site.
u32 FindName(Context& c, u32 site, u32 key) {
  CallArgs(c, site, game::kFindName, {key});
  return Lo(c, kV0);
}

// The name line of record index, copied from the call at site.
u32 Name(Context& c, u32 site, u32 buffer, u32 index) {
  CallArgs(c, site, game::kStringCopy, {buffer, game::kNameTexts + 44 * index});
  return 1;
}

// The quotient line: dividend (384120 in the category-13 formatters) / u16 at r +130, a signed
// 32-bit division, the guest's trap at trap on a zero divisor.
u32 Quotient(Context& c, u32 trap, u32 site, u32 buffer, u32 r, i32 dividend = 0x0005DC78) {
  const u32 divisor = R16(r + 130);
  if (divisor == 0) lifted::Trap(trap);
  return Number(c, site, buffer, static_cast<u32>(dividend / static_cast<i32>(divisor)));
}

constexpr u32 kCategory3 = 0x00421DC0;
constexpr u32 kCategory4 = 0x00421F60, kCategory6 = 0x00422220, kCategory7 = 0x00422340;
constexpr u32 kCategory8 = 0x00422460, kCategory9 = 0x00422580, kCategory12 = 0x00422920;

}  // namespace

// Category 13, any variant byte but 2.
void F_0020FA68(lifted::Context& c) {
  static constexpr Formatter f{0x0020FA68, 0x0020FC88, 0x00435E30, 11, 0x0020FC70, 0x0020FC74, [](u32 t) {
                                 switch (t) {
                                   case 0x0020FAA4: case 0x0020FACC: case 0x0020FAF8: case 0x0020FB04:
                                   case 0x0020FB20: case 0x0020FB50: case 0x0020FB80: case 0x0020FBB0:
                                   case 0x0020FBE0: case 0x0020FC20: case 0x0020FC68: return true;
                                   default: return false;
                                 }
                               }, {0x0020FAE8, 0x0020FB10}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 r = game::kCategory13 + 176 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x0020FAA4:
      case 0x0020FACC: {
        const u32 index = body == 0x0020FAA4 ? FindName(c, 0x0020FA70, 9) + static_cast<u32>(RS8(record + 40))
                                             : FindName(c, 0x0020FA78, 7) + 15;
        Charge(c, f, 0x0020FAE8);
        return Name(c, 0x0020FAE8, buffer, index);
      }
      case 0x0020FAF8:
      case 0x0020FB04: {
        const u32 value = R16(record + (body == 0x0020FAF8 ? 114 : 116));
        Charge(c, f, 0x0020FB10);
        return Number(c, 0x0020FB10, buffer, value);
      }
      case 0x0020FB20: return Number(c, 0x0020FA80, buffer, R16(r + 130));
      case 0x0020FB50: return Number(c, 0x0020FA88, buffer, R16(r + 138));
      case 0x0020FB80: return Number(c, 0x0020FA90, buffer, R16(r + 140));
      case 0x0020FBB0: return Number(c, 0x0020FA98, buffer, R16(r + 132));
      case 0x0020FBE0: {
        const u32 n = IntFromFloat(R32(r + 172));
        return Number(c, 0x0020FAA0, buffer, (n << 4) - n);
      }
      case 0x0020FC20: return Quotient(c, 0x0020FC50, 0x0020FAA8, buffer, r);
      case 0x0020FC68: return 0;
      case 0x0020FAE8: return CopyTail(c, 0x0020FAE8, buffer);
      case 0x0020FB10: return PrintTail(c, 0x0020FB10, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 13 with the variant byte 2.
void F_0020FC88(lifted::Context& c) {
  static constexpr Formatter f{0x0020FC88, 0x0020FEC0, 0x00435E60, 11, 0x0020FEA4, 0x0020FEA8, [](u32 t) {
                                 switch (t) {
                                   case 0x0020FCC4: case 0x0020FCEC: case 0x0020FD18: case 0x0020FD24:
                                   case 0x0020FD40: case 0x0020FD70: case 0x0020FDA0: case 0x0020FDD0:
                                   case 0x0020FE00: case 0x0020FE54: case 0x0020FE9C: return true;
                                   default: return false;
                                 }
                               }, {0x0020FD08, 0x0020FD30}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 r = game::kCategory13 + 176 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x0020FCC4:
      case 0x0020FCEC: {
        const u32 index = body == 0x0020FCC4 ? FindName(c, 0x0020FC90, 9) + static_cast<u32>(RS8(record + 40))
                                             : FindName(c, 0x0020FC98, 7) + 16;
        Charge(c, f, 0x0020FD08);
        return Name(c, 0x0020FD08, buffer, index);
      }
      case 0x0020FD18:
      case 0x0020FD24: {
        const u32 value = R16(record + (body == 0x0020FD18 ? 114 : 116));
        Charge(c, f, 0x0020FD30);
        return Number(c, 0x0020FD30, buffer, value);
      }
      case 0x0020FD40: return Number(c, 0x0020FCA0, buffer, R16(r + 130));
      case 0x0020FD70: return Number(c, 0x0020FCA8, buffer, R16(r + 132));
      case 0x0020FDA0: return Number(c, 0x0020FCB0, buffer, R16(r + 160));
      case 0x0020FDD0: return Number(c, 0x0020FCB8, buffer, R16(r + 162));
      case 0x0020FE00: {
        const u32 sum = static_cast<u32>(RS16(r + 168) + RS16(r + 166));
        Set(c, lifted::kAt, 0x3F000000);
        c.fpr[1] = 0x3F000000;
        c.fpr[0] = FloatMul(FloatFromInt(sum), c.fpr[1]);
        return Number(c, 0x0020FCC0, buffer, IntFromFloat(c.fpr[0]));
      }
      case 0x0020FE54: return Quotient(c, 0x0020FE84, 0x0020FCC8, buffer, r);
      case 0x0020FE9C: return 0;
      case 0x0020FD08: return CopyTail(c, 0x0020FD08, buffer);
      case 0x0020FD30: return PrintTail(c, 0x0020FD30, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 12.
void F_0020FEC0(lifted::Context& c) {
  static constexpr Formatter f{0x0020FEC0, 0x00210338, 0x00435E90, 16, 0, 0x00210320, [](u32 t) {
                                 switch (t) {
                                   case 0x0020FF00: case 0x0020FF04: case 0x0020FF2C: case 0x0020FF68:
                                   case 0x0020FF74: case 0x0020FF80: case 0x0020FFC8: case 0x00210008:
                                   case 0x00210048: case 0x002100D0: case 0x00210124: case 0x00210164:
                                   case 0x002101B0: case 0x002101F0: case 0x0021026C: case 0x002102AC:
                                   case 0x002102F4: case 0x00210314: return true;
                                   default: return false;
                                 }
                               }, {0x002100BC, 0x002100C0, 0x00210110, 0x0021019C, 0x002102F8}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 s = kCategory12 + 144 * Lo(c, kA1);
  // The part record, its table's base read through gp.
  auto part = [&] { return R32(Lo(c, kGp) - 19740) + (R16(s + 132) << 7); };
  // The copy tail: the key-15 and key-16 bodies enter it at 0x2100BC, the others at 0x2100C0.
  auto name = [&](u32 index, bool from_start) {
    if (from_start) Charge(c, f, 0x002100BC);
    Charge(c, f, 0x002100C0);
    return Name(c, 0x002100C0, buffer, index);
  };
  auto number_110 = [&](u32 value) {
    Charge(c, f, 0x00210110);
    return Number(c, 0x00210110, buffer, value);
  };
  auto number_19c = [&](u32 value) {
    Charge(c, f, 0x0021019C);
    CallArgs(c, 0x0021019C, game::kSprintf, {buffer, Lo(c, kGp) - 18296, value});
    return 1u;
  };
  // The absent-value body 0x2102F4; the branches of three others enter it at 0x2102F8.
  auto absent = [&] {
    Charge(c, f, 0x002102F8);
    return AbsentLine(c, 0x0020FF28, buffer);
  };
  RunFormatter(c, f, [&](u32 body) -> u32 {
    if (body == 0x0020FF00) {
      // The jump's empty delay slot runs on into the first body.
      Charge(c, f, 0x0020FF04);
      body = 0x0020FF04;
    }
    switch (body) {
      case 0x0020FF04: return name(FindName(c, 0x0020FEC8, 9) + static_cast<u32>(RS8(record + 40)), false);
      case 0x0020FF2C: return name(FindName(c, 0x0020FED0, 7) + R16(s + 130), false);
      case 0x0020FF68: return number_19c(R16(record + 114));
      case 0x0020FF74: return number_110(R16(record + 116));
      case 0x0020FF80: {
        const u32 offset = R8(part() + 8);
        return name(FindName(c, 0x0020FED8, 15) + offset, true);
      }
      case 0x0020FFC8: return Number(c, 0x0020FEE0, buffer, R16(part() + 26));
      case 0x00210008: return Number(c, 0x0020FEE8, buffer, R16(part() + 4));
      case 0x00210048: {
        const u32 offset = PartFlag(part()) ? 0 : 1;
        return name(FindName(c, 0x0020FEF0, 16) + offset, true);
      }
      case 0x002100D0: {
        const u32 p = part();
        if (PartFlag(p)) return number_110(R16(p + 6));
        return absent();
      }
      case 0x00210124: return Number(c, 0x0020FEF8, buffer, R16(part() + 28));
      case 0x00210164: {
        CallArgs(c, 0x0020FF00, game::kObjectFloat, {part()});
        return number_19c(IntFromFloat(c.fpr[0]));
      }
      case 0x002101B0: return Number(c, 0x0020FF08, buffer, R8(part() + 10));
      case 0x002101F0: {
        const u32 p = part();
        if (PartFlag(p)) return absent();
        return Number(c, 0x0020FF10, buffer, R16(p + 6));
      }
      case 0x0021026C: return Number(c, 0x0020FF18, buffer, R8(part() + 16));
      case 0x002102AC: {
        const u32 v = R8(part() + 17);
        if (v != 0) return Number(c, 0x0020FF20, buffer, v);
        return absent();
      }
      case 0x002102F4: return absent();
      case 0x00210314: return 0;
      case 0x002100BC:
        // The copy tail's first instruction: a0 = the line buffer, then the copy.
        Set(c, kA0, buffer);
        Charge(c, f, 0x002100C0);
        return CopyTail(c, 0x002100C0, buffer);
      case 0x002100C0: return CopyTail(c, 0x002100C0, buffer);
      case 0x00210110: return PrintTail(c, 0x00210110, buffer);
      case 0x0021019C: return PrintTail(c, 0x0021019C, buffer, Lo(c, kGp) - 18296);
      case 0x002102F8: return AbsentLine(c, 0x0020FF28, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Categories 10 and 11 with the variant byte 1 (t0 = the category's table).
void F_00210338(lifted::Context& c) {
  static constexpr Formatter f{0x00210338, 0x00210518, 0x00435ED0, 10, 0, 0x002104F8, [](u32 t) {
                                 switch (t) {
                                   case 0x00210384: case 0x002103AC: case 0x002103E0: case 0x002103EC:
                                   case 0x00210408: case 0x00210424: case 0x00210440: case 0x00210470:
                                   case 0x002104A4: case 0x002104EC: return true;
                                   default: return false;
                                 }
                               }, {0x002103F8, 0x002104BC, 0x002104DC}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 r = Lo(c, kT0) + 160 * Lo(c, kA1);
  auto name = [&](u32 index) {
    Charge(c, f, 0x002104DC);
    return Name(c, 0x002104DC, buffer, index);
  };
  // The key-13 names by bit n of the byte +156, read before the lookup.
  auto flag_name = [&](u32 n) {
    const u32 flag = (R8(r + 156) >> n) & 1;
    Charge(c, f, 0x002104BC);
    return name(FindName(c, 0x002104BC, 13) + flag);
  };
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00210384: return name(FindName(c, 0x00210340, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x002103AC: return name(FindName(c, 0x00210348, 7) + R16(r + 130));
      case 0x002103E0:
      case 0x002103EC: {
        const u32 value = R16(record + (body == 0x002103E0 ? 114 : 116));
        Charge(c, f, 0x002103F8);
        return Number(c, 0x002103F8, buffer, value);
      }
      case 0x00210408: return flag_name(4);
      case 0x00210424: return flag_name(2);
      case 0x00210440: return Number(c, 0x00210350, buffer, IntFromFloat(R32(r + 144)));
      case 0x00210470: return name(FindName(c, 0x00210358, 14) + R8(r + 157));
      case 0x002104A4: return flag_name(3);
      case 0x002104EC: return 0;
      case 0x002103F8: return PrintTail(c, 0x002103F8, buffer);
      // The key-13 lookup without a body's shift: bit 0 of the byte +156.
      case 0x002104BC: return name(FindName(c, 0x002104BC, 13) + (R8(r + 156) & 1));
      case 0x002104DC: return CopyTail(c, 0x002104DC, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Categories 10 and 11 with the variant byte 0 (t0 = the category's table).
void F_00210518(lifted::Context& c) {
  static constexpr Formatter f{0x00210518, 0x00210938, 0x00435F00, 16, 0, 0x00210918, [](u32 t) {
                                 switch (t) {
                                   case 0x00210560: case 0x00210564: case 0x0021058C: case 0x002105C0:
                                   case 0x002105CC: case 0x002105D8: case 0x00210618: case 0x00210650:
                                   case 0x00210688: case 0x00210708: case 0x00210754: case 0x0021078C:
                                   case 0x002107D0: case 0x00210808: case 0x00210874: case 0x002108AC:
                                   case 0x002108EC: case 0x0021090C: return true;
                                   default: return false;
                                 }
                               }, {0x002106F4, 0x002106F8, 0x00210740, 0x002107BC}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 s = Lo(c, kT0) + 160 * Lo(c, kA1);
  // The part record, its table's base read through gp.
  auto part = [&] { return R32(Lo(c, kGp) - 19740) + (R16(s + 132) << 7); };
  // The copy tail: the key-15 and key-16 bodies enter it at 0x2106F4, the others at 0x2106F8.
  auto name = [&](u32 index, bool from_start) {
    if (from_start) Charge(c, f, 0x002106F4);
    Charge(c, f, 0x002106F8);
    return Name(c, 0x002106F8, buffer, index);
  };
  auto number_740 = [&](u32 value) {
    Charge(c, f, 0x00210740);
    return Number(c, 0x00210740, buffer, value);
  };
  auto number_7bc = [&](u32 value) {
    Charge(c, f, 0x002107BC);
    CallArgs(c, 0x002107BC, game::kSprintf, {buffer, Lo(c, kGp) - 18296, value});
    return 1u;
  };
  // The absent-value body 0x2108EC, also the tail of three others.
  auto absent = [&](bool as_tail) {
    if (as_tail) Charge(c, f, 0x002108EC);
    return AbsentLine(c, 0x00210580, buffer);
  };
  RunFormatter(c, f, [&](u32 body) -> u32 {
    if (body == 0x00210560) {
      // The jump's empty delay slot runs on into the first body.
      Charge(c, f, 0x00210564);
      body = 0x00210564;
    }
    switch (body) {
      case 0x00210564: return name(FindName(c, 0x00210520, 9) + static_cast<u32>(RS8(record + 40)), false);
      case 0x0021058C: return name(FindName(c, 0x00210528, 7) + R16(s + 130), false);
      case 0x002105C0: return number_7bc(R16(record + 114));
      case 0x002105CC: return number_740(R16(record + 116));
      case 0x002105D8: {
        const u32 offset = R8(part() + 8);
        return name(FindName(c, 0x00210530, 15) + offset, true);
      }
      case 0x00210618: return Number(c, 0x00210538, buffer, R16(part() + 26));
      case 0x00210650: return Number(c, 0x00210540, buffer, R16(part() + 4));
      case 0x00210688: {
        const u32 offset = PartFlag(part()) ? 0 : 1;
        return name(FindName(c, 0x00210548, 16) + offset, true);
      }
      case 0x00210708: {
        const u32 p = part();
        if (PartFlag(p)) return number_740(R16(p + 6));
        return absent(true);
      }
      case 0x00210754: return Number(c, 0x00210550, buffer, R16(part() + 28));
      case 0x0021078C: {
        CallArgs(c, 0x00210558, game::kObjectFloat, {part()});
        return number_7bc(IntFromFloat(c.fpr[0]));
      }
      case 0x002107D0: return Number(c, 0x00210560, buffer, R8(part() + 10));
      case 0x00210808: {
        const u32 p = part();
        if (PartFlag(p)) return absent(true);
        return Number(c, 0x00210568, buffer, R16(p + 6));
      }
      case 0x00210874: return Number(c, 0x00210570, buffer, R8(part() + 16));
      case 0x002108AC: {
        const u32 v = R8(part() + 17);
        if (v != 0) return Number(c, 0x00210578, buffer, v);
        return absent(true);
      }
      case 0x002108EC: return absent(false);
      case 0x0021090C: return 0;
      case 0x002106F4:
        // The copy tail's first instruction: a0 = the line buffer, then the copy.
        Set(c, kA0, buffer);
        Charge(c, f, 0x002106F8);
        return CopyTail(c, 0x002106F8, buffer);
      case 0x002106F8: return CopyTail(c, 0x002106F8, buffer);
      case 0x00210740: return PrintTail(c, 0x00210740, buffer);
      case 0x002107BC: return PrintTail(c, 0x002107BC, buffer, Lo(c, kGp) - 18296);
      default: lifted::Unreachable(f.start, body);
    }
  });
}

namespace {

// The two formatters of categories 10 and 11 with six lines: the names of keys 9 and 7, u16 +114
// and +116 of the category record, the fifth line fifth(), and the end body.
struct SixLines {
  u32 name9, name7, number114, number116, fifth, end;
  u32 copy, print;
};

bool IsSixLinesBody(const SixLines& b, u32 body) {
  return body == b.name9 || body == b.name7 || body == b.number114 || body == b.number116 || body == b.fifth ||
         body == b.end;
}

// The body of one of the six lines (body one of b's).
template <typename Fifth>
u32 SixLine(Context& c, const Formatter& f, const SixLines& b, u32 body, u32 record, u32 buffer, u32 r, Fifth fifth) {
  if (body == b.name9 || body == b.name7) {
    const u32 index = body == b.name9 ? FindName(c, f.start + 8, 9) + static_cast<u32>(RS8(record + 40))
                                      : FindName(c, f.start + 16, 7) + R16(r + 130);
    Charge(c, f, b.copy);
    return Name(c, b.copy, buffer, index);
  }
  if (body == b.number114 || body == b.number116) {
    const u32 value = R16(record + (body == b.number114 ? 114 : 116));
    Charge(c, f, b.print);
    return Number(c, b.print, buffer, value);
  }
  if (body == b.fifth) return Number(c, f.start + 24, buffer, fifth(r));
  return 0;
}

}  // namespace

// Categories 10 and 11 with the variant byte 3 or 4 (t0 = the category's table).
void F_00210938(lifted::Context& c) {
  static constexpr Formatter f{0x00210938, 0x00210A68, 0x00435F40, 6, 0, 0x00210A48, [](u32 t) {
                                 switch (t) {
                                   case 0x00210984: case 0x002109AC: case 0x002109EC: case 0x002109F8:
                                   case 0x00210A14: case 0x00210A3C: return true;
                                   default: return false;
                                 }
                               }, {0x002109DC, 0x00210A04}};
  static constexpr SixLines b{0x00210984, 0x002109AC, 0x002109EC, 0x002109F8, 0x00210A14, 0x00210A3C,
                              0x002109DC, 0x00210A04};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3), r = Lo(c, kT0) + 160 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    if (body == b.copy) return CopyTail(c, b.copy, buffer);
    if (body == b.print) return PrintTail(c, b.print, buffer);
    if (!IsSixLinesBody(b, body)) lifted::Unreachable(f.start, body);
    return SixLine(c, f, b, body, record, buffer, r, [](u32 side_record) {
      return static_cast<u32>(RS16(side_record + 134));
    });
  });
}

// Categories 10 and 11 with the variant byte 2 (t0 = the category's table).
void F_00210A68(lifted::Context& c) {
  static constexpr Formatter f{0x00210A68, 0x00210B88, 0x00435F60, 6, 0, 0x00210B6C, [](u32 t) {
                                 switch (t) {
                                   case 0x00210AB4: case 0x00210ADC: case 0x00210B1C: case 0x00210B28:
                                   case 0x00210B44: case 0x00210B60: return true;
                                   default: return false;
                                 }
                               }, {0x00210B0C, 0x00210B34}};
  static constexpr SixLines b{0x00210AB4, 0x00210ADC, 0x00210B1C, 0x00210B28, 0x00210B44, 0x00210B60,
                              0x00210B0C, 0x00210B34};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3), r = Lo(c, kT0) + 160 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    if (body == b.copy) return CopyTail(c, b.copy, buffer);
    if (body == b.print) return PrintTail(c, b.print, buffer);
    if (!IsSixLinesBody(b, body)) lifted::Unreachable(f.start, body);
    return SixLine(c, f, b, body, record, buffer, r, [](u32) { return 999u; });
  });
}

// Category 9 with the variant byte 0 or 1.
void F_00210B88(lifted::Context& c) {
  static constexpr Formatter f{0x00210B88, 0x00210CE8, 0x00435F80, 7, 0, 0x00210CD0, [](u32 t) {
                                 switch (t) {
                                   case 0x00210BC4: case 0x00210BEC: case 0x00210C3C: case 0x00210C48:
                                   case 0x00210C64: case 0x00210C94: case 0x00210CC4: return true;
                                   default: return false;
                                 }
                               }, {0x00210C2C, 0x00210C54}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 t = kCategory9 + 144 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00210BC4:
      case 0x00210BEC: {
        u32 index = 0;
        if (body == 0x00210BC4) {
          index = FindName(c, 0x00210B90, 9) + static_cast<u32>(RS8(record + 40));
        } else {
          const u32 flag = R8(t + 128) != 0 ? 1 : 0;
          index = FindName(c, 0x00210B98, 7) + 39 + flag;
        }
        Charge(c, f, 0x00210C2C);
        return Name(c, 0x00210C2C, buffer, index);
      }
      case 0x00210C3C:
      case 0x00210C48: {
        const u32 value = R16(record + (body == 0x00210C3C ? 114 : 116));
        Charge(c, f, 0x00210C54);
        return Number(c, 0x00210C54, buffer, value);
      }
      case 0x00210C64: return Number(c, 0x00210BA0, buffer, R16(t + 130));
      case 0x00210C94: return Number(c, 0x00210BA8, buffer, R16(t + 132));
      case 0x00210CC4: return 0;
      case 0x00210C2C: return CopyTail(c, 0x00210C2C, buffer);
      case 0x00210C54: return PrintTail(c, 0x00210C54, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 9 with the variant byte 3 or 4.
void F_00210CE8(lifted::Context& c) {
  static constexpr Formatter f{0x00210CE8, 0x002110B0, 0x00435FA0, 14, 0, 0x00211098, [](u32 t) {
                                 switch (t) {
                                   case 0x00210D28: case 0x00210D50: case 0x00210D94: case 0x00210DA0:
                                   case 0x00210DAC: case 0x00210DEC: case 0x00210E74: case 0x00210EC8:
                                   case 0x00210F08: case 0x00210F38: case 0x00210F68: case 0x00210FE4:
                                   case 0x00211024: case 0x0021108C: return true;
                                   default: return false;
                                 }
                               }, {0x00210E60, 0x00210E64, 0x00210EB4, 0x0021106C}};
  const u32 side = Lo(c, kA1), record = Lo(c, kA2), buffer = Lo(c, kA3);
  constexpr u32 kCopy = 0x00210E64, kShared = 0x00210EB4, kAbsent = 0x0021106C;
  auto r = [&] { return kCategory9 + 144 * Lo(c, kT0); };
  auto part = [&] { return Part(R16(r() + 136)); };
  auto name = [&](u32 index, bool sets_buffer) {
    if (sets_buffer) Charge(c, f, 0x00210E60);
    Charge(c, f, kCopy);
    return Name(c, kCopy, buffer, index);
  };
  auto shared_number = [&](u32 value) {
    Charge(c, f, kShared);
    return Number(c, kShared, buffer, value);
  };
  auto absent = [&] {
    Charge(c, f, kAbsent);
    return AbsentLine(c, kAbsent, buffer);
  };
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00210D28: return name(FindName(c, 0x00210CF0, 9) + static_cast<u32>(RS8(record + 40)), false);
      case 0x00210D50: {
        const u32 flag = (R8(r() + 128) ^ 3) != 0 ? 1 : 0;
        Set(c, kS0, flag);
        return name(FindName(c, 0x00210CF8, 7) + 42 + flag, true);
      }
      case 0x00210D94: return shared_number(R16(record + 114));
      case 0x00210DA0: return shared_number(R16(record + 116));
      case 0x00210DAC: return Number(c, 0x00210D00, buffer, R16(part() + 4));
      case 0x00210DEC: {
        const u32 flag = PartFlag(part()) ? 1 : 0;
        Set(c, kS0, flag);
        return name(FindName(c, 0x00210D08, 16) + (flag ^ 1), true);
      }
      case 0x00210E74: {
        const u32 p = part();
        if (PartFlag(p)) return shared_number(R16(p + 6));
        return absent();
      }
      case 0x00210EC8: return Number(c, 0x00210D10, buffer, R16(part() + 28));
      case 0x00210F08: return Number(c, 0x00210D18, buffer, static_cast<u32>(RS16(r() + 142)));
      case 0x00210F38: return Number(c, 0x00210D20, buffer, R8(r() + 138));
      case 0x00210F68: {
        const u32 p = part();
        if (PartFlag(p)) return absent();
        return Number(c, 0x00210D28, buffer, R16(p + 6));
      }
      case 0x00210FE4: return Number(c, 0x00210D30, buffer, R8(part() + 16));
      case 0x00211024: {
        const u32 v = R8(part() + 17);
        Set(c, kS0, v);
        if (v != 0) return Number(c, 0x00210D38, buffer, v);
        return absent();
      }
      case 0x0021108C: return 0;
      case 0x00210E60:
        // The copy tail's first instruction: a0 = the line buffer, then the copy.
        Set(c, kA0, buffer);
        Charge(c, f, kCopy);
        return CopyTail(c, kCopy, buffer);
      case kCopy: return CopyTail(c, kCopy, buffer);
      case kShared: return PrintTail(c, kShared, buffer);
      case kAbsent: return AbsentLine(c, kAbsent, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  }, {48, 32, 0, 16}, [&] {
    Set(c, kT0, side);
    Set(c, kS0, record);
    Set(c, kS1, buffer);
  });
}

// Category 9 with the variant byte 2.
void F_002110B0(lifted::Context& c) {
  static constexpr Formatter f{0x002110B0, 0x002114A8, 0x00435FE0, 15, 0, 0x00211490, [](u32 t) {
                                 switch (t) {
                                   case 0x002110F0: case 0x00211118: case 0x00211134: case 0x00211140:
                                   case 0x0021114C: case 0x0021118C: case 0x002111CC: case 0x00211254:
                                   case 0x00211298: case 0x002112D8: case 0x00211324: case 0x002113A0:
                                   case 0x002113E0: case 0x00211420: case 0x00211484: return true;
                                   default: return false;
                                 }
                               }, {0x00211240, 0x00211244, 0x00211450, 0x00211464}};
  const u32 side = Lo(c, kA1), record = Lo(c, kA2), buffer = Lo(c, kA3);
  constexpr u32 kCopy = 0x00211244, kShared = 0x00211450, kAbsent = 0x00211464;
  auto part = [&] { return Part(R16(kCategory9 + 144 * Lo(c, kT0) + 136)); };
  auto name = [&](u32 index, bool sets_buffer) {
    if (sets_buffer) Charge(c, f, 0x00211240);
    Charge(c, f, kCopy);
    return Name(c, kCopy, buffer, index);
  };
  auto shared_number = [&](u32 value) {
    Charge(c, f, kShared);
    return Number(c, kShared, buffer, value);
  };
  auto absent = [&] {
    Charge(c, f, kAbsent);
    return AbsentLine(c, kAbsent, buffer);
  };
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x002110F0: return name(FindName(c, 0x002110B8, 9) + static_cast<u32>(RS8(record + 40)), false);
      case 0x00211118: return name(FindName(c, 0x002110C0, 7) + 41, true);
      case 0x00211134: return shared_number(R16(record + 114));
      case 0x00211140: return shared_number(R16(record + 116));
      case 0x0021114C: return Number(c, 0x002110C8, buffer, R16(part() + 26));
      case 0x0021118C: return Number(c, 0x002110D0, buffer, R16(part() + 4));
      case 0x002111CC: {
        const u32 offset = PartFlag(part()) ? 0 : 1;
        return name(FindName(c, 0x002110D8, 16) + offset, true);
      }
      case 0x00211254: {
        const u32 p = part();
        if (PartFlag(p)) return shared_number(R16(p + 6));
        return absent();
      }
      case 0x00211298: return Number(c, 0x002110E0, buffer, R16(part() + 28));
      case 0x002112D8: {
        const u32 p = part();
        Set(c, kS0, game::kRowNumberFormat);
        CallArgs(c, 0x002110E8, game::kObjectFloat, {p});
        c.fpr[1] = IntFromFloat(c.fpr[0]);
        return Number(c, 0x002110F0, buffer, c.fpr[1]);
      }
      case 0x00211324: {
        const u32 p = part();
        if (PartFlag(p)) return absent();
        return Number(c, 0x002110F8, buffer, R16(p + 6));
      }
      case 0x002113A0: return Number(c, 0x00211100, buffer, R8(part() + 12));
      case 0x002113E0: return Number(c, 0x00211108, buffer, R8(part() + 16));
      case 0x00211420: {
        const u32 v = R8(part() + 17);
        if (v != 0) return shared_number(v);
        return absent();
      }
      case 0x00211484: return 0;
      case 0x00211240:
        // The copy tail's first instruction: a0 = the line buffer, then the copy.
        Set(c, kA0, buffer);
        Charge(c, f, kCopy);
        return CopyTail(c, kCopy, buffer);
      case kCopy: return CopyTail(c, kCopy, buffer);
      case kShared: return PrintTail(c, kShared, buffer);
      case kAbsent: return AbsentLine(c, kAbsent, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  }, {48, 32, 0, 16}, [&] {
    Set(c, kT0, side);
    Set(c, kS0, record);
    Set(c, kS1, buffer);
  });
}

// Category 8.
void F_002114A8(lifted::Context& c) {
  static constexpr Formatter f{0x002114A8, 0x00211918, 0x00436020, 16, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x002114EC: case 0x00211514: case 0x00211550: case 0x0021155C:
                                   case 0x00211568: case 0x002115B0: case 0x002115E8: case 0x00211628:
                                   case 0x002116B0: case 0x00211704: case 0x00211744: case 0x00211790:
                                   case 0x002117D0: case 0x0021184C: case 0x0021188C: case 0x002118F4: return true;
                                   default: return false;
                                 }
                               }, {}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 t = kCategory8 + 144 * Lo(c, kA1);
  auto part = [&] { return Part(R16(t + 132)); };
  // The print that bodies 0x211550 and 0x211744 share forms the number format from gp.
  auto shared_number = [&](u32 value) {
    CallArgs(c, 0x002114D0, game::kSprintf, {buffer, Lo(c, kGp) - 18296, value});
    return 1u;
  };
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x002114EC:
        return Name(c, 0x002114B8, buffer, FindName(c, 0x002114B0, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x00211514: return Name(c, 0x002114C8, buffer, FindName(c, 0x002114C0, 7) + R16(t + 130));
      case 0x00211550: return shared_number(R16(record + 114));
      case 0x0021155C: return Number(c, 0x002114D8, buffer, R16(record + 116));
      case 0x00211568: return Name(c, 0x002114E8, buffer, FindName(c, 0x002114E0, 15) + R8(part() + 8));
      case 0x002115B0: {
        const u32 v = R16(part() + 26);
        if (v != 0) return Number(c, 0x002114F0, buffer, v);
        return AbsentLine(c, 0x002114F8, buffer);
      }
      case 0x002115E8: return Number(c, 0x00211500, buffer, R16(part() + 4));
      case 0x00211628: {
        const u32 offset = PartFlag(part()) ? 0 : 1;
        return Name(c, 0x00211510, buffer, FindName(c, 0x00211508, 16) + offset);
      }
      case 0x002116B0: {
        const u32 p = part();
        if (PartFlag(p)) return Number(c, 0x00211518, buffer, R16(p + 6));
        return AbsentLine(c, 0x00211520, buffer);
      }
      case 0x00211704: return Number(c, 0x00211528, buffer, R16(part() + 28));
      case 0x00211744: return shared_number(ObjectValue(c, 0x00211530, part()));
      case 0x00211790: return Number(c, 0x00211538, buffer, R8(part() + 10));
      case 0x002117D0: {
        const u32 p = part();
        if (PartFlag(p)) return AbsentLine(c, 0x00211540, buffer);
        return Number(c, 0x00211548, buffer, R16(p + 6));
      }
      case 0x0021184C: return Number(c, 0x00211550, buffer, R8(part() + 16));
      case 0x0021188C: {
        const u32 v = R8(part() + 17);
        if (v != 0) return Number(c, 0x00211558, buffer, v);
        return AbsentLine(c, 0x00211560, buffer);
      }
      case 0x002118F4: return 0;
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 7.
void F_00211918(lifted::Context& c) {
  static constexpr Formatter f{0x00211918, 0x00211A30, 0x00436060, 6, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00211954: case 0x00211988: case 0x00211994: case 0x002119B0:
                                   case 0x002119E0: case 0x00211A10: return true;
                                   default: return false;
                                 }
                               }, {}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 t = kCategory7 + 144 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00211954:
        return Name(c, 0x00211928, buffer, FindName(c, 0x00211920, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x00211988: return Number(c, 0x00211930, buffer, R16(record + 114));
      case 0x00211994: return Number(c, 0x00211930, buffer, R16(record + 116));
      case 0x002119B0: return Number(c, 0x00211938, buffer, R16(t + 128));
      case 0x002119E0: return Number(c, 0x00211940, buffer, R16(t + 130));
      case 0x00211A10: return 0;
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 6.
void F_00211A30(lifted::Context& c) {
  static constexpr Formatter f{0x00211A30, 0x00211BA0, 0x00436080, 7, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00211A6C: case 0x00211AA0: case 0x00211ABC: case 0x00211AEC:
                                   case 0x00211B1C: case 0x00211B4C: case 0x00211B7C: return true;
                                   default: return false;
                                 }
                               }, {}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 t = kCategory6 + 144 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00211A6C:
        return Name(c, 0x00211A40, buffer, FindName(c, 0x00211A38, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x00211AA0: return Number(c, 0x00211A48, buffer, R16(record + 114));
      case 0x00211ABC: return Number(c, 0x00211A50, buffer, R16(t + 128));
      case 0x00211AEC: return Number(c, 0x00211A58, buffer, R16(t + 130));
      case 0x00211B1C: return Number(c, 0x00211A60, buffer, R16(t + 132));
      case 0x00211B4C: return Number(c, 0x00211A68, buffer, R16(t + 134));
      case 0x00211B7C: return 0;
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 5.
void F_00211BA0(lifted::Context& c) {
  static constexpr Formatter f{0x00211BA0, 0x00211EE8, 0x004360A0, 12, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00211BE4: case 0x00211C0C: case 0x00211C18: case 0x00211C34:
                                   case 0x00211C64: case 0x00211CC0: case 0x00211D18: case 0x00211D60:
                                   case 0x00211DC8: case 0x00211E60: case 0x00211E90: case 0x00211EC0: return true;
                                   default: return false;
                                 }
                               }, {0x00211C20, 0x00211D50}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 t = game::kCategory5 + 208 * Lo(c, kA1);
  // The s16 at +offset of the four groups, summed in 32 bits.
  auto group_sum = [&](u32 offset) {
    u32 sum = 0;
    for (u32 k = 0; k < 4; ++k) sum += static_cast<u32>(RS16(t + 144 + 16 * k + offset));
    return sum;
  };
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00211BE4:
      case 0x00211D18: {
        const u32 index = body == 0x00211BE4 ? FindName(c, 0x00211BA8, 9) + static_cast<u32>(RS8(record + 40))
                                             : FindName(c, 0x00211BC8, 17) + R8(t + 128);
        Charge(c, f, 0x00211D50);
        return Name(c, 0x00211D50, buffer, index);
      }
      case 0x00211C0C:
      case 0x00211C18: {
        const u32 value = R16(record + (body == 0x00211C0C ? 114 : 116));
        Charge(c, f, 0x00211C20);
        return Number(c, 0x00211C20, buffer, value);
      }
      case 0x00211C34: return Number(c, 0x00211BB0, buffer, R8(t + 130));
      case 0x00211C64: return Number(c, 0x00211BB8, buffer, Quarter(group_sum(12)));
      case 0x00211CC0: {
        const u32 text = R8(t + 129) != 0 ? 0x00440D10 : 0x00440D18;
        CallArgs(c, 0x00211BC0, game::kSprintf, {buffer, game::kZeroFormat, text});
        return 1;
      }
      case 0x00211D60: {
        Set(c, lifted::kAt, 0x3E800000);
        c.fpr[4] = 0x3E800000;
        u32 sum = R32(t + 144);
        for (u32 k = 1; k < 4; ++k) sum = FloatAdd(sum, R32(t + 144 + 16 * k));
        c.fpr[0] = FloatMul(sum, c.fpr[4]);
        return Number(c, 0x00211BD0, buffer, IntFromFloat(c.fpr[0]));
      }
      case 0x00211DC8: {
        const u32 a = Quarter(group_sum(4)), b = Quarter(group_sum(6));
        return Number(c, 0x00211BD8, buffer, 10 * a + 4 * b);
      }
      case 0x00211E60: return Number(c, 0x00211BE0, buffer, R8(t + 132));
      case 0x00211E90: return Number(c, 0x00211BE8, buffer, R8(t + 131));
      case 0x00211EC0: return 0;
      case 0x00211C20: return PrintTail(c, 0x00211C20, buffer);
      case 0x00211D50: return CopyTail(c, 0x00211D50, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 4.
void F_00211EE8(lifted::Context& c) {
  static constexpr Formatter f{0x00211EE8, 0x00212048, 0x004360D0, 7, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00211F24: case 0x00211F58: case 0x00211F64: case 0x00211F80:
                                   case 0x00211FB0: case 0x00211FE0: case 0x00212028: return true;
                                   default: return false;
                                 }
                               }, {0x00211F6C}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 t = kCategory4 + 144 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00211F24:
        return Name(c, 0x00211EF8, buffer, FindName(c, 0x00211EF0, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x00211F58:
      case 0x00211F64: {
        const u32 value = R16(record + (body == 0x00211F58 ? 114 : 116));
        Charge(c, f, 0x00211F6C);
        return Number(c, 0x00211F6C, buffer, value);
      }
      case 0x00211F80: return Number(c, 0x00211F00, buffer, R16(t + 128));
      case 0x00211FB0: return Number(c, 0x00211F08, buffer, R16(t + 130));
      case 0x00211FE0: return Quotient(c, 0x00212010, 0x00211F10, buffer, t, 0x003A9CB0);
      case 0x00212028: return 0;
      case 0x00211F6C: return PrintTail(c, 0x00211F6C, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 3.
void F_00212048(lifted::Context& c) {
  static constexpr Formatter f{0x00212048, 0x002122E0, 0x004360F0, 16, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00212090: case 0x002120B8: case 0x002120C4: case 0x002120D0:
                                   case 0x002120DC: case 0x002120E8: case 0x002120F4: case 0x00212124:
                                   case 0x00212154: case 0x00212184: case 0x002121B4: case 0x002121E8:
                                   case 0x00212218: case 0x0021226C: case 0x0021229C: case 0x002122B8: return true;
                                   default: return false;
                                 }
                               }, {0x0021225C, 0x002122A4}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 t = kCategory3 + 208 * Lo(c, kA1);
  auto shared_number = [&](u32 value) {
    Charge(c, f, 0x002122A4);
    return Number(c, 0x002122A4, buffer, value);
  };
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00212090: {
        const u32 index = FindName(c, 0x00212050, 9) + static_cast<u32>(RS8(record + 40));
        Charge(c, f, 0x0021225C);
        return Name(c, 0x0021225C, buffer, index);
      }
      case 0x002120B8: return shared_number(R16(record + 114));
      case 0x002120C4: return shared_number(R16(record + 116));
      case 0x002120D0: return shared_number(R16(record + 128));
      case 0x002120DC: return shared_number(R16(record + 130));
      case 0x002120E8: return shared_number(R16(record + 132));
      case 0x002120F4: return Number(c, 0x00212058, buffer, R16(t + 138));
      case 0x00212124: return Number(c, 0x00212060, buffer, R16(t + 140));
      case 0x00212154: return Number(c, 0x00212068, buffer, R16(t + 144));
      case 0x00212184: return Number(c, 0x00212070, buffer, R16(t + 146));
      case 0x002121B4: return Number(c, 0x00212078, buffer, R16(t + 158) << 2);
      case 0x002121E8: return Number(c, 0x00212080, buffer, R16(t + 150));
      case 0x00212218: {
        const u32 flag = R8(t + 136) - 3 < 2 ? 1 : 0;
        const u32 index = FindName(c, 0x00212088, 13) + (flag ^ 1);
        Charge(c, f, 0x0021225C);
        return Name(c, 0x0021225C, buffer, index);
      }
      case 0x0021226C: return Number(c, 0x00212090, buffer, R16(t + 142));
      case 0x0021229C: return shared_number(R16(record + 134));
      case 0x002122B8: return 0;
      case 0x0021225C: return CopyTail(c, 0x0021225C, buffer);
      case 0x002122A4: return PrintTail(c, 0x002122A4, buffer);
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 0.
void F_002122E0(lifted::Context& c) {
  static constexpr Formatter f{0x002122E0, 0x00212710, 0x00436130, 21, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00212328: case 0x00212338: case 0x00212344: case 0x00212350:
                                   case 0x0021235C: case 0x00212368: case 0x00212374: case 0x002123B4:
                                   case 0x002123F8: case 0x00212428: case 0x00212458: case 0x00212488:
                                   case 0x002124E8: case 0x0021252C: case 0x00212570: case 0x002125A0:
                                   case 0x002125E0: case 0x00212628: case 0x00212680: case 0x002126CC:
                                   case 0x002126E8: return true;
                                   default: return false;
                                 }
                               }, {}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 side = Lo(c, kA1);
  Set(c, kA2, record + 128);
  // Sites: the lookups, the number prints of T's fields and the float print one each; the copy of
  // keys 9 and 14, that of keys 10 to 13, the print of R's fields and the absent-value print one
  // shared each.
  constexpr u32 kCopyNine = 0x002122F0, kNumberR = 0x002122F8, kCopyTen = 0x00212308;
  constexpr u32 kAbsentSite = 0x00212360;
  RunFormatter(c, f, [&](u32 body) -> u32 {
    const u32 t = game::kPairs + 160 * side;
    switch (body) {
      case 0x00212328:
        return Name(c, kCopyNine, buffer, FindName(c, 0x002122E8, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x00212338: return Number(c, kNumberR, buffer, R16(record + 114));
      case 0x00212344: return Number(c, kNumberR, buffer, R16(record + 116));
      case 0x00212350: return Number(c, kNumberR, buffer, R16(record + 128));
      case 0x0021235C: return Number(c, kNumberR, buffer, R16(record + 130));
      case 0x00212368: return Number(c, kNumberR, buffer, R16(record + 132));
      case 0x00212374: {
        const u32 offset = R8(t + 140) & 0xF;
        return Name(c, kCopyTen, buffer, FindName(c, 0x00212300, 10) + offset);
      }
      case 0x002123B4: {
        const u32 offset = (R32(t + 140) >> 4) & 1;
        return Name(c, kCopyTen, buffer, FindName(c, 0x00212310, 11) + offset);
      }
      case 0x002123F8: return Number(c, 0x00212318, buffer, R16(t + 136));
      case 0x00212428: return Number(c, 0x00212320, buffer, R16(t + 138));
      case 0x00212458: return Number(c, 0x00212328, buffer, R8(t + 142));
      case 0x00212488: {
        const u32 b = R8(t + 141);
        const u32 offset = ((b & 1) != 0 ? 2 : 0) + ((b >> 1) & 1);
        return Name(c, kCopyTen, buffer, FindName(c, 0x00212330, 12) + offset);
      }
      case 0x002124E8: {
        const u32 offset = Bit(t + 143, 1);
        return Name(c, kCopyTen, buffer, FindName(c, 0x00212338, 13) + offset);
      }
      case 0x0021252C: {
        const u32 offset = Bit(t + 143, 2);
        return Name(c, kCopyTen, buffer, FindName(c, 0x00212340, 13) + offset);
      }
      case 0x00212570: return Number(c, 0x00212348, buffer, R16(t + 154));
      case 0x002125A0: {
        const u32 offset = Bit(t + 143, 0);
        return Name(c, kCopyTen, buffer, FindName(c, 0x00212350, 13) + offset);
      }
      case 0x002125E0:
        if (Bit(t + 143, 0) == 0) return AbsentLine(c, kAbsentSite, buffer);
        return Number(c, 0x00212358, buffer, IntFromFloat(R32(t + 144)));
      case 0x00212628: {
        if (Bit(t + 143, 0) == 0) return AbsentLine(c, kAbsentSite, buffer);
        const u32 offset = R8(t + 157);
        return Name(c, kCopyNine, buffer, FindName(c, 0x00212368, 14) + offset);
      }
      case 0x00212680:
        if (Bit(t + 143, 0) == 0) return AbsentLine(c, kAbsentSite, buffer);
        return Number(c, kNumberR, buffer, R16(t + 152));
      case 0x002126CC: return Number(c, kNumberR, buffer, R16(record + 134));
      case 0x002126E8: return 0;
      default: lifted::Unreachable(f.start, body);
    }
  }, {64});
}

// Category 1.
void F_00212710(lifted::Context& c) {
  static constexpr Formatter f{0x00212710, 0x00212950, 0x00436190, 15, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00212750: case 0x00212784: case 0x00212790: case 0x0021279C:
                                   case 0x002127A8: case 0x002127B4: case 0x002127C0: case 0x002127F0:
                                   case 0x00212820: case 0x00212850: case 0x00212880: case 0x002128B0:
                                   case 0x002128E0: case 0x00212910: case 0x0021292C: return true;
                                   default: return false;
                                 }
                               }, {}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 side = Lo(c, kA1);
  Set(c, kA2, record + 128);
  // Sites: the lookup, the copy and the print of R's fields (shared) first, then the print of
  // each of T's fields.
  constexpr u32 kNumberR = 0x00212728;
  RunFormatter(c, f, [&](u32 body) -> u32 {
    const u32 t = game::kCategory1 + 176 * side;
    switch (body) {
      case 0x00212750:
        return Name(c, 0x00212720, buffer, FindName(c, 0x00212718, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x00212784: return Number(c, kNumberR, buffer, R16(record + 114));
      case 0x00212790: return Number(c, kNumberR, buffer, R16(record + 116));
      case 0x0021279C: return Number(c, kNumberR, buffer, R16(record + 128));
      case 0x002127A8: return Number(c, kNumberR, buffer, R16(record + 130));
      case 0x002127B4: return Number(c, kNumberR, buffer, R16(record + 132));
      case 0x002127C0: return Number(c, 0x00212730, buffer, R16(t + 136));
      case 0x002127F0: return Number(c, 0x00212738, buffer, R8(t + 161));
      case 0x00212820: return Number(c, 0x00212740, buffer, static_cast<u32>(RS16(t + 162)));
      case 0x00212850: return Number(c, 0x00212748, buffer, R8(t + 140));
      case 0x00212880: return Number(c, 0x00212750, buffer, R16(t + 142));
      case 0x002128B0: return Number(c, 0x00212758, buffer, R16(t + 144));
      case 0x002128E0: return Number(c, 0x00212760, buffer, R16(t + 156));
      case 0x00212910: return Number(c, kNumberR, buffer, R16(record + 134));
      case 0x0021292C: return 0;
      default: lifted::Unreachable(f.start, body);
    }
  }, {48});
}

// Category 2 with the variant byte 0.
void F_00212950(lifted::Context& c) {
  static constexpr Formatter f{0x00212950, 0x00212B10, 0x004361D0, 12, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00212990: case 0x002129B8: case 0x002129C4: case 0x002129D0:
                                   case 0x002129DC: case 0x002129E8: case 0x002129F4: case 0x00212A40:
                                   case 0x00212A70: case 0x00212AA0: case 0x00212AD0: case 0x00212AEC: return true;
                                   default: return false;
                                 }
                               }, {}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 s = game::kTiltRecords + 192 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00212990:
        return Name(c, 0x00212960, buffer, FindName(c, 0x00212958, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x002129B8: return Number(c, 0x00212968, buffer, R16(record + 114));
      case 0x002129C4: return Number(c, 0x00212970, buffer, R16(record + 116));
      case 0x002129D0: return Number(c, 0x00212978, buffer, R16(record + 128));
      case 0x002129DC: return Number(c, 0x00212980, buffer, R16(record + 130));
      case 0x002129E8: return Number(c, 0x00212988, buffer, R16(record + 132));
      case 0x002129F4: return Name(c, 0x00212998, buffer, FindName(c, 0x00212990, 13) + Bit(s + 137, 0));
      case 0x00212A40: return Number(c, 0x002129A0, buffer, R16(s + 138));
      case 0x00212A70: return Number(c, 0x002129A8, buffer, R16(s + 142));
      case 0x00212AA0: return Number(c, 0x002129B0, buffer, R16(s + 144));
      case 0x00212AD0: return Number(c, 0x002129B8, buffer, R16(record + 134));
      case 0x00212AEC: return 0;
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 2 with the variant byte 1.
void F_00212B10(lifted::Context& c) {
  static constexpr Formatter f{0x00212B10, 0x00212F38, 0x00436200, 17, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00212B54: case 0x00212B7C: case 0x00212B88: case 0x00212B94:
                                   case 0x00212BA0: case 0x00212BD0: case 0x00212C10: case 0x00212C50:
                                   case 0x00212CC4: case 0x00212D08: case 0x00212D48: case 0x00212D94:
                                   case 0x00212DD4: case 0x00212E14: case 0x00212EAC: case 0x00212EFC:
                                   case 0x00212F18: return true;
                                   default: return false;
                                 }
                               }, {}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 s = game::kTiltRecords + 192 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    auto part = [&] { return Part(R16(s + 156)); };
    switch (body) {
      case 0x00212B54:
        return Name(c, 0x00212B20, buffer, FindName(c, 0x00212B18, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x00212B7C: return Number(c, 0x00212B28, buffer, R16(record + 114));
      case 0x00212B88: return Number(c, 0x00212B30, buffer, R16(record + 116));
      case 0x00212B94: return Number(c, 0x00212B38, buffer, R16(record + 128));
      case 0x00212BA0: return Name(c, 0x00212B48, buffer, FindName(c, 0x00212B40, 15) + R8(part() + 8));
      case 0x00212BD0: return Number(c, 0x00212B50, buffer, R16(part() + 26));
      case 0x00212C10: return Number(c, 0x00212B58, buffer, R16(part() + 4));
      case 0x00212C50: {
        const u32 offset = PartFlag(part()) ? 0 : 1;
        return Name(c, 0x00212B68, buffer, FindName(c, 0x00212B60, 16) + offset);
      }
      case 0x00212CC4: {
        const u32 p = part();
        if (PartFlag(p)) return Number(c, 0x00212B70, buffer, R16(p + 6));
        return AbsentLine(c, 0x00212B78, buffer);
      }
      case 0x00212D08: return Number(c, 0x00212B80, buffer, R16(part() + 28));
      case 0x00212D48: return Number(c, 0x00212B90, buffer, ObjectValue(c, 0x00212B88, part()));
      case 0x00212D94: return Number(c, 0x00212B98, buffer, R8(part() + 10));
      case 0x00212DD4: return Number(c, 0x00212BA0, buffer, R8(part() + 16));
      case 0x00212E14: {
        const u32 p = part();
        if (PartFlag(p)) return AbsentLine(c, 0x00212BA8, buffer);
        return Number(c, 0x00212BB0, buffer, R16(p + 6));
      }
      case 0x00212EAC: return Name(c, 0x00212BC0, buffer, FindName(c, 0x00212BB8, 13) + Bit(s + 137, 0));
      case 0x00212EFC: return Number(c, 0x00212BC8, buffer, R16(record + 134));
      case 0x00212F18: return 0;
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 2 with the variant byte 2.
void F_00212F38(lifted::Context& c) {
  static constexpr Formatter f{0x00212F38, 0x002131A8, 0x00436250, 14, 0, 0, [](u32 t) {
                                 switch (t) {
                                   case 0x00212F78: case 0x00212FA0: case 0x00212FAC: case 0x00212FB8:
                                   case 0x00212FC4: case 0x00212FF4: case 0x00213024: case 0x0021305C:
                                   case 0x0021308C: case 0x002130BC: case 0x00213108: case 0x00213138:
                                   case 0x00213168: case 0x00213184: return true;
                                   default: return false;
                                 }
                               }, {}};
  const u32 record = Lo(c, kA2), buffer = Lo(c, kA3);
  const u32 s = game::kTiltRecords + 192 * Lo(c, kA1);
  RunFormatter(c, f, [&](u32 body) -> u32 {
    switch (body) {
      case 0x00212F78:
        return Name(c, 0x00212F48, buffer, FindName(c, 0x00212F40, 9) + static_cast<u32>(RS8(record + 40)));
      case 0x00212FA0: return Number(c, 0x00212F50, buffer, R16(record + 114));
      case 0x00212FAC: return Number(c, 0x00212F58, buffer, R16(record + 116));
      case 0x00212FB8: return Number(c, 0x00212F60, buffer, R16(record + 128));
      case 0x00212FC4: return Number(c, 0x00212F68, buffer, R16(s + 166));
      case 0x00212FF4: return Number(c, 0x00212F70, buffer, R16(s + 160));
      case 0x00213024: return Number(c, 0x00212F78, buffer, IntFromFloat(R32(s + 188)));
      case 0x0021305C: return Number(c, 0x00212F80, buffer, R16(s + 158));
      case 0x0021308C: return Number(c, 0x00212F88, buffer, R16(s + 168));
      case 0x002130BC: return Name(c, 0x00212F98, buffer, FindName(c, 0x00212F90, 13) + Bit(s + 137, 0));
      case 0x00213108: return Number(c, 0x00212FA0, buffer, R16(s + 138));
      case 0x00213138: return Number(c, 0x00212FA8, buffer, R16(s + 142));
      case 0x00213168: return Number(c, 0x00212FB0, buffer, R16(record + 134));
      case 0x00213184: return 0;
      default: lifted::Unreachable(f.start, body);
    }
  });
}

// Category 14: one line, the byte +128 of the side's record.
void F_002131A8(lifted::Context& c) {
  const u64 line = c.gpr[kA0];
  if (line != 0) {
    Set(c, kV0, line < 6 ? 0 : 1);
    return;
  }
  Frame frame(c, 16);
  W64(frame.Sp(), c.gpr[kRa]);
  const u32 record = game::kPairsEnd + 144 * Lo(c, kA1);
  Number(c, 0x002131B0, Lo(c, kA3), R8(record + 128));
  c.gpr[kRa] = R64(frame.Sp());
  Set(c, kV0, 1);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0020FA68, F_0020FA68, nullptr, 544},
    {0x0020FC88, F_0020FC88, nullptr, 568},
    {0x0020FEC0, F_0020FEC0, nullptr, 1144},
    {0x00210338, F_00210338, nullptr, 480},
    {0x00210518, F_00210518, nullptr, 1056},
    {0x00210938, F_00210938, nullptr, 304},
    {0x00210A68, F_00210A68, nullptr, 288},
    {0x00210B88, F_00210B88, nullptr, 352},
    {0x00210CE8, F_00210CE8, nullptr, 968},
    {0x002110B0, F_002110B0, nullptr, 1016},
    {0x002114A8, F_002114A8, nullptr, 1136},
    {0x00211918, F_00211918, nullptr, 280},
    {0x00211A30, F_00211A30, nullptr, 368},
    {0x00211BA0, F_00211BA0, nullptr, 840},
    {0x00211EE8, F_00211EE8, nullptr, 352},
    {0x00212048, F_00212048, nullptr, 664},
    {0x002122E0, F_002122E0, nullptr, 1072},
    {0x00212710, F_00212710, nullptr, 576},
    {0x00212950, F_00212950, nullptr, 448},
    {0x00212B10, F_00212B10, nullptr, 1064},
    {0x00212F38, F_00212F38, nullptr, 624},
    {0x002131A8, F_002131A8, nullptr, 96},
};
// clang-format on
