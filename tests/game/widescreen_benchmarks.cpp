// Timings by hand of the widescreen rewrite at 16:9 (the layout editor closed, as in play), each
// with its allocations once warm, which must be none: one HUD packet of glyph sprites (per
// quadword), a HUD frame of 2000 element packets rewritten, the same frame sent through the PATH3
// send override (the scratchpad packet saved, rewritten and put back around a game routine that
// does nothing), and a menu transfer through the PATH2 filter with a published menu frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/widescreen.h"
#include "game/widescreen_gif.h"
#include "game/widescreen_hud.h"
#include "game/widescreen_menu.h"
#include "host/base/settings.h"
#include "host/guest/dispatch.h"
#include "lifted/context.h"
#include "tests/support/allocations.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace {

constexpr u32 kPath3Send = 0x10a980;
constexpr u32 kWindow = 0x1b57d0;
constexpr u32 kPacketPointer = 0x3f8910;
constexpr u32 kMenuPackets = 0x600000;

void Nothing(lifted::Context&) {}

// The game's routines the benchmarks reach: a send and a window draw of 240 bytes.
void Window(lifted::Context&) {
  zo2zori::Memory& m = zo2zori::GuestMemory();
  m.Write(kPacketPointer, m.Read(kPacketPointer, 4) + 240, 4);
}
const zo2zori::FunctionEntry kRows[] = {
    {kPath3Send, Nothing, nullptr, 0},
    {kWindow, Window, nullptr, 0},
};

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  zo2zori::RegisterFunctions(kRows, 2);
  zo2zori::RunSetting("aspect", "16:9");
  kv2::RegisterWidescreenOverrides();
}

void Q(std::vector<u32>& w, u64 low, u64 high) {
  w.insert(w.end(), {static_cast<u32>(low), static_cast<u32>(low >> 32), static_cast<u32>(high),
                     static_cast<u32>(high >> 32)});
}

// A HUD element's packet: PRIM and RGBAQ by A+D, then sprites as UV, RGBAQ, XYZ2 loops.
std::vector<u32> HudPacket(u32 sprites, u32 x) {
  std::vector<u32> w;
  Q(w, 2 | 1ull << 60, 0xE);
  Q(w, 0x116, 0x00);
  Q(w, 0x80808080, 0x01);
  Q(w, (2 * sprites) | 1ull << 15 | 3ull << 60, 0x513);
  for (u32 i = 0; i < 2 * sprites; ++i) {
    Q(w, 16 * i, 0);
    Q(w, 0x80808080, 0);
    Q(w, (x + 128 * i) | static_cast<u64>(0x7e00 + 64 * (i & 1)) << 32, 0);
  }
  return w;
}

kv2::DrawScope Scope(u32 slot) {
  kv2::DrawScope scope;
  scope.kind = kv2::kScopeElement;
  scope.id.caller = kv2::kMissionHud;
  scope.id.slot = slot;
  return scope;
}

void CountAllocations(benchmark::State& state, u64 before) {
  const u64 made = zo2zori::testing::Allocations() - before;
  state.counters["allocations/iteration"] =
      benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
  if (made != 0) state.SkipWithError("the path allocates");
}

void BM_WidescreenRewriteHudPacket(benchmark::State& state) {
  SetUp();
  std::vector<u32> packet = HudPacket(16, 0x7000);
  const u32 quadwords = static_cast<u32>(packet.size() / 4);
  const kv2::AspectScale scale = kv2::CurrentAspectScale();
  const kv2::DrawScope scope = Scope(kv2::kHudSlots[1].routine);
  kv2::RewriteGifStream(packet.data(), static_cast<u32>(packet.size()), scale, scope, true, false, false);
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) {
    kv2::RewriteGifStream(packet.data(), static_cast<u32>(packet.size()), scale, scope, true, false, false);
    benchmark::DoNotOptimize(packet.data());
  }
  CountAllocations(state, before);
  state.SetItemsProcessed(static_cast<i64>(state.iterations()) * quadwords);  // items: quadwords
}
BENCHMARK(BM_WidescreenRewriteHudPacket);

// A HUD frame: 2000 packets of one or two sprites, over the 34 mission elements.
struct HudFrame {
  std::vector<std::vector<u32>> packets;
  std::vector<kv2::DrawScope> scopes;
  u64 quadwords = 0;
};

HudFrame MakeHudFrame() {
  HudFrame frame;
  for (u32 i = 0; i < 2000; ++i) {
    frame.packets.push_back(HudPacket(1 + i % 2, 0x6c00 + (i * 97) % 0x2700));
    frame.scopes.push_back(Scope(kv2::kHudSlots[i % kv2::kHudSlots.size()].routine));
    frame.quadwords += frame.packets.back().size() / 4;
  }
  return frame;
}

void BM_WidescreenHudFrameRewrite(benchmark::State& state) {
  SetUp();
  HudFrame frame = MakeHudFrame();
  const kv2::AspectScale scale = kv2::CurrentAspectScale();
  const auto once = [&] {
    for (size_t i = 0; i < frame.packets.size(); ++i) {
      std::vector<u32>& p = frame.packets[i];
      kv2::RewriteGifStream(p.data(), static_cast<u32>(p.size()), scale, frame.scopes[i], true, false, false);
    }
  };
  once();
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) once();
  CountAllocations(state, before);
  state.counters["quadwords/frame"] = static_cast<double>(frame.quadwords);
}
BENCHMARK(BM_WidescreenHudFrameRewrite)->Unit(benchmark::kMicrosecond);

void BM_WidescreenHudFrameSends(benchmark::State& state) {
  SetUp();
  HudFrame frame = MakeHudFrame();
  u8* scratchpad = zo2zori::GuestMemory().Translate(0x70000000, 0x4000);
  lifted::Context ctx{};
  const auto once = [&] {
    for (size_t i = 0; i < frame.packets.size(); ++i) {
      const std::vector<u32>& p = frame.packets[i];
      const u32 offset = static_cast<u32>((i % 8) * 0x800);
      std::memcpy(scratchpad + offset, p.data(), 4 * p.size());  // the game builds the packet
      const kv2::ScopedDrawScope scope(frame.scopes[i]);
      ctx.gpr[lifted::kA0] = 0x70000000 + offset;
      ctx.gpr[lifted::kA1] = p.size() / 4;
      zo2zori::Dispatch(ctx, kPath3Send);
    }
  };
  once();
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) once();
  CountAllocations(state, before);
}
BENCHMARK(BM_WidescreenHudFrameSends)->Unit(benchmark::kMicrosecond);

void BM_WidescreenPath2MenuTransfer(benchmark::State& state) {
  SetUp();
  zo2zori::Memory& m = zo2zori::GuestMemory();
  // A menu frame of 20 windows.
  for (u32 i = 0; i < 20; ++i) {
    const u32 object = 0x500000 + 0x100 * i;
    m.Write(0x1d1da00 + 4 * i, object, 4);
    m.Write(object, 100 + i, 4);
    const float left = 20.0f * i, right = left + 100, top = 40, bottom = 300;
    for (const auto& [offset, value] : {std::pair{0xa0u, left}, {0xb0u, right}, {0xa4u, top}, {0xb4u, bottom}}) {
      u32 bits;
      std::memcpy(&bits, &value, 4);
      m.Write(object + offset, bits, 4);
    }
  }
  m.Write(kPacketPointer, kMenuPackets, 4);
  kv2::StartMenuFrame();
  for (u32 i = 0; i < 20; ++i) {
    lifted::Context ctx{};
    ctx.gpr[lifted::kA0] = 100 + i;
    zo2zori::Dispatch(ctx, kWindow);
  }
  std::vector<u32> words = HudPacket(16, 0x7000);
  const u32 address = kMenuPackets + 240 * 10;
  kv2::Path2MenuFilter(words.data(), static_cast<u32>(words.size()), address);
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) {
    kv2::Path2MenuFilter(words.data(), static_cast<u32>(words.size()), address);
    benchmark::DoNotOptimize(words.data());
  }
  CountAllocations(state, before);
  state.SetItemsProcessed(static_cast<i64>(state.iterations()) * static_cast<i64>(words.size() / 4));
}
BENCHMARK(BM_WidescreenPath2MenuTransfer);

}  // namespace

BENCHMARK_MAIN();
