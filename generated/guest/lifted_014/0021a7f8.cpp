// List screen 3's per-frame and pass-B routines and list screen 4's set-up, loading routines and
// per-frame routine (guest 0x21a7f8-0x21e2ff).
//
// How these functions are written:
//  - List screen 3's pass-B routine 0x21bb10 has no loop and charges no budget. It reads the
//    screen slot from the state record, not from a0. Its five calls stand at the sites its
//    description gives; the four auto-repeat calls get a0, a1 and a2 each, the free call a0 = the
//    record and a1 = the pass-A word table 0x4244c0, a2 left from the call before.
//  - Not built here yet: 0x21a7f8, 0x21bba8, 0x21ca30, 0x21cb58, 0x21cc08, 0x21cea8.
#include "generated/accessors.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kState3Word = 0x00440D48;
constexpr u32 kPassA = 0x004244C0, kPassB = 0x004244F0;
constexpr u32 kRepeatOff = 0x00277CB0, kFree = 0x001ED900;

// ListScreen3State fields.
constexpr u32 kState3Slot = 2496, kState3Close = 2517;

}  // namespace

// List screen 3's pass-B routine: once the close request is set it turns off the auto-repeat of
// Up and Down on both pad ports, clears the screen's slot words, frees the state record and
// clears its pointer. v0 and v1: the record's address and 0 while nothing closes, else what the
// free routine leaves.
void F_0021BB10(lifted::Context& c) {
  u32 s = R32(kState3Word);
  const i32 close = RS8(s + kState3Close);
  Set(c, kV0, s);
  Set(c, kV1, static_cast<u32>(close));
  if (close == 0) return;
  Frame frame(c, 16);
  CallArgs(c, 0x0021BB2C, kRepeatOff, {0, 0, 0x10});
  CallArgs(c, 0x0021BB3C, kRepeatOff, {0, 0, 0x40});
  CallArgs(c, 0x0021BB4C, kRepeatOff, {1, 0, 0x10});
  CallArgs(c, 0x0021BB5C, kRepeatOff, {1, 0, 0x40});
  s = R32(kState3Word);
  const u32 slot = R32(s + kState3Slot);
  W32(kPassA + 4 * slot, 0);
  W32(kPassB + 4 * slot, 0);
  Set(c, kV0, kPassA + 4 * slot);
  Set(c, kV1, kPassB + 4 * slot);
  Set(c, kA0, s);
  Set(c, kA1, kPassA);
  CallFrom(c, 0x0021BB8C, kFree);
  W32(kState3Word, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0021BB10, F_0021BB10, nullptr, 152},
};
