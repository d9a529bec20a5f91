// The first-screen submenu (guest 0x25c200-0x25e6f7), translated. Here so far: its set-up
// `F_0025C200`, run once per launch of the first screen by the submenu's per-frame driver. It
// carves the 109,696-byte `FirstSubmenuWorkArea` and two 128-byte aligned buffers (the save-data
// image, 29,744 bytes, and a 17,440-byte buffer) out of the menu memory pool at [0x440b94],
// keeping the free pointer 0x44163c after each area; clears the work area, requests state 1, fills
// the two entry lists and the three start flags from the launching screen's request words
// 0x440fa8-0x440fbc (consuming 0x440fb4, 0x440fb8 and 0x440fbc), picks the pad repeat record, sets
// the key repeat of six menu buttons and writes the two `WindowLayoutRecord`s of the
// `FirstScreenState` block at [0x440dc4] (record 0 at +0, record 1 at +80).
//
// How it is written:
//  - The set-up keeps a 48-byte frame and stores nothing in it; its call sites are those its
//    description gives (the return addresses less 8). It has no loop, so it charges nothing.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- routines ----

constexpr u32 kClearWords = 0x0024C750, kRoundUp = 0x0024C868;
constexpr u32 kSetKeyRepeat = 0x00269398, kChoosePadRecord = 0x00269470;

// ---- globals ----

constexpr u32 kMenuPool = 0x00440B94, kWorkAreaWord = 0x0044111C, kSaveImageWord = 0x00441630,
              kSecondBufferWord = 0x00441634, kFreeWord = 0x0044163C, kScreenStateWord = 0x00440DC4;
constexpr u32 kRequestRecord = 0x00440FA8, kRequestListMode = 0x00440FB0, kRequestVariant = 0x00440FB4,
              kRequestFlag = 0x00440FB8, kRequestLast = 0x00440FBC;
constexpr u32 kFirstCount = 0x00440FC0, kSecondCount = 0x00440FC4, kDriverTable1 = 0x00428034;
constexpr u32 kFirstPlayer = 0x003B8C80, kSecondPlayer = 0x003B8F10;

// ---- sizes ----

constexpr u32 kWorkAreaBytes = 109696, kWorkAreaWords = 27424, kSaveImageBytes = 29744,
              kSecondBufferBytes = 17440;

// One `WindowLayoutRecord` of the first screen's state block: the words +4 ... +44 that differ
// between the two records are given; the rest is the same for both.
void WriteLayout(u32 r, u32 x, u32 y, u32 w, u32 h, u32 slot) {
  W32(r + 0, x);
  W32(r + 4, y);
  W32(r + 8, w);
  W32(r + 12, h);
  W32(r + 16, Imm(16.0f));
  W32(r + 20, Imm(16.0f));
  W32(r + 24, Imm(5.0f));
  W32(r + 28, Imm(50.0f));
  W32(r + 32, Imm(5.0f));
  W32(r + 36, Imm(125.0f));
  W32(r + 40, Imm(150.0f));
  W32(r + 44, Imm(128.0f));
  W32(r + 48, 0);
  W32(r + 52, 0);
  W32(r + 56, 0xFFFFFFFFu);
  W32(r + 60, 0xFFFFFFFFu);
  W32(r + 64, slot);
  W32(r + 68, 1);
  W32(r + 72, 0xFFFFFFFFu);
  W8(r + 76, 0);
  W8(r + 77, 0xFF);
}

}  // namespace

// The first-screen submenu's set-up: no arguments, no result the caller uses.
void F_0025C200(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 pool = R32(kMenuPool);
  W32(kWorkAreaWord, pool);
  W32(kFreeWord, pool + kWorkAreaBytes);
  CallArgs(c, 0x0025C22C, kRoundUp, {pool + kWorkAreaBytes, 128});
  const u32 save_image = Lo(c, kV0);
  W32(kSaveImageWord, save_image);
  W32(kFreeWord, save_image + kSaveImageBytes);
  CallArgs(c, 0x0025C244, kRoundUp, {save_image + kSaveImageBytes, 128});
  const u32 second = Lo(c, kV0);
  W32(kSecondBufferWord, second);
  W32(kFreeWord, second + kSecondBufferBytes);
  CallArgs(c, 0x0025C25C, kClearWords, {R32(kWorkAreaWord), kWorkAreaWords});
  CallArgs(c, 0x0025C268, kRoundUp, {R32(kFreeWord), 16});
  const u32 end = Lo(c, kV0);
  W32(kFreeWord, end);
  const u32 work = R32(kWorkAreaWord);
  W32(work + 36, end);

  const i32 list_mode = RS32(kRequestListMode);
  if (list_mode == 0) {
    W32(kFirstCount, 6);
    W8(work + 920, 1);
    W8(work + 921, 2);
    W8(work + 922, 3);
    W8(work + 923, 4);
    W8(work + 924, 5);
    W8(work + 925, 6);
    W32(kSecondCount, 5);
    W8(work + 17191, 7);
    W8(work + 17192, 8);
    W8(work + 17193, 10);
    W8(work + 17194, 11);
    W8(work + 17195, 12);
    W32(work + 8, Imm(164.0f));
  } else if (list_mode == 1) {
    W32(kFirstCount, 4);
    W8(work + 920, 1);
    W8(work + 921, 2);
    W8(work + 922, 4);
    W8(work + 923, 5);
    W32(kSecondCount, 5);
    W8(work + 17191, 7);
    W8(work + 17192, 8);
    W8(work + 17193, 11);
    W8(work + 17194, 13);
    W8(work + 17195, 12);
    W32(work + 8, Imm(168.0f));
  }

  W32(kDriverTable1, 1);
  W8(work + 1, 1);
  W8(work + 18, 1);
  W16(work + 914, 1);
  if (R32(kRequestVariant) == 2) W8(work + 19, 1);
  if (R32(kRequestFlag) == 1) W8(work + 20, 1);
  if (R32(kRequestVariant) == 3) {
    W8(work + 21, 1);
    W32(kDriverTable1, 0);
  }

  const u32 request = R32(kRequestRecord);
  W32(kRequestVariant, 0);
  W32(kRequestFlag, 0);
  W32(kRequestLast, 0);
  if (request == kFirstPlayer) CallArgs(c, 0x0025C470, kChoosePadRecord, {1});
  if (request == kSecondPlayer) CallArgs(c, 0x0025C488, kChoosePadRecord, {2});

  u32 site = 0x0025C498;
  for (u32 button = 1; button <= 32; button <<= 1, site += 16) {
    CallArgs(c, site, kSetKeyRepeat, {button, 0xFFFFFFFFu, 0xFFFFFFFFu});
  }

  const u32 screen = R32(kScreenStateWord);
  WriteLayout(screen, R32(work + 8), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
  WriteLayout(screen + 80, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), 11);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0025C200, F_0025C200, nullptr, 1080},
};
