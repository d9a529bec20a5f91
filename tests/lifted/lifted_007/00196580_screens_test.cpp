// Tests of the two loading screens, the pulsing picture overlay, the two image uploads, the
// button repeat selector, the sound-effect shortcut and the reset of the deferred file-read
// request (generated/guest/lifted_007/00196580.cpp). The splash blit's arguments are checked
// against the game's blit tables; alphas and positions come from the routines' formulas worked by
// hand (counter c, m = c mod 960, alpha = (122880 - 128m) / 960 ...).
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/device_fakes.h"
#include "tests/lifted/lifted_007/00196580_kit.h"

namespace {

using namespace sound_kit;

constexpr u32 kScreen2 = 0x0019ADE8, kOverlay = 0x00199E88;
// Both loading screens and the overlay share this counter: a call of either screen adds 2, a call
// of the overlay adds 1. A test therefore has to set it before each run.
constexpr u32 kCounter = 0x004413D8, kVariant = 0x004413DC;
constexpr u64 kTexA = 0x2007F805E1313B40ull, kTexB = 0x2007F805A1313B40ull, kTexC = 0x2007F805A1413B40ull;

// One splash blit as the tables give it, with the colour record's alpha at the call.
struct Blit {
  // Signed, because the scrolling text leaves the screen on the left: at m = 959 it stands at 640
  // - 959 = -319.
  i32 x;
  u32 y, w, h;
  u64 tex;
  float u0, v0, u1, v1;
  u32 alpha;
};

std::vector<Blit> Blits(const StandIns& s) {
  std::vector<Blit> out;
  for (const auto& c : s.Calls(game::kSplashBlit)) {
    float f[4];
    // Copies the bits of the first four float registers as they are; a conversion by value would
    // turn the bit patterns into wrong numbers.
    std::memcpy(f, c.fpr.data(), 16);
    out.push_back({static_cast<i32>(Lo32(c.Arg(0))), Lo32(c.Arg(1)), Lo32(c.Arg(2)), Lo32(c.Arg(3)), c.Arg(4), f[0],
                   f[1], f[2], f[3], WordsOf(c.windows[0])[3]});
  }
  return out;
}

void ExpectBlits(const std::vector<Blit>& got, const std::vector<Blit>& want) {
  // A failed ASSERT leaves this helper only, and the calling test goes on. Here it keeps the loop
  // from reading past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(got[k].x, want[k].x);
    EXPECT_EQ(got[k].y, want[k].y);
    EXPECT_EQ(got[k].w, want[k].w);
    EXPECT_EQ(got[k].h, want[k].h);
    EXPECT_EQ(got[k].tex, want[k].tex);
    // Texture coordinates are compared as bit patterns, so there is no tolerance and even 0 and -0
    // differ.
    EXPECT_EQ(Bits(got[k].u0), Bits(want[k].u0));
    EXPECT_EQ(Bits(got[k].v0), Bits(want[k].v0));
    EXPECT_EQ(Bits(got[k].u1), Bits(want[k].u1));
    EXPECT_EQ(Bits(got[k].v1), Bits(want[k].v1));
    EXPECT_EQ(got[k].alpha, want[k].alpha);
  }
}

void ScreenStandIns(StandIns& s) {
  for (u32 a : {game::kSplashBlit, game::kAlphaPreset, game::kSetPixelTest, game::kSync, game::kFillUpload,
                game::kFlushCache, game::kRunLoadImage, game::kTexFlush})
    s.Add(a);
  // The colour record is copied when the blit is called. The alpha changes between blits, so
  // reading the record after the run would not give each blit's own value.
  s.Capture(game::kSplashBlit, {StandIns::AtRegister(lifted::kT1, 16)});
}

// The upload of one image and its table as the loading screens make it.
std::vector<u32> Upload() {
  // Two transfers, first the pixels and then the colour table, then one texture flush. The cache
  // is flushed before each transfer starts, because DMA reads main memory and would miss data
  // still held in the cache.
  return {game::kFillUpload, game::kFlushCache,   game::kRunLoadImage, game::kSync,    game::kFillUpload,
          game::kFlushCache, game::kRunLoadImage, game::kSync,         game::kTexFlush};
}

std::vector<u32> Concat(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// ---- first loading screen ----

TEST(LoadingScreen, BannerStripAndScrollingText) {
  // The counter is raised by 2 before use. From 478 it becomes 480: x = 640 - 480 = 160 and alpha
  // = (122880 - 61440) / 960 = 64. From 959 it becomes 961, so m = 1 and the text is back at 639.
  // The second alphas fit 2 * (128 - alpha) held at 128: 127 gives 2, 64 gives 128.
  struct Case {
    u32 a0, counter, variant;
    i32 x;
    u32 alpha, alpha2;
  };
  for (const Case& k : {Case{0, 0, 0, 638, 127, 2}, Case{1, 478, 1, 160, 64, 128}, Case{0, 957, 0, -319, 0, 128},
                        Case{1, 959, 0, 639, 127, 2}}) {
    SCOPED_TRACE(::testing::Message() << k.a0 << " " << k.counter);
    Rows rows({game::kLoadingPicture});
    StandIns s;
    ScreenStandIns(s);
    Put32(kCounter, k.counter);
    Put32(kVariant, k.variant);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0});
    CallGuest(ctx, game::kLoadingPicture);
    EXPECT_EQ(Get32(kCounter), k.counter + 2);
    // The text is drawn twice, each time after its own blend preset. With a0 = 0 a sync also
    // follows each of the two blits, which makes three syncs in this part instead of one.
    const std::vector<u32> tail = k.a0 == 0 ? std::vector<u32>{game::kAlphaPreset, game::kSplashBlit, game::kSync,
                                                               game::kAlphaPreset, game::kSplashBlit, game::kSync,
                                                               game::kSync}
                                            : std::vector<u32>{game::kAlphaPreset, game::kSplashBlit,
                                                               game::kAlphaPreset, game::kSplashBlit, game::kSync};
    // Three rounds of upload then draw: the banner's four pieces, the strip's five, then the text.
    // The syncs between a round's blits and the next upload matter, because the first two uploads
    // go to the same block, 0x3B40, and would overwrite a picture still being drawn.
    const std::vector<u32> order = Concat(
        {{game::kAlphaPreset, game::kSync, game::kSetPixelTest, game::kSync},
         Upload(),
         {game::kSplashBlit, game::kSplashBlit, game::kSplashBlit, game::kSplashBlit, game::kSync},
         Upload(),
         {game::kSplashBlit, game::kSplashBlit, game::kSplashBlit, game::kSplashBlit, game::kSplashBlit, game::kSync},
         Upload(),
         tail});
    ASSERT_EQ(s.Order(), order);
    // Each preset and sync the routine's text writes has its place: the presets' + 16 to + 40,
    // the uploads' syncs, the syncs after each group of blits, the text's presets + 360 and + 376
    // and its syncs (the two that only a first frame makes + 368 and + 392).
    std::vector<u32> syncs = {24, 40, 72, 104, 152, 184, 216, 272, 304, 336};
    if (k.a0 == 0) {
      syncs.insert(syncs.end(), {368, 384, 392});
    } else {
      syncs.push_back(384);
    }
    EXPECT_TRUE(
        CallsReturnTo(s, game::kLoadingPicture,
                      {{game::kAlphaPreset, {16, 360, 376}}, {game::kSetPixelTest, {32}}, {game::kSync, syncs}}));
    const auto& alpha = s.Calls(game::kAlphaPreset);
    EXPECT_EQ(Args(alpha[0], 6), (std::vector<u32>{0, 2, 0, 1, 0, 1}));
    // The middle preset differs from the other two and applies to the first text blit; the third
    // puts the opening preset back for the second one.
    EXPECT_EQ(Args(alpha[1], 6), (std::vector<u32>{2, 0, 0, 1, 0, 1}));
    EXPECT_EQ(Args(alpha[2], 6), (std::vector<u32>{0, 2, 0, 1, 0, 1}));
    const RecordedCall& pixel = s.Calls(game::kSetPixelTest)[0];
    EXPECT_EQ(Args(pixel, 8), (std::vector<u32>{1, 0, 0, 1, 0, 0, 1, 2}));
    // Eight arguments travel in registers and the ninth on the stack, so it has to be checked
    // separately.
    EXPECT_EQ(pixel.StackSlot(0), 1u) << "the ninth argument";
    for (const auto& c : s.Calls(game::kSync)) EXPECT_EQ(Lo32(c.Arg(0)), 0u);
    const auto& fill = s.Calls(game::kFillUpload);
    ASSERT_EQ(fill.size(), 6u);
    EXPECT_EQ(Args(fill[0], 8).back(), 128u);
    // Each row is block, buffer width, format, x, y, width and height. The third picture uses
    // another format than the first two, and its table is 8 by 2 instead of 16 by 16.
    const std::vector<std::vector<u32>> fills = {{0x3B40, 4, 0x13, 0, 0, 256, 128}, {0x3FC0, 1, 0, 0, 0, 16, 16},
                                                 {0x3B40, 4, 0x13, 0, 0, 256, 64},  {0x3FC0, 1, 0, 0, 0, 16, 16},
                                                 {0x3B40, 4, 0x14, 0, 0, 256, 64},  {0x3FC0, 1, 0, 0, 0, 8, 2}};
    // A picture's table follows its pixels directly: 256 * 128 = 0x8000 bytes after 0x01CEFBE0 is
    // 0x01CF7BE0. The third picture takes half a byte for a pixel, so 256 * 64 gives 0x2000, from
    // 0x01CFC420 to 0x01CFE420.
    const std::vector<u32> sources = {0x01CEFBE0, 0x01CF7BE0, 0x01CF8000, 0x01CFC000, 0x01CFC420, 0x01CFE420};
    for (size_t j = 0; j < 6; ++j) {
      std::vector<u32> a = Args(fill[j], 8);
      // The first argument is the address of the transfer record, which the test does not fix in
      // advance. It is left out here and then used to check that the load gets the same record.
      EXPECT_EQ(std::vector<u32>(a.begin() + 1, a.end()), fills[j]) << j;
      EXPECT_EQ(Args(s.Calls(game::kRunLoadImage)[j], 2), (std::vector<u32>{a[0], sources[j]})) << j;
    }
    // Colour set: (62, 135, 155) for a0 = 0, (179, 58, 42) otherwise.
    const std::vector<u32> rgb = k.a0 == 0 ? std::vector<u32>{62, 135, 155} : std::vector<u32>{179, 58, 42};
    const auto& first = s.Calls(game::kSplashBlit)[0];
    const std::vector<u32> colour = WordsOf(first.windows[0]);
    EXPECT_EQ(std::vector<u32>(colour.begin(), colour.begin() + 3), rgb);
    // A nonzero variant moves the left half of the banner 64 rows down in the texture; the right
    // half stays the same.
    const bool v = k.variant != 0;
    // The banner covers the 640 pixel width in pieces: 0 to 256, 256 to 320, 320 to 576 and 576 to
    // 640. The strip is four pieces of 120 and one of 32, 512 in all, each shrinking 48 texture
    // rows to 12 lines.
    std::vector<Blit> want = {
        {320, 376, 256, 32, kTexA, 0, 128, 256, 192, 128},
        {576, 376, 64, 32, kTexA, 128, 192, 192, 256, 128},
        {0, 376, 256, 32, kTexA, 0, v ? 64.f : 0.f, 256, v ? 128.f : 64.f, 128},
        {256, 376, 64, 32, kTexA, v ? 64.f : 0.f, 192, v ? 128.f : 64.f, 256, 128},
        {0, 364, 120, 12, kTexB, 0, 0, 120, 48, 128},
        {120, 364, 120, 12, kTexB, 0, 48, 120, 96, 128},
        {240, 364, 120, 12, kTexB, 0, 96, 120, 144, 128},
        {360, 364, 120, 12, kTexB, 0, 144, 120, 192, 128},
        {480, 364, 32, 12, kTexB, 0, 192, 32, 240, 128},
    };
    // Both text blits use the same place and texture cells and differ in alpha. A nonzero a0 takes
    // a lower, shorter line: y 388 and 16 lines, from texture rows 96 to 160.
    for (u32 alpha_now : {k.alpha, k.alpha2}) {
      if (k.a0 == 0)
        want.push_back({k.x, 380, 256, 24, kTexC, 0, 0, 256, 96, alpha_now});
      else
        want.push_back({k.x, 388, 256, 16, kTexC, 0, 96, 256, 160, alpha_now});
    }
    ExpectBlits(Blits(s), want);
  }
}

// While the transfer channel is busy, each routine waits by reading its register again, and each
// busy read must be counted as a loop head at the routine's own entry. Two busy reads give two
// entries in the list.
TEST(LoadingScreens, TransferWaitsChargeEachRereadAtTheEntry) {
  for (u32 routine : {game::kLoadingPicture, kScreen2, kOverlay}) {
    SCOPED_TRACE(routine);
    Rows rows({routine, game::kScreenString});
    StandIns s;
    ScreenStandIns(s);
    // These two are needed by the overlay only; one set-up serves the three routines.
    s.Add(game::kUploadPicture);
    s.Add(game::kSetUpSprite);
    PutString(0x00440A00, "");
    DmaChannelFake channel(2, 1);
    // The busy bit 0x100 is reported for two reads and then drops, which ends the wait. A loop
    // that never read the register again would not see it drop.
    channel.Chcr().BusyFor(0x100, 2);
    GifStatFake gif(0);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, routine);
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{routine, routine})) << "two busy reads of D2_CHCR";
  }
}

// ---- second loading screen ----

TEST(SecondLoadingScreen, PictureFadeTextRowsAndResult) {
  // The counter is again raised by 2 first. The picture's alpha is 4 * counter held between 0 and
  // 128: 2 gives 8, 32 gives 128, and 0xFFFFFFF0 + 2 counts as -14 and gives 0. The row alphas fit
  // 4 * (counter - 64 - 32 * row): at 80 row 0 has 64, and at 319 row 7 has 124. The result turns
  // 1 at 320, when the last row is full.
  struct Case {
    u32 counter;
    u32 picture;
    std::vector<u32> rows;  // alpha of rows 0..7
    i32 v0;
  };
  for (const Case& k : {Case{0, 8, {0, 0, 0, 0, 0, 0, 0, 0}, 0}, Case{30, 128, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
                        Case{78, 128, {64, 0, 0, 0, 0, 0, 0, 0}, 0},
                        Case{317, 128, {128, 128, 128, 128, 128, 128, 128, 124}, 0},
                        Case{318, 128, {128, 128, 128, 128, 128, 128, 128, 128}, 1},
                        Case{0xFFFFFFF0u, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 0}}) {
    SCOPED_TRACE(k.counter);
    Rows rows({kScreen2, game::kScreenString});
    StandIns s;
    ScreenStandIns(s);
    Put32(kCounter, k.counter);
    Put32(game::kEntryWord, 2);
    // The entry word picks a record of 164 bytes. Entry 2 is used because an index of 0 would hide
    // a wrong record size.
    const u32 r = 0x003E8EC0 + 164 * 2;
    // Every label "A", the separator ":", every value "1": one glyph each.
    for (u32 a : {0x00440A00u, 0x00440A10u, 0x00440A18u, 0x00440A20u, 0x00434350u, 0x00434360u, 0x00434370u,
                  0x00434388u})
      PutString(a, "A");
    PutString(0x00440A08, ":");
    // The offsets of the eight value strings inside the record, one for each text row.
    for (u32 off : {0u, 16u, 48u, 80u, 100u, 132u, 148u, 156u}) PutString(r + off, "1");
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, kScreen2, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get32(kCounter), k.counter + 2);
    // The first group is the picture's 7 blits. The second is the text: two glyphs for row 0 and
    // three for each of the other seven rows, 2 + 21 = 23.
    const std::vector<u32> order = Concat({{game::kAlphaPreset, game::kSync, game::kSetPixelTest, game::kSync},
                                           Upload(),
                                           std::vector<u32>(7, game::kSplashBlit),
                                           {game::kSync},
                                           Upload(),
                                           std::vector<u32>(23, game::kSplashBlit),
                                           {game::kSync}});
    ASSERT_EQ(s.Order(), order);
    EXPECT_TRUE(CallsReturnTo(s, kScreen2,
                              {{game::kAlphaPreset, {16}},
                               {game::kSetPixelTest, {32}},
                               {game::kSync, {24, 40, 72, 104, 176, 208, 240, 280}}}));
    EXPECT_EQ(Args(s.Calls(game::kAlphaPreset)[0], 6), (std::vector<u32>{0, 2, 0, 1, 0, 1}));
    EXPECT_EQ(s.Calls(game::kSetPixelTest)[0].StackSlot(0), 1u);
    // The seven picture blits share one alpha. The upper line spans 256 + 256 + 128 = 640 pixels;
    // the lower one is broken by a piece 136 wide: 256 + 204 = 460, 460 + 136 = 596, 596 + 44 =
    // 640.
    const u32 p = k.picture;
    // clang-format off
    std::vector<Blit> want = {
        {0, 76, 256, 4, kTexB, 0, 240, 256, 256, p},     {256, 76, 256, 4, kTexB, 0, 240, 256, 256, p},
        {512, 76, 128, 4, kTexB, 0, 240, 256, 256, p},   {0, 384, 256, 4, kTexB, 0, 240, 256, 256, p},
        {256, 384, 204, 4, kTexB, 0, 240, 204, 256, p},  {460, 340, 136, 60, kTexB, 120, 0, 256, 240, p},
        {596, 384, 44, 4, kTexB, 0, 240, 44, 256, p},
    };
    // clang-format on
    // Row 0: "A" at 28, "1" at 122; rows 1-7 at y 112 + 28(k-1): "A" at 32, ":" at 280, "1" at 300.
    // Font: A (0, 160, 12, 192) 12 wide; ":" (192, 192, 204, 224); "1" narrow (76, 192, 84, 224) 8 wide.
    const u32 ys[8] = {64, 112, 140, 168, 196, 224, 252, 280};
    for (u32 row = 0; row < 8; ++row) {
      const u32 a = k.rows[row];
      // Row 0 has no separator, and its value stands at x 122 instead of 300.
      if (row == 0) {
        want.push_back({28, 64, 12, 8, kTexC, 0, 160, 12, 192, a});
        want.push_back({122, 64, 8, 8, kTexC, 76, 192, 84, 224, a});
        continue;
      }
      want.push_back({32, ys[row], 12, 8, kTexC, 0, 160, 12, 192, a});
      want.push_back({280, ys[row], 12, 8, kTexC, 192, 192, 204, 224, a});
      want.push_back({300, ys[row], 8, 8, kTexC, 76, 192, 84, 224, a});
    }
    ExpectBlits(Blits(s), want);
    // The colour is read from the first blit alone; ExpectBlits has already compared the alpha of
    // all 30.
    const std::vector<u32> rgb = WordsOf(s.Calls(game::kSplashBlit)[0].windows[0]);
    EXPECT_EQ(std::vector<u32>(rgb.begin(), rgb.begin() + 3), (std::vector<u32>{185, 95, 45}));
  }
}

// Cells are 12 wide with 21 letters in the first texture row, so U starts at 20 * 12 = 240 and V
// begins the second row at 0. The digits start at 60, which puts 9 at 60 + 108 = 168. Lower-case
// a, the byte 0x80 and the full stop are skipped without moving x, while lower-case o has a cell
// of its own.
TEST(ScreenFont, CellsAdvancesAndSkippedBytes) {
  struct Glyph {
    i32 x;
    u32 w;
    float left, top;
  };
  struct Case {
    std::string text;
    std::vector<Glyph> glyphs;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"I1", {{100, 8, 100, 160}, {104, 8, 76, 192}}},
      {"A B", {{100, 12, 0, 160}, {116, 12, 12, 160}}},
      {"aZ", {{100, 12, 48, 192}}},
      {"", {}},
      {"UV09", {{100, 12, 240, 160}, {112, 12, 0, 192}, {124, 12, 60, 192}, {136, 12, 168, 192}}},
      {"o:-%'", {{100, 12, 180, 192}, {112, 12, 192, 192}, {124, 12, 204, 192}, {136, 12, 216, 192},
                 {148, 12, 228, 192}}},
      {"H\x80.J", {{100, 12, 84, 160}, {112, 12, 108, 160}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Rows rows({game::kScreenString});
    StandIns s;
    s.Add(game::kSplashBlit);
    PutString(0x01000000, k.text);
    Context ctx = NewGuestContext();
    // The arguments are x, y, the colour record and the string. The record's address must reach
    // each blit unchanged.
    SetArgs(ctx, {100, 77, 0x01000200, 0x01000000});
    EXPECT_EQ(CallGuest(ctx, game::kScreenString, Returns::kWord).Word(), 0);
    const auto& calls = s.Calls(game::kSplashBlit);
    // An empty string makes no blit. The ASSERT also keeps the loop inside the list of expected
    // glyphs.
    ASSERT_EQ(calls.size(), k.glyphs.size());
    for (size_t j = 0; j < calls.size(); ++j) {
      const Glyph& g = k.glyphs[j];
      EXPECT_EQ(Args(calls[j], 4), (std::vector<u32>{static_cast<u32>(g.x), 77, g.w, 8})) << j;
      EXPECT_EQ(calls[j].Arg(4), kTexC);
      EXPECT_EQ(Lo32(calls[j].Arg(5)), 0x01000200u);
      EXPECT_EQ(calls[j].fpr[0], Bits(g.left)) << j;
      EXPECT_EQ(calls[j].fpr[1], Bits(g.top)) << j;
      EXPECT_EQ(calls[j].fpr[2], Bits(g.left + static_cast<float>(g.w))) << j;
      // A cell is 32 texture rows high and is drawn 8 lines high.
      EXPECT_EQ(calls[j].fpr[3], Bits(g.top + 32)) << j;
    }
  }
}

// ---- picture overlay and image uploads ----

TEST(PictureOverlay, PulsingAlphaAndPictureChoice) {
  // The alpha is a triangle wave over 64 calls, read before the counter is raised: 64 + 2 * m up
  // to m = 32, then 64 + 2 * (64 - m). So 31 and 33 both give 126, 63 gives 66, and 64 starts over
  // at 64.
  struct Case {
    u32 a0, counter, alpha, pixels, table;
  };
  // An a0 of 0 takes the first picture, and both nonzero values, 1 and 5, take the second. A table
  // lies 0x4000 bytes after its pixels, which is 512 * 64 at half a byte for a pixel.
  for (const Case& k : {Case{0, 0, 64, 0x01CEFB80, 0x01CF3B80}, Case{1, 32, 128, 0x01CF3BC0, 0x01CF7BC0},
                        Case{0, 63, 66, 0x01CEFB80, 0x01CF3B80}, Case{5, 64, 64, 0x01CF3BC0, 0x01CF7BC0},
                        Case{0, 31, 126, 0x01CEFB80, 0x01CF3B80}, Case{0, 33, 126, 0x01CEFB80, 0x01CF3B80}}) {
    SCOPED_TRACE(::testing::Message() << k.a0 << " " << k.counter);
    Rows rows({kOverlay});
    StandIns s;
    for (u32 a : {game::kUploadPicture, game::kAlphaPreset, game::kSetUpSprite}) s.Add(a);
    // The windows keep this order: colour from a0, positions from a1, texture coordinates from a3.
    // They are copied at the call, while the records the registers point to hold the values being
    // passed.
    s.Capture(game::kSetUpSprite, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 32),
                        StandIns::AtRegister(lifted::kA3, 16)});
    Put32(kCounter, k.counter);
    // The routine reads this float from memory and passes it as the last two texture words, so it
    // must be set before the run.
    PutF32(0x0043F7EC, 0.75f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0});
    CallGuest(ctx, kOverlay);
    EXPECT_EQ(Get32(kCounter), k.counter + 1);
    ASSERT_TRUE(CallsAre(s, {game::kUploadPicture, game::kAlphaPreset, game::kSetUpSprite}));
    // Each picture's upload is a call of its own (+ 16 for a0 not 0, + 24 for 0); the preset and
    // the sprite follow both.
    EXPECT_TRUE(CallsReturnTo(
        s, kOverlay,
        {{game::kUploadPicture, {k.a0 != 0 ? 16u : 24u}}, {game::kAlphaPreset, {32}}, {game::kSetUpSprite, {40}}}));
    EXPECT_EQ(Args(s.Calls(game::kUploadPicture)[0], 2), (std::vector<u32>{k.pixels, k.table}));
    EXPECT_EQ(Args(s.Calls(game::kAlphaPreset)[0], 6), (std::vector<u32>{0, 1, 0, 1, 0, 1}));
    const RecordedCall& c = s.Calls(game::kSetUpSprite)[0];
    EXPECT_EQ(WordsOf(c.windows[0]), (std::vector<u32>{128, 128, 128, k.alpha}));
    EXPECT_EQ(WordsOf(c.windows[1]), (std::vector<u32>{0x7000, 0x7F00, 0x124F800, 0, 0x9000, 0x8100, 0x124F800, 0}));
    EXPECT_EQ(WordsOf(c.windows[2]), (std::vector<u32>{0, 0, Bits(0.75f), Bits(0.75f)}));
    EXPECT_EQ(c.Arg(2), 0x4007FF85A5423C40ull);
    EXPECT_EQ(Lo32(c.Arg(4)), 0x306B4000u);
    EXPECT_EQ(Lo32(c.Arg(5)), 1u);
  }
}

TEST(ImageUploads, CellAndPictureWithTheirColourTables) {
  // The two routines do the same work with other numbers. Both put an 8 by 2 table at block
  // 0x3FFC, so the second upload replaces the first one's table there.
  struct Case {
    u32 address, block, width, w, h;
  };
  for (const Case& k : {Case{game::kUploadCell, 0x3A60, 0, 32, 24}, Case{game::kUploadPicture, 0x3C40, 2, 512, 64}}) {
    SCOPED_TRACE(k.address);
    Rows rows({k.address});
    StandIns s;
    for (u32 a : {game::kFillUpload, game::kFlushCache, game::kRunLoadImage}) s.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01200000, 0x01210000});
    CallGuest(ctx, k.address);
    ASSERT_TRUE(CallsAre(s, {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kFillUpload,
                             game::kFlushCache, game::kRunLoadImage}));
    const auto& fill = s.Calls(game::kFillUpload);
    std::vector<u32> a0 = Args(fill[0], 8), a1 = Args(fill[1], 8);
    EXPECT_EQ(std::vector<u32>(a0.begin() + 1, a0.end()), (std::vector<u32>{k.block, k.width, 0x14, 0, 0, k.w, k.h}));
    EXPECT_EQ(std::vector<u32>(a1.begin() + 1, a1.end()), (std::vector<u32>{0x3FFC, 1, 0, 0, 0, 8, 2}));
    // One record serves both transfers. That works because the first load is issued before the
    // record is filled again, as the call order above requires.
    EXPECT_EQ(a0[0], a1[0]) << "one transfer record";
    EXPECT_EQ(Args(s.Calls(game::kRunLoadImage)[0], 2), (std::vector<u32>{a0[0], 0x01200000}));
    EXPECT_EQ(Args(s.Calls(game::kRunLoadImage)[1], 2), (std::vector<u32>{a0[0], 0x01210000}));
    for (const auto& c : s.Calls(game::kFlushCache)) EXPECT_EQ(Lo32(c.Arg(0)), 0u);
  }
}

// ---- button repeat selector, sound shortcut, file-request reset ----

// The frame loop's update of the two button words, then one call of the selector.
u32 Select(u32 held, u32 before_held, u32 a0) {
  Put32(game::kFrameLoopButtons, held);
  // The game keeps the buttons that were not held before, so the old state goes in inverted. A bit
  // set in both words is a new press.
  Put32(game::kNotHeld0, ~before_held);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(a0)});
  return static_cast<u32>(CallGuest(ctx, 0x0019B6B8, Returns::kWord).Word());
}

TEST(ButtonRepeat, HeldButtonRepeatsAfterDelayThenEveryIntervalPlusOne) {
  struct Case {
    u32 a0;
    int calls;
    std::vector<int> hits;
  };
  // A press leaves the counter at 1, and it reaches 30 after call 30, so call 31 repeats. The
  // repeat sets it to 30 - a0: with 4 that is 26, and four more calls bring it to 30 again, so
  // call 36 is next. With 40 it falls to -10 and the next repeat is call 72; with 0 it stays at 30
  // and each later call repeats.
  for (const Case& k : {Case{4, 41, {1, 31, 36, 41}}, Case{40, 73, {1, 31, 72}}, Case{0, 34, {1, 31, 32, 33, 34}}}) {
    SCOPED_TRACE(k.a0);
    Rows rows({0x0019B6B8});
    Put32(0x004413E0, 0);
    std::vector<int> hits;
    // Nothing was held before the first call, so that call is a new press; from then on the button
    // counts as held.
    u32 previous = 0;
    for (int n = 1; n <= k.calls; ++n) {
      const u32 v = Select(0x20, previous, k.a0);
      previous = 0x20;
      if (v != 0) {
        EXPECT_EQ(v, 0x20u);
        hits.push_back(n);
      }
    }
    EXPECT_EQ(hits, k.hits);
  }
}

TEST(ButtonRepeat, PriorityReleaseAndOtherBits) {
  Rows rows({0x0019B6B8});
  // A leftover count of 7 must be cleared when nothing is held, or the next press would reach its
  // repeat too early.
  Put32(0x004413E0, 7);
  EXPECT_EQ(Select(0, 0, 4), 0u);
  EXPECT_EQ(Get32(0x004413E0), 0u);
  EXPECT_EQ(Select(0x50, 0, 4), 0x40u) << "0x40 before 0x10";
  EXPECT_EQ(Get32(0x004413E0), 1u);
  // 0xCF0 has all six handled bits set, and 0x400 comes out, so it stands first in the order.
  EXPECT_EQ(Select(0xCF0, 0, 4), 0x400u);
  // A button outside the six counts as nothing held: the result is 0 and the counter is cleared.
  EXPECT_EQ(Select(0x1000, 0xCF0, 4), 0u) << "a bit outside the six";
  EXPECT_EQ(Get32(0x004413E0), 0u);
  // A newly pressed higher bit wins over the repeat of a held lower one.
  Put32(0x004413E0, 30);
  // 0x800 is new while 0x20 was already held and its repeat is due. The result is the new press,
  // yet the counter still goes to 30 - 4 = 26.
  EXPECT_EQ(Select(0x820, 0x20, 4), 0x800u);
  EXPECT_EQ(Get32(0x004413E0), 26u) << "the repeat still restarted the counter";
  Put32(0x004413E0, 30);
  EXPECT_EQ(Select(0x820, 0x820, 4), 0x800u) << "repeat takes the first held bit in priority order";
}

TEST(SoundShortcut, ContinuesInTheEffectEntryWithLevel128Note60) {
  Rows rows({0x0019B7D8});
  StandIns s;
  s.Add(game::kSound, StandIns::Returns(17));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x4D});
  EXPECT_EQ(CallGuest(ctx, 0x0019B7D8, Returns::kWord).Word(), 17);
  ASSERT_EQ(s.Calls(game::kSound).size(), 1u);
  const RecordedCall& c = s.Calls(game::kSound)[0];
  // The second argument packs two halves: 0x003C is 60 and 0x0080 is 128. The effect number passes
  // through unchanged.
  EXPECT_EQ(Args(c, 2), (std::vector<u32>{0x4D, 0x003C0080}));
  EXPECT_EQ(c.Ra(), kReturnSentinel) << "returns straight to the caller";
  // The stack pointer is the caller's at the jump, so the shortcut leaves no frame of its own
  // behind.
  EXPECT_EQ(c.Sp(), Lo32(NewGuestContext().gpr[lifted::kSp]));
}

TEST(FileRequestReset, StateAndNumberClearedDestinationKept) {
  Rows rows({0x0019B7E8});
  // The reset does not depend on the state it finds: 0, 1 and 2 all end as 0.
  for (u32 state : {0u, 1u, 2u}) {
    PutRecord(game::kFileRequestState, {U32(0, state), U32(4, 2800), U32(8, 0x01CEFB80)});
    // Covers 16 bytes before the record and goes on to 32 bytes after its start, so a write on
    // either side would be seen. Changes are accepted in the first 8 bytes of the record, the
    // state and the number.
    MemorySnapshot snap({{0x01CFFB70, 48}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, 0x0019B7E8);
    EXPECT_EQ(snap.ChangesOutside({{0x01CFFB80, 8}}), "");
    EXPECT_EQ(Get32(game::kFileRequestState), 0u);
    EXPECT_EQ(Get32(game::kLoadFile), 0u);
    // The destination at + 8 outlives the reset, so clearing the whole record instead of two words
    // would fail here.
    EXPECT_EQ(Get32(0x01CFFB88), 0x01CEFB80u);
  }
}

}  // namespace
