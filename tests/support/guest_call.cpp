/*
 * Runs a translated guest function on a prepared context and reports the calling-convention rules
 * it broke. NewGuestContext fills the registers and lays the stack guards, the Set functions put
 * arguments over the poison, and CallChecked takes a copy of the registers, dispatches and
 * compares. The public calls differ in the return address and in whether slips fail the test or go
 * back to the caller. LoopHeads takes over the global loop-head hook while it lives, and
 * BudgetSweep uses it to stop a function at one unit after another and compare what each run
 * leaves.
 */
#include "tests/support/guest_call.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>

#include "host/guest/dispatch.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {

namespace {

constexpr unsigned kPreserved[] = {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4,
                                   lifted::kS5, lifted::kS6, lifted::kS7, lifted::kFp};
constexpr const char* kGprNames[32] = {"zero", "at", "v0", "v1", "a0", "a1", "a2", "a3", "t0", "t1", "t2",
                                       "t3",   "t4", "t5", "t6", "t7", "s0", "s1", "s2", "s3", "s4", "s5",
                                       "s6",   "s7", "t8", "t9", "k0", "k1", "gp", "sp", "fp", "ra"};

std::string Hex64(u64 v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(v));
  return text;
}

// True when bits 32-63 repeat bit 31: 0xFFFFFFFF80000000 passes, 0x0000000080000000 does not.
bool SignExtended(u64 v) { return v == static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

void LayGuard(u32 address) {
  u8* p = GuestMemory().Translate(address, kStackGuard);
  std::memset(p, kStackCanary, kStackGuard);
}

// The first guard byte that was overwritten, as text; empty when the guard is whole.
std::string GuardDamage(u32 address, const char* which) {
  const u8* p = GuestMemory().Translate(address, kStackGuard);
  for (u32 i = 0; i < kStackGuard; ++i) {
    if (p[i] != kStackCanary) {
      return std::string("the stack guard ") + which + " was written at " + Hex(address + i);
    }
  }
  return {};
}

// The hook is a plain function pointer that carries no object, so the static Hook finds its
// recorder here.
LoopHeads* g_loop_heads = nullptr;

}  // namespace

// More than 32 bits wide on purpose of the check: s0 holds 0x5AFE00C0DE000010, and a callee that
// saved and reloaded only its low word would bring back 0xFFFFFFFFDE000010, which differs.
u64 Canary(unsigned gpr) { return 0x5AFE00C0DE000000ull | gpr; }
// 0x4B000000 is 2^23 as a float, where neighbouring patterns are 1.0 apart, so f20 holds exactly
// 8388628.0.
u32 FloatCanary(unsigned fpr) { return 0x4B000000u + fpr; }
u64 ScratchPoison(unsigned gpr) { return Arg32(0xDEADBE00u | gpr); }
u32 FloatPoison(unsigned fpr) { return 0xC7DEAD00u | fpr; }

float GuestResult::Float() const { return std::bit_cast<float>(f0); }

lifted::Context NewGuestContext() {
  lifted::Context ctx{};
  ctx.vf[0].f[3] = 1.0f;
  for (unsigned r = lifted::kV0; r <= lifted::kT7; ++r) ctx.gpr[r] = ScratchPoison(r);
  // t8 and t9 are numbered after s0-s7, so the run from v0 to t7 above does not reach them.
  for (const unsigned r : {unsigned{lifted::kT8}, unsigned{lifted::kT9}}) ctx.gpr[r] = ScratchPoison(r);
  for (unsigned f = 0; f < 20; ++f) ctx.fpr[f] = FloatPoison(f);
  ctx.gpr[lifted::kGp] = Arg32(kTestGp);
  ctx.gpr[lifted::kSp] = Arg32(kTestSp);
  ctx.gpr[lifted::kRa] = Arg32(kReturnSentinel);
  for (const unsigned r : kPreserved) {
    ctx.gpr[r] = Canary(r);
    // The upper half differs from the lower in every bit. CallChecked compares low halves only; a
    // test that cares about the upper ones compares gpr_hi itself.
    ctx.gpr_hi[r] = ~Canary(r);
  }
  for (unsigned f = 20; f < 32; ++f) ctx.fpr[f] = FloatCanary(f);
  ctx.budget = kTestBudget;
  // Each new context makes the guards whole again. A context used for a second call does not, so
  // damage from the first call is reported again, and a test that fills this RAM must do so before
  // it makes the context.
  LayGuard(kTestStackLow - kStackGuard);
  LayGuard(kTestStackTop);
  return ctx;
}

void SetArg(lifted::Context& ctx, int n, u64 value) {
  if (n < 0 || n > 7) {
    ADD_FAILURE() << "SetArg: argument " << n << " is not in a register (0-7: a0-a3, t0-t3)";
    return;
  }
  ctx.gpr[lifted::kA0 + n] = value;
}

void SetArgs(lifted::Context& ctx, std::initializer_list<u64> values) {
  int n = 0;
  for (const u64 v : values) SetArg(ctx, n++, v);
}

// sp must already be final, since the slot is worked out from it now: with the test sp 0x01E3FF00,
// slot 1 is at 0x01E3FF08. The caller's 256 bytes hold slots 0-31; slot 32 would land on the upper
// guard.
void SetStackArg(lifted::Context& ctx, int n, u64 value) {
  const u32 slot = static_cast<u32>(ctx.gpr[lifted::kSp]) + 8u * static_cast<u32>(n);
  GuestMemory().Write(slot, value, 8);
}

void SetFloatArg(lifted::Context& ctx, int n, float value) { SetFloatBits(ctx, n, std::bit_cast<u32>(value)); }

void SetFloatBits(lifted::Context& ctx, int n, u32 bits) {
  // n runs from 0 to 19. From n = 8 on the register is one of the preserved f20-f31, which still
  // works because CallChecked compares with the values at the call, not with the canaries.
  if (n < 0 || 12 + n > 31) {
    ADD_FAILURE() << "SetFloatArg: f" << 12 + n << " is no register";
    return;
  }
  ctx.fpr[12 + n] = bits;
}

void SetHigh(lifted::Context& ctx, unsigned gpr, u64 high) { ctx.gpr_hi[gpr & 31] = high; }

namespace {

// The values to compare with are copied just before the call, so a test may change preserved
// registers or use a context again. ra is written before the copy is taken. slips must not be
// null; new slips are added after what it already holds.
GuestResult CallChecked(lifted::Context& ctx, u32 address, u32 return_address, Returns returns,
                        std::vector<std::string>* slips) {
  ctx.gpr[lifted::kRa] = Arg32(return_address);
  u64 before[32];
  std::memcpy(before, ctx.gpr, sizeof before);
  u32 floats_before[32];
  std::memcpy(floats_before, ctx.fpr, sizeof floats_before);
  const u64 ra = ctx.gpr[lifted::kRa];

  // An exception from here leaves at once, and none of the checks below run.
  Dispatch(ctx, address);

  const std::string who = "after the call of " + Hex(address) + ": ";
  for (const unsigned r : kPreserved) {
    if (ctx.gpr[r] != before[r]) {
      slips->push_back(who + kGprNames[r] + " is " + Hex64(ctx.gpr[r]) + ", not " + Hex64(before[r]) +
                       " (callee-saved)");
    }
  }
  // Kept apart from the loop above because gp and sp hold real addresses, not canaries; sp must
  // come back exactly, whatever frame the callee made.
  for (const unsigned r : {unsigned{lifted::kGp}, unsigned{lifted::kSp}}) {
    if (ctx.gpr[r] != before[r])
      slips->push_back(who + kGprNames[r] + " is " + Hex64(ctx.gpr[r]) + ", not " + Hex64(before[r]));
  }
  if (ctx.gpr[lifted::kRa] != ra) {
    slips->push_back(who + "ra is " + Hex64(ctx.gpr[lifted::kRa]) + ", not the return address " + Hex64(ra));
  }
  for (unsigned f = 20; f < 32; ++f) {
    if (ctx.fpr[f] != floats_before[f]) {
      slips->push_back(who + "f" + std::to_string(f) + " is " + Hex(ctx.fpr[f]) + ", not " + Hex(floats_before[f]) +
                       " (callee-saved)");
    }
  }
  for (const std::string& damage : {GuardDamage(kTestStackLow - kStackGuard, "below the stack"),
                                    GuardDamage(kTestStackTop, "above the caller's frame")}) {
    if (!damage.empty()) slips->push_back(who + damage);
  }
  // The upper half counts even for a 32-bit result, because guest code may go on to compare or
  // branch on the whole register.
  if ((returns == Returns::kWord || returns == Returns::kWordPair) && !SignExtended(ctx.gpr[lifted::kV0])) {
    slips->push_back(who + "the 32-bit result v0 = " + Hex64(ctx.gpr[lifted::kV0]) + " is not sign-extended");
  }
  if (returns == Returns::kWordPair && !SignExtended(ctx.gpr[lifted::kV1])) {
    slips->push_back(who + "the 32-bit result v1 = " + Hex64(ctx.gpr[lifted::kV1]) + " is not sign-extended");
  }
  return GuestResult{ctx.gpr[lifted::kV0], ctx.gpr[lifted::kV1], ctx.fpr[0]};
}

GuestResult CallFailing(lifted::Context& ctx, u32 address, u32 return_address, Returns returns) {
  std::vector<std::string> slips;
  const GuestResult result = CallChecked(ctx, address, return_address, returns, &slips);
  for (const std::string& slip : slips) ADD_FAILURE() << slip;
  return result;
}

}  // namespace

GuestResult CallGuestChecked(lifted::Context& ctx, u32 address, Returns returns, std::vector<std::string>* slips) {
  return CallChecked(ctx, address, kReturnSentinel, returns, slips);
}

GuestResult CallGuest(lifted::Context& ctx, u32 address, Returns returns) {
  return CallFailing(ctx, address, kReturnSentinel, returns);
}

GuestResult CallGuestFrom(lifted::Context& ctx, u32 address, u32 ra, Returns returns) {
  return CallFailing(ctx, address, ra, returns);
}

CallResult Call(u32 address, std::initializer_list<u64> args, Returns returns, std::initializer_list<float> floats) {
  CallResult result;
  result.ctx = NewGuestContext();
  SetArgs(result.ctx, args);
  int n = 0;
  for (const float f : floats) SetFloatArg(result.ctx, n++, f);
  // The call works on result.ctx in place; assigning through the base sets just v0, v1 and f0 and
  // leaves that context as the call left it.
  static_cast<GuestResult&>(result) = CallGuest(result.ctx, address, returns);
  return result;
}

// ---- LoopHeads ----

LoopHeads::LoopHeads(lifted::Context& ctx) : previous_(lifted::loop_head_hook) {
  if (g_loop_heads != nullptr) ADD_FAILURE() << "a second LoopHeads while another is alive";
  g_loop_heads = this;
  lifted::loop_head_hook = Hook;
  lifted::StoreBudget(ctx, 0);
}

LoopHeads::~LoopHeads() {
  // Let go only if this object still holds the pointer, so that another recorder's claim is not
  // wiped.
  if (g_loop_heads == this) g_loop_heads = nullptr;
  lifted::loop_head_hook = previous_;
}

LoopHeads& LoopHeads::Refill(i64 budget) {
  refill_ = true;
  budget_ = budget;
  return *this;
}

LoopHeads& LoopHeads::At(size_t k, std::function<void(lifted::Context&)> fn) {
  at_.emplace_back(k, std::move(fn));
  return *this;
}

LoopHeads& LoopHeads::Limit(size_t heads) {
  limit_ = heads;
  return *this;
}

size_t LoopHeads::Count(u32 head) const {
  size_t n = 0;
  for (const u32 h : heads_) n += h == head;
  return n;
}

void LoopHeads::Hook(lifted::Context& ctx, u32 head) {
  LoopHeads* self = g_loop_heads;
  // Without a recorder nothing would refill the budget or count the heads, so the run ends here.
  if (self == nullptr) throw lifted::Abort{head, lifted::kAbortBudget};
  // Checked before recording: with Limit(3) three heads are recorded and the fourth throws
  // unrecorded.
  if (self->heads_.size() >= self->limit_) {
    self->limit_reached_ = true;
    throw lifted::Abort{head, lifted::kAbortBudget};
  }
  self->heads_.push_back(head);
  lifted::StorePreempt(ctx, 0);
  lifted::StoreBudget(ctx, self->refill_ ? self->budget_ : 0);
  // The head is already in the list, so its size is the 1-based number k. fn runs after the
  // preempt flag and budget are set, so what it stores in them stands. It must not call At, which
  // could move at_ while this loop walks it.
  for (auto& [k, fn] : self->at_) {
    if (k == self->heads_.size()) fn(ctx);
  }
}

RecordList<u32> BudgetSweep(const std::function<std::string(lifted::Context&)>& run, u32 first, u32 end) {
  const auto hex = [](u32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return std::string(text);
  };
  lifted::Context spare = NewGuestContext();
  const std::string reference = run(spare);
  RecordList<u32> units;
  {
    // The block ends this recorder before the later runs: the measured run needs the budget left
    // alone, and only one recorder may live at a time.
    lifted::Context every = NewGuestContext();
    LoopHeads heads(every);
    const std::string got = run(every);
    EXPECT_EQ(got, reference) << "stopped at every unit";
    units = heads.Heads();
  }
  // (Measured after the first two runs: a first run may take another path, filling caches and
  // free lists that the later runs find filled.)
  lifted::Context measured = NewGuestContext();
  EXPECT_EQ(run(measured), reference);
  // Holds only if run leaves the budget to the function: every unit takes one from the kTestBudget
  // the context began with.
  EXPECT_EQ(kTestBudget - lifted::LoadBudget(measured), static_cast<i64>(units.size()))
      << "the budget a run takes is its units";
  if (first < end) {
    for (const u32 at : units) {
      if (at < first || at >= end || at % 4 != 0) {
        ADD_FAILURE() << "a unit charged at " << hex(at) << ", outside the function " << hex(first) << "-" << hex(end);
        break;
      }
    }
  }
  // A function with n units is run n more times here, so fixtures should keep n small.
  for (size_t k = 1; k <= units.size(); ++k) {
    lifted::Context once = NewGuestContext();
    LoopHeads heads(once);
    heads.Refill(kTestBudget);
    // Must follow the constructor, which sets the budget to 0. For k = 3 it is 2: two units spend
    // it, the third reaches the hook, and the refill is large enough that no later one does.
    lifted::StoreBudget(once, static_cast<i64>(k - 1));
    const std::string got = run(once);
    // Both must hold: exactly one stop, at the address the every-unit run recorded as number k,
    // and the same final state after resuming.
    if (heads.Heads() != std::vector<u32>{units[k - 1]} || got != reference) {
      std::string stops;
      for (const u32 at : heads.Heads()) stops += " " + hex(at);
      ADD_FAILURE() << "stopped at unit " << k << " of " << units.size() << " (" << hex(units[k - 1])
                    << ") and resumed: stops" << stops << "\n  left:      " << got << "\n  reference: " << reference;
      break;
    }
  }
  return units;
}

}  // namespace zo2zori::testing
