// The IOP model: the machine state of the I/O processor as the interpreted IOP modules see it,
// the R3000 interpreter that runs them, and the scheduler that the EE side steps.
//
// Everything here runs on the EE host thread; nothing is locked.
//
// IOP memory view: an IOP address a lies in IOP RAM when (a & 0x1F800000) == 0; its byte is
// RAM[a & 0x1FFFFF] (the top three bits are ignored and the 2 MiB repeat four times below
// 0x800000). A halfword needs an offset other than 0x1FFFFF, a word an offset of at most
// 0x1FFFFC; there is no alignment check; values are little-endian. Any other access stops the
// run through Vm::ReadFault or Vm::WriteFault.
//
// IOP RAM as the model uses it: 0x00000-0x0FFFF is not handed out (the stack of routines run by
// Vm::Call starts at 0xFEF0); 0x10000-0x17FFFF is the heap; 0x180000-0x1FFFFF is not handed out.
#pragma once

#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/disc/disc.h"
#include "zo2zori/types.h"

namespace zo2zori::iop {

// What a thread that is not ready waits for.
enum class Wait : u32 {
  None = 0,        // not waiting (every ready thread)
  Semaphore = 1,   // on the semaphore wait_id
  EventFlag = 2,   // on the event flag wait_id
  Sleep = 3,       // until woken
  Delay = 4,       // until NowUs reaches wake_at
  Dormant = 5,     // not started, or ended
  Rpc = 6,         // serves an RPC queue, waiting for the next request
  MessageBox = 7,  // on the message box wait_id
};

// What a library handler tells the interpreter. Values other than these four are passed on by
// Execute unchanged.
enum class Outcome : u32 {
  Done = 0,     // complete; execution returns to the caller
  Blocked = 1,  // complete, but the thread waits (or ended); the waker sets its v0
  Yield = 2,    // complete; the thread gives up the rest of its slice
  Retry = 3,    // the thread waits and the same call runs again when it resumes
};

// The registers of one IOP thread, or of a routine run by Vm::Call.
struct Context {
  u32 gpr[32];  // MIPS numbering: 2-3 v0-v1, 4-7 a0-a3, 28 gp, 29 sp, 31 ra
  u32 hi;
  u32 lo;
  u32 pc;   // the next instruction
  u32 npc;  // the one after it (pc + 4, or a branch target)
};

struct Thread {
  u32 id = 0;
  Context ctx{{}, 0, 0, 0, 4};
  i32 priority = 0;       // lower is more urgent
  u64 ready_seq = 0;      // among equal priorities the lower stamp runs first
  bool ready = false;
  Wait wait = Wait::Dormant;
  u32 wait_id = 0;        // semaphore, event flag or message box id; the queue for Wait::Rpc
  u32 evf_bits = 0;
  u32 evf_mode = 0;
  u32 evf_result_addr = 0;
  i32 wakeup_count = 0;
  bool interrupts_off = false;  // keeps its slice running past the budget
  u64 blocked_at = 0;     // NowUs when it last blocked
  u64 wake_at = 0;        // NowUs at which a Wait::Delay ends
  u32 entry = 0;
  u32 stack = 0;
  u32 stack_size = 0;
  // The RPC request being served.
  u32 rpc_server = 0;     // the server's key
  u32 rpc_procedure = 0;
  u32 rpc_size = 0;
  u32 rpc_reply_address = 0;  // EE address of the reply
  u32 rpc_reply_size = 0;
  std::vector<u8> rpc_packet;  // the EE's call packet, echoed in the reply
  u32 rpc_queue = 0;      // IOP address of the RPC queue the thread serves
};

struct Semaphore {
  i32 count = 0;
  i32 max = 0;            // 0 or less: no limit
  u32 attr = 0;
  std::deque<u32> waiters;  // thread ids, in the order they began to wait
  // Diagnostics only.
  u32 taker = 0;
  u32 taker_address = 0;
  u32 giver = 0;
  u32 giver_address = 0;
  u64 taken_at = 0;
  u64 given_at = 0;
};

struct EventFlag {
  u32 bits = 0;
  u32 attr = 0;
};

struct MessageBox {
  u32 attr = 0;
  std::deque<u32> messages;                  // IOP addresses, oldest first
  std::deque<std::pair<u32, u32>> waiters;   // (thread id, receive address), oldest first
};

// Keyed by the handler's address.
struct Alarm {
  u64 due = 0;  // NowUs at which it fires
  u32 handler = 0;
  u32 argument = 0;
};

struct HardTimer {
  u32 source = 0;    // 1 system clock, 2 pixel clock, 4 horizontal lines, 8 system rate
  u32 prescale = 1;
  u32 compare = 0;
  u32 handler = 0;   // 0: none
  u32 argument = 0;
  bool running = false;
  u64 due = 0;       // NowUs of the next target
  u32 counter = 0;   // 0-5
  u32 size = 0;      // 16 or 32 bits
  u32 mode = 0;      // masked with 0xE3FF
  u32 status = 0;    // 0x800: the target was reached
  bool irq_raised = false;
  u64 counting_since = 0;
};

// One interrupt line, keyed by its number.
struct Interrupt {
  u32 handler = 0;
  u32 argument = 0;
  bool enabled = false;
  bool pending = false;
};

struct IoFile {
  Disc::File file{};
  u32 position = 0;
  i32 mode = 0;
};

// Keyed by server_data.
struct RpcServerEntry {
  u32 sid = 0;
  u32 server_data = 0;  // the module's server record; the key the EE binds and calls with
  u32 routine = 0;
  u32 buffer = 0;
  u32 callback_routine = 0;
  u32 callback_buffer = 0;
  u32 queue = 0;
};

struct RpcRequest {
  u32 server = 0;
  u32 procedure = 0;
  u32 size = 0;
  u32 reply_address = 0;
  u32 reply_size = 0;
  std::vector<u8> packet;
};

class Vm;

// The host implementation of one IOP export. Argument n is a0-a3 for n < 4, else the word at
// sp + 4n (Arg); the result goes into v0.
using LibraryHandler = std::function<Outcome(Vm&, Context&)>;

// Return addresses that no code lives at.
constexpr u32 kRpcReturn = 0x1FFFFFD0;     // an RPC server routine returned
constexpr u32 kThreadReturn = 0x1FFFFFE0;  // a thread returned from its entry routine
constexpr u32 kCallReturn = 0x1FFFFFF0;    // a routine run by Vm::Call returned

constexpr u32 kHeapStart = 0x10000;
constexpr u32 kHeapSize = 0x170000;
constexpr u32 kCallStack = 0xFEF0;
constexpr u64 kSlice = 4096;
constexpr u64 kWorkBudget = 20000000;  // module loading, RPC calls and EE commands
constexpr u32 kSyscallBase = 0x80000;  // syscall code of handler slot 0

class Vm {
 public:
  Vm();
  ~Vm();
  Vm(Vm&&) = default;
  Vm& operator=(Vm&&) = default;

  u8* ram = nullptr;  // IOP RAM (2 MiB); null until the guest memory exists
  std::map<u32, std::pair<std::string, u32>> stubs;  // bound import stub -> (library, index)
  std::vector<LibraryHandler> handlers;  // slot n is syscall code 0x80000 + n
  std::map<std::string, u32> libraries;  // library -> export table a module registered
  std::map<u32, Thread> threads;
  u32 current = 0;          // the running thread; 0 when none runs and under Vm::Call
  bool in_handler = false;  // set exactly while Vm::Call runs a routine
  bool reschedule = false;  // a thread became ready that should run before the current one
  u64 ready_counter = 0;
  u32 next_id = 1;          // threads, semaphores, event flags and message boxes; never reused
  std::map<u32, Semaphore> semaphores;
  std::map<u32, EventFlag> event_flags;
  std::map<u32, Alarm> alarms;
  std::map<u32, MessageBox> message_boxes;
  std::map<u32, HardTimer> hard_timers;
  std::map<u32, Interrupt> interrupts;
  std::map<i32, IoFile> files;
  std::vector<std::pair<u32, u32>> dma_callbacks;        // (routine, argument)
  std::map<u32, std::pair<u32, u32>> command_handlers;   // command id -> (routine, data)
  std::map<u32, RpcServerEntry> rpc_servers;
  std::map<u32, u32> queue_threads;                      // RPC queue -> serving thread
  std::map<u32, std::deque<RpcRequest>> rpc_requests;    // RPC queue -> pending calls
  u32 ee_command_buffer = 0;
  u32 command_buffer = 0;
  u64 instructions = 0;     // executed so far, by threads and routines alike
  bool trace = false;
  std::map<u32, std::pair<u64, u32>> calls;  // call target -> (count, last caller), while tracing
  u32 pc = 0;               // the instruction being executed, for fault texts
  std::map<u32, u32> free_blocks;  // heap: start -> size
  std::map<u32, u32> used_blocks;

  // The heap (first fit, 16-byte blocks). Allocate returns 0 when no free block is large
  // enough; its block is zero-filled. Free ignores an address that starts no block.
  u32 Allocate(u32 size);
  void Free(u32 address);
  u32 LargestFree() const;

  // The model clock in microseconds since its first use, from ClockNs.
  u64 NowUs() const;
  // The same clock in nanoseconds (the vertical-blank grid is finer than a microsecond).
  u64 NowNs() const;

  // A NUL-terminated string of at most limit characters; it ends early at the first address
  // outside IOP RAM. Never stops the run.
  std::string String(u32 address, u32 limit) const;
  // Names the running context in fault texts.
  std::string Where() const;
  [[noreturn]] void ReadFault(u32 address) const;
  [[noreturn]] void WriteFault(u32 address, u32 value) const;

  // The memory view.
  static bool ByteInRam(u32 a) { return (a & 0x1F800000u) == 0; }
  static bool HalfInRam(u32 a) { return ByteInRam(a) && (a & 0x1FFFFFu) != 0x1FFFFFu; }
  static bool WordInRam(u32 a) { return ByteInRam(a) && (a & 0x1FFFFFu) <= 0x1FFFFCu; }
  // A block of n bytes: its first address lies in IOP RAM and it does not run past the end of
  // IOP RAM (it never wraps into the next mirror). 64-bit arithmetic.
  static bool BlockInRam(u32 a, u64 n) { return ByteInRam(a) && (a & 0x1FFFFFu) + n <= 0x200000u; }
  // The first address of a block that BlockInRam refuses that lies outside IOP RAM.
  static u32 FirstOutside(u32 a) { return ByteInRam(a) ? a + (0x200000u - (a & 0x1FFFFFu)) : a; }
  u8* At(u32 a) const { return ram + (a & 0x1FFFFFu); }
  // The T at a in the RAM ram points to, and a T stored there, little-endian, unchecked: the
  // caller has seen that a lies in IOP RAM for sizeof(T) bytes.
  template <typename T>
  static T Load(const u8* ram, u32 a) {
    T v;
    std::memcpy(&v, ram + (a & 0x1FFFFFu), sizeof v);
    return v;
  }
  template <typename T>
  static void Store(u8* ram, u32 a, T v) {
    std::memcpy(ram + (a & 0x1FFFFFu), &v, sizeof v);
  }
  u8 Read8(u32 a) const {
    if (!ByteInRam(a)) ReadFault(a);
    return *At(a);
  }
  u16 Read16(u32 a) const {
    if (!HalfInRam(a)) ReadFault(a);
    return Load<u16>(ram, a);
  }
  u32 Read32(u32 a) const {
    if (!WordInRam(a)) ReadFault(a);
    return Load<u32>(ram, a);
  }
  void Write8(u32 a, u8 v) {
    if (!ByteInRam(a)) WriteFault(a, v);
    *At(a) = v;
  }
  void Write16(u32 a, u16 v) {
    if (!HalfInRam(a)) WriteFault(a, v);
    Store(ram, a, v);
  }
  // A 32-bit store by the word rule.
  void Write(u32 a, u32 v) {
    if (!WordInRam(a)) WriteFault(a, v);
    Store(ram, a, v);
  }

  // Makes a thread ready and asks for a reschedule when it should run before the current one
  // (or when a routine under Vm::Call readied it).
  void MakeReady(Thread& thread);
  // Makes the running thread wait; false when no thread runs or a routine runs under Vm::Call.
  // The context is not used.
  bool Block(Context& ctx, Wait wait, u32 id);

  // Runs the routine at address to its return, on the shared stack at 0xFEF0 with a0-a3 from
  // the first four arguments, and returns its v0. Stops the run when the routine blocks, does not
  // return within 20,000,000 instructions, or when a Vm::Call is already running.
  u32 Call(u32 address, std::initializer_list<u32> arguments);
};

// The one IOP model, built on first use; each call fills in ram while it is still null.
Vm& TheVm();

// Argument n (from 0) of the current call: a0-a3, then the words at sp + 16, sp + 20, ...
u32 Arg(Vm& vm, const Context& ctx, int n);

// The heap of TheVm(), for callers outside the IOP model.
u32 Allocate(u32 size);
void Free(u32 address);

// The IOP call trace (--iop-trace).
void SetTrace(bool on);

// Runs the instructions of one context until its budget is used (longer while the running
// thread has interrupts off, at most 1,000,000 more), it reaches a return address (finished set)
// or a handler ends its slice. Result: 0 budget used or 0x1FFFFFF0 reached; 1 0x1FFFFFD0 or
// 0x1FFFFFE0 reached, or Blocked or Retry; 2 Yield, or Done with reschedule set outside Vm::Call;
// any other outcome value passed on.
int Execute(Vm& vm, Context& ctx, u64 budget, bool* finished);

// Steps the model: the time-driven events (sound, SIF DMA completion routines, delays, alarms,
// hard timers, interrupts), then IOP threads in slices of 4,096 instructions, most urgent first,
// until the budget is used or nothing is left to run.
void Run(u64 budget);
// Whether a step of the model or a routine under Vm::Call is running: Run called then does not
// run (its work waits for the running step), and what needs a step to finish cannot be done.
bool Stepping();

// Hard timer time arithmetic: n counts of the timer's source in microseconds (at least 1,
// saturated at 2^62), and its compare period.
u64 HardTimerTicksUs(const HardTimer& timer, u64 ticks);
u64 HardTimerPeriodUs(const HardTimer& timer);
// The mode-driven hard timers and the interrupt delivery of one pass; true when a timer stepped
// here is still late.
bool TimerInterrupts(Vm& vm, u64 now);

// The IOP part of the run report: the most frequent calls while tracing, then one line per
// thread. Empty when there is nothing to report.
std::string Report();

// RPC servers and SIF commands of interpreted modules, as the SIF layer asks for them.
// RpcServer: the first server in key order with this sid.
bool RpcServer(u32 sid, u32* key, u32* buffer, u32* callback_buffer);
bool OwnsServer(u32 key);
bool HasCommandHandler(u32 command);
// Hands the thread the oldest request of its queue when it waits in its server loop.
void ServeNext(Vm& vm, Thread& thread);
// An RPC server routine returned to 0x1FFFFFD0: reply to the EE and queue the RPC end.
void CompleteRpc(Vm& vm, Thread& thread);
void RpcCall(u32 key, u32 procedure, u32 size, u32 reply_address, u32 reply_size,
             const std::vector<u8>& packet);
void Command(u32 command, const std::vector<u8>& packet);

// The run set: module file names (upper case) that run in the IOP model.
void RunModule(const std::string& name);
// The path upper-cased, reduced to what follows its last '\', '/' or ':' and cut at its first
// ';', looked up in the run set.
bool RunsModule(const std::string& path);
// Loads and starts an IRX module; false when the image is not a module it can load.
bool LoadModule(const std::string& name, const std::vector<u8>& image, const std::vector<u8>& arguments,
                int* result);

namespace testing {

// Instruction kinds counted by the interpreter while counting is on.
enum InstructionKind : u32 {
  kSll, kSrl, kSra, kSllv, kSrlv, kSrav, kJr, kJalr, kSyscall, kBreak, kMfhi, kMthi, kMflo, kMtlo,
  kMult, kMultu, kDiv, kDivu, kAdd, kAddu, kSub, kSubu, kAnd, kOr, kXor, kNor, kSlt, kSltu,
  kBltz, kBgez, kBltzal, kBgezal,
  kJ, kJal, kBeq, kBne, kBlez, kBgtz, kAddi, kAddiu, kSlti, kSltiu, kAndi, kOri, kXori, kLui,
  kMfc0, kMtc0, kRfe,
  kLb, kLh, kLwl, kLw, kLbu, kLhu, kLwr, kSb, kSh, kSwl, kSw, kSwr,
  kInstructionKinds
};
// Upper-case mnemonic of a kind.
const char* InstructionName(u32 kind);
// Counts every executed instruction by kind into counts (kInstructionKinds entries) until
// called again with null. Tests only.
void CountInstructions(u64* counts);

// The sound model's entry points that Run calls, replaced for tests; a null pointer restores
// the real one.
void ReplaceSound(bool (*interrupts)(Vm&, bool catch_up), void (*advance_native)(u64 now_us),
                  bool (*native)());
// Whether the last Run call ended on its budget while a thread was still ready.
bool Held();
// Start routines of loaded modules get one pass of `instructions` (0: as in a run, passes of
// kWorkBudget for up to 5 s); one that has not ended by then stops the load as in a run.
void LimitStartRoutine(u64 instructions);

}  // namespace testing

}  // namespace zo2zori::iop
