// The high-frame-rate stepper's two diagnostic files, comma-separated text: the blend log
// (ZO2ZORI_HIGH_FPS_BLENDS: at each game step, every captured matrix whose motion looks like a
// jump, a turn or a change of handedness) and the trace (ZO2ZORI_HIGH_FPS_TRACE: one line per
// picture with the rate, the step counters, every camera and every followed position). Each is
// opened once, when first needed; one that cannot be opened stays off for the run, silently.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/gs/high_fps_state.h"
#include "host/kernel/timers.h"

namespace zo2zori::high_fps {

namespace {

// Writes two optional comma-separated logs from the stepper's shared state without changing guest
// memory. The blend log is written at the end of HighFpsStepped, once the last and now snapshots
// are both filled, and compares each matrix across them. The trace is written at the end of Place,
// while the blended values are still in guest memory, so it can set the placed values beside the
// two steps they came from. Both keep their file and their memory of earlier calls in file-level
// objects until ResetFiles clears them.
struct BlendLog {
  bool opened = false;
  std::FILE* file = nullptr;
  u64 start_ns = 0;
  std::map<u32, float> before;  // moved, per address, at the previous logged step
};

struct Trace {
  bool opened = false;
  std::FILE* file = nullptr;
  // Empty until the first line is written, so a frame numbered 0 is not mistaken for a repeat.
  std::optional<u64> last_frame;
  std::vector<u32> chosen;  // per followed position: the address of the matrix followed (0 at first)
};

BlendLog g_blends;
Trace g_trace;

// An unset variable and a failed open both give null, the one thing callers test. An existing file
// at the path is truncated.
std::FILE* Open(const char* variable) {
  const char* path = std::getenv(variable);
  if (path == nullptr) return nullptr;
  return std::fopen(path, "wb");
}

// Determinant of the 3x3 rotation part. Only its sign is used: negating one row of the identity
// turns 1 into -1, a change of handedness.
float Determinant(const Matrix& m) {
  return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
         m[2] * (m[4] * m[9] - m[5] * m[8]);
}

float Distance(const float* a, const float* b) {
  const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// The column order must match what TracePicture, TraceCamera (11 values) and TraceSubject (12
// values) print; change them together.
void WriteTraceHeader(std::FILE* f, size_t cameras, size_t subjects) {
  std::fputs("frame,ms,rate,ticks,t,placed,blanks,known", f);
  for (size_t j = 0; j < cameras; ++j) {
    std::fprintf(f,
                 ",c%zu_last_x,c%zu_last_y,c%zu_last_z,c%zu_now_x,c%zu_now_y,c%zu_now_z,c%zu_x,c%zu_y,c%zu_z,c%zu_step,"
                 "c%zu_turn",
                 j, j, j, j, j, j, j, j, j, j, j);
  }
  for (size_t i = 0; i < subjects; ++i) {
    std::fprintf(f,
                 ",s%zu_addr,s%zu_off,s%zu_last_x,s%zu_last_y,s%zu_last_z,s%zu_now_x,s%zu_now_y,s%zu_now_z,s%zu_x,"
                 "s%zu_y,s%zu_z,s%zu_placed",
                 i, i, i, i, i, i, i, i, i, i, i, i);
  }
  std::fputc('\n', f);
}

// The cosine of a camera's turn at the latest step (1 without a rotation).
float CameraTurn(const HighFpsCamera& c, const CameraValues& v) {
  if (c.rotation < 0 || !v.usable) return 1;
  const float* p = v.last.data() + c.rotation;
  const float* q = v.now.data() + c.rotation;
  if (!c.quaternion) return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
  const float pq = p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + p[3] * q[3];
  const float lengths = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2] + p[3] * p[3]) *
                        std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  // The absolute value is taken because a quaternion and its negation are the same rotation; the
  // cap at 1 absorbs rounding.
  const float cosine = lengths <= 0.000001f ? 1.0f : std::fmin(std::fabs(pq) / lengths, 1.0f);
  // The quaternion product gives the cosine of half the turn, so it is doubled here: 0.5 means a
  // half turn of 60 degrees, and 2 x 0.25 - 1 = -0.5 is the cosine of 120.
  return 2 * cosine * cosine - 1;
}

void TraceCamera(std::FILE* f, const HighFpsCamera& c, const CameraValues& v) {
  float last[3] = {}, now[3] = {}, shown[3] = {};
  if (v.usable) {
    std::memcpy(last, v.last.data() + c.position, sizeof last);
    std::memcpy(now, v.now.data() + c.position, sizeof now);
    // The shown values belong to this picture only while in_place is set; for a camera left alone,
    // as after a cut, they may be from an earlier picture, so the newest step is printed.
    std::memcpy(shown, (v.in_place ? v.shown : v.now).data() + c.position, sizeof shown);
  }
  std::fprintf(f, ",%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.4f,%.5f", last[0], last[1], last[2], now[0], now[1],
               now[2], shown[0], shown[1], shown[2], Distance(last, now), CameraTurn(c, v));
}

void TraceSubject(std::FILE* f, u32 address, u32& chosen) {
  const State& s = St();
  float p[3] = {};
  if (const u8* src = Resolve(address, 12)) std::memcpy(p, src, sizeof p);
  const Matrix* held = s.now.Find(chosen);
  // The matrix followed so far is kept while it lies within 3 units of the position, so the trace
  // does not hop between close neighbours. Otherwise the nearest one is taken, however far away.
  if (held == nullptr || Distance(held->data() + 12, p) > 3) {
    bool found = false;
    float nearest = 0;
    for (const auto& [at, m] : s.now) {
      const float d = Distance(m.data() + 12, p);
      if (!found || d < nearest) {
        found = true;
        chosen = at;
        nearest = d;
      }
    }
  }
  const Matrix* n = s.now.Find(chosen);
  // Reached only when the snapshot holds no matrix; twelve zeros keep the columns aligned.
  if (n == nullptr) {
    std::fputs(",0,0,0,0,0,0,0,0,0,0,0,0", f);
    return;
  }
  const float* now = n->data() + 12;
  const Matrix* l = s.last.Find(chosen);
  // A matrix absent from the older snapshot is printed as not having moved.
  const float* last = l != nullptr ? l->data() + 12 : now;
  const float* placed = now;
  bool has_placed = false;
  for (const Placed& r : s.placed) {
    if (r.address == chosen) {
      placed = r.placed.data() + 12;
      has_placed = true;
      break;
    }
  }
  std::fprintf(f, ",%08X,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d", chosen, Distance(now, p), last[0],
               last[1], last[2], now[0], now[1], now[2], placed[0], placed[1], placed[2], has_placed ? 1 : 0);
}

}  // namespace

void LogBlends() {
  if (!g_blends.opened) {
    g_blends.opened = true;
    g_blends.file = Open("ZO2ZORI_HIGH_FPS_BLENDS");
    if (g_blends.file != nullptr) std::fputs("ms,frame,step,address,why,moved,before,turn,x,y,z,cut\n", g_blends.file);
    g_blends.start_ns = Calls().steady_ns();
  }
  std::FILE* f = g_blends.file;
  if (f == nullptr) return;
  const State& s = St();
  const u64 now_ns = Calls().steady_ns();
  const double ms = now_ns > g_blends.start_ns ? static_cast<double>(now_ns - g_blends.start_ns) / 1e6 : 0.0;
  // Rebuilt at each step, so a matrix missing from either snapshot loses its history and starts
  // again with a before of -1.
  std::map<u32, float> recorded;
  for (const auto& [address, n] : s.now) {
    const Matrix* found = s.last.Find(address);
    if (found == nullptr) continue;
    const Matrix& l = *found;
    const float moved = Moved(l, n);
    const float turn = TurnDegrees(l, n);
    const auto prior = g_blends.before.find(address);
    const float before = prior != g_blends.before.end() ? prior->second : -1.0f;
    recorded[address] = moved;
    const char* why = nullptr;
    // The first matching reason wins. With 0.5 before, a move of 2.5 is a jump (above 1 and above
    // 2.0); a move of 12 with no history is far, since the before >= 0 test keeps -1 out of the
    // ratio.
    if ((Determinant(l) < 0) != (Determinant(n) < 0)) {
      why = "flip";
    } else if (before >= 0 && moved > 1 && moved > 4 * before) {
      why = "jump";
    } else if (moved > 10) {
      why = "far";
    } else if (turn > 30) {
      why = "turn";
    }
    if (why == nullptr) continue;
    std::fprintf(f, "%.1f,%llu,%u,%08X,%s,%.3f,%.3f,%.1f,%.2f,%.2f,%.2f,%d\n", ms,
                 static_cast<unsigned long long>(s.frames), static_cast<u32>(s.steps), address, why, moved, before,
                 turn, n[12], n[13], n[14], moved > s.game.max_move ? 1 : 0);
  }
  g_blends.before = std::move(recorded);
}

void TracePicture() {
  const State& s = St();
  if (!g_trace.opened) {
    g_trace.opened = true;
    g_trace.file = Open("ZO2ZORI_HIGH_FPS_TRACE");
    if (g_trace.file != nullptr) WriteTraceHeader(g_trace.file, s.cameras.size(), s.game.trace_subjects.size());
    g_trace.chosen.assign(s.game.trace_subjects.size(), 0);
  }
  std::FILE* f = g_trace.file;
  // At most one line per frame count, even if placement runs again for the same frame.
  if (f == nullptr || g_trace.last_frame == s.frames) return;
  g_trace.last_frame = s.frames;
  // The time here is the guest clock, while the blend log counts host time from its first call, so
  // the two ms columns are not comparable. The last value is the size of the current snapshot, not
  // of the known list.
  std::fprintf(f, "%llu,%.3f,%.0f,%u,%.4f,%zu,%u,%zu", static_cast<unsigned long long>(s.frames),
               static_cast<double>(Calls().clock_ns()) / 1e6, s.rate, s.frame_steps, s.picture_time, s.placed.size(),
               s.frame_blanks, s.now.size());
  for (size_t j = 0; j < s.cameras.size(); ++j) TraceCamera(f, s.game.cameras[j], s.cameras[j]);
  g_trace.chosen.resize(s.game.trace_subjects.size(), 0);
  for (size_t i = 0; i < s.game.trace_subjects.size(); ++i)
    TraceSubject(f, s.game.trace_subjects[i], g_trace.chosen[i]);
  std::fputc('\n', f);
  if (s.frames % 120 == 0) std::fflush(f);
}

// The files are closed before the objects are replaced, which would lose the handles. The next
// call then reads the environment again and reopens, truncating a file at the same path.
void ResetFiles() {
  if (g_blends.file != nullptr) std::fclose(g_blends.file);
  if (g_trace.file != nullptr) std::fclose(g_trace.file);
  g_blends = BlendLog{};
  g_trace = Trace{};
}

}  // namespace zo2zori::high_fps
