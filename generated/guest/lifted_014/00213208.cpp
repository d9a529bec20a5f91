// Record list screen 1 (guest 0x213208-0x215917): so far its loading step 0x214308, which
// starts the background read of the cursor entry's ListEntryFile once per screen and, in the
// frame the read has completed, uploads the entry's picture, requests the machine assembly check
// for case 14 and copies the entry's 136-byte ListEntryInfo to 0x422c30 with its two text fields
// cut. The screen's initialisation, its frame update and its free routine are not built here yet.
//
// How these functions are written:
//  - The loading step is in the plain form; its calls stand at entry + 8, + 16, ... in calling
//    order. It opens its 64-byte frame and writes none of the saves (no slot is given); its values
//    live in host locals and the registers come back as they were.
//  - The 136-byte copy is one straight run of 17 doubleword stores to the 8-byte aligned
//    destination, each from the eight source bytes at its offset (any source alignment); it
//    charges no loop head.
//  - The step stops the run (lifted::UndescribedCase, 0x214308) when the id search finds no
//    picture (id 1) or no ListEntryInfo (id 3) in the file (the search's negative answer is the
//    index): what the step then does is not described.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kLoadingStep = 0x00214308;

// Callees.
constexpr u32 kAlloc = 0x001ED8E0, kReadFile = 0x001ADEC0, kFindId = 0x001EDEE0, kUpload = 0x001FA2D8;
constexpr u32 kAssemblyCheck = 0x0020C2E0, kCutField = 0x001F9A08;

// The list state and the loading words.
constexpr u32 kReadStarted = 0x004415B2, kLoadingFlag = 0x00440BD2, kCursorEntry = 0x00421980;
constexpr u32 kFileBuffer = 0x00421984, kFileCopy = 0x00421988, kFileBase = 0x003EEAD8, kWordTable = 0x003EEA60;
constexpr u32 kCompletion = 0x002AD32C, kGameRecord = 0x00440BCC, kPartList = 42044;
constexpr u32 kEntryInfo = 0x00422C30, kEntryInfoSize = 136, kSecondField = 41;
constexpr u32 kBufferSize = 0x48000, kNoUpload = 119;

// The offset word of the entry at position i of a ListEntryFile's id list.
u32 EntryOffset(u32 file, u32 i) { return R32(file + 52 + 4 * i); }

}  // namespace

// ---- the loading step ----

// Starts the cursor entry's file read once; -1 while it runs; in the frame it has completed, the
// picture, the assembly check and the entry description; 1.
void F_00214308(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(kLoadingStep + 8);

  // 1. The read, started once per screen.
  const u32 alloc_site = sites.Next(), read_site = sites.Next();
  if (RS8(kReadStarted) == 0) {
    W8(kReadStarted, 1);
    CallArgs(c, alloc_site, kAlloc, {kBufferSize, 1});
    const u32 buffer = Lo(c, kV0);
    const u32 number = R32(kCursorEntry) + R32(kFileBase);
    W32(kFileBuffer, buffer);
    CallArgs(c, read_site, kReadFile, {number, buffer, 0, 0});
  }

  // 2. Still reading.
  if (R32(kCompletion) == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }

  // 3., 4.
  W8(kLoadingFlag, 30);
  const u32 file = R32(kFileBuffer);
  W32(kFileCopy, file);

  // 5. The picture.
  CallArgs(c, sites.Next(), kFindId, {file, 0, 1});
  if (V0(c) < 0) lifted::UndescribedCase(kLoadingStep, Lo(c, kV0));
  const u32 picture = R32(kFileBuffer) + EntryOffset(file, Lo(c, kV0));
  const u32 upload_site = sites.Next();
  if (R32(picture) != kNoUpload) CallArgs(c, upload_site, kUpload, {picture, 0, 1});

  // 6. The description's position.
  CallArgs(c, sites.Next(), kFindId, {file, 0, 3});
  if (V0(c) < 0) lifted::UndescribedCase(kLoadingStep, Lo(c, kV0));
  const u32 j = Lo(c, kV0);

  // 7. The assembly check.
  CallArgs(c, sites.Next(), kAssemblyCheck, {14, R32(kGameRecord) + kPartList, kWordTable, 1});

  // 8. The copy.
  const u32 from = R32(kFileCopy) + EntryOffset(file, j);
  for (u32 at = 0; at < kEntryInfoSize; at += 8) {
    u64 d = 0;
    for (u32 b = 0; b < 8; ++b) d |= static_cast<u64>(R8(from + at + b)) << (8 * b);
    W64(kEntryInfo + at, d);
  }

  // 9. The two text fields.
  CallArgs(c, sites.Next(), kCutField, {kEntryInfo});
  CallArgs(c, sites.Next(), kCutField, {kEntryInfo + kSecondField});
  Set(c, kV0, 1);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00214308, F_00214308, nullptr, 544},
};
