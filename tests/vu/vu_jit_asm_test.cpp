// The VU JIT's assembler and executable arena: every Asm operation across registers, bases and
// displacements against objdump's reading of the bytes (binutils, not our code); label and
// constant-pool references resolved for the program's final place; where programs land in the
// chunks and what the pool holds; no mapping writable and executable at once; and a failed
// mapping that changes nothing.
#include "host/vu/vu_jit_asm.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

// ---- objdump's text for an instruction ----

const char* const kR64[16] = {"rax", "rcx", "rdx", "rbx", "rsp", "rbp", "rsi", "rdi",
                              "r8",  "r9",  "r10", "r11", "r12", "r13", "r14", "r15"};
const char* const kR32[16] = {"eax", "ecx", "edx", "ebx", "esp", "ebp", "esi", "edi",
                              "r8d", "r9d", "r10d", "r11d", "r12d", "r13d", "r14d", "r15d"};
// Entries 4 to 7 need a REX prefix. Without one, the same register numbers mean ah, ch, dh and bh,
// so seeing spl to dil in the listing proves that the prefix was emitted.
const char* const kR8[16] = {"al",  "cl",  "dl",   "bl",   "spl",  "bpl",  "sil",  "dil",
                             "r8b", "r9b", "r10b", "r11b", "r12b", "r13b", "r14b", "r15b"};
// The names stand in the order of the x86 condition numbers, because the same index is cast to
// Cond and picks the expected text.
const char* const kCond[16] = {"o", "no", "b", "ae", "e", "ne", "be", "a", "s", "ns", "p", "np", "l", "ge", "le", "g"};

std::string Hex(unsigned long long v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", v);
  return text;
}

std::string X(u32 n) { return "xmm" + std::to_string(n); }

// [base+disp] as objdump writes it: mod 00 without a displacement, else signed.
std::string Mem(u32 base, i32 disp) {
  std::string text = std::string("[") + kR64[base];
  // With mod 00, the register bits 101 do not mean rbp or r13, so these two need an explicit zero
  // displacement: objdump shows [rbp+0x0] but plain [rax].
  const bool no_displacement = disp == 0 && (base & 7) != 5;
  if (!no_displacement)
    text += disp < 0 ? "-" + Hex(static_cast<unsigned long long>(-static_cast<i64>(disp)))
                     : "+" + Hex(static_cast<u32>(disp));
  return text + "]";
}

// Immediates are printed at the operand's width after sign extension: -128 reads 0xffffff80 for a
// 32-bit operand and 0xffffffffffffff80 for a 64-bit one.
std::string Imm32(i64 v) { return Hex(static_cast<u32>(v)); }
std::string Imm64(i64 v) { return Hex(static_cast<u64>(v)); }

// These bases cover the special cases of the addressing byte: RSP and R12 need a SIB byte, RBP and
// R13 a displacement even when it is 0, and RAX neither. R12 and R13 also need a REX bit.
const Reg kBases[] = {RAX, RBP, RSP, R12, R13};
// 127 and -128 are the last values that fit a signed byte; 128 and -129 are the first that need
// the four-byte form.
const i32 kDisps[] = {0, 1, 127, 128, -128, -129, 0x12345678};
const i32 kImms[] = {0, 1, 127, 128, -128, -129, 0x12345678};

inline Reg R(u32 n) { return static_cast<Reg>(n); }
inline Xmm V(u32 n) { return static_cast<Xmm>(n); }

// One emitted operation and the instructions objdump must read from it. "[rip+*]" in an expected
// line stands for any RIP displacement; the target is checked through objdump's comment.
struct Case {
  // An operation may emit several instructions, so the text is split at the newlines and compared
  // as a whole list.
  std::string expected;  // lines joined with '\n'
  std::function<void(Asm&)> emit;
};

// The loops over all sixteen registers matter because numbers 8 to 15 put their top bit into a REX
// prefix, in a different place for each operand. Pairs of registers therefore run over all 256
// combinations.
std::vector<Case> EncodingCases() {
  std::vector<Case> c;
  const auto add = [&](std::string expected, std::function<void(Asm&)> emit) {
    c.push_back({std::move(expected), std::move(emit)});
  };
  for (u32 r = 0; r < 16; ++r) {
    add(std::string("push ") + kR64[r], [r](Asm& a) { a.Push(R(r)); });
    add(std::string("pop ") + kR64[r], [r](Asm& a) { a.Pop(R(r)); });
    add(std::string("call ") + kR64[r], [r](Asm& a) { a.CallReg(R(r)); });
    add(std::string("movabs ") + kR64[r] + ",0x123456789abcdef0",
        [r](Asm& a) { a.MovImm64(R(r), 0x123456789ABCDEF0ull); });
    add(std::string("mov ") + kR32[r] + ",0x89abcdef", [r](Asm& a) { a.MovImm32(R(r), 0x89ABCDEF); });
    add(std::string("and ") + kR32[r] + ",0xfffffffc", [r](Asm& a) { a.And32Imm(R(r), ~3u); });
    add(std::string("or ") + kR32[r] + ",0x80000001", [r](Asm& a) { a.Or32Imm(R(r), 0x80000001u); });
    add(std::string("shl ") + kR32[r] + ",0x6", [r](Asm& a) { a.Shl32Imm(R(r), 6); });
    for (u32 cc = 0; cc < 16; ++cc) {
      // setcc writes only the low byte of its register, so Setcc follows it with an and of 1,
      // which leaves a clean 0 or 1 in the whole register. Both instructions must appear.
      add(std::string("set") + kCond[cc] + " " + kR8[r] + "\nand " + kR32[r] + ",0x1",
          [r, cc](Asm& a) { a.Setcc(static_cast<Cond>(cc), R(r)); });
    }
    for (const i32 imm : kImms) {
      add(std::string("add ") + kR64[r] + "," + Imm64(imm), [r, imm](Asm& a) { a.Add64Imm(R(r), imm); });
      add(std::string("add ") + kR32[r] + "," + Imm32(imm), [r, imm](Asm& a) { a.Add32Imm(R(r), imm); });
      add(std::string("cmp ") + kR32[r] + "," + Imm32(imm), [r, imm](Asm& a) { a.Cmp32Imm(R(r), imm); });
    }
    for (u32 s = 0; s < 16; ++s) {
      add(std::string("mov ") + kR64[r] + "," + kR64[s], [r, s](Asm& a) { a.Mov64(R(r), R(s)); });
      add(std::string("cmp ") + kR64[r] + "," + kR64[s], [r, s](Asm& a) { a.Cmp64(R(r), R(s)); });
      add(std::string("add ") + kR32[r] + "," + kR32[s], [r, s](Asm& a) { a.Add32(R(r), R(s)); });
      add(std::string("and ") + kR32[r] + "," + kR32[s], [r, s](Asm& a) { a.And32(R(r), R(s)); });
      add(std::string("or ") + kR32[r] + "," + kR32[s], [r, s](Asm& a) { a.Or32(R(r), R(s)); });
      add(std::string("cmp ") + kR32[r] + "," + kR32[s], [r, s](Asm& a) { a.Cmp32(R(r), R(s)); });
      add(std::string("test ") + kR32[r] + "," + kR32[s], [r, s](Asm& a) { a.Test32(R(r), R(s)); });
      add(std::string("mov ") + kR32[r] + "," + kR32[s], [r, s](Asm& a) { a.Mov32(R(r), R(s)); });
      add("movdqa " + X(r) + "," + X(s), [r, s](Asm& a) { a.Movdqa(V(r), V(s)); });
      add("pand " + X(r) + "," + X(s), [r, s](Asm& a) { a.Pand(V(r), V(s)); });
      add("pandn " + X(r) + "," + X(s), [r, s](Asm& a) { a.Pandn(V(r), V(s)); });
      add("por " + X(r) + "," + X(s), [r, s](Asm& a) { a.Por(V(r), V(s)); });
      add("pxor " + X(r) + "," + X(s), [r, s](Asm& a) { a.Pxor(V(r), V(s)); });
      add("pcmpeqd " + X(r) + "," + X(s), [r, s](Asm& a) { a.Pcmpeqd(V(r), V(s)); });
      add("pcmpgtd " + X(r) + "," + X(s), [r, s](Asm& a) { a.Pcmpgtd(V(r), V(s)); });
      add("pshufd " + X(r) + "," + X(s) + ",0x1b", [r, s](Asm& a) { a.Pshufd(V(r), V(s), 0x1B); });
      add(std::string("movmskps ") + kR32[r] + "," + X(s), [r, s](Asm& a) { a.Movmskps(R(r), V(s)); });
      add(std::string("add ") + kR64[r] + "," + kR64[s], [r, s](Asm& a) { a.Add64(R(r), R(s)); });
      add(std::string("sub ") + kR32[r] + "," + kR32[s], [r, s](Asm& a) { a.Sub32(R(r), R(s)); });
      add(std::string("xor ") + kR32[r] + "," + kR32[s], [r, s](Asm& a) { a.Xor32(R(r), R(s)); });
      // The two factors show that the immediate is sign-extended: 24 stays 0x18, while -128 must
      // read 0xffffff80.
      add(std::string("imul ") + kR32[r] + "," + kR32[s] + ",0x18", [r, s](Asm& a) { a.Imul32Imm(R(r), R(s), 24); });
      add(std::string("imul ") + kR32[r] + "," + kR32[s] + ",0xffffff80",
          [r, s](Asm& a) { a.Imul32Imm(R(r), R(s), -128); });
      add(std::string("movd ") + X(r) + "," + kR32[s], [r, s](Asm& a) { a.MovdFromReg(V(r), R(s)); });
      add(std::string("movd ") + kR32[r] + "," + X(s), [r, s](Asm& a) { a.MovdToReg(R(r), V(s)); });
      add("addps " + X(r) + "," + X(s), [r, s](Asm& a) { a.Addps(V(r), V(s)); });
      add("subps " + X(r) + "," + X(s), [r, s](Asm& a) { a.Subps(V(r), V(s)); });
      add("mulps " + X(r) + "," + X(s), [r, s](Asm& a) { a.Mulps(V(r), V(s)); });
      add("cvtdq2ps " + X(r) + "," + X(s), [r, s](Asm& a) { a.Cvtdq2ps(V(r), V(s)); });
      add("cvttps2dq " + X(r) + "," + X(s), [r, s](Asm& a) { a.Cvttps2dq(V(r), V(s)); });
      add("psubd " + X(r) + "," + X(s), [r, s](Asm& a) { a.Psubd(V(r), V(s)); });
      add("pminud " + X(r) + "," + X(s), [r, s](Asm& a) { a.Pminud(V(r), V(s)); });
      add("pminsd " + X(r) + "," + X(s), [r, s](Asm& a) { a.Pminsd(V(r), V(s)); });
      // Taking every fifth condition (0, 5, 10 and 15) keeps the number of register pairs in
      // check; the loop below runs all sixteen conditions with RAX as the source.
      for (u32 cc = 0; cc < 16; cc += 5) {
        add(std::string("cmov") + kCond[cc] + " " + kR64[r] + "," + kR64[s],
            [r, s, cc](Asm& a) { a.Cmov64(static_cast<Cond>(cc), R(r), R(s)); });
      }
    }
    for (u32 cc = 0; cc < 16; ++cc) {
      add(std::string("cmov") + kCond[cc] + " " + kR64[r] + ",rax",
          [r, cc](Asm& a) { a.Cmov64(static_cast<Cond>(cc), R(r), RAX); });
    }
    // The listing shows the displacement only as a wildcard here. Which constant is meant gets
    // checked separately, through the offset that the operation records in a.constants.
    add("mulps " + X(r) + ",XMMWORD PTR [rip+*]", [r](Asm& a) { a.MulpsConst(V(r), kPoolFtoiScale + 16); });
    add("psrad " + X(r) + ",0x1f", [r](Asm& a) { a.PsradImm(V(r), 31); });
    add("pminud " + X(r) + ",XMMWORD PTR [rip+*]", [r](Asm& a) { a.PminudConst(V(r), kPoolFltMax); });
    add("pand " + X(r) + ",XMMWORD PTR [rip+*]", [r](Asm& a) { a.PandConst(V(r), kPoolAbs); });
    add("por " + X(r) + ",XMMWORD PTR [rip+*]", [r](Asm& a) { a.PorConst(V(r), kPoolFltMax); });
    add("movdqa " + X(r) + ",XMMWORD PTR [rip+*]", [r](Asm& a) { a.MovdqaConst(V(r), kPoolLaneMask + 16 * 9); });
    // Predicate 5 is not-less-than, which is also true for unordered lanes; objdump prints it as
    // the name cmpnltps.
    add("cmpnltps " + X(r) + ",XMMWORD PTR [rip+*]", [r](Asm& a) { a.CmppsConst(V(r), kPoolTwo31, 5); });
    // The SIB forms: data memory at base + index.
    for (const Reg base : {RBP, RAX, R13, R12, RSP}) {
      // RSP is not among the indexes because its number means no index in a SIB byte. R8 and R15
      // need the REX bit that extends the index.
      for (const Reg index : {RAX, RCX, R8, R15}) {
        const std::string at = std::string("[") + kR64[base] + "+" + kR64[index] + "*1";
        // The zero displacement is expected for every base, RAX included, so these forms always
        // carry a displacement byte. RBP and R13 could not do without it.
        add(std::string("movdqu ") + X(r) + ",XMMWORD PTR " + at + "+0x0]",
            [r, base, index](Asm& a) { a.MovdquLoadSib(V(r), base, index); });
        add(std::string("movzx ") + kR32[r] + ",BYTE PTR " + at + "+0x0]",
            [r, base, index](Asm& a) { a.Movzx8Sib(R(r), base, index); });
        add(std::string("movdqu XMMWORD PTR ") + at + "+0x0]," + X(r),
            [r, base, index](Asm& a) { a.MovdquStoreSib(base, index, V(r)); });
        // These displacements have only the one-byte form, so the range ends at -128 and 127.
        // Negating an i8 works in int, so -128 becomes 128 without overflow.
        for (const i8 disp : {i8{0}, i8{16}, i8{-128}, i8{127}}) {
          const std::string d = disp < 0 ? "-" + Hex(static_cast<unsigned>(-disp))
                                         : "+" + Hex(static_cast<unsigned>(disp));
          add(std::string("mov ") + kR32[r] + ",DWORD PTR " + at + d + "]",
              [r, base, index, disp](Asm& a) { a.Load32Sib(R(r), base, index, disp); });
          add(std::string("mov DWORD PTR ") + at + d + "]," + kR32[r],
              [r, base, index, disp](Asm& a) { a.Store32Sib(base, index, disp, R(r)); });
        }
      }
    }
    // Memory operands.
    for (const Reg base : kBases) {
      for (const i32 disp : kDisps) {
        const std::string m = Mem(base, disp);
        add(std::string("mov ") + kR64[r] + ",QWORD PTR " + m, [=](Asm& a) { a.Load64(R(r), base, disp); });
        add(std::string("mov QWORD PTR ") + m + "," + kR64[r], [=](Asm& a) { a.Store64(base, disp, R(r)); });
        add(std::string("lea ") + kR64[r] + "," + m, [=](Asm& a) { a.Lea64(R(r), base, disp); });
        add(std::string("mov ") + kR32[r] + ",DWORD PTR " + m, [=](Asm& a) { a.Load32(R(r), base, disp); });
        add(std::string("mov DWORD PTR ") + m + "," + kR32[r], [=](Asm& a) { a.Store32(base, disp, R(r)); });
        add("movdqu " + X(r) + ",XMMWORD PTR " + m, [=](Asm& a) { a.MovdquLoad(V(r), base, disp); });
        add("movdqu XMMWORD PTR " + m + "," + X(r), [=](Asm& a) { a.MovdquStore(base, disp, V(r)); });
        add("movd " + X(r) + ",DWORD PTR " + m, [=](Asm& a) { a.MovdFromMem(V(r), base, disp); });
        add(std::string("cmp ") + kR64[r] + ",QWORD PTR " + m, [=](Asm& a) { a.Cmp64Mem(R(r), base, disp); });
        // Byte stores go through all sixteen sources, since rsp, rbp, rsi and rdi are addressable
        // as bytes only with a REX prefix.
        add(std::string("mov BYTE PTR ") + m + "," + kR8[r], [=](Asm& a) { a.Store8(base, disp, R(r)); });
        add(std::string("or DWORD PTR ") + m + "," + kR32[r], [=](Asm& a) { a.Or32ToMem(base, disp, R(r)); });
        add(std::string("movzx ") + kR32[r] + ",BYTE PTR " + m, [=](Asm& a) { a.Movzx8Load(R(r), base, disp); });
        add(std::string("movsx ") + kR32[r] + ",WORD PTR " + m, [=](Asm& a) { a.Movsx16Load(R(r), base, disp); });
      }
    }
  }
  // These forms have no register operand besides the base, so they stand outside the register loop
  // and can afford more bases.
  for (const Reg base : {RAX, RBX, RBP, RSP, R12, R13, R15}) {
    for (const i32 disp : kDisps) {
      const std::string m = Mem(base, disp);
      add("mov DWORD PTR " + m + ",0x12345678", [=](Asm& a) { a.StoreMemImm32(base, disp, 0x12345678); });
      add("mov BYTE PTR " + m + ",0xab", [=](Asm& a) { a.StoreMemImm8(base, disp, 0xAB); });
      add("cmp BYTE PTR " + m + ",0x0", [=](Asm& a) { a.CmpMemImm8(base, disp, 0); });
      for (const i32 imm : kImms) {
        add("cmp DWORD PTR " + m + "," + Imm32(imm), [=](Asm& a) { a.CmpMemImm32(base, disp, imm); });
      }
    }
  }
  add("ret", [](Asm& a) { a.Ret(); });
  return c;
}

// ---- running objdump ----

const char* Objdump() {
#ifdef ZO2ZORI_OBJDUMP
  return ZO2ZORI_OBJDUMP;
#else
  // An empty path means that the build found no objdump; the caller tests the first character
  // before it runs anything.
  return "";
#endif
}

// objdump's instructions of the file from offset start on: offset -> text with its runs of
// blanks made single.
std::map<u64, std::string> Disassemble(const std::string& file, u64 start) {
  // The input is bare machine code without headers, so the format and the machine have to be
  // named. A width of 16 bytes keeps each instruction on one line, since x86 instructions have at
  // most 15. The start address skips the constant pool, which would otherwise be decoded as code.
  const std::string command = std::string(Objdump()) + " -D -b binary -mi386:x86-64 -M intel --insn-width=16" +
                              " --start-address=" + std::to_string(start) + " " + file;
  int status = 0;
  const std::string out = testing::CommandOutput(command, &status);
  // A failed command is reported here but does not stop the test; the caller then finds
  // instructions missing from the map.
  EXPECT_EQ(status, 0) << command;
  std::map<u64, std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    // An instruction line has the form offset, colon, tab, bytes, tab, text. Headings lack the
    // first mark and lines with bytes alone lack the second tab, so both are passed over.
    const size_t colon = line.find(":\t");
    if (colon == std::string::npos) continue;
    const size_t text = line.find('\t', colon + 2);
    if (text == std::string::npos) continue;
    u64 offset = 0;
    if (std::sscanf(line.c_str(), " %llx", reinterpret_cast<unsigned long long*>(&offset)) != 1) continue;
    std::string t;
    bool blank = false;
    for (const char ch : line.substr(text + 1)) {
      if (ch == ' ' || ch == '\t') {
        blank = true;
        continue;
      }
      // A blank is written only when another character follows, so runs shrink to one and blanks
      // at either end disappear.
      if (blank && !t.empty()) t += ' ';
      blank = false;
      t += ch;
    }
    lines[offset] = t;
  }
  return lines;
}

// With either variable set, a missing objdump fails the test instead of skipping it, so an
// automated run cannot pass without checking the encodings.
bool ToolsRequired() { return std::getenv("CI") != nullptr || std::getenv("ZO2ZORI_REQUIRE_FIXTURES") != nullptr; }

void WriteFile(const std::string& path, const u8* bytes, u64 size) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// Replaces "[rip+<number>]" by "[rip+*]" and cuts objdump's "# <target>" comment off into target.
std::string WithoutRipDisplacement(std::string text, std::string* target) {
  // objdump prints a constant behind the code as a large unsigned displacement, followed by a
  // comment with the resolved target. The target stays meaningful when the code moves, so it is
  // handed back and the displacement is dropped. Text without a RIP operand passes through
  // unchanged.
  const size_t at = text.find("[rip+");
  if (at != std::string::npos) {
    const size_t end = text.find(']', at);
    text = text.substr(0, at) + "[rip+*]" + text.substr(end + 1);
  }
  const size_t hash = text.find(" # ");
  if (hash != std::string::npos) {
    // target is written only when the comment is present, so the caller must start with an empty
    // string for each case.
    if (target != nullptr) *target = text.substr(hash + 3);
    text = text.substr(0, hash);
  }
  return text;
}

class ArenaTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = testing::FreshTestFolder("vu_jit_asm"); }
  void TearDown() override { testing::RemoveTestFolder(folder); }

  // Each test gets its own arena, so chunk numbers and offsets start from nothing and do not
  // depend on which tests ran before.
  ExecArena arena;
  std::filesystem::path folder;
};

TEST_F(ArenaTest, EveryOperationEncodesAsObjdumpReadsItAndPoolReferencesHitTheirConstants) {
  if (Objdump()[0] == '\0') {
    if (ToolsRequired()) FAIL() << "objdump (binutils) is missing: the encodings cannot be checked";
    GTEST_SKIP() << "objdump (binutils) is missing";
  }
  const std::vector<Case> cases = EncodingCases();
  Asm a;
  std::vector<u64> positions;
  std::vector<i32> pool_offsets;  // per case: the constant it refers to, or -1
  for (const Case& c : cases) {
    // All cases go into one program. The size before each emission is that case's offset, which
    // later cuts the listing back into cases.
    positions.push_back(a.size());
    const size_t refs = a.constants.size();
    c.emit(a);
    // A grown list of references means that this operation named a pool constant, and the last
    // entry is the one it added.
    pool_offsets.push_back(a.constants.size() > refs ? a.constants.back().offset : -1);
  }
  // Jumps both ways, to labels before and after them.
  const i32 back = a.NewLabel();
  // This label is bound before its jumps, so their distance is known at once. The other is bound
  // after them, so its jumps have to be filled in later. Together they test both directions.
  a.Bind(back);
  const u64 back_at = a.size();
  const i32 ahead = a.NewLabel();
  std::vector<std::pair<u64, std::string>> jumps;
  for (u32 cc = 0; cc < 16; ++cc) {
    jumps.push_back({a.size(), std::string("j") + kCond[cc] + " @back"});
    a.Jcc(static_cast<Cond>(cc), back);
    jumps.push_back({a.size(), std::string("j") + kCond[cc] + " @ahead"});
    a.Jcc(static_cast<Cond>(cc), ahead);
  }
  jumps.push_back({a.size(), "jmp @back"});
  a.Jmp(back);
  jumps.push_back({a.size(), "jmp @ahead"});
  a.Jmp(ahead);
  a.Ret();
  a.Bind(ahead);
  const u64 ahead_at = a.size();
  a.Ret();

  // Install gives the program its final place and resolves the label and pool references, so the
  // bytes are read back from the chunk and not from the assembler.
  const u8* entry = arena.Install(a);
  ASSERT_NE(entry, nullptr);
  const ExecArena::Chunk& chunk = arena.chunks().back();
  const u64 start = static_cast<u64>(entry - chunk.rx);
  const std::string file = (folder / "program.bin").string();
  // The file begins with the chunk, pool included. Offsets in the listing are therefore offsets in
  // the chunk, and the target printed for a constant equals its offset in the pool.
  WriteFile(file, chunk.rx, start + a.size());
  const std::map<u64, std::string> lines = Disassemble(file, start);

  int failures = 0;
  for (size_t i = 0; i < cases.size() && failures < 20; ++i) {
    std::vector<std::string> expected;
    std::istringstream e(cases[i].expected);
    for (std::string line; std::getline(e, line);) expected.push_back(line);
    u64 at = start + positions[i];
    // A case ends where the next begins, and the last one ends where the jumps start. An encoding
    // of the wrong length therefore shows up as a missing or additional instruction in its own
    // case.
    const u64 end = start + (i + 1 < cases.size() ? positions[i + 1] : back_at);
    std::vector<std::string> got;
    std::string target;
    for (auto it = lines.lower_bound(at); it != lines.end() && it->first < end; ++it) {
      got.push_back(WithoutRipDisplacement(it->second, &target));
    }
    if (got != expected) {
      ++failures;
      std::string text;
      for (const std::string& g : got) text += "\n  " + g;
      ADD_FAILURE() << "expected: " << cases[i].expected << "\nobjdump read:" << text;
      // With the wrong instruction, the target found with it says nothing, so the pool check is
      // left out.
      continue;
    }
    if (pool_offsets[i] >= 0 && target != Hex(static_cast<u64>(pool_offsets[i]))) {
      ++failures;
      ADD_FAILURE() << cases[i].expected << ": refers to " << target << ", not to the pool constant at "
                    << Hex(static_cast<u64>(pool_offsets[i]));
    }
  }
  for (const auto& [position, text] : jumps) {
    // The lookup is exact: a jump has to begin at the recorded offset, or the listing is out of
    // step with the assembler.
    const auto it = lines.find(start + position);
    ASSERT_NE(it, lines.end());
    std::string expected = text;
    const size_t at = expected.find('@');
    // The marker is replaced by the label's offset in the chunk, so "jmp @back" becomes "jmp " and
    // the hexadecimal value of start + back_at.
    expected = expected.substr(0, at) + Hex(start + (expected.substr(at) == "@back" ? back_at : ahead_at));
    EXPECT_EQ(it->second, expected);
  }
}

TEST_F(ArenaTest, ProgramsLandAtTheirPlacesAndThePoolHoldsItsTable) {
  // The smallest program is 6 bytes, a 5-byte mov and a ret. One-byte NOPs behind the ret bring it
  // to the wanted size without being run, and the returned value identifies the program.
  const auto program = [](u64 bytes) {
    Asm a;
    a.MovImm32(RAX, static_cast<u32>(bytes));
    a.Ret();
    while (a.size() < bytes) a.E1(0x90);
    return a;
  };
  struct Row {
    const char* what;
    u64 bytes;
    u64 chunk;   // index of the chunk it lands in
    u64 offset;  // from that chunk's start
  };
  const u64 usual = ExecArena::kChunkBytes - 576;  // the largest program a chunk of the usual size takes
  // The rows build on each other in this order. 512 + 6 = 518 rounds up to 528, 528 + 100 = 628 to
  // 640, and 640 + 17 = 657 to 672; the fourth program then takes exactly what is left of the
  // chunk.
  const Row rows[] = {
      {"the first program starts after the pool", 6, 0, 512},
      {"the next one at the following multiple of 16", 100, 0, 528},
      {"and so on", 17, 0, 640},
      {"one that fills the chunk exactly", ExecArena::kChunkBytes - 672, 0, 672},
      {"one that does not fit opens a chunk of the usual size", usual, 1, 512},
      {"one larger than that opens a chunk of its own size", usual + 1, 2, 512},
      {"and the rest of that chunk serves the next", 16, 2, 512 + usual + 16},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Asm a = program(r.bytes);
    const u8* entry = arena.Install(a);
    ASSERT_NE(entry, nullptr);
    // The exact count shows that a chunk is opened only when a program does not fit, and that no
    // row opens more than one.
    ASSERT_EQ(arena.chunks().size(), r.chunk + 1);
    const ExecArena::Chunk& chunk = arena.chunks()[r.chunk];
    EXPECT_EQ(static_cast<u64>(entry - chunk.rx), r.offset);
    // It runs from the executable view.
    EXPECT_EQ(reinterpret_cast<u32 (*)()>(const_cast<u8*>(entry))(), static_cast<u32>(r.bytes));
  }
  EXPECT_EQ(arena.chunks()[0].size, ExecArena::kChunkBytes);
  EXPECT_EQ(arena.chunks()[1].size, ExecArena::kChunkBytes);
  // The program of usual + 1 bytes is rounded up to usual + 16. With the 576 bytes around it that
  // is 16 more than a usual chunk, and the size is then rounded up to a multiple of 4096.
  EXPECT_EQ(arena.chunks()[2].size, (usual + 16 + 576 + 4095) / 4096 * 4096);

  // The pool, written out from the table: x, y, z, w of every 16-byte entry.
  u32 expected[128] = {};
  const auto put = [&](u32 offset, u32 x, u32 y, u32 z, u32 w) {
    // Offsets are in bytes, as the code refers to them, while the array holds four-byte words,
    // hence the division by 4.
    expected[offset / 4] = x, expected[offset / 4 + 1] = y, expected[offset / 4 + 2] = z, expected[offset / 4 + 3] = w;
  };
  put(0x000, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF);
  put(0x010, 0x7F7FFFFF, 0x7F7FFFFF, 0x7F7FFFFF, 0x7F7FFFFF);
  put(0x020, 0x00800000, 0x00800000, 0x00800000, 0x00800000);
  put(0x030, 0x7F800000, 0x7F800000, 0x7F800000, 0x7F800000);
  put(0x040, 0x4F000000, 0x4F000000, 0x4F000000, 0x4F000000);
  const u32 scales[8] = {0x3F800000, 0x3D800000, 0x39800000, 0x38000000,   // 1, 1/16, 1/4096, 1/32768
                         0x3F800000, 0x41800000, 0x45800000, 0x47000000};  // 1, 16, 4096, 32768
  for (u32 i = 0; i < 8; ++i) put(0x050 + 16 * i, scales[i], scales[i], scales[i], scales[i]);
  put(0x0D0, 1, 4, 16, 0);
  put(0x0E0, 2, 8, 32, 0);
  put(0x0F0, ~0u, ~0u, ~0u, 0);
  for (u32 d = 0; d < 16; ++d) {
    // The entry for mask d has all ones in the lanes d selects, with bit 8 for x down to bit 1 for
    // w. Mask 9, at 0x190, has x and w set.
    put(0x100 + 16 * d, d & 8 ? ~0u : 0, d & 4 ? ~0u : 0, d & 2 ? ~0u : 0, d & 1 ? ~0u : 0);
  }
  // Every chunk needs its own copy, because programs reach the constants by a displacement from
  // their own address within the chunk.
  for (const ExecArena::Chunk& chunk : arena.chunks()) {
    EXPECT_EQ(std::memcmp(chunk.rx, expected, sizeof expected), 0);
  }
}

TEST_F(ArenaTest, NoMappingOfTheArenaIsWritableAndExecutable) {
  // Half a chunk of code plus the pool leaves less than half a chunk free, so the next program of
  // this size cannot share it and more than one chunk gets mapped.
  for (int i = 0; i < 3; ++i) {
    Asm a;
    a.MovImm32(RAX, 7);
    a.Ret();
    while (a.size() < ExecArena::kChunkBytes / 2) a.E1(0x90);
    ASSERT_NE(arena.Install(a), nullptr);
  }
  ASSERT_GE(arena.chunks().size(), 2u);
  std::ifstream maps("/proc/self/maps");
  int writable = 0, executable = 0;
  for (std::string line; std::getline(maps, line);) {
    // The arena's mappings are recognized by the name the kernel lists for them; the test binary's
    // other mappings are not its concern.
    if (line.find("zo2zori-vu-jit") == std::string::npos) continue;
    std::istringstream fields(line);
    std::string range, permissions;
    fields >> range >> permissions;
    ASSERT_EQ(permissions.size(), 4u) << line;
    // The permissions read like "rw-s": position 1 is write and position 2 is execute. Either may
    // be set, but not both in one mapping.
    EXPECT_FALSE(permissions[1] == 'w' && permissions[2] == 'x') << line;
    writable += permissions[1] == 'w';
    executable += permissions[2] == 'x';
  }
  // Both views of every chunk so far (other arenas of this process may add theirs).
  EXPECT_GE(writable, 2);
  EXPECT_GE(executable, 2);
}

// ---- a chunk that cannot be made ----

struct Calls {
  int memfd = 0, truncate = 0, map = 0, unmap = 0, close = 0;
  // 0 lets every call through to the system.
  int fail_at = 0;  // 1 memfd_create, 2 ftruncate, 3 the writable mmap, 4 the executable mmap
};
// The replacement functions below sit at namespace scope and capture nothing, so their counts and
// the chosen failure have to live in a global.
Calls g_calls;

const ExecArena::System kCounting{
    [](const char* name, unsigned flags) -> int {
      // Each call is counted before it may fail, so the counts include the failed one.
      ++g_calls.memfd;
      // The comma expression sets errno and returns -1, just as the real call reports an error.
      if (g_calls.fail_at == 1) return errno = EMFILE, -1;
      return ExecArena::RealSystem().memfd_create(name, flags);
    },
    [](int fd, off_t size) -> int {
      ++g_calls.truncate;
      if (g_calls.fail_at == 2) return errno = ENOSPC, -1;
      return ExecArena::RealSystem().ftruncate(fd, size);
    },
    [](void* address, size_t size, int protection, int flags, int fd, off_t offset) -> void* {
      ++g_calls.map;
      // The two views are told apart by their protection and not by the order of the calls, so the
      // choice stays correct if that order changes.
      if (g_calls.fail_at == 3 && (protection & PROT_WRITE) != 0) return errno = ENOMEM, MAP_FAILED;
      if (g_calls.fail_at == 4 && (protection & PROT_EXEC) != 0) return errno = EACCES, MAP_FAILED;
      return ExecArena::RealSystem().mmap(address, size, protection, flags, fd, offset);
    },
    [](void* address, size_t size) -> int {
      ++g_calls.unmap;
      return ExecArena::RealSystem().munmap(address, size);
    },
    [](int fd) -> int {
      ++g_calls.close;
      return ExecArena::RealSystem().close(fd);
    },
};

TEST_F(ArenaTest, AChunkThatCannotBeMappedPublishesNothingAndLeavesNothingBehind) {
  struct Row {
    int fail_at;
    const char* call;
    int unmaps;  // the writable view, when it was made
  };
  // Only the last row has anything to unmap: by then the writable view stands and must be taken
  // down when the executable one fails.
  const Row rows[] = {{1, "memfd_create", 0}, {2, "ftruncate", 0}, {3, "mmap of the writable view", 0},
                      {4, "mmap of the executable view", 1}};
  arena.set_system(&kCounting);
  Asm first;
  first.MovImm32(RAX, 1);
  first.Ret();
  ASSERT_NE(arena.Install(first), nullptr);
  // This is a copy, to be compared with what the arena lists after each failure.
  const ExecArena::Chunk chunk = arena.chunks()[0];
  const u64 used = arena.used();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.call);
    testing::ResetRuntime();
    // The counts start again for each row, so what is checked below belongs to a single failed
    // attempt.
    g_calls = Calls{};
    g_calls.fail_at = r.fail_at;
    const u64 compiled = g_jit_compiled.load();
    // A program as large as a whole chunk cannot fit into the first one beside the pool, so
    // Install has to try a new mapping and meets the chosen failure.
    Asm big;
    big.Ret();
    while (big.size() < ExecArena::kChunkBytes) big.E1(0x90);
    testing::OutputCapture err;
    EXPECT_EQ(arena.Install(big), nullptr);
    EXPECT_EQ(arena.chunks().size(), 1u);
    EXPECT_EQ(arena.chunks()[0].rx, chunk.rx);
    EXPECT_EQ(arena.used(), used);
    EXPECT_EQ(g_jit_compiled.load(), compiled);
    EXPECT_EQ(g_calls.unmap, r.unmaps);
    // Each memory file that was opened must be closed again. In the first row the one counted
    // creation failed, so 1 - 1 = 0 closes are expected; in the others it is one.
    EXPECT_EQ(g_calls.close, g_calls.memfd - (r.fail_at == 1 ? 1 : 0));
    EXPECT_NE(err.Text().find(std::string("[host] the VU JIT cannot map executable memory (") + r.call + ": "),
              std::string::npos)
        << err.Text();
  }
  // The chunk it has still takes what fits, and a later mapping succeeds.
  g_calls = Calls{};
  Asm small;
  small.MovImm32(RAX, 2);
  small.Ret();
  const u8* entry = arena.Install(small);
  ASSERT_NE(entry, nullptr);
  // The failed attempts must not have moved the fill mark, so the program goes directly behind the
  // first one.
  EXPECT_EQ(entry, chunk.rx + used);
  Asm big;
  big.Ret();
  while (big.size() < ExecArena::kChunkBytes) big.E1(0x90);
  EXPECT_NE(arena.Install(big), nullptr);
  EXPECT_EQ(arena.chunks().size(), 2u);
  EXPECT_EQ(g_calls.close, 1);  // the memory file, once both views stood
}

TEST_F(ArenaTest, ALimitBoundsTheChunksAndChunksHandedOverAreUnmappedBothWays) {
  const auto program = [](u64 bytes, u32 value) {
    Asm a;
    a.MovImm32(RAX, value);
    a.Ret();
    while (a.size() < bytes) a.E1(0x90);
    return a;
  };
  arena.set_limit(ExecArena::kChunkBytes + 0x3000);
  // With the 512-byte pool this leaves just 512 bytes in the chunk, too little for any of the next
  // two programs.
  Asm first = program(ExecArena::kChunkBytes - 1024, 1);
  ASSERT_NE(arena.Install(first), nullptr);
  EXPECT_EQ(arena.mapped(), ExecArena::kChunkBytes);
  // What the limit leaves is less than a chunk: a chunk of that size, when the program fits it.
  Asm second = program(0x4000, 2);
  const u64 used = arena.used();
  // 0x4000 bytes exceed the 0x3000 that the limit still allows, so the program is refused and
  // nothing changes but the limited mark, which tells this refusal apart from a failed mapping.
  EXPECT_EQ(arena.Install(second), nullptr);
  EXPECT_TRUE(arena.limited());
  EXPECT_EQ(arena.chunks().size(), 1u);
  EXPECT_EQ(arena.used(), used);
  Asm third = program(0x2000, 3);
  const u8* entry = arena.Install(third);
  ASSERT_NE(entry, nullptr);
  // A program that was placed clears the mark again.
  EXPECT_FALSE(arena.limited());
  EXPECT_EQ(reinterpret_cast<u32 (*)()>(const_cast<u8*>(entry))(), 3u);
  EXPECT_EQ(arena.chunks().size(), 2u);
  // 0x2000 bytes and the pool fit into 0x3000, so the chunk takes exactly the remainder, and the
  // total below meets the limit without passing it.
  EXPECT_EQ(arena.chunks().back().size, 0x3000u);
  EXPECT_EQ(arena.mapped(), ExecArena::kChunkBytes + 0x3000);
  // Handed over, the chunks go: the next program maps a new one, and unmapping takes both views.
  arena.set_system(&kCounting);
  g_calls = Calls{};
  // The caller owns the chunks from here on. They remain mapped until Unmap gets them, but no
  // longer count toward the arena's total, which makes room for a new one.
  const std::vector<ExecArena::Chunk> taken = arena.TakeChunks();
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_EQ(arena.mapped(), 0u);
  EXPECT_TRUE(arena.chunks().empty());
  Asm fourth = program(64, 4);
  entry = arena.Install(fourth);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry, arena.chunks()[0].rx + kPoolBytes);
  arena.Unmap(taken);
  // Two chunks with a writable and an executable view each make four calls.
  EXPECT_EQ(g_calls.unmap, 4);
  // The new program is run after the old chunks are gone, which shows that Unmap took only what it
  // was handed.
  EXPECT_EQ(reinterpret_cast<u32 (*)()>(const_cast<u8*>(entry))(), 4u);
}

}  // namespace
}  // namespace zo2zori
