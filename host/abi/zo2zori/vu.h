// The two vector units: their state (memories, registers, the flag pipeline, the cycle clock, the
// XGKICK sinks and the run paths' bookkeeping), the run state that carries one run between the
// paths, and the registry of translated VU programs with its block runner. Translated VU
// programs (generated/vu) compile against this header; the runtime implements it in host/vu.
//
// Every path that runs VU code (translated blocks, the JIT, the interpreter) reads and writes the
// same members, and their results agree pair for pair and cycle for cycle. Generated code and the
// JIT reach these members by name and by byte position: the order is fixed and checked below.
//
// Translated block contract (every function of a VuCompiled table keeps it; the blocks of
// generated/vu compute with zo2zori/vu_block.h):
//  1. On entry micro and data point at the unit's memories, regs holds the registers, mac, status,
//     clip and p are the landed values, cycle is the clock, ready, the Q/P fields, next_landing
//     and the flag ring describe everything still in flight as a run path leaves it (no lane ready
//     and no ring entry due more than three cycles after cycle; mac_next, status_next and clip_next
//     those of the newest update), top and itop are the VIF's values, and fast is the flag the
//     block's form was chosen for.
//  2. Per pair a block adds one to the run state's cycles and one plus any stall to cycle; at each
//     exit it has stored 0 into VI0 and leaves ready, mac_next/status_next/clip_next and the Q/P
//     fields (the last DIV's q_next and q_due included) as the interpreter does, so that any path
//     may take over after it. Its own flag updates it may make visible at once at FCSET and at its
//     static exits (a tail call, a loop's back edge, a stop for the budget inside a block) where the
//     interpreter lands them at their due cycles: in the programs translated no reader sees the
//     difference, and ring_head moves past them as if they had gone through the ring. Where it
//     returns otherwise (the E bit's end, a first pair run as a delay slot) the updates still in
//     flight are appended to the ring with their due cycles. Once everything pending has landed,
//     a block's state is the interpreter's.
//  3. A block starts only when cycles plus its cost (the pairs of its longest path) stays within
//     the limit; otherwise it returns without any change.
//  4. It leaves pc, branch_target, end_pending, stop and enter_safe as they stand after its last
//     pair; a first pair that was the delay slot of an E bit ends the run there, one of a branch
//     leaves for the branch's target with enter_safe set where its row has Safe tables (a row
//     without them never sets it), its own target pending when the pair is itself a taken branch
//     and end_pending set when it carries the E bit. A jump whose target the translation does not
//     know sets pc and enter_safe and returns.
//  5. XGKICK calls Vu::Kick with the VI value, in program order.
//  6. The only runtime routines a block calls are Vu::Kick and the landing members LandFlags,
//     LandQp and LandNow (with the cycle of the pair that reads Q, P or a flag).
//  7. An entry copy (E0) is called only by tail calls from the blocks of its own program (or of a
//     program whose copies are the same code and call it in their stead) and relies on the state
//     they leave; it is in no table.
//  8. A Fast form (the fast_blocks and fast_safe_blocks tables, FastE0 copies; used while fast is
//     set) is its plain twin without the MAC and status work no instruction of its program reads:
//     where none does, it never writes mac_next or status_next, appends nothing to the ring (so
//     ring_head moves only as older entries land), and changes mac and status only by landing
//     entries that were in the ring when it began, at the twin's landing points (at FCSET only
//     those due at its issue). Everything else, the clip flags, costs, stalls and kicks included,
//     is the twin's. It calls only Fast forms.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lifted/context.h"
#include "zo2zori/types.h"

namespace zo2zori {

struct Vu;
struct VuRunState;
struct VuCompiled;
struct JitProgram;

// A callable the unit owns (the XGKICK sinks), held as three plain pointers so that Vu stays a
// standard-layout type: compiled VU code reaches its members at offsetof positions. Move-only;
// empty by default and after being set to nullptr.
template <class Signature>
class OwnedFunction;

template <class R, class... Args>
class OwnedFunction<R(Args...)> {
 public:
  OwnedFunction() = default;
  OwnedFunction(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, OwnedFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  OwnedFunction(F&& f)
      : object_(new std::decay_t<F>(std::forward<F>(f))),
        call_([](void* o, Args... args) -> R {
          return (*static_cast<std::decay_t<F>*>(o))(std::forward<Args>(args)...);
        }),
        drop_([](void* o) { delete static_cast<std::decay_t<F>*>(o); }) {}
  OwnedFunction(OwnedFunction&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)),
        call_(std::exchange(other.call_, nullptr)),
        drop_(std::exchange(other.drop_, nullptr)) {}
  OwnedFunction& operator=(OwnedFunction&& other) noexcept {
    OwnedFunction taken(std::move(other));
    std::swap(object_, taken.object_);
    std::swap(call_, taken.call_);
    std::swap(drop_, taken.drop_);
    return *this;
  }
  OwnedFunction(const OwnedFunction&) = delete;
  OwnedFunction& operator=(const OwnedFunction&) = delete;
  ~OwnedFunction() {
    if (drop_ != nullptr) drop_(object_);
  }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_ = nullptr;
  R (*call_)(void*, Args...) = nullptr;
  void (*drop_)(void*) = nullptr;
};

// A translated block: (the unit, the run state, the limit of the run state's cycles).
using VuBlock = void (*)(Vu&, VuRunState&, u64);

// One run's position, handed between the run paths.
struct VuRunState {
  u32 pc = 0;                         // byte address of the next instruction pair
  u32 branch_target = 0xFFFFFFFF;     // taken branch whose delay slot is the next pair; all ones: none
  u8 end_pending = 0;                 // an E bit issued: the next pair is the last (left 1 at the end)
  u64 cycles = 0;                     // instruction pairs run in this run (the budget counts these)
  u8 stop = 0;                        // the program ended (the E bit's delay slot ran)
  u8 enter_safe = 0;                  // pc was reached other than by a translated edge
  u8 leave_compiled = 0;              // the block runner gave the run back: no Safe form there
};

static_assert(offsetof(VuRunState, pc) == 0 && offsetof(VuRunState, branch_target) == 4 &&
              offsetof(VuRunState, end_pending) == 8 && offsetof(VuRunState, cycles) == 16 &&
              offsetof(VuRunState, stop) == 24 && offsetof(VuRunState, enter_safe) == 25 &&
              offsetof(VuRunState, leave_compiled) == 26 && sizeof(VuRunState) == 32);

// One registry row: one way into one translated program.
struct VuCompiled {
  u32 vu;                            // 0 VU0, 1 VU1
  u32 entry;                         // micro byte address the program is started at
  const u32* code;                   // signature: segment count, then per segment address, word count, words
  const u32* starts;                 // block start byte addresses, ascending
  const VuBlock* blocks;             // plain forms, in starts order
  u64 block_count;
  const VuBlock* fast_blocks;        // Fast forms (no MAC/status work), or null
  const u8* knows;                   // per block: relies on facts of the blocks before it; or null
  const VuBlock* safe_blocks;        // forms without that reliance (entries may be null), or null
  const VuBlock* fast_safe_blocks;   // Fast and Safe, or null
};

static_assert(offsetof(VuCompiled, vu) == 0 && offsetof(VuCompiled, entry) == 4 &&
              offsetof(VuCompiled, code) == 8 && offsetof(VuCompiled, starts) == 16 &&
              offsetof(VuCompiled, blocks) == 24 && offsetof(VuCompiled, block_count) == 32 &&
              offsetof(VuCompiled, fast_blocks) == 40 && offsetof(VuCompiled, knows) == 48 &&
              offsetof(VuCompiled, safe_blocks) == 56 && offsetof(VuCompiled, fast_safe_blocks) == 64 &&
              sizeof(VuCompiled) == 72);

// One flag update waiting to land.
struct FlagUpdate {
  u64 due;      // the cycle it lands at
  u32 mac;
  u32 status;
  u32 clip;
  u8 has_mac;   // carries MAC and status
  u8 has_clip;  // carries clip
};

static_assert(offsetof(FlagUpdate, due) == 0 && offsetof(FlagUpdate, mac) == 8 &&
              offsetof(FlagUpdate, status) == 12 && offsetof(FlagUpdate, clip) == 16 &&
              offsetof(FlagUpdate, has_mac) == 20 && offsetof(FlagUpdate, has_clip) == 21 &&
              sizeof(FlagUpdate) == 24);

struct Vu {
  // A view of VU memory.
  struct Span {
    u8* bytes;
    u64 size;
  };

  // Observer of data-memory accesses (the analysis tools): quadword address (masked) and lanes
  // (x 8, y 4, z 2, w 1). The unit does not own it.
  struct Accesses {
    virtual void Read(u32 quadword, u32 lanes) = 0;
    virtual void Write(u32 quadword, u32 lanes) = 0;

   protected:
    ~Accesses() = default;
  };

  // The block runner's per-pc choice, valid for one code generation and fast flag.
  struct CacheEntry {
    const VuCompiled* row;
    const VuBlock* plain;   // per-pair table of the chosen (plain or Fast) forms
    const VuBlock* safe;    // per-pair table of the Safe forms (the plain table without them)
    u64 generation;
    u8 fast;
    u8 safe_entry;
  };

  // The JIT's per-pc entry: the compiled program that starts at this pair, valid while the
  // code generation, the fast flag and the JIT cache's epoch are those it was filled at.
  struct JitSlot {
    const JitProgram* program;
    u64 generation;
    u8 fast;
    u32 epoch;
  };

  // The results of a pair's lower instruction that take effect only at the end of the pair.
  struct Pending {
    u32 vf;          // VF register to write; none below 1
    u32 lanes;       // its lanes (x 8, y 4, z 2, w 1)
    u32 value[4];
    u8 block;        // the control words changed: words is what the instruction left
    u32 words[32];
    u8 p;            // a P result: p_value, landing p_latency cycles after issue
    u32 p_value;
    u32 p_latency;
    u32 q_latency;   // a Q result (words[22]) lands this many cycles after issue; 0 none
  };

  // unit 1 builds VU1 (16 KiB memories), 0 builds VU0 (4 KiB); both on their own zeroed stores.
  explicit Vu(int unit);
  Vu(const Vu&) = delete;
  Vu& operator=(const Vu&) = delete;

  // Runs the microprogram from micro byte address start (masked to micro memory, aligned down to
  // a pair) until it ends or limit instruction pairs are spent, on the unit's registers and
  // memories; returns the instruction pairs executed. The whole run computes with flush-to-zero,
  // denormals-are-zero and rounding toward zero, whatever path runs it.
  u64 Run(u32 start, u64 limit);
  // The same without the per-program profile.
  u64 RunTimed(u32 start, u64 limit);
  // The emulated paths: translated blocks, then the JIT, then the interpreter, which hand the run
  // to one another at pair boundaries. Ends the run: cycle + 64 with everything landed, tpc, pairs.
  u64 RunEmulated(u32 start, u64 limit);

  // The interpreter: runs pairs from rs (pc, pending branch, end_pending, cycles) until the
  // program stops or rs.cycles reaches limit, handing over to translated blocks after taken
  // branches (unless an access observer is attached); leaves the position in rs. The caller sets
  // the floating-point mode.
  void Interpret(VuRunState& rs, u64 limit);
  // One lower instruction of the pair at pc: VI registers, data memory, flags and kicks change at
  // once; VF, control-word, Q and P results go to pending. target: a taken branch's target, else
  // all ones.
  void Lower(u32 pc, u32 word, Pending& pending, u32* target);

  // Runs translated blocks from rs.pc while they take the run (at most limit pairs in
  // rs.cycles); true when a program was entered.
  bool RunCompiled(VuRunState& rs, u64 limit);

  // --vu-snapshot: opens path for the snapshot file (truncating it); recording arms at the first
  // frame end at or after from_frame and writes count run records of VU1. False, with
  // "vu: cannot write <path>", when it cannot be opened.
  static bool Snapshots(const char* path, u64 from_frame, u32 count);
  // The frame hook, at the end of every delivered frame (EE thread).
  static void SnapshotFrame(u64 frame);
  // --vu-record: opens path for appending program record lines; false as above.
  static bool RecordPrograms(const char* path);
  // --vu-bench: replays the snapshot file passes times on a private VU1; the exit status.
  static int Bench(const char* path, int passes, bool fast);
  // The dependency analysis of a snapshot file (ZO2ZORI_VU_DEPS with --vu-bench); the exit status.
  static int Dependencies(const char* path);
  // The speculation analysis of a snapshot file (ZO2ZORI_VU_SPECULATION with --vu-bench); the exit status.
  static int Speculate(const char* path, const char* value);

  // XGKICK: hands the GIF packet at data quadword a (masked) to the sinks.
  void Kick(u32 a);

  // Lands the Q and P results and the flag updates due at cycle.
  void LandNow() {
    LandFlags(cycle);
    LandQp(cycle);
  }

  // Lands the flag updates of the ring due at cycle now.
  void LandFlags(u64 now) {
    while (ring_count != 0 && flag_ring[ring_head].due <= now) {
      const FlagUpdate& e = flag_ring[ring_head];
      if (e.has_mac) {
        mac = e.mac;
        status = (status & ~3u) | (e.status & 0xC3u);
      }
      if (e.has_clip) clip = e.clip;
      ring_head = (ring_head + 1) & 7;
      --ring_count;
    }
  }

  // Lands a pending Q or P due at cycle now, and sets next_landing afresh from what still waits.
  void LandQp(u64 now) {
    if (q_pending && q_due <= now) {
      regs.vi[lifted::kVuQ] = q_next;
      q_pending = 0;
    }
    if (p_pending && p_due <= now) {
      p = p_next;
      p_pending = 0;
    }
    next_landing = std::min(q_pending ? q_due : ~u64{0}, p_pending ? p_due : ~u64{0});
  }

  // The quadword a (masked) of data memory: x, y, z, w.
  u32* Quad(u32 a) { return reinterpret_cast<u32*>(data.bytes + 16 * static_cast<u64>(a & data_mask)); }

  // The runs started so far by pc, from start_counts.
  std::map<u32, u64> starts() const;

  Span micro;            // micro memory: 16 KiB (VU1) or 4 KiB (VU0); pairs of lower, upper word
  Span data;             // data memory, quadwords of x, y, z, w words
  lifted::Context regs;  // VF, the 32 control words and ACC live in its VU0 macro-mode area
  u32 mac = 0;           // live flags as programs read them
  u32 status = 0;
  u32 clip = 0;
  u32 p = 0;             // P (f32 bits)
  u32 top = 0;           // TOP and ITOP, set by the VIF before each start
  u32 itop = 0;
  u32 tpc = 0;           // masked pc at which the last emulated run stopped
  OwnedFunction<void(u64 low, u64 high)> qword_sink;            // XGKICK, one quadword at a time
  OwnedFunction<void(const u32* words, u32 count)> packet_sink;  // XGKICK, runs of words (preferred)
  u8 translated_on = 1;  // translated blocks and the JIT may run this unit
  u8 blocks_on = 1;
  u8 jit_on = 1;
  u8 fast = 0;           // run the Fast forms (VU1 only, set at start)
  Accesses* accesses = nullptr;
  std::vector<u8> own_micro;
  std::vector<u8> own_data;
  u32 data_mask;         // quadwords - 1: 1023 on VU1, 255 on VU0
  u64 pairs = 0;
  u64 kicks = 0;
  u64 aot_pairs = 0;
  u64 jit_pairs = 0;
  u64 jit_entries = 0;
  u64 entered = 0;         // translated programs entered
  u64 stale = 0;           // lookups whose programs at the pc no longer matched micro memory
  u64 bytes_compared = 0;  // code-signature work
  std::vector<u64> start_counts;  // per instruction pair: runs started there
  // 1 at construction; grows whenever micro memory may have changed. Caches of translated or
  // compiled code are valid only for the generation they were made at.
  u64 code_generation = 1;
  i32 native_index = -1;
  u64 native_generation = 0;
  std::unordered_map<const VuCompiled*, u64> verified;  // row -> generation its signature matched at
  std::vector<CacheEntry> block_cache;                   // per instruction pair
  std::vector<JitSlot> jit_slots;                        // per instruction pair
  const VuCompiled* last_row = nullptr;                  // the program the block runner entered last
  const VuBlock* last_plain = nullptr;
  const VuBlock* last_safe = nullptr;
  u64 last_generation = 0;
  u8 last_fast = 0;
  u32 flag_result[4] = {};  // lanes of the last upper result with no register destination
  u64 cycle = 0;            // the clock in cycles, stalls included
  u64 ready[32][4] = {};    // per VF register and lane: first cycle its new value may be read
  u32 q_next = 0;
  u32 p_next = 0;
  u64 q_due = 0;
  u64 p_due = 0;
  u8 q_pending = 0;
  u8 p_pending = 0;
  u64 next_landing = ~u64{0};  // the earlier due cycle of a pending Q or P
  u32 mac_next = 0;            // flags of the newest flag-setting operation, not yet landed
  u32 status_next = 0;
  u32 clip_next = 0;
  FlagUpdate flag_ring[8] = {};
  u32 ring_head = 0;   // oldest waiting entry
  u32 ring_count = 0;  // waiting entries
  // Set by a runtime routine of JIT-compiled code that caught an exception (kept in jit_error):
  // the compiled code leaves at once, and VuJitRun rethrows it.
  u8 jit_fault = 0;
  std::exception_ptr jit_error;
};

// Byte positions generated code and the JIT rely on.
static_assert(std::is_standard_layout_v<Vu> && std::is_standard_layout_v<VuRunState>);
static_assert(offsetof(Vu, micro) == 0 && offsetof(Vu, data) == 16 && offsetof(Vu, regs) == 32);
static_assert(offsetof(Vu, mac) == 32 + sizeof(lifted::Context) && offsetof(Vu, status) == offsetof(Vu, mac) + 4 &&
              offsetof(Vu, clip) == offsetof(Vu, mac) + 8 && offsetof(Vu, p) == offsetof(Vu, mac) + 12 &&
              offsetof(Vu, top) == offsetof(Vu, mac) + 16 && offsetof(Vu, itop) == offsetof(Vu, mac) + 20 &&
              offsetof(Vu, tpc) == offsetof(Vu, mac) + 24);
static_assert(offsetof(Vu, tpc) < offsetof(Vu, qword_sink) && offsetof(Vu, qword_sink) < offsetof(Vu, packet_sink) &&
              offsetof(Vu, packet_sink) < offsetof(Vu, translated_on) &&
              offsetof(Vu, blocks_on) == offsetof(Vu, translated_on) + 1 &&
              offsetof(Vu, jit_on) == offsetof(Vu, translated_on) + 2 &&
              offsetof(Vu, fast) == offsetof(Vu, translated_on) + 3 && offsetof(Vu, fast) < offsetof(Vu, accesses) &&
              offsetof(Vu, accesses) < offsetof(Vu, own_micro) && offsetof(Vu, own_micro) < offsetof(Vu, own_data) &&
              offsetof(Vu, own_data) < offsetof(Vu, data_mask) && offsetof(Vu, data_mask) < offsetof(Vu, pairs));
static_assert(offsetof(Vu, kicks) == offsetof(Vu, pairs) + 8 && offsetof(Vu, aot_pairs) == offsetof(Vu, pairs) + 16 &&
              offsetof(Vu, jit_pairs) == offsetof(Vu, pairs) + 24 &&
              offsetof(Vu, jit_entries) == offsetof(Vu, pairs) + 32 &&
              offsetof(Vu, entered) == offsetof(Vu, pairs) + 40 && offsetof(Vu, stale) == offsetof(Vu, pairs) + 48 &&
              offsetof(Vu, bytes_compared) == offsetof(Vu, pairs) + 56 &&
              offsetof(Vu, start_counts) == offsetof(Vu, pairs) + 64);
static_assert(offsetof(Vu, start_counts) < offsetof(Vu, code_generation) &&
              offsetof(Vu, native_index) == offsetof(Vu, code_generation) + 8 &&
              offsetof(Vu, native_generation) == offsetof(Vu, code_generation) + 16 &&
              offsetof(Vu, verified) == offsetof(Vu, code_generation) + 24 &&
              offsetof(Vu, verified) < offsetof(Vu, block_cache) &&
              offsetof(Vu, jit_slots) == offsetof(Vu, block_cache) + sizeof(std::vector<Vu::CacheEntry>) &&
              offsetof(Vu, last_row) == offsetof(Vu, jit_slots) + sizeof(std::vector<Vu::JitSlot>) &&
              offsetof(Vu, last_plain) == offsetof(Vu, last_row) + 8 &&
              offsetof(Vu, last_safe) == offsetof(Vu, last_row) + 16 &&
              offsetof(Vu, last_generation) == offsetof(Vu, last_row) + 24 &&
              offsetof(Vu, last_fast) == offsetof(Vu, last_row) + 32 &&
              offsetof(Vu, flag_result) == offsetof(Vu, last_row) + 36);
static_assert(offsetof(Vu, cycle) == offsetof(Vu, flag_result) + 20 && offsetof(Vu, ready) == offsetof(Vu, cycle) + 8 &&
              offsetof(Vu, q_next) == offsetof(Vu, ready) + 32 * 4 * 8 &&
              offsetof(Vu, p_next) == offsetof(Vu, q_next) + 4 && offsetof(Vu, q_due) == offsetof(Vu, q_next) + 8 &&
              offsetof(Vu, p_due) == offsetof(Vu, q_next) + 16 &&
              offsetof(Vu, q_pending) == offsetof(Vu, q_next) + 24 &&
              offsetof(Vu, p_pending) == offsetof(Vu, q_next) + 25 &&
              offsetof(Vu, next_landing) == offsetof(Vu, q_next) + 32 &&
              offsetof(Vu, mac_next) == offsetof(Vu, next_landing) + 8 &&
              offsetof(Vu, status_next) == offsetof(Vu, next_landing) + 12 &&
              offsetof(Vu, clip_next) == offsetof(Vu, next_landing) + 16 &&
              offsetof(Vu, flag_ring) == offsetof(Vu, next_landing) + 24 &&
              offsetof(Vu, ring_head) == offsetof(Vu, flag_ring) + 8 * sizeof(FlagUpdate) &&
              offsetof(Vu, ring_count) == offsetof(Vu, ring_head) + 4 &&
              offsetof(Vu, jit_fault) == offsetof(Vu, ring_count) + 4 &&
              offsetof(Vu, jit_fault) < offsetof(Vu, jit_error));

// The two units, built on first use; their memories are guest memory from then on
// (VU0 micro 0x11000000, data 0x11004000; VU1 micro 0x11008000, data 0x1100C000).
Vu& Vu0();
Vu& Vu1();

// Adds a row to the registry. Works from static initialisers, in any order, before main.
void RegisterVuProgram(const VuCompiled* row);

// Whether pc is one of row's block starts with its knows flag set.
bool KnowsAt(const VuCompiled* row, u32 pc);

}  // namespace zo2zori
