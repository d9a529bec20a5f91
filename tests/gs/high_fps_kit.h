// What the high-frame-rate stepper's tests share: a fake guest clock, a fake steady clock and fake
// blank controls standing in for the stepper's neighbours (each control call recorded as text),
// the window's own layer on the shared fake display with a fresh settings file (window_kit), and a
// stand-in of the game layer's hooks that makes one picture per pass.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/gs/high_fps.h"
#include "tests/window/window_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::high_fps_test {

struct Fakes {
  u64 clock = 1000000000;     // guest ns
  bool virtual_clock = true;
  u64 steady = 50000000000;   // host ns
  std::vector<std::string> calls;  // "unlocked 1", "rate 144", "fast-forward 2"
};
Fakes& F();
// Points the stepper at the fakes (after a runtime reset).
void UseFakes();
// Both clocks move on by ns.
void Advance(u64 ns);

// The game layer's parameters (steps per blank 1, default "60", switch after 16 pictures, the
// watchdog at 30 blanks, clock steps on, not adaptive).
HighFpsGame GameLayer();

// One pass of the mission loop as the game layer's hooks make it: the step decision at the buffer
// swap, the picture record and (after a step) the capture at the scene render, then the picture.
// The decision's result.
struct Pass {
  int steps = 0;
  float time = 0;  // the picture time after HighFpsFrameSteps
};
Pass OnePass();
// The game layer's running count of steps.
u32& StepCount();

// Floats in guest RAM.
void PutFloats(u32 address, const std::vector<float>& values);
std::vector<float> Floats(u32 address, size_t count);

// The test fixture: window_kit's fresh settings and scripted window, then the fakes.
class HighFpsTest : public window_test::WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace zo2zori::high_fps_test
