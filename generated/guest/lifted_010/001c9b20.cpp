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
//  - The second parameter list panel's creation makes no panel when its slot claim fails (-1):
//    the game would write the handler words one word before each handler array. When heap 0
//    gives 0 it clears the slot's three handler words again and keeps no record. It leaves
//    `refreshRequest` with the heap block's contents, as the game does.
//  - The close routines of the panel family and the list panel's close request do nothing while
//    their pointer word is 0 (no panel).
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

constexpr u32 kMenuRelease = 0x001ED900;
constexpr u32 kListCreate = 0x001C9B20, kListUpdate = 0x001C9C78, kListDraw = 0x001C9F00, kListClose = 0x001CA968;

// ---- globals ----

constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kPreviewWord = 0x004414F8, kSetupDataWord = 0x00440BCC;
constexpr u32 kShownPartSlot = 0x00441480, kSetupStateWord = 0x00441488;
constexpr u32 kBaseMatrixA = 0x003EE9A0, kBaseMatrixB = 0x003EE9E0;
constexpr u32 kListWord = 0x004414E8, kTextPageWord = 0x00440AE4, kPartLabelWord = 0x004414EC,
              kWindowLabelWord = 0x004414F0, kTotalsWord = 0x004414F4;
constexpr u32 kPadWord = 0x003F8630, kDialogOpen = 0x0042197A, kDecidedWord = 0x003F88F0, kListState = 0x00440BD2;
constexpr u32 kFadeOutStep = 0x0043FBD0, kFadeDownStep = 0x0043FBD4, kFadeUpStep = 0x0043FBD8;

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

// ---- ParamListPanel2 ----

constexpr u32 kListSize = 112;
constexpr u32 kTextX = 0, kTextY = 4, kTextScale = 8, kTextR = 16, kTextG = 20, kTextB = 24, kTextAlpha = 28,
              kTextBlend = 32, kTextFix = 36, kTextExtra = 40, kFlag48 = 48, kFlag49 = 49, kListFrames = 64,
              kListSlot = 68, kLayerContent = 76, kLayerCategory = 84, kRowStartY = 92, kLayerAlpha = 96,
              kRefreshRequest = 104, kCloseState = 105, kListFinished = 106, kCrossFading = 107;

// ---- float immediates ----

constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kF60 = 0x42700000, kF210 = 0x43520000, kF30 = 0x41F00000, kF64 = 0x42800000, kF76 = 0x42980000, kF128 = 0x43000000,
              kF181 = 0x43350000, kF232 = 0x43680000, kF255 = 0x437F0000;

void Colour(u32 a, u32 red, u32 green, u32 blue, u32 alpha) {
  W32(a + 0, red);
  W32(a + 4, green);
  W32(a + 8, blue);
  W32(a + 12, alpha);
}

bool NoDialog() { return RS8(kDialogOpen) == 0; }

// The close routine of the fading panels: once the record's finished byte is set, the slot's
// three handler words are cleared, the record is released and the pointer word cleared.
void ClosePanel(Context& c, u32 entry, u32 pointer, u32 finished, u32 slot_word) {
  const u32 r = R32(pointer);
  if (r == 0 || R8(r + finished) == 0) return;
  const u32 slot = R32(R32(pointer) + slot_word);
  W32(kUpdateWords + 4 * slot, 0);
  W32(kDrawWords + 4 * slot, 0);
  W32(kCloseWords + 4 * slot, 0);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, kMenuRelease, {R32(pointer)});
  W32(pointer, 0);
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

// ---------------------------------------------------------------------------------------------
// The second parameter list panel: a0 = slot request, a1 = part category of both layers.
// ---------------------------------------------------------------------------------------------

void F_001C9B20(lifted::Context& c) {
  const u32 category = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites site(kListCreate + 8);
  CallFrom(c, site.Next(), kClaimSlot);
  const i32 claimed = V0(c);
  if (claimed < 0) return;
  const u32 slot = static_cast<u32>(claimed);
  W32(kUpdateWords + 4 * slot, kListUpdate);
  W32(kDrawWords + 4 * slot, kListDraw);
  W32(kCloseWords + 4 * slot, kListClose);
  CallArgs(c, site.Next(), kMenuAllocate, {kListSize, 0});
  const u32 block = Lo(c, kV0);
  if (block == 0) {
    W32(kUpdateWords + 4 * slot, 0);
    W32(kDrawWords + 4 * slot, 0);
    W32(kCloseWords + 4 * slot, 0);
    return;
  }
  W32(kListWord, block);
  const u32 r = R32(kListWord);
  W8(r + kCloseState, 0);
  W32(r + kListSlot, slot);
  W32(r + kListFrames, 0);
  W8(r + kListFinished, 0);
  W8(r + kCrossFading, 1);
  W8(r + kFlag49, 1);
  W32(r + kLayerAlpha, kF0);
  W32(r + kLayerAlpha + 4, kF0);
  W32(r + kLayerContent + 4, 1);
  W32(r + kLayerContent, 1);
  W8(r + kFlag48, 0);
  W32(r + kRowStartY, kF60);
  W32(r + kTextScale, kF1);
  W32(r + kTextR, kF210);
  W32(r + kTextX, kF0);
  W64(r + kTextBlend, (R64(r + kTextBlend) & ~u64{0xFF}) | 0x48);
  W32(r + kLayerCategory + 4, category);
  W32(r + kLayerCategory, category);
  W32(r + kTextY, kF60);
  W32(r + kTextB, kF210);
  W8(r + kTextFix, 0);
  W32(r + kTextG, kF210);
  W32(r + kTextAlpha, kF0);
  W32(r + kTextExtra, 0);
}

// Its update (a0 = slot, not read): triangle, Up and Down, the refresh, the fades and the frame
// count.
void F_001C9C78(lifted::Context&) {
  const u64 pad = R64(kPadWord);
  if ((pad & 0x30000000) == 0x10000000 && NoDialog()) {
    W8(R32(kListWord) + kCloseState, R8(R32(kListWord) + kCloseState) != 0 ? 2 : 1);
  } else if ((pad & 0x5000000000) != 0 && NoDialog()) {
    W8(R32(kListWord) + kRefreshRequest, 1);
  }
  if (R8(R32(kListWord) + kRefreshRequest) != 0 && R8(kListState) == 100) {
    W8(R32(kListWord) + kRefreshRequest, 0);
    W8(R32(kListWord) + kCrossFading, 1);
    W32(R32(kListWord) + kLayerContent + 4, 1);
  }
  if (R32(kDecidedWord) != 0 || R8(R32(kListWord) + kCloseState) == 2) {
    const u32 step = R32(kFadeOutStep);
    for (u32 layer = 0; layer < 2; ++layer) {
      const u32 a = R32(kListWord) + kLayerAlpha + 4 * layer;
      const u32 d = FloatSub(R32(a), step);
      W32(a, FloatValue(d) > 0.0f ? d : kF0);
    }
    if (FloatValue(R32(R32(kListWord) + kLayerAlpha)) == 0.0f &&
        FloatValue(R32(R32(kListWord) + kLayerAlpha + 4)) == 0.0f)
      W8(R32(kListWord) + kListFinished, 1);
  } else if (R8(R32(kListWord) + kCrossFading) != 0 && NoDialog()) {
    const u32 a0 = R32(kListWord) + kLayerAlpha, a1 = a0 + 4;
    const u32 down = FloatSub(R32(a0), R32(kFadeDownStep));
    W32(a0, FloatValue(down) > 0.0f ? down : kF0);
    const u32 up = FloatAdd(R32(a1), R32(kFadeUpStep));
    W32(a1, FloatValue(up) < FloatValue(kF128) ? up : kF128);
    if (FloatValue(R32(a0)) == 0.0f && FloatValue(R32(a1)) == FloatValue(kF128)) {
      const u32 r = R32(kListWord);
      W8(r + kCrossFading, 0);
      W32(r + kLayerAlpha + 4, kF0);
      W32(r + kLayerContent, R32(r + kLayerContent + 4));
      W32(r + kLayerAlpha, kF128);
    }
  }
  if (R32(R32(kListWord) + kListFrames) <= 999999 && NoDialog())
    W32(R32(kListWord) + kListFrames, R32(R32(kListWord) + kListFrames) + 1);
}

// The close routines of the panel family (a0 = slot, not read).
void F_001CA968(lifted::Context& c) { ClosePanel(c, 0x001CA968, kListWord, kListFinished, kListSlot); }
void F_001CAF80(lifted::Context& c) { ClosePanel(c, 0x001CAF80, kTextPageWord, 54, 20); }
void F_001CB460(lifted::Context& c) { ClosePanel(c, 0x001CB460, kPartLabelWord, 124, 84); }
void F_001CB938(lifted::Context& c) { ClosePanel(c, 0x001CB938, kWindowLabelWord, 160, 148); }
void F_001CC380(lifted::Context& c) { ClosePanel(c, 0x001CC380, kTotalsWord, 181, 156); }

// The second parameter list panel's close request (no arguments).
void F_001CA9D0(lifted::Context&) {
  const u32 r = R32(kListWord);
  if (r != 0) W8(R32(kListWord) + kCloseState, 2);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001C9B20, F_001C9B20, nullptr, 344},
    {0x001C9C78, F_001C9C78, nullptr, 560},
    {0x001CA968, F_001CA968, nullptr, 104},
    {0x001CA9D0, F_001CA9D0, nullptr, 16},
    {0x001CAF80, F_001CAF80, nullptr, 104},
    {0x001CB460, F_001CB460, nullptr, 104},
    {0x001CB938, F_001CB938, nullptr, 104},
    {0x001CC380, F_001CC380, nullptr, 104},
    {0x001CC570, F_001CC570, nullptr, 568},
};
