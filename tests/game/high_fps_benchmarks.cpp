// Timings by hand of the high frame rates' interpolation and the cutscene skip: the capture of a
// step with 2000 rigid matrices (four object arrays with parts) and 1024 particles, the placement
// of a picture between two such steps with its put-back, the capture's worst case (four arrays of
// 512 records with 128 parts each), and the skip's fast-forward over a mission frame loop whose
// routines do nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "game/cutscene_skip.h"
#include "game/high_fps.h"
#include "game/high_fps_scene.h"
#include "host/guest/dispatch.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace {

namespace hf = kv2::high_fps;

constexpr u32 kGp = 0x445470;
constexpr u32 kParticleFirst = 0x2d4d00, kParticleGap = 496;

void Put32(u32 address, u32 value) { zo2zori::GuestMemory().Write(address, value, 4); }
void Put16(u32 address, u32 value) { zo2zori::GuestMemory().Write(address, value, 2); }
void PutFloat(u32 address, float value) { Put32(address, std::bit_cast<u32>(value)); }

// A rigid matrix turned by angle about y, translated to (x, y, z).
void PutRigid(u32 address, float angle, float x, float y, float z) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float m[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z, 1};
  for (u32 i = 0; i < 16; ++i) PutFloat(address + 4 * i, m[i]);
}

void PutPoint(u32 address, float x, float y, float z) {
  PutFloat(address, x);
  PutFloat(address + 4, y);
  PutFloat(address + 8, z);
}

struct ObjectArray {
  u32 base, count, parts_at, parts;  // each record's parts at parts_at + 256 x parts x record
};

// Step k of a scene: the camera, the arrays and the particles, each a little further on.
void LayStep(const ObjectArray* arrays, int n, u32 particles, int k) {
  const float angle = 0.01f * k, move = 1.0f * k;
  PutRigid(0x2b5a00, angle, 0, -10, move);
  for (int a = 0; a < n; ++a) {
    const ObjectArray& r = arrays[a];
    for (u32 j = 0; j < r.count; ++j) {
      const u32 h = r.base + 384 * j;
      PutRigid(h + 64, angle + 0.001f * j, float(j), 0, move);
      PutPoint(h + 16, float(j), 1, move);
      Put16(h + 4, r.parts);
      Put32(h + 160, r.parts != 0 ? r.parts_at + 256 * r.parts * j : 0);
      for (u32 p = 0; p < r.parts; ++p)
        PutRigid(r.parts_at + 256 * (r.parts * j + p) + 64, angle, float(j), float(p), move);
    }
  }
  Put32(kGp - 19628, particles);
  for (u32 i = 0; i < particles; ++i) {
    const u32 record = kParticleFirst + kParticleGap * i;
    Put32(0x3c1780 + 4 * i, record);
    Put16(record, 3);
    PutPoint(record + 128, float(i), 2, move);
    PutPoint(record + 96, float(i), 3, move);
  }
}

// 2000 matrices: array 1 (8 records), array 2 (16), array 3 (512 with a part each) and array 4
// (476 with a part each); 1024 particles.
void LayScene(int k) {
  static const ObjectArray arrays[] = {
      {0x2c2b00, 8, 0, 0}, {0x2ce400, 16, 0, 0}, {0x700000, 512, 0x800000, 1}, {0x740000, 476, 0x820000, 1}};
  Put32(kGp - 19788, 8);
  Put32(kGp - 19724, 0x600000);
  Put16(0x600000, 512);
  Put16(0x600004, 476);
  Put32(kGp - 19776, 0x700000);
  Put32(kGp - 19768, 0x740000);
  LayStep(arrays, 4, 1024, k);
}

void BM_HighFpsCaptureStep(benchmark::State& state) {
  hf::ForgetScene();
  LayScene(0);
  hf::CaptureStep(kGp);
  for (auto _ : state) hf::CaptureStep(kGp);
  const auto scene = hf::testing::Scene();
  state.counters["matrices"] = static_cast<double>(scene.mats_curr);
  state.counters["particles"] = static_cast<double>(scene.parts_curr);
}
BENCHMARK(BM_HighFpsCaptureStep)->Unit(benchmark::kMicrosecond);

void BM_HighFpsPlaceAndPutBack(benchmark::State& state) {
  hf::ForgetScene();
  LayScene(0);
  hf::CaptureStep(kGp);
  LayScene(1);
  hf::CaptureStep(kGp);
  hf::PlaceScene(0.5f);
  const auto placed = hf::testing::Scene();
  hf::PutBackScene();
  for (auto _ : state) {
    hf::PlaceScene(0.5f);
    hf::PutBackScene();
  }
  state.counters["matrices placed"] = static_cast<double>(placed.placed_mats);
  state.counters["points placed"] = static_cast<double>(placed.placed_vecs);
  if (!placed.cam_placed || placed.placed_mats < 2000) state.SkipWithError("the picture was not placed");
}
BENCHMARK(BM_HighFpsPlaceAndPutBack)->Unit(benchmark::kMicrosecond);

// Four arrays of 512 records, each with 128 parts; the part arrays (32 KiB each) repeat after 384,
// as guest RAM holds no more. All of it above the game's data the other benchmarks use.
void BM_HighFpsCaptureWorstCase(benchmark::State& state) {
  constexpr u32 kRecords = 512, kParts = 128, kPartArrays = 384, kPartsAt = 0x01100000;
  const u32 bases[] = {0x01000000, 0x01030000, 0x01060000, 0x01090000};
  u32 record = 0;
  for (const u32 base : bases) {
    for (u32 j = 0; j < kRecords; ++j, ++record) {
      const u32 h = base + 384 * j;
      PutRigid(h + 64, 0.001f * j, float(j), 0, 0);
      Put16(h + 4, kParts);
      Put32(h + 160, kPartsAt + 256 * kParts * (record % kPartArrays));
    }
  }
  for (u32 a = 0; a < kPartArrays; ++a) {
    for (u32 p = 0; p < kParts; ++p) PutRigid(kPartsAt + 256 * (kParts * a + p) + 64, 0.01f * p, float(a), float(p), 0);
  }
  for (auto _ : state) {
    hf::ForgetScene();
    for (const u32 base : bases) hf::CaptureObjectArray(base, kRecords);
  }
  state.counters["matrices read"] = 4.0 * kRecords * (kParts + 1);
  state.counters["matrices kept"] = static_cast<double>(hf::testing::Scene().mats_curr);
}
BENCHMARK(BM_HighFpsCaptureWorstCase)->Unit(benchmark::kMillisecond);

// ---- the skip's fast-forward ----

void Nothing(lifted::Context&) {}

struct MissionCall {
  u32 address, ra;
};
// clang-format off
constexpr MissionCall kLoop[] = {
    {0x10a8b8, 0x108458}, {0x28a7f8, 0}, {0x1102f8, 0x108480}, {0x12ca78, 0x108494}, {0x277438, 0x1084dc},
    {0x101f10, 0x1084e8}, {0x138ab8, 0x108740}, {0x108c88, 0x10883c}, {0x196f38, 0x108acc}, {0x197748, 0x108ad4},
    {0x12b5d0, 0x108adc}, {0x12b600, 0x108b04}, {0x115078, 0x108b6c}, {0x199af8, 0x108ba8},
};
// clang-format on

void PauseCheck(lifted::Context& ctx, u32 held, u32 pressed) {
  Put32(0x01F00000, held);
  Put32(0x01F00010, pressed);
  ctx.gpr[lifted::kA0] = 0x01F00000;
  ctx.gpr[lifted::kA1] = 0x01F00010;
  ctx.gpr[lifted::kRa] = 0x10883c;
  zo2zori::Dispatch(ctx, 0x108c88);
}

void BM_CutsceneSkipFastForward(benchmark::State& state) {
  static zo2zori::FunctionEntry rows[std::size(kLoop) + 3];
  static bool done = false;
  if (!done) {
    done = true;
    u32 n = 0;
    for (const MissionCall& call : kLoop) rows[n++] = {call.address, Nothing, nullptr, 0};
    rows[n++] = {0x198708, Nothing, nullptr, 0};
    rows[n++] = {0x199aa8, Nothing, nullptr, 0};
    rows[n++] = {0x281ba0, Nothing, nullptr, 0};
    std::sort(rows, rows + n, [](const auto& a, const auto& b) { return a.address < b.address; });
    zo2zori::RegisterFunctions(rows, n);
    kv2::RegisterCutsceneSkipOverrides();
    kv2::RegisterHighFpsOverrides();
  }
  // A cutscene: the scene flag set, every mode byte that rules one out clear.
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  memory.Write(0x2b68ec, 1, 1);
  for (const u32 clear : {0x2b68ed, 0x2b68f2, 0x2b68f6, 0x2b6902, 0x3c3160}) memory.Write(clear, 0, 1);
  lifted::Context ctx{};
  ctx.gpr[lifted::kGp] = kGp;
  ctx.gpr[lifted::kSp] = 0x01FFFF00;
  const auto trigger = [&ctx] {
    PauseCheck(ctx, 0, 0);
    PauseCheck(ctx, 0x0008, 0x0008);
  };
  trigger();
  if (!kv2::testing::CutsceneSkip().requested && !kv2::testing::CutsceneSkip().skipping) {
    state.SkipWithError("no skip was requested");
    return;
  }
  u64 frames = 0;
  for (auto _ : state) {
    for (const MissionCall& call : kLoop) {
      ctx.gpr[lifted::kRa] = call.ra;
      zo2zori::Dispatch(ctx, call.address);
    }
    ++frames;
    if (!kv2::testing::CutsceneSkip().skipping && !kv2::testing::CutsceneSkip().requested) trigger();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["x real time"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CutsceneSkipFastForward);

}  // namespace

BENCHMARK_MAIN();
