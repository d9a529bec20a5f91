// The game's sound-remote and memory-card clients, its single-precision math library and the
// compiler's arithmetic support (guest 0x2959b8-0x29d2c8), translated: the sound remote client
// with its EE-side callback server; the memory card client (start-up, the one request in flight,
// the file, card-information, directory and entry operations and their end callbacks); sine and
// cosine with their kernels, the reduction by pi/2 and its multi-precision kernel for large
// arguments with floor, scaling by a power of two and copy-sign; the compiler's 64-bit integer
// multiply, division and remainder; the software double-precision arithmetic and
// conversions; the software single-precision arithmetic and the conversions between floats and
// doubles; the math library's error reporting helpers; the conversions between 64-bit integers
// and floating point; the program's start and exit support; the arc sine and square root.
//
// How these functions are written:
//  - Frames are opened (sp lowered) with the sizes the routines have, and what a callee or another
//    routine reads in them is written there: the ninth argument of an RPC call at sp+0, thread and
//    server records, the reduction's remainder pair and chunks, the large-argument kernel's four
//    arrays. Where a routine's frame size is not recorded (the memory card operations) it is 32
//    bytes.
//  - EE floats only through the EE floating-point primitives, each step with its operands in the
//    order the routine has them; comparisons on the values the FPU reads (FloatValue).
//  - Every loop head and back edge that yields is charged at its guest address on every arrival,
//    the first included: a spin of N steps charges its back edge N times, a byte-copy loop once
//    per byte.
//  - The callback server's handler jumps through its event table in game data to its own code
//    and is written step by step (the per-instruction form).
#include <bit>
#include <functional>
#include <initializer_list>
#include <utility>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- registers and memory ----



// An empty spin of `steps` passes, its back edge charged at head on each.
void Spin(Context& c, u32 head, u32 steps) {
  for (u32 k = 0; k < steps; ++k) lifted::LoopHead(c, head);
}

// ---- EE floating point ----

constexpr u32 kZero = 0x00000000;
constexpr u32 kOne = 0x3F800000;
constexpr u32 kHalf = 0x3F000000;
constexpr u32 kTwo8 = 0x43800000;      // 256
constexpr u32 kTwoM8 = 0x3B800000;     // 2^-8
constexpr u32 kHuge = 0x7149F2CA;      // 1.000000015e+30
constexpr u32 kTiny = 0x0DA24260;      // 1.0000000032e-30

// ---- the sound remote client's and the callback server's fixed memory ----

constexpr u32 kSoundServer = 0x80000701;
constexpr u32 kSoundBindMessage = 0x0043BE20;

constexpr u32 kCallbackServer = 0x80000704;
constexpr u32 kCallbackReceive = 0x01D888C0;
constexpr u32 kCallbackStack = 0x01D877C0;
constexpr u32 kCallbackThreadMessage = 0x0043BE30;

// ---- the memory card client's fixed memory ----

constexpr u32 kMcWantFree = 0x01D8892C;
constexpr u32 kMcWantFormat = 0x01D88930;
// game::kMcNamed: McNamedRequest, 1044 bytes
constexpr u32 kMcName = game::kMcNamed + 0x14;       // its name field
constexpr u32 kMcNameEnd = game::kMcNamed + 0x413;   // the name field's last byte
constexpr u32 kMcServer = 0x80000400;
constexpr u32 kMcShortSize = 48;
constexpr u32 kMcNamedSize = 1044;
constexpr i32 kMcNotInitialised = -100;
constexpr u32 kMcFrame = 32;
constexpr u32 kUncached = 0x20000000;

// ---- routines of other slices ----

}  // namespace

// ======================================================================================
// The sound remote client
// ======================================================================================

// Start-up and bind: binds the sound remote server into the client record, retrying until the
// server's answer has set the bound-server word; v0 = 1. A bind that cannot be sent prints the
// message and keeps the thread in a yielding loop for ever.
void F_002959B8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 64);
  Set(c, kA0, 0);
  CallFrom(c, 0x002959D8, game::kRpcStart);
  for (;;) {
    lifted::LoopHead(c, 0x002959E0);
    // game::kSoundClient: SifRpcClient
    Set(c, kA0, game::kSoundClient);
    Set(c, kA1, kSoundServer);
    Set(c, kA2, 0);
    CallFrom(c, 0x002959EC, game::kRpcBind);
    if (static_cast<i64>(c.gpr[kV0]) < 0) {
      Set(c, kA0, kSoundBindMessage);
      CallFrom(c, 0x002959FC, game::kPrintf);
      for (;;) lifted::LoopHead(c, 0x00295A08);
    }
    Spin(c, 0x00295A30, 10001);
    // game::kSoundBound: its bound-server word (+36)
    if (R32(game::kSoundBound) != 0) break;
  }
  Set(c, kA0, 0);
  CallFrom(c, 0x00295A58, game::kFlushCache);
  Set(c, kV0, 1);
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// SIF DMA of a block to IOP memory: a0 EE source, a1 IOP destination, a2 size, a3 = 1 to wait
// for the transfer; v0 = 0, or -1 when SifSetDma gave transfer id 0.
void F_00295A80(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 wait = c.gpr[kA3];
  OpenFrame(c, 48);
  W32(game::kSoundDmaRecord, Lo(c, kA0));
  W32(game::kSoundDmaRecord + 4, Lo(c, kA1));
  W32(game::kSoundDmaRecord + 8, Lo(c, kA2));
  W32(game::kSoundDmaRecord + 12, 0);
  Set(c, kA0, game::kSoundDmaRecord);
  Set(c, kA1, 1);
  CallFrom(c, 0x00295AB0, game::kSifSetDma);
  const u64 id = c.gpr[kV0];
  if (wait == 1) {
    do {
      lifted::LoopHead(c, 0x00295AC8);
      c.gpr[kA0] = id;
      CallFrom(c, 0x00295AC8, game::kSifDmaStat);
    } while (static_cast<i64>(c.gpr[kV0]) >= 0);
  }
  Set(c, kV0, id == 0 ? 0xFFFFFFFFu : 0);
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// Sets the end callback of the calls made without waiting (a0; 0 for none).
void F_00295AF0(lifted::Context& c) { W32(game::kSoundNoWaitCallback, Lo(c, kA0)); }

// One command: a0 = 0 sends without waiting, a1 = the command, a2, a3, t0-t3 = argument words
// 1-6. The commands 0x8110, 0x8120, 0x8160 and 0x8170 first record a routine of the callback
// server's table; 0x8130 and 0x8140 move a block with the function number ORed from word 1.
// v0 = word 0 of the buffer after the call (0x8140: the call's own result).
void F_00295B00(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 command = Lo(c, kA1);
  OpenFrame(c, 208);
  const u32 sp = Sp(c);
  // game::kSoundBuffer: SoundRemoteBuffer, 64 bytes
  W32(game::kSoundBuffer, game::kSoundBuffer);
  const unsigned args[6] = {kA2, kA3, kT0, kT1, kT2, kT3};
  for (u32 k = 0; k < 6; ++k) {
    lifted::LoopHead(c, 0x00295B68);
    W32(game::kSoundBuffer + 4 + 4 * k, Lo(c, args[k]));
  }
  u32 mode = 0;
  u32 callback = 0;
  if (c.gpr[kA0] == 0) {
    mode = 1;
    callback = R32(game::kSoundNoWaitCallback);
  }
  const u64 d = static_cast<u64>(command) - 0x8110;
  const u64 index = d >> 4 | d << 60;
  if (index == 0 || index == 1 || index == 5 || index == 6) {
    // The callback server's table, from argument words 1-3.
    const u32 word1 = R32(game::kSoundBuffer + 4);
    const u32 word2 = R32(game::kSoundBuffer + 8);
    const u32 word3 = R32(game::kSoundBuffer + 12);
    if (index == 0) {
      // game::kCallbackTable: SoundCallbackTable, nine words
      W32(word1 != 0 ? game::kCallbackTable + 4 : game::kCallbackTable, word2);
    } else if (index == 1) {
      W32(game::kCallbackTable + 8, word1);
    } else if (index == 5) {
      if (word1 != 0) {
        W32(game::kCallbackTable + 28, word3);
        W32(game::kCallbackTable + 16, word2);
      } else {
        W32(game::kCallbackTable + 24, word3);
        W32(game::kCallbackTable + 12, word2);
      }
    } else {
      W32(game::kCallbackTable + 32, word2);
      W32(game::kCallbackTable + 20, word1);
    }
  }
  if (index == 2) {
    const u32 word0 = R32(game::kSoundBuffer);
    const u32 word1 = R32(game::kSoundBuffer + 4);
    const u32 word2 = R32(game::kSoundBuffer + 8);
    W32(sp, word0);
    RpcCallArgs(c, game::kSoundClient, word1 | 0x8130, mode, word2, 64, 0, 0, callback);
    CallFrom(c, 0x00295CEC, game::kRpcCall);
    Set(c, kV0, R32(game::kSoundBuffer));
  } else if (index == 3) {
    const u32 word1 = R32(game::kSoundBuffer + 4);
    const u32 word2 = R32(game::kSoundBuffer + 8);
    W32(sp, word2);
    RpcCallArgs(c, game::kSoundClient, word1 | 0x8140, mode, game::kSoundBuffer, 64, word2, 64, callback);
    CallFrom(c, 0x00295CBC, game::kRpcCall);
  } else {
    W32(sp, game::kSoundBuffer);
    RpcCallArgs(c, game::kSoundClient, command, mode, game::kSoundBuffer, 64, game::kSoundBuffer, 16, callback);
    CallFrom(c, 0x00295CEC, game::kRpcCall);
    Set(c, kV0, R32(game::kSoundBuffer));
  }
  CloseFrame(c, 208);
  c.gpr[kRa] = ra;
}

// ======================================================================================
// The sound callback server
// ======================================================================================

// Start-up of the callback server: clears the table, sends command 0xE620 and starts the server
// thread at priority a0; v0 = the thread id, or -1 when StartThread fails.
void F_00295D10(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 priority = Lo(c, kA0);
  OpenFrame(c, 80);
  const u32 sp = Sp(c);
  for (u32 k = 0; k < 9; ++k) W32(game::kCallbackTable + 4 * k, 0);
  Set(c, kA0, 1);
  Set(c, kA1, 0xE620);
  for (const unsigned r : {kA2, kA3, kT0, kT1, kT2, kT3}) Set(c, r, 0x00430000);
  CallFrom(c, 0x00295D6C, game::kSoundRemote);
  W32(sp + 4, 0x00295DE8);
  W32(sp + 8, kCallbackStack);
  W32(sp + 12, 0x1000);
  W32(sp + 20, priority);
  W32(sp + 16, 0x00445470);
  Set(c, kA0, sp);
  CallFrom(c, 0x00295DA4, game::kCreateThread);
  W32(sp + 32, Lo(c, kV0));
  c.gpr[kA0] = c.gpr[kV0];
  Set(c, kA1, 0);
  CallFrom(c, 0x00295DB4, game::kStartThread);
  if (static_cast<i64>(c.gpr[kV0]) < 0) {
    Set(c, kA0, kCallbackThreadMessage);
    CallFrom(c, 0x00295DC8, game::kPrintf);
    Set(c, kV0, 0xFFFFFFFFu);
  } else {
    Set(c, kV0, R32(sp + 32));
  }
  CloseFrame(c, 80);
  c.gpr[kRa] = ra;
}

// The server thread: registers server 0x80000704 with its queue in the frame and serves it.
void F_00295DE8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 128);
  const u32 sp = Sp(c);
  Set(c, kA0, 0);
  CallFrom(c, 0x00295DF0, game::kRpcStart);
  CallFrom(c, 0x00295DF8, game::kGetThreadId);
  Set(c, kA1, Lo(c, kV0));
  Set(c, kA0, sp);
  CallFrom(c, 0x00295E04, game::kRpcQueue);
  Set(c, kA0, sp + 32);
  Set(c, kA1, kCallbackServer);
  Set(c, kA2, 0x00295E50);
  Set(c, kA3, kCallbackReceive);
  Set(c, kT0, 0);
  Set(c, kT1, 0);
  Set(c, kT2, sp);
  CallFrom(c, 0x00295E30, game::kRpcRegister);
  Set(c, kA0, sp);
  CallFrom(c, 0x00295E38, game::kRpcServe);
  CloseFrame(c, 128);
  c.gpr[kRa] = ra;
}

// The server's handler, a1 = the request: event code 1-13 at +0 selects a block through the
// event table; each block calls the routine of its slot when the slot is not 0; v0 = 0.
void F_00295E50(lifted::Context& c) {
  // Written step by step: the handler continues at the address the table gives, and every guest
  // instruction step is charged at its address (a branch or call with its delay slot is one
  // step). The stretches between the named addresses are charged as the routine lays them out:
  //   0x295E50  5 steps (frame, ra saved at sp+0, the code, code - 1, the range test)
  //   0x295E64  the branch to the exit for a code outside 1-13
  //   0x295E6C  4 steps (the table's entry), 0x295E7C the jump through it
  //   0x295E84, 0x295E90  two steps each (slots 0 and 1: the slot's address, a branch on to the
  //                       shared call with the slot loaded in its delay slot)
  //   0x295E9C  two steps (slot 2), then the shared call: 0x295EA4 the zero test, 0x295EAC the
  //             call, 0x295EB4 the branch to the exit
  //   0x295EBC, 0x295EE0, 0x295F04  blocks of slots 3, 4 and 5: two steps (the slot), the zero
  //             test with the argument word loaded in its delay slot, one step (a0), the call
  //             (0x295ED0, 0x295EF4, 0x295F18); slots 3 and 4 then branch to the exit (0x295ED8,
  //             0x295EFC)
  //   0x295F20  the exit: ra reloaded, v0 = 0, the return with the frame closed.
  constexpr u32 kInstructions = 56;
  const u32 request = Lo(c, kA1);
  u32 pc = game::kCallbackServerHandler;
  u32 handler = 0;
  for (;;) {
    switch (pc) {
      case game::kCallbackServerHandler: {
        lifted::ChargeStretch(c, game::kCallbackServerHandler, 5);
        OpenFrame(c, 16);
        W64(Sp(c), c.gpr[kRa]);
        const u32 code = R32(request);
        lifted::LoopHead(c, 0x00295E64);
        if (code - 1 >= 13) {
          pc = 0x00295F20;
          continue;
        }
        lifted::ChargeStretch(c, 0x00295E6C, 4);
        // game::kEventTable: 13 code addresses of the handler's blocks
        const u32 target = R32(game::kEventTable + 4 * (code - 1));
        Set(c, kA0, target);
        lifted::LoopHead(c, 0x00295E7C);
        if (lifted::EntryIndex(target, game::kCallbackServerHandler) >= kInstructions) {
          lifted::TailCall(c, target);
          return;
        }
        pc = target;
        continue;
      }
      case 0x00295E84:
      case 0x00295E90:
        lifted::ChargeStretch(c, pc, 2);
        handler = R32(pc == 0x00295E84 ? game::kCallbackTable : game::kCallbackTable + 4);
        pc = 0x00295EA4;
        continue;
      case 0x00295E9C:
        lifted::ChargeStretch(c, pc, 2);
        handler = R32(game::kCallbackTable + 8);
        pc = 0x00295EA4;
        continue;
      case 0x00295EA4:
        // The shared call of slots 0-2: a0 is still the block's address, a1 the request.
        lifted::LoopHead(c, 0x00295EA4);
        if (handler == 0) {
          pc = 0x00295F20;
          continue;
        }
        lifted::LoopHead(c, 0x00295EAC);
        Set(c, kA1, request);
        c.gpr[lifted::kV0] = S32(handler);
        CallFrom(c, 0x00295EAC, handler);
        pc = 0x00295EB4;
        continue;
      case 0x00295EB4:
      case 0x00295ED8:
      case 0x00295EFC:
        lifted::LoopHead(c, pc);
        pc = 0x00295F20;
        continue;
      case 0x00295EBC:
      case 0x00295EE0:
      case 0x00295F04: {
        const bool fifth = pc == 0x00295F04;
        const u32 n = pc == 0x00295EBC ? 3 : pc == 0x00295EE0 ? 4 : 5;
        lifted::ChargeStretch(c, pc, 2);
        handler = R32(game::kCallbackTable + 4 * n);
        lifted::LoopHead(c, pc + 8);
        const u32 argument = R32(game::kCallbackTable + 12 + 4 * n);
        if (handler == 0) {
          pc = 0x00295F20;
          continue;
        }
        lifted::ChargeStretch(c, pc + 16, 1);
        Set(c, kA0, fifth ? R32(request + 4) : n == 3 ? 0 : 1);
        Set(c, kA1, argument);
        lifted::LoopHead(c, pc + 20);
        c.gpr[lifted::kV0] = S32(handler);
        CallFrom(c, pc + 20, handler);
        pc = pc + 28;
        continue;
      }
      case 0x00295F20:
        lifted::ChargeStretch(c, 0x00295F20, 2);
        c.gpr[kRa] = generated::ReadU64(Sp(c));
        Set(c, kV0, 0);
        lifted::LoopHead(c, 0x00295F28);
        CloseFrame(c, 16);
        return;
      default:
        lifted::UnknownEntry(game::kCallbackServerHandler, pc);
    }
  }
}

// ======================================================================================
// The memory card client
// ======================================================================================

namespace {

// The start of every operation: refused (v0 set, false) while a request is pending (v0 = its
// command) or before start-up (v0 = -100).
bool McMayStart(Context& c) {
  // game::kMcPending: the pending-command word
  const u32 pending = R32(game::kMcPending);
  if (pending != 0) {
    Set(c, kV0, pending);
    return false;
  }
  // game::kMcInitialised: its bound-server word (+0x24)
  if (R32(game::kMcInitialised) == 0) {
    Set(c, kV0, static_cast<u32>(kMcNotInitialised));
    return false;
  }
  return true;
}

// The end of every operation: the callback's argument at sp + 0, the call without waiting from site, and on
// success the command made pending; v0 = 0 or the call's failure.
void McSend(Context& c, u32 site, u32 function, bool named, u32 callback, u32 argument, u32 command) {
  W32(Sp(c), argument);
  // game::kMcShort: McShortRequest, 48 bytes
  // game::kMcClient: SifRpcClient
  RpcCallArgs(c, game::kMcClient, function, 1, named ? game::kMcNamed : game::kMcShort,
              named ? kMcNamedSize : kMcShortSize,
              // game::kMcAnswer: McAnswer, 12 bytes
              game::kMcAnswer, 4, callback);
  CallFrom(c, site, game::kRpcCall);
  if (c.gpr[kV0] != 0) return;
  W32(game::kMcPending, command);
  Set(c, kV0, 0);
}

// The name copied into McNamedRequest from source with the bounded string copy (1023 bytes).
void McCopyName(Context& c, u32 site, u32 source) {
  Set(c, kA0, kMcName);
  Set(c, kA1, source);
  Set(c, kA2, 1023);
  CallFrom(c, site, game::kBoundedCopy);
}

// A data-cache write-back of [start, start + bytes).
void McWriteBack(Context& c, u32 site, u32 start, u32 bytes) {
  Set(c, kA0, start);
  Set(c, kA1, bytes);
  CallFrom(c, site, game::kWriteBack);
}

void McFlushCache(Context& c, u32 site) {
  Set(c, kA0, 0);
  CallFrom(c, site, game::kFlushCache);
}

// The registers an operation takes, kept across its calls.
struct McArgs {
  u32 a0, a1, a2, a3, t0, t1;
};

// Runs an operation routine: its 32-byte frame, McMayStart, then body (which ends in McSend).
template <typename Body>
void McOperation(Context& c, Body body) {
  const u64 ra = c.gpr[kRa];
  const McArgs args{Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), Lo(c, kA3), Lo(c, kT0), Lo(c, kT1)};
  OpenFrame(c, kMcFrame);
  if (McMayStart(c)) body(args);
  CloseFrame(c, kMcFrame);
  c.gpr[kRa] = ra;
}

// The requests with a descriptor alone (close, request 10): a0 at McShortRequest + 0.
void McDescriptorRequest(Context& c, u32 site, u32 function) {
  McOperation(c, [&c, site, function](const McArgs& a) {
    W32(game::kMcShort, a.a0);
    McSend(c, site, function, false, 0, 0, function);
  });
}

// The requests with a port and slot alone (16 and 17): a0 and a1 at McShortRequest + 4 and + 8.
void McCardRequest(Context& c, u32 site, u32 function) {
  McOperation(c, [&c, site, function](const McArgs& a) {
    W32(game::kMcShort + 4, a.a0);
    W32(game::kMcShort + 8, a.a1);
    McSend(c, site, function, false, 0, 0, function);
  });
}

// An end callback's byte copy from the side buffer: count at base + count_at, destination at
// base + to_at, bytes from base + from; the count is read again after every byte.
void McCopyOut(Context& c, u32 base, u32 count_at, u32 to_at, u32 from, u32 head) {
  const i32 n = RS32(base + count_at);
  if (n == 0) return;
  const u32 to = R32(base + to_at);
  if (n <= 0) return;
  i32 i = 0;
  do {
    lifted::LoopHead(c, head);
    W8(to + static_cast<u32>(i), R8(base + from + static_cast<u32>(i)));
    ++i;
  } while (i < RS32(base + count_at));
}

}  // namespace

// Start-up: starts SIF RPC, binds the memory card server (retrying until bound) and checks the
// server's version; v0 = the version call's first answer word, or -101 to -103 for a failed
// call, -120 and -121 for a server that is too old (the library is then not initialised).
void F_00295F30(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, kMcFrame);
  const u32 sp = Sp(c);
  Set(c, kA0, 0);
  CallFrom(c, 0x00295F38, game::kRpcStart);
  for (;;) {
    lifted::LoopHead(c, 0x00295F8C);
    Set(c, kA0, game::kMcClient);
    Set(c, kA1, kMcServer);
    Set(c, kA2, 0);
    CallFrom(c, 0x00295F90, game::kRpcBind);
    if (static_cast<i64>(c.gpr[kV0]) < 0) {
      Set(c, kA0, 0x0043BE98);
      CallFrom(c, 0x00295FA8, game::kPrintf);
      for (;;) lifted::LoopHead(c, 0x00295FB8);
    }
    if (R32(game::kMcInitialised) != 0) break;
    Spin(c, 0x00295F70, 0x100000);
  }
  W32(sp, 0);
  RpcCallArgs(c, game::kMcClient, 0xFE, 0, game::kMcShort, kMcShortSize, game::kMcAnswer, 12, 0);
  CallFrom(c, 0x00295FD0, game::kRpcCall);
  const i32 result = V0(c);
  if (result < 0) {
    W32(game::kMcInitialised, 0);
    Set(c, kV0, static_cast<u32>(result) - 100);
  } else if (RS32(game::kMcAnswer + 4) < 517) {
    Set(c, kA0, 0x0043BEB0);
    CallFrom(c, 0x00296010, game::kPrintf);
    W32(game::kMcInitialised, 0);
    Set(c, kV0, static_cast<u32>(-120));
  } else if (RS32(game::kMcAnswer + 8) < 518) {
    Set(c, kA0, 0x0043BED8);
    CallFrom(c, 0x00296040, game::kPrintf);
    W32(game::kMcInitialised, 0);
    Set(c, kV0, static_cast<u32>(-121));
  } else {
    Set(c, kV0, R32(game::kMcAnswer));
  }
  CloseFrame(c, kMcFrame);
  c.gpr[kRa] = ra;
}

// The library's buffers: the answer's address to the word at a0, the pending-command word's to
// the word at a1; v0 = the client record, v1 = the pending-command word.
void F_00296088(lifted::Context& c) {
  W32(Lo(c, kA0), game::kMcAnswer);
  W32(Lo(c, kA1), game::kMcPending);
  Set(c, kV0, game::kMcClient);
  Set(c, kV1, game::kMcPending);
}

// Open: a0 port, a1 slot, a2 name, a3 mode flags; command 2.
void F_002960B0(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    McCopyName(c, 0x002960E0, a.a2);
    W32(game::kMcNamed, a.a0);
    W32(game::kMcNamed + 8, a.a3);
    W32(game::kMcNamed + 4, a.a1);
    W8(kMcNameEnd, 0);
    McSend(c, 0x00296150, 2, true, 0, 0, 2);
  });
}

// Directory creation: the open with mode 0x40, recorded as command 11.
void F_00296198(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, kMcFrame);
  Set(c, kA3, 0x40);
  CallFrom(c, 0x002961A0, game::kMcOpen);
  if (c.gpr[kV0] == 0) W32(game::kMcPending, 11);
  CloseFrame(c, kMcFrame);
  c.gpr[kRa] = ra;
}

// Close: a0 descriptor; command 3.
void F_002961D0(lifted::Context& c) { McDescriptorRequest(c, 0x00296228, 3); }

// Seek: a0 descriptor, a1 offset, a2 origin; command 4.
void F_00296260(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    W32(game::kMcShort, a.a0);
    W32(game::kMcShort + 0x10, a.a1);
    W32(game::kMcShort + 0x14, a.a2);
    McSend(c, 0x002962B8, 4, false, 0, 0, 4);
  });
}

// End callback of a read (a0 = McSideBuffer): copies the head and the tail the server returned
// through the side buffer, read through the uncached view.
void F_002962F0(lifted::Context& c) {
  const u32 base = Lo(c, kA0) | kUncached;
  McCopyOut(c, base, 0, 8, 16, 0x00296318);
  McCopyOut(c, base, 4, 12, 80, 0x00296358);
}

// Read: a0 descriptor, a1 destination, a2 byte count; command 5, with the end callback.
void F_00296380(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    W32(game::kMcShort, a.a0);
    W32(game::kMcShort + 0x18, a.a1);
    W32(game::kMcShort + 0x0C, a.a2);
    // game::kMcSide: McSideBuffer, 192 bytes
    W32(game::kMcShort + 0x1C, game::kMcSide);
    McWriteBack(c, 0x002963E8, a.a1, a.a2);
    McWriteBack(c, 0x002963F8, game::kMcSide, 192);
    McSend(c, 0x00296420, 5, false, 0x002962F0, game::kMcSide, 5);
  });
}

// Write: a0 descriptor, a1 source, a2 byte count; command 6. Up to 16 bytes travel in the
// request; of a longer write only the unaligned head does, the 16-byte-aligned rest the server
// takes from guest memory. A negative count is sent as a write of no bytes.
void F_00296458(lifted::Context& c) {
  const i64 count = static_cast<i64>(c.gpr[kA2]);
  McOperation(c, [&c, count](const McArgs& a) {
    W32(game::kMcShort, a.a0);
    if (count < 17) {
      const u32 head = count < 0 ? 0 : static_cast<u32>(count);
      W32(game::kMcShort + 0x14, head);
      W32(game::kMcShort + 0x18, 0);
      W32(game::kMcShort + 0x0C, 0);
    } else {
      const u32 aligned = ((a.a1 - 1) & ~15u) + 16;
      const u32 head = aligned - a.a1;
      W32(game::kMcShort + 0x18, aligned);
      W32(game::kMcShort + 0x0C, a.a2 - head);
      W32(game::kMcShort + 0x14, head);
    }
    if (R32(game::kMcShort + 0x14) != 0) {
      u32 i = 0;
      do {
        lifted::LoopHead(c, 0x00296508);
        W8(game::kMcShort + 0x20 + i, R8(a.a1 + i));
        ++i;
      } while (i < R32(game::kMcShort + 0x14));
    }
    McFlushCache(c, 0x00296528);
    McSend(c, 0x00296550, 6, false, 0, 0, 6);
  });
}

// Sync: a0 = 0 waits for the request in flight, else looks once; the command number to the word
// at a1 and the server's result to the word at a2 (each when not 0); v0 = 1 finished, 0 still
// running, -1 nothing pending.
void F_00296590(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 look_once = c.gpr[kA0];
  const u32 command_at = Lo(c, kA1);
  const u32 result_at = Lo(c, kA2);
  const bool want_command = c.gpr[kA1] != 0;
  const bool want_result = c.gpr[kA2] != 0;
  if (R32(game::kMcPending) == 0) {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  OpenFrame(c, kMcFrame);
  Set(c, kA0, game::kMcClient);
  CallFrom(c, 0x002965D0, game::kRpcStatus);
  if (look_once == 0 && c.gpr[kV0] != 0) {
    for (;;) {
      lifted::LoopHead(c, 0x0029661C);
      Set(c, kA0, game::kMcClient);
      CallFrom(c, 0x0029661C, game::kRpcStatus);
      if (c.gpr[kV0] == 0) break;
      Spin(c, 0x00296600, 100000);
    }
  }
  const bool running = c.gpr[kV0] != 0;
  if (want_command) W32(command_at, R32(game::kMcPending));
  if (running) {
    Set(c, kV0, 0);
  } else {
    W32(game::kMcPending, 0);
    if (want_result) W32(result_at, R32(game::kMcAnswer));
    Set(c, kV0, 1);
  }
  CloseFrame(c, kMcFrame);
  c.gpr[kRa] = ra;
}

// End callback of the information request (a0 = McSideBuffer): the card type, free space and
// format state the server left there, to the caller's words that were asked for.
void F_00296680(lifted::Context& c) {
  const u32 base = Lo(c, kA0) | kUncached;
  if (const u32 to = R32(game::kMcWantType); to != 0) W32(to, R32(base));
  if (const u32 to = R32(kMcWantFree); to != 0) W32(to, R32(base + 4));
  if (const u32 to = R32(kMcWantFormat); to != 0) W32(to, R32(base + 0x90));
}

// Information: a0 port, a1 slot, a2/a3/t0 the caller's words for card type, free space and format
// state (0 = not wanted); command 1, with the end callback.
void F_002966D8(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    W32(game::kMcShort + 0x04, a.a0);
    W32(game::kMcShort + 0x08, a.a1);
    W32(game::kMcShort + 0x1C, game::kMcSide);
    W32(game::kMcShort + 0x14, a.a2 != 0 ? 1 : 0);
    W32(game::kMcShort + 0x10, a.a3 != 0 ? 1 : 0);
    W32(game::kMcShort + 0x0C, a.t0 != 0 ? 1 : 0);
    W32(game::kMcWantType, a.a2);
    W32(kMcWantFree, a.a3);
    W32(kMcWantFormat, a.t0);
    McWriteBack(c, 0x002967B8, game::kMcSide, 192);
    McSend(c, 0x002967E8, 1, false, 0x00296680, game::kMcSide, 1);
  });
}

// Directory listing: a0 port, a1 slot, a2 pattern, a3 0 = new listing, t0 largest count, t1 the
// caller's table of McDirEntry records, which the server fills; command 13.
void F_00296820(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    W32(game::kMcNamed, a.a0);
    W32(game::kMcNamed + 4, a.a1);
    W32(game::kMcNamed + 8, a.a3);
    W32(game::kMcNamed + 0x0C, a.t0);
    W32(game::kMcNamed + 0x10, a.t1);
    McCopyName(c, 0x00296880, a.a2);
    W8(kMcNameEnd, 0);
    McWriteBack(c, 0x002968A0, a.t1, a.t0 << 6);
    McSend(c, 0x002968D0, 13, true, 0, 0, 13);
  });
}

// End callback of the change of directory (a0 = the caller's buffer or 0): the previous current
// directory, at most 1023 characters, copied from the uncached view of the directory buffer and
// terminated.
void F_00296908(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  if (c.gpr[kA0] == 0) return;
  const u32 to = Lo(c, kA0);
  OpenFrame(c, kMcFrame);
  // game::kMcDirectoryName: 1024 bytes
  Set(c, kA0, game::kMcDirectoryName | kUncached);
  CallFrom(c, 0x00296920, game::kStringLength);
  u32 n = Lo(c, kV0);
  if (static_cast<i32>(n) < 1024) {
    Set(c, kA0, game::kMcDirectoryName | kUncached);
    CallFrom(c, 0x00296938, game::kStringLength);
    n = Lo(c, kV0);
  } else {
    n = 1023;
  }
  Set(c, kA0, to);
  Set(c, kA1, game::kMcDirectoryName | kUncached);
  Set(c, kA2, n);
  CallFrom(c, 0x00296958, game::kMemCopy);
  W8(to + n, 0);
  CloseFrame(c, kMcFrame);
  c.gpr[kRa] = ra;
}

// Change directory: a0 port, a1 slot, a2 the new directory, a3 the caller's buffer for the
// previous one (or 0); command 12, with the end callback.
void F_00296990(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    W32(game::kMcNamed, a.a0);
    W32(game::kMcNamed + 4, a.a1);
    W32(game::kMcNamed + 0x10, game::kMcDirectoryName);
    McCopyName(c, 0x002969E8, a.a2);
    W8(kMcNameEnd, 0);
    McWriteBack(c, 0x00296A08, game::kMcDirectoryName, 1024);
    McSend(c, 0x00296A38, 12, true, 0x00296908, a.a3, 12);
  });
}

// Request 16: a0 port, a1 slot.
void F_00296A78(lifted::Context& c) { McCardRequest(c, 0x00296AD8, 16); }

// Delete: a0 port, a1 slot, a2 name; command 15.
void F_00296B08(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    McCopyName(c, 0x00296B48, a.a2);
    W32(game::kMcNamed, a.a0);
    W32(game::kMcNamed + 4, a.a1);
    W8(kMcNameEnd, 0);
    W32(game::kMcNamed + 8, 0);
    McSend(c, 0x00296BB0, 15, true, 0, 0, 15);
  });
}

// Request 10: a0 descriptor.
void F_00296BE0(lifted::Context& c) { McDescriptorRequest(c, 0x00296C38, 10); }

// Set entry information: a0 port, a1 slot, a2 name, a3 a McDirEntry (any alignment), t0 flag bits
// (the low 3 sent); command 14.
void F_00296C70(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    W32(game::kMcNamed, a.a0);
    W32(game::kMcNamed + 4, a.a1);
    W32(game::kMcNamed + 8, a.t0 & 7);
    // game::kMcEntry: McDirEntry sent with the entry operations
    for (u32 k = 0; k < 64; k += 8) W64(game::kMcEntry + k, generated::ReadU64(a.a3 + k));
    W32(game::kMcNamed + 0x10, game::kMcEntry);
    McCopyName(c, 0x00296D40, a.a2);
    W8(kMcNameEnd, 0);
    McFlushCache(c, 0x00296D60);
    McSend(c, 0x00296D90, 14, true, 0, 0, 14);
  });
}

// Rename: a0 port, a1 slot, a2 the old name, a3 the new name (at most 31 characters, in the
// entry record's name field); function 14, command 19.
void F_00296DC8(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    W32(game::kMcNamed, a.a0);
    W32(game::kMcNamed + 4, a.a1);
    W32(game::kMcNamed + 8, 16);
    McCopyName(c, 0x00296E18, a.a2);
    W8(kMcNameEnd, 0);
    Set(c, kA0, game::kMcEntry + 32);
    Set(c, kA1, a.a3);
    Set(c, kA2, 32);
    CallFrom(c, 0x00296E38, game::kBoundedCopy);
    W32(game::kMcNamed + 0x10, game::kMcEntry);
    W8(game::kMcEntry + 63, 0);
    McFlushCache(c, 0x00296E60);
    McSend(c, 0x00296E90, 14, true, 0, 0, 19);
  });
}

// Request 17: a0 port, a1 slot.
void F_00296EC8(lifted::Context& c) { McCardRequest(c, 0x00296F28, 17); }

// Request 18: a0 port, a1 slot, a2 a name.
void F_00296F58(lifted::Context& c) {
  McOperation(c, [&c](const McArgs& a) {
    W32(game::kMcNamed, a.a0);
    W32(game::kMcNamed + 4, a.a1);
    McCopyName(c, 0x00296FA0, a.a2);
    W8(kMcNameEnd, 0);
    McSend(c, 0x00296FD8, 18, true, 0, 0, 18);
  });
}

// ======================================================================================
// Sine and cosine, the reduction by pi/2 and its large-argument kernel
// ======================================================================================

namespace {

// Cosine kernel coefficients.
constexpr u32 kCosC1 = 0x3D2AAAAB;
constexpr u32 kCosC2 = 0xBAB60B61;
constexpr u32 kCosC3 = 0x37D00D01;
constexpr u32 kCosC4 = 0xB493F27C;
constexpr u32 kCosC5 = 0x310F74F6;
constexpr u32 kCosC6 = 0xAD47D74E;
// Sine kernel coefficients.
constexpr u32 kSinS1 = 0xBE2AAAAB;
constexpr u32 kSinS2 = 0x3C088889;
constexpr u32 kSinS3 = 0xB9500D01;
constexpr u32 kSinS4 = 0x3638EF1B;
constexpr u32 kSinS5 = 0xB2D72F34;
constexpr u32 kSinS6 = 0x2F2EC9D3;

// The reduction's constants: 2/pi, pi/2 in three pieces with their tails.
constexpr u32 kTwoOverPi = 0x3F22F984;
constexpr u32 kHalfPi1 = 0x3FC90F80;
constexpr u32 kHalfPi1Tail = 0x37354443;
constexpr u32 kHalfPi2 = 0x37354400;
constexpr u32 kHalfPi2Tail = 0x2E85A308;
constexpr u32 kHalfPi3 = 0x2E85A300;
constexpr u32 kHalfPi3Tail = 0x248D3132;

// Game data of the reduction and its kernel.
constexpr u32 kHalfPiMultiples = 0x0043C4A0;   // 32 words: high 24 bits of (k+1)*pi/2
constexpr u32 kTwoOverPiDigits = 0x0043C188;   // 198 words: 8-bit digits of 2/pi
constexpr u32 kTermCounts = 0x0043C570;        // words by precision selector
constexpr u32 kHalfPiPieces = 0x0043C580;      // floats: pi/2 in 8-bit pieces

// The call sites of an outer routine: the kernel for a small argument, the reduction, and the
// kernel calls by quadrant.
struct TrigSites {
  u32 small;
  u32 reduce;
  u32 quadrant[4];
};

// Sine (sine = true) or cosine of f12, with the 32-byte frame that holds the remainder pair at
// sp and ra at sp+16.
void SineOrCosine(Context& c, bool sine, const TrigSites& sites) {
  const u64 ra = c.gpr[kRa];
  const u32 x = c.fpr[12];
  const u32 ix = x & 0x7FFFFFFF;
  OpenFrame(c, 32);
  const u32 sp = Sp(c);
  W64(sp + 16, ra);
  u32 result;
  if (ix < 0x3F490FD9) {
    c.fpr[12] = x;
    c.fpr[13] = kZero;
    if (sine) Set(c, kA0, 0);
    CallFrom(c, sites.small - 8, sine ? game::kSinKernel : game::kCosKernel);
    result = c.fpr[0];
  } else if (ix >= 0x7F800000) {
    result = FloatSub(x, x);
  } else {
    Set(c, kA0, sp);
    c.fpr[12] = x;
    CallFrom(c, sites.reduce - 8, game::kReduce);
    const u32 n = Lo(c, kV0) & 3;
    c.fpr[12] = R32(sp);
    c.fpr[13] = R32(sp + 4);
    // Cosine: cos, -sin, -cos, sin; sine: sin, cos, -sin, -cos.
    const bool use_sine = sine ? (n & 1) == 0 : (n & 1) != 0;
    const bool negate = sine ? n >= 2 : n == 1 || n == 2;
    if (use_sine) Set(c, kA0, 1);
    CallFrom(c, sites.quadrant[n] - 8, use_sine ? game::kSinKernel : game::kCosKernel);
    result = negate ? FloatNeg(c.fpr[0]) : c.fpr[0];
  }
  c.fpr[0] = result;
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// One medium-path refinement with a further piece of pi/2 and its tail: r, w and y0 updated, y0
// stored; the number of exponent bits lost since x.
u32 Refine(u32 fn, u32 piece, u32 tail, u32 ix, u32 y, u32& r, u32& w, u32& y0) {
  const u32 u = FloatMove(r);
  w = FloatMul(fn, piece);
  const u32 v = FloatMul(fn, tail);
  r = FloatSub(u, w);
  u32 d = FloatSub(u, r);
  d = FloatSub(d, w);
  w = FloatSub(v, d);
  y0 = FloatSub(r, w);
  W32(y, y0);
  return (ix >> 23) - ((y0 >> 23) & 0xFF);
}

// Wrapping 32-bit arithmetic of the kernel's integer steps.
i32 Wrap(i64 v) { return static_cast<i32>(static_cast<u32>(v)); }

}  // namespace

// Cosine of f12 in f0.
void F_002972B8(lifted::Context& c) {
  SineOrCosine(c, false, TrigSites{0x002972F0, 0x0029731C, {0x0029735C, 0x00297374, 0x00297384, 0x00297394}});
}

// Absolute value of f12 on its bits: f0 = f12 with bit 31 clear; v0 = 0x7fffffff, v1 = f0.
void F_002973A0(lifted::Context& c) {
  const u32 result = c.fpr[12] & 0x7FFFFFFF;
  c.fpr[0] = result;
  c.gpr[kV0] = 0x7FFFFFFF;
  c.gpr[kV1] = result;
}

// Sine of f12 in f0.
void F_002973C0(lifted::Context& c) {
  SineOrCosine(c, true, TrigSites{0x002973F8, 0x00297424, {0x00297468, 0x0029747C, 0x00297490, 0x002974A0}});
}

// Reduction of f12 by pi/2: v0 = n, the remainder pair y[0], y[1] at a0 and a0 + 4.
void F_00298950(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 x = c.fpr[12];
  const u32 y = Lo(c, kA0);
  const u32 ix = x & 0x7FFFFFFF;
  const bool negative = (x & 0x80000000) != 0;
  OpenFrame(c, 80);
  const u32 sp = Sp(c);
  u64 n = 0;
  if (ix < 0x3F490FD9) {
    W32(y, x);
    W32(y + 4, 0);
  } else if (ix < 0x4016CBE4) {
    // One quadrant; the three-piece constant for the 16 magnitudes around pi/2.
    const bool near = (ix & 0xFFFFFFF0) == 0x3FC90FD0;
    const u32 tail = near ? kHalfPi2Tail : kHalfPi1Tail;
    u32 y0;
    u32 y1;
    if (!negative) {
      u32 z = FloatSub(x, kHalfPi1);
      if (near) z = FloatSub(z, kHalfPi2);
      y0 = FloatSub(z, tail);
      y1 = FloatSub(FloatSub(z, y0), tail);
      n = 1;
    } else {
      u32 z = FloatAdd(x, kHalfPi1);
      if (near) z = FloatAdd(z, kHalfPi2);
      y0 = FloatAdd(z, tail);
      y1 = FloatAdd(FloatSub(z, y0), tail);
      n = S32(0xFFFFFFFFu);
    }
    W32(y, y0);
    W32(y + 4, y1);
  } else if (ix < 0x43490F81) {
    const u32 t = FloatMove(CallFloats(c, 0x00298AAC, game::kAbs, {x}));
    const u32 p = FloatMul(t, kTwoOverPi);
    const u32 s = FloatAdd(p, kHalf);
    const i32 count = SIntFromFloat(s);
    const u32 fn = FloatFromInt(count);
    const u32 a = FloatMul(fn, kHalfPi1);
    u32 w = FloatMul(fn, kHalfPi1Tail);
    u32 r = FloatSub(t, a);
    u32 y0 = FloatSub(r, w);
    bool cancelled = true;
    if (count <= 31) {
      if ((ix & 0xFFFFFF00) != R32(kHalfPiMultiples - 4 + 4 * static_cast<u32>(count))) {
        W32(y, y0);
        cancelled = false;
      } else {
        lifted::LoopHead(c, 0x00298B48);
      }
    }
    if (cancelled) {
      W32(y, y0);
      if (static_cast<i32>((ix >> 23) - ((y0 >> 23) & 0xFF)) > 8) {
        if (static_cast<i32>(Refine(fn, kHalfPi2, kHalfPi2Tail, ix, y, r, w, y0)) > 25) {
          Refine(fn, kHalfPi3, kHalfPi3Tail, ix, y, r, w, y0);
        }
      }
    }
    y0 = R32(y);
    const u32 d = FloatSub(r, y0);
    u32 y1 = FloatSub(d, w);
    W32(y + 4, y1);
    n = S32(static_cast<u32>(count));
    if (negative) {
      y0 = FloatNeg(y0);
      y1 = FloatNeg(y1);
      W32(y, y0);
      W32(y + 4, y1);
      n = S32(0u - static_cast<u32>(count));
    }
  } else if (ix >= 0x7F800000) {
    const u32 d = FloatSub(x, x);
    W32(y, d);
    W32(y + 4, d);
  } else {
    // Large: |x| as three 8-bit chunks in the frame, scaled by 2^-e, for the kernel.
    const u32 e = (ix >> 23) - 134;
    u32 z = ix - (e << 23);
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, 0x00298C68);
      const u32 chunk = FloatFromInt(IntFromFloat(z));
      W32(sp + 4 * i, chunk);
      const u32 d = FloatSub(z, chunk);
      z = FloatMul(d, kTwo8);
    }
    W32(sp + 8, z);
    u32 m = 3;
    u32 last = z;
    while (FloatEqual(last, kZero)) {
      lifted::LoopHead(c, 0x00298CB0);
      --m;
      last = R32(sp + 4 * (m - 1));
    }
    Set(c, kA0, sp);
    Set(c, kA1, y);
    Set(c, kA2, e);
    Set(c, kA3, m);
    Set(c, kT0, 2);
    Set(c, kT1, kTwoOverPiDigits);
    CallFrom(c, 0x00298CE4, game::kRemKernel);
    n = c.gpr[kV0];
    if (negative) {
      const u32 y1 = R32(y + 4);
      const u32 y0 = R32(y);
      W32(y, FloatNeg(y0));
      W32(y + 4, FloatNeg(y1));
      n = 0 - n;
    }
  }
  c.gpr[kV0] = n;
  CloseFrame(c, 80);
  c.gpr[kRa] = ra;
}

// Cosine kernel of x = f12 with tail y = f13, for |x| up to about pi/4.
void F_00298E68(lifted::Context& c) {
  const u32 x = c.fpr[12];
  const u32 y = c.fpr[13];
  const u32 ix = x & 0x7FFFFFFF;
  if (ix < 0x32000000) {
    c.fpr[0] = kOne;
    return;
  }
  const u32 z = FloatMul(x, x);
  u32 r = FloatMul(z, kCosC6);
  r = FloatAdd(r, kCosC5);
  r = FloatMul(r, z);
  r = FloatAdd(r, kCosC4);
  r = FloatMul(r, z);
  r = FloatAdd(r, kCosC3);
  r = FloatMul(r, z);
  r = FloatAdd(r, kCosC2);
  r = FloatMul(r, z);
  r = FloatAdd(r, kCosC1);
  r = FloatMul(r, z);
  const u32 p = FloatMul(r, z);
  const u32 q = FloatMul(x, y);
  const u32 h = FloatMul(z, kHalf);
  if (ix < 0x3E99999A) {
    c.fpr[0] = FloatSub(kOne, FloatSub(h, FloatSub(p, q)));
    return;
  }
  const u32 qx = ix >= 0x3F480001 ? 0x3E900000 : ix - 0x01000000;
  const u32 a = FloatSub(kOne, qx);
  c.fpr[0] = FloatSub(a, FloatSub(FloatSub(h, qx), FloatSub(p, q)));
}

// The large-argument kernel: a0 the chunks X, a1 the results Y, a2 the exponent offset e, a3 the
// chunk count m, t0 the precision selector, t1 the digits of 2/pi; v0 = n & 7. Its four arrays
// of 20 words (digits D, terms A, sums S, products R) lie in its 528-byte frame.
void F_00298FC0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 xs = Lo(c, kA0);
  const u32 ys = Lo(c, kA1);
  const i32 e = static_cast<i32>(Lo(c, kA2));
  const i32 m = static_cast<i32>(Lo(c, kA3));
  const i32 sel = static_cast<i32>(Lo(c, kT0));
  const u32 digits = Lo(c, kT1);
  OpenFrame(c, 528);
  const u32 sp = Sp(c);
  auto at = [](u32 base, i32 i) { return base + 4 * static_cast<u32>(i); };
  const u32 d_base = sp + 16;
  const u32 a_base = sp + 96;
  const u32 s_base = sp + 176;
  const u32 r_base = sp + 256;
  auto D = [&](i32 i) { return RS32(at(d_base, i)); };
  auto SetD = [&](i32 i, i32 v) { W32(at(d_base, i), static_cast<u32>(v)); };
  auto X = [&](i32 i) { return R32(at(xs, i)); };
  auto A = [&](i32 i) { return R32(at(a_base, i)); };
  auto S = [&](i32 i) { return R32(at(s_base, i)); };
  auto R = [&](i32 i) { return R32(at(r_base, i)); };
  auto T = [&](i32 j) { return R32(at(digits, j)); };
  auto scale = [&](u32 site, u32 v, i32 power) {
    Set(c, kA0, static_cast<u32>(power));
    return CallFloats(c, site, game::kScale299BC0, {v});
  };
  // One sum of products of the chunks with the terms: S[i] = sum over j of X[j] * A[L + i - j].
  const i32 K = RS32(kTermCounts + 4 * static_cast<u32>(sel));
  const i32 L = Wrap(i64{m} - 1);
  auto sum = [&](i32 i, u32 head) {
    u32 w = kZero;
    for (i32 j = 0; j <= L; ++j) {
      lifted::LoopHead(c, head);
      const u32 p = FloatMul(X(j), A(Wrap(i64{L} + i - j)));
      w = FloatAdd(w, p);
    }
    W32(at(s_base, i), w);
  };

  // 1-4: the terms of 2/pi in use and the first sums.
  i32 V = Wrap(i64{e} - 3) / 8;
  if (V < 0) V = 0;
  i32 Q = Wrap(i64{e} - 8 * (i64{V} + 1));
  for (i32 i = 0; i <= Wrap(i64{L} + K); ++i) {
    lifted::LoopHead(c, 0x00299070);
    const i32 j = Wrap(i64{V} - L + i);
    W32(at(a_base, i), j < 0 ? kZero : FloatFromInt(T(j)));
  }
  for (i32 i = 0; i <= K; ++i) {
    lifted::LoopHead(c, 0x002990E0);
    sum(i, 0x00299100);
  }
  i32 Z = K;
  i32 n = 0;
  i32 H = 0;
  u32 z = kZero;
  for (;;) {
    // 5: the sums distilled into 8-bit digits, lowest first.
    lifted::LoopHead(c, 0x0029915C);
    z = S(Z);
    for (i32 i = 0, j = Z; j > 0; ++i, --j) {
      lifted::LoopHead(c, 0x00299190);
      const u32 t = FloatMul(z, kTwoM8);
      const u32 w = FloatFromInt(IntFromFloat(t));
      const u32 u = FloatMul(w, kTwo8);
      const u32 d = FloatSub(z, u);
      SetD(i, SIntFromFloat(d));
      z = FloatAdd(S(j - 1), w);
    }
    // 6-8: the integer part modulo 8 and the fraction.
    z = scale(0x002991D0, z, Q);
    H = 0;
    const u32 t = FloatMul(z, 0x3E000000);
    const u32 f = CallFloats(c, 0x002991E8, game::kFloor, {t});
    const u32 g = FloatMul(f, 0x41000000);
    z = FloatSub(z, g);
    n = SIntFromFloat(z);
    z = FloatSub(z, FloatFromInt(n));
    // 9: whether the fraction is a half or more.
    if (Q > 0) {
      const i32 top = D(Z - 1);
      const i32 i = top >> ((8 - Q) & 31);
      n = Wrap(i64{n} + i);
      SetD(Z - 1, Wrap(i64{top} - static_cast<i32>(static_cast<u32>(i) << ((8 - Q) & 31))));
      H = D(Z - 1) >> ((7 - Q) & 31);
    } else if (Q == 0) {
      H = D(Z - 1) >> 7;
    } else if (FloatAtMost(kHalf, z)) {
      H = 2;
    }
    // 10: 1 - fraction.
    if (H > 0) {
      n = Wrap(i64{n} + 1);
      bool carry = false;
      for (i32 i = 0; i < Z; ++i) {
        lifted::LoopHead(c, 0x002992C0);
        const i32 j = D(i);
        if (carry) {
          SetD(i, 255 - j);
        } else if (j != 0) {
          SetD(i, 256 - j);
          carry = true;
        }
      }
      if (Q == 1) SetD(Z - 1, D(Z - 1) & 0x7F);
      if (Q == 2) SetD(Z - 1, D(Z - 1) & 0x3F);
      if (H == 2) {
        z = FloatSub(kOne, z);
        if (carry) z = FloatSub(z, scale(0x0029935C, kOne, Q));
      }
    }
    // 11: a zero fraction with zero digits below the first K: more terms, and again.
    if (!FloatEqual(z, kZero)) break;
    i32 j = 0;
    for (i32 i = Z - 1; i >= K; --i) {
      lifted::LoopHead(c, 0x00299390);
      j |= D(i);
    }
    if (j != 0) break;
    i32 k = 1;
    while (D(K - k) == 0) {
      lifted::LoopHead(c, 0x002993D0);
      ++k;
    }
    for (i32 i = Z + 1; i <= Z + k; ++i) {
      lifted::LoopHead(c, 0x00299418);
      W32(at(a_base, L + i), FloatFromInt(T(V + i)));
      sum(i, 0x00299458);
    }
    Z += k;
  }
  // 12: zero top digits dropped, or the last one split.
  if (FloatEqual(z, kZero)) {
    --Z;
    Q -= 8;
    while (D(Z) == 0) {
      lifted::LoopHead(c, 0x002994E8);
      --Z;
      Q -= 8;
    }
  } else {
    z = scale(0x0029950C, z, -Q);
    if (FloatAtMost(kTwo8, z)) {
      const u32 t = FloatMul(z, kTwoM8);
      const u32 w = FloatFromInt(IntFromFloat(t));
      const u32 u = FloatMul(w, kTwo8);
      const u32 d = FloatSub(z, u);
      SetD(Z, SIntFromFloat(d));
      ++Z;
      Q += 8;
      SetD(Z, SIntFromFloat(w));
    } else {
      SetD(Z, SIntFromFloat(z));
    }
  }
  // 13: the digits as floats.
  u32 w = scale(0x0029959C, kOne, Q);
  for (i32 i = Z; i >= 0; --i) {
    lifted::LoopHead(c, 0x002995C8);
    W32(at(s_base, i), FloatMul(w, FloatFromInt(D(i))));
    w = FloatMul(w, kTwoM8);
  }
  // 14: times pi/2.
  for (i32 i = Z; i >= 0; --i) {
    lifted::LoopHead(c, 0x00299600);
    u32 acc = kZero;
    for (i32 k = 0;; ++k) {
      if (k > K) {
        lifted::LoopHead(c, 0x00299678);
        break;
      }
      if (k > Z - i) {
        lifted::LoopHead(c, 0x00299680);
        break;
      }
      lifted::LoopHead(c, 0x00299628);
      const u32 p = FloatMul(R32(kHalfPiPieces + 4 * static_cast<u32>(k)), S(i + k));
      acc = FloatAdd(acc, p);
    }
    W32(at(r_base, Z - i), acc);
  }
  // 15: the results by selector.
  auto signed_value = [H](u32 v) { return H == 0 ? v : FloatNeg(v); };
  if (sel == 0) {
    u32 acc = kZero;
    for (i32 i = Z; i >= 0; --i) {
      lifted::LoopHead(c, 0x002996E0);
      acc = FloatAdd(acc, R(i));
    }
    W32(ys, signed_value(acc));
  } else if (sel == 1 || sel == 2) {
    u32 acc = kZero;
    for (i32 i = Z; i >= 0; --i) {
      lifted::LoopHead(c, 0x00299730);
      acc = FloatAdd(acc, R(i));
    }
    W32(ys, signed_value(acc));
    acc = FloatSub(R(0), acc);
    for (i32 i = 1; i <= Z; ++i) {
      lifted::LoopHead(c, 0x00299780);
      acc = FloatAdd(acc, R(i));
    }
    W32(ys + 4, signed_value(acc));
  } else if (sel == 3) {
    for (const auto& [low, head] : {std::pair<i32, u32>{1, 0x002997D0}, std::pair<i32, u32>{2, 0x00299820}}) {
      for (i32 i = Z; i >= low; --i) {
        lifted::LoopHead(c, head);
        const u32 sum2 = FloatAdd(R(i - 1), R(i));
        const u32 d = FloatSub(R(i - 1), sum2);
        W32(at(r_base, i), FloatAdd(d, R(i)));
        W32(at(r_base, i - 1), sum2);
      }
    }
    u32 acc = kZero;
    for (i32 i = Z; i >= 2; --i) {
      lifted::LoopHead(c, 0x00299878);
      acc = FloatAdd(acc, R(i));
    }
    W32(ys, signed_value(R(0)));
    W32(ys + 4, signed_value(R(1)));
    W32(ys + 8, signed_value(acc));
  }
  Set(c, kV0, static_cast<u32>(n) & 7);
  CloseFrame(c, 528);
  c.gpr[kRa] = ra;
}

// Sine kernel of x = f12 with tail y = f13 (used only when a0, all 64 bits, is not 0).
void F_00299910(lifted::Context& c) {
  const u32 x = c.fpr[12];
  const u32 y = c.fpr[13];
  const u32 ix = x & 0x7FFFFFFF;
  if (ix < 0x32000000) {
    c.fpr[0] = FloatMove(x);
    return;
  }
  const u32 z = FloatMul(x, x);
  const u32 v = FloatMul(z, x);
  u32 r = FloatMul(kSinS6, z);
  r = FloatAdd(r, kSinS5);
  r = FloatMul(r, z);
  r = FloatAdd(r, kSinS4);
  r = FloatMul(r, z);
  r = FloatAdd(r, kSinS3);
  r = FloatMul(r, z);
  r = FloatAdd(r, kSinS2);
  if (c.gpr[kA0] == 0) {
    u32 t = FloatMul(z, r);
    t = FloatAdd(t, kSinS1);
    t = FloatMul(v, t);
    c.fpr[0] = FloatAdd(x, t);
    return;
  }
  const u32 w = FloatMul(v, r);
  const u32 u = FloatMul(kHalf, y);
  const u32 s = FloatMul(v, kSinS1);
  u32 a = FloatSub(u, w);
  a = FloatMul(z, a);
  a = FloatSub(a, y);
  a = FloatSub(a, s);
  c.fpr[0] = FloatSub(x, a);
}

// Floor of f12 in f0.
void F_00299AB0(lifted::Context& c) {
  const u32 x = c.fpr[12];
  u32 b = x;
  const i32 j = static_cast<i32>((b >> 23) & 0xFF) - 127;
  u32 result;
  if (j < 0) {
    result = b;
    if (FloatBelow(kZero, FloatAdd(x, kHuge))) {
      if (static_cast<i32>(b) >= 0) {
        result = 0;
      } else if ((b & 0x7FFFFFFF) != 0) {
        result = 0xBF800000;
      }
    }
  } else if (j < 23) {
    const u32 mask = 0x007FFFFFu >> j;
    if ((b & mask) == 0) {
      result = FloatMove(x);
    } else {
      if (FloatBelow(kZero, FloatAdd(x, kHuge))) {
        if (static_cast<i32>(b) < 0) b += 0x00800000u >> j;
        b &= ~mask;
      }
      result = b;
    }
  } else {
    result = j == 128 ? FloatAdd(x, x) : FloatMove(x);
  }
  c.fpr[0] = result;
}

// f12 times 2 to the power a0 in f0.
void F_00299BC0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const i64 n = static_cast<i64>(c.gpr[kA0]);
  u32 x = c.fpr[12];
  u32 b = x;
  i32 k = static_cast<i32>((b & 0x7F800000) >> 23);
  // Overflow or underflow: h times h with the sign of x (h kept in f20 across the call).
  auto extreme = [&](u32 h) {
    const u32 f20 = c.fpr[20];
    OpenFrame(c, 32);
    c.fpr[20] = h;
    c.fpr[12] = h;
    c.fpr[13] = x;
    CallFrom(c, 0x00299CD4, game::kCopySign);
    const u32 product = FloatMul(c.fpr[20], c.fpr[0]);
    c.fpr[20] = f20;
    CloseFrame(c, 32);
    c.gpr[kRa] = ra;
    return product;
  };
  if (k == 0) {
    if ((b & 0x7FFFFFFF) == 0) {
      c.fpr[0] = x;
      return;
    }
    x = FloatMul(x, 0x4C000000);
    b = x;
    k = static_cast<i32>((b & 0x7F800000) >> 23) - 25;
    if (n < -50000) {
      c.fpr[0] = FloatMul(x, kTiny);
      return;
    }
    lifted::LoopHead(c, 0x00299C50);
  } else if (k == 255) {
    c.fpr[0] = FloatAdd(x, x);
    return;
  }
  k = Wrap(i64{k} + static_cast<i32>(static_cast<u32>(n)));
  if (k > 254) {
    c.fpr[0] = extreme(kHuge);
  } else if (k > 0) {
    c.fpr[0] = (b & 0x807FFFFF) | static_cast<u32>(k) << 23;
  } else if (k < -24) {
    c.fpr[0] = extreme(n > 50000 ? kHuge : kTiny);
  } else {
    c.fpr[0] = FloatMul((b & 0x807FFFFF) | static_cast<u32>(k + 25) << 23, 0x33000000);
  }
}

// Copy sign: f0 = the bits of f12 with bit 31 of f13.
void F_00299D20(lifted::Context& c) { c.fpr[0] = (c.fpr[12] & 0x7FFFFFFF) | (c.fpr[13] & 0x80000000); }

// ======================================================================================
// 64-bit integer multiply, divide and remainder
// ======================================================================================

namespace {

u32 Low(u64 v) { return static_cast<u32>(v); }
u64 Join(u32 high, u32 low) { return static_cast<u64>(high) << 32 | low; }
// Shifts by a count of 1 to 31, as the routines only use them.
u32 Left(u32 x, u32 b) { return x << (b & 31); }
u32 Right(u32 x, u32 b) { return x >> (b & 31); }

// The leading-zero count of a nonzero word. The routines look it up in their copies of the
// bit-count table; the count is the same, so the table is not read.
u32 LeadingZeros(u32 x) { return static_cast<u32>(std::countl_zero(x)); }

// One 16-bit quotient digit of the word division step: u (below v) with the next 16 bits of the
// dividend by the normalised v; the digit, with the partial remainder in r.
u32 QuotientDigit(u32 u, u32 next, u32 v, u32& r) {
  const u32 vh = v >> 16;
  const u32 vl = v & 0xFFFF;
  u32 q = u / vh;
  r = u % vh;
  const u32 m = q * vl;
  r = r * 65536 + next;
  if (r < m) {
    --q;
    r += v;
    if (r >= v && r < m) {
      --q;
      r += v;
    }
  }
  r -= m;
  return q;
}

// The word division step: uh:ul (uh < v) by the normalised v; the quotient, the remainder in r.
u32 WordDivide(u32 uh, u32 ul, u32 v, u32& r) {
  u32 partial = 0;
  const u32 q1 = QuotientDigit(uh, ul >> 16, v, partial);
  const u32 q0 = QuotientDigit(partial, ul & 0xFFFF, v, r);
  return q1 * 65536 + q0;
}

// Unsigned division of n by the nonzero d: the quotient, the remainder in rem.
u64 DivideUnsigned(u64 n, u64 d, u64& rem) {
  u32 nh = HighWord(n), nl = Low(n), dh = HighWord(d), dl = Low(d);
  if (dh == 0) {
    const u32 b = LeadingZeros(dl);
    u32 qh = 0;
    if (nh < dl) {
      // The quotient fits in one word.
      if (b != 0) {
        dl = Left(dl, b);
        nh = Left(nh, b) | Right(nl, 32 - b);
        nl = Left(nl, b);
      }
    } else if (b == 0) {
      qh = 1;
      nh -= dl;
    } else {
      dl = Left(dl, b);
      const u32 nx = Right(nh, 32 - b);
      nh = Left(nh, b) | Right(nl, 32 - b);
      nl = Left(nl, b);
      qh = WordDivide(nx, nh, dl, nh);
    }
    u32 r = 0;
    const u32 ql = WordDivide(nh, nl, dl, r);
    rem = r >> b;
    return Join(qh, ql);
  }
  if (dh > nh) {
    rem = n;
    return 0;
  }
  const u32 b = LeadingZeros(dh);
  if (b == 0) {
    const bool one = nh > dh || nl >= dl;
    rem = one ? n - d : n;
    return one ? 1 : 0;
  }
  dh = Left(dh, b) | Right(dl, 32 - b);
  dl = Left(dl, b);
  const u32 nx = Right(nh, 32 - b);
  nh = Left(nh, b) | Right(nl, 32 - b);
  nl = Left(nl, b);
  u32 ql = WordDivide(nx, nh, dh, nh);
  u64 m = static_cast<u64>(ql) * dl;
  const u64 shifted = Join(nh, nl);
  if (m > shifted) {
    --ql;
    m -= Join(dh, dl);
  }
  rem = (shifted - m) >> b;
  return ql;
}

u64 Negate(u64 v) { return ~v + 1; }
u64 Magnitude(u64 v) { return v >> 63 != 0 ? Negate(v) : v; }

}  // namespace

// Signed 64-bit division a0 / a1 (truncated toward zero) in v0; a zero divisor traps.
void F_00299E78(lifted::Context& c) {
  const u64 n = c.gpr[kA0];
  const u64 d = c.gpr[kA1];
  if (d == 0) lifted::Trap(0x0029A0CC);
  u64 rem = 0;
  const u64 q = DivideUnsigned(Magnitude(n), Magnitude(d), rem);
  c.gpr[kV0] = (n ^ d) >> 63 != 0 ? Negate(q) : q;
}

// Signed 64-bit remainder a0 % a1 (zero or of the sign of a0) in v0, kept in the 8-byte slot at
// the bottom of the 64-byte frame; a zero divisor traps.
void F_0029A818(lifted::Context& c) {
  const u64 n = c.gpr[kA0];
  const u64 d = c.gpr[kA1];
  if (d == 0) lifted::Trap(0x0029A9A8);
  OpenFrame(c, 64);
  u64 rem = 0;
  DivideUnsigned(Magnitude(n), Magnitude(d), rem);
  W64(Sp(c), n >> 63 != 0 ? Negate(rem) : rem);
  c.gpr[kV0] = generated::ReadU64(Sp(c));
  CloseFrame(c, 64);
}

// 64-bit multiply: v0 = a0 x a1 modulo 2^64, from three 32 x 32-bit products.
void F_0029AE80(lifted::Context& c) {
  const u64 a = c.gpr[kA0];
  const u64 b = c.gpr[kA1];
  const u64 p = static_cast<u64>(Low(a)) * Low(b);
  const u32 cross = Low(a) * HighWord(b) + HighWord(a) * Low(b);
  c.gpr[kV0] = Join(HighWord(p) + cross, Low(p));
}

// Unsigned 64-bit division a0 / a1 in v0; a zero divisor traps.
void F_0029AEE0(lifted::Context& c) {
  const u64 d = c.gpr[kA1];
  if (d == 0) lifted::Trap(0x0029B064);
  u64 rem = 0;
  c.gpr[kV0] = DivideUnsigned(c.gpr[kA0], d, rem);
}

// Unsigned 64-bit remainder a0 % a1 in v0, kept in the 8-byte slot at the bottom of the 48-byte
// frame; a zero divisor traps.
void F_0029B4B0(lifted::Context& c) {
  const u64 d = c.gpr[kA1];
  if (d == 0) lifted::Trap(0x0029B578);
  OpenFrame(c, 48);
  u64 rem = 0;
  DivideUnsigned(c.gpr[kA0], d, rem);
  W64(Sp(c), rem);
  c.gpr[kV0] = generated::ReadU64(Sp(c));
  CloseFrame(c, 48);
}

// ======================================================================================
// Software double-precision arithmetic
// ======================================================================================

namespace {

// UnpackedDouble, 24 bytes: class word, sign word, exponent (signed), fraction at +16.
constexpr u32 kClass = 0;
constexpr u32 kSign = 4;
constexpr u32 kExponent = 8;
constexpr u32 kFraction = 16;
constexpr u32 kNaN0 = 0, kNaN1 = 1, kZeroClass = 2, kNumber = 3, kInfinity = 4;
constexpr u64 kLead = u64{1} << 60;   // the leading 1 of a normalised fraction
constexpr u64 kCarry = u64{1} << 61;  // one above the normalised range

u32 ClassOf(u32 record) { return R32(record + kClass); }
u32 SignOf(u32 record) { return R32(record + kSign); }
i32 ExponentOf(u32 record) { return RS32(record + kExponent); }
u64 FractionOf(u32 record) { return generated::ReadU64(record + kFraction); }

// Shift right one bit, keeping the sticky bit 0.
u64 Sticky(u64 f) { return f >> 1 | (f & 1); }

// A guest call of the unpack: the double at from into the record at to.
void Unpack(Context& c, u32 site, u32 from, u32 to) {
  Set(c, kA0, from);
  Set(c, kA1, to);
  CallFrom(c, site, game::kUnpack);
}

// A guest call of the pack of the record at record; v0 = the double.
void Pack(Context& c, u32 site, u32 record) {
  Set(c, kA0, record);
  CallFrom(c, site, game::kPack29B9F0);
}

// The entry routines' frames: both operands stored at operands and operands + 8, unpacked into
// A (sp+0) and B (sp+32).
u32 OpenAndUnpack(Context& c, u32 entry, u32 frame, u32 operands) {
  const u64 a = c.gpr[kA0];
  const u64 b = c.gpr[kA1];
  OpenFrame(c, frame);
  const u32 sp = Sp(c);
  W64(sp + operands, a);
  W64(sp + operands + 8, b);
  Unpack(c, entry + 8, sp + operands, sp);
  Unpack(c, entry + 16, sp + operands + 8, sp + 32);
  return sp;
}

// Add (subtract = false) or subtract: A + B or A + (-B) through the addition step, packed.
void AddOrSubtract(Context& c, u32 entry, bool subtract) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenAndUnpack(c, entry, 144, 96);
  if (subtract) W32(sp + 32 + kSign, SignOf(sp + 32) ^ 1);
  Set(c, kA0, sp);
  Set(c, kA1, sp + 32);
  Set(c, kA2, sp + 64);
  CallFrom(c, entry + 24, game::kAddStep);
  Pack(c, entry + 32, Lo(c, kV0));
  CloseFrame(c, 144);
  c.gpr[kRa] = ra;
}

// The guest's 64-bit multiply of two values below 2^32.
u64 Product(Context& c, u32 site, u32 x, u32 y) {
  c.gpr[kA0] = x;
  c.gpr[kA1] = y;
  CallFrom(c, site, game::kMultiply64);
  return c.gpr[kV0];
}

// The pre-rounding of the multiply and the divide: an exact-looking half is rounded up when the
// bit above it is set or anything below it is not 0.
u64 PreRound(u64 f, bool more) {
  if ((f & 0xFF) == 0x80 && ((f & 0x100) != 0 || more)) f += 0x80;
  return f;
}

}  // namespace

// Pack: a0 an UnpackedDouble; v0 = the double (results below the normal range truncated).
void F_0029B9F0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 cls = ClassOf(record);
  const u64 sign = u64{SignOf(record) & 1} << 63;
  const u64 w = FractionOf(record);
  u64 e = 0;
  u64 f = 0;
  if (cls == kNaN0 || cls == kNaN1) {
    e = 2047;
    f = w | u64{1} << 51;
  } else if (cls == kZeroClass) {
  } else if (cls == kInfinity) {
    e = 2047;
  } else if (w != 0) {
    const i32 x = ExponentOf(record);
    if (x < -1022) {
      if (x >= -1078) f = (w >> (-1022 - x)) >> 8;
    } else if (x > 1023) {
      e = 2047;
    } else {
      const u64 sum = w + ((w & 0xFF) == 0x80 ? ((w & 0x100) != 0 ? 0x80 : 0) : 0x7F);
      if (sum >= kCarry) {
        f = sum >> 9;
        e = static_cast<u64>(x + 1024);
      } else {
        f = sum >> 8;
        e = static_cast<u64>(x + 1023);
      }
    }
  }
  c.gpr[kV0] = sign | (e & 0x7FF) << 52 | (f & ((u64{1} << 52) - 1));
}

// Unpack: the double at a0 into the UnpackedDouble at a1 (denormals as zeros).
void F_0029BB20(lifted::Context& c) {
  const u64 d = generated::ReadU64(Lo(c, kA0));
  const u32 record = Lo(c, kA1);
  const u32 e = static_cast<u32>(d >> 52) & 0x7FF;
  const u64 f = d & ((u64{1} << 52) - 1);
  W32(record + kSign, static_cast<u32>(d >> 63));
  if (e == 0) {
    W32(record + kClass, kZeroClass);
  } else if (e == 2047 && f == 0) {
    W32(record + kClass, kInfinity);
  } else if (e == 2047) {
    W32(record + kClass, (f >> 51 & 1) != 0 ? kNaN1 : kNaN0);
    W64(record + kFraction, f);
  } else {
    W64(record + kFraction, f << 8 | kLead);
    W32(record + kExponent, e - 1023);
    W32(record + kClass, kNumber);
  }
}

// The addition step: a0 record A, a1 record B, a2 the result record R; v0 = the record that
// holds A + B (A, B, R or DoubleNanRecord). Writes only R.
void F_0029BBC0(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const u32 b = Lo(c, kA1);
  const u32 r = Lo(c, kA2);
  const u32 ca = ClassOf(a);
  const u32 cb = ClassOf(b);
  const auto result = [&c](u32 record) { Set(c, kV0, record); };
  if (ca < 2) return result(a);
  if (cb < 2) return result(b);
  if (ca == kInfinity) return result(cb == kInfinity && SignOf(a) != SignOf(b) ? game::kDoubleNanRecord : a);
  if (cb == kInfinity) return result(b);
  if (cb == kZeroClass) {
    if (ca != kZeroClass) return result(a);
    for (u32 k = 0; k < 24; k += 8) W64(r + k, generated::ReadU64(a + k));
    W32(r + kSign, SignOf(a) & SignOf(b));
    return result(r);
  }
  if (ca == kZeroClass) return result(b);
  i32 ea = ExponentOf(a);
  i32 eb = ExponentOf(b);
  u64 fa = FractionOf(a);
  u64 fb = FractionOf(b);
  const i32 diff = Wrap(i64{ea} - eb);
  const u32 d = diff < 0 ? 0u - static_cast<u32>(diff) : static_cast<u32>(diff);
  if (d >= 64) {
    if (ea > eb) {
      eb = ea;
      fb = 0;
    } else {
      ea = eb;
      fa = 0;
    }
  } else {
    while (eb < ea) {
      lifted::LoopHead(c, 0x0029BCA0);
      ++eb;
      fb = Sticky(fb);
    }
    while (ea < eb) {
      lifted::LoopHead(c, 0x0029BCD8);
      ++ea;
      fa = Sticky(fa);
    }
  }
  const u32 sa = SignOf(a);
  if (sa == SignOf(b)) {
    W32(r + kSign, sa);
    W32(r + kExponent, static_cast<u32>(ea));
    W64(r + kFraction, fa + fb);
  } else {
    const u64 t = sa != 0 ? fb - fa : fa - fb;
    const bool negative = static_cast<i64>(t) < 0;
    W32(r + kExponent, static_cast<u32>(ea));
    W64(r + kFraction, negative ? 0 - t : t);
    W32(r + kSign, negative ? 1 : 0);
    u64 f = FractionOf(r);
    i32 x = ea;
    while (f != 0 && f < kLead) {
      lifted::LoopHead(c, 0x0029BD88);
      f <<= 1;
      x = Wrap(i64{x} - 1);
      W64(r + kFraction, f);
      W32(r + kExponent, static_cast<u32>(x));
    }
  }
  W32(r + kClass, kNumber);
  if (const u64 f = FractionOf(r); f >= kCarry) {
    W64(r + kFraction, Sticky(f));
    W32(r + kExponent, static_cast<u32>(ExponentOf(r) + 1));
  }
  result(r);
}

// Add: v0 = a0 + a1 (doubles).
void F_0029BE00(lifted::Context& c) { AddOrSubtract(c, game::kDoubleAdd, false); }

// Subtract: v0 = a0 - a1 (doubles), as a0 + (-a1).
void F_0029BE58(lifted::Context& c) { AddOrSubtract(c, game::kDoubleSub, true); }

// Multiply: v0 = a0 x a1 (doubles), the fraction product from four 32 x 32-bit products.
void F_0029BEC0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenAndUnpack(c, game::kDoubleMul, 256, 96);
  const u32 a = sp;
  const u32 b = sp + 32;
  const u32 r = sp + 64;
  const u32 ca = ClassOf(a);
  const u32 cb = ClassOf(b);
  const u32 sign = SignOf(a) != SignOf(b) ? 1 : 0;
  u32 chosen = r;
  if (ca < 2) {
    W32(a + kSign, sign);
    chosen = a;
  } else if (cb < 2) {
    W32(b + kSign, sign);
    chosen = b;
  } else if (ca == kInfinity) {
    if (cb == kZeroClass) {
      chosen = game::kDoubleNanRecord;
    } else {
      W32(a + kSign, sign);
      chosen = a;
    }
  } else if (cb == kInfinity) {
    if (ca == kZeroClass) {
      chosen = game::kDoubleNanRecord;
    } else {
      W32(b + kSign, sign);
      chosen = b;
    }
  } else if (ca == kZeroClass) {
    W32(a + kSign, sign);
    chosen = a;
  } else if (cb == kZeroClass) {
    W32(b + kSign, sign);
    chosen = b;
  } else {
    const u64 fa = FractionOf(a);
    const u64 fb = FractionOf(b);
    const u32 al = Low(fa), ah = HighWord(fa), bl = Low(fb), bh = HighWord(fb);
    const u64 ll = Product(c, game::kDoubleMul + 24, bl, al);
    const u64 hl = Product(c, game::kDoubleMul + 32, bh, al);
    const u64 lh = Product(c, game::kDoubleMul + 40, bl, ah);
    const u64 hh = Product(c, game::kDoubleMul + 48, bh, ah);
    const u64 mid = lh + hl;
    u64 low = (mid << 32) + ll;
    u64 high = hh + (mid >> 32) + (mid < hl ? u64{1} << 32 : 0) + (low < ll ? 1 : 0);
    W32(r + kSign, sign);
    i32 x = Wrap(i64{ExponentOf(a)} + ExponentOf(b) + 4);
    W32(r + kExponent, static_cast<u32>(x));
    while (high >= kCarry) {
      lifted::LoopHead(c, 0x0029C080);
      x = Wrap(i64{x} + 1);
      if ((high & 1) != 0) low = low >> 1 | u64{1} << 63;
      high >>= 1;
    }
    while (high < kLead) {
      lifted::LoopHead(c, 0x0029C0D8);
      x = Wrap(i64{x} - 1);
      high = high << 1 | low >> 63;
      low <<= 1;
    }
    high = PreRound(high, low != 0);
    W32(r + kExponent, static_cast<u32>(x));
    W64(r + kFraction, high);
    W32(r + kClass, kNumber);
  }
  Pack(c, game::kDoubleMul + 56, chosen);
  CloseFrame(c, 256);
  c.gpr[kRa] = ra;
}

// Divide: v0 = a0 / a1 (doubles), the quotient bit by bit.
void F_0029C168(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenAndUnpack(c, game::kDiv, 112, 64);
  const u32 a = sp;
  const u32 b = sp + 32;
  const u32 ca = ClassOf(a);
  const u32 cb = ClassOf(b);
  u32 chosen = a;
  if (ca < 2) {
    chosen = a;
  } else if (cb < 2) {
    chosen = b;
  } else {
    W32(a + kSign, SignOf(a) ^ SignOf(b));
    if (ca == kInfinity || ca == kZeroClass) {
      if (ca == kZeroClass) lifted::LoopHead(c, 0x0029C1E4);
      chosen = cb == ca ? game::kDoubleNanRecord : a;
    } else if (cb == kInfinity) {
      W64(a + kFraction, 0);
      W32(a + kExponent, 0);
    } else if (cb == kZeroClass) {
      W32(a + kClass, kInfinity);
    } else {
      i32 x = Wrap(i64{ExponentOf(a)} - ExponentOf(b));
      u64 n = FractionOf(a);
      const u64 m = FractionOf(b);
      if (n < m) {
        n <<= 1;
        x = Wrap(i64{x} - 1);
      }
      u64 q = 0;
      for (u64 bit = kLead; bit != 0; bit >>= 1) {
        lifted::LoopHead(c, 0x0029C26C);
        if (n >= m) {
          q |= bit;
          n -= m;
        }
        n <<= 1;
      }
      q = PreRound(q, n != 0);
      W32(a + kExponent, static_cast<u32>(x));
      W64(a + kFraction, q);
    }
  }
  Pack(c, game::kDiv + 24, chosen);
  CloseFrame(c, 112);
  c.gpr[kRa] = ra;
}

// The compare step: a0 record A, a1 record B; v0 = -1, 0 or 1 as A is below, equal to or above
// B, 1 when either is a NaN.
void F_0029C2D0(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const u32 b = Lo(c, kA1);
  const u32 ca = ClassOf(a);
  const u32 cb = ClassOf(b);
  const bool a_negative = SignOf(a) != 0;
  const i32 above = a_negative ? -1 : 1;  // A above B in magnitude, with A's sign
  i32 v = 0;
  if (ca < 2 || cb < 2) {
    v = 1;
  } else if (ca == kInfinity && cb == kInfinity) {
    v = static_cast<i32>(SignOf(b) - SignOf(a));
  } else if (ca == kInfinity) {
    v = above;
  } else if (cb == kInfinity) {
    v = SignOf(b) != 0 ? 1 : -1;
  } else if (ca == kZeroClass && cb == kZeroClass) {
    v = 0;
  } else if (ca == kZeroClass) {
    v = SignOf(b) != 0 ? 1 : -1;
  } else if (cb == kZeroClass) {
    v = above;
  } else if (SignOf(a) != SignOf(b)) {
    v = above;
  } else if (ExponentOf(a) != ExponentOf(b)) {
    v = ExponentOf(a) > ExponentOf(b) ? above : -above;
  } else if (FractionOf(a) != FractionOf(b)) {
    v = FractionOf(a) > FractionOf(b) ? above : -above;
  }
  Set(c, kV0, static_cast<u32>(v));
}

// Compare: v0 negative, zero or positive as the double a0 is below, equal to or above a1; 1 when
// either is a NaN.
void F_0029C3E8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenAndUnpack(c, game::kCompare, 112, 64);
  Set(c, kA0, sp);
  Set(c, kA1, sp + 32);
  CallFrom(c, game::kCompare + 24, game::kCompareStep);
  Set(c, kV0, Lo(c, kV0));
  CloseFrame(c, 112);
  c.gpr[kRa] = ra;
}

// ======================================================================================
// Software double-precision conversions
// ======================================================================================

// Integer to double: v0 = the signed 32-bit a0 as a double (exact).
void F_0029C438(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 value = c.gpr[kA0];
  OpenFrame(c, 48);
  const u32 r = Sp(c);
  W32(r + kClass, kNumber);
  W32(r + kSign, Low(value) >> 31);
  if (value == 0) {
    W32(r + kClass, kZeroClass);
    Pack(c, game::kI32ToDouble + 8, r);
  } else {
    W32(r + kExponent, 60);
    bool done = false;
    if (SignOf(r) == 1) {
      if (Low(value) == 0x80000000) {
        c.gpr[kV0] = 0xC1E0000000000000;
        done = true;
      } else {
        W64(r + kFraction, S32(0 - Low(value)));
        lifted::LoopHead(c, 0x0029C494);
      }
    } else {
      W64(r + kFraction, value);
    }
    if (!done) {
      u64 f = FractionOf(r);
      i32 x = ExponentOf(r);
      while (f < kLead) {
        lifted::LoopHead(c, 0x0029C4B8);
        f <<= 1;
        --x;
      }
      W64(r + kFraction, f);
      W32(r + kExponent, static_cast<u32>(x));
      Pack(c, game::kI32ToDouble + 16, r);
    }
  }
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

namespace {

// The double to integer conversions' frame: a0 stored at sp+32 and unpacked into the record at
// sp+0; the record's address.
u32 UnpackArgument(Context& c, u32 entry) {
  const u64 value = c.gpr[kA0];
  OpenFrame(c, 64);
  const u32 r = Sp(c);
  W64(r + 32, value);
  Unpack(c, entry + 8, r + 32, r);
  return r;
}

// The fraction's integer part at an exponent of 0 to 31.
u32 IntegerPart(u32 r) { return Low(FractionOf(r) >> (60 - ExponentOf(r))); }

}  // namespace

// Double to integer: v0 = the double a0 truncated toward zero, saturated to -2^31 and 2^31 - 1;
// 0 for a NaN.
void F_0029C4F0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 r = UnpackArgument(c, game::kDoubleToI32);
  const u32 cls = ClassOf(r);
  const bool negative = SignOf(r) != 0;
  const u32 saturated = negative ? 0x80000000 : 0x7FFFFFFF;
  u32 v = 0;
  if (cls == kZeroClass || cls < 2) {
    v = 0;
  } else if (cls == kInfinity) {
    v = saturated;
  } else if (ExponentOf(r) < 0) {
    v = 0;
  } else if (ExponentOf(r) > 30) {
    v = saturated;
  } else {
    const u32 t = IntegerPart(r);
    v = negative ? 0 - t : t;
  }
  Set(c, kV0, v);
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// Double to unsigned: v0 = the double a0 truncated toward zero, 0 for a negative value or a NaN,
// 0xFFFFFFFF above the range; held sign-extended.
void F_0029C588(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 r = UnpackArgument(c, 0x0029C588);
  const u32 cls = ClassOf(r);
  u32 v = 0;
  if (cls == kZeroClass || cls < 2 || SignOf(r) != 0) {
    v = 0;
  } else if (cls == kInfinity) {
    v = 0xFFFFFFFF;
  } else if (ExponentOf(r) < 0) {
    v = 0;
  } else if (ExponentOf(r) > 31) {
    v = 0xFFFFFFFF;
  } else {
    v = IntegerPart(r);
  }
  Set(c, kV0, v);
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// Negate: v0 = -a0 through the unpack and the pack.
void F_0029C628(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 r = UnpackArgument(c, 0x0029C628);
  W32(r + kSign, SignOf(r) == 0 ? 1 : 0);
  Pack(c, 0x0029C628 + 16, r);
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// Double from parts: a0 class, a1 sign, a2 exponent, a3 the fraction of an UnpackedDouble; v0 =
// its pack.
void F_0029C660(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 cls = Lo(c, kA0), sign = Lo(c, kA1), exponent = Lo(c, kA2);
  const u64 fraction = c.gpr[kA3];
  OpenFrame(c, 48);
  const u32 r = Sp(c);
  W32(r + kClass, cls);
  W32(r + kSign, sign);
  W32(r + kExponent, exponent);
  W64(r + kFraction, fraction);
  Pack(c, game::kDFromParts + 8, r);
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// ======================================================================================
// Software single-precision arithmetic and the conversions between floats and doubles
// ======================================================================================

namespace {

// UnpackedSingle, 16 bytes: class, sign, exponent (signed), fraction (leading one at bit 30).
constexpr u32 kSClass = 0;
constexpr u32 kSSign = 4;
constexpr u32 kSExponent = 8;
constexpr u32 kSFraction = 12;
constexpr u32 kSingleNanRecord = 0x01D89F20;
constexpr u32 kSLead = 0x40000000;
constexpr u32 kSOverflow = 0x80000000;

u32 SClass(u32 record) { return R32(record + kSClass); }
u32 SSign(u32 record) { return R32(record + kSSign); }
i32 SExponent(u32 record) { return RS32(record + kSExponent); }
u32 SFraction(u32 record) { return R32(record + kSFraction); }
u32 SSticky(u32 f) { return f >> 1 | (f & 1); }

void SUnpack(Context& c, u32 site, u32 from, u32 to) {
  Set(c, kA0, from);
  Set(c, kA1, to);
  CallFrom(c, site, game::kSUnpack);
}

void SPack(Context& c, u32 site, u32 record) {
  Set(c, kA0, record);
  CallFrom(c, site, game::kSPack);
}

// The entries with float operands: f12 at sp + at and f13 at sp + at + 4, unpacked into A (sp+0)
// and B (sp+16); the frame's sp.
u32 SOpenAndUnpack(Context& c, u32 entry, u32 frame, u32 at) {
  OpenFrame(c, frame);
  const u32 sp = Sp(c);
  W32(sp + at, c.fpr[12]);
  W32(sp + at + 4, c.fpr[13]);
  SUnpack(c, entry + 8, sp + at, sp);
  SUnpack(c, entry + 16, sp + at + 4, sp + 16);
  return sp;
}

// The entries with one float operand: f12 at sp+16, unpacked into the record at sp+0.
u32 SOpenAndUnpackOne(Context& c, u32 entry) {
  OpenFrame(c, 48);
  const u32 sp = Sp(c);
  W32(sp + 16, c.fpr[12]);
  SUnpack(c, entry + 8, sp + 16, sp);
  return sp;
}

void SAddOrSubtract(Context& c, u32 entry, bool subtract) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = SOpenAndUnpack(c, entry, 96, 48);
  if (subtract) W32(sp + 16 + kSSign, SSign(sp + 16) ^ 1);
  Set(c, kA0, sp);
  Set(c, kA1, sp + 16);
  Set(c, kA2, sp + 32);
  CallFrom(c, entry + 24, game::kSAddStep);
  SPack(c, entry + 32, Lo(c, kV0));
  CloseFrame(c, 96);
  c.gpr[kRa] = ra;
}

u32 SPreRound(u32 f, bool more) {
  if ((f & 0x7F) == 0x40 && ((f & 0x80) != 0 || more)) f += 0x40;
  return f;
}

}  // namespace

// Double to float: f0 = the double a0 narrowed, rounded once to nearest (ties to even),
// through the single-precision pack of its parts.
void F_0029C690(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 value = c.gpr[kA0];
  OpenFrame(c, 64);
  const u32 r = Sp(c);
  W64(r + 32, value);
  Unpack(c, game::kToFloat + 8, r + 32, r);
  const u64 w = FractionOf(r);
  Set(c, kA0, ClassOf(r));
  Set(c, kA1, SignOf(r));
  Set(c, kA2, static_cast<u32>(ExponentOf(r)));
  Set(c, kA3, Low(w >> 30) | ((w & 0x3FFFFFFF) != 0 ? 1 : 0));
  CallFrom(c, game::kToFloat + 16, game::kSFromParts);
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// Pack: a0 an UnpackedSingle; f0 = the float (results below the normal range truncated).
void F_0029C6E8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 cls = SClass(record);
  const u32 sign = (SSign(record) & 1) << 31;
  const u32 w = SFraction(record);
  u32 e = 0;
  u32 f = 0;
  if (cls < 2) {
    e = 255;
    f = w | 0x100000;
  } else if (cls == kZeroClass) {
  } else if (cls == kInfinity) {
    e = 255;
  } else if (w != 0) {
    const i32 x = SExponent(record);
    if (x < -126) {
      if (x >= -151) f = (w >> (-126 - x)) >> 7;
    } else if (x > 127) {
      e = 255;
    } else {
      const u32 rounded = w + ((w & 0x7F) == 0x40 ? ((w & 0x80) != 0 ? 0x40 : 0) : 0x3F);
      if ((rounded & kSOverflow) != 0) {
        f = rounded >> 8;
        e = static_cast<u32>(x + 128);
      } else {
        f = rounded >> 7;
        e = static_cast<u32>(x + 127);
      }
    }
  }
  c.fpr[0] = sign | (e & 0xFF) << 23 | (f & 0x7FFFFF);
}

// Unpack: the float word at a0 into the UnpackedSingle at a1 (denormals as zeros).
void F_0029C7F8(lifted::Context& c) {
  const u32 w = R32(Lo(c, kA0));
  const u32 record = Lo(c, kA1);
  const u32 e = w >> 23 & 0xFF;
  const u32 f = w & 0x7FFFFF;
  W32(record + kSSign, w >> 31);
  if (e == 0) {
    W32(record + kSClass, kZeroClass);
  } else if (e == 255 && f == 0) {
    W32(record + kSClass, kInfinity);
  } else if (e == 255) {
    W32(record + kSClass, (f & 0x100000) != 0 ? kNaN1 : kNaN0);
    W32(record + kSFraction, f);
  } else {
    W32(record + kSFraction, f << 7 | kSLead);
    W32(record + kSExponent, e - 127);
    W32(record + kSClass, kNumber);
  }
}

// The add step: a0 record A, a1 record B, a2 the result record T; v0 = the record that holds
// A + B (A, B, T or SingleNanRecord). Writes only T.
void F_0029C888(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const u32 b = Lo(c, kA1);
  const u32 t = Lo(c, kA2);
  const u32 ca = SClass(a);
  const u32 cb = SClass(b);
  const auto result = [&c](u32 record) { Set(c, kV0, record); };
  if (ca < 2) return result(a);
  if (cb < 2) return result(b);
  if (ca == kInfinity) return result(cb == kInfinity && SSign(a) != SSign(b) ? kSingleNanRecord : a);
  if (cb == kInfinity) return result(b);
  if (cb == kZeroClass) {
    if (ca != kZeroClass) return result(a);
    for (u32 k = 0; k < 16; k += 4) W32(t + k, R32(a + k));
    W32(t + kSSign, SSign(a) & SSign(b));
    return result(t);
  }
  if (ca == kZeroClass) return result(b);
  i32 ea = SExponent(a);
  i32 eb = SExponent(b);
  u32 fa = SFraction(a);
  u32 fb = SFraction(b);
  const i32 diff = Wrap(i64{ea} - eb);
  const u32 d = diff < 0 ? 0u - static_cast<u32>(diff) : static_cast<u32>(diff);
  if (d >= 32) {
    if (ea > eb) {
      eb = ea;
      fb = 0;
    } else {
      ea = eb;
      fa = 0;
    }
  } else {
    while (eb < ea) {
      lifted::LoopHead(c, 0x0029C970);
      ++eb;
      fb = SSticky(fb);
    }
    while (ea < eb) {
      lifted::LoopHead(c, 0x0029C9A8);
      ++ea;
      fa = SSticky(fa);
    }
  }
  const u32 sa = SSign(a);
  if (sa == SSign(b)) {
    W32(t + kSSign, sa);
    W32(t + kSExponent, static_cast<u32>(ea));
    W32(t + kSFraction, fa + fb);
  } else {
    const i32 difference = static_cast<i32>(sa != 0 ? fb - fa : fa - fb);
    W32(t + kSExponent, static_cast<u32>(ea));
    W32(t + kSFraction, difference < 0 ? 0u - static_cast<u32>(difference) : static_cast<u32>(difference));
    W32(t + kSSign, difference < 0 ? 1 : 0);
    while (SFraction(t) != 0 && SFraction(t) < kSLead) {
      lifted::LoopHead(c, 0x0029CA50);
      W32(t + kSFraction, SFraction(t) << 1);
      W32(t + kSExponent, static_cast<u32>(SExponent(t) - 1));
    }
  }
  W32(t + kSClass, kNumber);
  if (const u32 f = SFraction(t); (f & kSOverflow) != 0) {
    W32(t + kSFraction, SSticky(f));
    W32(t + kSExponent, static_cast<u32>(SExponent(t) + 1));
  }
  result(t);
}

// Add: f0 = f12 + f13.
void F_0029CAC0(lifted::Context& c) { SAddOrSubtract(c, 0x0029CAC0, false); }

// Subtract: f0 = f12 - f13, as f12 + (-f13).
void F_0029CB18(lifted::Context& c) { SAddOrSubtract(c, 0x0029CB18, true); }

// Multiply: f0 = f12 x f13.
void F_0029CB80(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = SOpenAndUnpack(c, 0x0029CB80, 96, 48);
  const u32 a = sp;
  const u32 b = sp + 16;
  const u32 t = sp + 32;
  const u32 ca = SClass(a);
  const u32 cb = SClass(b);
  const u32 s = SSign(a) != SSign(b) ? 1 : 0;
  u32 chosen = t;
  if (ca < 2) {
    W32(a + kSSign, s);
    chosen = a;
  } else if (cb < 2) {
    W32(b + kSSign, s);
    chosen = b;
  } else if (ca == kInfinity) {
    if (cb == kZeroClass) {
      chosen = kSingleNanRecord;
    } else {
      W32(a + kSSign, s);
      chosen = a;
    }
  } else if (cb == kInfinity) {
    if (ca == kZeroClass) {
      chosen = kSingleNanRecord;
    } else {
      W32(b + kSSign, s);
      chosen = b;
    }
  } else if (ca == kZeroClass) {
    W32(a + kSSign, s);
    chosen = a;
  } else if (cb == kZeroClass) {
    W32(b + kSSign, s);
    chosen = b;
  } else {
    const u64 p = static_cast<u64>(SFraction(a)) * SFraction(b);
    u32 high = HighWord(p);
    u32 low = Low(p);
    W32(t + kSSign, s);
    W32(t + kSExponent, static_cast<u32>(SExponent(a) + SExponent(b) + 2));
    if (high >= kSOverflow) {
      lifted::LoopHead(c, 0x0029CCB8);
      W32(t + kSExponent, static_cast<u32>(SExponent(t) + 1));
      if ((high & 1) != 0) low = low >> 1 | kSOverflow;
      high >>= 1;
    } else {
      while (high < kSLead) {
        lifted::LoopHead(c, 0x0029CD00);
        W32(t + kSExponent, static_cast<u32>(SExponent(t) - 1));
        high = high << 1 | low >> 31;
        low <<= 1;
      }
    }
    W32(t + kSFraction, SPreRound(high, low != 0));
    W32(t + kSClass, kNumber);
  }
  SPack(c, 0x0029CB80 + 24, chosen);
  CloseFrame(c, 96);
  c.gpr[kRa] = ra;
}

// Divide: f0 = f12 / f13, the quotient bit by bit.
void F_0029CD78(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = SOpenAndUnpack(c, 0x0029CD78, 80, 32);
  const u32 a = sp;
  const u32 b = sp + 16;
  const u32 ca = SClass(a);
  const u32 cb = SClass(b);
  u32 chosen = a;
  if (ca < 2) {
    chosen = a;
  } else if (cb < 2) {
    chosen = b;
  } else {
    W32(a + kSSign, SSign(a) ^ SSign(b));
    if (ca == kInfinity) {
      chosen = cb == kInfinity ? kSingleNanRecord : a;
    } else if (ca == kZeroClass) {
      lifted::LoopHead(c, 0x0029CDF4);
      chosen = cb == kZeroClass ? kSingleNanRecord : a;
    } else if (cb == kInfinity) {
      W32(a + kSFraction, 0);
      W32(a + kSExponent, 0);
    } else if (cb == kZeroClass) {
      W32(a + kSClass, kInfinity);
    } else {
      W32(a + kSExponent, static_cast<u32>(SExponent(a) - SExponent(b)));
      u32 n = SFraction(a);
      const u32 d = SFraction(b);
      if (n < d) {
        n <<= 1;
        W32(a + kSExponent, static_cast<u32>(SExponent(a) - 1));
      }
      u32 q = 0;
      for (u32 bit = kSLead; bit != 0; bit >>= 1) {
        lifted::LoopHead(c, 0x0029CE74);
        if (n >= d) {
          q |= bit;
          n -= d;
        }
        n <<= 1;
      }
      W32(a + kSFraction, SPreRound(q, n != 0));
    }
  }
  SPack(c, 0x0029CD78 + 24, chosen);
  CloseFrame(c, 80);
  c.gpr[kRa] = ra;
}

// The compare step: a0 record A, a1 record B; v0 = -1, 0 or 1 as A is below, equal to or above
// B, 1 when either is a NaN.
void F_0029CED8(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  const u32 b = Lo(c, kA1);
  const u32 ca = SClass(a);
  const u32 cb = SClass(b);
  const i32 above = SSign(a) != 0 ? -1 : 1;
  i32 v = 0;
  if (ca < 2 || cb < 2) {
    v = 1;
  } else if (ca == kInfinity && cb == kInfinity) {
    v = static_cast<i32>(SSign(b) - SSign(a));
  } else if (ca == kInfinity) {
    v = above;
  } else if (cb == kInfinity) {
    v = SSign(b) != 0 ? 1 : -1;
  } else if (ca == kZeroClass && cb == kZeroClass) {
    v = 0;
  } else if (ca == kZeroClass) {
    v = SSign(b) != 0 ? 1 : -1;
  } else if (cb == kZeroClass) {
    v = above;
  } else if (SSign(a) != SSign(b)) {
    v = above;
  } else if (SExponent(a) != SExponent(b)) {
    v = SExponent(a) > SExponent(b) ? above : -above;
  } else if (SFraction(a) != SFraction(b)) {
    v = SFraction(a) > SFraction(b) ? above : -above;
  }
  Set(c, kV0, static_cast<u32>(v));
}

// Compare: v0 = -1, 0 or 1 as f12 is below, equal to or above f13; 1 when either is a NaN.
void F_0029CFF0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = SOpenAndUnpack(c, 0x0029CFF0, 80, 32);
  Set(c, kA0, sp);
  Set(c, kA1, sp + 16);
  CallFrom(c, 0x0029CFF0 + 24, game::kSCompareStep);
  CloseFrame(c, 80);
  c.gpr[kRa] = ra;
}

// Int to float: f0 = the signed 32-bit a0, rounded to nearest (ties to even).
void F_0029D040(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 value = Lo(c, kA0);
  OpenFrame(c, 32);
  const u32 r = Sp(c);
  W32(r + kSClass, kNumber);
  W32(r + kSSign, value >> 31);
  if (value == 0) {
    W32(r + kSClass, kZeroClass);
    SPack(c, game::kFromInteger + 8, r);
  } else {
    W32(r + kSExponent, 30);
    bool done = false;
    u32 f = value;
    if ((value >> 31) != 0) {
      if (value == 0x80000000) {
        c.fpr[0] = 0xCF000000;
        done = true;
      } else {
        f = 0 - value;
        lifted::LoopHead(c, 0x0029D09C);
      }
    }
    if (!done) {
      i32 x = 30;
      while (f < kSLead) {
        lifted::LoopHead(c, 0x0029D0C0);
        f <<= 1;
        --x;
      }
      W32(r + kSExponent, static_cast<u32>(x));
      W32(r + kSFraction, f);
      SPack(c, game::kFromInteger + 16, r);
    }
  }
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Float to int: v0 = f12 truncated toward zero, saturated to -2^31 and 2^31 - 1; 0 for a NaN.
void F_0029D0F8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 r = SOpenAndUnpackOne(c, 0x0029D0F8);
  const u32 cls = SClass(r);
  const bool negative = SSign(r) != 0;
  const u32 saturated = negative ? 0x80000000 : 0x7FFFFFFF;
  const i32 e = SExponent(r);
  u32 v = 0;
  if (cls == kZeroClass || cls < 2) {
    v = 0;
  } else if (cls == kInfinity) {
    v = saturated;
  } else if (e < 0) {
    v = 0;
  } else if (e > 30) {
    v = saturated;
  } else {
    const u32 t = SFraction(r) >> (30 - e);
    v = negative ? 0 - t : t;
  }
  Set(c, kV0, v);
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// Float to unsigned: v0 = f12 truncated toward zero, 0 for a negative value or a NaN, 0xFFFFFFFF
// above the range; held sign-extended.
void F_0029D188(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 r = SOpenAndUnpackOne(c, game::kToUnsigned);
  const u32 cls = SClass(r);
  const i32 e = SExponent(r);
  u32 v = 0;
  if (cls == kZeroClass || cls < 2 || SSign(r) != 0) {
    v = 0;
  } else if (cls == kInfinity) {
    v = 0xFFFFFFFF;
  } else if (e < 0) {
    v = 0;
  } else if (e > 31) {
    v = 0xFFFFFFFF;
  } else if (e == 31) {
    v = SFraction(r) << 1;
  } else {
    v = SFraction(r) >> (30 - e);
  }
  Set(c, kV0, v);
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// Negate: f0 = -f12 through the unpack and the pack.
void F_0029D220(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 r = SOpenAndUnpackOne(c, 0x0029D220);
  W32(r + kSSign, SSign(r) == 0 ? 1 : 0);
  SPack(c, 0x0029D220 + 16, r);
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// Make float from parts: a0 class, a1 sign, a2 exponent, a3 fraction of an UnpackedSingle; f0 =
// its pack.
void F_0029D258(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 parts[4] = {Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), Lo(c, kA3)};
  OpenFrame(c, 32);
  const u32 r = Sp(c);
  for (u32 k = 0; k < 4; ++k) W32(r + 4 * k, parts[k]);
  SPack(c, game::kSFromParts + 8, r);
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Float to double: v0 = f12 widened (exact for numbers) through the double built from its parts.
void F_0029D288(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 r = SOpenAndUnpackOne(c, game::kToDouble);
  Set(c, kA0, SClass(r));
  Set(c, kA1, SSign(r));
  Set(c, kA2, static_cast<u32>(SExponent(r)));
  c.gpr[kA3] = static_cast<u64>(SFraction(r)) << 30;
  CallFrom(c, game::kToDouble + 16, game::kDFromParts);
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// ======================================================================================
// The math library's error reporting helpers
// ======================================================================================

// Double absolute value: v0 = a0 with bit 63 clear.
void F_00299A18(lifted::Context& c) { c.gpr[kV0] = c.gpr[kA0] & ~(u64{1} << 63); }

// Double NaN test: v0 = 1 when the double a0 is a NaN, else 0 (fdlibm's word arithmetic).
void F_00299A50(lifted::Context& c) {
  const u32 hx = HighWord(c.gpr[kA0]);
  const u32 lx = Low(c.gpr[kA0]);
  const u32 h = (hx & 0x7FFFFFFF) | ((lx | (0 - lx)) >> 31);
  Set(c, kV0, (0x7FF00000 - h) >> 31);
}

// The library's own error hook: compares the record's first argument (a0 + 8) with itself and
// returns v0 = 0, leaving the record alone.
void F_00299A88(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 arg1 = generated::ReadU64(Lo(c, kA0) + 8);
  OpenFrame(c, 16);
  c.gpr[kA0] = arg1;
  c.gpr[kA1] = arg1;
  CallFrom(c, game::kHook + 16, game::kCompare);
  Set(c, kV0, 0);
  CloseFrame(c, 16);
  c.gpr[kRa] = ra;
}

// Float NaN test: v0 = 1 when the bits of f12 without the sign are above 0x7F800000, else 0.
void F_00299B98(lifted::Context& c) { Set(c, kV0, (c.fpr[12] & 0x7FFFFFFF) > 0x7F800000 ? 1 : 0); }

// The error number's address: v0 = the word at 0x430abc (the C library's LibcReentRecord).
void F_0029D2C8(lifted::Context& c) { Set(c, kV0, R32(game::kReentWord)); }

// ======================================================================================
// Conversions between 64-bit integers and floating point
// ======================================================================================

namespace {

constexpr u64 kTwoM32 = 0x3DF0000000000000;   // 2^-32
constexpr u64 kTwo16 = 0x40F0000000000000;    // 65536.0
constexpr u64 kTwo32 = 0x41F0000000000000;    // 2^32

// A guest call of a soft-double routine with a0 (and a1 when given); v0 back.
u64 Soft(Context& c, u32 site, u32 target, u64 a0) {
  c.gpr[kA0] = a0;
  CallFrom(c, site, target);
  return c.gpr[kV0];
}
u64 Soft(Context& c, u32 site, u32 target, u64 a0, u64 a1) {
  c.gpr[kA1] = a1;
  return Soft(c, site, target, a0);
}

// The unsigned conversions' frame: s0, s1, s2 and ra saved at sp+0, +16, +32 and +48.
void OpenSavingFrame(Context& c) {
  const u64 s0 = c.gpr[lifted::kS0], s1 = c.gpr[lifted::kS1], s2 = c.gpr[lifted::kS2], ra = c.gpr[kRa];
  OpenFrame(c, 64);
  W64(Sp(c), s0);
  W64(Sp(c) + 16, s1);
  W64(Sp(c) + 32, s2);
  W64(Sp(c) + 48, ra);
}

// The double to unsigned 64-bit conversion of x, the calls from entry + 8 * site
// on; v0 = the result.
void DoubleToUnsigned64(Context& c, u32 entry, u32 site, u64 x) {
  const auto at = [entry, &site] { return entry + 8 * site++; };
  if (static_cast<i64>(Soft(c, at(), game::kCompare, x, 0)) < 0) {
    c.gpr[kV0] = 0;
    return;
  }
  const u64 y = Soft(c, at(), game::kDoubleMul, x, kTwoM32);
  const u64 v = static_cast<u64>(Low(Soft(c, at(), 0x0029C588, y))) << 32;
  u64 d = 0;
  if ((v >> 63) != 0) {
    const u64 half = Soft(c, at(), game::kI64ToDouble, v >> 1);
    d = Soft(c, at(), game::kDoubleAdd, half, half);
  } else {
    d = Soft(c, at(), game::kI64ToDouble, v);
  }
  const u64 r = Soft(c, at(), game::kDoubleSub, x, d);
  Soft(c, at(), game::kCompare, r, 0);
  const u64 low = Low(Soft(c, at(), 0x0029C588, r));
  c.gpr[kV0] = v + low;
}

}  // namespace

// Double to unsigned 64-bit integer: v0 = a0 truncated, 0 below 1 and for a NaN, all ones from
// 2^64 up.
void F_0029A598(lifted::Context& c) {
  const u64 x = c.gpr[kA0];
  const u64 ra = c.gpr[kRa];
  OpenSavingFrame(c);
  DoubleToUnsigned64(c, 0x0029A598, 1, x);
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// Float to unsigned 64-bit integer: v0 = f12 truncated, through its double.
void F_0029A688(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenSavingFrame(c);
  CallFrom(c, game::kFloatToU64 + 8, game::kToDouble);
  DoubleToUnsigned64(c, 0x0029A688, 2, c.gpr[kV0]);
  CloseFrame(c, 64);
  c.gpr[kRa] = ra;
}

// Signed 64-bit integer to double: v0 = a0 rounded once to the nearest double (ties to even).
void F_0029A780(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 n = c.gpr[kA0];
  OpenFrame(c, 48);
  u64 h = Soft(c, game::kI64ToDouble + 8, game::kI32ToDouble, static_cast<u64>(static_cast<i64>(n) >> 32));
  h = Soft(c, game::kI64ToDouble + 16, game::kDoubleMul, h, kTwo16);
  h = Soft(c, game::kI64ToDouble + 24, game::kDoubleMul, h, kTwo16);
  u64 l = Soft(c, game::kI64ToDouble + 32, game::kI32ToDouble, S32(Low(n)));
  if ((Low(n) >> 31) != 0) l = Soft(c, game::kI64ToDouble + 40, game::kDoubleAdd, l, kTwo32);
  Soft(c, game::kI64ToDouble + 48, game::kDoubleAdd, h, l);
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// ======================================================================================
// Program start and exit support
// ======================================================================================

// Walks the exit-routine list from its cursor, moving the cursor past each entry before calling
// it; the cursor is left on the zero word that ends the list.
void F_00299D50(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  OpenFrame(c, 32);
  u32 p = R32(game::kExitRoutineCursor);
  if (R32(p) != 0) {
    do {
      lifted::LoopHead(c, 0x00299D78);
      const u32 routine = R32(p);
      p += 4;
      W32(game::kExitRoutineCursor, p);
      CallFrom(c, 0x00299D50 + 8, routine);
      p = R32(game::kExitRoutineCursor);
    } while (R32(p) != 0);
  }
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Walks the start-routine list, last entry first; word 0 is the count, or 0xFFFFFFFF for entries
// up to the first zero word.
void F_00299DA8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 s0 = c.gpr[lifted::kS0];
  const u64 s1 = c.gpr[lifted::kS1];
  OpenFrame(c, 48);
  const u32 sp = Sp(c);
  W64(sp, s0);
  W64(sp + 16, s1);
  W64(sp + 32, ra);
  u32 n = R32(game::kStartRoutineList);
  if (n == 0xFFFFFFFF) {
    n = 0;
    if (R32(game::kStartRoutineList + 4) != 0) {
      n = 1;
      for (;;) {
        lifted::LoopHead(c, 0x00299DE8);
        if (R32(game::kStartRoutineList + 4 * (n + 1)) == 0) break;
        ++n;
      }
    }
  }
  for (u32 i = n; i >= 1; --i) {
    const u32 routine = R32(game::kStartRoutineList + 4 * i);
    lifted::LoopHead(c, 0x00299E30);
    Set(c, lifted::kS0, game::kStartRoutineList + 4 * (i - 1));
    Set(c, lifted::kS1, i - 1);
    CallFrom(c, 0x00299DA8 + 8, routine);
  }
  c.gpr[lifted::kS0] = generated::ReadU64(sp);
  c.gpr[lifted::kS1] = generated::ReadU64(sp + 16);
  CloseFrame(c, 48);
  c.gpr[kRa] = ra;
}

// Runs the start routines the first time it is called.
void F_00299E58(lifted::Context& c) {
  if (R32(game::kStartRoutinesDone) != 0) return;
  W32(game::kStartRoutinesDone, 1);
  lifted::TailCall(c, 0x00299DA8);
}

// Exit, a0 = the status: runs the exit routines, flushes the C library's streams and ends the
// program (with exit code 0) in the run time's end routine; does not return.
void F_0029A568(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 s0 = c.gpr[lifted::kS0];
  const u64 status = c.gpr[kA0];
  OpenFrame(c, 32);
  const u32 sp = Sp(c);
  W64(sp, s0);
  W64(sp + 16, ra);
  c.gpr[lifted::kS0] = status;
  CallFrom(c, 0x0029A568 + 8, 0x00299D50);
  CallFrom(c, 0x0029A568 + 16, 0x0029D490);
  c.gpr[lifted::kS0] = generated::ReadU64(sp);
  c.gpr[kRa] = generated::ReadU64(sp + 16);
  CloseFrame(c, 32);
  c.gpr[kA0] = status;
  lifted::TailCall(c, 0x001000B0);
}

// ======================================================================================
// Arc sine and square root
// ======================================================================================

namespace {

constexpr u32 kAsinPio2Hi = 0x3FC90FDA;
constexpr u32 kAsinPio2Lo = 0x33A22168;
constexpr u32 kAsinPio2LoNegated = 0xB3A22168;
constexpr u32 kAsinPio4Hi = 0x3F490FDB;
constexpr u32 kAsinP0 = 0x3E2AAAAB;
constexpr u32 kAsinP1 = 0xBEA6B090;
constexpr u32 kAsinP2 = 0x3E4E0AA8;
constexpr u32 kAsinP3 = 0xBD241146;
constexpr u32 kAsinP4 = 0x3A4F7F04;
constexpr u32 kAsinP5 = 0x3811EF08;
constexpr u32 kAsinQ1 = 0xC019D139;
constexpr u32 kAsinQ2 = 0x4001572D;
constexpr u32 kAsinQ3 = 0xBF303361;
constexpr u32 kAsinQ4 = 0x3D9DC62E;

// The arc sine kernel's rational approximation at t: p and q, from the innermost product out.
void AsinRational(u32 t, u32& p, u32& q) {
  p = FloatMul(t, FloatAdd(kAsinP4, FloatMul(t, kAsinP5)));
  p = FloatMul(t, FloatAdd(kAsinP3, p));
  p = FloatMul(t, FloatAdd(kAsinP2, p));
  p = FloatMul(t, FloatAdd(kAsinP1, p));
  p = FloatMul(t, FloatAdd(kAsinP0, p));
  q = FloatMul(t, FloatAdd(kAsinQ3, FloatMul(kAsinQ4, t)));
  q = FloatMul(t, FloatAdd(kAsinQ2, q));
  q = FloatMul(t, FloatAdd(kAsinQ1, q));
  q = FloatAdd(kOne, q);
}

// The math library's reporting of a domain error, with the record at sp: type 1,
// the name, both arguments `argument`, the error result; `mode` decides between setting the
// error number alone (2) and the hook. Leaves the record's return value to the caller.
void ReportDomainError(Context& c, u32 entry, u32 sp, u32 name, u64 argument, u64 error_result,
                       const std::function<i32()>& mode) {
  W32(sp, 1);
  W32(sp + 4, name);
  W32(sp + 32, 0);
  W64(sp + 8, argument);
  W64(sp + 16, argument);
  W64(sp + 24, error_result);
  const auto set_error_number = [&c](u32 site, u32 value) {
    CallFrom(c, site, game::kErrorNumber);
    W32(Lo(c, kV0), value);
  };
  if (mode() == 2) {
    set_error_number(entry + 40, 33);
  } else {
    Set(c, kA0, sp);
    CallFrom(c, entry + 48, game::kHook);
    if (c.gpr[kV0] == 0) set_error_number(entry + 56, 33);
  }
  if (const u32 err = R32(sp + 32); err != 0) set_error_number(entry + 64, err);
}

// The float wrappers' report: the argument is the double of the moved x; f0 = the record's
// return value as a float.
void ReportFloatDomainError(Context& c, u32 entry, u32 sp, u32 name, u32 moved, u64 error_result,
                            const std::function<i32()>& mode) {
  c.fpr[12] = FloatMove(moved);
  CallFrom(c, entry + 32, game::kToDouble);
  ReportDomainError(c, entry, sp, name, c.gpr[kV0], error_result, mode);
  c.gpr[kA0] = generated::ReadU64(sp + 24);
  CallFrom(c, entry + 72, game::kToFloat);
}

}  // namespace

// Square root kernel: f0 = the square root of f12, bit by bit on the integer word.
void F_00298D30(lifted::Context& c) {
  const u32 x = c.fpr[12];
  i32 ix = static_cast<i32>(x);
  if ((x >> 23 & 0xFF) == 255) {
    c.fpr[0] = FloatAdd(FloatMul(x, x), x);
    return;
  }
  if (ix <= 0) {
    if ((ix & 0x7FFFFFFF) == 0) {
      c.fpr[0] = FloatMove(x);
    } else {
      const u32 d = FloatSub(x, x);
      c.fpr[0] = FloatDiv(d, d);
    }
    return;
  }
  i32 m = ix >> 23;
  if (m == 0) {
    i32 i = 0;
    while ((ix & 0x00800000) == 0) {
      lifted::LoopHead(c, 0x00298DB0);
      ix <<= 1;
      ++i;
    }
    m = 1 - i;
  }
  m -= 127;
  ix = (ix & 0x7FFFFF) | 0x800000;
  if ((m & 1) != 0) ix += ix;
  m >>= 1;
  ix += ix;
  i32 q = 0, s = 0;
  u32 r = 0x01000000;
  while (r != 0) {
    lifted::LoopHead(c, 0x00298E18);
    const i32 t = s + static_cast<i32>(r);
    if (t <= ix) {
      s = t + static_cast<i32>(r);
      ix -= t;
      q += static_cast<i32>(r);
    }
    ix = Wrap(i64{ix} + ix);
    r >>= 1;
  }
  if (ix != 0) q += q & 1;
  c.fpr[0] = static_cast<u32>(q >> 1) + 0x3F000000 + (static_cast<u32>(m) << 23);
}

// Arc sine kernel: f0 = the arc sine of f12 (fdlibm's single-precision rational approximation).
void F_002982C8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 x = c.fpr[12];
  const i32 hx = static_cast<i32>(x);
  const u32 ix = x & 0x7FFFFFFF;
  if (ix == 0x3F800000) {
    c.fpr[0] = FloatAdd(FloatMul(x, kAsinPio2Hi), FloatMul(x, kAsinPio2Lo));
    return;
  }
  if (ix > 0x3F800000) {
    const u32 d = FloatSub(x, x);
    c.fpr[0] = FloatDiv(d, d);
    return;
  }
  u32 p = 0, q = 0;
  if (ix < 0x3F000000) {
    if (ix < 0x32000000) {
      // Huge + x compares greater than 1.0 for every such x: the result is the argument.
      c.fpr[0] = FloatMove(x);
      return;
    }
    const u32 t = FloatMul(x, x);
    AsinRational(t, p, q);
    c.fpr[0] = FloatAdd(x, FloatMul(x, FloatDiv(p, q)));
    return;
  }
  OpenFrame(c, 32);
  const u32 a = CallFloats(c, game::kAsinKernel + 8, game::kAbs, {x});
  const u32 t = FloatMul(FloatSub(kOne, a), kHalf);
  AsinRational(t, p, q);
  const u32 s = CallFloats(c, game::kAsinKernel + 16, game::kSqrtKernel, {t});
  u32 result = 0;
  if (ix > 0x3F799999) {
    const u32 w = FloatDiv(p, q);
    u32 u = FloatAdd(s, FloatMul(s, w));
    u = FloatAdd(u, u);
    u = FloatAdd(u, kAsinPio2LoNegated);
    result = FloatSub(kAsinPio2Hi, u);
  } else {
    const u32 w = s & 0xFFFFF000;
    const u32 cc = FloatDiv(FloatSub(t, FloatMul(w, w)), FloatAdd(s, w));
    const u32 r = FloatDiv(p, q);
    u32 p2 = FloatMul(FloatAdd(s, s), r);
    const u32 c2 = FloatAdd(cc, cc);
    p2 = FloatSub(p2, FloatSub(kAsinPio2Lo, c2));
    const u32 q2 = FloatSub(kAsinPio4Hi, FloatAdd(w, w));
    result = FloatSub(kAsinPio4Hi, FloatSub(p2, q2));
  }
  c.fpr[0] = hx > 0 ? result : FloatNeg(result);
  c.fpr[12] = x;
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Arc sine: f0 = the arc sine of f12; a magnitude above 1 is a domain error, reported as the
// math library reports them (name 0x43bf70, result 0.0).
void F_002976B0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 x = c.fpr[12];
  const u32 moved = FloatMove(x);
  OpenFrame(c, 96);
  const u32 sp = Sp(c);
  const u32 z = CallFloats(c, game::kArcSin + 8, game::kAsinKernel, {x});
  const i32 mode = RS32(game::kMathErrorMode);
  u32 result = z;
  if (mode != -1) {
    c.fpr[12] = FloatMove(moved);
    CallFrom(c, game::kArcSin + 16, game::kFloatNanTest);
    if (c.gpr[kV0] == 0) {
      const u32 a = CallFloats(c, game::kArcSin + 24, game::kAbs, {FloatMove(moved)});
      if (FloatBelow(kOne, a)) {
        ReportFloatDomainError(c, game::kArcSin, sp, 0x0043BF70, moved, 0, [mode] { return mode; });
        result = c.fpr[0];
      }
    }
  }
  c.fpr[0] = result;
  c.fpr[12] = x;
  CloseFrame(c, 96);
  c.gpr[kRa] = ra;
}

// Square root: f0 = the square root of f12; a negative argument is a domain error (name
// 0x43bf80; result 0.0 with the error mode 0, else the double at 0x43bf88).
void F_002978D8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 x = c.fpr[12];
  const u32 moved = FloatMove(x);
  OpenFrame(c, 112);
  const u32 sp = Sp(c);
  const u32 z = CallFloats(c, game::kSqrt + 8, game::kSqrtKernel, {x});
  const i32 mode = RS32(game::kMathErrorMode);
  u32 result = z;
  if (mode != -1) {
    c.fpr[12] = FloatMove(moved);
    CallFrom(c, game::kSqrt + 16, game::kFloatNanTest);
    if (c.gpr[kV0] == 0 && FloatBelow(moved, kZero)) {
      const u64 error_result = mode == 0 ? 0 : generated::ReadU64(0x0043BF88);
      ReportFloatDomainError(c, game::kSqrt, sp, 0x0043BF80, moved, error_result,
                             [] { return RS32(game::kMathErrorMode); });
      result = c.fpr[0];
    }
  }
  c.fpr[0] = result;
  c.fpr[12] = x;
  CloseFrame(c, 112);
  c.gpr[kRa] = ra;
}

// ======================================================================================
// Double-precision arc cosine and square root
// ======================================================================================

namespace {

constexpr u64 kDoubleOne = 0x3FF0000000000000;
constexpr u64 kDoubleHalf = 0x3FE0000000000000;

// A routine's guest calls of the soft-double routines, each from a site of its own.
struct DoubleCalls {
  Context& c;
  u32 site;
  u64 Call(u32 target, u64 a, u64 b) {
    site += 8;
    return Soft(c, site, target, a, b);
  }
  u64 Add(u64 a, u64 b) { return Call(game::kDoubleAdd, a, b); }
  u64 Sub(u64 a, u64 b) { return Call(game::kDoubleSub, a, b); }
  u64 Mul(u64 a, u64 b) { return Call(game::kDoubleMul, a, b); }
  u64 Div(u64 a, u64 b) { return Call(game::kDiv, a, b); }
  i32 Compare(u64 a, u64 b) { return static_cast<i32>(Call(game::kCompare, a, b)); }
  u64 One(u32 target, u64 a) {
    site += 8;
    return Soft(c, site, target, a);
  }
};

// The arc cosine kernel's p and q at z from a range's coefficients (P5 ... P0 at base, Q4 ... Q1
// at base + 48), each read from guest data when it is used.
void AcosRational(DoubleCalls& d, u64 z, u32 base, u64& p, u64& q) {
  u64 a = d.Mul(z, generated::ReadU64(base));
  for (u32 k = 1; k < 6; ++k) {
    a = d.Add(a, generated::ReadU64(base + 8 * k));
    a = k < 5 ? d.Mul(z, a) : a;
  }
  p = d.Mul(z, a);
  u64 b = d.Mul(z, generated::ReadU64(base + 48));
  for (u32 k = 1; k < 4; ++k) b = d.Mul(z, d.Add(b, generated::ReadU64(base + 48 + 8 * k)));
  q = d.Add(b, kDoubleOne);
}

}  // namespace

// Double arc cosine kernel: v0 = the arc cosine of the double a0 (fdlibm's approximation on the
// software double routines, its constants read from the table at 0x43c000).
void F_002979F0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 x = c.gpr[kA0];
  const i32 hx = static_cast<i32>(HighWord(x));
  const u32 ix = HighWord(x) & 0x7FFFFFFF;
  const u32 lx = Low(x);
  OpenFrame(c, 32);
  DoubleCalls d{c, 0x002979F0};
  u64 result = 0;
  if (ix >= 0x3FF00000) {
    if (((ix - 0x3FF00000) | lx) != 0) {
      const u64 diff = d.Sub(x, x);
      result = d.Div(diff, diff);
    } else {
      result = hx > 0 ? 0 : generated::ReadU64(0x0043C000);
    }
  } else if (ix < 0x3FE00000) {
    if (ix <= 0x3C600000) {
      result = generated::ReadU64(0x0043C008);
    } else {
      const u64 z = d.Mul(x, x);
      u64 p = 0, q = 0;
      AcosRational(d, z, 0x0043C010, p, q);
      const u64 r = d.Div(p, q);
      const u64 inner = d.Sub(generated::ReadU64(0x0043C060), d.Mul(x, r));
      result = d.Sub(generated::ReadU64(0x0043C068), d.Sub(x, inner));
    }
  } else if (hx < 0) {
    const u64 z = d.Mul(d.Add(x, kDoubleOne), kDoubleHalf);
    u64 p = 0, q = 0;
    AcosRational(d, z, 0x0043C070, p, q);
    const u64 root = d.One(game::kDSqrtKernel, z);
    const u64 r = d.Div(p, q);
    const u64 w = d.Sub(d.Mul(r, root), generated::ReadU64(0x0043C0C0));
    u64 u = d.Add(root, w);
    u = d.Add(u, u);
    result = d.Sub(generated::ReadU64(0x0043C0C8), u);
  } else {
    const u64 z = d.Mul(d.Sub(kDoubleOne, x), kDoubleHalf);
    const u64 root = d.One(game::kDSqrtKernel, z);
    const u64 df = root & 0xFFFFFFFF00000000;
    const u64 square = d.Mul(df, df);
    const u64 numerator = d.Sub(z, square);
    const u64 cc = d.Div(numerator, d.Add(root, df));
    u64 p = 0, q = 0;
    AcosRational(d, z, 0x0043C0D0, p, q);
    const u64 r = d.Div(p, q);
    const u64 w = d.Add(d.Mul(r, root), cc);
    const u64 sum = d.Add(df, w);
    result = d.Add(sum, sum);
  }
  c.gpr[kV0] = result;
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Double square root kernel: v0 = the square root of the double a0, bit by bit on its two words.
void F_00297FC0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 x = c.gpr[kA0];
  constexpr u32 kSignBit = 0x80000000;
  i32 ix0 = static_cast<i32>(HighWord(x));
  u32 ix1 = Low(x);
  OpenFrame(c, 32);
  DoubleCalls d{c, 0x00297FC0};
  const auto done = [&c, ra](u64 v) {
    c.gpr[kV0] = v;
    CloseFrame(c, 32);
    c.gpr[kRa] = ra;
  };
  if ((x >> 52 & 0x7FF) == 0x7FF) return done(d.Add(d.Mul(x, x), x));
  if (ix0 <= 0) {
    if (((static_cast<u32>(ix0) & 0x7FFFFFFF) | ix1) == 0) return done(x);
    if (ix0 < 0) {
      const u64 diff = d.Sub(x, x);
      return done(d.Div(diff, diff));
    }
  }
  i32 m = ix0 >> 20;
  if (m == 0) {
    lifted::LoopHead(c, 0x00298064);
    while (ix0 == 0) {
      lifted::LoopHead(c, 0x00298078);
      m -= 21;
      ix0 = static_cast<i32>(static_cast<u32>(ix0) | ix1 >> 11);
      ix1 <<= 21;
    }
    i32 i = 0;
    while ((ix0 & 0x00100000) == 0) {
      lifted::LoopHead(c, 0x002980A8);
      ix0 = static_cast<i32>(static_cast<u32>(ix0) << 1);
      ++i;
    }
    m = m - i + 1;
    if (i > 0) {
      ix0 = static_cast<i32>(static_cast<u32>(ix0) | ix1 >> (32 - i));
      ix1 <<= i;
    }
  }
  const auto twice = [&ix0, &ix1] {
    ix0 = static_cast<i32>(static_cast<u32>(ix0) + static_cast<u32>(ix0) + (ix1 >> 31));
    ix1 += ix1;
  };
  m -= 1023;
  ix0 = (ix0 & 0x000FFFFF) | 0x00100000;
  if ((m & 1) != 0) twice();
  m >>= 1;
  twice();
  i32 q = 0, s0 = 0;
  u32 q1 = 0, s1 = 0;
  for (u32 r = 0x00200000; r != 0; r >>= 1) {
    lifted::LoopHead(c, 0x00298148);
    const i32 t = s0 + static_cast<i32>(r);
    if (t <= ix0) {
      s0 = t + static_cast<i32>(r);
      ix0 -= t;
      q += static_cast<i32>(r);
    }
    twice();
  }
  for (u32 r = kSignBit; r != 0; r >>= 1) {
    lifted::LoopHead(c, 0x00298180);
    const u32 t1 = s1 + r;
    const i32 t = s0;
    if (t < ix0 || (t == ix0 && t1 <= ix1)) {
      if (t == ix0) lifted::LoopHead(c, 0x002981B4);
      s1 = t1 + r;
      if ((t1 & kSignBit) == kSignBit && (s1 & kSignBit) == 0) s0 += 1;
      ix0 -= t;
      if (ix1 < t1) ix0 -= 1;
      ix1 -= t1;
      q1 += r;
    }
    twice();
  }
  if ((static_cast<u32>(ix0) | ix1) != 0) {
    if (d.Compare(kDoubleOne, kDoubleOne) >= 0) {
      if (q1 == 0xFFFFFFFF) {
        q1 = 0;
        q += 1;
      } else if (d.Compare(kDoubleOne, kDoubleOne) > 0) {
        if (q1 == 0xFFFFFFFE) q += 1;
        q1 += 2;
      } else {
        q1 += q1 & 1;
      }
    }
  }
  const u32 high = static_cast<u32>(q >> 1) + 0x3FE00000 + (static_cast<u32>(m) << 20);
  const u32 low = q1 >> 1 | ((q & 1) != 0 ? kSignBit : 0);
  done(Join(high, low));
}

// Double arc cosine: v0 = the arc cosine of a0; a magnitude above 1 is a domain error (name
// 0x43bf58, result 0.0).
void F_002974B0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 x = c.gpr[kA0];
  OpenFrame(c, 112);
  const u32 sp = Sp(c);
  u64 result = Soft(c, game::kAcos + 8, 0x002979F0, x);
  const i32 mode = RS32(game::kMathErrorMode);
  if (mode != -1 && Soft(c, game::kAcos + 16, game::kDoubleNanTest, x) == 0) {
    const u64 a = Soft(c, game::kAcos + 24, 0x00299A18, x);
    if (static_cast<i32>(Soft(c, game::kAcos + 32, game::kCompare, a, kDoubleOne)) > 0) {
      ReportDomainError(c, game::kAcos + 8, sp, 0x0043BF58, x, 0, [mode] { return mode; });
      result = generated::ReadU64(sp + 24);
    }
  }
  c.gpr[kV0] = result;
  CloseFrame(c, 112);
  c.gpr[kRa] = ra;
}

// Double square root: v0 = the square root of a0; a negative argument is a domain error (name
// 0x43bf60; result 0.0 with the error mode 0, else the double at 0x43bf68).
void F_002975A0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 x = c.gpr[kA0];
  OpenFrame(c, 144);
  const u32 sp = Sp(c);
  u64 result = Soft(c, game::kDoubleSqrt + 8, game::kDSqrtKernel, x);
  const i32 mode = RS32(game::kMathErrorMode);
  if (mode != -1 && Soft(c, game::kDoubleSqrt + 16, game::kDoubleNanTest, x) == 0 &&
      static_cast<i32>(Soft(c, game::kDoubleSqrt + 24, game::kCompare, x, 0)) < 0) {
    const u64 error_result = mode == 0 ? 0 : generated::ReadU64(0x0043BF68);
    ReportDomainError(c, game::kDoubleSqrt + 8, sp, 0x0043BF60, x, error_result,
                      [] { return RS32(game::kMathErrorMode); });
    result = generated::ReadU64(sp + 24);
  }
  c.gpr[kV0] = result;
  CloseFrame(c, 144);
  c.gpr[kRa] = ra;
}

// ======================================================================================
// Arc tangent and two-argument arc tangent
// ======================================================================================

namespace {

constexpr u32 kAtanHigh = 0x0043BF00;          // AtanHighTable, 4 floats
constexpr u32 kAtanLow = 0x0043BF10;           // AtanLowTable, 4 floats
constexpr u32 kAtanCoefficients = 0x0043BF20;  // AtanCoefficientTable, 11 floats
constexpr u32 kAtan2Pi = 0x40490FDA;
constexpr u32 kAtan2PiLow = 0x34222168;

u32 AtanA(u32 i) { return R32(kAtanCoefficients + 4 * i); }

}  // namespace

// Arc tangent: f0 = the arc tangent of f12 (fdlibm's, its tables read from the game's data).
void F_00297010(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 x = c.fpr[12];
  const i32 hx = static_cast<i32>(x);
  const u32 ix = x & 0x7FFFFFFF;
  if (ix > 0x507FFFFF) {
    if (ix > 0x7F800000) {
      c.fpr[0] = FloatAdd(x, x);
    } else {
      const u32 h = R32(kAtanHigh + 12);
      const u32 l = R32(kAtanLow + 12);
      c.fpr[0] = hx > 0 ? FloatAdd(h, l) : FloatSub(FloatNeg(h), l);
    }
    return;
  }
  i32 id = -1;
  u32 t = x;
  u32 z = 0;
  OpenFrame(c, 32);
  if (ix < 0x3EE00000) {
    if (ix < 0x31000000) {
      c.fpr[0] = FloatMove(x);
      CloseFrame(c, 32);
      return;
    }
    z = FloatMul(x, x);
    lifted::LoopHead(c, 0x002971C8);
  } else {
    const u32 a = FloatMove(CallFloats(c, 0x002970E8, game::kAbs, {x}));
    if (ix < 0x3F300000) {
      id = 0;
      t = FloatDiv(FloatSub(FloatAdd(a, a), kOne), FloatAdd(a, 0x40000000));
    } else if (ix < 0x3F980000) {
      id = 1;
      t = FloatDiv(FloatSub(a, kOne), FloatAdd(a, kOne));
    } else if (ix < 0x401C0000) {
      id = 2;
      t = FloatDiv(FloatSub(a, 0x3FC00000), FloatAdd(FloatMul(a, 0x3FC00000), kOne));
    } else {
      id = 3;
      t = FloatDiv(0xBF800000, a);
    }
    z = FloatMul(t, t);
  }
  const u32 a0 = AtanA(0);
  const u32 w = FloatMul(z, z);
  const u32 a1 = AtanA(1), a3 = AtanA(3), a5 = AtanA(5), a7 = AtanA(7), a9 = AtanA(9);
  u32 p = FloatMul(a9, w);
  p = FloatAdd(a7, p);
  p = FloatMul(p, w);
  p = FloatAdd(p, a5);
  p = FloatMul(p, w);
  p = FloatAdd(p, a3);
  p = FloatMul(p, w);
  p = FloatAdd(p, a1);
  const u32 s2 = FloatMul(w, p);
  const u32 a2 = AtanA(2), a4 = AtanA(4), a6 = AtanA(6), a8 = AtanA(8), a10 = AtanA(10);
  u32 q = FloatMul(a10, w);
  q = FloatAdd(a8, q);
  q = FloatMul(q, w);
  q = FloatAdd(q, a6);
  q = FloatMul(q, w);
  q = FloatAdd(q, a4);
  q = FloatMul(q, w);
  q = FloatAdd(q, a2);
  q = FloatMul(w, q);
  q = FloatAdd(a0, q);
  const u32 s1 = FloatMul(q, z);
  const u32 sum = FloatAdd(s2, s1);
  if (id < 0) {
    c.fpr[0] = FloatSub(x, FloatMul(sum, x));
  } else {
    u32 u = FloatMul(sum, t);
    u = FloatSub(u, R32(kAtanLow + 4 * static_cast<u32>(id)));
    const u32 h = R32(kAtanHigh + 4 * static_cast<u32>(id));
    u = FloatSub(u, t);
    const u32 r = FloatSub(h, u);
    c.fpr[0] = hx < 0 ? FloatNeg(r) : r;
  }
  c.fpr[12] = x;
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Two-argument arc tangent: f0 = the angle of (x = f13, y = f12) in [-pi, pi]; y is read after
// an EE move.
void F_00298668(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u64 s0 = c.gpr[lifted::kS0];
  const u32 x = c.fpr[13];
  const u32 y = FloatMove(c.fpr[12]);
  const i32 hx = static_cast<i32>(x);
  const u32 ix = x & 0x7FFFFFFF;
  const i32 hy = static_cast<i32>(y);
  const u32 iy = y & 0x7FFFFFFF;
  const auto by_quadrant = [](u32 m, u32 r0, u32 r1, u32 r2, u32 r3) {
    return m == 0 ? r0 : m == 1 ? r1 : m == 2 ? r2 : r3;
  };
  OpenFrame(c, 32);
  u32 result = 0;
  if (ix > 0x7F800000 || iy > 0x7F800000) {
    result = FloatAdd(x, y);
  } else if (hx == 0x3F800000) {
    result = CallFloats(c, 0x002986C4, game::kArcTan, {FloatMove(y)});
  } else {
    const u32 m = 2 * (static_cast<u32>(hx) >> 31) + (static_cast<u32>(hy) >> 31);
    Set(c, lifted::kS0, m);
    if (iy == 0) {
      result = by_quadrant(m, y, y, kAtan2Pi, 0xC0490FDA);
    } else if (ix == 0) {
      lifted::LoopHead(c, 0x00298718);
      result = hy < 0 ? 0xBFC90FDB : 0x3FC90FDB;
    } else if (ix == 0x7F800000) {
      result = iy == 0x7F800000 ? by_quadrant(m, 0x3F490FDB, 0xBF490FDB, 0x4016CBE4, 0xC016CBE4)
                                : by_quadrant(m, 0, R32(0x0043C184), kAtan2Pi, 0xC0490FDA);
    } else if (iy == 0x7F800000) {
      result = hy < 0 ? 0xBFC90FDB : 0x3FC90FDB;
    } else {
      const i32 k = static_cast<i32>(iy - ix) >> 23;
      u32 z = 0;
      if (k > 60) {
        z = 0x3FC90FDC;
      } else if (hx < 0 && k < -60) {
        z = 0;
      } else {
        if (hx < 0) lifted::LoopHead(c, 0x00298888);
        const u32 q = FloatDiv(y, x);
        const u32 a = CallFloats(c, 0x00298898, game::kAbs, {q});
        z = CallFloats(c, 0x002988A0, game::kArcTan, {FloatMove(a)});
      }
      if (m == 0) {
        result = z;
      } else if (m == 1) {
        result = z ^ 0x80000000;
      } else if (m == 2) {
        result = FloatSub(kAtan2Pi, FloatSub(z, kAtan2PiLow));
      } else {
        result = FloatSub(FloatSub(z, kAtan2PiLow), kAtan2Pi);
      }
    }
  }
  c.fpr[0] = result;
  c.gpr[lifted::kS0] = s0;
  CloseFrame(c, 32);
  c.gpr[kRa] = ra;
}

// Two-argument arc tangent as the game calls it: f0 = the angle of (f13, f12); two arguments that
// compare equal to 0.0 are a domain error (name 0x43bf78, result +0.0).
void F_002977B0(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 f20 = c.fpr[20], f21 = c.fpr[21], f22 = c.fpr[22];
  OpenFrame(c, 112);
  const u32 sp = Sp(c);
  W32(sp + 88, f21);
  W32(sp + 80, f20);
  W32(sp + 96, f22);
  const u32 xm = FloatMove(c.fpr[13]);
  const u32 ym = FloatMove(c.fpr[12]);
  c.fpr[21] = xm;
  c.fpr[20] = ym;
  CallFrom(c, 0x002977CC, game::kAtan2298668);
  const u32 z = FloatMove(c.fpr[0]);
  c.fpr[22] = z;
  const i32 mode = RS32(game::kMathErrorMode);
  u32 result = FloatMove(z);
  const auto nan = [&c](u32 site, u32 v) {
    c.fpr[12] = FloatMove(v);
    CallFrom(c, site, game::kFloatNanTest);
    return c.gpr[kV0] != 0;
  };
  if (mode != -1 && !nan(0x002977E8, xm) && !nan(0x002977F8, ym) && FloatEqual(xm, kZero) && FloatEqual(ym, kZero)) {
    c.fpr[12] = FloatMove(ym);
    CallFrom(c, 0x0029782C, game::kToDouble);
    W64(sp + 8, c.gpr[kV0]);
    c.fpr[12] = FloatMove(xm);
    CallFrom(c, 0x00297838, game::kToDouble);
    W64(sp + 16, c.gpr[kV0]);
    W64(sp + 24, 0);
    W32(sp, 1);
    W32(sp + 4, 0x0043BF78);
    W32(sp + 32, 0);
    bool set = mode == 2;
    if (!set) {
      Set(c, kA0, sp);
      CallFrom(c, 0x0029786C, game::kHook);
      set = c.gpr[kV0] == 0;
    }
    if (set) {
      CallFrom(c, 0x0029787C, game::kErrorNumber);
      W32(Lo(c, kV0), 33);
    }
    if (R32(sp + 32) != 0) {
      CallFrom(c, 0x00297898, game::kErrorNumber);
      W32(Lo(c, kV0), R32(sp + 32));
    }
    c.gpr[kA0] = generated::ReadU64(sp + 24);
    CallFrom(c, 0x002978A8, game::kToFloat);
    result = c.fpr[0];
  }
  c.fpr[0] = result;
  c.fpr[20] = R32(sp + 80);
  c.fpr[21] = R32(sp + 88);
  c.fpr[22] = R32(sp + 96);
  CloseFrame(c, 112);
  c.gpr[kRa] = ra;
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x002959B8, F_002959B8, nullptr, 200},
    {0x00295A80, F_00295A80, nullptr, 112},
    {0x00295AF0, F_00295AF0, nullptr, 16},
    {0x00295B00, F_00295B00, nullptr, 528},
    {0x00295D10, F_00295D10, nullptr, 216},
    {0x00295DE8, F_00295DE8, nullptr, 104},
    {0x00295E50, F_00295E50, nullptr, 224},
    {0x00295F30, F_00295F30, nullptr, 344},
    {0x00296088, F_00296088, nullptr, 40},
    {0x002960B0, F_002960B0, nullptr, 232},
    {0x00296198, F_00296198, nullptr, 56},
    {0x002961D0, F_002961D0, nullptr, 144},
    {0x00296260, F_00296260, nullptr, 144},
    {0x002962F0, F_002962F0, nullptr, 144},
    {0x00296380, F_00296380, nullptr, 216},
    {0x00296458, F_00296458, nullptr, 312},
    {0x00296590, F_00296590, nullptr, 240},
    {0x00296680, F_00296680, nullptr, 88},
    {0x002966D8, F_002966D8, nullptr, 328},
    {0x00296820, F_00296820, nullptr, 232},
    {0x00296908, F_00296908, nullptr, 136},
    {0x00296990, F_00296990, nullptr, 232},
    {0x00296A78, F_00296A78, nullptr, 144},
    {0x00296B08, F_00296B08, nullptr, 216},
    {0x00296BE0, F_00296BE0, nullptr, 144},
    {0x00296C70, F_00296C70, nullptr, 344},
    {0x00296DC8, F_00296DC8, nullptr, 256},
    {0x00296EC8, F_00296EC8, nullptr, 144},
    {0x00296F58, F_00296F58, nullptr, 184},
    {0x00297010, F_00297010, nullptr, 680},
    {0x002972B8, F_002972B8, nullptr, 232},
    {0x002973A0, F_002973A0, nullptr, 32},
    {0x002973C0, F_002973C0, nullptr, 240},
    {0x002974B0, F_002974B0, nullptr, 240},
    {0x002975A0, F_002975A0, nullptr, 272},
    {0x002976B0, F_002976B0, nullptr, 256},
    {0x002977B0, F_002977B0, nullptr, 296},
    {0x002978D8, F_002978D8, nullptr, 280},
    {0x002979F0, F_002979F0, nullptr, 1488},
    {0x00297FC0, F_00297FC0, nullptr, 776},
    {0x002982C8, F_002982C8, nullptr, 928},
    {0x00298668, F_00298668, nullptr, 744},
    {0x00298950, F_00298950, nullptr, 992},
    {0x00298D30, F_00298D30, nullptr, 312},
    {0x00298E68, F_00298E68, nullptr, 344},
    {0x00298FC0, F_00298FC0, nullptr, 2384},
    {0x00299910, F_00299910, nullptr, 264},
    {0x00299A18, F_00299A18, nullptr, 56},
    {0x00299A50, F_00299A50, nullptr, 56},
    {0x00299A88, F_00299A88, nullptr, 40},
    {0x00299AB0, F_00299AB0, nullptr, 232},
    {0x00299B98, F_00299B98, nullptr, 40},
    {0x00299BC0, F_00299BC0, nullptr, 352},
    {0x00299D20, F_00299D20, nullptr, 48},
    {0x00299D50, F_00299D50, nullptr, 88},
    {0x00299DA8, F_00299DA8, nullptr, 176},
    {0x00299E58, F_00299E58, nullptr, 32},
    {0x00299E78, F_00299E78, nullptr, 1776},
    {0x0029A568, F_0029A568, nullptr, 48},
    {0x0029A598, F_0029A598, nullptr, 240},
    {0x0029A688, F_0029A688, nullptr, 248},
    {0x0029A780, F_0029A780, nullptr, 152},
    {0x0029A818, F_0029A818, nullptr, 1640},
    {0x0029AE80, F_0029AE80, nullptr, 96},
    {0x0029AEE0, F_0029AEE0, nullptr, 1488},
    {0x0029B4B0, F_0029B4B0, nullptr, 1344},
    {0x0029B9F0, F_0029B9F0, nullptr, 304},
    {0x0029BB20, F_0029BB20, nullptr, 160},
    {0x0029BBC0, F_0029BBC0, nullptr, 576},
    {0x0029BE00, F_0029BE00, nullptr, 88},
    {0x0029BE58, F_0029BE58, nullptr, 104},
    {0x0029BEC0, F_0029BEC0, nullptr, 680},
    {0x0029C168, F_0029C168, nullptr, 360},
    {0x0029C2D0, F_0029C2D0, nullptr, 280},
    {0x0029C3E8, F_0029C3E8, nullptr, 80},
    {0x0029C438, F_0029C438, nullptr, 184},
    {0x0029C4F0, F_0029C4F0, nullptr, 152},
    {0x0029C588, F_0029C588, nullptr, 160},
    {0x0029C628, F_0029C628, nullptr, 56},
    {0x0029C660, F_0029C660, nullptr, 48},
    {0x0029C690, F_0029C690, nullptr, 88},
    {0x0029C6E8, F_0029C6E8, nullptr, 272},
    {0x0029C7F8, F_0029C7F8, nullptr, 144},
    {0x0029C888, F_0029C888, nullptr, 568},
    {0x0029CAC0, F_0029CAC0, nullptr, 88},
    {0x0029CB18, F_0029CB18, nullptr, 104},
    {0x0029CB80, F_0029CB80, nullptr, 504},
    {0x0029CD78, F_0029CD78, nullptr, 352},
    {0x0029CED8, F_0029CED8, nullptr, 280},
    {0x0029CFF0, F_0029CFF0, nullptr, 80},
    {0x0029D040, F_0029D040, nullptr, 184},
    {0x0029D0F8, F_0029D0F8, nullptr, 144},
    {0x0029D188, F_0029D188, nullptr, 152},
    {0x0029D220, F_0029D220, nullptr, 56},
    {0x0029D258, F_0029D258, nullptr, 48},
    {0x0029D288, F_0029D288, nullptr, 64},
    {0x0029D2C8, F_0029D2C8, nullptr, 16},
};
// clang-format on
