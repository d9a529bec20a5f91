// The game's geometry routines, view set-up, picture uploads and model motion (guest
// 0x1237d8-0x12832f), translated: the distance and direction helpers (straight-line and
// horizontal distance, heading and elevation between two points, and the step of a stored float
// toward a reference), the nearest-object searches over the object list, the units and the model
// draw list, the shared camera of both players, the camera's view matrices from an eye and a
// look-at point with the two view-screen matrix set-ups, the projection of a point to the screen
// in GS fixed point or as floats, the node matrices of a model's part tree with the parts'
// motion-channel masks, and the motion tables built from motion files (with the guarded entries
// beside them), and the cubic Hermite segment of a keyed motion with the evaluation of an
// object's motions on channels, and the motion set-ups with their wrappers and the parts' channel
// masks, the finished-motion queries and the displacement of a model's first part, and the table
// of timed point lights with the light lists of the stage records and object records they reach,
// the smoothed field value at an object, the playback of a motion table's current slot with the
// easing of the parts onto a slot's first key, the walks of a model's mesh data for mount
// markers, marker triangles and texture relocation, the save and restore of two GS pages, and the
// upload of a picture with its CLUT at its own or moved GS addresses, the walks of picture
// archives in memory or read from the disc, and the flush of the GS texture cache.
//
// How these functions are written:
//  - The point routines open their 32-byte frame and let the VU0 subtraction write the difference
//    vector at its base, then read its words back from there.
//  - Calls stand at the call sites the routines' return addresses give.
//  - EE single-precision arithmetic goes through generated/float.h, one operation at a time in
//    the routine's order. The inline square root is followed by the library's square root only
//    when it gives a NaN pattern, which the EE rules never produce.
//  - The view-screen set-ups pass the SDK's view-screen routine exactly the registers and the
//    stack word it reads (the game layer's widening replacement reads a0 and f12-f16). Between
//    the two calls they hold their constants in f20-f25 (screen distance, 1.0, 2048.0, 0.0, the
//    near depth value, 65536.0), saved at sp+32, +40, ..., +72 of their frame and given back.
//  - The float projection runs its VU0 macro instructions (multiply-accumulate, the divide, the
//    scaling by Q and its 15 no-operations) through the runtime's COP2 path with their words; the
//    no-operations stand after the divide, as the wait for Q.
//  - The node matrix routine keeps the two angle-folding constants in f20 and f21 and the node,
//    parent matrix and node matrix in s1, s2 and s0 while it calls, saved in its frame (s0, s1, s2
//    and ra at +0, +8, +16, +24, f20 and f21 at +32 and +36) and given back before its jump into
//    the matrix product.
//  - The Hermite segment's call of the VU0 weighted sum, whose site in the game's code is not
//    known, stands at 0x126e70.
//  - A track without a key array gets the game's diagnostic print with a0 = a1 = the motion number
//    and a3 = the part index. The fold loops have no bound of their own, as in the game; each pass
//    is charged at its head.
//  - The general motion set-up keeps s0 and s1 saved at +0 and +8 of its frame. A motion length at
//    or above 2^31 becomes a float as the compiler's unsigned conversion makes it (the signed
//    conversion plus 2^32).
//  - The loops whose heads are named are charged there on every pass: the tree walk's chain of
//    first children (0x1276b0) and the channel-mask loop (0x127710). The motion-table loops carry
//    the loop-budget check without a known head: each is charged on every pass at an address of its
//    own inside its routine (the loader's block loop 0x126dc4; the block builders' part, entry and
//    track loops 0x126740, 0x1267f0, 0x126810 and 0x126a80, 0x126b30, 0x126b50).
//  - The timed lights and the light lists carry the loop-budget check on every loop, none with a
//    known head: each loop is charged on every pass at an address of its own inside its routine
//    (the free-entry search 0x124b00 and the per-frame pass 0x124bd0; the record walks 0x124cc0,
//    0x124e70, 0x124fc0 and 0x125078; a list's slot search 0x124da0 and 0x124f40, its compares
//    0x124fe0 and 0x125098 and its moves 0x125010 and 0x1250c8).
//  - Adding a light keeps its radius and colour in f20-f23 across its calls, saved at sp+64 ..
//    sp+76 of its 96-byte frame; the light-list walks keep the radius in f20, saved at sp+48 of
//    their 64-byte frame, whose base holds the copy of the light's position. The start and end
//    routines keep s0 (the entry) and ra at sp+0 and sp+16 of their 32-byte frame.
//  - The nearest-object searches keep their squared radius, best squared distance and winner in
//    host locals across the subtraction calls (no register they save is changed), with the
//    difference vector at the base of their 176-byte frame; their loops are charged at their known
//    heads (0x123840, 0x1238d8; 0x123a28 and the second check 0x123a54).
//  - The shared view's update keeps the camera distance, 15.0 and 0.0 in f20-f22 across its calls,
//    saved at sp+272, +276 and +280 of its 304-byte frame, whose vectors lie where the game's code
//    puts them.
//  - The mesh walks charge their loops at their known heads (parts 0x123df8 and 0x124050, blocks
//    0x123e60, 0x123ec0, 0x1240a0 and 0x124188, vertices 0x123ef0, meshes 0x124170). A mesh whose
//    block count is 0 is walked as one of no blocks. The marker search keeps a0, a1 and the part
//    index in s1, s3 and s2 (a2 in t0), saved with s0 and ra at sp+0 .. sp+32 of its 144-byte
//    frame; the collapse keeps its threshold in f20, saved at sp+176 of its 192-byte frame, with
//    the centre at sp+0.
//  - The GS page save and restore read D2_CHCR, GIF_STAT and GIF_MODE with 32-bit accesses in the
//    game's order; their GIF waits have no bound and charge each pass at a head of their own, as
//    none is known (the save's three waits 0x1261f0, 0x126290, 0x126330). The restore leaves its
//    32-byte frame before its jump into the upload start.
//  - The picture uploads build their one packet at the base of their frame (208 and 144 bytes)
//    and read the TEX0 value afresh before each packet is filled; widths, heights and the moved
//    bases reach the GS library as sign-extended 16-bit values. Their calls and GIF waits, whose
//    sites and heads in the game's code are not known, stand at addresses of their own in call
//    order (waits 0x1253b8, 0x125490, 0x125720; 0x125920, 0x125ba0); the stepping wrappers call
//    from 0x125240 and 0x1260e8.
//  - The archive walkers hand the stepping routines their own argument registers whole and
//    charge each picture at a head of their own (0x125dd0, 0x125e88, 0x125f50, 0x125fe0, 0x126078,
//    0x126168); the texture flush writes its packet word by word, then D2_TADR and D2_CHCR, and
//    charges each pass of its two channel waits at 0x125d20 and 0x125d60.
//  - The field value keeps the sum, 1.0 and 0.0 in f20-f22 across its calls, saved at sp+112,
//    +120 and +128 of its 144-byte frame, with the object's position at sp+16 and the offset to
//    the sphere at sp+0; its sphere loop is charged at its head 0x124320.
//  - The slot playback charges the loops at their named heads (the slot start's part loop
//    0x126eb0, the frame's part loop 0x126f58 and key search 0x126fbc, the blends' part loops
//    0x1270e0 and 0x127308), each pass where its body runs. The frame keeps t in f20 between its
//    two Hermite calls (sites 0x127020 and 0x127048), saved at sp+128 of its 144-byte frame; the
//    blends start the slot from 0x1272b8 and 0x127548 inside a 16-byte frame. A stored key index
//    at or above the track's key count is tested for equality only, as the game's code does.
#include <initializer_list>
#include <vector>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- callees ----

// ---- guest data ----

constexpr u32 kStepThreshold = 0x440818;
constexpr u32 kStepUp = 0x43d720;
constexpr u32 kStepDown = 0x43d724;

// VU0 macro instructions of the float projection.
constexpr u32 kMulaX = 0x4BF009BC;    // VMULAx.xyzw ACC, vf1, vf16x
constexpr u32 kMaddaY = 0x4BF010BD;   // VMADDAy.xyzw ACC, vf2, vf16y
constexpr u32 kMaddaZ = 0x4BF018BE;   // VMADDAz.xyzw ACC, vf3, vf16z
constexpr u32 kMaddW = 0x4BF0268B;    // VMADDw.xyzw vf26, vf4, vf16w
constexpr u32 kDivQ = 0x4BFA03BC;     // VDIV Q, vf0w, vf26w
constexpr u32 kMulQXyz = 0x4BC0D69C;  // VMULq.xyz vf26, vf26, Q
constexpr u32 kMulQW = 0x4A20069C;    // VMULq.w vf26, vf0, Q
constexpr u32 kNop = 0x4A0002FF;      // VNOP

// The ModelHeapRecord's address, and its next free address.
constexpr u32 kHeapNext = 8;
// The guarded entries' messages.
constexpr u32 kAppendMessage = 0x433920, kLoadMessage = 0x433938;

// MotionTable fields.
constexpr u32 kTableTracks = 376, kTableCount = 752, kTableCurrent = 753, kTableFrame = 754, kTableSize = 768;
// MotionBlock and MotionTrack fields.
constexpr u32 kBlockParts = 8, kBlockTracks = 16, kTrackSize = 48, kKeySize = 128;
constexpr u32 kTrackKeys = 0, kTrackPartId = 2, kTrackPartNumber = 3, kTrackKeyArray = 4, kTrackChild = 8,
              kTrackSibling = 12;
// ModelPart fields written from a track.
constexpr u32 kPartNumber = 170, kPartKeyIndex = 172, kPartAngles = 144;
// ModelObject: the motion number last set per channel.
constexpr u32 kObjectChannels = 264;
// MotionBlock: the frame count.
constexpr u32 kBlockFrames = 12;

// ModelPart motion state.
constexpr u32 kPartLock = 184, kPartMotion = 185, kPartLoop = 187, kPartFrame = 188, kPartLength = 190,
              kPartBlendCount = 192, kPartBlendLength = 196, kPartWeight = 200, kPartStep = 204;
// MotionKey fields.
constexpr u32 kKeyFrame = 0, kKeySpan = 2, kKeyPosition = 16, kKeyPositionIn = 32, kKeyPositionOut = 48,
              kKeyRotation = 64, kKeyRotationIn = 80, kKeyRotationOut = 96;
// The fold limits of the motion evaluation: upper limit, subtracted step, lower limit, added step
// for X, then Y, then Z.
constexpr u32 kFoldLimits = 0x43d76c;
constexpr u32 kMotionEndMessage = 0x433950;

// Mesh-to-part entries.
constexpr u32 kEntrySize = 16, kEntryPart = 8, kEntryResolved = 12;

// ModelPart fields.
constexpr u32 kPartMatrix = 64, kPartPosition = 128, kPartAngleX = 144, kPartAngleY = 148, kPartAngleZ = 152;
constexpr u32 kPartChild = 160, kPartSibling = 164, kPartChannels = 186, kPartSize = 256;
// ModelObject fields.
constexpr u32 kObjectParts = 160, kObjectPartCount = 4, kObjectMeshCount = 6, kObjectMotions = 164,
              kObjectFlags = 168, kObjectMeshParts = 180;

// Camera record fields.
constexpr u32 kCameraEye = 16, kCameraPitch = 32, kCameraYaw = 36, kCameraLookAt = 48;

// Float bit patterns the routines load as immediates.
constexpr u32 kOne = 0x3f800000, kMinusOne = 0xbf800000, kHalf = 0x3f000000, kZero = 0;
constexpr u32 kTwo = 0x40000000, kThree = 0x40400000;
constexpr u32 kScreenCentre = 0x45000000;  // 2048.0
constexpr u32 kFarDistance = 0x47800000;   // 65536.0
constexpr u32 kNormalDistance = 0x44200000;  // 640.0
constexpr u32 kWideDistance = 0x43f00000;    // 480.0

// ---- shared steps of the point routines ----

constexpr u32 kPointFrame = 32;

// The difference vector P - Q written by the VU0 subtraction at the frame's base d (the call at
// site); the argument registers are left as set up for it.
void Difference(Context& c, u32 d, u32 site) {
  const u32 p = Lo(c, kA0);
  const u32 q = Lo(c, kA1);
  Set(c, kA0, d);
  Set(c, kA1, p);
  Set(c, kA2, q);
  // game::kVectorSub: VU0 a0 = a1 - a2 (x, y, z; w of a1)
  CallFrom(c, site, game::kVectorSub);
}

// The square root of s: SQRT.S, and the library routine (called from site) on a NaN pattern.
u32 Root(Context& c, u32 s, u32 site) {
  const u32 r = FloatSqrt(s);
  if (!IsNan(r)) return r;
  c.fpr[12] = s;
  // game::kSqrt: C library square root: f0 = sqrt(f12)
  CallFrom(c, site, game::kSqrt);
  return c.fpr[0];
}

// ---- view-screen matrices ----

constexpr u32 kViewScreenFrame = 80;
constexpr u32 kSavedFloats = 32;  // f20-f25 at sp+32, +40, ..., +72

struct ViewScreenSites {
  u32 depth;   // the near depth value's address
  u32 first;   // call site of the main matrix's call
  u32 second;  // call site of the second matrix's call
};

// Both view-screen matrices, the main one first, with screen distance `distance`.
void BuildViewScreens(Context& c, u32 distance, const ViewScreenSites& at) {
  Frame frame(c, kViewScreenFrame);
  const u32 sp = frame.Sp();
  u32 saved[6];
  for (unsigned i = 0; i < 6; ++i) {
    saved[i] = c.fpr[20 + i];
    W32(sp + kSavedFloats + 8 * i, saved[i]);
  }
  W32(sp, kFarDistance);
  const u32 depth = R32(at.depth);
  c.fpr[20] = distance;
  c.fpr[21] = kOne;
  c.fpr[22] = kScreenCentre;
  c.fpr[23] = kZero;
  c.fpr[24] = depth;
  c.fpr[25] = kFarDistance;
  const auto call = [&](u32 site, u32 matrix, u32 y_scale) {
    Set(c, kA0, matrix);
    c.fpr[12] = FloatMove(c.fpr[20]);
    c.fpr[13] = FloatMove(c.fpr[21]);
    c.fpr[14] = y_scale;
    c.fpr[15] = FloatMove(c.fpr[22]);
    c.fpr[16] = FloatMove(c.fpr[22]);
    c.fpr[17] = FloatMove(c.fpr[23]);
    c.fpr[18] = FloatMove(c.fpr[24]);
    c.fpr[19] = FloatMove(c.fpr[21]);
    // game::kViewScreenMatrix: a0 = view-screen matrix of f12-f19 and the word at sp+0
    CallFrom(c, site, game::kViewScreenMatrix);
  };
  call(at.first, game::kViewToScreen, kHalf);
  call(at.second, game::kViewScreenBlock, kMinusOne);
  for (unsigned i = 0; i < 6; ++i) c.fpr[20 + i] = R32(sp + kSavedFloats + 8 * i);
}

// An angle folded into the period: ((v + c1) - float(trunc((v + c1) / c2)) * c2) - c1.
u32 FoldAngle(u32 v, u32 c1, u32 c2) {
  const u32 sum = FloatAdd(v, c1);
  const u32 q = generated::IntFromFloat(generated::FloatDiv(sum, c2));
  const u32 m = FloatMul(generated::FloatFromInt(q), c2);
  return FloatSub(FloatSub(sum, m), c1);
}

// The word at `at` aligned up to 16 where it is not aligned.
void AlignWord(u32 at) {
  const u32 w = R32(at);
  if ((w & 15) != 0) W32(at, (w & ~15u) + 16);
}

// One angle of the part folded into the limits at `limits`; the two repeat loops are charged at
// their heads.
void FoldPartAngle(Context& c, u32 at, u32 limits, u32 down_head, u32 up_head) {
  u32 a = R32(at);
  if (FloatAbove(a, R32(limits))) {
    do {
      lifted::LoopHead(c, down_head);
      a = FloatSub(a, R32(limits + 4));
    } while (FloatAbove(a, R32(limits)));
    W32(at, a);
  }
  a = R32(at);
  if (FloatBelow(a, R32(limits + 8))) {
    do {
      lifted::LoopHead(c, up_head);
      a = FloatAdd(a, R32(limits + 12));
    } while (FloatBelow(a, R32(limits + 8)));
    W32(at, a);
  }
}

// The general motion set-up's arguments.
struct SetUpArgs {
  u32 mask, motion, start, step, blend, loop;
};

// A call of the general motion set-up from site with the object in a0; v0 as it returns it.
void CallSetUp(Context& c, u32 site, const SetUpArgs& a) {
  Set(c, kA1, a.mask);
  Set(c, kA2, a.motion);
  Set(c, kA3, a.start);
  Set(c, lifted::kT0, a.step);
  Set(c, lifted::kT1, a.blend);
  Set(c, lifted::kT2, a.loop);
  CallFrom(c, site, game::kMotionSetUp127C10);
}

// A wrapper of the general set-up: its 16-byte frame and the call from entry + 8.
void SetUpWrapper(Context& c, u32 entry, const SetUpArgs& a) {
  Frame frame(c, 16);
  CallSetUp(c, entry + 8, a);
}

// The frame count of motion m's block as the parts' length: its low 16 bits, 1 for 0.
u32 MotionLength(u32 block) {
  const u32 frames = R32(block + kBlockFrames) & 0xffff;
  return frames != 0 ? frames : 1;
}

// What tells the two block builders apart.
struct BlockForm {
  bool stand_alone;  // F_001269A0: a new table and part array from the word at area
  u32 area;          // the word that holds the next free address (stand-alone form)
  bool relocate;     // the key-array offsets still offsets
  u32 parts_loop, entries_loop, tracks_loop;
};

// One motion block appended to the object's motion table; v0 = the block's end.
void AppendBlock(Context& c, u32 block, u32 object, const BlockForm& form) {
  if (form.stand_alone) {
    AlignWord(form.area);
    const u32 table = R32(form.area);
    W32(form.area, table + kTableSize);
    W32(object + kObjectMotions, table);
    Set(c, kA0, table);
    Set(c, kA1, kTableSize / 4);
    // game::kZeroWords: a1 words of zero from a0
    CallFrom(c, 0x1269f8, game::kZeroWords);
  }
  u32 m = R32(object + kObjectMotions);
  const u32 slot = R8(m + kTableCount);
  W16(m + kTableFrame, 0);
  W8(m + kTableCurrent, slot);
  W8(m + kTableCount, slot + 1);
  const u32 array = R32(object + kObjectParts);
  W16(object + kObjectFlags, R16(object + kObjectFlags) | 1);
  W32(m + 4 * slot, block);
  W16(object + kObjectPartCount, R16(R32(m + 4 * slot) + kBlockParts));
  if (form.stand_alone) {
    Set(c, kA0, R32(form.area));
    Set(c, kA1, object);
    // game::kPlaceParts: the part array of a1 placed from a0; v0 = its end
    CallFrom(c, 0x126a54, game::kPlaceParts);
    W32(form.area, Lo(c, kV0));
  } else if (array == 0) {
    Set(c, kA0, R32(R32(game::kHeapWord) + kHeapNext));
    Set(c, kA1, object);
    CallFrom(c, 0x12670c, game::kPlaceParts);
    W32(R32(game::kHeapWord) + kHeapNext, Lo(c, kV0));
  }
  const u32 parts = R16(object + kObjectPartCount);
  W32(m + kTableTracks + 4 * slot, block + kBlockTracks);
  u32 end = block + kBlockTracks + kTrackSize * parts;
  const auto track = [&](u32 i) { return R32(m + kTableTracks + 4 * R8(m + kTableCurrent)) + kTrackSize * i; };
  const auto link = [](u32 r0, u32 offset) { return offset == 0 ? 0 : r0 + (offset - 16) / kTrackSize * kPartSize; };
  if (parts != 0) {
    const u32 r0 = R32(object + kObjectParts);
    for (u32 i = 0; i < R16(object + kObjectPartCount); ++i) {
      lifted::LoopHead(c, form.parts_loop);
      const u32 r = r0 + kPartSize * i;
      W32(r + kPartKeyIndex, 0);
      if (form.relocate && R32(track(i) + kTrackKeyArray) != 0)
        W32(track(i) + kTrackKeyArray, R32(track(i) + kTrackKeyArray) + block);
      W32(r + kPartChild, link(r0, R32(track(i) + kTrackChild)));
      W32(r + kPartSibling, link(r0, R32(track(i) + kTrackSibling)));
      const u32 keys = R32(track(i) + kTrackKeyArray);
      StoreQuad(r + kPartPosition, LoadQuad(keys + 16));
      StoreQuad(r + kPartAngles, LoadQuad(keys + 64));
      m = R32(object + kObjectMotions);
      W16(r + kPartNumber, R8(track(i) + kTrackPartNumber));
      end += kKeySize * R16(track(i) + kTrackKeys);
    }
  }
  const u32 meshes = R16(object + kObjectMeshCount);
  const bool resolve = form.stand_alone || (R16(object + kObjectFlags) & 0x4000) != 0;
  if (resolve && meshes != 0) {
    const u32 entries = R32(object + kObjectMeshParts);
    for (u32 j = 0; j < meshes; ++j) {
      lifted::LoopHead(c, form.entries_loop);
      const u32 entry = entries + kEntrySize * j;
      if (R32(entry + kEntryResolved) != 0) continue;
      for (u32 t = 0; t < R16(object + kObjectPartCount); ++t) {
        lifted::LoopHead(c, form.tracks_loop);
        if (R8(track(t) + kTrackPartId) == R32(entry + kEntryPart)) {
          W32(entry + kEntryResolved, 1);
          W32(entry + kEntryPart, R8(track(t) + kTrackPartNumber));
          break;
        }
      }
    }
  }
  Set(c, kV0, end);
}

// A guarded entry: the always-true check, then the message printed and v0 = the received a1.
// The call of the guarded routine beside it (a0-a2 = the received a1-a3) is never reached.
struct Guard {
  u32 check_site, message, print_site, routine, routine_site;
  bool sets_a3;
};
void Guarded(Context& c, const Guard& g) {
  Frame frame(c, 64);
  const u32 a1 = Lo(c, kA1), a2 = Lo(c, kA2), a3 = Lo(c, kA3);
  CallFrom(c, g.check_site, game::kAlwaysOne);
  if (Lo(c, kV0) != 0) {
    Set(c, kA0, g.message);
    Set(c, kA1, a1);
    Set(c, kA2, a2);
    Set(c, kA3, a3);
    CallFrom(c, g.print_site, game::kPrintf);
    Set(c, kV0, a1);
    return;
  }
  Set(c, kA0, a1);
  Set(c, kA1, a2);
  Set(c, kA2, a3);
  if (g.sets_a3) Set(c, kA3, 1);
  CallFrom(c, g.routine_site, g.routine);
}

}  // namespace

// The point at a0 through the world-to-screen matrix 0x2b5d80, divided by its w', as GS fixed
// point (four fraction bits) in the four words at a1: the matrix is loaded into VF1-VF4 here and
// the transform is the jump into the VU0 routine, which returns straight to the caller.
void F_00123CC8(lifted::Context& ctx) {
  const u32 sp = OpenFrame(ctx, 48);
  W64(sp + 0, ctx.gpr[lifted::kS0]);
  W64(sp + 16, ctx.gpr[lifted::kS1]);
  W64(sp + 32, ctx.gpr[lifted::kRa]);
  const u64 point = ctx.gpr[kA0], result = ctx.gpr[kA1];
  ctx.gpr[lifted::kS0] = point;
  ctx.gpr[lifted::kS1] = result;
  Set(ctx, kA0, game::kFrameWorldToScreen);
  // game::kLoadMatrixRegisters: VF1-VF4 = the matrix at a0
  CallFrom(ctx, 0x123ce4, game::kLoadMatrixRegisters);
  ctx.gpr[kA0] = ctx.gpr[lifted::kS1];
  ctx.gpr[kA1] = ctx.gpr[lifted::kS0];
  ctx.gpr[lifted::kS0] = R64(sp + 0);
  ctx.gpr[lifted::kS1] = R64(sp + 16);
  ctx.gpr[lifted::kRa] = R64(sp + 32);
  CloseFrame(ctx, 48);
  // game::kProjectFixed: a0 = the point a1 through VF1-VF4, divided, fixed point
  lifted::TailCall(ctx, game::kProjectFixed);
}

// The point at a0 through the world-to-screen matrix 0x2b5d80 as floats at a1: x'/w', y'/w',
// z'/w' and 1/w'.
void F_00123D08(lifted::Context& ctx) {
  Frame frame(ctx, 48);
  const u32 point = Lo(ctx, kA0), result = Lo(ctx, kA1);
  Set(ctx, kA0, game::kFrameWorldToScreen);
  CallFrom(ctx, 0x123d24, game::kLoadMatrixRegisters);
  const Quad p = LoadQuad(point);
  ctx.vf[16].d[0] = p.lo;
  ctx.vf[16].d[1] = p.hi;
  lifted::Cop2Slow(ctx, kMulaX);
  lifted::Cop2Slow(ctx, kMaddaY);
  lifted::Cop2Slow(ctx, kMaddaZ);
  lifted::Cop2Slow(ctx, kMaddW);
  lifted::Cop2Slow(ctx, kDivQ);
  for (int i = 0; i < 15; ++i) lifted::Cop2Slow(ctx, kNop);
  lifted::Cop2Slow(ctx, kMulQXyz);
  lifted::Cop2Slow(ctx, kMulQW);
  StoreQuad(result, {ctx.vf[26].d[0], ctx.vf[26].d[1]});
}

// Distance from Q (a1) to P (a0): f0 = sqrt((dx² + dy²) + dz²), f1 = dx² + dy².
void F_00123B28(lifted::Context& ctx) {
  Frame frame(ctx, kPointFrame);
  const u32 d = frame.Sp();
  Difference(ctx, d, 0x123b38);
  const u32 dx = R32(d), dy = R32(d + 4), dz = R32(d + 8);
  const u32 yy = FloatMul(dy, dy);
  const u32 xx = FloatMul(dx, dx);
  const u32 s1 = FloatAdd(xx, yy);
  const u32 zz = FloatMul(dz, dz);
  const u32 s = FloatAdd(s1, zz);
  ctx.fpr[1] = s1;
  ctx.fpr[0] = Root(ctx, s, 0x123b7c);
  ctx.fpr[1] = s1;
}

// Horizontal distance from Q (a1) to P (a0): f0 = sqrt(dx² + dz²), f1 = dx²; dy is not read.
void F_00123B90(lifted::Context& ctx) {
  Frame frame(ctx, kPointFrame);
  const u32 d = frame.Sp();
  Difference(ctx, d, 0x123ba0);
  const u32 dx = R32(d);
  const u32 xx = FloatMul(dx, dx);
  const u32 dz = R32(d + 8);
  const u32 zz = FloatMul(dz, dz);
  const u32 s = FloatAdd(xx, zz);
  ctx.fpr[1] = xx;
  ctx.fpr[0] = Root(ctx, s, 0x123bd8);
  ctx.fpr[1] = xx;
}

// Heading of the vector from Q (a1) to P (a0): f0 = atan2(dx, dz) as the library gives it.
void F_00123BF0(lifted::Context& ctx) {
  Frame frame(ctx, kPointFrame);
  const u32 d = frame.Sp();
  Difference(ctx, d, 0x123c00);
  ctx.fpr[12] = R32(d);
  ctx.fpr[13] = R32(d + 8);
  // game::kAtan2: C library arctangent: f0 = atan2(f12, f13)
  CallFrom(ctx, 0x123c0c, game::kAtan2);
}

// Elevation of the vector from Q (a1) to P (a0): f0 = atan2(dy, sqrt(dx² + dz²)).
void F_00123C20(lifted::Context& ctx) {
  Frame frame(ctx, kPointFrame);
  const u32 d = frame.Sp();
  Difference(ctx, d, 0x123c30);
  const u32 dx = R32(d);
  const u32 xx = FloatMul(dx, dx);
  const u32 dz = R32(d + 8);
  const u32 zz = FloatMul(dz, dz);
  const u32 s = FloatAdd(xx, zz);
  ctx.fpr[1] = xx;
  const u32 h = Root(ctx, s, 0x123c68);
  ctx.fpr[0] = h;
  ctx.fpr[1] = xx;
  ctx.fpr[12] = R32(d + 4);
  ctx.fpr[13] = h;
  CallFrom(ctx, 0x123c74, game::kAtan2);
}

// Moves the float at a0 up by the step at 0x43d720 while it lies below f12 by less than the
// threshold at 0x440818, else down by the step at 0x43d724; f0 = new value, f1 = old value.
void F_00123C88(lifted::Context& ctx) {
  const u32 at = Lo(ctx, kA0);
  const u32 v = R32(at);
  const u32 t = FloatSub(v, ctx.fpr[12]);
  Set(ctx, kV0, 0x440000);
  const u32 threshold = R32(kStepThreshold);
  const u32 next = FloatBelow(t, threshold) ? FloatAdd(R32(kStepUp), v) : FloatSub(v, R32(kStepDown));
  W32(at, next);
  ctx.fpr[0] = next;
  ctx.fpr[1] = v;
}

// Camera record a0 looking from the eye a1 at the point a2: the record's eye, pitch, yaw and
// look-at point, the world-to-view matrix 0x2b5a00 with its rotation's inverse 0x2b5a80, and the
// world-to-screen matrix (0x2b5a00 then 0x2b5880) at a3.
void F_001247C8(lifted::Context& ctx) {
  Frame frame(ctx, 112);
  const u32 sp = frame.Sp();
  const u32 d = sp, t = sp + 16;
  const u32 record = Lo(ctx, kA0), eye = Lo(ctx, kA1), look_at = Lo(ctx, kA2), screen = Lo(ctx, kA3);
  const auto call = [&](u32 site, u32 target, u32 a0, u32 a1, u32 a2 = 0) {
    Set(ctx, kA0, a0);
    Set(ctx, kA1, a1);
    Set(ctx, kA2, a2);
    CallFrom(ctx, site, target);
  };
  const auto call2 = [&](u32 site, u32 target, u32 a0, u32 a1) {
    Set(ctx, kA0, a0);
    Set(ctx, kA1, a1);
    CallFrom(ctx, site, target);
  };
  // game::kCopyQuadword: a0 = the quadword at a1
  call2(0x1247f0, game::kCopyQuadword, record + kCameraEye, eye);
  call2(0x1247fc, game::kCopyQuadword, record + kCameraLookAt, look_at);
  call(0x12480c, game::kVectorSub, d, look_at, eye);
  // game::kNormalise: a0 = a1 / |a1| (x, y, z; w kept)
  call2(0x124818, game::kNormalise, d, d);
  ctx.fpr[12] = R32(d);
  ctx.fpr[13] = R32(d + 8);
  CallFrom(ctx, 0x124824, game::kAtan2);
  W32(record + kCameraYaw, ctx.fpr[0]);
  ctx.fpr[12] = FloatNeg(R32(d + 4));
  // game::kArcSin: C library arc sine: f0 = asin(f12)
  CallFrom(ctx, 0x124834, game::kArcSin);
  W32(record + kCameraPitch, ctx.fpr[0]);
  ctx.fpr[12] = FloatNeg(R32(record + kCameraYaw));
  // game::kRotateY: a0 = a1 rotated about Y by f12
  call2(0x124858, game::kRotateY, game::kWorldToView, game::kBaseMatrix);
  ctx.fpr[12] = FloatNeg(R32(record + kCameraPitch));
  // game::kRotateX: a0 = a1 rotated about X by f12
  call2(0x12486c, game::kRotateX, game::kWorldToView, game::kWorldToView);
  ctx.fpr[12] = kMinusOne;
  // game::kScale: a0 = a1 * f12 (x, y, z; w kept)
  call2(0x124884, game::kScale, t, eye);
  // game::kRigidInverse: a0 = inverse of the rigid matrix a1
  call2(0x124894, game::kRigidInverse, game::kInverseView, game::kWorldToView);
  // game::kTransform: a0 = a2 transformed by the matrix a1
  call(0x1248a4, game::kTransform, t, game::kWorldToView, t);
  // game::kTranslate: a0 = a1 with a2's x, y, z added to row 3
  call(0x1248b4, game::kTranslate, game::kWorldToView, game::kWorldToView, t);
  // game::kMatrixProduct: a0 = a2 then a1
  call(0x1248c8, game::kMatrixProduct, screen, game::kViewToScreen, game::kWorldToView);
}

// The main and second view-screen matrices with screen distance 640.0 and the near depth value at
// 0x43d748.
// game::kNearDepth: dhi of the normal view-screen matrices
void F_001248F0(lifted::Context& ctx) {
  BuildViewScreens(ctx, kNormalDistance, {game::kNearDepth, 0x124964, 0x124998});
}

// The same with screen distance 480.0 (a wider field of view) and the near depth value at 0x43d74c.
// game::kWideNearDepth: dhi of the wide ones
void F_001249C8(lifted::Context& ctx) {
  BuildViewScreens(ctx, kWideDistance, {game::kWideNearDepth, 0x124a3c, 0x124a70});
}

// The node matrix of the part at a0 under the parent matrix a1: the base matrix rotated about X,
// Z and Y by the part's folded angles, moved by its position, then the parent's transform.
void F_00127570(lifted::Context& ctx) {
  const u32 sp = OpenFrame(ctx, 80);
  W64(sp + 0, ctx.gpr[lifted::kS0]);
  W64(sp + 8, ctx.gpr[lifted::kS1]);
  W64(sp + 16, ctx.gpr[lifted::kS2]);
  W64(sp + 24, ctx.gpr[lifted::kRa]);
  W32(sp + 32, ctx.fpr[20]);
  W32(sp + 36, ctx.fpr[21]);
  const u32 node = Lo(ctx, kA0), parent = Lo(ctx, kA1), matrix = node + kPartMatrix;
  ctx.gpr[lifted::kS1] = ctx.gpr[kA0];
  ctx.gpr[lifted::kS2] = ctx.gpr[kA1];
  Set(ctx, lifted::kS0, matrix);
  ctx.fpr[20] = R32(game::kAngleOffset);
  ctx.fpr[21] = R32(game::kAnglePeriod);
  const auto rotate = [&](u32 site, u32 target, u32 source, u32 angle) {
    ctx.fpr[12] = FoldAngle(R32(node + angle), ctx.fpr[20], ctx.fpr[21]);
    Set(ctx, kA0, matrix);
    Set(ctx, kA1, source);
    CallFrom(ctx, site, target);
  };
  rotate(0x1275bc, game::kRotateX, game::kBaseMatrix, kPartAngleX);
  // game::kRotZ: a0 = a1 rotated about Z by f12
  rotate(0x1275f8, game::kRotZ, matrix, kPartAngleZ);
  rotate(0x127634, game::kRotateY, matrix, kPartAngleY);
  Set(ctx, kA0, matrix);
  Set(ctx, kA1, matrix);
  Set(ctx, kA2, node + kPartPosition);
  CallFrom(ctx, 0x127648, game::kTranslate);
  Set(ctx, kA0, matrix);
  Set(ctx, kA1, parent);
  Set(ctx, kA2, matrix);
  ctx.gpr[lifted::kS0] = R64(sp + 0);
  ctx.gpr[lifted::kS1] = R64(sp + 8);
  ctx.gpr[lifted::kS2] = R64(sp + 16);
  ctx.gpr[lifted::kRa] = R64(sp + 24);
  ctx.fpr[20] = R32(sp + 32);
  ctx.fpr[21] = R32(sp + 36);
  CloseFrame(ctx, 80);
  // game::kProduct: a0 = a2 then a1 (VU0)
  lifted::TailCall(ctx, game::kProduct);
}

// The node matrices of the chain of parts from a0 under the parent matrix a1 and of all their
// descendants, each parent before its children; v0 = the matrix of the node where the descent
// through first children ended, v1 = 0.
void F_00127698(lifted::Context& ctx) {
  Frame frame(ctx, 48);
  u32 node = Lo(ctx, kA0), parent = Lo(ctx, kA1);
  for (;;) {
    lifted::LoopHead(ctx, 0x1276b0);
    Set(ctx, kA0, node);
    Set(ctx, kA1, parent);
    CallFrom(ctx, 0x1276b8, game::kNodeMatrix);
    const u32 sibling = R32(node + kPartSibling);
    if (sibling != 0) {
      Set(ctx, kA0, sibling);
      Set(ctx, kA1, parent);
      CallFrom(ctx, 0x1276cc, game::kWalk);
    }
    const u32 child = R32(node + kPartChild);
    Set(ctx, kV0, node + kPartMatrix);
    Set(ctx, lifted::kV1, child);
    if (child == 0) return;
    parent = node + kPartMatrix;
    node = child;
  }
}

// Byte +186 of the parts a1..a2 (signed, both included) of the object a0 set to the low byte of
// a3; v0 = 1 at the end (also when the range is empty).
void F_00127700(lifted::Context& ctx) {
  const u32 object = Lo(ctx, kA0);
  const i32 last = SLo(ctx, kA2);
  const u32 mask = Lo(ctx, kA3) & 0xff;
  for (i32 i = SLo(ctx, kA1); i <= last; ++i) {
    lifted::LoopHead(ctx, 0x127710);
    W8(R32(object + kObjectParts) + kPartSize * static_cast<u32>(i) + kPartChannels, mask);
  }
  Set(ctx, kV0, 1);
}

// Guarded entry of the block builder (a1-a3 = its a0-a2).
void F_00126618(lifted::Context& ctx) {
  Guarded(ctx, {0x126634, kAppendMessage, 0x126644, game::kAppendBlock, 0x126660, true});
}

// The motion block a0 appended to the motion table of the object a1 as a new slot, which becomes
// current at frame 0; a2 non-zero relocates the key-array offsets. The parts take the block's
// links, first pose and part numbers; v0 = the block's end.
void F_00126680(lifted::Context& ctx) {
  Frame frame(ctx, 96);
  AppendBlock(ctx, Lo(ctx, kA0), Lo(ctx, kA1), {false, 0, Lo(ctx, kA2) != 0, 0x126740, 0x1267f0, 0x126810});
}

// The stand-alone form: a new motion table and part array from the area whose next free address
// is the word at a2; the block always relocated.
void F_001269A0(lifted::Context& ctx) {
  Frame frame(ctx, 96);
  AppendBlock(ctx, Lo(ctx, kA0), Lo(ctx, kA1), {true, Lo(ctx, kA2), true, 0x126a80, 0x126b30, 0x126b50});
}

// Guarded entry of the motion-file loader (a1-a3 = its a0-a2).
void F_00126CC0(lifted::Context& ctx) {
  Guarded(ctx, {0x126cdc, kLoadMessage, 0x126cec, game::kModelHeader, 0x126d04, false});
}

// The motion file at a0 made the motion table of the object a1, with a fresh zeroed table from
// the model heap and every block appended in file order; v0 = the end of the last block.
void F_00126D28(lifted::Context& ctx) {
  Frame frame(ctx, 112);
  const u32 file = Lo(ctx, kA0), object = Lo(ctx, kA1), relocate = Lo(ctx, kA2);
  const u32 heap = R32(game::kHeapWord);
  const u32 count = R32(file);
  AlignWord(heap + kHeapNext);
  const u32 table = R32(heap + kHeapNext);
  W32(object + kObjectMotions, table);
  Set(ctx, kA0, table);
  Set(ctx, kA1, kTableSize / 4);
  CallFrom(ctx, 0x126d9c, game::kZeroWords);
  const u32 again = R32(game::kHeapWord);
  W32(again + kHeapNext, R32(again + kHeapNext) + kTableSize);
  u32 block = file + 16 + 16 * count;
  if (R32(file) != 0) {
    u32 made = 0;
    do {
      lifted::LoopHead(ctx, 0x126dc4);
      Set(ctx, kA0, block);
      Set(ctx, kA1, object);
      Set(ctx, kA2, relocate);
      Set(ctx, kA3, 1);
      CallFrom(ctx, 0x126dcc, game::kAppendBlock);
      block = Lo(ctx, kV0);
      ++made;
    } while (made < R32(file));
  }
  Set(ctx, kV0, block);
}

// The cubic Hermite segment at t = f12 from the value a1 to a2 with the tangents a3 and t0, into
// the Vector4 at a0: the four basis weights in the frame, summed by the VU0 weighted sum.
void F_00126E10(lifted::Context& ctx) {
  const u32 t = ctx.fpr[12];
  const u32 t2 = FloatMul(t, t);
  const u32 t3 = FloatMul(t, t2);
  const u32 w1 = FloatAdd(FloatMul(FloatNeg(kTwo), t3), FloatMul(kThree, t2));
  const u32 w2 = FloatAdd(t, FloatSub(t3, FloatAdd(t2, t2)));
  const u32 w0 = FloatAdd(FloatSub(FloatAdd(t3, t3), FloatMul(kThree, t2)), kOne);
  const u32 w3 = FloatSub(t3, t2);
  Frame frame(ctx, 32);
  const u32 sp = frame.Sp();
  W32(sp + 4, w1);
  W32(sp + 8, w2);
  W32(sp + 0, w0);
  W32(sp + 12, w3);
  Set(ctx, lifted::kT1, sp);
  // game::kWeightedSum: a0 = a1·w.x + a2·w.y + a3·w.z + t0·w.w (xyz), w.w; t1 = w
  CallFrom(ctx, 0x126e70, game::kWeightedSum);
}

// The motion of every part of the object a0 on the channels of the mask a1.
void F_00127738(lifted::Context& ctx) { lifted::TailCall(ctx, game::kEvaluate127748); }

// The motion of every part of the object a0 on all channels.
void F_00127740(lifted::Context& ctx) {
  Set(ctx, kA1, 0xffffffffu);
  lifted::TailCall(ctx, game::kEvaluate127748);
}

// One evaluation of the motions of the object a0's parts on the channels of the 64-bit mask a1:
// targets from the Hermite segments of the part's key, blended by the blend weight, angles folded,
// the frame stepped and the motion's end held or restarted.
void F_00127748(lifted::Context& ctx) {
  Frame frame(ctx, 208);
  const u32 work = frame.Sp();
  W32(work + 192, ctx.fpr[20]);
  const u32 object = Lo(ctx, kA0);
  const u64 mask = ctx.gpr[kA1];
  const u32 table = R32(object + kObjectMotions);
  if (R16(object + kObjectPartCount) == 0) {
    ctx.fpr[20] = R32(work + 192);
    return;
  }
  u32 part = R32(object + kObjectParts);
  u32 i = 0;
  const auto call = [&](u32 site, u32 target, u32 a0, u32 a1) {
    Set(ctx, kA0, a0);
    Set(ctx, kA1, a1);
    CallFrom(ctx, site, target);
  };
  do {
    lifted::LoopHead(ctx, 0x127798);
    const u32 motion = R8(part + kPartMotion);
    if (R8(part + kPartLock) == 0 && (R8(part + kPartChannels) & mask) != 0 && motion != 255) {
      const u32 track = R32(table + kTableTracks + 4 * motion) + kTrackSize * i;
      const u32 keys = R32(track + kTrackKeyArray);
      if (keys == 0) {
        Set(ctx, kA0, motion);
        Set(ctx, kA1, motion);
        Set(ctx, kA3, i);
        CallFrom(ctx, 0x1277e0, game::kPrintf);
      } else {
        const u32 count = R16(track + kTrackKeys);
        const u32 f = R16(part + kPartFrame);
        if (count == 0) {
          call(0x127800, game::kCopyQuadword, work, track + 16);
          call(0x127810, game::kCopyQuadword, work + 16, track + 32);
        } else {
          const i32 n = static_cast<i32>(count);
          i32 e = RS32(part + kPartKeyIndex);
          const auto frame_of = [&](i32 k) { return R16(keys + kKeySize * static_cast<u32>(k) + kKeyFrame); };
          if (!(e < n && f >= frame_of(e))) e = 0;
          while (e < n - 1 && f >= frame_of(e + 1)) {
            lifted::LoopHead(ctx, 0x127890);
            ++e;
          }
          W32(part + kPartKeyIndex, static_cast<u32>(e));
          const u32 key = keys + kKeySize * static_cast<u32>(e);
          u32 end = key;
          u32 t = kOne;
          if (e + 1 < n) {
            t = generated::FloatDiv(generated::FloatFromInt(f - R16(key + kKeyFrame)),
                                    generated::FloatFromInt(R16(key + kKeySpan)));
            end = key + kKeySize;
          }
          ctx.fpr[20] = t;
          Set(ctx, kA2, end + kKeyRotation);
          Set(ctx, kA3, key + kKeyRotationOut);
          Set(ctx, lifted::kT0, end + kKeyRotationIn);
          ctx.fpr[12] = t;
          call(0x127900, game::kHermite126E10, work, key + kKeyRotation);
          Set(ctx, kA2, end + kKeyPosition);
          Set(ctx, kA3, key + kKeyPositionOut);
          Set(ctx, lifted::kT0, end + kKeyPositionIn);
          ctx.fpr[12] = ctx.fpr[20];
          call(0x127928, game::kHermite126E10, work + 16, key + kKeyPosition);
        }
        const i32 blended = RS32(part + kPartBlendCount), length = RS32(part + kPartBlendLength);
        u32 w = kOne;
        if (blended < length) {
          const i32 next = blended + 1;
          w = generated::FloatDiv(generated::FloatFromInt(static_cast<u32>(next)),
                                  generated::FloatFromInt(static_cast<u32>(length)));
          W32(part + kPartBlendCount, static_cast<u32>(next));
        } else {
          W32(part + kPartBlendCount, static_cast<u32>(length));
        }
        W32(part + kPartWeight, w);
        const auto blend = [&](u32 at, u32 target) {
          const u32 current = R32(at);
          W32(at, FloatAdd(FloatMul(FloatSub(R32(target), current), w), current));
        };
        blend(part + kPartAngleX, work);
        blend(part + kPartAngleY, work + 4);
        blend(part + kPartAngleZ, work + 8);
        FoldPartAngle(ctx, part + kPartAngleX, kFoldLimits, 0x1279f0, 0x127a30);
        FoldPartAngle(ctx, part + kPartAngleY, kFoldLimits + 16, 0x127a70, 0x127aa8);
        FoldPartAngle(ctx, part + kPartAngleZ, kFoldLimits + 32, 0x127ae8, 0x127b28);
        const u32 step = R8(part + kPartStep);
        W16(part + kPartFrame, f + step);
        blend(part + kPartPosition, work + 16);
        blend(part + kPartPosition + 4, work + 20);
        blend(part + kPartPosition + 8, work + 24);
        const u32 reached = (f + step) & 0xffff;
        const u32 length_frames = R16(part + kPartLength);
        if (reached >= length_frames) {
          if (length_frames != 0) {
            if (R8(part + kPartLoop) != 0) {
              W32(part + kPartKeyIndex, 0);
              W16(part + kPartFrame, 0);
            } else {
              W16(part + kPartFrame, length_frames);
            }
          } else {
            call(0x127bb0, game::kPrintf, kMotionEndMessage, 0);
            W32(part + kPartKeyIndex, 0);
            W16(part + kPartFrame, 0);
          }
        }
      }
    }
    ++i;
    part += kPartSize;
  } while (i < R16(object + kObjectPartCount));
  Set(ctx, kV0, 0);
  ctx.fpr[20] = R32(work + 192);
}

// The general motion set-up: object a0, channel mask a1, motion a2, start frame a3 (negative:
// proportional), frame step t0, blend length t1 (negative: the motion's length), loop flag t2.
// v0 = 0 while a part set up has a blend to play (or for no object), else 1.
void F_00127C10(lifted::Context& ctx) {
  Frame frame(ctx, 32);
  W64(frame.Sp() + 0, ctx.gpr[lifted::kS0]);
  W64(frame.Sp() + 8, ctx.gpr[lifted::kS1]);
  const auto leave = [&](u32 v0) {
    ctx.gpr[lifted::kS0] = R64(frame.Sp() + 0);
    ctx.gpr[lifted::kS1] = R64(frame.Sp() + 8);
    Set(ctx, kV0, v0);
  };
  const u32 object = Lo(ctx, kA0);
  const u64 mask = ctx.gpr[kA1];
  const i32 motion = SLo(ctx, kA2);
  const i32 start = SLo(ctx, kA3);
  const u32 step = Lo(ctx, lifted::kT0) & 0xff;
  const i32 blend = SLo(ctx, lifted::kT1);
  const u32 loop = Lo(ctx, lifted::kT2);
  if (object == 0) return leave(0);
  if (motion < 0) return leave(1);
  const u32 table = R32(object + kObjectMotions);
  if (!(motion < static_cast<i32>(R8(table + kTableCount)))) return leave(1);
  for (u32 n = 0; n < 8; ++n) {
    lifted::LoopHead(ctx, 0x127c60);
    if (((mask >> n) & 1) != 0) W8(object + kObjectChannels + n, static_cast<u32>(motion));
  }
  const u32 array = R32(object + kObjectParts);
  if (R16(object + kObjectPartCount) == 0) return leave(1);
  u32 result = 1;
  u32 i = 0;
  do {
    lifted::LoopHead(ctx, 0x127ca0);
    const u32 part = array + kPartSize * i;
    if (R8(part + kPartLock) == 0 && (R8(part + kPartChannels) & mask) != 0) {
      if (R8(part + kPartMotion) != static_cast<u32>(motion)) {
        const u32 block = R32(R32(object + kObjectMotions) + 4 * static_cast<u32>(motion));
        if (start < 0) {
          const u32 share = generated::FloatDiv(generated::FloatFromInt(R16(part + kPartFrame)),
                                                generated::FloatFromInt(R16(part + kPartLength)));
          const u32 frames = FloatMul(share, FloatFromUnsigned(R32(block + kBlockFrames)));
          W16(part + kPartFrame, generated::IntFromFloat(frames));
        } else {
          W16(part + kPartFrame, static_cast<u32>(start));
        }
        W16(part + kPartLength, MotionLength(block));
        const u32 at = R16(part + kPartFrame), length = R16(part + kPartLength);
        if (at >= length) W16(part + kPartFrame, loop != 0 ? at % length : length);
        W8(part + kPartMotion, static_cast<u32>(motion));
        W32(part + kPartBlendCount, 0);
        W32(part + kPartWeight, 0);
      }
      const i32 h = blend >= 0 ? blend : static_cast<i32>(R16(part + kPartLength));
      const i32 counter = RS32(part + kPartBlendCount);
      W32(part + kPartBlendLength, static_cast<u32>(h));
      W8(part + kPartLoop, loop & 0xff);
      W8(part + kPartStep, step);
      if (counter < h) result = 0;
    }
    ++i;
  } while (i < R16(object + kObjectPartCount));
  leave(result);
}

// Motion a1 on channel 0 of the object a0 at its last frame, frozen, blended over a2 frames.
void F_00127DF0(lifted::Context& ctx) {
  const u32 object = Lo(ctx, kA0);
  const i32 motion = SLo(ctx, kA1);
  if (object == 0 || motion < 0) return Set(ctx, kV0, 0);
  const u32 table = R32(object + kObjectMotions);
  if (!(motion < static_cast<i32>(R8(table + kTableCount)))) return Set(ctx, kV0, 0);
  Frame frame(ctx, 16);
  const u32 length = R32(R32(table + 4 * static_cast<u32>(motion)) + kBlockFrames);
  CallSetUp(ctx, 0x127df8, {1, static_cast<u32>(motion), length, 0, Lo(ctx, kA2), 0});
}

// The channel mask of part a1 of the object a0 set to the low byte of a2; v0 = the part array.
void F_001280E0(lifted::Context& ctx) {
  const u32 array = R32(Lo(ctx, kA0) + kObjectParts);
  W8(array + kPartSize * Lo(ctx, kA1) + kPartChannels, Lo(ctx, kA2) & 0xff);
  Set(ctx, kV0, array);
}

void F_001280F8(lifted::Context& ctx) {
  SetUpWrapper(ctx, game::kMotionAt,
               {Lo(ctx, kA1), Lo(ctx, kA2), Lo(ctx, kA3), 1, Lo(ctx, lifted::kT0), Lo(ctx, lifted::kT1)});
}
void F_00128120(lifted::Context& ctx) {
  SetUpWrapper(ctx, game::kMotionChannel,
               {Lo(ctx, kA1), Lo(ctx, kA2), Lo(ctx, kA3), 0, Lo(ctx, lifted::kT0), Lo(ctx, lifted::kT1)});
}
// Motion a1 on channel 0 from frame 0 at normal speed, blended over a2 frames, loop flag a3.
void F_00128148(lifted::Context& ctx) {
  SetUpWrapper(ctx, game::kMotionStart, {1, Lo(ctx, kA1), 0, 1, Lo(ctx, kA2), Lo(ctx, kA3)});
}
void F_00128178(lifted::Context& ctx) {
  SetUpWrapper(ctx, game::kPoseMotion, {1, Lo(ctx, kA1), 0, 0, Lo(ctx, kA2), Lo(ctx, kA3)});
}
void F_001281A8(lifted::Context& ctx) {
  SetUpWrapper(ctx, game::kMaskMotion, {Lo(ctx, kA1), Lo(ctx, kA2), 0, 1, Lo(ctx, kA3), Lo(ctx, lifted::kT0)});
}
void F_001281D0(lifted::Context& ctx) {
  SetUpWrapper(ctx, game::kMotionStartAt, {1, Lo(ctx, kA1), Lo(ctx, kA2), 1, Lo(ctx, kA3), Lo(ctx, lifted::kT0)});
}
void F_00128208(lifted::Context& ctx) {
  SetUpWrapper(ctx, game::kMotionKeep, {1, Lo(ctx, kA1), 0xffffffffu, 1, Lo(ctx, kA2), Lo(ctx, kA3)});
}

// The direct set-up: motion a1 on every unlocked part of the object a0 from frame 0, at normal
// speed, without a blend, loop flag a2; v0 = 1, or 0 for no object or an invalid motion.
void F_00128238(lifted::Context& ctx) {
  const u32 object = Lo(ctx, kA0);
  const i32 motion = SLo(ctx, kA1);
  const u32 loop = Lo(ctx, kA2) & 0xff;
  if (object == 0 || motion < 0) return Set(ctx, kV0, 0);
  if (!(motion < static_cast<i32>(R8(R32(object + kObjectMotions) + kTableCount)))) return Set(ctx, kV0, 0);
  for (u32 n = 0; n < 8; ++n) {
    lifted::LoopHead(ctx, 0x128270);
    W8(object + kObjectChannels, static_cast<u32>(motion));
  }
  const u32 array = R32(object + kObjectParts);
  for (u32 i = 0; i < R16(object + kObjectPartCount); ++i) {
    lifted::LoopHead(ctx, 0x1282a8);
    const u32 part = array + kPartSize * i;
    if (R8(part + kPartLock) != 0) continue;
    W16(part + kPartFrame, 0);
    const u32 block = R32(R32(object + kObjectMotions) + 4 * static_cast<u32>(motion));
    W16(part + kPartLength, MotionLength(block));
    W8(part + kPartMotion, static_cast<u32>(motion));
    W32(part + kPartBlendCount, 0);
    W32(part + kPartWeight, 0);
    W32(part + kPartBlendLength, 0);
    W8(part + kPartLoop, loop);
    W8(part + kPartStep, 1);
  }
  Set(ctx, kV0, 1);
}

// v0 = 1 when motion a2 has finished (frame at its length, blend complete) on every unlocked part
// of the object a0 that follows channel a1 and plays it, else 0.
void F_00127E50(lifted::Context& ctx) {
  const u32 object = Lo(ctx, kA0);
  const i32 motion = SLo(ctx, kA2);
  if (object == 0 || motion < 0) {
    lifted::LoopHead(ctx, 0x127e58);
    return Set(ctx, kV0, 1);
  }
  const u32 table = R32(object + kObjectMotions);
  Set(ctx, lifted::kV1, table);
  if (!(motion < static_cast<i32>(R8(table + kTableCount)))) {
    lifted::LoopHead(ctx, 0x127e58);
    return Set(ctx, kV0, 1);
  }
  const u32 shifted = 0x10000u << (Lo(ctx, kA1) & 31);
  const u64 mask = S32(static_cast<u32>(static_cast<i32>(static_cast<i16>(shifted >> 16))));
  ctx.gpr[kA1] = mask;
  const u32 count = R16(object + kObjectPartCount);
  const u32 array = R32(object + kObjectParts);
  if (count == 0) return Set(ctx, kV0, 1);
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(ctx, 0x127e98);
    const u32 part = array + kPartSize * i;
    if ((R8(part + kPartChannels) & mask) == 0 || R8(part + kPartLock) != 0 ||
        R8(part + kPartMotion) != static_cast<u32>(motion))
      continue;
    if (R16(part + kPartFrame) < R16(part + kPartLength)) return Set(ctx, kV0, 0);
    if (RS32(part + kPartBlendCount) < RS32(part + kPartBlendLength)) return Set(ctx, kV0, 0);
  }
  Set(ctx, kV0, 1);
}

// v0 = 1 when the motion last set on channel a1 (0..7) of the object a0 has finished, else 0; 1
// for another channel.
void F_00127F08(lifted::Context& ctx) {
  const u32 channel = Lo(ctx, kA1);
  if (channel > 7) return Set(ctx, kV0, 1);
  Frame frame(ctx, 16);
  Set(ctx, kA2, R8(Lo(ctx, kA0) + kObjectChannels + channel));
  CallFrom(ctx, 0x127f20, game::kMotionFinished);
}

// The displacement of part 0 of the object a0 from its frame to the next one, into the Vector4 at
// a1 (0, 0, 0, 1.0 for a fixed pose; untouched when the part plays no motion).
void F_00127F38(lifted::Context& ctx) {
  Frame frame(ctx, 128);
  const u32 work = frame.Sp();
  const u32 object = Lo(ctx, kA0), out = Lo(ctx, kA1);
  const u32 table = R32(object + kObjectMotions);
  const u32 part = R32(object + kObjectParts);
  const u32 count = R8(table + kTableCount);
  const u32 motion = R8(part + kPartMotion);
  if (!(motion < count)) return;
  W32(out + 0, 0);
  W32(out + 12, kOne);
  const u32 track = R32(table + kTableTracks + 4 * motion);
  W32(out + 4, 0);
  const u32 keys = R16(track + kTrackKeys);
  W32(out + 8, 0);
  if (keys == 0) return;
  const u32 f = R16(part + kPartFrame);
  const auto position = [&](u32 site, u32 at, u32 frame_number) {
    Set(ctx, kA0, at);
    Set(ctx, kA1, track);
    Set(ctx, kA2, frame_number);
    Set(ctx, kA3, R32(part + kPartKeyIndex));
    CallFrom(ctx, site, game::kTrackPosition);
  };
  position(0x127fb8, work + 16, f + 1);
  position(0x127fd0, work, f);
  Set(ctx, kA0, out);
  Set(ctx, kA1, work + 16);
  Set(ctx, kA2, work);
  CallFrom(ctx, 0x127fe4, game::kVectorSub);
}

// The position of the track a1 at frame a2 into a0, the key searched from the hint a3; the
// Hermite segment is the jump that ends it.
void F_00128008(lifted::Context& ctx) {
  const u32 track = Lo(ctx, kA1);
  const i32 f = SLo(ctx, kA2);
  const u32 keys = R32(track + kTrackKeyArray);
  i32 n = static_cast<i32>(R16(track + kTrackKeys));
  const auto frame_of = [&](i32 k) { return static_cast<i32>(R16(keys + kKeySize * static_cast<u32>(k) + kKeyFrame)); };
  i32 e = SLo(ctx, kA3);
  if (f < frame_of(e)) e = 0;
  while (e < n - 1 && f >= frame_of(e + 1)) {
    lifted::LoopHead(ctx, 0x128060);
    ++e;
  }
  n = static_cast<i32>(R16(track + kTrackKeys));
  const u32 key = keys + kKeySize * static_cast<u32>(e);
  u32 end = key;
  u32 t = kOne;
  if (e + 1 < n) {
    t = generated::FloatDiv(generated::FloatFromInt(static_cast<u32>(f - frame_of(e))),
                            generated::FloatFromInt(R16(key + kKeySpan)));
    end = key + kKeySize;
  }
  Set(ctx, kA1, key + kKeyPosition);
  Set(ctx, kA2, end + kKeyPosition);
  Set(ctx, kA3, key + kKeyPositionOut);
  Set(ctx, lifted::kT0, end + kKeyPositionIn);
  ctx.fpr[12] = t;
  lifted::TailCall(ctx, game::kHermite126E10);
}

// F_00127E50 for channel 0: a1 = the motion number.
void F_00128310(lifted::Context& ctx) {
  Frame frame(ctx, 16);
  Set(ctx, kA2, Lo(ctx, kA1));
  Set(ctx, kA1, 0);
  CallFrom(ctx, 0x128318, game::kMotionFinished);
}

// F_00127F08 for channel 0.
void F_00128330(lifted::Context& ctx) {
  Frame frame(ctx, 16);
  Set(ctx, kA1, 0);
  CallFrom(ctx, 0x128338, game::kChannelFinished);
}

namespace {

// ---- the timed entry table and the light lists ----

constexpr u32 kTimedSize = 128, kTimedCount = 128;
constexpr u32 kFrameWords = 0x3c3688, kEndWords = 0x3c3690;
// TimedEntry fields.
constexpr u32 kTimedColour = 16, kTimedAttenuation = 12, kTimedIndex = 32, kTimedFlags = 33, kTimedKind = 34,
              kTimedLife = 36, kTimedRadius = 40;
// The light list of stage records and object records.
constexpr u32 kListCount = 296, kListSlots = 300;
// Stage records and object records.
constexpr u32 kRecordSize = 384;
constexpr u32 kStageFlags = 170, kStageBounds = 192, kStageLower = 328, kStageUpper = 332;
constexpr u32 kBoundsX = 16, kBoundsZ = 24, kBoundsRadius = 52;
constexpr u32 kObjectX = 16, kObjectY = 20, kObjectZ = 24;
constexpr u32 kObjectReach = 0x41900000;  // 18.0

// The light's index (byte +32 of the entry) into the list at rec: a full list drops its oldest
// slot; else the first empty slot takes it and the count grows. A list below four with no empty
// slot (ruled out by the lists' set-up) is left as it is. The slot search is charged at head.
void AddToList(Context& c, u32 entry, u32 rec, u32 head) {
  if (RS32(rec + kListCount) == 4) {
    W8(rec + kListSlots + 0, R8(rec + kListSlots + 1));
    W8(rec + kListSlots + 1, R8(rec + kListSlots + 2));
    W8(rec + kListSlots + 2, R8(rec + kListSlots + 3));
    W8(rec + kListSlots + 3, R8(entry + kTimedIndex));
    return;
  }
  for (u32 k = 0; k < 4; ++k) {
    lifted::LoopHead(c, head);
    if (R8(rec + kListSlots + k) != 0) continue;
    W8(rec + kListSlots + k, R8(entry + kTimedIndex));
    W32(rec + kListCount, static_cast<u32>(RS32(rec + kListCount) + 1));
    return;
  }
}

// The light's index out of the list at rec, when one of its first count slots holds it: the
// later slots move down one and the count drops. The compare loop is charged at compare, the
// moves at move.
void RemoveFromList(Context& c, u32 entry, u32 rec, u32 compare, u32 move) {
  const i32 count = RS32(rec + kListCount);
  if (count < 1) return;
  i32 k = 0;
  for (;; ++k) {
    if (k >= count) return;
    lifted::LoopHead(c, compare);
    if (R8(rec + kListSlots + static_cast<u32>(k)) == R8(entry + kTimedIndex)) break;
  }
  for (u32 m = static_cast<u32>(k); m < 3; ++m) {
    lifted::LoopHead(c, move);
    W8(rec + kListSlots + m, R8(rec + kListSlots + m + 1));
  }
  W8(rec + kListSlots + 3, 0);
  W32(rec + kListCount, static_cast<u32>(RS32(rec + kListCount) - 1));
}

// The start and the end routine: the stage-record routine when flags bit 0 is set (called from
// site, with s0 = the entry), then the jump into the object-record routine when bit 1 is set.
void StartOrEnd(Context& c, u32 site, u32 stages, u32 objects) {
  const u32 sp = OpenFrame(c, 32);
  W64(sp + 0, c.gpr[lifted::kS0]);
  W64(sp + 16, c.gpr[lifted::kRa]);
  const u32 entry = Lo(c, kA0);
  Set(c, lifted::kS0, entry);
  if (R8(entry + kTimedFlags) & 1) {
    Set(c, kA0, entry);
    CallFrom(c, site, stages);
  }
  const u32 second = R8(entry + kTimedFlags) & 2;
  Set(c, kA0, entry);
  c.gpr[lifted::kS0] = R64(sp + 0);
  c.gpr[lifted::kRa] = R64(sp + 16);
  CloseFrame(c, 32);
  if (second != 0) {
    lifted::TailCall(c, objects);
    return;
  }
  Set(c, kV0, 0);
}

}  // namespace

// Adds a light: a0 = flags, a1 = kind, a2 = its position vector, a3 = lifetime in frames, f12 =
// radius, f13-f15 = colour; v0 = the lowest free index 1..127 of the table 0x353580 (its start
// routine, named by the word 0x3c3680 + 4 × kind, run on it), or -1 when the table is full. The
// colour and radius ride through the calls in f20-f23, saved at sp+64 .. sp+76.
void F_00124AA0(lifted::Context& ctx) {
  Frame frame(ctx, 96);
  const u32 sp = frame.Sp();
  for (u32 k = 0; k < 4; ++k) W32(sp + 64 + 4 * k, ctx.fpr[20 + k]);
  for (u32 k = 0; k < 4; ++k) ctx.fpr[20 + k] = ctx.fpr[12 + k];
  const u32 flags = Lo(ctx, kA0), kind = Lo(ctx, kA1), position = Lo(ctx, kA2), life = Lo(ctx, kA3);
  const auto restore = [&] {
    for (u32 k = 0; k < 4; ++k) ctx.fpr[20 + k] = R32(sp + 64 + 4 * k);
  };
  u32 index = 1;
  if (R8(game::kTimedEntries + kTimedSize + kTimedIndex) != 0) {
    for (index = 2; index < kTimedCount; ++index) {
      lifted::LoopHead(ctx, 0x124b00);
      if (R8(game::kTimedEntries + kTimedSize * index + kTimedIndex) == 0) break;
    }
  }
  if (index == kTimedCount) {
    restore();
    Set(ctx, kV0, 0xffffffff);
    return;
  }
  const u32 entry = game::kTimedEntries + kTimedSize * index;
  W8(entry + kTimedIndex, index);
  W8(entry + kTimedKind, kind);
  W8(entry + kTimedFlags, flags);
  W32(entry + kTimedLife, life);
  Set(ctx, kA0, entry);
  Set(ctx, kA1, position);
  CallFrom(ctx, 0x124b40, game::kCopyQuadword);
  const u32 squared = FloatMul(ctx.fpr[20], ctx.fpr[20]);
  ctx.fpr[1] = squared;
  W32(entry + kTimedColour + 0, ctx.fpr[21]);
  W32(entry + kTimedColour + 4, ctx.fpr[22]);
  W32(entry + kTimedColour + 8, ctx.fpr[23]);
  ctx.fpr[0] = FloatDiv(kOne, squared);
  const u32 start = R32(game::kStartWords + 4 * kind);
  W32(entry + kTimedRadius, ctx.fpr[20]);
  W32(entry + kTimedAttenuation, ctx.fpr[0]);
  Set(ctx, kA0, entry);
  CallFrom(ctx, 0x124b88, start);
  restore();
  Set(ctx, kV0, index);
}

// The per-frame pass over the lights 1..127: each light in use gets its per-frame routine (word
// 0x3c3688 + 4 × kind), its lifetime counted down, and at 0 its end routine (word 0x3c3690 +
// 4 × kind) before it is freed.
void F_00124BB8(lifted::Context& ctx) {
  Frame frame(ctx, 32);
  for (u32 index = 1; index < kTimedCount; ++index) {
    lifted::LoopHead(ctx, 0x124bd0);
    const u32 entry = game::kTimedEntries + kTimedSize * index;
    if (R8(entry + kTimedIndex) == 0) continue;
    Set(ctx, kA0, entry);
    CallFrom(ctx, 0x124bf0, R32(kFrameWords + 4 * R8(entry + kTimedKind)));
    const u32 life = R32(entry + kTimedLife) - 1;
    W32(entry + kTimedLife, life);
    if (life != 0) continue;
    Set(ctx, kA0, entry);
    CallFrom(ctx, 0x124c20, R32(kEndWords + 4 * R8(entry + kTimedKind)));
    W8(entry + kTimedIndex, 0);
  }
}

// Enters the light a0 into the light lists of the stage records it reaches: those not marked as
// taking no lights whose bounds centre lies within bounds radius + light radius in x and in z and
// whose y range, widened by the light radius, holds the light's y. f20 holds the radius (saved at
// sp+48); the light's position is read from its copy at sp+0.
void F_00124C70(lifted::Context& ctx) {
  Frame frame(ctx, 64);
  const u32 sp = frame.Sp();
  W32(sp + 48, ctx.fpr[20]);
  const u32 entry = Lo(ctx, kA0);
  ctx.fpr[20] = R32(entry + kTimedRadius);
  Set(ctx, kA0, sp);
  Set(ctx, kA1, entry);
  CallFrom(ctx, 0x124c94, game::kCopyQuadword);
  const u32 count = R16(R32(game::kStageData));
  const u32 first = R32(game::kObjectTableWord);
  const u32 radius = ctx.fpr[20];
  for (u32 r = 0; r < count; ++r) {
    lifted::LoopHead(ctx, 0x124cc0);
    const u32 rec = first + kRecordSize * r;
    if (R16(rec + kStageFlags) & 2) continue;
    const u32 bounds = R32(rec + kStageBounds);
    const u32 reach = FloatAdd(R32(bounds + kBoundsRadius), radius);
    const u32 minus = FloatNeg(reach);
    const u32 dx = FloatSub(R32(sp + 0), R32(bounds + kBoundsX));
    const u32 dz = FloatSub(R32(sp + 8), R32(bounds + kBoundsZ));
    if (FloatAbove(dx, reach) || FloatAbove(minus, dx) || FloatAbove(dz, reach) || FloatAbove(minus, dz)) continue;
    const u32 y = R32(sp + 4);
    if (FloatAbove(y, FloatAdd(R32(rec + kStageUpper), radius))) continue;
    if (FloatAbove(FloatSub(R32(rec + kStageLower), radius), y)) continue;
    AddToList(ctx, entry, rec, 0x124da0);
  }
  ctx.fpr[20] = R32(sp + 48);
}

// Enters the light a0 into the light lists of the object records 0..count-1 (count at 0x440724)
// within light radius + 18.0 of it: a box test in x, z and y, then the sphere. f20 as above.
void F_00124E00(lifted::Context& ctx) {
  Frame frame(ctx, 64);
  const u32 sp = frame.Sp();
  W32(sp + 48, ctx.fpr[20]);
  const u32 entry = Lo(ctx, kA0);
  ctx.fpr[20] = R32(entry + kTimedRadius);
  Set(ctx, kA0, sp);
  Set(ctx, kA1, entry);
  CallFrom(ctx, 0x124e24, game::kCopyQuadword);
  const i32 count = RS32(game::kMachineCount);
  if (count >= 1) {
    const u32 reach = FloatAdd(ctx.fpr[20], kObjectReach);
    const u32 minus = FloatNeg(reach);
    const u32 limit = FloatMul(reach, reach);
    for (i32 i = 0; i < count; ++i) {
      lifted::LoopHead(ctx, 0x124e70);
      const u32 rec = game::kMachines + kRecordSize * static_cast<u32>(i);
      const u32 dx = FloatSub(R32(sp + 0), R32(rec + kObjectX));
      const u32 dy = FloatSub(R32(sp + 4), R32(rec + kObjectY));
      const u32 dz = FloatSub(R32(sp + 8), R32(rec + kObjectZ));
      if (FloatAbove(dx, reach) || FloatAbove(minus, dx) || FloatAbove(dz, reach) || FloatAbove(minus, dz) ||
          FloatAbove(dy, reach) || FloatAbove(minus, dy)) {
        continue;
      }
      const u32 d = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
      if (FloatAbove(d, limit)) continue;
      AddToList(ctx, entry, rec, 0x124f40);
    }
  }
  ctx.fpr[20] = R32(sp + 48);
}

// Takes the light a0 out of every stage record's light list.
void F_00124FA8(lifted::Context& ctx) {
  const u32 entry = Lo(ctx, kA0);
  const u32 count = R16(R32(game::kStageData));
  const u32 first = R32(game::kObjectTableWord);
  for (u32 r = 0; r < count; ++r) {
    lifted::LoopHead(ctx, 0x124fc0);
    RemoveFromList(ctx, entry, first + kRecordSize * r, 0x124fe0, 0x125010);
  }
}

// Takes the light a0 out of every object record's light list (count at 0x440724).
void F_00125060(lifted::Context& ctx) {
  const u32 entry = Lo(ctx, kA0);
  const i32 count = RS32(game::kMachineCount);
  for (i32 i = 0; i < count; ++i) {
    lifted::LoopHead(ctx, 0x125078);
    RemoveFromList(ctx, entry, game::kMachines + kRecordSize * static_cast<u32>(i), 0x125098, 0x1250c8);
  }
}

// A light's start routine: into the stage records' lists (flags bit 0), the object records'
// (bit 1); v0 = 0 without bit 1.
void F_00125120(lifted::Context& ctx) { StartOrEnd(ctx, 0x125138, game::kAddToStages, game::kAddToObjects); }

// A light's per-frame fade: attenuation +12 times the factor at 0x43d750; f0 = the new
// attenuation, f1 = the factor.
void F_00125178(lifted::Context& ctx) {
  const u32 entry = Lo(ctx, kA0);
  const u32 factor = R32(game::kFadeFactor);
  ctx.fpr[1] = factor;
  ctx.fpr[0] = FloatMul(R32(entry + kTimedAttenuation), factor);
  W32(entry + kTimedAttenuation, ctx.fpr[0]);
}

// A light's end routine: out of the stage records' lists (flags bit 0), the object records'
// (bit 1); v0 = 0 without bit 1.
void F_00125190(lifted::Context& ctx) { StartOrEnd(ctx, 0x1251a8, game::kRemoveFromStages, game::kRemoveFromObjects); }

namespace {

// ---- the field value, the current slot's playback and the blend into a slot ----

constexpr u32 kSpheres = 0x3575c0, kSphereSize = 64, kSphereCount = 63;
constexpr u32 kSphereUsed = 16, kSphereRadius = 20, kSphereWeight = 24;
constexpr u32 kStoredWeight = 0x43d730, kNewWeight = 0x43d734;
constexpr u32 kBaseValues = 0x79580, kBoundsBase = 36;
constexpr u32 kObjectField = 152, kObjectFieldFrom = 156, kObjectStage = 280;
constexpr u32 kBlendLower = 0x43d754, kBlendUpper = 0x43d758, kClampLower = 0x43d75c, kClampUpper = 0x43d760;

// cur + step toward the key's value, the step being f12 × (key − cur), clamped between lower
// and upper when clamp is set.
u32 Eased(u32 cur, u32 target, u32 fraction, bool clamp, u32 lower, u32 upper) {
  u32 step = FloatMul(fraction, FloatSub(target, cur));
  if (clamp) {
    if (FloatAbove(lower, step)) step = lower;
    if (FloatAbove(step, upper)) step = upper;
  }
  return FloatAdd(cur, step);
}

// One easing step of every unlocked part of the object a0 toward the first key of slot a1's
// track (f12 = fraction; f13, f14 = the rotation step's bounds when clamp is set); the slot is
// started when every part lies within the tolerances at lower_word and upper_word.
void Ease(Context& c, bool clamp, u32 head, u32 lower_word, u32 upper_word, u32 site) {
  Frame frame(c, 16);
  const u32 object = Lo(c, kA0), slot = Lo(c, kA1) & 0xff;
  const u32 fraction = c.fpr[12], low = c.fpr[13], high = c.fpr[14];
  const u32 table = R32(object + kObjectMotions);
  const u32 count = R16(object + kObjectPartCount);
  const u32 tracks = R32(table + kTableTracks + 4 * slot);
  if (count != 0) {
    const u32 array = R32(object + kObjectParts);
    u32 done = 0;
    for (u32 j = 0; j < (clamp ? R16(object + kObjectPartCount) : count); ++j) {
      lifted::LoopHead(c, head);
      const u32 part = (clamp ? R32(object + kObjectParts) : array) + kPartSize * j;
      const u32 track = tracks + kTrackSize * j;
      if (R8(part + kPartLock) != 0) {
        ++done;
        continue;
      }
      const u32 key = R32(track + kTrackKeyArray);
      if (key == 0) {
        ++done;
        continue;
      }
      for (u32 i = 0; i < 3; ++i) {
        const u32 at = part + kPartAngles + 4 * i;
        W32(at, Eased(R32(at), R32(key + kKeyRotation + 4 * i), fraction, clamp, low, high));
      }
      W32(part + kPartAngles + 12, R32(key + kKeyRotation + 12));
      for (u32 i = 0; i < 3; ++i) {
        const u32 at = part + kPartPosition + 4 * i;
        W32(at, Eased(R32(at), R32(key + kKeyPosition + 4 * i), fraction, false, 0, 0));
      }
      W32(part + kPartPosition + 12, R32(key + kKeyPosition + 12));
      bool within = true;
      for (u32 i = 0; i < 3; ++i) {
        const u32 dr = FloatSub(R32(key + kKeyRotation + 4 * i), R32(part + kPartAngles + 4 * i));
        within = within && FloatAbove(dr, R32(lower_word)) && FloatAbove(R32(upper_word), dr);
      }
      for (u32 i = 0; i < 3; ++i) {
        const u32 dp = FloatSub(R32(key + kKeyPosition + 4 * i), R32(part + kPartPosition + 4 * i));
        within = within && FloatAbove(dp, kMinusOne) && FloatAbove(kOne, dp);
      }
      if (within) ++done;
    }
    if (done < R16(object + kObjectPartCount)) {
      Set(c, kV0, 0);
      return;
    }
  }
  Set(c, kA0, object);
  Set(c, kA1, slot);
  CallFrom(c, site, game::kStartSlot);
  Set(c, kV0, 1);
}

}  // namespace

// The field value at the object a0: the base value of its stage record's entry plus the weight of
// every field sphere 1..63 in use scaled by 1 − D/R² (clamped to 0..1), blended into the value at
// +156 by the factors at 0x43d730 and 0x43d734; f0 = the new value, stored at +156 and +152.
void F_00124290(lifted::Context& ctx) {
  Frame frame(ctx, 144);
  const u32 sp = frame.Sp();
  W32(sp + 128, ctx.fpr[22]);
  W32(sp + 120, ctx.fpr[21]);
  W32(sp + 112, ctx.fpr[20]);
  const u32 object = Lo(ctx, kA0);
  const u32 rec = R32(game::kObjectTableWord) + kRecordSize * R16(object + kObjectStage);
  const u32 entry = R32(R32(rec + kStageBounds) + kBoundsBase);
  ctx.fpr[20] = R32(R32(game::kStageData) + kBaseValues + 4 * entry);
  ctx.fpr[21] = kOne;
  ctx.fpr[22] = kZero;
  Set(ctx, kA0, sp + 16);
  Set(ctx, kA1, object + 16);
  CallFrom(ctx, 0x124308, game::kCopyQuadword);
  for (u32 k = 0; k < kSphereCount; ++k) {
    lifted::LoopHead(ctx, 0x124320);
    const u32 sphere = kSpheres + kSphereSize * k;
    if (R8(sphere + kSphereUsed) == 0) continue;
    Set(ctx, kA0, sp);
    Set(ctx, kA1, sp + 16);
    Set(ctx, kA2, sphere);
    CallFrom(ctx, 0x124330, game::kVectorSub);
    const u32 dx = R32(sp), dy = R32(sp + 4), dz = R32(sp + 8);
    const u32 d = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
    const u32 r = R32(sphere + kSphereRadius);
    const u32 square = FloatMul(r, r);
    u32 q = generated::FloatDiv(FloatSub(square, d), square);
    if (FloatAbove(ctx.fpr[22], q)) q = kZero;
    if (FloatAbove(q, ctx.fpr[21])) q = kOne;
    ctx.fpr[20] = FloatAdd(ctx.fpr[20], FloatMul(q, R32(sphere + kSphereWeight)));
  }
  const u32 blended = FloatAdd(FloatMul(R32(object + kObjectFieldFrom), R32(kStoredWeight)),
                               FloatMul(ctx.fpr[20], R32(kNewWeight)));
  ctx.fpr[22] = R32(sp + 128);
  ctx.fpr[21] = R32(sp + 120);
  ctx.fpr[20] = R32(sp + 112);
  W32(object + kObjectFieldFrom, blended);
  W32(object + kObjectField, blended);
  ctx.fpr[0] = blended;
}

// Makes slot a1 of the object a0 current with its frame counter at 0, and every part's key index 0.
void F_00126E88(lifted::Context& ctx) {
  const u32 object = Lo(ctx, kA0);
  W8(R32(object + kObjectMotions) + kTableCurrent, Lo(ctx, kA1) & 0xff);
  W16(R32(object + kObjectMotions) + kTableFrame, 0);
  const u32 count = R16(object + kObjectPartCount);
  if (count == 0) return;
  const u32 parts = R32(object + kObjectParts);
  for (u32 j = 0; j < count; ++j) {
    lifted::LoopHead(ctx, 0x126eb0);
    W32(parts + kPartSize * j + kPartKeyIndex, 0);
  }
}

// v0 = 1 once the current slot's frame counter has reached its motion's frame count (compared
// unsigned, the count sign-extended); v1 = the count, a0 = the block, a1 = the table's slot word.
void F_00126ED8(lifted::Context& ctx) {
  const u32 table = R32(Lo(ctx, kA0) + kObjectMotions);
  const u32 slot = R8(table + kTableCurrent);
  const u64 frame = R16(table + kTableFrame);
  const u32 word = table + 4 * slot;
  const u32 block = R32(word);
  const u64 length = S32(R32(block + kBlockFrames));
  Set(ctx, kA1, word);
  Set(ctx, kA0, block);
  ctx.gpr[lifted::kV1] = length;
  Set(ctx, kV0, frame >= length ? 1 : 0);
}

// Plays one frame of the current slot on every unlocked part of the object a0: the key segment
// holding the frame counter, searched from the part's key index, through the Hermite segment for
// the angles and the position; then the counter steps on, back to 0 after the frame count.
void F_00126F00(lifted::Context& ctx) {
  Frame frame(ctx, 144);
  const u32 sp = frame.Sp();
  W32(sp + 128, ctx.fpr[20]);
  const u32 object = Lo(ctx, kA0);
  const u32 table = R32(object + kObjectMotions);
  const u32 slot = R8(table + kTableCurrent);
  const u32 tracks = R32(table + kTableTracks + 4 * slot);
  const u32 block = R32(table + 4 * slot);
  for (u32 j = 0; j < R16(object + kObjectPartCount); ++j) {
    lifted::LoopHead(ctx, 0x126f58);
    const u32 part = R32(object + kObjectParts) + kPartSize * j;
    const u32 track = tracks + kTrackSize * j;
    if (R8(part + kPartLock) != 0) continue;
    const i32 n = static_cast<i32>(R16(track + kTrackKeys));
    if (n == 0) continue;
    i32 k = RS32(part + kPartKeyIndex);
    u32 key = R32(track + kTrackKeyArray) + kKeySize * static_cast<u32>(k);
    const u32 f = R16(table + kTableFrame);
    while (k < n && f >= R16(key + kKeyFrame)) {
      lifted::LoopHead(ctx, 0x126fbc);
      ++k;
      key += kKeySize;
    }
    if (k == n) {
      W32(part + kPartKeyIndex, 0);
      continue;
    }
    if (k == 0) continue;
    const u32 prev = key - kKeySize;
    W32(part + kPartKeyIndex, static_cast<u32>(k - 1));
    const u32 t = generated::FloatDiv(generated::FloatFromInt(f - R16(prev + kKeyFrame)),
                                      generated::FloatFromInt(R16(prev + kKeySpan)));
    ctx.fpr[20] = t;
    PutArgs(ctx, {part + kPartAngles, prev + kKeyRotation, key + kKeyRotation, prev + kKeyRotationOut,
                  key + kKeyRotationIn});
    ctx.fpr[12] = t;
    CallFrom(ctx, 0x127020, game::kHermite126E10);
    PutArgs(ctx, {part + kPartPosition, prev + kKeyPosition, key + kKeyPosition, prev + kKeyPositionOut,
                  key + kKeyPositionIn});
    ctx.fpr[12] = ctx.fpr[20];
    CallFrom(ctx, 0x127048, game::kHermite126E10);
  }
  const u32 f = R16(table + kTableFrame);
  const u64 length = S32(R32(block + kBlockFrames));
  const u32 next = f + 1;
  W16(table + kTableFrame, next);
  if (length < (next & 0xffff)) W16(table + kTableFrame, 0);
  ctx.fpr[20] = R32(sp + 128);
  Set(ctx, kV0, next);
  Set(ctx, lifted::kV1, next & 0xffff);
}

// One easing step of the object a0's unlocked parts toward the first key of slot a1 by the
// fraction f12; v0 = 1 once all lie within the tolerances at 0x43d754 and 0x43d758 and the slot
// has been started, else 0.
void F_001270B0(lifted::Context& ctx) { Ease(ctx, false, 0x1270e0, kBlendLower, kBlendUpper, 0x1272b8); }

// The same with each rotation step clamped between f13 and f14 and the tolerances at 0x43d75c
// and 0x43d760.
void F_001272D8(lifted::Context& ctx) { Ease(ctx, true, 0x127308, kClampLower, kClampUpper, 0x127548); }

namespace {

// ---- the nearest-object searches ----

constexpr u32 kUnitSize = 384, kUnitBody = 0, kUnitHealth = 100;
constexpr u32 kBodyFlags = 2, kBodyPosition = 16, kStageUnitCount = 4;
constexpr u32 kDrawFlags = 40, kDrawKind = 44, kDrawOwner = 45, kDrawPosition = 128;
constexpr u32 kSearchStart = 0x4b800000;  // 2^24
constexpr u32 kSearchFrame = 176;

// The running winner of a search: squared radius, best squared distance and its address.
struct Nearest {
  u32 limit, best = kSearchStart, winner = 0;
};

// Measures the candidate at position (the VU0 subtraction called from site writes P − position
// at the frame base d) and takes it when its squared distance lies below the limit and the best.
bool Measure(Context& c, Nearest& n, u32 d, u32 point, u32 position, u32 site) {
  Set(c, kA0, d);
  Set(c, kA1, point);
  Set(c, kA2, position);
  CallFrom(c, site, game::kVectorSub);
  const u32 dx = R32(d), dy = R32(d + 4), dz = R32(d + 8);
  c.fpr[2] = FloatMul(dy, dy);
  c.fpr[1] = FloatMul(dz, dz);
  const u32 xx = FloatMul(dx, dx);
  const u32 sum = FloatAdd(xx, c.fpr[2]);
  c.fpr[0] = FloatAdd(sum, c.fpr[1]);
  if (!FloatBelow(c.fpr[0], n.limit) || !FloatBelow(c.fpr[0], n.best)) return false;
  n.best = c.fpr[0];
  return true;
}

// The winner's distance (the square root, from site only on a NaN) in f0 and at the float out.
void Report(Context& c, const Nearest& n, u32 out, u32 site) {
  if (n.winner != 0) {
    c.fpr[0] = Root(c, n.best, site);
    W32(out, c.fpr[0]);
  }
  Set(c, kV0, n.winner);
}

}  // namespace

// The object nearest to the point a0 within the radius f12, from the object list (record a2 left
// out) and the mission's units (by their bodies); v0 = its record or body address, 0 if none,
// with its distance in f0 and at the float a1.
void F_001237D8(lifted::Context& ctx) {
  Frame frame(ctx, kSearchFrame);
  const u32 d = frame.Sp();
  const u32 point = Lo(ctx, kA0), out = Lo(ctx, kA1);
  const u64 skip = ctx.gpr[kA2];
  Nearest n{FloatMul(ctx.fpr[12], ctx.fpr[12])};
  if (RS32(game::kMachineCount) > 0) {
    for (i32 i = 0; i < RS32(game::kMachineCount); ++i) {
      lifted::LoopHead(ctx, 0x123840);
      if (static_cast<u64>(i) == skip) continue;
      const u32 rec = game::kMachines + kRecordSize * static_cast<u32>(i);
      if (Measure(ctx, n, d, point, rec + kObjectX, 0x123850)) n.winner = rec;
    }
  }
  const u32 units = R16(R32(game::kStageData) + kStageUnitCount);
  for (u32 k = 0; k < units; ++k) {
    lifted::LoopHead(ctx, 0x1238d8);
    const u32 unit = game::kUnitRecords + kUnitSize * k;
    const u32 body = R32(unit + kUnitBody);
    if (static_cast<i16>(R16(unit + kUnitHealth)) <= 0) continue;
    if (R16(body + kBodyFlags) & 4) continue;
    if (Measure(ctx, n, d, point, body + kBodyPosition, 0x1238fc)) n.winner = R32(unit + kUnitBody);
  }
  Report(ctx, n, out, 0x12397c);
}

// The record of the frame's model draw list nearest to the point a0 within the radius f12, among
// those marked findable (a kind-2 record only when its owner byte differs from a2); v0 = its
// address, 0 if none, with its distance in f0 and at the float a1.
void F_001239C0(lifted::Context& ctx) {
  Frame frame(ctx, kSearchFrame);
  const u32 d = frame.Sp();
  const u32 point = Lo(ctx, kA0), out = Lo(ctx, kA1);
  const u64 owner = ctx.gpr[kA2];
  Nearest n{FloatMul(ctx.fpr[12], ctx.fpr[12])};
  if (RS32(game::kDrawCount) > 0) {
    for (i32 j = 0; j < RS32(game::kDrawCount); ++j) {
      lifted::LoopHead(ctx, 0x123a28);
      const u32 e = R32(game::kDrawList + 4 * static_cast<u32>(j));
      if ((R8(e + kDrawFlags) & 1) == 0) continue;
      if (static_cast<i8>(R8(e + kDrawKind)) == 2) {
        if (static_cast<u64>(static_cast<i64>(static_cast<i8>(R8(e + kDrawOwner)))) == owner) continue;
        lifted::LoopHead(ctx, 0x123a54);
      }
      if (Measure(ctx, n, d, point, e + kDrawPosition, 0x123a58)) n.winner = e;
    }
  }
  Report(ctx, n, out, 0x123ae0);
}

namespace {

// ---- the shared view of both players ----

constexpr u32 kSharedOffsetStart = 0x433910, kSharedOffsetHeight = 0x43d738, kSharedDistanceFactor = 0x43d73c,
              kSharedKeepWeight = 0x43d740, kSharedNewWeight = 0x43d744;
constexpr u32 kNearestCamera = 0x41700000;  // 15.0
constexpr u32 kFarthestCamera = 0x437a0000; // 250.0
constexpr u32 kLookAtDrop = 0x40e00000;     // 7.0

// The players' midpoint into the vector at to (copy, add, halve: the calls that return to ra).
void Midpoint(Context& c, u32 to, const u32 (&ra)[3]) {
  CallArgs(c, ra[0] - 8, game::kCopyQuadword, {to, game::kFirstPlayer});
  // game::kAdd: a0 = a1 + a2 (x, y, z; w of a1)
  CallArgs(c, ra[1] - 8, game::kAdd, {to, to, game::kSecondPlayer});
  c.fpr[12] = kHalf;
  CallArgs(c, ra[2] - 8, game::kScale, {to, to});
}

}  // namespace

// Puts the four points of the shared view on the players' midpoint and arms the first-frame word;
// v0 = 1.
void F_001243F8(lifted::Context& ctx) {
  Frame frame(ctx, 48);
  Midpoint(ctx, game::kSharedCamera, {0x124424, 0x124434, 0x124448});
  CallArgs(ctx, 0x124450, game::kCopyQuadword, {game::kSharedSmoothed, game::kSharedCamera});
  CallArgs(ctx, 0x124460, game::kCopyQuadword, {game::kSharedLookAt, game::kSharedCamera});
  CallArgs(ctx, 0x124470, game::kCopyQuadword, {game::kSharedLastLookAt, game::kSharedCamera});
  W32(game::kSharedFirstFrame, 1);
  Set(ctx, kV0, 1);
}

// One frame of the shared view: the camera looks at the players' midpoint (7.0 lower) from the
// side of the line between them, 15.0 to 250.0 away by their distance, stopped short of the stage,
// smoothed into the previous position; the view matrices follow with a0 as the world-to-screen
// matrix. f20-f22 (distance, 15.0, 0.0) are saved at sp+272, +276 and +280 of the 304-byte frame.
void F_00124498(lifted::Context& ctx) {
  Frame frame(ctx, 304);
  const u32 sp = frame.Sp();
  const u32 a = sp, b = sp + 16, m = sp + 32, n = sp + 80, u = sp + 96, s = sp + 112, h = sp + 128;
  const u32 screen = Lo(ctx, kA0);
  W32(sp + 272, ctx.fpr[20]);
  W32(sp + 276, ctx.fpr[21]);
  W32(sp + 280, ctx.fpr[22]);
  StoreQuad(n, LoadQuad(kSharedOffsetStart));
  if (R32(game::kSharedFirstFrame) != 0) {
    Midpoint(ctx, game::kSharedCamera, {0x12450c, 0x12451c, 0x124530});
    CallArgs(ctx, 0x124534, game::kCopyQuadword, {game::kSharedSmoothed, game::kSharedCamera});
    W32(game::kSharedFirstFrame, 0);
  }
  ctx.fpr[22] = kZero;
  ctx.fpr[21] = kNearestCamera;
  Midpoint(ctx, m, {0x124564, 0x12457c, 0x124590});
  CallArgs(ctx, 0x124594, game::kDistance, {game::kFirstPlayer, game::kSecondPlayer});
  ctx.fpr[20] = ctx.fpr[0];
  CallArgs(ctx, 0x1245a4, game::kCopyQuadword, {a, game::kFirstPlayer});
  CallArgs(ctx, 0x1245b4, game::kVectorSub, {a, a, game::kSecondPlayer});
  // game::kNorm: a0 = a1 / |a1|, w = 0
  CallArgs(ctx, 0x1245c0, game::kNorm, {a, a});
  W32(n + 0, R32(a + 8));
  W32(n + 8, R32(a + 0));
  W32(a + 4, ctx.fpr[22]);
  // game::kCrossProduct: a0 = a1 × a2, w = 0
  CallArgs(ctx, 0x1245e8, game::kCrossProduct, {n, a, n});
  CallArgs(ctx, 0x1245f4, game::kNorm, {n, n});
  W32(n + 4, R32(kSharedOffsetHeight));
  CallArgs(ctx, 0x124614, game::kCopyQuadword, {game::kSharedLastLookAt, game::kSharedLookAt});
  CallArgs(ctx, 0x124620, game::kCopyQuadword, {game::kSharedLookAt, m});
  CallArgs(ctx, 0x12462c, game::kNorm, {n, n});
  u32 x = FloatMul(ctx.fpr[20], R32(kSharedDistanceFactor));
  if (FloatBelow(x, ctx.fpr[21])) x = ctx.fpr[21];
  if (FloatBelow(kFarthestCamera, x)) x = kFarthestCamera;
  ctx.fpr[20] = x;
  ctx.fpr[12] = x;
  CallArgs(ctx, 0x12466c, game::kScale, {n, n});
  if (FloatBelow(ctx.fpr[22], R32(n + 4))) W32(n + 4, FloatNeg(R32(n + 4)));
  W32(game::kSharedLookAt + 4, FloatSub(R32(game::kSharedLookAt + 4), kLookAtDrop));
  CallArgs(ctx, 0x1246ac, game::kAdd, {a, game::kSharedLookAt, n});
  CallArgs(ctx, 0x1246bc, game::kNorm, {u, n});
  ctx.fpr[12] = ctx.fpr[21];
  CallArgs(ctx, 0x1246d0, game::kScale, {s, u});
  CallArgs(ctx, 0x1246e0, game::kAdd, {s, m, s});
  ctx.fpr[12] = FloatMul(ctx.fpr[20], generated::FloatDiv(FloatSub(ctx.fpr[20], ctx.fpr[21]), ctx.fpr[20]));
  // game::kStageLine: the stage line test: v0 != 0 when stopped, at a2
  CallArgs(ctx, 0x124708, game::kStageLine, {s, u, h});
  if (Lo(ctx, kV0) != 0) CallArgs(ctx, 0x12471c, game::kCopyQuadword, {a, h});
  CallArgs(ctx, 0x124730, game::kCopyQuadword, {game::kSharedCamera, a});
  ctx.fpr[12] = R32(kSharedKeepWeight);
  CallArgs(ctx, 0x124744, game::kScale, {b, game::kSharedSmoothed});
  ctx.fpr[12] = R32(kSharedNewWeight);
  CallArgs(ctx, 0x124754, game::kScale, {a, game::kSharedCamera});
  CallArgs(ctx, 0x124764, game::kAdd, {a, a, b});
  CallArgs(ctx, 0x124770, game::kCopyQuadword, {game::kSharedSmoothed, a});
  CallArgs(ctx, 0x124788, game::kLookFrom, {game::kSharedCameraRecord, a, game::kSharedLookAt, screen});
  ctx.fpr[20] = R32(sp + 272);
  ctx.fpr[21] = R32(sp + 276);
  ctx.fpr[22] = R32(sp + 280);
}

namespace {

// ---- the mesh data walks ----

constexpr u32 kObjectMeshData = 172, kObjectMeshTable = 176;
constexpr u32 kMeshHead = 48, kMeshRecordSize = 16, kMeshBlocks = 10, kNoMesh = 255;
constexpr u32 kBlockTex0 = 64, kBlockFlags = 100, kBlockVertices = 112, kVertexSize = 64;
constexpr u32 kVertexDirection = 16, kVertexCode = 48, kVertexMark = 60;
constexpr u32 kPartSkipMarkers = 168;
constexpr u32 kSearchMark = 0x43d728;
constexpr u32 kCollapsedBlock = 0x1000000;

// The number of vertices of the block whose length word is w: (x − 7) / 4, truncated toward zero.
i32 BlockVertices(u32 w) { return static_cast<i32>((w & 0xefffffffu) - 7) / 4; }
u32 NextBlock(u32 p, u32 w) { return p + 128 + 64 * static_cast<u32>(BlockVertices(w)); }

// The track of part i in the current slot's track array (both read again for every part).
u32 CurrentTrack(u32 object, u32 i) {
  const u32 table = R32(object + kObjectMotions);
  return R32(table + kTableTracks + 4 * R8(table + kTableCurrent)) + kTrackSize * i;
}

// The number of blocks of mesh m.
u32 MeshBlockCount(u32 object, u32 m) {
  return R16(R32(object + kObjectMeshTable) + kMeshRecordSize * m + kMeshBlocks);
}

bool Between(u32 v, u32 low, u32 high) { return FloatBelow(v, high) && FloatAbove(v, low); }

// The centre of the triangle of the vertex v and the two after it into the vector at to: the sum
// of the three positions scaled by the reciprocal of 3.0 (calls returning to ra[0..3]).
void TriangleCentre(Context& c, u32 to, u32 v, const u32 (&ra)[4]) {
  CallArgs(c, ra[0] - 8, game::kCopyQuadword, {to, v});
  CallArgs(c, ra[1] - 8, game::kAdd, {to, to, v + kVertexSize});
  CallArgs(c, ra[2] - 8, game::kAdd, {to, to, v + 2 * kVertexSize});
  c.fpr[12] = kThree;
  // game::kDivideRow: a0 = a1 × (1 / f12) in x, y, z (VU0 divide)
  CallArgs(c, ra[3] - 8, game::kDivideRow, {to, to});
}

}  // namespace

// The first mount marker of the object a2 whose code lies within 0.5 of (f12, f13, f14), walking
// the parts in order with their meshes: v0 = the owning part's index with the triangle's centre
// at a0 and the marker's direction at a1, or −1 with neither written. s1, s3 and s2 hold a0, a1
// and the part index, saved at sp+8, +24 and +16 with s0 at sp+0 and ra at sp+32 of the 144-byte
// frame.
void F_00123DA0(lifted::Context& ctx) {
  const u32 sp = OpenFrame(ctx, 144);
  W64(sp + 0, ctx.gpr[lifted::kS0]);
  W64(sp + 8, ctx.gpr[lifted::kS1]);
  W64(sp + 16, ctx.gpr[lifted::kS2]);
  W64(sp + 24, ctx.gpr[lifted::kS3]);
  W64(sp + 32, ctx.gpr[lifted::kRa]);
  const auto leave = [&](u32 result) {
    ctx.gpr[lifted::kS0] = R64(sp + 0);
    ctx.gpr[lifted::kS1] = R64(sp + 8);
    ctx.gpr[lifted::kS2] = R64(sp + 16);
    ctx.gpr[lifted::kS3] = R64(sp + 24);
    ctx.gpr[lifted::kRa] = R64(sp + 32);
    CloseFrame(ctx, 144);
    Set(ctx, kV0, result);
  };
  ctx.fpr[4] = FloatSub(ctx.fpr[12], kHalf);
  ctx.fpr[3] = FloatSub(ctx.fpr[14], kHalf);
  ctx.fpr[2] = FloatSub(ctx.fpr[13], kHalf);
  ctx.fpr[12] = FloatAdd(ctx.fpr[12], kHalf);
  ctx.fpr[13] = FloatAdd(ctx.fpr[13], kHalf);
  ctx.fpr[14] = FloatAdd(ctx.fpr[14], kHalf);
  const u32 position = Lo(ctx, kA0), direction = Lo(ctx, kA1), object = Lo(ctx, kA2);
  ctx.gpr[lifted::kS1] = ctx.gpr[kA0];
  ctx.gpr[lifted::kS3] = ctx.gpr[kA1];
  ctx.gpr[lifted::kT0] = ctx.gpr[kA2];
  Set(ctx, lifted::kS2, 0);
  if (R16(object + kObjectPartCount) == 0) return leave(0xffffffff);
  u32 p = R32(object + kObjectMeshData);
  u32 i = 0;
  do {
    lifted::LoopHead(ctx, 0x123df8);
    const u32 m = R8(CurrentTrack(object, i) + kTrackPartId);
    if (m != kNoMesh) {
      const bool skip = R8(R32(object + kObjectParts) + kPartSize * i + kPartSkipMarkers) != 0;
      p += kMeshHead;
      for (u32 blocks = MeshBlockCount(object, m); blocks != 0; --blocks) {
        lifted::LoopHead(ctx, skip ? 0x123e60 : 0x123ec0);
        const u32 w = R32(p);
        const i32 n = BlockVertices(w);
        if (!skip && n >= 1) {
          const u32 mark = R32(kSearchMark);
          for (i32 k = 0; k < n; ++k) {
            lifted::LoopHead(ctx, 0x123ef0);
            const u32 v = p + kBlockVertices + kVertexSize * static_cast<u32>(k);
            if (!FloatAbove(R32(v + kVertexMark), mark)) continue;
            if (!Between(R32(v + kVertexCode), ctx.fpr[4], ctx.fpr[12])) continue;
            if (!Between(R32(v + kVertexCode + 4), ctx.fpr[2], ctx.fpr[13])) continue;
            if (!Between(R32(v + kVertexCode + 8), ctx.fpr[3], ctx.fpr[14])) continue;
            TriangleCentre(ctx, position, v, {0x123f78, 0x123f88, 0x123f98, 0x123fac});
            CallArgs(ctx, 0x123fb0, game::kCopyQuadword, {direction, v + kVertexDirection});
            return leave(i);
          }
        }
        p = NextBlock(p, w);
      }
    }
    ++i;
    Set(ctx, lifted::kS2, i);
  } while (i < R16(object + kObjectPartCount));
  leave(0xffffffff);
}

// Adds a1 to the texture base and a2 × 32 to the high word (the CLUT base) of every block's
// texture register value in the meshes of the object a0's parts; v0 = −1.
void F_00124010(lifted::Context& ctx) {
  const u32 object = Lo(ctx, kA0), texture = Lo(ctx, kA1), clut = Lo(ctx, kA2);
  if (R16(object + kObjectPartCount) != 0) {
    u32 p = R32(object + kObjectMeshData);
    u32 i = 0;
    do {
      lifted::LoopHead(ctx, 0x124050);
      const u32 m = R8(CurrentTrack(object, i) + kTrackPartId);
      if (m != kNoMesh) {
        p += kMeshHead;
        for (u32 blocks = MeshBlockCount(object, m); blocks != 0; --blocks) {
          lifted::LoopHead(ctx, 0x1240a0);
          const u32 w = R32(p);
          W32(p + kBlockTex0, R32(p + kBlockTex0) + texture);
          W32(p + kBlockTex0 + 4, R32(p + kBlockTex0 + 4) + clut * 32);
          p = NextBlock(p, w);
        }
      }
      ++i;
    } while (i < R16(object + kObjectPartCount));
  }
  Set(ctx, kV0, 0xffffffff);
}

// Collapses the first triangle of every block of the object a0's mesh data at a1 whose first
// vertex is marked (flag at or above the float at 0x43d72c) onto its centre and flags the block;
// v0 = 0. f20 holds the threshold, saved at sp+176 of the 192-byte frame; the centre lies at sp+0.
void F_00124118(lifted::Context& ctx) {
  Frame frame(ctx, 192);
  const u32 sp = frame.Sp();
  W32(sp + 176, ctx.fpr[20]);
  const u32 object = Lo(ctx, kA0);
  if (R16(object + kObjectMeshCount) != 0) {
    ctx.fpr[20] = R32(game::kCollapseMark);
    u32 p = Lo(ctx, kA1);
    u32 j = 0;
    do {
      lifted::LoopHead(ctx, 0x124170);
      p += kMeshHead;
      for (u32 blocks = MeshBlockCount(object, j); blocks != 0; --blocks) {
        lifted::LoopHead(ctx, 0x124188);
        const u32 w = R32(p);
        const u32 v = p + kBlockVertices;
        if (!FloatBelow(R32(v + kVertexMark), ctx.fpr[20])) {
          TriangleCentre(ctx, sp, v, {0x1241c0, 0x1241d8, 0x1241e8, 0x1241fc});
          CallArgs(ctx, 0x124200, game::kCopyQuadword, {v, sp});
          CallArgs(ctx, 0x12420c, game::kCopyQuadword, {v + kVertexSize, sp});
          CallArgs(ctx, 0x124218, game::kCopyQuadword, {v + 2 * kVertexSize, sp});
          W32(p + kBlockFlags, R32(p + kBlockFlags) | kCollapsedBlock);
        }
        p = p + 128 + ((((w & 0xefffffffu) - 7) * 16) & 0xffffffc0u);
      }
      ++j;
    } while (j < R16(object + kObjectMeshCount));
  }
  ctx.fpr[20] = R32(sp + 176);
  Set(ctx, kV0, 0);
}

namespace {

// ---- GS page save and restore ----

constexpr u32 kD2Chcr = 0x1000a000, kGifStat = 0x10003020, kGifMode = 0x10003010;
constexpr u32 kChannelRunning = 0x100, kPathActive = 0xc00, kIntermittentPath3 = 0x4;
constexpr u32 kFirstPage = 0x2640, kSecondPage = 0x2a40, kPageBytes = 0x40000;
constexpr u32 kSaveAreas = 0x20;  // ModelHeapRecord: save area 0, then save area 1 at +4

// The address of save area n (0 or 1), read afresh from the ModelHeapRecord.
u32 SaveArea(u32 n) { return R32(R32(game::kHeapWord) + kSaveAreas + 4 * n); }

}  // namespace

// Saves both GS pages (blocks 0x2640 and 0x2a40, 256 × 256 PSMCT32) into save area 0 (a0 = 0) or
// save area 1 (any other a0), waiting for the GIF before each download and after the last.
void F_001261D8(lifted::Context& ctx) {
  Frame frame(ctx, 32);
  const u32 area = ctx.gpr[kA0] == 0 ? 0 : 1;
  WaitGifIdle(ctx, 0x1261f0);
  CallArgs(ctx, 0x126260, game::kFillStore, {game::kStorePacket, kFirstPage, 4, 0, 0, 0, 256, 256});
  CallArgs(ctx, 0x126268, game::kFlushCache, {0});
  CallArgs(ctx, 0x126288, game::kDownload, {game::kStorePacket, SaveArea(area)});
  WaitGifIdle(ctx, 0x126290);
  CallArgs(ctx, 0x126300, game::kFillStore, {game::kStorePacket, kSecondPage, 4, 0, 0, 0, 256, 256});
  CallArgs(ctx, 0x126308, game::kFlushCache, {0});
  CallArgs(ctx, 0x126328, game::kDownload, {game::kStorePacket, SaveArea(area) + kPageBytes});
  WaitGifIdle(ctx, 0x126330);
}

// Restores one page: a0 = 0, 1 the first and second page from save area 0, 2, 3 from save area 1;
// GIF_MODE gets intermittent mode of path 3 whatever a0 is. The upload is started by the jump into
// the GS library, whose v0 is the result; it is not waited for.
void F_00126478(lifted::Context& ctx) {
  Frame frame(ctx, 32);
  W32(kGifMode, R32(kGifMode) | kIntermittentPath3);
  const u64 which = ctx.gpr[kA0];
  if (which > 3) return;
  const u32 area = static_cast<u32>(which >> 1), second = static_cast<u32>(which & 1);
  CallArgs(ctx, 0x126550, game::kFillUpload,
           {game::kLoadPacket, second ? kSecondPage : kFirstPage, 4, 0, 0, 0, 256, 256});
  CallArgs(ctx, 0x126558, game::kFlushCache, {0});
  const u32 source = SaveArea(area) + (second ? kPageBytes : 0);
  PutArgs(ctx, {game::kLoadPacket, source});
  frame.Leave();
  lifted::TailCall(ctx, game::kRunLoadImage);
}

namespace {

// ---- picture uploads with CLUT ----

constexpr u32 kPictureSize = 0, kPictureClut = 4, kPictureTex0 = 16, kPicturePixels = 32;
constexpr u32 kSplitMeasure = 0x80000;

// The TEX0 fields of a picture.
struct Tex0 {
  u64 v;
  u32 Tbp0() const { return static_cast<u32>(v & 0x3fff); }
  u32 Tbw() const { return static_cast<u32>(v >> 14) & 0x3f; }
  u32 Psm() const { return static_cast<u32>(v >> 20) & 0x3f; }
  u32 Tw() const { return static_cast<u32>(v >> 26) & 0xf; }
  u32 Th() const { return static_cast<u32>(v >> 30) & 0xf; }
  u32 Cbp() const { return static_cast<u32>(v >> 37) & 0x3fff; }
  u32 Cpsm() const { return static_cast<u32>(v >> 51) & 0xf; }
};
Tex0 PictureTex0(u32 record) { return {R64(record + kPictureTex0)}; }

// The size factor of a pixel format: 2 for the 8-bit CLUT formats, 1 for the 4-bit ones, else 8;
// clut_w × clut_h the CLUT rectangle (0 × 0: none).
struct PixelFormat {
  u32 factor, clut_w, clut_h;
};
PixelFormat FormatOf(u32 psm) {
  switch (psm) {
    case 0x13: case 0x1b: return {2, 16, 16};
    case 0x14: case 0x24: case 0x2c: return {1, 8, 2};
    default: return {8, 0, 0};
  }
}

// One transfer through the packet: filled, the data cache written back, started from source (the
// three calls from sites[0..2]).
void Transfer(Context& c, u32 packet, std::initializer_list<u32> fill, u32 source, const u32 (&sites)[3]) {
  std::vector<u32> args{packet};
  args.insert(args.end(), fill.begin(), fill.end());
  for (unsigned i = 0; i < args.size(); ++i) Set(c, i < 4 ? kA0 + i : lifted::kT0 + i - 4, args[i]);
  CallFrom(c, sites[0], game::kFillUpload);
  CallArgs(c, sites[1], game::kFlushCache, {0});
  CallArgs(c, sites[2], game::kRunLoadImage, {packet, source});
}

// The CLUT of the picture at record, when its format has one, at base (sites from sites[0..2],
// then the GIF wait at head).
void ClutTransfer(Context& c, u32 packet, u32 record, u32 base, const u32 (&sites)[3], u32 head) {
  const Tex0 t = PictureTex0(record);
  const PixelFormat f = FormatOf(t.Psm());
  if (f.clut_w == 0) return;
  Transfer(c, packet, {base, 1, t.Cpsm(), 0, 0, f.clut_w, f.clut_h},
           record + kPicturePixels + static_cast<u32>(RS32(record + kPictureClut)), sites);
  WaitGifIdle(c, head);
}

}  // namespace

// Steps over the picture at a0, uploading it first at its stored addresses when a1 is not 0;
// v0 = the next record (a0 + the record's size).
void F_00125228(lifted::Context& ctx) {
  Frame frame(ctx, 16);
  const u32 record = Lo(ctx, kA0);
  if (ctx.gpr[kA1] != 0) CallArgs(ctx, 0x125240, game::kUploadStored, {record});
  Set(ctx, kV0, record + R32(record + kPictureSize));
}

// The picture at a0 into GS memory at the addresses of its TEX0 value, in two halves when its
// size measure is 0x80000 or more, then its CLUT; the packet lies at the base of the frame.
void F_00125268(lifted::Context& ctx) {
  const u32 record = Lo(ctx, kA0);
  const Tex0 t = PictureTex0(record);
  const i32 n = static_cast<i32>(FormatOf(t.Psm()).factor << (t.Tw() + t.Th()));
  Frame frame(ctx, 208);
  const u32 packet = frame.Sp();
  const Tex0 a = PictureTex0(record);
  const u32 w = static_cast<u32>(static_cast<i16>(1u << a.Tw())), h = 1u << a.Th();
  if (n < static_cast<i32>(kSplitMeasure)) {
    Transfer(ctx, packet, {a.Tbp0(), a.Tbw(), a.Psm(), 0, 0, w, static_cast<u32>(static_cast<i16>(h))},
             record + kPicturePixels, {0x1252f8, 0x125300, 0x125310});
  } else {
    const u32 half = static_cast<u32>(static_cast<i16>(h / 2));
    Transfer(ctx, packet, {a.Tbp0(), a.Tbw(), a.Psm(), 0, 0, w, half}, record + kPicturePixels,
             {0x125398, 0x1253a0, 0x1253b0});
    WaitGifIdle(ctx, 0x1253b8);
    const Tex0 b = PictureTex0(record);
    Transfer(ctx, packet, {b.Tbp0(), b.Tbw(), b.Psm(), 0, half, w, half},
             record + kPicturePixels + static_cast<u32>(n >> 2), {0x125470, 0x125478, 0x125488});
    WaitGifIdle(ctx, 0x125490);
  }
  const Tex0 c = PictureTex0(record);
  ClutTransfer(ctx, packet, record, c.Cbp(), {0x125700, 0x125708, 0x125718}, 0x125720);
}

// The picture at a0 into GS memory at its TEX0 addresses moved by a1 (pixels) and a2 (CLUT), as
// 16-bit values, in one transfer with a GIF wait after it, then its CLUT.
void F_00125820(lifted::Context& ctx) {
  const u32 record = Lo(ctx, kA0), moved_pixels = Lo(ctx, kA1), moved_clut = Lo(ctx, kA2);
  const Tex0 t = PictureTex0(record);
  const u32 base = static_cast<u32>(static_cast<i16>(moved_pixels + (R16(record + kPictureTex0) & 0x3fff)));
  Frame frame(ctx, 144);
  const u32 packet = frame.Sp();
  Transfer(ctx, packet,
           {base, t.Tbw(), t.Psm(), 0, 0, static_cast<u32>(static_cast<i16>(1u << t.Tw())),
            static_cast<u32>(static_cast<i16>(1u << t.Th()))},
           record + kPicturePixels, {0x125900, 0x125908, 0x125918});
  WaitGifIdle(ctx, 0x125920);
  const Tex0 c = PictureTex0(record);
  ClutTransfer(ctx, packet, record, static_cast<u32>(static_cast<i16>(moved_clut + c.Cbp())),
               {0x125b80, 0x125b88, 0x125b98}, 0x125ba0);
}

// Steps over the picture at a0, uploading it first at its addresses moved by a2 and a3 when a1 is
// not 0; v0 = the next record.
void F_001260C8(lifted::Context& ctx) {
  Frame frame(ctx, 16);
  const u32 record = Lo(ctx, kA0);
  if (ctx.gpr[kA1] != 0) CallArgs(ctx, 0x1260e8, game::kUploadMoved, {record, Lo(ctx, kA2), Lo(ctx, lifted::kA3)});
  Set(ctx, kV0, record + R32(record + kPictureSize));
}

namespace {

// ---- picture archives, picture files and the texture flush ----

constexpr u32 kArchiveCount = 4, kArchiveDirectory = 16, kDirectoryEntry = 16;
constexpr u32 kD2Tadr = 0x1000a030, kChainStart = 0x105;

// The walk over the archive's directory: the stepping routine (from site) on every picture in
// directory order with the walker's registers extra after the picture, charged at head; v0 = empty when the
// archive holds none, else the last stepping call's v0.
void WalkArchive(Context& c, u32 archive, u32 step, std::initializer_list<u64> extra, u32 site, u32 head, u32 empty) {
  if (R32(archive + kArchiveCount) == 0) {
    Set(c, kV0, empty);
    return;
  }
  u32 i = 0;
  do {
    lifted::LoopHead(c, head);
    const u32 picture = archive + static_cast<u32>(RS32(archive + kArchiveDirectory + kDirectoryEntry * i));
    Set(c, kA0, picture);
    unsigned n = 1;
    for (const u64 v : extra) c.gpr[kA0 + n++] = v;
    CallFrom(c, site, step);
    ++i;
  } while (i < R32(archive + kArchiveCount));
}

// D2_CHCR polled while channel 2 runs, each pass charged at head.
void ChannelWait(Context& c, u32 head) {
  for (;;) {
    lifted::LoopHead(c, head);
    if ((R32(kD2Chcr) & kChannelRunning) == 0) return;
  }
}

}  // namespace

// F_00125228 on the picture a1 with the upload flag a2, after F_00100F78 with the registers as
// they came; v0 = the next record.
void F_001251E8(lifted::Context& ctx) {
  Frame frame(ctx, 32);
  const u32 picture = Lo(ctx, kA1);
  const u64 flag = ctx.gpr[kA2];
  CallFrom(ctx, 0x1251f8, game::kAlwaysOne);
  Set(ctx, kA0, picture);
  ctx.gpr[kA1] = flag;
  CallFrom(ctx, 0x125208, game::kStepPicture);
}

// Does nothing.
void F_00125260(lifted::Context& ctx) { static_cast<void>(ctx); }

// Flushes the GS texture cache: the END-tagged packet at 0x1c80e10 (GIF tag, TEXFLUSH by A+D)
// sent on channel 2 once it is idle, waiting until the transfer has ended.
void F_00125C70(lifted::Context& ctx) {
  Frame frame(ctx, 16);
  W32(game::kFlushPacket + 0x00, 0x70000002);  // DMA tag: END, 2 quadwords
  W32(game::kFlushPacket + 0x04, 0);
  W32(game::kFlushPacket + 0x08, 0);
  W32(game::kFlushPacket + 0x0c, 0);
  W32(game::kFlushPacket + 0x10, 0x8001);  // GIF tag: NLOOP 1, EOP, PRE with PRIM 0, PACKED, NREG 1
  W32(game::kFlushPacket + 0x14, 0x10004000);
  W32(game::kFlushPacket + 0x18, 0xe);  // A+D
  W32(game::kFlushPacket + 0x1c, 0);
  W32(game::kFlushPacket + 0x20, 0xffffffff);  // TEXFLUSH
  W32(game::kFlushPacket + 0x24, 0);
  W32(game::kFlushPacket + 0x28, 0x3f);
  W32(game::kFlushPacket + 0x2c, 0);
  CallArgs(ctx, 0x125d18, game::kFlushCache, {0});
  ChannelWait(ctx, 0x125d20);
  W32(kD2Tadr, game::kFlushPacket);
  W32(kD2Chcr, kChainStart);
  ChannelWait(ctx, 0x125d60);
}

// F_00125228 on every picture of the archive a1 with the upload flag a2, after F_00100F78 with
// the registers as they came; v0 = the end of the last picture, or a1 + 16 for an empty archive.
void F_00125D88(lifted::Context& ctx) {
  Frame frame(ctx, 48);
  const u32 archive = Lo(ctx, kA1);
  const u64 flag = ctx.gpr[kA2];
  CallFrom(ctx, 0x125da0, game::kAlwaysOne);
  WalkArchive(ctx, archive, game::kStepPicture, {flag}, 0x125df0, 0x125dd0, archive + kArchiveDirectory);
}

// F_001260C8 on every picture of the archive a1 with the upload flag a2 and the base offsets a3
// and t0, after F_00100F78; v0 as above.
void F_00125E30(lifted::Context& ctx) {
  Frame frame(ctx, 64);
  const u32 archive = Lo(ctx, kA1);
  const u64 flag = ctx.gpr[kA2], pixels = ctx.gpr[lifted::kA3], clut = ctx.gpr[lifted::kT0];
  CallFrom(ctx, 0x125e50, game::kAlwaysOne);
  WalkArchive(ctx, archive, game::kStepMoved, {flag, pixels, clut}, 0x125eb0, 0x125e88, archive + kArchiveDirectory);
}

// Reads disc file a0 to a1 and waits for it, then F_00125228 on every picture of the archive
// there with the upload flag a2; v0 as above.
void F_00125EF8(lifted::Context& ctx) {
  Frame frame(ctx, 48);
  const u32 file = Lo(ctx, kA0), archive = Lo(ctx, kA1);
  const u64 flag = ctx.gpr[kA2];
  CallArgs(ctx, 0x125f18, game::kReadFile, {file, archive, 0, 1});
  CallFrom(ctx, 0x125f20, game::kReadWait);
  WalkArchive(ctx, archive, game::kStepPicture, {flag}, 0x125f70, 0x125f50, archive + kArchiveDirectory);
}

// F_00125228 on every picture of the archive a0 with the upload flag a1; v0 = the end of the
// last picture, or a0 + 16 for an empty archive.
void F_00125FB0(lifted::Context& ctx) {
  Frame frame(ctx, 48);
  const u32 archive = Lo(ctx, kA0);
  const u64 flag = ctx.gpr[kA1];
  WalkArchive(ctx, archive, game::kStepPicture, {flag}, 0x126010, 0x125fe0, archive + kArchiveDirectory);
}

// Uploads every picture of the archive a0, whatever a1 holds; v0 = the end of the last picture,
// or 0 for an empty archive.
void F_00126050(lifted::Context& ctx) {
  Frame frame(ctx, 48);
  const u32 archive = Lo(ctx, kA0);
  WalkArchive(ctx, archive, game::kStepPicture, {1}, 0x126098, 0x126078, 0);
}

// Starts the read of disc file a0 to a1 in the background and runs loading frames until it has
// finished, then F_001260C8 on every picture there with the upload flag a2 and the base offsets
// a3 and t0; v0 as above.
void F_00126100(lifted::Context& ctx) {
  Frame frame(ctx, 64);
  const u32 file = Lo(ctx, kA0), archive = Lo(ctx, kA1);
  const u64 flag = ctx.gpr[kA2], pixels = ctx.gpr[lifted::kA3], clut = ctx.gpr[lifted::kT0];
  CallArgs(ctx, 0x126128, game::kReadFile, {file, archive, 0, 0});
  CallFrom(ctx, 0x126130, game::kLoadingFrames);
  WalkArchive(ctx, archive, game::kStepMoved, {flag, pixels, clut}, 0x126190, 0x126168, archive + kArchiveDirectory);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001237D8, F_001237D8, nullptr, 488},
    {0x001239C0, F_001239C0, nullptr, 360},
    {0x00123B28, F_00123B28, nullptr, 104},
    {0x00123B90, F_00123B90, nullptr, 96},
    {0x00123BF0, F_00123BF0, nullptr, 48},
    {0x00123C20, F_00123C20, nullptr, 104},
    {0x00123C88, F_00123C88, nullptr, 64},
    {0x00123CC8, F_00123CC8, nullptr, 64},
    {0x00123D08, F_00123D08, nullptr, 152},
    {0x00123DA0, F_00123DA0, nullptr, 624},
    {0x00124010, F_00124010, nullptr, 264},
    {0x00124118, F_00124118, nullptr, 376},
    {0x00124290, F_00124290, nullptr, 360},
    {0x001243F8, F_001243F8, nullptr, 160},
    {0x00124498, F_00124498, nullptr, 816},
    {0x001247C8, F_001247C8, nullptr, 296},
    {0x001248F0, F_001248F0, nullptr, 216},
    {0x001249C8, F_001249C8, nullptr, 216},
    {0x00124AA0, F_00124AA0, nullptr, 280},
    {0x00124BB8, F_00124BB8, nullptr, 184},
    {0x00124C70, F_00124C70, nullptr, 400},
    {0x00124E00, F_00124E00, nullptr, 424},
    {0x00124FA8, F_00124FA8, nullptr, 184},
    {0x00125060, F_00125060, nullptr, 192},
    {0x00125120, F_00125120, nullptr, 88},
    {0x00125178, F_00125178, nullptr, 24},
    {0x00125190, F_00125190, nullptr, 88},
    {0x001251E8, F_001251E8, nullptr, 64},
    {0x00125228, F_00125228, nullptr, 56},
    {0x00125260, F_00125260, nullptr, 8},
    {0x00125268, F_00125268, nullptr, 1464},
    {0x00125820, F_00125820, nullptr, 1104},
    {0x00125C70, F_00125C70, nullptr, 280},
    {0x00125D88, F_00125D88, nullptr, 168},
    {0x00125E30, F_00125E30, nullptr, 200},
    {0x00125EF8, F_00125EF8, nullptr, 184},
    {0x00125FB0, F_00125FB0, nullptr, 160},
    {0x00126050, F_00126050, nullptr, 120},
    {0x001260C8, F_001260C8, nullptr, 56},
    {0x00126100, F_00126100, nullptr, 216},
    {0x001261D8, F_001261D8, nullptr, 672},
    {0x00126478, F_00126478, nullptr, 416},
    {0x00126618, F_00126618, nullptr, 104},
    {0x00126680, F_00126680, nullptr, 800},
    {0x001269A0, F_001269A0, nullptr, 800},
    {0x00126CC0, F_00126CC0, nullptr, 104},
    {0x00126D28, F_00126D28, nullptr, 232},
    {0x00126E10, F_00126E10, nullptr, 116},
    {0x00126E88, F_00126E88, nullptr, 76},
    {0x00126ED8, F_00126ED8, nullptr, 40},
    {0x00126F00, F_00126F00, nullptr, 432},
    {0x001270B0, F_001270B0, nullptr, 548},
    {0x001272D8, F_001272D8, nullptr, 660},
    {0x00127570, F_00127570, nullptr, 296},
    {0x00127698, F_00127698, nullptr, 104},
    {0x00127700, F_00127700, nullptr, 56},
    {0x00127738, F_00127738, nullptr, 8},
    {0x00127740, F_00127740, nullptr, 8},
    {0x00127748, F_00127748, nullptr, 1224},
    {0x00127C10, F_00127C10, nullptr, 480},
    {0x00127DF0, F_00127DF0, nullptr, 96},
    {0x00127E50, F_00127E50, nullptr, 184},
    {0x00127F08, F_00127F08, nullptr, 48},
    {0x00127F38, F_00127F38, nullptr, 208},
    {0x00128008, F_00128008, nullptr, 216},
    {0x001280E0, F_001280E0, nullptr, 24},
    {0x001280F8, F_001280F8, nullptr, 40},
    {0x00128120, F_00128120, nullptr, 40},
    {0x00128148, F_00128148, nullptr, 48},
    {0x00128178, F_00128178, nullptr, 48},
    {0x001281A8, F_001281A8, nullptr, 40},
    {0x001281D0, F_001281D0, nullptr, 56},
    {0x00128208, F_00128208, nullptr, 48},
    {0x00128238, F_00128238, nullptr, 216},
    {0x00128310, F_00128310, nullptr, 32},
    {0x00128330, F_00128330, nullptr, 32},
};
// clang-format on
