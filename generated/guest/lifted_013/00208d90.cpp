// Machine screen variant 2 (guest 0x208d90-0x20ac0f): its init, which installs the screen's two
// per-frame routines, fills its 1824-byte MachineScreen2State (seven WindowLayoutRecords, five
// MachineScreen2Labels, the cursor bar record and the scalar fields), completes empty category-1
// parts of the three MachineSlotRecords, switches on key repeat for Up and Down and frees the part
// data and model blocks of both MenuDataBlocks on a first entry; and the menu picture pack loader
// 0x209490 (file 3104 into a heap buffer, every picture uploaded), which nothing calls.
//
// How these functions are written:
//  - The init's 160-byte frame holds s0-s7, fp and ra as doublewords at +0 ... +144 and the
//    loader's 48-byte frame s0, s1 and ra at +0, +16 and +32, all written on entry as the routines
//    save them; their values live in host locals and the registers come back as they were.
//  - The init's float values (the windows' rectangles and colours, the label positions, the bar)
//    are immediates of its code.
//  - The init stops the run (lifted::UndescribedCase, 0x208d90) when no screen slot is free (the
//    slot search's -1, index -1), when menu heap 0 gives no 1824-byte block (index 1824), and when
//    both item searches of an empty slot record answer -1 (index: the slot record 0..2), after
//    the record's category-1 word took the -1: which count bytes then change is not described.
//  - The loader passes the wait argument 1 to the read, as the routine does: the waited read
//    leaves the completion word 0x2ad32c at 0, so the load completes only once a later
//    background read sets that word. It ignores the read's result as the routine does (a busy
//    request is polled like any other). It stops the run (lifted::UndescribedCase, 0x209490,
//    index 0x48000) when menu heap 1 gives no buffer.
//  - The data parse 0x209578 and the per-frame update 0x20ac10 are not in this file yet; the slice
//    is not finished.
#include <bit>

#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// An immediate float of the code, as its bit pattern.
consteval u32 Fl(float v) { return std::bit_cast<u32>(v); }

constexpr u32 kNone = 0xFFFFFFFF;

constexpr u32 kInit = 0x00208D90, kPictureLoader = 0x00209490;
constexpr u32 kUpdate = 0x0020AC10, kClose = 0x0020BB20;

// Callees.
constexpr u32 kFreeScreenSlot = 0x001ED8A8, kAlloc = 0x001ED8E0, kFreeBlock = 0x001ED900;
constexpr u32 kFirstItem = 0x001C35E8, kSecondItem = 0x001C3670, kFindName = 0x001EEB20, kRepeatOn = 0x00277C28;
constexpr u32 kReadFile = 0x001ADEC0, kFlushCache = 0x002833A0, kPackCount = 0x001B3468, kPackEntry = 0x001B3470;
constexpr u32 kUpload = 0x001FA2D8;

// Menu object system and menu state.
constexpr u32 kScreenPassA = 0x004244C0, kScreenPassB = 0x004244F0, kScreenSlots = 10;
constexpr u32 kMenuState = 0x003F8650, kSetUpByte = 0x003F865A, kMenuCursor = 0x003F88EC, kCursorMirror = 0x0041EAD0;
constexpr u32 kNameTexts = 0x003FF464;  // the text of MenuNameRecord 0; 44 bytes a record

// The screen's global words.
constexpr u32 kStateWord = 0x00440CD0, kMenuData = 0x00440BCC, kFirstFlags = 0x00440BC0, kSecondFlags = 0x00440BC4;
constexpr u32 kSelector = 0x00440BD2, kLoadingPhase = 0x00440BD8, kLoaderA = 0x00440BDC, kLoaderB = 0x00440BE0;
constexpr u32 kSecondModels = 0x00440BE4, kFirstModels = 0x00440BE8, kReload = 0x00441594;

// The picture pack loader's words.
constexpr u32 kLoadFlag = 0x00440CD4, kBuffer = 0x0044158C, kCompletion = 0x002AD32C;
constexpr u32 kPackFile = 3104, kBufferSize = 0x48000;

// MenuDataBlock.
constexpr u32 kMenuDataBlock0 = 0x00409F10, kMenuDataSize = 42112;
constexpr u32 kSlotRecords = 0x8000, kSlotRecordSize = 60, kSlotHalves = 0xA374;
constexpr u32 kPictureCopy = 0xA360, kFirstModelSet = 0x8330, kSecondModelSet = 0x8100, kPartDataPairs = 0xA2F0;

// MachineScreen2State.
constexpr u32 kStateSize = 1824;
constexpr u32 kRowWindows = 80, kBottomWindow = 480, kLabels = 1200, kLabelSize = 48, kBar = 1680;
constexpr u32 kSlotIndex = 1744, kFrameCount = 1748, kCountdown = 1752, kSetUpCopy = 1756;
constexpr u32 kPictureFlag = 1816, kModelFlag = 1817, kParseMark = 1818, kSpare1 = 1819, kSpare2 = 1820;
constexpr u32 kCancelFlag = 1822, kCloseRequest = 1823;

// The init's loop heads and call sites (the instruction before each return address).
constexpr u32 kHeadSlots = 0x00208E98, kHeadRows = 0x00209070, kHeadLabels = 0x00209218, kHeadBlocks = 0x00209370;
constexpr u32 kHeadFirstModels = 0x002093A0, kHeadSecondModels = 0x002093D0, kHeadPairs = 0x00209408;
constexpr u32 kSiteSlot = 0x00208DC8, kSiteAlloc = 0x00208E0C, kSiteFirstItem = 0x00208ECC;
constexpr u32 kSiteSecondItem = 0x00208EEC, kSiteFindName = 0x002091C8;
constexpr u32 kSiteRepeat0 = 0x002092E0, kSiteRepeat1 = 0x002092F8, kSiteRepeat2 = 0x00209310,
              kSiteRepeat3 = 0x00209328;
constexpr u32 kSiteFreePicture = 0x00209384, kSiteFreeFirst = 0x002093AC, kSiteFreeSecond = 0x002093DC;
constexpr u32 kSiteFreeA = 0x00209414, kSiteFreeB = 0x0020942C;

// A WindowLayoutRecord of the screen: the fields every one of its seven records shares, and the
// rectangle, the words +56 ... +72 and the bytes +76, +77 of its own.
void PutWindow(u32 record, u32 left, u32 top, u32 right, u32 bottom, u32 w56, u32 w60, u32 id, u32 w72, u32 b76,
               u32 b77) {
  W32(record + 0, left);
  W32(record + 4, top);
  W32(record + 8, right);
  W32(record + 12, bottom);
  W32(record + 16, Fl(16.0f));
  W32(record + 20, Fl(16.0f));
  W32(record + 24, Fl(7.0f));
  W32(record + 28, Fl(50.0f));
  W32(record + 32, Fl(5.0f));
  W32(record + 36, Fl(125.0f));
  W32(record + 40, Fl(150.0f));
  W32(record + 44, Fl(128.0f));
  W32(record + 48, Fl(-1.0f));
  W32(record + 52, Fl(-1.0f));
  W32(record + 56, w56);
  W32(record + 60, w60);
  W32(record + 64, id);
  W32(record + 68, 1);
  W32(record + 72, w72);
  W8(record + 76, b76);
  W8(record + 77, b77);
}

// Frees the heap block a pointer word holds and clears the word; a zero word is skipped.
void FreeWord(Context& c, u32 site, u32 word) {
  const u32 block = R32(word);
  if (block == 0) return;
  CallArgs(c, site, kFreeBlock, {block});
  W32(word, 0);
}

}  // namespace

// ---- the init ----

void F_00208D90(lifted::Context& c) {
  const u32 argument = Lo(c, kA0);
  Frame frame(c, 160);
  for (u32 r = 0; r < 8; ++r) W64(frame.Sp() + 16 * r, c.gpr[kS0 + r]);
  W64(frame.Sp() + 128, c.gpr[kFp]);
  W64(frame.Sp() + 144, c.gpr[kRa]);

  // 1. The screen slot and its routines.
  CallFrom(c, kSiteSlot, kFreeScreenSlot);
  const u32 slot = Lo(c, kV0);
  if (slot >= kScreenSlots) lifted::UndescribedCase(kInit, slot);
  W32(kScreenPassA + 4 * slot, kUpdate);
  W32(kScreenPassB + 4 * slot, kClose);

  // 2. The state block.
  CallArgs(c, kSiteAlloc, kAlloc, {kStateSize, 0});
  const u32 s = Lo(c, kV0);
  if (s == 0) lifted::UndescribedCase(kInit, kStateSize);
  W32(kStateWord, s);

  // 3. The scalar fields; 4. the menu cursor; 5. the screen's global words.
  W8(s + kSpare2, 0);
  W32(s + kSlotIndex, slot);
  W32(s + kFrameCount, 0);
  W8(s + kSpare1, 0);
  W32(s + kCountdown, 0);
  W8(s + kParseMark, 0);
  W8(s + kCancelFlag, 0);
  W8(s + kPictureFlag, 0);
  W8(s + kModelFlag, 1);
  W8(s + kCloseRequest, 0);
  W32(s + kSetUpCopy, R8(kSetUpByte));
  W32(kMenuCursor, argument);
  W32(kSecondModels, 0);
  W32(kFirstModels, 0);
  W32(kLoadingPhase, 0);
  W32(kLoaderA, 0);
  W32(kLoaderB, 0);
  W32(kReload, 0);
  W8(kSelector, 0);

  // 6. Empty category-1 parts of the three slot records.
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, kHeadSlots);
    auto record = [i] { return R32(kMenuData) + kSlotRecords + kSlotRecordSize * i; };
    if (RS32(record() + 4) != -1) continue;
    W32(record() + 56, 0);
    W16(R32(kMenuData) + kSlotHalves + 2 * i, 0);
    CallArgs(c, kSiteFirstItem, kFirstItem, {1, 0});
    W32(record() + 4, Lo(c, kV0));
    if (V0(c) >= 0) continue;
    CallArgs(c, kSiteSecondItem, kSecondItem, {1, 0});
    const u32 v = Lo(c, kV0);
    W32(record() + 4, v);
    if (V0(c) < 0) lifted::UndescribedCase(kInit, i);
    const u32 first = R32(kFirstFlags) + 64 + v;
    W8(first, R8(first) + 1);
    const u32 second = R32(kSecondFlags) + 64 + v;
    W8(second, R8(second) - 1);
  }

  // 7.-9. The seven windows.
  PutWindow(s + 0, Fl(168.0f), Fl(24.0f), Fl(324.0f), Fl(40.0f), kNone, kNone, 15, kNone, 0, 0xFF);
  u32 top = Fl(56.0f);
  for (u32 j = 0; j < 5; ++j) {
    lifted::LoopHead(c, kHeadRows);
    PutWindow(s + kRowWindows + 80 * j, Fl(16.0f), top, Fl(196.0f), FloatAdd(top, Fl(24.0f)), j, 35 - 5 * j,
              16 + j, 0, 1, 0);
    top = FloatAdd(top, Fl(32.0f));
  }
  PutWindow(s + kBottomWindow, Fl(16.0f), Fl(408.0f), Fl(624.0f), Fl(424.0f), kNone, kNone, 21, kNone, 0, 0xFF);

  // 10. The five entry labels.
  CallArgs(c, kSiteFindName, kFindName, {22});
  const u32 n = Lo(c, kV0);
  u32 y = Fl(61.0f);
  u32 text = kNameTexts + 44 * n;
  for (u32 k = 0; k < 5; ++k) {
    lifted::LoopHead(c, kHeadLabels);
    const u32 label = s + kLabels + kLabelSize * k;
    W32(label + 0, Fl(210.0f));
    W32(label + 4, Fl(210.0f));
    W32(label + 8, Fl(210.0f));
    W32(label + 16, Fl(24.0f));
    W32(label + 20, y);
    W32(label + 24, Fl(15.0f));
    W32(label + 28, 40 + k);
    W32(label + 32, text);
    W8(label + 38, 1);
    y = FloatAdd(y, Fl(32.0f));
    text += 44;
  }

  // 11. The cursor bar, key repeat for Up and Down on both pads, the cursor mirror.
  W32(s + kBar + 0, Fl(12.0f));
  W32(s + kBar + 4, Fl(52.0f));
  W32(s + kBar + 8, Fl(200.0f));
  W32(s + kBar + 12, Fl(84.0f));
  W32(s + kBar + 16, Fl(32.0f));
  W32(s + kBar + 32, 5);
  W32(s + kBar + 36, kNone);
  W32(s + kBar + 40, kNone);
  W32(s + kBar + 44, 410);
  W8(s + kBar + 48, 0);
  W8(s + kBar + 49, 1);
  CallArgs(c, kSiteRepeat0, kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, kSiteRepeat1, kRepeatOn, {0, 0, 0x40, 20, 10});
  CallArgs(c, kSiteRepeat2, kRepeatOn, {1, 0, 0x10, 20, 10});
  CallArgs(c, kSiteRepeat3, kRepeatOn, {1, 0, 0x40, 20, 10});
  W32(kCursorMirror, R32(kMenuCursor));

  // 12. On a first entry, the blocks both MenuDataBlocks still reference.
  if (R8(kSetUpByte) == 0) {
    for (u32 p = 0; p < 2; ++p) {
      lifted::LoopHead(c, kHeadBlocks);
      const u32 b = kMenuDataBlock0 + kMenuDataSize * p;
      FreeWord(c, kSiteFreePicture, b + kPictureCopy);
      for (u32 j = 0; j < 4; ++j) {
        lifted::LoopHead(c, kHeadFirstModels);
        FreeWord(c, kSiteFreeFirst, b + kFirstModelSet + 80 * j);
      }
      for (u32 j = 0; j < 7; ++j) {
        lifted::LoopHead(c, kHeadSecondModels);
        FreeWord(c, kSiteFreeSecond, b + kSecondModelSet + 80 * j);
      }
      for (u32 k = 0; k < 14; ++k) {
        lifted::LoopHead(c, kHeadPairs);
        FreeWord(c, kSiteFreeA, b + kPartDataPairs + 8 * k);
        FreeWord(c, kSiteFreeB, b + kPartDataPairs + 4 + 8 * k);
      }
    }
  }

  // 13.
  W8(kSetUpByte, 1);
  Set(c, kV0, 1);
  Set(c, kV1, kMenuState);
}

// ---- the menu picture pack loader ----

void F_00209490(lifted::Context& c) {
  Frame frame(c, 48);
  W64(frame.Sp() + 0, c.gpr[kS0]);
  W64(frame.Sp() + 16, c.gpr[kS1]);
  W64(frame.Sp() + 32, c.gpr[kRa]);

  if (R32(kLoadFlag) == 0) {
    W32(kLoadFlag, 1);
    CallArgs(c, 0x002094B8, kAlloc, {kBufferSize, 1});
    const u32 buffer = Lo(c, kV0);
    if (buffer == 0) lifted::UndescribedCase(kPictureLoader, kBufferSize);
    W32(kBuffer, buffer);
    CallArgs(c, 0x002094D0, kReadFile, {kPackFile, buffer, 0, 1});
  }
  if (R32(kCompletion) == 0) {
    Set(c, kV0, kNone);
    Set(c, kV1, 0);
    return;
  }

  CallArgs(c, 0x002094F0, kFlushCache, {0});
  CallArgs(c, 0x002094F8, kPackCount, {R32(kBuffer)});
  const i32 count = V0(c);
  for (i32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, 0x00209510);
    CallArgs(c, 0x00209514, kPackEntry, {R32(kBuffer), static_cast<u32>(i)});
    CallArgs(c, 0x0020952C, kUpload, {Lo(c, kV0), 0, 1, 0, 0});
  }
  CallArgs(c, 0x00209540, kFreeBlock, {R32(kBuffer)});
  const u32 loads = R32(kLoadingPhase) + 1;
  W32(kBuffer, 0);
  W32(kLoadFlag, 0);
  W32(kLoadingPhase, loads);
  Set(c, kV0, 1);
  Set(c, kV1, loads);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00208D90, F_00208D90, nullptr, 1792},
    {0x00209490, F_00209490, nullptr, 228},
};
