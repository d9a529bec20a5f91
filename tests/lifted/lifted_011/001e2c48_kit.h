// What the tests of the menu dialogs (generated/guest/lifted_011/001e2c48.cpp) share: the
// addresses of the dialog globals and the dialogs' callees, a parameter record as the menu
// screens fill it, the element records written out from the dialogs' layout tables, and a
// dialog run frame by frame as the menu frame's update and close passes run it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace menu_dialogs {

using namespace zo2zori::testing;

constexpr u32 kParams = 0x01C00000, kRecord = 0x01C10000;
constexpr u32 kConfirm = 0x20000000, kCancel = 0x40000000;

// A dialog kind's routines, its record pointer word and where its record keeps its mode and
// its closing and done flags.
struct Kind {
  u32 open, update, close, pointer, mode, closing, done;
};
constexpr Kind kFirstKind = {
    game::kOpenDialog, game::kFirstUpdate, game::kFirstClose, game::kFirstRecord, 470, 471, 472};
constexpr Kind kSecondKind = {0x001E33F0, 0x001E38F0, 0x001E3B00, 0x00441544, 472, 473, 474};

// The parameter record of the machine assembly error dialog, with mode and scheme as given.
inline void PutParams(u32 mode, u8 scheme, float inner_left = 138.0f) {
  Poison(kParams, 96, 0x77);
  PutVec(kParams, {130.0f, 180.0f, 510.0f, 268.0f, inner_left, 188.0f, 502.0f, 260.0f, 146.0f, 192.0f, 250.0f,
                   220.0f, 220.0f, 244.0f, 340.0f, 244.0f, 104.0f});
  Put32(kParams + 68, mode);
  Put32(kParams + 72, 100);
  Put8(kParams + 76, scheme);
  Put32(kParams + 80, 0x00440CF0);
  Put32(kParams + 84, 0x00404C64 + 76 * 8);
  Put8(kParams + 88, 2);
}

// The words and bytes the opener writes into the record (Part tables), the rest left poisoned.
struct Expected {
  std::vector<u8> bytes = std::vector<u8>(496, 0xCD);
  void W(u32 off, u32 v) {
    for (int i = 0; i < 4; ++i) bytes[off + i] = static_cast<u8>(v >> (8 * i));
  }
  void F(u32 off, float v) { W(off, Bits(v)); }
  void B(u32 off, u8 v) { bytes[off] = v; }
  void Window(u32 at, std::vector<float> rect, std::vector<float> colour, float f48, float f52, u32 id) {
    for (u32 i = 0; i < 4; ++i) F(at + 4 * i, rect[i]);
    F(at + 16, 16.0f), F(at + 20, 16.0f), F(at + 24, 5.0f), F(at + 28, 50.0f);
    for (u32 i = 0; i < 4; ++i) F(at + 32 + 4 * i, colour[i]);
    F(at + 48, f48), F(at + 52, f52);
    W(at + 56, 0xFFFFFFFF), W(at + 60, 0xFFFFFFFF), W(at + 64, id), W(at + 68, 1), W(at + 72, 0xFFFFFFFF);
    B(at + 76, 2), B(at + 77, 0xFF);
  }
};

inline Expected ExpectedRecord(int mode, bool scheme, float inner_left = 138.0f) {
  Expected e;
  const float extra = mode == 2 ? 32.0f : 0.0f;
  const std::vector<float> a = scheme ? std::vector<float>{23, 66, 109, 128} : std::vector<float>{159, 68, 10, 128};
  const std::vector<float> b = scheme ? std::vector<float>{17, 52, 85, 128} : std::vector<float>{128, 54, 8, 128};
  e.Window(0, {130, 180, 510, 268 + extra}, {20, 20, 20, 64}, 1.0f, -1.0f, 461);
  e.Window(80, {inner_left, 188, 502, 204}, a, 0.0f, 0.0f, 462);
  e.Window(160, {inner_left, 204, 502, 260}, b, 1.0f, -1.0f, 463);
  if (mode == 2) {
    const float c[16] = {inner_left + 40, 244, inner_left + 84, 264, 342, 244, 462, 264,
                         32, 220, 76, 240, 76, 220, 196, 240};
    for (u32 i = 0; i < 16; ++i) e.F(240 + 4 * i, c[i]);
    e.W(304, 3), e.W(308, 464);
  }
  e.F(320, 210), e.F(324, 210), e.F(328, 210), e.F(336, 146), e.F(340, 192), e.F(344, 10);
  e.W(348, 466), e.W(352, 0x00440CF0), e.B(358, 0);
  e.F(368, 128), e.F(372, 128), e.F(376, 128), e.W(392, 467), e.W(396, 10), e.F(400, 250), e.F(404, 220);
  e.W(408, 0x00404C64 + 76 * 8);
  e.W(448, 0), e.W(452, 460);
  if (mode >= 0 && mode <= 2) e.F(464, extra);
  e.B(468, 0), e.B(469, 0), e.B(470, static_cast<u8>(mode)), e.B(471, 0), e.B(472, 0);
  return e;
}

inline std::vector<u8> Bytes(u32 at, u32 n) {
  std::vector<u8> v;
  for (u32 i = 0; i < n; ++i) v.push_back(Get8(at + i));
  return v;
}

inline void AddOpenStandIns(StandIns& s) {
  s.Add(game::kSlotAllocate, StandIns::Returns(460));
  s.Add(game::kAllocate, StandIns::Returns(kRecord));
}

inline void Prepare(u32 mode, u8 scheme, float inner_left = 138.0f) {
  PutParams(mode, scheme, inner_left);
  Poison(kRecord, 496);
  Put8(game::kDialogLevel, 0xFF);
  Put32(game::kCleared, 0x11111111);
  Put32(game::kDialogChoice, 1);
}

inline CallResult Open(u32 mode, u8 scheme, float inner_left = 138.0f, const Kind& kind = kFirstKind) {
  Prepare(mode, scheme, inner_left);
  return Call(kind.open, {kParams}, Returns::kWord);
}

// ---- the update and the close routine, frame by frame ----

struct Dialog {
  Kind kind;
  Rows rows;
  StandIns s;
  explicit Dialog(u32 mode, const Kind& k = kFirstKind, u8 scheme = 1) : kind(k), rows({k.open, k.update, k.close}) {
    AddOpenStandIns(s);
    for (u32 a : {game::kSound, game::kBorderedWindow, game::kWindow, game::kCloseWindows, game::kBox, game::kBoxClose,
                  game::kNewText, game::kCloseText, game::kNewCursor, game::kDeliver, game::kHeapFree})
      s.Add(a);
    Put8(game::kDialog, 0);
    Put32(game::kVignetteWord, 0);
    Put32(game::kScreenState, 2);
    Put32(game::kMenuPadWord, 0);
    Open(mode, scheme, 138.0f, kind);
    Put32(game::kAnswerRoutine, 0x00123450);
    Put32(game::kDrawWords + 4 * 460, 0);
  }
  // One menu frame: the update pass reaches slot 460, then the close pass.
  void Frame(u32 pad = 0, i64 budget = kTestBudget) {
    Put32(game::kMenuPadWord, pad);
    Put32(game::kMenuPadWord + 4, 0xFFFFFFFF);
    if (Get32(game::kUpdateWords + 4 * 460) != 0) {
      lifted::Context ctx = NewGuestContext();
      ctx.budget = budget;
      SetArgs(ctx, {460});
      CallGuest(ctx, Get32(game::kUpdateWords + 4 * 460));
    }
    if (Get32(game::kCloseWords + 4 * 460) != 0) Call(Get32(game::kCloseWords + 4 * 460), {460});
  }
  size_t Count(u32 a) const { return s.Calls(a).size(); }
};

}  // namespace menu_dialogs
