// The machine setup screen (guest 0x1bd520-0x1c22af): its assembly warnings, four pairs of image
// widgets kept in step with part list B, and its pass-B release routine, which frees the screen's
// `SetupScreenRecord` (word 0x4414cc) once the state machine has asked for it.
//
// How these functions are written:
//  - The warnings' calls stand at entry + 8 + 32 (k - 1) for warning k: the value routine, then the
//    banner and the icon creations, then the removal at + 16, + 24, + 32 from there.
//  - The release's eight auto-repeat calls stand at entry + 8 ... + 64 in their order, the free at
//    entry + 72.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kScreenRecordPtr = 0x004414CC;
constexpr u32 kPassAWords = 0x004244C0, kPassBWords = 0x004244F0;
constexpr u32 kPartListB = 0x01D1DF38, kPartData = 0x003EE850;
constexpr u32 kImageCreate = 0x001BB790, kImageRemove = 0x001BBC50, kHeapFree = 0x001ED900,
              kRepeatOff = 0x00277CB0;

// SetupScreenRecord.
constexpr u32 kScreenSlot = 0xFC8, kCloseRequest = 0x1036;

// One assembly warning: its value routine, the list word that enables its limit (-1: no limit, the
// test is value != 0), the limit's address, its layout records, flag and first object slot.
struct Warning {
  u32 routine;
  int list_word;
  u32 limit;
  u32 banner, icon, flag, slot;
};

bool Raised(Context& c, u32 site, const Warning& w) {
  if (w.list_word < 0) {
    CallArgs(c, site, w.routine, {kPartListB, kPartData});
    return Lo(c, kV0) != 0;
  }
  const u32 limit = RS32(kPartListB + 4 * static_cast<u32>(w.list_word)) != -1 ? R16(w.limit) : 0;
  if (w.routine == 0x0020D6C0) {
    CallArgs(c, site, w.routine, {kPartListB, kPartData, 0});
  } else {
    CallArgs(c, site, w.routine, {kPartListB, kPartData});
  }
  return V0(c) > static_cast<i32>(limit);
}

}  // namespace

// The assembly warnings: each created when its condition starts to hold, removed when it stops.
void F_001C1FA0(lifted::Context& c) {
  constexpr u32 kEntry = 0x001C1FA0;
  const Warning warnings[4] = {
      {0x0020D6C0, 3, 0x01D1E29A, 0xA20, 0xA80, 0x1030, 18},
      {0x0020D5F0, 1, 0x01D1E128, 0xAE0, 0xB40, 0x1031, 20},
      {0x0020D398, 6, 0x01D1E4C0, 0xBA0, 0xC00, 0x1032, 22},
      {0x0020D0A0, -1, 0, 0xC60, 0xCC0, 0x1033, 24},
  };
  Frame frame(c, 16);
  for (u32 k = 0; k < 4; ++k) {
    const Warning& w = warnings[k];
    const u32 base = kEntry + 8 + 32 * k;
    const bool raised = Raised(c, base, w);
    const u32 r = R32(kScreenRecordPtr);
    if (raised && R8(r + w.flag) == 0) {
      CallArgs(c, base + 8, kImageCreate, {r + w.banner});
      CallArgs(c, base + 16, kImageCreate, {R32(kScreenRecordPtr) + w.icon});
    } else if (!raised && R8(r + w.flag) != 0) {
      CallArgs(c, base + 24, kImageRemove, {w.slot, w.slot + 1});
    }
    W8(R32(kScreenRecordPtr) + w.flag, raised ? 1 : 0);
  }
}

// The setup screen's pass-B routine: a0 = the screen slot (not used); releases the screen once its
// close request is set.
void F_001C1EC8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001C1EC8;
  if (RS8(R32(kScreenRecordPtr) + kCloseRequest) == 0) return;
  Frame frame(c, 16);
  const u32 masks[4] = {0x20, 0x80, 0x10, 0x40};
  u32 site = kEntry + 8;
  for (u32 port = 0; port < 2; ++port) {
    for (u32 mask : masks) {
      CallArgs(c, site, kRepeatOff, {port, 0, mask});
      site += 8;
    }
  }
  const u32 r = R32(kScreenRecordPtr);
  const u32 s = R32(r + kScreenSlot);
  W32(kPassAWords + 4 * s, 0);
  W32(kPassBWords + 4 * s, 0);
  CallArgs(c, kEntry + 72, kHeapFree, {r});
  W32(kScreenRecordPtr, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001C1EC8, F_001C1EC8, nullptr, 216},
    {0x001C1FA0, F_001C1FA0, nullptr, 784},
};
