// The hub screen (guest 0x1faf08-0x1fd697): here the per-frame update of hub model object A, its
// fade-in by the hub start byte and its outro curves.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kModelAPointer = 0x00440C9C, kOutroWord = 0x00441570, kStartByte = 0x00441578;
constexpr u32 kZero = 0x00000000, kHalf = 0x3F000000, kOne = 0x3F800000, kFull = 0x43000000, kDepthFloor = 0x44360000;

bool Above(u32 a, u32 b) { return FloatValue(a) > FloatValue(b); }

// ((t * k) * t) * t in EE single precision.
u32 Cube(u32 t, u32 k) { return FloatMul(FloatMul(FloatMul(t, k), t), t); }

}  // namespace

// Hub model object A's frame: the frame counter, the outro's projection factors and alpha while
// the hub outro word is set, then the fade-in of a timed or a direct start.
void F_001FD308(lifted::Context& c) {
  const u32 r = R32(kModelAPointer);
  u32 counter = R32(r + 192);
  if (counter <= 9999) W32(r + 192, ++counter);
  if (RS32(kOutroWord) != 0) {
    const u32 t = FloatFromUnsigned(R32(r + 196));
    if (Above(FloatAdd(Cube(t, R32(0x0043FE98)), kHalf), kZero)) {
      W32(r + 200, FloatAdd(Cube(t, R32(0x0043FE9C)), kHalf));
    } else {
      W8(r + 208, 1);
      W32(r + 200, kZero);
    }
    W32(r + 204, FloatAdd(Cube(t, R32(0x0043FEA0)), kOne));
    const u32 d = FloatSub(R32(r + 156), R32(0x0043FEA4));
    W32(r + 156, Above(d, kZero) ? d : kZero);
    W32(r + 196, R32(r + 196) + 1);
  }
  if (RS8(kStartByte) == 0) {
    if (counter < 15) W32(r + 184, FloatAdd(R32(r + 184), R32(0x0043FEA8)));
    if (counter < 11) {
      const u32 s = R32(0x0043FEAC);
      for (u32 o : {144u, 148u, 152u}) W32(r + o, FloatAdd(R32(r + o), s));
    } else if (counter == 11) {
      for (u32 o : {144u, 152u, 148u}) W32(r + o, kFull);
    }
    return;
  }
  const u32 z = FloatAdd(R32(r + 184), R32(0x0043FEB0));
  W32(r + 184, Above(z, kDepthFloor) ? z : kDepthFloor);
  const u32 s = R32(0x0043FEB4);
  const u32 v = FloatAdd(R32(r + 144), s);
  if (FloatValue(v) < FloatValue(kFull)) {
    W32(r + 144, v);
    W32(r + 148, FloatAdd(R32(r + 148), s));
    W32(r + 152, FloatAdd(R32(r + 152), s));
  } else {
    for (u32 o : {144u, 152u, 148u}) W32(r + o, kFull);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001FD308, F_001FD308, nullptr, 912},
};
