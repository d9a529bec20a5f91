// Guest programs for tests of the scheduler, the kernel and interrupts, and scheduler runs of
// translated code: host lambdas standing in for translated functions (each at its own address),
// the parameter records they hand the kernel, kernel calls made as translated code makes them,
// whole runs of zo2zori::RunThreads from a test entry (in virtual time, with a frame limit) with
// how they ended as text, host RPC servers with reply delays, and the handler lists the guest
// registered. Part of the guest test kit (guest_kit.h).
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "host/iop/iop.h"
#include "host/kernel/threads.h"
#include "lifted/context.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

inline constexpr i64 kBudget = 1000000;      // budget mode, for programs without long loops
inline constexpr i64 kRealTime = INT64_MAX;  // real-time mode
// Where a test's own entry function stands, clear of the game's code (0x100008-0x2a6788).
inline constexpr u32 kTestEntry = 0x00F00000;

// A 32-bit value as a 64-bit register holds it (sign-extended).
inline u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// A kernel call as translated code makes it; v0 as a signed 32-bit value.
i32 Sys(lifted::Context& c, int number, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0);

// A kernel call made by host code outside any thread (a scheduler pass would make it the same).
i32 Sys(int number, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0);

// One arrival at a loop head whose budget has run out, so that the scheduler's hook runs.
void SpentLoopHead(lifted::Context& c, u32 head);

// "0x%08X".
std::string Hex32(u32 v);

// How a run ended, as text: "returned", "GuestExit <code>", "Unimplemented: <text>",
// "Abort 0x<address> reason <n>" or "MemoryFault 0x<address> read|write".
std::string Outcome(const std::function<void()>& run);

// How a scheduler run is made.
struct RunSettings {
  i64 budget = kBudget;
  bool virtual_time = true;  // guest time advanced by the scheduler, not the host's clock
  u64 frames = 0;            // stop at the end of this frame ("Unimplemented: frame limit ..."); 0: none
  u32 gp = 0x00445470;
  u32 sp = 0x01FFFFF0;
};

// A host RPC server for guest clients: RegisterRpcServer with the reply of every call due
// delay_ns of guest time after it (0: at once).
void ServeRpc(u32 id, RpcHandler handler, u64 delay_ns = 0);

// The interrupt and DMA handlers the guest has registered, in registration order.
std::vector<Handler> IntcHandlers();
std::vector<Handler> DmacHandlers();

// A guest program, the records it reads in guest RAM (from 0x00080000, 0x40 bytes each) and a
// log its functions write.
class Guest {
 public:
  // Functions stand from first_function on (0x00100000 for programs that have the guest address
  // space to themselves; pass kTestEntry + 0x100 or so beside the game's table).
  explicit Guest(u32 first_function = 0x00100000) : next_function_(first_function) {}

  // A function at the next free address (0x100 apart).
  u32 Function(StandIns::Behaviour body, const char* name = nullptr);
  // A handler that logs its name with a0 and a1 (and runs more when given).
  u32 Handler(const std::string& name, StandIns::Behaviour more = {});
  const RecordList<RecordedCall>& Calls(u32 address) const { return stand_ins_.Calls(address); }

  // A thread-parameter record (CreateThread's a0).
  u32 ThreadParams(u32 entry, i32 priority, u32 stack = 0x00180000, u32 stack_size = 0x4000,
                   u32 gp = 0x00300000);
  // The parameter record of a thread running body.
  u32 Worker(i32 priority, StandIns::Behaviour body) { return ThreadParams(Function(std::move(body)), priority); }
  // A semaphore-parameter record (CreateSema's a0).
  u32 SemaParams(i32 count, i32 max_count = 100);
  // The next free record.
  u32 Record();

  void Log(const std::string& entry);
  void Log(const std::string& label, i64 value) { Log(label + std::to_string(value)); }
  const std::string& Logged() const { return log_; }

  // Runs the program from main (sp 0x01FFFFF0, as the run starts the game; gp as given) until
  // the run ends; what the runtime writes to standard error meanwhile is kept.
  std::string Run(u32 main, i64 budget = kBudget, u32 gp = 0);
  // Runs the scheduler from entry (a guest address: a translated function of the registered
  // table, or one of Function's) as settings say; the outcome as Outcome gives it.
  std::string RunFrom(u32 entry, const RunSettings& settings = {});
  // Registers body at kTestEntry and runs from there.
  std::string RunEntry(StandIns::Behaviour body, const RunSettings& settings = {});
  const std::string& Errors() const { return errors_; }
  StandIns& Stands() { return stand_ins_; }

 private:
  StandIns stand_ins_;
  u32 next_function_;
  u32 next_record_ = 0x00080000;
  std::string log_;
  std::string errors_;
};

}  // namespace zo2zori::testing
