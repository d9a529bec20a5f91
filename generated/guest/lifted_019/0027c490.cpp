// The game's memory-card request layer and its two-console link layer, guest 0x27c490 up to
// 0x281098, as far as it is translated here: the memory-card request block with its eleven
// request routines, the layer start-up, the card-status check, the free-space routines and the
// accessors; the per-frame state machine that runs the posted operation's step; and the short
// operation steps (card procedure 16, change of directory, directory creation, existence check);
// and the link layer's timer-1 tick (start, stop, the compare-interrupt handler, restart and
// read); the link module start-up and shutdown with the update switches; the link module clients' call and wait
// routines with their helpers and the binding of the clients; the link input exchange block (set-up, push, pull, trim,
// close and its small routines); the per-frame module update with its packet builders and the wait routines; the
// per-frame exchange step with its handshake, row-ready test and sync check; the take-out and application of received
// link packets; the link start-up with its endpoints and the receiver thread; the link byte stream; the second pair of
// RPC clients; the small-file load step of operation 12; and the disc-file copy of operation 8, by its phase table (its
// comment below says where it stops).
//
// How these functions are written:
//  - The request block (0x1d6a280), the four per-card tables below it (0x1d6a200, two ports by
//    four slots, the word of port p and slot s at base + 16p + 4s) and the listing entry at
//    0x1d6a700 are fixed guest words, reached by address and byte offset. Every load and store is
//    a 32-bit word.
//  - The state machine's step calls stand at their known sites (0x27d824, 0x27d834, ... 0x27d8c4).
//  - The steps open a 32-byte frame and hand the card library's sync the word at its base as the
//    result slot.
//  - The state machine continues at the code address the operation's word of the 14-word table at
//    0x43ac10 (game data, read at each call) holds, and is written in the per-instruction form:
//    the valid targets are its known addresses (the eleven step calls, the return-0 point
//    0x27d8d4 and the failure point 0x27d8dc); any other word inside the routine stops the run
//    with lifted::UnknownEntry, and a word outside it is a tail jump. Each stretch is charged on
//    every arrival, one unit for each of its instructions at its own address: the entry's 15
//    (0x27d7e8 up to the first call), each step call's 4, the return-0 point's 2 and the shared
//    tail's 21 (0x27d8dc up to the routine's end), which every step's answer runs through.
//  - The small-file load step (operation 12) continues at the code address that the phase's word
//    of the 103-word table at 0x43aa70 (game data, read at each call) holds, and is written in
//    the per-instruction form: its known addresses (the entry and the thirteen phase handlers
//    0x27cb1c ... 0x27ced8) cut it into stretches, each charged on every arrival, one unit for
//    each of its instructions at its own address (the entry's 19 on every call); a table word
//    inside a stretch enters it there (charged from that instruction, its step run as from its
//    first), and a word past the routine is a tail jump. Phases 10 to 99, which the step never
//    stores, return 0 as phases of 103 or more do, without reading the table. Its calls count their
//    sites from the handler that makes them; it opens a 32-byte frame whose base word is the sync's
//    result slot.
//  - Timer 1's registers (T1_COUNT, T1_MODE, T1_COMP) are 32-bit device words, written in the
//    order the routines give; the timer's words (tick counter, installed flag, handler id) are
//    small-data words.
//  - The module routines reach the eighteen SIF RPC client records of the client table at
//    0x1d7f500 (40 bytes each) and their fixed call areas by address; each passes its client's
//    server id as the function number. A call routine opens a 16-byte frame and stores the end
//    callback's argument 0 at its base (the ninth argument of the SIF RPC call) before the call.
//    Words written into an area are the low 32 bits of the argument registers; reply words are
//    read as signed words.
//  - The wait for the next exchange slot (0x27fae0) polls timer 1 through its reading routine,
//    relying on the device to move on: each re-read charges one unit at the routine's entry.
//  - The receiver thread's endless loop has no named head and charges nothing: the thread blocks
//    inside its module calls.
//  - No other loop of these routines has a named head: the wait routines' polls, the word clear, the
//    binding's retries and pause and the byte stream's copies and exchange waits charge nothing.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the memory-card layer's guest data ----

constexpr u32 kPort = game::kMemoryCardRequest + 0x00;
constexpr u32 kSlot = game::kMemoryCardRequest + 0x04;
constexpr u32 kOperation = game::kMemoryCardRequest + 0x08;
constexpr u32 kPhase = game::kMemoryCardRequest + 0x0C;
constexpr u32 kCheckState = game::kMemoryCardRequest + 0x10;
constexpr u32 kListed = game::kMemoryCardRequest + 0x14;
constexpr u32 kResult = game::kMemoryCardRequest + 0x18;
constexpr u32 kRetries = game::kMemoryCardRequest + 0x1C;

// ---- timer 1 ----

constexpr u32 kT1Count = 0x10000800;
constexpr u32 kT1Mode = 0x10000810;
constexpr u32 kT1Comp = 0x10000820;
constexpr u32 kTimer1Cause = 10;

// ---- the link module clients ----

constexpr u32 kClient11Reply = 0x01D7F840;
constexpr u32 kSendEndCallback = 0x0027DE68;
constexpr i32 kBadArgument = -2007;

// Client i's record.
constexpr u32 Client(u32 i) { return game::kClientTable + 40 * i; }
// The server id of client i (0-13, 15-17): 0x80000b84, 0x80000b85, 0x80000b88 ... 0x80000b8f,
// 0x80000bc0, 0x80000bc1, 0x80000bc4, 0x80000bc5, then 0x80000bc6 ... 0x80000bc8 for 15-17.
constexpr u32 ServerOf(u32 i) {
  if (i < 2) return 0x80000B84 + i;
  if (i < 10) return 0x80000B86 + i;
  if (i < 12) return 0x80000BB6 + i;
  if (i < 14) return 0x80000BB8 + i;
  return 0x80000BB7 + i;
}


// The SIF RPC call of a routine whose frame is open: the callback's argument 0 at sp + 0, then the
// call; v0 of the call.
i32 RpcCall(Context& c, u32 site, u32 client, u32 server, u32 mode, u32 send, u32 send_size, u32 receive,
            u32 receive_size, u32 callback = 0) {
  W32(Sp(c), 0);
  CallArgs(c, site, game::kRpcCall, {client, server, mode, send, send_size, receive, receive_size, callback});
  return V0(c);
}

// A wait routine: polls the client's status until it is idle (v0 = 1), giving up with `timeout`
// after 10,000,002 polls. The reply comes from the IOP side while it polls: each re-read charges
// one unit at the entry, so that the scheduler can run it.
void WaitIdle(Context& c, u32 entry, u32 client, i32 timeout) {
  const Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kRpcStatus, {client});
  if (Lo(c, kV0) != 1) {
    Set(c, kV0, 1);
    return;
  }
  i32 counter = 9999999;
  for (;;) {
    lifted::LoopHead(c, entry);
    CallArgs(c, entry + 16, game::kRpcStatus, {client});
    if (Lo(c, kV0) != 1) {
      Set(c, kV0, 1);
      return;
    }
    if (counter < 0) break;
    --counter;
  }
  Set(c, kV0, static_cast<u32>(timeout));
}

// A call routine of one 16-byte area both ways (clients 10, 13, 15, 16, 17), after its wait routine:
// v0 = the call's failure or reply word 0.
void CallWithArea(Context& c, u32 entry, u32 wait, u32 client, u32 server, u32 area) {
  const Frame frame(c, 16);
  CallSites sites(entry + 8);
  CallFrom(c, sites.Next(), wait);
  if (V0(c) < 0) return;
  const i32 r = RpcCall(c, sites.Next(), client, server, 0, area, 16, area, 16);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(area)));
}

// ---- the link input exchange block ----

constexpr u32 kSyncActive = game::kSyncBlock + 0x00;
constexpr u32 kSyncStatus = game::kSyncBlock + 0x01;
constexpr u32 kSyncWatchdog = game::kSyncBlock + 0x02;
constexpr u32 kSyncPlayers = game::kSyncBlock + 0x03;
constexpr u32 kSyncHandshake = game::kSyncBlock + 0x07;
constexpr u32 kSyncRecordSize = game::kSyncBlock + 0x08;
constexpr u32 kSyncRowSize = game::kSyncBlock + 0x0C;
constexpr u32 kSyncRing = game::kSyncBlock + 0x14;
constexpr u32 kSyncBase = game::kSyncBlock + 0x1C;
constexpr u32 kSyncSent = game::kSyncBlock + 0x20;
constexpr u32 kSyncReceived = game::kSyncBlock + 0x24;
constexpr u32 kSyncWritten = game::kSyncBlock + 0x28;
constexpr u32 kSyncRead = game::kSyncBlock + 0x2C;
constexpr u32 kSyncNoData = game::kSyncBlock + 0x34;
constexpr u32 kSyncRandom = game::kSyncBlock + 0x38;
constexpr u32 kSyncDraws = game::kSyncBlock + 0x3C;

// ---- the link byte stream ----

// Copies n bytes one at a time, counting n down to 0 after each byte (the first byte is copied
// before the count is tested).
void CopyCountingDown(u32 to, u32 from, u32 n) {
  do {
    W8(to++, R8(from++));
  } while (--n != 0);
}

// ---- module start-up and shutdown ----

constexpr u32 kOwnAddress = 0x01D6D480;
constexpr u32 kModuleAddress = 0x01D6D488;
constexpr u32 kMainThread = 0x01D6D4A0;
constexpr u32 kReceiverThread = 0x01D6D4A4;

u32 ByteSwapped(u32 v) { return v >> 24 | (v >> 8 & 0xFF00) | (v << 8 & 0xFF0000) | v << 24; }

// ---- the link start-up, the receiver thread and the module update ----

constexpr u32 kEndpoint1 = 0x01D6D4AC;
constexpr u32 kEndpoint2 = 0x01D6D4A8;
constexpr u32 kEndpoint3 = 0x01D6D4B0;
constexpr u32 kPeerWords = 0x01D6D498;
constexpr u32 kLocalAddress = 0x01D6F460;
constexpr u32 kPeerAddress = 0x01D6F474;
constexpr u32 kAllOnesAddress = 0x01D6F488;
constexpr u32 kThreadParams = 0x01D6F49C;

// The first four bytes of a LinkAddress: length 16, family 60, port 0x3412.
void PutAddressHead(u32 record) {
  W8(record, 16);
  W8(record + 1, 60);
  W16(record + 2, 0x3412);
}

constexpr u32 kSendAttempts2 = 0x01D6D4B8;
constexpr u32 kSendAttempts3 = 0x01D6D4BC;

// The link is up: link state 3 and the peer's 1 or 3.
bool LinkUp() {
  const i32 peer = RS32(game::kPeerState);
  return RS32(game::kLinkState) == 3 && (peer == 1 || peer == 3);
}

// The word of the card a0 (port), a1 (slot) in the table at base.
u32 CardWord(const Context& c, u32 base) { return base + 16 * Lo(c, kA0) + 4 * Lo(c, kA1); }

// ---- request routines ----

// One argument word of a request: the block's offset and the register it comes from.
struct Argument {
  u32 offset;
  unsigned reg;
};

constexpr u32 kNoPreset = 0xFFFFFFFF;

// A request routine: refused with 1 while a request is in progress, with -1 for a port above 2
// or a slot above 4 (unsigned 64-bit); else the operation recorded and v0 = 0.
void PostRequest(Context& c, u32 operation, u32 preset, bool clears_check, std::initializer_list<Argument> arguments) {
  if (R32(kOperation) != 0) {
    Set(c, kV0, 1);
    return;
  }
  if (c.gpr[kA0] > 2 || c.gpr[kA1] > 4) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  if (preset != kNoPreset) W32(kResult, preset);
  W32(kOperation, operation);
  W32(kPort, Lo(c, kA0));
  W32(kSlot, Lo(c, kA1));
  for (const Argument& a : arguments) W32(game::kMemoryCardRequest + a.offset, Lo(c, a.reg));
  W32(kPhase, 0);
  if (clears_check) W32(kCheckState, 0);
  Set(c, kV0, 0);
}

// ---- the short operation steps ----

// What one short step does: its phase-1 call, its refusal and the ends of its call.
struct ShortStep {
  u32 entry;
  u32 call;                // the card library routine of phase 1
  u32 refusal_result;      // result word after the third refusal
  i32 refusal_answer;      // the answer then
  bool refusal_clears_op;  // the refusal also stores 0 in the operation word
  bool listing;            // the existence check: r >= 0 accepted (45 for 0, 46 above)
  u32 success_result;      // result word for an accepted r (not for the listing)
  bool minus2_unformatted; // a third failed end with r = -2 sets 3
  u32 failure_result;      // result word for the third failed end otherwise
  bool failure_clears_op;  // the third failed end stores 0 in the operation word
};

void PutStepCallArgs(Context& c, const ShortStep& s, u32 port, u32 slot) {
  switch (s.call) {
    case game::kMcProcedure16:
      PutArgs(c, {port, slot});
      break;
    case game::kMcChangeDirectory:
      PutArgs(c, {port, slot, R32(game::kMemoryCardRequest + 0x20), R32(game::kMemoryCardRequest + 0x24)});
      break;
    case game::kMcMakeDirectory:
      PutArgs(c, {port, slot, R32(game::kMemoryCardRequest + 0x20)});
      break;
    default:  // the listing: mode 0, at most one entry, into the layer's entry
      PutArgs(c, {port, slot, R32(game::kMemoryCardRequest + 0x20), 0, 1, game::kListEntry});
      break;
  }
}

void RunShortStep(Context& c, const ShortStep& s) {
  const Frame frame(c, 32);
  const u32 slot_word = frame.Sp();
  CallSites sites(s.entry + 8);
  const u32 issue_site = sites.Next();
  const u32 sync_site = sites.Next();
  const i32 phase = RS32(kPhase);
  const u32 port = R32(kPort);
  const u32 slot = R32(kSlot);
  i32 answer = 0;
  if (phase == 0) {
    W32(kPhase, 1);
    W32(kRetries, 0);
  } else if (phase == 1) {
    PutStepCallArgs(c, s, port, slot);
    CallFrom(c, issue_site, s.call);
    if (V0(c) == 0) {
      W32(kPhase, R32(kPhase) + 1);
    } else if (RS32(kRetries) == 2) {
      if (s.refusal_clears_op) W32(kOperation, 0);
      W32(kResult, s.refusal_result);
      answer = s.refusal_answer;
    } else {
      W32(kRetries, R32(kRetries) + 1);
    }
  } else if (phase == 2) {
    CallArgs(c, sync_site, game::kMcSync, {1, 0, slot_word});
    if (V0(c) != 0) {
      const i32 r = RS32(slot_word);
      const bool accepted = s.listing ? r >= 0 : r == 0;
      if (accepted) {
        W32(kResult, s.listing ? (r == 0 ? 45u : 46u) : s.success_result);
        W32(kOperation, 0);
        answer = 1;
      } else if (RS32(kRetries) == 2) {
        if (s.failure_clears_op) W32(kOperation, 0);
        W32(kResult, s.minus2_unformatted && r == -2 ? 3u : s.failure_result);
        answer = r;
      } else {
        W32(kRetries, R32(kRetries) + 1);
        W32(kPhase, R32(kPhase) - 1);
      }
    }
  }
  Set(c, kV0, static_cast<u32>(answer));
}

// The step routine that the state machine's call at site calls.
u32 StepCalledAt(u32 site) {
  switch (site) {
    case 0x0027D824: return 0x0027AC90;
    case 0x0027D834: return 0x0027AE40;
    case 0x0027D844: return 0x0027AFB0;
    case 0x0027D854: return 0x0027B7D0;
    case 0x0027D864: return 0x0027BEF8;
    case 0x0027D874: return 0x0027C490;
    case 0x0027D884: return 0x0027CF20;
    case 0x0027D894: return 0x0027D038;
    case 0x0027D8A4: return 0x0027D168;
    case 0x0027D8B4: return 0x0027CAD0;
    default: return 0x0027D280;
  }
}

}  // namespace

// ---- the small-file load step ----

// Per-instruction form: the phases are entered through the 103-word table at 0x43aa70.
namespace {

constexpr u32 kLoadEnd = game::kCardLoadFile + 1104;
constexpr u32 kLoadStart = 0x0027CB1C, kLoadCheck = 0x0027CB38, kLoadOpen = 0x0027CBC4, kLoadOpenWait = 0x0027CC10,
              kLoadClear = 0x0027CC98, kLoadRead = 0x0027CCBC, kLoadReadWait = 0x0027CCF4, kLoadBridge = 0x0027CDB4,
              kLoadClose = 0x0027CDC4, kLoadCloseWait = 0x0027CDF8, kLoadError = 0x0027CE60,
              kLoadErrorClose = 0x0027CE8C, kLoadErrorCloseWait = 0x0027CED8;
constexpr u32 kLoadPath = game::kMemoryCardRequest + 0x20, kLoadSize = game::kMemoryCardRequest + 0x28,
              kLoadDestination = game::kMemoryCardRequest + 0x34;

bool LoadNamed(u32 t) {
  switch (t) {
    case game::kCardLoadFile: case kLoadStart: case kLoadCheck: case kLoadOpen: case kLoadOpenWait: case kLoadClear:
    case kLoadRead: case kLoadReadWait: case kLoadBridge: case kLoadClose: case kLoadCloseWait: case kLoadError:
    case kLoadErrorClose: case kLoadErrorCloseWait:
      return true;
    default:
      return false;
  }
}

// The named address after the stretch that starts at `at` (the routine's end after the last).
u32 LoadStretchEnd(u32 at) {
  for (u32 t = at + 4; t < kLoadEnd; t += 4) {
    if (LoadNamed(t)) return t;
  }
  return kLoadEnd;
}

// A library request under the retry rule: not sent with the counter at 2 gives it up (true).
bool RefusedForGood() {
  if (RS32(kRetries) == 2) return true;
  W32(kRetries, R32(kRetries) + 1);
  return false;
}

}  // namespace

// Operation 12: one phase of loading the card file +0x20 into the buffer +0x34, at most +0x28
// bytes, through the block buffer; v0 = 0 while it runs, 1 loaded (72), negative failed.
void F_0027CAD0(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 slot_word = frame.Sp();
  StretchEntry entry;
  u32 at = game::kCardLoadFile;
  for (;;) {
    entry.Charge(c, at, LoadStretchEnd(at));
    const CallSites sites(at + 8);  // each stretch numbers its calls from its own address
    i32 answer = 0;
    switch (at) {
      case game::kCardLoadFile: {
        const u32 phase = R32(kPhase);
        // Phases 10 to 99 are never set; they end the call as phases past the table do.
        if (phase >= 103 || (phase >= 10 && phase < 100)) break;
        const u32 target = R32(game::kLoadTable + 4 * phase);
        if (!entry.Jump(target, game::kCardLoadFile, kLoadEnd, LoadNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      case kLoadStart:
        W32(game::kMcFileDescriptor, static_cast<u32>(-1));
        W32(kRetries, 0);
        W32(game::kByteCount, 0);
        W32(kPhase, 1);
        at = kLoadCheck;
        continue;
      case kLoadCheck: {
        const u32 port = R32(kPort), slot = R32(kSlot);
        const u32 card = 16 * port + 4 * slot;
        CallArgs(c, sites.At(0), game::kCardCheck,
                 {port, slot, game::kCardType + card, game::kFreeSpace + card, game::kFormatState + card,
                  R32(kCheckState)});
        const i32 v = V0(c);
        W32(kCheckState, static_cast<u32>(v));
        if (v > 0) break;
        CallArgs(c, sites.At(1), game::kVerdict, {static_cast<u32>(v)});
        const u32 code = Lo(c, kV0);
        W32(kResult, code);
        if (code != 0) {
          W32(kOperation, 0);
          answer = -10;
          break;
        }
        W32(kPhase, RS32(game::kCardType + card) != 2 ? 100u : 2u);
        break;
      }
      case kLoadOpen:
        CallArgs(c, sites.At(0), game::kMcOpen, {R32(kPort), R32(kSlot), R32(kLoadPath), 1});
        if (V0(c) == 0) {
          W32(kPhase, 3);
        } else if (RefusedForGood()) {
          W32(kPhase, 100);
        }
        break;
      case kLoadOpenWait: {
        CallArgs(c, sites.At(0), game::kMcSync, {1, 0, slot_word});
        if (V0(c) == 0) break;
        const i32 e = RS32(slot_word);
        if (e >= 0) {
          W32(game::kMcFileDescriptor, static_cast<u32>(e));
          W32(kPhase, 4);
        } else if (RS32(kRetries) != 2) {
          W32(kRetries, R32(kRetries) + 1);
          W32(kPhase, 2);
        } else {
          CallArgs(c, sites.At(1), game::kResultFrom, {static_cast<u32>(e)});
          if (Lo(c, kV0) == 100) W32(kResult, 71);
          W32(kPhase, 100);
          W32(kOperation, 0);
          W32(kCheckState, static_cast<u32>(-1));
          answer = e;
        }
        break;
      }
      case kLoadClear:
        CallArgs(c, sites.At(0), game::kFill, {game::kMcTransfer, 0, 1024});
        W32(kRetries, 0);
        W32(kPhase, 5);
        break;
      case kLoadRead:
        CallArgs(c, sites.At(0), game::kMcRead, {R32(game::kMcFileDescriptor), game::kMcTransfer, 1024});
        if (V0(c) == 0) {
          W32(kPhase, 6);
        } else if (RefusedForGood()) {
          W32(kPhase, 100);
        }
        break;
      case kLoadReadWait: {
        CallArgs(c, sites.At(0), game::kMcSync, {1, 0, slot_word});
        if (V0(c) == 0) break;
        const i32 n = RS32(slot_word);
        if (n < 0) {
          if (RS32(kRetries) != 2) {
            W32(kRetries, R32(kRetries) + 1);
            W32(kPhase, 5);
          } else {
            W32(kCheckState, static_cast<u32>(n));
            W32(kPhase, 100);
          }
          break;
        }
        W32(kRetries, 0);
        const u32 t = R32(game::kByteCount);
        const u32 size = R32(kLoadSize);
        if (size < t + static_cast<u32>(n)) {
          CallArgs(c, sites.At(1), game::kMemCopy, {R32(kLoadDestination) + t, game::kMcTransfer, size - t});
          W32(kPhase, 5);
        } else {
          CallArgs(c, sites.At(2), game::kMemCopy, {R32(kLoadDestination) + t, game::kMcTransfer, static_cast<u32>(n)});
          W32(game::kByteCount, t + static_cast<u32>(n));
          W32(kPhase, 7);
        }
        break;
      }
      case kLoadBridge:
        W32(kRetries, 0);
        W32(kPhase, 8);
        break;
      case kLoadClose:
        CallArgs(c, sites.At(0), game::kMcClose, {R32(game::kMcFileDescriptor)});
        if (V0(c) == 0) {
          W32(kPhase, 9);
        } else if (RefusedForGood()) {
          W32(kOperation, 0);
          W32(kResult, 71);
          answer = -1;
        }
        break;
      case kLoadCloseWait: {
        CallArgs(c, sites.At(0), game::kMcSync, {1, 0, slot_word});
        if (V0(c) == 0) break;
        const i32 e = RS32(slot_word);
        if (e >= 0) {
          W32(kOperation, 0);
          W32(kResult, 72);
          answer = 1;
        } else if (RS32(kRetries) != 2) {
          W32(kRetries, R32(kRetries) + 1);
          W32(kPhase, 8);
        } else {
          W32(kOperation, 0);
          W32(kResult, 71);
          answer = e;
        }
        break;
      }
      case kLoadError:
        if (RS32(game::kMcFileDescriptor) < 0) {
          W32(kResult, 71);
          W32(kOperation, 0);
          answer = RS32(kCheckState);
        } else {
          W32(kRetries, 0);
          W32(kPhase, 101);
        }
        break;
      case kLoadErrorClose:
        CallArgs(c, sites.At(0), game::kMcClose, {R32(game::kMcFileDescriptor)});
        if (V0(c) == 0) {
          W32(kPhase, 102);
        } else if (RS32(kRetries) != 2) {
          W32(kRetries, R32(kRetries) + 1);
        } else {
          W32(kOperation, 0);
          W32(kResult, 71);
          W32(kRetries, 3);
        }
        break;
      default:  // kLoadErrorCloseWait
        CallArgs(c, sites.At(0), game::kMcSync, {1, 0, slot_word});
        if (V0(c) == 0) break;
        W32(kResult, 71);
        W32(kOperation, 0);
        answer = -100;
        break;
    }
    Set(c, kV0, static_cast<u32>(answer));
    return;
  }
}

// ---- the short operation steps ----

// Operation 9: card procedure 16; 52 when done, 50 when it failed.
void F_0027CF20(lifted::Context& c) {
  RunShortStep(c, {.entry = 0x0027CF20,
                   .call = game::kMcProcedure16,
                   .refusal_result = 50,
                   .refusal_answer = -10,
                   .refusal_clears_op = false,
                   .listing = false,
                   .success_result = 52,
                   .minus2_unformatted = false,
                   .failure_result = 50,
                   .failure_clears_op = true});
}

// Operation 10: change of the card's current directory to +0x20, the previous one into +0x24.
void F_0027D038(lifted::Context& c) {
  RunShortStep(c, {.entry = 0x0027D038,
                   .call = game::kMcChangeDirectory,
                   .refusal_result = 100,
                   .refusal_answer = -10,
                   .refusal_clears_op = false,
                   .listing = false,
                   .success_result = 0,
                   .minus2_unformatted = true,
                   .failure_result = 100,
                   .failure_clears_op = true});
}

// Operation 11: creation of the directory +0x20.
void F_0027D168(lifted::Context& c) {
  RunShortStep(c, {.entry = 0x0027D168,
                   .call = game::kMcMakeDirectory,
                   .refusal_result = 100,
                   .refusal_answer = -10,
                   .refusal_clears_op = false,
                   .listing = false,
                   .success_result = 0,
                   .minus2_unformatted = false,
                   .failure_result = 100,
                   .failure_clears_op = true});
}

// Operation 13: existence check of +0x20 by a listing of at most one entry; 45 none, 46 found.
void F_0027D280(lifted::Context& c) {
  RunShortStep(c, {.entry = 0x0027D280,
                   .call = game::kGetDir,
                   .refusal_result = 100,
                   .refusal_answer = -1,
                   .refusal_clears_op = true,
                   .listing = true,
                   .success_result = 0,
                   .minus2_unformatted = true,
                   .failure_result = 100,
                   .failure_clears_op = false});
}

// ---- request routines ----

// Operation 3, card check.
void F_0027D3E0(lifted::Context& c) { PostRequest(c, 3, kNoPreset, false, {}); }

// Operation 4, directory listing: a2 pattern, a3 mode, t0 maximum entries, t1 entry table.
void F_0027D430(lifted::Context& c) {
  PostRequest(c, 4, kNoPreset, false, {{0x20, kA2}, {0x28, kA3}, {0x2C, kT0}, {0x30, kT1}});
}

// Operation 5, write a file: a2 path, a3, t0.
void F_0027D490(lifted::Context& c) { PostRequest(c, 5, 60, true, {{0x20, kA2}, {0x38, kA3}, {0x28, kT0}}); }

// Operation 6, read a file: a2 path, a3, t0.
void F_0027D4F8(lifted::Context& c) { PostRequest(c, 6, 70, true, {{0x20, kA2}, {0x34, kA3}, {0x28, kT0}}); }

// Operation 7, write a file: a2 path, a3, t0.
void F_0027D560(lifted::Context& c) { PostRequest(c, 7, 60, true, {{0x20, kA2}, {0x38, kA3}, {0x28, kT0}}); }

// Operation 8, copy of a disc file onto the card: a2 card path, a3 source path, t0 bytes to copy.
void F_0027D5C8(lifted::Context& c) { PostRequest(c, 8, 60, true, {{0x20, kA2}, {0x24, kA3}, {0x2C, kT0}}); }

// Operation 12, small-file load: a2 path, a3 buffer, t0 size.
void F_0027D630(lifted::Context& c) { PostRequest(c, 12, 70, true, {{0x20, kA2}, {0x34, kA3}, {0x28, kT0}}); }

// Operation 9, card procedure 16.
void F_0027D698(lifted::Context& c) { PostRequest(c, 9, 51, false, {}); }

// Operation 10, change of directory: a2 path, a3 buffer for the previous directory.
void F_0027D6F0(lifted::Context& c) { PostRequest(c, 10, kNoPreset, false, {{0x20, kA2}, {0x24, kA3}}); }

// Operation 11, directory creation: a2 path.
void F_0027D748(lifted::Context& c) { PostRequest(c, 11, kNoPreset, false, {{0x20, kA2}}); }

// Operation 13, existence check: a2 pattern.
void F_0027D798(lifted::Context& c) { PostRequest(c, 13, kNoPreset, false, {{0x20, kA2}}); }

// ---- the state machine ----

// One slice of the running operation: its step through the operation table; v0 = the operation
// number while it runs, 0 when it ended (or nothing ran), minus the operation number (-100 when
// the step cleared it) when it failed.
void F_0027D7E8(lifted::Context& c) {
  constexpr u32 kInstructions = 82;
  constexpr u32 kFirstCall = 0x0027D824;
  Frame frame(c, 16);
  lifted::ChargeStretch(c, game::kLayerStep, 15);
  const u32 op = R32(kOperation);
  u32 target = game::kFailure;
  if (op < 14) {
    target = R32(game::kOperationTable + 4 * op);
    const u32 index = lifted::EntryIndex(target, game::kLayerStep);
    if (index >= kInstructions) {
      frame.Leave();
      lifted::TailCall(c, target);
      return;
    }
    const bool is_call = target >= kFirstCall && target < game::kReturnZero && (target - kFirstCall) % 16 == 0;
    if (!is_call && target != game::kReturnZero && target != game::kFailure)
      lifted::UnknownEntry(game::kLayerStep, target);
  }
  if (target == game::kReturnZero) {
    lifted::ChargeStretch(c, game::kReturnZero, 2);
    Set(c, kV0, 0);
    return;
  }
  i32 answer = -1;
  if (target != game::kFailure) {
    lifted::ChargeStretch(c, target, 4);
    CallFrom(c, target, StepCalledAt(target));
    answer = V0(c);
  }
  lifted::ChargeStretch(c, game::kFailure, 21);
  if (answer < 0) {
    const u32 op2 = R32(kOperation);
    W32(kPhase, 0);
    W32(kOperation, 0);
    Set(c, kV0, op2 == 0 ? static_cast<u32>(-100) : 0u - op2);
  } else if (answer > 0) {
    W32(kPhase, 0);
    W32(kOperation, 0);
    Set(c, kV0, 0);
  } else {
    Set(c, kV0, R32(kOperation));
  }
}

// ---- the card-status check, start-up, free space and accessors ----

// The card's state from its type and information result: result word and v0 (0 ready, 1 new
// formatted card, 2 new unformatted card, negative: no usable card).
void F_0027D930(lifted::Context& c) {
  const i32 type = RS32(CardWord(c, game::kCardType));
  const i32 info = RS32(CardWord(c, game::kInfoResult));
  u32 result = 1;
  i32 v0;
  if (type == 1) {
    v0 = -1;
  } else if (info < -2) {
    v0 = -2;
  } else if (type != 2 && type != 3) {
    v0 = -5;
  } else if (type == 3) {
    v0 = -6;
  } else if (info == 0) {
    result = 0;
    v0 = 0;
  } else if (info == -1) {
    result = 2;
    v0 = 1;
  } else if (info == -2) {
    result = 3;
    v0 = 2;
  } else {
    v0 = -6;
  }
  W32(kResult, result);
  Set(c, kV0, static_cast<u32>(v0));
}

// The layer start-up: the card library's, then the block idle and the information results 0.
void F_0027DA60(lifted::Context& c) {
  const Frame frame(c, 16);
  CallFrom(c, game::kLayerStart + 8, game::kMcStartUp);
  const u32 status = Lo(c, kV0);
  if (status != 0) {
    Set(c, kV0, status);
    return;
  }
  W32(kOperation, 0);
  W32(kPhase, 0);
  for (u32 i = 0; i < 8; ++i) W32(game::kInfoResult + 4 * i, 0);
  Set(c, kV0, 0);
}

// The information-result word of the card a0, a1.
void F_0027DAC8(lifted::Context& c) { Set(c, kV0, R32(CardWord(c, game::kInfoResult))); }

// Usable free space: free space - 2, at least 0; -1 (result 1) with no card.
void F_0027DAE8(lifted::Context& c) {
  const i32 free = RS32(CardWord(c, game::kFreeSpace));
  const i32 type = RS32(CardWord(c, game::kCardType));
  if (free == 0 && type == 0) {
    W32(kResult, 1);
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  const i32 n = static_cast<i32>(static_cast<u32>(free) - 2);
  W32(kResult, 0);
  Set(c, kV0, n > 0 ? static_cast<u32>(n) : 0u);
}

// The card-type word of the card a0, a1.
void F_0027DB60(lifted::Context& c) { Set(c, kV0, R32(CardWord(c, game::kCardType))); }

// The entry count of the last listing.
void F_0027DB80(lifted::Context& c) { Set(c, kV0, R32(kListed)); }

// The result word.
void F_0027DB90(lifted::Context& c) { Set(c, kV0, R32(kResult)); }

// The free-space test for a2 units: v0 = a2 when they fit, -1 (result 30) with no room, -2
// (result 31) with less than a2.
void F_0027DBA0(lifted::Context& c) {
  const i32 n = static_cast<i32>(R32(CardWord(c, game::kFreeSpace)) - 2);
  if (n <= 0) {
    W32(kResult, 30);
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  if (S32(static_cast<u32>(n)) < c.gpr[kA2]) {
    W32(kResult, 31);
    Set(c, kV0, static_cast<u32>(-2));
    return;
  }
  Set(c, kV0, Lo(c, kA2));
}

// ---- the link module clients: helpers, call and wait routines ----

// Stores 0 into a1 words from a0 upward; v0 = -1.
void F_0027DBF8(lifted::Context& c) {
  const u32 at = Lo(c, kA0);
  const i32 count = SLo(c, kA1);
  for (i32 i = 0; i < count; ++i) W32(at + 4 * static_cast<u32>(i), 0);
  Set(c, kV0, static_cast<u32>(-1));
}

// Empty: a failed step's result in a0, nothing done.
void F_0027DC30(lifted::Context&) {}

// Empty: a failed step's result in a0, nothing done.
void F_0027DC38(lifted::Context&) {}

// Client 1: a call with nothing sent or received; v0 = the call's result.
void F_0027DC40(lifted::Context& c) {
  const Frame frame(c, 16);
  const i32 r = RpcCall(c, 0x0027DC40 + 8, Client(1), 0x80000B85, 0, game::kEmptyBuffer, 0, game::kEmptyBuffer, 0);
  Set(c, kV0, static_cast<u32>(r));
}

// Client 2 (open an endpoint): a0, a1, a2 sent; v0 = reply word 0.
void F_0027DC88(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6A780;
  const Frame frame(c, 16);
  W32(kArea, Lo(c, kA0));
  W32(kArea + 4, Lo(c, kA1));
  W32(kArea + 8, Lo(c, kA2));
  const i32 r = RpcCall(c, 0x0027DC88 + 8, Client(2), 0x80000B88, 0, kArea, 16, kArea, 16);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(kArea)));
}

// Client 3: a0 sent; v0 = reply word 0.
void F_0027DCF0(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6A7C0;
  const Frame frame(c, 16);
  W32(kArea, Lo(c, kA0));
  const i32 r = RpcCall(c, 0x0027DCF0 + 8, Client(3), 0x80000B89, 0, kArea, 16, kArea, 16);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(kArea)));
}

// Client 4 (bind an endpoint): a0 and the 16-byte address record at a1 (a2 must be 16).
void F_0027DD50(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6A800;
  if (SLo(c, kA2) != 16) {
    Set(c, kV0, static_cast<u32>(kBadArgument));
    return;
  }
  const Frame frame(c, 16);
  CallSites sites(0x0027DD50 + 8);
  const u32 source = Lo(c, kA1);
  W32(kArea, Lo(c, kA0));
  W32(kArea + 4, 16);
  CallArgs(c, sites.Next(), game::kMemCopy, {kArea + 8, source, 16});
  const i32 r = RpcCall(c, sites.Next(), Client(4), 0x80000B8A, 0, kArea, 32, kArea, 16);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(kArea)));
}

// Client 5 (connect an endpoint): a0 and a2 bytes at a1, at most 16.
void F_0027DDD8(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6A840;
  const i32 n = SLo(c, kA2);
  if (n > 16) {
    Set(c, kV0, static_cast<u32>(kBadArgument));
    return;
  }
  const Frame frame(c, 16);
  CallSites sites(0x0027DDD8 + 8);
  const u32 source = Lo(c, kA1);
  W32(kArea, Lo(c, kA0));
  W32(kArea + 4, static_cast<u32>(n));
  CallArgs(c, sites.Next(), game::kMemCopy, {kArea + 8, source, static_cast<u32>(n)});
  const i32 r = RpcCall(c, sites.Next(), Client(5), 0x80000B8B, 0, kArea, 32, kArea, 16);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(kArea)));
}

// The end callback of client 6's non-blocking send: empty.
void F_0027DE68(lifted::Context&) {}

// Wait for client 6 (the non-blocking send's area).
void F_0027DE70(lifted::Context& c) { WaitIdle(c, 0x0027DE70, Client(6), -2999); }

// Client 6, non-blocking send of a2 bytes at a1 (at most 492) on endpoint a0 with a3, gated by
// the send status word.
void F_0027DEC8(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6A880;
  const i32 n = SLo(c, kA2);
  if (n > 492) {
    Set(c, kV0, static_cast<u32>(kBadArgument));
    return;
  }
  const Frame frame(c, 16);
  CallSites sites(0x0027DEC8 + 8);
  const u32 endpoint = Lo(c, kA0), data = Lo(c, kA1), extra = Lo(c, kA3);
  CallFrom(c, sites.Next(), 0x0027DE70);
  if (V0(c) < 0) return;
  const i32 status = RS32(game::kSendStatus);
  if (status < 0) {
    Set(c, kV0, static_cast<u32>(status));
    return;
  }
  W32(kArea, endpoint);
  W32(kArea + 4, extra);
  W32(kArea + 8, static_cast<u32>(n));
  CallArgs(c, sites.Next(), game::kMemCopy, {kArea + 12, data, static_cast<u32>(n)});
  W32(game::kSendStatus, 0);
  const i32 r = RpcCall(c, sites.Next(), Client(6), 0x80000B8C, 1, kArea, (static_cast<u32>(n) + 27) & 0xFFFF0, kArea,
                        16, kSendEndCallback);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(kArea)));
}

// Wait for client 6 (the blocking send's area).
void F_0027DFC0(lifted::Context& c) { WaitIdle(c, 0x0027DFC0, Client(6), -2999); }

// Client 6, blocking send of a2 bytes at a1 (at most 492) on endpoint a0 with a3.
void F_0027E018(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6AA80;
  const i32 n = SLo(c, kA2);
  if (n > 492) {
    Set(c, kV0, static_cast<u32>(kBadArgument));
    return;
  }
  const Frame frame(c, 16);
  CallSites sites(0x0027E018 + 8);
  const u32 endpoint = Lo(c, kA0), data = Lo(c, kA1), extra = Lo(c, kA3);
  CallFrom(c, sites.Next(), 0x0027DFC0);
  if (V0(c) < 0) return;
  W32(kArea, endpoint);
  W32(kArea + 4, extra);
  W32(kArea + 8, static_cast<u32>(n));
  CallArgs(c, sites.Next(), game::kMemCopy, {kArea + 12, data, static_cast<u32>(n)});
  const i32 r =
      RpcCall(c, sites.Next(), Client(6), 0x80000B8C, 0, kArea, (static_cast<u32>(n) + 27) & 0xFFFF0, kArea, 16);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(kArea)));
}

// Client 7: a0, the 12-byte record at t0 (t1 must be 16) and a2 bytes at a1 (at most 492).
void F_0027E0E8(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6AC80;
  const i32 n = SLo(c, kA2);
  if (n > 492 || SLo(c, kT1) != 16) {
    Set(c, kV0, static_cast<u32>(kBadArgument));
    return;
  }
  const Frame frame(c, 16);
  CallSites sites(0x0027E0E8 + 8);
  const u32 endpoint = Lo(c, kA0), data = Lo(c, kA1), record = Lo(c, kT0);
  W32(kArea, endpoint);
  for (u32 i = 0; i < 8; ++i) W8(kArea + 4 + i, R8(record + i));
  W32(kArea + 12, R32(record + 8));
  W32(kArea + 16, static_cast<u32>(n));
  CallArgs(c, sites.Next(), game::kMemCopy, {kArea + 20, data, static_cast<u32>(n)});
  const i32 r =
      RpcCall(c, sites.Next(), Client(7), 0x80000B8D, 0, kArea, (static_cast<u32>(n) + 35) & 0xFFFF0, kArea, 16);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(kArea)));
}

// Client 8 (receive): at most a2 bytes (492 or fewer) into a1; v0 = the reply's count.
void F_0027E1A8(lifted::Context& c) {
  const i32 capacity = SLo(c, kA2);
  if (capacity > 492) {
    Set(c, kV0, static_cast<u32>(kBadArgument));
    return;
  }
  const Frame frame(c, 16);
  CallSites sites(0x0027E1A8 + 8);
  const u32 destination = Lo(c, kA1);
  W32(game::kRpcClient8Area, Lo(c, kA0));
  W32(game::kRpcClient8Area + 4, static_cast<u32>(capacity));
  const i32 r = RpcCall(c, sites.Next(), Client(8), 0x80000B8E, 0, game::kRpcClient8Area, 16, game::kRpcClient8Area,
                        (static_cast<u32>(capacity) + 19) & 0xFFFF0);
  CallArgs(c, sites.Next(), game::kCacheRange,
           {game::kRpcClient8Area, game::kRpcClient8Area + static_cast<u32>(capacity) + 3});
  const u32 copy_site = sites.Next();
  if (r < 0) {
    Set(c, kV0, static_cast<u32>(r));
    return;
  }
  const i32 n = RS32(game::kRpcClient8Area);
  if (n <= 0 || n > capacity) {
    Set(c, kV0, static_cast<u32>(n));
    return;
  }
  CallArgs(c, copy_site, game::kMemCopy, {destination, game::kRpcClient8Area + 4, static_cast<u32>(n)});
  Set(c, kV0, R32(game::kRpcClient8Area));
}

// Client 9 (receive with the sender): at most a2 bytes into a1, the sender's record into t0, its
// length into the word at t1 (which must hold 16); v0 = the data count.
void F_0027E2A8(lifted::Context& c) {
  const i32 capacity = SLo(c, kA2);
  const u32 length_word = Lo(c, kT1);
  if (capacity > 492 || RS32(length_word) != 16) {
    Set(c, kV0, static_cast<u32>(kBadArgument));
    return;
  }
  const Frame frame(c, 16);
  CallSites sites(0x0027E2A8 + 8);
  const u32 destination = Lo(c, kA1), sender = Lo(c, kT0);
  W32(game::kRpcClient9Area, Lo(c, kA0));
  W32(game::kRpcClient9Area + 4, static_cast<u32>(capacity));
  const i32 r = RpcCall(c, sites.Next(), Client(9), 0x80000B8F, 0, game::kRpcClient9Area, 16, game::kRpcClient9Area,
                        (static_cast<u32>(capacity) + 35) & 0xFFFF0);
  CallArgs(c, sites.Next(), game::kCacheRange,
           {game::kRpcClient9Area, game::kRpcClient9Area + static_cast<u32>(capacity) + 19});
  const u32 data_site = sites.Next(), sender_site = sites.Next();
  if (r < 0) {
    Set(c, kV0, static_cast<u32>(r));
    return;
  }
  const i32 count = RS32(game::kRpcClient9Area + 16);
  if (count >= 1 && count <= capacity) {
    CallArgs(c, data_site, game::kMemCopy, {destination, game::kRpcClient9Area + 20, static_cast<u32>(count)});
  }
  const i32 records = RS32(game::kRpcClient9Area);
  if (records >= 1 && records <= 16) {
    CallArgs(c, sender_site, game::kMemCopy, {sender, game::kRpcClient9Area + 4, static_cast<u32>(records)});
  }
  W32(length_word, R32(game::kRpcClient9Area));
  Set(c, kV0, R32(game::kRpcClient9Area + 16));
}

// Wait for client 10.
void F_0027E400(lifted::Context& c) { WaitIdle(c, 0x0027E400, Client(10), -1); }

// Client 10 (this console's address): reply bytes 4-11 to a0; v0 = reply word 0.
void F_0027E458(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6B280;
  const Frame frame(c, 16);
  CallSites sites(0x0027E458 + 8);
  const u32 destination = Lo(c, kA0);
  CallFrom(c, sites.Next(), 0x0027E400);
  if (V0(c) < 0) return;
  const i32 r = RpcCall(c, sites.Next(), Client(10), 0x80000BC0, 0, kArea, 16, kArea, 16);
  if (r < 0) {
    Set(c, kV0, static_cast<u32>(r));
    return;
  }
  for (u32 i = 0; i < 8; ++i) W8(destination + i, R8(kArea + 4 + i));
  Set(c, kV0, R32(kArea));
}

// Client 11 (the slot number), without waiting: v0 = reply word 0.
void F_0027E4E8(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6B2C0;
  const Frame frame(c, 16);
  const i32 r = RpcCall(c, 0x0027E4E8 + 8, Client(11), 0x80000BC1, 0, game::kEmptyBuffer, 0, kArea, 16);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(kArea)));
}

// Wait for client 11.
void F_0027E548(lifted::Context& c) { WaitIdle(c, 0x0027E548, Client(11), -1); }

// Client 11, non-blocking: v0 = the word the reply area holds (0 when the call failed).
void F_0027E5A0(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(0x0027E5A0 + 8);
  CallFrom(c, sites.Next(), 0x0027E548);
  if (V0(c) < 0) return;
  const i32 r = RpcCall(c, sites.Next(), Client(11), 0x80000BC1, 1, game::kEmptyBuffer, 0, kClient11Reply, 16);
  Set(c, kV0, r < 0 ? 0u : R32(kClient11Reply));
}

// Bits 0-5 of client 11's last non-blocking reply word.
void F_0027E608(lifted::Context& c) { Set(c, kV0, R32(kClient11Reply) & 0x3F); }

// Wait for client 12.
void F_0027E618(lifted::Context& c) { WaitIdle(c, 0x0027E618, Client(12), -1); }

// Client 12: nothing sent; v0 = reply word 0.
void F_0027E670(lifted::Context& c) {
  constexpr u32 kArea = 0x01D6B300;
  const Frame frame(c, 16);
  CallSites sites(0x0027E670 + 8);
  CallFrom(c, sites.Next(), 0x0027E618);
  if (V0(c) < 0) return;
  const i32 r = RpcCall(c, sites.Next(), Client(12), 0x80000BC4, 0, 0, 0, kArea, 16);
  Set(c, kV0, static_cast<u32>(r < 0 ? r : RS32(kArea)));
}

// Wait for client 13.
void F_0027E6D0(lifted::Context& c) { WaitIdle(c, 0x0027E6D0, Client(13), -1); }

// Client 13: its area both ways; v0 = reply word 0.
void F_0027E728(lifted::Context& c) { CallWithArea(c, 0x0027E728, 0x0027E6D0, Client(13), 0x80000BC5, 0x01D6B340); }

// Wait for client 15.
void F_0027E788(lifted::Context& c) { WaitIdle(c, 0x0027E788, Client(15), -1); }

// Client 15: its area both ways; v0 = reply word 0.
void F_0027E7E0(lifted::Context& c) { CallWithArea(c, 0x0027E7E0, 0x0027E788, Client(15), 0x80000BC6, 0x01D6B380); }

// Wait for client 16.
void F_0027E840(lifted::Context& c) { WaitIdle(c, 0x0027E840, Client(16), -1); }

// Client 16: its area both ways; v0 = reply word 0.
void F_0027E898(lifted::Context& c) { CallWithArea(c, 0x0027E898, 0x0027E840, Client(16), 0x80000BC7, 0x01D6B3C0); }

// Wait for client 17.
void F_0027E8F8(lifted::Context& c) { WaitIdle(c, 0x0027E8F8, Client(17), -1); }

// Client 17: its area both ways; v0 = reply word 0.
void F_0027E950(lifted::Context& c) { CallWithArea(c, 0x0027E950, 0x0027E8F8, Client(17), 0x80000BC8, 0x01D6B400); }

// Binds clients 0-13 and 15-17, each until its server word is set, then calls client 16 and
// makes the opening call on client 0 with a0, a1; v0 = -1 when that call fails, else its reply
// word 0.
void F_0027E9B0(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(game::kBinding + 8);
  const u32 bind_site = sites.Next(), client16_site = sites.Next(), call_site = sites.Next();
  const u32 first = Lo(c, kA0), second = Lo(c, kA1);
  for (u32 i = 0; i < 18; ++i) {
    if (i == 14) continue;
    const u32 client = Client(i);
    const u32 server = ServerOf(i);
    for (;;) {
      CallArgs(c, bind_site, game::kRpcBind, {client, server, 0});
      if (R32(client + 36) != 0) break;
      // The pause: a count from 0x10000 down to -1 with nothing in between.
      for (i32 n = 0x10000; n >= 0; --n) {
      }
    }
  }
  CallArgs(c, client16_site, 0x0027E898, {0});
  W32(game::kOpening, first);
  W32(game::kOpening + 4, second);
  const i32 r = RpcCall(c, call_site, Client(0), 0x80000B84, 0, game::kOpening, 16, game::kOpening, 16);
  Set(c, kV0, r < 0 ? static_cast<u32>(-1) : R32(game::kOpening));
}

// ---- the module update and the wait routines ----


// The outgoing packet as kind 3: this console's record of the send counter's frame.
void F_0027FB28(lifted::Context& c) {
  const Frame frame(c, 16);
  W8(game::kOutPacket + 1, 3);
  W16(game::kOutPacket + 2, R32(kSyncRecordSize) & 0xFFFF);
  CallArgs(c, game::kFillFrameRecord + 8, 0x00280500, {R32(kSyncSent)});
  const u32 f = Lo(c, kV0);
  CallFrom(c, game::kFillFrameRecord + 16, game::kSide);
  const u32 n = Lo(c, kV0);
  const u32 w = R32(kSyncRecordSize);
  const u32 from = R32(kSyncRing) + f * R32(kSyncRowSize) + n * w;
  CopyBytewise(game::kOutPacket + 16, from, w);
  if (w != 0) Set(c, kV0, R8(game::kOutPacket + 16 + w - 1));
}

// The outgoing packet as kind 4: up to 220 bytes from the FIFO's head, the FIFO moved down;
// v0 = the fill count left.
void F_0027FBD0(lifted::Context& c) {
  const i32 fill = RS32(game::kOutgoingFill);
  W8(game::kOutPacket + 1, 4);
  const i32 n = fill < 220 ? fill : 220;
  W16(game::kOutPacket + 2, static_cast<u32>(n));
  CopyBytewise(game::kOutPacket + 16, game::kFifo, static_cast<u32>(n));
  for (u32 a = game::kFifo; a + static_cast<u32>(n) < game::kIncoming; ++a) W8(a, R8(a + static_cast<u32>(n)));
  W32(game::kOutgoingFill, static_cast<u32>(fill - n));
  Set(c, kV0, static_cast<u32>(fill - n));
}

// The module update: at most one exchange per 78125 timer counts while enabled; v0 = the link
// state, or -1 when it is -1, a send failed or a queued packet was rejected.
void F_0027FC90(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(game::kModuleUpdate + 8);
  const u32 flush_site = sites.Next(), read_site = sites.Next(), restart_site = sites.Next(),
            clear_site = sites.Next(), record_site = sites.Next(), bytes_site = sites.Next(),
            send2_site = sites.Next(), failed2_site = sites.Next(), reset2_site = sites.Next(),
            post2_site = sites.Next(), failed_post2_site = sites.Next(), raise_site = sites.Next(),
            lower_site = sites.Next(), send3_site = sites.Next(), failed3_site = sites.Next(),
            reset3_site = sites.Next(), post3_site = sites.Next(), failed_post3_site = sites.Next(),
            apply_site = sites.Next();
  const auto fail = [&] { Set(c, kV0, static_cast<u32>(-1)); };
  CallArgs(c, flush_site, game::kFlushCache, {0});
  if (R32(game::kUpdateEnable) != 1) {
    Set(c, kV0, R32(game::kLinkState));
    return;
  }
  CallFrom(c, read_site, 0x0027F6E0);
  if (V0(c) < 78125) {
    Set(c, kV0, R32(game::kLinkState));
    return;
  }
  CallFrom(c, restart_site, 0x0027F6C8);
  CallArgs(c, clear_site, game::kFill, {game::kOutPacket, 0, 236});
  const i32 s0 = RS32(game::kLinkState);
  W8(game::kOutPacket + 1, 1);
  W32(game::kExchangeCounter, R32(game::kExchangeCounter) + 1);
  W16(game::kOutPacket + 2, 0);
  const auto kind = [] { return R8(game::kOutPacket + 1); };
  if (s0 == 3) {
    if ((R8(kSyncStatus) & 2) != 0) {
      if (RS32(kSyncSent) < RS32(kSyncWritten)) {
        CallFrom(c, record_site, game::kFillFrameRecord);
      } else {
        W8(game::kOutPacket + 1, 2);
      }
    }
    if ((kind() == 1 || kind() == 2) && RS32(game::kOutgoingFill) > 0) CallFrom(c, bytes_site, 0x0027FBD0);
    if ((kind() == 1 || kind() == 2) && RS32(game::kHandshakeRequest) > 0) W8(game::kOutPacket + 1, 5);
  }
  if (RS32(game::kLinkState) == 1 && RS32(game::kPeerState) == 1) {
    W8(game::kOutPacket, 2);
    W32(game::kLinkState, 3);
  } else {
    W8(game::kOutPacket, R32(game::kLinkState) & 0xFF);
  }
  W32(game::kOutPacket + 4, R32(game::kExchangeCounter));
  W32(game::kOutPacket + 8, R32(game::kSequenceCounter));
  W32(game::kOutPacket + 12, R32(game::kAppliedRecords));
  const i32 state = RS32(game::kLinkState);
  if (state == -1) {
    fail();
    return;
  }
  // The blocking send on an endpoint, retried up to 100 times; false when the update must fail.
  const auto send_blocking = [&](u32 endpoint_word, u32 attempts_word, u32 send_site, u32 failed_site,
                                 u32 reset_site, bool counts) {
    W32(attempts_word, 0);
    for (;;) {
      CallArgs(c, send_site, 0x0027E018, {R32(endpoint_word), game::kOutPacket, 236, 0});
      const i32 r = V0(c);
      if (r == 236) {
        if (counts) {
          if (RS32(kSyncSent) < RS32(kSyncWritten) && kind() == 4) W32(kSyncSent, R32(kSyncSent) + 1);
          W32(game::kSequenceCounter, R32(game::kSequenceCounter) + 1);
        }
        return true;
      }
      CallArgs(c, failed_site, 0x0027DC30, {static_cast<u32>(r)});
      if (r == -2021) {
        CallFrom(c, reset_site, 0x0027E728);
        return false;
      }
      if (r == -1026) return false;
      const i32 before = RS32(attempts_word);
      W32(attempts_word, static_cast<u32>(before + 1));
      if (before >= 100) return false;
    }
  };
  if (state != 0) {
    if ((R8(kSyncStatus) & 2) == 0) {
      const u32 status = R8(game::kOutPacket);
      if (status == 1 || status == 2 || kind() == 4 || kind() == 5) {
        if (!send_blocking(kEndpoint2, kSendAttempts2, send2_site, failed2_site, reset2_site, true)) {
          fail();
          return;
        }
      }
    } else if (kind() != 1 && kind() != 2) {
      CallArgs(c, post2_site, 0x0027DEC8, {R32(kEndpoint2), game::kOutPacket, 236, 0});
      const i32 r = V0(c);
      if (r < 0) {
        CallArgs(c, failed_post2_site, 0x0027DC30, {static_cast<u32>(r)});
        if (r == -2021 || r == -2999 || r == -1023) {
          CallArgs(c, raise_site, game::kChangeThreadPriority, {R32(kMainThread), 98});
          W32(game::kLinkState, 0);
          W32(game::kLinkQueueTail, 0);
          W32(game::kLinkQueueHead, 0);
          W32(game::kLinkQueueCount, 0);
          W32(game::kRefusals, 0);
          W32(kPeerWords + 4, 0);
          W32(kPeerWords, 0);
          CallArgs(c, lower_site, game::kChangeThreadPriority, {R32(kMainThread), 100});
        }
        fail();
        return;
      }
      if (RS32(kSyncSent) < RS32(kSyncWritten)) {
        W32(kSyncSent, R32(kSyncSent) + 1);
        W32(game::kSequenceCounter, R32(game::kSequenceCounter) + 1);
      }
    }
    if (RS32(game::kPeerState) == 0) {
      W32(game::kSilentPeer, R32(game::kSilentPeer) + 1);
      if (RS32(game::kSilentPeer) == 150) {
        W32(game::kLinkState, 0);
        W32(game::kSilentPeer, 0);
      }
    }
  } else if (RS32(game::kExchangeCounter) % 60 == 0) {
    if ((R8(kSyncStatus) & 2) == 0) {
      if (!send_blocking(kEndpoint3, kSendAttempts3, send3_site, failed3_site, reset3_site, false)) {
        fail();
        return;
      }
    } else {
      CallArgs(c, post3_site, 0x0027DEC8, {R32(kEndpoint3), game::kOutPacket, 236, 0});
      if (V0(c) < 0) {
        CallArgs(c, failed_post3_site, 0x0027DC30, {Lo(c, kV0)});
        fail();
        return;
      }
    }
  }
  while (R32(game::kLinkQueueCount) != 0) {
    CallFrom(c, apply_site, game::kApply);
    if (V0(c) < 0) {
      fail();
      return;
    }
  }
  Set(c, kV0, R32(game::kLinkState));
}


// Runs the update until the link is up: a0 = 0 a short wait of 10 vertical syncs (none when the
// link state is 0 or -1), else without limit; v0 = 1 up, 0 not yet, -1 the update failed.
void F_00280158(lifted::Context& c) {
  const Frame frame(c, 16);
  const u32 mode = Lo(c, kA0);
  CallSites sites(game::kWaitModulesReady + 8);
  const u32 update_site = sites.Next(), vsync_site = sites.Next(), short_update_site = sites.Next();
  for (;;) {
    CallFrom(c, update_site, game::kModuleUpdate);
    if (V0(c) < 0) {
      Set(c, kV0, static_cast<u32>(-1));
      return;
    }
    if (LinkUp()) {
      Set(c, kV0, 1);
      return;
    }
    if (mode == 0) break;
  }
  const i32 state = RS32(game::kLinkState);
  if (state == 0 || state == -1) {
    Set(c, kV0, 0);
    return;
  }
  for (int pass = 0; pass < 10; ++pass) {
    CallArgs(c, vsync_site, game::kVsync, {0});
    CallFrom(c, short_update_site, game::kModuleUpdate);
    if (V0(c) < 0) {
      Set(c, kV0, static_cast<u32>(-1));
      return;
    }
    if (LinkUp()) {
      Set(c, kV0, 1);
      return;
    }
  }
  Set(c, kV0, 0);
}

// Runs the update until the link is up, with at most a0 vertical-sync waits (-1: no limit, no
// wait); v0 = 1 up, -1 the update failed or the waits ran out.
void F_00280250(lifted::Context& c) {
  const Frame frame(c, 16);
  i32 n = SLo(c, kA0);
  for (;;) {
    CallFrom(c, game::kWaitUp + 8, game::kModuleUpdate);
    if (V0(c) < 0) {
      Set(c, kV0, static_cast<u32>(-1));
      return;
    }
    if (LinkUp()) {
      Set(c, kV0, 1);
      return;
    }
    if (n == -1) continue;
    if (n < 1) {
      Set(c, kV0, static_cast<u32>(-1));
      return;
    }
    CallArgs(c, game::kWaitUp + 16, game::kVsync, {0});
    --n;
  }
}

// ---- the exchange step and the sync check ----

// 1 when a complete row is ready (read counter below receive counter), else -1.
void F_00280780(lifted::Context& c) { Set(c, kV0, RS32(kSyncRead) < RS32(kSyncReceived) ? 1u : static_cast<u32>(-1)); }

// Asks for the handshake: when not asked yet, the peer's flag cleared and the request set; v0 = 1.
void F_002807A8(lifted::Context& c) {
  if (R32(game::kHandshakeRequest) == 0) {
    W32(game::kPeerHandshake, 0);
    W32(game::kHandshakeRequest, 1);
  }
  Set(c, kV0, 1);
}

// The handshake is complete when asked and answered: both words cleared, v0 = 1; else v0 = 0.
void F_002807D0(lifted::Context& c) {
  if (R32(game::kHandshakeRequest) == 1 && R32(game::kPeerHandshake) == 1) {
    W32(game::kPeerHandshake, 0);
    W32(game::kHandshakeRequest, 0);
    Set(c, kV0, 1);
    return;
  }
  Set(c, kV0, 0);
}

// The sync check: the random draw counts of the two consoles' records compared at the same read
// position; v0 = 0 when they differ, else 1 (also when nothing can be compared).
void F_00280860(lifted::Context& c) {
  const Frame frame(c, 16);
  CallFrom(c, game::kLinkSyncCheck + 8, game::kSide);
  const u32 p = Lo(c, kV0);
  const i32 read = RS32(kSyncRead);
  if (read <= 0) {
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, game::kLinkSyncCheck + 16, 0x00280500, {static_cast<u32>(read)});
  const u32 ring = R32(kSyncRing);
  const u32 row_size = R32(kSyncRowSize);
  const u32 w = R32(kSyncRecordSize);
  const u32 row = ring + Lo(c, kV0) * row_size;
  const u32 own = row + p * w;
  const u32 other = row + (1 - p) * w;
  const i32 o = RS32(own + 12), q = RS32(own + 20), so = RS32(other + 12), u = RS32(other + 20);
  W32(game::kPeerReadPosition, static_cast<u32>(so));
  // The first record at or before `from` in its column whose read position is `position`:
  // 1 when its draw count is `draws`, else 0; 1 when the walk leaves the ring.
  const auto walk = [&](u32 from, i32 position, i32 draws) -> u32 {
    for (u32 at = from; at >= ring; at -= row_size) {
      if (RS32(at + 12) == position) return RS32(at + 20) == draws ? 1 : 0;
    }
    return 1;
  };
  if (o < so) {
    Set(c, kV0, other < ring ? 1u : walk(other, o, q));
  } else if (own < ring) {
    Set(c, kV0, 1);
  } else if (o == so) {
    Set(c, kV0, q == u ? 1u : 0u);
  } else {
    Set(c, kV0, walk(own, so, u));
  }
}

// The once-per-frame exchange step; v0 = the status byte (signed), 0 when inactive.
void F_00280998(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(game::kLinkExchangeStep + 8);
  const u32 request_site = sites.Next(), complete_site = sites.Next(), trim_site = sites.Next(),
            ready_site = sites.Next(), check_site = sites.Next(), row_site = sites.Next(), player_site = sites.Next();
  const u32 active = R8(kSyncActive);
  W32(game::kSyncBlock + 0x30, R32(game::kSyncBlock + 0x30) + 1);
  const auto status_v0 = [&] { Set(c, kV0, static_cast<u32>(static_cast<i8>(static_cast<u8>(R8(kSyncStatus))))); };
  if (active == 0) {
    Set(c, kV0, 0);
    return;
  }
  if (RS32(game::kLinkState) != 3) {
    W8(kSyncStatus, 1);
    Set(c, kV0, 1);
    return;
  }
  const i32 peer = RS32(game::kPeerState);
  if (peer != 3 && peer != 1) {
    W8(kSyncStatus, 1);
    Set(c, kV0, 1);
    return;
  }
  const u32 pending = R8(kSyncHandshake);
  W8(kSyncStatus, 2);
  if (pending != 0) {
    CallFrom(c, request_site, 0x002807A8);
    CallFrom(c, complete_site, 0x002807D0);
    if (Lo(c, kV0) == 0) {
      status_v0();
      return;
    }
    W32(kSyncDraws, 0);
    W8(kSyncHandshake, 0);
  }
  const i32 read = RS32(kSyncRead), peer_read = RS32(game::kPeerReadPosition);
  const i32 x = read < peer_read ? read : peer_read;
  if (RS32(kSyncBase) < x) {
    CallFrom(c, trim_site, 0x002806F0);
    W32(kSyncBase, R32(kSyncBase) + 1);
  }
  CallFrom(c, ready_site, 0x00280780);
  if (V0(c) > 0) {
    W32(kSyncNoData, 0);
    W8(kSyncStatus, R8(kSyncStatus) | 8);
    CallFrom(c, check_site, game::kLinkSyncCheck);
    if (Lo(c, kV0) == 0) W8(kSyncStatus, R8(kSyncStatus) | 0x10);
  } else if (R8(kSyncWatchdog) == 1) {
    W32(kSyncNoData, R32(kSyncNoData) + 1);
    if (RS32(kSyncNoData) == 150) {
      W32(kSyncNoData, 0);
      W8(kSyncStatus, R8(kSyncStatus) | 0x10);
    }
  }
  const u32 status = R8(kSyncStatus);
  if ((status & 8) == 0 && RS32(kSyncReceived) > 0) {
    CallArgs(c, row_site, 0x00280500, {R32(kSyncRead)});
    const u32 row = R32(kSyncRing) + Lo(c, kV0) * R32(kSyncRowSize);
    CallFrom(c, player_site, game::kSide);
    const i32 p = V0(c);
    const i32 players = static_cast<i8>(static_cast<u8>(R8(kSyncPlayers)));
    for (i32 k = 0; k < players; ++k) {
      const u32 record = row + static_cast<u32>(k) * R32(kSyncRecordSize);
      if (k != p) continue;
      const i32 lead = static_cast<i8>(static_cast<u8>(R8(game::kSyncBlock + 0x06)));
      if (static_cast<i32>(R32(record + 12) + static_cast<u32>(lead)) < RS32(record + 8)) {
        status_v0();
        return;
      }
    }
  }
  const i32 b = RS32(kSyncBase), wr = RS32(kSyncWritten), rd = RS32(kSyncRead);
  if (static_cast<i32>(static_cast<u32>(b) + 29) >= wr &&
      static_cast<i32>(static_cast<u32>(wr) - static_cast<u32>(rd)) <= 29) {
    W8(kSyncStatus, R8(kSyncStatus) | 4);
  }
  status_v0();
}

// ---- the received packet queue ----

// Takes the oldest received packet out of the queue (the main thread raised above the receiver
// meanwhile) and applies it: a frame record into the other console's column, stream bytes behind
// the incoming fill, or the handshake flag; v0 = 1, or -1 when a frame record breaks the sequence.
void F_0027EF98(lifted::Context& c) {
  constexpr u32 kPacket = 0x01D6D5C0;
  const Frame frame(c, 16);
  CallSites sites(game::kApply + 8);
  const u32 raise_site = sites.Next(), lower_site = sites.Next(), row_site = sites.Next(), player_site = sites.Next();
  CallArgs(c, raise_site, game::kChangeThreadPriority, {R32(kMainThread), 98});
  const u32 head = R32(game::kLinkQueueHead);
  CopyBytewise(kPacket, game::kQueueSlots + 236 * head, 236);
  W32(game::kLinkQueueCount, R32(game::kLinkQueueCount) - 1);
  W32(game::kLinkQueueHead, (R32(game::kLinkQueueHead) + 1) & 31);
  CallArgs(c, lower_site, game::kChangeThreadPriority, {R32(kMainThread), 100});
  W32(0x01D6F44C, R32(kPacket + 4));
  W32(0x01D6F45C, R32(kPacket + 12));
  W32(game::kPeerState, static_cast<u32>(static_cast<i8>(static_cast<u8>(R8(kPacket)))));
  const u32 sequence = R32(kPacket + 8);
  W32(0x01D6F454, sequence);
  const i32 kind = static_cast<i8>(static_cast<u8>(R8(kPacket + 1)));
  if (RS32(game::kPreviousKind) == 3 && kind == 3 && sequence != R32(game::kPreviousSequence) + 1) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  W32(game::kPreviousSequence, sequence);
  W32(game::kPreviousKind, static_cast<u32>(kind));
  if (kind == 3) {
    const u32 w = R32(kSyncRecordSize);
    CallArgs(c, row_site, 0x00280500, {R32(kSyncReceived)});
    const u32 row = Lo(c, kV0);
    CallFrom(c, player_site, game::kSide);
    const u32 player = Lo(c, kV0);
    const u32 to = R32(kSyncRing) + row * R32(kSyncRowSize) + (1 - player) * w;
    CopyBytewise(to, kPacket + 16, w);
    W32(kSyncReceived, R32(kSyncReceived) + 1);
    W32(game::kAppliedRecords, R32(game::kAppliedRecords) + 1);
  } else if (kind == 4) {
    const u32 fill = R32(game::kIncomingFill);
    const i32 n = static_cast<i16>(static_cast<u16>(R16(kPacket + 2)));
    if (n > 0) CopyBytewise(game::kIncoming + fill, kPacket + 16, static_cast<u32>(n));
    W32(game::kIncomingFill, fill + static_cast<u32>(n));
  } else if (kind == 5) {
    W32(game::kPeerHandshake, 1);
  }
  Set(c, kV0, 1);
}

// ---- the link start-up and the receiver thread ----


// The receiver thread: waits for the first packet of another console, connects endpoint 2 to its
// sender, then receives every packet into the queue; never returns.
void F_0027F260(lifted::Context& c) {
  const Frame frame(c, 32);
  const u32 sender = frame.Sp();
  const u32 length_word = frame.Sp() + 16;
  CallSites sites(game::kReceiver + 8);
  const u32 first_receive_site = sites.Next(), connect_site = sites.Next(), refused_site = sites.Next(),
            reset_site = sites.Next(), slot_site = sites.Next(), apply_site = sites.Next(),
            receive_site = sites.Next();
  for (;;) {
    const i32 state = RS32(game::kLinkState);
    if (state == 0) {
      const u32 tail = R32(game::kLinkQueueTail);
      const u32 endpoint = R32(kEndpoint1);
      W32(length_word, 16);
      CallArgs(c, first_receive_site, 0x0027E2A8,
               {endpoint, game::kQueueSlots + 236 * tail, 236, 0, sender, length_word});
      if (Lo(c, kV0) != 236) {
        W32(game::kLinkState, static_cast<u32>(-1));
        continue;
      }
      if (R32(sender + 4) == R32(kOwnAddress) && R32(sender + 8) == R32(kOwnAddress + 4)) continue;
      for (u32 i = 4; i < 12; ++i) W8(kPeerAddress + i, R8(sender + i));
      W32(kPeerWords, ByteSwapped(R32(kPeerAddress + 4)));
      W32(kPeerWords + 4, ByteSwapped(R32(kPeerAddress + 8)));
      CallArgs(c, connect_site, 0x0027DDD8, {R32(kEndpoint2), kPeerAddress, 16});
      const i32 r = V0(c);
      if (r == -2021) {
        const i32 refusals = RS32(game::kRefusals);
        W32(game::kRefusals, static_cast<u32>(refusals + 1));
        if (refusals < 4) {
          CallFrom(c, refused_site, 0x0027E670);
        } else {
          CallFrom(c, reset_site, 0x0027E728);
          W32(game::kRefusals, 0);
        }
        continue;
      }
      if (r != 0) continue;
      W32(game::kLinkState, 1);
      W32(game::kLinkQueueCount, R32(game::kLinkQueueCount) + 1);
      W32(game::kLinkQueueTail, (tail + 1) & 31);
      CallFrom(c, slot_site, 0x0027E4E8);
      W32(game::kLocalPlayer, Lo(c, kV0) & 0x3F);
    } else if (state == -1) {
      W32(game::kLinkState, 0);
    } else {
      while (RS32(game::kLinkQueueCount) >= 32) {
        CallFrom(c, apply_site, game::kApply);
        if (V0(c) < 0) W32(game::kLinkState, static_cast<u32>(-1));
      }
      const u32 tail = R32(game::kLinkQueueTail);
      const u32 slot = game::kQueueSlots + 236 * tail;
      CallArgs(c, receive_site, 0x0027E1A8, {R32(kEndpoint1), slot, 236, 0});
      if (Lo(c, kV0) != 236) {
        W32(game::kLinkState, static_cast<u32>(-1));
        continue;
      }
      if (R8(slot) == 2) {
        W32(game::kLinkState, 3);
        continue;
      }
      W32(game::kLinkQueueTail, (tail + 1) & 31);
      W32(game::kLinkQueueCount, R32(game::kLinkQueueCount) + 1);
    }
  }
}

// Creates and starts the receiver thread at entry a0 (priority 99, its stack in the work area);
// v0 = 1, or -1 when the thread was not created.
void F_0027F498(lifted::Context& c) {
  const Frame frame(c, 16);
  W32(kThreadParams + 4, Lo(c, kA0));
  W32(kThreadParams + 12, 8192);
  W32(kThreadParams + 20, 99);
  W32(kThreadParams + 16, 0x00445470);
  W32(kThreadParams + 8, game::kLinkWork);
  CallArgs(c, game::kMakeThread + 8, game::kCreateThread, {kThreadParams});
  const u32 id = Lo(c, kV0);
  W32(kReceiverThread, id);
  if (static_cast<i32>(id) < 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  CallArgs(c, game::kMakeThread + 16, game::kStartThread, {id, 0});
  Set(c, kV0, 1);
}

// The link start-up: the main thread recorded and set to priority 100, three endpoints opened and
// bound, the third connected to the all-ones address, the receiver thread started; v0 = 1, or -1
// at the first step that fails.
void F_0027F508(lifted::Context& c) {
  const Frame frame(c, 16);
  const CallSites sites(game::kLinkStart + 8);
  CallFrom(c, sites.At(0), game::kGetThreadId);
  const u32 main = Lo(c, kV0);
  W32(kMainThread, main);
  CallArgs(c, sites.At(1), game::kChangeThreadPriority, {main, 100});
  // One endpoint opened into its word, its three calls (the open, then on a failure the two that
  // shut it) from the site first on; false on the failure (v0 = -1).
  const auto open = [&c](u32 first, u32 word) {
    CallArgs(c, first, 0x0027DC88, {60, 2, 0});
    const u32 id = Lo(c, kV0);
    W32(word, id);
    if (static_cast<i32>(id) >= 0) return true;
    CallArgs(c, first + 8, 0x0027DC30, {id});
    CallArgs(c, first + 16, 0x0027DC38, {R32(word)});
    Set(c, kV0, static_cast<u32>(-1));
    return false;
  };
  if (!open(sites.At(2), kEndpoint1) || !open(sites.At(5), kEndpoint2) || !open(sites.At(8), kEndpoint3)) return;
  PutAddressHead(kAllOnesAddress);
  W32(kAllOnesAddress + 8, 0xFFFFFFFF);
  PutAddressHead(kLocalAddress);
  W32(kLocalAddress + 4, 0);
  W32(kLocalAddress + 8, 0);
  PutAddressHead(kPeerAddress);
  W32(kAllOnesAddress + 4, 0xFFFFFFFF);
  CallArgs(c, sites.At(11), 0x0027DD50, {R32(kEndpoint1), kLocalAddress, 16});
  if (Lo(c, kV0) != 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  W16(kLocalAddress + 2, 0);
  CallArgs(c, sites.At(12), 0x0027DD50, {R32(kEndpoint2), kLocalAddress, 16});
  if (Lo(c, kV0) != 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  CallArgs(c, sites.At(13), 0x0027DD50, {R32(kEndpoint3), kLocalAddress, 16});
  if (Lo(c, kV0) != 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  CallArgs(c, sites.At(14), 0x0027DDD8, {R32(kEndpoint3), kAllOnesAddress, 16});
  if (Lo(c, kV0) != 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  CallArgs(c, sites.At(15), game::kMakeThread, {0x0027F260});
  Set(c, kV0, V0(c) == -1 ? static_cast<u32>(-1) : 1u);
}

// ---- module start-up, shutdown and the update switches ----


// Brings the link layer up: work area and client table cleared, timer 1 started, the clients
// bound, this console's address and player index read, the endpoints and the receiver thread
// made, the exchange block cleared; v0 = 1, or -1 when already running or a step failed.
void F_0027F7D8(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(game::kStartModules + 8);
  if (R32(game::kRunning) != 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  W32(game::kRunning, 1);
  CallArgs(c, sites.Next(), 0x0027DBF8, {game::kLinkWork, 0x5020});
  CallArgs(c, sites.Next(), 0x0027DBF8, {game::kClientTable, 180});
  for (const u32 word : {game::kUpdateEnable, game::kExchangeCounter, game::kSequenceCounter, game::kAppliedRecords,
                         game::kOutgoingFill, game::kIncomingFill, game::kHandshakeRequest, game::kPeerHandshake,
                         game::kSilentPeer, game::kRefusals, 0x01D6D4B8u, 0x01D6D4BCu, game::kSendStatus}) {
    W32(word, 0);
  }
  CallFrom(c, sites.Next(), game::kTimerStart);
  W32(game::kLinkQueueTail, 0);
  W32(game::kLinkQueueHead, 0);
  W32(game::kLinkQueueCount, 0);
  CallArgs(c, sites.Next(), game::kBinding, {3, 236});
  const u32 bind_failed_site = sites.Next();
  if (Lo(c, kV0) != 0) {
    Set(c, kA0, Lo(c, kV0));
    CallFrom(c, bind_failed_site, 0x0027DC30);
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  CallArgs(c, sites.Next(), 0x0027E458, {kModuleAddress});
  const u32 address_failed_site = sites.Next();
  if (Lo(c, kV0) != 0) {
    Set(c, kA0, Lo(c, kV0));
    CallFrom(c, address_failed_site, 0x0027DC38);
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  W32(kOwnAddress, ByteSwapped(R32(kModuleAddress)));
  W32(kOwnAddress + 4, ByteSwapped(R32(kModuleAddress + 4)));
  CallFrom(c, sites.Next(), game::kLinkStart);
  if (V0(c) == -1) return;
  W32(game::kLinkState, 0);
  CallFrom(c, sites.Next(), 0x0027E4E8);
  W32(game::kLocalPlayer, Lo(c, kV0) & 0x3F);
  CallArgs(c, sites.Next(), 0x0027DBF8, {game::kSyncBlock, 16});
  W8(kSyncActive, 0);
  W32(kSyncNoData, 0);
  W8(kSyncStatus, 0);
  W8(kSyncWatchdog, 0);
  Set(c, kV0, 1);
}

// The running flag.
void F_0027F960(lifted::Context& c) { Set(c, kV0, R32(game::kRunning)); }

// Takes the link layer down: what is queued applied, the receiver thread ended, the closing module
// calls made and timer 1 stopped; v0 = 1, or -1 when not running or the thread was not ended.
void F_0027F968(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(game::kShutDown + 8);
  const u32 apply_site = sites.Next(), raise_site = sites.Next(), terminate_site = sites.Next(),
            delete_site = sites.Next(), close1_site = sites.Next(), close17_site = sites.Next(),
            stop_site = sites.Next(), lower_site = sites.Next(), failed_stop_site = sites.Next(),
            failed_lower_site = sites.Next();
  if (R32(game::kRunning) == 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  W32(game::kRunning, 0);
  while (R32(game::kLinkQueueCount) != 0) CallFrom(c, apply_site, game::kApply);
  CallArgs(c, raise_site, game::kChangeThreadPriority, {R32(kMainThread), 98});
  bool ended = false;
  for (int attempt = 0; attempt < 7 && !ended; ++attempt) {
    const u32 id = R32(kReceiverThread);
    CallArgs(c, terminate_site, game::kTerminateThread, {id});
    ended = Lo(c, kV0) == id;
  }
  if (ended) {
    ended = false;
    for (int attempt = 0; attempt < 7 && !ended; ++attempt) {
      const u32 id = R32(kReceiverThread);
      CallArgs(c, delete_site, game::kDeleteThread, {id});
      ended = Lo(c, kV0) == id;
    }
  }
  if (!ended) {
    CallFrom(c, failed_stop_site, game::kStop);
    CallArgs(c, failed_lower_site, game::kChangeThreadPriority, {R32(kMainThread), 0});
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  CallFrom(c, close1_site, 0x0027DC40);
  CallFrom(c, close17_site, 0x0027E950);
  CallFrom(c, stop_site, game::kStop);
  CallArgs(c, lower_site, game::kChangeThreadPriority, {R32(kMainThread), 0});
  Set(c, kV0, 1);
}

// Enables the module update and restarts the timer-1 measurement; v0 = 1.
void F_0027FA90(lifted::Context& c) {
  const Frame frame(c, 16);
  W32(game::kUpdateEnable, 1);
  CallFrom(c, game::kHoldOn + 8, 0x0027F6C8);
  Set(c, kV0, 1);
}

// Disables the module update and restarts the timer-1 measurement; v0 = 1.
void F_0027FAB8(lifted::Context& c) {
  const Frame frame(c, 16);
  W32(game::kUpdateEnable, 0);
  CallFrom(c, game::kHoldOff + 8, 0x0027F6C8);
  Set(c, kV0, 1);
}

// Waits until timer 1 has counted 78125 since the last restart, then restarts it; v0 = 1.
void F_0027FAE0(lifted::Context& c) {
  const Frame frame(c, 16);
  for (;;) {
    lifted::LoopHead(c, game::kWaitTimerTick);
    CallFrom(c, game::kWaitTimerTick + 8, 0x0027F6E0);
    if (V0(c) >= 78125) break;
  }
  CallFrom(c, game::kWaitTimerTick + 16, 0x0027F6C8);
  Set(c, kV0, 1);
}

// ---- the link input exchange block ----

// Sets the exchange up: a0 players (low byte, at most 2), a1 payload bytes (low halfword), a2 and
// a3 kept as bytes; v0 = 1.
void F_002802F8(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(game::kStateBlock + 8);
  const u32 players_arg = Lo(c, kA0), payload = Lo(c, kA1) & 0xFFFF, a2 = Lo(c, kA2), a3 = Lo(c, kA3);
  CallArgs(c, sites.Next(), 0x0027DBF8, {game::kSyncBlock, 16});
  CallArgs(c, sites.Next(), game::kFill, {game::kFrameRing, 0, 0x2C10});
  CallArgs(c, sites.Next(), game::kFill, {game::kSyncHalfword, 0, 2});
  W8(game::kSyncBlock + 0x04, a2);
  const i32 state = RS32(game::kLinkState);
  const i32 peer = RS32(game::kPeerState);
  W8(game::kSyncBlock + 0x05, a3);
  W32(kSyncRing, game::kFrameRing);
  W32(game::kSyncBlock + 0x18, game::kSyncHalfword);
  const u32 w = payload < 189 ? payload + 32 : 220;
  const i32 signed_players = static_cast<i8>(static_cast<u8>(players_arg));
  const u32 n = static_cast<u32>(signed_players > 2 ? 2 : signed_players);
  W8(kSyncPlayers, n);
  W8(game::kSyncBlock + 0x06, 1);
  W32(game::kSyncBlock + 0x10, n * w * 30);
  W32(kSyncRecordSize, w);
  W32(kSyncRowSize, n * w);
  for (const u32 word : {kSyncBase, kSyncSent, kSyncReceived, kSyncWritten, kSyncRead, game::kSyncBlock + 0x30})
    W32(word, 0);
  W8(kSyncStatus, state == 3 && peer == 3 ? 2 : 1);
  W8(kSyncActive, 1);
  W8(kSyncHandshake, 1);
  W32(kSyncDraws, 0);
  W8(kSyncWatchdog, 0);
  W32(kSyncNoData, 0);
  W32(kSyncRandom, 0);
  Set(c, kV0, 1);
}

// Closes the exchange once no own record is left unsent (after one more module update when
// some are); v0 = 1, or the update's negative v0 with the exchange left as it was.
void F_00280468(lifted::Context& c) {
  const Frame frame(c, 16);
  if (R32(kSyncSent) != R32(kSyncWritten)) {
    CallFrom(c, game::kMusicStep + 8, game::kModuleUpdate);
    if (V0(c) < 0) return;
  }
  W8(kSyncActive, 0);
  W8(kSyncStatus, 0);
  Set(c, kV0, 1);
}

// Arms the handshake and the no-data watchdog; v0 = 1.
void F_002804C0(lifted::Context& c) {
  W8(kSyncHandshake, 1);
  W8(kSyncWatchdog, 1);
  W32(kSyncNoData, 0);
  Set(c, kV0, 1);
}

// Switches the no-data watchdog off; v0 = 1.
void F_002804E0(lifted::Context& c) {
  W8(kSyncWatchdog, 0);
  Set(c, kV0, 1);
}

// The local player index.
void F_002804F0(lifted::Context& c) { Set(c, kV0, R32(game::kLocalPlayer)); }

// The ring row of frame a0: a0 - the base frame.
void F_00280500(lifted::Context& c) { Set(c, kV0, Lo(c, kA0) - R32(kSyncBase)); }

// Pushes this console's record of the next own frame with the payload at a0; v0 = 1, or -1 when
// the exchange is not active.
void F_00280510(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(game::kPush280510 + 8);
  const u32 payload = Lo(c, kA0);
  const u32 active = R8(kSyncActive);
  const u32 w = R32(kSyncRecordSize);
  if (active == 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  CallArgs(c, sites.Next(), 0x00280500, {R32(kSyncWritten)});
  const u32 row = Lo(c, kV0);
  CallFrom(c, sites.Next(), game::kSide);
  const u32 player = Lo(c, kV0);
  const u32 record = R32(kSyncRing) + row * R32(kSyncRowSize) + player * w;
  W32(record + 0, R32(kSyncSent));
  W32(record + 4, R32(kSyncReceived));
  W32(record + 8, R32(kSyncWritten));
  W32(record + 12, R32(kSyncRead));
  W32(record + 16, R32(kSyncRandom));
  W32(record + 20, R32(kSyncDraws));
  CopyBytewise(record + 32, payload, w - 32);
  W32(kSyncWritten, R32(kSyncWritten) + 1);
  Set(c, kV0, 1);
}

// Pulls the row of the next frame: each player's payload in turn to a0 onward; v0 = 1, or -1
// when the exchange is not active.
void F_00280610(lifted::Context& c) {
  const Frame frame(c, 16);
  u32 to = Lo(c, kA0);
  const u32 active = R8(kSyncActive);
  const i32 players = static_cast<i8>(static_cast<u8>(R8(kSyncPlayers)));
  if (active == 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  CallArgs(c, game::kPull + 8, 0x00280500, {R32(kSyncRead)});
  const u32 row = R32(kSyncRing) + Lo(c, kV0) * R32(kSyncRowSize);
  const u32 w = R32(kSyncRecordSize);
  for (i32 p = 0; p < players; ++p) {
    CopyBytewise(to, row + static_cast<u32>(p) * w + 32, w - 32);
    to += w - 32;
  }
  W32(kSyncRead, R32(kSyncRead) + 1);
  Set(c, kV0, 1);
}

// Moves rows 1-29 of the ring down by one row (row 29 keeps its bytes); v0 = 1, or -1 when the
// exchange is not active.
void F_002806F0(lifted::Context& c) {
  if (R8(kSyncActive) == 0) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  for (u32 r = 0; r < 29; ++r) {
    const u32 ring = R32(kSyncRing);
    const u32 size = R32(kSyncRowSize);
    CopyBytewise(ring + r * size, ring + (r + 1) * size, size);
  }
  Set(c, kV0, 1);
}

// A counted random number: the draw count raised, the value drawn and kept.
void F_00280808(lifted::Context& c) {
  const Frame frame(c, 16);
  W32(kSyncDraws, R32(kSyncDraws) + 1);
  W32(kSyncRandom, RandomDraw(c, 0x00280808 + 8));
}

// A random number.
void F_00280840(lifted::Context& c) {
  const Frame frame(c, 16);
  RandomDraw(c, 0x00280840 + 8);
}

// ---- the link byte stream ----

// Starts an exchange: a1 and a2 kept as its destination and length, then the append of a2 bytes
// from a0.
void F_00280BF0(lifted::Context& c) {
  W32(game::kExchangeDestination, Lo(c, kA1));
  W32(game::kExchangeLength, Lo(c, kA2));
  c.gpr[kA1] = c.gpr[kA2];
  lifted::TailCall(c, game::kLinkQueue);
}

// Advances the pending exchange (a0 nonzero: until it is done); v0 = 1 when the answer has been
// copied, 0 when not yet, -1 when the module update failed.
void F_00280C00(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(game::kExchangePoll + 8);
  const u32 update_site = sites.Next(), incoming_site = sites.Next(), outgoing_site = sites.Next(),
            take_site = sites.Next();
  const u32 wait = Lo(c, kA0);
  for (;;) {
    CallFrom(c, update_site, game::kModuleUpdate);
    if (V0(c) < 0) {
      Set(c, kV0, static_cast<u32>(-1));
      return;
    }
    CallFrom(c, incoming_site, game::kLinkCount);
    if (V0(c) >= RS32(game::kExchangeLength)) {
      CallFrom(c, outgoing_site, game::kLinkFill);
      if (V0(c) <= 0) {
        CallArgs(c, take_site, game::kIncomingTake, {R32(game::kExchangeDestination), R32(game::kExchangeLength)});
        Set(c, kV0, 1);
        return;
      }
    }
    if (wait == 0) {
      Set(c, kV0, 0);
      return;
    }
  }
}

// A whole exchange: a2 bytes from a0 sent, the module update run until a2 bytes have come in and
// the FIFO is empty, the a2 bytes taken to a1; v0 = 1, or -1 when the module update failed.
void F_00280C70(lifted::Context& c) {
  const Frame frame(c, 16);
  CallSites sites(game::kWhole + 8);
  const u32 append_site = sites.Next(), update_site = sites.Next(), incoming_site = sites.Next(),
            outgoing_site = sites.Next(), take_site = sites.Next();
  const u32 source = Lo(c, kA0), destination = Lo(c, kA1), n = Lo(c, kA2);
  CallArgs(c, append_site, game::kLinkQueue, {source, n});
  for (;;) {
    CallFrom(c, update_site, game::kModuleUpdate);
    if (V0(c) < 0) {
      Set(c, kV0, static_cast<u32>(-1));
      return;
    }
    CallFrom(c, incoming_site, game::kLinkCount);
    if (V0(c) < static_cast<i32>(n)) continue;
    CallFrom(c, outgoing_site, game::kLinkFill);
    if (V0(c) > 0) continue;
    break;
  }
  CallArgs(c, take_site, game::kIncomingTake, {destination, n});
  Set(c, kV0, 1);
}

// Appends a1 bytes from a0 to the outgoing FIFO; v0 = 1, or -1 when they do not fit.
void F_00280CE8(lifted::Context& c) {
  const i32 fill = RS32(game::kOutgoingFill);
  const u32 n = Lo(c, kA1);
  const i32 after = static_cast<i32>(static_cast<u32>(fill) + n);
  if (after > 0x8000) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  W32(game::kOutgoingFill, static_cast<u32>(after));
  CopyCountingDown(game::kFifo + static_cast<u32>(fill), Lo(c, kA0), n);
  Set(c, kV0, 1);
}

// Takes a1 bytes from the start of the incoming buffer to a0; v0 = 1, or -1 when fewer arrived.
void F_00280D40(lifted::Context& c) {
  const i32 fill = RS32(game::kIncomingFill);
  const u32 n = Lo(c, kA1);
  if (fill < static_cast<i32>(n)) {
    Set(c, kV0, static_cast<u32>(-1));
    return;
  }
  W32(game::kIncomingFill, static_cast<u32>(fill) - n);
  CopyCountingDown(Lo(c, kA0), game::kIncoming, n);
  Set(c, kV0, 1);
}

// The incoming fill count.
void F_00280D98(lifted::Context& c) { Set(c, kV0, R32(game::kIncomingFill)); }

// The outgoing FIFO's fill count.
void F_00280DA8(lifted::Context& c) { Set(c, kV0, R32(game::kOutgoingFill)); }

// ---- the second pair of RPC clients ----

constexpr u32 kPairClients = 0x0042F950;

constexpr u32 PairClient(u32 i) { return kPairClients + 40 * i; }

// Binds client a0 of the pair to its server id from the game's table, until its server word is
// set; v0 = 0 with v1 = that word, or -1 when a bind fails.
void F_00280DB8(lifted::Context& c) {
  const Frame frame(c, 16);
  const u32 i = Lo(c, kA0);
  const u32 client = PairClient(i);
  for (;;) {
    const u32 server = R32(game::kIds + 4 * i);
    CallArgs(c, 0x00280DB8 + 8, game::kRpcBind, {client, server, 0});
    if (V0(c) < 0) {
      Set(c, kV0, static_cast<u32>(-1));
      return;
    }
    const u32 bound = R32(client + 36);
    if (bound != 0) {
      Set(c, kV0, 0);
      Set(c, lifted::kV1, bound);
      return;
    }
    // The pause: a count from 0x10000 down to -1 with nothing in between.
    for (i32 n = 0x10000; n >= 0; --n) {
    }
  }
}

// Client 0 of the pair, function 1 without waiting: a0, a1 sent, 64 bytes answered to a2.
void F_00280E80(lifted::Context& c) {
  const Frame frame(c, 16);
  const u32 answer = Lo(c, kA2);
  W32(game::kPairSend0, Lo(c, kA0));
  W32(game::kPairSend0 + 4, Lo(c, kA1));
  Set(c, kV0, static_cast<u32>(RpcCall(c, game::kAsk0 + 8, PairClient(0), 1, 1, game::kPairSend0, 16, answer, 64)));
}

// Closes the pair: the closing calls of clients 1 (when bound), 2 (when bound) and 0, then the
// three records cleared; v0 = 0, or the first nonzero call result (nothing cleared then).
void F_00280ED0(lifted::Context& c) {
  const Frame frame(c, 16);
  const CallSites sites(game::kClose280ED0 + 8);
  const u32 close1 = sites.At(0), close2 = sites.At(1), close0 = sites.At(2);
  if (R32(PairClient(1) + 36) != 0) {
    const i32 r = RpcCall(c, close1, PairClient(1), 4, 1, 0, 0, 0, 0);
    if (r != 0) return;
  }
  if (R32(PairClient(2) + 36) != 0) {
    const i32 r = RpcCall(c, close2, PairClient(2), 2, 1, 0, 0, 0, 0);
    if (r != 0) return;
  }
  const i32 r = RpcCall(c, close0, PairClient(0), 2, 1, 0, 0, 0, 0);
  if (r != 0) return;
  CallArgs(c, sites.At(3), game::kFill, {PairClient(1), 0, 40});
  CallArgs(c, sites.At(4), game::kFill, {PairClient(2), 0, 40});
  CallArgs(c, sites.At(5), game::kFill, {PairClient(0), 0, 40});
  Set(c, kV0, 0);
}

// Client a1 of the pair: mode a0 = 0 waits until it has no call in flight (v0 = 0), 1 reports it
// (v0 = 1 while in flight), any other mode v0 = 1.
void F_00280FD0(lifted::Context& c) {
  const Frame frame(c, 16);
  const u32 mode = Lo(c, kA0);
  const u32 client = PairClient(Lo(c, kA1));
  if (mode == 0) {
    // The reply comes from the IOP side while this polls: each re-read charges one unit at the
    // entry, so that the scheduler can run it.
    CallArgs(c, game::kRpcWait + 8, game::kRpcStatus, {client});
    while (Lo(c, kV0) != 0) {
      lifted::LoopHead(c, game::kRpcWait);
      CallArgs(c, game::kRpcWait + 8, game::kRpcStatus, {client});
    }
    Set(c, kV0, 0);
  } else if (mode == 1) {
    CallArgs(c, game::kRpcWait + 16, game::kRpcStatus, {client});
  } else {
    Set(c, kV0, 1);
  }
}

// Client 1 of the pair, function 1 without waiting: a0 sent, 64 bytes answered to a1.
void F_00281050(lifted::Context& c) {
  const Frame frame(c, 16);
  const u32 answer = Lo(c, kA1);
  W32(game::kPairSend1, Lo(c, kA0));
  Set(c, kV0, static_cast<u32>(RpcCall(c, game::kAsk1 + 8, PairClient(1), 1, 1, game::kPairSend1, 16, answer, 64)));
}

// Client 1 of the pair, function 2 without waiting: a0, a1 sent, no answer.
void F_00281098(lifted::Context& c) {
  const Frame frame(c, 16);
  W32(game::kPairSend1, Lo(c, kA0));
  W32(game::kPairSend1 + 4, Lo(c, kA1));
  Set(c, kV0, static_cast<u32>(RpcCall(c, 0x00281098 + 8, PairClient(1), 2, 1, game::kPairSend1, 16, 0, 0)));
}

// ---- the timer-1 tick ----

// The compare interrupt's handler: one tick more, the compare flag cleared; v0 = 1.
void F_0027F698(lifted::Context& c) {
  W32(game::kTicks, R32(game::kTicks) + 1);
  W32(kT1Mode, R32(kT1Mode) | 0x400);
  Set(c, kV0, 1);
}

// The measurement restarted: ticks 0, then the count 0; v0 = 1.
void F_0027F6C8(lifted::Context& c) {
  W32(game::kTicks, 0);
  W32(kT1Count, 0);
  Set(c, kV0, 1);
}

// The count since the last restart: ticks x 60000 + T1_COUNT, 32 bits.
void F_0027F6E0(lifted::Context& c) {
  const u32 ticks = R32(game::kTicks);
  const u32 count = R32(kT1Count);
  Set(c, kV0, ticks * 60000u + count);
}

// Timer 1 started: the handler of cause 10 installed once, the timer at bus clock / 16 with a
// compare interrupt at 60000 and the count back to 0 there; v0 = 1.
void F_0027F700(lifted::Context& c) {
  const Frame frame(c, 16);
  const CallSites sites(game::kTimerStart + 8);
  if (R32(game::kTickHandlerInstalled) == 0) {
    W32(game::kTickHandlerInstalled, 1);
    Set(c, kA0, kTimer1Cause);
    Set(c, kA1, 0x0027F698);
    Set(c, kA2, static_cast<u32>(-1));
    CallFrom(c, sites.At(0), game::kAddIntcHandler);
    W32(game::kTickHandlerId, Lo(c, kV0));
    CallArgs(c, sites.At(1), game::kEnableCause, {kTimer1Cause});
  }
  W32(kT1Count, 0);
  W32(kT1Mode, 0x5C1);
  W32(kT1Comp, 60000);
  W32(game::kTicks, 0);
  Set(c, kV0, 1);
}

// Timer 1 stopped: the handler removed when installed, the three registers 0; v0 = 1.
void F_0027F778(lifted::Context& c) {
  const Frame frame(c, 16);
  const CallSites sites(game::kStop + 8);
  if (R32(game::kTickHandlerInstalled) == 1) {
    W32(game::kTickHandlerInstalled, 0);
    CallArgs(c, sites.At(0), game::kDisableIntc283B80, {kTimer1Cause});
    CallArgs(c, sites.At(1), game::kRemoveIntcHandler, {kTimer1Cause, R32(game::kTickHandlerId)});
  }
  W32(kT1Count, 0);
  W32(kT1Mode, 0);
  W32(kT1Comp, 0);
  Set(c, kV0, 1);
}

// ---- the copy of a disc file onto the card ----
//
// Its phase body is chosen by the phase number: the table of code addresses at 0x43a8d0 is not
// read, its targets not being known. The phases this operation never sets (6, 7 and 16 to 99)
// stop the run naming the routine and the phase. One budget unit per call at the entry. The
// frame is 80 bytes: the source path's copy at its base (bytes 0 to 63), the sync's result word at
// byte 64.
namespace {

constexpr u32 kCopyName = game::kMemoryCardRequest + 0x20, kCopySource = game::kMemoryCardRequest + 0x24,
              kCopyCount = game::kMemoryCardRequest + 0x2C;
constexpr u32 kChunkLength = 0x00441694, kCopySize = 0x00441698;

}  // namespace

// Operation 8, the copy of a disc file onto the card; v0 = 0 running, 1 copied, negative failed.
void F_0027C490(lifted::Context& c) {
  lifted::LoopHead(c, game::kCardCopyDiscFile);
  const u32 phase = R32(kPhase);
  if (phase >= 103) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 80);
  const u32 port = R32(game::kMemoryCardRequest), slot = R32(game::kMemoryCardRequest + 4);
  const u32 card = port * 16 + slot * 4;
  const auto ret = [&c](i32 v) { Set(c, kV0, static_cast<u32>(v)); };
  const auto end = [&](u32 result, i32 v) {
    W32(kOperation, 0);
    W32(kResult, result);
    ret(v);
  };
  const auto retries = [] { return RS32(kRetries); };
  const auto bump = [] { W32(kRetries, R32(kRetries) + 1); };
  const auto phase_to = [](u32 p) { W32(kPhase, p); };
  const auto next = [&] {
    phase_to(phase + 1);
    ret(0);
  };
  const auto cleanup = [&] {
    W32(kCheckState, static_cast<u32>(-1));
    phase_to(100);
    ret(0);
  };
  const auto started = [&c] { return V0(c) == 0; };
  // One sync into the frame's word 64: true when finished, with the result in r.
  const auto sync = [&](u32 site, i32& r) {
    CallArgs(c, site, game::kMcSync, {1, 0, frame.Sp() + 64});
    if (V0(c) == 0) return false;
    r = RS32(frame.Sp() + 64);
    return true;
  };
  const auto close_source = [&](u32 site) { CallArgs(c, site, game::kFileClose, {R32(game::kSourceDescriptor)}); };
  i32 r = 0;
  switch (phase) {
    case 0:
      W32(game::kMcFileDescriptor, static_cast<u32>(-1));
      W32(kRetries, 0);
      W32(kCopySize, 0);
      W32(game::kCopiedBytes, 0);
      return next();
    case 1: {
      CallArgs(c, game::kCardCopyDiscFile + 8, game::kCardCheck,
               {port, slot, game::kCardType + card, game::kFreeSpace + card, game::kFormatState + card,
                R32(kCheckState)});
      const u32 v = Lo(c, kV0);
      W32(kCheckState, v);
      if (static_cast<i32>(v) > 0) return ret(0);
      CallArgs(c, game::kCardCopyDiscFile + 16, game::kVerdict, {v});
      const u32 code = Lo(c, kV0);
      W32(kResult, code);
      if (code == 0) return next();
      W32(kOperation, 0);
      return ret(-10);
    }
    case 2:
      if (R32(game::kCardType + card) == 2) return next();
      return end(61, -4);
    case 3:
      CallArgs(c, game::kCardCopyDiscFile + 24, game::kGetDir, {port, slot, R32(kCopyName), 0, 1, game::kListEntry});
      if (started()) return next();
      if (retries() == 2) return end(100, -1);
      bump();
      return ret(0);
    case 4:
      if (!sync(game::kCardCopyDiscFile + 32, r)) return ret(0);
      if (r >= 0) {
        if (r == 0) W32(game::kEntrySize, 0);
        phase_to(5);
        return ret(0);
      }
      if (retries() != 2) {
        bump();
        phase_to(3);
        return ret(0);
      }
      if (r == -4) {
        W32(game::kEntrySize, 0);
        phase_to(5);
        return ret(0);
      }
      W32(kResult, r == -2 ? 3 : 100);
      return ret(r);
    case 5: {
      const u32 z = R32(game::kEntrySize);
      const i32 room = RS32(game::kFreeSpace + card) + static_cast<i32>((z + 1023) >> 10);
      if (z == 0 && room < 3) return end(31, -6);
      CallArgs(c, game::kCardCopyDiscFile + 40, game::kStringCopy, {frame.Sp(), R32(kCopySource)});
      CallArgs(c, game::kCardCopyDiscFile + 48, game::kFileOpen, {frame.Sp(), 1});
      const i32 d = SLo(c, kV0);
      W32(game::kSourceDescriptor, static_cast<u32>(d));
      if (d < 0) return end(61, d);
      if (R32(kCopyCount) != 0) {
        W32(kCopySize, R32(kCopyCount));
      } else {
        CallArgs(c, game::kCardCopyDiscFile + 56, game::kFileSeek, {static_cast<u32>(d), 0, 2});
        W32(kCopySize, Lo(c, kV0));
        CallArgs(c, game::kCardCopyDiscFile + 64, game::kFileSeek, {R32(game::kSourceDescriptor), 0, 0});
      }
      const i32 need = (RS32(kCopySize) + 1023) / 1024;
      const i32 avail = z == 0 ? room - 2 : room;
      if (avail < need) {
        close_source(game::kCardCopyDiscFile + 72);
        return end(61, -101);
      }
      phase_to(8);
      W32(kRetries, 0);
      return ret(0);
    }
    case 8:
      CallArgs(c, game::kCardCopyDiscFile + 80, game::kMcOpen,
               {port, slot, R32(kCopyName), R32(game::kEntrySize) != 0 ? 3u : 0x203u});
      if (started()) return next();
      if (retries() == 2) {
        close_source(game::kCardCopyDiscFile + 88);
        return end(61, -11);
      }
      bump();
      return ret(0);
    case 9:
      if (!sync(game::kCardCopyDiscFile + 96, r)) return ret(0);
      if (r >= 0) {
        W32(game::kMcFileDescriptor, static_cast<u32>(r));
        return next();
      }
      if (retries() != 2) {
        bump();
        phase_to(8);
        return ret(0);
      }
      CallArgs(c, game::kCardCopyDiscFile + 104, game::kResultFrom, {static_cast<u32>(r)});
      if (R32(kResult) == 100) W32(kResult, 61);
      return cleanup();
    case 10: {
      CallArgs(c, game::kCardCopyDiscFile + 112, game::kFileServerRead,
               {R32(game::kSourceDescriptor), game::kMcTransfer, 1024});
      const i32 n = SLo(c, kV0);
      W32(kChunkLength, static_cast<u32>(n));
      if (n > 0) {
        W32(kRetries, 0);
        return next();
      }
      phase_to(13);
      return ret(0);
    }
    case 11:
      CallArgs(c, game::kCardCopyDiscFile + 120, game::kMcWrite,
               {R32(game::kMcFileDescriptor), game::kMcTransfer, R32(kChunkLength)});
      if (started()) return next();
      if (retries() == 2) return cleanup();
      bump();
      return ret(0);
    case 12: {
      if (!sync(game::kCardCopyDiscFile + 128, r)) return ret(0);
      if (r >= 0) {
        const i32 t = RS32(game::kCopiedBytes) + RS32(kChunkLength);
        W32(kRetries, 0);
        W32(game::kCopiedBytes, static_cast<u32>(t));
        if (t < RS32(kCopySize)) {
          phase_to(10);
          return ret(0);
        }
        return next();
      }
      if (r == -8 || retries() == 2) return cleanup();
      bump();
      phase_to(11);
      return ret(0);
    }
    case 13:
      close_source(game::kCardCopyDiscFile + 136);
      return next();
    case 14:
      CallArgs(c, game::kCardCopyDiscFile + 144, game::kMcClose, {R32(game::kMcFileDescriptor)});
      if (started()) return next();
      if (retries() == 2) return cleanup();
      bump();
      return ret(0);
    case 15:
      if (!sync(game::kCardCopyDiscFile + 152, r)) return ret(0);
      if (r >= 0) return end(62, 1);
      if (retries() != 2) {
        bump();
        phase_to(14);
        return ret(0);
      }
      return end(61, r);
    case 100:
      if (R32(game::kSourceDescriptor) != 0) close_source(game::kCardCopyDiscFile + 160);
      if (RS32(game::kMcFileDescriptor) < 0) return end(61, -999);
      W32(kRetries, 0);
      phase_to(101);
      return ret(0);
    case 101:
      CallArgs(c, game::kCardCopyDiscFile + 168, game::kMcClose, {R32(game::kMcFileDescriptor)});
      if (started()) return next();
      if (retries() == 2) return end(61, -999);
      bump();
      return ret(0);
    case 102:
      if (!sync(game::kCardCopyDiscFile + 176, r)) return ret(0);
      return end(61, -999);
    default:
      lifted::UnknownCase(game::kCardCopyDiscFile, phase);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0027C490, F_0027C490, nullptr, 1600},
    {0x0027CAD0, F_0027CAD0, nullptr, 1104},
    {0x0027CF20, F_0027CF20, nullptr, 280},
    {0x0027D038, F_0027D038, nullptr, 304},
    {0x0027D168, F_0027D168, nullptr, 280},
    {0x0027D280, F_0027D280, nullptr, 352},
    {0x0027D3E0, F_0027D3E0, nullptr, 80},
    {0x0027D430, F_0027D430, nullptr, 96},
    {0x0027D490, F_0027D490, nullptr, 104},
    {0x0027D4F8, F_0027D4F8, nullptr, 104},
    {0x0027D560, F_0027D560, nullptr, 104},
    {0x0027D5C8, F_0027D5C8, nullptr, 104},
    {0x0027D630, F_0027D630, nullptr, 104},
    {0x0027D698, F_0027D698, nullptr, 88},
    {0x0027D6F0, F_0027D6F0, nullptr, 88},
    {0x0027D748, F_0027D748, nullptr, 80},
    {0x0027D798, F_0027D798, nullptr, 80},
    {0x0027D7E8, F_0027D7E8, nullptr, 328},
    {0x0027D930, F_0027D930, nullptr, 304},
    {0x0027DA60, F_0027DA60, nullptr, 104},
    {0x0027DAC8, F_0027DAC8, nullptr, 32},
    {0x0027DAE8, F_0027DAE8, nullptr, 120},
    {0x0027DB60, F_0027DB60, nullptr, 32},
    {0x0027DB80, F_0027DB80, nullptr, 16},
    {0x0027DB90, F_0027DB90, nullptr, 16},
    {0x0027DBA0, F_0027DBA0, nullptr, 88},
    {0x0027DBF8, F_0027DBF8, nullptr, 56},
    {0x0027DC30, F_0027DC30, nullptr, 8},
    {0x0027DC38, F_0027DC38, nullptr, 8},
    {0x0027DC40, F_0027DC40, nullptr, 72},
    {0x0027DC88, F_0027DC88, nullptr, 104},
    {0x0027DCF0, F_0027DCF0, nullptr, 96},
    {0x0027DD50, F_0027DD50, nullptr, 136},
    {0x0027DDD8, F_0027DDD8, nullptr, 144},
    {0x0027DE68, F_0027DE68, nullptr, 8},
    {0x0027DE70, F_0027DE70, nullptr, 88},
    {0x0027DEC8, F_0027DEC8, nullptr, 248},
    {0x0027DFC0, F_0027DFC0, nullptr, 88},
    {0x0027E018, F_0027E018, nullptr, 208},
    {0x0027E0E8, F_0027E0E8, nullptr, 192},
    {0x0027E1A8, F_0027E1A8, nullptr, 256},
    {0x0027E2A8, F_0027E2A8, nullptr, 344},
    {0x0027E400, F_0027E400, nullptr, 88},
    {0x0027E458, F_0027E458, nullptr, 144},
    {0x0027E4E8, F_0027E4E8, nullptr, 96},
    {0x0027E548, F_0027E548, nullptr, 88},
    {0x0027E5A0, F_0027E5A0, nullptr, 104},
    {0x0027E608, F_0027E608, nullptr, 16},
    {0x0027E618, F_0027E618, nullptr, 88},
    {0x0027E670, F_0027E670, nullptr, 96},
    {0x0027E6D0, F_0027E6D0, nullptr, 88},
    {0x0027E728, F_0027E728, nullptr, 96},
    {0x0027E788, F_0027E788, nullptr, 88},
    {0x0027E7E0, F_0027E7E0, nullptr, 96},
    {0x0027E840, F_0027E840, nullptr, 88},
    {0x0027E898, F_0027E898, nullptr, 96},
    {0x0027E8F8, F_0027E8F8, nullptr, 88},
    {0x0027E950, F_0027E950, nullptr, 96},
    {0x0027E9B0, F_0027E9B0, nullptr, 1512},
    {0x0027EF98, F_0027EF98, nullptr, 712},
    {0x0027F260, F_0027F260, nullptr, 568},
    {0x0027F498, F_0027F498, nullptr, 112},
    {0x0027F508, F_0027F508, nullptr, 400},
    {0x0027F698, F_0027F698, nullptr, 48},
    {0x0027F6C8, F_0027F6C8, nullptr, 24},
    {0x0027F6E0, F_0027F6E0, nullptr, 32},
    {0x0027F700, F_0027F700, nullptr, 120},
    {0x0027F778, F_0027F778, nullptr, 96},
    {0x0027F7D8, F_0027F7D8, nullptr, 392},
    {0x0027F960, F_0027F960, nullptr, 8},
    {0x0027F968, F_0027F968, nullptr, 296},
    {0x0027FA90, F_0027FA90, nullptr, 40},
    {0x0027FAB8, F_0027FAB8, nullptr, 40},
    {0x0027FAE0, F_0027FAE0, nullptr, 72},
    {0x0027FB28, F_0027FB28, nullptr, 168},
    {0x0027FBD0, F_0027FBD0, nullptr, 192},
    {0x0027FC90, F_0027FC90, nullptr, 1224},
    {0x00280158, F_00280158, nullptr, 248},
    {0x00280250, F_00280250, nullptr, 168},
    {0x002802F8, F_002802F8, nullptr, 368},
    {0x00280468, F_00280468, nullptr, 88},
    {0x002804C0, F_002804C0, nullptr, 32},
    {0x002804E0, F_002804E0, nullptr, 16},
    {0x002804F0, F_002804F0, nullptr, 16},
    {0x00280500, F_00280500, nullptr, 16},
    {0x00280510, F_00280510, nullptr, 256},
    {0x00280610, F_00280610, nullptr, 224},
    {0x002806F0, F_002806F0, nullptr, 144},
    {0x00280780, F_00280780, nullptr, 40},
    {0x002807A8, F_002807A8, nullptr, 40},
    {0x002807D0, F_002807D0, nullptr, 56},
    {0x00280808, F_00280808, nullptr, 56},
    {0x00280840, F_00280840, nullptr, 32},
    {0x00280860, F_00280860, nullptr, 312},
    {0x00280998, F_00280998, nullptr, 600},
    {0x00280BF0, F_00280BF0, nullptr, 16},
    {0x00280C00, F_00280C00, nullptr, 112},
    {0x00280C70, F_00280C70, nullptr, 120},
    {0x00280CE8, F_00280CE8, nullptr, 88},
    {0x00280D40, F_00280D40, nullptr, 88},
    {0x00280D98, F_00280D98, nullptr, 16},
    {0x00280DA8, F_00280DA8, nullptr, 16},
    {0x00280DB8, F_00280DB8, nullptr, 200},
    {0x00280E80, F_00280E80, nullptr, 80},
    {0x00280ED0, F_00280ED0, nullptr, 256},
    {0x00280FD0, F_00280FD0, nullptr, 128},
    {0x00281050, F_00281050, nullptr, 72},
    {0x00281098, F_00281098, nullptr, 80},
};
// clang-format on
