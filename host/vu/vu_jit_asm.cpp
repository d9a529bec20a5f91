// The VU JIT's x86-64 assembler and executable memory (vu_jit_asm.h): the constant pool, the
// instruction encoders, and the arena that maps each chunk twice, once writable and once
// executable.
#include "host/vu/vu_jit_asm.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/base/notes.h"

namespace zo2zori {

// Turns assembler calls into x86-64 bytes and places finished programs in executable memory. An
// Asm operation opens an Out, which writes the instruction through a cursor into the program's
// CodeBuffer and commits the new size when it is destroyed. Jumps and pool constants go out with a
// zero displacement, and their positions are recorded in the program. Install fills these in once
// the place in the chunk is known, copies the code through the writable view and returns its
// address in the executable one. Labels must therefore be bound before Install, though not before
// the jumps that use them.
std::atomic<u64> g_jit_compiled{0};

// Builds the entries in a local array and copies them out in one go. The last lane mask, at 0x100
// + 16 * 15, ends exactly at the pool's 512 bytes, so another entry needs a larger kPoolBytes.
void WriteConstantPool(u8* pool) {
  u32 lanes[kPoolBytes / 4] = {};
  // The offset counts bytes and the array 32-bit lanes: kPoolClipPlus at 0x0D0 (208) starts at
  // lanes[52].
  const auto put = [&](i32 offset, u32 x, u32 y, u32 z, u32 w) {
    u32* entry = lanes + offset / 4;
    entry[0] = x, entry[1] = y, entry[2] = z, entry[3] = w;
  };
  const auto all = [&](i32 offset, u32 v) { put(offset, v, v, v, v); };
  const auto f = [](float v) { return std::bit_cast<u32>(v); };
  all(kPoolAbs, 0x7FFFFFFFu);
  all(kPoolFltMax, 0x7F7FFFFFu);
  all(kPoolSmallestNormal, 0x00800000u);
  all(kPoolExponent, 0x7F800000u);
  all(kPoolTwo31, 0x4F000000u);
  const float itof[4] = {1.0f, 1.0f / 16, 1.0f / 4096, 1.0f / 32768};
  const float ftoi[4] = {1.0f, 16.0f, 4096.0f, 32768.0f};
  // The two scales for one n are exact reciprocals, being powers of two: n = 1 puts 1/16 at 0x060
  // and 16 at 0x0A0.
  for (int n = 0; n < 4; ++n) {
    all(kPoolItofScale + 16 * n, f(itof[n]));
    all(kPoolFtoiScale + 16 * n, f(ftoi[n]));
  }
  // The plus and minus entries use separate bits of one six-bit group, so lanes masked from both
  // can be ORed together without collision.
  put(kPoolClipPlus, 1, 4, 16, 0);
  put(kPoolClipMinus, 2, 8, 32, 0);
  put(kPoolXyz, ~0u, ~0u, ~0u, 0);
  // The lowest lane follows the highest bit of d: d = 10 (binary 1010) sets x and z, at 0x100 +
  // 160 = 0x1A0.
  for (u32 d = 0; d < 16; ++d) {
    put(kPoolLaneMask + 16 * static_cast<i32>(d), (d & 8) ? ~0u : 0, (d & 4) ? ~0u : 0, (d & 2) ? ~0u : 0,
        (d & 1) ? ~0u : 0);
  }
  std::memcpy(pool, lanes, kPoolBytes);
}

// ---- Asm ----

void CodeBuffer::reserve(u64 capacity) {
  // The buffer only grows. Growing moves the bytes, so a pointer taken from Room or data() earlier
  // is dead afterwards.
  if (capacity <= capacity_) return;
  u8* bigger = new u8[capacity];
  // A new buffer has a null bytes_, which must not reach memcpy even for a length of zero.
  if (size_ != 0) std::memcpy(bigger, bytes_, size_);
  delete[] bytes_;
  bytes_ = bigger;
  capacity_ = capacity;
}

namespace {

// Tells whether the one-byte form will do, which the processor sign-extends: 127 fits, 128 would
// turn into -128.
inline bool FitsI8(i64 v) { return v >= -128 && v <= 127; }
// Only the low three bits of each register fit here; the fourth belongs in the REX prefix. For reg
// 9 and rm 3 the byte is 0xC0 | 1 << 3 | 3 = 0xCB.
inline u8 RegisterDirect(u32 reg, u32 rm) { return static_cast<u8>(0xC0 | (reg & 7) << 3 | (rm & 7)); }

// One instruction's bytes, written through a cursor that stays in a register: room is made once
// per instruction, and the buffer's fields are not read back between its bytes (a store through a
// byte pointer may alias anything, so byte-wise appends reload them after every byte).
class Out {
 public:
  static constexpr u64 kLongest = 16;  // no instruction the assembler makes is longer

  // The cursor points into the buffer, so nothing else may append to this program while an Out is
  // alive: growth would leave the cursor dangling, and the destructor would overwrite the size.
  explicit Out(Asm& a) : a_(a), p_(a.code.Room(kLongest)) {}
  ~Out() { a_.code.Advance(p_); }
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;

  // Counts the bytes written through the cursor so far, which code.size() does not show until the
  // destructor has run.
  u64 Position() const { return static_cast<u64>(p_ - a_.code.data()); }
  void B(u8 v) { *p_++ = v; }
  void B2(u8 x, u8 y) {
    p_[0] = x;
    p_[1] = y;
    p_ += 2;
  }
  void B3(u8 x, u8 y, u8 z) {
    p_[0] = x;
    p_[1] = y;
    p_[2] = z;
    p_ += 3;
  }
  void D32(u32 v) {
    std::memcpy(p_, &v, 4);
    p_ += 4;
  }
  void D64(u64 v) {
    std::memcpy(p_, &v, 8);
    p_ += 8;
  }
  void Rex(bool w, u32 reg, u32 index, u32 base, bool byte_register = false) {
    // W is bit 3, and the high bits of reg, index and base become R, X and B: a 64-bit operation
    // with reg 9 and base 12 gives 0x4D. A bare 0x40 changes nothing except for byte registers, so
    // it is left out otherwise.
    const u8 rex = static_cast<u8>(0x40 | (w ? 8 : 0) | (reg & 8) >> 1 | (index & 8) >> 2 | (base & 8) >> 3);
    if (rex != 0x40 || byte_register) B(rex);
  }
  void RegReg(u8 opcode, u32 reg, u32 rm, bool w) {
    Rex(w, reg, 0, rm);
    B2(opcode, RegisterDirect(reg, rm));
  }
  // The ModRM (and SIB, displacement) of [base + disp] with reg_field in ModRM.reg.
  void Mem(u32 reg_field, Reg base, i32 disp) {
    const u8 modrm = static_cast<u8>((reg_field & 7) << 3 | (base & 7));
    // An rm field of 4 announces a SIB byte, so RSP and R12 need one as a base; 0x24 means no
    // index. [R12 + 0x10] with register field 0 becomes 44 24 10.
    const bool sib = (base & 7) == 4;
    // Without a displacement, an rm field of 5 would mean RIP-relative, so RBP and R13 take a zero
    // disp8 through the next branch.
    if (disp == 0 && (base & 7) != 5) {
      B(modrm);
      if (sib) B(0x24);
    } else if (FitsI8(disp)) {
      B(modrm | 0x40);
      if (sib) B(0x24);
      B(static_cast<u8>(disp));
    } else {
      B(modrm | 0x80);
      if (sib) B(0x24);
      D32(static_cast<u32>(disp));
    }
  }
  void OpMem(bool w, u8 opcode, u32 reg, Reg base, i32 disp) {
    Rex(w, reg, 0, base);
    B(opcode);
    Mem(reg, base, disp);
  }
  // The group-1 operation field (0 add, 1 or, 4 and, 7 cmp) with an immediate, the short form
  // when it fits a signed byte.
  void OpImm(bool w, u32 field, Reg r, i32 imm) {
    // The register sits in rm, so its high bit goes to REX.B; field is an operation code, not a
    // register. With w set, either form of the immediate is sign-extended to 64 bits.
    Rex(w, 0, 0, r);
    if (FitsI8(imm)) {
      B3(0x83, RegisterDirect(field, r), static_cast<u8>(imm));
    } else {
      B2(0x81, RegisterDirect(field, r));
      D32(static_cast<u32>(imm));
    }
  }
  void SseRegReg(u8 prefix, u8 opcode, u32 reg, u32 rm) {
    // The mandatory prefix has to precede REX: a REX that is not directly before the opcode is
    // ignored, and registers 8-15 would silently become 0-7.
    if (prefix != 0) B(prefix);
    Rex(false, reg, 0, rm);
    B3(0x0F, opcode, RegisterDirect(reg, rm));
  }
  void SseMem(u8 prefix, u8 opcode, u32 reg, Reg base, i32 disp) {
    if (prefix != 0) B(prefix);
    Rex(false, reg, 0, base);
    B2(0x0F, opcode);
    Mem(reg, base, disp);
  }
  // A RIP-relative operand to the pool constant at offset; trailing: the immediate bytes the
  // instruction still has after the displacement.
  void RipConst(u32 reg_field, i32 offset, u32 trailing) {
    B(static_cast<u8>((reg_field & 7) << 3 | 5));
    // Taken before D32 moves the cursor, so that it names the first displacement byte.
    const u64 position = Position();
    D32(0);
    // The processor adds the displacement to the address of the next instruction, so the end must
    // count the immediate bytes still to come.
    a_.constants.push_back({position, offset, position + 4 + trailing});
  }
  void SseConst(u8 prefix, u8 opcode, u32 reg, i32 offset) {
    if (prefix != 0) B(prefix);
    Rex(false, reg, 0, 0);
    B2(0x0F, opcode);
    RipConst(reg, offset, 0);
  }
  void Sse38(u8 opcode, u32 reg, u32 rm) {
    B(0x66);
    Rex(false, reg, 0, rm);
    B3(0x0F, 0x38, opcode);
    B(RegisterDirect(reg, rm));
  }

 private:
  Asm& a_;
  u8* p_;
};

}  // namespace

i32 Asm::NewLabel() {
  // The -1 marks the label as unbound; Install throws if a jump still refers to one.
  labels.push_back(-1);
  return static_cast<i32>(labels.size() - 1);
}

// Jumps are resolved in Install, so a label may be bound before or after its jumps. Binding it
// twice sends all of them to the last place.
void Asm::Bind(i32 label) { labels[static_cast<size_t>(label)] = static_cast<i32>(code.size()); }

// Completes an instruction whose prefixes and opcode the caller has already written. Only the low
// register bits go in here, so that REX must already carry the high ones.
void Asm::ModRmMem(u32 reg_field, Reg base, i32 disp) {
  Out o(*this);
  o.Mem(reg_field, base, disp);
}

void Asm::ModRmRipConst(u32 reg_field, i32 offset, u32 trailing) {
  Out o(*this);
  o.RipConst(reg_field, offset, trailing);
}

void Asm::Push(Reg r) {
  Out o(*this);
  // Push and pop are 64 bits wide without REX.W; the prefix appears only for R8-R15, so pushing
  // R12 gives 41 54.
  o.Rex(false, 0, 0, r);
  o.B(static_cast<u8>(0x50 + (r & 7)));
}

void Asm::Pop(Reg r) {
  Out o(*this);
  o.Rex(false, 0, 0, r);
  o.B(static_cast<u8>(0x58 + (r & 7)));
}

void Asm::Ret() {
  Out o(*this);
  o.B(0xC3);
}

void Asm::Mov64(Reg dst, Reg src) {
  Out o(*this);
  o.RegReg(0x89, src, dst, true);
}

void Asm::Load64(Reg dst, Reg base, i32 disp) {
  Out o(*this);
  o.OpMem(true, 0x8B, dst, base, disp);
}

void Asm::Store64(Reg base, i32 disp, Reg src) {
  Out o(*this);
  o.OpMem(true, 0x89, src, base, disp);
}

void Asm::Lea64(Reg dst, Reg base, i32 disp) {
  Out o(*this);
  o.OpMem(true, 0x8D, dst, base, disp);
}

void Asm::Cmp64(Reg a, Reg b) {
  Out o(*this);
  // Opcode 0x39 compares rm with reg, hence the swapped arguments: the flags are those of a - b.
  o.RegReg(0x39, b, a, true);
}

void Asm::Add64Imm(Reg r, i32 imm) {
  Out o(*this);
  o.OpImm(true, 0, r, imm);
}

void Asm::Add64(Reg dst, Reg src) {
  Out o(*this);
  o.RegReg(0x01, src, dst, true);
}

void Asm::Cmp64Mem(Reg a, Reg base, i32 disp) {
  Out o(*this);
  o.OpMem(true, 0x3B, a, base, disp);
}

void Asm::Cmov64(Cond cc, Reg dst, Reg src) {
  Out o(*this);
  // Here the destination is the reg operand and the source rm, the reverse of Mov64 and Add64.
  o.Rex(true, dst, 0, src);
  o.B3(0x0F, static_cast<u8>(0x40 + cc), RegisterDirect(dst, src));
}

void Asm::MovImm64(Reg r, u64 imm) {
  Out o(*this);
  o.Rex(true, 0, 0, r);
  o.B(static_cast<u8>(0xB8 + (r & 7)));
  o.D64(imm);
}

void Asm::Load32(Reg dst, Reg base, i32 disp) {
  Out o(*this);
  o.OpMem(false, 0x8B, dst, base, disp);
}

void Asm::Store32(Reg base, i32 disp, Reg src) {
  Out o(*this);
  o.OpMem(false, 0x89, src, base, disp);
}

void Asm::Store8(Reg base, i32 disp, Reg src) {
  Out o(*this);
  // Sources 4-7 force a REX prefix; without it, RSI would store DH instead of its own low byte.
  o.Rex(false, src, 0, base, src >= 4);
  o.B(0x88);
  o.Mem(src, base, disp);
}

void Asm::Movzx8Load(Reg dst, Reg base, i32 disp) {
  Out o(*this);
  o.Rex(false, dst, 0, base);
  o.B2(0x0F, 0xB6);
  o.Mem(dst, base, disp);
}

void Asm::Movzx8Sib(Reg dst, Reg base, Reg index) {
  Out o(*this);
  // The index must not be RSP, whose encoding means "no index" in a SIB byte. R12 works because
  // REX.X sets it apart. The same holds for the other Sib forms.
  o.Rex(false, dst, index, base);
  o.B2(0x0F, 0xB6);
  // mod 01 with a zero displacement, so that RBP and R13 work as bases too
  o.B3(static_cast<u8>(0x44 | (dst & 7) << 3), static_cast<u8>((index & 7) << 3 | (base & 7)), 0x00);
}

void Asm::Or32ToMem(Reg base, i32 disp, Reg src) {
  Out o(*this);
  o.OpMem(false, 0x09, src, base, disp);
}

void Asm::Movsx16Load(Reg dst, Reg base, i32 disp) {
  Out o(*this);
  o.Rex(false, dst, 0, base);
  o.B2(0x0F, 0xBF);
  o.Mem(dst, base, disp);
}

void Asm::StoreMemImm32(Reg base, i32 disp, u32 imm) {
  Out o(*this);
  o.OpMem(false, 0xC7, 0, base, disp);
  o.D32(imm);
}

void Asm::StoreMemImm8(Reg base, i32 disp, u8 imm) {
  Out o(*this);
  o.OpMem(false, 0xC6, 0, base, disp);
  o.B(imm);
}

void Asm::CmpMemImm8(Reg base, i32 disp, u8 imm) {
  Out o(*this);
  o.OpMem(false, 0x80, 7, base, disp);
  o.B(imm);
}

void Asm::CmpMemImm32(Reg base, i32 disp, i32 imm) {
  Out o(*this);
  // The short form sign-extends its byte, so 100 takes one byte and 200 needs all four.
  const bool short_form = FitsI8(imm);
  o.OpMem(false, short_form ? 0x83 : 0x81, 7, base, disp);
  if (short_form) {
    o.B(static_cast<u8>(imm));
  } else {
    o.D32(static_cast<u32>(imm));
  }
}

void Asm::Add32Imm(Reg r, i32 imm) {
  Out o(*this);
  o.OpImm(false, 0, r, imm);
}

void Asm::Cmp32Imm(Reg r, i32 imm) {
  Out o(*this);
  o.OpImm(false, 7, r, imm);
}

void Asm::And32Imm(Reg r, u32 imm) {
  Out o(*this);
  o.Rex(false, 0, 0, r);
  // Uses the four-byte immediate for every value. In the short form, a mask such as 0x80 would be
  // sign-extended to 0xFFFFFF80.
  o.B2(0x81, RegisterDirect(4, r));
  o.D32(imm);
}

void Asm::Or32Imm(Reg r, u32 imm) {
  Out o(*this);
  o.Rex(false, 0, 0, r);
  o.B2(0x81, RegisterDirect(1, r));
  o.D32(imm);
}

void Asm::Shl32Imm(Reg r, u8 n) {
  Out o(*this);
  o.Rex(false, 0, 0, r);
  o.B2(0xC1, RegisterDirect(4, r));
  o.B(n);
}

void Asm::Add32(Reg dst, Reg src) {
  Out o(*this);
  o.RegReg(0x01, src, dst, false);
}

void Asm::And32(Reg dst, Reg src) {
  Out o(*this);
  o.RegReg(0x21, src, dst, false);
}

void Asm::Sub32(Reg dst, Reg src) {
  Out o(*this);
  o.RegReg(0x29, src, dst, false);
}

void Asm::Xor32(Reg dst, Reg src) {
  Out o(*this);
  o.RegReg(0x31, src, dst, false);
}

void Asm::Imul32Imm(Reg dst, Reg src, i8 imm) {
  Out o(*this);
  // The destination is the reg operand in this opcode, so the arguments are not swapped as in
  // Add32 or Sub32.
  o.RegReg(0x6B, dst, src, false);
  o.B(static_cast<u8>(imm));
}

void Asm::Or32(Reg dst, Reg src) {
  Out o(*this);
  o.RegReg(0x09, src, dst, false);
}

void Asm::Cmp32(Reg a, Reg b) {
  Out o(*this);
  o.RegReg(0x39, b, a, false);
}

void Asm::Test32(Reg a, Reg b) {
  Out o(*this);
  o.RegReg(0x85, b, a, false);
}

void Asm::Mov32(Reg dst, Reg src) {
  Out o(*this);
  // A 32-bit write also clears the upper half of the 64-bit register.
  o.RegReg(0x89, src, dst, false);
}

void Asm::MovImm32(Reg r, u32 imm) {
  Out o(*this);
  o.Rex(false, 0, 0, r);
  o.B(static_cast<u8>(0xB8 + (r & 7)));
  o.D32(imm);
}

void Asm::CallReg(Reg r) {
  Out o(*this);
  o.Rex(false, 0, 0, r);
  o.B2(0xFF, RegisterDirect(2, r));
}

void Asm::Jmp(i32 label) {
  Out o(*this);
  o.B(0xE9);
  // Records where the displacement begins, after the opcode. The 32-bit form is used whatever the
  // distance, so Install can patch it without moving any code.
  jumps.push_back({o.Position(), label});
  o.D32(0);
}

void Asm::Jcc(Cond cc, i32 label) {
  Out o(*this);
  o.B2(0x0F, static_cast<u8>(0x80 + cc));
  jumps.push_back({o.Position(), label});
  o.D32(0);
}

void Asm::Setcc(Cond cc, Reg r) {
  {
    // The inner scope commits this instruction before And32Imm opens its own Out; otherwise both
    // would write at the same position.
    Out o(*this);
    // Without a REX prefix the byte registers 4-7 would be AH, CH, DH and BH.
    o.Rex(false, 0, 0, r, r >= 4);
    o.B3(0x0F, static_cast<u8>(0x90 + cc), RegisterDirect(0, r));
  }
  // SETcc leaves bits 8-31 as they were, and the AND clears them. It also replaces the flags, so
  // the tested condition is gone afterwards.
  And32Imm(r, 1);
}

void Asm::Load32Sib(Reg dst, Reg base, Reg index, i8 disp) {
  Out o(*this);
  o.Rex(false, dst, index, base);
  o.B(0x8B);
  o.B3(static_cast<u8>(0x44 | (dst & 7) << 3), static_cast<u8>((index & 7) << 3 | (base & 7)), static_cast<u8>(disp));
}

void Asm::Store32Sib(Reg base, Reg index, i8 disp, Reg src) {
  Out o(*this);
  o.Rex(false, src, index, base);
  o.B(0x89);
  o.B3(static_cast<u8>(0x44 | (src & 7) << 3), static_cast<u8>((index & 7) << 3 | (base & 7)), static_cast<u8>(disp));
}

void Asm::MovdquLoad(Xmm x, Reg base, i32 disp) {
  Out o(*this);
  o.SseMem(0xF3, 0x6F, x, base, disp);
}

void Asm::MovdquStore(Reg base, i32 disp, Xmm x) {
  Out o(*this);
  o.SseMem(0xF3, 0x7F, x, base, disp);
}

void Asm::MovdquLoadSib(Xmm x, Reg base, Reg index) {
  Out o(*this);
  // Written out by hand because SseMem has no index operand; the prefix still goes before REX.
  o.B(0xF3);
  o.Rex(false, x, index, base);
  o.B2(0x0F, 0x6F);
  o.B3(static_cast<u8>(0x44 | (x & 7) << 3), static_cast<u8>((index & 7) << 3 | (base & 7)), 0x00);
}

void Asm::MovdquStoreSib(Reg base, Reg index, Xmm x) {
  Out o(*this);
  o.B(0xF3);
  o.Rex(false, x, index, base);
  o.B2(0x0F, 0x7F);
  o.B3(static_cast<u8>(0x44 | (x & 7) << 3), static_cast<u8>((index & 7) << 3 | (base & 7)), 0x00);
}

void Asm::MovdFromMem(Xmm x, Reg base, i32 disp) {
  Out o(*this);
  // The load fills the lowest lane and zeroes the other three.
  o.SseMem(0x66, 0x6E, x, base, disp);
}

void Asm::Movdqa(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0x66, 0x6F, dst, src);
}

void Asm::MovdqaConst(Xmm x, i32 offset) {
  Out o(*this);
  // MOVDQA, like the other SSE operations with a pool operand here, faults on an address that is
  // not a multiple of 16. Pool offsets must stay multiples of 16 from the page-aligned start of
  // the chunk.
  o.SseConst(0x66, 0x6F, x, offset);
}

void Asm::MovdFromReg(Xmm x, Reg r) {
  Out o(*this);
  o.SseRegReg(0x66, 0x6E, x, r);
}

void Asm::MovdToReg(Reg r, Xmm x) {
  Out o(*this);
  // The XMM register is the reg operand although it is the source, since 0x7E is the store
  // direction.
  o.SseRegReg(0x66, 0x7E, x, r);
}

void Asm::Addps(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0, 0x58, dst, src);
}

void Asm::Subps(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0, 0x5C, dst, src);
}

void Asm::Mulps(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0, 0x59, dst, src);
}

void Asm::Cvtdq2ps(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0, 0x5B, dst, src);
}

void Asm::Cvttps2dq(Xmm dst, Xmm src) {
  Out o(*this);
  // Truncates toward zero whatever the rounding mode. A NaN or a value outside the i32 range gives
  // 0x80000000.
  o.SseRegReg(0xF3, 0x5B, dst, src);
}

void Asm::Psubd(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0x66, 0xFA, dst, src);
}

void Asm::MulpsConst(Xmm x, i32 offset) {
  Out o(*this);
  o.SseConst(0, 0x59, x, offset);
}

void Asm::Pminud(Xmm dst, Xmm src) {
  Out o(*this);
  o.Sse38(0x3B, dst, src);
}

void Asm::Pminsd(Xmm dst, Xmm src) {
  Out o(*this);
  o.Sse38(0x39, dst, src);
}

void Asm::Pand(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0x66, 0xDB, dst, src);
}

void Asm::Pandn(Xmm dst, Xmm src) {
  Out o(*this);
  // Inverts dst, not src: dst = ~dst & src, so the mask has to be in dst.
  o.SseRegReg(0x66, 0xDF, dst, src);
}

void Asm::Por(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0x66, 0xEB, dst, src);
}

void Asm::Pxor(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0x66, 0xEF, dst, src);
}

void Asm::Pcmpeqd(Xmm dst, Xmm src) {
  Out o(*this);
  o.SseRegReg(0x66, 0x76, dst, src);
}

void Asm::Pcmpgtd(Xmm dst, Xmm src) {
  Out o(*this);
  // Compares as signed integers, so a lane with its top bit set counts as negative.
  o.SseRegReg(0x66, 0x66, dst, src);
}

void Asm::PandConst(Xmm x, i32 offset) {
  Out o(*this);
  o.SseConst(0x66, 0xDB, x, offset);
}

void Asm::PorConst(Xmm x, i32 offset) {
  Out o(*this);
  o.SseConst(0x66, 0xEB, x, offset);
}

void Asm::PminudConst(Xmm x, i32 offset) {
  Out o(*this);
  // SseConst writes only two-byte opcodes, and this one needs the extra 0x38.
  o.B(0x66);
  o.Rex(false, x, 0, 0);
  o.B3(0x0F, 0x38, 0x3B);
  o.RipConst(x, offset, 0);
}

void Asm::CmppsConst(Xmm x, i32 offset, u8 predicate) {
  Out o(*this);
  o.Rex(false, x, 0, 0);
  o.B2(0x0F, 0xC2);
  // The predicate byte follows the displacement, hence a trailing count of 1: with the
  // displacement at p, the instruction ends at p + 5.
  o.RipConst(x, offset, 1);
  o.B(predicate);
}

void Asm::Pshufd(Xmm dst, Xmm src, u8 imm) {
  Out o(*this);
  o.SseRegReg(0x66, 0x70, dst, src);
  o.B(imm);
}

void Asm::PsradImm(Xmm x, u8 n) {
  Out o(*this);
  // The 4 is the part of the opcode that selects the arithmetic right shift, not a register. A
  // count of 31 fills each lane with its sign.
  o.SseRegReg(0x66, 0x72, 4, x);
  o.B(n);
}

void Asm::Movmskps(Reg r, Xmm x) {
  Out o(*this);
  // Lane x lands in bit 0 and w in bit 3, the reverse of a dest field, where x is bit 3.
  o.SseRegReg(0, 0x50, r, x);
}

// ---- ExecArena ----

namespace {

int RealMemfdCreate(const char* name, unsigned flags) { return ::memfd_create(name, flags); }
int RealFtruncate(int fd, off_t size) { return ::ftruncate(fd, size); }
void* RealMmap(void* address, size_t size, int protection, int flags, int fd, off_t offset) {
  return ::mmap(address, size, protection, flags, fd, offset);
}
int RealMunmap(void* address, size_t size) { return ::munmap(address, size); }
int RealClose(int fd) { return ::close(fd); }

void Put32(CodeBuffer& code, u64 position, u32 value) { std::memcpy(code.data() + position, &value, 4); }

void Refuse(const char* call) {
  // Reads errno first, and MapChunk calls this before its clean-up, because a later close or
  // munmap could replace the value.
  const std::string why = std::strerror(errno);
  Note("vu jit memory", std::string("the VU JIT cannot map executable memory (") + call + ": " + why +
                            "): VU programs without a translation run in the interpreter");
}

}  // namespace

const ExecArena::System& ExecArena::RealSystem() {
  static const System system{RealMemfdCreate, RealFtruncate, RealMmap, RealMunmap, RealClose};
  return system;
}

bool ExecArena::MapChunk(u64 size) {
  // The arena's fields change only after both views exist. Each failure releases what was made so
  // far, so a refused chunk leaves the arena as it was.
  const System& s = *system_;
  const int fd = s.memfd_create("zo2zori-vu-jit", MFD_CLOEXEC);
  if (fd < 0) {
    Refuse("memfd_create");
    return false;
  }
  if (s.ftruncate(fd, static_cast<off_t>(size)) != 0) {
    Refuse("ftruncate");
    s.close(fd);
    return false;
  }
  // The pages are made at once: faulting them in one by one as code is copied costs more.
  void* rw = s.mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (rw == MAP_FAILED) {
    Refuse("mmap of the writable view");
    s.close(fd);
    return false;
  }
  // Both views must be MAP_SHARED of the same file: that is what makes code copied through rw
  // appear in rx.
  void* rx = s.mmap(nullptr, size, PROT_READ | PROT_EXEC, MAP_SHARED, fd, 0);
  if (rx == MAP_FAILED) {
    Refuse("mmap of the executable view");
    s.munmap(rw, size);
    s.close(fd);
    return false;
  }
  // The two mappings keep the memory file alive.
  s.close(fd);
  WriteConstantPool(static_cast<u8*>(rw));
  chunks_.push_back({static_cast<u8*>(rw), static_cast<const u8*>(rx), size});
  // used_ describes the last chunk only, so whatever was free in the previous one is given up
  // here.
  used_ = kPoolBytes;
  mapped_ += size;
  return true;
}

std::vector<ExecArena::Chunk> ExecArena::TakeChunks() {
  // The limit stays in force, but the chunks handed over no longer count toward it, even while
  // they are still mapped.
  std::vector<Chunk> taken = std::move(chunks_);
  chunks_.clear();
  used_ = 0;
  mapped_ = 0;
  return taken;
}

void ExecArena::Unmap(const std::vector<Chunk>& chunks) const {
  // Works from the list alone and leaves this arena's own chunks and totals untouched. Both views
  // have to go before the pages can be freed.
  for (const Chunk& c : chunks) {
    system_->munmap(c.rw, c.size);
    system_->munmap(const_cast<u8*>(c.rx), c.size);
  }
}

const u8* ExecArena::Install(Asm& program) {
  CodeBuffer& code = program.code;
  for (const Asm::JumpRef& j : program.jumps) {
    const i32 target = program.labels.at(static_cast<size_t>(j.label));
    if (target < 0) throw std::logic_error("vu jit: a jump to a label that was never bound");
    // Relative to the end of the displacement: from position 10 to a label at 50 it is 50 - 10 - 4
    // = 36. Both ends move together, so this holds wherever the program lands, and a program that
    // was refused can be installed again.
    Put32(code, j.position, static_cast<u32>(target - static_cast<i64>(j.position) - 4));
  }
  // Rounds up to 16 bytes, 33 to 48 for example. As used_ starts at 512, every entry point stays
  // 16-byte aligned.
  const u64 size = (code.size() + 15) & ~u64{15};
  limited_ = false;
  if (chunks_.empty() || used_ + size > chunks_.back().size) {
    // A whole chunk while the limit leaves room for one, else what it leaves (in pages).
    const u64 room = limit_ > mapped_ ? (limit_ - mapped_) & ~u64{4095} : 0;
    // The 576 bytes cover the 512-byte pool with 64 to spare, and the sum is rounded up to pages:
    // a program of 4096 bytes needs at least 8192.
    const u64 least = (size + 576 + 4095) & ~u64{4095};
    if (least > room) {
      limited_ = true;
      return nullptr;
    }
    // A program too big for a standard chunk gets one of its own size. If the limit leaves 100000
    // bytes, room is 98304, and the chunk shrinks to that.
    if (!MapChunk(std::max(least, std::min(kChunkBytes, room)))) return nullptr;
  }
  // This has to follow the choice of chunk, since MapChunk resets used_. For offset 16, used_ 512
  // and end 20 the displacement is 16 - 532 = -516.
  for (const Asm::ConstantRef& c : program.constants) {
    Put32(code, c.position, static_cast<u32>(static_cast<i64>(c.offset) - static_cast<i64>(used_ + c.end)));
  }
  const Chunk& chunk = chunks_.back();
  std::memcpy(chunk.rw + used_, code.data(), code.size());
  // The padding is INT3, so running past the end of a program traps instead of entering the next
  // one.
  std::memset(chunk.rw + used_ + code.size(), 0xCC, size - code.size());
  const u8* entry = chunk.rx + used_;
  used_ += size;
  // Relaxed order is enough for a plain count; it does not make the new code visible to other
  // threads, which is up to whoever hands out the entry.
  g_jit_compiled.fetch_add(1, std::memory_order_relaxed);
  return entry;
}

}  // namespace zo2zori
