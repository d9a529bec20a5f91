// The game's movie player (guest 0x269478-0x26d420), translated: the entry with its work arena and
// buffer table, the playback set-up, play loop and teardown with the yield, the idle thread and the
// message print; the audio stream record, sound on and off and the transfer into the IOP play
// buffer; the display set-up, screen clear and GS packet writers; the picture field chains and the
// field kick; the movie file and its read ring; the display interrupt handlers; the demultiplexer's
// stream callbacks; the video input ring with its IPU feed step, stop and restart; the time-stamp
// and decoded-frame queues; the decoder creation with its library callbacks and stop word; the
// decode thread with the end code and the drained test. Behind them the developer screens that
// pad 1 drives: the HUD element editor, the machine tuning pages with their page switch, the stage
// light and fog editor with its fog coefficients, light-direction line and table file writer; and
// the keyed text file reader with its settings loader.
//
// How these functions are written:
//  - The player's records are used at their fixed guest addresses: FmvPlayerState 0x428930 (the
//    decoder record at +0, the video input ring at +0x48, the stop word at +0xa8, the handler ids
//    at +0xb0 and +0xb4, the audio stream at +0xb8), FmvArena 0x428a40, FmvBufferTable 0x428a50,
//    FmvDisplay 0x4288e8, FmvFrameQueue 0x4288d0, the player and display words gp-17136..gp-17084,
//    the read ring's words at +0x50000 (put), +0x50004 (fill) and +0x50008 (size).
//  - Frames: the playback opens 0x130 bytes with the 288-byte path buffer at its base; the set-up
//    opens 0x70 bytes with the idle thread's parameter record at its base, the decode thread's at
//    +0x30 and the path in the word at +0x60; the play loop opens 16 bytes with the read ring's
//    write address at +0 and its read address at +4; the chain builder opens 0x60 bytes with the
//    stack argument slots at its base, the texture block at +0x28 and the rectangle pair at +0x30;
//    the routines that hand four result words, a rectangle, an entry or a transfer record to a
//    callee open 32 bytes with them at the base; the ring creation opens 128 bytes, as the game's
//    code does.
//  - Call sites: the vertical-blank handler's two field kicks stand at 0x26b40c (field B) and
//    0x26b448 (field A), so that they return to 0x26b414 and 0x26b450.
//  - The entry uses GetThreadId's one result twice (for the caller's word and the priority
//    change); a failed carve gives v1 = the unchanged next pointer.
//  - The signed remainders of the rings and queues, the carve's division and the unsigned
//    remainders by the ring size trap on a zero divisor at the routine's entry (the divide check's
//    own address is not known).
//  - The play loop's ready test asks the frame queue only when the audio has preloaded. The
//    transfer step takes any state but 0 and 1 as playing.
//  - The sound callback takes a payload shorter than the 4 bytes it skips as holding no sound: it
//    copies nothing and takes back 0 bytes.
//  - The image GIF tag of each uploaded block has REGS, NREG, PRE and PRIM 0 (only its FLG, NLOOP
//    and EOP are known).
//  - The time-stamp queue's make-room clears a dropped entry whether or not it printed.
//  - The yield, the message print, the two ring wrappers, the decode-mode pass and the audio step
//    jump on into their callee (tail calls).
//  - The page switch 0x26d9c0 is of the per-instruction form: its named addresses are its entry
//    and the entries of its seven page bodies (0x26d9f4, 0x26da04, 0x26da20, 0x26db98, 0x26db9c,
//    0x26dbac, 0x26dce8, 0x26dcec, 0x26dd74, 0x26dd78), and a jump word inside the routine enters
//    the stretch that holds it. A jump word inside the entry's own stretch comes back with a0 = a
//    code address, so it returns v0 = 0; a jump word outside the routine releases the frame and
//    jumps on. The byte copies and conversions of its bodies charge each further pass one unit at
//    their stretch's first address.
//  - Frames: the light and fog editor opens 0x70 bytes with the direction vector at its base, the
//    two angles at +0x10 and the rotation matrix at +0x20; the light-direction line opens 0xa0
//    bytes with the matrix V at its base (row 3 not written), t at +0x40, s at +0x50, the colour
//    at +0x60 and the two positions at +0x70; the settings loader keeps its word at its frame's base.
//  - Loops charged one unit a pass at the routine's entry: the editor's colour loops (one pass
//    per row and component) and light loops, the widening and the write-back of the three 14-byte
//    entries, the keyed reader's line, blank, comment, key and value loops and the digit mask.
//    The 16-byte range copies and the slot pages' row addresses are straight code.
//  - 0x26efd0 has nothing a caller can observe and is empty here.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- records ----

constexpr u32 kDmacHandlerId = 0x004289E0, kIntcHandlerId = 0x004289E4;
constexpr u32 kArenaNext = 0x00428A44, kArenaLast = 0x00428A48;
constexpr u32 kFrameQueueElements = 0x004288D4, kFrameQueueCapacity = 0x004288E0;
constexpr u32 kRingPut = 0x50000, kRingFill = 0x50004, kRingSize = 0x50008;
constexpr u32 kDCtrl = 0x1000E000, kDStat = 0x1000E010;
constexpr u32 kDEnableR = 0x1000F520, kDEnableW = 0x1000F590;
constexpr u32 kD3Madr = 0x1000B010, kD3Qwc = 0x1000B020, kD3Chcr = 0x1000B000;
constexpr u32 kD4Chcr = 0x1000B400, kD4Madr = 0x1000B410, kD4Qwc = 0x1000B420, kD4Tadr = 0x1000B430;
constexpr u32 kIpuCmd = 0x10002000, kIpuCtrl = 0x10002010, kIpuBp = 0x10002020;

// FmvAudioStream.
constexpr u32 kAsState = 0x00, kAsHeader = 0x04, kAsHeaderCount = 0x2C, kAsRing = 0x30, kAsPut = 0x34, kAsFill = 0x38,
              kAsRingSize = 0x3C, kAsReceived = 0x40, kAsIop = 0x44, kAsIopSize = 0x48, kAsIopPut = 0x4C,
              kAsSent = 0x50;

// FmvDisplay, the display words and the packet areas.
constexpr u32 kDsDispfb = 0x10, kDsPage0 = 0x28, kDsPage1 = 0x2C, kDsX = 0x30, kDsY = 0x34, kDsFrameWidth = 0x38,
              kDsFrameHeight = 0x3C, kDsPictureWidth = 0x40, kDsPictureHeight = 0x44;
constexpr u32 kEnvPacket = 0x01D276C0, kClearPacket = 0x01D27800;
constexpr u32 kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020, kD2Tadr = 0x1000A030;
constexpr u32 kGsCsr = 0x12001000;

// FmvFrameQueue and its display elements.
constexpr u32 kFqFrames = 0x00, kFqElements = 0x04, kFqWrite = 0x08, kFqCount = 0x0C, kFqCapacity = 0x10;
constexpr u32 kFrameSize = 0x118000, kElementSize = 0x85740;

// FmvTimeStamp.
constexpr u32 kTsPts = 0x00, kTsDts = 0x08, kTsStart = 0x10, kTsLength = 0x14;

// FmvVideoInputRing.
constexpr u32 kViData = 0x00, kViTags = 0x04, kViBlocks = 0x08, kViFirstBlock = 0x0C, kViChannelBlocks = 0x10,
              kViPending = 0x14, kViSize = 0x18, kViSavedD4Madr = 0x1C, kViSavedD4Tadr = 0x20, kViSavedD4Qwc = 0x24,
              kViSavedD4Chcr = 0x28, kViSavedD3Madr = 0x2C, kViSavedD3Qwc = 0x30, kViSavedD3Chcr = 0x34,
              kViSavedIpuBp = 0x38, kViSavedIpuCtrl = 0x3C, kViSemaphore = 0x40, kViFeedOn = 0x44, kViTotal = 0x48,
              kViStamps = 0x50, kViStampCapacity = 0x54, kViStampCount = 0x58, kViStampWrite = 0x5C;

// ---- guest routines ----

// ---- guest formats ----

constexpr u32 kFeedOffText = 0x00438520, kDecodeFailText = 0x00438568;
constexpr u32 kStampsFullText = 0x00438490, kStampInsideText = 0x00438538, kStampTrimmedText = 0x00438550;
constexpr u32 kIopAllocFailFormat = 0x00438450, kIopAllocatedFormat = 0x00438470;
constexpr u32 kCarveFailFormat = 0x00438408, kPathFormat = 0x00438418, kMissingMovieText = 0x00438428,
              kMessageFormat = 0x00438440, kModuleFailFormat = 0x004384A8, kModuleLoadedFormat = 0x004384C0,
              kOpenFailFormat = 0x004384D0, kSizeFailFormat = 0x004384E8, kRewindFailFormat = 0x00438508,
              kModuleArgs = 0x004411B8, kCallbackErrorFormat = 0x004411C8;

u32 Slot(u32 i) { return R32(game::kFmvBufferTable + 4 * i); }

// The signed 32-bit remainder (its sign follows the dividend); a zero divisor is the guest's divide
// trap, reported at the routine's entry.
i32 Rem(i32 x, i32 y, u32 entry) {
  if (y == 0) lifted::Trap(entry);
  if (y == -1) return 0;
  return x % y;
}

// A DMA channel's CHCR written with the DMA controller suspended (D_ENABLEW bit 16 set around it).
void WriteChcrSuspended(u32 value, u32 chcr) {
  W32(kDEnableW, R32(kDEnableR) | 0x10000);
  W32(chcr, value);
  W32(kDEnableW, R32(kDEnableR) & ~0x10000u);
}

// The two-piece copy of the routine at entry: a0..a3 = destination pieces (address, length) x 2,
// t0..t3 = source pieces; v0 = the bytes copied, or 0 when they do not fit. Every copy is one
// memory copy call, made also for a count of 0.
void TwoPieceCopy(Context& c, u32 entry) {
  const u32 a0 = Lo(c, kA0), a2 = Lo(c, kA2), t0 = Lo(c, kT0), t2 = Lo(c, kT2);
  const i32 d0 = SLo(c, kA1), d1 = SLo(c, kA3), s0 = SLo(c, kT1), s1 = SLo(c, kT3);
  if (d0 + d1 < s0 + s1) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallSites sites(entry + 8);
  auto copy = [&](u32 site, u32 to, u32 from, i32 count) {
    CallArgs(c, site, game::kMemCopy, {to, from, static_cast<u32>(count)});
  };
  const u32 a = sites.Next(), b = sites.Next(), d = sites.Next(), e = sites.Next(), f = sites.Next(),
            g = sites.Next(), h = sites.Next();
  if (s0 < d0) {
    const i32 r = d0 - s0;
    copy(a, a0, t0, s0);
    if (s1 < r) {
      copy(b, a0 + static_cast<u32>(s0), t2, s1);
    } else {
      copy(d, a0 + static_cast<u32>(s0), t2, r);
      copy(e, a2, t2 + static_cast<u32>(r), s1 - r);
    }
  } else {
    copy(f, a0, t0, d0);
    copy(g, a2, t0 + static_cast<u32>(d0), s0 - d0);
    copy(h, a2 + static_cast<u32>(s0 - d0), t2, s1);
  }
  Set(c, kV0, static_cast<u32>(s0 + s1));
}

// A register argument's low 32 bits shifted to bit `at` of a 64-bit value (no mask: a wide value
// runs into the fields above).
u64 FieldArg(const Context& c, unsigned r, unsigned at) { return static_cast<u64>(Lo(c, r)) << at; }
// The word in the caller's stack argument slot n (sp + 8n), shifted to bit `at`.
u64 FieldStack(const Context& c, u32 n, unsigned at) { return static_cast<u64>(R32(Sp(c) + 8 * n)) << at; }
// A register writer's body: a1 = the register number, a2 = the value, a0 unchanged, then the A+D
// writer; v0 = its result.
void WriteRegister(Context& c, u32 entry, u32 reg, u64 value) {
  Frame frame(c, 16);
  Set(c, kA1, reg);
  c.gpr[kA2] = value;
  CallFrom(c, entry + 8, game::kAdWrite);
}

// v0 of the call just made, as a signed word.
i32 Result(const Context& c) { return V0(c); }

}  // namespace

// ---- entry, work arena and playback ----

// The arena: a0 = start, a1 = size.
void F_00269478(lifted::Context& c) {
  const u32 start = Lo(c, kA0), size = Lo(c, kA1);
  W32(game::kFmvArena, start);
  W32(kArenaNext, start);
  W32(kArenaLast, start + size - 1);
}

// Carves a0 bytes aligned to a1 from the arena: v0 = the buffer or 0, v1 = the next pointer.
void F_00269498(lifted::Context& c) {
  const u32 size = Lo(c, kA0), align = Lo(c, kA1);
  if (align == 0) lifted::Trap(game::kCarve);
  const u32 next = R32(kArenaNext);
  const u32 start = align * ((next + align - 1) / align);
  if (start > R32(kArenaLast)) {
    Frame frame(c, 16);
    CallArgs(c, game::kCarve + 8, game::kDebugPrint, {kCarveFailFormat, align, game::kFmvArena});
    Set(c, kV0, 0);
    Set(c, kV1, next);
    return;
  }
  W32(kArenaNext, start + size);
  Set(c, kV0, start);
  Set(c, kV1, start + size);
}

// The movie player's entry: a0 = file name, a1 = work memory, a2 = its size, a3 = pad-skip
// enable; v0 = 0.
void F_00269500(lifted::Context& c) {
  const u32 name = Lo(c, kA0), memory = Lo(c, kA1), size = Lo(c, kA2), skip = Lo(c, kA3);
  Frame frame(c, 16);
  const CallSites sites(game::kMoviePlayer + 8);
  CallFrom(c, sites.At(0), game::kGetThreadId);
  const u32 id = Lo(c, kV0);
  W32(game::kCallerThreadId, id);
  CallArgs(c, sites.At(1), game::kChangeThreadPriority, {id, 0});
  CallArgs(c, sites.At(2), game::kArenaInit, {memory, size});
  u32 slot = 0;
  auto carve = [&](u32 site, u32 bytes) {
    CallArgs(c, site, game::kCarve, {bytes, 64});
    W32(game::kFmvBufferTable + 4 * slot++, Lo(c, kV0));
  };
  carve(sites.At(3), 0x800);
  carve(sites.At(4), 0x4000);
  carve(sites.At(5), 0x13B800);
  carve(sites.At(6), 0xC000);
  carve(sites.At(7), 0x40000);
  carve(sites.At(8), 0x810);
  carve(sites.At(9), 0x578000);
  carve(sites.At(10), 0x29B440);
  carve(sites.At(11), 0x3C00);
  carve(sites.At(12), 0x100);
  carve(sites.At(13), 0x5000C);
  CallArgs(c, sites.At(14), game::kPlayback, {name, skip});
  Set(c, kV0, 0);
}

// One playback: a0 = file name, a1 = pad-skip enable; v0 = FmvResultWord.
void F_00269640(lifted::Context& c) {
  const u32 name = Lo(c, kA0), skip = Lo(c, kA1);
  Frame frame(c, 0x130);
  const u32 path = frame.Sp();
  CallSites sites(game::kPlayback + 8);
  CallArgs(c, sites.Next(), game::kSprintf, {path, kPathFormat, name});
  CallArgs(c, sites.Next(), game::kSetUp2698F8, {path});
  CallArgs(c, sites.Next(), game::kPlayLoop,
           {game::kFmvPlayerState, Slot(10), R32(game::kFileDescriptor), R32(game::kSizeWord), skip});
  CallFrom(c, sites.Next(), game::kTeardown);
  Set(c, kV0, R32(game::kResultWord));
}

// ---- play loop ----

// a0 = FmvPlayerState, a1 = read ring, a2 = file descriptor, a3 = file size, t0 = pad-skip
// enable; v0 = 1.
void F_002696A8(lifted::Context& c) {
  const u32 state = Lo(c, kA0), ring = Lo(c, kA1), fd = Lo(c, kA2), skip = Lo(c, kT0);
  i32 to_read = SLo(c, kA3), to_demux = SLo(c, kA3);
  bool starting = true;
  Frame frame(c, 16);
  const u32 write_word = frame.Sp(), read_word = frame.Sp() + 4;
  CallSites sites(game::kPlayLoop + 8);
  const u32 stop_site = sites.Next(), pad_site = sites.Next(), request_site = sites.Next(),
            put_begin_site = sites.Next(), read_site = sites.Next(), put_end_site = sites.Next(),
            yield_site = sites.Next(), get_begin_site = sites.Next(), demux_site = sites.Next(),
            get_end_site = sites.Next(), preload_site = sites.Next(), full_site = sites.Next(),
            on_site = sites.Next(), sound_on_site = sites.Next(), end_code_site = sites.Next(),
            end_yield_site = sites.Next(), drained_site = sites.Next(), drain_stop_site = sites.Next(),
            drain_yield_site = sites.Next(), off_site = sites.Next(), sound_off_site = sites.Next();
  W32(game::kSkipRequested, 0);
  for (;;) {
    lifted::LoopHead(c, game::kPlayLoop);
    if (to_demux < 5) break;
    CallArgs(c, stop_site, game::kStopRead, {state});
    if (Result(c) == 3) break;
    const i32 pictures = RS32(state + 0x08);
    if (skip != 0 && RS32(game::kSkipRequested) == 0 && pictures >= 11) {
      CallFrom(c, pad_site, game::kPadEdge);
      const u32 held = R16(game::kPadHeld);
      const u32 mask = R32(game::kSkipMask);
      const u32 previous = R32(game::kFrameLoopButtons);
      W16(game::kFrameLoopButtons, held);
      if ((previous & mask) != 0) W32(game::kSkipRequested, 1);
    }
    if (RS32(game::kSkipRequested) != 0 && pictures >= 16)
      CallArgs(c, request_site, game::kStopRequest, {game::kFmvPlayerState});
    CallArgs(c, put_begin_site, game::kPutBegin, {ring, write_word});
    if (to_read > 0 && Result(c) >= 0x10000) {
      CallArgs(c, read_site, game::kFileServerRead, {fd, R32(write_word), 0x10000});
      const i32 got = Result(c);
      to_read -= got;
      CallArgs(c, put_end_site, game::kPutEnd, {ring, static_cast<u32>(got)});
    }
    CallFrom(c, yield_site, game::kYield);
    CallArgs(c, get_begin_site, game::kGetBegin, {ring, read_word});
    const i32 held = Result(c);
    if (held > 0) {
      CallArgs(c, demux_site, game::kDemux,
               {state, R32(read_word), static_cast<u32>(held), ring, R32(ring + kRingSize)});
      const i32 consumed = Result(c);
      to_demux -= consumed;
      CallArgs(c, get_end_site, game::kGetEnd, {ring, static_cast<u32>(consumed)});
    }
    if (starting) {
      CallArgs(c, preload_site, game::kPreloaded, {game::kFmvAudioStream});
      if (Result(c) != 0) {
        CallArgs(c, full_site, game::kFrameQueueFull, {game::kFmvFrameQueue});
        if (Result(c) != 0) {
          CallArgs(c, on_site, game::kDisplayOn, {1});
          CallArgs(c, sound_on_site, game::kSoundOn, {game::kFmvAudioStream});
          starting = false;
        }
      }
    }
  }
  for (;;) {
    lifted::LoopHead(c, game::kPlayLoop);
    CallArgs(c, end_code_site, game::kEndCode, {game::kFmvPlayerState});
    if (Result(c) != 0) break;
    CallFrom(c, end_yield_site, game::kYield);
  }
  for (;;) {
    lifted::LoopHead(c, game::kPlayLoop);
    CallArgs(c, drained_site, game::kDrained, {game::kFmvPlayerState});
    if (Result(c) != 0) break;
    CallArgs(c, drain_stop_site, game::kStopRead, {game::kFmvPlayerState});
    if (Result(c) == 3) break;
    CallFrom(c, drain_yield_site, game::kYield);
  }
  CallFrom(c, off_site, game::kDisplayOff);
  CallArgs(c, sound_off_site, game::kSoundOff, {game::kFmvAudioStream});
  Set(c, kV0, 1);
}

// ---- set-up, teardown and the shared small routines ----

// Yield to the next ready thread of priority 0.
void F_002698F0(lifted::Context& c) {
  Set(c, kA0, 0);
  lifted::TailCall(c, game::kRotateThreadReadyQueue);
}

// a0 = the movie's path.
void F_002698F8(lifted::Context& c) {
  const u32 path = Lo(c, kA0);
  Frame frame(c, 0x70);
  const u32 idle = frame.Sp(), decode = frame.Sp() + 0x30, path_word = frame.Sp() + 0x60;
  CallSites sites(game::kSetUp2698F8 + 8);
  W32(kDCtrl, R32(kDCtrl) | 3);
  W32(kDStat, 4);
  W32(path_word, path);
  CallArgs(c, sites.Next(), game::kRingCreate26B830, {Slot(10)});
  CallArgs(c, sites.Next(), game::kDisplaySetUp, {game::kFmvDisplay, 0, 0, 640, 448, 640, 448});
  CallArgs(c, sites.Next(), game::kScreenClear, {game::kFmvDisplay, 0});
  CallArgs(c, sites.Next(), game::kDecoderCreate,
           {game::kFmvPlayerState, Slot(2), 0x13B800, Slot(4), Slot(5), 128, Slot(8), 640});
  CallArgs(c, sites.Next(), game::kAudioCreate, {game::kFmvAudioStream, Slot(3), 0xC000, 0x6000});
  CallArgs(c, sites.Next(), game::kStream, {game::kFmvPlayerState, 0, 0, game::kVideoCallback, Slot(10)});
  CallArgs(c, sites.Next(), game::kStream, {game::kFmvPlayerState, 2, 0, game::kAudioCallback, Slot(10)});
  CallArgs(c, sites.Next(), game::kFrameQueueCreate, {game::kFmvFrameQueue, Uncached(Slot(6)), Slot(7), 5});
  const u32 field_a_site = sites.Next(), field_b_site = sites.Next();
  for (i32 i = 0; i < RS32(kFrameQueueCapacity); ++i) {
    lifted::LoopHead(c, game::kSetUp2698F8);
    const u32 k = static_cast<u32>(i);
    CallArgs(c, field_a_site, game::kFieldChain,
             {game::kFmvDisplay, R32(kFrameQueueElements) + k * 0x85740 + 0x40,
              R32(game::kFmvFrameQueue) + k * 0x118000, 0});
    CallArgs(c, field_b_site, game::kFieldChain,
             {game::kFmvDisplay, R32(kFrameQueueElements) + k * 0x85740 + 0x1AB40,
              R32(game::kFmvFrameQueue) + k * 0x118000, 1});
  }
  auto thread_record = [](u32 at, u32 entry, u32 stack, u32 stack_size) {
    W32(at + 0x04, entry);
    W32(at + 0x08, stack);
    W32(at + 0x0C, stack_size);
    W32(at + 0x10, game::kGpValue);
    W32(at + 0x14, 0);
    W32(at + 0x20, 0);
  };
  thread_record(idle, game::kIdleBody, Slot(0), 2048);
  CallArgs(c, sites.Next(), game::kCreateThread, {idle});
  W32(game::kIdleThreadId, Lo(c, kV0));
  CallArgs(c, sites.Next(), game::kStartThread, {R32(game::kIdleThreadId), 0});
  thread_record(decode, game::kDecodeThread, Slot(1), 0x4000);
  CallArgs(c, sites.Next(), game::kCreateThread, {decode});
  W32(game::kDecodeThreadId, Lo(c, kV0));
  CallArgs(c, sites.Next(), game::kStartThread, {R32(game::kDecodeThreadId), game::kFmvPlayerState});
  CallArgs(c, sites.Next(), game::kOpenMovie, {R32(path_word), game::kSizeWord});
  W32(game::kFileDescriptor, Lo(c, kV0));
  const u32 message_site = sites.Next(), exit_site = sites.Next();
  if (RS32(game::kFileDescriptor) < 0) {
    CallArgs(c, message_site, game::kMovieMessage, {kMissingMovieText});
    CallArgs(c, exit_site, game::kExit, {1});
  }
  CallArgs(c, sites.Next(), game::kAddIntcHandler, {2, game::kVblank, 0});
  W32(kIntcHandlerId, Lo(c, kV0));
  CallArgs(c, sites.Next(), game::kEnableCause, {2});
  CallArgs(c, sites.Next(), game::kAddDmacHandler, {2, game::kGifHandler, 0});
  W32(kDmacHandlerId, Lo(c, kV0));
  CallArgs(c, sites.Next(), game::kEnable, {2});
}

// Teardown; v0 = the file close's result.
void F_00269C10(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kTeardown + 8);
  CallArgs(c, sites.Next(), game::kDisplayEnd, {game::kFmvDisplay});
  CallArgs(c, sites.Next(), game::kRingDelete, {Slot(10)});
  CallArgs(c, sites.Next(), game::kFrameQueueEnd, {game::kFmvFrameQueue});
  CallArgs(c, sites.Next(), game::kTerminateThread, {R32(game::kDecodeThreadId)});
  CallArgs(c, sites.Next(), game::kDeleteThread, {R32(game::kDecodeThreadId)});
  CallArgs(c, sites.Next(), game::kTerminateThread, {R32(game::kIdleThreadId)});
  CallArgs(c, sites.Next(), game::kDeleteThread, {R32(game::kIdleThreadId)});
  CallArgs(c, sites.Next(), game::kDisable, {2});
  CallArgs(c, sites.Next(), game::kRemoveDmacHandler, {2, R32(kDmacHandlerId)});
  CallArgs(c, sites.Next(), game::kDisableIntc283B80, {2});
  CallArgs(c, sites.Next(), game::kRemoveIntcHandler, {2, R32(kIntcHandlerId)});
  CallArgs(c, sites.Next(), game::kDecoderDelete, {game::kFmvPlayerState});
  CallArgs(c, sites.Next(), game::kAudioFree, {game::kFmvAudioStream});
  CallArgs(c, sites.Next(), game::kFileClose, {R32(game::kFileDescriptor)});
}

// The idle thread's body: yields for ever.
void F_00269CB8(lifted::Context& c) {
  Frame frame(c, 16);
  for (;;) {
    lifted::LoopHead(c, game::kIdleBody);
    CallFrom(c, game::kIdleBody + 8, game::kYield);
  }
}

// Prints the message at a0 through the one-argument format.
void F_00269CD0(lifted::Context& c) {
  Set(c, kA1, Lo(c, kA0));
  Set(c, kA0, kMessageFormat);
  lifted::TailCall(c, game::kPrintf);
}

// ---- audio stream routines and sound control ----

// Creation: a0 = record, a1 = ring address, a2 = ring size, a3 = IOP size; v0 = 1 when the IOP
// allocation is not negative, else 0.
void F_00269CE0(lifted::Context& c) {
  const u32 stream = Lo(c, kA0), ring = Lo(c, kA1), ring_size = Lo(c, kA2), iop_size = Lo(c, kA3);
  Frame frame(c, 16);
  CallSites sites(game::kAudioCreate + 8);
  W32(stream + kAsState, 0);
  W32(stream + kAsHeaderCount, 0);
  W32(stream + kAsPut, 0);
  W32(stream + kAsFill, 0);
  W32(stream + kAsReceived, 0);
  W32(stream + kAsSent, 0);
  W32(stream + kAsIopPut, 0);
  W32(stream + kAsRing, ring);
  W32(stream + kAsRingSize, ring_size);
  W32(stream + kAsIopSize, iop_size);
  CallArgs(c, sites.Next(), game::kIopAlloc, {iop_size});
  const u32 iop = Lo(c, kV0);
  W32(stream + kAsIop, iop);
  const u32 ok_site = sites.Next(), fail_site = sites.Next();
  if (static_cast<i32>(iop) >= 0) {
    CallArgs(c, ok_site, game::kDebugPrint, {kIopAllocatedFormat, iop});
    Set(c, kV0, 1);
  } else {
    CallArgs(c, fail_site, game::kDebugPrint, {kIopAllocFailFormat});
    Set(c, kV0, 0);
  }
}

// Sound off: master volumes to 0, both block transfers stopped, the counters cleared.
void F_00269D60(lifted::Context& c) {
  const u32 stream = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kSoundOff + 8);
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x0980, 0});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x0A80, 0});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x0981, 0});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x0A81, 0});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x80E0, 0, 2, 0, 0});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x80E0, 1, 2, 0, 0});
  W32(stream + kAsIopPut, 0);
  W32(stream + kAsState, 0);
  W32(stream + kAsHeaderCount, 0);
  W32(stream + kAsPut, 0);
  W32(stream + kAsFill, 0);
  W32(stream + kAsReceived, 0);
  W32(stream + kAsSent, 0);
}

// Frees the play buffer in IOP memory: a0 = record; v0 = 1.
void F_00269E28(lifted::Context& c) {
  const u32 stream = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kAudioFree + 8, game::kIopFree, {R32(stream + kAsIop)});
  Set(c, kV0, 1);
}

// Where the next stream bytes go: a0 = record, a1..t0 = the words for first address, first
// length, second address, second length.
void F_00269E48(lifted::Context& c) {
  const u32 stream = Lo(c, kA0), address0 = Lo(c, kA1), length0 = Lo(c, kA2), address1 = Lo(c, kA3),
            length1 = Lo(c, kT0);
  const i32 size = RS32(stream + kAsRingSize);
  if (RS32(stream + kAsState) == 0) {
    const i32 count = RS32(stream + kAsHeaderCount);
    W32(address0, stream + kAsHeader + static_cast<u32>(count));
    W32(length0, static_cast<u32>(40 - count));
    W32(address1, R32(stream + kAsRing));
    W32(length1, static_cast<u32>(size));
    return;
  }
  const i32 fill = RS32(stream + kAsFill), put = RS32(stream + kAsPut);
  const i32 free = size - fill, tail = size - put;
  if (tail < free) {
    W32(address0, R32(stream + kAsRing) + static_cast<u32>(put));
    W32(length0, static_cast<u32>(tail));
    W32(address1, R32(stream + kAsRing));
    W32(length1, static_cast<u32>(put - fill));
  } else {
    W32(address0, R32(stream + kAsRing) + static_cast<u32>(put));
    W32(length0, static_cast<u32>(free));
    W32(address1, 0);
    W32(length1, 0);
  }
}

// Takes back a1 bytes written where F_00269E48 said: a0 = record.
void F_00269EE8(lifted::Context& c) {
  const u32 stream = Lo(c, kA0);
  i32 n = SLo(c, kA1);
  if (RS32(stream + kAsState) == 0) {
    const i32 count = RS32(stream + kAsHeaderCount);
    const i32 k = n < 40 - count ? n : 40 - count;
    W32(stream + kAsHeaderCount, static_cast<u32>(count + k));
    if (count + k >= 40) W32(stream + kAsState, 1);
    n -= k;
  }
  W32(stream + kAsPut, static_cast<u32>(Rem(RS32(stream + kAsPut) + n, RS32(stream + kAsRingSize), game::kTakeBack)));
  W32(stream + kAsFill, static_cast<u32>(RS32(stream + kAsFill) + n));
  W32(stream + kAsReceived, static_cast<u32>(RS32(stream + kAsReceived) + n));
}

// v0 = 1 once the play buffer has been filled once.
void F_00269F68(lifted::Context& c) {
  const u32 stream = Lo(c, kA0);
  Set(c, kV0, RS32(stream + kAsSent) >= RS32(stream + kAsIopSize) ? 1 : 0);
}

// Sound on: the input volumes and mixer switches, the looping block transfer over the play
// buffer, state 2.
void F_00269F80(lifted::Context& c) {
  const u32 stream = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kSoundOn + 8);
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x0F80, 0x7FFF});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x1080, 0x7FFF});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x0D81, 0x7FFF});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x0E81, 0x7FFF});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x0800, 0xC0});
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x8010, 0x0801, 0x0C});
  const i32 bytes = RS32(stream + kAsIopSize) / 512 * 512;
  CallArgs(c, sites.Next(), game::kSoundRemote, {1, 0x80E0, 0, 0x10, R32(stream + kAsIop), static_cast<u32>(bytes)});
  W32(stream + kAsState, 2);
}

// ---- audio transfer to the IOP ----

// One transfer step: a0 = record; v0 = bytes sent.
void F_0026A058(lifted::Context& c) {
  const u32 stream = Lo(c, kA0);
  const i32 state = RS32(stream + kAsState);
  if (state == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 32);
  const u32 dest = frame.Sp();
  CallSites sites(game::kAudioStep + 8);
  const u32 status_site = sites.Next(), stretches_site = sites.Next(), copy_site = sites.Next();
  const u32 iop = R32(stream + kAsIop);
  const i32 iop_size = RS32(stream + kAsIopSize);
  if (state == 1) {
    const i32 sent = RS32(stream + kAsSent);
    W32(dest + 0, iop + static_cast<u32>(Rem(sent, iop_size, game::kAudioStep)));
    W32(dest + 4, static_cast<u32>(iop_size - sent));
    W32(dest + 8, 0);
    W32(dest + 12, 0);
  } else {
    CallArgs(c, status_site, game::kSoundRemote, {1, 0x8100, 0, 0});
    const u32 play = (Lo(c, kV0) & 0xFFFFFF) - iop;
    CallArgs(c, stretches_site, game::kStretches, {dest, dest + 4, dest + 8, dest + 12, stream, play});
  }
  const u32 ring = R32(stream + kAsRing);
  const i32 size = RS32(stream + kAsRingSize), fill = RS32(stream + kAsFill);
  const i32 read = Rem(size - fill + RS32(stream + kAsPut), size, game::kAudioStep);
  const i32 whole = fill & ~0x1FF;
  const i32 first = size - read < whole ? size - read : whole;
  const i32 second = whole - first;
  i32 amount = 0;
  if (!(RS32(dest + 4) + RS32(dest + 12) < 512 || whole < 512)) {
    CallArgs(c, copy_site, game::kTwoIntoTwo,
             {R32(dest + 0), R32(dest + 4), R32(dest + 8), R32(dest + 12), ring + static_cast<u32>(read),
              static_cast<u32>(first), ring, static_cast<u32>(second)});
    amount = V0(c);
  }
  W32(stream + kAsFill, static_cast<u32>(RS32(stream + kAsFill) - amount));
  W32(stream + kAsSent, static_cast<u32>(RS32(stream + kAsSent) + amount));
  W32(stream + kAsIopPut,
      static_cast<u32>(Rem(RS32(stream + kAsIopPut) + amount, RS32(stream + kAsIopSize), game::kAudioStep)));
  Set(c, kV0, static_cast<u32>(amount));
}

// The writable stretches of the play buffer while it plays: a0..a3 = the four words, t0 = record,
// t1 = play offset.
void F_0026A1F8(lifted::Context& c) {
  const u32 address0 = Lo(c, kA0), length0 = Lo(c, kA1), address1 = Lo(c, kA2), length1 = Lo(c, kA3),
            stream = Lo(c, kT0);
  const i32 play = SLo(c, kT1);
  const i32 iop_size = RS32(stream + kAsIopSize), iop_put = RS32(stream + kAsIopPut);
  const u32 iop = R32(stream + kAsIop);
  const i32 free = Rem(play + iop_size - iop_put - 512, iop_size, game::kStretches);
  const i32 usable = free & ~0x1FF;
  const u32 start = iop + static_cast<u32>(iop_put);
  const i32 tail = iop_size - iop_put;
  W32(address0, start);
  if (usable <= tail) {
    W32(length0, static_cast<u32>(usable));
    W32(address1, 0);
    W32(length1, 0);
  } else {
    W32(length0, static_cast<u32>(tail));
    W32(address1, iop);
    W32(length1, static_cast<u32>(iop_put - iop_size + usable));
  }
}

// Two sources into two destinations: a0..a3 = d1, l1, d2, l2, t0..t3 = s1, c1, s2, c2; v0 = bytes
// copied.
void F_0026A2A0(lifted::Context& c) {
  const u32 d1 = Lo(c, kA0), d2 = Lo(c, kA2), s1 = Lo(c, kT0), s2 = Lo(c, kT2);
  const i32 l1 = SLo(c, kA1), l2 = SLo(c, kA3);
  i32 c1 = SLo(c, kT1), c2 = SLo(c, kT3);
  const i32 cap = l1 + l2;
  if (cap < c1 + c2) {
    const i32 excess = c1 + c2 - cap;
    if (excess < c2) {
      c2 -= excess;
    } else {
      c1 = cap;
      c2 = 0;
    }
  }
  Frame frame(c, 16);
  CallSites sites(game::kTwoIntoTwo + 8);
  auto copy = [&](u32 site, u32 to, u32 from, i32 count) {
    CallArgs(c, site, game::kIopTransfer, {to, from, static_cast<u32>(count)});
  };
  const u32 a = sites.Next(), b = sites.Next(), d = sites.Next(), e = sites.Next(), f = sites.Next(),
            g = sites.Next(), h = sites.Next();
  if (c1 < l1) {
    const i32 r = l1 - c1;
    copy(a, d1, s1, c1);
    if (c2 < r) {
      copy(b, d1 + static_cast<u32>(c1), s2, c2);
    } else {
      copy(d, d1 + static_cast<u32>(c1), s2, r);
      copy(e, d2, s2 + static_cast<u32>(r), c2 - r);
    }
  } else {
    copy(f, d1, s1, l1);
    copy(g, d2, s1 + static_cast<u32>(l1), c1 - l1);
    copy(h, d2 + static_cast<u32>(c1 - l1), s2, c2);
  }
  Set(c, kV0, static_cast<u32>(c1 + c2));
}

// One SIF DMA transfer into IOP memory, waited for: a0 = IOP destination, a1 = EE source,
// a2 = byte count.
void F_0026A3E8(lifted::Context& c) {
  const u32 to = Lo(c, kA0), from = Lo(c, kA1);
  const i32 count = SLo(c, kA2);
  if (count < 1) return;
  Frame frame(c, 32);
  const u32 record = frame.Sp();
  W32(record + 0x0, from);
  W32(record + 0x4, to);
  W32(record + 0x8, static_cast<u32>(count));
  W32(record + 0xC, 0);
  CallSites sites(game::kIopTransfer + 8);
  CallArgs(c, sites.Next(), game::kFlushCache, {0});
  CallArgs(c, sites.Next(), game::kSifSetDma, {record, 1});
  const u32 id = Lo(c, kV0);
  const u32 stat_site = sites.Next();
  for (;;) {
    lifted::LoopHead(c, game::kIopTransfer);
    CallArgs(c, stat_site, game::kSifDmaStat, {id});
    if (V0(c) < 0) return;
  }
}

// ---- movie file and read ring ----

// Create: a0 = ring; v0 = 0x50000.
void F_0026B830(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  W32(ring + kRingSize, 0x50000);
  W32(ring + kRingFill, 0);
  W32(ring + kRingPut, 0);
  Set(c, kV0, 0x50000);
}

// Delete: does nothing.
void F_0026B848(lifted::Context&) {}

// Put-begin: a0 = ring, a1 = word for the write address; v0 = free bytes.
void F_0026B850(lifted::Context& c) {
  const u32 ring = Lo(c, kA0), word = Lo(c, kA1);
  const i32 free = RS32(ring + kRingSize) - RS32(ring + kRingFill);
  if (free != 0) W32(word, ring + R32(ring + kRingPut));
  Set(c, kV0, static_cast<u32>(free));
}

// Put-end: a0 = ring, a1 = bytes written; v0 = bytes taken, v1 = the new put.
void F_0026B880(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  const i32 size = RS32(ring + kRingSize), fill = RS32(ring + kRingFill);
  i32 taken = SLo(c, kA1);
  if (size - fill < taken) taken = size - fill;
  W32(ring + kRingFill, static_cast<u32>(fill + taken));
  const i32 put = Rem(RS32(ring + kRingPut) + taken, size, game::kPutEnd);
  W32(ring + kRingPut, static_cast<u32>(put));
  Set(c, kV0, static_cast<u32>(taken));
  Set(c, kV1, static_cast<u32>(put));
}

// Get-begin: a0 = ring, a1 = word for the read address; v0 = bytes held.
void F_0026B8C8(lifted::Context& c) {
  const u32 ring = Lo(c, kA0), word = Lo(c, kA1);
  const i32 fill = RS32(ring + kRingFill);
  if (fill != 0) {
    const i32 size = RS32(ring + kRingSize);
    W32(word, ring + static_cast<u32>(Rem(size - fill + RS32(ring + kRingPut), size, game::kGetBegin)));
  }
  Set(c, kV0, static_cast<u32>(fill));
}

// Get-end: a0 = ring, a1 = bytes consumed; v0 = bytes removed.
void F_0026B910(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  const i32 fill = RS32(ring + kRingFill);
  i32 removed = SLo(c, kA1);
  if (fill < removed) removed = fill;
  W32(ring + kRingFill, static_cast<u32>(fill - removed));
  Set(c, kV0, static_cast<u32>(removed));
}

// Loads the IOP module at path a0; v0 = the last print's result.
void F_0026B938(lifted::Context& c) {
  const u32 path = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kLoadModule26B938 + 8);
  CallArgs(c, sites.Next(), game::kLoadModule, {path, 0, kModuleArgs});
  const u32 fail_site = sites.Next(), exit_site = sites.Next();
  if (Result(c) < 0) {
    CallArgs(c, fail_site, game::kPrintf, {kModuleFailFormat, path});
    CallArgs(c, exit_site, game::kExit, {1});
  }
  CallArgs(c, sites.Next(), game::kPrintf, {kModuleLoadedFormat, path});
}

// Opens the movie file: a0 = path, a1 = word for its size; v0 = descriptor or negative.
void F_0026B990(lifted::Context& c) {
  const u32 path = Lo(c, kA0), size_word = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites sites(game::kOpenMovie + 8);
  CallArgs(c, sites.Next(), game::kFileOpen, {path, 1});
  const u32 fd = Lo(c, kV0);
  const u32 open_fail_site = sites.Next();
  if (static_cast<i32>(fd) < 0) {
    CallArgs(c, open_fail_site, game::kPrintf, {kOpenFailFormat, path});
    Set(c, kV0, fd);
    return;
  }
  CallArgs(c, sites.Next(), game::kFileSeek, {fd, 0, 2});
  const u32 size = Lo(c, kV0);
  W32(size_word, size);
  const u32 size_fail_site = sites.Next(), size_close_site = sites.Next();
  if (static_cast<i32>(size) < 0) {
    CallArgs(c, size_fail_site, game::kPrintf, {kSizeFailFormat, path, size});
    CallArgs(c, size_close_site, game::kFileClose, {fd});
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  CallArgs(c, sites.Next(), game::kFileSeek, {fd, 0, 0});
  const u32 rewind_fail_site = sites.Next(), rewind_close_site = sites.Next();
  if (Result(c) < 0) {
    CallArgs(c, rewind_fail_site, game::kPrintf, {kRewindFailFormat, path});
    CallArgs(c, rewind_close_site, game::kFileClose, {fd});
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  Set(c, kV0, fd);
}

// ---- display set-up and screen clear ----

// Display set-up: a0 = FmvDisplay, a1 = x offset, a2 = y offset, a3 = frame width, t0 = frame
// height, t1 = picture width, t2 = picture height.
void F_0026A460(lifted::Context& c) {
  const u32 display = Lo(c, kA0), x = Lo(c, kA1), y = Lo(c, kA2), picture_width = Lo(c, kT1),
            picture_height = Lo(c, kT2);
  const i32 width = SLo(c, kA3), height = SLo(c, kT0);
  Frame frame(c, 16);
  CallSites sites(game::kDisplaySetUp + 8);
  for (u32 word : {game::kDisplayRunning, game::kVblankCount, game::kFrameShown, game::kVblankField, game::kPathsBusy})
    W32(word, 0);
  const i32 half = height / 2;
  const i32 buffer_width = (width + 63) / 64;
  W32(display + kDsX, x);
  W32(display + kDsY, y);
  W32(display + kDsFrameWidth, static_cast<u32>(width));
  W32(display + kDsPage0, 0);
  W32(display + kDsPage1, static_cast<u32>((half + 31) / 32 * buffer_width));
  W32(display + kDsFrameHeight, static_cast<u32>(height));
  W32(display + kDsPictureWidth, picture_width);
  W32(display + kDsPictureHeight, picture_height);
  CallArgs(c, sites.Next(), game::kGsReset, {0, 1, 2, 1});
  CallArgs(c, sites.Next(), game::kGsDisplayRecord,
           {display, 0, static_cast<u32>(width), static_cast<u32>(half), 0, 0});
  W32(display + kDsDispfb, (R32(display + kDsDispfb) & ~(0x3Fu << 9)) | (static_cast<u32>(buffer_width) & 0x3F) << 9);
  CallArgs(c, sites.Next(), game::kGsPutDisplay, {display});
  CallArgs(c, sites.Next(), game::kGifTagWrite, {Uncached(kEnvPacket), 0xE, 1, 0, 0, 0, 1, 5});
  CallArgs(c, sites.Next(), game::kPrmodecontWrite, {Lo(c, kV0), 1});
  CallArgs(c, sites.Next(), game::kXyoffsetWrite, {Lo(c, kV0), 0, 0});
  CallArgs(c, sites.Next(), game::kFrameWrite,
           {Lo(c, kV0), R32(display + kDsPage0), static_cast<u32>(buffer_width), 0, 0});
  W32(frame.Sp(), 0);
  CallArgs(c, sites.Next(), game::kTestWrite, {Lo(c, kV0), 0, 0, 0, 0, 0, 0, 0});
  CallArgs(c, sites.Next(), game::kClampWrite, {Lo(c, kV0), 1, 1, 0, 0, 0, 0});
  W32(kD2Madr, kEnvPacket);
  W32(kD2Qwc, 6);
  W32(kD2Chcr, 0x100);
  CallArgs(c, sites.Next(), game::kSync, {0});
}

// Does nothing; the teardown calls it.
void F_0026A678(lifted::Context&) {}

// Shows frame buffer 0 (a1 = 0) or 1: a0 = FmvDisplay; v0 = the display write's result.
void F_0026AA18(lifted::Context& c) {
  const u32 display = Lo(c, kA0);
  const u32 page = (Lo(c, kA1) != 0 ? R32(display + kDsPage1) : R32(display + kDsPage0)) & 0x1FF;
  W32(display + kDsDispfb, (R32(display + kDsDispfb) & ~0x1FFu) | page);
  Frame frame(c, 16);
  CallArgs(c, game::kShowFrameBuffer + 8, game::kGsPutDisplay, {display});
}

// Clears both frame buffers and the texture area: a0 = FmvDisplay, a1 = colour.
void F_0026AA50(lifted::Context& c) {
  const u32 display = Lo(c, kA0), colour = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 rect = frame.Sp();
  CallSites sites(game::kScreenClear + 8);
  const i32 width = RS32(display + kDsFrameWidth), height = RS32(display + kDsFrameHeight);
  W32(rect + 0, 0);
  W32(rect + 4, 0);
  W32(rect + 8, static_cast<u32>(width * 16));
  W32(rect + 12, static_cast<u32>((height + 15) * 32) & ~0x1FFu);
  CallArgs(c, sites.Next(), game::kGifTagWrite, {Uncached(kClearPacket), 0xE, 1, 0, 0, 0, 1, 6});
  CallArgs(c, sites.Next(), game::kScissorWrite,
           {Lo(c, kV0), 0, static_cast<u32>(width), 0, static_cast<u32>(2 * height)});
  CallArgs(c, sites.Next(), game::kFlatSprite, {Lo(c, kV0), rect, colour});
  CallArgs(c, sites.Next(), game::kScissorWrite,
           {Lo(c, kV0), 0, static_cast<u32>(width - 1), 0, static_cast<u32>(height - 1)});
  W32(kD2Madr, kClearPacket);
  W32(kD2Qwc, 7);
  W32(kD2Chcr, 0x101);
  CallArgs(c, sites.Next(), game::kSync, {0});
}

// A flat sprite: a0 = packet, a1 = rectangle {x, y, width, height}, a2 = colour; v0 = a0 + 64.
void F_0026AC40(lifted::Context& c) {
  const u32 packet = Lo(c, kA0), rect = Lo(c, kA1), colour = Lo(c, kA2);
  Frame frame(c, 32);
  CallSites sites(game::kFlatSprite + 8);
  const u32 x = R32(rect + 0), y = R32(rect + 4);
  W32(frame.Sp() + 0, 0);
  W32(frame.Sp() + 8, 0);
  CallArgs(c, sites.Next(), game::kPrimWrite, {packet, 6, 0, 0, 0, 0, 0, 1});
  CallArgs(c, sites.Next(), game::kXyz2Write, {Lo(c, kV0), x, y, 0});
  CallArgs(c, sites.Next(), game::kRgbaqWrite,
           {Lo(c, kV0), colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, colour >> 24, 0});
  CallArgs(c, sites.Next(), game::kXyz2Write, {Lo(c, kV0), x + R32(rect + 8), y + R32(rect + 12), 0});
}

// ---- picture field chains and field kick ----

// Builds a field chain: a0 = FmvDisplay, a1 = chain, a2 = picture, a3 = 0 field A (upload and
// draw into frame buffer 1), else field B (draw into frame buffer 0).
void F_0026A680(lifted::Context& c) {
  const u32 display = Lo(c, kA0), chain = Lo(c, kA1), picture = Lo(c, kA2);
  const bool field_a = Lo(c, kA3) == 0;
  Frame frame(c, 0x60);
  const u32 stack_args = frame.Sp(), texture_word = frame.Sp() + 0x28, rects = frame.Sp() + 0x30;
  CallSites sites(game::kFieldChain + 8);
  const i32 picture_width = RS32(display + kDsPictureWidth), height = RS32(display + kDsFrameHeight),
            width = RS32(display + kDsFrameWidth), picture_height = RS32(display + kDsPictureHeight);
  const i32 buffer_width = (width + 63) / 64, half = height / 2, page_rows = (half + 31) / 32;
  W32(texture_word, static_cast<u32>(64 * buffer_width * page_rows));
  u32 q = Uncached(chain);
  const u32 x = R32(display + kDsX) * 16;
  const u32 y = field_a ? R32(display + kDsY) * 16 + static_cast<u32>(page_rows) * 512 : R32(display + kDsY) * 16;
  StoreFourWords(rects, x, y, static_cast<u32>(width * 16), static_cast<u32>(half * 16));
  StoreFourWords(rects + 16, 8, field_a ? 0x18u : 8u, static_cast<u32>(picture_width * 16),
             static_cast<u32>(picture_height * 16));
  const u32 head_tag_site = sites.Next(), head_gif_site = sites.Next(), bitblt_site = sites.Next(),
            trxreg_site = sites.Next(), cnt_site = sites.Next(), gif_site = sites.Next(), trxpos_site = sites.Next(),
            trxdir_site = sites.Next(), image_site = sites.Next(), ref_site = sites.Next();
  auto next = [&] { q = Lo(c, kV0); };
  if (field_a) {
    CallArgs(c, head_tag_site, game::kDmaTagWrite, {q, 0, 0, 0, 1, 0, 3});
    next();
    CallArgs(c, head_gif_site, game::kGifTagWrite, {q, 0xE, 1, 0, 0, 0, 0, 2});
    next();
    CallArgs(c, bitblt_site, game::kBitbltbufWrite, {q, R32(texture_word), static_cast<u32>(buffer_width), 0});
    next();
    CallArgs(c, trxreg_site, game::kTrxregWrite, {q, 16, 16});
    next();
    const i32 columns = picture_width / 16, rows = picture_height / 16;
    u32 source = picture & 0x0FFFFFFF;
    for (i32 cx = 0; cx < columns; ++cx) {
      lifted::LoopHead(c, game::kFieldChain);
      for (i32 cy = 0; cy < rows; ++cy) {
        lifted::LoopHead(c, game::kFieldChain);
        CallArgs(c, cnt_site, game::kDmaTagWrite, {q, 0, 0, 0, 1, 0, 4});
        next();
        CallArgs(c, gif_site, game::kGifTagWrite, {q, 0xE, 1, 0, 0, 0, 0, 2});
        next();
        CallArgs(c, trxpos_site, game::kTrxposWrite, {q, 0, static_cast<u32>(16 * cx), static_cast<u32>(16 * cy)});
        next();
        CallArgs(c, trxdir_site, game::kTrxdirWrite, {q, 0});
        next();
        CallArgs(c, image_site, game::kGifTagWrite, {q, 0, 0, 2, 0, 0, 0, 64});
        next();
        CallArgs(c, ref_site, game::kDmaTagWrite, {q, 0, source, 0, 3, 0, 64});
        next();
        source += 1024;
      }
    }
  }
  CallArgs(c, sites.Next(), game::kDmaTagWrite, {q, 0, 0, 0, 7, 0, 9});
  next();
  CallArgs(c, sites.Next(), game::kGifTagWrite, {q, 0xE, 1, 0, 0, 0, 1, 8});
  next();
  CallArgs(c, sites.Next(), game::kTexflushWrite, {q});
  next();
  for (u32 n = 0; n < 5; ++n) W32(stack_args + 8 * n, 0);
  CallArgs(c, sites.Next(), game::kTex0Write, {q, R32(texture_word), static_cast<u32>(buffer_width), 0, 10, 10, 0, 1});
  next();
  CallArgs(c, sites.Next(), game::kTex1Write, {q, 0, 0, 1, 1, 0, 0, 0});
  next();
  CallArgs(c, sites.Next(), game::kTexturedSprite, {q, rects, rects + 16});
}

// A textured sprite: a0 = packet, a1 = rectangle, a2 = texture rectangle; v0 = a0 + 80.
void F_0026AB80(lifted::Context& c) {
  const u32 packet = Lo(c, kA0), rect = Lo(c, kA1), tex = Lo(c, kA2);
  Frame frame(c, 32);
  CallSites sites(game::kTexturedSprite + 8);
  W32(frame.Sp() + 0, 0);
  W32(frame.Sp() + 8, 0);
  CallArgs(c, sites.Next(), game::kPrimWrite, {packet, 6, 0, 1, 0, 0, 0, 1});
  CallArgs(c, sites.Next(), game::kUvWrite, {Lo(c, kV0), R32(tex + 0), R32(tex + 4)});
  CallArgs(c, sites.Next(), game::kXyz2Write, {Lo(c, kV0), R32(rect + 0), R32(rect + 4), 0});
  CallArgs(c, sites.Next(), game::kUvWrite, {Lo(c, kV0), R32(tex + 0) + R32(tex + 8), R32(tex + 4) + R32(tex + 12)});
  CallArgs(c, sites.Next(), game::kXyz2Write,
           {Lo(c, kV0), R32(rect + 0) + R32(rect + 8), R32(rect + 4) + R32(rect + 12), 0});
}

// Field kick: starts the chain at a0 on DMA channel 2; v0 = 0x105.
void F_0026B320(lifted::Context& c) {
  W32(kD2Tadr, Lo(c, kA0) & 0x0FFFFFFF);
  W32(kD2Chcr, 0x105);
  Set(c, kV0, 0x105);
}

// ---- GS packet writers ----

// DMA tag: a0 = quadword, a1 SPR, a2 ADDR, a3 IRQ, t0 ID, t1 PCE, t2 QWC; v0 = a0 + 16.
void F_0026ACF0(lifted::Context& c) {
  const u32 at = Lo(c, kA0);
  const u64 tag = FieldArg(c, kT2, 0) | FieldArg(c, kT1, 26) | FieldArg(c, kT0, 28) | FieldArg(c, kA3, 31) |
                  static_cast<u64>(Lo(c, kA2) & 0xFFFFFFF0u) << 32 | FieldArg(c, kA1, 63);
  W64(at, tag);
  Set(c, kV0, at + 16);
}

// GIF tag: a0 = quadword, a1 REGS (64 bits), a2 NREG, a3 FLG, t0 PRIM, t1 PRE, t2 EOP, t3 NLOOP.
void F_0026AD48(lifted::Context& c) {
  const u32 at = Lo(c, kA0);
  const u64 regs = c.gpr[kA1];
  W32(at + 0, Lo(c, kT2) << 15 | Lo(c, kT3));
  W32(at + 4, Lo(c, kT1) << 14 | Lo(c, kT0) << 15 | Lo(c, kA3) << 26 | Lo(c, kA2) << 28);
  W32(at + 8, static_cast<u32>(regs));
  W32(at + 12, static_cast<u32>(regs >> 32));
  Set(c, kV0, at + 16);
}

// A+D write: a0 = quadword, a1 = register number, a2 = 64-bit value.
void F_0026ADA0(lifted::Context& c) {
  const u32 at = Lo(c, kA0);
  const u64 value = c.gpr[kA2];
  W32(at + 8, Lo(c, kA1));
  W32(at + 12, 0);
  W32(at + 0, static_cast<u32>(value));
  W32(at + 4, static_cast<u32>(value >> 32));
  Set(c, kV0, at + 16);
}

void F_0026ADD0(lifted::Context& c) { WriteRegister(c, game::kTexflushWrite, 0x3F, 0); }

void F_0026ADF0(lifted::Context& c) {
  WriteRegister(c, game::kTex1Write, 0x14,
                FieldArg(c, kA1, 0) | FieldArg(c, kA2, 2) | FieldArg(c, kA3, 5) | FieldArg(c, kT0, 6) |
                    FieldArg(c, kT1, 9) | FieldArg(c, kT2, 19) | FieldArg(c, kT3, 32));
}

void F_0026AE58(lifted::Context& c) {
  WriteRegister(c, game::kTex0Write, 0x06,
                FieldArg(c, kA1, 0) | FieldArg(c, kA2, 14) | FieldArg(c, kA3, 20) | FieldArg(c, kT0, 26) |
                    FieldArg(c, kT1, 30) | FieldArg(c, kT2, 34) | FieldArg(c, kT3, 35) | FieldStack(c, 0, 37) |
                    FieldStack(c, 1, 51) | FieldStack(c, 2, 55) | FieldStack(c, 3, 56) | FieldStack(c, 4, 61));
}

void F_0026AEF8(lifted::Context& c) {
  WriteRegister(c, game::kPrimWrite, 0x00,
                FieldArg(c, kA1, 0) | FieldArg(c, kA2, 3) | FieldArg(c, kA3, 4) | FieldArg(c, kT0, 5) |
                    FieldArg(c, kT1, 6) | FieldArg(c, kT2, 7) | FieldArg(c, kT3, 8) | FieldStack(c, 0, 9) |
                    FieldStack(c, 1, 10));
}

void F_0026AF80(lifted::Context& c) {
  WriteRegister(c, game::kUvWrite, 0x03, FieldArg(c, kA1, 0) | FieldArg(c, kA2, 16));
}

void F_0026AFB0(lifted::Context& c) {
  WriteRegister(c, game::kRgbaqWrite, 0x01,
                FieldArg(c, kA1, 0) | FieldArg(c, kA2, 8) | FieldArg(c, kA3, 16) | FieldArg(c, kT0, 24) |
                    FieldArg(c, kT1, 32));
}

void F_0026B000(lifted::Context& c) {
  WriteRegister(c, game::kXyz2Write, 0x05, FieldArg(c, kA1, 0) | FieldArg(c, kA2, 16) | FieldArg(c, kA3, 32));
}

void F_0026B038(lifted::Context& c) {
  WriteRegister(c, game::kFrameWrite, 0x4C,
                FieldArg(c, kA1, 0) | FieldArg(c, kA2, 16) | FieldArg(c, kA3, 24) | FieldArg(c, kT0, 32));
}

void F_0026B080(lifted::Context& c) {
  WriteRegister(c, game::kTestWrite, 0x47,
                FieldArg(c, kA1, 0) | FieldArg(c, kA2, 1) | FieldArg(c, kA3, 4) | FieldArg(c, kT0, 12) |
                    FieldArg(c, kT1, 14) | FieldArg(c, kT2, 15) | FieldArg(c, kT3, 16) | FieldStack(c, 0, 17));
}

void F_0026B0F8(lifted::Context& c) {
  WriteRegister(c, game::kScissorWrite, 0x40,
                FieldArg(c, kA1, 0) | FieldArg(c, kA2, 16) | FieldArg(c, kA3, 32) | FieldArg(c, kT0, 48));
}

void F_0026B138(lifted::Context& c) {
  WriteRegister(c, game::kXyoffsetWrite, 0x18, FieldArg(c, kA1, 0) | FieldArg(c, kA2, 32));
}

void F_0026B168(lifted::Context& c) { WriteRegister(c, game::kPrmodecontWrite, 0x1A, FieldArg(c, kA1, 0)); }

void F_0026B190(lifted::Context& c) {
  WriteRegister(c, 0x0026B190, 0x1B,
                FieldArg(c, kA1, 3) | FieldArg(c, kA2, 4) | FieldArg(c, kA3, 5) | FieldArg(c, kT0, 6) |
                    FieldArg(c, kT1, 7) | FieldArg(c, kT2, 8) | FieldArg(c, kT3, 9) | FieldStack(c, 0, 10));
}

void F_0026B208(lifted::Context& c) {
  WriteRegister(c, game::kClampWrite, 0x08,
                FieldArg(c, kA1, 0) | FieldArg(c, kA2, 2) | FieldArg(c, kA3, 4) | FieldArg(c, kT0, 14) |
                    FieldArg(c, kT1, 24) | FieldArg(c, kT2, 34));
}

void F_0026B268(lifted::Context& c) {
  WriteRegister(c, game::kBitbltbufWrite, 0x50, FieldArg(c, kA1, 32) | FieldArg(c, kA2, 48) | FieldArg(c, kA3, 56));
}

void F_0026B298(lifted::Context& c) {
  WriteRegister(c, game::kTrxposWrite, 0x51, FieldArg(c, kA2, 32) | FieldArg(c, kA3, 48) | FieldArg(c, kA1, 59));
}

void F_0026B2C8(lifted::Context& c) {
  WriteRegister(c, game::kTrxregWrite, 0x52, FieldArg(c, kA1, 0) | FieldArg(c, kA2, 32));
}

void F_0026B2F8(lifted::Context& c) { WriteRegister(c, game::kTrxdirWrite, 0x53, FieldArg(c, kA1, 0)); }

// ---- display interrupt handlers ----

// The vertical-blank-start handler: shows the oldest decoded picture field by field; v0 = 0.
void F_0026B350(lifted::Context& c) {
  constexpr u32 kFieldBKickSite = 0x0026B40C, kFieldAKickSite = 0x0026B448;
  Frame frame(c, 16);
  CallSites sites(game::kVblank + 8);
  const u32 busy_site = sites.Next(), oldest_site = sites.Next(), show0_site = sites.Next(), show1_site = sites.Next();
  W32(game::kVblankField, static_cast<u32>(R64(kGsCsr) >> 13) & 1);
  Set(c, kV0, 0);
  if (RS32(game::kDisplayRunning) == 0) return;
  W32(game::kVblankCount, R32(game::kVblankCount) + 1);
  CallArgs(c, busy_site, game::kSync, {1, 0});
  const u32 busy = Lo(c, kV0);
  W32(game::kPathsBusy, busy);
  Set(c, kV0, 0);
  if (busy != 0) return;
  CallArgs(c, oldest_site, game::kFrameQueueOldest, {game::kFmvFrameQueue});
  const u32 element = Lo(c, kV0);
  Set(c, kV0, 0);
  if (element == 0) {
    W32(game::kMissedVblanks, R32(game::kMissedVblanks) + 1);
    return;
  }
  const i32 field = RS32(game::kVblankField), state = RS32(element);
  if (field == 0 && state == 2) {
    CallArgs(c, show0_site, game::kShowFrameBuffer, {game::kFmvDisplay, 0});
    CallArgs(c, kFieldBKickSite, game::kFieldKick, {element + 0x1AB40});
    W32(element, 1);
  } else if (field == 1 && state == 1) {
    CallArgs(c, show1_site, game::kShowFrameBuffer, {game::kFmvDisplay, 1});
    CallArgs(c, kFieldAKickSite, game::kFieldKick, {element + 0x40});
    W32(element, 0);
    W32(game::kFrameShown, 1);
  }
  Set(c, kV0, 0);
}

// The GIF DMA handler: releases the picture whose second field was started; v0 = 0.
void F_0026B470(lifted::Context& c) {
  Frame frame(c, 16);
  if (RS32(game::kDisplayRunning) != 0 && RS32(game::kFrameShown) != 0) {
    CallArgs(c, game::kGifHandler + 8, game::kFrameRelease, {game::kFmvFrameQueue});
    W32(game::kFrameShown, 0);
  }
  Set(c, kV0, 0);
}

// Display on after the first vertical blank whose field is not a0; v0 = 1.
void F_0026B4B0(lifted::Context& c) {
  const u32 past = Lo(c, kA0);
  Frame frame(c, 16);
  for (;;) {
    lifted::LoopHead(c, game::kDisplayOn);
    CallArgs(c, game::kDisplayOn + 8, game::kVsync, {0});
    if (Lo(c, kV0) != past) break;
  }
  W32(game::kDisplayRunning, 1);
  W32(game::kMissedVblanks, 0);
  W32(game::kVblankCount, 0);
  Set(c, kV0, 1);
}

// Display off.
void F_0026B4F0(lifted::Context&) {
  W32(game::kDisplayRunning, 0);
  W32(game::kMissedVblanks, 0);
}

// ---- demultiplexer stream callbacks ----

// The video stream callback: a1 = packet record, a2 = read ring; v0 = 1 when bytes were copied.
void F_0026B500(lifted::Context& c) {
  const u32 packet = Lo(c, kA1), ring = Lo(c, kA2);
  Frame frame(c, 32);
  const u32 words = frame.Sp();
  CallSites sites(game::kVideoCallback + 8);
  const u32 payload = R32(packet + 0x08);
  const i32 length = RS32(packet + 0x0C);
  const i32 tail = static_cast<i32>(ring + R32(ring + kRingSize) - payload);
  const i32 first = length < tail ? length : tail;
  CallArgs(c, sites.Next(), game::kFreeRegions, {game::kFmvPlayerState, words, words + 4, words + 8, words + 12});
  CallArgs(c, sites.Next(), game::kTwoPieceCopy,
           {Uncached(R32(words + 0)), R32(words + 4), Uncached(R32(words + 8)), R32(words + 12), payload,
            static_cast<u32>(first), ring, static_cast<u32>(length - first)});
  const i32 copied = V0(c);
  const u32 stamp_site = sites.Next(), full_site = sites.Next();
  if (copied >= 1) {
    PutArgs(c, {game::kFmvPlayerState, 0, 0, R32(words + 0), static_cast<u32>(copied)});
    c.gpr[kA1] = R64(packet + 0x10);
    c.gpr[kA2] = R64(packet + 0x18);
    CallFrom(c, stamp_site, game::kStamp);
    if (V0(c) == 0) CallArgs(c, full_site, game::kMovieMessage, {kStampsFullText});
  }
  CallArgs(c, sites.Next(), game::kRingCommit, {game::kFmvPlayerState, static_cast<u32>(copied)});
  Set(c, kV0, copied > 0 ? 1 : 0);
}

// The sound stream callback: a1 = packet record, a2 = read ring; v0 = 1 when bytes were copied.
// A payload shorter than the 4 bytes it skips is taken as holding no sound data.
void F_0026B628(lifted::Context& c) {
  const u32 packet = Lo(c, kA1), ring = Lo(c, kA2);
  Frame frame(c, 32);
  const u32 words = frame.Sp();
  CallSites sites(game::kAudioCallback + 8);
  const u32 payload = R32(packet + 0x08);
  const i32 n = RS32(packet + 0x0C) - 4;
  const u32 size = R32(ring + kRingSize);
  u32 start = payload + 4;
  if (start >= ring + size) start -= size;
  const i32 tail = static_cast<i32>(ring + size - start);
  const i32 first = n < tail ? n : tail;
  CallArgs(c, sites.Next(), game::kWhere, {game::kFmvAudioStream, words, words + 4, words + 8, words + 12});
  const u32 copy_site = sites.Next();
  i32 copied = 0;
  if (n >= 0) {
    CallArgs(c, copy_site, game::kTwoPieceCopy,
             {R32(words + 0), R32(words + 4), R32(words + 8), R32(words + 12), start, static_cast<u32>(first), ring,
              static_cast<u32>(n - first)});
    copied = V0(c);
  }
  CallArgs(c, sites.Next(), game::kTakeBack, {game::kFmvAudioStream, static_cast<u32>(copied)});
  Set(c, kV0, copied > 0 ? 1 : 0);
}

// Two-piece copy: a0..a3 = destination pieces (address, length) x 2, t0..t3 = source pieces;
// v0 = the bytes copied, or 0.
void F_0026B700(lifted::Context& c) { TwoPieceCopy(c, game::kTwoPieceCopy); }

// ---- video input ring ----

// Block of a DMA address: a0 = ring, a1 = physical address; v0 = block number, v1 = the address
// past the last tag.
void F_0026BA58(lifted::Context& c) {
  const u32 ring = Lo(c, kA0), address = Lo(c, kA1);
  const u32 end = (R32(ring + kViTags) + static_cast<u32>(RS32(ring + kViBlocks) + 1) * 16) & 0x0FFFFFFF;
  Set(c, kV0, address == end ? 0 : (address - R32(ring + kViData)) >> 11);
  Set(c, kV1, end);
}

// D3_CHCR = a0 with the DMA controller suspended.
void F_0026BA98(lifted::Context& c) { WriteChcrSuspended(Lo(c, kA0), kD3Chcr); }

// D4_CHCR = a0 with the DMA controller suspended.
void F_0026BAE0(lifted::Context& c) { WriteChcrSuspended(Lo(c, kA0), kD4Chcr); }

// One source-chain tag: a0 = tag, a1 = ADDR, a2 = ID, a3 = QWC.
void F_0026BB28(lifted::Context& c) {
  W64(Lo(c, kA0), static_cast<u64>(Lo(c, kA1)) << 32 | static_cast<u64>(Lo(c, kA2)) << 28 | Lo(c, kA3));
}

// Create: a0 = ring, a1 = data area, a2 = tag area, a3 = blocks, t0 = time stamps, t1 = their
// capacity; v0 = 1.
void F_0026BB50(lifted::Context& c) {
  const u32 ring = Lo(c, kA0), data = Lo(c, kA1), tags = Lo(c, kA2), blocks = Lo(c, kA3), stamps = Lo(c, kT0);
  const i32 capacity = SLo(c, kT1);
  Frame frame(c, 128);
  CallSites sites(game::kVideoRingCreate + 8);
  W32(ring + kViTags, Uncached(tags));
  W32(ring + kViSize, blocks << 11);
  W32(ring + kViFeedOn, 1);
  W32(ring + kViData, data);
  W32(ring + kViBlocks, blocks);
  W32(ring + kViChannelBlocks, 0);
  W64(ring + kViTotal, 0);
  W32(ring + kViStampCapacity, static_cast<u32>(capacity));
  W32(ring + kViStampWrite, 0);
  W32(ring + kViFirstBlock, 0);
  W32(ring + kViPending, 0);
  W32(ring + kViStamps, stamps);
  W32(ring + kViStampCount, 0);
  for (i32 i = 0; i < capacity; ++i) {
    lifted::LoopHead(c, game::kVideoRingCreate);
    const u32 entry = stamps + static_cast<u32>(i) * 24;
    W64(entry + 0x00, ~u64{0});
    W64(entry + 0x08, ~u64{0});
    W32(entry + 0x10, 0);
    W32(entry + 0x14, 0);
  }
  W32(frame.Sp() + 4, 1);
  W32(frame.Sp() + 8, 1);
  CallArgs(c, sites.Next(), game::kCreateSema, {frame.Sp()});
  W32(ring + kViSemaphore, Lo(c, kV0));
  const u32 tag_site = sites.Next(), last_site = sites.Next();
  for (i32 i = 0; i < RS32(ring + kViBlocks); ++i) {
    lifted::LoopHead(c, game::kVideoRingCreate);
    const u32 k = static_cast<u32>(i);
    CallArgs(c, tag_site, game::kTag, {tags + k * 16, data + k * 2048, 3, 128});
  }
  CallArgs(c, last_site, game::kTag, {tags + R32(ring + kViBlocks) * 16, tags & 0x0FFFFFFF, 2, 0});
  W32(kD4Madr, R32(ring + kViData) & 0x0FFFFFFF);
  W32(kD4Tadr, R32(ring + kViTags) & 0x0FFFFFFF);
  CallArgs(c, sites.Next(), game::kD4Write, {5});
  Set(c, kV0, 1);
}

// Reset: a0 = ring; v0 = 1.
void F_0026BCC8(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kVideoRingReset + 8);
  W32(ring + kViFeedOn, 1);
  W32(ring + kViFirstBlock, 0);
  W32(ring + kViChannelBlocks, 0);
  W32(ring + kViPending, 0);
  W64(ring + kViTotal, 0);
  W32(ring + kViSavedD4Madr, 0);
  W32(ring + kViSavedD4Tadr, 0);
  W32(ring + kViSavedD4Qwc, 0);
  W32(ring + kViSavedD4Chcr, 0);
  const u32 tag_site = sites.Next(), last_site = sites.Next();
  for (i32 i = 0; i < RS32(ring + kViBlocks); ++i) {
    lifted::LoopHead(c, game::kVideoRingReset);
    const u32 k = static_cast<u32>(i);
    CallArgs(c, tag_site, game::kTag, {R32(ring + kViTags) + k * 16, R32(ring + kViData) + k * 2048, 3, 128});
  }
  const u32 tags = R32(ring + kViTags);
  CallArgs(c, last_site, game::kTag, {tags + R32(ring + kViBlocks) * 16, tags & 0x0FFFFFFF, 2, 0});
  W32(kD4Madr, R32(ring + kViData) & 0x0FFFFFFF);
  W32(kD4Tadr, R32(ring + kViTags) & 0x0FFFFFFF);
  CallArgs(c, sites.Next(), game::kD4Write, {5});
  Set(c, kV0, 1);
}

// Free regions: a0 = ring, a1..t0 = the words for address 0, length 0, address 1, length 1;
// v0 = SignalSema's result.
void F_0026BDC0(lifted::Context& c) {
  const u32 ring = Lo(c, kA0), address0 = Lo(c, kA1), length0 = Lo(c, kA2), address1 = Lo(c, kA3),
            length1 = Lo(c, kT0);
  Frame frame(c, 16);
  CallSites sites(game::kVideoRingFree + 8);
  CallArgs(c, sites.Next(), game::kWaitSema, {R32(ring + kViSemaphore)});
  const i32 channel = RS32(ring + kViChannelBlocks), pending = RS32(ring + kViPending),
            size = RS32(ring + kViSize), first = RS32(ring + kViFirstBlock), blocks = RS32(ring + kViBlocks);
  const i32 w = Rem(static_cast<i32>(static_cast<u32>(first + channel) * 2048 + static_cast<u32>(pending)), size,
                    game::kVideoRingFree);
  const i32 free = static_cast<i32>(static_cast<u32>(blocks - (channel + 2)) * 2048 - static_cast<u32>(pending));
  if (size - w < free) {
    W32(length0, static_cast<u32>(size - w));
    W32(address0, R32(ring + kViData) + static_cast<u32>(w));
    W32(address1, R32(ring + kViData));
    W32(length1, static_cast<u32>(free - (RS32(ring + kViSize) - w)));
  } else {
    W32(length0, static_cast<u32>(free));
    W32(length1, 0);
    W32(address0, R32(ring + kViData) + static_cast<u32>(w));
    W32(address1, 0);
  }
  CallArgs(c, sites.Next(), game::kSignalSema, {R32(ring + kViSemaphore)});
}

// Commit: a0 = ring, a1 = bytes written; v0 = SignalSema's result.
void F_0026BEA8(lifted::Context& c) {
  const u32 ring = Lo(c, kA0), bytes = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites sites(game::kVideoRingCommit + 8);
  CallArgs(c, sites.Next(), game::kWaitSema, {R32(ring + kViSemaphore)});
  W32(ring + kViPending, R32(ring + kViPending) + bytes);
  W64(ring + kViTotal, R64(ring + kViTotal) + S32(bytes));
  CallArgs(c, sites.Next(), game::kSignalSema, {R32(ring + kViSemaphore)});
}

// ---- IPU feed step and feed stop ----

// Feed step: a0 = ring; v0 = 1, 0 when the feed is off.
void F_0026BEF8(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kFeedStep + 8);
  const u32 wait_site = sites.Next(), off_message_site = sites.Next(), off_signal_site = sites.Next(),
            stop_site = sites.Next(), block_site = sites.Next(), last_tag_site = sites.Next(),
            tag_site = sites.Next(), start_site = sites.Next(), signal_site = sites.Next();
  CallArgs(c, wait_site, game::kWaitSema, {R32(ring + kViSemaphore)});
  if (RS32(ring + kViFeedOn) == 0) {
    CallArgs(c, off_message_site, game::kMovieMessage, {kFeedOffText});
    CallArgs(c, off_signal_site, game::kSignalSema, {R32(ring + kViSemaphore)});
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, stop_site, game::kD4Write, {5});
  const u32 chcr = R32(kD4Chcr), madr = R32(kD4Madr);
  CallArgs(c, block_site, game::kBlockOf, {ring, madr});
  const i32 b = V0(c);
  const i32 n = RS32(ring + kViBlocks), f = RS32(ring + kViFirstBlock), channel = RS32(ring + kViChannelBlocks);
  const i32 d = Rem(b + n - f, n, game::kFeedStep);
  W32(ring + kViChannelBlocks, static_cast<u32>(channel - d));
  W32(ring + kViFirstBlock, static_cast<u32>(Rem(f + d, n, game::kFeedStep)));
  i32 next = Rem(RS32(ring + kViFirstBlock) + RS32(ring + kViChannelBlocks), n, game::kFeedStep);
  const i32 pending = RS32(ring + kViPending);
  const i32 k = pending / 2048;
  W32(ring + kViPending, static_cast<u32>(pending - k * 2048));
  if (k >= 1) {
    const u32 last = static_cast<u32>(
        Rem(RS32(ring + kViFirstBlock) + RS32(ring + kViChannelBlocks) + n - 1, n, game::kFeedStep));
    CallArgs(c, last_tag_site, game::kTag,
             {R32(ring + kViTags) + last * 16, R32(ring + kViData) + last * 2048, 3, 128});
    for (i32 i = 0; i < k; ++i) {
      lifted::LoopHead(c, game::kFeedStep);
      const u32 at = static_cast<u32>(next);
      CallArgs(c, tag_site, game::kTag,
               {R32(ring + kViTags) + at * 16, R32(ring + kViData) + at * 2048, i < k - 1 ? 3u : 0u, 128});
      next = Rem(next + 1, RS32(ring + kViBlocks), game::kFeedStep);
    }
  }
  W32(ring + kViChannelBlocks, static_cast<u32>(RS32(ring + kViChannelBlocks) + k));
  if (RS32(ring + kViChannelBlocks) != 0) {
    const u32 value = k >= 1 ? ((chcr & 0x0FFFFFFF) + 0x30000000) | 0x100 : chcr | 0x100;
    CallArgs(c, start_site, game::kD4Write, {value});
  }
  CallArgs(c, signal_site, game::kSignalSema, {R32(ring + kViSemaphore)});
  Set(c, kV0, 1);
}

// Feed stop: a0 = ring; v0 = 1.
void F_0026C0F8(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kFeedStop + 8);
  CallArgs(c, sites.Next(), game::kWaitSema, {R32(ring + kViSemaphore)});
  W32(ring + kViFeedOn, 0);
  CallArgs(c, sites.Next(), game::kD4Write, {5});
  W32(ring + kViSavedD4Madr, R32(kD4Madr));
  W32(ring + kViSavedD4Tadr, R32(kD4Tadr));
  W32(ring + kViSavedD4Qwc, R32(kD4Qwc));
  W32(ring + kViSavedD4Chcr, R32(kD4Chcr));
  for (;;) {
    lifted::LoopHead(c, game::kFeedStop);
    if (((R32(kIpuCtrl) >> 4) & 0xF) == 0) break;
  }
  CallArgs(c, sites.Next(), game::kD3Write, {0});
  W32(ring + kViSavedD3Madr, R32(kD3Madr));
  W32(ring + kViSavedD3Qwc, R32(kD3Qwc));
  W32(ring + kViSavedD3Chcr, R32(kD3Chcr));
  W32(ring + kViSavedIpuBp, R32(kIpuBp));
  W32(ring + kViSavedIpuCtrl, R32(kIpuCtrl));
  CallArgs(c, sites.Next(), game::kSignalSema, {R32(ring + kViSemaphore)});
  Set(c, kV0, 1);
}

// ---- IPU feed restart ----

// Feed restart: a0 = ring; v0 = 1.
void F_0026C1F8(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  const u32 bp = R32(ring + kViSavedIpuBp), m = R32(ring + kViSavedD4Madr), q = R32(ring + kViSavedD4Qwc),
            saved_chcr = R32(ring + kViSavedD4Chcr), t = R32(ring + kViSavedD4Tadr),
            semaphore = R32(ring + kViSemaphore);
  const u32 k = ((bp >> 16) & 3) + ((bp >> 8) & 0xF);
  const u32 back = m - 16 * k;
  Frame frame(c, 16);
  CallSites sites(game::kFeedRestart + 8);
  const u32 wait_site = sites.Next(), block_a_site = sites.Next(), block_b_site = sites.Next(),
            d3_site = sites.Next(), d4_site = sites.Next(), signal_site = sites.Next();
  CallArgs(c, wait_site, game::kWaitSema, {semaphore});
  const u32 data = R32(ring + kViData);
  u32 madr = 0, tadr = 0, qwc = 0, chcr = 0;
  bool repair = false;
  i32 block = 0;
  if (back < data) {
    const i32 n = RS32(ring + kViBlocks);
    const u32 size = static_cast<u32>(n) << 11;
    const u32 m_again = R32(ring + kViSavedD4Madr);
    madr = back + size;
    qwc = (data - back) >> 4;
    tadr = R32(ring + kViTags) & 0x0FFFFFFF;
    chcr = (R32(ring + kViSavedD4Chcr) & 0x0FFFFFFF) | (m_again == data ? 0u : 0x30000000u);
    repair = true;
    block = n - 1;
  } else {
    CallArgs(c, block_a_site, game::kBlockOf, {ring, R32(ring + kViSavedD4Madr)});
    const u32 a = Lo(c, kV0);
    CallArgs(c, block_b_site, game::kBlockOf, {ring, back});
    const u32 b = Lo(c, kV0);
    if (a == b) {
      madr = back;
      qwc = q + k;
      tadr = t;
      chcr = saved_chcr;
    } else {
      const i32 n = RS32(ring + kViBlocks);
      const u32 d = R32(ring + kViData), m_again = R32(ring + kViSavedD4Madr);
      const i32 f = RS32(ring + kViFirstBlock), r = RS32(ring + kViChannelBlocks);
      const u32 chcr_again = R32(ring + kViSavedD4Chcr), tags = R32(ring + kViTags);
      madr = back;
      qwc = (d + a * 2048 - back) >> 4;
      tadr = (tags + a * 16) & 0x0FFFFFFF;
      const u32 size = static_cast<u32>(n) << 11;
      if (size == 0) lifted::Trap(game::kFeedRestart);
      const u32 o = (m_again - d) % size;
      const i32 e = Rem(f + r, n, game::kFeedRestart);
      const u32 id = d + o == d + static_cast<u32>(e) * 2048 ? 0u : 0x30000000u;
      chcr = (chcr_again & 0x0FFFFFFF) + id;
      repair = true;
      block = static_cast<i32>(b);
    }
  }
  if (repair) {
    const i32 n = RS32(ring + kViBlocks), f = RS32(ring + kViFirstBlock), r = RS32(ring + kViChannelBlocks);
    const i32 d = Rem(n + block - f, n, game::kFeedRestart);
    if (d < 0 || d >= r) {
      W32(ring + kViFirstBlock, static_cast<u32>(block));
      W32(ring + kViChannelBlocks, static_cast<u32>(r + 1));
    }
  }
  if (R32(ring + kViSavedD3Madr) != 0 && R32(ring + kViSavedD3Qwc) != 0) {
    W32(kD3Madr, R32(ring + kViSavedD3Madr));
    W32(kD3Qwc, R32(ring + kViSavedD3Qwc));
    CallArgs(c, d3_site, game::kD3Write, {R32(ring + kViSavedD3Chcr) | 0x100});
  }
  if (RS32(ring + kViChannelBlocks) != 0) {
    auto wait_idle = [&] {
      for (;;) {
        lifted::LoopHead(c, game::kFeedRestart);
        if ((R32(kIpuCtrl) & 0x80000000u) == 0) return;
      }
    };
    wait_idle();
    W32(kIpuCmd, bp & 0x7F);
    wait_idle();
  }
  W32(kD4Madr, madr);
  W32(kD4Tadr, tadr);
  W32(kD4Qwc, qwc);
  if (RS32(ring + kViChannelBlocks) != 0) CallArgs(c, d4_site, game::kD4Write, {chcr | 0x100});
  W32(kIpuCtrl, R32(ring + kViSavedIpuCtrl));
  W32(ring + kViFeedOn, 1);
  CallArgs(c, signal_site, game::kSignalSema, {R32(ring + kViSemaphore)});
  Set(c, kV0, 1);
}

// ---- video input ring deletion, queries and last-block completion ----

// Delete: channel 4 stopped and cleared, the semaphore deleted; v0 = 1.
void F_0026C510(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kVideoRingDelete + 8);
  CallArgs(c, sites.Next(), game::kD4Write, {5});
  W32(kD4Madr, 0);
  W32(kD4Tadr, 0);
  CallArgs(c, sites.Next(), game::kDeleteSema, {R32(ring + kViSemaphore)});
  Set(c, kV0, 1);
}

// v0 = feed on, read under the semaphore.
void F_0026C560(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kFeedOn + 8);
  CallArgs(c, sites.Next(), game::kWaitSema, {R32(ring + kViSemaphore)});
  const u32 on = R32(ring + kViFeedOn);
  CallArgs(c, sites.Next(), game::kSignalSema, {R32(ring + kViSemaphore)});
  Set(c, kV0, on);
}

// v0 = the bytes the ring holds: channel blocks x 2048 + pending bytes.
void F_0026C5A0(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kVideoRingHeld + 8);
  CallArgs(c, sites.Next(), game::kWaitSema, {R32(ring + kViSemaphore)});
  const u32 pending = R32(ring + kViPending), channel = R32(ring + kViChannelBlocks);
  CallArgs(c, sites.Next(), game::kSignalSema, {R32(ring + kViSemaphore)});
  Set(c, kV0, channel * 2048 + pending);
}

// Completes the pending bytes to a whole block; v0 = SignalSema's result.
void F_0026C5F0(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kLastBlock + 8);
  CallArgs(c, sites.Next(), game::kWaitSema, {R32(ring + kViSemaphore)});
  i32 t = RS32(ring + kViPending) + 2047;
  if (t < 0) t += 2047;
  W32(ring + kViPending, static_cast<u32>(t) & 0xFFFFF800u);
  CallArgs(c, sites.Next(), game::kSignalSema, {R32(ring + kViSemaphore)});
}

// ---- video time-stamp queue ----

// Covered test: a0 = ring, a1 = ring offset; v0 = 1 when a queued entry covers it.
void F_0026C640(lifted::Context& c) {
  const u32 ring = Lo(c, kA0);
  const i32 offset = SLo(c, kA1);
  const i32 count = RS32(ring + kViStampCount), write = RS32(ring + kViStampWrite),
            capacity = RS32(ring + kViStampCapacity), size = RS32(ring + kViBlocks) * 2048;
  const u32 stamps = R32(ring + kViStamps);
  for (i32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, game::kCovered);
    const u32 e = stamps + static_cast<u32>(Rem(write - count + capacity + i, capacity, game::kCovered)) * 24;
    if (Rem(offset + size - RS32(e + kTsStart), size, game::kCovered) < RS32(e + kTsLength)) {
      Set(c, kV0, 1);
      return;
    }
  }
  Set(c, kV0, 0);
}

// Make room for the entry at a1 about to be queued: drops or trims the oldest entries its stretch
// overlaps; v0 = 0.
void F_0026C6E0(lifted::Context& c) {
  const u32 ring = Lo(c, kA0), entry = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites sites(game::kMakeRoom + 8);
  const u32 covered_site = sites.Next(), inside_site = sites.Next(), trimmed_site = sites.Next();
  const u32 stamps = R32(ring + kViStamps);
  const i32 size = RS32(ring + kViBlocks) * 2048;
  const i32 count = RS32(ring + kViStampCount);
  i32 k = Rem(RS32(ring + kViStampCapacity) - count + RS32(ring + kViStampWrite), RS32(ring + kViStampCapacity),
              game::kMakeRoom);
  Set(c, kV0, 0);
  if (count < 1) return;
  auto slot = [&](i32 i) { return stamps + static_cast<u32>(i) * 24; };
  u32 e = slot(k);
  if (RS32(e + kTsLength) == 0 || RS32(entry + kTsLength) == 0) return;
  auto drop = [&](u32 site, u32 text) {
    if (static_cast<i64>(R64(e + kTsPts)) >= 0) CallArgs(c, site, game::kMovieMessage, {text});
    W32(e + kTsLength, 0);
    W64(e + kTsPts, ~u64{0});
    W64(e + kTsDts, ~u64{0});
    W32(e + kTsStart, 0);
    const i32 left = RS32(ring + kViStampCount) - 1;
    W32(ring + kViStampCount, static_cast<u32>(left > 0 ? left : 0));
  };
  for (;;) {
    lifted::LoopHead(c, game::kMakeRoom);
    const i32 n_start = RS32(entry + kTsStart), n_length = RS32(entry + kTsLength);
    CallArgs(c, covered_site, game::kCovered, {ring, static_cast<u32>(n_start)});
    bool stop = false;
    if (V0(c) != 0) {
      drop(inside_site, kStampInsideText);
    } else {
      const i32 d = Rem(size - n_start + RS32(e + kTsStart), size, game::kMakeRoom);
      if (d >= n_length) {
        stop = true;
      } else {
        const i32 old_start = RS32(e + kTsStart), old_length = RS32(e + kTsLength);
        W32(e + kTsStart, static_cast<u32>(n_start + n_length));
        const i32 trimmed = old_length + old_start - (n_start + n_length);
        W32(e + kTsLength, static_cast<u32>(trimmed));
        if (trimmed == 0) drop(trimmed_site, kStampTrimmedText);
      }
    }
    k = Rem(k + 1, RS32(ring + kViStampCapacity), game::kMakeRoom);
    if (stop) break;
    e = slot(k);
    if (RS32(e + kTsLength) == 0 || RS32(entry + kTsLength) == 0) break;
  }
  Set(c, kV0, 0);
}

// Put: a0 = ring, a1 = the entry; v0 = 1 queued, 0 when the array is full.
void F_0026C8A8(lifted::Context& c) {
  const u32 ring = Lo(c, kA0), entry = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites sites(game::kTimeStampPut + 8);
  CallArgs(c, sites.Next(), game::kWaitSema, {R32(ring + kViSemaphore)});
  const u32 room_site = sites.Next();
  u32 result = 0;
  if (RS32(ring + kViStampCount) < RS32(ring + kViStampCapacity)) {
    CallArgs(c, room_site, game::kMakeRoom, {ring, entry});
    const i32 write = RS32(ring + kViStampWrite);
    const u32 to = R32(ring + kViStamps) + static_cast<u32>(write) * 24;
    W32(to + kTsStart, R32(entry + kTsStart));
    W64(to + kTsPts, R64(entry + kTsPts));
    W32(to + kTsLength, R32(entry + kTsLength));
    W64(to + kTsDts, R64(entry + kTsDts));
    W32(ring + kViStampCount, R32(ring + kViStampCount) + 1);
    W32(ring + kViStampWrite, static_cast<u32>(Rem(write + 1, RS32(ring + kViStampCapacity), game::kTimeStampPut)));
    result = 1;
  }
  CallArgs(c, sites.Next(), game::kSignalSema, {R32(ring + kViSemaphore)});
  Set(c, kV0, result);
}

// Get: a0 = ring, a1 = the 16-byte result {pts, dts} for the bytes the IPU reads now; v0 = 1.
void F_0026C980(lifted::Context& c) {
  const u32 ring = Lo(c, kA0), result = Lo(c, kA1);
  const u32 bp = R32(kIpuBp);
  const i32 units = RS32(ring + kViBlocks);
  const u32 semaphore = R32(ring + kViSemaphore), saved_bp = R32(ring + kViSavedIpuBp), madr = R32(kD4Madr);
  const u32 ifc = (bp >> 8) & 0xF, fp = (bp >> 16) & 3, byte = (saved_bp >> 3) & 0xF;
  Frame frame(c, 16);
  CallSites sites(game::kTimeStampGet + 8);
  CallArgs(c, sites.Next(), game::kWaitSema, {semaphore});
  W64(result + 8, ~u64{0});
  W64(result + 0, ~u64{0});
  const u32 size = static_cast<u32>(units) * 2048;
  if (size == 0) lifted::Trap(game::kTimeStampGet);
  const u32 p = ((((size - 16 * (ifc + fp)) & ~0xFu) | byte) + madr - R32(ring + kViData)) % size;
  const i32 count = RS32(ring + kViStampCount);
  if (count > 0) {
    const i32 write = RS32(ring + kViStampWrite), capacity = RS32(ring + kViStampCapacity);
    const u32 stamps = R32(ring + kViStamps);
    i32 passed = 0;
    for (i32 i = 0; i < count; ++i) {
      lifted::LoopHead(c, game::kTimeStampGet);
      const u32 e = stamps + static_cast<u32>(Rem(write - count + capacity + i, capacity, game::kTimeStampGet)) * 24;
      const i32 d = Rem(static_cast<i32>(p + size) - RS32(e + kTsStart), static_cast<i32>(size), game::kTimeStampGet);
      if (d < RS32(e + kTsLength)) {
        if (static_cast<i64>(R64(e + kTsPts)) >= 0) {
          W64(result + 0, R64(e + kTsPts));
          W64(result + 8, R64(e + kTsDts));
          W64(e + kTsDts, ~u64{0});
          W64(e + kTsPts, ~u64{0});
        }
        break;
      }
      ++passed;
    }
    const i32 left = count - passed;
    W32(ring + kViStampCount, static_cast<u32>(left > 0 ? left : 0));
  }
  CallArgs(c, sites.Next(), game::kSignalSema, {semaphore});
  Set(c, kV0, 1);
}

// ---- decoded-frame queue ----

// Create: a0 = queue, a1 = frame area, a2 = element area, a3 = capacity.
void F_0026CB20(lifted::Context& c) {
  const u32 queue = Lo(c, kA0), frames = Lo(c, kA1), elements = Lo(c, kA2);
  const i32 capacity = SLo(c, kA3);
  W32(queue + kFqCount, 0);
  W32(queue + kFqFrames, frames);
  W32(queue + kFqWrite, 0);
  W32(queue + kFqElements, elements);
  W32(queue + kFqCapacity, static_cast<u32>(capacity));
  for (i32 i = 0; i < capacity; ++i) {
    lifted::LoopHead(c, game::kFrameQueueCreate);
    W32(elements + static_cast<u32>(i) * kElementSize, 0);
  }
}

// Delete: does nothing.
void F_0026CB68(lifted::Context&) {}

// Reset: count = 0, write index = 0.
void F_0026CB70(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  W32(queue + kFqCount, 0);
  W32(queue + kFqWrite, 0);
}

// v0 = 1 when the queue is full.
void F_0026CB80(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  Set(c, kV0, RS32(queue + kFqCount) == RS32(queue + kFqCapacity) ? 1 : 0);
}

// Commit of the slot at the write index, with the GIF and vertical-blank interrupts masked.
void F_0026CB98(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kFrameQueueCommit + 8);
  CallArgs(c, sites.Next(), game::kDisable, {2});
  CallArgs(c, sites.Next(), game::kDisableIntc283B80, {2});
  W32(R32(queue + kFqElements) + R32(queue + kFqWrite) * kElementSize, 2);
  W32(queue + kFqCount, R32(queue + kFqCount) + 1);
  W32(queue + kFqWrite,
      static_cast<u32>(Rem(RS32(queue + kFqWrite) + 1, RS32(queue + kFqCapacity), game::kFrameQueueCommit)));
  CallArgs(c, sites.Next(), game::kEnable, {2});
  CallArgs(c, sites.Next(), game::kEnableCause, {2});
}

// v0 = the image to decode into, or 0 when the queue is full.
void F_0026CC20(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kFrameQueueSlot + 8, game::kFrameQueueFull, {queue});
  Set(c, kV0, V0(c) != 0 ? 0 : R32(queue + kFqFrames) + R32(queue + kFqWrite) * kFrameSize);
}

// v0 = 1 when the queue is empty.
void F_0026CC68(lifted::Context& c) { Set(c, kV0, RS32(Lo(c, kA0) + kFqCount) == 0 ? 1 : 0); }

// v0 = the oldest committed slot's element, or 0 when the queue is empty.
void F_0026CC78(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kFrameQueueOldest + 8, game::kFrameQueueEmpty, {queue});
  if (V0(c) != 0) {
    Set(c, kV0, 0);
    return;
  }
  const i32 capacity = RS32(queue + kFqCapacity), write = RS32(queue + kFqWrite), count = RS32(queue + kFqCount);
  Set(c, kV0,
      R32(queue + kFqElements) +
          static_cast<u32>(Rem(write + capacity - count, capacity, game::kFrameQueueOldest)) * kElementSize);
}

// Release: v0 = the count after the call.
void F_0026CCE0(lifted::Context& c) {
  const u32 queue = Lo(c, kA0);
  if (RS32(queue + kFqCount) > 0) W32(queue + kFqCount, R32(queue + kFqCount) - 1);
  Set(c, kV0, R32(queue + kFqCount));
}

// ---- decode thread and end of stream ----

// The end code into the video input ring: a0 = FmvPlayerState; v0 = 1 queued, 0 when fewer than 4
// bytes are free.
void F_0026CF50(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 words = frame.Sp(), code = frame.Sp() + 16;
  CallSites sites(game::kEndCode + 8);
  W32(code, R32(game::kEndCodeBytes));
  CallArgs(c, sites.Next(), game::kFreeRegions, {state, words, words + 4, words + 8, words + 12});
  if (RS32(words + 4) + RS32(words + 12) <= 3) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, sites.Next(), game::kTwoPartCopy,
           {Uncached(R32(words + 0)), R32(words + 4), Uncached(R32(words + 8)), R32(words + 12), code, 4, 0, 0});
  CallArgs(c, sites.Next(), game::kRingCommit, {game::kFmvPlayerState, Lo(c, kV0)});
  CallArgs(c, sites.Next(), game::kLastBlock, {state + 0x48});
  if (RS32(state + 0xA8) == 0) W32(state + 0xA8, 2);
  Set(c, kV0, 1);
}

// Drained test: a0 = FmvPlayerState; v0 = 1 when the ring is empty and the library says so.
void F_0026D020(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kDrained + 8);
  CallArgs(c, sites.Next(), game::kRingHeldBytes, {state});
  const u32 ref_site = sites.Next();
  if (V0(c) != 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, ref_site, game::kIsRefIErr, {state});
  Set(c, kV0, V0(c) != 0 ? 1 : 0);
}

// The decode thread's body: a0 = FmvPlayerState.
void F_0026D068(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kDecodeThread + 8);
  CallArgs(c, sites.Next(), game::kVideoRingReset, {state + 0x48});
  CallArgs(c, sites.Next(), game::kFrameQueueReset, {game::kFmvFrameQueue});
  CallArgs(c, sites.Next(), game::kPictureLoop, {state});
  for (;;) {
    lifted::LoopHead(c, game::kDecodeThread);
    if (RS32(game::kFmvFrameQueue + kFqCount) == 0) break;
  }
  CallArgs(c, sites.Next(), game::kStopSwap, {state, 3});
}

// The picture loop: a0 = FmvPlayerState; v0 = the library reset's result.
void F_0026D0D8(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kPictureLoop + 8);
  const u32 end_site = sites.Next(), stop_site = sites.Next(), slot_site = sites.Next(), wait_site = sites.Next(),
            decode_site = sites.Next(), fail_site = sites.Next(), commit_site = sites.Next(),
            yield_site = sites.Next(), reset_site = sites.Next();
  for (;;) {
    lifted::LoopHead(c, game::kPictureLoop);
    CallArgs(c, end_site, game::kIsEnd, {state});
    if (V0(c) != 0) break;
    CallArgs(c, stop_site, game::kStopRead, {state});
    if (V0(c) == 1) break;
    CallArgs(c, slot_site, game::kFrameQueueSlot, {game::kFmvFrameQueue});
    while (Lo(c, kV0) == 0) {
      lifted::LoopHead(c, game::kPictureLoop);
      CallFrom(c, wait_site, game::kYield);
      CallArgs(c, slot_site, game::kFrameQueueSlot, {game::kFmvFrameQueue});
    }
    const u32 image = Lo(c, kV0);
    CallArgs(c, decode_site, game::kGetPicture, {state, image, 1120});
    if (V0(c) < 0) CallArgs(c, fail_site, game::kMovieMessage, {kDecodeFailText});
    CallArgs(c, commit_site, game::kFrameQueueCommit, {game::kFmvFrameQueue});
    CallFrom(c, yield_site, game::kYield);
  }
  CallArgs(c, reset_site, game::kMpegReset, {state});
}

// Two-part copy into a ring's two free regions: as the two-piece copy.
void F_0026D2C0(lifted::Context& c) { TwoPieceCopy(c, game::kTwoPartCopy); }

// Empty routines.
void F_0026D400(lifted::Context&) {}
void F_0026D408(lifted::Context&) {}
void F_0026D410(lifted::Context&) {}
void F_0026D418(lifted::Context&) {}

// ---- decoder creation, callbacks and stop word ----

// a0 = decoder record, a1 = work area, a2 = its size, a3 = ring data, t0 = ring tags, t1 = ring
// units, t2 = time-stamp entries, t3 = their capacity; v0 = 1.
void F_0026CD00(lifted::Context& c) {
  const u32 decoder = Lo(c, kA0), work = Lo(c, kA1), work_size = Lo(c, kA2), data = Lo(c, kA3),
            tags = Lo(c, kT0), units = Lo(c, kT1), stamps = Lo(c, kT2), capacity = Lo(c, kT3);
  Frame frame(c, 16);
  CallSites sites(game::kDecoderCreate + 8);
  CallArgs(c, sites.Next(), game::kMpegCreate, {decoder, work, work_size});
  CallArgs(c, sites.Next(), game::kAddCallback, {decoder, 0, game::kOnError, 0});
  CallArgs(c, sites.Next(), game::kAddCallback, {decoder, 1, game::kOnIpuWait, 0});
  CallArgs(c, sites.Next(), game::kAddCallback, {decoder, 2, game::kOnFeedStop, 0});
  CallArgs(c, sites.Next(), game::kAddCallback, {decoder, 3, game::kOnFeedRestart, 0});
  CallArgs(c, sites.Next(), game::kAddCallback, {decoder, 4, game::kOnConversion, 0});
  CallArgs(c, sites.Next(), game::kAddCallback, {decoder, 5, game::kOnTimeStamp, 0});
  CallArgs(c, sites.Next(), game::kStopClear, {decoder});
  CallArgs(c, sites.Next(), game::kVideoRingCreate, {decoder + 0x48, data, tags, units, stamps, capacity});
  Set(c, kV0, 1);
}

// Passes the caller's a0..a3 on to the library's decode-mode setting.
void F_0026CE18(lifted::Context& c) { lifted::TailCall(c, game::kSetDecodeMode); }

// a0 = decoder record, a1 = stream type, a2 = channel, a3 = callback, t0 = its argument; v0 = 1.
void F_0026CE20(lifted::Context& c) {
  Frame frame(c, 16);
  CallFrom(c, game::kStream + 8, game::kAddStreamCallback);
  Set(c, kV0, 1);
}

// The video input ring's free regions: a0 = FmvPlayerState, a1..t0 = four result words.
void F_0026CE40(lifted::Context& c) {
  Set(c, kA0, Lo(c, kA0) + 0x48);
  lifted::TailCall(c, game::kVideoRingFree);
}

// Commits a1 bytes into the video input ring: a0 = FmvPlayerState.
void F_0026CE48(lifted::Context& c) {
  Set(c, kA0, Lo(c, kA0) + 0x48);
  lifted::TailCall(c, game::kVideoRingCommit);
}

// Stop word = 0.
void F_0026CE50(lifted::Context& c) { W32(Lo(c, kA0) + 0xA8, 0); }

// Deletes the video input ring and the decoder: a0 = FmvPlayerState; v0 = 1.
void F_0026CE58(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kDecoderDelete + 8);
  CallArgs(c, sites.Next(), game::kVideoRingDelete, {state + 0x48});
  CallArgs(c, sites.Next(), game::kMpegDelete, {state});
  Set(c, kV0, 1);
}

// Stop word = 1; v0 = 1.
void F_0026CE90(lifted::Context& c) {
  W32(Lo(c, kA0) + 0xA8, 1);
  Set(c, kV0, 1);
}

// v0 = the stop word.
void F_0026CEA0(lifted::Context& c) { Set(c, kV0, R32(Lo(c, kA0) + 0xA8)); }

// Exchanges the stop word with a1; v0 = the old one.
void F_0026CEA8(lifted::Context& c) {
  const u32 word = Lo(c, kA0) + 0xA8;
  const u32 old = R32(word);
  W32(word, Lo(c, kA1));
  Set(c, kV0, old);
}

// Queues a time stamp: a0 = FmvPlayerState, a1 = pts, a2 = dts, a3 = data address, t0 = length.
void F_0026CEB8(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  const u64 pts = c.gpr[kA1], dts = c.gpr[kA2];
  const u32 data = Lo(c, kA3), length = Lo(c, kT0);
  Frame frame(c, 32);
  const u32 entry = frame.Sp();
  W64(entry + 0x00, pts);
  W64(entry + 0x08, dts);
  W32(entry + 0x10, data - R32(state + 0x48));
  W32(entry + 0x14, length);
  CallArgs(c, game::kStamp + 8, game::kTimeStampPut, {game::kFmvVideoInputRing, entry});
}

// v0 = the bytes the video input ring holds: a0 = FmvPlayerState.
void F_0026CEF8(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kRingHeldBytes + 8, game::kVideoRingHeld, {state + 0x48});
}

// The video input ring's free space: v0 = the total, v1 = the first region's length.
void F_0026CF18(lifted::Context& c) {
  const u32 state = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 words = frame.Sp();
  CallArgs(c, game::kFreeTotal + 8, game::kFreeRegions, {state, words, words + 4, words + 8, words + 12});
  const u32 first = R32(words + 4);
  Set(c, kV0, first + R32(words + 12));
  Set(c, kV1, first);
}

// Library callback type 0: the error print; v0 = 1.
void F_0026D1A0(lifted::Context& c) {
  const u32 data = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kOnError + 8, game::kDebugPrint, {kCallbackErrorFormat, R32(data + 4)});
  Set(c, kV0, 1);
}

// Library callback type 1 (waiting for the IPU): audio step, yield, feed step; v0 = 1.
void F_0026D1C8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kOnIpuWait + 8);
  CallFrom(c, sites.Next(), game::kSendAudio);
  CallFrom(c, sites.Next(), game::kYield);
  CallArgs(c, sites.Next(), game::kFeedStep, {game::kFmvVideoInputRing});
  Set(c, kV0, 1);
}

// Library callback type 2: the player's IPU feed stops; v0 = 1.
void F_0026D200(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kOnFeedStop + 8, game::kFeedStop, {game::kFmvVideoInputRing});
  Set(c, kV0, 1);
}

// Library callback type 3: the player's IPU feed restarts; v0 = 1.
void F_0026D228(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kOnFeedRestart + 8, game::kFeedRestart, {game::kFmvVideoInputRing});
  Set(c, kV0, 1);
}

// Library callback type 4 (before an IPU conversion wait): pad poll, audio step; v0 = 1.
void F_0026D250(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kOnConversion + 8);
  CallFrom(c, sites.Next(), game::kPadPoll);
  CallFrom(c, sites.Next(), game::kSendAudio);
  Set(c, kV0, 1);
}

// Library callback type 5: the picture's time stamps into the data record a1; v0 = 1.
void F_0026D278(lifted::Context& c) {
  const u32 data = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 record = frame.Sp();
  CallArgs(c, game::kOnTimeStamp + 8, game::kTimeStampGet, {game::kFmvVideoInputRing, record});
  W64(data + 0x08, R64(record + 0x00));
  W64(data + 0x10, R64(record + 0x08));
  Set(c, kV0, 1);
}

// One audio transfer step into the IOP play buffer.
void F_0026D3F0(lifted::Context& c) {
  Set(c, kA0, game::kFmvAudioStream);
  lifted::TailCall(c, game::kAudioStep);
}

// ---- the developer screens: records, words and routines ----

namespace {

// The machine tuning pages.
constexpr u32 kTuningParams = 0x01D27AD8, kTuningBlock = 0x01D27FD8, kTuningIntegers = 0x01D28018;
constexpr u32 kEntryWords = 0x004298C8, kSlotValue0 = 0x00441650, kSlotValue1 = 0x00441654,
              kSlotValue6a = 0x00441658, kSlotValue6b = 0x0044165C;
constexpr u32 kEditedIntegers = 0x002AD1AC;
constexpr u32 kSmallData16 = 0x004411F0, kSmallData32 = 0x004411F8;

// The light and fog editor: the stage block word, the selection words, the edit buffer and the
// constants it reads.
constexpr u32 kFogEntries = 0x76280, kLightSets = 0x76480, kFogRanges = 0x76C80;
constexpr u32 kLightFogRows = 0x0042A880, kSaveNameFormat = 0x00439B90;
constexpr u32 kF180 = 0x43340000, kF255 = 0x437F0000, kFHalf = 0x3F000000;

// The keyed text reader: the shared line buffer's words, the settings record and the routines.
constexpr u32 kLineBuffer = 0x004411E4, kLineLimit = 0x004411EC;
constexpr u32 kEndMark = 0x1A;

// x rem n, the signed 32-bit remainder (sign of the dividend), of a 32-bit sum.
i32 Rem(u32 x, i32 n) { return static_cast<i32>(x) % n; }

// n bytes from source to destination, one byte at a time, each pass after the first charged one
// unit at head.
void CopyBytes(Context& c, u32 destination, u32 source, u32 n, u32 head) {
  for (u32 i = 0; i < n; ++i) {
    if (i != 0) lifted::LoopHead(c, head);
    W8(destination + i, R8(source + i));
  }
}

// The field offset in a 14-byte entry and its width (1 or 2 bytes) of the widened word 6j + i.
u32 EntryFieldOffset(u32 i) {
  switch (i) {
    case 0: return 10;
    case 1: return 12;
    case 2: return 3;
    case 3: return 4;
    case 4: return 6;
    default: return 8;
  }
}
bool EntryFieldIsByte(u32 i) { return i == 2 || i == 3; }

// The keyed value reader with the format string at format (F_0026EC80, F_0026ED50).
void KeyedValues(Context& c, u32 entry, u32 format) {
  const u32 stream = Lo(c, kA0), key = Lo(c, kA1), destination = Lo(c, kA2);
  const i32 count = SLo(c, kA3);
  Frame frame(c, 16);
  CallSites sites(entry + 8);
  const u32 rewind_site = sites.Next(), find_site = sites.Next(), line_site = sites.Next(),
            scan_site = sites.Next(), next_line_site = sites.Next(), next_scan_site = sites.Next();
  if (key != 0 && R8(key) != 0) {
    CallArgs(c, rewind_site, game::kTextRewind, {stream});
    CallArgs(c, find_site, game::kTextFindKey, {stream, key});
    if (V0(c) == 0) {
      Set(c, kV0, 0);
      return;
    }
  }
  CallArgs(c, line_site, game::kTextNextLine, {R32(kLineBuffer), R32(kLineLimit), stream});
  const u32 line = Lo(c, kV0);
  if (line == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, scan_site, game::kScanString, {line, format, destination});
  i32 stored = V0(c) == 1 ? 1 : 0;
  for (;;) {
    lifted::LoopHead(c, entry);
    if (stored >= count) break;
    CallArgs(c, next_line_site, game::kTextNextLine, {R32(kLineBuffer), R32(kLineLimit), stream});
    const u32 next = Lo(c, kV0);
    if (next == 0) break;
    CallArgs(c, next_scan_site, game::kScanString, {next, format, destination + 4 * static_cast<u32>(stored)});
    if (V0(c) == 1) ++stored;
  }
  Set(c, kV0, static_cast<u32>(stored));
}

// The page switch's named addresses: its entry and the entries of its seven page bodies.
bool PageSwitchNamed(u32 a) {
  switch (a) {
    case game::kPageSwitch:
    case game::kBodyA:
    case game::kBodyB:
    case game::kBodyC:
    case game::kBodyD:
    case game::kBodyDJump:
    case game::kBodyE:
    case game::kBodyF:
    case game::kBodyFRun:
    case game::kBodyG:
    case game::kBodyGJump:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- the HUD element debug editor ----

// v0 = the element table, v1 = the selected element's record, kept in HudEditElement.
void F_0026D420(lifted::Context& c) {
  const u32 element = game::kHudElementRecords + (R32(game::kHudEditIndex) << 6);
  W32(game::kHudEditElement, element);
  Set(c, kV0, game::kHudElementRecords);
  Set(c, kV1, element);
}

// One editor step on the element at HudEditElement.
void F_0026D440(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kHudEditStep + 8);
  const u32 next_site = sites.Next(), previous_site = sites.Next(), toggle_site = sites.Next();
  const u32 e = R32(game::kHudEditElement);
  auto held = [](u32 bits) { return (R32(game::kPadDown) & bits) != 0; };
  if (held(0x400)) {
    if (held(0x10)) W32(e + 20, static_cast<u32>(Rem(R32(e + 20) + 447, 448)));
    if (held(0x40)) W32(e + 20, static_cast<u32>(Rem(R32(e + 20) + 1, 448)));
    if (held(0x20)) W32(e + 16, static_cast<u32>(Rem(R32(e + 16) + 1, 640)));
    if (held(0x80)) W32(e + 16, static_cast<u32>(Rem(R32(e + 16) + 639, 640)));
  }
  auto value_step = [&](u32 button, u32 offset) {
    if (!held(button)) return;
    if (held(0x10)) W32(e + offset, R32(e + offset) + 1);
    if (held(0x40)) W32(e + offset, R32(e + offset) - 1);
  };
  value_step(0x2000, 32);
  value_step(0x1000, 36);
  value_step(0x4000, 40);
  value_step(0x8000, 44);
  for (u32 offset : {44u, 32u, 36u, 40u}) W32(e + offset, static_cast<u32>(Rem(R32(e + offset) + 256, 256)));
  CallFrom(c, next_site, game::kHudPressed);
  if ((Lo(c, kV0) & 0x800) != 0) W32(game::kHudEditIndex, R32(game::kHudEditIndex) + 1);
  CallFrom(c, previous_site, game::kHudPressed);
  if ((Lo(c, kV0) & 0x200) != 0) W32(game::kHudEditIndex, R32(game::kHudEditIndex) - 1);
  CallFrom(c, toggle_site, game::kHudPressed);
  if ((Lo(c, kV0) & 0x100) != 0) {
    const u32 shown = R32(game::kHudEditElement);
    W8(shown, R8(shown) == 0 ? 1 : 0);
  }
  W32(game::kHudEditIndex, static_cast<u32>(Rem(R32(game::kHudEditIndex) + 33, 33)));
}

// v0 = the port-1 buttons newly pressed this frame.
void F_0026D720(lifted::Context& c) { Set(c, kV0, R32(game::kPadDown) & R32(game::kPadPrevious) & 0xFFFF); }

// One editor step on the two HUD floats.
void F_0026D890(lifted::Context& c) {
  Frame frame(c, 16);
  const CallSites sites(game::kFloatStep + 8);
  auto step = [&](u32 site, u32 button, u32 value, bool up, u32 delta) {
    CallFrom(c, site, game::kHudPressed);
    if ((Lo(c, kV0) & button) != 0) W32(value, up ? FloatAdd(R32(value), delta) : FloatSub(R32(value), delta));
  };
  step(sites.At(0), 0x800, game::kHudScale, true, 0x40200000);  // 2.5
  step(sites.At(1), 0x200, game::kHudScale, false, 0x40200000);
  step(sites.At(2), 0x400, game::kHudFade, true, 0x3F000000);  // 0.5
  step(sites.At(3), 0x100, game::kHudFade, false, 0x3F000000);
  auto clamp = [](u32 value, u32 high, u32 low) {
    const u32 v = R32(value);
    W32(value, FloatAtLeast(v, high) ? high : FloatAtMost(v, low) ? low : v);
  };
  clamp(game::kHudScale, 0x43FA0000, 0x42C80000);  // 500.0, 100.0
  clamp(game::kHudFade, 0x43480000, 0x42480000);   // 200.0, 50.0
}

// ---- the machine tuning pages ----

// The page switch: a0 = page number 1..7; runs the page body the jump word names.
void F_0026D9C0(lifted::Context& c) {
  Frame frame(c, 32);
  W64(frame.Sp() + 16, c.gpr[kRa]);
  W64(frame.Sp() + 0, c.gpr[kS0]);
  CallSites sites(game::kPageSwitch + 8);
  const u32 params_site = sites.Next(), block_site = sites.Next(), integers_site = sites.Next();
  StretchEntry entry;
  u32 at = game::kPageSwitch;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kEntriesPage, PageSwitchNamed));
    switch (at) {
      case game::kPageSwitch: {
        // Also where a jump word naming the entry's own stretch comes back to: a0 then holds a
        // code address, which is never a page number.
        const u32 number = Lo(c, kA0);
        if (number - 1 >= 7) {
          Set(c, kV0, 0);
          return;
        }
        const u32 target = R32(game::kPageJumps + 4 * (number - 1));
        Set(c, kA0, target);
        if (!entry.Jump(target, game::kPageSwitch, game::kEntriesPage, PageSwitchNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      case game::kBodyA:
        frame.Leave();
        lifted::TailCall(c, game::kEntriesPage);
        return;
      case game::kBodyB:
        frame.Leave();
        PutArgs(c, {0x00429130, 3});
        lifted::TailCall(c, game::kFloatMenu);
        return;
      case game::kBodyC: {
        CopyBytes(c, kTuningParams, R32(game::kCurrentMachine) + 0x730, 1280, game::kBodyC);
        CallArgs(c, params_site, game::kFloatMenu, {0x004299E8, 22});
        CopyBytes(c, R32(game::kCurrentMachine) + 0x730, kTuningParams, 1280, game::kBodyC);
        return;
      }
      case game::kBodyD:
        at = game::kBodyDJump;
        continue;
      case game::kBodyDJump:
        frame.Leave();
        lifted::TailCall(c, game::kFloatPage);
        return;
      case game::kBodyE: {
        CopyBytes(c, kTuningBlock, R32(R32(game::kCurrentMachine) + 0x7C0), 64, game::kBodyE);
        CallArgs(c, block_site, game::kShortMenu, {0x0042A090, 13, kSmallData16, 0});
        CopyBytes(c, R32(R32(game::kCurrentMachine) + 0x7C0), kTuningBlock, 64, game::kBodyE);
        return;
      }
      case game::kBodyF:
        at = game::kBodyFRun;
        continue;
      case game::kBodyFRun: {
        for (u32 i = 0; i < 8; ++i) {
          if (i != 0) lifted::LoopHead(c, game::kBodyFRun);
          W32(kTuningIntegers + 4 * i, FloatFromInt(R32(kEditedIntegers + 4 * i)));
        }
        CallArgs(c, integers_site, game::kFloatMenu, {0x00429C40, 16});
        for (u32 i = 0; i < 8; ++i) {
          if (i != 0) lifted::LoopHead(c, game::kBodyFRun);
          W32(kEditedIntegers + 4 * i, IntFromFloat(R32(kTuningIntegers + 4 * i)));
        }
        return;
      }
      case game::kBodyG:
        at = game::kBodyGJump;
        continue;
      default:  // kBodyGJump
        frame.Leave();
        lifted::TailCall(c, game::kLightFogEditor);
        return;
    }
  }
}

// The page of the three 14-byte entries at the word M + 0x7c4.
void F_0026DD98(lifted::Context& c) {
  Frame frame(c, 16);
  u32 entries = R32(R32(game::kCurrentMachine) + 0x7C4);
  for (u32 n = 0; n < 18; ++n) {
    lifted::LoopHead(c, game::kEntriesPage);
    const u32 field = entries + 14 * (n / 6) + EntryFieldOffset(n % 6);
    W32(kEntryWords + 4 * n, EntryFieldIsByte(n % 6) ? R8(field) : static_cast<u32>(RS16(field)));
  }
  CallArgs(c, game::kEntriesPage + 8, game::kWordMenu, {0x0042A1C8, 54, kSmallData32, 0});
  entries = R32(R32(game::kCurrentMachine) + 0x7C4);
  for (u32 n = 0; n < 18; ++n) {
    lifted::LoopHead(c, game::kEntriesPage);
    const u32 field = entries + 14 * (n / 6) + EntryFieldOffset(n % 6);
    if (EntryFieldIsByte(n % 6)) {
      W8(field, R32(kEntryWords + 4 * n));
      entries = R32(R32(game::kCurrentMachine) + 0x7C4);
    } else {
      W16(field, R32(kEntryWords + 4 * n));
    }
  }
}

// The 55-row float page, then the rebuild of the current machine's MachineParamRecord.
void F_0026DF40(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kFloatPage + 8, game::kFloatMenu, {0x00429408, 55});
  const u32 machine = R32(game::kCurrentMachine);
  const u32 player = R32(machine);
  PutArgs(c, {machine + 0x730, 0x002B93F0 + 4736 * player, 0x003B8C80 + 656 * player});
  frame.Leave();
  lifted::TailCall(c, game::kBuildParamRecord);
}

// The page of a kind-0 equipment slot: a0 = MachineObject; v0, v1 = the two slot values.
void F_0026DF98(lifted::Context& c) {
  const u32 machine = Lo(c, kA0);
  const u32 slot = machine + 0x8B0 + 128 * R8(machine + 0x1C);
  const u32 k = R8(slot + 102);
  if (k == 0 || R8(slot + 6) != 0) return;
  Frame frame(c, 16);
  const u32 set = R32(R32(game::kDataPack) + 20 + 8 * k);
  constexpr u32 kRows = 0x0042A600;
  for (u32 b = 0; b < 4; ++b) {
    W32(kRows + 20 * (0 + b) + 4, set + 64 * b + 24);
    W32(kRows + 20 * (4 + b) + 4, set + 64 * b + 28);
    W32(kRows + 20 * (8 + b) + 4, set + 64 * b + 20);
    W32(kRows + 20 * (12 + b) + 4, set + 64 * b + 32);
  }
  W32(kSlotValue0, FloatFromInt(static_cast<u32>(RS16(slot + 104))));
  W32(kSlotValue1, FloatFromInt(static_cast<u32>(RS16(slot + 106))));
  CallArgs(c, game::kEquipmentKind0Page + 8, game::kFloatMenu, {kRows, 18});
  const u32 first = IntFromFloat(R32(kSlotValue0));
  W16(slot + 104, first);
  const u32 second = IntFromFloat(R32(kSlotValue1));
  W16(slot + 106, second);
  Set(c, kV0, first);
  Set(c, kV1, second);
}

// The page of a kind-6 equipment slot: a0 = MachineObject; v0 = the parameter set, or 6.
void F_0026E0F8(lifted::Context& c) {
  const u32 machine = Lo(c, kA0);
  const u32 slot = machine + 0x8B0 + 128 * R8(machine + 0x1C);
  const u32 k = R8(slot + 102);
  if (k == 0 || R8(slot + 6) != 6) {
    Set(c, kV0, 6);
    return;
  }
  Frame frame(c, 16);
  const u32 set_word = R32(game::kDataPack) + 20 + 8 * k;
  const u32 set = R32(set_word);
  constexpr u32 kRows = 0x0042A768;
  for (u32 b = 0; b < 3; ++b) {
    W32(kRows + 20 * (0 + b) + 4, set + 64 * b + 24);
    W32(kRows + 20 * (3 + b) + 4, set + 64 * b + 28);
    W32(kRows + 20 * (6 + b) + 4, set + 64 * b + 20);
    W32(kRows + 20 * (9 + b) + 4, set + 64 * b + 32);
  }
  W32(kSlotValue6a, FloatFromInt(static_cast<u32>(RS16(slot + 104))));
  W32(kSlotValue6b, FloatFromInt(static_cast<u32>(RS16(slot + 106))));
  CallArgs(c, game::kEquipmentKind6Page + 8, game::kFloatMenu, {kRows, 14});
  const u32 again = R32(set_word);
  for (u32 i = 0; i < 16; i += 4) W32(again + 212 + i, R32(again + 148 + i));
  W16(slot + 104, IntFromFloat(R32(kSlotValue6a)));
  W16(slot + 106, IntFromFloat(R32(kSlotValue6b)));
  Set(c, kV0, again);
}

// ---- the stage light and fog editor ----

// One frame of the editor: selection, the edit buffer filled from the stage's tables, the
// parameter menu, the buffer written back, the light-direction lines and the save chord.
void F_0026E288(lifted::Context& c) {
  Frame frame(c, 0x70);
  const u32 direction = frame.Sp(), angles = frame.Sp() + 0x10, rotation = frame.Sp() + 0x20;
  CallSites sites(game::kLightFogEditor + 8);
  const u32 light_site = sites.Next(), fog_site = sites.Next(), to_floats_site = sites.Next(),
            angles_site = sites.Next(), menu_site = sites.Next(), to_ints_site = sites.Next(),
            coefficients_site = sites.Next(), rotate_x_site = sites.Next(), rotate_y_site = sites.Next(),
            line_site = sites.Next(), name_site = sites.Next(), save_site = sites.Next();
  const u32 pressed = R16(game::kPadDown) & R16(game::kPadPrevious);
  CallArgs(c, light_site, game::kStepWord, {pressed, 0x800, 0x400, game::kLightIndex, 1, 0, 15, 1});
  CallArgs(c, fog_site, game::kStepWord, {pressed, 0x200, 0x100, game::kFogIndex, 1, 0, 7, 1});
  const u32 block = R32(game::kStageData);
  const u32 fog = block + kFogEntries + 32 * R32(game::kFogIndex);
  const u32 range = block + kFogRanges + 16 * R32(game::kFogIndex);
  const u32 light = block + kLightSets + 128 * R32(game::kLightIndex);
  for (u32 i = 0; i < 16; i += 4) W32(game::kEditRange + i, R32(range + i));
  CallArgs(c, to_floats_site, game::kToFloats, {game::kEditParams, fog});
  for (u32 r = 0; r < 4; ++r) {
    for (u32 k = 0; k < 3; ++k) {
      lifted::LoopHead(c, game::kLightFogEditor);
      W32(game::kEditColours + 16 * r + 4 * k, FloatMul(R32(light + 0x40 + 16 * r + 4 * k), kF255));
    }
  }
  for (u32 k = 0; k < 3; ++k) {
    lifted::LoopHead(c, game::kLightFogEditor);
    for (u32 row = 0; row < 4; ++row) W32(direction + 4 * row, R32(light + 0x10 * row + 4 * k));
    CallArgs(c, angles_site, game::kAngles, {angles, direction});
    W32(game::kEditAngles + 8 * k, FloatDiv(FloatMul(kF180, R32(angles)), R32(game::kRadiansToDegrees)));
    W32(game::kEditAngles + 8 * k + 4, FloatDiv(FloatMul(kF180, R32(angles + 4)), R32(game::kRadiansToDegrees)));
  }
  CallArgs(c, menu_site, game::kFloatMenu, {kLightFogRows, 27});
  for (u32 i = 0; i < 16; i += 4) W32(range + i, R32(game::kEditRange + i));
  CallArgs(c, to_ints_site, game::kToInt, {fog, game::kEditParams});
  PutArgs(c, {fog + 0x18, fog + 0x1C});
  CallFloats(c, coefficients_site, game::kFogCoefficients,
             {R32(game::kEditRange + 8), R32(game::kEditRange + 12), R32(game::kEditRange), R32(game::kEditRange + 4)});
  for (u32 r = 0; r < 4; ++r) {
    for (u32 k = 0; k < 3; ++k) {
      lifted::LoopHead(c, game::kLightFogEditor);
      W32(light + 0x40 + 16 * r + 4 * k, FloatDiv(R32(game::kEditColours + 16 * r + 4 * k), kF255));
    }
  }
  for (u32 k = 0; k < 3; ++k) {
    lifted::LoopHead(c, game::kLightFogEditor);
    PutArgs(c, {rotation, game::kBaseMatrix});
    CallFloats(c, rotate_x_site, game::kRotateX,
               {FloatDiv(FloatMul(R32(game::kEditAngles + 8 * k), R32(game::kDegreesToRadians)), kF180)});
    PutArgs(c, {rotation, rotation});
    CallFloats(c, rotate_y_site, game::kRotateY,
               {FloatDiv(FloatMul(R32(game::kEditAngles + 8 * k + 4), R32(game::kDegreesToRadians)), kF180)});
    CallArgs(c, line_site, game::kLightLine, {rotation + 0x20, light + 0x40 + 16 * k});
    W32(light + 4 * k, R32(rotation + 0x20));
    W32(light + 0x10 + 4 * k, R32(rotation + 0x24));
    W32(light + 0x20 + 4 * k, R32(rotation + 0x28));
  }
  if (R32(game::kPadDown) == 0xF00 && (R32(game::kPadPrevious) & 0xF00) != 0) {
    const u32 n = R32(game::kNextMode);
    CallArgs(c, name_site, game::kSprintf, {game::kEditName, kSaveNameFormat, n, n});
    CallArgs(c, save_site, game::kTableWriter, {game::kEditName});
  }
}

// Fog coefficients: f12 = A1, f13 = A2, f14 = z1, f15 = z2; b into [a0], a into [a1].
void F_0026E700(lifted::Context& c) {
  const u32 a1 = c.fpr[12], a2 = c.fpr[13], z1 = c.fpr[14], z2 = c.fpr[15];
  const u32 d = FloatSub(z2, z1);
  const u32 s = FloatAdd(z2, z1);
  const u32 y2 = FloatSub(kF255, a2), y1 = FloatSub(kF255, a1);
  const u32 n = FloatSub(y2, y1);
  const u32 m = FloatAdd(y2, y1);
  const u32 p = FloatMul(z1, FloatNeg(z2));
  const u32 k = FloatDiv(n, d);
  const u32 q = FloatMul(s, k);
  const u32 a = FloatMul(k, p);
  const u32 b = FloatMul(FloatAdd(q, m), kFHalf);
  W32(Lo(c, kA0), b);
  W32(Lo(c, kA1), a);
}

// One light-direction line: a0 = direction Vector4, a1 = three colour floats.
void F_0026E758(lifted::Context& c) {
  const u32 direction = Lo(c, kA0), colour = Lo(c, kA1);
  Frame frame(c, 0xA0);
  const u32 view = frame.Sp(), t = frame.Sp() + 0x40, s = frame.Sp() + 0x50, rgba = frame.Sp() + 0x60,
            positions = frame.Sp() + 0x70;
  CallSites sites(game::kLightLine + 8);
  const u32 view_site = sites.Next(), screen_site = sites.Next(), prim_site = sites.Next();
  for (u32 i = 0; i < 48; i += 4) W32(view + i, R32(game::kWorldToView + i));
  CallArgs(c, view_site, game::kTransform, {t, view, direction});
  W32(t + 8, 0);
  CallArgs(c, screen_site, game::kTransform, {s, game::kViewToScreen, t});
  const u32 x = 0x8E00 + IntFromFloat(R32(s)), y = 0x8480 + IntFromFloat(R32(s + 4));
  W32(positions + 0x00, x);
  W32(positions + 0x04, y);
  W32(positions + 0x08, 0);
  W32(positions + 0x0C, 0);
  W32(positions + 0x10, 0x8E00);
  W32(positions + 0x14, 0x8480);
  W32(positions + 0x18, 0);
  W32(positions + 0x1C, 0);
  W32(rgba + 0x0, IntFromFloat(FloatMul(R32(colour), kF255)));
  W32(rgba + 0x4, IntFromFloat(FloatMul(R32(colour + 4), kF255)));
  W32(rgba + 0x8, IntFromFloat(FloatMul(R32(colour + 8), kF255)));
  W32(rgba + 0xC, 128);
  CallArgs(c, prim_site, game::kLine, {rgba, positions, 0x2060C000});
}

// The table file writer: a0 = path; v0 = 1 when the file was opened for writing, else 0.
void F_0026E8A8(lifted::Context& c) {
  const u32 path = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kTableWriter + 8);
  const u32 create_site = sites.Next(), create_close_site = sites.Next(), open_site = sites.Next(),
            flush_site = sites.Next(), fog_site = sites.Next(), light_site = sites.Next(),
            range_site = sites.Next(), close_site = sites.Next();
  CallArgs(c, create_site, game::kFileOpen, {path, 0x202});
  CallArgs(c, create_close_site, game::kFileClose, {Lo(c, kV0)});
  CallArgs(c, open_site, game::kFileOpen, {path, 2});
  const u32 fd = Lo(c, kV0);
  if (static_cast<i32>(fd) < 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, flush_site, game::kFlushCache, {0});
  CallArgs(c, fog_site, game::kFileWrite, {fd, R32(game::kStageData) + kFogEntries, 512});
  CallArgs(c, light_site, game::kFileWrite, {fd, R32(game::kStageData) + kLightSets, 2048});
  CallArgs(c, range_site, game::kFileWrite, {fd, R32(game::kStageData) + kFogRanges, 256});
  CallArgs(c, close_site, game::kFileClose, {fd});
  Set(c, kV0, 1);
}

// ---- the keyed text file reader ----

// Opens no stream: v0 = 0.
void F_0026E958(lifted::Context& c) { Set(c, kV0, 0); }

// a0 = TextStream or 0: closes its descriptor; v0 = the close result, or 0.
void F_0026E960(lifted::Context& c) {
  const u32 stream = Lo(c, kA0);
  if (stream == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kTextStreamClose + 8, game::kFileClose, {R32(stream)});
}

// a0 = TextStream: v0 = its next byte, sign-extended, or the end mark 0x1a.
void F_0026E988(lifted::Context& c) {
  const u32 stream = Lo(c, kA0);
  if (R32(stream + 0x04) == 0) {
    Frame frame(c, 16);
    CallArgs(c, game::kTextChar + 8, game::kFileServerRead, {R32(stream), R32(stream + 0x14), R32(stream + 0x18)});
    const u32 n = Lo(c, kV0);
    W32(stream + 0x04, n);
    W32(stream + 0x10, R32(stream + 0x14));
    if (n == 0) {
      Set(c, kV0, kEndMark);
      return;
    }
  }
  W32(stream + 0x04, R32(stream + 0x04) - 1);
  const u32 p = R32(stream + 0x10);
  const i32 byte = RS8(p);
  W32(stream + 0x10, p + 1);
  Set(c, kV0, static_cast<u32>(byte));
}

// a0 = TextStream or 0: seeks to the file's start and clears +0x0c; v0 = 1, or 0.
void F_0026E9F8(lifted::Context& c) {
  const u32 stream = Lo(c, kA0);
  if (stream == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kTextRewind + 8, game::kFileSeek, {R32(stream), 0, 0});
  W32(stream + 0x0C, 0);
  Set(c, kV0, 1);
}

// One line: a0 = buffer, a1 = limit, a2 = TextStream; v0 = a0, or 0.
void F_0026EA40(lifted::Context& c) {
  const u32 buffer = Lo(c, kA0), stream = Lo(c, kA2);
  const i32 limit = SLo(c, kA1);
  if (limit < 1 || stream == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallSites sites(game::kTextLine + 8);
  const u32 char_site = sites.Next(), second_site = sites.Next();
  W8(buffer, 0);
  i32 i = 0;
  u32 p = buffer;
  for (;;) {
    lifted::LoopHead(c, game::kTextLine);
    if (i >= limit) break;
    CallArgs(c, char_site, game::kTextChar, {stream});
    const u32 ch = Lo(c, kV0) & 0xFF;
    if (ch == 0x0A) break;
    if (ch == kEndMark && i == 0) {
      Set(c, kV0, 0);
      return;
    }
    W8(p, ch);
    if ((ch & 0x80) != 0) {
      CallArgs(c, second_site, game::kTextChar, {stream});
      W8(p + 1, Lo(c, kV0));
      ++p;
      ++i;
    }
    ++p;
    ++i;
  }
  W8(buffer + static_cast<u32>(i), 0);
  Set(c, kV0, buffer);
}

// a0 = string: v0 = its first byte that is neither a space nor a tab.
void F_0026EB20(lifted::Context& c) {
  u32 p = Lo(c, kA0);
  for (;;) {
    lifted::LoopHead(c, game::kTextSkipBlanks);
    const u32 ch = R8(p);
    if (ch != 0x20 && ch != 0x09) break;
    ++p;
  }
  Set(c, kV0, p);
}

// a0 = string: cuts it at a '#' or at two slashes; v0 = its text after the blanks.
void F_0026EB60(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kTextCutComment + 8, game::kTextSkipBlanks, {Lo(c, kA0)});
  const u32 text = Lo(c, kV0);
  for (u32 p = text;; ++p) {
    lifted::LoopHead(c, game::kTextCutComment);
    const u32 ch = R8(p);
    if (ch == 0) break;
    if (ch == '#' || (ch == '/' && R8(p + 1) == '/')) {
      W8(p, 0);
      break;
    }
  }
  Set(c, kV0, text);
}

// The next line without blanks or comment: a0 = buffer, a1 = limit, a2 = TextStream; v0 = its
// text, or 0 at the end.
void F_0026EBC0(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kTextNextLine + 8);
  const u32 line_site = sites.Next(), cut_site = sites.Next();
  CallArgs(c, line_site, game::kTextLine, {Lo(c, kA0), Lo(c, kA1), Lo(c, kA2)});
  const u32 line = Lo(c, kV0);
  if (line == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, cut_site, game::kTextCutComment, {line});
}

// a0 = TextStream, a1 = key: reads lines until one begins with the key; v0 = 1 when found.
void F_0026EBF0(lifted::Context& c) {
  const u32 stream = Lo(c, kA0), key = Lo(c, kA1);
  if (key == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallSites sites(game::kTextFindKey + 8);
  const u32 length_site = sites.Next(), line_site = sites.Next(), compare_site = sites.Next();
  CallArgs(c, length_site, game::kStringLength, {key});
  const u32 n = Lo(c, kV0);
  if (n == 0) {
    Set(c, kV0, 0);
    return;
  }
  for (;;) {
    lifted::LoopHead(c, game::kTextFindKey);
    CallArgs(c, line_site, game::kTextNextLine, {R32(kLineBuffer), R32(kLineLimit), stream});
    const u32 line = Lo(c, kV0);
    if (line == 0) {
      Set(c, kV0, 0);
      return;
    }
    CallArgs(c, compare_site, game::kStringCompareN, {line, key, n});
    if (Lo(c, kV0) == 0) {
      Set(c, kV0, 1);
      return;
    }
  }
}

// Keyed values with the format string at 0x441208: a0 = TextStream, a1 = key or 0, a2 = words,
// a3 = count; v0 = the number stored.
void F_0026EC80(lifted::Context& c) { KeyedValues(c, game::kTextValues, 0x00441208); }

// The same with the format string at 0x441210.
void F_0026ED50(lifted::Context& c) { KeyedValues(c, 0x0026ED50, 0x00441210); }

// The settings loader: a0 = path; v0 = 1 when a stream was opened, else 0.
void F_0026EE20(lifted::Context& c) {
  const u32 path = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 word = frame.Sp();
  const CallSites sites(game::kSettingsLoad + 8);
  CallArgs(c, sites.At(0), game::kTextOpen, {path, 1});
  const u32 stream = Lo(c, kV0);
  if (stream == 0) {
    Set(c, kV0, 0);
    return;
  }
  auto read = [&](u32 site, u32 key, u32 destination) {
    CallArgs(c, site, game::kTextValues, {stream, key, destination, 1});
    return V0(c);
  };
  read(sites.At(1), 0x00439BB8, game::kSettingsRecord + 0x00);
  read(sites.At(2), 0x00439BC8, game::kSettingsRecord + 0x08);
  read(sites.At(3), 0x00439BD8, game::kSettingsRecord + 0x0C);
  read(sites.At(4), 0x00441218, game::kSettingsRecord + 0x04);
  read(sites.At(5), 0x00439BE8, game::kSettingsRecord + 0x10);
  read(sites.At(6), 0x00439BF8, game::kSettingsRecord + 0x14);
  read(sites.At(7), 0x00439C08, game::kSettingsRecord + 0x18);
  if (read(sites.At(8), 0x00439C18, word) != 0) {
    const u32 flag = R32(word) != 0 ? 1 : 0;
    W8(game::kLevelOff, flag);
    W8(0x003B8F70, flag);
  }
  if (read(sites.At(9), 0x00439C28, word) != 0) {
    W32(game::kSettingsRecord + 0x1C, 0);
    i32 w = RS32(word);
    for (u32 d = 0;; ++d) {
      lifted::LoopHead(c, game::kSettingsLoad);
      const i32 digit = w % 10;
      w /= 10;
      if (digit != 0) W32(game::kSettingsRecord + 0x1C, R32(game::kSettingsRecord + 0x1C) | 1u << (d & 31));
      if (w == 0) break;
    }
  }
  CallArgs(c, sites.At(10), game::kTextStreamClose, {stream});
  Set(c, kV0, 1);
}

// Takes a0 and a1 and leaves nothing any caller can observe.
void F_0026EFD0(lifted::Context&) {}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00269478, F_00269478, nullptr, 32},
    {0x00269498, F_00269498, nullptr, 104},
    {0x00269500, F_00269500, nullptr, 320},
    {0x00269640, F_00269640, nullptr, 104},
    {0x002696A8, F_002696A8, nullptr, 584},
    {0x002698F0, F_002698F0, nullptr, 8},
    {0x002698F8, F_002698F8, nullptr, 792},
    {0x00269C10, F_00269C10, nullptr, 168},
    {0x00269CB8, F_00269CB8, nullptr, 24},
    {0x00269CD0, F_00269CD0, nullptr, 16},
    {0x00269CE0, F_00269CE0, nullptr, 128},
    {0x00269D60, F_00269D60, nullptr, 200},
    {0x00269E28, F_00269E28, nullptr, 32},
    {0x00269E48, F_00269E48, nullptr, 160},
    {0x00269EE8, F_00269EE8, nullptr, 128},
    {0x00269F68, F_00269F68, nullptr, 24},
    {0x00269F80, F_00269F80, nullptr, 216},
    {0x0026A058, F_0026A058, nullptr, 416},
    {0x0026A1F8, F_0026A1F8, nullptr, 168},
    {0x0026A2A0, F_0026A2A0, nullptr, 328},
    {0x0026A3E8, F_0026A3E8, nullptr, 120},
    {0x0026A460, F_0026A460, nullptr, 536},
    {0x0026A678, F_0026A678, nullptr, 8},
    {0x0026A680, F_0026A680, nullptr, 920},
    {0x0026AA18, F_0026AA18, nullptr, 56},
    {0x0026AA50, F_0026AA50, nullptr, 304},
    {0x0026AB80, F_0026AB80, nullptr, 192},
    {0x0026AC40, F_0026AC40, nullptr, 176},
    {0x0026ACF0, F_0026ACF0, nullptr, 88},
    {0x0026AD48, F_0026AD48, nullptr, 88},
    {0x0026ADA0, F_0026ADA0, nullptr, 48},
    {0x0026ADD0, F_0026ADD0, nullptr, 32},
    {0x0026ADF0, F_0026ADF0, nullptr, 104},
    {0x0026AE58, F_0026AE58, nullptr, 160},
    {0x0026AEF8, F_0026AEF8, nullptr, 136},
    {0x0026AF80, F_0026AF80, nullptr, 48},
    {0x0026AFB0, F_0026AFB0, nullptr, 80},
    {0x0026B000, F_0026B000, nullptr, 56},
    {0x0026B038, F_0026B038, nullptr, 72},
    {0x0026B080, F_0026B080, nullptr, 120},
    {0x0026B0F8, F_0026B0F8, nullptr, 64},
    {0x0026B138, F_0026B138, nullptr, 48},
    {0x0026B168, F_0026B168, nullptr, 40},
    {0x0026B190, F_0026B190, nullptr, 120},
    {0x0026B208, F_0026B208, nullptr, 96},
    {0x0026B268, F_0026B268, nullptr, 48},
    {0x0026B298, F_0026B298, nullptr, 48},
    {0x0026B2C8, F_0026B2C8, nullptr, 48},
    {0x0026B2F8, F_0026B2F8, nullptr, 40},
    {0x0026B320, F_0026B320, nullptr, 48},
    {0x0026B350, F_0026B350, nullptr, 288},
    {0x0026B470, F_0026B470, nullptr, 64},
    {0x0026B4B0, F_0026B4B0, nullptr, 64},
    {0x0026B4F0, F_0026B4F0, nullptr, 16},
    {0x0026B500, F_0026B500, nullptr, 296},
    {0x0026B628, F_0026B628, nullptr, 216},
    {0x0026B700, F_0026B700, nullptr, 304},
    {0x0026B830, F_0026B830, nullptr, 24},
    {0x0026B848, F_0026B848, nullptr, 8},
    {0x0026B850, F_0026B850, nullptr, 48},
    {0x0026B880, F_0026B880, nullptr, 72},
    {0x0026B8C8, F_0026B8C8, nullptr, 72},
    {0x0026B910, F_0026B910, nullptr, 40},
    {0x0026B938, F_0026B938, nullptr, 88},
    {0x0026B990, F_0026B990, nullptr, 200},
    {0x0026BA58, F_0026BA58, nullptr, 64},
    {0x0026BA98, F_0026BA98, nullptr, 72},
    {0x0026BAE0, F_0026BAE0, nullptr, 72},
    {0x0026BB28, F_0026BB28, nullptr, 40},
    {0x0026BB50, F_0026BB50, nullptr, 376},
    {0x0026BCC8, F_0026BCC8, nullptr, 248},
    {0x0026BDC0, F_0026BDC0, nullptr, 232},
    {0x0026BEA8, F_0026BEA8, nullptr, 80},
    {0x0026BEF8, F_0026BEF8, nullptr, 512},
    {0x0026C0F8, F_0026C0F8, nullptr, 256},
    {0x0026C1F8, F_0026C1F8, nullptr, 792},
    {0x0026C510, F_0026C510, nullptr, 80},
    {0x0026C560, F_0026C560, nullptr, 64},
    {0x0026C5A0, F_0026C5A0, nullptr, 80},
    {0x0026C5F0, F_0026C5F0, nullptr, 80},
    {0x0026C640, F_0026C640, nullptr, 160},
    {0x0026C6E0, F_0026C6E0, nullptr, 456},
    {0x0026C8A8, F_0026C8A8, nullptr, 216},
    {0x0026C980, F_0026C980, nullptr, 416},
    {0x0026CB20, F_0026CB20, nullptr, 72},
    {0x0026CB68, F_0026CB68, nullptr, 8},
    {0x0026CB70, F_0026CB70, nullptr, 16},
    {0x0026CB80, F_0026CB80, nullptr, 24},
    {0x0026CB98, F_0026CB98, nullptr, 136},
    {0x0026CC20, F_0026CC20, nullptr, 72},
    {0x0026CC68, F_0026CC68, nullptr, 16},
    {0x0026CC78, F_0026CC78, nullptr, 104},
    {0x0026CCE0, F_0026CCE0, nullptr, 32},
    {0x0026CD00, F_0026CD00, nullptr, 280},
    {0x0026CE18, F_0026CE18, nullptr, 8},
    {0x0026CE20, F_0026CE20, nullptr, 32},
    {0x0026CE40, F_0026CE40, nullptr, 8},
    {0x0026CE48, F_0026CE48, nullptr, 8},
    {0x0026CE50, F_0026CE50, nullptr, 8},
    {0x0026CE58, F_0026CE58, nullptr, 56},
    {0x0026CE90, F_0026CE90, nullptr, 16},
    {0x0026CEA0, F_0026CEA0, nullptr, 8},
    {0x0026CEA8, F_0026CEA8, nullptr, 16},
    {0x0026CEB8, F_0026CEB8, nullptr, 64},
    {0x0026CEF8, F_0026CEF8, nullptr, 32},
    {0x0026CF18, F_0026CF18, nullptr, 56},
    {0x0026CF50, F_0026CF50, nullptr, 208},
    {0x0026D020, F_0026D020, nullptr, 72},
    {0x0026D068, F_0026D068, nullptr, 112},
    {0x0026D0D8, F_0026D0D8, nullptr, 200},
    {0x0026D1A0, F_0026D1A0, nullptr, 40},
    {0x0026D1C8, F_0026D1C8, nullptr, 56},
    {0x0026D200, F_0026D200, nullptr, 40},
    {0x0026D228, F_0026D228, nullptr, 40},
    {0x0026D250, F_0026D250, nullptr, 40},
    {0x0026D278, F_0026D278, nullptr, 72},
    {0x0026D2C0, F_0026D2C0, nullptr, 304},
    {0x0026D3F0, F_0026D3F0, nullptr, 16},
    {0x0026D400, F_0026D400, nullptr, 8},
    {0x0026D408, F_0026D408, nullptr, 8},
    {0x0026D410, F_0026D410, nullptr, 8},
    {0x0026D418, F_0026D418, nullptr, 8},
    {0x0026D420, F_0026D420, nullptr, 32},
    {0x0026D440, F_0026D440, nullptr, 736},
    {0x0026D720, F_0026D720, nullptr, 368},
    {0x0026D890, F_0026D890, nullptr, 304},
    {0x0026D9C0, F_0026D9C0, nullptr, 984},
    {0x0026DD98, F_0026DD98, nullptr, 424},
    {0x0026DF40, F_0026DF40, nullptr, 88},
    {0x0026DF98, F_0026DF98, nullptr, 352},
    {0x0026E0F8, F_0026E0F8, nullptr, 400},
    {0x0026E288, F_0026E288, nullptr, 1144},
    {0x0026E700, F_0026E700, nullptr, 88},
    {0x0026E758, F_0026E758, nullptr, 336},
    {0x0026E8A8, F_0026E8A8, nullptr, 176},
    {0x0026E958, F_0026E958, nullptr, 8},
    {0x0026E960, F_0026E960, nullptr, 40},
    {0x0026E988, F_0026E988, nullptr, 112},
    {0x0026E9F8, F_0026E9F8, nullptr, 72},
    {0x0026EA40, F_0026EA40, nullptr, 224},
    {0x0026EB20, F_0026EB20, nullptr, 64},
    {0x0026EB60, F_0026EB60, nullptr, 96},
    {0x0026EBC0, F_0026EBC0, nullptr, 48},
    {0x0026EBF0, F_0026EBF0, nullptr, 144},
    {0x0026EC80, F_0026EC80, nullptr, 208},
    {0x0026ED50, F_0026ED50, nullptr, 208},
    {0x0026EE20, F_0026EE20, nullptr, 432},
    {0x0026EFD0, F_0026EFD0, nullptr, 168},
};
// clang-format on
