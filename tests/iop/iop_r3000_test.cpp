// The R3000 interpreter: compiled MIPS I programs against what qemu-mipsel makes of them (with a
// check that every instruction of the set ran), then the cases where the IOP differs from a
// MIPS32 processor or where the interpreter stops the run.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/iop/iop_vm.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/iop_kit.h"
#include "tests/support/capture.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;

constexpr u32 kCode = 0x100000;  // hand-laid code
constexpr u32 kOut = 0x1F0000;   // the compiled programs' out buffer
constexpr u32 kOutBytes = 4096;

// The loadable segments of an ELF32 little-endian executable and the address of one symbol.
struct Program {
  struct Segment {
    u32 address;
    std::string bytes;
    u32 size;  // in memory
  };
  std::vector<Segment> segments;
  u32 test = 0;
};

u32 Word(const std::string& f, u64 at) {
  if (at + 4 > f.size()) throw std::runtime_error("ELF read past the end");
  u32 v;
  std::memcpy(&v, f.data() + at, 4);
  return v;
}
u32 Half(const std::string& f, u64 at) { return Word(f, at) & 0xFFFF; }

Program ReadProgram(const std::string& f) {
  Program program;
  const u32 phoff = Word(f, 28), shoff = Word(f, 32);
  const u32 phentsize = Half(f, 42), phnum = Half(f, 44), shentsize = Half(f, 46), shnum = Half(f, 48);
  for (u32 i = 0; i < phnum; ++i) {
    const u64 ph = phoff + u64{i} * phentsize;
    if (Word(f, ph) != 1) continue;  // PT_LOAD
    program.segments.push_back({Word(f, ph + 8), f.substr(Word(f, ph + 4), Word(f, ph + 16)), Word(f, ph + 20)});
  }
  for (u32 i = 0; i < shnum; ++i) {
    const u64 sh = shoff + u64{i} * shentsize;
    if (Word(f, sh + 4) != 2) continue;  // SHT_SYMTAB
    const u64 strings = Word(f, shoff + u64{Word(f, sh + 24)} * shentsize + 16);
    for (u32 at = Word(f, sh + 16), end = at + Word(f, sh + 20); at + 16 <= end; at += 16) {
      if (std::string(f.c_str() + strings + Word(f, at)) == "test") program.test = Word(f, at + 4);
    }
  }
  return program;
}

// Loads a program into IOP RAM and runs its test(out) under Vm::Call; returns out.
std::string RunProgram(const Program& program) {
  Vm& vm = TheVm();
  for (const auto& s : program.segments) {
    EXPECT_GE(s.address, 0x180000u);
    EXPECT_LE(s.address + s.size, 0x1F0000u);
    std::memset(vm.At(s.address), 0, s.size);
    std::memcpy(vm.At(s.address), s.bytes.data(), s.bytes.size());
  }
  std::memset(vm.At(kOut), 0, kOutBytes);
  vm.Call(program.test, {kOut});
  return std::string(reinterpret_cast<const char*>(vm.At(kOut)), kOutBytes);
}

std::string FirstDifference(const std::string& got, const std::string& want) {
  for (size_t i = 0; i + 4 <= std::min(got.size(), want.size()); i += 4) {
    u32 g, w;
    std::memcpy(&g, got.data() + i, 4);
    std::memcpy(&w, want.data() + i, 4);
    if (g != w) {
      char text[96];
      std::snprintf(text, sizeof text, "word %zu: interpreter %08X, qemu %08X", i / 4, g, w);
      return text;
    }
  }
  return got.size() == want.size() ? "" : "sizes differ";
}

// Every program writes what qemu-mipsel wrote for it, and together with a few hand-laid words
// for the instructions a Linux user program cannot run (COP0, SYSCALL to a host handler, BREAK),
// every instruction of the interpreter's set ran at least once.
TEST(R3000Qemu, ProgramsMatchQemuAndCoverEveryInstruction) {
  std::vector<u64> counts(iop::testing::kInstructionKinds, 0);
  iop::testing::CountInstructions(counts.data());
  for (const char* name : {"arith", "memory", "control", "algo", "branches"}) {
    const std::string elf = RequireFixture(std::string("iop/r3000/") + name);
    const std::string reference = RequireFixture(std::string("iop/r3000/") + name + ".out");
    if (elf.empty() || reference.empty()) return;
    const Program program = ReadProgram(ReadFixture(elf));
    ASSERT_NE(program.test, 0u) << name;
    const std::string want = ReadFixture(reference);
    ASSERT_EQ(want.size(), kOutBytes) << name;
    const std::string got = RunProgram(program);
    EXPECT_EQ(FirstDifference(got, want), "") << name;
  }

  Vm& vm = TheVm();
  const u32 call = Bind([](Vm&, Context& ctx) {
    ctx.gpr[2] = 0x77;
    return Outcome::Done;
  });
  // The stub's own jr ra is skipped: the call returns to ra.
  Put(kCode, {Addiu(sp, sp, 0xFFF0), Sw(ra, sp, 0), Lui(t0, 0), Jalr(ra, t0), Nop(), Lw(ra, sp, 0), Mfc0(t1, 12),
              Mtc0(t1, 12), Rfe(), Addu(v0, v0, t1), Jr(ra), Addiu(sp, sp, 16)});
  Put(0, {call, Jr(ra), Nop()});
  EXPECT_EQ(vm.Call(kCode, {}), 0x77u + 0x401u);
  Put(kCode, {Break()});
  EXPECT_EQ(StopText([&] { vm.Call(kCode, {}); }), "IOP: break at 0x00100000");
  iop::testing::CountInstructions(nullptr);

  std::string missing;
  for (u32 kind = 0; kind < iop::testing::kInstructionKinds; ++kind) {
    if (counts[kind] == 0) missing += std::string(" ") + iop::testing::InstructionName(kind);
  }
  EXPECT_EQ(missing, "") << "instructions that never ran";
}

// Runs words laid at kCode as a routine and returns the context it ended with.
Context RunWords(std::initializer_list<u32> words, std::initializer_list<u32> args = {}) {
  std::vector<u32> code(words);
  code.push_back(Jr(ra));
  code.push_back(Nop());
  Vm& vm = TheVm();
  for (size_t i = 0; i < code.size(); ++i) vm.Write(kCode + 4 * static_cast<u32>(i), code[i]);
  Context ctx{};
  for (size_t i = 0; i < args.size() && i < 4; ++i) ctx.gpr[4 + i] = std::data(args)[i];
  ctx.gpr[29] = 0xFEF0;
  ctx.gpr[31] = iop::kCallReturn;
  ctx.pc = kCode;
  ctx.npc = kCode + 4;
  bool finished = false;
  vm.in_handler = true;
  EXPECT_EQ(iop::Execute(vm, ctx, 1000, &finished), 0);
  vm.in_handler = false;
  EXPECT_TRUE(finished);
  return ctx;
}

// Where the IOP's rules differ from qemu's MIPS32: overflow never traps, and division by zero
// has fixed results.
TEST(R3000, OverflowDoesNotTrapAndDivisionByZeroHasItsResults) {
  Context c = RunWords({Add(v0, a0, a1), Addi(v1, a0, 1), Sub(t0, a2, a1)}, {0x7FFFFFFF, 1, 0x80000000});
  EXPECT_EQ(c.gpr[v0], 0x80000000u);
  EXPECT_EQ(c.gpr[v1], 0x80000000u);
  EXPECT_EQ(c.gpr[t0], 0x7FFFFFFFu);

  struct Case {
    bool is_signed;
    u32 n, d, lo, hi;
  } cases[] = {
      {true, 7, 0, 0xFFFFFFFF, 7},
      {true, static_cast<u32>(-7), 0, 1, static_cast<u32>(-7)},
      {true, 0, 0, 0xFFFFFFFF, 0},
      {false, 7, 0, 0xFFFFFFFF, 7},
      {false, 0x80000000, 0, 0xFFFFFFFF, 0x80000000},
      {true, 0x80000000, 0xFFFFFFFF, 0x80000000, 0},
      {true, static_cast<u32>(-7), 2, static_cast<u32>(-3), static_cast<u32>(-1)},
      {false, 0xFFFFFFF9, 2, 0x7FFFFFFC, 1},
  };
  for (const Case& k : cases) {
    c = RunWords({k.is_signed ? Div(a0, a1) : Divu(a0, a1), Mflo(v0), Mfhi(v1)}, {k.n, k.d});
    EXPECT_EQ(c.gpr[v0], k.lo) << k.is_signed << " " << std::hex << k.n << " / " << k.d;
    EXPECT_EQ(c.gpr[v1], k.hi) << k.is_signed << " " << std::hex << k.n << " / " << k.d;
  }
}

TEST(R3000, Cop0StatusAndRegisterZero) {
  Context c = RunWords({Mfc0(v0, 12), Mfc0(v1, 13), Addiu(t0, zero, 9), Mtc0(t0, 12), Rfe(), Mfc0(t1, 12),
                        Addiu(zero, zero, 5), Addu(t2, zero, zero)});
  EXPECT_EQ(c.gpr[v0], 0x401u);
  EXPECT_EQ(c.gpr[v1], 0u);
  EXPECT_EQ(c.gpr[t1], 0x401u);  // MTC0 changed nothing
  EXPECT_EQ(c.gpr[zero], 0u);
  EXPECT_EQ(c.gpr[t2], 0u);
}

TEST(R3000, LoadInATakenBranchsDelaySlotRunsFirst) {
  Vm& vm = TheVm();
  vm.Write(0x5000, 0x12345678);
  // beq to +3 words with lw in its slot; the skipped word would overwrite v0.
  Context c = RunWords({Lui(t0, 0), Ori(t0, t0, 0x5000), Beq(zero, zero, 2), Lw(v0, t0, 0), Addiu(v0, zero, 1),
                        Addu(v1, v0, zero)});
  EXPECT_EQ(c.gpr[v0], 0x12345678u);
  EXPECT_EQ(c.gpr[v1], 0x12345678u);
}

// Code that has run once and is then rewritten runs as rewritten, whoever writes it: the code
// itself, the host (Vm::Write, module loading's copy of an image into IOP RAM) or the EE side
// through guest memory.
TEST(R3000, RewrittenCodeRunsAsRewritten) {
  Vm& vm = TheVm();
  // Two passes over X; the first stores addiu v0, v0, 0x100 over X before the second.
  const u32 replacement = Addiu(v0, v0, 0x100);
  Context c = RunWords({LiHigh(t0, kCode), LiLow(t0, kCode), Addiu(t1, zero, 2), LiHigh(t2, replacement),
                        LiLow(t2, replacement),
                        Addiu(v0, v0, 1),  // X, at kCode + 0x14
                        Sw(t2, t0, 0x14), Addiu(t1, t1, 0xFFFF), I(5, t1, zero, static_cast<u32>(-4)), Nop()});
  EXPECT_EQ(c.gpr[v0], 0x101u);

  struct Writer {
    const char* name;
    std::function<void(u32 address, u32 word)> write;
  } writers[] = {
      {"Vm::Write", [&](u32 a, u32 w) { vm.Write(a, w); }},
      {"a copy into IOP RAM", [&](u32 a, u32 w) { std::memcpy(vm.At(a), &w, 4); }},
      {"guest memory", [](u32 a, u32 w) { GuestMemory().Write(0x1C000000u + a, w, 4); }},
  };
  for (const Writer& k : writers) {
    Put(kCode + 0x200, {Jr(ra), Addiu(v0, zero, 1), Nop()});
    EXPECT_EQ(vm.Call(kCode + 0x200, {}), 1u) << k.name;
    k.write(kCode + 0x204, Addiu(v0, zero, 2));
    EXPECT_EQ(vm.Call(kCode + 0x200, {}), 2u) << k.name;
    // A new routine over the old one, the jump out of it now one word later.
    k.write(kCode + 0x200, Addiu(v0, zero, 3));
    k.write(kCode + 0x204, Jr(ra));
    k.write(kCode + 0x208, Addiu(v0, v0, 4));
    EXPECT_EQ(vm.Call(kCode + 0x200, {}), 7u) << k.name;
  }
}

// The same words run through the mirrors of IOP RAM take their jump targets and links from the
// address they run at, whichever mirror ran them before.
TEST(R3000, CodeRunThroughAMirrorJumpsWithinIt) {
  Vm& vm = TheVm();
  const u32 base = kCode + 0x300;
  // The callee returns the link of a BGEZAL inside it: its own address + 0x24.
  Put(base, {Addu(s0, ra, zero), (3u << 26) | ((base + 0x18) >> 2), Nop(), Jr(s0), Nop(), Nop(),
             Addu(t1, ra, zero), I(1, zero, 17, 1), Nop(), Addu(v0, ra, zero), Jr(t1), Nop()});
  struct Case {
    u32 address;
    u32 v0;
  } cases[] = {
      {base, base + 0x24},
      {0x80000000u | base, 0x80000000u | (base + 0x24)},
      {0xA0000000u | base, 0xA0000000u | (base + 0x24)},
      {base + 0x200000, base + 0x24},  // the jal leaves the mirror: its target has no bit 21
      {0x80000000u | base, 0x80000000u | (base + 0x24)},
  };
  for (const Case& k : cases) EXPECT_EQ(vm.Call(k.address, {}), k.v0) << std::hex << k.address;
}

TEST(R3000, StopsAtTheEndOfRamAndOutsideIt) {
  Vm& vm = TheVm();
  Context c = RunWords({Lui(t0, 0x20), Lb(v0, t0, 0xFFFD)});  // 0x1FFFFD: a byte is fine
  EXPECT_EQ(c.gpr[v0], 0u);
  struct Case {
    std::initializer_list<u32> words;
    std::string text;
  } cases[] = {
      {{Lui(t0, 0x20), Lw(v0, t0, 0xFFFD)},
       "IOP: a read of 0x001FFFFD (IOP hardware or unmapped), by the instruction at 0x00100004 (in a handler)"},
      {{Lui(t0, 0x20), Lh(v0, t0, 0xFFFF)},
       "IOP: a read of 0x001FFFFF (IOP hardware or unmapped), by the instruction at 0x00100004 (in a handler)"},
      {{Lui(t0, 0x1F80), Lw(v0, t0, 0x1070)},
       "IOP: a read of 0x1F801070 (IOP hardware or unmapped), by the instruction at 0x00100004 (in a handler)"},
      {{Lui(t0, 0x1F80), Addiu(t1, zero, 0x55), Sw(t1, t0, 0x1072)},
       "IOP: a write of 0x00000055 to 0x1F801072 (IOP hardware or unmapped), by the instruction at 0x00100008 (in a "
       "handler)"},
      {{Lui(t0, 0x1F80), Addiu(t1, zero, 0x1234), Sb(t1, t0, 0x1073)},
       "IOP: a write of 0x00000034 to 0x1F801073 (IOP hardware or unmapped), by the instruction at 0x00100008 (in a "
       "handler)"},
      // SWL reads the aligned word first, so it stops with a read fault of that word.
      {{Lui(t0, 0x1F80), Swl(t1, t0, 0x1073)},
       "IOP: a read of 0x1F801070 (IOP hardware or unmapped), by the instruction at 0x00100004 (in a handler)"},
      {{Lui(t0, 0x1F80), Jr(t0), Nop()},
       "IOP: a read of 0x1F800000 (IOP hardware or unmapped), by the instruction at 0x1F800000 (in a handler)"},
      {{0x44000000}, "IOP: instruction 0x44000000 at 0x00100000"},
      {{0x00000001}, "IOP: instruction 0x00000001 at 0x00100000"},
      {{0xBC000000}, "IOP: instruction 0xBC000000 at 0x00100000"},
      {{0x40400000}, "IOP: COP0 instruction 0x40400000 at 0x00100000"},
      {{0x42000001}, "IOP: COP0 instruction 0x42000001 at 0x00100000"},
      {{0x0000000C}, "IOP: syscall 0x00000000 at 0x00100000"},
      {{Syscall(5)}, "IOP: syscall 0x00080005 at 0x00100000"},
  };
  for (const Case& k : cases) {
    std::vector<u32> words(k.words);
    for (size_t i = 0; i < words.size(); ++i) vm.Write(kCode + 4 * static_cast<u32>(i), words[i]);
    EXPECT_EQ(StopText([&] { vm.Call(kCode, {}); }), k.text);
  }
}

TEST(R3000, CallRunsARoutineOnTheSharedStack) {
  Vm& vm = TheVm();
  u32 seen_sp = 0, seen_current = 99;
  bool seen_in_handler = false;
  const u32 probe = Bind([&](Vm& v, Context& ctx) {
    seen_sp = ctx.gpr[sp];
    seen_in_handler = v.in_handler;
    seen_current = v.current;
    ctx.gpr[2] = ctx.gpr[4] + ctx.gpr[5] + ctx.gpr[6] + ctx.gpr[7];
    return Outcome::Done;
  });
  Put(0x200, {probe, Jr(ra), Nop()});
  Put(kCode, {Addu(s0, ra, zero), Lui(t0, 0), Ori(t0, t0, 0x200), Jalr(ra, t0), Nop(), Jr(s0), Addu(v1, s0, zero)});
  vm.current = 4;
  EXPECT_EQ(vm.Call(kCode, {1, 2, 3, 4, 100}), 10u);  // a fifth argument is ignored
  EXPECT_EQ(seen_sp, 0xFEF0u);
  EXPECT_TRUE(seen_in_handler);
  EXPECT_EQ(seen_current, 0u);
  EXPECT_EQ(vm.current, 4u);
  EXPECT_FALSE(vm.in_handler);
}

TEST(R3000, CallStopsARoutineThatBlocksOrNeverReturns) {
  Vm& vm = TheVm();
  Put(kCode, {Spin(), Nop()});
  const u64 before = vm.instructions;
  EXPECT_EQ(StopText([&] { vm.Call(kCode, {}); }), "IOP: a handler at 0x00100000 did not return");
  EXPECT_EQ(vm.instructions - before, 20000000u);
  EXPECT_FALSE(vm.in_handler);

  Put(kCode, {Bind([](Vm&, Context&) { return Outcome::Blocked; })});
  EXPECT_EQ(StopText([&] { vm.Call(kCode, {}); }), "IOP: a handler at 0x00100000 blocked");
  Put(kCode, {Bind([](Vm&, Context&) { return Outcome::Yield; })});
  EXPECT_EQ(StopText([&] { vm.Call(kCode, {}); }), "IOP: a handler at 0x00100000 did not return");
}

// Routines share the stack at 0xFEF0: a second Vm::Call while one runs stops instead of
// overwriting the first one's frames.
TEST(R3000, NestedCallStops) {
  Vm& vm = TheVm();
  Put(0x300, {Jr(ra), Nop()});
  Put(kCode, {Bind([](Vm& v, Context&) {
                v.Call(0x300, {});
                return Outcome::Done;
              }),
              Jr(ra), Nop()});
  EXPECT_EQ(StopText([&] { vm.Call(kCode, {}); }), "IOP: nested Vm::Call");
  EXPECT_FALSE(vm.in_handler);
}

// The results of Execute for each handler outcome, and where the thread resumes.
TEST(R3000, HostCallOutcomes) {
  Vm& vm = TheVm();
  Outcome next = Outcome::Done;
  int calls = 0;
  const u32 stub = Bind([&](Vm&, Context& ctx) {
    ++calls;
    ctx.gpr[2] = 0x42;
    return next;
  });
  Put(0x400, {stub, Jr(ra), Nop()});
  // The caller: jal 0x400, then spin.
  Put(kCode, {(3u << 26) | (0x400 >> 2), Nop(), Spin(), Nop()});
  Thread& t = NewThread(kCode, 10);
  struct Case {
    Outcome outcome;
    bool reschedule;
    int result;
    u32 pc;
  } cases[] = {
      // clang-format off
      {Outcome::Retry, false, 1, 0x400},        // the syscall runs again on resumption
      {Outcome::Blocked, false, 1, kCode + 8},  // back at the caller's return address
      {Outcome::Yield, false, 2, kCode + 8},
      {Outcome::Done, true, 2, kCode + 8},      // readied a more urgent thread
      {static_cast<Outcome>(7), false, 7, kCode + 8},
      {Outcome::Done, false, 0, kCode + 8},     // returns and spins out its budget
      // clang-format on
  };
  for (const Case& k : cases) {
    t.ctx.pc = kCode;
    t.ctx.npc = kCode + 4;
    next = k.outcome;
    vm.current = t.id;
    vm.reschedule = k.reschedule;
    bool finished = true;
    const int r = iop::Execute(vm, t.ctx, 100, &finished);
    EXPECT_EQ(r, k.result) << static_cast<u32>(k.outcome);
    EXPECT_FALSE(finished);
    EXPECT_EQ(t.ctx.gpr[2], 0x42u);
    if (k.result != 0) {
      EXPECT_EQ(t.ctx.pc, k.pc) << static_cast<u32>(k.outcome);
      EXPECT_EQ(t.ctx.npc, k.pc + 4);
    }
  }
  // Done with reschedule set inside Vm::Call goes on.
  vm.current = 0;
  vm.reschedule = true;
  next = Outcome::Done;
  Put(0x500, {stub, Jr(ra), Nop()});
  Put(kCode + 0x40, {Addu(s0, ra, zero), (3u << 26) | (0x500 >> 2), Nop(), Jr(s0), Addiu(v0, v0, 1)});
  EXPECT_EQ(vm.Call(kCode + 0x40, {}), 0x43u);
}

TEST(R3000, HostCallTraceLines) {
  Vm& vm = TheVm();
  vm.trace = true;
  const u32 stub = Bind([](Vm&, Context& ctx) {
    ctx.gpr[2] = 0xBEEF;
    return ctx.gpr[4] == 1 ? Outcome::Blocked : Outcome::Done;
  });
  Put(0x600, {stub, Jr(ra), Nop()});
  vm.stubs[0x600] = {"thsemap", 8};
  Put(0x700, {stub, Jr(ra), Nop()});  // not a bound stub
  Put(kCode, {(3u << 26) | (0x600 >> 2), Addiu(a0, zero, 0), Addiu(a1, zero, 0x22), (3u << 26) | (0x700 >> 2),
              Addiu(a0, zero, 1), Spin(), Nop()});
  Thread& t = NewThread(kCode, 10);
  t.ctx.gpr[6] = 0x33;
  t.ctx.gpr[7] = 0xFFFFFFFF;
  vm.current = t.id;
  OutputCapture err;
  bool finished;
  EXPECT_EQ(iop::Execute(vm, t.ctx, 100, &finished), 1);
  vm.current = 0;
  vm.in_handler = true;
  Put(kCode + 0x100, {(3u << 26) | (0x600 >> 2), Addiu(a0, zero, 9), Spin(), Nop()});
  Context c{};
  c.pc = kCode + 0x100;
  c.npc = c.pc + 4;
  iop::Execute(vm, c, 10, &finished);
  vm.in_handler = false;
  const std::vector<std::string> lines = err.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[iop] t1 thsemap#8 WaitSema(00000000, 00000000, 00000033, FFFFFFFF) -> 0000BEEF from 00100000");
  EXPECT_EQ(lines[1], "[iop] t1 ?#0 ?(00000001, 00000022, 00000033, FFFFFFFF) -> 0000BEEF (waits) from 0010000C");
  EXPECT_EQ(lines[2],
            "[iop] handler thsemap#8 WaitSema(00000009, 00000000, 00000000, 00000000) -> 0000BEEF from 00100100");
  // JAL targets were counted, with their last caller.
  ASSERT_EQ(vm.calls.count(0x600), 1u);
  EXPECT_EQ(vm.calls[0x600].first, 2u);
  EXPECT_EQ(vm.calls[0x600].second, kCode + 0x100);
  EXPECT_EQ(vm.calls[0x700].first, 1u);
}

// A thread that turned interrupts off keeps its slice past the budget until it turns them on
// again, at most 1,000,000 instructions more; a routine under Vm::Call never does.
TEST(R3000, InterruptsOffLengthensTheSliceBoundedly) {
  Vm& vm = TheVm();
  Thread& t = NewThread(kCode, 10);
  Put(kCode, {Spin(), Nop()});
  t.interrupts_off = true;
  vm.current = t.id;
  bool finished;
  u64 before = vm.instructions;
  EXPECT_EQ(iop::Execute(vm, t.ctx, 4096, &finished), 0);
  EXPECT_EQ(vm.instructions - before, 4096u + 1000000u);

  // Turned on by a host call past the budget: the slice ends right after it.
  u32 calls = 0;
  const u32 enable = Bind([&](Vm& v, Context&) {
    if (++calls == 3000) v.threads[v.current].interrupts_off = false;
    return Outcome::Done;
  });
  Put(0x800, {enable, Jr(ra), Nop()});
  Put(kCode, {(3u << 26) | (0x800 >> 2), Nop(), Beq(zero, zero, -3), Nop()});
  t.ctx.pc = kCode;
  t.ctx.npc = kCode + 4;
  before = vm.instructions;
  EXPECT_EQ(iop::Execute(vm, t.ctx, 4096, &finished), 0);
  EXPECT_EQ(calls, 3000u);
  EXPECT_EQ(vm.instructions - before, 2999u * 5 + 3);  // five per round; the enabling syscall is the last

  t.interrupts_off = true;
  vm.current = 0;
  before = vm.instructions;
  vm.in_handler = true;
  iop::Execute(vm, t.ctx, 4096, &finished);
  vm.in_handler = false;
  EXPECT_EQ(vm.instructions - before, 4096u);
}

}  // namespace
}  // namespace zo2zori::testing
