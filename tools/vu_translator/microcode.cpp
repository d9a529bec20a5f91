// The decoder of VU instruction pairs: fields, read lists and mnemonics.
//
// Upper word: bit 31 I, 30 E, 21-24 dest, 16-20 ft, 11-15 fs, 6-10 fd, 0-5 function; functions
// 0x3C-0x3F are the special group, op = bits 6-10 * 4 + bits 0-1. Lower word: 25-31 opcode, 21-24
// dest, 16-20 ft/it, 11-15 fs/is, 6-10 fd/id, 0-10 an 11-bit offset; opcode 0x40 with bits 2-5 set
// is the special group, op2 = bits 6-10 * 4 + bits 0-1.
#include "tools/vu_translator/microcode.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vu_translator {
namespace {

u32 Fd(u32 w) { return (w >> 6) & 31; }
u32 Fs(u32 w) { return (w >> 11) & 31; }
u32 Ft(u32 w) { return (w >> 16) & 31; }
u32 Dest(u32 w) { return (w >> 21) & 15; }
// Shifting bit 10 up to bit 31 and back down extends its sign: 0x7FF gives -1, 0x400 gives -1024
// and 0x3FF gives 1023.
int Imm11(u32 w) { return static_cast<int>(w << 21) >> 21; }
// Joins bits 6-10 and bits 0-1 into a 7-bit code. For an upper word ending in 0x2FF, bits 6-10 are
// 11 and bits 0-1 are 3, so the result is 11 * 4 + 3 = 0x2F, the NOP.
u32 Special(u32 w) { return ((w >> 4) & 0x7C) | (w & 3); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  // The measuring pass below consumes args, so the writing pass needs its own copy, taken before
  // the first vsnprintf.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // One byte more than the text, because vsnprintf also writes a terminator; pop_back drops it
  // again. A failed measurement (negative length) ends as an empty string.
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.pop_back();
  return text;
}

// Bit 3 is x and bit 0 is w, so 0xA gives "xz". A zero mask gives an empty string, which leaves
// the bare dot in texts such as "ADDx. vf00".
std::string Mask(u32 dest) {
  std::string s;
  if (dest & 8) s += 'x';
  if (dest & 4) s += 'y';
  if (dest & 2) s += 'z';
  if (dest & 1) s += 'w';
  return s;
}
std::string Vf(u32 r) { return Format("vf%02u", r); }
std::string Vi(u32 r) { return Format("vi%02u", r); }
const char kLane[] = "xyzw";

// Appends one entry per lane set in the mask. Register 0 is the constant vf00, which no
// instruction can change, so it is never recorded. Duplicates are kept: a register used as both fs
// and ft is listed twice.
void AddRead(Pair& p, u32 reg, u32 lanes) {
  if (reg == 0) return;
  for (u32 i = 0; i < 4; ++i) {
    if ((lanes & LaneMask(i)) != 0) p.reads.push_back({reg, i});
  }
}

// The upper word: operation, reads, flags and mnemonic.
std::string DecodeUpper(Pair& p, u32 w) {
  Upper& u = p.up;
  const u32 f = w & 0x3F;
  // Filled for every word before its form is known. In the special group bits 6-10 belong to the
  // operation code, so fd is no register there and the destination is ACC or ft.
  u.fd = Fd(w), u.fs = Fs(w), u.ft = Ft(w), u.dest = Dest(w);
  const u32 bc = w & 3;
  const std::string m = Mask(u.dest);
  // Indexed by Upper::Op, so the order of the names must match the values of that enum.
  static const char* const kOps[] = {"ADD", "SUB", "MUL", "MADD", "MSUB"};
  if (f < 0x3C) {
    // Broadcast forms: bits 2-5 choose the operation and bits 0-1 the lane of ft. Function 0x19
    // gives 0x19 >> 2 = 6, MUL, with lane 1, so MULy.
    if (f < 0x1C) {
      // The negative entries stand for MAX (-1) and MINI (-2), which are kinds of their own and
      // have no Upper::Op value.
      static const int kKinds[7] = {Upper::kAdd, Upper::kSub, Upper::kMadd, Upper::kMsub, -1, -2, Upper::kMul};
      const int kind = kKinds[f >> 2];
      // The cast needs the sources numbered 0 to 3 to be the broadcast lanes x, y, z, w in that
      // order.
      u.source = static_cast<Upper::Source>(bc);
      AddRead(p, u.fs, u.dest);
      AddRead(p, u.ft, LaneMask(bc));
      const char* name = kind == -1 ? "MAX" : kind == -2 ? "MINI" : kOps[kind];
      if (kind < 0) {
        u.kind = kind == -1 ? Upper::kMax : Upper::kMini;
      } else {
        u.kind = Upper::kFmac;
        u.op = static_cast<Upper::Op>(kind);
        // Set for the FMAC operations only; MAX and MINI leave upper_flags alone, and CLIP sets 2
        // instead.
        p.upper_flags = 1;
      }
      return Format("%s%c.%s %s, %s, %s%c", name, kLane[bc], m.c_str(), Vf(u.fd).c_str(), Vf(u.fs).c_str(),
                    Vf(u.ft).c_str(), kLane[bc]);
    }
    struct Form {
      int kind;  // Op, or -1 MAX, -2 MINI, -3 none
      Upper::Source source;
    };
    // Indexed by function - 0x1C, covering 0x1C to 0x2F, so each position matters: function 0x28
    // is entry 12, the vector ADD.
    static const Form kForms[20] = {
        {Upper::kMul, Upper::kQ},  {-1, Upper::kI},         {Upper::kMul, Upper::kI},      {-2, Upper::kI},
        {Upper::kAdd, Upper::kQ},  {Upper::kMadd, Upper::kQ}, {Upper::kAdd, Upper::kI},    {Upper::kMadd, Upper::kI},
        {Upper::kSub, Upper::kQ},  {Upper::kMsub, Upper::kQ}, {Upper::kSub, Upper::kI},    {Upper::kMsub, Upper::kI},
        {Upper::kAdd, Upper::kVector}, {Upper::kMadd, Upper::kVector}, {Upper::kMul, Upper::kVector},
        {-1, Upper::kVector},      {Upper::kSub, Upper::kVector}, {Upper::kMsub, Upper::kVector},
        {-3, Upper::kVector},      {-2, Upper::kVector}};
    // Has to come before the lookup, since 0x30 to 0x3B would index past the 20 entries.
    if (f >= 0x30) return Format("?upper %08X", w);
    const Form form = kForms[f - 0x1C];
    if (form.kind == -3) return Format("?upper %08X", w);  // OPMSUB
    u.source = form.source;
    AddRead(p, u.fs, u.dest);
    if (form.source == Upper::kVector) AddRead(p, u.ft, u.dest);
    const char* name = form.kind == -1 ? "MAX" : form.kind == -2 ? "MINI" : kOps[form.kind];
    if (form.kind < 0) {
      u.kind = form.kind == -1 ? Upper::kMax : Upper::kMini;
    } else {
      u.kind = Upper::kFmac;
      u.op = static_cast<Upper::Op>(form.kind);
      p.upper_flags = 1;
    }
    if (form.source == Upper::kVector) {
      return Format("%s.%s %s, %s, %s", name, m.c_str(), Vf(u.fd).c_str(), Vf(u.fs).c_str(), Vf(u.ft).c_str());
    }
    const char which = form.source == Upper::kQ ? 'q' : 'i';
    return Format("%s%c.%s %s, %s, %c", name, which, m.c_str(), Vf(u.fd).c_str(), Vf(u.fs).c_str(),
                  which == 'q' ? 'Q' : 'I');
  }
  const u32 op = Special(w);
  if (op < 0x10 || (op >= 0x18 && op <= 0x1B)) {  // the ACC broadcast forms
    // Indexed by op >> 2. Entries 4 and 5 would be codes 0x10 to 0x17, the conversions handled
    // further down; they keep MUL at index 6, where 0x18 to 0x1B land.
    static const int kKinds[7] = {Upper::kAdd, Upper::kSub, Upper::kMadd, Upper::kMsub, -1, -1, Upper::kMul};
    const int kind = kKinds[op >> 2];
    if (kind < 0) return Format("?upper %08X", w);
    u.kind = Upper::kFmac;
    u.op = static_cast<Upper::Op>(kind);
    u.source = static_cast<Upper::Source>(bc);
    u.to_acc = true;
    p.upper_flags = 1;
    AddRead(p, u.fs, u.dest);
    AddRead(p, u.ft, LaneMask(bc));
    return Format("%sA%c.%s ACC, %s, %s%c", kOps[kind], kLane[bc], m.c_str(), Vf(u.fs).c_str(), Vf(u.ft).c_str(),
                  kLane[bc]);
  }
  if (op == 0x10) {  // ITOF0 (the other scales: no program uses them)
    u.kind = Upper::kItof;
    AddRead(p, u.fs, u.dest);
    return Format("ITOF0.%s %s, %s", m.c_str(), Vf(u.ft).c_str(), Vf(u.fs).c_str());
  }
  if (op >= 0x14 && op <= 0x17) {
    static const char* const kNames[4] = {"FTOI0", "FTOI4", "FTOI12", "FTOI15"};
    u.kind = Upper::kFtoi;
    // An index into kNames, not a count of fraction bits: op 0x15 gives scale 1, which is FTOI4.
    u.scale = op & 3;
    AddRead(p, u.fs, u.dest);
    return Format("%s.%s %s, %s", kNames[u.scale], m.c_str(), Vf(u.ft).c_str(), Vf(u.fs).c_str());
  }
  if (op == 0x1F) {
    u.kind = Upper::kClip;
    p.upper_flags = 2;
    // The lanes are fixed at xyz of fs and w of ft, whatever the dest bits hold.
    AddRead(p, u.fs, 0xE);
    AddRead(p, u.ft, 0x1);
    return Format("CLIPw.xyz %s, %sw", Vf(u.fs).c_str(), Vf(u.ft).c_str());
  }
  if (op == 0x2F) {
    u.kind = Upper::kNop;
    return "NOP";
  }
  struct AccForm {
    u32 op;
    int kind;
    Upper::Source source;
  };
  // Searched by code rather than indexed, because the codes have gaps: 0x1D, 0x1F, 0x2B and 0x2E
  // are not in the table.
  static const AccForm kAccForms[] = {
      {0x1C, Upper::kMul, Upper::kQ},     {0x1E, Upper::kMul, Upper::kI},     {0x20, Upper::kAdd, Upper::kQ},
      {0x21, Upper::kMadd, Upper::kQ},    {0x22, Upper::kAdd, Upper::kI},     {0x23, Upper::kMadd, Upper::kI},
      {0x24, Upper::kSub, Upper::kQ},     {0x25, Upper::kMsub, Upper::kQ},    {0x26, Upper::kSub, Upper::kI},
      {0x27, Upper::kMsub, Upper::kI},    {0x28, Upper::kAdd, Upper::kVector}, {0x29, Upper::kMadd, Upper::kVector},
      {0x2A, Upper::kMul, Upper::kVector}, {0x2C, Upper::kSub, Upper::kVector}, {0x2D, Upper::kMsub, Upper::kVector}};
  for (const AccForm& form : kAccForms) {
    if (form.op != op) continue;
    u.kind = Upper::kFmac;
    u.op = static_cast<Upper::Op>(form.kind);
    u.source = form.source;
    u.to_acc = true;
    p.upper_flags = 1;
    AddRead(p, u.fs, u.dest);
    if (form.source == Upper::kVector) {
      AddRead(p, u.ft, u.dest);
      return Format("%sA.%s ACC, %s, %s", kOps[form.kind], m.c_str(), Vf(u.fs).c_str(), Vf(u.ft).c_str());
    }
    const char which = form.source == Upper::kQ ? 'q' : 'i';
    return Format("%sA%c.%s ACC, %s, %c", kOps[form.kind], which, m.c_str(), Vf(u.fs).c_str(),
                  which == 'q' ? 'Q' : 'I');
  }
  return Format("?upper %08X", w);  // ITOF4/12/15, ABS, OPMULA and the codes no instruction has
}

// Fills p.lo and returns the text. Only vector registers go into p.reads; integer registers,
// including base addresses and branch operands, show up just in the fields of p.lo.
std::string DecodeLower(Pair& p, u32 w, u32 micro_size) {
  Lower& l = p.lo;
  l.dest = Dest(w), l.ft = Ft(w), l.fs = Fs(w), l.fd = Fd(w);
  const std::string m = Mask(l.dest);
  // The offset counts pairs from the one after the branch: at pc 0x10 an offset of -3 gives 0x18 -
  // 0x18 = 0. The mask wraps targets around micro memory, so micro_size must be a power of two;
  // with 0x4000, an offset of -4 there gives 0x3FF8.
  const auto branch = [&](u32 pc) { return (pc + 8 + static_cast<u32>(Imm11(w)) * 8) & (micro_size - 1); };
  switch (w >> 25) {
    case 0x00:
      l.kind = Lower::kLq;
      l.imm = Imm11(w);
      return Format("LQ.%s %s, %d(%s)", m.c_str(), Vf(l.ft).c_str(), l.imm, Vi(l.fs).c_str());
    case 0x01:
      l.kind = Lower::kSq;
      l.imm = Imm11(w);
      // Stores swap the roles of the fields: fs is the vector being stored, hence a read, and ft
      // is the integer base register.
      AddRead(p, l.fs, l.dest);
      return Format("SQ.%s %s, %d(%s)", m.c_str(), Vf(l.fs).c_str(), l.imm, Vi(l.ft).c_str());
    case 0x04:
      l.kind = Lower::kIlw;
      l.imm = Imm11(w);
      return Format("ILW.%s %s, %d(%s)", m.c_str(), Vi(l.ft).c_str(), l.imm, Vi(l.fs).c_str());
    case 0x05:
      l.kind = Lower::kIsw;
      // Unlike SQ, the integer store keeps its value in ft and its base in fs, the same layout as
      // ILW.
      l.imm = Imm11(w);
      return Format("ISW.%s %s, %d(%s)", m.c_str(), Vi(l.ft).c_str(), l.imm, Vi(l.fs).c_str());
    case 0x08:
    case 0x09:
      l.kind = (w >> 25) == 0x08 ? Lower::kIaddiu : Lower::kIsubiu;
      // The dest bits serve as bits 11-14 of an unsigned 15-bit immediate, so l.dest is no lane
      // mask here: dest 1 with low bits 5 gives 0x805. It is not sign-extended; IADDIU and ISUBIU
      // differ by kind.
      l.imm = static_cast<int>((w & 0x7FF) | l.dest << 11);
      return Format("%s %s, %s, 0x%X", l.kind == Lower::kIaddiu ? "IADDIU" : "ISUBIU", Vi(l.ft).c_str(),
                    Vi(l.fs).c_str(), static_cast<u32>(l.imm));
    case 0x11:
      l.kind = Lower::kFcset;
      // The 24-bit immediate covers the dest, ft, fs and fd bits, so those fields of p.lo mean
      // nothing for FCSET and FCAND.
      l.imm = static_cast<int>(w & 0xFFFFFF);
      return Format("FCSET 0x%06X", static_cast<u32>(l.imm));
    case 0x12:
      l.kind = Lower::kFcand;
      l.imm = static_cast<int>(w & 0xFFFFFF);
      return Format("FCAND vi01, 0x%06X", static_cast<u32>(l.imm));
    case 0x20:
      l.kind = Lower::kB;
      l.target = branch(p.pc);
      return Format("B 0x%04X", l.target);
    case 0x1A:  // FMAND: it = is AND the MAC flag
      l.kind = Lower::kFmand;
      return Format("FMAND %s, %s", Vi(l.ft).c_str(), Vi(l.fs).c_str());
    case 0x28:
      l.kind = Lower::kIbeq;
      l.target = branch(p.pc);
      return Format("IBEQ %s, %s, 0x%04X", Vi(l.ft).c_str(), Vi(l.fs).c_str(), l.target);
    case 0x29:
      l.kind = Lower::kIbne;
      l.target = branch(p.pc);
      return Format("IBNE %s, %s, 0x%04X", Vi(l.ft).c_str(), Vi(l.fs).c_str(), l.target);
    case 0x2E:
      l.kind = Lower::kIblez;
      l.target = branch(p.pc);
      return Format("IBLEZ %s, 0x%04X", Vi(l.fs).c_str(), l.target);
    case 0x2F:
      l.kind = Lower::kIbgez;
      l.target = branch(p.pc);
      return Format("IBGEZ %s, 0x%04X", Vi(l.fs).c_str(), l.target);
    case 0x40:
      break;
    default:
      return Format("?lower %08X", w);
  }
  // With bits 2-5 not all set, the low six bits alone name an integer operation, whose destination
  // is fd; otherwise the wider code from Special decides.
  if ((w & 0x3C) != 0x3C) {
    static const struct {
      u32 code;
      Lower::Kind kind;
      const char* name;
    } kForms[] = {{0x30, Lower::kIadd, "IADD"}, {0x31, Lower::kIsub, "ISUB"}, {0x34, Lower::kIand, "IAND"},
                  {0x35, Lower::kIor, "IOR"}};
    for (const auto& form : kForms) {
      if ((w & 0x3F) != form.code) continue;
      l.kind = form.kind;
      return Format("%s %s, %s, %s", form.name, Vi(l.fd).c_str(), Vi(l.fs).c_str(), Vi(l.ft).c_str());
    }
    return Format("?lower %08X", w);
  }
  switch (Special(w)) {
    case 0x30:  // MOVE: without a lane or into VF0 it is the lower NOP
      // Returns before AddRead, so a move that changes nothing records no read of fs even when fs
      // is a real register.
      if (l.dest == 0 || l.ft == 0) {
        l.kind = Lower::kNop;
        return "NOP";
      }
      l.kind = Lower::kMove;
      AddRead(p, l.fs, l.dest);
      return Format("MOVE.%s %s, %s", m.c_str(), Vf(l.ft).c_str(), Vf(l.fs).c_str());
    case 0x31:  // MR32: lane x takes fs.y, y fs.z, z fs.w, w fs.x; without a lane or into VF0 the NOP
      if (l.dest == 0 || l.ft == 0) {
        l.kind = Lower::kNop;
        return "NOP";
      }
      l.kind = Lower::kMr32;
      // Rotates the destination mask into the lanes read: dest 0x9 (x and w) gives 0x4 | 0x8 =
      // 0xC, so y and x of fs.
      AddRead(p, l.fs, (l.dest >> 1) | ((l.dest & 1) << 3));
      return Format("MR32.%s %s, %s", m.c_str(), Vf(l.ft).c_str(), Vf(l.fs).c_str());
    case 0x3D:  // MFIR: is sign-extended from 16 bits into the lanes of ft
      l.kind = Lower::kMfir;
      return Format("MFIR.%s %s, %s", m.c_str(), Vf(l.ft).c_str(), Vi(l.fs).c_str());
    case 0x34:
      l.kind = Lower::kLqi;
      return Format("LQI.%s %s, (%s++)", m.c_str(), Vf(l.ft).c_str(), Vi(l.fs).c_str());
    case 0x35:
      l.kind = Lower::kSqi;
      AddRead(p, l.fs, l.dest);
      return Format("SQI.%s %s, (%s++)", m.c_str(), Vf(l.fs).c_str(), Vi(l.ft).c_str());
    case 0x38:
      l.kind = Lower::kDiv;
      // DIV has no lane mask; the four dest bits hold two lane numbers. A dest of 0xC means fsf 0
      // (x) and ftf 3 (w).
      l.fsf = (w >> 21) & 3, l.ftf = (w >> 23) & 3;
      AddRead(p, l.fs, LaneMask(l.fsf));
      AddRead(p, l.ft, LaneMask(l.ftf));
      // DIV alone sets this mark, as ESADD alone sets p_wait; upper instructions that read Q do
      // not.
      p.q_wait = true;
      return Format("DIV Q, %s%c, %s%c", Vf(l.fs).c_str(), kLane[l.fsf], Vf(l.ft).c_str(), kLane[l.ftf]);
    case 0x3C:
      l.kind = Lower::kMtir;
      l.fsf = (w >> 21) & 3;
      AddRead(p, l.fs, LaneMask(l.fsf));
      return Format("MTIR %s, %s%c", Vi(l.ft).c_str(), Vf(l.fs).c_str(), kLane[l.fsf]);
    case 0x64:  // MFP: the landed P into the lanes of ft
      l.kind = Lower::kMfp;
      return Format("MFP.%s %s, P", m.c_str(), Vf(l.ft).c_str());
    case 0x70:  // ESADD: x*x + y*y + z*z of fs into P, 11 cycles on
      l.kind = Lower::kEsadd;
      // Reads xyz regardless of the dest bits.
      AddRead(p, l.fs, 0xE);
      p.p_wait = true;
      return Format("ESADD P, %s", Vf(l.fs).c_str());
    case 0x68:
      l.kind = Lower::kXtop;
      return Format("XTOP %s", Vi(l.ft).c_str());
    case 0x6C:
      l.kind = Lower::kXgkick;
      return Format("XGKICK %s", Vi(l.fs).c_str());
    default:
      return Format("?lower %08X", w);
  }
}

}  // namespace

Pair Decode(u32 pc, u32 lower, u32 upper, u32 micro_size) {
  Pair p;
  p.pc = pc;
  p.lower_word = lower;
  p.upper_word = upper;
  p.i_bit = (upper >> 31) != 0;
  p.e_bit = ((upper >> 30) & 1) != 0;
  // Runs before the lower half so that its reads come first in p.reads.
  const std::string up = DecodeUpper(p, upper);
  std::string lo;
  if (p.i_bit) {
    p.lo.kind = Lower::kLoi;
    float value;
    // Copies the bits unchanged, so 0x3F800000 prints as LOI 1.0. The text is rounded to one
    // decimal; the exact value stays in p.lower_word.
    std::memcpy(&value, &lower, 4);
    lo = Format("LOI %.1f", static_cast<double>(value));
  } else {
    lo = DecodeLower(p, lower, micro_size);
  }
  p.text = up + " | " + lo;
  return p;
}

}  // namespace vu_translator
