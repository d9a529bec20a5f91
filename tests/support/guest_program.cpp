#include "tests/support/guest_program.h"

#include <cstdio>

#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "tests/support/capture.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {

using lifted::Context;

// The number goes in v1 and the arguments in a0 to a3, so the caller's values there are
// overwritten. Only the low half of v0 is returned.
i32 Sys(Context& c, int number, u32 a0, u32 a1, u32 a2, u32 a3) {
  c.gpr[lifted::kA0] = S32(a0);
  c.gpr[lifted::kA1] = S32(a1);
  c.gpr[lifted::kA2] = S32(a2);
  c.gpr[lifted::kA3] = S32(a3);
  c.gpr[lifted::kV1] = S32(static_cast<u32>(number));
  lifted::Syscall(c);
  return static_cast<i32>(c.gpr[lifted::kV0]);
}

i32 Sys(int number, u32 a0, u32 a1, u32 a2, u32 a3) {
  Context c{};
  return Sys(c, number, a0, a1, a2, a3);
}

void SpentLoopHead(Context& c, u32 head) {
  lifted::StoreBudget(c, 0);
  lifted::LoopHead(c, head);
}

std::string Hex32(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

// Exceptions other than these four kinds pass through to the caller.
std::string Outcome(const std::function<void()>& run) {
  try {
    run();
  } catch (const GuestExit& e) {
    return "GuestExit " + std::to_string(e.code);
  } catch (const Unimplemented& e) {
    return "Unimplemented: " + e.text;
  } catch (const lifted::Abort& e) {
    return "Abort " + Hex32(e.address) + " reason " + std::to_string(e.reason);
  } catch (const MemoryFault& e) {
    return "MemoryFault " + Hex32(e.address) + (e.write ? " write" : " read");
  }
  return "returned";
}

u32 Guest::Function(StandIns::Behaviour body, const char* name) {
  const u32 address = next_function_;
  next_function_ += 0x100;
  stand_ins_.Add(address, std::move(body), name);
  return address;
}

u32 Guest::Handler(const std::string& name, StandIns::Behaviour more) {
  // Holds this, so the Guest must outlive any call of the handler. The entry is logged before more
  // runs, so whatever more logs comes after it.
  return Function([this, name, more](Context& c) {
    Log(name + "(" + std::to_string(static_cast<i32>(c.gpr[lifted::kA0])) + "," +
        std::to_string(static_cast<i32>(c.gpr[lifted::kA1])) + ")");
    if (more) more(c);
  });
}

u32 Guest::ThreadParams(u32 entry, i32 priority, u32 stack, u32 stack_size, u32 gp) {
  const u32 at = Record();
  PutWords(at, {0, entry, stack, stack_size, gp, static_cast<u32>(priority)});
  return at;
}

u32 Guest::SemaParams(i32 count, i32 max_count) {
  const u32 at = Record();
  // The record has the maximum before the starting count, the reverse of the parameters:
  // SemaParams(1, 5) writes 0, 5, 1.
  PutWords(at, {0, static_cast<u32>(max_count), static_cast<u32>(count)});
  return at;
}

u32 Guest::Record() {
  const u32 at = next_record_;
  next_record_ += 0x40;
  return at;
}

void Guest::Log(const std::string& entry) {
  if (!log_.empty()) log_ += ' ';
  log_ += entry;
}

void ServeRpc(u32 id, RpcHandler handler, u64 delay_ns) {
  RegisterRpcServer(id, [handler = std::move(handler), delay_ns](u32 procedure, const std::vector<u8>& request) {
    std::vector<u8> reply = handler(procedure, request);
    if (delay_ns != 0) DelayRpcReply(delay_ns);
    return reply;
  });
}

namespace {

// std::map iterates by key, so the handlers come out in ascending id.
std::vector<Handler> HandlerList(const std::map<u32, Handler>& handlers) {
  std::vector<Handler> out;
  for (const auto& [id, h] : handlers) out.push_back(h);
  return out;
}

// 0 means no limit. RunFrom puts it back to 0 after a run, which makes StopAtFrameLimit do nothing
// if it is called later.
u64 g_frame_limit = 0;

void StopAtFrameLimit(u64 frame) {
  if (g_frame_limit != 0 && frame >= g_frame_limit) {
    // Thrown to get out of the scheduler; for a limit of 3, Outcome turns it into "Unimplemented:
    // frame limit 3 reached".
    throw Unimplemented{"frame limit " + std::to_string(g_frame_limit) + " reached"};
  }
}

}  // namespace

std::vector<Handler> IntcHandlers() { return HandlerList(S().intc_handlers); }
std::vector<Handler> DmacHandlers() { return HandlerList(S().dmac_handlers); }

std::string Guest::RunFrom(u32 entry, const RunSettings& settings) {
  SetVirtualClock(settings.virtual_time);
  g_frame_limit = settings.frames;
  if (settings.frames != 0) ReplaceFrameSteps(nullptr, nullptr, StopAtFrameLimit);
  Context ctx{};
  // The vector unit's vf0 is the constant (0, 0, 0, 1), and the zeroed context lacks the 1.
  ctx.vf[0].f[3] = 1.0f;
  ctx.gpr[lifted::kSp] = S32(settings.sp);
  ctx.gpr[lifted::kGp] = S32(settings.gp);
  OutputCapture capture;
  const std::string outcome = Outcome([&] { RunThreads(ctx, entry, settings.budget); });
  // Outcome has already caught the expected exceptions, so the captured text is kept for runs that
  // ended badly too.
  errors_ = capture.Text();
  g_frame_limit = 0;
  return outcome;
}

std::string Guest::RunEntry(StandIns::Behaviour body, const RunSettings& settings) {
  stand_ins_.Add(kTestEntry, std::move(body), "test entry");
  return RunFrom(kTestEntry, settings);
}

std::string Guest::Run(u32 main, i64 budget, u32 gp) {
  Context ctx{};
  ctx.gpr[lifted::kSp] = S32(0x01FFFFF0);
  ctx.gpr[lifted::kGp] = S32(gp);
  OutputCapture capture;
  const std::string outcome = Outcome([&] { RunThreads(ctx, main, budget); });
  errors_ = capture.Text();
  return outcome;
}

}  // namespace zo2zori::testing
