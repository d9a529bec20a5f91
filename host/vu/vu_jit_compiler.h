// Inside the VU JIT's program compiler: the decoded instruction pairs, the per-block tables and
// the compiler's state, shared by its front end and control flow (vu_jit_compile.cpp) and the
// translation of upper and lower words (vu_jit_ops.cpp). Nothing outside the compiler uses it.
//
// Compiled code keeps the interpreter's model exactly: the same stalls (from the interpreter's
// own view of each pair, VuTraitsOf), the same results, ready cycles, pending Q and P and flag
// ring entries, so that the interpreter can take over at any pair. Work that nothing can observe
// is left out: ready-cycle records no reader or block edge is near, stall checks whose writer is
// far, flag computations a later operation replaces unseen, and in VU1 fast mode the flags of
// programs that never read them.
#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/vu/vu_jit.h"
#include "host/vu/vu_jit_access.h"
#include "host/vu/vu_jit_asm.h"
#include "host/vu/vu_pipeline.h"
#include "zo2zori/vu.h"

namespace zo2zori::vu_jit {

// The compiled function's frame, from RSP (88 bytes below the six saved registers): bytes 0-31
// keep XMM6 and XMM7 across the rare calls of the landing checks.
inline constexpr i32 kStagedValue = 32;   // a lower VF result, written after the upper
inline constexpr i32 kStagedReg = 48;     // its register when it may be skipped, -1 for none
inline constexpr i32 kBranchNow = 52;     // the target a branch of this pair decided, -1: not taken
inline constexpr i32 kBranchPending = 56; // the target to take after this pair, -1: none
inline constexpr i32 kEndPending = 60;    // nonzero after an E bit
inline constexpr i32 kFrame = 0x58;

// What an upper word compiles to.
enum class UpperForm : u8 { kNothing, kArith, kOpmsub, kOpmula, kItof, kFtoi, kAbs, kClip };

struct UpperOp {
  UpperForm form = UpperForm::kNothing;
  u32 kind = 0;    // lifted::FmacKind of kArith
  u32 source = 0;  // lifted::FmacSource of kArith
  bool writes_acc = false;
  u32 fd = 0, fs = 0, ft = 0, dest = 0;
  u32 scale = 0;   // ITOF, FTOI
};

// What a lower word compiles to.
enum class LowerForm : u8 {
  kNothing,
  kIadd, kIsub, kIaddi, kIand, kIor, kIaddiu, kIsubiu,
  kMtir, kXtop, kXitop,
  kLq, kSq, kIlw, kIsw, kLqi, kSqi, kLqd, kSqd, kIlwr, kIswr,
  kMove, kMr32, kMfir, kMfp,
  kFceq, kFcset, kFcand, kFcor, kFseq, kFsset, kFsand, kFsor, kFmeq, kFmand, kFmor, kFcget,
  kDiv, kEfu, kXgkick, kCop2,
  kB, kBal, kJr, kJalr, kIbeq, kIbne, kIbltz, kIbgtz, kIblez, kIbgez,
};

// The VF register a lower word writes at the end of its pair.
enum class LowerWrite : u8 {
  kNone,
  kAlways,     // LQ, LQI, LQD, MFP
  kSkippable,  // MOVE, MR32, MFIR: not when the value stays the same
  kCop2,       // through LowerCop2Begin / LowerCop2End, when the register changed
};

// How the upper's flags are kept.
enum class FlagPlan : u8 { kNone, kSticky, kMac, kMacAndStatus };

struct Pair {
  u32 address = 0;
  u32 lower = 0, upper = 0;
  VuPairTraits traits;       // the interpreter's view of the pair
  u32 upper_reads = 0;       // VF registers the upper alone reads (bit per register)
  UpperOp up;
  LowerForm lo = LowerForm::kNothing;
  LowerWrite write = LowerWrite::kNone;
  u32 write_reg = 0, write_lanes = 0;  // of the lower's VF result (0: none)
  bool branch = false;                 // B, BAL, JR, JALR or a conditional branch (no I bit)
  bool dynamic = false;                // JR, JALR
  bool static_target = false;          // B, BAL and the conditional branches
  u32 target = 0;                      // their target (masked)
  bool fs_op = false, fm_op = false;   // FSEQ/FSSET/FSAND/FSOR; FMEQ/FMAND/FMOR
  bool landing = false;                // lands due Q, P and flags first
};

// One block: ascending contiguous pairs, entered only at its first.
struct Block {
  std::vector<const Pair*> pairs;
  i32 label = -1;
};

class Compiler {
 public:
  Compiler(Vu::Span code, int vu1, u32 start, bool fast, ExecArena& arena);
  ~Compiler();
  Compiler(const Compiler&) = delete;
  Compiler& operator=(const Compiler&) = delete;
  std::unique_ptr<JitProgram> Compile();

  // ---- shared by the translation of pairs (vu_jit_ops.cpp) ----
  Asm a;
  const VuJitAccess::Layout& l;
  int vu1;
  u32 code_mask, data_mask;

  // Per block, while it is emitted: VF lanes (register * 4 + lane) and ACC lanes (128-131)
  // known to hold finite values.
  bool known_finite[132] = {};

  // Values the code holds in registers besides the unit, so that an operation on the result of
  // the one before need not wait for its store: XMM6 = ACC, XMM7 = VF[fwd_vf]. Forgotten at
  // block starts and calls; kept across the rare calls of the landing checks.
  bool fwd_acc = false;
  i32 fwd_vf = -1;
  u32 Keep() const { return (fwd_acc ? 1u : 0u) | (fwd_vf >= 0 ? 2u : 0u); }
  // XMM8 = 0x7FFFFFFF and XMM9 = 0x7F7FFFFF in every lane, for the operand clamps, once loaded.
  bool clamp_constants = false;
  void Forget() {
    fwd_acc = false;
    fwd_vf = -1;
    clamp_constants = false;
  }
  // Pairs run since R14 and R15 were last brought up to date: the clocks are stepped once before
  // whatever reads them at run time (a call, an exit, a jump), not after every pair.
  i32 pending_pairs = 0;
  void Sync() {
    if (pending_pairs == 0) return;
    a.Add64Imm(R14, pending_pairs);
    a.Add64Imm(R15, pending_pairs);
    pending_pairs = 0;
  }
  // A lower result went to VF[reg].
  void Wrote(u32 reg) {
    if (static_cast<i32>(reg) == fwd_vf) fwd_vf = -1;
  }
  void LoadVf(Xmm x, u32 reg);
  void LoadAcc(Xmm x);
  // Lane lane of VF[reg] in all four lanes of x.
  void LoadLane(Xmm x, u32 reg, u32 lane);
  // The whole new value of VF[reg] (or ACC) is in x, as just stored.
  void Forward(Xmm x, u32 reg);
  void ForwardAcc(Xmm x);

  void DecodeUpper(Pair& p) const;
  void DecodeLower(Pair& p) const;
  // Emits the upper operation; flags as planned.
  void EmitUpper(const Pair& p, FlagPlan flags);
  // Emits the lower operation (step 3 of a pair); direct: its VF result may go to its register
  // at once (the upper neither reads nor writes it). ready: record the result's ready cycles.
  void EmitLower(const Pair& p, bool direct, bool ready);
  // Emits the end-of-pair commit of a staged lower result (step 6).
  void EmitCommit(const Pair& p, bool direct, bool ready);

  // Field positions as displacements.
  i32 Vf(u32 reg, u32 lane = 0) const { return static_cast<i32>(l.vf + 16 * reg + 4 * lane); }
  i32 Vi(u32 reg) const { return static_cast<i32>(l.vi + 4 * reg); }
  i32 Acc() const { return static_cast<i32>(l.acc); }
  i32 Ready(u32 reg, u32 lane) const { return static_cast<i32>(l.ready + 8 * (4 * reg + lane)); }
  // mov rax, routine; call rax, with RDI = the unit (and the other arguments already set);
  // whatever registers held is forgotten. CallKeeping keeps XMM6 and XMM7.
  void CallRoutine(const void* routine);
  void CallKeeping(const void* routine);
  // Jumps to the exit with pc = the pair's address when a routine kept an exception.
  void FaultCheck(u32 pc);
  // ready[reg][lane] = R14 + 4 for the lanes (dest order).
  void RecordReady(u32 reg, u32 lanes);
  // The lower's staged lanes after the upper's win in the same register.
  static u32 LowerLanes(const Pair& p);

 private:
  struct Stub {
    i32 label;
    u32 pc;
    bool stop;
  };

  bool Analyse();
  void EmitProgram();
  void EmitBlock(const Block& b);
  void EmitPair(const Block& b, size_t i);
  void EmitStalls(const Pair& p, size_t i);
  void EmitRingPush(bool clip);
  // A jump to the exit with pc (and the stop flag), code placed after the blocks.
  i32 ExitTo(u32 pc, bool stop = false);
  i32 LabelAt(u32 pc) const;

  // Per-block tables.
  void BlockTables(const Block& b);
  bool ReadyNeeded(size_t i, u32 reg, u32 lanes) const;

  Vu::Span code_;
  u32 start_;
  bool fast_;
  ExecArena& arena_;
  std::vector<u32> reachable_;
  std::vector<Pair> pairs_;           // the reachable pairs, ascending
  std::vector<i32> index_of_;         // by pair index (address / 8): into pairs_, -1 unreached
  std::vector<u8> block_start_;
  std::vector<Block> blocks_;
  std::vector<i32> label_of_;         // by pair index, -1: no block starts there
  bool no_status_reads_ = false, no_flag_reads_ = false;
  i32 exit_ = -1;
  std::vector<Stub> stubs_;
  std::unordered_map<u64, i32> stub_of_;  // (pc << 1 | stop) -> its stub

  // The block being emitted.
  const Block* block_ = nullptr;
  std::vector<u8> edge_;
  std::vector<u8> dead_;
  // Per pair: the lanes (register * 4 + lane) whose ready cycle is compared with the clock.
  struct Checks {
    u8 count = 0;
    u16 lanes[24];
    bool Has(u16 lane) const { return std::find(lanes, lanes + count, lane) != lanes + count; }
  };
  std::vector<Checks> checks_;

  // The buffers of the last compile on this thread, taken over by the next: a long program's
  // tables and code are written into memory already mapped instead of fresh pages.
  struct Spare;
  static Spare& ThisThreadsSpare();
};

}  // namespace zo2zori::vu_jit
