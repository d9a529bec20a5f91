// The VU assembler: mnemonic listings of VU microcode in, instruction words out.
//
// A listing has one instruction pair a line ('#' starts a comment, blank lines are skipped):
//
//   <address> <upper instruction> [flags] | <lower instruction>
//
// the pair's micro byte address in hex (a multiple of 8, 0x optional), the upper instruction with
// its optional flag bits in brackets ([E], [M], [D], [T], several as [E D]), a bar, and the lower
// instruction; LOI in the lower column sets the I bit and makes its operand the lower word. The
// mnemonics are those of the VU instruction set as the decoder of tools/vu_translator prints them
// (case does not matter):
//
//   upper  ADD SUB MUL MADD MSUB MAX MINI and ADDA SUBA MULA MADDA MSUBA, each in its vector form
//          (ADD.xyzw vf01, vf02, vf03), broadcast form (ADDx.xyz vf01, vf02, vf03x, also vf03.x),
//          Q form (MULq.xyz vf30, vf31, Q) and I form (ADDi.w vf18, vf18, I), as far as the unit has
//          them (no MAXq, MINIq or vector MAX into ACC); the ACC forms write ACC first
//          (MULAx.xyzw ACC, vf01, vf05x); OPMULA.xyz ACC, fs, ft; OPMSUB.xyz fd, fs, ft;
//          ITOF0/4/12/15, FTOI0/4/12/15 and ABS with the destination first (FTOI4.xyzw vf21, vf31);
//          CLIPw.xyz fs, ftw; NOP.
//   lower  LQ.m ft, imm(is); SQ.m fs, imm(it); LQI.m ft, (is++); SQI.m fs, (it++); LQD.m ft, (--is);
//          SQD.m fs, (--it); ILW.f it, imm(is); ISW.m it, imm(is); ILWR.f it, (is); ISWR.m it, (is);
//          IADD, ISUB, IAND, IOR id, is, it; IADDI it, is, imm5; IADDIU, ISUBIU it, is, imm15;
//          MOVE.m, MR32.m ft, fs; MFIR.m ft, is; MTIR it, fsf (MTIR vi02, vf21w); MFP.m ft, P;
//          DIV Q, fsf, ftf; SQRT Q, ftf; RSQRT Q, fsf, ftf; WAITQ; WAITP;
//          FCEQ, FCAND, FCOR vi01, imm24; FCSET imm24; FCGET it; FSEQ, FSAND, FSOR it, imm12;
//          FSSET imm12; FMEQ, FMAND, FMOR it, is;
//          B target; BAL it, target; JR is; JALR it, is; IBEQ, IBNE it, is, target;
//          IBLTZ, IBGTZ, IBLEZ, IBGEZ is, target (targets as micro byte addresses);
//          XTOP it; XITOP it; XGKICK is; RINIT, RXOR R, fsf; RGET.m, RNEXT.m ft, R;
//          ESADD, ERSADD, ELENG, ERLENG, EATANxy, EATANxz, ESUM P, fs;
//          ESQRT, ERSQRT, ERCPR, ESIN, EATAN, EEXP P, fsf; NOP; LOI <float or 0x word>.
//
// A field mask follows the mnemonic after a dot; a dot with nothing after it is the empty mask (the
// all-zero words decode as ADDx. vf00, vf00, vf00x and LQ. vf00, 0(vi00)).
//
// A mnemonic it does not know, an operand that does not fit its instruction (a wrong register
// kind, a field mask out of order, an immediate out of range, a branch target off a pair or outside micro memory) or a
// malformed line stops it, naming the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vu_assembler {

using u32 = std::uint32_t;

struct AssembledPair {
  u32 address = 0;
  u32 lower = 0;
  u32 upper = 0;
  int line = 0;  // of the listing
};

// One upper instruction (with its flag bits) into *word; false with the reason in *error.
bool AssembleUpper(const std::string& text, u32* word, std::string* error);
// One lower instruction of the pair at byte address pc (branch targets are relative to it) in a
// micro memory of micro_size bytes; LOI sets *i_bit. False with the reason in *error.
bool AssembleLower(const std::string& text, u32 pc, u32 micro_size, u32* word, bool* i_bit, std::string* error);

// A whole listing (name is how errors call it: "<name>:<line>: <what>"); pairs in listing order.
// Addresses must lie in a micro memory of micro_size bytes and appear once.
bool AssembleListing(const std::string& text, const std::string& name, u32 micro_size,
                     std::vector<AssembledPair>* pairs, std::string* error);

// The image the translator reads (tools/vu_translator/program_file.h): a comment line, then per
// pair "<address> <lower word> <upper word>" in hex.
std::string Image(const std::vector<AssembledPair>& pairs, const std::string& comment);

}  // namespace vu_assembler
