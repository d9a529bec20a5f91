// The entry screen's set-up and its pass-B free, and the machine screen's (variant 1) set-up, at
// their interface. The set-up runs with the real slot search, name lookup, key repeat, module
// word and pack entry routines and recording stand-ins for the allocator, the scene, the
// vignette, the file read, the upload and the music; its whole 3584-byte state block, laid on
// poisoned memory, is checked byte for byte against an image built here from the tables of the
// layout defaults (every value typed from them, the loops' worked rows included), on the first
// entry and on a later one, with the item ring's start values as a table. The free: nothing
// without the close request, else the key repeat off, the recorded slot's routine words cleared,
// the block freed once. The machine set-up: its block byte for byte, the tear-down of a live
// instance, the empty entries' item searches and the release of the 40 block words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_013/block_image.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The allocator is scripted to return these fixed guest addresses, so expected pointers such as
// kPack + 0x100 can be written down before the set-up runs.
constexpr u32 kBlock = 0x01C10000, kPack = 0x01C20000, kMachineBlock = 0x01C30000;
// Record numbers at which the fixture plants name keys 4 and 25. They lie far enough apart that
// the 16 names from 100 (up to 115) cannot be mistaken for the 14 from 200 (up to 213).
constexpr u32 kR4 = 100, kR25 = 200;

// Guest address of the text in name record n. Records are 44 bytes with the key word first, so the
// text starts at +4; Name(100) is kNames + 4404.
u32 Name(u32 n) { return game::kNames + 4 + 44 * n; }

using block_image::Differences;
using block_image::Image;

// A WindowLayoutRecord with the fields of the tables, in table order.
void Window(Image& m, u32 r, float x0, float y0, float x1, float y1, float open, float red, float green, float blue,
            float t30, float t34, u32 hi, u32 follow, u32 slot, u32 word, u8 style, u8 kept) {
  // A record takes 0x50 bytes, the stride used by the callers' loops. Bytes +0x4E and +0x4F are
  // deliberately given no expected value here.
  m.F(r + 0x00, x0);
  m.F(r + 0x04, y0);
  m.F(r + 0x08, x1);
  m.F(r + 0x0C, y1);
  m.F(r + 0x10, 16.0f);
  m.F(r + 0x14, 16.0f);
  m.F(r + 0x18, open);
  m.F(r + 0x1C, 50.0f);
  m.F(r + 0x20, red);
  m.F(r + 0x24, green);
  m.F(r + 0x28, blue);
  m.F(r + 0x2C, 128.0f);
  m.F(r + 0x30, t30);
  m.F(r + 0x34, t34);
  m.W(r + 0x38, hi);
  m.W(r + 0x3C, follow);
  m.W(r + 0x40, slot);
  m.W(r + 0x44, 1);
  m.W(r + 0x48, word);
  m.B(r + 0x4C, style);
  m.B(r + 0x4D, kept);
}

// Fills one text box record, 0x30 bytes apart from the next in a run. The text field at +0x20
// holds a guest pointer, normally from Name(), not a record number. The word at +0x0C gets no
// expected value.
void Box(Image& m, u32 r, float x, float y, float fade, u32 slot, u32 text, u8 parameter) {
  for (u32 f = 0; f < 3; ++f) m.F(r + 4 * f, 210.0f);
  m.F(r + 0x10, x);
  m.F(r + 0x14, y);
  m.F(r + 0x18, fade);
  m.W(r + 0x1C, slot);
  m.W(r + 0x20, text);
  m.B(r + 0x26, parameter);
}

// All ones, that is -1 in a signed word. It fills unused link and slot fields in the layout
// records and also marks a machine entry that holds no item.
constexpr u32 kNo = 0xFFFFFFFF;

// The entry screen's block after a set-up (the game's tables), with the poisoned blend words'
// bytes.
Image EntryImage(bool first, i32 selection, u32 p, u32 banner, u32 c50, u32 c54, u32 c58, u32 value, u32 value2) {
  // The caller passes what depends on the fixture: p is the part record number, c50, c54 and c58
  // are the words at 0x0043FF50 to 0x0043FF58, and value and value2 are the two numbers shown in
  // the value boxes.
  Image m(0xE00);
  // Top bar, item windows, panels.
  Window(m, 0x000, 168, 24, 528, 40, 5, 5, 125, 150, 0, 0, kNo, kNo, 15, kNo, 0, 0xFF);
  const float top[6] = {52, 88, 160, 196, 232, 268};
  const u32 follow[6] = {65, 60, 55, 50, 45, 40};
  for (u32 k = 0; k < 6; ++k) {
    // Six records run from 0x050 up to 0x230, where the next window starts. The rows are not
    // evenly spaced: k = 2 gives the record at 0x0F0 with y from 160 to 184, follow 55 and word
    // 18, leaving a gap below row 1.
    Window(m, 0x050 + 0x50 * k, 16, top[k], 196, top[k] + 24, 5, 5, 125, 150, 0, 0, k, follow[k], 16 + k, 0, 1, 0xFF);
  }
  Window(m, 0x230, 16, 344, 312, 360, 5, 5, 125, 150, 0, 0, kNo, kNo, 22, kNo, 2, 0xFF);
  Window(m, 0x280, 16, 360, 312, 400, 5, 2, 99, 119, 1, 0, kNo, kNo, 23, kNo, 2, 0xFF);
  Window(m, 0x2D0, 16, 408, 312, 424, 5, 5, 125, 150, 0, 0, kNo, kNo, 24, kNo, 0, 0xFF);
  Window(m, 0x320, 328, 344, 624, 360, 5, 5, 125, 150, 0, 0, kNo, kNo, 25, kNo, 2, 0xFF);
  Window(m, 0x370, 328, 360, 624, 400, 5, 2, 99, 119, 1, -1, kNo, kNo, 26, kNo, 2, 0xFF);
  Window(m, 0x3C0, 328, 400, 624, 424, 5, 5, 125, 150, 1, 0, kNo, kNo, 27, kNo, 2, 0xFF);
  // Bordered panel and the two window rows.
  Window(m, 0x410, 228, 52, 476, 184, 5, 2, 99, 119, 1, -1, kNo, kNo, 28, kNo, 2, 0xFF);
  const float left[3] = {228, 312, 396}, right[3] = {308, 392, 476};
  for (u32 i = 0; i < 3; ++i) {
    // Two rows share columns and follow values, and the second starts 0xF0 after the first, right
    // behind its three records. For i = 1 the records are 0x4B0 and 0x5A0, both with follow 60,
    // and words 30 and 33.
    Window(m, 0x460 + 0x50 * i, left[i], 196, right[i], 220, 5, 2, 99, 119, 0, 0, i, 65 - 5 * i, 29 + i, 1, 1, 0xFF);
    Window(m, 0x550 + 0x50 * i, left[i], 232, right[i], 256, 5, 2, 99, 119, 0, 0, i, 65 - 5 * i, 32 + i, 2, 1, 0xFF);
  }
  // Images and indicators.
  struct Sprite {
    u32 at;
    float x0, y0, x1, y1, g, b;
    u8 sel;
    u32 u0, v0, u1, v1, pic, slot;
  };
  // Each u, v rectangle has the same size as its screen rectangle, 16 by 16 for the first pair and
  // 24 by 24 for the second, so a mistyped corner can be spotted by comparing the differences.
  for (const Sprite& s : {Sprite{0xC60, 204, 164, 220, 180, 134, 45, 0x44, 32, 144, 48, 160, 1, 80},
                          Sprite{0xCC0, 484, 164, 500, 180, 134, 45, 0x44, 48, 144, 64, 160, 1, 81},
                          Sprite{0xD20, 200, 160, 224, 184, 160, 128, 0x48, 48, 176, 72, 200, 3, 415},
                          Sprite{0xD80, 480, 160, 504, 184, 160, 128, 0x48, 72, 176, 96, 200, 3, 416}}) {
    m.F(s.at + 0x00, s.x0);
    m.F(s.at + 0x04, s.y0);
    m.F(s.at + 0x10, s.x1);
    m.F(s.at + 0x14, s.y1);
    m.F(s.at + 0x20, 255);
    m.F(s.at + 0x24, s.g);
    m.F(s.at + 0x28, s.b);
    m.B(s.at + 0x30, s.sel);
    m.B(s.at + 0x34, 0);
    m.W(s.at + 0x38, s.u0);
    m.W(s.at + 0x3C, s.v0);
    m.W(s.at + 0x40, s.u1);
    m.W(s.at + 0x44, s.v1);
    m.W(s.at + 0x48, s.pic);
    m.W(s.at + 0x4C, s.slot);
    m.B(s.at + 0x50, 1);
  }
  // Only the second pair of sprites has an expected byte at +0x51, so it is set outside the loop;
  // the first pair gets none.
  m.B(0xD20 + 0x51, 3);
  m.B(0xD80 + 0x51, 2);
  // Alternative windows.
  auto alt = [&m](u32 r, std::vector<float> f, u32 slot, u32 pic) {
    for (u32 i = 0; i < 16; ++i) m.F(r + 4 * i, f[i]);
    m.W(r + 0x40, 0);
    m.W(r + 0x44, 0);
    m.W(r + 0x48, slot);
    m.W(r + 0x4C, pic);
  };
  // This record is written on the first entry only. On a later entry the image says nothing about
  // 0x640 to 0x68F, matching a set-up that leaves the record alone.
  if (first) alt(0x640, {16, 24, 164, 40, 16, 16, 96, 168, 244, 184, 5, 50, 5, 125, 150, 128}, 4, 1);
  alt(0x690, {240, 56, 464, 160, 16, 16, 0, 0, 224, 104, 5, 50, 128, 128, 128, 128}, 66, 7);
  // Row highlight bar.
  m.F(0xA40, 12);
  m.F(0xA44, 48);
  m.F(0xA48, 200);
  m.F(0xA4C, 80);
  m.F(0xA50, 36);
  m.W(0xA60, 7);
  m.W(0xA64, 2);
  m.W(0xA68, kNo);
  m.W(0xA6C, 410);
  m.B(0xA70, 0);
  m.B(0xA71, 1);
  // Name boxes.
  struct B {
    u32 at;
    float x, y;
    u32 slot;
    u8 par;
  };
  // Names are handed out by position in the list, not by slot. The slots skip 46, so the box at
  // 0x800 has slot 47 but is the seventh, and takes n = 6, Name(106). Reordering the list would
  // change the expected texts.
  u32 n = 0;
  for (const B& b : {B{0x6E0, 24, 57, 40, 1}, B{0x710, 24, 93, 41, 1}, B{0x740, 24, 165, 42, 1},
                     B{0x770, 24, 201, 43, 1}, B{0x7A0, 24, 237, 44, 1}, B{0x7D0, 24, 273, 45, 1},
                     B{0x800, 232, 201, 47, 1}, B{0x830, 316, 201, 48, 1}, B{0x860, 412, 201, 49, 1},
                     B{0x890, 246, 237, 50, 1}, B{0x8C0, 330, 237, 51, 1}, B{0x8F0, 400, 237, 52, 1},
                     B{0x920, 24, 348, 53, 0}, B{0x950, 336, 348, 54, 0}, B{0x980, 360, 410, 55, 0},
                     B{0x9B0, 508, 410, 56, 0}}) {
    Box(m, b.at, b.x, b.y, 10, b.slot, Name(kR4 + n++), b.par);
  }
  // Pad selector.
  for (u32 f = 0; f < 3; ++f) m.F(0xB00 + 4 * f, 210);
  m.F(0xB10, 240);
  m.F(0xB14, 165);
  m.F(0xB18, 5);
  m.W(0xB1C, 14);
  m.W(0xB20, 57);
  for (u32 i = 0; i < 14; ++i) {
    // The ring starts at the selected picture and wraps at 14: with selection 5, item 8 is name 13
    // and item 9 is name 0. A selection of 14 or more is not rotated, so item i is simply name i.
    const u32 ring = static_cast<u32>(selection >= 14 ? i : (selection + static_cast<i32>(i)) % 14);
    m.W(0xB24 + 4 * i, Name(kR25 + ring));
  }
  m.B(0xB74, 1);
  m.B(0xB75, 0xFF);
  m.B(0xB76, 2);
  m.B(0xB77, 3);
  // Texts and value boxes.
  for (u32 r : {0xB80u, 0xBC0u}) {
    for (u32 f = 0; f < 3; ++f) m.F(r + 4 * f, 128);
  }
  m.W(0xB98, 70);
  m.W(0xB9C, 10);
  m.F(0xBA0, 20);
  m.F(0xBA4, 368);
  m.W(0xBA8, banner);
  m.W(0xBD8, 71);
  m.W(0xBDC, 10);
  m.F(0xBE0, 332);
  m.F(0xBE4, 368);
  // The text address steps by 656 bytes for each part record; p = 2 gives 0x003B8CB0 + 1312 =
  // 0x003B91D0.
  m.W(0xBE8, 0x003B8CB0 + 656 * p);
  for (u32 r : {0xC00u, 0xC30u}) {
    for (u32 f = 0; f < 3; ++f) m.F(r + 4 * f, 210);
  }
  // Both value boxes share c50 as their second word, while the first differs: c54 here and c58 in
  // the box at 0xC30.
  m.W(0xC10, c54);
  m.W(0xC14, c50);
  m.W(0xC18, 75);
  m.W(0xC1C, 10);
  m.W(0xC20, value);
  m.W(0xC24, 1);
  m.W(0xC40, c58);
  m.W(0xC44, c50);
  m.W(0xC48, 76);
  m.W(0xC4C, 10);
  m.W(0xC50, value2);
  m.W(0xC54, 1);
  // Control fields.
  m.W(0xDE0, 3);
  m.W(0xDE4, 0);
  m.W(0xDE8, 0);
  // Together with the record at 0x640, this word is all that tells a first entry from a later one
  // in the image.
  m.W(0xDEC, first ? 0 : 1);
  m.W(0xDF0, static_cast<u32>(selection));
  // Address of the selected picture inside the pack, following the offsets the fixture writes:
  // selection 5 gives kPack + 0x150.
  m.W(0xDF4, kPack + 0x100 + 0x10 * static_cast<u32>(selection));
  // Clears five bytes, 0xDF8 to 0xDFC inclusive. The last is the one EntryScreenFree sets to
  // request the close; 0xDFD to 0xDFF have no expected value.
  for (u32 b = 0xDF8; b <= 0xDFC; ++b) m.B(b, 0);
  return m;
}

// The set-up's fixture: three screen slots taken, names keyed 4 and 25, part record 2 and the
// menu data, the block poisoned; the allocator hands out the block and then the pack.
struct SetUpFixture {
  SetUpFixture(bool first, u16 kept, u8 kept_a, u8 kept_b, u8 advance) {
    // With slots 0 to 2 occupied, the real slot search must settle on slot 3, which is why the
    // image expects 3 at +0xDE0 and the routines appear at +12 in both pass tables.
    for (u32 i = 0; i < 3; ++i) Put32(game::kMenuScreenPassA + 4 * i, 0x00100000);
    Put32(game::kNames + 44 * kR4, 4);
    Put32(game::kNames + 44 * kR25, 25);
    Put32(game::kLocalPlayer, 2);
    // The two halfwords are 300 and -5. The second must arrive sign-extended, as 0xFFFFFFFB, and
    // the other box expects 305, which is 300 minus -5; an unsigned read of 0xFFFB would break
    // both.
    Put16(game::kProgress + 656 * 2 + 0x62, 300);
    Put16(game::kProgress + 656 * 2 + 0x64, 0xFFFB);
    Put32(game::kDataWord, game::kMenuDataBlock0);
    // Read as a signed byte this is -1, which agrees with the expected banner address one 48-byte
    // step below +0xA3AA. It exercises the negative index.
    Put8(game::kMenuDataBlock0 + 0xA43A, 0xFF);
    // Three different patterns, so that swapping any two of these words shows up in the value
    // boxes.
    Put32(0x0043FF50, 0x11223344);
    Put32(0x0043FF54, 0x55667788);
    Put32(0x0043FF58, 0x99AABBCC);
    Put8(game::kPicturesLoaded, first ? 0 : 1);
    Put16(game::kSavedPicture, kept);
    Put8(game::kKeptA, kept_a);
    Put8(game::kKeptB, kept_b);
    Put8(game::kEntryFlag, advance);
    Poison(kBlock, 0xE00);
    // The pack's entries at +0x100 + 0x10 * n.
    for (u32 n = 0; n < 14; ++n) Put32(kPack + 16 + 16 * n + 4, 0x100 + 0x10 * n);
    // On a later entry the pack pointer is already there and must be reused; on the first one the
    // set-up has to store it itself.
    if (!first) Put32(game::kPack440BA0, kPack);
    // The answers are used in call order: the state block first, then the pack. A later entry asks
    // only once and never reaches the second.
    s.Add(game::kAllocate, StandIns::Script({StandIns::Returns(kBlock), StandIns::Returns(kPack)}));
    for (u32 a : {game::kScene, game::kVignette, game::kReadFile, game::kUpload, game::kMusic}) s.Add(a);
  }
  // These routines run for real. Default member initialisers run before the constructor body, so
  // rows is ready and s can already take the Add calls made there.
  Rows rows{{game::kEntryInit1, game::kSide, game::kScreenSlot, game::kFindName, game::kRepeatOn, game::kPackEntry}};
  StandIns s;
};

TEST(EntryScreenSetUp, FirstEntryFillsTheWholeBlockAndLoadsThePictures) {
  // Picture 13 with option A equal to 2 and the entry flag clear takes the wrap, so selection 0 is
  // expected below. The 0xFF for option B checks sign extension to a full word.
  SetUpFixture f(true, 13, 2, 0xFF, 0);
  Call(game::kEntryInit1, {3});
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kScene, game::kVignette, game::kAllocate, game::kReadFile,
                             game::kUpload, game::kMusic}));
  const Image want = EntryImage(true, 0, 2, game::kMenuDataBlock0 + 0xA3AA - 48, 0x11223344, 0x55667788, 0x99AABBCC,
                                0xFFFFFFFB, 305);
  EXPECT_EQ(Differences(kBlock, want), "");
  // Allocations, the file read and the upload with their registers and sites.
  const auto& alloc = f.s.Calls(game::kAllocate);
  EXPECT_EQ(alloc[0].Arg(0), 0xE00u);
  EXPECT_EQ(alloc[0].Arg(1), 0u);
  EXPECT_EQ(alloc[1].Arg(0), 0x78000u);
  // The allocator sees the stack pointer after the routine has taken its frame, so this pins a
  // frame of 208 bytes.
  EXPECT_EQ(alloc[0].Sp(), kTestSp - 208);
  const RecordedCall& read = f.s.Calls(game::kReadFile)[0];
  EXPECT_EQ(read.Arg(0), 3103u);
  EXPECT_EQ(read.Arg(1), kPack);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 1u);
  const RecordedCall& up = f.s.Calls(game::kUpload)[0];
  EXPECT_EQ(up.Arg(0), kPack + 0x100);
  for (int a = 1; a < 5; ++a) EXPECT_EQ(up.Arg(a), a == 2 ? 1u : 0u) << a;
  // Globals.
  EXPECT_EQ(Get32(game::kPlayerIndex), 2u);
  EXPECT_EQ(Get32(game::kModePlayer), 2u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), 0x00201FA0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 12), 0x00202B00u);
  EXPECT_EQ(Get32(0x00441584), kBlock);
  EXPECT_EQ(Get16(game::kSavedPicture), 0u) << "13 advances to 0";
  EXPECT_EQ(Get32(game::kOptionA), 2u);
  EXPECT_EQ(Get32(game::kOptionB), 0xFFFFFFFFu);
  EXPECT_EQ(Get8(game::kEntryFlag), 1u);
  EXPECT_EQ(Get32(game::kCursorCopy), 3u);
  EXPECT_EQ(Get32(game::kPack440BA0), kPack);
  EXPECT_EQ(Get8(game::kPicturesLoaded), 1u);
  // The four directions repeat after 20 frames, then every 10 (the real key repeat).
  EXPECT_EQ(Get16(game::kPadRecord + 0x164), 0xF0u);
  for (u32 bit = 4; bit < 8; ++bit) EXPECT_EQ(Get32(game::kPadRecord + 0x124 + 4 * bit), 0x0A14u) << bit;
}

TEST(EntryScreenSetUp, LoopPassesAreCharged) {
  SetUpFixture f(true, 0, 0, 0, 1);
  Context ctx = NewGuestContext();
  // The counter is tied to this context, so it must be attached before the guest call and the call
  // must use the same context.
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kEntryInit1);
  // The window rows' named head three times; the item windows, the three box rows and the item
  // ring at the entry (6 + 6 + 3 + 3 + 14).
  EXPECT_EQ(heads.Count(0x00201398), 3u);
  EXPECT_EQ(heads.Count(game::kEntryInit1), 32u);
}

TEST(EntryScreenSetUp, LaterEntryKeepsThePackAndLeavesTheCornerRecord) {
  // Picture 5 with option A at 0 stays at 5, which gives a ring that starts in the middle and
  // wraps within its 14 items.
  SetUpFixture f(false, 5, 0, 1, 0);
  Call(game::kEntryInit1, {0});
  // With the pictures marked as loaded, the scene, vignette, file read and music calls must all be
  // absent, and only the state block is allocated.
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kUpload}));
  Image want = EntryImage(false, 5, 2, game::kMenuDataBlock0 + 0xA3AA - 48, 0x11223344, 0x55667788, 0x99AABBCC,
                          0xFFFFFFFB, 305);
  EXPECT_EQ(Differences(kBlock, want), "");
  EXPECT_EQ(Get32(kBlock + 0xB24 + 4 * 9), Name(kR25)) << "item 9 wraps to the first name";
  EXPECT_EQ(f.s.Calls(game::kUpload)[0].Arg(0), kPack + 0x150);
  EXPECT_EQ(Get16(game::kSavedPicture), 5u) << "no advance while option A is not 2";
  EXPECT_EQ(Get8(game::kEntryFlag), 1u);
  EXPECT_EQ(Get32(game::kPack440BA0), kPack);
}

TEST(EntryScreenSetUp, PictureCounterAndItemRing) {
  struct Case {
    u16 kept;
    u8 kept_a, advance;
    i32 selection;  // +0xdf0 after the set-up
    u16 after;      // 0x3f894c after it
  };
  // The counter advances only when option A is 2 and the entry flag is 0, going from 13 to 0. The
  // fourth and fifth rows each break one of those conditions. The last row holds 20, which is past
  // the ring and must survive unchanged with the names unrotated.
  for (const Case& k : {Case{0, 2, 0, 1, 1}, Case{12, 2, 0, 13, 13}, Case{13, 2, 0, 0, 0}, Case{13, 2, 1, 13, 13},
                        Case{7, 1, 0, 7, 7}, Case{20, 0, 0, 20, 20}}) {
    // The fixture is rebuilt for every row because a set-up leaves its mark in its own inputs: the
    // entry flag becomes 1 and the picture counter may have moved.
    SetUpFixture f(false, k.kept, k.kept_a, 0, k.advance);
    Call(game::kEntryInit1, {0});
    EXPECT_EQ(Get32(kBlock + 0xDF0), static_cast<u32>(k.selection)) << k.kept;
    EXPECT_EQ(Get16(game::kSavedPicture), k.after) << k.kept;
    for (u32 i = 0; i < 14; ++i) {
      const u32 ring = static_cast<u32>(k.selection >= 14 ? i : (k.selection + static_cast<i32>(i)) % 14);
      EXPECT_EQ(Get32(kBlock + 0xB24 + 4 * i), Name(kR25 + ring)) << k.kept << " item " << i;
    }
    EXPECT_EQ(Get32(game::kOptionA), static_cast<u32>(static_cast<i8>(k.kept_a)));
  }
}

TEST(EntryScreenSetUp, MissingNameKeysStartAtTheFirstRecord) {
  SetUpFixture f(false, 0, 0, 0, 1);
  // Wiping both keys makes the lookups fail. The boxes and the ring then both count from record 0,
  // so they share names instead of using separate runs.
  Put32(game::kNames + 44 * kR4, 0);
  Put32(game::kNames + 44 * kR25, 0);
  Call(game::kEntryInit1, {0});
  // The 16 boxes are contiguous, 0x30 apart from 0x6E0 to 0x9B0, and +0x20 is the text pointer of
  // each.
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(Get32(kBlock + 0x6E0 + 0x30 * k + 0x20), Name(k)) << k;
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(Get32(kBlock + 0xB24 + 4 * i), Name(i)) << i;
}

TEST(EntryScreenFree, TearsDownOnlyOnTheCloseRequest) {
  Rows rows({game::kFreeEntry, game::kRepeatOff});
  StandIns s;
  s.Add(game::kHeapFree);
  Put32(0x00441584, kBlock);
  // The block records slot 6 while the routine is called with 1. The two differ on purpose, to
  // show that the recorded slot is the one released.
  Put32(kBlock + 0xDE0, 6);
  Put32(game::kMenuScreenPassA + 24, 0x00201FA0);
  Put32(game::kMenuScreenPassB + 24, 0x00202B00);
  Put32(game::kMenuScreenPassA + 4, 0x12345678);
  // Bits outside the four directions are set as well, so the later 0xF001 proves that only bits 4
  // to 7 were cleared.
  Put16(game::kPadRecord + 0x164, 0xF0F1);
  Put8(kBlock + 0xDFC, 0);
  // Covers the slot tables, the block pointer and the repeat mask, so a call without the close
  // request is shown to write none of them.
  MemorySnapshot quiet({{0x004244C0, 0x60}, {0x00441584, 4}, {game::kPadRecord + 0x164, 2}});
  Call(game::kFreeEntry, {1});
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(quiet.Describe(), "");

  // A value other than 1, so a free that compared the byte with 1 would fail here.
  Put8(kBlock + 0xDFC, 0x80);
  Call(game::kFreeEntry, {1});
  ASSERT_TRUE(CallsAre(s, {game::kHeapFree}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  EXPECT_EQ(Get16(game::kPadRecord + 0x164), 0xF001u) << "the four directions' repeat off";
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 24), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4), 0x12345678u) << "the slot it was called with is not touched";
  EXPECT_EQ(Get32(0x00441584), 0u);
}

// ---- the machine screen's set-up ----

Image MachineImage(u32 n, u32 slot) {
  // The block is 944 (0x3B0) bytes. The stretch from 0x352 to 0x397 is given no expected values.
  Image m(944);
  Window(m, 0x000, 164, 24, 320, 40, 7, 5, 125, 150, -1, -1, kNo, kNo, 13, kNo, 0, 0xFF);
  const float top[5] = {56, 88, 120, 152, 184};
  const u32 follow[5] = {35, 30, 25, 20, 15};
  for (u32 i = 0; i < 5; ++i) {
    // These five rows have 0 in their last byte where the other windows of the block have 0xFF.
    Window(m, 0x50 + 0x50 * i, 16, top[i], 196, top[i] + 24, 7, 5, 125, 150, -1, -1, i, follow[i], 14 + i, 0, 1, 0);
  }
  Window(m, 0x1E0, 16, 408, 624, 424, 7, 5, 125, 150, -1, -1, kNo, kNo, 19, kNo, 0, 0xFF);
  const float y[5] = {61, 93, 125, 157, 189};
  // Each text sits 5 below the top of its row window, for example 61 against 56. The boxes start
  // at 0x230, directly after the last window, and end at 0x320 where the highlight bar begins.
  for (u32 k = 0; k < 5; ++k) Box(m, 0x230 + 0x30 * k, 24, y[k], 15, 27 + k, Name(n + k), 1);
  m.F(0x320, 12);
  m.F(0x324, 52);
  m.F(0x328, 200);
  m.F(0x32C, 84);
  m.F(0x330, 32);
  m.W(0x340, 9);
  m.W(0x344, kNo);
  m.W(0x348, kNo);
  m.W(0x34C, 410);
  m.B(0x350, 0);
  m.B(0x351, 1);
  m.W(0x398, slot);
  m.W(0x39C, 0);
  m.W(0x3A0, 0);
  // The value that kSetUpByte held before the set-up, as planted by MachineFixture. It has to be
  // saved before the global is overwritten with 1.
  m.W(0x3A4, 0x5A);
  m.B(0x3A8, 1);
  m.B(0x3A9, 0);
  m.B(0x3AA, 1);
  m.B(0x3AB, 0);
  m.B(0x3AC, 0);
  return m;
}

struct MachineFixture {
  MachineFixture() {
    // Key 22 is placed at record 300, so the five boxes expect names 300 to 304.
    Put32(game::kNames + 44 * 300, 22);
    Put32(game::kDataWord, game::kMenuDataBlock0);
    Put32(game::kFirstFlags, 0x01C40000);
    Put32(game::kSecondFlags, 0x01C40400);
    Put8(game::kSetUpByte, 0x5A);
    // Non-zero fill, so that the zeros expected after the set-up can only come from its own
    // writes.
    for (u32 a : {game::kLoadCategory, game::kSecondModels, game::kFirstModels}) Put32(a, 0x77777777);
    Put8(game::kLoadState, 0x77);
    Put8(game::kSwitchRequest, 0x77);
    // Slot 0 is taken, which sends the instance to slot 1 and its routines to +4 in both pass
    // tables.
    Put32(game::kMenuScreenPassA, 0x00100000);
    Poison(kMachineBlock, 944);
    s.Add(game::kAllocate, StandIns::Returns(kMachineBlock));
    s.Add(game::kHeapFree);
    s.Add(game::kFirstItem, StandIns::Returns(5));
    s.Add(game::kSecondItem, StandIns::Returns(6));
  }
  Rows rows{{game::kMachineSetUp, game::kScreenSlot, game::kFindName, game::kRepeatOn, game::kRepeatOff}};
  StandIns s;
};

TEST(MachineScreenSetUp, FillsItsBlockAndInstallsItsRoutines) {
  MachineFixture f;
  // The entries hold items 0, 1 and 2, none of them empty, so no item search may be made. Item 0
  // is included because zero counts as a held item.
  for (u32 i = 0; i < 3; ++i) Put32(game::kMenuDataBlock0 + 0x8000 + 60 * i + 4, i);
  Call(game::kMachineSetUp, {4});
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate}));
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 944u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Sp(), kTestSp - 112);
  EXPECT_EQ(Differences(kMachineBlock, MachineImage(300, 1)), "");
  EXPECT_EQ(Get32(game::kStateWord), kMachineBlock);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4), 0x002048E0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 4), 0x00205860u);
  EXPECT_EQ(Get8(game::kSetUpByte), 1u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 4u);
  EXPECT_EQ(Get32(game::kCursorCopy), 4u);
  for (u32 a : {game::kLoadCategory, game::kSecondModels, game::kFirstModels}) EXPECT_EQ(Get32(a), 0u);
  EXPECT_EQ(Get8(game::kLoadState), 0u);
  EXPECT_EQ(Get8(game::kSwitchRequest), 0u);
  // Only bits 4 and 6 repeat on this screen, unlike the four directions of the entry screen. Their
  // timing words are at 4 * 4 = +16 and 4 * 6 = +24.
  EXPECT_EQ(Get16(game::kPadRecord + 0x164), 0x50u);
  EXPECT_EQ(Get32(game::kPadRecord + 0x124 + 16), 0x0A14u);
  EXPECT_EQ(Get32(game::kPadRecord + 0x124 + 24), 0x0A14u);
}

TEST(MachineScreenSetUp, LoopPassesAreChargedAtTheEntry) {
  for (u8 hand_over : {0, 1}) {
    MachineFixture f;
    for (u32 i = 0; i < 3; ++i) Put32(game::kMenuDataBlock0 + 0x8000 + 60 * i + 4, 1);
    Put8(game::kRestartRequest, hand_over);
    // The first pass leaves its block in this word. Clearing it keeps the second pass from tearing
    // down a live instance, so the counts hold set-up work alone.
    Put32(game::kStateWord, 0);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMachineSetUp);
    // Entries 3, windows 5, boxes 5; with the hand-over byte the releases 4 + 7 + 14.
    EXPECT_EQ(heads.Count(game::kMachineSetUp), hand_over ? 38u : 13u);
  }
}

TEST(MachineScreenSetUp, EndsALiveInstanceFirst) {
  MachineFixture f;
  const u32 old = 0x01C50000;
  Put32(game::kStateWord, old);
  // The old instance says it owns slot 5, so its routines are planted at 4 * 5 = +20 in both
  // tables.
  Put32(old + 0x398, 5);
  Put32(game::kMenuScreenPassA + 20, 0x002048E0);
  Put32(game::kMenuScreenPassB + 20, 0x00205860);
  Put16(game::kPadRecord + 0x164, 0x00F0);
  for (u32 i = 0; i < 3; ++i) Put32(game::kMenuDataBlock0 + 0x8000 + 60 * i + 4, 7);
  // The captures copy memory at the moment of each call. They show the order of steps, which the
  // final state could not, since the new instance writes the same state word and repeat mask
  // again.
  f.s.Capture(game::kHeapFree, {StandIns::At(game::kStateWord, 4), StandIns::At(game::kMenuScreenPassA + 20, 4)});
  f.s.Capture(game::kAllocate, {StandIns::At(game::kStateWord, 4), StandIns::At(game::kPadRecord + 0x164, 2)});
  Call(game::kMachineSetUp, {0});
  ASSERT_TRUE(CallsAre(f.s, {game::kHeapFree, game::kAllocate}));
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(WordsOf(f.s.Calls(game::kHeapFree)[0].windows[1])[0], 0u) << "slot words cleared before the free";
  EXPECT_EQ(WordsOf(f.s.Calls(game::kAllocate)[0].windows[0])[0], 0u) << "0x440cb8 cleared before the new block";
  // 0xF0 with bits 4 and 6 removed is 0xA0, stored low byte first.
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].windows[1], (std::vector<u8>{0xA0, 0x00})) << "up and down repeat off";
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4), 0x002048E0u) << "the first free slot (slot 5 was freed)";
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 20), 0u);
  EXPECT_EQ(Get32(kMachineBlock + 0x398), 1u);
}

TEST(MachineScreenSetUp, EmptyEntriesGetAnItemOfCategoryOne) {
  MachineFixture f;
  const u32 e = game::kMenuDataBlock0 + 0x8000;
  // Entries 0 and 2 empty, entry 1 holding 3: the first search answers 5 for both empty ones, and
  // no count byte changes.
  for (u32 i = 0; i < 3; ++i) {
    Put32(e + 60 * i + 4, i == 1 ? 3 : kNo);
    // Distinct values per entry: entry 1 must keep 0x2222 here and 0x4444 in the halfword table,
    // while entries 0 and 2 must be cleared in both.
    Put32(e + 60 * i + 0x38, 0x1111 * (i + 1));
    Put16(game::kMenuDataBlock0 + 0xA374 + 2 * i, static_cast<u16>(0x2222 * (i + 1)));
  }
  f.s.Capture(game::kFirstItem, {StandIns::At(e + 0x38, 4), StandIns::At(game::kMenuDataBlock0 + 0xA374, 2)});
  MemorySnapshot counts({{0x01C40000, 0x80}, {0x01C40400, 0x80}});
  Call(game::kMachineSetUp, {0});
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kFirstItem, game::kFirstItem}));
  for (const RecordedCall& r : f.s.Calls(game::kFirstItem)) {
    EXPECT_EQ(r.Arg(0), 1u);
    EXPECT_EQ(r.Arg(1), 0u);
    EXPECT_EQ(r.Arg(2), 1u);
    // The return address ties both searches to the same call site in the routine.
    EXPECT_EQ(r.Ra(), game::kMachineSetUp + 56);
  }
  EXPECT_EQ(f.s.Calls(game::kFirstItem)[0].windows[0], (std::vector<u8>{0, 0, 0, 0}))
      << "+0x38 cleared before the search";
  EXPECT_EQ(f.s.Calls(game::kFirstItem)[0].windows[1], (std::vector<u8>{0, 0}));
  EXPECT_EQ(Get32(e + 4), 5u);
  EXPECT_EQ(Get32(e + 0x38), 0u);
  EXPECT_EQ(Get32(e + 60 + 4), 3u);
  EXPECT_EQ(Get32(e + 60 + 0x38), 0x2222u);
  EXPECT_EQ(Get16(game::kMenuDataBlock0 + 0xA374 + 2), 0x4444u);
  EXPECT_EQ(Get32(e + 120 + 4), 5u);
  EXPECT_EQ(Get32(e + 120 + 0x38), 0u);
  EXPECT_EQ(Get16(game::kMenuDataBlock0 + 0xA374 + 4), 0u);
  EXPECT_EQ(counts.Describe(), "");
}

TEST(MachineScreenSetUp, SecondTableItemMovesOneUnitOver) {
  MachineFixture f;
  const u32 e = game::kMenuDataBlock0 + 0x8000;
  for (u32 i = 0; i < 3; ++i) Put32(e + 60 * i + 4, i == 1 ? kNo : 8);
  // Replaces the fixture's answer of 5 with "none", which forces the search of the second table.
  f.s.Add(game::kFirstItem, StandIns::Returns(kNo));
  f.s.Capture(game::kSecondItem, {StandIns::At(e + 60 + 4, 4)});
  // Item 6 of category one has its count byte at +0x40 + 6 in each table. The start values are the
  // two extremes, so the move of one unit must wrap rather than clamp.
  Put8(0x01C40000 + 0x40 + 6, 0xFF);
  Put8(0x01C40400 + 0x40 + 6, 0);
  MemorySnapshot counts({{0x01C40000, 0x80}, {0x01C40400, 0x80}});
  Call(game::kMachineSetUp, {0});
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kFirstItem, game::kSecondItem}));
  EXPECT_EQ(f.s.Calls(game::kSecondItem)[0].Arg(0), 1u);
  EXPECT_EQ(f.s.Calls(game::kSecondItem)[0].Arg(1), 0u);
  // The entry still reads as empty while the second table is being searched; the item found is
  // stored afterwards.
  EXPECT_EQ(f.s.Calls(game::kSecondItem)[0].windows[0], (std::vector<u8>{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Get32(e + 60 + 4), 6u);
  EXPECT_EQ(Get32(e + 4), 8u);
  // Both bytes wrap: 0xff + 1 and 0 - 1.
  EXPECT_EQ(counts.Describe(), "0x01C40046: FF -> 00\n0x01C40446: 00 -> FF\n");
}

TEST(MachineScreenSetUp, NoItemInEitherTableMovesNoCount) {
  MachineFixture f;
  const u32 e = game::kMenuDataBlock0 + 0x8000;
  for (u32 i = 0; i < 3; ++i) Put32(e + 60 * i + 4, i == 0 ? kNo : 8);
  f.s.Add(game::kFirstItem, StandIns::Returns(kNo));
  f.s.Add(game::kSecondItem, StandIns::Returns(kNo));
  // The range also takes in +0x3F, the byte that an unguarded count update with item -1 would hit.
  MemorySnapshot counts({{0x01C40000, 0x80}, {0x01C40400, 0x80}});
  Call(game::kMachineSetUp, {0});
  EXPECT_EQ(Get32(e + 4), kNo);
  EXPECT_EQ(counts.Describe(), "");
}

TEST(MachineScreenSetUp, ReleasesTheEarlierRunsBlocksInOrder) {
  MachineFixture f;
  for (u32 i = 0; i < 3; ++i) Put32(game::kMenuDataBlock0 + 0x8000 + 60 * i + 4, 1);
  // The release order under test: one single word, four words 80 bytes apart, seven words 80 bytes
  // apart, then 14 pairs. The single word lies just behind the pairs in memory yet is released
  // first.
  std::vector<u32> words = {0x00414270};
  for (u32 k = 0; k < 4; ++k) words.push_back(0x00412240 + 80 * k);
  for (u32 k = 0; k < 7; ++k) words.push_back(0x00412010 + 80 * k);
  for (u32 k = 0; k < 14; ++k) {
    words.push_back(0x00414200 + 8 * k);
    words.push_back(0x00414204 + 8 * k);
  }
  ASSERT_EQ(words.size(), 40u);
  std::vector<u32> expected;
  for (size_t i = 0; i < words.size(); ++i) {
    // Every third word, starting at index 1, is left at zero, which makes 13 of the 40. These must
    // not lead to a free, so 27 calls are expected. The other addresses carry their index, so a
    // wrong order is visible.
    const u32 block = i % 3 == 1 ? 0 : 0x01C60000 + 0x10 * static_cast<u32>(i);
    Put32(words[i], block);
    if (block != 0) expected.push_back(block);
  }
  // Without the hand-over byte nothing is released.
  Call(game::kMachineSetUp, {0});
  EXPECT_TRUE(CallsAre(f.s, {game::kAllocate}));
  for (size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(Get32(words[i]), i % 3 == 1 ? 0 : 0x01C60000 + 0x10 * static_cast<u32>(i)) << i;
  }

  // The first call left a live instance, so this one tears that down before it releases the 40
  // words.
  Put8(game::kRestartRequest, 1);
  Put32(game::kMenuScreenPassA + 4, 0);
  Call(game::kMachineSetUp, {0});
  std::vector<u32> freed;
  for (const RecordedCall& r : f.s.Calls(game::kHeapFree)) freed.push_back(static_cast<u32>(r.Arg(0)));
  // The first free is the tear-down of the instance the first call left.
  ASSERT_FALSE(freed.empty());
  EXPECT_EQ(freed[0], kMachineBlock);
  freed.erase(freed.begin());
  // An exact comparison of the remaining frees catches a wrong order, a repeated free and a free
  // of a zero word alike.
  EXPECT_EQ(freed, expected);
  for (u32 w : words) EXPECT_EQ(Get32(w), 0u) << std::hex << w;
}

}  // namespace
}  // namespace zo2zori::testing
