// The game layer's interpolation for high frame rates: capture at each game step, placement for a
// picture, and the put-back after the scene render (see high_fps_scene.h).
#include "game/high_fps_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "generated/accessors.h"
#include "host/base/reset.h"
#include "zo2zori/memory.h"

namespace kv2::high_fps {

namespace {

// The game's camera matrices.
constexpr u32 kProjection = 0x2b5880;      // camera space to screen; read only
constexpr u32 kView = 0x2b5a00;            // world to camera
constexpr u32 kOrientation = 0x2b5a80;     // the transpose of the view's rotation
constexpr u32 kViewProjection = 0x2b5c00;  // view x projection
constexpr u32 kFrameCopy = 0x2b5d80;       // the frame's copy of view x projection

// The moving things: two fixed object arrays, two reached through the stage's pointers, and the
// particle list. Offsets from gp.
constexpr u32 kArray1 = 0x2c2b00;
constexpr u32 kArray2 = 0x2ce400;
constexpr u32 kArray1Count = 19788;  // s32, at most 8
constexpr u32 kArray3Base = 19776;
constexpr u32 kArray4Base = 19768;
constexpr u32 kArrayCounts = 19724;  // the word P: u16 counts at P and P + 4
constexpr u32 kParticleList = 0x3c1780;
constexpr u32 kParticleCount = 19628;  // s32, at most 1024
constexpr u32 kParticleFirst = 0x2d4d00, kParticleLast = 0x353570;

// Where records may lie.
constexpr u32 kRamLow = 0x100000, kRamHigh = 0x1f80000;
constexpr u32 kRecordBytes = 384, kPartBytes = 256, kMaxRecords = 512, kMaxParts = 128;
constexpr u32 kLastRecord = 0x1f7fe80;  // a record beyond it would pass kRamHigh
constexpr i32 kMaxParticles = 1024;

constexpr float kFar = 1000000.0f;
constexpr float kMaxMove = 50.0f;
constexpr float kMaxParticleMove = 40.0f;

// One particle's state at one step. The kind guards against a record that was reused:
// PlaceParticles blends two samples when their kinds match.
struct ParticleSample {
  u16 kind = 0;       // the record's first halfword
  Vec3 pos{};         // at record + 128
  Vec3 second_pos{};  // at record + 96
  bool has_second_pos = false;
};

// Both values are kept because the put-back restores saved where memory still holds placed, so a
// value the game wrote in between survives.
template <typename T>
struct PlacedValue {
  u32 address = 0;
  T saved{};   // what guest memory held before placement
  T placed{};  // what was written
};
using PlacedMat4 = PlacedValue<Mat4>;
using PlacedVec3 = PlacedValue<Vec3>;

// A hash map keyed by guest address, with open addressing: once grown it allocates nothing,
// clear empties it in place (its slots kept, by a generation count), and a walk visits the
// entries in the order they came. The first value inserted for an address stays.
template <typename T>
class AddressMap {
 public:
  // Growing before the probe keeps at least half the slots free, so each probe ends at a free
  // slot. With 1024 slots the 513th entry triggers it, as 2 * 513 exceeds 1024. False means the
  // address was already there and its value was kept.
  bool Insert(u32 address, const T& value) {
    if (2 * (used_.size() + 1) > slots_.size()) Grow();
    for (u32 i = Hash(address);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.generation != generation_) {
        slot = {address, generation_, value};
        used_.push_back(i);
        return true;
      }
      if (slot.address == address) return false;
    }
  }
  const T* Find(u32 address) const {
    // An unused map has no slots and a shift of 32, which is undefined for a u32, so the hash must
    // not be computed.
    if (used_.empty()) return nullptr;
    for (u32 i = Hash(address);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.generation != generation_) return nullptr;
      if (slot.address == address) return &slot.value;
    }
  }
  // The callback must not insert into the map it walks: that can reallocate used_ and the slots.
  template <typename F>
  void ForEach(F&& f) const {
    for (const u32 i : used_) f(slots_[i].address, slots_[i].value);
  }
  void clear() {
    used_.clear();
    // Without this, slots last filled 2^32 clears ago would look current again, and generation 0
    // would match slots that were never filled.
    if (++generation_ == 0) {  // after 2^32 clears: every slot empty again
      for (Slot& slot : slots_) slot.generation = 0;
      generation_ = 1;
    }
  }
  size_t size() const { return used_.size(); }

 private:
  struct Slot {
    u32 address = 0;
    u32 generation = 0;  // the slot is in use while it equals the map's
    T value{};
  };
  // The multiplication spreads neighbouring addresses and the shift keeps the top bits: with 1024
  // slots shift_ is 22, which leaves an index from 0 to 1023.
  u32 Hash(u32 address) const { return (address * 0x9E3779B1u) >> shift_; }
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const std::vector<u32> entries = std::move(used_);
    used_.clear();
    // The old table had 32 - shift_ bits, so 33 - shift_ doubles it: a shift of 22 gives 11 bits,
    // 2048 slots. The first growth makes 1024.
    const u32 bits = old.empty() ? 10 : 33 - static_cast<u32>(shift_);
    slots_.assign(size_t{1} << bits, Slot{});
    mask_ = (1u << bits) - 1;
    shift_ = 32 - static_cast<int>(bits);
    const u32 was = generation_;
    generation_ = 1;
    used_.reserve(slots_.size() / 2);
    for (const u32 i : entries) {
      if (old[i].generation == was) Insert(old[i].address, old[i].value);
    }
  }
  std::vector<Slot> slots_;
  std::vector<u32> used_;
  u32 generation_ = 1;
  u32 mask_ = 0;
  int shift_ = 32;
};

// The capture maps: the previous and the latest step.
AddressMap<Mat4> g_mat_prev, g_mat_curr;
AddressMap<Vec3> g_pos_prev, g_pos_curr;
AddressMap<ParticleSample> g_part_prev, g_part_curr;

// The camera's history.
Mat4 g_cam_prev{}, g_cam_curr{};
Vec3 g_cam_eye_prev{}, g_cam_eye_curr{};
bool g_cam_has_prev = false, g_cam_has_curr = false;
Vec3 g_cam_last_way{};
float g_cam_last_step = 0;
float g_cam_last_turn = 0;
bool g_cam_cut = false;

// What the current picture placed.
bool g_cam_placed = false;
Mat4 g_cam_was_view{}, g_cam_was_inv{}, g_cam_was_vp{}, g_cam_was_rvp{};
Mat4 g_cam_put_view{}, g_cam_put_inv{}, g_cam_put_vp{}, g_cam_put_rvp{};
std::vector<PlacedMat4> g_placed_mats;
std::vector<PlacedVec3> g_placed_vecs;

int g_blend_enabled = -1;  // unread

// ---- guest memory, directly ----

u8* Reach(u32 address, u32 length) {
  // The sum is taken in 64 bits because a 32-bit one could wrap for a high address and pass the
  // RAM test.
  const u64 end = static_cast<u64>(address) + length;
  if (end <= 0x2000000u) return generated::ram_base + address;
  if (address >= 0x70000000u && end <= 0x70004000u) return generated::scratchpad_base + (address - 0x70000000u);
  return generated::RamPointerElsewhere(address, length);
}

template <typename T>
bool Peek(u32 address, T* value) {
  const u8* p = Reach(address, sizeof(T));
  if (p == nullptr) return false;
  std::memcpy(value, p, sizeof(T));
  return true;
}

// Stores as the guest's own stores would: directly, or through guest memory while writes are
// watched.
void Store(u8* p, u32 address, const void* bytes, u32 length) {
  if (!generated::ram_watched) {
    std::memcpy(p, bytes, length);
    return;
  }
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  const u8* from = static_cast<const u8*>(bytes);
  for (u32 i = 0; i < length;) {
    const u32 width = length - i >= 4 ? 4 : 1;
    u32 value = 0;
    std::memcpy(&value, from + i, width);
    memory.Write(address + i, value, width);
    i += width;
  }
}

template <typename T>
bool Poke(u32 address, const T& value) {
  u8* p = Reach(address, sizeof(T));
  if (p == nullptr) return false;
  Store(p, address, &value, sizeof(T));
  return true;
}

// Writes value where guest memory still holds placed, byte for byte.
template <typename T>
void PutBackIfPlaced(u32 address, const T& placed, const T& value) {
  u8* p = Reach(address, sizeof(T));
  // Comparing bytes rather than floats keeps the test exact for NaNs and signed zeros; one changed
  // byte leaves the whole value as the guest wrote it.
  if (p != nullptr && std::memcmp(p, &placed, sizeof(T)) == 0) Store(p, address, &value, sizeof(T));
}

// ---- vectors ----

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Length(const float* a) { return std::sqrt(Dot(a, a)); }
bool Bounded(float v) { return std::isfinite(v) && std::fabs(v) <= kFar; }
bool Bounded(const Vec3& v) { return Bounded(v[0]) && Bounded(v[1]) && Bounded(v[2]); }

Vec3 Minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Along(const Vec3& from, const Vec3& d, float t) {
  return {from[0] + d[0] * t, from[1] + d[1] * t, from[2] + d[2] * t};
}

// Inverts the translation of a rigid view: with row vectors it is -eye x R, and R's inverse is its
// transpose. An unturned view with translation (0, 0, -10) gives the eye (0, 0, 10).
Vec3 Eye(const Mat4& m) {
  Vec3 eye;
  for (int j = 0; j < 3; ++j) eye[j] = -(m[4 * j] * m[12] + m[4 * j + 1] * m[13] + m[4 * j + 2] * m[14]);
  return eye;
}

// ---- capture ----

template <typename T>
void NextStep(AddressMap<T>& prev, AddressMap<T>& curr) {
  // The old previous map becomes the new current one, so two sets of slots serve all steps.
  std::swap(prev, curr);
  curr.clear();  // keeps its slots
}

void CaptureCamera() {
  Mat4 view;
  // An unreadable or non-rigid view drops the whole history. The next good view becomes the latest
  // step alone, and blending needs a further one to give it a previous step.
  if (!Peek(kView, &view) || !ShapedMat4(view.data())) {
    g_cam_has_prev = false;
    g_cam_has_curr = false;
    g_cam_cut = true;
    return;
  }
  const Vec3 eye = Eye(view);
  if (g_cam_has_curr) {
    g_cam_prev = g_cam_curr;
    g_cam_eye_prev = g_cam_eye_curr;
    g_cam_has_prev = true;
    g_cam_curr = view;
    g_cam_eye_curr = eye;
  } else {
    g_cam_curr = view;
    g_cam_eye_curr = eye;
    g_cam_has_curr = true;
    if (!g_cam_has_prev) {
      g_cam_cut = true;
      return;
    }
  }
  // The dot products of matching rows add up to the trace of the relative rotation, 1 + 2
  // cos(angle). A quarter turn gives trace 1, c 0 and a turn of 90 degrees. The clamp keeps
  // rounding from pushing acos out of its domain.
  float trace = 0;
  for (int row = 0; row < 3; ++row) trace += Dot(&g_cam_prev[4 * row], &g_cam_curr[4 * row]);
  const float c = std::clamp((trace - 1.0f) * 0.5f, -1.0f, 1.0f);
  const float turn = std::acos(c) * 57.29578f;
  const Vec3 d = Minus(g_cam_eye_curr, g_cam_eye_prev);
  const float move = Length(d.data());
  // A move of more than 3 against the previous way, right after a step of more than 1, is taken
  // for a cut to another camera.
  const bool reverse = move > 3.0f && Dot(d.data(), g_cam_last_way.data()) < 0.0f && g_cam_last_step > 1.0f;
  // The limit grows with the previous step so that steady fast motion still blends: after a step
  // of 2 it is 8, so a move of 9 is a cut and one of 7 is not. Beyond 50 any move is.
  const bool jump = move > 50.0f || (move > 5.0f && move > g_cam_last_step * 3.5f + 1.0f);
  const bool spin = turn > 45.0f && turn > g_cam_last_turn * 2.5f + 5.0f;
  g_cam_cut = reverse || jump || spin;
  g_cam_last_way = d;
  g_cam_last_step = move;
  g_cam_last_turn = turn;
}

void CaptureParticles(u32 gp) {
  // Advancing comes before the reads, so when the count can't be read the maps still move on and
  // no particle pairs with one from two steps back.
  NextStep(g_part_prev, g_part_curr);
  i32 count = 0;
  if (!Peek(gp - kParticleCount, &count)) return;
  const i32 n = std::min(count, kMaxParticles);
  for (i32 i = 0; i < n; ++i) {
    u32 record = 0;
    if (!Peek(kParticleList + 4 * static_cast<u32>(i), &record)) continue;
    if (record < kParticleFirst || record > kParticleLast) continue;
    ParticleSample sample;
    if (!Peek(record, &sample.kind) || !Peek(record + 128, &sample.pos) || !Bounded(sample.pos)) continue;
    Vec3 second;
    if (Peek(record + 96, &second) && Bounded(second)) {
      sample.second_pos = second;
      sample.has_second_pos = true;
    }
    g_part_curr.Insert(record, sample);
  }
}

// ---- placement ----

// Remembers the four matrices as found and as written, for the put-back.
void Remember(const Mat4& was_view, const Mat4& was_inv, const Mat4& was_vp, const Mat4& was_rvp, const Mat4& view,
              const Mat4& inv, const Mat4& vp, const Mat4& rvp) {
  g_cam_was_view = was_view;
  g_cam_was_inv = was_inv;
  g_cam_was_vp = was_vp;
  g_cam_was_rvp = was_rvp;
  g_cam_put_view = view;
  g_cam_put_inv = inv;
  g_cam_put_vp = vp;
  g_cam_put_rvp = rvp;
  g_cam_placed = true;
}

// The latest step as it stands; only the frame's copy takes the current view x projection.
void SnapCamera() {
  Mat4 view, inv, vp, rvp;
  // The write stands last in the chain, so a failed read returns with nothing written and nothing
  // to put back.
  if (!Peek(kView, &view) || !Peek(kOrientation, &inv) || !Peek(kViewProjection, &vp) || !Peek(kFrameCopy, &rvp) ||
      !Poke(kFrameCopy, vp))
    return;
  // The first three matrices are recorded as both found and written, so putting them back changes
  // nothing; the frame's copy gets its old value back.
  Remember(view, inv, vp, rvp, view, inv, vp, vp);
}

// The view between the last two steps: the rotation blended rigidly, the eye on its straight way.
void BlendCamera(float t) {
  Mat4 projection, was_view, was_inv, was_vp, was_rvp;
  if (!Peek(kProjection, &projection) || !Peek(kView, &was_view) || !Peek(kOrientation, &was_inv) ||
      !Peek(kViewProjection, &was_vp) || !Peek(kFrameCopy, &was_rvp))
    return;
  Mat4 v = BlendRigidMat4(g_cam_prev, g_cam_curr, t);
  const Vec3 eye = Along(g_cam_eye_prev, Minus(g_cam_eye_curr, g_cam_eye_prev), t);
  // The linear translation from the blend is replaced, as it would bend the eye's path while the
  // view turns. The new one is -eye x R: an unturned view with the eye at (0, 0, 10) gets (0, 0,
  // -10).
  for (int j = 0; j < 3; ++j) v[12 + j] = -(eye[0] * v[j] + eye[1] * v[4 + j] + eye[2] * v[8 + j]);
  v[3] = v[7] = v[11] = 0.0f;
  v[15] = 1.0f;
  const Mat4 vp = MulMat4(v, projection);
  const Mat4 o = {v[0], v[4], v[8], 0, v[1], v[5], v[9], 0, v[2], v[6], v[10], 0, 0, 0, 0, 1};
  Poke(kView, v);
  Poke(kOrientation, o);
  Poke(kViewProjection, vp);
  Poke(kFrameCopy, vp);
  Remember(was_view, was_inv, was_vp, was_rvp, v, o, vp, vp);
}

bool SameRotation(const Mat4& a, const Mat4& b) {
  for (int i = 0; i < 12; ++i) {
    if (!(a[i] == b[i])) return false;  // a NaN counts as different
  }
  return true;
}

void PlaceObjects(float t) {
  g_mat_curr.ForEach([t](u32 address, const Mat4& latest) {
    // The address is the identity of a thing between steps; one that wasn't in the previous step
    // stays as the game placed it.
    const Mat4* previous = g_mat_prev.Find(address);
    if (previous == nullptr) return;
    const Mat4& earlier = *previous;
    const float d[3] = {latest[12] - earlier[12], latest[13] - earlier[13], latest[14] - earlier[14]};
    const float move = Length(d);
    if (move > kMaxMove || (move <= 1e-6f && SameRotation(latest, earlier))) return;
    u8* p = Reach(address, 64);
    if (p == nullptr) return;
    PlacedMat4& placed = g_placed_mats.emplace_back();
    placed.address = address;
    // Saved from memory as it is now rather than from the capture, so the put-back returns
    // whatever the game held just before placement.
    std::memcpy(placed.saved.data(), p, 64);
    placed.placed = BlendRigidMat4(earlier, latest, t);
    Store(p, address, placed.placed.data(), 64);
  });
}

// A point from earlier towards latest at t, when it moved more than low and at most high.
void PlacePoint(u32 address, const Vec3& earlier, const Vec3& latest, float t, float low, float high) {
  const Vec3 d = Minus(latest, earlier);
  const float move = Length(d.data());
  if (!(move > low && move <= high)) return;
  u8* p = Reach(address, 12);
  if (p == nullptr) return;
  PlacedVec3& placed = g_placed_vecs.emplace_back();
  placed.address = address;
  std::memcpy(placed.saved.data(), p, 12);
  placed.placed = Along(earlier, d, t);
  Store(p, address, placed.placed.data(), 12);
}

void PlacePositions(float t) {
  g_pos_curr.ForEach([t](u32 address, const Vec3& latest) {
    if (const Vec3* previous = g_pos_prev.Find(address)) PlacePoint(address, *previous, latest, t, 1e-6f, kMaxMove);
  });
}

void PlaceParticles(float t) {
  g_part_curr.ForEach([t](u32 record, const ParticleSample& latest) {
    const ParticleSample* earlier = g_part_prev.Find(record);
    if (earlier == nullptr || earlier->kind != latest.kind) return;
    PlacePoint(record + 128, earlier->pos, latest.pos, t, 1e-5f, kMaxParticleMove);
    if (earlier->has_second_pos && latest.has_second_pos)
      PlacePoint(record + 96, earlier->second_pos, latest.second_pos, t, 1e-5f, kMaxParticleMove);
  });
}

// Drops the record of placed values without writing them back, and makes the environment variable
// be read again.
void ResetScene() {
  ForgetScene();
  g_cam_placed = false;
  g_placed_mats.clear();
  g_placed_vecs.clear();
  g_blend_enabled = -1;
}

const zo2zori::testing::ResetHook kReset("kv2 high fps scene", 47, ResetScene);

}  // namespace

bool ShapedMat4(const float* m) {
  for (int row = 0; row < 3; ++row) {
    // The limit is on the squared length: a row of length 1.005 gives 1.010 and passes, one of
    // 1.02 gives 1.040 and fails.
    const float l = Dot(m + 4 * row, m + 4 * row);
    if (!(std::isfinite(l) && std::fabs(l - 1.0f) < 0.02f)) return false;
  }
  if (!(std::fabs(Dot(m, m + 4)) < 0.02f) || !(std::fabs(Dot(m, m + 8)) < 0.02f) ||
      !(std::fabs(Dot(m + 4, m + 8)) < 0.02f))
    return false;
  return Bounded(m[12]) && Bounded(m[13]) && Bounded(m[14]);
}

// The z row is normalised first and keeps its blended direction; y is then bent square to it, and
// x follows from both, with the blended x row deciding its sign alone.
Mat4 BlendRigidMat4(const Mat4& a, const Mat4& b, float t) {
  const float s = 1.0f - t;
  Mat4 r = b;
  for (int j = 12; j < 15; ++j) r[j] = a[j] + (b[j] - a[j]) * t;
  // Plain scalars throughout: the rows stay in registers.
  float zx = s * a[8] + t * b[8], zy = s * a[9] + t * b[9], zz = s * a[10] + t * b[10];
  const float z_length = std::sqrt(zx * zx + zy * zy + zz * zz);
  // Opposite rows cancel at t = 0.5; the guard skips a division by a length near zero.
  if (z_length > 1e-8f) {
    const float inverse = 1.0f / z_length;
    zx *= inverse, zy *= inverse, zz *= inverse;
  }
  float yx = s * a[4] + t * b[4], yy = s * a[5] + t * b[5], yz = s * a[6] + t * b[6];
  // Takes the part along z out of y: with z (0, 0, 1) and y (0, 0.9, 0.1), along is 0.1 and y
  // becomes (0, 0.9, 0), then (0, 1, 0).
  const float along = yx * zx + yy * zy + yz * zz;
  yx -= along * zx, yy -= along * zy, yz -= along * zz;
  const float y_length = std::sqrt(yx * yx + yy * yy + yz * yz);
  if (y_length > 1e-8f) {
    const float inverse = 1.0f / y_length;
    yx *= inverse, yy *= inverse, yz *= inverse;
  }
  float xx = yy * zz - yz * zy, xy = yz * zx - yx * zz, xz = yx * zy - yy * zx;
  const float bx = s * a[0] + t * b[0], by = s * a[1] + t * b[1], bz = s * a[2] + t * b[2];
  // ShapedMat4 doesn't test handedness, so mirrored matrices get here, while the cross product is
  // right-handed. With x row (-1, 0, 0) and y and z unturned it gives (1, 0, 0), the dot product
  // is -1 and the row is flipped back.
  if (xx * bx + xy * by + xz * bz < 0.0f) xx = -xx, xy = -xy, xz = -xz;
  r[0] = xx, r[1] = xy, r[2] = xz;
  r[4] = yx, r[5] = yy, r[6] = yz;
  r[8] = zx, r[9] = zy, r[10] = zz;
  return r;
}

Mat4 MulMat4(const Mat4& a, const Mat4& b) {
  Mat4 r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[4 * i + k] * b[4 * k + j];
      r[4 * i + j] = sum;
    }
  }
  return r;
}

// Adds to the latest maps without advancing them; CaptureStep does that once before the four
// arrays. An address met twice keeps its first value.
void CaptureObjectArray(u32 base, u32 count) {
  if (base < kRamLow || base >= kRamHigh || count == 0) return;
  const u32 records = std::min(count, kMaxRecords);
  for (u32 j = 0; j < records; ++j) {
    const u32 h = base + kRecordBytes * j;
    if (h > kLastRecord) break;
    Mat4 m;
    if (Peek(h + 64, &m) && ShapedMat4(m.data())) {
      g_mat_curr.Insert(h + 64, m);
      Vec3 position;
      if (Peek(h + 16, &position) && Bounded(position)) g_pos_curr.Insert(h + 16, position);
    }
    u16 parts = 0;
    u32 at = 0;
    if (!Peek(h + 4, &parts) || !Peek(h + 160, &at)) continue;
    // The 64-bit sum can't wrap for a wild pointer, and the whole part table must end by kRamHigh.
    if (at < kRamLow || parts < 1 || parts > kMaxParts || static_cast<u64>(at) + kPartBytes * parts > kRamHigh)
      continue;
    for (u32 k = 0; k < parts; ++k) {
      const u32 address = at + kPartBytes * k + 64;
      Mat4 part;
      if (Peek(address, &part) && ShapedMat4(part.data())) g_mat_curr.Insert(address, part);
    }
  }
}

// Call it once per game step: a second call would make the same step both previous and latest, and
// the motion would vanish.
void CaptureStep(u32 gp) {
  CaptureCamera();
  // Advanced even if no array is read below, so a thing that is gone for one step has no partner
  // when it returns.
  NextStep(g_mat_prev, g_mat_curr);
  NextStep(g_pos_prev, g_pos_curr);
  i32 first_count = 0;
  // This count gates both fixed arrays, though the second is read with 16 records whatever the
  // count's size.
  if (Peek(gp - kArray1Count, &first_count) && first_count > 0) {
    CaptureObjectArray(kArray1, static_cast<u32>(std::min(first_count, 8)));
    CaptureObjectArray(kArray2, 16);
  }
  u32 counts = 0;
  // The word is itself a guest pointer, to the two halfwords that hold the counts; 8 bytes cover
  // both.
  if (Peek(gp - kArrayCounts, &counts) && counts >= kRamLow && static_cast<u64>(counts) + 8 <= kRamHigh) {
    u32 base3 = 0, base4 = 0;
    u16 count3 = 0, count4 = 0;
    if (Peek(gp - kArray3Base, &base3) && Peek(counts, &count3)) CaptureObjectArray(base3, count3);
    if (Peek(gp - kArray4Base, &base4) && Peek(counts + 4, &count4)) CaptureObjectArray(base4, count4);
  }
  CaptureParticles(gp);
}

// A call that places something needs PutBackScene before the next placement or capture; otherwise
// blended values would be saved or captured as the game's own.
void PlaceScene(float t) {
  if (!BlendEnabled() || !g_cam_has_prev || !g_cam_has_curr) return;
  // Guest memory already holds the latest step, so the objects need no write.
  if (t >= 0.9999f || g_cam_cut) {
    SnapCamera();
    return;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  BlendCamera(t);
  PlaceObjects(t);
  PlacePositions(t);
  PlaceParticles(t);
}

void PutBackScene() {
  if (g_cam_placed) {
    PutBackIfPlaced(kView, g_cam_put_view, g_cam_was_view);
    PutBackIfPlaced(kOrientation, g_cam_put_inv, g_cam_was_inv);
    PutBackIfPlaced(kViewProjection, g_cam_put_vp, g_cam_was_vp);
    PutBackIfPlaced(kFrameCopy, g_cam_put_rvp, g_cam_was_rvp);
    g_cam_placed = false;
  }
  for (const PlacedMat4& m : g_placed_mats) PutBackIfPlaced(m.address, m.placed, m.saved);
  g_placed_mats.clear();
  for (const PlacedVec3& v : g_placed_vecs) PutBackIfPlaced(v.address, v.placed, v.saved);
  g_placed_vecs.clear();
}

void ForgetScene() {
  g_cam_has_prev = false;
  g_cam_has_curr = false;
  g_cam_last_step = 0;
  g_cam_last_turn = 0;
  g_cam_last_way = {};
  g_cam_cut = false;
  g_mat_prev.clear();
  g_mat_curr.clear();
  g_pos_prev.clear();
  g_pos_curr.clear();
  g_part_prev.clear();
  g_part_curr.clear();
}

bool CopyFromGuest(u32 address, void* bytes, u32 length) {
  const u8* p = Reach(address, length);
  if (p == nullptr) return false;
  std::memcpy(bytes, p, length);
  return true;
}

bool CopyToGuest(u32 address, const void* bytes, u32 length) {
  u8* p = Reach(address, length);
  if (p == nullptr) return false;
  Store(p, address, bytes, length);
  return true;
}

bool BlendEnabled() {
  // Being set is what counts: even an empty value or 0 turns placement off.
  if (g_blend_enabled < 0) g_blend_enabled = std::getenv("ZO2ZORI_HIGH_FPS_NO_BLEND") == nullptr ? 1 : 0;
  return g_blend_enabled == 1;
}

namespace testing {

SceneView Scene() {
  SceneView v;
  v.cam_has_prev = g_cam_has_prev;
  v.cam_has_curr = g_cam_has_curr;
  v.cam_cut = g_cam_cut;
  v.cam_placed = g_cam_placed;
  v.cam_last_step = g_cam_last_step;
  v.cam_last_turn = g_cam_last_turn;
  v.cam_last_way = g_cam_last_way;
  v.mats_prev = g_mat_prev.size();
  v.mats_curr = g_mat_curr.size();
  v.pos_prev = g_pos_prev.size();
  v.pos_curr = g_pos_curr.size();
  v.parts_prev = g_part_prev.size();
  v.parts_curr = g_part_curr.size();
  v.placed_mats = g_placed_mats.size();
  v.placed_vecs = g_placed_vecs.size();
  return v;
}

}  // namespace testing

}  // namespace kv2::high_fps
