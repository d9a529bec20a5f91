// The high-frame-rate stepper's configuration, step decision, game-frame watchdog, leaving, and
// the choice and pacing of the picture rate (the first half of HighFpsPicture).
#include "host/gs/high_fps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/high_fps_state.h"
#include "host/kernel/pacing.h"
#include "host/kernel/timers.h"
#include "host/window/window.h"

namespace zo2zori {

namespace high_fps {

namespace {

// 1e9 / 16683000: the game's steps a second at one step per blank.
constexpr double kStepsPerSecond = 59.94125756758377;
// The nanosecond partner of kStepsPerSecond: the two must change together. HighFpsBlank multiplies
// it by the stall limit, so 10 stall blanks come to 166.83 ms.
constexpr u64 kBlankNs = 16683000;

State g_state;

// Positional, so the order must match the fields of HighFpsCalls. The stepper reaches the clocks
// and pacing through the copy in g_calls, which tests can change and ResetStepper restores.
const testing::HighFpsCalls kRealCalls = {ClockNs,          VirtualClock, HostNs,
                                          SetBlankUnlocked, SetBlankRate, SetFastForward};
testing::HighFpsCalls g_calls = kRealCalls;

// The environment and the first frame, each read once at first use.
struct Once {
  // Separate from frame_rate because an unset variable leaves that optional empty, which alone
  // would look the same as not yet read.
  bool frame_rate_read = false;
  std::optional<std::string> frame_rate;
  std::optional<u64> first_frame;
  std::optional<double> ramp_ms;  // negative: ZO2ZORI_HIGH_FPS_RAMP unset
};
Once g_once;

double Own() { return 60.0 * g_state.game.steps_per_blank; }

// The leading decimal number of text ([+-]digits[.digits]); false when it has none.
bool LeadingNumber(const std::string& text, double* value) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // A lone sign or dot has no digits and is refused, while ".5" and "5." pass. Cutting the text at
  // i keeps exponents from strtod: "1e3" reads as 1.
  if (digits == 0) return false;
  *value = std::strtod(text.substr(0, i).c_str(), nullptr);
  return true;
}

// The leading decimal digits of text as a count; 0 when there are none.
u64 LeadingCount(const std::string& text) {
  u64 value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    const u64 next = value * 10 + static_cast<u64>(c - '0');
    // A product that wrapped no longer divides back to value. The count then saturates, which as a
    // first frame means practically never.
    if (next / 10 != value) return UINT64_MAX;
    value = next;
  }
  return value;
}

u64 FirstFrame() {
  if (!g_once.first_frame) {
    const char* env = std::getenv("ZO2ZORI_HIGH_FPS_FROM");
    g_once.first_frame = LeadingCount(env != nullptr ? std::string(env) : Setting("high_fps_from", ""));
  }
  return *g_once.first_frame;
}

std::string FrameRateText() {
  if (!g_once.frame_rate_read) {
    g_once.frame_rate_read = true;
    if (const char* env = std::getenv("ZO2ZORI_FRAME_RATE")) g_once.frame_rate = env;
  }
  return g_once.frame_rate ? *g_once.frame_rate : Setting("frame_rate", g_state.game.default_frame_rate);
}

// The easing time in milliseconds.
double RiseMs() {
  // Easing is timed with steady_ns, so under the virtual clock there is none and Switch goes
  // straight to the wanted rate.
  if (g_calls.virtual_clock()) return 0;
  if (!g_once.ramp_ms) {
    const char* env = std::getenv("ZO2ZORI_HIGH_FPS_RAMP");
    double ms = -1;  // unset
    if (env != nullptr) {
      double value = 0;
      ms = LeadingNumber(env, &value) && value > 0 ? value : 0;  // negative or unreadable: 0
    }
    g_once.ramp_ms = ms;
  }
  if (*g_once.ramp_ms >= 0) return *g_once.ramp_ms;
  // Asked anew on each call: if the result drops to 0 during a climb, the next Ease finds its 8 x
  // ms limit passed and finishes at once.
  return WindowGpuBoosted() ? 0 : 600;
}

// Applies a picture rate to the blank timing; the game steps per picture at that rate.
double Pace(double rate) {
  g_calls.set_blank_unlocked(false);
  // m is the nearest multiple of 60, at least 1; the range test keeps the cast to u32 defined. A
  // rate within m of 60 x m is run as fast-forward: 119 gives m = 2 and half a step per picture at
  // one step per blank. 144 also gives m = 2 but is 24 away, so it gets its own blank rate and
  // about 0.416 steps per picture.
  const double k = rate / 60 + 0.5;
  const u32 m = k >= 1 && k < 4294967295.0 ? static_cast<u32>(k) : 1;
  if (std::fabs(rate - 60.0 * m) < m) {
    g_calls.set_blank_rate(0);
    g_calls.set_fast_forward(m);
    return g_state.game.steps_per_blank / m;
  }
  // A fast-forward factor of 2 or more takes precedence over the blank's own period (see
  // GsFramePeriodNs), so it has to be 1 for the rate set next to count.
  g_calls.set_fast_forward(1);
  g_calls.set_blank_rate(rate);
  return g_state.game.steps_per_blank * kStepsPerSecond / rate;
}

// The rate wanted for this picture; -1 for unlocked.
double Wanted(double own) {
  State& s = g_state;
  // Too many pictures without a new game frame: fall back to the own rate and forget the cap, so
  // that the full rate may be tried again once frames resume.
  if (s.still > s.game.still_limit) {
    s.cap = 0;
    return own;
  }
  if (FrameNumber() < FirstFrame()) return own;
  if (WindowMinimized()) return own;
  const std::string text = FrameRateText();
  if (text == "unlocked" || text == "unlimited" || text == "uncapped") return -1;
  double r = 0, limit = 1000;
  if (text == "display") {
    r = WindowRefreshRate();
    // Stays a little below the refresh rate of a variable-refresh display: 144 becomes 139.
    if (WindowVrr()) r = std::floor(r * 0.97);
    limit = 240;
  } else if (!LeadingNumber(text, &r)) {
    r = 0;
  }
  // Rates under one and a half times the own rate are not worth interpolating for: with an own
  // rate of 60, 75 stays at 60 and 90 is taken. The limit applies after that test, and a cap from
  // late pictures can lower the result further.
  double wanted = r >= 1.5 * own ? std::min(limit, r) : own;
  if (s.cap > 0 && s.cap < wanted) wanted = s.cap;
  return wanted;
}

void Switch(double wanted, double own) {
  State& s = g_state;
  // Both flags describe the state being left, so they must be read before the branches below
  // overwrite it.
  const bool from_unlocked = s.unlocked;
  const bool from_above = !s.unlocked && (s.rate > 0 || s.target > 0);
  PutBack();
  Reset();
  // Makes the next sampling window a baseline: late pictures from before or during the switch are
  // then counted into late_seen without lowering the cap.
  s.sampled = 0;
  s.looks = 0;
  const u64 now = g_calls.steady_ns();
  if (wanted < 0) {
    std::fprintf(stderr, "[high fps] unlocked pictures a second\n");
    s.target = 0;
    s.unlocked = true;
    s.rate = 0;
    // With the real clock HighFpsSteps measures elapsed time instead; this quarter step serves the
    // virtual clock and agrees with the 4 blanks per step in HighFpsBlank.
    s.per_picture = 0.25 * s.game.steps_per_blank;
    // Restarts the watchdog's measure; an old time here could make HighFpsBlank leave at the next
    // blank.
    s.last_frame_at = now;
    g_calls.set_fast_forward(1);
    g_calls.set_blank_rate(0);
    g_calls.set_blank_unlocked(true);
    return;
  }
  std::fprintf(stderr, "[high fps] %.0f pictures a second\n", wanted);
  if (wanted > own) {
    s.unlocked = false;
    g_calls.set_blank_unlocked(false);
    s.rise_from = now;
    // Easing is for an adaptive game climbing from its own rate. A change between higher rates, or
    // down from unlocked, takes effect at once.
    if (from_unlocked || from_above || !s.game.adaptive) {
      s.target = 0;
      s.rise_new = false;
      s.rate = wanted;
      s.per_picture = Pace(wanted);
      return;
    }
    if (RiseMs() > 0) {
      s.target = wanted;
      s.rise_new = true;
      // The first eighth, matching part = 1 in Ease: from 60 to 240 the climb starts at 82.5.
      s.rate = own + (wanted - own) * 0.125;
    } else {
      s.target = 0;
      s.rise_new = false;
      s.rate = wanted;
    }
    s.per_picture = Pace(s.rate);
    return;
  }
  s.unlocked = false;
  s.target = 0;
  s.rate = 0;
  s.per_picture = 1.0;
  g_calls.set_blank_unlocked(false);
  g_calls.set_blank_rate(0);
  g_calls.set_fast_forward(1);
}

// The rate climbs in eighths from the own rate to the target, one eighth for every ms / 8
// milliseconds without a late picture, and reaches it at the latest 8 x ms after the switch.
void Ease(double own) {
  State& s = g_state;
  const u64 now = g_calls.steady_ns();
  if (s.rise_new) {
    s.rise_new = false;
    s.part = 1;
    s.part_start = now;
    s.late_mark = LatePictures();
  }
  const double ms = RiseMs();
  const auto since_ms = [now](u64 from) { return now > from ? static_cast<double>(now - from) / 1e6 : 0.0; };
  if (since_ms(s.rise_from) >= 8 * ms) {
    s.part = 8;
  } else if (since_ms(s.part_start) >= ms / 8) {
    // A late picture holds the climb at its present part, and a new interval with a new mark
    // starts either way.
    if (LatePictures() == s.late_mark) ++s.part;
    s.part_start = now;
    s.late_mark = LatePictures();
  }
  const double w = s.part >= 8 ? s.target : own + s.part * (s.target - own) * 0.125;
  // The margin keeps Pace from being called again while the part is unchanged, and the rate from
  // falling during a climb.
  if (w > s.rate + 0.5) {
    s.rate = w;
    s.per_picture = Pace(w);
  }
  if (s.part >= 8) s.target = 0;
}

void ResetStepper() {
  g_state = State{};
  g_calls = kRealCalls;
  g_once = Once{};
  g_blanks_since.store(0);
  ResetFiles();
}

const zo2zori::testing::ResetHook kReset("high fps", 18, ResetStepper);

}  // namespace

// Blanks since the last game frame: HighFpsBlank adds to it, HighFpsFrameSteps clears it.
std::atomic<i32> g_blanks_since{0};

State& St() { return g_state; }
testing::HighFpsCalls& Calls() { return g_calls; }

bool Active() { return g_state.rate > 0 || g_state.unlocked; }

// Forgets samples and step accounting but leaves the rate, target and cap to the caller. With time
// at 1.0 the next paced picture makes a step at once, and with counted false the next game frame
// counts as one step instead of a difference from an old count.
void Reset() {
  State& s = g_state;
  s.last.clear();
  s.now.clear();
  s.known.clear();
  s.stepped.clear();
  s.stepped_before.clear();
  s.time = 1.0;
  s.last_step_clock_ns = 0;
  s.behind = 0;
  s.counted = false;
}

}  // namespace high_fps

using high_fps::Active;
using high_fps::g_blanks_since;
using high_fps::St;
using high_fps::State;

void HighFpsConfigure(const HighFpsGame& game) {
  State& s = St();
  s.game = game;
  if (s.game.default_frame_rate == nullptr) s.game.default_frame_rate = "60";
  s.configured = true;
  s.cameras.assign(game.cameras.size(), {});
  for (size_t i = 0; i < game.cameras.size(); ++i) {
    const HighFpsCamera& c = game.cameras[i];
    const i32 n = std::max(c.count, 1);
    high_fps::CameraValues& v = s.cameras[i];
    v.last.assign(n, 0.0f);
    v.now.assign(n, 0.0f);
    v.shown.assign(n, 0.0f);
    v.saved.assign(n, 0.0f);
    const i32 turn = c.quaternion ? 4 : 3;
    // The position needs 3 floats and the rotation 3, or 4 as a quaternion; a negative rotation
    // offset means none. With 7 floats a quaternion may start at 3 but not at 4.
    v.usable = c.position >= 0 && c.position <= n - 3 && (c.rotation < 0 || c.rotation <= n - turn);
    if (!v.usable) {
      std::fprintf(stderr,
                   "[high fps] camera %zu at %08X has its position or rotation outside its %d floats: it is not "
                   "interpolated\n",
                   i, c.address, n);
    }
  }
}

double HighFpsOwnRate() { return St().configured ? 60.0 * St().game.steps_per_blank : 0.0; }

bool HighFpsActive() { return Active(); }

float HighFpsPictureTime() { return St().picture_time; }

int HighFpsSteps(unsigned pictures, int max_steps) {
  State& s = St();
  if (!Active()) return -1;
  max_steps = std::max(max_steps, 0);
  const testing::HighFpsCalls& calls = high_fps::Calls();
  if (!calls.virtual_clock() && (s.unlocked || s.game.clock_steps)) {
    const u64 now = calls.clock_ns();
    // On the first call, or when the clock went back, there is no interval to measure: time 1.0
    // yields one step now.
    if (s.last_step_clock_ns == 0 || s.last_step_clock_ns > now) {
      s.last_step_clock_ns = now;
      s.time = 1.0;
    } else {
      const u64 elapsed = std::min<u64>(now - s.last_step_clock_ns, 100000000);
      s.time += static_cast<double>(elapsed) / (1e9 / (s.game.steps_per_blank * high_fps::kStepsPerSecond));
      s.last_step_clock_ns = now;
    }
    int count = 0;
    // Runs one past max_steps to detect a backlog, which is then dropped: time 5.5 with max_steps
    // 2 returns 2 and leaves 0. The tolerance can leave time just below 0, hence the clamp for
    // picture_time.
    while (s.time >= 0.999999 && count <= max_steps) {
      s.time -= 1;
      ++count;
    }
    if (count > max_steps) {
      s.time = 0;
      count = max_steps;
    }
    s.picture_time = static_cast<float>(std::clamp(s.time, 0.0, 1.0));
    return count;
  }
  // At half a step per picture, time goes 1.5, step, 0.5, then 1.0 without a step, then 1.5 again:
  // one step every second picture. The tolerance keeps rounding from adding a step at 1.0.
  s.time += std::max(pictures, 1u) * s.per_picture;
  int count = 0;
  while (s.time > 1.000001 && count <= max_steps) {
    s.time -= 1;
    ++count;
  }
  if (count > max_steps) {
    s.time = 1.0;
    return max_steps;
  }
  return count;
}

bool HighFpsFrameSteps(unsigned step_count, unsigned blanks) {
  State& s = St();
  const testing::HighFpsCalls& calls = high_fps::Calls();
  g_blanks_since.exchange(0);
  ++s.frames;
  s.last_frame_at = calls.steady_ns();
  if (s.game.adaptive && !s.unlocked && s.rate > 0) {
    ++s.sampled;
    const i32 pictures = static_cast<i32>(s.rate * 2);
    if (s.sampled >= pictures) {
      const u64 seen = LatePictures();
      const u64 late = seen - s.late_seen;
      s.late_seen = seen;
      s.sampled = 0;
      const bool baseline = s.looks == 0;
      ++s.looks;
      // More than one in twenty is too many: at rate 120 the window is 240 calls, so 13 late
      // pictures lower the cap and 12 do not.
      if (!baseline && late * 20 > static_cast<u64>(pictures)) {
        // The next multiple of 60 strictly below the rate, but not below the own rate: 144 gives
        // 120, and 120 gives 60. Wanted applies it at the next picture.
        s.cap = std::max(std::ceil(s.rate / 60 - 1 - 0.000001) * 60, 60 * s.game.steps_per_blank);
        std::fprintf(stderr,
                     "[high fps] %llu of %d pictures late at %.0f a second: %.0f until the game's frames next stop\n",
                     static_cast<unsigned long long>(late), pictures, s.rate, s.cap);
      }
    }
  }
  s.frame_steps = s.counted ? step_count - s.step_count : 1;
  s.frame_blanks = blanks;
  s.step_count = step_count;
  s.counted = true;
  const bool active = Active();
  if (active && (calls.virtual_clock() || !(s.unlocked || s.game.clock_steps))) {
    // Steps made minus steps due, plus what was carried over. At half a step per blank, a frame
    // with one step leaves 0.5 and shows time 0.5; the next, without a step, leaves 0 and shows 1.
    double behind = s.frame_steps - std::max(blanks, 1u) * s.per_picture + s.behind;
    if (behind >= 1) behind -= std::floor(behind);
    if (behind < 0) behind = 0;
    s.behind = behind;
    s.picture_time = static_cast<float>(1 - behind);
  } else if (!active) {
    s.picture_time = 1.0f;
  }
  // False when the stepper is active and the frame made no step.
  return s.frame_steps != 0 || !active;
}

void HighFpsBlank() {
  State& s = St();
  if (!Active()) return;
  const testing::HighFpsCalls& calls = high_fps::Calls();
  const u64 limit = static_cast<u64>(std::max(s.game.stall_blanks, 1));
  if (s.unlocked && !calls.virtual_clock()) {
    if (s.last_frame_at == 0) return;
    const u64 now = calls.steady_ns();
    if (now > s.last_frame_at && now - s.last_frame_at > limit * high_fps::kBlankNs)
      HighFpsLeave("the game's frames stopped");
    return;
  }
  // Scales the limit to the faster blanks: at 144 per is 2, so with 10 stall blanks the 21st blank
  // without a game frame leaves.
  const i64 per = s.unlocked ? 4 : std::max<i64>(static_cast<i64>(s.rate / 60 + 0.5), 1);
  const i64 waits = static_cast<i64>(g_blanks_since.fetch_add(1)) + 1;
  if (waits > per * s.game.stall_blanks) HighFpsLeave("the game's frames stopped");
}

void HighFpsLeave(const char* why) {
  State& s = St();
  if (!Active()) return;
  std::fprintf(stderr, "[high fps] %.0f pictures a second (%s)\n", 60 * s.game.steps_per_blank,
               why != nullptr ? why : "");
  s.cap = 0;
  s.target = 0;
  // Placed values are forgotten here, without the PutBack call that Switch makes.
  s.placed.clear();
  for (high_fps::CameraValues& v : s.cameras) v.in_place = false;
  s.unlocked = false;
  s.rate = 0;
  s.per_picture = 1.0;
  high_fps::Reset();
  const testing::HighFpsCalls& calls = high_fps::Calls();
  calls.set_blank_unlocked(false);
  calls.set_blank_rate(0);
  calls.set_fast_forward(1);
}

void HighFpsPicture() {
  State& s = St();
  const double own = high_fps::Own();
  if (s.frames == s.still_frames) {
    if (s.still < INT32_MAX) ++s.still;
  } else {
    s.still = 0;
  }
  s.still_frames = s.frames;

  const double wanted = high_fps::Wanted(own);
  // In the same terms as Wanted, -1 for unlocked. During a climb the target counts, not the
  // interim rate, or each picture would look like a new switch.
  const double current = s.unlocked ? -1 : s.target > 0 ? s.target : s.rate > 0 ? s.rate : own;
  if (std::fabs(wanted - current) >= 0.5) {
    ++s.differing;
    // Going up, or to another rate above the own one, happens at once; returning to the own rate
    // needs switch_pictures differing pictures in a row.
    const i32 needed = wanted < 0 || wanted > own ? 1 : std::max(s.game.switch_pictures, 1);
    if (s.differing >= needed) {
      s.differing = 0;
      high_fps::Switch(wanted, own);
    }
  } else {
    s.differing = 0;
  }

  if (!s.unlocked && s.target > 0 && s.rate > 0) high_fps::Ease(own);
  if (!s.unlocked && !(s.rate > 0)) return;
  high_fps::Place();
}

namespace testing {

// A live reference, so a test's replacements stay in force until ResetStepper runs.
HighFpsCalls& HighFpsNeighbours() { return high_fps::Calls(); }

HighFpsView HighFpsState() {
  const State& s = St();
  HighFpsView v;
  v.rate = s.rate;
  v.target = s.target;
  v.per_picture = s.per_picture;
  v.time = s.time;
  v.behind = s.behind;
  v.cap = s.cap;
  v.unlocked = s.unlocked;
  v.frames = s.frames;
  v.steps = s.steps;
  v.last = s.last.size();
  v.now = s.now.size();
  v.known = s.known;
  v.placed = s.placed.size();
  for (const high_fps::CameraValues& c : s.cameras) {
    v.cameras.push_back({c.now.size(), c.cut, c.flipped, c.in_place, c.moved, c.turned});
  }
  return v;
}

}  // namespace testing

}  // namespace zo2zori
