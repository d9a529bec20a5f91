// Record list screen 4's close pass (guest 0x21e300), record list screen 5 (0x21e4f8-0x21ef0f)
// and record list screen 5b (0x21ef10-0x220d27). Screen 4's close pass tears that screen
// down once its close request byte is set. Screen 5's set-up takes a menu screen slot, allocates
// and fills the screen's state record (five window layouts, the bar layout, four box layouts and
// the scalars), resets the menu globals it names and turns pad auto-repeat on for Up and Down; its
// per-frame update builds the
// screen frame by frame, moves the cursor, confirms or cancels and hands over twenty frames later;
// its pass-B routine releases the screen once the update has set the close request byte. Screen
// 5b's set-up takes a slot and fills its state record (fourteen row windows and text boxes, the
// bar, the arrow images and indicators) and turns auto-repeat on for Up and Down. Screen 5b's
// frame routine builds the twelve shown rows one every three frames, opens the input at frame
// 45, answers a confirm with a notice dialog or by accepting the row, moves the cursor and
// scrolls, slides the rows, and twenty frames after a decision or a cancel queues the next
// screen's set-up; its pass-B routine releases it once the close request byte is set.
//
// How these functions are written:
//  - Screen 5's set-up's 80-byte frame holds nothing.
//  - The set-up charges its two-pass row window loop at its head 0x21e6d8, one unit a pass.
//  - The set-up does what the game does when no screen slot is free (slot -1) or the heap gives
//    0: it writes through them unchecked (guest memory only).
//  - The update charges its build-up loop at its head 0x21eaa8, one unit a pass, and calls from
//    the game's sites; on a cancel it closes the panel object through 0x224f30 whether or not
//    one was created, as the game does.
//  - Screen 5b's set-up saves f20 at sp+160 of its 176-byte frame and charges its two loops at
//    0x21f0e8 and 0x21f590.
//  - Screen 4's close pass saves s0-s4 and ra as doublewords in its 96-byte frame, keeps its
//    loop values in s0-s4 as the game's code does, charges its loops at 0x21e340 and 0x21e400
//    and calls from the game's sites, ending in its tail call of 0x1df070.
//  - Screen 5b's frame routine 0x21f700 is in the per-instruction form, as the game's code
//    counts it: it takes a budget step before every instruction and continues at any of its own
//    instruction addresses that the row table 0x436430 gives; a word outside the routine is a
//    jump there (lifted::TailCall) with its 352-byte frame still open, as the guest's jump
//    leaves it. Its known addresses (the entry, 0x21f734, the loop head 0x21f740 and its steps
//    0x2200c4 and 0x2200c8, the fourteen row handlers and the twelve shifted paths, the widget
//    step 0x21fe80, the box tail 0x22007c and 0x220084, and the entries and exits of the later
//    stretches: 0x2200d8, 0x22013c, 0x220190, 0x2202b0, 0x2203c8, 0x2203cc, 0x220478, 0x22049c,
//    0x2205f4, 0x2205f8, 0x220600, 0x2207dc, 0x2207e0, 0x2209d4, 0x2209d8, 0x220a04, 0x220a3c,
//    0x220a40, 0x220b3c, 0x220bfc, 0x220c6c) cut it into stretches, each charged on every
//    arrival, one unit an instruction (the instructions between named addresses are not known
//    one by one, so a stretch's closing delay slot has a unit of its own); a table word inside a
//    stretch enters it there and its step runs as from its first instruction. The column loops
//    of the row check charge each further pass one unit at 0x2203cc, and the slide's row loop
//    and its second repetition one unit at 0x220a40. s0-s4 and ra are saved as doublewords at
//    sp+256 ... sp+336 and restored at the exit.
//  - The frame routine's readings where a site or register of the game's code is not known:
//    handler 0 (four instructions) calls from its first instruction 0x21f790; the other
//    handlers call from their entry + 8 and + 16, the shifted paths their window from their
//    start + 8; the last handler calls from 0x220094, 0x22009c and, on the path that runs into
//    0x2200c4, 0x2200bc; the widget step calls from 0x21fe88 on in program order (its second
//    arrow pair from 0x21feb8 and 0x21fec0). A shifted path hands the box record's offset in a0
//    and the state address in v1 to the box tail, which adds them in the call's delay slot.
//  - The pass-B routine 0x220cb0 of the 2608-byte work area held in the word 0x440d64 (the one
//    screen 5b's set-up fills) is in the plain form. On the early return v0 is the work area's
//    address, otherwise what the free left in it.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kBoxYWord = 0x0043FFF0;
constexpr u32 kStateSize = 688;

// ListScreen5State fields.
constexpr u32 kBarLayout = 400, kBoxLayouts = 464, kSlotWord = 656, kFrameCounter = 660, kHandOver = 664;
constexpr u32 kRevisit = 668, kBarTiming = 672, kLeaving = 676, kUnused = 677, kCloseRequest = 678;

constexpr u32 kF0 = Imm(0.0f), kF5 = Imm(5.0f), kF10 = Imm(10.0f), kF16 = Imm(16.0f), kF24 = Imm(24.0f);
constexpr u32 kF50 = Imm(50.0f), kF128 = Imm(128.0f), kF210 = Imm(210.0f);

u32 State() { return R32(game::kStateWord440D60); }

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
  constexpr u32 kSlot4 = 0x2B0C, kDataSet = 0x2B20, kPictures = 0x2B2C, kBuffers = 0x2B4C, kClose4 = 0x2B60;
  const u32 sp = OpenFrame(c, 96);
  for (u32 r = 0; r < 5; ++r) W64(sp + 16 * r, c.gpr[kS0 + r]);
  W64(sp + 80, c.gpr[kRa]);
  auto restore = [&] {
    c.gpr[kRa] = R64(sp + 80);
    for (u32 r = 0; r < 5; ++r) c.gpr[kS4 - r] = R64(sp + 64 - 16 * r);
    CloseFrame(c, 96);
  };
  auto st = [] { return R32(game::kState4Word); };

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
        CallArgs(c, 0x0021E3A8, game::kUpload, {picture, 0, 1, 0, 0});
      } else if (k == 2 && i == 3) {
        CallArgs(c, 0x0021E390, game::kUpload, {R32(st() + kPictures + 12), 0, 1, 0, 0});
      } else {
        CallArgs(c, 0x0021E390, game::kUpload, {picture, 0, 0, 0, 0});
      }
      const u32 again = R32(st() + kPictures + 4 * i);
      if (again != 0) {
        CallArgs(c, 0x0021E3C4, game::kHeapFree, {again});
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
      CallArgs(c, 0x0021E40C, game::kMenuRecordStore, {R32(st() + kDataSet) + i, R32(st() + kBuffers + offset)});
      ++i;
      Set(c, kS1, i);
      const u32 buffer = R32(st() + kBuffers + offset);
      if (buffer != 0) {
        CallArgs(c, 0x0021E428, game::kHeapFree, {buffer});
        W32(st() + kBuffers + offset, 0);
      }
      offset += 4;
      Set(c, kS0, offset);
      if (static_cast<i32>(i) > 1 || R32(st() + kBuffers + offset) == 0) break;
    }
  }

  CallArgs(c, 0x0021E464, game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, 0x0021E474, game::kRepeatOff, {0, 0, 0x40});
  const u32 slot = R32(st() + kSlot4);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, 0x0021E4A4, game::kHeapFree, {st(), game::kMenuScreenPassA});
  restore();
  W32(game::kState4Word, 0);
  Set(c, kA0, 1);
  lifted::TailCall(c, game::kPassObject);
}

// Record list screen 5's set-up: a0 = the starting menu cursor row, a1 = the bar timing word.
// No result; v0 is left at 0x3f8650.
void F_0021E4F8(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0), a1 = Lo(c, kA1);
  Frame frame(c, 80);

  CallFrom(c, game::kScreen5SetUp + 8, game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * slot, game::kListScreen5Update);
  W32(game::kMenuScreenPassB + 4 * slot, game::kListScreen5PassB);
  CallArgs(c, game::kScreen5SetUp + 16, game::kAllocate, {kStateSize, 0});
  W32(game::kStateWord440D60, Lo(c, kV0));

  u32 s = State();
  W8(s + kLeaving, 0);
  W32(s + kSlotWord, slot);
  W32(s + kBarTiming, a1);
  W32(s + kFrameCounter, 0);
  W32(s + kHandOver, 0);
  W8(s + kCloseRequest, 0);
  const u32 shown = R8(game::kStarted);
  W8(s + kUnused, 0);
  W32(s + kRevisit, shown);

  W32(game::kMenuCursorWord, a0);
  const u32 p = R32(game::kDataFileWord);
  W32(game::kCursorCopy, 0);
  W8(game::kListEndByte, 11);
  W8(game::kListBaseByte, 0);
  if (p != 0) CallArgs(c, game::kScreen5SetUp + 24, game::kHeapFree, {p});
  W32(game::kDataFileWord, 0);

  s = State();
  WriteWindowLayout(s + 0, Imm(116.0f), kF24, Imm(460.0f), Imm(40.0f), 15, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);
  for (u32 r = 0; r < 2; ++r) {
    lifted::LoopHead(c, 0x0021E6D8);
    const u32 top = 56 + 32 * r;
    WriteWindowLayout(State() + 80 + 80 * r, kF16, FloatFromInt(top), Imm(196.0f), FloatFromInt(top + 24), 16 + r, r,
                      16, 0, 1);
  }
  s = State();
  WriteWindowLayout(s + 240, kF16, Imm(408.0f), Imm(464.0f), Imm(424.0f), 18, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);
  WriteWindowLayout(s + 320, Imm(472.0f), Imm(400.0f), Imm(624.0f), Imm(424.0f), 170, 0xFFFFFFFF, 0xFFFFFFFF,
                    0xFFFFFFFF, 1);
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

  CallArgs(c, game::kScreen5SetUp + 32, game::kFindName, {19});
  const u32 k = Lo(c, kV0);
  s = State();
  FillBox(s + kBoxLayouts + 0, kF24, Imm(61.0f), 85, game::kNameTexts + 44 * k, 1);
  FillBox(s + kBoxLayouts + 48, kF24, Imm(93.0f), 86, 0x003FF490 + 44 * k, 1);
  FillBox(s + kBoxLayouts + 96, Imm(476.0f), R32(kBoxYWord), 172, 0x003FF4BC + 44 * k, 1);
  FillBox(s + kBoxLayouts + 144, Imm(604.0f), Imm(410.0f), 173, 0x003FF4E8 + 44 * k, 0);

  CallArgs(c, game::kScreen5SetUp + 40, game::kRepeatOn, {0, 0, 16, 20, 10});
  CallArgs(c, game::kScreen5SetUp + 48, game::kRepeatOn, {0, 0, 64, 20, 10});
  W8(game::kStarted, 1);
  Set(c, kV0, 0x003F8650);
}

// Record list screen 5's per-frame update (screen pass A; a0 = the screen slot, not read): the
// build-up by frame counter, the bar, the pad handling and the two hand-overs. v0 = the new frame
// counter (1 when it was above 99999), v1 = the counter it read.
void F_0021EA70(lifted::Context& c) {
  Frame frame(c, 80);

  u32 p = State();
  if (R8(p + kLeaving) == 0) {
    for (u32 i = 0, k = 5; i < 11; ++i, k += 6) {
      lifted::LoopHead(c, 0x0021EAA8);
      if (R32(p + kFrameCounter) == k) {
        if (i == 0) {
          CallArgs(c, 0x0021EAF4, game::kWindow, {p + 0});
        } else if (i == 1) {
          CallArgs(c, 0x0021EB04, game::kWindow, {State() + 80});
          CallArgs(c, 0x0021EB10, game::kBox, {State() + 464});
        } else if (i == 2) {
          CallArgs(c, 0x0021EB20, game::kWindow, {State() + 160});
          CallArgs(c, 0x0021EB2C, game::kBox, {State() + 512});
        } else if (i == 3) {
          CallArgs(c, 0x0021EB3C, game::kWindow, {State() + 240});
          if (R32(State() + kRevisit) == 0) {
            CallArgs(c, 0x0021EB54, game::kWindow, {State() + 320});
            CallArgs(c, 0x0021EB60, game::kBox, {State() + 560});
            CallArgs(c, 0x0021EB6C, game::kBox, {State() + 608});
            CallArgs(c, 0x0021EB78, game::kWindowStyle, {170, 0});
            CallArgs(c, 0x0021EB84, game::kBoxStyle, {172, 0});
            CallArgs(c, 0x0021EB90, game::kBoxStyle, {173, 0});
            CallFrom(c, 0x0021EB98, game::kBalanceCreate);
          }
        }
      }
      p = State();
    }
    if (R32(p + kFrameCounter) == 25 && R32(p + kRevisit) == 0) {
      CallArgs(c, 0x0021EBCC, game::kFramedWindow, {2});
      p = State();
    }
    const u32 bar_frame = R32(p + kBarTiming) != 0 ? 15 : 45;
    if (R32(p + kFrameCounter) == bar_frame && R32(game::kDecided) == 0) {
      CallArgs(c, 0x0021EC08, game::kBar, {p + kBarLayout});
      W32(game::kScreenState, 2);
    }
  }

  const u32 state = R32(game::kScreenState);
  u32 pad = static_cast<u32>(R64(game::kMenuPadWord));
  if (state == 2) {
    if ((pad & 0x20000000) != 0) {
      PlaySound(c, 0x0021EC48, 1002);
      W32(game::kDecided, 1);
      W32(game::kScreenState, 0);
    } else if ((pad & 0x40000010) == 0x10) {
      PlaySound(c, 0x0021EC7C, 1001);
      W32(game::kMenuCursorWord, ~R32(game::kMenuCursorWord) & 1);
    } else if ((pad & 0x40000040) == 0x40) {
      PlaySound(c, 0x0021ECAC, 1001);
      W32(game::kMenuCursorWord, ~R32(game::kMenuCursorWord) & 1);
    }
    W32(game::kCursorCopy, R32(game::kMenuCursorWord));
    pad = static_cast<u32>(R64(game::kMenuPadWord));
  }
  if ((pad & 0x60000000) == 0x40000000 && R32(game::kScreenState) != 0) {
    PlaySound(c, 0x0021ECFC, 1003);
    p = State();
    W32(game::kScreenState, 0);
    W8(p + kLeaving, 1);
    W32(game::kDecided, 5);
    W32(game::kSignal, 1);
    W32(game::kMenuWordE4, 0);
    W8(game::kStarted, 0);
    CallFrom(c, 0x0021ED2C, game::kPanelClose);
    CallArgs(c, 0x0021ED38, game::kWindowStyle, {170, 1});
    CallArgs(c, 0x0021ED44, game::kBoxStyle, {172, 1});
    CallArgs(c, 0x0021ED50, game::kBoxStyle, {173, 1});
  }

  if (R32(game::kDecided) == 1) {
    p = State();
    const u32 n = R32(p + kHandOver) + 1;
    W32(p + kHandOver, n);
    if (n == 20) {
      const u32 cursor = R32(game::kMenuCursorWord);
      W32(game::kDecided, 0);
      W32(game::kLastChoice, cursor);
      W8(p + kCloseRequest, 1);
      CallFrom(c, 0x0021ED90, game::kFreeTask);
      const u32 slot = Lo(c, kV0);
      const u32 choice = R32(game::kLastChoice);
      if (choice <= 1) {
        W32(game::kTaskArguments + 4 * slot, choice);
        W32(game::kOptionA, 0);
        W32(game::kTaskRoutines + 4 * slot, game::kNextScreen);
        W32(game::kCursorCopy, 0);
      }
    }
  }
  p = State();
  if (R32(game::kDecided) == 5) {
    const u32 n = R32(p + kHandOver) + 1;
    W32(p + kHandOver, n);
    if (n == 20) {
      W32(game::kDecided, 0);
      W32(game::kMenuCursorWord, 2);
      W8(p + kCloseRequest, 1);
      CallFrom(c, 0x0021EE24, game::kFreeTask);
      const u32 slot = Lo(c, kV0);
      W32(game::kTaskRoutines + 4 * slot, game::kReentryRoutine);
      W32(game::kTaskArguments + 4 * slot, R32(game::kEntryChoice));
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
  if (RS8(State() + kCloseRequest) == 0) return;
  CallArgs(c, game::kListScreen5PassB + 8, game::kRepeatOff, {0, 0, 16});
  CallArgs(c, game::kListScreen5PassB + 16, game::kRepeatOff, {0, 0, 64});
  const u32 s = State();
  const u32 slot = R32(s + kSlotWord);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, game::kListScreen5PassB + 24, game::kHeapFree, {s});
  W32(game::kStateWord440D60, 0);
}

// Record list screen 5b's set-up: a0 = the mode (its low byte is kept); a1 is not read. No
// result; v0 is left at 0x3f8650.
void F_0021EF10(lifted::Context& c) {
  constexpr u32 kBox14YWord = 0x0043FFF4;
  const u32 a0 = Lo(c, kA0);
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 176);
  W32(sp + 160, c.fpr[20]);

  CallFrom(c, game::kNextScreen + 8, game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * slot, game::kFrame5b);
  W32(game::kMenuScreenPassB + 4 * slot, game::kPassB5b);
  CallArgs(c, game::kNextScreen + 16, game::kAllocate, {2608, 0});
  W32(game::kState5bWord, Lo(c, kV0));

  u32 s = R32(game::kState5bWord);
  W8(s + 2594, a0 & 0xFF);
  W32(s + 2576, slot);
  W32(s + 2580, 0);
  W8(s + 2595, 0);
  W32(s + 2584, 0);
  W16(s + 2592, 0);
  W8(s + 2596, R8(game::kCursorCopy));
  W8(s + 2597, 0);
  W8(s + 2598, 0);
  W32(s + 2588, R8(game::kStarted));
  W32(game::kMenuCursorWord, 0);

  s = R32(game::kState5bWord);
  WriteWindowLayout(s + 0, Imm(116.0f), kF24, Imm(460.0f), Imm(40.0f), 15, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);
  u32 top = Imm(56.0f);
  for (u32 r = 0; r < 14; ++r) {
    lifted::LoopHead(c, 0x0021F0E8);
    WriteWindowLayout(R32(game::kState5bWord) + 80 + 80 * r, kF16, top, Imm(196.0f), FloatAdd(top, kF24), 16 + r, r, 0,
                      0, 1);
    top = FloatAdd(top, Imm(28.0f));
  }
  s = R32(game::kState5bWord);
  WriteWindowLayout(s + 1200, kF16, Imm(408.0f), Imm(464.0f), Imm(424.0f), 30, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);
  WriteWindowLayout(s + 1280, Imm(472.0f), Imm(400.0f), Imm(624.0f), Imm(424.0f), 31, 0xFFFFFFFF, 0xFFFFFFFF,
                    0xFFFFFFFF, 1);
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
  CallArgs(c, game::kNextScreen + 24, game::kFindName, {20});
  u32 text = game::kNameTexts + 44 * Lo(c, kV0);
  u32 y = Imm(61.0f);
  for (u32 r = 0, id = 85; r < 14; ++r, ++id) {
    lifted::LoopHead(c, 0x0021F590);
    FillBox(R32(game::kState5bWord) + 1808 + 48 * r, kF24, y, id, text, 1);
    y = FloatAdd(y, c.fpr[20]);
    text += 44;
  }
  CallArgs(c, game::kNextScreen + 32, game::kFindName, {19});
  const u32 k19 = Lo(c, kV0);
  s = R32(game::kState5bWord);
  FillBox(s + 2480, Imm(476.0f), R32(kBox14YWord), 99, 0x003FF4BC + 44 * k19, 1);
  FillBox(s + 2528, Imm(604.0f), Imm(410.0f), 100, 0x003FF4E8 + 44 * k19, 0);

  CallArgs(c, game::kNextScreen + 40, game::kRepeatOn, {0, 0, 16, 20, 10});
  CallArgs(c, game::kNextScreen + 48, game::kRepeatOn, {0, 0, 64, 20, 10});
  W8(game::kStarted, 1);
  Set(c, kV0, 0x003F8650);
  c.fpr[20] = R32(sp + 160);
  CloseFrame(c, 176);
  c.gpr[kRa] = ra;
}

namespace {

// ---- screen 5b's frame routine ----

constexpr u32 kFrame5b = 352;

// ListScreen5bState fields.
constexpr u32 kImages = 1424, kIndicators = 1616, kBoxes = 1808, kBarRecord = 1360;
constexpr u32 kCounter = 2580, kHandOverCount = 2584, kSlideSteps = 2592, kMode = 2594, kSlideMode = 2595;
constexpr u32 kCursorRow = 2596, kCancelFlag = 2597, kClose5b = 2598;

// The named addresses: the entry, the loop head and its closing steps, the row handlers and their
// shifted paths, the widget step, the shared box tail, and the entries and exits of the later
// stretches.
constexpr u32 kBuildStart = 0x0021F734, kLoopHead = 0x0021F740, kRowFirst = 0x0021F790;
constexpr u32 kWidgetStep = 0x0021FE80;
constexpr u32 kBoxTail = 0x0022007C, kTailNext = 0x00220084, kLastHandler = 0x0022008C;
constexpr u32 kLoopStep5 = 0x002200C4, kLoopStep6 = 0x002200C8, kOpening = 0x002200D8, kGate = 0x0022013C;
constexpr u32 kGroupCheck = 0x00220190, kGroupNotice = 0x002202B0, kRowCheck = 0x002203C8;
constexpr u32 kRowCount = 0x002203CC, kAccept = 0x00220478, kEmptyNotice = 0x0022049C, kUpHead = 0x002205F4;
constexpr u32 kUpMask = 0x002205F8, kUpStep = 0x00220600, kDownHead = 0x002207DC, kDownStep = 0x002207E0;
constexpr u32 kCancelLoad = 0x002209D4, kCancelTest = 0x002209D8, kCancelStep = 0x00220A04;
constexpr u32 kSlideLoad = 0x00220A3C, kSlide = 0x00220A40, kDecisionHandOver = 0x00220B3C;
constexpr u32 kCancelHandOver = 0x00220BFC, kExit5b = 0x00220C6C;

// List row handler k (1 to 12): its entry (shifted false) or the start of its shifted path.
u32 HandlerAddress(u32 k, bool shifted) {
  switch (k) {
    case 1:
      return shifted ? 0x0021F7D0 : 0x0021F7A0;
    case 2:
      return shifted ? 0x0021F87C : 0x0021F84C;
    case 3:
      return shifted ? 0x0021F92C : 0x0021F8FC;
    case 4:
      return shifted ? 0x0021F9DC : 0x0021F9AC;
    case 5:
      return shifted ? 0x0021FA8C : 0x0021FA5C;
    case 6:
      return shifted ? 0x0021FB3C : 0x0021FB0C;
    case 7:
      return shifted ? 0x0021FBEC : 0x0021FBBC;
    case 8:
      return shifted ? 0x0021FC9C : 0x0021FC6C;
    case 9:
      return shifted ? 0x0021FD4C : 0x0021FD1C;
    case 10:
      return shifted ? 0x0021FDFC : 0x0021FDCC;
    case 11:
      return shifted ? 0x0021FF50 : 0x0021FF20;
    case 12:
      return shifted ? 0x00220000 : 0x0021FFD0;
    default:
      return 0;
  }
}

// The number k (1 to 12) of the list row handler whose entry or shifted path starts at, 0 when
// none does; shifted is set for a shifted path.
u32 ListHandler(u32 at, bool& shifted) {
  for (u32 k = 1; k <= 12; ++k) {
    for (const bool s : {false, true}) {
      if (at == HandlerAddress(k, s)) {
        shifted = s;
        return k;
      }
    }
  }
  return 0;
}

// The named addresses: those above and the list row handlers' entries and shifted paths.
bool Named5b(u32 t) {
  switch (t) {
    case game::kFrame5b:
    case kBuildStart:
    case kLoopHead:
    case kRowFirst:
    case kWidgetStep:
    case kBoxTail:
    case kTailNext:
    case kLastHandler:
    case kLoopStep5:
    case kLoopStep6:
    case kOpening:
    case kGate:
    case kGroupCheck:
    case kGroupNotice:
    case kRowCheck:
    case kRowCount:
    case kAccept:
    case kEmptyNotice:
    case kUpHead:
    case kUpMask:
    case kUpStep:
    case kDownHead:
    case kDownStep:
    case kCancelLoad:
    case kCancelTest:
    case kCancelStep:
    case kSlideLoad:
    case kSlide:
    case kDecisionHandOver:
    case kCancelHandOver:
    case kExit5b:
      return true;
    default: {
      bool shifted = false;
      return ListHandler(t, shifted) != 0;
    }
  }
}

u32 Work5b() { return R32(game::kState5bWord); }

// One float field of a notice dialog's DialogLayoutRecord, stored from the FPR fpr.
void NoticeFloat(Context& c, u32 r, u32 off, unsigned fpr, u32 v) {
  c.fpr[fpr] = v;
  W32(r + off, v);
}

// A notice dialog's DialogLayoutRecord at r, every field with one store from the registers its
// table names: the group notice (empty false) or the empty-row notice; x = the centred x.
void FillNotice(Context& c, u32 r, bool empty, u32 x, u32 text) {
  const unsigned g = empty ? 1 : 0;  // the empty-row notice's registers are listed second
  NoticeFloat(c, r, 0, g ? 11 : 12, Imm(100.0f));
  NoticeFloat(c, r, 4, g ? 10 : 11, Imm(180.0f));
  NoticeFloat(c, r, 8, g ? 9 : 10, Imm(540.0f));
  NoticeFloat(c, r, 12, g ? 7 : 9, Imm(268.0f));
  NoticeFloat(c, r, 16, g ? 0 : 7, Imm(108.0f));
  NoticeFloat(c, r, 20, g ? 1 : 6, Imm(188.0f));
  NoticeFloat(c, r, 24, g ? 2 : 0, Imm(532.0f));
  NoticeFloat(c, r, 28, g ? 3 : 1, Imm(260.0f));
  NoticeFloat(c, r, 32, g ? 4 : 2, Imm(116.0f));
  NoticeFloat(c, r, 36, g ? 5 : 3, Imm(192.0f));
  NoticeFloat(c, r, 40, g ? 6 : 4, x);
  NoticeFloat(c, r, 44, g ? 14 : 5, Imm(220.0f));
  if (empty) {
    NoticeFloat(c, r, 48, 14, Imm(220.0f));
    NoticeFloat(c, r, 52, 13, Imm(244.0f));
    NoticeFloat(c, r, 56, 8, Imm(340.0f));
    NoticeFloat(c, r, 60, 13, Imm(244.0f));
  } else {
    for (u32 off = 48; off <= 60; off += 4) W32(r + off, 0);
  }
  NoticeFloat(c, r, 64, g ? 12 : 8, Imm(104.0f));
  Set(c, kV1, 100);
  Set(c, kA1, 1);
  Set(c, kV0, game::kDialogOwner);
  Set(c, kA2, 2);
  W32(r + 72, 100);
  W8(r + 76, 1);
  W32(r + 80, game::kDialogOwner);
  W32(r + 84, text);
  W8(r + 88, 2);
  W32(r + 68, 0);  // the call's delay slot
}

// The count of the flag table row the cursor mirror names (row r for r < 11, else r + 1): mode
// byte 0 counts the set bytes of table C, any other mode the columns set in table A or B. Each
// further pass of the column loop is charged one unit at 0x2203cc.
u32 RowCount(Context& c, i32 mode) {
  const i32 mirror = RS32(game::kCursorCopy);
  const u32 row = static_cast<u32>(mirror < 11 ? mirror : mirror + 1);
  u32 count = 0;
  if (mode == 0) {
    const u32 t = R32(game::kThirdFlags) + (row << 6);
    for (u32 j = 0; j < 64; ++j) {
      if (j != 0) lifted::LoopHead(c, kRowCount);
      if (RS8(t + j) != 0) ++count;
    }
    Set(c, kA1, t);
  } else {
    const u32 a = R32(game::kFirstFlags) + (row << 6), b = R32(game::kSecondFlags) + (row << 6);
    for (u32 j = 0; j < 64; ++j) {
      if (j != 0) lifted::LoopHead(c, kRowCount);
      if (RS8(a + j) != 0 || RS8(b + j) != 0) ++count;
    }
    Set(c, kA1, a);
    Set(c, kA0, b);
  }
  Set(c, kA2, row);
  Set(c, kA3, count);
  Set(c, kS0, 64);
  return count;
}

// The Up (up = true) or Down step from its pad test on; the next named address.
u32 CursorStep(Context& c, bool up) {
  const u32 o = up ? 0 : 0x200;  // the Down step's calls after its sound lie 0x200 after the Up step's
  const u64 v0 = c.gpr[kV0];
  const u32 mask = up ? 0x40000010u : 0x40000040u, want = up ? 0x10u : 0x40u;
  Set(c, kS0, game::kMenuPadWord);
  if ((v0 & mask) != want) return up ? kDownHead : kCancelLoad;
  u32 s = Work5b();
  if (RS8(s + kSlideMode) != 0 || RS8(game::kDialog) != 0) {
    LoadMenuPad(c);
    return up ? kDownStep : kCancelTest;
  }
  const i32 row = RS8(s + kCursorRow);
  if (up ? row <= 0 : row >= 13) return up ? kDownHead : kCancelLoad;
  PlaySound(c, up ? 0x0022063C : 0x00220828, 1001);
  s = Work5b();
  W8(s + kSlideMode, 3);
  W32(game::kScreenState, 0);
  const i32 now = up ? row - 1 : row + 1;
  W8(s + kCursorRow, static_cast<u32>(now));
  W32(game::kCursorCopy, static_cast<u32>(RS8(s + kCursorRow)));
  const i32 place = RS32(game::kOptionA) + (up ? -1 : 1);
  W32(game::kOptionA, static_cast<u32>(up ? (place < 0 ? 0 : place) : (place > 11 ? 11 : place)));
  const u32 near_image = up ? 155 : 156, near_indicator = up ? 157 : 158;
  const u32 far_image = up ? 156 : 155, far_indicator = up ? 158 : 157;
  if (now == (up ? 0 : 13)) {
    CallArgs(c, 0x002206AC + o, game::kImageClose, {near_image});
    CallArgs(c, 0x002206B4 + o, game::kIndicatorOff, {near_indicator});
  } else if (now == (up ? 1 : 12)) {
    if (up ? RS8(game::kListBaseByte) > 1 : RS8(game::kListEndByte) < 12) {
      CallArgs(c, 0x002206DC + o, game::kImageFadeIn, {far_image});
      CallArgs(c, 0x002206E4 + o, game::kIndicatorOn, {far_indicator});
    } else {
      LoadMenuPad(c);
      return kCancelTest;
    }
  }
  s = Work5b();
  const i32 c_row = RS8(s + kCursorRow);
  if (up ? !(c_row < RS8(game::kListBaseByte)) : !(RS8(game::kListEndByte) < c_row)) return kCancelLoad;
  W8(s + kSlideMode, up ? 1 : 2);
  if (up) {
    W8(game::kListEndByte, static_cast<u32>(RS8(game::kListEndByte) - 1));
    W8(game::kListBaseByte, static_cast<u32>(c_row));
  } else {
    W8(game::kListBaseByte, static_cast<u32>(RS8(game::kListBaseByte) + 1));
    W8(game::kListEndByte, static_cast<u32>(c_row));
  }
  // The cursor row's window moved, the entering row's window and box shown and the leaving row's
  // closed, every row index read again.
  s = Work5b();
  const u32 window = s + 80 + 80 * static_cast<u32>(RS8(s + kCursorRow));
  W32(window + 4, up ? Imm(56.0f) : Imm(364.0f));
  const u32 entering = static_cast<u32>(up ? RS8(game::kListBaseByte) : RS8(game::kListEndByte));
  W32(Work5b() + 80 + 80 * entering + 12, up ? Imm(80.0f) : Imm(388.0f));
  CallArgs(c, 0x0022076C + o, game::kWindow, {Work5b() + 80 + 80 * entering});
  const u32 shown = static_cast<u32>(up ? RS8(game::kListBaseByte) : RS8(game::kListEndByte)) + 16;
  CallArgs(c, 0x0022077C + o, game::kShow, {shown, shown});
  const u32 left = up ? static_cast<u32>(RS8(game::kListEndByte)) + 17
                      : static_cast<u32>(RS8(game::kListBaseByte)) + 15;
  CallArgs(c, 0x0022078C + o, game::kCloseWindows, {left, left});
  const u32 e2 = static_cast<u32>(up ? RS8(game::kListBaseByte) : RS8(game::kListEndByte));
  const u32 box = Work5b() + kBoxes + 48 * e2;
  W32(box + 20, up ? Imm(61.0f) : Imm(370.0f));
  CallArgs(c, 0x002207C0 + o, game::kBoxB3, {box});
  const u32 gone = up ? static_cast<u32>(RS8(game::kListEndByte)) + 86
                      : static_cast<u32>(RS8(game::kListBaseByte)) + 84;
  CallArgs(c, 0x002207CC + o, game::kBoxClose, {gone});
  if (up) {
    LoadMenuPad(c);
    return kCancelTest;
  }
  return kCancelLoad;
}

// One slide pass over the rows from first while below the list base byte + bound (re-read after
// each pair of calls), moving each by direction (2 = +2.0, 1 = -2.0); further passes are
// charged one unit at 0x220a40.
void SlidePass(Context& c, i32 first_offset, i32 bound, u32 direction, u32 window_site, u32 box_site) {
  bool first = true;
  for (i32 k = RS8(game::kListBaseByte) + first_offset; k < RS8(game::kListBaseByte) + bound; ++k) {
    if (!first) lifted::LoopHead(c, kSlide);
    first = false;
    Set(c, kS0, static_cast<u32>(k));
    CallArgs(c, window_site, game::kWindowMove, {static_cast<u32>(k + 15), direction});
    CallArgs(c, box_site, game::kBoxMove, {static_cast<u32>(k + 84), direction});
  }
}

// The saved registers' slots of the frame: s0 ... s4 and ra.
constexpr unsigned kSaved[6] = {kS0, kS1, kS2, kS3, kS4, kRa};

}  // namespace

// Record list screen 5b's per-frame update, in the per-instruction form: the row build-up (one
// row handler a frame, through the row table at 0x436430), the opening state and the confirm
// gate, the confirm's outcome (notices or acceptance), the cursor steps with scrolling, the
// cancel step, the row slide, the hand-overs and the frame counter. v0 = the frame counter's new
// value, or 1 once it stands at 100000.
void F_0021F700(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kFrame5b;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kPassB5b, Named5b));
    bool shifted = false;
    if (const u32 k = ListHandler(at, shifted); k != 0) {
      // List row handler k (1 to 12): its base path, or the shifted path with d = f1.
      if (!shifted) {
        const i32 n = static_cast<i8>(static_cast<u8>(Lo(c, kA1)));
        Set(c, kV0, static_cast<u32>(n));
        Set(c, k == 1 ? kA1 : kA2, 80);
        if (n != 0) {
          at = HandlerAddress(k, true);
          continue;
        }
        CallArgs(c, at + 8, game::kWindow, {Work5b() + 80 * k});
        CallArgs(c, at + 16, game::kBox, {Work5b() + kBoxes + 48 * (k - 1)});
        if (k == 10) {
          at = kWidgetStep;
          continue;
        }
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopStep6;
        continue;
      }
      const u32 d = c.fpr[1];
      const u32 n = Lo(c, kV0);
      const u32 top = Work5b() + MultiplyLoHi(c, k + n, 80);
      W32(top + 4, FloatSub(R32(top + 4), d));
      const u32 n2 = static_cast<u32>(RS8(game::kListBaseByte));
      const u32 s = Work5b();
      const u32 w = s + MultiplyLoHi(c, k + n2, 80);
      W32(w + 12, FloatSub(R32(w + 12), d));
      const u32 box_offset = kBoxes + 48 * (k - 1 + static_cast<u32>(RS8(game::kListBaseByte)));
      W32(Work5b() + box_offset + 20, FloatSub(R32(Work5b() + box_offset + 20), d));
      Set(c, kS0, 48);
      CallArgs(c, at + 8, game::kWindow, {Work5b() + 80 * (k + static_cast<u32>(RS8(game::kListBaseByte)))});
      Set(c, kA0, kBoxes + 48 * (k - 1 + static_cast<u32>(RS8(game::kListBaseByte))));
      Set(c, kV1, Work5b());
      if (k == 10) {
        // Its own box call at 0x21fe78, S added in the delay slot.
        Set(c, kA0, Lo(c, kA0) + Lo(c, kV1));
        CallFrom(c, 0x0021FE78, game::kBox);
        at = kWidgetStep;
      } else {
        at = kBoxTail;
      }
      continue;
    }
    switch (at) {
      case game::kFrame5b: {
        // Entry: the frame, the saves, s3 = s4 = 0x400000, the cancel flag.
        const u32 sp = OpenFrame(c, kFrame5b);
        for (u32 i = 0; i < 6; ++i) W64(sp + 256 + 16 * i, c.gpr[kSaved[i]]);
        Set(c, kS3, 0x00400000);
        Set(c, kS4, 0x00400000);
        const u32 s = Work5b();
        Set(c, kV1, s);
        Set(c, kV0, static_cast<u32>(RS8(s + kCancelFlag)));
        Set(c, kA0, s);
        at = V0(c) != 0 ? kGate : kBuildStart;
        break;
      }
      case kBuildStart:
        Set(c, kS1, 0);
        Set(c, kS2, 0);
        at = kLoopHead;
        break;
      case kLoopHead: {
        const u32 s = Lo(c, kA0);
        if (RS32(s + kCounter) != SLo(c, kS2) + 5) {
          Set(c, kS1, Lo(c, kS1) + 1);
          at = kLoopStep6;
          break;
        }
        const i32 base = RS8(game::kListBaseByte);
        Set(c, kV0, static_cast<u32>(base));
        Set(c, kV1, Lo(c, kS1) < 14 ? 1 : 0);
        c.fpr[0] = FloatFromInt(static_cast<u32>(base));
        Set(c, kA1, R8(game::kListBaseByte));
        c.fpr[1] = FloatMul(c.fpr[0], Imm(28.0f));
        if (Lo(c, kV1) == 0) {
          at = kLoopStep5;
          break;
        }
        const u32 target = R32(game::kRowTable + 4 * Lo(c, kS1));
        Set(c, kA0, target);
        if (!entry.Jump(target, game::kFrame5b, game::kPassB5b, Named5b, at)) {
          lifted::TailCall(c, target);  // the frame stays open, as the guest's jump leaves it
          return;
        }
        break;
      }
      case kRowFirst:
        // Handler 0: the window of layout record 0 (a0 = S from the loop head).
        CallArgs(c, kRowFirst, game::kWindow, {Work5b()});
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopStep6;
        break;
      case kWidgetStep: {
        CallSites sites(kWidgetStep + 8);
        CallArgs(c, sites.Next(), game::kImage, {Work5b() + kImages});
        CallArgs(c, sites.Next(), game::kImage, {Work5b() + kImages + 96});
        CallArgs(c, sites.Next(), game::kIndicator, {Work5b() + kIndicators});
        CallArgs(c, sites.Next(), game::kIndicator, {Work5b() + kIndicators + 96});
        const u32 first = sites.Next(), second = sites.Next(), third = sites.Next(), fourth = sites.Next();
        if (RS8(Work5b() + kCursorRow) < 12 && RS8(game::kListEndByte) < 12) {
          CallArgs(c, first, game::kImageClose, {155});
          CallArgs(c, second, game::kIndicatorOff, {157});
        } else if (RS8(Work5b() + kCursorRow) >= 2 && RS8(game::kListBaseByte) >= 2) {
          CallArgs(c, third, game::kImageClose, {156});
          CallArgs(c, fourth, game::kIndicatorOff, {158});
        }
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopStep6;
        break;
      }
      case kBoxTail:
        Set(c, kA0, Lo(c, kA0) + Lo(c, kV1));
        CallFrom(c, kBoxTail, game::kBox);
        at = kTailNext;
        break;
      case kTailNext:
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopStep6;
        break;
      case kLastHandler: {
        CallArgs(c, kLastHandler + 8, game::kWindow, {Work5b() + 1200});
        const i32 base = RS8(game::kListBaseByte), end = RS8(game::kListEndByte);
        if (base == 0) {
          CallArgs(c, kLastHandler + 16, game::kShow, {16, 27});
          Set(c, kS1, Lo(c, kS1) + 1);
          at = kLoopStep6;
        } else {
          CallArgs(c, kLoopStep5 - 8, game::kShow, {static_cast<u32>(base + 16), static_cast<u32>(end + 16)});
          at = kLoopStep5;
        }
        break;
      }
      case kLoopStep5:
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopStep6;
        break;
      case kLoopStep6:
        Set(c, kS2, Lo(c, kS2) + 3);
        Set(c, kV0, SLo(c, kS1) < 14 ? 1 : 0);
        Set(c, kA0, Work5b());
        at = Lo(c, kV0) != 0 ? kLoopHead : kOpening;
        break;
      case kOpening: {
        const u32 s = Lo(c, kA0);
        const i32 counter = RS32(s + kCounter);
        if (counter == 20) {
          W32(game::kScreenState, 1);
        } else if (counter == 45 && RS32(game::kDecided) == 0) {
          CallArgs(c, 0x00220110, game::kBar, {s + kBarRecord});
          W32(game::kScreenState, 2);
        } else if (R32(Work5b() + kCounter) < 45) {
          W32(game::kScreenState, 0);
        }
        at = kGate;
        break;
      }
      case kGate: {
        const u64 p = MenuPad();
        c.gpr[kV0] = p;
        if (RS32(game::kScreenState) != 2) {
          at = kCancelTest;
          break;
        }
        if ((p & 0x20000000) == 0) {
          Set(c, kV0, 0x00420000);
          at = kUpHead;
          break;
        }
        if (RS8(game::kDialog) != 0) {
          LoadMenuPad(c);
          at = kUpMask;
          break;
        }
        const u32 s = Work5b();
        Set(c, kA0, s);
        Set(c, kV0, 0x00420000);
        at = RS8(s + kMode) != 1 || RS32(game::kProgress) >= 0 ? kRowCount : kGroupCheck;
        break;
      }
      case kGroupCheck: {
        constexpr u32 kSites[8] = {0x0022019C, 0x002201B8, 0x002201D4, 0x002201F4,
                                   0x00220230, 0x00220254, 0x00220278, 0x0022029C};
        at = kRowCheck;
        Set(c, kV0, 0x00420000);
        for (u32 j = 0; j < 8; ++j) {
          if (RS8(Work5b() + kCursorRow) != static_cast<i32>(j)) continue;
          CallArgs(c, kSites[j], game::kGroupCount, {j});
          if (V0(c) == 1) {
            Set(c, kS0, 1);
            at = kGroupNotice;
          } else {
            Set(c, kV0, 0x00420000);
          }
          break;
        }
        break;
      }
      case kGroupNotice: {
        PlaySound(c, 0x002202B4, 1017);
        CallArgs(c, 0x002202BC, game::kFindMessage, {1});
        const u32 text = 0x00404DE0 + MultiplyLoHi(c, Lo(c, kV0), 76);
        Set(c, kS0, text);
        const u32 sp = Sp(c);
        CallArgs(c, 0x002202DC, game::kCentreText, {text, sp + 112});
        FillNotice(c, sp, false, R32(sp + 112), text);
        CallArgs(c, 0x002203B8, game::kOpenDialog, {sp});
        LoadMenuPad(c);
        at = kCancelTest;
        break;
      }
      case kRowCheck:
        Set(c, kA0, Work5b());
        at = kRowCount;
        break;
      case kRowCount: {
        const i32 mode = RS8(Lo(c, kA0) + kMode);
        const u32 count = RowCount(c, mode);
        Set(c, kA0, 1017);
        at = count == 0 ? kEmptyNotice : kAccept;
        break;
      }
      case kAccept:
        PlaySound(c, 0x0022047C, 1002);
        Set(c, kV1, game::kMenuPadWord);
        Set(c, kA0, game::kInitFlag);
        Set(c, kV0, 1);
        W32(game::kScreenState, 0);
        W32(game::kDecided, 1);
        at = kCancelLoad;
        break;
      case kEmptyNotice: {
        PlaySound(c, kEmptyNotice, Lo(c, kA0));
        CallArgs(c, 0x002204A4, game::kFindMessage, {1});
        const u32 k = Lo(c, kV0);
        const bool mode0 = RS8(Work5b() + kMode) == 0;
        const u32 text = (mode0 ? 0x00404D48 : 0x00404D94) + MultiplyLoHi(c, k, 76);
        Set(c, kS0, text);
        const u32 sp = Sp(c);
        CallArgs(c, mode0 ? 0x002204D4 : 0x002204F8, game::kCentreText, {text, sp + 240});
        FillNotice(c, sp + 128, true, R32(sp + 240), text);
        CallArgs(c, 0x002205E4, game::kOpenDialog, {sp + 128});
        LoadMenuPad(c);
        at = kCancelTest;
        break;
      }
      case kUpHead:
        LoadMenuPad(c);
        at = kUpMask;
        break;
      case kUpMask:
        Set(c, kA0, 0x40000010);
        at = kUpStep;
        break;
      case kUpStep:
        at = CursorStep(c, true);
        break;
      case kDownHead:
        LoadMenuPad(c);
        at = kDownStep;
        break;
      case kDownStep:
        at = CursorStep(c, false);
        break;
      case kCancelLoad:
        LoadMenuPad(c);
        at = kCancelTest;
        break;
      case kCancelTest: {
        const u64 v0 = c.gpr[kV0];
        Set(c, kS0, game::kMenuPadWord);
        if ((v0 & 0x60000000) != 0x40000000 || RS32(game::kScreenState) == 0) {
          at = kSlideLoad;
          break;
        }
        const bool dialog = RS8(game::kDialog) != 0;
        Set(c, kV0, Work5b());
        at = dialog ? kSlide : kCancelStep;
        break;
      }
      case kCancelStep: {
        PlaySound(c, 0x00220A08, 1003);
        const u32 s = Work5b();
        Set(c, kA0, s);
        W32(game::kScreenState, 0);
        W8(s + kCancelFlag, 1);
        W32(game::kMenuWordE4, 7);
        W32(game::kDecided, 5);
        W32(game::kSignal, 1);
        at = kSlideLoad;
        break;
      }
      case kSlideLoad:
        Set(c, kV0, Work5b());
        at = kSlide;
        break;
      case kSlide: {
        at = kDecisionHandOver;
        if (RS8(Lo(c, kV0) + kSlideMode) == 0) break;
        Set(c, kS3, game::kMenuPadWord);
        Set(c, kS2, 2);
        for (u32 a1 = 0; a1 < 2; ++a1) {
          if (a1 != 0) lifted::LoopHead(c, kSlide);
          Set(c, kA1, a1);
          Set(c, kS1, a1 + 1);
          const i32 mode = RS8(Work5b() + kSlideMode);
          if (mode == 1) {
            SlidePass(c, 2, 13, 2, 0x00220A80, 0x00220A8C);
          } else if (mode == 2) {
            SlidePass(c, 1, 12, 1, 0x00220AD0, 0x00220ADC);
          }
          const u32 s = Work5b();
          const u32 steps = R16(s + kSlideSteps) + 1;
          W16(s + kSlideSteps, steps);
          if (static_cast<i16>(steps) >= 14) {
            W8(s + kSlideMode, 0);
            W32(game::kScreenState, 2);
            W16(s + kSlideSteps, 0);
          }
          Set(c, kA1, a1 + 1);
        }
        break;
      }
      case kDecisionHandOver: {
        Set(c, kS0, game::kInitFlag);
        Set(c, kS1, R32(game::kDecided));
        at = kCancelHandOver;
        if (SLo(c, kS1) != 1) break;
        const u32 s = Work5b();
        const u32 count = R32(s + kHandOverCount) + 1;
        W32(s + kHandOverCount, count);
        if (count != 20) break;
        W32(game::kDecided, 0);
        W32(game::kChoicePair, R32(game::kCursorCopy));
        W32(game::kChoicePair + 4, R32(game::kOptionA));
        W8(Work5b() + kClose5b, 1);
        CallFrom(c, 0x00220B84, game::kFreeSpecial);
        const u32 idx = Lo(c, kV0);
        if (R32(game::kLastChoice) < 2) {
          W32(game::kSpecialRoutines + 4 * idx, game::kScreen6SetUp);
          W32(game::kSpecialArguments + 8 * idx, R32(game::kChoicePair));
          W32(game::kMenuWordE4, 2);
          W32(game::kSpecialArguments + 8 * idx + 4, static_cast<u32>(RS8(Work5b() + kMode)));
          W32(game::kSignal, 1);
        }
        break;
      }
      case kCancelHandOver: {
        at = kExit5b;
        if (RS32(game::kDecided) != 5) break;
        const u32 s = Work5b();
        const u32 count = R32(s + kHandOverCount) + 1;
        W32(s + kHandOverCount, count);
        if (count != 20) break;
        W32(game::kDecided, 0);
        W8(s + kClose5b, 1);
        CallFrom(c, 0x00220C24, game::kFreeSpecial);
        const u32 idx = Lo(c, kV0);
        W32(game::kSpecialArguments + 8 * idx, R32(game::kLastChoice));
        W32(game::kSpecialRoutines + 4 * idx, game::kScreen5SetUp);
        W32(game::kSpecialArguments + 8 * idx + 4, 1);
        break;
      }
      case kExit5b: {
        const u32 s = Work5b();
        const u32 counter = R32(s + kCounter);
        Set(c, kV1, counter);
        if (counter <= 99999) {
          W32(s + kCounter, counter + 1);
          Set(c, kV0, counter + 1);
        } else {
          Set(c, kV0, 1);
        }
        const u32 sp = Sp(c);
        for (u32 i = 0; i < 6; ++i) c.gpr[kSaved[i]] = R64(sp + 256 + 16 * i);
        CloseFrame(c, kFrame5b);
        return;
      }
      default:  // every named address has its step: a fault of this translation
        lifted::Unreachable(game::kFrame5b, at);
    }
  }
}

namespace {

// The screen's words and work-area fields.
constexpr u32 kSlotIndex = 2576, kCloseByte = 2598;

}  // namespace

// ---- the pass-B routine ----

// Does nothing until the close byte +2598 is set; then auto-repeat off for up (16) and down
// (64), the slot words cleared, the work area freed and 0x440d64 cleared. No result.
void F_00220CB0(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kPassB5b + 8);

  // While the screen runs there is nothing to do.
  const u32 r = R32(game::kState5bWord);
  if (RS8(r + kCloseByte) == 0) {
    Set(c, kV0, r);
    return;
  }

  // Auto-repeat off for up, then down.
  CallArgs(c, sites.Next(), game::kRepeatOff, {0, 0, 16});
  CallArgs(c, sites.Next(), game::kRepeatOff, {0, 0, 64});

  // The screen slot.
  const u32 w = R32(game::kState5bWord);
  const u32 j = R32(w + kSlotIndex);
  W32(game::kMenuScreenPassA + 4 * j, 0);
  W32(game::kMenuScreenPassB + 4 * j, 0);

  // The work area back to the menu heap, then the pointer cleared.
  CallArgs(c, sites.Next(), game::kHeapFree, {w});
  W32(game::kState5bWord, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0021E300, F_0021E300, nullptr, 504},
    {0x0021E4F8, F_0021E4F8, nullptr, 1400},
    {0x0021EA70, F_0021EA70, nullptr, 1064},
    {0x0021EE98, F_0021EE98, nullptr, 120},
    {0x0021EF10, F_0021EF10, nullptr, 2032},
    {0x0021F700, F_0021F700, nullptr, 5552},
    {0x00220CB0, F_00220CB0, nullptr, 120},
};
// clang-format on
