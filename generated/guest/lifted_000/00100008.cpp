// The top of the game's own code (guest 0x100008-0x10422f), translated: the guest entry, the
// program's exit and game main with its start-up sequence and endless mode loop; the small memory
// routines that the whole game calls (word zero, block fill, word, byte and quadword copies) and
// the constant routines beside them; the main-memory area layout at start-up and for play; the
// IOP reboot with the loading of the game's fifteen IOP modules and the bind of its two RPC
// clients; the IOP module echo check; the library and device start-up and the start-up clears;
// the display buffers and view matrices; the game-module start-up with its table pack and the
// work-area reset; the pad start-up and the per-frame pad edge update; the progress tables with
// the new-game and restart set-ups and the save-data image; the pause menu with its drawing and
// the map overlay, frame loops of their own; the debug print of a vector; the GS image transfers
// that keep areas of GS memory in main memory, and the boot archive preload.
//
// How these functions are written:
//  - A frame is opened wherever the routine has one, and the records that callees read through
//    pointers (packets, colour and vertex records, the echo check's texts, the pause menu's
//    counters, saved levels and FBP words) are built in it at the offsets the game's code gives
//    them.
//  - Game main's start-up calls and its calls of the mission and versus set-ups (0x100714,
//    0x100784) stand at their recorded sites. In the stages of game main, the echo check and the
//    pause and map loops, a call whose site is not recorded stands at a site of its own counted on
//    from the stage's loop head rather than from the entry, in the order the calls are written (a
//    call in a loop keeps its site); the picture save and restore around menu runs and movies,
//    written once as helpers, count as the calls they make at each place they stand.
//  - The loops whose heads are named are charged there on every arrival, the first included: the
//    entry's clear, the IOP reboot's two retry loops, the GIF and DMA waits (each pass one unit),
//    game main's stages, the echo check's waits, the frame loops of the pause menu, the map overlay
//    and the ending, and the voice loops. Where one stage names two heads one after the other, an
//    arrival passes both.
//  - The quadword routines move their data through VF16-VF19 of the calling context, which keep
//    the last quadwords moved.
//  - The table pack's loader fills its 32-entry local table with at most 32 entry addresses: a
//    damaged pack with a larger count stops there rather than writing over the frame's saved
//    registers and the caller's frame.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- calls ----

void Args(Context& c, u32 a0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
  Set(c, kA0, a0);
  Set(c, kA1, a1);
  Set(c, kA2, a2);
  Set(c, kA3, a3);
}
// A call with up to four arguments from the guest instruction at site.
void Call(Context& c, u32 site, u32 target, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
  Args(c, a0, a1, a2, a3);
  CallFrom(c, site, target);
}

// ---- guest data ----

// The main-memory layout words and MemoryAreaRecord.
constexpr u32 kMainAreaSize = 0x440694;
constexpr u32 kSaveBlockSize = 0x440698;
constexpr u32 kModelHeapSize = 0x44069c;
constexpr u32 kBaseBlockSize = 0x4406a0;
constexpr u32 kMachineBufferSize = 0x4406a4;
constexpr u32 kMachine2Buffer = 0x4406ac;
constexpr u32 kStartupBuffersEnd = 0x4406b4;
constexpr u32 kEffectData = 0x4406b8;
constexpr u32 kWorkBase = 0x441880;
// MemoryAreaRecord fields.
constexpr u32 kAreaMainStart = 4, kAreaHeapNext = 8, kAreaMainSecond = 12, kAreaHeapStart = 16, kAreaMainEnd = 32;

// GIF DMA's channel control, polled by the channel waits.
constexpr u32 kD2Chcr = 0x1000a000;

}  // namespace

// ============================================================================================
// Guest entry, exit and game main
// ============================================================================================

// The C run-time start: clears the zero-initialised data, sets up the main thread and the heap
// through the kernel, writes back the data cache, runs main and exits with its result.
void F_00100008(lifted::Context& c) {
  for (u32 a = 0x441300;; a += 16) {
    lifted::LoopHead(c, 0x00100018);
    W64(a, 0);
    W64(a + 8, 0);
    if (a >= 0x1d89f30) break;
  }
  Args(c, 0x445470, 0xFFFFFFFF, 0x100000, 0x441700);
  Set(c, kT0, 0x1000b8);
  Set(c, lifted::kGp, 0x445470);
  Set(c, kV1, 60);
  lifted::Syscall(c);
  Set(c, lifted::kSp, Lo(c, kV0));
  Args(c, 0x1d89f30, 0xFFFFFFFF);
  Set(c, kV1, 61);
  lifted::Syscall(c);
  Call(c, game::kGameEntry + 0x68, game::kFlushCache, 0);
  Args(c, R32(0x441700), 0x441704);
  CallFrom(c, game::kGameEntry + 0x80, 0x001000C0);
  Call(c, game::kGameEntry + 0x90, game::kExit, Lo(c, kV0));
}

// The program's exit: Exit(0).
void F_001000B0(lifted::Context& c) { Call(c, 0x001000B0, game::kExit, 0); }

namespace {

// Guest words and records of game main.
constexpr u32 kProgressSize = 656;

// game::kSaveAreaWord: the picture save buffer
u32 SaveBuffer() { return R32(game::kSaveAreaWord); }
// The 512 KiB save block: word +32 of the MemoryAreaRecord that 0x440690 points to.
u32 SaveBlock() { return R32(R32(game::kHeapWord) + kAreaMainEnd); }
void Dec16(u32 a) { W16(a, R16(a) - 1); }
void OrByte(u32 a, u32 bits) { W8(a, R8(a) | bits); }

// Each helper below makes the calls of one place of game main: they stand at first, first + 8,
// ... in the order written, first being the site of that place's first call.

// The picture and the save block kept before a menu run (two calls).
void SavePicture(Context& c, u32 first) {
  Call(c, first, 0x001039B0, SaveBuffer());
  Call(c, first + 8, game::kWordCopy, SaveBuffer() + 0x40000, SaveBlock(), 0x20000);
}
// Before a movie also the screen areas, with a wait for the GS paths after each picture
// transfer (five calls).
void SaveMoviePicture(Context& c, u32 first) {
  Call(c, first, 0x001039B0, SaveBuffer());
  Call(c, first + 8, game::kSync, 0, 0);
  Call(c, first + 16, game::kWordCopy, SaveBuffer() + 0x40000, SaveBlock(), 0x20000);
  Call(c, first + 24, 0x00103D30, SaveBuffer() + 0xc0000);
  Call(c, first + 32, game::kSync, 0, 0);
}
// The picture and the save block put back after a menu run (three calls).
void RestorePicture(Context& c, u32 first) {
  Call(c, first, 0x00103A88, SaveBuffer());
  Call(c, first + 8, game::kSync, 0, 0);
  Call(c, first + 16, game::kWordCopy, SaveBlock(), SaveBuffer() + 0x40000, 0x20000);
}
// After a movie also the screen areas (five calls).
void RestoreMoviePicture(Context& c, u32 first) {
  RestorePicture(c, first);
  Call(c, first + 24, 0x00103F88, SaveBuffer() + 0xc0000);
  Call(c, first + 32, game::kSync, 0, 0);
}

// One menu run of the given mode (two calls).
u32 MenuRun(Context& c, u32 first, u32 mode) {
  Call(c, first, game::kMenuModeSetUp, mode, SaveBuffer() + 0x200000);
  Call(c, first + 8, game::kFrameLoop);
  return Lo(c, kV0);
}

// The results screen and the title loop after it (two calls).
void ResultsScreen(Context& c, u32 first) {
  // game::kWorkAreaBase: the movie work memory
  Args(c, R32(game::kWorkAreaBase), 2, game::kModeRecord, R32(game::kEntryWord));
  Set(c, kT0, 1);
  CallFrom(c, first, 0x00105988);
  Call(c, first + 8, 0x00107410);
}

// The result counters of a two-player match (player mode 1 or 3); in mode 3 the two records are
// taken in turn at their loop heads.
void ResultCounters(u32 mode, Context& c, u32 head0, u32 head1) {
  const u32 r = R8(game::kResultCopy);
  const bool none = r == 255 || r == 2;
  if (mode == 1) {
    if (none) {
      // game::kProgress: player 0's PlayerProgressRecord; player 1's at +656
      Dec16(game::kProgress + kProgressSize + 98);
      Dec16(game::kProgress + 98);
    } else {
      const u32 n = R32(game::kModePlayer);
      if (r == 1 - n) IncrementHalf(game::kProgress + 100 + kProgressSize * n);
    }
    return;
  }
  for (u32 p = 0; p < 2; ++p) {
    lifted::LoopHead(c, p == 0 ? head0 : head1);
    if (none) Dec16(game::kProgress + kProgressSize * p + 98);
    else if (r == 1 - p) IncrementHalf(game::kProgress + kProgressSize * p + 100);
  }
}

}  // namespace

// Game main: the fixed start-up sequence, one start-up menu run between a save and a restore of
// the picture, and then the endless mode loop over boot and title, menu, sortie set-up and
// preparation, mission or versus, tear-down and outcome.
void F_001000C0(lifted::Context& c) {
  Frame frame(c, 176);
  Set(c, lifted::kS0, 0x40000);
  Set(c, lifted::kS1, 0);
  Set(c, lifted::kS4, 0x3c0000);
  Set(c, lifted::kFp, 0x2b0000);
  Call(c, 0x001000F8, 0x00299E58);
  W32(game::kFrameCounter, 0);
  Call(c, 0x00100100, 0x00100F98);
  Call(c, 0x00100108, 0x00102128);
  Call(c, 0x00100110, game::kDisplaySetup);
  Call(c, 0x00100118, game::kPadStartup);
  Call(c, 0x00100120, game::kVsync, 0);
  Call(c, 0x00100128, game::kBlank);
  Call(c, 0x00100130, 0x001039B0, SaveBuffer());
  Call(c, 0x00100148, game::kWordCopy, SaveBuffer() + 0x40000, SaveBlock(), 0x20000);
  Call(c, 0x0010015C, game::kMenuModeSetUp, 8, SaveBuffer() + 0x200000);
  Call(c, 0x00100164, game::kFrameLoop);
  Call(c, 0x0010016C, 0x00103A88, SaveBuffer());
  Call(c, 0x00100184, game::kWordCopy, SaveBlock(), SaveBuffer() + 0x40000, 0x20000);

  enum class Step { kBoot, kMenu, kPlayerMode, kPreparation, kSortie, kEnding };
  Step step = Step::kBoot;
  bool first_boot = true;
  u32 menu_mode = 0;
  u32 result = 0;
  for (;;) {
    switch (step) {
      case Step::kBoot: {
        // Boot and title.
        lifted::LoopHead(c, 0x0010018C);
        lifted::LoopHead(c, 0x00100190);
        CallSites s(0x00100190);
        Call(c, s.At(0), game::kSoundCommand, 1, 48, 0x3fff);
        W8(0x3b8e80, 127);
        Call(c, s.At(1), game::kWordCopy, SaveBuffer(), SaveBlock(), 0x20000);
        W32(game::kSecondFlag, 1);
        W32(game::kPlayerWords, 1);
        Call(c, s.At(2), 0x001041E0);
        Call(c, s.At(3), game::kBoot, first_boot ? 0 : 1);
        first_boot = false;
        const u32 choice = Lo(c, kV0);
        Call(c, s.At(4), game::kWordCopy, SaveBlock(), SaveBuffer(), 0x20000);
        Call(c, s.At(5), game::kSync, 0, 0);
        Call(c, s.At(6), 0x001022D8);
        Call(c, s.At(7), game::kNewGame);
        // The HUD sheets and the menu mode of the title choice.
        W32(game::kTitleWord, choice == 2 ? 1 : 0);
        if (choice == 1) {
          Call(c, s.At(8), 0x00112DB8, 0, R32(0x440710));
          menu_mode = 5;
        } else {
          Call(c, s.At(9), 0x00112C18, 0, R32(choice == 2 ? game::kImageArchive : 0x440708));
          menu_mode = choice == 2 ? 6 : choice == 3 ? 7 : 4;
        }
        // The IOP module echo check of title choice 2.
        if (R32(game::kTitleWord) != 0) {
          Call(c, s.At(10), game::kEcho);
          if (Lo(c, kV0) != 0) break;
        }
        step = Step::kMenu;
        break;
      }
      case Step::kMenu: {
        // The menu run between a save and a restore of the picture; menu result 6 adds a movie.
        lifted::LoopHead(c, 0x001002B0);
        lifted::LoopHead(c, 0x001002B4);
        CallSites s(0x001002B4);
        W32(game::kModePlayer, 0);
        Call(c, s.At(0), game::kScreenFill, 0, 0, 0, 128);
        SavePicture(c, s.At(1));
        result = MenuRun(c, s.At(3), menu_mode);
        RestorePicture(c, s.At(5));
        Call(c, s.At(8), game::kZeroWords, 0x2bb8f0, 3640);
        Call(c, s.At(9), game::kZeroWords, 0x2bb8f0 + 14560, 3640);
        if (result == 3) {
          step = Step::kBoot;
          break;
        }
        if (result == 5) break;
        if (result == 6) {
          Call(c, s.At(10), 0x00103D30, SaveBuffer() + 0xc0000);
          Call(c, s.At(11), game::kSync, 0, 0);
          W32(game::kSizeWord, 8200);
          W32(game::kFileDescriptor, 0);
          Call(c, s.At(12), game::kMoviePlayer, 0x433180, R32(game::kWorkAreaBase) + 0x600000, 0xa00000, 1);
          Call(c, s.At(13), game::kSoundSystemStartUp);
          Call(c, s.At(14), game::kBlank);
          Call(c, s.At(15), 0x00103F88, SaveBuffer() + 0xc0000);
          Call(c, s.At(16), game::kSync, 0, 0);
          Call(c, s.At(17), game::kStartUp244F38, 0, R32(game::kLoadBufferWord));
        }
        step = Step::kPlayerMode;
        break;
      }
      case Step::kPlayerMode: {
        // The player mode, then the sortie set-up with the numbered movie of a one-player start.
        lifted::LoopHead(c, 0x00100450);
        if (R32(game::kTitleWord) != 0) {
          W8(game::kGameMode, 1);
        } else if (result == 2 || result == 0 || result == 6) {
          W8(game::kGameMode, 0);
        } else if (result == 4) {
          W8(game::kGameMode, 3);
        } else if (result == 1) {
          W8(game::kGameMode, 2);
        }
        lifted::LoopHead(c, 0x00100498);
        CallSites s(0x00100498);
        Call(c, s.At(0), game::kDisplaySetup);
        Call(c, s.At(1), R8(game::kGameMode) == 3 ? game::kTwoPlayers : game::kOtherModes);
        Call(c, s.At(2), game::kTexFlush);
        Call(c, s.At(3), 0x00276A18, 0, 449, 60000, 0x1b3380);
        Call(c, s.At(4), game::kVsync, 0);
        const bool plain = R8(game::kGameMode) != 0 || result == 2 || static_cast<i8>(R8(0x42714b)) == -1;
        if (!plain) {
          SaveMoviePicture(c, s.At(5));
          Call(c, s.At(10), game::kNamedMovie, R32(game::kEntryWord), 0);
          RestoreMoviePicture(c, s.At(11));
        }
        W32(game::kNextMode, static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(game::kRecord0Half22)))));
        W32(0x440680, 0);
        step = Step::kPreparation;
        break;
      }
      case Step::kPreparation: {
        // The sortie preparation: the counters of the player mode and the cleared sortie record.
        lifted::LoopHead(c, 0x001005A4);
        CallSites s(0x001005A4);
        Call(c, s.At(0), 0x001080A8);
        W8(0x2b8f74, 1);
        W8(game::kModeByte09, 0);
        W8(0x2b690a, 0);
        const u32 mode = R8(game::kGameMode);
        if (mode == 1 || mode == 3) {
          IncrementHalf(0x3b8ce2);
          IncrementHalf(0x3b8f72);
        } else if (mode == 2) {
          Call(c, s.At(1), game::kDefaultMap, 0x3b9110, 1, 0x2c0000);
          IncrementHalf(0x3b8c90);
        } else if (mode == 0) {
          if (result != 2) {
            W8(0x2b690a, 1);
            IncrementHalf(0x3b8c88);
            IncrementHalf(0x3b8c8c);
          } else {
            W8(game::kModeByte09, 1);
            W8(0x2b690a, 0);
          }
        }
        lifted::LoopHead(c, 0x00100654);
        W8(game::kResultCopy, 255);
        W32(0x2b6918, 0);
        W8(game::kReplayByte, 0);
        W8(game::kMode2Flag, 0);
        Call(c, 0x00100654 + 8, 0x00105820);
        step = Step::kSortie;
        break;
      }
      case Step::kSortie: {
        // The sortie: the movie of selection 45, then a versus match or a mission (the mission
        // set-up at its recorded site 0x100714, the versus set-up at 0x100784).
        lifted::LoopHead(c, 0x00100670);
        CallSites s(0x00100670);
        if (R32(game::kNextMode) == 45) {
          SaveMoviePicture(c, s.At(0));
          Call(c, s.At(5), game::kNamedMovie, 36, 0);
          RestoreMoviePicture(c, s.At(6));
          W8(0x2b690a, 2);
        }
        Call(c, s.At(11), 0x00199AA8);
        if (R8(game::kGameMode) == 3) {
          Call(c, 0x00100784, 0x00109190, R8(game::kReplayByte));
          Call(c, s.At(12), game::kVersusFrameLoop, R8(game::kReplayByte));
        } else {
          Set(c, kA0, R8(game::kReplayByte));
          Set(c, kA2, game::kModeRecord);
          CallFrom(c, 0x00100714, 0x001080B0);
          if (SLo(c, kV0) == -1) {
            if (R8(game::kGameMode) != 1) {
              for (i32 k = 19; k >= 0; --k) {
                lifted::LoopHead(c, 0x00100740);
                Call(c, 0x00100748, game::kPrintf, 0x433198);
              }
            }
            step = Step::kBoot;
            break;
          }
          if (R8(game::kGameMode) == 2) Call(c, s.At(13), game::kPilotSetUp, 0, 0, 0x2bf1d0);
          Call(c, s.At(14), 0x00108338, R8(game::kReplayByte));
        }
        // The tear-down: the stage's devices, pads, sound and HUD.
        lifted::LoopHead(c, 0x00100794);
        CallSites t(0x00100794);
        Call(c, t.Next(), game::kBlank);
        Call(c, t.Next(), 0x00107F10, 0);
        Call(c, t.Next(), game::kDebugDraw);
        WaitChannelIdle(c, 0x10009000, 0x001007B8);
        WaitChannelIdle(c, kD2Chcr, 0x001007E0);
        CallSites u(0x001007E8);
        Call(c, u.Next(), game::kSync, 0, 0);
        Call(c, u.Next(), 0x00107F10, 1);
        const u32 voices_site = u.Next();
        if (R8(game::kGameMode) == 0 && R32(game::kStageData) != 0) Call(c, voices_site, game::kStopAllVoices);
        Call(c, u.Next(), game::kVsync, 0);
        Call(c, u.Next(), game::kActuator, 0, 0, 0);
        Call(c, u.Next(), game::kActuator, 1, 0, 0);
        Call(c, u.Next(), game::kPadPoll);
        Call(c, u.Next(), game::kVsync, 0);
        Call(c, u.Next(), game::kStreamStop);
        Call(c, u.Next(), game::kVsync, 0);
        Call(c, u.Next(), 0x00107F10, 2);
        Call(c, u.Next(), 0x001967B8);
        Call(c, u.Next(), 0x00196918);
        Call(c, u.Next(), 0x00199AA8);
        Call(c, u.Next(), game::kVsync, 0);
        Call(c, u.Next(), 0x00107F10, 3);
        Call(c, u.Next(), 0x0012C1B0);
        Call(c, u.Next(), 0x0012C160);
        Call(c, u.Next(), 0x0012C200);
        Call(c, u.Next(), 0x0012C250);
        Call(c, u.Next(), game::kHudReset);
        Call(c, u.Next(), game::kVsync, 0);
        W32(game::kStageData, 0);
        Call(c, u.Next(), 0x00107F10, 4);
        // The outcome of the sortie.
        lifted::LoopHead(c, 0x001008E4);
        CallSites o(0x001008E4);
        const u32 outcome = R8(game::kLeaveFlag);
        W8(game::kLeaveFlag, 0);
        const u32 mode = R8(game::kGameMode);
        const u32 p = game::kProgress;
        const u32 e = R32(game::kEntryWord);
        const u32 flag = p + 208 + e;
        switch (outcome) {
          case 1:
            W8(0x2b690a, 0);
            if (mode == 0) {
              Call(c, o.At(0), game::kSettleCosts, 1, 2, game::kModeRecord);
              Call(c, o.At(1), 0x00105910);
            } else if ((mode == 1 || mode == 3) && R8(game::kReplayByte) == 0) {
              ResultCounters(mode, c, 0x001009B0, 0x001009EC);
              W8(game::kResultCopy, 255);
              IncrementHalf(0x3b8ce2);
              IncrementHalf(0x3b8f72);
            } else if (mode == 2 && R8(game::kReplayByte) == 0) {
              IncrementHalf(p + 16);
            }
            step = Step::kSortie;
            break;
          case 2:
            menu_mode = 0;
            step = Step::kMenu;
            if (R8(game::kModeByte09) == 1) break;
            if (R8(game::kOutcome) == 3) {
              IncrementHalf(p + 14);
              OrByte(flag, 2);
              W16(p + 32, R16(p + 32) + R8(0x427148));
              W16(p + 34, R16(p + 34) + R8(0x427149));
              W16(p + 36, R16(p + 36) + R8(0x42714a));
            } else {
              OrByte(flag, 4);
            }
            if (e == 0) break;
            ResultsScreen(c, o.At(2));
            if (RS32(p) < -49999 && R16(p + 4) == 0) {
              Call(c, o.At(4), 0x001055D8, R32(game::kWorkAreaBase));
              Call(c, o.At(5), 0x001055E8);
              Call(c, o.At(6), game::kNewGameProgress);
            }
            break;
          case 3:
            if (mode == 1) {
              if (R8(0x2b690b) != 0) {
                step = Step::kEnding;
                break;
              }
              ResultCounters(mode, c, 0, 0);
            } else if (mode == 2) {
              const u32 stage_flag = p + 288 + R32(game::kChosen);
              if (R8(game::kMode2Flag) == 0) {
                OrByte(stage_flag, 2);
              } else {
                IncrementHalf(p + 18);
                OrByte(stage_flag, 1);
              }
              menu_mode = 1;
            } else if (mode == 3) {
              ResultCounters(mode, c, 0x00100C90, 0x00100CCC);
              menu_mode = 5;
            }
            Call(c, o.At(7), 0x00112C18, 0, R32(0x440708));
            Call(c, o.At(8), 0x00107F10, 5);
            step = Step::kMenu;
            break;
          case 4:
            if (R16(p + 4) == 0) {
              Call(c, o.At(9), 0x001053E8);
              Call(c, o.At(10), 0x001053F8, 0);
              step = Step::kBoot;
              break;
            }
            OrByte(flag, 4);
            if (e != 0) ResultsScreen(c, o.At(11));
            menu_mode = 0;
            step = Step::kMenu;
            break;
          case 7: {
            const i32 count = static_cast<i16>(R16(p + 4));
            OrByte(flag, 2);
            IncrementHalf(p + 14);
            if ((R32(p + 20) & 0xFFFFFF) == 1) {
              W8(p + 22, 1);
              W32(p + 24, R32(p + 24) + 1);
            }
            if (count == 0) {
              IncrementHalf(p + 4);
              SavePicture(c, o.At(13));
              MenuRun(c, o.At(15), 9);
              RestorePicture(c, o.At(17));
              Call(c, o.At(20), 0x001054C0);
              Call(c, o.At(21), 0x001054D0, 0);
              step = Step::kBoot;
            } else {
              Call(c, o.At(22), 0x001054C0);
              Call(c, o.At(23), 0x001054D0, static_cast<u32>(count));
              IncrementHalf(p + 4);
              step = Step::kMenu;
            }
            break;
          }
          case 8:
            step = Step::kBoot;
            break;
          default:
            step = Step::kPreparation;
            break;
        }
        break;
      }
      case Step::kEnding: {
        // The ending: the game's message 2 for 250 frames.
        Call(c, 0x00100E70, game::kMessageReset);
        Call(c, 0x00100E78, game::kMessageOpen, 2);
        for (u32 i = 0; i < 250; ++i) {
          lifted::LoopHead(c, 0x00100E88);
          CallSites s(0x00100E88);
          // The pixel test, called twice with the frame counter as its ninth argument.
          const auto pixel_test = [&](u32 site) {
            Args(c, 0, 0, 255, 0);
            Set(c, kT0, 0);
            Set(c, kT1, 0);
            Set(c, kT2, 1);
            Set(c, kT3, 1);
            W32(frame.Sp(), i);
            CallFrom(c, site, game::kSetPixelTest);
          };
          Call(c, s.Next(), game::kSwap);
          Call(c, s.Next(), game::kPreset);
          Call(c, s.Next(), game::kSync, 0, 0);
          pixel_test(s.Next());
          pixel_test(s.Next());
          Call(c, s.Next(), game::kSync, 0, 0);
          Call(c, s.Next(), game::kScreenFill, 0, 0, 0, 128);
          Call(c, s.Next(), game::kSync, 0, 0);
          Call(c, s.Next(), game::kMessageDraw);
          Call(c, s.Next(), game::kSync, 0, 0);
        }
        Call(c, 0x00100F18, game::kBlank);
        W8(game::kLeaveFlag, 0);
        step = Step::kBoot;
        break;
      }
    }
  }
}

// ============================================================================================
// Constant routines
// ============================================================================================

void F_00100F58(lifted::Context&) {}
void F_00100F60(lifted::Context&) {}
void F_00100F68(lifted::Context& c) { Set(c, kV0, 0); }
void F_00100F70(lifted::Context&) {}
void F_00100F78(lifted::Context& c) { Set(c, kV0, 1); }
void F_00100F88(lifted::Context& c) { Set(c, kV0, 1); }

// ============================================================================================
// Memory fill and copy
// ============================================================================================

// Zeroes a1 words from a0 upward; v0 = -1.
void F_00101888(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  for (u32 n = Lo(c, kA1); n != 0; --n, d += 4) W32(d, 0);
  Set(c, kV0, 0xFFFFFFFF);
}

// Fills a1 blocks of 64 bytes from a0 (each quadword address rounded down to 16) with the pattern
// quadword at 0x433220, loaded once into VF16; v0 = -1.
void F_001018C0(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  // game::kZeroQuad: the 16-byte pattern of the block fill
  LoadVf(c, 16, game::kZeroQuad);
  for (u32 n = Lo(c, kA1); n != 0; --n, d += 64) {
    StoreVf(c, 16, d);
    StoreVf(c, 16, d + 16);
    StoreVf(c, 16, d + 32);
    StoreVf(c, 16, d + 48);
  }
  Set(c, kV0, 0xFFFFFFFF);
}

// Copies a2 words from a1 to a0; v0 = the last word copied, sign-extended (unchanged for none).
void F_00101928(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  u32 s = Lo(c, kA1);
  for (u32 n = Lo(c, kA2); n != 0; --n, d += 4, s += 4) {
    const u32 w = R32(s);
    W32(d, w);
    Set(c, kV0, w);
  }
}

// Copies a2 bytes from a1 to a0; v0 = the last byte copied (unchanged for none).
void F_00101960(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  u32 s = Lo(c, kA1);
  for (u32 n = Lo(c, kA2); n != 0; --n, ++d, ++s) {
    const u32 b = R8(s);
    W8(d, b);
    c.gpr[kV0] = b;
  }
}

// Copies a2 quadwords from a1 to a0 (every address rounded down to 16): blocks of four through
// VF16-VF19, loads before stores, then the rest one at a time through VF16; v0 = v1 = -1.
void F_00101998(lifted::Context& c) {
  u32 d = Lo(c, kA0);
  u32 s = Lo(c, kA1);
  const u32 count = Lo(c, kA2);
  for (u32 blocks = count / 4; blocks != 0; --blocks, d += 64, s += 64) {
    for (unsigned k = 0; k < 4; ++k) LoadVf(c, 16 + k, s + 16 * k);
    for (unsigned k = 0; k < 4; ++k) StoreVf(c, 16 + k, d + 16 * k);
  }
  for (u32 rest = count % 4; rest != 0; --rest, d += 16, s += 16) {
    LoadVf(c, 16, s);
    StoreVf(c, 16, d);
  }
  Set(c, kV0, 0xFFFFFFFF);
  Set(c, kV1, 0xFFFFFFFF);
}

// ============================================================================================
// Main memory area layout
// ============================================================================================

// The start-up layout from the size words; v0 = the model heap's start, v1 = 0x2ad250.
void F_00101A58(lifted::Context& c) {
  const u32 w1 = R32(kBaseBlockSize);
  const u32 w2 = R32(kMachineBufferSize);
  const u32 w3 = R32(kMainAreaSize);
  const u32 w4 = R32(kSaveBlockSize);
  const u32 main_start = kWorkBase + w1;
  const u32 heap = main_start + w3 + w4;
  W32(game::kAreaRecord + kAreaMainStart, main_start);
  W32(game::kAreaRecord + kAreaMainSecond, main_start);
  W32(game::kAreaRecord + kAreaMainEnd, main_start + w3);
  W32(kStartupBuffersEnd, kWorkBase + 2 * w2);
  W32(game::kAreaRecord + kAreaHeapStart, heap);
  W32(game::kMachineData, kWorkBase);
  W32(kEffectData, kWorkBase);
  W32(kMachine2Buffer, kWorkBase + w2);
  W32(game::kHeapWord, game::kAreaRecord);
  W32(game::kAreaRecord + kAreaHeapNext, heap);
  Set(c, kV0, heap);
  Set(c, kV1, game::kAreaRecord);
}

// The play layout for the machine count at 0x440724: fixed sizes, the main data area and the model
// heap cleared (the save block between them kept).
void F_00101AB8(lifted::Context& c) {
  Frame frame(c, 32);
  W32(game::kMachineData, 0x541880);
  const u32 machines = R32(game::kMachineCount);
  W32(game::kHeapWord, game::kAreaRecord);
  W32(kMainAreaSize, 0x1100000);
  W32(kSaveBlockSize, 0x80000);
  W32(kModelHeapSize, 0x100000);
  W32(kMachineBufferSize, 0x200000);
  u32 start = 0x741880;
  if (machines == 2) {
    W32(kMachine2Buffer, 0x741880);
    W32(kMainAreaSize, 0xf00000);
    start = 0x941880;
  }
  W32(game::kAreaRecord + kAreaMainSecond, start);
  W32(game::kAreaRecord + kAreaMainStart, start);
  Set(c, kA0, start);
  Set(c, kA1, R32(kMainAreaSize) / 4);
  CallFrom(c, game::kPlayLayout + 8, game::kZeroWords);
  const u32 size = R32(kMainAreaSize);
  const u32 heap = start + size + R32(kSaveBlockSize);
  W32(game::kAreaRecord + kAreaMainEnd, start + size);
  W32(game::kAreaRecord + kAreaHeapStart, heap);
  W32(game::kAreaRecord + kAreaHeapNext, heap);
  Set(c, kA0, heap);
  Set(c, kA1, R32(kModelHeapSize) / 4);
  CallFrom(c, game::kPlayLayout + 16, game::kZeroWords);
}

// ============================================================================================
// IOP reboot and module loading
// ============================================================================================

namespace {

// Loads one IOP module; a negative answer prints the module's failure message and ends the
// program through the C library's exit. True when the module loaded.
bool LoadModule(Context& c, u32 site, u32 path, u32 length, u32 arguments, u32 message) {
  Call(c, site, game::kLoadModule, path, length, arguments);
  if (SLo(c, kV0) >= 0) return true;
  Call(c, site + 8, game::kPrintf, message);
  Call(c, site + 16, 0x0029A568, 0);
  return false;
}

}  // namespace

// The IOP reboot with the image named at 0x433230, the SIF, IOP heap and disc start-up on the
// rebooted IOP and the fifteen module loads in table order; ends by jumping to 0x1020f0.
void F_00101B78(lifted::Context& c) {
  {
    Frame frame(c, 32);
    Call(c, game::kIopStartUp + 8, game::kRpcStart, 0);
    Call(c, game::kIopStartUp + 16, game::kStartUp);
    Call(c, game::kIopStartUp + 24, game::kSCommand22, 2);
    do {
      lifted::LoopHead(c, 0x00101BA0);
      Call(c, 0x00101BA0, 0x00286E68, 0x433230);
    } while (Lo(c, kV0) == 0);
    do {
      lifted::LoopHead(c, 0x00101BB0);
      Call(c, 0x00101BB0, 0x00286E20);
    } while (Lo(c, kV0) == 0);
    Call(c, game::kIopStartUp + 64, game::kRpcStart, 0);
    Call(c, game::kIopStartUp + 72, 0x002864A8);
    Call(c, game::kIopStartUp + 80, game::kStartUp);
    Call(c, game::kIopStartUp + 88, game::kSCommand22, 2);
    Call(c, game::kIopStartUp + 96, 0x00285DD0);
    constexpr u32 kNoArguments = 0x440778;
    constexpr u32 kLoads = game::kIopStartUp + 104;  // each load and its failure path: three sites
    if (!LoadModule(c, kLoads + 0 * 24, 0x433248, 0, kNoArguments, 0x433268)) return;
    if (!LoadModule(c, kLoads + 1 * 24, 0x433280, 0, kNoArguments, 0x4332a0)) return;
    if (!LoadModule(c, kLoads + 2 * 24, 0x4332b8, 0, kNoArguments, 0x4332d0)) return;
    if (!LoadModule(c, kLoads + 3 * 24, 0x4332e8, 0, kNoArguments, 0x433308)) return;
    if (!LoadModule(c, kLoads + 4 * 24, 0x433320, 0, kNoArguments, 0x433338)) return;
    if (!LoadModule(c, kLoads + 5 * 24, 0x433350, 0, kNoArguments, 0x433370)) return;
    if (!LoadModule(c, kLoads + 6 * 24, 0x433388, 0, kNoArguments, 0x4333a8)) return;
    if (!LoadModule(c, kLoads + 7 * 24, 0x4333c0, 0, kNoArguments, 0x4333e0)) return;
    if (!LoadModule(c, kLoads + 8 * 24, 0x4333f8, 0, kNoArguments, 0x433410)) return;
    if (!LoadModule(c, kLoads + 9 * 24, 0x433430, 0, kNoArguments, 0x433450)) return;
    if (!LoadModule(c, kLoads + 10 * 24, 0x433470, 0, kNoArguments, 0x433490)) return;
    if (!LoadModule(c, kLoads + 11 * 24, 0x4334a8, 5, 0x440780, 0x4334c0)) return;
    if (!LoadModule(c, kLoads + 12 * 24, 0x4334d8, 19, 0x4334f8, 0x433510)) return;
    if (!LoadModule(c, kLoads + 13 * 24, 0x433528, 5, 0x440788, 0x433548)) return;
    if (!LoadModule(c, kLoads + 14 * 24, 0x433560, 0, kNoArguments, 0x433580)) return;
  }
  lifted::TailCall(c, game::kBindClients);
}

// Binds the game's two RPC clients of the table at 0x42f940, waiting until each is idle; v0 is
// the last wait's.
void F_001020F0(lifted::Context& c) {
  {
    Frame frame(c, 16);
    Call(c, game::kBindClients + 8, 0x00280DB8, 0);
    Call(c, game::kBindClients + 16, game::kRpcWait, 0, 0);
    Call(c, game::kBindClients + 24, 0x00280DB8, 1);
  }
  Args(c, 0, 1);
  lifted::TailCall(c, game::kRpcWait);
}

// ============================================================================================
// Library and device start-up
// ============================================================================================

// Module loading, the data archive's table of contents, the device resets and the sound remote
// bind; ends by jumping to the IOP heap bind, whose v0 it passes on.
void F_00100F98(lifted::Context& c) {
  constexpr u32 kEntry = 0x00100F98;
  {
    Frame frame(c, 16);
    Call(c, kEntry + 8, game::kIopStartUp);
    Call(c, kEntry + 16, game::kFind, 0x4331e0);
    Call(c, kEntry + 24, game::kTocRead, R32(game::kArchiveRecord), 0x2ad380);
    Call(c, kEntry + 32, 0x00288D98);
    Call(c, kEntry + 40, 0x00288448);
    Call(c, kEntry + 48, 0x002890C8);
    Call(c, kEntry + 56, 0x002888F8);
    Call(c, kEntry + 64, 0x00287970, 1);
    Call(c, kEntry + 72, 0x00281238);
    Call(c, kEntry + 80, game::kGsReset, 0, 1, 2, 1);
    Call(c, kEntry + 88, 0x002959B8);
  }
  lifted::TailCall(c, 0x002864A8);
}

// The start-up clears: the work memory, a 128 by 64 block of GS memory at block 0x3ac0, the area
// sizes, the layout and the area addresses, and the effect and unit tables.
void F_00101728(lifted::Context& c) {
  Frame frame(c, 128);
  const u32 packet = frame.Sp();
  Call(c, game::kStartupClears + 8, game::kZeroWords, kWorkBase, 0x580000);
  WaitGifIdle(c, 0x00101758);
  Args(c, packet, 0x3ac0, 2, 0);
  Set(c, kT0, 0);
  Set(c, kT1, 0);
  Set(c, kT2, 128);
  Set(c, kT3, 64);
  CallFrom(c, game::kStartupClears + 72, game::kFillUpload);
  Call(c, game::kStartupClears + 80, game::kFlushCache, 0);
  Call(c, game::kStartupClears + 88, game::kRunLoadImage, packet, kWorkBase);
  WaitGifIdle(c, 0x001017C8);
  W32(kMachineBufferSize, 0x200000);
  W32(kBaseBlockSize, 0x500000);
  W32(kMainAreaSize, 0xf00000);
  W32(kSaveBlockSize, 0x80000);
  W32(kModelHeapSize, 0x100000);
  Call(c, game::kStartupClears + 184, 0x00101A58);
  W32(game::kWorkAreaBase, R32(kBaseBlockSize) + kWorkBase);
  W32(game::kSaveAreaWord, 0x541880);
  W32(0x4406d4, 0x1a41880);
  W32(0x4406d8, 0x1aa1880);
  W32(game::kLoadBufferWord, 0x1a41880);
  Call(c, game::kStartupClears + 280, game::kZeroWords, 0x2d4d00, 0x8000);
  Call(c, game::kStartupClears + 296, game::kZeroWords, 0x324d80, 0x3000);
}

// ============================================================================================
// IOP module echo check
// ============================================================================================

namespace {

// The pixel test of GS context ninth (the ninth argument, the word at sp + 0): alpha test off
// with reference 255, depth test always passing. The helpers take the site of their call.
void PixelTest(Context& c, u32 site, u32 sp, u32 ninth) {
  Args(c, 0, 0, 255, 0);
  Set(c, kT0, 0);
  Set(c, kT1, 0);
  Set(c, kT2, 1);
  Set(c, kT3, 1);
  W32(sp, ninth);
  CallFrom(c, site, game::kSetPixelTest);
}
void WaitPaths(Context& c, u32 site) { Call(c, site, game::kSync, 0); }
void BlackFill(Context& c, u32 site) { Call(c, site, game::kScreenFill, 0, 0, 0, 128); }
void LoadingScreen(Context& c, u32 site) { Call(c, site, game::kLoadingPicture, 1); }

}  // namespace

// Starts the game's own IOP modules and proves the link with a 128-byte echo, drawing the
// loading screen while it waits; v0 = 0 when the answer equals the probe, 1 after the failure
// message.
void F_00101020(lifted::Context& c) {
  Frame frame(c, 368);
  const u32 sp = frame.Sp();
  const u32 probe = sp + 16, answer = sp + 144;
  bool ok = false;
  {
    CallSites s(game::kEcho + 8);
    Call(c, s.Next(), game::kStartModules);
    Args(c, 2, 36, 60, 0);
    Set(c, kT0, 1);
    CallFrom(c, s.Next(), game::kStateBlock);
    Call(c, s.Next(), game::kHoldOn);
    Call(c, s.Next(), game::kMessageReset);
  }
  [&] {
    // Wait 1: the modules report ready.
    for (i32 counter = 1200;; --counter) {
      lifted::LoopHead(c, 0x00101124);
      CallSites s(0x00101124);
      Call(c, s.Next(), game::kWaitModulesReady, 0);
      const i32 r = SLo(c, kV0);
      if (r == 1) break;
      Call(c, s.Next(), game::kSwap);
      if (r < 0 || counter <= 0) return;
      Call(c, s.Next(), game::kPreset);
      WaitPaths(c, s.Next());
      PixelTest(c, s.Next(), sp, 1);
      PixelTest(c, s.Next(), sp, 2);
      WaitPaths(c, s.Next());
      BlackFill(c, s.Next());
      WaitPaths(c, s.Next());
      LoadingScreen(c, s.Next());
      WaitPaths(c, s.Next());
    }
    {
      CallSites s(0x00101200);
      CopyBytewise(probe, 0x4331f0, 17);
      Call(c, s.Next(), game::kFill, probe + 17, 0, 111);
      CopyBytewise(answer, 0x433208, 19);
      Call(c, s.Next(), game::kFill, answer + 19, 0, 109);
      BlackFill(c, s.Next());
    }
    // Wait 2: the module update reports state 3.
    for (i32 counter = 1200;; --counter) {
      lifted::LoopHead(c, 0x00101268);
      CallSites s(0x00101268);
      Call(c, s.Next(), game::kSwap);
      Call(c, s.Next(), game::kModuleUpdate);
      const i32 state = SLo(c, kV0);
      if (state == 3) break;
      if (state < 0 || counter <= 0) return;
      Call(c, s.Next(), game::kPreset);
      WaitPaths(c, s.Next());
      BlackFill(c, s.Next());
      WaitPaths(c, s.Next());
      LoadingScreen(c, s.Next());
      WaitPaths(c, s.Next());
    }
    {
      CallSites s(0x00101300);
      Call(c, s.Next(), game::kLinkQueue, probe, 128);
      BlackFill(c, s.Next());
    }
    // Wait 3: all 128 answer bytes are in and nothing is left to send.
    for (i32 counter = 1200;; --counter) {
      lifted::LoopHead(c, 0x00101320);
      CallSites s(0x00101320);
      Call(c, s.Next(), game::kSwap);
      Call(c, s.Next(), game::kModuleUpdate);
      if (SLo(c, kV0) < 0) return;
      Call(c, s.Next(), game::kLinkCount);
      const u32 fill_site = s.Next();
      if (SLo(c, kV0) >= 128) {
        Call(c, fill_site, game::kLinkFill);
        if (SLo(c, kV0) <= 0) break;
      }
      if (counter <= 0) return;
      BlackFill(c, s.Next());
      WaitPaths(c, s.Next());
      Call(c, s.Next(), game::kPreset);
      WaitPaths(c, s.Next());
      LoadingScreen(c, s.Next());
      WaitPaths(c, s.Next());
    }
    CallSites s(0x001013E0);
    Call(c, s.Next(), game::kIncomingTake, answer, 128);
    Call(c, s.Next(), game::kStrcmp, probe, answer);
    ok = Lo(c, kV0) == 0;
  }();
  if (ok) {
    Call(c, 0x00101400, game::kBlank);
    Set(c, kV0, 0);
    return;
  }
  {
    CallSites s(0x00101410);
    Call(c, s.Next(), game::kMusicStep);
    Call(c, s.Next(), game::kHoldOff);
    Call(c, s.Next(), game::kShutDown);
    Call(c, s.Next(), game::kMessageOpen, 2);
  }
  for (u32 frame_count = 0; frame_count <= 250; ++frame_count) {
    lifted::LoopHead(c, 0x00101450);
    CallSites s(0x00101450);
    Call(c, s.Next(), game::kSwap);
    Call(c, s.Next(), game::kPreset);
    WaitPaths(c, s.Next());
    PixelTest(c, s.Next(), sp, 1);
    PixelTest(c, s.Next(), sp, 2);
    WaitPaths(c, s.Next());
    BlackFill(c, s.Next());
    WaitPaths(c, s.Next());
    Call(c, s.Next(), game::kMessageDraw);
    WaitPaths(c, s.Next());
  }
  Call(c, 0x00101520, game::kBlank);
  Set(c, kV0, 1);
}

// ============================================================================================
// Display buffers and view matrices
// ============================================================================================

namespace {

constexpr u64 kClearRgbaq = 0x100000000ull;

// One GsDoubleBuffer set up at 640 by 224, PSMCT32, depth test greater on PSMZ24, clear on.
void SetUpDoubleBuffer(Context& c, u32 site, u32 set) {
  Args(c, set, 0, 640, 224);
  Set(c, kT0, 3);
  Set(c, kT1, 0x31);
  Set(c, kT2, 1);
  CallFrom(c, site, game::kDoubleBufferSetUp);
}

// The view-to-screen matrix at a0 with vertical scale bits scale; far is the float at 0x43d480.
void ViewScreen(Context& c, u32 site, u32 matrix, u32 scale, u32 far, u32 sp) {
  Set(c, kA0, matrix);
  c.fpr[12] = 0x44200000;  // 640.0
  c.fpr[13] = 0x3f800000;  // 1.0
  c.fpr[14] = scale;
  c.fpr[15] = 0x45000000;  // 2048.0
  c.fpr[16] = 0x45000000;  // 2048.0
  c.fpr[17] = 0;           // 0.0
  c.fpr[18] = far;
  c.fpr[19] = 0x3f800000;  // 1.0
  W32(sp, 0x47800000);     // 65536.0
  CallFrom(c, site, game::kViewScreenMatrix);
}

}  // namespace

// Both DoubleBufferSet sets at 640 by 224 (set 2 moved to GS context 2), the two view-to-screen
// and the two view matrices, and the VU1 microcode and start-up data.
void F_00101538(lifted::Context& c) {
  Frame frame(c, 96);
  u32 kept[6];
  for (unsigned i = 0; i < 6; ++i) kept[i] = c.fpr[20 + i];
  SetUpDoubleBuffer(c, game::kDisplaySetup + 8, game::kDoubleBufferSet1);
  const u32 far = R32(0x43d480);
  ViewScreen(c, game::kDisplaySetup + 16, 0x2b5880, 0x3f000000, far, frame.Sp());   // 0.5
  ViewScreen(c, game::kDisplaySetup + 24, 0x2b5900, 0xbf800000, far, frame.Sp());   // -1.0
  Call(c, game::kDisplaySetup + 32, game::kMatrixCopy, 0x2b5a00, 0x2ac180);
  Call(c, game::kDisplaySetup + 40, game::kMatrixCopy, 0x2b5a80, 0x2ac180);
  W32(game::kDoubleBufferIndex1, 0);
  W32(game::kBufferIndex, 0);
  Call(c, game::kDisplaySetup + 48, game::kSendVu1Microcode);
  W64(0x2b9090, kClearRgbaq);
  W64(0x2b9180, kClearRgbaq);
  SetUpDoubleBuffer(c, game::kDisplaySetup + 56, game::kDoubleBufferSet2);
  W32(0x2b92b0, R32(0x2b92b0) | 0x200);
  W32(0x2b93a0, R32(0x2b93a0) | 0x200);
  W64(0x2b93b0, kClearRgbaq);
  W64(0x2b92c0, kClearRgbaq);
  W64(0x2b9318, 0x4d);
  W64(0x2b9328, 0x4f);
  W64(0x2b9338, 0x19);
  W64(0x2b9348, 0x41);
  W64(0x2b93e8, 0x48);
  W64(0x2b9228, 0x4d);
  W64(0x2b9238, 0x4f);
  W64(0x2b9248, 0x19);
  W64(0x2b9258, 0x41);
  W64(0x2b9298, 0x48);
  W64(0x2b92a8, 0x48);
  W64(0x2b92f8, 0x48);
  W64(0x2b9388, 0x48);
  W64(0x2b9398, 0x48);
  W32(game::kDoubleBufferIndex2, 0);
  for (unsigned i = 0; i < 6; ++i) c.fpr[20 + i] = kept[i];
}

// ============================================================================================
// Game-module start-up, table pack and work-area reset
// ============================================================================================

// The start-up clears and layout, the table pack at 0x1b41880, and the effect, sound, message and
// memory-card modules; v0 = 2.
void F_00102128(lifted::Context& c) {
  constexpr u32 kEntry = 0x00102128;
  Frame frame(c, 16);
  Call(c, kEntry + 8, game::kStartupClears);
  Call(c, kEntry + 16, 0x0019F5E0);
  W32(0x4406bc, game::kPackB41880);
  Call(c, kEntry + 24, game::kLoadPack, game::kPackB41880);
  Call(c, kEntry + 32, game::kEffectStartUp, R32(kEffectData));
  W32(kStartupBuffersEnd, Lo(c, kV0));
  Call(c, kEntry + 40, 0x00196E70);
  Call(c, kEntry + 48, game::kLoadLoadingData);
  Call(c, kEntry + 56, game::kLoadMessageData);
  Call(c, kEntry + 64, 0x00197530);
  Call(c, kEntry + 72, game::kCardLayerStart);
  W8(0x2b68eb, 2);
  W8(0x2b68e8, 0);
  W8(0x2b68e9, 0);
  W8(0x2b68ea, 0);
  Set(c, kV0, 2);
}

// Loads the table pack (archive file 10) at a0 and publishes the data addresses of its entries
// 0-9; entry 4 goes to its own set-up, entry 5's images are uploaded.
void F_001021B0(lifted::Context& c) {
  Frame frame(c, 160);
  const u32 table = frame.Sp();
  const u32 pack = Lo(c, kA0);
  Call(c, game::kLoadPack + 8, game::kReadFile, 10, pack, 0, 1);
  // The local table holds 32 entry addresses; a damaged pack's larger count stops there instead
  // of writing over the frame's saved registers and the caller's frame.
  const i32 count = RS32(pack + 4);
  for (i32 j = 0; j < count && j < 32; ++j) W32(table + 4 * static_cast<u32>(j), pack + 16 + 16 * static_cast<u32>(j));
  auto data = [&](u32 i) { return pack + R32(R32(table + 4 * i) + 4); };
  W32(0x440758, data(0));
  W32(game::kDescriptorTable, data(1));
  W32(game::kPartDataWord, data(2));
  W32(game::kDescriptorWord, data(3));
  Call(c, game::kLoadPack + 16, game::kRegisterTableBlock, data(4));
  W32(0x440708, data(5));
  W32(game::kImageArchive, data(6));
  W32(0x440710, data(7));
  W32(0x440688, data(8));
  W32(0x44068c, data(9));
  Call(c, game::kLoadPack + 24, game::kFlushCache, 0);
  Call(c, game::kLoadPack + 32, 0x00112C18, 0, R32(0x440708));
  Call(c, game::kLoadPack + 40, game::kSync, 0);
}

// Zeroes the game's nine fixed work areas; the last clear is a jump.
void F_001022D8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001022D8;
  {
    Frame frame(c, 16);
    Call(c, kEntry + 8, game::kZeroWords, 0x2b6080, 64);
    Call(c, kEntry + 16, game::kZeroWords, 0x2b67d0, 128);
    Call(c, kEntry + 24, game::kZeroWords, 0x2b69d0, 1600);
    Call(c, kEntry + 32, game::kZeroWords, 0x2b82d0, 800);
    Call(c, kEntry + 40, game::kZeroWords, 0x2d4d00, 0x8000);
    Call(c, kEntry + 48, game::kZeroWords, 0x324d00, 8);
    Call(c, kEntry + 56, game::kZeroWords, 0x324d20, 8);
    Call(c, kEntry + 64, game::kZeroWords, 0x324d80, 0x3000);
  }
  Args(c, 0x333580, 0x8000);
  lifted::TailCall(c, game::kZeroWords);
}

// ============================================================================================
// Pad start-up and pad edge update
// ============================================================================================

namespace {

constexpr u32 kPadStatus = 0x2b6478;
constexpr u32 kPadStarted = 0x440648;

}  // namespace

// Starts the pad layer, opens port 0 and port 1 (slot 0), clears GamePadState's two copies and
// the frame loops' button words.
void F_00101EA0(lifted::Context& c) {
  Frame frame(c, 16);
  Call(c, game::kPadStartup + 8, 0x00277380, 0);
  Call(c, game::kPadStartup + 16, 0x002773E8, 0, 0);
  Call(c, game::kPadStartup + 24, 0x002773E8, 1, 0);
  W32(kPadStarted, 1);
  // game::kPadPort0: GamePadState, player 1's slot
  Call(c, game::kPadStartup + 32, game::kZeroWords, game::kPadPort0, 9);
  // game::kPadState2: player 2's slot
  Call(c, game::kPadStartup + 40, game::kZeroWords, game::kPadState2, 9);
  W32(game::kFrameLoopButtons, 0);
  W32(game::kNotHeld0, 0);
  W32(game::kPadDown, 0);
  W32(game::kPadPrevious, 0);
}

// The per-frame pad edge update: port 0's button block into player 1's slot (cleared while the
// pad has not settled), and port 1's into player 2's in two-player mode.
void F_00101F10(lifted::Context& c) {
  Frame frame(c, 64);
  Call(c, game::kPadEdge + 8, game::kPadStatus, 0, 0);
  W32(kPadStatus, Lo(c, kV0));
  if (Lo(c, kV0) == 0) Call(c, game::kPadEdge + 16, 0x00277DA0, 0, 0, 3);
  Call(c, game::kPadEdge + 24, game::kPadBlock, 0, 0);
  Call(c, game::kPadEdge + 32, game::kWordCopy, game::kPadPort0, Lo(c, kV0), 9);
  if (R32(kPadStatus) == 255) Call(c, game::kPadEdge + 40, game::kZeroWords, game::kPadPort0, 9);
  W8(0x2b67db, R8(0x2b67d9));
  if (static_cast<i8>(R8(game::kGameMode)) != 3) return;
  Call(c, game::kPadEdge + 48, game::kPadStatus, 1, 0);
  W32(kPadStatus, Lo(c, kV0));
  if (Lo(c, kV0) == 0) Call(c, game::kPadEdge + 56, 0x00277DA0, 1, 0, 3);
  if (R32(kPadStatus) == 255) Call(c, game::kPadEdge + 64, game::kZeroWords, game::kPadState2, 9);
  Call(c, game::kPadEdge + 72, game::kPadBlock, 1, 0);
  const u32 p = Lo(c, kV0);
  for (u32 k = 0; k < 32; k += 8) W64(game::kPadState2 + k, R64(p + k));
  W32(game::kPadState2 + 32, R32(p + 32));
}

// Clears the pad start-up flag.
void F_00102060(lifted::Context&) { W32(kPadStarted, 0); }

// ============================================================================================
// Progress tables and save-data image
// ============================================================================================

namespace {

constexpr u32 kRecordSize = 656;           // PlayerProgressRecord
constexpr u32 kMenuTablesSize = 42112;
constexpr u32 kSettings = 512;             // the record's settings block, +512 .. +641

u32 Record(u32 p) { return game::kProgress + kRecordSize * p; }
// game::kMenuDataBlock0: PlayerMenuTables of player 0
u32 MenuTables(u32 p) { return game::kMenuDataBlock0 + kMenuTablesSize * p; }
u32 PlayerTable(u32 p) { return p == 0 ? 0x2b69d0 : 0x1c61880; }
// The game-state word whose low halfword record p keeps at +10.
u32 StateWord(u32 p) { return 0x441300 + 4 * p; }

void CopyBytes(Context& c, u32 site, u32 to, u32 from, u32 count) { Call(c, site, 0x00101960, to, from, count); }

// The list loader's counters of the first record cleared, and the starting balance.
void ClearListCounters(u32 record) {
  W32(record + 24, 0);
  for (u32 off = 46;; off -= 2) {
    W16(record + off, 0);
    if (off == 32) break;
  }
  W32(record + 0, 5000);
}

}  // namespace

// New-game set-up of both progress records: cleared, default controls and sound levels, the
// list file's fields, the starting balance; ends with the full-level sound command.
void F_00102378(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 first = Record(0), second = Record(1);
  Call(c, game::kNewGame + 8, game::kZeroWords, first, 656);
  Call(c, game::kNewGame + 16, game::kDefaultMap, first + kSettings);
  Call(c, game::kNewGame + 24, game::kDefaultMap, second + kSettings);
  Call(c, game::kNewGame + 32, game::kRanking, 1);
  W8(first + 512, 127);
  W8(first + 513, 80);
  W8(first + 515, 1);
  W8(first + 514, 1);
  W8(first + 516, 0);
  ClearListCounters(first);
  W8(second + 512, 127);
  W8(second + 513, 80);
  W8(second + 515, 1);
  W8(second + 516, 0);
  W8(second + 514, 1);
  W8(game::kSkipByte, 0);
  Call(c, game::kNewGame + 40, game::kSoundCommand, 1, 0x30, 0x3fff, 1);
}

// The restart: both records cleared, the first record's settings block, +6 (one more) and +96
// kept, the list file's fields read again.
void F_00102450(lifted::Context& c) {
  Frame frame(c, 176);
  const u32 kept = frame.Sp() + 16;
  const u32 first = Record(0);
  CopyBytes(c, game::kNewGameProgress + 8, kept, first + kSettings, 130);
  const u32 restarts = static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(first + 6))));
  const u32 byte96 = R8(first + 96);
  Call(c, game::kNewGameProgress + 16, game::kZeroWords, first, 328);
  CopyBytes(c, game::kNewGameProgress + 24, first + kSettings, kept, 130);
  W16(first + 8, 1);
  Call(c, game::kNewGameProgress + 32, game::kRanking, 1);
  ClearListCounters(first);
  W8(first + 96, byte96);
  W16(first + 6, restarts + 1);
}

// Packs player a1's tables into the 29744-byte save-data image at a0.
void F_00102598(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 image = Lo(c, kA0);
  const u32 p = Lo(c, kA1);
  const u32 record = Record(p), tables = MenuTables(p);
  CallSites s(game::kSaveImage + 8);
  Call(c, s.At(0), game::kZeroWords, image, 7436);
  Call(c, s.At(1), game::kFlushCache, 0);
  W16(record + 10, R16(p == 0 ? game::kSelection1 : StateWord(p)));
  CopyBytes(c, s.At(2), image, record, kRecordSize);
  for (u32 i = 0; i < 3; ++i) {
    CopyBytes(c, s.At(3), image + 656 + 384 * i, tables + 32768 + 60 * i, 60);
    CopyBytes(c, s.At(4), image + 736 + 384 * i, tables + 41898 + 48 * i, 48);
    CopyBytes(c, s.At(5), image + 784 + 384 * i, tables + 36320 + 768 * i, 256);
    W16(image + 4882 + 2 * i, R16(tables + 41844 + 2 * i));
  }
  for (u32 k = 0; k < 3; ++k) CopyBytes(c, s.At(6), image + 1808 + 1024 * k, tables + 38624 + 1024 * k, 1024);
  CopyBytes(c, s.At(7), image + 5130, PlayerTable(p), 6400);
  W8(image + 4880, R8(tables + 42042));
  CopyBytes(c, s.At(8), image + 12298, tables, 17440);
  Call(c, s.At(9), game::kFlushCache, 0);
}

// Unpacks the save-data image at a0 into player a1's tables, refreshes the game-state words
// from the record's +10 and sends the restored sound levels; v0 = 656 without a sound state
// record.
void F_001027F8(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 image = Lo(c, kA0);
  const u32 p = Lo(c, kA1);
  const u64 entry_a3 = c.gpr[kA3];
  const u32 record = Record(p), tables = MenuTables(p);
  CallSites s(game::kApplyImage + 8);
  Call(c, s.At(0), game::kFlushCache, 0);
  CopyBytes(c, s.At(1), record, image, kRecordSize);
  const u32 state = static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(record + 10))));
  W32(StateWord(p), state);
  if (p == 0) W32(game::kSelection1, state);
  for (u32 i = 0; i < 3; ++i) {
    CopyBytes(c, s.At(2), tables + 32768 + 60 * i, image + 656 + 384 * i, 60);
    CopyBytes(c, s.At(3), tables + 41898 + 48 * i, image + 736 + 384 * i, 48);
    CopyBytes(c, s.At(4), tables + 36320 + 768 * i, image + 784 + 384 * i, 256);
    W16(tables + 41844 + 2 * i, R16(image + 4882 + 2 * i));
  }
  for (u32 k = 0; k < 3; ++k) CopyBytes(c, s.At(5), tables + 38624 + 1024 * k, image + 1808 + 1024 * k, 1024);
  CopyBytes(c, s.At(6), PlayerTable(p), image + 5130, 6400);
  W8(tables + 42042, R8(image + 4880));
  CopyBytes(c, s.At(7), tables, image + 12298, 17440);
  Call(c, s.At(8), game::kFlushCache, 0);
  Call(c, s.At(9), 0x001979B0);
  const u32 sound = Lo(c, kV0);
  if (sound == 0) {
    Set(c, kV0, kRecordSize);
    return;
  }
  Args(c, 1, 0x30, R8(record + 512) * 129);
  c.gpr[kA3] = entry_a3;
  CallFrom(c, s.At(10), game::kSoundCommand);
  const i32 w = RS32(sound + 96);
  if (w == -1) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Call(c, s.At(11), game::kSequenceVolume, R32(sound + 32 + 4 * static_cast<u32>(w)), R8(Record(0) + 513));
}

// An empty routine.
void F_00102AC0(lifted::Context&) {}

// ============================================================================================
// Pause menu drawing
// ============================================================================================

namespace {

// ALPHA_1 from A, B, C, D and FIX.
void SetAlpha(Context& c, u32 site, u32 a, u32 b, u32 cc, u32 d) {
  Args(c, a, b, cc, d);
  Set(c, kT0, 0);
  Set(c, kT1, 1);
  CallFrom(c, site, game::kAlphaPreset);
}

// One sheet sprite of the pause box at (x, y), size w by h, from texel (u, v): u and v as the
// bit patterns of their floats.
void SheetSprite(Context& c, u32 site, u32 x, u32 y, u32 w, u32 h, u32 u, u32 v, u64 tex0, u32 colour) {
  Args(c, x, y, w, h);
  c.fpr[12] = u;
  c.fpr[13] = v;
  c.gpr[kT0] = tex0;
  Set(c, kT1, colour);
  CallFrom(c, site, game::kSpriteBlit);
}

}  // namespace

// The pause box: the darkened box area, then nine pieces of the HUD sheet; the label row depends
// on the mode byte 0x2b6902.
void F_00102D88(lifted::Context& c) {
  Frame frame(c, 0xa0);
  const u32 sp = frame.Sp();
  for (u32 k = 0; k < 5; ++k) W32(sp + 0x70 + 8 * k, c.fpr[20 + k]);
  CallSites s(game::kPauseBox + 8);
  SetAlpha(c, s.At(0), 2, 0, 0, 1);
  const u32 flat = sp, corners = sp + 0x30, colour = sp + 0x20;
  StoreFourWords(flat, 64, 64, 64, 32);
  StoreFourWords(corners, 0x78c0, 0x7ea0, 0xffff28, 16);
  StoreFourWords(corners + 16, 0x8740, 0x80c0, 0xffff28, 16);
  Call(c, s.At(1), game::kFlat, flat, corners, 0x20234000);
  SetAlpha(c, s.At(2), 0, 2, 0, 1);
  const u64 tex0 = R64(game::kHudSheet3);
  StoreFourWords(colour, 208, 143, 24, 128);
  // Float bit patterns of the texel positions.
  constexpr u32 k0 = 0, k12 = 0x41400000, k28 = 0x41e00000, k36 = 0x42100000, k52 = 0x42500000,
                k104 = 0x42d00000, k120 = 0x42f00000, k144 = 0x43100000;
  SheetSprite(c, s.At(3), 226, 184, 188, 28, k0, k0, tex0, colour);
  SheetSprite(c, s.At(4), 248, 224, 140, 8, k0, k28, tex0, colour);
  SheetSprite(c, s.At(5), 208, 192, 12, 36, k0, k52, tex0, colour);
  SheetSprite(c, s.At(6), 208, 228, 12, 16, k0, k104, tex0, colour);
  SheetSprite(c, s.At(7), 420, 192, 12, 36, k12, k52, tex0, colour);
  SheetSprite(c, s.At(8), 420, 228, 12, 16, k12, k104, tex0, colour);
  if (static_cast<i8>(R8(game::kGameMode)) != 0) {
    SheetSprite(c, s.At(9), 260, 236, 116, 8, k0, k36, tex0, colour);
    SheetSprite(c, s.At(10), 220, 236, 36, 8, k0, k120, tex0, colour);
    SheetSprite(c, s.At(11), 380, 236, 40, 8, k0, k120, tex0, colour);
  } else {
    SheetSprite(c, s.At(12), 262, 236, 112, 8, k144, k28, tex0, colour);
    SheetSprite(c, s.At(13), 220, 236, 38, 8, k0, k120, tex0, colour);
    SheetSprite(c, s.At(14), 378, 236, 42, 8, k0, k120, tex0, colour);
  }
  for (u32 k = 0; k < 5; ++k) c.fpr[20 + k] = R32(sp + 0x70 + 8 * k);
}

// The dimmed backdrop: the picture kept at block 0x1180 as one textured sprite over the field.
void F_001036E0(lifted::Context& c) {
  Frame frame(c, 0x50);
  const u32 sp = frame.Sp();
  Call(c, game::kBackdrop + 8, game::kSync, 0);
  StoreFourWords(sp + 0x00, 0x20, 0x20, 0x20, 0x80);
  StoreFourWords(sp + 0x10, 0x6c00, 0x7900, 0x10, 0);
  StoreFourWords(sp + 0x20, 0x9400, 0x8700, 0xffffff, 0);
  const u32 a = R32(0x43d484);
  StoreFourWords(sp + 0x30, a, a, R32(0x43d488), R32(0x43d48c));
  Set(c, kA0, sp);
  Set(c, kA1, sp + 0x10);
  c.gpr[kA2] = 0x8007f40628129180ull;
  Set(c, kA3, sp + 0x30);
  Set(c, kT0, 0x304b4000);
  CallFrom(c, game::kBackdrop + 16, game::kSprite10C950);
}

// ============================================================================================
// Pause menu and map overlay
// ============================================================================================

namespace {

bool VoiceLive(u32 slot) { return R8(slot) != 0 && R8(slot + 0x44) == 0; }
u32 VoiceNumber(u32 slot) { return static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(slot + 0x36)))); }

// Silences every active, not exempt voice, keeping its level in word i of the array.
void SilenceVoices(Context& c, u32 site, u32 levels, u32 head) {
  for (u32 i = 0; i < 63; ++i) {
    lifted::LoopHead(c, head);
    // game::kSoundVoiceSlots: 63 SoundVoiceSlot records of 128 bytes
    const u32 slot = game::kSoundVoiceSlots + 128 * i;
    if (!VoiceLive(slot)) continue;
    W32(levels + 4 * i, static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(slot + 0x0e)))));
    Call(c, site, game::kVoiceCommand, 0, VoiceNumber(slot), 0);
  }
  Call(c, site + 8, game::kSendQueue);
}

// Gives every voice that is active and not exempt now the level of word i of the array.
void RestoreVoices(Context& c, u32 site, u32 levels, u32 head) {
  for (u32 i = 0; i < 63; ++i) {
    lifted::LoopHead(c, head);
    const u32 slot = game::kSoundVoiceSlots + 128 * i;
    if (!VoiceLive(slot)) continue;
    Call(c, site, game::kVoiceCommand, 0, VoiceNumber(slot), R32(levels + 4 * i));
  }
  Call(c, site + 8, game::kSendQueue);
}

void SetFbp(u32 dispfb, u32 fbp) { W64(dispfb, (R64(dispfb) & ~u64{0x1ff}) | fbp); }
// The FBP fields of all four display records: display record 1's first, then display record 0's.
void RestoreDisplays(u32 fbp0, u32 fbp1) {
  SetFbp(game::kDispFbB1, fbp1);
  SetFbp(game::kDispfb1, fbp1);
  SetFbp(game::kDispfb0, fbp0);
  SetFbp(game::kDispFbB0, fbp0);
}

void ZBuffer(Context& c, u32 site, u32 masked) { Call(c, site, 0x00110610, 0x1180, 0x31, masked, 1); }

}  // namespace

// The map overlay: a frame loop of its own over the area-map routines, closing when the per-frame
// routine answers -1 or -2; v0 = that answer.
void F_00102AC8(lifted::Context& c) {
  Frame frame(c, 0x220);
  const u32 levels = frame.Sp() + 0x80;
  const u32 fbp1 = R32(game::kDispfb1) & 0x1ff;
  const u32 fbp0 = R32(game::kDispfb0) & 0x1ff;
  Call(c, game::kMap + 8, 0x0019BBE0, 0x398580);
  Call(c, game::kMap + 16, game::kSoundCommand, 1, 0x81020, 0x42f780);
  SilenceVoices(c, 0x00102B50, levels, 0x00102B50);
  Call(c, 0x00102BA0, game::kActuator, 0, 0, 0);
  Call(c, 0x00102BA8, game::kActuator, 1, 0, 0);
  Call(c, 0x00102BB0, game::kSound, 40, 0x7f);
  Call(c, 0x00102BB8, 0x0019BB10, 0);
  ZBuffer(c, 0x00102BC0, 1);
  u32 previous = 0xFFFFFFFF;  // no button counts as new in the first frame
  u32 completed = 0;
  u64 r = 0;
  for (;;) {
    lifted::LoopHead(c, 0x00102BF8);
    CallSites s(0x00102BF8);
    Call(c, s.Next(), game::kSwapA);
    Call(c, s.Next(), game::kPadPoll);
    Call(c, s.Next(), game::kPadEdge);
    const u32 now = R16(game::kPadHeld);
    Call(c, s.Next(), game::kSync, 0);
    Call(c, s.Next(), game::kPoll);
    Call(c, s.Next(), 0x0019BD58, now, ~previous);
    previous = now;
    r = c.gpr[kV0];
    if (r >= 0xfffffffffffffffeull) break;
    Call(c, s.Next(), game::kDebugDraw);
    ++completed;
  }
  CallSites s(0x00102C70);
  const u32 swap_site = s.Next();
  if (completed % 2 == 0) Call(c, swap_site, game::kSwapA);
  Call(c, s.Next(), 0x00196FE0);
  W32(game::kNotHeld0, 0);
  W32(game::kFrameLoopButtons, 0);
  Call(c, s.Next(), 0x0019BB10, 1);
  ZBuffer(c, s.Next(), 0);
  RestoreVoices(c, 0x00102CA8, levels, 0x00102CA8);
  RestoreDisplays(fbp0, fbp1);
  Call(c, 0x00102D70, game::kSync, 0);
  c.gpr[kV0] = r;
}

// The pause menu: a frame loop of its own over the dimmed picture and the pause box (or the
// confirmation prompt), resuming on Start or Circle and quitting on Select or Cross; v0 = -1
// (resume) or -2 (quit), v1 = 3 in mode 1, else 1; a quit sets the flags that end the sortie.
void F_001030A0(lifted::Context& c) {
  Frame frame(c, 0x220);
  const u32 sp = frame.Sp();
  const u32 levels = sp + 0x60, open = sp + 0x160, closing = sp + 0x164;
  const u32 fbp0 = R32(game::kDispfb0) & 0x1ff;
  const u32 fbp1 = R32(game::kDispfb1) & 0x1ff;
  Call(c, game::kPauseMenu + 8, game::kSoundCommand, 1, 0x81020, 0x42f780);
  W32(open, 0);
  SilenceVoices(c, 0x00103118, levels, 0x00103118);
  Call(c, 0x00103170, game::kActuator, 0, 0, 0);
  W64(sp + 0x168, u64{fbp0} << 32);
  W64(sp + 0x170, u64{fbp1} << 32);
  Call(c, 0x00103178, game::kActuator, 1, 0, 0);
  Args(c, game::kDoubleBufferSet1, 0, 640, 224);
  Set(c, kT0, 0);
  Set(c, kT1, 0);
  Set(c, kT2, 1);
  CallFrom(c, 0x00103180, game::kDoubleBufferSetUp);
  Call(c, 0x00103188, 0x001129A8);
  W32(closing, 0);
  Call(c, 0x00103190, game::kSync, 0);
  ZBuffer(c, 0x00103198, 1);
  Call(c, 0x001031A0, game::kMessageReset);
  i32 pending = 0;
  bool prompt = false;
  u32 completed = 0;
  for (;;) {
    lifted::LoopHead(c, 0x001031F0);
    CallSites s(0x001031F0);
    Call(c, s.At(0), game::kSwapA);
    Call(c, s.At(1), game::kPadPoll);
    Call(c, s.At(2), game::kPadEdge);
    const u32 p0 = R16(game::kPadHeld), p1 = R16(0x2ad132);
    const i32 mode = static_cast<i8>(R8(game::kGameMode));
    bool leave = false;
    if (mode == 1) {
      if (R8(game::kLeaveFlag) != 0) {
        WaitChannelIdle(c, 0x10009000, 0x00103258);
        WaitChannelIdle(c, kD2Chcr, 0x00103280);
        Call(c, 0x00103288, game::kSync, 0);
        break;
      }
      Call(c, s.At(3), game::kModuleUpdate);
      const i32 r = SLo(c, kV0);
      if (r < 0) {
        W8(0x2b690b, 1);
        pending = -2;
        break;
      }
      if (r == 3) {
        Call(c, s.At(4), game::kLinkExchangeStep, 0);
        const u32 status = Lo(c, kV0);
        if ((status & 4) != 0) {
          W16(game::kOutgoing, p0);
          Call(c, s.At(5), game::kPush280510, 0x42b120);
        }
        if ((status & 8) != 0) Call(c, s.At(6), game::kPull, 0x42b148);
        if ((status & 0x10) != 0) {
          W8(0x2b690b, 1);
          pending = -2;
          break;
        }
        W32(sp + 0x40, R16(game::kPairRecords));
        W32(game::kPrevCombinedNot, ~R32(game::kCombined));
        W32(game::kCombined, R16(0x42b16c) | R16(game::kPairRecords));
        W32(sp + 0x44, R16(0x42b16c));
      }
    } else {
      W32(game::kPrevCombinedNot, ~R32(game::kCombined));
      W32(game::kCombined, mode == 3 ? (p1 | p0) : p0);
    }
    lifted::LoopHead(c, 0x00103364);
    CallSites d(0x00103364);
    SetAlpha(c, d.At(0), 0, 2, 0, 1);
    Call(c, d.At(1), game::kBackdrop);
    if (!prompt) Call(c, d.At(2), game::kPauseBox);
    Call(c, d.At(3), game::kMessageDraw);
    Call(c, d.At(4), game::kSync, 0);
    Call(c, d.At(5), game::kPoll);
    const u32 fresh = R32(game::kCombined) & R32(game::kPrevCombinedNot);
    if (pending != 0) {
      W32(closing, R32(closing) + 1);
      if (RS32(closing) == 4) leave = true;
    } else if (RS32(open) >= 10 && prompt) {
      // The confirmation prompt reads input from its 144th frame on; Cross wins over Circle.
      if (RS32(open) >= 144) {
        if ((fresh & 0x4000) != 0) pending = -2;
        else if ((fresh & 0x2000) != 0) pending = -1;
      }
    } else if (RS32(open) >= 10) {
      if ((fresh & 0x0008) != 0) pending = -1;
      if ((fresh & 0x0001) != 0) {
        if (mode != 0) {
          pending = -2;
        } else {
          Call(c, d.At(6), game::kMessageOpen, R8(game::kModeByte09) != 0 ? 1 : 0);
          W32(open, 0);
          prompt = true;
        }
      }
    }
    if (leave) break;
    W32(open, R32(open) + 1);
    Call(c, d.At(7), game::kDebugDraw);
    ++completed;
  }
  CallSites s(0x001034D0);
  const u32 swap_site = s.Next();
  if (completed % 2 == 0) Call(c, swap_site, game::kSwapA);
  Args(c, game::kDoubleBufferSet1, 0, 640, 224);
  Set(c, kT0, 3);
  Set(c, kT1, 0x31);
  Set(c, kT2, 1);
  CallFrom(c, s.Next(), game::kDoubleBufferSetUp);
  Call(c, s.Next(), 0x00112AE0);
  Call(c, s.Next(), game::kSync, 0);
  ZBuffer(c, s.Next(), 0);
  RestoreVoices(c, 0x00103530, levels, 0x00103530);
  RestoreDisplays(static_cast<u32>(R64(sp + 0x168) >> 32), static_cast<u32>(R64(sp + 0x170) >> 32));
  Call(c, 0x00103590, game::kSync, 0);
  const i32 mode = static_cast<i8>(R8(game::kGameMode));
  if (pending == -2) {
    if (mode == 0) {
      W8(game::kOutcome, 1);
      W8(game::kFadeState, 4);
      W16(game::kFadeValue, 0);
      W8(game::kPaused, 1);
    } else if (mode == 1) {
      W8(game::kFadeState, 5);
      W8(game::kResultCode, 3);
      W16(game::kFadeValue, 0);
    } else {
      W16(game::kFadeValue, 0);
      W8(game::kFadeState, 3);
      W8(game::kResultCode, 3);
    }
  }
  Set(c, kV0, static_cast<u32>(pending));
  Set(c, kV1, mode == 1 ? 3 : 1);
}

// ============================================================================================
// Debug print of a vector
// ============================================================================================

// Prints the four floats at a0 as doubles with the format at 0x433598; the print is a jump.
void F_00102068(lifted::Context& c) {
  u64 value[4];
  {
    Frame frame(c, 96);
    const u32 v = Lo(c, kA0);
    for (u32 i = 0; i < 4; ++i) {
      c.fpr[12] = R32(v + 4 * i);
      CallFrom(c, game::kPrintVector + 8 + 8 * i, game::kToDouble);
      value[i] = c.gpr[kV0];
    }
  }
  Set(c, kA0, 0x433598);
  c.gpr[kA1] = value[0];
  c.gpr[kA2] = value[1];
  c.gpr[kA3] = value[2];
  c.gpr[kT0] = value[3];
  lifted::TailCall(c, game::kPrintf);
}

// ============================================================================================
// GS image transfers
// ============================================================================================

namespace {

constexpr u32 kPsmct32 = 0, kPsmt8h = 0x1b;

// One area of GS memory and its main-memory buffer.
struct GsArea {
  u32 base, width, psm, w, h, buffer;
};

// One transfer between GS memory and main memory, its packet built at the bottom of the frame:
// an optional GIF wait, the packet, the cache write-back, the transfer, the GIF wait, and the
// optional wait for every GS path. A store goes GS to host, a load host to GS.
void Transfer(Context& c, u32 site, u32 packet, bool store, const GsArea& area, u32 head_before, u32 head_after,
              bool path_wait) {
  if (head_before != 0) WaitGifIdle(c, head_before);
  Args(c, packet, area.base, area.width, area.psm);
  Set(c, kT0, 0);
  Set(c, kT1, 0);
  Set(c, kT2, area.w);
  Set(c, kT3, area.h);
  CallFrom(c, site, store ? game::kFillStore : game::kFillUpload);
  Call(c, site + 8, game::kFlushCache, 0);
  Call(c, site + 16, store ? game::kDownload : game::kRunLoadImage, packet, area.buffer);
  WaitGifIdle(c, head_after);
  if (path_wait) Call(c, site + 24, game::kSync, 0, 0);
}

constexpr u32 kTransferFrame = 128;

// The two areas of 0x1037a0 / 0x1038a8, without the waits before and the path waits.
void SmallAreas(Context& c, u32 entry, bool store, u32 head1, u32 head2) {
  Frame frame(c, kTransferFrame);
  Transfer(c, entry + 8, frame.Sp(), store, {0x2640, 4, kPsmct32, 256, 128, 0x358580}, 0, head1, false);
  Transfer(c, entry + 40, frame.Sp(), store, {0x3c40, 4, kPsmct32, 256, 64, 0x378580}, 0, head2, false);
}

// The 256 by 256 picture of 0x1039b0 / 0x103a88 in the buffer at a0.
void Picture(Context& c, u32 entry, bool store, u32 head1, u32 head2) {
  Frame frame(c, kTransferFrame);
  const u32 buffer = Lo(c, kA0);
  Transfer(c, entry + 8, frame.Sp(), store, {0x3740, 4, kPsmct32, 256, 256, buffer}, head1, head2, true);
}

// The 128 by 128 PSMT8H sheet corner of 0x103b60 / 0x103c48 in slot a0.
void SheetSlot(Context& c, u32 entry, bool store, u32 head1, u32 head2) {
  Frame frame(c, kTransferFrame);
  const u32 buffer = 0x1c63180 + 0x4000 * Lo(c, kA0);
  Transfer(c, entry + 8, frame.Sp(), store, {0x1580, 4, kPsmt8h, 128, 128, buffer}, head1, head2, true);
}

// The three areas of 0x103d30 / 0x103f88 in the 0xa3000 bytes at a0.
void ScreenAreas(Context& c, u32 entry, bool store, const u32 (&heads)[6]) {
  Frame frame(c, kTransferFrame);
  const u32 buffer = Lo(c, kA0);
  Transfer(c, entry + 8, frame.Sp(), store, {0x1a40, 8, kPsmct32, 512, 128, buffer}, heads[0], heads[1], true);
  Transfer(c, entry + 40, frame.Sp(), store, {0x1e40, 8, kPsmct32, 512, 128, buffer + 0x40000}, heads[2], heads[3],
           true);
  Transfer(c, entry + 72, frame.Sp(), store, {0x1180, 10, kPsmt8h, 640, 224, buffer + 0x80000}, heads[4], heads[5],
           true);
}

}  // namespace

void F_001037A0(lifted::Context& c) { SmallAreas(c, 0x001037A0, true, 0x001037F8, 0x00103870); }
void F_001038A8(lifted::Context& c) { SmallAreas(c, 0x001038A8, false, 0x00103900, 0x00103978); }
void F_001039B0(lifted::Context& c) { Picture(c, 0x001039B0, true, 0x001039D0, 0x00103A40); }
void F_00103A88(lifted::Context& c) { Picture(c, 0x00103A88, false, 0x00103AA8, 0x00103B18); }
void F_00103B60(lifted::Context& c) { SheetSlot(c, game::kSaveHudPage, true, 0x00103B80, 0x00103C00); }
void F_00103C48(lifted::Context& c) { SheetSlot(c, 0x00103C48, false, 0x00103C68, 0x00103CE8); }
void F_00103D30(lifted::Context& c) {
  ScreenAreas(c, 0x00103D30, true, {0x00103D50, 0x00103DC0, 0x00103E08, 0x00103E80, 0x00103EC8, 0x00103F40});
}
void F_00103F88(lifted::Context& c) {
  ScreenAreas(c, 0x00103F88, false, {0x00103FA8, 0x00104018, 0x00104060, 0x001040D8, 0x00104120, 0x00104198});
}

// Reads the boot picture archive (disc file 0) to word 0x4406c0 + 0x100000 without uploading it;
// v0 = the address after its last picture.
void F_001041E0(lifted::Context& c) {
  constexpr u32 kEntry = 0x001041E0;
  Frame frame(c, 16);
  const u32 b = R32(game::kWorkAreaBase);
  W32(0x4406c8, b);
  W32(0x4406cc, b);
  Call(c, kEntry + 8, game::kFileRead, 0, b + 0x100000, 0);
  const u32 end = Lo(c, kV0);
  W32(0x4406c8, end);
  W32(0x4406cc, R32(game::kWorkAreaBase) + 0x100000);
  Set(c, kV0, end);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00100008, F_00100008, nullptr, 168},
    {0x001000B0, F_001000B0, nullptr, 16},
    {0x001000C0, F_001000C0, nullptr, 3736},
    {0x00100F58, F_00100F58, nullptr, 8},
    {0x00100F60, F_00100F60, nullptr, 8},
    {0x00100F68, F_00100F68, nullptr, 8},
    {0x00100F70, F_00100F70, nullptr, 8},
    {0x00100F78, F_00100F78, nullptr, 16},
    {0x00100F88, F_00100F88, nullptr, 16},
    {0x00100F98, F_00100F98, nullptr, 136},
    {0x00101020, F_00101020, nullptr, 1304},
    {0x00101538, F_00101538, nullptr, 496},
    {0x00101728, F_00101728, nullptr, 352},
    {0x00101888, F_00101888, nullptr, 56},
    {0x001018C0, F_001018C0, nullptr, 104},
    {0x00101928, F_00101928, nullptr, 56},
    {0x00101960, F_00101960, nullptr, 56},
    {0x00101998, F_00101998, nullptr, 192},
    {0x00101A58, F_00101A58, nullptr, 96},
    {0x00101AB8, F_00101AB8, nullptr, 192},
    {0x00101B78, F_00101B78, nullptr, 808},
    {0x00101EA0, F_00101EA0, nullptr, 112},
    {0x00101F10, F_00101F10, nullptr, 336},
    {0x00102060, F_00102060, nullptr, 8},
    {0x00102068, F_00102068, nullptr, 136},
    {0x001020F0, F_001020F0, nullptr, 56},
    {0x00102128, F_00102128, nullptr, 136},
    {0x001021B0, F_001021B0, nullptr, 296},
    {0x001022D8, F_001022D8, nullptr, 160},
    {0x00102378, F_00102378, nullptr, 216},
    {0x00102450, F_00102450, nullptr, 328},
    {0x00102598, F_00102598, nullptr, 608},
    {0x001027F8, F_001027F8, nullptr, 712},
    {0x00102AC0, F_00102AC0, nullptr, 8},
    {0x00102AC8, F_00102AC8, nullptr, 704},
    {0x00102D88, F_00102D88, nullptr, 792},
    {0x001030A0, F_001030A0, nullptr, 1600},
    {0x001036E0, F_001036E0, nullptr, 192},
    {0x001037A0, F_001037A0, nullptr, 264},
    {0x001038A8, F_001038A8, nullptr, 264},
    {0x001039B0, F_001039B0, nullptr, 216},
    {0x00103A88, F_00103A88, nullptr, 216},
    {0x00103B60, F_00103B60, nullptr, 232},
    {0x00103C48, F_00103C48, nullptr, 232},
    {0x00103D30, F_00103D30, nullptr, 600},
    {0x00103F88, F_00103F88, nullptr, 600},
    {0x001041E0, F_001041E0, nullptr, 80},
};
// clang-format on
