// The event script interpreter and the routines beside it (guest 0x1a7cc0-0x1aace0), translated:
// the per-frame unit passes of the frame loops, the script reset and start with the statement
// stepper, the thread slot test and the free task block search, the per-frame script runs and
// their task advances, the statement execution loop with its control statements, the object
// operand fetch, the condition and calculation statements, the operand decoder, the variable
// stores and the two result stores, the task start, and the task routines that end at once,
// count down or wait, start and stop scripts, move and turn stage objects, set the scene state
// (event-scene flag, fades, letterbox bands, mission result), queue dialogue lines and messages,
// start music, wait for a button, move a stage point, play, move and stop sounds, keep the two
// scripted sound lists (with their stops and per-tick volume and pan updates), set the mode byte,
// award items, and load and close the text overlay; and the small routines of the area.
//
// How these functions are written:
//  - Frames are opened at the sizes the routines have, with what the routines keep in them (the
//    saved registers of the execute loop and the condition, the records passed by address);
//    routines whose frame size is not recorded and whose callees read no frame open none.
//  - Loops whose head is recorded charge the budget there on every pass of their body; no other
//    loop charges, apart from the per-instruction routines below.
//  - The item award continues through a jump table of the game's data too; its entry, the four
//    targets and the way on after its first call are recorded: it is written in stretches as
//    the decoder is (below). A sound list add past the list's capacity is dropped (the task
//    still ends), so that no write leaves the list.
//  - The statement stepper, the execute loop and the object operand fetch continue through jump
//    tables of the game's data and are written instruction by instruction: every guest
//    instruction of theirs is an entry of its own, charged one unit at its own address (a branch
//    with its delay slot one unit at the branch; a delay slot entered alone one unit at itself),
//    and a jump target that is not one of their instructions continues there as a tail call.
//  - The operand decoder, the four variable stores and the condition statement also continue
//    through tables of the game's data, but only their entries, call returns and table targets
//    are recorded, not every instruction: those addresses cut each routine into stretches, each
//    the step that starts at its address, charged one unit for each of its instructions up to the
//    next recorded address (the last up to the routine's end). Every instruction is a valid
//    target: a target inside a stretch enters it there, charged from that instruction on, and
//    runs its step as from its first; a target outside the routine is a tail call (the
//    condition closes its frame first). In the condition the loop's way back to the next
//    comparison, and on to the combination after the last, is not recorded: each such arrival
//    charges one unit at the routine's entry; the combination and the exit charge nothing more.
//    Its float codes set the condition flag, which the shared tail stores; the not-equal code
//    stores the inverted flag itself, as the integer codes store theirs.
//  - EE single precision only through the float primitives; the turn tasks' step wrap is the
//    slices' ReduceAngle.
#include <initializer_list>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The script system's globals and areas.
constexpr u32 kThreadSize = 2444;
constexpr u32 kLocals = 2316;
constexpr u32 kTaskBlocks = 12;
constexpr u32 kTaskSize = 192;
constexpr u32 kTaskWork = 132;
constexpr u32 kLabelOpcode = 400;
// ScriptErrorFlags bytes.
constexpr u32 kNoBlockFlag = 0x002B67E1;
constexpr u32 kBadKindFlag = 0x002B67E2;
constexpr u32 kBadIntStoreFlag = 0x002B67E3;
constexpr u32 kBadFloatStoreFlag = 0x002B67E4;
constexpr u32 kGlobalRangeFlag = 0x002B67EA;
constexpr u32 kLocalRangeFlag = 0x002B67EB;
// The four StageObject table words and the stage data block word.
constexpr u32 kObjectTable1 = 0x00440734;
constexpr u32 kObjectTable3 = 0x0044073C;
// The unit records and the game mode byte.
constexpr u32 kUnitSize = 384;

u32 Thread(u32 i) { return game::kScriptThreads + kThreadSize * i; }
u32 Block(u32 thread, u32 k) { return thread + 12 + kTaskSize * k; }

// MULT rd, rs, rt: LO and HI of the signed 64-bit product, rd = LO.
void Mult(Context& c, unsigned rd, unsigned rs, unsigned rt) {
  const i64 p = static_cast<i64>(SLo(c, rs)) * static_cast<i64>(SLo(c, rt));
  c.lo = S32(static_cast<u32>(p));
  c.hi = S32(static_cast<u32>(static_cast<u64>(p) >> 32));
  c.gpr[rd] = c.lo;
}

}  // namespace

// ---- the per-frame unit passes ----

// The frame countdown, then every live unit: its body's hidden bit follows the hidden bit of the
// stage object the body names (outside the two-pad mode), a hidden unit's looping voice is
// stopped, and a unit whose switch is on is updated.
void F_001A7CC0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  CallFrom(c, 0x001A7CDC, game::kCountdown);
  const u32 n = R16(R32(game::kStageData) + 4);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x001A7D10);
    const u32 r = game::kUnitRecords + kUnitSize * i;
    if ((R8(r + 90) & 0x80) != 0) continue;
    if (RS8(game::kGameMode) != 3) {
      const u32 b = R32(r + 0);
      const u32 f = R16(b + 2);
      W16(b + 2, f & 0xFFDF);
      const u32 g = R32(game::kObjectTableWord) + 384 * R16(b + 280);
      if ((R16(g + 2) & 0x20) != 0) {
        W16(b + 2, (f & 0xFFDF) | 0x20);
        CallArgs(c, 0x001A7D64, game::kVoiceStop, {R8(r + 121), 0});
        W8(r + 121, 80);
        if ((R16(R32(r + 0) + 2) & 0x200) == 0) continue;
      }
    }
    if (R8(r + 7) != 0) {
      CallArgs(c, 0x001A7D90, game::kUnitUpdate, {r});
      if ((R8(r + 90) & 0x80) != 0) {
        const u32 flags = R32(r + 0) + 2;
        W16(flags, R16(flags) | 4);
      }
    }
  }
  c.gpr[kRa] = ra;
}

// The hidden-bit and voice part of the pass alone.
void F_001A7DE8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 n = R16(R32(game::kStageData) + 4);
  if (n == 0) {
    Set(c, kV0, 0);
    return;
  }
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x001A7E20);
    const u32 r = game::kUnitRecords + kUnitSize * i;
    if ((R8(r + 90) & 0x80) != 0) continue;
    const u32 b = R32(r + 0);
    const u32 f = R16(b + 2);
    const u32 k = R16(b + 280);
    W16(b + 2, f & 0xFFDF);
    if ((R16(R32(game::kObjectTableWord) + 384 * k + 2) & 0x20) != 0) {
      W16(b + 2, f | 0x20);
      CallArgs(c, 0x001A7E68, game::kVoiceStop, {R8(r + 121), 0, b});
      W8(r + 121, 80);
    }
  }
  c.gpr[kRa] = ra;
}

// ---- reset and start ----

// Word fill: a1 words of the value a2 from a0 on.
void F_001A7F18(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const u32 n = Lo(c, kA1);
  const u32 value = Lo(c, kA2);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x001A7F28);
    W32(a + 4 * i, value);
  }
  Set(c, kV0, 0xFFFFFFFF);
}

// The pointer table's entries 1 to 4 from the four object table words.
void F_001A7F50(lifted::Context& c) {
  const u32 t1 = R32(kObjectTable1);
  const u32 t2 = R32(game::kBodyTableWord);
  const u32 t3 = R32(kObjectTable3);
  const u32 t0 = R32(game::kObjectTableWord);
  W32(game::kPointerTable + 4, t0);
  W32(game::kPointerTable + 16, t3);
  W32(game::kPointerTable + 8, t1);
  W32(game::kPointerTable + 12, t2);
  Set(c, kV0, game::kPointerTable);
}

// Script reset: a0 = the stage's script data.
void F_001A7FB0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  W32(game::kScriptDataBase, Lo(c, kA0));
  W32(game::kTaskCount, 0);
  CallArgs(c, 0x001A7FD4, game::kZeroWords, {game::kScriptGlobals, 128});
  for (u32 slot = game::kScriptThreads; slot < game::kSphereList; slot += kThreadSize) {
    lifted::LoopHead(c, 0x001A7FF8);
    W32(slot + 4, R32(game::kScriptDataBase));
    CallArgs(c, 0x001A8008, game::kWordFill, {slot + 12, 48, 0});
    W16(slot + 0, 0);
  }
  CallFrom(c, 0x001A8024, game::kPointerFill);
  W32(game::kSphereCount, 0);
  W32(game::kBandCount, 0);
  CallArgs(c, 0x001A803C, game::kZeroWords, {game::kSphereList, 512});
  c.gpr[kRa] = ra;
  PutArgs(c, {game::kBandList, 64});
  lifted::TailCall(c, game::kZeroWords);
}

// Script start: a0 = id, a1 = argument; v0 = slot + 1, -1 when running, 0 when no slot is free.
void F_001A8068(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 id = c.gpr[kA0];
  const u32 argument = Lo(c, kA1);
  for (u32 i = 0; i < 16; ++i) {
    lifted::LoopHead(c, 0x001A8098);
    if (id == R16(Thread(i))) {
      Set(c, kV0, 0xFFFFFFFF);
      return;
    }
  }
  u32 i = 0;
  for (; i < 16; ++i) {
    lifted::LoopHead(c, 0x001A80CC);
    if (R16(Thread(i)) == 0) break;
  }
  if (i == 16) {
    W8(game::kScriptErrorFlags, 1);
    Set(c, kV0, 0);
    return;
  }
  const u32 slot = Thread(i);
  const u32 p = R32(game::kScriptDataBase);
  W32(slot + 8, argument);
  u32 w = R32(p);
  W16(slot + 0, static_cast<u32>(id));
  W32(slot + 4, p);
  while (!((w >> 16) == kLabelOpcode && (w & 0xFFFF) == id)) {
    lifted::LoopHead(c, 0x001A8148);
    CallArgs(c, 0x001A8148, game::kStepper, {R32(slot + 4)});
    W32(slot + 4, Lo(c, kV0));
    w = R32(R32(slot + 4));
  }
  for (u32 k = 0; k < kTaskBlocks; ++k) {
    lifted::LoopHead(c, 0x001A8178);
    W32(Block(slot, k), 0);
  }
  c.gpr[kRa] = ra;
  Set(c, kV0, i + 1);
}

// Slot in use: v0 = 1 when slot a0's id is not 0.
void F_001A81B8(lifted::Context& c) {
  Set(c, kV0, R16(game::kScriptThreads + kThreadSize * Lo(c, kA0)) != 0 ? 1 : 0);
}

// Free task block of thread a0: the first block whose type word is 0, else block 0 with the flag.
void F_001A81D8(lifted::Context& c) {
  const u32 thread = Lo(c, kA0);
  for (u32 k = 0; k < kTaskBlocks; ++k) {
    lifted::LoopHead(c, 0x001A81E0);
    if (R32(Block(thread, k)) == 0) {
      Set(c, kV0, k);
      return;
    }
  }
  W8(kNoBlockFlag, 1);
  Set(c, kV0, 0);
}

// Statement stepper: a0 = a statement; v0 = the statement after it. One entry per instruction.
void F_001A8228(lifted::Context& c) {
  constexpr u32 kUnits = 29;  // 0x1a8228 ... 0x1a8298
  u64* r = c.gpr;
  u32 pc = game::kStepper;
  for (;;) {
    if (lifted::EntryIndex(pc, game::kStepper) >= kUnits) {
      lifted::TailCall(c, pc);
      return;
    }
    lifted::LoopHead(c, pc);
    u32 next = pc + 4;
    switch (pc) {
      case game::kStepper: r[kA1] = r[kA0]; break;
      case 0x001A822C: Set(c, kV0, R32(Lo(c, kA1))); break;
      case 0x001A8230: r[kA2] = r[kV0] & 0xFFFF; break;
      case 0x001A8234: Set(c, kV0, Lo(c, kV0) >> 16); break;
      case 0x001A8238: Set(c, kA0, Lo(c, kV0) - kLabelOpcode); break;
      case 0x001A823C: r[kV1] = r[kA0] < 14 ? 1 : 0; break;
      case 0x001A8240:
        Set(c, kA1, Lo(c, kA1) + 4);
        next = r[kV1] == 0 ? 0x001A828C : 0x001A8248;
        break;
      case 0x001A8244: Set(c, kA1, Lo(c, kA1) + 4); break;
      case 0x001A8248: Set(c, kV0, 0x00430000); break;
      case 0x001A824C: Set(c, kV1, Lo(c, kA0) << 2); break;
      case 0x001A8250: Set(c, kV0, Lo(c, kV0) + 0x4A50); break;
      case 0x001A8254: Set(c, kV1, Lo(c, kV0) + Lo(c, kV1)); break;
      case 0x001A8258: Set(c, kA0, R32(Lo(c, kV1))); break;
      case 0x001A825C: next = Lo(c, kA0); break;
      case 0x001A8260: break;
      case 0x001A8264: r[kV0] = static_cast<u64>(static_cast<i64>(r[kA2]) >> 8); break;
      case 0x001A8268: r[kV1] = 20; break;
      case 0x001A826C: Mult(c, kV0, kV0, kV1); break;
      case 0x001A8270:
        Set(c, kV0, Lo(c, kV0) + 4);
        next = 0x001A8290;
        break;
      case 0x001A8274: Set(c, kV0, Lo(c, kV0) + 4); break;
      case 0x001A8278:
        Set(c, kV0, Lo(c, kA2) << 2);
        next = 0x001A8290;
        break;
      case 0x001A827C: Set(c, kV0, Lo(c, kA2) << 2); break;
      case 0x001A8280: Set(c, kV0, Lo(c, kA2) << 2); break;
      case 0x001A8284:
        Set(c, kV0, Lo(c, kV0) + 4);
        next = 0x001A8290;
        break;
      case 0x001A8288: Set(c, kV0, Lo(c, kV0) + 4); break;
      case 0x001A828C: Set(c, kV0, Lo(c, kA2) << 3); break;
      case 0x001A8290: Set(c, kA1, Lo(c, kV0) + Lo(c, kA1)); break;
      case 0x001A8294: r[kV0] = r[kA1]; return;
      case 0x001A8298: r[kV0] = r[kA1]; break;
      default: break;
    }
    pc = next;
  }
}

// ---- the per-frame runs ----

namespace {

// One run over the 16 slots: the advance, then, while the thread has no busy task, its
// statements (sites: the head of the thread's repeat loop and the execute call 16 bytes on).
void RunScripts(Context& c, u32 slot_head, u32 repeat_head, u32 advance, u32 final_charge) {
  const u64 ra = c.gpr[kRa];
  W32(game::kTaskCount, 0);
  for (u32 i = 0; i < 16; ++i) {
    lifted::LoopHead(c, slot_head);
    const u32 slot = Thread(i);
    if (R16(slot) == 0) continue;
    W32(game::kCurrentScriptThread, slot);
    for (;;) {
      lifted::LoopHead(c, repeat_head);
      CallArgs(c, repeat_head, advance, {slot});
      if (Lo(c, kV0) != 0) break;
      CallArgs(c, repeat_head + 16, game::kExecute, {slot});
      if (Lo(c, kV0) == 0) {
        lifted::LoopHead(c, final_charge);
        break;
      }
    }
  }
  c.gpr[kRa] = ra;
  Set(c, kV0, R32(game::kTaskCount));
  Set(c, kV1, 16);
}

}  // namespace

void F_001A82A0(lifted::Context& c) { RunScripts(c, 0x001A82D0, 0x001A82E8, game::kThreadTasksAdvance, 0x001A8308); }

void F_001A8338(lifted::Context& c) { RunScripts(c, 0x001A8368, 0x001A8380, game::kAdvanceMarked, 0x001A83A0); }

// Advance of thread a0's ordinary tasks; v0 = the busy blocks found.
void F_001A83D0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 thread = Lo(c, kA0);
  u32 count = 0;
  for (u32 k = 0; k < kTaskBlocks; ++k) {
    lifted::LoopHead(c, 0x001A8420);
    const u32 block = Block(thread, k);
    const u32 t = R32(block);
    if (t == 0) continue;
    ++count;
    if ((t & 0x8000) != 0) continue;
    const u32 entry = game::kHandlers + 4 * t;
    const u32 routine = R32(entry);
    Set(c, kA0, block);
    Set(c, kV0, entry);
    Set(c, kV1, routine);
    CallFrom(c, static_cast<i32>(t) <= 99 ? 0x001A8488 : 0x001A8470, routine);
  }
  c.gpr[kRa] = ra;
  Set(c, kV0, count);
}

// Advance of thread a0's tasks whose type has bit 15 set; every busy block counts into
// ScriptTaskCount.
void F_001A84D0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 thread = Lo(c, kA0);
  W32(game::kTaskCount, 0);
  for (u32 k = 0; k < kTaskBlocks; ++k) {
    lifted::LoopHead(c, 0x001A8528);
    const u32 block = Block(thread, k);
    const u32 t = R32(block);
    if (t == 0) continue;
    u32 count = R32(game::kTaskCount);
    if ((t & 0x8000) != 0) {
      const u32 routine = R32(game::kHandlers + 4 * t);
      Set(c, kA0, block);
      CallFrom(c, (t & 0x7FFFF) < 100 ? 0x001A8594 : 0x001A857C, routine);
      count = R32(game::kTaskCount);
    }
    W32(game::kTaskCount, count + 1);
  }
  c.gpr[kRa] = ra;
  Set(c, kV0, R32(game::kTaskCount));
}

// ---- the statement execution loop ----

// Execute: a0 = thread; runs its statements from its pc up to the next task statement (or
// through a parallel group); v0 = 1 when a task was started. One entry per instruction.
void F_001A85E8(lifted::Context& c) {
  constexpr u32 kUnits = 84;  // 0x1a85e8 ... 0x1a8734
  u64* r = c.gpr;
  auto sp = [&] { return Sp(c); };
  u32 pc = game::kExecute;
  for (;;) {
    if (lifted::EntryIndex(pc, game::kExecute) >= kUnits) {
      lifted::TailCall(c, pc);
      return;
    }
    lifted::LoopHead(c, pc);
    u32 next = pc + 4;
    switch (pc) {
      case game::kExecute: Set(c, kSp, sp() - 96); break;
      case 0x001A85EC: W64(sp() + 64, r[kS4]); break;
      case 0x001A85F0: W64(sp() + 48, r[kS3]); break;
      case 0x001A85F4: r[kS4] = 0; break;
      case 0x001A85F8: W64(sp() + 32, r[kS2]); break;
      case 0x001A85FC: r[kS3] = 0; break;
      case 0x001A8600: W64(sp() + 16, r[kS1]); break;
      case 0x001A8604: r[kS2] = 1; break;
      case 0x001A8608: W64(sp() + 80, r[kRa]); break;
      case 0x001A860C: r[kS1] = r[kA0]; break;
      case 0x001A8610: W64(sp() + 0, r[kS0]); break;
      case 0x001A8614: Set(c, kS0, R32(Lo(c, kS1) + 4)); break;
      case 0x001A8618: Set(c, kV0, R32(Lo(c, kS0))); break;
      case 0x001A861C: break;
      case 0x001A8620: r[kA1] = r[kV0] & 0xFFFF; break;
      case 0x001A8624: Set(c, kV0, Lo(c, kV0) >> 16); break;
      case 0x001A8628: Set(c, kA0, Lo(c, kV0) - kLabelOpcode); break;
      case 0x001A862C: r[kV1] = r[kA0] < 14 ? 1 : 0; break;
      case 0x001A8630:
        Set(c, kV0, 0x00430000);
        if (r[kV1] == 0) next = 0x001A86F0;
        else next = 0x001A8638;
        break;
      case 0x001A8634: Set(c, kV0, 0x00430000); break;
      case 0x001A8638: Set(c, kV1, Lo(c, kA0) << 2); break;
      case 0x001A863C: Set(c, kV0, Lo(c, kV0) + 0x4A90); break;
      case 0x001A8640: Set(c, kV1, Lo(c, kV0) + Lo(c, kV1)); break;
      case 0x001A8644: Set(c, kA0, R32(Lo(c, kV1))); break;
      case 0x001A8648: next = Lo(c, kA0); break;
      case 0x001A864C: break;
      // end
      case 0x001A8650: r[kS2] = 0; break;
      case 0x001A8654:
        W16(Lo(c, kS1) + 0, 0);
        next = 0x001A8708;
        break;
      case 0x001A8658: W16(Lo(c, kS1) + 0, 0); break;
      // begin parallel group
      case 0x001A865C: r[kS3] = 1; break;
      // skip one word
      case 0x001A8660:
        Set(c, kS0, Lo(c, kS0) + 4);
        next = 0x001A8708;
        break;
      case 0x001A8664: Set(c, kS0, Lo(c, kS0) + 4); break;
      // end parallel group
      case 0x001A8668: r[kS2] = 0; break;
      // parallel off
      case 0x001A866C:
        r[kS3] = 0;
        next = 0x001A8660;
        break;
      case 0x001A8670: r[kS3] = 0; break;
      // condition
      case 0x001A8674: r[kA1] = r[kS0]; break;
      case 0x001A8678:
        r[kA0] = r[kS1];
        CallFrom(c, pc, game::kCondition);
        next = 0x001A8680;
        break;
      case 0x001A867C: r[kA0] = r[kS1]; break;
      case 0x001A8680:
        Set(c, kS0, R32(Lo(c, kS1) + 4));
        next = r[kV0] == 0 ? 0x001A8708 : 0x001A8688;
        break;
      case 0x001A8684: Set(c, kS0, R32(Lo(c, kS1) + 4)); break;
      case 0x001A8688: Set(c, kV0, Lo(c, kV0) << 2); break;
      case 0x001A868C:
        Set(c, kS0, Lo(c, kV0) + Lo(c, kS0));
        next = 0x001A8708;
        break;
      case 0x001A8690: Set(c, kS0, Lo(c, kV0) + Lo(c, kS0)); break;
      // relative jump
      case 0x001A8694: Set(c, kV0, Lo(c, kA1) << 16); break;
      case 0x001A8698: Set(c, kS0, Lo(c, kS0) + 4); break;
      case 0x001A869C: Set(c, kV0, static_cast<u32>(SLo(c, kV0) >> 14)); break;
      case 0x001A86A0:
        Set(c, kS0, Lo(c, kV0) + Lo(c, kS0));
        next = 0x001A8708;
        break;
      case 0x001A86A4: Set(c, kS0, Lo(c, kV0) + Lo(c, kS0)); break;
      // calculation
      case 0x001A86A8: r[kA1] = r[kS0]; break;
      case 0x001A86AC:
        r[kA0] = r[kS1];
        CallFrom(c, pc, game::kCalculation);
        next = 0x001A86B4;
        break;
      case 0x001A86B0: r[kA0] = r[kS1]; break;
      case 0x001A86B4:
        r[kS0] = r[kV0];
        next = 0x001A8708;
        break;
      case 0x001A86B8: r[kS0] = r[kV0]; break;
      // overlay
      case 0x001A86BC: r[kA0] = r[kS0]; break;
      case 0x001A86C0:
        r[kS2] = r[kS3];
        CallFrom(c, pc, game::kOverlayStatement);
        next = 0x001A86C8;
        break;
      case 0x001A86C4: r[kS2] = r[kS3]; break;
      case 0x001A86C8: r[kS4] = 1; break;
      case 0x001A86CC: r[kS0] = r[kV0]; break;
      case 0x001A86D0:
        r[kA0] = r[kS1];
        CallFrom(c, pc, game::kFreeBlock);
        next = 0x001A86D8;
        break;
      case 0x001A86D4: r[kA0] = r[kS1]; break;
      case 0x001A86D8: r[kV1] = kTaskSize; break;
      case 0x001A86DC: r[kA0] = 4; break;
      case 0x001A86E0: Mult(c, kA1, kV0, kV1); break;
      case 0x001A86E4: Set(c, kV0, Lo(c, kS1) + Lo(c, kA1)); break;
      case 0x001A86E8:
        W32(Lo(c, kV0) + 12, Lo(c, kA0));
        next = 0x001A8708;
        break;
      case 0x001A86EC: W32(Lo(c, kV0) + 12, Lo(c, kA0)); break;
      // task statement
      case 0x001A86F0: r[kA1] = r[kS0]; break;
      case 0x001A86F4:
        r[kA0] = r[kS1];
        CallFrom(c, pc, game::kTaskStart);
        next = 0x001A86FC;
        break;
      case 0x001A86F8: r[kA0] = r[kS1]; break;
      case 0x001A86FC: r[kS2] = r[kS3]; break;
      case 0x001A8700: r[kS0] = r[kV0]; break;
      case 0x001A8704: r[kS4] = 1; break;
      // next statement
      case 0x001A8708:
        if (r[kS2] != 0) {
          Set(c, kV0, R32(Lo(c, kS0)));
          next = 0x001A8620;
        } else {
          next = 0x001A8710;
        }
        break;
      case 0x001A870C: Set(c, kV0, R32(Lo(c, kS0))); break;
      // exit
      case 0x001A8710: W32(Lo(c, kS1) + 4, Lo(c, kS0)); break;
      case 0x001A8714: r[kV0] = r[kS4]; break;
      case 0x001A8718: r[kRa] = R64(sp() + 80); break;
      case 0x001A871C: r[kS4] = R64(sp() + 64); break;
      case 0x001A8720: r[kS3] = R64(sp() + 48); break;
      case 0x001A8724: r[kS2] = R64(sp() + 32); break;
      case 0x001A8728: r[kS1] = R64(sp() + 16); break;
      case 0x001A872C: r[kS0] = R64(sp() + 0); break;
      case 0x001A8730: Set(c, kSp, sp() + 96); return;
      case 0x001A8734: Set(c, kSp, sp() + 96); break;
      default: break;
    }
    pc = next;
  }
}

// ---- the object operand fetch ----

// a0 = kind (-1 to 3), a1 = index; v0 = the StageObject record or the current thread's argument,
// 0 for another kind. One entry per instruction.
void F_001A8738(lifted::Context& c) {
  constexpr u32 kUnits = 28;  // 0x1a8738 ... 0x1a87a4
  u64* r = c.gpr;
  u32 pc = game::kOperand;
  for (;;) {
    if (lifted::EntryIndex(pc, game::kOperand) >= kUnits) {
      lifted::TailCall(c, pc);
      return;
    }
    lifted::LoopHead(c, pc);
    u32 next = pc + 4;
    switch (pc) {
      case game::kOperand: Set(c, kV1, Lo(c, kA0) + 1); break;
      case 0x001A873C: r[kV0] = r[kV1] < 5 ? 1 : 0; break;
      case 0x001A8740:
        Set(c, kV1, Lo(c, kV1) << 2);
        next = r[kV0] == 0 ? 0x001A87A0 : 0x001A8748;
        break;
      case 0x001A8744: Set(c, kV1, Lo(c, kV1) << 2); break;
      case 0x001A8748: Set(c, kV0, 0x00430000); break;
      case 0x001A874C: Set(c, kV0, Lo(c, kV0) + 0x4AD0); break;
      case 0x001A8750: Set(c, kV1, Lo(c, kV0) + Lo(c, kV1)); break;
      case 0x001A8754: Set(c, kA0, R32(Lo(c, kV1))); break;
      case 0x001A8758: next = Lo(c, kA0); break;
      case 0x001A875C: break;
      case 0x001A8760: r[kV0] = 384; break;
      case 0x001A8764: Set(c, kV1, R32(game::kObjectTableWord)); break;
      case 0x001A8768: Mult(c, kV0, kA1, kV0); break;
      case 0x001A876C: Set(c, kV0, Lo(c, kV0) + Lo(c, kV1)); return;
      case 0x001A8770: Set(c, kV0, Lo(c, kV0) + Lo(c, kV1)); break;
      case 0x001A8774: r[kV0] = 384; break;
      case 0x001A8778:
        Set(c, kV1, R32(kObjectTable1));
        next = 0x001A8768;
        break;
      case 0x001A877C: Set(c, kV1, R32(kObjectTable1)); break;
      case 0x001A8780: r[kV0] = 384; break;
      case 0x001A8784:
        Set(c, kV1, R32(game::kBodyTableWord));
        next = 0x001A8768;
        break;
      case 0x001A8788: Set(c, kV1, R32(game::kBodyTableWord)); break;
      case 0x001A878C: r[kV0] = 384; break;
      case 0x001A8790:
        Set(c, kV1, R32(kObjectTable3));
        next = 0x001A8768;
        break;
      case 0x001A8794: Set(c, kV1, R32(kObjectTable3)); break;
      case 0x001A8798: Set(c, kV1, R32(game::kCurrentScriptThread)); break;
      case 0x001A879C: Set(c, kV0, R32(Lo(c, kV1) + 8)); break;
      case 0x001A87A0: return;
      case 0x001A87A4: break;
      default: break;
    }
    pc = next;
  }
}

// ---- the condition statement ----

namespace {

constexpr u32 kAfterFirstDecode = 0x001A8808, kAfterSecondDecode = 0x001A8820, kFloatTail = 0x001A88BC;
constexpr u32 kFloatCodes = 0x00434AF0, kIntCodes = 0x00434B10;

// The condition's recorded addresses: its entry, the two decode returns, the six float codes,
// their shared tail and the six integer codes.
bool ConditionNamed(u32 t) {
  switch (t) {
    case game::kCondition:
    case kAfterFirstDecode:
    case kAfterSecondDecode:
    case 0x001A8868:
    case 0x001A8874:
    case 0x001A8890:
    case 0x001A889C:
    case 0x001A88A8:
    case 0x001A88B4:
    case kFloatTail:
    case 0x001A88F4:
    case 0x001A8914:
    case 0x001A8934:
    case 0x001A894C:
    case 0x001A8968:
    case 0x001A8988:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Condition statement: a0 = thread, a1 = statement; the pc moved past the block; v0 = 0 when
// the comparisons combine to true, else the skip word.
void F_001A87A8(lifted::Context& c) {
  u64* r = c.gpr;
  Set(c, kSp, Sp(c) - 288);
  const u32 sp = Sp(c);
  W64(sp + 224, r[kS4]);
  W64(sp + 192, r[kS2]);
  W64(sp + 160, r[kS0]);
  W64(sp + 272, r[kRa]);
  W64(sp + 256, r[lifted::kS6]);
  W64(sp + 240, r[lifted::kS5]);
  W64(sp + 208, r[kS3]);
  W64(sp + 176, r[kS1]);
  const u32 thread = Lo(c, kA0);
  const u32 statement = Lo(c, kA1);
  Set(c, kS4, thread);
  const u32 n = R8(statement + 1);
  const u32 mode = R8(statement + 0);
  const u32 skip = R32(statement + 4);
  Set(c, kS3, n);
  Set(c, lifted::kS5, mode);
  Set(c, lifted::kS6, skip);
  u32 pointer = statement + 8;
  Set(c, kS2, pointer);
  u32 k = 0;
  Set(c, kS0, k);
  // The saved registers reloaded and the frame closed (also before a jump out of the routine).
  auto leave = [&] {
    r[kRa] = R64(sp + 272);
    r[lifted::kS6] = R64(sp + 256);
    r[lifted::kS5] = R64(sp + 240);
    r[kS4] = R64(sp + 224);
    r[kS3] = R64(sp + 208);
    r[kS2] = R64(sp + 192);
    r[kS1] = R64(sp + 176);
    r[kS0] = R64(sp + 160);
    Set(c, kSp, sp + 288);
  };
  StretchEntry entry;
  u32 at = game::kCondition;
  bool first = true;
  for (;;) {
    if (at == game::kCondition) {
      // The entry on the first arrival; later the loop's return to the next comparison (or to
      // the combination after the last), whose head is not recorded: one unit at the entry.
      if (first) {
        entry.Charge(c, game::kCondition, kAfterFirstDecode);
        first = false;
      } else {
        entry.From(game::kCondition, kAfterFirstDecode);
        lifted::LoopHead(c, game::kCondition);
      }
      if (static_cast<i32>(k) >= static_cast<i32>(n)) break;
      CallArgs(c, kAfterFirstDecode - 8, game::kDecode, {thread, pointer, sp + 128});
      at = kAfterFirstDecode;
      continue;
    }
    entry.Charge(c, at, NextNamed(at, game::kCalculation, ConditionNamed));
    u32 target = 0;
    bool close = false;
    switch (at) {
      case kAfterFirstDecode: {
        pointer += 8;
        const u32 op = R32(pointer);
        Set(c, kS1, op);
        pointer += 4;
        Set(c, kS2, pointer);
        CallArgs(c, kAfterSecondDecode - 8, game::kDecode, {thread, pointer, sp + 144});
        at = kAfterSecondDecode;
        continue;
      }
      case kAfterSecondDecode: {
        pointer += 8;
        Set(c, kS2, pointer);
        const bool as_float = R32(sp + 128) == 6 || R32(sp + 144) == 6;
        if (as_float) {
          c.fpr[1] = R32(sp + 132);
          c.fpr[0] = R32(sp + 148);
        }
        const u32 op = Lo(c, kS1);
        if (op >= 6) {
          close = true;
          break;
        }
        target = R32((as_float ? kFloatCodes : kIntCodes) + 4 * op);
        break;
      }
      case 0x001A8868:
      case 0x001A8874:
      case 0x001A8890:
      case 0x001A889C:
      case 0x001A88A8:
      case 0x001A88B4: {
        const float a = generated::FloatValue(c.fpr[1]);
        const float b = generated::FloatValue(c.fpr[0]);
        bool flag = false;
        if (at == 0x001A8868 || at == 0x001A8874) flag = a == b;
        else if (at == 0x001A8890) flag = b < a;
        else if (at == 0x001A889C) flag = a < b;
        else if (at == 0x001A88A8) flag = b <= a;
        else flag = a <= b;
        c.fcc = flag ? 1 : 0;
        if (at == 0x001A8874) {
          W32(sp + 4 * k, flag ? 0 : 1);
          close = true;
          break;
        }
        at = kFloatTail;
        continue;
      }
      case kFloatTail:
        W32(sp + 4 * k, c.fcc != 0 ? 1 : 0);
        close = true;
        break;
      default: {
        const i32 a = RS32(sp + 132);
        const i32 b = RS32(sp + 148);
        bool flag = false;
        if (at == 0x001A88F4) flag = a == b;
        else if (at == 0x001A8914) flag = a != b;
        else if (at == 0x001A8934) flag = b < a;
        else if (at == 0x001A894C) flag = a < b;
        else if (at == 0x001A8968) flag = !(a < b);
        else flag = !(b < a);
        W32(sp + 4 * k, flag ? 1 : 0);
        close = true;
        break;
      }
    }
    if (close) {
      ++k;
      Set(c, kS0, k);
      at = game::kCondition;
      continue;
    }
    if (!entry.Jump(target, game::kCondition, game::kCalculation, ConditionNamed, at)) {
      leave();
      lifted::TailCall(c, target);
      return;
    }
  }
  u32 result = R32(sp + 0);
  for (u32 j = 1; static_cast<i32>(j) < static_cast<i32>(n); ++j) {
    const u32 slot = R32(sp + 4 * j);
    result = mode == 0 ? (result != 0 || slot != 0 ? 1 : 0) : (result != 0 && slot != 0 ? 1 : 0);
  }
  W32(thread + 4, pointer);
  Set(c, kV0, result != 0 ? 0 : skip);
  leave();
}

// ---- the calculation statement ----

// a0 = thread, a1 = calculation statement; the chain of terms evaluated from the left in the
// destination's number type and stored into the destination; v0 = the word after the end word.
void F_001A8A78(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 thread = Lo(c, kA0);
  const u32 statement = Lo(c, kA1);
  const u32 sp = OpenFrame(c, 256);
  W32(sp + 240, c.fpr[20]);
  W32(sp + 0, R32(statement + 4));
  W32(sp + 4, R32(statement + 8));
  W32(sp + 48, 1);
  CallArgs(c, 0x001A8AE4, game::kDecode, {thread, statement + 4, sp + 16});
  const bool is_float = R32(sp + 16) == 6;
  u32 pointer = statement + 12;
  Set(c, kA3, 1);
  u32 pending = 0xFF;
  u32 acc = 0;
  bool operand_step = true;
  u32 go_on = 1;
  do {
    lifted::LoopHead(c, 0x001A8B00);
    if (operand_step) {
      W64(sp + 64, c.gpr[kA3]);
      W64(sp + 72, c.gpr_hi[kA3]);
      CallArgs(c, 0x001A8B14, game::kDecode, {thread, pointer, sp + 32});
      c.gpr[kA3] = R64(sp + 64);
      c.gpr_hi[kA3] = R64(sp + 72);
      pointer += 8;
      const u32 v = R32(sp + 36);
      if (is_float) {
        switch (pending) {
          case 0: acc = generated::FloatAdd(acc, v); break;
          case 1: acc = generated::FloatSub(acc, v); break;
          case 2: acc = generated::FloatMul(acc, v); break;
          case 3: acc = generated::FloatDiv(acc, v); break;
          case 0xFF: acc = v; break;
          default: break;
        }
      } else {
        const i32 a = static_cast<i32>(acc);
        const i32 b = static_cast<i32>(v);
        switch (pending) {
          case 0: acc = acc + v; break;
          case 1: acc = acc - v; break;
          case 2: {
            const i64 p = static_cast<i64>(a) * static_cast<i64>(b);
            c.lo = S32(static_cast<u32>(p));
            c.hi = S32(static_cast<u32>(static_cast<u64>(p) >> 32));
            acc = static_cast<u32>(p);
            break;
          }
          case 3:
          case 4: {
            if (b == 0) lifted::Trap(pending == 3 ? 0x001A8BDC : 0x001A8BF8);
            const bool overflow = a == static_cast<i32>(0x80000000u) && b == -1;
            const u32 q = overflow ? 0x80000000u : static_cast<u32>(a / b);
            const u32 m = overflow ? 0u : static_cast<u32>(a % b);
            c.lo = S32(q);
            c.hi = S32(m);
            acc = pending == 3 ? q : m;
            break;
          }
          case 5: acc = acc << (v & 31); break;
          case 6: acc = static_cast<u32>(a >> (v & 31)); break;
          case 7: acc = acc & v; break;
          case 8: acc = acc | v; break;
          case 0xFF: acc = v; break;
          default: break;
        }
      }
      pending = 0xFF;
    } else {
      const u32 w = R32(pointer);
      if ((w & 0xFF) == 4) {
        pending = w >> 8;
        pointer += 4;
      } else if ((w & 0xFF) == 0xFF) {
        W32(sp + 48, 0);
        pointer += 4;
      }
    }
    go_on = R32(sp + 48);
    operand_step = !operand_step;
  } while (go_on != 0);
  if (is_float) c.fpr[20] = acc;
  W32(sp + 20, acc);
  const u32 w = R32(sp + 0);
  const u32 s = R32(sp + 4);
  const u32 kind = w & 0xFF;
  Set(c, kV1, kind);
  if (kind == 1) {
    Set(c, kA3, s);
    CallArgs(c, 0x001A8D38, game::kStorePointer, {sp + 16, w >> 8, s});
  } else if (kind == 2) {
    CallArgs(c, 0x001A8D4C, game::kStoreLocal, {sp + 16, thread, w >> 8, s});
  } else if (kind == 3) {
    Set(c, kA3, s);
    CallArgs(c, 0x001A8D64, game::kStoreGlobal, {sp + 16, w >> 8, s});
  }
  c.fpr[20] = R32(sp + 240);
  CloseFrame(c, 256);
  c.gpr[kRa] = ra;
  Set(c, kV0, pointer);
}

// ---- the operand decoder and the variable stores: stretches between recorded addresses ----

namespace {

// The loads of the decoder by their place among a table's five targets: signed byte, unsigned
// byte, signed halfword, unsigned halfword, word.
u32 LoadOf(u32 place, u32 address) {
  switch (place) {
    case 0: return static_cast<u32>(RS8(address));
    case 1: return R8(address);
    case 2: return static_cast<u32>(RS16(address));
    case 3: return R16(address);
    default: return R32(address);
  }
}

constexpr u32 kDecodeEnd = 0x001A8FC4;

// The decoder's entry, its routes and its three blocks of five loads.
bool DecodeNamed(u32 t) {
  if (t == game::kDecode || t == 0x001A8DEC || t == 0x001A8DFC || t == 0x001A8E0C || t == 0x001A8E1C ||
      t == 0x001A8E28 || t == 0x001A8E34)
    return true;
  for (u32 block : {0x001A8E94u, 0x001A8F18u, 0x001A8F94u})
    if (t >= block && t <= block + 32 && (t - block) % 8 == 0) return true;
  return false;
}

// A variable store of the stretch form: its first instruction, its end, its type table and its
// three store targets (byte, halfword, word).
struct StoreForm {
  u32 start;
  u32 end;
  u32 table;
  u32 byte_store;
  u32 half_store;
  u32 word_store;
};

// The store routine's body from its first stretch on: the address and the type as the routine
// works them out, and the range test (offset against limit, flag byte; none when flag is 0).
void RunStore(Context& c, const StoreForm& form, u32 value_record, u32 address, u32 type, u32 offset = 0,
              u32 limit = 0, u32 flag = 0) {
  auto named = [&](u32 t) {
    return t == form.start || t == form.byte_store || t == form.half_store || t == form.word_store;
  };
  StretchEntry entry;
  u32 at = form.start;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, form.end, named));
    u32 target = 0;
    if (at == form.start) {
      if (flag != 0 && static_cast<i32>(offset) >= static_cast<i32>(limit)) W8(flag, 1);
      if (type >= 7) return;
      target = R32(form.table + 4 * type);
    } else {
      if (at == form.byte_store) W8(address, R8(value_record + 4));
      else if (at == form.half_store) W16(address, R16(value_record + 4));
      else W32(address, R32(value_record + 4));
      return;
    }
    if (!entry.Jump(target, form.start, form.end, named, at)) {
      lifted::TailCall(c, target);
      return;
    }
  }
}

}  // namespace

// Operand decoder: a0 = thread, a1 = ScriptOperand, a2 = ScriptValue to fill.
void F_001A8DA8(lifted::Context& c) {
  const u32 thread = Lo(c, kA0);
  const u32 record = Lo(c, kA2);
  const u32 operand = Lo(c, kA1);
  StretchEntry entry;
  u32 x = 0, w = 0, type = 0, address = 0;
  u32 at = game::kDecode;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, kDecodeEnd, DecodeNamed));
    u32 target = 0;
    switch (at) {
      case game::kDecode: {
        x = R32(operand + 4);
        w = R32(operand + 0);
        type = w >> 16;
        const u32 kind = w & 0xFF;
        if (kind >= 20) {
          W8(kBadKindFlag, 1);
          return;
        }
        target = R32(0x00434B30 + 4 * kind);
        break;
      }
      case 0x001A8DEC:
      case 0x001A8DFC:
      case 0x001A8E0C: {
        u32 table = 0;
        if (at == 0x001A8DEC) {
          address = R32(game::kPointerTable + 4 * ((w >> 8) & 0xFF)) + x;
          table = 0x00434B80;
        } else if (at == 0x001A8DFC) {
          address = thread + kLocals + x;
          if (static_cast<i32>(x) >= 125) W8(kLocalRangeFlag, 1);
          table = 0x00434BC0;
        } else {
          address = game::kScriptGlobals + x;
          if (static_cast<i32>(x) >= 1021) W8(kGlobalRangeFlag, 1);
          table = 0x00434BA0;
        }
        if (type >= 7) {
          W32(record + 0, type);
          return;
        }
        target = R32(table + 4 * type);
        break;
      }
      case 0x001A8E1C:
        W32(record + 0, type);
        W32(record + 4, x);
        return;
      case 0x001A8E28:
        W32(record + 0, w);
        W32(record + 4, x);
        return;
      case 0x001A8E34:
        W8(kBadKindFlag, 1);
        return;
      default: {
        // One of the three blocks of five loads (pointer-table, global, thread-local order).
        const u32 block = at < 0x001A8F18 ? 0x001A8E94 : at < 0x001A8F94 ? 0x001A8F18 : 0x001A8F94;
        const u32 value = LoadOf((at - block) / 8, address);
        W32(record + 4, value);
        W32(record + 0, type);
        return;
      }
    }
    if (!entry.Jump(target, game::kDecode, kDecodeEnd, DecodeNamed, at)) {
      lifted::TailCall(c, target);
      return;
    }
  }
}

// Pointer-table store: a0 = ScriptValue, a1 = reference word >> 8, a2 = offset.
void F_001A8FC8(lifted::Context& c) {
  const u32 a1 = Lo(c, kA1);
  const u32 address = R32(game::kPointerTable + 4 * (a1 & 0xFF)) + Lo(c, kA2);
  RunStore(c, {game::kStorePointer, 0x001A903C, 0x00434BE0, 0x001A9014, 0x001A9020, 0x001A902C}, Lo(c, kA0), address,
           (a1 >> 8) & 0xFFFF);
}

// Global store: a0 = ScriptValue, a1 = reference word >> 8, a2 = offset.
void F_001A9040(lifted::Context& c) {
  const u32 offset = Lo(c, kA2);
  RunStore(c, {game::kStoreGlobal, 0x001A90B8, 0x00434C00, 0x001A9090, 0x001A909C, 0x001A90A8}, Lo(c, kA0),
           game::kScriptGlobals + offset, (Lo(c, kA1) >> 8) & 0xFFFF, offset, 513, kGlobalRangeFlag);
}

// Store into the running thread's locals: a0 = ScriptValue, a1 = reference word >> 8, a2 = offset.
void F_001A90B8(lifted::Context& c) {
  const u32 offset = Lo(c, kA2);
  RunStore(c, {game::kStoreCurrent, 0x001A9130, 0x00434C20, 0x001A9108, 0x001A9114, 0x001A9120}, Lo(c, kA0),
           R32(game::kCurrentScriptThread) + kLocals + offset, (Lo(c, kA1) >> 8) & 0xFFFF, offset, 509,
           kLocalRangeFlag);
}

// Store into a thread's locals: a0 = ScriptValue, a1 = thread, a2 = reference word >> 8, a3 = offset.
void F_001A9130(lifted::Context& c) {
  const u32 offset = Lo(c, kA3);
  RunStore(c, {game::kStoreLocal, 0x001A91A4, 0x00434C40, 0x001A917C, 0x001A9188, 0x001A9194}, Lo(c, kA0),
           Lo(c, kA1) + kLocals + offset, (Lo(c, kA2) >> 8) & 0xFFFF, offset, 509, kLocalRangeFlag);
}

// ---- task start and the task routines ----

// Task start: a0 = thread, a1 = task statement; v0 = the statement after it.
void F_001A91A8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 thread = Lo(c, kA0);
  const u32 statement = Lo(c, kA1);
  OpenFrame(c, 96);
  const u32 h = R32(statement);
  const u32 n = h & 0xFFFF;
  CallArgs(c, game::kTaskStart + 8, game::kFreeBlock, {thread});
  const u32 block = Block(thread, Lo(c, kV0));
  W32(block + 0, h >> 16);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x001A9200);
    CallArgs(c, game::kTaskStart + 16, game::kDecode, {thread, statement + 4 + 8 * i, block + 4 + 8 * i});
  }
  CallArgs(c, game::kTaskStart + 24, game::kWordFill, {block + kTaskWork, 15, 0});
  Set(c, kV0, statement + 4 + 8 * n);
  CloseFrame(c, 96);
  c.gpr[kRa] = ra;
}

// Integer result store: a0 = reference {reference word, offset}, a1 = the value.
void F_001A92E0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 w = R32(Lo(c, kA0));
  const u32 x = R32(Lo(c, kA0) + 4);
  const u32 sp = OpenFrame(c, 32);
  W32(sp + 4, Lo(c, kA1));
  const u32 kind = w & 0xFF;
  const u32 shifted = static_cast<u32>(static_cast<i32>(w) >> 8);
  if (kind == 17) CallArgs(c, game::kStoreInt + 8, game::kStorePointer, {sp, shifted, x});
  else if (kind == 18) CallArgs(c, game::kStoreInt + 16, game::kStoreCurrent, {sp, shifted, x});
  else if (kind == 19) CallArgs(c, game::kStoreInt + 24, game::kStoreGlobal, {sp, shifted, x});
  else {
    W8(kBadIntStoreFlag, 1);
    Set(c, kV0, 1);
    Set(c, kV1, 0x002B0000);
  }
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Float result store: a0 = reference {reference word, offset}, f12 = the value.
void F_001A9378(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 w = R32(Lo(c, kA0));
  const u32 x = R32(Lo(c, kA0) + 4);
  const u32 sp = OpenFrame(c, 32);
  W32(sp + 4, c.fpr[12]);
  const u32 kind = w & 0xFF;
  const u32 shifted = static_cast<u32>(static_cast<i32>(w) >> 8);
  if (kind == 17) CallArgs(c, game::kStoreFloat + 8, game::kStorePointer, {sp, shifted, x});
  else if (kind == 18) CallArgs(c, game::kStoreFloat + 16, game::kStoreCurrent, {sp, shifted, x});
  else if (kind == 19) CallArgs(c, game::kStoreFloat + 24, game::kStoreGlobal, {sp, shifted, x});
  else {
    W8(kBadFloatStoreFlag, 1);
    Set(c, kV0, 1);
    Set(c, kV1, 0x002B0000);
  }
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Task routine that ends its task at once.
void F_001A9418(lifted::Context& c) { W32(Lo(c, kA0), 0); }

// Count-down task routine: operand 0 is the number of calls the task lasts.
void F_001A9420(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  const u32 left = R32(task + 8) - 1;
  W32(task + 8, left);
  if (static_cast<i32>(left) < 1) W32(task, 0);
  Set(c, kV0, left);
}

// Run-script task routine: starts script operand 0 and, unless operand 1 is 1, waits for it.
void F_001A9440(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 task = Lo(c, kA0);
  OpenFrame(c, 48);
  if (R32(task + kTaskWork) == 0) {
    W32(task + kTaskWork, 1);
    CallArgs(c, game::kRunTask + 8, game::kScriptStart, {R32(task + 8), 0});
    W32(task + kTaskWork + 4, Lo(c, kV0));
    if (R32(task + 16) == 1) W32(task, 0);
  } else {
    CallArgs(c, game::kRunTask + 16, game::kSlotInUse, {R32(task + kTaskWork + 4) - 1});
    if (Lo(c, kV0) == 0) W32(task, 0);
  }
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// Stop-scripts task routine: every slot freed with all its task blocks.
void F_001A9520(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  for (u32 i = 0; i < 16; ++i) {
    lifted::LoopHead(c, 0x001A9540);
    W16(Thread(i), 0);
    for (u32 k = kTaskBlocks; k-- > 0;) {
      lifted::LoopHead(c, 0x001A9560);
      W32(Block(Thread(i), k), 0);
    }
  }
  W32(task, 0);
  Set(c, kV0, 0);
}

// Task routines that leave their task running.
void F_001A97A8(lifted::Context&) {}

void F_001A97B0(lifted::Context&) {}

// ---- the object move and turn tasks ----

namespace {

constexpr u32 kOne = 0x3F800000;

// Where a routine makes the calls of its model refresh, and the head of the part loop.
struct RefreshSites {
  u32 object_site, part_site, product_site, head;
};

// The object's matrix rebuilt, then each part's own matrix followed by the object's.
void RefreshModel(Context& c, u32 object, const RefreshSites& s) {
  CallArgs(c, s.object_site, game::kObjectMatrix, {object, object + 0x10, object + 0x20, object + 0x30});
  if (R16(object + 0x04) == 0) return;
  u32 j = 0;
  do {
    lifted::LoopHead(c, s.head);
    const u32 part = R32(object + 0xA0) + 0x100 * j;
    CallArgs(c, s.part_site, game::kPartMatrix, {object, part, part + 0x40});
    const u32 matrix = R32(object + 0xA0) + 0x100 * j + 0x40;
    CallArgs(c, s.product_site, game::kProduct, {matrix, object + 0x40, matrix});
    ++j;
  } while (j < R16(object + 0x04));
}

// Adds x, y and z to the floats at to, to + 4 and to + 8.
void AddThree(u32 to, u32 x, u32 y, u32 z) {
  W32(to + 0, generated::FloatAdd(R32(to + 0), x));
  W32(to + 4, generated::FloatAdd(R32(to + 4), y));
  W32(to + 8, generated::FloatAdd(R32(to + 8), z));
}

// Where a turn routine makes the calls of its swing.
struct SwingSites {
  u32 subtract, rotate_x, rotate_y, rotate_z, transform;
};

// The attached record's swing: the offset O of the record from the object turned
// by the wrapped steps (matrix M); the caller places the record afterwards when it does.
void SwingOffset(Context& c, u32 object, u32 attached, u32 o, u32 m, u32 x, u32 y, u32 z, u32 k, u32 w,
                 const SwingSites& s) {
  CallArgs(c, s.subtract, game::kVectorSub, {o, attached + 0x10, object + 0x10});
  W32(o + 0x0C, kOne);
  c.fpr[12] = ReduceAngle(x, k, w);
  CallArgs(c, s.rotate_x, game::kRotateX, {m, game::kBaseMatrix});
  c.fpr[12] = ReduceAngle(y, k, w);
  CallArgs(c, s.rotate_y, game::kRotateY, {m, m});
  c.fpr[12] = ReduceAngle(z, k, w);
  CallArgs(c, s.rotate_z, game::kRotZ, {m, m});
  CallArgs(c, s.transform, game::kTransform, {o, m, o});
}

// The swing's end: the record placed at the object's position plus the turned offset.
void PlaceAttached(u32 object, u32 o) {
  const u32 attached = R32(object + 0xC0);
  W32(attached + 0x10, generated::FloatAdd(R32(object + 0x10), R32(o + 0)));
  W32(attached + 0x14, generated::FloatAdd(R32(object + 0x14), R32(o + 4)));
  W32(attached + 0x18, generated::FloatAdd(R32(object + 0x18), R32(o + 8)));
}

// The range correction of one angle: above the bound it loses `minus`, then below the lower
// bound it gains `plus` (added in front).
void CorrectAngle(u32 at, u32 upper, u32 minus, u32 lower, u32 plus) {
  if (FloatBelow(upper, R32(at))) W32(at, generated::FloatSub(R32(at), minus));
  const u32 a = R32(at);
  if (FloatBelow(a, lower)) W32(at, generated::FloatAdd(plus, a));
}

}  // namespace

// Object move by a fixed step per frame: operands kind, number, step x, y, z, frames left.
void F_001A97B8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 task = Lo(c, kA0);
  OpenFrame(c, 0x50);
  CallArgs(c, 0x001A97D8, game::kOperand, {R32(task + 0x08), R32(task + 0x10)});
  const u32 object = Lo(c, kV0);
  AddThree(object + 0x10, R32(task + 0x18), R32(task + 0x20), R32(task + 0x28));
  if (R32(task + 0x08) == 0) {
    const u32 attached = R32(object + 0xC0);
    AddThree(attached + 0x10, R32(task + 0x18), R32(task + 0x20), R32(task + 0x28));
    W32(object + 0x148, generated::FloatAdd(R32(object + 0x148), R32(task + 0x20)));
    W32(object + 0x14C, generated::FloatAdd(R32(object + 0x14C), R32(task + 0x20)));
  }
  RefreshModel(c, object, {0x001A987C, 0x001A98A8, 0x001A98C0, 0x001A9898});
  const u32 left = R32(task + 0x30) - 1;
  W32(task + 0x30, left);
  if (static_cast<i32>(left) <= 0) W32(task, 0);
  Set(c, kV0, left);
  CloseFrame(c, 0x50);
  c.gpr[kRa] = ra;
}

// Object turn by fixed angle steps per frame: operands kind, number, steps x, y, z, frames left.
void F_001A9908(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 task = Lo(c, kA0);
  const u32 sp = OpenFrame(c, 0xB0);
  W32(sp + 0xA8, c.fpr[21]);
  W32(sp + 0xA0, c.fpr[20]);
  const u32 k1 = R32(0x0043FA08);
  const u32 k2 = R32(0x0043FA0C);
  c.fpr[20] = k2;
  c.fpr[21] = k1;
  CallArgs(c, 0x001A9938, game::kOperand, {R32(task + 0x08), R32(task + 0x10)});
  const u32 object = Lo(c, kV0);
  const u32 attached = R32(object + 0xC0);
  AddThree(object + 0x20, R32(task + 0x18), R32(task + 0x20), R32(task + 0x28));
  SwingOffset(c, object, attached, sp, sp + 0x10, R32(task + 0x18), R32(task + 0x20), R32(task + 0x28), k1, k2,
              {0x001A9984, 0x001A99D4, 0x001A9A10, 0x001A9A4C, 0x001A9A5C});
  if (R32(task + 0x08) == 0) PlaceAttached(object, sp);
  const u32 lower = R32(0x0043FA10);
  for (u32 at = object + 0x20; at <= object + 0x28; at += 4) CorrectAngle(at, k1, k2, lower, k2);
  RefreshModel(c, object, {0x001A9B58, 0x001A9B80, 0x001A9B98, 0x001A9B70});
  const u32 left = R32(task + 0x30) - 1;
  W32(task + 0x30, left);
  if (static_cast<i32>(left) <= 0) W32(task, 0);
  c.fpr[20] = R32(sp + 0xA0);
  c.fpr[21] = R32(sp + 0xA8);
  Set(c, kV0, left);
  CloseFrame(c, 0xB0);
  c.gpr[kRa] = ra;
}

// Object move to a target in N equal steps: operands kind, number, target x, y, z, N.
void F_001AA140(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 task = Lo(c, kA0);
  const u32 step = OpenFrame(c, 0x60);
  CallArgs(c, 0x001AA160, game::kOperand, {R32(task + 0x08), R32(task + 0x10)});
  const u32 object = Lo(c, kV0);
  if (R32(task + 0x84) == 0) {
    W32(task + 0xA0, R32(object + 0x10));
    W32(task + 0xA4, R32(object + 0x14));
    W32(task + 0xA8, R32(object + 0x18));
  }
  W32(step + 0, generated::FloatSub(R32(task + 0x18), R32(task + 0xA0)));
  W32(step + 4, generated::FloatSub(R32(task + 0x20), R32(task + 0xA4)));
  W32(task + 0x84, R32(task + 0x84) + 1);
  W32(step + 8, generated::FloatSub(R32(task + 0x28), R32(task + 0xA8)));
  W32(step + 12, kOne);
  c.fpr[12] = generated::FloatDiv(kOne, generated::FloatFromInt(R32(task + 0x30)));
  CallArgs(c, 0x001AA1F4, game::kScale, {step, step});
  CallArgs(c, 0x001AA204, game::kAdd, {object + 0x10, object + 0x10, step});
  const i32 type = RS32(object + 0x80);
  if (type == 2) {
    CallArgs(c, 0x001AA2E8, game::kMotion, {object});
  } else if (type == 1) {
    const u32 attached = R32(object + 0xC0);
    AddThree(attached + 0x10, R32(step + 0), R32(step + 4), R32(step + 8));
    W32(object + 0x148, generated::FloatAdd(R32(object + 0x148), R32(step + 4)));
    W32(object + 0x14C, generated::FloatAdd(R32(object + 0x14C), R32(step + 4)));
    RefreshModel(c, object, {0x001AA290, 0x001AA2B8, 0x001AA2D0, 0x001AA2A8});
    CallArgs(c, 0x001AA2E8, game::kMotion, {object});
  }
  if (RS32(task + 0x84) >= RS32(task + 0x30)) W32(task, 0);
  Set(c, kV0, RS32(task + 0x84) < RS32(task + 0x30) ? 1 : 0);
  Set(c, kV1, R32(task + 0x30));
  CloseFrame(c, 0x60);
  c.gpr[kRa] = ra;
}

// Object turn to target angles in N equal steps: operands kind, number, targets x, y, z, N.
void F_001AA320(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 task = Lo(c, kA0);
  const u32 sp = OpenFrame(c, 0xE0);
  W32(sp + 0xD0, c.fpr[22]);
  W32(sp + 0xC8, c.fpr[21]);
  W32(sp + 0xC0, c.fpr[20]);
  CallArgs(c, 0x001AA350, game::kOperand, {R32(task + 0x08), R32(task + 0x10)});
  const u32 object = Lo(c, kV0);
  if (R32(task + 0x84) == 0) {
    W32(task + 0xA0, R32(object + 0x20));
    W32(task + 0xA4, R32(object + 0x24));
    W32(task + 0xA8, R32(object + 0x28));
  }
  const u32 unit = R32(0x0043FA14);
  const u32 step = sp + 0x10;
  W32(step + 12, kOne);
  W32(step + 0, generated::FloatSub(generated::FloatMul(unit, R32(task + 0x18)), R32(task + 0xA0)));
  W32(task + 0x84, R32(task + 0x84) + 1);
  W32(step + 4, generated::FloatSub(generated::FloatMul(R32(task + 0x20), unit), R32(task + 0xA4)));
  W32(step + 8, generated::FloatSub(generated::FloatMul(R32(task + 0x28), unit), R32(task + 0xA8)));
  c.fpr[12] = generated::FloatDiv(kOne, generated::FloatFromInt(R32(task + 0x30)));
  CallArgs(c, 0x001AA3F0, game::kScale, {step, step});
  AddThree(object + 0x20, R32(step + 0), R32(step + 4), R32(step + 8));
  const u32 upper = R32(0x0043FA18);
  const u32 lower = R32(0x0043FA20);
  CorrectAngle(object + 0x20, upper, R32(0x0043FA1C), lower, R32(0x0043FA24));
  CorrectAngle(object + 0x24, upper, R32(0x0043FA28), lower, R32(0x0043FA2C));
  const i32 type = RS32(object + 0x80);
  if (type == 2) {
    CallArgs(c, 0x001AA650, game::kMotion, {object});
  } else if (type == 1) {
    const u32 w = R32(0x0043FA30);
    c.fpr[20] = w;
    c.fpr[21] = R32(0x0043FA18);
    c.fpr[22] = kOne;
    const u32 attached = R32(object + 0xC0);
    SwingOffset(c, object, attached, sp, sp + 0x20, R32(step + 0), R32(step + 4), R32(step + 8), R32(0x0043FA18), w,
                {0x001AA4D8, 0x001AA524, 0x001AA560, 0x001AA59C, 0x001AA5AC});
    PlaceAttached(object, sp);
    RefreshModel(c, object, {0x001AA5F4, 0x001AA620, 0x001AA638, 0x001AA610});
    CallArgs(c, 0x001AA650, game::kMotion, {object});
  }
  if (RS32(task + 0x84) >= RS32(task + 0x30)) W32(task, 0);
  c.fpr[20] = R32(sp + 0xC0);
  c.fpr[21] = R32(sp + 0xC8);
  c.fpr[22] = R32(sp + 0xD0);
  Set(c, kV0, RS32(task + 0x84) < RS32(task + 0x30) ? 1 : 0);
  Set(c, kV1, R32(task + 0x30));
  CloseFrame(c, 0xE0);
  c.gpr[kRa] = ra;
}

// ---- the scene-state task routines ----

// Event scene on.
void F_001A9E00(lifted::Context& c) {
  W8(game::kInputBlock, 1);
  W32(Lo(c, kA0), 0);
  Set(c, kV0, 1);
  Set(c, kV1, 0x002B0000);
}

// Event scene off.
void F_001A9E18(lifted::Context& c) {
  W8(game::kInputBlock, 0);
  W32(Lo(c, kA0), 0);
  Set(c, kV0, 0x002B0000);
}

namespace {

// The fade body: mode set with the step on the first call, then the wait for the value 255.
void Fade(Context& c, u32 mode) {
  const u32 task = Lo(c, kA0);
  if (R32(task + kTaskWork) == 0) {
    W8(game::kFadeState, mode);
    W16(game::kFadeValue, 0);
    W8(game::kFadeStep, R8(task + 8));
    W32(task + kTaskWork, 1);
  }
  const i32 value = RS16(game::kFadeValue);
  if (value > 254) W32(task, 0);
  Set(c, kV0, value < 255 ? 1 : 0);
  Set(c, kV1, 0x002B67D0);
}

}  // namespace

void F_001A9E28(lifted::Context& c) { Fade(c, 2); }

void F_001A9E78(lifted::Context& c) { Fade(c, 1); }

// Bands in: operand 0 top height, operand 1 bottom height, operand 2 frames.
void F_001A9EC8(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  W8(game::kBandFlag, 1);
  const u32 n = R32(task + kTaskWork) + 1;
  W32(task + kTaskWork, n);
  const i32 d = RS32(task + 24);
  if (d == 0) lifted::Trap(0x001A9EF8);
  auto part = [&](u32 height) {
    const i32 p = static_cast<i32>(height * n);
    if (p == static_cast<i32>(0x80000000u) && d == -1) return 0x80000000u;
    return static_cast<u32>(p / d);
  };
  W8(game::kTopBand, part(R32(task + 8)));
  W8(game::kBottomBand, part(R32(task + 16)));
  if (d <= static_cast<i32>(n)) W32(task, 0);
  Set(c, kV0, static_cast<i32>(n) < d ? 1 : 0);
  Set(c, kV1, static_cast<u32>(d));
}

// Bands out: operand 0 frames; the bands shrink from the heights captured at the start.
void F_001A9F40(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  if (R32(task + kTaskWork + 4) == 0) {
    W32(task + kTaskWork + 4, R8(game::kTopBand));
    W32(task + kTaskWork + 8, R8(game::kBottomBand));
  }
  const u32 n = R32(task + kTaskWork) + 1;
  W32(task + kTaskWork, n);
  const i32 d = RS32(task + 8);
  if (d == 0) lifted::Trap(0x001A9F88);
  auto part = [&](u32 height) {
    const i32 p = static_cast<i32>(height * (static_cast<u32>(d) - n));
    if (p == static_cast<i32>(0x80000000u) && d == -1) return 0x80000000u;
    return static_cast<u32>(p / d);
  };
  W8(game::kTopBand, part(R32(task + kTaskWork + 4)));
  W8(game::kBottomBand, part(R32(task + kTaskWork + 8)));
  if (static_cast<i32>(n) >= d) {
    W8(game::kBandFlag, 0);
    W32(task, 0);
  }
  Set(c, kV0, static_cast<u32>(d));
  Set(c, kV1, static_cast<i32>(n) < d ? 1 : 0);
}

void F_001AA000(lifted::Context& c) { Fade(c, 6); }

// Mission result: operand 0 asks for a result, unless one is set.
void F_001AA058(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  const i32 current = RS8(game::kOutcome);
  if (current != 0) {
    W32(task, 0);
    Set(c, kV0, static_cast<u32>(current));
    return;
  }
  const u32 x = R32(task + 8);
  if (x == 6) {
    W8(game::kPaused, 1);
    W8(game::kOutcome, 1);
    Set(c, kV0, 1);
  } else if (x == 5) {
    W8(game::kPaused, 1);
    W8(game::kOutcome, 3);
    Set(c, kV0, 6);
  } else {
    W8(game::kOutcome, x);
    Set(c, kV0, 6);
  }
  W32(task, 0);
  Set(c, kV1, 0x002B67D0);
}

// ---- the small routines of the script area ----

// Routines that return at once.
void F_001A7EA0(lifted::Context&) {}
void F_001A7EA8(lifted::Context&) {}
void F_001A7EB0(lifted::Context&) {}
void F_001A7EB8(lifted::Context&) {}
void F_001A7EC0(lifted::Context&) {}
void F_001A7EC8(lifted::Context&) {}

// Forwards a0's routine at +132 the arguments a1, then the six further argument registers as an
// array of 64-bit words on the stack (a2 = its address).
void F_001A7ED0(lifted::Context& c) {
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  const unsigned further[] = {kA2, kA3, lifted::kT0, lifted::kT1, lifted::kT2, lifted::kT3};
  for (u32 i = 0; i < 6; ++i) W64(sp + 80 + 8 * i, c.gpr[further[i]]);
  const u32 object = Lo(c, kA0);
  if (object == 0) return;
  const u32 routine = R32(object + 132);
  if (routine == 0) {
    Set(c, kV0, 0);
    return;
  }
  Set(c, kA2, sp + 80);
  CallFrom(c, 0x001A7F00, routine);
}

// A busy wait of 16 empty passes.
void F_001A7F80(lifted::Context& c) {
  for (u32 i = 0; i < 16; ++i) lifted::LoopHead(c, 0x001A7F88);
  Set(c, kV0, 0xFFFFFFFF);
}

// ---- the overlay statement and the overlay tasks ----

namespace {
constexpr u32 kOverlayCount = game::kOverlay + 4;
}  // namespace

// Overlay statement: a0 = the statement; its text block into the overlay record, the overlay on.
void F_001A9268(lifted::Context& c) {
  const u32 statement = Lo(c, kA0);
  const u32 state = R32(game::kOverlay);
  const u32 n = R16(statement);
  W32(kOverlayCount, n);
  W32(game::kOverlay, state == 3 ? 3 : 1);
  W16(game::kOverlay + 8, R16(statement + 6));
  W16(game::kOverlay + 10, R16(statement + 4));
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x001A92B8);
    W32(game::kOverlay + 0x40 + 4 * i, R32(statement + 8 + 4 * i));
  }
  Set(c, kV0, statement + 8 + 4 * n);
  Set(c, kV1, 0);
}

// Overlay close task: the overlay off at once.
void F_001A94B0(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  W32(game::kOverlay, 0);
  W32(kOverlayCount, 0);
  Frame frame(c, 32);
  CallFrom(c, 0x001A94B0 + 8, game::kOverlayClear);
  W32(task, 0);
}

// Overlay wait task: ends once the text is closed and the overlay is off or held.
void F_001A94E8(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  const u32 count = R32(kOverlayCount);
  const u32 state = R32(game::kOverlay);
  if (count != 0) return;
  if (state == 0) W32(task, 0);
  if (R32(game::kOverlay) == 3) W32(task, 0);
}

// ---- the sound tasks ----

namespace {
constexpr u32 kPlayAt = 0x001989B0, kPlayAtOther = 0x00198A20;
constexpr u32 kVoiceMove = 0x00198A90;

u32 Operand(u32 task, u32 j) { return R32(task + 8 + 8 * j); }

// A sound task's one call from its entry + 8, then the task ended.
void SoundCall(Context& c, u32 entry, u32 target, std::initializer_list<u32> args, bool set_args = true) {
  const u32 task = Lo(c, kA0);
  Frame frame(c, 32);
  if (set_args) PutArgs(c, args);
  CallFrom(c, entry + 8, target);
  W32(task, 0);
}

// A play task with a result: the play call, then the voice slot into the reference at slot.
void PlayAndStore(Context& c, u32 entry, u32 target, u32 slot, bool at_point) {
  const u32 task = Lo(c, kA0);
  Frame frame(c, 32);
  if (at_point) {
    PutArgs(c, {Operand(task, 0), Operand(task, 1), Operand(task, 2)});
    for (u32 j = 0; j < 4; ++j) c.fpr[12 + j] = Operand(task, 3 + j);
  } else {
    PutArgs(c, {Operand(task, 0), (Operand(task, 2) << 16) | Operand(task, 1)});
  }
  CallFrom(c, entry + 8, target);
  CallArgs(c, entry + 16, game::kStoreInt, {task + slot, Lo(c, kV0)});
  W32(task, 0);
}
}  // namespace

void F_001A9598(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  SoundCall(c, 0x001A9598, game::kVoiceStop, {Operand(task, 0), Operand(task, 1)});
}

void F_001A95C8(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  SoundCall(c, 0x001A95C8, game::kSound, {Operand(task, 0), (Operand(task, 2) << 16) | Operand(task, 1)});
}

void F_001A9608(lifted::Context& c) { PlayAndStore(c, 0x001A9608, game::kPlayOther, 28, false); }

void F_001A9650(lifted::Context& c) { PlayAndStore(c, 0x001A9650, kPlayAt, 60, true); }

void F_001A96A0(lifted::Context& c) { PlayAndStore(c, 0x001A96A0, kPlayAtOther, 60, true); }

void F_001A96F0(lifted::Context& c) { SoundCall(c, 0x001A96F0, game::kMusicRelease, {}, false); }

void F_001A9718(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  for (u32 j = 0; j < 4; ++j) c.fpr[12 + j] = Operand(task, 1 + j);
  SoundCall(c, 0x001A9718, kVoiceMove, {Operand(task, 0)});
}

void F_001A9758(lifted::Context& c) { SoundCall(c, 0x001A9758, game::kMusic, {}, false); }

void F_001A9780(lifted::Context& c) { SoundCall(c, 0x001A9780, game::kSequenceFadeOut, {}, false); }

// ---- the stage point move ----

// Moves stage point record operand 0 to the operands' targets over operand 6 calls.
void F_001A9BE8(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  const u32 r = R32(game::kStageData) + 0x76280 + 32 * R32(task + 0x08);
  if (R32(task + 0x84) == 0) {
    const u32 frames = R32(task + 0x38);
    const u32 d = FloatFromInt(frames);
    W32(task + 0x88, R32(r + 0x00));
    W32(task + 0x8C, R32(r + 0x04));
    W32(task + 0x90, R32(r + 0x08));
    W32(task + 0x84, frames);
    W32(task + 0xA0, FloatDiv(FloatSub(R32(task + 0x10), R32(r + 0x18)), d));
    W32(task + 0xA4, FloatDiv(FloatSub(R32(task + 0x18), R32(r + 0x1C)), d));
    for (u32 j = 0; j < 3; ++j)
      W32(task + 0xA8 + 4 * j,
          FloatDiv(FloatSub(FloatFromInt(R32(task + 0x20 + 8 * j)), FloatFromInt(R32(r + 4 * j))), d));
  }
  W32(r + 0x18, FloatAdd(R32(r + 0x18), R32(task + 0xA0)));
  W32(r + 0x1C, FloatAdd(R32(r + 0x1C), R32(task + 0xA4)));
  const u32 e = FloatFromInt(R32(task + 0x84) - R32(task + 0x38));
  u32 last = 0;
  for (u32 j = 0; j < 3; ++j) {
    last = R32(task + 0x88 + 4 * j) + IntFromFloat(FloatMul(R32(task + 0xA8 + 4 * j), e));
    W32(r + 4 * j, last);
  }
  const u32 left = R32(task + 0x38) - 1;
  W32(task + 0x38, left);
  if (static_cast<i32>(left) <= 0) W32(task, 0);
  Set(c, kV0, left);
  Set(c, kV1, last);
}

// ---- the message, music and wait tasks ----

namespace {
constexpr u32 kMissionMusic = 0x00196B08;
}  // namespace

// Dialogue line: operand 1's text entry with message number operand 0, once no result is set.
void F_001A9DA8(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  const u32 sp = OpenFrame(c, 32);
  W64(sp + 16, c.gpr[kRa]);
  const i32 result = RS8(game::kOutcome);
  if (result != 0) {
    Set(c, kV0, static_cast<u32>(result));
    Set(c, kV1, 0x002B0000);
  } else {
    const u32 text = R32(game::kStageData) + 0x76D80 + 128 * R32(task + 0x10);
    CallArgs(c, 0x001A9DA8 + 8, game::kQueueDialogue, {text, R32(task + 0x08)});
    W32(task, 0);
  }
  c.gpr[kRa] = R64(sp + 16);
  CloseFrame(c, 32);
}

// Button wait: ends when a button of the mask in operand 0 is held.
void F_001A9FE0(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  const u32 mask = R32(task + 0x08);
  const u32 held = R32(game::kFrameLoopButtons) & mask;
  if (held != 0) W32(task, 0);
  Set(c, kV0, held);
  Set(c, kV1, mask);
}

// Ends its task and does nothing else.
void F_001AA050(lifted::Context& c) { W32(Lo(c, kA0), 0); }

void F_001AA0B0(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  SoundCall(c, 0x001AA0B0, game::kMusicStart, {Operand(task, 0), 0});
}

void F_001AA0E0(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  SoundCall(c, 0x001AA0E0, game::kSystemMessage, {Operand(task, 0)});
}

void F_001AA110(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  SoundCall(c, 0x001AA110, kMissionMusic, {Operand(task, 0)});
}

// ---- the mode byte, the scripted sound lists, their update and the item award ----

namespace {
constexpr u32 kSphereSize = 32, kSphereCapacity = 64, kBandSize = 16, kBandCapacity = 16;
constexpr u32 kListenerHeading = 0x003C35A4;
constexpr u32 kAngleFactor = 0x0043FA34;
constexpr u32 kF0 = 0x00000000, kF20 = 0x41A00000, kF63 = 0x427C0000, kF90 = 0x42B40000;
constexpr u32 kF108 = 0x42D80000, kF127 = 0x42FE0000, kF180 = 0x43340000, kF255 = 0x437F0000;
constexpr u32 kF360 = 0x43B40000;

// The callee-saved float registers f20 on, as 32-bit words at sp + at, 8 bytes apart.
void SaveFloats(const Context& c, u32 at, u32 n) {
  for (u32 i = 0; i < n; ++i) W32(at + 8 * i, c.fpr[20 + i]);
}
void LoadFloats(Context& c, u32 at, u32 n) {
  for (u32 i = 0; i < n; ++i) c.fpr[20 + i] = R32(at + 8 * i);
}

i32 DriverVoice(u32 slot) { return RS16(game::kSoundVoiceSlots + 128 * slot + 0x36); }

// A list stop: every entry's voice stopped at once, then the list emptied.
void StopList(Context& c, u32 count, u32 list, u32 size, u32 voice, u32 head, u32 site) {
  Frame frame(c, 48);
  W64(frame.Sp() + 32, c.gpr[kRa]);
  for (u32 i = 0; static_cast<i32>(i) < RS32(count); ++i) {
    lifted::LoopHead(c, head);
    CallArgs(c, site, game::kVoiceStop, {R32(list + size * i + voice), 0});
  }
  W32(count, 0);
  c.gpr[kRa] = R64(frame.Sp() + 32);
}
}  // namespace

// Mode byte: 1 when operand 0 is 0, else 0.
void F_001AA698(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  const u32 b = R32(task + 8) == 0 ? 1 : 0;
  W8(game::kHudHide, b);
  W32(task, 0);
  Set(c, kV0, b);
  Set(c, kV1, 0x002B0000);
}

// Appends a sound sphere: operands 1-3 the point, 0 the voice slot, 4 the radius. An add past the
// list's 64 entries is dropped (the task still ends), so that no write leaves the list.
void F_001AA6B0(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  const u32 n = R32(game::kSphereCount);
  const u32 e = game::kSphereList + kSphereSize * n;
  if (n < kSphereCapacity) {
    W32(e + 0x00, R32(task + 16));
    W32(e + 0x10, R32(task + 8));
    W32(game::kSphereCount, n + 1);
    W32(e + 0x04, R32(task + 24));
  }
  W32(task, 0);
  c.fpr[0] = R32(task + 32);
  c.fpr[1] = R32(task + 40);
  if (n < kSphereCapacity) {
    W32(e + 0x08, c.fpr[0]);
    W32(e + 0x14, c.fpr[1]);
  }
  Set(c, lifted::kA1, n + 1);
  Set(c, kA2, R32(task + 8));
  Set(c, kV0, game::kSphereList);
  Set(c, kV1, e);
}

// The sphere list's voice: volume from the points within their radius, pan from their headings.
void F_001AA700(lifted::Context& c) {
  Frame frame(c, 176);
  const u32 sp = frame.Sp();
  SaveFloats(c, sp + 112, 8);
  if (R32(game::kSphereCount) != 0) {
    u32 heading = kListenerHeading;
    if (R32(game::kViewMode) == 2) {
      CallArgs(c, 0x001AA784, game::kCopyQuadword, {sp, game::kListener});
    } else {
      const u32 camera = game::kCameraRecords + 256 * R32(game::kCurrentPlayer);
      heading = camera + 0x24;
      CallArgs(c, 0x001AA76C, game::kCopyQuadword, {sp, camera + 0x10});
    }
    const u32 h = R32(heading);
    u32 pan = kF63, volume = kF0, weight = kF0, weighted = kF0, audible = 0, slot = 0;
    u32 i = 0;
    do {
      lifted::LoopHead(c, 0x001AA7F8);
      const u32 e = game::kSphereList + kSphereSize * i;
      const u32 radius = R32(e + 0x14);
      const u32 r2 = FloatMul(radius, radius);
      slot = R32(e + 0x10);
      CallArgs(c, 0x001AA80C, game::kVectorSub, {sp + 16, sp, e});
      const u32 dx = R32(sp + 16), dy = R32(sp + 20), dz = R32(sp + 24);
      const u32 d2 = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
      if (FloatAbove(r2, d2)) {
        const u32 v = FloatDiv(FloatMul(FloatSub(r2, d2), kF127), r2);
        CallArgs(c, 0x001AA860, game::kHeadingTo, {sp, e});
        u32 t = FloatMul(FloatSub(c.fpr[0], h), R32(kAngleFactor));
        if (FloatAbove(t, kF360)) t = FloatSub(t, kF360);
        if (FloatAbove(kF0, t)) t = FloatAdd(t, kF360);
        t = FloatSub(t, kF180);
        t = FloatMul(t, kF63);
        t = FloatDiv(t, kF90);
        u32 q = FloatAdd(t, kF63);
        if (FloatAbove(q, kF127)) q = FloatSub(kF255, q);
        if (FloatAbove(q, kF108)) q = kF108;
        if (FloatAbove(kF0, q)) q = FloatNeg(q);
        if (FloatAbove(kF20, q)) q = kF20;
        volume = FloatAdd(volume, v);
        weight = FloatAdd(weight, v);
        weighted = FloatAdd(weighted, FloatMul(v, q));
        ++audible;
      }
      ++i;
    } while (static_cast<i32>(i) < RS32(game::kSphereCount));
    if (audible != 0) pan = FloatDiv(weighted, weight);
    const u32 vol = IntFromFloat(volume);
    const u32 p = IntFromFloat(pan);
    CallArgs(c, 0x001AA98C, game::kVoiceCommand,
             {0, static_cast<u32>(DriverVoice(slot)), static_cast<i32>(vol) < 128 ? vol : 127});
    CallArgs(c, 0x001AA99C, game::kVoiceCommand, {1, static_cast<u32>(DriverVoice(slot)), p});
  }
  LoadFloats(c, sp + 112, 8);
}

// Appends a sound band: operand 1 the height, 0 the voice slot, 2 the range. An add past the
// list's 16 entries is dropped (the task still ends).
void F_001AA9E0(lifted::Context& c) {
  const u32 task = Lo(c, kA0);
  const u32 n = R32(game::kBandCount);
  const u32 e = game::kBandList + kBandSize * n;
  if (n < kBandCapacity) {
    W32(e + 0x00, R32(task + 16));
    W32(e + 0x04, R32(task + 8));
    W32(game::kBandCount, n + 1);
  }
  c.fpr[0] = R32(task + 24);
  if (n < kBandCapacity) W32(e + 0x08, c.fpr[0]);
  W32(task, 0);
  Set(c, kV0, game::kBandList);
  Set(c, kV1, e);
}

// The band list: each entry's voice gets its volume from the listener's height.
void F_001AAA20(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  SaveFloats(c, sp + 64, 3);
  const u32 y_listener = R32(game::kViewMode) == 2 ? R32(game::kListener + 4)
                                                   : R32(game::kCameraRecords + 256 * R32(game::kCurrentPlayer) + 0x14);
  if (RS32(game::kBandCount) >= 1) {
    u32 i = 0;
    do {
      lifted::LoopHead(c, 0x001AAAA0);
      const u32 e = game::kBandList + kBandSize * i;
      u32 y = FloatSub(R32(e), y_listener);
      if (!FloatAbove(y, kF0)) y = FloatNeg(y);
      const u32 range = R32(e + 8);
      u32 v = FloatDiv(FloatMul(FloatSub(range, y), kF127), range);
      if (FloatAbove(v, kF127)) v = kF127;
      if (FloatAbove(kF0, v)) v = kF0;
      CallArgs(c, 0x001AAB10, game::kVoiceCommand, {0, static_cast<u32>(DriverVoice(R32(e + 4))), IntFromFloat(v)});
      ++i;
    } while (static_cast<i32>(i) < RS32(game::kBandCount));
  }
  LoadFloats(c, sp + 64, 3);
}

// Stops the spheres' voices and empties the sphere list.
void F_001AAB50(lifted::Context& c) {
  StopList(c, game::kSphereCount, game::kSphereList, kSphereSize, 0x10, 0x001AAB78, 0x001AAB80);
}

// Stops the bands' voices and empties the band list.
void F_001AABB0(lifted::Context& c) {
  StopList(c, game::kBandCount, game::kBandList, kBandSize, 0x04, 0x001AABD8, 0x001AABE0);
}

namespace {
constexpr u32 kAward = 0x001AAC10, kAwardTable = 0x00434C60;

// The item award's entry, its four table targets and the way on after its first call.
bool AwardNamed(u32 t) {
  return t == kAward || t == 0x001AAC48 || t == 0x001AAC60 || t == 0x001AAC88 || t == 0x001AAC90 ||
         t == 0x001AACB8;
}

u32 SignedByte(u32 v) { return static_cast<u32>(static_cast<i32>(static_cast<i8>(v & 0xFF))); }
}  // namespace

// Item award: operand 0 selects the category through the game's table, operand 1 is the item
// counted from 1; every call counts one award. Written in stretches between its entry, the
// table's four targets and the return after the first call.
void F_001AAC10(lifted::Context& c) {
  StretchEntry entry;
  u32 task = Lo(c, lifted::kS0);
  u32 at = kAward;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kColourFade, AwardNamed));
    u32 target = 0;
    switch (at) {
      case kAward: {
        const u32 sp = OpenFrame(c, 32);
        W64(sp + 0, c.gpr[kS0]);
        W64(sp + 16, c.gpr[kRa]);
        task = Lo(c, kA0);
        c.gpr[kS0] = c.gpr[kA0];
        const u32 selector = R32(task + 8);
        if (selector >= 14) {
          at = 0x001AACB8;
          continue;
        }
        target = R32(kAwardTable + 4 * selector);
        break;
      }
      case 0x001AAC48:
      case 0x001AAC60: {
        const u32 category = at == 0x001AAC48 ? SignedByte(R8(task + 8)) : R32(task + 8) + 1;
        CallArgs(c, 0x001AAC80, game::kGiveItem, {1, category, SignedByte(R8(task + 16) - 1)});
        at = 0x001AAC88;
        continue;
      }
      case 0x001AAC88:
        at = 0x001AACB8;
        continue;
      case 0x001AAC90:
        CallArgs(c, 0x001AACB0, game::kGiveItem, {1, R32(task + 8) + 1, SignedByte(R8(task + 16) - 1)});
        at = 0x001AACB8;
        continue;
      default: {
        const u32 count = R32(game::kProgressCounter) + 1;
        W32(game::kProgressCounter, count);
        W32(task, 0);
        const u32 sp = Sp(c);
        c.gpr[kS0] = R64(sp + 0);
        c.gpr[kRa] = R64(sp + 16);
        CloseFrame(c, 32);
        Set(c, kV0, count);
        Set(c, kV1, 0x003B8C80);
        return;
      }
    }
    if (!entry.Jump(target, kAward, game::kColourFade, AwardNamed, at)) {
      lifted::TailCall(c, target);
      return;
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001A7CC0, F_001A7CC0, nullptr, 296},
    {0x001A7DE8, F_001A7DE8, nullptr, 184},
    {0x001A7EA0, F_001A7EA0, nullptr, 8},
    {0x001A7EA8, F_001A7EA8, nullptr, 8},
    {0x001A7EB0, F_001A7EB0, nullptr, 8},
    {0x001A7EB8, F_001A7EB8, nullptr, 8},
    {0x001A7EC0, F_001A7EC0, nullptr, 8},
    {0x001A7EC8, F_001A7EC8, nullptr, 8},
    {0x001A7ED0, F_001A7ED0, nullptr, 68},
    {0x001A7F18, F_001A7F18, nullptr, 56},
    {0x001A7F50, F_001A7F50, nullptr, 48},
    {0x001A7F80, F_001A7F80, nullptr, 44},
    {0x001A7FB0, F_001A7FB0, nullptr, 184},
    {0x001A8068, F_001A8068, nullptr, 336},
    {0x001A81B8, F_001A81B8, nullptr, 32},
    {0x001A81D8, F_001A81D8, nullptr, 80},
    {0x001A8228, F_001A8228, nullptr, 120},
    {0x001A82A0, F_001A82A0, nullptr, 152},
    {0x001A8338, F_001A8338, nullptr, 152},
    {0x001A83D0, F_001A83D0, nullptr, 256},
    {0x001A84D0, F_001A84D0, nullptr, 280},
    {0x001A85E8, F_001A85E8, nullptr, 336},
    {0x001A8738, F_001A8738, nullptr, 112},
    {0x001A87A8, F_001A87A8, nullptr, 720},
    {0x001A8A78, F_001A8A78, nullptr, 812},
    {0x001A8DA8, F_001A8DA8, nullptr, 540},
    {0x001A8FC8, F_001A8FC8, nullptr, 116},
    {0x001A9040, F_001A9040, nullptr, 120},
    {0x001A90B8, F_001A90B8, nullptr, 120},
    {0x001A9130, F_001A9130, nullptr, 116},
    {0x001A91A8, F_001A91A8, nullptr, 188},
    {0x001A9268, F_001A9268, nullptr, 116},
    {0x001A92E0, F_001A92E0, nullptr, 148},
    {0x001A9378, F_001A9378, nullptr, 156},
    {0x001A9418, F_001A9418, nullptr, 8},
    {0x001A9420, F_001A9420, nullptr, 28},
    {0x001A9440, F_001A9440, nullptr, 108},
    {0x001A94B0, F_001A94B0, nullptr, 56},
    {0x001A94E8, F_001A94E8, nullptr, 52},
    {0x001A9520, F_001A9520, nullptr, 116},
    {0x001A9598, F_001A9598, nullptr, 48},
    {0x001A95C8, F_001A95C8, nullptr, 60},
    {0x001A9608, F_001A9608, nullptr, 72},
    {0x001A9650, F_001A9650, nullptr, 80},
    {0x001A96A0, F_001A96A0, nullptr, 80},
    {0x001A96F0, F_001A96F0, nullptr, 40},
    {0x001A9718, F_001A9718, nullptr, 60},
    {0x001A9758, F_001A9758, nullptr, 40},
    {0x001A9780, F_001A9780, nullptr, 40},
    {0x001A97A8, F_001A97A8, nullptr, 8},
    {0x001A97B0, F_001A97B0, nullptr, 8},
    {0x001A97B8, F_001A97B8, nullptr, 336},
    {0x001A9908, F_001A9908, nullptr, 736},
    {0x001A9BE8, F_001A9BE8, nullptr, 448},
    {0x001A9DA8, F_001A9DA8, nullptr, 88},
    {0x001A9E00, F_001A9E00, nullptr, 24},
    {0x001A9E18, F_001A9E18, nullptr, 16},
    {0x001A9E28, F_001A9E28, nullptr, 80},
    {0x001A9E78, F_001A9E78, nullptr, 80},
    {0x001A9EC8, F_001A9EC8, nullptr, 120},
    {0x001A9F40, F_001A9F40, nullptr, 160},
    {0x001A9FE0, F_001A9FE0, nullptr, 32},
    {0x001AA000, F_001AA000, nullptr, 80},
    {0x001AA050, F_001AA050, nullptr, 8},
    {0x001AA058, F_001AA058, nullptr, 88},
    {0x001AA0B0, F_001AA0B0, nullptr, 48},
    {0x001AA0E0, F_001AA0E0, nullptr, 48},
    {0x001AA110, F_001AA110, nullptr, 48},
    {0x001AA140, F_001AA140, nullptr, 480},
    {0x001AA320, F_001AA320, nullptr, 888},
    {0x001AA698, F_001AA698, nullptr, 24},
    {0x001AA6B0, F_001AA6B0, nullptr, 80},
    {0x001AA700, F_001AA700, nullptr, 736},
    {0x001AA9E0, F_001AA9E0, nullptr, 64},
    {0x001AAA20, F_001AAA20, nullptr, 304},
    {0x001AAB50, F_001AAB50, nullptr, 96},
    {0x001AABB0, F_001AABB0, nullptr, 96},
    {0x001AAC10, F_001AAC10, nullptr, 208},
};
// clang-format on
