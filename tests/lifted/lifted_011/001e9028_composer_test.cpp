// The three label composers at their interface: a recording stand-in for the GS local copy
// sender captures each request (the 42 bytes at a0) with its return address, the real memory
// fill clears the flags; cases worked out by hand, the shared line rules over a table of entry fixtures,
// each composer's source rules as tables, the loop heads, the frame's saved registers, and the open
// cases. A chain through the real copy sender, DMA channel 2 and the software GS checks the 4-bit
// layers a build leaves against a nibble model of the copies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

// A player's machine entry and slot records, as the line rules read them.
struct Entry {
  i32 w2 = 0, w8 = -1, w10 = -1, w11 = -1, w12 = -1;
  u16 v8 = 0, v10 = 0, v11 = 0, v12 = 0;
  u8 s10_128 = 0, s10_129 = 0, s11_129 = 0;
  i8 index = 3;
};

void LayEntry(u32 player, const Entry& x) {
  const u32 block = 0x00409F10 + 42112 * player;
  Put8(block + 0xA43A, static_cast<u8>(x.index));
  const u32 e = block + 0x8000 + 60 * static_cast<u32>(x.index);
  for (u32 k = 0; k < 15; ++k) Put32(e + 4 * k, 0xFFFFFFFF);
  Put32(e + 8, static_cast<u32>(x.w2));
  Put32(e + 32, static_cast<u32>(x.w8));
  Put32(e + 40, static_cast<u32>(x.w10));
  Put32(e + 44, static_cast<u32>(x.w11));
  Put32(e + 48, static_cast<u32>(x.w12));
  Put16(block + 0x8A32, x.v8);
  Put16(block + 0x8B52, x.v10);
  Put16(block + 0x8BF2, x.v11);
  Put16(block + 0x8C92, x.v12);
  Put8(block + 0x8B50, x.s10_128);
  Put8(block + 0x8B51, x.s10_129);
  Put8(block + 0x8BF1, x.s11_129);
}

// The game data tables the composers copy: row table (x, y = 1000 + t), position table
// (x = 10 + t, y = 20 + 8t), sheet-base pair 0x3000 / 0x3100, cells k: (k, k % 8, k % 2).
void LayTables() {
  for (u32 t = 0; t < 8; ++t) {
    Put32(0x00435460 + 8 * t, 0xAAAA0000 + t);
    Put32(0x00435464 + 8 * t, 1000 + t);
    Put32(0x004354A0 + 8 * t, 10 + t);
    Put32(0x004354A4 + 8 * t, 20 + 8 * t);
  }
  Put16(0x00440C58, 0x3000);
  Put16(0x00440C5A, 0x3100);
  for (u32 k = 1; k <= 49; ++k) PutBytes(0x004354E0 + 3 * (k - 1), {static_cast<u8>(k), static_cast<u8>(k % 8),
                                                                     static_cast<u8>(k % 2)});
}

// The loop heads charged inside the composers (the memory fill charges its own).
std::vector<u32> ComposerHeads(const LoopHeads& heads) {
  std::vector<u32> out;
  for (u32 h : heads.Heads()) {
    if (h >= game::kSlotLabels && h < game::kCopySender) out.push_back(h);
  }
  return out;
}

// One copy: SBP, SSAX, SSAY, DSAY and the return address; fixed fields checked separately.
struct Copy {
  u32 sbp, ssax, ssay, dsay, ra;
  bool operator==(const Copy&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Copy& c) {
  return o << std::hex << "{" << c.sbp << " " << c.ssax << "," << c.ssay << " -> " << c.dsay << " ra " << c.ra
           << "}";
}

struct Built {
  std::vector<Copy> copies;
  std::vector<std::vector<u32>> requests;
  CallResult result;
};

Built Build(u32 routine, u32 player, const Entry& x) {
  Rows rows({routine, game::kFill});
  StandIns s;
  s.Add(game::kCopySender, StandIns::Returns(0));
  s.Capture(game::kCopySender, {StandIns::AtRegister(lifted::kA0, 42)});
  LayTables();
  LayEntry(player, x);
  Built r;
  r.result = Call(routine, {player}, Returns::kWord);
  for (const RecordedCall& call : s.Calls(game::kCopySender)) {
    const std::vector<u32> w = WordsOf(call.windows[0]);
    EXPECT_EQ(call.Arg(0), call.Sp() + 0);  // the request at the composer's sp
    r.copies.push_back({w[0], w[4], w[5], w[7], call.Ra()});
    r.requests.push_back(w);
  }
  return r;
}

TEST(SlotLabelLines, AHandWorkedCase) {
  const Built r = Build(game::kSlotLabels, 0, {.w2 = 17, .w8 = 8, .w10 = 10, .v8 = 45, .v10 = 40});
  EXPECT_EQ(r.copies, (std::vector<Copy>{{0x3040, 0, 1002, 0, 0x001E93A8},
                                         {0x30C0, 0, 32, 8, 0x001E9614},
                                         {0x30C0, 0, 24, 16, 0x001E96A4}}));
  for (const std::vector<u32>& w : r.requests) {
    EXPECT_EQ(w[1], 0x1180u);
    EXPECT_EQ(w[2], 0x14u);
    EXPECT_EQ(w[3], 0x2Cu);
    EXPECT_EQ(w[6], 0u);
    EXPECT_EQ(w[8], 188u);
    EXPECT_EQ(w[9], 8u);
  }
}

TEST(SlotLabelLines, TheLineRules) {
  struct Case {
    const char* name;
    u32 player;
    Entry x;
    std::vector<Copy> copies;
  };
  // clang-format off
  const Case cases[] = {
      {"all empty", 0, {.w2 = 14}, {}},
      {"slot 12 value 0 hides the fallback", 0, {.w2 = 20, .w11 = 1, .w12 = 5, .v11 = 3, .v12 = 0},
       {{0x3040, 0, 0, 0, 0x001E94AC}}},
      {"slot 12", 0, {.w12 = 5, .v12 = 4}, {{0x3040, 0, 24, 0, 0x001E9334}}},
      {"line 3 kept empty", 0,
       {.w8 = 1, .w10 = 1, .w11 = 1, .w12 = 1, .v8 = 43, .v10 = 9, .v11 = 3, .v12 = 1, .s10_128 = 1, .s10_129 = 2},
       {{0x3040, 0, 0, 0, 0x001E9334}, {0x3040, 0, 0, 8, 0x001E94AC}, {0x30C0, 0, 8, 24, 0x001E96A4}}},
      {"line 3 kept empty, line 1 skipped", 0,
       {.w8 = 1, .w10 = 1, .w11 = 1, .v8 = 43, .v10 = 9, .v11 = 3, .s10_128 = 1},
       {{0x3040, 0, 0, 0, 0x001E94AC}, {0x30C0, 0, 8, 16, 0x001E96A4}}},
      {"value 35 on line 2", 0, {.w8 = 1, .w11 = 1, .v8 = 42, .v11 = 35}, {{0x30C0, 0, 0, 0, 0x001E96A4}}},
      {"value 38 on lines 2 and 3", 0, {.w10 = 1, .w11 = 1, .v10 = 38, .v11 = 38},
       {{0x30C0, 0, 64, 0, 0x001E9504}, {0x30C0, 0, 64, 8, 0x001E9614}}},
      {"52 on line 2, 53 on line 3", 0, {.w10 = 1, .w11 = 1, .v10 = 53, .v11 = 52},
       {{0x3040, 0, 192, 0, 0x001E94AC}, {0x30C0, 0, 136, 8, 0x001E9614}}},
      {"status 1 skips lines 2 and 3", 0, {.w10 = 1, .w11 = 1, .v10 = 5, .v11 = 5, .s10_128 = 1, .s10_129 = 1,
                                           .s11_129 = 3},
       {}},
      {"player 1 from row 32", 1, {.w11 = 1, .v11 = 36, .index = 0}, {{0x30C0, 0, 0, 32, 0x001E9504}}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    const Built r = Build(game::kSlotLabels, t.player, t.x);
    EXPECT_EQ(r.copies, t.copies);
    if (t.copies.empty() || t.copies.back().ra != 0x001E96A4) {
      EXPECT_EQ(r.result.Word(), -42);
    }
  }
}

TEST(SlotLabelLines, TheFrameTheFlagWalksAndTheOpenCase) {
  Rows rows({game::kSlotLabels, game::kFill});
  StandIns s;
  s.Add(game::kCopySender);
  s.Capture(game::kCopySender, {StandIns::AtRegister(lifted::kSp, 256)});
  LayTables();
  LayEntry(0, {.w8 = 1, .w10 = 1, .v8 = 50, .v10 = 4});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kSlotLabels);
  EXPECT_EQ(ComposerHeads(heads),
            std::vector<u32>(5, game::kSlotLabels));  // two flag steps for line 3, three for line 4
  ASSERT_EQ(s.Calls(game::kCopySender).size(), 2u);
  const std::vector<u8>& frame = s.Calls(game::kCopySender)[1].windows[0];
  EXPECT_EQ(std::vector<u8>(frame.begin() + 48, frame.begin() + 51), (std::vector<u8>{0, 0, 1}));
  for (u32 r = 0; r < 7; ++r) {
    u64 saved = 0;
    std::memcpy(&saved, frame.data() + 128 + 16 * r, 8);
    EXPECT_EQ(saved, ctx.gpr[lifted::kS0 + r]) << r;
  }
  u64 ra = 0;
  std::memcpy(&ra, frame.data() + 240, 8);
  EXPECT_EQ(ra, kReturnSentinel);
  std::vector<u32> table;
  for (u32 i = 0; i < 16; ++i) table.push_back(WordsOf(frame)[16 + i]);
  EXPECT_EQ(table, GetWords(0x00435460, 16));
  LayEntry(0, {.w2 = 23});
  EXPECT_THROW(Call(game::kSlotLabels, {0}), Unimplemented);
}

TEST(ShortLabelLines, AHandWorkedCaseAndItsFixedFields) {
  const Built r = Build(game::kShortLabels, 0, {.w2 = 17, .w8 = 8, .w10 = 10, .v8 = 40, .v10 = 30});
  EXPECT_EQ(r.copies, (std::vector<Copy>{{0x30C0, 12, 36, 64, 0x001E9950},
                                         {0x30C0, 128, 136, 72, 0x001E9B5C},
                                         {0x30C0, 128, 160, 80, 0x001E9BEC}}));
  for (const std::vector<u32>& w : r.requests) {
    EXPECT_EQ(w[1], 0x1180u);
    EXPECT_EQ(w[3], 0x2Cu);
    EXPECT_EQ(w[8], 128u);
    EXPECT_EQ(w[9], 8u);
  }
}

TEST(ShortLabelLines, ItsSourceRules) {
  struct Case {
    u32 line;  // 1 the fallback with word 2 = v, 2 or 3 with slot value v
    u32 v;
    u32 ssax, ssay;
    u32 ra;
  };
  const Case cases[] = {
      {1, 15, 10, 20, 0x001E9950},   {1, 22, 17, 76, 0x001E9950},   {2, 23, 0, 248, 0x001E9A90},
      {2, 24, 128, 88, 0x001E9A90},  {2, 35, 128, 176, 0x001E9A90}, {2, 36, 128, 176, 0x001E9A90},
      {2, 51, 0, 216, 0x001E9A90},   {2, 52, 128, 112, 0x001E9A90}, {2, 38, 128, 240, 0x001E9A90},
      {3, 36, 128, 184, 0x001E9B5C}, {3, 37, 128, 192, 0x001E9B5C}, {3, 1, 0, 72, 0x001E9B5C},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.line << " " << t.v);
    Entry x;
    if (t.line == 1) x.w2 = static_cast<i32>(t.v);
    if (t.line == 2) x = {.w11 = 1, .v11 = static_cast<u16>(t.v)};
    if (t.line == 3) x = {.w10 = 1, .v10 = static_cast<u16>(t.v)};
    const Built r = Build(game::kShortLabels, 0, x);
    EXPECT_EQ(r.copies, (std::vector<Copy>{{0x30C0, t.ssax, t.ssay, 64, t.ra}}));
    EXPECT_EQ(r.result.Word(), 0);
  }
  EXPECT_TRUE(Build(game::kShortLabels, 0, {.w2 = 14}).copies.empty());
}

TEST(ShortLabelLines, AValueWithoutAPositionKeepsThePreviousOne) {
  const Built r =
      Build(game::kShortLabels, 1, {.w10 = 1, .w11 = 1, .w12 = 1, .v10 = 40, .v11 = 45, .v12 = 2, .index = 0});
  EXPECT_EQ(r.copies, (std::vector<Copy>{{0x30C0, 0, 96, 96, 0x001E98D0},
                                         {0x30C0, 0, 96, 104, 0x001E9A90},
                                         {0x30C0, 0, 96, 112, 0x001E9B5C}}));
}

TEST(ShortLabelLines, ItsLoopHeads) {
  Rows rows({game::kShortLabels, game::kFill});
  StandIns s;
  s.Add(game::kCopySender);
  LayTables();
  LayEntry(0, {.w8 = 1, .w10 = 1, .w11 = 1, .v8 = 30, .v10 = 5, .v11 = 6, .s10_129 = 2, .s11_129 = 2});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kShortLabels);
  EXPECT_EQ(ComposerHeads(heads), (std::vector<u32>{0x001E99B0, 0x001E9ABC, 0x001E9B28, 0x001E9B28, 0x001E9BC0,
                                             0x001E9BC0, 0x001E9BC0}));
}

TEST(CellStrip, AHandWorkedCase) {
  const Built r = Build(game::kCellStrip, 0, {.w2 = 20, .w8 = 1, .w11 = 1, .v8 = 7, .v11 = 52});
  // Cell 7: x 7, band 7, selector 1 (0x3100).
  EXPECT_EQ(r.copies, (std::vector<Copy>{{0x31C0, 108, 192, 0, 0x001E9F2C},
                                         {0x31C0, 0, 128, 32, 0x001EA038},
                                         {0x3100, 7, 224, 64, 0x001EA1C4}}));
  for (const std::vector<u32>& w : r.requests) {
    EXPECT_EQ(w[1], 0x1580u);
    EXPECT_EQ(w[3], 0x24u);
    EXPECT_EQ(w[8], 108u);
    EXPECT_EQ(w[9], 32u);
  }
}

TEST(CellStrip, ItsSourceRulesAndTheSameRowsForBothPlayers) {
  struct Case {
    const char* name;
    u32 player;
    Entry x;
    std::vector<Copy> copies;
  };
  // clang-format off
  const Case cases[] = {
      {"slot 12 cell 10, player 1", 1, {.w12 = 1, .v12 = 10, .index = 0}, {{0x3000, 10, 64, 0, 0x001E9EC0}}},
      {"line 2 v 51", 0, {.w11 = 1, .v11 = 51}, {{0x31C0, 0, 96, 0, 0x001EA038}}},
      {"line 3 cell 49 after a kept-empty check", 0, {.w10 = 1, .v10 = 49}, {{0x3100, 49, 32, 0, 0x001EA0FC}}},
      {"line 3 kept empty after 1 and 2", 0,
       {.w8 = 1, .w10 = 1, .w11 = 1, .w12 = 1, .v8 = 2, .v10 = 3, .v11 = 4, .v12 = 5, .s10_128 = 1},
       {{0x3100, 5, 160, 0, 0x001E9EC0}, {0x3000, 4, 128, 32, 0x001EA038}, {0x3000, 2, 64, 96, 0x001EA1C4}}},
      {"word 2 14", 0, {.w2 = 14}, {}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    const Built r = Build(game::kCellStrip, t.player, t.x);
    EXPECT_EQ(r.copies, t.copies);
  }
  EXPECT_EQ(Build(game::kCellStrip, 0, {.w2 = 14}).result.Word(), -1);
}

TEST(CellStrip, TheTableCopyAndTheOpenCases) {
  Rows rows({game::kCellStrip, game::kFill});
  StandIns s;
  s.Add(game::kCopySender);
  s.Capture(game::kCopySender, {StandIns::AtRegister(lifted::kSp, 384)});
  LayTables();
  LayEntry(0, {.w12 = 1, .v12 = 1});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kCellStrip);
  EXPECT_EQ(ComposerHeads(heads), std::vector<u32>(4, game::kCellStrip));  // the four steps of the cell table copy
  ASSERT_EQ(s.Calls(game::kCopySender).size(), 1u);
  const std::vector<u8>& frame = s.Calls(game::kCopySender)[0].windows[0];
  EXPECT_EQ(std::vector<u8>(frame.begin() + 64, frame.begin() + 211), GetBytes(0x004354E0, 147));
  EXPECT_EQ(std::vector<u8>(frame.begin() + 48, frame.begin() + 52), GetBytes(0x00440C58, 4));
  for (const Entry& x : {Entry{.w12 = 1, .v12 = 50}, Entry{.w8 = 1, .v8 = 54}}) {
    LayEntry(0, x);
    EXPECT_THROW(Call(game::kCellStrip, {0}), Unimplemented);
  }
  Put8(0x004354E0 + 3 * 2 + 2, 2);  // cell 3's selector
  LayEntry(0, {.w12 = 1, .v12 = 3});
  EXPECT_THROW(Call(game::kCellStrip, {0}), Unimplemented);
}

// PSMT4 pictures through the real copy sender into the HH and HL layers of the HUD sheets: every
// destination nibble of a copied rectangle is the source nibble at the same offset, the other
// layer's nibble and the rest of the sheet keep their values.
TEST(LabelSheets, ABuildReachesTheSoftwareGs) {
  gslib::UseEveryRow();
  InstallDevices();
  LayTables();
  gs::Gs& gs = gs::TheGs();
  auto source = [](u32 sheet, u32 x, u32 y) { return (x * 7 + y * 3 + sheet) & 0xF; };
  for (u32 sheet : {0x3040u, 0x30C0u}) {
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x) gs.memory.Write(sheet, 4, x, y, 0x14, source(sheet, x, y));
    }
  }
  for (u32 y = 0; y < 128; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(0x1180, 4, x, y, 0, 0x9ABCDEF0u + x);
  }
  LayEntry(0, {.w2 = 14, .w8 = 1, .w11 = 1, .v8 = 44, .v11 = 20});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(1000000);
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kSlotLabels);
  gs.Finish();
  // Line 1 skipped: line 2 from sheet A row 136 to row 0, line 4 from sheet B row 16 to row 8.
  struct Rect {
    u32 sheet, sy, dy;
  };
  const Rect rects[] = {{0x3040, 8 * 20 - 24, 0}, {0x30C0, 8 * (44 - 42), 8}};
  u32 bad = 0;
  for (const Rect& r : rects) {
    for (u32 y = 0; y < 8; ++y) {
      for (u32 x = 0; x < 188; ++x) {
        const u32 word = gs.memory.Read(0x1180, 4, x, r.dy + y, 0);
        const u32 expected = ((0x9ABCDEF0u + x) & 0x0FFFFFFF) | source(r.sheet, x, r.sy + y) << 28;
        if (word != expected && ++bad < 5) ADD_FAILURE() << std::hex << x << "," << r.dy + y << " " << word;
      }
    }
  }
  for (u32 x = 188; x < 256; x += 17) EXPECT_EQ(gs.memory.Read(0x1180, 4, x, 8, 0), 0x9ABCDEF0u + x);
  EXPECT_EQ(gs.memory.Read(0x1180, 4, 5, 16, 0), 0x9ABCDEF0u + 5);
  EXPECT_EQ(bad, 0u);
}

}  // namespace
}  // namespace zo2zori::testing
