// The game's sound and music control and its message boxes (guest 0x196580-0x19b7e8), translated
// in part: the sound data loads and the hand-over between game modes, the sequenced music and its
// per-frame tick, the sound state and start-up, the BGM and clip streams, the voice slot table and
// its bulk operations, the voice allocators, the per-frame voice update, the sound-effect entry
// points and voice-slot operations, the loads of the message box and loading-screen graphics, the
// two message boxes (state, openers, per-frame drivers, frame and text drawing), the two loading
// screens, the pulsing picture overlay, the button repeat selector, the sound-effect shortcut and
// the reset of the deferred file-read request.
//
// How these functions are written:
//  - A routine that calls opens a guest stack frame; the frame holds what a callee reads by
//    address: the listener copy and the attenuation record of the voice routines, the name buffer
//    of the stream file look-up.
//  - A routine that continues into another one gives back sp and ra first and jumps through
//    lifted::TailCall.
//  - The sound state words are reached through gp as the game does (gp = 0x445470); the records
//    at fixed addresses (voice slots, request, stream control bytes) by their address.
//  - Float steps go through the EE primitives; the float immediates of the code (1000, 128, 127,
//    20480) are built as the code builds them.
//  - The waits on the driver interface poll with no loop head named, so they charge nothing.
//  - The drawing routines wait for DMA channel 2 and the GIF by polling D2_CHCR and GIF_STAT; such
//    a wait relies on the device moving on, so each re-read is charged one unit at the routine's
//    entry. The records handed to the 2D primitives by address (corners, texture coordinates,
//    the loading screens' colour record, the image-transfer record) are built in the routine's
//    guest stack frame; the message colour record lives at its fixed guest address.
//  - 64-bit values (TEX0 words) are passed in the full argument register.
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

// ---- sound state words, relative to gp ----
constexpr u32 kGpStateTick = 0u - 16556;      // SoundStateRecord, for the tick, music and loaders
constexpr u32 kGpSeeded = 0u - 16552;         // volume settings seeded
constexpr u32 kGpMenuMusicSet = 0u - 16548;
constexpr u32 kGpStateVoices = 0u - 16544;    // SoundStateRecord, for the voice allocators
constexpr u32 kGpRequest = 0u - 16540;        // SoundRequest
constexpr u32 kGpOverlayCounter = 0u - 16536;
constexpr u32 kGpPacketIndexCopy = 0u - 16532;
constexpr u32 kGpStartCount = 0u - 19068;
constexpr u32 kGpMessageLoaded = 0u - 19064;
constexpr u32 kGpLoadingLoaded = 0u - 19060;
constexpr u32 kGpTableLoaded = 0u - 19080;
constexpr u32 kGpMissionData = 0u - 19724;
constexpr u32 kGpViewPlayer = 0u - 19784;
constexpr u32 kGpStageBlock = 0u - 19936;
constexpr u32 kGpClipTableA = 0u - 19944;
constexpr u32 kGpClipTableB = 0u - 19940;

// ---- fixed guest addresses ----
constexpr u32 kSeqEntryFixed = 0x003E6B60;
constexpr u32 kSlotCount = 63;
constexpr u32 kSlotSize = 128;
constexpr u32 kClearEnd = 0x003E8B90;
constexpr u32 kCameraPosition = 0x002B6090;  // + 256 * player
constexpr u32 kMoveOutOfRange = 0x002B6876;
constexpr u32 kLoadFailed = 0x002B6844;
constexpr u32 kReleaseFailed = 0x002B6846;
constexpr u32 kMusicReleaseFailed = 0x002B6847;
constexpr u32 kPlayerRecordSize = 656;
constexpr u32 kSoundVolumeP0 = 0x003B8E80;
constexpr u32 kSoundVolumeP1 = 0x003B9110;
constexpr u32 kNumberTableCommon = 0x003DEB00;
constexpr u32 kNumberTableSecond = 0x003E2B00;
constexpr u32 kDriverStatus = 0x0042F780;
constexpr u32 kBgmFiles = 0x01C97650;   // 32 bytes each
constexpr u32 kClipFileA = 0x01C97A50;
constexpr u32 kClipFileB = 0x01C97A70;
constexpr u32 kClipRow = 0x01C97A91;
constexpr u32 kClipColumn = 0x01C97A92;
constexpr u32 kMessageData = 0x01C97B00;
constexpr u32 kMessageFont = 0x01CB7B00;
constexpr u32 kLoadingData = 0x01CEFB80;
constexpr u32 kTextMisaligned = 0x00434280;
constexpr u32 kTextReleaseFailed = 0x004342B0;
constexpr u32 kFormatClipFile = 0x004342E0;
constexpr u32 kFormatBgmFile = 0x004342F8;

// ---- message boxes and loading screens ----
constexpr u32 kBoxState = 0xF8, kBoxCue = 0xFA, kBoxOpenMark = 0xFB, kBoxCounter = 0xFC, kBoxVoice = 0x100;
constexpr u32 kBoxShown = 0x104, kBoxKind = 0x108, kBoxSlot = 0x10C, kBoxNoBanner = 0x110;
constexpr u32 kBoxDisplay = 0x003B8E83;     // box 1 drawn when non-zero
constexpr u32 kMachineWord = 0x002BC058;    // + 14560 * player: the record of the frame style
constexpr u32 kMachineStride = 14560;
constexpr u32 kSystemTexts = 0x003E8B90;
constexpr u32 kFixedText25 = 0x00434310;
constexpr u32 kFixedText26 = 0x00434330;
constexpr u32 kFontCells = 0x01CB7B40;
constexpr u32 kFramePieces = 0x0043F79C;    // SpriteTexCoords: corner, edge, edge, corner, tab
constexpr u32 kOverlayFar = 0x0043F7EC;
constexpr u32 kD2Chcr = 0x1000A000;
constexpr u32 kGifStat = 0x10003020;
constexpr u32 kGpButtonsHeld = 0u - 19992;
constexpr u32 kGpButtonsBefore = 0u - 19988;
constexpr u32 kGpHoldCounter = 0u - 16528;
constexpr u32 kGpTextEntry = 0u - 18068;
constexpr u32 kScreenTexts = 0x003E8EC0;  // 164 bytes each
constexpr u64 kTexFont = 0x4007FF8555407A60ull;
constexpr u64 kTexFrame = 0x4007EC0622C11580ull;
constexpr u64 kTexPicture = 0x4007FF85A5423C40ull;
constexpr u64 kTexBanner = 0x2007F805E1313B40ull;
constexpr u64 kTexStrip = 0x2007F805A1313B40ull;
constexpr u64 kTexText = 0x2007F805A1413B40ull;
constexpr u32 kPrimSprite = 0x302B4000, kPrimFill = 0x30234000, kPrimLine = 0x2020C000, kPrimSmooth = 0x306B4000;
constexpr u32 kDepthGlyph = 0x0124F800, kDepthOutline = 0x0124FA80;
constexpr u32 kFloatHalf = 0x3F000000, kFloat0_3125 = 0x3EA00000, kFloat0_5625 = 0x3F100000;
constexpr u32 kFloat0_625 = 0x3F200000;

// ---- SoundStateRecord ----
constexpr u32 kSeqStarted = 0, kSeqBank = 16, kSeqSlot = 32, kBankCommon = 48, kBankMission = 52;
constexpr u32 kEffectMenu = 56, kEffectMission = 60, kSeqEntry = 96, kSeqFade = 100, kSeqVolume = 104;
constexpr u32 kFrameCount = 108, kSeqSwitch = 112, kBankVoice = 120, kBankHigh = 124, kBankHighSet = 128;

// ---- SoundVoiceSlot / SoundRequest ----
constexpr u32 kActive = 0, kMode = 1, kCleared2 = 2, kVariant = 3, kPosition = 4, kRange = 8, kLevel = 12;
constexpr u32 kVolume = 14, kInline = 16, kAge = 40, kPlaying = 48, kBank = 50, kProgram = 52;
constexpr u32 kVoiceId = 54, kNote = 56, kPan = 58, kBend = 60, kBendExtra = 62, kDistance = 64;
constexpr u32 kSoundNumber = 44, kAllSlots = 68;

// ---- guest routines called ----
constexpr u32 kSoundStateStart = 0x00196E70;
constexpr u32 kStorePointers = 0x00197990;
constexpr u32 kStopScriptListA = 0x001AAB50;
constexpr u32 kStopScriptListB = 0x001AABB0;

// ---- float immediates ----
constexpr u32 kFloat1000 = 0x447A0000;
constexpr u32 kFloat128 = 0x43000000;
constexpr u32 kFloat127 = 0x42FE0000;
constexpr u32 kFloat20480 = 0x46A00000;

u32 Gp(const Context& c, u32 offset) { return Lo(c, kGp) + offset; }
u32 TickState(const Context& c) { return R32(Gp(c, kGpStateTick)); }
u32 VoiceState(const Context& c) { return R32(Gp(c, kGpStateVoices)); }
u32 RequestOf(const Context& c) { return R32(Gp(c, kGpRequest)); }
u32 SlotAt(u32 n) { return game::kSoundVoiceSlots + kSlotSize * n; }
u32 S16(u32 a) { return static_cast<u32>(RS16(a)); }

// A call from site with its arguments; the callee's v0.
i32 Run(Context& c, u32 site, u32 target, std::initializer_list<u32> args = {}) {
  CallArgs(c, site, target, args);
  return V0(c);
}

// The driver command with reply from site: F_00278130(1, code, ...).
i32 Command(Context& c, u32 site, u32 code, std::initializer_list<u32> args = {}) {
  Set(c, kA0, 1);
  Set(c, kA1, code);
  unsigned n = 0;
  for (u32 v : args) {
    Set(c, n < 2 ? kA2 + n : lifted::kT0 + n - 2, v);
    ++n;
  }
  CallFrom(c, site, game::kSoundCommand);
  return V0(c);
}

// n blanks, one call each of its own from first, first + 8, ...
void Blanks(Context& c, u32 first, int n) {
  for (int k = 0; k < n; ++k) Run(c, first + 8 * static_cast<u32>(k), game::kVsync, {0});
}

// Bank load wait: the transfer step, from its one site, until it reports no transfer pending; its
// last v0.
i32 BankLoadWait(Context& c, u32 site) {
  for (;;) {
    CallFrom(c, site, game::kXferStep);
    if (V0(c) != 0) return V0(c);
  }
}

// Driver wait: command 0x80 with reply, from its one site, until it answers non-zero; its last v0.
i32 DriverWait(Context& c, u32 site) {
  for (;;) {
    CallArgs(c, site, game::kDriverPing, {0});
    if (V0(c) != 0) return V0(c);
  }
}

// Load bank (port, field): F_00278C70 with the two blocks, the row stored in the state field,
// then the bank load wait; the load's call from site, the wait's from site + 8.
void LoadBank(Context& c, u32 site, u32 port, u32 field, u32 first, u32 first_size, u32 second, u32 second_size) {
  const i32 row = Run(c, site, game::kBankLoad, {port, first, first_size, second, second_size, 0});
  W32(TickState(c) + field, static_cast<u32>(row));
  BankLoadWait(c, site + 8);
}

// The bank file header at b: the first and second blocks handed over at b + offset (the two calls
// from first and first + 8).
void LoadBankFile(Context& c, u32 first, u32 port, u32 field, u32 b) {
  LoadBank(c, first, port, field, b + R32(b + 8), R32(b + 40), b + R32(b + 12), R32(b + 44));
}

// The 256-byte boundary above a0.
u32 BufferAbove(u32 a0) { return (a0 & 0xFFFFFF00u) + 0x100; }

// The number table read once per run, then bank file `file` read to the buffer and loaded; its
// five calls stand at first (the table's read), first + 8, ... first + 32.
void LoadEffectBank(Context& c, u32 first, u32 buffer, u32 file, u32 port, u32 field) {
  if (R32(Gp(c, kGpTableLoaded)) == 0) {
    Run(c, first, game::kReadFile, {2502, kNumberTableCommon, 0, 1});
    W32(Gp(c, kGpTableLoaded), 1);
  }
  const u32 b = BufferAbove(buffer);
  Run(c, first + 8, game::kReadFile, {file, b, 0, 1});
  Run(c, first + 16, game::kFlushCache, {0});
  LoadBankFile(c, first + 24, port, field, b);
}

// The listener copied into the local buffer from site: the view listener in view mode 2, else the
// camera of the current view's player.
void CopyListener(Context& c, u32 site, u32 buffer) {
  // game::kViewMode: s32, 2 = the view listener
  const u32 source = RS32(game::kViewMode) == 2
                         ? game::kListener
                         : kCameraPosition + 256u * R32(Gp(c, kGpViewPlayer));
  Run(c, site, game::kCopyQuadword, {buffer, source});
}

// The two-listener attenuation: the summed volumes of both cameras within range r (re-read from
// the request record for each camera) and the pan between them.
struct TwoListeners {
  i32 total;
  u32 pan;
};
TwoListeners TwoListenerMix(Context& c, u32 site, u32 slot) {
  u32 d[2];
  i32 total = 0;
  for (u32 i = 0; i < 2; ++i) {
    CallArgs(c, site, game::kDistance, {R32(slot + kPosition), kCameraPosition + 256u * i});
    d[i] = c.fpr[0];
    const u32 r = R32(RequestOf(c) + kRange);
    if (FloatAbove(r, d[i])) {
      const u32 level = generated::FloatFromInt(S16(slot + kLevel));
      const u32 part =
          generated::IntFromFloat(generated::FloatDiv(generated::FloatMul(level, generated::FloatSub(r, d[i])), r));
      total = static_cast<i32>(static_cast<u32>(total) + part);
    }
  }
  const u32 pan = generated::IntFromFloat(
      generated::FloatDiv(generated::FloatMul(d[0], kFloat128), generated::FloatAdd(d[0], d[1])));
  return {total, pan};
}

i32 Cap127(i32 v) { return v < 128 ? v : 127; }

// Slot fields of a start, in the allocators' order up to `level`.
void ClearStartFields(u32 slot) {
  W8(slot + kCleared2, 0);
  W16(slot + 38, 0);
  W16(slot + 36, 0);
  W16(slot + 34, 0);
  W16(slot + 32, 0);
  W32(slot + kAge, 0);
}

// The allocators' last step, the key-on from site; v0 = the slot, or 82 when the driver refused.
void StartVoice(Context& c, u32 site, u32 i, u32 slot, u32 program, u32 note, u32 volume, u32 bend, u32 pan) {
  const i32 answer = Run(c, site, game::kKeyOn, {i, S16(slot + kBank), 0, program, note, volume, bend, pan});
  W16(slot + kVoiceId, static_cast<u32>(answer));
  if (static_cast<i16>(answer & 0xFFFF) < 0) {
    Set(c, kV0, 82);
    return;
  }
  W16(slot + kPlaying, 1);
  W8(slot + kActive, 1);
  Set(c, kV0, i);
}

// The first free slot below limit, or limit.
u32 FreeSlot(u32 limit) {
  u32 i = 0;
  while (i < limit && R8(SlotAt(i) + kActive) != 0) ++i;
  return i;
}

// ---- sound-effect entry points ----

// The key-on note packed in a1: 60 below 0x10000, else the high half with its sign.
u32 NoteOf(u32 a1) { return a1 < 0x10000 ? 60 : static_cast<u32>(static_cast<i32>(a1) >> 16); }

void FillRequest(Context& c, u32 request, u32 mode, u32 variant, u32 level, u32 note, u32 all_slots) {
  W8(request + kMode, mode);
  W8(request + kVariant, variant);
  W16(request + kLevel, level);
  W32(request + kSoundNumber, Lo(c, kA0));
  W16(request + kNote, note);
  W8(request + kAllSlots, all_slots);
}

// The request handed to its allocator with a0 = the sound number and a1 = the request.
void CallAllocator(Context& c, u32 entry, u32 number, u32 request, u32 allocator) {
  Frame f(c, 16);
  CallArgs(c, entry + 8, allocator, {number, request});
}

// A member that takes level and note from a1 and writes no position.
void PlainEntry(Context& c, u32 entry, u32 variant, u32 all_slots, u32 allocator) {
  const u32 number = Lo(c, kA0);
  const u32 a1 = Lo(c, kA1);
  const u32 request = RequestOf(c);
  FillRequest(c, request, 0, variant, a1, NoteOf(a1), all_slots);
  CallAllocator(c, entry, number, request, allocator);
}

// A member with a position address in a2 and the range in f12.
void AddressEntry(Context& c, u32 entry, u32 mode, u32 variant) {
  const u32 number = Lo(c, kA0);
  const u32 a1 = Lo(c, kA1);
  const u32 request = RequestOf(c);
  FillRequest(c, request, mode, variant, a1, NoteOf(a1), 0);
  W32(request + kRange, c.fpr[12]);
  W32(request + kPosition, Lo(c, kA2));
  CallAllocator(c, entry, number, request, game::kAllocator);
}

// A member with the note in a2, the position in f12-f14 and the range in f15.
void InlineEntry(Context& c, u32 entry, u32 mode, u32 variant) {
  const u32 number = Lo(c, kA0);
  const u32 request = RequestOf(c);
  const u32 note = c.gpr[kA2] != 0 ? Lo(c, kA2) : 60;
  FillRequest(c, request, mode, variant, Lo(c, kA1), note, 0);
  W32(request + kRange, c.fpr[15]);
  W32(request + kPosition, 0);
  W32(request + kInline, c.fpr[12]);
  W32(request + kInline + 4, c.fpr[13]);
  W32(request + kInline + 8, c.fpr[14]);
  CallAllocator(c, entry, number, request, game::kAllocator);
}

// ---- sequenced music ----

// seq_slot of entry e of the record.
u32 SeqSlotOf(u32 state, u32 e) { return R32(state + kSeqSlot + 4 * e); }

// The record's music fields reset from their last elements down.
void ResetMusicTables(u32 state) {
  for (u32 k = 4; k-- > 0;) W32(state + kSeqBank + 4 * k, 0);
  for (u32 k = 4; k-- > 0;) W32(state + kSeqSlot + 4 * k, 0xFFFFFFFFu);
  for (u32 k = 4; k-- > 0;) W32(state + kSeqStarted + 4 * k, 0);
}

// ---- streams ----

// The BGM volume of player record p: trunc(sqrt(m / 127) * 20480), the root from site.
u32 BgmVolume(Context& c, u32 site) {
  // game::kModePlayer: s32, player record of the settings
  const u32 p = R32(game::kModePlayer);
  // game::kProgress: 656 bytes each
  const u32 m = R8(game::kProgress + kPlayerRecordSize * p + 0x201);
  c.fpr[12] = generated::FloatDiv(generated::FloatFromInt(m), kFloat127);
  CallFrom(c, site, game::kSqrt);
  return generated::IntFromFloat(generated::FloatMul(c.fpr[0], kFloat20480));
}

// ---- the hand-overs ----

// Every voice stopped and the queue sent, two blanks: four calls from first, first + 8, ...
void StopAndSend(Context& c, u32 first) {
  Run(c, first, game::kStopAll);
  Run(c, first + 8, game::kSendQueue);
  Blanks(c, first + 16, 2);
}

// ---- message boxes ----

// The voice of box 1 stopped at once from site when one was started (slot = the word - 1).
void StopBoxVoice(Context& c, u32 site) {
  const u32 v = R32(game::kMessageBox1 + kBoxSlot);
  if (v != 0) CallArgs(c, site, game::kVoiceStop, {v - 1, 0});
}

// Shown time of a text of n bytes: one glyph every 4 frames and 150 more.
u32 ShownTime(i32 n) { return static_cast<u32>(n) * 4 + 150; }

// ---- drawing ----

// DMA channel 2 stopped, then the GIF idle, over again from the channel while either is busy;
// each re-read charged at the routine's entry.
void GifWait(Context& c, u32 entry) {
  for (;;) {
    if ((R32(kD2Chcr) & 0x100) == 0 && (R32(kGifStat) & 0xC00) == 0) return;
    lifted::LoopHead(c, entry);
  }
}

// A call with a 64-bit value in the argument register wide (a2 or t0) after the 32-bit ones.
void CallWide(Context& c, u32 site, u32 target, std::initializer_list<u32> args, unsigned wide, u64 value) {
  PutArgs(c, args);
  c.gpr[wide] = value;
  CallFrom(c, site, target);
}

// The 2D sprite: colour, corners, TEX0, texture coordinates, tag word, t1 = 1 (texture set-up).
void Sprite(Context& c, u32 site, u32 colour, u32 corners, u64 tex0, u32 coords, u32 prim) {
  CallWide(c, site, game::kSetUpSprite, {colour, corners, 0, coords, prim, 1}, lifted::kA2, tex0);
}

// A SpriteCorners record at r: both corners with their depth and fog words.
void PutCorners(u32 r, u32 x0, u32 y0, u32 x1, u32 y1, u32 depth, u32 fog) {
  W32(r + 0, x0);
  W32(r + 4, y0);
  W32(r + 8, depth);
  W32(r + 12, fog);
  W32(r + 16, x1);
  W32(r + 20, y1);
  W32(r + 24, depth);
  W32(r + 28, fog);
}

// The message colour's red, green and blue from the HUD colour table entry the colour byte picks.
void HudColour() {
  // game::kColourTable: 16 bytes each
  // game::kColourSelect: s8
  const u32 e = game::kColourTable + 16u * static_cast<u32>(RS8(game::kColourSelect));
  // game::kMessageColour: MessageDrawColour
  W32(game::kMessageColour + 0, R32(e + 0));
  W32(game::kMessageColour + 4, R32(e + 4));
  W32(game::kMessageColour + 8, R32(e + 8));
}

// One image transfer: the record filled, the data cache written back, the transfer started, from
// first, first + 8 and first + 16.
void Transfer(Context& c, u32 first, u32 record, u32 block, u32 width, u32 format, u32 w, u32 h, u32 source) {
  Run(c, first, game::kFillUpload, {record, block, width, format, 0, 0, w, h});
  Run(c, first + 8, game::kFlushCache, {0});
  Run(c, first + 16, game::kRunLoadImage, {record, source});
}

// The font cell or picture with its 16-colour table (the two image uploads).
void UploadWithTable(Context& c, u32 entry, u32 block, u32 width, u32 w, u32 h) {
  Frame f(c, 112);
  CallSites s(entry + 8);
  const u32 record = f.Sp();
  const u32 image = Lo(c, kA0), table = Lo(c, kA1);
  Transfer(c, s.At(0), record, block, width, 0x14, w, h, image);
  GifWait(c, entry);
  Transfer(c, s.At(3), record, 0x3FFC, 1, 0, 8, 2, table);
  GifWait(c, entry);
}

// A loading-screen image and its colour table to blocks 0x3b40 and 0x3fc0, each waited for and
// followed by a path sync, then the texture flush: nine calls from first, first + 8, ...
void LoadScreenImage(Context& c, u32 first, u32 entry, u32 record, u32 format, u32 h, u32 pixels, u32 table, u32 tw,
                     u32 th) {
  Transfer(c, first, record, 0x3B40, 4, format, 256, h, pixels);
  GifWait(c, entry);
  Run(c, first + 24, game::kSync, {0});
  Transfer(c, first + 32, record, 0x3FC0, 1, 0, tw, th, table);
  GifWait(c, entry);
  Run(c, first + 56, game::kSync, {0});
  Run(c, first + 64, game::kTexFlush);
}

// The splash blit: x, y, width, height, TEX0, colour record, texture rectangle in 1/255 units.
void Blit(Context& c, u32 site, i32 x, u32 y, u32 w, u32 h, u64 tex0, u32 colour, u32 u0, u32 v0, u32 u1,
          u32 v1) {
  PutArgs(c, {static_cast<u32>(x), y, w, h, 0, colour});
  c.gpr[lifted::kT0] = tex0;
  c.fpr[12] = generated::FloatFromInt(u0);
  c.fpr[13] = generated::FloatFromInt(v0);
  c.fpr[14] = generated::FloatFromInt(u1);
  c.fpr[15] = generated::FloatFromInt(v1);
  CallFrom(c, site, game::kSplashBlit);
}

// The blending and pixel-test presets both loading screens start with, each followed by a sync;
// the pixel test's ninth argument (1, the first context) in the caller's first stack slot; four
// calls from first, first + 8, ...
void LoadingPresets(Context& c, u32 first, u32 sp) {
  Run(c, first, game::kAlphaPreset, {0, 2, 0, 1, 0, 1});
  Run(c, first + 8, game::kSync, {0});
  W64(sp, 1);
  Run(c, first + 16, game::kSetPixelTest, {1, 0, 0, 1, 0, 0, 1, 2});
  Run(c, first + 24, game::kSync, {0});
}

i32 Clamp128(i32 v) {
  if (v < 0) v = 0;
  return v >= 128 ? 128 : v;
}

}  // namespace

// ---- sound data loading ----

// Mission sound data: the loading-screen data, the number table once, the common bank on port 4,
// then the message box data, whose v0 is the result.
void F_00196580(lifted::Context& c) {
  const u32 buffer = Lo(c, kA0);
  Frame f(c, 32);
  CallSites s(0x00196580 + 8);
  Run(c, s.At(0), game::kLoadLoadingData);
  LoadEffectBank(c, s.At(1), buffer, 2500, 4, kBankCommon);
  Run(c, s.At(6), game::kLoadMessageData);
}

// Menu sound bank: the number table once, the menu bank on port 5, then the driver wait.
void F_00196648(lifted::Context& c) {
  const u32 buffer = Lo(c, kA0);
  Frame f(c, 32);
  CallSites s(game::kSoundBank + 8);
  LoadEffectBank(c, s.At(0), buffer, 2501, 5, kBankMission);
  DriverWait(c, s.At(5));
}

// Dialogue-voice bank of set a1 on port 1, read while the loading screen runs.
void F_00196710(lifted::Context& c) {
  const u32 b = BufferAbove(Lo(c, kA0));
  const u32 set = Lo(c, kA1);
  Frame f(c, 32);
  CallSites s(0x00196710 + 8);
  Run(c, s.At(0), game::kFlushCache, {0});
  Run(c, s.At(1), game::kReadFile, {2900 + set, b, 0, 0});
  Run(c, s.At(2), game::kLoadingFrames);
  Run(c, s.At(3), game::kFlushCache, {0});
  Run(c, s.At(4), game::kBlank);
  LoadBankFile(c, s.At(5), 1, kBankVoice, b);
}

// ---- hand-over between game modes ----

// After a mission or versus match, first step: the mission effect setting, the common and the
// dialogue-voice banks.
void F_001967B8(lifted::Context& c) {
  Frame f(c, 16);
  CallSites s(0x001967B8 + 8);
  StopAndSend(c, s.At(0));
  Run(c, s.At(4), game::kEffectFree, {R32(TickState(c) + kEffectMission)});
  Command(c, s.At(5), 0x1030, {1});
  Command(c, s.At(6), 0x1030, {4});
  Run(c, s.At(7), game::kSendQueue);
  Blanks(c, s.At(8), 2);
  Run(c, s.At(10), game::kBankRelease, {R32(TickState(c) + kBankCommon)});
  Blanks(c, s.At(11), 2);
  Run(c, s.At(13), game::kBankRelease, {R32(TickState(c) + kBankVoice)});
  Run(c, s.At(14), game::kClearSlots);
  Blanks(c, s.At(15), 4);
}

// At the end of the menu: the menu effect setting and the menu bank.
void F_00196880(lifted::Context& c) {
  Frame f(c, 16);
  CallSites s(game::kSoundHandOver + 8);
  StopAndSend(c, s.At(0));
  Run(c, s.At(4), game::kEffectFree, {R32(TickState(c) + kEffectMenu)});
  Command(c, s.At(5), 0x1030, {0});
  Command(c, s.At(6), 0x1030, {5});
  Run(c, s.At(7), game::kSendQueue);
  Blanks(c, s.At(8), 2);
  Run(c, s.At(10), game::kBankRelease, {R32(TickState(c) + kBankMission)});
  Run(c, s.At(11), game::kClearSlots);
  Blanks(c, s.At(12), 2);
}

// After a mission or versus match, second step: the two stage banks, and the music fields reset.
void F_00196918(lifted::Context& c) {
  Frame f(c, 16);
  CallSites s(0x00196918 + 8);
  StopAndSend(c, s.At(0));
  Command(c, s.At(4), 0x1030, {2});
  Command(c, s.At(5), 0x1030, {6});
  Run(c, s.At(6), game::kSendQueue);
  Blanks(c, s.At(7), 2);
  u32 sum = static_cast<u32>(Run(c, s.At(9), game::kBankRelease, {R32(TickState(c) + kBankMission)}));
  Blanks(c, s.At(10), 2);
  sum += static_cast<u32>(Run(c, s.At(12), game::kBankRelease, {R32(TickState(c) + kBankHigh)}));
  Run(c, s.At(13), game::kClearSlots);
  const u32 state = TickState(c);
  W32(state + kSeqEntry, 0xFFFFFFFFu);
  W32(state + kSeqVolume, 0);
  ResetMusicTables(state);
  W32(state + kFrameCount, 0);
  W32(state + kSeqFade, 0);
  if (sum != 0) W8(kReleaseFailed, 1);
  Blanks(c, s.At(14), 2);
}

// Stage bank: descriptor 0 of the stage record on port 6.
void F_00196A78(lifted::Context& c) {
  const u32 block = Gp(c, kGpStageBlock);
  auto record = [block] { return R32(R32(block)); };
  if (R32(record() + 332) == 0) return;
  Frame f(c, 16);
  CallSites s(0x00196A78 + 8);
  if ((R32(record() + 288) & 0x3F) != 0) Run(c, s.At(0), game::kPrintf, {kTextMisaligned});
  LoadBank(c, s.At(1), 6, kBankMission, R32(record() + 288), R32(record() + 328), R32(record() + 292),
           R32(record() + 332));
  if (RS32(TickState(c) + kBankMission) < 0) W8(kLoadFailed, 1);
}

// Further stage bank: descriptor a0 (or 1 for -1) on port 2, replacing the one loaded before.
void F_00196B08(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0);
  const u32 block = Gp(c, kGpStageBlock);
  auto record = [block] { return R32(R32(block)); };
  Frame f(c, 16);
  CallSites s(0x00196B08 + 8);
  u32 i;
  if (a0 == 0xFFFFFFFFu) {
    if (R32(record() + 340) == 0) return;
    i = 1;
  } else {
    if (a0 == R32(TickState(c) + kBankHighSet)) return;
    if (Run(c, s.At(0), game::kBankRelease, {R32(TickState(c) + kBankHigh)}) != 0) {
      const u32 site = s.At(1);
      for (int k = 0; k < 5; ++k) CallArgs(c, site, game::kPrintf, {kTextReleaseFailed});
    }
    i = a0;
  }
  if (R32(record() + 332 + 8 * i) == 0) return;
  LoadBank(c, s.At(2), 2, kBankHigh, R32(record() + 288 + 8 * i), R32(record() + 328 + 8 * i),
           R32(record() + 292 + 8 * i), R32(record() + 332 + 8 * i));
  if (RS32(TickState(c) + kBankHigh) < 0) W8(kLoadFailed, 1);
  W32(TickState(c) + kBankHighSet, i);
}

// ---- the sound tick and sequence switching ----

// Reachable only through a pointer in the game's data: returns at once.
void F_00196C28(lifted::Context&) {}

// Fade the music out and release every voice.
void F_00196C30(lifted::Context& c) {
  const u32 state = TickState(c);
  if (RS32(state + kSeqEntry) != -1 && R32(state + kSeqFade) == 0) W32(state + kSeqFade, 1);
  lifted::TailCall(c, game::kReleaseAll);
}

// Music pass: the fade advanced, the volume step, and the current entry started again whenever
// its player reports stopped.
void F_00196C60(lifted::Context& c) {
  const u32 state = TickState(c);
  if (RS32(state + kSeqEntry) == -1) {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  Frame f(c, 16);
  CallSites s(game::kMusicPass + 8);
  if (RS32(state + kSeqFade) > 0) W32(state + kSeqFade, R32(state + kSeqFade) + 1);
  Run(c, s.At(0), game::kVolumeStep);
  const u32 e = R32(state + kSeqEntry);
  if (Run(c, s.At(1), game::kSequenceState, {SeqSlotOf(state, e)}) != 0) return;
  W32(state + kSeqStarted + 4 * e, 1);
  Run(c, s.At(2), game::kSequenceStart, {SeqSlotOf(state, e), 1});
  Run(c, s.At(3), game::kVolumeStep);
}

// Entry switch: the current entry stopped and the next one started by seq_switch.
void F_00196CF8(lifted::Context& c) {
  const u32 step = Lo(c, kA0);
  const u32 state = TickState(c);
  Frame f(c, 16);
  CallSites s(0x00196CF8 + 8);
  const u32 old = R32(state + kSeqEntry);
  if (Run(c, s.At(0), game::kSequenceState, {SeqSlotOf(state, old)}) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Run(c, s.At(1), game::kSequenceStop, {SeqSlotOf(state, old)});
  switch (RS32(state + kSeqSwitch)) {
    case 0:
      break;
    case 1: {
      W32(state + kSeqStarted + 4 * old, 0);
      u32 next = old + step;
      if (next == 4) next = 0;
      W32(state + kSeqEntry, next);
      if (RS32(state + kSeqEntry) < 0) W32(state + kSeqEntry, 3);
      break;
    }
    case 2:
      W32(state + kSeqStarted + 4 * old, 0);
      W32(state + kSeqEntry, old == 0 ? 1 : 0);
      break;
    default:
      return;
  }
  const u32 e = R32(state + kSeqEntry);
  W32(state + kSeqStarted + 4 * e, 1);
  W32(state + kSeqFade, 0);
  Run(c, s.At(2), game::kSequenceStart, {SeqSlotOf(state, e), 1});
}

// ---- sound state and start-up ----

// Sound state start-up: driver connection, SPU2 attribute 10, the slot table cleared, the sound
// volume setting applied, then the voice command queue enabled.
void F_00196E70(lifted::Context& c) {
  {
    Frame f(c, 16);
    CallSites s(0x00196E70 + 8);
    Run(c, s.At(0), game::kDriverConnect);
    Command(c, s.At(1), 0x100, {10, 0x800});
    Run(c, s.At(2), kStorePointers);
    Run(c, s.At(3), game::kClearSlots);
    if (R32(Gp(c, kGpSeeded)) != 0) {
      const u32 p = R32(game::kModePlayer);
      const u32 b = R8(game::kProgress + kPlayerRecordSize * p + 0x200);
      Command(c, s.At(4), 0x30, {b * 129, b});
    } else {
      Command(c, s.At(5), 0x30, {0x3FFF, Lo(c, lifted::kA3)});
      W8(kSoundVolumeP1, 127);
      W32(Gp(c, kGpSeeded), 1);
      W8(kSoundVolumeP0, 127);
    }
    W32(Gp(c, kGpStartCount), 0);
    W32(kSeqEntryFixed, 0xFFFFFFFFu);
    W32(Gp(c, kGpStateTick), game::kStateRecord);
    Set(c, kV0, game::kStateRecord);
  }
  lifted::TailCall(c, game::kResume);
}

// Sound tick: music pass, driver status, voice update, the queue sent, the start limit reset and
// the frame counted.
void F_00196F38(lifted::Context& c) {
  Frame f(c, 16);
  CallSites s(game::kSoundTick + 8);
  Run(c, s.Next(), game::kMusicPass);
  Command(c, s.Next(), 0x81020, {kDriverStatus});
  Run(c, s.Next(), game::kVoiceUpdate);
  Run(c, s.Next(), game::kSendQueue);
  W32(Gp(c, kGpStartCount), 0);
  const u32 state = TickState(c);
  W32(state + kFrameCount, R32(state + kFrameCount) + 1);
}

// Reduced tick of the map screen: no music pass, the reduced voice pass.
void F_00196F90(lifted::Context& c) {
  Frame f(c, 16);
  CallSites s(game::kSoundRefresh + 8);
  Command(c, s.Next(), 0x81020, {kDriverStatus});
  Run(c, s.Next(), game::kReduced);
  Run(c, s.Next(), game::kSendQueue);
  W32(Gp(c, kGpStartCount), 0);
  const u32 state = TickState(c);
  W32(state + kFrameCount, R32(state + kFrameCount) + 1);
}

// The mission's effect setting sent again.
void F_00196FE0(lifted::Context& c) {
  Set(c, kA0, R32(TickState(c) + kEffectMission));
  lifted::TailCall(c, game::kEffectSend);
}

// ---- sequenced music ----

// Volume step: the fade applied, the volume raised to at least 1 and sent scaled by the player's
// music volume setting.
void F_00196FF0(lifted::Context& c) {
  const u32 state = TickState(c);
  const i32 e = RS32(state + kSeqEntry);
  if (e == -1) {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  const i32 fade = RS32(state + kSeqFade);
  if (fade != 0) W32(state + kSeqVolume, R32(state + kSeqVolume) - 4u * static_cast<u32>(fade));
  if (RS32(state + kSeqVolume) < 1) W32(state + kSeqVolume, 1);
  const i32 product = static_cast<i32>(R8(game::kMusicLevel) * R32(state + kSeqVolume));
  const u32 q = static_cast<u32>(static_cast<i32>(static_cast<i16>(static_cast<u32>(product / 127) & 0xFFFF)));
  const u32 slot = SeqSlotOf(state, static_cast<u32>(e));
  if (slot > 3) {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  Frame f(c, 16);
  CallArgs(c, game::kVolumeStep + 8, game::kSequenceVolume, {slot, q, 127});
}

// Set the music volume of the current entry.
void F_00197080(lifted::Context& c) {
  const u32 state = TickState(c);
  const u32 e = R32(state + kSeqEntry);
  if (static_cast<i32>(e) != -1) W32(state + kSeqVolume, Lo(c, kA0));
  Set(c, kV0, e);
}

// Start entry 0 at full volume.
void F_001970A0(lifted::Context& c) {
  const u32 state = TickState(c);
  Frame f(c, 16);
  CallSites s(game::kMusic + 8);
  W32(state + kSeqStarted, 1);
  W32(state + kSeqFade, 0);
  W32(state + kSeqEntry, 0);
  Run(c, s.Next(), game::kVolumeStep);
  W32(state + kSeqVolume, 127);
  Run(c, s.Next(), game::kSequenceStart, {SeqSlotOf(state, 0), 1});
  Run(c, s.Next(), game::kVolumeStep);
}

// Start a fade-out.
void F_001970F8(lifted::Context& c) {
  const u32 state = TickState(c);
  if (RS32(state + kSeqEntry) != -1) W32(state + kSeqFade, 1);
  Frame f(c, 16);
  CallFrom(c, game::kSequenceFadeOut + 8, game::kVolumeStep);
}

// Stop the current sequence and release entry 0's sequence and bank.
void F_00197118(lifted::Context& c) {
  const u32 state = TickState(c);
  Frame f(c, 16);
  CallSites s(game::kSoundStep + 8);
  const i32 e = RS32(state + kSeqEntry);
  if (e != -1) Run(c, s.At(0), game::kSequenceStop, {SeqSlotOf(state, static_cast<u32>(e))});
  u32 r1 = 0;
  const u32 slot0 = SeqSlotOf(state, 0);
  if (slot0 <= 3) r1 = static_cast<u32>(Run(c, s.At(1), game::kReleaseSeq, {slot0}));
  Blanks(c, s.At(2), 2);
  const u32 r2 = static_cast<u32>(Run(c, s.At(4), game::kBankRelease, {R32(state + kSeqBank)}));
  Blanks(c, s.At(5), 2);
  W32(state + kSeqEntry, 0xFFFFFFFFu);
  W32(state + kSeqVolume, 0);
  ResetMusicTables(state);
  W32(state + kSeqFade, 0);
  if (r1 + r2 != 0) W8(kMusicReleaseFailed, 1);
}

// Menu music set a0: its bank on port 0 from the buffer a1, its sequence in slot 0, and an
// effect setting recorded and sent.
void F_00197228(lifted::Context& c) {
  const u32 set = Lo(c, kA0);
  const u32 buffer = Lo(c, kA1);
  Frame f(c, 32);
  CallSites s(game::kSoundData + 8);
  Run(c, s.At(0), game::kReadFile, {2600 + set, buffer, 0, 1});
  Run(c, s.At(1), game::kFlushCache, {0});
  Run(c, s.At(2), game::kFlushCache, {0});
  W32(Gp(c, kGpMenuMusicSet), set);
  LoadBankFile(c, s.At(3), 0, kSeqBank, buffer);
  DriverWait(c, s.At(5));
  const i32 slot = Run(c, s.At(6), game::kSequenceLoad,
                       {0, R32(TickState(c) + kSeqBank), buffer + R32(buffer + 16), R32(buffer + 48)});
  W32(TickState(c) + kSeqSlot, static_cast<u32>(slot));
  BankLoadWait(c, s.At(7));
  DriverWait(c, s.At(8));
  W32(TickState(c) + kSeqEntry, 0xFFFFFFFFu);
  const i32 e = Run(c, s.At(9), game::kEffectRecord, {2, 0x3000, 0x3000, 0x28, 0x28, 0x3800, 0x3800});
  W32(TickState(c) + kEffectMenu, static_cast<u32>(e));
  Run(c, s.At(10), game::kEffectSend, {static_cast<u32>(e)});
}

// Sound system start-up: the SPU2 mix and volume registers, the driver reset, then the sound state
// start-up.
void F_00197358(lifted::Context& c) {
  {
    Frame f(c, 16);
    CallSites s(game::kSoundSystemStartUp + 8);
    // One parameter write from site.
    auto write = [&](u32 site, u32 parameter, u32 value) {
      Run(c, site, game::kSoundRemote, {1, 0x8010, parameter, value});
    };
    write(s.At(0), 0x800, 0xFCC);
    write(s.At(1), 0x801, 0xFCF);
    write(s.At(2), 0xF80, 0);
    write(s.At(3), 0x1080, 0);
    write(s.At(4), 0xF81, 0);
    write(s.At(5), 0x1081, 0);
    write(s.At(6), 0x980, 0x3FFF);
    write(s.At(7), 0xA80, 0x3FFF);
    write(s.At(8), 0x981, 0x3FFF);
    write(s.At(9), 0xA81, 0x3FFF);
    Run(c, s.At(10), game::kDriverReset);
  }
  lifted::TailCall(c, kSoundStateStart);
}

// ---- BGM and clip streams ----

// BGM request: channel 1's volume, its set-up on BGM file a0, and the request recorded unless one
// is pending.
void F_00197440(lifted::Context& c) {
  const u32 n = Lo(c, kA0);
  const u32 once = Lo(c, kA1);
  Frame f(c, 16);
  CallSites s(game::kMusicStart + 8);
  const u32 vol = BgmVolume(c, s.Next());
  Command(c, s.Next(), 0x3070, {1, vol, vol});
  Run(c, s.Next(), game::kStreamSetUp27A780, {1, R32(kBgmFiles + 32 * n), 0x10000});
  if (RS8(game::kBgmRequest) == 0) {
    W8(game::kBgmNumber, n);
    W8(game::kBgmRequest, once + 1);
  }
  Set(c, kV0, static_cast<u32>(RS8(game::kBgmRequest)));
}

// Stream file look-up: the clip file B record, then the 23 BGM file records, each searched until
// the disc search finds it.
void F_00197530(lifted::Context& c) {
  Frame f(c, 192);
  const u32 name = f.Sp() + 16;
  CallSites s(0x00197530 + 8);
  Run(c, s.Next(), game::kSprintf, {name, kFormatClipFile});
  Run(c, s.Next(), game::kFlushCache, {0});
  {
    const u32 site = s.Next();
    do {
      CallArgs(c, site, game::kFindFile, {kClipFileB, name});
    } while (V0(c) == 0);
  }
  Run(c, s.Next(), game::kFlushCache, {0});
  const u32 print_site = s.Next(), find_site = s.Next(), flush_site = s.Next();
  for (u32 n = 0; n < 23; ++n) {
    CallArgs(c, print_site, game::kSprintf, {name, kFormatBgmFile, n});
    do {
      CallArgs(c, find_site, game::kFindFile, {kBgmFiles + 32 * n, name});
    } while (V0(c) == 0);
    CallArgs(c, flush_site, game::kFlushCache, {0});
  }
  Set(c, kV0, 0);
}

// Clip request: row a0, column a1 of the clip table of the player's clip file.
void F_001975F8(lifted::Context& c) {
  const u32 row = Lo(c, kA0);
  const u32 column = Lo(c, kA1);
  Frame f(c, 16);
  CallSites s(game::kStartTrack + 8);
  Command(c, s.Next(), 0x3070, {1, 0x5000, 0x5000});
  const bool b = RS8(game::kClipFileP0) != 0;
  const u32 table = R32(Gp(c, b ? kGpClipTableB : kGpClipTableA));
  const u32 sector = R32(table + 32 * row + 4 * column) + R32(b ? kClipFileB : kClipFileA);
  Run(c, s.Next(), game::kStreamSetUp27A780, {1, sector, 0x10000});
  if (RS8(game::kClipRequest) == 0) {
    W8(kClipColumn, column);
    W8(game::kClipRequest, 1);
    W8(kClipRow, row);
    Set(c, kV0, 1);
  } else {
    Set(c, kV0, static_cast<u32>(RS8(game::kClipRequest)));
  }
}

// Clip poll: a pending clip started once the driver's set-up is over.
void F_001976E0(lifted::Context& c) {
  if (RS8(game::kClipRequest) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame f(c, 16);
  CallSites s(game::kAfterSound + 8);
  if (Command(c, s.At(0), 0x30B0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Command(c, s.At(1), 0x3020, {1, 0});
  Command(c, s.At(2), 0x3070, {1, 0x5000, 0x5000});
  W8(game::kClipRequest, 0);
}

// BGM poll: a pending BGM started once the driver's set-up is over, looping for request 1.
void F_00197748(lifted::Context& c) {
  const i32 b = RS8(game::kBgmRequest);
  if (b != 1 && b != 2) return;
  Frame f(c, 16);
  CallSites s(0x00197748 + 8);
  if (Command(c, s.At(0), 0x30B0) == 0) return;
  const u32 vol = BgmVolume(c, s.At(1));
  Command(c, s.At(2), 0x3020, {1, b == 1 ? 1u : 0u});
  Command(c, s.At(3), 0x3070, {1, vol, vol});
  W8(game::kBgmRequest, 0);
}

// Stream stop: both requests cleared, channel 1 stopped and closed.
void F_001978D0(lifted::Context& c) {
  W8(game::kClipRequest, 0);
  W8(game::kBgmRequest, 0);
  Frame f(c, 16);
  CallSites s(game::kStreamStop + 8);
  Command(c, s.Next(), 0x3050, {1});
  Command(c, s.Next(), 0x3030, {1});
}

// Sound silencer: every voice stopped, all notes off on ports 0, 4 and 5, the slots cleared.
void F_00197910(lifted::Context& c) {
  Frame f(c, 16);
  CallSites s(0x00197910 + 8);
  Run(c, s.At(0), game::kStopAll);
  Run(c, s.At(1), game::kSendQueue);
  Blanks(c, s.At(2), 2);
  Command(c, s.At(4), 0x1030, {0});
  Command(c, s.At(5), 0x1030, {4});
  Command(c, s.At(6), 0x1030, {5});
  Run(c, s.At(7), game::kSendQueue);
  Run(c, s.At(8), game::kClearSlots);
  Blanks(c, s.At(9), 2);
}

// ---- voice slot table ----

void F_00197990(lifted::Context& c) {
  W32(Gp(c, kGpStateVoices), game::kStateRecord);
  W32(Gp(c, kGpRequest), game::kRequestRecord);
  Set(c, kV0, game::kStateRecord);
  Set(c, kV1, game::kRequestRecord);
}

void F_001979B0(lifted::Context& c) { Set(c, kV0, R32(Gp(c, kGpStateVoices))); }

// The 63 slots and the request record cleared byte by byte.
void F_001979B8(lifted::Context& c) {
  for (u32 a = game::kSoundVoiceSlots; a < kClearEnd; ++a) W8(a, 0);
  Set(c, kV0, 0);
  Set(c, kV1, kClearEnd);
}

// ---- per-frame voice update ----

void F_001979F0(lifted::Context& c) {
  Frame f(c, 96);
  const u32 listener = f.Sp() + 32;
  const u32 block = f.Sp() + 48;
  CallSites s(game::kVoiceUpdate + 8);
  Run(c, s.Next(), game::kScriptListA);
  Run(c, s.Next(), game::kScriptListB);
  CopyListener(c, s.Next(), listener);
  const u32 two_site = s.Next();
  const u32 distance_site = s.Next(), hook_site = s.Next();
  const u32 key_off_site = s.Next(), change_site = s.Next(), key_on_site = s.Next();
  const u32 release_change_site = s.Next(), release_off_site = s.Next();
  for (u32 n = 0; n < kSlotCount; ++n) {
    const u32 slot = SlotAt(n);
    if (R8(slot + kActive) == 0) continue;
    const i32 mode = RS8(slot + kMode);
    if (mode == 2) {
      // game::kGameMode: s8, 3 = two players
      if (RS8(game::kGameMode) == 3) {
        const TwoListeners mix = TwoListenerMix(c, two_site, slot);
        W16(slot + kVolume, static_cast<u32>(Cap127(mix.total)));
        W16(slot + kBend, 0);
        W16(slot + kPan, mix.pan);
      } else {
        W32(block + 12, R32(slot + kDistance));
        c.fpr[12] = R32(slot + kRange);
        CallArgs(c, distance_site, game::kAttenuation, {listener, R32(slot + kPosition), S16(slot + kLevel), block});
        W16(slot + kVolume, Lo(c, kV0));
        CallArgs(c, hook_site, game::kVolumeHook, {S16(slot + kVolume)});
        W16(slot + kVolume, Lo(c, kV0));
        W16(slot + kPan, R16(block + 4));
        W32(slot + kDistance, R32(block + 12));
        W16(slot + kBend, R16(block + 8));
      }
      if (RS16(slot + kVolume) < 1) W16(slot + kVolume, 0);
      if (RS16(slot + kPlaying) == 1) {
        if (RS16(slot + kVolume) == 0) {
          CallArgs(c, key_off_site, game::kKeyOff, {S16(slot + kVoiceId)});
          W16(slot + kPlaying, 0);
        } else {
          CallArgs(c, change_site, game::kVoiceCommand, {0, S16(slot + kVoiceId), S16(slot + kVolume)});
          CallArgs(c, change_site + 8, game::kVoiceCommand, {1, S16(slot + kVoiceId), S16(slot + kPan)});
          i32 b = RS16(slot + kBend) + RS16(slot + kBendExtra);
          if (b >= 8191) {
            b = 8191;
          } else if (b < -8190) {
            b = -8191;
          }
          CallArgs(c, change_site + 16, game::kVoiceCommand, {2, S16(slot + kVoiceId), static_cast<u32>(b)});
        }
      } else if (RS16(slot + kVolume) >= 1) {
        CallArgs(c, key_on_site, game::kKeyOn,
                 {n, S16(slot + kBank), 0, R8(slot + kProgram), R8(slot + kNote), R8(slot + kVolume),
                  S16(slot + kBend), R8(slot + kPan)});
        W16(slot + kVoiceId, Lo(c, kV0));
        if (RS16(slot + kVoiceId) >= 0) W16(slot + kPlaying, 1);
      }
    } else if (mode == 0) {
      const i32 variant = RS8(slot + kVariant);
      const i32 age = RS32(slot + kAge);
      bool expired;
      switch (variant) {
        case 1: expired = false; break;
        case 2: expired = age > 660; break;
        case 3: expired = age >= 1025; break;
        default: expired = age >= 41; break;
      }
      if (expired) {
        W8(slot + kActive, 0);
        W16(slot + kPlaying, 0);
      }
    } else if (mode == 100) {
      const u32 v = R16(slot + kVolume);
      W16(slot + kVolume, v - 4);
      if (RS16(slot + kVolume) < 4) W16(slot + kVolume, 0);
      CallArgs(c, release_change_site, game::kVoiceCommand, {0, S16(slot + kVoiceId), S16(slot + kVolume)});
      if (R16(slot + kVolume) == 0) {
        W8(slot + kActive, 0);
        CallArgs(c, release_off_site, game::kKeyOff, {S16(slot + kVoiceId)});
        W16(slot + kPlaying, 0);
        W32(slot + kAge, 0);
      }
    }
    if (R8(slot + kActive) != 0) W32(slot + kAge, R32(slot + kAge) + 1);
  }
  Set(c, kV0, 0);
}

// Reduced pass of the map screen: plain voices freed after their shorter lifetime, slots aged.
void F_00197DB0(lifted::Context& c) {
  u32 last = 0;
  for (u32 n = 0; n < kSlotCount; ++n) {
    const u32 slot = SlotAt(n);
    last = 0;
    if (R8(slot + kActive) == 0) continue;
    if (RS8(slot + kMode) == 0) {
      const i32 variant = RS8(slot + kVariant);
      const i32 age = RS32(slot + kAge);
      if (variant != 1 && age >= (variant == 2 ? 661 : 25)) {
        W8(slot + kActive, 0);
        W16(slot + kPlaying, 0);
      }
    }
    if (R8(slot + kActive) != 0) {
      last = R32(slot + kAge) + 1;
      W32(slot + kAge, last);
    }
  }
  Set(c, kV0, last);
  Set(c, kV1, game::kRequestRecord);
}

// Release all: every active slot not yet releasing fades out from the next update on.
void F_00197E38(lifted::Context& c) {
  u32 last = 0;
  for (u32 n = 0; n < kSlotCount; ++n) {
    const u32 slot = SlotAt(n);
    last = 0;
    if (R8(slot + kActive) == 0) continue;
    last = static_cast<u32>(RS8(slot + kMode));
    if (static_cast<i32>(last) != 100) {
      W8(slot + kMode, 100);
      W32(slot + kAge, 0);
    }
  }
  Set(c, kV0, last);
  Set(c, kV1, game::kRequestRecord);
}

// Stop all at once: the scripted lists' voices, then every active slot keyed off and freed.
void F_00197E80(lifted::Context& c) {
  Frame f(c, 16);
  CallSites s(game::kStopAll + 8);
  Run(c, s.Next(), kStopScriptListA);
  Run(c, s.Next(), kStopScriptListB);
  const u32 site = s.Next();
  u32 last = 0;
  for (u32 n = 0; n < kSlotCount; ++n) {
    const u32 slot = SlotAt(n);
    const i32 b = RS8(slot + kActive);
    last = static_cast<u32>(b);
    if (b == 0) continue;
    if (b < 0) {
      W8(slot + kActive, 0);
      continue;
    }
    CallArgs(c, site, game::kKeyOff, {S16(slot + kVoiceId)});
    last = Lo(c, kV0);
    W8(slot + kActive, 0);
    W16(slot + kPlaying, 0);
    W32(slot + kAge, 0);
  }
  Set(c, kV0, last);
}

// ---- voice allocation ----

// The voice allocator: the request's sound number mapped to bank and program, the first free slot
// taken, volume, pan and bend worked out from the listener for positional requests, and the
// voice's start queued for the driver.
void F_00197EF8(lifted::Context& c) {
  Frame f(c, 96);
  const u32 listener = f.Sp() + 32;
  const u32 block = f.Sp() + 48;
  CallSites s(game::kAllocator + 8);
  const u32 request = RequestOf(c);
  const i32 n = RS32(request + kSoundNumber);
  const u32 state = VoiceState(c);
  i32 code;
  u32 bank_field;
  if (n >= -999 && n <= 999) {
    code = RS16(kNumberTableCommon + 2u * static_cast<u32>(n)) - 1;
    bank_field = kBankCommon;
  } else if (n >= 1000 && n <= 1999) {
    code = RS16(kNumberTableSecond + 2u * static_cast<u32>(n)) - 1;
    bank_field = kBankMission;
  } else {
    code = RS16(R32(Gp(c, kGpMissionData)) + 0x72280u + 2u * static_cast<u32>(n));
    bank_field = code > 19999 ? kBankHigh : kBankMission;
  }
  const u32 limit = R8(request + kAllSlots) != 0 ? kSlotCount : 56;
  const u32 i = FreeSlot(limit);
  if (i == limit) {
    Set(c, kV0, 81);
    return;
  }
  if (R8(request + kAllSlots) == 0) {
    const u32 count = R32(Gp(c, kGpStartCount)) + 1;
    W32(Gp(c, kGpStartCount), count);
    if (static_cast<i32>(count) > 11) {
      Set(c, kV0, 82);
      return;
    }
  }
  const u32 slot = SlotAt(i);
  ClearStartFields(slot);
  W16(slot + kNote, R16(request + kNote));
  W8(slot + kVariant, R8(request + kVariant));
  W16(slot + kLevel, R16(request + kLevel));
  W8(slot + kAllSlots, R8(request + kAllSlots));
  W16(slot + kBank, R32(state + bank_field));
  W16(slot + kBendExtra, 0);
  W16(slot + kProgram, static_cast<u32>(code % 10000));
  CopyListener(c, s.At(0), listener);
  const u32 mode = R8(request + kMode);
  W8(slot + kMode, mode);
  u32 volume, bend = 0, pan = 63;
  if (mode == 0) {
    W16(slot + kVolume, R16(request + kLevel));
    volume = S16(slot + kVolume);
  } else {
    if (R32(request + kPosition) != 0) {
      W32(slot + kPosition, R32(request + kPosition));
    } else {
      W32(slot + kInline, R32(request + kInline));
      W32(slot + kInline + 4, R32(request + kInline + 4));
      W32(slot + kInline + 8, R32(request + kInline + 8));
      W32(slot + kPosition, slot + kInline);
    }
    if (RS8(game::kGameMode) == 3) {
      const TwoListeners mix = TwoListenerMix(c, s.At(1), slot);
      W16(slot + kPan, mix.pan);
      W16(slot + kBend, 0);
      if (mode == 1) {
        if (mix.total == 0) {
          Set(c, kV0, 84);
          return;
        }
        W8(slot + kMode, 0);
        volume = static_cast<u32>(Cap127(mix.total));
      } else {
        W16(slot + kVolume, static_cast<u32>(Cap127(mix.total)));
        volume = S16(slot + kVolume);
      }
    } else {
      CallArgs(c, s.At(2), game::kDistance, {R32(slot + kPosition), listener});
      const u32 milli = generated::IntFromFloat(generated::FloatMul(c.fpr[0], kFloat1000));
      W32(slot + kDistance, milli);
      W32(block + 12, milli);
      if (mode != 1) W32(slot + kRange, R32(request + kRange));
      c.fpr[12] = R32(request + kRange);
      CallArgs(c, s.At(3), game::kAttenuation, {listener, R32(slot + kPosition), S16(slot + kLevel), block});
      if (mode == 1) {
        W16(slot + kVolume, Lo(c, kV0));
      } else {
        CallArgs(c, s.At(4), game::kVolumeHook, {Lo(c, kV0)});
        W16(slot + kVolume, Lo(c, kV0));
      }
      W16(slot + kPan, R16(block + 4));
      W32(slot + kDistance, R32(block + 12));
      W16(slot + kBend, R16(block + 8));
      if (mode == 1) {
        if (RS16(slot + kVolume) == 0) {
          Set(c, kV0, 84);
          return;
        }
        W8(slot + kMode, 0);
      }
      volume = S16(slot + kVolume);
      bend = R16(block + 8);
    }
    pan = R8(slot + kPan);
  }
  StartVoice(c, s.At(5), i, slot, S16(slot + kProgram), R16(slot + kNote), volume, bend, pan);
}

// The volume hook of tracked voices: a0 unchanged.
void F_001985B0(lifted::Context& c) { c.gpr[kV0] = c.gpr[kA0]; }

// The dialogue-voice allocator: any of the 63 slots, the sound number as the program in the
// dialogue-voice bank, no start limit and no listener.
void F_001985B8(lifted::Context& c) {
  Frame f(c, 32);
  CallSites s(game::kVoiceAllocator + 8);
  const u32 request = RequestOf(c);
  const u32 n = R32(request + kSoundNumber);
  const u32 i = FreeSlot(kSlotCount);
  if (i == kSlotCount) {
    Set(c, kV0, 81);
    return;
  }
  const u32 slot = SlotAt(i);
  W8(slot + kCleared2, 0);
  W8(slot + kMode, 0);
  W16(slot + 38, 0);
  W16(slot + 36, 0);
  W16(slot + 34, 0);
  W16(slot + 32, 0);
  W32(slot + kAge, 0);
  W16(slot + kNote, R16(request + kNote));
  W8(slot + kVariant, R8(request + kVariant));
  W8(slot + kAllSlots, R8(request + kAllSlots));
  W16(slot + kLevel, R16(request + kLevel));
  W16(slot + kBank, R32(VoiceState(c) + kBankVoice));
  W16(slot + kProgram, n);
  W16(slot + kBendExtra, 0);
  CallArgs(c, s.Next(), game::kVolumeHook, {S16(request + kLevel)});
  W16(slot + kVolume, Lo(c, kV0));
  StartVoice(c, s.Next(), i, slot, R8(slot + kProgram), R8(slot + kNote), R8(slot + kVolume), 0, 63);
}

// ---- stop and the slot operations ----

// Stop voice a0: with a release (a1 non-zero) the slot fades out, without it is freed and keyed
// off at once.
void F_00198708(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  if (n < 0 || n >= 63) return;
  const u32 slot = SlotAt(static_cast<u32>(n));
  if (R8(slot + kActive) == 0) return;
  if (Lo(c, kA1) != 0) {
    W32(slot + kAge, 0);
    W8(slot + kMode, 100);
    return;
  }
  const u32 voice = S16(slot + kVoiceId);
  W8(slot + kActive, 0);
  W32(slot + kAge, 0);
  W16(slot + kPlaying, 0);
  Frame f(c, 16);
  CallArgs(c, game::kVoiceStop + 8, game::kKeyOff, {voice});
}

// ---- the entry points ----

void F_00198770(lifted::Context& c) { PlainEntry(c, game::kSound, 0, 0, game::kAllocator); }
void F_001987B8(lifted::Context& c) { PlainEntry(c, game::kMessageVoice, 3, 1, game::kAllocator); }
void F_00198808(lifted::Context& c) { PlainEntry(c, game::kSystemVoice, 3, 1, game::kVoiceAllocator); }
void F_00198858(lifted::Context& c) { PlainEntry(c, game::kSound198858, 2, 0, game::kAllocator); }
void F_001988A8(lifted::Context& c) { PlainEntry(c, game::kPlayOther, 1, 0, game::kAllocator); }
void F_001988F8(lifted::Context& c) { AddressEntry(c, game::kSoundStart, 1, 0); }
void F_00198950(lifted::Context& c) { AddressEntry(c, game::kLoopSound, 2, 1); }
void F_001989B0(lifted::Context& c) { InlineEntry(c, 0x001989B0, 1, 0); }
void F_00198A20(lifted::Context& c) { InlineEntry(c, 0x00198A20, 2, 1); }

// Move a tracked voice to f12-f14 with range f15.
void F_00198A90(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  if (n > 62) {
    W8(kMoveOutOfRange, 1);
    return;
  }
  if (n < 0) return;
  const u32 slot = SlotAt(static_cast<u32>(n));
  if (R8(slot + kActive) == 0 || RS8(slot + kMode) != 2) return;
  W32(slot + kRange, c.fpr[15]);
  W32(slot + kInline, c.fpr[12]);
  W32(slot + kInline + 4, c.fpr[13]);
  W32(slot + kInline + 8, c.fpr[14]);
}

// Change level (a1, -1 for none) and range (f12 when above 0).
void F_00198AE8(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  if (n < 0 || n >= 63) return;
  const u32 slot = SlotAt(static_cast<u32>(n));
  if (R8(slot + kActive) == 0) return;
  if (c.gpr[kA1] != ~u64{0}) W16(slot + kLevel, Lo(c, kA1));
  if (FloatAbove(c.fpr[12], 0)) W32(slot + kRange, c.fpr[12]);
}

// Set the second pitch offset.
void F_00198B30(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  if (n < 0 || n > 62) return;
  const u32 slot = SlotAt(static_cast<u32>(n));
  if (R8(slot + kActive) == 0) return;
  W16(slot + kBendExtra, Lo(c, kA1));
}

// ---- message box and loading-screen graphics ----

// Files 2700 and 2701, once per run.
void F_00199728(lifted::Context& c) {
  if (R32(Gp(c, kGpMessageLoaded)) != 0) {
    Set(c, kV0, 1);
    return;
  }
  Frame f(c, 16);
  CallSites s(game::kLoadMessageData + 8);
  Run(c, s.Next(), game::kReadFile, {2700, kMessageData, 0, 1});
  Run(c, s.Next(), game::kReadFile, {2701, kMessageFont, 0, 1});
  W32(Gp(c, kGpMessageLoaded), 1);
  Set(c, kV1, 1);
}

// The loading-screen words reset on every call; file 2800 read once per run.
void F_00199E40(lifted::Context& c) {
  const u32 t = R32(game::kBufferIndex);
  const u32 loaded = R32(Gp(c, kGpLoadingLoaded));
  W32(Gp(c, kGpPacketIndexCopy), t);
  W32(Gp(c, kGpOverlayCounter), 0);
  Set(c, kV0, t);
  if (loaded != 0) return;
  Frame f(c, 16);
  CallArgs(c, game::kLoadLoadingData + 8, game::kReadFile, {2800, kLoadingData, 0, 1});
  W32(Gp(c, kGpLoadingLoaded), 1);
  Set(c, kV1, 1);
}

// ---- message box frame and text drawing ----

// One font cell (32 x 24, 4-bit) to block 0x3a60 with its colour table to 0x3ffc.
void F_00198B60(lifted::Context& c) { UploadWithTable(c, game::kUploadCell, 0x3A60, 0, 32, 24); }

// A 512 x 64 4-bit picture to block 0x3c40 with its colour table to 0x3ffc.
void F_00198C70(lifted::Context& c) { UploadWithTable(c, game::kUploadPicture, 0x3C40, 2, 512, 64); }

// The typed-out text at a2 from pen (a0 pixels, line a1), glyph i fading in from counter a3 = 4i;
// a line end the typing has reached cues box 1's voice (not for a system message).
void F_00198D80(lifted::Context& c) {
  constexpr u32 entry = 0x00198D80;
  const u32 x0 = Lo(c, kA0), line = Lo(c, kA1), text = Lo(c, kA2), typed = Lo(c, kA3);
  Frame f(c, 64);
  CallSites s(entry + 8);
  const u32 corners = f.Sp() + 16, coords = f.Sp() + 48;
  Run(c, s.Next(), game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  HudColour();
  W32(coords + 4, 0);
  W32(coords + 12, kFloat0_625);
  W32(corners + 12, 0);
  W32(corners + 28, 0);
  u32 p = text;
  if (R8(p) == 0) return;
  u32 x = x0;
  u32 y = line * 16 + 0x7900;
  u32 i = 0;
  const u32 site_cell = s.Next(), site_flush = s.Next(), site_sprite = s.Next();
  do {
    const u32 b = R8(p);
    if ((b & 0x80) != 0) {
      p += 2;
    } else if (b == 10) {
      x = x0;
      y += 160;
      if (static_cast<i32>(2 * typed) >= static_cast<i32>(8 * i) && RS32(game::kMessageBox1 + kBoxKind) != 1 &&
          RS8(game::kMessageBox1 + kBoxCue) == 0)
        W8(game::kMessageBox1 + kBoxCue, 1);
      p += 1;
    } else if (b == 32) {
      x += 10;
      p += 1;
    } else if (b == 95) {
      W32(game::kMessageColour + 0, (R8(p + 1) - 48) * 16);
      W32(game::kMessageColour + 4, (R8(p + 2) - 48) * 16);
      W32(game::kMessageColour + 8, (R8(p + 3) - 48) * 16);
      p += 4;
    } else {
      const u32 n = static_cast<u32>((static_cast<i32>(b) - 33) / 2);
      CallArgs(c, site_cell, game::kUploadCell, {kFontCells + 320 * n, kMessageFont});
      CallFrom(c, site_flush, game::kTexFlush);
      const bool left = (b & 1) != 0;
      W32(coords + 0, left ? 0 : kFloat0_3125);
      W32(coords + 8, left ? kFloat0_3125 : kFloat0_625);
      const i32 d = static_cast<i32>(2 * typed - 8 * i);
      W32(game::kMessageColour + 12, d < 0 ? 0 : 8 * static_cast<u32>(d < 16 ? d : 16));
      const u32 gx = x * 16 + 0x6C00;
      PutCorners(corners, gx, y, gx + 160, y + 160, kDepthGlyph, 0);
      Sprite(c, site_sprite, game::kMessageColour, corners, kTexFont, coords, kPrimSprite);
      GifWait(c, entry);
      x += 10;
      i += 1;
      p += 1;
    }
  } while (R8(p) != 0);
}

// The box frame at opening step a0 (999 = fully open): darkened background, tab fill in the
// name-tab style, tinted outline and the textured top edge.
void F_00199098(lifted::Context& c) {
  constexpr u32 entry = 0x00199098;
  const u32 step = Lo(c, kA0);
  Frame f(c, 64);
  CallSites s(entry + 8);
  const u32 corners = f.Sp() + 16, coords = f.Sp() + 48;
  const u32 record = R32(kMachineWord + kMachineStride * R32(Gp(c, kGpViewPlayer)));
  const bool tab = record == 0 || R8(record + 40) == 0;
  const i32 h = step == 999 ? 50 : static_cast<i32>(4 * step);
  const u32 hc = static_cast<u32>(h < 50 ? h : 50);
  W32(corners + 8, kDepthGlyph);
  W32(corners + 24, kDepthGlyph);
  W32(corners + 12, 16);
  W32(corners + 28, 16);
  Run(c, s.At(0), game::kAlphaPreset, {2, 0, 0, 1, 0, 1});
  StoreFourWords(game::kMessageColour, 64, 64, 64, 96);
  StoreFourWords(coords, 0, kFloat0_5625, kFloatHalf, kFloat0_625);
  PutCorners(corners, 0x7540, 0x8340, 0x8AC0, 0x8340 + 16 * hc, kDepthGlyph, 16);
  Sprite(c, s.At(1), game::kMessageColour, corners, kTexFrame, coords, kPrimFill);
  GifWait(c, entry);
  const u32 site_tab = s.At(2);
  if (tab) {
    PutCorners(corners, 0x7B40, 0x82C0, 0x8AC0, 0x8340, kDepthGlyph, 16);
    Sprite(c, site_tab, game::kMessageColour, corners, kTexFrame, coords, kPrimFill);
  }
  W32(corners + 8, kDepthOutline);
  W32(corners + 24, kDepthOutline);
  Run(c, s.At(3), game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  HudColour();
  W32(game::kMessageColour + 12, 128);
  PutCorners(corners, 0x7540, 0x8340, 0x7540, 0x8340 + 16 * hc, kDepthOutline, 16);
  CallArgs(c, s.At(4), game::kLine, {game::kMessageColour, corners, kPrimLine});
  PutCorners(corners, 0x8AB0, 0x82C0, 0x8AB0, 0x8340 + 16 * hc, kDepthOutline, 16);
  CallArgs(c, s.At(5), game::kLine, {game::kMessageColour, corners, kPrimLine});
  PutCorners(corners, 0x7C80, 0x82C0, 0x8AC0, 0x82C0, kDepthOutline, 16);
  CallArgs(c, s.At(6), game::kLine, {game::kMessageColour, corners, kPrimLine});
  const u32 site_bottom = s.At(7);
  if (h >= 44) {
    PutCorners(corners, 0x7540, 0x8660, 0x8AC0, 0x8660, kDepthOutline, 16);
    CallArgs(c, site_bottom, game::kLine, {game::kMessageColour, corners, kPrimLine});
  }
  const u32 site_tab_piece = s.At(8);
  auto piece = [&](u32 site, u32 x0, u32 x1, u32 entry_coords) {
    PutCorners(corners, x0, 0x82C0, x1, 0x8340, kDepthOutline, 16);
    Sprite(c, site, game::kMessageColour, corners, kTexFrame, entry_coords, kPrimSprite);
    GifWait(c, entry);
  };
  if (tab) {
    piece(site_tab_piece, 0x7540, 0x7C80, kFramePieces + 64);
  } else {
    piece(s.At(9), 0x7540, 0x75C0, kFramePieces + 0);
    piece(s.At(10), 0x75C0, 0x7B40, kFramePieces + 16);
    piece(s.At(11), 0x7B40, 0x8A40, kFramePieces + 32);
    piece(s.At(12), 0x8A40, 0x8AC0, kFramePieces + 48);
  }
}

// ---- message box state, queueing and per-frame render ----

// Box 1 opened with the text at a0 as a dialogue line with voice a1.
void F_00199780(lifted::Context& c) {
  const u32 text = Lo(c, kA0), voice = Lo(c, kA1);
  Frame f(c, 32);
  CallSites s(game::kQueueDialogue + 8);
  StopBoxVoice(c, s.Next());
  W32(game::kMessageBox1 + kBoxVoice, voice);
  W16(game::kMessageBox1 + kBoxState, 1);
  W32(game::kMessageBox1 + kBoxCounter, 0);
  const i32 n = Run(c, s.Next(), game::kStringLength, {text});
  W32(game::kMessageBox1 + kBoxShown, ShownTime(n));
  W32(game::kMessageBox1 + kBoxKind, 0);
  W32(game::kMessageBox1 + kBoxSlot, 0);
  W8(game::kMessageBox1 + kBoxCue, 0);
  W8(game::kMessageBox1 + kBoxOpenMark, 0);
  Run(c, s.Next(), game::kStringCopy, {game::kMessageBox1, text});
}

// Box 2 opened with a fixed text: mode 2 the 25-byte one and no banner, else the 26-byte one.
void F_00199810(lifted::Context& c) {
  W16(game::kMessageBox2 + kBoxState, 1);
  W32(game::kMessageBox2 + kBoxVoice, 0xFFFFFFFFu);
  W32(game::kMessageBox2 + kBoxCounter, 0);
  W32(game::kMessageBox2 + kBoxShown, 0);
  W32(game::kMessageBox2 + kBoxKind, 0);
  W32(game::kMessageBox2 + kBoxSlot, 0);
  if (Lo(c, kA0) == 2) {
    CopyBytewise(game::kMessageBox2, kFixedText25, 25);
    W32(game::kMessageBox2 + kBoxNoBanner, 1);
  } else {
    CopyBytewise(game::kMessageBox2, kFixedText26, 26);
    W32(game::kMessageBox2 + kBoxNoBanner, 0);
  }
}

// Box 1 opened with system message a0 (from 1) of the current variant, voice a0 - 1.
void F_00199938(lifted::Context& c) {
  const u32 n = Lo(c, kA0);
  Frame f(c, 288);
  CallSites s(game::kSystemMessage + 8);
  const u32 buffer = f.Sp() + 16;
  StopBoxVoice(c, s.Next());
  const u32 v = R8(R32(kMachineWord) + 0x8C) & 0xF;
  const u32 text = R32(kSystemTexts + 80 * v + 4 * (n - 1));
  Run(c, s.Next(), game::kStringCopy, {buffer, text});
  W32(game::kMessageBox1 + kBoxVoice, n - 1);
  W16(game::kMessageBox1 + kBoxState, 1);
  W32(game::kMessageBox1 + kBoxCounter, 0);
  const i32 len = Run(c, s.Next(), game::kStringLength, {buffer});
  W32(game::kMessageBox1 + kBoxKind, 1);
  W32(game::kMessageBox1 + kBoxShown, ShownTime(len));
  W32(game::kMessageBox1 + kBoxSlot, 0);
  W8(game::kMessageBox1 + kBoxCue, 0);
  W8(game::kMessageBox1 + kBoxOpenMark, 0);
  Run(c, s.Next(), game::kStringCopy, {game::kMessageBox1, buffer});
}

// Box 1 opened for 200 frames with the 25-byte fixed text, no voice.
void F_00199A00(lifted::Context& c) {
  Frame f(c, 16);
  CallSites s(game::kMessageStateReset + 8);
  StopBoxVoice(c, s.Next());
  W16(game::kMessageBox1 + kBoxState, 1);
  W32(game::kMessageBox1 + kBoxVoice, 0xFFFFFFFFu);
  W32(game::kMessageBox1 + kBoxShown, 200);
  W8(game::kMessageBox1 + kBoxOpenMark, 0);
  W32(game::kMessageBox1 + kBoxCounter, 0);
  W32(game::kMessageBox1 + kBoxKind, 0);
  W32(game::kMessageBox1 + kBoxSlot, 0);
  CopyBytewise(game::kMessageBox1, kFixedText25, 25);
}

// Box 1 cleared at once; its voice is left playing.
void F_00199AA8(lifted::Context&) {
  W32(game::kMessageBox1 + kBoxSlot, 0);
  W16(game::kMessageBox1 + kBoxState, 0);
  W32(game::kMessageBox1 + kBoxCounter, 0);
  W32(game::kMessageBox1 + kBoxVoice, 0);
  W32(game::kMessageBox1 + kBoxKind, 0);
  W8(game::kMessageBox1 + kBoxCue, 0);
  W8(game::kMessageBox1 + kBoxOpenMark, 0);
}

// Box 2 cleared at once.
void F_00199AD0(lifted::Context&) {
  W32(game::kMessageBox2 + kBoxNoBanner, 0);
  W16(game::kMessageBox2 + kBoxState, 0);
  W32(game::kMessageBox2 + kBoxCounter, 0);
  W32(game::kMessageBox2 + kBoxVoice, 0);
  W32(game::kMessageBox2 + kBoxKind, 0);
  W32(game::kMessageBox2 + kBoxSlot, 0);
}

// Box 1 advanced by one frame and drawn when its display flag is set.
void F_00199AF8(lifted::Context& c) {
  const u32 shown = R8(kBoxDisplay);
  // game::kReticleBlock: s8, box 1 neither advanced nor drawn
  if (RS8(game::kReticleBlock) != 0) return;
  Frame f(c, 16);
  CallSites s(0x00199AF8 + 8);
  const u32 site_opening = s.Next(), site_sound = s.Next(), site_voice = s.Next(), site_frame = s.Next();
  const u32 site_text = s.Next(), site_closing = s.Next(), site_stop = s.Next();
  const u32 b = game::kMessageBox1;
  switch (RS16(b + kBoxState)) {
    case 1: {
      if (shown != 0) {
        CallArgs(c, site_opening, game::kBoxFrame, {R32(b + kBoxCounter)});
      } else {
        W8(b + kBoxCue, 1);
      }
      W32(b + kBoxCounter, R32(b + kBoxCounter) + 1);
      if (RS32(b + kBoxCounter) == 1 && RS8(b + kBoxOpenMark) == 0 && RS32(b + kBoxVoice) != -1 &&
          RS32(b + kBoxKind) != 1) {
        CallArgs(c, site_sound, game::kSound, {60, 96});
        W8(b + kBoxOpenMark, Lo(c, kV0));
      }
      if (RS32(b + kBoxCounter) >= 22) {
        W32(b + kBoxCounter, 0);
        W16(b + kBoxState, R16(b + kBoxState) + 1);
        if (RS32(b + kBoxKind) == 1 && RS8(b + kBoxCue) == 0) W8(b + kBoxCue, 1);
      }
      break;
    }
    case 2: {
      if (RS8(b + kBoxCue) == 1 && RS32(b + kBoxVoice) != -1) {
        const u32 start = RS32(b + kBoxKind) == 1 ? game::kSystemVoice : game::kMessageVoice;
        CallArgs(c, site_voice, start, {R32(b + kBoxVoice), 127});
        W8(b + kBoxCue, 2);
        W32(b + kBoxSlot, Lo(c, kV0) + 1);
      }
      if (shown != 0) {
        CallArgs(c, site_frame, game::kBoxFrame, {999});
        CallArgs(c, site_text, game::kBoxText, {170, 167, b, R32(b + kBoxCounter)});
      }
      W32(b + kBoxCounter, R32(b + kBoxCounter) + 1);
      if (RS32(b + kBoxShown) != 0 && RS32(b + kBoxCounter) >= RS32(b + kBoxShown)) {
        W32(b + kBoxCounter, 21);
        W16(b + kBoxState, R16(b + kBoxState) + 1);
      }
      break;
    }
    case 3: {
      if (shown != 0) CallArgs(c, site_closing, game::kBoxFrame, {R32(b + kBoxCounter)});
      W8(b + kBoxCue, 0);
      W32(b + kBoxCounter, R32(b + kBoxCounter) - 1);
      if (RS32(b + kBoxCounter) <= 0) {
        const u32 v = R32(b + kBoxSlot);
        if (v != 0) CallArgs(c, site_stop, game::kVoiceStop, {v - 1, 0});
        W32(b + kBoxSlot, 0);
        W16(b + kBoxState, 0);
        W32(b + kBoxCounter, 0);
      }
      break;
    }
    default:
      break;
  }
}

// Box 2 advanced by one frame and drawn; the banner box from the 160th shown frame unless
// suppressed.
void F_00199D00(lifted::Context& c) {
  Frame f(c, 16);
  CallSites s(game::kMessageDraw + 8);
  const u32 site_opening = s.Next(), site_frame = s.Next(), site_text = s.Next(), site_banner = s.Next();
  const u32 site_closing = s.Next();
  const u32 b = game::kMessageBox2;
  switch (RS16(b + kBoxState)) {
    case 1:
      CallArgs(c, site_opening, game::kBoxFrame, {R32(b + kBoxCounter)});
      W32(b + kBoxCounter, R32(b + kBoxCounter) + 1);
      if (RS32(b + kBoxCounter) >= 22) {
        W32(b + kBoxCounter, 0);
        W16(b + kBoxState, 2);
      }
      break;
    case 2: {
      CallArgs(c, site_frame, game::kBoxFrame, {999});
      CallArgs(c, site_text, game::kBoxText, {170, 167, b, R32(b + kBoxCounter)});
      W32(b + kBoxCounter, R32(b + kBoxCounter) + 1);
      if (RS32(b + kBoxCounter) >= 160 && RS32(b + kBoxNoBanner) == 0)
        CallArgs(c, site_banner, game::kBannerBox, {game::kBannerRecord25, 0, 160});
      if (RS32(b + kBoxShown) != 0 && RS32(b + kBoxCounter) >= RS32(b + kBoxShown)) {
        W32(b + kBoxCounter, 21);
        W16(b + kBoxState, 3);
      }
      break;
    }
    case 3:
      CallArgs(c, site_closing, game::kBoxFrame, {R32(b + kBoxCounter)});
      W32(b + kBoxCounter, R32(b + kBoxCounter) - 1);
      if (RS32(b + kBoxCounter) <= 0) {
        W32(b + kBoxSlot, 0);
        W16(b + kBoxState, 0);
        W32(b + kBoxCounter, 0);
      }
      break;
    default:
      break;
  }
}

// ---- pulsing picture overlay ----

// Picture a0 (0 or not) in the middle of the screen, its alpha pulsing 64..128..64 over 64 calls.
void F_00199E88(lifted::Context& c) {
  constexpr u32 entry = 0x00199E88;
  const bool second = c.gpr[kA0] != 0;
  Frame f(c, 96);
  CallSites s(entry + 8);
  const u32 corners = f.Sp() + 16, colour = f.Sp() + 48, coords = f.Sp() + 64;
  const u32 counter = Gp(c, kGpOverlayCounter);
  const i32 n = RS32(counter);
  const i32 r = n % 64;
  const i32 p = r <= 31 ? r : 64 - r;
  const u32 alpha = static_cast<u32>(64 + 2 * p);
  W32(counter, static_cast<u32>(n) + 1);
  if (second) {
    Run(c, s.At(0), game::kUploadPicture, {0x01CF3BC0, 0x01CF7BC0});
  } else {
    Run(c, s.At(1), game::kUploadPicture, {0x01CEFB80, 0x01CF3B80});
  }
  Run(c, s.At(2), game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  PutCorners(corners, 0x7000, 0x7F00, 0x9000, 0x8100, kDepthGlyph, 0);
  StoreFourWords(colour, 128, 128, 128, alpha);
  const u32 k = R32(kOverlayFar);
  StoreFourWords(coords, 0, 0, k, k);
  Sprite(c, s.At(3), colour, corners, kTexPicture, coords, kPrimSmooth);
  GifWait(c, entry);
}

// ---- loading screens ----

// The first loading screen: banner pieces in the colour set of a0 and the text that scrolls
// from the right edge and fades, driven by the counter (+2 per call).
void F_0019A008(lifted::Context& c) {
  constexpr u32 entry = 0x0019A008;
  const bool warm = c.gpr[kA0] != 0;
  Frame f(c, 144);
  CallSites s(entry + 8);
  const u32 colour = f.Sp() + 16, record = f.Sp() + 32;
  const u32 counter = Gp(c, kGpOverlayCounter);
  W32(counter, R32(counter) + 2);
  LoadingPresets(c, s.At(0), f.Sp());
  if (warm) {
    StoreFourWords(colour, 179, 58, 42, 128);
  } else {
    StoreFourWords(colour, 62, 135, 155, 128);
  }
  LoadScreenImage(c, s.At(4), entry, record, 0x13, 128, 0x01CEFBE0, 0x01CF7BE0, 16, 16);
  Blit(c, s.At(13), 320, 376, 256, 32, kTexBanner, colour, 0, 128, 256, 192);
  Blit(c, s.At(14), 576, 376, 64, 32, kTexBanner, colour, 128, 192, 192, 256);
  const u32 site_a3 = s.At(15), site_a4 = s.At(16);
  if (R32(Gp(c, kGpPacketIndexCopy)) == 0) {
    Blit(c, site_a3, 0, 376, 256, 32, kTexBanner, colour, 0, 0, 256, 64);
    Blit(c, site_a4, 256, 376, 64, 32, kTexBanner, colour, 0, 192, 64, 256);
  } else {
    Blit(c, site_a3, 0, 376, 256, 32, kTexBanner, colour, 0, 64, 256, 128);
    Blit(c, site_a4, 256, 376, 64, 32, kTexBanner, colour, 64, 192, 128, 256);
  }
  Run(c, s.At(17), game::kSync, {0});
  LoadScreenImage(c, s.At(18), entry, record, 0x13, 64, 0x01CF8000, 0x01CFC000, 16, 16);
  Blit(c, s.At(27), 0, 364, 120, 12, kTexStrip, colour, 0, 0, 120, 48);
  Blit(c, s.At(28), 120, 364, 120, 12, kTexStrip, colour, 0, 48, 120, 96);
  Blit(c, s.At(29), 240, 364, 120, 12, kTexStrip, colour, 0, 96, 120, 144);
  Blit(c, s.At(30), 360, 364, 120, 12, kTexStrip, colour, 0, 144, 120, 192);
  Blit(c, s.At(31), 480, 364, 32, 12, kTexStrip, colour, 0, 192, 32, 240);
  Run(c, s.At(32), game::kSync, {0});
  LoadScreenImage(c, s.At(33), entry, record, 0x14, 64, 0x01CFC420, 0x01CFE420, 8, 2);
  const i32 m = RS32(counter) % 960;
  const i32 x = 640 - m;
  const u32 site_text = s.At(42);
  auto text = [&]() {
    if (warm) {
      Blit(c, site_text, x, 388, 256, 16, kTexText, colour, 0, 96, 256, 160);
    } else {
      Blit(c, site_text, x, 380, 256, 24, kTexText, colour, 0, 0, 256, 96);
    }
  };
  Run(c, s.At(43), game::kAlphaPreset, {2, 0, 0, 1, 0, 1});
  const i32 fade = static_cast<i32>(122880u - 128u * static_cast<u32>(m));
  const i32 alpha = fade >= 122880 ? 128 : (fade <= 0 ? 0 : fade / 960);
  W32(colour + 12, static_cast<u32>(alpha));
  text();
  const u32 site_between = s.At(44);
  if (!warm) CallArgs(c, site_between, game::kSync, {0});
  Run(c, s.At(45), game::kAlphaPreset, {0, 2, 0, 1, 0, 1});
  W32(colour + 12, static_cast<u32>(Clamp128(256 - 2 * alpha)));
  text();
  Run(c, s.At(46), game::kSync, {0});
  const u32 site_last = s.At(47);
  if (!warm) CallArgs(c, site_last, game::kSync, {0});
}

// String a3 in the second loading screen's font from pen a0 on line a1 with colour record a2.
void F_0019AAD8(lifted::Context& c) {
  const u32 x0 = Lo(c, kA0), y = Lo(c, kA1), colour = Lo(c, kA2), text = Lo(c, kA3);
  Frame f(c, 32);
  const u32 site = 0x0019AAD8 + 8;
  u32 x = x0;
  for (u32 p = text; R8(p) != 0; ++p) {
    const u32 b = R8(p);
    u32 left = 0, top = 192, width = 12, advance = 12;
    bool drawn = true;
    if (b == 0x49) {
      left = 100, top = 160, width = 8, advance = 4;
    } else if (b >= 0x41 && b <= 0x55) {
      left = 12 * (b - 0x41), top = 160;
    } else if (b >= 0x56 && b <= 0x5A) {
      left = 12 * (b - 0x56);
    } else if (b == 0x31) {
      left = 76, width = 8, advance = 4;
    } else if (b >= 0x30 && b <= 0x39) {
      left = 60 + 12 * (b - 0x30);
    } else if (b == 0x6F) {
      left = 180;
    } else if (b == 0x3A) {
      left = 192;
    } else if (b == 0x2D) {
      left = 204;
    } else if (b == 0x25) {
      left = 216;
    } else if (b == 0x27) {
      left = 228;
    } else {
      drawn = false;
      advance = b == 0x20 ? 4 : 0;
    }
    if (drawn)
      Blit(c, site, static_cast<i32>(x), y, width, 8, kTexText, colour, left, top, left + width, top + 32);
    x += advance;
  }
  Set(c, kV0, 0);
}

// The second loading screen: the picture fading in, then eight text rows of table entry S one
// after another; v0 = 1 once the counter (+2 per call) has reached 320.
void F_0019ADE8(lifted::Context& c) {
  constexpr u32 entry = 0x0019ADE8;
  Frame f(c, 144);
  CallSites s(entry + 8);
  const u32 colour = f.Sp() + 16, record = f.Sp() + 32;
  const u32 counter = Gp(c, kGpOverlayCounter);
  const u32 n = R32(counter) + 2;
  W32(counter, n);
  LoadingPresets(c, s.At(0), f.Sp());
  StoreFourWords(colour, 185, 95, 45, static_cast<u32>(Clamp128(static_cast<i32>(4 * n))));
  LoadScreenImage(c, s.At(4), entry, record, 0x13, 64, 0x01CF8000, 0x01CFC000, 16, 16);
  Blit(c, s.At(13), 0, 76, 256, 4, kTexStrip, colour, 0, 240, 256, 256);
  Blit(c, s.At(14), 256, 76, 256, 4, kTexStrip, colour, 0, 240, 256, 256);
  Blit(c, s.At(15), 512, 76, 128, 4, kTexStrip, colour, 0, 240, 256, 256);
  Blit(c, s.At(16), 0, 384, 256, 4, kTexStrip, colour, 0, 240, 256, 256);
  Blit(c, s.At(17), 256, 384, 204, 4, kTexStrip, colour, 0, 240, 204, 256);
  Blit(c, s.At(18), 460, 340, 136, 60, kTexStrip, colour, 120, 0, 256, 240);
  Blit(c, s.At(19), 596, 384, 44, 4, kTexStrip, colour, 0, 240, 44, 256);
  Run(c, s.At(20), game::kSync, {0});
  LoadScreenImage(c, s.At(21), entry, record, 0x14, 64, 0x01CFC420, 0x01CFE420, 8, 2);
  const u32 r = kScreenTexts + 164 * R32(Gp(c, kGpTextEntry));
  const u32 site_label = s.At(30), site_separator = s.At(31), site_value = s.At(32);
  auto row = [&](u32 k, u32 y, u32 label, u32 value) {
    W32(colour + 12, static_cast<u32>(Clamp128(static_cast<i32>(4 * R32(counter) - (256 + 128 * k)))));
    if (k == 0) {
      CallArgs(c, site_label, game::kScreenString, {28, y, colour, label});
      CallArgs(c, site_value, game::kScreenString, {122, y, colour, value});
      return;
    }
    CallArgs(c, site_label, game::kScreenString, {32, y, colour, label});
    CallArgs(c, site_separator, game::kScreenString, {280, y, colour, 0x00440A08});
    CallArgs(c, site_value, game::kScreenString, {300, y, colour, value});
  };
  row(0, 64, 0x00440A00, r);
  row(1, 112, 0x00434350, r + 16);
  row(2, 140, 0x00440A10, r + 48);
  row(3, 168, 0x00434360, r + 80);
  row(4, 196, 0x00440A18, r + 100);
  row(5, 224, 0x00440A20, r + 132);
  row(6, 252, 0x00434370, r + 148);
  row(7, 280, 0x00434388, r + 156);
  Run(c, s.At(33), game::kSync, {0});
  Set(c, kV0, RS32(counter) >= 320 ? 1 : 0);
}

// ---- button repeat selector, sound shortcut, file-request reset ----

// One button bit of the first pad per call: a newly pressed one first, else the repeat of a held
// one after 31 calls and then every a0 + 1 calls.
void F_0019B6B8(lifted::Context& c) {
  const u32 held = R32(Gp(c, kGpButtonsHeld));
  const u32 hold = Gp(c, kGpHoldCounter);
  W32(hold, (held & 0xCF0) != 0 ? R32(hold) + 1 : 0);
  u32 repeat = 0;
  if (RS32(hold) >= 31) {
    for (u32 b : {0x400u, 0x800u, 0x40u, 0x10u, 0x20u, 0x80u}) {
      if ((held & b) != 0) {
        repeat = b;
        break;
      }
    }
    if (repeat != 0) W32(hold, 30 - Lo(c, kA0));
  }
  const u32 before = R32(Gp(c, kGpButtonsBefore));
  u32 result = repeat;
  for (u32 b : {0x400u, 0x800u, 0x40u, 0x10u, 0x20u, 0x80u}) {
    if ((held & b) != 0 && (before & b) != 0) {
      result = b;
      break;
    }
  }
  Set(c, kV0, result);
}

// Sound effect a0 at level 128 and note 60, continued in the plain sound-effect entry.
void F_0019B7D8(lifted::Context& c) {
  Set(c, kA1, 0x003C0080);
  lifted::TailCall(c, game::kSound);
}

// The deferred file-read request forgotten: state idle, file number 0.
void F_0019B7E8(lifted::Context&) {
  W32(game::kFileRequestState, 0);
  W32(game::kLoadFile, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00196580, F_00196580, nullptr, 200},
    {0x00196648, F_00196648, nullptr, 200},
    {0x00196710, F_00196710, nullptr, 168},
    {0x001967B8, F_001967B8, nullptr, 200},
    {0x00196880, F_00196880, nullptr, 152},
    {0x00196918, F_00196918, nullptr, 352},
    {0x00196A78, F_00196A78, nullptr, 144},
    {0x00196B08, F_00196B08, nullptr, 288},
    {0x00196C28, F_00196C28, nullptr, 8},
    {0x00196C30, F_00196C30, nullptr, 48},
    {0x00196C60, F_00196C60, nullptr, 152},
    {0x00196CF8, F_00196CF8, nullptr, 376},
    {0x00196E70, F_00196E70, nullptr, 200},
    {0x00196F38, F_00196F38, nullptr, 88},
    {0x00196F90, F_00196F90, nullptr, 80},
    {0x00196FE0, F_00196FE0, nullptr, 16},
    {0x00196FF0, F_00196FF0, nullptr, 144},
    {0x00197080, F_00197080, nullptr, 32},
    {0x001970A0, F_001970A0, nullptr, 88},
    {0x001970F8, F_001970F8, nullptr, 32},
    {0x00197118, F_00197118, nullptr, 272},
    {0x00197228, F_00197228, nullptr, 304},
    {0x00197358, F_00197358, nullptr, 232},
    {0x00197440, F_00197440, nullptr, 240},
    {0x00197530, F_00197530, nullptr, 200},
    {0x001975F8, F_001975F8, nullptr, 232},
    {0x001976E0, F_001976E0, nullptr, 104},
    {0x00197748, F_00197748, nullptr, 392},
    {0x001978D0, F_001978D0, nullptr, 64},
    {0x00197910, F_00197910, nullptr, 128},
    {0x00197990, F_00197990, nullptr, 32},
    {0x001979B0, F_001979B0, nullptr, 8},
    {0x001979B8, F_001979B8, nullptr, 56},
    {0x001979F0, F_001979F0, nullptr, 960},
    {0x00197DB0, F_00197DB0, nullptr, 136},
    {0x00197E38, F_00197E38, nullptr, 72},
    {0x00197E80, F_00197E80, nullptr, 120},
    {0x00197EF8, F_00197EF8, nullptr, 1720},
    {0x001985B0, F_001985B0, nullptr, 8},
    {0x001985B8, F_001985B8, nullptr, 336},
    {0x00198708, F_00198708, nullptr, 104},
    {0x00198770, F_00198770, nullptr, 72},
    {0x001987B8, F_001987B8, nullptr, 80},
    {0x00198808, F_00198808, nullptr, 80},
    {0x00198858, F_00198858, nullptr, 80},
    {0x001988A8, F_001988A8, nullptr, 80},
    {0x001988F8, F_001988F8, nullptr, 88},
    {0x00198950, F_00198950, nullptr, 96},
    {0x001989B0, F_001989B0, nullptr, 112},
    {0x00198A20, F_00198A20, nullptr, 112},
    {0x00198A90, F_00198A90, nullptr, 88},
    {0x00198AE8, F_00198AE8, nullptr, 72},
    {0x00198B30, F_00198B30, nullptr, 48},
    {0x00198B60, F_00198B60, nullptr, 272},
    {0x00198C70, F_00198C70, nullptr, 272},
    {0x00198D80, F_00198D80, nullptr, 792},
    {0x00199098, F_00199098, nullptr, 1680},
    {0x00199728, F_00199728, nullptr, 88},
    {0x00199780, F_00199780, nullptr, 144},
    {0x00199810, F_00199810, nullptr, 296},
    {0x00199938, F_00199938, nullptr, 200},
    {0x00199A00, F_00199A00, nullptr, 168},
    {0x00199AA8, F_00199AA8, nullptr, 40},
    {0x00199AD0, F_00199AD0, nullptr, 40},
    {0x00199AF8, F_00199AF8, nullptr, 520},
    {0x00199D00, F_00199D00, nullptr, 320},
    {0x00199E40, F_00199E40, nullptr, 72},
    {0x00199E88, F_00199E88, nullptr, 384},
    {0x0019A008, F_0019A008, nullptr, 2768},
    {0x0019AAD8, F_0019AAD8, nullptr, 784},
    {0x0019ADE8, F_0019ADE8, nullptr, 2256},
    {0x0019B6B8, F_0019B6B8, nullptr, 288},
    {0x0019B7D8, F_0019B7D8, nullptr, 16},
    {0x0019B7E8, F_0019B7E8, nullptr, 24},
};
// clang-format on
