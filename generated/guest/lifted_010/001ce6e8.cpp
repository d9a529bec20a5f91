// The machine preview panel's 3D work (guest 0x1ce6e8-0x1d004f): the pose of the machine's part
// tree from the first key of each part on the cubic Hermite curve, the part-tree draw packets of
// the machine and of its attached models with the category test of a flat item index, the
// panel's close, the mounts of the attached models on marker points of the machine's parts, and
// the four palette groups of 64-shade ramps built from the selected machine colour set.
//
// How it is written:
//  - Frames: the pose 224 bytes (local matrix at sp + 0, angles at sp + 64, position at
//    sp + 80), the Hermite curve 32 bytes (weights at sp + 0), the machine's tree draw 368 bytes
//    (camera product at sp + 0, base product at sp + 128, the parent matrix argument stored at
//    sp + 192), the attached tree draw 352 bytes (the same two products), the mounts 208 bytes
//    (scratch matrices at sp + 0 and sp + 64), the close and the ramps 16 bytes.
//  - The machine's tree draw keeps the game's category-5 rule: with the selected category 5-8,
//    a category-5 item is skipped in the own-slot call and in every other call appends only its
//    colour packet (no CALL, mesh or RET), as the game's code does. Its calls stand at entry + 8
//    and + 16 (products), + 24 and + 32 (matrix packets), + 40 (category test), + 48 (colour),
//    + 56 (CALL), + 64 (category-2 mesh), + 72 (other mesh), + 80 (RET), + 88 and + 96 (child and
//    sibling); the attached tree draw's at + 8 ... + 32 (the same four), + 40 and + 48 (colours),
//    + 56, + 64 and + 72 (CALL, mesh, RET), + 80 and + 88 (child and sibling).
//  - Neither walk bounds its tree against the room of its matrix array, as the game's code.
//  - The mounts give every mount its own call sites, in mount order (listed at the routine).
//  - Loops charge one unit a pass at the routine's entry: the ten piece items of a node, the
//    category sums, the close's fourteen part records, and the ramps' groups, colours and
//    shades.
//  - The close keeps the game's hand-over where a block is left to nobody: in the paired cases
//    of categories 10 and 11 a panel block whose place in the data block is 0 is neither stored
//    nor released, and for a category outside 9-13 the panel's two part-tree words stay as they
//    are.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- routines ----

// ---- globals ----

constexpr u32 kMarkerMatrix = 0x01D1DEB0;
constexpr u32 kTiltA1 = 0x0043FC5C, kTiltA2 = 0x0043FC60, kTiltB1 = 0x0043FC64, kTiltB2 = 0x0043FC68;
constexpr u32 kCloseFloatA = 0x0043FC54, kCloseFloatB = 0x0043FC58;

// ---- MenuDataBlock ----

constexpr u32 kAssembly = 0x8000, kTrees = 0x8100, kAngles = 0x8430, kOffset = 0x8440, kColourSets = 0x8DE0,
              kOwnerSlot = 0xA2E0, kCloseA = 0xA2E4, kCloseB = 0xA2E8, kFiles = 0xA2F0, kMachineTree = 0xA364,
              kSavedUpdate = 0xA368, kSavedDraw = 0xA36C, kSavedClose = 0xA370, kSetIndex = 0xA43A,
              kModelIndex = 0xA43B, kRecordSources = 0xA43C, kClearedByte = 0xA474;

// ---- MenuPreviewPanel ----

constexpr u32 kTakenSlot = 0x1900, kOwnSlot = 0x1904, kBaseMatrix = 0x1910, kPartSlots = 0x1990,
              kPlainColour = 0x3CD0, kHighColour = 0x3CE0, kCat1Colour = 0x3CF0, kItemColour = 0x3D00,
              kMachineColour = 0x3D10, kAlphaValue = 0x3D20, kCloseCount = 0x3D30, kCountOffset = 0x3D34,
              kCategoryWords = 0x3D38, kNodeCounter = 0x3D74, kFlatItem = 0x3D7C, kFileA = 0x3D90, kFileB = 0x3D94,
              kTreeA = 0x3DA0, kTreeB = 0x3DA4, kCloseRequest = 0x3DAA;

// ---- float immediates ----

constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kF3 = 0x40400000, kFM2 = 0xC0000000, kF30 = 0x41F00000,
              kF38 = 0x42180000, kF25 = 0x41C80000, kF100 = 0x42C80000, kF255 = 0x437F0000;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cubic Hermite curve: f12 = t, a0 = out, a1 = P0, a2 = P1, a3 = T0, t0 = T1.
// ---------------------------------------------------------------------------------------------

void F_001CFC40(lifted::Context& c) {
  const u32 t = c.fpr[12];
  const u32 out = Lo(c, kA0), p0 = Lo(c, kA1), p1 = Lo(c, kA2), t0 = Lo(c, kA3), t1 = Lo(c, kT0);
  Frame frame(c, 32);
  const u32 t2 = FloatMul(t, t);
  const u32 t3 = FloatMul(t, t2);
  const u32 a = FloatMul(kF3, t2);
  const u32 d = FloatMul(kFM2, t3);
  const u32 w1 = FloatAdd(d, a);
  const u32 k = FloatAdd(t2, t2);
  const u32 m = FloatSub(t3, k);
  const u32 w2 = FloatAdd(t, m);
  const u32 p = FloatAdd(t3, t3);
  const u32 r = FloatSub(p, a);
  const u32 w0 = FloatAdd(r, kF1);
  const u32 w3 = FloatSub(t3, t2);
  const u32 w = frame.Sp();
  W32(w + 0, w0);
  W32(w + 4, w1);
  W32(w + 8, w2);
  W32(w + 12, w3);
  CallArgs(c, game::kHermite + 8, game::kWeightedSum, {out, p0, p1, t0, t1, w});
}

// ---------------------------------------------------------------------------------------------
// The pose of the machine's part tree: a0 = node, a1 = parent world matrix.
// ---------------------------------------------------------------------------------------------

void F_001CE6E8(lifted::Context& c) {
  const u32 node = Lo(c, kA0), parent = Lo(c, kA1);
  Frame frame(c, 224);
  CallSites site(game::kWalkMachine + 8);
  const u32 m = frame.Sp(), angles = m + 64, position = m + 80;
  const u32 r = PanelBlock(), b = DataBlock();
  const u32 base = R32(b + kMachineTree);
  const i32 n = RS32(r + 15732);
  const u32 slot = r + 6544 + 64 * static_cast<u32>(n);
  const bool mode = R8(game::kModeByte) == 1;

  const u32 s1 = site.Next(), s2 = site.Next(), s3 = site.Next(), s4 = site.Next(), s5 = site.Next();
  const u32 s6 = site.Next(), s7 = site.Next(), s8 = site.Next(), s9 = site.Next(), s10 = site.Next();
  const u32 s11 = site.Next(), s12 = site.Next(), s13 = site.Next(), s14 = site.Next(), s15 = site.Next();
  const u32 s16 = site.Next();

  if (mode && ((n >= 14 && n <= 16) || (n >= 18 && n <= 20))) {
    // Fixed pose.
    CallArgs(c, s1, game::kIdentity, {m});
    CallArgs(c, s2, game::kRotate, {m, m, b + kAngles});
    CallArgs(c, s3, game::kTranslate, {m, m, b + kOffset});
    CallArgs(c, s4, game::kCopyMatrix, {slot, m});
  } else if (R16(node + 4) == 0xFFFF) {
    CallArgs(c, s5, game::kCopyMatrix, {slot, parent});
  } else {
    const u32 key = base + R32(node + 48);
    c.fpr[12] = kF0;
    CallArgs(c, s6, game::kHermite, {angles, key + 64, key + 192, key + 96, key + 208});
    for (u32 i = 0; i < 3; ++i) {
      const u32 v = R32(angles + 4 * i);
      if (FloatAbove(v, R32(game::kAngleHigh)))
        W32(angles + 4 * i, FloatSub(v, R32(game::kAngleWrap)));
      else if (FloatBelow(v, R32(game::kAngleLow)))
        W32(angles + 4 * i, FloatAdd(v, R32(game::kAngleWrap)));
    }
    CallArgs(c, s7, game::kIdentity, {m});
    PutArgs(c, {m, m});
    CallFloats(c, s8, game::kRotateX, {R32(angles + 0)});
    PutArgs(c, {m, m});
    CallFloats(c, s9, game::kRotateY, {R32(angles + 4)});
    PutArgs(c, {m, m});
    CallFloats(c, s10, game::kRotZ, {R32(angles + 8)});
    c.fpr[12] = kF0;
    CallArgs(c, s11, game::kHermite, {position, key + 16, key + 144, key + 48, key + 160});
    if (mode && (n == 17 || n == 13)) {
      PutArgs(c, {m, m});
      CallFloats(c, s12, game::kRotateX, {R32(game::kExtraAngle)});
    }
    CallArgs(c, s13, game::kTranslate, {m, m, position});
    CallArgs(c, s14, game::kMatrixProduct, {slot, parent, m});
  }
  W32(r + 15732, static_cast<u32>(n + 1));
  const u32 child = R32(node + 56);
  if (child != 0) CallArgs(c, s15, game::kWalkMachine, {base + child, slot});
  const u32 sibling = R32(node + 60);
  if (sibling != 0) CallArgs(c, s16, game::kWalkMachine, {base + sibling, parent});
}

// ---------------------------------------------------------------------------------------------
// The part-tree draw packets.
// ---------------------------------------------------------------------------------------------

namespace {

// The two matrix packets of node matrix w: w x first base matrix to VU1 4-6, w x camera to 0-3.
void MatrixPackets(Context& c, u32 entry, u32 frame_base, u32 w) {
  const u32 camera = frame_base, based = frame_base + 128;
  CallArgs(c, entry + 8, game::kProduct, {based, PanelBlock() + kBaseMatrix, w});
  CallArgs(c, entry + 16, game::kProduct, {camera, game::kWorldToScreen, w});
  CallArgs(c, entry + 24, game::kVuPart, {camera, 1, 0});
  CallArgs(c, entry + 32, game::kVuRows, {based, 1, 0});
}

bool CategoryWithEnable(i32 cat) { return cat == 0 || cat == 2 || cat == 3 || cat == 4; }

}  // namespace

// The machine's tree: a0 = node, a1 = parent matrix (passed on only), a2 = the call's slot.
void F_001CE9B8(lifted::Context& c) {
  const u32 node = Lo(c, kA0), parent = Lo(c, kA1), slot = Lo(c, kA2);
  Frame frame(c, 368);
  W32(frame.Sp() + 192, parent);
  const u32 k = R32(PanelBlock() + kNodeCounter);
  if (R16(node + 4) != 0xFFFF) {
    const u32 w = PanelBlock() + kPartSlots + 64 * k;
    MatrixPackets(c, game::kMachineDraw, frame.Sp(), w);
    const u32 entry = game::kPieceMap + 48 * R8(DataBlock() + kModelIndex);
    for (u32 i = 0; i < 10; ++i) {
      lifted::LoopHead(c, game::kMachineDraw);
      const u32 item = entry + 4 * i;
      const i32 first = RS8(item + 0), last = RS8(item + 1), offset = RS8(item + 2), cat = RS8(item + 3);
      if (first < 0) continue;
      const u32 file = R32(DataBlock() + kFiles + 8 * static_cast<u32>(cat));
      if (file == 0) continue;
      if (R8(game::kBusy) != 0 && CategoryWithEnable(cat) && R32(game::kFilled + 4 * static_cast<u32>(cat)) == 0)
        continue;
      if (CategoryWithEnable(cat)) {
        if (RS32(PanelBlock() + kCategoryWords + 4 * static_cast<u32>(cat)) == -1) continue;
        if (cat == 4) {
          const u32 style = R8(game::kStyle);
          if ((style == 3 || style == 4) && RS32(PanelBlock() + kCategoryWords + 12) != 4) continue;
          const i32 g = RS32(game::kListWord1);
          const i32 node_number = static_cast<i32>(k);
          const bool near = (g == 0 || g == 3 || g == 4) && (node_number == 8 || node_number == 9);
          const bool far = (g == 1 || g == 2 || g == 5) && (node_number == 10 || node_number == 11);
          if (!near && !far) continue;
        }
      }
      if (static_cast<i32>(k) < first || static_cast<i32>(k) > last) continue;
      CallArgs(c, game::kMachineDraw + 40, game::kInCategory, {R32(PanelBlock() + kFlatItem), static_cast<u32>(cat)});
      u32 h = Lo(c, kV0);
      const i32 selected = RS32(game::kTreeSlot);
      const bool item_range = static_cast<u32>(selected - 5) <= 3;
      u32 colour = 0;
      if (cat == 1 && item_range) {
        if (slot == R32(PanelBlock() + kTakenSlot)) continue;
        colour = kCat1Colour;
        h = 1;
      } else if (cat == 5 && item_range) {
        if (slot == R32(PanelBlock() + kOwnSlot)) continue;
        CallArgs(c, game::kMachineDraw + 48, game::kVuColour, {PanelBlock() + kItemColour, 1, 0});
        continue;
      } else if (h != 0) {
        if (slot != R32(PanelBlock() + kOwnSlot)) continue;
        colour = kHighColour;
      } else {
        if (slot != R32(PanelBlock() + kTakenSlot)) continue;
        colour = kMachineColour;
      }
      CallArgs(c, game::kMachineDraw + 48, game::kVuColour, {PanelBlock() + colour, 1, 0});
      CallFrom(c, game::kMachineDraw + 56, game::kCallTag);
      const u32 piece = k + static_cast<u32>(offset);
      if (cat == 2 && h == 0) {
        CallArgs(c, game::kMachineDraw + 64, game::kMeshPacket,
                 {R32(DataBlock() + kFiles + 16), piece, 1, 0, PanelBlock() + kAlphaValue, static_cast<u32>(offset)});
      } else {
        CallArgs(c, game::kMachineDraw + 72, game::kMeshPacket,
                 {R32(DataBlock() + kFiles + 8 * static_cast<u32>(cat)), piece, h, 0, 0, static_cast<u32>(offset)});
      }
      CallFrom(c, game::kMachineDraw + 80, game::kCloseSection);
    }
  }
  W32(PanelBlock() + kNodeCounter, R32(PanelBlock() + kNodeCounter) + 1);
  const u32 child = R32(node + 0x38);
  if (child != 0)
    CallArgs(c, game::kMachineDraw + 88, game::kMachineDraw,
             {R32(DataBlock() + kMachineTree) + child, PanelBlock() + kPartSlots + 64 * k, slot});
  const u32 sibling = R32(node + 0x3C);
  if (sibling != 0)
    CallArgs(c, game::kMachineDraw + 96, game::kMachineDraw,
             {R32(DataBlock() + kMachineTree) + sibling, R32(frame.Sp() + 192), slot});
}

// One attached tree: a0 = block, a1 = node, a2 = node matrix array, a3 = category, t0 = variant,
// t1 = highlight flag, t2 = the call's slot.
void F_001CFA48(lifted::Context& c) {
  const u32 block = Lo(c, kA0), node = Lo(c, kA1), array = Lo(c, kA2), cat = Lo(c, kA3), variant = Lo(c, kT0),
            h = Lo(c, kT1), slot = Lo(c, kT2);
  Frame frame(c, 352);
  const u32 file = R32(DataBlock() + kFiles + 8 * cat + 4 * variant);
  if (file == 0) return;
  if (R16(node + 4) != 0xFFFF) {
    const u32 k = R32(PanelBlock() + kNodeCounter);
    MatrixPackets(c, game::kTreeDraw, frame.Sp(), array + 64 * k);
    if (h != 0) {
      if (slot != R32(PanelBlock() + kOwnSlot)) return;
      CallArgs(c, game::kTreeDraw + 40, game::kVuColour, {PanelBlock() + kHighColour, 1, 0});
    } else {
      if (slot != R32(PanelBlock() + kTakenSlot)) return;
      CallArgs(c, game::kTreeDraw + 48, game::kVuColour, {PanelBlock() + kPlainColour, 1, 0});
    }
    CallFrom(c, game::kTreeDraw + 56, game::kCallTag);
    CallArgs(c, game::kTreeDraw + 64, game::kMeshPacket, {file, k, h, 0, 0});
    CallFrom(c, game::kTreeDraw + 72, game::kCloseSection);
  }
  W32(PanelBlock() + kNodeCounter, R32(PanelBlock() + kNodeCounter) + 1);
  const u32 child = R32(node + 0x38);
  if (child != 0)
    CallArgs(c, game::kTreeDraw + 80, game::kTreeDraw, {block, block + child, array, cat, variant, h, slot});
  const u32 sibling = R32(node + 0x3C);
  if (sibling != 0)
    CallArgs(c, game::kTreeDraw + 88, game::kTreeDraw, {block, block + sibling, array, cat, variant, h, slot});
}

// Whether flat item index a0 lies in category a1: v0 = 1 or 0.
void F_001CFCB8(lifted::Context& c) {
  const i32 value = SLo(c, kA0), cat = SLo(c, kA1);
  const i32 n = static_cast<i32>(static_cast<u32>(cat) + 1);
  Set(c, kV0, 0);
  if (n <= 0) return;
  u32 sum = 0;
  for (i32 j = 0; j < n; ++j) {
    lifted::LoopHead(c, game::kInCategory);
    sum += R32(game::kCategorySizes + 4 * static_cast<u32>(j));
    if (value < static_cast<i32>(sum)) {
      Set(c, kV0, j == cat ? 1 : 0);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The attached model mounts (no arguments).
// ---------------------------------------------------------------------------------------------

namespace {

struct Mount {
  u32 sites;         // the mount's first call site
  u32 marker;        // marker number (float bits)
  u32 file_offset;   // MenuDataBlock offset of the marker mesh data word
  u32 part_slot;     // machine part slot
  u32 array;         // panel offset of the output array
  u32 model_offset;  // MenuDataBlock offset of the attached model word
};

// An open mount's matrix, from its first two sites (the marker matrix, then its product with the
// part's); its address.
u32 MountMatrix(Context& c, const Mount& m) {
  const u32 out = PanelBlock() + m.array;
  PutArgs(c, {game::kWorkRecord, R32(DataBlock() + m.file_offset)});
  CallFloats(c, m.sites, game::kMarkerMatrix, {m.marker});
  CallArgs(c, m.sites + 8, game::kMatrixProduct, {out, PanelBlock() + 6544 + 64 * m.part_slot, kMarkerMatrix});
  return out;
}

// The attached model's walk below the mount matrix, from site s.
void Walk(Context& c, u32 s, const Mount& m, u32 out, u32 t1) {
  W32(game::kWalkCounter, 0);
  const u32 model = R32(DataBlock() + m.model_offset);
  CallArgs(c, s, game::kTreeWalk, {model, model + 16, out, out, 0, t1});
}

// A kind tilt: scratch = (matrix at 0x2ac180) x Rx(angle), then out = scratch x out.
void Tilt(Context& c, u32 s, u32 scratch, u32 out, u32 angle) {
  PutArgs(c, {scratch, game::kBaseMatrix});
  CallFloats(c, s, game::kRotateX, {R32(angle)});
  CallArgs(c, s + 8, game::kMatrixProduct, {out, out, scratch});
}

bool Fitted(u32 word) { return RS32(game::kPartListB + 4 * word) != -1; }
bool L2() { return Fitted(2); }

}  // namespace

// Sites: mounts 0 and 1 at entry + 8 and + 32 (marker, product, walk), mounts 2 and 3 at + 56
// and + 112 (marker, product, first tilt's rotation and product, second tilt's, walk), mounts 4
// and 5 at + 168 and + 192, mount 6 at + 216 (marker, product).
void F_001CF4E8(lifted::Context& c) {
  Frame frame(c, 208);
  const u32 none = 0xFFFFFFFFu;
  if (Fitted(9) && L2() && (R8(game::kMountFlags) & 1) != 0) {
    const Mount m0{game::kMounts + 8, 0x40C00000, 0xA300, 17, 9744, 0x8100};
    Walk(c, m0.sites + 16, m0, MountMatrix(c, m0), R32(game::kMountRecord));
    const Mount m1{game::kMounts + 32, 0x40800000, 0xA300, 13, 10704, 0x8150};
    Walk(c, m1.sites + 16, m1, MountMatrix(c, m1), R32(game::kMountRecord));
  }
  struct Tilted {
    Mount m;
    u32 word, gate, angle1, angle2, scratch;
  };
  // clang-format off
  const Tilted tilted[2] = {
      {{game::kMounts + 56, 0x40000000, 0xA2F8, 3, 11664, 0x81A0}, 10, game::kSlot10Mark, kTiltA1, kTiltA2, frame.Sp()},
      {{game::kMounts + 112, 0x00000000, 0xA2F8, 3, 12624, 0x81F0}, 11, game::kGateB, kTiltB1, kTiltB2,
       frame.Sp() + 64},
  };
  // clang-format on
  for (const Tilted& t : tilted) {
    if (!Fitted(t.word)) continue;
    const u32 out = MountMatrix(c, t.m);
    const u32 record = R32(game::kPartDataWord) + 128 * R16(t.gate + 4);
    const i32 kind = RS8(record + 3);
    if (kind == 2)
      Tilt(c, t.m.sites + 16, t.scratch, out, t.angle1);
    else if (kind == 3 && R8(t.gate) == 0 && R8(game::kStyle) >= 2)
      Tilt(c, t.m.sites + 32, t.scratch, out, t.angle2);
    Walk(c, t.m.sites + 48, t.m, out, none);
  }
  if (Fitted(12) && L2() && R8(game::kModeByte) == 0) {
    const i32 l12 = RS32(game::kPartListB + 48);
    const u32 marker = (l12 == 21 || l12 == 22 || l12 == 23) ? 0x41300000 : 0x41200000;
    const Mount m{game::kMounts + 168, marker, 0xA300, 20, 13584, 0x8240};
    Walk(c, m.sites + 16, m, MountMatrix(c, m), none);
  }
  if (Fitted(13) && L2() && (R8(game::kMountFlags) & 2) != 0) {
    const Mount m{game::kMounts + 192, 0x41000000, 0xA300, 15, 14544, 0x8290};
    Walk(c, m.sites + 16, m, MountMatrix(c, m), none);
  }
  const i32 selected = RS32(game::kTreeSlot);
  if (static_cast<u32>(selected - 5) <= 3 && Fitted(static_cast<u32>(selected))) {
    const Mount m{game::kMounts + 216, 0x42A00000, 0xA2F8, 3, 15504, 0};
    MountMatrix(c, m);
  }
}

// ---------------------------------------------------------------------------------------------
// The preview panel's close (a0 = slot, not read).
// ---------------------------------------------------------------------------------------------

void F_001CEE58(lifted::Context& c) {
  const u32 p0 = PanelBlock();
  if (RS8(p0 + kCloseRequest) == 0) return;
  const u32 count = R32(p0 + kCloseCount) + 1;
  W32(PanelBlock() + kCloseCount, count);
  if (count + R32(PanelBlock() + kCountOffset) < 20) return;

  Frame frame(c, 16);
  CallSites site(game::kPreviewClose + 8);
  auto release = [&](u32 at, u32 block) { CallArgs(c, at, game::kHeapFree, {block}); };
  auto P = [] { return PanelBlock(); };
  auto B = [] { return DataBlock(); };
  const u32 k = R32(game::kPartSlot);

  // Hand-over of the panel's blocks.
  const u32 w0 = R32(B() + kFiles + 8 * k);
  if (w0 != 0) {
    release(site.At(0), w0);
    W32(B() + kFiles + 8 * k, R32(P() + kFileA));
    auto hand = [&](u32 at, u32 data_offset, u32 panel_offset) {
      const u32 old = R32(B() + data_offset);
      if (old == 0) return;
      release(at, old);
      W32(B() + data_offset, R32(P() + panel_offset));
    };
    if (k == 10 && R8(game::kTwoModelFlag10) == 1) {
      hand(site.At(1), 0xA348, kFileB);
      hand(site.At(2), 0x81A0, kTreeA);
      hand(site.At(3), 0x81F0, kTreeB);
    } else if (k == 11 && R8(game::kTwoModelFlag11) == 1) {
      hand(site.At(4), 0xA340, kFileB);
      hand(site.At(5), 0x81F0, kTreeA);
      hand(site.At(6), 0x81A0, kTreeB);
    } else {
      const u32 w1 = R32(B() + kFiles + 4 + 8 * k);
      if (w1 != 0) {
        release(site.At(7), w1);
        W32(B() + kFiles + 4 + 8 * k, R32(P() + kFileB));
      } else {
        release(site.At(8), R32(P() + kFileB));
        W32(P() + kFileB, 0);
      }
      if (k - 9 < 5) {
        if (k == 9) {
          release(site.At(9), R32(B() + kTrees));
          release(site.At(10), R32(B() + kTrees + 0x50));
          W32(B() + kTrees + 0x50, R32(P() + kTreeB));
          W32(B() + kTrees, R32(P() + kTreeA));
        } else {
          const u32 j = k - 8;
          release(site.At(11), R32(B() + kTrees + 80 * j));
          W32(B() + kTrees + 80 * j, R32(P() + kTreeA));
          release(site.At(12), R32(P() + kTreeB));
        }
      }
    }
  } else {
    // The four panel words, each released by a call of its own.
    release(site.At(13), R32(P() + kFileA));
    W32(P() + kFileA, 0);
    release(site.At(14), R32(P() + kFileB));
    W32(P() + kFileB, 0);
    release(site.At(15), R32(P() + kTreeA));
    W32(P() + kTreeA, 0);
    release(site.At(16), R32(P() + kTreeB));
    W32(P() + kTreeB, 0);
  }

  // Teardown.
  release(site.At(17), R32(game::kCurrentBlock));
  W32(game::kCurrentBlock, 0);
  W32(game::kCloseEnable, 1);
  CallArgs(c, site.At(18), game::kReleasePanel, {0});

  const i32 l1 = RS32(game::kPartListA + 4), l2 = RS32(game::kPartListA + 8), l3 = RS32(game::kPartListA + 12);
  W8(B() + kModelIndex, l1 < 2 ? 24 : l1 <= 3 ? 48 : 0);
  W8(B() + kModelIndex, R8(B() + kModelIndex) + (l2 < 5 ? 8 : l2 <= 8 ? 16 : 0));
  const u32 add3 = l3 < 5     ? 1
                   : l3 <= 7  ? 2
                   : l3 <= 10 ? 0
                   : l3 <= 13 ? 4
                   : l3 <= 15 ? 3
                   : l3 <= 20 ? 5
                   : l3 <= 25 ? 6
                              : 7;
  W8(B() + kModelIndex, R8(B() + kModelIndex) + add3);

  CallArgs(c, site.At(19), game::kPackEntry, {R32(game::kMenuPackWord), R8(B() + kModelIndex)});
  W32(B() + kMachineTree, Lo(c, kV0));

  for (u32 i = 0; i < 14; ++i) {
    lifted::LoopHead(c, game::kPreviewClose);
    const i32 s = RS8(B() + kSetIndex);
    W32(B() + kAssembly + static_cast<u32>(60 * s) + 4 * i, R32(game::kPartListA + 4 * i));
    CallArgs(c, site.At(20), game::kCheck, {i, B() + kRecordSources, game::kShownTable, 1});
    CallArgs(c, site.At(21), game::kCheck, {i, B() + kRecordSources, game::kEntryTable, 1});
  }

  const u32 t = R32(B() + kOwnerSlot);
  W32(game::kUpdateWords + 4 * t, R32(B() + kSavedUpdate));
  W32(game::kDrawWords + 4 * t, R32(B() + kSavedDraw));
  W32(B() + kCloseA, R32(kCloseFloatA));
  W32(B() + kCloseB, R32(kCloseFloatB));
  W32(game::kCloseWords + 4 * t, R32(B() + kSavedClose));
  W8(B() + kClearedByte, 0);
  W32(game::kDrawWords + 4 * R32(P() + kOwnSlot), 0);

  CallArgs(c, site.At(22), game::kHeapFree, {P()});
  W32(game::kPanelWord, 0);
}

// ---------------------------------------------------------------------------------------------
// The four palette groups: a0 = destination (5120 bytes).
// ---------------------------------------------------------------------------------------------

void F_001CFD10(lifted::Context& c) {
  const u32 dest = Lo(c, kA0);
  for (u32 g = 0; g < 4; ++g) {
    lifted::LoopHead(c, game::kRamps);
    for (u32 col = 0; col < 5; ++col) {
      lifted::LoopHead(c, game::kRamps);
      const u32 b = DataBlock();
      const i32 s = RS8(b + kSetIndex);
      const u32 w = b + kColourSets + static_cast<u32>(768 * s) + 64 * g + 12 * col;
      u32 acc[3], step1[3], step2[3];
      for (u32 i = 0; i < 3; ++i) {
        const u32 l = FloatAdd(FloatFromInt(R32(w + 4 * i)), kF30);
        acc[i] = kF3;
        step1[i] = FloatDiv(FloatSub(l, kF3), kF38);
        const u32 raised = FloatAdd(l, kF100);
        const u32 high = FloatBelow(raised, kF255) ? raised : kF255;
        step2[i] = FloatDiv(FloatSub(high, l), kF25);
      }
      const u32 ramp = dest + 1280 * g + 256 * col;
      const u32* step = step1;
      for (u32 e = 0; e < 64; ++e) {
        lifted::LoopHead(c, game::kRamps);
        if (e == 38) step = step2;
        const u32 i = e & 31;
        const u32 slot = (e & ~31u) + (i >= 8 && i < 16 ? i + 8 : i >= 16 && i < 24 ? i - 8 : i);
        const u32 at = ramp + 4 * slot;
        for (u32 k = 0; k < 3; ++k) W8(at + k, IntFromFloat(acc[k]) & 0xFF);
        W8(at + 3, 0x80);
        for (u32 k = 0; k < 3; ++k) acc[k] = FloatAdd(acc[k], step[k]);
      }
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001CE6E8, F_001CE6E8, nullptr, 720},
    {0x001CE9B8, F_001CE9B8, nullptr, 1184},
    {0x001CEE58, F_001CEE58, nullptr, 1680},
    {0x001CF4E8, F_001CF4E8, nullptr, 1376},
    {0x001CFA48, F_001CFA48, nullptr, 504},
    {0x001CFC40, F_001CFC40, nullptr, 120},
    {0x001CFCB8, F_001CFCB8, nullptr, 88},
    {0x001CFD10, F_001CFD10, nullptr, 832},
};
// clang-format on
