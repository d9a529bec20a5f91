// The variant-0 machine screen's teardown, exit-dialog answer, picture file loader and data load
// with its category case blocks; the menu 3D machine model (its record with creation, removal at
// once, close routine, fade-out request and hide and show bytes; its frame update; the placement
// of its extra model trees; its draw and the recursive body part draw; its three part-tree matrix
// walkers); and the model's fade-out and resume pass object (guest 0x1dcf78-0x1e04b7).
//
// How these functions are written:
//  - The picture loader keeps the caller's s0, s1 and ra at sp+0, sp+16 and sp+32 of its 48-byte
//    frame (64-bit stores) and gives s0 and s1 back from there; while its upload loop runs s0 is
//    the next entry index and s1 the pack's entry count. The loop head 0x1dd0b0 is charged every
//    pass. Its call sites are the game's.
//  - The model's creator keeps an 80-byte frame in which nothing is stored; its calls stand at
//    entry + 8 (the free of an old instance), + 16 (the slot test), + 24 (the allocation), + 32
//    and + 40 (the two base matrices) and + 48 (the pack entry).
//  - The walkers keep their local matrix at sp+0, the rotation at sp+64 and the position at
//    sp+80 of their frames (272 bytes; 208 for the body walker); the general and root walkers
//    store t0's low word at sp+96 and hand it on from there, the root walker t2's at sp+100. The
//    wrap loop charges one unit a pass at its known budget point. All call sites are the game's.
//    The body walker leaves out the unused placement matrix it may build before a part's own
//    matrix (that entry is always overwritten by the part's matrix).
//  - The update keeps the root matrix at sp+0 of its 160-byte frame, the extra tree placement its
//    two tilt matrices at sp+0 and sp+64 of its 192-byte frame, the draw its identity matrix at
//    sp+0 of its 112-byte frame and the body part draw its camera and lighting products at sp+0
//    and sp+0x80 of its 336-byte frame; all their call sites are the game's (the update's two
//    calls of the variant routine share one site). The body part draw's piece loop charges one
//    unit a pass at its entry.
//  - The fade pass object's calls stand at the game's sites; its pass-B routine and its remove
//    hand a1 on as the game's code does (the record, and 0x4244c0).
//  - The data load is in the per-instruction form: its entry, the 14 case blocks, the four 16-byte
//    steps, the no-part path 0x1de860 and the exit 0x1de8f8 cut it into stretches, each charged on
//    every arrival one unit for each of its instructions from where it was entered; a case table
//    word inside a stretch enters it there and runs its step as from its first instruction (in the
//    entry's stretch that is the whole part-data step again, in the same frame with fp kept), a word outside
//    the routine is a jump there with the saved registers and the frame given back. The early
//    return of a call that finds the read still running is charged with the entry's stretch.
//    Further passes of the picture loop and the second extra block B slot charge one unit at the
//    entry, further 32-byte steps of a case block one unit at the block's first address. The
//    frame holds the 64-bit saves at the game's slots, and the exit gives them back from there. A
//    case block's calls count their sites from the block's own address; the no-part path's stand at
//    0x1de868, 0x1de870 and 0x1de878 and the exit's free at 0x1de900.
//  - Cases whose behaviour in the game's code is not known stop the run (lifted::UnknownCase, index
//    in brackets): the creator finding slot 12 taken (-1); the fade-out request, the removal at
//    once, the close routine, the hide and the show while no model exists (0); the body walker
//    reaching a part past the 50 entries of partMatrices (the part's number); the picture loader
//    given no buffer by menu heap 1 (0); the teardown while no screen state exists (0); the fade
//    pass's create finding no free screen slot (-1), and its three routines while no pass object
//    or, for the pass-A routine, no model exists (0); the data load finding no kind-0, kind-2 or
//    kind-3 entry (the search result), an entry larger than its block or its record (the size), a
//    part record entry outside the file buffer (its offset), or a case table word that leads into a
//    16-byte step (the word).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// MenuMachineModel.
constexpr u32 kObjectSlot = 0x0000, kBaseMatrixA = 0x0010, kBaseMatrixB = 0x0050, kPartMatrices = 0x0090;
constexpr u32 kColour = 0x2390, kFadeLevel = 0x239C, kAlphaBlend = 0x23A0, kFrameCounter = 0x23A8,
              kPartCounter = 0x23AC, kHidden = 0x23B1, kCloseRequest = 0x23B2, kFadedOut = 0x23B3;
constexpr u32 kExtraBlocks = 0x0D10, kExtraBlockBytes = 0x3C0;
constexpr u32 kRecordBytes = 9152, kBodyEntries = 50;

// MenuWorkBlock.
constexpr u32 kMachines = 0x8000, kRotation = 0x8430, kTranslation = 0x8440, kBodyTiltFlag = 0x8628;
constexpr u32 kExtraTrees = 0x8100, kTreeFlags = 0x8629, kBodyMode = 0x86E8, kMeshPacks = 0xA2F0;
constexpr u32 kSlideTarget = 0xA2E4, kSlideStep = 0xA2E8, kSlideDirection = 0xA474;
constexpr u32 kSlotCopy = 0xA2E0, kPackEntryWord = 0xA364, kSavedUpdate = 0xA368, kSavedDraw = 0xA36C,
              kSavedClose = 0xA370, kMachineIndex = 0xA43A, kVariant = 0xA43B;

// MenuModelPart.
constexpr u32 kPartData = 0x04, kPartKeys = 0x30, kPartChild = 0x38, kPartSibling = 0x3C;

// MachineScreenState and MenuModelFadePass.
constexpr u32 kScreenSlot = 0x738, kEndRequest = 0x784;
constexpr u32 kPassSlot = 0, kPassMode = 4, kPassFirstFrame = 5, kPassDone = 6;

// The update's and the placement's globals.
constexpr u32 kSpinUpper = 0x0043FD30, kSpinDown = 0x0043FD34, kSpinLower = 0x0043FD38, kSpinUp = 0x0043FD3C;
constexpr u32 kMarkerRecord = 0x01D21840;

constexpr u32 kFloatOne = 0x3F800000, kFloatMinusTwo = 0xC0000000, kFloat22 = 0x41B00000, kFloat128 = 0x43000000;

// The live model's record; a routine that relies on one stops when there is none.
u32 Model(u32 routine) {
  const u32 m = R32(game::kModelWord);
  if (m == 0) lifted::UnknownCase(routine, 0);
  return m;
}

// The removal shared by the creator, the removal at once and the close routine: the slot's three
// words cleared, the block freed from site, the pointer word cleared.
void Remove(Context& c, u32 site, u32 m) {
  const u32 slot = R32(m + kObjectSlot);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  CallArgs(c, site, game::kHeapFree, {m});
  W32(game::kModelWord, 0);
}

// The three terms of the variant index of a machine record's words +4, +8 and +12.
u32 FirstTerm(i32 w) { return w < 2 ? 24 : w < 4 ? 48 : 0; }
u32 SecondTerm(i32 w) { return w < 5 ? 8 : w < 9 ? 16 : 0; }
u32 ThirdTerm(i32 w) {
  if (w < 5) return 1;
  if (w < 8) return 2;
  if (w < 11) return 0;
  if (w < 14) return 4;
  if (w < 16) return 3;
  if (w < 21) return 5;
  if (w < 26) return 6;
  return 7;
}

// The variant index computed in place in the byte at: its first term from word +4 of the record
// that record() gives (asked again for each word), then the second and third terms added in
// memory (nothing stored for a term of 0).
template <typename Record>
void VariantInPlace(u32 at, Record record) {
  W8(at, FirstTerm(RS32(record() + 4)));
  if (const u32 t = SecondTerm(RS32(record() + 8)); t != 0) W8(at, R8(at) + t);
  if (const u32 t = ThirdTerm(RS32(record() + 12)); t != 0) W8(at, R8(at) + t);
}

// Word k of the machine's part list.
i32 PartWord(u32 k) { return RS32(R32(game::kPartListWord) + 4 * k); }

// What tells the three walkers apart.
struct Walker {
  u32 entry;
  u32 frame;
  u32 upper, step, lower, tilt;
  // Return addresses: part without data, rotation curve, identity, X, Y, Z, position curve, tilt,
  // translation, product, child, sibling.
  u32 ra_copy, ra_rotation, ra_identity, ra_x, ra_y, ra_z, ra_position, ra_tilt, ra_translate, ra_product, ra_child,
      ra_sibling;
  u32 wrap_head;
};
constexpr Walker kGeneral{.entry = 0x001E0050, .frame = 272,
                          .upper = 0x0043FD68, .step = 0x0043FD6C, .lower = 0x0043FD70, .tilt = 0x0043FD74,
                          .ra_copy = 0x001E01F8, .ra_rotation = 0x001E00C8, .ra_identity = 0x001E0124,
                          .ra_x = 0x001E0134, .ra_y = 0x001E0144, .ra_z = 0x001E0154, .ra_position = 0x001E0170,
                          .ra_tilt = 0x001E01B4, .ra_translate = 0x001E01C4, .ra_product = 0x001E01DC,
                          .ra_child = 0x001E0230, .ra_sibling = 0x001E0254, .wrap_head = 0x001E00E0};
constexpr Walker kRoot{.entry = 0x001E0288, .frame = 272,
                       .upper = 0x0043FD78, .step = 0x0043FD7C, .lower = 0x0043FD80, .tilt = 0x0043FD84,
                       .ra_copy = 0x001E0428, .ra_rotation = 0x001E0304, .ra_identity = 0x001E0364,
                       .ra_x = 0x001E0374, .ra_y = 0x001E0384, .ra_z = 0x001E0394, .ra_position = 0x001E03B0,
                       .ra_tilt = 0x001E03E4, .ra_translate = 0x001E03F4, .ra_product = 0x001E040C,
                       .ra_child = 0x001E0460, .ra_sibling = 0x001E0484, .wrap_head = 0x001E0320};
constexpr Walker kBody{.entry = 0x001DF9E8, .frame = 208,
                       .upper = 0x0043FD58, .step = 0x0043FD5C, .lower = 0x0043FD60, .tilt = 0x0043FD64,
                       .ra_copy = 0x001DFC2C, .ra_rotation = 0x001DFAE4, .ra_identity = 0x001DFB44,
                       .ra_x = 0x001DFB54, .ra_y = 0x001DFB64, .ra_z = 0x001DFB74, .ra_position = 0x001DFB90,
                       .ra_tilt = 0x001DFBD8, .ra_translate = 0x001DFBE8, .ra_product = 0x001DFC08,
                       .ra_child = 0x001DFC68, .ra_sibling = 0x001DFC8C, .wrap_head = 0x001DFB00};

// One part's visit: entry (the output matrix) from part P of the model at model with
// parent matrix parent, tilted when tilted() says so (asked after the position curve).
template <typename Tilted>
void VisitPart(Context& c, const Walker& w, u32 sp, u32 model, u32 part, u32 parent, u32 entry, Tilted tilted) {
  const u32 local = sp, rotation = sp + 64, position = sp + 80;
  if (R16(part + kPartData) == 0xFFFF) {
    CallArgs(c, w.ra_copy - 8, game::kCopyMatrix, {entry, parent});
    return;
  }
  const u32 k = model + R32(part + kPartKeys);
  PutArgs(c, {rotation, k + 64, k + 192, k + 96, k + 208});
  CallFloats(c, w.ra_rotation - 8, game::kHermite, {0});
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, w.wrap_head);
    const u32 a = R32(rotation + 4 * i);
    if (FloatAbove(a, R32(w.upper))) {
      W32(rotation + 4 * i, FloatSub(a, R32(w.step)));
    } else if (FloatBelow(a, R32(w.lower))) {
      W32(rotation + 4 * i, FloatAdd(a, R32(w.step)));
    }
  }
  CallArgs(c, w.ra_identity - 8, game::kIdentity, {local});
  PutArgs(c, {local, local});
  CallFloats(c, w.ra_x - 8, game::kRotateX, {R32(rotation)});
  PutArgs(c, {local, local});
  CallFloats(c, w.ra_y - 8, game::kRotateY, {R32(rotation + 4)});
  PutArgs(c, {local, local});
  CallFloats(c, w.ra_z - 8, game::kRotZ, {R32(rotation + 8)});
  PutArgs(c, {position, k + 16, k + 144, k + 48, k + 160});
  CallFloats(c, w.ra_position - 8, game::kHermite, {0});
  if (tilted()) {
    PutArgs(c, {local, local});
    CallFloats(c, w.ra_tilt - 8, game::kRotateX, {R32(w.tilt)});
  }
  CallArgs(c, w.ra_translate - 8, game::kTranslate, {local, local, position});
  CallArgs(c, w.ra_product - 8, game::kMatrixProduct, {entry, parent, local});
}

// The general walker and the root walker: a0 = model, a1 = part, a2 = parent, a3 = output array,
// t0 handed on, t1 = tilt record number or -1; the root walker's t2 = its tilt record.
void TreeWalk(Context& c, const Walker& w, bool root) {
  const u32 model = Lo(c, kA0), part = Lo(c, kA1), parent = Lo(c, kA2), out = Lo(c, kA3);
  const u64 t1 = c.gpr[kT1];
  Frame frame(c, w.frame);
  const u32 sp = frame.Sp();
  W32(sp + 96, Lo(c, kT0));
  if (root) W32(sp + 100, Lo(c, kT2));
  const u32 n = R32(game::kWalkCounter);
  const u32 entry = out + 64 * n;
  VisitPart(c, w, sp, model, part, parent, entry, [&] {
    if (t1 == ~u64{0}) return false;
    const u32 record = root ? R32(sp + 100) : game::kTiltRecords + 192 * static_cast<u32>(t1);
    return R8(record + 136) == 1 && R32(game::kWalkCounter) == 0;
  });
  W32(game::kWalkCounter, R32(game::kWalkCounter) + 1);
  const auto visit = [&](u32 ra, u32 next, u32 next_parent) {
    PutArgs(c, {model, model + next, next_parent, out, R32(sp + 96)});
    c.gpr[kT1] = t1;
    CallFrom(c, ra - 8, game::kTreeWalk);
  };
  if (const u32 child = R32(part + kPartChild); child != 0) visit(w.ra_child, child, entry);
  if (const u32 sibling = R32(part + kPartSibling); sibling != 0) visit(w.ra_sibling, sibling, parent);
}

// The screen slot words of a fade pass object cleared, the record freed with a1 = a1_value, the
// pointer word cleared.
void EndFadePass(Context& c, u32 entry, u32 ra, u32 a1_value) {
  const u32 rec = R32(game::kFadePassWord);
  if (rec == 0) lifted::UnknownCase(entry, 0);
  Frame frame(c, 16);
  const u32 slot = R32(rec + kPassSlot);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, ra - 8, game::kHeapFree, {rec, a1_value});
  W32(game::kFadePassWord, 0);
}

// Whether the piece table entry at `at` passes its tests for part n.
bool PieceApplies(u32 at, i32 n) {
  const i32 first = RS8(at);
  if (first < 0) return false;
  const u32 k = R8(at + 3);
  if (R32(DataBlock() + kMeshPacks + 8 * k) == 0) return false;
  if ((k == 0 && PartWord(0) == -1) || (k == 3 && PartWord(3) == -1) || (k == 2 && PartWord(2) == -1)) return false;
  if (k == 4) {
    if (PartWord(4) == -1) return false;
    const u32 mode = R8(DataBlock() + kBodyMode);
    if ((mode == 3 || mode == 4) && PartWord(3) != -1) return false;
    switch (PartWord(1)) {
      case 0:
      case 3:
      case 4:
        if (n != 8 && n != 9) return false;
        break;
      case 1:
      case 2:
      case 5:
        if (n != 10 && n != 11) return false;
        break;
      default: return false;
    }
  }
  return first <= n && n <= RS8(at + 1);
}

}  // namespace

// ---- the machine screen's teardown, exit answer and picture file ----

// The machine screen's pass-B routine: a0 = its screen slot (not used).
void F_001DCF78(lifted::Context& c) {
  const u32 state = R32(game::kRecordWord440B14);
  if (state == 0) lifted::UnknownCase(game::kMachineScreen0Close, 0);
  Frame frame(c, 16);
  if (RS8(state + kEndRequest) == 0) {
    Set(c, kV0, state);
    Set(c, kV1, 0);
    return;
  }
  CallArgs(c, 0x001DCF94, game::kRepeatOff, {0, 0, 0x0010});
  CallArgs(c, 0x001DCFA4, game::kRepeatOff, {0, 0, 0x0040});
  const u32 again = R32(game::kRecordWord440B14);
  const u32 slot = R32(again + kScreenSlot);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, 0x001DCFD4, game::kHeapFree, {again});
  W32(game::kRecordWord440B14, 0);
}

// The answer routine of the machine screen's menu-exit dialog: no arguments.
void F_001DCFF0(lifted::Context& c) {
  if (RS8(game::kAnswer) != 0) return;
  W32(game::kDecided, 1);
  W32(game::kScreenState, 0);
  W8(game::kInitFlag, 0);
  W32(game::kExitWord, 1);
  W32(game::kSignal, 1);
  W32(game::kMenuWordE4, 0);
  Set(c, kA0, 0x00400000);
  Set(c, kA1, 0x00400000);
  lifted::TailCall(c, game::kCloseRequestSetter);
}

// The machine screen's picture file, one step per call: v0 = -1 while the read runs, 1 (v1 = the
// new load step) in the call that uploads the pictures.
void F_001DD030(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  const u64 s0 = c.gpr[kS0], s1 = c.gpr[kS1];
  W64(sp + 0, s0);
  W64(sp + 16, s1);
  W64(sp + 32, c.gpr[kRa]);
  const auto leave = [&](u32 v0, u32 v1) {
    c.gpr[kS0] = R64(sp + 0);
    c.gpr[kS1] = R64(sp + 16);
    Set(c, kV0, v0);
    Set(c, kV1, v1);
  };
  if (R32(game::kReadStarted440B20) == 0) {
    W32(game::kReadStarted440B20, 1);
    CallArgs(c, 0x001DD058, game::kAllocate, {0x48000, 1});
    const u32 buffer = Lo(c, kV0);
    if (buffer == 0) lifted::UnknownCase(game::kPictureStep, 0);
    W32(game::kPictureBuffer441528, buffer);
    CallArgs(c, 0x001DD070, game::kReadFile, {3104, R32(game::kPictureBuffer441528), 0, 0});
  }
  if (R32(game::kReadDone) == 0) {
    leave(0xFFFFFFFF, 0);
    return;
  }
  CallArgs(c, 0x001DD090, game::kFlushCache, {0});
  c.gpr[kS0] = 0;
  CallArgs(c, 0x001DD098, game::kPackCount, {R32(game::kPictureBuffer441528)});
  const i32 count = V0(c);
  Set(c, kS1, static_cast<u32>(count));
  if (count > 0) {
    i32 next = 0;
    do {
      lifted::LoopHead(c, 0x001DD0B0);
      const u32 index = static_cast<u32>(next++);
      Set(c, kS0, static_cast<u32>(next));
      CallArgs(c, 0x001DD0B4, game::kPackEntry, {R32(game::kPictureBuffer441528), index});
      CallArgs(c, 0x001DD0CC, game::kUpload, {Lo(c, kV0), 0, 1, 0, 0});
    } while (next < count);
  }
  CallArgs(c, 0x001DD0E0, game::kHeapFree, {R32(game::kPictureBuffer441528)});
  const u32 step = R32(game::kLoadCategory) + 1;
  W32(game::kPictureBuffer441528, 0);
  W32(game::kReadStarted440B20, 0);
  W32(game::kLoadCategory, step);
  leave(1, step);
}

// ---- the machine screen data load ----

namespace {

constexpr u32 kLoadEnd = 0x001DE944, kNoPart = 0x001DE860, kLoadExit = 0x001DE8F8;
constexpr u32 kEmptyPartFile = 3780;
constexpr u32 kExtraA = 0x8330, kPictureCopy = 0xA360;

// One category's case block: its first address, record size, record A, partRecords offset, the
// number of 32-byte steps and the address of the 16-byte step it ends with (0: none).
struct CaseBlock {
  u32 start, size, table, records, steps, step16;
};
// Category k's case block: {start, size, table, records, steps, step16}.
CaseBlock BlockOf(u32 k) {
  switch (k) {
    case 0: return {0x001DD7F8, 0xA0, 0x004219A0, 0x8450, 5, 0};
    case 1: return {0x001DD91C, 0xB0, 0x00421AE0, 0x84F0, 5, 0x001DE250};
    case 2: return {0x001DDA40, 0xC0, 0x00421C40, 0x85A0, 6, 0};
    case 3: return {0x001DDB64, 0xD0, 0x00421DC0, 0x8660, 6, 0x001DE110};
    case 4: return {0x001DDC88, 0x90, 0x00421F60, 0x8730, 4, 0x001DE250};
    case 5: return {0x001DDDAC, 0xD0, 0x00422080, 0x87C0, 6, 0x001DE6FC};
    case 6: return {0x001DDED0, 0x90, 0x00422220, 0x8890, 4, 0x001DE83C};
    case 7: return {0x001DDFF4, 0x90, 0x00422340, 0x8920, 4, 0x001DE110};
    case 8: return {0x001DE134, 0x90, 0x00422460, 0x89B0, 4, 0x001DE250};
    case 9: return {0x001DE274, 0x90, 0x00422580, 0x8A40, 4, 0x001DE6FC};
    case 10: return {0x001DE398, 0xA0, 0x004226A0, 0x8AD0, 5, 0};
    case 11: return {0x001DE4BC, 0xA0, 0x004227E0, 0x8B70, 5, 0};
    case 12: return {0x001DE5E0, 0x90, 0x00422920, 0x8C10, 4, 0x001DE6FC};
    default: return {0x001DE720, 0xB0, 0x00422A40, 0x8CA0, 5, 0x001DE83C};
  }
}
bool IsStep16(u32 t) { return t == 0x001DE110 || t == 0x001DE250 || t == 0x001DE6FC || t == 0x001DE83C; }
// The category whose case block starts at t, or -1.
i32 BlockAt(u32 t) {
  for (u32 k = 0; k < 14; ++k) {
    if (BlockOf(k).start == t) return static_cast<i32>(k);
  }
  return -1;
}
// The named addresses: the entry, the case blocks, the 16-byte steps, the no-part path, the exit.
bool LoadNamed(u32 t) {
  return t == game::kPartDataStep || t == kNoPart || t == kLoadExit || IsStep16(t) || BlockAt(t) >= 0;
}

// The bytes of n doublewords from s to d (the aligned and the unaligned moves write the same).
void MoveDoublewords(u32 s, u32 d, u32 n) {
  for (u32 k = 0; k < 8 * n; ++k) W8(d + k, R8(s + k));
}

}  // namespace

// The machine screen data load, one part category per call: a0 = the MachinePartList; v0 = -1
// while the part file is read, 1 when the category is loaded.
void F_001DD118(lifted::Context& c) {
  // The saves: s0 to s7, fp and ra at sp + 0x10 * r.
  const auto saved = [](u32 r) -> unsigned { return r < 8 ? kS0 + r : r == 8 ? kFp : kRa; };
  Frame frame(c, 0xA0);
  const u32 sp = frame.Sp();
  for (u32 r = 0; r < 10; ++r) W64(sp + 0x10 * r, c.gpr[saved(r)]);
  Set(c, kFp, Lo(c, kA0));
  const auto give_back = [&] {
    for (u32 r = 0; r < 10; ++r) c.gpr[saved(r)] = R64(sp + 0x10 * r);
  };
  CallSites framing(game::kPartDataStep + 8);
  const u32 kSiteBuffer = framing.Next(), kSiteRead = framing.Next(), kSiteMesh = framing.Next(),
            kSiteMeshFree = framing.Next(), kSiteMeshAlloc = framing.Next(), kSiteMeshCopy = framing.Next(),
            kSiteMesh2 = framing.Next(), kSiteMesh2Free = framing.Next(), kSiteMesh2Alloc = framing.Next(),
            kSiteMesh2Copy = framing.Next(), kSitePicture = framing.Next(), kSiteUpload = framing.Next(),
            kSiteCopyFree = framing.Next(), kSiteCopyAlloc = framing.Next(), kSiteCopyCopy = framing.Next(),
            kSiteWorkPicture = framing.Next(), kSiteEmptyA = framing.Next(), kSiteExtraA = framing.Next(),
            kSiteExtraAFree = framing.Next(), kSiteExtraAAlloc = framing.Next(), kSiteExtraACopy = framing.Next(),
            kSiteEmptyB = framing.Next(), kSiteExtraB = framing.Next(), kSiteExtraBFree = framing.Next(),
            kSiteExtraBAlloc = framing.Next(), kSiteExtraBCopy = framing.Next(), kSiteRecordEntry = framing.Next();
  const auto category = [] { return R32(game::kLoadCategory); };
  const auto item = [&] { return RS32(Lo(c, kFp) + 4 * category()); };
  const auto search = [&](u32 site, u32 b, u32 first, u32 kind) {
    CallArgs(c, site, game::kFindEntry, {b, first, kind});
    return Lo(c, kV0);
  };
  const auto alloc = [&](u32 site, u32 size) {
    CallArgs(c, site, game::kAllocate, {size, 1});
    return Lo(c, kV0);
  };
  // Entry i of the file at b copied whole into a new block of size bytes, whose address goes into
  // the slot word at slot() first.
  const auto entry_into = [&](u32 site_alloc, u32 site_copy, u32 b, u32 i, u32 size, auto slot) {
    if (static_cast<i32>(i) < 0) lifted::UnknownCase(game::kPartDataStep, i);
    const u32 bytes = R32(b + 0x14 + 4 * i);
    if (bytes > size) lifted::UnknownCase(game::kPartDataStep, bytes);
    const u32 block = alloc(site_alloc, size);
    W32(slot(), block);
    CallArgs(c, site_copy, game::kMemCopy, {block, b + R32(b + 0x34 + 4 * i), bytes});
  };
  // A slot's old block freed (when there is one) and the slot cleared.
  const auto clear_slot = [&](u32 site, u32 slot) {
    if (R32(slot) != 0) CallArgs(c, site, game::kHeapFree, {R32(slot)});
    W32(slot, 0);
  };

  StretchEntry entry;
  u32 at = game::kPartDataStep;
  u32 copy_s = 0, copy_d = 0;  // the partRecords copy's source and destination for a 16-byte step
  bool copy_pending = false;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, kLoadEnd, LoadNamed));
    if (at == game::kPartDataStep) {
      // The part-data step: the read, the completion test, mesh packs, pictures, extra blocks, the switch.
      if (R32(game::kLoadPending) == 0) {
        W32(game::kLoadPending, 1);
        W32(game::kLoadBuffer, alloc(kSiteBuffer, 0x48000));
        const i32 l = item();
        const u32 file = l == -1 ? kEmptyPartFile : R32(game::kPartFileBase + 4 * category()) + static_cast<u32>(l);
        CallArgs(c, kSiteRead, game::kReadFile, {file, R32(game::kLoadBuffer), 0, 0});
      }
      Set(c, kS5, R32(game::kLoadBuffer));
      if (R32(game::kReadDone) == 0) {
        give_back();
        Set(c, kV0, 0xFFFFFFFF);
        return;
      }
      W32(game::kLoadPending, 0);
      const u32 b = R32(game::kLoadBuffer);
      const u32 k = category();
      const u32 packs = DataBlock() + kMeshPacks + 8 * k;
      u32 i = search(kSiteMesh, b, 0, 0);
      if (R32(packs) != 0) CallArgs(c, kSiteMeshFree, game::kHeapFree, {R32(packs)});
      entry_into(kSiteMeshAlloc, kSiteMeshCopy, b, i, R32(game::kBlockSizes + 4 * k),
                 [&] { return DataBlock() + kMeshPacks + 8 * k; });
      if (k - 5 < 5) {
        i = search(kSiteMesh2, b, i + 1, 0);
        if (R32(DataBlock() + kMeshPacks + 8 * k + 4) != 0) {
          CallArgs(c, kSiteMesh2Free, game::kHeapFree, {R32(DataBlock() + kMeshPacks + 8 * k + 4)});
        }
        entry_into(kSiteMesh2Alloc, kSiteMesh2Copy, b, i, R32(game::kBlockSizes + 4 * k),
                   [&] { return DataBlock() + kMeshPacks + 8 * k + 4; });
      } else {
        W32(DataBlock() + kMeshPacks + 8 * k + 4, 0);
      }
      // Pictures.
      for (i32 count = 0, start = 0; count < 4; ++count) {
        if (count != 0) lifted::LoopHead(c, game::kPartDataStep);
        if (item() == -1) break;
        const u32 p = search(kSitePicture, b, static_cast<u32>(start), 1);
        if (p == 0xFFFFFFFF || R32(b + 0x34 + 4 * p) == 0xFFFFFFFF) break;
        const u32 picture = b + R32(b + 0x34 + 4 * p);
        CallArgs(c, kSiteUpload, game::kUpload, {picture, 0, k < 4 ? 0u : 1u, 0, 0});
        if (k == 11) {
          if (R32(DataBlock() + kPictureCopy) != 0) {
            CallArgs(c, kSiteCopyFree, game::kHeapFree, {R32(DataBlock() + kPictureCopy)});
            W32(DataBlock() + kPictureCopy, 0);
          }
          const u32 bytes = R32(b + 0x14 + 4 * p);
          if (bytes > 0x18000) lifted::UnknownCase(game::kPartDataStep, bytes);
          W32(DataBlock() + kPictureCopy, alloc(kSiteCopyAlloc, 0x18000));
          CallArgs(c, kSiteCopyCopy, game::kMemCopy, {R32(DataBlock() + kPictureCopy), picture, bytes});
        }
        start = static_cast<i32>(p) + 1;
      }
      if (k == 2) CallArgs(c, kSiteWorkPicture, game::kUpload, {DataBlock(), 0, 1, 0, 0});
      // Extra block A.
      if (k < 4) {
        const u32 n = R32(game::kListRecordCountA);
        const u32 slot = DataBlock() + kExtraA + 0x50 * n;
        if (item() == -1) {
          clear_slot(kSiteEmptyA, slot);
        } else {
          const u32 e = search(kSiteExtraA, b, 0, 2);
          clear_slot(kSiteExtraAFree, DataBlock() + kExtraA + 0x50 * n);
          entry_into(kSiteExtraAAlloc, kSiteExtraACopy, b, e, 0x8000, [&] { return DataBlock() + kExtraA + 0x50 * n; });
        }
        W32(game::kListRecordCountA, n + 1);
      }
      // Extra blocks B.
      if (k - 9 < 5) {
        u32 start = 0;
        for (u32 slot_number = 0; slot_number < (k == 9 ? 2u : 1u); ++slot_number) {
          if (slot_number != 0) lifted::LoopHead(c, game::kPartDataStep);
          const u32 m = R32(game::kExtraBlockCountB);
          if (item() == -1) {
            clear_slot(kSiteEmptyB, DataBlock() + kExtraTrees + 0x50 * m);
          } else {
            const u32 e = search(kSiteExtraB, b, start, 2);
            clear_slot(kSiteExtraBFree, DataBlock() + kExtraTrees + 0x50 * m);
            entry_into(kSiteExtraBAlloc, kSiteExtraBCopy, b, e, 0x8000,
                       [&] { return DataBlock() + kExtraTrees + 0x50 * m; });
            start = e + 1;
          }
          W32(game::kExtraBlockCountB, m + 1);
        }
      }
      if (item() == -1) {
        Set(c, kA1, category());
        Set(c, kA0, R32(game::kLoadBuffer));
        Set(c, kV0, 0xFFFFFFFF);
        Set(c, kV1, Lo(c, kFp) + 4 * category());
        at = kNoPart;
        continue;
      }
      Set(c, kS0, search(kSiteRecordEntry, b, 0, 3));
      Set(c, kS2, R32(game::kLoadBuffer) + 0x10);
      Set(c, kA1, 0);
      Set(c, kA2, 3);
      if (category() >= 14) {
        at = kLoadExit;
        continue;
      }
      const u32 target = R32(game::kCaseTable + 4 * category());
      Set(c, kA0, target);
      Set(c, kV0, game::kCaseTable);
      Set(c, kV1, game::kCaseTable + 4 * category());
      if (!entry.Jump(target, game::kPartDataStep, kLoadEnd, LoadNamed, at)) {
        give_back();
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      copy_pending = false;
    } else if (at == kNoPart) {
      const u32 k = Lo(c, kA1);
      if (k == 10 || k == 11) {
        const CaseBlock block = BlockOf(k);
        CallArgs(c, kNoPart + 8, game::kFill, {block.table, 0, 0xA0});
        CallArgs(c, kNoPart + 16, game::kFill, {block.table + block.size, 0, 0xA0});
        CallArgs(c, kNoPart + 24, game::kFill, {DataBlock() + block.records, 0, 0xA0});
      }
      at = kLoadExit;
    } else if (at == kLoadExit) {
      CallArgs(c, kLoadExit + 8, game::kHeapFree, {R32(game::kLoadBuffer)});
      W32(game::kLoadBuffer, 0);
      W32(game::kLoadCategory, R32(game::kLoadCategory) + 1);
      give_back();
      Set(c, kV0, 1);
      return;
    } else if (IsStep16(at)) {
      // Reached from a block's 32-byte steps only: entered from the switch it would move from
      // registers no block has set.
      if (!copy_pending) lifted::UnknownCase(game::kPartDataStep, at);
      MoveDoublewords(copy_s, copy_d, 2);
      copy_pending = false;
      at = kLoadExit;
    } else {
      const CaseBlock block = BlockOf(static_cast<u32>(BlockAt(at)));
      const u32 i = Lo(c, kS0), z = Lo(c, kS2) + 4 + (i << 2), o = Lo(c, kS2) + 0x24 + (i << 2);
      if (static_cast<i32>(i) < 0) lifted::UnknownCase(game::kPartDataStep, i);
      if (R32(z) > block.size) lifted::UnknownCase(game::kPartDataStep, R32(z));
      if (R32(o) > 0x48000 || R32(o) + R32(z) > 0x48000) lifted::UnknownCase(game::kPartDataStep, R32(o));
      CallSites sites(block.start + 8);
      CallArgs(c, sites.At(0), game::kMemCopy, {block.table, R32(game::kLoadBuffer) + R32(o), R32(z)});
      CallArgs(c, sites.At(1), game::kMemCopy, {block.table + block.size, R32(game::kLoadBuffer) + R32(o), R32(z)});
      // The four cuts, each a call of its own.
      CallArgs(c, sites.At(2), game::kCut, {block.table});
      CallArgs(c, sites.At(3), game::kCut, {block.table + block.size});
      CallArgs(c, sites.At(4), game::kCut, {block.table + 0x29});
      CallArgs(c, sites.At(5), game::kCut, {block.table + block.size + 0x29});
      u32 src = block.table, dst = DataBlock() + block.records;
      for (u32 n = 0; n < block.steps; ++n) {
        if (n != 0) lifted::LoopHead(c, block.start);
        MoveDoublewords(src, dst, 4);
        src += 32;
        dst += 32;
      }
      if (block.step16 != 0) {
        copy_s = src;
        copy_d = dst;
        copy_pending = true;
        at = block.step16;
      } else {
        at = kLoadExit;
      }
    }
  }
}

// ---- the menu machine model record ----

// The model's creation: no arguments; v0 = the shown model's pack entry, v1 = work + 0x8000.
void F_001DE948(lifted::Context& c) {
  constexpr u32 kEntry = game::kMachineModel;
  Frame frame(c, 80);
  if (const u32 old = R32(game::kModelWord); old != 0) Remove(c, kEntry + 8, old);
  CallArgs(c, kEntry + 16, game::kSlotAllocate, {12});
  const i32 slot = V0(c);
  if (slot < 0) lifted::UnknownCase(kEntry, static_cast<u32>(slot));
  const u32 s = static_cast<u32>(slot);
  W32(game::kUpdateWords + 4 * s, game::kMenuMachineModelUpdate);
  W32(game::kDrawWords + 4 * s, game::kFirstDraw);
  W32(game::kCloseWords + 4 * s, game::kMenuMachineModelClose);
  W32(DataBlock() + kSlotCopy, s);
  CallArgs(c, kEntry + 24, game::kAllocate, {kRecordBytes, 0});
  W32(game::kModelWord, Lo(c, kV0));
  const u32 m = R32(game::kModelWord);
  W8(m + kHidden, 0);
  W32(m + kObjectSlot, R32(DataBlock() + kSlotCopy));
  W8(m + kFadedOut, 0);
  W32(m + kFrameCounter, 0);
  W8(m + kCloseRequest, 0);
  W32(m + kPartCounter, 0);
  CallArgs(c, kEntry + 32, game::kCopyMatrix, {R32(game::kModelWord) + kBaseMatrixA, game::kMenuBaseMatrixA});
  CallArgs(c, kEntry + 40, game::kCopyMatrix, {R32(game::kModelWord) + kBaseMatrixB, game::kMenuBaseMatrixB});
  const u32 r = R32(game::kModelWord);
  W32(r + kColour + 0, kFloat128);
  W32(r + kColour + 4, kFloat128);
  W32(r + kColour + 8, kFloat128);
  W32(r + kFadeLevel, 0);
  W64(r + kAlphaBlend, 0x44);
  const u32 d = DataBlock();
  const u32 i = static_cast<u32>(RS8(d + kMachineIndex));
  W32(d + kRotation + 0, 0);
  W32(d + kRotation + 4, 0);
  W32(d + kRotation + 8, 0);
  W32(d + kRotation + 12, kFloatOne);
  W32(d + kTranslation + 0, 0);
  W32(d + kTranslation + 4, kFloatMinusTwo);
  W32(d + kTranslation + 8, kFloat22);
  W32(d + kTranslation + 12, kFloatOne);
  VariantInPlace(d + kVariant, [&] { return d + kMachines + 60 * i; });
  CallArgs(c, kEntry + 48, game::kPackEntry, {R32(game::kMenuPackWord), R8(DataBlock() + kVariant)});
  W32(DataBlock() + kPackEntryWord, Lo(c, kV0));
  Set(c, kV1, DataBlock() + kMachines);
}

// The model's frame update: a0 = the slot (not used).
void F_001DEC50(lifted::Context& c) {
  Frame frame(c, 160);
  const u32 root = frame.Sp();
  // Cancel.
  if (R32(R32(game::kModelWord) + kFrameCounter) != 0 && (R32(game::kMenuPadWord) & 0x40000000) != 0 &&
      R8(game::kInitFlag) == 0 && R8(game::kSetUpByte) == 0) {
    W8(R32(game::kModelWord) + kCloseRequest, 1);
  }
  // Fade.
  {
    const u32 m = R32(game::kModelWord);
    const u32 f = R32(m + kFadeLevel);
    if (R8(m + kCloseRequest) == 0) {
      const u32 g = FloatAdd(f, R32(game::kFadeIn));
      W32(m + kFadeLevel, FloatBelow(g, kFloat128) ? g : kFloat128);
    } else {
      const u32 g = FloatSub(f, R32(game::kFadeOut));
      if (FloatValue(g) > 0.0f) {
        W32(m + kFadeLevel, g);
      } else {
        W32(m + kFadeLevel, 0);
        W8(m + kFadedOut, 1);
      }
    }
  }
  // Slide and spin.
  {
    const u32 d = DataBlock();
    const u32 x = R32(d + kTranslation), t = R32(d + kSlideTarget), step = R32(d + kSlideStep);
    if (R8(d + kSlideDirection) != 0) {
      const u32 g = FloatAdd(x, step);
      W32(d + kTranslation, FloatAbove(t, g) ? g : t);
    } else {
      const u32 g = FloatSub(x, step);
      W32(d + kTranslation, FloatAbove(g, t) ? g : t);
    }
    const u32 a = FloatSub(R32(d + kRotation + 4), R32(game::kSpinStep43FD2C));
    W32(d + kRotation + 4, a);
    if (FloatBelow(R32(kSpinUpper), a)) {
      W32(d + kRotation + 4, FloatSub(a, R32(kSpinDown)));
    } else if (FloatAbove(R32(kSpinLower), a)) {
      W32(d + kRotation + 4, FloatAdd(R32(kSpinUp), a));
    }
  }
  // Root matrix.
  CallArgs(c, 0x001DEDB4, game::kIdentity4, {root});
  CallArgs(c, 0x001DEDCC, game::kRotate, {root, root, DataBlock() + kRotation});
  CallArgs(c, 0x001DEDE4, game::kTranslate, {root, root, DataBlock() + kTranslation});
  // Variant index.
  const auto from_list = [&] {
    CallArgs(c, 0x001DEF7C, game::kVariant, {R32(game::kPartListWord)});
    W8(DataBlock() + kVariant, Lo(c, kV0) & 0xFF);
  };
  if (R8(game::kReloadRequest) != 0) {
    from_list();
  } else {
    VariantInPlace(DataBlock() + kVariant, [] { return R32(game::kPartListWord); });
    if (R8(game::kReloadRequest) != 0) from_list();
  }
  // Model and walks.
  CallArgs(c, 0x001DEFA4, game::kPackEntry, {R32(game::kMenuPackWord), R8(DataBlock() + kVariant)});
  const u32 e = Lo(c, kV0);
  W32(DataBlock() + kPackEntryWord, e);
  W32(R32(game::kModelWord) + kPartCounter, 0);
  CallArgs(c, 0x001DEFC4, game::kBodyWalker, {e + 16, root, R32(game::kModelWord)});
  W32(R32(game::kModelWord) + kPartCounter, 0);
  CallFrom(c, 0x001DEFD0, game::kPlacement);
  // Frame count.
  const u32 m = R32(game::kModelWord);
  if (const i32 n = RS32(m + kFrameCounter); n >= 0 && n <= 99999) W32(m + kFrameCounter, static_cast<u32>(n + 1));
}

// Starts the model's fade-out: v0 = 1, v1 = the record.
void F_001DF008(lifted::Context& c) {
  const u32 m = Model(game::kCloseRequestSetter);
  W8(m + kCloseRequest, 1);
  Set(c, kV0, 1);
  Set(c, kV1, m);
}

// Removes the model at once.
void F_001DF018(lifted::Context& c) {
  const u32 m = Model(game::kRemoveModel);
  Frame frame(c, 16);
  Remove(c, game::kRemoveModel + 8, m);
}

// ---- the fade-out and resume pass ----

// Creates the fade pass object: a0 = mode; v0 = v1 = the record.
void F_001DF070(lifted::Context& c) {
  const u32 mode = Lo(c, kA0) & 0xFF;
  Frame frame(c, 48);
  CallFrom(c, 0x001DF080, game::kScreenSlot);
  const i32 slot = V0(c);
  if (slot < 0) lifted::UnknownCase(game::kPassObject, static_cast<u32>(slot));
  const u32 s = static_cast<u32>(slot);
  CallArgs(c, 0x001DF090, game::kAllocate, {24, 0});
  const u32 rec = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * s, game::kFadePassA);
  W32(game::kFadePassWord, rec);
  W32(game::kMenuScreenPassB + 4 * s, game::kFadePassB);
  W8(rec + kPassDone, 0);
  W32(rec + kPassSlot, s);
  W8(R32(game::kFadePassWord) + kPassMode, mode);
  W8(R32(game::kFadePassWord) + kPassFirstFrame, 1);
  Set(c, kV0, rec);
  Set(c, kV1, rec);
}

// The fade pass's pass-A routine: a0 = its slot (not used).
void F_001DF100(lifted::Context&) {
  const u32 rec = R32(game::kFadePassWord);
  if (rec == 0) lifted::UnknownCase(game::kFadePassA, 0);
  const u32 model = Model(game::kFadePassA);
  const u32 work = DataBlock();
  const u32 slot = R32(work + kSlotCopy);
  if (RS8(rec + kPassMode) == 0) {
    const u32 level = FloatSub(R32(model + kFadeLevel), R32(game::kFadeOutStep43FD44));
    if (FloatValue(level) > 0.0f) {
      W32(model + kFadeLevel, level);
      return;
    }
    W32(model + kFadeLevel, 0);
    W32(work + kSavedUpdate, R32(game::kUpdateWords + 4 * slot));
    W32(work + kSavedDraw, R32(game::kDrawWords + 4 * slot));
    W32(work + kSavedClose, R32(game::kCloseWords + 4 * slot));
    W32(game::kUpdateWords + 4 * slot, 0);
    W32(game::kDrawWords + 4 * slot, 0);
    W32(game::kCloseWords + 4 * slot, 0);
    W8(rec + kPassDone, 1);
    return;
  }
  if (R8(rec + kPassFirstFrame) != 0) {
    W8(rec + kPassFirstFrame, 0);
    W32(game::kUpdateWords + 4 * slot, R32(work + kSavedUpdate));
    W32(game::kDrawWords + 4 * slot, R32(work + kSavedDraw));
    W32(game::kCloseWords + 4 * slot, R32(work + kSavedClose));
    W8(R32(game::kFadePassWord) + kPassDone, 1);
  }
  const u32 again = R32(game::kModelWord);
  const u32 level = FloatAdd(R32(again + kFadeLevel), R32(game::kFadeInStep));
  if (FloatBelow(level, kFloat128)) {
    W32(again + kFadeLevel, level);
  } else {
    W32(again + kFadeLevel, kFloat128);
    W8(R32(game::kFadePassWord) + kPassDone, 1);
  }
}

// Removes the fade pass object whatever its state.
void F_001DF248(lifted::Context& c) { EndFadePass(c, game::kRemovePassObject, 0x001DF280, game::kMenuScreenPassA); }

// The fade pass's pass-B routine: a0 = its slot (not used); frees the object once it is done.
void F_001DF290(lifted::Context& c) {
  const u32 rec = R32(game::kFadePassWord);
  if (rec == 0) lifted::UnknownCase(game::kFadePassB, 0);
  if (RS8(rec + kPassDone) == 0) return;
  EndFadePass(c, game::kFadePassB, 0x001DF2D4, rec);
}

// ---- the extra trees' placement and the model's draw ----

// The extra tree placement: no arguments.
void F_001DF2E8(lifted::Context& c) {
  constexpr u32 kFloat0 = 0x00000000, kFloat2 = 0x40000000, kFloat4 = 0x40800000, kFloat6 = 0x40C00000,
                kFloat8 = 0x41000000, kFloat10 = 0x41200000, kFloat11 = 0x41300000;
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  const auto block = [](u32 j) { return R32(game::kModelWord) + kExtraBlocks + kExtraBlockBytes * j; };
  const auto body = [](u32 n) { return R32(game::kModelWord) + kPartMatrices + 64 * n; };
  // The start of tree j: the marker matrix from the mesh pack word at W + pack, the block's
  // entry 0 from body part n; the calls return to ra_marker and ra_product.
  const auto place = [&](u32 j, u32 pack, u32 marker, u32 n, u32 ra_marker, u32 ra_product) {
    PutArgs(c, {kMarkerRecord, R32(DataBlock() + pack)});
    CallFloats(c, ra_marker - 8, game::kMarkerMatrix, {marker});
    CallArgs(c, ra_product - 8, game::kMatrixProduct, {block(j), body(n), game::kMarkerMatrixAt});
  };
  const auto tilt = [&](u32 j, u32 scratch, u32 angle, u32 ra_rotate, u32 ra_product) {
    PutArgs(c, {scratch, game::kBaseMatrix});
    CallFloats(c, ra_rotate - 8, game::kRotateX, {R32(angle)});
    CallArgs(c, ra_product - 8, game::kMatrixProduct, {block(j), block(j), scratch});
  };
  const auto walk = [&](u32 j, u32 t1, u32 ra) {
    W32(game::kWalkCounter, 0);
    const u32 t = R32(DataBlock() + kExtraTrees + 0x50 * j);
    CallArgs(c, ra - 8, game::kTreeWalk, {t, t + 16, block(j), block(j), 0, t1});
  };
  // The tilt mode of row r of the part parameter table, r the halfword at W + row.
  const auto mode = [](u32 row) { return RS8(R32(game::kPartDataWord) + 128 * R16(DataBlock() + row) + 3); };
  if (PartWord(9) != -1 && PartWord(2) != -1 && (R8(DataBlock() + kTreeFlags) & 1) != 0) {
    place(0, 0xA300, kFloat6, 17, 0x001DF350, 0x001DF364);
    walk(0, 0, 0x001DF390);
    place(1, 0xA300, kFloat4, 13, 0x001DF3AC, 0x001DF3C0);
    walk(1, 0, 0x001DF3EC);
  }
  if (PartWord(10) != -1) {
    place(2, 0xA2F8, kFloat2, 3, 0x001DF424, 0x001DF438);
    if (mode(0x8B54) == 2) tilt(2, sp, 0x0043FD48, 0x001DF478, 0x001DF48C);
    if (mode(0x8B54) == 3 && R8(DataBlock() + 0x8B50) == 0 && R8(DataBlock() + kBodyMode) >= 2) {
      tilt(2, sp, 0x0043FD4C, 0x001DF4E4, 0x001DF4F8);
    }
    walk(2, 0xFFFFFFFF, 0x001DF524);
  }
  if (PartWord(11) != -1) {
    place(3, 0xA2F8, kFloat0, 3, 0x001DF558, 0x001DF56C);
    if (mode(0x8BF4) == 2) tilt(3, sp + 64, 0x0043FD50, 0x001DF5B0, 0x001DF5C4);
    if (mode(0x8BF4) == 3 && R8(DataBlock() + 0x8BF0) == 0 && R8(DataBlock() + kBodyMode) >= 2) {
      tilt(3, sp + 64, 0x0043FD54, 0x001DF620, 0x001DF634);
    }
    walk(3, 0xFFFFFFFF, 0x001DF660);
  }
  if (PartWord(2) == -1) return;
  if (PartWord(12) != -1 && R8(DataBlock() + kBodyTiltFlag) == 0) {
    const i32 item = PartWord(12);
    if (item == 21 || item == 22 || item == 23) {
      place(4, 0xA300, kFloat11, 20, 0x001DF6B8, 0x001DF6EC);
    } else {
      place(4, 0xA300, kFloat10, 20, 0x001DF6D4, 0x001DF6EC);
    }
    walk(4, 0xFFFFFFFF, 0x001DF71C);
  }
  if (PartWord(2) == -1 || PartWord(13) == -1 || (R8(DataBlock() + kTreeFlags) & 2) == 0) return;
  place(5, 0xA300, kFloat8, 15, 0x001DF76C, 0x001DF780);
  walk(5, 0xFFFFFFFF, 0x001DF7AC);
}

// The model's draw routine: a0 = the slot.
void F_001DF7C8(lifted::Context& c) {
  if (R8(R32(game::kModelWord) + kHidden) != 0) return;
  const u32 slot = Lo(c, kA0);
  Frame frame(c, 112);
  const u32 identity = frame.Sp();
  CallArgs(c, 0x001DF7F8, game::kOpenSection, {0x47, 0x7100F, 1, 0});
  CallArgs(c, 0x001DF810, game::kVuBase, {R32(game::kModelWord) + kBaseMatrixB, 1, 0});
  CallArgs(c, 0x001DF818, game::kIdentity4, {identity});
  const u32 r = R32(DataBlock() + kPackEntryWord);
  W32(R32(game::kModelWord) + kPartCounter, 0);
  CallArgs(c, 0x001DF83C, game::kBodyDraw, {r + 16, identity, slot});
  // Extra tree j of mesh kind and variant, drawn from the call returning to ra.
  const auto tree = [&](u32 j, u32 kind, u32 variant, u32 ra) {
    W32(game::kTreeCounter, 0);
    const u32 t = R32(DataBlock() + kExtraTrees + 0x50 * j);
    CallArgs(c, ra - 8, game::kFirstTreeDraw,
             {t, t + 16, R32(game::kModelWord) + kExtraBlocks + kExtraBlockBytes * j, kind, variant});
  };
  if (PartWord(9) != -1 && PartWord(2) != -1 && (R8(DataBlock() + kTreeFlags) & 1) != 0) {
    tree(0, 9, 0, 0x001DF894);
    tree(1, 9, 1, 0x001DF8BC);
  }
  if (PartWord(10) != -1) tree(2, 10, 0, 0x001DF8F8);
  if (PartWord(11) != -1) tree(3, 11, 0, 0x001DF930);
  if (PartWord(12) != -1 && PartWord(2) != -1 && R8(DataBlock() + kBodyTiltFlag) == 0) tree(4, 12, 0, 0x001DF980);
  if (PartWord(13) != -1 && PartWord(2) != -1 && (R8(DataBlock() + kTreeFlags) & 2) != 0) tree(5, 13, 0, 0x001DF9D4);
}

// ---- the body walker ----

// The body tree walker: a0 = part, a1 = parent matrix.
void F_001DF9E8(lifted::Context& c) {
  const Walker& w = kBody;
  const u32 part = Lo(c, kA0), parent = Lo(c, kA1);
  Frame frame(c, w.frame);
  const u32 sp = frame.Sp();
  const u32 n = R32(R32(game::kModelWord) + kPartCounter);
  if (n >= kBodyEntries) lifted::UnknownCase(w.entry, n);
  const u32 entry = R32(game::kModelWord) + kPartMatrices + 64 * n;
  VisitPart(c, w, sp, R32(DataBlock() + kPackEntryWord), part, parent, entry, [&] {
    if (R8(DataBlock() + kBodyTiltFlag) != 1) return false;
    const u32 counter = R32(R32(game::kModelWord) + kPartCounter);
    return counter == 13 || counter == 17;
  });
  const u32 counter = R32(game::kModelWord) + kPartCounter;
  W32(counter, R32(counter) + 1);
  if (const u32 child = R32(part + kPartChild); child != 0) {
    CallArgs(c, w.ra_child - 8, game::kBodyWalker, {R32(DataBlock() + kPackEntryWord) + child, entry});
  }
  if (const u32 sibling = R32(part + kPartSibling); sibling != 0) {
    CallArgs(c, w.ra_sibling - 8, game::kBodyWalker, {R32(DataBlock() + kPackEntryWord) + sibling, parent});
  }
}

// The body tree's part draw: a0 = part, a1 = the parent's matrix and a2 = the slot, both only
// handed on.
void F_001DFCB0(lifted::Context& c) {
  constexpr u32 kEntry = game::kBodyDraw;
  const u32 part = Lo(c, kA0);
  const u64 parent = c.gpr[kA1], slot = c.gpr[kA2];
  Frame frame(c, 336);
  const u32 screen = frame.Sp(), lighting = frame.Sp() + 0x80;
  const auto counter = [] { return R32(game::kModelWord) + kPartCounter; };
  const auto world = [&] { return R32(game::kModelWord) + kPartMatrices + 64 * R32(counter()); };
  if (R16(part + kPartData) != 0xFFFF) {
    CallArgs(c, 0x001DFD1C, game::kProduct, {lighting, R32(game::kModelWord) + kBaseMatrixA, world()});
    CallArgs(c, 0x001DFD40, game::kProduct, {screen, game::kWorldToScreen, world()});
    CallArgs(c, 0x001DFD50, game::kVuPart, {screen, 1, 0});
    CallArgs(c, 0x001DFD60, game::kVuRows, {lighting, 1, 0});
    const u32 row = game::kPieceMap + 48 * R8(DataBlock() + kVariant);
    for (u32 i = 0; i < 10; ++i) {
      lifted::LoopHead(c, kEntry);
      const u32 at = row + 4 * i;
      const i32 n = RS32(counter());
      if (!PieceApplies(at, n)) continue;
      CallArgs(c, 0x001DFED0, game::kVuColour, {R32(game::kModelWord) + kColour, 1, 0});
      CallFrom(c, 0x001DFED8, game::kCallTag);
      CallArgs(c, 0x001DFF10, game::kMeshPacket,
               {R32(DataBlock() + kMeshPacks + 8 * R8(at + 3)), R32(counter()) + static_cast<u32>(RS8(at + 2)), 1, 0,
                R32(game::kModelWord) + kAlphaBlend});
      CallFrom(c, 0x001DFF18, game::kCloseSection);
    }
  }
  const u32 n = R32(counter());
  W32(counter(), n + 1);
  if (const u32 child = R32(part + kPartChild); child != 0) {
    PutArgs(c, {R32(DataBlock() + kPackEntryWord) + child, R32(game::kModelWord) + kPartMatrices + 64 * n});
    c.gpr[kA2] = slot;
    CallFrom(c, 0x001DFF68, game::kBodyDraw);
  }
  if (const u32 sibling = R32(part + kPartSibling); sibling != 0) {
    PutArgs(c, {R32(DataBlock() + kPackEntryWord) + sibling});
    c.gpr[kA1] = parent;
    c.gpr[kA2] = slot;
    CallFrom(c, 0x001DFF90, game::kBodyDraw);
  }
}

// ---- the model's close routine and its hide and show ----

// The model's close routine: a0 = the slot (not used); removes the model once it has faded out.
void F_001DFFC8(lifted::Context& c) {
  const u32 m = Model(game::kMenuMachineModelClose);
  Frame frame(c, 16);
  if (RS8(m + kFadedOut) == 0) return;
  Remove(c, game::kMenuMachineModelClose + 8, m);
}

// Hides the model: v0 = 1, v1 = the record.
void F_001E0030(lifted::Context& c) {
  const u32 m = Model(0x001E0030);
  W8(m + kHidden, 1);
  Set(c, kV0, 1);
  Set(c, kV1, m);
}

// Shows the model again: v0 = the record.
void F_001E0040(lifted::Context& c) {
  const u32 m = Model(0x001E0040);
  W8(m + kHidden, 0);
  Set(c, kV0, m);
}

// ---- the general and root walkers ----

// The general part-tree walker: a0 = model, a1 = part, a2 = parent, a3 = output array, t0 handed
// on, t1 = tilt record number (-1 none).
void F_001E0050(lifted::Context& c) { TreeWalk(c, kGeneral, false); }

// The root walker: as the general walker, and t2 = its tilt record.
void F_001E0288(lifted::Context& c) { TreeWalk(c, kRoot, true); }

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001DCF78, F_001DCF78, nullptr, 120},
    {0x001DCFF0, F_001DCFF0, nullptr, 64},
    {0x001DD030, F_001DD030, nullptr, 232},
    {0x001DD118, F_001DD118, nullptr, 6188},
    {0x001DE948, F_001DE948, nullptr, 776},
    {0x001DEC50, F_001DEC50, nullptr, 952},
    {0x001DF008, F_001DF008, nullptr, 16},
    {0x001DF018, F_001DF018, nullptr, 88},
    {0x001DF070, F_001DF070, nullptr, 144},
    {0x001DF100, F_001DF100, nullptr, 328},
    {0x001DF248, F_001DF248, nullptr, 72},
    {0x001DF290, F_001DF290, nullptr, 88},
    {0x001DF2E8, F_001DF2E8, nullptr, 1248},
    {0x001DF7C8, F_001DF7C8, nullptr, 544},
    {0x001DF9E8, F_001DF9E8, nullptr, 712},
    {0x001DFCB0, F_001DFCB0, nullptr, 792},
    {0x001DFFC8, F_001DFFC8, nullptr, 104},
    {0x001E0030, F_001E0030, nullptr, 16},
    {0x001E0040, F_001E0040, nullptr, 16},
    {0x001E0050, F_001E0050, nullptr, 568},
    {0x001E0288, F_001E0288, nullptr, 560},
};
// clang-format on
