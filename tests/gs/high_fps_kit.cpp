// The high-frame-rate tests' shared kit (see high_fps_kit.h).
#include "tests/gs/high_fps_kit.h"

#include <cstdlib>
#include <cstring>

#include "generated/accessors.h"

namespace zo2zori::high_fps_test {
namespace {

Fakes g_fakes;
u32 g_step_count = 0;

u64 Clock() { return g_fakes.clock; }
bool Virtual() { return g_fakes.virtual_clock; }
u64 Steady() { return g_fakes.steady; }
void Unlocked(bool on) { g_fakes.calls.push_back(std::string("unlocked ") + (on ? "1" : "0")); }
void Rate(double rate) {
  char text[64];
  // %g drops trailing zeros, so 144.0 is recorded as "rate 144" and 0.0 as "rate 0", the texts the
  // tests compare.
  std::snprintf(text, sizeof text, "rate %g", rate);
  g_fakes.calls.push_back(text);
}
u32 FastForward(u32 factor) {
  g_fakes.calls.push_back("fast-forward " + std::to_string(factor));
  return 1;
}

}  // namespace

Fakes& F() { return g_fakes; }

void UseFakes() {
  // This also empties the calls and makes the clock virtual again, so a test changes those after
  // this call.
  g_fakes = Fakes{};
  g_step_count = 0;
  testing::HighFpsCalls& calls = testing::HighFpsNeighbours();
  calls.clock_ns = Clock;
  calls.virtual_clock = Virtual;
  calls.steady_ns = Steady;
  calls.set_blank_unlocked = Unlocked;
  calls.set_blank_rate = Rate;
  calls.set_fast_forward = FastForward;
}

void Advance(u64 ns) {
  g_fakes.clock += ns;
  g_fakes.steady += ns;
}

HighFpsGame GameLayer() {
  HighFpsGame game;
  game.steps_per_blank = 1.0;
  game.default_frame_rate = "60";
  game.max_move = 50.0f;
  game.still_limit = 8;
  game.switch_pictures = 16;
  // At 120 a second two waits make one blank's time: 60 waits pass and the 61st leaves the mode.
  game.stall_blanks = 30;
  game.adaptive = false;
  game.clock_steps = true;
  return game;
}

u32& StepCount() { return g_step_count; }

Pass OnePass() {
  Pass pass;
  pass.steps = HighFpsSteps(1, 1);
  // -1, the answer at the game's own rate, counts as a step too; only 0 repeats the last one.
  const bool step = pass.steps != 0;
  if (step) ++g_step_count;
  HighFpsFrameSteps(g_step_count, 1);
  // Read before HighFpsPicture, which can switch the rate, so the time belongs to the same rate as
  // the step decision.
  pass.time = HighFpsPictureTime();
  if (step) HighFpsStepped();
  HighFpsPicture();
  return pass;
}

void PutFloats(u32 address, const std::vector<float>& values) {
  std::memcpy(generated::ram_base + address, values.data(), values.size() * 4);
}

std::vector<float> Floats(u32 address, size_t count) {
  std::vector<float> values(count);
  std::memcpy(values.data(), generated::ram_base + address, count * 4);
  return values;
}

void HighFpsTest::SetUp() {
  window_test::WindowTest::SetUp();
  UseFakes();
}

void HighFpsTest::TearDown() {
  // The environment outlives a test, and a failed ASSERT skips the test's own unsetenv; clearing a
  // name that isn't set does no harm.
  for (const char* name : {"ZO2ZORI_FRAME_RATE", "ZO2ZORI_HIGH_FPS_FROM", "ZO2ZORI_HIGH_FPS_RAMP",
                           "ZO2ZORI_HIGH_FPS_NO_BLEND", "ZO2ZORI_HIGH_FPS_POKE", "ZO2ZORI_HIGH_FPS_BLENDS",
                           "ZO2ZORI_HIGH_FPS_TRACE"}) {
    ::unsetenv(name);
  }
  window_test::WindowTest::TearDown();
}

}  // namespace zo2zori::high_fps_test
