// Effect object routines of the game (guest 0x18b0b8-0x18eb18), translated: the rotation spin
// step, the held-life effect kind, and the end routines with their impact and hit object
// routines and the end with linked child. The contact handlers, the model effect kinds, the
// linked-effect carrier, the keyed kinds, the projectile launchers and their flight handlers
// are not here yet.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch. The routines'
//    descriptions give no call sites; the calls a routine makes are read as made from entry + 8,
//    + 16, ... in the order in which they occur in it.
//  - A routine that calls lowers sp by a 32-byte guest frame (the descriptions give no frame
//    size); the stack argument word of the 3D object spawn lies at its sp + 0. The routines hold
//    their values in host locals and change no callee-saved register.
//  - The end routines and the object routines finish by passing on to the next routine as a
//    tail call, so the whole chain runs inside the caller's single call.
//  - Scalar float arithmetic and comparisons are the EE's, through generated/float.h. The spin
//    step's twelve range words are read from their guest addresses at each call.
//  - No loop of these routines has a named head; nothing is charged.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using generated::FloatAdd;
using generated::FloatSub;
using generated::FloatValue;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kV0;
using lifted::kV1;

// Services.
constexpr u32 kRequestEnd = 0x0018A620, kSpawnObject = 0x001A16A8, kSpawnHitObject = 0x00188B98;
constexpr u32 kEndWithChild = 0x0018CE28, kHitObject = 0x0018CD68, kImpactObjectA = 0x0018CDD8;
constexpr u32 kImpactObjectB = 0x0018E2B0, kEndChainImpact = 0x0018EE00, kEndChainOther = 0x0018EDD0;
constexpr u32 kHeldLifeUpdate = 0x0018B608;

// Guest data.
constexpr u32 kImpactIdA = 0x003CC518, kImpactIdB = 0x003CC51C;
// The spin step's range words of the x axis; y and z follow 16 and 32 bytes on.
constexpr u32 kSpinUpper = 0x0043F36C, kSpinUpperStep = 0x0043F370, kSpinLower = 0x0043F374, kSpinLowerStep = 0x0043F378;

// EffectObject fields.
constexpr u32 kLife = 8, kDescriptor = 68, kContactMode = 41, kCreationA = 44, kCreationB = 45;
constexpr u32 kImpactPoint = 80, kAngles = 144, kSecondLink = 192, kChild = 208, kHitId = 220;
constexpr u32 kSpinRates = 240;
// EffectDescriptor fields.
constexpr u32 kDescFlags = 4, kDescLife = 8;
constexpr u32 kNoSpin = 0x04, kHoldLife = 0x01;

constexpr u32 kFrameBytes = 32;

bool Greater(u32 a, u32 b) { return FloatValue(a) > FloatValue(b); }

// A 3D object at the impact point of e, turned by its angles: F_001A16A8 with the creation bytes
// given, its stack argument word 0; the result is not used.
void SpawnAtImpact(Context& c, const Frame& frame, u32 site, u32 e, u32 id, u32 byte_a, u32 byte_b) {
  W32(frame.Sp(), 0);
  CallArgs(c, site, kSpawnObject, {id, byte_a, byte_b, 0, e + kImpactPoint, e + kAngles, 0, 0});
}

// The impact object routines: the object whose id is the signed half word at id_address, then
// the end with linked child.
void ImpactObject(Context& c, u32 entry, u32 id_address) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kFrameBytes);
  SpawnAtImpact(c, frame, entry + 8, e, static_cast<u32>(RS16(id_address)), static_cast<u32>(RS8(e + kCreationA)),
                static_cast<u32>(RS8(e + kCreationB)));
  frame.Leave();
  Set(c, kA0, e);
  lifted::TailCall(c, kEndWithChild);
}

// The end routines' two-way choice on the impact code.
void EndRoutine(Context& c, u32 impact, u32 other) {
  const u32 code = Lo(c, kA1);
  lifted::TailCall(c, code == 1 || code == 3 ? impact : other);
}

}  // namespace

// Rotation spin step: each angle advanced by its rate and wrapped into its range.
void F_0018B0B8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  const u32 bit = R8(descriptor + kDescFlags) & kNoSpin;
  Set(c, kV1, descriptor);
  Set(c, kV0, bit);
  if (bit != 0) return;
  for (u32 axis = 0; axis < 3; ++axis) {
    const u32 angle = e + kAngles + 4 * axis;
    const u32 upper = R32(kSpinUpper + 16 * axis), upper_step = R32(kSpinUpperStep + 16 * axis);
    u32 a = FloatAdd(R32(angle), R32(e + kSpinRates + 4 * axis));
    W32(angle, a);
    if (Greater(a, upper)) {
      do {
        a = FloatSub(a, upper_step);
      } while (Greater(a, upper));
      W32(angle, a);
    }
    const u32 lower = R32(kSpinLower + 16 * axis), lower_step = R32(kSpinLowerStep + 16 * axis);
    a = R32(angle);
    if (Greater(lower, a)) {
      do {
        a = FloatAdd(a, lower_step);
      } while (Greater(lower, a));
      W32(angle, a);
    }
  }
}

// Held-life kind, init: the descriptor's life (2 without a descriptor), at least 2.
void F_0018B5D0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  const u32 n = descriptor != 0 ? R16(descriptor + kDescLife) : 2;
  W16(e + kLife, n);
  if (R16(e + kLife) < 2) W16(e + kLife, 2);
  W32(e + 48, kHeldLifeUpdate);
  Set(c, kV0, kHeldLifeUpdate);
}

// Held-life kind, update: with the hold bit the life count is put back to 2.
void F_0018B608(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 descriptor = R32(e + kDescriptor);
  Set(c, kV1, descriptor);
  Set(c, kV0, 2);
  if ((R8(descriptor + kDescFlags) & kHoldLife) != 0) W16(e + kLife, 2);
}

// End routine: impact object A on impact codes 1 and 3, else the hit object.
void F_0018C6D8(lifted::Context& c) { EndRoutine(c, kImpactObjectA, kHitObject); }

// Hit object routine: the hit object, object 11 on contact mode bit 0, then the end with child.
void F_0018CD68(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kFrameBytes);
  if (R32(e + kHitId) != 0) SpawnAtImpact(c, frame, 0x0018CD68 + 8, e, static_cast<u32>(RS16(e + kHitId)), 0, 0);
  if ((R8(e + kContactMode) & 1) != 0) CallArgs(c, 0x0018CD68 + 16, kSpawnHitObject, {e, 4});
  frame.Leave();
  Set(c, kA0, e);
  lifted::TailCall(c, kEndWithChild);
}

void F_0018CDD8(lifted::Context& c) { ImpactObject(c, 0x0018CDD8, kImpactIdA); }

// End with linked child: the child ended and unlinked, then the record itself.
void F_0018CE28(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 child = R32(e + kChild);
  Frame frame(c, kFrameBytes);
  if (child != 0) {
    CallArgs(c, 0x0018CE28 + 8, kRequestEnd, {child, 0});
    W32(e + kChild, 0);
    W32(e + kSecondLink, 0);
  }
  frame.Leave();
  PutArgs(c, {e, 0});
  lifted::TailCall(c, kRequestEnd);
}

// End routine: impact object B on impact codes 1 and 3, else the hit object.
void F_0018DC10(lifted::Context& c) { EndRoutine(c, kImpactObjectB, kHitObject); }

void F_0018E2B0(lifted::Context& c) { ImpactObject(c, 0x0018E2B0, kImpactIdB); }

// End routine of the chain that ends through the held effect.
void F_0018EB18(lifted::Context& c) { EndRoutine(c, kEndChainImpact, kEndChainOther); }

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0018B0B8, F_0018B0B8, nullptr, 416},
    {0x0018B5D0, F_0018B5D0, nullptr, 56},
    {0x0018B608, F_0018B608, nullptr, 32},
    {0x0018C6D8, F_0018C6D8, nullptr, 40},
    {0x0018CD68, F_0018CD68, nullptr, 112},
    {0x0018CDD8, F_0018CDD8, nullptr, 80},
    {0x0018CE28, F_0018CE28, nullptr, 72},
    {0x0018DC10, F_0018DC10, nullptr, 40},
    {0x0018E2B0, F_0018E2B0, nullptr, 80},
    {0x0018EB18, F_0018EB18, nullptr, 40},
};
