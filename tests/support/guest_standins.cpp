#include "tests/support/guest_standins.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "game/guest_calls.h"
#include "host/kernel/pacing.h"
#include "host/window/dbc.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {

namespace {

GuestStandIns* g_live = nullptr;

constexpr u32 kMatrixCopy = 0x0028A7F8;
constexpr u32 kMachine0 = 0x002BB8F0;
constexpr u32 kMachineStride = 14560;

const std::vector<MissionCall> kMissionCalls = {
    {0x0010A8B8, 0x00108458},    // buffer swap
    {kMatrixCopy, kUnstatedRa},  // view × projection into 0x2b5d80
    {0x001102F8, 0x00108480},    // GS preset
    {0x0012CA78, 0x00108494},    // terrain build
    {0x0010E1B0, 0x001084A8},    // VIF1 kick of the terrain chain
    {0x00277438, 0x001084DC},    // pad poll
    {0x00101F10, 0x001084E8},    // pad edge
    {0x00138AB8, 0x00108740},    // the first player's input
    {0x00108C88, 0x0010883C},    // pause check
    {0x00196F38, 0x00108ACC},    // sound tick
    {0x00197748, 0x00108AD4},    // music poll
    {0x0012B5D0, 0x00108ADC},    // dynamic objects
    {0x0012B600, 0x00108B04},    // scene render
    {0x00115078, 0x00108B6C},    // HUD render
    {0x00199AF8, 0x00108BA8},    // message render
};

u16 Buttons(const u8* pad) { return static_cast<u16>(~(pad[0] | pad[1] << 8)); }

}  // namespace

bool SameContext(const lifted::Context& a, const lifted::Context& b) {
  // Two stretches of fields: gpr up to fcc, and budget up to preempt.
  constexpr size_t kFirstEnd = offsetof(lifted::Context, fcc) + sizeof(i32);
  constexpr size_t kSecond = offsetof(lifted::Context, budget);
  constexpr size_t kSecondEnd = offsetof(lifted::Context, preempt) + sizeof(i32);
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  return std::memcmp(pa, pb, kFirstEnd) == 0 && std::memcmp(pa + kSecond, pb + kSecond, kSecondEnd - kSecond) == 0;
}

void NextFrame() {
  g_frame_count.store(g_frame_count.load() + 1);
  DbcFrame();
}

// ---- the rows ----

template <int N>
void GuestStandIns::Row(lifted::Context& ctx) {
  Hit(N, ctx);
}

struct StandInRows {
  template <size_t... I>
  static std::array<HostFunction, sizeof...(I)> Make(std::index_sequence<I...>) {
    return {&GuestStandIns::Row<static_cast<int>(I)>...};
  }
};

GuestStandIns::GuestStandIns() {
  if (g_live != nullptr) ADD_FAILURE() << "a second GuestStandIns while another is alive";
  g_live = this;
  slots_.reserve(kCapacity);
}

GuestStandIns::~GuestStandIns() {
  if (g_live == this) g_live = nullptr;
}

GuestStandIns& GuestStandIns::Add(GuestTable& table, u32 address, Action action) {
  static const std::array<HostFunction, kCapacity> rows = StandInRows::Make(std::make_index_sequence<kCapacity>());
  for (Slot& slot : slots_) {
    if (slot.address == address) {
      slot.action = std::move(action);
      return *this;
    }
  }
  if (slots_.size() >= static_cast<size_t>(kCapacity)) {
    ADD_FAILURE() << "GuestStandIns: more than " << kCapacity << " stand-ins";
    return *this;
  }
  table.Add(address, rows[slots_.size()]);
  slots_.push_back(Slot{address, std::move(action), {}});
  return *this;
}

GuestStandIns& GuestStandIns::AddAll(GuestTable& table) {
  for (const auto& [address, forwarder] : kv2::guest::Routines()) Add(table, address);
  Add(table, kMatrixCopy);
  return *this;
}

void GuestStandIns::Act(u32 address, Action action) {
  for (Slot& slot : slots_) {
    if (slot.address == address) {
      slot.action = std::move(action);
      return;
    }
  }
  ADD_FAILURE() << "GuestStandIns::Act: no stand-in at " << std::hex << address;
}

void GuestStandIns::Project(std::vector<std::pair<i32, i32>> positions) {
  projections_ = std::move(positions);
  next_projection_ = 0;
}

const std::vector<GuestStandIns::Call>& GuestStandIns::Calls(u32 address) const {
  static const std::vector<Call> none;
  for (const Slot& slot : slots_) {
    if (slot.address == address) return slot.calls;
  }
  return none;
}

void GuestStandIns::Forget() {
  for (Slot& slot : slots_) slot.calls.clear();
  order_.clear();
}

void GuestStandIns::Hit(int n, lifted::Context& ctx) {
  GuestStandIns* self = g_live;
  if (self == nullptr || n >= static_cast<int>(self->slots_.size())) {
    ADD_FAILURE() << "a stand-in row was called with no GuestStandIns alive";
    return;
  }
  const u32 address = self->slots_[n].address;
  self->order_.push_back(address);
  const size_t index = self->slots_[n].calls.size();
  self->slots_[n].calls.push_back(Call{address, ctx, {}, FrameNumber(), {}});
  self->Stated(address, ctx, n, index);
  // The action is copied: it may replace itself.
  const Action action = self->slots_[n].action;
  if (action) action(ctx);
  self->slots_[n].calls[index].exit = ctx;
}

// The quadwords at address as the device model takes them when a send starts (as far as they lie
// in guest memory).
std::vector<u32> GuestStandIns::Take(u32 address, u32 quadwords) {
  std::vector<u32> words;
  for (u32 i = 0; i < 4 * quadwords && GuestMemory().Translate(address + 4 * i, 4) != nullptr; ++i)
    words.push_back(static_cast<u32>(GuestMemory().Read(address + 4 * i, 4)));
  return words;
}

// What the routine's interface states for the layer.
void GuestStandIns::Stated(u32 address, lifted::Context& ctx, int slot, size_t index) {
  Memory& memory = GuestMemory();
  const u32 a0 = static_cast<u32>(ctx.gpr[lifted::kA0]);
  const u32 a1 = static_cast<u32>(ctx.gpr[lifted::kA1]);
  switch (address) {
    case 0x0026B320:
      memory.Write(0x1000A030, a0 & 0x0FFFFFFF, 4);
      memory.Write(0x1000A000, 0x105, 4);
      break;
    case 0x00138AB8:
      if (a0 <= 1) {
        const u64 saved_a0 = ctx.gpr[lifted::kA0];
        const u64 saved_ra = ctx.gpr[lifted::kRa];
        ctx.gpr[lifted::kA0] = kMachine0 + kMachineStride * a0;
        ctx.gpr[lifted::kRa] = kUnstatedRa;
        Dispatch(ctx, 0x0013E9D0);
        ctx.gpr[lifted::kA0] = saved_a0;
        ctx.gpr[lifted::kRa] = saved_ra;
      }
      break;
    case 0x0010A8B8: {
      const u64 saved_ra = ctx.gpr[lifted::kRa];
      ctx.gpr[lifted::kRa] = kUnstatedRa;
      Dispatch(ctx, 0x00281BA0);
      ctx.gpr[lifted::kRa] = saved_ra;
      break;
    }
    case 0x00281BA0:
      NextFrame();
      break;
    case 0x00277438:
      for (u32 port = 0; port < 2; ++port) {
        u8 pad[18];
        PadData(port, pad);
        previous_[port] = polled_[port];
        polled_[port] = Buttons(pad);
      }
      break;
    case kMatrixCopy:
      for (u32 i = 0; i < 64; i += 4) memory.Write(a0 + i, memory.Read(a1 + i, 4), 4);
      break;
    case 0x0028EA78:
      for (const u32 channel : {0x1000B000u, 0x1000B400u}) {
        memory.Write(channel + 0x20, 0, 4);
        memory.Write(channel, memory.Read(channel, 4) & ~0x100ull, 4);
      }
      break;
    case 0x0028EAC8:
      memory.Write(a0 + 64, a1, 4);
      ctx.gpr[lifted::kV0] = ctx.gpr[lifted::kA0];
      break;
    case 0x0028ED08:
      ctx.gpr[lifted::kV0] = 1;
      break;
    case 0x0028EE60: {
      const u32 state = static_cast<u32>(memory.Read(a0 + 64, 4));
      ctx.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(memory.Read(state, 4))));
      break;
    }
    case 0x0028EE70: {
      const u32 state = static_cast<u32>(memory.Read(a0 + 64, 4));
      ctx.gpr[lifted::kV0] = memory.Read(state + 4, 4) == 0 ? 1 : 0;
      break;
    }
    case 0x0028AD48:
    case 0x001B3D90: {
      const auto f = [&ctx](int n) { return std::bit_cast<float>(ctx.fpr[12 + n]); };
      memory.Write(a0, std::bit_cast<u32>(f(0) * f(1)), 4);
      memory.Write(a0 + 0x14, std::bit_cast<u32>(f(0) * f(2)), 4);
      if (address == 0x001B3D90) {
        memory.Write(a0 + 0x20, ctx.fpr[15], 4);
        memory.Write(a0 + 0x24, ctx.fpr[16], 4);
      }
      break;
    }
    case 0x001AB6E0: {
      const float fov = std::bit_cast<float>(static_cast<u32>(memory.Read(a0 + 8, 4)));
      memory.Write(0x002B5880, std::bit_cast<u32>(fov), 4);
      memory.Write(0x002B5894, std::bit_cast<u32>(fov * 0.5f), 4);
      break;
    }
    case 0x00123CC8:
      if (a1 == 0) break;
      if (next_projection_ >= projections_.size()) {
        ADD_FAILURE() << "the projection stand-in was called with no screen position scripted";
        break;
      }
      memory.Write(a1, static_cast<u32>(projections_[next_projection_].first), 4);
      memory.Write(a1 + 4, static_cast<u32>(projections_[next_projection_].second), 4);
      ++next_projection_;
      break;
    case 0x0010A980:
      slots_[slot].calls[index].packet = Take((a0 & 0x3FFF) | 0x70000000, a1);
      break;
    case 0x00232688: {
      const u32 buffer = static_cast<u32>(memory.Read(0x004415FC, 4));
      slots_[slot].calls[index].packet = Take(static_cast<u32>(memory.Read(0x00440DB0 + 4 * buffer, 4)), a0);
      memory.Write(0x004415FC, buffer ^ 1, 4);
      break;
    }
    default:
      break;
  }
}

// ---- the mission frame loop ----

const std::vector<MissionCall>& MissionFrameCalls() { return kMissionCalls; }

void RunMissionFrames(lifted::Context& ctx, int frames) {
  GuestStandIns* kit = g_live;
  if (kit == nullptr) {
    ADD_FAILURE() << "RunMissionFrames needs a GuestStandIns";
    return;
  }
  Memory& memory = GuestMemory();
  const u32 gp = static_cast<u32>(ctx.gpr[lifted::kGp]);
  const u32 frame_sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 0x40;
  for (int f = 0; f < frames; ++f) {
    for (const MissionCall& call : kMissionCalls) {
      lifted::Context c = ctx;
      c.gpr[lifted::kSp] = static_cast<u64>(static_cast<i64>(static_cast<i32>(frame_sp)));
      c.gpr[lifted::kRa] = call.ra;
      switch (call.address) {
        case 0x0010E1B0: {
          const u32 chain = static_cast<u32>(memory.Read(gp - 19844, 4));
          if (chain == 0) continue;
          c.gpr[lifted::kA0] = chain;
          break;
        }
        case kMatrixCopy:
          c.gpr[lifted::kA0] = 0x002B5D80;
          c.gpr[lifted::kA1] = 0x002B5C00;
          break;
        case 0x00138AB8:
          c.gpr[lifted::kA0] = 0;
          c.gpr[lifted::kA1] = kit->PolledButtons(0);
          break;
        case 0x00108C88: {
          const u16 held = kit->PolledButtons(0);
          memory.Write(frame_sp, held, 4);
          memory.Write(frame_sp + 16, held & ~kit->PreviousButtons(0) & 0xFFFF, 4);
          c.gpr[lifted::kA0] = frame_sp;
          c.gpr[lifted::kA1] = frame_sp + 16;
          break;
        }
        case 0x0012B600:
          c.gpr[lifted::kA0] = memory.Read(gp - 19948, 4) == 0 ? 1 : 0;
          break;
        default:
          break;
      }
      Dispatch(c, call.address);
    }
  }
}

}  // namespace zo2zori::testing
