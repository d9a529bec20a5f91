// The VU JIT's x86-64 assembler and its executable memory.
//
// Asm writes machine code byte by byte: the integer, SSE2 and SSE4.1 instructions the JIT needs,
// jumps to labels inside one program, and RIP-relative references to the constant pool that
// starts every arena chunk. ExecArena places finished programs into executable memory: chunks of
// at least 256 KiB, each mapped twice from one memory file, a writable view that code is copied
// through and an executable view that runs it, so that no mapping is ever writable and
// executable at once and code already published keeps running while more is copied in.
//
// Registers follow the x86 encoding (Reg 0-15, Xmm 0-15); every operation takes 0-15 and adds the
// REX prefix when a register needs it.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

enum Reg : u8 { RAX, RCX, RDX, RBX, RSP, RBP, RSI, RDI, R8, R9, R10, R11, R12, R13, R14, R15 };
enum Xmm : u8 { XMM0, XMM1, XMM2, XMM3, XMM4, XMM5, XMM6, XMM7, XMM8, XMM9, XMM10, XMM11, XMM12, XMM13, XMM14, XMM15 };

// Condition codes, as the low nibble of Jcc (0x80 + cc) and SETcc (0x90 + cc).
enum Cond : u8 { kO, kNo, kB, kAe, kE, kNe, kBe, kA, kS, kNs, kP, kNp, kL, kGe, kLe, kG };

// The constant pool: the first kPoolBytes of every chunk, entries of four 32-bit lanes.
inline constexpr u32 kPoolBytes = 512;
enum PoolOffset : i32 {
  kPoolAbs = 0x000,            // 0x7FFFFFFF: the absolute-value mask
  kPoolFltMax = 0x010,         // 0x7F7FFFFF: the largest finite float
  kPoolSmallestNormal = 0x020, // 0x00800000
  kPoolExponent = 0x030,       // 0x7F800000
  kPoolTwo31 = 0x040,          // 2^31 as a float: the FTOI range test
  kPoolItofScale = 0x050,      // + 16 * n: 1, 1/16, 1/4096, 1/32768
  kPoolFtoiScale = 0x090,      // + 16 * n: 1, 16, 4096, 32768
  kPoolClipPlus = 0x0D0,       // 1, 4, 16, 0
  kPoolClipMinus = 0x0E0,      // 2, 8, 32, 0
  kPoolXyz = 0x0F0,            // all ones in x, y, z; 0 in w
  kPoolLaneMask = 0x100,       // + 16 * dest: all ones in the lanes of a dest field (x = bit 3)
};
// Fills the pool's kPoolBytes bytes.
void WriteConstantPool(u8* pool);

// The bytes of one program as they are emitted: a growable buffer. Asm's operations make room
// once per instruction and write its bytes through a cursor (Room, Advance).
class CodeBuffer {
 public:
  CodeBuffer() = default;
  CodeBuffer(const CodeBuffer&) = delete;
  CodeBuffer& operator=(const CodeBuffer&) = delete;
  CodeBuffer(CodeBuffer&& other) noexcept { *this = std::move(other); }
  CodeBuffer& operator=(CodeBuffer&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~CodeBuffer() { delete[] bytes_; }

  void push_back(u8 b) {
    if (size_ == capacity_) [[unlikely]] reserve(capacity_ * 2 + 256);
    bytes_[size_++] = b;
  }
  void reserve(u64 capacity);
  void clear() { size_ = 0; }
  // Where the next n bytes go, with room made for them; Advance(end) then keeps what was
  // written up to end.
  u8* Room(u64 n) {
    if (capacity_ - size_ < n) [[unlikely]] reserve(capacity_ * 2 + n + 256);
    return bytes_ + size_;
  }
  void Advance(u8* end) { size_ = static_cast<u64>(end - bytes_); }
  u64 size() const { return size_; }
  u8* data() { return bytes_; }
  const u8* data() const { return bytes_; }

 private:
  u8* bytes_ = nullptr;
  u64 size_ = 0;
  u64 capacity_ = 0;
};

class Asm {
 public:
  // A 32-bit displacement to a pool constant: at position, to offset; end is the position where
  // the instruction ends (the displacement and the immediate bytes that follow it).
  struct ConstantRef {
    u64 position;
    i32 offset;
    u64 end;
  };
  // A 32-bit displacement to a label.
  struct JumpRef {
    u64 position;
    i32 label;
  };

  CodeBuffer code;
  std::vector<ConstantRef> constants;
  std::vector<i32> labels;  // code offsets, -1 until bound
  std::vector<JumpRef> jumps;

  u64 size() const { return code.size(); }
  // Empties the program, keeping the memory of its buffers for the next.
  void Clear() {
    code.clear();
    constants.clear();
    labels.clear();
    jumps.clear();
  }

  i32 NewLabel();
  void Bind(i32 label);

  // ---- general registers ----
  void Push(Reg r);
  void Pop(Reg r);
  void Ret();
  void Mov64(Reg dst, Reg src);
  void Load64(Reg dst, Reg base, i32 disp);   // mov dst, [base + disp]
  void Store64(Reg base, i32 disp, Reg src);  // mov [base + disp], src
  void Lea64(Reg dst, Reg base, i32 disp);
  void Cmp64(Reg a, Reg b);
  void Add64(Reg dst, Reg src);
  void Cmp64Mem(Reg a, Reg base, i32 disp);        // cmp a, qword [base + disp]
  void Cmov64(Cond cc, Reg dst, Reg src);
  void Add64Imm(Reg r, i32 imm);
  void MovImm64(Reg r, u64 imm);
  void Load32(Reg dst, Reg base, i32 disp);
  void Store32(Reg base, i32 disp, Reg src);
  void Store8(Reg base, i32 disp, Reg src);         // mov byte [base + disp], low byte of src
  void Movzx8Load(Reg dst, Reg base, i32 disp);     // movzx dst32, byte [base + disp]
  void Movsx16Load(Reg dst, Reg base, i32 disp);    // movsx dst32, word [base + disp]
  void Movzx8Sib(Reg dst, Reg base, Reg index);     // movzx dst32, byte [base + index]
  void Or32ToMem(Reg base, i32 disp, Reg src);      // or dword [base + disp], src32
  void StoreMemImm32(Reg base, i32 disp, u32 imm);  // mov dword [base + disp], imm
  void StoreMemImm8(Reg base, i32 disp, u8 imm);    // mov byte [base + disp], imm
  void CmpMemImm32(Reg base, i32 disp, i32 imm);    // cmp dword [base + disp], imm
  void CmpMemImm8(Reg base, i32 disp, u8 imm);      // cmp byte [base + disp], imm
  void Add32Imm(Reg r, i32 imm);
  void Cmp32Imm(Reg r, i32 imm);
  void And32Imm(Reg r, u32 imm);
  void Or32Imm(Reg r, u32 imm);
  void Shl32Imm(Reg r, u8 n);
  void Add32(Reg dst, Reg src);
  void Sub32(Reg dst, Reg src);
  void Xor32(Reg dst, Reg src);
  void Imul32Imm(Reg dst, Reg src, i8 imm);  // dst32 = src32 * imm
  void And32(Reg dst, Reg src);
  void Or32(Reg dst, Reg src);
  void Cmp32(Reg a, Reg b);
  void Test32(Reg a, Reg b);
  void Mov32(Reg dst, Reg src);
  void MovImm32(Reg r, u32 imm);
  void CallReg(Reg r);
  void Jmp(i32 label);
  void Jcc(Cond cc, i32 label);
  // setcc on the low byte of r, then and r32, 1.
  void Setcc(Cond cc, Reg r);
  // mov dst32, [base + index + disp8] and the store
  void Load32Sib(Reg dst, Reg base, Reg index, i8 disp);
  void Store32Sib(Reg base, Reg index, i8 disp, Reg src);

  // ---- SSE ----
  void MovdquLoad(Xmm x, Reg base, i32 disp);
  void MovdquStore(Reg base, i32 disp, Xmm x);
  void MovdquLoadSib(Xmm x, Reg base, Reg index);   // movdqu x, [base + index]
  void MovdquStoreSib(Reg base, Reg index, Xmm x);  // movdqu [base + index], x
  void MovdFromMem(Xmm x, Reg base, i32 disp);
  void Movdqa(Xmm dst, Xmm src);
  void MovdFromReg(Xmm x, Reg r);  // movd x, r32
  void MovdToReg(Reg r, Xmm x);    // movd r32, x
  void Addps(Xmm dst, Xmm src);
  void Subps(Xmm dst, Xmm src);
  void Mulps(Xmm dst, Xmm src);
  void Cvtdq2ps(Xmm dst, Xmm src);
  void Cvttps2dq(Xmm dst, Xmm src);
  void Psubd(Xmm dst, Xmm src);
  void Pminud(Xmm dst, Xmm src);
  void Pminsd(Xmm dst, Xmm src);
  void MulpsConst(Xmm x, i32 offset);  // mulps x, [pool constant]
  void MovdqaConst(Xmm x, i32 offset);  // movdqa x, [pool constant]
  void Pand(Xmm dst, Xmm src);
  void Pandn(Xmm dst, Xmm src);
  void Por(Xmm dst, Xmm src);
  void Pxor(Xmm dst, Xmm src);
  void Pcmpeqd(Xmm dst, Xmm src);
  void Pcmpgtd(Xmm dst, Xmm src);
  void PandConst(Xmm x, i32 offset);    // pand x, [pool constant]
  void PorConst(Xmm x, i32 offset);     // por x, [pool constant]
  void PminudConst(Xmm x, i32 offset);  // pminud x, [pool constant]
  // cmpps x, [pool constant], predicate (0 eq, 1 lt, 2 le, 4 neq, 5 nlt, 6 nle)
  void CmppsConst(Xmm x, i32 offset, u8 predicate);
  void Pshufd(Xmm dst, Xmm src, u8 imm);
  void PsradImm(Xmm x, u8 n);
  void Movmskps(Reg r, Xmm x);

  // ---- raw bytes and operand forms ----
  void E1(u8 a) { code.push_back(a); }
  void E2(u8 a, u8 b) {
    code.push_back(a);
    code.push_back(b);
  }
  void E3(u8 a, u8 b, u8 c) {
    code.push_back(a);
    code.push_back(b);
    code.push_back(c);
  }
  void E32(u32 v) {
    code.push_back(static_cast<u8>(v));
    code.push_back(static_cast<u8>(v >> 8));
    code.push_back(static_cast<u8>(v >> 16));
    code.push_back(static_cast<u8>(v >> 24));
  }
  void E64(u64 v) {
    E32(static_cast<u32>(v));
    E32(static_cast<u32>(v >> 32));
  }
  // The ModRM (and SIB, displacement) of [base + disp] with reg_field in ModRM.reg.
  void ModRmMem(u32 reg_field, Reg base, i32 disp);
  // A RIP-relative operand to the pool constant at offset; trailing: the immediate bytes the
  // instruction still has after the displacement.
  void ModRmRipConst(u32 reg_field, i32 offset, u32 trailing);

};

// Programs compiled so far in this process (every ExecArena publishing one adds 1).
extern std::atomic<u64> g_jit_compiled;

class ExecArena {
 public:
  // The system calls a chunk is made with (tests substitute failing ones).
  struct System {
    int (*memfd_create)(const char* name, unsigned flags);
    int (*ftruncate)(int fd, off_t size);
    void* (*mmap)(void* address, size_t size, int protection, int flags, int fd, off_t offset);
    int (*munmap)(void* address, size_t size);
    int (*close)(int fd);
  };
  // One chunk: the same pages as writable (rw) and as executable (rx).
  struct Chunk {
    u8* rw;
    const u8* rx;
    u64 size;
  };

  static constexpr u64 kChunkBytes = 0x40000;
  static const System& RealSystem();

  explicit ExecArena(const System* system = &RealSystem()) : system_(system) {}
  ExecArena(const ExecArena&) = delete;
  ExecArena& operator=(const ExecArena&) = delete;
  // The mappings stay: compiled code may still run on another thread while the process ends.
  ~ExecArena() = default;

  // Resolves the program's labels and pool references for its place, copies it in and returns
  // its entry in the executable view; null when no chunk could be mapped or a new one would take
  // the chunks past the limit (limited() then tells; nothing changes either way). One caller at a
  // time (the shared cache's mutex); code published earlier may run meanwhile.
  const u8* Install(Asm& program);

  void set_system(const System* system) { system_ = system; }
  const std::vector<Chunk>& chunks() const { return chunks_; }
  // Bytes used in the current chunk (its pool included).
  u64 used() const { return used_; }
  // Bytes of all chunks mapped, and the most they may take (none at first).
  u64 mapped() const { return mapped_; }
  void set_limit(u64 bytes) { limit_ = bytes; }
  u64 limit() const { return limit_; }
  // The last Install failed for the limit, not for the system.
  bool limited() const { return limited_; }
  // Hands every chunk over and starts empty: the next program maps a new chunk. Code in the
  // chunks handed over may still run; Unmap them once it cannot.
  std::vector<Chunk> TakeChunks();
  void Unmap(const std::vector<Chunk>& chunks) const;

 private:
  bool MapChunk(u64 size);

  const System* system_;
  std::vector<Chunk> chunks_;
  u64 used_ = 0;  // in the last chunk, the current one
  u64 mapped_ = 0;
  u64 limit_ = ~u64{0};
  bool limited_ = false;
};

}  // namespace zo2zori
