// The menu's 3D machine models and small menu objects (guest 0x1e04b8-0x1e2c47): the recursive
// part draws of both model objects (the first object's attached trees, the second object's body
// tree through the body mesh map and its attached trees), the fading screen label, the seven menu
// text strips with their update, draw, close and the hide and show of all of them, the second
// machine model object (its create, update, draw, close and close request), the body part tree
// pose walker and the attached part tree poses of the second model, and the value displays.
//
// How these functions are written:
//  - Frames hold what the routines build on the stack: the walker's local matrix at sp+0, its
//    angles at sp+64 and position at sp+80 (a 96-byte frame); the part draws' normal and screen
//    matrices at sp+0 and sp+64 (128 bytes); the attached poses' tilt matrix and the update's
//    machine matrix at sp+0 (80 bytes); the strip creator's TextStripLayout (48 bytes), the strip
//    draw's MenuTextParams (64 bytes) and the value draw's text buffer (80 bytes) at sp+0.
//  - The strip draw's segment call after the first has its own site.
//  - Loops without a named head charge one unit a pass at the routine's entry: the body pass's map
//    entries, the strips' and value displays' table scans (every entry looked at), segment loops,
//    placement pairs and queue pairs, the hide and show loops.
//  - The matrix arrays are never left: the walker poses no part whose index lies past the body
//    array's 50 entries (its children then take its parent's matrix), and the part draws draw no
//    part past the 50 body entries or the 15 entries of an attached block; the counters still
//    count those parts.
//  - The second model's create does nothing while a second model exists (its slot holds the
//    second model's handlers, so the first object's words would be lost); its close request and
//    close handler do nothing while none exists.
//  - No handler word is written outside MenuObjectTable and no record past its table: a label, a
//    strip or a value display whose slot request is refused (-1) is not created, nor a value
//    display while all five table entries are taken; hide and show without a label do nothing;
//    a strip or value display handler whose slot no table entry holds does nothing.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Records and globals.
constexpr u32 kSecondModelWord = 0x00441538;
constexpr u32 kAttachWork = 0x01D218A0, kAttachMatrix = 0x01D218B0;

// Game data floats.
constexpr u32 kTurnStep = 0x0043FD98, kTurnUpper = 0x0043FD9C, kTurnDown = 0x0043FDA0, kTurnLower = 0x0043FDA4,
              kTurnUp = 0x0043FDA8;
constexpr u32 kWrapUpper = 0x0043FDAC, kWrapPeriod = 0x0043FDB0, kWrapLower = 0x0043FDB4, kBodyTilt = 0x0043FDB8;

// MenuMachineData.
constexpr u32 kMachines = 0x8000, kTreeModels = 0x8100, kRotation = 0x8430, kTranslation = 0x8440;
constexpr u32 kTiltSwitch = 0x8628, kTreeSwitches = 0x8629, kModeByte = 0x86E8;
constexpr u32 kFirstSlot = 0xA2E0, kFirstTarget = 0xA2E4, kFirstStep = 0xA2E8, kMeshBlocks = 0xA2F0;
constexpr u32 kBodyModel = 0xA364, kKeptUpdate = 0xA368, kKeptDraw = 0xA36C, kKeptClose = 0xA370;
constexpr u32 kMachineIndex = 0xA43A, kBodyEntry = 0xA43B, kFirstDirection = 0xA474;

// MenuMachineModel (both records) and the second record's own fields.
constexpr u32 kModelBaseA = 0x10, kModelBaseB = 0x50, kBodyMatrices = 0x90, kDrawVector = 0x2390;
constexpr u32 kFirstAlpha = 0x23A0, kSecondAlpha = 0x23E0;
constexpr u32 kTarget = 0x23F0, kStep = 0x23F4, kHandTarget = 0x23F8, kHandStep = 0x23FC;
constexpr u32 kPartCounter = 0x2438, kDirection = 0x2440, kHandDirection = 0x2441, kCloseRequest = 0x2442;
constexpr u32 kRecordBytes = 9296, kBodyEntries = 50, kTreeEntries = 15;

// MenuModelPart.
constexpr u32 kPartGeometry = 0x04, kPartKeys = 0x30, kPartChild = 0x38, kPartSibling = 0x3C;

constexpr u32 kFloatOne28 = 0x43000000;  // 128.0

// Word k of the part list of the current machine j.
i32 PartWord(u32 k) {
  const u32 d = DataBlock();
  return RS32(d + kMachines + static_cast<u32>(60 * RS8(d + kMachineIndex)) + 4 * k);
}

// ---- the part draws ----

// The part uploads and the mesh links, from the call sites entry + 8 on.
struct PartDraw {
  Context& c;
  u32 entry;
  u32 frame;  // normal matrix at +0, screen matrix at +64
  u32 model;

  void Uploads(u32 world) {
    const u32 normal = frame, screen = frame + 64;
    CallArgs(c, entry + 8, game::kProduct, {normal, model + kModelBaseA, world});
    CallArgs(c, entry + 16, game::kProduct, {screen, game::kWorldToScreen, world});
    CallArgs(c, entry + 24, game::kVuPart, {screen, 1, 0});
    CallArgs(c, entry + 32, game::kVuRows, {normal, 1, 0});
  }
  void MeshLink(u32 block, u32 mesh, u32 alpha) {
    CallArgs(c, entry + 40, game::kVuColour, {model + kDrawVector, 1, 0});
    CallFrom(c, entry + 48, game::kCallTag);
    const u32 a3 = Lo(c, kA3);
    CallArgs(c, entry + 56, game::kMeshPacket, {block, mesh, 1, a3, alpha});
    CallFrom(c, entry + 64, game::kCloseSection);
  }
};

// The attached-tree pass of either model: the model record word, where its counter lives and its
// ALPHA_1 value's offset.
void TreeDraw(Context& c, u32 entry, u32 model_word, bool counter_in_record, u32 alpha_offset) {
  const u32 data = Lo(c, kA0), part = Lo(c, kA1), block = Lo(c, kA2), kind = Lo(c, kA3), side = Lo(c, kT0);
  const u32 mesh_word = DataBlock() + kMeshBlocks + 8 * kind + 4 * side;
  if (R32(mesh_word) == 0) return;
  Frame frame(c, 128);
  const auto counter = [&] { return counter_in_record ? R32(model_word) + kPartCounter : game::kTreeCounter; };
  if (R16(part + kPartGeometry) != 0xFFFF) {
    const u32 n = R32(counter());
    if (n < kTreeEntries) {
      const u32 model = R32(model_word);
      PartDraw draw{c, entry, frame.Sp(), model};
      draw.Uploads(block + 64 * n);
      draw.MeshLink(R32(DataBlock() + kMeshBlocks + 8 * kind + 4 * side), n, model + alpha_offset);
    }
  }
  W32(counter(), R32(counter()) + 1);
  if (const u32 child = R32(part + kPartChild); child != 0) {
    CallArgs(c, entry + 72, entry, {data, data + child, block, kind, side});
  }
  if (const u32 sibling = R32(part + kPartSibling); sibling != 0) {
    CallArgs(c, entry + 80, entry, {data, data + sibling, block, kind, side});
  }
}

// Whether body map entry (k, c) passes the slot test of the body pass.
bool SlotTest(u32 k, u32 c, u32 list) {
  const auto word = [&](u32 w) { return RS32(list + 4 * w); };
  if (k == 0 || k == 2 || k == 3) return word(k) != -1;
  if (k != 4) return true;
  if (word(4) == -1) return false;
  const u32 mode = R8(DataBlock() + kModeByte);
  if ((mode == 3 || mode == 4) && RS32(R32(game::kPartListWord) + 12) != -1) return false;
  switch (word(1)) {
    case 0: case 3: case 4: return c == 8 || c == 9;
    case 1: case 2: case 5: return c == 10 || c == 11;
    default: return false;
  }
}

// ---- the attached part trees ----

struct AttachedTree {
  u32 mesh_word;  // MenuMachineData offset of the mesh block searched
  u32 carrier;    // body part index
  u32 model_word; // MenuMachineData offset of the tree's model data word
  u32 block;      // record offset of the matrix block
  u32 t1;
};
// clang-format off
constexpr AttachedTree kTrees[6] = {
    {0xA300, 17, kTreeModels + 0x000, 0x0D10, 0}, {0xA300, 13, kTreeModels + 0x050, 0x10D0, 0},
    {0xA2F8, 3, kTreeModels + 0x0A0, 0x1490, 0xFFFFFFFF}, {0xA2F8, 3, kTreeModels + 0x0F0, 0x1850, 0xFFFFFFFF},
    {0xA300, 20, kTreeModels + 0x140, 0x1C10, 0xFFFFFFFF}, {0xA300, 15, kTreeModels + 0x190, 0x1FD0, 0xFFFFFFFF},
};
// clang-format on


// ---- the small menu objects ----

constexpr u32 kFloat640 = 0x44200000, kFloat15 = 0x41700000, kFloat32 = 0x42000000, kFloatOne = 0x3F800000;

// The screen label.
constexpr u32 kLabelFade = 0x0043FD88;

// The text strips.
constexpr u32 kStripThreshold = 0x0043FD8C, kStripFadeOut = 0x0043FD90, kStripFadeIn = 0x0043FD94;

// The value displays.
constexpr u32 kValueFormat = 0x00440C48, kValueFade = 0x0043FDCC;

// The first of `entries` table words at table that holds a record whose slot word (at +slot_at)
// is slot: its index, or -1; every entry looked at is charged one unit at head.
i32 FindRecord(Context& c, u32 head, u32 table, u32 entries, u32 slot_at, u32 slot) {
  for (u32 i = 0; i < entries; ++i) {
    lifted::LoopHead(c, head);
    const u32 r = R32(table + 4 * i);
    if (r != 0 && R32(r + slot_at) == slot) return static_cast<i32>(i);
  }
  return -1;
}

// The layouts of the seven strips: segments, colours, labels.
struct StripRow {
  u32 segments;
  u32 labels[4];
};
// clang-format off
constexpr StripRow kStrips[7] = {
    {4, {0x00440C00, 0x00440C08, 0x00440C10, 0x00440C18}}, {2, {0x00440C20, 0x00425B70, 0, 0}},
    {2, {0x00440C28, 0x00440C30, 0, 0}}, {2, {0x00440C28, 0x00440C38, 0, 0}},
    {2, {0x00440C00, 0x00440C08, 0, 0}}, {2, {0x00440C10, 0x00440C18, 0, 0}},
    {2, {0x00440C00, 0x00440C40, 0, 0}},
};
// clang-format on

// The strip's alphas (segments 0 to count - 1), charged a pass each at head.
template <typename F>
void EachSegment(Context& c, u32 head, u32 r, F f) {
  const i32 count = RS32(r + 0x54);
  for (i32 j = 0; j < count; ++j) {
    lifted::LoopHead(c, head);
    f(r + 0x14 + 16 * static_cast<u32>(j));
  }
}

}  // namespace

// The first model's attached-tree pass: a0 = model data, a1 = part, a2 = matrix block, a3 = slot
// kind, t0 = side.
void F_001E04B8(lifted::Context& c) { TreeDraw(c, game::kFirstTreeDraw, game::kModelWord, false, kFirstAlpha); }

// ---- the fading screen label ----

// Create: a0 = style.
void F_001E0648(lifted::Context& c) {
  const u32 style = Lo(c, kA0);
  const u32 row = game::kLabelRows + 16 * style;
  const u32 left = R32(row), top = R32(row + 4), right = R32(row + 8), bottom = R32(row + 12);
  Frame frame(c, 16);
  if (const u32 old = R32(game::kLabelWord); old != 0) {
    MenuSlotRoutines(R32(old), 0, 0, 0);
    CallArgs(c, game::kFramedWindow + 8, game::kHeapFree, {old});
    W32(game::kLabelWord, 0);
  }
  CallArgs(c, game::kFramedWindow + 16, game::kSlotAllocate, {4});
  const u32 slot = Lo(c, kV0);
  if (V0(c) < 0) return;
  MenuSlotRoutines(slot, game::kLabelUpdate, game::kLabelDraw, game::kLabelClose);
  CallArgs(c, game::kFramedWindow + 24, game::kAllocate, {144, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kLabelWord, r);
  W32(r + 0x00, slot);
  W32(r + 0x70, 0);
  W8(r + 0x80, 0);
  W8(r + 0x81, style);
  W8(r + 0x82, 0);
  W8(r + 0x83, 0);
  W32(r + 0x10, left);
  W32(r + 0x14, top);
  W32(r + 0x18, right);
  W32(r + 0x1C, bottom);
  W32(r + 0x20, 0x41800000);  // 16.0
  W32(r + 0x24, 0x41C00000);  // 24.0
  W32(r + 0x28, kFloatOne);
  W32(r + 0x30, FloatSub(FloatAdd(FloatFromInt(right), 0x41800000), FloatFromInt(left)));
  W32(r + 0x34, 0x42200000);  // 40.0
  W32(r + 0x38, kFloatOne);
  W32(r + 0x40, 0x40A00000);  // 5.0
  W32(r + 0x44, 0x42FA0000);  // 125.0
  W32(r + 0x48, 0x43160000);  // 150.0
  W32(r + 0x4C, kFloatOne28);
  W8(r + 0x50, 0x44);
  W8(r + 0x54, 0);
  W8(r + 0x58, 1);
}

// Update handler: a0 = slot (not read).
void F_001E0948(lifted::Context&) {
  const u32 r = R32(game::kLabelWord);
  if ((R64(game::kInitFlag) & 0xFFFFFFFFFF0000FFull) == 0) W8(r + 0x82, 1);
  if (R8(r + 0x82) != 0) {
    const u32 a = FloatSub(R32(r + 0x4C), R32(kLabelFade));
    if (FloatValue(a) > 0.0f) {
      W32(r + 0x4C, a);
    } else {
      W32(r + 0x4C, 0);
      W8(r + 0x83, 1);
    }
  }
  const u32 n = R32(r + 0x70);
  if (n < 10000) W32(r + 0x70, n + 1);
}

// Draw handler: a0 = slot (not read).
void F_001E09D0(lifted::Context& c) {
  const u32 r = R32(game::kLabelWord);
  if (R8(r + 0x80) != 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kLabelDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  CallArgs(c, game::kLabelDraw + 16, game::kSprite, {1, R32(game::kLabelWord) + 0x10, 1});
  CallFrom(c, game::kLabelDraw + 24, game::kCloseSection);
}

// Close handler: a0 = slot (not read).
void F_001E0A28(lifted::Context& c) {
  const u32 r = R32(game::kLabelWord);
  if (R8(r + 0x83) == 0) return;
  Frame frame(c, 16);
  MenuSlotRoutines(R32(r), 0, 0, 0);
  CallArgs(c, game::kLabelClose + 8, game::kHeapFree, {r});
  W32(game::kLabelWord, 0);
}

// Hide and show: the hidden byte of the label, when there is one.
void F_001E0A90(lifted::Context&) {
  if (const u32 r = R32(game::kLabelWord); r != 0) W8(r + 0x80, 1);
}
void F_001E0AA0(lifted::Context&) {
  if (const u32 r = R32(game::kLabelWord); r != 0) W8(r + 0x80, 0);
}

// ---- the menu text strips ----

// Creates the seven strips: no arguments.
void F_001E0AB0(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 layout = frame.Sp();
  for (u32 n = 0; n < 7; ++n) {
    const StripRow& s = kStrips[n];
    W32(layout + 0x00, s.segments);
    W32(layout + 0x14, n);
    for (u32 j = 0; j < s.segments; ++j) {
      W32(layout + 0x04 + 4 * j, j % 2 == 0 ? 1 : 0);
      W32(layout + 0x18 + 4 * j, s.labels[j]);
      W8(layout + 0x28 + j, 0);
    }
    CallArgs(c, game::kPersistent + 8 + 8 * n, game::kTextStripCreate, {layout});
  }
}

// Creates one strip: a0 = TextStripLayout.
void F_001E0C78(lifted::Context& c) {
  const u32 layout = Lo(c, kA0);
  const u32 n = R32(layout + 0x14);
  Frame frame(c, 16);
  CallArgs(c, game::kTextStripCreate + 8, game::kSlotAllocate, {static_cast<u32>(-480)});
  const u32 slot = Lo(c, kV0);
  if (V0(c) < 0) return;
  MenuSlotRoutines(slot, game::kStripUpdate, game::kTextStripDraw, game::kStripClose);
  CallArgs(c, game::kTextStripCreate + 16, game::kAllocate, {132, 1});
  const u32 r = Lo(c, kV0);
  W32(r + 0x00, slot);
  W32(r + 0x5C, 0);
  W32(game::kStripTable + 4 * n, r);
  W8(r + 0x74, 0);
  W8(r + 0x75, 0);
  W8(r + 0x76, 0);
  W32(r + 0x04, 0);
  W32(r + 0x58, n);
  W32(r + 0x54, R32(layout + 0x00));
  W32(r + 0x48, 0);
  W32(r + 0x4C, 0);
  W32(r + 0x50, 0);
  for (u32 j = 0; static_cast<i32>(j) < RS32(r + 0x54); ++j) {
    lifted::LoopHead(c, game::kTextStripCreate);
    const u32 colour = game::kStripColours + 12 * R32(layout + 0x04 + 4 * j);
    W32(r + 0x64 + 4 * j, R32(layout + 0x18 + 4 * j));
    W32(r + 0x08 + 16 * j, R32(colour));
    W32(r + 0x0C + 16 * j, R32(colour + 4));
    W32(r + 0x10 + 16 * j, R32(colour + 8));
    W32(r + 0x14 + 16 * j, 0);
    W8(r + 0x60 + j, R8(layout + 0x28 + j));
  }
}

// Update handler: a0 = slot.
void F_001E0E28(lifted::Context& c) {
  const i32 found = FindRecord(c, game::kStripUpdate, game::kStripTable, 10, 0x00, Lo(c, kA0));
  if (found < 0) return;
  const u32 r = R32(game::kStripTable + 4 * static_cast<u32>(found));
  if (R32(game::kSignal) != 0) {
    const u32 k = FloatFromInt(R32(r + 0x58));
    const u32 row = game::kStripPlacement + 24 * R32(game::kMenuWordE4);
    i32 p = -1;
    for (u32 q = 0; q < 3; ++q) {
      lifted::LoopHead(c, game::kStripUpdate);
      if (FloatEqual(R32(row + 8 * q), k) && FloatValue(R32(row + 8 * q + 4)) > 0.0f) {
        p = static_cast<i32>(q);
        break;
      }
    }
    if (p < 0) {
      W8(r + 0x75, 0);
    } else {
      if (R8(r + 0x75) == 0) {
        u32 x = kFloat640;
        for (i32 q = p - 1; q >= 0; --q) {
          lifted::LoopHead(c, game::kStripUpdate);
          const u32 m = IntFromFloat(R32(row + 8 * static_cast<u32>(q)));
          const u32 other = R32(game::kStripTable + 4 * m);
          if (FloatAtMost(R32(kStripThreshold), FloatAdd(R32(other + 0x48), R32(other + 0x50)))) {
            x = FloatAdd(x, FloatFromInt(R32(game::kStripWidths + 4 * m)));
          }
        }
        W32(r + 0x48, x);
      }
      W8(r + 0x75, 1);
      const u32 target = R32(row + 8 * static_cast<u32>(p) + 4);
      W32(r + 0x4C, target);
      W32(r + 0x50, FloatDiv(FloatSub(R32(r + 0x48), target), kFloat15));
    }
  }
  if (R8(r + 0x75) != 0) {
    const u32 in = R32(kStripFadeIn);
    if (FloatValue(FloatAdd(R32(r + 0x14), in)) >= 128.0f) {
      EachSegment(c, game::kStripUpdate, r, [](u32 a) { W32(a, kFloatOne28); });
    } else {
      EachSegment(c, game::kStripUpdate, r, [in](u32 a) { W32(a, FloatAdd(R32(a), in)); });
    }
  } else {
    const u32 out = R32(kStripFadeOut);
    if (FloatValue(FloatSub(R32(r + 0x14), out)) <= 0.0f) {
      EachSegment(c, game::kStripUpdate, r, [](u32 a) { W32(a, 0); });
      W32(r + 0x04, 0);
      if (R32(game::kExitWord) != 0) W8(r + 0x76, 1);
      return;
    }
    EachSegment(c, game::kStripUpdate, r, [out](u32 a) { W32(a, FloatSub(R32(a), out)); });
  }
  const u32 x = R32(r + 0x48), target = R32(r + 0x4C), step = R32(r + 0x50);
  const u32 moved = FloatSub(x, step);
  if (FloatValue(step) >= 0.0f) {
    W32(r + 0x48, FloatAtMost(moved, target) ? target : moved);
  } else {
    W32(r + 0x48, FloatBelow(moved, target) ? moved : target);
  }
  if (RS32(r + 0x04) < 100000) W32(r + 0x04, R32(r + 0x04) + 1);
}

// Draw handler: a0 = slot.
void F_001E11B8(lifted::Context& c) {
  const i32 found = FindRecord(c, game::kTextStripDraw, game::kStripTable, 10, 0x00, Lo(c, kA0));
  if (found < 0) return;
  const u32 r = R32(game::kStripTable + 4 * static_cast<u32>(found));
  if (R8(r + 0x74) != 0) return;
  Frame frame(c, 64);
  const u32 block = frame.Sp();
  CallArgs(c, game::kTextStripDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  // The colour, alpha, label and font of segment j.
  const auto segment = [&](u32 j) {
    for (u32 k = 0; k < 4; ++k) W32(block + 0x10 + 4 * k, R32(r + 0x08 + 16 * j + 4 * k));
    W32(block + 0x2C, R32(r + 0x64 + 4 * j));
    W8(block + 0x30, R8(r + 0x60 + j));
  };
  u32 x = R32(r + 0x48);
  W32(block + 0x00, x);
  W32(block + 0x04, kFloat32);
  W32(block + 0x08, kFloatOne);
  segment(0);
  W8(block + 0x20, 0x48);
  W8(block + 0x24, 0);
  W32(block + 0x28, 0);
  W8(block + 0x31, 1);
  CallArgs(c, game::kTextStripDraw + 16, game::kDrawText, {block});
  for (u32 j = 1; static_cast<i32>(j) < RS32(r + 0x54); ++j) {
    lifted::LoopHead(c, game::kTextStripDraw);
    x = FloatAdd(x, FloatFromInt(Lo(c, kV0)));
    W32(block + 0x00, x);
    segment(j);
    CallArgs(c, game::kTextStripDraw + 24, game::kDrawText, {block});
  }
  CallFrom(c, game::kTextStripDraw + 32, game::kCloseSection);
}

// Close handler: a0 = slot.
void F_001E13A0(lifted::Context& c) {
  const i32 found = FindRecord(c, game::kStripClose, game::kStripTable, 10, 0x00, Lo(c, kA0));
  if (found < 0) return;
  const u32 r = R32(game::kStripTable + 4 * static_cast<u32>(found));
  if (R8(r + 0x76) == 0) return;
  Frame frame(c, 16);
  MenuSlotRoutines(R32(r), 0, 0, 0);
  CallArgs(c, game::kStripClose + 8, game::kHeapFree, {r});
  W32(game::kStripTable + 4 * static_cast<u32>(found), 0);
}

// Hide all and show all: the hidden byte of every strip.
void F_001E1458(lifted::Context& c) {
  for (u32 i = 0; i < 10; ++i) {
    lifted::LoopHead(c, game::kHideStarts);
    if (const u32 r = R32(game::kStripTable + 4 * i); r != 0) W8(r + 0x74, 1);
  }
}
void F_001E1490(lifted::Context& c) {
  for (u32 i = 0; i < 10; ++i) {
    lifted::LoopHead(c, game::kShowStarts);
    if (const u32 r = R32(game::kStripTable + 4 * i); r != 0) W8(r + 0x74, 0);
  }
}

// The second model object's create: a0 = direction handed on, f12 = target, f13 = step, f14 and
// f15 = the target and step handed on.
void F_001E14C0(lifted::Context& c) {
  if (R32(kSecondModelWord) != 0) return;
  const u32 handed_direction = Lo(c, kA0) & 0xFF;
  const u32 target = c.fpr[12], step = c.fpr[13], hand_target = c.fpr[14], hand_step = c.fpr[15];
  Frame frame(c, 16);
  const u32 d = DataBlock();
  const u32 s = R32(d + kFirstSlot);
  W32(d + kKeptUpdate, R32(game::kUpdateWords + 4 * s));
  W32(d + kKeptDraw, R32(game::kDrawWords + 4 * s));
  W32(d + kKeptClose, R32(game::kCloseWords + 4 * s));
  W32(game::kUpdateWords + 4 * s, game::kSecondModelUpdate);
  W32(game::kDrawWords + 4 * s, game::kSecondModelDraw);
  W32(game::kCloseWords + 4 * s, game::kSecondClose);
  CallArgs(c, game::kModel + 8, game::kAllocate, {kRecordBytes, 0});
  const u32 r = Lo(c, kV0);
  W32(kSecondModelWord, r);
  W32(r + kTarget, target);
  W32(r + kStep, step);
  W32(r + kHandTarget, hand_target);
  W32(r + kHandStep, hand_step);
  W8(r + kCloseRequest, 0);
  W8(r + kHandDirection, handed_direction);
  W32(r + kPartCounter, 0);
  W8(r + kDirection, FloatAbove(R32(r + kTarget), R32(DataBlock() + kTranslation)) ? 1 : 0);
  CallArgs(c, game::kModel + 16, game::kCopyMatrix, {r + kModelBaseA, game::kMenuBaseMatrixA});
  CallArgs(c, game::kModel + 24, game::kCopyMatrix, {r + kModelBaseB, game::kMenuBaseMatrixB});
  W64(r + kSecondAlpha, 68);
  for (u32 k = 0; k < 4; ++k) W32(r + kDrawVector + 4 * k, kFloatOne28);
  CallArgs(c, game::kModel + 32, game::kPackEntry, {R32(game::kMenuPackWord), R8(DataBlock() + kBodyEntry)});
  W32(DataBlock() + kBodyModel, Lo(c, kV0));
}

// The second model object's update handler: slide, turn, machine matrix, body walk, attached poses.
void F_001E1678(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 m = frame.Sp();
  const u32 r = R32(kSecondModelWord), d = DataBlock();
  const u32 moved = FloatAdd(R32(d + kTranslation), R32(r + kStep));
  const u32 target = R32(r + kTarget);
  const bool up = R8(r + kDirection) == 1;
  const bool before = up ? FloatBelow(moved, target) : FloatAbove(moved, target);
  W32(d + kTranslation, before ? moved : target);
  u32 a = FloatSub(R32(d + kRotation + 4), R32(kTurnStep));
  if (FloatAbove(a, R32(kTurnUpper))) {
    a = FloatSub(a, R32(kTurnDown));
  } else if (FloatBelow(a, R32(kTurnLower))) {
    a = FloatAdd(a, R32(kTurnUp));
  }
  W32(d + kRotation + 4, a);
  CallArgs(c, game::kSecondModelUpdate + 8, game::kIdentity4, {m});
  CallArgs(c, game::kSecondModelUpdate + 16, game::kRotate, {m, m, DataBlock() + kRotation});
  CallArgs(c, game::kSecondModelUpdate + 24, game::kTranslate, {m, m, DataBlock() + kTranslation});
  W32(R32(kSecondModelWord) + kPartCounter, 0);
  CallArgs(c, game::kSecondModelUpdate + 32, game::kWalker,
           {R32(DataBlock() + kBodyModel) + 16, m, R32(kSecondModelWord)});
  W32(R32(kSecondModelWord) + kPartCounter, 0);
  CallFrom(c, game::kSecondModelUpdate + 40, game::kAttachedPoses);
}

// The second model object's draw handler: a0 = slot (not read).
void F_001E17D0(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kSecondModelDraw + 8, game::kOpenSection, {0x47, 0x7100F, 1, 0});
  CallArgs(c, game::kSecondModelDraw + 16, game::kVuBase, {R32(kSecondModelWord) + kModelBaseB, 1, 0});
  W32(R32(kSecondModelWord) + kPartCounter, 0);
  CallArgs(c, game::kSecondModelDraw + 24, game::kBodyDraw1E1D18, {R32(DataBlock() + kBodyModel) + 16});
  // Tree i with its slot kind and side, from its own call site.
  const auto draw = [&](u32 i, u32 kind, u32 side, u32 site) {
    W32(R32(kSecondModelWord) + kPartCounter, 0);
    const u32 data = R32(DataBlock() + kTrees[i].model_word);
    CallArgs(c, site, game::kTreeDraw1E2650, {data, data + 16, R32(kSecondModelWord) + kTrees[i].block, kind, side});
  };
  if (PartWord(2) != -1) {
    if (PartWord(9) != -1 && (R8(DataBlock() + kTreeSwitches) & 1) != 0) {
      draw(0, 9, 0, game::kSecondModelDraw + 32);
      draw(1, 9, 1, game::kSecondModelDraw + 40);
    }
    if (PartWord(12) != -1 && R8(DataBlock() + kTiltSwitch) == 0) draw(4, 12, 0, game::kSecondModelDraw + 48);
    if (PartWord(13) != -1 && (R8(DataBlock() + kTreeSwitches) & 2) != 0) draw(5, 13, 0, game::kSecondModelDraw + 56);
  }
  if (PartWord(10) != -1) draw(2, 10, 0, game::kSecondModelDraw + 64);
  if (PartWord(11) != -1) draw(3, 11, 0, game::kSecondModelDraw + 72);
}

// The body part tree pose walker: a0 = part, a1 = parent matrix.
void F_001E1A50(lifted::Context& c) {
  const u32 part = Lo(c, kA0), parent = Lo(c, kA1);
  Frame frame(c, 96);
  const u32 local = frame.Sp(), angles = frame.Sp() + 64, position = frame.Sp() + 80;
  const u32 n = R32(R32(kSecondModelWord) + kPartCounter);
  const bool kept = n < kBodyEntries;
  const u32 world = kept ? R32(kSecondModelWord) + kBodyMatrices + 64 * n : parent;
  if (!kept) {
    // Past the body array: nothing is written for this part.
  } else if (R16(part + kPartGeometry) == 0xFFFF) {
    CallArgs(c, game::kWalker + 8, game::kCopyMatrix, {world, parent});
  } else {
    const u32 keys = R32(DataBlock() + kBodyModel) + R32(part + kPartKeys);
    PutArgs(c, {angles, keys + 0x40, keys + 0xC0, keys + 0x60, keys + 0xD0});
    CallFloats(c, game::kWalker + 16, game::kHermite, {0});
    for (u32 k = 0; k < 3; ++k) {
      u32 v = R32(angles + 4 * k);
      if (FloatAbove(v, R32(kWrapUpper))) {
        v = FloatSub(v, R32(kWrapPeriod));
      } else if (FloatBelow(v, R32(kWrapLower))) {
        v = FloatAdd(v, R32(kWrapPeriod));
      }
      W32(angles + 4 * k, v);
    }
    CallArgs(c, game::kWalker + 24, game::kIdentity, {local});
    PutArgs(c, {local, local});
    CallFloats(c, game::kWalker + 32, game::kRotateX, {R32(angles + 0)});
    PutArgs(c, {local, local});
    CallFloats(c, game::kWalker + 40, game::kRotateY, {R32(angles + 4)});
    PutArgs(c, {local, local});
    CallFloats(c, game::kWalker + 48, game::kRotZ, {R32(angles + 8)});
    PutArgs(c, {position, keys + 0x10, keys + 0x90, keys + 0x30, keys + 0xA0});
    CallFloats(c, game::kWalker + 56, game::kHermite, {0});
    if (R8(DataBlock() + kTiltSwitch) == 1 && (n == 17 || n == 13)) {
      PutArgs(c, {local, local});
      CallFloats(c, game::kWalker + 64, game::kRotateX, {R32(kBodyTilt)});
    }
    CallArgs(c, game::kWalker + 72, game::kTranslate, {local, local, position});
    CallArgs(c, game::kWalker + 80, game::kMatrixProduct, {world, parent, local});
  }
  const u32 counter = R32(kSecondModelWord) + kPartCounter;
  W32(counter, n + 1);
  if (const u32 child = R32(part + kPartChild); child != 0) {
    CallArgs(c, game::kWalker + 88, game::kWalker, {R32(DataBlock() + kBodyModel) + child, world});
  }
  if (const u32 sibling = R32(part + kPartSibling); sibling != 0) {
    CallArgs(c, game::kWalker + 96, game::kWalker, {R32(DataBlock() + kBodyModel) + sibling, parent});
  }
}

// The second model's body pass: a0 = part.
void F_001E1D18(lifted::Context& c) {
  const u32 part = Lo(c, kA0);
  Frame frame(c, 128);
  if (R16(part + kPartGeometry) != 0xFFFF) {
    const u32 n = R32(R32(kSecondModelWord) + kPartCounter);
    if (n < kBodyEntries) {
      const u32 model = R32(kSecondModelWord);
      PartDraw draw{c, game::kBodyDraw1E1D18, frame.Sp(), model};
      draw.Uploads(model + kBodyMatrices + 64 * n);
      const u32 d = DataBlock();
      const u32 row = game::kPieceMap + 48 * R8(d + kBodyEntry);
      const u32 list = d + kMachines + static_cast<u32>(60 * RS8(d + kMachineIndex));
      for (u32 e = 0; e < 10; ++e) {
        lifted::LoopHead(c, game::kBodyDraw1E1D18);
        const u32 at = row + 4 * e;
        const i32 first = RS8(at);
        if (first < 0) continue;
        const u32 k = R8(at + 3);
        if (R32(DataBlock() + kMeshBlocks + 8 * k) == 0) continue;
        if (!SlotTest(k, n, list)) continue;
        if (first <= static_cast<i32>(n) && static_cast<i32>(n) <= RS8(at + 1)) {
          draw.MeshLink(R32(DataBlock() + kMeshBlocks + 8 * R8(at + 3)), n + static_cast<u32>(RS8(at + 2)),
                        model + kSecondAlpha);
        }
      }
    }
  }
  const u32 counter = R32(kSecondModelWord) + kPartCounter;
  W32(counter, R32(counter) + 1);
  if (const u32 child = R32(part + kPartChild); child != 0) {
    CallArgs(c, game::kBodyDraw1E1D18 + 72, game::kBodyDraw1E1D18, {R32(DataBlock() + kBodyModel) + child});
  }
  if (const u32 sibling = R32(part + kPartSibling); sibling != 0) {
    CallArgs(c, game::kBodyDraw1E1D18 + 80, game::kBodyDraw1E1D18, {R32(DataBlock() + kBodyModel) + sibling});
  }
}

// The second model object's close handler: a0 = slot (not read).
void F_001E2080(lifted::Context& c) {
  const u32 r = R32(kSecondModelWord);
  if (r == 0 || R8(r + kCloseRequest) == 0) return;
  Frame frame(c, 16);
  const u32 d = DataBlock();
  const u32 s = R32(d + kFirstSlot);
  W32(game::kUpdateWords + 4 * s, R32(d + kKeptUpdate));
  W32(game::kDrawWords + 4 * s, R32(d + kKeptDraw));
  W32(game::kCloseWords + 4 * s, R32(d + kKeptClose));
  W32(d + kFirstTarget, R32(r + kHandTarget));
  W32(d + kFirstStep, R32(r + kHandStep));
  W8(d + kFirstDirection, R8(r + kHandDirection));
  CallArgs(c, game::kSecondClose + 8, game::kHeapFree, {r});
  W32(kSecondModelWord, 0);
}

// The attached part tree poses of the second model: no arguments.
void F_001E2118(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 tilt = frame.Sp();
  // Tree i at marker (a float's bits), its calls from site on.
  const auto pose = [&](u32 i, u32 marker, u32 site) {
    const AttachedTree& t = kTrees[i];
    PutArgs(c, {kAttachWork, R32(DataBlock() + t.mesh_word)});
    CallFloats(c, site, game::kMarkerMatrix, {marker});
    const u32 base = R32(kSecondModelWord) + t.block;
    CallArgs(c, site + 8, game::kMatrixProduct,
             {base, R32(kSecondModelWord) + kBodyMatrices + 64 * t.carrier, kAttachMatrix});
    if (i == 2 || i == 3) {
      const u32 d = DataBlock();
      const u32 number = R16(d + (i == 2 ? 0x8B54 : 0x8BF4));
      const i32 kind = RS8(R32(game::kPartDataWord) + 128 * number + 3);
      const u32 angle_a = i == 2 ? 0x0043FDBC : 0x0043FDC4, angle_b = i == 2 ? 0x0043FDC0 : 0x0043FDC8;
      if (kind == 2) {
        PutArgs(c, {tilt, game::kBaseMatrix});
        CallFloats(c, site + 16, game::kRotateX, {R32(angle_a)});
        CallArgs(c, site + 24, game::kMatrixProduct, {base, base, tilt});
      }
      if (kind == 3 && R8(DataBlock() + (i == 2 ? 0x8B50 : 0x8BF0)) == 0 && R8(DataBlock() + kModeByte) >= 2) {
        PutArgs(c, {tilt, game::kBaseMatrix});
        CallFloats(c, site + 32, game::kRotateX, {R32(angle_b)});
        CallArgs(c, site + 40, game::kMatrixProduct, {base, base, tilt});
      }
    }
    W32(game::kWalkCounter, 0);
    const u32 data = R32(DataBlock() + t.model_word);
    CallArgs(c, site + 48, game::kTreeWalk, {data, data + 16, base, base, 0, t.t1});
  };
  constexpr u32 kSix = 0x40C00000, kFour = 0x40800000, kTwo = 0x40000000, kZero = 0x00000000;
  constexpr u32 kEight = 0x41000000, kTen = 0x41200000, kEleven = 0x41300000;
  if (PartWord(9) != -1 && PartWord(2) != -1 && (R8(DataBlock() + kTreeSwitches) & 1) != 0) {
    pose(0, kSix, game::kAttachedPoses + 8);
    pose(1, kFour, game::kAttachedPoses + 64);
  }
  if (PartWord(10) != -1) pose(2, kTwo, game::kAttachedPoses + 120);
  if (PartWord(11) != -1) pose(3, kZero, game::kAttachedPoses + 176);
  if (PartWord(12) != -1 && PartWord(2) != -1 && R8(DataBlock() + kTiltSwitch) == 0) {
    const i32 w = PartWord(12);
    pose(4, w == 21 || w == 22 || w == 23 ? kEleven : kTen, game::kAttachedPoses + 232);
  }
  if (PartWord(13) != -1 && PartWord(2) != -1 && (R8(DataBlock() + kTreeSwitches) & 2) != 0) {
    pose(5, kEight, game::kAttachedPoses + 288);
  }
}

// The second model's attached-tree pass: as the first model's, over the second record.
void F_001E2650(lifted::Context& c) { TreeDraw(c, game::kTreeDraw1E2650, kSecondModelWord, true, kSecondAlpha); }

// The second model object's close request: no arguments.
void F_001E27E8(lifted::Context&) {
  const u32 r = R32(kSecondModelWord);
  if (r != 0) W8(r + kCloseRequest, 1);
}

// ---- the value display ----

// Create: a0 = ValueDisplayLayout.
void F_001E27F8(lifted::Context& c) {
  const u32 layout = Lo(c, kA0);
  i32 free_entry = -1;
  for (u32 i = 0; i < 5 && free_entry < 0; ++i) {
    lifted::LoopHead(c, game::kValueBox);
    if (R32(game::kValueTable + 4 * i) == 0) free_entry = static_cast<i32>(i);
  }
  if (free_entry < 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kValueBox + 8, game::kSlotAllocate, {R32(layout + 0x18)});
  const u32 slot = Lo(c, kV0);
  if (V0(c) < 0) return;
  MenuSlotRoutines(slot, game::kValueUpdate, game::kValueDraw, game::kValueClose);
  CallArgs(c, game::kValueBox + 16, game::kAllocate, {96, 0});
  const u32 r = Lo(c, kV0);
  W32(r + 0x44, slot);
  W32(game::kValueTable + 4 * static_cast<u32>(free_entry), r);
  W8(r + 0x54, 0);
  W32(r + 0x40, 0);
  W32(r + 0x48, R32(layout + 0x20));
  W8(r + 0x31, 1);
  W32(r + 0x50, FloatDiv(kFloatOne28, FloatFromInt(R32(layout + 0x1C))));
  W8(r + 0x20, 0x48);
  W8(r + 0x24, 0);
  W32(r + 0x4C, R32(layout + 0x10));
  W32(r + 0x00, R32(layout + 0x10));
  W32(r + 0x08, kFloatOne);
  W32(r + 0x04, R32(layout + 0x14));
  W32(r + 0x10, R32(layout + 0x00));
  W32(r + 0x14, R32(layout + 0x04));
  W32(r + 0x18, R32(layout + 0x08));
  W32(r + 0x1C, 0);
  W32(r + 0x28, 0);
  W8(r + 0x30, R8(layout + 0x24));
}

// Update handler: a0 = slot.
void F_001E29C8(lifted::Context& c) {
  const i32 found = FindRecord(c, game::kValueUpdate, game::kValueTable, 5, 0x44, Lo(c, kA0));
  if (found < 0) return;
  const u32 r = R32(game::kValueTable + 4 * static_cast<u32>(found));
  if (R32(game::kDecided) == 0) {
    const u32 sum = FloatAdd(R32(r + 0x1C), R32(r + 0x50));
    W32(r + 0x1C, FloatValue(sum) >= 128.0f ? kFloatOne28 : sum);
  } else {
    const u32 difference = FloatSub(R32(r + 0x1C), R32(kValueFade));
    W32(r + 0x1C, FloatValue(difference) <= 0.0f ? 0 : difference);
    if (IntFromFloat(R32(r + 0x1C)) == 0) W8(r + 0x54, 1);
  }
  if (R32(r + 0x40) < 1000000) W32(r + 0x40, R32(r + 0x40) + 1);
}

// Draw handler: a0 = slot.
void F_001E2AC0(lifted::Context& c) {
  const i32 found = FindRecord(c, game::kValueDraw, game::kValueTable, 5, 0x44, Lo(c, kA0));
  if (found < 0) return;
  const u32 r = R32(game::kValueTable + 4 * static_cast<u32>(found));
  Frame frame(c, 80);
  const u32 text = frame.Sp();
  CallArgs(c, game::kValueDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  CallArgs(c, game::kValueDraw + 16, game::kSprintf, {text, kValueFormat, R32(r + 0x48)});
  W32(r + 0x2C, text);
  CallArgs(c, game::kValueDraw + 24, game::kTextWidth, {text});
  W32(r + 0x00, FloatSub(R32(r + 0x4C), FloatFromInt(Lo(c, kV0))));
  CallArgs(c, game::kValueDraw + 32, game::kDrawText, {r});
  CallFrom(c, game::kValueDraw + 40, game::kCloseSection);
}

// Close handler: a0 = slot.
void F_001E2B90(lifted::Context& c) {
  const i32 found = FindRecord(c, game::kValueClose, game::kValueTable, 5, 0x44, Lo(c, kA0));
  if (found < 0) return;
  const u32 r = R32(game::kValueTable + 4 * static_cast<u32>(found));
  if (R8(r + 0x54) == 0) return;
  Frame frame(c, 16);
  MenuSlotRoutines(R32(r + 0x44), 0, 0, 0);
  CallArgs(c, game::kValueClose + 8, game::kHeapFree, {r});
  W32(game::kValueTable + 4 * static_cast<u32>(found), 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001E04B8, F_001E04B8, nullptr, 400},
    {0x001E0648, F_001E0648, nullptr, 768},
    {0x001E0948, F_001E0948, nullptr, 136},
    {0x001E09D0, F_001E09D0, nullptr, 88},
    {0x001E0A28, F_001E0A28, nullptr, 104},
    {0x001E0A90, F_001E0A90, nullptr, 16},
    {0x001E0AA0, F_001E0AA0, nullptr, 16},
    {0x001E0AB0, F_001E0AB0, nullptr, 456},
    {0x001E0C78, F_001E0C78, nullptr, 432},
    {0x001E0E28, F_001E0E28, nullptr, 912},
    {0x001E11B8, F_001E11B8, nullptr, 488},
    {0x001E13A0, F_001E13A0, nullptr, 184},
    {0x001E1458, F_001E1458, nullptr, 56},
    {0x001E1490, F_001E1490, nullptr, 48},
    {0x001E14C0, F_001E14C0, nullptr, 440},
    {0x001E1678, F_001E1678, nullptr, 344},
    {0x001E17D0, F_001E17D0, nullptr, 640},
    {0x001E1A50, F_001E1A50, nullptr, 712},
    {0x001E1D18, F_001E1D18, nullptr, 872},
    {0x001E2080, F_001E2080, nullptr, 152},
    {0x001E2118, F_001E2118, nullptr, 1336},
    {0x001E2650, F_001E2650, nullptr, 408},
    {0x001E27E8, F_001E27E8, nullptr, 16},
    {0x001E27F8, F_001E27F8, nullptr, 464},
    {0x001E29C8, F_001E29C8, nullptr, 248},
    {0x001E2AC0, F_001E2AC0, nullptr, 208},
    {0x001E2B90, F_001E2B90, nullptr, 184},
};
// clang-format on
