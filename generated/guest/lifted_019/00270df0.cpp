// The game's further unit kinds and their shared update (guest 0x270df0-0x275167), translated:
// the frame-sync capture of the two player machines and its check display; the single steps of
// the shared unit update (firing the selected weapon, driving toward the commanded direction or
// along the fixed vector, scaling the velocity, the turn acceleration and the step sounds); the
// ground probe and the release handler of the kinds with two attached objects; the init, state
// and behaviour routines of the unit kinds, and the rating and action routines of the game's
// behaviour tables.
//
// How these functions are written:
//  - Guest registers live in the context at every call; values a routine keeps across a call (its
//    s registers and f20-f31 in the guest) are host locals, since no other routine reads them.
//    Frames are opened (sp lowered) wherever a callee reads a record on the stack: the vectors
//    passed by address lie from sp+0 upward.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. Where the call
//    instruction's address is known it is used; the other calls stand at sites of their own inside
//    their routine, entry + 8, entry + 16, ... in the order of the calls (a call repeated in a
//    loop keeps its site), so ra always names the calling routine.
//  - EE single-float arithmetic goes through generated/float.h, comparisons on the values the
//    arithmetic reads (FloatValue); doubles only through the guest's soft-double routines.
//  - Loops charge one budget unit at their named loop head. Where a routine's loop has no named
//    head, the loop is charged at the routine's entry address, one unit each pass, as the
//    routine's description states (this is more than the general rule, which charges nothing
//    for a loop without a named head).
//  - Game data (the direction table, float constants, sound records, behaviour tables, texts and
//    jump tables) is read from its guest address at each use.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kRa;
using lifted::kT0;
using lifted::kV0;
using lifted::kV1;
using generated::FloatAdd;
using generated::FloatMul;
using generated::FloatNeg;
using generated::FloatSub;

bool Above(u32 a, u32 b) { return generated::FloatValue(a) > generated::FloatValue(b); }
bool Below(u32 a, u32 b) { return generated::FloatValue(a) < generated::FloatValue(b); }

// ---- guest routines called from this slice ----
constexpr u32 kPointAtHeight = 0x0015F548;  // a0 = result, a1 = body, f12 = fraction of its height
constexpr u32 kFireWeapon = 0x00161608;
constexpr u32 kBuildMatrix = 0x0015CBB0;
constexpr u32 kTransform = 0x00276888;
constexpr u32 kNormalise = 0x002769E8;
constexpr u32 kScale = 0x00276970;
constexpr u32 kAdd = 0x00276910;
constexpr u32 kCopyVector = 0x00276440;
constexpr u32 kPlaySound = 0x001988F8;
constexpr u32 kStageProbe = 0x0014C4C8;
constexpr u32 kRelease = 0x001A19B0;

// ---- guest data ----
constexpr u32 kDirections = 0x0042B050;     // Vector4 per direction code
constexpr u32 kFixedDirection = 0x0042B0D0;  // its entry 8
constexpr u32 kIdleFactor = 0x0044053C;
constexpr u32 kProbeLength = 0x00440540;
constexpr u32 kProbeMiss = 0x00440544;

// UnitRecord fields.
constexpr u32 kBody = 0, kWeapon = 9, kMode = 91, kRefire = 116, kVelocity = 144, kTurnRate = 172;
constexpr u32 kAimTarget = 368;
// UnitBody fields.
constexpr u32 kParts = 4, kPosition = 16, kMatrix = 64, kPartArray = 160, kHeader = 164, kRadius = 212;
constexpr u32 kBlock = 220;

constexpr u32 kHalf = 0x3F000000;

// Velocity driven along a direction: the model matrix made current, the direction taken through
// it, normalised and scaled by the acceleration, added to the velocity, and the whole velocity
// rescaled to the maximum when its horizontal length is above it. D is the local vector at sp+0.
void Drive(Context& c, CallSites& sites, u32 record, u32 body, u32 direction, u32 accel, u32 max, u32 d) {
  const u32 velocity = record + kVelocity;
  CallArgs(c, sites.Next(), kBuildMatrix, {body, body});
  CallArgs(c, sites.Next(), kTransform, {d, body + kMatrix, direction});
  CallArgs(c, sites.Next(), kNormalise, {d, d});
  c.fpr[12] = accel;
  CallArgs(c, sites.Next(), kScale, {d, d});
  CallArgs(c, sites.Next(), kAdd, {velocity, velocity, d});
  const u32 x = R32(velocity), z = R32(velocity + 8);
  const u32 length = generated::FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  if (Above(length, max)) {
    CallArgs(c, sites.Next(), kNormalise, {velocity, velocity});
    c.fpr[12] = max;
    CallArgs(c, sites.Next(), kScale, {velocity, velocity});
  }
}

}  // namespace

// ============================================================================================
// Steps of the shared unit update
// ============================================================================================

// Fires the selected weapon (u8 +9, 1 to 5) at the aim target's centre, and sets the refire
// countdown from the weapon entry's interval. v0 = 0 without a weapon, 1 without a target, else
// the weapon entry's offset address with v1 = the interval.
void F_00274210(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  if (R8(record + kWeapon) - 1 > 4) {
    Set(c, kV0, 0);
    return;
  }
  if (R32(record + kAimTarget) == 0) {
    Set(c, kV0, 1);
    return;
  }
  Frame frame(c, 48);
  const u32 point = frame.Sp();
  CallSites sites(0x00274210 + 8);
  c.fpr[12] = kHalf;
  CallArgs(c, sites.Next(), kPointAtHeight, {point, R32(record + kAimTarget)});
  const i32 weapon = static_cast<i8>(R8(record + kWeapon));
  const u32 index = static_cast<u32>(weapon - 1);
  CallArgs(c, sites.Next(), kFireWeapon, {record, body, index, point, R32(record + kAimTarget)});
  const u32 entry = R32(body + kBlock) + 16 * index;
  const u32 interval = R8(entry + 178);
  W16(record + kRefire, interval);
  Set(c, kV0, entry);
  Set(c, kV1, interval);
}

// Accelerates the velocity toward the commanded direction code (u8 +91, low four bits) by f12,
// its horizontal speed kept to f13; code 8 (none) scales the velocity by the idle factor instead.
void F_002742A8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  const u32 accel = c.fpr[12], max = c.fpr[13];
  Frame frame(c, 64);
  CallSites sites(0x002742A8 + 8);
  const u32 code = R8(record + kMode) & 0x0F;
  if (code == 8) {
    c.fpr[12] = R32(kIdleFactor);
    CallArgs(c, sites.Next(), kScale, {record + kVelocity, record + kVelocity});
    return;
  }
  sites.Next();
  Drive(c, sites, record, body, kDirections + 16 * code, accel, max, frame.Sp());
}

// Accelerates the velocity along the fixed direction vector by f12, its horizontal speed kept to
// f13.
void F_002743D8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  const u32 accel = c.fpr[12], max = c.fpr[13];
  Frame frame(c, 64);
  CallSites sites(0x002743D8 + 8);
  Drive(c, sites, record, body, kFixedDirection, accel, max, frame.Sp());
}

// The velocity's x, y and z scaled by f12 (a jump into the vector scale).
void F_002744D0(lifted::Context& c) {
  const u32 velocity = Lo(c, kA0) + kVelocity;
  PutArgs(c, {velocity, velocity});
  lifted::TailCall(c, kScale);
}

// Turn rate +172 accelerated by the input f12 times the block's turn acceleration (+72), kept
// within plus and minus the block's maximum (+76). f0 = the bound last used, f1 = the unclamped
// rate.
void F_002744E0(lifted::Context& c) {
  const u32 record = Lo(c, kA0), block = Lo(c, kA2);
  const u32 rate = FloatAdd(R32(record + kTurnRate), FloatMul(c.fpr[12], R32(block + 72)));
  W32(record + kTurnRate, rate);
  const u32 max = R32(block + 76);
  if (Above(rate, max)) {
    W32(record + kTurnRate, max);
    c.fpr[0] = max;
  } else {
    const u32 min = FloatNeg(max);
    c.fpr[0] = min;
    if (Below(rate, min)) W32(record + kTurnRate, min);
  }
  c.fpr[1] = rate;
}

// Step sounds: the sound of record a1 at the body's position for every inner key of the last
// part's track whose frame is the part's current frame.
void F_00274528(lifted::Context& c) {
  const u32 body = Lo(c, kA0), sound = Lo(c, kA1);
  if (body == 0) return;
  const u32 ra = Lo(c, kRa);
  const u32 last = R16(body + kParts) - 1;
  const u32 part = R32(body + kPartArray) + 256 * last;
  const u32 motion = R8(part + 185), frame = R16(part + 188);
  const u32 track = R32(R32(body + kHeader) + 376 + 4 * motion) + 48 * last;
  for (i32 i = 1; i < static_cast<i32>(R16(track)) - 1; ++i) {
    lifted::LoopHead(c, 0x00274598);
    const u32 key = R32(track + 4) + 128 * static_cast<u32>(i);
    if (R16(key) == frame) {
      c.fpr[12] = R32(sound + 4);
      CallArgs(c, 0x00274528 + 8, kPlaySound, {R16(sound), (R8(sound + 3) << 16) | R8(sound + 2), body + kPosition});
    }
  }
  Set(c, kRa, ra);
}

// ============================================================================================
// Ground probe and attached-object release
// ============================================================================================

// Ground height under the point a1 for body a0: the stage test from the point moved down by f12;
// without contact, the point's own y plus the miss offset. f0 = the height, v0 = the test's result.
void F_00274608(lifted::Context& c) {
  const u32 body = Lo(c, kA0), point = Lo(c, kA1);
  const u32 offset = c.fpr[12];
  Frame frame(c, 64);
  const u32 start = frame.Sp(), found = frame.Sp() + 16;
  CallArgs(c, 0x00274608 + 8, kCopyVector, {start, point});
  W32(start + 4, FloatAdd(R32(start + 4), offset));
  c.fpr[12] = R32(kProbeLength);
  c.fpr[13] = R32(body + kRadius);
  CallArgs(c, 0x00274608 + 16, kStageProbe, {body, start, found});
  if (Lo(c, kV0) != 0) {
    c.fpr[0] = R32(found + 4);
    return;
  }
  c.fpr[1] = R32(kProbeMiss);
  W32(found + 4, FloatAdd(R32(point + 4), c.fpr[1]));
  c.fpr[0] = R32(found + 4);
}

// Release handler of the kinds with two attached objects: both objects (+28, +32) released.
void F_00274688(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 ra = Lo(c, kRa);
  CallArgs(c, 0x00274688 + 8, kRelease, {R32(record + 28)});
  Set(c, kRa, ra);
  PutArgs(c, {R32(record + 32)});
  lifted::TailCall(c, kRelease);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00274210, F_00274210, nullptr, 152},
    {0x002742A8, F_002742A8, nullptr, 304},
    {0x002743D8, F_002743D8, nullptr, 248},
    {0x002744D0, F_002744D0, nullptr, 16},
    {0x002744E0, F_002744E0, nullptr, 72},
    {0x00274528, F_00274528, nullptr, 224},
    {0x00274608, F_00274608, nullptr, 128},
    {0x00274688, F_00274688, nullptr, 48},
};
