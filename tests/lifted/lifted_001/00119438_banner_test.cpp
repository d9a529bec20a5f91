// Tests of the BANNER elements of rows 23 to 26 and the banner box of
// generated/guest/lifted_001/00119438.cpp: the shown test, the blend presets, the dark boxes fixed
// on the screen, every piece's rectangle from the record's position (signed, wrapping) and the
// texture-coordinate words named for it, the colour each piece is drawn in (the record's, the
// faded copy of row 24, the copy of row 26), the banner box's colour choice and offset, and the
// row-26 element reaching the box at the row-25 record. The 16-byte copy runs for real, and the
// banner box for real under row 26; the presets, the box fill and the banner sprite are recording
// stand-ins. Expected rectangles come from the pieces' offsets in HUD units: X = 16 x + 0x6c00 +
// 16 dx, Y = 8 y + 0x7900 + 8 dy.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRow23 = 0x0011C5C8, kRow24 = 0x0011C9E0, kRow25 = 0x0011CEA0, kRow26 = 0x0011D3D0;
constexpr u32 kRecord = 0x3C2FE0;  // any element record
constexpr u32 kRecord26 = 0x3C3120;
constexpr u64 kSheet3 = 0x0123456789ABCDEFull;
constexpr u32 kOne = 0x3F800000;

// The fixture word at a coordinate constant's address: distinct for every address.
u32 ConstantAt(u32 a) { return 0x3E000000 | (a & 0xFFF) << 4; }
// A coordinate of a piece: 0, 1.0 or the constant at an address of the game's small data.
u32 Coord(u32 c) { return c >= 0x43D000 && c < 0x43E000 ? ConstantAt(c) : c; }

// Says which colour record a piece is drawn from. ExpectPieces treats kCopied and kFaded alike, as
// a record at another address; the two names only tell the reader what the copy holds.
enum Colour { kOwn, kCopied, kFaded };

struct Piece {
  // Two opposite corners as offsets from the element's position, in HUD units before the scaling
  // by 16 and 8.
  i32 ox0, oy0, ox1, oy1;
  u32 s0, t0, s1, t1;  // as Coord takes them
  Colour colour = kOwn;
};

// The pieces stand in drawing order, as ExpectPieces matches them to the sprite calls by index.
// The frame is 224 units wide, with its right side starting at 212.
const std::vector<Piece> kRow23Pieces = {
    {0, 8, 12, 44, 0x43D59C, 0x43D598, 0x43D594, 0x43D5A0},
    {0, 44, 12, 60, 0x43D59C, 0x43D5A4, 0x43D594, 0x43D5A8},
    {212, 8, 224, 44, 0x43D594, 0x43D598, kOne, 0x43D5A0},
    {212, 44, 224, 60, 0x43D594, 0x43D5A4, kOne, 0x43D5A8},
    {18, 0, 206, 28, 0, 0, 0x43D5B4, 0x43D5AC},
    {12, 52, 54, 60, 0x43D5B8, 0x43D5BC, 0x43D5C0, 0x43D598},
    {170, 52, 212, 60, 0x43D5B8, 0x43D5BC, 0x43D5C0, 0x43D598},
    {40, 40, 180, 48, 0, 0x43D5AC, 0x43D5C4, 0x43D5B0},
    {56, 52, 168, 60, 0x43D5C8, 0x43D5AC, 0x43D5CC, 0x43D5B0},
};

// Close to row 23 but not the same: pieces 6 and 7 are 40 units wide instead of 42, the last one
// runs from 53 to 169, and the coordinates come from words of their own. The last two pieces use
// the faded copy.
const std::vector<Piece> kRow24Pieces = {
    {0, 8, 12, 44, 0x43D5D8, 0x43D5D4, 0x43D5D0, 0x43D5DC},
    {0, 44, 12, 60, 0x43D5D8, 0x43D5E0, 0x43D5D0, 0x43D5E4},
    {212, 8, 224, 44, 0x43D5D0, 0x43D5D4, kOne, 0x43D5DC},
    {212, 44, 224, 60, 0x43D5D0, 0x43D5E0, kOne, 0x43D5E4},
    {18, 0, 206, 28, 0, 0, 0x43D5F0, 0x43D5E8},
    {12, 52, 52, 60, 0x43D5F4, 0x43D5F8, 0x43D5FC, 0x43D5D4},
    {172, 52, 212, 60, 0x43D5F4, 0x43D5F8, 0x43D5FC, 0x43D5D4},
    {40, 40, 180, 48, 0, 0x43D5E8, 0x43D600, 0x43D5EC, kFaded},
    {53, 52, 169, 60, 0, 0x43D5EC, 0x43D604, 0x43D608, kFaded},
};

// The four-piece strip; constants from base on (the row-25 element's at 0x43d60c, the box's at
// 0x43d628).
std::vector<Piece> StripPieces(u32 base) {
  // k(n) is the address of the n-th word from base. Seven words are used, so the set at 0x43D60C
  // ends at 0x43D624, just before the box's set at 0x43D628. A plain 0 is a coordinate, not an
  // address, and Coord passes it through.
  auto k = [base](u32 n) { return base + 4 * n; };
  return {{148, 0, 172, 24, k(0), 0, k(1), k(2)},
          {28, 8, 100, 24, k(5), k(3), k(0), k(4)},
          {0, 0, 24, 24, k(1), 0, k(6), k(2)},
          {176, 8, 224, 24, k(0), k(3), k(6), k(4)}};
}

// The last two pieces are drawn from a copy whose values equal the record's colour, so only the
// address shows that a copy was used.
const std::vector<Piece> kRow26Pieces = {
    {16, 0, 128, 28, 0, 0x43D650, 0x43D654, 0x43D658},
    {128, 0, 328, 28, 0, 0x43D660, 0x43D664, 0x43D668},
    {0, 8, 12, 76, 0, 0x43D64C, 0x43D648, 0x43D644},
    {332, 8, 344, 76, 0x43D66C, 0x43D64C, 0x43D670, 0x43D644},
    {12, 68, 60, 76, 0, 0x43D644, 0x43D648, 0x43D65C},
    {284, 68, 332, 76, 0, 0x43D644, 0x43D648, 0x43D65C},
    {65, 68, 205, 76, 0, 0x43D674, 0x43D678, 0x43D67C, kCopied},
    {209, 68, 281, 76, 0, 0x43D680, 0x43D684, 0x43D688, kCopied},
};

const std::vector<u32> kRecordColour = {0x50, 0x60, 0x70, 0x7F};

class Banners : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void Fresh() {
    stand_ins_.reset();
    table_.reset();
    ResetRuntime();
    table_ = std::make_unique<GuestTable>();
    for (u32 a : {kRow23, kRow24, kRow25, game::kBannerBox, kRow26, game::kCopyQuad}) AddGameRow(*table_, a);
    table_->Register();
    stand_ins_ = std::make_unique<StandIns>();
    for (u32 a : {game::kAlphaPreset, game::kFlat, game::kSpriteNear}) stand_ins_->Add(a);
    // windows[0] is the colour at a0, windows[1] the rectangle's eight words at a1 and windows[2]
    // the four texture coordinates at a3. The sheet in a2 is passed by value and read with Arg(2).
    stand_ins_->Capture(game::kSpriteNear,
                        {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32),
                         StandIns::AtRegister(lifted::kA3, 16)});
    stand_ins_->Capture(game::kFlat, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32)});
    Put64(game::kHudSheet3, kSheet3);
    // Covers each address the piece tables name, from 0x43D594 to 0x43D688 inclusive. Every word
    // gets a value made from its own address, for example 0x3E005940 at 0x43D594, so a piece that
    // loads a neighbouring constant fails.
    for (u32 a = 0x43D594; a <= 0x43D688; a += 4) Put32(a, ConstantAt(a));
    // In game mode 0 the box test expects the first colour below for player 0 and the second for
    // player 1. The bytes 2 and 3 fit 16-byte entries counted from 0x3C2A20.
    Put8(game::kProgress + 23, 2);
    Put8(game::kPlayer2 + 23, 3);
    PutWords(0x3C2A40, {0xA1, 0xA2, 0xA3, 0xA4});
    PutWords(0x3C2A50, {0xB1, 0xB2, 0xB3, 0xB4});
  }
  // Writes an element with the test colour at offset 32. A test wanting another colour overwrites
  // those words afterwards. A negative position is stored as its two's complement word, -20 as
  // 0xFFFFFFEC.
  void PutElement(u32 record, u8 shown, i32 x, i32 y) {
    PutRecord(record, {U8(0, shown), U32(16, static_cast<u32>(x)), U32(20, static_cast<u32>(y))});
    PutWords(record + 32, kRecordColour);
  }
  std::vector<std::vector<u64>> Presets() const {
    std::vector<std::vector<u64>> out;
    for (const RecordedCall& p : stand_ins_->Calls(game::kAlphaPreset)) {
      out.push_back({p.Arg(0), p.Arg(1), p.Arg(2), p.Arg(3), p.Arg(4), p.Arg(5)});
    }
    return out;
  }
  // The sprite calls from index from on against the pieces at (x, y) moved by (dx, dy).
  void ExpectPieces(size_t from, const std::vector<Piece>& pieces, u32 record, i32 x, i32 y,
                    const std::vector<u32>& copied) const {
    const auto& calls = stand_ins_->Calls(game::kSpriteNear);
    // Stops the helper before it indexes past the recorded calls. The assertion leaves only this
    // function, so the calling test carries on.
    ASSERT_GE(calls.size(), from + pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const Piece& p = pieces[i];
      const RecordedCall& c = calls[from + i];
      const std::vector<u32> rect = WordsOf(c.windows[1]);
      // The sum is made in 64 bits and then cut to 32, which gives the guest's wrapping without
      // signed overflow on the host. For x = 0x7FFFFFF0 and offset 0 it comes to 0x6B00.
      EXPECT_EQ(rect[0], static_cast<u32>(16 * i64{x} + 0x6C00 + 16 * i64{p.ox0}));
      EXPECT_EQ(rect[1], static_cast<u32>(8 * i64{y} + 0x7900 + 8 * i64{p.oy0}));
      // The second corner starts at word 4. Words 2, 3, 6 and 7 are left out here; the dark box
      // checks compare all eight.
      EXPECT_EQ(rect[4], static_cast<u32>(16 * i64{x} + 0x6C00 + 16 * i64{p.ox1}));
      EXPECT_EQ(rect[5], static_cast<u32>(8 * i64{y} + 0x7900 + 8 * i64{p.oy1}));
      EXPECT_EQ(WordsOf(c.windows[2]), (std::vector<u32>{Coord(p.s0), Coord(p.t0), Coord(p.s1), Coord(p.t1)}));
      EXPECT_EQ(c.Arg(2), kSheet3);
      // A piece in the record's own colour must be given the record's address, not merely equal
      // values; for the others a different address is required.
      if (p.colour == kOwn) {
        EXPECT_EQ(c.Arg(0), record + 32);
        EXPECT_EQ(WordsOf(c.windows[0]), kRecordColour);
      } else {
        EXPECT_NE(c.Arg(0), record + 32);
        EXPECT_EQ(WordsOf(c.windows[0]), copied);
      }
    }
  }
  std::unique_ptr<GuestTable> table_;
  std::unique_ptr<StandIns> stand_ins_;
};

// The six arguments of the blend preset call. The two presets differ only in the first two.
const std::vector<u64> kOrdinary = {0, 1, 0, 1, 0, 1}, kSubtract = {2, 0, 0, 1, 0, 1};

TEST_F(Banners, HiddenSendsNothingAndWritesNothing) {
  for (u32 routine : {kRow23, kRow24, kRow25, kRow26}) {
    SCOPED_TRACE(routine);
    Fresh();
    PutElement(kRecord, 0, 10, 10);
    // Row 26 also draws the box at this record and recolours it, so its shown test has to come
    // before that call too.
    PutElement(game::kBannerRecord25, 0, 10, 10);
    MemorySnapshot snap({{0x3C2000, 0x2000}, {0x00F00000, 0x100000}});
    Call(routine, {kRecord});
    EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
    EXPECT_TRUE(stand_ins_->Order().empty());
  }
}

TEST_F(Banners, Row23NinePiecesAtTheRecordInItsColour) {
  struct Case {
    u8 shown;
    i32 x, y;
  };
  // Any nonzero shown byte counts as shown, 0xFF and 2 included. The positions cover an ordinary
  // place, a negative one and an x whose scaled value wraps.
  for (const Case& k : {Case{1, 100, 50}, Case{0xFF, -20, -4}, Case{2, 0x7FFFFFF0, 3}}) {
    SCOPED_TRACE(k.x);
    Fresh();
    PutElement(kRecord, k.shown, k.x, k.y);
    // The second range holds the coordinate constants, which the routine may read but not change.
    MemorySnapshot snap({{0x3C2000, 0x2000}, {0x43D000, 0x1000}});
    Call(kRow23, {kRecord});
    EXPECT_TRUE(CallsAre(*stand_ins_, {game::kAlphaPreset, game::kSpriteNear, game::kSpriteNear, game::kSpriteNear,
                                       game::kSpriteNear, game::kSpriteNear, game::kSpriteNear, game::kSpriteNear,
                                       game::kSpriteNear, game::kSpriteNear}));
    EXPECT_EQ(Presets(), (std::vector<std::vector<u64>>{kOrdinary}));
    ExpectPieces(0, kRow23Pieces, kRecord, k.x, k.y, {});
    EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
  }
}

TEST_F(Banners, Row24DarkBoxThenTheFrameWithItsBarFaded) {
  struct Case {
    i32 x, y;
    std::vector<u32> colour;
  };
  // The faded alpha is 48 whether the record's alpha is 0x7F, 0 or 128: it is replaced, not
  // scaled, while the other three words are carried over.
  for (const Case& k : {Case{100, 50, kRecordColour}, Case{-20, -4, {0, 0, 0, 0}}, Case{300, 400, {1, 2, 3, 128}}}) {
    SCOPED_TRACE(k.x);
    Fresh();
    PutElement(kRecord, 1, k.x, k.y);
    PutWords(kRecord + 32, k.colour);
    MemorySnapshot snap({{0x3C2000, 0x2000}, {0x43D000, 0x1000}});
    Call(kRow24, {kRecord});
    EXPECT_TRUE(CallsAre(*stand_ins_, {game::kAlphaPreset, game::kFlat, game::kAlphaPreset, game::kSpriteNear,
                                       game::kSpriteNear, game::kSpriteNear, game::kSpriteNear, game::kSpriteNear,
                                       game::kSpriteNear, game::kSpriteNear, game::kSpriteNear, game::kSpriteNear}));
    EXPECT_EQ(Presets(), (std::vector<std::vector<u64>>{kSubtract, kOrdinary}));
    const RecordedCall& box = stand_ins_->Calls(game::kFlat)[0];
    EXPECT_EQ(WordsOf(box.windows[0]), (std::vector<u32>{64, 64, 64, 128}));
    // HUD (204, 180)-(376, 248) wherever the record lies.
    EXPECT_EQ(WordsOf(box.windows[1]), (std::vector<u32>{0x6C00 + 16 * 204, 0x7900 + 8 * 180, 0xFFFF28, 0x10,
                                                       0x6C00 + 16 * 376, 0x7900 + 8 * 248, 0xFFFF28, 0x10}));
    EXPECT_EQ(box.Arg(2), 0x20234000u);
    const auto& calls = stand_ins_->Calls(game::kSpriteNear);
    // ExpectPieces compares own-colour pieces with kRecordColour, which does not hold for each
    // case here, so the first seven are checked for colour only. The next test checks their
    // rectangles.
    for (size_t i = 0; i < 7; ++i) {
      EXPECT_EQ(calls[i].Arg(0), kRecord + 32u);
      EXPECT_EQ(WordsOf(calls[i].windows[0]), k.colour);
    }
    // The table is cut to its last two entries, and 7 is the index of the first of them among the
    // sprite calls.
    ExpectPieces(7, std::vector<Piece>(kRow24Pieces.begin() + 7, kRow24Pieces.end()), kRecord, k.x, k.y,
                 {k.colour[0], k.colour[1], k.colour[2], 48});
    EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
  }
}

TEST_F(Banners, Row24PiecesOneToSevenInFull) {
  Fresh();
  PutElement(kRecord, 1, 33, 77);
  Call(kRow24, {kRecord});
  ExpectPieces(0, std::vector<Piece>(kRow24Pieces.begin(), kRow24Pieces.begin() + 7), kRecord, 33, 77, {});
}

TEST_F(Banners, Row25StripInTheRecordsColour) {
  // The negative x shows that the position is taken as signed.
  for (i32 x : {100, -30}) {
    Fresh();
    PutElement(game::kBannerRecord25, 2, x, 60);
    MemorySnapshot snap({{0x3C2000, 0x2000}});
    Call(kRow25, {game::kBannerRecord25});
    EXPECT_TRUE(CallsAre(*stand_ins_, {game::kAlphaPreset, game::kSpriteNear, game::kSpriteNear, game::kSpriteNear,
                                       game::kSpriteNear}));
    EXPECT_EQ(Presets(), (std::vector<std::vector<u64>>{kOrdinary}));
    ExpectPieces(0, StripPieces(0x43D60C), game::kBannerRecord25, x, 60, {});
    EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
  }
}

TEST_F(Banners, BoxColourByGameModeThenTheStripMoved) {
  struct Case {
    u8 mode;
    u32 player;
    i32 dx, dy;
    std::vector<u32> colour;
  };
  const std::vector<u32> fixed = {208, 143, 24, 128};
  // clang-format off
  const Case cases[] = {
      {0, 0, 0, 0, {0xA1, 0xA2, 0xA3, 0xA4}}, {0, 1, 0, 160, {0xB1, 0xB2, 0xB3, 0xB4}},
      {1, 0, -8, 2, fixed},  {3, 1, 0, 0, fixed},
      {0x80, 0, 5, -7, fixed},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    Fresh();
    PutElement(game::kBannerRecord25, 0, 120, 40);  // drawn whatever the shown byte
    Put8(game::kGameMode, k.mode);
    Put32(game::kCurrentPlayer, k.player);
    MemorySnapshot snap({{0x3C2000, 0x2000}});
    // The offsets are sign-extended to the full 64-bit register, the form in which the guest holds
    // a negative 32-bit value: -8 becomes 0xFFFFFFFFFFFFFFF8.
    Call(game::kBannerBox,
         {game::kBannerRecord25, static_cast<u64>(static_cast<i64>(k.dx)), static_cast<u64>(static_cast<i64>(k.dy))});
    EXPECT_TRUE(CallsAre(*stand_ins_, {game::kAlphaPreset, game::kSpriteNear, game::kSpriteNear, game::kSpriteNear,
                                       game::kSpriteNear}));
    EXPECT_EQ(Presets(), (std::vector<std::vector<u64>>{kOrdinary}));
    std::vector<u32> now;
    // The box first writes its colour into the record and then draws from there, so the choice
    // stays in memory after the call.
    for (u32 i = 0; i < 4; ++i) now.push_back(Get32(game::kBannerRecord25 + 32 + 4 * i));
    EXPECT_EQ(now, k.colour);
    const auto& calls = stand_ins_->Calls(game::kSpriteNear);
    for (const RecordedCall& c : calls) EXPECT_EQ(WordsOf(c.windows[0]), k.colour);
    // The strip of the box at (x + dx, y + dy), its colour checked above.
    std::vector<Piece> pieces = StripPieces(0x43D628);
    // Written out instead of using ExpectPieces, since the colour is not kRecordColour. With dx =
    // -8 the first piece starts at 16 * 112 + 0x6C00 + 16 * 148 = 0x7C40.
    for (size_t i = 0; i < pieces.size(); ++i) {
      const std::vector<u32> rect = WordsOf(calls[i].windows[1]);
      EXPECT_EQ(rect[0], static_cast<u32>(16 * (120 + k.dx) + 0x6C00 + 16 * pieces[i].ox0));
      EXPECT_EQ(rect[1], static_cast<u32>(8 * (40 + k.dy) + 0x7900 + 8 * pieces[i].oy0));
      EXPECT_EQ(rect[4], static_cast<u32>(16 * (120 + k.dx) + 0x6C00 + 16 * pieces[i].ox1));
      EXPECT_EQ(rect[5], static_cast<u32>(8 * (40 + k.dy) + 0x7900 + 8 * pieces[i].oy1));
      EXPECT_EQ(WordsOf(calls[i].windows[2]), (std::vector<u32>{Coord(pieces[i].s0), Coord(pieces[i].t0),
                                                               Coord(pieces[i].s1), Coord(pieces[i].t1)}));
      EXPECT_EQ(calls[i].Arg(0), game::kBannerRecord25 + 32);
    }
    // The 16 colour bytes are the only ones the box may change; its position and shown byte must
    // survive.
    EXPECT_EQ(snap.ChangesOutside({{game::kBannerRecord25 + 32, 16}}), "");
  }
}

TEST_F(Banners, Row26DarkBandTheBoxAtRecord25ThenEightPieces) {
  for (i32 x : {40, -12}) {
    SCOPED_TRACE(x);
    Fresh();
    PutElement(kRecord26, 1, x, 30);
    // The box ignores this byte, so under row 26 it appears even when its own element is hidden.
    PutElement(game::kBannerRecord25, 0, 200, 90);  // its own shown byte 0
    MemorySnapshot snap({{0x3C2000, 0x2000}});
    Call(kRow26, {kRecord26});
    EXPECT_TRUE(CallsAre(*stand_ins_, {game::kAlphaPreset, game::kFlat, game::kAlphaPreset, game::kSpriteNear,
                                       game::kSpriteNear, game::kSpriteNear, game::kSpriteNear, game::kAlphaPreset,
                                       game::kSpriteNear, game::kSpriteNear, game::kSpriteNear, game::kSpriteNear,
                                       game::kSpriteNear, game::kSpriteNear, game::kSpriteNear, game::kSpriteNear}));
    // The second preset is the box's own. Row 26 then sets the ordinary one again before its eight
    // pieces.
    EXPECT_EQ(Presets(), (std::vector<std::vector<u64>>{kSubtract, kOrdinary, kOrdinary}));
    const RecordedCall& box = stand_ins_->Calls(game::kFlat)[0];
    EXPECT_EQ(WordsOf(box.windows[0]), (std::vector<u32>{64, 64, 64, 128}));
    // HUD (144, 172)-(496, 256).
    EXPECT_EQ(WordsOf(box.windows[1]), (std::vector<u32>{0x6C00 + 16 * 144, 0x7900 + 8 * 172, 0xFFFF28, 0x10,
                                                       0x6C00 + 16 * 496, 0x7900 + 8 * 256, 0xFFFF28, 0x10}));
    EXPECT_EQ(box.Arg(2), 0x20234000u);
    // The banner box at record 25, in player 1's colour (game mode 0).
    const std::vector<u32> player = {0xA1, 0xA2, 0xA3, 0xA4};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get32(game::kBannerRecord25 + 32 + 4 * i), player[i]);
    const RecordedCall& first_strip = stand_ins_->Calls(game::kSpriteNear)[0];
    EXPECT_EQ(first_strip.Arg(0), game::kBannerRecord25 + 32);
    // No offset appears in the sum: row 26 draws the box exactly at its record's position.
    EXPECT_EQ(WordsOf(first_strip.windows[1])[0], static_cast<u32>(16 * 200 + 0x6C00 + 16 * 148));
    // The box's four strip sprites come first, so the eight pieces start at index 4. The copy is
    // not faded, so its expected values are the record's colour itself.
    ExpectPieces(4, kRow26Pieces, kRecord26, x, 30, kRecordColour);
    EXPECT_EQ(snap.ChangesOutside({{game::kBannerRecord25 + 32, 16}}), "");
  }
}

// With the colour copy and the banner box stand-ins too, each call returns to the site of its own
// written call, entry + 8 + 8n, in the order the routine writes them; the box's colour copy has its
// place whether the game mode makes it or not.
TEST_F(Banners, EachCallReturnsToTheSiteOfItsWrittenCall) {
  struct Case {
    const char* name;
    u32 routine;
    i8 mode;
    // Row 23 makes ten calls, the preset and nine sprites, hence 0 to 9. Row 24 makes thirteen,
    // with two presets, the dark box and the colour copy besides its nine sprites. In mode 1 the
    // box makes no copy, so its first call is at place 1.
    u32 first, last;  // the places n of the calls made: first to last
  } cases[] = {
      {"row 23", kRow23, 0, 0, 9},
      {"row 24", kRow24, 0, 0, 12},
      {"row 25", kRow25, 0, 0, 4},
      {"the box, mode 0", game::kBannerBox, 0, 0, 5},
      {"the box, mode 1", game::kBannerBox, 1, 1, 5},
      {"row 26", kRow26, 0, 0, 12},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    stand_ins_->Add(game::kCopyQuad);
    if (k.routine != game::kBannerBox) stand_ins_->Add(game::kBannerBox);
    PutElement(kRecord, 1, 10, 20);
    Put8(game::kGameMode, static_cast<u8>(k.mode));
    Context ctx = NewGuestContext();
    // The two zeros are the box's offsets; the element rows are given them as well.
    SetArgs(ctx, {kRecord, 0, 0});
    CallGuest(ctx, k.routine);
    std::vector<u32> returns;
    // A guest call returns 8 bytes past itself, beyond its delay slot, so the call at entry + 8 +
    // 8n returns to entry + 16 + 8n. For row 25 the first returns to 0x11CEB0 and the last, n = 4,
    // to 0x11CED0.
    for (u32 n = k.first; n <= k.last; ++n) returns.push_back(k.routine + 16 + 8 * n);
    EXPECT_EQ(ReturnAddresses(*stand_ins_), returns);
  }
}

}  // namespace
