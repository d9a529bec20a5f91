// The R3000 interpreter of the IOP model: Execute, which runs one context's instructions for the
// scheduler, and Vm::Call, which runs one IOP routine to its return for the host.
//
// Every instruction is decoded once into the decode table, which holds one entry per word of IOP
// RAM (the operating system backs its pages only where code has run), and run through a threaded
// dispatch: the code of each instruction ends by fetching the next one and jumping to its
// handler. An entry keeps the word it was decoded from and is used only while IOP RAM still holds
// that word, so code that anyone rewrites (IOP stores, host handlers, module loading, SIF DMA from
// the EE side) is decoded again at its next fetch, without a hook on any writer. Like the rest of
// the model, the table is used on the EE host thread only.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori::iop {
namespace {

[[noreturn]] void Stop(const std::string& text) { throw Unimplemented{"IOP: " + text}; }

// Instructions a thread with interrupts off may run past its budget.
constexpr u64 kInterruptsOffGrace = 1000000;

u64* g_instruction_counts = nullptr;

void ResetInterpreter() { g_instruction_counts = nullptr; }

const zo2zori::testing::ResetHook kReset("iop interpreter", 30, ResetInterpreter);

constexpr const char* kInstructionNames[testing::kInstructionKinds] = {
    "SLL",  "SRL",  "SRA",  "SLLV", "SRLV",  "SRAV",  "JR",    "JALR",   "SYSCALL", "BREAK", "MFHI", "MTHI",
    "MFLO", "MTLO", "MULT", "MULTU", "DIV",  "DIVU",  "ADD",   "ADDU",   "SUB",     "SUBU",  "AND",  "OR",
    "XOR",  "NOR",  "SLT",  "SLTU", "BLTZ",  "BGEZ",  "BLTZAL", "BGEZAL", "J",      "JAL",   "BEQ",  "BNE",
    "BLEZ", "BGTZ", "ADDI", "ADDIU", "SLTI", "SLTIU", "ANDI",  "ORI",    "XORI",    "LUI",   "MFC0", "MTC0",
    "RFE",  "LB",   "LH",   "LWL",  "LW",    "LBU",   "LHU",   "LWR",    "SB",      "SH",    "SWL",  "SW",
    "SWR"};

// What the interpreter does for a decoded instruction, the most frequent first. ADD and ADDU,
// SUB and SUBU, ADDI and ADDIU share one (nothing traps); an instruction whose only effect is a
// result for register 0 becomes Nop, so that no handler but the loads ever writes register 0.
enum Op : u8 {
  kOpDecode,  // an entry not decoded yet
  kOpAddiu, kOpLw, kOpSw, kOpAddu, kOpBne, kOpBeq, kOpSll, kOpNop, kOpConst /* LUI, MFC0 */, kOpOri,
  kOpAndi, kOpJr, kOpJal, kOpJ, kOpLbu, kOpSb, kOpSltu, kOpSlt, kOpSltiu, kOpSlti, kOpSubu, kOpAnd,
  kOpOr, kOpXor, kOpNor, kOpXori, kOpSrl, kOpSra, kOpSllv, kOpSrlv, kOpSrav, kOpBlez, kOpBgtz,
  kOpBltz, kOpBgez, kOpBltzal, kOpBgezal, kOpJalr, kOpLb, kOpLh, kOpLhu, kOpSh, kOpLwl, kOpLwr,
  kOpSwl, kOpSwr, kOpMfhi, kOpMflo, kOpMthi, kOpMtlo, kOpMult, kOpMultu, kOpDiv, kOpDivu,
  kOpSyscall, kOpBreak, kOpInvalid, kOpInvalidCop0,
  kOpCount
};

// One decoded instruction.
struct Decoded {
  u32 word;  // the instruction word it was decoded from
  u8 op;     // Op
  u8 rs;
  u8 rt;
  u8 rd;     // the destination: rd of the register forms, rt of the immediate forms and loads
  // Per op: the immediate (sign- or zero-extended), the shift amount, a branch's target less the
  // instruction's address, a jump's target within its 256 MiB region, LUI's or MFC0's value, the
  // handler slot of a syscall.
  u32 imm;
  u8 kind;   // testing::InstructionKind + 1, for the counts of tests; 0 for none
  u8 unused[3];
};
static_assert(sizeof(Decoded) == 16);

// The decode table: the entry of IOP RAM offset o is g_decoded[o >> 2]. All zero at the start
// (word 0 with op kOpDecode), and untouched pages are never backed.
Decoded g_decoded[0x200000 / 4];

[[gnu::noinline]] void Decode(Decoded& d, u32 w) {
  using namespace testing;
  const u32 rs = (w >> 21) & 31, rt = (w >> 16) & 31, rd = (w >> 11) & 31, sa = (w >> 6) & 31;
  const u32 simm = static_cast<u32>(static_cast<i32>(static_cast<i16>(w & 0xFFFF)));
  const u32 uimm = w & 0xFFFF;
  Op op = kOpInvalid;
  u32 kind = kInstructionKinds;
  u32 dest = 0;
  u32 imm = 0;
  bool pure = false;  // the only effect is the result in dest
  auto set = [&](Op o, u32 k, u32 d_reg, u32 value, bool only_result) {
    op = o;
    kind = k;
    dest = d_reg;
    imm = value;
    pure = only_result;
  };
  switch (w >> 26) {
    case 0:
      switch (w & 63) {
        case 0: set(kOpSll, kSll, rd, sa, true); break;
        case 2: set(kOpSrl, kSrl, rd, sa, true); break;
        case 3: set(kOpSra, kSra, rd, sa, true); break;
        case 4: set(kOpSllv, kSllv, rd, 0, true); break;
        case 6: set(kOpSrlv, kSrlv, rd, 0, true); break;
        case 7: set(kOpSrav, kSrav, rd, 0, true); break;
        case 8: set(kOpJr, kJr, 0, 0, false); break;
        case 9: set(kOpJalr, kJalr, rd, 0, false); break;
        case 12: set(kOpSyscall, kSyscall, 0, (w >> 6) & 0xFFFFF, false); break;
        case 13: set(kOpBreak, kBreak, 0, 0, false); break;
        case 16: set(kOpMfhi, kMfhi, rd, 0, true); break;
        case 17: set(kOpMthi, kMthi, 0, 0, false); break;
        case 18: set(kOpMflo, kMflo, rd, 0, true); break;
        case 19: set(kOpMtlo, kMtlo, 0, 0, false); break;
        case 24: set(kOpMult, kMult, 0, 0, false); break;
        case 25: set(kOpMultu, kMultu, 0, 0, false); break;
        case 26: set(kOpDiv, kDiv, 0, 0, false); break;
        case 27: set(kOpDivu, kDivu, 0, 0, false); break;
        case 32: set(kOpAddu, kAdd, rd, 0, true); break;
        case 33: set(kOpAddu, kAddu, rd, 0, true); break;
        case 34: set(kOpSubu, kSub, rd, 0, true); break;
        case 35: set(kOpSubu, kSubu, rd, 0, true); break;
        case 36: set(kOpAnd, kAnd, rd, 0, true); break;
        case 37: set(kOpOr, kOr, rd, 0, true); break;
        case 38: set(kOpXor, kXor, rd, 0, true); break;
        case 39: set(kOpNor, kNor, rd, 0, true); break;
        case 42: set(kOpSlt, kSlt, rd, 0, true); break;
        case 43: set(kOpSltu, kSltu, rd, 0, true); break;
        default: break;
      }
      break;
    case 1: {  // REGIMM: bit 16 picks BGEZ over BLTZ, bits 17-20 = 1000 add the link
      const bool link = ((w >> 17) & 15) == 8;
      const bool gez = ((w >> 16) & 1) != 0;
      const u32 offset = (simm << 2) + 4;
      if (link) {
        set(gez ? kOpBgezal : kOpBltzal, gez ? kBgezal : kBltzal, 31, offset, false);
      } else {
        set(gez ? kOpBgez : kOpBltz, gez ? kBgez : kBltz, 0, offset, false);
      }
      break;
    }
    case 2: set(kOpJ, kJ, 0, (w & 0x03FFFFFFu) << 2, false); break;
    case 3: set(kOpJal, kJal, 31, (w & 0x03FFFFFFu) << 2, false); break;
    case 4: set(kOpBeq, kBeq, 0, (simm << 2) + 4, false); break;
    case 5: set(kOpBne, kBne, 0, (simm << 2) + 4, false); break;
    case 6: set(kOpBlez, kBlez, 0, (simm << 2) + 4, false); break;
    case 7: set(kOpBgtz, kBgtz, 0, (simm << 2) + 4, false); break;
    case 8: set(kOpAddiu, kAddi, rt, simm, true); break;
    case 9: set(kOpAddiu, kAddiu, rt, simm, true); break;
    case 10: set(kOpSlti, kSlti, rt, simm, true); break;
    case 11: set(kOpSltiu, kSltiu, rt, simm, true); break;
    case 12: set(kOpAndi, kAndi, rt, uimm, true); break;
    case 13: set(kOpOri, kOri, rt, uimm, true); break;
    case 14: set(kOpXori, kXori, rt, uimm, true); break;
    case 15: set(kOpConst, kLui, rt, uimm << 16, true); break;
    case 16:  // COP0: only what IOP code needs of it
      if (rs == 0) {
        set(kOpConst, kMfc0, rt, rd == 12 ? 0x401u : 0u, true);
      } else if (rs == 4) {
        set(kOpNop, kMtc0, 0, 0, false);
      } else if (rs == 16 && (w & 63) == 0x10) {
        set(kOpNop, kRfe, 0, 0, false);
      } else {
        set(kOpInvalidCop0, kInstructionKinds, 0, 0, false);
      }
      break;
    case 32: set(kOpLb, kLb, rt, simm, false); break;
    case 33: set(kOpLh, kLh, rt, simm, false); break;
    case 34: set(kOpLwl, kLwl, rt, simm, false); break;
    case 35: set(kOpLw, kLw, rt, simm, false); break;
    case 36: set(kOpLbu, kLbu, rt, simm, false); break;
    case 37: set(kOpLhu, kLhu, rt, simm, false); break;
    case 38: set(kOpLwr, kLwr, rt, simm, false); break;
    case 40: set(kOpSb, kSb, 0, simm, false); break;
    case 41: set(kOpSh, kSh, 0, simm, false); break;
    case 42: set(kOpSwl, kSwl, 0, simm, false); break;
    case 43: set(kOpSw, kSw, 0, simm, false); break;
    case 46: set(kOpSwr, kSwr, 0, simm, false); break;
    default: break;
  }
  if (pure && dest == 0) op = kOpNop;
  d.op = op;
  d.rs = static_cast<u8>(rs);
  d.rt = static_cast<u8>(rt);
  d.rd = static_cast<u8>(dest);
  d.imm = imm;
  d.kind = static_cast<u8>(kind == kInstructionKinds ? 0 : kind + 1);
  d.word = w;
}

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

// Whether a halfword or word at a lies in IOP RAM; the aligned case with one test.
inline bool HalfOk(u32 a) { return (a & 0x1F800001u) == 0 || Vm::HalfInRam(a); }
inline bool WordOk(u32 a) { return (a & 0x1F800003u) == 0 || Vm::WordInRam(a); }

template <typename T>
inline T LoadAt(const u8* ram, u32 a) {
  T v;
  std::memcpy(&v, ram + (a & 0x1FFFFFu), sizeof v);
  return v;
}
template <typename T>
inline void StoreAt(u8* ram, u32 a, T v) {
  std::memcpy(ram + (a & 0x1FFFFFu), &v, sizeof v);
}

// GCC would merge the copies of the fetch and jump that end every handler into one; each copy
// of its own lets the processor predict the next handler from the one that runs.
#if defined(__GNUC__) && !defined(__clang__)
#define IOP_OWN_DISPATCH_COPIES [[gnu::optimize("no-crossjumping")]]
#else
#define IOP_OWN_DISPATCH_COPIES
#endif

// One interpreter loop; kCount adds the per-kind instruction counts for tests.
template <bool kCount>
IOP_OWN_DISPATCH_COPIES int Interpret(Vm& vm, Context& ctx, u64 budget, bool* finished) {
  // The handlers in Op order.
  static void* const kHandlers[kOpCount] = {
      &&op_decode, &&op_addiu, &&op_lw,   &&op_sw,   &&op_addu,   &&op_bne,    &&op_beq,     &&op_sll,
      &&op_nop,    &&op_const, &&op_ori,  &&op_andi, &&op_jr,     &&op_jal,    &&op_j,       &&op_lbu,
      &&op_sb,     &&op_sltu,  &&op_slt,  &&op_sltiu, &&op_slti,  &&op_subu,   &&op_and,     &&op_or,
      &&op_xor,    &&op_nor,   &&op_xori, &&op_srl,  &&op_sra,    &&op_sllv,   &&op_srlv,    &&op_srav,
      &&op_blez,   &&op_bgtz,  &&op_bltz, &&op_bgez, &&op_bltzal, &&op_bgezal, &&op_jalr,    &&op_lb,
      &&op_lh,     &&op_lhu,   &&op_sh,   &&op_lwl,  &&op_lwr,    &&op_swl,    &&op_swr,     &&op_mfhi,
      &&op_mflo,   &&op_mthi,  &&op_mtlo, &&op_mult, &&op_multu,  &&op_div,    &&op_divu,    &&op_syscall,
      &&op_break,  &&op_invalid, &&op_invalid_cop0};

  u8* const ram = vm.ram;
  u32* const r = ctx.gpr;
  u32 pc = ctx.pc;
  u32 npc = ctx.npc;
  u32 p = vm.pc;       // the instruction being executed
  u32 w = 0;
  Decoded* e = nullptr;
  // Instructions run by this call: stop - left. At stop the budget rule is looked at.
  u64 stop = budget;
  u64 left = budget;
  u64 counted = 0;     // of them, already added to vm.instructions
  int result = 0;
  r[0] = 0;

  // Brings the Vm and the context up to date before anything outside the loop looks at them.
  // (Macros, not lambdas: nothing may take the address of the loop's locals, or they would live
  // in memory and be reloaded after every store to IOP RAM.)
#define IOP_SYNC()                     \
  do {                                 \
    ctx.pc = pc;                       \
    ctx.npc = npc;                     \
    vm.instructions += stop - left - counted; \
    counted = stop - left;             \
    vm.pc = p;                         \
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
#define IOP_DISPATCH()                                                  \
  do {                                                                  \
    if constexpr (kCount) {                                             \
      if (e->kind != 0) g_instruction_counts[e->kind - 1] += 1;       \
    }                                                                   \
    goto *kHandlers[e->op];                                             \
  } while (0)
  // Fetches the instruction at pc and jumps to its handler. pc is in IOP RAM and aligned, or it
  // takes the odd-fetch path.
#define IOP_NEXT()                                                      \
  do {                                                                  \
    if (left == 0) [[unlikely]] goto budget_used;                       \
    if ((pc & 0x1F800003u) != 0) [[unlikely]] goto odd_fetch;           \
    {                                                                   \
      const size_t off = pc & 0x1FFFFCu;                                \
      std::memcpy(&w, ram + off, 4);                                    \
      e = reinterpret_cast<Decoded*>(reinterpret_cast<u8*>(g_decoded) + off * 4); \
    }                                                                   \
    --left;                                                             \
    p = pc;                                                             \
    pc = npc;                                                           \
    npc += 4;                                                           \
    if (e->word != w) [[unlikely]] goto decode;                         \
    IOP_DISPATCH();                                                     \
  } while (0)
#define RS r[e->rs]
#define RT r[e->rt]
#define RD r[e->rd]

  IOP_NEXT();

budget_used:
  // Past the budget only a thread with interrupts off goes on, until it turns them on again or
  // 1,000,000 more instructions have run.
  {
    const u64 j = stop;
    if (vm.in_handler || vm.current == 0 || j >= budget + kInterruptsOffGrace) goto out;
    auto it = vm.threads.find(vm.current);
    if (it == vm.threads.end() || !it->second.interrupts_off) goto out;
    stop = budget + kInterruptsOffGrace;
    left = stop - j;
  }
  IOP_NEXT();

odd_fetch:
  // A return address, an instruction outside IOP RAM, or one at an address not a multiple of 4.
  if (pc == kRpcReturn || pc == kThreadReturn) {
    *finished = true;
    result = 1;
    goto out;
  }
  if (pc == kCallReturn) {
    *finished = true;
    result = 0;
    goto out;
  }
  if (!Vm::WordInRam(pc)) {
    p = pc;
    IOP_READ_FAULT(pc);
  }
  std::memcpy(&w, ram + (pc & 0x1FFFFFu), 4);
  e = g_decoded + ((pc & 0x1FFFFFu) >> 2);
  --left;
  p = pc;
  pc = npc;
  npc += 4;
  if (e->word != w) goto decode;
  IOP_DISPATCH();

op_decode:
decode:
  Decode(*e, w);
  IOP_DISPATCH();

op_addiu:
  RD = RS + e->imm;
  IOP_NEXT();
op_lw: {
  const u32 a = RS + e->imm;
  if (!WordOk(a)) [[unlikely]] IOP_READ_FAULT(a);
  RD = LoadAt<u32>(ram, a);
  r[0] = 0;
  IOP_NEXT();
}
op_sw: {
  const u32 a = RS + e->imm;
  if (!WordOk(a)) [[unlikely]] IOP_WRITE_FAULT(a, RT);
  StoreAt<u32>(ram, a, RT);
  IOP_NEXT();
}
op_addu:
  RD = RS + RT;
  IOP_NEXT();
op_bne:
  if (RS != RT) npc = p + e->imm;
  IOP_NEXT();
op_beq:
  if (RS == RT) npc = p + e->imm;
  IOP_NEXT();
op_sll:
  RD = RT << e->imm;
  IOP_NEXT();
op_nop:
  IOP_NEXT();
op_const:
  RD = e->imm;
  IOP_NEXT();
op_ori:
  RD = RS | e->imm;
  IOP_NEXT();
op_andi:
  RD = RS & e->imm;
  IOP_NEXT();
op_jr:
  npc = RS;
  IOP_NEXT();
op_jal:
  r[31] = p + 8;
  npc = (p & 0xE0000000u) | e->imm;
  if (vm.trace) CountCall(vm, npc, p);
  IOP_NEXT();
op_j:
  npc = (p & 0xE0000000u) | e->imm;
  IOP_NEXT();
op_lbu: {
  const u32 a = RS + e->imm;
  if (!Vm::ByteInRam(a)) [[unlikely]] IOP_READ_FAULT(a);
  RD = ram[a & 0x1FFFFFu];
  r[0] = 0;
  IOP_NEXT();
}
op_sb: {
  const u32 a = RS + e->imm;
  if (!Vm::ByteInRam(a)) [[unlikely]] IOP_WRITE_FAULT(a, RT & 0xFF);
  ram[a & 0x1FFFFFu] = static_cast<u8>(RT);
  IOP_NEXT();
}
op_sltu:
  RD = RS < RT ? 1 : 0;
  IOP_NEXT();
op_slt:
  RD = static_cast<i32>(RS) < static_cast<i32>(RT) ? 1 : 0;
  IOP_NEXT();
op_sltiu:
  RD = RS < e->imm ? 1 : 0;
  IOP_NEXT();
op_slti:
  RD = static_cast<i32>(RS) < static_cast<i32>(e->imm) ? 1 : 0;
  IOP_NEXT();
op_subu:
  RD = RS - RT;
  IOP_NEXT();
op_and:
  RD = RS & RT;
  IOP_NEXT();
op_or:
  RD = RS | RT;
  IOP_NEXT();
op_xor:
  RD = RS ^ RT;
  IOP_NEXT();
op_nor:
  RD = ~(RS | RT);
  IOP_NEXT();
op_xori:
  RD = RS ^ e->imm;
  IOP_NEXT();
op_srl:
  RD = RT >> e->imm;
  IOP_NEXT();
op_sra:
  RD = static_cast<u32>(static_cast<i32>(RT) >> e->imm);
  IOP_NEXT();
op_sllv:
  RD = RT << (RS & 31);
  IOP_NEXT();
op_srlv:
  RD = RT >> (RS & 31);
  IOP_NEXT();
op_srav:
  RD = static_cast<u32>(static_cast<i32>(RT) >> (RS & 31));
  IOP_NEXT();
op_blez:
  if (static_cast<i32>(RS) <= 0) npc = p + e->imm;
  IOP_NEXT();
op_bgtz:
  if (static_cast<i32>(RS) > 0) npc = p + e->imm;
  IOP_NEXT();
op_bltz:
  if (static_cast<i32>(RS) < 0) npc = p + e->imm;
  IOP_NEXT();
op_bgez:
  if (static_cast<i32>(RS) >= 0) npc = p + e->imm;
  IOP_NEXT();
op_bltzal: {
  const bool taken = static_cast<i32>(RS) < 0;
  r[31] = p + 8;
  if (taken) npc = p + e->imm;
  IOP_NEXT();
}
op_bgezal: {
  const bool taken = static_cast<i32>(RS) >= 0;
  r[31] = p + 8;
  if (taken) npc = p + e->imm;
  IOP_NEXT();
}
op_jalr: {
  const u32 target = RS;
  if (e->rd != 0) RD = p + 8;
  npc = target;
  if (vm.trace) CountCall(vm, target, p);
  IOP_NEXT();
}
op_lb: {
  const u32 a = RS + e->imm;
  if (!Vm::ByteInRam(a)) [[unlikely]] IOP_READ_FAULT(a);
  RD = static_cast<u32>(static_cast<i32>(static_cast<i8>(ram[a & 0x1FFFFFu])));
  r[0] = 0;
  IOP_NEXT();
}
op_lh: {
  const u32 a = RS + e->imm;
  if (!HalfOk(a)) [[unlikely]] IOP_READ_FAULT(a);
  RD = static_cast<u32>(static_cast<i32>(LoadAt<i16>(ram, a)));
  r[0] = 0;
  IOP_NEXT();
}
op_lhu: {
  const u32 a = RS + e->imm;
  if (!HalfOk(a)) [[unlikely]] IOP_READ_FAULT(a);
  RD = LoadAt<u16>(ram, a);
  r[0] = 0;
  IOP_NEXT();
}
op_sh: {
  const u32 a = RS + e->imm;
  if (!HalfOk(a)) [[unlikely]] IOP_WRITE_FAULT(a, RT & 0xFFFF);
  StoreAt<u16>(ram, a, static_cast<u16>(RT));
  IOP_NEXT();
}
op_lwl: {
  const u32 a = RS + e->imm;
  const u32 aligned = a & ~3u;
  if (!Vm::ByteInRam(aligned)) [[unlikely]] IOP_READ_FAULT(aligned);
  const u32 v = LoadAt<u32>(ram, aligned);
  const u32 s = (a & 3) * 8;
  RD = (v << (24 - s)) | (RT & (0xFFFFFFu >> s));
  r[0] = 0;
  IOP_NEXT();
}
op_lwr: {
  const u32 a = RS + e->imm;
  const u32 aligned = a & ~3u;
  if (!Vm::ByteInRam(aligned)) [[unlikely]] IOP_READ_FAULT(aligned);
  const u32 v = LoadAt<u32>(ram, aligned);
  const u32 s = (a & 3) * 8;
  RD = (v >> s) | (RT & ~(0xFFFFFFFFu >> s));
  r[0] = 0;
  IOP_NEXT();
}
op_swl: {
  const u32 a = RS + e->imm;
  const u32 aligned = a & ~3u;
  if (!Vm::ByteInRam(aligned)) [[unlikely]] IOP_READ_FAULT(aligned);
  const u32 v = LoadAt<u32>(ram, aligned);
  const u32 s = (a & 3) * 8;
  StoreAt<u32>(ram, aligned, (RT >> (24 - s)) | (v & ~(0xFFFFFFFFu >> (24 - s))));
  IOP_NEXT();
}
op_swr: {
  const u32 a = RS + e->imm;
  const u32 aligned = a & ~3u;
  if (!Vm::ByteInRam(aligned)) [[unlikely]] IOP_READ_FAULT(aligned);
  const u32 v = LoadAt<u32>(ram, aligned);
  const u32 s = (a & 3) * 8;
  StoreAt<u32>(ram, aligned, (RT << s) | (v & ~(0xFFFFFFFFu << s)));
  IOP_NEXT();
}
op_mfhi:
  RD = ctx.hi;
  IOP_NEXT();
op_mflo:
  RD = ctx.lo;
  IOP_NEXT();
op_mthi:
  ctx.hi = RS;
  IOP_NEXT();
op_mtlo:
  ctx.lo = RS;
  IOP_NEXT();
op_mult: {
  const i64 product = static_cast<i64>(static_cast<i32>(RS)) * static_cast<i32>(RT);
  ctx.lo = static_cast<u32>(product);
  ctx.hi = static_cast<u32>(static_cast<u64>(product) >> 32);
  IOP_NEXT();
}
op_multu: {
  const u64 product = static_cast<u64>(RS) * RT;
  ctx.lo = static_cast<u32>(product);
  ctx.hi = static_cast<u32>(product >> 32);
  IOP_NEXT();
}
op_div: {
  const i32 n = static_cast<i32>(RS);
  const i32 d = static_cast<i32>(RT);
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
  IOP_NEXT();
}
op_divu: {
  const u32 n = RS;
  const u32 d = RT;
  if (d == 0) {
    ctx.lo = 0xFFFFFFFFu;
    ctx.hi = n;
  } else {
    ctx.lo = n / d;
    ctx.hi = n % d;
  }
  IOP_NEXT();
}
op_syscall: {  // a host call through an import stub
  const u32 code = e->imm;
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
  if (stop - left >= budget) {
    stop -= left;
    left = 0;
  }
  IOP_NEXT();
}
op_break:
  IOP_STOP("break at " + Hex(p));
op_invalid:
  IOP_STOP("instruction " + Hex(e->word) + " at " + Hex(p));
op_invalid_cop0:
  IOP_STOP("COP0 instruction " + Hex(e->word) + " at " + Hex(p));

out:
  IOP_SYNC();
  return result;
#undef RS
#undef RT
#undef RD
#undef IOP_NEXT
#undef IOP_DISPATCH
#undef IOP_SYNC
#undef IOP_READ_FAULT
#undef IOP_WRITE_FAULT
#undef IOP_STOP
}
#undef IOP_OWN_DISPATCH_COPIES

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

namespace testing {

const char* InstructionName(u32 kind) { return kind < kInstructionKinds ? kInstructionNames[kind] : "?"; }

void CountInstructions(u64* counts) { g_instruction_counts = counts; }

}  // namespace testing

}  // namespace zo2zori::iop
