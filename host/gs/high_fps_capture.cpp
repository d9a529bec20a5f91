// What the high-frame-rate stepper interpolates: the snapshot at each game step (the camera
// blocks with their cut and flip tests, the search for rigid matrices in the configured guest
// ranges, each matrix's motion), and the placement of the blended values for an in-between
// picture (the second half of HighFpsPicture), with the put-back of what it replaced.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>

#include "generated/accessors.h"
#include "host/base/reset.h"
#include "host/gs/high_fps.h"
#include "host/gs/high_fps_state.h"

namespace zo2zori {

namespace high_fps {

namespace {

// The angle in degrees whose cosine is c, worked out in double and rounded once: a turn of
// exactly 60 degrees (cosine 0.5) is 60, where the float product acos(c) x 57.29578 lands one
// step either side of it and never on the cut's bound.
float DegreesOf(float c) { return static_cast<float>(std::acos(static_cast<double>(c)) * (180 / std::numbers::pi)); }

// How far a camera's turn may pass a cut's bound and still count as on it. The game's camera
// vectors are floats, so a turn measured between two of them is off the angle they were made for
// by their rounding and that of the dot product: up to about 0.0001 degree between 30 and 175
// degrees. A turn that lies on a bound (60 degrees, or 61 after a turn of 30.5, which measures
// 30.499996) falls either side of it by that rounding alone; a thousandth of a degree is well
// above the rounding and far below any turn the game's cameras tell apart.
constexpr float kTurnRounding = 0.001f;

// ZO2ZORI_HIGH_FPS_NO_BLEND and ZO2ZORI_HIGH_FPS_POKE, read once at first use.
struct Switches {
  bool read = false;
  bool no_blend = false;
  u32 poke = 0;
};
Switches g_switches;

const Switches& Env() {
  if (!g_switches.read) {
    g_switches.read = true;
    g_switches.no_blend = std::getenv("ZO2ZORI_HIGH_FPS_NO_BLEND") != nullptr;
    if (const char* poke = std::getenv("ZO2ZORI_HIGH_FPS_POKE")) {
      g_switches.poke = static_cast<u32>(std::strtoul(poke, nullptr, 16));
    }
  }
  return g_switches;
}

const zo2zori::testing::ResetHook kReset("high fps switches", 18, [] { g_switches = Switches{}; });

float Dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Dot4(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }

Matrix Load(const u8* p) {
  Matrix m;
  std::memcpy(m.data(), p, sizeof m);
  return m;
}

// Rows 0-2 unit length (within 0.01 in the square) and at right angles (dot products below
// 0.01), the translation below 1000000 in each component; a NaN fails.
bool Rigid(const u8* p) {
  float m[16];
  std::memcpy(m, p, 16);
  const float l0 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
  if (!(std::fabs(l0 - 1.0f) < 0.01f)) return false;
  std::memcpy(m + 4, p + 16, 48);
  for (int k = 1; k < 3; ++k) {
    const float* r = m + 4 * k;
    if (!(std::fabs(r[0] * r[0] + r[1] * r[1] + r[2] * r[2] - 1.0f) < 0.01f)) return false;
  }
  if (!(std::fabs(Dot3(m, m + 4)) < 0.01f) || !(std::fabs(Dot3(m, m + 8)) < 0.01f) ||
      !(std::fabs(Dot3(m + 4, m + 8)) < 0.01f)) {
    return false;
  }
  return std::fabs(m[12]) < 1000000.0f && std::fabs(m[13]) < 1000000.0f && std::fabs(m[14]) < 1000000.0f;
}

void CaptureCameras() {
  State& s = St();
  for (size_t i = 0; i < s.cameras.size(); ++i) {
    const HighFpsCamera& c = s.game.cameras[i];
    CameraValues& v = s.cameras[i];
    if (!v.usable) continue;
    const size_t n = v.now.size();
    const u8* p = Resolve(c.address, static_cast<u32>(n * 4));
    if (p == nullptr) continue;
    v.last = v.now;
    std::memcpy(v.now.data(), p, n * 4);
    const float* last = v.last.data();
    const float* now = v.now.data();
    const std::array<float, 3> d = {now[c.position] - last[c.position], now[c.position + 1] - last[c.position + 1],
                                    now[c.position + 2] - last[c.position + 2]};
    const float m = std::sqrt(Dot3(d.data(), d.data()));
    float a = 0;
    if (c.rotation >= 0) {
      const float* pr = last + c.rotation;
      const float* qr = now + c.rotation;
      if (c.quaternion) {
        const float l = std::sqrt(Dot4(pr, pr) * Dot4(qr, qr));
        if (l > 0.000001f) a = 2 * DegreesOf(std::min(std::fabs(Dot4(pr, qr)) / l, 1.0f));
      } else {
        const float l = std::sqrt(Dot3(pr, pr) * Dot3(qr, qr));
        if (l > 0.01f) a = DegreesOf(std::clamp(Dot3(pr, qr) / l, -1.0f, 1.0f));
      }
    }
    const bool reversed = m > 1 && Dot3(v.move.data(), d.data()) < 0;
    const bool jumped = m > 1 && m > 3 * v.moved;
    if (reversed || jumped) {
      v.cut = true;
      v.flipped = false;
      v.move = d;
      v.moved = m;
      v.turned = a;
      continue;
    }
    const bool ok = a <= 170 || c.quaternion;
    v.flipped = !ok;
    v.cut = ok && a > 60 + kTurnRounding && a > 2 * v.turned + kTurnRounding;
    v.move = d;
    v.moved = m;
    if (ok) v.turned = a;
  }
}

void FullSearch() {
  State& s = St();
  s.known.clear();
  for (const GuestRange& r : s.game.matrix_ranges) {
    if (r.end < r.first || r.end - r.first < 64) continue;
    const u32 length = r.end - r.first;
    const u8* base = Resolve(r.first, length);
    if (base == nullptr) continue;
    u32 off = 0;
    while (off <= length - 64) {
      if (Rigid(base + off)) {
        const u32 address = r.first + off;
        s.now.Add(address, Load(base + off));
        s.known.push_back(address);
        off += 64;
      } else {
        off += 16;
      }
    }
  }
  s.now.Seal();
}

void Rescan() {
  State& s = St();
  for (const u32 address : s.known) {
    const u8* p = Resolve(address, 64);
    if (p != nullptr && Rigid(p)) s.now.Add(address, Load(p));
  }
  s.now.Seal();
}

void Motion() {
  State& s = St();
  s.stepped_before.swap(s.stepped);
  s.stepped.clear();
  auto l = s.last.begin();
  for (const auto& [address, n] : s.now) {
    while (l != s.last.end() && l->first < address) ++l;
    if (l == s.last.end() || l->first != address) continue;
    s.stepped.Add(address, Stepped{Moved(l->second, n), TurnDegrees(l->second, n)});
  }
}

bool InRange(float v) {
  const float a = std::fabs(v);
  return a > 0.000001f && a < 1000000.0f;
}

void PlaceCameras(float t) {
  State& s = St();
  for (size_t i = 0; i < s.cameras.size(); ++i) {
    const HighFpsCamera& c = s.game.cameras[i];
    CameraValues& v = s.cameras[i];
    if (!v.usable || v.cut) continue;
    const size_t n = v.now.size();
    u8* p = Resolve(c.address, static_cast<u32>(n * 4));
    if (p == nullptr) continue;
    std::memcpy(v.saved.data(), p, n * 4);
    v.shown = v.saved;
    const i64 q = c.rotation >= 0 && c.quaternion ? c.rotation : -1;
    const i64 f = c.rotation >= 0 && v.flipped ? c.rotation : -1;
    for (size_t k = 0; k < n; ++k) {
      const i64 kk = static_cast<i64>(k);
      if (q >= 0 && q <= kk && kk < q + 4) continue;
      if (f >= 0 && f <= kk && kk < f + 3) continue;
      const float a = v.last[k], b = v.now[k];
      if (a == b || !InRange(a) || !InRange(b) || std::fabs(b - a) >= s.game.max_move) continue;
      v.shown[k] = a + (b - a) * t;
    }
    if (q >= 0) {
      const float* pq = v.last.data() + q;
      const float* rq = v.now.data() + q;
      float x[4];
      if (Dot4(pq, rq) < 0) {
        for (int j = 0; j < 4; ++j) x[j] = (pq[j] + rq[j]) * t - pq[j];
      } else {
        for (int j = 0; j < 4; ++j) x[j] = pq[j] + (rq[j] - pq[j]) * t;
      }
      const float xx = Dot4(x, x), rr = Dot4(rq, rq);
      if (xx > 1e-12f && rr > 1e-12f) {
        const float scale = std::sqrt(rr / xx);
        for (int j = 0; j < 4; ++j) v.shown[q + j] = x[j] * scale;
      }
    }
    std::memcpy(p, v.shown.data(), n * 4);
    v.in_place = true;
  }
}

void Normalise(float* v) {
  const float length = std::sqrt(Dot3(v, v));
  if (length > 0) {
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
  }
}

void PlaceMatrices(float t) {
  State& s = St();
  const float u = 1 - t;
  for (const auto& [address, n] : s.now) {
    const Matrix* found = s.last.Find(address);
    if (found == nullptr) continue;
    const Matrix& l = *found;
    const float moved = Moved(l, n);
    if (std::equal(n.begin(), n.begin() + 12, l.begin()) && moved == 0) continue;
    if (moved > s.game.max_move) continue;
    const Stepped* st = s.stepped.Find(address);
    const Stepped* sb = s.stepped_before.Find(address);
    if (st != nullptr && sb != nullptr) {
      const Stepped& a = *st;
      const Stepped& b = *sb;
      if (a.moved > 2 && a.moved > 4 * b.moved) continue;
      if (a.turned > 60 && a.turned > 4 * b.turned + 10) continue;
    }
    u8* p = Resolve(address, 64);
    if (p == nullptr) continue;
    float z[3], y[3], x[3], x_mix[3], tr[3];
    for (int j = 0; j < 3; ++j) {
      z[j] = u * l[8 + j] + t * n[8 + j];
      y[j] = u * l[4 + j] + t * n[4 + j];
      x_mix[j] = u * l[j] + t * n[j];
      tr[j] = l[12 + j] + (n[12 + j] - l[12 + j]) * t;
    }
    Normalise(z);
    const float yz = Dot3(y, z);
    for (int j = 0; j < 3; ++j) y[j] -= yz * z[j];
    Normalise(y);
    x[0] = y[1] * z[2] - y[2] * z[1];
    x[1] = y[2] * z[0] - y[0] * z[2];
    x[2] = y[0] * z[1] - y[1] * z[0];
    if (Dot3(x, x_mix) < 0) {
      for (float& e : x) e = -e;
    }
    Placed record;
    record.address = address;
    record.prior = Load(p);
    Matrix m = record.prior;
    for (int j = 0; j < 3; ++j) {
      m[j] = x[j];
      m[4 + j] = y[j];
      m[8 + j] = z[j];
      m[12 + j] = tr[j];
    }
    m[3] = n[3];
    m[7] = n[7];
    m[11] = n[11];
    std::memcpy(p, m.data(), 60);
    record.placed = Load(p);
    s.placed.push_back(record);
  }
}

void Poke() {
  const u32 address = Env().poke;
  if (address == 0) return;
  u8* p = Resolve(address, 4);
  if (p == nullptr) return;
  float v;
  std::memcpy(&v, p, 4);
  v += 0.5f;
  std::memcpy(p, &v, 4);
}

}  // namespace

u8* Resolve(u32 address, u32 length) {
  const u64 end = static_cast<u64>(address) + length;
  if (end <= 0x2000000u) return generated::ram_base + address;
  if (address >= 0x70000000u && end <= 0x70004000u) return generated::scratchpad_base + (address - 0x70000000u);
  return generated::RamPointerElsewhere(address, length);
}

float Moved(const Matrix& from, const Matrix& to) {
  const float d[3] = {to[12] - from[12], to[13] - from[13], to[14] - from[14]};
  return std::sqrt(Dot3(d, d));
}

float TurnDegrees(const Matrix& from, const Matrix& to) {
  const float sum = Dot3(from.data(), to.data()) + Dot3(from.data() + 4, to.data() + 4) +
                    Dot3(from.data() + 8, to.data() + 8);
  const float c = std::clamp((sum - 1) * 0.5f, -1.0f, 1.0f);
  return DegreesOf(c);
}

void PutBack() {
  State& s = St();
  for (const Placed& record : s.placed) {
    u8* p = Resolve(record.address, 64);
    if (p != nullptr && std::memcmp(p, record.placed.data(), 64) == 0) std::memcpy(p, record.prior.data(), 64);
  }
  s.placed.clear();
  for (size_t i = 0; i < s.cameras.size(); ++i) {
    CameraValues& v = s.cameras[i];
    if (!v.in_place) continue;
    v.in_place = false;
    const size_t n = v.shown.size();
    u8* p = Resolve(s.game.cameras[i].address, static_cast<u32>(n * 4));
    if (p != nullptr && std::memcmp(p, v.shown.data(), n * 4) == 0) std::memcpy(p, v.saved.data(), n * 4);
  }
}

void Place() {
  State& s = St();
  if (Env().no_blend) return;
  PutBack();
  const float t = s.picture_time;
  if (t < 1 && !s.last.empty()) {
    PlaceCameras(t);
    const bool any_cut = std::any_of(s.cameras.begin(), s.cameras.end(), [](const CameraValues& v) { return v.cut; });
    if (!any_cut) PlaceMatrices(t);
  }
  Poke();
  TracePicture();
}

}  // namespace high_fps

void HighFpsStepped() {
  using namespace high_fps;
  State& s = St();
  if (!Active()) return;
  CaptureCameras();
  s.last.swap(s.now);
  s.now.clear();
  ++s.steps;
  if (s.steps % 4 == 0 || s.known.empty()) {
    FullSearch();
  } else {
    Rescan();
  }
  Motion();
  LogBlends();
}

}  // namespace zo2zori
