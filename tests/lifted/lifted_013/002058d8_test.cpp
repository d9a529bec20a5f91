// The second entry screen's set-up and its pass-B release, at their interface. The set-up runs
// with the real screen slot search, name look-up, key repeat and pack entry routines and
// recording stand-ins for the allocator, the scene, the backdrop, the file read, the upload, the
// item data parse and the music. Its whole 3824-byte state block, laid on poisoned memory, is
// checked byte for byte against an image built in guest memory from the screen's layout tables
// (every value typed from them, the loops' rows included), on a first and on a later opening;
// the saved selections, the picture index and the selector's texts are a table of cases. The
// release: nothing while the exit flag is 0, else key repeat off, the slot's routine words
// cleared and the block freed, for the flag values 1, 2 and 0x80.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kBlock = 0x01C10000, kWant = 0x01C18000, kPack = 0x01C20000, kSize = 3824;
constexpr u32 kB1 = 100, kB4 = 200;  // the records keyed 4 and 24

u32 Name(u32 n) { return game::kNames + 4 + 44 * n; }

constexpr u32 kNo = 0xFFFFFFFF;

// The expected block, built at kWant on the same poison as the block under test.
void W(u32 at, u32 v) { Put32(kWant + at, v); }
void F(u32 at, float v) { PutF32(kWant + at, v); }
void B(u32 at, u8 v) { Put8(kWant + at, v); }

// A window record in its usual arrangement, fields in the order of the record table.
void Window(u32 r, float left, float top, float right, float bottom, float p0, float p1, float p2, float w48,
            float w52, u32 position, u32 order, u32 slot, u32 group, u8 style) {
  F(r + 0, left);
  F(r + 4, top);
  F(r + 8, right);
  F(r + 12, bottom);
  F(r + 16, 16.0f);
  F(r + 20, 16.0f);
  F(r + 24, 5.0f);
  F(r + 28, 50.0f);
  F(r + 32, p0);
  F(r + 36, p1);
  F(r + 40, p2);
  F(r + 44, 128.0f);
  F(r + 48, w48);
  F(r + 52, w52);
  W(r + 56, position);
  W(r + 60, order);
  W(r + 64, slot);
  W(r + 68, 1);
  W(r + 72, group);
  B(r + 76, style);
  B(r + 77, 0xFF);
}

void AltWindow(u32 r, std::vector<float> floats, u32 slot, u32 word) {
  for (u32 i = 0; i < 16; ++i) F(r + 4 * i, floats[i]);
  W(r + 64, 0);
  W(r + 68, 0);
  W(r + 72, slot);
  W(r + 76, word);
}

void Box(u32 n, float x, float y, u32 record, u8 shown) {
  const u32 r = 1840 + 48 * n;
  for (u32 f = 0; f < 3; ++f) F(r + 4 * f, 210.0f);
  F(r + 16, x);
  F(r + 20, y);
  F(r + 24, 10.0f);
  W(r + 28, 40 + n);
  W(r + 32, Name(record));
  B(r + 38, shown);
}

struct Values {
  u32 y, x76, x77, x78;  // the position words 0x43FF64 ... 0x43FF70
  u32 v75, v76, v77, v78;
};

// The block after the set-up: picture index `picture`, selector texts of the records `ring`.
void BuildImage(bool first, u32 slot, i32 picture, std::vector<u32> ring, u32 entry, const Values& v) {
  // Records 0 to 14.
  Window(0, 168, 24, 528, 40, 5, 125, 150, 0, 0, kNo, kNo, 15, kNo, 0);
  const float top[7] = {52, 88, 124, 160, 196, 232, 268}, bottom[7] = {76, 112, 148, 184, 220, 256, 292};
  const u32 order[7] = {65, 60, 55, 50, 45, 40, 35};
  for (u32 k = 0; k < 7; ++k) {
    Window(80 + 80 * k, 16, top[k], 196, bottom[k], 5, 125, 150, 0, 0, k, order[k], 16 + k, 0, 1);
  }
  Window(640, 16, 344, 312, 360, 5, 125, 150, 0, 0, kNo, kNo, 23, kNo, 2);
  Window(720, 16, 360, 312, 400, 2, 99, 119, 1, -1, kNo, kNo, 24, kNo, 2);
  Window(800, 16, 400, 312, 424, 5, 125, 150, 1, 0, kNo, kNo, 25, kNo, 2);
  Window(880, 328, 344, 624, 360, 5, 125, 150, 0, 0, kNo, kNo, 26, kNo, 2);
  Window(960, 328, 360, 624, 400, 2, 99, 119, 1, -1, kNo, kNo, 27, kNo, 2);
  Window(1040, 328, 400, 624, 424, 5, 125, 150, 1, 0, kNo, kNo, 28, kNo, 2);
  Window(1120, 228, 52, 476, 184, 2, 99, 119, 1, -1, kNo, kNo, 29, kNo, 2);
  // Records 15 to 20.
  const float left[3] = {228, 312, 396}, right[3] = {308, 392, 476};
  for (u32 i = 0; i < 3; ++i) {
    Window(1200 + 80 * i, left[i], 196, right[i], 220, 2, 99, 119, 0, 0, i, 65 - 5 * i, 30 + i, 1, 1);
    Window(1440 + 80 * i, left[i], 232, right[i], 256, 2, 99, 119, 0, 0, i, 65 - 5 * i, 33 + i, 2, 1);
  }
  // Records 21 and 22.
  if (first) AltWindow(1680, {16, 24, 164, 40, 16, 16, 96, 168, 244, 184, 5, 50, 5, 125, 150, 128}, 4, 1);
  AltWindow(1760, {240, 56, 464, 160, 16, 16, 0, 0, 224, 104, 5, 50, 128, 128, 128, 128}, 66, 7);
  // Boxes.
  const float list_y[7] = {57, 93, 129, 165, 201, 237, 273};
  const u32 list_record[7] = {kB1, kB1 + 18, kB1 + 19, kB1 + 2, kB1 + 3, kB1 + 4, kB1 + 5};
  for (u32 n = 0; n < 7; ++n) Box(n, 24, list_y[n], list_record[n], 1);
  Box(7, 232, 201, kB1 + 6, 1);
  Box(8, 316, 201, kB1 + 7, 1);
  Box(9, 412, 201, kB1 + 8, 1);
  Box(10, 246, 237, kB1 + 9, 1);
  Box(11, 330, 237, kB1 + 10, 1);
  Box(12, 400, 237, kB1 + 11, 1);
  Box(13, 24, 348, kB1 + 20, 0);
  Box(14, 336, 348, kB1 + 21, 0);
  Box(15, 48, 410, kB1 + 14, 0);
  Box(16, 196, 410, kB1 + 15, 0);
  Box(17, 360, 410, kB1 + 14, 0);
  Box(18, 508, 410, kB1 + 15, 0);
  // Cursor bar.
  F(2752, 12);
  F(2756, 48);
  F(2760, 200);
  F(2764, 80);
  F(2768, 36);
  W(2784, 8);
  W(2788, kNo);
  W(2792, kNo);
  W(2796, 410);
  B(2800, 0);
  B(2801, 1);
  // Selector.
  for (u32 f = 0; f < 3; ++f) F(2944 + 4 * f, 210);
  F(2960, 240);
  F(2964, 165);
  F(2968, 5);
  W(2972, 8);
  W(2976, 59);
  for (u32 k = 0; k < 8; ++k) W(2980 + 4 * k, Name(ring[k]));
  B(3060, 1);
  B(3061, 0xFF);
  B(3062, 2);
  B(3063, 3);
  // Name texts.
  for (u32 t = 0; t < 2; ++t) {
    for (u32 f = 0; f < 3; ++f) F(3072 + 64 * t + 4 * f, 128);
    W(3072 + 64 * t + 24, 70 + t);
    W(3072 + 64 * t + 28, 10);
    F(3072 + 64 * t + 36, 368);
  }
  F(3072 + 32, 20);
  W(3072 + 40, 0x003B8CB0);
  F(3136 + 32, 332);
  W(3136 + 40, 0x003B8F40);
  // Values.
  const u32 x[4] = {Bits(115.0f), v.x76, v.x77, v.x78}, shown[4] = {v.v75, v.v76, v.v77, v.v78};
  for (u32 n = 0; n < 4; ++n) {
    const u32 r = 3200 + 48 * n;
    for (u32 f = 0; f < 3; ++f) F(r + 4 * f, 210);
    W(r + 16, x[n]);
    W(r + 20, v.y);
    W(r + 24, 75 + n);
    W(r + 28, 10);
    W(r + 32, shown[n]);
    W(r + 36, 1);
  }
  // Sprites: image widgets 80 and 81, indicators 415 and 416.
  struct Sprite {
    u32 at;
    float left, top, right, bottom, green, blue;
    u8 blend;
    u32 u0, v0, u1, v1, kind, id;
  };
  for (const Sprite& s : {Sprite{3392, 204, 164, 220, 180, 134, 45, 0x44, 32, 144, 48, 160, 1, 80},
                          Sprite{3488, 484, 164, 500, 180, 134, 45, 0x44, 48, 144, 64, 160, 1, 81},
                          Sprite{3584, 200, 160, 224, 184, 160, 128, 0x48, 48, 176, 72, 200, 3, 415},
                          Sprite{3680, 480, 160, 504, 184, 160, 128, 0x48, 72, 176, 96, 200, 3, 416}}) {
    F(s.at + 0, s.left);
    F(s.at + 4, s.top);
    F(s.at + 16, s.right);
    F(s.at + 20, s.bottom);
    F(s.at + 32, 255);
    F(s.at + 36, s.green);
    F(s.at + 40, s.blue);
    B(s.at + 48, s.blend);
    B(s.at + 52, 0);
    W(s.at + 56, s.u0);
    W(s.at + 60, s.v0);
    W(s.at + 64, s.u1);
    W(s.at + 68, s.v1);
    W(s.at + 72, s.kind);
    W(s.at + 76, s.id);
    B(s.at + 80, 1);
  }
  B(3584 + 81, 3);
  B(3680 + 81, 2);
  // Control area.
  W(3776, slot);
  W(3780, 0);
  W(3784, 0);
  W(3788, first ? 0 : 1);
  W(3792, static_cast<u32>(picture));
  W(3796, entry);
  for (u32 b = 3804; b <= 3808; ++b) B(b, 0);
}

// The offsets where the block and the image differ (the first dozen).
std::string Differences() {
  const std::vector<u8> got = GetBytes(kBlock, kSize), want = GetBytes(kWant, kSize);
  std::string out;
  for (u32 i = 0, shown = 0; i < kSize && shown < 12; ++i) {
    if (got[i] == want[i]) continue;
    out += "+" + std::to_string(i) + ": " + std::to_string(got[i]) + " want " + std::to_string(want[i]) + "\n";
    ++shown;
  }
  return out;
}

// The pack's entry e at +0x100 + 0x10 e.
u32 Entry(u32 e) { return kPack + 0x100 + 0x10 * e; }

// Three screen slots taken, the name keys 4 and 24, both players' counters, the value positions;
// the block (and the image) poisoned; the allocator hands out the block and then the pack.
struct SetUpFixture {
  SetUpFixture(bool first, u16 saved, u8 row4, u8 row5, u8 entry_flag) {
    for (u32 i = 0; i < 3; ++i) Put32(game::kMenuScreenPassA + 4 * i, 0x00100000);
    Put32(game::kNames + 44 * kB1, 4);
    Put32(game::kNames + 44 * kB4, 24);
    Put16(game::kProgress + 0x62, 12);
    Put16(game::kProgress + 0x64, 7);
    Put16(game::kPlayer2 + 0x62, 0x8000);
    Put16(game::kPlayer2 + 0x64, 1);
    Put32(0x0043FF64, Bits(380.0f));
    Put32(0x0043FF68, Bits(230.0f));
    Put32(0x0043FF6C, Bits(427.0f));
    Put32(0x0043FF70, Bits(542.0f));
    Put8(game::kPicturesLoaded, first ? 0 : 1);
    Put16(game::kSavedPicture, saved);
    Put8(game::kKeptA, row4);
    Put8(game::kKeptB, row5);
    Put8(game::kEntryFlag, entry_flag);
    Put32(game::kMachineScreenPlayer, 0x11111111);
    Put8(game::kLoadState, 0x22);
    Put32(0x0044159C, 0x33333333);
    Poison(kBlock, kSize);
    Poison(kWant, kSize);
    for (u32 e = 0; e < 8; ++e) Put32(kPack + 20 + 16 * e, 0x100 + 0x10 * e);
    if (!first) Put32(game::kPack440BA0, kPack);
    s.Add(game::kAllocate, StandIns::Script({StandIns::Returns(kBlock), StandIns::Returns(kPack)}));
    for (u32 a : {game::kScene, game::kVignette, game::kReadFile, game::kUpload, game::kParse, game::kMusic}) s.Add(a);
  }
  Rows rows{{game::kEntryInit2, game::kScreenSlot, game::kFindName, game::kRepeatOn, game::kPackEntry}};
  StandIns s;
};

const Values kValues{Bits(380.0f), Bits(230.0f), Bits(427.0f), Bits(542.0f), 7, 5, 1, static_cast<u32>(-32769)};

TEST(EntryScreen2SetUp, FirstOpeningFillsTheBlockAndLoadsPackAndItems) {
  SetUpFixture f(true, 3, 0, 2, 1);
  Context ctx = NewGuestContext();
  for (u32 k = 0; k < 5; ++k) ctx.fpr[20 + k] = 0x40000000 + k;
  SetArgs(ctx, {2});
  const GuestResult result = CallGuest(ctx, game::kEntryInit2, Returns::kWord);
  EXPECT_EQ(result.v0, 1u);
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kScene, game::kVignette, game::kAllocate, game::kReadFile,
                             game::kUpload, game::kParse, game::kMusic}));

  BuildImage(true, 3, 3, {203, 204, 205, 206, 207, 200, 201, 202}, Entry(3), kValues);
  EXPECT_EQ(Differences(), "");

  const auto& alloc = f.s.Calls(game::kAllocate);
  EXPECT_EQ(alloc[0].Arg(0), 3824u);
  EXPECT_EQ(alloc[0].Arg(1), 0u);
  EXPECT_EQ(alloc[1].Arg(0), 0x48000u);
  EXPECT_EQ(alloc[1].Arg(1), 0u);
  EXPECT_EQ(alloc[0].Sp(), kTestSp - 224);
  EXPECT_EQ(alloc[0].Ra(), game::kEntryInit2 + 24);
  const RecordedCall& read = f.s.Calls(game::kReadFile)[0];
  EXPECT_EQ(read.Arg(0), 3102u);
  EXPECT_EQ(read.Arg(1), kPack);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 1u);
  const RecordedCall& up = f.s.Calls(game::kUpload)[0];
  EXPECT_EQ(up.Arg(0), Entry(3));
  EXPECT_EQ(up.Arg(1), 0u);
  EXPECT_EQ(up.Arg(2), 1u);

  // The frame: the argument in its first word, f20 to f24 in their slots.
  EXPECT_EQ(Get32(kTestSp - 224), 2u);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(Get32(kTestSp - 224 + 176 + 8 * k), 0x40000000 + k) << k;

  // Registration and globals.
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), game::kSecondEntryScreenUpdate);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 12), game::kEntryScreen2Release);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), 0u);
  EXPECT_EQ(Get32(game::kStateWord4415A0), kBlock);
  EXPECT_EQ(Get32(game::kMachineScreenPlayer), 0u);
  EXPECT_EQ(Get8(game::kLoadState), 0u);
  EXPECT_EQ(Get32(0x0044159C), 0u) << "set only on a later opening";
  EXPECT_EQ(Get32(game::kCursorCopy), 2u) << "the row cursor starts on the argument";
  EXPECT_EQ(Get32(game::kOptionA), 0u);
  EXPECT_EQ(Get32(game::kOptionB), 2u);
  EXPECT_EQ(Get8(game::kEntryFlag), 1u);
  EXPECT_EQ(Get32(game::kPack440BA0), kPack);
  EXPECT_EQ(Get8(game::kPicturesLoaded), 1u);
  // Up, down, right and left repeat after 20 frames, then every 10, on both ports (the real
  // key repeat on pad records 0 and 4).
  for (u32 port = 0; port < 2; ++port) {
    const u32 pad = game::kPadRecord + 448 * 4 * port;
    EXPECT_EQ(Get16(pad + 0x164), 0xF0u) << port;
    for (u32 bit = 4; bit < 8; ++bit) EXPECT_EQ(Get32(pad + 0x124 + 4 * bit), 0x0A14u) << port << " " << bit;
  }
}

TEST(EntryScreen2SetUp, LaterOpeningUploadsOnlyAndKeepsRecord21) {
  SetUpFixture f(false, 5, 1, 0xFF, 0);
  // The doubleword of image widget 81's blend byte holds other bytes besides.
  Put64(kBlock + 3536, 0x8877665544332211ull);
  Call(game::kEntryInit2, {0}, Returns::kWord);
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kUpload}));
  Put64(kWant + 3536, 0x8877660044332244ull);
  BuildImage(false, 3, 5, {205, 206, 207, 200, 201, 202, 203, 204}, Entry(5), kValues);
  EXPECT_EQ(Differences(), "");
  EXPECT_EQ(Get64(kBlock + 3536), 0x8877660044332244ull) << "only the blend byte and the FIX byte change";
  EXPECT_EQ(f.s.Calls(game::kUpload)[0].Arg(0), Entry(5));
  EXPECT_EQ(Get32(0x0044159C), 1u);
  EXPECT_EQ(Get32(game::kPack440BA0), kPack);
  EXPECT_EQ(Get16(game::kSavedPicture), 5u) << "no advance while the saved row-4 option is not 2";
  EXPECT_EQ(Get32(game::kOptionA), 1u);
  EXPECT_EQ(Get32(game::kOptionB), kNo) << "0xFF is -1";
  EXPECT_EQ(Get32(game::kCursorCopy), 0u);
  EXPECT_EQ(Get8(game::kPicturesLoaded), 1u);
}

TEST(EntryScreen2SetUp, SavedPictureIndexAndSelectorTexts) {
  struct Case {
    u16 saved;
    u8 row4, entry_flag;
    u16 after;  // 0x3F894C after the set-up
    i32 picture;  // block +3792
    std::vector<u32> ring;  // the selector's eight text records
  };
  const std::vector<Case> cases = {
      {7, 2, 0, 0, 0, {200, 201, 202, 203, 204, 205, 206, 207}},
      {6, 2, 0, 7, 7, {207, 200, 201, 202, 203, 204, 205, 206}},
      {3, 2, 0, 4, 4, {204, 205, 206, 207, 200, 201, 202, 203}},
      {3, 2, 1, 3, 3, {203, 204, 205, 206, 207, 200, 201, 202}},
      {5, 1, 0, 5, 5, {205, 206, 207, 200, 201, 202, 203, 204}},
      {9, 0, 0, 9, 9, {200, 201, 202, 203, 204, 205, 206, 207}},
      {0xFFFE, 0, 0, 0xFFFE, -2, {198, 199, 200, 201, 202, 203, 204, 205}},
  };
  for (const Case& k : cases) {
    SetUpFixture f(false, k.saved, k.row4, 0, k.entry_flag);
    Call(game::kEntryInit2, {0}, Returns::kWord);
    EXPECT_EQ(Get16(game::kSavedPicture), k.after) << k.saved;
    EXPECT_EQ(Get32(kBlock + 3792), static_cast<u32>(k.picture)) << k.saved;
    EXPECT_EQ(Get8(game::kEntryFlag), 1u) << k.saved;
    for (u32 e = 0; e < 8; ++e) EXPECT_EQ(Get32(kBlock + 2980 + 4 * e), Name(k.ring[e])) << k.saved << " entry " << e;
    EXPECT_EQ(f.s.Calls(game::kUpload)[0].Arg(0), Get32(kPack + 20 + 16 * static_cast<u32>(k.picture)) + kPack)
        << k.saved;
  }
}

TEST(EntryScreen2SetUp, LoopHeadsAreChargedOncePerPass) {
  SetUpFixture f(true, 0, 0, 0, 1);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kEntryInit2, Returns::kWord);
  EXPECT_EQ(heads.Count(0x00205B48), 7u);
  EXPECT_EQ(heads.Count(0x00205FB8), 3u);
  EXPECT_EQ(heads.Count(0x00206530), 7u);
  EXPECT_EQ(heads.Count(0x002065E8), 3u);
  EXPECT_EQ(heads.Count(0x002066B8), 3u);
  EXPECT_EQ(heads.Count(0x00206988), 8u);
  EXPECT_EQ(heads.Count(game::kEntryInit2), 0u);
}

TEST(EntryScreen2SetUp, UnknownNameKeysTakeTheFirstRecords) {
  SetUpFixture f(false, 0, 0, 0, 1);
  Put32(game::kNames + 44 * kB1, 0);
  Put32(game::kNames + 44 * kB4, 0);
  Call(game::kEntryInit2, {0}, Returns::kWord);
  const u32 list[7] = {0, 18, 19, 2, 3, 4, 5};
  for (u32 n = 0; n < 7; ++n) EXPECT_EQ(Get32(kBlock + 1840 + 48 * n + 32), Name(list[n])) << n;
  for (u32 e = 0; e < 8; ++e) EXPECT_EQ(Get32(kBlock + 2980 + 4 * e), Name(e)) << e;
}

// ---- the release ----

struct ReleaseFixture {
  explicit ReleaseFixture(u8 exit_flag) {
    Put32(game::kStateWord4415A0, kBlock);
    Put32(kBlock + 3776, 6);
    Put32(game::kMenuScreenPassA + 24, game::kSecondEntryScreenUpdate);
    Put32(game::kMenuScreenPassB + 24, game::kEntryScreen2Release);
    Put32(game::kMenuScreenPassA + 4, 0x12345678);
    Put32(game::kMenuScreenPassB + 4, 0x9ABCDEF0);
    Put32(kBlock + 3804, 0x01010101);
    Put8(kBlock + 3808, exit_flag);
    for (u32 port = 0; port < 2; ++port) Put16(game::kPadRecord + 448 * 4 * port + 0x164, 0xFFFF);
    s.Add(game::kHeapFree);
  }
  Rows rows{{game::kEntryScreen2Release, game::kRepeatOff}};
  StandIns s;
};

TEST(EntryScreen2Release, ExitFlagZeroChangesNothing) {
  ReleaseFixture f(0);
  MemorySnapshot quiet(
      {{game::kMenuScreenPassA, 0x60}, {game::kStateWord4415A0, 4}, {game::kPadRecord, 448 * 8}, {kBlock, kSize}});
  const CallResult r = Call(game::kEntryScreen2Release, {6}, Returns::kWord);
  EXPECT_TRUE(f.s.Order().empty());
  EXPECT_EQ(quiet.Describe(), "");
  EXPECT_EQ(r.v0, kBlock) << "the block address the guest's load leaves";
}

TEST(EntryScreen2Release, NonZeroExitFlagTakesTheScreenDown) {
  for (u8 flag : {u8{1}, u8{2}, u8{0x80}}) {
    ReleaseFixture f(flag);
    MemorySnapshot around({{game::kMenuScreenPassA, 0x60}, {game::kStateWord4415A0, 4}, {kBlock, kSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {6});
    CallGuest(ctx, game::kEntryScreen2Release);
    ASSERT_TRUE(CallsAre(f.s, {game::kHeapFree})) << int{flag};
    const RecordedCall& free = f.s.Calls(game::kHeapFree)[0];
    EXPECT_EQ(free.Arg(0), kBlock);
    EXPECT_EQ(free.Sp(), kTestSp - 16);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), 0u) << int{flag};
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 24), 0u) << int{flag};
    EXPECT_EQ(Get32(game::kStateWord4415A0), 0u) << int{flag};
    EXPECT_EQ(around.ChangesOutside(
                  {{game::kMenuScreenPassA + 24, 4}, {game::kMenuScreenPassB + 24, 4}, {game::kStateWord4415A0, 4}}),
              "")
        << int{flag};
    for (u32 port = 0; port < 2; ++port) {
      EXPECT_EQ(Get16(game::kPadRecord + 448 * 4 * port + 0x164), 0xFF0Fu) << "port " << port;
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
