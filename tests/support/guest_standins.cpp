#include "tests/support/guest_standins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

#include "game/guest_calls.h"
#include "host/kernel/pacing.h"
#include "host/window/dbc.h"
#include "tests/support/game_functions.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {

namespace {

// A table row is a bare function that receives just a Context, so this is how it reaches the
// recorder.
GuestStandIns* g_live = nullptr;

constexpr u32 kMatrixCopy = 0x0028A7F8;
// The game's vertical-blank wait and its two polls, and the GS library's state routine it asks.
constexpr u32 kBlankWait[] = {0x00281BA0, 0x00283590, 0x002835C8};
constexpr u32 kGsLibraryState = 0x00281228;
constexpr u32 kFrameCounter = 0x002B68FC;
constexpr u32 kMachine0 = 0x002BB8F0;
// Distance between the two players' blocks: the second one starts at 0x002BB8F0 + 14560 =
// 0x002BF1D0.
constexpr u32 kMachineStride = 14560;

// clang-format off
const std::vector<MissionCall> kMissionCalls = {
    {0x0010A8B8, 0x00108458},    // buffer swap
    {kMatrixCopy, kNoSiteRa},    // view × projection into 0x2b5d80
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
// clang-format on

u16 Buttons(const u8* pad) { return static_cast<u16>(~(pad[0] | pad[1] << 8)); }

}  // namespace

// Compares bytes, not values, and leaves out whatever lies between fcc and budget. The ranges
// depend on the field order in Context, so moving a field can silently take it out of the
// comparison.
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
  // The load and the store are two steps, so this relies on nobody else advancing the count at the
  // same moment.
  g_frame_count.store(g_frame_count.load() + 1);
  DbcFrame();
}

// ---- the rows ----

template <int N>
void GuestStandIns::Row(lifted::Context& ctx) {
  // N is the slot index compiled into the function, the one thing that tells the rows apart.
  Hit(N, ctx);
}

struct StandInRows {
  template <size_t... I>
  static std::array<HostFunction, sizeof...(I)> Make(std::index_sequence<I...>) {
    // Expands to the addresses of Row<0>, Row<1> and so on, so entry i of the array reports to
    // slot i.
    return {&GuestStandIns::Row<static_cast<int>(I)>...};
  }
};

GuestStandIns::GuestStandIns() {
  if (g_live != nullptr) ADD_FAILURE() << "a second GuestStandIns while another is alive";
  g_live = this;
  // With the limit in Add, this keeps the vector from ever reallocating, so references handed out
  // by Calls survive later additions.
  slots_.reserve(kCapacity);
}

GuestStandIns::~GuestStandIns() {
  // A second instance takes over g_live, and destroying the first must not clear the second's
  // registration.
  if (g_live == this) g_live = nullptr;
}

// Adding a known address only swaps its action: the recorded calls stay and the table isn't
// touched. A new address gets rows[k], where k is the number of slots so far, and Hit(k) reads
// slots_[k], so slots must never be removed or reordered.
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

GuestStandIns& GuestStandIns::AddAll(GuestTable& table, bool translated_blank_wait) {
  for (const auto& [address, forwarder] : kv2::guest::Routines()) {
    if (translated_blank_wait &&
        std::find(std::begin(kBlankWait), std::end(kBlankWait), address) != std::end(kBlankWait))
      continue;
    Add(table, address);
  }
  Add(table, kMatrixCopy);
  if (translated_blank_wait) {
    for (const u32 address : kBlankWait) AddGameRow(table, address);
    AddGameRow(table, kGsLibraryState);
  }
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

const RecordList<GuestStandIns::Call>& GuestStandIns::Calls(u32 address) const {
  static const RecordList<Call> none;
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
  // The effects and the action may dispatch back into this same row and add calls, so the position
  // is remembered for storing the exit state in the right record.
  const size_t index = self->slots_[n].calls.size();
  // Recorded before any effect, so the registers are those the caller passed.
  self->slots_[n].calls.push_back(Call{address, ctx, {}, FrameNumber(), {}});
  // Runs ahead of the action, which can therefore override a return value or memory set here.
  self->OwnEffects(address, ctx, n, index);
  // The action is copied: it may replace itself.
  const Action action = self->slots_[n].action;
  if (action) action(ctx);
  // Not reached when the action throws, so such a call keeps an empty exit context.
  self->slots_[n].calls[index].exit = ctx;
}

// The quadwords at address as the device model takes them when a send starts (as far as they lie
// in guest memory).
std::vector<u32> GuestStandIns::Take(u32 address, u32 quadwords) {
  // Four words to a quadword, stopping at the first address that doesn't translate, so the result
  // may be shorter than asked.
  std::vector<u32> words;
  for (u32 i = 0; i < 4 * quadwords && GuestMemory().Translate(address + 4 * i, 4) != nullptr; ++i)
    words.push_back(static_cast<u32>(GuestMemory().Read(address + 4 * i, 4)));
  return words;
}

// What the stand-in of the routine at address does of its own (the list in guest_standins.h).
void GuestStandIns::OwnEffects(u32 address, lifted::Context& ctx, int slot, size_t index) {
  Memory& memory = GuestMemory();
  const u32 a0 = static_cast<u32>(ctx.gpr[lifted::kA0]);
  const u32 a1 = static_cast<u32>(ctx.gpr[lifted::kA1]);
  switch (address) {
    case 0x0026B320:
      // The tag address has to be in place before the control word, whose 0x100 bit starts the DMA
      // channel.
      memory.Write(0x1000A030, a0 & 0x0FFFFFFF, 4);
      memory.Write(0x1000A000, 0x105, 4);
      break;
    case 0x00138AB8:
      // Turns the player number into the address of that player's block for the nested call, then
      // restores a0 and ra so the action and the caller find them unchanged. Numbers above 1 do
      // nothing.
      if (a0 <= 1) {
        const u64 saved_a0 = ctx.gpr[lifted::kA0];
        const u64 saved_ra = ctx.gpr[lifted::kRa];
        ctx.gpr[lifted::kA0] = kMachine0 + kMachineStride * a0;
        ctx.gpr[lifted::kRa] = kNoSiteRa;
        Dispatch(ctx, 0x0013E9D0);
        ctx.gpr[lifted::kA0] = saved_a0;
        ctx.gpr[lifted::kRa] = saved_ra;
      }
      break;
    case 0x0010A8B8: {
      const u64 saved_ra = ctx.gpr[lifted::kRa];
      ctx.gpr[lifted::kRa] = kNoSiteRa;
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
        // The old state moves over before the new one arrives, so the pair always describes two
        // successive polls. Pad bits are low while pressed, and Buttons inverts them: bytes 0xFF,
        // 0xBF become 0x4000.
        previous_[port] = polled_[port];
        polled_[port] = Buttons(pad);
      }
      break;
    case kMatrixCopy:
      for (u32 i = 0; i < 64; i += 4) memory.Write(a0 + i, memory.Read(a1 + i, 4), 4);
      break;
    case 0x0028EA78:
      // Zeroes each channel's quadword count and clears the start bit, leaving the other control
      // bits: 0x105 becomes 0x005.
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
      // Sign-extended, as a 64-bit register holds a 32-bit result.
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
      // Float arguments start at register 12. The offsets 0 and 0x14 are the first two diagonal
      // cells of a 4x4 matrix; other cells aren't cleared.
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
    case 0x0012B600: {
      if (memory.Read(0x002B68ED, 1) == 0) break;
      // The step is a signed byte, so the level can move either way before it is clamped: 250 with
      // step 10 ends at 255, and 5 with step -10 ends at 0.
      const i32 level = static_cast<i32>(memory.Read(0x002B68EE, 2)) + static_cast<i8>(memory.Read(0x002B68F0, 1));
      memory.Write(0x002B68EE, static_cast<u32>(std::clamp(level, 0, 255)), 2);
      break;
    }
    case 0x00115078: {
      const u32 player = static_cast<u32>(memory.Read(0x00440728, 4)) & 1;
      const u32 flags = kMachine0 + kMachineStride * player + 16;
      memory.Write(0x003C2ADC, memory.Read(0x003C2ADC, 4) + 1, 4);
      const i32 timer = static_cast<i32>(memory.Read(0x00440814, 4));
      if (timer > 0) memory.Write(0x00440814, static_cast<u32>(timer - 1), 4);
      const u32 boost = 0x01C7DB98 + 24 * player, sub = 0x01C7DBC8 + 24 * player;
      const u16 bits = static_cast<u16>(memory.Read(flags, 2));
      // The 120 stored here is counted down by the loop below in the same call, so it leaves as
      // 119.
      if ((bits & 1) != 0) {
        memory.Write(sub, 120, 2);
        memory.Write(0x00441318 + 4 * player, memory.Read(0x00441318 + 4 * player, 4) + 1, 4);
      }
      // Each block is twelve signed 16-bit countdowns, 24 bytes per player, that stop at 0.
      for (const u32 block : {boost, sub}) {
        for (u32 i = 0; i < 12; ++i) {
          const i16 c = static_cast<i16>(memory.Read(block + 2 * i, 2));
          if (c > 0) memory.Write(block + 2 * i, static_cast<u16>(c - 1), 2);
        }
      }
      // Clears bits 0, 1, 4 and 5, so a flag seen above acts once and has to be set again.
      memory.Write(flags, bits & 0xFFCC, 2);
      break;
    }
    case 0x00199AF8: {
      const u32 state = static_cast<u32>(memory.Read(0x003E8D78, 2));
      // Counts before the test below, so the number advances even in frames that draw nothing, and
      // shown already includes this step.
      if (state == 1) memory.Write(0x003E8D7C, memory.Read(0x003E8D7C, 4) + 1, 4);
      if (memory.Read(0x002B6905, 1) != 0 || memory.Read(0x003B8E83, 1) == 0) break;
      const u64 shown = static_cast<u64>(static_cast<i64>(static_cast<i32>(memory.Read(0x003E8D7C, 4))));
      // The draws run on a copy, so their arguments and results don't leak into the caller's
      // registers.
      lifted::Context draw = ctx;
      draw.gpr[lifted::kRa] = kNoSiteRa;
      if (state == 1 || state == 3) {
        draw.gpr[lifted::kA0] = shown;
        Dispatch(draw, 0x00199098);
      } else if (state == 2) {
        draw.gpr[lifted::kA0] = 999;
        Dispatch(draw, 0x00199098);
        draw.gpr[lifted::kA0] = 170;
        draw.gpr[lifted::kA1] = 167;
        draw.gpr[lifted::kA2] = 0x003E8C80;
        draw.gpr[lifted::kA3] = shown;
        Dispatch(draw, 0x00198D80);
      }
      break;
    }
    case 0x00199AA8:
      memory.Write(0x003E8D78, 0, 2);
      memory.Write(0x003E8D7A, 0, 1);
      memory.Write(0x003E8D7B, 0, 1);
      for (const u32 word : {0x003E8D7Cu, 0x003E8D80u, 0x003E8D88u, 0x003E8D8Cu}) memory.Write(word, 0, 4);
      ctx.gpr[lifted::kV0] = 0x003E8C80;
      break;
    case 0x00197EF8:
      ctx.gpr[lifted::kV0] = 0;
      break;
    case 0x00123CC8:
      // A null output pointer uses up no scripted position.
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
      // Folds the address into the 16 KB scratchpad: 0x70004010 is read from 0x70000010. The
      // packet is copied now because the memory may be reused after the call.
      slots_[slot].calls[index].packet = Take((a0 & 0x3FFF) | 0x70000000, a1);
      break;
    case 0x00232688: {
      const u32 buffer = static_cast<u32>(memory.Read(0x004415FC, 4));
      // The packet comes from the buffer in use before the flip. Index 0 reads the pointer at
      // 0x00440DB0, and the next call, with index 1, the one at 0x00440DB4.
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

void RunMissionFrames(lifted::Context& ctx, int frames, const std::function<void()>& simulate) {
  GuestStandIns* kit = g_live;
  if (kit == nullptr) {
    ADD_FAILURE() << "RunMissionFrames needs a GuestStandIns";
    return;
  }
  Memory& memory = GuestMemory();
  const u32 gp = static_cast<u32>(ctx.gpr[lifted::kGp]);
  // Room below the caller's stack pointer for the two words that the pause check receives by
  // address.
  const u32 frame_sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 0x40;
  // The calls are made on ctx itself (under the scheduler it is the thread's own context), each
  // with the caller's registers as they came and its own arguments, as the loop sets them.
  u64 caller[32];
  std::memcpy(caller, ctx.gpr, sizeof caller);
  for (int f = 0; f < frames; ++f) {
    for (const MissionCall& call : kMissionCalls) {
      u64 chain = 0;
      if (call.address == 0x0010E1B0) {
        chain = memory.Read(gp - 19844, 4);
        // With no terrain chain the kick is left out altogether, so it isn't recorded for that
        // frame.
        if (chain == 0) continue;
      }
      std::memcpy(ctx.gpr, caller, sizeof caller);
      ctx.gpr[lifted::kSp] = static_cast<u64>(static_cast<i64>(static_cast<i32>(frame_sp)));
      ctx.gpr[lifted::kRa] = call.ra;
      switch (call.address) {
        case 0x0010E1B0:
          ctx.gpr[lifted::kA0] = chain;
          break;
        case kMatrixCopy:
          ctx.gpr[lifted::kA0] = 0x002B5D80;
          ctx.gpr[lifted::kA1] = 0x002B5C00;
          break;
        case 0x00138AB8:
          ctx.gpr[lifted::kA0] = 0;
          // The pad poll stands earlier in the list, so these are the current frame's buttons.
          ctx.gpr[lifted::kA1] = kit->PolledButtons(0);
          break;
        case 0x00108C88: {
          const u16 held = kit->PolledButtons(0);
          memory.Write(frame_sp, held, 4);
          // Buttons down now but not at the poll before: held 0x4008 after 0x0008 gives 0x4000.
          memory.Write(frame_sp + 16, held & ~kit->PreviousButtons(0) & 0xFFFF, 4);
          ctx.gpr[lifted::kA0] = frame_sp;
          ctx.gpr[lifted::kA1] = frame_sp + 16;
          break;
        }
        case 0x0012B600:
          ctx.gpr[lifted::kA0] = memory.Read(gp - 19948, 4) == 0 ? 1 : 0;
          break;
        default:
          break;
      }
      Dispatch(ctx, call.address);
      // The frame counter moves on every frame, while simulate runs only if the word at gp - 19948
      // is zero. It is read after the dispatch, so a change made by the pause check counts in the
      // same frame.
      if (call.address == 0x00108C88) {
        memory.Write(kFrameCounter, memory.Read(kFrameCounter, 4) + 1, 4);
        if (simulate && memory.Read(gp - 19948, 4) == 0) simulate();
      }
    }
  }
  // The caller gets its general registers back except v0, which keeps the last call's result.
  // Other parts of ctx stay as the calls left them.
  const u64 v0 = ctx.gpr[lifted::kV0];
  std::memcpy(ctx.gpr, caller, sizeof caller);
  ctx.gpr[lifted::kV0] = v0;
}

}  // namespace zo2zori::testing
