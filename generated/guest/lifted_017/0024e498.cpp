// The menu text panel (guest 0x24e498-0x250b6f): the panel initialiser, which fills a
// MenuTextPanel record for a screen, the panel's per-frame handler, which lays it out, zooms it
// open and closed with its fade and backdrop, and takes the player's confirm, cancel or
// two-choice answer from the menu pad word, the panel's drawer (backdrop, bands, title and body
// text) and the drawer of the two answer pictures of a two-choice panel; the box and text menu
// elements of the hub submenus: their initialisers, the box's open and close animator and the
// striped box drawer; and the list panel drawer with its markers.
//
// How these functions are written:
//  - MenuTextPanel (384 bytes) and MenuElement (128 bytes: the box, text and list-panel kinds)
//    are used through the byte offsets below.
//  - The panel initialiser is in the per-instruction form: its colour and opening-sound switches jump
//    through the six-word tables at 0x436dc0 and 0x436de0. The instructions of the colour bodies
//    (0x24ec2c ... 0x24ece0, each register load and store) are steps of their own, as are the
//    delay slots 0x24ec48, 0x24ec84, 0x24eca4 and 0x24ed08; the other named addresses (the entry,
//    the sound switch 0x24ece4, the sound bodies 0x24ed04 and 0x24ed0c, the join 0x24ed14, the
//    calls 0x24ed38 and 0x24ed48 with the addresses after them, 0x24ed40 and 0x24ed50, and the
//    frame release 0x24ed70) start stretches. A branch or jump and its delay slot are one unit:
//    the entry stretch is charged 32 units, the sound switch 7, the join 9, the body test 2, the
//    tail from 0x24ed50 8 (whichever way the kind and body-text tests go). The join sets the
//    title copy's a0 and a1, the body test the body copy's (and stores the empty body text on its
//    other way). The guest registers of the bodies (s0 the record, t1 the kind, t2 four times the
//    kind, t3 the title, s1 the body text, t0, v0, v1, a0-a3 the colours) live in the context,
//    so a table word leading into a body performs the rest of it. 0x24ed70 releases the frame
//    and goes on at 0x24ed74 through the dispatcher; a table word outside the routine is a jump
//    there with the frame still open.
//  - The panel drawer is in the per-instruction form: its placement switch jumps through the
//    six-word table at 0x436e00. Its named addresses (the entry, the three placement cases
//    0x24fc3c, 0x24fc84 and 0x24fcec, and the return's delay slot 0x24fd9c) start its stretches,
//    each charged in full on arrival (the entry's 493 units whichever way its tests go, each
//    case up to the next named address, the slot one unit). The body text and the return that
//    the cases join start at an address that is not known, after the bottom-line case's own
//    instructions: that case's stretch runs on over them and charges them, while the one-line
//    and centred cases, which jump there, charge no further unit for them. A table
//    word inside the entry stretch runs it again from its start; 0x24fd9c releases the frame and
//    goes on at 0x24fda0 through the dispatcher; a word outside the routine is a jump there with
//    the frame still open. Its 176-byte frame holds the colour quadword at 0(sp) and the text
//    measurer's width and height at +16 and +20. A kind of 6 or more draws the body text at f27 (x,
//    the caller's) and f24 (y: the bottom band's top when one was drawn, else the caller's).
//  - The handler keeps its float cell for the fade calls at 0(sp) of its 80-byte frame; its
//    constants 0.5, 2.0, 4.0, 6.0, 50.0, 128.0 and 5.0 are immediates of its code, K1, K2 and K3
//    are read from 0x4401dc, 0x4401e0 and 0x4401e4 at each use.
//  - The box animator keeps its float cell for the fade calls at 0(sp) of its 48-byte frame, its
//    constants as the panel handler's immediates; k1, k2 and k3 are read from 0x440208, 0x44020c
//    and 0x440210 at each use. The text element's initialiser lowers sp by 32 for its call.
//  - The striped box drawer keeps its colour quadword at 0(sp) of its 240-byte frame and saves
//    f20-f26 at +176 ... +224; the calls whose return addresses are known are made from those
//    less 8. A stripe height U that truncates to 0 stops the run (its result is not known).
//  - The list panel drawer keeps its colour quadword at 0(sp) of its 96-byte frame and saves
//    f20-f23 at +64 ... +88; its marker routine lowers sp by 64 and stores nothing there. A title
//    band height or a current height for which the sprites written would not match the tag's
//    count (t not above 0.0 below h, or a negative h) stops the run: the case is the number of
//    sprites that would follow (what the routine does then is not known).
//  - The answer pictures keep their colour quadword at 0(sp) of their 64-byte frame, opened only
//    once every gate has passed; the packet's header words and the constants 40.0, 127.0, 50.0,
//    0.5 and 128.0 are immediates of the code. The left-over v0 and v1 of the early returns are
//    set as the routine leaves them.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// MenuTextPanel.
constexpr u32 kX = 0, kY = 4, kWidth = 8, kHeight = 12, kHomeX = 16, kHomeY = 20, kFullWidth = 24,
              kFullHeight = 28;
constexpr u32 kBackX = 32, kBackY = 36, kBackWidth = 40, kBackHeight = 44;
constexpr u32 kOuterX = 48, kOuterY = 52, kOuterWidth = 56, kOuterHeight = 60;
constexpr u32 kPhase = 64, kFinished = 65, kDelay = 66, kKind = 67, kChoice = 68, kResult = 69, kTitle = 70;
constexpr u32 kChoiceCounter = 88, kInputEnable = 89, kInUse = 90, kOpeningSound = 91, kCleared = 92;
constexpr u32 kTopBand = 96, kBottomBand = 100, kTopColour = 112, kMiddleColour = 128, kBody = 144;
constexpr u32 kCloseStep = 360, kSlideStep = 364, kLastOffset = 368, kSlideSum = 372, kVerticalSpeed = 376,
              kOffsetNumerator = 380;

constexpr u32 kF0 = 0x00000000, kFHalf = 0x3F000000, kF2 = 0x40000000, kF4 = 0x40800000, kF5 = 0x40A00000,
              kF6 = 0x40C00000, kF16 = 0x41800000, kF50 = 0x42480000, kF128 = 0x43000000;

// ============================================================================================
// The panel initialiser
// ============================================================================================

constexpr u32 kBodies = 0x0024EC2C, kCommonStore = 0x0024ECC4, kSoundSwitch = 0x0024ECE4;
constexpr u32 kSoundOff = 0x0024ED04, kSoundOffSlot = 0x0024ED08, kSoundOn = 0x0024ED0C, kJoin = 0x0024ED14;
constexpr u32 kTitleCall = 0x0024ED38, kBodyTest = 0x0024ED40, kBodyCall = 0x0024ED48, kTail = 0x0024ED50,
              kRelease = 0x0024ED70;
constexpr u32 kInitFrame = 48;

bool InitNamed(u32 a) {
  if (a >= kBodies && a < kSoundSwitch) return true;
  switch (a) {
    case game::kWindowInit:
    case kSoundSwitch:
    case kSoundOff:
    case kSoundOffSlot:
    case kSoundOn:
    case kJoin:
    case kTitleCall:
    case kBodyTest:
    case kBodyCall:
    case kTail:
    case kRelease:
      return true;
    default:
      return false;
  }
}

// The end of the charge of the stretch that starts at a: its instructions, a branch or jump and
// its delay slot counted as one.
u32 InitChargeEnd(u32 a) {
  switch (a) {
    case game::kWindowInit: return kBodies - 4;
    case kSoundSwitch: return kSoundOff - 4;
    case kSoundOn: return kJoin;
    case kJoin: return kTitleCall;
    case kBodyTest: return kBodyCall;
    case kTail: return kRelease;
    default: return a + 4;  // one instruction, or a branch with its delay slot, or a call
  }
}

void Sw(Context& c, unsigned r, u32 offset) { W32(Lo(c, kS0) + offset, Lo(c, r)); }

}  // namespace

// The panel initialiser: a0 = record, a1 = kind, a2 = title, a3 = body text or 0; f12-f15 the
// panel rectangle, f16 the bottom band height, f17-f19 and the first stack word the outer
// rectangle.
void F_0024EBA8(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kWindowInit;
  auto jump = [&](u32 t) {
    if (entry.Jump(t, game::kWindowInit, game::kInitEnd, InitNamed, at)) return true;
    lifted::TailCall(c, t);
    return false;
  };
  for (;;) {
    entry.Charge(c, at, InitChargeEnd(at));
    switch (at) {
      case game::kWindowInit: {
        const u32 sp = OpenFrame(c, kInitFrame);
        W64(sp + 0, c.gpr[kS0]);
        W64(sp + 16, c.gpr[kS1]);
        W64(sp + 32, c.gpr[kRa]);
        c.gpr[kS0] = c.gpr[kA0];
        c.gpr[kT1] = c.gpr[kA1];
        c.gpr[kT3] = c.gpr[kA2];
        c.gpr[kS1] = c.gpr[kA3];
        c.fpr[0] = kF16;
        c.fpr[1] = R32(sp + kInitFrame);
        const u32 r = Lo(c, kS0);
        W32(r + kHomeX, c.fpr[12]);
        W32(r + kHomeY, c.fpr[13]);
        W32(r + kFullWidth, c.fpr[14]);
        W32(r + kFullHeight, c.fpr[15]);
        W32(r + kOuterX, c.fpr[17]);
        W32(r + kOuterY, c.fpr[18]);
        W32(r + kOuterWidth, c.fpr[19]);
        W32(r + kOuterHeight, c.fpr[1]);
        W32(r + kTopBand, c.fpr[0]);
        W32(r + kBottomBand, c.fpr[16]);
        W32(r + kWidth, 0);
        W32(r + kHeight, 0);
        if (c.gpr[kT1] >= 6) {
          at = kJoin;
          continue;
        }
        Set(c, kT2, Lo(c, kT1) << 2);
        if (!jump(R32(game::kColourTable436DC0 + Lo(c, kT2)))) return;
        continue;
      }
      // The colour bodies, one instruction a step.
      case 0x0024EC2C: Set(c, kT0, 128); break;
      case 0x0024EC30: Set(c, kV0, 5); break;
      case 0x0024EC34: Set(c, kV1, 125); break;
      case 0x0024EC38: Set(c, kA0, 150); break;
      case 0x0024EC3C: Set(c, kA1, 2); break;
      case 0x0024EC40: Set(c, kA2, 99); break;
      case 0x0024EC44: Set(c, kA3, 119); at = kCommonStore; continue;
      case 0x0024EC48: Set(c, kA3, 119); break;
      case 0x0024EC4C: Set(c, kV0, 128); break;
      case 0x0024EC50: Set(c, kV1, 159); break;
      case 0x0024EC54: Set(c, kA0, 68); break;
      case 0x0024EC58: Set(c, kA1, 10); break;
      case 0x0024EC5C: Set(c, kA2, 54); break;
      case 0x0024EC60: Set(c, kA3, 8); break;
      case 0x0024EC64: Sw(c, kV1, kTopColour + 0); break;
      case 0x0024EC68: Sw(c, kA0, kTopColour + 4); break;
      case 0x0024EC6C: Sw(c, kA1, kTopColour + 8); break;
      case 0x0024EC70: Sw(c, kA2, kMiddleColour + 4); break;
      case 0x0024EC74: Sw(c, kA3, kMiddleColour + 8); break;
      case 0x0024EC78: Sw(c, kV0, kMiddleColour + 12); break;
      case 0x0024EC7C: Sw(c, kV0, kTopColour + 12); break;
      case 0x0024EC80: Sw(c, kV0, kMiddleColour + 0); at = kSoundSwitch; continue;
      case 0x0024EC84: Sw(c, kV0, kMiddleColour + 0); break;
      case 0x0024EC88: Set(c, kT0, 128); break;
      case 0x0024EC8C: Set(c, kV0, 5); break;
      case 0x0024EC90: Set(c, kV1, 125); break;
      case 0x0024EC94: Set(c, kA0, 150); break;
      case 0x0024EC98: Set(c, kA1, 2); break;
      case 0x0024EC9C: Set(c, kA2, 77); break;
      case 0x0024ECA0: Set(c, kA3, 99); at = kCommonStore; continue;
      case 0x0024ECA4: Set(c, kA3, 99); break;
      case 0x0024ECA8: Set(c, kT0, 128); break;
      case 0x0024ECAC: Set(c, kV0, 23); break;
      case 0x0024ECB0: Set(c, kV1, 66); break;
      case 0x0024ECB4: Set(c, kA0, 109); break;
      case 0x0024ECB8: Set(c, kA1, 17); break;
      case 0x0024ECBC: Set(c, kA2, 52); break;
      case 0x0024ECC0: Set(c, kA3, 85); break;
      // The common store.
      case 0x0024ECC4: Sw(c, kV0, kTopColour + 0); break;
      case 0x0024ECC8: Sw(c, kV1, kTopColour + 4); break;
      case 0x0024ECCC: Sw(c, kA0, kTopColour + 8); break;
      case 0x0024ECD0: Sw(c, kA1, kMiddleColour + 0); break;
      case 0x0024ECD4: Sw(c, kA2, kMiddleColour + 4); break;
      case 0x0024ECD8: Sw(c, kA3, kMiddleColour + 8); break;
      case 0x0024ECDC: Sw(c, kT0, kMiddleColour + 12); break;
      case 0x0024ECE0: Sw(c, kT0, kTopColour + 12); break;
      case kSoundSwitch:
        if (c.gpr[kT1] >= 6) {
          at = kJoin;
          continue;
        }
        if (!jump(R32(game::kSoundTable + Lo(c, kT2)))) return;
        continue;
      case kSoundOff: W8(Lo(c, kS0) + kOpeningSound, 0); at = kJoin; continue;
      case kSoundOffSlot: W8(Lo(c, kS0) + kOpeningSound, 0); break;
      case kSoundOn: W8(Lo(c, kS0) + kOpeningSound, 1); at = kJoin; continue;
      case kJoin: {
        const u32 r = Lo(c, kS0);
        W8(r + kDelay, 0);
        W8(r + kChoice, 0);
        W8(r + kInUse, 0);
        W8(r + kCleared, 0);
        W8(r + kResult, 0);
        W8(r + kKind, Lo(c, kT1));
        W8(r + kInputEnable, 1);
        Set(c, kA0, r + kTitle);
        c.gpr[kA1] = c.gpr[kT3];
        at = kTitleCall;
        continue;
      }
      case kTitleCall: CallFrom(c, kTitleCall, game::kStringCopy); at = kBodyTest; continue;
      case kBodyTest:
        if (c.gpr[kS1] != 0) {
          Set(c, kA0, Lo(c, kS0) + kBody);
          c.gpr[kA1] = c.gpr[kS1];
          at = kBodyCall;
        } else {
          W8(Lo(c, kS0) + kBody, 0);
          at = kTail;
        }
        continue;
      case kBodyCall: CallFrom(c, kBodyCall, game::kStringCopy); at = kTail; continue;
      case kTail: {
        W8(Lo(c, kS0) + kPhase, 0);
        const u32 sp = Sp(c);
        c.gpr[kRa] = R64(sp + 32);
        c.gpr[kS1] = R64(sp + 16);
        c.gpr[kS0] = R64(sp + 0);
        CloseFrame(c, kInitFrame);
        return;
      }
      case kRelease:
        CloseFrame(c, kInitFrame);
        lifted::TailCall(c, game::kInitEnd);
        return;
      default:
        // A stretch entered inside: InitNamed names every start above.
        break;
    }
    at += 4;
  }
}

namespace {

// ============================================================================================
// The panel's per-frame handler
// ============================================================================================

constexpr u32 kHandlerFrame = 80, kLayoutHead = 0x0024EE58;

void CountFinished(u32 r) {
  const u32 n = R8(r + kFinished);
  W8(r + kFinished, n == 255 ? 255 : n + 1);
}

// 2 x (full / 2 + (home - current)).
u32 Extent(u32 full, u32 home, u32 current) {
  return FloatMul(kF2, FloatAdd(FloatMul(full, kFHalf), FloatSub(home, current)));
}

// The width from the new left x; the height from the new top y (stored later by the caller).
u32 SizeFromEdges(u32 r) {
  W32(r + kWidth, Extent(R32(r + kFullWidth), R32(r + kHomeX), R32(r + kX)));
  return Extent(R32(r + kFullHeight), R32(r + kHomeY), R32(r + kY));
}

void Backdrop(u32 r, u32 height) {
  W32(r + kBackX, FloatAdd(R32(r + kX), FloatSub(R32(r + kOuterX), R32(r + kHomeX))));
  W32(r + kBackY, FloatAdd(R32(r + kY), FloatSub(R32(r + kOuterY), R32(r + kHomeY))));
  W32(r + kBackWidth, FloatAdd(R32(r + kWidth), FloatSub(R32(r + kOuterWidth), R32(r + kFullWidth))));
  W32(r + kBackHeight, FloatAdd(height, FloatSub(R32(r + kOuterHeight), R32(r + kFullHeight))));
}

// The fade level moved one step toward target through the float cell; the new level.
i32 Fade(Context& c, u32 site, u32 cell, i32 level, u32 target, u32 step) {
  W32(cell, FloatFromInt(static_cast<u32>(level)));
  PutArgs(c, {cell});
  CallFloats(c, site, game::kMoveToward, {target, step});
  return static_cast<i32>(IntFromFloat(R32(cell)));
}

void Layout(u32 r) {
  const u32 half_width = FloatMul(R32(r + kFullWidth), kFHalf);
  const u32 half_height = FloatMul(R32(r + kFullHeight), kFHalf);
  const u32 step = FloatDiv(half_width, kF6);
  const u32 x = FloatAdd(R32(r + kHomeX), half_width);
  const u32 y = FloatSub(R32(r + kHomeY), half_height);
  W8(r + kPhase, 1);
  W8(r + kFinished, 0);
  W32(r + kTopColour + 12, 0);
  W32(r + kMiddleColour + 12, 0);
  W32(r + kBackX, x);
  W32(r + kBackY, y);
  W32(r + kX, x);
  W32(r + kY, y);
  W32(r + kWidth, kF0);
  W32(r + kOffsetNumerator, FloatMul(step, kF50));
  W32(r + kHeight, kF0);
  W32(r + kBackWidth, kF0);
  W32(r + kBackHeight, kF0);
  W8(r + kChoiceCounter, 0);
  W32(r + kSlideSum, kF0);
  W32(r + kSlideStep, step);
  W32(r + kCloseStep, 0);
}

void Opening(Context& c, u32 r, u32 cell) {
  const u32 delay = R8(r + kDelay);
  if (delay != 0) {
    W8(r + kDelay, delay - 1);
    return;
  }
  if (R8(r + kOpeningSound) != 0) {
    PlaySound(c, 0x0024EE70, 1017);
    W8(r + kOpeningSound, 0);
  }
  if (R8(r + kFinished) == 0) {
    const u32 step = R32(r + kSlideStep);
    const u32 next_x = FloatSub(R32(r + kX), step);
    W32(r + kSlideSum, FloatAdd(R32(r + kSlideSum), step));
    if (FloatAbove(next_x, R32(r + kHomeX))) {
      const u32 offset = FloatDiv(R32(r + kOffsetNumerator), R32(r + kSlideSum));
      W32(r + kX, next_x);
      W32(r + kLastOffset, offset);
      W32(r + kY, FloatSub(R32(r + kHomeY), offset));
    } else {
      W32(r + kX, R32(r + kHomeX));
      W32(r + kY, R32(r + kHomeY));
    }
    const u32 height = SizeFromEdges(r);
    const i32 level = RS32(r + kTopColour + 12);
    W32(r + kHeight, height);
    Backdrop(r, height);
    if (level != 128) {
      const i32 faded = Fade(c, 0x0024F014, cell, level, kF128, FloatDiv(kF128, kF5));
      W32(r + kTopColour + 12, static_cast<u32>(faded));
      W32(r + kMiddleColour + 12, static_cast<u32>(faded));
    }
  }
  if (FloatEqual(R32(r + kWidth), R32(r + kFullWidth)) && FloatEqual(R32(r + kHeight), R32(r + kFullHeight))) {
    CountFinished(r);
    if (!FloatEqual(R32(r + kX), R32(r + kHomeX))) {
      PutArgs(c, {r + kX});
      CallFloats(c, 0x0024F08C, game::kMoveToward, {R32(r + kHomeX), kF4});
    }
    if (!FloatEqual(R32(r + kY), R32(r + kHomeY))) {
      PutArgs(c, {r + kY});
      CallFloats(c, 0x0024F0B4, game::kMoveToward, {R32(r + kHomeY), kF4});
    }
  } else {
    W8(r + kFinished, 0);
  }
  if (R8(r + kInputEnable) == 0) return;
  if (R8(r + kKind) == 1 && R8(r + kFinished) != 0) {
    if (MenuPadHas(0x20 | 0x80)) {
      PlaySound(c, 0x0024F100, 1001);
      W8(r + kChoiceCounter, 49);
      W8(r + kChoice, R8(r + kChoice) == 0 ? 1 : 0);
    }
    if (MenuPadHas(0x20000000)) {
      if (R8(r + kChoice) == 0) {
        W8(r + kResult, 1);
        PlaySound(c, 0x0024F144, 1002);
      } else {
        W8(r + kResult, 2);
        PlaySound(c, 0x0024F15C, 1003);
      }
      W8(r + kFinished, 0);
      W8(r + kPhase, 2);
    }
    if (MenuPadHas(0x40000000)) {
      W8(r + kResult, 2);
      PlaySound(c, 0x0024F18C, 1003);
      W8(r + kPhase, 2);
      W8(r + kFinished, 0);
    }
    W8(r + kChoiceCounter, static_cast<u32>((RS8(r + kChoiceCounter) + 1) % 100));
  }
  if (R8(r + kFinished) == 0) return;
  const u32 kind = R8(r + kKind);
  if (kind < 3 || kind > 5) return;
  if (MenuPadHas(0x20000000)) {
    W8(r + kResult, 1);
    W8(r + kPhase, 2);
    W8(r + kFinished, 0);
  }
  if (MenuPadHas(0x40000000)) {
    W8(r + kFinished, 0);
    W8(r + kPhase, 2);
    W8(r + kResult, 2);
  }
}

void Closing(Context& c, u32 r, u32 cell) {
  const u32 delay = R8(r + kDelay);
  if (delay != 0) {
    W8(r + kDelay, delay - 1);
    return;
  }
  if (FloatEqual(R32(r + kHeight), kF0)) {
    CountFinished(r);
    return;
  }
  const i32 n = RS32(r + kCloseStep) + 1;
  W32(r + kCloseStep, static_cast<u32>(n));
  if (n == 1) {
    W32(r + kVerticalSpeed, kF0);
    W32(r + kSlideSum, kF0);
  }
  const u32 m = R32(r + kCloseStep) + 1;
  const u32 square = FloatFromUnsigned(m * m);
  const u32 a = FloatMul(square, R32(game::kCloseAccel));
  const u32 vertical = FloatAdd(R32(r + kVerticalSpeed), R32(game::kCloseFall));
  const u32 horizontal = FloatAdd(R32(r + kSlideSum), a);
  const u32 next_y = FloatAdd(R32(r + kY), vertical);
  W32(r + kVerticalSpeed, vertical);
  const u32 centre = FloatAdd(R32(r + kHomeY), FloatMul(R32(r + kFullHeight), kFHalf));
  W32(r + kSlideSum, horizontal);
  W32(r + kX, FloatSub(R32(r + kX), horizontal));
  W32(r + kY, FloatBelow(next_y, centre) ? next_y : centre);
  const u32 height = SizeFromEdges(r);
  const i32 level = RS32(r + kTopColour + 12);
  W32(r + kHeight, height);
  Backdrop(r, height);
  if (level != 0) {
    const i32 faded = Fade(c, 0x0024F420, cell, level, kF0, R32(game::kK3));
    W32(r + kMiddleColour + 12, static_cast<u32>(faded));
    W32(r + kTopColour + 12, static_cast<u32>(faded));
    if (faded == 0) W32(r + kHeight, kF0);
  } else {
    W32(r + kHeight, kF0);
  }
  if (FloatEqual(R32(r + kHeight), kF0)) {
    CountFinished(r);
  } else {
    W8(r + kFinished, 0);
  }
}

}  // namespace

// The panel's per-frame handler: a0 = record.
void F_0024ED78(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, kHandlerFrame);
  const u32 cell = frame.Sp();
  W8(r + kResult, 0);
  u32 phase = R8(r + kPhase);
  if (phase >= 3) return;
  if (phase == 0) {
    Layout(r);
    lifted::LoopHead(c, kLayoutHead);
    phase = 1;
  }
  if (phase == 1) {
    Opening(c, r, cell);
  } else {
    Closing(c, r, cell);
  }
}

namespace {

// ============================================================================================
// The two-choice answer pictures
// ============================================================================================

constexpr u32 kPicturesFrame = 64, kPicturesHead = 0x0024FDF0;
constexpr u32 kF40 = 0x42200000, kF127 = 0x42FE0000;

// The fade level as the colour's alpha while it is not 128.
void FadeAlpha(u32 colour, u32 r) {
  const u32 level = R32(r + kTopColour + 12);
  if (!FloatEqual(FloatFromInt(level), kF128)) W32(colour + 12, level);
}

// The packet's six header quadwords at p: the A+D set-up of TEST_1, ALPHA_1 (additive), TEX1_1
// and TEX0_1 (the 8-bit picture sheet), then the sprite tag of two sprites.
void PicturesHeader(u32 p) {
  WriteMenuGsHead(p, 0x48, 0x8007910621312BB0ull);
  W32(p + 80, 0x8004);
  W32(p + 84, 0x30AB4000);
  W32(p + 88, 0x513);
  W32(p + 92, 0);
}

}  // namespace

// The two answer pictures of a two-choice panel: a0 = record.
void F_0024FDA0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const i32 counter = RS8(r + kChoiceCounter);
  Set(c, kV1, static_cast<u32>(counter));
  const u32 phase = R8(r + kPhase);
  Set(c, kV0, phase);
  if (phase == 0) return;
  if (phase == 1) {
    const u32 delay = R8(r + kDelay);
    Set(c, kV0, delay);
    if (delay != 0) return;
    lifted::LoopHead(c, kPicturesHead);
  }
  if (FloatEqual(R32(r + kWidth), kF0) || FloatEqual(R32(r + kHeight), kF0)) return;
  const u32 start_word = game::kBufferStarts + 4 * R32(game::kBufferIndex);
  const u32 p = R32(start_word);
  Set(c, kV0, start_word);
  Set(c, kV1, game::kBufferStarts);
  if (R8(r + kFinished) == 0) return;
  const u32 kind = R8(r + kKind);
  Set(c, kV0, kind);
  if (kind != 1) return;
  PicturesHeader(p);
  const i32 t = counter < 51 ? counter : 100 - counter;
  const u32 bright = IntFromFloat(FloatDiv(FloatMul(FloatFromInt(static_cast<u32>(t)), kF127), kF50)) + 128;
  Frame frame(c, kPicturesFrame);
  const u32 colour = frame.Sp();
  if (R8(r + kChoice) == 0) {
    StoreFourWords(colour, 255, 160, 144, bright);
  } else {
    StoreFourWords(colour, 64, 48, 40, 128);
  }
  FadeAlpha(colour, r);
  {
    const u32 w = FloatFromInt(R32(game::kLeftPicture + 8)), h = FloatFromInt(R32(game::kLeftPicture + 12));
    const u32 depth = R32(game::kLeftDepth);
    const u32 b = FloatAdd(R32(r + kY), R32(r + kHeight));
    const u32 bb = FloatAdd(R32(r + kBackY), R32(r + kBackHeight));
    const u32 x = FloatAdd(R32(r + kHomeX), kF40);
    const u32 y = FloatSub(FloatAdd(b, FloatMul(FloatSub(bb, b), kFHalf)), FloatMul(h, kFHalf));
    PutArgs(c, {p + 96, game::kLeftPicture, colour});
    CallFloats(c, 0x00250000, game::kSpriteWriter, {x, y, w, h, depth});
  }
  const u32 next = Lo(c, kV0);
  if (R8(r + kChoice) != 0) {
    StoreFourWords(colour, 128, 180, 200, bright);
  } else {
    StoreFourWords(colour, 48, 64, 64, 128);
  }
  FadeAlpha(colour, r);
  {
    const u32 h = FloatFromInt(R32(game::kRightPicture + 12)), w = FloatFromInt(R32(game::kRightPicture + 8));
    const u32 depth = R32(game::kRightDepth);
    const u32 b = FloatAdd(R32(r + kY), R32(r + kHeight));
    const u32 g = FloatMul(FloatSub(FloatAdd(R32(r + kBackY), R32(r + kBackHeight)), b), kFHalf);
    const u32 x = FloatSub(FloatSub(FloatAdd(R32(r + kHomeX), R32(r + kFullWidth)), kF40), w);
    const u32 y = FloatSub(FloatAdd(g, b), FloatMul(h, kFHalf));
    PutArgs(c, {next, game::kRightPicture, colour});
    CallFloats(c, 0x00250120, game::kSpriteWriter, {x, y, w, h, depth});
  }
  CallArgs(c, 0x00250128, game::kSender, {Lo(c, kV0)});
}

namespace {

// ============================================================================================
// The box and text menu elements
// ============================================================================================

// MenuElement: the common head.
constexpr u32 kElX = 0, kElY = 4, kElWidth = 8, kElHeight = 12, kElHomeX = 16, kElHomeY = 20, kElFullWidth = 24,
              kElFullHeight = 28, kElPhase = 32, kElFinished = 33, kElDelay = 34, kElByte = 35;
// The box kind.
constexpr u32 kBoxValue = 36, kBoxColour1 = 48, kBoxColour2 = 64, kBoxCloseStep = 80, kBoxSlideStep = 84,
              kBoxOffset = 88, kBoxSlideSum = 92, kBoxVerticalSpeed = 96, kBoxOffsetNumerator = 100;
// The text kind.
constexpr u32 kTextZero = 36, kTextWord1 = 40, kTextWord2 = 44, kTextBytes = 48, kTextColour1 = 80,
              kTextColour2 = 96;
constexpr u32 kBoxFrame = 48, kBoxLayoutHead = 0x00250268;

void CountElementFinished(u32 r) {
  const u32 n = R8(r + kElFinished);
  W8(r + kElFinished, n == 255 ? 255 : n + 1);
}

// 2 x (full / 2 + (home - current)) when home > current, else 2 x (full / 2 - (current - home)).
u32 ElementExtent(u32 full, u32 home, u32 current) {
  const u32 half = FloatMul(full, kFHalf);
  const u32 sum =
      FloatAbove(home, current) ? FloatAdd(half, FloatSub(home, current)) : FloatSub(half, FloatSub(current, home));
  return FloatMul(kF2, sum);
}

// The element's width (stored) and height (returned) from its current edges.
u32 ElementSize(u32 r) {
  W32(r + kElWidth, ElementExtent(R32(r + kElFullWidth), R32(r + kElHomeX), R32(r + kElX)));
  return ElementExtent(R32(r + kElFullHeight), R32(r + kElHomeY), R32(r + kElY));
}

void BoxOpening(Context& c, u32 r, u32 cell) {
  const u32 delay = R8(r + kElDelay);
  if (delay != 0) {
    W8(r + kElDelay, delay - 1);
    return;
  }
  if (R8(r + kElFinished) == 0) {
    const u32 step = R32(r + kBoxSlideStep);
    const u32 next_x = FloatSub(R32(r + kElX), step);
    W32(r + kBoxSlideSum, FloatAdd(R32(r + kBoxSlideSum), step));
    if (FloatAbove(next_x, R32(r + kElHomeX))) {
      W32(r + kBoxOffset, FloatDiv(R32(r + kBoxOffsetNumerator), R32(r + kBoxSlideSum)));
      W32(r + kElX, next_x);
      W32(r + kElY, FloatSub(R32(r + kElHomeY), R32(r + kBoxOffset)));
    } else {
      W32(r + kElX, R32(r + kElHomeX));
      W32(r + kElY, R32(r + kElHomeY));
    }
    const u32 height = ElementSize(r);
    const i32 alpha = RS32(r + kBoxColour1 + 12);
    W32(r + kElHeight, height);
    if (alpha != 128) {
      const i32 faded = Fade(c, 0x002503B4, cell, alpha, kF128, FloatDiv(kF128, kF5));
      W32(r + kBoxColour1 + 12, static_cast<u32>(faded));
      W32(r + kBoxColour2 + 12, static_cast<u32>(faded));
    }
  }
  if (FloatEqual(R32(r + kElWidth), R32(r + kElFullWidth)) && FloatEqual(R32(r + kElHeight), R32(r + kElFullHeight))) {
    CountElementFinished(r);
  } else {
    W8(r + kElFinished, 0);
  }
}

void BoxClosing(Context& c, u32 r, u32 cell) {
  const u32 delay = R8(r + kElDelay);
  if (delay != 0) {
    W8(r + kElDelay, delay - 1);
    return;
  }
  if (FloatEqual(R32(r + kElHeight), kF0)) {
    CountElementFinished(r);
    return;
  }
  const i32 n = RS32(r + kBoxCloseStep) + 1;
  W32(r + kBoxCloseStep, static_cast<u32>(n));
  if (n == 1) {
    W32(r + kBoxVerticalSpeed, kF0);
    W32(r + kBoxSlideSum, kF0);
  }
  const u32 m = R32(r + kBoxCloseStep) + 1;
  const u32 a = FloatMul(FloatFromUnsigned(m * m), R32(game::kBoxAccel));
  const u32 vertical = FloatAdd(R32(r + kBoxVerticalSpeed), R32(game::kBoxFall));
  const u32 horizontal = FloatAdd(R32(r + kBoxSlideSum), a);
  const u32 next_y = FloatAdd(R32(r + kElY), vertical);
  W32(r + kBoxVerticalSpeed, vertical);
  const u32 centre = FloatAdd(R32(r + kElHomeY), FloatMul(R32(r + kElFullHeight), kFHalf));
  W32(r + kBoxSlideSum, horizontal);
  W32(r + kElX, FloatSub(R32(r + kElX), horizontal));
  W32(r + kElY, FloatAbove(centre, next_y) ? next_y : centre);
  const u32 height = ElementSize(r);
  const i32 alpha = RS32(r + kBoxColour1 + 12);
  W32(r + kElHeight, height);
  if (alpha != 0) {
    const i32 faded = Fade(c, 0x002505A0, cell, alpha, kF0, R32(game::kBoxFadeStep));
    W32(r + kBoxColour2 + 12, static_cast<u32>(faded));
    W32(r + kBoxColour1 + 12, static_cast<u32>(faded));
    if (faded == 0) W32(r + kElHeight, kF0);
  } else {
    W32(r + kElHeight, kF0);
  }
  if (FloatEqual(R32(r + kElHeight), kF0)) {
    CountElementFinished(r);
  } else {
    W8(r + kElFinished, 0);
  }
}

}  // namespace

// The box element's initialiser: a0 = record, a1 = the byte for +35; f12-f15 the home box, f16
// the drawer's value.
void F_00250148(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  W32(r + kElHomeX, c.fpr[12]);
  W32(r + kElHomeY, c.fpr[13]);
  W32(r + kElFullWidth, c.fpr[14]);
  W32(r + kElFullHeight, c.fpr[15]);
  W32(r + kBoxValue, c.fpr[16]);
  W32(r + kBoxColour1 + 0, 5);
  W32(r + kBoxColour1 + 8, 119);
  W32(r + kBoxColour2 + 0, 2);
  W32(r + kBoxColour2 + 4, 77);
  W32(r + kBoxColour2 + 8, 99);
  W8(r + kElByte, Lo(c, kA1));
  W8(r + kElPhase, 0);
  W32(r + kElWidth, 0);
  W32(r + kElHeight, 0);
  W32(r + kBoxColour1 + 4, 99);
  W32(r + kBoxColour1 + 12, 0);
  W32(r + kBoxColour2 + 12, 0);
  W8(r + kElDelay, 0);
  Set(c, kV0, 5);
  Set(c, kV1, 119);
  Set(c, kA2, 2);
  Set(c, kA3, 77);
  Set(c, kT0, 99);
}

// The box element's per-frame animator: a0 = record.
void F_002501A8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, kBoxFrame);
  const u32 cell = frame.Sp();
  u32 phase = R8(r + kElPhase);
  if (phase >= 3) return;
  if (phase == 0) {
    const u32 half_width = FloatMul(R32(r + kElFullWidth), kFHalf);
    const u32 half_height = FloatMul(R32(r + kElFullHeight), kFHalf);
    const u32 step = FloatDiv(half_width, kF6);
    W8(r + kElPhase, 1);
    W8(r + kElFinished, 0);
    W32(r + kBoxColour1 + 12, 0);
    W32(r + kBoxColour2 + 12, 0);
    W32(r + kElX, FloatAdd(R32(r + kElHomeX), half_width));
    W32(r + kElY, FloatSub(R32(r + kElHomeY), half_height));
    W32(r + kElWidth, kF0);
    W32(r + kElHeight, kF0);
    W32(r + kBoxSlideSum, kF0);
    W32(r + kBoxOffsetNumerator, FloatMul(step, kF50));
    W32(r + kBoxSlideStep, step);
    W32(r + kBoxCloseStep, 0);
    lifted::LoopHead(c, kBoxLayoutHead);
    phase = 1;
  }
  if (phase == 1) {
    BoxOpening(c, r, cell);
  } else {
    BoxClosing(c, r, cell);
  }
}

// The empty routine.
void F_00250AD0(lifted::Context&) {}

// The text element's initialiser: a0 = record, a1 and a2 the words for +40 and +44, a3 = text;
// f12-f15 the home box.
void F_00250AD8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 32);
  W32(r + kTextWord1, Lo(c, kA1));
  W32(r + kElWidth, 0);
  W32(r + kElHeight, 0);
  W32(r + kTextZero, 0);
  W8(r + kElDelay, 0);
  W8(r + kElByte, 0);
  W32(r + kElHomeX, c.fpr[12]);
  W32(r + kElHomeY, c.fpr[13]);
  W32(r + kElFullWidth, c.fpr[14]);
  W32(r + kElFullHeight, c.fpr[15]);
  W32(r + kTextColour1 + 0, 5);
  W32(r + kTextColour1 + 4, 99);
  W32(r + kTextColour1 + 8, 119);
  W32(r + kTextColour2 + 0, 211);
  W32(r + kTextColour2 + 4, 148);
  W32(r + kTextColour2 + 8, 76);
  W32(r + kTextColour2 + 12, 128);
  W32(r + kTextWord2, Lo(c, kA2));
  W32(r + kTextColour1 + 12, 128);
  CallArgs(c, 0x00250B54, game::kStringCopy, {r + kTextBytes, Lo(c, kA3)});
  W8(r + kElPhase, 0);
}

namespace {

// ============================================================================================
// The striped box drawer
// ============================================================================================

constexpr u32 kStripedFrame = 240;
constexpr u32 kF1 = 0x3F800000;
// The TEX0_1 setting of the striped box's and the text and list panels' packets.
constexpr u64 kMenuTex0 = 0x8007908621412B30ull;

// The stripe's GIF tag: NLOOP loops, EOP, the sprite primitive word, REGS UV, RGBAQ, XYZ2.
void StripeTag(u32 w, u32 loops, u32 prim_word) {
  W32(w + 0, 0x8000 + loops);
  W32(w + 4, prim_word);
  W32(w + 8, 0x513);
  W32(w + 12, 0);
}

}  // namespace

// The striped box drawer: a0 = box element.
void F_00250600(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, kStripedFrame);
  const u32 sp = frame.Sp();
  for (u32 f = 0; f < 7; ++f) W32(sp + 176 + 8 * f, c.fpr[20 + f]);
  auto restore = [&] {
    for (u32 f = 0; f < 7; ++f) c.fpr[20 + f] = R32(sp + 176 + 8 * f);
  };
  const u32 phase = R8(r + kElPhase);
  Set(c, kV0, 1);
  if (phase == 0) return restore();
  if (phase == 1) {
    const u32 delay = R8(r + kElDelay);
    Set(c, kV0, delay);
    if (delay != 0) return restore();
    lifted::LoopHead(c, 0x00250670);
  }
  if (FloatEqual(R32(r + kElWidth), kF0) || FloatEqual(R32(r + kElHeight), kF0)) return restore();
  const u32 both = R16(r + kElPhase);
  const bool blended = both - 1 < 2;
  const u32 p = GifPacketStart();
  WriteMenuGsHead(p, blended ? 0x48 : 0x46, kMenuTex0);
  const i64 hi = static_cast<i32>(IntFromFloat(R32(r + kElHeight)));
  const i64 ui = static_cast<i32>(IntFromFloat(R32(r + kBoxValue)));
  if (ui == 0) lifted::UnknownCase(game::kStriped, 0);
  const i32 q = static_cast<i32>(hi / ui), rest = static_cast<i32>(hi % ui);
  const i32 count = rest != 0 ? q + 1 : q;
  Set(c, kV0, both - 1);
  if (count <= 0) return restore();
  const u32 top = R32(r + kElY);
  u32 y = top;
  const u32 depth = R32(game::kStripedDepth);
  u32 w = p + 80;
  const u32 prim_word = blended ? 0x30AB4000 : 0x308B4000;
  for (i32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, 0x002507E8);
    const u32 from = r + (i % 2 == 0 ? kBoxColour1 : kBoxColour2);
    StoreFourWords(sp, R32(from), R32(from + 4), R32(from + 8), R32(from + 12));
    const u32 x = R32(r + kElX), width = R32(r + kElWidth), height = R32(r + kElHeight), u = R32(r + kBoxValue);
    const u32 right_x = FloatSub(FloatAdd(width, x), kF1), body_x = FloatAdd(kF1, x),
              body_w = FloatSub(width, kF2);
    u32 at = 0, sy = y, hs = 0;
    if (i == 0) {
      const u32 h0 = FloatAbove(height, u) ? u : height;
      if (FloatAbove(h0, kF0)) {
        StripeTag(w, 8, prim_word);
        const u32 y1 = FloatAdd(kF1, y), h1 = FloatSub(h0, kF1);
        at = WriteSprite(c, 0x00250888, w + 16, game::kTopEdge, sp, x, y, width, kF1, depth);
        at = WriteSprite(c, 0x002508AC, at, game::kLeftEdge, sp, x, y1, kF1, h1, depth);
        at = WriteSprite(c, 0x002508DC, at, game::kRightEdge, sp, right_x, y1, kF1, h1, depth);
        lifted::LoopHead(c, 0x00250A50);
        sy = y1;
        hs = h1;
      }
    } else if (i == count - 1) {
      const u32 rem = FloatSub(height, FloatMul(u, FloatFromInt(static_cast<u32>(i))));
      if (FloatAbove(rem, kF0)) {
        StripeTag(w, 8, prim_word);
        at = WriteSprite(c, 0x00250970, w + 16, game::kBottomEdge, sp, x, FloatSub(FloatAdd(height, top), kF1), width,
                         kF1, depth);
        hs = FloatSub(rem, kF1);
        lifted::LoopHead(c, 0x002509E0);
      }
    } else {
      const u32 upto = FloatMul(u, FloatFromInt(static_cast<u32>(i)));
      const u32 h = FloatAbove(height, upto) ? u : FloatSub(height, upto);
      if (FloatAbove(h, kF0)) {
        StripeTag(w, 6, prim_word);
        at = w + 16;
        hs = h;
      }
    }
    if (at != 0) {
      if (i != 0) {
        at = WriteSprite(c, 0x002509EC, at, game::kLeftEdge, sp, x, y, kF1, hs, depth);
        at = WriteSprite(c, 0x00250A20, at, game::kRightEdge, sp, right_x, y, kF1, hs, depth);
      }
      at = WriteSprite(c, 0x00250A50, at, game::kBodyFill, sp, body_x, sy, body_w, hs, depth);
      CallArgs(c, 0x00250A58, game::kSender, {at});
      w = GifPacketStart();
    }
    y = FloatAdd(y, u);
  }
  Set(c, kV0, 0);
  restore();
}

namespace {

// ============================================================================================
// The text panel drawer
// ============================================================================================

constexpr u32 kDrawerFrame = 176;
constexpr u32 kOneLine = 0x0024FC3C, kCentred = 0x0024FC84, kBottomLine = 0x0024FCEC, kDrawerSlot = 0x0024FD9C;
constexpr u32 kTopDepth = 0x004401E8, kEdgeDepth = 0x004401EC, kMiddleDepth = 0x004401F0, kBottomDepth = 0x004401F4,
              kTitleDepth = 0x004401F8, kBodyDepth = 0x004401FC;
constexpr u32 kF3 = 0x40400000, kF8 = 0x41000000, kF12 = 0x41400000, kF1728 = 0x44D80000, kF1936 = 0x44F20000;
constexpr u32 kVftoi4Vf16 = 0x4BF0817D;

bool DrawerNamed(u32 a) {
  return a == game::kDrawPanel || a == kOneLine || a == kCentred || a == kBottomLine || a == kDrawerSlot;
}

// The backdrop's XYZ2 quadword at a: X and Y through VU0's VFTOI4, Z 0x00ffffff.
void BackdropCorner(Context& c, u32 a, u32 x, u32 y) {
  W32(a + 0, x);
  W32(a + 4, y);
  W32(a + 12, 0);
  LoadVf(c, 16, a);
  lifted::Cop2Slow(c, kVftoi4Vf16);
  StoreVf(c, 16, a);
  W32(a + 8, 0x00FFFFFF);
}

}  // namespace

// The text panel drawer: a0 = record.
void F_0024F488(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, kDrawerFrame);
  const u32 sp = frame.Sp();
  // The sites: the backdrop's send, the top band's four, the edge, the middle band's three, the
  // bottom band's four, the body's send, the title, the measure and the text.
  const CallSites sites(game::kDrawPanel + 8);
  const u32 backdrop_send = sites.At(0), top_sites = sites.At(1), edge_site = sites.At(5), middle_sites = sites.At(6),
            bottom_sites = sites.At(9), body_send = sites.At(13), title_site = sites.At(14),
            measure_site = sites.At(15), text_site = sites.At(16);
  StretchEntry entry;
  u32 at = game::kDrawPanel;
  u32 text_x = c.fpr[27], text_y = c.fpr[24];
  auto jump = [&](u32 t) {
    if (entry.Jump(t, game::kDrawPanel, game::kDrawIcon, DrawerNamed, at)) return true;
    lifted::TailCall(c, t);
    return false;
  };
  for (;;) {
    const u32 end = at == game::kDrawPanel       ? kOneLine
                    : at == kDrawerSlot ? game::kDrawIcon
                                        : NextNamed(at, game::kDrawIcon, DrawerNamed);
    entry.Charge(c, at, end);
    if (at == game::kDrawPanel) {
      const u32 phase = R8(r + kPhase);
      Set(c, kV0, 1);
      if (phase == 0) return;
      if (phase == 1 && R8(r + kDelay) != 0) return;
      if (FloatEqual(R32(r + kWidth), kF0) || FloatEqual(R32(r + kHeight), kF0)) return;
      const bool blended = R16(r + kPhase) - 1 < 2;
      if (FloatAbove(R32(r + kBackWidth), kF0) && FloatAbove(R32(r + kBackHeight), kF0)) {
        const u32 p = GifPacketStart();
        const u32 alpha = IntFromFloat(FloatMul(kFHalf, FloatFromInt(R32(r + kTopColour + 12))));
        const u32 x = R32(r + kBackX), y = R32(r + kBackY), w = R32(r + kBackWidth), h = R32(r + kBackHeight);
        W32(p + 0, 2);
        W32(p + 4, 0x10000000);
        W32(p + 8, 0xE);
        W32(p + 12, 0);
        W64(p + 16, 0x30003);
        W64(p + 24, 0x47);
        W64(p + 32, 0x44);
        W64(p + 40, 0x42);
        W32(p + 48, 0x8002);
        W32(p + 52, 0x20234000);
        W32(p + 56, 0x51);
        W32(p + 60, 0);
        StoreFourWords(p + 64, 0, 0, 0, alpha);
        BackdropCorner(c, p + 80, FloatAdd(kF1728, x), FloatAdd(kF1936, FloatMul(kFHalf, y)));
        StoreFourWords(p + 96, 0, 0, 0, alpha);
        BackdropCorner(c, p + 112, FloatAdd(FloatAdd(kF1728, x), w),
                       FloatAdd(kF1936, FloatMul(kFHalf, FloatAdd(h, y))));
        CallArgs(c, backdrop_send, game::kSender, {p + 128});
      }
      const u32 p = GifPacketStart();
      WriteMenuGsHead(p, blended ? 0x48 : 0x46, kMenuTex0);
      const u32 height = R32(r + kHeight), top_band = R32(r + kTopBand), bottom_band = R32(r + kBottomBand),
                full = R32(r + kFullHeight);
      int bands = 2;
      if (!FloatBelow(top_band, height)) {
        bands = 1;
      } else if (FloatAbove(bottom_band, kF0) && FloatBelow(FloatSub(full, bottom_band), height)) {
        bands = 3;
      }
      StripeTag(p + 80, bands == 1 ? 8 : bands == 2 ? 16 : 22, blended ? 0x30AB4000 : 0x308B4000);
      u32 w_at = p + 96;
      const u32 x = R32(r + kX), y = R32(r + kY), w = R32(r + kWidth);
      const u32 right_x = FloatSub(FloatAdd(w, x), kF1), body_x = FloatAdd(kF1, x), body_w = FloatSub(w, kF2);
      StoreFourWords(sp, R32(r + kTopColour), R32(r + kTopColour + 4), R32(r + kTopColour + 8),
                     R32(r + kTopColour + 12));
      const u32 h1 = FloatBelow(top_band, height) ? top_band : height;
      u32 offset = kF0;
      if (FloatAbove(h1, kF0)) {
        const u32 d = R32(kTopDepth), y1 = FloatAdd(kF1, y), hh = FloatSub(h1, kF1);
        w_at = WriteSprite(c, top_sites, w_at, game::kTopEdge, sp, x, y, w, kF1, d);
        w_at = WriteSprite(c, top_sites + 8, w_at, game::kLeftEdge, sp, x, y1, kF1, hh, d);
        w_at = WriteSprite(c, top_sites + 16, w_at, game::kRightEdge, sp, right_x, y1, kF1, hh, d);
        w_at = WriteSprite(c, top_sites + 24, w_at, game::kBodyFill, sp, body_x, y1, body_w, hh, d);
        offset = h1;
      }
      if (bands >= 2) {
        const u32 h2 = FloatBelow(FloatSub(R32(r + kFullHeight), R32(r + kBottomBand)), R32(r + kHeight))
                           ? FloatSub(FloatSub(R32(r + kFullHeight), R32(r + kTopBand)), R32(r + kBottomBand))
                           : FloatSub(R32(r + kHeight), R32(r + kTopBand));
        offset = FloatAdd(offset, h2);
        StoreFourWords(sp, R32(r + kMiddleColour), R32(r + kMiddleColour + 4), R32(r + kMiddleColour + 8),
                  R32(r + kMiddleColour + 12));
        if (bands == 2) {
          w_at = WriteSprite(c, edge_site, w_at, game::kBottomEdge, sp, x, FloatSub(FloatAdd(R32(r + kHeight), y), kF1),
                             w, kF1, R32(kEdgeDepth));
        }
        const u32 hh = FloatSub(h2, bands == 2 ? kF1 : kF0), yb = FloatAdd(R32(r + kTopBand), y),
                  d2 = R32(kMiddleDepth);
        w_at = WriteSprite(c, middle_sites, w_at, game::kLeftEdge, sp, x, yb, kF1, hh, d2);
        w_at = WriteSprite(c, middle_sites + 8, w_at, game::kRightEdge, sp, right_x, yb, kF1, hh, d2);
        w_at = WriteSprite(c, middle_sites + 16, w_at, game::kBodyFill, sp, body_x, yb, body_w, hh, d2);
      }
      if (bands == 3) {
        const u32 yc = FloatAdd(offset, y), h3 = FloatSub(R32(r + kHeight), offset), d3 = R32(kBottomDepth);
        const u32 hh = FloatSub(h3, kF1);
        StoreFourWords(sp, R32(r + kTopColour), R32(r + kTopColour + 4), R32(r + kTopColour + 8),
                  R32(r + kTopColour + 12));
        w_at = WriteSprite(c, bottom_sites, w_at, game::kBottomEdge, sp, x,
                           FloatSub(FloatAdd(R32(r + kBottomBand), yc), kF1), w, kF1, d3);
        w_at = WriteSprite(c, bottom_sites + 8, w_at, game::kLeftEdge, sp, x, yc, kF1, hh, d3);
        w_at = WriteSprite(c, bottom_sites + 16, w_at, game::kRightEdge, sp, right_x, yc, kF1, hh, d3);
        w_at = WriteSprite(c, bottom_sites + 24, w_at, game::kBodyFill, sp, body_x, yc, body_w, hh, d3);
        text_y = yc;
      }
      CallArgs(c, body_send, game::kSender, {w_at});
      StoreFourWords(sp, R32(game::kTextColour), R32(game::kTextColour + 4), R32(game::kTextColour + 8),
                     R32(r + kTopColour + 12));
      PutArgs(c, {r + kTitle, 255, sp});
      CallFloats(c, title_site, game::kTitleText,
                 {FloatAdd(kF8, R32(r + kHomeX)), FloatAdd(kF5, R32(r + kHomeY)), R32(kTitleDepth)});
      const u32 kind = R8(r + kKind);
      if (kind < 6) {
        if (!jump(R32(game::kPlacementTable + 4 * kind))) return;
        continue;
      }
    } else if (at == kOneLine) {
      text_x = FloatAdd(kF8, R32(r + kHomeX));
      text_y = FloatSub(FloatAdd(FloatAdd(R32(r + kTopBand), R32(r + kHomeY)),
                                 FloatMul(kFHalf, FloatSub(R32(r + kFullHeight), R32(r + kTopBand)))),
                        kF12);
    } else if (at == kCentred) {
      CallArgs(c, measure_site, game::kMeasure, {r + kBody, sp + 16, sp + 20});
      const u32 tw = R32(sp + 16), th = R32(sp + 20);
      text_x = FloatSub(FloatAdd(FloatMul(kFHalf, R32(r + kFullWidth)), R32(r + kHomeX)), FloatMul(kFHalf, tw));
      text_y = FloatSub(FloatAdd(FloatMul(kFHalf, FloatSub(R32(r + kFullHeight), R32(r + kTopBand))),
                                 FloatAdd(R32(r + kHomeY), R32(r + kTopBand))),
                        FloatMul(kFHalf, th));
    } else if (at == kBottomLine) {
      text_x = FloatAdd(kF8, R32(r + kHomeX));
      text_y = FloatAdd(FloatSub(FloatAdd(R32(r + kFullHeight), R32(r + kHomeY)), R32(r + kBottomBand)), kF3);
    } else {  // kDrawerSlot: the return's delay slot releases the frame
      frame.Leave();
      lifted::TailCall(c, game::kDrawIcon);
      return;
    }
    // The body text.
    StoreFourWords(sp, R32(game::kListColours), R32(game::kListColours + 4), R32(game::kListColours + 8),
                   R32(r + kTopColour + 12));
    PutArgs(c, {r + kBody, 255, 1, sp});
    CallFloats(c, text_site, game::kTextPicture, {text_x, text_y, R32(kBodyDepth)});
    return;
  }
}

namespace {

// ============================================================================================
// The list panel drawer and its markers
// ============================================================================================

// MenuElement, the list-panel kind.
constexpr u32 kListIcon0 = 35, kListIcon1 = 36, kListIcon4 = 37, kListTranslucent = 38, kListTitle = 48,
              kListBand = 64, kListTitleColour = 80, kListAlpha = 92, kListBodyColour = 96;
// MenuListState.
constexpr u32 kStateHighlight = 23, kStateAlpha = 24;
constexpr u32 kListPanelFrame = 96, kMarkersFrame = 64;
constexpr u32 kListTitleDepth = 0x004401C4, kListBodyDepth = 0x004401C8, kListTextDepth = 0x004401CC,
              kMarkerDepths = 0x004401D0;
constexpr u32 kF20 = 0x41A00000, kF24 = 0x41C00000, kF28 = 0x41E00000;

// The gates the panel and its markers share; false: nothing is drawn (v0 as the routine leaves it).
bool ListGates(Context& c, u32 r, u32 head) {
  const u32 phase = R8(r + kElPhase);
  Set(c, kV0, 1);
  if (phase == 0) return false;
  if (phase == 1) {
    const u32 delay = R8(r + kElDelay);
    Set(c, kV0, delay);
    if (delay != 0) return false;
    lifted::LoopHead(c, head);
  }
  return !FloatEqual(R32(r + kElWidth), kF0) && !FloatEqual(R32(r + kElHeight), kF0);
}

// The icons' and markers' places: kind 0 top left, kind 1 bottom left, kind 4 bottom right.
u32 LeftPlace(u32 r) { return FloatSub(R32(r + kElHomeX), kF20); }
u32 RightPlace(u32 r) { return FloatSub(FloatAdd(FloatAdd(R32(r + kElHomeX), R32(r + kElFullWidth)), kF2), kF2); }
u32 TopPlace(u32 r) { return FloatAdd(R32(r + kElHomeY), kF8); }
u32 BottomPlace(u32 r) { return FloatSub(FloatAdd(R32(r + kElFullHeight), R32(r + kElHomeY)), kF24); }

}  // namespace

// The list panel drawer: a0 = list-panel element.
void F_0024E498(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, kListPanelFrame);
  const u32 sp = frame.Sp();
  for (u32 f = 0; f < 4; ++f) W32(sp + 64 + 8 * f, c.fpr[20 + f]);
  auto restore = [&] {
    for (u32 f = 0; f < 4; ++f) c.fpr[20 + f] = R32(sp + 64 + 8 * f);
  };
  if (!ListGates(c, r, 0x0024E4E0)) return restore();
  const u32 h = R32(r + kElHeight), t = R32(r + kListBand);
  const u32 h1 = FloatAbove(h, t) ? t : h, g = FloatSub(h, t);
  const u32 written = (FloatAbove(h1, kF0) ? 4 : 0) + (FloatAbove(g, kF0) ? 4 : 0);
  if (written != (FloatAbove(h, t) ? 8u : 4u)) lifted::UnknownCase(game::kListBox, written);
  const bool translucent = R8(r + kListTranslucent) != 0;
  const bool moving = R16(r + kElPhase) - 1 < 2;
  const u32 p = GifPacketStart();
  WriteMenuGsHead(p, 0x46, kMenuTex0);
  W64(p + 32, translucent ? 0x44 : moving ? 0x48 : 0x46);
  StripeTag(p + 80, FloatAbove(h, t) ? 16 : 8, translucent || moving ? 0x30AB4000 : 0x308B4000);
  const u32 from = r + (FloatEqual(t, kF1) ? kListBodyColour : kListTitleColour);
  const i32 alpha = RS32(r + kListAlpha);
  const u32 band_alpha = translucent ? static_cast<u32>(static_cast<i32>(static_cast<u32>(alpha) * 2) / 3)
                                     : static_cast<u32>(alpha);
  StoreFourWords(sp, R32(from), R32(from + 4), R32(from + 8), band_alpha);
  const u32 x = R32(r + kElX), y = R32(r + kElY), w = R32(r + kElWidth);
  const u32 right_x = FloatSub(FloatAdd(w, x), kF1), body_x = FloatAdd(kF1, x), body_w = FloatSub(w, kF2);
  u32 at = p + 96;
  if (FloatAbove(h1, kF0)) {
    const u32 d = R32(kListTitleDepth), y1 = FloatAdd(y, kF1), hh = FloatSub(h1, kF1);
    at = WriteSprite(c, 0x0024E6FC, at, game::kTopEdge, sp, x, y, w, kF1, d);
    at = WriteSprite(c, 0x0024E728, at, game::kLeftEdge, sp, x, y1, kF1, hh, d);
    at = WriteSprite(c, 0x0024E75C, at, game::kRightEdge, sp, right_x, y1, kF1, hh, d);
    at = WriteSprite(c, 0x0024E794, at, game::kBodyFill, sp, body_x, y1, body_w, hh, d);
  }
  if (FloatAbove(g, kF0)) {
    W32(sp + 0, R32(r + kListBodyColour));
    W32(sp + 4, R32(r + kListBodyColour + 4));
    W32(sp + 8, R32(r + kListBodyColour + 8));
    const u32 d = R32(kListBodyDepth), yt = FloatAdd(y, t), hh = FloatSub(g, kF1);
    at = WriteSprite(c, 0x0024E80C, at, game::kBottomEdge, sp, x, FloatSub(FloatAdd(h, y), kF1), w, kF1, d);
    at = WriteSprite(c, 0x0024E838, at, game::kLeftEdge, sp, x, yt, kF1, hh, d);
    at = WriteSprite(c, 0x0024E870, at, game::kRightEdge, sp, right_x, yt, kF1, hh, d);
    at = WriteSprite(c, 0x0024E8AC, at, game::kBodyFill, sp, body_x, yt, body_w, hh, d);
  }
  CallArgs(c, 0x0024E8B8, game::kSender, {at});
  if (R8(r + kElFinished) == 0) return restore();
  StoreFourWords(sp, R32(game::kTextColour), R32(game::kTextColour + 4), R32(game::kTextColour + 8),
                 R32(r + kListAlpha));
  const u32 dt = R32(kListTextDepth);
  PutArgs(c, {r + kListTitle, 255, sp});
  CallFloats(c, 0x0024E920, game::kTitleText, {FloatAdd(R32(r + kElHomeX), kF8), FloatAdd(R32(r + kElHomeY), kF5), dt});
  if (R8(r + kListIcon0) != 0) {
    Set(c, kA0, 0);
    CallFloats(c, 0x0024E94C, game::kIcon, {LeftPlace(r), TopPlace(r), dt});
  }
  if (R8(r + kListIcon1) != 0) {
    Set(c, kA0, 1);
    CallFloats(c, 0x0024E988, game::kIcon, {LeftPlace(r), BottomPlace(r), dt});
  }
  if (R8(r + kListIcon4) != 0) {
    Set(c, kA0, 4);
    CallFloats(c, 0x0024E9D0, game::kIcon, {RightPlace(r), BottomPlace(r), dt});
  }
  restore();
}

// The list panel's markers: a0 = list-panel element, a1 = the list's MenuListState.
void F_0024EA00(lifted::Context& c) {
  const u32 r = Lo(c, kA0), state = Lo(c, kA1);
  Frame frame(c, kMarkersFrame);
  if (!ListGates(c, r, 0x0024EA3C)) return;
  if (R8(r + kElFinished) == 0) return;
  auto marker = [&](u32 flag, u32 kind, u32 picks, u32 site, u32 x, u32 y, u32 depth) {
    if (R8(r + flag) == 0) return;
    const u32 highlight = R8(state + kStateHighlight);
    const u32 alpha = highlight == 0 || highlight == picks ? R32(state + kStateAlpha) : kF28;
    Set(c, kA0, kind);
    CallFloats(c, site, game::kMarker, {x, y, depth, alpha});
  };
  marker(kListIcon0, 0, 1, 0x0024EAB8, LeftPlace(r), TopPlace(r), R32(kMarkerDepths));
  marker(kListIcon1, 1, 2, 0x0024EB1C, LeftPlace(r),
         FloatSub(FloatAdd(R32(r + kElHomeY), R32(r + kElFullHeight)), kF24), R32(kMarkerDepths + 4));
  marker(kListIcon4, 4, 3, 0x0024EB8C, RightPlace(r), BottomPlace(r), R32(kMarkerDepths + 8));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0024E498, F_0024E498, nullptr, 1384},
    {0x0024EA00, F_0024EA00, nullptr, 424},
    {0x0024EBA8, F_0024EBA8, nullptr, 460},
    {0x0024ED78, F_0024ED78, nullptr, 1808},
    {0x0024F488, F_0024F488, nullptr, 2328},
    {0x0024FDA0, F_0024FDA0, nullptr, 936},
    {0x00250148, F_00250148, nullptr, 96},
    {0x002501A8, F_002501A8, nullptr, 1112},
    {0x00250600, F_00250600, nullptr, 1232},
    {0x00250AD0, F_00250AD0, nullptr, 8},
    {0x00250AD8, F_00250AD8, nullptr, 152},
};
// clang-format on
