// The menu resource file loader by mode (guest 0x1e8de8), in the slice of the menu's routines from
// guest 0x1e43d8 to 0x1e9027.
//
// How these functions are written:
//  - The loader keeps ra in a 16-byte frame. A mode other than 0, 1 and 2, which its description
//    leaves open, stops the run (lifted::UndescribedCase, 0x1e8de8, the mode).
#include "generated/accessors.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kAllocate = 0x001ED8E0, kReadFile = 0x001EDED0, kFlush = 0x002833A0, kPackEntry = 0x001B3470,
              kUploadPicture = 0x001FA2D8, kFreeBlock = 0x001B3658, kLoadHudSheets = 0x00112CE8,
              kSaveHudPage = 0x00103B60;
constexpr u32 kSlotLabels = 0x001E9138, kShortLabels = 0x001E96D0, kCellStrip = 0x001E9C18;
constexpr u32 kPackBlockSize = 0x28000, kHudArchive = 0x0044070C;

// The four pictures of the pack in block uploaded, the loop's head at head, its calls from sites
// head and upload.
void UploadPictures(Context& c, u32 block, u32 head, u32 upload) {
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, head);
    CallArgs(c, head, kPackEntry, {block, i});
    CallArgs(c, upload, kUploadPicture, {Lo(c, kV0), 0, 1, 0, 0});
  }
}

}  // namespace

// The menu resource file loader: a0 = mode 0, 1 or 2; the packs 3002 + mode and 3001, the
// composers of the mode's players, the saves of mode 1.
void F_001E8DE8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001E8DE8;
  const u32 mode = Lo(c, kA0);
  if (mode > 2) lifted::UndescribedCase(kEntry, mode);
  Frame frame(c, 16);
  CallArgs(c, 0x001E8E08, kAllocate, {kPackBlockSize, 0});
  const u32 first = Lo(c, kV0);
  if (mode == 0) lifted::LoopHead(c, 0x001E8E54);
  CallArgs(c, mode == 2 ? 0x001E8E80 : 0x001E8E5C, kReadFile, {3002 + mode, first});
  CallArgs(c, mode == 2 ? 0x001E8E88 : 0x001E8E64, kFlush, {0});
  UploadPictures(c, first, 0x001E8E9C, 0x001E8EB8);
  CallArgs(c, 0x001E8ED0, kFreeBlock, {first});
  CallArgs(c, 0x001E8EE0, kAllocate, {kPackBlockSize, 0});
  const u32 second = Lo(c, kV0);
  CallArgs(c, 0x001E8EF8, kReadFile, {3001, second});
  CallArgs(c, 0x001E8F00, kFlush, {0});
  UploadPictures(c, second, 0x001E8F10, 0x001E8F2C);
  if (mode == 0) {
    CallArgs(c, 0x001E8F74, kSlotLabels, {0});
    CallArgs(c, 0x001E8F7C, kShortLabels, {0});
    CallArgs(c, 0x001E8F84, kCellStrip, {0});
  } else if (mode == 1) {
    CallArgs(c, 0x001E8F98, kLoadHudSheets, {0, R32(kHudArchive)});
    CallSites sites(0x001E8FA0);
    for (u32 player : {0u, 1u}) {
      CallArgs(c, sites.Next(), kSlotLabels, {player});
      CallArgs(c, sites.Next(), kShortLabels, {player});
      CallArgs(c, sites.Next(), kCellStrip, {player});
      CallArgs(c, sites.Next(), kSaveHudPage, {player});
    }
  } else {
    CallSites sites(0x001E8FE8);
    for (u32 player : {0u, 1u}) {
      CallArgs(c, sites.Next(), kSlotLabels, {player});
      CallArgs(c, sites.Next(), kShortLabels, {player});
    }
  }
  CallArgs(c, 0x001E9008, kFreeBlock, {second});
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001E8DE8, F_001E8DE8, nullptr, 576},
};
