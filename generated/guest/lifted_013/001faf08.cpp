// The hub screen's objects (guest 0x1faf08-0x1fd697): the hub scene object (its creation,
// update, draw and close routines: 105 copies of one model in three columns that spin, drift and
// fade), the hub menu object's creation, draw and close routines, the hub ring object (six
// copies of one model on a circle), the hub center model object's creation and the per-frame
// update of hub model object A (its fade-in by the hub start byte and its outro curves).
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
//    150.0) are immediates of their code; every other float is game data read at each use.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kObjectUpdate = 0x00422CC0, kObjectDraw = 0x004234C0, kObjectClose = 0x00423CC0;
constexpr u32 kSceneWord = 0x00440C88, kHubWord = 0x00440C8C;
constexpr u32 kMenuState = 0x003F8904, kCreatedFlag = 0x003F8944;
constexpr u32 kDecided = 0x00441570, kHubItem = 0x00441574, kReentry = 0x00441578;
constexpr u32 kResourcePack = 0x003F8040;
constexpr u32 kViewToScreen = 0x003EFD00, kWorldToScreen = 0x003EFD40, kWorldToView = 0x003EFD80;

constexpr u32 kMemset = 0x0029E048, kSlotAllocate = 0x001ED820, kHeapAllocate = 0x001ED8E0, kHeapFree = 0x001ED900;
constexpr u32 kMatrixCopy = 0x001ED958, kGsWrite = 0x001ED9D0, kReturnTag = 0x001EECA8, kSound = 0x00198858;
constexpr u32 kCacheLines = 0x002839B8, kUnit = 0x0028A860, kRotateY = 0x0028AA50, kRotate = 0x0028AAF8;
constexpr u32 kTranslate = 0x0028A7B8, kMultiply = 0x00276810, kPackEntry = 0x001B3470, kMesh = 0x001B8878;
constexpr u32 kUploadPreset = 0x001B8718, kUploadColour = 0x001B8618, kUploadMatrix = 0x001B84C0;
constexpr u32 kUploadDirection = 0x001B8570, kProjection = 0x001B3D90;
constexpr u32 kRepeatOn = 0x00277C28, kRepeatOff = 0x00277CB0;
constexpr u32 kSinf = 0x002973C0, kCosf = 0x002972B8;

constexpr u32 kSceneUpdate = 0x001FB528, kSceneDraw = 0x001FB878, kSceneClose = 0x001FBA58;
constexpr u32 kHubCreate = 0x001FBAC8, kHubUpdate = 0x001FBDB0, kHubDraw = 0x001FC898, kHubClose = 0x001FCB48;

// HubSceneObject.
constexpr u32 kSceneSize = 0x2170, kSceneSlot = 322;
constexpr u32 kColumn = 0xAF0, kPieces = 35;
constexpr u32 kTilt = 0x10, kPosition = 0x240, kColour = 0x470, kFadeIn = 0x6A0, kFadeOut = 0x8D0;
constexpr u32 kDirection = 0x20E0, kPreset = 0x2120, kFrameCount = 0x2160, kSpinAngle = 0x2164,
              kSpinSpeed = 0x2168, kZSpeed = 0x216C;
// The hub scene's game data.
constexpr u32 kPresetData = 0x004357D0, kGradientA = 0x00435810, kGradientB = 0x00435820;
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
constexpr u32 kRingWord = 0x00440C98, kRingSize = 384, kRingSlotNumber = 4;
constexpr u32 kElements = 0x10, kRingDirection = 0xD0, kRingPreset = 0x110, kRingColour = 0x150, kRingAngles = 0x160,
              kRingFrames = 0x170;
constexpr u32 kRingUpdate = 0x001FCE60, kRingDraw = 0x001FCF68, kRingClose = 0x001FD098;
// The ring's game data.
constexpr u32 kRingAngleStep = 0x0043FE84, kRingTiltData = 0x0043FE88, kRingZStep = 0x0043FE8C,
              kRingFadeStep = 0x0043FE90;

// HubCenterModelObject.
constexpr u32 kCenterWord = 0x00440C9C, kCenterSize = 224, kCenterSlotNumber = 2;
constexpr u32 kCenterUpdate = 0x001FD308, kCenterDraw = 0x001FD698, kCenterClose = 0x001FD860;
constexpr u32 kCenterPresetData = 0x00435890, kCenterZData = 0x0043FE94;

// EE single-precision bit patterns of the immediates.
constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kFMinus1 = 0xBF800000, kFMinus48 = 0xC2400000,
              kF13 = 0x41500000, kF63 = 0x427C0000, kF76 = 0x42980000, kF128 = 0x43000000, kF100 = 0x42C80000,
              kF20 = 0x41A00000, kF25 = 0x41C80000, kF90 = 0x42B40000, kF1000 = 0x447A0000, kFHalf = 0x3F000000,
              kF512 = 0x44000000, kF2048 = 0x45000000, kF65536 = 0x47800000, kF32 = 0x42000000,
              kF4 = 0x40800000, kF163 = 0x43230000, kF150 = 0x43160000;

bool Below(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }

// Empties the slot of the object whose record holds its slot number at slot_offset, frees the
// record and clears the record-address word.
void RemoveObject(Context& c, u32 site, u32 word, u32 slot_offset) {
  const u32 record = R32(word);
  const u32 slot = R32(record + slot_offset);
  W32(kObjectUpdate + 4 * slot, 0);
  W32(kObjectDraw + 4 * slot, 0);
  W32(kObjectClose + 4 * slot, 0);
  CallArgs(c, site, kHeapFree, {record});
  W32(word, 0);
}

// Enters update, draw and close into the slot.
void EnterRoutines(u32 slot, u32 update, u32 draw, u32 close) {
  W32(kObjectUpdate + 4 * slot, update);
  W32(kObjectDraw + 4 * slot, draw);
  W32(kObjectClose + 4 * slot, close);
}

// Eight 8-byte moves of 64 bytes.
void Copy64(u32 to, u32 from) {
  for (u32 k = 0; k < 64; k += 8) W64(to + k, R64(from + k));
}

void PutVector(u32 a, u32 x, u32 y, u32 z, u32 w) {
  W32(a + 0, x);
  W32(a + 4, y);
  W32(a + 8, z);
  W32(a + 12, w);
}

// The menu view-to-screen matrix built with the scales h and v and the far bound far, then the
// world-to-screen matrix from it; the far clip 65536.0 at 0(sp).
void BuildProjection(Context& c, u32 site, u32 h, u32 v, u32 far) {
  W32(Sp(c), kF65536);
  PutArgs(c, {kViewToScreen});
  CallFloats(c, site, kProjection, {kF512, h, v, kF2048, kF2048, kF1, far, kF1});
  CallArgs(c, site + 8, kMultiply, {kWorldToScreen, kViewToScreen, kWorldToView});
}

}  // namespace

// The hub scene creation: no arguments; v0 = the result of the opening sound.
void F_001FAF08(lifted::Context& c) {
  constexpr u32 kEntry = 0x001FAF08;
  auto pass = [&] { lifted::LoopHead(c, kEntry); };
  Frame frame(c, 0x110);
  const u32 sp = frame.Sp();
  const u32 l0 = sp, l1 = sp + 0x40, a = sp + 0x80, b = sp + 0x90;
  CallArgs(c, kEntry + 8, kMemset, {l0, 0, 64});
  W32(l0 + 0x20, kFMinus1);
  Copy64(l1, kPresetData);
  if (R32(kSceneWord) != 0) RemoveObject(c, kEntry + 16, kSceneWord, 0);
  CallArgs(c, kEntry + 24, kSlotAllocate, {kSceneSlot});
  const u32 slot = Lo(c, kV0);
  EnterRoutines(slot, kSceneUpdate, kSceneDraw, kSceneClose);
  CallArgs(c, kEntry + 32, kHeapAllocate, {kSceneSize, 0});
  u32 r = Lo(c, kV0);
  W32(r + 0, slot);
  W32(r + kZSpeed, R32(kZSpeedData));
  W32(r + kSpinSpeed, R32(kSpinSpeedData));
  W32(kSceneWord, r);
  W32(r + kFrameCount, 0);
  W32(r + kSpinAngle, 0);
  CallArgs(c, kEntry + 40, kMatrixCopy, {r + kDirection, l0});
  CallArgs(c, kEntry + 48, kMatrixCopy, {R32(kSceneWord) + kPreset, l1});
  W64(a, R64(kGradientA));
  W64(a + 8, R64(kGradientA + 8));
  W64(b, R64(kGradientB));
  W64(b + 8, R64(kGradientB + 8));

  r = R32(kSceneWord);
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
    for (u32 column = 0; column < 3; ++column) PutVector(piece(column, kTilt, i), tilt, kF0, kF0, kF1);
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
      PutVector(piece(column, kFadeIn, p), colour[0], colour[1], colour[2], kF128);
    }
    for (u32 k = 0; k < 3; ++k) colour[k] = FloatDiv(colour[k], kF76);
    for (u32 column = 0; column < 3; ++column) {
      PutVector(piece(column, kFadeOut, p), colour[0], colour[1], colour[2], kF128);
    }
  }
  for (u32 i = 0; i <= 14; ++i) {
    pass();
    for (u32 column = 0; column < 3; ++column) {
      PutVector(piece(column, kFadeIn, i), R32(0x0043FDF8), R32(0x0043FDFC), R32(0x0043FE00), kF128);
      PutVector(piece(column, kFadeOut, i), R32(0x0043FE04), R32(0x0043FDF4), R32(0x0043FE08), kF128);
    }
  }
  for (u32 i = 28; i < kPieces; ++i) {
    pass();
    for (u32 column = 0; column < 3; ++column) {
      PutVector(piece(column, kFadeIn, i), kF0, kF0, R32(0x0043FE0C), kF128);
      PutVector(piece(column, kFadeOut, i), kF0, kF0, R32(0x0043FE10), kF128);
    }
  }
  for (u32 column = 0; column < 3; ++column) {
    pass();
    for (u32 i = 0; i < kPieces; ++i) {
      pass();
      PutVector(piece(column, kColour, i), kF0, kF0, kF0, kF128);
    }
  }

  const i32 state = RS32(kMenuState);
  W32(kCreatedFlag, 1);
  W32(kDecided, 0);
  if (state == 1) {
    W32(kHubItem, 1);
  } else if (state == 0 || state == 2 || state == 7) {
    W32(kHubItem, 0);
  }
  W8(kReentry, 0);
  CallArgs(c, kEntry + 56, kSound, {0x3F0, 0x7F});
}

// The hub scene update: a0 = the slot (not read).
void F_001FB528(lifted::Context& c) {
  constexpr u32 kEntry = 0x001FB528;
  auto pass = [&] { lifted::LoopHead(c, kEntry); };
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

  u32 r = R32(kSceneWord);
  if (RS32(r + kFrameCount) <= 99999) W32(r + kFrameCount, R32(r + kFrameCount) + 1);
  if (RS32(r + kFrameCount) == 1) return;

  const u32 angle = FloatAdd(R32(r + kSpinSpeed), R32(r + kSpinAngle));
  W32(r + kSpinAngle, angle);
  if (FloatValue(angle) > FloatValue(R32(kSpinHigh))) {
    W32(r + kSpinAngle, FloatSub(angle, R32(kSpinDown)));
  } else if (FloatValue(R32(kSpinLow)) > FloatValue(angle)) {
    W32(r + kSpinAngle, FloatAdd(R32(kSpinUp), angle));
  }

  auto piece = [&](u32 column, u32 array, u32 i) { return R32(kSceneWord) + array + kColumn * column + 16 * i; };
  for (u32 column = 0; column < 3; ++column) {
    pass();
    for (u32 i = 0; i < kPieces; ++i) {
      pass();
      const u32 p = piece(column, kPosition, i);
      W32(p + 8, FloatAdd(R32(R32(kSceneWord) + kZSpeed), R32(p + 8)));
    }
  }

  c.fpr[20] = kF100;
  c.fpr[21] = kF0;
  for (u32 column = 0; column < 3; ++column) {
    pass();
    for (u32 i = 0; i < kPieces; ++i) {
      pass();
      const u32 s = CallFloats(c, kEntry + 8, kSinf, {R32(R32(kSceneWord) + kSpinAngle)});
      const u32 x = column == 0   ? FloatMul(s, c.fpr[21])
                    : column == 1 ? FloatMul(s, c.fpr[20])
                                  : FloatMul(FloatNeg(s), c.fpr[20]);
      W32(piece(column, kPosition, i), x);
      const u32 k = CallFloats(c, kEntry + 16, kCosf, {R32(R32(kSceneWord) + kSpinAngle)});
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
      if (Below(R32(piece(column, kPosition, i) + 8), kF0)) continue;
      const u32 colour = piece(column, kColour, i);
      if (RS32(R32(kSceneWord) + kFrameCount) < 64) {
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

  if (RS32(R32(kSceneWord) + kFrameCount) == 49) CallFrom(c, kEntry + 24, kHubCreate);
}

// The hub scene draw: a0 = the slot (not read); v0 = 0.
void F_001FB878(lifted::Context& c) {
  constexpr u32 kEntry = 0x001FB878;
  auto pass = [&] { lifted::LoopHead(c, kEntry); };
  Frame frame(c, 304);
  const u32 m = frame.Sp(), n = m + 0x40, test = m + 0x80;
  W64(test, 0x51001);
  CallArgs(c, kEntry + 8, kCacheLines, {test, test});
  const u64 value = R64(test);
  c.gpr[kA1] = value;
  Set(c, kA0, 0x47);
  Set(c, kA2, 1);
  Set(c, kA3, 0);
  CallFrom(c, kEntry + 16, kGsWrite);
  CallArgs(c, kEntry + 24, kUploadPreset, {R32(kSceneWord) + kPreset, 1, 0});
  for (u32 column = 0; column < 3; ++column) {
    pass();
    for (u32 i = 0; i < kPieces; ++i) {
      pass();
      const u32 r = R32(kSceneWord);
      const u32 p = r + kColumn * column + 16 * i;
      if (Below(R32(p + 0x248), kF0)) continue;
      CallArgs(c, kEntry + 32, kUploadColour, {p + kColour, 1, 0});
      CallArgs(c, kEntry + 40, kUnit, {m});
      c.fpr[12] = R32(r + kSpinAngle);
      CallArgs(c, kEntry + 48, kRotateY, {m, m});
      CallArgs(c, kEntry + 56, kRotate, {m, m, p + kTilt});
      CallArgs(c, kEntry + 64, kMultiply, {n, r + kDirection, m});
      CallArgs(c, kEntry + 72, kTranslate, {m, m, p + kPosition});
      CallArgs(c, kEntry + 80, kMultiply, {m, kWorldToScreen, m});
      CallArgs(c, kEntry + 88, kUploadMatrix, {m, 1, 0});
      CallArgs(c, kEntry + 96, kUploadDirection, {n, 5, 1});
      CallArgs(c, kEntry + 104, kPackEntry, {R32(kResourcePack), 8});
      CallArgs(c, kEntry + 112, kMesh, {Lo(c, kV0)});
      CallFrom(c, kEntry + 120, kReturnTag);
    }
  }
  Set(c, kV0, 0);
}

// The hub scene close routine: a0 = the slot (not read); removes the object once piece 0 of
// column 0 lies below z = 0.
void F_001FBA58(lifted::Context& c) {
  const u32 r = R32(kSceneWord);
  if (!Below(R32(r + 0x248), kF0)) return;
  Frame frame(c, 16);
  RemoveObject(c, 0x001FBA58 + 8, kSceneWord, 0);
}

// The hub menu creation: no arguments.
void F_001FBAC8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001FBAC8;
  auto pass = [&] { lifted::LoopHead(c, kEntry); };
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

  CallArgs(c, kEntry + 8, kMemset, {direction, 0, 64});
  W32(direction + 32, kFMinus1);
  Copy64(preset, kHubPresetData);
  if (R32(kHubWord) != 0) RemoveObject(c, kEntry + 16, kHubWord, kHubSlot);
  CallArgs(c, kEntry + 24, kSlotAllocate, {kHubSlotNumber});
  const u32 slot = Lo(c, kV0);
  EnterRoutines(slot, kHubUpdate, kHubDraw, kHubClose);
  CallArgs(c, kEntry + 32, kHeapAllocate, {kHubSize, 0});
  const u32 r = Lo(c, kV0);
  W32(kHubWord, r);
  W8(r + kDispatchPending, 0);
  W32(r + kHubSlot, slot);
  W32(r + kHubFrames, 0);
  W32(r + kVerticalScale, kFHalf);
  W32(r + kCollapseSteps, 0);
  W32(r + kHorizontalScale, c.fpr[20]);
  W8(r + kRemoveRequest, 0);
  W32(r + kHubUnused, 0);
  CallArgs(c, kEntry + 40, kMatrixCopy, {r + kHubDirection, direction});
  CallArgs(c, kEntry + 48, kMatrixCopy, {r + kHubPreset, preset});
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
  if (RS8(kReentry) != 0) {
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
  W32(kCreatedFlag, 1);
  CallArgs(c, kEntry + 56, kRepeatOn, {0, 0, 0x20, 20, 10});
  CallArgs(c, kEntry + 64, kRepeatOn, {0, 0, 0x80, 20, 10});
}

// The hub menu draw: a0 = the slot (not read); v0 = 0.
void F_001FC898(lifted::Context& c) {
  constexpr u32 kEntry = 0x001FC898;
  auto pass = [&] { lifted::LoopHead(c, kEntry); };
  Frame frame(c, 240);
  const u32 m = frame.Sp() + 16, n = frame.Sp() + 80;
  const u32 r = R32(kHubWord);
  CallArgs(c, kEntry + 8, kGsWrite, {0x47, 0x50000, 1, 0});
  CallArgs(c, kEntry + 16, kUploadPreset, {r + kHubPreset, 1, 0});
  CallArgs(c, kEntry + 24, kUploadColour, {r + kModelColour, 1, 0});
  if (R32(kDecided) != 0) {
    BuildProjection(c, kEntry + 32, R32(r + kHorizontalScale), R32(r + kVerticalScale), R32(kSqueezedFar));
  }
  CallArgs(c, kEntry + 48, kUnit, {m});
  CallArgs(c, kEntry + 56, kRotate, {m, m, r + kModelAngles});
  CallArgs(c, kEntry + 64, kTranslate, {m, m, r + kModelPosition});
  CallArgs(c, kEntry + 72, kMultiply, {n, r + kHubDirection, m});
  CallArgs(c, kEntry + 80, kMultiply, {m, kWorldToScreen, m});
  CallArgs(c, kEntry + 88, kUploadMatrix, {m, 1, 0});
  CallArgs(c, kEntry + 96, kUploadDirection, {n, 5, 1});
  CallArgs(c, kEntry + 104, kPackEntry, {R32(kResourcePack), 4});
  CallArgs(c, kEntry + 112, kMesh, {Lo(c, kV0)});
  if (R32(kDecided) != 0) BuildProjection(c, kEntry + 120, kF1, kFHalf, R32(kPlainFar));
  for (u32 i = 0; i < 3; ++i) {
    pass();
    if (R32(r + kHubFrames) >= 60 + i) continue;
    const u32 e = r + kCopies + kCopySize * i;
    CallArgs(c, kEntry + 136, kUploadColour, {e + 0x10, 1, 0});
    CallArgs(c, kEntry + 144, kUnit, {m});
    CallArgs(c, kEntry + 152, kRotate, {m, m, e + 0x20});
    CallArgs(c, kEntry + 160, kTranslate, {m, m, e + 0x00});
    CallArgs(c, kEntry + 168, kMultiply, {n, r + kHubDirection, m});
    CallArgs(c, kEntry + 176, kMultiply, {m, kWorldToScreen, m});
    CallArgs(c, kEntry + 184, kUploadMatrix, {m, 1, 0});
    CallArgs(c, kEntry + 192, kUploadDirection, {n, 5, 1});
    CallArgs(c, kEntry + 200, kPackEntry, {R32(kResourcePack), 4});
    CallArgs(c, kEntry + 208, kMesh, {Lo(c, kV0)});
  }
  Set(c, kV0, 0);
}

// The hub menu close routine: a0 = the slot (not read); removes the object on its removal
// request.
void F_001FCB48(lifted::Context& c) {
  constexpr u32 kEntry = 0x001FCB48;
  if (RS8(R32(kHubWord) + kRemoveRequest) == 0) return;
  Frame frame(c, 16);
  CallArgs(c, kEntry + 8, kRepeatOff, {0, 0, 0x20});
  CallArgs(c, kEntry + 16, kRepeatOff, {0, 0, 0x80});
  RemoveObject(c, kEntry + 24, kHubWord, kHubSlot);
}

// The hub ring creation: no arguments.
void F_001FCBD0(lifted::Context& c) {
  constexpr u32 kEntry = 0x001FCBD0;
  auto pass = [&] { lifted::LoopHead(c, kEntry); };
  Frame frame(c, 256);
  const u32 direction = frame.Sp(), preset = frame.Sp() + 0x40;
  CallArgs(c, kEntry + 8, kMemset, {direction, 0, 64});
  W32(direction + 0x20, kFMinus1);
  Copy64(preset, kPresetData);
  if (R32(kRingWord) != 0) RemoveObject(c, kEntry + 16, kRingWord, 0);
  CallArgs(c, kEntry + 24, kSlotAllocate, {kRingSlotNumber});
  const u32 slot = Lo(c, kV0);
  EnterRoutines(slot, kRingUpdate, kRingDraw, kRingClose);
  CallArgs(c, kEntry + 32, kHeapAllocate, {kRingSize, 0});
  const u32 r = Lo(c, kV0);
  W32(r + 0, slot);
  W32(kRingWord, r);
  W32(r + kRingFrames, 0);
  CallArgs(c, kEntry + 40, kMatrixCopy, {r + kRingDirection, direction});
  CallArgs(c, kEntry + 48, kMatrixCopy, {r + kRingPreset, preset});
  W32(r + kRingColour + 0, kF32);
  W32(r + kRingColour + 12, kF128);
  W32(r + kRingColour + 8, kF32);
  W32(r + kRingColour + 4, kF32);
  u32 theta = kF0;
  const u32 step = R32(kRingAngleStep);
  for (u32 j = 0; j < 6; ++j) {
    pass();
    const u32 e = r + kElements + 32 * j;
    W32(e + 0, FloatMul(CallFloats(c, kEntry + 56, kSinf, {theta}), kF163));
    W32(e + 4, FloatMul(CallFloats(c, kEntry + 64, kCosf, {theta}), kF163));
    W32(e + 8, kF150);
    W32(e + 12, kF1);
    W32(e + 16, FloatMul(CallFloats(c, kEntry + 72, kSinf, {theta}), kF0));
    W32(e + 20, FloatMul(CallFloats(c, kEntry + 80, kCosf, {theta}), kF0));
    theta = FloatAdd(theta, step);
  }
  W32(r + kRingAngles, R32(kRingTiltData));
  W32(kCreatedFlag, 1);
  W32(r + kRingAngles + 12, kF1);
  W32(r + kRingAngles + 4, kF0);
  W32(r + kRingAngles + 8, kF0);
}

// The hub ring update: a0 = the slot (not read).
void F_001FCE60(lifted::Context& c) {
  constexpr u32 kEntry = 0x001FCE60;
  const u32 r = R32(kRingWord);
  if (R32(r + kRingFrames) <= 18) {
    const u32 z_step = R32(kRingZStep);
    for (u32 j = 0; j < 6; ++j) {
      lifted::LoopHead(c, kEntry);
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
  constexpr u32 kEntry = 0x001FCF68;
  auto pass = [&] { lifted::LoopHead(c, kEntry); };
  Frame frame(c, 224);
  const u32 w = frame.Sp(), l = frame.Sp() + 0x40;
  CallArgs(c, kEntry + 8, kUploadColour, {R32(kRingWord) + kRingColour, 1, 0});
  CallArgs(c, kEntry + 16, kGsWrite, {0x47, 0x50000, 1, 0});
  CallArgs(c, kEntry + 24, kUploadPreset, {R32(kRingWord) + kRingPreset, 1, 0});
  for (u32 j = 0; j < 6; ++j) {
    pass();
    CallArgs(c, kEntry + 32, kUnit, {w});
    CallArgs(c, kEntry + 40, kRotate, {w, w, R32(kRingWord) + kRingAngles});
    CallArgs(c, kEntry + 48, kTranslate, {w, w, R32(kRingWord) + kElements + 32 * j});
    CallArgs(c, kEntry + 56, kMultiply, {l, R32(kRingWord) + kRingDirection, w});
    CallArgs(c, kEntry + 64, kMultiply, {w, kWorldToScreen, w});
    CallArgs(c, kEntry + 72, kUploadMatrix, {w, 1, 0});
    CallArgs(c, kEntry + 80, kUploadDirection, {l, 5, 1});
    CallArgs(c, kEntry + 88, kPackEntry, {R32(kResourcePack), 5});
    CallArgs(c, kEntry + 96, kMesh, {Lo(c, kV0)});
  }
}

// The hub ring close routine: a0 = the slot (not read); removes the object at its frame count 46.
void F_001FD098(lifted::Context& c) {
  if (R32(R32(kRingWord) + kRingFrames) != 46) return;
  Frame frame(c, 16);
  RemoveObject(c, 0x001FD098 + 8, kRingWord, 0);
}

// The hub center model creation: no arguments (a0 is not read).
void F_001FD108(lifted::Context& c) {
  constexpr u32 kEntry = 0x001FD108;
  Frame frame(c, 224);
  const u32 direction = frame.Sp(), preset = frame.Sp() + 0x40;
  CallArgs(c, kEntry + 8, kMemset, {direction, 0, 64});
  W32(direction + 0x20, kFMinus1);
  Copy64(preset, kCenterPresetData);
  if (R32(kCenterWord) != 0) RemoveObject(c, kEntry + 16, kCenterWord, 0);
  CallArgs(c, kEntry + 24, kSlotAllocate, {kCenterSlotNumber});
  const u32 slot = Lo(c, kV0);
  EnterRoutines(slot, kCenterUpdate, kCenterDraw, kCenterClose);
  CallArgs(c, kEntry + 32, kHeapAllocate, {kCenterSize, 0});
  const u32 r = Lo(c, kV0);
  W32(kCenterWord, r);
  W8(r + 0xD0, 0);
  W32(r + 0x00, slot);
  W32(r + 0xC8, kFHalf);
  W32(r + 0xC0, 0);
  W32(r + 0xC4, 0);
  W32(r + 0xCC, kF1);
  CallArgs(c, kEntry + 40, kMatrixCopy, {r + 0x10, direction});
  CallArgs(c, kEntry + 48, kMatrixCopy, {r + 0x50, preset});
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
  if (RS8(kReentry) != 0) {
    W32(r + 0xC0, 1000);
    W32(r + 0xB8, kF1000);
  }
  W32(kCreatedFlag, 1);
}

namespace {

// ---- hub model object A's update ----

constexpr u32 kModelAPointer = 0x00440C9C, kOutroWord = 0x00441570, kStartByte = 0x00441578;
constexpr u32 kZero = 0x00000000, kHalf = 0x3F000000, kOne = 0x3F800000, kFull = 0x43000000, kDepthFloor = 0x44360000;

bool Above(u32 a, u32 b) { return FloatValue(a) > FloatValue(b); }

// ((t * k) * t) * t in EE single precision.
u32 Cube(u32 t, u32 k) { return FloatMul(FloatMul(FloatMul(t, k), t), t); }

}  // namespace

// Hub model object A's frame: the frame counter, the outro's projection factors and alpha while
// the hub outro word is set, then the fade-in of a timed or a direct start.
void F_001FD308(lifted::Context& c) {
  const u32 r = R32(kModelAPointer);
  u32 counter = R32(r + 192);
  if (counter <= 9999) W32(r + 192, ++counter);
  if (RS32(kOutroWord) != 0) {
    const u32 t = FloatFromUnsigned(R32(r + 196));
    if (Above(FloatAdd(Cube(t, R32(0x0043FE98)), kHalf), kZero)) {
      W32(r + 200, FloatAdd(Cube(t, R32(0x0043FE9C)), kHalf));
    } else {
      W8(r + 208, 1);
      W32(r + 200, kZero);
    }
    W32(r + 204, FloatAdd(Cube(t, R32(0x0043FEA0)), kOne));
    const u32 d = FloatSub(R32(r + 156), R32(0x0043FEA4));
    W32(r + 156, Above(d, kZero) ? d : kZero);
    W32(r + 196, R32(r + 196) + 1);
  }
  if (RS8(kStartByte) == 0) {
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
  W32(r + 184, Above(z, kDepthFloor) ? z : kDepthFloor);
  const u32 s = R32(0x0043FEB4);
  const u32 v = FloatAdd(R32(r + 144), s);
  if (FloatValue(v) < FloatValue(kFull)) {
    W32(r + 144, v);
    W32(r + 148, FloatAdd(R32(r + 148), s));
    W32(r + 152, FloatAdd(R32(r + 152), s));
  } else {
    for (u32 o : {144u, 152u, 148u}) W32(r + o, kFull);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001FAF08, F_001FAF08, nullptr, 1568},
    {0x001FB528, F_001FB528, nullptr, 848},
    {0x001FB878, F_001FB878, nullptr, 480},
    {0x001FBA58, F_001FBA58, nullptr, 112},
    {0x001FBAC8, F_001FBAC8, nullptr, 744},
    {0x001FC898, F_001FC898, nullptr, 688},
    {0x001FCB48, F_001FCB48, nullptr, 136},
    {0x001FCBD0, F_001FCBD0, nullptr, 656},
    {0x001FCE60, F_001FCE60, nullptr, 264},
    {0x001FCF68, F_001FCF68, nullptr, 304},
    {0x001FD098, F_001FD098, nullptr, 112},
    {0x001FD108, F_001FD108, nullptr, 512},
    {0x001FD308, F_001FD308, nullptr, 912},
};
