// The hub screen's objects (guest 0x1faf08-0x1fd697): the hub scene object (its creation,
// update, draw and close routines: 105 copies of one model in three columns that spin, drift and
// fade), the hub menu object's creation, update, draw and close routines, the hub ring object
// (six copies of one model on a circle), the hub center model object's creation and the
// per-frame update of hub model object A (its fade-in by the hub start byte and its outro curves).
//
// How these functions are written:
//  - The hub scene's creation keeps its two matrices, the gradient colours A and B and two work
//    vectors in its 272-byte frame (+0x00, +0x40, +0x80, +0x90, +0xa0, +0xb0); the gradient
//    colour A stays in its frame slot from one piece to the next.
//  - The hub scene update saves f20 (+0x90) and f21 (+0x98) in its 160-byte frame and holds the
//    radii 100.0 and 0.0 in them while it places the pieces; the hub menu creation saves f20 at
//    +208 of its 224-byte frame and holds 1.0 in it.
//  - The hub menu draw stores the far clip 65536.0 at 0(sp) of its 240-byte frame for each
//    projection it builds; its matrices M and N lie at +16 and +80.
//  - The float constants these routines write or compute with (-1.0, -48.0, 13.0, 63.0, 76.0,
//    128.0, 100.0, 20.0, 25.0, 90.0, 1000.0, 0.5, 512.0, 2048.0, 65536.0, 32.0, 4.0, 163.0,
//    150.0, 728.0 and the refusal dialog's corners) are immediates of their code; every other
//    float is game data read at each use.
//  - The hub menu update is in the per-instruction form. The addresses its stretches start at
//    (the entry, the schedule, the gate with the two named delay slots 0x1fbee4 and 0x1fbef4,
//    the entry check, accept, refusal, 0x1fc0d0, the decided test, collapse, re-entry test,
//    fly-in, copy steps, exit choice, 0x1fc24c, 0x1fc25c, the re-entry path, the dispatch, the
//    jump 0x1fc46c and its empty delay slot, the six case bodies, the delay slots 0x1fc6e4,
//    0x1fc718 and 0x1fc860, the return block, the task store, the exit's steps 0x1fc864,
//    0x1fc868, 0x1fc86c, 0x1fc888, 0x1fc88c and the last delay slot 0x1fc894) cut it into
//    stretches, each charged on every arrival, one unit an instruction; a branch falling through
//    into a named delay slot enters the next stretch after it. The unnamed loops (the flag scan,
//    the copy steps, the copy folds and caps) charge each further pass one unit at their
//    stretch's first address. A table word inside a stretch enters it there; 0x1fc894 releases
//    the frame and goes on at 0x1fc898 through the dispatcher; a word outside the routine is a
//    jump there with the frame still open. ra and s0 are kept at +0x90 and +0x80 of its
//    160-byte frame and reloaded from there; the refusal builds the dialog block at 0(sp) and
//    has the text centred into +0x70.
//  - The update's readings where the game's registers are not known: s0 = 0x400000 is set by the
//    item dispatch (the case bodies reach the menu state block through it); the re-entry path
//    hands the record on in v1 as the normal path does, and 0x1fc3e0 moves it into a0 for the
//    exit; the copy steps read the record and frame count again; the gate's screen-state-2 path
//    goes on right after the delay slot 0x1fbee4.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// HubSceneObject.
constexpr u32 kSceneSize = 0x2170, kSceneSlot = 322;
constexpr u32 kColumn = 0xAF0, kPieces = 35;
constexpr u32 kTilt = 0x10, kPosition = 0x240, kColour = 0x470, kFadeIn = 0x6A0, kFadeOut = 0x8D0;
constexpr u32 kDirection = 0x20E0, kPreset = 0x2120, kFrameCount = 0x2160, kSpinAngle = 0x2164,
              kSpinSpeed = 0x2168, kZSpeed = 0x216C;
// The hub scene's game data.
constexpr u32 kGradientA = 0x00435810, kGradientB = 0x00435820;
constexpr u32 kZSpeedData = 0x0043FDE4, kSpinSpeedData = 0x0043FDE8, kFirstZ = 0x0043FDEC, kTiltX = 0x0043FDF0;
constexpr u32 kSpinHigh = 0x0043FE14, kSpinDown = 0x0043FE18, kSpinLow = 0x0043FE1C, kSpinUp = 0x0043FE20;

// HubMenuObject.
constexpr u32 kHubSize = 496, kHubSlotNumber = 3;
constexpr u32 kHubDirection = 0x00, kHubPreset = 0x40, kModelColour = 0x80, kModelPosition = 0x90,
              kModelAngles = 0xA0, kHubSlot = 0xB0, kHubFrames = 0xB4, kHubUnused = 0xB8, kCollapseSteps = 0xBC,
              kVerticalScale = 0xC0, kHorizontalScale = 0xC4, kDispatchPending = 0xC8, kRemoveRequest = 0xC9,
              kCopies = 0xD0, kCopySize = 48;
// The hub menu's game data.
constexpr u32 kHubPresetData = 0x00435830, kStartAngle = 0x0043FE24, kCopyZ = 0x0043FE28, kCopyAngle = 0x0043FE2C,
              kCopyZStep = 0x0043FE30, kCopyAngleStep = 0x0043FE34, kSqueezedFar = 0x0043FE7C, kPlainFar = 0x0043FE80;

// HubRingObject.
constexpr u32 kRingSize = 384, kRingSlotNumber = 4;
constexpr u32 kElements = 0x10, kRingDirection = 0xD0, kRingPreset = 0x110, kRingColour = 0x150, kRingAngles = 0x160,
              kRingFrames = 0x170;
// The ring's game data.
constexpr u32 kRingAngleStep = 0x0043FE84, kRingTiltData = 0x0043FE88, kRingZStep = 0x0043FE8C,
              kRingFadeStep = 0x0043FE90;

// HubCenterModelObject.
constexpr u32 kCenterSize = 224, kCenterSlotNumber = 2;
constexpr u32 kCenterPresetData = 0x00435890, kCenterZData = 0x0043FE94;

// EE single-precision bit patterns of the immediates.
constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kFMinus1 = 0xBF800000, kFMinus48 = 0xC2400000,
              kF13 = 0x41500000, kF63 = 0x427C0000, kF76 = 0x42980000, kF128 = 0x43000000, kF100 = 0x42C80000,
              kF20 = 0x41A00000, kF25 = 0x41C80000, kF90 = 0x42B40000, kF1000 = 0x447A0000, kFHalf = 0x3F000000,
              kF512 = 0x44000000, kF2048 = 0x45000000, kF65536 = 0x47800000, kF32 = 0x42000000,
              kF4 = 0x40800000, kF163 = 0x43230000, kF150 = 0x43160000;

// Empties the slot of the object whose record holds its slot number at slot_offset, frees the
// record and clears the record-address word.
void RemoveObject(Context& c, u32 site, u32 word, u32 slot_offset) {
  const u32 record = R32(word);
  const u32 slot = R32(record + slot_offset);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  CallArgs(c, site, game::kHeapFree, {record});
  W32(word, 0);
}

// Eight 8-byte moves of 64 bytes.
void Copy64(u32 to, u32 from) {
  for (u32 k = 0; k < 64; k += 8) W64(to + k, R64(from + k));
}

// The menu view-to-screen matrix built with the scales h and v and the far bound far, then the
// world-to-screen matrix from it; the far clip 65536.0 at 0(sp).
void BuildProjection(Context& c, u32 site, u32 h, u32 v, u32 far) {
  W32(Sp(c), kF65536);
  PutArgs(c, {game::kViewScreen});
  CallFloats(c, site, game::kProjection, {kF512, h, v, kF2048, kF2048, kF1, far, kF1});
  CallArgs(c, site + 8, game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView});
}

}  // namespace

// The hub scene creation: no arguments; v0 = the result of the opening sound.
void F_001FAF08(lifted::Context& c) {
  auto pass = [&] { lifted::LoopHead(c, game::kHubInit); };
  Frame frame(c, 0x110);
  const u32 sp = frame.Sp();
  const u32 l0 = sp, l1 = sp + 0x40, a = sp + 0x80, b = sp + 0x90;
  CallArgs(c, game::kHubInit + 8, game::kFill, {l0, 0, 64});
  W32(l0 + 0x20, kFMinus1);
  Copy64(l1, game::kPresetData);
  if (R32(game::kSceneWord) != 0) RemoveObject(c, game::kHubInit + 16, game::kSceneWord, 0);
  CallArgs(c, game::kHubInit + 24, game::kSlotAllocate, {kSceneSlot});
  const u32 slot = Lo(c, kV0);
  MenuSlotRoutines(slot, game::kHubSceneUpdate, game::kSceneDraw, game::kHubSceneClose);
  CallArgs(c, game::kHubInit + 32, game::kAllocate, {kSceneSize, 0});
  u32 r = Lo(c, kV0);
  W32(r + 0, slot);
  W32(r + kZSpeed, R32(kZSpeedData));
  W32(r + kSpinSpeed, R32(kSpinSpeedData));
  W32(game::kSceneWord, r);
  W32(r + kFrameCount, 0);
  W32(r + kSpinAngle, 0);
  CallArgs(c, game::kHubInit + 40, game::kCopyMatrix, {r + kDirection, l0});
  CallArgs(c, game::kHubInit + 48, game::kCopyMatrix, {R32(game::kSceneWord) + kPreset, l1});
  W64(a, R64(kGradientA));
  W64(a + 8, R64(kGradientA + 8));
  W64(b, R64(kGradientB));
  W64(b + 8, R64(kGradientB + 8));

  r = R32(game::kSceneWord);
  auto piece = [&](u32 column, u32 array, u32 i) { return r + array + kColumn * column + 16 * i; };
  u32 z = R32(kFirstZ);
  for (u32 i = 0; i < kPieces; ++i) {
    pass();
    W32(piece(2, kPosition, i) + 8, z);
    W32(piece(1, kPosition, i) + 8, z);
    W32(piece(0, kPosition, i) + 8, z);
    W32(piece(2, kPosition, i) + 12, kF1);
    z = FloatAdd(z, kFMinus48);
    W32(piece(1, kPosition, i) + 12, kF1);
    W32(piece(0, kPosition, i) + 12, kF1);
  }
  const u32 tilt = R32(kTiltX);
  for (u32 i = 0; i < kPieces; ++i) {
    pass();
    for (u32 column = 0; column < 3; ++column) StoreFourWords(piece(column, kTilt, i), tilt, kF0, kF0, kF1);
  }
  u32 d[3];
  for (u32 k = 0; k < 3; ++k) d[k] = FloatDiv(FloatSub(R32(a + 4 * k), R32(b + 4 * k)), kF13);
  for (u32 p = 15; p <= 27; ++p) {
    pass();
    u32 colour[3];
    for (u32 k = 0; k < 3; ++k) {
      u32 v = FloatSub(R32(a + 4 * k), d[k]);
      if (!(FloatValue(v) > 0.0f)) v = kF0;
      W32(a + 4 * k, v);
    }
    for (u32 k = 0; k < 3; ++k) colour[k] = FloatDiv(R32(a + 4 * k), kF63);
    for (u32 column = 0; column < 3; ++column) {
      StoreFourWords(piece(column, kFadeIn, p), colour[0], colour[1], colour[2], kF128);
    }
    for (u32 k = 0; k < 3; ++k) colour[k] = FloatDiv(colour[k], kF76);
    for (u32 column = 0; column < 3; ++column) {
      StoreFourWords(piece(column, kFadeOut, p), colour[0], colour[1], colour[2], kF128);
    }
  }
  for (u32 i = 0; i <= 14; ++i) {
    pass();
    for (u32 column = 0; column < 3; ++column) {
      StoreFourWords(piece(column, kFadeIn, i), R32(0x0043FDF8), R32(0x0043FDFC), R32(0x0043FE00), kF128);
      StoreFourWords(piece(column, kFadeOut, i), R32(0x0043FE04), R32(0x0043FDF4), R32(0x0043FE08), kF128);
    }
  }
  for (u32 i = 28; i < kPieces; ++i) {
    pass();
    for (u32 column = 0; column < 3; ++column) {
      StoreFourWords(piece(column, kFadeIn, i), kF0, kF0, R32(0x0043FE0C), kF128);
      StoreFourWords(piece(column, kFadeOut, i), kF0, kF0, R32(0x0043FE10), kF128);
    }
  }
  for (u32 column = 0; column < 3; ++column) {
    pass();
    for (u32 i = 0; i < kPieces; ++i) {
      pass();
      StoreFourWords(piece(column, kColour, i), kF0, kF0, kF0, kF128);
    }
  }

  const i32 state = RS32(game::kMenuState);
  W32(game::kCreatedFlag, 1);
  W32(game::kOutro, 0);
  if (state == 1) {
    W32(game::kHubItem, 1);
  } else if (state == 0 || state == 2 || state == 7) {
    W32(game::kHubItem, 0);
  }
  W8(game::kReentry, 0);
  CallArgs(c, game::kHubInit + 56, game::kSound198858, {0x3F0, 0x7F});
}

// The hub scene update: a0 = the slot (not read).
void F_001FB528(lifted::Context& c) {
  auto pass = [&] { lifted::LoopHead(c, game::kHubSceneUpdate); };
  Frame frame(c, 0xA0);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  W32(sp + 0x98, f21);
  W32(sp + 0x90, f20);
  struct Restore {
    Context& c;
    u32 f20, f21;
    ~Restore() {
      c.fpr[20] = f20;
      c.fpr[21] = f21;
    }
  } restore{c, f20, f21};

  u32 r = R32(game::kSceneWord);
  if (RS32(r + kFrameCount) <= 99999) W32(r + kFrameCount, R32(r + kFrameCount) + 1);
  if (RS32(r + kFrameCount) == 1) return;

  const u32 angle = FloatAdd(R32(r + kSpinSpeed), R32(r + kSpinAngle));
  W32(r + kSpinAngle, angle);
  if (FloatAbove(angle, R32(kSpinHigh))) {
    W32(r + kSpinAngle, FloatSub(angle, R32(kSpinDown)));
  } else if (FloatAbove(R32(kSpinLow), angle)) {
    W32(r + kSpinAngle, FloatAdd(R32(kSpinUp), angle));
  }

  auto piece = [&](u32 column, u32 array, u32 i) { return R32(game::kSceneWord) + array + kColumn * column + 16 * i; };
  for (u32 column = 0; column < 3; ++column) {
    pass();
    for (u32 i = 0; i < kPieces; ++i) {
      pass();
      const u32 p = piece(column, kPosition, i);
      W32(p + 8, FloatAdd(R32(R32(game::kSceneWord) + kZSpeed), R32(p + 8)));
    }
  }

  c.fpr[20] = kF100;
  c.fpr[21] = kF0;
  for (u32 column = 0; column < 3; ++column) {
    pass();
    for (u32 i = 0; i < kPieces; ++i) {
      pass();
      const u32 s = CallFloats(c, game::kHubSceneUpdate + 8, game::kSine, {R32(R32(game::kSceneWord) + kSpinAngle)});
      const u32 x = column == 0   ? FloatMul(s, c.fpr[21])
                    : column == 1 ? FloatMul(s, c.fpr[20])
                                  : FloatMul(FloatNeg(s), c.fpr[20]);
      W32(piece(column, kPosition, i), x);
      const u32 k = CallFloats(c, game::kHubSceneUpdate + 16, game::kCos, {R32(R32(game::kSceneWord) + kSpinAngle)});
      const u32 y = column == 0   ? FloatMul(c.fpr[21], k)
                    : column == 1 ? FloatMul(FloatNeg(k), c.fpr[20])
                                  : FloatMul(c.fpr[20], k);
      W32(piece(column, kPosition, i) + 4, y);
    }
  }

  for (u32 column = 0; column < 3; ++column) {
    pass();
    for (u32 i = 0; i < kPieces; ++i) {
      pass();
      if (FloatBelow(R32(piece(column, kPosition, i) + 8), kF0)) continue;
      const u32 colour = piece(column, kColour, i);
      if (RS32(R32(game::kSceneWord) + kFrameCount) < 64) {
        const u32 step = piece(column, kFadeIn, i);
        for (u32 k = 0; k < 12; k += 4) W32(colour + k, FloatAdd(R32(colour + k), R32(step + k)));
      } else {
        const u32 step = piece(column, kFadeOut, i);
        for (u32 k = 0; k < 12; k += 4) {
          const u32 v = FloatSub(R32(colour + k), R32(step + k));
          W32(colour + k, FloatValue(v) > 0.0f ? v : kF0);
        }
      }
    }
  }

  if (RS32(R32(game::kSceneWord) + kFrameCount) == 49) CallFrom(c, game::kHubSceneUpdate + 24, game::kHubCreate);
}

// The hub scene draw: a0 = the slot (not read); v0 = 0.
void F_001FB878(lifted::Context& c) {
  auto pass = [&] { lifted::LoopHead(c, game::kSceneDraw); };
  Frame frame(c, 304);
  const u32 m = frame.Sp(), n = m + 0x40, test = m + 0x80;
  W64(test, 0x51001);
  CallArgs(c, game::kSceneDraw + 8, game::kCacheRange, {test, test});
  const u64 value = R64(test);
  c.gpr[kA1] = value;
  Set(c, kA0, 0x47);
  Set(c, kA2, 1);
  Set(c, kA3, 0);
  CallFrom(c, game::kSceneDraw + 16, game::kOpenSection);
  CallArgs(c, game::kSceneDraw + 24, game::kVuBase, {R32(game::kSceneWord) + kPreset, 1, 0});
  for (u32 column = 0; column < 3; ++column) {
    pass();
    for (u32 i = 0; i < kPieces; ++i) {
      pass();
      const u32 r = R32(game::kSceneWord);
      const u32 p = r + kColumn * column + 16 * i;
      if (FloatBelow(R32(p + 0x248), kF0)) continue;
      CallArgs(c, game::kSceneDraw + 32, game::kVuColour, {p + kColour, 1, 0});
      CallArgs(c, game::kSceneDraw + 40, game::kIdentity4, {m});
      c.fpr[12] = R32(r + kSpinAngle);
      CallArgs(c, game::kSceneDraw + 48, game::kRotateY, {m, m});
      CallArgs(c, game::kSceneDraw + 56, game::kRotate, {m, m, p + kTilt});
      CallArgs(c, game::kSceneDraw + 64, game::kProduct, {n, r + kDirection, m});
      CallArgs(c, game::kSceneDraw + 72, game::kTranslate, {m, m, p + kPosition});
      CallArgs(c, game::kSceneDraw + 80, game::kProduct, {m, game::kWorldToScreen, m});
      CallArgs(c, game::kSceneDraw + 88, game::kVuPart, {m, 1, 0});
      CallArgs(c, game::kSceneDraw + 96, game::kVuRows, {n, 5, 1});
      CallArgs(c, game::kSceneDraw + 104, game::kPackEntry, {R32(game::kPackWord), 8});
      CallArgs(c, game::kSceneDraw + 112, game::kMesh, {Lo(c, kV0)});
      CallFrom(c, game::kSceneDraw + 120, game::kCloseSection);
    }
  }
  Set(c, kV0, 0);
}

// The hub scene close routine: a0 = the slot (not read); removes the object once piece 0 of
// column 0 lies below z = 0.
void F_001FBA58(lifted::Context& c) {
  const u32 r = R32(game::kSceneWord);
  if (!FloatBelow(R32(r + 0x248), kF0)) return;
  Frame frame(c, 16);
  RemoveObject(c, game::kHubSceneClose + 8, game::kSceneWord, 0);
}

// The hub menu creation: no arguments.
void F_001FBAC8(lifted::Context& c) {
  auto pass = [&] { lifted::LoopHead(c, game::kHubCreate); };
  Frame frame(c, 224);
  const u32 sp = frame.Sp();
  const u32 direction = sp, preset = sp + 0x40;
  const u32 f20 = c.fpr[20];
  W32(sp + 208, f20);
  c.fpr[20] = kF1;
  struct Restore {
    Context& c;
    u32 f20;
    ~Restore() { c.fpr[20] = f20; }
  } restore{c, f20};

  CallArgs(c, game::kHubCreate + 8, game::kFill, {direction, 0, 64});
  W32(direction + 32, kFMinus1);
  Copy64(preset, kHubPresetData);
  if (R32(game::kHubWord) != 0) RemoveObject(c, game::kHubCreate + 16, game::kHubWord, kHubSlot);
  CallArgs(c, game::kHubCreate + 24, game::kSlotAllocate, {kHubSlotNumber});
  const u32 slot = Lo(c, kV0);
  MenuSlotRoutines(slot, game::kUpEntry, game::kHubDraw, game::kHubClose);
  CallArgs(c, game::kHubCreate + 32, game::kAllocate, {kHubSize, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kHubWord, r);
  W8(r + kDispatchPending, 0);
  W32(r + kHubSlot, slot);
  W32(r + kHubFrames, 0);
  W32(r + kVerticalScale, kFHalf);
  W32(r + kCollapseSteps, 0);
  W32(r + kHorizontalScale, c.fpr[20]);
  W8(r + kRemoveRequest, 0);
  W32(r + kHubUnused, 0);
  CallArgs(c, game::kHubCreate + 40, game::kCopyMatrix, {r + kHubDirection, direction});
  CallArgs(c, game::kHubCreate + 48, game::kCopyMatrix, {r + kHubPreset, preset});
  W32(r + 0x8C, kF128);
  W32(r + 0x80, kF20);
  W32(r + 0x88, kF20);
  W32(r + 0x84, kF20);
  W32(r + 0x90, kF0);
  W32(r + 0x94, kF0);
  W32(r + 0x98, kF0);
  W32(r + 0x9C, c.fpr[20]);
  W32(r + 0xA0, kF0);
  W32(r + 0xA4, kF0);
  W32(r + 0xA8, R32(kStartAngle));
  W32(r + 0xAC, c.fpr[20]);
  if (RS8(game::kReentry) != 0) {
    W32(r + kHubFrames, 10000);
    W32(r + 0x98, kF1000);
    W32(r + 0xA8, kF0);
    W32(r + 0x88, kF128);
    W32(r + 0x84, kF128);
    W32(r + 0x80, kF128);
    W32(r + 0x8C, kF0);
  }
  u32 brightness = kF90, z = R32(kCopyZ), term = R32(kCopyAngle);
  for (u32 i = 0; i < 3; ++i) {
    pass();
    const u32 e = r + kCopies + kCopySize * i;
    W32(e + 0x00, kF0);
    W32(e + 0x04, kF0);
    W32(e + 0x0C, c.fpr[20]);
    W32(e + 0x10, brightness);
    W32(e + 0x08, z);
    W32(e + 0x28, FloatAdd(R32(kStartAngle), term));
    W32(e + 0x20, kF0);
    W32(e + 0x24, kF0);
    W32(e + 0x2C, c.fpr[20]);
    W32(e + 0x18, brightness);
    W32(e + 0x14, brightness);
    W32(e + 0x1C, kF128);
    brightness = FloatSub(brightness, kF25);
    z = FloatSub(z, R32(kCopyZStep));
    term = FloatSub(term, R32(kCopyAngleStep));
  }
  W32(game::kCreatedFlag, 1);
  CallArgs(c, game::kHubCreate + 56, game::kRepeatOn, {0, 0, 0x20, 20, 10});
  CallArgs(c, game::kHubCreate + 64, game::kRepeatOn, {0, 0, 0x80, 20, 10});
}

// ---- the hub menu update ----

namespace {

// The stretches of the update, each the step that starts at its address (in the code's order).
constexpr u32 kUpSchedule = 0x001FBDC4, kUpGate = 0x001FBEA8, kUpGateHeld = 0x001FBEE4, kUpGatePress = 0x001FBEF4,
              kUpCheck = 0x001FBF34, kUpAccept = 0x001FBF84, kUpRefuse = 0x001FBFAC, kUpGateExit = 0x001FC0D0,
              kUpDecided = 0x001FC0D4, kUpCollapse = 0x001FC0DC, kUpReentryTest = 0x001FC18C, kUpFlyIn = 0x001FC198,
              kUpCopySteps = 0x001FC1F8, kUpExitChoice = 0x001FC23C, kUpPin = 0x001FC24C, kUpNormal = 0x001FC25C,
              kUpReentry = 0x001FC388, kUpDispatch = 0x001FC3E0, kUpJump = 0x001FC46C, kUpJumpSlot = 0x001FC470,
              kUpExitWordSlot = 0x001FC6E4, kUpReturnBlock = 0x001FC6E8, kUpReturnSlot = 0x001FC718,
              kUpTaskStore = 0x001FC858, kUpTaskSlot = 0x001FC860, kUpExitReload = 0x001FC864, kUpExit = 0x001FC868,
              kUpExitStep = 0x001FC86C, kUpPlainReturn = 0x001FC888, kUpRestore = 0x001FC88C, kUpLast = 0x001FC894;
bool UpdateNamed(u32 t) {
  switch (t) {
    case game::kUpEntry: case kUpSchedule: case kUpGate: case kUpGateHeld: case kUpGatePress: case kUpCheck:
    case kUpAccept: case kUpRefuse: case kUpGateExit: case kUpDecided: case kUpCollapse: case kUpReentryTest:
    case kUpFlyIn: case kUpCopySteps: case kUpExitChoice: case kUpPin: case kUpNormal: case kUpReentry:
    case kUpDispatch:
    case kUpJump:
    case kUpJumpSlot:
    case game::kUpMachine:
    case game::kUpSubScreen:
    case game::kUpSecondSub:
    case game::kUpFirstSub: case kUpExitWordSlot: case kUpReturnBlock: case kUpReturnSlot: case game::kUpRecordList:
    case game::kUpFirstScreen: case kUpTaskStore: case kUpTaskSlot: case kUpExitReload: case kUpExit: case kUpExitStep:
    case kUpPlainReturn: case kUpRestore: case kUpLast:
      return true;
    default:
      return false;
  }
}

// The update's call sites that are not known, in calling order.
constexpr u32 UpSite(u32 k) { return game::kUpEntry + 8 * k; }

constexpr u32 kFrameBytes = 0xA0, kSavedRa = 0x90, kSavedS0 = 0x80, kCentreX = 0x70;
constexpr u32 kStateBlock = 0x79B0;  // s0 - 0x79b0 = the MenuStateBlock
constexpr u32 kChoice = 0x14, kStateA = 0x294, kStateB = 0x298, kCursor = 0x29C, kMenuDecided = 0x2A0,
              kExitWord = 0x2A4, kStateWord = 0x2B4, kOutcome = 0x2B8;
// The collapse, fly-in, fold and re-entry constants of the game's data.
constexpr u32 kCollapseV = 0x0043FE38, kCollapseH = 0x0043FE3C, kFadeStep = 0x0043FE40, kColourStep = 0x0043FE44,
              kZStep = 0x0043FE48, kTurnStep = 0x0043FE4C, kCopyZMove = 0x0043FE50, kCopyTurn = 0x0043FE54,
              kAngleHigh = 0x0043FE58, kAngleDown = 0x0043FE5C, kAngleLow = 0x0043FE60, kAngleUp = 0x0043FE64,
              kCopyHigh = 0x0043FE68, kCopyWrap = 0x0043FE6C, kCopyLow = 0x0043FE70, kReentryZ = 0x0043FE74,
              kReentryAlpha = 0x0043FE78;
constexpr u32 kF728 = 0x44360000, kF130 = 0x43020000, kF180 = 0x43340000, kF510 = 0x43FF0000,
              kF268 = 0x43860000, kF138 = 0x430A0000, kF188 = 0x433C0000, kF502 = 0x43FB0000,
              kF260 = 0x43820000, kF146 = 0x43120000, kF192 = 0x43400000, kF220 = 0x435C0000;

u32 StateWord(const Context& c, u32 offset) { return Lo(c, kS0) - kStateBlock + offset; }
u32 HubFrames() { return R32(R32(game::kHubWord) + kHubFrames); }
bool OneOrTwo(u32 m) { return m - 1 < 2; }

// Takes the hub menu object out of the object table; its record stays.
void LeaveTable() {
  const u32 slot = R32(R32(game::kHubWord) + kHubSlot);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
}

// The registers the task store takes: v0, a0 = task slot i's routine and argument words,
// v1 = the re-entry routine.
void TaskRegisters(Context& c, u32 i) {
  Set(c, kV0, game::kTaskRoutines + 4 * i);
  Set(c, kV1, game::kReentryRoutine);
  Set(c, kA0, game::kTaskArguments + 4 * i);
}

// Takes a value capped at 128.0.
void Cap128(u32 a) {
  if (FloatBelow(kF128, R32(a))) W32(a, kF128);
}

}  // namespace

// The hub menu update: a0 = the slot (not read).
void F_001FBDB0(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kUpEntry;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kHubDraw, UpdateNamed));
    switch (at) {
      case game::kUpEntry: {
        const u32 sp = OpenFrame(c, kFrameBytes);
        W64(sp + kSavedRa, c.gpr[kRa]);
        W64(sp + kSavedS0, c.gpr[kS0]);
        at = RS8(game::kReentry) != 0 ? kUpGate : kUpSchedule;
        break;
      }
      case kUpSchedule:
        if (HubFrames() == 60) {
          CallFrom(c, UpSite(1), game::kScene);
          CallFrom(c, UpSite(2), game::kRingCreate);
        }
        if (HubFrames() == 78) CallFrom(c, UpSite(3), game::kCenterCreate);
        if (HubFrames() == 75) CallFrom(c, UpSite(4), game::kModelObject);
        if (HubFrames() == 85) PlaySound(c, UpSite(5), 1010);
        if (HubFrames() == 95) CallFrom(c, UpSite(6), game::kSpriteObject);
        if (HubFrames() == 60) CallFrom(c, UpSite(7), game::kVignette);
        if (HubFrames() == 120) {
          CallArgs(c, UpSite(8), game::kItemObject, {0});
          if (HubFrames() == 120) CallArgs(c, UpSite(9), game::kSlotNineObject, {0});
        }
        at = kUpGate;
        break;
      case kUpGate:
        // Screen state 2 goes on to the dialog test; otherwise only the frame-150 check passes.
        if (R32(game::kScreenState) != 2) {
          if (!OneOrTwo(R32(game::kMenuState))) {
            at = kUpGateExit;
            break;
          }
          Set(c, kA3, R32(game::kOutro));
          if (HubFrames() != 150) {
            at = kUpDecided;
            break;
          }
        }
        at = kUpGateHeld;
        entry.Enter(kUpGateHeld + 4);
        break;
      case kUpGateHeld:
        Set(c, kA3, R32(game::kOutro));
        if (RS8(game::kDialog) != 0) {
          at = kUpDecided;
          break;
        }
        at = kUpGatePress;
        entry.Enter(kUpGatePress + 4);
        break;
      case kUpGatePress:
        Set(c, kA3, R32(game::kOutro));
        if ((R64(game::kMenuPadWord) & 0x20000000) != 0 || (OneOrTwo(R32(game::kMenuState)) && HubFrames() == 150)) {
          at = kUpCheck;
        } else {
          at = kUpDecided;
        }
        break;
      case kUpCheck: {
        // Category 1 of both flag tables, one byte of each a pass; a hub item other than 0 is
        // allowed after the first pass.
        const u32 t1 = R32(game::kFirstFlags), t2 = R32(game::kSecondFlags), k = R32(game::kHubItem);
        bool allowed = false;
        for (u32 i = 0; i < 64 && !allowed; ++i) {
          if (i != 0) lifted::LoopHead(c, kUpCheck);
          allowed = R8(t1 + 0x40 + i) != 0 || R8(t2 + 0x40 + i) != 0 || k != 0;
        }
        at = allowed ? kUpAccept : kUpRefuse;
        break;
      }
      case kUpAccept:
        PlaySound(c, UpSite(10), 1002);
        W32(game::kScreenState, 0);
        W32(game::kOutro, 1);
        W8(R32(game::kHubWord) + kDispatchPending, 1);
        at = kUpGateExit;
        break;
      case kUpRefuse: {
        const u32 sp = Sp(c);
        PlaySound(c, UpSite(11), 1017);
        W8(game::kNoticeByte, 0);
        CallArgs(c, UpSite(12), game::kFindMessage, {8});
        const u32 text = game::kMessageTexts + 76 * Lo(c, kV0);
        CallArgs(c, UpSite(13), game::kCentreText, {text, sp + kCentreX});
        W32(sp + 0x00, kF130);
        W32(sp + 0x04, kF180);
        W32(sp + 0x08, kF510);
        W32(sp + 0x0C, kF268);
        W32(sp + 0x10, kF138);
        W32(sp + 0x14, kF188);
        W32(sp + 0x18, kF502);
        W32(sp + 0x1C, kF260);
        W32(sp + 0x20, kF146);
        W32(sp + 0x24, kF192);
        W32(sp + 0x28, R32(sp + kCentreX));
        W32(sp + 0x2C, kF220);
        W32(sp + 0x44, 0);
        W8(sp + 0x4C, 1);
        W32(sp + 0x50, game::kBoxLayout);
        W32(sp + 0x54, text);
        CallArgs(c, UpSite(14), game::kOpenDialog, {sp});
        at = kUpGateExit;
        break;
      }
      case kUpGateExit:
        Set(c, kA3, R32(game::kOutro));
        at = kUpDecided;
        break;
      case kUpDecided:
        Set(c, kV1, R32(game::kHubWord));
        at = Lo(c, kA3) == 0 ? kUpReentryTest : kUpCollapse;
        break;
      case kUpCollapse: {
        u32 r = R32(game::kHubWord);
        const u32 t = R32(r + kCollapseSteps);
        const u32 s = FloatAdd(FloatMul(FloatMul(FloatMul(R32(kCollapseV), t), t), t), kFHalf);
        if (FloatBelow(kF0, s)) {
          W32(r + kVerticalScale, s);
        } else {
          W32(r + kVerticalScale, kF0);
          W8(r + kRemoveRequest, 1);
        }
        r = R32(game::kHubWord);
        const u32 h = FloatAdd(FloatMul(FloatMul(FloatMul(R32(kCollapseH), t), t), t), kF1);
        const u32 a = FloatSub(R32(r + 0x8C), R32(kFadeStep));
        W32(r + kHorizontalScale, h);
        W32(r + 0x8C, FloatBelow(kF0, a) ? a : kF0);
        W32(r + kCollapseSteps, FloatAdd(t, kF1));
        Set(c, kV1, r);
        Set(c, kA3, R32(game::kOutro));
        at = kUpDispatch;
        break;
      }
      case kUpReentryTest:
        if (RS8(game::kReentry) != 0) {
          Set(c, kV0, R32(game::kHubWord));
          at = kUpReentry;
        } else {
          at = kUpFlyIn;
        }
        break;
      case kUpFlyIn: {
        const u32 r = R32(game::kHubWord);
        if (R32(r + kHubFrames) < 60) {
          for (u32 o : {0x80u, 0x84u, 0x88u}) W32(r + o, FloatAdd(R32(r + o), R32(kColourStep)));
          W32(r + 0x98, FloatAdd(R32(r + 0x98), R32(kZStep)));
          W32(r + 0xA8, FloatAdd(R32(r + 0xA8), R32(kTurnStep)));
        }
        at = kUpCopySteps;
        break;
      }
      case kUpCopySteps: {
        const u32 r = R32(game::kHubWord), n = R32(r + kHubFrames);
        for (u32 i = 0; i < 3; ++i) {
          if (i != 0) lifted::LoopHead(c, kUpCopySteps);
          if (n < 61 + i) {
            const u32 e = r + kCopies + kCopySize * i;
            W32(e + 0x08, FloatAdd(R32(e + 0x08), R32(kCopyZMove)));
            W32(e + 0x28, FloatAdd(R32(e + 0x28), R32(kCopyTurn)));
          }
        }
        at = kUpExitChoice;
        break;
      }
      case kUpExitChoice: {
        const u32 r = R32(game::kHubWord);
        Set(c, kV1, r);
        if (R32(r + kHubFrames) < 60) {
          c.fpr[1] = R32(r + 0xA8);
          at = kUpNormal;
        } else {
          at = kUpPin;
        }
        break;
      }
      case kUpPin: {
        const u32 r = Lo(c, kV1);
        W32(r + 0x98, kF728);
        c.fpr[1] = R32(r + 0xA8);
        at = kUpNormal;
        break;
      }
      case kUpNormal: {
        const u32 r = Lo(c, kV1), x = c.fpr[1];
        if (FloatBelow(R32(kAngleHigh), x)) {
          W32(r + 0xA8, FloatSub(x, R32(kAngleDown)));
        } else if (FloatBelow(x, R32(kAngleLow))) {
          W32(r + 0xA8, FloatAdd(x, R32(kAngleUp)));
        }
        for (u32 i = 0; i < 3; ++i) {
          if (i != 0) lifted::LoopHead(c, kUpNormal);
          const u32 a = r + kCopies + kCopySize * i + 0x28, v = R32(a);
          if (FloatBelow(R32(kCopyHigh), v)) {
            W32(a, FloatSub(v, R32(kCopyWrap)));
          } else if (FloatBelow(v, R32(kCopyLow))) {
            W32(a, FloatAdd(v, R32(kCopyWrap)));
          }
        }
        for (u32 o : {0x80u, 0x84u, 0x88u}) Cap128(r + o);
        for (u32 i = 0; i < 3; ++i) {
          if (i != 0) lifted::LoopHead(c, kUpNormal);
          const u32 e = r + kCopies + kCopySize * i;
          for (u32 o : {0x10u, 0x14u, 0x18u}) Cap128(e + o);
        }
        at = kUpDispatch;
        break;
      }
      case kUpReentry: {
        const u32 r = Lo(c, kV0);
        const u32 x = FloatAdd(R32(r + 0x98), R32(kReentryZ));
        W32(r + 0x98, FloatBelow(kF728, x) ? x : kF728);
        const u32 y = FloatAdd(R32(r + 0x8C), R32(kReentryAlpha));
        W32(r + 0x8C, FloatBelow(y, kF128) ? y : kF128);
        Set(c, kV1, r);
        at = kUpDispatch;
        break;
      }
      case kUpDispatch: {
        const u32 r = Lo(c, kV1);
        Set(c, kA0, r);
        if (Lo(c, kA3) == 0 || RS8(r + kDispatchPending) == 0) {
          at = kUpExit;
          break;
        }
        const u32 i = R32(game::kHubItem);
        Set(c, kS0, game::kHigh40);
        W32(StateWord(c, kChoice), R32(game::kChoiceTable + 4 * i));
        W32(StateWord(c, kStateA), i == 0 ? 1 : 7);
        W32(StateWord(c, kStateB), 1);
        W32(StateWord(c, kCursor), i);
        W32(StateWord(c, kMenuDecided), 0);
        W8(r + kDispatchPending, 0);
        const u32 choice = R32(StateWord(c, kChoice));
        if (choice >= 6) {
          at = kUpExitReload;
          break;
        }
        Set(c, kV0, game::kCaseTable435870);
        Set(c, kV1, game::kCaseTable435870 + 4 * choice);
        Set(c, kA0, R32(game::kCaseTable435870 + 4 * choice));
        Set(c, kA1, i);
        at = kUpJump;
        break;
      }
      case kUpJump: {
        const u32 target = Lo(c, kA0);
        if (!entry.Jump(target, game::kUpEntry, game::kHubDraw, UpdateNamed, at)) {
          lifted::TailCall(c, target);
          return;
        }
        break;
      }
      case kUpJumpSlot:
        at = game::kUpMachine;
        break;
      case game::kUpMachine: {
        CallFrom(c, UpSite(15), game::kFreeTask);
        const u32 i = Lo(c, kV0);
        W32(game::kTaskRoutines + 4 * i, game::kMachineInit);
        const i32 m = static_cast<i32>(R32(StateWord(c, kStateWord)));
        Set(c, kA0, R32(game::kHubWord));
        if (m == 2) {
          W32(StateWord(c, kStateWord), 0);
          W32(game::kTaskArguments + 4 * i, 8);
          at = kUpExitReload;
        } else if (m == 0 || m == 7) {
          W32(game::kTaskArguments + 4 * i, 0);
          at = kUpExitReload;
        } else if (m < 3) {
          Set(c, kV0, 0x10000);
          at = kUpExitStep;
        } else {
          at = kUpExit;
        }
        break;
      }
      case game::kUpSubScreen: {
        LeaveTable();
        CallArgs(c, UpSite(16), game::kVsync, {0});
        CallArgs(c, UpSite(17), game::kEntryLaunch, {0});
        CallFrom(c, UpSite(18), game::kEntryLoop);
        CallArgs(c, UpSite(19), game::kHeapFree, {R32(game::kHubWord)});
        const i32 index = RS32(game::kEntryWord);
        W32(game::kHubWord, 0);
        if (index == -1) {
          CallFrom(c, UpSite(20), game::kFreeTask);
          TaskRegisters(c, Lo(c, kV0));
          Set(c, kA1, 5);
          at = kUpTaskStore;
        } else {
          W32(StateWord(c, kOutcome), 0);
          W16(game::kRecord0Half22, R8(game::kEntryByte));
          W32(StateWord(c, kExitWord), 1);
          at = kUpPlainReturn;
        }
        break;
      }
      case game::kUpSecondSub:
        LeaveTable();
        CallArgs(c, UpSite(21), game::kVsync, {0});
        CallArgs(c, UpSite(22), game::kSecondLaunch, {0});
        CallFrom(c, UpSite(23), game::kSecondLoop);
        CallArgs(c, UpSite(24), game::kHeapFree, {R32(game::kHubWord)});
        W32(game::kHubWord, 0);
        CallFrom(c, UpSite(25), game::kFreeTask);
        TaskRegisters(c, Lo(c, kV0));
        Set(c, kA1, 4);
        at = kUpTaskStore;
        break;
      case game::kUpFirstSub: {
        LeaveTable();
        W32(StateWord(c, kStateWord), 0);
        CallArgs(c, UpSite(26), game::kVsync, {0});
        CallArgs(c, UpSite(27), game::kFirstLaunch, {0});
        CallFrom(c, UpSite(28), game::kFirstLoop);
        CallArgs(c, UpSite(29), game::kHeapFree, {R32(game::kHubWord)});
        const i32 result = RS32(game::kChosen);
        W32(game::kHubWord, 0);
        if (result == -1) {
          at = kUpReturnBlock;
        } else {
          W32(StateWord(c, kOutcome), 1);
          W16(game::kRecord0Half22, R16(game::kSubValue));
          W32(StateWord(c, kExitWord), 1);  // the branch's delay slot
          at = kUpPlainReturn;
        }
        break;
      }
      case kUpExitWordSlot:
        W32(StateWord(c, kExitWord), 1);
        at = kUpReturnBlock;
        break;
      case kUpReturnBlock:
        CallFrom(c, kUpReturnBlock, game::kFreeTask);
        TaskRegisters(c, Lo(c, kV0));
        Set(c, kA1, 1);  // the branch's delay slot
        at = kUpTaskStore;
        break;
      case kUpReturnSlot:
        Set(c, kA1, 1);
        at = game::kUpRecordList;
        break;
      case game::kUpRecordList: {
        CallFrom(c, game::kUpRecordList, game::kFreeSpecial);
        const u32 i = Lo(c, kV0);
        W32(game::kSpecialArguments + 8 * i, 0);
        W32(game::kSpecialRoutines + 4 * i, game::kScreen5SetUp);
        W32(game::kSpecialArguments + 8 * i + 4, 0);
        at = kUpExitReload;
        break;
      }
      case game::kUpFirstScreen:
        LeaveTable();
        W32(game::kRecordWord + 0, 0x003B8C80);
        W32(game::kRecordWord + 4, 0x00409F10);
        W32(game::kRecordWord + 8, 0);
        CallArgs(c, 0x001FC7BC, game::kVsync, {0});
        CallArgs(c, 0x001FC7C4, game::kFirstScreen, {0});
        CallFrom(c, 0x001FC7CC, game::kSubmenuLoop);
        CallArgs(c, 0x001FC7D4, game::kHeapFree, {R32(game::kHubWord)});
        W32(game::kHubWord, 0);
        if (R32(game::kReloaded) != 0) {
          W32(StateWord(c, kExitWord), 1);
          W32(StateWord(c, kOutcome), 5);
          at = kUpPlainReturn;
        } else if (R32(game::kRequestLast) != 0) {
          W32(StateWord(c, kStateB), 3);
          W32(StateWord(c, kExitWord), 1);
          W32(StateWord(c, kStateA), 0);
          W32(StateWord(c, kOutcome), 3);
          at = kUpPlainReturn;
        } else {
          CallFrom(c, 0x001FC828, game::kFreeTask);
          TaskRegisters(c, Lo(c, kV0));
          Set(c, kA1, 3);
          at = kUpTaskStore;
        }
        break;
      case kUpTaskStore:
        W32(Lo(c, kV0), Lo(c, kV1));
        W32(Lo(c, kA0), Lo(c, kA1));  // the branch's delay slot
        at = kUpPlainReturn;
        break;
      case kUpTaskSlot:
        W32(Lo(c, kA0), Lo(c, kA1));
        at = kUpExitReload;
        break;
      case kUpExitReload:
        Set(c, kA0, R32(game::kHubWord));
        at = kUpExit;
        break;
      case kUpExit:
        Set(c, kV0, 0x10000);
        at = kUpExitStep;
        break;
      case kUpExitStep: {
        c.gpr[kV0] |= 0x869F;
        const u32 a = Lo(c, kA0);
        c.gpr[kV1] = S32(R32(a + kHubFrames));
        if (c.gpr[kV0] < c.gpr[kV1]) {
          c.gpr[kRa] = R64(Sp(c) + kSavedRa);  // the branch's delay slot
          at = kUpRestore;
          break;
        }
        Set(c, kV0, Lo(c, kV1) + 1);
        W32(a + kHubFrames, Lo(c, kV0));
        at = kUpPlainReturn;
        break;
      }
      case kUpPlainReturn:
        c.gpr[kRa] = R64(Sp(c) + kSavedRa);
        at = kUpRestore;
        break;
      case kUpRestore:
        c.gpr[kS0] = R64(Sp(c) + kSavedS0);
        CloseFrame(c, kFrameBytes);  // the return's delay slot
        return;
      case kUpLast:
        CloseFrame(c, kFrameBytes);
        lifted::TailCall(c, game::kHubDraw);
        return;
      default:
        break;
    }
  }
}

// The hub menu draw: a0 = the slot (not read); v0 = 0.
void F_001FC898(lifted::Context& c) {
  auto pass = [&] { lifted::LoopHead(c, game::kHubDraw); };
  Frame frame(c, 240);
  const u32 m = frame.Sp() + 16, n = frame.Sp() + 80;
  const u32 r = R32(game::kHubWord);
  CallArgs(c, game::kHubDraw + 8, game::kOpenSection, {0x47, 0x50000, 1, 0});
  CallArgs(c, game::kHubDraw + 16, game::kVuBase, {r + kHubPreset, 1, 0});
  CallArgs(c, game::kHubDraw + 24, game::kVuColour, {r + kModelColour, 1, 0});
  if (R32(game::kOutro) != 0) {
    BuildProjection(c, game::kHubDraw + 32, R32(r + kHorizontalScale), R32(r + kVerticalScale), R32(kSqueezedFar));
  }
  CallArgs(c, game::kHubDraw + 48, game::kIdentity4, {m});
  CallArgs(c, game::kHubDraw + 56, game::kRotate, {m, m, r + kModelAngles});
  CallArgs(c, game::kHubDraw + 64, game::kTranslate, {m, m, r + kModelPosition});
  CallArgs(c, game::kHubDraw + 72, game::kProduct, {n, r + kHubDirection, m});
  CallArgs(c, game::kHubDraw + 80, game::kProduct, {m, game::kWorldToScreen, m});
  CallArgs(c, game::kHubDraw + 88, game::kVuPart, {m, 1, 0});
  CallArgs(c, game::kHubDraw + 96, game::kVuRows, {n, 5, 1});
  CallArgs(c, game::kHubDraw + 104, game::kPackEntry, {R32(game::kPackWord), 4});
  CallArgs(c, game::kHubDraw + 112, game::kMesh, {Lo(c, kV0)});
  if (R32(game::kOutro) != 0) BuildProjection(c, game::kHubDraw + 120, kF1, kFHalf, R32(kPlainFar));
  for (u32 i = 0; i < 3; ++i) {
    pass();
    if (R32(r + kHubFrames) >= 60 + i) continue;
    const u32 e = r + kCopies + kCopySize * i;
    CallArgs(c, game::kHubDraw + 136, game::kVuColour, {e + 0x10, 1, 0});
    CallArgs(c, game::kHubDraw + 144, game::kIdentity4, {m});
    CallArgs(c, game::kHubDraw + 152, game::kRotate, {m, m, e + 0x20});
    CallArgs(c, game::kHubDraw + 160, game::kTranslate, {m, m, e + 0x00});
    CallArgs(c, game::kHubDraw + 168, game::kProduct, {n, r + kHubDirection, m});
    CallArgs(c, game::kHubDraw + 176, game::kProduct, {m, game::kWorldToScreen, m});
    CallArgs(c, game::kHubDraw + 184, game::kVuPart, {m, 1, 0});
    CallArgs(c, game::kHubDraw + 192, game::kVuRows, {n, 5, 1});
    CallArgs(c, game::kHubDraw + 200, game::kPackEntry, {R32(game::kPackWord), 4});
    CallArgs(c, game::kHubDraw + 208, game::kMesh, {Lo(c, kV0)});
  }
  Set(c, kV0, 0);
}

// The hub menu close routine: a0 = the slot (not read); removes the object on its removal
// request.
void F_001FCB48(lifted::Context& c) {
  if (RS8(R32(game::kHubWord) + kRemoveRequest) == 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kHubClose + 8, game::kRepeatOff, {0, 0, 0x20});
  CallArgs(c, game::kHubClose + 16, game::kRepeatOff, {0, 0, 0x80});
  RemoveObject(c, game::kHubClose + 24, game::kHubWord, kHubSlot);
}

// The hub ring creation: no arguments.
void F_001FCBD0(lifted::Context& c) {
  auto pass = [&] { lifted::LoopHead(c, game::kRingCreate); };
  Frame frame(c, 256);
  const u32 direction = frame.Sp(), preset = frame.Sp() + 0x40;
  CallArgs(c, game::kRingCreate + 8, game::kFill, {direction, 0, 64});
  W32(direction + 0x20, kFMinus1);
  Copy64(preset, game::kPresetData);
  if (R32(game::kRingWord) != 0) RemoveObject(c, game::kRingCreate + 16, game::kRingWord, 0);
  CallArgs(c, game::kRingCreate + 24, game::kSlotAllocate, {kRingSlotNumber});
  const u32 slot = Lo(c, kV0);
  MenuSlotRoutines(slot, game::kRingUpdate, game::kRingDraw, game::kRingClose);
  CallArgs(c, game::kRingCreate + 32, game::kAllocate, {kRingSize, 0});
  const u32 r = Lo(c, kV0);
  W32(r + 0, slot);
  W32(game::kRingWord, r);
  W32(r + kRingFrames, 0);
  CallArgs(c, game::kRingCreate + 40, game::kCopyMatrix, {r + kRingDirection, direction});
  CallArgs(c, game::kRingCreate + 48, game::kCopyMatrix, {r + kRingPreset, preset});
  W32(r + kRingColour + 0, kF32);
  W32(r + kRingColour + 12, kF128);
  W32(r + kRingColour + 8, kF32);
  W32(r + kRingColour + 4, kF32);
  u32 theta = kF0;
  const u32 step = R32(kRingAngleStep);
  for (u32 j = 0; j < 6; ++j) {
    pass();
    const u32 e = r + kElements + 32 * j;
    W32(e + 0, FloatMul(CallFloats(c, game::kRingCreate + 56, game::kSine, {theta}), kF163));
    W32(e + 4, FloatMul(CallFloats(c, game::kRingCreate + 64, game::kCos, {theta}), kF163));
    W32(e + 8, kF150);
    W32(e + 12, kF1);
    W32(e + 16, FloatMul(CallFloats(c, game::kRingCreate + 72, game::kSine, {theta}), kF0));
    W32(e + 20, FloatMul(CallFloats(c, game::kRingCreate + 80, game::kCos, {theta}), kF0));
    theta = FloatAdd(theta, step);
  }
  W32(r + kRingAngles, R32(kRingTiltData));
  W32(game::kCreatedFlag, 1);
  W32(r + kRingAngles + 12, kF1);
  W32(r + kRingAngles + 4, kF0);
  W32(r + kRingAngles + 8, kF0);
}

// The hub ring update: a0 = the slot (not read).
void F_001FCE60(lifted::Context& c) {
  const u32 r = R32(game::kRingWord);
  if (R32(r + kRingFrames) <= 18) {
    const u32 z_step = R32(kRingZStep);
    for (u32 j = 0; j < 6; ++j) {
      lifted::LoopHead(c, game::kRingUpdate);
      const u32 e = r + kElements + 32 * j;
      W32(e + 8, FloatAdd(R32(e + 8), z_step));
      W32(e + 0, FloatSub(R32(e + 0), R32(e + 16)));
      W32(e + 4, FloatSub(R32(e + 4), R32(e + 20)));
    }
  }
  const u32 n = R32(r + kRingFrames);
  const u32 colour = r + kRingColour;
  if (n < 24) {
    for (u32 k = 0; k < 12; k += 4) W32(colour + k, FloatAdd(R32(colour + k), kF4));
  } else if (n == 24) {
    for (u32 k = 0; k < 12; k += 4) W32(colour + k, kF128);
  } else if (n <= 45) {
    for (u32 k = 0; k < 12; k += 4) W32(colour + k, FloatAdd(R32(colour + k), R32(kRingFadeStep)));
  } else if (n == 46) {
    for (u32 k = 0; k < 12; k += 4) W32(colour + k, kF0);
  }
  if (R32(r + kRingFrames) <= 99999) W32(r + kRingFrames, R32(r + kRingFrames) + 1);
}

// The hub ring draw: a0 = the slot (not read).
void F_001FCF68(lifted::Context& c) {
  auto pass = [&] { lifted::LoopHead(c, game::kRingDraw); };
  Frame frame(c, 224);
  const u32 w = frame.Sp(), l = frame.Sp() + 0x40;
  CallArgs(c, game::kRingDraw + 8, game::kVuColour, {R32(game::kRingWord) + kRingColour, 1, 0});
  CallArgs(c, game::kRingDraw + 16, game::kOpenSection, {0x47, 0x50000, 1, 0});
  CallArgs(c, game::kRingDraw + 24, game::kVuBase, {R32(game::kRingWord) + kRingPreset, 1, 0});
  for (u32 j = 0; j < 6; ++j) {
    pass();
    CallArgs(c, game::kRingDraw + 32, game::kIdentity4, {w});
    CallArgs(c, game::kRingDraw + 40, game::kRotate, {w, w, R32(game::kRingWord) + kRingAngles});
    CallArgs(c, game::kRingDraw + 48, game::kTranslate, {w, w, R32(game::kRingWord) + kElements + 32 * j});
    CallArgs(c, game::kRingDraw + 56, game::kProduct, {l, R32(game::kRingWord) + kRingDirection, w});
    CallArgs(c, game::kRingDraw + 64, game::kProduct, {w, game::kWorldToScreen, w});
    CallArgs(c, game::kRingDraw + 72, game::kVuPart, {w, 1, 0});
    CallArgs(c, game::kRingDraw + 80, game::kVuRows, {l, 5, 1});
    CallArgs(c, game::kRingDraw + 88, game::kPackEntry, {R32(game::kPackWord), 5});
    CallArgs(c, game::kRingDraw + 96, game::kMesh, {Lo(c, kV0)});
  }
}

// The hub ring close routine: a0 = the slot (not read); removes the object at its frame count 46.
void F_001FD098(lifted::Context& c) {
  if (R32(R32(game::kRingWord) + kRingFrames) != 46) return;
  Frame frame(c, 16);
  RemoveObject(c, game::kRingClose + 8, game::kRingWord, 0);
}

// The hub center model creation: no arguments (a0 is not read).
void F_001FD108(lifted::Context& c) {
  Frame frame(c, 224);
  const u32 direction = frame.Sp(), preset = frame.Sp() + 0x40;
  CallArgs(c, game::kCenterCreate + 8, game::kFill, {direction, 0, 64});
  W32(direction + 0x20, kFMinus1);
  Copy64(preset, kCenterPresetData);
  if (R32(game::kHubCenterModelWord) != 0) RemoveObject(c, game::kCenterCreate + 16, game::kHubCenterModelWord, 0);
  CallArgs(c, game::kCenterCreate + 24, game::kSlotAllocate, {kCenterSlotNumber});
  const u32 slot = Lo(c, kV0);
  MenuSlotRoutines(slot, game::kCenterUpdate, game::kCenterDraw, game::kCenterClose);
  CallArgs(c, game::kCenterCreate + 32, game::kAllocate, {kCenterSize, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kHubCenterModelWord, r);
  W8(r + 0xD0, 0);
  W32(r + 0x00, slot);
  W32(r + 0xC8, kFHalf);
  W32(r + 0xC0, 0);
  W32(r + 0xC4, 0);
  W32(r + 0xCC, kF1);
  CallArgs(c, game::kCenterCreate + 40, game::kCopyMatrix, {r + 0x10, direction});
  CallArgs(c, game::kCenterCreate + 48, game::kCopyMatrix, {r + 0x50, preset});
  W32(r + 0xAC, kF1);
  W32(r + 0xB8, R32(kCenterZData));
  W32(r + 0x98, kF0);
  W32(r + 0x94, kF0);
  W32(r + 0x90, kF0);
  W32(r + 0x9C, kF128);
  W32(r + 0xB0, kF0);
  W32(r + 0xB4, kF0);
  W32(r + 0xBC, kF1);
  W32(r + 0xA0, kF0);
  W32(r + 0xA4, kF0);
  W32(r + 0xA8, kF0);
  if (RS8(game::kReentry) != 0) {
    W32(r + 0xC0, 1000);
    W32(r + 0xB8, kF1000);
  }
  W32(game::kCreatedFlag, 1);
}

namespace {

// ---- hub model object A's update ----

constexpr u32 kZero = 0x00000000, kHalf = 0x3F000000, kOne = 0x3F800000, kFull = 0x43000000, kDepthFloor = 0x44360000;

}  // namespace

// Hub model object A's frame: the frame counter, the outro's projection factors and alpha while
// the hub outro word is set, then the fade-in of a timed or a direct start.
void F_001FD308(lifted::Context& c) {
  const u32 r = R32(game::kHubCenterModelWord);
  u32 counter = R32(r + 192);
  if (counter <= 9999) W32(r + 192, ++counter);
  if (RS32(game::kOutro) != 0) {
    const u32 t = FloatFromUnsigned(R32(r + 196));
    if (FloatAbove(FloatAdd(Cube(t, R32(0x0043FE98)), kHalf), kZero)) {
      W32(r + 200, FloatAdd(Cube(t, R32(0x0043FE9C)), kHalf));
    } else {
      W8(r + 208, 1);
      W32(r + 200, kZero);
    }
    W32(r + 204, FloatAdd(Cube(t, R32(0x0043FEA0)), kOne));
    const u32 d = FloatSub(R32(r + 156), R32(0x0043FEA4));
    W32(r + 156, FloatAbove(d, kZero) ? d : kZero);
    W32(r + 196, R32(r + 196) + 1);
  }
  if (RS8(game::kReentry) == 0) {
    if (counter < 15) W32(r + 184, FloatAdd(R32(r + 184), R32(0x0043FEA8)));
    if (counter < 11) {
      const u32 s = R32(0x0043FEAC);
      for (u32 o : {144u, 148u, 152u}) W32(r + o, FloatAdd(R32(r + o), s));
    } else if (counter == 11) {
      for (u32 o : {144u, 152u, 148u}) W32(r + o, kFull);
    }
    return;
  }
  const u32 z = FloatAdd(R32(r + 184), R32(0x0043FEB0));
  W32(r + 184, FloatAbove(z, kDepthFloor) ? z : kDepthFloor);
  const u32 s = R32(0x0043FEB4);
  const u32 v = FloatAdd(R32(r + 144), s);
  if (FloatBelow(v, kFull)) {
    W32(r + 144, v);
    W32(r + 148, FloatAdd(R32(r + 148), s));
    W32(r + 152, FloatAdd(R32(r + 152), s));
  } else {
    for (u32 o : {144u, 152u, 148u}) W32(r + o, kFull);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001FAF08, F_001FAF08, nullptr, 1568},
    {0x001FB528, F_001FB528, nullptr, 848},
    {0x001FB878, F_001FB878, nullptr, 480},
    {0x001FBA58, F_001FBA58, nullptr, 112},
    {0x001FBAC8, F_001FBAC8, nullptr, 744},
    {0x001FBDB0, F_001FBDB0, nullptr, 2792},
    {0x001FC898, F_001FC898, nullptr, 688},
    {0x001FCB48, F_001FCB48, nullptr, 136},
    {0x001FCBD0, F_001FCBD0, nullptr, 656},
    {0x001FCE60, F_001FCE60, nullptr, 264},
    {0x001FCF68, F_001FCF68, nullptr, 304},
    {0x001FD098, F_001FD098, nullptr, 112},
    {0x001FD108, F_001FD108, nullptr, 512},
    {0x001FD308, F_001FD308, nullptr, 912},
};
// clang-format on
