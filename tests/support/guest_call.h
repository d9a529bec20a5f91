// Calling one translated guest function the way its caller does, and checking that it kept the
// guest calling convention: part of the guest test kit (guest_kit.h).
//
//  - NewGuestContext: a fresh context for a call: gp = 0x445470, sp on a test stack in RAM with
//    guard canaries around it, canaries in the registers a callee must keep (s0-s7, fp and
//    f20-f31), ra a sentinel, the scratch registers (v0, v1, a0-a3, t0-t9 and f0-f19) a poison
//    that no guest value is mistaken for, VF0.w = 1.0, every other register zero, a large
//    budget.
//  - SetArg / SetStackArg / SetFloatArg / SetHigh: the arguments: a0-a3 then t0-t3, the 8-byte
//    stack slots from the caller's sp + 0 on, f12 onward, the high halves of the registers; Lo:
//    a register's 32-bit value.
//  - Call: the whole call in one: a fresh context, the arguments, CallGuest; the result and the
//    context as the call left it.
//  - CallGuest: the call, through zo2zori::Dispatch (so overrides and stand-ins are in force),
//    with ra the sentinel (CallGuestFrom: a chosen call site), then the convention checked:
//    s0-s7, fp, gp, sp, ra and f20-f31 as before, the stack guards intact, 32-bit results
//    sign-extended; every slip is a test failure naming the register.
//  - LoopHeads: a recording loop-head hook for calls made outside the scheduler, and the budget
//    sweep of the per-instruction form (BudgetSweep).
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/support/record_list.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

inline constexpr u32 kTestGp = 0x00445470;
// The test stack: frames grow down from kTestSp towards kTestStackLow; the 256 bytes from
// kTestSp up to kTestStackTop are the caller's frame (stack arguments). kStackGuard bytes of
// kStackCanary lie below kTestStackLow and above kTestStackTop.
inline constexpr u32 kTestStackLow = 0x01E00000;
inline constexpr u32 kTestStackTop = 0x01E40000;
inline constexpr u32 kTestSp = kTestStackTop - 0x100;
inline constexpr u32 kStackGuard = 0x100;
inline constexpr u8 kStackCanary = 0xA5;
// ra of a call made by CallGuest: the callee must come back with it.
inline constexpr u32 kReturnSentinel = 0x00F0FFF0;
inline constexpr i64 kTestBudget = i64{1} << 40;

// The value a preserved register holds on entry (low 64 bits), for the canary checks.
u64 Canary(unsigned gpr);
u32 FloatCanary(unsigned fpr);
// The value a scratch register holds on entry until an argument is set in it: for v0, v1, a0-a3,
// t0-t9 a sign-extended 32-bit word 0xDEADBExx (xx the register's number), an address outside
// guest memory; for f0-f19 the float pattern 0xC7DEADxx (about -114010.0, xx the register's
// number).
u64 ScratchPoison(unsigned gpr);
u32 FloatPoison(unsigned fpr);

// A fresh context as above; also lays the stack guards in guest memory.
lifted::Context NewGuestContext();

// Arguments. n = 0-7 names a0-a3, t0-t3; values are stored as given (use Arg32 for a 32-bit
// value, which the guest keeps sign-extended).
inline u64 Arg32(u32 value) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(value))); }
// The low word of a general register: the 32-bit value the guest keeps sign-extended in it (a
// pointer, a count, a word result).
inline u32 Lo(const lifted::Context& ctx, unsigned gpr) { return static_cast<u32>(ctx.gpr[gpr]); }
void SetArg(lifted::Context& ctx, int n, u64 value);
void SetArgs(lifted::Context& ctx, std::initializer_list<u64> values);
// The 8-byte stack slot n at the caller's sp + 8n (the ninth argument is slot 0).
void SetStackArg(lifted::Context& ctx, int n, u64 value);
// f12 + n, as a float or as its bit pattern.
void SetFloatArg(lifted::Context& ctx, int n, float value);
void SetFloatBits(lifted::Context& ctx, int n, u32 bits);
// Bits 64-127 of a general register.
void SetHigh(lifted::Context& ctx, unsigned gpr, u64 high);

// What the callee returns, for the sign-extension check.
enum class Returns {
  kNothing,     // no result check
  kWord,        // v0 is a 32-bit value: sign-extended
  kWordPair,    // v0 and v1 are 32-bit values
  kDoubleword,  // v0 holds 64 bits
  kFloat,       // f0
};

struct GuestResult {
  u64 v0 = 0;
  u64 v1 = 0;
  u32 f0 = 0;  // bit pattern

  i32 Word() const { return static_cast<i32>(v0); }
  float Float() const;
};

// Calls the guest function at address through zo2zori::Dispatch with ra = kReturnSentinel and
// checks the convention afterwards; each slip is an ADD_FAILURE. Exceptions pass through.
GuestResult CallGuest(lifted::Context& ctx, u32 address, Returns returns = Returns::kNothing);
// What Call gives: CallGuest's result and the context as the call left it.
struct CallResult : GuestResult {
  lifted::Context ctx{};
};

// The call on a fresh context (NewGuestContext): args in a0-a3, t0-t3 (SetArgs), floats in f12
// on (SetFloatArg), then CallGuest with its checks:
//   Call(kLength, {text}, Returns::kWord).v0
CallResult Call(u32 address, std::initializer_list<u64> args = {}, Returns returns = Returns::kNothing,
                std::initializer_list<float> floats = {});

// The same, handing back the slips instead of failing the test.
GuestResult CallGuestChecked(lifted::Context& ctx, u32 address, Returns returns, std::vector<std::string>* slips);
// The call as made from a chosen call site: ra = ra (the guest address after the call's delay
// slot), with the same checks (ra must come back as given).
GuestResult CallGuestFrom(lifted::Context& ctx, u32 address, u32 ra, Returns returns = Returns::kNothing);

// A recording lifted::loop_head_hook for code run outside the scheduler (at most one alive; the
// previous hook comes back when it ends). By default it starves the context's budget: it keeps
// it at 0, so every loop-head arrival reaches the hook and is recorded. After `limit` heads the
// next one throws lifted::Abort{head, kAbortBudget}, so an endless poll ends the test.
class LoopHeads {
 public:
  static constexpr size_t kDefaultLimit = 1000000;

  // Sets ctx's budget to 0 so that the first head is recorded.
  explicit LoopHeads(lifted::Context& ctx);
  ~LoopHeads();
  LoopHeads(const LoopHeads&) = delete;
  LoopHeads& operator=(const LoopHeads&) = delete;

  // Refills the budget to `budget` at each recorded head instead (then only every budget + 1st
  // arrival reaches the hook).
  LoopHeads& Refill(i64 budget);
  // Runs fn at the k-th recorded head (1 = the first), before the loop goes on.
  LoopHeads& At(size_t k, std::function<void(lifted::Context&)> fn);
  LoopHeads& Limit(size_t heads);

  const RecordList<u32>& Heads() const { return heads_; }
  size_t Count(u32 head) const;
  bool LimitReached() const { return limit_reached_; }

 private:
  static void Hook(lifted::Context& ctx, u32 head);

  void (*previous_)(lifted::Context&, u32);
  RecordList<u32> heads_;
  std::vector<std::pair<size_t, std::function<void(lifted::Context&)>>> at_;
  bool refill_ = false;
  i64 budget_ = 0;
  size_t limit_ = kDefaultLimit;
  bool limit_reached_ = false;
};

// The budget sweep of a function in the per-instruction form. run sets its fixture up from scratch,
// calls the function on the context it is given and describes everything the call left (results,
// memory, calls). It runs once with the budget to spare (the reference), once stopped at every unit
// (which gives the units' addresses in order), then once for each unit k, stopped at the k-th alone
// and resumed. Every run must leave the reference, the budget the first takes must be the number of
// units, and each single stop must come at the k-th address; with first < end every unit must also
// lie in [first, end) (a function whose callees charge nothing). The first failing k ends the
// sweep. Gives the units' addresses.
RecordList<u32> BudgetSweep(const std::function<std::string(lifted::Context&)>& run, u32 first = 0, u32 end = 0);

}  // namespace zo2zori::testing
