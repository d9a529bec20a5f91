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

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::screen2_update {

// The fixture's own places.
inline constexpr u32 kS = 0x01C30000, kStateSize = 1824, kPackBlock = 0x01C50000;
inline constexpr u32 kFlags1 = 0x01C60000, kFlags2 = 0x01C60400;
inline constexpr u32 kSlot = 3, kTaskSlot = 7, kSpecialSlot = 2, kMessage = 3;
inline constexpr u32 kFrame = kTestSp - 256;
// MachineScreen2State fields.
inline constexpr u32 kFrameCount = 1748, kCountdown = 1752, kSetUpCopy = 1756, kWorkingList = 1760;
inline constexpr u32 kPictureFlag = 1816, kModelFlag = 1817, kParseMark = 1818, kCancelFlag = 1822,
                     kCloseRequest = 1823;

// The part list of slot record i: word k = 0x100 i + k (slot 1 category 1: 0x101).
inline u32 PartOf(u32 i, u32 k) { return 0x100 * i + k; }
inline u32 Record(u32 i) { return game::kMenuDataBlock0 + 0x8000 + 60 * i; }

enum class Phase {
  kPicture,   // nothing loaded yet
  kParts,     // the pack loaded, the part slots to go
  kSlotMode,  // loaded and switched on
};

// The state block and the words of a phase; the selected slot 1, its category-1 part present
// unless empty1; frame counter frames; everything else zero.
inline void Lay(Phase phase, u32 frames = 0, bool empty1 = false) {
  Poison(kS, kStateSize, 0);
  Put32(game::kScreen2Word, kS);
  Put32(game::kDataWord, game::kMenuDataBlock0);
  Put32(kS + 1744, kSlot);
  Put8(kS + kModelFlag, 1);
  Put32(kS + kSetUpCopy, 1);
  Put32(kS + kFrameCount, frames);
  Poison(game::kMenuDataBlock0, 42112, 0);
  for (u32 i = 0; i < 3; ++i) {
    for (u32 k = 0; k < 15; ++k) Put32(Record(i) + 4 * k, PartOf(i, k));
  }
  if (empty1) Put32(Record(1) + 4, 0xFFFFFFFF);
  Put8(game::kMenuDataBlock0 + 0xA43A, 1);
  Put32(game::kMenuPackWord, kPackBlock);
  Poison(kFlags1, 0x400, 0);
  Poison(kFlags2, 0x400, 0);
  Put32(game::kFirstFlags, kFlags1);
  Put32(game::kSecondFlags, kFlags2);
  for (u32 a : {game::kLoadCategory,
                game::kReload441594,
                game::kExtraBlockCountB,
                game::kListRecordCountA,
                game::kPartListWord,
                game::kPreviousSlot,
                game::kMachineScreenPlayer,
                game::kReloaded,
                game::kScreenState,
                game::kEntryChoice,
                game::kMachineArg,
                game::kMenuWordE4,
                game::kSignal,
                game::kMenuCursorWord,
                game::kDecided,
                game::kCursorCopy,
                game::kOptionA,
                game::kRecordWord,
                game::kRecordWord + 4,
                game::kRecordWord + 8,
                game::kTaskRoutines + 4 * kTaskSlot,
                game::kTaskArguments + 4 * kTaskSlot,
                game::kSpecialRoutines + 4 * kSpecialSlot,
                game::kSpecialArguments + 8 * kSpecialSlot,
                game::kSpecialArguments + 8 * kSpecialSlot + 4}) {
    Put32(a, 0);
  }
  Put64(game::kMenuPadWord, 0);
  for (u32 a : {game::kLoadState, game::kPadMode, game::kSetUpByte, game::kDoneByte, game::kDialog}) Put8(a, 0);
  Put32(game::kMenuScreenPassA + 4 * kSlot, game::kMachineScreen2Update);
  Put32(game::kMenuScreenPassB + 4 * kSlot, 0x0020BB20);
  PutJumpTable(game::kCursorTable435B50,
               {game::kUpBlockA, game::kUpBlockB, game::kUpBlockC, game::kUpBlockD, game::kUpAcceptB});
  PutJumpTable(game::kEntryTable435B70,
               {game::kUpHandlerA, game::kUpHandlerB, game::kUpHandlerC, game::kUpHandlerD, game::kUpSubmenu});
  if (phase == Phase::kPicture) return;
  Put32(game::kLoadCategory, 1);
  Put8(kS + kPictureFlag, 1);
  if (phase == Phase::kParts) return;
  Put32(game::kLoadCategory, 17);
  Put8(game::kLoadState, 30);
  Put8(game::kDoneByte, 1);
  Put8(game::kSetUpByte, 1);
  Put32(game::kPartListWord, Record(1));
}

// The screen taking input (slot mode past the opening, input word 2, cursor cursor).
inline void LayInput(u32 cursor, u64 pad) {
  Lay(Phase::kSlotMode, 200);
  Put32(game::kScreenState, 2);
  Put32(game::kMenuCursorWord, cursor);
  Put64(game::kMenuPadWord, pad);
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
    for (u32 a : {game::kSound, game::kPanelPictures, game::kMachineModel, game::kWindow, game::kBox, game::kBar,
                  game::kShow, game::kOpenDialog, game::kPassObject, game::kVsync, game::kFirstScreen, game::kRepeatOff,
                  game::kRemoveModel, game::kRemovePassObject, game::kHeapFree}) {
      s.Add(a);
    }
    s.Add(game::kPictureStep, [this](lifted::Context& c) {
      if (++pictures < picture_polls) {
        c.gpr[lifted::kV0] = ~0ull;
        return;
      }
      pictures = 0;
      Put32(game::kLoadCategory, Get32(game::kLoadCategory) + 1);
      c.gpr[lifted::kV0] = 1;
    });
    if (parse) {
      s.Add(game::kPaEntry, [](lifted::Context& c) {
        Put8(game::kLoadState, static_cast<u8>(Get8(game::kLoadState) + 1));
        c.gpr[lifted::kV0] = 1;
      });
    }
    s.Add(game::kPartDataStep, [this](lifted::Context& c) {
      if (++data < data_polls) {
        c.gpr[lifted::kV0] = ~0ull;
        return;
      }
      data = 0;
      Put32(game::kLoadCategory, Get32(game::kLoadCategory) + 1);
      c.gpr[lifted::kV0] = 1;
    });
    s.Add(game::kVariant, StandIns::Returns(37));
    s.Add(game::kPackEntry, [](lifted::Context& c) {
      c.gpr[lifted::kV0] = kPackBlock + 16 * static_cast<u32>(c.gpr[lifted::kA1]);
    });
    // The interface of the part check: 1 unless a0 is -1 (64-bit compare).
    s.Add(game::kPartCheck, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] == ~0ull ? 0 : 1; });
    s.Add(game::kFindMessage, StandIns::Returns(kMessage));
    s.Add(game::kCentreText, [](lifted::Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), Bits(301.0f));
    });
    s.Add(game::kAssemblyCheck, [this](lifted::Context& c) { c.gpr[lifted::kV0] = Arg32(assembly); });
    s.Add(game::kFreeTask, StandIns::Returns(kTaskSlot));
    s.Add(game::kFreeSpecial, StandIns::Returns(kSpecialSlot));
    s.Add(game::kSubmenuLoop, [this](lifted::Context&) {
      for (int f = 0; f < 2; ++f)
        inner.push_back({Get32(game::kMenuScreenPassA + 4 * kSlot), Get32(game::kMenuScreenPassB + 4 * kSlot)});
      Put32(game::kReloaded, reloaded);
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
  CallGuest(ctx, game::kMachineScreen2Update);
}

}  // namespace zo2zori::testing::screen2_update
