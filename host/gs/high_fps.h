// High-frame-rate stepping: a game that steps 60 times a second shown at a higher picture rate.
// Some pictures advance the game by a step; the pictures in between show the game held still,
// with chosen guest values (camera blocks and rigid 4x4 matrices found in guest memory) blended
// between the last two game steps. The game layer describes what to interpolate once, with
// HighFpsConfigure, and calls the per-picture operations from its hooks on the EE thread
// (high_fps.cpp: configuration, step decision, watchdog, rate and pacing; high_fps_capture.cpp:
// the capture at each step and the placement with its put-back; high_fps_files.cpp: the
// diagnostic files).
//
// The other way to make in-between pictures, blending two recorded GS pictures, is gs_blend.h.
#pragma once

#include <vector>

#include "host/gs/gs.h"
#include "zo2zori/types.h"

namespace zo2zori {

// ---- the game's parameters, as the game layer gives them ----

// Guest addresses [first, end).
struct GuestRange {
  u32 first = 0;
  u32 end = 0;
};

// A block of guest floats interpolated as camera values.
struct HighFpsCamera {
  u32 address = 0;    // the block's first float
  i32 count = 1;      // floats in the block; below 1 counts as 1
  i32 position = 0;   // index of the x of a three-float position
  i32 rotation = -1;  // index of the rotation's first float; negative: none
  u8 quaternion = 0;  // 1: a four-float quaternion x, y, z, w; 0: a three-float direction
};

struct HighFpsGame {
  double steps_per_blank = 1.0;             // game steps per vertical blank; the own rate is 60 x this
  const char* default_frame_rate = "60";    // the default of the setting "frame_rate"; never null
  std::vector<GuestRange> matrix_ranges;    // searched for rigid 4x4 matrices
  std::vector<HighFpsCamera> cameras;
  float max_move = 50.0f;                   // the largest change still interpolated, in guest units
  i32 still_limit = 8;                      // pictures without a new game picture before the own rate
  i32 switch_pictures = 30;                 // pictures wanting the own rate before it returns
  i32 stall_blanks = 30;                    // the game-frame watchdog's limit, in blanks
  std::vector<u32> trace_subjects;          // three-float positions followed in the trace file
  bool adaptive = true;                     // ease the rate up, and cap it when pictures come late
  bool clock_steps = false;                 // in real time, game steps follow the clock
};

// Copies the parameters (once, before the run) and sizes the camera records; nothing else of
// the stepper changes.
void HighFpsConfigure(const HighFpsGame& game);
// The game's own picture rate (60 x steps_per_blank) once configured, else 0.
double HighFpsOwnRate();
// A rate above the game's own, or unlocked, is in force.
bool HighFpsActive();
// Where the picture being made lies between the last two game steps: 0 the older, 1 the newer.
float HighFpsPictureTime();

// ---- per picture, from the game layer's hooks ----

// At the buffer swap: -1 when inactive, else the game steps due before the next picture (0 to
// max_steps); 0 makes the picture an in-between one.
int HighFpsSteps(unsigned pictures, int max_steps);
// At the scene render: records one picture covering `blanks` blanks, step_count being the game
// layer's running count of steps. True when a step happened since the previous picture, or when
// inactive.
bool HighFpsFrameSteps(unsigned step_count, unsigned blanks);
// After a game step: the snapshot of the camera blocks and the rigid matrices.
void HighFpsStepped();
// Once per picture: chooses and paces the rate, then places the in-between values.
void HighFpsPicture();
// At every guest wait for the vertical blank: the game-frame watchdog.
void HighFpsBlank();
// Leaves the mode (why names the cause in the message); blended values stay in guest memory.
void HighFpsLeave(const char* why);

namespace testing {

// What the stepper calls of the clock and the vertical-blank controls, replaceable by tests (the
// runtime reset puts the real ones back).
struct HighFpsCalls {
  u64 (*clock_ns)();      // the guest clock (ClockNs)
  bool (*virtual_clock)();
  u64 (*steady_ns)();     // the host's monotonic clock
  void (*set_blank_unlocked)(bool on);
  void (*set_blank_rate)(double rate);
  u32 (*set_fast_forward)(u32 factor);
};
HighFpsCalls& HighFpsNeighbours();

// The stepper's state as tests read it.
struct HighFpsView {
  double rate = 0, target = 0, per_picture = 0, time = 0, behind = 0, cap = 0;
  bool unlocked = false;
  u64 frames = 0;
  i32 steps = 0;
  size_t last = 0, now = 0, placed = 0;
  std::vector<u32> known;  // the addresses the latest full search found
  struct Camera {
    size_t floats = 0;
    bool cut = false, flipped = false, in_place = false;
    float moved = 0, turned = 0;
  };
  std::vector<Camera> cameras;
};
HighFpsView HighFpsState();

}  // namespace testing

}  // namespace zo2zori
