// Guest programs for tests of the scheduler, the kernel and interrupts: host lambdas standing in
// for translated functions (each at its own address), the parameter records they hand the kernel,
// kernel calls made as translated code makes them, and whole runs of zo2zori::RunThreads with how
// they ended as text.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

inline constexpr i64 kBudget = 1000000;      // budget mode, for programs without long loops
inline constexpr i64 kRealTime = INT64_MAX;  // real-time mode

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

// A guest program, the records it reads in guest RAM (from 0x00080000, 0x40 bytes each) and a
// log its functions write.
class Guest {
 public:
  // A function at the next free address (from 0x00100000, 0x100 apart).
  u32 Function(StandIns::Behaviour body, const char* name = nullptr);
  // A handler that logs its name with a0 and a1 (and runs more when given).
  u32 Handler(const std::string& name, StandIns::Behaviour more = {});
  const std::vector<RecordedCall>& Calls(u32 address) const { return stand_ins_.Calls(address); }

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
  const std::string& Errors() const { return errors_; }

 private:
  StandIns stand_ins_;
  u32 next_function_ = 0x00100000;
  u32 next_record_ = 0x00080000;
  std::string log_;
  std::string errors_;
};

}  // namespace zo2zori::testing
