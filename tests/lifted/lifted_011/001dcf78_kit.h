// What the tests of the machine screen loading and machine model slice
// (generated/guest/lifted_011/001dcf78.cpp) share: the addresses of its routines, globals and
// records, the MenuWorkBlock laid with a current machine record, and the model record laid.
#pragma once

#include <vector>

#include "tests/lifted/lifted_011/001e04b8_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing::machine {

inline constexpr u32 kTeardown = 0x001DCF78, kExitAnswer = 0x001DCFF0, kPictures = 0x001DD030, kCreate = 0x001DE948,
                     kUpdate = 0x001DEC50, kFadeRequest = 0x001DF008, kRemove = 0x001DF018, kPassCreate = 0x001DF070,
                     kPassA = 0x001DF100, kPassRemove = 0x001DF248, kPassB = 0x001DF290, kDraw = 0x001DF7C8,
                     kBodyWalker = 0x001DF9E8, kClose = 0x001DFFC8, kHide = 0x001E0030, kShow = 0x001E0040,
                     kWalker = 0x001E0050, kRootWalker = 0x001E0288;
inline constexpr u32 kSlotTest = 0x001ED820, kMenuAlloc = 0x001ED8E0, kMenuFree = 0x001ED900,
                     kMatrixCopy = 0x001ED958, kPackCount = 0x001B3468, kPackEntry = 0x001B3470,
                     kScreenSlotFind = 0x001ED8A8, kDiscRead = 0x001ADEC0, kCacheWriteBack = 0x002833A0,
                     kPictureUpload = 0x001FA2D8, kRepeatOff = 0x00277CB0;
inline constexpr u32 kScreenPassA = 0x001ED640, kScreenPassB = 0x001ED5C8, kObjectUpdatePass = 0x001ED4C0,
                     kObjectDrawPass = 0x001ED518, kObjectClosePass = 0x001ED570;

inline constexpr u32 kModelWord = 0x00440B28, kWorkWord = 0x00440BCC, kPackWord = 0x00440B60,
                     kFadePassWord = 0x00440B30, kWalkCounter = 0x00440BBC;
inline constexpr u32 kUpdates = 0x00422CC0, kDraws = 0x004234C0, kCloses = 0x00423CC0;
inline constexpr u32 kPassAWords = 0x004244C0, kPassBWords = 0x004244F0;

inline constexpr u32 kWork = model::kMachineData, kModel = 0x01300000, kPack = 0x01B00000;

// The MenuWorkBlock at kWork with its word, machine 1 the current record with part words
// (+4, +8, +12) = (w4, w8, w12) and the others -1.
inline void LayWork(i32 w4 = 0, i32 w8 = 0, i32 w12 = 0) {
  Put32(kWorkWord, kWork);
  Poison(kWork + 0x8000, 0x2480, 0);
  Put8(kWork + 0xA43A, 1);
  for (u32 k = 0; k < 14; ++k) Put32(kWork + 0x8000 + 60 + 4 * k, 0xFFFFFFFF);
  Put32(kWork + 0x8000 + 60 + 4, static_cast<u32>(w4));
  Put32(kWork + 0x8000 + 60 + 8, static_cast<u32>(w8));
  Put32(kWork + 0x8000 + 60 + 12, static_cast<u32>(w12));
}

// The three words of object slot s.
inline std::vector<u32> SlotWords(u32 s) {
  return {Get32(kUpdates + 4 * s), Get32(kDraws + 4 * s), Get32(kCloses + 4 * s)};
}
inline void PutSlotWords(u32 s, u32 update, u32 draw, u32 close) {
  Put32(kUpdates + 4 * s, update);
  Put32(kDraws + 4 * s, draw);
  Put32(kCloses + 4 * s, close);
}

// A live model record at kModel in slot 12, its words installed.
inline void LayModel() {
  Poison(kModel, 9152, 0x5A);
  Put32(kModel, 12);
  Put8(kModel + 0x23B1, 0);
  Put8(kModel + 0x23B2, 0);
  Put8(kModel + 0x23B3, 0);
  Put32(kModelWord, kModel);
  PutSlotWords(12, kUpdate, kDraw, kClose);
}

}  // namespace zo2zori::testing::machine
