// The event script's running commands of the second half of the command table and the disc
// archive's file loading (guest 0x1aace0-0x1ae0df), translated: the archive set-up (the
// CD/DVD library start, the archive search, the table-of-contents read), the numbered file read
// in the foreground or the background with its per-frame poll, the seek, the drive query, the
// exclusive-word release and the wait for the pending read; the scripted camera commands (cut,
// linear, eased and current-manner moves, the move looking at an object, the release); the
// scripted object motion with the object and part matrix refresh; the stage colour fade and the
// stage value move, change and ramp; the music fade-out and start; the mission timer, mission
// end, area-map marker, stage flag, zone allocation and release commands; the random float, the
// vector angle, the screen projection and the two trivial handlers; the distance, unit-frame
// point and heading queries with the unit record and frame point routines; player 1's machine
// placement, state wait, control switch, flag reader and the empty command; the object model and
// motion commands (start, play for frames or to the end, blend, part byte, triple patch); the
// projection scale and the scripted camera points; player 1's machine placements, scripted
// buttons with their mask routine, resupply and slot select, damage, countdown, counter, linked
// halfword and part point; the random number below a bound, the point on a circle, the offset
// within a radius and the part beyond it; the mission hand-over, the motion advance and three
// empty routines; the unit commands (motion restart, displacement, play to the end, placement,
// references, re-creation, command word, slides and the local move); the periodic table lookups
// and the empty command; the unit voice, mount-point spawn and link commands; the object spawns,
// release, type-28 word and timed entry; the part angles, own index and coordinate, the linear
// and smooth interpolations and the no-op command; the memory-card layer's
// start-up, the screens' check set-up with the port record reset and the word clear, and the
// card operation state (the per-frame step, the dispatcher and the three starters), the format
// operation, the two-port card check and the save list scan of save kind 0.
//
// How these functions are written:
//  - A command handler takes a0 = its ScriptTask block; operand j's value is the word at
//    +8 + 8j, the work words from +132 on. A handler ends its command by storing 0 into word +0.
//  - The object move lowers sp by 32: its look-at vector lies at its sp + 0.
//  - The archive's waiting loops (the library start, the archive search, the sector reads
//    refused while the drive is busy, the wait for the pending read) poll the library or the
//    drive service, which only move on while other guest threads and the IOP side run: each
//    further pass charges one unit at the routine's entry. So does the per-frame card step's
//    blocking mode, which calls the dispatcher until an operation step answers.
//  - The object motion, the two object distances and the machine placement end at once, touching
//    no memory (and storing nothing), when their object operand names no object (the record
//    address 0), rather than reading or moving fields from guest address 16 on.
//  - The indexed unit commands act only on a unit number below the unit count whose record has a
//    body; otherwise the single-call ones end without effect and the timed ones count down.
//  - The motion advance with a count of 0 or below -1 steps once and stops, leaving the count
//    minus 1 in its word, rather than stepping until the counter wraps round.
//  - The own-index query with operand 1 not 0 and the own-coordinate query with an axis other
//    than 0, 1 or 2 make no call of the variable store (0x1a92e0, 0x1a9378), so the variable
//    keeps its value: the game's code makes that call with a value it does not define.
//  - The two point spawns, which differ only in their frame's size, both take a 48-byte frame
//    here (the sizes are not known); the ninth spawn argument is the word at the frame's sp.
//  - The heading wraps step by step, as the game does, with no loop head: a step too small to
//    change the heading would never end.
//  - The distances take the FPU square root, which never gives a value that is not a number, so
//    the library's square root 0x2978d8 is never called.
//  - The flag command takes a flag number's byte and bit as v >> 3 and v & 7; the two readings
//    of a division agree for the numbers 0 to 511 that the scripts use.
//  - The random number below a bound traps on a bound of 0 as the guest's division check does;
//    the check's own address is not known, so the trap names the routine's.
//  - The two-port card check and the save list scan run their sub-steps and steps by the step
//    byte; the words of the game's step tables at 0x434cc0 and 0x434d30 are not read, because the
//    code addresses they lead to are not known. Each charges one unit at its entry. The scan
//    keeps the save name at its frame's sp + 0. Its final pass leaves the save index at the count
//    of listed saves (the index word follows the pass's counter); with listed saves but no usable
//    number it leaves the entries unnumbered, where the game's search would not end.
//  - The divisors 255.0 and 127.0 and the factor 2^-31 (0x30000000) are known as values with no
//    guest address; they are written as such.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the ScriptTask block ----

// The value word of operand j.
u32 Operand(u32 block, u32 j) { return block + 8 + 8 * j; }
constexpr u32 kStarted = 132;  // the first work word
void EndCommand(u32 block) { W32(block, 0); }

// ---- the disc archive ----

constexpr u32 kModeByte1 = 0x002AD321, kModeByte2 = 0x002AD322, kModeByte3 = 0x002AD323;

// ---- camera 0 ----

constexpr u32 kOne = 0x3F800000;  // 1.0

// The BodyObject of operands 0 (kind) and 1 (number), called from site.
u32 CommandObject(Context& c, u32 block, u32 site) {
  CallArgs(c, site, game::kOperand, {R32(Operand(block, 0)), R32(Operand(block, 1))});
  return Lo(c, kV0);
}

// f12 + i := the value words of operands first .. first + count - 1.
void FloatOperands(Context& c, u32 block, u32 first, u32 count, unsigned to = 12) {
  for (u32 i = 0; i < count; ++i) c.fpr[to + i] = R32(Operand(block, first + i));
}

// The timed move of the three camera commands; ease: the a1 of the easing call, or -1 for none.
void TimedMove(Context& c, u32 entry, int ease) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(entry + 8);
  if (R32(block + kStarted) == 0) {
    W32(block + kStarted, 1);
    if (ease >= 0) CallArgs(c, sites.At(0), game::kCameraEase, {0, static_cast<u32>(ease)});
    CallArgs(c, sites.At(1), game::kSetMode, {0, 3});
    FloatOperands(c, block, 0, 6);
    CallArgs(c, sites.At(2), game::kCameraTarget, {0});
    CallArgs(c, sites.At(3), game::kCameraSteps, {0, R32(Operand(block, 6))});
    return;
  }
  CallArgs(c, sites.At(4), game::kMoveStep, {0, 0});
  if (Lo(c, kV0) == 1) EndCommand(block);
}


// ---- scripted object motion ----

constexpr u32 kEaseScale = 0x0043FA50;
// BodyObject fields.
constexpr u32 kPartCount = 4, kPosition = 16, kAngles = 32, kScale = 48, kMatrix = 64, kParts = 160;
constexpr u32 kPartSize = 256, kPartLocal = 64;

// The object matrix from position, angles and scale, then each part's matrix as its local matrix
// times the object matrix; the calls are made from the sites from first on.
void RebuildMatrices(Context& c, u32 object, u32 first) {
  CallArgs(c, first, game::kObjectMatrix, {object, object + kPosition, object + kAngles, object + kScale});
  for (u32 i = 0; i < R16(object + kPartCount); ++i) {
    const u32 part = R32(object + kParts) + kPartSize * i;
    CallArgs(c, first + 8, game::kPartMatrix, {object, part, part + kPartLocal});
    CallArgs(c, first + 16, game::kProduct, {part + kPartLocal, object + kMatrix, part + kPartLocal});
  }
}

// ---- the memory-card layer ----

constexpr u32 kCheckHalf = 0x01D0A440;
constexpr u32 kPortRecord1 = 0x00441444;
constexpr u32 kHeaderBuffer = 0x00441458;
constexpr u32 kCheckMark = 21, kSaveKind = 23;
constexpr u32 kKind1BufferOffset = 0x22100;

// The operation back to idle: retry count, state, sub-step.
void CardIdle() {
  W8(game::kOpRefusals, 0);
  W16(game::kOpCode, 0);
  W8(game::kOpStep, 0);
}
// Base + its low six bits when they are not 0.
u32 AddLowBits(u32 p) { return (p & 63) != 0 ? p + (p & 63) : p; }

// ---- stage values, music, mission state, computed values ----

constexpr u32 kStageColours = 0x76480, kStageValues = 0x79580;
constexpr u32 kClampMargin = 0x0043FA38;
constexpr u32 k255 = 0x437F0000, k127 = 0x42FE0000, kTwoToMinus31 = 0x30000000;
constexpr u32 kFadeScale = 0x0043FA3C;
constexpr u32 kZoneCount = 64;

// The address of operand j's slot, a ScriptValueRef for the variable stores.
u32 Slot(u32 block, u32 j) { return block + 4 + 8 * j; }

// The three floats of the vector at vec into the variables of operands first .. first + 2, one
// float store call each, from the call site site on, 8 bytes apart.
void StoreVector(Context& c, u32 site, u32 vec, u32 block, u32 first) {
  for (u32 k = 0; k < 3; ++k) {
    c.fpr[12] = R32(vec + 4 * k);
    CallArgs(c, site + 8 * k, game::kStoreFloat, {Slot(block, first + k)});
  }
}

// A stage value table element P moved by the step in +164, counted down in operand 2; the set-up
// makes the step from its numerator over the count.
void StageValueStep(u32 block, u32 element, bool to_target) {
  if (R32(block + kStarted) == 0) {
    const u32 n = R32(Operand(block, 2));
    W32(block + kStarted, n + 1);
    const u32 numerator = to_target ? FloatSub(R32(Operand(block, 1)), R32(element)) : R32(Operand(block, 1));
    W32(block + 164, FloatDiv(numerator, FloatFromInt(n)));
  }
  const u32 v = FloatAdd(R32(element), R32(block + 164));
  const i32 r = RS32(Operand(block, 2));
  W32(Operand(block, 2), static_cast<u32>(r) - 1);
  W32(element, v);
  if (static_cast<i32>(static_cast<u32>(r) - 1) <= 0) EndCommand(block);
}

// ---- distances, unit-frame points, headings and player 1's machine ----

constexpr u32 kUnitSize = 384, kUnitCount = 128;
constexpr u32 kMachineAngles = 0x002BB950;
constexpr u32 kMachineFlags = 0x002BB900;
constexpr u32 kHeading = 36;

// h wrapped into the range of the four heading constants at limits (upper bound, amount taken
// off above it, lower bound, amount added below it), step by step.
u32 WrapHeading(u32 h, u32 limits) {
  if (FloatAbove(h, R32(limits))) {
    do {
      h = FloatSub(h, R32(limits + 4));
    } while (FloatAbove(h, R32(limits)));
  }
  if (FloatAbove(R32(limits + 8), h)) {
    do {
      h = FloatAdd(R32(limits + 12), h);
    } while (FloatBelow(h, R32(limits + 8)));
  }
  return h;
}

// The two distance commands: player 1's machine to the object of operands 0, 1.
void ObjectDistance(Context& c, u32 entry, bool with_y) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 32);
  CallSites sites(entry + 8);
  const u32 object = CommandObject(c, block, sites.Next());
  if (object == 0) {
    // No object: nothing is stored.
    EndCommand(block);
    return;
  }
  const u32 d = frame.Sp();
  CallArgs(c, sites.Next(), game::kVectorSub, {d, game::kMachinePosition, object + kPosition});
  const u32 dx = R32(d), dy = R32(d + 4), dz = R32(d + 8);
  c.fpr[12] = with_y ? FloatLength3(dx, dy, dz) : FloatSqrt(FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz)));
  CallArgs(c, sites.Next(), game::kStoreFloat, {Slot(block, 2)});
  EndCommand(block);
}

// ---- object models and the view ----

constexpr u32 kBodySize = 384;
constexpr u32 kViewScreenY = 0x002B5894, kHalf = 0x3F000000;
constexpr u32 kScriptCamera = 0x002B6380;

// ---- player 1's machine: input, equipment, hits and gauges; plane geometry ----

constexpr u32 kMachineVelocity = 0x002BB980, kMachineWord168 = 0x002BB998, kMachineCommand = 0x002BB9AA;
constexpr u32 kActionWords = 0x730, kMachineSlot = 0x002BB90D;
constexpr u32 kResource = 0x002BC3B8, kResourceFull = 0x002BC3BA;
constexpr u32 kMachineByte1962 = 0x002BC09A, kMachineCounter = 0x002BC57C;
constexpr u32 kPartRecords = 0x002BC538, kMachineStateFlags = 0x002BB8FE;

// ---- units, the mission hand-over and the periodic tables ----

constexpr u32 kRecreateAngleScale = 0x0043FA6C, kTurnRateScale = 0x0043FA70;
constexpr u32 kHandOver = 0x002B8F50;
constexpr u32 k4096 = 0x45800000;

// The body of unit n of the table at 0x324d80, or 0 when n is not below the unit count or the
// record has no body (the indexed commands then leave the unit alone).
u32 IndexedBody(u32 n) {
  if (n >= R32(game::kCountWord)) return 0;
  return R32(game::kUnitRecords + kUnitSize * n);
}

// The timed commands' countdown of operand j: ends the command when the count reaches 0 or less.
void CountDown(u32 block, u32 j) {
  const u32 left = R32(Operand(block, j)) - 1;
  W32(Operand(block, j), left);
  if (static_cast<i32>(left) <= 0) EndCommand(block);
}

// The body position moved by operands 1-3.
void SlideBody(u32 body, u32 block) {
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = body + kPosition + 4 * k;
    W32(at, generated::FloatAdd(R32(at), R32(Operand(block, 1 + k))));
  }
}

// The entry of a 4096-entry periodic table at the step of operand 0 for the period at period,
// into the variable of operand 1.
void PeriodicLookup(Context& c, u32 entry, u32 table, u32 period) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 x = generated::FloatMul(R32(Operand(block, 0)), k4096);
  const u32 steps = generated::IntFromFloat(generated::FloatDiv(x, R32(period)));
  const i32 i = static_cast<i32>(steps + 4096) % 4096;
  c.fpr[12] = R32(table + 4 * static_cast<u32>(i));
  CallArgs(c, entry + 8, game::kStoreFloat, {Slot(block, 1)});
  EndCommand(block);
}

// ---- unit voices and links, object spawns, value queries ----

constexpr u32 kObjects = 0x00333480, kObjectSize = 256;
constexpr u32 kRelativeAngleScale = 0x0043FA74, kAbsoluteAngleScale = 0x0043FA78;

// The four words (x, y, z, 1.0) at v.
void PutPoint(u32 v, u32 x, u32 y, u32 z) {
  W32(v + 0, x);
  W32(v + 4, y);
  W32(v + 8, z);
  W32(v + 12, kOne);
}

// The spawn of object id a0 with placement vectors t0..t3 and the ninth argument 0 in the word
// at the frame's sp.
void SpawnObject(Context& c, u32 site, u32 sp, u32 id, u32 t0, u32 t1, u32 t2, u32 t3) {
  W32(sp, 0);
  CallArgs(c, site, game::kSpawn, {id, 0, 0, 0, t0, t1, t2, t3});
}

// The object spawn at the point of operands 1-3.
void SpawnAtPoint(Context& c, u32 entry, u32 frame_bytes) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, frame_bytes);
  const u32 v = frame.Sp() + 16;
  PutPoint(v, R32(Operand(block, 1)), R32(Operand(block, 2)), R32(Operand(block, 3)));
  SpawnObject(c, entry + 8, frame.Sp(), static_cast<u32>(RS16(Operand(block, 0))), v, 0, 0, 0);
  EndCommand(block);
}

// The interpolation of the two commands: the end values exactly, else the formula at t.
void Interpolate(Context& c, u32 entry, bool smooth) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 a = R32(Operand(block, 0)), b = R32(Operand(block, 1));
  const i32 k = RS32(Operand(block, 2)), n = RS32(Operand(block, 3));
  u32 v = a;
  if (n > 0) {
    const i32 m = n - 1;
    if (k == 0) {
      v = a;
    } else if (k == m) {
      v = b;
    } else {
      const u32 t = FloatDiv(FloatFromInt(static_cast<u32>(k)), FloatFromInt(static_cast<u32>(m)));
      if (smooth) {
        c.fpr[12] = a;
        c.fpr[13] = b;
        c.fpr[14] = t;
        CallFrom(c, entry + 8, game::kSmoothStep);
        v = c.fpr[0];
      } else {
        v = FloatAdd(a, FloatMul(FloatSub(b, a), t));
      }
    }
  }
  c.fpr[12] = v;
  CallArgs(c, entry + 16, game::kStoreFloat, {Slot(block, 4)});
  EndCommand(block);
}

// ---- the format operation ----

// The operation's retry count plus 1 (stored as a byte); whether it has now reached 5.
bool CardRetry() {
  W8(game::kOpRefusals, R8(game::kOpRefusals) + 1);
  return RS8(game::kOpRefusals) == 5;
}

}  // namespace

// ==== the disc archive ====

// Starts the CD/DVD library, trying until it answers, then sends S-command 0x22.
void F_001ADD70(lifted::Context& c) {
  Frame frame(c, 16);
  for (bool again = false;; again = true) {
    if (again) lifted::LoopHead(c, game::kStartUp);
    CallArgs(c, game::kStartUp + 8, game::kLibraryStart, {0});
    if (Lo(c, kV0) != 0) break;
  }
  CallArgs(c, game::kStartUp + 16, game::kSCommand22, {2});
  Set(c, kV0, 0);
}

// Finds the archive (a0 = its path) on the disc into the archive's file record.
void F_001ADDA0(lifted::Context& c) {
  const u32 path = Lo(c, kA0);
  Frame frame(c, 16);
  for (bool again = false;; again = true) {
    if (again) lifted::LoopHead(c, game::kFind);
    // game::kArchiveRecord: CdFileRecord of the archive: +0 its first sector
    CallArgs(c, game::kFind + 8, game::kFindFile, {game::kArchiveRecord, path});
    if (Lo(c, kV0) != 0) break;
  }
  CallArgs(c, game::kFind + 16, game::kFlushCache, {0});
  Set(c, kV0, 1);
}

// Positions the drive at the start of file a0.
void F_001ADDF0(lifted::Context& c) {
  const u32 n = Lo(c, kA0);
  Frame frame(c, 16);
  // game::kToc: 4096 entries {sector offset, sector count}
  const u32 sector = R32(game::kArchiveRecord) + R32(game::kToc + 8 * n) + 16;
  CallArgs(c, game::kSeekFile + 8, game::kSeek28C6C8, {sector});
  Set(c, kV0, Lo(c, kV0));
}

// Reads 16 sectors from sector a0 into a1 and waits for them.
void F_001ADE30(lifted::Context& c) {
  const u32 sector = Lo(c, kA0), destination = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites sites(game::kTocRead + 8);
  W8(kModeByte1, 1);
  W8(kModeByte3, 0);
  W8(game::kReadMode, 0);
  W8(kModeByte2, 0);
  CallArgs(c, sites.Next(), game::kFlushCache, {0});
  const u32 read_site = sites.Next();
  for (bool again = false;; again = true) {
    if (again) lifted::LoopHead(c, game::kTocRead);
    CallArgs(c, read_site, game::kSectorRead, {sector, 16, destination, game::kReadMode});
    if (Lo(c, kV0) != 0) break;
  }
  CallArgs(c, sites.Next(), game::kCommandSync, {0});
  CallArgs(c, sites.Next(), game::kFlushCache, {0});
  Set(c, kV0, 0);
}

// Reads file a0 of the archive into a1; a2 = exclusive value, a3 = wait flag. v0 = 1 refused.
void F_001ADEC0(lifted::Context& c) {
  const u32 n = Lo(c, kA0), destination = Lo(c, kA1), exclusive = Lo(c, lifted::kA2), wait = Lo(c, lifted::kA3);
  if (R32(game::kExclusive) != 0) {
    Set(c, kV0, 1);
    return;
  }
  Frame frame(c, 16);
  CallSites sites(game::kReadFile + 8);
  W32(game::kExclusive, exclusive);
  W8(kModeByte1, 1);
  W32(game::kPending, n + 1);
  W8(game::kReadMode, 0);
  W8(kModeByte2, 0);
  W8(kModeByte3, 0);
  W32(game::kReadDone, 0);
  W32(game::kDest, destination);
  CallArgs(c, sites.At(0), game::kFlushCache, {0});
  for (bool again = false;; again = true) {
    if (again) lifted::LoopHead(c, game::kReadFile);
    const u32 base = R32(game::kArchiveRecord);
    const u32 offset = R32(game::kToc + 8 * n), length = R32(game::kToc + 4 + 8 * n);
    CallArgs(c, sites.At(1), game::kSectorRead, {base + offset + 16, length, destination, game::kReadMode});
    if (Lo(c, kV0) != 0) break;
  }
  if (wait != 0) {
    CallArgs(c, sites.At(2), game::kCommandSync, {0});
    CallArgs(c, sites.At(3), game::kFlushCache, {0});
    W32(game::kPending, 0);
    W32(game::kExclusive, 0);
  }
  Set(c, kV0, 0);
}

// Clears the exclusive word.
void F_001ADFD8(lifted::Context& c) {
  W32(game::kExclusive, 0);
  Set(c, kV0, 0);
}

// Whether the library's disc command still runs (nonzero) or has ended (0).
void F_001ADFE8(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kDriveBusy + 8, game::kCommandSync, {1});
  Set(c, kV0, Lo(c, kV0));
}

// One poll of the background read.
void F_001AE008(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kPoll + 8);
  if (R32(game::kPending) != 0) {
    CallFrom(c, sites.At(0), game::kDriveBusy);
    if (Lo(c, kV0) == 0) {
      CallFrom(c, sites.At(1), game::kErrorQuery);
      if (Lo(c, kV0) == 0) {
        W32(game::kReadDone, R32(game::kPending));
        W32(game::kPending, 0);
        W32(game::kExclusive, 0);
        CallArgs(c, sites.At(2), game::kFlushCache, {0});
      } else {
        CallArgs(c, sites.At(3), game::kReadFile,
                 {R32(game::kPending) - 1, R32(game::kDest), R32(game::kExclusive), 0});
      }
    }
  }
  Set(c, kV0, 0);
}

// Polls until no read is pending.
void F_001AE098(lifted::Context& c) {
  Frame frame(c, 16);
  while (R32(game::kPending) != 0) {
    CallFrom(c, game::kReadWait + 8, game::kPoll);
    lifted::LoopHead(c, game::kReadWait);
  }
}

// ==== the scripted camera ====

// Cut to a fixed view: start eye and start look-at point = operands 0-5.
void F_001ACB08(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kScriptCameraCut + 8, game::kSetMode, {0, 3});
  FloatOperands(c, block, 0, 6);
  CallArgs(c, game::kScriptCameraCut + 16, game::kCameraStart, {0});
  EndCommand(block);
}

// Linear move to the target points of operands 0-5 over operand 6 frames.
void F_001ACB58(lifted::Context& c) { TimedMove(c, game::kLinearMove, 0); }

// Eased move.
void F_001ACBE8(lifted::Context& c) { TimedMove(c, game::kEasedMove, 1); }

// Move in the current manner.
void F_001ACDA8(lifted::Context& c) { TimedMove(c, game::kMannerMove, -1); }

// Move of the eye while the look-at point follows an object (operands 3, 4) plus an offset.
void F_001ACC78(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 32);
  CallSites sites(game::kObjectMove + 8);
  CallArgs(c, sites.At(0), game::kOperand, {R32(Operand(block, 3)), R32(Operand(block, 4))});
  const u32 object = Lo(c, kV0);
  const u32 point = frame.Sp();
  W32(point + 0, R32(Operand(block, 5)));
  W32(point + 4, R32(Operand(block, 6)));
  W32(point + 8, R32(Operand(block, 7)));
  W32(point + 12, kOne);
  CallArgs(c, sites.At(1), game::kAdd, {point, point, object != 0 ? object + 16 : game::kDefaultVector});
  if (R32(block + kStarted) != 0) {
    CallArgs(c, sites.At(2), game::kMoveStep, {0, point});
    if (Lo(c, kV0) == 1) EndCommand(block);
    return;
  }
  W32(block + kStarted, 1);
  CallArgs(c, sites.At(3), game::kCameraEase, {0, R32(Operand(block, 9))});
  CallArgs(c, sites.At(4), game::kSetMode, {0, 3});
  FloatOperands(c, block, 0, 3);
  c.fpr[15] = R32(point + 0);
  c.fpr[16] = R32(point + 4);
  c.fpr[17] = R32(point + 8);
  CallArgs(c, sites.At(5), game::kCameraTarget, {0});
  CallArgs(c, sites.At(6), game::kCameraSteps, {0, R32(Operand(block, 8))});
}

// Release to the normal camera mode; a nonzero operand 0 also sets the camera's flag 0x0002.
void F_001ACD58(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kScriptCameraRelease + 8, game::kSetMode, {0, 0});
  if (R32(Operand(block, 0)) != 0) CallArgs(c, game::kScriptCameraRelease + 16, game::kCameraFlag, {0});
  EndCommand(block);
}

// ==== scripted object motion ====

// Moves up to nine components of an object (operands 0, 1) over operand 2 frames.
void F_001AC2F0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 object = CommandObject(c, block, game::kObjectMotion + 8);
  if (object == 0) {
    // No object: the command ends without touching memory.
    EndCommand(block);
    return;
  }
  i32 n = RS32(Operand(block, 2));
  const u32 counter = R32(block + kStarted);
  u32 w = counter + 1;
  if (counter == 0) {
    const u32 relative = R16(block + 42);
    for (u32 j = 0; j < 3; ++j) {
      W32(block + 160 + 4 * j, R32(object + kPosition + 4 * j));
      W32(block + 172 + 4 * j, R32(object + kAngles + 4 * j));
      W32(block + 136 + 4 * j, R32(object + kScale + 4 * j));
      const u32 field[3] = {kPosition, kAngles, kScale};
      for (u32 g = 0; g < 3; ++g) {
        if ((relative >> (3 * g + j) & 1) != 0) continue;
        const u32 target = block + 48 + 24 * g + 8 * j;
        W32(target, FloatSub(R32(target), R32(object + field[g] + 4 * j)));
      }
    }
    if (n < 1) {
      n = 1;
      W32(Operand(block, 2), 1);
    }
    w = 1;
  }
  W32(block + kStarted, w);
  u32 t;
  if (R32(Operand(block, 3)) != 0) {
    t = FloatDiv(FloatFromInt(w), FloatFromInt(static_cast<u32>(n)));
  } else {
    c.fpr[12] = FloatDiv(FloatMul(FloatFromInt(w), R32(kEaseScale)), FloatFromInt(static_cast<u32>(n)));
    CallFrom(c, game::kObjectMotion + 16, game::kSine);
    t = FloatMul(c.fpr[0], c.fpr[0]);
  }
  const u32 mask = R32(Operand(block, 4));
  const u32 field[3] = {kPosition, kAngles, kScale};
  const u32 start[3] = {160, 172, 136};
  for (u32 g = 0; g < 3; ++g) {
    for (u32 j = 0; j < 3; ++j) {
      if ((mask >> (3 * g + j) & 1) == 0) continue;
      const u32 change = R32(block + 48 + 24 * g + 8 * j);
      W32(object + field[g] + 4 * j, FloatAdd(R32(block + start[g] + 4 * j), FloatMul(t, change)));
    }
  }
  CallArgs(c, game::kObjectMotion + 24, game::kObjectRefresh, {R32(Operand(block, 0)), object, R32(block + 120)});
  if (static_cast<i32>(w) < n) {
    W32(block + kStarted, w);
    return;
  }
  EndCommand(block);
}

// Refreshes an object after a change: a0 = kind, a1 = the object, a2 = motion flag.
void F_001AC848(lifted::Context& c) {
  const i32 kind = SLo(c, kA0);
  const u32 object = Lo(c, kA1), flag = Lo(c, lifted::kA2);
  Frame frame(c, 16);
  if (kind == 2) {
    if (flag != 0) CallArgs(c, game::kObjectRefresh + 8, game::kMotion, {object, object});
  } else if (kind == 0 || kind == 1 || kind == 3) {
    RebuildMatrices(c, object, game::kObjectRefresh + 16);
  }
}

// Rebuilds the object matrix of a0 and its parts' matrices.
void F_001AC930(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  Frame frame(c, 16);
  RebuildMatrices(c, object, game::kObjectMatrices + 8);
}

// ==== the memory-card layer: start-up, check set-up and the operation state ====

// Writes a1 (signed) zero words from a0 on.
void F_001AE0E0(lifted::Context& c) {
  const u32 at = Lo(c, kA0);
  const i32 n = SLo(c, kA1);
  for (i32 i = 0; i < n; ++i) W32(at + 4 * static_cast<u32>(i), 0);
}

// Starts the card layer and resets the card words; v0 = -1 when the layer could not start.
void F_001AE110(lifted::Context& c) {
  Frame frame(c, 16);
  CallFrom(c, game::kCardLayerStart + 8, game::kLayerStart);
  if (Lo(c, kV0) != 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W32(game::kSaveRecords, 0);
  W8(game::kOpRefusals, 0);
  W8(game::kOpStep, 0);
  W16(game::kOpCode, 0);
  W32(kPortRecord1, 0);
  for (u32 i = 0; i < 32; i += 4) W32(kCheckHalf + i, R32(game::kOpPort + i));
  Set(c, kV0, 0);
}

// A save or load screen's card check set-up: a0, a1 = the port records, a2 = save kind, a3 = work
// memory. v0 = the address after the work areas, or 0 when nothing was set up.
void F_001AE1A0(lifted::Context& c) {
  const u32 port0 = Lo(c, kA0), port1 = Lo(c, kA1), kind = Lo(c, lifted::kA2), memory = Lo(c, lifted::kA3);
  Frame frame(c, 16);
  CallSites sites(game::kLayerArm + 8);
  CallFrom(c, sites.Next(), game::kLayerStep);
  if (SLo(c, kV0) > 0 || port0 == 0 || port1 == 0 || memory == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 base = AddLowBits(memory);
  const u32 header = AddLowBits(base + 1764);
  W32(game::kCardDirectoryWord, base);
  W8(game::kKeepChecking, 1);
  W32(game::kListing, base + 288);
  W32(game::kHeaderWord, base + 800);
  W32(game::kSaveRecords, port0);
  W32(kPortRecord1, port1);
  W8(game::kCheckStep, 0);
  W16(game::kCheckMode, 1);
  W32(kHeaderBuffer, header);
  W8(game::kCheckRetries, 0);
  CallArgs(c, sites.Next(), game::kClearWords, {R32(game::kCardDirectoryWord), 72});
  CallArgs(c, sites.Next(), game::kClearWords, {R32(game::kListing), 128});
  CallArgs(c, sites.Next(), game::kClearWords, {R32(game::kHeaderWord), 241});
  CallArgs(c, sites.Next(), game::kClearWords, {R32(kHeaderBuffer), 164});
  const u32 reset_site = sites.Next();
  for (const u32 pointer : {game::kSaveRecords, kPortRecord1}) {
    CallArgs(c, reset_site, game::kPortReset, {R32(pointer)});
    W8(R32(pointer) + kSaveKind, kind);
  }
  W32(game::kKindEArray, 0);
  Set(c, kV0, header + 656);
}

// Stops the card check from starting over.
void F_001AE2D8(lifted::Context& c) { W8(game::kKeepChecking, 0); }

// Resets the CardPortStatus record a0; v0 = a0, or -1 for a null record.
void F_001AE2E8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  if (r == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W32(r + 0, 0);
  W8(r + 21, 1);
  W8(r + 20, 0);
  W32(r + 16, 0);
  for (const u32 at : {26u, 25u, 22u, 24u, 27u}) W8(r + at, 0);
  W16(r + 28, 0);
  W32(r + 12, 0);
  W32(r + 8, 0);
  W32(r + 4, 0);
  Set(c, kV0, r);
}

// The screens' per-frame card step: one step of the two-port check while it is on, then one step
// (a0 nonzero) or every step until one answers (a0 = 0) of the running operation.
void F_001AE350(lifted::Context& c) {
  const u32 mode = Lo(c, kA0);
  Frame frame(c, 16);
  if (RS16(game::kCheckMode) == 1 && RS8(R32(game::kSaveRecords) + kCheckMark) != 2 &&
      RS8(R32(kPortRecord1) + kCheckMark) != 2) {
    CallFrom(c, game::kCardFrame + 8, game::kTwoPortCheck);
    const u32 r = Lo(c, kV0);
    const i32 state = RS16(game::kOpCode);
    if (state == 0) {
      const bool keep = R8(game::kKeepChecking) != 0;
      if (r == 1 && keep) {
        W8(game::kCheckStep, 0);
      } else if (r == 1) {
        W16(game::kCheckMode, 0);
        W32(game::kHeaderWord, 0);
        W32(game::kListing, 0);
        W32(game::kCardDirectoryWord, 0);
        W32(kHeaderBuffer, 0);
      } else if (!keep) {
        Set(c, kV0, 0);
        return;
      }
      Set(c, kV0, 1);
      return;
    }
    if (state == 1) {
      if (r == 1) {
        W8(game::kOpRefusals, 0);
        W16(game::kOpCode, 0);
        W8(game::kOpStep, 0);
        Set(c, kV0, 1);
      } else {
        Set(c, kV0, 0);
      }
      return;
    }
    if (r == 0) {
      Set(c, kV0, 0);
      return;
    }
  }
  for (bool again = false;; again = true) {
    if (again) lifted::LoopHead(c, game::kCardFrame);
    CallFrom(c, game::kCardFrame + 16, game::kCardDispatch);
    if (mode != 0 || Lo(c, kV0) != 0) break;
  }
  Set(c, kV0, Lo(c, kV0));
}

// One step of the running card operation.
void F_001AE468(lifted::Context& c) {
  const i32 state = RS16(game::kOpCode);
  u32 routine = 0;
  switch (state) {
    case 2: routine = game::kFormatStep; break;
    case 3: routine = RS8(R32(game::kSaveRecords) + kSaveKind) == 0 ? game::kListStep : game::kListKindESaves; break;
    case 4: routine = game::kSaveWriteStep; break;
    case 5: routine = game::kSaveLoadStep; break;
    case 6: routine = game::kCardScanStep; break;
    case 99: routine = game::kCardFailureStep; break;
    default: break;
  }
  if (routine != 0) {
    Frame frame(c, 16);
    CallArgs(c, game::kCardDispatch + 8, routine, {static_cast<u32>(state)});
    const u32 v = Lo(c, kV0);
    if (v != 1) {
      Set(c, kV0, v);
      Set(c, lifted::kV1, v);
      return;
    }
  }
  CardIdle();
  Set(c, kV0, 1);
}

// Starts the wait for a fresh check pass of both cards; -1 while another operation runs.
void F_001AE938(lifted::Context& c) {
  const i32 state = RS16(game::kOpCode);
  if (state != 0 && state != 99) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W16(game::kOpCode, 1);
  W16(game::kOpStarted, 1);
  for (const u32 pointer : {game::kSaveRecords, kPortRecord1}) {
    const u32 mark = R32(pointer) + kCheckMark;
    if (R8(mark) != 0) W8(mark, 1);
  }
  Set(c, kV0, 0);
}

// Starts the format of the card in port a0 (1 or 2); -1 while another operation runs.
void F_001AE9A8(lifted::Context& c) {
  const u32 port = Lo(c, kA0);
  if (RS16(game::kOpCode) != 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  W32(game::kOpPort, port - 1);
  W16(game::kOpCode, 2);
  W8(game::kOpRefusals, 0);
  W16(game::kOpStarted, 2);
  W8(game::kEndStep, 0);
  W8(game::kOpStep, 0);
  W8(game::kEndCount, 0);
  Set(c, kV0, 0);
}

// Starts the save list scan of port a0 (1 or 2) with the save buffer a1; v0 = the buffer to use,
// 0 while another operation runs.
void F_001AEBF0(lifted::Context& c) {
  const u32 port = Lo(c, kA0), buffer = Lo(c, kA1);
  if (RS16(game::kOpCode) != 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(game::kOpPort, port - 1);
  W8(game::kOpRefusals, 0);
  W8(game::kEndStep, 0);
  W8(game::kOpStep, 0);
  W8(game::kEndCount, 0);
  W16(game::kOpCode, 3);
  W16(game::kOpStarted, 3);
  W32(game::kKindEArray, buffer);
  Set(c, kV0, RS8(R32(game::kSaveRecords) + kSaveKind) == 1 ? buffer + kKind1BufferOffset : buffer);
}

// ==== timed fades and ramps of stage values ====

// Fades the three colour components of stage colour record operand 0 towards operands 1-3 (on a
// 0 to 255 scale) over operand 4 frames.
void F_001AACE0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  const u32 record = R32(game::kStageData) + kStageColours + 128 * R32(Operand(block, 0));
  if (R32(block + kStarted) == 0) {
    const u32 n = R32(Operand(block, 4));
    const u32 frames = FloatFromInt(n);
    W32(block + 160, R32(record + 112));
    W32(block + 164, R32(record + 116));
    W32(block + 168, R32(record + 120));
    W32(block + kStarted, n);
    for (u32 k = 0; k < 3; ++k) {
      const u32 target = FloatDiv(R32(Operand(block, 1 + k)), k255);
      W32(block + 172 + 4 * k, FloatDiv(FloatSub(target, R32(record + 112 + 4 * k)), frames));
    }
  }
  const u32 r = R32(Operand(block, 4));
  const u32 done = FloatFromInt(R32(block + kStarted) - r);
  W32(Operand(block, 4), r - 1);
  for (u32 k = 0; k < 3; ++k) {
    W32(record + 112 + 4 * k, FloatAdd(R32(block + 160 + 4 * k), FloatMul(done, R32(block + 172 + 4 * k))));
  }
  if (static_cast<i32>(r - 1) <= 0) EndCommand(block);
}

// Moves stage value operand 0 to the target operand 1 over operand 2 frames.
void F_001AB048(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  StageValueStep(block, R32(game::kStageData) + kStageValues + 4 * R32(Operand(block, 0)), true);
}

// Changes stage value operand 0 by operand 1 over operand 2 frames.
void F_001AB178(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  StageValueStep(block, R32(game::kStageData) + kStageValues + 4 * R32(Operand(block, 0)), false);
}

// Ramps stage value operand 0 from the step of operands 1 to 2 over operand 3 frames, while no
// event scene holds the player's control, and pins it at the limit operand 2; never ends.
void F_001AB0D8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  const u32 element = R32(game::kStageData) + kStageValues + 4 * R32(Operand(block, 0));
  if (R32(block + kStarted) == 0) {
    const u32 n = R32(Operand(block, 3));
    W32(block + kStarted, n + 1);
    W32(block + 164, FloatDiv(FloatSub(R32(Operand(block, 2)), R32(Operand(block, 1))), FloatFromInt(n)));
  }
  if (R8(game::kInputBlock) == 0) W32(element, FloatAdd(R32(element), R32(block + 164)));
  if (FloatAtLeast(FloatAdd(R32(element), R32(kClampMargin)), R32(Operand(block, 2)))) {
    W32(element, R32(Operand(block, 2)));
  }
}

// ==== music ====

// Fades the music out over 60 frames, then stops the stream.
void F_001AB248(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(game::kMusicFade + 8);
  if (R32(block + kStarted) == 0) {
    W32(block + kStarted, 1);
    W32(block + 136, R8(game::kMusicLevel));
    W32(block + 140, 0);
  }
  const u32 level = R32(block + 136);
  c.fpr[12] = FloatDiv(FloatFromInt(level), k127);
  CallFrom(c, sites.At(0), game::kSqrt);
  const u32 volume = IntFromFloat(FloatMul(c.fpr[0], R32(kFadeScale)));
  CallArgs(c, sites.At(1), game::kSoundCommand, {1, 0x3070, 1, volume, volume});
  const i32 count = static_cast<i32>(R32(block + 140) + 1);
  W32(block + 140, static_cast<u32>(count));
  W32(block + 136, static_cast<u32>(static_cast<i32>(15u * level) / 16));
  if (count >= 60) {
    CallFrom(c, sites.At(2), game::kStreamStop);
    EndCommand(block);
  }
}

// Starts music track operand 0.
void F_001AB330(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kMusicCommand + 8, game::kMusicStart, {R32(Operand(block, 0)), 0});
  EndCommand(block);
}

// ==== mission timer, mission end, map marker, stage flags and zones ====

// Sets the mission timer to operand 0 and shows (hides for mode 2) its display; mode 1 waits
// operand 0 frames.
void F_001AAE18(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  if (R32(block + kStarted) == 0) {
    CallArgs(c, game::kScriptSetTimer + 8, game::kSetShown, {7, RS32(Operand(block, 1)) != 2 ? 1u : 0u});
    W32(game::kTimerWord, R32(Operand(block, 0)));
    W32(block + kStarted, R32(Operand(block, 0)));
  }
  if (RS32(Operand(block, 1)) == 1) {
    const i32 g = RS32(Operand(block, 0));
    const u32 left = static_cast<u32>(g) - 1;
    W32(Operand(block, 0), left);
    if (g == 1 || static_cast<i32>(left) < 0) EndCommand(block);
    return;
  }
  EndCommand(block);
}

// Asks for the end of the mission with the mode number operand 0; the first request wins.
void F_001AAE98(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  if (R8(game::kLeaveFlag) == 0) {
    W32(game::kNextMode, R32(Operand(block, 0)));
    W8(game::kLeaveFlag, 1);
  }
  EndCommand(block);
}

// Adds an area-map marker of kind operand 3 at the point of operands 0-2.
void F_001AB1F8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  const u32 n = R32(game::kMarkerCount);
  const u32 marker = game::kMarkers3EAF50 + 32 * n;
  W32(marker + 16, R32(Operand(block, 0)));
  W32(marker + 20, R32(Operand(block, 1)));
  W32(marker + 28, kOne);
  W32(marker + 24, R32(Operand(block, 2)));
  W32(game::kMarkerCount, n + 1);
  W8(marker, R32(Operand(block, 3)));
  EndCommand(block);
}

// Sets the stage flags named by the 16 operands (-1 = none).
void F_001AB360(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  for (u32 k = 0; k < 16; ++k) {
    const i32 v = RS32(Operand(block, k));
    if (v == -1) continue;
    const u32 at = game::kBitmap + static_cast<u32>(v >> 3);
    W8(at, R8(at) | 1u << (static_cast<u32>(v) & 7));
  }
  EndCommand(block);
}

// Hands out the lowest free zone record (1-63) with the point and parameters of operands 0-5 and
// stores its index (0 when all are in use) into the variable of operand 6.
void F_001AAF70(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  u32 found = 0;
  for (u32 i = 1; i < kZoneCount; ++i) {
    if (R8(game::kZones + 64 * i + 16) == 0) {
      found = i;
      break;
    }
  }
  if (found != 0) {
    const u32 zone = game::kZones + 64 * found;
    W8(zone + 16, found);
    W32(zone + 0, R32(Operand(block, 0)));
    W32(zone + 4, R32(Operand(block, 1)));
    W32(zone + 8, R32(Operand(block, 2)));
    W8(zone + 18, R32(Operand(block, 3)));
    W32(zone + 20, R32(Operand(block, 4)));
    W32(zone + 24, R32(Operand(block, 5)));
    CallArgs(c, game::kZoneAlloc + 8, game::kStoreInt, {Slot(block, 6), found});
  } else {
    CallArgs(c, game::kZoneAlloc + 16, game::kStoreInt, {Slot(block, 6), 0});
  }
  EndCommand(block);
}

// Releases zone record operand 0.
void F_001AB028(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  W8(game::kZones + 64 * R32(Operand(block, 0)) + 16, 0);
  EndCommand(block);
}

// ==== random float, vector angle, screen projection and the trivial handlers ====

// A random float between 0 and operand 0 into the variable of operand 1.
void F_001AAEC8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 x = FloatFromInt(RandomDraw(c, game::kRandomFloat + 8));
  c.fpr[12] = FloatMul(FloatMul(R32(Operand(block, 0)), x), kTwoToMinus31);
  CallArgs(c, game::kRandomFloat + 16, game::kStoreFloat, {Slot(block, 1)});
  EndCommand(block);
}

// The angle of the vector (operand 1, operand 0) into the variable of operand 2.
void F_001AB580(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  c.fpr[12] = R32(Operand(block, 0));
  c.fpr[13] = R32(Operand(block, 1));
  CallFrom(c, game::kAngleCommand + 8, game::kAtan2);
  c.fpr[12] = c.fpr[0];
  CallArgs(c, game::kAngleCommand + 16, game::kStoreFloat, {Slot(block, 2)});
  EndCommand(block);
}

// The screen position and depth of the point of operands 0-2 into the variables of operands 3-5.
void F_001AB5D0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 48);
  CallSites sites(game::kScriptScreenPoint + 8);
  const u32 point = frame.Sp(), result = frame.Sp() + 16;
  W32(point + 0, R32(Operand(block, 0)));
  W32(point + 4, R32(Operand(block, 1)));
  W32(point + 8, R32(Operand(block, 2)));
  W32(point + 12, kOne);
  CallArgs(c, sites.At(0), game::kProject, {point, result});
  // The three stores are calls of their own, as in StoreVector.
  CallArgs(c, sites.At(1), game::kStoreInt, {Slot(block, 3), R32(result + 0)});
  CallArgs(c, sites.At(2), game::kStoreInt, {Slot(block, 4), R32(result + 4)});
  CallArgs(c, sites.At(3), game::kStoreInt, {Slot(block, 5), R32(result + 8)});
  EndCommand(block);
}

// Ends its command at once.
void F_001AB3C8(lifted::Context& c) { EndCommand(Lo(c, kA0)); }

// Does nothing: the command never ends by itself.
void F_001AB578(lifted::Context& c) {}

// ==== queries of distances, unit-frame points and headings ====

// The UnitRecord of unit a0, or 0 outside 0..127.
void F_001AC7B8(lifted::Context& c) {
  const u32 n = Lo(c, kA0);
  Set(c, kV0, n < kUnitCount ? game::kUnitRecords + kUnitSize * n : 0);
}

// a0 := the point at a2 carried out of the frame of the object a1 (v0 = 1), or a copy of it when
// a1 is 0 (v0 = 0).
void F_001AC7E0(lifted::Context& c) {
  const u32 out = Lo(c, kA0), object = Lo(c, kA1), in = Lo(c, lifted::kA2);
  Frame frame(c, 32);
  if (object != 0) {
    const u32 point = frame.Sp();
    W32(point + 0, R32(in + 0));
    W32(point + 4, R32(in + 4));
    W32(point + 8, R32(in + 8));
    W32(point + 12, kOne);
    CallArgs(c, game::kFramePoint + 8, game::kTransform, {out, object + kMatrix, point});
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, game::kFramePoint + 16, game::kCopyQuadword, {out, in});
  Set(c, kV0, 0);
}

// The distance from player 1's machine to an object into the variable of operand 2.
void F_001AC1A8(lifted::Context& c) { ObjectDistance(c, game::kScriptDistance, true); }

// The same in the horizontal plane.
void F_001AC250(lifted::Context& c) { ObjectDistance(c, game::kScriptFlatDistance, false); }

// The distance between the points of operands 0-2 and 3-5 into the variable of operand 6.
void F_001AC570(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 dx = FloatSub(R32(Operand(block, 3)), R32(Operand(block, 0)));
  const u32 dy = FloatSub(R32(Operand(block, 4)), R32(Operand(block, 1)));
  const u32 dz = FloatSub(R32(Operand(block, 5)), R32(Operand(block, 2)));
  c.fpr[12] = FloatLength3(dx, dy, dz);
  CallArgs(c, 0x001AC570 + 8, game::kStoreFloat, {Slot(block, 6)});
  EndCommand(block);
}

// The point of operands 1-3 in the body frame of unit operand 0 into the variables of operands
// 4-6.
void F_001AC628(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 48);
  CallSites sites(game::kUnitPoint + 8);
  CallArgs(c, sites.At(0), game::kUnitRecord, {R32(Operand(block, 0))});
  const u32 unit = Lo(c, kV0);
  if (unit != 0) {
    const u32 point = frame.Sp(), world = frame.Sp() + 16;
    W32(point + 0, R32(Operand(block, 1)));
    W32(point + 4, R32(Operand(block, 2)));
    W32(point + 8, R32(Operand(block, 3)));
    CallArgs(c, sites.At(1), game::kFramePoint, {world, R32(unit), point});
    if (Lo(c, kV0) == 1) StoreVector(c, sites.At(2), world, block, 4);
  }
  EndCommand(block);
}

// The heading of unit operand 0's body plus operand 1, wrapped, into the variable of operand 2.
void F_001AC6E8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kUnitHeading + 8, game::kUnitRecord, {R32(Operand(block, 0))});
  const u32 unit = Lo(c, kV0);
  if (unit != 0 && R32(unit) != 0) {
    const u32 body = R32(unit);
    c.fpr[12] = WrapHeading(generated::FloatAdd(R32(body + kHeading), R32(Operand(block, 1))), 0x0043FA54);
    CallArgs(c, game::kUnitHeading + 16, game::kStoreFloat, {Slot(block, 2)});
  }
  EndCommand(block);
}

// ==== commands on player 1's machine ====

// The u16 flag halfword +0x0e of the machine a0.
void F_001AC110(lifted::Context& c) { Set(c, kV0, R16(Lo(c, kA0) + 0x0E)); }

// Places the machine at the point of operands 2-4 in the frame of the object of operands 0, 1,
// lowered by operand 5, and turns it to the object's heading plus operand 6.
void F_001ABF70(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 64);
  CallSites sites(game::kScriptPlaceMachine + 8);
  const u32 object = CommandObject(c, block, sites.Next());
  if (object == 0) {
    // No object: the machine is not moved.
    EndCommand(block);
    return;
  }
  const u32 point = frame.Sp(), world = frame.Sp() + 16, angles = frame.Sp() + 32;
  W32(point + 0, R32(Operand(block, 2)));
  W32(point + 4, R32(Operand(block, 3)));
  W32(point + 8, R32(Operand(block, 4)));
  W32(point + 12, kOne);
  CallArgs(c, sites.Next(), game::kFramePoint, {world, object, point});
  W32(world + 4, FloatSub(R32(world + 4), R32(Operand(block, 5))));
  CallArgs(c, sites.Next(), game::kPlace, {game::kMachine0, world});
  CallArgs(c, sites.Next(), game::kCopyQuadword, {angles, kMachineAngles});
  W32(angles + 4, WrapHeading(FloatAdd(R32(object + kHeading), R32(Operand(block, 6))), 0x0043FA40));
  CallArgs(c, sites.Next(), game::kTurn140910, {game::kMachine0, angles});
  EndCommand(block);
}

// Waits until the machine's flag halfword masked by operand 2 equals operand 3, or operand 0
// frames (-1: no limit) have passed.
void F_001AC0B0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kStateWait + 8, game::kMachineState, {game::kMachine0, R32(Operand(block, 1))});
  if ((Lo(c, kV0) & R32(Operand(block, 2))) == R32(Operand(block, 3))) {
    EndCommand(block);
    return;
  }
  const i32 n = RS32(Operand(block, 0));
  if (n == -1) return;
  const u32 left = static_cast<u32>(n) - 1;
  W32(Operand(block, 0), left);
  if (static_cast<i32>(left) <= 0) EndCommand(block);
}

// Switches the player's control of the machine off (operand 0 = 0) or on.
void F_001AC118(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 on = R32(Operand(block, 0));
  CallArgs(c, game::kControlSwitch + 8, game::kClearInput, {game::kMachine0});
  if (on != 0) {
    W16(kMachineFlags, R16(kMachineFlags) & ~0x4000u);
    W8(game::kInputBlock, 0);
  } else {
    W16(kMachineFlags, R16(kMachineFlags) | 0x4000u);
    W8(game::kInputBlock, 1);
  }
  CallArgs(c, game::kControlSwitch + 16, game::kActionReset, {game::kMachine0, on});
  EndCommand(block);
}

// Ends its command; v0 and v1 stay as they were.
void F_001AC9C0(lifted::Context& c) { EndCommand(Lo(c, kA0)); }

// ==== object model and motion commands ====

// Starts motion operand 2 on the object of operands 0, 1.
void F_001AB3D0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 object = CommandObject(c, block, 0x001AB3D0 + 8);
  CallArgs(c, 0x001AB3D0 + 16, game::kStartSlot, {object, R32(Operand(block, 2))});
  EndCommand(block);
}

// Plays the object's current motion for operand 2 frames.
void F_001AB410(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 object = CommandObject(c, block, 0x001AB410 + 8);
  CallArgs(c, 0x001AB410 + 16, game::kMotionStepFrame, {object});
  const u32 left = R32(Operand(block, 2)) - 1;
  W32(Operand(block, 2), left);
  if (static_cast<i32>(left) <= 0) EndCommand(block);
}

// Plays the object's current motion to its end.
void F_001AB458(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 object = CommandObject(c, block, 0x001AB458 + 8);
  CallArgs(c, 0x001AB458 + 16, game::kMotionStepFrame, {object});
  CallArgs(c, 0x001AB458 + 24, game::kSlotAtEnd, {object});
  if (Lo(c, kV0) != 0) EndCommand(block);
}

// Sets the byte +168 of the part with id operand 2 to the low byte of operand 3.
void F_001AB4A8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 object = CommandObject(c, block, 0x001AB4A8 + 8);
  CallArgs(c, 0x001AB4A8 + 16, game::kPartIndex, {object, R32(Operand(block, 2))});
  const u32 part = Lo(c, kV0);
  W8(R32(object + kParts) + kPartSize * part + 168, R32(Operand(block, 3)));
  EndCommand(block);
}

// Blends the object into the first pose of motion operand 2 at the rate operand 3.
void F_001AB530(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 object = CommandObject(c, block, 0x001AB530 + 8);
  c.fpr[12] = R32(Operand(block, 3));
  CallArgs(c, 0x001AB530 + 16, game::kMotionBlend, {object, R8(Operand(block, 2))});
  if (Lo(c, kV0) == 1) EndCommand(block);
}

// Replaces the value triple of operands 1-3 by that of operands 4-6 in the attached block of
// record operand 0 of the first object table.
void F_001AAF18(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 object = R32(game::kObjectTableWord) + kBodySize * R32(Operand(block, 0));
  const auto half = [&](u32 j) { return static_cast<u32>(RS16(Operand(block, j))); };
  CallArgs(c, 0x001AAF18 + 8, game::kTriplePatch, {object, half(1), half(2), half(3), half(4), half(5), half(6)});
  EndCommand(block);
}

// ==== camera view commands ====

// The main view's projection scale: operand 0 horizontally, half of it vertically.
void F_001AB6E0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  W32(game::kViewToScreen, R32(Operand(block, 0)));
  EndCommand(block);
  W32(kViewScreenY, generated::FloatMul(R32(Operand(block, 0)), kHalf));
}

// The scripted camera's two points: operands 0-2 and 3-5.
void F_001AB7B8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  W8(kScriptCamera + 0x52, 1);
  W32(kScriptCamera + 0x70, R32(Operand(block, 0)));
  W32(kScriptCamera + 0x88, R32(Operand(block, 5)));
  W32(kScriptCamera + 0x74, R32(Operand(block, 1)));
  W32(kScriptCamera + 0x7C, kOne);
  W32(kScriptCamera + 0x78, R32(Operand(block, 2)));
  W32(kScriptCamera + 0x80, R32(Operand(block, 3)));
  W32(kScriptCamera + 0x5C, R32(Operand(block, 3)));
  W8(kScriptCamera + 0x53, 0);
  W32(kScriptCamera + 0x84, R32(Operand(block, 4)));
  EndCommand(block);
}

// ==== player machine placement, scripted input and equipment ====

// Places the machine at operands 0-2.
void F_001AB828(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 v = frame.Sp();
  for (u32 k = 0; k < 3; ++k) W32(v + 4 * k, R32(Operand(block, k)));
  CallArgs(c, 0x001AB828 + 8, game::kPlace, {game::kMachine0, v});
  EndCommand(block);
}

// Places the machine at operands 0-2 turned to the yaw operand 3, standing still.
void F_001AB878(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 48);
  const u32 v = frame.Sp(), r = frame.Sp() + 16;
  for (u32 k = 0; k < 3; ++k) W32(v + 4 * k, R32(Operand(block, k)));
  CallArgs(c, 0x001AB878 + 8, game::kPlace, {game::kMachine0, v});
  W32(r + 0, 0);
  W32(r + 4, R32(Operand(block, 3)));
  W32(r + 8, 0);
  CallArgs(c, 0x001AB878 + 16, game::kTurn140910, {game::kMachine0, r});
  W32(kMachineWord168, 0);
  W32(kMachineVelocity + 12, kOne);
  EndCommand(block);
  W32(kMachineVelocity + 0, 0);
  W32(kMachineVelocity + 4, 0);
  W32(kMachineVelocity + 8, 0);
}

// Holds the machine in the event scene and gives it the command bits of the buttons of operand 0
// for operand 1 frames.
void F_001AB908(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  if (RS8(game::kInputBlock) == 0) {
    W8(game::kInputBlock, 1);
    CallArgs(c, 0x001AB908 + 8, game::kClearInput, {game::kMachine0});
  }
  CallArgs(c, 0x001AB908 + 16, game::kButtonMask, {game::kMachine0, R32(Operand(block, 0))});
  const u32 bits = Lo(c, kV0);
  const u32 n = R32(Operand(block, 1));
  W16(kMachineCommand, bits);
  W32(Operand(block, 1), n - 1);
  if (static_cast<i32>(n - 1) > 0) return;
  EndCommand(block);
}

// v0 = the OR of the action words of machine a0 for the buttons 0-13 set in a1; v1 = 14.
void F_001AB980(lifted::Context& c) {
  const u32 machine = Lo(c, kA0), mask = Lo(c, kA1);
  u32 bits = 0;
  for (u32 j = 0; j < 14; ++j) {
    if ((mask >> j & 1) != 0) bits |= R16(machine + kActionWords + 2 * j);
  }
  Set(c, kV0, bits);
  Set(c, lifted::kV1, 14);
}

// Settles the ammunition costs and refills every equipment entry and the further resource.
void F_001AB9C0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallFrom(c, 0x001AB9C0 + 8, game::kSettleCosts);
  for (u32 i = 0; i < R8(game::kSlotCount); ++i) {
    const u32 entry = game::kEquipment + 128 * i;
    W16(entry + 24, R16(entry + 26));
  }
  if (R8(game::kSlot4Kind) != 5) W16(kResource, R16(kResourceFull));
  EndCommand(block);
}

// Selects the machine's requested equipment slot.
void F_001ABA40(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001ABA40 + 8, game::kSelect, {game::kMachine0, R8(kMachineSlot)});
  EndCommand(block);
}

// ==== player machine hit, gauges and read-outs ====

// Sets the machine's countdown to operand 0 percent of its full length.
void F_001ABA78(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001ABA78 + 8, game::kSetCountdown, {game::kMachine0, R32(Operand(block, 0))});
  EndCommand(block);
}

// The u16 +280 of the machine's linked record (0xffff when operand 0 is set and so is bit 0 of
// the machine's flags) into the variable of operand 1.
void F_001ABAB0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 v = R32(Operand(block, 0)) != 0 && (R16(kMachineStateFlags) & 1) != 0 ? 0xFFFFu
                                                                                 : R16(R32(game::kPlayerBody) + 280);
  CallArgs(c, 0x001ABAB0 + 8, game::kStoreInt, {Slot(block, 1), v});
  EndCommand(block);
}

// A hit on the machine at the point of operands 1-3 with the hit record of operands 4-7.
void F_001ABB08(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 64);
  const u32 position = frame.Sp(), record = frame.Sp() + 16;
  W16(record + 2, R32(Operand(block, 5)) << 2);
  W16(record + 0, R16(Operand(block, 4)));
  W16(record + 4, R16(Operand(block, 6)));
  W8(record + 6, R8(Operand(block, 7)));
  for (u32 k = 0; k < 3; ++k) W32(position + 4 * k, R32(Operand(block, 1 + k)));
  W32(position + 12, kOne);
  CallArgs(c, 0x001ABB08 + 8, game::kHit,
           {game::kMachine0, record, position, game::kMachinePosition, R16(record + 2), R16(record + 0)});
  EndCommand(block);
}

// The point of operands 1-3 on machine part operand 0 (the machine's position for parts above
// 22) into the variables of operands 4-6.
void F_001ABB90(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 112);
  CallSites sites(0x001ABB90 + 8);
  const u32 result = frame.Sp(), input = frame.Sp() + 16;
  const i32 part = RS32(Operand(block, 0));
  if (part < 23) {
    for (u32 k = 0; k < 3; ++k) W32(input + 4 * k, R32(Operand(block, 1 + k)));
    W32(input + 12, kOne);
    CallArgs(c, sites.At(0), game::kTransform, {result, R32(kPartRecords) + 64 + 256 * static_cast<u32>(part), input});
  } else {
    CallArgs(c, sites.At(1), game::kCopyQuadword, {result, game::kMachinePosition});
  }
  StoreVector(c, sites.At(2), result, block, 4);
  EndCommand(block);
}

// The machine's counter +3212 := operand 0 (halved when bit 1 of its byte +1962 is set), capped
// at 1800.
void F_001ABC80(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  i32 n = RS32(Operand(block, 0));
  const u32 b = R8(kMachineByte1962);
  EndCommand(block);
  if ((b & 2) != 0) n >>= 1;
  W16(kMachineCounter, n < 1801 ? static_cast<u32>(n) : 1800u);
}

// ==== random numbers and plane geometry ====

// A random number from 0 to |operand 0| - 1 into the variable of operand 1.
void F_001AB698(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const i32 v = SignedDraw(c, 0x001AB698 + 8);
  const i32 n = RS32(Operand(block, 0));
  // The guest's division check; its instruction's address is not known, the routine's is named.
  if (n == 0) lifted::Trap(0x001AB698);
  const i32 m = (n == -1) ? 0 : v - (v / n) * n;
  CallArgs(c, 0x001AB698 + 16, game::kStoreInt, {Slot(block, 1), static_cast<u32>(m)});
  EndCommand(block);
}

// The point at angle operand 0 on the circle of radius operand 1 into the variables of operands
// 2 and 3.
void F_001ABCB8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(0x001ABCB8 + 8);
  const u32 a = R32(Operand(block, 0)), r = R32(Operand(block, 1));
  c.fpr[12] = a;
  CallFrom(c, sites.Next(), game::kCos);
  c.fpr[12] = FloatMul(c.fpr[0], r);
  CallArgs(c, sites.Next(), game::kStoreFloat, {Slot(block, 2)});
  c.fpr[12] = a;
  CallFrom(c, sites.Next(), game::kSine);
  c.fpr[12] = FloatMul(c.fpr[0], r);
  CallArgs(c, sites.Next(), game::kStoreFloat, {Slot(block, 3)});
  EndCommand(block);
}

// (operand 0 + operand 2, operand 1 + operand 3) shortened to the length operand 4 when longer,
// into the variables of operands 5 and 6.
void F_001ABD48(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 v = frame.Sp();
  W32(v + 4, 0);
  W32(v + 0, R32(Operand(block, 0)));
  W32(v + 8, R32(Operand(block, 1)));
  W32(v + 0, FloatAdd(R32(v + 0), R32(Operand(block, 2))));
  W32(v + 8, FloatAdd(R32(v + 8), R32(Operand(block, 3))));
  const u32 x = R32(v + 0), z = R32(v + 8);
  const u32 d = FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  const u32 r = R32(Operand(block, 4));
  if (FloatBelow(r, d)) {
    const u32 k = FloatDiv(r, d);
    W32(v + 0, FloatMul(k, x));
    W32(v + 8, FloatMul(k, z));
  }
  c.fpr[12] = R32(v + 0);
  CallArgs(c, 0x001ABD48 + 8, game::kStoreFloat, {Slot(block, 5)});
  c.fpr[12] = R32(v + 8);
  CallArgs(c, 0x001ABD48 + 16, game::kStoreFloat, {Slot(block, 6)});
  EndCommand(block);
}

// The part of (operand 0, operand 1) beyond the length operand 2, or (0, 0), into the variables
// of operands 3 and 4.
void F_001ABE70(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 v = frame.Sp();
  W32(v + 4, 0);
  const u32 x = R32(Operand(block, 0)), z = R32(Operand(block, 1));
  W32(v + 0, x);
  W32(v + 8, z);
  const u32 d = FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  const u32 beyond = FloatSub(d, R32(Operand(block, 2)));
  if (FloatValue(beyond) <= 0.0f) {
    W32(v + 0, 0);
    W32(v + 8, 0);
  } else {
    W32(v + 0, FloatDiv(FloatMul(beyond, x), d));
    W32(v + 8, FloatDiv(FloatMul(beyond, z), d));
  }
  c.fpr[12] = R32(v + 0);
  CallArgs(c, 0x001ABE70 + 8, game::kStoreFloat, {Slot(block, 3)});
  c.fpr[12] = R32(v + 8);
  CallArgs(c, 0x001ABE70 + 16, game::kStoreFloat, {Slot(block, 4)});
  EndCommand(block);
}

// ==== mission hand-over, motion advance and empty commands ====

// Ends the mission with the mode number, position, floats and byte of the next run.
void F_001AB640(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  W32(game::kNextMode, R32(Operand(block, 0)));
  W8(game::kNextMode + 4, R8(Operand(block, 6)));
  W32(kHandOver + 0, R32(Operand(block, 1)));
  W32(kHandOver + 4, R32(Operand(block, 2)));
  W32(kHandOver + 8, R32(Operand(block, 3)));
  W32(kHandOver + 16, R32(Operand(block, 4)));
  W8(game::kLeaveFlag, 1);
  W32(kHandOver + 20, R32(Operand(block, 5)));
  EndCommand(block);
}

// Returns at once.
void F_001AB710(lifted::Context& c) {}

// Advances the object's motion by operand 2 frames, or to its end for -1, in one call.
void F_001AB718(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 object = CommandObject(c, block, 0x001AB718 + 8);
  CallArgs(c, 0x001AB718 + 16, game::kMotionStepFrame, {object});
  const i32 k = RS32(Operand(block, 2));
  if (k == -1) {
    for (;;) {
      CallArgs(c, 0x001AB718 + 24, game::kSlotAtEnd, {object});
      if (Lo(c, kV0) != 0) break;
      CallArgs(c, 0x001AB718 + 32, game::kMotionStepFrame, {object});
    }
  } else {
    W32(Operand(block, 2), static_cast<u32>(k) - 1);
    // A count of 0 or below -1 would step until the counter wraps round; it steps no further.
    while (RS32(Operand(block, 2)) > 0) {
      CallArgs(c, 0x001AB718 + 40, game::kMotionStepFrame, {object});
      W32(Operand(block, 2), R32(Operand(block, 2)) - 1);
    }
  }
  EndCommand(block);
}

// Returns at once.
void F_001AB818(lifted::Context& c) {}

// Ends its command.
void F_001AB820(lifted::Context& c) { EndCommand(Lo(c, kA0)); }

// ==== unit placement, motion and movement ====

// Restarts motion operand 1 of unit operand 0 from its first frame, repeating.
void F_001ACE30(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001ACE30 + 8, game::kUnitLookup, {R32(Operand(block, 0))});
  const u32 unit = Lo(c, kV0);
  if (unit != 0) {
    const u32 body = R32(unit);
    CallArgs(c, 0x001ACE30 + 16, game::kPartsReset, {body});
    CallArgs(c, 0x001ACE30 + 24, game::kStartMotion, {body, R32(Operand(block, 1)), 1});
  }
  EndCommand(block);
}

// Moves unit operand 0 by its motion's displacement for operand 1 frames.
void F_001ACE88(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 n = R32(Operand(block, 0));
  const u32 body = IndexedBody(n);
  if (body != 0) {
    CallArgs(c, 0x001ACE88 + 8, game::kRootMove, {game::kUnitRecords + kUnitSize * n});
    CallArgs(c, 0x001ACE88 + 16, game::kMotion, {body});
  }
  CountDown(block, 1);
}

// Plays unit operand 0's motion to its end, moving it by the displacement.
void F_001ACEF0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites sites(0x001ACEF0 + 8);
  const u32 n = R32(Operand(block, 0));
  const u32 body = IndexedBody(n);
  if (body == 0) {
    EndCommand(block);
    return;
  }
  const u32 unit = game::kUnitRecords + kUnitSize * n;
  CallArgs(c, sites.Next(), game::kRepeatOff15FBD0, {unit, body});
  CallArgs(c, sites.Next(), game::kRootMove, {unit});
  CallArgs(c, sites.Next(), game::kMotion, {body});
  CallArgs(c, sites.Next(), game::kMotionEnded, {unit, body});
  if (Lo(c, kV0) == 1) EndCommand(block);
}

// Puts unit operand 0's body at the point of operands 1-3.
void F_001ACF70(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 body = IndexedBody(R32(Operand(block, 0)));
  if (body != 0) {
    for (u32 k = 0; k < 3; ++k) W32(body + kPosition + 4 * k, R32(Operand(block, 1 + k)));
    CallArgs(c, 0x001ACF70 + 8, game::kMotion, {body});
  }
  EndCommand(block);
}

// Unit operand 0's second object reference := the object of operands 1, 2.
void F_001ACFD0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001ACFD0 + 8, game::kSecondReference,
           {R32(Operand(block, 0)), R32(Operand(block, 1)), R32(Operand(block, 2))});
  EndCommand(block);
}

// Unit operand 0's target := the object of operands 1, 2.
void F_001AD008(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001AD008 + 8, game::kAssignTarget,
           {R32(Operand(block, 0)), R32(Operand(block, 1)), R32(Operand(block, 2))});
  EndCommand(block);
}

// Re-creates unit operand 0 at the point of operands 1-3 turned to the angle operand 4.
void F_001AD040(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 n = R32(Operand(block, 0));
  const u32 body = IndexedBody(n);
  if (body != 0) {
    const u32 point = frame.Sp();
    for (u32 k = 0; k < 3; ++k) W32(point + 4 * k, R32(Operand(block, 1 + k)));
    W32(point + 12, kOne);
    CallArgs(c, 0x001AD040 + 8, game::kRebuild, {game::kUnitRecords + kUnitSize * n, point});
    W32(body + kHeading, generated::FloatMul(R32(Operand(block, 4)), R32(kRecreateAngleScale)));
    CallArgs(c, 0x001AD040 + 16, game::kMotion, {body});
  }
  EndCommand(block);
}

// Holds the command word (low 16 bits of operand 1) of unit operand 0 for operand 2 frames.
void F_001AD0D0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001AD0D0 + 8, game::kUnitCommand, {R32(Operand(block, 0)), R16(Operand(block, 1))});
  CountDown(block, 2);
}

// Slides unit operand 0 (looked up) by operands 1-3 a frame for operand 4 frames.
void F_001AD110(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001AD110 + 8, game::kUnitLookup, {R32(Operand(block, 0))});
  const u32 unit = Lo(c, kV0);
  if (unit != 0) {
    const u32 body = R32(unit);
    SlideBody(body, block);
    CallArgs(c, 0x001AD110 + 16, game::kMotion, {body});
  }
  CountDown(block, 4);
}

// Moves unit operand 0 by the offset of operands 1-3 in its body's frame and turns it by the
// rates of operands 4-6, for operand 7 frames.
void F_001AD190(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 32);
  CallSites sites(0x001AD190 + 8);
  CallArgs(c, sites.At(0), game::kUnitLookup, {R32(Operand(block, 0))});
  const u32 unit = Lo(c, kV0);
  if (unit != 0) {
    const u32 body = R32(unit);
    const u32 v = frame.Sp();
    for (u32 k = 0; k < 3; ++k) W32(v + 4 * k, R32(Operand(block, 1 + k)));
    W32(v + 12, 0);
    CallArgs(c, sites.At(1), game::kTransform, {v, body + kMatrix, v});
    CallArgs(c, sites.At(2), game::kAdd, {body + kPosition, body + kPosition, v});
    const u32 scale = R32(kTurnRateScale);
    for (u32 k = 0; k < 3; ++k) {
      const u32 at = body + kAngles + 4 * k;
      W32(at, FloatAdd(R32(at), FloatMul(R32(Operand(block, 4 + k)), scale)));
    }
    CallArgs(c, sites.At(3), game::kMotion, {body});
  }
  CountDown(block, 7);
}

// Slides unit operand 0 (indexed) by operands 1-3 a frame for operand 4 frames.
void F_001AD260(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 body = IndexedBody(R32(Operand(block, 0)));
  if (body != 0) {
    SlideBody(body, block);
    CallArgs(c, 0x001AD260 + 8, game::kMotion, {body});
  }
  CountDown(block, 4);
}

// ==== periodic table lookups and the empty command ====

// The first periodic table at the step of operand 0 into the variable of operand 1.
void F_001AC9C8(lifted::Context& c) { PeriodicLookup(c, 0x001AC9C8, game::kSineTable, 0x0043FA64); }

// The second periodic table.
void F_001ACA68(lifted::Context& c) { PeriodicLookup(c, 0x001ACA68, game::kCosine, 0x0043FA68); }

// Ends its command; no register changes.
void F_001ACDA0(lifted::Context& c) { EndCommand(Lo(c, kA0)); }

// ==== unit voices, mount-point spawns and unit links ====

// Stops the voice of unit operand 0.
void F_001AD2E8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001AD2E8 + 8, game::kKill, {game::kUnitRecords + kUnitSize * R32(Operand(block, 0))});
  EndCommand(block);
}

// Spawns object id operand 1 at mount point operand 2 of unit operand 0.
void F_001AD328(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001AD328 + 8, game::kUnitLookup, {R32(Operand(block, 0))});
  const u32 unit = Lo(c, kV0);
  if (unit != 0)
    CallArgs(c, 0x001AD328 + 16, game::kMountSpawn, {unit, R32(Operand(block, 1)), R32(Operand(block, 2)), 0, 0, 0});
  EndCommand(block);
}

// The same with the offset of operands 3-5.
void F_001AD390(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 id = R32(Operand(block, 1)), mount = R32(Operand(block, 2));
  CallArgs(c, 0x001AD390 + 8, game::kUnitLookup, {R32(Operand(block, 0))});
  const u32 unit = Lo(c, kV0);
  if (unit != 0) {
    const u32 v = frame.Sp();
    PutPoint(v, R32(Operand(block, 3)), R32(Operand(block, 4)), R32(Operand(block, 5)));
    CallArgs(c, 0x001AD390 + 16, game::kMountSpawn, {unit, id, mount, v, 0, 0});
  }
  EndCommand(block);
}

// Spawns object id operand 1 at mount point operand 2 of unit operand 0 and stores the new
// object's number (0 when none was made) into the variable of operand 3.
void F_001AD418(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001AD418 + 8, game::kUnitLookup, {R32(Operand(block, 0))});
  const u32 unit = Lo(c, kV0);
  u32 object = 0;
  if (unit != 0) {
    CallArgs(c, 0x001AD418 + 16, game::kSpawnMount, {unit, R32(Operand(block, 1)), R32(Operand(block, 2))});
    object = Lo(c, kV0);
  }
  CallArgs(c, 0x001AD418 + 24, game::kStoreInt, {Slot(block, 3), object != 0 ? R8(object) : 0u});
  EndCommand(block);
}

// Stops the voice of every unit.
void F_001AD4B8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallFrom(c, 0x001AD4B8 + 8, game::kStopAllVoices);
  EndCommand(block);
}

// Links unit operand 1 to unit operand 0 by the selector operand 2.
void F_001AD4E0(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001AD4E0 + 8, game::kUnitLookup, {R32(Operand(block, 0))});
  const u32 unit = Lo(c, kV0);
  if (unit != 0) CallArgs(c, 0x001AD4E0 + 16, game::kLinkUnit, {unit, R32(Operand(block, 1)), R32(Operand(block, 2))});
  EndCommand(block);
}

// Mode 2: stops the voice of unit operand 1; mode 0: clears the word +308 of record operand 1
// of the first object table.
void F_001AD600(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const i32 mode = RS32(Operand(block, 0));
  const u32 n = R32(Operand(block, 1));
  if (mode == 2) {
    CallArgs(c, 0x001AD600 + 8, game::kKill, {game::kUnitRecords + kUnitSize * n});
  } else if (mode == 0) {
    W32(R32(game::kObjectTableWord) + kBodySize * n + 308, 0);
  }
  EndCommand(block);
}

// ==== object spawns, release and timed entries ====

// Spawns object id operand 0 at the point of operands 1-3.
void F_001AD790(lifted::Context& c) { SpawnAtPoint(c, 0x001AD790, 48); }

// The same.
void F_001AD800(lifted::Context& c) { SpawnAtPoint(c, 0x001AD800, 48); }

// Spawns object id operand 0 placed in the frame of the object of operands 1, 2 (position,
// angles and scale of operands 3-11), or absolutely when there is none.
void F_001AD870(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 128);
  CallSites sites(0x001AD870 + 8);
  const u32 id = static_cast<u32>(RS16(Operand(block, 0)));
  CallArgs(c, sites.At(0), game::kOperand, {R32(Operand(block, 1)), R32(Operand(block, 2))});
  const u32 object = Lo(c, kV0);
  const u32 position = frame.Sp() + 16, angles = frame.Sp() + 32, scale = frame.Sp() + 48, matrix = frame.Sp() + 64;
  const auto op = [&](u32 j) { return R32(Operand(block, j)); };
  if (object != 0) {
    PutPoint(position, FloatNeg(op(3)), op(4), FloatNeg(op(5)));
    const u32 q = R32(kRelativeAngleScale);
    PutPoint(angles, FloatMul(q, op(6)), FloatMul(q, op(7)), FloatMul(q, op(8)));
    PutPoint(scale, op(9), op(10), op(11));
    CallArgs(c, sites.At(1), game::kLocalMatrix, {matrix, position, angles, scale});
    CallArgs(c, sites.At(2), game::kProduct, {matrix, object + kMatrix, matrix});
    CallArgs(c, sites.At(3), game::kSpawnAtMatrix, {id, 0, 0, 0, matrix, 0, 0});
  } else {
    PutPoint(position, op(3), op(4), op(5));
    const u32 q = R32(kAbsoluteAngleScale);
    PutPoint(angles, FloatMul(q, op(6)), FloatMul(q, op(7)), FloatMul(q, op(8)));
    SpawnObject(c, sites.At(4), frame.Sp(), id, position, angles, 0, 0);
  }
  EndCommand(block);
}

// Spawns object id operand 0 at the point of operands 3-5 in the frame of the object of operands
// 1, 2 (absolutely when there is none) with the vector of operands 9-11, and stores its number
// (0 when none was made) into the variable of operand 12.
void F_001ADA20(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 64);
  CallSites sites(0x001ADA20 + 8);
  const auto op = [&](u32 j) { return R32(Operand(block, j)); };
  CallArgs(c, sites.At(0), game::kOperand, {op(1), op(2)});
  const u32 object = Lo(c, kV0);
  const u32 position = frame.Sp() + 16, w = frame.Sp() + 32;
  if (object != 0) {
    PutPoint(position, FloatNeg(op(3)), op(4), FloatNeg(op(5)));
    CallArgs(c, sites.At(1), game::kTransform, {position, object + kMatrix, position});
  } else {
    PutPoint(position, op(3), op(4), op(5));
  }
  PutPoint(w, op(9), op(10), op(11));
  SpawnObject(c, sites.At(2), frame.Sp(), static_cast<u32>(RS16(Operand(block, 0))), position, 0, w, 0);
  const u32 spawned = Lo(c, kV0);
  CallArgs(c, sites.At(3), game::kStoreInt, {Slot(block, 12), spawned != 0 ? R8(spawned) : 0u});
  EndCommand(block);
}

// Releases object number operand 0 (when above 0).
void F_001ADB20(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const i32 n = RS32(Operand(block, 0));
  if (n > 0) CallArgs(c, 0x001ADB20 + 8, game::kRelease, {kObjects + kObjectSize * static_cast<u32>(n)});
  EndCommand(block);
}

// Adds a timed entry of kind 0 at the point of operands 0-2 with the floats of operands 3-6 and
// the lifetime operand 7, when the fourth float or the lifetime is above 0.
void F_001ADB60(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 size = R32(Operand(block, 6));
  const i32 life = RS32(Operand(block, 7));
  if (generated::FloatValue(size) > 0.0f || life > 0) {
    const u32 v = frame.Sp();
    PutPoint(v, R32(Operand(block, 0)), R32(Operand(block, 1)), R32(Operand(block, 2)));
    c.fpr[12] = size;
    c.fpr[13] = R32(Operand(block, 3));
    c.fpr[14] = R32(Operand(block, 4));
    c.fpr[15] = R32(Operand(block, 5));
    CallArgs(c, 0x001ADB60 + 8, game::kTimedEntry, {3, 0, v, static_cast<u32>(life)});
  }
  EndCommand(block);
}

// Sets the word +200 of object number operand 0 to operand 1 when the object is of type 28.
void F_001ADBE8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  const i32 n = RS32(Operand(block, 0));
  if (n > 0) {
    const u32 object = kObjects + kObjectSize * static_cast<u32>(n);
    const u32 descriptor = R32(object + 32);
    if (descriptor != 0 && R16(descriptor) == 28) W32(object + 200, R32(Operand(block, 1)));
  }
  EndCommand(block);
}

// ==== object value queries, interpolation and the no-op command ====

// The angles of part operand 2 of the object of operands 0, 1 into the variables of operands 3-5.
void F_001AD538(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 object = CommandObject(c, block, 0x001AD538 + 8);
  if (object != 0) {
    for (u32 k = 0; k < 3; ++k) {
      const u32 part = R32(object + kParts) + kPartSize * R32(Operand(block, 2));
      c.fpr[12] = R32(part + 144 + 4 * k);
      CallArgs(c, 0x001AD538 + 16 + 8 * k, game::kStoreFloat, {Slot(block, 3 + k)});
    }
  }
  EndCommand(block);
}

// The index of the thread's own object in the first object table into the variable of operand
// 0; operand 1 must be 0.
void F_001AD678(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001AD678 + 8, game::kOperand, {0xFFFFFFFF, 0});
  const u32 object = Lo(c, kV0);
  if (R32(Operand(block, 1)) == 0) {
    const i32 index = static_cast<i32>((object - R32(game::kObjectTableWord)) * 0xAAAAAAABu) >> 7;
    CallArgs(c, 0x001AD678 + 16, game::kStoreInt, {Slot(block, 0), static_cast<u32>(index)});
  }
  EndCommand(block);
}

// The x, y or z (operand 1 = 0, 1, 2) position of the thread's own object into the variable of
// operand 0.
void F_001AD6E8(lifted::Context& c) {
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001AD6E8 + 8, game::kOperand, {0xFFFFFFFF, 0});
  const u32 object = Lo(c, kV0);
  const u32 axis = R32(Operand(block, 1));
  if (axis < 3) {
    c.fpr[12] = R32(object + kPosition + 4 * axis);
    CallArgs(c, 0x001AD6E8 + 16, game::kStoreFloat, {Slot(block, 0)});
  }
  EndCommand(block);
}

// Linear interpolation from operand 0 to operand 1 at step operand 2 of operand 3 into the
// variable of operand 4.
void F_001ADC28(lifted::Context& c) { Interpolate(c, 0x001ADC28, false); }

// Smooth interpolation.
void F_001ADCC8(lifted::Context& c) { Interpolate(c, 0x001ADCC8, true); }

// Ends its command; v0 and v1 stay as they were.
void F_001ADD68(lifted::Context& c) { EndCommand(Lo(c, kA0)); }

// ==== the memory-card format operation ====

// One step of the format of the card in the operation's port; v0 = 0 going on, 1 ended, or the
// error recovery's answer.
void F_001AE9F0(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kFormatStep + 8);
  const u32 port = R32(game::kOpPort);
  const u32 record = R32(game::kSaveRecords + 4 * port);
  const auto busy = [&](u32 site) {
    CallFrom(c, site, game::kLayerStep);
    return SLo(c, kV0) > 0;
  };
  const auto recovery = [&] { CallFrom(c, game::kFormatStep + 0x100, game::kCardFailureStep); };
  u32 v = 0;
  switch (RS8(game::kOpStep)) {
    case 0:
      if (busy(sites.At(0))) break;
      CallArgs(c, sites.At(1), game::kCheckRequest, {port, 0});
      if (Lo(c, kV0) == 0) {
        W8(game::kOpRefusals, 0);
        W8(game::kOpStep, 1);
      } else if (CardRetry()) {
        W16(record + 28, 1);
        W8(record + kCheckMark, 2);
        v = 1;
      }
      break;
    case 1:
      if (busy(sites.At(2))) break;
      CallFrom(c, sites.At(3), game::kResult);
      if (Lo(c, kV0) != 3) {
        recovery();
        v = Lo(c, kV0);
      } else if (CardRetry()) {
        W16(record + 28, 3);
        W8(record + 25, 1);
        W8(record + 26, 0);
        W8(record + 22, 0);
        W8(record + 27, 0);
        W32(record + 16, 0);
        W8(game::kOpRefusals, 0);
        W8(game::kOpStep, 2);
      }
      break;
    case 2:
      CallArgs(c, sites.At(4), game::kCardFormatStart, {port, 0});
      if (Lo(c, kV0) == 0) {
        const u32 kind = static_cast<u32>(RS8(record + kSaveKind));
        W8(record + 22, 0);
        W8(record + 26, 0);
        W8(record + 27, 0);
        W8(record + 24, 0);
        CallArgs(c, sites.At(5), game::kSlotsReset, {kind});
        W8(game::kOpRefusals, 0);
        W8(game::kOpStep, 3);
      } else if (CardRetry()) {
        recovery();
        v = Lo(c, kV0);
      }
      break;
    case 3:
      if (busy(sites.At(6))) break;
      CallFrom(c, sites.At(7), game::kResult);
      if (Lo(c, kV0) == 52) {
        W16(record + 28, 0);
        W8(record + kCheckMark, 0);
        v = 1;
      } else {
        recovery();
        v = Lo(c, kV0);
      }
      break;
    default:
      break;
  }
  Set(c, kV0, v);
}

// ==== the two-port card check and the save list scan ====

namespace {

// The retry count at a plus 1 (stored as a byte); whether it has now reached 5.
bool Retried(u32 a) {
  W8(a, R8(a) + 1);
  return RS8(a) == 5;
}

}  // namespace

// One step of a check pass over both card ports; v0 = 1 when the pass has ended.
void F_001AE580(lifted::Context& c) {
  constexpr u32 kEntry = game::kTwoPortCheck;
  lifted::LoopHead(c, kEntry);
  const i32 step = RS8(game::kCheckStep);
  if (step >= 10) {
    Set(c, kV0, 1);
    return;
  }
  Frame frame(c, 16);
  const u32 port = static_cast<u32>(step / 5), sub = static_cast<u32>(step % 5);
  const u32 r = R32(game::kSaveRecords + 4 * port);
  const u32 kind = R8(r + kSaveKind);
  // The port left early: port 0 goes on with port 1, port 1 ends the pass.
  const auto finished = [&] {
    if (RS8(game::kCheckStep) == static_cast<i32>(5 + sub)) {
      Set(c, kV0, 1);
      return;
    }
    W8(game::kCheckStep, 5);
    Set(c, kV0, 0);
  };
  const auto result = [&](u32 v) { Set(c, kV0, v); };
  switch (sub) {
    case 0:
      CallArgs(c, kEntry + 8, game::kCheckRequest, {port, 0});
      if (Lo(c, kV0) == 0) {
        W8(game::kCheckRetries, 0);
        IncrementByte(game::kCheckStep);
        return result(0);
      }
      if (!Retried(game::kCheckRetries)) return result(0);
      W16(r + 28, 1);
      W8(r + kCheckMark, 2);
      return result(1);
    case 1: {
      CallFrom(c, kEntry + 16, game::kLayerStep);
      if (SLo(c, kV0) > 0) return result(0);
      CallFrom(c, kEntry + 24, game::kResult);
      const i32 v = SLo(c, kV0);
      if (v == 0 || v == 2) {
        W8(r + 26, 1);
        W8(r + 25, 1);
        IncrementByte(game::kCheckStep);
        return result(0);
      }
      if (v == 3 || v == 4 || v == 21) {
        if (!Retried(game::kCheckRetries)) return result(0);
        W16(r + 28, 3);
        W8(r + 25, 1);
        W8(r + 26, 0);
        W8(r + 22, 0);
        W8(r + 27, 0);
        W32(r + 16, 0);
        W8(game::kCheckRetries, 0);
        IncrementByte(game::kCheckStep);
        return result(0);
      }
      if (v == 100) {
        W16(r + 28, 1);
        W8(r + kCheckMark, 2);
        return finished();
      }
      W8(r + 20, 0);
      W16(r + 28, 2);
      W8(r + 25, 0);
      W8(r + 26, 0);
      W8(r + 22, 0);
      W8(r + 27, 0);
      W8(r + kCheckMark, 0);
      W32(r + 16, 0);
      return finished();
    }
    case 2: {
      CallArgs(c, kEntry + 32, game::kCardTypeOf, {port, 0});
      const u32 type = Lo(c, kV0);
      W8(r + 20, type);
      if (R8(r + 26) == 0 || static_cast<i8>(type) != 2) {
        W8(r + kCheckMark, 0);
        return finished();
      }
      CallArgs(c, kEntry + 40, game::kCardFree, {port, 0});
      const i32 n = SLo(c, kV0);
      W32(r + 16, static_cast<u32>(n));
      W8(r + 27, n >= (kind == 0 ? 70 : 60) ? 1 : 0);
      IncrementByte(game::kCheckStep);
      W8(r + kCheckMark, 0);
      return result(0);
    }
    case 3:
      CallArgs(c, kEntry + 48, game::kListRequest,
               {port, 0, kind == 1 ? game::kListPattern : game::kScanPattern, 0, 8, R32(game::kListing)});
      if (Lo(c, kV0) == 0) {
        W8(game::kCheckRetries, 0);
        IncrementByte(game::kCheckStep);
        return result(0);
      }
      if (!Retried(game::kCheckRetries)) return result(0);
      W8(r + 27, 0);
      W8(r + 22, 0);
      return finished();
    default: {
      CallFrom(c, kEntry + 56, game::kLayerStep);
      if (SLo(c, kV0) > 0) return result(0);
      CallFrom(c, kEntry + 64, game::kResult);
      if (Lo(c, kV0) != 0) {
        W8(r + 27, 0);
        W8(r + 22, 0);
        return finished();
      }
      CallFrom(c, kEntry + 72, game::kListedCount);
      const u32 count = Lo(c, kV0);
      W8(r + 22, count);
      if (static_cast<i8>(count) >= 8) W8(r + 27, 0);
      IncrementByte(game::kCheckStep);
      return result(RS8(game::kCheckStep) >= 10 ? 1 : 0);
    }
  }
}

// One step of the save list scan of the operation's port for save kind 0; v0 = 0 going on, 1
// ended, or the error recovery's answer.
void F_001AEC58(lifted::Context& c) {
  constexpr u32 kEntry = game::kListStep;
  lifted::LoopHead(c, kEntry);
  Frame frame(c, 16);
  const u32 name = frame.Sp();
  CallArgs(c, kEntry + 8, game::kFill, {name + 1, 0, 3});
  const u32 port = R32(game::kOpPort);
  const u32 r = R32(game::kSaveRecords + 4 * port);
  const bool k1 = R8(r + kSaveKind) != 0;
  W8(name, k1 ? 'E' : 'S');
  i32 step = RS8(game::kOpStep);
  if (step < 0 || step > 9) {
    Set(c, kV0, 0);
    return;
  }
  u32 v = 0;
  const auto entry = [](u32 i) { return R32(game::kCardDirectoryWord) + 36 * i; };
  const auto count = [&] { return static_cast<i32>(RS8(r + 22)); };
  const auto index = [] { return R32(game::kSaveIndex); };
  const auto busy = [&](u32 site) {
    CallFrom(c, site, game::kLayerStep);
    return SLo(c, kV0) > 0;
  };
  const auto recovery = [&](u32 site) {
    CallFrom(c, site, game::kCardFailureStep);
    return Lo(c, kV0);
  };
  const auto next = [&] {
    IncrementByte(game::kOpStep);
    Set(c, kV0, v);
  };
  // A request started with retries: on a start the retry count is cleared and the step moves on;
  // the fifth refusal in a row hands over to the error recovery.
  const auto started = [&](u32 recovery_site) {
    if (Lo(c, kV0) == 0) {
      W8(game::kOpRefusals, 0);
      return next();
    }
    if (!Retried(game::kOpRefusals)) return Set(c, kV0, v);
    Set(c, kV0, recovery(recovery_site));
  };
  const auto name_entry = [&](u32 i) {
    const u32 number = (R32(entry(i)) >> 4) & 15;
    W8(name + 1, '0' + number / 10);
    W8(name + 2, '0' + number % 10);
  };
  const auto directory_path = [&](u32 site) {
    name_entry(index());
    CallArgs(c, site, game::kSprintf, {game::kPathBuffer, game::kIconFormat, game::kPrefix, name});
    next();
  };
  const auto set_flag = [&](u32 i, u32 bit) { W32(entry(i), R32(entry(i)) | bit); };
  const auto final_pass = [&] {
    W8(game::kOpStep, 9);
    W32(game::kSaveIndex, 0);
    const i32 n = count();
    for (i32 i = 0; i < n; ++i) {
      W32(game::kSaveIndex, static_cast<u32>(i));
      const u32 e = entry(static_cast<u32>(i));
      for (u32 bit : {4u, 8u}) {
        if ((R32(e) & bit) == 0) continue;
        for (u32 b = 0; b < 27; ++b) W8(e + 2 + b, R8(game::kPlaceholder + b));
      }
    }
    if (n > 0) W32(game::kSaveIndex, static_cast<u32>(n));
    CallArgs(c, kEntry + 216, game::kCardSame, {port, 0});
    if (Lo(c, kV0) == 0) return Set(c, kV0, 1);
    Set(c, kV0, recovery(kEntry + 224));
  };
  switch (step) {
    case 0:
      if (busy(kEntry + 16)) return Set(c, kV0, 0);
      CallArgs(c, kEntry + 24, game::kSlotsReset, {static_cast<u32>(RS8(r + kSaveKind))});
      if (R16(r + 20) != 2 || R8(r + 25) == 0 || R8(r + 26) == 0) return Set(c, kV0, recovery(kEntry + 32));
      W8(r + kCheckMark, 1);
      return next();
    case 1:
      CallArgs(c, kEntry + 40, game::kListRequest,
               {port, 0, k1 ? game::kListPattern : game::kScanPattern, 0, 8, R32(game::kListing)});
      if (Lo(c, kV0) == 0) {
        W8(r + 27, 0);
        W8(r + 22, 0);
      }
      return started(kEntry + 48);
    case 2:
      if (busy(kEntry + 56)) return Set(c, kV0, 0);
      CallFrom(c, kEntry + 64, game::kResult);
      if (Lo(c, kV0) != 0) return Set(c, kV0, recovery(kEntry + 72));
      return next();
    case 3: {
      W8(r + 24, 0);
      CallFrom(c, kEntry + 80, game::kListedCount);
      W8(r + 22, Lo(c, kV0));
      const i32 n = count();
      if (n == 0) {
        CallArgs(c, kEntry + 88, game::kLastInfo, {port, 0});
        if (Lo(c, kV0) != 0) return Set(c, kV0, recovery(kEntry + 96));
        v = 1;
        W8(r + 27, 1);
      } else {
        W8(r + 27, n < 8 ? 1 : 0);
      }
      u32 mask = 0;
      const u32 listing = R32(game::kListing);
      for (i32 j = 0; j < n; ++j) {
        const u32 l = listing + 64 * static_cast<u32>(j);
        const i32 number = static_cast<i8>(10 * (R8(l + 0x2d) - 48) + R8(l + 0x2e) - 48);
        if (number >= 0 && number < 8) mask |= 1u << number;
      }
      // With no usable number (mask 0) the entries are left unnumbered.
      if (n > 0 && mask != 0) {
        u32 b = 0xFFFFFFFF;
        for (i32 i = 0; i < n; ++i) {
          do {
            ++b;
          } while ((mask & (1u << (b & 31))) == 0);
          const u32 e = entry(static_cast<u32>(i));
          W32(e, (R32(e) & ~0xF0u) | (b & 15) << 4 | 1);
        }
      }
      if (n < 8) {
        u32 free = 0;
        while ((mask & (1u << free)) != 0) ++free;
        W8(r + 24, free);
      }
      W32(game::kSaveIndex, 0);
      return next();
    }
    default:
      break;
  }
  if (step == 4) {
    name_entry(index());
    CallArgs(c, kEntry + 104, game::kSprintf,
             {game::kPathBuffer, game::kMainFormat, game::kPrefix, name, game::kPrefix, name});
    W8(game::kOpStep, 5);
    step = 5;
  }
  switch (step) {
    case 5:
      if (!k1) {
        CallArgs(c, kEntry + 112, game::kReadRequest, {port, 0, game::kPathBuffer, R32(kHeaderBuffer), 656});
      } else {
        CallArgs(c, kEntry + 120, game::kExistRequest, {port, 0, game::kPathBuffer});
      }
      return started(kEntry + 128);
    case 6: {
      if (busy(kEntry + 136)) return Set(c, kV0, 0);
      CallFrom(c, kEntry + 144, game::kResult);
      const u32 got = Lo(c, kV0);
      const u32 i = index();
      const i32 n = count();
      if (!k1) {
        if (got == 72) {
          const u32 header = R32(kHeaderBuffer);
          CallArgs(c, kEntry + 152, game::kStringCopy, {entry(i) + 2, header + 0x30});
          W32(entry(i) + 0x20, R32(header));
          W16(entry(i) + 0x1c, R16(header + 0xc));
          return directory_path(kEntry + 160);
        }
        if (got == 71) {
          set_flag(i, 4);
          W32(game::kSaveIndex, i + 1);
          W8(game::kOpStep, static_cast<i32>(i + 1) < n ? 4 : 9);
          return Set(c, kV0, v);
        }
        return Set(c, kV0, recovery(kEntry + 168));
      }
      if (got == 45) {
        set_flag(i, 4);
        W32(game::kSaveIndex, i + 1);
        W8(game::kOpStep, static_cast<i32>(i + 1) < n ? 3 : 8);
      } else if (got != 46) {
        v = recovery(kEntry + 168);
      }
      return directory_path(kEntry + 160);
    }
    case 7:
      CallArgs(c, kEntry + 176, game::kExistRequest, {port, 0, game::kPathBuffer});
      return started(kEntry + 184);
    case 8: {
      if (busy(kEntry + 192)) return Set(c, kV0, 0);
      CallFrom(c, kEntry + 200, game::kResult);
      const u32 got = Lo(c, kV0);
      const u32 i = index();
      if (got == 45) set_flag(i, 8);
      if (got != 45 && got != 46) v = recovery(kEntry + 208);
      W32(game::kSaveIndex, i + 1);
      if (static_cast<i32>(i + 1) < count()) {
        W8(game::kOpStep, 4);
        return Set(c, kV0, v);
      }
      return final_pass();
    }
    default:
      return final_pass();
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001AACE0, F_001AACE0, nullptr, 312},
    {0x001AAE18, F_001AAE18, nullptr, 128},
    {0x001AAE98, F_001AAE98, nullptr, 48},
    {0x001AAEC8, F_001AAEC8, nullptr, 80},
    {0x001AAF18, F_001AAF18, nullptr, 88},
    {0x001AAF70, F_001AAF70, nullptr, 184},
    {0x001AB028, F_001AB028, nullptr, 32},
    {0x001AB048, F_001AB048, nullptr, 144},
    {0x001AB0D8, F_001AB0D8, nullptr, 160},
    {0x001AB178, F_001AB178, nullptr, 128},
    {0x001AB1F8, F_001AB1F8, nullptr, 80},
    {0x001AB248, F_001AB248, nullptr, 232},
    {0x001AB330, F_001AB330, nullptr, 48},
    {0x001AB360, F_001AB360, nullptr, 104},
    {0x001AB3C8, F_001AB3C8, nullptr, 8},
    {0x001AB3D0, F_001AB3D0, nullptr, 64},
    {0x001AB410, F_001AB410, nullptr, 72},
    {0x001AB458, F_001AB458, nullptr, 80},
    {0x001AB4A8, F_001AB4A8, nullptr, 136},
    {0x001AB530, F_001AB530, nullptr, 72},
    {0x001AB578, F_001AB578, nullptr, 8},
    {0x001AB580, F_001AB580, nullptr, 80},
    {0x001AB5D0, F_001AB5D0, nullptr, 112},
    {0x001AB640, F_001AB640, nullptr, 88},
    {0x001AB698, F_001AB698, nullptr, 72},
    {0x001AB6E0, F_001AB6E0, nullptr, 48},
    {0x001AB710, F_001AB710, nullptr, 8},
    {0x001AB718, F_001AB718, nullptr, 160},
    {0x001AB7B8, F_001AB7B8, nullptr, 96},
    {0x001AB818, F_001AB818, nullptr, 8},
    {0x001AB820, F_001AB820, nullptr, 8},
    {0x001AB828, F_001AB828, nullptr, 80},
    {0x001AB878, F_001AB878, nullptr, 144},
    {0x001AB908, F_001AB908, nullptr, 120},
    {0x001AB980, F_001AB980, nullptr, 64},
    {0x001AB9C0, F_001AB9C0, nullptr, 128},
    {0x001ABA40, F_001ABA40, nullptr, 56},
    {0x001ABA78, F_001ABA78, nullptr, 56},
    {0x001ABAB0, F_001ABAB0, nullptr, 88},
    {0x001ABB08, F_001ABB08, nullptr, 136},
    {0x001ABB90, F_001ABB90, nullptr, 240},
    {0x001ABC80, F_001ABC80, nullptr, 56},
    {0x001ABCB8, F_001ABCB8, nullptr, 144},
    {0x001ABD48, F_001ABD48, nullptr, 296},
    {0x001ABE70, F_001ABE70, nullptr, 256},
    {0x001ABF70, F_001ABF70, nullptr, 320},
    {0x001AC0B0, F_001AC0B0, nullptr, 96},
    {0x001AC110, F_001AC110, nullptr, 8},
    {0x001AC118, F_001AC118, nullptr, 144},
    {0x001AC1A8, F_001AC1A8, nullptr, 168},
    {0x001AC250, F_001AC250, nullptr, 160},
    {0x001AC2F0, F_001AC2F0, nullptr, 640},
    {0x001AC570, F_001AC570, nullptr, 184},
    {0x001AC628, F_001AC628, nullptr, 192},
    {0x001AC6E8, F_001AC6E8, nullptr, 208},
    {0x001AC7B8, F_001AC7B8, nullptr, 40},
    {0x001AC7E0, F_001AC7E0, nullptr, 104},
    {0x001AC848, F_001AC848, nullptr, 232},
    {0x001AC930, F_001AC930, nullptr, 144},
    {0x001AC9C0, F_001AC9C0, nullptr, 8},
    {0x001AC9C8, F_001AC9C8, nullptr, 160},
    {0x001ACA68, F_001ACA68, nullptr, 160},
    {0x001ACB08, F_001ACB08, nullptr, 80},
    {0x001ACB58, F_001ACB58, nullptr, 144},
    {0x001ACBE8, F_001ACBE8, nullptr, 144},
    {0x001ACC78, F_001ACC78, nullptr, 224},
    {0x001ACD58, F_001ACD58, nullptr, 72},
    {0x001ACDA0, F_001ACDA0, nullptr, 8},
    {0x001ACDA8, F_001ACDA8, nullptr, 136},
    {0x001ACE30, F_001ACE30, nullptr, 88},
    {0x001ACE88, F_001ACE88, nullptr, 104},
    {0x001ACEF0, F_001ACEF0, nullptr, 128},
    {0x001ACF70, F_001ACF70, nullptr, 96},
    {0x001ACFD0, F_001ACFD0, nullptr, 56},
    {0x001AD008, F_001AD008, nullptr, 56},
    {0x001AD040, F_001AD040, nullptr, 144},
    {0x001AD0D0, F_001AD0D0, nullptr, 64},
    {0x001AD110, F_001AD110, nullptr, 128},
    {0x001AD190, F_001AD190, nullptr, 208},
    {0x001AD260, F_001AD260, nullptr, 136},
    {0x001AD2E8, F_001AD2E8, nullptr, 64},
    {0x001AD328, F_001AD328, nullptr, 104},
    {0x001AD390, F_001AD390, nullptr, 136},
    {0x001AD418, F_001AD418, nullptr, 160},
    {0x001AD4B8, F_001AD4B8, nullptr, 40},
    {0x001AD4E0, F_001AD4E0, nullptr, 88},
    {0x001AD538, F_001AD538, nullptr, 200},
    {0x001AD600, F_001AD600, nullptr, 120},
    {0x001AD678, F_001AD678, nullptr, 112},
    {0x001AD6E8, F_001AD6E8, nullptr, 168},
    {0x001AD790, F_001AD790, nullptr, 112},
    {0x001AD800, F_001AD800, nullptr, 112},
    {0x001AD870, F_001AD870, nullptr, 432},
    {0x001ADA20, F_001ADA20, nullptr, 256},
    {0x001ADB20, F_001ADB20, nullptr, 64},
    {0x001ADB60, F_001ADB60, nullptr, 136},
    {0x001ADBE8, F_001ADBE8, nullptr, 64},
    {0x001ADC28, F_001ADC28, nullptr, 160},
    {0x001ADCC8, F_001ADCC8, nullptr, 160},
    {0x001ADD68, F_001ADD68, nullptr, 8},
    {0x001ADD70, F_001ADD70, nullptr, 48},
    {0x001ADDA0, F_001ADDA0, nullptr, 80},
    {0x001ADDF0, F_001ADDF0, nullptr, 64},
    {0x001ADE30, F_001ADE30, nullptr, 144},
    {0x001ADEC0, F_001ADEC0, nullptr, 280},
    {0x001ADFD8, F_001ADFD8, nullptr, 16},
    {0x001ADFE8, F_001ADFE8, nullptr, 32},
    {0x001AE008, F_001AE008, nullptr, 144},
    {0x001AE098, F_001AE098, nullptr, 72},
    {0x001AE0E0, F_001AE0E0, nullptr, 48},
    {0x001AE110, F_001AE110, nullptr, 144},
    {0x001AE1A0, F_001AE1A0, nullptr, 312},
    {0x001AE2D8, F_001AE2D8, nullptr, 16},
    {0x001AE2E8, F_001AE2E8, nullptr, 104},
    {0x001AE350, F_001AE350, nullptr, 280},
    {0x001AE468, F_001AE468, nullptr, 280},
    {0x001AE580, F_001AE580, nullptr, 952},
    {0x001AE938, F_001AE938, nullptr, 112},
    {0x001AE9A8, F_001AE9A8, nullptr, 72},
    {0x001AE9F0, F_001AE9F0, nullptr, 512},
    {0x001AEBF0, F_001AEBF0, nullptr, 104},
    {0x001AEC58, F_001AEC58, nullptr, 2048},
};
// clang-format on
