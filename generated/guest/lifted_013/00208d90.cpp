// Machine screen variant 2 (guest 0x208d90-0x20bb1b): its init, which installs the screen's two
// per-frame routines, fills its 1824-byte MachineScreen2State (seven WindowLayoutRecords, five
// MachineScreen2Labels, the cursor bar record and the scalar fields), completes empty category-1
// parts of the three MachineSlotRecords, switches on key repeat for Up and Down and frees the part
// data and model blocks of both MenuDataBlocks on a first entry; the menu picture pack loader
// 0x209490 (file 3104 into a heap buffer, every picture uploaded), which nothing calls; the
// data parse 0x209578 (one part category's file read in the background, its part data, pictures,
// 3D part models and text block copied out), and the per-frame update 0x20ac10 (the loading
// phase, the opening sequence, the confirm checks, cursor moves and slot switches, cancel, the
// countdowns, the exits and the first-screen submenu).
//
// How these functions are written:
//  - The init's 160-byte frame holds s0-s7, fp and ra as doublewords at +0 ... +144 and the
//    loader's 48-byte frame s0, s1 and ra at +0, +16 and +32, all written on entry as the routines
//    save them; their values live in host locals and the registers come back as they were.
//  - The init's float values (the windows' rectangles and colours, the label positions, the bar)
//    are immediates of its code.
//  - The init stops the run (lifted::UnknownCase, 0x208d90) when no screen slot is free (the
//    slot search's -1, index -1), when menu heap 0 gives no 1824-byte block (index 1824), and when
//    both item searches of an empty slot record answer -1 (index: the slot record 0..2), after
//    the record's category-1 word took the -1: which count bytes then change is not known.
//  - The loader passes the wait argument 1 to the read, as the routine does: the waited read
//    leaves the completion word 0x2ad32c at 0, so the load completes only once a later
//    background read sets that word. It ignores the read's result as the routine does (a busy
//    request is polled like any other). It stops the run (lifted::UnknownCase, 0x209490,
//    index 0x48000) when menu heap 1 gives no buffer.
//  - The per-frame update 0x20ac10 is in the per-instruction form, every one of its 963
//    instructions an entry of its two table jumps (0x20b048 over the cursor table 0x435b50,
//    0x20b720 over the entry table 0x435b70). The addresses its steps are given at (the loading
//    phase's steps, the hand-off, the opening passes with the call returns 0x20af0c, 0x20af28 and
//    0x20af48 and the starts 0x20af04, 0x20af1c and 0x20af30 of the calls they imply, the
//    confirm dispatch, the jumps and their empty delay slots, the entry blocks, 0x20b2d0, the
//    outcomes 0x20b320, 0x20b324, 0x20b334, 0x20b354, 0x20b358, the input chain's tests and
//    actions with 0x20b42c, 0x20b54c and 0x20b65c, the cancel test, 0x20b6bc, 0x20b6c0, the
//    handlers, each step of the submenu excursion, the common tail, the frame counter, the exit
//    0x20baf4, its jump 0x20bb14 and the delay slot 0x20bb18) cut it into stretches, each charged on every arrival one
//    unit an instruction from where it was entered (a delay slot inside a stretch counted as an instruction of it). The
//    exit's reloads follow their entry one by one (0x20baf8 skips the reload of ra); the delay slot 0x20bb18 entered
//    alone gives the frame back and goes on at 0x20bb1c, past the routine. A table word outside the routine is a jump
//    there with the frame still open, as the routine leaves it. The unnamed loops (the two flag scans, the list copies
//    of the reload and of R1 and L1) charge each further pass one unit at their stretch's first
//    address. Its 256-byte frame holds ra and s6 ... s0 as doublewords at +240 ... +128, written
//    by the prologue and reloaded by the exit; the steps keep their registers in the context.
//  - The update's readings where a detail of the game's code is not known: the reload copy of
//    the loaded prefix stops at 14 words (a larger loading-phase word would run past the slot
//    record); the submenu excursion's re-queue keeps the task argument word's address in v1 for
//    the store in the delay slot at 0x20b9dc; the R1 test's failing paths reach the L1
//    test through the pad reload at 0x20b54c.
//  - The data parse 0x209578 is in the per-instruction form as well, every one of its 1445
//    instructions an entry of its member jump 0x209b54 (the table at 0x435b10). Its known
//    addresses (the head's steps, the pending return 0x209650, each step of the part data,
//    picture and model entries with their known returns and branch targets: 0x209888, 0x2098c4,
//    0x209a14 and the pass ends 0x209a88, 0x209a90, 0x209ad4; the text lookup, the jump 0x209b54
//    and its delay slot, the finish, 0x20abc8, the epilogue, its jump 0x20ac04 and the delay
//    slot 0x20ac08) and in each member the offsets of its layout (+0, the second copy +0x34, the
//    cuts +0x50, the destination +0x70, the unaligned loop +0x8c and its jump +0xdc, the
//    no-operations +0xe4 and +0x120, the aligned loop +0xe8, the end +0x118 and the 16-byte step
//    +0x11c) cut it into stretches, charged as the update's are; each 32-byte pass of a member's
//    loops arrives at its loop's stretch again. The five instructions at 0x20abc8 and the
//    epilogue's reloads follow their entry one by one. Its 5296-byte frame holds ra, fp and s7
//    ... s0 as doublewords at +5280 ... +5136 and the offset table's address at +5120.
//  - The parse's readings where a detail of the game's code is not known: a member's loops keep
//    the source in v1 and the destination in a0 (the 16-byte steps find them there), and the
//    alignment test in a1; the unaligned loop moves its 32 bytes byte by byte, the same bytes the
//    guest's unaligned doubleword pairs move. Files without the entries a step searches for are
//    taken as they come (no stop): the offset and length words the search result names are used.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kNone = 0xFFFFFFFF;

// Menu object system and menu state.
constexpr u32 kScreenSlots = 10;

// The picture pack loader's words.
constexpr u32 kPackFile = 3104, kBufferSize = 0x48000;

// MenuDataBlock.
constexpr u32 kMenuDataSize = 42112;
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
  W32(record + 16, Imm(16.0f));
  W32(record + 20, Imm(16.0f));
  W32(record + 24, Imm(7.0f));
  W32(record + 28, Imm(50.0f));
  W32(record + 32, Imm(5.0f));
  W32(record + 36, Imm(125.0f));
  W32(record + 40, Imm(150.0f));
  W32(record + 44, Imm(128.0f));
  W32(record + 48, Imm(-1.0f));
  W32(record + 52, Imm(-1.0f));
  W32(record + 56, w56);
  W32(record + 60, w60);
  W32(record + 64, id);
  W32(record + 68, 1);
  W32(record + 72, w72);
  W8(record + 76, b76);
  W8(record + 77, b77);
}

}  // namespace

// ---- the init ----

void F_00208D90(lifted::Context& c) {
  const u32 argument = Lo(c, kA0);
  Frame frame(c, 160);
  for (u32 r = 0; r < 8; ++r) W64(frame.Sp() + 16 * r, c.gpr[kS0 + r]);
  W64(frame.Sp() + 128, c.gpr[kFp]);
  W64(frame.Sp() + 144, c.gpr[kRa]);

  // The screen slot and its routines.
  CallFrom(c, kSiteSlot, game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  if (slot >= kScreenSlots) lifted::UnknownCase(game::kMachineScreen2Init, slot);
  W32(game::kMenuScreenPassA + 4 * slot, game::kMachineScreen2Update);
  W32(game::kMenuScreenPassB + 4 * slot, game::kClose2);

  // The state block.
  CallArgs(c, kSiteAlloc, game::kAllocate, {kStateSize, 0});
  const u32 s = Lo(c, kV0);
  if (s == 0) lifted::UnknownCase(game::kMachineScreen2Init, kStateSize);
  W32(game::kScreen2Word, s);

  // The scalar fields, the menu cursor and the screen's global words.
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
  W32(s + kSetUpCopy, R8(game::kSetUpByte));
  W32(game::kMenuCursorWord, argument);
  W32(game::kSecondModels, 0);
  W32(game::kFirstModels, 0);
  W32(game::kLoadCategory, 0);
  W32(game::kExtraBlockCountB, 0);
  W32(game::kListRecordCountA, 0);
  W32(game::kReload441594, 0);
  W8(game::kLoadState, 0);

  // Empty category-1 parts of the three slot records.
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, kHeadSlots);
    auto record = [i] { return R32(game::kDataWord) + kSlotRecords + kSlotRecordSize * i; };
    if (RS32(record() + 4) != -1) continue;
    W32(record() + 56, 0);
    W16(R32(game::kDataWord) + kSlotHalves + 2 * i, 0);
    CallArgs(c, kSiteFirstItem, game::kFirstItem, {1, 0});
    W32(record() + 4, Lo(c, kV0));
    if (V0(c) >= 0) continue;
    CallArgs(c, kSiteSecondItem, game::kSecondItem, {1, 0});
    const u32 v = Lo(c, kV0);
    W32(record() + 4, v);
    if (V0(c) < 0) lifted::UnknownCase(game::kMachineScreen2Init, i);
    const u32 first = R32(game::kFirstFlags) + 64 + v;
    W8(first, R8(first) + 1);
    const u32 second = R32(game::kSecondFlags) + 64 + v;
    W8(second, R8(second) - 1);
  }

  // The seven windows.
  PutWindow(s + 0, Imm(168.0f), Imm(24.0f), Imm(324.0f), Imm(40.0f), kNone, kNone, 15, kNone, 0, 0xFF);
  u32 top = Imm(56.0f);
  for (u32 j = 0; j < 5; ++j) {
    lifted::LoopHead(c, kHeadRows);
    PutWindow(s + kRowWindows + 80 * j, Imm(16.0f), top, Imm(196.0f), FloatAdd(top, Imm(24.0f)), j, 35 - 5 * j,
              16 + j, 0, 1, 0);
    top = FloatAdd(top, Imm(32.0f));
  }
  PutWindow(s + kBottomWindow, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), kNone, kNone, 21, kNone, 0, 0xFF);

  // The five entry labels.
  CallArgs(c, kSiteFindName, game::kFindName, {22});
  const u32 n = Lo(c, kV0);
  u32 y = Imm(61.0f);
  // game::kNameTexts: the text of MenuNameRecord 0; 44 bytes a record
  u32 text = game::kNameTexts + 44 * n;
  for (u32 k = 0; k < 5; ++k) {
    lifted::LoopHead(c, kHeadLabels);
    const u32 label = s + kLabels + kLabelSize * k;
    W32(label + 0, Imm(210.0f));
    W32(label + 4, Imm(210.0f));
    W32(label + 8, Imm(210.0f));
    W32(label + 16, Imm(24.0f));
    W32(label + 20, y);
    W32(label + 24, Imm(15.0f));
    W32(label + 28, 40 + k);
    W32(label + 32, text);
    W8(label + 38, 1);
    y = FloatAdd(y, Imm(32.0f));
    text += 44;
  }

  // The cursor bar, key repeat for Up and Down on both pads, the cursor mirror.
  W32(s + kBar + 0, Imm(12.0f));
  W32(s + kBar + 4, Imm(52.0f));
  W32(s + kBar + 8, Imm(200.0f));
  W32(s + kBar + 12, Imm(84.0f));
  W32(s + kBar + 16, Imm(32.0f));
  W32(s + kBar + 32, 5);
  W32(s + kBar + 36, kNone);
  W32(s + kBar + 40, kNone);
  W32(s + kBar + 44, 410);
  W8(s + kBar + 48, 0);
  W8(s + kBar + 49, 1);
  CallArgs(c, kSiteRepeat0, game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, kSiteRepeat1, game::kRepeatOn, {0, 0, 0x40, 20, 10});
  CallArgs(c, kSiteRepeat2, game::kRepeatOn, {1, 0, 0x10, 20, 10});
  CallArgs(c, kSiteRepeat3, game::kRepeatOn, {1, 0, 0x40, 20, 10});
  W32(game::kCursorCopy, R32(game::kMenuCursorWord));

  // On a first entry, the blocks both MenuDataBlocks still reference.
  if (R8(game::kSetUpByte) == 0) {
    for (u32 p = 0; p < 2; ++p) {
      lifted::LoopHead(c, kHeadBlocks);
      const u32 b = game::kMenuDataBlock0 + kMenuDataSize * p;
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

  // The set-up marked done.
  W8(game::kSetUpByte, 1);
  Set(c, kV0, 1);
  Set(c, kV1, game::kInitFlag);
}

// ---- the menu picture pack loader ----

void F_00209490(lifted::Context& c) {
  Frame frame(c, 48);
  W64(frame.Sp() + 0, c.gpr[kS0]);
  W64(frame.Sp() + 16, c.gpr[kS1]);
  W64(frame.Sp() + 32, c.gpr[kRa]);

  if (R32(game::kLoadFlag) == 0) {
    W32(game::kLoadFlag, 1);
    CallArgs(c, 0x002094B8, game::kAllocate, {kBufferSize, 1});
    const u32 buffer = Lo(c, kV0);
    if (buffer == 0) lifted::UnknownCase(game::kPictureLoader, kBufferSize);
    W32(game::kPackReadBufferWord, buffer);
    CallArgs(c, 0x002094D0, game::kReadFile, {kPackFile, buffer, 0, 1});
  }
  if (R32(game::kReadDone) == 0) {
    Set(c, kV0, kNone);
    Set(c, kV1, 0);
    return;
  }

  CallArgs(c, 0x002094F0, game::kFlushCache, {0});
  CallArgs(c, 0x002094F8, game::kPackCount, {R32(game::kPackReadBufferWord)});
  const i32 count = V0(c);
  for (i32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, 0x00209510);
    CallArgs(c, 0x00209514, game::kPackEntry, {R32(game::kPackReadBufferWord), static_cast<u32>(i)});
    CallArgs(c, 0x0020952C, game::kUpload, {Lo(c, kV0), 0, 1, 0, 0});
  }
  CallArgs(c, 0x00209540, game::kHeapFree, {R32(game::kPackReadBufferWord)});
  const u32 loads = R32(game::kLoadCategory) + 1;
  W32(game::kPackReadBufferWord, 0);
  W32(game::kLoadFlag, 0);
  W32(game::kLoadCategory, loads);
  Set(c, kV0, 1);
  Set(c, kV1, loads);
}

// ---- the per-frame update ----

namespace {

constexpr u32 kUpExitS6 = 0x0020BAF8;   // inside the exit: the early returns enter here, ra loaded

// The update's named addresses: the steps whose addresses are known, the known call returns where
// a step goes on after a call, the jumps with their delay slots, the entry blocks and handlers,
// and each instruction of the exit.
// clang-format off
enum : u32 {
  kUpPictureFlag = 0x0020AC38, kUpPicturePack = 0x0020AC44, kUpDoneTest = 0x0020AC68, kUpCancelTest = 0x0020AC80,
  kUpParse = 0x0020AC8C, kUpSetUp = 0x0020ACBC, kUpSwitchOn = 0x0020AD9C, kUpReloadPath = 0x0020ADC8,
  kUpReloadTest = 0x0020ADCC, kUpReloadDone = 0x0020AE34, kUpHandOff = 0x0020AEC8,
  kUpPasses = 0x0020AED8, kUpPassTest = 0x0020AEF0, kUpPassWindow = 0x0020AF04, kUpPassBox = 0x0020AF1C,
  kUpPassLast = 0x0020AF28, kUpPassBar = 0x0020AF30, kUpPassNext = 0x0020AF4C, kUpFirstFrame = 0x0020AF60,
  kUpInputStages = 0x0020AFA4,
  kUpConfirm = 0x0020AFF0, kUpCursorJump = 0x0020B048, kUpCursorSlot = 0x0020B04C,
  kUpPartCheck = 0x0020B2D0, kUpRefuse = 0x0020B320, kUpRefuseSound = 0x0020B324, kUpAcceptA = 0x0020B334,
  kUpAcceptB2 = 0x0020B358,
  kUpChain = 0x0020B37C, kUpUpTest = 0x0020B380, kUpUp = 0x0020B3A8, kUpDownTest = 0x0020B3D8, kUpDown = 0x0020B400,
  kUpMirror = 0x0020B42C, kUpR1Test = 0x0020B438, kUpR1 = 0x0020B45C, kUpL1Reload = 0x0020B54C,
  kUpL1Test = 0x0020B550, kUpL1 = 0x0020B574, kUpPadReload = 0x0020B65C,
  kUpCancel = 0x0020B660, kUpCountdown = 0x0020B6BC, kUpCountdown2 = 0x0020B6C0,
  kUpEntryDispatch = 0x0020B700, kUpEntryJump = 0x0020B720, kUpEntrySlot = 0x0020B724,
  kUpSubSlot = 0x0020B870, kUpSubCheck = 0x0020B8A8, kUpSubPassObject = 0x0020B8C8,
  kUpSubWords = 0x0020B8DC, kUpSubBlank = 0x0020B914, kUpSubLaunch = 0x0020B91C, kUpSubLoop = 0x0020B924,
  kUpSubAfter = 0x0020B92C, kUpSubRepeat = 0x0020B964, kUpSubScene = 0x0020B9A0, kUpSubQueue = 0x0020B9A4,
  kUpSubReloaded = 0x0020B9DC, kUpSubCheck2 = 0x0020BA00, kUpSubPassOff = 0x0020BA20, kUpSubSetUp = 0x0020BA34,
  kUpSubFree = 0x0020BA38,
  kUpTail = 0x0020BA48, kUpCancelCount = 0x0020BA4C, kUpFrameCount = 0x0020BAD0,
  kUpExitRa = 0x0020BAF4, kUpReturn = 0x0020BB14, kUpReturnSlot = 0x0020BB18,
};
// clang-format on

bool UpdateNamed(u32 t) {
  switch (t) {
    case game::kMachineScreen2Update:
    case kUpPictureFlag:
    case kUpPicturePack:
    case kUpDoneTest:
    case kUpCancelTest:
    case kUpParse:
    case kUpSetUp: case kUpSwitchOn: case kUpReloadPath: case kUpReloadTest: case kUpReloadDone: case kUpHandOff:
    case kUpPasses: case kUpPassTest: case kUpPassWindow: case kUpPassBox: case kUpPassLast: case kUpPassBar:
    case kUpPassNext: case kUpFirstFrame: case kUpInputStages: case kUpConfirm: case kUpCursorJump:
    case kUpCursorSlot:
    case game::kUpBlockA:
    case game::kUpBlockB:
    case game::kUpBlockC:
    case game::kUpBlockD:
    case kUpPartCheck:
    case kUpRefuse: case kUpRefuseSound: case kUpAcceptA: case game::kUpAcceptB: case kUpAcceptB2: case kUpChain:
    case kUpUpTest: case kUpUp: case kUpDownTest: case kUpDown: case kUpMirror: case kUpR1Test: case kUpR1:
    case kUpL1Reload: case kUpL1Test: case kUpL1: case kUpPadReload: case kUpCancel: case kUpCountdown:
    case kUpCountdown2: case kUpEntryDispatch: case kUpEntryJump: case kUpEntrySlot: case game::kUpHandlerA:
    case game::kUpHandlerB:
    case game::kUpHandlerC:
    case game::kUpHandlerD:
    case game::kUpSubmenu:
    case kUpSubSlot:
    case kUpSubCheck:
    case kUpSubPassObject: case kUpSubWords: case kUpSubBlank: case kUpSubLaunch: case kUpSubLoop: case kUpSubAfter:
    case kUpSubRepeat: case kUpSubScene: case kUpSubQueue: case kUpSubReloaded: case kUpSubCheck2:
    case kUpSubPassOff: case kUpSubSetUp: case kUpSubFree: case kUpTail: case kUpCancelCount: case kUpFrameCount:
    case kUpExitRa: case kUpReturn: case kUpReturnSlot:
      return true;
    default:
      return false;
  }
}

// Menu state, pad, dialogs, slots.
constexpr u32 kChosenOffset = 24, kDecidedOffset = 0x2A0;  // from 0x3f8650
constexpr u32 kDialogWord = 0x00440CE0;
constexpr u32 kFirstFloat = 0x0043FF74, kSecondFloat = 0x0043FF78;
constexpr u32 kPartRecordSize = 656;

// MenuDataBlock and MachineScreen2State fields of the update.
constexpr u32 kSlotIndexByte = 0xA43A, kVariantByte = 0xA43B, kPackEntryWord = 0xA364, kPanelBlocks = 0x8DE0;
constexpr u32 kModelByte = 0xA474, kModelFloatA = 0xA2E4, kModelFloatB = 0xA2E8, kCheckRecord = 0xA43C;
constexpr u32 kWorkingList = 1760;

u32 State() { return R32(game::kScreen2Word); }
// The signed slot index byte of the MenuDataBlock b and the address of slot record index.
i32 SlotIndex(u32 b) { return RS8(b + kSlotIndexByte); }

// The guest's three-operand multiply: rd and LO the low word of the signed product, HI its high word.
u32 Product(Context& c, unsigned rd, u32 a, u32 b) {
  lifted::Multiply(c.hi, c.lo, a, b, true, false);
  c.gpr[rd] = c.lo;
  return Lo(c, rd);
}

// MenuDataBlock b + 0x8000 + 60 x (its slot index), the selected MachineSlotRecord, as the blocks
// compute it: a2 = 0x8000, a3 = 60, the product in v1, the record in v0.
u32 SelectedRecord(Context& c, u32 b) {
  Set(c, kA2, kSlotRecords);
  Set(c, kA3, kSlotRecordSize);
  const u32 v1 = Product(c, kV1, static_cast<u32>(SlotIndex(b)), kSlotRecordSize);
  Set(c, kV0, kSlotRecords + b + v1);
  return Lo(c, kV0);
}

// The first non-zero flag byte of the 64 from table + offset, as the blocks scan them (s0 the
// index, 64 when all are 0); each pass after the first test is charged at head.
u32 ScanFlags(Context& c, u32 table, u32 offset, u32 head) {
  Set(c, kS0, 0);
  if (RS8(table + offset) != 0) return 0;
  Set(c, kA0, table);
  u32 i = 1;
  for (; i < 64; ++i) {
    lifted::LoopHead(c, head);
    Set(c, kV0, table + i);
    Set(c, kV1, static_cast<u32>(RS8(table + i + offset)));
    if (RS8(table + i + offset) != 0) break;
  }
  if (i == 64) lifted::LoopHead(c, head);
  Set(c, kS0, i);
  return i;
}

// Copies n words from one list to another, word 0 first; each pass after the first is charged
// at head.
void CopyWords(Context& c, u32 from, u32 to, u32 n, u32 head) {
  for (u32 i = 0; i < n; ++i) {
    if (i != 0) lifted::LoopHead(c, head);
    W32(to + 4 * i, R32(from + 4 * i));
  }
}

// The slot switch of R1 (step +1, wrap at 3 to 0, the parse selector cleared) and L1 (step -1,
// below 0 to 2).
void SwitchSlot(Context& c, bool next, u32 head) {
  u32 b = DataBlock() + kSlotRecords;
  Set(c, kT0, kSlotRecords);
  const i32 before = RS8(b + 0x243A);
  W32(game::kPreviousSlot, static_cast<u32>(before));
  W8(b + 0x243A, R8(b + 0x243A) + (next ? 1 : 0xFF));
  if (next) {
    if (RS8(DataBlock() + kSlotIndexByte) >= 3) W8(DataBlock() + kSlotIndexByte, 0);
  } else {
    Set(c, kA0, DataBlock());
    if (RS8(DataBlock() + kSlotIndexByte) < 0) {
      W8(DataBlock() + kSlotIndexByte, 2);
      Set(c, kA0, DataBlock());
    }
  }
  b = DataBlock();
  Set(c, kA1, kSlotRecordSize);
  Set(c, kA2, 1);
  const u32 list = State() + kWorkingList;
  Set(c, kA3, list);
  Set(c, kS0, 13);
  const u32 index = static_cast<u32>(RS8(b + kSlotIndexByte));
  Set(c, kT1, game::kMenuPadWord);
  W32(game::kScreenState, 0);
  const u32 product = Product(c, kV0, index, kSlotRecordSize);
  W32(game::kReload441594, 1);
  if (next) W8(game::kLoadState, 0);
  W32(game::kLoadCategory, 0);
  W32(game::kExtraBlockCountB, 0);
  W32(game::kListRecordCountA, 0);
  const u32 record = kSlotRecords + product + b;
  W32(game::kPartListWord, record);
  CopyWords(c, record, list, 14, head);
  const u32 previous = R32(game::kPreviousSlot);
  const u32 before_record = kSlotRecords + DataBlock() + Product(c, kV1, previous, kSlotRecordSize);
  CopyWords(c, before_record, R32(game::kPartListWord), 14, head);
  Set(c, kA0, R32(game::kPartListWord) + 56);
  Set(c, kV1, before_record + 56);
  Set(c, kA3, list + 56);
  Set(c, kS0, kNone);
}

}  // namespace

// The per-frame update: a0 = the screen slot (not read, handed on to the picture pack step).
void F_0020AC10(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kMachineScreen2Update;
  for (;;) {
    // game::kUpdateEnd20BB1C: one past its last instruction, 0x20bb18
    const u32 to = NextNamed(at, game::kUpdateEnd20BB1C, UpdateNamed);
    const u32 first = entry.From(at, to);
    lifted::ChargeStretch(c, first, (to - first) / 4);
    const u32 sp = Sp(c);
    switch (at) {
      // -- the frame: sp lowered, v1 = S, the saves --
      case game::kMachineScreen2Update: {
        const u32 frame = OpenFrame(c, 256);
        Set(c, kV1, State());
        const unsigned order[] = {kRa, kS6, kS5, kS4, kS3, kS2, kS1, kS0};
        for (u32 k = 0; k < 8; ++k) W64(frame + 240 - 16 * k, c.gpr[order[k]]);
        at = kUpPictureFlag;
        break;
      }
      // -- the loading phase --
      case kUpPictureFlag:
        Set(c, kV0, game::kHigh40);
        at = RS8(Lo(c, kV1) + kPictureFlag) != 0 ? kUpDoneTest : kUpPicturePack;
        break;
      case kUpPicturePack:
        if (RS32(game::kLoadCategory) == 0) {
          CallFrom(c, 0x0020AC50, game::kPictureStep);
          c.gpr[kRa] = R64(sp + 240);
          at = kUpExitRa;
          entry.Enter(kUpExitS6);
          break;
        }
        Set(c, kV0, 1);
        W8(Lo(c, kV1) + kPictureFlag, 1);
        Set(c, kV0, game::kHigh40);
        at = kUpDoneTest;
        break;
      case kUpDoneTest:
        Set(c, kA0, 1);
        Set(c, kS4, Lo(c, kV0));
        Set(c, kV0, game::kInitFlag);
        Set(c, kV1, R8(game::kDoneByte));
        {
          const bool done = Lo(c, kV1) == 1;
          Set(c, kV1, State());
          at = done ? kUpReloadPath : kUpCancelTest;
        }
        break;
      case kUpCancelTest: {
        const bool cancelled = RS8(Lo(c, kV1) + kCancelFlag) != 0;
        Set(c, kV0, R32(game::kReload441594));
        at = cancelled ? kUpReloadTest : kUpParse;
        break;
      }
      case kUpParse: {
        W8(Lo(c, kV1) + kParseMark, Lo(c, kA0));
        const i32 sel = RS8(game::kLoadState);
        Set(c, kV1, static_cast<u32>(sel));
        if (sel < 14 && RS32(game::kLoadCategory) != 0) {
          CallFrom(c, 0x0020ACA8, game::kPaEntry);
          c.gpr[kRa] = R64(sp + 240);
          at = kUpExitRa;
          entry.Enter(kUpExitS6);
          break;
        }
        at = kUpSetUp;
        break;
      }
      case kUpSetUp: {
        if (SLo(c, kV1) != 14) {
          Set(c, kV1, R32(game::kLoadCategory));
          at = kUpSwitchOn;
          break;
        }
        Set(c, kA1, DataBlock());
        W8(game::kLoadState, 15);
        W32(game::kLoadCategory, 16);
        Set(c, kS0, kSlotRecords);
        Set(c, kS1, kSlotRecordSize);
        auto record = [&c] {
          return DataBlock() + kSlotRecords +
                 Product(c, kV1, static_cast<u32>(SlotIndex(DataBlock())), kSlotRecordSize);
        };
        CallArgs(c, 0x0020ACF4, game::kVariant, {record()});
        W8(DataBlock() + kVariantByte, Lo(c, kV0));
        CallArgs(c, 0x0020AD14, game::kPackEntry, {R32(game::kMenuPackWord), R8(DataBlock() + kVariantByte)});
        W32(DataBlock() + kPackEntryWord, Lo(c, kV0));
        CallArgs(c, 0x0020AD3C,
                 game::kPanelPictures, {DataBlock() + kPanelBlocks + 768 * static_cast<u32>(SlotIndex(DataBlock()))});
        W32(game::kPartListWord, record());
        CallArgs(c, 0x0020AD74, game::kPartCheck, {R32(record() + 4), 1});
        if (Lo(c, kV0) != 0) {
          CallFrom(c, 0x0020AD84, game::kMachineModel);
        } else {
          W8(State() + kModelFlag, 0);
        }
        Set(c, kV1, R32(game::kLoadCategory));
        at = kUpSwitchOn;
        break;
      }
      case kUpSwitchOn:
        Set(c, kS6, game::kHigh40);
        if (SLo(c, kV1) == 16) {
          W8(game::kDoneByte, 1);
          W8(game::kLoadState, 30);
          W32(game::kLoadCategory, 17);
        }
        at = kUpHandOff;
        break;
      case kUpReloadPath:
        Set(c, kV0, R32(game::kReload441594));
        at = kUpReloadTest;
        break;
      case kUpReloadTest: {
        Set(c, kS6, game::kHigh40);
        if (Lo(c, kV0) == 0) {
          at = kUpHandOff;
          break;
        }
        if (RS32(game::kLoadCategory) < 14) CallArgs(c, 0x0020ADE8, game::kPartDataStep, {State() + kWorkingList});
        const i32 n = RS32(game::kLoadCategory);
        if (n > 0) {
          const u32 to_record = R32(game::kPartListWord);
          CopyWords(c, State() + kWorkingList, to_record, static_cast<u32>(n < 14 ? n : 14), kUpReloadTest);
        }
        Set(c, kV0, State());
        at = RS32(game::kLoadCategory) == 14 ? kUpReloadDone : kUpHandOff;
        break;
      }
      case kUpReloadDone: {
        W32(game::kScreenState, 2);
        W32(game::kReload441594, 0);
        CopyWords(c, State() + kWorkingList, R32(game::kPartListWord), 14, kUpReloadDone);
        CallArgs(c, 0x0020AE78, game::kVariant, {R32(game::kPartListWord)});
        W8(DataBlock() + kVariantByte, Lo(c, kV0));
        CallArgs(c, 0x0020AE98, game::kPackEntry, {R32(game::kMenuPackWord), R8(DataBlock() + kVariantByte)});
        W32(DataBlock() + kPackEntryWord, Lo(c, kV0));
        CallArgs(c, 0x0020AEC0,
                 game::kPanelPictures, {DataBlock() + kPanelBlocks + 768 * static_cast<u32>(SlotIndex(DataBlock()))});
        at = kUpHandOff;
        break;
      }
      // -- the hand-off and the opening sequence --
      case kUpHandOff: {
        Set(c, kV0, State());
        Set(c, kV1, static_cast<u32>(RS8(State() + kCancelFlag)));
        Set(c, kV0, game::kMenuPadWord);
        at = Lo(c, kV1) != 0 ? kUpConfirm : kUpPasses;
        break;
      }
      case kUpPasses:
        Set(c, kS0, 0);
        Set(c, kS3, 0);
        Set(c, kS5, 6);
        Set(c, kS2, kLabels - kLabelSize);
        Set(c, kS1, 0);
        at = kUpPassTest;
        break;
      case kUpPassTest:
        Set(c, kA0, State());
        Set(c, kV1, Lo(c, kS3) + 5);
        Set(c, kV0, R32(State() + kFrameCount));
        if (Lo(c, kV0) != Lo(c, kV1)) {
          Set(c, kS0, Lo(c, kS0) + 1);
          at = kUpPassNext;
        } else {
          at = kUpPassWindow;
        }
        break;
      case kUpPassWindow:
        CallArgs(c, 0x0020AF04, game::kWindow, {Lo(c, kS1) + Lo(c, kA0)});
        Set(c, kV1, Lo(c, kS0) - 1);
        Set(c, kV1, Lo(c, kV1) < 5 ? 1 : 0);
        at = Lo(c, kV1) != 0 ? kUpPassBox : kUpPassLast;
        break;
      case kUpPassBox:
        CallArgs(c, 0x0020AF20, game::kBox, {State() + Lo(c, kS2)});
        at = kUpPassLast;
        break;
      case kUpPassLast:
        if (Lo(c, kS0) != Lo(c, kS5)) {
          Set(c, kS0, Lo(c, kS0) + 1);
          at = kUpPassNext;
        } else {
          at = kUpPassBar;
        }
        break;
      case kUpPassBar:
        CallArgs(c, 0x0020AF34, game::kBar, {State() + kBar});
        CallArgs(c, 0x0020AF40, game::kShow, {16, 20});
        Set(c, kS0, Lo(c, kS0) + 1);
        at = kUpPassNext;
        break;
      case kUpPassNext:
        Set(c, kS2, Lo(c, kS2) + kLabelSize);
        Set(c, kS1, Lo(c, kS1) + 80);
        Set(c, kV0, SLo(c, kS0) < 7 ? 1 : 0);
        Set(c, kS3, Lo(c, kS3) + 3);
        at = Lo(c, kV0) != 0 ? kUpPassTest : kUpFirstFrame;
        break;
      case kUpFirstFrame: {
        const u32 s = State();
        Set(c, kV1, s);
        Set(c, kV0, s);
        if (R32(s + kFrameCount) == 0 && R32(s + kSetUpCopy) == 0) {
          const u32 b = DataBlock();
          Set(c, kA0, kSlotRecords);
          c.fpr[1] = R32(kFirstFloat);
          Set(c, kV1, 1);
          c.fpr[0] = R32(kSecondFloat);
          Set(c, kV0, kSlotRecords + b);
          W8(b + kModelByte, 1);
          W32(b + kModelFloatA, c.fpr[1]);
          W32(b + kModelFloatB, c.fpr[0]);
          Set(c, kV0, State());
        }
        at = kUpInputStages;
        break;
      }
      case kUpInputStages:
        Set(c, kA0, 20);
        Set(c, kV1, R32(Lo(c, kV0) + kFrameCount));
        Set(c, kA3, State());
        if (Lo(c, kV1) == 20) {
          Set(c, kV1, game::kMenuPadWord);
          Set(c, kV0, 1);
          W32(game::kScreenState, 1);
        }
        Set(c, kV1, R32(Lo(c, kA3) + kFrameCount));
        Set(c, kV0, game::kMenuPadWord);
        if (Lo(c, kV1) == 45) {
          Set(c, kV1, R32(game::kDecided));
          Set(c, kV0, game::kMenuPadWord);
          if (Lo(c, kV1) == 0) {
            Set(c, kV1, game::kMenuPadWord);
            Set(c, kV0, 2);
            W32(game::kScreenState, 2);
            Set(c, kV0, game::kMenuPadWord);
          }
        }
        at = kUpConfirm;
        break;
      // -- the confirm dispatch and its entry blocks --
      case kUpConfirm: {
        Set(c, kA0, 2);
        Set(c, kV1, R32(Lo(c, kV0) + 16));
        LoadMenuPad(c);
        if (Lo(c, kV1) != 2) {
          at = kUpCancel;
          break;
        }
        Set(c, kV1, 0x20000000);
        const bool confirm = (c.gpr[kV0] & 0x20000000) != 0;
        Set(c, kV0, 0x00420000);
        if (!confirm) {
          at = kUpChain;
          break;
        }
        Set(c, kS1, 0x00420000);
        Set(c, kV1, static_cast<u32>(RS8(game::kDialog)));
        LoadMenuPad(c);
        if (Lo(c, kV1) != 0) {
          at = kUpUpTest;
          break;
        }
        Set(c, kA0, R32(game::kMenuCursorWord));
        Set(c, kV1, c.gpr[kA0] < 5 ? 1 : 0);
        Set(c, kV0, 0x00430000);
        if (Lo(c, kV1) == 0) {
          at = kUpPadReload;
          break;
        }
        Set(c, kV1, game::kCursorTable435B50 + (Lo(c, kA0) << 2));
        Set(c, kV0, game::kCursorTable435B50);
        Set(c, kA0, R32(Lo(c, kV1)));
        at = kUpCursorJump;
        break;
      }
      case kUpCursorJump:
      case kUpEntryJump: {
        const u32 target = Lo(c, kA0);
        if (!entry.Jump(target, game::kMachineScreen2Update, game::kUpdateEnd20BB1C, UpdateNamed, at)) {
          lifted::TailCall(c, target);
          return;
        }
        break;
      }
      case kUpCursorSlot:
        at = game::kUpBlockA;
        break;
      case game::kUpBlockA:
      case game::kUpBlockB:
      case game::kUpBlockD: {
        const u32 b = DataBlock();
        Set(c, kA0, b);
        Set(c, kA1, at == game::kUpBlockD ? 0 : 1);
        const u32 record = SelectedRecord(c, b);
        const u32 block = at;
        CallArgs(c,
                 block == game::kUpBlockA   ? 0x0020B074
                 : block == game::kUpBlockB ? 0x0020B0B0
                                            : 0x0020B2C8,
                 game::kPartCheck, {R32(record + 4), Lo(c, kA1)});
        if (block == game::kUpBlockD) {
          at = kUpPartCheck;
          break;
        }
        const bool present = Lo(c, kV0) != 0;
        if (block == game::kUpBlockA) {
          Set(c, kV0, game::kMenuPadWord);
          if (present) {
            at = kUpAcceptB2;
          } else {
            Set(c, kA0, 1017);
            at = kUpRefuseSound;
          }
          break;
        }
        // Block B: the category-14 flags of the first flag table.
        const u32 table = R32(game::kFirstFlags);
        Set(c, kV1, table);
        if (!present) {
          at = kUpRefuse;
          break;
        }
        const u32 index = ScanFlags(c, table, 896, game::kUpBlockB);
        Set(c, kV0, game::kMenuPadWord);
        if (index != 64) {
          at = kUpAcceptB2;
          break;
        }
        Set(c, kV1, static_cast<u32>(RS8(game::kDialog)));
        LoadMenuPad(c);
        if (Lo(c, kV1) != 0) {
          at = kUpCancel;
          break;
        }
        PlaySound(c, 0x0020B110, 1017);
        CallArgs(c, 0x0020B118, game::kFindMessage, {0});
        Set(c, kA0, 76);
        // game::kMessageTexts1: the text of MenuMessageRecord 1
        const u32 text = game::kMessageTexts1 + Product(c, kS0, Lo(c, kV0), 76);
        Set(c, kS0, text);
        CallArgs(c, 0x0020B138, game::kCentreText, {text, sp + 112});
        const u32 f15 = Imm(222.0f);
        c.fpr[15] = f15;
        Set(c, kV0, kDialogWord);
        c.fpr[14] = Imm(100.0f);
        c.fpr[13] = Imm(180.0f);
        Set(c, kA2, 2);
        c.fpr[11] = Imm(540.0f);
        Set(c, kA1, 1);
        c.fpr[10] = Imm(268.0f);
        Set(c, kV1, 100);
        c.fpr[9] = Imm(108.0f);
        Set(c, kA0, sp);
        c.fpr[0] = Imm(188.0f);
        c.fpr[1] = Imm(532.0f);
        c.fpr[2] = Imm(260.0f);
        c.fpr[3] = Imm(116.0f);
        c.fpr[4] = Imm(192.0f);
        c.fpr[5] = R32(sp + 112);
        c.fpr[6] = Imm(220.0f);
        c.fpr[7] = Imm(208.0f);
        c.fpr[8] = Imm(248.0f);
        c.fpr[12] = Imm(104.0f);
        Set(c, lifted::kAt, Imm(104.0f));
        W32(sp + 0, c.fpr[14]);
        W32(sp + 4, c.fpr[13]);
        W32(sp + 8, c.fpr[11]);
        W32(sp + 12, c.fpr[10]);
        W32(sp + 16, c.fpr[9]);
        for (u32 k = 0; k < 8; ++k) W32(sp + 20 + 4 * k, c.fpr[k]);
        W32(sp + 56, c.fpr[8]);
        W32(sp + 60, f15);
        W32(sp + 80, kDialogWord);
        W32(sp + 84, text);
        W32(sp + 64, c.fpr[12]);
        W8(sp + 88, 2);
        W8(sp + 76, 1);
        W32(sp + 72, 100);
        W32(sp + 52, f15);
        W32(sp + 68, 0);
        CallFrom(c, 0x0020B22C, game::kOpenDialog);
        LoadMenuPad(c);
        at = kUpCancel;
        break;
      }
      case game::kUpBlockC: {
        const u32 record = DataBlock() + kCheckRecord;
        Set(c, kV0, kCheckRecord);
        Set(c, kS0, record);
        CallArgs(c, 0x0020B248, game::kFindMessage, {6});
        const u32 m = Lo(c, kV0);
        c.fpr[12] = Imm(180.0f);
        c.fpr[13] = Imm(460.0f);
        CallArgs(c, 0x0020B268, game::kAssemblyCheck, {R32(game::kPartListWord), record, m});
        Set(c, kA0, Lo(c, kV0));
        Set(c, kV0, 1);
        if (Lo(c, kA0) != 1) {
          Set(c, kA0, 1017);
          at = kUpRefuseSound;
          break;
        }
        Set(c, kV0, game::kInitFlag);
        Set(c, kV1, game::kMenuPadWord);
        W32(game::kDecided, 1);
        W32(game::kScreenState, 0);
        PlaySound(c, 0x0020B294, 1002);
        LoadMenuPad(c);
        at = kUpCancel;
        break;
      }
      case kUpPartCheck: {
        if (Lo(c, kV0) != 0) {
          Set(c, kA0, 1002);
          at = kUpAcceptA;
          break;
        }
        const u32 table = R32(game::kSecondFlags);
        Set(c, kV1, table);
        const u32 index = ScanFlags(c, table, 64, kUpPartCheck);
        Set(c, kV0, 64);
        Set(c, kA0, 1002);
        if (index != 64) {
          at = kUpAcceptA;
          break;
        }
        CallArgs(c, 0x0020B318, game::kPartCheck, {kNone, 1});
        at = kUpRefuse;
        break;
      }
      case kUpRefuse:
        Set(c, kA0, 1017);
        at = kUpRefuseSound;
        break;
      case kUpRefuseSound:
        Set(c, kA1, 127);
        CallFrom(c, 0x0020B324, game::kSound);
        LoadMenuPad(c);
        at = kUpCancel;
        break;
      case kUpAcceptA:
        Set(c, kA1, 127);
        CallFrom(c, 0x0020B334, game::kSound);
        Set(c, kV1, game::kMenuPadWord);
        Set(c, kA0, game::kInitFlag);
        Set(c, kV0, 1);
        W32(game::kScreenState, 0);
        W32(game::kDecided, 1);
        at = kUpPadReload;
        break;
      case game::kUpAcceptB:
        Set(c, kV0, game::kMenuPadWord);
        at = kUpAcceptB2;
        break;
      case kUpAcceptB2:
        Set(c, kA0, game::kInitFlag);
        Set(c, kV1, 1);
        W32(Lo(c, kV0) + 16, 0);
        W32(Lo(c, kA0) + kDecidedOffset, 1);
        PlaySound(c, 0x0020B36C, 1002);
        LoadMenuPad(c);
        at = kUpCancel;
        break;
      // -- the input chain --
      case kUpChain:
        LoadMenuPad(c);
        at = kUpUpTest;
        break;
      case kUpUpTest:
      case kUpDownTest: {
        const u64 bit = at == kUpUpTest ? 0x10 : 0x40;
        const bool matched = (c.gpr[kV0] & (0x40000000 | bit)) == bit;
        const bool busy = RS8(game::kDialog) != 0;
        LoadMenuPad(c);
        if (matched && !busy) {
          at = at == kUpUpTest ? kUpUp : kUpDown;
        } else {
          at = at == kUpUpTest ? kUpDownTest : kUpR1Test;
        }
        break;
      }
      case kUpUp: {
        PlaySound(c, 0x0020B3AC, 1001);
        const i32 cursor = RS32(game::kMenuCursorWord) - 1;
        W32(game::kMenuCursorWord, static_cast<u32>(cursor));
        if (cursor < 0) W32(game::kMenuCursorWord, 4);
        at = kUpMirror;
        break;
      }
      case kUpDown: {
        PlaySound(c, 0x0020B404, 1001);
        Set(c, kA0, game::kInitFlag);
        const i32 cursor = RS32(game::kMenuCursorWord) + 1;
        Set(c, kV1, cursor < 5 ? 1 : 0);
        W32(game::kMenuCursorWord, static_cast<u32>(cursor));
        if (cursor >= 5) W32(game::kMenuCursorWord, 0);
        at = kUpMirror;
        break;
      }
      case kUpMirror:
        Set(c, kV1, R32(game::kMenuCursorWord));
        Set(c, kV0, 0x00420000);
        W32(game::kCursorCopy, Lo(c, kV1));
        at = kUpPadReload;
        break;
      case kUpR1Test:
      case kUpL1Test: {
        const u64 bit = at == kUpR1Test ? 0x08000000 : 0x04000000;
        const bool matched = (c.gpr[kV0] & (0x40000000 | bit)) == bit;
        const bool busy = RS8(game::kDialog) != 0;
        const bool loaded = R8(game::kDoneByte) != 0;
        if (at == kUpR1Test) {
          at = matched && !busy && loaded ? kUpR1 : kUpL1Reload;
        } else if (matched && busy) {
          LoadMenuPad(c);
          at = kUpCancel;
        } else {
          at = matched && loaded ? kUpL1 : kUpPadReload;
        }
        break;
      }
      case kUpR1:
        SwitchSlot(c, true, kUpR1);
        LoadMenuPad(c);
        at = kUpCancel;
        break;
      case kUpL1Reload:
        LoadMenuPad(c);
        at = kUpL1Test;
        break;
      case kUpL1:
        SwitchSlot(c, false, kUpL1);
        at = kUpPadReload;
        break;
      case kUpPadReload:
        LoadMenuPad(c);
        at = kUpCancel;
        break;
      // -- the cancel test and the commit countdown --
      case kUpCancel: {
        const bool cancel = (c.gpr[kV0] & 0x60000000) == 0x40000000;
        Set(c, kS0, game::kMenuPadWord);
        if (!cancel) {
          at = kUpCountdown;
          break;
        }
        Set(c, kV0, R32(game::kScreenState));
        if (Lo(c, kV0) == 0) {
          Set(c, kV0, 0x00420000);
          at = kUpCountdown;
          break;
        }
        Set(c, kV1, static_cast<u32>(RS8(game::kDialog)));
        Set(c, kA0, game::kInitFlag);
        if (Lo(c, kV1) != 0) {
          at = kUpCountdown2;
          break;
        }
        PlaySound(c, 0x0020B690, 1003);
        const u32 s = State();
        Set(c, kA1, s);
        Set(c, kA0, 1);
        W32(game::kScreenState, 0);
        Set(c, kV1, game::kInitFlag);
        W8(s + kCancelFlag, 1);
        Set(c, kV0, 5);
        W32(game::kDecided, 5);
        W8(game::kSetUpByte, 0);
        W8(game::kDoneByte, 0);
        at = kUpCountdown;
        break;
      }
      case kUpCountdown:
        Set(c, kA0, game::kInitFlag);
        at = kUpCountdown2;
        break;
      case kUpCountdown2: {
        Set(c, kV0, 1);
        Set(c, kA2, R32(Lo(c, kA0) + kDecidedOffset));
        Set(c, kS0, game::kInitFlag);
        if (Lo(c, kA2) != 1) {
          at = kUpCancelCount;
          break;
        }
        const u32 s = State();
        Set(c, kA1, s);
        Set(c, kV1, 20);
        Set(c, kV0, R32(s + kCountdown) + 1);
        W32(s + kCountdown, Lo(c, kV0));
        if (Lo(c, kV0) != 20) {
          at = kUpCancelCount;
          break;
        }
        Set(c, kV0, R32(game::kMenuCursorWord));
        W32(game::kDecided, 0);
        W32(game::kInitFlag + kChosenOffset, Lo(c, kV0));
        W32(game::kSignal, Lo(c, kA2));
        W32(game::kMenuCursorWord, 0);
        W8(s + kCloseRequest, Lo(c, kA2));
        at = kUpEntryDispatch;
        break;
      }
      // -- the chosen-entry dispatch and its handlers --
      case kUpEntryDispatch:
        Set(c, kV1, R32(Lo(c, kA0) + kChosenOffset));
        Set(c, kV0, Lo(c, kV1) < 5 ? 1 : 0);
        if (Lo(c, kV0) == 0) {
          Set(c, kV0, 0x00430000);
          at = kUpCancelCount;
          break;
        }
        Set(c, kV1, game::kEntryTable435B70 + (Lo(c, kV1) << 2));
        Set(c, kV0, game::kEntryTable435B70);
        Set(c, kA0, R32(Lo(c, kV1)));
        at = kUpEntryJump;
        break;
      case kUpEntrySlot:
        at = game::kUpHandlerA;
        break;
      case game::kUpHandlerA:
      case game::kUpHandlerB: {
        const bool a = at == game::kUpHandlerA;
        if (a) Set(c, kS0, 2);
        W32(game::kMenuWordE4, a ? 2 : 7);
        CallFrom(c, a ? 0x0020B730 : 0x0020B770, game::kFreeTask);
        const u32 i = Lo(c, kV0);
        if (a) {
          W32(game::kTaskArguments + 4 * i, 2);
          W32(game::kTaskRoutines + 4 * i, game::kSetupInit);
        } else {
          W32(game::kTaskRoutines + 4 * i, game::kRecordListInit);
          W32(game::kTaskArguments + 4 * i, 2);
        }
        at = kUpTail;
        break;
      }
      case game::kUpHandlerC:
      case game::kUpHandlerD: {
        const bool prompt = at == game::kUpHandlerC;
        W32(game::kMenuWordE4, 7);
        CallFrom(c, prompt ? 0x0020B7B4 : 0x0020B808, game::kFreeSpecial);
        const u32 i = Lo(c, kV0);
        W32(game::kSpecialArguments + 8 * i, 0);
        if (prompt) {
          W32(game::kSpecialRoutines + 4 * i, game::kPromptInit);
          W32(game::kSpecialArguments + 8 * i + 4, 2);
        } else {
          W32(game::kSpecialArguments + 8 * i + 4, 2);
          W32(game::kCursorCopy, 0);
          W32(game::kSpecialRoutines + 4 * i, game::kRecordListsInit);
          W32(game::kOptionA, 0);
        }
        at = kUpTail;
        break;
      }
      // -- the first-screen submenu excursion --
      case game::kUpSubmenu:
        W32(game::kMenuWordE4, 7);
        Set(c, kS2, game::kInitFlag);
        at = kUpSubSlot;
        break;
      case kUpSubSlot: {
        const u32 s = R32(State() + kSlotIndex);
        Set(c, kS1, kSlotRecords);
        Set(c, kA2, DataBlock());
        Set(c, kS3, kSlotRecordSize);
        Set(c, kA1, 0);
        W32(game::kMenuScreenPassA + 4 * s, 0);
        W32(game::kMenuScreenPassB + 4 * s, 0);
        at = kUpSubCheck;
        break;
      }
      case kUpSubCheck: {
        const u32 b = Lo(c, kA2);
        const u32 v1 = Product(c, kV1, static_cast<u32>(SlotIndex(b)), kSlotRecordSize);
        Set(c, kV0, b + kSlotRecords + v1);
        CallArgs(c, 0x0020B8C0, game::kPartCheck, {R32(Lo(c, kV0) + 4), 0});
        at = kUpSubPassObject;
        break;
      }
      case kUpSubPassObject:
        Set(c, kV1, R32(game::kMachineScreenPlayer));
        if (Lo(c, kV0) != 0) {
          CallArgs(c, 0x0020B8D0, game::kPassObject, {0});
          Set(c, kV1, R32(game::kMachineScreenPlayer));
        }
        at = kUpSubWords;
        break;
      case kUpSubWords: {
        const u32 p = Lo(c, kV1);
        const u32 a1 = Product(c, kA1, p, kMenuDataSize);
        Product(c, kV1, p, kPartRecordSize);
        Set(c, kS0, 1);
        W32(game::kRecordWord + 8, 1);
        Set(c, kA0, 0);
        W32(game::kRecordWord + 4, game::kMenuDataBlock0 + a1);
        at = kUpSubBlank;
        break;
      }
      case kUpSubBlank:
        W32(game::kRecordWord, game::kProgress + Lo(c, kV1));
        CallFrom(c, 0x0020B914, game::kVsync);
        at = kUpSubLaunch;
        break;
      case kUpSubLaunch:
        CallArgs(c, 0x0020B91C, game::kFirstScreen, {0});
        at = kUpSubLoop;
        break;
      case kUpSubLoop:
        CallFrom(c, 0x0020B924, game::kSubmenuLoop);
        at = kUpSubAfter;
        break;
      case kUpSubAfter: {
        const u32 b = DataBlock();
        Set(c, kA1, 0);
        const u32 v1 = Product(c, kV1, static_cast<u32>(SlotIndex(b)), kSlotRecordSize);
        Set(c, kV0, b + kSlotRecords + v1);
        CallArgs(c, 0x0020B948, game::kPartCheck, {R32(Lo(c, kV0) + 4), 0});
        const bool present = Lo(c, kV0) != 0;
        Set(c, kA0, 0);
        if (present) {
          CallArgs(c, 0x0020B958, game::kPassObject, {1});
          Set(c, kA0, 0);
        }
        at = kUpSubRepeat;
        break;
      }
      case kUpSubRepeat:
        CallArgs(c, 0x0020B968, game::kRepeatOff, {0, 0, 0x10});
        CallArgs(c, 0x0020B978, game::kRepeatOff, {0, 0, 0x40});
        CallArgs(c, 0x0020B988, game::kRepeatOff, {1, 0, 0x10});
        CallArgs(c, 0x0020B998, game::kRepeatOff, {1, 0, 0x40});
        at = kUpSubScene;
        break;
      case kUpSubScene:
        W32(game::kMenuWordE4, Lo(c, kS0));
        at = kUpSubQueue;
        break;
      case kUpSubQueue: {
        W32(game::kSignal, Lo(c, kS0));
        CallFrom(c, 0x0020B9A4, game::kFreeTask);
        const u32 i = Lo(c, kV0);
        Set(c, kA2, R32(game::kReloaded));
        W32(game::kTaskRoutines + 4 * i, game::kMachineScreen2Init);
        Set(c, kV1, game::kTaskArguments + 4 * i);
        at = kUpSubReloaded;
        break;
      }
      case kUpSubReloaded:
        W32(Lo(c, kV1), 4);
        if (Lo(c, kA2) == 0) {
          at = kUpSubFree;
          break;
        }
        if (RS8(State() + kModelFlag) != 0) CallFrom(c, 0x0020B9F4, game::kRemoveModel);
        Set(c, kA0, DataBlock());
        at = kUpSubCheck2;
        break;
      case kUpSubCheck2: {
        const u32 b = Lo(c, kA0);
        Set(c, kA1, 0);
        const u32 v1 = Product(c, kV1, static_cast<u32>(SlotIndex(b)), kSlotRecordSize);
        Set(c, kV0, b + kSlotRecords + v1);
        CallArgs(c, 0x0020BA18, game::kPartCheck, {R32(Lo(c, kV0) + 4), 0});
        at = kUpSubPassOff;
        break;
      }
      case kUpSubPassOff:
        if (Lo(c, kV0) != 0) CallFrom(c, 0x0020BA28, game::kRemovePassObject);
        W8(game::kDoneByte, 0);
        at = kUpSubSetUp;
        break;
      case kUpSubSetUp:
        W8(game::kSetUpByte, 0);
        at = kUpSubFree;
        break;
      case kUpSubFree:
        CallArgs(c, 0x0020BA38, game::kHeapFree, {State()});
        W32(game::kScreen2Word, 0);
        at = kUpExitRa;
        break;
      // -- the common tail: the cancel countdown, the frame counter, the exit --
      case kUpTail:
        Set(c, kS0, game::kInitFlag);
        at = kUpCancelCount;
        break;
      case kUpCancelCount: {
        Set(c, kV1, 5);
        Set(c, kV0, R32(Lo(c, kS0) + kDecidedOffset));
        const u32 s = State();
        Set(c, kA0, s);
        if (Lo(c, kV0) != 5) {
          at = kUpFrameCount;
          break;
        }
        Set(c, kA2, s);
        Set(c, kV1, 20);
        Set(c, kV0, R32(s + kCountdown) + 1);
        W32(s + kCountdown, Lo(c, kV0));
        if (Lo(c, kV0) != 20) {
          at = kUpFrameCount;
          break;
        }
        Set(c, kA0, game::kMenuPadWord);
        W8(game::kPadMode, 1);
        Set(c, kA1, 1);
        Set(c, kV1, 21);
        W32(game::kSignal, 1);
        W32(game::kMenuWordE4, 21);
        W32(game::kDecided, 0);
        W32(game::kMenuCursorWord, 0);
        W8(s + kCloseRequest, 1);
        CallFrom(c, 0x0020BA98, game::kFreeTask);
        const u32 i = Lo(c, kV0);
        Set(c, kA2, R32(game::kEntryChoice));
        W32(game::kTaskRoutines + 4 * i, game::kEntryInit2);
        W32(game::kTaskArguments + 4 * i, Lo(c, kA2));
        at = kUpFrameCount;
        break;
      }
      case kUpFrameCount: {
        const u32 s = State();
        Set(c, kA0, s);
        Set(c, kV0, 99999);
        Set(c, kV1, R32(s + kFrameCount));
        Set(c, kV0, Lo(c, kV1) > 99999 ? 1 : 0);
        c.gpr[kRa] = R64(sp + 240);
        if (Lo(c, kV0) != 0) {
          at = kUpExitRa;
          entry.Enter(kUpExitS6);
          break;
        }
        W32(s + kFrameCount, Lo(c, kV1) + 1);
        at = kUpExitRa;
        break;
      }
      case kUpExitRa: {
        // The exit's loads one by one from where it was entered: ra, then s6 ... s0.
        if (first == kUpExitRa) c.gpr[kRa] = R64(sp + 240);
        const unsigned order[] = {kS6, kS5, kS4, kS3, kS2, kS1, kS0};
        for (u32 k = 0; k < 7; ++k) {
          if (kUpExitS6 + 4 * k >= first) c.gpr[order[k]] = R64(sp + 224 - 16 * k);
        }
        at = kUpReturn;
        break;
      }
      case kUpReturn:
        CloseFrame(c, 256);
        return;
      case kUpReturnSlot:
        CloseFrame(c, 256);
        lifted::TailCall(c, kUpReturnSlot + 4);  // the word after the routine, which no row begins at
        return;
      default:
        break;
    }
  }
}

// ---- the data parse ----

namespace {

constexpr u32 kFrameSize = 5296, kOffsetTableSlot = 5120;

// The parse's named addresses: the steps whose addresses are known, the known branch and call
// returns, the jump with its delay slot, the finish and each instruction of the epilogue. The
// members have their own (MemberNamed).
// clang-format off
enum : u32 {
  kPaLoadTest = 0x002095A4, kPaStart = 0x002095AC, kPaReadPart = 0x00209604,
  kPaReadEmpty = 0x0020962C, kPaPoll = 0x00209640, kPaPollTest = 0x00209644, kPaPending = 0x00209650,
  kPaDataSearch = 0x00209658, kPaBlockA = 0x00209670, kPaRecordA = 0x0020969C, kPaCopyA = 0x002096C8,
  kPaCategoryTest = 0x002096E8, kPaSecond = 0x002096FC, kPaToPictures = 0x00209770, kPaOtherB = 0x00209778,
  kPaSlotWord = 0x00209794, kPaNoPart = 0x002097C4, kPaRunSetUp = 0x002097CC, kPaRunHead = 0x002097E8,
  kPaRunEntry = 0x002097F4, kPaRunEnds = 0x00209808, kPaUpload = 0x00209818, kPaEleven = 0x00209834,
  kPaCopyEleven = 0x00209844, kPaNextPass = 0x00209878, kPaNextSlotWord = 0x00209888, kPaSelector = 0x002098B4,
  kPaCategoryTwo = 0x002098B8, kPaUploadTwo = 0x002098C4, kPaModelTest = 0x002098E0,
  kPaFirstWord = 0x002098EC, kPaFirstTest = 0x00209918, kPaFirstNone = 0x00209920, kPaFirstCopy = 0x00209944,
  kPaSecondRange = 0x002099AC, kPaSecondWord = 0x002099C0, kPaSecondTest = 0x002099EC,
  kPaSecondSetUp = 0x002099F4, kPaPass = 0x00209A10, kPaPassSearch = 0x00209A14, kPaPassBack = 0x00209A88,
  kPaPassNine = 0x00209A90, kPaSecondNone = 0x00209AA4, kPaSecondNoneNine = 0x00209AD4,
  kPaSecondEnd = 0x00209AEC, kPaTextWord = 0x00209AF0, kPaTextTest = 0x00209B1C, kPaTextSearch = 0x00209B24,
  kPaRange = 0x00209B38, kPaTable = 0x00209B44, kPaJump = 0x00209B54, kPaJumpSlot = 0x00209B58,
  kPaFinish = 0x0020ABC0, kPaAdvance = 0x0020ABC8, kPaEpilogue = 0x0020ABDC, kPaReturn = 0x0020AC04,
  kPaReturnSlot = 0x0020AC08,
};
// clang-format on

constexpr u32 kMembers = 0x00209B5C;  // member 1's first instruction; member 14 ends at 0x20abbf

// The fourteen members (1 to 14) by their code: first instruction, size, record size n, and the
// owner of the 16-byte step the member ends in (0: none).
u32 MemberStart(u32 m) {
  if (m <= 7) return kMembers + 0x124 * (m - 1);
  if (m <= 9) return 0x0020A358 + 0x140 * (m - 8);
  if (m <= 12) return 0x0020A5D8 + 0x124 * (m - 10);
  return m == 13 ? 0x0020A944 : 0x0020AA84;
}
u32 MemberSize(u32 m) { return m == 14 ? 0x13C : m == 8 || m == 9 || m == 13 ? 0x140 : 0x124; }
u32 RecordSize(u32 m) {
  switch (m) {
    case 1: case 11: case 12: return 160;
    case 2: case 14: return 176;
    case 3: return 192;
    case 4: case 6: return 208;
    default: return 144;
  }
}
u32 StepOwner(u32 m) {
  switch (m) {
    case 4: case 8: return 8;
    case 2: case 5: case 9: return 9;
    case 6: case 10: case 13: return 13;
    case 7: case 14: return 14;
    default: return 0;
  }
}
// Record A of member m (the pairs lie back to back from 0x4219a0) and its slot offset in the
// MenuDataBlock (back to back from +0x8450).
u32 RecordA(u32 m) {
  u32 r = 0x004219A0;
  for (u32 j = 1; j < m; ++j) r += 2 * RecordSize(j);
  return r;
}
u32 SlotOffset(u32 m) {
  u32 d = 0x8450;
  for (u32 j = 1; j < m; ++j) d += RecordSize(j);
  return d;
}
// The member that holds the instruction t (0: none).
u32 MemberAt(u32 t) {
  for (u32 m = 1; m <= 14; ++m) {
    if (t >= MemberStart(m) && t < MemberStart(m) + MemberSize(m)) return m;
  }
  return 0;
}
// The offsets of a member's named addresses: the first copy, the second copy, the cuts, the
// destination and its branch, the unaligned loop, its jump, the no-operation after it, the
// aligned loop, and the end (its jump and the no-operation after it, or the no-operation and the
// 16-byte step).
constexpr u32 kMSecond = 0x34, kMCuts = 0x50, kMDestination = 0x70, kMUnaligned = 0x8C, kMUnalignedJump = 0xDC,
              kMGap = 0xE4, kMAligned = 0xE8, kMEnd = 0x118, kMEndGap = 0x120, kMStep = 0x11C;
bool MemberNamed(u32 m, u32 o) {
  switch (o) {
    case 0: case kMSecond: case kMCuts: case kMDestination: case kMUnaligned: case kMUnalignedJump: case kMGap:
    case kMAligned: case kMEnd:
      return true;
    case kMEndGap:
      return MemberSize(m) == 0x124;
    case kMStep:
      return MemberSize(m) != 0x124;
    default:
      return false;
  }
}

bool ParseNamed(u32 t) {
  switch (t) {
    case game::kPaEntry: case kPaLoadTest: case kPaStart: case kPaReadPart: case kPaReadEmpty: case kPaPoll:
    case kPaPollTest: case kPaPending: case kPaDataSearch: case kPaBlockA: case kPaRecordA: case kPaCopyA:
    case kPaCategoryTest: case kPaSecond: case kPaToPictures: case kPaOtherB: case kPaSlotWord: case kPaNoPart:
    case kPaRunSetUp: case kPaRunHead: case kPaRunEntry: case kPaRunEnds: case kPaUpload: case kPaEleven:
    case kPaCopyEleven: case kPaNextPass: case kPaNextSlotWord: case kPaSelector: case kPaCategoryTwo:
    case kPaUploadTwo: case kPaModelTest: case kPaFirstWord: case kPaFirstTest: case kPaFirstNone:
    case kPaFirstCopy: case kPaSecondRange: case kPaSecondWord: case kPaSecondTest: case kPaSecondSetUp:
    case kPaPass: case kPaPassSearch: case kPaPassBack: case kPaPassNine: case kPaSecondNone:
    case kPaSecondNoneNine: case kPaSecondEnd: case kPaTextWord: case kPaTextTest: case kPaTextSearch:
    case kPaRange: case kPaTable: case kPaJump: case kPaJumpSlot: case kPaFinish: case kPaAdvance:
    case kPaEpilogue: case kPaReturn: case kPaReturnSlot:
      return true;
    default: {
      const u32 m = MemberAt(t);
      return m != 0 && MemberNamed(m, t - MemberStart(m));
    }
  }
}

// The parse's callees and words.
constexpr u32 kEmptyFile = 3780;
constexpr u32 kPictureCopyWord = 9056;  // MenuDataBlock + 0x8000 + 9056 = + 0xA360

// The parse's saved registers in the order of their slots, sp + 5280 down to sp + 5136.
unsigned SavedRegister(u32 k) {
  if (k == 0) return kRa;
  if (k == 1) return kFp;
  return kS7 - (k - 2);
}

u32 Selector() { return R8(game::kLoadState); }
i32 SelectorSigned() { return RS8(game::kLoadState); }
u32 FileWord() { return R32(game::kFileBuffer); }

// The selected slot's part word of category k: MenuDataBlock + 0x8000 + 60 s + 4k, s read unsigned
// (signed), with the product in v0 as the guest multiplies it.
u32 PartWord(Context& c, u32 b, bool signed_slot, u32 k) {
  const u32 slot = signed_slot ? static_cast<u32>(RS8(b + kSlotIndexByte)) : R8(b + kSlotIndexByte);
  const u32 product = Product(c, kV0, slot, kSlotRecordSize);
  return R32(b + kSlotRecords + product + 4 * k);
}

// Copies 32 bytes from src to dst as four doublewords, all four loaded first; the unaligned form
// moves the same bytes one by one.
void CopyStep(u32 src, u32 dst, u32 bytes, bool aligned) {
  if (aligned) {
    u64 d[4];
    for (u32 k = 0; k < bytes / 8; ++k) d[k] = R64(src + 8 * k);
    for (u32 k = 0; k < bytes / 8; ++k) W64(dst + 8 * k, d[k]);
    return;
  }
  u8 d[32];
  for (u32 k = 0; k < bytes; ++k) d[k] = static_cast<u8>(R8(src + k));
  for (u32 k = 0; k < bytes; ++k) W8(dst + k, d[k]);
}

}  // namespace

// The data parse: no argument read; v0 = -1 while the step's read runs, else the new selector.
void F_00209578(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kPaEntry;
  for (;;) {
    // game::kPaEntry, game::kParseEnd: one past its last instruction, 0x20ac08
    const u32 to = NextNamed(at, game::kParseEnd, ParseNamed);
    const u32 first = entry.From(at, to);
    lifted::ChargeStretch(c, first, (to - first) / 4);
    const u32 sp = Sp(c);
    switch (at) {
      // -- the head --
      case game::kPaEntry: {
        const u32 frame = OpenFrame(c, kFrameSize);
        Set(c, kV0, R32(game::kParseFlag));
        for (u32 k = 0; k < 9; ++k) W64(frame + 5280 - 16 * k, c.gpr[SavedRegister(k)]);
        at = kPaLoadTest;
        break;
      }
      case kPaLoadTest:
        W64(sp + 5136, c.gpr[kS0]);
        at = Lo(c, kV0) != 0 ? kPaPoll : kPaStart;
        break;
      case kPaStart: {
        Set(c, kV0, 1);
        W32(game::kParseFlag, 1);
        CallArgs(c, 0x002095BC, game::kAllocate, {kBufferSize, 1});
        const u32 buffer = Lo(c, kV0);
        Set(c, kA3, buffer);
        W32(game::kFileBuffer, buffer);
        Set(c, kA1, kSlotRecordSize);
        Set(c, kA2, kNone);
        const u32 k = Selector();
        const u32 part = PartWord(c, R32(game::kDataWord), false, k);
        Set(c, kA0, 4 * k);
        Set(c, kV1, part);
        Set(c, kV0, 0x003F0000);
        at = part == kNone ? kPaReadEmpty : kPaReadPart;
        break;
      }
      case kPaReadPart: {
        const u32 k = Selector();
        CallArgs(c, 0x0020961C, game::kReadFile, {Lo(c, kV1) + R32(game::kPartFileBase + 4 * k), Lo(c, kA3), 0, 0});
        Set(c, kV0, 0x002B0000);
        at = kPaPollTest;
        break;
      }
      case kPaReadEmpty:
        CallArgs(c, 0x00209638, game::kReadFile, {kEmptyFile, Lo(c, kA3), 0, 0});
        at = kPaPoll;
        break;
      case kPaPoll:
        Set(c, kV0, 0x002B0000);
        at = kPaPollTest;
        break;
      case kPaPollTest:
        Set(c, kV1, R32(game::kReadDone));
        Set(c, kS6, FileWord());
        at = Lo(c, kV1) != 0 ? kPaDataSearch : kPaPending;
        break;
      case kPaPending:
        Set(c, kV0, kNone);
        at = kPaEpilogue;
        break;
      // -- the part data entries --
      case kPaDataSearch:
        Set(c, kS1, kSlotRecords);
        Set(c, kS3, Lo(c, kS6) + 52);
        CallArgs(c, 0x00209668, game::kFindEntry, {Lo(c, kS6), 0, 0});
        at = kPaBlockA;
        break;
      case kPaBlockA:
        Set(c, kS4, Lo(c, kS6) + 20);
        Set(c, kS5, game::kBlockSizes);
        Set(c, kS0, Lo(c, kV0));
        Set(c, kA2, game::kBlockSizes + 4 * Selector());
        Set(c, kS2, Lo(c, kS6) + 16);
        CallArgs(c, 0x00209694, game::kAllocate, {R32(Lo(c, kA2)), 1});
        at = kPaRecordA;
        break;
      case kPaRecordA:
      case kPaSecond: {
        const bool second = at == kPaSecond;
        if (second) {
          CallArgs(c, 0x00209700, game::kFindEntry, {Lo(c, kS6), Lo(c, kA1), 0});
          Set(c, kS0, Lo(c, kV0));
          Set(c, kV1, Lo(c, kS5) + 4 * Selector());
          CallArgs(c, 0x0020971C, game::kAllocate, {R32(Lo(c, kV1)), 1});
        }
        const u32 pairs = Lo(c, kS1) + R32(game::kDataWord) + (second ? 8948 : 8944);
        const u32 index4 = 4 * Lo(c, kS0);
        Set(c, kT0, R32(index4 + Lo(c, kS3)));
        Set(c, kV1, pairs);
        Set(c, kA0, pairs + 8 * Selector());
        Set(c, kA3, index4 + Lo(c, kS4));
        W32(Lo(c, kA0), Lo(c, kV0));
        if (!second) {
          at = kPaCopyA;
          break;
        }
        Set(c, kA1, Lo(c, kT0) + FileWord());
        Set(c, kA2, R32(Lo(c, kA3)));
        Set(c, kV1, 8 * Selector() + Lo(c, kV1));
        Set(c, kA0, R32(Lo(c, kV1)));
        CallFrom(c, 0x00209768, game::kMemCopy);
        at = kPaToPictures;
        break;
      }
      case kPaCopyA:
        Set(c, kA1, Lo(c, kT0) + FileWord());
        Set(c, kA2, R32(Lo(c, kA3)));
        Set(c, kV0, 8 * Selector());
        Set(c, kV1, Lo(c, kV0) + Lo(c, kV1));
        Set(c, kA0, R32(Lo(c, kV1)));
        CallFrom(c, 0x002096E0, game::kMemCopy);
        at = kPaCategoryTest;
        break;
      case kPaCategoryTest:
        Set(c, kA0, Selector());
        Set(c, kV0, Lo(c, kA0) - 5 < 5 ? 1 : 0);
        Set(c, kA1, Lo(c, kS0) + 1);
        at = Lo(c, kV0) == 0 ? kPaOtherB : kPaSecond;
        break;
      case kPaToPictures:
        Set(c, kA0, R32(game::kDataWord));
        at = kPaSlotWord;
        break;
      case kPaOtherB: {
        const u32 k8 = static_cast<u32>(static_cast<i32>(Lo(c, kA0) << 24) >> 21);
        Set(c, kV0, k8);
        Set(c, kV1, k8 + Lo(c, kS1) + R32(game::kDataWord));
        W32(Lo(c, kV1) + 8948, 0);
        Set(c, kA0, R32(game::kDataWord));
        at = kPaSlotWord;
        break;
      }
      // -- the picture entries --
      case kPaSlotWord: {
        Set(c, kA2, kSlotRecordSize);
        Set(c, kS4, 0);
        Set(c, kA1, kNone);
        const u32 part = PartWord(c, Lo(c, kA0), false, Selector());
        Set(c, kV0, part);
        at = kPaNoPart;
        break;
      }
      case kPaNoPart:
        Set(c, kS0, 0);
        at = Lo(c, kV0) == kNone ? kPaSelector : kPaRunSetUp;
        break;
      case kPaRunSetUp:
        Set(c, kV0, Lo(c, kS2) + 36);
        Set(c, kS5, kNone);
        W32(sp + kOffsetTableSlot, Lo(c, kV0));
        Set(c, kS7, kSlotRecords);
        Set(c, kFp, Lo(c, kS2) + 4);
        Set(c, kA1, Lo(c, kS0));
        at = kPaRunHead;
        break;
      case kPaRunHead:
        CallArgs(c, 0x002097EC, game::kFindEntry, {Lo(c, kS6), Lo(c, kA1), 1});
        at = kPaRunEntry;
        break;
      case kPaRunEntry:
        Set(c, kS0, Lo(c, kV0));
        Set(c, kV1, R32(sp + kOffsetTableSlot));
        Set(c, kS3, 4 * Lo(c, kS0));
        Set(c, kV0, Lo(c, kS3) + Lo(c, kV1));
        Set(c, kA0, R32(Lo(c, kV0)));
        at = kPaRunEnds;
        break;
      case kPaRunEnds: {
        const bool no_offset = Lo(c, kA0) == Lo(c, kS5);
        Set(c, kV1, static_cast<u32>(SelectorSigned()));
        if (no_offset) {
          at = kPaCategoryTwo;
          break;
        }
        const bool none = Lo(c, kS0) == Lo(c, kS5);
        Set(c, kV0, FileWord());
        at = none ? kPaCategoryTwo : kPaUpload;
        break;
      }
      case kPaUpload:
        Set(c, kS1, Lo(c, kA0) + Lo(c, kV0));
        CallArgs(c, 0x0020982C, game::kUpload, {Lo(c, kS1), 0, 1, 0, 0});
        at = kPaEleven;
        break;
      case kPaEleven:
        Set(c, kV1, Selector());
        Set(c, kA0, 11);
        if (Lo(c, kV1) != 11) {
          Set(c, kS4, Lo(c, kS4) + 1);
          at = kPaNextPass;
        } else {
          at = kPaCopyEleven;
        }
        break;
      case kPaCopyEleven: {
        CallArgs(c, 0x0020984C, game::kAllocate, {0x18000, 1});
        const u32 block = Lo(c, kV0);
        const u32 word = Lo(c, kS7) + R32(game::kDataWord) + kPictureCopyWord;
        Set(c, kV1, word - kPictureCopyWord);
        Set(c, kA2, R32(Lo(c, kS3) + Lo(c, kFp)));
        W32(word, block);
        CallArgs(c, 0x0020986C, game::kMemCopy, {block, Lo(c, kS1), Lo(c, kA2)});
        Set(c, kS4, Lo(c, kS4) + 1);
        at = kPaNextPass;
        break;
      }
      case kPaNextPass:
        Set(c, kA0, Selector());
        Set(c, kV0, SLo(c, kS4) < 4 ? 1 : 0);
        Set(c, kS0, Lo(c, kS0) + 1);
        at = Lo(c, kV0) == 0 ? kPaSelector : kPaNextSlotWord;
        break;
      case kPaNextSlotWord: {
        Set(c, kA1, kSlotRecordSize);
        const u32 part = PartWord(c, R32(game::kDataWord), false, Lo(c, kA0));
        Set(c, kV0, part);
        Set(c, kA1, Lo(c, kS0));
        at = part != Lo(c, kS5) ? kPaRunHead : kPaSelector;
        break;
      }
      case kPaSelector:
        Set(c, kV1, Selector());
        at = kPaCategoryTwo;
        break;
      case kPaCategoryTwo: {
        Set(c, kV0, 2);
        const bool two = Lo(c, kV1) == 2;
        Set(c, kV1, Selector());
        at = two ? kPaUploadTwo : kPaModelTest;
        break;
      }
      case kPaUploadTwo:
        CallArgs(c, 0x002098D4, game::kUpload, {R32(game::kDataWord), 0, 1, 0, 0});
        Set(c, kV1, Selector());
        at = kPaModelTest;
        break;
      case kPaModelTest:
        Set(c, kV0, Lo(c, kV1) < 4 ? 1 : 0);
        Set(c, kA3, R32(game::kDataWord));
        at = Lo(c, kV0) == 0 ? kPaSecondRange : kPaFirstWord;
        break;
      // -- the model entries --
      case kPaFirstWord:
      case kPaSecondWord: {
        const bool first_set = at == kPaFirstWord;
        Set(c, first_set ? kS1 : kT0, kSlotRecords);
        Set(c, kA2, kSlotRecordSize);
        const u32 k4 = static_cast<u32>(static_cast<i32>(Lo(c, kV1) << 24) >> 22);
        const u32 b = Lo(c, kA3);
        const u32 product = Product(c, kV0, static_cast<u32>(RS8(b + kSlotIndexByte)), kSlotRecordSize);
        Set(c, kV1, product + k4);
        Set(c, kA1, kNone);
        Set(c, kA0, Lo(c, kV1) + b + kSlotRecords);
        Set(c, kV0, R32(Lo(c, kA0)));
        at = first_set ? kPaFirstTest : kPaSecondTest;
        break;
      }
      case kPaFirstTest:
        Set(c, kA0, Lo(c, kS6));
        at = Lo(c, kV0) != Lo(c, kA1) ? kPaFirstCopy : kPaFirstNone;
        break;
      case kPaFirstNone: {
        const u32 n = R32(game::kFirstModels);
        const u32 offset = Product(c, kA0, n, 80);
        Set(c, kV0, n + 1);
        W32(game::kFirstModels, n + 1);
        Set(c, kV1, Lo(c, kS1) + Lo(c, kA3) + offset);
        W32(Lo(c, kV1) + 816, 0);
        at = kPaSecondRange;
        break;
      }
      case kPaFirstCopy:
      case kPaPassSearch: {
        const bool first_set = at == kPaFirstCopy;
        if (first_set) {
          CallArgs(c, 0x00209948, game::kFindEntry, {Lo(c, kA0), 0, 2});
        } else {
          Set(c, kA2, 2);
          Set(c, kS4, Lo(c, kS4) + 1);
          CallFrom(c, 0x00209A18, game::kFindEntry);
        }
        Set(c, kS0, Lo(c, kV0));
        CallArgs(c, first_set ? 0x00209958 : 0x00209A28, game::kAllocate, {0x8000, 1});
        const u32 count_word = first_set ? game::kFirstModels : game::kSecondModels;
        const u32 offset = Product(c, kT0, R32(count_word), 80);
        const u32 index4 = Lo(c, kS0) << 2;
        const u32 offsets = first_set ? index4 + Lo(c, kS2) + 36 : Lo(c, kS3) + index4;
        const u32 lengths = first_set ? index4 + Lo(c, kS2) + 4 : Lo(c, kS1) + index4;
        Set(c, kT1, R32(offsets));
        if (!first_set) Set(c, kS0, Lo(c, kS0) + 1);
        const u32 slot =
            offset + R32(game::kDataWord) + (first_set ? Lo(c, kS1) : Lo(c, kFp)) + (first_set ? 816 : 256);
        Set(c, kA3, slot - (first_set ? 816 : 256));
        W32(slot, Lo(c, kV0));
        CallArgs(c, first_set ? 0x00209998 : 0x00209A6C, game::kMemCopy,
                 {Lo(c, kV0), Lo(c, kT1) + FileWord(), R32(lengths)});
        const u32 count = R32(count_word) + 1;
        if (first_set) {
          Set(c, kV1, count);
          W32(count_word, count);
          at = kPaSecondRange;
          break;
        }
        Set(c, kV0, SLo(c, kS4) < 2 ? 1 : 0);
        Set(c, kV1, count);
        W32(count_word, count);
        at = Lo(c, kV0) == 0 ? kPaSecondEnd : kPaPassBack;
        break;
      }
      case kPaSecondRange:
        Set(c, kV1, Selector());
        Set(c, kV0, Lo(c, kV1) - 9 < 5 ? 1 : 0);
        Set(c, kA3, R32(game::kDataWord));
        at = Lo(c, kV0) == 0 ? kPaSecondEnd : kPaSecondWord;
        break;
      case kPaSecondTest:
        Set(c, kS4, 0);
        at = Lo(c, kV0) == Lo(c, kA1) ? kPaSecondNone : kPaSecondSetUp;
        break;
      case kPaSecondSetUp:
        Set(c, kS0, 0);
        Set(c, kS3, Lo(c, kS2) + 36);
        Set(c, kS1, Lo(c, kS2) + 4);
        Set(c, kFp, kSlotRecords);
        Set(c, kS7, 1);
        Set(c, kS5, 9);
        Set(c, kA1, Lo(c, kS0));
        at = kPaPass;
        break;
      case kPaPass:
        Set(c, kA0, Lo(c, kS6));
        at = kPaPassSearch;
        break;
      case kPaPassBack:
        Set(c, kA1, Lo(c, kS0));
        at = Lo(c, kS4) != Lo(c, kS7) ? kPaPass : kPaPassNine;
        break;
      case kPaPassNine: {
        Set(c, kV0, static_cast<u32>(SelectorSigned()));
        Set(c, kA0, Lo(c, kS6));
        if (Lo(c, kV0) == Lo(c, kS5)) {
          at = kPaPassSearch;
          break;
        }
        Set(c, kA0, R32(game::kDataWord));
        at = kPaTextWord;
        break;
      }
      case kPaSecondNone:
      case kPaSecondNoneNine: {
        // The second set's slot m (and for category 9 slot m + 1) becomes 0.
        if (at == kPaSecondNone) {
          const u32 m = R32(game::kSecondModels);
          Set(c, kA1, m);
          Set(c, kT1, 80);
          Set(c, kV0, 9);
          const u32 offset = Product(c, kA0, m, 80);
          Set(c, kA2, m + 1);
          W32(game::kSecondModels, m + 1);
          Set(c, kV1, Lo(c, kA3) + offset + Lo(c, kT0));
          W32(Lo(c, kV1) + 256, 0);
          const bool nine = SelectorSigned() == 9;
          Set(c, kA0, static_cast<u32>(SelectorSigned()));
          Set(c, kA0, R32(game::kDataWord));
          if (!nine) {
            at = kPaTextWord;
            break;
          }
        }
        const u32 offset = Product(c, kV1, Lo(c, kA2), Lo(c, kT1));
        Set(c, kV0, Lo(c, kA3) + offset + Lo(c, kT0));
        Set(c, kV1, Lo(c, kA1) + 2);
        W32(game::kSecondModels, Lo(c, kV1));
        W32(Lo(c, kV0) + 256, 0);
        at = kPaSecondEnd;
        break;
      }
      case kPaSecondEnd:
        Set(c, kA0, R32(game::kDataWord));
        at = kPaTextWord;
        break;
      // -- the text block lookup and the member jump --
      case kPaTextWord: {
        Set(c, kA1, kSlotRecordSize);
        const i32 k = SelectorSigned();
        Set(c, kV1, static_cast<u32>(k));
        Set(c, kA2, kNone);
        const u32 part = PartWord(c, Lo(c, kA0), true, static_cast<u32>(k));
        Set(c, kV1, Lo(c, kV0) + 4 * static_cast<u32>(k));
        Set(c, kV0, part);
        at = kPaTextTest;
        break;
      }
      case kPaTextTest:
        Set(c, kA0, Lo(c, kS6));
        at = Lo(c, kV0) == Lo(c, kA2) ? kPaFinish : kPaTextSearch;
        break;
      case kPaTextSearch:
        CallArgs(c, 0x00209B28, game::kFindEntry, {Lo(c, kA0), 0, 3});
        Set(c, kV1, static_cast<u32>(SelectorSigned()));
        Set(c, kS0, Lo(c, kV0));
        at = kPaRange;
        break;
      case kPaRange:
        Set(c, kV0, c.gpr[kV1] < 14 ? 1 : 0);
        {
          const bool in_range = Lo(c, kV0) != 0;
          Set(c, kV0, 0x00430000);
          at = in_range ? kPaTable : kPaFinish;
        }
        break;
      case kPaTable:
        Set(c, kV1, game::kMemberTable + (Lo(c, kV1) << 2));
        Set(c, kV0, game::kMemberTable);
        Set(c, kA0, R32(Lo(c, kV1)));
        at = kPaJump;
        break;
      case kPaJump: {
        const u32 target = Lo(c, kA0);
        if (!entry.Jump(target, game::kPaEntry, game::kParseEnd, ParseNamed, at)) {
          lifted::TailCall(c, target);
          return;
        }
        break;
      }
      case kPaJumpSlot:
        at = kMembers;
        break;
      // -- the finish and the epilogue --
      case kPaFinish:
        CallArgs(c, 0x0020ABC0, game::kHeapFree, {FileWord()});
        at = kPaAdvance;
        break;
      case kPaAdvance:
        // The five instructions one by one from where they were entered.
        if (first <= 0x0020ABC8) Set(c, kV0, Selector());
        if (first <= 0x0020ABCC) W32(game::kFileBuffer, 0);
        if (first <= 0x0020ABD0) Set(c, kV0, Lo(c, kV0) + 1);
        if (first <= 0x0020ABD4) W32(game::kParseFlag, 0);
        W8(game::kLoadState, Lo(c, kV0));
        at = kPaEpilogue;
        break;
      case kPaEpilogue: {
        for (u32 k = 0; k < 10; ++k) {
          if (kPaEpilogue + 4 * k >= first) c.gpr[SavedRegister(k)] = R64(sp + 5280 - 16 * k);
        }
        at = kPaReturn;
        break;
      }
      case kPaReturn:
        CloseFrame(c, kFrameSize);
        return;
      case kPaReturnSlot:
        CloseFrame(c, kFrameSize);
        lifted::TailCall(c, kPaReturnSlot + 4);  // the word after the routine, which no row begins at
        return;
      default: {
        // A member's stretch.
        const u32 m = MemberAt(at);
        const u32 o = at - MemberStart(m), r = RecordA(m), n = RecordSize(m), b_record = r + n;
        const u32 owner = StepOwner(m), end = owner == 0 ? r + n : r + n - 16;
        switch (o) {
          case 0: {
            const u32 t = Lo(c, kS0) << 2;
            Set(c, kS1, Lo(c, kS2) + 36 + t);
            Set(c, kS2, Lo(c, kS2) + 4 + t);
            CallArgs(c, MemberStart(m) + 0x2C, game::kMemCopy, {r, R32(Lo(c, kS1)) + FileWord(), R32(Lo(c, kS2))});
            at = MemberStart(m) + kMSecond;
            break;
          }
          case kMSecond:
            Set(c, kS3, b_record);
            CallArgs(c, MemberStart(m) + 0x48, game::kMemCopy,
                     {b_record, R32(Lo(c, kS1)) + FileWord(), R32(Lo(c, kS2))});
            at = MemberStart(m) + kMCuts;
            break;
          case kMCuts:
            CallArgs(c, MemberStart(m) + 0x50, game::kCut, {r});
            CallArgs(c, MemberStart(m) + 0x58, game::kCut, {b_record});
            CallArgs(c, MemberStart(m) + 0x60, game::kCut, {r + 41});
            CallArgs(c, MemberStart(m) + 0x68, game::kCut, {b_record + 41});
            at = MemberStart(m) + kMDestination;
            break;
          case kMDestination: {
            const u32 dst = R32(game::kDataWord) + SlotOffset(m);
            Set(c, kA0, dst);
            Set(c, kV1, r);
            Set(c, kA1, (dst | r) & 7);
            if (owner != 0) Set(c, kV0, end);
            at = MemberStart(m) + (Lo(c, kA1) == 0 ? kMAligned : kMUnaligned);
            break;
          }
          case kMUnaligned:
          case kMAligned: {
            // One 32-byte step (src in v1, dst in a0); the loop branch back to the stretch's start.
            const u32 src = Lo(c, kV1), dst = Lo(c, kA0);
            CopyStep(src, dst, 32, o == kMAligned);
            Set(c, kV1, src + 32);
            Set(c, kA0, dst + 32);
            if (src + 32 != end) {
              at = MemberStart(m) + o;
              break;
            }
            at = MemberStart(m) + (o == kMAligned ? kMEnd : kMUnalignedJump);
            break;
          }
          case kMUnalignedJump:
          case kMEnd:
            if (o == kMEnd && MemberSize(m) != 0x124) {
              at = MemberStart(m) + kMStep;  // the no-operation before the member's own step
              break;
            }
            at = owner == 0 ? kPaFinish : MemberStart(owner) + kMStep;
            break;
          case kMGap:
            at = MemberStart(m) + kMAligned;
            break;
          case kMEndGap:
            at = MemberStart(m + 1);
            break;
          case kMStep:
            // The last 16 bytes, in the unaligned form, from where the loop left src and dst.
            CopyStep(Lo(c, kV1), Lo(c, kA0), 16, false);
            at = kPaFinish;
            break;
          default:
            at = kPaFinish;
            break;
        }
        break;
      }
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00208D90, F_00208D90, nullptr, 1792},
    {0x00209490, F_00209490, nullptr, 228},
    {0x00209578, F_00209578, nullptr, 5780},
    {0x0020AC10, F_0020AC10, nullptr, 3852},
};
