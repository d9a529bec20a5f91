// The IOP model: machine state, heap and clock, the R3000 interpreter, and the scheduler and run
// loop that the EE side steps.
#include "host/iop/iop_vm.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_sound.h"
#include "host/kernel/timers.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori::iop {
namespace {

[[noreturn]] void Stop(const std::string& text) { throw Unimplemented{"IOP: " + text}; }

// The model clock's start (ClockNs at the first use of NowUs).
bool g_clock_started = false;
u64 g_clock_start = 0;

// The previous Run call ended on its budget while a thread was still ready.
bool g_iop_held = false;

// Run calls in progress. A step asked for inside another one, or while a routine runs under
// Vm::Call (a reply that SendCmd delivered at once reached the EE, whose guest code called into
// the IOP again), does not run: threads would run with a handler's semantics, and the running
// step's state would change under it. What was handed over stays queued for the step that runs.
int g_run_depth = 0;

// Passes in a row that ran no IOP instruction and were only repeated because sound or a hard
// timer was still behind. Past this many, Run returns and leaves the rest to its next call.
constexpr int kIdleRepasses = 16;

// Instructions a thread with interrupts off may run past its budget.
constexpr u64 kInterruptsOffGrace = 1000000;

// Sound entry points (replaceable by tests).
bool (*g_sound_interrupts)(Vm&, bool) = SoundInterrupts;
void (*g_advance_native)(u64) = AdvanceNative;
bool (*g_native_sound)() = NativeSound;

u64* g_instruction_counts = nullptr;

std::set<std::string>& RunList() {
  static std::set<std::string> names;
  return names;
}

void ResetIop() {
  TheVm() = Vm();
  g_clock_started = false;
  g_clock_start = 0;
  g_iop_held = false;
  g_run_depth = 0;
  g_sound_interrupts = SoundInterrupts;
  g_advance_native = AdvanceNative;
  g_native_sound = NativeSound;
  g_instruction_counts = nullptr;
  RunList().clear();
}

const zo2zori::testing::ResetHook kReset("iop", 30, ResetIop);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Machine state

Vm::Vm() { free_blocks[kHeapStart] = kHeapSize; }

Vm::~Vm() = default;

Vm& TheVm() {
  static Vm vm;
  if (vm.ram == nullptr) vm.ram = GuestMemory().Translate(0x1C000000u, 0x200000u);
  return vm;
}

u32 Vm::Allocate(u32 size) {
  // A size whose rounding overflows cannot be met; size 0 still takes a block of its own, so
  // that no address is handed out twice.
  if (size > 0xFFFFFFF0u) return 0;
  u32 n = (size + 15) & ~15u;
  if (n == 0) n = 16;
  for (auto it = free_blocks.begin(); it != free_blocks.end(); ++it) {
    if (it->second < n) continue;
    const u32 address = it->first;
    const u32 rest = it->second - n;
    free_blocks.erase(it);
    if (rest != 0) free_blocks[address + n] = rest;
    used_blocks[address] = n;
    if (ram != nullptr) std::memset(At(address), 0, n);
    return address;
  }
  return 0;
}

void Vm::Free(u32 address) {
  auto used = used_blocks.find(address);
  if (used == used_blocks.end()) return;
  u32 size = used->second;
  used_blocks.erase(used);
  if (auto above = free_blocks.find(address + size); above != free_blocks.end()) {
    size += above->second;
    free_blocks.erase(above);
  }
  auto below = free_blocks.lower_bound(address);
  if (below != free_blocks.begin()) {
    --below;
    if (below->first + below->second == address) {
      below->second += size;
      return;
    }
  }
  free_blocks[address] = size;
}

u32 Vm::LargestFree() const {
  u32 largest = 0;
  for (const auto& [address, size] : free_blocks) largest = std::max(largest, size);
  return largest;
}

u64 Vm::NowNs() const {
  const u64 t = ClockNs();
  if (!g_clock_started) {
    g_clock_started = true;
    g_clock_start = t;
  }
  return t - g_clock_start;
}

u64 Vm::NowUs() const { return NowNs() / 1000; }

std::string Vm::String(u32 address, u32 limit) const {
  std::string text;
  if (ram == nullptr) return text;
  for (u32 i = 0; i < limit; ++i) {
    const u32 a = address + i;
    if (!ByteInRam(a)) break;
    const char c = static_cast<char>(*At(a));
    if (c == '\0') break;
    text.push_back(c);
  }
  return text;
}

std::string Vm::Where() const {
  if (in_handler || current == 0) return " (in a handler)";
  auto it = threads.find(current);
  const u32 ra = it == threads.end() ? 0 : it->second.ctx.gpr[31];
  return " (IOP thread " + std::to_string(current) + ", $ra " + Hex(ra) + ")";
}

void Vm::ReadFault(u32 address) const {
  Stop("a read of " + Hex(address) + " (IOP hardware or unmapped), by the instruction at " + Hex(pc) + Where());
}

void Vm::WriteFault(u32 address, u32 value) const {
  Stop("a write of " + Hex(value) + " to " + Hex(address) + " (IOP hardware or unmapped), by the instruction at " +
       Hex(pc) + Where());
}

u32 Arg(Vm& vm, const Context& ctx, int n) {
  if (n <= 3) return ctx.gpr[4 + n];
  return vm.Read32(ctx.gpr[29] + 4u * static_cast<u32>(n));
}

u32 Allocate(u32 size) { return TheVm().Allocate(size); }

void Free(u32 address) { TheVm().Free(address); }

void SetTrace(bool on) { TheVm().trace = on; }

// ---------------------------------------------------------------------------------------------
// R3000 interpreter

namespace {

constexpr const char* kInstructionNames[testing::kInstructionKinds] = {
    "SLL",  "SRL",  "SRA",  "SLLV", "SRLV",  "SRAV",  "JR",    "JALR",   "SYSCALL", "BREAK", "MFHI", "MTHI",
    "MFLO", "MTLO", "MULT", "MULTU", "DIV",  "DIVU",  "ADD",   "ADDU",   "SUB",     "SUBU",  "AND",  "OR",
    "XOR",  "NOR",  "SLT",  "SLTU", "BLTZ",  "BGEZ",  "BLTZAL", "BGEZAL", "J",      "JAL",   "BEQ",  "BNE",
    "BLEZ", "BGTZ", "ADDI", "ADDIU", "SLTI", "SLTIU", "ANDI",  "ORI",    "XORI",    "LUI",   "MFC0", "MTC0",
    "RFE",  "LB",   "LH",   "LWL",  "LW",    "LBU",   "LHU",   "LWR",    "SB",      "SH",    "SWL",  "SW",
    "SWR"};

void CountCall(Vm& vm, u32 target, u32 caller) {
  auto& entry = vm.calls[target];
  entry.first += 1;
  entry.second = caller;
}

void TraceHostCall(Vm& vm, u32 p, const u32 (&args)[4], u32 v0, Outcome outcome, u32 ra) {
  std::string who = vm.in_handler ? "handler" : "t" + std::to_string(vm.current);
  std::string library = "?";
  u32 index = 0;
  if (auto it = vm.stubs.find(p); it != vm.stubs.end()) {
    library = it->second.first;
    index = it->second.second;
  }
  const std::string name = ExportName(library, index);
  std::fprintf(stderr, "[iop] %s %s#%u %s(%08X, %08X, %08X, %08X) -> %08X%s from %08X\n", who.c_str(),
               library.c_str(), index, name.c_str(), args[0], args[1], args[2], args[3], v0,
               outcome == Outcome::Blocked ? " (waits)" : "", ra - 8);
}

// One interpreter loop; kCount adds the per-kind instruction counts for tests.
template <bool kCount>
int Interpret(Vm& vm, Context& ctx, u64 budget, bool* finished) {
  using namespace testing;
  u8* const ram = vm.ram;
  u32* const r = ctx.gpr;
  u32 pc = ctx.pc;
  u32 npc = ctx.npc;
  u64 j = 0;
  u64 counted = 0;     // of j, already added to vm.instructions
  u64 limit = budget;  // j at which the budget rule is looked at next
  u32 p = vm.pc;
  int result = 0;

  // Brings the Vm and the context up to date before anything outside the loop looks at them.
  // (Macros, not lambdas: nothing may take the address of the loop's locals, or they would
  // live in memory and be reloaded after every store to IOP RAM.)
#define IOP_SYNC()                  \
  do {                              \
    ctx.pc = pc;                    \
    ctx.npc = npc;                  \
    vm.instructions += j - counted; \
    counted = j;                    \
    vm.pc = p;                      \
  } while (0)
#define IOP_COUNT(kind)                                          \
  do {                                                           \
    if constexpr (kCount) g_instruction_counts[kind] += 1;       \
  } while (0)
#define IOP_READ_FAULT(a) \
  do {                    \
    IOP_SYNC();           \
    vm.ReadFault(a);      \
  } while (0)
#define IOP_WRITE_FAULT(a, value) \
  do {                            \
    IOP_SYNC();                   \
    vm.WriteFault(a, value);      \
  } while (0)
#define IOP_STOP(text) \
  do {                 \
    IOP_SYNC();        \
    Stop(text);        \
  } while (0)

  for (;;) {
    if (j >= limit) [[unlikely]] {
      if (vm.in_handler || vm.current == 0 || j >= budget + kInterruptsOffGrace) break;
      auto it = vm.threads.find(vm.current);
      if (it == vm.threads.end() || !it->second.interrupts_off) break;
      limit = budget + kInterruptsOffGrace;
    }

    const u32 at = pc;
    u32 w;
    if ((at & 0x1F800003u) == 0) [[likely]] {
      w = Vm::Load<u32>(ram, at);
    } else {
      if (at == kRpcReturn || at == kThreadReturn) {
        *finished = true;
        result = 1;
        break;
      }
      if (at == kCallReturn) {
        *finished = true;
        result = 0;
        break;
      }
      p = at;
      if (!Vm::WordInRam(at)) IOP_READ_FAULT(at);
      w = Vm::Load<u32>(ram, at);
    }
    p = at;
    pc = npc;
    npc += 4;
    ++j;

    // The fields, decoded where an instruction uses them.
#define RS ((w >> 21) & 31)
#define RT ((w >> 16) & 31)
#define RD ((w >> 11) & 31)
#define IMM static_cast<u32>(static_cast<i32>(static_cast<i16>(w & 0xFFFF)))

    switch (w >> 26) {
      case 0: {  // SPECIAL
        switch (w & 63) {
          case 0:
            IOP_COUNT(kSll);
            r[RD] = r[RT] << ((w >> 6) & 31);
            break;
          case 2:
            IOP_COUNT(kSrl);
            r[RD] = r[RT] >> ((w >> 6) & 31);
            break;
          case 3:
            IOP_COUNT(kSra);
            r[RD] = static_cast<u32>(static_cast<i32>(r[RT]) >> ((w >> 6) & 31));
            break;
          case 4:
            IOP_COUNT(kSllv);
            r[RD] = r[RT] << (r[RS] & 31);
            break;
          case 6:
            IOP_COUNT(kSrlv);
            r[RD] = r[RT] >> (r[RS] & 31);
            break;
          case 7:
            IOP_COUNT(kSrav);
            r[RD] = static_cast<u32>(static_cast<i32>(r[RT]) >> (r[RS] & 31));
            break;
          case 8:
            IOP_COUNT(kJr);
            npc = r[RS];
            break;
          case 9: {
            IOP_COUNT(kJalr);
            const u32 target = r[RS];
            if (RD != 0) r[RD] = p + 8;
            npc = target;
            if (vm.trace) CountCall(vm, target, p);
            break;
          }
          case 12: {  // SYSCALL: a host call through an import stub
            IOP_COUNT(kSyscall);
            const u32 code = (w >> 6) & 0xFFFFF;
            if (code < kSyscallBase || code - kSyscallBase >= vm.handlers.size()) {
              IOP_STOP("syscall " + Hex(code) + " at " + Hex(p));
            }
            const u32 args[4] = {r[4], r[5], r[6], r[7]};
            const u32 ra_before = r[31];
            IOP_SYNC();
            const Outcome outcome = vm.handlers[code - kSyscallBase](vm, ctx);
            r[0] = 0;
            if (vm.trace) TraceHostCall(vm, p, args, r[2], outcome, ra_before);
            if (outcome == Outcome::Retry) {
              pc = p;
              npc = p + 4;
              result = 1;
              goto out;
            }
            pc = r[31];
            npc = pc + 4;
            if (outcome != Outcome::Done) {
              result = static_cast<int>(outcome);
              goto out;
            }
            if (vm.reschedule && !vm.in_handler) {
              result = 2;
              goto out;
            }
            // A thread past its budget with interrupts off may just have turned them on.
            if (j >= budget) limit = j;
            break;
          }
          case 13:
            IOP_COUNT(kBreak);
            IOP_STOP("break at " + Hex(p));
          case 16:
            IOP_COUNT(kMfhi);
            r[RD] = ctx.hi;
            break;
          case 17:
            IOP_COUNT(kMthi);
            ctx.hi = r[RS];
            break;
          case 18:
            IOP_COUNT(kMflo);
            r[RD] = ctx.lo;
            break;
          case 19:
            IOP_COUNT(kMtlo);
            ctx.lo = r[RS];
            break;
          case 24: {
            IOP_COUNT(kMult);
            const i64 product = static_cast<i64>(static_cast<i32>(r[RS])) * static_cast<i32>(r[RT]);
            ctx.lo = static_cast<u32>(product);
            ctx.hi = static_cast<u32>(static_cast<u64>(product) >> 32);
            break;
          }
          case 25: {
            IOP_COUNT(kMultu);
            const u64 product = static_cast<u64>(r[RS]) * r[RT];
            ctx.lo = static_cast<u32>(product);
            ctx.hi = static_cast<u32>(product >> 32);
            break;
          }
          case 26: {
            IOP_COUNT(kDiv);
            const i32 n = static_cast<i32>(r[RS]);
            const i32 d = static_cast<i32>(r[RT]);
            if (d == 0) {
              ctx.lo = n >= 0 ? 0xFFFFFFFFu : 1u;
              ctx.hi = static_cast<u32>(n);
            } else if (static_cast<u32>(n) == 0x80000000u && d == -1) {
              ctx.lo = 0x80000000u;
              ctx.hi = 0;
            } else {
              ctx.lo = static_cast<u32>(n / d);
              ctx.hi = static_cast<u32>(n % d);
            }
            break;
          }
          case 27: {
            IOP_COUNT(kDivu);
            const u32 n = r[RS];
            const u32 d = r[RT];
            if (d == 0) {
              ctx.lo = 0xFFFFFFFFu;
              ctx.hi = n;
            } else {
              ctx.lo = n / d;
              ctx.hi = n % d;
            }
            break;
          }
          case 32:
            IOP_COUNT(kAdd);
            r[RD] = r[RS] + r[RT];
            break;
          case 33:
            IOP_COUNT(kAddu);
            r[RD] = r[RS] + r[RT];
            break;
          case 34:
            IOP_COUNT(kSub);
            r[RD] = r[RS] - r[RT];
            break;
          case 35:
            IOP_COUNT(kSubu);
            r[RD] = r[RS] - r[RT];
            break;
          case 36:
            IOP_COUNT(kAnd);
            r[RD] = r[RS] & r[RT];
            break;
          case 37:
            IOP_COUNT(kOr);
            r[RD] = r[RS] | r[RT];
            break;
          case 38:
            IOP_COUNT(kXor);
            r[RD] = r[RS] ^ r[RT];
            break;
          case 39:
            IOP_COUNT(kNor);
            r[RD] = ~(r[RS] | r[RT]);
            break;
          case 42:
            IOP_COUNT(kSlt);
            r[RD] = static_cast<i32>(r[RS]) < static_cast<i32>(r[RT]) ? 1 : 0;
            break;
          case 43:
            IOP_COUNT(kSltu);
            r[RD] = r[RS] < r[RT] ? 1 : 0;
            break;
          case 1: case 5: case 10: case 11: case 14: case 15: case 20: case 21: case 22: case 23:
          case 28: case 29: case 30: case 31: case 40: case 41: case 44: case 45: case 46: case 47:
          case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: case 56: case 57:
          case 58: case 59: case 60: case 61: case 62: case 63:
            IOP_STOP("instruction " + Hex(w) + " at " + Hex(p));
        }
        break;
      }
      case 1: {  // REGIMM: BLTZ, BGEZ, BLTZAL, BGEZAL
        const bool link = ((w >> 17) & 15) == 8;
        if constexpr (kCount) IOP_COUNT(link ? ((w >> 16) & 1 ? kBgezal : kBltzal) : ((w >> 16) & 1 ? kBgez : kBltz));
        const bool taken = (static_cast<i32>(r[RS]) < 0) != (((w >> 16) & 1) != 0);
        if (link) r[31] = p + 8;
        if (taken) npc = p + 4 + (IMM << 2);
        break;
      }
      case 2:
        IOP_COUNT(kJ);
        npc = (p & 0xE0000000u) | ((w & 0x03FFFFFFu) << 2);
        break;
      case 3: {
        IOP_COUNT(kJal);
        r[31] = p + 8;
        npc = (p & 0xE0000000u) | ((w & 0x03FFFFFFu) << 2);
        if (vm.trace) CountCall(vm, npc, p);
        break;
      }
      case 4:
        IOP_COUNT(kBeq);
        if (r[RS] == r[RT]) npc = p + 4 + (IMM << 2);
        break;
      case 5:
        IOP_COUNT(kBne);
        if (r[RS] != r[RT]) npc = p + 4 + (IMM << 2);
        break;
      case 6:
        IOP_COUNT(kBlez);
        if (static_cast<i32>(r[RS]) <= 0) npc = p + 4 + (IMM << 2);
        break;
      case 7:
        IOP_COUNT(kBgtz);
        if (static_cast<i32>(r[RS]) > 0) npc = p + 4 + (IMM << 2);
        break;
      case 8:
        IOP_COUNT(kAddi);
        r[RT] = r[RS] + IMM;
        break;
      case 9:
        IOP_COUNT(kAddiu);
        r[RT] = r[RS] + IMM;
        break;
      case 10:
        IOP_COUNT(kSlti);
        r[RT] = static_cast<i32>(r[RS]) < static_cast<i32>(IMM) ? 1 : 0;
        break;
      case 11:
        IOP_COUNT(kSltiu);
        r[RT] = r[RS] < IMM ? 1 : 0;
        break;
      case 12:
        IOP_COUNT(kAndi);
        r[RT] = r[RS] & (w & 0xFFFF);
        break;
      case 13:
        IOP_COUNT(kOri);
        r[RT] = r[RS] | (w & 0xFFFF);
        break;
      case 14:
        IOP_COUNT(kXori);
        r[RT] = r[RS] ^ (w & 0xFFFF);
        break;
      case 15:
        IOP_COUNT(kLui);
        r[RT] = w << 16;
        break;
      case 16: {  // COP0: only what IOP code needs of it
        if (RS == 0) {
          IOP_COUNT(kMfc0);
          r[RT] = RD == 12 ? 0x401u : 0u;
        } else if (RS == 4) {
          IOP_COUNT(kMtc0);
        } else if (RS == 16 && (w & 63) == 0x10) {
          IOP_COUNT(kRfe);
        } else {
          IOP_STOP("COP0 instruction " + Hex(w) + " at " + Hex(p));
        }
        break;
      }
      case 32: {
        IOP_COUNT(kLb);
        const u32 a = r[RS] + IMM;
        if (!Vm::ByteInRam(a)) IOP_READ_FAULT(a);
        r[RT] = static_cast<u32>(static_cast<i32>(static_cast<i8>(ram[a & 0x1FFFFFu])));
        break;
      }
      case 33: {
        IOP_COUNT(kLh);
        const u32 a = r[RS] + IMM;
        if (!Vm::HalfInRam(a)) IOP_READ_FAULT(a);
        r[RT] = static_cast<u32>(static_cast<i32>(Vm::Load<i16>(ram, a)));
        break;
      }
      case 34: {
        IOP_COUNT(kLwl);
        const u32 a = r[RS] + IMM;
        const u32 aligned = a & ~3u;
        if (!Vm::ByteInRam(aligned)) IOP_READ_FAULT(aligned);
        const u32 v = Vm::Load<u32>(ram, aligned);
        const u32 s = (a & 3) * 8;
        r[RT] = (v << (24 - s)) | (r[RT] & (0xFFFFFFu >> s));
        break;
      }
      case 35: {
        IOP_COUNT(kLw);
        const u32 a = r[RS] + IMM;
        if (!Vm::WordInRam(a)) IOP_READ_FAULT(a);
        r[RT] = Vm::Load<u32>(ram, a);
        break;
      }
      case 36: {
        IOP_COUNT(kLbu);
        const u32 a = r[RS] + IMM;
        if (!Vm::ByteInRam(a)) IOP_READ_FAULT(a);
        r[RT] = ram[a & 0x1FFFFFu];
        break;
      }
      case 37: {
        IOP_COUNT(kLhu);
        const u32 a = r[RS] + IMM;
        if (!Vm::HalfInRam(a)) IOP_READ_FAULT(a);
        r[RT] = Vm::Load<u16>(ram, a);
        break;
      }
      case 38: {
        IOP_COUNT(kLwr);
        const u32 a = r[RS] + IMM;
        const u32 aligned = a & ~3u;
        if (!Vm::ByteInRam(aligned)) IOP_READ_FAULT(aligned);
        const u32 v = Vm::Load<u32>(ram, aligned);
        const u32 s = (a & 3) * 8;
        r[RT] = (v >> s) | (r[RT] & ~(0xFFFFFFFFu >> s));
        break;
      }
      case 40: {
        IOP_COUNT(kSb);
        const u32 a = r[RS] + IMM;
        if (!Vm::ByteInRam(a)) IOP_WRITE_FAULT(a, r[RT] & 0xFF);
        ram[a & 0x1FFFFFu] = static_cast<u8>(r[RT]);
        break;
      }
      case 41: {
        IOP_COUNT(kSh);
        const u32 a = r[RS] + IMM;
        if (!Vm::HalfInRam(a)) IOP_WRITE_FAULT(a, r[RT] & 0xFFFF);
        Vm::Store(ram, a, static_cast<u16>(r[RT]));
        break;
      }
      case 42: {
        IOP_COUNT(kSwl);
        const u32 a = r[RS] + IMM;
        const u32 aligned = a & ~3u;
        if (!Vm::ByteInRam(aligned)) IOP_READ_FAULT(aligned);
        const u32 v = Vm::Load<u32>(ram, aligned);
        const u32 s = (a & 3) * 8;
        Vm::Store(ram, aligned, (r[RT] >> (24 - s)) | (v & ~(0xFFFFFFFFu >> (24 - s))));
        break;
      }
      case 43: {
        IOP_COUNT(kSw);
        const u32 a = r[RS] + IMM;
        if (!Vm::WordInRam(a)) IOP_WRITE_FAULT(a, r[RT]);
        Vm::Store(ram, a, r[RT]);
        break;
      }
      case 46: {
        IOP_COUNT(kSwr);
        const u32 a = r[RS] + IMM;
        const u32 aligned = a & ~3u;
        if (!Vm::ByteInRam(aligned)) IOP_READ_FAULT(aligned);
        const u32 v = Vm::Load<u32>(ram, aligned);
        const u32 s = (a & 3) * 8;
        Vm::Store(ram, aligned, (r[RT] << s) | (v & ~(0xFFFFFFFFu << s)));
        break;
      }
      case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26:
      case 27: case 28: case 29: case 30: case 31: case 39: case 44: case 45: case 47: case 48:
      case 49: case 50: case 51: case 52: case 53: case 54: case 55: case 56: case 57: case 58:
      case 59: case 60: case 61: case 62: case 63:
        IOP_STOP("instruction " + Hex(w) + " at " + Hex(p));
    }
#undef RS
#undef RT
#undef RD
#undef IMM
    r[0] = 0;
  }
out:
  IOP_SYNC();
  return result;
#undef IOP_SYNC
#undef IOP_COUNT
#undef IOP_READ_FAULT
#undef IOP_WRITE_FAULT
#undef IOP_STOP
}

}  // namespace

int Execute(Vm& vm, Context& ctx, u64 budget, bool* finished) {
  *finished = false;
  if (vm.ram == nullptr) vm.ram = GuestMemory().Translate(0x1C000000u, 0x200000u);
  if (g_instruction_counts != nullptr) return Interpret<true>(vm, ctx, budget, finished);
  return Interpret<false>(vm, ctx, budget, finished);
}

u32 Vm::Call(u32 address, std::initializer_list<u32> arguments) {
  // Every routine run this way uses the one stack at 0xFEF0: a second one inside the first
  // would overwrite the first one's frames.
  if (in_handler) Stop("nested Vm::Call");
  Context ctx{};
  int n = 0;
  for (u32 argument : arguments) {
    if (n == 4) break;
    ctx.gpr[4 + n++] = argument;
  }
  ctx.gpr[29] = kCallStack;
  ctx.gpr[31] = kCallReturn;
  ctx.pc = address;
  ctx.npc = address + 4;

  struct Restore {
    Vm& vm;
    bool in_handler;
    u32 current;
    ~Restore() {
      vm.in_handler = in_handler;
      vm.current = current;
    }
  } restore{*this, in_handler, current};
  in_handler = true;
  current = 0;
  bool finished = false;
  const int r = Execute(*this, ctx, kWorkBudget, &finished);
  if (finished) return ctx.gpr[2];
  Stop("a handler at " + Hex(address) + (r == 1 ? " blocked" : " did not return"));
}

// ---------------------------------------------------------------------------------------------
// Scheduler

void Vm::MakeReady(Thread& thread) {
  thread.ready = true;
  thread.wait = Wait::None;
  ready_counter += 1;
  thread.ready_seq = ready_counter;
  if (current != 0 && !in_handler) {
    auto it = threads.find(current);
    if (it != threads.end() && thread.priority < it->second.priority) reschedule = true;
  }
  if (in_handler) reschedule = true;
}

bool Vm::Block(Context&, Wait wait, u32 id) {
  if (current == 0 || in_handler) return false;
  auto it = threads.find(current);
  if (it == threads.end()) return false;
  Thread& thread = it->second;
  thread.ready = false;
  thread.wait = wait;
  thread.wait_id = id;
  thread.blocked_at = NowUs();
  return true;
}

u64 HardTimerTicksUs(const HardTimer& timer, u64 ticks) {
  const double rate = (timer.source & 4) ? 15734.25 : (timer.source & 2) ? 13500000.0 : 36864000.0;
  const double us = static_cast<double>(timer.prescale) * static_cast<double>(ticks) * 1000000.0 / rate;
  // Past 2^62 microseconds a timer never comes due; the cap keeps the sums below from wrapping.
  constexpr u64 kCap = 1ull << 62;
  if (!(us < static_cast<double>(kCap))) return kCap;
  return std::max<u64>(1, static_cast<u64>(us));
}

u64 HardTimerPeriodUs(const HardTimer& timer) { return HardTimerTicksUs(timer, timer.compare); }

namespace {

// The counts of the timer's next target from a counter start: its compare value, or a whole
// wrap of the counter when that is 0.
u64 TargetTicks(const HardTimer& timer) { return timer.compare != 0 ? timer.compare : (1ull << timer.size); }

// The interrupt lines of the six hardware counters.
constexpr u32 kCounterLines[6] = {4, 5, 6, 14, 15, 16};

}  // namespace

bool TimerInterrupts(Vm& vm, u64 now) {
  bool late = false;
  for (auto& [id, timer] : vm.hard_timers) {
    if (timer.mode == 0 || timer.handler != 0 || timer.due > now) continue;
    timer.status |= 0x800;
    if ((timer.mode & 0x10) && ((timer.mode & 0x40) || !timer.irq_raised)) {
      timer.irq_raised = true;
      vm.interrupts[kCounterLines[timer.counter % 6]].pending = true;
    }
    u64 period;
    if (timer.mode & 0x8) {
      timer.counting_since = timer.due;
      period = HardTimerTicksUs(timer, TargetTicks(timer));
    } else {
      period = HardTimerTicksUs(timer, 1ull << timer.size);
    }
    timer.due += period;
    if (timer.due + 100000 < now) {
      timer.counting_since = now;
      timer.due = now + HardTimerTicksUs(timer, TargetTicks(timer));
    }
    if (timer.due <= now) late = true;
  }
  for (auto& [line, interrupt] : vm.interrupts) {
    if (!interrupt.pending || interrupt.handler == 0 || !interrupt.enabled) continue;
    interrupt.enabled = false;
    interrupt.pending = false;
    // The map only grows while the routine runs, so the reference stays valid.
    if (vm.Call(interrupt.handler, {interrupt.argument}) != 0) interrupt.enabled = true;
  }
  return late;
}

namespace {

Thread* ChooseThread(Vm& vm, bool* any) {
  Thread* best = nullptr;
  *any = !vm.threads.empty();
  for (auto& [id, thread] : vm.threads) {
    if (!thread.ready) continue;
    if (best == nullptr || thread.priority < best->priority ||
        (thread.priority == best->priority && thread.ready_seq < best->ready_seq)) {
      best = &thread;
    }
  }
  return best;
}

void FireAlarms(Vm& vm, u64 now) {
  std::vector<u32> due;
  for (const auto& [handler, alarm] : vm.alarms) {
    if (alarm.due <= now) due.push_back(handler);
  }
  for (u32 key : due) {
    auto it = vm.alarms.find(key);
    if (it == vm.alarms.end() || it->second.due > now) continue;
    const Alarm alarm = it->second;
    vm.alarms.erase(it);
    const u32 r = vm.Call(alarm.handler, {alarm.argument});
    if (r != 0) vm.alarms[alarm.handler] = Alarm{now + r / 37, alarm.handler, alarm.argument};
  }
}

void ServeHandlerTimers(Vm& vm, u64 now) {
  std::vector<u32> due;
  for (const auto& [id, timer] : vm.hard_timers) {
    if (timer.running && timer.handler != 0 && timer.due <= now) due.push_back(id);
  }
  for (u32 id : due) {
    auto it = vm.hard_timers.find(id);
    if (it == vm.hard_timers.end()) continue;
    const u32 r = vm.Call(it->second.handler, {it->second.argument});
    it = vm.hard_timers.find(id);  // the routine may have freed it
    if (it == vm.hard_timers.end()) continue;
    HardTimer& timer = it->second;
    if (r != 0) {
      timer.compare = r;
      timer.due = std::max(now, timer.due + HardTimerTicksUs(timer, r));
    } else {
      timer.running = false;
    }
  }
}

}  // namespace

bool Stepping() { return g_run_depth > 0 || TheVm().in_handler; }

void Run(u64 budget) {
  Vm& vm = TheVm();
  if (vm.threads.empty() && vm.alarms.empty() && vm.dma_callbacks.empty() && vm.hard_timers.empty()) {
    if (g_native_sound()) g_advance_native(vm.NowUs());
    return;
  }
  if (g_run_depth > 0 || vm.in_handler) {
    Note("iop nested run", "IOP: a step of the IOP model was asked for while an IOP routine or step was running "
                           "(a reply delivered at once came back into the IOP): its work waits for that step");
    return;
  }
  struct Depth {
    Depth() { ++g_run_depth; }
    ~Depth() { --g_run_depth; }
  } depth;

  const u64 start = vm.instructions;
  bool catch_up = !g_iop_held;
  int idle_repasses = 0;
  for (;;) {
    const u64 pass_start = vm.instructions;
    const bool sound_behind = g_sound_interrupts(vm, catch_up);

    while (!vm.dma_callbacks.empty()) {
      const auto [routine, argument] = vm.dma_callbacks.front();
      vm.dma_callbacks.erase(vm.dma_callbacks.begin());
      vm.Call(routine, {argument});
    }

    const u64 now = vm.NowUs();
    for (auto& [id, thread] : vm.threads) {
      if (thread.wait == Wait::Delay && !thread.ready && thread.wake_at <= now) {
        thread.ctx.gpr[2] = 0;
        vm.MakeReady(thread);
      }
    }
    FireAlarms(vm, now);
    ServeHandlerTimers(vm, now);
    const bool timer_late = TimerInterrupts(vm, now);

    bool any = false;
    Thread* chosen = ChooseThread(vm, &any);
    if (!any) {
      if (vm.instructions - start > budget) {
        g_iop_held = false;
        return;
      }
    } else {
      if (vm.instructions - start > budget) {
        g_iop_held = chosen != nullptr;
        return;
      }
      if (chosen != nullptr) {
        const u32 id = chosen->id;
        vm.current = id;
        vm.reschedule = false;
        bool finished = false;
        const int r = Execute(vm, chosen->ctx, kSlice, &finished);
        auto it = vm.threads.find(id);
        if (it != vm.threads.end()) {
          Thread& thread = it->second;
          if (thread.ctx.pc == kThreadReturn) {
            thread.ready = false;
            thread.wait = Wait::Dormant;
          } else if (thread.ctx.pc == kRpcReturn) {
            CompleteRpc(vm, thread);
            thread.ready = false;
            thread.wait = Wait::Rpc;
            ServeNext(vm, thread);
          } else if (r == 2 && thread.ready) {
            vm.ready_counter += 1;
            thread.ready_seq = vm.ready_counter;
          }
          if (!thread.ready && thread.wait == Wait::Rpc) ServeNext(vm, thread);
        }
        vm.current = 0;
        catch_up = false;
        idle_repasses = 0;
        continue;
      }
    }

    // Nothing ready to run.
    g_iop_held = false;
    if (!sound_behind && !timer_late) return;
    // Sound or a timer is behind: pass again with a full catch-up, but not without end when
    // passes run no instruction (a real-time timer with a short period stays late for ever).
    if (vm.instructions != pass_start) {
      idle_repasses = 0;
    } else if (++idle_repasses > kIdleRepasses) {
      return;
    }
    catch_up = true;
  }
}

// ---------------------------------------------------------------------------------------------
// RPC servers and SIF commands (what the SIF layer and the scheduler ask)

bool RpcServer(u32 sid, u32* key, u32* buffer, u32* callback_buffer) {
  for (const auto& [server_data, entry] : TheVm().rpc_servers) {
    if (entry.sid != sid) continue;
    *key = entry.server_data;
    *buffer = entry.buffer;
    *callback_buffer = entry.callback_buffer;
    return true;
  }
  return false;
}

bool OwnsServer(u32 key) { return TheVm().rpc_servers.count(key) != 0; }

bool HasCommandHandler(u32 command) { return TheVm().command_handlers.count(command) != 0; }

void ServeNext(Vm& vm, Thread& thread) {
  if (thread.ready || thread.wait != Wait::Rpc) return;
  auto queue = vm.rpc_requests.find(thread.rpc_queue);
  if (queue == vm.rpc_requests.end() || queue->second.empty()) return;
  RpcRequest request = std::move(queue->second.front());
  queue->second.pop_front();
  thread.rpc_server = request.server;
  thread.rpc_procedure = request.procedure;
  thread.rpc_size = request.size;
  thread.rpc_reply_address = request.reply_address;
  thread.rpc_reply_size = request.reply_size;
  thread.rpc_packet = std::move(request.packet);
  const RpcServerEntry& entry = vm.rpc_servers[thread.rpc_server];
  thread.ctx.gpr[4] = thread.rpc_procedure;
  thread.ctx.gpr[5] = entry.buffer;
  thread.ctx.gpr[6] = thread.rpc_size;
  thread.ctx.gpr[31] = kRpcReturn;
  thread.ctx.pc = entry.routine;
  thread.ctx.npc = entry.routine + 4;
  vm.MakeReady(thread);
}

// ---------------------------------------------------------------------------------------------
// The run set

void RunModule(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  RunList().insert(upper);
}

bool RunsModule(const std::string& path) {
  std::string name = path;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t cut = name.find_last_of("\\/:");
  if (cut != std::string::npos) name = name.substr(cut + 1);
  name = name.substr(0, name.find(';'));
  return RunList().count(name) != 0;
}

// ---------------------------------------------------------------------------------------------
// Report

std::string Report() {
  Vm& vm = TheVm();
  std::string text;
  if (vm.trace && !vm.calls.empty()) {
    text += "  IOP calls, most frequent:\n";
    std::vector<std::pair<u32, std::pair<u64, u32>>> calls(vm.calls.begin(), vm.calls.end());
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) {
      if (a.second.first != b.second.first) return a.second.first > b.second.first;
      return a.first > b.first;
    });
    if (calls.size() > 30) calls.resize(30);
    for (const auto& [target, entry] : calls) {
      char line[96];
      std::snprintf(line, sizeof line, "    0x%08X x%llu (from 0x%08X)\n", target,
                    static_cast<unsigned long long>(entry.first), entry.second);
      text += line;
    }
  }
  static const char* const kWaitTexts[] = {"ready",   "waiting on a semaphore", "waiting on an event flag",
                                           "sleeping", "delayed",                "dormant",
                                           "serving RPC", "waiting on a message box"};
  for (const auto& [id, thread] : vm.threads) {
    const u32 wait = static_cast<u32>(thread.wait);
    const char* state = thread.ready ? "ready" : wait < 8 ? kWaitTexts[wait] : "?";
    char line[384];
    int n = std::snprintf(line, sizeof line, "  IOP thread %u: %s, priority %d, entry 0x%08X, at 0x%08X", id, state,
                          thread.priority, thread.entry, thread.ctx.pc);
    auto append = [&](const char* format, auto... values) {
      if (n < 0 || n >= static_cast<int>(sizeof line)) return;
      const int more = std::snprintf(line + n, sizeof line - n, format, values...);
      n = more < 0 ? n : n + more;
    };
    if (!thread.ready && thread.wait == Wait::Semaphore) {
      auto sema = vm.semaphores.find(thread.wait_id);
      if (sema != vm.semaphores.end()) {
        const Semaphore& s = sema->second;
        const u64 now = vm.NowUs();
        auto ago = [now](u64 at) { return at == 0 ? -1.0 : static_cast<double>(now - at) / 1000000.0; };
        append(" (semaphore %u: count %d, %zu queued; taken by thread %u at 0x%08X %.1f s ago, given by %u at 0x%08X "
               "%.1f s ago)",
               thread.wait_id, s.count, s.waiters.size(), s.taker, s.taker_address, ago(s.taken_at), s.giver,
               s.giver_address, ago(s.given_at));
      }
    }
    if (thread.interrupts_off) append("%s", ", interrupts off");
    text += line;
    text += "\n";
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Tests

namespace testing {

const char* InstructionName(u32 kind) { return kind < kInstructionKinds ? kInstructionNames[kind] : "?"; }

void CountInstructions(u64* counts) { g_instruction_counts = counts; }

void ReplaceSound(bool (*interrupts)(Vm&, bool), void (*advance_native)(u64), bool (*native)()) {
  g_sound_interrupts = interrupts != nullptr ? interrupts : SoundInterrupts;
  g_advance_native = advance_native != nullptr ? advance_native : AdvanceNative;
  g_native_sound = native != nullptr ? native : NativeSound;
}

bool Held() { return g_iop_held; }

}  // namespace testing

}  // namespace zo2zori::iop
