// Record list screen 6's start-up at its interface on poisoned memory: the slot's two routines,
// the work area's defaults, the category's count and the list cursor over the three item flag
// tables, the window, bar, sprite, box and dialog layout records byte for byte against the game's
// tables (every other byte of the work area left as the heap held it), the calls in order with
// their registers, f20 .. f31 kept in the frame, and the two named loop heads. Every callee is a
// recording stand-in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x01C00000, kTableA = 0x01C10000, kTableB = 0x01C11000, kTableC = 0x01C12000;
constexpr u32 kData = 0x01C20000, kWorkBytes = 9264;
constexpr u32 kSlot = 3, kList = 7, kNameT = 100, kNameU = 200, kNameU2 = 300, kMessage = 5;
constexpr u32 kFrameSp = kTestSp - 304;
constexpr float kMeasured = 251.5f, kFloat8 = 13.25f, kFloatC = 389.0f;
constexpr u32 kMinus1 = 0xFFFFFFFF;

u32 Ra(u32 k) { return game::kScreen6SetUp + 8 * k + 8; }  // call site k (1 = the first)

struct Setup {
  i32 a0;
  u32 a1;
  std::vector<u32> a, b, c;  // flagged item indices of the category's row in each table
};

// The fixture: poisoned work area, every other row of each table fully flagged (so a wrong row
// shows), the case's row with the case's flags; stand-ins for every callee.
struct Fixture {
  explicit Fixture(const Setup& k) {
    Poison(kWork, kWorkBytes + 64);
    const u32 row = static_cast<u32>(k.a0 < 11 ? k.a0 : k.a0 + 1);
    for (u32 t : {kTableA, kTableB, kTableC}) {
      for (u32 r = 0; r < 20; ++r) PutBytes(t + 64 * r, std::vector<u8>(64, r == row ? 0 : 1));
    }
    for (u32 i : k.a) Put8(kTableA + 64 * row + i, 1);
    for (u32 i : k.b) Put8(kTableB + 64 * row + i, 0x80);
    for (u32 i : k.c) Put8(kTableC + 64 * row + i, 2);
    PutWords(game::kFirstFlags, {kTableA, kTableB, kTableC, kData});
    Put8(kData + 42042, 2);
    PutWords(game::kCursorCopy, {0x11112222, 0x33334444});
    PutF32(0x0043FFF8, kFloat8);
    PutF32(0x0043FFFC, kFloatC);
    Put8(game::kLoadState, 9);
    Put8(game::kStarted, 0);
    s.Add(game::kScreenSlot, StandIns::Returns(kSlot));
    s.Add(game::kAllocate, StandIns::Returns(kWork));
    s.Add(game::kFindList, StandIns::Returns(kList));
    s.Add(game::kFindName, StandIns::Script({StandIns::Returns(kNameT), StandIns::Returns(kNameU),
                                       StandIns::Returns(kNameU2)}));
    s.Add(game::kFindMessage, StandIns::Returns(kMessage));
    const u32 x = Bits(kMeasured);
    s.Add(game::kCentreText, StandIns::Writes(kFrameSp, {u8(x), u8(x >> 8), u8(x >> 16), u8(x >> 24)}));
    s.Add(game::kRepeatOn);
    s.Add(game::kPanelPictures, StandIns::Returns(0x5A5A));
  }
  Rows rows{{game::kScreen6SetUp}};
  StandIns s;
};

std::vector<u32> Floats(std::initializer_list<float> v) {
  std::vector<u32> w;
  for (float f : v) w.push_back(Bits(f));
  return w;
}

// The 77 written bytes of window entry i as the game's table gives them.
void ExpectWindow(u32 i, std::vector<float> rect, std::vector<float> colour, float f48, float f52, u32 index,
                  u32 gate, u32 id, u32 group, u8 kind, const std::string& what) {
  const u32 e = kWork + 80 * i;
  std::vector<u32> want = Floats({rect[0], rect[1], rect[2], rect[3], 16, 16, 5, 50, colour[0], colour[1],
                                  colour[2], colour[3], f48, f52});
  for (u32 v : {index, gate, id, 1u, group}) want.push_back(v);
  EXPECT_EQ(GetWords(e, 19), want) << what << " entry " << i;
  EXPECT_EQ(Get8(e + 76), kind) << what << " entry " << i;
}

// The written ranges of the work area for N present items.
std::string ChangesOutsideLayout(const MemorySnapshot& snap, u32 n) {
  std::vector<std::pair<u32, u32>> allowed;
  for (u32 i = 0; i < n + 27; ++i) allowed.push_back({kWork + 80 * i, 77});
  allowed.push_back({kWork + 5680, 20});
  allowed.push_back({kWork + 5680 + 32, 18});
  for (u32 k = 0; k < 8; ++k) {
    const u32 a = kWork + 5744 + 96 * k;
    for (auto [o, l] : {std::pair{0u, 8u}, {16u, 8u}, {32u, 12u}, {48u, 8u}, {56u, k < 4 ? 25u : 26u}})
      allowed.push_back({a + o, l});
  }
  for (u32 k = 0; k < n + 4; ++k) {
    const u32 b = kWork + 6512 + 48 * k;
    allowed.insert(allowed.end(), {{b, 12}, {b + 16, 20}, {b + 38, 1}});
  }
  for (u32 d : {8912u, 9016u}) allowed.insert(allowed.end(), {{kWork + d, 77}, {kWork + d + 80, 9}});
  allowed.insert(allowed.end(), {{kWork + 9120, 12}, {kWork + 9140, 92}, {kWork + 9232, 15}, {kWork + 9248, 1}});
  std::string out;
  for (const MemorySnapshot::Change& ch : snap.Changes()) {
    for (u32 j = 0; j < ch.before.size(); ++j) {
      const u32 a = ch.address + j;
      bool ok = false;
      for (auto [s, l] : allowed) ok = ok || (a >= s && a < s + l);
      if (!ok) out += std::to_string(a - kWork) + " ";
    }
  }
  return out;
}

TEST(ListScreen6StartUp, FillsTheWorkAreaAndCallsInOrder) {
  ResetRuntime();
  // a0 = 12 reads row 13; selector 1: item 2 in A only, 5 in B only, 9 in both; N = 3.
  Fixture f({12, 0x101, {2, 9}, {5, 9}, {1, 7}});
  MemorySnapshot snap({{kWork, kWorkBytes + 64}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {12, 0x101});
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, game::kScreen6SetUp, Returns::kWord);
  EXPECT_EQ(r.v0, 0x5A5Au);

  // The slot, its routines and the work-area word.
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), 0x002227B8u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot), 0x002242C8u);
  EXPECT_EQ(Get32(game::kListScreen6Word), kWork);

  // Defaults, saved highlight words, row, count, cursor.
  EXPECT_EQ(GetWords(kWork + 9120, 3), (std::vector<u32>{kSlot, 0, 0}));
  EXPECT_EQ(GetWords(kWork + 9140, 3), (std::vector<u32>{13, 0x11112222, 0x33334444}));
  EXPECT_EQ(GetWords(game::kCursorCopy, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Get8(game::kLoadState), 0u);
  EXPECT_EQ(GetWords(kWork + 9152, 10),
            Floats({304, 280, 272, 296, kFloat8, 532, 296, kFloat8, 420, 532}));
  EXPECT_EQ(GetWords(kWork + 9192, 10), std::vector<u32>(10, 0));
  EXPECT_EQ(GetBytes(kWork + 9232, 17),
            (std::vector<u8>{0, 0, 3, 0, 3, 0, 13, 0, 0, 0, 1, 0, 11, 0, 0, 0xCD, 0}));
  EXPECT_EQ(Get32(game::kCursorEntry), 2u);
  EXPECT_EQ(Get8(game::kPulse), 0u);
  EXPECT_EQ(Get8(game::kSlide), 0u);

  // Windows: the top bar, three item rows, the six fixed entries, twenty list rows.
  const std::vector<float> blue{5, 125, 150, 128}, green{2, 99, 119, 128};
  ExpectWindow(0, {116, 24, 392, 40}, blue, 0, 0, kMinus1, kMinus1, 15, kMinus1, 0, "top bar");
  for (u32 k = 0; k < 3; ++k) {
    const float top = 52.0f + 28.0f * static_cast<float>(k);
    ExpectWindow(k + 1, {16, top, 196, top + 24}, blue, 0, 0, k, 0, k + 16, 0, 1, "item row");
  }
  ExpectWindow(4, {16, 392, 464, 424}, blue, 0, 0, kMinus1, kMinus1, 19, kMinus1, 2, "fixed");
  ExpectWindow(5, {264, 52, 444, 76}, blue, 0, 0, kMinus1, kMinus1, 20, kMinus1, 1, "fixed");
  ExpectWindow(6, {288, 84, 552, 108}, green, 0, 0, kMinus1, kMinus1, 21, kMinus1, 2, "fixed");
  ExpectWindow(7, {288, 108, 552, 272}, {2, 59, 69, 128}, 1, -1, kMinus1, kMinus1, 22, kMinus1, 2, "fixed");
  ExpectWindow(8, {288, 272, 552, 376}, green, 1, -1, kMinus1, kMinus1, 23, kMinus1, 2, "fixed");
  ExpectWindow(9, {472, 400, 624, 424}, blue, 0, 0, kMinus1, kMinus1, 24, kMinus1, 1, "fixed");
  for (u32 row = 0; row < 20; ++row) {
    const float top = 56.0f + 16.0f * static_cast<float>(row);
    const bool odd = row % 2 == 1;
    ExpectWindow(10 + row, {320, top, 624, top + 16}, {2, odd ? 77.0f : 99.0f, odd ? 99.0f : 119.0f, 128},
                 row == 0 ? 0.0f : 1.0f, row == 19 ? 0.0f : -1.0f, kMinus1, 0, 25 + row, kMinus1, 2, "list row");
  }

  // The bar.
  EXPECT_EQ(GetWords(kWork + 5680, 5), Floats({12, 48, 200, 80, 28}));
  EXPECT_EQ(GetWords(kWork + 5712, 4), (std::vector<u32>{12, kMinus1, kMinus1, 163}));
  EXPECT_EQ(GetBytes(kWork + 5728, 2), (std::vector<u8>{1, 1}));

  // The sprites: corners, colour, the packed word over poison (bits 8-63 kept, byte +52 cleared).
  struct Sprite {
    std::vector<float> corners;
    std::vector<u32> texture;
    std::vector<float> colour;
    u8 packed;
    u32 kind, id;
    int lower;
  };
  const Sprite sprites[] = {
      {{200, 60, 216, 76}, {0, 144, 16, 160}, {255, 134, 45}, 0x44, 1, 155, -1},
      {{200, 360, 216, 376}, {16, 144, 32, 160}, {255, 134, 45}, 0x44, 1, 156, -1},
      {{20, 92, 36, 108}, {0, 144, 16, 160}, {255, 134, 45}, 0x44, 1, 157, -1},
      {{20, 352, 36, 368}, {16, 144, 32, 160}, {255, 134, 45}, 0x44, 1, 158, -1},
      {{196, 56, 220, 80}, {0, 176, 24, 200}, {255, 160, 128}, 0x48, 3, 159, 0},
      {{196, 356, 220, 380}, {24, 176, 48, 200}, {255, 160, 128}, 0x48, 3, 160, 1},
      {{16, 88, 40, 112}, {0, 176, 24, 200}, {255, 160, 128}, 0x48, 3, 161, 0},
      {{16, 348, 40, 372}, {24, 176, 48, 200}, {255, 160, 128}, 0x48, 3, 162, 1},
  };
  for (u32 k = 0; k < 8; ++k) {
    const Sprite& s = sprites[k];
    const u32 a = kWork + 5744 + 96 * k;
    EXPECT_EQ(GetWords(a, 2), Floats({s.corners[0], s.corners[1]})) << k;
    EXPECT_EQ(GetWords(a + 16, 2), Floats({s.corners[2], s.corners[3]})) << k;
    EXPECT_EQ(GetWords(a + 32, 3), Floats({s.colour[0], s.colour[1], s.colour[2]})) << k;
    EXPECT_EQ(Get64(a + 48), 0xCDCDCD00CDCDCD00ull | s.packed) << k;
    EXPECT_EQ(GetWords(a + 56, 4), s.texture) << k;
    EXPECT_EQ(GetWords(a + 72, 2), (std::vector<u32>{s.kind, s.id})) << k;
    EXPECT_EQ(Get8(a + 80), 1u) << k;
    EXPECT_EQ(Get8(a + 81), s.lower < 0 ? 0xCDu : static_cast<u32>(s.lower)) << k;
  }

  // Boxes: the present items 2, 5, 9 in order, then the four fixed boxes.
  auto expect_box = [](u32 k, float x, float y, u32 id, u32 text, u8 flag) {
    const u32 b = kWork + 6512 + 48 * k;
    EXPECT_EQ(GetWords(b, 3), Floats({210, 210, 210})) << "box " << k;
    EXPECT_EQ(GetWords(b + 16, 5), (std::vector<u32>{Bits(x), Bits(y), Bits(10), id, text})) << "box " << k;
    EXPECT_EQ(Get8(b + 38), flag) << "box " << k;
  };
  expect_box(0, 24, 57, 85, 0x00407264 + 32 * (kList + 2), 1);
  expect_box(1, 24, 85, 86, 0x00407264 + 32 * (kList + 5), 1);
  expect_box(2, 24, 113, 87, 0x00407264 + 32 * (kList + 9), 1);
  expect_box(3, 272, 57, 88, 0x003FF464 + 44 * (kNameT + 12), 1);
  expect_box(4, 476, kFloatC, 89, 0x003FF464 + 44 * (kNameU + 2), 1);
  expect_box(5, 604, 410, 90, 0x003FF464 + 44 * (kNameU + 3), 0);
  expect_box(6, 532, 96, 174, 0x003FF464 + 44 * (kNameU2 + 3), 0);

  // Dialogs.
  const u32 e = 0x00404C64 + 76 * kMessage;
  const u32 d1 = kWork + 8912, d2 = kWork + 9016;
  EXPECT_EQ(GetWords(d1, 17), Floats({130, 158, 510, 246, 138, 166, 502, 238, 146, 170, kMeasured, 198, 188, 246,
                                      370, 246, 104}));
  EXPECT_EQ(GetWords(d2, 17), Floats({130, 180, 510, 268, 138, 188, 502, 260, 146, 192, kMeasured, 220, 220, 244,
                                      340, 244, 104}));
  EXPECT_EQ(GetWords(d1 + 68, 2), (std::vector<u32>{2, 100}));
  EXPECT_EQ(GetWords(d2 + 68, 2), (std::vector<u32>{0, 100}));
  for (u32 d : {d1, d2}) {
    EXPECT_EQ(Get8(d + 76), 1u);
    EXPECT_EQ(Get32(d + 80), 0x00440D68u);
    EXPECT_EQ(Get8(d + 88), 2u);
  }
  EXPECT_EQ(Get32(d1 + 84), e);
  EXPECT_EQ(Get32(d2 + 84), 0u);
  EXPECT_EQ(Get8(game::kStarted), 1u);
  EXPECT_EQ(ChangesOutsideLayout(snap, 3), "");

  // The calls.
  ASSERT_TRUE(CallsAre(f.s, {game::kScreenSlot, game::kAllocate, game::kFindList, game::kFindName, game::kFindName,
                             game::kFindName, game::kFindMessage, game::kCentreText, game::kRepeatOn, game::kRepeatOn,
                             game::kPanelPictures}));
  const auto& order = f.s.Order();
  std::vector<u32> ras;
  for (u32 a : {game::kScreenSlot, game::kAllocate, game::kFindList}) ras.push_back(f.s.Calls(a)[0].Ra());
  for (const RecordedCall& c : f.s.Calls(game::kFindName)) ras.push_back(c.Ra());
  for (u32 a : {game::kFindMessage, game::kCentreText}) ras.push_back(f.s.Calls(a)[0].Ra());
  for (const RecordedCall& c : f.s.Calls(game::kRepeatOn)) ras.push_back(c.Ra());
  ras.push_back(f.s.Calls(game::kPanelPictures)[0].Ra());
  for (u32 k = 0; k < order.size(); ++k) EXPECT_EQ(ras[k], Ra(k + 1)) << "call " << k + 1;
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 9264u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Sp(), kFrameSp);
  EXPECT_EQ(f.s.Calls(game::kFindList)[0].Arg(0), 12u);
  EXPECT_EQ(f.s.Calls(game::kFindName)[0].Arg(0), 20u);
  EXPECT_EQ(f.s.Calls(game::kFindName)[1].Arg(0), 19u);
  EXPECT_EQ(f.s.Calls(game::kFindName)[2].Arg(0), 19u);
  EXPECT_EQ(f.s.Calls(game::kFindMessage)[0].Arg(0), 1u);
  EXPECT_EQ(f.s.Calls(game::kCentreText)[0].Arg(0), e);
  EXPECT_EQ(f.s.Calls(game::kCentreText)[0].Arg(1), kFrameSp);
  const u32 masks[] = {16, 64};
  for (u32 j = 0; j < 2; ++j) {
    const RecordedCall& c = f.s.Calls(game::kRepeatOn)[j];
    EXPECT_EQ((std::vector<u64>{c.Arg(0), c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4)}),
              (std::vector<u64>{0, 0, masks[j], 20, 10}));
  }
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Arg(0), kData + 36832 + 768 * 2);
  EXPECT_EQ(f.s.Calls(game::kPanelPictures)[0].Arg(2), 768u);

  // f31 .. f20 in their frame slots; the named loop heads.
  for (u32 j = 0; j < 12; ++j) EXPECT_EQ(Get32(kFrameSp + 208 + 8 * j), FloatCanary(20 + j)) << "f" << 20 + j;
  EXPECT_EQ(heads.Count(0x00221778), 20u);
  EXPECT_EQ(heads.Count(0x00221DC8), 10u);  // items 0 .. 9, the third box at item 9
}

struct Edge {
  const char* name;
  Setup setup;
  u32 row, n, cursor;
  std::vector<u32> box_texts;  // the list records the item boxes show, less L
};

TEST(ListScreen6StartUp, CountsCursorAndItemBoxesByCategoryAndSelector) {
  // 43 present items: the most the screen's object slots hold; 44: the most its layout records
  // hold, which the start-up still lays out.
  std::vector<u32> many, most;
  for (u32 i = 0; i < 43; ++i) many.push_back(i + 10);
  for (u32 i = 0; i < 44; ++i) most.push_back(i + 10);
  const Edge cases[] = {
      {"no present item", {4, 1, {}, {}, {3}}, 4, 0, 64, {}},
      {"a0 = 10 reads row 10", {10, 1, {6}, {}, {}}, 10, 1, 6, {6}},
      {"a0 = 11 reads row 12", {11, 1, {}, {0}, {}}, 12, 1, 0, {0}},
      {"selector 0: only table C", {2, 0, {1, 2}, {3}, {2, 5}}, 2, 2, 2, {2, 5}},
      {"selector byte 0 from a1 = 0x100", {2, 0x100, {1}, {}, {4}}, 2, 1, 4, {4}},
      {"selector 2: count from A and B, boxes for items 0 .. N-1", {1, 2, {8}, {9, 20}, {}}, 1, 3, 8, {0, 1, 2}},
      {"43 present items", {3, 1, many, {}, {}}, 3, 43, 10, many},
      {"44 present items", {3, 1, most, {}, {}}, 3, 44, 10, most},
  };
  for (const Edge& k : cases) {
    ResetRuntime();
    Fixture f(k.setup);
    MemorySnapshot snap({{kWork, kWorkBytes + 64}});
    Call(game::kScreen6SetUp, {Arg32(static_cast<u32>(k.setup.a0)), k.setup.a1}, Returns::kWord);
    EXPECT_EQ(Get32(kWork + 9140), k.row) << k.name;
    EXPECT_EQ(Get8(kWork + 9238), k.row) << k.name;
    EXPECT_EQ(Get16(kWork + 9234), k.n) << k.name;
    EXPECT_EQ(Get16(kWork + 9236), k.n > 12 ? 12u : k.n) << k.name;
    EXPECT_EQ(Get32(game::kCursorEntry), k.cursor) << k.name;
    const u32 n = k.n;
    for (u32 j = 0; j < 6; ++j) EXPECT_EQ(Get32(kWork + 80 * (n + 1 + j) + 64), n + 16 + j) << k.name;
    EXPECT_EQ(Get32(kWork + 80 * (n + 26) + 64), n + 41) << k.name;
    if (n > 0) {
      EXPECT_EQ(GetF32(kWork + 80 * n + 4), 52.0f + 28.0f * static_cast<float>(n - 1)) << k.name;
    }
    for (u32 b = 0; b < n; ++b) {
      EXPECT_EQ(Get32(kWork + 6512 + 48 * b + 32), 0x00407264 + 32 * (kList + k.box_texts[b])) << k.name << b;
      EXPECT_EQ(GetF32(kWork + 6512 + 48 * b + 20), 57.0f + 28.0f * static_cast<float>(b)) << k.name << b;
    }
    EXPECT_EQ(GetWords(kWork + 6512 + 48 * n + 28, 1), (std::vector<u32>{n + 85})) << k.name;
    EXPECT_EQ(Get32(kWork + 6512 + 48 * (n + 3) + 28), 174u) << k.name;
    EXPECT_EQ(Get32(kWork + 6512 + 48 * n + 32), 0x003FF464 + 44 * (kNameT + static_cast<u32>(k.setup.a0)))
        << k.name;
    EXPECT_EQ(ChangesOutsideLayout(snap, n), "") << k.name;
  }
}

TEST(ListScreen6StartUp, StopsWhereTheLayoutHasNoRoom) {
  // 45 present items: the row windows would run into the bar record. The stop comes after the
  // count, with the slot, the work area's defaults and the count written and no layout record.
  ResetRuntime();
  std::vector<u32> items;
  for (u32 i = 0; i < 45; ++i) items.push_back(i);
  Fixture f({0, 1, items, {}, {}});
  EXPECT_THROW(Call(game::kScreen6SetUp, {0, 1}), Unimplemented);
  EXPECT_TRUE(CallsAre(f.s, {game::kScreenSlot, game::kAllocate}));
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), 0x002227B8u);
  EXPECT_EQ(Get32(game::kListScreen6Word), kWork);
  EXPECT_EQ(Get16(kWork + 9234), 45u);
  EXPECT_EQ(Get8(kWork + 9244), 11u);
  EXPECT_EQ(GetBytes(kWork, 5680 + 64), std::vector<u8>(5680 + 64, 0xCD)) << "no window or bar record";
  // No free slot.
  ResetRuntime();
  Fixture g({0, 1, {}, {}, {}});
  g.s.Add(game::kScreenSlot, StandIns::Returns(Arg32(kMinus1)));
  EXPECT_THROW(Call(game::kScreen6SetUp, {0, 1}), Unimplemented);
  EXPECT_EQ(Get32(0x004244BC), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
