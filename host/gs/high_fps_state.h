// The high-frame-rate stepper's shared state: the configuration in force, the rate and the step
// clocks, the camera snapshots, the rigid matrices of the last two steps and what the current
// picture placed in guest memory. One set of variables, used on the EE thread only (except the
// atomic count of blank waits); the three stepper sources (high_fps.cpp, high_fps_capture.cpp,
// high_fps_files.cpp) share it through this header and nothing else includes it.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>
#include <vector>

#include "host/gs/high_fps.h"
#include "zo2zori/types.h"

namespace zo2zori::high_fps {

// One camera record's snapshots; every vector holds max(count, 1) floats.
struct CameraValues {
  std::vector<float> last;   // the block at the step before the latest
  std::vector<float> now;    // the block at the latest step
  std::vector<float> shown;  // the blend last written into guest memory
  std::vector<float> saved;  // what guest memory held just before shown was written
  bool in_place = false;     // shown is in guest memory and must be put back
  float moved = 0;           // length of the position's change at the latest step
  float turned = 0;          // angle of the rotation's change at the latest step, degrees
  std::array<float, 3> move{};
  bool cut = false;          // the latest step was a cut: not interpolated
  bool flipped = false;      // the direction turned by more than 170 degrees: its floats not blended
  bool usable = true;        // position and rotation lie inside the block
};

// The 16 floats of a 4x4 matrix as they lie in guest memory: rows 0-2 the x, y and z axes in their
// first three floats, row 3 the translation.
using Matrix = std::array<float, 16>;

// A matrix's motion between the two latest steps.
struct Stepped {
  float moved = 0;   // translation change, guest units
  float turned = 0;  // rotation angle, degrees
};

// One matrix blended into guest memory for the current picture.
struct Placed {
  u32 address = 0;
  Matrix prior{};   // what guest memory held before the blend
  Matrix placed{};  // what it held right after
};

// A map from guest address to T kept as a vector in address order: built by Add (in any order) and
// Seal, which keeps the first entry of an address; then found by binary search and walked in
// address order.
template <typename T>
class AddressMap {
 public:
  using Entry = std::pair<u32, T>;
  void Add(u32 address, const T& value) {
    if (!entries_.empty() && entries_.back().first >= address) sorted_ = false;
    entries_.emplace_back(address, value);
  }
  void Seal() {
    if (sorted_) return;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.first == b.first; }),
                   entries_.end());
    sorted_ = true;
  }
  const T* Find(u32 address) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), address,
                                     [](const Entry& e, u32 a) { return e.first < a; });
    return at != entries_.end() && at->first == address ? &at->second : nullptr;
  }
  void clear() {
    entries_.clear();
    sorted_ = true;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  void swap(AddressMap& other) {
    entries_.swap(other.entries_);
    std::swap(sorted_, other.sorted_);
  }

 private:
  std::vector<Entry> entries_;
  bool sorted_ = true;
};

struct State {
  HighFpsGame game;
  bool configured = false;
  double rate = 0;           // pictures a second in force; 0 at the own rate
  bool unlocked = false;
  double target = 0;         // the rate being eased towards; 0 when no easing runs
  double per_picture = 1.0;  // game steps per picture
  float picture_time = 1.0f;
  double time = 1.0;         // the step clock: fraction of a step elapsed
  double behind = 0;         // fraction of a step the pictures trail the game (picture counting)
  u64 frames = 0;            // pictures recorded by HighFpsFrameSteps
  u32 step_count = 0;
  bool counted = false;
  u32 frame_steps = 1;
  u32 frame_blanks = 1;
  u64 last_frame_at = 0;     // steady-clock ns of the latest picture; 0 unset
  u64 last_step_clock_ns = 0;
  double cap = 0;            // upper bound on the wanted rate after late pictures; 0 none
  i32 sampled = 0, looks = 0;
  u64 late_seen = 0;
  i32 steps = 0;             // steps captured by HighFpsStepped
  bool rise_new = false;
  u64 rise_from = 0;         // steady-clock ns
  std::vector<CameraValues> cameras;
  AddressMap<Matrix> last, now;
  std::vector<u32> known;
  AddressMap<Stepped> stepped, stepped_before;
  std::vector<Placed> placed;

  // HighFpsPicture's rate part, between calls.
  i32 still = 99;
  u64 still_frames = 0;
  i32 differing = 0;
  i32 part = 0;
  u64 part_start = 0;
  u64 late_mark = 0;
};

State& St();
extern std::atomic<i32> g_blanks_since;

// The neighbours in force (the real ones unless a test replaced them).
testing::HighFpsCalls& Calls();

bool Active();
// Forgets the captured matrices and the step clocks.
void Reset();
// Writes back what the previous picture placed where guest memory still holds it.
void PutBack();
// The second half of HighFpsPicture: put-back, blend, nudge, trace.
void Place();

// A host pointer to the whole guest range [address, address + length): EE RAM, the scratchpad or
// memory the runtime maps elsewhere; null for anything else.
u8* Resolve(u32 address, u32 length);

// Rotation angle in degrees between two matrices' 3x3 parts (rows 0-2).
float TurnDegrees(const Matrix& from, const Matrix& to);
// Length of the change of the translation (floats 12-14).
float Moved(const Matrix& from, const Matrix& to);

// The diagnostic files (high_fps_files.cpp).
void LogBlends();
void TracePicture();
void ResetFiles();

}  // namespace zo2zori::high_fps
