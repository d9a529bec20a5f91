// The fixture the tests of machine screen variant 2's per-frame update share: the addresses it
// reads and writes, a MachineScreen2State and a MenuDataBlock laid from scratch in one of the
// update's phases, the two jump tables holding the entry blocks and handlers in address order,
// and recording stand-ins for every routine it calls (the picture pack step and the part data
// step finish after a set number of polls, the parse counts the selector up, the nested submenu
// loop runs two inner frames noting the screen's slot words).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::screen2_update {

inline constexpr u32 kUpdate = 0x0020AC10, kUpdateEnd = 0x0020BB1C, kInit = 0x00208D90;
// Callees.
inline constexpr u32 kPlaySound = 0x00198770, kPictureStep = 0x001DD030, kParse = 0x00209578,
                     kVariant = 0x001F3DC8, kPackEntry = 0x001B3470, kPanelPictures = 0x001D9550,
                     kPartCheck = 0x0020CF30, kMachineModel = 0x001DE948, kPartDataStep = 0x001DD118,
                     kWindow = 0x001B4D90, kBox = 0x001BACF8, kBarObject = 0x001B6FD8, kShowWindows = 0x001B5B00,
                     kFindMessage = 0x001EEB58, kCentreText = 0x001EDC10, kOpenDialog = 0x001E2C48,
                     kAssemblyCheck = 0x001F8828, kFreeTask = 0x001EDAD0, kFreeSpecial = 0x001EDB70,
                     kPassObject = 0x001DF070, kVerticalBlank = 0x00281BA0, kSubmenuLaunch = 0x0023D698,
                     kSubmenuLoop = 0x0023D890, kRepeatOff = 0x00277CB0, kRemoveModel = 0x001DF018,
                     kRemovePassObject = 0x001DF248, kFreeBlock = 0x001ED900;
// Words.
inline constexpr u32 kStateWord = 0x00440CD0, kMenuData = 0x00440BCC, kMdb = 0x00409F10;
inline constexpr u32 kLoadingPhase = 0x00440BD8, kSelector = 0x00440BD2, kReload = 0x00441594,
                     kLoaderA = 0x00440BDC, kLoaderB = 0x00440BE0, kSelectedSlot = 0x00440BF8,
                     kPreviousSlot = 0x00441598, kPack = 0x00440B60, kFirstFlags = 0x00440BC0,
                     kSecondFlags = 0x00440BC4, kPlayer = 0x00441590, kSubmenuWords = 0x00440FA8,
                     kReloaded = 0x00440FB4;
inline constexpr u32 kPadWord = 0x003F8630, kInputWord = 0x003F8640, kPadMode = 0x003F8644,
                     kSetUpByte = 0x003F865A, kDoneByte = 0x003F865B, kEntryChoice = 0x003F8664,
                     kChosen = 0x003F8668, kSceneWord = 0x003F88E4, kFrameFlag = 0x003F88E8,
                     kCursor = 0x003F88EC, kDecided = 0x003F88F0, kMirror = 0x0041EAD0, kMirrorNext = 0x0041EAD4,
                     kDialogBusy = 0x0042197A;
inline constexpr u32 kCursorTable = 0x00435B50, kEntryTable = 0x00435B70;
inline constexpr u32 kTaskRoutines = 0x00424520, kTaskArguments = 0x0041E810;
inline constexpr u32 kSpecialRoutines = 0x004247A0, kSpecialArguments = 0x0041EA90;
inline constexpr u32 kPassA = 0x004244C0, kPassB = 0x004244F0;
// The fixture's own places.
inline constexpr u32 kS = 0x01C30000, kStateSize = 1824, kPackBlock = 0x01C50000;
inline constexpr u32 kFlags1 = 0x01C60000, kFlags2 = 0x01C60400;
inline constexpr u32 kSlot = 3, kTaskSlot = 7, kSpecialSlot = 2, kMessage = 3;
inline constexpr u32 kFrame = kTestSp - 256;
// MachineScreen2State fields.
inline constexpr u32 kFrameCount = 1748, kCountdown = 1752, kSetUpCopy = 1756, kWorkingList = 1760;
inline constexpr u32 kPictureFlag = 1816, kModelFlag = 1817, kParseMark = 1818, kCancelFlag = 1822,
                     kCloseRequest = 1823;
// The entry blocks and handlers, in address order.
inline constexpr u32 kBlockA = 0x0020B050, kBlockB = 0x0020B08C, kBlockC = 0x0020B23C, kBlockD = 0x0020B2A4,
                     kBlockE = 0x0020B354;
inline constexpr u32 kHandlerA = 0x0020B728, kHandlerB = 0x0020B768, kHandlerC = 0x0020B7AC,
                     kHandlerD = 0x0020B800, kHandlerE = 0x0020B864;

// The part list of slot record i: word k = 0x100 i + k (slot 1 category 1: 0x101).
inline u32 PartOf(u32 i, u32 k) { return 0x100 * i + k; }
inline u32 Record(u32 i) { return kMdb + 0x8000 + 60 * i; }

enum class Phase {
  kPicture,   // nothing loaded yet
  kParts,     // the pack loaded, the part slots to go
  kSlotMode,  // loaded and switched on
};

// The state block and the words of a phase; the selected slot 1, its category-1 part present
// unless empty1; frame counter frames; everything else zero.
inline void Lay(Phase phase, u32 frames = 0, bool empty1 = false) {
  Poison(kS, kStateSize, 0);
  Put32(kStateWord, kS);
  Put32(kMenuData, kMdb);
  Put32(kS + 1744, kSlot);
  Put8(kS + kModelFlag, 1);
  Put32(kS + kSetUpCopy, 1);
  Put32(kS + kFrameCount, frames);
  Poison(kMdb, 42112, 0);
  for (u32 i = 0; i < 3; ++i) {
    for (u32 k = 0; k < 15; ++k) Put32(Record(i) + 4 * k, PartOf(i, k));
  }
  if (empty1) Put32(Record(1) + 4, 0xFFFFFFFF);
  Put8(kMdb + 0xA43A, 1);
  Put32(kPack, kPackBlock);
  Poison(kFlags1, 0x400, 0);
  Poison(kFlags2, 0x400, 0);
  Put32(kFirstFlags, kFlags1);
  Put32(kSecondFlags, kFlags2);
  for (u32 a : {kLoadingPhase, kReload, kLoaderA, kLoaderB, kSelectedSlot, kPreviousSlot, kPlayer, kReloaded,
                kInputWord, kEntryChoice, kChosen, kSceneWord, kFrameFlag, kCursor, kDecided, kMirror,
                kMirrorNext, kSubmenuWords, kSubmenuWords + 4, kSubmenuWords + 8,
                kTaskRoutines + 4 * kTaskSlot, kTaskArguments + 4 * kTaskSlot,
                kSpecialRoutines + 4 * kSpecialSlot, kSpecialArguments + 8 * kSpecialSlot,
                kSpecialArguments + 8 * kSpecialSlot + 4}) {
    Put32(a, 0);
  }
  Put64(kPadWord, 0);
  for (u32 a : {kSelector, kPadMode, kSetUpByte, kDoneByte, kDialogBusy}) Put8(a, 0);
  Put32(kPassA + 4 * kSlot, kUpdate);
  Put32(kPassB + 4 * kSlot, 0x0020BB20);
  PutJumpTable(kCursorTable, {kBlockA, kBlockB, kBlockC, kBlockD, kBlockE});
  PutJumpTable(kEntryTable, {kHandlerA, kHandlerB, kHandlerC, kHandlerD, kHandlerE});
  if (phase == Phase::kPicture) return;
  Put32(kLoadingPhase, 1);
  Put8(kS + kPictureFlag, 1);
  if (phase == Phase::kParts) return;
  Put32(kLoadingPhase, 17);
  Put8(kSelector, 30);
  Put8(kDoneByte, 1);
  Put8(kSetUpByte, 1);
  Put32(kSelectedSlot, Record(1));
}

// The screen taking input (slot mode past the opening, input word 2, cursor cursor).
inline void LayInput(u32 cursor, u64 pad) {
  Lay(Phase::kSlotMode, 200);
  Put32(kInputWord, 2);
  Put32(kCursor, cursor);
  Put64(kPadWord, pad);
}

struct SlotWords {
  u32 pass_a, pass_b;
};

// Recording stand-ins for every callee.
struct Callees {
  std::optional<StandIns> own;
  StandIns& s;  // own, or the scheduler run's (Guest::Stands)
  u32 picture_polls = 1;    // the picture pack step completes at this poll
  u32 data_polls = 1;       // the part data step completes at this poll
  u32 assembly = 1;         // what the assembly check answers
  u32 reloaded = 0;         // the data-reloaded word the submenu leaves
  u32 pictures = 0, data = 0;
  std::vector<SlotWords> inner;  // what the two inner frames of the submenu saw

  // With parse false the data parse is not stood in for (a chain test runs the real one).
  explicit Callees(bool parse = true) : own(std::in_place), s(*own) { Add(parse); }
  explicit Callees(StandIns& stand_ins) : s(stand_ins) { Add(true); }

  void Add(bool parse) {
    for (u32 a : {kPlaySound, kPanelPictures, kMachineModel, kWindow, kBox, kBarObject, kShowWindows, kOpenDialog,
                  kPassObject, kVerticalBlank, kSubmenuLaunch, kRepeatOff, kRemoveModel, kRemovePassObject,
                  kFreeBlock}) {
      s.Add(a);
    }
    s.Add(kPictureStep, [this](lifted::Context& c) {
      if (++pictures < picture_polls) {
        c.gpr[lifted::kV0] = ~0ull;
        return;
      }
      pictures = 0;
      Put32(kLoadingPhase, Get32(kLoadingPhase) + 1);
      c.gpr[lifted::kV0] = 1;
    });
    if (parse) {
      s.Add(kParse, [](lifted::Context& c) {
        Put8(kSelector, static_cast<u8>(Get8(kSelector) + 1));
        c.gpr[lifted::kV0] = 1;
      });
    }
    s.Add(kPartDataStep, [this](lifted::Context& c) {
      if (++data < data_polls) {
        c.gpr[lifted::kV0] = ~0ull;
        return;
      }
      data = 0;
      Put32(kLoadingPhase, Get32(kLoadingPhase) + 1);
      c.gpr[lifted::kV0] = 1;
    });
    s.Add(kVariant, StandIns::Returns(37));
    s.Add(kPackEntry, [](lifted::Context& c) {
      c.gpr[lifted::kV0] = kPackBlock + 16 * static_cast<u32>(c.gpr[lifted::kA1]);
    });
    // The interface of the part check: 1 unless a0 is -1 (64-bit compare).
    s.Add(kPartCheck, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] == ~0ull ? 0 : 1; });
    s.Add(kFindMessage, StandIns::Returns(kMessage));
    s.Add(kCentreText, [](lifted::Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), Bits(301.0f));
    });
    s.Add(kAssemblyCheck, [this](lifted::Context& c) { c.gpr[lifted::kV0] = Arg32(assembly); });
    s.Add(kFreeTask, StandIns::Returns(kTaskSlot));
    s.Add(kFreeSpecial, StandIns::Returns(kSpecialSlot));
    s.Add(kSubmenuLoop, [this](lifted::Context&) {
      for (int f = 0; f < 2; ++f) inner.push_back({Get32(kPassA + 4 * kSlot), Get32(kPassB + 4 * kSlot)});
      Put32(kReloaded, reloaded);
    });
  }

  // The calls made since mark, by address.
  std::vector<u32> Since(size_t mark) const {
    return std::vector<u32>(s.Order().begin() + static_cast<long>(mark), s.Order().end());
  }
};

// One call of the update as the screen pass makes it (a0 = the slot), with the convention checked.
inline void Frame() {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kSlot});
  CallGuest(ctx, kUpdate);
}

}  // namespace zo2zori::testing::screen2_update
