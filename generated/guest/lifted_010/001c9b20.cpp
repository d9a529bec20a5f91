// The panels of the machine setup menus (guest 0x1c9b20-0x1cdf17): the machine preview panel,
// which takes over the setup screen's owner slot and poses the machine model, the second
// parameter list panel, the assembly totals panel and the setup window label, selected part label
// and text page panels.
//
// How it is written:
//  - The preview's creation installs its draw in the second slot only when the claim of slot 260
//    succeeded: with slot 260 in use (a claim of -1) the game would write the draw routine into
//    the word just below the draw array, the update word of slot 511; here the second draw is
//    left out and `secondSlot` keeps -1.
//  - The creation starts `modelCopyA` and `modelCopyB` at 0, so that the first update's release
//    step never releases a block address left over in the heap block.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- routines ----

constexpr u32 kClaimSlot = 0x001ED820, kMenuAllocate = 0x001ED8E0, kCopyMatrix = 0x001ED958;
constexpr u32 kPreviewColourTables = 0x001CFD10, kColourTable = 0x0020DC78;
constexpr u32 kPreviewCreate = 0x001CC570, kPreviewUpdate = 0x001CC7A8, kPreviewDraw = 0x001CDF18,
              kPreviewClose = 0x001CEE58;

// ---- globals ----

constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kPreviewWord = 0x004414F8, kSetupDataWord = 0x00440BCC;
constexpr u32 kShownPartSlot = 0x00441480, kSetupStateWord = 0x00441488;
constexpr u32 kBaseMatrixA = 0x003EE9A0, kBaseMatrixB = 0x003EE9E0;

// ---- SetupDataRecord ----

constexpr u32 kColourData = 0x8000, kColourRecords = 0x8FE0, kOwnerSlot = 0xA2E0, kSavedUpdate = 0xA368,
              kSavedDraw = 0xA36C, kSavedClose = 0xA370, kModelIndex = 0xA43B;

// ---- MenuPreviewPanel ----

constexpr u32 kPreviewSize = 15808;
constexpr u32 kExtraColourTable = 0x1400, kPanelOwnerSlot = 0x1900, kSecondSlot = 0x1904, kPanelMatrixA = 0x1910,
              kPanelMatrixB = 0x1950, kPartColours = 0x3CD0, kWord3d20 = 0x3D20, kFrameCount = 0x3D28,
              kRequestFrames = 0x3D2C, kSpare3d30 = 0x3D30, kSpare3d34 = 0x3D34, kModelEntrySeen = 0x3D70,
              kPartCounter = 0x3D74, kSetupWord = 0x3D7C, kCreatedSlot = 0x3D80, kFlag3d84 = 0x3D84,
              kModelCopyA = 0x3D90, kModelCopyB = 0x3D94, kRecordCopyA = 0x3DA0, kRecordCopyB = 0x3DA4,
              kFirstUpdate = 0x3DA8, kLeaveState = 0x3DA9, kDecidedSeen = 0x3DAA, kFlag3dab = 0x3DAB,
              kRequestState = 0x3DAC, kFlag3dad = 0x3DAD, kShownSlot = 0x3DAE, kFlag3daf = 0x3DAF;

// ---- float immediates ----

constexpr u32 kF0 = 0x00000000, kF30 = 0x41F00000, kF64 = 0x42800000, kF76 = 0x42980000, kF128 = 0x43000000,
              kF181 = 0x43350000, kF232 = 0x43680000, kF255 = 0x437F0000;

void Colour(u32 a, u32 red, u32 green, u32 blue, u32 alpha) {
  W32(a + 0, red);
  W32(a + 4, green);
  W32(a + 8, blue);
  W32(a + 12, alpha);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The machine preview panel's creation (no arguments).
// ---------------------------------------------------------------------------------------------

void F_001CC570(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites site(kPreviewCreate + 8);

  CallArgs(c, site.Next(), kClaimSlot, {260});
  const i32 second = V0(c);

  // The owner slot's handlers are saved in the setup record and replaced by the panel's.
  const u32 setup = R32(kSetupDataWord);
  const u32 owner = R32(setup + kOwnerSlot);
  W32(setup + kSavedUpdate, R32(kUpdateWords + 4 * owner));
  W32(setup + kSavedDraw, R32(kDrawWords + 4 * owner));
  W32(setup + kSavedClose, R32(kCloseWords + 4 * owner));
  W32(kDrawWords + 4 * owner, kPreviewDraw);
  W32(kUpdateWords + 4 * owner, kPreviewUpdate);
  W32(kCloseWords + 4 * owner, kPreviewClose);
  if (second >= 0) W32(kDrawWords + 4 * static_cast<u32>(second), kPreviewDraw);

  CallArgs(c, site.Next(), kMenuAllocate, {kPreviewSize, 0});
  W32(kPreviewWord, Lo(c, kV0));
  const u32 r = R32(kPreviewWord);

  W8(r + kFlag3d84, 0);
  W32(r + kPanelOwnerSlot, R32(R32(kSetupDataWord) + kOwnerSlot));
  W32(r + kSecondSlot, static_cast<u32>(second));
  W8(r + kFirstUpdate, 1);
  W32(r + kFrameCount, 0);
  W32(r + kRequestFrames, 0);
  W32(r + kSpare3d30, 0);
  W32(r + kSpare3d34, 0);
  W8(r + kLeaveState, 0);
  W8(r + kDecidedSeen, 0);
  W8(r + kFlag3dab, 0);
  W32(r + kPartCounter, 0);
  W8(r + kRequestState, 0);
  W32(r + kSetupWord, R32(kSetupStateWord));
  W32(r + kCreatedSlot, R32(kShownPartSlot));
  W8(r + kShownSlot, R8(kShownPartSlot));
  W8(r + kFlag3dad, 0);
  W8(r + kFlag3daf, 0);
  W32(r + kRecordCopyA, 0);
  W32(r + kRecordCopyB, 0);
  W32(r + kModelCopyA, 0);
  W32(r + kModelCopyB, 0);

  CallArgs(c, site.Next(), kCopyMatrix, {r + kPanelMatrixA, kBaseMatrixA});
  CallArgs(c, site.Next(), kCopyMatrix, {r + kPanelMatrixB, kBaseMatrixB});

  Colour(r + kPartColours + 0, kF128, kF128, kF128, kF30);
  Colour(r + kPartColours + 16, kF255, kF128, kF0, kF64);
  Colour(r + kPartColours + 32, kF76, kF181, kF232, kF64);
  Colour(r + kPartColours + 48, kF255, kF0, kF0, kF128);
  Colour(r + kPartColours + 64, kF128, kF128, kF128, kF128);
  W64(r + kWord3d20, 68);

  W32(r + kModelEntrySeen, R8(R32(kSetupDataWord) + kModelIndex));

  CallArgs(c, site.Next(), kPreviewColourTables, {r, R32(kSetupDataWord) + kColourData});
  PutArgs(c, {r + kExtraColourTable, R32(kSetupDataWord) + kColourRecords});
  frame.Leave();
  lifted::TailCall(c, kColourTable);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001CC570, F_001CC570, nullptr, 568},
};
