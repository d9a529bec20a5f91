// The VU JIT's program compiler: the pairs reachable from a start, cut into blocks with their
// stall, ready-cycle and flag tables, emitted as one x86-64 function per program and placed in
// the shared cache's arena.
//
// The function is entry(Vu&, VuRunState&, u64 limit). RBX holds the unit, R12 the run state,
// R13 the limit, RBP the data memory, R14 the unit's cycle and R15 the run's cycles; the frame
// keeps the staged lower result, the branch decided in the pair and the branch and end carried
// to the next pair. A block runs only when all its pairs fit below the limit; every way out
// stores pc first and leaves the pending branch and end in the run state. The unit's state lives
// in the unit; within a block the code also keeps the last ACC and VF result in XMM6 and XMM7 and
// the operand-clamp constants in XMM8 and XMM9, and steps R14 and R15 only where they are read.
#include <algorithm>
#include <cstring>

#include "host/vu/vu_jit_compiler.h"

namespace zo2zori {
namespace vu_jit {
namespace {

constexpr u32 kLowerNop = 0x8000033Cu;  // MOVE with no lanes

inline u32 WordAt(Vu::Span code, u32 address) {
  u32 w;
  std::memcpy(&w, code.bytes + address, 4);
  return w;
}

}  // namespace

struct Compiler::Spare {
  Asm a;
  std::vector<Pair> pairs;
  std::vector<i32> index_of, label_of;
  std::vector<u8> block_start;
  std::vector<Checks> checks;
};

Compiler::Spare& Compiler::ThisThreadsSpare() {
  thread_local Spare spare;
  return spare;
}

Compiler::Compiler(Vu::Span code, int unit1, u32 start, bool fast, ExecArena& arena)
    : l(VuJitAccess::Offsets()),
      vu1(unit1),
      code_mask(static_cast<u32>(code.size - 1)),
      data_mask(unit1 != 0 ? 0x3FF : 0xFF),
      code_(code),
      start_(start & static_cast<u32>(code.size - 1) & ~7u),
      fast_(fast),
      arena_(arena) {
  Spare& spare = ThisThreadsSpare();
  a = std::move(spare.a);
  a.Clear();
  pairs_ = std::move(spare.pairs);
  pairs_.clear();
  index_of_ = std::move(spare.index_of);
  label_of_ = std::move(spare.label_of);
  block_start_ = std::move(spare.block_start);
  checks_ = std::move(spare.checks);
}

Compiler::~Compiler() {
  Spare& spare = ThisThreadsSpare();
  spare.a = std::move(a);
  spare.pairs = std::move(pairs_);
  spare.index_of = std::move(index_of_);
  spare.label_of = std::move(label_of_);
  spare.block_start = std::move(block_start_);
  spare.checks = std::move(checks_);
}

i32 Compiler::LabelAt(u32 pc) const { return label_of_[(pc & code_mask) / 8]; }

void Compiler::CallRoutine(const void* routine) {
  a.Mov64(RDI, RBX);
  a.MovImm64(RAX, reinterpret_cast<u64>(routine));
  a.CallReg(RAX);
  Forget();
}

void Compiler::CallKeeping(const void* routine) {
  a.Mov64(RDI, RBX);
  EmitCallKeeping(a, reinterpret_cast<u64>(routine), Keep());
  clamp_constants = false;  // on the path that called
}

void Compiler::LoadVf(Xmm x, u32 reg) {
  if (static_cast<i32>(reg) == fwd_vf) {
    a.Movdqa(x, XMM7);
  } else {
    a.MovdquLoad(x, RBX, Vf(reg));
  }
}

void Compiler::LoadAcc(Xmm x) {
  if (fwd_acc) {
    a.Movdqa(x, XMM6);
  } else {
    a.MovdquLoad(x, RBX, Acc());
  }
}

void Compiler::LoadLane(Xmm x, u32 reg, u32 lane) {
  if (static_cast<i32>(reg) == fwd_vf) {
    a.Pshufd(x, XMM7, static_cast<u8>(lane * 0x55));
  } else {
    a.MovdFromMem(x, RBX, Vf(reg, lane));
    a.Pshufd(x, x, 0);
  }
}

void Compiler::Forward(Xmm x, u32 reg) {
  if (reg == 0) return;
  a.Movdqa(XMM7, x);
  fwd_vf = static_cast<i32>(reg);
}

void Compiler::ForwardAcc(Xmm x) {
  a.Movdqa(XMM6, x);
  fwd_acc = true;
}

void Compiler::FaultCheck(u32 pc) { EmitFaultCheck(a, l, ExitTo(pc)); }

void Compiler::RecordReady(u32 reg, u32 lanes) {
  if (reg == 0 || (lanes & 15) == 0) return;
  a.Lea64(RAX, R14, pending_pairs + static_cast<i32>(kVuResultLatency));
  for (u32 lane = 0; lane < 4; ++lane) {
    if ((lanes & (8u >> lane)) != 0) a.Store64(RBX, Ready(reg, lane), RAX);
  }
}

u32 Compiler::LowerLanes(const Pair& p) {
  u32 lanes = p.write_lanes;
  if (p.traits.write_register != 0 && p.traits.write_register == p.write_reg) lanes &= ~u32{p.traits.write_lanes};
  return lanes & 15;
}

i32 Compiler::ExitTo(u32 pc, bool stop) {
  const u64 key = static_cast<u64>(pc) << 1 | (stop ? 1 : 0);
  const auto it = stub_of_.find(key);
  if (it != stub_of_.end()) return it->second;
  const i32 label = a.NewLabel();
  stubs_.push_back({label, pc, stop});
  stub_of_.emplace(key, label);
  return label;
}

// ---- the front end ----

bool Compiler::Analyse() {
  reachable_ = ReachableFrom(code_, start_);
  if (reachable_.empty()) return false;
  const u64 pairs = code_.size / 8;
  pairs_.resize(reachable_.size());
  index_of_.assign(pairs, -1);
  block_start_.assign(pairs, 0);
  label_of_.assign(pairs, -1);
  for (size_t k = 0; k < reachable_.size(); ++k) {
    const u32 address = reachable_[k];
    Pair& p = pairs_[k];
    index_of_[address / 8] = static_cast<i32>(k);
    p.address = address;
    p.lower = WordAt(code_, address);
    p.upper = WordAt(code_, address + 4);
    const u64 words = p.lower | static_cast<u64>(p.upper) << 32;
    p.traits = VuTraitsOf(words);
    const VuPairTraits upper_alone = VuTraitsOf(kLowerNop | static_cast<u64>(p.upper) << 32);
    for (u32 r = 0; r < upper_alone.read_count; ++r) p.upper_reads |= 1u << (upper_alone.reads[r] / 4);
    DecodeUpper(p);
    if (!p.traits.i_bit) DecodeLower(p);
  }

  // Which flags the program can read (VU1 in fast mode only).
  if (vu1 != 0 && fast_) {
    bool status_read = false, mac_read = false, dynamic = false;
    for (const Pair& p : pairs_) {
      if (p.traits.i_bit) continue;
      if (p.fs_op) {
        status_read = true;
        break;
      }
      mac_read |= p.fm_op;
      dynamic |= p.dynamic;
    }
    // A jump through a register may reach code that reads either flag.
    no_status_reads_ = !status_read && !dynamic;
    no_flag_reads_ = !status_read && !mac_read && !dynamic;
  }

  // Block starts.
  block_start_[start_ / 8] = 1;
  for (const Pair& p : pairs_) {
    const u32 address = p.address;
    const u32 after_slot = (address + 16) & code_mask;
    if (p.traits.e_bit) block_start_[after_slot / 8] = 1;
    if (p.traits.i_bit || !p.branch) continue;
    if (p.static_target && index_of_[p.target / 8] >= 0) block_start_[p.target / 8] = 1;
    if (p.lo == LowerForm::kB || p.lo == LowerForm::kBal || p.dynamic) block_start_[after_slot / 8] = 1;
  }

  // Blocks: ascending runs of pairs, cut at block starts, gaps and after the delay slot of an
  // unconditional transfer or an end.
  for (const Pair& p : pairs_) {
    const u32 address = p.address;
    bool fresh = blocks_.empty() || block_start_[address / 8] != 0 ||
                 blocks_.back().pairs.back()->address + 8 != address;
    if (!fresh && blocks_.back().pairs.size() >= 2) {
      const Pair& two_back = *blocks_.back().pairs[blocks_.back().pairs.size() - 2];
      const bool unconditional = !two_back.traits.i_bit &&
                                 (two_back.lo == LowerForm::kB || two_back.lo == LowerForm::kBal || two_back.dynamic);
      fresh = unconditional || two_back.traits.e_bit;
    }
    if (fresh) {
      blocks_.push_back(Block{});
      blocks_.back().label = a.NewLabel();
      label_of_[address / 8] = blocks_.back().label;
    }
    blocks_.back().pairs.push_back(&p);
  }
  return true;
}

// ---- per-block tables ----

void Compiler::BlockTables(const Block& b) {
  const size_t n = b.pairs.size();
  edge_.assign(n, 0);
  dead_.assign(n, 0);
  checks_.assign(n, {});
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 || i + 1 == n) edge_[i] = 1;
    if (i > 0) {
      const Pair& prev = *b.pairs[i - 1];
      if (prev.traits.e_bit || (!prev.traits.i_bit && prev.branch)) edge_[i] = 1;
    }
  }
  // Stall checks: a lane read with a writer less than four pairs before it in the block, or
  // without a writer in the block within the first three pairs.
  i32 last_writer[128];
  std::fill(std::begin(last_writer), std::end(last_writer), -1);
  for (size_t k = 0; k < n; ++k) {
    const Pair& p = *b.pairs[k];
    for (u32 r = 0; r < p.traits.read_count; ++r) {
      const u16 lane = p.traits.reads[r];
      const i32 w = last_writer[lane];
      const bool near = w < 0 ? k < 3 : static_cast<i32>(k) - w < 4;
      Checks& list = checks_[k];
      if (near && !list.Has(lane)) list.lanes[list.count++] = lane;
    }
    const auto wrote = [&](u32 reg, u32 lanes) {
      if (reg == 0) return;
      for (u32 lane = 0; lane < 4; ++lane) {
        if ((lanes & (8u >> lane)) != 0) last_writer[reg * 4 + lane] = static_cast<i32>(k);
      }
    };
    wrote(p.traits.write_register, p.traits.write_lanes);
    if (p.write != LowerWrite::kNone) wrote(p.write_reg, p.write_lanes);
  }
  // Flags that a later flag operation of the block replaces before anything can read them.
  if (n >= 2) {
    const auto flag_op = [&](size_t i) { return b.pairs[i]->traits.upper_flags == 1; };
    for (size_t s = 1; s < n; ++s) {
      if (!flag_op(s)) continue;
      size_t j = s + 1;
      while (j < n && !flag_op(j)) ++j;
      if (j >= n || j + 3 >= n) continue;
      bool observed = false;
      for (size_t t = s - 1; t <= j + 1 && !observed; ++t) {
        const Pair& q = *b.pairs[t];
        observed = !q.traits.i_bit && q.branch;
      }
      for (size_t t = s + 1; t <= j + 3 && !observed; ++t) {
        const Pair& q = *b.pairs[t];
        observed = !q.traits.i_bit && (q.fs_op || q.fm_op);
      }
      if (!observed) dead_[s] = 1;
    }
  }
}

bool Compiler::ReadyNeeded(size_t i, u32 reg, u32 lanes) const {
  if (reg == 0 || (lanes & 15) == 0) return false;
  const size_t n = block_->pairs.size();
  for (size_t j = i; j <= std::min(i + 2, n - 1); ++j) {
    if (edge_[j]) return true;
  }
  for (u32 lane = 0; lane < 4; ++lane) {
    if ((lanes & (8u >> lane)) == 0) continue;
    const u16 key = static_cast<u16>(reg * 4 + lane);
    for (size_t j = i + 1; j < std::min(i + 4, n); ++j) {
      if (checks_[j].Has(key)) return true;
      const Pair& q = *block_->pairs[j];
      const bool upper_writes = q.traits.write_register == reg && (q.traits.write_lanes & (8u >> lane)) != 0;
      const bool lower_writes =
          q.write == LowerWrite::kAlways && q.write_reg == reg && (q.write_lanes & (8u >> lane)) != 0;
      if (upper_writes || lower_writes) break;
    }
  }
  return false;
}

// ---- timing ----

void Compiler::EmitStalls(const Pair& p, size_t i) {
  // The latest ready cycle of the lanes first, then one step of the clock: R14 is the chain
  // every pair waits on.
  // R14 + pending_pairs is the clock: compare with the cycles less the pairs not counted yet
  // (signed: every cycle is below 2^63).
  const auto wait_for_rax = [&] {
    if (pending_pairs != 0) a.Add64Imm(RAX, -pending_pairs);
    a.Cmp64(R14, RAX);
    a.Cmov64(kL, R14, RAX);
  };
  const Checks& checks = checks_[i];
  for (size_t c = 0; c < checks.count; ++c) {
    const u16 lane = checks.lanes[c];
    if (c == 0) {
      a.Load64(RAX, RBX, Ready(lane / 4, lane % 4));
      continue;
    }
    a.Load64(RCX, RBX, Ready(lane / 4, lane % 4));
    a.Cmp64(RAX, RCX);
    a.Cmov64(kB, RAX, RCX);
  }
  if (checks.count != 0) wait_for_rax();
  const auto busy = [&](u32 pending, u32 due) {
    const i32 idle = a.NewLabel();
    a.CmpMemImm8(RBX, static_cast<i32>(pending), 0);
    a.Jcc(kE, idle);
    a.Load64(RAX, RBX, static_cast<i32>(due));
    wait_for_rax();
    a.Bind(idle);
  };
  if (p.traits.q_wait) busy(l.q_pending, l.q_due);
  if (p.traits.p_wait) busy(l.p_pending, l.p_due);
  if (p.landing) {
    Sync();
    const i32 none = a.NewLabel();
    a.Cmp64Mem(R14, RBX, static_cast<i32>(l.next_landing));
    a.Jcc(kB, none);
    a.Mov64(RSI, R14);
    CallKeeping(reinterpret_cast<const void*>(&VuJitAccess::LandNowHelper));
    a.Bind(none);
  }
}

void Compiler::EmitRingPush(bool clip) {
  const i32 room = a.NewLabel(), done = a.NewLabel();
  a.Load32(RAX, RBX, static_cast<i32>(l.ring_count));
  a.Cmp32Imm(RAX, 8);
  a.Jcc(kB, room);
  a.Lea64(RSI, R14, pending_pairs);
  CallKeeping(reinterpret_cast<const void*>(&VuJitAccess::LandFlagsHelper));
  a.Load32(RAX, RBX, static_cast<i32>(l.ring_count));
  a.Cmp32Imm(RAX, 8);
  a.Jcc(kAe, done);  // still full: the update is dropped, as the interpreter drops a ninth
  a.Bind(room);
  a.Load32(RCX, RBX, static_cast<i32>(l.ring_head));
  a.Add32(RCX, RAX);
  a.And32Imm(RCX, 7);
  a.Imul32Imm(RCX, RCX, static_cast<i8>(l.entry_size));
  a.Add64(RCX, RBX);
  a.Add32Imm(RAX, 1);
  a.Store32(RBX, static_cast<i32>(l.ring_count), RAX);
  const i32 entry = static_cast<i32>(l.flag_ring);
  a.Lea64(RDX, R14, pending_pairs + static_cast<i32>(kVuResultLatency));
  a.Store64(RCX, entry + static_cast<i32>(l.due), RDX);
  if (clip) {
    a.StoreMemImm32(RCX, entry + static_cast<i32>(l.entry_mac), 0);
    a.StoreMemImm32(RCX, entry + static_cast<i32>(l.entry_status), 0);
    a.Load32(RDX, RBX, static_cast<i32>(l.clip_next));
    a.Store32(RCX, entry + static_cast<i32>(l.entry_clip), RDX);
  } else {
    a.Load32(RDX, RBX, static_cast<i32>(l.mac_next));
    a.Store32(RCX, entry + static_cast<i32>(l.entry_mac), RDX);
    a.Load32(RDX, RBX, static_cast<i32>(l.status_next));
    a.Store32(RCX, entry + static_cast<i32>(l.entry_status), RDX);
    a.StoreMemImm32(RCX, entry + static_cast<i32>(l.entry_clip), 0);
  }
  a.StoreMemImm8(RCX, entry + static_cast<i32>(l.has_mac), clip ? 0 : 1);
  a.StoreMemImm8(RCX, entry + static_cast<i32>(l.has_clip), clip ? 1 : 0);
  a.Bind(done);
}

// ---- layout and control flow ----

void Compiler::EmitPair(const Block& b, size_t i) {
  const Pair& p = *b.pairs[i];
  const Pair* prev = i > 0 ? b.pairs[i - 1] : nullptr;
  EmitStalls(p, i);
  if (p.branch) a.StoreMemImm32(RSP, kBranchNow, 0xFFFFFFFFu);
  // VI00 reads as zero whatever a state set from outside stored there: cleared before the block's
  // first pair reads it (no pair writes it).
  if (i == 0) a.StoreMemImm32(RBX, Vi(0), 0);

  // Whether the lower's VF result may go to its register at once: the upper neither reads nor
  // writes that register.
  bool direct = false;
  if (p.write == LowerWrite::kAlways || p.write == LowerWrite::kSkippable) {
    direct = p.traits.write_register != p.write_reg && (p.upper_reads & (1u << p.write_reg)) == 0;
  }
  const bool lower_ready = p.write != LowerWrite::kNone && ReadyNeeded(i, p.write_reg, LowerLanes(p));

  EmitLower(p, direct, lower_ready);

  // The program's first pair keeps its flags in fast mode too: entered as a delay slot, it runs
  // before a pending branch takes the run to code its analysis did not see.
  FlagPlan flags = FlagPlan::kNone;
  if (p.traits.upper_flags == 1 && p.address == start_ && i == 0) {
    flags = FlagPlan::kMacAndStatus;
  } else if (p.traits.upper_flags == 1 && !no_flag_reads_) {
    if (dead_[i]) {
      flags = no_status_reads_ ? FlagPlan::kNone : FlagPlan::kSticky;
    } else {
      flags = no_status_reads_ ? FlagPlan::kMac : FlagPlan::kMacAndStatus;
    }
  }
  EmitUpper(p, flags);
  if (p.traits.i_bit) a.StoreMemImm32(RBX, Vi(lifted::kVuI), p.lower);
  EmitCommit(p, direct, lower_ready);
  if (ReadyNeeded(i, p.traits.write_register, p.traits.write_lanes)) {
    RecordReady(p.traits.write_register, p.traits.write_lanes);
  }
  if (p.traits.upper_flags == 2) {
    EmitRingPush(true);
  } else if (flags == FlagPlan::kMac || flags == FlagPlan::kMacAndStatus) {
    EmitRingPush(false);
  }
  ++pending_pairs;

  const u32 next = (p.address + 8) & code_mask;
  if (prev == nullptr || prev->traits.e_bit) {
    Sync();
    a.CmpMemImm32(RSP, kEndPending, 0);
    a.Jcc(kNe, ExitTo(next, true));
  }
  if (p.traits.e_bit) a.StoreMemImm32(RSP, kEndPending, 1);
  if (prev == nullptr || (!prev->traits.i_bit && prev->branch)) {
    // This pair was a delay slot when a branch is pending: take it.
    Sync();
    const i32 none = a.NewLabel();
    a.CmpMemImm32(RSP, kBranchPending, -1);
    a.Jcc(kE, none);
    a.Load32(RCX, RSP, kBranchPending);
    if (p.branch) {
      a.Load32(RAX, RSP, kBranchNow);
      a.Store32(RSP, kBranchPending, RAX);
    } else {
      a.StoreMemImm32(RSP, kBranchPending, 0xFFFFFFFFu);
    }
    if (prev != nullptr && prev->static_target) {
      const i32 there = LabelAt(prev->target);
      a.Jmp(there >= 0 ? there : ExitTo(prev->target));
    } else {
      a.Store32(R12, static_cast<i32>(l.pc), RCX);
      a.Jmp(exit_);
    }
    a.Bind(none);
  }
  if (p.branch) {
    a.Load32(RAX, RSP, kBranchNow);
    a.Store32(RSP, kBranchPending, RAX);
  }
}

void Compiler::EmitBlock(const Block& b) {
  block_ = &b;
  BlockTables(b);
  std::fill(std::begin(known_finite), std::end(known_finite), false);
  for (u32 lane = 0; lane < 4; ++lane) known_finite[lane] = true;  // VF0
  a.Bind(b.label);
  Forget();  // entered from elsewhere
  a.Lea64(RAX, R15, static_cast<i32>(b.pairs.size()));
  a.Cmp64(RAX, R13);
  a.Jcc(kA, ExitTo(b.pairs.front()->address));
  pending_pairs = 0;
  for (size_t i = 0; i < b.pairs.size(); ++i) EmitPair(b, i);
  Sync();
  // Fall through to the block at the next address, or leave there.
  const u32 next = (b.pairs.back()->address + 8) & code_mask;
  const bool follows = &b + 1 < blocks_.data() + blocks_.size() && (&b + 1)->pairs.front()->address == next;
  if (!follows) {
    const i32 there = LabelAt(next);
    a.Jmp(there >= 0 ? there : ExitTo(next));
  }
}

void Compiler::EmitProgram() {
  exit_ = a.NewLabel();
  for (const Reg r : {RBX, RBP, R12, R13, R14, R15}) a.Push(r);
  a.Add64Imm(RSP, -kFrame);
  a.Mov64(RBX, RDI);
  a.Mov64(R12, RSI);
  a.Mov64(R13, RDX);
  a.Load64(RBP, RBX, static_cast<i32>(l.data));
  a.Load64(R14, RBX, static_cast<i32>(l.cycle));
  a.Load64(R15, R12, static_cast<i32>(l.cycles));
  a.Load32(RAX, R12, static_cast<i32>(l.branch_target));
  a.Store32(RSP, kBranchPending, RAX);
  a.Movzx8Load(RAX, R12, static_cast<i32>(l.end_pending));
  a.Store32(RSP, kEndPending, RAX);
  a.Jmp(LabelAt(start_));
  for (const Block& b : blocks_) EmitBlock(b);
  // The ways out: pc first, then the common exit.
  for (size_t s = 0; s < stubs_.size(); ++s) {
    const Stub stub = stubs_[s];
    a.Bind(stub.label);
    a.StoreMemImm32(R12, static_cast<i32>(l.pc), stub.pc);
    if (stub.stop) {
      a.StoreMemImm8(R12, static_cast<i32>(l.stop), 1);
      a.StoreMemImm32(RSP, kBranchPending, 0xFFFFFFFFu);  // an ended run has no branch left
    }
    a.Jmp(exit_);
  }
  a.Bind(exit_);
  a.Store64(RBX, static_cast<i32>(l.cycle), R14);
  a.Store64(R12, static_cast<i32>(l.cycles), R15);
  a.Load32(RAX, RSP, kBranchPending);
  a.Store32(R12, static_cast<i32>(l.branch_target), RAX);
  a.Load32(RAX, RSP, kEndPending);
  a.Store8(R12, static_cast<i32>(l.end_pending), RAX);
  a.Add64Imm(RSP, kFrame);
  for (const Reg r : {R15, R14, R13, R12, RBP, RBX}) a.Pop(r);
  a.Ret();
}

std::unique_ptr<JitProgram> Compiler::Compile() {
  if (!Analyse()) return nullptr;
  auto program = std::make_unique<JitProgram>();
  program->hash = JitKey(code_, vu1, start_, fast_, reachable_);
  program->segments = JitSignature(code_, reachable_);
  a.code.reserve(256 * reachable_.size() + 256);  // kept from the compiles before, mostly
  EmitProgram();
  const u8* entry = arena_.Install(a);
  if (entry == nullptr) return nullptr;
  program->entry = reinterpret_cast<JitProgram::Entry>(const_cast<u8*>(entry));
  return program;
}

}  // namespace vu_jit

std::unique_ptr<JitProgram> CompileProgram(Vu::Span code, int vu1, u32 start, bool fast, ExecArena& arena) {
  vu_jit::Compiler compiler(code, vu1, start, fast, arena);
  return compiler.Compile();
}

}  // namespace zo2zori
