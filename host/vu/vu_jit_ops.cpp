// The VU JIT's translation of instruction words: every upper FMAC, MAX/MINI, OPMULA/OPMSUB,
// ITOF/FTOI, ABS and CLIP inline in SSE with the VU's operand clamps, and the lower integer,
// load/store, move, flag, branch, divider, EFU and XGKICK operations inline or as one call of a
// runtime routine; the rest of the macro-mode operations through LowerCop2Begin/End.
//
// Upper words use XMM0-XMM5; a lower VF result is held in the frame (staged_value) until the
// upper has read the registers as they were before the pair, unless the upper does not touch
// that register, in which case it is written at once. Words the interpreter does nothing with
// (reserved upper codes, undefined lower ones) compile to nothing.
#include <cstring>
#include <unordered_map>

#include "host/vu/vu_fields.h"
#include "host/vu/vu_jit_compiler.h"
#include "lifted/primitives.h"
#include "zo2zori/errors.h"

namespace zo2zori::vu_jit {
namespace {

using namespace vu_fields;

// Gives a code from 0 to 0x7F for words whose low six bits are 0x3C to 0x3F: bits 6-10 supply the
// upper five bits and bits 0-1 the lower two. With 7 in bits 6-10 and 3 in bits 0-1 the result is
// 7 * 4 + 3 = 0x1F, which DecodeUpper takes as CLIP.
inline u32 Special(u32 word) { return ((word >> 6) & 31) * 4 + (word & 3); }
// The left shift moves bit 10 into the sign position, so the arithmetic right shift extends it:
// 0x7FF gives -1 and 0x400 gives -1024.
inline i32 Imm11(u32 word) { return static_cast<i32>(word << 21) >> 21; }
// The twelfth bit does not sit beside the other eleven but at bit 21; low bits 0x001 with bit 21
// set give 0x801.
inline u32 Imm12(u32 word) { return (word & 0x7FF) | ((word >> 21) & 1) << 11; }
// The four dest bits serve as immediate bits 11-14, so the range is 0 to 0x7FFF, unsigned.
inline u32 Imm15(u32 word) { return (word & 0x7FF) | Dest(word) << 11; }
inline u32 Imm24(u32 word) { return word & 0xFFFFFF; }
// Guards integer writes: VI0 is not a destination, and numbers from 16 up name control registers
// (Q among them) in the same Vi() numbering, which an integer result must not overwrite.
inline bool ViDest(u32 reg) { return reg >= 1 && reg <= 15; }

// Whether the macro-mode routines run the word: an FMAC operation, or one Cop2Slow does not
// refuse (tried on a scratch context; it refuses before it changes anything).
bool MacroRuns(u32 word) {
  // Keeps the low 25 bits and replaces the top seven, so an upper and a lower word with the same
  // operation share one macro-mode form and one entry in the map.
  const u32 macro = 0x4A000000u | (word & 0x1FFFFFFu);
  lifted::FmacOp op;
  if (lifted::DecodeFmac(macro, &op)) return true;
  // Remembered per thread: a refusal costs an exception.
  thread_local std::unordered_map<u32, bool> known;
  const auto it = known.find(macro);
  if (it != known.end()) return it->second;
  bool runs = true;
  lifted::Context scratch{};
  try {
    // The routine really executes here, against a zeroed throwaway context; an Abort means
    // refusal, and another kind of exception would leave this function without an entry being
    // recorded.
    lifted::Cop2Slow(scratch, macro);
  } catch (const lifted::Abort&) {
    runs = false;
  }
  known.emplace(macro, runs);
  return runs;
}

}  // namespace

// ---- decoding ----

void Compiler::DecodeUpper(Pair& p) const {
  // Classifies the upper word for EmitUpper. FMAC operations are recognised by the shared
  // macro-mode decoder first; the remaining codes are matched by hand, and a word that matches
  // nothing leaves u.form as it was on entry.
  UpperOp& u = p.up;
  const u32 w = p.upper;
  const u32 macro = 0x4A000000u | (w & 0x1FFFFFFu);
  u.fd = Fd(w), u.fs = Fs(w), u.ft = Ft(w), u.dest = Dest(w);
  const u32 f = w & 0x3F;
  lifted::FmacOp op;
  const bool fmac = lifted::DecodeFmac(macro, &op);
  if (fmac) {
    u.form = UpperForm::kArith;
    u.kind = op.kind;
    u.source = op.source;
    u.writes_acc = op.accumulate;
    // EmitUpper reads a Q operand straight from the register slot, so the pair has to be marked as
    // one that depends on the landed value.
    p.landing |= op.source == lifted::kFmacQ;
    return;
  }
  // Low six bits below 0x3C are complete operation codes, and OPMSUB is the one left after the
  // FMAC decoder. From 0x3C up the operation is in the wider code that Special builds.
  if (f < 0x3C) {
    if (f == 0x2E) u.form = UpperForm::kOpmsub;
    return;
  }
  const u32 s = Special(w);
  // The low two bits select the fixed-point scale for both ranges: 0x10-0x13 and 0x14-0x17 each
  // map to 0-3, which EmitUpper uses as an index into the constant pool.
  u.scale = s & 3;
  if (s >= 0x10 && s <= 0x13) {
    u.form = UpperForm::kItof;
  } else if (s >= 0x14 && s <= 0x17) {
    u.form = UpperForm::kFtoi;
  } else if (s == 0x1D) {
    u.form = UpperForm::kAbs;
  } else if (s == 0x1F) {
    u.form = UpperForm::kClip;
  } else if (s == 0x2E) {
    u.form = UpperForm::kOpmula;
  }
}

// Classifies the lower word and records what the rest of the compiler must plan around: a VF write
// with its lanes, a branch and its target, use of the status or MAC flags, and dependence on
// landed results. EmitLower and EmitCommit then work from these fields instead of decoding the
// operation again.
void Compiler::DecodeLower(Pair& p) const {
  const u32 w = p.lower;
  const u32 ft = Ft(w), dest = Dest(w);
  LowerForm& f = p.lo;
  const auto vf_write = [&](LowerWrite kind) {
    // A write to VF0 or with no lanes is not recorded, and EmitLower uses that to leave out the
    // load or move. Side effects such as the LQI increment are still emitted.
    if (ft == 0 || dest == 0) return;
    p.write = kind;
    p.write_reg = ft;
    p.write_lanes = dest;
  };
  const auto branch = [&](LowerForm form, bool has_target) {
    f = form;
    p.branch = true;
    p.static_target = has_target;
    p.dynamic = !has_target;
    // The offset counts 8-byte pairs from the pair after the branch: at address 0x100 an immediate
    // of -2 gives 0x100 + 8 - 16 = 0xF8. The mask wraps the result within code memory. For JR and
    // JALR the value is not used, since EmitLower takes the target from a register.
    p.target = (p.address + 8 + static_cast<u32>(Imm11(w)) * 8) & code_mask;
  };
  switch (w >> 25) {
    case 0x00: f = LowerForm::kLq; vf_write(LowerWrite::kAlways); break;
    case 0x01: f = LowerForm::kSq; break;
    case 0x04: f = LowerForm::kIlw; break;
    case 0x05: f = LowerForm::kIsw; break;
    case 0x08: f = LowerForm::kIaddiu; break;
    case 0x09: f = LowerForm::kIsubiu; break;
    case 0x10: f = LowerForm::kFceq; break;
    case 0x11: f = LowerForm::kFcset; break;
    case 0x12: f = LowerForm::kFcand; break;
    case 0x13: f = LowerForm::kFcor; break;
    case 0x14: f = LowerForm::kFseq; p.fs_op = true; break;
    case 0x15: f = LowerForm::kFsset; p.fs_op = true; break;
    case 0x16: f = LowerForm::kFsand; p.fs_op = true; break;
    case 0x17: f = LowerForm::kFsor; p.fs_op = true; break;
    case 0x18: f = LowerForm::kFmeq; p.fm_op = true; break;
    case 0x1A: f = LowerForm::kFmand; p.fm_op = true; break;
    case 0x1B: f = LowerForm::kFmor; p.fm_op = true; break;
    case 0x1C: f = LowerForm::kFcget; break;
    case 0x20: branch(LowerForm::kB, true); break;
    case 0x21: branch(LowerForm::kBal, true); break;
    case 0x24: branch(LowerForm::kJr, false); break;
    case 0x25: branch(LowerForm::kJalr, false); break;
    case 0x28: branch(LowerForm::kIbeq, true); break;
    case 0x29: branch(LowerForm::kIbne, true); break;
    case 0x2C: branch(LowerForm::kIbltz, true); break;
    case 0x2D: branch(LowerForm::kIbgtz, true); break;
    case 0x2E: branch(LowerForm::kIblez, true); break;
    case 0x2F: branch(LowerForm::kIbgez, true); break;
    case 0x40:
      // Low six bits of 0x3C to 0x3F mean that the operation is in the Special code; other values
      // are themselves the operation.
      if ((w & 0x3C) != 0x3C) {
        switch (w & 0x3F) {
          case 0x30: f = LowerForm::kIadd; break;
          case 0x31: f = LowerForm::kIsub; break;
          case 0x32: f = LowerForm::kIaddi; break;
          case 0x33: break;  // no VU operation: nothing, as the interpreter has it
          case 0x34: f = LowerForm::kIand; break;
          case 0x35: f = LowerForm::kIor; break;
          default:
            if (MacroRuns(w)) f = LowerForm::kCop2;
            break;
        }
        break;
      }
      switch (Special(w)) {
        // Moves are skippable: EmitLower compares the merged result with the register at run time
        // and stores nothing when they are equal. Loads from data memory use kAlways and are
        // stored without that test.
        case 0x30: f = LowerForm::kMove; vf_write(LowerWrite::kSkippable); break;
        case 0x31: f = LowerForm::kMr32; vf_write(LowerWrite::kSkippable); break;
        case 0x34: f = LowerForm::kLqi; vf_write(LowerWrite::kAlways); break;
        case 0x35: f = LowerForm::kSqi; break;
        case 0x36: f = LowerForm::kLqd; vf_write(LowerWrite::kAlways); break;
        case 0x37: f = LowerForm::kSqd; break;
        case 0x38:
        case 0x39:
        case 0x3A: f = LowerForm::kDiv; break;
        case 0x3B: break;  // WAITQ: the busy wait before the pair
        case 0x3C: f = LowerForm::kMtir; p.landing = true; break;
        case 0x3D: f = LowerForm::kMfir; vf_write(LowerWrite::kSkippable); break;
        case 0x3E: f = LowerForm::kIlwr; break;
        case 0x3F: f = LowerForm::kIswr; break;
        case 0x64: f = LowerForm::kMfp; vf_write(LowerWrite::kAlways); p.landing = true; break;
        case 0x68: f = LowerForm::kXtop; break;
        case 0x69: f = LowerForm::kXitop; break;
        case 0x6C: f = LowerForm::kXgkick; break;
        case 0x70: case 0x71: case 0x72: case 0x73: case 0x74: case 0x75: case 0x76:
        case 0x78: case 0x79: case 0x7A: case 0x7C: case 0x7D: case 0x7E:
          f = LowerForm::kEfu;
          break;
        case 0x7B: break;  // WAITP
        default:
          if (MacroRuns(w)) f = LowerForm::kCop2;
          break;
      }
      break;
    default:
      break;  // no such instruction: nothing
  }
  // The macro-mode routine does its own register write, so the pair gets a separate write kind
  // that makes EmitCommit call LowerCop2End. The register and lanes are recorded even for VF0 or
  // an empty dest, unlike in vf_write.
  if (f == LowerForm::kCop2) {
    p.write = LowerWrite::kCop2;
    p.write_reg = ft;
    p.write_lanes = dest;
    p.landing = true;
  }
  // The landed Q is the control register 22, which integer operands may name.
  if (f != LowerForm::kNothing && (Fs(w) == lifted::kVuQ || Ft(w) == lifted::kVuQ)) p.landing = true;
  p.landing |= p.traits.q_wait != 0 || p.traits.p_wait != 0;
}

// ---- upper words ----

namespace {

// An infinity or NaN to the largest finite value of its sign; everything else unchanged: the
// signed minimum with sign | 0x7F7FFFFF (for negative values the larger patterns are the larger
// magnitudes, for positive ones too). The constants are in XMM8 and XMM9.
void ClampWith(Asm& a, Xmm r, Xmm t) {
  // Needs XMM8 = the absolute-value mask and XMM9 = 0x7F7FFFFF, and t must differ from r. For
  // +infinity the minimum of 0x7F800000 and 0x7F7FFFFF is the latter; for -infinity 0xFF7FFFFF is
  // the smaller signed value; -1.0 (0xBF800000) is smaller still and stays.
  a.Movdqa(t, XMM8);
  a.Pandn(t, r);
  a.Por(t, XMM9);
  a.Pminsd(r, t);
}

// |x| with zero and denormals 0 and infinities and NaNs 0x7F7FFFFF, in r.
void CleanMagnitude(Asm& a, Xmm r, Xmm t) {
  // The compare must come before the minimum only in the sense that both see the sign already
  // cleared, which lets signed and unsigned integer compares agree. A denormal such as 0x00000001
  // is below the smallest normal and masked to 0; a NaN 0x7FC00000 is cut to 0x7F7FFFFF.
  a.PandConst(r, kPoolAbs);
  a.MovdqaConst(t, kPoolSmallestNormal);
  a.Pcmpgtd(t, r);
  a.PminudConst(r, kPoolFltMax);
  a.Pandn(t, r);
  a.Movdqa(r, t);
}

// Sign-magnitude order keys: |x| for x >= +0, -|x| for x <= -0, into key.
void OrderKey(Asm& a, Xmm key, Xmm x, Xmm t) {
  // XOR with the spread sign and then subtracting it negates the magnitude of negative inputs:
  // -1.0 becomes -0x3F800000. Both +0 and -0 give 0, so MAX and MINI treat them as a tie.
  a.Movdqa(key, x);
  a.Movdqa(t, x);
  a.PsradImm(t, 31);
  a.PandConst(key, kPoolAbs);
  a.Pxor(key, t);
  a.Psubd(key, t);
}

// kNone is not distinguished here and would ask for full flag work, so callers test for it first.
FlagWork Work(FlagPlan plan) {
  return plan == FlagPlan::kSticky ? FlagWork::kSticky
         : plan == FlagPlan::kMac  ? FlagWork::kMac
                                   : FlagWork::kMacAndStatus;
}

}  // namespace

// Emits the upper word from the registers as they stand, with the flag work that the plan asks
// for. known_finite is compile-time knowledge, four entries per VF register and then four for ACC
// from index 128; it lets clamps be dropped, so an entry may be true only if the emitted code
// guarantees a finite lane. A false entry merely costs a clamp.
void Compiler::EmitUpper(const Pair& p, FlagPlan flags) {
  const UpperOp& u = p.up;
  const auto Clamp = [&](Asm& as, Xmm r, Xmm t) {
    // The two constants are loaded once and reused by later words. The flag must be cleared
    // wherever emitted code may call out and lose XMM8 and XMM9, as flag_read in EmitLower does.
    if (!clamp_constants) {
      as.MovdqaConst(XMM8, kPoolAbs);
      as.MovdqaConst(XMM9, kPoolFltMax);
      clamp_constants = true;
    }
    ClampWith(as, r, t);
  };
  const u32 dest = u.dest;
  const auto known = [&](u32 reg, u32 lanes) {
    for (u32 lane = 0; lane < 4; ++lane) {
      // Dest bit 8 is lane x and bit 1 is lane w, hence 8 >> lane. Lanes outside the mask do not
      // matter, because their results are merged away.
      if ((lanes & (8u >> lane)) != 0 && !known_finite[reg * 4 + lane]) return false;
    }
    return true;
  };
  const auto acc_known = [&](u32 lanes) {
    for (u32 lane = 0; lane < 4; ++lane) {
      if ((lanes & (8u >> lane)) != 0 && !known_finite[128 + lane]) return false;
    }
    return true;
  };
  const auto set_known = [&](u32 first, u32 lanes, bool finite) {
    for (u32 lane = 0; lane < 4; ++lane) {
      if ((lanes & (8u >> lane)) != 0) known_finite[first + lane] = finite;
    }
  };
  const auto flags_of = [&](Xmm value) {
    if (flags != FlagPlan::kNone) EmitFlagsFromXmm(a, l, dest, Work(flags), value, XMM5);
  };
  switch (u.form) {
    case UpperForm::kNothing:
      return;
    case UpperForm::kArith: {
      const bool stores = u.writes_acc || u.fd != 0;
      // With no register to write and no flags wanted, the operation has no effect and no code is
      // needed.
      if (!stores && flags == FlagPlan::kNone) return;
      LoadVf(XMM0, u.fs);
      bool operand_known = false;
      if (u.source <= lifted::kFmacLaneW) {
        LoadLane(XMM1, u.ft, u.source);
        // One lane is broadcast to all four, so the knowledge about that single lane covers the
        // whole operand, whatever dest is.
        operand_known = known(u.ft, 8u >> u.source);
      } else if (u.source == lifted::kFmacQ || u.source == lifted::kFmacI) {
        a.MovdFromMem(XMM1, RBX, Vi(u.source == lifted::kFmacQ ? lifted::kVuQ : lifted::kVuI));
        a.Pshufd(XMM1, XMM1, 0);
      } else {
        LoadVf(XMM1, u.ft);
        operand_known = known(u.ft, dest);
      }
      const bool max_mini = u.kind == lifted::kFmacMax || u.kind == lifted::kFmacMin;
      // MAX and MINI compare and copy raw patterns without a clamp. An infinity or NaN can
      // therefore pass through, which is why their results are later recorded as not known finite.
      if (max_mini) {
        // By sign-magnitude order of the raw patterns; ties give the first operand.
        OrderKey(a, XMM2, XMM0, XMM4);
        OrderKey(a, XMM3, XMM1, XMM4);
        if (u.kind == lifted::kFmacMax) {
          a.Pcmpgtd(XMM3, XMM2);  // operand 2 above operand 1
        } else {
          a.Pcmpgtd(XMM2, XMM3);
          a.Movdqa(XMM3, XMM2);   // operand 1 above operand 2
        }
        // Lanes set in XMM3 take operand 2 and the others keep operand 1. For MAX of 2.0 and -3.0
        // the second key is lower, the mask is 0 and 2.0 stays.
        a.Pand(XMM1, XMM3);
        a.Pandn(XMM3, XMM0);
        a.Por(XMM1, XMM3);
        a.Movdqa(XMM0, XMM1);
      } else {
        if (!known(u.fs, dest)) Clamp(a, XMM0, XMM3);
        if (!operand_known) Clamp(a, XMM1, XMM3);
        switch (u.kind) {
          case lifted::kFmacAdd:
            a.Addps(XMM0, XMM1);
            break;
          case lifted::kFmacSub:
            a.Subps(XMM0, XMM1);
            break;
          case lifted::kFmacMul:
            a.Mulps(XMM0, XMM1);
            break;
          default:  // MADD, MSUB: ACC +- the product, two rounded steps
            // The product is rounded before ACC is added or subtracted, so a fused multiply-add
            // here would change low bits of the result. ACC needs its own clamp, as a MAX or MINI
            // may have put an unclamped value there.
            a.Mulps(XMM0, XMM1);
            LoadAcc(XMM2);
            if (!acc_known(dest)) Clamp(a, XMM2, XMM3);
            if (u.kind == lifted::kFmacMadd) {
              a.Addps(XMM2, XMM0);
            } else {
              a.Subps(XMM2, XMM0);
            }
            a.Movdqa(XMM0, XMM2);
            break;
        }
      }
      if (flags != FlagPlan::kNone) {
        // Flags are taken from the unmerged result, with dest telling EmitFlagsFromXmm which lanes
        // count. The copy keeps XMM0 intact for the store below.
        a.Movdqa(XMM4, XMM0);
        flags_of(XMM4);
      }
      // Comes after the flag work on purpose: a word with an empty dest writes no lanes but still
      // goes through the flag update.
      if (dest == 0) return;
      if (u.writes_acc) {
        if (dest != 15) {
          LoadAcc(XMM1);
          EmitMerge(a, dest, XMM0, XMM1, XMM2);
        }
        a.MovdquStore(RBX, Acc(), XMM0);
        ForwardAcc(XMM0);
        // Finite operands do not by themselves rule out an overflow to infinity. Recording the
        // lanes as finite depends on the generated code running with SSE rounding toward zero,
        // where an overflow gives 0x7F7FFFFF; changing the rounding mode would break the skipped
        // clamps.
        set_known(128, dest, !max_mini);
      } else if (u.fd != 0) {
        if (dest != 15) {
          LoadVf(XMM1, u.fd);
          EmitMerge(a, dest, XMM0, XMM1, XMM2);
        }
        a.MovdquStore(RBX, Vf(u.fd), XMM0);
        Forward(XMM0, u.fd);
        set_known(u.fd * 4, dest, !max_mini);
      }
      return;
    }
    case UpperForm::kOpmula:
    case UpperForm::kOpmsub: {
      const bool opmula = u.form == UpperForm::kOpmula;
      if (!opmula && u.fd == 0 && flags == FlagPlan::kNone) return;
      LoadVf(XMM0, u.fs);
      // The two shuffles line up one half of a cross product: x = fs.y * ft.z, y = fs.z * ft.x, z
      // = fs.x * ft.y. OPMULA with (1,2,3) and (4,5,6) puts (12,12,5) in ACC; OPMSUB with the
      // operands swapped subtracts (15,6,8), leaving (-3,6,-3).
      a.Pshufd(XMM0, XMM0, 0xC9);  // y, z, x, w
      LoadVf(XMM1, u.ft);
      a.Pshufd(XMM1, XMM1, 0xD2);  // z, x, y, w
      Clamp(a, XMM0, XMM3);
      Clamp(a, XMM1, XMM3);
      a.Mulps(XMM0, XMM1);
      if (opmula) {
        // x, y and z of ACC, whatever dest says (as the macro-mode routine writes them).
        LoadAcc(XMM1);
        EmitMerge(a, 0xE, XMM0, XMM1, XMM2);
        a.MovdquStore(RBX, Acc(), XMM0);
        ForwardAcc(XMM0);
        set_known(128, 0xE, true);
        if (flags != FlagPlan::kNone) {
          // Here the merge comes first, so the w lane handed to the flag code is the old w of ACC,
          // not the product of the two w lanes.
          a.Movdqa(XMM4, XMM0);
          flags_of(XMM4);
        }
        return;
      }
      LoadAcc(XMM2);
      Clamp(a, XMM2, XMM3);
      a.Subps(XMM2, XMM0);
      if (u.fd == 0) {
        // Nothing is stored for VF0, so w is cleared instead of being merged from a register
        // before the flags are computed.
        a.PandConst(XMM2, kPoolXyz);
        flags_of(XMM2);
        return;
      }
      // The w lane of fd is not written even when dest names it.
      if ((dest & 0xE) != 0) {
        LoadVf(XMM1, u.fd);
        EmitMerge(a, dest & 0xE, XMM2, XMM1, XMM3);
        a.MovdquStore(RBX, Vf(u.fd), XMM2);
        Forward(XMM2, u.fd);
      }
      set_known(u.fd * 4, dest & 0xE, true);
      if (flags != FlagPlan::kNone) {
        // The flags come from the register after the merge, so a w lane named in dest is judged by
        // the value that was already there.
        LoadVf(XMM4, u.fd);
        flags_of(XMM4);
      }
      return;
    }
    case UpperForm::kItof:
    case UpperForm::kFtoi:
    case UpperForm::kAbs: {
      if (u.ft == 0 || dest == 0) return;
      LoadVf(XMM0, u.fs);
      if (u.form == UpperForm::kItof) {
        a.Cvtdq2ps(XMM0, XMM0);
        // Pool entries are 16 bytes apart, one vector per scale; index 0 means no scaling and
        // skips the multiply.
        if (u.scale != 0) a.MulpsConst(XMM0, kPoolItofScale + 16 * static_cast<i32>(u.scale));
      } else if (u.form == UpperForm::kFtoi) {
        EmitCleanLanes(a, XMM0, XMM1, XMM2);
        if (u.scale != 0) a.MulpsConst(XMM0, kPoolFtoiScale + 16 * static_cast<i32>(u.scale));
        a.Movdqa(XMM1, XMM0);
        // Predicate 5 is "not less than". The conversion gives 0x80000000 for input out of range;
        // XOR with all ones turns that into 0x7FFFFFFF for large positive values. So 3e9 saturates
        // to 0x7FFFFFFF, while -3e9 keeps 0x80000000, the correct negative limit.
        a.CmppsConst(XMM1, kPoolTwo31, 5);  // not below 2^31
        a.Cvttps2dq(XMM0, XMM0);
        a.Pxor(XMM0, XMM1);
      } else {
        EmitCleanLanes(a, XMM0, XMM1, XMM2);
        a.PandConst(XMM0, kPoolAbs);
      }
      if (dest != 15) {
        LoadVf(XMM1, u.ft);
        EmitMerge(a, dest, XMM0, XMM1, XMM2);
      }
      a.MovdquStore(RBX, Vf(u.ft), XMM0);
      Forward(XMM0, u.ft);
      // FTOI leaves integers, whose patterns can look like NaNs: -1 is 0xFFFFFFFF. A later FMAC
      // operation must therefore clamp them.
      set_known(u.ft * 4, dest, u.form != UpperForm::kFtoi);
      return;
    }
    case UpperForm::kClip: {
      LoadVf(XMM1, u.ft);
      CleanMagnitude(a, XMM1, XMM3);
      a.Pshufd(XMM1, XMM1, 0xFF);  // |w| in every lane
      LoadVf(XMM2, u.fs);
      a.Movdqa(XMM0, XMM2);
      CleanMagnitude(a, XMM0, XMM3);
      // The cleaned magnitudes are non-negative, so an integer compare orders them as floats. It
      // is strict: a lane equal to |w| does not count as beyond it, nor does a denormal against w
      // = 0.
      a.Pcmpgtd(XMM0, XMM1);  // lanes beyond |w|
      a.PsradImm(XMM2, 31);   // negative lanes
      a.Movdqa(XMM3, XMM2);
      a.Pandn(XMM3, XMM0);
      a.PandConst(XMM3, kPoolClipPlus);
      a.Pand(XMM2, XMM0);
      a.PandConst(XMM2, kPoolClipMinus);
      a.Por(XMM3, XMM2);
      // Folds the four lanes into lane 0: the first shuffle swaps the 64-bit halves and the second
      // swaps neighbours, with an OR after each, so that one 32-bit move fetches all the bits.
      a.Pshufd(XMM0, XMM3, 0x4E);
      a.Por(XMM3, XMM0);
      a.Pshufd(XMM0, XMM3, 0xB1);
      a.Por(XMM3, XMM0);
      a.MovdToReg(RAX, XMM3);
      // The history lives in clip_next, six bits for each CLIP and 24 bits in all, so the four
      // latest results are kept and the oldest drops out of the top. The FC operations read the
      // separate l.clip field, after flag_read has emitted the landing code.
      a.Load32(RCX, RBX, static_cast<i32>(l.clip_next));
      a.Shl32Imm(RCX, 6);
      a.Or32(RCX, RAX);
      a.And32Imm(RCX, 0xFFFFFF);
      a.Store32(RBX, static_cast<i32>(l.clip_next), RCX);
      return;
    }
  }
}

// ---- lower words ----

namespace {

// eax = ((vi[base] + offset) & mask) << 4: the byte offset of the quadword in data memory.
void DataAddress(Compiler& c, u32 base, i32 offset) {
  // The sum is masked after the offset is added, so addresses wrap in both directions: with a mask
  // of 0x3FF, register 0x3FF plus 1 addresses quadword 0, and 0 minus 1 addresses 0x3FF. Callers
  // expect the result in RAX.
  Asm& a = c.a;
  a.Load32(RAX, RBX, c.Vi(base));
  if (offset != 0) a.Add32Imm(RAX, offset);
  a.And32Imm(RAX, c.data_mask);
  a.Shl32Imm(RAX, 4);
}

// vi[reg] = (vi[reg] + delta) & 0xFFFF, for VI1-VI15.
void Step(Compiler& c, u32 reg, i32 delta) {
  if (!ViDest(reg)) return;
  Asm& a = c.a;
  a.Load32(RCX, RBX, c.Vi(reg));
  a.Add32Imm(RCX, delta);
  // Integer slots hold 16-bit values zero-extended; stepping 0 down gives 0xFFFF.
  a.And32Imm(RCX, 0xFFFF);
  a.Store32(RBX, c.Vi(reg), RCX);
}

// Stores the dest lanes of XMM0 into the data quadword at RBP + RAX.
void StoreQuad(Asm& a, u32 dest) {
  if (dest == 0) return;
  if (dest != 15) {
    // A partial store is a read-modify-write of the whole quadword: lanes outside dest are loaded
    // and written back unchanged.
    a.MovdquLoadSib(XMM1, RBP, RAX);
    EmitMerge(a, dest, XMM0, XMM1, XMM2);
  }
  a.MovdquStoreSib(RBP, RAX, XMM0);
}

}  // namespace

// Emits the lower word. With direct set, a VF result goes to its register at once; otherwise it is
// parked in the frame and EmitCommit writes it after the upper. ready asks for RecordReady on the
// lanes written. Integer registers, memory and flags are updated here in either case.
void Compiler::EmitLower(const Pair& p, bool direct, bool ready) {
  const u32 w = p.lower;
  const u32 is = Fs(w), it = Ft(w), id = Fd(w), dest = Dest(w);
  const auto vi_result = [&](u32 reg, Reg value) {
    // The arithmetic runs in 32 bits and is cut here, so 0 - 1 is stored as 0xFFFF. Signed users,
    // such as the branches and MFIR, sign-extend when they load.
    a.And32Imm(value, 0xFFFF);
    a.Store32(RBX, Vi(reg), value);
  };
  const auto binary = [&](void (Asm::*op)(Reg, Reg)) {
    if (!ViDest(id)) return;
    a.Load32(RAX, RBX, Vi(is));
    a.Load32(RCX, RBX, Vi(it));
    (a.*op)(RAX, RCX);
    vi_result(id, RAX);
  };
  const auto with_immediate = [&](u32 reg, i32 imm) {
    if (!ViDest(reg)) return;
    a.Load32(RAX, RBX, Vi(is));
    a.Add32Imm(RAX, imm);
    vi_result(reg, RAX);
  };
  // A VF result in XMM0 (the value itself for kAlways, before the merge for kSkippable).
  const auto result = [&]() {
    if (p.write == LowerWrite::kAlways) {
      if (direct) {
        if (p.write_lanes != 15) {
          LoadVf(XMM1, p.write_reg);
          EmitMerge(a, p.write_lanes, XMM0, XMM1, XMM2);
        }
        a.MovdquStore(RBX, Vf(p.write_reg), XMM0);
        Forward(XMM0, p.write_reg);
        if (ready) RecordReady(p.write_reg, p.write_lanes);
      } else {
        // The raw value is staged without a merge, since the upper may still change other lanes of
        // the register; EmitCommit blends just the lower's lanes.
        a.MovdquStore(RSP, kStagedValue, XMM0);
      }
      return;
    }
    // The merged register; nothing when it equals what the register holds.
    LoadVf(XMM1, p.write_reg);
    if (dest != 15) EmitMerge(a, dest, XMM0, XMM1, XMM2);
    a.Movdqa(XMM2, XMM0);
    // A bitwise compare, so that NaNs count as equal to themselves and +0 differs from -0. The
    // mask 15 means that all four lanes match, and then neither the store nor RecordReady runs.
    a.Pcmpeqd(XMM2, XMM1);
    a.Movmskps(RAX, XMM2);
    a.Cmp32Imm(RAX, 15);
    const i32 same = a.NewLabel(), done = a.NewLabel();
    a.Jcc(kE, same);
    if (direct) {
      a.MovdquStore(RBX, Vf(p.write_reg), XMM0);
      if (ready) RecordReady(p.write_reg, p.write_lanes);
      a.Bind(same);
      Forward(XMM0, p.write_reg);  // the merged value: the register's either way
      return;
    }
    a.MovdquStore(RSP, kStagedValue, XMM0);
    // The frame slot tells EmitCommit at run time whether a value is waiting: the register number
    // if so, 0xFFFFFFFF if the move changes nothing. Both paths must set it, or a value left by an
    // earlier pair would be tested.
    a.StoreMemImm32(RSP, kStagedReg, p.write_reg);
    a.Jmp(done);
    a.Bind(same);
    a.StoreMemImm32(RSP, kStagedReg, 0xFFFFFFFFu);
    a.Bind(done);
  };
  const auto flag_read = [&] {
    // Has to come before a flag field is read or replaced, so that pending flag results are landed
    // first.
    Sync();
    EmitLandFlagsIfAny(a, l, Keep());
    clamp_constants = false;  // on the path that called
  };
  const auto test_to = [&](u32 reg, Cond cc) {  // vi[reg] = condition on the last comparison
    a.Setcc(cc, RAX);
    a.Store32(RBX, Vi(reg), RAX);
  };
  const auto take = [&](Cond taken) {  // branch_now = target when the comparison says so
    const i32 no = a.NewLabel();
    // x86 condition codes come in complementary pairs that differ in bit 0, so taken ^ 1 is the
    // opposite condition. When the branch is not taken, kBranchNow keeps its previous content.
    a.Jcc(static_cast<Cond>(taken ^ 1), no);
    a.StoreMemImm32(RSP, kBranchNow, p.target);
    a.Bind(no);
  };
  const auto link = [&](u32 reg) {
    // The link value is the index of the pair after the delay slot, in 8-byte units: a branch at
    // 0x100 stores 0x110 >> 3 = 0x22.
    if (ViDest(reg)) a.StoreMemImm32(RBX, Vi(reg), ((p.address + 16) >> 3) & 0xFFFF);
  };

  switch (p.lo) {
    case LowerForm::kNothing:
      return;
    case LowerForm::kIadd: binary(&Asm::Add32); return;
    case LowerForm::kIsub: binary(&Asm::Sub32); return;
    case LowerForm::kIand: binary(&Asm::And32); return;
    case LowerForm::kIor: binary(&Asm::Or32); return;
    // The fd field holds a signed five-bit immediate here: 0x1F adds -1.
    case LowerForm::kIaddi: with_immediate(it, static_cast<i32>(id << 27) >> 27); return;
    case LowerForm::kIaddiu: with_immediate(it, static_cast<i32>(Imm15(w))); return;
    case LowerForm::kIsubiu: with_immediate(it, -static_cast<i32>(Imm15(w))); return;
    case LowerForm::kMtir:
      if (!ViDest(it)) return;
      a.Load32(RAX, RBX, Vf(is, Fsf(w)));
      vi_result(it, RAX);
      return;
    case LowerForm::kXtop:
    case LowerForm::kXitop:
      if (!ViDest(it)) return;
      a.Load32(RAX, RBX, static_cast<i32>(p.lo == LowerForm::kXtop ? l.top : l.itop));
      vi_result(it, RAX);
      return;

    case LowerForm::kLq:
    case LowerForm::kLqi:
    case LowerForm::kLqd:
      // The decrement comes before the address is formed and the LQI increment after the load.
      // Both happen even if the load has no destination.
      if (p.lo == LowerForm::kLqd) Step(*this, is, -1);
      if (p.write != LowerWrite::kNone) {
        DataAddress(*this, is, p.lo == LowerForm::kLq ? Imm11(w) : 0);
        a.MovdquLoadSib(XMM0, RBP, RAX);
        result();
      }
      if (p.lo == LowerForm::kLqi) Step(*this, is, 1);
      return;
    case LowerForm::kSq:
    case LowerForm::kSqi:
    case LowerForm::kSqd:
      // Stores take the address from the ft field and the data from fs, the reverse of the loads.
      if (p.lo == LowerForm::kSqd) Step(*this, it, -1);
      if (dest != 0) {
        DataAddress(*this, it, p.lo == LowerForm::kSq ? Imm11(w) : 0);
        LoadVf(XMM0, is);
        StoreQuad(a, dest);
      }
      if (p.lo == LowerForm::kSqi) Step(*this, it, 1);
      return;
    case LowerForm::kIlw:
    case LowerForm::kIlwr: {
      if (!ViDest(it) || dest == 0) return;
      // When several lanes are named the first in x, y, z, w order wins: dest 0xA reads x.
      const u32 lane = (dest & 8) ? 0 : (dest & 4) ? 1 : (dest & 2) ? 2 : 3;
      DataAddress(*this, is, p.lo == LowerForm::kIlw ? Imm11(w) : 0);
      a.Load32Sib(RCX, RBP, RAX, static_cast<i8>(4 * lane));
      vi_result(it, RCX);
      return;
    }
    case LowerForm::kIsw:
    case LowerForm::kIswr:
      if (dest == 0) return;
      DataAddress(*this, is, p.lo == LowerForm::kIsw ? Imm11(w) : 0);
      a.Load32(RCX, RBX, Vi(it));
      a.And32Imm(RCX, 0xFFFF);
      for (u32 lane = 0; lane < 4; ++lane) {
        if ((dest & (8u >> lane)) != 0) a.Store32Sib(RBP, RAX, static_cast<i8>(4 * lane), RCX);
      }
      return;

    case LowerForm::kMove:
      if (p.write == LowerWrite::kNone) return;
      LoadVf(XMM0, is);
      result();
      return;
    case LowerForm::kMr32:
      if (p.write == LowerWrite::kNone) return;
      LoadVf(XMM0, is);
      a.Pshufd(XMM0, XMM0, 0x39);  // y, z, w, x
      result();
      return;
    case LowerForm::kMfir:
      if (p.write == LowerWrite::kNone) return;
      // The 16-bit value is sign-extended before it is copied to the four lanes, so 0xFFFF becomes
      // 0xFFFFFFFF.
      a.Movsx16Load(RAX, RBX, Vi(is));
      a.MovdFromReg(XMM0, RAX);
      a.Pshufd(XMM0, XMM0, 0);
      result();
      return;
    case LowerForm::kMfp:
      if (p.write == LowerWrite::kNone) return;
      a.MovdFromMem(XMM0, RBX, static_cast<i32>(l.p));
      a.Pshufd(XMM0, XMM0, 0);
      result();
      return;

    case LowerForm::kFceq:
      flag_read();
      a.Load32(RAX, RBX, static_cast<i32>(l.clip));
      a.And32Imm(RAX, 0xFFFFFF);
      a.Cmp32Imm(RAX, static_cast<i32>(Imm24(w)));
      test_to(1, kE);
      return;
    case LowerForm::kFcset:
      flag_read();
      a.StoreMemImm32(RBX, static_cast<i32>(l.clip), Imm24(w));
      // Both copies are set, so that the next CLIP shifts from the new value rather than from the
      // old history.
      a.StoreMemImm32(RBX, static_cast<i32>(l.clip_next), Imm24(w));
      return;
    case LowerForm::kFcand:
      flag_read();
      a.Load32(RAX, RBX, static_cast<i32>(l.clip));
      a.And32Imm(RAX, Imm24(w));
      a.Test32(RAX, RAX);
      test_to(1, kNe);
      return;
    case LowerForm::kFcor:
      flag_read();
      a.Load32(RAX, RBX, static_cast<i32>(l.clip));
      a.Or32Imm(RAX, Imm24(w));
      a.And32Imm(RAX, 0xFFFFFF);
      a.Cmp32Imm(RAX, 0xFFFFFF);
      test_to(1, kE);
      return;
    case LowerForm::kFsset:
      flag_read();
      // Keeps the low six status bits and replaces bits 6-11 from the immediate, in the current
      // and the next copy alike; otherwise the next copy would still carry the old bits.
      for (const u32 field : {l.status, l.status_next}) {
        a.Load32(RAX, RBX, static_cast<i32>(field));
        a.And32Imm(RAX, 0x3F);
        a.Or32Imm(RAX, Imm12(w) & 0xFC0);
        a.Store32(RBX, static_cast<i32>(field), RAX);
      }
      return;
    case LowerForm::kFseq:
    case LowerForm::kFsand:
    case LowerForm::kFsor:
    case LowerForm::kFcget:
      if (!ViDest(it)) return;
      flag_read();
      a.Load32(RAX, RBX, static_cast<i32>(p.lo == LowerForm::kFcget ? l.clip : l.status));
      if (p.lo == LowerForm::kFseq) {
        a.And32Imm(RAX, 0xFFF);
        a.Cmp32Imm(RAX, static_cast<i32>(Imm12(w)));
        test_to(it, kE);
      } else if (p.lo == LowerForm::kFsor) {
        a.And32Imm(RAX, 0xFFF);
        a.Or32Imm(RAX, Imm12(w));
        a.Cmp32Imm(RAX, 0xFFF);
        test_to(it, kE);
      } else {
        a.And32Imm(RAX, p.lo == LowerForm::kFsand ? Imm12(w) : 0xFFF);
        a.Store32(RBX, Vi(it), RAX);
      }
      return;
    case LowerForm::kFmeq:
    case LowerForm::kFmand:
    case LowerForm::kFmor:
      if (!ViDest(it)) return;
      flag_read();
      a.Load32(RAX, RBX, Vi(is));
      a.Load32(RCX, RBX, static_cast<i32>(l.mac));
      if (p.lo == LowerForm::kFmeq) {
        a.And32Imm(RAX, 0xFFFF);
        a.And32Imm(RCX, 0xFFFF);
        a.Cmp32(RAX, RCX);
        test_to(it, kE);
      } else {
        if (p.lo == LowerForm::kFmand) {
          a.And32(RAX, RCX);
        } else {
          a.Or32(RAX, RCX);
        }
        vi_result(it, RAX);
      }
      return;

    case LowerForm::kDiv: {
      // Runtime routines may need state that the compiler holds back, so Sync() precedes each call
      // in this function. The operands are packed into one constant, with kind 0 to 2 for the
      // Special codes 0x38 to 0x3A.
      Sync();
      const u32 kind = Special(w) - 0x38;
      a.MovImm32(RSI, PackDiv(is, Fsf(w), it, Ftf(w), kind));
      a.Mov64(RDX, R14);
      CallRoutine(reinterpret_cast<const void*>(&VuJitAccess::DivHelper));
      return;
    }
    case LowerForm::kEfu:
      Sync();
      a.MovImm32(RSI, w);
      a.Mov64(RDX, R14);
      CallRoutine(reinterpret_cast<const void*>(&VuJitAccess::EfuHelper));
      return;
    case LowerForm::kXgkick:
      Sync();
      a.Load32(RSI, RBX, Vi(is));
      CallRoutine(reinterpret_cast<const void*>(&VuJitAccess::KickHelper));
      // The kick can fail at run time, so its outcome is checked with this pair's address before
      // the generated code goes on.
      FaultCheck(p.address);
      return;
    case LowerForm::kCop2:
      Sync();
      a.MovImm32(RSI, w);
      // The destination is packed with the register in bits 0-4 and the lanes above: lanes 15 of
      // VF3 give 0x1E3.
      a.MovImm32(RDX, dest << 5 | it);
      CallRoutine(reinterpret_cast<const void*>(&VuJitAccess::LowerCop2Begin));
      FaultCheck(p.address);
      // An FMAC word in the lower slot writes its fd and ACC at once, before the upper reads them.
      std::fill(std::begin(known_finite) + 4, std::end(known_finite), false);
      return;

    case LowerForm::kB:
      a.StoreMemImm32(RSP, kBranchNow, p.target);
      return;
    case LowerForm::kBal:
      link(it);
      a.StoreMemImm32(RSP, kBranchNow, p.target);
      return;
    case LowerForm::kJr:
    case LowerForm::kJalr:
      a.Load32(RAX, RBX, Vi(is));
      // The register counts 8-byte pairs; the shift makes it a byte offset, and the mask keeps it
      // inside code memory.
      a.Shl32Imm(RAX, 3);
      a.And32Imm(RAX, code_mask);
      a.Store32(RSP, kBranchNow, RAX);
      // The link is written after the target has been read, so JALR with the same register in both
      // fields still jumps to the old value.
      if (p.lo == LowerForm::kJalr) link(it);
      return;
    case LowerForm::kIbeq:
    case LowerForm::kIbne:
      // Sign extension is harmless for equality and is required for the comparisons with zero
      // below, where 0xFFFF has to count as -1.
      a.Movsx16Load(RAX, RBX, Vi(is));
      a.Movsx16Load(RCX, RBX, Vi(it));
      a.Cmp32(RAX, RCX);
      take(p.lo == LowerForm::kIbeq ? kE : kNe);
      return;
    case LowerForm::kIbltz:
    case LowerForm::kIbgtz:
    case LowerForm::kIblez:
    case LowerForm::kIbgez: {
      a.Movsx16Load(RAX, RBX, Vi(is));
      a.Cmp32Imm(RAX, 0);
      const Cond cc = p.lo == LowerForm::kIbltz   ? kL
                      : p.lo == LowerForm::kIbgtz ? kG
                      : p.lo == LowerForm::kIblez ? kLe
                                                  : kGe;
      take(cc);
      return;
    }
  }
}

// Finishes the lower word after the upper has read its operands: it blends in the staged value or
// lets LowerCop2End complete a macro-mode operation. For a direct write the register is already up
// to date, and all that remains is to drop what was known about its lanes.
void Compiler::EmitCommit(const Pair& p, bool direct, bool ready) {
  if (p.write == LowerWrite::kCop2) {
    u32 packed = ready ? 1u << 10 : 0;
    // Bits 0-5 hold the register number plus one, so 0 means none; bits 6-9 hold the lanes and bit
    // 10 the ready request. VF5 with all lanes and ready set gives 6 + 0x3C0 + 0x400 = 0x7C6.
    if (p.traits.write_register != 0) packed |= (p.traits.write_register + 1u) | u32{p.traits.write_lanes} << 6;
    Sync();
    a.Mov64(RSI, R14);
    a.MovImm32(RDX, packed);
    CallRoutine(reinterpret_cast<const void*>(&VuJitAccess::LowerCop2End));
    // Whatever the macro-mode routine wrote is no longer known finite.
    std::fill(std::begin(known_finite) + 4, std::end(known_finite), false);
    return;
  }
  if (p.write == LowerWrite::kNone) return;
  if (!direct) {
    const u32 lanes = LowerLanes(p);
    const i32 skip = a.NewLabel();
    // The frame slot is written for skippable results alone; testing it after a load would read a
    // stale number.
    if (p.write == LowerWrite::kSkippable) {
      a.CmpMemImm32(RSP, kStagedReg, -1);
      a.Jcc(kE, skip);
    }
    if (lanes != 0) {
      a.MovdquLoad(XMM0, RSP, kStagedValue);
      EmitBlendStore(a, RBX, Vf(p.write_reg), lanes, XMM0, XMM1, XMM2);
      if (ready) RecordReady(p.write_reg, lanes);
    }
    a.Bind(skip);
    // Placed after the label so that the compiler's view of the register is the same whether or
    // not the store was skipped at run time.
    Wrote(p.write_reg);
  }
  // Loads and moves can bring in any bit pattern, so all four lanes are dropped, including those
  // that were not written; that costs at most an extra clamp.
  for (u32 lane = 0; lane < 4; ++lane) known_finite[p.write_reg * 4 + lane] = false;
}

}  // namespace zo2zori::vu_jit
