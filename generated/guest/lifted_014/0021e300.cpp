// Record list screen 4's close pass (guest 0x21e300), record list screen 5 (0x21e4f8-0x21ef0f)
// and the set-up of record list screen 5b (0x21ef10). Screen 4's close pass tears that screen
// down once its close request byte is set. Screen 5's set-up takes a menu screen slot, allocates
// and fills the screen's state record (five window layouts, the bar layout, four box layouts and
// the scalars), resets the menu globals it names and turns pad auto-repeat on for Up and Down; its
// per-frame update builds the
// screen frame by frame, moves the cursor, confirms or cancels and hands over twenty frames later;
// its pass-B routine releases the screen once the update has set the close request byte. Screen
// 5b's set-up takes a slot and fills its state record (fourteen row windows and text boxes, the
// bar, the arrow images and indicators) and turns auto-repeat on for Up and Down.
//
// How these functions are written:
//  - Screen 5's set-up and pass-B routine call from entry + 8, + 16, ... in calling order (the
//    set-up's conditional free keeps its place); the set-up's 80-byte frame and the pass-B routine's 16-byte frame
//    hold nothing; register saves without a stated slot are not written.
//  - The set-up charges its two-pass row window loop at its head 0x21e6d8, one unit a pass.
//  - The set-up does what the game does when no screen slot is free (slot -1) or the heap gives
//    0: it writes through them unchecked (guest memory only).
//  - The update charges its build-up loop at its head 0x21eaa8, one unit a pass, and calls from
//    the sites its description gives; on a cancel it closes the panel object through 0x224f30
//    whether or not one was created, as the game does.
//  - Screen 5b's set-up saves f20 at sp+160 of its 176-byte frame and charges its two loops at
//    0x21f0e8 and 0x21f590; its calls stand at entry + 8, + 16, ... in calling order.
//  - Screen 4's close pass saves s0-s4 and ra as doublewords in its 96-byte frame, keeps its
//    loop values in s0-s4 as its description gives, charges its loops at 0x21e340 and 0x21e400
//    and calls from the sites its description gives, ending in its tail call of 0x1df070.
//  - Not built here yet: screen 5b's frame routine 0x21f700.
//  - The pass-B routine 0x220cb0 of the 2608-byte work area held in the word 0x440d64 (the one
//    screen 5b's set-up fills) is in the plain form; it opens the standing 16-byte frame, writes
//    no saves, and its calls stand at entry + 8, + 16, + 24 in calling order. On the early
//    return v0 is the work area's address, otherwise what the free left in it.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kStateWord = 0x00440D60;
constexpr u32 kPassA = 0x004244C0, kPassB = 0x004244F0;
constexpr u32 kUpdate = 0x0021EA70, kPassBRoutine = 0x0021EE98;
constexpr u32 kTakeScreenSlot = 0x001ED8A8, kAllocate = 0x001ED8E0, kFree = 0x001ED900;
constexpr u32 kFindName = 0x001EEB20, kRepeatOn = 0x00277C28, kRepeatOff = 0x00277CB0;
constexpr u32 kShownByte = 0x003F8654, kCursorWord = 0x003F88EC, kCursorMirror = 0x0041EAD0;
constexpr u32 kListEndByte = 0x004415E1, kListBaseByte = 0x004415E0, kLeftBlockWord = 0x00421984;
constexpr u32 kBoxYWord = 0x0043FFF0, kNameTexts = 0x003FF464;
constexpr u32 kStateSize = 688;

// ListScreen5State fields.
constexpr u32 kBarLayout = 400, kBoxLayouts = 464, kSlotWord = 656, kFrameCounter = 660, kHandOver = 664;
constexpr u32 kRevisit = 668, kBarTiming = 672, kLeaving = 676, kUnused = 677, kCloseRequest = 678;

constexpr u32 kF0 = Imm(0.0f), kF5 = Imm(5.0f), kF10 = Imm(10.0f), kF16 = Imm(16.0f), kF24 = Imm(24.0f);
constexpr u32 kF50 = Imm(50.0f), kF128 = Imm(128.0f), kF210 = Imm(210.0f);

u32 State() { return R32(kStateWord); }

// A window layout record: the edges and the words +56, +60, +64 (window id), +72 and byte +76
// vary; the style values are the same in every record of this screen.
void FillWindow(u32 r, u32 left, u32 top, u32 right, u32 bottom, u32 w56, u32 w60, u32 id, u32 w72, u32 b76) {
  W32(r + 0, left);
  W32(r + 4, top);
  W32(r + 8, right);
  W32(r + 12, bottom);
  W32(r + 16, kF16);
  W32(r + 20, kF16);
  W32(r + 24, kF5);
  W32(r + 28, kF50);
  W32(r + 32, kF5);
  W32(r + 36, Imm(125.0f));
  W32(r + 40, Imm(150.0f));
  W32(r + 44, kF128);
  W32(r + 48, kF0);
  W32(r + 52, kF0);
  W32(r + 56, w56);
  W32(r + 60, w60);
  W32(r + 64, id);
  W32(r + 68, 1);
  W32(r + 72, w72);
  W8(r + 76, b76);
  W8(r + 77, 255);
}

// A box layout record: the three 210.0 words, x, y, 10.0, the box id, the text and byte +38.
void FillBox(u32 r, u32 x, u32 y, u32 id, u32 text, u32 b38) {
  W32(r + 0, kF210);
  W32(r + 4, kF210);
  W32(r + 8, kF210);
  W32(r + 16, x);
  W32(r + 20, y);
  W32(r + 24, kF10);
  W32(r + 28, id);
  W32(r + 32, text);
  W8(r + 38, b38);
}

// A sprite layout record of screen 5b: corners, colour, the blend selectors (a 64-bit read, the
// low byte replaced, the write back, then byte +52), texels, +72, widget id and byte +80.
struct Sprite {
  u32 left, top, right, bottom, red, green, blue, selectors, u0, v0, u1, v1, w72, id;
};
void FillSprite(u32 r, const Sprite& p) {
  W32(r + 0, p.left);
  W32(r + 4, p.top);
  W32(r + 16, p.right);
  W32(r + 20, p.bottom);
  W32(r + 32, p.red);
  W32(r + 36, p.green);
  W32(r + 40, p.blue);
  W64(r + 48, (R64(r + 48) & ~u64{0xFF}) | p.selectors);
  W8(r + 52, 0);
  W32(r + 56, p.u0);
  W32(r + 60, p.v0);
  W32(r + 64, p.u1);
  W32(r + 68, p.v1);
  W32(r + 72, p.w72);
  W32(r + 76, p.id);
  W8(r + 80, 1);
}

}  // namespace

// Record list screen 4's pass-B routine, its close pass: a0 = the screen slot (not used). Once
// the update has set the close request byte it uploads and frees the pictures, hands the data
// buffers to the menu data areas and frees them, turns auto-repeat off, releases the slot and the
// state and tail-calls 0x1df070 with a0 = 1. Otherwise v0 = 0 and v1 = the state address.
void F_0021E300(lifted::Context& c) {
  constexpr u32 kState4Word = 0x00440D58, kUpload = 0x001FA2D8, kCopyData = 0x001F13B8, kModelBack = 0x001DF070;
  constexpr u32 kSlot4 = 0x2B0C, kDataSet = 0x2B20, kPictures = 0x2B2C, kBuffers = 0x2B4C, kClose4 = 0x2B60;
  const u32 sp = OpenFrame(c, 96);
  for (u32 r = 0; r < 5; ++r) W64(sp + 16 * r, c.gpr[kS0 + r]);
  W64(sp + 80, c.gpr[kRa]);
  auto restore = [&] {
    c.gpr[kRa] = R64(sp + 80);
    for (u32 r = 0; r < 5; ++r) c.gpr[kS4 - r] = R64(sp + 64 - 16 * r);
    CloseFrame(c, 96);
  };
  auto st = [] { return R32(kState4Word); };

  const i32 request = RS8(st() + kClose4);
  if (request == 0) {
    Set(c, kV0, 0);
    Set(c, kV1, st());
    restore();
    return;
  }

  u32 k = R32(st() + kDataSet);
  Set(c, kS0, k);
  Set(c, kS1, 0);
  Set(c, kS2, 0);
  Set(c, kS3, 3);
  Set(c, kS4, 2);
  for (u32 i = 0; i < 8; ++i) {
    lifted::LoopHead(c, 0x0021E340);
    const u32 slot_word = st() + kPictures + 4 * i;
    const u32 picture = R32(slot_word);
    if (i == 4) {
      k += 1;
      Set(c, kS0, k);
    }
    if (picture != 0) {
      if (k >= 4) {
        CallArgs(c, 0x0021E3A8, kUpload, {picture, 0, 1, 0, 0});
      } else if (k == 2 && i == 3) {
        CallArgs(c, 0x0021E390, kUpload, {R32(st() + kPictures + 12), 0, 1, 0, 0});
      } else {
        CallArgs(c, 0x0021E390, kUpload, {picture, 0, 0, 0, 0});
      }
      const u32 again = R32(st() + kPictures + 4 * i);
      if (again != 0) {
        CallArgs(c, 0x0021E3C4, kFree, {again});
        W32(st() + kPictures + 4 * i, 0);
      }
    }
    Set(c, kS2, i + 1);
    Set(c, kS1, 4 * (i + 1));
  }

  if (R32(st() + kBuffers) != 0) {
    Set(c, kS0, 0);
    Set(c, kS1, 0);
    for (u32 i = 0, offset = 0;;) {
      lifted::LoopHead(c, 0x0021E400);
      CallArgs(c, 0x0021E40C, kCopyData, {R32(st() + kDataSet) + i, R32(st() + kBuffers + offset)});
      ++i;
      Set(c, kS1, i);
      const u32 buffer = R32(st() + kBuffers + offset);
      if (buffer != 0) {
        CallArgs(c, 0x0021E428, kFree, {buffer});
        W32(st() + kBuffers + offset, 0);
      }
      offset += 4;
      Set(c, kS0, offset);
      if (static_cast<i32>(i) > 1 || R32(st() + kBuffers + offset) == 0) break;
    }
  }

  CallArgs(c, 0x0021E464, kRepeatOff, {0, 0, 0x10});
  CallArgs(c, 0x0021E474, kRepeatOff, {0, 0, 0x40});
  const u32 slot = R32(st() + kSlot4);
  W32(kPassA + 4 * slot, 0);
  W32(kPassB + 4 * slot, 0);
  CallArgs(c, 0x0021E4A4, kFree, {st(), kPassA});
  restore();
  W32(kState4Word, 0);
  Set(c, kA0, 1);
  zo2zori::Dispatch(c, kModelBack);
}

// Record list screen 5's set-up: a0 = the starting menu cursor row, a1 = the bar timing word.
// No result; v0 is left at 0x3f8650.
void F_0021E4F8(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0), a1 = Lo(c, kA1);
  Frame frame(c, 80);
  constexpr u32 kEntry = 0x0021E4F8;

  CallFrom(c, kEntry + 8, kTakeScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(kPassA + 4 * slot, kUpdate);
  W32(kPassB + 4 * slot, kPassBRoutine);
  CallArgs(c, kEntry + 16, kAllocate, {kStateSize, 0});
  W32(kStateWord, Lo(c, kV0));

  u32 s = State();
  W8(s + kLeaving, 0);
  W32(s + kSlotWord, slot);
  W32(s + kBarTiming, a1);
  W32(s + kFrameCounter, 0);
  W32(s + kHandOver, 0);
  W8(s + kCloseRequest, 0);
  const u32 shown = R8(kShownByte);
  W8(s + kUnused, 0);
  W32(s + kRevisit, shown);

  W32(kCursorWord, a0);
  const u32 p = R32(kLeftBlockWord);
  W32(kCursorMirror, 0);
  W8(kListEndByte, 11);
  W8(kListBaseByte, 0);
  if (p != 0) CallArgs(c, kEntry + 24, kFree, {p});
  W32(kLeftBlockWord, 0);

  s = State();
  FillWindow(s + 0, Imm(116.0f), kF24, Imm(460.0f), Imm(40.0f), 0xFFFFFFFF, 0xFFFFFFFF, 15, 0xFFFFFFFF, 0);
  for (u32 r = 0; r < 2; ++r) {
    lifted::LoopHead(c, 0x0021E6D8);
    const u32 top = 56 + 32 * r;
    FillWindow(State() + 80 + 80 * r, kF16, FloatFromInt(top), Imm(196.0f), FloatFromInt(top + 24), r, 16, 16 + r, 0,
               1);
  }
  s = State();
  FillWindow(s + 240, kF16, Imm(408.0f), Imm(464.0f), Imm(424.0f), 0xFFFFFFFF, 0xFFFFFFFF, 18, 0xFFFFFFFF, 0);
  FillWindow(s + 320, Imm(472.0f), Imm(400.0f), Imm(624.0f), Imm(424.0f), 0xFFFFFFFF, 0xFFFFFFFF, 170, 0xFFFFFFFF, 1);
  const u32 bar = s + kBarLayout;
  W32(bar + 0, Imm(12.0f));
  W32(bar + 4, Imm(52.0f));
  W32(bar + 8, Imm(200.0f));
  W32(bar + 12, Imm(84.0f));
  W32(bar + 16, Imm(32.0f));
  W32(bar + 32, 2);
  W32(bar + 36, 0xFFFFFFFF);
  W32(bar + 40, 0xFFFFFFFF);
  W32(bar + 44, 20);
  W8(bar + 48, 0);
  W8(bar + 49, 1);

  CallArgs(c, kEntry + 32, kFindName, {19});
  const u32 k = Lo(c, kV0);
  s = State();
  FillBox(s + kBoxLayouts + 0, kF24, Imm(61.0f), 85, kNameTexts + 44 * k, 1);
  FillBox(s + kBoxLayouts + 48, kF24, Imm(93.0f), 86, 0x003FF490 + 44 * k, 1);
  FillBox(s + kBoxLayouts + 96, Imm(476.0f), R32(kBoxYWord), 172, 0x003FF4BC + 44 * k, 1);
  FillBox(s + kBoxLayouts + 144, Imm(604.0f), Imm(410.0f), 173, 0x003FF4E8 + 44 * k, 0);

  CallArgs(c, kEntry + 40, kRepeatOn, {0, 0, 16, 20, 10});
  CallArgs(c, kEntry + 48, kRepeatOn, {0, 0, 64, 20, 10});
  W8(kShownByte, 1);
  Set(c, kV0, 0x003F8650);
}

// Record list screen 5's per-frame update (screen pass A; a0 = the screen slot, not read): the
// build-up by frame counter, the bar, the pad handling and the two hand-overs. v0 = the new frame
// counter (1 when it was above 99999), v1 = the counter it read.
void F_0021EA70(lifted::Context& c) {
  Frame frame(c, 80);
  constexpr u32 kSound = 0x00198770, kWindow = 0x001B4D90, kWindowStyle = 0x001B5D18, kBar = 0x001B6FD8;
  constexpr u32 kBox = 0x001BACF8, kBoxStyle = 0x001BB398, kFramedWindow = 0x001E0648, kFreeTask = 0x001EDAD0;
  constexpr u32 kPanel = 0x00224AB8, kPanelClose = 0x00224F30, kNextScreen = 0x0021EF10, kScreenInit = 0x00200AC8;
  constexpr u32 kPadWord = 0x003F8630, kScreenState = 0x003F8640, kReturnArg = 0x003F8664, kSavedChoice = 0x003F866C;
  constexpr u32 kMenuState1 = 0x003F88E4, kMenuState2 = 0x003F88E8, kDecided = 0x003F88F0, kMenuWord = 0x0041EAD4;
  constexpr u32 kTaskRoutine = 0x00424520, kTaskArg = 0x0041E810;

  u32 p = State();
  if (R8(p + kLeaving) == 0) {
    for (u32 i = 0, k = 5; i < 11; ++i, k += 6) {
      lifted::LoopHead(c, 0x0021EAA8);
      if (R32(p + kFrameCounter) == k) {
        if (i == 0) {
          CallArgs(c, 0x0021EAF4, kWindow, {p + 0});
        } else if (i == 1) {
          CallArgs(c, 0x0021EB04, kWindow, {State() + 80});
          CallArgs(c, 0x0021EB10, kBox, {State() + 464});
        } else if (i == 2) {
          CallArgs(c, 0x0021EB20, kWindow, {State() + 160});
          CallArgs(c, 0x0021EB2C, kBox, {State() + 512});
        } else if (i == 3) {
          CallArgs(c, 0x0021EB3C, kWindow, {State() + 240});
          if (R32(State() + kRevisit) == 0) {
            CallArgs(c, 0x0021EB54, kWindow, {State() + 320});
            CallArgs(c, 0x0021EB60, kBox, {State() + 560});
            CallArgs(c, 0x0021EB6C, kBox, {State() + 608});
            CallArgs(c, 0x0021EB78, kWindowStyle, {170, 0});
            CallArgs(c, 0x0021EB84, kBoxStyle, {172, 0});
            CallArgs(c, 0x0021EB90, kBoxStyle, {173, 0});
            CallFrom(c, 0x0021EB98, kPanel);
          }
        }
      }
      p = State();
    }
    if (R32(p + kFrameCounter) == 25 && R32(p + kRevisit) == 0) {
      CallArgs(c, 0x0021EBCC, kFramedWindow, {2});
      p = State();
    }
    const u32 bar_frame = R32(p + kBarTiming) != 0 ? 15 : 45;
    if (R32(p + kFrameCounter) == bar_frame && R32(kDecided) == 0) {
      CallArgs(c, 0x0021EC08, kBar, {p + kBarLayout});
      W32(kScreenState, 2);
    }
  }

  const u32 state = R32(kScreenState);
  u32 pad = static_cast<u32>(R64(kPadWord));
  if (state == 2) {
    if ((pad & 0x20000000) != 0) {
      CallArgs(c, 0x0021EC48, kSound, {1002, 127});
      W32(kDecided, 1);
      W32(kScreenState, 0);
    } else if ((pad & 0x40000010) == 0x10) {
      CallArgs(c, 0x0021EC7C, kSound, {1001, 127});
      W32(kCursorWord, ~R32(kCursorWord) & 1);
    } else if ((pad & 0x40000040) == 0x40) {
      CallArgs(c, 0x0021ECAC, kSound, {1001, 127});
      W32(kCursorWord, ~R32(kCursorWord) & 1);
    }
    W32(kCursorMirror, R32(kCursorWord));
    pad = static_cast<u32>(R64(kPadWord));
  }
  if ((pad & 0x60000000) == 0x40000000 && R32(kScreenState) != 0) {
    CallArgs(c, 0x0021ECFC, kSound, {1003, 127});
    p = State();
    W32(kScreenState, 0);
    W8(p + kLeaving, 1);
    W32(kDecided, 5);
    W32(kMenuState2, 1);
    W32(kMenuState1, 0);
    W8(kShownByte, 0);
    CallFrom(c, 0x0021ED2C, kPanelClose);
    CallArgs(c, 0x0021ED38, kWindowStyle, {170, 1});
    CallArgs(c, 0x0021ED44, kBoxStyle, {172, 1});
    CallArgs(c, 0x0021ED50, kBoxStyle, {173, 1});
  }

  if (R32(kDecided) == 1) {
    p = State();
    const u32 n = R32(p + kHandOver) + 1;
    W32(p + kHandOver, n);
    if (n == 20) {
      const u32 cursor = R32(kCursorWord);
      W32(kDecided, 0);
      W32(kSavedChoice, cursor);
      W8(p + kCloseRequest, 1);
      CallFrom(c, 0x0021ED90, kFreeTask);
      const u32 slot = Lo(c, kV0);
      const u32 choice = R32(kSavedChoice);
      if (choice <= 1) {
        W32(kTaskArg + 4 * slot, choice);
        W32(kMenuWord, 0);
        W32(kTaskRoutine + 4 * slot, kNextScreen);
        W32(kCursorMirror, 0);
      }
    }
  }
  p = State();
  if (R32(kDecided) == 5) {
    const u32 n = R32(p + kHandOver) + 1;
    W32(p + kHandOver, n);
    if (n == 20) {
      W32(kDecided, 0);
      W32(kCursorWord, 2);
      W8(p + kCloseRequest, 1);
      CallFrom(c, 0x0021EE24, kFreeTask);
      const u32 slot = Lo(c, kV0);
      W32(kTaskRoutine + 4 * slot, kScreenInit);
      W32(kTaskArg + 4 * slot, R32(kReturnArg));
    }
    p = State();
  }

  const u32 counter = R32(p + kFrameCounter);
  if (counter <= 99999) {
    W32(p + kFrameCounter, counter + 1);
    Set(c, kV0, counter + 1);
  } else {
    Set(c, kV0, 1);
  }
  Set(c, kV1, counter);
}

// Record list screen 5's pass-B routine: a0 = the screen slot (not used). Releases the screen
// when the state's close request byte is non-zero. No result.
void F_0021EE98(lifted::Context& c) {
  Frame frame(c, 16);
  constexpr u32 kEntry = 0x0021EE98;
  if (RS8(State() + kCloseRequest) == 0) return;
  CallArgs(c, kEntry + 8, kRepeatOff, {0, 0, 16});
  CallArgs(c, kEntry + 16, kRepeatOff, {0, 0, 64});
  const u32 s = State();
  const u32 slot = R32(s + kSlotWord);
  W32(kPassA + 4 * slot, 0);
  W32(kPassB + 4 * slot, 0);
  CallArgs(c, kEntry + 24, kFree, {s});
  W32(kStateWord, 0);
}

// Record list screen 5b's set-up: a0 = the mode (its low byte is kept); a1 is not read. No
// result; v0 is left at 0x3f8650.
void F_0021EF10(lifted::Context& c) {
  constexpr u32 kEntry = 0x0021EF10, kState5bWord = 0x00440D64, kFrame5b = 0x0021F700, kPassB5b = 0x00220CB0;
  constexpr u32 kBox14YWord = 0x0043FFF4;
  const u32 a0 = Lo(c, kA0);
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 176);
  W32(sp + 160, c.fpr[20]);

  CallFrom(c, kEntry + 8, kTakeScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(kPassA + 4 * slot, kFrame5b);
  W32(kPassB + 4 * slot, kPassB5b);
  CallArgs(c, kEntry + 16, kAllocate, {2608, 0});
  W32(kState5bWord, Lo(c, kV0));

  u32 s = R32(kState5bWord);
  W8(s + 2594, a0 & 0xFF);
  W32(s + 2576, slot);
  W32(s + 2580, 0);
  W8(s + 2595, 0);
  W32(s + 2584, 0);
  W16(s + 2592, 0);
  W8(s + 2596, R8(kCursorMirror));
  W8(s + 2597, 0);
  W8(s + 2598, 0);
  W32(s + 2588, R8(kShownByte));
  W32(kCursorWord, 0);

  s = R32(kState5bWord);
  FillWindow(s + 0, Imm(116.0f), kF24, Imm(460.0f), Imm(40.0f), 0xFFFFFFFF, 0xFFFFFFFF, 15, 0xFFFFFFFF, 0);
  u32 top = Imm(56.0f);
  for (u32 r = 0; r < 14; ++r) {
    lifted::LoopHead(c, 0x0021F0E8);
    FillWindow(R32(kState5bWord) + 80 + 80 * r, kF16, top, Imm(196.0f), FloatAdd(top, kF24), r, 0, 16 + r, 0, 1);
    top = FloatAdd(top, Imm(28.0f));
  }
  s = R32(kState5bWord);
  FillWindow(s + 1200, kF16, Imm(408.0f), Imm(464.0f), Imm(424.0f), 0xFFFFFFFF, 0xFFFFFFFF, 30, 0xFFFFFFFF, 0);
  FillWindow(s + 1280, Imm(472.0f), Imm(400.0f), Imm(624.0f), Imm(424.0f), 0xFFFFFFFF, 0xFFFFFFFF, 31, 0xFFFFFFFF, 1);
  const u32 bar = s + 1360;
  W32(bar + 0, Imm(12.0f));
  W32(bar + 4, Imm(52.0f));
  W32(bar + 8, Imm(200.0f));
  W32(bar + 12, Imm(84.0f));
  W32(bar + 16, Imm(28.0f));
  W32(bar + 32, 12);
  W32(bar + 36, 0xFFFFFFFF);
  W32(bar + 40, 0xFFFFFFFF);
  W32(bar + 44, 32);
  W8(bar + 48, 1);
  W8(bar + 49, 1);
  const u32 k255 = Imm(255.0f);
  FillSprite(s + 1424, {Imm(200.0f), Imm(64.0f), Imm(216.0f), Imm(80.0f), k255, Imm(134.0f), Imm(45.0f), 0x44, 0, 144,
                        16, 160, 1, 155});
  FillSprite(s + 1520, {Imm(200.0f), Imm(364.0f), Imm(216.0f), Imm(380.0f), k255, Imm(134.0f), Imm(45.0f), 0x44, 16,
                        144, 32, 160, 1, 156});
  FillSprite(s + 1616, {Imm(196.0f), Imm(60.0f), Imm(220.0f), Imm(84.0f), k255, Imm(160.0f), kF128, 0x48, 0, 176, 24,
                        200, 3, 157});
  W8(s + 1616 + 81, 0);
  FillSprite(s + 1712, {Imm(196.0f), Imm(360.0f), Imm(220.0f), Imm(384.0f), k255, Imm(160.0f), kF128, 0x48, 24, 176,
                        48, 200, 3, 158});
  W8(s + 1712 + 81, 1);

  c.fpr[20] = Imm(28.0f);
  CallArgs(c, kEntry + 24, kFindName, {20});
  u32 text = kNameTexts + 44 * Lo(c, kV0);
  u32 y = Imm(61.0f);
  for (u32 r = 0, id = 85; r < 14; ++r, ++id) {
    lifted::LoopHead(c, 0x0021F590);
    FillBox(R32(kState5bWord) + 1808 + 48 * r, kF24, y, id, text, 1);
    y = FloatAdd(y, c.fpr[20]);
    text += 44;
  }
  CallArgs(c, kEntry + 32, kFindName, {19});
  const u32 k19 = Lo(c, kV0);
  s = R32(kState5bWord);
  FillBox(s + 2480, Imm(476.0f), R32(kBox14YWord), 99, 0x003FF4BC + 44 * k19, 1);
  FillBox(s + 2528, Imm(604.0f), Imm(410.0f), 100, 0x003FF4E8 + 44 * k19, 0);

  CallArgs(c, kEntry + 40, kRepeatOn, {0, 0, 16, 20, 10});
  CallArgs(c, kEntry + 48, kRepeatOn, {0, 0, 64, 20, 10});
  W8(kShownByte, 1);
  Set(c, kV0, 0x003F8650);
  c.fpr[20] = R32(sp + 160);
  CloseFrame(c, 176);
  c.gpr[kRa] = ra;
}

namespace {

constexpr u32 kScreen5PassB = 0x00220CB0;

// The screen's words and work-area fields.
constexpr u32 kWorkWord = 0x00440D64, kPassAWords = 0x004244C0, kPassBWords = 0x004244F0;
constexpr u32 kSlotIndex = 2576, kCloseByte = 2598;

}  // namespace

// ---- the pass-B routine ----

// Does nothing until the close byte +2598 is set; then auto-repeat off for up (16) and down
// (64), the slot words cleared, the work area freed and 0x440d64 cleared. No result.
void F_00220CB0(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(kScreen5PassB + 8);

  // 1. Running: nothing to do.
  const u32 r = R32(kWorkWord);
  if (RS8(r + kCloseByte) == 0) {
    Set(c, kV0, r);
    return;
  }

  // 2., 3. Auto-repeat off for up, then down.
  CallArgs(c, sites.Next(), kRepeatOff, {0, 0, 16});
  CallArgs(c, sites.Next(), kRepeatOff, {0, 0, 64});

  // 4. The screen slot.
  const u32 w = R32(kWorkWord);
  const u32 j = R32(w + kSlotIndex);
  W32(kPassAWords + 4 * j, 0);
  W32(kPassBWords + 4 * j, 0);

  // 5., 6. The work area back to the menu heap, then the pointer cleared.
  CallArgs(c, sites.Next(), kFree, {w});
  W32(kWorkWord, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0021E300, F_0021E300, nullptr, 504},
    {0x0021E4F8, F_0021E4F8, nullptr, 1400},
    {0x0021EA70, F_0021EA70, nullptr, 1064},
    {0x0021EE98, F_0021EE98, nullptr, 120},
    {0x0021EF10, F_0021EF10, nullptr, 2032},
    {0x00220CB0, F_00220CB0, nullptr, 120},
};
